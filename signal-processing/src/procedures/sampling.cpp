// Sampling, period and sinusoid relations, the frequency of a DFT bin and the alias frequency.
#include "procedures.hpp"
#include "procedures/outputs.hpp"
#include "validate.hpp"

#include <cmath>

namespace sigproc {

using quvo::fail;
using quvo::PyError;
using quvo::PyResultOf;

namespace {

constexpr double kPi = 3.141592653589793;

PyResultOf<double> positive(const Value &v, std::string_view label) {
    return float_of(require_positive(v, label));
}

PyResultOf<double> sqrt_of(const Value &v) {
    return float_of(quvo::math_call("sqrt", v));
}

// A quotient of finite inputs past the double range has no value to show: refused as out of range.
quvo::PyResultOf<void> all_finite(std::initializer_list<double> xs) {
    for (double x : xs)
        if (!std::isfinite(x))
            return fail(PyError::overflow());
    return {};
}

} // namespace

PyResult nyquist_rate(std::span<const Value> args) {
    const double fmax = QUVO_TRY(positive(args[0], "maximum frequency"));
    QUVO_CHECK(all_finite({2.0 * fmax, 1.0 / (2.0 * fmax)}));
    return output_dict(
        {{"fs_min", Value::floating(2.0 * fmax)}, {"Ts_max", Value::floating(1.0 / (2.0 * fmax))}});
}

PyResult period_from_frequency(std::span<const Value> args) {
    const double f = QUVO_TRY(positive(args[0], "frequency"));
    QUVO_CHECK(all_finite({1.0 / f, (2.0 * kPi) * f}));
    return output_dict({{"T", Value::floating(1.0 / f)}, {"omega", Value::floating((2.0 * kPi) * f)}});
}

PyResult frequency_from_period(std::span<const Value> args) {
    const double t = QUVO_TRY(positive(args[0], "period"));
    QUVO_CHECK(all_finite({1.0 / t, (2.0 * kPi) / t}));
    return output_dict({{"f", Value::floating(1.0 / t)}, {"omega", Value::floating((2.0 * kPi) / t)}});
}

PyResult frequency_resolution(std::span<const Value> args) {
    const Value fs = Value::floating(QUVO_TRY(positive(args[0], "sampling rate")));
    // N has no upper bound and may be a big integer: the divisions are the runtime's.
    auto n = QUVO_TRY(require_whole(args[1], "number of points", 2, std::nullopt));
    auto df = QUVO_TRY(quvo::py_truediv(fs, n));
    auto duration = QUVO_TRY(quvo::py_truediv(n, fs));
    QUVO_CHECK(all_finite({QUVO_TRY(quvo::value_to_f64(df)), QUVO_TRY(quvo::value_to_f64(duration))}));
    return output_dict({{"df", std::move(df)}, {"duration", std::move(duration)}});
}

PyResult sine_rms(std::span<const Value> args) {
    const double vp = QUVO_TRY(positive(args[0], "peak value"));
    const double root2 = QUVO_TRY(sqrt_of(Value::floating(2.0)));
    // 2 Vp may pass the double range while 2 Vp / pi does not.
    const double vpp = 2.0 * vp, vavg = scaled_product_quotient(vp, 2.0, kPi);
    QUVO_CHECK(refuse_unless_finite({vpp, vavg}));
    return output_dict({{"Vrms", Value::floating(vp / root2)},
                        {"Vpp", Value::floating(vpp)},
                        {"Vavg", Value::floating(vavg)}});
}

PyResult bin_frequency(std::span<const Value> args) {
    auto n = QUVO_TRY(require_whole(args[2], "number of points", 2, std::nullopt));
    auto k = QUVO_TRY(require_whole(args[0], "bin index", 0, std::nullopt));
    // The upper bound N // 2 is compared as a runtime integer: N has no upper bound of its own.
    auto half = QUVO_TRY(quvo::py_floordiv(n, Value::integer(2)));
    if (QUVO_TRY(quvo::py_lt(half, k)))
        return fail(PyError::value("bin index must be at most " + quvo::value_str(half)));
    const double fs = QUVO_TRY(positive(args[1], "sampling rate"));
    // k fs / N with fs as a mantissa and a power of two: k fs may pass the double range while the
    // result (at most fs/2) does not, and for ordinary sizes the bits are the plain product's.
    int e = 0;
    const Value mantissa = Value::floating(std::frexp(fs, &e));
    auto product = quvo::py_mul(k, mantissa);
    // A bin index past the double range itself: the exact ratio k / N first.
    if (!product && product.error().kind == quvo::PyErrorKind::Overflow) {
        const double ratio = QUVO_TRY(float_of(quvo::py_truediv(k, n)));
        return output_dict({{"f_k", Value::floating(ratio * fs)}});
    }
    const double quotient = QUVO_TRY(float_of(quvo::py_truediv(QUVO_TRY(std::move(product)), n)));
    return output_dict({{"f_k", Value::floating(std::ldexp(quotient, e))}});
}

PyResult alias_frequency(std::span<const Value> args) {
    const double f = QUVO_TRY(float_of(require_nonnegative(args[0], "signal frequency")));
    const double fs = QUVO_TRY(positive(args[1], "sampling rate"));
    // fmod is exact, so whole-number inputs give a whole-number alias.
    const double r = std::fmod(f, fs);
    const double d = fs - r;
    // min() keeps the first of two equal values.
    return output_dict({{"f_alias", Value::floating(d < r ? d : r)}});
}

} // namespace sigproc
