// Sweep candidates: which inputs are listed, which the budget keeps, the values each probe writes and
// how the responding group sets the candidate's scale, outputs and shade.
#include "figures/probe.hpp"
#include "figures_script.hpp"

#include <quvo/value.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quvo {
namespace {

using testing::probe_model;
using testing::script;
using testing::Script;
using testing::subject_of;

// Goes through fmt_float_repr so that expected values can be listed as text. Rounding left by the
// arithmetic then shows in the lists below, as in 0.8999999999999999 where 0.9 might be expected.
std::vector<std::string> written(const std::vector<double> &xs) {
    std::vector<std::string> out;
    for (double x : xs)
        out.push_back(fmt_float_repr(x));
    return out;
}

// Each test scripts the capability through script(), calls probe() and then reads two things: the
// candidates that responded, and script().xs, the values that were run to find them.
class Probe : public testing::StubFixture {
protected:
    void SetUp() override {
        StubFixture::SetUp();
        // The script is thread-local and outlives a test, so it is put back to constant outputs
        // here. A test that sets nothing therefore sees no response at all.
        script() = Script{};
    }

    // Candidates of the request with an evaluation cap, the runs it made recorded in script().xs.
    std::vector<SweepCandidate> probe(std::string_view key, const NamedInputs &inputs,
                                      std::uint64_t cap = 400) {
        FigureSubject s = subject_of(key, inputs);
        // subject_of has just solved the request once, and that run was recorded too. Clearing
        // after it leaves only the runs made by the sweep.
        script().xs.clear();
        SampleBudget budget =
            make_sample_budget(probe_model(), std::string(key), std::nullopt, cap, 0, false, false);
        budget_know_steps(budget, 10);
        return sweep_candidates(budget, s);
    }
};

TEST_F(Probe, RealInputWritesEveryGroupInOrderUntilOneResponds) {
    // Nothing responds: every group is tried, 16 evaluations, and the candidate is dropped.
    auto none = probe("probe", {{"x", InputValue::from_text("2")}});
    EXPECT_TRUE(none.empty());
    // Eight pairs around 2: 40 %, 10 % and 1 % either side, then 0.5 and 1 either side, then 2 - 4
    // and 2 + 4, and last the value divided and multiplied by 10 and by 3. 6.0 appears twice, so a
    // value already run in an earlier group is run again.
    EXPECT_EQ(written(script().xs),
              (std::vector<std::string>{"1.2", "2.8", "1.8", "2.2", "1.98", "2.02", "1.5", "2.5", "1.0",
                                        "3.0", "-2.0", "6.0", "0.2", "20.0", "0.6666666666666666", "6.0"}));

    // step is set only when a half-step or unit-step group responded. evaluations tells where the
    // search stopped, since groups after the responding one are not run.
    struct Case {
        const char *name;
        std::function<double(double)> y;
        SweepScale scale;
        std::optional<double> step;
        std::size_t evaluations;
    };
    // Each function is flat at the entered 2 and moves first in the named group. Half steps take 8
    // runs: three pairs without a response, then 1.5 and 2.5. Decades take 16 because 20.0
    // responds in the seventh pair, but the pair 0.6666666666666666 and 6.0 belongs to the same
    // group and is still run.
    const Case cases[] = {
        {"first group", [](double x) { return x; }, SweepScale::plain, std::nullopt, 2},
        {"half steps", [](double x) { return x == 1.5 ? 7.0 : 1.0; }, SweepScale::plain, 0.5, 8},
        {"unit steps", [](double x) { return x == 3.0 ? 7.0 : 1.0; }, SweepScale::plain, 1.0, 10},
        {"wide", [](double x) { return x > 5 ? 7.0 : 1.0; }, SweepScale::wide, std::nullopt, 12},
        {"decades", [](double x) { return x > 10 ? 7.0 : 1.0; }, SweepScale::decades, std::nullopt, 16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        script() = Script{};
        // Set after the reset, which would otherwise wipe it, and before probe(), whose first
        // solve must give the baseline of the same function.
        script().y = [&c](double x, double, double) { return c.y(x); };
        auto got = probe("probe", {{"x", InputValue::from_text("2")}});
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].scale, c.scale);
        EXPECT_EQ(got[0].step, c.step);
        EXPECT_EQ(script().xs.size(), c.evaluations);
        ASSERT_EQ(got[0].plotted.size(), 1u);
        EXPECT_EQ(got[0].plotted[0].symbol, "y");
        // The verdict is "fine" throughout, so the shade output is named even when the category
        // never changes.
        EXPECT_EQ(got[0].shade_output, std::optional<std::string>("verdict"));
    }
}

TEST_F(Probe, RealInputWithoutHalfStepsOrDecades) {
    // 0.3 has no whole double, so no stepped groups; a negative value has no decades.
    auto none = probe("probe", {{"x", InputValue::from_text("0.3")}});
    EXPECT_TRUE(none.empty());
    // Twelve runs: the three percentage pairs, then 0.3 - 0.6 and 0.3 + 0.6, then the four decade
    // values.
    EXPECT_EQ(written(script().xs),
              (std::vector<std::string>{"0.18", "0.42", "0.27", "0.33", "0.297", "0.303", "-0.3",
                                        "0.8999999999999999", "0.03", "3.0", "0.09999999999999999",
                                        "0.8999999999999999"}));
    // A percentage of zero is zero, so fixed distances of 0.5 and 0.05 stand in for it. Zero does
    // count as a whole double, so the steps of 0.5 and 1 are run, and the wide pair is -3 and 3.
    // There are no decades.
    probe("probe", {{"x", InputValue::from_text("0")}});
    EXPECT_EQ(written(script().xs), (std::vector<std::string>{"-0.5", "0.5", "-0.05", "0.05", "-0.5", "0.5",
                                                              "-1.0", "1.0", "-3.0", "3.0"}));
}

TEST_F(Probe, IntegerInputTriesNeighboursThenWalksInUnits) {
    auto none = probe("probe", {{"k", InputValue::from_int(12)}});
    EXPECT_TRUE(none.empty());
    // The first ten runs are the plain groups: 12 with 5 either side, then 1 to 4 either side. The
    // second ten are the walk, which opens with 6 either side and repeats the near neighbours.
    EXPECT_EQ(script().xs, (std::vector<double>{7, 17, 11, 13, 10, 14, 9, 15, 8, 16,
                                                6, 18, 11, 13, 10, 14, 9, 15, 8, 16}));

    // A declared floor of 10 skips the neighbours below it, in both the plain groups and the walk.
    probe("probe_floor", {{"k", InputValue::from_int(12)}});
    // The plain groups lose 7, 9 and 8 and shrink to seven runs. The walk loses 6, 9 and 8 but
    // goes on upwards to 17 and 18, which makes nine.
    EXPECT_EQ(script().xs,
              (std::vector<double>{17, 11, 13, 10, 14, 15, 16, 18, 11, 13, 10, 14, 15, 16, 17, 18}));

    // A response first seen in the walk (here a capability that changes after 12 runs) gives the units
    // scale.
    script().y = [](double, double, double) { return script().xs.size() > 13 ? 2.0 : 1.0; };
    // The scripted y reads the number of recorded runs, and the 16 runs of the floor case are
    // still there. Without this the baseline solve would be run 17 and return 2, and the first
    // plain runs, returning 1, would already look like a response. As it is, runs 1 to 13 match
    // the baseline and run 14, the fourth of the walk, differs.
    script().xs.clear();
    auto got = probe("probe", {{"k", InputValue::from_int(12)}});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].scale, SweepScale::units);
    EXPECT_TRUE(got[0].integer);
}

TEST_F(Probe, OnlyTheCategoryChangingStillResponds) {
    // Of the first pair, 1.2 and 2.8, only 2.8 passes 2.5, so the category changes within the
    // first group and the scale stays plain.
    script().verdict = [](double x) { return x > 2.5 ? std::string("high") : std::string("fine"); };
    auto got = probe("probe", {{"x", InputValue::from_text("2")}});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].scale, SweepScale::plain);
    EXPECT_EQ(got[0].shade_output, std::optional<std::string>("verdict"));
    EXPECT_TRUE(got[0].plotted.empty()); // y never moved
}

TEST_F(Probe, StrongerResponsesComeFirst) {
    // x barely moves y, w moves it a lot: w leads although x comes first in the request.
    script().y = [](double x, double, double w) { return 100 + 0.01 * x + 10 * w; };
    // The baseline is 130.02. Going from 1.2 to 2.8 in x moves y by 0.016, while one unit of w
    // moves it by 10.
    auto got = probe("probe", {{"x", InputValue::from_text("2")}, {"w", InputValue::from_text("3")}});
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].symbol, "w");
    EXPECT_EQ(got[1].symbol, "x");
}

TEST_F(Probe, TheAllowanceDecidesHowManyAreProbed) {
    const NamedInputs three = {{"x", InputValue::from_text("2 V")},
                               {"w", InputValue::from_text("3")},
                               {"k", InputValue::from_int(4)}};
    // Every input moves y, so a candidate missing from the result was left out by the cap and not
    // for want of a response.
    script().y = [](double x, double k, double w) { return x + k + w; };
    // 25 evaluations pay for probing two candidates.
    auto two = probe("probe", three, 25);
    EXPECT_EQ(two.size(), 2u);

    struct Case {
        std::uint64_t cap;
        std::optional<std::vector<double>> explicit_values;
    };
    // With 9 or fewer evaluations the first input of the request is taken unprobed. Caps 9 and 6
    // leave its values open, while cap 5 fixes them at 30 % either side of 2, which is 1.4 and
    // 2.6.
    const Case cases[] = {{9, std::nullopt}, {6, std::nullopt}, {5, std::vector<double>{1.4, 2.6}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cap);
        auto got = probe("probe", three, c.cap);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_TRUE(script().xs.empty()); // nothing probed
        EXPECT_EQ(got[0].symbol, "x");
        EXPECT_EQ(got[0].written_unit, "V");
        EXPECT_EQ(got[0].explicit_values, c.explicit_values);
        // With no probe there is nothing to show what responds, yet y is still plotted and the
        // verdict still shades.
        ASSERT_EQ(got[0].plotted.size(), 1u);
        EXPECT_EQ(got[0].shade_output, std::optional<std::string>("verdict"));
    }
}

TEST_F(Probe, TightBudgetIntegerGetsFractionsBelowItsValue) {
    auto got = probe("probe", {{"k", InputValue::from_int(16)}}, 2);
    ASSERT_EQ(got.size(), 1u);
    // These are 1/2, 1/4, 3/4, 1/8, 3/8, 1/16 and 7/8 of 16. The list is longer than the cap of 2,
    // so it is an order of preference and not a plan to run all seven.
    EXPECT_EQ(got[0].explicit_values, (std::vector<double>{8, 4, 12, 2, 6, 1, 14}));
    got = probe("probe", {{"k", InputValue::from_int(16)}}, 3);
    EXPECT_FALSE(got[0].explicit_values);
}

// Fills the type and symbol twice, in the input itself and in its declaration, so that code
// reading either one sees the same thing.
FigureInput declared(std::string symbol, std::string type, std::string meaning = "") {
    FigureInput in;
    InputSpec spec;
    spec.symbol = symbol;
    spec.type = type;
    spec.kind = "number";
    in.declaration = spec;
    // The strings may be moved from only now, after the declaration has taken its copies.
    in.symbol = std::move(symbol);
    in.type = std::move(type);
    in.meaning = std::move(meaning);
    return in;
}

TEST(Candidates, ListsNumbersEntriesCellsAndNumbersInTexts) {
    FigureSubject s;
    s.inputs = {declared("t", "text"), declared("xs", "vector", "Samples"), declared("m", "matrix")};
    s.request_inputs = {{"t", InputValue::from_text("take 3 steps of 12.5 m")}};
    auto got = list_candidates(s);
    // Only t has a value in the request, so xs and m yield nothing. Within the text 12.5 is not
    // whole, which leaves the 3.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].value, 3);
    EXPECT_TRUE(got[0].integer);
    EXPECT_EQ(got[0].lower, std::optional<double>(0.0));
    ASSERT_TRUE(got[0].text_template);
    EXPECT_EQ(got[0].text_template->start, 5u);
    EXPECT_EQ(got[0].display_label, "the number 3 in t (take 3 steps of 12.5 m)");

    // A formula or an assignment list is a logic input, not a text with numbers.
    s.request_inputs = {{"t", InputValue::from_text("A=1, B=0")}};
    EXPECT_TRUE(list_candidates(s).empty());

    s.request_inputs = {{"xs", InputValue::from_text("1, 2, 3, 4, 5, 6, 7, 8, 9, 10")}};
    got = list_candidates(s);
    // Only the first six of the ten entries become candidates, numbered from 0, but each one
    // carries the whole list.
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[5].display_label, "Samples, entry 5");
    EXPECT_EQ(got[5].entries.size(), 10u);
    EXPECT_EQ(got[5].kind, CandidateKind::entry);

    std::string big;
    // Builds 30 rows of 30 ones, 900 cells, a matrix too large to offer any candidate.
    for (int r = 0; r < 30; ++r) {
        big += r ? "; " : "";
        for (int c = 0; c < 30; ++c)
            big += c ? " 1" : "1";
    }
    s.request_inputs = {{"m", InputValue::from_text(big)}};
    EXPECT_TRUE(list_candidates(s).empty());
    s.request_inputs = {{"m", InputValue::from_text("1 2 3; 4 5 6")}};
    got = list_candidates(s);
    // Four of the six cells are listed, row by row, so the fourth is the first cell of the second
    // row, with value 4.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[3].display_label, "m, row 1 column 0");
    EXPECT_EQ(got[3].columns, std::optional<std::size_t>(3));
    EXPECT_EQ(got[3].value, 4);

    // Ten number inputs leave no room for list entries.
    s.inputs.clear();
    s.request_inputs.clear();
    for (int i = 0; i < 12; ++i) {
        std::string name = "n" + std::to_string(i);
        s.inputs.push_back(declared(name, "number"));
        s.request_inputs.emplace_back(name, InputValue::from_float(i + 1));
    }
    s.inputs.push_back(declared("xs", "vector"));
    s.request_inputs.emplace_back("xs", InputValue::from_text("1, 2"));
    got = list_candidates(s);
    // The cap of ten holds for plain numbers too: n10 and n11 are dropped along with the list xs.
    ASSERT_EQ(got.size(), 10u);
    EXPECT_EQ(got.back().symbol, "n9");
}

TEST(Candidates, WholeNumbersInText) {
    using Spans = std::vector<std::pair<std::size_t, std::size_t>>;
    struct Case {
        std::string_view text;
        Spans spans;
    };
    // Spans are half open. The cases show that at most two numbers are taken, that seven digits
    // are too many, that digits joined by a decimal point are passed over, and that a full stop
    // after 7 does no harm.
    const Case cases[] = {
        {"take 3 steps of 12.5 m", {{5, 6}}},
        {"12 and 345", {{0, 2}, {7, 10}}},
        {"1 2 3", {{0, 1}, {2, 3}}},
        {"1234567 and 8", {{12, 13}}},
        {"v1.2.3", {}},
        {"ends with 7.", {{10, 11}}},
        {"no digits", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(whole_numbers_in_text(c.text), c.spans) << c.text;
}

TEST(Candidates, NodeNamesAreNotSwept) {
    std::vector<FigureInput> inputs = {declared("n", "number"), declared("xs", "vector"),
                                       declared("k", "integer")};
    const std::vector<std::string> nodes = {"A", "3", "-2"};
    struct Case {
        std::string symbol;
        double value;
        bool sweepable;
    };
    // A value is refused when it equals a node name and its input is declared as a number or a
    // vector. An integer input stays sweepable at 3, and so does a symbol with no declaration.
    const Case cases[] = {
        {"n", 3, false}, {"n", 3.5, true},   {"xs", -2, false},
        {"k", 3, true},  {"other", 3, true}, {"n", 4, true},
    };
    for (const Case &c : cases) {
        SweepCandidate cand;
        cand.symbol = c.symbol;
        cand.value = c.value;
        EXPECT_EQ(candidate_is_sweepable(nodes, inputs, cand), c.sweepable) << c.symbol << " " << c.value;
    }
}

} // namespace
} // namespace quvo
