// Frequency response, group delay and DC gain of a filter given by its coefficient lists.
#include "procedures.hpp"
#include "procedures/outputs.hpp"
#include "procedures/spectral.hpp"
#include "validate.hpp"

#include <quvo/runtime.hpp>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace sigproc {

using quvo::fail;
using quvo::PyError;

namespace {

// Evaluates a filter's numerator and denominator sums at one point of the unit circle and turns
// them into magnitude and phase, a delay, or the gain at zero frequency. The entry points validate
// the lists through coefficients; the two that take a frequency then convert it to radians per
// sample and run freq_response_at once per list. The response needs only the plain sums P, the
// delay also the index-weighted sums W, and the DC gain neither, since at z = 1 each power is 1.
// Failures return early, so an output dictionary is built only after the checks pass.
constexpr std::int64_t kMaxCoefficients = 10000;
constexpr double kPi = 3.141592653589793;

Value f(double x) {
    return Value::floating(x);
}
Value i(std::int64_t n) {
    return Value::integer(n);
}

struct Coefficients {
    Value b;
    Value a;
};

// b, then a (the List [1.0] when not given).
quvo::PyResultOf<Coefficients> coefficients(const Value &b_arg, const Value &a_arg) {
    auto b = QUVO_TRY(require_number_list(b_arg, "b", 1, kMaxCoefficients));
    if (a_arg.is(quvo::ValueKind::None))
        return Coefficients{b, quvo::value_list_of_floats(std::vector{1.0})};
    auto a = QUVO_TRY(require_number_list(a_arg, "a", 1, kMaxCoefficients));
    return Coefficients{b, a};
}

struct Frequency {
    // Kept beside omega because group_delay divides by it to get seconds.
    Value fs;
    Value omega;
};

// fs, then f within [0, fs/2] up to a relative 1e-12, as radians per sample.
quvo::PyResultOf<Frequency> frequency(const Value &f_arg, const Value &fs_arg) {
    auto fs = QUVO_TRY(require_positive(fs_arg, "sampling rate"));
    auto fr = QUVO_TRY(require_nonnegative(f_arg, "frequency"));
    auto half = QUVO_TRY(quvo::py_truediv(fs, i(2)));
    // The slack lets through a frequency that rounding pushed just past the limit: with fs = 1000,
    // values up to about 500.0000000005 pass, so omega may exceed pi by the same tiny ratio.
    auto slack = QUVO_TRY(quvo::py_add(i(1), f(1e-12)));
    auto limit = QUVO_TRY(quvo::py_mul(half, slack));
    if (QUVO_TRY(quvo::py_lt(limit, fr)))
        return fail(PyError::value("the frequency must lie between 0 and fs/2"));
    auto two_pi = QUVO_TRY(quvo::py_mul(i(2), f(kPi)));
    auto turn = QUVO_TRY(quvo::py_mul(two_pi, fr));
    // For fs = 8000 and f = 2000 this gives 2 pi * 2000 / 8000 = pi / 2.
    auto omega = QUVO_TRY(quvo::py_truediv(turn, fs));
    return Frequency{fs, omega};
}

// Real and imaginary parts are summed apart, as fsum takes real numbers only; each part is rounded
// once, so cancelling terms lose nothing in the addition.
PyResult complex_fsum(const std::vector<Value> &terms) {
    std::vector<Value> re, im;
    re.reserve(terms.size());
    im.reserve(terms.size());
    for (const Value &t : terms) {
        re.push_back(QUVO_TRY(quvo::py_real(t)));
        im.push_back(QUVO_TRY(quvo::py_imag(t)));
    }
    const Value parts[] = {QUVO_TRY(quvo::py_fsum(quvo::value_list_new(std::move(re)))),
                           QUVO_TRY(quvo::py_fsum(quvo::value_list_new(std::move(im))))};
    return quvo::py_complex(parts);
}

struct OnCircle {
    Value P; // sum c_k e^(-j w k)
    Value W; // sum k c_k e^(-j w k)
};

quvo::PyResultOf<OnCircle> freq_response_at(const Value &c, const Value &omega) {
    auto minus_j = QUVO_TRY(quvo::py_neg(Value::complex(0.0, 1.0)));
    auto step = QUVO_TRY(quvo::py_mul(minus_j, omega));
    const std::vector<Value> &cs = c.list().items;
    std::vector<Value> terms, weighted;
    terms.reserve(cs.size());
    weighted.reserve(cs.size());
    for (std::size_t k = 0; k < cs.size(); ++k) {
        // The angle comes from k directly, not from multiplying the previous exponential, so
        // rounding errors do not build up along a long list.
        auto arg = QUVO_TRY(quvo::py_mul(step, i(static_cast<std::int64_t>(k))));
        auto e = QUVO_TRY(quvo::cmath_call("exp", arg));
        terms.push_back(QUVO_TRY(quvo::py_mul(cs[k], e)));
    }
    // Reuses the finished terms, so W costs no further exponentials.
    for (std::size_t k = 0; k < terms.size(); ++k)
        weighted.push_back(QUVO_TRY(quvo::py_mul(i(static_cast<std::int64_t>(k)), terms[k])));
    auto P = QUVO_TRY(complex_fsum(terms));
    auto W = QUVO_TRY(complex_fsum(weighted));
    return OnCircle{P, W};
}

// The exactly rounded sum of |c_k|, the scale of the coefficients.
PyResult abs_sum(const Value &c) {
    std::vector<Value> mags;
    for (const Value &v : c.list().items)
        mags.push_back(QUVO_TRY(quvo::py_abs(v)));
    return quvo::py_fsum(quvo::value_list_new(std::move(mags)));
}

PyResult minus_infinity() {
    auto inf = QUVO_TRY(infinity());
    return quvo::py_neg(inf);
}

} // namespace

PyResult frequency_response(std::span<const Value> args) {
    auto [b, a] = QUVO_TRY(coefficients(args[0], args[3]));
    auto [fs, omega] = QUVO_TRY(frequency(args[1], args[2]));
    auto Pb = QUVO_TRY(freq_response_at(b, omega));
    // The scale passed along is the sum of magnitudes, the size against which a leftover of
    // cancellation is small. For b = [1, 1] at fs/2 the raw sum is about -1.2e-16j, not 0, and the
    // zero tests below are exact, so they must use the cleaned value.
    auto N = QUVO_TRY(clean_complex(Pb.P, QUVO_TRY(abs_sum(b))));
    auto Pa = QUVO_TRY(freq_response_at(a, omega));
    auto D = QUVO_TRY(clean_complex(Pa.P, QUVO_TRY(abs_sum(a))));
    if (quvo::py_eq(D, i(0)))
        return fail(PyError::value("the denominator vanishes at this frequency (a pole on the unit circle)"));
    auto H = QUVO_TRY(quvo::py_truediv(N, D));
    // A quotient past either end of the double range would show as a false infinity or zero.
    const auto h = *quvo::value_as_complex(H);
    // The magnitude is tested because it can overflow while both parts are finite. A zero H with a
    // nonzero N is underflow; a zero N is a true zero and goes on to the next branch.
    if (!std::isfinite(std::abs(h)) || (h == 0.0 && !quvo::py_eq(N, i(0))))
        return fail(PyError::overflow());
    // A zero has no angle and no finite decibel value, so phase is set to 0.0 by convention.
    if (quvo::py_eq(H, i(0)))
        return output_dict(
            {{"magnitude", f(0.0)}, {"magnitude_db", QUVO_TRY(minus_infinity())}, {"phase", f(0.0)}});
    auto mag = QUVO_TRY(quvo::py_abs(H));
    auto db = QUVO_TRY(amplitude_db(mag));
    // The principal value in radians, from -pi to pi, not unwrapped across frequencies.
    auto phase = QUVO_TRY(quvo::math_atan2(QUVO_TRY(quvo::py_imag(H)), QUVO_TRY(quvo::py_real(H))));
    return output_dict({{"magnitude", mag}, {"magnitude_db", db}, {"phase", phase}});
}

// Since dP/dw = -j W, the delay of one polynomial is Re(W / P), and the denominator's is
// subtracted. With b = [0, 0, 1] and a = [1] that is 2 - 0 = 2 samples, or 0.002 s at fs = 1000.
PyResult group_delay(std::span<const Value> args) {
    auto [b, a] = QUVO_TRY(coefficients(args[0], args[3]));
    auto [fs, omega] = QUVO_TRY(frequency(args[1], args[2]));
    auto Pb = QUVO_TRY(freq_response_at(b, omega));
    auto Pa = QUVO_TRY(freq_response_at(a, omega));
    // A relative threshold on the raw sums: the delay's quotient is meaningless near a zero or pole.
    for (const auto &[c, on] : {std::pair{&b, &Pb}, std::pair{&a, &Pa}}) {
        auto mag = QUVO_TRY(quvo::py_abs(on->P));
        auto floor = QUVO_TRY(quvo::py_mul(f(1e-12), QUVO_TRY(abs_sum(*c))));
        // For [1, 1] the floor is 2e-12, so the residue near 1.2e-16 at fs/2 is refused. Equality
        // counts too, which stops an all-zero list (0 <= 0) before the division by P.
        if (QUVO_TRY(quvo::py_le(mag, floor)))
            return fail(PyError::value("the group delay is undefined at a zero or pole on the unit circle"));
    }
    auto qb = QUVO_TRY(quvo::py_truediv(Pb.W, Pb.P));
    auto qa = QUVO_TRY(quvo::py_truediv(Pa.W, Pa.P));
    auto samples = QUVO_TRY(quvo::py_sub(QUVO_TRY(quvo::py_real(qb)), QUVO_TRY(quvo::py_real(qa))));
    auto seconds = QUVO_TRY(quvo::py_truediv(samples, fs));
    return output_dict({{"samples", samples}, {"seconds", seconds}});
}

PyResult dc_gain(std::span<const Value> args) {
    auto [b, a] = QUVO_TRY(coefficients(args[0], args[1]));
    // With b = [1, 1] and a = [1, -0.5] the gain is 2 / 0.5 = 4.
    auto sa = QUVO_TRY(quvo::py_fsum(a));
    if (quvo::py_eq(sa, i(0)))
        return fail(PyError::value(
            "the sum of the denominator coefficients is 0 (a pole at z = 1): the DC gain is infinite"));
    auto gain = QUVO_TRY(quvo::py_truediv(QUVO_TRY(quvo::py_fsum(b)), sa));
    // A gain past the double range (a denominator sum far below the numerator's) has no value to show.
    if (!std::isfinite(QUVO_TRY(quvo::value_to_f64(gain))))
        return fail(PyError::overflow());
    // Decibels use the magnitude, so a negative gain keeps its sign only in "gain"; zero bypasses
    // the logarithm.
    Value gain_db = quvo::py_eq(gain, i(0)) ? QUVO_TRY(minus_infinity())
                                            : QUVO_TRY(amplitude_db(QUVO_TRY(quvo::py_abs(gain))));
    return output_dict({{"gain", gain}, {"gain_db", gain_db}});
}

} // namespace sigproc
