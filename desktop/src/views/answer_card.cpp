// The answer card: heading with status dot and timing, then the values, method and assumptions.
#include "views/answer_panel.hpp"
#include "views/buttons.hpp"
#include "views/cards.hpp"
#include "views/text.hpp"
#include "views/theme.hpp"
#include "views/widgets.hpp"

#include <algorithm>
#include <chrono>
#include <optional>

namespace kolvane {

namespace {

// Draws the answer card inside a given rectangle. answer_panel paints the card and its heading at
// absolute positions, then opens a scroll area in which answer_section shows a placeholder, a
// refusal box or the result rows. The first row has a tall and a compact form and carries the Copy
// button; the others share one plain form. AnswerDrawing carries the palette, the view and the
// output through these calls and brings the button's rectangle back, so that it can be recorded
// after the scroll area has ended.
struct AnswerDrawing {
    const Palette &palette;
    const CapView &cap;
    PageOutput &out;
    bool tall = true;
    std::optional<Rect> copy_rect; // the copy button, clipped, when drawn
};

// Refused leaves the switch for the final return, which also gives a colour to a value outside the
// enum.
Rgba state_colour(const Palette &p, AnswerState state) {
    switch (state) {
    case AnswerState::Computing:
        return p.muted;
    case AnswerState::Answer:
        return p.good;
    case AnswerState::Refused:
        break;
    }
    return p.bad;
}

// The spinner or the elapsed time, right-aligned against `right`, centred on the line at `mid`.
void timing_line(ImDrawList *list, GuiPort &port, const Palette &palette, const CapView &cap, bool automation,
                 float right, float mid) {
    // A running computation comes first, so the time of the previous answer is not shown beside
    // the spinner.
    if (cap.computing) {
        constexpr float radius = 6.0f;
        paint_spinner(list, ImVec2(right - radius - 1.0f, mid), radius, palette.muted);
        // The arc turns only while frames come.
        port.request_repaint_after(std::chrono::milliseconds(16));
        return;
    }
    if (std::optional<std::string> text = timing_text(cap.answer, false, automation)) {
        const ImVec2 size = measure_text(Family::proportional, 12.0f, *text);
        paint_text(list, ImVec2(right - size.x, mid - size.y / 2.0f), Family::proportional, 12.0f,
                   palette.faint_text, *text);
    }
}

// The heading line from (x0, y) to x1; returns its bottom.
float answer_heading(ImDrawList *list, GuiPort &port, const Palette &palette, const CapView &cap,
                     bool automation, float x0, float x1, float y) {
    const AnswerState state = answer_state(cap.answer);
    const Rgba colour = state_colour(palette, state);
    const std::string heading = answer_heading_text(cap.answer);
    const ImVec2 heading_size = measure_text(Family::bold, 15.0f, heading);
    // At least 10 high, so the dot, 9 across, fits the line even beside a lower heading.
    const float line_h = std::max(heading_size.y, 10.0f);
    const float mid = y + line_h / 2.0f;
    list->AddCircleFilled(ImVec2(x0 + 5.0f, mid), 4.5f, colour.packed(), 16);
    // 10 for the dot's slot and 6 of gap before the heading.
    float x = x0 + 10.0f + 6.0f;
    const ImRect h =
        paint_text(list, ImVec2(x, mid - heading_size.y / 2.0f), Family::bold, 15.0f, colour, heading);
    x = h.Max.x + 8.0f;
    if (!cap.edited) {
        const ImVec2 tag = measure_text(Family::proportional, 12.0f, "worked example");
        paint_text(list, ImVec2(x, mid - tag.y / 2.0f), Family::proportional, 12.0f, palette.faint_text,
                   "worked example");
    }
    timing_line(list, port, palette, cap, automation, x1, mid);
    return y + line_h;
}

// The "Copy" button at the cursor; its clipped rectangle goes to the panel for the region.
void copy_buttons(AnswerDrawing &d) {
    const Response copy = outline_button(d.palette.border, d.palette.muted, "Copy");
    if (copy.hovered)
        hover_text(d.palette, "Copy every digit");
    // Taken while the scroll area is still open, since answer_panel records the region only after
    // it has ended.
    d.copy_rect = intersect(to_rect(copy.rect), current_clip());
    if (copy.clicked)
        d.out.actions.push_back(ActionKind::CopyAnswer{});
}

// Gives the button's width before it is drawn, so that a row can right-align it and keep room for
// it. The font size and padding must match what outline_button uses, or the button misses the
// right edge.
float copy_button_width() {
    return measure_text(Family::proportional, 13.0f, "Copy").x + 2.0f * ImGui::GetStyle().FramePadding.x;
}

// The rectangle is tested by hand because the value may be painted straight to the draw list, as
// in the one-line form of compact_first_row, and is then no ImGui item. The window test keeps the
// text away when another window lies on top.
void hover_every_digit(const Palette &palette, const ImRect &block, const AnswerRow &row) {
    if (ImGui::IsMouseHoveringRect(block.Min, block.Max) && ImGui::IsWindowHovered())
        hover_text(palette, row.plain_text, 600.0f);
}

void tall_first_row(AnswerDrawing &d, const AnswerRow &row, const std::string &value, float section_width) {
    const Palette &p = d.palette;
    text_item(Family::monospace, 14.0f, p.accent, row.symbol);
    if (!row.label.empty()) {
        ImGui::SameLine();
        text_item(Family::proportional, 13.0f, p.muted, row.label);
    }
    const float size = first_value_size(value, true);
    const std::string unit = "  " + row.unit;
    std::vector<TextRun> runs{TextRun{value, Family::bold, size, p.text}};
    // The test is on row.unit because unit holds two spaces even when there is no unit.
    if (!row.unit.empty())
        runs.push_back(TextRun{unit, Family::proportional, size * 0.62f, p.muted});
    // The start and right edge are read before the value is laid out, as that moves the cursor and
    // the button must return to this height.
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float right = start.x + ImGui::GetContentRegionAvail().x;
    // Wrapping 70 short of the section keeps the value clear of the Copy button at the right.
    const ImRect block = runs_item(layout_runs(runs, section_width - 70.0f));
    hover_every_digit(p, block, row);
    const ImVec2 after = ImGui::GetCursorScreenPos();
    ImGui::SetCursorScreenPos(ImVec2(right - copy_button_width(), start.y));
    copy_buttons(d);
    // The next item goes below the lower of the value and the button: with the value ending at 40
    // and the button at 26, it starts at 40.
    ImGui::SetCursorScreenPos(ImVec2(after.x, std::max(after.y, ImGui::GetCursorScreenPos().y)));
}

// One line when the value and its meaning both fit beside the symbol and the Copy button; otherwise the
// meaning keeps the first line and the value wraps whole on the lines below, never cut inside a number.
void compact_first_row(AnswerDrawing &d, const AnswerRow &row, const std::string &value) {
    const Palette &p = d.palette;
    ImDrawList *list = ImGui::GetWindowDrawList();
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float avail = ImGui::GetContentRegionAvail().x;
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    const float row_h = 28.0f;
    const ImVec2 symbol = measure_text(Family::monospace, 15.0f, row.symbol);
    paint_text(list, ImVec2(start.x, start.y + (row_h - symbol.y) / 2.0f), Family::monospace, 15.0f, p.accent,
               row.symbol);
    const float size = first_value_size(value, false);
    const std::string unit = "  " + row.unit;
    std::vector<TextRun> runs{TextRun{value, Family::bold, size, p.text}};
    if (!row.unit.empty())
        runs.push_back(TextRun{unit, Family::proportional, 15.0f, p.muted});

    const float value_x = start.x + symbol.x + gap;
    const float copy_x = start.x + avail - copy_button_width();
    const float meaning_w =
        row.label.empty() ? 0.0f : measure_text(Family::proportional, 12.5f, row.label).x + gap;
    // Laid out unwrapped first, to learn whether the value fits whole on the line.
    const RunsLayout whole = layout_runs(runs, 0.0f);
    // With 500 available, a symbol of 20, a gap of 8 and a button of 50, value_x is 28 and copy_x
    // 450, counted from the start. A value 300 wide is under the limit of 350; with meaning_w 90
    // the sum is 426 and fits, with 120 it is 456 and the value moves below.
    const bool one_line = whole.size.x <= std::max(avail - 150.0f, 0.0f) &&
                          value_x + whole.size.x + gap + meaning_w <= copy_x;

    ImRect block;
    if (one_line) {
        const ImVec2 at(value_x, start.y + (row_h - whole.size.y) / 2.0f);
        paint_runs(list, at, whole);
        block = ImRect(at, ImVec2(at.x + whole.size.x, at.y + whole.size.y));
    }
    if (!row.label.empty()) {
        // In the one-line form the test above has already reserved this room, so the meaning is
        // shortened only when the value goes below. The room can turn negative on a narrow card,
        // hence the floor of 0.
        const float room = copy_x - gap - (one_line ? value_x + whole.size.x + gap : value_x);
        const std::string meaning = ellipsized(Family::proportional, 12.5f, row.label, std::max(room, 0.0f));
        const ImVec2 m = measure_text(Family::proportional, 12.5f, meaning);
        // Beside a value the meaning is right-aligned against the button; alone it follows the
        // symbol.
        const float x = one_line ? copy_x - gap - m.x : value_x;
        paint_text(list, ImVec2(x, start.y + (row_h - m.y) / 2.0f), Family::proportional, 12.5f, p.muted,
                   meaning);
    }
    ImGui::SetCursorScreenPos(ImVec2(copy_x, start.y));
    copy_buttons(d);
    // The row was painted at absolute positions, so the cursor returns to its start and the Dummy
    // claims the full 28 of height. Without it the wrapped value would be drawn over the row.
    ImGui::SetCursorScreenPos(start);
    ImGui::Dummy(ImVec2(avail, row_h));
    // The button is on the row above, so the value may use the full width here.
    if (!one_line)
        block = runs_item(layout_runs(runs, avail));
    hover_every_digit(p, block, row);
}

void other_row(const Palette &p, const AnswerRow &row, const std::string &value) {
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float avail = ImGui::GetContentRegionAvail().x;
    // The symbol is shortened to the 70 of its column, which the Dummy below reserves, so the
    // values of these rows line up and no symbol runs into one.
    paint_text(ImGui::GetWindowDrawList(), start, Family::proportional, 13.5f, p.accent,
               ellipsized(Family::proportional, 13.5f, row.symbol, 70.0f));
    ImGui::Dummy(ImVec2(70.0f, 20.0f));
    ImGui::SameLine();
    const std::string unit = " " + row.unit;
    std::vector<TextRun> runs{TextRun{value, Family::bold, 15.5f, p.text}};
    if (!row.unit.empty())
        runs.push_back(TextRun{unit, Family::proportional, 13.5f, p.muted});
    // The value wraps at half the width but not below 120: 400 available gives 200, and 200
    // available gives 120.
    const ImRect block = runs_item(layout_runs(runs, std::max(avail / 2.0f, 120.0f)));
    hover_every_digit(p, block, row);
    if (!row.label.empty()) {
        ImGui::SameLine();
        // The label wraps in what the value left, with at least 40 even when the line is full.
        const float left = std::max(ImGui::GetContentRegionAvail().x, 40.0f);
        text_item(Family::proportional, 12.5f, p.faint_text, row.label, left);
    }
}

void answer_section(AnswerDrawing &d) {
    const Palette &p = d.palette;
    const std::optional<ComputeResult> &result = d.cap.answer;
    if (!result) {
        text_item(TextStyle::body, p.faint_text, "The answer appears here.");
        return;
    }
    if (!result->solved) {
        // The refusal box: full width, margins 14 and 10, the message wrapped inside.
        const ImVec2 pos = ImGui::GetCursorScreenPos();
        const float width = ImGui::GetContentRegionAvail().x;
        const std::string message = refusal_text(*result, d.cap.page);
        // The 28 is both side margins of 14. Measuring and painting must use the same wrap width,
        // or the box's height would not match the lines inside it.
        const ImVec2 text = measure_text(Family::proportional, 15.0f, message, width - 28.0f);
        ImDrawList *list = ImGui::GetWindowDrawList();
        // Painted before the message, because a draw list shows later shapes on top.
        list->AddRectFilled(pos, ImVec2(pos.x + width, pos.y + text.y + 20.0f), p.bad_bg.packed(), 10.0f);
        paint_text(list, ImVec2(pos.x + 14.0f, pos.y + 10.0f), Family::proportional, 15.0f, p.text, message,
                   width - 28.0f);
        // Painting does not move the layout; this claims the box's height so that the scroll area
        // counts it.
        ImGui::Dummy(ImVec2(width, text.y + 20.0f));
        return;
    }
    const float section_width = ImGui::GetContentRegionAvail().x;
    for (std::size_t i = 0; i < result->rows.size(); ++i) {
        const AnswerRow &row = result->rows[i];
        const std::string value = display_value(row.value_text);
        // The row index keeps the ImGui IDs of widgets in different rows apart.
        ImGui::PushID(static_cast<int>(i));
        if (i > 0) {
            other_row(p, row, value);
        } else if (d.tall) {
            tall_first_row(d, row, value, section_width);
            // The separator is drawn only when further rows follow.
            if (result->rows.size() > 1) {
                ImGui::Dummy(ImVec2(0.0f, 6.0f));
                ImGui::Separator();
            }
        } else {
            compact_first_row(d, row, value);
        }
        ImGui::PopID();
    }
    // The title and assumptions are shown even when a solved result has no rows; in that case no
    // Copy button was drawn.
    if (!result->title.empty()) {
        ImGui::Dummy(ImVec2(0.0f, 4.0f));
        text_item(Family::proportional, 12.5f, p.faint_text, result->title, ImGui::GetContentRegionAvail().x);
    }
    if (std::optional<std::string> line = assumptions_line(result->assumptions))
        text_item(Family::proportional, 12.5f, p.faint_text, *line, ImGui::GetContentRegionAvail().x);
}

} // namespace

void answer_panel(App &app, GuiPort &port, const Palette &palette, Rect rect, PageOutput &out) {
    const CapView *cap = app.cap();
    ImDrawList *list = ImGui::GetWindowDrawList();
    // Without a view nothing is recorded or drawn, and no space is taken in the layout.
    if (!cap || !list)
        return;
    record_region(app.regions, "answer", rect, current_clip());
    paint_card(list, rect, palette);
    const float x0 = rect[0] + 18.0f, x1 = rect[2] - 18.0f, y0 = rect[1] + 14.0f, y1 = rect[3] - 14.0f;
    const float heading_bottom = answer_heading(list, port, palette, *cap, app.automation_active, x0, x1, y0);

    // The form is chosen from the height of the whole card, not from the space left under the
    // heading.
    AnswerDrawing d{palette, *cap, out, tall_answer_layout(rect[3] - rect[1]), std::nullopt};
    const float top = heading_bottom + 4.0f;
    {
        // The enclosing block ends the scroll area before the cursor is moved back to the card's
        // corner, so the card's own Dummy lands in the surrounding window.
        ScrollArea area(app, "answer", "answer", ImVec2(x0, top), ImVec2(x1 - x0, y1 - top));
        answer_section(d);
    }
    // Set only when a solved answer had a first row, so the region is not recorded for a
    // placeholder or a refusal.
    if (d.copy_rect)
        record_region(app.regions, "copy_button", *d.copy_rect, shrunk(rect, 1.0f));
    // The card takes its whole rectangle in the surrounding layout.
    ImGui::SetCursorScreenPos(ImVec2(rect[0], rect[1]));
    // The floor of 0 keeps a rectangle with swapped edges from asking for a negative size.
    ImGui::Dummy(ImVec2(std::max(rect[2] - rect[0], 0.0f), std::max(rect[3] - rect[1], 0.0f)));
}

} // namespace kolvane
