// The decision map over two varied inputs, against a small capability whose verdict the test scripts.
#include "figures/decision.hpp"
#include "figures_stub.hpp"
#include "model/engine.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace quvo {
namespace {

// Scripts a two-input procedure and checks the map that decision_figure draws from its verdicts. A
// test stores a verdict function in the thread's shared script, then draw solves the model once at
// x = 5, y = 5 and passes that answer, a budget and two candidates to decision_figure. Each run of
// the model comes back through grade_run, which counts it and asks the script for the verdict. The
// verdict must therefore be set before draw. The closing tests check the helpers pick_evenly and
// category_text directly.
constexpr std::string_view kGradeDoc = R"doc({
  "kinds": {},
  "relations": [],
  "procedures": [{
    "key": "grade", "name": "Grade", "method": "compare", "primary": "score", "native": true,
    "assumptions": [], "structured_example": "solve('grade', x='5', y='5')",
    "inputs": [
      {"symbol": "x", "kind": "number", "meaning": "first mark", "type": "number"},
      {"symbol": "y", "kind": "number", "meaning": "second mark", "type": "number"}
    ],
    "outputs": [{"symbol": "score", "kind": "number", "meaning": "sum of marks"},
                {"symbol": "verdict", "kind": "number", "meaning": "verdict"}]
  }]
})doc";

struct Script {
    int calls = 0;
    // The verdict at (x, y) and call number; none makes the run fail.
    std::function<std::optional<std::string>(double, double, int)> verdict;
};

// grade_run has no parameter for a test's settings, so both reach them through this one object per
// thread.
Script &script() {
    thread_local Script s;
    return s;
}

// Both inputs must arrive as doubles, since std::get throws on another alternative. The call
// number is taken before the verdict is asked for, so numbering starts at 0 and failed runs count
// too.
ProcedureResult grade_run(std::string_view, const ProcedureInputs &inputs) {
    double x = std::get<double>(inputs.at("x").payload);
    double y = std::get<double>(inputs.at("y").payload);
    int call = script().calls++;
    auto v = script().verdict(x, y, call);
    if (!v)
        return ProcedureResult::invalid("no verdict");
    return ProcedureResult::solved({{"score", Json::number(x + y)}, {"verdict", Json::string(*v)}}, 0.0);
}

// Built once and shared by the tests. The document only declares the procedure; the function that
// computes it is attached after loading.
const PackModel &grade_model() {
    static const PackModel model = [] {
        auto m = load_pack_model(kGradeDoc);
        EXPECT_TRUE(m.has_value()) << (m ? "" : m.error());
        PackModel out = std::move(*m);
        out.run = grade_run;
        return out;
    }();
    return model;
}

// The symbol doubles as the display label, which is why the expected title reads "Verdict over x
// and y".
SweepCandidate mark(std::string symbol, double v) {
    SweepCandidate c;
    c.symbol = symbol;
    c.display_label = symbol;
    c.value = v;
    return c;
}

class Decision : public testing::StubFixture {
protected:
    std::optional<FigurePiece> draw(std::uint64_t cap) {
        NamedInputs inputs = {{"x", InputValue::from_float(5)}, {"y", InputValue::from_float(5)}};
        // Verdicts may depend on the call number, so the first solve must see call 0 even on a
        // test's second draw. Without this, first_answers(7) would refuse that solve after an
        // earlier map of 121 runs.
        script().calls = 0;
        Answer answer = solve(grade_model(), "grade", inputs, std::nullopt);
        EXPECT_EQ(answer.outcome, "SOLVED");
        // Drops the solve above from the count, so the tests see only the runs made for the map.
        script().calls = 0;
        FigureSubject subject;
        subject.outputs = answer_outputs(grade_model(), "grade", answer);
        subject.answer_label = "score = 10";
        subject.request_inputs = inputs;
        budget = make_sample_budget(grade_model(), "grade", std::nullopt, cap, 0, false, false);
        SweepCandidate a = mark("x", 5);
        // Only the first candidate names the output that supplies the categories.
        a.shade_output = "verdict";
        return decision_figure(budget, subject, a, mark("y", 5));
    }
    // Clears the verdict so that no test inherits another's script.
    void TearDown() override {
        script() = Script{};
        StubFixture::TearDown();
    }
    SampleBudget budget;
};

// Moves on by one character after a match, so overlapping matches count as well.
std::size_t count_of(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST_F(Decision, MapsTwoCategories) {
    // The user's point sums to exactly 10, which is not above 10, so the caption must say that the
    // inputs give low.
    script().verdict = [](double x, double y, int) { return std::string(x + y > 10 ? "high" : "low"); };
    auto piece = draw(400);
    ASSERT_TRUE(piece);
    // One run for each cell of the 11 x 11 grid.
    EXPECT_EQ(script().calls, 121);
    EXPECT_EQ(piece->title, "Verdict over x and y");
    EXPECT_EQ(
        piece->caption,
        "Verdict for 121 11 x 11 combinations of x and y around your inputs (the other inputs as entered); "
        "the ring marks your inputs, which give low. Blank cells admit no answer.");
    // Colours by first appearance from the lowest row: low first. The first cell reaches half-way to
    // its neighbour and half a step outward.
    EXPECT_TRUE(piece->body.starts_with(
        R"(<rect class="quvop-b" x="97.6" y="253.9" width="40.5" height="23.2" shape-rendering="crispEdges"/>)"))
        << piece->body.substr(0, 200);
    EXPECT_EQ(count_of(piece->body, R"(y="28" width="12" height="10"/>)"), 2u); // legend swatches
    EXPECT_NE(piece->body.find(R"(<circle class="quvop-k" cx="300.0" cy="161.0" r="8"/>)"),
              std::string::npos);
    EXPECT_EQ(count_of(piece->body, "<circle class=\"quvop-k\""), 1u);
    // Cells, then the frame over them, then the ring.
    EXPECT_LT(piece->body.find("quvop-mt"), piece->body.find("quvop-k"));
    EXPECT_LT(piece->body.rfind("height=\"23.2\""), piece->body.find("quvop-mt"));
}

TEST_F(Decision, GridFollowsTheAllowance) {
    script().verdict = [](double x, double, int) { return std::string(x > 5 ? "high" : "low"); };
    // The smallest grid here needs 5 x 5 = 25 runs; with 24 allowed, the map is refused before
    // anything is solved.
    EXPECT_FALSE(draw(24));
    EXPECT_EQ(script().calls, 0);
    auto small = draw(25);
    ASSERT_TRUE(small);
    EXPECT_EQ(script().calls, 25);
    EXPECT_NE(small->caption.find("for 25 5 x 5 combinations"), std::string::npos);
}

TEST_F(Decision, RefusedMaps) {
    // One category everywhere.
    script().verdict = [](double, double, int) { return std::string("same"); };
    EXPECT_FALSE(draw(400));
    // A fifth category, even in the very last cell.
    script().verdict = [](double, double, int call) {
        // Call 120 is the last of 121 and must be tested first, since 120 % 4 == 0 would otherwise
        // give "a".
        return std::string(call == 120     ? "e"
                           : call % 4 == 0 ? "a"
                           : call % 4 == 1 ? "b"
                           : call % 4 == 2 ? "c"
                                           : "d");
    };
    EXPECT_FALSE(draw(400));
    // Seven answered cells are too few; eight make a map.
    auto first_answers = [](int n) {
        // Captures n by value because the returned function outlives this call.
        return [n](double, double, int call) -> std::optional<std::string> {
            if (call >= n)
                return std::nullopt;
            // Alternating verdicts give two categories within the first two cells, so seven
            // answers are refused for their number alone.
            return std::string(call % 2 ? "odd" : "even");
        };
    };
    script().verdict = first_answers(7);
    EXPECT_FALSE(draw(400));
    script().verdict = first_answers(8);
    auto eight = draw(400);
    ASSERT_TRUE(eight);
    // The caption counts answered cells but still names the full grid.
    EXPECT_NE(eight->caption.find("for 8 11 x 11 combinations"), std::string::npos);
}

TEST(PickEvenly, KeepsBothEnds) {
    std::vector<double> v = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Positions are i * 10 / 4 rounded down: 0, 2.5, 5, 7.5 and 10 pick 0, 2, 5, 7 and 10.
    EXPECT_EQ(pick_evenly(v, 5), (std::vector<double>{0, 2, 5, 7, 10}));
    EXPECT_EQ(pick_evenly(v, 2), (std::vector<double>{0, 10}));
    EXPECT_EQ(pick_evenly(v, 11), v);
    // Asking for more values than there are returns them all, with no repeats.
    EXPECT_EQ(pick_evenly(v, 20), v);
    EXPECT_EQ(pick_evenly({}, 3), std::vector<double>{});
}

// Two items share the name "v" to show that the first one wins; a boolean reads as "yes", and an
// absent name gives no category.
TEST(CategoryText, FirstItemOfTheShadeOutput) {
    std::vector<OutputItem> items = {{"ok", "", "", Json::boolean(true)},
                                     {"v", "", "", Json::string("pass")},
                                     {"v", "", "", Json::string("second")}};
    EXPECT_EQ(category_text(items, std::string("ok")), "yes");
    EXPECT_EQ(category_text(items, std::string("v")), "pass");
    EXPECT_EQ(category_text(items, std::string("missing")), std::nullopt);
    EXPECT_EQ(category_text(items, std::nullopt), std::nullopt);
}

} // namespace
} // namespace quvo
