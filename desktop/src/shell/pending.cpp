// Stand-ins for the areas' contents until their own code lands.
#include "shell/areas.hpp"
#include "views/cards.hpp"

namespace kolvane {

void navigation_panel(App &, GuiPort &, const Palette &) {}
void ask_box(App &, GuiPort &, const Palette &, bool, bool, std::string_view, bool &,
             std::vector<NamedRect> &) {}
void central_page(App &, GuiPort &, const Palette &) {}

void answer_panel(App &, GuiPort &, const Palette &, Rect, PageOutput &) {}
void inputs_panel(App &, GuiPort &, const Palette &, Rect, std::optional<std::string>, PageOutput &) {}
void details_panel(App &, GuiPort &, const Palette &, Rect) {}
void reading_panel(App &, GuiPort &, const Palette &, bool) {}
NotReadChoice not_read_banner(App &, GuiPort &, const Palette &) {
    return {};
}

} // namespace kolvane
