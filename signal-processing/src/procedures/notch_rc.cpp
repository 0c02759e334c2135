// Closed-form designs: the second-order notch and the bilinear first-order RC low-pass.
#include "procedures.hpp"
#include "procedures/outputs.hpp"
#include "validate.hpp"

#include <quvo/runtime.hpp>

#include <cmath>
#include <span>
#include <string>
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

// Poles closer to the unit circle than this leave a filter that never settles in practice.
constexpr double kStabilityMargin = 1e-12;
constexpr double kNotchDepth = 1e-6;

// The largest pole radius of 1 + a1 z^-1 + a2 z^-2.
double pole_radius(double a1, double a2) {
    const double d = a1 * a1 - 4.0 * a2;
    if (d < 0.0)
        return std::sqrt(a2);
    return (std::fabs(a1) + std::sqrt(d)) / 2.0;
}

// |H| at the notch frequency taken from f0 and fs afresh, not from the rounded w0. With b0 = b2 the
// numerator there is 2 b0 cos w + b1; long double keeps the cancellation in it well below the depth.
long double depth_at(double b0, double b1, double a1, double a2, double f0, double fs) {
    const long double w = 2.0L * 3.14159265358979323846264338327950288L * (static_cast<long double>(f0) / fs);
    const long double c = std::cos(w), s = std::sin(w);
    const long double num = std::fabs(2.0L * b0 * c + b1);
    const long double re = (1.0L + a2) * c + a1, im = (1.0L - a2) * s;
    return num / std::hypot(re, im);
}

std::string quoted(const Value &f0, const Value &Q, const Value &fs) {
    return "f0 = " + quvo::fmt_float_repr(f0.as_float()) + " Hz, Q = " + quvo::fmt_float_repr(Q.as_float()) +
           " and fs = " + quvo::fmt_float_repr(fs.as_float()) + " Hz";
}

} // namespace

PyResult notch_filter_design(std::span<const Value> args) {
    auto f0 = QUVO_TRY(require_positive(args[0], "notch frequency"));
    auto Q = QUVO_TRY(require_positive(args[1], "quality factor"));
    auto fs = QUVO_TRY(require_positive(args[2], "sampling rate"));
    if (QUVO_TRY(quvo::py_le(QUVO_TRY(quvo::py_truediv(fs, i(2))), f0)))
        return fail(PyError::value("the notch frequency must lie below fs/2"));
    auto w0 =
        QUVO_TRY(quvo::py_truediv(QUVO_TRY(quvo::py_mul(QUVO_TRY(quvo::py_mul(i(2), f(kPi))), f0)), fs));
    // 2 pi f0 past the double range while f0/fs is not.
    if (std::isinf(w0.as_float()))
        w0 = f(2.0 * kPi * (f0.as_float() / fs.as_float()));
    auto half_band = QUVO_TRY(quvo::py_truediv(QUVO_TRY(quvo::py_truediv(w0, Q)), i(2)));
    // A half-bandwidth of a quarter turn or more spans the whole band up to fs/2: tan turns negative
    // and the poles leave the unit circle, so no notch with these inputs exists.
    if (half_band.as_float() >= kPi / 2.0) {
        const double least = 2.0 * f0.as_float() / fs.as_float();
        return fail(PyError::value("the quality factor " + quvo::fmt_float_repr(Q.as_float()) +
                                   " is too low for a notch at " + quvo::fmt_float_repr(f0.as_float()) +
                                   " Hz with fs = " + quvo::fmt_float_repr(fs.as_float()) +
                                   " Hz: it must exceed 2*f0/fs = " + quvo::fmt_float_repr(least)));
    }
    auto t = QUVO_TRY(quvo::math_call("tan", half_band));
    auto one_plus_t = QUVO_TRY(quvo::py_add(i(1), t));
    auto g = QUVO_TRY(quvo::py_truediv(i(1), one_plus_t));
    // Below 1/4, 2g - 1 would round; g on the grid of 2^-54 keeps it exact, and with it the gain of
    // exactly 1 at DC that b and a hold between them.
    if (g.as_float() < 0.25)
        g = f(std::ldexp(std::nearbyint(std::ldexp(g.as_float(), 54)), -54));
    auto cos_w0 = QUVO_TRY(quvo::math_call("cos", w0));
    auto middle = [&]() -> PyResult {
        return quvo::py_mul(QUVO_TRY(quvo::py_mul(QUVO_TRY(quvo::py_neg(i(2))), g)), cos_w0);
    };
    auto b = quvo::value_list_new({g, QUVO_TRY(middle()), g});
    auto a2 = QUVO_TRY(quvo::py_sub(QUVO_TRY(quvo::py_mul(i(2), g)), i(1)));
    auto a1 = QUVO_TRY(middle());
    auto a = quvo::value_list_new({f(1.0), a1, a2});
    // Coefficients that doubles hold too coarsely for the design: the poles on the unit circle (a
    // notch far below fs, or a bandwidth near fs/2) or the zeros off f0 (a very narrow notch).
    const double gv = g.as_float(), a1v = a1.as_float(), a2v = a2.as_float();
    if (!(pole_radius(a1v, a2v) <= 1.0 - kStabilityMargin))
        return fail(PyError::value("a notch with " + quoted(f0, Q, fs) +
                                   " cannot be held in double-precision coefficients: its poles would lie on "
                                   "or next to the unit circle"));
    if (!(depth_at(gv, a1v, a1v, a2v, f0.as_float(), fs.as_float()) <= kNotchDepth))
        return fail(
            PyError::value("a notch with " + quoted(f0, Q, fs) +
                           " cannot be held in double-precision coefficients: the notch would miss f0"));
    return output_dict({{"b", b}, {"a", a}});
}

PyResult bilinear_rc_lowpass(std::span<const Value> args) {
    auto fc = QUVO_TRY(require_positive(args[0], "cutoff frequency"));
    auto fs = QUVO_TRY(require_positive(args[1], "sampling rate"));
    auto wc = QUVO_TRY(quvo::py_mul(QUVO_TRY(quvo::py_mul(i(2), f(kPi))), fc));
    auto K = QUVO_TRY(quvo::py_mul(i(2), fs));
    auto b0 = QUVO_TRY(quvo::py_truediv(wc, QUVO_TRY(quvo::py_add(wc, K))));
    auto b1 = QUVO_TRY(quvo::py_truediv(wc, QUVO_TRY(quvo::py_add(wc, K))));
    auto a1 = QUVO_TRY(quvo::py_truediv(QUVO_TRY(quvo::py_sub(wc, K)), QUVO_TRY(quvo::py_add(wc, K))));
    return output_dict({{"b0", b0}, {"b1", b1}, {"a1", a1}});
}

} // namespace sigproc
