// The navigation panel: the search box, the search results with their keys, and the overview of the
// built-in pack with one collapsible section per topic.
#include "views/navigation.hpp"

#include "automation/words.hpp"
#include "shell/areas.hpp"
#include "views/frame_area.hpp"
#include "views/text.hpp"
#include "views/theme.hpp"
#include "views/top_bar.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace kolvane {

namespace {

// The pack that the overview lists. It must equal a model id in the index, or builtin_index finds
// nothing and the overview stays empty; the rows also put it into their open actions.
constexpr std::string_view kBuiltinModel = "signal_processing";

float body_size() {
    return theme_state().styles().body.size;
}

const IndexModel *builtin_index() {
    for (const IndexModel &model : CATALOG_INDEX())
        if (model.id == kBuiltinModel)
            return &model;
    return nullptr;
}

// Model and key must both match, so a capability of another model with the same id does not
// highlight a row here.
bool is_open_capability(const CapView *open, std::string_view id) {
    return open != nullptr && open->model_id == kBuiltinModel && open->key == id;
}

// One search result: the title over its model and topic.
Response result_row(const Palette &palette, const SearchResult &hit, bool selected, float width) {
    // Each result uses the same "##result" label, so the caller has to push an id of its own
    // around the call. The button reserves the 46 points first, and both lines are then painted
    // over its rectangle.
    Response r;
    r.clicked = ImGui::InvisibleButton("##result", ImVec2(std::max(width, 1.0f), 46.0f));
    r.hovered = ImGui::IsItemHovered();
    r.rect = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    // Rows scrolled out of view skip the painting but have already submitted their button, so the
    // list's height and scroll range stay the same.
    if (ImGui::IsRectVisible(r.rect.Min, r.rect.Max)) {
        ImDrawList *list = ImGui::GetWindowDrawList();
        if (selected)
            list->AddRectFilled(r.rect.Min, r.rect.Max, palette.accent_bg.packed(), 8.0f);
        else if (r.hovered)
            list->AddRectFilled(r.rect.Min, r.rect.Max, palette.hover.packed(), 8.0f);
        const float x = r.rect.Min.x + 10.0f;
        const float inner = ImGui::GetContentRegionAvail().x - 20.0f;
        text_layout(hit.title, selected ? palette.accent : palette.text, false, x, r.rect.Min.y + 6.0f, 14.0f,
                    inner);
        text_layout(fmt::format("{} · {}", hit.model_title, hit.topic), palette.faint_text, false, x,
                    r.rect.Min.y + 26.0f, 12.0f, inner);
    }
    if (r.hovered)
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    return r;
}

void search_results(App &app, GuiPort &port, const Palette &palette, const std::vector<SearchResult> &results,
                    float width, Rect clip) {
    if (results.empty()) {
        text_item(Family::proportional, body_size(), palette.muted,
                  "Nothing matches. Try fewer or shorter words.");
        return;
    }
    // navigation_panel has already moved the selection for these keys in this frame. Scrolling
    // only on such a frame lets the user wheel away from the selected row without being pulled
    // back.
    const bool arrow = port.key_pressed(Key::ArrowUp) || port.key_pressed(Key::ArrowDown);
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < results.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        const bool selected = i == app.search_selected;
        const Response row = result_row(palette, results[i], selected, width);
        ImGui::PopID();
        // Results are counted from 1 in region names and in the Choose action, while
        // search_selected counts from 0. The first row is "result:1" and is chosen with 1.
        record_region(app.regions, fmt::format("result:{}", i + 1), as_rect(row.rect), clip);
        // KeepVisibleEdgeY scrolls just far enough to show the row and does nothing when it is in
        // view already. NoScrollParent keeps the windows around the list still.
        if (selected && results.size() > 1 && arrow)
            ImGui::ScrollToRect(ImGui::GetCurrentWindow(), row.rect,
                                ImGuiScrollFlags_KeepVisibleEdgeY | ImGuiScrollFlags_NoScrollParent);
        if (row.clicked)
            chosen = i + 1;
    }
    if (chosen)
        app.pending_actions.push_back(ActionKind::Choose{*chosen});
}

// A topic's header: the arrow and the name in muted; its open state is kept under the name.
bool topic_header(const Palette &palette, const IndexTopic &topic, bool force_open, ImRect &rect) {
    // ImGui stores the forced state like a click would, so the topic stays open after the reveal
    // until the user folds it.
    if (force_open)
        ImGui::SetNextItemOpen(true);
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::ColorConvertU32ToFloat4(palette.muted.packed()));
    // The "##" hides the label from ImGui, and the name is painted below in its own size and cut
    // to the row. NoTreePushOnOpen means that an open header needs no TreePop.
    const std::string id = "##topic:" + topic.name;
    const bool open = ImGui::TreeNodeEx(id.c_str(), ImGuiTreeNodeFlags_NoTreePushOnOpen |
                                                        ImGuiTreeNodeFlags_SpanAvailWidth |
                                                        ImGuiTreeNodeFlags_FramePadding);
    ImGui::PopStyleColor();
    // Read before anything else is submitted. Once the topic's rows follow, the last item is a row
    // and no longer this header.
    rect = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    if (ImGui::IsRectVisible(rect.Min, rect.Max)) {
        const float h = measure_text(Family::proportional, 13.5f, topic.name).y;
        // This is where ImGui would have begun the label, just right of the arrow.
        const float x = rect.Min.x + ImGui::GetTreeNodeToLabelSpacing();
        text_layout(topic.name, palette.muted, false, x, rect.Min.y + (rect.GetHeight() - h) * 0.5f, 13.5f,
                    rect.Max.x - x);
    }
    return open;
}

void overview(App &app, const Palette &palette, float width, Rect clip) {
    // Taking the request out makes it act for one frame; left in place, it would reopen the topic
    // and scroll the list in each frame. While search results show, this function is not called
    // and the request is not taken here.
    const std::optional<CapKey> reveal = std::exchange(app.reveal, std::nullopt);
    const IndexModel *model = builtin_index();
    if (model == nullptr)
        return;
    std::size_t count = 0;
    for (const IndexTopic &topic : model->topics)
        count += topic.caps.size();
    // Holds the open action of a clicked row, from the overview line or a topic, until the whole
    // list is drawn.
    std::optional<ActionKind> pending_open;
    const std::string line = fmt::format("Overview · {} capabilities", count);
    const Response head = list_row(palette, line, false, true, width);
    record_item(app.regions, clip, "overview", line, std::string(kBuiltinModel), 2, false,
                as_rect(head.rect));
    if (head.clicked)
        pending_open = ActionKind::Open{std::string(kBuiltinModel), std::nullopt};

    const CapView *open = app.cap();
    for (const IndexTopic &topic : model->topics) {
        // Only a topic that contains the requested capability of the built-in pack is forced open;
        // the others keep their state.
        const bool revealed = reveal && reveal->first == kBuiltinModel &&
                              std::any_of(topic.caps.begin(), topic.caps.end(),
                                          [&](const CapTriple &cap) { return cap.id == reveal->second; });
        ImRect header;
        const bool expanded = topic_header(palette, topic, revealed, header);
        // The rows learn that there was a request, not which capability it named, because they
        // scroll to the row of the open capability.
        if (expanded)
            overview_rows(topic, open, palette, app.regions, reveal.has_value(), pending_open);
        record_item(app.regions, clip, "topic", topic.name, std::nullopt, expanded ? 1 : 0, false,
                    as_rect(header));
    }
    if (pending_open)
        app.pending_actions.push_back(std::move(*pending_open));
}

} // namespace

void text_layout(std::string_view text, Rgba colour, bool bold, float x, float y, float size,
                 float max_width) {
    const Family family = bold ? Family::bold : Family::proportional;
    // The floor of 10 points keeps a narrow row from passing a zero or negative width to the cut.
    // If nothing is left after cutting, nothing is painted.
    const std::string line = cut_to_width(family, size, text, std::max(max_width, 10.0f));
    if (!line.empty())
        paint_text(ImGui::GetWindowDrawList(), ImVec2(x, y), family, size, colour, line);
}

Response list_row(const Palette &palette, std::string_view text, bool selected, bool accent_text,
                  float width) {
    if (width < 0.0f)
        width = ImGui::GetContentRegionAvail().x;
    Response r;
    // The two-pointer form is needed because a string_view need not end in a null character. Rows
    // with equal text in one id scope would share an identity, so callers whose titles may repeat
    // push an id first.
    ImGui::PushID(text.data(), text.data() + text.size());
    r.clicked = ImGui::InvisibleButton("##row", ImVec2(std::max(width, 1.0f), 27.0f));
    r.hovered = ImGui::IsItemHovered();
    ImGui::PopID();
    r.rect = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    if (ImGui::IsRectVisible(r.rect.Min, r.rect.Max)) {
        ImDrawList *list = ImGui::GetWindowDrawList();
        const ImVec2 lo = r.rect.Min;
        if (selected) {
            list->AddRectFilled(lo, r.rect.Max, palette.accent_bg.packed(), 7.0f);
            // The accent bar runs from 6 to 21 points down the 27-point row, which leaves 6 points
            // free above and below.
            list->AddRectFilled(ImVec2(lo.x, lo.y + 6.0f), ImVec2(lo.x + 3.0f, lo.y + 21.0f),
                                palette.accent.packed(), 2.0f);
        } else if (r.hovered) {
            list->AddRectFilled(lo, r.rect.Max, palette.hover.packed(), 7.0f);
        }
        // The text begins 10 points in and stops 8 points before the right edge: a row of 200
        // gives it 182. Its top lies 9 points above the middle, so 4.5 points below the row's top.
        text_layout(text, selected || accent_text ? palette.accent : palette.text, false, lo.x + 10.0f,
                    (lo.y + r.rect.Max.y) * 0.5f - 9.0f, 13.5f, width - 18.0f);
    }
    if (r.hovered)
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    return r;
}

SearchRowResponse search_row(const Palette &palette, std::string &search_text, std::string_view hint,
                             bool focus) {
    SearchRowResponse out;
    ImGuiWindow *window = ImGui::GetCurrentWindow();
    // The id must be the one the field below gets, so the label and the id scope have to stay the
    // same in both places. The focus is read before the field runs, because Enter or Escape can
    // make the field give it up while it is handled.
    const ImGuiID field_id = window->GetID("##search");
    out.had_focus = GImGui->ActiveId == field_id;

    const float size = body_size();
    // The 12 points are the vertical frame padding of 6 pushed below, twice, so the magnifier is
    // centred on the field. A 14-point font gives 26.
    const float field_height = ImGui::GetFontSize() + 12.0f;
    const ImVec2 start = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(16.0f, field_height));
    // The handle reaches 7 points right and down while the circle reaches 5 left and up, so the
    // centre is shifted back by 1.5. The drawing then spans 1.5 to 13.5 of the 16 points reserved.
    const ImVec2 c(start.x + 8.0f - 1.5f, start.y + field_height * 0.5f - 1.5f);
    ImDrawList *list = ImGui::GetWindowDrawList();
    list->AddCircle(c, 5.0f, palette.faint_text.packed(), 0, 1.6f);
    list->AddLine(ImVec2(c.x + 3.6f, c.y + 3.6f), ImVec2(c.x + 7.0f, c.y + 7.0f), palette.faint_text.packed(),
                  1.8f);

    ImGui::SameLine();
    const ImVec2 field_pos = ImGui::GetCursorScreenPos();
    // navigation_panel puts a frame around this row, so the field's own background and border are
    // turned off. The counts popped below must match these three colours and two variables.
    ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, ImVec4(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, ImVec4(0, 0, 0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(2.0f, 6.0f));
    ImGui::SetNextItemWidth(std::max(ImGui::GetContentRegionAvail().x, 1.0f));
    // This gives the focus to the next item submitted, so nothing may come between it and the
    // field.
    if (focus)
        ImGui::SetKeyboardFocusHere();
    out.changed = input_string("##search", search_text);
    // Both queries read the last item and have to follow the field directly.
    out.focused = ImGui::IsItemActive();
    out.deactivated = ImGui::IsItemDeactivated();
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor(3);
    // The hint starts at the field's frame padding, 2 across and 6 down, where typed text would
    // begin. It depends on the text alone, so it also shows in a focused empty field.
    if (search_text.empty())
        paint_text(list, ImVec2(field_pos.x + 2.0f, field_pos.y + 6.0f), Family::proportional, size,
                   palette.faint_text, hint);
    return out;
}

void overview_rows(const IndexTopic &topic, const CapView *open, const Palette &palette, RegionMap &regions,
                   bool reveal_taken, std::optional<ActionKind> &pending_open) {
    const Rect clip = clip_of(ImGui::GetWindowDrawList());
    const float width = ImGui::GetContentRegionAvail().x - 4.0f; // as the whole list
    for (const CapTriple &cap : topic.caps) {
        const bool selected = is_open_capability(open, cap.id);
        ImGui::PushID(cap.id.c_str());
        const Response row = list_row(palette, cap.title, selected, false, width);
        ImGui::PopID();
        record_item(regions, clip, "capability", cap.title, fmt::format("{}/{}", kBuiltinModel, cap.id), 2,
                    selected, as_rect(row.rect));
        // On the frame that took a reveal, the open capability's row is centred in the list. On
        // other frames the user's scroll position is left alone.
        if (selected && reveal_taken)
            ImGui::ScrollToRect(ImGui::GetCurrentWindow(), row.rect,
                                ImGuiScrollFlags_AlwaysCenterY | ImGuiScrollFlags_NoScrollParent);
        if (row.clicked)
            pending_open = ActionKind::Open{std::string(kBuiltinModel), cap.id};
    }
}

void overview_list(App &app, GuiPort &port, const Palette &palette,
                   const std::vector<SearchResult> &results) {
    const float width = ImGui::GetContentRegionAvail().x - 4.0f;
    const Rect clip = clip_of(ImGui::GetWindowDrawList());
    // A text of white space alone counts as no search and keeps the overview on screen.
    if (!trim(app.search_text).empty())
        search_results(app, port, palette, results, width, clip);
    else
        overview(app, palette, width, clip);
}

// The order within a frame matters: the field edits the text, the search runs on the new text, the
// keys move the selection within those results, and the list is drawn last. The list and its
// highlight thus match what was typed in the same frame.
void navigation_panel(App &app, GuiPort &port, const Palette &palette) {
    const Rect clip = clip_of(ImGui::GetWindowDrawList());
    SearchRowResponse field;
    {
        FrameArea frame(FrameLook{palette.raised, palette.border, 1.0f, 10.0f, 10.0f, 10.0f, 2.0f, 2.0f},
                        ImGui::GetContentRegionAvail().x);
        field = search_row(palette, app.search_text, "Search this model   Ctrl+K", app.focus_search);
        record_region(app.regions, "search_box", as_rect(frame.close()), clip);
    }
    // The focus request is spent after one frame, otherwise the field would take the focus back
    // each time the user left it.
    app.focus_search = false;
    // An old position means nothing in a new result list, so the first result is selected again.
    if (field.changed)
        app.search_selected = 0;
    const std::vector<SearchResult> results = search(app.search_text, 60);

    // Both flags are needed: had_focus covers a field that gave up the focus on this key press,
    // focused one that has just gained it.
    if (field.had_focus || field.focused) {
        // Adding 1 on the left avoids size() - 1, which would wrap to a huge number for an empty
        // list. With 3 results the selection stops at 2.
        if (port.key_pressed(Key::ArrowDown) && app.search_selected + 1 < results.size())
            ++app.search_selected;
        if (port.key_pressed(Key::ArrowUp) && app.search_selected > 0)
            --app.search_selected;
        if (port.key_pressed(Key::Escape))
            app.pending_actions.push_back(ActionKind::Search{""});
    }
    // Enter makes a one-line field give up the focus, so the choice is tied to that moment.
    // Leaving the field by a click elsewhere chooses nothing, and neither does Enter with no
    // results.
    if (field.deactivated && port.key_pressed(Key::Enter) && app.search_selected < results.size())
        app.pending_actions.push_back(ActionKind::Choose{app.search_selected + 1});

    const ImVec2 avail = ImGui::GetContentRegionAvail();
    if (auto offset = take_scroll_target(app.pending_scroll, app.last_regions, "navigation"))
        ImGui::SetNextWindowScroll(ImVec2(-1.0f, *offset));
    ImGui::BeginChild("##navigation_list", ImVec2(std::max(avail.x, 64.0f), std::max(avail.y, 64.0f)), false);
    overview_list(app, port, palette, results);
    remember_scroll_offset(app.regions, "navigation", ImGui::GetScrollY());
    ImGui::EndChild();
}

} // namespace kolvane
