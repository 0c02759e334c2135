// The self-check every procedure goes through: a second run on re-read inputs and a residual.
#include "procedures.hpp"
#include "procedures/outputs.hpp"
#include "validate.hpp"

#include <quvo/runtime.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace sigproc {

using quvo::fail;
using quvo::Json;
using quvo::ProcedureInputs;
using quvo::ProcedureResult;
using quvo::PyError;
using quvo::PyErrorKind;
using quvo::PyResultOf;
using quvo::ValueKind;

namespace {

bool debug_enabled() { return std::getenv("QUVO_DEBUG") != nullptr; }

// One diagnostic line, written with a single call so lines of different threads do not mix.
void debug_line(std::string line) {
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// Shortest round-trip decimal without an exponent: 1 for 1.0, 0.00000025 for 2.5e-7.
std::string residual_text(double r) {
    if (std::isnan(r)) return "NaN";
    if (std::isinf(r)) return r > 0 ? "inf" : "-inf";
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

bool is_sequence(const Value& v) { return v.is(ValueKind::List) || v.is(ValueKind::Tuple); }

const std::vector<Value>& sequence_items(const Value& v) {
    return v.is(ValueKind::List) ? v.list().items : v.tuple().items;
}

// A distance or residual as a Float; the infinity constant where it is infinite by rule.
PyResult infinite_value() { return infinity(); }
PyResult zero_value() { return Value::floating(0.0); }

bool is_nan_float(const Value& v) { return v.is(ValueKind::Float) && std::isnan(v.as_float()); }

// max(a, b) of two values as the runtime's max takes it (b only when a < b), without building the
// argument list that max() of an iterable needs: the residual walk calls this once per element.
PyResult max_of_two(const Value& a, const Value& b) {
    auto less = quvo::py_lt(a, b);
    if (!less) return quvo::fail(less.error());
    return *less ? b : a;
}

// max(worst, d) by the runtime's max. A NaN distance would never replace the kept value, so it is
// taken as infinitely far first: a NaN must never let a residual pass.
PyResult worse_of(const Value& worst, const Value& d) {
    if (is_nan_float(d)) return infinite_value();
    return max_of_two(worst, d);
}

// Kept as its own bound: output values are shallow, and a deep one is not a procedure's output.
constexpr int kMaxDistanceDepth = 64;

PyResult distance(const Value& a, const Value& b, int depth);

PyResult sequence_distance(const Value& a, const Value& b, int depth) {
    if (!is_sequence(a) || !is_sequence(b)) return infinite_value();
    const auto& xs = sequence_items(a);
    const auto& ys = sequence_items(b);
    if (xs.size() != ys.size()) return infinite_value();
    PyResult worst = zero_value();
    for (std::size_t i = 0; i < xs.size(); ++i) {
        // Equal floats add nothing to a distance that is never negative; most items of two runs agree.
        if (xs[i].is(ValueKind::Float) && ys[i].is(ValueKind::Float) && xs[i].as_float() == ys[i].as_float()) continue;
        auto d = distance(xs[i], ys[i], depth + 1);
        if (!d) return d;
        worst = worse_of(*worst, *d);
        if (!worst) return worst;
    }
    return worst;
}

// Two numbers, each taken as complex(): 0 when equal, else |a - b| / max(|a|, |b|).
PyResult number_distance(std::complex<double> za, std::complex<double> zb) {
    if (za == zb) return zero_value();
    const Value a = Value::complex(za.real(), za.imag());
    const Value b = Value::complex(zb.real(), zb.imag());
    auto diff = quvo::py_sub(a, b);
    if (!diff) return diff;
    auto d = quvo::py_abs(*diff);
    if (!d) return d;
    if (is_nan_float(*d)) return infinite_value();
    auto ma = quvo::py_abs(a);
    if (!ma) return ma;
    auto mb = quvo::py_abs(b);
    if (!mb) return mb;
    auto scale = max_of_two(*ma, *mb);
    if (!scale) return scale;
    auto rel = quvo::py_truediv(*d, *scale);
    if (!rel) return rel;
    // Runs that disagree by an infinite amount give inf / inf: never let that pass as close.
    if (is_nan_float(*rel)) return infinite_value();
    return rel;
}

PyResult distance(const Value& a, const Value& b, int depth) {
    if (depth > kMaxDistanceDepth) return fail(PyError::other("outputs nested too deeply to compare"));
    if (a.is(ValueKind::Str) || b.is(ValueKind::Str)) return quvo::py_eq(a, b) ? zero_value() : infinite_value();
    if (is_sequence(a) || is_sequence(b)) return sequence_distance(a, b, depth);
    if (a.is(ValueKind::None) || b.is(ValueKind::None)) {
        return a.is(ValueKind::None) && b.is(ValueKind::None) ? zero_value() : infinite_value();
    }
    auto za = quvo::value_as_complex(a);
    auto zb = quvo::value_as_complex(b);
    if (!za || !zb) return infinite_value();
    return number_distance(*za, *zb);
}

// An output as JSON: a List or Tuple of Floats as one block of doubles (written without a value per
// item), anything else by the runtime's conversion.
Json output_json(const Value& v) {
    if (is_sequence(v)) {
        const auto& items = sequence_items(v);
        bool floats = std::all_of(items.begin(), items.end(), [](const Value& e) { return e.is(ValueKind::Float); });
        if (floats && items.empty()) return Json::array();
        if (floats) {
            std::vector<double> out;
            out.reserve(items.size());
            for (const Value& e : items) out.push_back(e.as_float() + 0.0);
            return Json::float_list(std::move(out));
        }
    }
    return quvo::value_to_json(v);
}

// The rebuilt input dict of the second run: every given input, freshly converted.
Value rebuilt_inputs(const ProcedureInputs& inputs) {
    std::vector<std::pair<Value, Value>> pairs;
    pairs.reserve(inputs.size());
    for (const auto& [symbol, coerced] : inputs) {
        pairs.emplace_back(name_text(symbol), quvo::value_from_input(coerced));
    }
    return quvo::value_dict_new(std::move(pairs));
}

// The second run: parameters re-read from the rebuilt dict (a required one by subscript, an optional
// one by dict.get with its default), then the body again.
PyResult second_run(const ProcedureRow& row, const ProcedureInputs& inputs) {
    Value dict = rebuilt_inputs(inputs);
    std::array<Value, kMaxParams> args;
    std::size_t count = 0;
    for (const ParamSpec& p : row.params()) {
        Value key = name_text(p.symbol);
        PyResult arg = p.required() ? quvo::py_getitem(dict, key)
                                    : quvo::py_call_method(dict, "get", std::array{key, p.default_value()});
        if (!arg) return arg;
        args[count++] = std::move(*arg);
    }
    return run_body(row.body, std::span<const Value>(args.data(), count));
}

// The runtime's error when the work limit is reached.
bool is_work_limit(const PyError& e) { return e.kind == PyErrorKind::Unsupported && e.message == "work limit"; }

// Errors of a body's own arithmetic on numbers within their declared bounds: the values left the
// double range (a peak search over an overflowed spectrum ends in StopIteration), not a defect.
bool is_out_of_range(const PyError& e) {
    return e.kind == PyErrorKind::ZeroDivision || e.kind == PyErrorKind::Overflow ||
           (e.kind == PyErrorKind::Other && e.message == "StopIteration");
}

constexpr std::string_view kTooLarge = "this input is too large to compute here";
constexpr std::string_view kOutOfRange = "the inputs are outside the range this calculation can handle";

// The residual result as a float; an error, or a value with no float, makes it NaN.
double residual_float(const PyResult& result) {
    PyResultOf<double> r = result ? quvo::value_to_f64(*result) : PyResultOf<double>(fail(result.error()));
    if (r) return *r;
    if (debug_enabled()) debug_line("check error: " + r.error().debug_text());
    return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

Value ParamSpec::default_value() const {
    switch (fallback) {
    case ParamDefault::Required:
    case ParamDefault::None: return Value::none();
    case ParamDefault::Float: return Value::floating(number);
    case ParamDefault::Int: return Value::integer(static_cast<std::int64_t>(number));
    case ParamDefault::Str: return quvo::value_str_new(text);
    }
    return Value::none();
}

PyResult run_body(ProcedureBody body, std::span<const Value> args) {
    const std::uint64_t outer = quvo::work_limit();
    const std::uint64_t steps = quvo::work_steps();
    constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t mine = steps > kNoLimit - kProcedureWorkBudget ? kNoLimit : steps + kProcedureWorkBudget;
    const bool was_hit = quvo::work_limit_hit();
    quvo::set_work_limit(std::min(outer, mine));
    PyResult result = body(args);
    const bool hit_here = !was_hit && quvo::work_limit_hit();
    quvo::set_work_limit(outer);
    // An outer limit that bound keeps its mark for its owner; ours is answered here.
    if (hit_here && mine <= outer) quvo::clear_work_limit_hit();
    // Whatever a body made of the limit's error, the run ended because of it.
    if (hit_here) return fail(PyError::unsupported("work limit"));
    return result;
}

PyResult value_distance(const Value& a, const Value& b) { return distance(a, b, 0); }

bool holds_nan(const Value& v, int depth) {
    if (v.is(ValueKind::Float)) return std::isnan(v.as_float());
    if (v.is(ValueKind::Complex)) return std::isnan(v.re()) || std::isnan(v.im());
    if (depth > kMaxDistanceDepth) return false;
    if (is_sequence(v)) {
        for (const Value& e : sequence_items(v)) {
            // Long outputs are lists of Floats: each checked here rather than by a call.
            if (e.is(ValueKind::Float) ? std::isnan(e.as_float()) : holds_nan(e, depth + 1)) return true;
        }
        return false;
    }
    if (v.is(ValueKind::Dict)) {
        for (const auto& item : v.dict().items)
            if (holds_nan(item.second, depth + 1)) return true;
    }
    return false;
}

// The usual case of two dicts with text keys, compared without the generic protocol calls.
std::optional<PyResult> text_keyed_residual(const Value& first, const Value& second) {
    if (!first.is(ValueKind::Dict) || !second.is(ValueKind::Dict)) return std::nullopt;
    const auto& mine = first.dict().items;
    const auto& theirs = second.dict().items;
    for (const auto& item : theirs) {
        if (!item.first.is(ValueKind::Str)) return std::nullopt;
    }
    PyResult worst = zero_value();
    for (const auto& [key, value] : theirs) {
        const std::string_view name = key.str();
        auto same = std::find_if(mine.begin(), mine.end(), [&](const auto& m) {
            return m.first.is(ValueKind::Str) && m.first.str() == name;
        });
        if (same == mine.end()) return infinite_value();
        auto d = value_distance(same->second, value);
        if (!d) return d;
        worst = worse_of(*worst, *d);
        if (!worst) return worst;
    }
    return worst;
}

PyResult check_residual(const Value& first, const Value& second) {
    if (auto quick = text_keyed_residual(first, second)) return std::move(*quick);
    auto items = quvo::py_call_method(second, "items", {});
    if (!items) return items;
    auto pairs = quvo::py_to_vec(*items);
    if (!pairs) return fail(pairs.error());
    PyResult worst = zero_value();
    for (const Value& item : *pairs) {
        auto kv = quvo::py_to_vec(item);
        if (!kv) return fail(kv.error());
        if (kv->size() != 2) return fail(PyError::value("unpack"));
        const Value& k = (*kv)[0];
        auto known = quvo::py_contains(first, k);
        if (!known) return fail(known.error());
        if (!*known) return infinite_value();
        auto mine = quvo::py_getitem(first, k);
        if (!mine) return mine;
        auto d = value_distance(*mine, (*kv)[1]);
        if (!d) return d;
        worst = worse_of(*worst, *d);
        if (!worst) return worst;
    }
    return worst;
}

ProcedureResult run_checked(const ProcedureRow& row, PyResult first, const ProcedureInputs& inputs) {
    if (!first) {
        const PyError& e = first.error();
        if (e.kind == PyErrorKind::Value) return ProcedureResult::invalid(e.message);
        if (is_work_limit(e)) return ProcedureResult::invalid(std::string(kTooLarge));
        if (is_out_of_range(e)) return ProcedureResult::invalid_out_of_range(std::string(kOutOfRange));
        if (debug_enabled()) debug_line("internal error: " + first.error().debug_text());
        return ProcedureResult::not_handled();
    }
    if (!first->is(ValueKind::Dict)) return ProcedureResult::not_handled();

    std::vector<std::pair<std::string, quvo::Json>> outputs;
    outputs.reserve(first->dict().items.size());
    for (const auto& [k, v] : first->dict().items) outputs.emplace_back(quvo::value_str(k), output_json(v));

    PyResult second = second_run(row, inputs);
    if (!second && is_work_limit(second.error())) return ProcedureResult::invalid(std::string(kTooLarge));
    PyResult measured = infinite_value();
    if (second) {
        measured = check_residual(*first, *second);
    } else if (second.error().kind == PyErrorKind::Unsupported) {
        measured = fail(second.error());
    }
    double residual = residual_float(measured);
    if (!(residual <= 1e-9) && debug_enabled()) debug_line("check failed: residual " + residual_text(residual));
    return ProcedureResult::solved(std::move(outputs), residual);
}

}  // namespace sigproc
