// A small pack for the figure tests: a runner that counts its calls and spends a chosen number of
// work steps, and an optional figure builder.
#pragma once

#include "figures/frame.hpp"

#include <quvo/figures.hpp>
#include <quvo/model.hpp>
#include <quvo/value.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace quvo::testing {

inline constexpr std::string_view kStubDoc = R"doc({
  "kinds": {"frequency": {"unit": "Hz", "dim": ["0", "0", "-1"]},
            "resistance": {"unit": "ohm", "dim": ["1", "2", "-3", "-2"]}},
  "relations": [],
  "procedures": [{
    "key": "alias_frequency", "name": "Alias frequency", "method": "fold f about multiples of fs",
    "primary": "f_alias", "native": true, "assumptions": [],
    "structured_example": "solve('alias_frequency', f='7000 Hz', fs='10000 Hz')",
    "inputs": [
      {"symbol": "f", "kind": "frequency", "meaning": "frequency of the sampled sinusoid", "type": "number"},
      {"symbol": "fs", "kind": "frequency", "meaning": "sampling rate", "type": "number"},
      {"symbol": "mode", "kind": "number", "meaning": "mode", "type": "text", "required": false},
      {"symbol": "n", "kind": "number", "meaning": "count", "type": "integer", "required": false},
      {"symbol": "xs", "kind": "number", "meaning": "samples", "type": "vector", "required": false}
    ],
    "outputs": [{"symbol": "f_alias", "kind": "frequency", "meaning": "apparent frequency"},
                {"symbol": "note", "kind": "number", "meaning": "what happened"}]
  }]
})doc";

// What the stub runner and builder do; one per thread, reset by each fixture.
struct StubPack {
    int calls = 0;
    std::uint64_t steps = 10; // work steps each run spends
    std::function<std::vector<Figure>(const FigureContext &)> builder;
};

inline StubPack &stub() {
    thread_local StubPack pack;
    return pack;
}

inline ProcedureResult stub_run(std::string_view key, const ProcedureInputs &inputs) {
    if (key != "alias_frequency")
        return ProcedureResult::not_handled();
    stub().calls += 1;
    for (std::uint64_t i = 0; i < stub().steps; ++i)
        if (!count_work_step())
            return ProcedureResult::invalid("work limit");
    double f = std::get<double>(inputs.at("f").payload);
    double fs = std::get<double>(inputs.at("fs").payload);
    if (fs <= 0)
        return ProcedureResult::invalid("fs must be positive");
    double alias = std::abs(f - fs * std::round(f / fs));
    return ProcedureResult::solved({{"f_alias", Json::number(alias)}, {"note", Json::string("folded")}}, 0.0);
}

inline std::vector<Figure> stub_figures(const FigureContext &ctx) {
    return stub().builder ? stub().builder(ctx) : std::vector<Figure>{};
}

// The stub model, with or without a figure builder.
inline const PackModel &stub_model(bool with_builder = true) {
    auto build = [](bool builder) {
        auto m = load_pack_model(kStubDoc);
        EXPECT_TRUE(m.has_value()) << (m ? "" : m.error());
        PackModel out = std::move(*m);
        out.run = stub_run;
        if (builder)
            out.figures = stub_figures;
        return out;
    };
    static const PackModel with = build(true);
    static const PackModel without = build(false);
    return with_builder ? with : without;
}

inline const PackModel &stub_model_accessor() {
    return stub_model(true);
}

// A clock the tests move by hand.
inline std::uint64_t &fake_now() {
    static std::uint64_t now = 1'000'000;
    return now;
}
inline std::uint64_t fake_clock() {
    return fake_now();
}

// Resets the stub and installs the fake clock for one test.
class StubFixture : public ::testing::Test {
protected:
    void SetUp() override {
        stub() = StubPack{};
        fake_now() = 1'000'000;
        previous_ = set_figure_clock(&fake_clock);
    }
    void TearDown() override {
        set_figure_clock(previous_);
        stub() = StubPack{};
    }

    static NamedInputs alias_inputs(double f = 7000, double fs = 10000) {
        return {{"f", InputValue::from_float(f)}, {"fs", InputValue::from_float(fs)}};
    }

private:
    FigureClock previous_ = nullptr;
};

} // namespace quvo::testing
