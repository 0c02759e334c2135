// The formula widgets: main formulas broken into lines, conditions behind a bullet, and the text runs
// shown when a formula has no valid tree.
#include "views/formula_widget.hpp"

#include "catalog/catalog.hpp"
#include "views/formula_nodes.hpp"
#include "views/formula_paint.hpp"

#include <imgui.h>

#include <algorithm>

namespace kolvane {

using quvo::Json;

namespace {

// Size of ordinary runs when a formula falls back to text; runs of style 1 and 2 use the smaller
// size below, 0.66 of this one.
constexpr float kEqSize = 20.0f;
constexpr float kEqScriptSize = 13.2f;

FormulaLayout display_layout(const FormulaContext &ctx, const Json &node, float size) {
    return layout_formula(ctx, node, FormulaStyle{size, size, true});
}

// A space of at least 0.99 em marks a place where a long formula may break.
bool is_quad_space(const Json &node) {
    const Json::Array *a = formula_nodes::node_items(node);
    // A break space is an array of the tag "s" and a width in em. A width that is not a number
    // reads as 0.0 and so gives no break.
    if (!a || formula_nodes::node_tag(node) != "s" || a->size() < 2)
        return false;
    return (*a)[1].as_double().value_or(0.0) >= 0.99;
}

// Cuts a "g" group at its top-level quad spaces and drops the space at the cut; nested groups are
// not searched. A node of another shape comes back whole, as one segment. For a, space, b, c the
// result is [a] and [b, c]. A quad space met while the current segment is empty stays in it as
// content.
std::vector<Json> cut_segments(const Json &node) {
    const Json::Array *a = formula_nodes::node_items(node);
    const Json *list = a ? formula_nodes::arg(*a, 1) : nullptr;
    if (formula_nodes::node_tag(node) != "g" || !list || !list->is_array())
        return {node};
    std::vector<Json> segments;
    std::vector<Json> current;
    for (const Json &child : list->as_array()) {
        if (is_quad_space(child) && !current.empty()) {
            segments.push_back(formula_group(std::move(current)));
            current.clear();
            continue;
        }
        current.push_back(child);
    }
    if (!current.empty())
        segments.push_back(formula_group(std::move(current)));
    return segments;
}

// Draws a laid-out formula in a reserved rectangle of the current window, clipped 2 beyond it.
void draw_reserved(const FormulaLayout &layout, FormulaColour colour, float limit, float margin) {
    // The item takes at most `limit` of width, so a wider layout is cut by the clip rectangle
    // below instead of stretching the window's contents.
    const ImVec2 size(std::min(layout.width, limit), layout.ascent + layout.descent + 2.0f * margin);
    ImGui::Dummy(size);
    if (!ImGui::IsItemVisible())
        return;
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    ImDrawList *painter = ImGui::GetWindowDrawList();
    painter->PushClipRect(ImVec2(min.x - 2.0f, min.y - 2.0f), ImVec2(max.x + 2.0f, max.y + 2.0f), true);
    // The origin handed to the painter is on the baseline, hence the margin and the ascent below
    // the item's top.
    paint_formula(*painter, layout, colour, FormulaPoint{min.x, min.y + margin + layout.ascent});
    painter->PopClipRect();
}

} // namespace

// Tries the whole formula on one line, then packs its segments greedily. With a limit of 200,
// segments 80, 90 and 60 wide give two lines: 21 + 80 + 90 = 191 fits, but 21 + 191 + 60 = 272
// does not.
std::vector<FormulaLine> break_formula(const FormulaContext &ctx, const Json &node, float limit) {
    FormulaLayout whole = display_layout(ctx, node, kFormulaSize);
    if (whole.width <= limit)
        return {FormulaLine{node, kFormulaSize, std::move(whole)}};

    std::vector<std::vector<Json>> lines;
    float line_width = 0.0f;
    for (Json &segment : cut_segments(node)) {
        const float width = display_layout(ctx, segment, kFormulaSize).width;
        // Joined segments are separated by one em at the formula size.
        if (!lines.empty() && kFormulaSize + line_width + width <= limit) {
            lines.back().push_back(Json::array({Json::string("s"), Json::integer(1)}));
            lines.back().push_back(std::move(segment));
            line_width += kFormulaSize + width;
        } else {
            lines.emplace_back().push_back(std::move(segment));
            line_width = width;
        }
    }

    std::vector<FormulaLine> out;
    for (std::vector<Json> &items : lines) {
        FormulaLine line{formula_group(std::move(items)), kFormulaSize, {}};
        line.layout = display_layout(ctx, line.node, kFormulaSize);
        if (line.layout.width > limit) {
            line.size = kFormulaSize * std::max(limit / line.layout.width, kFormulaLineMinFactor);
            line.layout = display_layout(ctx, line.node, line.size);
        }
        out.push_back(std::move(line));
    }
    return out;
}

FormulaLayout fit_condition(const FormulaContext &ctx, const Json &node, float limit) {
    FormulaLayout l = layout_formula(ctx, node, FormulaStyle{kConditionSize, kConditionSize, false});
    if (l.width > limit) {
        // A condition 200 wide at a limit of 160 is laid out again at 15.5 * 160 / 200 = 12.4.
        const float size = std::max(kConditionSize * limit / l.width, kConditionMinSize);
        l = layout_formula(ctx, node, FormulaStyle{size, size, false});
    }
    return l;
}

FormulaLayout layout_eq_text(TextShaper &shaper, std::span<const EqRun> runs, FormulaColour colour,
                             float wrap) {
    struct Piece {
        std::shared_ptr<const TextBlock> block;
        std::uint8_t style;
        float x;
    };
    // Starts with one empty line so that back() is valid for the first piece; without runs the
    // layout keeps zero height.
    std::vector<std::vector<Piece>> lines(1);
    float x = 0.0f;
    for (const EqRun &run : runs) {
        const float size = run.style == 1 || run.style == 2 ? kEqScriptSize : kEqSize;
        // Pieces are words with the spaces that follow them, so lines break after spaces.
        std::string_view text = run.text;
        while (!text.empty()) {
            // `end` moves past the spaces after the word, so "ab  cd" yields "ab  " and "cd". A
            // piece holds at least one byte, which is what ends the loop.
            std::size_t end = text.find(' ');
            end = end == text.npos ? text.size() : text.find_first_not_of(' ', end);
            end = end == text.npos ? text.size() : end;
            std::shared_ptr<const TextBlock> block = shaper.shape(text.substr(0, end), "prose", size, colour);
            // The test for x > 0 leaves a piece wider than `wrap` at the start of its line;
            // without it an empty line would come before such a piece.
            if (x > 0.0f && x + block->width > wrap) {
                lines.emplace_back();
                x = 0.0f;
            }
            lines.back().push_back(Piece{block, run.style, x});
            x += block->width;
            text.remove_prefix(end);
        }
    }
    FormulaLayout l;
    float top = 0.0f;
    for (const std::vector<Piece> &line : lines) {
        // The line's height has to be known before its pieces can be placed, hence two passes over
        // them.
        float height = 0.0f;
        for (const Piece &p : line) {
            height = std::max(height, p.block->height);
            l.width = std::max(l.width, p.x + p.block->width);
        }
        for (const Piece &p : line) {
            const float slack = height - p.block->height;
            const float y = p.style == 1 ? 0.0f : p.style == 2 ? slack : slack / 2.0f;
            l.runs.push_back(FormulaRun{FormulaRun::Text{p.block, FormulaPoint{p.x, top + y}}});
        }
        top += height;
    }
    l.descent = top;
    return l;
}

void formula_widget(TextShaper &shaper, const CapData &cap, FormulaColour text_colour) {
    const float available = ImGui::GetContentRegionAvail().x;
    // The floor keeps a tiny or negative width out of break_formula, which scales the font size by
    // the limit.
    const float limit = std::max(available, kFormulaMinLimit);
    if (!cap.math || validate_formula(*cap.math)) {
        FormulaLayout text = layout_eq_text(shaper, cap.eq, text_colour, available);
        // A single word can be wider than the wrap width; reserving the text's own width then
        // keeps the clip from cutting it.
        draw_reserved(text, text_colour, std::max(available, text.width), 0.0f);
        return;
    }
    FormulaContext ctx{shaper, text_colour, text_colour};
    for (const FormulaLine &line : break_formula(ctx, *cap.math, limit))
        draw_reserved(line.layout, text_colour, limit, 2.0f);
}

void formula_inline(TextShaper &shaper, FormulaColour colour, FormulaColour bullet_colour, const Json *node) {
    ImGui::PushStyleColor(ImGuiCol_Text, bullet_colour);
    ImGui::TextUnformatted("•");
    ImGui::PopStyleColor();
    if (!node)
        return;
    ImGui::SameLine();
    // Read after SameLine, so that the room taken by the bullet is already gone from the width.
    const float limit = std::max(ImGui::GetContentRegionAvail().x, kFormulaMinLimit);
    FormulaContext ctx{shaper, colour, colour};
    draw_reserved(fit_condition(ctx, *node, limit), colour, limit, 1.0f);
}

void formula_widget(const CapData &cap, FormulaColour text_colour) {
    ImGuiTextShaper shaper = current_context_shaper();
    formula_widget(shaper, cap, text_colour);
}

void formula_inline(FormulaColour colour, FormulaColour bullet_colour, const Json *node) {
    ImGuiTextShaper shaper = current_context_shaper();
    formula_inline(shaper, colour, bullet_colour, node);
}

} // namespace kolvane
