// Input validators, level functions and the per-thread constants of procedure code.
#include "validate.hpp"

#include <quvo/runtime.hpp>

#include <cmath>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace sigproc {

using quvo::fail;
using quvo::PyError;
using quvo::PyResultOf;
using quvo::ValueKind;

namespace {

// Checks procedure arguments and converts them to the number kinds the procedures expect, and
// keeps constants that each thread builds once. The scalar validators and the list validator share
// finite_real; after it come sign or range tests and the conversion. Errors from runtime calls are
// passed on unchanged, while a value that fails a test is refused with a message made of the
// caller's label and a suffix. Constants live in ConstSlots, where state 1 means filled, 2 means
// destroyed and anything else not yet built.
PyError refusal(std::string_view label, std::string_view suffix) {
    std::string msg(label);
    msg += suffix;
    return PyError::value(std::move(msg));
}

bool is_real_kind(const Value& x) {
    return x.is(ValueKind::Int) || x.is(ValueKind::BigInt) || x.is(ValueKind::Float);
}

// The tests every scalar validator makes first: a real number kind (never a Bool), then
// math.isfinite, which is never asked about anything else.
PyResultOf<bool> finite_real(const Value& x) {
    // A wrong kind is answered with false, not an error, so that each caller can refuse it in its
    // own words. An error from here means the math.isfinite call itself failed.
    if (!is_real_kind(x)) return false;
    // math.isfinite of a Float is the C test; long lists are all Floats.
    if (x.is(ValueKind::Float)) return std::isfinite(x.as_float());
    auto finite = quvo::math_call("isfinite", x);
    if (!finite) return fail(finite.error());
    return quvo::py_truthy(*finite);
}

// How a scalar validator judges a finite real x against the Int 0 after the shared tests.
enum class Sign : std::uint8_t { Any, Positive, NotNegative };

PyResult require_scalar(const Value& x, std::string_view label, std::string_view suffix, Sign sign) {
    auto ok = finite_real(x);
    if (!ok) return fail(ok.error());
    if (!*ok) return fail(refusal(label, suffix));
    if (sign != Sign::Any) {
        const Value zero = Value::integer(0);
        // Positive refuses zero through <=, while NotNegative lets it pass through <, negative
        // zero included. Comparing is meaningful only because finite_real has already turned NaN
        // away: both tests are false for NaN and would accept it.
        auto bad = sign == Sign::Positive ? quvo::py_le(x, zero) : quvo::py_lt(x, zero);
        if (!bad) return fail(bad.error());
        if (*bad) return fail(refusal(label, suffix));
    }
    return quvo::py_float(x);
}

}  // namespace

PyResult require_real(const Value& x, std::string_view label) {
    return require_scalar(x, label, " must be a finite real number", Sign::Any);
}

PyResult require_positive(const Value& x, std::string_view label) {
    return require_scalar(x, label, " must be a positive finite number", Sign::Positive);
}

PyResult require_nonnegative(const Value& x, std::string_view label) {
    return require_scalar(x, label, " must be a finite number >= 0", Sign::NotNegative);
}

// Returns the Int form of x, so 8.0 comes back as 8. Both bounds are inclusive, and an absent one
// is not tested.
PyResult require_whole(const Value& x, std::string_view label, std::optional<std::int64_t> lo,
                       std::optional<std::int64_t> hi) {
    auto ok = finite_real(x);
    if (!ok) return fail(ok.error());
    if (!*ok) return fail(refusal(label, " must be a whole number"));
    auto f = quvo::py_float(x);
    if (!f) return f;
    // Conversion to Int drops the fraction: 2.5 gives 2, which differs from 2.5 and is refused
    // below. The integer 9007199254740993 fails from the other side, since its Float is
    // 9007199254740992.0.
    auto n = quvo::py_int(x);
    if (!n) return n;
    // float(x) == int(x) compares exactly, so an integer that the double rounds is not whole.
    if (!quvo::py_eq(*f, *n)) return fail(refusal(label, " must be a whole number"));
    if (lo) {
        // The bounds are compared as Values because n may be a BigInt beyond 64 bits. Callers that
        // go on to use as_int, such as window_coefficients, pass an upper bound that rules this
        // out.
        auto below = quvo::py_lt(*n, Value::integer(*lo));
        if (!below) return fail(below.error());
        if (*below) return fail(refusal(label, " must be at least " + quvo::fmt_i64(*lo)));
    }
    if (hi) {
        auto above = quvo::py_lt(Value::integer(*hi), *n);
        if (!above) return fail(above.error());
        if (*above) return fail(refusal(label, " must be at most " + quvo::fmt_i64(*hi)));
    }
    return n;
}

PyResult require_number_list(const Value& x, std::string_view label, std::int64_t min_n,
                             std::optional<std::int64_t> max_n) {
    static constexpr std::string_view kNotList = " must be a list of finite numbers";
    if (!x.is(ValueKind::List) && !x.is(ValueKind::Tuple)) return fail(refusal(label, kNotList));
    auto items = quvo::py_to_vec(x);
    if (!items) return fail(items.error());
    // Every element is examined before the verdict, so an error from any of them surfaces in order.
    bool all_ok = true;
    for (const Value& v : *items) {
        auto ok = finite_real(v);
        if (!ok) return fail(ok.error());
        all_ok = all_ok && *ok;
    }
    if (!all_ok) return fail(refusal(label, kNotList));
    // The count is judged after the elements, so a list that is both too short and holds a bad
    // element gets the message about finite numbers.
    auto n = static_cast<std::int64_t>(items->size());
    if (n < min_n) return fail(refusal(label, " needs at least " + quvo::fmt_i64(min_n) + " values"));
    if (max_n && *max_n < n) return fail(refusal(label, " allows at most " + quvo::fmt_i64(*max_n) + " values"));
    std::vector<Value> floats;
    floats.reserve(items->size());
    for (const Value& v : *items) {
        // Floats go over as they are, and other kinds are converted, so the returned list holds
        // Floats only, whatever mix of numbers came in.
        if (v.is(ValueKind::Float)) {
            floats.push_back(v);
            continue;
        }
        auto f = quvo::py_float(v);
        if (!f) return f;
        floats.push_back(std::move(*f));
    }
    return quvo::value_list_new(std::move(floats));
}

namespace {

// The factor is the left operand of the product, as in 10.0 * math.log10(x).
PyResult scaled_log10(double factor, const Value& x) {
    auto lg = quvo::math_call("log10", x);
    if (!lg) return lg;
    return quvo::py_mul(Value::floating(factor), *lg);
}

}  // namespace

// The factor is 10 for power ratios and 20 for amplitude ratios: x = 100 gives 20 dB here and 40
// dB from amplitude_db.
PyResult power_db(const Value& x) { return scaled_log10(10.0, x); }
PyResult amplitude_db(const Value& x) { return scaled_log10(20.0, x); }

// ---- Per-thread constants ----

ConstSlot::~ConstSlot() { drop_const_slot(*this); }

void drop_const_slot(ConstSlot& slot) {
    std::uint8_t was = slot.state;
    // The state changes before the held Value is released, so a lookup made during that release
    // aborts in lazy_const_get and does not read a Value being destroyed. A second call sees state
    // 2 and releases nothing.
    slot.state = 2;
    if (was == 1) slot.held.reset();
}

// The slot is read and written without a lock, so it must belong to the calling thread, as the
// thread_local slots of the accessors do.
PyResult lazy_const_get(ConstSlot& slot, Value (*init)()) {
    if (slot.state != 1) {
        if (slot.state == 2) {
            std::fputs("cannot access a thread-local constant during or after its destruction\n", stderr);
            std::abort();
        }
        slot.held.emplace(init());
        // Marked filled only once the Value is in place, because state 1 is what permits the
        // dereference below.
        slot.state = 1;
    }
    return *slot.held;
}

namespace {

Value init_infinity() { return Value::floating(std::numeric_limits<double>::infinity()); }
Value init_mu0() { return Value::floating(1.25663706127e-06); }
Value init_eps0() { return Value::floating(8.8541878188e-12); }
Value init_speed_of_light() { return Value::floating(299792458.0); }
Value init_t0() { return Value::floating(290.0); }

}  // namespace

// Each accessor needs a slot of its own: with a shared one, the constant asked for first would be
// returned for the others too.
PyResult infinity() {
    thread_local ConstSlot slot;
    return lazy_const_get(slot, init_infinity);
}
PyResult mu0() {
    thread_local ConstSlot slot;
    return lazy_const_get(slot, init_mu0);
}
PyResult eps0() {
    thread_local ConstSlot slot;
    return lazy_const_get(slot, init_eps0);
}
PyResult speed_of_light() {
    thread_local ConstSlot slot;
    return lazy_const_get(slot, init_speed_of_light);
}
PyResult t0() {
    thread_local ConstSlot slot;
    return lazy_const_get(slot, init_t0);
}

}  // namespace sigproc
