// The curve figure against a scripted capability: which values are solved and in what order, when no
// figure is drawn, the refining pass, shading, axis labels and the caption's notes.
#include "figures/curve.hpp"
#include "figures_script.hpp"

#include <svg_render.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace quvo {
namespace {

using testing::script;
using testing::Script;
using testing::subject_of;

class Curve : public testing::StubFixture {
protected:
    void SetUp() override {
        StubFixture::SetUp();
        script() = Script{};
    }

    // The curve over x (or k) with the given plotted outputs, the runs it made recorded in script().xs.
    std::optional<FigurePiece> draw(SweepCandidate c, const NamedInputs &inputs, std::size_t n = 9,
                                    std::uint64_t cap = 400) {
        subject = subject_of("curve", inputs);
        script().xs.clear();
        SampleBudget budget =
            make_sample_budget(testing::probe_model(), "curve", std::nullopt, cap, 0, false, false);
        budget_know_steps(budget, 10);
        if (cap == 0)
            budget.made = budget.cap;
        return curve_figure(budget, subject, c, n);
    }

    static SweepCandidate x_candidate(double v, std::vector<OutputRef> plotted = {{"y", std::nullopt}}) {
        SweepCandidate c;
        c.symbol = "x";
        c.display_label = "Drive level";
        c.unit = "V";
        c.value = v;
        c.plotted = std::move(plotted);
        return c;
    }

    FigureSubject subject;
};

const NamedInputs kX2 = {{"x", InputValue::from_text("2")}};

TEST_F(Curve, LinearResponseWithMarkerAndCaption) {
    script().y = [](double x, double, double) { return 3 * x; };
    auto piece = draw(x_candidate(2), kX2, 5);
    ASSERT_TRUE(piece);
    // The user's value is not solved again.
    EXPECT_EQ(script().xs, (std::vector<double>{0.5, 3.5, 1.25, 2.75}));
    EXPECT_EQ(piece->title, "Response as drive level varies");
    EXPECT_EQ(piece->caption, "Response as x runs from 0.5 to 3.5 V, every other input as you entered it "
                              "(5 solutions). Marked: your x = 2 V gives y = 6.");
    EXPECT_NE(piece->body.find("y = 6 at x = 2"), std::string::npos);
    EXPECT_TRUE(testing::render_svg(svg_document("t", piece->title, piece->caption, piece->body, 340)).ok);
}

TEST_F(Curve, NoFigureCases) {
    // Nothing to plot or shade: no evaluation at all.
    EXPECT_FALSE(draw(x_candidate(2, {}), kX2));
    EXPECT_TRUE(script().xs.empty());
    // Plotted values equal everywhere, the category never changes.
    EXPECT_FALSE(draw(x_candidate(2), kX2));
    EXPECT_EQ(script().xs.size(), 8u);
    // A budget allowing no evaluation leaves only the user's own point.
    script().y = [](double x, double, double) { return x; };
    EXPECT_FALSE(draw(x_candidate(2), kX2, 9, 0));
    EXPECT_TRUE(script().xs.empty());
    // Five categories shade nothing, and flat values draw nothing.
    script().y = [](double, double, double) { return 1.0; };
    script().verdict = [](double x) { return std::to_string(static_cast<int>(std::floor(x))); };
    SweepCandidate c = x_candidate(2);
    c.shade_output = "verdict";
    c.explicit_values = std::vector<double>{-1, 0, 1, 3, 4};
    EXPECT_FALSE(draw(c, kX2));
    // A real input with only two answered samples.
    script() = Script{};
    script().y = [](double x, double, double) { return x; };
    script().fails = [](double x) { return x != 2.8 && x != 2; };
    c = x_candidate(2);
    c.explicit_values = std::vector<double>{1.4, 2.8};
    EXPECT_FALSE(draw(c, kX2));
}

TEST_F(Curve, CategoriesShadeWithoutACurve) {
    script().verdict = [](double x) { return x < 1.5 ? std::string("low") : std::string("fine"); };
    SweepCandidate c = x_candidate(2);
    c.shade_output = "verdict";
    auto piece = draw(c, kX2);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->title, "Verdict as drive level varies");
    EXPECT_NE(piece->caption.find(" Shaded by verdict: low, fine."), std::string::npos);
    EXPECT_EQ(piece->caption.find("Marked"), std::string::npos);
    EXPECT_EQ(piece->body.find("class=\"quvop-m\""), std::string::npos);
}

TEST_F(Curve, UnitsWalkAroundTheUserValue) {
    script().y = [](double, double k, double) { return k * k; };
    SweepCandidate c;
    c.symbol = "k";
    c.display_label = "count";
    c.value = 12;
    c.integer = true;
    c.scale = SweepScale::units;
    c.lower = 10;
    c.plotted = {{"y", std::nullopt}};
    auto piece = draw(c, {{"k", InputValue::from_int(12)}});
    ASSERT_TRUE(piece);
    // Below the floor nothing is tried and nothing is counted; 15 runs and the user's point make 16.
    EXPECT_EQ(script().xs, (std::vector<double>{11, 13, 10, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}));
    EXPECT_NE(piece->caption.find("runs from 10 to 25, every other input as you entered it (16 solutions)."),
              std::string::npos);
}

TEST_F(Curve, RefinesWhereAnswersExist) {
    script().y = [](double x, double, double) { return x * x; };
    script().fails = [](double x) { return std::fabs(x - 2) >= 0.5; };
    auto piece = draw(x_candidate(2), kX2);
    ASSERT_TRUE(piece);
    // 8 coarse runs (0.5 … 3.5 by 0.375), then 24 between 1.25 and 2.75.
    ASSERT_EQ(script().xs.size(), 32u);
    EXPECT_EQ(script().xs[8], 1.25 + 1.5 / 25);
    EXPECT_NE(piece->caption.find("runs from 1.55 to 2.45 V"), std::string::npos);
    // Unanswered samples outside the answered stretch are dropped, not counted.
    EXPECT_EQ(piece->caption.find("admit no answer"), std::string::npos);

    // An integer input gets no refining pass.
    script().xs.clear();
    script().fails = [](double k) { return k < 12 || k > 17; };
    SweepCandidate c;
    c.symbol = "k";
    c.display_label = "count";
    c.value = 12;
    c.integer = true;
    c.plotted = {{"y", std::nullopt}};
    script().y = [](double, double k, double) { return k; };
    piece = draw(c, {{"k", InputValue::from_int(12)}});
    ASSERT_TRUE(piece);
    // The coarse pass reaches the runner at 17, 22, 27 and 32 only (k below 10 is refused before it).
    EXPECT_EQ(script().xs, (std::vector<double>{32, 22, 17, 27}));
}

TEST_F(Curve, GapsAndSlowValuesAreNoted) {
    script().y = [](double x, double, double) { return x; };
    struct Case {
        std::function<bool(double)> fails;
        std::function<bool(double)> slow;
        std::string note;
    };
    const Case cases[] = {
        {[](double x) { return x == 1.25; }, [](double) { return false; },
         " Values in this range where the inputs admit no answer (1 of 9) are left out."},
        {[](double) { return false; }, [](double x) { return x == 1.25; },
         " 1 value that would take too long to compute here is left out."},
        {[](double) { return false; }, [](double x) { return x == 1.25 || x == 2.375 || x == 3.125; },
         " 3 values that would take too long to compute here are left out."},
    };
    for (const Case &c : cases) {
        script().fails = c.fails;
        script().slow = c.slow;
        auto piece = draw(x_candidate(2), kX2);
        ASSERT_TRUE(piece);
        EXPECT_NE(piece->caption.find(c.note), std::string::npos) << piece->caption;
    }
}

TEST_F(Curve, AxisLabelOfSeveralCurves) {
    script().y = [](double x, double, double) { return x; };
    struct Case {
        std::vector<OutputRef> plotted;
        std::string label;
    };
    const Case cases[] = {
        {{{"y", std::nullopt}, {"z", std::nullopt}}, ">Value (V)<"},
        {{{"q", std::nullopt}, {"y", std::nullopt}}, ">Value<"},
        {{{"y", std::nullopt}}, ">Response (V)<"},
    };
    for (const Case &c : cases) {
        auto piece = draw(x_candidate(2, c.plotted), kX2);
        ASSERT_TRUE(piece);
        EXPECT_NE(piece->body.find(c.label), std::string::npos) << c.label;
    }
}

} // namespace
} // namespace quvo
