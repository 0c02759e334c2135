// Line impedance and coaxial lines: a terminated lossless line, the quarter-wave transformer, coax.
#include "procedures/rf_comm.hpp"
#include "procedures/spectral.hpp"
#include "validate.hpp"

#include <quvo/runtime.hpp>

#include <cmath>
#include <complex>

namespace sigproc {

using quvo::fail;
using quvo::PyError;

namespace {

Value I(std::int64_t n) {
    return Value::integer(n);
}
Value pi() {
    return Value::floating(3.141592653589793);
}

// cos and sin of 2 pi l, with l reduced exactly to quarter turns so that whole quarter waves give exact
// zeros and ones.
std::complex<double> turn(double l) {
    const double x = 4.0 * std::fmod(l, 1.0); // quarter turns, exact
    const double q = std::nearbyint(x);
    const double r = (x - q) * (3.141592653589793 / 2.0);
    const double c = std::cos(r), s = std::sin(r);
    switch (static_cast<int>(std::fmod(q, 4.0) + 4.0) % 4) {
    case 0: return {c, s};
    case 1: return {-s, c};
    case 2: return {-c, -s};
    default: return {s, -c};
    }
}

// Z0 (ZL cos bl + j Z0 sin bl) / (Z0 cos bl + j ZL sin bl): the load itself carries the result where
// the reflection form has lost it; the quotient is formed before the factor Z0, so only a result
// beyond the double range overflows.
PyResult impedance_form(std::complex<double> ZL, double Z0, double length) {
    const std::complex<double> t = turn(length);
    const std::complex<double> j(0.0, 1.0);
    const std::complex<double> ratio = (ZL * t.real() + j * (Z0 * t.imag())) / (Z0 * t.real() + j * (ZL * t.imag()));
    const std::complex<double> z = Z0 * ratio;
    if (!std::isfinite(z.real()) || !std::isfinite(z.imag()))
        return fail(PyError::overflow());
    return Value::complex(z.real(), z.imag());
}

} // namespace

PyResult input_impedance(std::span<const Value> args) {
    auto load = QUVO_TRY(line_load_inputs(args[0], args[3], args[1]));
    const Value &Z0 = load.z0;
    auto length = QUVO_TRY(require_nonnegative(args[2], "line length in wavelengths"));
    // Γ moves toward the generator by two radians of phase per radian of electrical length; this
    // form stays finite at the quarter waves where the tangent form does not.
    auto k = QUVO_TRY(quvo::py_mul(I(-4), pi()));
    auto theta = QUVO_TRY(quvo::py_mul(k, length));
    // A length whose phase leaves the double range has no defined phase factor.
    QUVO_CHECK(rf::require_in_range(theta));
    const Value phase_parts[] = {I(0), theta};
    auto jtheta = QUVO_TRY(quvo::py_complex(phase_parts));
    auto phase = QUVO_TRY(quvo::cmath_call("exp", jtheta));
    auto gamma_in = QUVO_TRY(quvo::py_mul(load.gamma, phase));
    auto one_plus = QUVO_TRY(quvo::py_add(I(1), gamma_in));
    auto num = QUVO_TRY(quvo::py_mul(Z0, one_plus));
    auto one_minus = QUVO_TRY(quvo::py_sub(I(1), gamma_in));
    Value raw;
    if (QUVO_TRY(quvo::py_lt(QUVO_TRY(quvo::py_abs(one_minus)), Value::floating(1e-6)))) {
        // Γin within 1e-6 of 1: 1 - Γin is left with the rounding of Γ and of the phase, not the load.
        const double RL = QUVO_TRY(quvo::value_to_f64(args[0])), XL = QUVO_TRY(quvo::value_to_f64(args[3]));
        raw = QUVO_TRY(impedance_form({RL, XL}, Z0.as_float(), length.as_float()));
    } else {
        raw = QUVO_TRY(quvo::py_truediv(num, one_minus));
    }
    auto Zin = QUVO_TRY(clean_complex(raw, Z0));
    auto re = QUVO_TRY(quvo::py_real(Zin));
    auto im = QUVO_TRY(quvo::py_imag(Zin));
    auto Rin = QUVO_TRY(quvo::py_add(re, Value::floating(0.0)));
    auto Xin = QUVO_TRY(quvo::py_add(im, Value::floating(0.0)));
    auto abs_zin = QUVO_TRY(quvo::py_abs(Zin));
    QUVO_CHECK(rf::require_in_range(Rin));
    QUVO_CHECK(rf::require_in_range(Xin));
    return rf::outputs({{"Rin", Rin}, {"Xin", Xin}, {"abs_zin", abs_zin}});
}

PyResult quarter_wave_transformer(std::span<const Value> args) {
    auto RL = QUVO_TRY(require_positive(args[0], "load resistance"));
    auto Z0 = QUVO_TRY(require_positive(args[1], "line impedance to match"));
    auto vf = QUVO_TRY(require_positive(args[3], "velocity factor"));
    if (QUVO_TRY(quvo::py_lt(I(1), vf)))
        return fail(PyError::value("the velocity factor must be at most 1"));
    // sqrt(RL Z0) with the product taken in units of an even power of two: it may pass either end of
    // the double range while its root does not; ordinary sizes give the plain formula's bits.
    int x1 = std::ilogb(RL.as_float()), x2 = std::ilogb(Z0.as_float());
    double m1 = std::ldexp(RL.as_float(), -x1);
    const double m2 = std::ldexp(Z0.as_float(), -x2);
    if ((x1 + x2) % 2 != 0) {
        m1 *= 2.0;
        x1 -= 1;
    }
    const double root = QUVO_TRY(quvo::value_to_f64(QUVO_TRY(quvo::math_call("sqrt", Value::floating(m1 * m2)))));
    auto Zt = Value::floating(std::ldexp(root, (x1 + x2) / 2));
    QUVO_CHECK(rf::require_in_range(Zt));
    if (quvo::py_is(args[2], Value::none()))
        return rf::outputs({{"Zt", Zt}});
    auto f = QUVO_TRY(require_positive(args[2], "frequency"));
    auto c = QUVO_TRY(speed_of_light());
    auto num = QUVO_TRY(quvo::py_mul(vf, c));
    auto den = QUVO_TRY(quvo::py_mul(I(4), f));
    // 4 f may pass the double range while the length does not: then the quarter first.
    auto length = std::isinf(den.as_float())
                      ? QUVO_TRY(quvo::py_truediv(QUVO_TRY(quvo::py_truediv(num, I(4))), f))
                      : QUVO_TRY(quvo::py_truediv(num, den));
    if (length.as_float() == 0.0)
        return fail(rf::out_of_range());
    QUVO_CHECK(rf::require_in_range(length));
    return rf::outputs({{"Zt", Zt}, {"length", length}});
}

PyResult coax_impedance(std::span<const Value> args) {
    auto D = QUVO_TRY(require_positive(args[0], "outer conductor diameter"));
    auto d = QUVO_TRY(require_positive(args[1], "inner conductor diameter"));
    auto er = QUVO_TRY(require_positive(args[2], "relative permittivity"));
    if (QUVO_TRY(quvo::py_le(D, d))) {
        return fail(PyError::value("the inner diameter must be smaller than the outer diameter"));
    }
    if (QUVO_TRY(quvo::py_lt(er, I(1))))
        return fail(PyError::value("the relative permittivity is at least 1"));
    auto mu = QUVO_TRY(mu0());
    auto eps = QUVO_TRY(eps0());
    auto wave = QUVO_TRY(quvo::py_truediv(mu, eps));
    auto eta0 = QUVO_TRY(quvo::math_call("sqrt", wave));
    auto two_pi = QUVO_TRY(quvo::py_mul(I(2), pi()));
    auto root_er = QUVO_TRY(quvo::math_call("sqrt", er));
    auto den = QUVO_TRY(quvo::py_mul(two_pi, root_er));
    auto scale = QUVO_TRY(quvo::py_truediv(eta0, den));
    auto ratio = QUVO_TRY(quvo::py_truediv(D, d));
    auto log_ratio = QUVO_TRY(quvo::math_call("log", ratio));
    auto Z0 = QUVO_TRY(quvo::py_mul(scale, log_ratio));
    QUVO_CHECK(rf::require_in_range(Z0));
    auto vf = QUVO_TRY(quvo::py_truediv(I(1), root_er));
    return rf::outputs({{"Z0", Z0}, {"vf", vf}});
}

} // namespace sigproc
