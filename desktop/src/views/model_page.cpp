// The model page: the pack's header card and its topics card with one small card per topic.
#include "views/model_page.hpp"

#include "views/buttons.hpp"
#include "views/frame_area.hpp"
#include "views/navigation.hpp"
#include "views/page_layout.hpp"
#include "views/text.hpp"
#include "views/theme.hpp"
#include "views/top_bar.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace kolvane {

namespace {

// Paints the outline after the fill so the border stays on top. Callers draw the card before its
// contents, because later draws in the same list land above earlier ones.
void card(ImDrawList *list, const ImRect &rect, const Palette &palette) {
    list->AddRectFilled(rect.Min, rect.Max, palette.surface.packed(), 14.0f);
    list->AddRect(rect.Min, rect.Max, palette.border.packed(), 14.0f, 0, 1.0f);
}

void header_card(const IndexModel &entry, const Palette &palette, const ImRect &rect,
                 std::size_t capabilities) {
    const float body = theme_state().styles().body.size;
    const float inner = std::max(rect.GetWidth() - 36.0f, 1.0f);
    ImGui::SetCursorScreenPos(ImVec2(rect.Min.x + 18.0f, rect.Min.y + 14.0f));
    // Text that is too long or too tall is cut at the padding instead of running over the card's
    // edge. Passing true intersects this with the clip already in force.
    ImGui::PushClipRect(ImVec2(rect.Min.x + 18.0f, rect.Min.y + 14.0f),
                        ImVec2(rect.Max.x - 18.0f, rect.Max.y - 14.0f), true);
    ImGui::BeginGroup();
    bold_text(palette.faint_text, entry.field);
    text_item(Family::bold, 26.0f, palette.text, entry.display);
    text_item(Family::proportional, body, palette.muted,
              cut_to_width(Family::proportional, body, entry.summary, inner));
    // The hover test reads the item submitted last, so it has to follow the summary directly. The
    // line may have been cut to the card, and the tooltip gives the whole text.
    if (ImGui::IsItemHovered() && !entry.summary.empty()) {
        ImGui::BeginTooltip();
        text_item(Family::proportional, body, palette.text, entry.summary);
        ImGui::EndTooltip();
    }
    text_item(Family::proportional, 12.5f, palette.accent,
              fmt::format("{} capabilities in {} topics · version {}", capabilities, entry.topics.size(),
                          entry.version));
    ImGui::EndGroup();
    ImGui::PopClipRect();
}

} // namespace

void topic_card(const IndexTopic &topic, const Palette &palette, RegionMap &regions, float width,
                std::optional<std::string> &clicked) {
    const Rect clip = clip_of(ImGui::GetWindowDrawList());
    text_item(Family::bold, 14.5f, palette.text, topic.name, width);
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 2.0f);
    for (const CapTriple &cap : topic.caps) {
        // list_row takes its identity from the title, so the capability's id is pushed to keep two
        // rows with equal titles apart.
        ImGui::PushID(cap.id.c_str());
        const Response row = list_row(palette, cap.title, false, false, width);
        ImGui::PopID();
        record_region(regions, fmt::format("capability:{}", cap.id), as_rect(row.rect), clip);
        if (row.clicked)
            clicked = cap.id;
    }
}

void topic_cards(std::size_t columns, float column_width, float gap, const IndexModel &entry,
                 const Palette &palette, RegionMap &regions, std::optional<std::string> &clicked) {
    const ImVec2 start = ImGui::GetCursorScreenPos();
    // Each column runs on by itself, so the columns end at different heights.
    std::vector<float> tops(std::max<std::size_t>(columns, 1), start.y);
    for (std::size_t i = 0; i < entry.topics.size(); ++i) {
        // Wrapping by tops.size(), which is at least 1, avoids a division by zero if columns is 0.
        // With 5 topics in 3 columns the cards go to columns 0, 1, 2, 0, 1.
        const std::size_t column = i % tops.size();
        ImGui::SetCursorScreenPos(
            ImVec2(start.x + static_cast<float>(column) * (column_width + gap), tops[column]));
        ImGui::PushID(static_cast<int>(i));
        FrameArea frame(FrameLook{palette.raised, std::nullopt, 1.0f, 10.0f, 14.0f, 14.0f, 10.0f, 10.0f},
                        column_width);
        topic_card(entry.topics[i], palette, regions, frame.inner_width(), clicked);
        // close() gives the frame's final rectangle, known once the rows are in, and the next card
        // of this column starts 6 points below it.
        tops[column] = frame.close().Max.y + 6.0f;
        ImGui::PopID();
    }
    // The last card drawn need not be the lowest, so the cursor moves to the longest column's end.
    // The empty item there makes the window's content reach that far, which a cursor move alone
    // does not do.
    ImGui::SetCursorScreenPos(ImVec2(start.x, *std::max_element(tops.begin(), tops.end())));
    ImGui::Dummy(ImVec2(0.0f, 0.0f));
}

void model_columns(const IndexModel &entry, const Palette &palette, RegionMap &regions,
                   std::optional<std::string> &clicked) {
    const float available = ImGui::GetContentRegionAvail().x;
    const float w = available - 6.0f;
    // model_column_count takes the same 6 points off itself, so it gets the full width and not w.
    // With 706 available and a spacing of 8 there are 2 columns of (700 - 8) / 2 = 346 points.
    const std::size_t c = model_column_count(available);
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    const float column_width = std::max((w - gap * static_cast<float>(c - 1)) / static_cast<float>(c), 1.0f);
    topic_cards(c, column_width, gap, entry, palette, regions, clicked);
}

void model_page(App &app, GuiPort &, const Palette &palette, std::string_view model, Rect area) {
    const IndexModel *entry = nullptr;
    for (const IndexModel &m : CATALOG_INDEX())
        if (m.id == model)
            entry = &m;
    if (entry == nullptr)
        return;
    std::size_t capabilities = 0;
    for (const IndexTopic &topic : entry->topics)
        capabilities += topic.caps.size();

    ImDrawList *list = ImGui::GetWindowDrawList();
    const Rect clip = clip_of(list);
    const ImRect header(ImVec2(area[0], area[1]), ImVec2(area[2], area[1] + 122.0f));
    card(list, header, palette);
    header_card(*entry, palette, header, capabilities);
    record_region(app.regions, "model_header", as_rect(header), clip);

    // In an area under 136 points high the bottom is held at the top edge, so the card becomes
    // flat and not inverted.
    const ImRect topics(ImVec2(area[0], header.Max.y + 14.0f),
                        ImVec2(area[2], std::max(area[3], header.Max.y + 14.0f)));
    record_region(app.regions, "model", as_rect(topics), clip);
    card(list, topics, palette);
    std::optional<std::string> clicked;
    ImGui::SetCursorScreenPos(ImVec2(topics.Min.x + 18.0f, topics.Min.y + 14.0f));
    // The scroll has to be set before BeginChild, as it applies to the next window begun. The -1
    // leaves the horizontal position alone.
    if (auto offset = take_scroll_target(app.pending_scroll, app.last_regions, "model"))
        ImGui::SetNextWindowScroll(ImVec2(-1.0f, *offset));
    // Each model keeps its own scroll position.
    const std::string id = fmt::format("##model:{}", model);
    ImGui::BeginChild(
        id.c_str(),
        ImVec2(std::max(topics.GetWidth() - 36.0f, 64.0f), std::max(topics.GetHeight() - 28.0f, 64.0f)),
        false, ImGuiWindowFlags_NoBackground);
    model_columns(*entry, palette, app.regions, clicked);
    // GetScrollY answers for the current window, so it is read before EndChild.
    remember_scroll_offset(app.regions, "model", ImGui::GetScrollY());
    ImGui::EndChild();
    // The click is only noted while the cards are drawn, and the action is queued once the child
    // is closed.
    if (clicked)
        app.pending_actions.push_back(ActionKind::Open{std::string(model), *clicked});
}

} // namespace kolvane
