// The enlarged figure box and the About box.
#include "views/about_text.hpp"
#include "views/figure_layout.hpp"
#include "views/figures_view.hpp"
#include "views/text.hpp"
#include "views/widgets.hpp"

#include "shell/launch.hpp"
#include "shell/log.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace kolvane {

namespace {

ImVec2 outline_button_size(std::string_view text) {
    const ImGuiStyle &style = ImGui::GetStyle();
    ImVec2 t = measure_text(Family::proportional, 13.0f, text);
    return ImVec2(t.x + 2.0f * style.FramePadding.x, std::max(28.0f, t.y + 2.0f * style.FramePadding.y));
}

void vertical_space(float points) {
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + points);
}

} // namespace

namespace {

// The title as lines of whole words no wider than `width`, at most `max_lines` of them; a word wider than a
// line, and the last line when words are left over, end in "…".
std::vector<std::string> title_lines(std::string_view title, float width, std::size_t max_lines) {
    auto fits = [&](std::string_view t) { return measure_text(Family::bold, 17.0f, t).x <= width; };
    std::vector<std::string> lines;
    std::string line;
    std::size_t rest = 0; // where the words not yet placed begin
    std::size_t at = 0;
    while (at < title.size() && lines.size() < max_lines) {
        while (at < title.size() && title[at] == ' ')
            ++at;
        const std::size_t stop = std::min(title.find(' ', at), title.size());
        if (at >= stop)
            break;
        const std::string_view word = title.substr(at, stop - at);
        std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (fits(joined)) {
            line = std::move(joined);
            at = stop;
            rest = at;
            continue;
        }
        if (line.empty()) {
            lines.push_back(ellipsized(Family::bold, 17.0f, word, width));
            at = stop;
            rest = at;
            continue;
        }
        lines.push_back(std::move(line));
        line.clear();
    }
    if (!line.empty() && lines.size() < max_lines) {
        lines.push_back(std::move(line));
        rest = at;
    }
    while (rest < title.size() && title[rest] == ' ')
        ++rest;
    if (rest < title.size() && !lines.empty()) {
        std::string &last = lines.back();
        last = ellipsized(Family::bold, 17.0f, last + " " + std::string(title.substr(rest)), width);
    }
    return lines;
}

// Below this the title does not share the row with the buttons.
constexpr float kTitleRoom = 200.0f;

float pager_width(std::size_t count, std::size_t index) {
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    float w = outline_button_size("Close").x;
    if (count > 1)
        w += 2.0f * spacing + outline_button_size("Next ›").x + outline_button_size("‹ Previous").x +
             measure_text(Family::proportional, 12.5f, fmt::format("{} of {}", index + 1, count)).x;
    return w + 12.0f;
}

} // namespace

float pager_buttons(const Palette &palette, std::vector<NamedRect> &out, std::optional<ActionKind> &chosen,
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
    // A title squeezed beside the buttons would break inside its words: it takes a line of its own.
    const float beside = right - origin.x;
    const bool own_line =
        beside < kTitleRoom && measure_text(Family::bold, 17.0f, title).x > std::max(beside, 0.0f);
    const float title_width = own_line ? std::max(width, 1.0f) : std::max(beside, 1.0f);
    float y = own_line ? origin.y + row_height + 4.0f : origin.y;
    for (const std::string &line : title_lines(title, title_width, 2)) {
        ImGui::SetCursorScreenPos(ImVec2(origin.x, y));
        const ImRect t = text_item(Family::bold, 17.0f, palette.text, line);
        y = t.Max.y;
    }
    const float bottom = std::max(origin.y + row_height, y);
    ImGui::SetCursorScreenPos(ImVec2(origin.x, bottom));
    ImGui::Dummy(ImVec2(width, 0.0f));
    return bottom - origin.y;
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
    // The header is at least wide enough for its buttons and a readable title, within the screen.
    const float width =
        std::max(fw * s, std::min(0.86f * screen_w, pager_width(figures.size(), index) + kTitleRoom));

    const float header = pager_buttons(palette, out, chosen, figures.size(), index, entry.figure.title, width);
    vertical_space(6.0f);

    // The picture shrinks so that header, picture and caption stay on the screen: the box has 20 points
    // of margin inside and sits at least 8 points from the screen's edges.
    const float gaps = 3.0f * ImGui::GetStyle().ItemSpacing.y;
    const float caption =
        entry.figure.caption.empty() ? 0.0f : 4.0f + measure_text(Family::proportional, 13.0f, entry.figure.caption, width).y;
    const float room_h = screen_h - 2.0f * 20.0f - 2.0f * 8.0f - header - 6.0f - caption - gaps;
    const float fitted = std::min(s, std::max(room_h, 40.0f) / fh);
    const ImVec2 display(fw * fitted, fh * fitted);

    const std::uint32_t p = figure_pixel_width(display.x, port.pixels_per_point());
    figure_texture_cache(entry.zoomed, entry.figure.svg, p, dark, generation, fw, index, true, tx,
                         port.repaint_handle());
    const TextureHandle &texture = entry.zoomed.texture ? entry.zoomed.texture : entry.strip.texture;
    const ImVec2 at = ImGui::GetCursorScreenPos();
    if (texture && texture->width > 0 && texture->height > 0) {
        // Fitted into the display size with the picture's own proportions, centred under the header.
        const float fit = std::min(display.x / static_cast<float>(texture->width),
                                   display.y / static_cast<float>(texture->height));
        const ImVec2 size(static_cast<float>(texture->width) * fit,
                          static_cast<float>(texture->height) * fit);
        const ImRect picture(ImVec2(at.x + (width - size.x) / 2.0f, at.y),
                             ImVec2(at.x + (width + size.x) / 2.0f, at.y + size.y));
        ImGui::GetWindowDrawList()->AddImage(texture->id, picture.Min, picture.Max);
        out.emplace_back("enlarged_figure", to_rect(picture));
        ImGui::Dummy(ImVec2(width, size.y));
    } else {
        text_item(Family::proportional, theme_state().styles().body.size, palette.bad,
                  "This figure could not be drawn.", width);
    }
    if (!entry.figure.caption.empty()) {
        vertical_space(4.0f);
        text_item(Family::proportional, 13.0f, palette.muted, entry.figure.caption, width);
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
