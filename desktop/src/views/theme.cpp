// The dark and light themes in the program's colours, and the text styles both share.
#include "views/theme.hpp"

#include <imgui.h>

#include <map>
#include <mutex>

namespace kolvane {

namespace {

// Turns the dark or light palette into a full set of visuals and puts the result in two places:
// the toolkit's own ImGuiStyle and a ThemeState stored for that context. apply_theme does both in
// one go, building on theme_visuals and text_styles. theme_state later hands the stored copy to
// the views, so it reflects the last apply_theme on the current context. The map of states is
// shared between contexts, and this mutex must be held whenever it is read or written.
std::mutex theme_mutex;
// Keyed by the context's address, so applying a theme again to the same context replaces its
// entry. The static is built on first use; callers take theme_mutex before touching it.
std::map<ImGuiContext *, ThemeState> &themes() {
    static std::map<ImGuiContext *, ThemeState> states;
    return states;
}

// The toolkit wants channels from 0 to 1, so 255 becomes 1.0 and 51 becomes 0.2.
ImVec4 vec(Rgba c) {
    return ImVec4(static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
                  static_cast<float>(c.b) / 255.0f, static_cast<float>(c.a) / 255.0f);
}

// Every widget state shares the corner radius 8 and no expansion; apply_theme relies on this when
// it takes the rounding of frames, grabs and tabs from the inactive state alone.
WidgetVisuals widget(Rgba fill, Stroke outline, Stroke text) {
    return WidgetVisuals{fill, outline, text, 8.0f, 0.0f};
}

} // namespace

// The switch has no default, so a compiler can warn when a new style is not handled. The return
// after it serves only values outside the enum.
TextFont TextStyles::of(TextStyle style) const {
    switch (style) {
    case TextStyle::heading:
        return heading;
    case TextStyle::body:
        return body;
    case TextStyle::button:
        return button;
    case TextStyle::small:
        return small;
    case TextStyle::monospace:
        return monospace;
    }
    return body;
}

// Works from the flag and the palette alone and changes no toolkit state, which lets theme_state
// use it for a context that has no stored theme.
Visuals theme_visuals(bool dark) {
    const Palette p = Palette::for_theme(dark);
    Visuals v;
    v.dark_mode = dark;
    v.text_cursor = {2.0f, p.accent};
    v.window_fill = p.surface;
    v.window_outline = {1.0f, p.border};
    v.panel_fill = p.canvas;
    v.faint_bg = p.faint;
    v.extreme_bg = p.raised;
    v.code_bg = p.raised;
    v.noninteractive = widget(p.surface, {1.0f, p.border}, {1.0f, p.text});
    v.inactive = widget(p.raised, {1.0f, p.border}, {1.0f, p.text});
    // The text stroke grows with interaction: 1 when inactive, 1.5 when hovered, 2 when pressed.
    v.hovered = widget(p.hover, {1.0f, scaled(p.accent, 0.6f)}, {1.5f, p.text});
    v.pressed = widget(p.hover, {1.0f, p.accent}, {2.0f, p.text});
    v.open = widget(p.hover, {1.0f, p.accent}, {1.0f, dark ? rgb(210, 210, 210) : rgb(0, 0, 0)});
    v.selection_fill = scaled(p.accent, dark ? 0.4f : 0.22f);
    v.selection_outline = {1.0f, p.accent};
    v.hyperlink = p.accent;
    v.warning_text = dark ? rgb(255, 143, 0) : rgb(255, 100, 0);
    v.error_text = rgb(255, 0, 0);
    v.window_corner_radius = 14.0f;
    v.menu_corner_radius = 10.0f;
    // The fields are offset x, offset y, blur, spread: this one falls 10 down with a blur of 40.
    // Its black has alpha 140 of 255 in the dark theme and 40 in the light one.
    v.window_shadow = {0.0f, 10.0f, 40.0f, 0.0f, Rgba{0, 0, 0, static_cast<std::uint8_t>(dark ? 140 : 40)}};
    v.popup_shadow = {0.0f, 6.0f, 18.0f, 0.0f, Rgba{0, 0, 0, static_cast<std::uint8_t>(dark ? 120 : 30)}};
    v.resize_corner_size = 12.0f;
    v.clip_margin = 3.0f;
    return v;
}

// Writes constants only, so calling it twice on one style with different TextStyles leaves the
// style the same as one call would.
void text_styles(ImGuiStyle &style, TextStyles &s) {
    s.heading = {22.0f, Family::bold};
    s.body = {14.5f, Family::proportional};
    s.button = {14.0f, Family::proportional};
    s.small = {12.5f, Family::proportional};
    s.monospace = {14.0f, Family::monospace};
    style.ItemSpacing = ImVec2(8.0f, 8.0f);
    style.FramePadding = ImVec2(12.0f, 6.0f);
    s.interact_height = 30.0f;
    s.combo_height = 320.0f;
    s.floating_scroll_bars = true;
    s.floating_allocated_width = 6.0f;
    // This pair holds one value twice, as do handle_min_length and GrabMinSize below; change both
    // sides together or the two settings drift apart.
    s.bar_width = 10.0f;
    style.ScrollbarSize = 10.0f;
    s.floating_thin_width = 2.0f;
    s.handle_min_length = 12.0f;
    style.GrabMinSize = 12.0f;
    s.bar_inner_margin = 4.0f;
    s.bar_outer_margin = 0.0f;
    s.bar_bg_opacity_idle = 1.0f;
    s.bar_bg_opacity_area = 1.0f;
    s.bar_bg_opacity_active = 0.6f;
    s.handle_opacity_idle = 1.0f;
    s.handle_opacity_area = 1.0f;
    s.handle_opacity_active = 0.6f;
    s.bars_foreground_colour = false;
    s.selectable_labels = false;
}

void apply_theme(ImGuiContext *context, bool dark) {
    if (!context)
        return;
    // GetStyle works on the current context, so the target is made current for the edits and the
    // previous one, which may be null, is put back at the end.
    ImGuiContext *previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context);
    ImGuiStyle &style = ImGui::GetStyle();
    // The stock colours fill every slot first, so the slots not listed below still suit the theme.
    // Run after the assignments, this would wipe them out.
    if (dark)
        ImGui::StyleColorsDark(&style);
    else
        ImGui::StyleColorsLight(&style);

    const Palette p = Palette::for_theme(dark);
    const Visuals v = theme_visuals(dark);
    ImVec4 *c = style.Colors;
    c[ImGuiCol_Text] = vec(v.inactive.text.colour);
    c[ImGuiCol_WindowBg] = vec(v.window_fill);
    c[ImGuiCol_PopupBg] = vec(v.window_fill);
    c[ImGuiCol_Border] = vec(v.window_outline.colour);
    c[ImGuiCol_FrameBg] = vec(v.extreme_bg);
    c[ImGuiCol_FrameBgHovered] = vec(v.hovered.fill);
    c[ImGuiCol_FrameBgActive] = vec(v.pressed.fill);
    c[ImGuiCol_Button] = vec(v.inactive.fill);
    c[ImGuiCol_ButtonHovered] = vec(v.hovered.fill);
    c[ImGuiCol_ButtonActive] = vec(v.pressed.fill);
    c[ImGuiCol_Header] = vec(v.open.fill);
    c[ImGuiCol_HeaderHovered] = vec(v.hovered.fill);
    c[ImGuiCol_HeaderActive] = vec(v.pressed.fill);
    c[ImGuiCol_TextSelectedBg] = vec(v.selection_fill);
    c[ImGuiCol_TableRowBgAlt] = vec(v.faint_bg);
    c[ImGuiCol_MenuBarBg] = vec(p.canvas);
    style.WindowBorderSize = v.window_outline.width;
    style.PopupBorderSize = v.window_outline.width;
    style.FrameBorderSize = v.inactive.outline.width;
    style.WindowRounding = v.window_corner_radius;
    style.PopupRounding = v.menu_corner_radius;
    style.FrameRounding = v.inactive.corner_radius;
    style.GrabRounding = v.inactive.corner_radius;
    style.TabRounding = v.inactive.corner_radius;

    ThemeState state;
    state.dark = dark;
    state.visuals = v;
    // One style serves both themes in this toolkit; the text styles are kept for each alike.
    text_styles(style, state.dark_styles);
    text_styles(style, state.light_styles);
    {
        // The lock covers only the store; the state was built in a local, so other threads wait no
        // longer than one copy.
        std::lock_guard lock(theme_mutex);
        themes()[context] = state;
    }
    ImGui::SetCurrentContext(previous);
}

// Returns a copy made under the lock, so a later apply_theme cannot change what the caller holds.
// A null current context is never a key, because apply_theme refuses null, and so gets the
// fallback.
ThemeState theme_state() {
    ImGuiContext *context = ImGui::GetCurrentContext();
    std::lock_guard lock(theme_mutex);
    auto it = themes().find(context);
    if (it != themes().end())
        return it->second;
    // The default dark flag is true and matches the visuals set next. The scratch style takes the
    // toolkit half of text_styles and is dropped, so the real style stays untouched.
    ThemeState fresh;
    fresh.visuals = theme_visuals(true);
    ImGuiStyle scratch;
    text_styles(scratch, fresh.dark_styles);
    text_styles(scratch, fresh.light_styles);
    return fresh;
}

} // namespace kolvane
