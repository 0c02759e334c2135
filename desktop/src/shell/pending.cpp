// Stand-ins for the automation entries and the areas' contents until their own code lands.
#include "shell/areas.hpp"
#include "views/cards.hpp"

namespace kolvane {

void automation_step(Runner &, App &, GuiPort &) {}
RunnerBox make_runner(RunnerSetup) {
    return {};
}

void answer_panel(App &, GuiPort &, const Palette &, Rect, PageOutput &) {}
void inputs_panel(App &, GuiPort &, const Palette &, Rect, std::optional<std::string>, PageOutput &) {}
void details_panel(App &, GuiPort &, const Palette &, Rect) {}
void reading_panel(App &, GuiPort &, const Palette &, bool) {}
NotReadChoice not_read_banner(App &, GuiPort &, const Palette &) {
    return {};
}

} // namespace kolvane
