// The contents of the window's areas, drawn by the views inside the panels the frame update lays out.
#pragma once

#include "shell/app.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kolvane {

struct Palette;

// A region a view drew, handed back for the update to record.
using NamedRect = std::pair<std::string, Rect>;

void top_bar(const Palette &palette, bool nav_shown, bool dark, const View &view,
             std::vector<ActionKind> &pending_actions, RegionMap &regions, Rect screen);
void navigation_panel(App &app, GuiPort &port, const Palette &palette);
// The question box; sets `submitted` for its "Ask" button and changes ask_text and focus_ask of the App.
// Its text field is drawn under ask_field_scope() with the label "##ask", which gives ask_field_id().
void ask_box(App &app, GuiPort &port, const Palette &palette, bool focused, bool narrow,
             std::string_view hint, bool &submitted, std::vector<NamedRect> &out);
void central_page(App &app, GuiPort &port, const Palette &palette);
// The enlarged figure; asks figure_worker for sharper pictures; a click on its buttons leaves an action in
// `chosen`; `title_shown` gets the title as its lines read.
void enlarged_figure_window(std::vector<FigureEntry> &figures, std::size_t index, const Palette &palette,
                            GuiPort &port, const WorkerSender &tx, std::uint64_t generation, bool dark,
                            std::optional<ActionKind> &chosen, std::vector<NamedRect> &out,
                            std::string &title_shown);
// The About box; true when its close button was pressed in this frame.
bool about_window(const App &app, GuiPort &port, const Palette &palette);

// The id scope under which the question field is drawn, and the field's own id.
unsigned ask_field_scope();
unsigned ask_field_id();

} // namespace kolvane
