// zeta, beta, gammainc, besselj, chebyt, legendre and polyval of the mpmath module, in doubles.
#include "kernels/num_kernels.hpp"
#include "runtime/py_methods.hpp"
#include "runtime/pymath.hpp"
#include "pymp.hpp"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace quvo {

namespace {

PyError unsupported_mpmath(std::string_view what) {
    return PyError::unsupported(fmt::format("mpmath.{}", what));
}

// B_2k / (2k)! for k = 1..10, the Euler-Maclaurin correction coefficients.
constexpr std::array<double, 10> kZetaCoefficients = {
    0x1.5555555555555p-4,  -0x1.6c16c16c16c17p-10, 0x1.1566abc011567p-15, -0x1.bbd779334ef0bp-21,
    0x1.66a8f2bf70ebep-26, -0x1.22805d644267fp-31, 0x1.d6db2c4e09162p-37, -0x1.7da4e1f79955cp-42,
    0x1.355871d652e9ep-47, -0x1.f57d968caacf1p-53,
};

double sign_of(double g) {
    return std::isnan(g) ? g : (std::signbit(g) ? -1.0 : 1.0);
}

} // namespace

PyResultOf<double> zeta(double s) {
    if (s == 1)
        return fail(PyError::value("zeta(1) is a pole"));
    if (s < 1)
        return fail(unsupported_mpmath("zeta for s <= 1"));
    if (s > 60)
        return (kernel_pow(2, -s) + 1) + kernel_pow(3, -s);
    // Euler-Maclaurin with N = 12: the first 11 terms summed smallest first, then the tail.
    double sum = 0;
    for (int k = 11; k >= 1; --k)
        sum += kernel_pow(k, -s);
    double r = kernel_pow(12, -s) * 0.5 + kernel_pow(12, 1 - s) / (s - 1);
    r = r + sum;
    double p = kernel_pow(12, -1 - s);
    r = r + (kZetaCoefficients[0] * s) * p;
    double d = s;
    for (int k = 2; k <= 10; ++k) {
        d = ((s + 2 * k - 3) * (s + 2 * k - 2)) * d;
        p = p / 144;
        r = r + (kZetaCoefficients[k - 1] * d) * p;
    }
    return r;
}

PyResultOf<double> lgamma_beta(double x) {
    auto r = lgamma_f64(x);
    if (!r)
        return fail(PyError::value("beta"));
    return *r;
}

std::pair<double, double> gamma_p_q(double a, double x) {
    if (x <= 0)
        return {0.0, 1.0};
    if (x >= HUGE_VAL)
        return {1.0, 0.0};
    const double gln = lgamma_f64(a).value_or(HUGE_VAL);
    const double pre = kernel_exp(kernel_log(x) * a - x - gln);
    if (x < a + 1) {
        double ap = a;
        double del = 1 / a;
        double sum = del;
        for (int n = 0; n < 100000; ++n) {
            ap = ap + 1;
            del = (x / ap) * del;
            sum = sum + del;
            if (std::fabs(sum) * 1e-17 > std::fabs(del))
                break;
        }
        const double p = pre * sum;
        return {p, 1 - p};
    }
    // Continued fraction by the modified Lentz method.
    constexpr double kTiny = 1e-300;
    const double big = 1 / kTiny;
    double b = x + 1 - a;
    double c = big;
    double d = 1 / b;
    double h = d;
    for (int i = 1; i < 100000; ++i) {
        const double an = -i * (i - a);
        b = b + 2;
        const double t = an * d + b;
        d = std::fabs(t) < kTiny ? big : 1 / t;
        c = b + an / c;
        if (std::fabs(c) < kTiny)
            c = kTiny;
        const double del = c * d;
        h = h * del;
        if (std::fabs(del - 1) < 1e-17)
            break;
    }
    const double q = pre * h;
    return {1 - q, q};
}

PyResultOf<double> gammainc(double a, double x) {
    if (!(a > 0))
        return fail(unsupported_mpmath("gammainc of an order <= 0"));
    const auto [p, q] = gamma_p_q(a, x);
    const auto g = gamma_f64(a);
    if (!g)
        return fail(PyError::overflow());
    return p < 0.5 ? (1 - p) * *g : q * *g;
}

double ortho_poly_value(OrthoPoly which, std::uint64_t n, const mpq_class &x) {
    if (n == 0)
        return 1.0;
    if (n == 1)
        return mpq_to_f64_nearest(x);
    // The exact recurrence over a common denominator, reduced once at the end: with x = a/d,
    // T_k = N_k / d^k and P_k = M_k / (k! d^k), where
    //   N_(k+1) = 2a N_k - d^2 N_(k-1)   and   M_(k+1) = (2k+1) a M_k - k^2 d^2 M_(k-1).
    // Reducing on the way costs a gcd of numbers that grow by the bits of d per degree.
    const mpz_class &a = x.get_num();
    const mpz_class &d = x.get_den();
    // For |x| >= 2^k with k >= 1 both polynomials exceed |x|^n / 2: beyond 2^1025 the float
    // conversion fails anyway, so skip an exact recurrence of millions of bits.
    const auto k = static_cast<std::int64_t>(mpz_sizeinbase(a.get_mpz_t(), 2)) -
                   static_cast<std::int64_t>(mpz_sizeinbase(d.get_mpz_t(), 2)) - 1;
    if (a != 0 && k >= 1 && static_cast<std::int64_t>(n) * k > 1025)
        return std::numeric_limits<double>::quiet_NaN();
    const mpz_class d2 = d * d;
    // The denominator of a float's ratio is a power of two: multiplying by d^2 is a shift.
    const bool d_power_of_two = mpz_popcount(d.get_mpz_t()) == 1;
    const auto d2_shift = static_cast<mp_bitcnt_t>(2 * mpz_scan1(d.get_mpz_t(), 0));
    mpz_class p0 = 1;
    mpz_class p1 = a;
    mpz_class next;
    mpz_class scaled;
    mpz_class factor;
    // The numbers end near n (bits of a and d) + log2(n!) bits: allocate that once.
    const auto final_bits = static_cast<mp_bitcnt_t>(
        n * (mpz_sizeinbase(a.get_mpz_t(), 2) + mpz_sizeinbase(d.get_mpz_t(), 2) + 16) + 256);
    for (mpz_class *v : {&p0, &p1, &next, &scaled})
        mpz_realloc2(v->get_mpz_t(), final_bits);
    for (std::uint64_t k = 1; k < n; ++k) {
        // next = factor * p1 - weight * d^2 * p0, in place to spare allocations of long numbers.
        const auto kk = static_cast<unsigned long>(k);
        factor = which == OrthoPoly::ChebyshevT ? mpz_class(2 * a) : mpz_class((2 * kk + 1) * a);
        if (d_power_of_two) {
            mpz_mul_2exp(scaled.get_mpz_t(), p0.get_mpz_t(), d2_shift);
        } else {
            mpz_mul(scaled.get_mpz_t(), p0.get_mpz_t(), d2.get_mpz_t());
        }
        if (which == OrthoPoly::LegendreP)
            mpz_mul_ui(scaled.get_mpz_t(), scaled.get_mpz_t(), kk * kk);
        mpz_mul(next.get_mpz_t(), p1.get_mpz_t(), factor.get_mpz_t());
        mpz_sub(next.get_mpz_t(), next.get_mpz_t(), scaled.get_mpz_t());
        mpz_swap(p0.get_mpz_t(), p1.get_mpz_t());
        mpz_swap(p1.get_mpz_t(), next.get_mpz_t());
    }
    mpz_class den;
    mpz_pow_ui(den.get_mpz_t(), d.get_mpz_t(), static_cast<unsigned long>(n));
    if (which == OrthoPoly::LegendreP) {
        mpz_class factorial;
        mpz_fac_ui(factorial.get_mpz_t(), static_cast<unsigned long>(n));
        den *= factorial;
    }
    // The nearest float of the quotient needs no reduced form.
    const double r = mpq_to_f64_nearest(mpq_class(p1, den));
    return std::isinf(r) ? std::numeric_limits<double>::quiet_NaN() : r;
}

PyResult mpmath_beta(std::span<const Value> args) {
    auto a = value_to_f64(args[0]);
    if (!a)
        return fail(a.error());
    if (args.size() < 2)
        return fail(missing_argument("beta"));
    auto b = value_to_f64(args[1]);
    if (!b)
        return fail(b.error());
    double sign = 1;
    for (double g : {*a, *b, *a + *b}) {
        if (auto v = gamma_f64(g))
            sign = sign * sign_of(*v);
    }
    auto la = lgamma_beta(*a);
    if (!la)
        return fail(la.error());
    auto lb = lgamma_beta(*b);
    if (!lb)
        return fail(lb.error());
    auto lab = lgamma_beta(*a + *b);
    if (!lab)
        return fail(lab.error());
    return Value::floating(sign * kernel_exp((*la + *lb) - *lab));
}

PyResult mpmath_besselj(std::span<const Value> args) {
    auto n = value_to_f64(args[0]);
    if (!n)
        return fail(n.error());
    if (args.size() < 2)
        return fail(missing_argument("besselj"));
    auto x = value_to_f64(args[1]);
    if (!x)
        return fail(x.error());
    if (*n != std::trunc(*n) || std::fabs(*n) > 1000000)
        return fail(unsupported_mpmath("besselj of a non-integer order"));
    return Value::floating(::jn(static_cast<int>(*n), *x));
}

PyResult mpmath_ortho(std::string_view name, OrthoPoly which, std::span<const Value> args) {
    auto n = value_to_f64(args[0]);
    if (!n)
        return fail(n.error());
    if (!(*n >= 0 && *n <= 5000 && *n == std::trunc(*n))) {
        return fail(unsupported_mpmath("orthogonal polynomial of this degree"));
    }
    if (args.size() < 2)
        return fail(missing_argument(name));
    auto x = value_to_f64(args[1]);
    if (!x)
        return fail(x.error());
    auto ratio = float_as_integer_ratio(*x);
    if (!ratio)
        return fail(ratio.error());
    const mpq_class q(ratio->first, ratio->second);
    return Value::floating(ortho_poly_value(which, static_cast<std::uint64_t>(*n), q));
}

PyResult mpmath_polyval(std::span<const Value> args) {
    if (args.size() < 2)
        return fail(missing_argument("polyval"));
    auto x = value_to_f64(args[1]);
    if (!x)
        return fail(x.error());
    auto coefficients = py_to_vec(args[0]);
    if (!coefficients)
        return fail(coefficients.error());
    double acc = 0.0;
    for (const Value &c : *coefficients) {
        auto v = value_to_f64(c);
        if (!v)
            return fail(v.error());
        acc = acc * *x + *v;
    }
    return Value::floating(acc);
}

} // namespace quvo
