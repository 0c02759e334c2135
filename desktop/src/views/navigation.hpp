// The navigation panel (search box, search results and the pack's overview) and the clickable list row
// and one-line text drawer that other pages share.
#pragma once

#include "catalog/catalog.hpp"
#include "catalog/search.hpp"
#include "shell/app.hpp"
#include "views/buttons.hpp"
#include "views/fonts.hpp"
#include "views/palette.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolvane {

// A row 27 points high over the width (the available width when not given), highlighted when selected;
// its identity is its text within the current id scope.
Response list_row(const Palette &palette, std::string_view text, bool selected, bool accent_text,
                  float width = -1.0f);

// One line of text with its top-left at (x, y), cut with "…" to the maximum width (at least 10).
void text_layout(std::string_view text, Rgba colour, bool bold, float x, float y, float size,
                 float max_width);

// The magnifier and the search field; `focus` gives the field the keyboard focus.
struct SearchRowResponse {
    bool changed = false;     // the text was edited in this frame
    bool had_focus = false;   // the field held the focus when the frame began
    bool focused = false;     // it holds the focus after drawing
    bool deactivated = false; // it gave up the focus in this frame
};
SearchRowResponse search_row(const Palette &palette, std::string &search_text, std::string_view hint,
                             bool focus);

// The scrolled list: results for a search text, else the overview of the built-in pack.
void overview_list(App &app, GuiPort &port, const Palette &palette, const std::vector<SearchResult> &results);

// The rows of one open topic; a click leaves an open action in `pending_open`.
void overview_rows(const IndexTopic &topic, const CapView *open, const Palette &palette, RegionMap &regions,
                   bool reveal_taken, std::optional<ActionKind> &pending_open);

} // namespace kolvane
