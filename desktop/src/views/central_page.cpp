// The central page: the not-read banner, then the model page or the capability page with its header,
// the reading panel and the four sections in one of three layouts.
#include "shell/areas.hpp"
#include "views/buttons.hpp"
#include "views/cards.hpp"
#include "views/figures_view.hpp"
#include "views/frame_area.hpp"
#include "views/inputs_panel.hpp"
#include "views/model_page.hpp"
#include "views/page_layout.hpp"
#include "views/text.hpp"
#include "views/theme.hpp"
#include "views/top_bar.hpp"
#include "views/widgets.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace kolvane {

namespace {

using namespace std::chrono_literals;

constexpr std::string_view kBuiltinModel = "signal_processing";
// Below this page height the purpose line gives way to the reading panel.
constexpr float kPurposeHeight = 760.0f;
// Below this page height the purpose line gives way to the inputs (What this means shows it too).
constexpr float kPurposeRoom = 360.0f;
// The narrow layout keeps room for this many whole input rows before the answer's.
constexpr std::size_t kInputRowsKept = 2;

Rect page_rect(const PageRect &r) {
    return Rect{r.x0, r.y0, r.x1, r.y1};
}

void add_space(float points) {
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + points);
}

// A linear search by id; an unknown model gives an empty string, and the caption above the title
// then begins with the separator.
std::string model_display(std::string_view model) {
    for (const IndexModel &entry : CATALOG_INDEX())
        if (entry.id == model)
            return entry.display;
    return {};
}

// Whether the reading panel belongs on this page; `matched` tells the reading's own capability from an
// alternative.
bool reading_applies(const App &app, const CapView &cap, bool &matched) {
    // Cleared first so that each early return leaves it false.
    matched = false;
    if (!app.reading_key || app.reading_key->first != cap.model_id || app.reading_key->second != cap.key)
        return false;
    // Two levels can be missing: no reading at all, or a reading that holds something other than
    // Read. Both end as a null pointer.
    const Read *read = app.reading ? std::get_if<Read>(&*app.reading) : nullptr;
    if (read == nullptr)
        return false;
    auto same = [&](const SearchResult &hit) { return hit.model == cap.model_id && hit.key == cap.key; };
    matched = same(read->hit);
    // The main hit gives true with matched set; an alternative gives true with matched still
    // false.
    return matched || std::any_of(read->alternatives.begin(), read->alternatives.end(), same);
}

// The label is owned because the figures label is formatted anew in each frame, while region is
// only a view and must refer to text that outlives the row, such as a literal.
struct TabSpec {
    std::string label;
    std::string_view region;
    PageTab tab;
    bool selected;
};

// A row of tabs from the rectangle's top-left; each records its region clipped to the row.
void tab_row(const Palette &palette, const PageRect &row, const std::vector<TabSpec> &tabs, App &app,
             PageOutput &out) {
    const Rect clip = page_rect(row);
    ImGui::SetCursorScreenPos(ImVec2(row.x0, row.y0));
    bool first = true;
    for (const TabSpec &tab : tabs) {
        // Placed before every tab but the first, so nothing after the row is pulled up onto its
        // line.
        if (!first)
            ImGui::SameLine();
        first = false;
        const Response r = tab_button(palette, tab.label, tab.selected);
        record_region(app.regions, tab.region, as_rect(r.rect), clip);
        if (r.clicked)
            out.actions.push_back(ActionKind::Tab{tab.tab});
    }
}

// Works from top to bottom: caption, title, purpose and reading panel move the cursor, and the
// cards then share the height left over. What the cards report is gathered in one PageOutput and
// applied after they are drawn.
void capability_page(App &app, GuiPort &port, const Palette &palette, CapView &cap, Rect area, Rect clip) {
    // The focus request is used up this frame whether or not the inputs are drawn.
    std::optional<std::string> focus = std::exchange(app.focus_input, std::nullopt);
    const float body = theme_state().styles().body.size;
    const float width = area[2] - area[0];
    // The cursor rather than area[1], because a banner drawn earlier may have moved the start of
    // the page down.
    const float y0 = ImGui::GetCursorScreenPos().y;

    bold_text(palette.faint_text, fmt::format("{} · {}", model_display(cap.model_id), cap.topic));
    const ImRect title =
        text_item(Family::bold, 23.0f, palette.text, cut_to_width(Family::bold, 23.0f, cap.title, width));
    record_region(app.regions, "capability_name", as_rect(title), clip);

    bool matched = false;
    const bool reading = reading_applies(app, cap, matched);
    // With 300 points left the purpose is dropped, with 500 it shows only if there is no reading
    // panel, and with 800 it shows in both cases.
    if (cap.cap_data != nullptr && !cap.cap_data->purpose.empty() && area[3] - y0 >= kPurposeRoom &&
        (area[3] - y0 > kPurposeHeight || !reading)) {
        const std::string &purpose = cap.cap_data->purpose;
        text_item(Family::proportional, body, palette.muted,
                  cut_to_width(Family::proportional, body, purpose, width));
        // This asks about the item drawn last, so it must directly follow the purpose line. The
        // tooltip gives the text that the line may have cut.
        if (ImGui::IsItemHovered()) {
            ImGui::BeginTooltip();
            text_item(Family::proportional, body, palette.text, purpose);
            ImGui::EndTooltip();
        }
    }
    add_space(6.0f);
    if (reading) {
        FrameArea frame(FrameLook{palette.surface, palette.border, 1.0f, 12.0f, 16.0f, 16.0f, 8.0f, 8.0f},
                        width);
        {
            // The inner scope ends the narrowed width before the frame is closed.
            NarrowContent margin(16.0f);
            reading_panel(app, port, palette, matched);
        }
        record_region(app.regions, "reading", as_rect(frame.close()), clip);
        add_space(10.0f);
    }

    // Measured only now, after the header and reading panel have taken their height, so that the
    // layout divides what is really left.
    const float top = ImGui::GetCursorScreenPos().y;
    const std::size_t figures = cap.figures.size();
    // front() on an empty list is undefined, so a page without figures passes zero sizes.
    const float first_w = figures > 0 ? cap.figures.front().size[0] : 0.0f;
    const float first_h = figures > 0 ? cap.figures.front().size[1] : 0.0f;
    const std::string_view method = cap.answer ? std::string_view(cap.answer->title) : std::string_view();
    // The typing flag is used up by the exchange below. If an estimate of 120 is held and the new
    // one is 200, a frame with the flag set keeps 120, and the next frame without it takes 200 and
    // holds that instead. With nothing held yet, the new estimate is used even while typing.
    float estimate = answer_estimate(cap.answer, method);
    // The inputs card stays put while the user types, whatever the answer turns into meanwhile.
    if (std::exchange(cap.typing, false) && cap.held_answer_estimate)
        estimate = *cap.held_answer_estimate;
    else
        cap.held_answer_estimate = estimate;
    CentralLayout layout =
        central_layout(PageRect{area[0], top, area[2], area[3]}, estimate, figures, first_w, first_h);
    app.regions.layout = page_layout_name(layout.layout);
    // Must be settled before the answer card is drawn, since it decides whether that card appears
    // at all. The call is made only while the Figures tab is chosen.
    const bool answer_hidden = cap.narrow_tab == NarrowTab::Figures && figures_take_answer_room(layout);
    if (cap.narrow_tab != NarrowTab::Figures) {
        // The same answer height under both tabs, so that switching between them moves nothing.
        const float find_row = cap.page.formula ? ImGui::GetFrameHeight() + 2.0f : 0.0f;
        // A page with one input row asks for room for one, a page with five asks for two; the find
        // row is added only for pages with a formula.
        inputs_take_answer_room(
            layout, inputs_card_height(std::min(input_rows(cap.page), kInputRowsKept), find_row));
    }

    PageOutput out;
    const std::string figures_label = fmt::format("Figures ({})", figures);
    if (!answer_hidden)
        answer_panel(app, port, palette, page_rect(layout.answer), out);
    // The focus request is moved into the inputs panel at most once, as only one case runs. Under
    // the other two narrow tabs it is dropped, not kept for a later frame.
    switch (layout.layout) {
    case PageLayout::Narrow: {
        tab_row(palette, layout.tabs,
                {{"Inputs", "tab:inputs", PageTab::Inputs, cap.narrow_tab == NarrowTab::Inputs},
                 {figures_label, "tab:figures", PageTab::Figures, cap.narrow_tab == NarrowTab::Figures},
                 {"What this means", "tab:explanation", PageTab::Explanation,
                  cap.narrow_tab == NarrowTab::Explanation}},
                app, out);
        const Rect content = page_rect(layout.content);
        if (cap.narrow_tab == NarrowTab::Figures)
            figures_panel(app, port, palette, content);
        else if (cap.narrow_tab == NarrowTab::Explanation)
            details_panel(app, port, palette, content);
        else
            inputs_panel(app, port, palette, content, std::move(focus), out);
        break;
    }
    // The choice of tab here is the wide_explanation flag, separate from narrow_tab, so each
    // layout remembers its own selection.
    case PageLayout::WideTabs: {
        inputs_panel(app, port, palette, page_rect(layout.inputs), std::move(focus), out);
        tab_row(palette, layout.tabs,
                {{figures_label, "tab:figures", PageTab::Figures, !cap.wide_explanation},
                 {"What this means", "tab:explanation", PageTab::Explanation, cap.wide_explanation}},
                app, out);
        if (cap.wide_explanation)
            details_panel(app, port, palette, page_rect(layout.content));
        else
            figures_panel(app, port, palette, page_rect(layout.content));
        break;
    }
    case PageLayout::Wide:
        inputs_panel(app, port, palette, page_rect(layout.inputs), std::move(focus), out);
        figures_panel(app, port, palette, page_rect(layout.figures));
        details_panel(app, port, palette, page_rect(layout.details));
        break;
    }

    // Several edits in one frame count as one. Each frame with an edit renews the edit time and
    // asks for a repaint 350 ms on, so continued typing keeps pushing the time forward.
    if (out.edited) {
        cap.edited = true;
        app.edit_time = port.now();
        port.request_repaint_after(350ms);
    }
    // Appended in the order the cards queued them, and after anything the reading panel put
    // straight into the same list. Tab clicks therefore do not change the page while it is being
    // drawn.
    for (ActionKind &action : out.actions)
        app.pending_actions.push_back(std::move(action));
}

} // namespace

void central_page(App &app, GuiPort &port, const Palette &palette) {
    // The area is fixed before the banner is drawn; its bottom edge stays right for the page
    // below, while its top edge does not once a banner has moved the cursor.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    const Rect area{at.x, at.y, at.x + avail.x, at.y + avail.y};
    const Rect clip = clip_of(ImGui::GetWindowDrawList());

    if (app.closest) {
        // Declared outside the frame's scope because the choice is acted on only after the frame
        // has been closed and its region recorded.
        NotReadChoice choice;
        {
            FrameArea frame(FrameLook{palette.bad_bg, scaled(palette.bad, 0.35f), 1.0f, 12.0f, 16.0f, 16.0f,
                                      12.0f, 12.0f},
                            avail.x);
            {
                // The frame's right margin: the contents end 16 points short of its border.
                NarrowContent margin(16.0f);
                choice = not_read_banner(app, port, palette);
            }
            record_region(app.regions, "not_read", as_rect(frame.close()), clip);
        }
        add_space(10.0f);
        if (choice.close)
            app.pending_actions.push_back(ActionKind::CloseReading{});
        // The number counts from 1 and is passed on unchanged. If close is reported in the same
        // frame, that action is queued first.
        if (choice.chosen)
            app.pending_actions.push_back(ActionKind::Reading{ItemRef{ItemRef::Index{*choice.chosen}}});
    }

    // The model pages need a rectangle that starts below the banner, so the cursor is read again.
    // The capability page gets the whole area and reads the cursor itself.
    const float y = ImGui::GetCursorScreenPos().y;
    if (std::holds_alternative<ViewHome>(app.view)) {
        model_page(app, port, palette, kBuiltinModel, Rect{area[0], y, area[2], area[3]});
    } else if (const auto *model = std::get_if<ViewModel>(&app.view)) {
        model_page(app, port, palette, model->model, Rect{area[0], y, area[2], area[3]});
    } else if (CapView *cap = app.cap()) {
        // If the view is neither a home nor a model view and app.cap() gives null, nothing is
        // drawn under the banner.
        capability_page(app, port, palette, *cap, area, clip);
    }
}

} // namespace kolvane
