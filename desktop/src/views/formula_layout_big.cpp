// Formula layout of large operators, delimiters, accents and matrices.
#include "views/formula.hpp"
#include "views/formula_nodes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kolvane {

using quvo::Json;
using namespace formula_nodes;

namespace {

// Builds layouts for big operators, stretched delimiters, accents and matrices as runs placed
// around a baseline. The baseline is at y = 0 and y grows downwards, so a top edge is at -ascent
// and a bottom edge at +descent. Child nodes go through layout_formula first; their sizes then
// decide where extend_row places them. layout_delimited and layout_matrix share stretchy_delimiter
// for delimiters drawn to a given height. Distances scale with the font size s, and no state is
// kept between calls.
FormulaRun stroke(std::vector<FormulaPoint> points, float width) {
    return FormulaRun{FormulaRun::Stroke{std::move(points), width}};
}

bool is_integral(std::string_view op) {
    return op == "∫" || op == "∬" || op == "∭" || op == "∮" || op == "∯";
}

// x of a drawn brace at height y, before mirroring for the closing one.
float brace_x(float y, float a, float d, float w) {
    // m is the middle between the top -a and the bottom d. t runs from 0 there to 1 at both ends,
    // and the min absorbs rounding past 1.
    const float m = (d - a) / 2.0f;
    const float t = std::min(1.0f, std::fabs(y - m) / ((a + d) / 2.0f));
    auto smooth = [](float u) { return u * u * (3.0f - 2.0f * u); };
    // From the stem at 0.45w, x bends out to 0.82w at the ends and back to the tip at 0.08w in the
    // middle. smooth is flat at 0 and 1, so the bends join the stem without a kink. At t = 0.91 it
    // gives 0.5 and x is 0.635w.
    if (t > 0.82f)
        return w * (0.45f + 0.37f * smooth((t - 0.82f) / 0.18f));
    if (t < 0.18f)
        return w * (0.45f - 0.37f * smooth((0.18f - t) / 0.18f));
    return 0.45f * w;
}

} // namespace

// Limits are laid out first, because their sizes decide where they go, and then either centred
// above and below the sign or set to its right. A null lower or upper leaves that limit out.
FormulaLayout layout_big_operator(const FormulaContext &ctx, std::string_view op, const Json *lower,
                                  const Json *upper, FormulaStyle style) {
    const float s = style.size;
    const float b = style.base_size;
    // Limits shrink to 0.71 of the size but not below half the base size: with s = 10 and b = 20
    // they get 10, not 7.1.
    const FormulaStyle limit_style{max_ignoring_nan(0.71f * s, 0.5f * b), b, false};
    std::optional<FormulaLayout> lo, up;
    if (lower)
        lo = layout_formula(ctx, *lower, limit_style);
    if (upper)
        up = layout_formula(ctx, *upper, limit_style);

    const bool integral = is_integral(op);
    FormulaLayout sign;
    bool stacked = true;
    // Two or more code points mean an operator spelled as a word, such as lim. It keeps the plain
    // size, and its limits are stacked even outside display style.
    if (code_points(op).size() >= 2) {
        sign = layout_text_run(ctx.shaper, op, "math", s, ctx.colour);
    } else {
        const float f = style.display ? (integral ? 1.75f : 1.45f) : (integral ? 1.25f : 1.1f);
        FormulaLayout glyph = layout_text_run(ctx.shaper, op, "math", f * s, ctx.colour);
        const float big_a = (integral ? 0.93f : 0.77f) * s * f;
        const float big_d = (integral ? 0.26f : 0.25f) * s * f;
        // Moving the glyph down by c puts the middle of its box on the math axis.
        const float c = (big_a - big_d) / 2.0f - 0.3f * s;
        extend_row(sign, glyph, 0.0f, c);
        sign.width = glyph.width;
        // A display ∑ at s = 20 has f = 1.45, big_a = 22.33, big_d = 7.25 and c = 1.54. The sign
        // then spans 20.79 above and 8.79 below the baseline, so its middle is 6 above it, which
        // is 0.3s.
        sign.ascent = big_a - c;
        sign.descent = big_d + c;
        stacked = !integral && style.display;
    }

    FormulaLayout l;
    if (stacked) {
        const float w = std::max({sign.width, lo ? lo->width : 0.0f, up ? up->width : 0.0f});
        extend_row(l, sign, (w - sign.width) / 2.0f, 0.0f);
        // The upper limit is lifted by its own descent too, so its bottom edge, not its baseline,
        // ends 0.12s above the sign. The lower limit mirrors this with its ascent.
        if (up)
            extend_row(l, *up, (w - up->width) / 2.0f, -(sign.ascent + 0.12f * s + up->descent));
        if (lo)
            extend_row(l, *lo, (w - lo->width) / 2.0f, sign.descent + 0.12f * s + lo->ascent);
        l.width = w + 0.1f * s;
        return l;
    }
    extend_row(l, sign, 0.0f, 0.0f);
    if (up)
        extend_row(l, *up, sign.width + (integral ? 0.0f : 0.04f * s),
                   -(sign.ascent - 0.35f * s + std::min(up->descent, 0.1f * s)));
    if (lo)
        extend_row(l, *lo, sign.width - (integral ? 0.18f * s : 0.0f),
                   sign.descent - 0.1f * s + 0.5f * lo->ascent);
    // This covers both limits placed at the side: the 0.12s margin exceeds the 0.04s offset of the
    // upper one, and the leftward pull of an integral's lower one is not deducted.
    l.width = sign.width + std::max({0.0f, lo ? lo->width : 0.0f, up ? up->width : 0.0f}) + 0.12f * s;
    return l;
}

FormulaLayout layout_delimited(const FormulaContext &ctx, std::string_view open, std::string_view close,
                               const FormulaLayout &body, float size) {
    const float s = size;
    // At s = 20 the threshold is 23: a body of 16 + 6 keeps the font's own glyphs, one of 18 + 6
    // gets drawn delimiters.
    const bool tall = body.ascent + body.descent > 1.15f * s;
    const float a = std::max(body.ascent, 0.74f * s) + 0.08f * s;
    const float d = std::max(body.descent, 0.22f * s) + 0.08f * s;
    auto side = [&](std::string_view text) {
        if (text.empty()) {
            FormulaLayout l;
            l.width = 0.05f * s;
            return l;
        }
        return tall ? stretchy_delimiter(ctx, text, a, d, s)
                    : layout_text_run(ctx.shaper, text, "math", s, ctx.colour);
    };
    const float q = tall ? 0.1f * s : 0.04f * s;
    FormulaLayout row = side(open);
    float pen = row.width + q;
    extend_row(row, body, pen, 0.0f);
    pen += body.width + q;
    FormulaLayout closing = side(close);
    extend_row(row, closing, pen, 0.0f);
    row.width = pen + closing.width;
    return row;
}

std::vector<FormulaPoint> curve_points(float top, float bottom, float width, bool closing) {
    std::vector<FormulaPoint> points;
    points.reserve(17);
    for (int i = 0; i <= 16; ++i) {
        const float bow = 0.45f * width * std::sin(static_cast<float>(i) * std::numbers::pi_v<float> / 16.0f);
        const float x = closing ? 0.3f * width + bow : 0.7f * width - bow;
        points.push_back({x, top + static_cast<float>(i) / 16.0f * (bottom - top)});
    }
    return points;
}

// Draws listed delimiters as strokes from -ascent to descent. Other texts are set as ordinary text
// and keep the text's own measures, so they do not stretch to the requested height.
FormulaLayout stretchy_delimiter(const FormulaContext &ctx, std::string_view text, float ascent,
                                 float descent, float size) {
    const float s = size;
    const float a = ascent;
    const float d = descent;
    const float w = 0.45f * s;
    const float sw = std::max(0.075f * s, 1.3f);
    const float m = (d - a) / 2.0f;
    FormulaLayout l;
    l.width = w;
    l.ascent = a;
    l.descent = d;
    auto line = [&](std::initializer_list<FormulaPoint> pts) { l.runs.push_back(stroke(pts, sw)); };
    if (text == "(" || text == ")") {
        l.runs.push_back(stroke(curve_points(-a, d, w, text == ")"), sw));
    } else if (text == "[") {
        line({{0.8f * w, -a}, {0.35f * w, -a}, {0.35f * w, d}, {0.8f * w, d}});
    } else if (text == "]") {
        line({{0.2f * w, -a}, {0.65f * w, -a}, {0.65f * w, d}, {0.2f * w, d}});
    } else if (text == "⌊") {
        line({{0.35f * w, -a}, {0.35f * w, d}, {0.8f * w, d}});
    } else if (text == "⌈") {
        line({{0.8f * w, -a}, {0.35f * w, -a}, {0.35f * w, d}});
    } else if (text == "⌋") {
        line({{0.65f * w, -a}, {0.65f * w, d}, {0.2f * w, d}});
    } else if (text == "⌉") {
        line({{0.2f * w, -a}, {0.65f * w, -a}, {0.65f * w, d}});
    } else if (text == "|") {
        line({{0.5f * w, -a}, {0.5f * w, d}});
    } else if (text == "‖") {
        line({{0.35f * w, -a}, {0.35f * w, d}});
        line({{0.65f * w, -a}, {0.65f * w, d}});
    } else if (text == "⟨") {
        line({{0.8f * w, -a}, {0.25f * w, m}, {0.8f * w, d}});
    } else if (text == "⟩") {
        line({{0.2f * w, -a}, {0.75f * w, m}, {0.2f * w, d}});
    } else if (text == "{" || text == "}") {
        std::vector<FormulaPoint> pts;
        pts.reserve(49);
        for (int i = 0; i <= 48; ++i) {
            const float y = -a + static_cast<float>(i) / 48.0f * (a + d);
            const float x = brace_x(y, a, d, w);
            pts.push_back({text == "}" ? w - x : x, y});
        }
        l.runs.push_back(stroke(std::move(pts), sw));
    } else {
        return layout_text_run(ctx.shaper, text, "math", s, ctx.colour);
    }
    return l;
}

FormulaLayout layout_accent(const FormulaContext &ctx, std::string_view name, const Json &body,
                            FormulaStyle style) {
    const float s = style.size;
    FormulaLayout l = layout_formula(ctx, body, style);
    const float cx = l.width / 2.0f + (l.single_letter ? 0.08f * s : 0.0f);
    const float yb = l.ascent + 0.1f * s;
    const float w = std::max(0.05f * s, 1.0f);
    // h is half the mark's width. At s = 20 it is held between 3.6 and 40, so a body 10 wide gives
    // 4.5 and one 6 wide gives 3.6, which sticks out a little on both sides.
    const float h = std::clamp(0.45f * l.width, 0.18f * s, 2.0f * s);
    if (name == "hat") {
        l.runs.push_back(stroke({{cx - h, -yb}, {cx, -yb - 0.16f * s}, {cx + h, -yb}}, w));
    } else if (name == "bar") {
        l.runs.push_back(FormulaRun{FormulaRun::Bar{{cx - h, -yb - w}, {cx + h, -yb}}});
    } else if (name == "vec") {
        const float y = -yb - 0.08f * s;
        l.runs.push_back(stroke({{cx - h, y}, {cx + h, y}}, w));
        l.runs.push_back(stroke(
            {{cx + h - 0.12f * s, y - 0.08f * s}, {cx + h, y}, {cx + h - 0.12f * s, y + 0.08f * s}}, w));
    } else if (name == "dot") {
        l.runs.push_back(FormulaRun{FormulaRun::Dot{{cx, -yb - 0.06f * s}, 0.055f * s}});
    } else if (name == "ddot") {
        l.runs.push_back(FormulaRun{FormulaRun::Dot{{cx - 0.12f * s, -yb - 0.06f * s}, 0.055f * s}});
        l.runs.push_back(FormulaRun{FormulaRun::Dot{{cx + 0.12f * s, -yb - 0.06f * s}, 0.055f * s}});
    } else if (name == "ring") {
        l.runs.push_back(FormulaRun{FormulaRun::Ring{{cx, -yb - 0.09f * s}, 0.08f * s, 0.8f * w}});
    } else {
        // Names not matched above draw a wave: 12 steps of π/6 make one full sine period, rising
        // first and dipping after.
        std::vector<FormulaPoint> pts;
        pts.reserve(13);
        for (int k = 0; k <= 12; ++k) {
            const float wave = std::sin(static_cast<float>(k) * std::numbers::pi_v<float> / 6.0f);
            pts.push_back(
                {cx - h + 2.0f * h * static_cast<float>(k) / 12.0f, -yb - 0.08f * s - 0.06f * s * wave});
        }
        l.runs.push_back(stroke(std::move(pts), w));
    }
    l.ascent = std::max(l.ascent, yb + 0.22f * s);
    // Cleared so that another accent around this one does not apply the single-letter shift again.
    l.single_letter = false;
    return l;
}

// Works in two passes, because a cell's place depends on the widest cell of its column and the
// tallest of its row: the first measures, the second places. Rows may differ in length, and a row
// that is not an array counts as an empty one.
FormulaLayout layout_matrix(const FormulaContext &ctx, const Json &rows, std::string_view open,
                            std::string_view close, float size, float base_size, std::string_view align) {
    const float s = size;
    const FormulaStyle cell_style{s, base_size, false};
    std::vector<std::vector<FormulaLayout>> cells;
    if (rows.is_array()) {
        for (const Json &row : rows.as_array()) {
            std::vector<FormulaLayout> &out = cells.emplace_back();
            if (row.is_array())
                for (const Json &cell : row.as_array())
                    out.push_back(layout_formula(ctx, cell, cell_style));
        }
    }
    std::size_t columns = 0;
    for (const auto &row : cells)
        columns = std::max(columns, row.size());
    std::vector<float> col_width(columns, 0.0f);
    std::vector<float> row_ascent, row_descent;
    float total = 0.0f;
    for (const auto &row : cells) {
        // These starting values keep an empty or flat row at least 0.9s high.
        float asc = 0.7f * s, desc = 0.2f * s;
        for (std::size_t c = 0; c < row.size(); ++c) {
            col_width[c] = std::max(col_width[c], row[c].width);
            asc = std::max(asc, row[c].ascent);
            desc = std::max(desc, row[c].descent);
        }
        row_ascent.push_back(asc);
        row_descent.push_back(desc);
        total += asc + desc;
    }
    const float row_gap = 0.28f * s;
    // No rows has no gaps either, rather than a negative height.
    if (!cells.empty())
        total += row_gap * static_cast<float>(cells.size() - 1);

    const bool left = align == "l";
    const bool right_left = align == "rl";
    auto gap_after = [&](std::size_t c) {
        if (c + 1 >= columns)
            return 0.0f;
        if (left)
            return s;
        if (right_left)
            return c % 2 == 0 ? s : 0.0f;
        return 0.8f * s;
    };
    std::vector<float> col_x(columns, 0.0f);
    float grid_width = 0.0f;
    for (std::size_t c = 0; c < columns; ++c) {
        col_x[c] = grid_width;
        grid_width += col_width[c] + gap_after(c);
    }

    FormulaLayout grid;
    // Puts the grid's middle 0.3s above the baseline, the same axis the big operators use. Two
    // rows of minimum height at s = 20 give a total of 41.6, a top at -26.8, baselines at -12.8
    // and 10.8, and a bottom at 14.8.
    float y = -(total / 2.0f + 0.3f * s);
    for (std::size_t r = 0; r < cells.size(); ++r) {
        const float baseline = y + row_ascent[r];
        for (std::size_t c = 0; c < cells[r].size(); ++c) {
            const FormulaLayout &cell = cells[r][c];
            float x = col_x[c];
            // With "rl", even columns counted from 0 move to the right edge and odd ones stay
            // left. "l" leaves cells at the left edge, and other values centre them.
            if (right_left ? c % 2 == 0 : !left)
                x += right_left ? col_width[c] - cell.width : (col_width[c] - cell.width) / 2.0f;
            extend_row(grid, cell, x, baseline);
        }
        y = baseline + row_descent[r] + row_gap;
    }
    grid.width = grid_width;
    // Claims the full height even where the cells leave it unused, so the delimiters also span the
    // minimum row heights.
    grid.ascent = std::max(grid.ascent, total / 2.0f + 0.3f * s);
    grid.descent = std::max(grid.descent, total / 2.0f - 0.3f * s);
    if (open.empty() && close.empty())
        return grid;

    FormulaLayout l;
    float pen = 0.0f;
    // An empty text adds no delimiter and leaves pen alone, but the 0.18s padding beside the grid
    // stays.
    auto delimiter = [&](std::string_view text) {
        if (text.empty())
            return;
        FormulaLayout d = stretchy_delimiter(ctx, text, grid.ascent + 0.06f * s, grid.descent + 0.06f * s, s);
        extend_row(l, d, pen, 0.0f);
        pen += d.width;
    };
    delimiter(open);
    pen += 0.18f * s;
    extend_row(l, grid, pen, 0.0f);
    pen += grid.width + 0.18f * s;
    delimiter(close);
    l.width = pen;
    return l;
}

} // namespace kolvane
