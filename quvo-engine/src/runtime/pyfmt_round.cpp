#include "py_convert.hpp"
#include "pyfmt.hpp"

#include <quvo/num_read.hpp>

#include <cmath>
#include <limits>

namespace quvo {

mpz_class rational_round_half_even(const mpq_class &q) {
    mpz_class f;
    mpz_fdiv_q(f.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
    // r = q - f = rem / den with 0 <= rem < den; compare r with 1/2 as 2 * rem with den.
    mpz_class twice_rem = 2 * (q.get_num() - f * q.get_den());
    int c = cmp(twice_rem, q.get_den());
    if (c > 0 || (c == 0 && mpz_odd_p(f.get_mpz_t())))
        ++f;
    return f;
}

namespace {

// Above this many digits every finite double is already exact in fixed notation (it has at most
// 1074 binary, hence 1074 decimal, digits after the point), so rounding leaves it unchanged.
constexpr std::int64_t kExactDecimalDigits = 1100;
// Below this, 10**-n is beyond the double range and any finite x rounds to a signed zero.
constexpr std::int64_t kMinFloatNdigits = -308;
constexpr std::int64_t kMaxFractionNdigits = 10000;

PyResult round_fraction(const mpq_class &q, std::int64_t n) {
    if (n > kMaxFractionNdigits || n < -kMaxFractionNdigits) {
        return fail(PyError::unsupported("round to beyond 10000 digits"));
    }
    mpz_class s;
    mpz_ui_pow_ui(s.get_mpz_t(), 10, static_cast<unsigned long>(n < 0 ? -n : n));
    mpq_class result = n >= 0 ? mpq_class(rational_round_half_even(q * s), s)
                              : mpq_class(rational_round_half_even(q / s) * s, 1);
    return value_fraction_new(std::move(result));
}

PyResult round_float_digits(double x, std::int64_t n) {
    if (!std::isfinite(x))
        return Value::floating(x);
    if (n < 0) {
        if (n < kMinFloatNdigits)
            return Value::floating(0.0 * x);
        double h = 1.0;
        for (std::int64_t i = 0; i < -n; ++i)
            h *= 10.0;
        double rounded = std::nearbyint(x / h) * h; // the default rounding mode breaks ties to even
        // A finite value whose rounding leaves the double range has no float result.
        if (std::isinf(rounded))
            return fail(PyError::overflow());
        return Value::floating(rounded);
    }
    if (n > kExactDecimalDigits)
        return Value::floating(x);
    std::string text = format_fixed(x, static_cast<std::uint64_t>(n), false);
    double back = 0.0;
    if (!read_double(text, back))
        return Value::floating(x);
    return Value::floating(back);
}

} // namespace

PyResult py_round(const Value &x, std::optional<std::int64_t> ndigits) {
    switch (x.kind()) {
    case ValueKind::Int:
    case ValueKind::BigInt:
        return value_clone(x);
    case ValueKind::Fraction: {
        const mpq_class &q = x.fraction().v;
        if (!ndigits)
            return int_normalize(rational_round_half_even(q));
        return round_fraction(q, *ndigits);
    }
    default:
        break;
    }
    auto d = value_to_f64(x);
    if (!d)
        return fail(d.error());
    if (ndigits)
        return round_float_digits(*d, *ndigits);
    if (std::isnan(*d))
        return fail(PyError::value("cannot convert float NaN to integer"));
    if (std::isinf(*d))
        return fail(PyError::overflow());
    return int_from_float(std::nearbyint(*d));
}

} // namespace quvo
