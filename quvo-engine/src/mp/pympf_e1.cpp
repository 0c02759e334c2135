// mpmath.e1 (the exponential integral of a positive real) and mpmath.fsum in multiprecision.
#include "mp_kernels.hpp"
#include "kernels/num_kernels.hpp"
#include "pymp.hpp"
#include "pympf.hpp"

#include <cmath>
#include <utility>
#include <vector>

namespace quvo {

namespace {

constexpr std::string_view kEulerGamma =
    "0.5772156649015328606065120900824024310421593359399235988057672348848677267776646709369470632917467495";
constexpr std::uint64_t kE1MaxPrecision = 300;
constexpr int kSeriesLimit = 100000;
constexpr int kFractionLimit = 99999;

// Euler's constant at w bits, read once per thread and precision.
const Mpf &euler_gamma(std::uint64_t w) {
    thread_local std::vector<std::pair<std::uint64_t, Mpf>> cache;
    for (const auto &[bits, value] : cache)
        if (bits == w)
            return value;
    if (cache.size() >= 8)
        cache.erase(cache.begin());
    cache.emplace_back(w, mpf_from_decimal(kEulerGamma, w));
    return cache.back().second;
}

// E1(x) = -gamma - ln x - sum_{k>=1} (-x)^k / (k k!), at w bits; the extra bits cover the
// cancellation of terms up to e^x. The sum is taken in fixed point with w fractional bits: a term
// costs a multiplication, a shift and two divisions by the machine integer k on integers of a few
// words, and each of the at most a hundred steps loses under one unit of 2**-w, far inside the 64
// guard bits. It stops past k = x at the first term below that unit.
PyResultOf<Mpf> e1_series(const Mpf &x, double xf, std::uint64_t w) {
    const Mpf &gamma = euler_gamma(w);
    const auto f = static_cast<std::int64_t>(w);
    const std::optional<mpz_class> fixed_x = mpf_to_fixed(x, f);
    if (!fixed_x)
        return fail(PyError::unsupported("mpmath.e1 of a non-finite argument"));
    mpz_class t = mpz_class(1) << static_cast<mp_bitcnt_t>(w); // (-x)^k / k!
    mpz_class s = 0;
    mpz_class term;
    for (int k = 1;; ++k) {
        if (k >= kSeriesLimit)
            return fail(PyError::unsupported("mpmath.e1 series did not converge"));
        const auto uk = static_cast<unsigned long>(k);
        mpz_mul(t.get_mpz_t(), t.get_mpz_t(), fixed_x->get_mpz_t());
        mpz_tdiv_q_2exp(t.get_mpz_t(), t.get_mpz_t(), static_cast<mp_bitcnt_t>(w));
        mpz_neg(t.get_mpz_t(), t.get_mpz_t());
        mpz_tdiv_q_ui(t.get_mpz_t(), t.get_mpz_t(), uk);
        mpz_tdiv_q_ui(term.get_mpz_t(), t.get_mpz_t(), uk);
        s += term;
        if (k > xf && mpz_sgn(term.get_mpz_t()) == 0)
            break;
    }
    const std::optional<Mpf> sum = fixed_to_mpf(s, f, 0, w);
    if (!sum)
        return fail(PyError::unsupported("mpmath.e1 series out of range"));
    Mpf value = mpf_apply_platform(MpfFn::Log, x, w, Rounding::Nearest);
    // ((-gamma) - ln x) - s, each step rounded at w bits.
    mpfr_neg(value.raw(), value.raw(), MPFR_RNDN);
    mpfr_sub(value.raw(), value.raw(), gamma.raw(), MPFR_RNDN);
    mpfr_sub(value.raw(), value.raw(), sum->raw(), MPFR_RNDN);
    return value;
}

// E1(x) = e^-x / (x + 1 - 1/(x + 3 - 4/(x + 5 - ...))) by the modified Lentz method.
PyResultOf<Mpf> e1_fraction(const Mpf &x, std::uint64_t w) {
    const Mpf one = mpf_one(64);
    Mpf b = mpf_add(x, one, w, Rounding::Nearest);
    Mpf c = mpf_from_f64(1e300, 64, Rounding::Nearest);
    Mpf d = mpf_div(one, b, w, Rounding::Nearest);
    Mpf h = d;
    const Mpf two = mpf_from_i64(2, 64, Rounding::Nearest);
    const double tolerance = std::ldexp(1.0, -static_cast<int>(w));
    bool converged = false;
    for (std::int64_t i = 1; i <= kFractionLimit; ++i) {
        const Mpf an = mpf_from_i64(-(i * i), 64, Rounding::Nearest);
        b = mpf_add(b, two, w, Rounding::Nearest);
        d = mpf_div(one, mpf_add(mpf_mul(an, d, w, Rounding::Nearest), b, w, Rounding::Nearest), w,
                    Rounding::Nearest);
        c = mpf_add(b, mpf_div(an, c, w, Rounding::Nearest), w, Rounding::Nearest);
        const Mpf del = mpf_mul(c, d, w, Rounding::Nearest);
        h = mpf_mul(h, del, w, Rounding::Nearest);
        if (std::fabs(mpf_to_f64(mpf_sub(del, one, w, Rounding::Nearest))) < tolerance) {
            converged = true;
            break;
        }
    }
    if (!converged)
        return fail(PyError::unsupported("mpmath.e1 continued fraction did not converge"));
    return mpf_mul(h, mp_exp(mpf_neg(x), w), w, Rounding::Nearest);
}

// Rounds to the working precision (or to the nearest double at 53 bits and below).
PyResult e1_answer(const Mpf &value, std::uint64_t prec) {
    if (prec <= 53)
        return Value::floating(mpf_to_f64(value));
    Mpf rounded = mpf_round_bits(value, prec);
    if (rounded.is_inf() && value.is_finite())
        return fail(PyError::overflow());
    return mpf_result_value(std::move(rounded));
}

} // namespace

PyResult e1(const Value &arg) {
    auto converted = value_to_mpf(arg);
    if (!converted)
        return fail(PyError::type("e1 of a non-number"));
    const Mpf &x = *converted;
    const std::uint64_t prec = working_precision();
    const std::uint64_t pw = std::max<std::uint64_t>(64, prec);
    if (x.is_nan())
        return e1_answer(x, prec);
    if (x.is_zero())
        return e1_answer(mpf_inf(false, 64), prec);
    if (x.is_inf() && !x.is_negative())
        return e1_answer(mpf_zero(64), prec);
    if (x.is_negative())
        return fail(PyError::unsupported("mpmath.e1 of a negative argument (complex)"));
    if (prec > kE1MaxPrecision)
        return fail(PyError::unsupported("mpmath.e1 above 300 bits"));

    const double xf = mpf_to_f64(x);
    const auto extra = static_cast<std::uint64_t>(std::floor(3 * std::min(xf, 20.0)));
    auto value = xf < 20 ? e1_series(x, xf, pw + extra + 64) : e1_fraction(x, pw + 32);
    if (!value)
        return fail(value.error());
    Mpf rounded = mpf_round_bits(*value, pw);
    if (rounded.is_inf() && value->is_finite())
        return fail(PyError::overflow());
    return e1_answer(rounded, prec);
}

MaybePyResult fsum(std::span<const Value> items) {
    const std::uint64_t prec = working_precision();
    if (prec < 54)
        return std::nullopt;
    const std::uint64_t g = prec + 64;
    Mpf acc = mpf_zero(g);
    for (const Value &item : items) {
        auto v = value_to_mpf(item);
        if (!v)
            return PyResult(fail(PyError::type("fsum of a non-number")));
        acc = mpf_add(acc, *v, g, Rounding::Nearest);
    }
    return PyResult(mpf_result_value(mpf_round_bits(acc, prec)));
}

} // namespace quvo
