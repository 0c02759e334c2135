// The details card drawn headless: which blocks show, and how conditions fall back to text.
#include "card_frame.hpp"

#include <quvo/json.hpp>

extern "C" const char *__lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace kolvane {
namespace {

quvo::Json parse(std::string_view text) {
    auto parsed = quvo::json_parse(text);
    EXPECT_TRUE(parsed) << text;
    return parsed ? *parsed : quvo::Json();
}

class DetailsCard : public testing::CardFrame {
protected:
    void SetUp() override {
        CardFrame::SetUp();
        data.purpose = "Where a sampled tone lands.";
        data.eq = {EqRun{"f_a = |f - k fs|", 0}};
        cap().cap_data = &data;
    }
    std::vector<TextRecord> draw() {
        return frame([this] { details_panel(app, port, palette(), {20, 20, 620, 620}); });
    }
    static ComputeResult result(bool solved) {
        ComputeResult r;
        r.solved = solved;
        r.explanation = "The tone folds to 1 kHz.";
        return r;
    }
    CapData data;
};

TEST_F(DetailsCard, ExplanationOnlyForASolvedResult) {
    struct Case {
        std::optional<ComputeResult> answer;
        bool explained;
    };
    const Case cases[] = {{std::nullopt, false}, {result(false), false}, {result(true), true}};
    for (const Case &c : cases) {
        cap().answer = c.answer;
        const auto texts = draw();
        EXPECT_EQ(drawn(texts, "What this means"), c.explained);
        EXPECT_EQ(drawn(texts, "The tone folds to 1 kHz."), c.explained);
        EXPECT_TRUE(drawn(texts, "Formula"));
        EXPECT_TRUE(drawn(texts, "Where a sampled tone lands."));
        EXPECT_TRUE(has_region("explanation"));
        EXPECT_TRUE(app.regions.scroll_offsets.contains("explanation"));
    }
}

TEST_F(DetailsCard, NoFormulaHeadingWithoutRunsOrTree) {
    data.eq.clear();
    const auto texts = draw();
    EXPECT_FALSE(drawn(texts, "Formula"));
    EXPECT_TRUE(drawn(texts, "Where a sampled tone lands."));
}

TEST_F(DetailsCard, ConditionsWithoutAValidTreeShowAsText) {
    data.conditions = {quvo::Json::string("fs > 0"), quvo::Json::string("f >= 0"),
                       quvo::Json::string("k is whole"), parse(R"({"n": [1, 2]})")};
    // A valid tree, an invalid one, and a list too short for the last two.
    data.cond_math = {parse(R"(["i", "fs > 0"])"), parse(R"(["f", ["i", "f"]])")};
    const auto texts = draw();
    EXPECT_TRUE(drawn(texts, "Holds when"));
    EXPECT_FALSE(drawn(texts, "fs > 0")); // the typeset tree stands alone
    EXPECT_TRUE(drawn(texts, "f >= 0"));
    EXPECT_TRUE(drawn(texts, "k is whole"));
    EXPECT_TRUE(drawn(texts, quvo::json_write(data.conditions[3])));
    EXPECT_EQ(std::ranges::count_if(texts, [](const TextRecord &t) { return t.text == "•"; }), 4);
    EXPECT_FALSE(std::ranges::any_of(texts, [](const TextRecord &t) { return t.text.find("f: ") == 0; }));
}

TEST_F(DetailsCard, WithoutADisplayRecordOnlyTheExplanation) {
    cap().cap_data = nullptr;
    cap().answer = result(true);
    const auto texts = draw();
    EXPECT_TRUE(drawn(texts, "What this means"));
    EXPECT_TRUE(drawn(texts, "The tone folds to 1 kHz."));
    EXPECT_FALSE(drawn(texts, "Formula"));
    EXPECT_FALSE(drawn(texts, "Holds when"));
    EXPECT_FALSE(drawn(texts, "Where a sampled tone lands."));
}

} // namespace
} // namespace kolvane
