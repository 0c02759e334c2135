// The enlarged figure box and the About box.
#include "views/about_text.hpp"
#include "views/figure_layout.hpp"
#include "views/figures_view.hpp"
#include "views/text.hpp"

#include "shell/launch.hpp"
#include "shell/log.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace kolvane {

namespace {

Rect to_rect(const ImRect &r) {
    return Rect{r.Min.x, r.Min.y, r.Max.x, r.Max.y};
}

ImVec2 outline_button_size(std::string_view text) {
    const ImGuiStyle &style = ImGui::GetStyle();
    ImVec2 t = measure_text(Family::proportional, 13.0f, text);
    return ImVec2(t.x + 2.0f * style.FramePadding.x, std::max(28.0f, t.y + 2.0f * style.FramePadding.y));
}

void vertical_space(float points) {
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + points);
}

} // namespace

void pager_buttons(const Palette &palette, std::vector<NamedRect> &out, std::optional<ActionKind> &chosen,
                   std::size_t count, std::size_t index, const std::string &title, float width) {
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    float right = origin.x + width;
    float row_height = 28.0f;

    auto button_at_right = [&](std::string_view text, std::string_view region, ActionKind action) {
        const ImVec2 size = outline_button_size(text);
        right -= size.x;
        ImGui::SetCursorScreenPos(ImVec2(right, origin.y));
        Response r = outline_button(palette.border, palette.muted, text);
        right -= spacing;
        out.emplace_back(std::string(region), to_rect(r.rect));
        row_height = std::max(row_height, r.rect.GetHeight());
        if (r.clicked)
            chosen = std::move(action);
    };
    button_at_right("Close", "close_button", ActionKind::Close{});
    if (count > 1) {
        button_at_right("Next ›", "next_button", ActionKind::NextFigure{});
        button_at_right("‹ Previous", "previous_button", ActionKind::PreviousFigure{});
        const std::string position = fmt::format("{} of {}", index + 1, count);
        const ImVec2 size = measure_text(Family::proportional, 12.5f, position);
        right -= size.x;
        paint_text(ImGui::GetWindowDrawList(), ImVec2(right, origin.y + (28.0f - size.y) / 2.0f),
                   Family::proportional, 12.5f, palette.faint_text, position);
    }
    right -= 12.0f;
    ImGui::SetCursorScreenPos(origin);
    const float title_width = std::max(right - origin.x, 1.0f);
    ImRect t = text_item(Family::bold, 17.0f, palette.text, title, title_width);
    row_height = std::max(row_height, t.GetHeight());
    ImGui::SetCursorScreenPos(ImVec2(origin.x, origin.y + row_height));
    ImGui::Dummy(ImVec2(width, 0.0f));
}

void enlarged_figure_contents(std::vector<FigureEntry> &figures, std::size_t index, const Palette &palette,
                              GuiPort &port, const WorkerSender &tx, std::uint64_t generation, bool dark,
                              std::optional<ActionKind> &chosen, std::vector<NamedRect> &out) {
    if (index >= figures.size())
        return;
    FigureEntry &entry = figures[index];
    const float fw = std::max(entry.size[0], 1.0f), fh = std::max(entry.size[1], 1.0f);
    const auto [screen_w, screen_h] = port.screen_size();
    const float s = enlarged_scale(screen_w, screen_h, fw, fh);
    const ImVec2 display(fw * s, fh * s);

    pager_buttons(palette, out, chosen, figures.size(), index, entry.figure.title, display.x);
    vertical_space(6.0f);

    const std::uint32_t p = figure_pixel_width(display.x, port.pixels_per_point());
    figure_texture_cache(entry.zoomed, entry.figure.svg, p, dark, generation, fw, index, true, tx,
                         port.repaint_handle());
    const TextureHandle &texture = entry.zoomed.texture ? entry.zoomed.texture : entry.strip.texture;
    const ImVec2 at = ImGui::GetCursorScreenPos();
    if (texture && texture->width > 0 && texture->height > 0) {
        // Fitted into the display size with the picture's own proportions.
        const float fit = std::min(display.x / static_cast<float>(texture->width),
                                   display.y / static_cast<float>(texture->height));
        const ImVec2 size(static_cast<float>(texture->width) * fit,
                          static_cast<float>(texture->height) * fit);
        const ImRect picture(ImVec2(at.x + (display.x - size.x) / 2.0f, at.y),
                             ImVec2(at.x + (display.x + size.x) / 2.0f, at.y + size.y));
        ImGui::GetWindowDrawList()->AddImage(texture->id, picture.Min, picture.Max);
        out.emplace_back("enlarged_figure", to_rect(picture));
        ImGui::Dummy(ImVec2(display.x, size.y));
    } else {
        text_item(Family::proportional, theme_state().styles().body.size, palette.bad,
                  "This figure could not be drawn.", display.x);
    }
    if (!entry.figure.caption.empty()) {
        vertical_space(4.0f);
        text_item(Family::proportional, 13.0f, palette.muted, entry.figure.caption, display.x);
    }
}

void enlarged_figure_window(std::vector<FigureEntry> &figures, std::size_t index, const Palette &palette,
                            GuiPort &port, const WorkerSender &tx, std::uint64_t generation, bool dark,
                            std::optional<ActionKind> &chosen, std::vector<NamedRect> &out) {
    enlarged_figure_contents(figures, index, palette, port, tx, generation, dark, chosen, out);
}

bool about_close_button(const Palette &palette) {
    const ImVec2 size = outline_button_size("Close");
    const float right = ImGui::GetCursorScreenPos().x + 460.0f; // the box width
    ImGui::SetCursorScreenPos(ImVec2(right - size.x, ImGui::GetCursorScreenPos().y));
    return outline_button(palette.border, palette.muted, "Close").clicked;
}

bool about_contents(const Palette &palette, RendererKind renderer) {
    constexpr float width = 460.0f;
    ImGui::Dummy(ImVec2(width, 0.0f));
    const TextFont body = theme_state().styles().body;
    text_item(Family::bold, 24.0f, palette.accent, window_title(), width);
    text_item(body.family, body.size, palette.muted, fmt::format("Version {}", PROGRAM_VERSION), width);
    vertical_space(8.0f);
    text_item(body.family, body.size, palette.text, catalogue_line(CATALOG_INDEX()), width);
    text_item(body.family, body.size, palette.text, PRIVACY_LINE, width);
    vertical_space(8.0f);
    bold_text(palette.faint_text, "Keyboard");
    text_item(Family::proportional, 12.5f, palette.muted, KEYBOARD_LINE, width);
    vertical_space(8.0f);
    bold_text(palette.faint_text, "This computer");
    text_item(Family::proportional, 12.5f, palette.muted,
              fmt::format("Drawn with {} ({}).",
                          renderer_display_name(current_renderer()),
                          renderer_short_name(renderer)),
              width);
    text_item(Family::proportional, 12.5f, palette.muted,
              fmt::format("Crash reports and the log: {}", data_dir().string()), width);
    text_item(Family::proportional, 12.5f, palette.text, fmt::format("{} · {}", WEB_ADDRESS, SUPPORT_EMAIL),
              width);
    text_item(Family::proportional, 11.5f, palette.faint_text, LEGAL_NOTICE, width);
    vertical_space(8.0f);
    return about_close_button(palette);
}

bool about_window(const App &app, GuiPort &, const Palette &palette) {
    return about_contents(palette, app.renderer);
}

} // namespace kolvane
