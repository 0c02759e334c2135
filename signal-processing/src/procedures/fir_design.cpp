// Linear-phase FIR low-pass taps by the window method.
#include "procedures.hpp"
#include "procedures/filters.hpp"
#include "validate.hpp"

#include <quvo/runtime.hpp>

#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace sigproc {

using quvo::fail;
using quvo::PyError;

namespace {

constexpr double kPi = 3.141592653589793;

Value f(double x) {
    return Value::floating(x);
}
Value i(std::int64_t n) {
    return Value::integer(n);
}

} // namespace

PyResult fir_window_design(std::span<const Value> args) {
    auto N = QUVO_TRY(require_whole(args[0], "number of taps", 1, 10001));
    auto fc = QUVO_TRY(require_positive(args[1], "cutoff frequency"));
    auto fs = QUVO_TRY(require_positive(args[2], "sampling rate"));
    if (QUVO_TRY(quvo::py_le(QUVO_TRY(quvo::py_truediv(fs, i(2))), fc)))
        return fail(PyError::value("the cutoff must lie below fs/2"));
    const std::int64_t n = N.as_int();
    std::vector<Value> w{f(1.0)};
    if (n > 1) {
        const Value window_args[] = {args[3], N, quvo::value_str_new("symmetric")};
        auto d = QUVO_TRY(window_coefficients(window_args));
        w = QUVO_TRY(quvo::py_to_vec(QUVO_TRY(quvo::py_getitem(d, quvo::value_str_new("w")))));
    }
    auto fcn = QUVO_TRY(quvo::py_truediv(QUVO_TRY(quvo::py_mul(i(2), fc)), fs));
    auto centre = QUVO_TRY(quvo::py_truediv(QUVO_TRY(quvo::py_sub(N, i(1))), i(2)));

    std::vector<Value> raw;
    raw.reserve(static_cast<std::size_t>(n));
    // A cutoff so far below fs that fcn times a window tap could leave the normal doubles: the sinc is 1
    // to every digit across the taps and fcn cancels in the scaling to unit gain, so the taps are the
    // window's own.
    const bool tiny = fcn.as_float() < 1e-290;
    for (std::int64_t k = 0; k < n; ++k) {
        if (tiny) {
            raw.push_back(w[static_cast<std::size_t>(k)]);
            continue;
        }
        auto x = QUVO_TRY(quvo::py_mul(fcn, QUVO_TRY(quvo::py_sub(i(k), centre))));
        Value s = f(1.0);
        if (!quvo::py_eq(x, i(0))) {
            auto sine = QUVO_TRY(quvo::math_call("sin", QUVO_TRY(quvo::py_mul(f(kPi), x))));
            s = QUVO_TRY(quvo::py_truediv(sine, QUVO_TRY(quvo::py_mul(f(kPi), x))));
        }
        raw.push_back(QUVO_TRY(quvo::py_mul(QUVO_TRY(quvo::py_mul(fcn, s)), w[static_cast<std::size_t>(k)])));
    }
    auto total = QUVO_TRY(quvo::py_fsum(quvo::value_list_new(raw)));
    // Two Hann taps are both zero: there is nothing to scale to unit gain.
    if (quvo::py_eq(total, i(0)))
        return fail(PyError::value("the window leaves every tap at zero for this number of taps"));
    std::vector<Value> h;
    h.reserve(raw.size());
    for (const Value &r : raw)
        h.push_back(QUVO_TRY(round12(QUVO_TRY(quvo::py_truediv(r, total)))));
    std::vector<std::pair<Value, Value>> pairs;
    pairs.emplace_back(quvo::value_str_new("h"), quvo::value_list_new(std::move(h)));
    return quvo::value_dict_new(std::move(pairs));
}

} // namespace sigproc
