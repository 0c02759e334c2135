// The details card: what the answer means, the formula, the purpose and the conditions.
#include "views/buttons.hpp"
#include "views/cards.hpp"
#include "views/details_panel.hpp"
#include "views/formula_widget.hpp"
#include "views/text.hpp"
#include "views/theme.hpp"
#include "views/widgets.hpp"

#include <algorithm>

namespace kolvane {

namespace {

// Dummy is an item of its own, so ImGui adds the style's ItemSpacing.y to the gap on top of `h`.
void space(float h) {
    ImGui::Dummy(ImVec2(0.0f, h));
}

// The formula in its box: `raised` fill, corner radius 10, margins 14 and 10, no outline.
void formula_box(const CapData &cap, const Palette &palette) {
    ImDrawList *list = ImGui::GetWindowDrawList();
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    // The box is painted under the formula once the formula's height is known.
    list->ChannelsSplit(2);
    // Channel 1 collects the formula and channel 0 the fill; the merge draws 0 before 1, so the
    // fill can be added last and still lie underneath.
    list->ChannelsSetCurrent(1);
    ImGui::SetCursorScreenPos(ImVec2(start.x + 14.0f, start.y + 10.0f));
    float bottom = start.y + 10.0f;
    {
        NarrowContent inner(14.0f);
        // The group turns the formula's items into one, so GetItemRectMax below gives the bottom
        // of the whole formula and not of its last piece.
        ImGui::BeginGroup();
        formula_widget(cap, palette);
        ImGui::EndGroup();
        bottom = std::max(bottom, ImGui::GetItemRectMax().y);
    }
    list->ChannelsSetCurrent(0);
    list->AddRectFilled(start, ImVec2(start.x + width, bottom + 10.0f), palette.raised.packed(), 10.0f);
    list->ChannelsMerge();
    // Goes back to the corner and claims the whole box as one item, so that the next block starts
    // below the fill. A formula ending 50 points under `start` makes a box 60 high.
    ImGui::SetCursorScreenPos(start);
    ImGui::Dummy(ImVec2(width, bottom + 10.0f - start.y));
}

// The explanation as shown, worked out once per explanation: a long one takes milliseconds to shorten.
const std::string &shown_text(const std::string &explanation) {
    thread_local std::string source, shown;
    // The second test repeats the work when a source was stored but no shown text came of it. The
    // returned reference holds its text only until this thread asks for another explanation.
    if (explanation != source || (shown.empty() && !explanation.empty())) {
        source = explanation;
        shown = shorten_lists(explanation);
    }
    return shown;
}

// Each block brings its own trailing space, so a skipped one leaves no gap. The explanation comes
// from the answer and needs no record; the rest does.
void conditions_section(const CapView &cap, const Palette &p) {
    NarrowContent narrow(6.0f);
    if (const std::string *explanation = shown_explanation(cap.answer)) {
        text_item(Family::bold, 15.0f, p.text, "What this means");
        space(2.0f);
        text_item(Family::proportional, 14.5f, p.text, shown_text(*explanation),
                  ImGui::GetContentRegionAvail().x);
        space(12.0f);
    }
    if (!cap.cap_data)
        return;
    const CapData &data = *cap.cap_data;
    if (has_formula(data)) {
        text_item(Family::bold, 15.0f, p.text, "Formula");
        space(2.0f);
        formula_box(data, p);
        space(8.0f);
    }
    if (!data.purpose.empty()) {
        text_item(TextStyle::body, p.muted, data.purpose, ImGui::GetContentRegionAvail().x);
        space(8.0f);
    }
    if (data.conditions.empty())
        return;
    bold_text(p.faint_text, "Holds when");
    for (std::size_t i = 0; i < data.conditions.size(); ++i) {
        // Conditions may draw like widgets; the index keeps their ImGui IDs apart.
        ImGui::PushID(static_cast<int>(i));
        const quvo::Json *tree = condition_tree(data, i);
        formula_inline(p.text, p.accent, tree);
        if (!tree) {
            ImGui::SameLine();
            text_item(TextStyle::body, p.text, condition_text(data.conditions[i]),
                      std::max(ImGui::GetContentRegionAvail().x, 40.0f));
        }
        ImGui::PopID();
    }
}

} // namespace

void details_panel(App &app, GuiPort &, const Palette &palette, Rect rect) {
    const CapView *cap = app.cap();
    ImDrawList *list = ImGui::GetWindowDrawList();
    if (!cap || !list)
        return;
    record_region(app.regions, "explanation", rect, current_clip());
    paint_card(list, rect, palette);
    const float x0 = rect[0] + 18.0f, x1 = rect[2] - 18.0f, y0 = rect[1] + 14.0f, y1 = rect[3] - 14.0f;
    {
        ScrollArea area(app, "details", "explanation", ImVec2(x0, y0), ImVec2(x1 - x0, y1 - y0));
        conditions_section(*cap, palette);
    }
    // Claims the card's full rectangle in the parent once the scroll area's block has ended; a
    // reversed rectangle counts as size zero.
    ImGui::SetCursorScreenPos(ImVec2(rect[0], rect[1]));
    ImGui::Dummy(ImVec2(std::max(rect[2] - rect[0], 0.0f), std::max(rect[3] - rect[1], 0.0f)));
}

} // namespace kolvane
