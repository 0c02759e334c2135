// A scripted capability for the sweep tests: every run records its varied value, and the test chooses
// the outputs, the category text, which values fail and which take too long.
#pragma once

#include "figures/frame.hpp"
#include "figures_stub.hpp"
#include "model/engine.hpp"

#include <quvo/runtime.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quvo::testing {

// Three capabilities served by the one probe_run. In probe and curve all inputs are optional, so a
// test can send any subset. probe_floor and curve declare a minimum of 10 for k, and curve adds
// the outputs z and q. The doc delimiter is needed because the structured examples contain a
// parenthesis followed by a quote.
constexpr std::string_view kProbeDoc = R"doc({
  "kinds": {"voltage": {"unit": "V", "dim": ["1", "2", "-3", "-1"]}, "ratio": {"unit": "1", "dim": []}},
  "relations": [],
  "procedures": [{
    "key": "probe", "name": "Probe", "method": "scripted", "primary": "y", "native": true,
    "assumptions": [], "structured_example": "solve('probe', x='2')",
    "inputs": [
      {"symbol": "x", "kind": "voltage", "meaning": "Drive level", "type": "number", "required": false},
      {"symbol": "k", "kind": "number", "meaning": "count", "type": "integer", "required": false},
      {"symbol": "w", "kind": "number", "meaning": "second level", "type": "number", "required": false}
    ],
    "outputs": [{"symbol": "y", "kind": "voltage", "meaning": "response"},
                {"symbol": "verdict", "kind": "number", "meaning": "Verdict"}]
  }, {
    "key": "probe_floor", "name": "Probe with a floor", "method": "scripted", "primary": "y", "native": true,
    "assumptions": [], "structured_example": "solve('probe_floor', k='12')",
    "inputs": [
      {"symbol": "k", "kind": "number", "meaning": "count", "type": "integer", "min": 10}
    ],
    "outputs": [{"symbol": "y", "kind": "voltage", "meaning": "response"}]
  }, {
    "key": "curve", "name": "Curve", "method": "scripted", "primary": "y", "native": true,
    "assumptions": [], "structured_example": "solve('curve', x='2')",
    "inputs": [
      {"symbol": "x", "kind": "voltage", "meaning": "Drive level", "type": "number", "required": false},
      {"symbol": "k", "kind": "number", "meaning": "count", "type": "integer", "required": false, "min": 10}
    ],
    "outputs": [{"symbol": "y", "kind": "voltage", "meaning": "response"},
                {"symbol": "z", "kind": "voltage", "meaning": "second response"},
                {"symbol": "q", "kind": "ratio", "meaning": "ratio"},
                {"symbol": "verdict", "kind": "number", "meaning": "Verdict"}]
  }]
})doc";

// The defaults make every run succeed with the same outputs, so a test sets only the part it is
// about. All four functions are called without a check and must stay set.
struct Script {
    std::vector<double> xs; // the varied value of every run, in order
    // Inputs missing from the request arrive as 0.
    std::function<double(double x, double k, double w)> y = [](double, double, double) { return 1.0; };
    // Receives x and not the varied value, so in a request with only k it is called with 0.
    std::function<std::string(double x)> verdict = [](double) { return std::string("fine"); };
    // The varied value at which a run fails, or spends far more work steps than a figure allows.
    std::function<bool(double v)> fails = [](double) { return false; };
    std::function<bool(double v)> slow = [](double) { return false; };
};

// One script for each thread, shared by the test and the runs it causes. A run on another thread
// would see a script with the defaults and record its value there.
inline Script &script() {
    thread_local Script s;
    return s;
}

// Accepts a double or an integer payload; with anything else the last lookup throws. Texts such as
// "2" must therefore have been turned into numbers before the run.
inline double number_of(const ProcedureInputs &in, const char *name, double fallback) {
    auto it = in.find(name);
    if (it == in.end())
        return fallback;
    if (auto *d = std::get_if<double>(&it->second.payload))
        return *d;
    return static_cast<double>(std::get<std::int64_t>(it->second.payload));
}

inline ProcedureResult probe_run(std::string_view key, const ProcedureInputs &inputs) {
    const double x = number_of(inputs, "x", 0), k = number_of(inputs, "k", 0), w = number_of(inputs, "w", 0);
    // When x is in the request it is the value recorded, even while the sweep is changing k or w.
    // Tests that compare xs for k therefore send k alone.
    const double varied = inputs.contains("x") ? x : k;
    // Recorded before anything can fail, so slow and failing runs count too, and before y is
    // called, so that a scripted y can depend on the number of runs so far.
    script().xs.push_back(varied);
    // Stops at the first refused step. If the budget allows all the steps, the run carries on and
    // answers as usual.
    if (script().slow(varied))
        for (int i = 0; i < 1'000'000; ++i)
            if (!count_work_step())
                return ProcedureResult::invalid("work limit");
    if (script().fails(varied))
        return ProcedureResult::invalid("no answer here");
    const double y = script().y(x, k, w);
    std::vector<std::pair<std::string, Json>> out{{"y", Json::number(y)}};
    // z is twice y and q equals y, so the expected values of the further outputs follow from the
    // one scripted function.
    if (key == "curve") {
        out.emplace_back("z", Json::number(2 * y));
        out.emplace_back("q", Json::number(y));
    }
    // probe_floor declares no verdict output, so none is returned for it.
    if (key != "probe_floor")
        out.emplace_back("verdict", Json::string(script().verdict(x)));
    return ProcedureResult::solved(std::move(out), 0.0);
}

inline const PackModel &probe_model() {
    static const PackModel model = [] {
        auto m = load_pack_model(kProbeDoc);
        EXPECT_TRUE(m.has_value()) << (m ? "" : m.error());
        PackModel out = std::move(*m);
        out.run = probe_run;
        return out;
    }();
    return model;
}

// Builds the subject from a real solve, as the sweep expects. That solve is one more run of the
// script: it appears in xs, and the scripted functions must let the entered value succeed.
inline FigureSubject subject_of(std::string_view key, const NamedInputs &inputs) {
    Answer answer = solve(probe_model(), key, inputs, std::nullopt);
    EXPECT_EQ(answer.outcome, "SOLVED");
    FigureSubject s;
    s.outputs = answer_outputs(probe_model(), key, answer);
    s.primary_name = "y";
    // The tracked outputs and the category are worked out from the outputs, which must be filled
    // in first.
    s.tracked = tracked_outputs(s.outputs, s.primary_name);
    s.category_output = category_output(s.outputs);
    // Fixed text that matches only the default script. It does not follow a scripted y.
    s.answer_label = "y = 1";
    s.inputs = figure_inputs(probe_model(), key);
    s.request_inputs = clone_inputs(inputs);
    return s;
}

} // namespace quvo::testing
