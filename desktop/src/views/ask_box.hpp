// The question box at the foot of the window: a multi-line field, the Ask button and the hint line.
#pragma once

#include "shell/areas.hpp"
#include "views/palette.hpp"

#include <string_view>
#include <vector>

namespace kolvane {

// The text field W wide, one row high in a short window, two otherwise, with its placeholder built from
// the example; takes focus_ask and ends history browsing when the text is typed.
void ask_field(App &app, const Palette &palette, float width, bool short_window, std::string_view example);

// "Ask" ("Reading" while a question is read), enabled for a text that is not blank; a click sets `submitted`.
void ask_button(const App &app, const Palette &palette, bool &submitted, std::vector<NamedRect> &out);

// The line under the box: the keys, or a spinner and "Reading the question" while asking.
void ask_hint(bool asking, Rgba muted, Rgba faint_text);

} // namespace kolvane
