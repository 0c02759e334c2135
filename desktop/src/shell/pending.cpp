// Stand-ins for the automation entries and the areas' contents until their own code lands.
#include "shell/areas.hpp"

namespace kolvane {

void automation_step(Runner &, App &, GuiPort &) {}
std::expected<void, std::string> run_action(App &, GuiPort &, const ActionKind &) {
    return {};
}
void automation_style_tweak(GuiPort &) {}
RunnerBox make_runner(RunnerSetup) {
    return {};
}

void navigation_panel(App &, GuiPort &, const Palette &) {}
void ask_box(App &, GuiPort &, const Palette &, bool, bool, std::string_view, bool &,
             std::vector<NamedRect> &) {}
void central_page(App &, GuiPort &, const Palette &) {}
void enlarged_figure_window(std::vector<FigureEntry> &, std::size_t, const Palette &, GuiPort &,
                            const WorkerSender &, std::uint64_t, bool, std::optional<ActionKind> &,
                            std::vector<NamedRect> &) {}
bool about_window(const App &, GuiPort &, const Palette &) {
    return false;
}

} // namespace kolvane
