// Minimum filter orders, the Butterworth magnitude and the digital Butterworth design.
#include "procedures.hpp"
#include "procedures/outputs.hpp"
#include "procedures/filters.hpp"
#include "validate.hpp"

#include <quvo/runtime.hpp>

#include <algorithm>
#include <cmath>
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
    if (!r && r.error().kind == PyErrorKind::Overflow)
        return fail(PyError::value(std::string(what) + " is too large for this calculation"));
    return r;
}

struct OrderSpec {
    Value fp, fstop, Rp, As;
};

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
    auto up = QUVO_TRY(too_large(quvo::math_call("ceil", n), "the required filter order"));
    auto order = QUVO_TRY(quvo::py_int(up));
    if (QUVO_TRY(quvo::py_lt(order, i(1))))
        return i(1);
    return order;
}

PyResult butterworth_order(const Value &ratio, const Value &Rp, const Value &As) {
    auto q = QUVO_TRY(attenuation_ratio(Rp, As));
    auto span = QUVO_TRY(quvo::py_mul(i(2), QUVO_TRY(quvo::math_call("log10", ratio))));
    // Distinct edges whose pre-warped values round alike leave no transition band to measure.
    if (quvo::py_eq(span, i(0)))
        return fail(PyError::value("the band edges are too close together"));
    auto n = QUVO_TRY(quvo::py_truediv(QUVO_TRY(quvo::math_call("log10", q)), span));
    return whole_order(n);
}

PyResult chebyshev1_order(const Value &ratio, const Value &Rp, const Value &As) {
    auto q = QUVO_TRY(attenuation_ratio(Rp, As));
    auto top = QUVO_TRY(quvo::math_call("acosh", QUVO_TRY(quvo::math_call("sqrt", q))));
    auto n = QUVO_TRY(quvo::py_truediv(top, QUVO_TRY(quvo::math_call("acosh", ratio))));
    return whole_order(n);
}

using OrderFormula = PyResult (*)(const Value &, const Value &, const Value &);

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
    if (QUVO_TRY(quvo::py_lt(QUVO_TRY(quvo::py_abs(x)), f(floor))))
        return f(0.0);
    auto v = QUVO_TRY(quvo::py_float(x));
    // "%.*g" rounds correctly from the exact binary value, and strtod reads the nearest double back.
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", digits, v.as_float());
    return quvo::py_add(f(std::strtod(text, nullptr)), f(0.0));
}

bool is_work_limit(const PyError &e) {
    return e.kind == PyErrorKind::Unsupported && e.message == "work limit";
}

// The sum of c[k] z^-k at z = 1 (low-pass) or z = -1 (high-pass), exactly rounded as dc_gain sums.
PyResult edge_sum(const std::vector<Value> &c, bool lowpass) {
    std::vector<Value> terms;
    for (std::size_t k = 0; k < c.size(); ++k)
        terms.push_back(lowpass || k % 2 == 0 ? c[k] : QUVO_TRY(quvo::py_neg(c[k])));
    return quvo::py_fsum(quvo::value_list_new(std::move(terms)));
}

// Whether rounded coefficients still make the filter designed: gain 1 within 1e-9 at zero frequency
// (low-pass) or at fs/2 (high-pass), and every pole, as poles_zeros finds them, inside the unit circle.
quvo::PyResultOf<bool> keeps_response(const std::vector<Value> &b, const std::vector<Value> &a, bool lowpass) {
    auto den = QUVO_TRY(edge_sum(a, lowpass));
    if (quvo::py_eq(den, i(0)))
        return false;
    auto gain = QUVO_TRY(quvo::py_truediv(QUVO_TRY(edge_sum(b, lowpass)), den));
    const double g = QUVO_TRY(quvo::value_to_f64(gain));
    if (!(std::fabs(g - 1.0) <= 1e-9))
        return false;
    PyResult roots = poly_roots(quvo::value_list_new(a));
    if (roots)
        roots = tidy_roots(*roots);
    if (roots)
        roots = largest_magnitude(*roots);
    if (!roots) {
        // A cluster of poles the root finder cannot resolve is no design to show either.
        if (is_work_limit(roots.error()))
            return fail(roots.error());
        return false;
    }
    return QUVO_TRY(quvo::py_lt(*roots, i(1)));
}

} // namespace

PyResult round12(const Value &x) {
    return round_digits(x, 12, 1e-15);
}

PyResult poly_from_roots(const Value &roots) {
    std::vector<Value> c{QUVO_TRY(quvo::py_add(i(1), Value::complex(0.0, 0.0)))};
    for (const Value &r : QUVO_TRY(quvo::py_to_vec(roots))) {
        std::vector<Value> next;
        next.reserve(c.size() + 1);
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
    const Value edges[] = {args[0], args[1]};
    auto s = QUVO_TRY(order_spec_inputs(edges, args[3], args[4]));
    auto fs = QUVO_TRY(require_positive(args[2], "sampling rate"));
    const Value pair[] = {s.fp, s.fstop};
    auto top = QUVO_TRY(quvo::py_min_max(pair, true));
    if (QUVO_TRY(quvo::py_le(QUVO_TRY(quvo::py_truediv(fs, i(2))), top)))
        return fail(PyError::value("both edge frequencies must lie below fs/2"));
    auto warp = [&](const Value &edge) -> PyResult {
        return quvo::math_call("tan", QUVO_TRY(quvo::py_truediv(QUVO_TRY(quvo::py_mul(f(kPi), edge)), fs)));
    };
    auto wp = QUVO_TRY(warp(s.fp));
    auto ws = QUVO_TRY(warp(s.fstop));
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
    auto x = QUVO_TRY(too_large(quvo::py_pow(ratio, QUVO_TRY(quvo::py_mul(i(2), N))),
                                "the frequency ratio f/fc at this order"));
    auto magnitude =
        QUVO_TRY(quvo::py_truediv(i(1), QUVO_TRY(quvo::math_call("sqrt", QUVO_TRY(quvo::py_add(i(1), x))))));
    auto tenfold = QUVO_TRY(quvo::py_mul(i(10), QUVO_TRY(quvo::math_call("log1p", x))));
    auto attenuation = QUVO_TRY(quvo::py_truediv(tenfold, QUVO_TRY(quvo::math_call("log", i(10)))));
    return output_dict({{"magnitude", magnitude}, {"attenuation_db", attenuation}});
}

PyResult butterworth_design(std::span<const Value> args) {
    auto N = QUVO_TRY(require_whole(args[0], "order", 1, 8));
    auto fc = QUVO_TRY(require_positive(args[1], "cutoff frequency"));
    auto fs = QUVO_TRY(require_positive(args[2], "sampling rate"));
    const Value &btype = args[3];
    const Value lowpass_text = quvo::value_str_new("lowpass");
    if (!quvo::py_eq(btype, lowpass_text) && !quvo::py_eq(btype, quvo::value_str_new("highpass")))
        return fail(PyError::value("btype must be lowpass or highpass"));
    if (QUVO_TRY(quvo::py_le(QUVO_TRY(quvo::py_truediv(fs, i(2))), fc)))
        return fail(PyError::value("the cutoff must lie below fs/2"));

    auto fs2 = QUVO_TRY(quvo::py_mul(i(2), fs));
    auto warped =
        QUVO_TRY(quvo::math_call("tan", QUVO_TRY(quvo::py_truediv(QUVO_TRY(quvo::py_mul(f(kPi), fc)), fs))));
    auto Wc = QUVO_TRY(quvo::py_mul(fs2, warped));

    const std::int64_t n = N.as_int();
    auto j_pi = QUVO_TRY(quvo::py_mul(Value::complex(0.0, 1.0), f(kPi)));
    auto two_n = QUVO_TRY(quvo::py_mul(i(2), N));
    std::vector<Value> prototype;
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
        gain = f(1.0);
        for (const Value &p : prototype)
            gain = QUVO_TRY(quvo::py_truediv(gain, QUVO_TRY(quvo::py_neg(p))));
        gain = QUVO_TRY(quvo::py_real(gain));
        for (const Value &p : prototype)
            poles.push_back(QUVO_TRY(quvo::py_truediv(Wc, p)));
        zeros.assign(static_cast<std::size_t>(n), Value::complex(0.0, 0.0));
    }

    auto bilinear = [&](const Value &s) -> PyResult {
        return quvo::py_truediv(QUVO_TRY(quvo::py_add(fs2, s)), QUVO_TRY(quvo::py_sub(fs2, s)));
    };
    std::vector<Value> zd, pd;
    for (const Value &p : poles)
        pd.push_back(QUVO_TRY(bilinear(p)));
    for (const Value &z : zeros)
        zd.push_back(QUVO_TRY(bilinear(z)));
    const Value minus_one = QUVO_TRY(quvo::py_add(i(-1), Value::complex(0.0, 0.0)));
    for (std::size_t k = zeros.size(); k < poles.size(); ++k)
        zd.push_back(minus_one);
    Value num = QUVO_TRY(quvo::py_add(i(1), Value::complex(0.0, 0.0)));
    Value den = num;
    for (const Value &z : zeros)
        num = QUVO_TRY(quvo::py_mul(num, QUVO_TRY(quvo::py_sub(fs2, z))));
    for (const Value &p : poles)
        den = QUVO_TRY(quvo::py_mul(den, QUVO_TRY(quvo::py_sub(fs2, p))));
    auto kz = QUVO_TRY(quvo::py_mul(gain, QUVO_TRY(quvo::py_real(QUVO_TRY(quvo::py_truediv(num, den))))));

    std::vector<Value> b_raw, a_raw;
    for (const Value &c : QUVO_TRY(quvo::py_to_vec(QUVO_TRY(poly_from_roots(quvo::value_list_new(zd))))))
        b_raw.push_back(QUVO_TRY(quvo::py_real(QUVO_TRY(quvo::py_mul(kz, c)))));
    for (const Value &c : QUVO_TRY(quvo::py_to_vec(QUVO_TRY(poly_from_roots(quvo::value_list_new(pd))))))
        a_raw.push_back(QUVO_TRY(quvo::py_real(c)));
    // A sampling rate near the top of the double range leaves it in the transformation.
    double b_top = 0.0;
    for (const Value &v : b_raw) {
        const double x = QUVO_TRY(quvo::value_to_f64(v));
        if (!std::isfinite(x))
            return fail(PyError::overflow());
        b_top = std::max(b_top, std::fabs(x));
    }
    for (const Value &v : a_raw)
        if (!std::isfinite(QUVO_TRY(quvo::value_to_f64(v))))
            return fail(PyError::overflow());
    // A low-pass b at a low cutoff is small throughout: its floor is relative, so that it keeps its
    // digits. Twelve digits are what a design shows. Where rounding a to them moves the gain, b is
    // scaled to the rounded a's sum at the band edge, so the gain stays 1; more digits are taken only
    // where the poles move out, and no design is given where even a double's digits cannot hold one.
    const double b_floor = 1e-15 * std::min(1.0, b_top);
    const bool lowpass = quvo::py_eq(btype, lowpass_text);
    auto rounded = [](const std::vector<Value> &c, int digits, double floor) -> quvo::PyResultOf<std::vector<Value>> {
        std::vector<Value> out;
        for (const Value &v : c)
            out.push_back(QUVO_TRY(round_digits(v, digits, floor)));
        return out;
    };
    const Value b_edge = QUVO_TRY(edge_sum(b_raw, lowpass));
    for (int digits = 12; digits <= 17; ++digits) {
        std::vector<Value> a = QUVO_TRY(rounded(a_raw, digits, 1e-15));
        std::vector<Value> b = QUVO_TRY(rounded(b_raw, digits, b_floor));
        if (!QUVO_TRY(keeps_response(b, a, lowpass))) {
            auto scale = QUVO_TRY(quvo::py_truediv(QUVO_TRY(edge_sum(a, lowpass)), b_edge));
            std::vector<Value> scaled;
            for (const Value &v : b_raw)
                scaled.push_back(QUVO_TRY(quvo::py_mul(v, scale)));
            b = QUVO_TRY(rounded(scaled, digits, b_floor));
            if (!QUVO_TRY(keeps_response(b, a, lowpass)))
                continue;
        }
        return output_dict({{"b", quvo::value_list_new(std::move(b))}, {"a", quvo::value_list_new(std::move(a))}});
    }
    return fail(PyError::value("the cutoff is too small a fraction of the sampling rate for a stable filter of "
                               "this order in double precision"));
}

} // namespace sigproc
