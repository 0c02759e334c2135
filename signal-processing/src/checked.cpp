// The self-check every procedure goes through: a second run on re-read inputs and a residual.
#include "procedures.hpp"
#include "validate.hpp"

#include "py_ops.hpp"
#include "py_value.hpp"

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
using quvo::ProcedureInputs;
using quvo::ProcedureResult;
using quvo::PyError;
using quvo::PyErrorKind;
using quvo::PyResultOf;
using quvo::ValueKind;

namespace {

// The per-thread infinity constant: the distance or residual that is infinite by rule.
double infinite() {
    auto inf = infinity();
    return inf ? inf->as_float() : std::numeric_limits<double>::infinity();
}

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

// The value of a Str key in a Dict (keys compared by ==), or nothing.
const Value* dict_find(const Value& dict, const Value& key) {
    for (const auto& [k, v] : dict.dict().items) {
        if (quvo::py_eq(k, key)) return &v;
    }
    return nullptr;
}

// Kept as its own bound: output values are shallow, and a deep one is not a procedure's output.
constexpr int kMaxDistanceDepth = 64;

PyResultOf<double> distance(const Value& a, const Value& b, int depth);

// abs() of a complex: an infinite magnitude of finite parts overflows, as the runtime's abs does.
PyResultOf<double> magnitude(std::complex<double> z) {
    double m = std::abs(z);
    if (std::isinf(m) && std::isfinite(z.real()) && std::isfinite(z.imag())) return fail(PyError::overflow());
    return m;
}

PyResultOf<double> sequence_distance(const Value& a, const Value& b, int depth) {
    if (!is_sequence(a) || !is_sequence(b)) return infinite();
    const auto& xs = sequence_items(a);
    const auto& ys = sequence_items(b);
    if (xs.size() != ys.size()) return infinite();
    double worst = 0.0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        auto d = distance(xs[i], ys[i], depth + 1);
        if (!d) return d;
        if (worst < *d) worst = *d;
    }
    return worst;
}

PyResultOf<double> distance(const Value& a, const Value& b, int depth) {
    if (depth > kMaxDistanceDepth) return fail(PyError::other("outputs nested too deeply to compare"));
    if (a.is(ValueKind::Str) || b.is(ValueKind::Str)) return quvo::py_eq(a, b) ? 0.0 : infinite();
    if (is_sequence(a) || is_sequence(b)) return sequence_distance(a, b, depth);
    if (a.is(ValueKind::None) || b.is(ValueKind::None)) {
        return a.is(ValueKind::None) && b.is(ValueKind::None) ? 0.0 : infinite();
    }
    auto za = quvo::value_as_complex(a);
    auto zb = quvo::value_as_complex(b);
    if (!za || !zb) return infinite();
    if (*za == *zb) return 0.0;
    auto d = magnitude(*za - *zb);
    if (!d) return d;
    if (std::isnan(*d)) return infinite();
    auto ma = magnitude(*za);
    if (!ma) return ma;
    auto mb = magnitude(*zb);
    if (!mb) return mb;
    double rel = *d / std::max(*ma, *mb);
    // Two runs that disagree by an infinite amount give inf/inf: never let that pass as close.
    if (std::isnan(rel)) return infinite();
    return rel;
}

PyResultOf<double> residual_of(const Value& first, const Value& second) {
    if (!first.is(ValueKind::Dict) || !second.is(ValueKind::Dict)) return fail(PyError::unsupported("items"));
    double worst = 0.0;
    // The second run's own Dict; a copy of its items keeps it steady while distances are taken.
    std::vector<std::pair<Value, Value>> items = second.dict().items;
    for (const auto& [k, v] : items) {
        const Value* mine = dict_find(first, k);
        if (!mine) return infinite();
        auto d = distance(*mine, v, 0);
        if (!d) return d;
        if (std::isnan(*d)) return infinite();
        if (worst < *d) worst = *d;
    }
    return worst;
}

// The rebuilt input dict of the second run: every given input, freshly converted.
Value rebuilt_inputs(const ProcedureInputs& inputs) {
    std::vector<std::pair<Value, Value>> pairs;
    pairs.reserve(inputs.size());
    for (const auto& [symbol, coerced] : inputs) {
        pairs.emplace_back(quvo::value_str_new(symbol), quvo::value_from_input(coerced));
    }
    return quvo::value_dict_new(std::move(pairs));
}

// The second run: parameters re-read from the rebuilt dict, then the body again.
PyResult second_run(const ProcedureRow& row, const ProcedureInputs& inputs) {
    Value dict = rebuilt_inputs(inputs);
    std::vector<Value> args;
    args.reserve(row.param_count);
    for (const ParamSpec& p : row.params()) {
        Value key = quvo::value_str_new(p.symbol);
        if (const Value* found = dict_find(dict, key)) {
            args.push_back(*found);
        } else if (p.required()) {
            return fail(PyError::key(quvo::value_repr(key)));
        } else {
            args.push_back(p.default_value());
        }
    }
    return row.body(args);
}

double residual_float(PyResultOf<double> result) {
    if (result) return *result;
    if (debug_enabled()) debug_line("check error: " + result.error().debug_text());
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

PyResult value_distance(const Value& a, const Value& b) {
    auto d = distance(a, b, 0);
    if (!d) return fail(d.error());
    return Value::floating(*d);
}

PyResult check_residual(const Value& first, const Value& second) {
    auto r = residual_of(first, second);
    if (!r) return fail(r.error());
    return Value::floating(*r);
}

ProcedureResult run_checked(const ProcedureRow& row, PyResult first, const ProcedureInputs& inputs) {
    if (!first) {
        if (first.error().kind == PyErrorKind::Value) return ProcedureResult::invalid(first.error().message);
        if (debug_enabled()) debug_line("internal error: " + first.error().debug_text());
        return ProcedureResult::not_handled();
    }
    if (!first->is(ValueKind::Dict)) return ProcedureResult::not_handled();

    std::vector<std::pair<std::string, quvo::Json>> outputs;
    for (const auto& [k, v] : first->dict().items) outputs.emplace_back(quvo::value_str(k), quvo::value_to_json(v));

    PyResult second = second_run(row, inputs);
    PyResultOf<double> measured = infinite();
    if (second) {
        measured = residual_of(*first, *second);
    } else if (second.error().kind == PyErrorKind::Unsupported) {
        measured = fail(second.error());
    }
    double residual = residual_float(std::move(measured));
    if (debug_enabled() && !(residual <= 1e-9)) debug_line("check failed: residual " + residual_text(residual));
    return ProcedureResult::solved(std::move(outputs), residual);
}

}  // namespace sigproc
