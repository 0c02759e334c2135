// Bars for every choice of an input: which choices are solved, which bar is the user's, and when an
// input gives no figure.
#include "figures/choice.hpp"
#include "figures_stub.hpp"
#include "model/engine.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace quvo {
namespace {

// Tests the bars drawn for every choice of one input, using a small scripted pack whose solver
// logs each run. The fixture first solves the user's request, builds the figure's subject from
// that answer, clears the log and only then asks for the bars. What is left in the log is
// therefore exactly what the figure solved for itself. The tests compare that log with the caption
// to tell values taken from the answer from values solved again.
constexpr std::string_view kChoiceDoc = R"doc({
  "kinds": {},
  "relations": [],
  "procedures": [{
    "key": "pick", "name": "Pick", "method": "scripted", "primary": "y", "native": true,
    "assumptions": [], "structured_example": "solve('pick', shape='box')",
    "inputs": [
      {"symbol": "flat", "kind": "number", "meaning": "Flat choice", "type": "choice",
       "choices": ["p", "q"], "required": false},
      {"symbol": "on", "kind": "number", "meaning": "Switch", "type": "boolean", "required": false},
      {"symbol": "shape", "kind": "number", "meaning": "Window shape", "type": "choice",
       "choices": ["Box", "hann", "hamming", "broken"], "required": false},
      {"symbol": "many", "kind": "number", "meaning": "Many", "type": "choice",
       "choices": ["a","b","c","d","e","f","g","h","i","j","k","l","m"], "required": false}
    ],
    "outputs": [{"symbol": "y", "kind": "number", "meaning": "gain"}]
  }]
})doc";

std::vector<std::string> &runs() {
    // The log belongs to one thread, so a solve is seen by a test only if it runs on the test's
    // own thread.
    thread_local std::vector<std::string> r;
    return r;
}

// Adds up y from the inputs present: a shape adds its gain, the switch adds 10 when true and 20
// when false, and other texts add nothing. Hence flat and many give the same y for every choice.
ProcedureResult pick_run(std::string_view, const ProcedureInputs &inputs) {
    static const std::map<std::string, double> gain = {{"box", 1}, {"hann", 0.5}, {"hamming", 0.54}};
    std::string seen;
    double y = 0;
    for (const auto &[name, value] : inputs) {
        if (auto *t = std::get_if<std::string>(&value.payload)) {
            seen += name + "=" + *t + " ";
            if (name == "shape") {
                std::string lower;
                // Passing a negative char to tolower is undefined, hence the cast to unsigned char
                // first.
                for (char c : *t)
                    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                auto it = gain.find(lower);
                if (it == gain.end()) {
                    // A rejected run is logged too, so a choice without an answer still shows up
                    // as tried.
                    runs().push_back(seen);
                    return ProcedureResult::invalid("no such shape");
                }
                y += it->second;
            }
        } else if (auto *b = std::get_if<bool>(&value.payload)) {
            seen += name + (*b ? "=true " : "=false ");
            y += *b ? 10 : 20;
        }
    }
    runs().push_back(seen);
    return ProcedureResult::solved({{"y", Json::number(y)}}, 0.0);
}

const PackModel &pick_model() {
    // Built once and kept for the whole run, so references to the model stay valid across tests.
    static const PackModel model = [] {
        auto m = load_pack_model(kChoiceDoc);
        EXPECT_TRUE(m.has_value()) << (m ? "" : m.error());
        PackModel out = std::move(*m);
        out.run = pick_run;
        return out;
    }();
    return model;
}

class Choice : public testing::StubFixture {
protected:
    std::optional<FigurePiece> draw(const NamedInputs &inputs, std::uint64_t cap = 400) {
        Answer answer = solve(pick_model(), "pick", inputs, std::nullopt);
        EXPECT_EQ(answer.outcome, "SOLVED");
        FigureSubject s;
        s.outputs = answer_outputs(pick_model(), "pick", answer);
        s.tracked = tracked_outputs(s.outputs, "y");
        s.answer_label = "y";
        s.inputs = figure_inputs(pick_model(), "pick");
        s.request_inputs = clone_inputs(inputs);
        // Drops the run of the user's own solve, which would otherwise be taken for one made by
        // the figure.
        runs().clear();
        SampleBudget budget = make_sample_budget(pick_model(), "pick", std::nullopt, cap, 0, false, false);
        // Stating the steps up front spares the first evaluation from running unlimited just to
        // measure them.
        budget_know_steps(budget, 10);
        return choice_bars(budget, s);
    }
};

TEST_F(Choice, UserChoiceFromTheAnswerOthersSolved) {
    // Spaces and other capitals still find the user's bar; only the other choices are solved.
    auto piece = draw({{"shape", InputValue::from_text("  HANN ")}});
    ASSERT_TRUE(piece);
    // hann is absent because its bar, 0.5, comes from the answer. broken is solved, fails, and
    // keeps its place in the caption as a choice with no answer.
    EXPECT_EQ(runs(), (std::vector<std::string>{"shape=Box ", "shape=hamming ", "shape=broken "}));
    EXPECT_EQ(piece->title, "Gain for each choice of window shape");
    EXPECT_EQ(piece->caption,
              "Gain for every choice of shape, every other input as you entered it "
              "(highlighted: your choice). Box: 1; hann: 0.5; hamming: 0.54; broken: no answer.");
}

TEST_F(Choice, BooleanSolvesOnlyTheOtherValue) {
    auto piece = draw({{"on", InputValue::from_json(Json::boolean(true))}});
    ASSERT_TRUE(piece);
    // Only the switch was entered, and the log shows that the inputs left out were not tried.
    EXPECT_EQ(runs(), (std::vector<std::string>{"on=false "}));
    EXPECT_NE(piece->caption.find("true: 10; false: 20."), std::string::npos) << piece->caption;
}

TEST_F(Choice, InputsThatGiveNoFigure) {
    // Equal values for every choice: the next qualifying input is drawn instead.
    auto piece = draw({{"flat", InputValue::from_text("p")}, {"shape", InputValue::from_text("box")}});
    ASSERT_TRUE(piece);
    EXPECT_NE(piece->title.find("window shape"), std::string::npos);
    // Thirteen choices are too many; an allowance of 2 cannot pay for three other choices.
    EXPECT_FALSE(draw({{"many", InputValue::from_text("a")}}));
    EXPECT_FALSE(draw({{"shape", InputValue::from_text("box")}}, 2));
    // The log is cleared by each draw, so this speaks for the last one: a budget too small for all
    // the choices is refused before any solve, not halfway through.
    EXPECT_TRUE(runs().empty());
}

} // namespace
} // namespace quvo
