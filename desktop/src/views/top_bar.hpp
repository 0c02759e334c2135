// The top bar and the helpers it shares with the other pages.
#pragma once

#include "shell/areas.hpp"
#include "views/fonts.hpp"
#include "views/palette.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace kolvane {

// The text on one line no wider than width: whole when it fits, else its longest prefix and "…".
std::string cut_to_width(Family family, float size, std::string_view text, float width);

// The crumbs after "/" marks, clipped to an area width wide and 40 high; they do not react to clicks.
void breadcrumb_row(const std::vector<std::string> &crumbs, const Palette &palette, float width);

// "About" at the right edge and the theme switch left of it.
void theme_about_buttons(const Palette &palette, bool dark, std::vector<ActionKind> &actions,
                         RegionMap &regions, Rect clip);

} // namespace kolvane
