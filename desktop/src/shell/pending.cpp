// Stand-ins for the automation entries until the automation side gives their bodies.
#include "shell/app.hpp"

namespace kolvane {

void automation_step(Runner &, App &, GuiPort &) {}
std::expected<void, std::string> run_action(App &, GuiPort &, const ActionKind &) {
    return {};
}
void automation_style_tweak(GuiPort &) {}
RunnerBox make_runner(RunnerSetup) {
    return {};
}

} // namespace kolvane
