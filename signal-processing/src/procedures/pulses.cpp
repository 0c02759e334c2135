// Pulse spectra, Fourier-series harmonics of the classic waveforms and harmonic distortion.
#include "procedures.hpp"
#include "procedures/outputs.hpp"
#include "procedures/spectral.hpp"
#include "procedures/spectral_kernels.hpp"
#include "validate.hpp"

#include <cfloat>
#include <cmath>
#include <vector>

namespace sigproc {

using quvo::fail;
using quvo::PyError;
using quvo::PyResultOf;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr std::int64_t kMaxHarmonics = 10000;

PyResultOf<double> math1(std::string_view name, double x) {
    return float_of(quvo::math_call(name, Value::floating(x)));
}

} // namespace

PyResult rect_pulse_spectrum(std::span<const Value> args) {
    const double a = QUVO_TRY(float_of(require_real(args[0], "amplitude")));
    const double tau = QUVO_TRY(float_of(require_positive(args[1], "pulse width")));
    const double f = QUVO_TRY(float_of(require_nonnegative(args[2], "frequency")));
    if (a == 0.0)
        return fail(PyError::value("the amplitude must not be 0"));
    const double u = f * tau;
    double sinc = 1.0;
    // No special case at whole-number u: the sine's rounding leaves a tiny nonzero value there.
    // A product f tau past the double range is a multiple of 2^919 (each factor is a 53-bit whole
    // number times a power of two), so an even whole number: the sine there is exactly 0.
    if (std::isinf(u))
        sinc = 0.0;
    else if (u != 0.0)
        sinc = QUVO_TRY(math1("sin", kPi * u)) / (kPi * u);
    const double x = (a * tau) * sinc;
    // A spectrum value or first null past the double range has no value to show.
    if (!std::isfinite(x) || !std::isfinite(1.0 / tau))
        return fail(PyError::overflow());
    return output_dict({{"X", Value::floating(x)},
                        {"magnitude", Value::floating(std::fabs(x))},
                        {"first_null", Value::floating(1.0 / tau)}});
}

PyResult thd(std::span<const Value> args) {
    auto list = QUVO_TRY(require_number_list(args[0], "harmonic amplitudes", 2, kMaxHarmonics));
    const std::vector<double> v = floats_of(list);
    bool bad = v[0] <= 0.0;
    for (double x : v)
        bad = bad || x < 0.0;
    if (bad)
        return fail(PyError::value("the amplitudes must be >= 0 and the fundamental > 0"));
    // The harmonics in units of a power of two near the largest, the fundamental in units of its own:
    // the squares neither underflow nor overflow, the ratio needs no range it does not have, and for
    // amplitudes of ordinary size every step scales exactly, giving the bits of the plain formula.
    double largest = 0.0;
    for (std::size_t i = 1; i < v.size(); ++i)
        largest = std::max(largest, v[i]);
    const int e = largest == 0.0 ? 0 : std::ilogb(largest);
    ExactSum squares;
    for (std::size_t i = 1; i < v.size(); ++i) {
        const double x = std::ldexp(v[i], -e);
        squares.add(x * x);
    }
    const int e0 = std::ilogb(v[0]);
    const double root = QUVO_TRY(math1("sqrt", QUVO_TRY(squares.result())));
    const double ratio = std::ldexp(root / std::ldexp(v[0], -e0), e - e0);
    // A ratio beyond the double range, or below its normal numbers while harmonics are present, has
    // no faithful value to show.
    if (!std::isfinite(100.0 * ratio) || (largest > 0.0 && ratio < DBL_MIN))
        return fail(PyError::overflow());
    // No harmonics: a level of minus infinity, not a refusal.
    Value db = Value::floating(-INFINITY);
    if (0.0 < ratio)
        db = QUVO_TRY(amplitude_db(Value::floating(ratio)));
    return output_dict({{"thd", Value::floating(ratio)},
                        {"percent", Value::floating(100.0 * ratio)},
                        {"db", std::move(db)}});
}

PyResult fourier_series_harmonic(std::span<const Value> args) {
    auto names = QUVO_TRY(waveform_names());
    if (!QUVO_TRY(quvo::py_contains(names, args[0])))
        return fail(PyError::value("waveform must be square, triangle or sawtooth"));
    const double a = QUVO_TRY(float_of(require_positive(args[1], "peak amplitude")));
    auto n_value = QUVO_TRY(require_whole(args[2], "harmonic number", 1, 1000));
    const std::int64_t n = n_value.as_int();
    const double dn = static_cast<double>(n);
    const std::string wave = quvo::value_str(args[0]);

    double c = 0.0, r = 0.0;
    if (wave == "square") {
        if (n % 2 != 0) {
            c = scaled_product_quotient(a, 4.0, dn * kPi);
            r = 1.0 / dn;
        }
    } else if (wave == "triangle") {
        if (n % 2 != 0) {
            const double pi2 = QUVO_TRY(float_of(quvo::py_pow(Value::floating(kPi), Value::integer(2))));
            c = scaled_product_quotient(a, 8.0, (pi2 * dn) * dn);
            r = 1.0 / static_cast<double>(n * n);
        }
    } else {
        c = scaled_product_quotient(a, 2.0, dn * kPi);
        r = 1.0 / dn;
    }
    QUVO_CHECK(refuse_unless_finite({c}));
    const double root2 = QUVO_TRY(float_of(quvo::math_call("sqrt", Value::integer(2))));
    return output_dict({{"amplitude", Value::floating(c)},
                        {"relative", Value::floating(r)},
                        {"rms", Value::floating(c / root2)}});
}

PyResult exponential_pulse_spectrum(std::span<const Value> args) {
    const double a = QUVO_TRY(float_of(require_positive(args[0], "amplitude")));
    const double tau = QUVO_TRY(float_of(require_positive(args[1], "time constant")));
    const double f = QUVO_TRY(float_of(require_nonnegative(args[2], "frequency")));
    const double w = ((2.0 * kPi) * f) * tau;
    const double d = 1.0 + w * w;
    const double at = a * tau;
    double magnitude = at / QUVO_TRY(math1("sqrt", d));
    // Adding 0.0 turns the negative zeros at f = 0 into +0.0.
    const double phase = -QUVO_TRY(math1("atan", w)) + 0.0;
    double re = at / d;
    double im = ((-a) * tau) * w / d + 0.0;
    // Where w * w passes the double range, 1 + w^2 is w^2 to every digit: the same values over w.
    if (std::isinf(d) && std::isfinite(w)) {
        magnitude = at / w;
        re = (at / w) / w;
        im = -(at / w) + 0.0;
    }
    // w itself past the range: a / (2 pi f) to every digit, formed without the product f tau.
    if (std::isinf(w)) {
        magnitude = (a / (2.0 * kPi)) / f;
        re = ((magnitude / (2.0 * kPi)) / f) / tau;
        im = -magnitude + 0.0;
    }
    if (!std::isfinite(at) || !std::isfinite(magnitude))
        return fail(PyError::overflow());
    return output_dict({{"magnitude", Value::floating(magnitude)},
                        {"phase", Value::floating(phase)},
                        {"re", Value::floating(re)},
                        {"im", Value::floating(im)}});
}

} // namespace sigproc
