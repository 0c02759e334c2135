// Minimum filter orders, the Butterworth magnitude and the digital Butterworth design.
#include "procedures.hpp"
#include "procedures/outputs.hpp"
#include "procedures/filters.hpp"
#include "validate.hpp"

#include <quvo/runtime.hpp>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sigproc {

using quvo::fail;
using quvo::PyError;
using quvo::PyErrorKind;

namespace {

constexpr double kPi = 3.141592653589793;

Value f(double x) {
    return Value::floating(x);
}
Value i(std::int64_t n) {
    return Value::integer(n);
}

// An operation whose overflow comes from the user's numbers, not from a fault of the method.
PyResult too_large(PyResult r, std::string_view what) {
    // Only an overflow is reworded into a message for the user; a good result and errors of other
    // kinds pass through unchanged. The text in what opens the message, so it has to read as its
    // subject.
    if (!r && r.error().kind == PyErrorKind::Overflow)
        return fail(PyError::value(std::string(what) + " is too large for this calculation"));
    return r;
}

// Band edges and attenuations that have passed order_spec_inputs: all positive, fp different from
// fstop, and As above Rp. Which edge is larger is left open, because that decides between low-pass
// and high-pass.
struct OrderSpec {
    Value fp, fstop, Rp, As;
};

// Reads exactly two edges, passband first. Equal attenuations are refused along with reversed
// ones, since they would make the attenuation ratio 1 and its logarithm 0.
quvo::PyResultOf<OrderSpec> order_spec_inputs(std::span<const Value> edges, const Value &Rp_arg,
                                              const Value &As_arg) {
    auto fp = QUVO_TRY(require_positive(edges[0], "passband edge frequency"));
    auto fstop = QUVO_TRY(require_positive(edges[1], "stopband edge frequency"));
    auto Rp = QUVO_TRY(require_positive(Rp_arg, "maximum passband attenuation (dB)"));
    auto As = QUVO_TRY(require_positive(As_arg, "minimum stopband attenuation (dB)"));
    if (quvo::py_eq(fp, fstop))
        return fail(PyError::value("the passband and stopband edges must differ"));
    if (QUVO_TRY(quvo::py_le(As, Rp)))
        return fail(PyError::value("the stopband attenuation must exceed the passband attenuation"));
    return OrderSpec{fp, fstop, Rp, As};
}

// (10^(As/10) - 1) / (10^(Rp/10) - 1), the ratio both order formulas start from.
PyResult attenuation_ratio(const Value &Rp, const Value &As) {
    // With Rp = 3 and As = 40 the ratio is 9999 / 0.99526, about 10047. The power raises an
    // overflow for a huge attenuation, and each one is named separately so that the user knows
    // which input to lower.
    auto a = QUVO_TRY(too_large(quvo::py_pow(i(10), QUVO_TRY(quvo::py_mul(f(0.1), As))),
                                "minimum stopband attenuation (dB)"));
    auto b = QUVO_TRY(too_large(quvo::py_pow(i(10), QUVO_TRY(quvo::py_mul(f(0.1), Rp))),
                                "maximum passband attenuation (dB)"));
    auto below = QUVO_TRY(quvo::py_sub(b, f(1.0)));
    // 10^(Rp/10) rounds to exactly 1 for the tiniest Rp: there is no passband ripple left to work with.
    if (quvo::py_eq(below, i(0)))
        return fail(PyError::value("maximum passband attenuation (dB) is too small for this calculation"));
    return quvo::py_truediv(QUVO_TRY(quvo::py_sub(a, f(1.0))), below);
}

// ceil(n) as an Int, at least 1: attenuations whose power ratios round alike give n = 0, and no
// filter has order 0.
PyResult whole_order(const Value &n) {
    // An infinite n makes ceil overflow, which becomes a message about the order. An n of 6.65
    // gives 7, since rounding down would miss the attenuation asked for.
    auto up = QUVO_TRY(too_large(quvo::math_call("ceil", n), "the required filter order"));
    auto order = QUVO_TRY(quvo::py_int(up));
    if (QUVO_TRY(quvo::py_lt(order, i(1))))
        return i(1);
    return order;
}

// n = log10(q) / (2 log10(ratio)). Callers put the larger edge on top so that the ratio is not
// below 1 and the span not negative. Ratio 2 with Rp = 3 and As = 40 gives 4.002 / 0.602 = 6.65,
// hence order 7.
PyResult butterworth_order(const Value &ratio, const Value &Rp, const Value &As) {
    auto q = QUVO_TRY(attenuation_ratio(Rp, As));
    auto span = QUVO_TRY(quvo::py_mul(i(2), QUVO_TRY(quvo::math_call("log10", ratio))));
    // Distinct edges whose pre-warped values round alike leave no transition band to measure.
    if (quvo::py_eq(span, i(0)))
        return fail(PyError::value("the band edges are too close together"));
    auto n = QUVO_TRY(quvo::py_truediv(QUVO_TRY(quvo::math_call("log10", q)), span));
    return whole_order(n);
}

// n = acosh(sqrt(q)) / acosh(ratio), with the same ratio convention as butterworth_order. Ratio 2,
// Rp = 3 and As = 40 give 5.301 / 1.317 = 4.02, hence order 5 where the Butterworth formula needs
// 7.
PyResult chebyshev1_order(const Value &ratio, const Value &Rp, const Value &As) {
    auto q = QUVO_TRY(attenuation_ratio(Rp, As));
    auto top = QUVO_TRY(quvo::math_call("acosh", QUVO_TRY(quvo::math_call("sqrt", q))));
    auto n = QUVO_TRY(quvo::py_truediv(top, QUVO_TRY(quvo::math_call("acosh", ratio))));
    return whole_order(n);
}

using OrderFormula = PyResult (*)(const Value &, const Value &, const Value &);

// Takes fp, fstop, Rp and As in that order and leaves only the formula to the caller. The quotient
// is turned over for a high-pass filter: edges 1000 and 2000 give 2 either way round, and only the
// reported type differs.
PyResult analog_order(std::span<const Value> args, OrderFormula formula) {
    auto s = QUVO_TRY(order_spec_inputs(args.first(2), args[2], args[3]));
    const bool lowpass = QUVO_TRY(quvo::py_lt(s.fp, s.fstop));
    auto ratio =
        lowpass ? QUVO_TRY(quvo::py_truediv(s.fstop, s.fp)) : QUVO_TRY(quvo::py_truediv(s.fp, s.fstop));
    auto order = QUVO_TRY(formula(ratio, s.Rp, s.As));
    return output_dict({{"order", order}, {"type", quvo::value_str_new(lowpass ? "lowpass" : "highpass")}});
}

// x to `digits` significant decimal digits, 0.0 below `floor` in magnitude.
PyResult round_digits(const Value &x, int digits, double floor) {
    // Negative zero and rounding residue both fall below the floor and come back as plain 0.0.
    if (QUVO_TRY(quvo::py_lt(QUVO_TRY(quvo::py_abs(x)), f(floor))))
        return f(0.0);
    auto v = QUVO_TRY(quvo::py_float(x));
    // "%.*g" rounds correctly from the exact binary value, and strtod reads the nearest double back.
    char text[64];
    // The buffer is ample for the 12 digits used here plus sign, point and exponent; a much larger
    // digit count would need it resized.
    std::snprintf(text, sizeof text, "%.*g", digits, v.as_float());
    return quvo::py_add(f(std::strtod(text, nullptr)), f(0.0));
}

} // namespace

// butterworth_coefficients also rounds with this to get the short form it tries first, so changing
// the digits or the floor changes which designs are returned in short form.
PyResult round12(const Value &x) {
    return round_digits(x, 12, 1e-15);
}

// Coefficients of prod (z - r), highest power first and complex throughout. Each root r turns c
// into c[k] - r c[k-1]: roots 2 and 3 take [1] to [1, -2] and then [1, -5, 6]. An empty list of
// roots gives [1].
PyResult poly_from_roots(const Value &roots) {
    std::vector<Value> c{QUVO_TRY(quvo::py_add(i(1), Value::complex(0.0, 0.0)))};
    for (const Value &r : QUVO_TRY(quvo::py_to_vec(roots))) {
        std::vector<Value> next;
        next.reserve(c.size() + 1);
        // Runs one past the end of c because each root raises the degree by one; the missing
        // neighbour at either end counts as zero.
        for (std::size_t k = 0; k <= c.size(); ++k) {
            const Value x = k < c.size() ? c[k] : Value::complex(0.0, 0.0);
            const Value y = k > 0 ? c[k - 1] : Value::complex(0.0, 0.0);
            next.push_back(QUVO_TRY(quvo::py_sub(x, QUVO_TRY(quvo::py_mul(r, y)))));
        }
        c = std::move(next);
    }
    return quvo::value_list_new(std::move(c));
}

PyResult butterworth_order_analog(std::span<const Value> args) {
    return analog_order(args, butterworth_order);
}

PyResult chebyshev1_order_analog(std::span<const Value> args) {
    return analog_order(args, chebyshev1_order);
}

PyResult butterworth_order_digital(std::span<const Value> args) {
    // The sampling rate sits between the edges and the attenuations in the arguments, so the
    // analog layout of analog_order does not fit and the edges are copied out.
    const Value edges[] = {args[0], args[1]};
    auto s = QUVO_TRY(order_spec_inputs(edges, args[3], args[4]));
    auto fs = QUVO_TRY(require_positive(args[2], "sampling rate"));
    const Value pair[] = {s.fp, s.fstop};
    // Testing the larger edge covers both. An edge at exactly fs/2 is refused too, because the
    // tangent below has its pole there.
    auto top = QUVO_TRY(quvo::py_min_max(pair, true));
    if (QUVO_TRY(quvo::py_le(QUVO_TRY(quvo::py_truediv(fs, i(2))), top)))
        return fail(PyError::value("both edge frequencies must lie below fs/2"));
    // Bilinear pre-warping, tan(pi f / fs). The usual factor 2 fs is left out since it cancels in
    // the ratio. At fs = 8000, edges 1000 and 2000 warp to 0.414 and 1, a ratio of 2.414 instead
    // of 2, so Rp = 3 and As = 40 need order 6 rather than 7.
    auto warp = [&](const Value &edge) -> PyResult {
        return quvo::math_call("tan", QUVO_TRY(quvo::py_truediv(QUVO_TRY(quvo::py_mul(f(kPi), edge)), fs)));
    };
    auto wp = QUVO_TRY(warp(s.fp));
    auto ws = QUVO_TRY(warp(s.fstop));
    // The tangent rises over the whole permitted range, so comparing the unwarped edges also tells
    // which warped value is larger.
    const bool lowpass = QUVO_TRY(quvo::py_lt(s.fp, s.fstop));
    auto ratio = lowpass ? QUVO_TRY(quvo::py_truediv(ws, wp)) : QUVO_TRY(quvo::py_truediv(wp, ws));
    auto order = QUVO_TRY(butterworth_order(ratio, s.Rp, s.As));
    return output_dict({{"order", order}, {"type", quvo::value_str_new(lowpass ? "lowpass" : "highpass")}});
}

PyResult butterworth_magnitude(std::span<const Value> args) {
    auto N = QUVO_TRY(require_whole(args[0], "order", 1, 30));
    auto fc = QUVO_TRY(require_positive(args[1], "cutoff frequency"));
    auto fr = QUVO_TRY(require_nonnegative(args[2], "frequency"));
    auto ratio = QUVO_TRY(quvo::py_truediv(fr, fc));
    // A ratio past the double range is as much too large as its power would be.
    if (std::isinf(ratio.as_float()))
        return fail(PyError::value("the frequency ratio f/fc at this order is too large for this calculation"));
    // x = (f/fc)^(2N), from which both outputs follow. At f = 0 it is 0, giving magnitude 1 and 0
    // dB; at f = fc it is 1 for every order, giving 0.7071 and 3.01 dB.
    auto x = QUVO_TRY(too_large(quvo::py_pow(ratio, QUVO_TRY(quvo::py_mul(i(2), N))),
                                "the frequency ratio f/fc at this order"));
    auto magnitude =
        QUVO_TRY(quvo::py_truediv(i(1), QUVO_TRY(quvo::math_call("sqrt", QUVO_TRY(quvo::py_add(i(1), x))))));
    // log1p keeps the tiny attenuation deep in the passband: f/fc = 0.01 at order 5 gives x =
    // 1e-20, where 1 + x rounds to 1 and a plain logarithm would return 0 instead of about 4.3e-20
    // dB.
    auto tenfold = QUVO_TRY(quvo::py_mul(i(10), QUVO_TRY(quvo::math_call("log1p", x))));
    auto attenuation = QUVO_TRY(quvo::py_truediv(tenfold, QUVO_TRY(quvo::math_call("log", i(10)))));
    return output_dict({{"magnitude", magnitude}, {"attenuation_db", attenuation}});
}

// Builds the analog prototype poles, scales them to the pre-warped cutoff, maps them to the z
// plane and works out the gain there, then leaves the choice of coefficients to
// butterworth_coefficients.
PyResult butterworth_design(std::span<const Value> args) {
    // The limit of 8 carries into the coefficient step: its search covers at most 2^8 roundings,
    // and its exact numerator relies on binomials no larger than 70. Raising it means revisiting
    // both.
    auto N = QUVO_TRY(require_whole(args[0], "order", 1, 8));
    auto fc = QUVO_TRY(require_positive(args[1], "cutoff frequency"));
    auto fs = QUVO_TRY(require_positive(args[2], "sampling rate"));
    const Value &btype = args[3];
    const Value lowpass_text = quvo::value_str_new("lowpass");
    if (!quvo::py_eq(btype, lowpass_text) && !quvo::py_eq(btype, quvo::value_str_new("highpass")))
        return fail(PyError::value("btype must be lowpass or highpass"));
    if (QUVO_TRY(quvo::py_le(QUVO_TRY(quvo::py_truediv(fs, i(2))), fc)))
        return fail(PyError::value("the cutoff must lie below fs/2"));

    // The design depends on fc / fs alone: frequencies are taken in units of fs, so that no sampling
    // rate, however large or small, takes the analog values out of the double range.
    auto fs2 = f(2.0);
    auto warped =
        QUVO_TRY(quvo::math_call("tan", QUVO_TRY(quvo::py_mul(f(kPi), QUVO_TRY(quvo::py_truediv(fc, fs))))));
    // Wc is the analog cutoff for a sampling rate of 1: fc = fs/4 gives warped = 1 and Wc = 2.
    auto Wc = QUVO_TRY(quvo::py_mul(fs2, warped));

    const std::int64_t n = N.as_int();
    auto j_pi = QUVO_TRY(quvo::py_mul(Value::complex(0.0, 1.0), f(kPi)));
    auto two_n = QUVO_TRY(quvo::py_mul(i(2), N));
    std::vector<Value> prototype;
    // k takes n values symmetric about 0, so the poles are conjugate pairs, plus -1 when n is odd.
    // The angle stays within pi/2 of zero, and the negation puts every pole in the left half
    // plane. For n = 2, k = -1 and 1 give -0.707 +- 0.707j.
    for (std::int64_t k = 1 - n; k < n; k += 2) {
        auto angle = QUVO_TRY(quvo::py_truediv(QUVO_TRY(quvo::py_mul(j_pi, i(k))), two_n));
        prototype.push_back(QUVO_TRY(quvo::py_neg(QUVO_TRY(quvo::cmath_call("exp", angle)))));
    }

    std::vector<Value> poles, zeros;
    Value gain;
    if (quvo::py_eq(btype, lowpass_text)) {
        for (const Value &p : prototype)
            poles.push_back(QUVO_TRY(quvo::py_mul(Wc, p)));
        gain = QUVO_TRY(too_large(quvo::py_pow(Wc, N), "the pre-warped cutoff at this order"));
    } else {
        // The high-pass transform replaces s by Wc / s: poles become Wc / p, n zeros appear at s =
        // 0, and the gain is the product of 1 / (-p). Taking the real part drops only rounding
        // residue, because the poles pair up as conjugates.
        gain = f(1.0);
        for (const Value &p : prototype)
            gain = QUVO_TRY(quvo::py_truediv(gain, QUVO_TRY(quvo::py_neg(p))));
        gain = QUVO_TRY(quvo::py_real(gain));
        for (const Value &p : prototype)
            poles.push_back(QUVO_TRY(quvo::py_truediv(Wc, p)));
        zeros.assign(static_cast<std::size_t>(n), Value::complex(0.0, 0.0));
    }

    // z = (2 + s) / (2 - s), with fs2 as the 2. It takes the left half plane inside the unit
    // circle, and s = 0 to z = 1.
    auto bilinear = [&](const Value &s) -> PyResult {
        return quvo::py_truediv(QUVO_TRY(quvo::py_add(fs2, s)), QUVO_TRY(quvo::py_sub(fs2, s)));
    };
    // The zeros are at z = -1 (low-pass) or exactly 1 (high-pass): the numerator is expanded from them
    // with the gain.
    std::vector<Value> pd;
    for (const Value &p : poles)
        pd.push_back(QUVO_TRY(bilinear(p)));
    Value num = QUVO_TRY(quvo::py_add(i(1), Value::complex(0.0, 0.0)));
    Value den = num;
    for (const Value &z : zeros)
        num = QUVO_TRY(quvo::py_mul(num, QUVO_TRY(quvo::py_sub(fs2, z))));
    // These are still the analog poles, not pd: the gain correction is prod (2 - zero) / prod (2 -
    // pole). A first-order low-pass at fc = fs/4 has gain 2 and pole -2, so kz = 2 / 4 = 0.5. The
    // low-pass case has no finite zeros and leaves num at 1.
    for (const Value &p : poles)
        den = QUVO_TRY(quvo::py_mul(den, QUVO_TRY(quvo::py_sub(fs2, p))));
    auto kz = QUVO_TRY(quvo::py_mul(gain, QUVO_TRY(quvo::py_real(QUVO_TRY(quvo::py_truediv(num, den))))));

    // The coefficients come from the digital poles and gain in double-double arithmetic, kept to
    // twelve digits only where that keeps the response.
    std::vector<std::complex<double>> digital_poles;
    for (const Value &p : pd) {
        const auto c = quvo::value_as_complex(p);
        if (!c)
            return fail(PyError::overflow());
        digital_poles.push_back(*c);
    }
    // The coefficient check divides tan(w/2) by this value, so it must be warped and not Wc, which
    // is twice as large and would move the cutoff being checked.
    const double t = QUVO_TRY(quvo::value_to_f64(warped));
    const bool lowpass = quvo::py_eq(btype, lowpass_text);
    // May still fail for a valid request, when no rounding it tries holds the Butterworth
    // response; that error goes to the user as it is.
    auto design = QUVO_TRY(butterworth_coefficients(digital_poles, QUVO_TRY(quvo::value_to_f64(kz)), t, lowpass));
    return output_dict({{"b", quvo::value_list_of_floats(design.b)}, {"a", quvo::value_list_of_floats(design.a)}});
}

} // namespace sigproc
