// Radar: echo power by the range equation, the maximum detection range and the Doppler shift.
#include "procedures/rf_comm.hpp"
#include "validate.hpp"

#include <quvo/runtime.hpp>

#include <array>
#include <cfloat>
#include <cmath>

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

// The range-independent factor Pt G² λ² σ / (4π)³ of the monostatic range equation.
PyResult radar_inputs(const Value &Pt_in, const Value &G_db_in, const Value &f_in, const Value &sigma_in) {
    auto Pt = QUVO_TRY(require_positive(Pt_in, "peak transmit power"));
    auto f = QUVO_TRY(require_positive(f_in, "frequency"));
    auto sigma = QUVO_TRY(require_positive(sigma_in, "radar cross-section"));
    auto G_db = QUVO_TRY(require_real(G_db_in, "antenna gain in dBi"));
    auto exponent = QUVO_TRY(quvo::py_truediv(G_db, I(10)));
    auto G = QUVO_TRY(quvo::py_pow(I(10), exponent));
    auto c = QUVO_TRY(speed_of_light());
    auto lambda = QUVO_TRY(quvo::py_truediv(c, f));
    Value product = Pt;
    for (const Value *factor : {&G, &G, &lambda, &lambda, &sigma})
        product = QUVO_TRY(quvo::py_mul(product, *factor));
    auto four_pi = QUVO_TRY(quvo::py_mul(I(4), pi()));
    auto cube = QUVO_TRY(quvo::py_pow(four_pi, I(3)));
    return quvo::py_truediv(product, cube);
}

// Whether the plain product Pt G² λ² σ / ((4π)³ Pmin) kept its digits: no input and no partial product
// subnormal (a subnormal Pt keeps almost none), nor past the double range.
// The five validated inputs as doubles, in their order: Pt, G_db, f, sigma, then Pmin or R.
quvo::PyResultOf<std::array<double, 5>> floats_of(std::span<const Value> args) {
    std::array<double, 5> in{};
    for (std::size_t k = 0; k < in.size(); ++k)
        in[k] = QUVO_TRY(quvo::value_to_f64(args[k]));
    return in;
}

quvo::PyResultOf<bool> holds_its_digits(std::span<const Value> args, const Value &ratio) {
    auto normal = [](double v) { return std::isfinite(v) && std::fabs(v) >= DBL_MIN; };
    const std::array<double, 5> in = QUVO_TRY(floats_of(args));
    if (!normal(QUVO_TRY(quvo::value_to_f64(ratio))) || !normal(in[0]) || !normal(in[4]))
        return false;
    double product = in[0];
    const double g = std::pow(10.0, in[1] / 10.0);
    const double lambda = 299792458.0 / in[2];
    for (double factor : {g, g, lambda, lambda, in[3]}) {
        product *= factor;
        if (!normal(factor) || !normal(product))
            return false;
    }
    return true;
}

} // namespace

PyResult radar_received_power(std::span<const Value> args) {
    auto R = QUVO_TRY(require_positive(args[4], "range"));
    auto K = QUVO_TRY(radar_inputs(args[0], args[1], args[2], args[3]));
    auto R4 = QUVO_TRY(quvo::py_pow(R, I(4)));
    auto Pr = QUVO_TRY(quvo::py_truediv(K, R4));
    // An echo below the normal doubles, or one from a product that went through them, still has its
    // finite level: the sum of the factors' levels.
    if (!QUVO_TRY(holds_its_digits(args, Pr))) {
        const std::array<double, 5> in = QUVO_TRY(floats_of(args));
        const double level = std::log10(in[0]) + in[1] / 5.0 + 2.0 * std::log10(299792458.0 / in[2]) +
                             std::log10(in[3]) - 3.0 * std::log10(4.0 * 3.141592653589793) -
                             4.0 * std::log10(in[4]);
        const double dbm = 10.0 * level + 30.0;
        if (!std::isfinite(dbm))
            return fail(rf::out_of_range());
        const Value echo = Value::floating(std::pow(10.0, level));
        QUVO_CHECK(rf::require_in_range(echo));
        return rf::outputs({{"Pr", echo}, {"Pr_dbm", Value::floating(dbm)}});
    }
    QUVO_CHECK(rf::require_in_range(Pr));
    auto in_mw = QUVO_TRY(quvo::py_truediv(Pr, Value::floating(0.001)));
    auto Pr_dbm = QUVO_TRY(power_db(in_mw));
    QUVO_CHECK(rf::require_in_range(Pr_dbm));
    return rf::outputs({{"Pr", Pr}, {"Pr_dbm", Pr_dbm}});
}

PyResult radar_max_range(std::span<const Value> args) {
    auto Pmin = QUVO_TRY(require_positive(args[4], "minimum detectable signal"));
    auto K = QUVO_TRY(radar_inputs(args[0], args[1], args[2], args[3]));
    auto ratio = QUVO_TRY(quvo::py_truediv(K, Pmin));
    auto Rmax = QUVO_TRY(quvo::py_pow(ratio, Value::floating(0.25)));
    // A factor such as lambda squared may leave the double range while the fourth root does not: the
    // product again with each factor as a mantissa and a power of two.
    if (!QUVO_TRY(holds_its_digits(args, ratio))) {
        const double c = QUVO_TRY(quvo::value_to_f64(QUVO_TRY(speed_of_light())));
        const double f = QUVO_TRY(quvo::value_to_f64(QUVO_TRY(require_positive(args[2], "frequency"))));
        const double g = QUVO_TRY(quvo::value_to_f64(
            QUVO_TRY(quvo::py_pow(I(10), QUVO_TRY(quvo::py_truediv(QUVO_TRY(require_real(args[1], "antenna gain in dBi")), I(10)))))));
        const double factors[] = {QUVO_TRY(quvo::value_to_f64(QUVO_TRY(require_positive(args[0], "peak transmit power")))),
                                  g, g, c, c,
                                  QUVO_TRY(quvo::value_to_f64(QUVO_TRY(require_positive(args[3], "radar cross-section"))))};
        const double divisors[] = {f, f, Pmin.as_float(), 4.0 * 3.141592653589793, 4.0 * 3.141592653589793,
                                   4.0 * 3.141592653589793};
        double m = 1.0;
        long e = 0;
        int x = 0;
        for (double v : factors) {
            m *= std::frexp(v, &x);
            e += x;
            m = std::frexp(m, &x);
            e += x;
        }
        for (double v : divisors) {
            m /= std::frexp(v, &x);
            e -= x;
            m = std::frexp(m, &x);
            e += x;
        }
        // m 2^e with e a multiple of 4: the fourth root splits.
        const long rest = ((e % 4) + 4) % 4;
        const double root = std::ldexp(std::pow(std::ldexp(m, static_cast<int>(rest)), 0.25), static_cast<int>((e - rest) / 4));
        if (!std::isfinite(root) || root == 0.0)
            return fail(rf::out_of_range());
        return rf::outputs({{"Rmax", Value::floating(root)}});
    }
    QUVO_CHECK(rf::require_in_range(Rmax));
    return rf::outputs({{"Rmax", Rmax}});
}

PyResult radar_doppler(std::span<const Value> args) {
    auto v = QUVO_TRY(require_real(args[0], "radial velocity"));
    auto f = QUVO_TRY(require_positive(args[1], "frequency"));
    auto c = QUVO_TRY(speed_of_light());
    auto limit = QUVO_TRY(quvo::py_truediv(c, I(10)));
    auto speed = QUVO_TRY(quvo::py_abs(v));
    if (QUVO_TRY(quvo::py_le(limit, speed))) {
        return fail(PyError::value("the radial velocity must be far below the speed of light"));
    }
    // The exact two-way shift f (c + v)/(c - v) - f, not 2v/λ: receding targets are not mirrored.
    auto two_v = QUVO_TRY(quvo::py_mul(I(2), v));
    auto two_vf = QUVO_TRY(quvo::py_mul(two_v, f));
    auto closing = QUVO_TRY(quvo::py_sub(c, v));
    auto fd = QUVO_TRY(quvo::py_truediv(two_vf, closing));
    QUVO_CHECK(rf::require_in_range(fd));
    auto wavelength = QUVO_TRY(quvo::py_truediv(c, f));
    QUVO_CHECK(rf::require_in_range(wavelength));
    return rf::outputs({{"fd", fd}, {"wavelength", wavelength}});
}

} // namespace sigproc
