// How a typed question was read (the reading panel) and the banner of a question no capability read.
#include "views/buttons.hpp"
#include "views/cards.hpp"
#include "views/reading_panel.hpp"
#include "views/text.hpp"
#include "views/theme.hpp"
#include "views/widgets.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cfloat>

namespace kolvane {

namespace {

// Draws two blocks: the panel that shows how a question was read, with buttons for its other
// readings, and the banner for a question that was not read, with the closest capabilities. Rows
// are measured first and painted at absolute positions; then the cursor goes back to the row's
// start and a Dummy of the full size moves the layout on. Clicks in the panel are queued in the
// app's pending actions, while the banner returns its clicks to the caller, so neither changes the
// open capability while drawing.
constexpr std::string_view kClose = "\u2715";

float body_size() {
    return theme_state().styles().body.size;
}

// The size a tab is given in the flow before it is drawn: the text plus padding on both sides, at
// least 28 high. With padding 8 by 4, a text of 60 by 13 gives 76 by 28. A tab drawn larger than
// this would run into its neighbour.
ImVec2 tab_size(std::string_view text) {
    const ImGuiStyle &style = ImGui::GetStyle();
    const ImVec2 extent = measure_text(Family::proportional, 13.0f, text);
    return ImVec2(extent.x + 2.0f * style.FramePadding.x,
                  std::max(28.0f, extent.y + 2.0f * style.FramePadding.y));
}

// A line of texts that wraps as a whole row: measured first, then placed.
struct FlowText {
    std::string text;
    Family family;
    float size;
    Rgba colour;
};

void flow_texts(const std::vector<FlowText> &items) {
    // One size per item in the same order, since the positions that come back are matched to the
    // items by index.
    std::vector<ImVec2> sizes;
    for (const FlowText &t : items)
        sizes.push_back(measure_text(t.family, t.size, t.text));
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    float height = 0;
    const std::vector<ImVec2> at = flow_positions(origin, ImGui::GetContentRegionAvail().x, sizes,
                                                  ImGui::GetStyle().ItemSpacing, height);
    for (std::size_t i = 0; i < items.size(); ++i)
        paint_text(ImGui::GetWindowDrawList(), at[i], items[i].family, items[i].size, items[i].colour,
                   items[i].text);
    // Painting to the draw list does not move the cursor, so this reserves the height of all the
    // wrapped rows; without it the next item would be drawn over them.
    ImGui::Dummy(ImVec2(ImGui::GetContentRegionAvail().x, height));
}

// The "✕" at the right end of a row from `top`, `row_h` high; true when clicked.
bool close_cross(std::string_view id, const Palette &palette, float right, float top, float row_h) {
    const float size = body_size();
    const ImVec2 extent = measure_text(Family::proportional, size, kClose);
    // The glyph ends at the right edge and is centred in the row: 14 high in a row of 22, it
    // starts 4 below the top. The cursor is left moved, so callers put it back themselves.
    ImGui::SetCursorScreenPos(ImVec2(right - extent.x, top + (row_h - extent.y) / 2.0f));
    const Response r = frameless_button(id, Family::proportional, size, palette.muted, kClose);
    if (r.hovered)
        hover_text(palette, "Close");
    return r.clicked;
}

// One line of italics, cut to the width; returns the rectangle it covers.
ImRect italic_line(Rgba colour, std::string_view text, ImVec2 pos, float width) {
    // The slant's share is taken off before the text is cut, which keeps the leaning end within
    // the width; the floor of 0 covers a width smaller than that share.
    const float size = body_size();
    const std::string shown =
        ellipsized(Family::proportional, size, text, std::max(width - kItalicSlant * size, 0.0f));
    return paint_italic(ImGui::GetWindowDrawList(), pos, size, colour, shown);
}

void question_line(App &app, const Palette &p) {
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float avail = ImGui::GetContentRegionAvail().x;
    constexpr float row_h = 22.0f;
    const ImVec2 caption = measure_text(Family::proportional, 12.5f, "Your question");
    paint_text(ImGui::GetWindowDrawList(), ImVec2(start.x, start.y + (row_h - caption.y) / 2.0f),
               Family::proportional, 12.5f, p.faint_text, "Your question");
    const float x = start.x + caption.x + ImGui::GetStyle().ItemSpacing.x;
    // The room between the caption and the right end, less 34 kept for the close cross. With 400
    // available, a caption of 80 and spacing of 8, the question gets 278; in a very narrow window
    // it still gets 40.
    const float area = std::max(start.x + avail - x - 34.0f, 40.0f);
    const float text_h = measure_text(Family::proportional, body_size(), "Ag").y;
    const ImRect shown =
        italic_line(p.text, app.asked_question, ImVec2(x, start.y + (row_h - text_h) / 2.0f), area);
    // The rectangle test alone would also pass when a popup or another window lies over the line,
    // hence the window test. The tooltip gives the whole question, which the line may have cut.
    if (ImGui::IsMouseHoveringRect(shown.Min, shown.Max) && ImGui::IsWindowHovered())
        hover_text(p, app.asked_question, 520.0f);
    if (close_cross("close_reading", p, start.x + avail, start.y, row_h))
        app.pending_actions.push_back(ActionKind::CloseReading{});
    ImGui::SetCursorScreenPos(start);
    ImGui::Dummy(ImVec2(avail, row_h));
}

void reading_line(const Read &read, const CapView &cap, bool matched, const Palette &p) {
    std::vector<FlowText> items{
        {std::string(reading_caption(read, matched)), Family::proportional, 12.5f, p.faint_text},
        {cap.title, Family::bold, body_size(), p.accent},
    };
    // A capability the user chose instead of the one read gets this note and no input values,
    // since those belong to the reading.
    if (!matched) {
        items.push_back({"(your choice)", Family::proportional, 12.5f, p.muted});
    } else if (!read.inputs.empty()) {
        items.push_back({fmt::format("with {}", fmt::join(format_input_values(read.inputs), ", ")),
                         Family::proportional, 12.5f, p.muted});
    }
    flow_texts(items);
}

void readings_menu(App &app, const Palette &p, const std::vector<std::string> &labels) {
    const std::string text = fmt::format("{} more \u25be", labels.size());
    const Response menu = frameless_button("readings_menu", Family::proportional, 13.0f, p.accent, text);
    record_region(app.regions, "readings_menu", to_rect(menu.rect), current_clip());
    if (menu.clicked)
        ImGui::OpenPopup("##readings_menu");
    // Applies to the next window begun, so it must stand directly before the popup: any width up
    // to 520, any height.
    ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f), ImVec2(520.0f, FLT_MAX));
    if (!ImGui::BeginPopup("##readings_menu"))
        return;
    // The popup's greatest width less its padding on both sides, 504 with a padding of 8, so that
    // long labels wrap instead of being clipped.
    const float wrap = 520.0f - 2.0f * ImGui::GetStyle().WindowPadding.x;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // The rows share one hidden label, so the index is what gives each its own ID.
        ImGui::PushID(static_cast<int>(i));
        // Taken before the Selectable, which moves the cursor; the text is painted at this place
        // afterwards and so lies above the row's highlight.
        const ImVec2 at = ImGui::GetCursorScreenPos();
        const ImVec2 extent = measure_text(Family::proportional, body_size(), labels[i], wrap);
        // The row is as high as its wrapped text. A width of 0 would mean "fill the row" to the
        // toolkit, hence the minimum of 1.
        if (ImGui::Selectable("##reading", false, 0, ImVec2(std::max(extent.x, 1.0f), extent.y))) {
            // Counted from 1 within the listed readings, which leave out the open capability; the
            // inline buttons send the same numbers.
            app.pending_actions.push_back(ActionKind::Reading{ItemRef{ItemRef::Index{i + 1}}});
            ImGui::CloseCurrentPopup();
        }
        paint_text(ImGui::GetWindowDrawList(), at, Family::proportional, body_size(), p.text, labels[i],
                   wrap);
        ImGui::PopID();
    }
    ImGui::EndPopup();
}

void reading_banner(App &app, const Read &read, const CapView &cap, const Palette &p) {
    // These point into the reading, so they are valid only while it is unchanged; the labels built
    // from them keep the same order, which ties a button's index to its reading.
    const std::vector<const SearchResult *> others = other_readings(read, cap.model_id, cap.key);
    if (others.empty())
        return;
    std::vector<std::string> labels;
    for (const SearchResult *hit : others)
        labels.push_back(reading_label(*hit, cap.model_id));
    const float avail = ImGui::GetContentRegionAvail().x;
    // The 120 leaves room for the caption. With 500 available the budget is 380: two labels of 20
    // characters need 348 and stay inline, a third makes it 522 and the menu is used.
    const float budget = avail - 120.0f;
    const ImVec2 caption = measure_text(Family::proportional, 12.5f, "Other readings");
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const Rect clip = current_clip();

    if (!readings_fit_inline(labels, budget)) {
        // Only the height of this sample is used, so the digit need not be the real count.
        const ImVec2 menu = measure_text(Family::proportional, 13.0f, "0 more \u25be");
        const float row_h = std::max(caption.y, menu.y);
        paint_text(ImGui::GetWindowDrawList(), ImVec2(origin.x, origin.y + (row_h - caption.y) / 2.0f),
                   Family::proportional, 12.5f, p.faint_text, "Other readings");
        ImGui::SetCursorScreenPos(ImVec2(origin.x + caption.x + ImGui::GetStyle().ItemSpacing.x,
                                         origin.y + (row_h - menu.y) / 2.0f));
        readings_menu(app, p, labels);
        ImGui::SetCursorScreenPos(origin);
        ImGui::Dummy(ImVec2(avail, row_h));
        return;
    }
    // The caption is the first item of the flow, so label i sits at position i + 1.
    std::vector<ImVec2> sizes{caption};
    for (const std::string &label : labels)
        sizes.push_back(tab_size(label));
    float height = 0;
    const std::vector<ImVec2> at =
        flow_positions(origin, avail, sizes, ImGui::GetStyle().ItemSpacing, height);
    paint_text(ImGui::GetWindowDrawList(), at[0], Family::proportional, 12.5f, p.faint_text,
               "Other readings");
    for (std::size_t i = 0; i < labels.size(); ++i) {
        ImGui::SetCursorScreenPos(at[i + 1]);
        // The text and the index together form the ID, which keeps these tabs apart from the
        // closest capabilities' tabs with the same indexes.
        ImGui::PushID("reading");
        ImGui::PushID(static_cast<int>(i));
        const Response tab = tab_button(p, labels[i], false);
        ImGui::PopID();
        ImGui::PopID();
        record_region(app.regions, fmt::format("reading:{}", i + 1), to_rect(tab.rect), clip);
        if (tab.clicked)
            app.pending_actions.push_back(ActionKind::Reading{ItemRef{ItemRef::Index{i + 1}}});
    }
    ImGui::SetCursorScreenPos(origin);
    ImGui::Dummy(ImVec2(avail, height));
}

// Sets close to true on a click and otherwise leaves it as it was, so the caller must start it at
// false.
void not_read_title(const Palette &p, bool &close) {
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float avail = ImGui::GetContentRegionAvail().x;
    const ImVec2 title = measure_text(Family::bold, 15.0f, "This question was not read");
    // The taller of the title and the cross sets the row, and both are centred in it.
    const float row_h = std::max(title.y, measure_text(Family::proportional, body_size(), kClose).y);
    paint_text(ImGui::GetWindowDrawList(), ImVec2(start.x, start.y + (row_h - title.y) / 2.0f), Family::bold,
               15.0f, p.bad, "This question was not read");
    if (close_cross("close_not_read", p, start.x + avail, start.y, row_h))
        close = true;
    ImGui::SetCursorScreenPos(start);
    ImGui::Dummy(ImVec2(avail, row_h));
}

void closest_list(App &app, const Palette &p, const std::vector<SearchResult> &closest,
                  std::optional<std::size_t> &chosen) {
    const CapView *cap = app.cap();
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const float avail = ImGui::GetContentRegionAvail().x;
    std::vector<ImVec2> sizes{measure_text(Family::proportional, 12.5f, "Closest capabilities:")};
    for (const SearchResult &hit : closest)
        sizes.push_back(tab_size(hit.title));
    float height = 0;
    const std::vector<ImVec2> at =
        flow_positions(origin, avail, sizes, ImGui::GetStyle().ItemSpacing, height);
    paint_text(ImGui::GetWindowDrawList(), at[0], Family::proportional, 12.5f, p.muted,
               "Closest capabilities:");
    const Rect clip = current_clip();
    for (std::size_t i = 0; i < closest.size(); ++i) {
        const SearchResult &hit = closest[i];
        // Marks the tab of the capability now open. Model and key must both match, and with no
        // capability open no tab is marked.
        const bool open = cap && cap->model_id == hit.model && cap->key == hit.key;
        ImGui::SetCursorScreenPos(at[i + 1]);
        ImGui::PushID("closest");
        ImGui::PushID(static_cast<int>(i));
        const Response tab = tab_button(p, hit.title, open);
        ImGui::PopID();
        ImGui::PopID();
        record_region(app.regions, fmt::format("closest:{}", i + 1), to_rect(tab.rect), clip);
        // Counted from 1 like the region names; without a click the choice stays empty.
        if (tab.clicked)
            chosen = i + 1;
    }
    ImGui::SetCursorScreenPos(origin);
    ImGui::Dummy(ImVec2(avail, height));
}

} // namespace

void reading_panel(App &app, GuiPort &, const Palette &palette, bool matched) {
    const CapView *cap = app.cap();
    // Null when there is no reading or when it holds another outcome than Read; the panel then
    // draws nothing.
    const Read *read = app.reading ? std::get_if<Read>(&*app.reading) : nullptr;
    if (!cap || !read)
        return;
    // Tightens the row spacing to 4 for the whole panel. The early return stands above it, so each
    // push meets its pop below.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(ImGui::GetStyle().ItemSpacing.x, 4.0f));
    question_line(app, palette);
    reading_line(*read, *cap, matched, palette);
    if (show_reading_message(*read, matched, cap->answer))
        text_item(TextStyle::body, palette.bad, read->message, ImGui::GetContentRegionAvail().x);
    reading_banner(app, *read, *cap, palette);
    ImGui::PopStyleVar();
}

// Returns what was clicked in this frame, the cross or a capability's number, and leaves acting on
// it to the caller. Without a closest block it draws nothing and returns the default choice.
NotReadChoice not_read_banner(App &app, GuiPort &, const Palette &palette) {
    NotReadChoice choice;
    if (!app.closest)
        return choice;
    const ClosestBlock &block = *app.closest;
    not_read_title(palette, choice.close);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const ImRect question =
        italic_line(palette.muted, app.asked_question, at, ImGui::GetContentRegionAvail().x);
    // The italics are painted at a fixed position, so their height is reserved here before the
    // message follows.
    ImGui::Dummy(ImVec2(0.0f, question.GetHeight()));
    text_item(TextStyle::body, palette.text, block.message, ImGui::GetContentRegionAvail().x);
    // With no close capability the banner ends at the message, since the hint below speaks of a
    // first one.
    if (!block.closest.empty()) {
        ImGui::Dummy(ImVec2(0.0f, 2.0f));
        closest_list(app, palette, block.closest, choice.chosen);
        text_item(Family::proportional, 12.0f, palette.faint_text,
                  "The first one is open below with its worked example: edit the inputs, the answer follows.",
                  ImGui::GetContentRegionAvail().x);
    }
    return choice;
}

} // namespace kolvane
