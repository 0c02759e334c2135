// The details card drawn headless: which blocks show, and how conditions fall back to text.
#include "card_frame.hpp"

#include "catalog/compute.hpp"
#include "catalog/page.hpp"

#include <quvo/json.hpp>
#include <sigproc/pack.hpp>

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

// The inputs of a capability at their largest declared sizes: every list as long as it may be, every bounded
// whole number at its bound; the rest keep the worked example.
CapPage largest_page(const quvo::Procedure &procedure) {
    CapPage page = *cap_page(procedure.key);
    for (InputField &field : page.inputs)
        for (const quvo::InputSpec &input : procedure.inputs) {
            if (input.symbol != field.symbol)
                continue;
            if (input.max_length) {
                field.value = "1";
                for (std::uint64_t i = 1; i < *input.max_length; ++i)
                    field.value += i % 3 == 0 ? ", 0" : (i % 3 == 1 ? ", 0.25" : ", -0.5");
                field.unit.clear();
            } else if (input.type == "integer" && input.max) {
                field.value = input.max->text;
            }
        }
    return page;
}

// Every answer and explanation the engine gives at the largest declared inputs draws within one draw
// list's 16-bit indices (ImGui aborts the program otherwise), with the pointer over the value so that its
// every-digit hover shows too, at the top and scrolled to the end.
TEST_F(DetailsCard, EveryCapabilityAtItsLargestInputsDraws) {
    PageOutput out;
    auto both = [&] {
        answer_panel(app, port, palette(), {20, 20, 620, 420}, out);
        details_panel(app, port, palette(), {640, 20, 1260, 780});
    };
    for (const quvo::Procedure &procedure : sigproc::pack_model().procedures) {
        SCOPED_TRACE(procedure.key);
        auto [result, request] = compute(sigproc::pack_entry(), largest_page(procedure));
        cap().answer = std::move(result);
        port.push_event(InputEvent::PointerMoved{200, 120});
        frame(both);
        for (float y : {120.0f, 1000.0f}) {
            port.push_event(InputEvent::PointerMoved{y < 500 ? 200.0f : 900.0f, y < 500 ? y : 300.0f});
            port.push_event(InputEvent::Wheel{0, -100000});
            frame(both);
            frame(both);
        }
    }
    // The question reader's long answer in its own words.
    auto [window, request] = compute(sigproc::pack_entry(), [] {
        CapPage page = *cap_page("window_coefficients");
        for (InputField &field : page.inputs)
            if (field.symbol == "N")
                field.value = "3000";
        return page;
    }());
    ASSERT_TRUE(window.solved) << window.message;
    cap().answer = std::move(window);
    const std::vector<TextRecord> texts = frame(both);
    EXPECT_FALSE(texts.empty());
}

} // namespace
} // namespace kolvane
