// The window's visuals: dark and light themes in the program's colours, and the text styles.
#pragma once

#include "views/fonts.hpp"
#include "views/palette.hpp"

struct ImGuiContext;
struct ImGuiStyle;

namespace kolvane {

struct Stroke {
    float width = 0.0f;
    Rgba colour{0, 0, 0, 0};
    friend bool operator==(const Stroke &, const Stroke &) = default;
};

struct WidgetVisuals {
    Rgba fill{0, 0, 0, 0};
    Stroke outline;
    Stroke text;
    float corner_radius = 8.0f;
    float expansion = 0.0f;
    friend bool operator==(const WidgetVisuals &, const WidgetVisuals &) = default;
};

struct Shadow {
    float offset_x = 0, offset_y = 0, blur = 0, spread = 0;
    Rgba colour{0, 0, 0, 0};
    friend bool operator==(const Shadow &, const Shadow &) = default;
};

// What the toolkit's style has no field for is kept here; the rest lives in ImGuiStyle too.
struct Visuals {
    bool dark_mode = true;
    Stroke text_cursor;
    Rgba window_fill, panel_fill, faint_bg, extreme_bg, code_bg;
    Stroke window_outline;
    WidgetVisuals noninteractive, inactive, hovered, pressed, open;
    Rgba selection_fill;
    Stroke selection_outline;
    Rgba hyperlink, warning_text, error_text;
    float window_corner_radius = 0, menu_corner_radius = 0;
    Shadow window_shadow, popup_shadow;
    float resize_corner_size = 0, clip_margin = 0;
    friend bool operator==(const Visuals &, const Visuals &) = default;
};

enum class TextStyle { heading, body, button, small, monospace };

struct TextFont {
    float size = 14.5f;
    Family family = Family::proportional;
    friend bool operator==(const TextFont &, const TextFont &) = default;
};

// The text styles and the spacing and scroll-bar settings the toolkit's style cannot hold.
struct TextStyles {
    TextFont heading, body, button, small, monospace;
    float interact_height = 0;
    float combo_height = 0;
    bool floating_scroll_bars = false;
    float floating_allocated_width = 0, bar_width = 0, floating_thin_width = 0;
    float handle_min_length = 0, bar_inner_margin = 0, bar_outer_margin = 0;
    float bar_bg_opacity_idle = 0, bar_bg_opacity_area = 0, bar_bg_opacity_active = 0;
    float handle_opacity_idle = 0, handle_opacity_area = 0, handle_opacity_active = 0;
    bool bars_foreground_colour = true;
    bool selectable_labels = true;
    TextFont of(TextStyle style) const;
    friend bool operator==(const TextStyles &, const TextStyles &) = default;
};

// The visuals of one theme in the program's colours.
Visuals theme_visuals(bool dark);

// Sets the text sizes, spacing and scroll bars on the toolkit's style and on the extra settings.
void text_styles(ImGuiStyle &style, TextStyles &styles);

// Makes the context show the dark or the light theme, with text_styles applied to both.
void apply_theme(ImGuiContext *context, bool dark);

// What apply_theme last set on the current context (the dark theme's, before it ever ran).
struct ThemeState {
    bool dark = true;
    Visuals visuals;
    TextStyles dark_styles, light_styles;
    const TextStyles &styles() const { return dark ? dark_styles : light_styles; }
};
ThemeState theme_state();

} // namespace kolvane
