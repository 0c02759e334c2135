// The styled tabs, buttons and captions of every view.
#pragma once

#include "views/palette.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <string_view>

namespace kolvane {

// What a button did this frame and where it is.
struct Response {
    bool clicked = false;
    bool hovered = false;
    ImRect rect;
};

// A pill-shaped tab; accent colours when selected. The text is also its id in the current window.
Response tab_button(const Palette &palette, std::string_view text, bool selected);

// The main action's button; when not enabled it is drawn faded and never clicks.
Response accent_button(const Palette &palette, std::string_view text, bool enabled, float min_width,
                       float min_height);

// A quiet button: transparent fill and a thin outline (callers pass border and muted).
Response outline_button(Rgba stroke, Rgba text_colour, std::string_view text);

// A section caption in the bold family.
ImRect bold_text(Rgba colour, std::string_view text);

} // namespace kolvane
