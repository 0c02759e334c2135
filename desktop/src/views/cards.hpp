// The cards of a capability page and the two reading banners, drawn into places the central page gives.
#pragma once

#include "shell/app.hpp"
#include "views/palette.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kolvane {

// What the cards of one page hand back to the central page in a frame: actions in the order they were
// queued, and whether an input was edited.
struct PageOutput {
    std::vector<ActionKind> actions;
    bool edited = false;
};

// The cards below read the open capability of app.view and record their regions in app.regions.
void answer_panel(App &app, GuiPort &port, const Palette &palette, Rect rect, PageOutput &out);
void inputs_panel(App &app, GuiPort &port, const Palette &palette, Rect rect,
                  std::optional<std::string> focus_input, PageOutput &out);
void details_panel(App &app, GuiPort &port, const Palette &palette, Rect rect);

// The body of the reading panel, inside the frame the central page draws; queues into app.pending_actions.
// `matched` is true when the open capability is the reading's own hit.
void reading_panel(App &app, GuiPort &port, const Palette &palette, bool matched);

// What the not-read banner's body reports: its close button, or a closest capability chosen (from 1).
struct NotReadChoice {
    bool close = false;
    std::optional<std::size_t> chosen;
};
NotReadChoice not_read_banner(App &app, GuiPort &port, const Palette &palette);

} // namespace kolvane
