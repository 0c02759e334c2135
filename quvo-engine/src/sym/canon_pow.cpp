// Canonical powers: the rule chain of expr_pow and exact powers of rationals.
#include "expr.hpp"

#include <climits>
#include <cmath>

namespace quvo {

namespace {

bool fits_i64(const mpz_class &n) noexcept {
    return mpz_cmp_si(n.get_mpz_t(), LONG_MIN) >= 0 && mpz_cmp_si(n.get_mpz_t(), LONG_MAX) <= 0;
}

std::uint64_t bits_of(const mpz_class &n) noexcept {
    return mpz_sgn(n.get_mpz_t()) == 0 ? 0 : mpz_sizeinbase(n.get_mpz_t(), 2);
}

// q**n exactly for n >= 0; none when the result would not fit kMaxExactPowerBits.
std::optional<mpq_class> bounded_pow(const mpq_class &q, std::uint64_t n) {
    const std::uint64_t size = std::max(bits_of(q.get_num()), bits_of(q.get_den()));
    if (size <= 1)
        return mpq_class(q == 0 ? (n == 0) : (q < 0 && (n & 1) ? -1 : 1)); // 0, 1 or -1
    // The result has at least n * (size - 1) bits.
    if (n > kMaxExactPowerBits / (size - 1))
        return std::nullopt;
    mpq_class r;
    mpz_pow_ui(r.get_num_mpz_t(), q.get_num_mpz_t(), n);
    mpz_pow_ui(r.get_den_mpz_t(), q.get_den_mpz_t(), n);
    return r;
}

// b**k for a 64-bit k of either sign (b not zero).
std::optional<mpq_class> int_power(const mpq_class &b, long k) {
    if (k >= 0)
        return bounded_pow(b, static_cast<std::uint64_t>(k));
    mpq_class inv = 1 / b;
    return bounded_pow(inv, k == LONG_MIN ? std::uint64_t{1} << 63 : static_cast<std::uint64_t>(-k));
}

bool is_even_integer(const Expr &e) {
    return e.is_integer() && mpz_even_p(e.num().get_num_mpz_t());
}

} // namespace

namespace {

constexpr unsigned long kLargestTrialDivisor = 99999;

// The product of every prime up to the largest trial divisor (about 144,000 bits), made once.
const mpz_class &trial_primes_product() {
    static const mpz_class product = [] {
        mpz_class p;
        mpz_primorial_ui(p.get_mpz_t(), kLargestTrialDivisor);
        return p;
    }();
    return product;
}

// Takes every whole k**q out of rest into a and leaves k**(multiplicity mod q) in rest.
void take_out_powers(mpz_class &rest, mpz_class &a, unsigned long k, std::uint32_t q) {
    const mpz_class kz = k;
    // Counting the multiplicity by division never builds k**q.
    const unsigned long mult = mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), kz.get_mpz_t());
    const unsigned long whole = mult / q;
    const unsigned long left = mult % q;
    mpz_class t;
    if (whole) {
        mpz_ui_pow_ui(t.get_mpz_t(), k, whole);
        a *= t;
    }
    if (left) {
        mpz_ui_pow_ui(t.get_mpz_t(), k, left);
        rest *= t;
    }
}

} // namespace

std::pair<mpz_class, mpz_class> split_perfect_power(const mpz_class &n, std::uint32_t q) {
    if (mpz_cmp_ui(n.get_mpz_t(), 1) <= 0)
        return {n, 1}; // 0 and 1 are their own roots
    // 2**q > n: no k**q divides n and the root is 1 < n.
    if (static_cast<std::uint64_t>(q) >= bits_of(n))
        return {1, n};
    mpz_class r;
    // A whole q-th power splits into its root however its factors are taken out.
    if (mpz_root(r.get_mpz_t(), n.get_mpz_t(), q) != 0)
        return {r, 1};
    // Only primes up to the bound can give a factor k**q (a composite k's primes have already been
    // taken down below q), so one gcd with their product names the primes that divide n.
    mpz_class g;
    mpz_gcd(g.get_mpz_t(), n.get_mpz_t(), trial_primes_product().get_mpz_t());
    mpz_class rest = n;
    mpz_class a = 1;
    // g is square-free: dividing out each prime found leaves only larger primes in it.
    for (unsigned long k = 2; mpz_cmp_ui(g.get_mpz_t(), 1) > 0; ++k) {
        if (mpz_cmp_ui(g.get_mpz_t(), k * k) < 0) {
            take_out_powers(rest, a, mpz_get_ui(g.get_mpz_t()), q); // g is the last prime
            break;
        }
        if (!mpz_divisible_ui_p(g.get_mpz_t(), k))
            continue;
        mpz_divexact_ui(g.get_mpz_t(), g.get_mpz_t(), k);
        take_out_powers(rest, a, k, q);
    }
    if (a == 1)
        return {1, n}; // rest is n, already known not to be a q-th power
    if (rest == 1)
        return {a, 1};
    if (static_cast<std::uint64_t>(q) < bits_of(rest) && mpz_root(r.get_mpz_t(), rest.get_mpz_t(), q) != 0)
        return {a * r, 1};
    return {a, rest};
}

std::optional<Expr> rational_pow_exact(const mpq_class &b, const mpq_class &p) {
    const mpz_class &pn = p.get_num();
    const mpz_class &pd = p.get_den();
    if (pd == 1) {
        if (!fits_i64(pn))
            return std::nullopt;
        if (b == 0)
            return pn > 0 ? Expr::integer(0) : Expr::zoo();
        auto v = int_power(b, mpz_get_si(pn.get_mpz_t()));
        if (!v)
            return std::nullopt;
        return Expr::number(std::move(*v));
    }
    if (b == 0)
        return pn < 0 ? Expr::zoo() : Expr::integer(0);
    if (b < 0)
        return std::nullopt;
    if (!mpz_fits_uint_p(pd.get_mpz_t()))
        return std::nullopt;
    const std::uint32_t q = static_cast<std::uint32_t>(mpz_get_ui(pd.get_mpz_t()));
    mpz_class k;
    mpz_fdiv_q(k.get_mpz_t(), pn.get_mpz_t(), pd.get_mpz_t());
    mpz_class r = pn - k * pd;
    if (!fits_i64(k))
        return std::nullopt;
    auto m = int_power(b, mpz_get_si(k.get_mpz_t()));
    if (!m)
        return std::nullopt;

    auto [an, cn] = split_perfect_power(b.get_num(), q);
    auto [ad, cd] = split_perfect_power(b.get_den(), q);
    // an**q <= numerator, so an**r (r < q) is no larger than the base itself.
    const unsigned long ru = mpz_get_ui(r.get_mpz_t());
    mpq_class root_part;
    mpz_pow_ui(root_part.get_num_mpz_t(), an.get_mpz_t(), ru);
    mpz_pow_ui(root_part.get_den_mpz_t(), ad.get_mpz_t(), ru);
    // an and ad divide the coprime numerator and denominator, so root_part is in lowest terms and
    // the product of two reduced fractions comes out reduced: no gcd of the whole parts again.
    mpq_class c = *m * root_part;

    std::vector<Expr> roots;
    if (cn != 1)
        roots.push_back(Expr::make_pow(Expr::number(mpq_class(cn)), Expr::number(mpq_class(r, pd))));
    if (cd != 1) {
        mpq_class e(-r, pd);
        e.canonicalize();
        roots.push_back(Expr::make_pow(Expr::number(mpq_class(cd)), Expr::number(std::move(e))));
    }
    if (roots.empty())
        return Expr::number(std::move(c));
    Expr root = roots.size() == 1 ? std::move(roots[0]) : Expr::make_list(ExprKind::Mul, std::move(roots));
    return expr_coeff_times(c, std::move(root));
}

std::vector<Expr> expr_pow_each_factor(std::span<const Expr> factors, const Expr &exp) {
    std::vector<Expr> out;
    out.reserve(factors.size());
    for (const Expr &f : factors)
        out.push_back(expr_pow(f, exp));
    return out;
}

Expr expr_pow(Expr b, Expr p) {
    if (b.is(ExprKind::NaN) || p.is(ExprKind::NaN))
        return Expr::nan();
    if (p.is_number(0))
        return Expr::integer(1);
    if (p.is_number(1))
        return b;
    if (b.is(ExprKind::E))
        return expr_apply(FuncKind::Exp, std::move(p));
    if (b.is(ExprKind::ComplexInfinity)) {
        if (!p.is(ExprKind::Number))
            return Expr::nan();
        return p.num() < 0 ? Expr::integer(0) : Expr::zoo();
    }
    if (b.is_number(1))
        return Expr::integer(1);
    if (p.is(ExprKind::Number)) {
        if (b.is_func(FuncKind::Abs) && is_even_integer(p))
            return expr_pow(b.arg(), std::move(p));
        if (b.is(ExprKind::Pow) && p.num() == mpq_class(1, 2) && b.exponent().is(ExprKind::Number) &&
            is_even_integer(b.exponent()) && b.exponent().num() > 0 && !expr_is_symbol_free(b.base())) {
            mpq_class half = b.exponent().num() / 2;
            return expr_pow(expr_apply(FuncKind::Abs, b.base()), Expr::number(std::move(half)));
        }
        if (b.is(ExprKind::Number)) {
            if (auto v = rational_pow_exact(b.num(), p.num()))
                return std::move(*v);
            if (b.is_number(0))
                return p.num() < 0 ? Expr::zoo() : Expr::integer(0);
        }
        if (p.is_integer()) {
            if (b.is(ExprKind::Pow))
                return expr_pow(b.base(), expr_mul_pair(b.exponent(), std::move(p)));
            if (b.is(ExprKind::Mul))
                return expr_mul(expr_pow_each_factor(b.args(), p));
            if (b.is_func(FuncKind::Exp))
                return expr_apply(FuncKind::Exp, expr_mul_pair(b.arg(), std::move(p)));
        }
    }
    return Expr::make_pow(std::move(b), std::move(p));
}

Expr expr_div(Expr a, Expr b) {
    return expr_mul_pair(std::move(a), expr_pow(std::move(b), Expr::integer(-1)));
}
Expr expr_neg(Expr a) {
    return expr_mul_pair(Expr::integer(-1), std::move(a));
}
Expr expr_sqrt(Expr a) {
    return expr_pow(std::move(a), Expr::rational(1, 2));
}

} // namespace quvo
