// Formula layout of large operators, delimiters, accents and matrices, with a shaper of exact geometry.
#include "views/formula.hpp"

#include "formula_layout_support.hpp"

#include <gtest/gtest.h>

namespace kolvane {
namespace {

using testing::J;
using testing::shapes;
using testing::text_of;
using testing::texts;

// Expected positions are written as multiples of s, so they show the layout rule rather than raw
// points. In the numbers below a character is 0.5 s wide, y grows downwards from the baseline, and
// a run's y is the top of its text, 0.8 of its size above its own baseline. Digits and tall
// letters rise 0.74 of their size, a letter like x 0.54, and both descend 0.02.
constexpr float S = 21.0f;
constexpr float kTol = 1e-3f;
constexpr FormulaColour kInk = formula_rgba(1, 2, 3);

// Calling lay() with a formula alone sets it in display style at size S. Tests that need another
// style pass three values: the current size, the base size and the display flag.
struct Fixture : testing::LayoutFixture {
    Fixture() : LayoutFixture(kInk, kInk, S) {}
};

// The operator box of a one-character sign enlarged by factor f: ascent, descent.
std::pair<float, float> sign_box(float f, bool integral) {
    // With a and d as the scaled ascent and descent, c is the downward shift that puts the middle
    // of the sign 0.3 s above the baseline. The results reduce to (a + d) / 2 ± 0.3 s. For a sum
    // at f = 1.45, a + d is 1.479 s, which gives an ascent of 1.0395 s and a descent of 0.4395 s.
    const float a = (integral ? 0.93f : 0.77f) * S * f;
    const float d = (integral ? 0.26f : 0.25f) * S * f;
    const float c = (a - d) / 2 - 0.3f * S;
    return {a - c, d + c};
}

TEST(FormulaBigOperators, SumInDisplayStacksItsLimits) {
    Fixture f;
    FormulaLayout l = f.lay(R"(["L", "∑", ["i", "k"], ["i", "N"]])");
    const float big = 1.45f * S;
    const float ls = 0.71f * S;
    auto [oa, od] = sign_box(1.45f, false);
    // This is the shift that sign_box applies internally, worked out again because the sign's text
    // position needs it and the helper returns only the extents. Here it is 0.377 s − 0.3 s =
    // 0.077 s downwards.
    const float c = (0.77f - 0.25f) * big / 2 - 0.3f * S;
    const float w = 0.5f * big;
    EXPECT_NEAR(text_of(l, "∑").size, big, kTol);
    EXPECT_NEAR(text_of(l, "∑").x, 0.0f, kTol);
    EXPECT_NEAR(text_of(l, "∑").y, -0.8f * big + c, kTol);
    EXPECT_NEAR(text_of(l, "N").size, ls, kTol);
    // Both limits are centred on the sign's own width. The trailing 0.1 s checked in the total
    // width below takes no part in the centring.
    EXPECT_NEAR(text_of(l, "N").x, (w - 0.5f * ls) / 2, kTol);
    // The upper limit's baseline sits above the sign by a gap of 0.12 s plus the limit's own
    // descent of 0.02 ls. The last term goes from that baseline to the top of the text.
    EXPECT_NEAR(text_of(l, "N").y, -(oa + 0.12f * S + 0.02f * ls) - 0.8f * ls, kTol);
    EXPECT_NEAR(text_of(l, "k").x, (w - 0.5f * ls) / 2, kTol);
    // Downwards the gap is followed by the limit's ascent, 0.74 ls for k, so it is the top of the
    // limit that keeps 0.12 s from the sign.
    EXPECT_NEAR(text_of(l, "k").y, od + 0.12f * S + 0.74f * ls - 0.8f * ls, kTol);
    EXPECT_NEAR(l.width, w + 0.1f * S, kTol);
    EXPECT_NEAR(l.ascent, oa + 0.12f * S + 0.02f * ls + 0.74f * ls, kTol);
    EXPECT_NEAR(l.descent, od + 0.12f * S + 0.74f * ls + 0.02f * ls, kTol);
    // The middle of the sign's box lies on the math axis.
    EXPECT_NEAR((od - oa) / 2, -0.3f * S, kTol);

    // Wide limits centre the sign over the widest.
    FormulaLayout wide = f.lay(R"(["L", "∏", ["g", [["i", "k"], ["o", "="], ["n", "0"]]], null])");
    // Three characters of 0.5 and two spaces of 0.6 · 0.28 around the equals sign make 1.836 ls,
    // about 1.304 s. That is wider than the 0.725 s sign, so now the sign is the part that moves,
    // by about 0.289 s.
    const float lim_w = (0.5f * 3 + 2 * 0.6f * 0.28f) * ls; // spaces reduced in the smaller limit
    EXPECT_NEAR(text_of(wide, "∏").x, (lim_w - w) / 2, kTol);
    EXPECT_NEAR(wide.width, lim_w + 0.1f * S, kTol);
}

TEST(FormulaBigOperators, OutsideDisplayTheSumSetsLimitsAsScripts) {
    Fixture f;
    // Inside a fraction part the sign is 1.1 s and the limits go to its right.
    FormulaLayout frac = f.lay(R"(["f", ["L", "∑", ["i", "k"], ["i", "N"]], ["n", "1"]])");
    EXPECT_NEAR(text_of(frac, "∑").size, 1.1f * S, kTol);
    EXPECT_GT(text_of(frac, "N").x, text_of(frac, "∑").x);

    // The same formula at full size with only the display flag off shows that the flag, not a
    // smaller size, moves the limits to the side.
    FormulaLayout l = f.lay(R"(["L", "∑", ["i", "k"], ["i", "N"]])", {S, S, false});
    const float ls = 0.71f * S;
    const float w = 0.5f * 1.1f * S;
    auto [oa, od] = sign_box(1.1f, false);
    // The upper limit stands 0.04 s further right than the lower one. The total width ends 0.08 s
    // after the upper limit's right edge, which gives the 0.12 s below.
    EXPECT_NEAR(text_of(l, "N").x, w + 0.04f * S, kTol);
    // The upper limit's baseline lies 0.35 s below the top of the sign, then rises by the limit's
    // descent. That descent is only 0.02 ls here, well under the cap tested at the end.
    EXPECT_NEAR(text_of(l, "N").y, -(oa - 0.35f * S + 0.02f * ls) - 0.8f * ls, kTol);
    EXPECT_NEAR(text_of(l, "k").x, w, kTol);
    // The lower limit's baseline starts 0.1 s above the bottom of the sign and drops by half the
    // limit's ascent, so a taller limit hangs lower.
    EXPECT_NEAR(text_of(l, "k").y, od - 0.1f * S + 0.5f * 0.74f * ls - 0.8f * ls, kTol);
    EXPECT_NEAR(l.width, w + 0.5f * ls + 0.12f * S, kTol);

    // A deep upper limit is raised by at most 0.1 s of its descent.
    FormulaLayout deep = f.lay(R"(["L", "∑", null, ["f", ["n", "1"], ["n", "2"]]])", {S, S, false});
    // The limit is laid out alone in the style the operator gives it, size ls with base S and
    // display off, so that its extents can be used in the expected ascent.
    FormulaLayout limit = f.lay(R"(["f", ["n", "1"], ["n", "2"]])", {ls, S, false});
    // The cap only shows if the fraction descends more than 0.1 s. Without this check a shallower
    // fraction would make the next expectation test the uncapped rule.
    ASSERT_GT(limit.descent, 0.1f * S);
    EXPECT_NEAR(deep.ascent, oa - 0.35f * S + 0.1f * S + limit.ascent, kTol);
}

TEST(FormulaBigOperators, IntegralsAlwaysSetLimitsRight) {
    for (bool display : {true, false}) {
        SCOPED_TRACE(display);
        Fixture f;
        FormulaLayout l = f.lay(R"(["L", "∫", ["n", "0"], ["n", "1"]])", {S, S, display});
        // Integrals grow more than sums do: 1.75 against 1.45 in display, 1.25 against 1.1 outside
        // it. Only the factor depends on the style; the side placement is the same in both passes.
        const float factor = display ? 1.75f : 1.25f;
        const float w = 0.5f * factor * S;
        const float ls = 0.71f * S;
        auto [oa, od] = sign_box(factor, true);
        EXPECT_NEAR(text_of(l, "∫").size, factor * S, kTol);
        EXPECT_NEAR(text_of(l, "1").x, w, kTol);
        // The lower limit is tucked 0.18 s back under the slanted sign, while the upper one starts
        // at its right edge. In display w is 0.875 s, so the lower limit starts at 0.695 s.
        EXPECT_NEAR(text_of(l, "0").x, w - 0.18f * S, kTol);
        EXPECT_NEAR(text_of(l, "1").y, -(oa - 0.35f * S + 0.02f * ls) - 0.8f * ls, kTol);
        EXPECT_NEAR(text_of(l, "0").y, od - 0.1f * S + 0.37f * ls - 0.8f * ls, kTol);
        EXPECT_NEAR(l.width, w + 0.5f * ls + 0.12f * S, kTol);
    }
    // Every integral sign counts, and only those.
    for (const char *sign : {"∬", "∭", "∮", "∯"}) {
        Fixture f;
        // With both limits null only the sign is set. Its size of 1.75 s tells an integral from
        // the other signs, which would come out at 1.45 s in display.
        FormulaLayout l = f.lay(fmt::format(R"(["L", "{}", null, null])", sign));
        EXPECT_NEAR(text_of(l, sign).size, 1.75f * S, kTol) << sign;
    }
}

TEST(FormulaBigOperators, WordOperatorsStackInEveryStyle) {
    for (bool display : {true, false}) {
        SCOPED_TRACE(display);
        Fixture f;
        FormulaLayout l = f.lay(R"(["L", "min", ["i", "x"], null])", {S, S, display});
        const float ls = 0.71f * S;
        EXPECT_NEAR(text_of(l, "min").size, S, kTol);
        // A word is neither enlarged nor shifted to the math axis: its baseline stays on the
        // formula's baseline, whatever the display flag says.
        EXPECT_NEAR(text_of(l, "min").y, -0.8f * S, kTol);
        EXPECT_NEAR(text_of(l, "x").x, (1.5f * S - 0.5f * ls) / 2, kTol);
        // Below the word come its descent of 0.02 s, the gap of 0.12 s and the ascent of the
        // limit, 0.54 ls for x.
        EXPECT_NEAR(text_of(l, "x").y, 0.02f * S + 0.12f * S + 0.54f * ls - 0.8f * ls, kTol);
        EXPECT_NEAR(l.width, 1.6f * S, kTol);
        EXPECT_NEAR(l.ascent, 0.54f * S, kTol);
    }
    // A limit of half the base size at least.
    Fixture f;
    // Scaling by 0.71 would give 7.1 from the current size of 10, so the floor of half the base
    // size, 30 / 2 = 15, decides.
    FormulaLayout small = f.lay(R"(["L", "lim", ["i", "x"], null])", {10.0f, 30.0f, false});
    EXPECT_NEAR(text_of(small, "x").size, 15.0f, kTol);
}

TEST(FormulaDelimiters, ShortBodiesUseGlyphsAndTallBodiesDrawnShapes) {
    Fixture f;
    FormulaLayout one_line = f.lay(R"j(["d", "(", ")", ["i", "x"]])j");
    EXPECT_TRUE(shapes<FormulaRun::Stroke>(one_line).empty());
    EXPECT_NEAR(text_of(one_line, "(").x, 0.0f, kTol);
    // Around a short body the inner space is 0.04 s on each side: 0.5 + 0.04 puts x at 0.54 s, and
    // another 0.5 + 0.04 puts the closing sign at 1.08 s.
    EXPECT_NEAR(text_of(one_line, "x").x, 0.54f * S, kTol);
    EXPECT_NEAR(text_of(one_line, ")").x, 1.08f * S, kTol);
    EXPECT_NEAR(one_line.width, 1.58f * S, kTol);
    EXPECT_NEAR(one_line.ascent, 0.74f * S, kTol);
    EXPECT_NEAR(one_line.descent, 0.22f * S, kTol);

    FormulaLayout body = f.lay(R"(["f", ["n", "1"], ["n", "2"]])");
    // Drawn shapes need a body taller than 1.15 s in total. The check keeps the rest of the test
    // meaningful should the fraction's own layout change.
    ASSERT_GT(body.ascent + body.descent, 1.15f * S);
    FormulaLayout tall = f.lay(R"j(["d", "(", ")", ["f", ["n", "1"], ["n", "2"]]])j");
    auto strokes = shapes<FormulaRun::Stroke>(tall);
    ASSERT_EQ(strokes.size(), 2u);
    // A drawn delimiter reaches 0.08 s beyond the body at both ends, and these extents become
    // those of the whole formula.
    const float a = body.ascent + 0.08f * S;
    const float d = body.descent + 0.08f * S;
    const float w = 0.45f * S;
    // This comparison has no tolerance, so the layout must arrive at the same extents and width as
    // a, d and w here. The shape of the curve itself is checked in the CurvePoints test.
    EXPECT_EQ(strokes[0].points, curve_points(-a, d, w, false));
    EXPECT_NEAR(strokes[0].width, 0.075f * S, kTol);
    const float close_x = w + 0.1f * S + body.width + 0.1f * S;
    ASSERT_EQ(strokes[1].points.size(), 17u);
    // Point 8 of 17 is the middle of the arc, where a closing parenthesis bows furthest right, to
    // 0.75 of its width.
    EXPECT_NEAR(strokes[1].points[8].x, close_x + 0.75f * w, kTol);
    EXPECT_NEAR(text_of(tall, "1").x, w + 0.1f * S + (body.width - 0.5f * S) / 2, kTol);
    EXPECT_NEAR(tall.width, 2 * w + 0.2f * S + body.width, kTol);
    EXPECT_NEAR(tall.ascent, a, kTol);
    EXPECT_NEAR(tall.descent, d, kTol);

    // An empty side is a 0.05 s box; the inner space stays.
    EXPECT_NEAR(text_of(f.lay(R"j(["d", "", ")", ["i", "x"]])j"), "x").x, 0.09f * S, kTol);
    // Two empty sides, two inner spaces and the letter add up to 2 · 0.05 + 2 · 0.04 + 0.5 = 0.68
    // s.
    EXPECT_NEAR(f.lay(R"(["d", "", "", ["i", "x"]])").width, 0.68f * S, kTol);
    // A short body still reaches the extents of a parenthesis: small bodies get full-height shapes.
    FormulaLayout angle = f.lay(R"(["d", "⟨", "⟩", ["f", ["n", "1"], ["n", "2"]]])");
    EXPECT_EQ(shapes<FormulaRun::Stroke>(angle).size(), 2u);
    EXPECT_EQ(shapes<FormulaRun::Stroke>(angle)[0].points.size(), 3u);
    // Unknown delimiter texts stay text even around a tall body.
    FormulaLayout other = f.lay(R"(["d", "x", "y", ["f", ["n", "1"], ["n", "2"]]])");
    EXPECT_TRUE(shapes<FormulaRun::Stroke>(other).empty());
    // The wider inner space of 0.1 s per side goes with the tall body, not with a drawn shape:
    // text delimiters get it as well.
    EXPECT_NEAR(text_of(other, "y").x, 0.5f * S + 0.2f * S + body.width, kTol);
}

// Drawn delimiters at size 20 spanning y = −30 to 10 (W = 9, stroke 1.5).
TEST(StretchyDelimiter, DrawsEachShapeThroughItsPoints) {
    struct Row {
        const char *text;
        std::vector<std::vector<FormulaPoint>> lines;
    };
    // The x values are fixed shares of W = 9, such as 0.35 W = 3.15 and 0.8 W = 7.2, and each
    // closing shape mirrors its opening one as 9 − x. Points are compared by index, so their order
    // along the line matters too. The angles have their apex at y = −10, halfway between −30 and
    // 10.
    const Row rows[] = {
        {"[", {{{7.2f, -30}, {3.15f, -30}, {3.15f, 10}, {7.2f, 10}}}},
        {"]", {{{1.8f, -30}, {5.85f, -30}, {5.85f, 10}, {1.8f, 10}}}},
        {"⌊", {{{3.15f, -30}, {3.15f, 10}, {7.2f, 10}}}},
        {"⌈", {{{7.2f, -30}, {3.15f, -30}, {3.15f, 10}}}},
        {"⌋", {{{5.85f, -30}, {5.85f, 10}, {1.8f, 10}}}},
        {"⌉", {{{1.8f, -30}, {5.85f, -30}, {5.85f, 10}}}},
        {"|", {{{4.5f, -30}, {4.5f, 10}}}},
        {"‖", {{{3.15f, -30}, {3.15f, 10}}, {{5.85f, -30}, {5.85f, 10}}}},
        {"⟨", {{{7.2f, -30}, {2.25f, -10}, {7.2f, 10}}}},
        {"⟩", {{{1.8f, -30}, {6.75f, -10}, {1.8f, 10}}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        Fixture f;
        FormulaLayout l = stretchy_delimiter(f.ctx, row.text, 30.0f, 10.0f, 20.0f);
        EXPECT_NEAR(l.width, 9.0f, kTol);
        EXPECT_EQ(l.ascent, 30.0f);
        EXPECT_EQ(l.descent, 10.0f);
        auto strokes = shapes<FormulaRun::Stroke>(l);
        // The loops below index the expected lines by the drawn ones, so the counts must match
        // before any point is read.
        ASSERT_EQ(strokes.size(), row.lines.size());
        for (std::size_t i = 0; i < strokes.size(); ++i) {
            EXPECT_NEAR(strokes[i].width, 1.5f, kTol);
            ASSERT_EQ(strokes[i].points.size(), row.lines[i].size());
            for (std::size_t k = 0; k < strokes[i].points.size(); ++k) {
                EXPECT_NEAR(strokes[i].points[k].x, row.lines[i][k].x, kTol) << k;
                EXPECT_NEAR(strokes[i].points[k].y, row.lines[i][k].y, kTol) << k;
            }
        }
    }
}

TEST(StretchyDelimiter, CurvesBracesAndOtherTexts) {
    Fixture f;
    FormulaLayout open = stretchy_delimiter(f.ctx, "(", 30.0f, 10.0f, 20.0f);
    auto paren = shapes<FormulaRun::Stroke>(open);
    ASSERT_EQ(paren.size(), 1u);
    EXPECT_EQ(paren[0].points, curve_points(-30.0f, 10.0f, 9.0f, false));
    EXPECT_EQ(shapes<FormulaRun::Stroke>(stretchy_delimiter(f.ctx, ")", 30.0f, 10.0f, 20.0f))[0].points,
              curve_points(-30.0f, 10.0f, 9.0f, true));

    // Braces: 49 points; tips at the ends and in the middle, straight between.
    struct Row {
        int i;
        float x;
        float y;
    };
    // The 48 steps divide the height of 40 evenly, so point i lies at y = −30 + i · 40 / 48; point
    // 26 gives −8.3333. The x values run from 0.82 W at the ends through 0.45 W at the quarter to
    // 0.08 W at the middle tip. The closing brace is checked against the same rows as 9 − x.
    const Row brace[] = {{0, 7.38f, -30},         {12, 4.05f, -20},       {24, 0.72f, -10},
                         {26, 2.2003f, -8.3333f}, {44, 4.1021f, 6.6667f}, {48, 7.38f, 10}};
    auto opening = shapes<FormulaRun::Stroke>(stretchy_delimiter(f.ctx, "{", 30.0f, 10.0f, 20.0f));
    auto closing = shapes<FormulaRun::Stroke>(stretchy_delimiter(f.ctx, "}", 30.0f, 10.0f, 20.0f));
    ASSERT_EQ(opening.size(), 1u);
    ASSERT_EQ(opening[0].points.size(), 49u);
    ASSERT_EQ(closing[0].points.size(), 49u);
    for (const Row &row : brace) {
        SCOPED_TRACE(row.i);
        EXPECT_NEAR(opening[0].points[row.i].x, row.x, kTol);
        EXPECT_NEAR(opening[0].points[row.i].y, row.y, kTol);
        EXPECT_NEAR(closing[0].points[row.i].x, 9.0f - row.x, kTol);
    }

    // Small sizes keep a 1.3-point stroke.
    EXPECT_NEAR(shapes<FormulaRun::Stroke>(stretchy_delimiter(f.ctx, "|", 5.0f, 5.0f, 10.0f))[0].width, 1.3f,
                kTol);
    // A text with no drawn shape falls back to a plain glyph at the given size; it is not
    // stretched to the 40 points asked for.
    FormulaLayout text = stretchy_delimiter(f.ctx, "x", 30.0f, 10.0f, 20.0f);
    EXPECT_TRUE(shapes<FormulaRun::Stroke>(text).empty());
    EXPECT_EQ(text_of(text, "x").size, 20.0f);
}

TEST(CurvePoints, BowAwayFromTheBody) {
    auto open = curve_points(-10.0f, 30.0f, 10.0f, false);
    auto close = curve_points(-10.0f, 30.0f, 10.0f, true);
    ASSERT_EQ(open.size(), 17u);
    ASSERT_EQ(close.size(), 17u);
    EXPECT_NEAR(open[0].x, 7.0f, kTol);
    EXPECT_NEAR(open[0].y, -10.0f, kTol);
    EXPECT_NEAR(open[8].x, 2.5f, kTol);
    EXPECT_NEAR(open[8].y, 10.0f, kTol);
    EXPECT_NEAR(open[16].x, 7.0f, kTol);
    EXPECT_NEAR(open[16].y, 30.0f, kTol);
    // Point 4 is a quarter of the way down, where the bow follows a sine: 7 − 4.5 · sin 45° is
    // about 3.818. The ends and the middle alone would also fit a bent line or a parabola.
    EXPECT_NEAR(open[4].x, 7.0f - 4.5f * std::sqrt(0.5f), kTol);
    EXPECT_NEAR(close[8].x, 7.5f, kTol);
    // The closing curve mirrors the opening one within the width of 10, so its ends lie at 10 − 7
    // = 3 and its middle at 10 − 2.5 = 7.5.
    EXPECT_NEAR(close[0].x, 3.0f, kTol);
}

TEST(FormulaAccents, PlaceEachShapeOverTheBody) {
    // Body x: width 0.5 s, ascent 0.54 s; centre 0.25 s + 0.08 s for a single italic letter.
    const float cx = 0.33f * S;
    // Accents start 0.1 s above the body, hence 0.54 s + 0.1 s. The half width h below is 0.45 of
    // the body's width, 0.45 · 0.5 s = 0.225 s.
    const float yb = 0.64f * S;
    const float w = 0.05f * S;
    const float h = 0.225f * S;
    struct Row {
        const char *name;
        std::string runs;
    };
    // Each entry is the exact text expected for the accent's runs, rounded to three decimals. The
    // arrow is two strokes, a shaft and a three-point head whose tip is the shaft's right end; its
    // numbered placeholders let both strokes share these coordinates.
    const Row rows[] = {
        {"dot", fmt::format("dot {:.3f} {:.3f} r {:.3f}\n", cx, -yb - 0.06f * S, 0.055f * S)},
        {"ddot", fmt::format("dot {:.3f} {:.3f} r {:.3f}\ndot {:.3f} {:.3f} r {:.3f}\n", cx - 0.12f * S,
                             -yb - 0.06f * S, 0.055f * S, cx + 0.12f * S, -yb - 0.06f * S, 0.055f * S)},
        {"ring",
         fmt::format("ring {:.3f} {:.3f} r {:.3f} w {:.3f}\n", cx, -yb - 0.09f * S, 0.08f * S, 0.8f * w)},
        {"hat", fmt::format("stroke {:.3f} ({:.3f} {:.3f}) ({:.3f} {:.3f}) ({:.3f} {:.3f})\n", w, cx - h, -yb,
                            cx, -yb - 0.16f * S, cx + h, -yb)},
        {"bar", fmt::format("bar {:.3f} {:.3f} {:.3f} {:.3f}\n", cx - h, -yb - w, cx + h, -yb)},
        {"vec", fmt::format("stroke {0:.3f} ({1:.3f} {3:.3f}) ({2:.3f} {3:.3f})\n"
                            "stroke {0:.3f} ({4:.3f} {5:.3f}) ({2:.3f} {3:.3f}) ({4:.3f} {6:.3f})\n",
                            w, cx - h, cx + h, -yb - 0.08f * S, cx + h - 0.12f * S, -yb - 0.16f * S, -yb)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f;
        FormulaLayout l = f.lay(fmt::format(R"(["a", "{}", ["i", "x"]])", row.name));
        // The ascent is yb + 0.22 s = 0.86 s, the letter's 0.54 s plus 0.32 s, and is the same for
        // every accent in the table. The width stays that of the letter.
        const std::string box =
            fmt::format("box {:.3f} {:.3f} {:.3f} false\n", 0.5f * S, yb + 0.22f * S, 0.02f * S);
        const std::string text = fmt::format("text 'x' 21.000 at 0.000 {:.3f}\n", -0.8f * S);
        // Comparing the whole description also fixes the order, body text before accent, and fails
        // on any additional run.
        EXPECT_EQ(testing::describe(l), box + text + row.runs);
    }
}

TEST(FormulaAccents, OtherNamesDrawATildeAndWidthsAreClamped) {
    for (const char *name : {"tilde", "widehat", ""}) {
        SCOPED_TRACE(name);
        Fixture f;
        auto strokes = shapes<FormulaRun::Stroke>(f.lay(fmt::format(R"(["a", "{}", ["i", "x"]])", name)));
        ASSERT_EQ(strokes.size(), 1u);
        ASSERT_EQ(strokes[0].points.size(), 13u);
        // The tilde is one full sine wave over 12 steps from cx − h to cx + h. Point 3 is the
        // crest, 0.06 s above the base line, and point 9 the trough as far below it.
        const float cx = 0.33f * S, h = 0.225f * S, base = -0.64f * S - 0.08f * S;
        EXPECT_NEAR(strokes[0].points[0].x, cx - h, kTol);
        EXPECT_NEAR(strokes[0].points[0].y, base, kTol);
        EXPECT_NEAR(strokes[0].points[3].x, cx - h + 0.5f * h, kTol);
        EXPECT_NEAR(strokes[0].points[3].y, base - 0.06f * S, kTol);
        EXPECT_NEAR(strokes[0].points[9].y, base + 0.06f * S, kTol);
        EXPECT_NEAR(strokes[0].points[12].x, cx + h, kTol);
    }
    Fixture f;
    // Not a single letter: centred without the italic shift; wide bodies cap the half width at 2 s.
    auto wide = shapes<FormulaRun::Bar>(f.lay(R"(["a", "bar", ["r", "abcdefghij"]])"))[0];
    // Ten characters are 5 s wide with their centre at 2.5 s. The usual 0.45 share would make the
    // half width 2.25 s, so the cap of 2 s applies.
    EXPECT_NEAR(wide.p0.x, 2.5f * S - 2.0f * S, kTol);
    EXPECT_NEAR(wide.p1.x, 2.5f * S + 2.0f * S, kTol);
    auto narrow = shapes<FormulaRun::Bar>(f.lay(R"(["a", "bar", ["s", 0]])"))[0];
    // A space of zero width has its centre at 0, and the half width falls back to its minimum of
    // 0.18 s, so the bar reaches left of the origin.
    EXPECT_NEAR(narrow.p0.x, -0.18f * S, kTol);
    EXPECT_NEAR(narrow.p1.x, 0.18f * S, kTol);
    // The accent reaches 0.32 s above any body.
    FormulaLayout tall = f.lay(R"(["a", "hat", ["f", ["n", "1"], ["n", "2"]]])");
    FormulaLayout body = f.lay(R"(["f", ["n", "1"], ["n", "2"]])");
    EXPECT_NEAR(tall.ascent, body.ascent + 0.32f * S, kTol);
    // Small sizes keep a one-point stroke.
    EXPECT_NEAR(
        shapes<FormulaRun::Stroke>(f.lay(R"(["a", "hat", ["i", "x"]])", {10.0f, 10.0f, true}))[0].width, 1.0f,
        kTol);
}

TEST(FormulaMatrices, CentreCellsInColumnsBetweenDrawnDelimiters) {
    Fixture f;
    FormulaLayout l = f.lay(R"j(["m", [[["i", "a"], ["r", "mmm"]], [["i", "c"]]], "(", ")"])j");
    // Two columns (0.5 s and 1.5 s) with 0.8 s between; rows 0.7 + 0.2 s high with 0.28 s between.
    const float ht = 2 * 0.9f * S + 0.28f * S;
    // The block is 2.08 s high, so it runs from −1.34 s to 0.74 s, with its middle 0.3 s above the
    // baseline.
    const float top = -(ht / 2 + 0.3f * S);
    const float grid_x = 0.45f * S + 0.18f * S;
    EXPECT_NEAR(text_of(l, "a").x, grid_x, kTol);
    EXPECT_NEAR(text_of(l, "a").y, top + 0.7f * S - 0.8f * S, kTol);
    EXPECT_NEAR(text_of(l, "mmm").x, grid_x + 1.3f * S, kTol);
    EXPECT_NEAR(text_of(l, "c").x, grid_x, kTol);
    // The second row's baseline is a full row, a gap and the row's own 0.7 s below the top: −1.34
    // + 0.9 + 0.28 + 0.7 = 0.54 s.
    EXPECT_NEAR(text_of(l, "c").y, top + 0.9f * S + 0.28f * S + 0.7f * S - 0.8f * S, kTol);
    // The second row is one cell short; the missing cell adds no text, and the column keeps the
    // width set by the first row.
    EXPECT_EQ(texts(l).size(), 3u);
    EXPECT_NEAR(l.width, 2 * (0.45f + 0.18f) * S + 2.8f * S, kTol);
    auto strokes = shapes<FormulaRun::Stroke>(l);
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].points.size(), 17u);
    // The block is centred on the axis; delimiters reach 0.06 s beyond it.
    EXPECT_NEAR(strokes[0].points.front().y, -(ht / 2 + 0.3f * S) - 0.06f * S, kTol);
    EXPECT_NEAR(strokes[0].points.back().y, ht / 2 - 0.3f * S + 0.06f * S, kTol);
    EXPECT_NEAR(l.ascent, ht / 2 + 0.3f * S + 0.06f * S, kTol);

    // Without delimiters the grid stands alone, cells display off.
    FormulaLayout bare = f.lay(R"(["m", [[["f", ["n", "1"], ["n", "2"]]]], "", ""])");
    // The smaller digits are the sign that the fraction was laid out with display off, although
    // the matrix itself is in display style.
    EXPECT_NEAR(text_of(bare, "1").size, 0.71f * S, kTol);
    EXPECT_NEAR(text_of(bare, "1").x, (bare.width - 0.5f * 0.71f * S) / 2, kTol);
    EXPECT_TRUE(shapes<FormulaRun::Stroke>(bare).empty());
    // A row that is not a list counts as an empty row.
    FormulaLayout gaps = f.lay(R"(["m", [[["i", "a"]], [], [["i", "e"]]], "[", ""])");
    // The empty row still takes its 0.9 s and a gap, so the outer rows lie two full steps apart, 2
    // · 1.18 s = 2.36 s.
    EXPECT_NEAR(text_of(gaps, "e").y - text_of(gaps, "a").y, 2 * (0.9f + 0.28f) * S, kTol);
    EXPECT_EQ(shapes<FormulaRun::Stroke>(gaps).size(), 1u);
    EXPECT_NEAR(text_of(gaps, "a").x, 0.45f * S + 0.18f * S, kTol);
    // With a delimiter on one side only, the 0.18 s padding is still kept on the empty side.
    EXPECT_NEAR(gaps.width, 0.45f * S + 0.18f * S + 0.5f * S + 0.18f * S, kTol);
}

TEST(FormulaMatrices, AlignColumnsByTheAlignmentText) {
    const char *cells =
        R"([[["r", "ab"], ["i", "c"], ["i", "d"], ["i", "e"]], [["i", "x"], ["r", "fgh"], ["r", "yz"], ["i", "w"]]])";
    struct Row {
        const char *align;
        // Each cell is looked up by its text, so the texts in the matrix must stay distinct. Both
        // delimiters are empty here, and the first column starts at 0 without padding.
        std::vector<std::pair<const char *, float>> starts; // in s
        float width;
    };
    // Starts follow from the column widths and gaps. Centred, with gaps of 0.8, the columns start
    // at 0, 1.8, 4.1 and 5.9. With "l" the gap is 1, giving 0, 2, 4.5 and 6.5. With "rl" the third
    // column follows the second directly at 2 + 1.5 = 3.5, and d, half as wide as yz, is pushed
    // right to 4.
    const Row rows[] = {
        // Columns 1, 1.5, 1, 0.5 wide.
        {"c",
         {{"ab", 0}, {"x", 0.25f}, {"c", 1.8f + 0.5f}, {"fgh", 1.8f}, {"d", 4.1f + 0.25f}, {"w", 5.9f}},
         6.4f},
        {"l", {{"x", 0}, {"c", 2}, {"d", 4.5f}, {"e", 6.5f}}, 7.0f},
        // Even columns right-aligned and followed by s; odd ones left-aligned and followed by nothing.
        {"rl", {{"ab", 0}, {"x", 0.5f}, {"c", 2}, {"fgh", 2}, {"d", 4.0f}, {"yz", 3.5f}, {"e", 5.5f}}, 6.0f},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.align);
        Fixture f;
        FormulaLayout l = f.lay(fmt::format(R"(["m", {}, "", "", "{}"])", cells, row.align));
        for (auto [text, x] : row.starts)
            EXPECT_NEAR(text_of(l, text).x, x * S, kTol) << text;
        EXPECT_NEAR(l.width, row.width * S, kTol);
    }
    // A fourth argument that is no text is the default alignment.
    Fixture f;
    EXPECT_EQ(testing::describe(f.lay(fmt::format(R"(["m", {}, "", "", 3])", cells))),
              testing::describe(f.lay(fmt::format(R"(["m", {}, "", ""])", cells))));
}

} // namespace
} // namespace kolvane
