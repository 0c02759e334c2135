#include "views/details_panel.hpp"

#include <gtest/gtest.h>

namespace kolvane {
namespace {

quvo::Json parse(std::string_view text) {
    auto parsed = quvo::json_parse(text);
    EXPECT_TRUE(parsed) << text;
    return parsed ? *parsed : quvo::Json();
}

TEST(DetailsBlocks, ExplanationOnlyForASolvedResult) {
    EXPECT_EQ(shown_explanation(std::nullopt), nullptr);
    ComputeResult r;
    r.explanation = "The alias lands at 1 kHz.";
    EXPECT_EQ(shown_explanation(r), nullptr);
    r.solved = true;
    ASSERT_NE(shown_explanation(r), nullptr);
    EXPECT_EQ(*shown_explanation(r), "The alias lands at 1 kHz.");
    r.explanation.reset();
    EXPECT_EQ(shown_explanation(r), nullptr);
}

// Long lists in an explanation show their first three and last two items and the count, cut only
// between items; short lists, index brackets and unclosed brackets stay as they are.
TEST(DetailsBlocks, LongListsShortenedBetweenItems) {
    auto numbers = [](int n, const char *unit = "") {
        std::string s = "[";
        for (int i = 0; i < n; ++i)
            s += (i ? ", " : "") + std::to_string(i) + ".0976311" + unit;
        return s + "]";
    };
    struct Case {
        std::string text, shown;
    };
    const Case cases[] = {
        {"w = " + numbers(10) + ".", "w = " + numbers(10) + "."},
        {"w = " + numbers(11) + ".",
         "w = [0.0976311, 1.0976311, 2.0976311, \u2026, 9.0976311, 10.0976311] (11 values)."},
        {"Given x = " + numbers(3000) + " Hz, X = " + numbers(12) + ". Method: X[k] = sum x[n].",
         "Given x = [0.0976311, 1.0976311, 2.0976311, \u2026, 2998.0976311, 2999.0976311] (3,000 values) Hz, "
         "X = [0.0976311, 1.0976311, 2.0976311, \u2026, 10.0976311, 11.0976311] (12 values). Method: X[k] = "
         "sum x[n]."},
        // Nested lists: the outer list is counted by its rows, and a long row is shortened in turn.
        {"[[1, 2], " + numbers(11) + "]", "[[1, 2], [0.0976311, 1.0976311, 2.0976311, \u2026, 9.0976311, "
                                          "10.0976311] (11 values)]"},
        {"[" + std::string("[1], ") + "[2], [3], [4], [5], [6], [7], [8], [9], [10], [11]]",
         "[[1], [2], [3], \u2026, [10], [11]] (11 values)"},
        {"complex [1 + 2i, 3 - 4i]", "complex [1 + 2i, 3 - 4i]"},
        // A list input as it was typed, without brackets, and numbers in words that are no list.
        {"Given samples x[0..N-1] = 0, 0.00999983, -1.5e-05, 3, 4, 5, 6, 7, 8, 9.5, 2.5j and 3,000 more, 1, "
         "2.",
         "Given samples x[0..N-1] = 0, 0.00999983, -1.5e-05, \u2026, 9.5, 2.5j (11 values) and 3,000 more, "
         "1, 2."},
        {"x = 1,2,3,4,5,6,7,8,9,10,11 Hz", "x = 1, 2, 3, \u2026, 10, 11 (11 values) Hz"},
        {"f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11", "f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11"},
        {"open [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11", "open [1, 2, 3, \u2026, 10, 11 (11 values)"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shorten_lists(c.text), c.shown) << c.text.substr(0, 80);
    // A 65,535-value list leaves a text of a few lines.
    EXPECT_LT(shorten_lists("X = " + numbers(65535) + ". Method: the DFT.").size(), 140u);
}

TEST(DetailsBlocks, FormulaFromRunsOrTree) {
    CapData cap;
    EXPECT_FALSE(has_formula(cap));
    cap.math = parse(R"(["s", 0])");
    EXPECT_TRUE(has_formula(cap));
    cap.math.reset();
    cap.eq.push_back(EqRun{});
    EXPECT_TRUE(has_formula(cap));
}

TEST(DetailsBlocks, ConditionsFallBackToText) {
    CapData cap;
    cap.conditions = {quvo::Json::string("fs > 0"), quvo::Json::string("n > 1"), parse(R"({"a": [1, 2]})"),
                      quvo::Json::string("last")};
    cap.cond_math = {parse(R"(["s", 0])"), parse(R"(["s"])"), std::nullopt};
    ASSERT_NE(condition_tree(cap, 0), nullptr);
    EXPECT_EQ(condition_tree(cap, 0), &*cap.cond_math[0]);
    EXPECT_EQ(condition_tree(cap, 1), nullptr); // invalid tree
    EXPECT_EQ(condition_tree(cap, 2), nullptr); // no tree
    EXPECT_EQ(condition_tree(cap, 3), nullptr); // past the end of the list
    cap.cond_math[2] = parse("null");
    EXPECT_EQ(condition_tree(cap, 2), nullptr);
    EXPECT_EQ(condition_text(cap.conditions[0]), "fs > 0");
    EXPECT_EQ(condition_text(cap.conditions[2]), quvo::json_write(cap.conditions[2]));
    EXPECT_EQ(condition_text(cap.conditions[2]).find('\n'), std::string::npos);
}

} // namespace
} // namespace kolvane
