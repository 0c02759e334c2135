// The inputs card: heading with Compute and Reset, a formula's find row, and one editor per input.
#include "shell/areas.hpp"
#include "views/buttons.hpp"
#include "views/cards.hpp"
#include "views/inputs_panel.hpp"
#include "views/text.hpp"
#include "views/theme.hpp"
#include "views/widgets.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace kolvane {

namespace {

constexpr float kRowHeight = kInputRowHeight;
constexpr float kEditorSpacing = 6.0f;

// What the helpers of one inputs_panel call share. It holds references to the page, the output and
// the panel's arguments, so it must not outlive that call. `typing` gathers over the fields
// whether one of them is being edited, and inputs_panel stores it in the page's view at the end.
struct InputsDrawing {
    App &app;
    GuiPort &port;
    const Palette &palette;
    CapPage &page;
    const std::optional<std::string> &focus;
    PageOutput &out;
    const std::vector<std::string> &needed;
    bool typing = false;
};

float body_size() {
    return theme_state().styles().body.size;
}

// Right to left from `right`: "Compute", then "Reset"; both centred on a row `row_h` high from `top`.
void compute_reset_buttons(InputsDrawing &d, float right, float top, float row_h) {
    const Palette &p = d.palette;
    const float pad = 2.0f * ImGui::GetStyle().FramePadding.x;
    // Both widths are worked out before drawing, because the row is placed from its right edge and
    // each button needs its left edge first. They have to agree with what the button helpers draw,
    // or the gap and the right alignment shift.
    const float compute_w = std::max(96.0f, measure_text(Family::bold, 14.5f, "Compute").x + pad);
    const float reset_w = measure_text(Family::proportional, 13.0f, "Reset").x + pad;
    const Rect clip = current_clip();

    ImGui::SetCursorScreenPos(ImVec2(right - compute_w, top + (row_h - 32.0f) / 2.0f));
    const Response compute = accent_button(p, "Compute", true, 96.0f, 32.0f);
    if (compute.hovered)
        hover_text(p, "Ctrl+Enter");
    record_region(d.app.regions, "compute_button", to_rect(compute.rect), clip);
    // A click just queues an action in the page output; nothing is computed or reset while the
    // card is being drawn.
    if (compute.clicked)
        d.out.actions.push_back(ActionKind::Compute{});

    ImGui::SetCursorScreenPos(
        ImVec2(right - compute_w - ImGui::GetStyle().ItemSpacing.x - reset_w, top + (row_h - 28.0f) / 2.0f));
    const Response reset = outline_button(p.border, p.muted, "Reset");
    if (reset.hovered)
        hover_text(p, "Back to the worked example");
    record_region(d.app.regions, "reset_button", to_rect(reset.rect), clip);
    if (reset.clicked)
        d.out.actions.push_back(ActionKind::Reset{});
}

// A drop-down at the cursor, `width` wide, showing `closed` while shut. Entries are drawn through the
// logged text drawer. Returns the entry chosen in this frame.
std::optional<std::size_t> drop_down(const Palette &palette, const char *id, float width,
                                     std::string_view closed, const std::vector<std::string> &entries,
                                     const std::vector<bool> &selected, ImRect &frame) {
    const ImVec2 pos = ImGui::GetCursorScreenPos();
    frame = ImRect(pos, ImVec2(pos.x + width, pos.y + ImGui::GetFrameHeight()));
    // Taken before BeginCombo: while the list is open the popup is the current window, and
    // GetWindowDrawList would return the popup's list instead of the one holding the closed field.
    ImDrawList *parent = ImGui::GetWindowDrawList();
    ImGui::SetNextItemWidth(width);
    std::optional<std::size_t> chosen;
    // The preview is left empty because the closed text is painted separately, over the finished
    // frame.
    const bool open = ImGui::BeginCombo(id, "");
    // The closed text, clipped short of the arrow.
    const ImGuiStyle &style = ImGui::GetStyle();
    const float size = body_size();
    const ImVec2 text_size = measure_text(Family::proportional, size, closed);
    // The arrow takes a square as wide as the frame is high, and the padding counts on both sides:
    // a field 200 wide, with a frame 28 high and padding 8, leaves 200 - 28 - 16 = 156 for the
    // text.
    const float room = width - ImGui::GetFrameHeight() - 2.0f * style.FramePadding.x;
    paint_text(parent, ImVec2(pos.x + style.FramePadding.x, pos.y + (frame.GetHeight() - text_size.y) / 2.0f),
               Family::proportional, size, palette.text,
               ellipsized(Family::proportional, size, closed, room));
    // EndCombo may be called only after BeginCombo returned true, so a shut list leaves here.
    if (!open)
        return chosen;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The entries share the label "##entry"; the index on the ID stack keeps them apart, even
        // when two texts are equal.
        ImGui::PushID(static_cast<int>(i));
        const ImVec2 at = ImGui::GetCursorScreenPos();
        const ImVec2 extent = measure_text(Family::proportional, size, entries[i]);
        // The width is at least 1 because the toolkit takes a zero size as a request to choose the
        // width itself. The label is hidden and the text painted afterwards, at the position saved
        // before the cursor moved on.
        if (ImGui::Selectable("##entry", selected[i], 0, ImVec2(std::max(extent.x, 1.0f), extent.y)))
            chosen = i;
        paint_text(ImGui::GetWindowDrawList(), at, Family::proportional, size, palette.text, entries[i]);
        if (selected[i])
            ImGui::SetItemDefaultFocus();
        ImGui::PopID();
    }
    ImGui::EndCombo();
    return chosen;
}

// Lets the user pick which symbol the formula is solved for, stored as the page's target.
// `entries` and `selected` run parallel to page.inputs, with the current target still among them,
// so the index returned by drop_down is also the index of the input.
void find_row(InputsDrawing &d) {
    CapPage &page = d.page;
    const std::optional<std::string> before = page.target;
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float row_h = ImGui::GetFrameHeight();
    const ImVec2 label = measure_text(Family::proportional, body_size(), "Find");
    paint_text(ImGui::GetWindowDrawList(), ImVec2(start.x, start.y + (row_h - label.y) / 2.0f),
               Family::proportional, body_size(), d.palette.muted, "Find");
    const float x = start.x + label.x + ImGui::GetStyle().ItemSpacing.x;
    const float avail = ImGui::GetContentRegionMaxAbs().x - x;
    std::vector<std::string> entries;
    std::vector<bool> selected;
    for (const InputField &input : page.inputs) {
        entries.push_back(find_entry_text(input));
        selected.push_back(page.target && *page.target == input.symbol);
    }
    ImGui::SetCursorScreenPos(ImVec2(x, start.y));
    ImRect frame;
    if (auto chosen = drop_down(d.palette, "##find", std::min(avail - 4.0f, 420.0f), find_closed_text(page),
                                entries, selected, frame))
        page.target = page.inputs[*chosen].symbol;
    record_region(d.app.regions, "find", to_rect(frame), current_clip());
    // Compares with the target at the start, so choosing the current entry again does not count as
    // an edit.
    if (page.target != before)
        d.out.edited = true;
    // Goes back to the row's start and reserves its height, which leaves the cursor just under the
    // row. inputs_panel reads it there to place the list.
    ImGui::SetCursorScreenPos(start);
    ImGui::Dummy(ImVec2(0.0f, row_h));
}

// std::string behind a toolkit text field, with the most characters it may hold (0: no bound).
struct FieldText {
    std::string *text;
    std::size_t limit;
};

int grow_string(ImGuiInputTextCallbackData *data) {
    auto *field = static_cast<FieldText *>(data->UserData);
    if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
        // The string is resized to the length the toolkit asks for. That may move its storage, so
        // the toolkit must be given the new pointer before it writes on.
        field->text->resize(static_cast<std::size_t>(data->BufTextLen));
        data->Buf = field->text->data();
    } else if (data->EventFlag == ImGuiInputTextFlags_CallbackEdit && field->limit > 0) {
        // Typing or a paste past the bound keeps the text up to it.
        const std::string_view typed(data->Buf, static_cast<std::size_t>(data->BufTextLen));
        // The limit counts characters while the toolkit's buffer counts bytes, hence the
        // conversion. With a limit of 3, "12345" keeps 3 bytes and loses the 2 from position 3 on.
        const auto keep = static_cast<int>(characters_prefix_bytes(typed, field->limit));
        if (keep < data->BufTextLen)
            data->DeleteChars(keep, data->BufTextLen - keep);
    }
    return 0;
}

bool text_field(const char *id, std::string &text, std::string_view hint, float width,
                std::size_t limit = 0) {
    // A string_view need not end in a zero, which the toolkit expects of its hint, so the hint is
    // copied.
    const std::string hint_text(hint);
    ImGui::SetNextItemWidth(width);
    // Living on the stack is enough for this: the toolkit runs the callback inside the call below.
    // The size passed there is the capacity plus the terminating zero, and growth beyond it goes
    // through the resize event.
    FieldText field{&text, limit};
    return ImGui::InputTextWithHint(id, hint_text.c_str(), text.data(), text.capacity() + 1,
                                    ImGuiInputTextFlags_CallbackResize | ImGuiInputTextFlags_CallbackEdit,
                                    grow_string, &field);
}

// The editor row of one input in a cell `width` wide at the cursor.
void inputs_editor(InputsDrawing &d, InputField &input, std::size_t position, float width) {
    const Palette &p = d.palette;
    const ImVec2 start = ImGui::GetCursorScreenPos();
    ImDrawList *list = ImGui::GetWindowDrawList();

    // An input a question's reading still needs says so, in red, until it is given.
    const bool needed = std::find(d.needed.begin(), d.needed.end(), input.symbol) != d.needed.end() &&
                        input.value.find_first_not_of(" \t") == std::string::npos;

    // Label cell: name and label, centred on the row, kept inside the cell.
    const float label_w = label_cell_width(width);
    const std::string label = input_label_text(input);
    const ImVec2 name_size = measure_text(Family::monospace, 13.5f, input.symbol);
    const ImVec2 label_size = measure_text(Family::proportional, 12.5f, label);
    // Keeps a long symbol from running over the value field to its right.
    ImGui::PushClipRect(start, ImVec2(start.x + label_w, start.y + kRowHeight), true);
    paint_text(list, ImVec2(start.x, start.y + (kRowHeight - name_size.y) / 2.0f), Family::monospace, 13.5f,
               p.accent, input.symbol);
    // A label longer than its room ends in "…"; the whole one is the cell's hover text.
    const float label_room = label_w - name_size.x - kEditorSpacing;
    // A wide symbol can leave less than no room for the label, so the room is raised to zero
    // before the text is shortened.
    paint_text(list,
               ImVec2(start.x + name_size.x + kEditorSpacing, start.y + (kRowHeight - label_size.y) / 2.0f),
               Family::proportional, 12.5f, needed ? p.bad : p.muted,
               ellipsized(Family::proportional, 12.5f, label, std::max(label_room, 0.0f)));
    ImGui::PopClipRect();
    // The rectangle test looks at the mouse position alone; asking for a hovered window as well
    // keeps the hover text away while another window, such as an open list, covers the cell.
    if (ImGui::IsMouseHoveringRect(start, ImVec2(start.x + label_w, start.y + kRowHeight)) &&
        ImGui::IsWindowHovered())
        hover_text(p, fmt::format("{}: {}", input.symbol, label));

    const bool unit_column = has_unit_column(input);
    const float value_x = start.x + label_w + kEditorSpacing;
    // In a row 400 wide the label takes 168 and the gap 6, which leaves 226; without a unit column
    // the field is then 226 - 16 = 210 wide.
    const float v = value_editor_width(width - label_w - kEditorSpacing, unit_column);
    const std::string id = fmt::format("##value{}{}", position, input.symbol);

    // Pushed before the frame height is read, because that height includes the vertical padding.
    // It stays in force for both kinds of editor and the unit field, and is popped at the end.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(8.0f, 6.0f));
    const float frame_h = ImGui::GetFrameHeight();
    const float field_y = start.y + std::max((kRowHeight - frame_h) / 2.0f, 0.0f);
    ImGui::SetCursorScreenPos(ImVec2(value_x, field_y));
    if (uses_drop_down(input)) {
        const std::string before = input.value;
        std::vector<std::string> entries = drop_down_entries(input);
        std::vector<bool> selected;
        // For an optional input entry 0 is "default" and stands for an empty value, so it is
        // marked by emptiness and not by its text. An optional boolean holding "true" gives the
        // marks false, true, false.
        for (std::size_t i = 0; i < entries.size(); ++i)
            selected.push_back(!input.required && i == 0 ? input.value.empty() : entries[i] == input.value);
        const std::string closed = input.value.empty() ? std::string(empty_choice_text(input)) : input.value;
        ImRect frame;
        // A drop-down takes back the 16 points that value_editor_width leaves free, so it reaches
        // the end of the cell when there is no unit column.
        if (auto chosen = drop_down(p, id.c_str(), v + 16.0f, closed, entries, selected, frame)) {
            // Choosing "default" clears the value; the word itself is not stored.
            if (!input.required && *chosen == 0)
                input.value.clear();
            else if (entries[*chosen] != input.value)
                input.value = entries[*chosen];
        }
        if (input.value != before)
            d.out.edited = true;
    } else {
        ImGui::PushFont(font_for(Family::monospace, 14.0f));
        // Keyboard focus goes to the next item submitted, so this has to come before the text
        // field. Drop-downs do not take part in it.
        if (d.focus && *d.focus == input.symbol)
            ImGui::SetKeyboardFocusHere();
        // `needed` was settled before the field is drawn. Typing may fill the value in between,
        // but the pushes here and the pops below still see the same answer and stay balanced.
        if (needed) {
            ImGui::PushStyleColor(ImGuiCol_Border, ImGui::ColorConvertU32ToFloat4(p.bad.packed()));
            ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1.5f);
        }
        // A needed vector input reads "needed, e.g. 1, 2, 3"; a needed required input without a
        // hint of its own reads just "needed".
        const std::string hint =
            needed ? fmt::format("needed{}{}", value_hint(input).empty() ? "" : ", ", value_hint(input))
                   : std::string(value_hint(input));
        // Number fields stop at a fixed count of characters; the 0 for other types means no bound.
        if (text_field(id.c_str(), input.value, hint, v, is_number_field(input) ? kNumberTextLimit : 0))
            d.out.edited = true;
        if (needed) {
            ImGui::PopStyleVar();
            ImGui::PopStyleColor();
        }
        // Asks about the last item, so it must run before the unit field is drawn. The "or" keeps
        // an earlier field's answer when later fields are idle.
        d.typing = d.typing || ImGui::IsItemActive();
        // A value typed with a unit of its kind moves the unit into the unit field once the field is left.
        if (!ImGui::IsItemActive() && unit_column)
            if (std::optional<TypedUnit> typed = typed_unit(input); typed && typed->same_kind) {
                input.value = typed->number;
                input.unit = typed->unit;
            }
        // Enter leaves the field and computes at once; leaving it otherwise waits for the pause.
        if (ImGui::IsItemDeactivated() && d.port.key_pressed(Key::Enter))
            d.out.actions.push_back(ActionKind::Compute{});
        if (unit_column) {
            // The unit field shares the value field's line. When it is empty it shows the default
            // unit as its hint.
            ImGui::SetCursorScreenPos(ImVec2(value_x + v + kEditorSpacing, field_y));
            ImGui::PushStyleColor(ImGuiCol_Text, ImGui::ColorConvertU32ToFloat4(p.muted.packed()));
            const std::string unit_id = fmt::format("##unit{}{}", position, input.symbol);
            if (text_field(unit_id.c_str(), input.unit, input.unit_default, kUnitColumn - 16.0f))
                d.out.edited = true;
            d.typing = d.typing || ImGui::IsItemActive();
            ImGui::PopStyleColor();
            if (ImGui::IsItemHovered())
                hover_text(p, fmt::format("Unit (any unit of the same kind, e.g. {})", input.unit_default));
        }
        ImGui::PopFont();
    }
    ImGui::PopStyleVar();
    // The fields have moved the cursor about; going back and reserving the full cell gives the row
    // the same size whatever editor it holds.
    ImGui::SetCursorScreenPos(start);
    ImGui::Dummy(ImVec2(width, kRowHeight));
}

// Lays the editors out row by row in one or two columns. The visible part of each cell goes into
// `cells`, which the caller records as regions once the scroll area has ended.
void input_list(InputsDrawing &d, std::optional<std::string> reveal, std::vector<NamedRect> &cells) {
    NarrowContent narrow(6.0f);
    // The page's own fields by position, so that edits reach them.
    std::vector<std::size_t> shown;
    // The target is left out, since it is the value being sought. Positions are kept instead of
    // copies, and they also go into the editors' IDs, so a field keeps its ID when another target
    // is chosen.
    for (std::size_t i = 0; i < d.page.inputs.size(); ++i)
        if (!(d.page.target && *d.page.target == d.page.inputs[i].symbol))
            shown.push_back(i);
    if (shown.empty()) {
        text_item(TextStyle::body, d.palette.faint_text, "This capability needs no inputs.");
        return;
    }
    const float list_w = ImGui::GetContentRegionAvail().x;
    const int k = input_columns(list_w);
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    // With two columns and a gap of 8, a list 500 wide gives cells of (500 - 8) / 2 = 246.
    const float cell_w = k == 2 ? (list_w - gap) / 2.0f : list_w;
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const Rect clip = current_clip();
    float y = origin.y;
    for (std::size_t j = 0; j < shown.size(); ++j) {
        // With two columns, item 3 falls in column 1 and stays on the row that item 2 opened; y
        // moves on only when a new row starts.
        const std::size_t col = j % static_cast<std::size_t>(k);
        if (col == 0 && j > 0)
            y += kRowHeight + 2.0f;
        const ImVec2 pos(origin.x + static_cast<float>(col) * (cell_w + gap), y);
        InputField &input = d.page.inputs[shown[j]];
        ImGui::SetCursorScreenPos(pos);
        inputs_editor(d, input, shown[j], cell_w);
        const Rect cell{pos.x, pos.y, pos.x + cell_w, pos.y + kRowHeight};
        // Scrolls only when some part of the cell lies outside the clip, so a field already in
        // full view does not make the list jump.
        if (reveal && *reveal == input.symbol &&
            !(cell[0] >= clip[0] && cell[1] >= clip[1] && cell[2] <= clip[2] && cell[3] <= clip[3]))
            ImGui::ScrollToBringRectIntoView(ImGui::GetCurrentWindow(), to_imrect(cell));
        // A cell scrolled wholly out of view leaves an empty intersection and gets no region.
        const Rect seen = intersect(cell, clip);
        if (seen[2] > seen[0] && seen[3] > seen[1])
            cells.emplace_back(fmt::format("input:{}", input.symbol), seen);
    }
    // y is now the top of the last row, so one more row completes the content height that the
    // scroll area works with.
    ImGui::SetCursorScreenPos(ImVec2(origin.x, y));
    ImGui::Dummy(ImVec2(list_w, kRowHeight + 2.0f));
}

} // namespace

void inputs_panel(App &app, GuiPort &port, const Palette &palette, Rect rect,
                  std::optional<std::string> focus_input, PageOutput &out) {
    CapView *cap = app.cap();
    ImDrawList *list = ImGui::GetWindowDrawList();
    if (!cap || !list)
        return;
    // Takes the request and clears it in one step, so the list scrolls to the input once and the
    // user can then scroll away freely.
    std::optional<std::string> reveal = std::exchange(cap->input_to_reveal, std::nullopt);
    record_region(app.regions, "inputs", rect, current_clip());
    paint_card(list, rect, palette);
    // The margins of 14, the heading of 32 and the 4 points under it are also counted in
    // inputs_card_height; change them together.
    const float x0 = rect[0] + 18.0f, x1 = rect[2] - 18.0f, y0 = rect[1] + 14.0f, y1 = rect[3] - 14.0f;
    InputsDrawing d{app, port, palette, cap->page, focus_input, out, cap->needed};

    const float heading_h = 32.0f;
    const ImRect heading = paint_text(list, ImVec2(x0, y0 + (heading_h - 15.0f) / 2.0f), Family::bold, 15.0f,
                                      palette.text, "Inputs");
    // The hint needs room between the title and the buttons, so it is dropped when the inside of
    // the card is 420 wide or less, which is a card of up to 456. Its bottom is aligned with the
    // title's.
    if (x1 - x0 > 420.0f) {
        const std::string_view hint = "the answer follows every change";
        const ImVec2 size = measure_text(Family::proportional, 12.0f, hint);
        paint_text(list, ImVec2(heading.Max.x + 8.0f, heading.Max.y - size.y), Family::proportional, 12.0f,
                   palette.faint_text, hint);
    }
    compute_reset_buttons(d, x1, y0, heading_h);

    float top = y0 + heading_h + 4.0f;
    if (cap->page.formula) {
        ImGui::SetCursorScreenPos(ImVec2(x0, top));
        // Passes on how far the content region reaches beyond the card's inner right edge, because
        // find_row sizes its drop-down by that region.
        NarrowContent keep_right(std::max(ImGui::GetContentRegionMaxAbs().x - x1, 0.0f));
        find_row(d);
        top = ImGui::GetCursorScreenPos().y + 2.0f;
    }
    std::vector<NamedRect> cells;
    // Each page's list scrolls on its own: a page opened after another starts at its first row, whole.
    ImGui::PushID(cap->key.c_str());
    {
        // The inner block ends the scroll area before the page's ID is popped and before the
        // regions are recorded.
        ScrollArea area(app, "inputs", "inputs", ImVec2(x0, top), ImVec2(x1 - x0, y1 - top));
        input_list(d, std::move(reveal), cells);
    }
    ImGui::PopID();
    for (const auto &[name, cell] : cells)
        record_region(app.regions, name, cell, shrunk(rect, 1.0f));
    // Written whenever the card is drawn, so it falls back to false once no text field is active.
    cap->typing = d.typing;
    // Reserves the whole card as one item, so that the surrounding layout sees its full size. A
    // rectangle with its edges reversed counts as zero.
    ImGui::SetCursorScreenPos(ImVec2(rect[0], rect[1]));
    ImGui::Dummy(ImVec2(std::max(rect[2] - rect[0], 0.0f), std::max(rect[3] - rect[1], 0.0f)));
}

} // namespace kolvane
