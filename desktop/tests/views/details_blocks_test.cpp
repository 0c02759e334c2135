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
