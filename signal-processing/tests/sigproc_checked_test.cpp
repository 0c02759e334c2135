// The self-check: distances, residuals, and how a body's result becomes the engine's answer.
#include "procedures.hpp"

#include <quvo/runtime.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace sigproc {
namespace {

using quvo::Json;
using quvo::ProcedureInputs;
using quvo::ProcedureResult;
using quvo::PyError;
using Kind = quvo::ProcedureResult::Kind;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

Value F(double x) { return Value::floating(x); }
Value I(std::int64_t i) { return Value::integer(i); }
Value S(const char* s) { return quvo::value_str_new(s); }
Value L(std::vector<Value> xs) { return quvo::value_list_new(std::move(xs)); }
Value T(std::vector<Value> xs) { return quvo::value_tuple_new(std::move(xs)); }
Value D(std::vector<std::pair<const char*, Value>> entries) {
    std::vector<std::pair<Value, Value>> pairs;
    for (auto& [k, v] : entries) pairs.emplace_back(S(k), std::move(v));
    return quvo::value_dict_new(std::move(pairs));
}

// Distances: texts by equality, sequences element-wise, numbers by relative difference.
TEST(ValueDistance, Table) {
    struct Row {
        const char* name;
        Value a, b;
        double expected;
    };
    const Row rows[] = {
        {"equal texts", S("stable"), S("stable"), 0.0},
        {"different texts", S("stable"), S("unstable"), kInf},
        {"text and number", S("stable"), I(1), kInf},
        {"list and tuple", L({F(1.0), F(2.0)}), T({F(1.0), F(2.0)}), 0.0},
        {"lengths differ", L({F(1.0)}), L({F(1.0), F(2.0)}), kInf},
        {"empty lists", L({}), L({}), 0.0},
        {"list and number", L({F(1.0)}), F(1.0), kInf},
        {"largest element", L({F(1.0), F(4.0)}), L({F(1.0), F(5.0)}), 0.2},
        {"nested", L({L({F(0.0)})}), L({L({F(5.0)})}), 1.0},
        {"none and none", Value::none(), Value::none(), 0.0},
        {"none and zero", Value::none(), I(0), kInf},
        {"int and float", I(2), F(2.0), 0.0},
        {"bool and int", Value::boolean(true), I(1), 0.0},
        {"complex", Value::complex(3, 4), Value::complex(3, 4), 0.0},
        {"zero and five", I(0), I(5), 1.0},
        {"next double", F(1.0), F(std::nextafter(1.0, 2.0)), 2.220446049250313e-16 / (1.0 + 2.220446049250313e-16)},
        {"infinities", F(kInf), F(kInf), 0.0},
        {"nans", F(kNaN), F(kNaN), kInf},
        {"nan in a list", L({F(kNaN)}), L({F(kNaN)}), kInf},
        {"nan after a close pair", T({F(1.0), F(kNaN)}), L({F(1.0), F(kNaN)}), kInf},
        {"nan complex part", Value::complex(1.0, kNaN), Value::complex(1.0, kNaN), kInf},
        {"negative infinities", F(-kInf), F(-kInf), 0.0},
        {"complex relative", Value::complex(3, 4), Value::complex(0, 4), 0.6},
        {"negative zero", F(-0.0), F(0.0), 0.0},
        {"equal dicts", D({{"a", I(1)}}), D({{"a", I(1)}}), kInf},
        // inf/inf would be NaN: such a disagreement is never close.
        {"inf and finite", F(kInf), F(1.0), kInf},
        {"inf and -inf", F(kInf), F(-kInf), kInf},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PyResult d = value_distance(row.a, row.b);
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->as_float(), row.expected);
    }
}

// The residual is the worst distance over the second run's keys; a key the first run lacks is
// infinitely far, and keys only the first run has are not compared.
TEST(CheckResidual, Table) {
    struct Row {
        const char* name;
        Value first, second;
        double expected;
    };
    const Row rows[] = {
        {"equal", D({{"a", F(1.0)}, {"b", S("x")}}), D({{"a", F(1.0)}, {"b", S("x")}}), 0.0},
        {"worst of two", D({{"a", I(0)}, {"b", F(4.0)}}), D({{"a", I(0)}, {"b", F(5.0)}}), 0.2},
        {"extra key in second", D({{"a", F(1.0)}}), D({{"z", F(1.0)}, {"a", F(9.0)}}), kInf},
        {"extra key in first", D({{"a", F(1.0)}, {"b", F(2.0)}}), D({{"a", F(1.0)}}), 0.0},
        {"empty", D({}), D({}), 0.0},
        {"nan output", D({{"a", F(kNaN)}}), D({{"a", F(kNaN)}}), kInf},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PyResult r = check_residual(row.first, row.second);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->as_float(), row.expected);
    }
    // A second result that is no Dict has no items.
    PyResult r = check_residual(D({}), L({}));
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().kind, quvo::PyErrorKind::Unsupported);
}

// ---- run_checked with test bodies ----

thread_local int tl_calls = 0;

PyResult echo_body(std::span<const Value> args) {
    ++tl_calls;
    return D({{"x", args[0]}, {"y", args[1]}});
}
PyResult value_error_body(std::span<const Value>) {
    ++tl_calls;
    return quvo::fail(PyError::value("frequency must be a positive finite number"));
}
PyResult type_error_body(std::span<const Value>) {
    ++tl_calls;
    return quvo::fail(quvo::unsupported_operand("*"));
}
thread_local PyError tl_first_error = PyError::zero_division();
PyResult failing_body(std::span<const Value>) {
    ++tl_calls;
    return quvo::fail(tl_first_error);
}
// Counts work until the limit stops it.
PyResult endless_body(std::span<const Value>) {
    for (;;) {
        if (auto step = quvo::count_work_step(); !step) return quvo::fail(step.error());
    }
}
PyResult swallowing_body(std::span<const Value>) {
    while (quvo::count_work_step()) {
    }
    return quvo::fail(PyError::value("gave up"));
}
PyResult list_body(std::span<const Value>) { return L({F(1.0)}); }
PyResult empty_body(std::span<const Value>) { return D({}); }
PyResult special_body(std::span<const Value>) { return D({{"inf", F(kInf)}, {"neg_zero", F(-0.0)}}); }
PyResult nan_body(std::span<const Value>) { return D({{"bad", F(kNaN)}}); }
// Differs between runs: the first call gives tl_drift.first, the second tl_drift.second.
thread_local std::pair<double, double> tl_drift{1.0, 1.5};
PyResult drifting_body(std::span<const Value>) {
    return D({{"v", F(++tl_calls == 1 ? tl_drift.first : tl_drift.second)}});
}
// Fails only on its second run, with the error in tl_second_error.
thread_local PyError tl_second_error = PyError::unsupported("no second run");
PyResult flaky_body(std::span<const Value>) {
    if (++tl_calls == 1) return D({{"v", F(1.0)}});
    return quvo::fail(tl_second_error);
}

ProcedureRow test_row(ProcedureBody body) {
    ProcedureRow row{"test_procedure", {}, 2, body};
    row.param_slots[0] = ParamSpec{"x", ParamType::Number, ParamDefault::Required, 0.0, {}};
    row.param_slots[1] = ParamSpec{"y", ParamType::Number, ParamDefault::Float, 2.5, {}};
    return row;
}

// Runs the row as the dispatcher does, returning the result and what was written to stderr.
struct Checked {
    ProcedureResult result;
    std::string stderr_text;
};
Checked run_row(const ProcedureRow& row, const ProcedureInputs& inputs, bool debug) {
    if (debug) {
        setenv("QUVO_DEBUG", "", 1);
    } else {
        unsetenv("QUVO_DEBUG");
    }
    tl_calls = 0;
    std::vector<Value> args{quvo::value_from_input(inputs.at("x")),
                            inputs.count("y") ? quvo::value_from_input(inputs.at("y")) : F(2.5)};
    testing::internal::CaptureStderr();
    PyResult first = row.body(args);
    ProcedureResult result = run_checked(row, std::move(first), inputs);
    std::string err = testing::internal::GetCapturedStderr();
    unsetenv("QUVO_DEBUG");
    return {std::move(result), std::move(err)};
}

const ProcedureInputs kInputs{{"x", quvo::CoercedValue::number(4.0)}, {"extra", quvo::CoercedValue::integer(1)}};

TEST(RunChecked, InputErrorRunsOnce) {
    Checked run = run_row(test_row(value_error_body), kInputs, true);
    EXPECT_EQ(run.result.kind, Kind::Invalid);
    EXPECT_EQ(run.result.message, "frequency must be a positive finite number");
    EXPECT_EQ(tl_calls, 1);
    EXPECT_EQ(run.stderr_text, "");
}

TEST(RunChecked, OtherErrorsAreDeclined) {
    Checked quiet = run_row(test_row(type_error_body), kInputs, false);
    EXPECT_EQ(quiet.result.kind, Kind::NotHandled);
    EXPECT_EQ(quiet.stderr_text, "");
    Checked loud = run_row(test_row(type_error_body), kInputs, true);
    EXPECT_EQ(loud.result.kind, Kind::NotHandled);
    EXPECT_EQ(loud.stderr_text, "internal error: Type(\"unsupported operand for *\")\n");
}

// Arithmetic that leaves the double range is the user's numbers, not a defect: an input error,
// run once, without a diagnostic line. Other "Other" errors stay internal.
TEST(RunChecked, RangeErrorsAreInputErrors) {
    constexpr const char* kRange = "the inputs are outside the range this calculation can handle";
    struct Row {
        const char* name;
        PyError error;
        Kind kind;
    };
    const Row rows[] = {
        {"zero division", PyError::zero_division(), Kind::Invalid},
        {"overflow", PyError::overflow(), Kind::Invalid},
        {"peak search over NaN", PyError::other("StopIteration"), Kind::Invalid},
        {"other error", PyError::other("something else"), Kind::NotHandled},
        {"index error", PyError::index(), Kind::NotHandled},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tl_first_error = row.error;
        Checked run = run_row(test_row(failing_body), kInputs, true);
        EXPECT_EQ(run.result.kind, row.kind);
        EXPECT_EQ(tl_calls, 1);
        if (row.kind == Kind::Invalid) {
            EXPECT_EQ(run.result.message, kRange);
            EXPECT_EQ(run.stderr_text, "");
        }
    }
}

// A body that runs past the per-run work limit is stopped and answered as too large an input; the
// limit is the thread's own again afterwards, and a tighter outer limit is honoured and kept marked.
TEST(RunChecked, WorkLimit) {
    constexpr const char* kTooLarge = "this input is too large to compute here";
    const std::uint64_t before = quvo::work_limit();
    std::vector<Value> args{F(1.0)};

    PyResult stopped = run_body(endless_body, args);
    ASSERT_FALSE(stopped.has_value());
    ProcedureResult answer = run_checked(test_row(endless_body), std::move(stopped), kInputs);
    EXPECT_EQ(answer.kind, Kind::Invalid);
    EXPECT_EQ(answer.message, kTooLarge);
    EXPECT_EQ(quvo::work_limit(), before);
    EXPECT_FALSE(quvo::work_limit_hit());

    // A body that swallows the limit's error is still stopped.
    PyResult swallowed = run_body(swallowing_body, args);
    ASSERT_FALSE(swallowed.has_value());
    EXPECT_EQ(run_checked(test_row(swallowing_body), std::move(swallowed), kInputs).message, kTooLarge);

    const std::uint64_t outer = quvo::work_steps() + 1000;
    quvo::set_work_limit(outer);
    PyResult tight = run_body(endless_body, args);
    EXPECT_FALSE(tight.has_value());
    EXPECT_EQ(quvo::work_limit(), outer);
    EXPECT_TRUE(quvo::work_limit_hit());
    quvo::set_work_limit(before);
    quvo::clear_work_limit_hit();

    // A run within the limit is untouched.
    PyResult fine = run_body(echo_body, std::vector<Value>{F(1.0), F(2.0)});
    ASSERT_TRUE(fine.has_value());
    EXPECT_FALSE(quvo::work_limit_hit());
}

TEST(RunChecked, NonDictIsDeclinedSilently) {
    Checked run = run_row(test_row(list_body), kInputs, true);
    EXPECT_EQ(run.result.kind, Kind::NotHandled);
    EXPECT_EQ(run.stderr_text, "");
}

// Outputs keep the result's order; the optional parameter's default is re-read the same way.
TEST(RunChecked, OutputsAndZeroResidual) {
    Checked run = run_row(test_row(echo_body), kInputs, true);
    ASSERT_EQ(run.result.kind, Kind::Solved);
    ASSERT_EQ(run.result.outputs.size(), 2u);
    EXPECT_EQ(run.result.outputs[0].first, "x");
    EXPECT_EQ(quvo::json_write(run.result.outputs[0].second), "4.0");
    EXPECT_EQ(run.result.outputs[1].first, "y");
    EXPECT_EQ(quvo::json_write(run.result.outputs[1].second), "2.5");
    EXPECT_EQ(run.result.residual, 0.0);
    EXPECT_EQ(tl_calls, 2);
    EXPECT_EQ(run.stderr_text, "");

    Checked empty = run_row(test_row(empty_body), kInputs, true);
    ASSERT_EQ(empty.result.kind, Kind::Solved);
    EXPECT_TRUE(empty.result.outputs.empty());
    EXPECT_EQ(empty.result.residual, 0.0);
}

TEST(RunChecked, InfiniteOutputPassesNanFails) {
    Checked inf = run_row(test_row(special_body), kInputs, true);
    ASSERT_EQ(inf.result.kind, Kind::Solved);
    EXPECT_EQ(inf.result.residual, 0.0);
    EXPECT_EQ(quvo::json_write(inf.result.outputs[0].second), "null");
    EXPECT_EQ(quvo::json_write(inf.result.outputs[1].second), "0.0");

    Checked nan = run_row(test_row(nan_body), kInputs, true);
    ASSERT_EQ(nan.result.kind, Kind::Solved);
    EXPECT_EQ(nan.result.residual, kInf);
    EXPECT_EQ(nan.stderr_text, "check failed: residual inf\n");
}

// Outputs come from the first run; the residual line prints the shortest decimal without an exponent.
TEST(RunChecked, DriftingBodyShowsItsResidual) {
    struct Row {
        const char* name;
        std::pair<double, double> runs;
        double residual;
        const char* line;
    };
    const Row rows[] = {
        {"a third", {1.0, 1.5}, 0.5 / 1.5, "check failed: residual 0.3333333333333333\n"},
        {"whole", {0.0, 5.0}, 1.0, "check failed: residual 1\n"},
        {"small", {4000000.0, 3999999.0}, 2.5e-7, "check failed: residual 0.00000025\n"},
        {"within tolerance", {1e10, 1e10 + 1.0}, 1.0 / (1e10 + 1.0), ""},
        {"infinite against finite", {kInf, 1.0}, kInf, "check failed: residual inf\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tl_drift = row.runs;
        Checked run = run_row(test_row(drifting_body), kInputs, true);
        ASSERT_EQ(run.result.kind, Kind::Solved);
        EXPECT_EQ(run.result.outputs[0].second.is_null(), std::isinf(row.runs.first));
        EXPECT_DOUBLE_EQ(run.result.residual, row.residual);
        EXPECT_EQ(run.stderr_text, row.line);
    }
}

// A second run that fails keeps the first run's outputs: Unsupported makes the residual NaN and is
// reported as a check error, any other kind makes it infinite.
TEST(RunChecked, SecondRunFailures) {
    struct Row {
        const char* name;
        PyError error;
        bool nan;
        const char* lines;
    };
    const Row rows[] = {
        {"unsupported", PyError::unsupported("no second run"), true,
         "check error: Unsupported(\"no second run\")\ncheck failed: residual NaN\n"},
        {"quoted message", PyError::unsupported("say \"hi\"\tnow"), true,
         "check error: Unsupported(\"say \\\"hi\\\"\\tnow\")\ncheck failed: residual NaN\n"},
        {"zero division", PyError::zero_division(), false, "check failed: residual inf\n"},
        {"value error", PyError::value("power must be a positive finite number"), false,
         "check failed: residual inf\n"},
        {"key error", PyError::key("'x'"), false, "check failed: residual inf\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tl_second_error = row.error;
        Checked run = run_row(test_row(flaky_body), kInputs, true);
        ASSERT_EQ(run.result.kind, Kind::Solved);
        ASSERT_EQ(run.result.outputs.size(), 1u);
        EXPECT_EQ(quvo::json_write(run.result.outputs[0].second), "1.0");
        if (row.nan) {
            EXPECT_TRUE(std::isnan(run.result.residual));
        } else {
            EXPECT_EQ(run.result.residual, kInf);
        }
        EXPECT_EQ(run.stderr_text, row.lines);
        // Without QUVO_DEBUG nothing is written.
        EXPECT_EQ(run_row(test_row(flaky_body), kInputs, false).stderr_text, "");
    }
}

// Outputs reach the engine as the runtime's JSON conversion writes them, for long lists of floats too:
// every notation boundary, signed zeros, non-finite values and random bit patterns.
thread_local Value tl_output;
PyResult output_body(std::span<const Value>) { return D({{"v", tl_output}}); }

TEST(RunChecked, OutputJsonAsTheRuntimeWritesIt) {
    std::vector<double> xs = {0.0, -0.0, 1.0, -2.5, 0.1, 1e-4, 1.5e-4, 1e-5, 9.999e-5, 1e15, 1e16, 9999999999999998.0,
                              1.2345e16, 1e22, 1e-300, 5e-324, 1.7976931348623157e308, -1e-7, 123456789.125,
                              kInf, -kInf, kNaN, 0.30000000000000004, 2.5e-7};
    std::uint64_t bits = 0x9E3779B97F4A7C15ull;
    while (xs.size() < 3000) {
        bits ^= bits << 13;
        bits ^= bits >> 7;
        bits ^= bits << 17;
        xs.push_back(std::bit_cast<double>(bits));
    }
    std::vector<Value> floats;
    for (double x : xs) floats.push_back(F(x));
    for (const Value& out : {L(floats), T(floats), L({F(1.5), I(2), F(-0.0)}), F(-0.0), L({})}) {
        SCOPED_TRACE(quvo::value_repr(out).substr(0, 40));
        tl_output = out;
        Checked run = run_row(test_row(output_body), kInputs, false);
        ASSERT_EQ(run.result.kind, Kind::Solved);
        EXPECT_EQ(quvo::json_write(run.result.outputs[0].second), quvo::json_write(quvo::value_to_json(out)));
    }
    tl_output = Value::none();
}

// A given optional input is re-read by dict.get as given; an absent one gets the row's default.
TEST(RunChecked, OptionalInputReread) {
    const ProcedureInputs given{{"x", quvo::CoercedValue::number(4.0)}, {"y", quvo::CoercedValue::number(-7.0)}};
    Checked run = run_row(test_row(echo_body), given, true);
    ASSERT_EQ(run.result.kind, Kind::Solved);
    EXPECT_EQ(quvo::json_write(run.result.outputs[1].second), "-7.0");
    EXPECT_EQ(run.result.residual, 0.0);
    EXPECT_EQ(run.stderr_text, "");
}

}  // namespace
}  // namespace sigproc
