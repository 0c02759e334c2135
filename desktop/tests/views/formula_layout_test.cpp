// Formula layout with a shaper of exact geometry: text runs, rows, fractions, roots and scripts.
#include "views/formula.hpp"

#include "formula_layout_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace kolvane {
namespace {

using testing::J;
using testing::text_of;
using testing::texts;

// Checks layout by working out each expected position by hand as a multiple of the size S and
// comparing it with the runs and box that come back. The fake shaper makes this possible: a
// character is half the size wide and the baseline lies 0.8 of the size below the top of its
// block. In a layout the baseline is y = 0 and y grows downwards, while ascent and descent are
// distances up and down from it. The tests go from single runs to rows, fractions, roots and
// scripts, and end with depth and random-tree checks that look at robustness instead of exact
// places.
constexpr float S = 21.0f;
// In points, not in units of s: a factor that is wrong by 0.001 shifts a result by 0.021 points
// and is caught.
constexpr float kTol = 1e-3f;
// Ink and prose differ in each channel, so a run drawn in the wrong one of the two cannot pass.
constexpr FormulaColour kInk = formula_rgba(10, 20, 30);
constexpr FormulaColour kProse = formula_rgba(200, 100, 50);

struct Fixture : testing::LayoutFixture {
    Fixture() : LayoutFixture(kInk, kProse, S) {}
};

// Heights come from letter classes, never from the font; the family and colour from the tag.
TEST(FormulaTextRuns, TakeHeightsFromLetterClassesAndFamiliesFromTags) {
    // One tree with a single text run and the box, family and size it has to give.
    struct Row {
        const char *tree;
        float ascent; // in units of s
        float descent;
        const char *family;
        float size; // in units of s
    };
    // The base box is 0.54 up and 0.02 down. One tall character lifts the ascent to 0.74 and one
    // with a tail lowers the descent to 0.22, so "(x)" gets both from its brackets although x
    // needs neither. Empty text keeps the base box. Prose is set at 0.94 of the size and its
    // heights shrink with it: "when" rises 0.74 × 0.94 × 21 = 14.608.
    const Row rows[] = {
        {R"(["i", "f"])", 0.74f, 0.02f, "math-it", 1.0f},
        {R"(["i", "g"])", 0.54f, 0.22f, "math-it", 1.0f},
        {R"(["i", "x"])", 0.54f, 0.02f, "math-it", 1.0f},
        {R"(["n", "10"])", 0.74f, 0.02f, "math", 1.0f},
        {R"j(["r", "(x)"])j", 0.74f, 0.22f, "math", 1.0f},
        {R"(["k", "Ω"])", 0.74f, 0.02f, "math-bf", 1.0f},
        {R"(["i", "ж"])", 0.54f, 0.02f, "math-it", 1.0f},
        {R"(["i", "Ж"])", 0.74f, 0.02f, "math-it", 1.0f},
        {R"(["i", "β"])", 0.54f, 0.22f, "math-it", 1.0f},
        {R"(["o", "∫"])", 0.74f, 0.22f, "math", 1.0f},
        {R"(["p", ","])", 0.54f, 0.22f, "math", 1.0f},
        {R"(["r", "ℓ"])", 0.74f, 0.02f, "math", 1.0f},
        {R"(["r", ""])", 0.54f, 0.02f, "math", 1.0f},
        {R"(["t", "when"])", 0.74f * 0.94f, 0.02f * 0.94f, "prose", 0.94f},
        {R"(["t", "so"])", 0.54f * 0.94f, 0.02f * 0.94f, "prose", 0.94f},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.tree);
        Fixture f;
        FormulaLayout l = f.lay(row.tree);
        EXPECT_NEAR(l.ascent, row.ascent * S, kTol);
        EXPECT_NEAR(l.descent, row.descent * S, kTol);
        // Fatal, because the lines below index calls[0]. The count is 1 only because each row has
        // its own fixture and the shaper keeps its record.
        ASSERT_EQ(f.shaper.calls.size(), 1u);
        EXPECT_EQ(f.shaper.calls[0].family, row.family);
        EXPECT_NEAR(f.shaper.calls[0].size, row.size * S, kTol);
        // The std::string makes this a comparison of contents; two const char pointers would be
        // compared by address.
        EXPECT_EQ(f.shaper.calls[0].colour, row.family == std::string("prose") ? kProse : kInk);
    }
}

TEST(FormulaTextRuns, PutTheFirstBaselineOnTheAxisOfTheBox) {
    Fixture f;
    FormulaLayout word = f.lay(R"(["r", "log"])");
    // Three characters at half the size each: 1.5 × 21 = 31.5.
    EXPECT_NEAR(word.width, 1.5f * S, kTol);
    EXPECT_FALSE(word.single_letter);
    ASSERT_EQ(texts(word).size(), 1u);
    EXPECT_NEAR(texts(word)[0].x, 0.0f, kTol);
    // The block is placed by its top, so a baseline at y = 0 puts the top at −0.8 × 21 = −16.8.
    EXPECT_NEAR(texts(word)[0].y, -0.8f * S, kTol);

    // No glyph: the baseline is taken 0.93 s below the top.
    FormulaLayout empty = layout_text_run(f.shaper, "", "math", S, kInk);
    EXPECT_NEAR(texts(empty)[0].y, -0.93f * S, kTol);
    EXPECT_EQ(empty.width, 0.0f);

    // The flag needs the tag "i" and exactly one character. β takes two bytes in UTF-8 and still
    // counts as one, and a group around a single letter loses the flag. Scripts depend on it,
    // since they choose their kern by it.
    EXPECT_TRUE(f.lay(R"(["i", "x"])").single_letter);
    EXPECT_TRUE(f.lay(R"(["i", "β"])").single_letter);
    EXPECT_FALSE(f.lay(R"(["i", "xy"])").single_letter);
    EXPECT_FALSE(f.lay(R"(["r", "x"])").single_letter);
    EXPECT_FALSE(f.lay(R"(["g", [["i", "x"]]])").single_letter);
}

TEST(FormulaBoxes, SpacesAndUnknownTagsAreEmpty) {
    Fixture f;
    // The number is a width in units of s, so 1 gives 21 points. A space adds no run and no
    // height.
    FormulaLayout quad = f.lay(R"(["s", 1])");
    EXPECT_NEAR(quad.width, S, kTol);
    EXPECT_TRUE(quad.runs.empty());
    EXPECT_EQ(quad.ascent, 0.0f);
    EXPECT_NEAR(f.lay(R"(["s", 0.17])").width, 0.17f * S, kTol);
    EXPECT_EQ(f.lay(R"(["s", 0])").width, 0.0f);
    // Unknown tags never reach layout through validation; given directly they are empty boxes.
    FormulaLayout unknown = layout_formula(f.ctx, J(R"(["Z", "x"])"), {S, S, true});
    EXPECT_TRUE(unknown.runs.empty());
    EXPECT_EQ(unknown.width, 0.0f);
}

// Where each text of a row starts, in units of s.
TEST(FormulaRows, SpaceOperatorsByClassAndPosition) {
    // A row of nodes and the places its texts must take.
    struct Row {
        const char *name;
        const char *tree;
        FormulaStyle style;
        // Needs to name only the texts of interest; the total width catches a wrong space after
        // the last of them.
        std::vector<std::pair<const char *, float>> starts;
        float width;
    };
    const float ss = 0.71f; // script size as a fraction of s
    // The spaces are 0.22 s around a binary operator, 0.28 s around a relation, 0.17 s after
    // punctuation, 0.2 s beside a word and 0.28 s beside prose. For a − b: a ends at 0.5, the
    // minus starts at 0.72 and ends at 1.22, b starts at 1.44 and the row ends at 1.94. A binary
    // operator gets no space at the start of a row or after an opening bracket, an operator,
    // punctuation or a space, while a relation keeps its own. Below full size and outside display,
    // operator spaces shrink to 0.6 of themselves.
    const Row rows[] = {
        {"prefix minus",
         R"(["g", [["o", "−"], ["i", "x"]]])",
         {S, S, true},
         {{"−", 0.0f}, {"x", 0.5f}},
         1.0f},
        {"infix minus",
         R"(["g", [["i", "a"], ["o", "−"], ["i", "b"]]])",
         {S, S, true},
         {{"a", 0.0f}, {"−", 0.72f}, {"b", 1.44f}},
         1.94f},
        {"relation",
         R"(["g", [["i", "a"], ["o", "="], ["i", "b"]]])",
         {S, S, true},
         {{"=", 0.78f}, {"b", 1.56f}},
         2.06f},
        {"relation in prefix position",
         R"(["g", [["o", "="], ["i", "b"]]])",
         {S, S, true},
         {{"=", 0.28f}, {"b", 1.06f}},
         1.56f},
        {"word operator",
         R"(["g", [["i", "a"], ["o", "mod"], ["i", "b"]]])",
         {S, S, true},
         {{"mod", 0.78f}, {"b", 2.56f}},
         3.06f},
        {"after an opening bracket",
         R"(["g", [["r", "("], ["o", "+"], ["i", "x"]]])",
         {S, S, true},
         {{"+", 0.5f}, {"x", 1.0f}},
         1.5f},
        {"after a closing bracket",
         R"j(["g", [["r", ")"], ["o", "+"], ["i", "x"]]])j",
         {S, S, true},
         {{"+", 0.72f}, {"x", 1.44f}},
         1.94f},
        {"after an operator",
         R"(["g", [["o", "="], ["o", "−"], ["n", "1"]]])",
         {S, S, true},
         {{"−", 1.06f}, {"1", 1.56f}},
         2.06f},
        {"after punctuation",
         R"(["g", [["p", ","], ["o", "±"], ["n", "1"]]])",
         {S, S, true},
         {{"±", 0.67f}, {"1", 1.17f}},
         1.67f},
        {"after a space",
         R"(["g", [["s", 1], ["o", "×"], ["n", "1"]]])",
         {S, S, true},
         {{"×", 1.0f}, {"1", 1.5f}},
         2.0f},
        {"two-character infix text is a relation",
         R"(["g", [["i", "a"], ["o", "+-"], ["i", "b"]]])",
         {S, S, true},
         {{"+-", 0.78f}, {"b", 2.06f}},
         2.56f},
        {"reduced size, not display",
         R"(["g", [["i", "a"], ["o", "−"], ["i", "b"]]])",
         {ss * S, S, false},
         {{"a", 0.0f}, {"−", ss * (0.5f + 0.6f * 0.22f)}, {"b", ss * (1.0f + 1.2f * 0.22f)}},
         ss * (1.5f + 1.2f * 0.22f)},
        {"reduced size in display keeps full spaces",
         R"(["g", [["i", "a"], ["o", "="], ["i", "b"]]])",
         {ss * S, S, true},
         {{"=", ss * 0.78f}},
         ss * 2.06f},
        {"full size, not display",
         R"(["g", [["i", "a"], ["o", "="], ["i", "b"]]])",
         {S, S, false},
         {{"=", 0.78f}},
         2.06f},
        {"punctuation",
         R"(["g", [["i", "a"], ["p", ","], ["i", "b"]]])",
         {S, S, true},
         {{",", 0.5f}, {"b", 1.17f}},
         1.67f},
        {"word after a number and before an identifier",
         R"(["g", [["n", "2"], ["r", "log"], ["i", "x"]]])",
         {S, S, true},
         {{"log", 0.7f}, {"x", 2.4f}},
         2.9f},
        {"word before a bracket",
         R"(["g", [["r", "sin"], ["r", "("], ["i", "x"]]])",
         {S, S, true},
         {{"(", 1.5f}},
         2.5f},
        {"word after a closing bracket",
         R"j(["g", [["r", ")"], ["r", "cos"]]])j",
         {S, S, true},
         {{"cos", 0.7f}},
         2.2f},
        {"word after an opening bracket",
         R"(["g", [["r", "("], ["r", "cos"]]])",
         {S, S, true},
         {{"cos", 0.5f}},
         2.0f},
        {"word after a word", R"(["g", [["r", "ab"], ["r", "cd"]]])", {S, S, true}, {{"cd", 1.0f}}, 2.0f},
        {"word of another script before a fraction",
         R"(["g", [["r", "ΔΣ"], ["f", ["n", "1"], ["n", "2"]]]])",
         {S, S, true},
         {{"ΔΣ", 0.0f}, {"1", 1.32f}},
         1.2f + 0.74f},
        {"a single letter is no word",
         R"(["g", [["n", "2"], ["r", "x"], ["i", "y"]]])",
         {S, S, true},
         {{"x", 0.5f}, {"y", 1.0f}},
         1.5f},
        {"letters and digits are no word",
         R"(["g", [["n", "2"], ["r", "x2"], ["i", "y"]]])",
         {S, S, true},
         {{"x2", 0.5f}, {"y", 1.5f}},
         2.0f},
        {"prose between symbols has a word space each side",
         R"(["g", [["r", "]"], ["t", "for"], ["i", "x"]]])",
         {S, S, true},
         {{"for", 0.78f}, {"x", 0.78f + 1.41f + 0.28f}},
         0.78f + 1.41f + 0.28f + 0.5f},
        {"prose after an operator takes only the operator's space",
         R"(["g", [["o", "="], ["t", "if"], ["i", "x"]]])",
         {S, S, true},
         {{"if", 1.06f}, {"x", 1.06f + 0.94f + 0.28f}},
         1.06f + 0.94f + 0.28f + 0.5f},
        {"non-nodes are skipped",
         R"(["g", [["i", "a"], 5, ["o", "−"], ["i", "b"]]])",
         {S, S, true},
         {{"−", 0.72f}},
         1.94f},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f;
        // Laid out directly instead of through lay(), which would first expect the tree to
        // validate; one row holds a bare 5 among its nodes.
        FormulaLayout l = layout_formula(f.ctx, J(row.tree), row.style);
        for (auto [text, start] : row.starts)
            EXPECT_NEAR(text_of(l, text).x, start * S, kTol) << text;
        EXPECT_NEAR(l.width, row.width * S, kTol);
    }
}

TEST(FormulaRows, TakeTheHighestAscentAndDeepestDescent) {
    Fixture f;
    // The two heights come from different children: 0.74 from f and 0.22 from g. The width is
    // three letters of 0.5 plus a space of 1, or 52.5 points.
    FormulaLayout l = f.lay(R"(["g", [["i", "x"], ["i", "f"], ["i", "g"], ["s", 1]]])");
    EXPECT_NEAR(l.ascent, 0.74f * S, kTol);
    EXPECT_NEAR(l.descent, 0.22f * S, kTol);
    EXPECT_NEAR(l.width, 2.5f * S, kTol);
    // Every text of a row sits on one baseline.
    for (const auto &t : texts(l))
        EXPECT_NEAR(t.y, -0.8f * S, kTol) << t.text;
}

TEST(ExtendRow, MovesRunsAndWidensHeightsButNotWidth) {
    FormulaLayout row;
    // A width that differs from the child's 100 shows that extend_row leaves it alone; advancing
    // the row is up to the caller.
    row.width = 7.0f;
    FormulaLayout child;
    child.ascent = 5.0f;
    child.descent = 1.0f;
    child.width = 100.0f;
    child.runs.push_back(FormulaRun{FormulaRun::Bar{{1.0f, 2.0f}, {3.0f, 4.0f}}});
    child.runs.push_back(FormulaRun{FormulaRun::Stroke{{{0.0f, 0.0f}, {1.0f, 1.0f}}, 2.0f}});
    child.runs.push_back(FormulaRun{FormulaRun::Dot{{1.0f, 1.0f}, 0.5f}});
    child.runs.push_back(FormulaRun{FormulaRun::Ring{{2.0f, 2.0f}, 0.5f, 0.1f}});
    // The child moves right by 10 and up by 3. Its top is then 5 + 3 = 8 above the baseline, and
    // its bottom is 1 − 3 = −2 below it, which cannot pull the descent under the 0 already there.
    extend_row(row, child, 10.0f, -3.0f);
    EXPECT_EQ(row.width, 7.0f);
    EXPECT_EQ(row.ascent, 8.0f);
    EXPECT_EQ(row.descent, 0.0f);
    // Each point moves by (10, −3), so the bar's (1, 2) becomes (11, −1). Widths and radii are
    // lengths and stay as they were.
    EXPECT_EQ(testing::describe(row), "box 7.000 8.000 0.000 false\n"
                                      "bar 11.000 -1.000 13.000 1.000\n"
                                      "stroke 2.000 (10.000 -3.000) (11.000 -2.000)\n"
                                      "dot 11.000 -2.000 r 0.500\n"
                                      "ring 12.000 -1.000 r 0.500 w 0.100\n");
    // Moved down by 4, the child reaches only 5 − 4 = 1 above the baseline, so the ascent stays 8,
    // and 1 + 4 = 5 below it, which becomes the descent.
    extend_row(row, child, 0.0f, 4.0f);
    EXPECT_EQ(row.ascent, 8.0f);
    EXPECT_EQ(row.descent, 5.0f);
    // A NaN candidate is ignored.
    FormulaLayout odd;
    odd.ascent = std::nanf("");
    odd.descent = std::nanf("");
    extend_row(row, odd, 0.0f, 0.0f);
    EXPECT_EQ(row.ascent, 8.0f);
    EXPECT_EQ(row.descent, 5.0f);
}

TEST(FormulaFractions, PlacePartsAroundTheAxisAndDrawTheRuleUnlessZero) {
    Fixture f;
    const float t = 0.055f * S; // 1.155, above the 1-point floor
    FormulaLayout l = f.lay(R"(["f", ["n", "1"], ["n", "22"]])");
    // The wider part, "22" at 1.0 s, plus 0.12 s on either side: 26.04.
    const float w = 0.24f * S + 1.0f * S;
    EXPECT_NEAR(l.width, w, kTol);
    // Numerator bottom (its descent) sits gap + half rule above the axis; denominator top likewise below.
    const float num_dy = -(0.3f * S + t / 2 + 0.16f * S + 0.02f * S);
    // Both shifts move a baseline. The rule is centred on an axis 0.3 s above the row's baseline,
    // and the denominator's own ascent has to clear it: 0.5775 − 6.3 + 3.36 + 15.54 = 13.1775. The
    // numerator goes up by 6.3 + 0.5775 + 3.36 + 0.42 = 10.6575.
    const float den_dy = t / 2 - 0.3f * S + 0.16f * S + 0.74f * S;
    // The narrower part is centred: (26.04 − 10.5) / 2 = 7.77.
    EXPECT_NEAR(text_of(l, "1").x, (w - 0.5f * S) / 2, kTol);
    EXPECT_NEAR(text_of(l, "1").y, num_dy - 0.8f * S, kTol);
    EXPECT_NEAR(text_of(l, "22").x, 0.12f * S, kTol);
    EXPECT_NEAR(text_of(l, "22").y, den_dy - 0.8f * S, kTol);
    // The box reaches from the top of the shifted numerator, 15.54 + 10.6575 = 26.1975 up, to the
    // bottom of the shifted denominator, 0.42 + 13.1775 = 13.5975 down.
    EXPECT_NEAR(l.ascent, 0.74f * S - num_dy, kTol);
    EXPECT_NEAR(l.descent, 0.02f * S + den_dy, kTol);
    auto bars = testing::shapes<FormulaRun::Bar>(l);
    ASSERT_EQ(bars.size(), 1u);
    // The rule stops 0.06 s short of the box at both ends, so it still overhangs the widest part
    // by 0.06 s.
    EXPECT_NEAR(bars[0].p0.x, 0.06f * S, kTol);
    EXPECT_NEAR(bars[0].p0.y, -0.3f * S - t / 2, kTol);
    EXPECT_NEAR(bars[0].p1.x, w - 0.06f * S, kTol);
    EXPECT_NEAR(bars[0].p1.y, t / 2 - 0.3f * S, kTol);

    // The optional third argument, written with its leading comma so that an empty string leaves a
    // fraction of two arguments.
    struct Row {
        const char *rule;
        bool bar;
    };
    // The bar goes away for an integer zero, with or without a sign. A zero written as 0.0 or 0e0
    // is not an integer literal and keeps the bar, as do null, a string and a missing argument.
    const Row rules[] = {{"", true},        {", 0", false}, {", -0", false},  {", 0.0", true},
                         {", \"x\"", true}, {", 1", true},  {", null", true}, {", 0e0", true}};
    for (const Row &row : rules) {
        SCOPED_TRACE(row.rule);
        std::string tree = fmt::format(R"(["f", ["n", "1"], ["n", "2"]{}])", row.rule);
        EXPECT_EQ(testing::shapes<FormulaRun::Bar>(f.lay(tree)).size(), row.bar ? 1u : 0u);
    }

    // A thin rule never gets thinner than one point.
    FormulaLayout small = f.lay(R"(["f", ["n", "1"], ["n", "2"]])", {10.0f, 10.0f, true});
    // At size 10 the rule would be 0.055 × 10 = 0.55 thick, so the floor of 1 applies.
    auto small_bar = testing::shapes<FormulaRun::Bar>(small)[0];
    EXPECT_NEAR(small_bar.p1.y - small_bar.p0.y, 1.0f, kTol);
}

TEST(FormulaFractions, NestedFractionsShrinkTheirPartsAndGap) {
    Fixture f;
    FormulaLayout l = f.lay(R"(["f", ["f", ["n", "1"], ["n", "2"]], ["n", "3"]])");
    const float part = 0.71f * S;
    // The outer fraction is in display style and keeps its parts at full size, so "3" stays at 21.
    // Its numerator is no longer in display style, and the inner parts shrink to 0.71 × 21 =
    // 14.91.
    EXPECT_NEAR(text_of(l, "1").size, part, kTol);
    EXPECT_NEAR(text_of(l, "3").size, S, kTol);
    // Inside the outer numerator the inner fraction's numerator bottom is 0.1 s from its rule.
    FormulaLayout inner = layout_formula(f.ctx, J(R"(["f", ["n", "1"], ["n", "2"]])"), {S, S, false});
    const float t = 0.055f * S;
    // Outside display the gap is 0.1 s instead of 0.16 s. The gap and the axis scale with the
    // fraction's size, the descent and the baseline offset with the reduced part: −(6.3 + 0.5775 +
    // 2.1 + 0.2982) − 11.928 = −21.2037.
    EXPECT_NEAR(text_of(inner, "1").y, -(0.3f * S + t / 2 + 0.1f * S + 0.02f * part) - 0.8f * part, kTol);
    // A small base keeps parts at half the base size at least.
    FormulaLayout tiny = layout_formula(f.ctx, J(R"(["f", ["n", "1"], ["n", "2"]])"), {8.0f, 20.0f, false});
    // 0.71 × 8 = 5.68 is below half of the base size 20, so the part is set at 10.
    EXPECT_NEAR(text_of(tiny, "1").size, 10.0f, kTol);
}

TEST(FormulaRoots, DrawTheSignOverTheBody) {
    Fixture f;
    FormulaLayout l = f.lay(R"(["q", ["i", "x"]])");
    // The sign's height and depth follow the body, with 0.16 s of room above it and 0.04 s below:
    // h = 14.7 and d = 1.26.
    const float h = 0.54f * S + 0.16f * S;
    const float d = 0.02f * S + 0.04f * S;
    const float w0 = 0.62f * S;
    const float sw = 0.06f * S;
    // Comparing the whole description also fixes the run order, with the sign before the body. The
    // stroke dips to d, climbs to −h at w0 = 13.02 and runs on to 25.62, 0.1 s past the end of the
    // body's width; the box ends at 10.5 + 13.02 + 3.36 = 26.88. Its ascent adds the full stroke
    // width to h, giving 15.96.
    EXPECT_EQ(
        testing::describe(l),
        fmt::format(
            "box {:.3f} {:.3f} {:.3f} false\n"
            "stroke {:.3f} (0.000 {:.3f}) ({:.3f} {:.3f}) ({:.3f} {:.3f}) ({:.3f} {:.3f}) ({:.3f} {:.3f})\n"
            "text 'x' 21.000 at {:.3f} {:.3f}\n",
            0.5f * S + w0 + 0.16f * S, h + sw, d, sw, -0.3f * h, 0.18f * w0, -0.4f * h, 0.48f * w0, d, w0, -h,
            w0 + 0.5f * S + 0.1f * S, -h, w0 + 0.05f * S, -0.8f * S));

    // The index is set at 0.71 of the script size, and a wide index pushes the sign right.
    FormulaLayout indexed = f.lay(R"(["q", ["i", "x"], ["n", "333"]])");
    const float isz = 0.71f * 0.71f * S;
    // The index may overlap the first 0.35 of the sign's width. "333" is 15.879 wide and 0.35 ×
    // 13.02 = 4.557 of that fits, so the sign and body move right by the remaining 11.322.
    const float k = 1.5f * isz - 0.35f * w0;
    // Makes sure the sample really is a wide index; otherwise the checks below would say nothing
    // about the shift.
    ASSERT_GT(k, 0.0f);
    EXPECT_NEAR(text_of(indexed, "333").size, isz, kTol);
    EXPECT_NEAR(text_of(indexed, "333").x, 0.0f, kTol);
    // The bottom of the index sits 0.15 h + 0.1 s above the baseline: −(2.205 + 0.2117 + 2.1) −
    // 8.4689 = −12.9856.
    EXPECT_NEAR(text_of(indexed, "333").y, -(0.15f * h + 0.02f * isz + 0.1f * S) - 0.8f * isz, kTol);
    EXPECT_NEAR(text_of(indexed, "x").x, k + w0 + 0.05f * S, kTol);
    EXPECT_NEAR(indexed.width, 0.5f * S + w0 + k + 0.16f * S, kTol);
    EXPECT_NEAR(testing::shapes<FormulaRun::Stroke>(indexed)[0].points[0].x, k, kTol);
    // A narrow index leaves the sign where it was.
    FormulaLayout narrow = f.lay(R"(["q", ["i", "x"], ["s", 0]])");
    // An index of no width would give a shift of −4.557; it counts as 0, so the width equals that
    // of the plain root.
    EXPECT_NEAR(narrow.width, l.width, kTol);
}

TEST(FormulaScripts, ShiftScriptsByTheBaseAndEachOther) {
    Fixture f;
    const float ss = 0.71f * S;
    FormulaLayout sup = f.lay(R"(["^", ["i", "x"], ["n", "2"]])");
    EXPECT_NEAR(text_of(sup, "2").size, ss, kTol);
    // After a single italic letter the superscript is kerned by 0.06 s. Other bases get 0.02 s, as
    // the fraction below shows.
    EXPECT_NEAR(text_of(sup, "2").x, 0.5f * S + 0.06f * S, kTol);
    EXPECT_NEAR(text_of(sup, "2").y, -0.42f * S - 0.8f * ss, kTol);
    // Base, kern, script and 0.04 s of room after it: 10.5 + 1.26 + 7.455 + 0.84 = 20.055.
    EXPECT_NEAR(sup.width, 0.5f * S + 0.06f * S + 0.5f * ss + 0.04f * S, kTol);
    EXPECT_FALSE(sup.single_letter);

    // A tall base raises the superscript: base ascent − 0.3 s.
    FormulaLayout tall = f.lay(R"(["^", ["f", ["n", "1"], ["n", "2"]], ["n", "3"]])");
    FormulaLayout frac = f.lay(R"(["f", ["n", "1"], ["n", "2"]])");
    // The fraction rises 26.1975, so the shift is 26.1975 − 6.3 = 19.8975. For a plain x the same
    // rule gives only 0.24 s, and the least shift of 0.42 s wins.
    EXPECT_NEAR(text_of(tall, "3").y, -(frac.ascent - 0.3f * S) - 0.8f * ss, kTol);
    EXPECT_NEAR(text_of(tall, "3").x, frac.width + 0.02f * S, kTol);

    FormulaLayout sub = f.lay(R"(["_", ["i", "x"], ["n", "2"]])");
    // A subscript is kerned by 0.02 s even after a single italic letter.
    EXPECT_NEAR(text_of(sub, "2").x, 0.52f * S, kTol);
    EXPECT_NEAR(text_of(sub, "2").y, 0.18f * S - 0.8f * ss, kTol);

    // Both scripts: the subscript goes at least 0.25 s down.
    FormulaLayout both = f.lay(R"(["^_", ["i", "x"], ["n", "1"], ["n", "2"]])");
    // The gap between these two digits is 8.5218 − 5.7834 = 2.7384, just over 0.12 s = 2.52, so
    // neither script moves any further.
    EXPECT_NEAR(text_of(both, "1").y, 0.25f * S - 0.8f * ss, kTol);
    EXPECT_NEAR(text_of(both, "2").y, -0.42f * S - 0.8f * ss, kTol);
    // A deep superscript over a tall subscript: the subscript moves down until the gap is 0.12 s.
    FormulaLayout crowded = f.lay(R"(["^_", ["i", "x"], ["n", "1"], ["g", [["i", "y"]]]])");
    const float u = 0.42f * S;
    // Bottom of the superscript minus top of the subscript, both as heights above the baseline:
    // 5.5398 − 5.7834 = −0.2436. A negative gap means that the two would overlap.
    const float gap = (u - 0.22f * ss) - (0.74f * ss - 0.25f * S);
    ASSERT_LT(gap, 0.12f * S);
    // The subscript takes up the whole shortfall and the superscript stays: 5.25 + 2.52 + 0.2436 =
    // 8.0136.
    const float v = 0.25f * S + 0.12f * S - gap;
    EXPECT_NEAR(text_of(crowded, "1").y, v - 0.8f * ss, kTol);
    // Checks the expected v itself, not the layout: with that shift the gap comes out at exactly
    // 0.12 s.
    EXPECT_NEAR((u - 0.22f * ss) - (0.74f * ss - v), 0.12f * S, kTol);

    // Half the base size bounds the script size from below.
    FormulaLayout small = layout_formula(f.ctx, J(R"(["^", ["i", "x"], ["n", "2"]])"), {10.0f, 30.0f, false});
    // 0.71 × 10 = 7.1 would be less than half of the base size 30, so the script is set at 15.
    EXPECT_NEAR(text_of(small, "2").size, 15.0f, kTol);
}

TEST(FormulaScripts, PrimesHugTheBase) {
    Fixture f;
    FormulaLayout l = f.lay(R"(["^", ["i", "f"], ["r", "′"]])");
    ASSERT_EQ(texts(l).size(), 2u);
    // A prime is set at 0.92 of the size, not at script size, and is raised by only 0.06 s.
    const float psz = 0.92f * S;
    EXPECT_NEAR(text_of(l, "′").size, psz, kTol);
    EXPECT_NEAR(text_of(l, "′").x, 0.5f * S + 0.17f * S, kTol);
    EXPECT_NEAR(text_of(l, "′").y, -0.06f * S - 0.8f * psz, kTol);
    // Nothing is added after a prime, unlike the 0.04 s after an ordinary script: 14.07 + 9.66 =
    // 23.73.
    EXPECT_NEAR(l.width, 0.67f * S + 0.5f * psz, kTol);
    EXPECT_FALSE(l.single_letter);

    // After anything but a single italic letter the kern is 0.04 s.
    FormulaLayout upright = f.lay(R"(["^", ["r", "f"], ["r", "″"]])");
    // The base is the same letter f, but its tag "r" does not make it a single italic letter.
    EXPECT_NEAR(text_of(upright, "″").x, 0.54f * S, kTol);

    // The rest of a group after the prime becomes the superscript, kerned as after a non-letter.
    FormulaLayout rest = f.lay(R"(["^", ["i", "f"], ["g", [["r", "‴"], ["i", "n"]]]])");
    const float prime_end = 0.67f * S + 0.5f * psz;
    // Base and prime together act as the new base, which has no single-letter flag, so the kern is
    // 0.02 s: 23.73 + 0.42 = 24.15.
    EXPECT_NEAR(text_of(rest, "n").x, prime_end + 0.02f * S, kTol);
    EXPECT_NEAR(text_of(rest, "n").size, 0.71f * S, kTol);

    // A prime with a subscript keeps the subscript.
    FormulaLayout with_sub = f.lay(R"(["^_", ["i", "f"], ["n", "0"], ["r", "′"]])");
    // The arguments of "^_" are base, subscript, superscript, so the prime is the last one. The
    // subscript starts after the prime, not under it.
    EXPECT_NEAR(text_of(with_sub, "0").x, prime_end + 0.02f * S, kTol);
    // Base, prime and subscript: the prime must not be set a second time as a superscript.
    EXPECT_EQ(texts(with_sub).size(), 3u);

    // Other text is an ordinary superscript.
    FormulaLayout plain = f.lay(R"(["^", ["i", "f"], ["r", "'"]])");
    // An ASCII apostrophe is not taken for a prime and gets the ordinary script size.
    EXPECT_NEAR(text_of(plain, "'").size, 0.71f * S, kTol);
}

// Compares a scripted operator with the same operator given its limits directly, so no positions
// need to be worked out here.
TEST(FormulaScripts, ScriptsOnALargeOperatorBecomeItsLimits) {
    struct Row {
        const char *scripted;
        const char *limits;
    };
    // The second row starts with a lower limit of 9 and ends with none: the scripts replace both
    // limits of the operator, including the one for which no script is given.
    const Row rows[] = {
        {R"(["_", ["L", "∑", null, null], ["i", "k"]])", R"(["L", "∑", ["i", "k"], null])"},
        {R"(["^", ["L", "∑", ["n", "9"], null], ["i", "N"]])", R"(["L", "∑", null, ["i", "N"]])"},
        {R"(["^_", ["L", "∫", null, null], ["n", "0"], ["n", "1"]])",
         R"(["L", "∫", ["n", "0"], ["n", "1"]])"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.scripted);
        // Tried with and without display style, so that the equality holds for either kind of
        // operator layout.
        for (bool display : {true, false}) {
            Fixture f;
            EXPECT_EQ(testing::describe(f.lay(row.scripted, {S, S, display})),
                      testing::describe(f.lay(row.limits, {S, S, display})));
        }
    }
}

TEST(FormulaLayout, TreesDeeperThanTheBoundLayOutEmptyBelowIt) {
    quvo::Json node = J(R"(["i", "x"])");
    // Each pass wraps the node in one more group, which puts the only letter well below the depth
    // bound. A run in the result would mean that layout went past the bound.
    for (int i = 0; i < kMaxFormulaDepth + 50; ++i)
        node = quvo::Json::array({quvo::Json::string("g"), quvo::Json::array({node})});
    Fixture f;
    FormulaLayout l = layout_formula(f.ctx, node, {S, S, true});
    EXPECT_TRUE(l.runs.empty());
    // The depth lives in the context and has to return to 0 even when a tree is cut off; a
    // leftover would bring later layouts in the same context to the bound too early.
    EXPECT_EQ(f.ctx.depth, 0);
}

// Random trees of every node kind, some malformed: validation never faults, and every tree that
// passes lays out to finite boxes with finite drawing items.
TEST(FormulaLayout, RandomTreesValidateAndLayOutFinite) {
    // A fixed seed gives the same trees on each run, so a failure can be repeated. The seed must
    // not be 0, because shifts and exclusive ors would keep the state at 0 for good.
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    // Returns a value from 0 to n − 1; n must not be 0.
    auto next = [&](std::uint32_t n) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<std::uint32_t>(state % n);
    };
    const char *texts[] = {"x", "f", "log", "∑", "∫", "min", "(", ")", "′", "", "−", "=", "ab"};
    const char *tags[] = {"g", "i", "k", "r", "n",  "o", "p", "t", "s",
                          "f", "q", "^", "_", "^_", "a", "d", "L", "m"};
    const char *names[] = {"hat", "bar", "vec", "dot", "ddot", "ring", "tilde"};
    const char *delims[] = {"(", ")", "[", "]", "{", "}", "|", "‖", "⟨", "⟩", "⌊", "⌋", "⌈", "⌉", "", "x"};
    // A std::function, because the lambda has to call itself by name.
    std::function<quvo::Json(int)> tree = [&](int depth) -> quvo::Json {
        using quvo::Json;
        auto text = [&] { return Json::string(texts[next(std::size(texts))]); };
        // Returns a leaf one time in four, and without drawing once depth is above 5. The deepest
        // call is therefore tree(6), whose children are all leaves, and the recursion ends.
        auto child = [&] {
            return depth > 5 || next(4) == 0 ? Json::array({Json::string("i"), text()}) : tree(depth + 1);
        };
        const std::string tag = tags[next(std::size(tags))];
        Json node = Json::array({Json::string(tag)});
        if (tag == "g") {
            Json list = Json::array();
            // The count is drawn once, in the initialiser, and gives 0 to 4 children, so empty
            // groups occur too.
            for (std::uint32_t i = next(5); i > 0; --i)
                list.push_back(child());
            node.push_back(std::move(list));
        } else if (tag == "s") {
            // Widths run from −0.5 to 2.49, so negative spaces are covered as well.
            node.push_back(Json::number(static_cast<double>(next(300)) / 100.0 - 0.5));
        } else if (tag == "f" || tag == "^" || tag == "_") {
            node.push_back(child());
            node.push_back(child());
            if (tag == "f" && next(2))
                node.push_back(Json::integer(next(2)));
        } else if (tag == "q" || tag == "^_") {
            // A root gets one or two children, the second being its index; "^_" gets three.
            for (std::uint32_t i = tag == "q" ? 1 + next(2) : 3; i > 0; --i)
                node.push_back(child());
        } else if (tag == "a") {
            node.push_back(Json::string(names[next(std::size(names))]));
            node.push_back(child());
        } else if (tag == "d") {
            node.push_back(Json::string(delims[next(std::size(delims))]));
            node.push_back(Json::string(delims[next(std::size(delims))]));
            node.push_back(child());
        } else if (tag == "L") {
            node.push_back(text());
            node.push_back(next(2) ? child() : Json::null());
            node.push_back(next(2) ? child() : Json::null());
        } else if (tag == "m") {
            // Zero to three rows of zero to three cells each, so rows can be empty or of unequal
            // length. About one row in eight is replaced by a bare number to give validation a
            // malformed one.
            Json rows = Json::array();
            for (std::uint32_t r = next(4); r > 0; --r) {
                Json row = Json::array();
                for (std::uint32_t c = next(4); c > 0; --c)
                    row.push_back(child());
                rows.push_back(next(8) ? std::move(row) : Json::integer(3));
            }
            node.push_back(std::move(rows));
            node.push_back(Json::string(delims[next(std::size(delims))]));
            node.push_back(Json::string(delims[next(std::size(delims))]));
            node.push_back(Json::string(next(2) ? "rl" : "l"));
        } else {
            node.push_back(text());
        }
        // Now and then an extra or a missing argument.
        if (next(16) == 0)
            node.push_back(Json::integer(1));
        else if (next(16) == 0 && node.as_array().size() > 1)
            node.as_array().pop_back();
        // One node in sixteen has gained an argument, and one in sixteen of the others has lost
        // its last. The size check keeps the tag in place, so a node is never an empty array.
        return node;
    };
    auto finite = [](FormulaPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    int valid = 0;
    for (int i = 0; i < 3000; ++i) {
        quvo::Json node = tree(0);
        // Prints the tree as JSON with a failure, ready to be passed to J() in a test of its own.
        SCOPED_TRACE(quvo::json_write(node));
        // A value here is an error. Finite results are expected only of trees that pass, so a
        // rejected one is not laid out.
        if (validate_formula(node))
            continue;
        ++valid;
        for (bool display : {true, false}) {
            Fixture f;
            FormulaLayout l = layout_formula(f.ctx, node, {S, S, display});
            // Fatal, so the first box that is not finite ends the test; the shape checks below are
            // not and report each bad item.
            ASSERT_TRUE(std::isfinite(l.width) && std::isfinite(l.ascent) && std::isfinite(l.descent));
            for (const FormulaRun &run : l.runs) {
                // The last branch takes the dot and the ring, which both have a centre. A new kind
                // of shape without one would fail to compile here and so ask for its own check.
                std::visit(
                    [&](const auto &shape) {
                        using T = std::decay_t<decltype(shape)>;
                        if constexpr (std::is_same_v<T, FormulaRun::Text>)
                            EXPECT_TRUE(finite(shape.pos));
                        else if constexpr (std::is_same_v<T, FormulaRun::Bar>)
                            EXPECT_TRUE(finite(shape.p0) && finite(shape.p1));
                        else if constexpr (std::is_same_v<T, FormulaRun::Stroke>)
                            EXPECT_TRUE(std::all_of(shape.points.begin(), shape.points.end(), finite));
                        else
                            EXPECT_TRUE(finite(shape.centre));
                    },
                    run.shape);
            }
        }
    }
    // The generator must reach layout often enough to mean something.
    EXPECT_GT(valid, 1000);
}

} // namespace
} // namespace kolvane
