// The figure context of a pack's builder: counted nested solves, inputs and outputs read back, procedure
// figures and quantities with SI prefixes.
#include "figures/frame.hpp"
#include "figures_stub.hpp"

#include <quvo/figures.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// gtest brings in <signal.h>, whose si_value macro would hide the function.
#undef si_value

namespace quvo {
namespace {

using testing::stub;
using testing::stub_model;

const double kInf = std::numeric_limits<double>::infinity();

class Context : public testing::StubFixture {
protected:
    FigureContext context(NamedInputs inputs = alias_inputs()) {
        Answer a;
        a.outcome = "SOLVED";
        a.value = 3000;
        a.unit = "Hz";
        a.target = "f_alias";
        return FigureContext{stub_model(), "alias_frequency", std::move(inputs), a, std::nullopt};
    }
};

// The limit counts every nested solve, refused ones too; past it nothing runs.
TEST_F(Context, NestedSolveLimit) {
    FigureContext ctx = context();
    ctx.limit = 3;
    EXPECT_TRUE(solve_nested(ctx, {}).has_value());
    EXPECT_FALSE(solve_nested(ctx, {{"fs", InputValue::from_int(-1)}}).has_value()); // INVALID_INPUT
    EXPECT_TRUE(solve_other(ctx, "alias_frequency", alias_inputs(1, 4)).has_value());
    EXPECT_EQ(ctx.used, 3u);
    EXPECT_EQ(stub().calls, 3);
    EXPECT_FALSE(solve_nested(ctx, {}).has_value());
    EXPECT_EQ(stub().calls, 3);
    EXPECT_EQ(ctx.used, 3u);

    FigureContext full = context();
    full.used = 400;
    EXPECT_FALSE(solve_nested(full, {}).has_value());
    EXPECT_EQ(stub().calls, 3);
}

// Overrides replace the first input of that name or are appended; a non-finite number costs nothing.
TEST_F(Context, OverridesAndNumbers) {
    FigureContext ctx = context({{"f", InputValue::from_float(7000)}});
    EXPECT_FALSE(solve_nested(ctx, {}).has_value()); // fs is missing: NEEDS_INPUT
    auto a = solve_nested(ctx, {{"fs", InputValue::from_float(10000)}, {"f", InputValue::from_float(12000)}});
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(answer_value(*a, "f_alias"), 2000.0);

    auto b = solve_with_numbers(ctx, {{"fs", 4000}, {"f", 5000}});
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(answer_value(*b, "f_alias"), 1000.0);
    std::uint64_t used = ctx.used;
    EXPECT_FALSE(solve_with_numbers(ctx, {{"fs", kInf}}).has_value());
    EXPECT_FALSE(solve_with_numbers(ctx, {{"fs", 4000}, {"f", std::nan("")}}).has_value());
    EXPECT_EQ(ctx.used, used);
}

// Nested solves stop once the request's budget is spent, even below the count limit.
TEST_F(Context, NestedSolvesUnderTheBudget) {
    SampleBudget b =
        make_sample_budget(stub_model(), "alias_frequency", std::nullopt, std::nullopt, 0, false, false);
    budget_know_steps(b, 2000);
    FigureContext ctx = context();
    ctx.budget = &b;
    stub().steps = 2000;
    int solved = 0;
    for (int i = 0; i < 400; ++i)
        solved += solve_nested(ctx, {}).has_value();
    // 180 solves' worth of steps (1.5 × cap 120), each a few steps over 2000.
    EXPECT_GE(solved, 170);
    EXPECT_LE(solved, 180);
    EXPECT_EQ(ctx.used, 400u);
    EXPECT_LE(stub().calls, solved + 1); // at most the one stopped by its step limit
}

// Output values by name: finite numbers only; a formula answer gives its primary value by target name.
TEST(AnswerValue, ProcedureAndFormula) {
    Answer proc;
    proc.values = {{"a", Json::number(1.5), ""},
                   {"l", Json::array({Json::integer(1)}), ""},
                   {"s", Json::string("2"), ""}};
    proc.target = "x";
    proc.value = 9;
    EXPECT_EQ(answer_value(proc, "a"), 1.5);
    EXPECT_EQ(answer_value(proc, "l"), std::nullopt);
    EXPECT_EQ(answer_value(proc, "s"), std::nullopt);
    EXPECT_EQ(answer_value(proc, "x"), std::nullopt);

    Answer formula;
    formula.target = "x";
    formula.solved_for = "y";
    formula.value = 9;
    EXPECT_EQ(answer_value(formula, "x"), 9.0);
    EXPECT_EQ(answer_value(formula, "y"), 9.0);
    EXPECT_EQ(answer_value(formula, "z"), std::nullopt);
    formula.value = kInf;
    EXPECT_EQ(answer_value(formula, "x"), std::nullopt);

    std::vector<SiEntry> si = {{"f", 5}, {"g", kInf}};
    EXPECT_EQ(si_value(si, "f"), 5.0);
    EXPECT_EQ(si_value(si, "g"), std::nullopt);
    EXPECT_EQ(si_value(si, "h"), std::nullopt);
}

// Given inputs read back through their declarations.
TEST_F(Context, InputReadings) {
    FigureContext ctx = context({{"n", InputValue::from_int(4)},
                                 {"xs", InputValue::from_text("1, 2, 3")},
                                 {"mode", InputValue::from_text("folded")}});
    EXPECT_EQ(input_numbers(ctx, "n"), (std::vector<double>{4.0}));
    EXPECT_EQ(input_numbers(ctx, "xs"), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(input_text(ctx, "mode"), "folded");
    EXPECT_EQ(input_numbers(ctx, "mode"), std::nullopt);
    EXPECT_EQ(input_text(ctx, "n"), std::nullopt);
    EXPECT_FALSE(coerced_input(ctx, "absent").has_value());
    EXPECT_FALSE(coerced_input(ctx, "f").has_value()); // declared but not given
}

// The inputs sentence of every caption: 8 inputs at most, lists as "(list)", values cut to 28 characters.
TEST(DescribeInputs, Table) {
    NamedInputs ten;
    for (int i = 0; i < 10; ++i)
        ten.emplace_back("x" + std::to_string(i), InputValue::from_int(i));
    EXPECT_EQ(describe_inputs(ten),
              " Your inputs: x0 = 0, x1 = 1, x2 = 2, x3 = 3, x4 = 4, x5 = 5, x6 = 6, x7 = 7.");
    EXPECT_EQ(describe_inputs({}), "");
    NamedInputs mixed = {{"v", InputValue::from_json(Json::array({Json::integer(1)}))},
                         {"t", InputValue::from_text(std::string(40, 'a'))},
                         {"r", InputValue::from_float(120.0)},
                         {"b", InputValue::from_json(Json::boolean(false))},
                         {"n", InputValue::from_json(Json())}};
    EXPECT_EQ(describe_inputs(mixed), " Your inputs: v = (list), t = " + std::string(25, 'a') +
                                          "..., r = 120.0, b = false, n = (list).");
}

// SI prefixes from pico to tera, and only within their range: a mantissa rounding to 1000 moves up a
// prefix, past tera the number stands alone, as it does below pico; no value reads "-0".
TEST(FormatQuantity, Table) {
    struct Row {
        const char *unit;
        double v;
        const char *text;
    };
    const Row rows[] = {
        {"ohm", 4700, "4.7 kΩ"},     {"m", 0.0025, "2.5 mm"},
        {"V", 999.96, "1 kV"},       {"dB", 3, "3 dB"},
        {"Hz", 0, "0 Hz"},           {"F", 5e-13, "5e-13 F"},
        {"W", 2e15, "2e+15 W"},      {"1", 0.5, "0.5"},
        {"V", std::nan(""), "?"},    {"1", kInf, "?"},
        {"dB", -kInf, "?"},          {"V", 0.25, "250 mV"},
        {"Ohm", 0, "0 Ω"},           {"Hz", 1234.5, "1.234 kHz"},
        {"s", 2.2e-6, "2.2 µs"},     {"A", -0.0015, "-1.5 mA"},
        {"F", 1e-12, "1 pF"},        {"var", 999.96e9, "1 Tvar"},
        {"W", 999.96e12, "1e+15 W"}, {"Pa", 1e-300, "1e-300 Pa"},
        {"Hz", 1e308, "1e+308 Hz"},  {"V", 5e299, "5e+299 V"},
        {"Hz", 1e288, "1e+288 Hz"},  {"V", 999.94e12, "999.9 TV"},
        {"dB", -0.0, "0 dB"},        {"1", -0.0, "0"},
        {"V", -0.0, "0 V"},          {"1", 10002, "10002"},
        {"Hz", -2e15, "-2e+15 Hz"},  {"var", 1e15, "1e+15 var"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(format_quantity(row.unit, row.v), row.text);
    }
    EXPECT_EQ(alias_label(1234.5), "f_alias = 1.234 kHz");
}

// Numbers in figure texts: four significant digits, but a whole number is never rounded into another
// (a count of 10002 is no "1e+04"), whole numbers below 1e7 are written out, and zero has no sign.
TEST(FigureNumber, Table) {
    struct Row {
        double v;
        unsigned sig;
        const char *text;
    };
    const Row rows[] = {
        {10002, 4, "10002"},
        {10000, 4, "10000"},
        {44100, 4, "44100"},
        {-0.0, 4, "0"},
        {0.0, 4, "0"},
        {-3, 4, "-3"},
        {12345.6, 4, "1.235e+04"},
        {1e7, 4, "1e+07"},
        {12345678, 4, "12345678"},
        {123456789, 4, "123456789"},
        {-123456789, 4, "-123456789"},
        {2.5e7, 4, "2.5e+07"},
        {1e15, 4, "1e+15"},
        {1234567890123456, 4, "1.235e+15"},
        {0.5, 4, "0.5"},
        {2.5e-7, 4, "2.5e-07"},
        {1e300, 4, "1e+300"},
        {0.123456, 3, "0.123"},
        {1.0000003, 4, "1"},
        {1.0000003, 8, "1.0000003"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(figure_number(row.v, row.sig), row.text);
    }
}

// A pack figure: ids from the key and kind, the SI sentence unless the caption has the value, the inputs.
TEST_F(Context, ProcedureFigure) {
    FigureContext ctx = context();
    ctx.key = "noise_figure_cascade";
    Figure f = procedure_figure(ctx, "bars", "Stages", 340, "Noise of each stage.", "<g/>");
    EXPECT_EQ(f.slug, "noise-figure-cascade-bars");
    EXPECT_EQ(f.kind, "bars");
    EXPECT_EQ(f.title, "Stages");
    EXPECT_EQ(f.caption,
              "Noise of each stage. In SI units: f_alias = 3000 Hz. Your inputs: f = 7000.0, fs = 10000.0.");
    EXPECT_NE(f.svg.find(R"(aria-labelledby="quvom-noise-figure-cascade-bars-t")"), std::string::npos);
    EXPECT_NE(f.svg.find("<desc id=\"quvom-noise-figure-cascade-bars-d\">" + f.caption + "</desc>"),
              std::string::npos);

    Figure quoted = procedure_figure(ctx, "bars", "t", 680, "It is 3000 Hz.", "");
    EXPECT_EQ(quoted.caption, "It is 3000 Hz. Your inputs: f = 7000.0, fs = 10000.0.");
    EXPECT_NE(quoted.svg.find("viewBox=\"0 0 520 680\""), std::string::npos);

    ctx.answer.unit = "1";
    ctx.inputs.clear();
    EXPECT_EQ(procedure_figure(ctx, "k", "t", 340, "C.", "").caption, "C. In SI units: f_alias = 3000.");
    ctx.answer.target.reset();
    EXPECT_EQ(procedure_figure(ctx, "k", "t", 340, "C.", "").caption, "C.");
}

// A sweep keeps the points that solved, in order, and stops with the nested-solve limit.
TEST_F(Context, SweepOutput) {
    FigureContext ctx = context();
    ctx.limit = 50;
    std::vector<double> xs;
    for (int i = 0; i <= 100; ++i)
        xs.push_back(1000.0 * i);
    xs[1] = kInf;
    auto points = sweep_output(ctx, "f", xs, "f_alias", {{"fs", 10000}});
    ASSERT_EQ(points.size(), 50u);
    EXPECT_EQ(points[0], (std::pair<double, double>{0, 0}));
    EXPECT_EQ(points[1], (std::pair<double, double>{2000, 2000}));
    EXPECT_EQ(points.back().first, 50000.0);
    EXPECT_EQ(ctx.used, 50u);
    EXPECT_TRUE(sweep_output(ctx, "f", xs, "f_alias", {}).empty());
}

// Output lists and texts read from a nested answer.
TEST(OutputReaders, Table) {
    auto parse = [](std::string_view t) { return *json_parse(t); };
    std::vector<OutputValue> values = {
        {"good", parse("[1, 2.5]"), ""}, {"mixed", parse(R"([1, 2, "x"])"), ""},
        {"empty", parse("[]"), ""},      {"flag", parse("true"), ""},
        {"num", parse("0.1234567"), ""}, {"z", parse(R"({"re": 1, "im": 2})"), ""},
        {"none", parse("null"), ""},     {"big", parse("1e400"), ""},
        {"txt", parse(R"("hi")"), ""}};
    EXPECT_EQ(output_numbers(values, "good"), (std::vector<double>{1, 2.5}));
    EXPECT_EQ(output_numbers(values, "mixed"), std::nullopt);
    EXPECT_EQ(output_numbers(values, "empty"), std::nullopt);
    EXPECT_EQ(output_numbers(values, "absent"), std::nullopt);
    EXPECT_EQ(output_text(values, "flag"), "yes");
    EXPECT_EQ(output_text(values, "num"), "0.123457");
    EXPECT_EQ(output_text(values, "z"), R"({"re":1,"im":2})");
    EXPECT_EQ(output_text(values, "none"), std::nullopt);
    EXPECT_EQ(output_text(values, "big"), std::nullopt);
    EXPECT_EQ(output_text(values, "txt"), "hi");
    EXPECT_EQ(output_text(values, "good"), "[1,2.5]");
}

} // namespace
} // namespace quvo
