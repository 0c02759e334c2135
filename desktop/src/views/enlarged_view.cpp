// The enlarged figure box and the About box.
#include "views/about_text.hpp"
#include "views/figure_layout.hpp"
#include "views/figures_view.hpp"
#include "views/text.hpp"
#include "views/widgets.hpp"

#include "shell/launch.hpp"
#include "shell/log.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

namespace kolvane {

namespace {

// plan_header and pager_buttons place things by this size before a button is drawn, so it has to
// agree with what outline_button draws. Text 40 wide with a horizontal FramePadding of 8 gives 56.
ImVec2 outline_button_size(std::string_view text) {
    const ImGuiStyle &style = ImGui::GetStyle();
    ImVec2 t = measure_text(Family::proportional, 13.0f, text);
    return ImVec2(t.x + 2.0f * style.FramePadding.x, std::max(28.0f, t.y + 2.0f * style.FramePadding.y));
}

// Moves the cursor without adding an item, so no ItemSpacing is added to the gap, unlike with
// ImGui::Dummy.
void vertical_space(float points) {
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + points);
}

} // namespace

namespace {

// The title as lines of whole words no wider than `width`, at most `max_lines` of them (a word wider than a
// line ends in "…"); `rest` gets where the words left over begin.
std::vector<std::string> greedy_lines(std::string_view title, float width, std::size_t max_lines,
                                      std::size_t &rest) {
    // Measured in the face and size that pager_buttons draws titles with; change both together or
    // lines will overrun their width.
    auto fits = [&](std::string_view t) { return measure_text(Family::bold, 17.0f, t).x <= width; };
    std::vector<std::string> lines;
    std::string line;
    rest = 0; // where the words not yet placed begin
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
            // `rest` follows the last word placed, including words in `line` that isn't pushed
            // yet.
            rest = at;
            continue;
        }
        if (line.empty()) {
            lines.push_back(ellipsized(Family::bold, 17.0f, word, width));
            at = stop;
            rest = at;
            continue;
        }
        // `at` stays on the word that did not fit, so the next round tries it alone on a fresh
        // line. If max_lines is reached first, it is the first word left over.
        lines.push_back(std::move(line));
        line.clear();
    }
    if (!line.empty() && lines.size() < max_lines) {
        lines.push_back(std::move(line));
        rest = at;
    }
    // Blanks at the end are skipped so that they don't count as words left over when title_lines
    // compares `rest` with the title's size.
    while (rest < title.size() && title[rest] == ' ')
        ++rest;
    return lines;
}

// As greedy_lines, ending in "…" when words are left over; but when the part from `telling` on (what tells
// the title from the page's others) would be cut off, the last line is "…" and as much of the title's end
// as fits, from that part or earlier.
std::vector<std::string> title_lines(std::string_view title, float width, std::size_t max_lines,
                                     std::size_t telling) {
    std::size_t rest = 0;
    std::vector<std::string> lines = greedy_lines(title, width, max_lines, rest);
    if (rest >= title.size() || lines.empty())
        return lines;
    // The same title is laid out one line shorter, which frees the last line for the title's end.
    // With a single line allowed there is no head and head_rest stays 0.
    std::size_t head_rest = 0;
    std::vector<std::string> head = max_lines > 1 ? greedy_lines(title, width, max_lines - 1, head_rest)
                                                  : std::vector<std::string>();
    // The plain cut is enough when the telling part begins within the head, and also when
    // `telling` is 0, which telling_start returns if nothing sets the title apart. The last line
    // is joined with the leftover words, so ellipsized has too much text and cuts it.
    if (telling <= head_rest || telling >= title.size()) {
        lines.back() = ellipsized(Family::bold, 17.0f, lines.back() + " " + std::string(title.substr(rest)), width);
        return lines;
    }
    // The earliest word start from which "…" and the rest fit, but no later than the telling part.
    std::size_t from = telling;
    // Starts are tried from left to right, so the first that fits keeps the most of the title.
    // Only starts of words after the head are considered, so no word appears twice.
    for (std::size_t at = head_rest; at < telling; ++at)
        if ((at == head_rest || title[at - 1] == ' ') && title[at] != ' ' &&
            measure_text(Family::bold, 17.0f, "…" + std::string(title.substr(at))).x <= width) {
            from = at;
            break;
        }
    // When no earlier start fitted, `from` is the telling part itself, which may still be too
    // wide; ellipsized then cuts its end.
    head.push_back(ellipsized(Family::bold, 17.0f, "…" + std::string(title.substr(from)), width));
    return head;
}

// Below this the title does not share the row with the buttons.
constexpr float kTitleRoom = 200.0f;
// The height of the row of buttons.
constexpr float kPagerRow = 28.0f;

// Adds up the row that pager_buttons draws, so labels, text size and the position text must match
// there. With one figure only "Close" counts.
float pager_width(std::size_t count, std::size_t index) {
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    float w = outline_button_size("Close").x;
    if (count > 1)
        w += 2.0f * spacing + outline_button_size("Next ›").x + outline_button_size("‹ Previous").x +
             measure_text(Family::proportional, 12.5f, fmt::format("{} of {}", index + 1, count)).x;
    return w + 12.0f;
}

} // namespace

HeaderPlan plan_header(std::size_t count, std::size_t index, std::string_view title, std::size_t telling,
                       float width, std::size_t max_lines) {
    HeaderPlan plan;
    // A title squeezed beside the buttons would break inside its words: it takes a line of its own.
    const float beside = width - pager_width(count, index) - ImGui::GetStyle().ItemSpacing.x;
    // Both must hold: little room beside the buttons, and a title wider than that room on one
    // line. With 162 points beside, a title 150 wide stays in the row, while one 300 wide moves
    // below and gets the full width.
    plan.own_line = beside < kTitleRoom && measure_text(Family::bold, 17.0f, title).x > std::max(beside, 0.0f);
    const float title_width = plan.own_line ? std::max(width, 1.0f) : std::max(beside, 1.0f);
    plan.lines = title_lines(title, title_width, max_lines, telling);
    const float line_h = measure_text(Family::bold, 17.0f, "Ag").y;
    const float title_h = line_h * static_cast<float>(plan.lines.size());
    // On its own line the title adds to the row: two lines of 20 points give 28 + 4 + 40 = 72.
    // Beside the buttons the taller of the two counts, here 40.
    plan.height = plan.own_line ? kPagerRow + 4.0f + title_h : std::max(kPagerRow, title_h);
    return plan;
}

// Lays the row out from the right edge inwards, then writes the lines of `plan`. `plan` must have
// been made for the same count, index and width, or title and buttons may overlap. The returned
// height is what the side layout uses to find its bottom.
float pager_buttons(const Palette &palette, std::vector<NamedRect> &out, std::optional<ActionKind> &chosen,
                    std::size_t count, std::size_t index, const HeaderPlan &plan, float width) {
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    float right = origin.x + width;
    float row_height = kPagerRow;

    auto button_at_right = [&](std::string_view text, std::string_view region, ActionKind action) {
        const ImVec2 size = outline_button_size(text);
        right -= size.x;
        ImGui::SetCursorScreenPos(ImVec2(right, origin.y));
        Response r = outline_button(palette.border, palette.muted, text);
        // `right` moves past the button and one spacing, so the order of the calls below is the
        // order from right to left: Close, Next, Previous, position.
        right -= spacing;
        out.emplace_back(std::string(region), to_rect(r.rect));
        row_height = std::max(row_height, r.rect.GetHeight());
        // Written only on a click, so an action already chosen elsewhere in the frame survives
        // when no button here is pressed.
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
        // Painted straight into the draw list, so it adds no item and doesn't move the cursor; it
        // is centred by hand in the 28-point row.
        paint_text(ImGui::GetWindowDrawList(), ImVec2(right, origin.y + (kPagerRow - size.y) / 2.0f),
                   Family::proportional, 12.5f, palette.faint_text, position);
    }
    // On its own line the title starts under the buttons as they were really drawn, using
    // row_height and not the planned 28.
    float y = plan.own_line ? origin.y + row_height + 4.0f : origin.y;
    for (const std::string &line : plan.lines) {
        ImGui::SetCursorScreenPos(ImVec2(origin.x, y));
        const ImRect t = text_item(Family::bold, 17.0f, palette.text, line);
        y = t.Max.y;
    }
    // Buttons can reach lower than a one-line title and a long title lower than the buttons; what
    // follows must clear both.
    const float bottom = std::max(origin.y + row_height, y);
    ImGui::SetCursorScreenPos(ImVec2(origin.x, bottom));
    // An item of zero height that makes the content `width` wide even when title and buttons are
    // narrower.
    ImGui::Dummy(ImVec2(width, 0.0f));
    return bottom - origin.y;
}

namespace {

// The picture fitted into `display` with the texture's own proportions, centred in a span `width` wide
// from the cursor; or the message when there is no picture.
void enlarged_picture(const TextureHandle &texture, ImVec2 display, float width, const Palette &palette,
                      std::vector<NamedRect> &out) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // A zero width or height would divide by zero in the fit, so such a texture gets the message,
    // as a null handle does.
    if (texture && texture->width > 0 && texture->height > 0) {
        // The smaller ratio makes both sides fit: a texture of 800 by 400 in a display of 600 by
        // 400 gives 0.75, drawn as 600 by 300.
        const float fit = std::min(display.x / static_cast<float>(texture->width),
                                   display.y / static_cast<float>(texture->height));
        const ImVec2 size(static_cast<float>(texture->width) * fit,
                          static_cast<float>(texture->height) * fit);
        const ImRect picture(ImVec2(at.x + (width - size.x) / 2.0f, at.y),
                             ImVec2(at.x + (width + size.x) / 2.0f, at.y + size.y));
        ImGui::GetWindowDrawList()->AddImage(texture->id, picture.Min, picture.Max);
        out.emplace_back("enlarged_figure", to_rect(picture));
        // AddImage only draws; the Dummy reserves the space, over the full width so that the
        // centring margins count too.
        ImGui::Dummy(ImVec2(width, size.y));
    } else {
        text_item(Family::proportional, theme_state().styles().body.size, palette.bad,
                  "This figure could not be drawn.", width);
    }
}

// The 4 is the gap above the caption in the stacked layout, included so that the fit reserves it.
// The side column subtracts it again when it compares the text alone with its room.
float caption_height(const std::string &caption, float width) {
    return caption.empty() ? 0.0f : 4.0f + measure_text(Family::proportional, 13.0f, caption, width).y;
}

// The box keeps 20 points of margin inside and sits at least 8 points from the screen's edges.
constexpr float kBoxInset = 2.0f * 20.0f + 2.0f * 8.0f;
// The column beside a tall picture: at least this wide, and as wide as its buttons.
constexpr float kColumnWidth = 200.0f;

} // namespace

void enlarged_figure_contents(std::vector<FigureEntry> &figures, std::size_t index, const Palette &palette,
                              GuiPort &port, const WorkerSender &tx, std::uint64_t generation, bool dark,
                              std::optional<ActionKind> &chosen, std::vector<NamedRect> &out,
                              std::string &title_shown) {
    if (index >= figures.size())
        return;
    FigureEntry &entry = figures[index];
    // Sizes of zero or less become 1, as both are divided by when the scales are worked out.
    const float fw = std::max(entry.size[0], 1.0f), fh = std::max(entry.size[1], 1.0f);
    const auto [screen_w, screen_h] = port.screen_size();
    const float s = enlarged_scale(screen_w, screen_h, fw, fh);
    std::vector<std::string> titles;
    for (const FigureEntry &f : figures)
        titles.push_back(f.figure.title);
    const std::size_t telling = telling_start(titles, index);
    const std::string &title = entry.figure.title;
    const std::string &caption = entry.figure.caption;
    const float gaps = 3.0f * ImGui::GetStyle().ItemSpacing.y;

    // The header is at least wide enough for its buttons and a readable title, within the screen.
    const float width =
        std::max(fw * s, std::min(0.86f * screen_w, pager_width(figures.size(), index) + kTitleRoom));
    // Planned before the fit because the title's height decides how much is left for the picture.
    // The width comes from `s`, so a picture that the fit makes smaller is centred in it.
    const HeaderPlan stacked = plan_header(figures.size(), index, title, telling, width, 2);
    const float column_w = std::max(kColumnWidth, pager_width(figures.size(), index));
    // The stacked height handed over is header, 6-point gap, caption and three item spacings: what
    // the picture must share the box with when it isn't beside the column.
    const EnlargedFit fit =
        enlarged_fit(screen_w, screen_h, screen_w - kBoxInset, screen_h - kBoxInset, fw, fh,
                     stacked.height + 6.0f + caption_height(caption, width) + gaps, column_w);
    const ImVec2 display(fw * fit.scale, fh * fit.scale);

    const std::uint32_t p = figure_pixel_width(display.x, port.pixels_per_point());
    // Must come before the texture is chosen below, since it works on entry.zoomed. The pixel
    // width is stepped, so small changes of size ask for the same picture.
    figure_texture_cache(entry.zoomed, entry.figure.svg, p, dark, generation, fw, index, true, tx,
                         port.repaint_handle());
    // While there is no enlarged picture, the strip's texture is stretched to the same display
    // size, so the layout doesn't jump when the sharper one arrives.
    const TextureHandle &texture = entry.zoomed.texture ? entry.zoomed.texture : entry.strip.texture;

    if (!fit.beside) {
        pager_buttons(palette, out, chosen, figures.size(), index, stacked, width);
        // Reports the lines as displayed, with their "…", not the full title.
        title_shown = fmt::format("{}", fmt::join(stacked.lines, " "));
        vertical_space(6.0f);
        enlarged_picture(texture, display, width, palette, out);
        if (!caption.empty()) {
            vertical_space(4.0f);
            text_item(Family::proportional, 13.0f, palette.muted, caption, width);
        }
        return;
    }

    // Beside: the picture on the left; buttons, title and caption in the column on its right, the caption
    // scrolled when it is longer than the picture is high.
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    enlarged_picture(texture, display, display.x, palette, out);
    const float column_x = origin.x + display.x + kBesideGap;
    ImGui::SetCursorScreenPos(ImVec2(column_x, origin.y));
    // Planned anew because the column is narrower than the stacked width; four lines are allowed
    // here, as height beside the picture is less scarce.
    const HeaderPlan side = plan_header(figures.size(), index, title, telling, column_w, 4);
    const float header = pager_buttons(palette, out, chosen, figures.size(), index, side, column_w);
    title_shown = fmt::format("{}", fmt::join(side.lines, " "));
    if (!caption.empty()) {
        // Each item line starts at the box's left edge: the caption goes back to the column.
        ImGui::SetCursorScreenPos(ImVec2(column_x, ImGui::GetCursorScreenPos().y + 6.0f));
        // Height left between the header and the picture's lower edge. It can be negative under a
        // tall header, hence the 40-point minimum for the scrolled caption.
        const float room = origin.y + display.y - ImGui::GetCursorScreenPos().y;
        if (caption_height(caption, column_w) - 4.0f <= room) {
            text_item(Family::proportional, 13.0f, palette.muted, caption, column_w);
        } else {
            ImGui::BeginChild("##caption", ImVec2(column_w, std::max(room, 40.0f)));
            // The wrap width leaves the scrollbar's strip free, so the bar doesn't cover the ends
            // of lines.
            text_item(Family::proportional, 13.0f, palette.muted, caption,
                      column_w - ImGui::GetStyle().ScrollbarSize);
            ImGui::EndChild();
        }
    }
    const float bottom = std::max(origin.y + display.y, origin.y + header);
    // The column may end lower than the picture, by its header or its caption, so the cursor's own
    // position is compared as well.
    ImGui::SetCursorScreenPos(ImVec2(origin.x, std::max(bottom, ImGui::GetCursorScreenPos().y)));
    ImGui::Dummy(ImVec2(display.x + kBesideGap + column_w, 0.0f));
}

void enlarged_figure_window(std::vector<FigureEntry> &figures, std::size_t index, const Palette &palette,
                            GuiPort &port, const WorkerSender &tx, std::uint64_t generation, bool dark,
                            std::optional<ActionKind> &chosen, std::vector<NamedRect> &out,
                            std::string &title_shown) {
    enlarged_figure_contents(figures, index, palette, port, tx, generation, dark, chosen, out, title_shown);
}

bool about_close_button(const Palette &palette) {
    const ImVec2 size = outline_button_size("Close");
    // This 460 and the `width` in about_contents must stay equal, or the button no longer ends at
    // the right edge of the text.
    const float right = ImGui::GetCursorScreenPos().x + 460.0f; // the box width
    ImGui::SetCursorScreenPos(ImVec2(right - size.x, ImGui::GetCursorScreenPos().y));
    return outline_button(palette.border, palette.muted, "Close").clicked;
}

bool about_contents(const Palette &palette, RendererKind renderer) {
    constexpr float width = 460.0f;
    // An empty item that gives the box its full width before any text, so short lines can't make
    // it narrower.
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
    // The button's result is the return value: true only in the frame in which Close is clicked.
    return about_close_button(palette);
}

bool about_window(const App &app, GuiPort &, const Palette &palette) {
    return about_contents(palette, app.renderer);
}

} // namespace kolvane
