// Math-tree validation, the self-test's size check and its number texts.
#include "views/formula.hpp"

#include "fake_shaper.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kolvane {
namespace {

using quvo::Json;

Json J(std::string_view text) {
    auto parsed = quvo::json_parse(text);
    EXPECT_TRUE(parsed) << text;
    return parsed ? *parsed : Json();
}

// Every error text, in the order the walk meets the errors; "" marks a valid tree.
TEST(ValidateFormula, ReportsTheFirstErrorOfTheWalk) {
    struct Row {
        const char *tree;
        const char *error;
    };
    const Row rows[] = {
        {R"(["s"])", "s: em"},
        {R"(["s", "1"])", "s: em"},
        {R"(["s", null])", "s: em"},
        {R"(["s", 1e400])", "s: em"},
        {R"(["s", 0])", ""},
        {R"(["s", -0.25])", ""},
        {R"(["f", ["i", "x"]])", "unknown node f with 1 arguments"},
        {R"(["^", ["i", "a"], ["i", "b"], ["i", "c"]])", "unknown node ^ with 3 arguments"},
        {R"(["_", ["i", "a"]])", "unknown node _ with 1 arguments"},
        {R"(["^_", ["i", "a"], ["i", "b"]])", "unknown node ^_ with 2 arguments"},
        {R"(["xy", 1])", "unknown node xy with 1 arguments"},
        {R"(["ab"])", "unknown node ab with 0 arguments"},
        {R"(["Z", 1])", "unknown node Z with 1 arguments"},
        {R"(["", 1])", "unknown node  with 1 arguments"},
        {R"(["q"])", "unknown node q with 0 arguments"},
        {R"(["a", "hat"])", "unknown node a with 1 arguments"},
        {R"j(["d", "(", ")"])j", "unknown node d with 2 arguments"},
        {R"(["L", "∑", null])", "unknown node L with 2 arguments"},
        {R"(["m", [], "("])", "unknown node m with 2 arguments"},
        {R"(["r"])", "r: text"},
        {R"(["i", 5])", "i: text"},
        {R"(["t", null])", "t: text"},
        {R"(["r", "x", 5])", ""},
        {R"(["a", 3, ["i", "x"]])", "a: text"},
        {R"(["d", "(", null, ["i", "x"]])", "d: text"},
        {R"(["L", 1, null, null])", "L: text"},
        {R"(["g", ["i", "x"]])", R"(not a node: "i")"},
        {R"(["g"])", "g: row"},
        {R"(["g", "x"])", "g: row"},
        {R"j(["m", 5, "(", ")"])j", "m: rows"},
        {R"j(["m", [5], "(", ")"])j", "m: row"},
        {R"(["m", [[["i", "a"]]], "(", 7])", "m: text"},
        // The cells are checked before the delimiter texts.
        {R"(["m", [[["f"]]], "(", 7])", "unknown node f with 0 arguments"},
        {R"j(["m", [[["i", "a"], ["i", "b"]], [["i", "c"]]], "(", ")", 9])j", ""},
        {"42", "not a node: 42"},
        {"[]", "not a node: []"},
        {"[1, 2]", "not a node: [1,2]"},
        {R"({"a": 1})", R"(not a node: {"a":1})"},
        {R"(["g", [["i", "a"], 7, ["r"]]])", "not a node: 7"},
        // Depth first, arguments left to right.
        {R"(["f", ["r"], ["s"]])", "r: text"},
        {R"(["^_", ["i", "x"], ["s"], ["r"]])", "s: em"},
        {R"(["L", "∑", ["k"], ["n"]])", "k: text"},
        {R"(["L", "∑", null, ["n"]])", "n: text"},
        {R"(["q", ["i", "x"], ["o"]])", "o: text"},
        {R"(["f", ["n", "1"], ["n", "2"], "anything"])", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.tree);
        std::optional<std::string> error = validate_formula(J(row.tree));
        EXPECT_EQ(error.value_or(""), row.error);
    }
}

Json nested(int depth) {
    Json node = Json::array({Json::string("i"), Json::string("x")});
    for (int i = 1; i < depth; ++i) {
        Json row = Json::array();
        row.push_back(std::move(node));
        Json group = Json::array();
        group.push_back(Json::string("g"));
        group.push_back(std::move(row));
        node = std::move(group);
    }
    return node;
}

// A tree deeper than the bound is refused before the walk goes further, so it cannot exhaust the stack.
TEST(ValidateFormula, RefusesTreesNestedDeeperThanTheBound) {
    EXPECT_EQ(validate_formula(nested(kMaxFormulaDepth)), std::nullopt);
    EXPECT_EQ(validate_formula(nested(kMaxFormulaDepth + 1)).value_or(""), "nested deeper than 200 levels");
    EXPECT_EQ(validate_formula(nested(5000)).value_or(""), "nested deeper than 200 levels");

    testing::FakeShaper shaper;
    auto deepest = check_formula(shaper, nested(kMaxFormulaDepth), 21.0f);
    ASSERT_TRUE(std::holds_alternative<FormulaExtent>(deepest));
    EXPECT_FLOAT_EQ(std::get<FormulaExtent>(deepest).width, 10.5f);
}

TEST(FormulaGroup, WrapsNodesInARow) {
    EXPECT_EQ(formula_group({J(R"(["i", "a"])"), J(R"(["n", "2"])")}),
              J(R"(["g", [["i", "a"], ["n", "2"]]])"));
    EXPECT_EQ(formula_group({}), J(R"(["g", []])"));
    EXPECT_EQ(space_node_error(), "s: em");
}

// Plain decimal, the shortest text that reads back to the same float.
TEST(FormulaNumberText, WritesShortestPlainDecimals) {
    struct Row {
        float x;
        const char *text;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Row rows[] = {
        {0.0f, "0"},
        {21.0f, "21"},
        {0.1f, "0.1"},
        {15.54f, "15.54"},
        {1e-7f, "0.0000001"},
        {1e20f, "100000000000000000000"},
        {-2.5f, "-2.5"},
        {16777217.0f, "16777216"},
        {std::nanf(""), "NaN"},
        {inf, "inf"},
        {-inf, "-inf"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(formula_number_text(row.x), row.text);
    }
}

TEST(CheckFormula, ReportsErrorsAndExtents) {
    testing::FakeShaper shaper;
    auto empty = check_formula(shaper, J(R"(["g", []])"), 21.0f);
    EXPECT_EQ(std::get<std::string>(empty), "empty or not finite: 0 x 0+0");

    auto space = check_formula(shaper, J(R"(["s", 0])"), 21.0f);
    EXPECT_EQ(std::get<std::string>(space), "empty or not finite: 0 x 0+0");

    auto invalid = check_formula(shaper, J(R"(["f", ["i", "x"]])"), 21.0f);
    EXPECT_EQ(std::get<std::string>(invalid), "unknown node f with 1 arguments");

    // An "s" amount that overflows a float makes the width infinite.
    auto huge = check_formula(shaper, J(R"(["s", 1e300])"), 21.0f);
    EXPECT_EQ(std::get<std::string>(huge), "empty or not finite: inf x 0+0");

    auto negative = check_formula(shaper, J(R"(["s", -1])"), 20.0f);
    EXPECT_EQ(std::get<std::string>(negative), "empty or not finite: -20 x 0+0");

    auto ok = check_formula(shaper, J(R"(["i", "f"])"), 21.0f);
    ASSERT_TRUE(std::holds_alternative<FormulaExtent>(ok));
    EXPECT_FLOAT_EQ(std::get<FormulaExtent>(ok).width, 10.5f);
    EXPECT_FLOAT_EQ(std::get<FormulaExtent>(ok).ascent, 0.74f * 21.0f);
    EXPECT_FLOAT_EQ(std::get<FormulaExtent>(ok).descent, 0.02f * 21.0f);
    // Laid out in white, the formula and the prose alike.
    for (const auto &call : shaper.calls)
        EXPECT_EQ(call.colour, formula_rgba(255, 255, 255));
}

} // namespace
} // namespace kolvane
