// Breaking main formulas into lines, fitting conditions, and the text shown in place of a formula.
#include "views/formula_widget.hpp"

#include "catalog/catalog.hpp"
#include "fake_shaper.hpp"
#include "formula_layout_support.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kolvane {
namespace {

using quvo::Json;
using testing::FakeShaper;
using testing::J;
using testing::text_of;

constexpr float kTol = 1e-3f;
constexpr float kChar = 10.5f; // one character at size 21 in the fake shaper

// An identifier of n characters: n × 10.5 wide at size 21.
std::string ident(int n, char c = 'x') {
    return fmt::format(R"(["i", "{}"])", std::string(std::size_t(n), c));
}

struct Fixture {
    FakeShaper shaper;
    FormulaContext ctx{shaper, formula_rgba(0, 0, 0), formula_rgba(0, 0, 0)};
};

TEST(BreakFormula, KeepsAFormulaThatFitsOnOneLine) {
    Fixture f;
    Json node = J(fmt::format(R"(["g", [{}, ["s", 1], {}]])", ident(10), ident(10)));
    auto lines = break_formula(f.ctx, node, 400.0f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].node, node);
    EXPECT_EQ(lines[0].size, 21.0f);
    EXPECT_NEAR(lines[0].layout.width, 20 * kChar + 21.0f, kTol);
}

// Segments cut at quad spaces; lines filled greedily with one-em joins where they fit.
TEST(BreakFormula, CutsAtQuadSpacesAndFillsLinesGreedily) {
    struct Row {
        const char *name;
        std::vector<int> segments; // character counts of the segments between quad spaces
        float limit;
        std::vector<std::vector<int>> lines;
    };
    const Row rows[] = {
        {"three wide segments, one per line", {19, 19, 19}, 400.0f, {{19}, {19}, {19}}},
        {"two short ones share a line", {14, 14, 28}, 400.0f, {{14, 14}, {28}}},
        {"a join that exactly fits", {18, 18, 3}, 399.0f, {{18, 18}, {3}}},
        {"a short one after a long one", {35, 5, 5}, 400.0f, {{35}, {5, 5}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::string items;
        for (int n : row.segments)
            items += (items.empty() ? "" : R"(, ["s", 1], )") + ident(n);
        Fixture f;
        auto lines = break_formula(f.ctx, J(fmt::format(R"(["g", [{}]])", items)), row.limit);
        ASSERT_EQ(lines.size(), row.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            std::vector<Json> expected;
            float width = 0.0f;
            for (int n : row.lines[i]) {
                if (!expected.empty()) {
                    expected.push_back(J(R"(["s", 1])"));
                    width += 21.0f;
                }
                expected.push_back(formula_group({J(ident(n))}));
                width += n * kChar;
            }
            EXPECT_EQ(lines[i].node, formula_group(expected));
            EXPECT_NEAR(lines[i].layout.width, width, kTol);
            EXPECT_EQ(lines[i].size, 21.0f);
        }
    }
}

TEST(BreakFormula, OnlySpacesOfAtLeastAQuadBreakAndALeadingOneStays) {
    Fixture f;
    Json node = J(fmt::format(R"(["g", [["s", 1.0], {}, ["s", 0.98], {}, ["s", 0.99], {}]])", ident(20),
                              ident(20), ident(20)));
    auto lines = break_formula(f.ctx, node, 500.0f);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].node, formula_group({formula_group(
                                 {J(R"(["s", 1.0])"), J(ident(20)), J(R"(["s", 0.98])"), J(ident(20))})}));
    EXPECT_EQ(lines[1].node, formula_group({formula_group({J(ident(20))})}));
}

TEST(BreakFormula, ShrinksAnOverlongLineDownToSeventyPercent) {
    struct Row {
        int chars;
        float size;
    };
    // 500 wide in 400: 0.8 of the size; 1050 wide: the 0.7 floor, and the line stays wider than 400.
    const Row rows[] = {{50, 21.0f * 400.0f / 525.0f}, {100, 0.7f * 21.0f}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.chars);
        Fixture f;
        auto lines = break_formula(f.ctx, J(ident(row.chars)), 400.0f);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NEAR(lines[0].size, row.size, kTol);
        EXPECT_NEAR(lines[0].layout.width, row.chars * 0.5f * row.size, kTol);
        EXPECT_EQ(lines[0].node, formula_group({J(ident(row.chars))}));
        // Laid out in display style at the new size: its text takes that size.
        EXPECT_NEAR(text_of(lines[0].layout, std::string(std::size_t(row.chars), 'x')).size, row.size, kTol);
    }
}

TEST(FitCondition, ShrinksWideConditionsNoFurtherThanTheFloor) {
    struct Row {
        int chars; // 7.75 wide each at 15.5
        float limit;
        float size;
    };
    const Row rows[] = {
        {10, 100.0f, 15.5f},
        {20, 124.0f, 12.4f},
        {40, 155.0f, 11.625f},
        {40, 80.0f, 11.625f},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.chars);
        Fixture f;
        FormulaLayout l = fit_condition(f.ctx, J(ident(row.chars)), row.limit);
        EXPECT_NEAR(text_of(l, std::string(std::size_t(row.chars), 'x')).size, row.size, kTol);
    }
    // Conditions are not display: a fraction's parts shrink.
    Fixture f;
    FormulaLayout frac = fit_condition(f.ctx, J(R"(["f", ["n", "1"], ["n", "2"]])"), 400.0f);
    EXPECT_NEAR(text_of(frac, "1").size, 0.71f * 15.5f, kTol);
}

// Main text at 20, centred in its line; raised runs at 13.2 on top, lowered ones at the bottom.
TEST(LayoutEqText, SetsRunsInOneWrappedParagraph) {
    FakeShaper shaper;
    const FormulaColour ink = formula_rgba(9, 8, 7);
    std::vector<EqRun> runs = {{"f", 0}, {"c", 2}, {" = ", 0}, {"2", 1}, {"x", 0}};
    FormulaLayout l = layout_eq_text(shaper, runs, ink, 1000.0f);
    EXPECT_NEAR(text_of(l, "f").y, 0.0f, kTol);
    EXPECT_NEAR(text_of(l, "c").x, 10.0f, kTol);
    EXPECT_NEAR(text_of(l, "c").y, 20.0f - 13.2f, kTol);
    EXPECT_NEAR(text_of(l, "c").size, 13.2f, kTol);
    EXPECT_NEAR(text_of(l, "2").y, 0.0f, kTol);
    EXPECT_NEAR(text_of(l, "x").x, 10.0f + 6.6f + 30.0f + 6.6f, kTol);
    EXPECT_NEAR(l.descent, 20.0f, kTol);
    EXPECT_EQ(l.ascent, 0.0f);
    for (const auto &call : shaper.calls) {
        EXPECT_EQ(call.family, "prose");
        EXPECT_EQ(call.colour, ink);
    }

    // Words wrap after their spaces; later lines start below earlier ones.
    FakeShaper narrow;
    std::vector<EqRun> long_runs = {{"aaaa bbbb ", 0}, {"cc", 1}, {"dddd", 0}};
    FormulaLayout wrapped = layout_eq_text(narrow, long_runs, ink, 110.0f);
    EXPECT_NEAR(text_of(wrapped, "aaaa ").y, 0.0f, kTol);
    EXPECT_NEAR(text_of(wrapped, "bbbb ").x, 50.0f, kTol);
    EXPECT_NEAR(text_of(wrapped, "cc").x, 0.0f, kTol);
    EXPECT_NEAR(text_of(wrapped, "cc").y, 20.0f, kTol);
    EXPECT_NEAR(text_of(wrapped, "dddd").x, 13.2f, kTol);
    EXPECT_NEAR(text_of(wrapped, "dddd").y, 20.0f, kTol);
    EXPECT_NEAR(wrapped.descent, 40.0f, kTol);
    EXPECT_NEAR(wrapped.width, 100.0f, kTol);
}

} // namespace
} // namespace kolvane
