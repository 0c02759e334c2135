// The power operator: exact integer and rational powers with size bounds, float and complex powers.
#include "py_ops.hpp"

#include "kernels/num_kernels.hpp"
#include "py_layers.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace quvo {

namespace {

// Exponents from here on are refused outright in small_int_pow. The bases left at that point have
// magnitude 2 or more, so the result would need over 2**32 bits, far past kMaxBigIntBits.
constexpr std::int64_t kMaxIntExponent = std::int64_t{1} << 32;
constexpr std::int64_t kMaxRationalExponent = 100000;
// Up to this magnitude, whole exponents of complex powers are computed by repeated multiplication;
// beyond it the polar form is used.
constexpr double kMaxComplexSquaringExponent = 100.0;

PyError integer_too_large() {
    return PyError::unsupported("an integer beyond 64 bits");
}

bool is_small_int(const Value &v) {
    return v.is(ValueKind::Bool) || v.is(ValueKind::Int);
}
std::int64_t small_int(const Value &v) {
    return v.is(ValueKind::Bool) ? v.as_bool() : v.as_int();
}

bool is_real_number(const Value &v) {
    return is_small_int(v) || v.is(ValueKind::BigInt) || v.is(ValueKind::Float) || v.is(ValueKind::Mpf);
}

// Converts both sides to double and leaves the special cases to float_pow. A failed conversion is
// passed on as the result, the base's before the exponent's.
PyResult float_path(const Value &a, const Value &b) {
    auto x = value_to_f64(a);
    if (!x)
        return fail(x.error());
    auto y = value_to_f64(b);
    if (!y)
        return fail(y.error());
    return float_pow(*x, *y);
}

PyResult complex_value(PyResultOf<std::complex<double>> r) {
    if (!r)
        return fail(r.error());
    return Value::complex(r->real(), r->imag());
}

PyResult fraction_value(PyResultOf<mpq_class> r) {
    if (!r)
        return fail(r.error());
    return value_fraction_new(std::move(*r));
}

// The plain product formula, without the special handling of infinities and NaN that the library's
// complex multiplication may add. (1+2i)(3+4i) gives 3-8 = -5 and 4+6 = 10.
std::complex<double> cmul(std::complex<double> x, std::complex<double> y) {
    const double a = x.real(), b = x.imag(), c = y.real(), d = y.imag();
    return {a * c - b * d, a * d + b * c};
}

// Either operand a Fraction: an integer exponent keeps the result exact.
PyResult fraction_pow(const Value &a, const Value &b) {
    // Filled only when the exponent is a Bool, an Int or a Fraction with denominator 1. Otherwise
    // it stays empty and the power is taken in floating point: 2 ** (1/2) gives about 1.414.
    std::optional<std::int64_t> n;
    if (is_small_int(b)) {
        n = small_int(b);
    } else if (b.is(ValueKind::Fraction) && b.fraction().v.get_den() == 1) {
        const mpz_class &num = b.fraction().v.get_num();
        if (!mpz_fits_i64(num))
            return fail(integer_too_large());
        n = mpz_to_i64(num);
    }
    if (!n) {
        if (is_real_number(a) || a.is(ValueKind::Fraction))
            return float_path(a, b);
        return fail(unsupported_operand("**"));
    }
    switch (a.kind()) {
    case ValueKind::Bool:
    case ValueKind::Int:
    case ValueKind::BigInt:
        // An integer base here means that the exponent was the Fraction. Handing it on as an Int
        // keeps the result an integer, so 2 ** (3/1) is 8, and the call cannot come back here
        // because neither side is a Fraction any more.
        if (*n >= 0)
            return py_pow(a, Value::integer(*n));
        // A negative whole exponent gives an exact fraction instead of a float: 2 ** (-3/1) is
        // 1/8.
        return fraction_value(rational_pow(mpq_class(value_int_to_mpz(a)), *n));
    case ValueKind::Fraction:
        return fraction_value(rational_pow(a.fraction().v, *n));
    case ValueKind::Float:
    case ValueKind::Mpf:
        return float_path(a, b);
    default:
        return fail(unsupported_operand("**"));
    }
}

// A negative exponent leaves the integers: 2 ** -1 is the float 0.5, and a zero base is a division
// by zero.
PyResult small_int_pow(std::int64_t x, std::int64_t n) {
    if (n < 0) {
        if (x == 0)
            return fail(PyError::zero_division());
        return float_pow(static_cast<double>(x), static_cast<double>(n));
    }
    // Bases -1, 0 and 1 are settled before the exponent limit, since their powers stay small
    // however large n is. 0 ** 0 is 1.
    if (x == -1)
        return Value::integer(n % 2 == 0 ? 1 : -1);
    if (x == 0)
        return Value::integer(n == 0 ? 1 : 0);
    if (x == 1)
        return Value::integer(1);
    if (n >= kMaxIntExponent)
        return fail(integer_too_large());
    // Repeated squaring over the bits of n. For 3 ** 5, acc becomes 3 and square 9, then square
    // 81, then acc 3 * 81 = 243.
    std::int64_t acc = 1, square = x;
    for (std::int64_t e = n; e != 0; e >>= 1) {
        // Once a product overflows, acc and square are no use, so the power is started afresh from
        // x as a big integer.
        if ((e & 1) != 0 && __builtin_mul_overflow(acc, square, &acc))
            return bigint_pow(mpz_class(static_cast<long>(x)), static_cast<std::uint64_t>(n));
        // The last squaring is skipped because nobody reads it and it can overflow although the
        // result fits. In 2 ** 62 the last square used is 2**32, and squaring that would force the
        // big-integer route for nothing.
        if (e > 1 && __builtin_mul_overflow(square, square, &square))
            return bigint_pow(mpz_class(static_cast<long>(x)), static_cast<std::uint64_t>(n));
    }
    return Value::integer(acc);
}

// Takes the original values along with the converted ones, because a negative exponent goes back
// to the float path. Bases 0, 1 and -1 are answered before the exponent's size matters, and for -1
// only its parity counts.
PyResult big_pow(const Value &a, const Value &b, const mpz_class &x, const mpz_class &n) {
    if (mpz_sgn(n.get_mpz_t()) < 0)
        return float_path(a, b);
    if (x == 0)
        return Value::integer(0);
    if (x == 1)
        return Value::integer(1);
    if (x == -1)
        return Value::integer(mpz_odd_p(n.get_mpz_t()) ? -1 : 1);
    // From here the base has magnitude 2 or more, so an exponent too big for an unsigned long
    // means a result far beyond the bound. Smaller ones still face the size check in bigint_pow.
    if (!mpz_fits_ulong_p(n.get_mpz_t()))
        return fail(integer_too_large());
    return bigint_pow(x, mpz_get_ui(n.get_mpz_t()));
}

} // namespace

// The order matters. The outside layers get the first say, and complex comes before Fraction
// because fraction_pow refuses a Complex operand. Fraction comes before the integer steps, which
// need both sides to be integers.
PyResult py_pow(const Value &a, const Value &b) {
    if (auto r = mpf_binary_op(a, b, "**"))
        return std::move(*r);
    if (auto r = sym_binary_op(a, b, "**"))
        return std::move(*r);
    if (auto zw = complex_operands(a, b))
        return complex_value(complex_pow(zw->first, zw->second));
    if (a.is(ValueKind::Fraction) || b.is(ValueKind::Fraction))
        return fraction_pow(a, b);
    if (is_small_int(a) && is_small_int(b))
        return small_int_pow(small_int(a), small_int(b));
    if (a.is(ValueKind::BigInt) || b.is(ValueKind::BigInt)) {
        auto x = bigint_operand(a);
        auto n = x ? bigint_operand(b) : std::nullopt;
        if (x && n)
            return big_pow(a, b, *x, *n);
    }
    if (is_real_number(a) && is_real_number(b))
        return float_path(a, b);
    return fail(unsupported_operand("**"));
}

PyResult float_pow(double x, double y) {
    // The order of these tests sets the NaN rules: anything to the power 0 is 1.0, even NaN, and
    // 1.0 to the power NaN is 1.0. In other cases a NaN operand is returned.
    if (y == 0.0)
        return Value::floating(1.0);
    if (std::isnan(x))
        return Value::floating(x);
    if (std::isnan(y))
        return Value::floating(x == 1.0 ? 1.0 : y);
    // An infinite exponent skips both checks and goes to kernel_pow, so a zero base fails as a
    // division by zero only for finite negative exponents.
    if (std::isfinite(y)) {
        if (x == 0.0 && y < 0.0)
            return fail(PyError::zero_division());
        // A negative base with a fractional exponent has no real result and turns Complex: (-8.0)
        // ** (1/3) is about 1 + 1.732i.
        if (x < 0.0 && std::trunc(y) != y)
            return complex_value(complex_pow({x, 0.0}, {y, 0.0}));
    }
    const double r = kernel_pow(x, y);
    // An infinite result is an error only when both inputs were finite, as in 10.0 ** 400.0. An
    // infinite operand may give an infinite result.
    if (std::isfinite(x) && std::isfinite(y) && std::isinf(r))
        return fail(PyError::overflow());
    return Value::floating(r);
}

PyResultOf<std::complex<double>> complex_pow(std::complex<double> z, std::complex<double> w) {
    const double c = w.real(), d = w.imag();
    std::complex<double> r;
    // Multiplying out avoids the rounding of the polar form: i ** 2 gives exactly -1 here, while
    // the sine of pi as a double would leave a tiny imaginary part.
    if (d == 0.0 && std::trunc(c) == c && std::fabs(c) <= kMaxComplexSquaringExponent) {
        const auto n = static_cast<std::int64_t>(c);
        std::complex<double> acc(1.0, 0.0), square = z;
        for (std::int64_t e = n < 0 ? -n : n; e != 0; e >>= 1) {
            if ((e & 1) != 0)
                acc = cmul(acc, square);
            // The squaring after the last bit is surplus, and acc is not touched by it, so even an
            // overflow there does no harm to the result.
            square = cmul(square, square);
        }
        // For n of 0 or below the result is the reciprocal of acc. With n = 0 that is 1/1, and a
        // zero base with a negative exponent fails inside complex_div.
        if (n >= 1) {
            r = acc;
        } else {
            auto q = complex_div({1.0, 0.0}, acc);
            if (!q)
                return fail(q.error());
            r = *q;
        }
    } else if (c == 0.0 && d == 0.0) {
        r = {1.0, 0.0};
    } else if (z.real() == 0.0 && z.imag() == 0.0) {
        if (c < 0.0 || d != 0.0 || std::isnan(d))
            return fail(PyError::zero_division());
        r = {0.0, 0.0};
    } else {
        // Polar form: |z|**w and arg(z)*w, with the imaginary exponent folded into both.
        const double v = std::hypot(z.real(), z.imag());
        double len = kernel_pow(v, c);
        const double at = std::atan2(z.imag(), z.real());
        double phase = at * c;
        if (d != 0.0 || std::isnan(d)) {
            // With w = c + di, the length is |z|**c / e**(arg(z)*d) and the phase is arg(z)*c +
            // d*ln|z|. For i ** i, |z| is 1 and arg(z) is pi/2, so the length is e**(-pi/2), about
            // 0.2079, and the phase is 0.
            len = len / kernel_exp(at * d);
            phase = phase + d * kernel_log(v);
        }
        r = {len * std::cos(phase), len * std::sin(phase)};
    }
    // As in float_pow, a non-finite result counts as overflow only when all four input parts were
    // finite.
    const bool inputs_finite =
        std::isfinite(z.real()) && std::isfinite(z.imag()) && std::isfinite(c) && std::isfinite(d);
    if (inputs_finite && (!std::isfinite(r.real()) || !std::isfinite(r.imag())))
        return fail(PyError::overflow());
    return r;
}

PyResult bigint_pow(const mpz_class &base, std::uint64_t n) {
    // Refuse before computing: the result has about (bits - 1) * n bits.
    const std::uint64_t bits = mpz_sgn(base.get_mpz_t()) == 0 ? 0 : mpz_sizeinbase(base.get_mpz_t(), 2);
    std::uint64_t size = 0;
    // Bases 0, 1 and -1 have at most one bit and pass with any exponent. Base 3 has two bits, so
    // each unit of the exponent counts as one bit and n may go up to 4194304.
    if (bits > 1 && (__builtin_mul_overflow(bits - 1, n, &size) || size > kMaxBigIntBits))
        return fail(integer_too_large());
    if (n == 0)
        return Value::integer(1);
    mpz_class r;
    mpz_pow_ui(r.get_mpz_t(), base.get_mpz_t(), static_cast<unsigned long>(n));
    return int_normalize(r);
}

PyResultOf<mpq_class> rational_pow(const mpq_class &q, std::int64_t n) {
    // The magnitude is formed in unsigned arithmetic because -n would overflow for INT64_MIN; here
    // that value gives 2**63 and is refused by the next test.
    const std::uint64_t e = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    if (e > static_cast<std::uint64_t>(kMaxRationalExponent))
        return fail(PyError::unsupported("an exact power beyond 100000"));
    // Must come before the powers: a zero numerator would become the denominator below.
    if (n < 0 && mpq_sgn(q.get_mpq_t()) == 0)
        return fail(PyError::zero_division());
    // The exponent bound alone lets (2**5000)**100000 through: bound the result's size as bigint_pow does.
    for (const mpz_class *part : {&q.get_num(), &q.get_den()}) {
        const std::uint64_t bits = mpz_sgn(part->get_mpz_t()) == 0 ? 0 : mpz_sizeinbase(part->get_mpz_t(), 2);
        std::uint64_t size = 0;
        if (bits > 1 && (__builtin_mul_overflow(bits - 1, e, &size) || size > kMaxBigIntBits))
            return fail(integer_too_large());
    }
    mpz_class num, den;
    mpz_pow_ui(num.get_mpz_t(), q.get_num_mpz_t(), static_cast<unsigned long>(e));
    mpz_pow_ui(den.get_mpz_t(), q.get_den_mpz_t(), static_cast<unsigned long>(e));
    // A negative exponent swaps the two powers. For (-2/3) ** -3 they are -8 and 27, which makes
    // 27/-8, and canonicalize moves the sign to the numerator: -27/8. GMP's rational arithmetic
    // expects that form.
    mpq_class r = n < 0 ? mpq_class(den, num) : mpq_class(num, den);
    r.canonicalize();
    return r;
}

} // namespace quvo
