// Stand-ins for the areas' contents until their own code lands.
#include "shell/areas.hpp"
#include "views/cards.hpp"

namespace kolvane {

void navigation_panel(App &, GuiPort &, const Palette &) {}
void ask_box(App &, GuiPort &, const Palette &, bool, bool, std::string_view, bool &,
             std::vector<NamedRect> &) {}
void central_page(App &, GuiPort &, const Palette &) {}

} // namespace kolvane
