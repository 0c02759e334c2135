// The figures card: empty states, grid or tabs, one picture per cell with its raster requests.
#include "views/figures_view.hpp"

#include "views/figure_layout.hpp"
#include "views/raster_queue.hpp"
#include "views/text.hpp"
#include "views/widgets.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kolvane {

namespace {

constexpr float kPi = 3.14159265358979f;

// Reads the clip in force at the moment of the call, so it has to be taken again once another area
// with its own clip is open, as figures_panel does for its scroll area.
Rect clip_rect(ImDrawList *list) {
    ImVec2 lo = list->GetClipRectMin(), hi = list->GetClipRectMax();
    return Rect{lo.x, lo.y, hi.x, hi.y};
}

Rect to_rect(const ImRect &r) {
    return Rect{r.Min.x, r.Min.y, r.Max.x, r.Max.y};
}

// Rectangles that do not overlap give an inverted result with a negative width or height, so the
// caller must test both sizes before using it.
ImRect intersect(ImRect a, Rect clip) {
    return ImRect(std::max(a.Min.x, clip[0]), std::max(a.Min.y, clip[1]), std::min(a.Max.x, clip[2]),
                  std::min(a.Max.y, clip[3]));
}

// The text cut with "…" so that it fits the width in one line.
std::string fit_line(Family family, float size, const std::string &text, float width) {
    if (measure_text(family, size, text).x <= width)
        return text;
    // Drops one character per round and measures again with "…" added. Once no characters are
    // left, "…" alone is tried, and the result is empty only when even that is too wide.
    std::string cut = text;
    while (!cut.empty()) {
        std::size_t last = cut.size() - 1; // the start of the last character
        // UTF-8 continuation bytes have the form 10xxxxxx; stepping back over them removes whole
        // characters. For "é" (C3 A9) the loop moves from A9 to C3 and both bytes go.
        while (last > 0 && (static_cast<unsigned char>(cut[last]) & 0xC0) == 0x80)
            --last;
        cut.resize(last);
        if (measure_text(family, size, cut + "…").x <= width)
            return cut + "…";
    }
    return std::string();
}

void spinner(ImDrawList *list, ImVec2 centre, float radius, Rgba colour) {
    // The angle comes from the clock alone, so no state is kept between frames: 4 radians a second
    // is a full turn in about 1.6 seconds, drawn as three quarters of a circle.
    const float t = static_cast<float>(ImGui::GetTime());
    const float start = t * 4.0f;
    list->PathClear();
    list->PathArcTo(centre, radius, start, start + kPi * 1.5f, 24);
    list->PathStroke(colour.packed(), 0, 2.0f);
}

RasterQueue &raster_queue() {
    // Built on the first call and shared by every figure slot, so the limit of two rasters at once
    // holds across all of them.
    static RasterQueue queue(2, [](std::function<void()> body) { return spawn_worker(std::move(body)); });
    return queue;
}

// What the drawing helpers share during one figures_panel call. The references are borrowed for
// that call; list and clip are replaced together when the figures move into a scroll area.
struct Drawing {
    App &app;
    CapView &cap;
    GuiPort &port;
    const Palette &palette;
    ImDrawList *list;
    Rect clip;
};

void draw_figure(Drawing &d, std::size_t i, CellBox cell, bool grid) {
    FigureEntry &entry = d.cap.figures[i];
    // A size of zero becomes one point, so that the scale worked out from it stays finite.
    const float fw = std::max(entry.size[0], 1.0f), fh = std::max(entry.size[1], 1.0f);
    float top = cell.y0;
    if (grid) {
        const float room = cell.x1 - cell.x0 - 4.0f;
        paint_text(d.list, ImVec2(cell.x0 + 2.0f, cell.y0 + 2.0f), Family::bold, 13.5f, d.palette.muted,
                   fit_line(Family::bold, 13.5f, entry.figure.title, room));
        top = cell.y0 + 24.0f;
    }
    // The picture gets at least 40 points of height even if it then runs past the cell: a grid
    // cell from 0 to 50 has its top at 24, so 40 points are available, not 26.
    const float available = std::max(cell.y1, top + 40.0f) - top;
    const float s = cell_scale(cell.x1 - cell.x0, available, fw, fh);
    const float w = fw * s, hh = fh * s;
    const float mid = (cell.x0 + cell.x1) / 2.0f;
    const ImRect picture(mid - w / 2.0f, top, mid + w / 2.0f, top + hh);

    // Only the visible part takes the pointer and is recorded. A figure scrolled out of sight gets
    // no item and no region, though its raster is still requested below.
    const ImRect hit = intersect(picture, d.clip);
    bool hovered = false, clicked = false;
    if (hit.GetWidth() > 0 && hit.GetHeight() > 0) {
        // The generation is part of the id, so that hover or press state ImGui holds for a figure
        // does not pass to the one at the same index after a new computation.
        const std::string id = fmt::format("figure-{}-{}", d.app.compute_generation, i);
        const ImGuiID gid = ImGui::GetID(id.c_str());
        if (ImGui::ItemAdd(hit, gid)) {
            bool held = false;
            clicked = ImGui::ButtonBehavior(hit, gid, &hovered, &held);
        }
        record_region(d.app.regions, fmt::format("figure:{}", i + 1), to_rect(hit), d.clip);
    }
    // The frame spans the whole cell but is only as high as the picture, and is painted first so
    // that the picture lies over it.
    d.list->AddRectFilled(ImVec2(cell.x0, top), ImVec2(cell.x1, top + hh), d.palette.raised.packed(), 10.0f);
    d.list->AddRect(ImVec2(cell.x0, top), ImVec2(cell.x1, top + hh),
                    (hovered ? scaled(d.palette.accent, 0.6f) : d.palette.border).packed(), 10.0f, 0, 1.0f);

    // Rounding up to steps of 48 lets small size changes reuse a raster: 400 points at 1.5 pixels
    // per point is 600, raised to 624, and 610 pixels would give 624 too.
    const std::uint32_t p = figure_pixel_width(w, d.port.pixels_per_point());
    // Passes the figure's own width fw, not the drawn width w, because the raster scale is pixels
    // over the figure's own points.
    figure_texture_cache(entry.strip, entry.figure.svg, p, d.app.dark, d.app.compute_generation, fw, i, false,
                         d.app.worker_tx, d.port.repaint_handle());
    // The texture is stretched to the picture rectangle whatever its pixel width. Requesting
    // another width leaves it in the slot, so the earlier raster can still be shown meanwhile.
    if (entry.strip.texture) {
        d.list->AddImage(entry.strip.texture->id, picture.Min, picture.Max);
    } else {
        const std::string_view message = "This figure could not be drawn.";
        const ImVec2 size = measure_text(Family::proportional, 13.0f, message);
        const ImVec2 centre = picture.GetCenter();
        paint_text(d.list, ImVec2(centre.x - size.x / 2.0f, centre.y - size.y / 2.0f), Family::proportional,
                   13.0f, d.palette.bad, message);
    }
    if (hovered) {
        // The window's zoom-in pointer where the platform has one; the hand here.
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
        if (!entry.figure.caption.empty()) {
            ImGui::BeginTooltip();
            text_item(Family::proportional, 13.0f, d.palette.text, entry.figure.caption, 420.0f);
            ImGui::EndTooltip();
        }
    }
    if (clicked)
        d.app.pending_actions.push_back(ActionKind::Enlarge{ItemRef{ItemRef::Index{i + 1}}});
}

// Computing is tested first, so an answer still held from before does not decide the text while a
// new one is being worked out.
void empty_state(Drawing &d, ImVec2 at) {
    const TextFont body = theme_state().styles().body;
    std::string_view text;
    float x = at.x;
    if (d.cap.computing) {
        const float line = measure_text(body.family, body.size, "Drawing").y;
        spinner(d.list, ImVec2(x + line / 2.0f, at.y + line / 2.0f), line / 2.0f - 1.0f,
                d.palette.faint_text);
        x += line + 8.0f;
        text = "Drawing the figures";
    } else if (!d.cap.answer) {
        text = "The figures appear with the answer.";
    } else if (d.cap.answer->solved) {
        text = "No figure is drawn for these inputs.";
    } else {
        text = "No figure: these inputs were not computed.";
    }
    paint_text(d.list, ImVec2(x, at.y), body.family, body.size, d.palette.faint_text, text);
}

// The tab texts of the page's figures.
std::vector<std::string> figure_tabs(const CapView &cap) {
    std::vector<std::string> titles, captions;
    for (const FigureEntry &entry : cap.figures) {
        titles.push_back(entry.figure.title);
        captions.push_back(entry.figure.caption);
    }
    return figure_tab_names(titles, captions);
}

// Below this inner height the figures card keeps every line it can for the figure.
constexpr float kLowFiguresCard = 260.0f;

// The height of the figure tabs' rows in a width w, placed as figure_tabs_and_cell places them.
float tab_rows_height(const CapView &cap, float w) {
    // Replays the wrapping without drawing, so the wrap rule here and in figure_tabs_and_cell must
    // change together. Each row counts as 28 points: two rows with a spacing of 4 make 60.
    const ImGuiStyle &style = ImGui::GetStyle();
    float x = 0.0f, rows = 1.0f;
    for (const std::string &title : figure_tabs(cap)) {
        const float width = measure_text(Family::proportional, 13.0f, title).x + 2.0f * style.FramePadding.x;
        // The test x > 0 keeps a tab wider than the whole row on the row it starts, instead of
        // leaving an empty row above it.
        if (x > 0.0f && x + width > w) {
            x = 0.0f;
            rows += 1.0f;
        }
        x += width + style.ItemSpacing.x;
    }
    return rows * 28.0f + (rows - 1.0f) * style.ItemSpacing.y;
}

// The tab texts cut so that every tab fits on one line of width w: each keeps its number in front, so
// that cut titles stay distinct.
std::vector<std::string> one_line_tabs(std::vector<std::string> titles, float w) {
    const ImGuiStyle &style = ImGui::GetStyle();
    const float n = static_cast<float>(titles.size());
    // The text width left to each tab after gaps and padding. With w 400, four tabs, spacing 8 and
    // padding 6: (400 - 24) / 4 - 12 = 82. It can go negative in a narrow card, hence the floor of
    // 1 below.
    const float each = (w - (n - 1.0f) * style.ItemSpacing.x) / n - 2.0f * style.FramePadding.x;
    for (std::size_t i = 0; i < titles.size(); ++i)
        titles[i] = ellipsized(Family::proportional, 13.0f, fmt::format("{} {}", i + 1, titles[i]),
                                 std::max(each, 1.0f));
    return titles;
}

// Places the tabs by hand, then draws the chosen figure in the space below them. It needs at least
// one figure, since n - 1 would wrap round at zero.
void figure_tabs_and_cell(Drawing &d, float x0, float y0, float x1, float y1, bool one_line) {
    const std::size_t n = d.cap.figures.size();
    const ImGuiStyle &style = ImGui::GetStyle();
    float x = x0, y = y0, line_bottom = y0;
    std::vector<std::string> titles = figure_tabs(d.cap);
    // Titles are shortened and numbered only when they would take more than one row; otherwise
    // they stay as they are.
    if (one_line && tab_rows_height(d.cap, x1 - x0) > 28.0f)
        titles = one_line_tabs(std::move(titles), x1 - x0);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string &title = titles[i];
        const float width = measure_text(Family::proportional, 13.0f, title).x + 2.0f * style.FramePadding.x;
        if (x > x0 && x + width > x1) {
            x = x0;
            y = line_bottom + style.ItemSpacing.y;
        }
        ImGui::SetCursorScreenPos(ImVec2(x, y));
        // The index scopes the ids, so that tabs stay apart whatever their texts are.
        ImGui::PushID(static_cast<int>(i));
        Response tab = tab_button(d.palette, title, i == d.cap.figure_cursor);
        ImGui::PopID();
        if (tab.hovered)
            hover_text(d.palette, d.cap.figures[i].figure.title, 420.0f);
        record_region(d.app.regions, fmt::format("figure_tab:{}", i + 1), to_rect(tab.rect), d.clip);
        if (tab.clicked)
            d.app.pending_actions.push_back(ActionKind::Figure{ItemRef{ItemRef::Index{i + 1}}});
        // Continues from the rectangle the button really took, not from the measured width.
        x = tab.rect.Max.x + style.ItemSpacing.x;
        line_bottom = std::max(line_bottom, tab.rect.Max.y);
    }
    // A cursor beyond the last figure shows the last one: cursor 5 with three figures draws index
    // 2, while no tab is marked as current.
    const std::size_t shown = std::min(d.cap.figure_cursor, n - 1);
    draw_figure(d, shown, CellBox{x0, line_bottom + 10.0f, x1, y1}, false);
}

} // namespace

void figure_texture_cache(TextureSlot &slot, const std::string &svg, std::uint32_t width_px, bool dark,
                          std::uint64_t generation, float width_points, std::size_t index, bool enlarged,
                          const WorkerSender &tx, const RepaintHandle &repaint) {
    // A finished raster at this width and theme is final, picture or not: a figure that cannot be drawn
    // is not drawn again every frame.
    if (slot.width == width_px && slot.dark == dark)
        return;
    // One request per slot at a time, even when the width or theme has changed since. If 624 is in
    // flight and 672 is now wanted, 672 is requested by a later call, once the slot is no longer
    // pending.
    if (slot.pending)
        return;
    // Set before submitting, so that the next frame's call does not queue the same raster again.
    // Nothing in this function clears it or fills in the finished width and theme.
    slot.pending = TextureSlot::Pending{width_px, dark};
    FigureJob job{tx,         svg,   repaint,
                  generation, index, static_cast<float>(width_px) / std::max(width_points, 1.0f),
                  width_px,   dark,  enlarged};
    // A request that never runs still answers, so that its slot stops waiting.
    auto failed = FigureRaster{std::nullopt, generation, index, width_px, enlarged, dark};
    // Both callbacks hold their own values, because they can run after this call has returned. The
    // first draws the raster; the second answers with no picture when the request is dropped.
    raster_queue().submit(
        generation, [job]() mutable { figure_worker(std::move(job)); },
        [sender = WorkerSender(tx), repaint, failed]() mutable {
            // Sent before the repaint is requested, so that the message is already waiting when
            // the new frame comes.
            sender.send(std::move(failed));
            repaint.request_repaint();
        });
}

TextureHandle figure_texture(GuiPort &port, std::string name, const FigureImage &image) {
    return port.upload_texture(std::move(name), image);
}

// Chooses the layout from the space left under the heading, opens a scroll area if the figures
// need more height, draws them, and finally claims the whole card in the surrounding layout.
void figures_panel(App &app, GuiPort &port, const Palette &palette, Rect rect) {
    CapView *cap = app.cap();
    ImDrawList *list = ImGui::GetWindowDrawList();
    if (!cap || !list)
        return;
    Drawing d{app, *cap, port, palette, list, clip_rect(list)};
    record_region(app.regions, "figures", rect, d.clip);
    list->AddRectFilled(ImVec2(rect[0], rect[1]), ImVec2(rect[2], rect[3]), palette.surface.packed(), 14.0f);
    list->AddRect(ImVec2(rect[0], rect[1]), ImVec2(rect[2], rect[3]), palette.border.packed(), 14.0f, 0,
                  1.0f);
    const float x0 = rect[0] + 18.0f, x1 = rect[2] - 18.0f, y0 = rect[1] + 14.0f, y1 = rect[3] - 14.0f;

    const std::size_t n = cap->figures.size();
    // A low card under a "Figures (n)" tab gives its heading's line to the figure: the tab names them.
    const bool low = n > 0 && y1 - y0 < kLowFiguresCard && app.regions.layout != "wide";
    // In a low card this empty heading ends 4 points above y0, so that the 4 points added for
    // area_top cancel out and the figures start exactly at y0.
    ImRect heading = low ? ImRect(ImVec2(x0, y0), ImVec2(x0, y0 - 4.0f))
                         : paint_text(list, ImVec2(x0, y0), Family::bold, 15.0f, palette.text, "Figures");
    if (n > 0 && !low) {
        const std::string count = std::to_string(n);
        const ImVec2 count_size = measure_text(Family::proportional, 12.5f, count);
        paint_text(list, ImVec2(heading.Max.x + 8.0f, heading.Max.y - count_size.y), Family::proportional,
                   12.5f, palette.faint_text, count);
        const std::string_view hint = "click a figure to enlarge";
        const ImVec2 hint_size = measure_text(Family::proportional, 12.0f, hint);
        paint_text(list, ImVec2(x1 - hint_size.x, heading.Max.y - hint_size.y), Family::proportional, 12.0f,
                   palette.faint_text, hint);
    }
    const float area_top = heading.Max.y + 4.0f;
    const float w = x1 - x0, h = y1 - area_top;

    if (n == 0) {
        empty_state(d, ImVec2(x0, area_top));
    } else {
        // The first figure's shape stands for all of them when columns, tabs and content height
        // are chosen.
        const FigureEntry &first = cap->figures[0];
        const float fw = std::max(first.size[0], 1.0f), fh = std::max(first.size[1], 1.0f);
        FigureLayout layout = choose_figure_layout(n, fw, fh, w, h);
        app.regions.figures_one_at_a_time = layout.tabs;
        // A card too low to show a figure at a usable width scrolls instead.
        const float content_h =
            figures_content_height(layout, n, fh / fw, w, h,
                                   layout.tabs ? (low ? 28.0f : tab_rows_height(*cap, w)) : 0.0f);
        // Stays open until the end of this block, so all figures are drawn inside it, and it is
        // gone before the card's own space is claimed below.
        std::optional<ScrollArea> scrolled;
        float top = area_top, bottom = y1;
        // The half point of slack keeps rounding from bringing up a scroll bar: 200.3 points
        // needed in 200 does not scroll.
        if (content_h > h + 0.5f) {
            scrolled.emplace(app, "figures", "figures", ImVec2(x0, area_top), ImVec2(w, h));
            // The cursor inside the area already includes the scroll offset, so positions counted
            // from top move with the scrolling.
            top = ImGui::GetCursorScreenPos().y;
            bottom = top + content_h;
            // The list and clip must be read again inside the scroll area; with the card's own,
            // pictures and hit areas could reach past its edges.
            d.list = ImGui::GetWindowDrawList();
            d.clip = clip_rect(d.list);
            // Figures are painted at absolute positions, so this item tells ImGui how high the
            // content is and thus how far it can scroll.
            ImGui::Dummy(ImVec2(w - ImGui::GetStyle().ScrollbarSize, content_h));
        }
        const float right = scrolled ? x1 - ImGui::GetStyle().ScrollbarSize : x1;
        if (layout.tabs) {
            figure_tabs_and_cell(d, x0, top, right, bottom, low);
        } else {
            // Every figure is visited, including those scrolled out of view, so their rasters are
            // requested before they come into sight.
            for (std::size_t i = 0; i < n; ++i)
                draw_figure(d, i, grid_cell(i, layout.columns, n, x0, top, right - x0, bottom - top), true);
        }
    }
    // The card takes its whole rectangle in the surrounding layout.
    ImGui::SetCursorScreenPos(ImVec2(rect[0], rect[1]));
    // An inverted rectangle claims zero size instead of a negative one.
    ImGui::Dummy(ImVec2(std::max(rect[2] - rect[0], 0.0f), std::max(rect[3] - rect[1], 0.0f)));
}

} // namespace kolvane
