// Exact polynomial arithmetic on rational coefficient lists, lowest degree first.
#include "poly.hpp"

#include <algorithm>

namespace quvo {

namespace {

using Coeffs = std::vector<mpq_class>;

// The arithmetic computes a raw coefficient list and passes it to make, which strips trailing
// zeros, so the list length is the degree plus one and an empty list is the zero polynomial.
// Division, gcd and the square-free routines rely on that when they read coeffs.back() as a
// nonzero leading coefficient. poly_div_rem drives poly_gcd, and both drive poly_sqf_list and
// poly_sqf_part. Results take the generator of the first operand without comparing the two, so
// callers must match generators beforehand.
void trim(Coeffs &c) {
    while (!c.empty() && c.back() == 0)
        c.pop_back();
}

Poly make(Coeffs c, const Expr &gen) {
    trim(c);
    return Poly{std::move(c), gen, {}};
}

} // namespace

Poly poly_from_coeffs(std::vector<mpq_class> coeffs, const Expr &gen) {
    return make(std::move(coeffs), gen);
}

std::vector<mpq_class> poly_all_coeffs(const Poly &p) {
    if (p.coeffs.empty())
        return {mpq_class(0)};
    return Coeffs(p.coeffs.rbegin(), p.coeffs.rend());
}

Poly poly_add(const Poly &a, const Poly &b) {
    Coeffs c(std::max(a.coeffs.size(), b.coeffs.size()));
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (i < a.coeffs.size())
            c[i] += a.coeffs[i];
        if (i < b.coeffs.size())
            c[i] += b.coeffs[i];
    }
    // Leading terms can cancel, so the sum must be trimmed: [1, 1] + [2, -1] gives [3, 0], stored
    // as [3].
    return make(std::move(c), a.gen);
}

Poly poly_neg(const Poly &p) {
    Coeffs c;
    c.reserve(p.coeffs.size());
    for (const mpq_class &x : p.coeffs)
        c.push_back(-x);
    return make(std::move(c), p.gen);
}

Poly poly_mul(const Poly &a, const Poly &b) {
    // Two empty lists would make the unsigned size below wrap around.
    if (a.coeffs.empty() || b.coeffs.empty())
        return make({}, a.gen);
    Coeffs c(a.coeffs.size() + b.coeffs.size() - 1);
    for (std::size_t i = 0; i < a.coeffs.size(); ++i)
        for (std::size_t j = 0; j < b.coeffs.size(); ++j)
            c[i + j] += a.coeffs[i] * b.coeffs[j];
    return make(std::move(c), a.gen);
}

// Multiplies n times; n = 0 gives 1, even for the zero polynomial.
Poly poly_pow(const Poly &p, std::uint32_t n) {
    Poly r = make({mpq_class(1)}, p.gen);
    for (std::uint32_t i = 0; i < n; ++i)
        r = poly_mul(r, p);
    return r;
}

std::pair<Poly, Poly> poly_div_rem(const Poly &a, const Poly &b) {
    const std::size_t la = a.coeffs.size();
    const std::size_t lb = b.coeffs.size();
    if (la < lb)
        return {make({}, a.gen), a};
    const mpq_class &lead = b.coeffs.back();
    Coeffs r = a.coeffs;
    Coeffs q(la - lb + 1);
    // Each step clears the current top entry r[k + lb - 1], so what is left has a lower degree
    // than b. For (x**2 - 1) / (x - 1), r = [-1, 0, 1]: k = 1 gives c = 1 and r = [-1, 1, 0], then
    // k = 0 gives c = 1 and r all zero, so q = [1, 1].
    for (std::size_t k = la - lb + 1; k-- > 0;) {
        mpq_class c = r[k + lb - 1] / lead;
        for (std::size_t j = 0; j < lb; ++j)
            r[k + j] -= c * b.coeffs[j];
        q[k] = std::move(c);
    }
    return {make(std::move(q), a.gen), make(std::move(r), a.gen)};
}

Poly poly_gcd(const Poly &a, const Poly &b) {
    Poly x = a;
    Poly y = b;
    // Euclid's algorithm ends because each remainder has a lower degree than its divisor. If x has
    // the lower degree, the first pass merely swaps the two.
    while (!y.coeffs.empty()) {
        Poly rem = poly_div_rem(x, y).second;
        x = std::move(y);
        y = std::move(rem);
    }
    // A gcd is fixed only up to a constant factor; the monic form makes it unique.
    return poly_monic(x);
}

Poly poly_monic(const Poly &p) {
    if (p.coeffs.empty())
        return p;
    mpq_class inv = 1 / p.coeffs.back();
    Coeffs c;
    c.reserve(p.coeffs.size());
    for (const mpq_class &x : p.coeffs)
        c.push_back(x * inv);
    return make(std::move(c), p.gen);
}

Poly poly_diff(const Poly &p) {
    if (p.coeffs.size() < 2)
        return make({}, p.gen);
    Coeffs c(p.coeffs.size() - 1);
    for (std::size_t i = 0; i < c.size(); ++i)
        c[i] = mpq_class(static_cast<unsigned long>(i + 1)) * p.coeffs[i + 1];
    return make(std::move(c), p.gen);
}

// The constant of integration is 0. The zero polynomial yields [0], which make trims to empty.
Poly poly_integrate(const Poly &p) {
    Coeffs c(p.coeffs.size() + 1);
    for (std::size_t i = 0; i < p.coeffs.size(); ++i)
        c[i + 1] = p.coeffs[i] / mpq_class(static_cast<unsigned long>(i + 1));
    return make(std::move(c), p.gen);
}

std::pair<mpq_class, std::vector<std::pair<Poly, std::uint64_t>>> poly_sqf_list(const Poly &p) {
    if (p.coeffs.empty())
        return {mpq_class(0), {}};
    if (p.coeffs.size() == 1)
        return {p.coeffs[0], {}};
    mpq_class lc = p.coeffs.back();
    Poly f = poly_monic(p);
    Poly f1 = poly_diff(f);
    Poly g = poly_gcd(f, f1);
    Poly b = poly_div_rem(f, g).first;
    Poly c = poly_div_rem(f1, g).first;
    Poly d = poly_add(c, poly_neg(poly_diff(b)));
    std::uint64_t i = 1;
    std::vector<std::pair<Poly, std::uint64_t>> factors;
    // At step i, b is the product of the distinct factors of multiplicity i or more, and gcd(b, d)
    // picks out those of exactly i. For (x - 1)**2 * (x + 2), b starts as (x - 1)(x + 2) and d as
    // x + 2, giving (x + 2, 1); then b = x - 1 and d = 0, giving (x - 1, 2).
    while (b.coeffs.size() >= 2) {
        Poly a = poly_gcd(b, d);
        if (a.coeffs.size() >= 2)
            factors.emplace_back(a, i);
        b = poly_div_rem(b, a).first;
        c = poly_div_rem(d, a).first;
        d = poly_add(c, poly_neg(poly_diff(b)));
        ++i;
    }
    return {lc, std::move(factors)};
}

Poly poly_sqf_part(const Poly &p) {
    if (p.coeffs.size() < 2)
        return poly_monic(p);
    // Dividing by the gcd with the derivative leaves each repeated factor once: 2(x - 1)**2 has
    // gcd x - 1, quotient 2(x - 1) and result x - 1.
    return poly_monic(poly_div_rem(p, poly_gcd(p, poly_diff(p))).first);
}

mpq_class poly_eval_at(const Poly &p, const mpq_class &x) {
    mpq_class acc = 0;
    // Horner's scheme from the highest degree down, one multiplication per coefficient and no
    // powers of x.
    for (auto it = p.coeffs.rbegin(); it != p.coeffs.rend(); ++it)
        acc = acc * x + *it;
    return acc;
}

Expr poly_as_expr(const Poly &p) {
    std::vector<Expr> terms;
    auto term = [&](Expr c, std::size_t i) {
        terms.push_back(expr_mul_pair(std::move(c), expr_pow(p.gen, Expr::integer(static_cast<long>(i)))));
    };
    if (p.is_irrational()) {
        for (std::size_t i = 0; i < p.irrational_coeffs.size(); ++i)
            term(p.irrational_coeffs[i], i);
    } else {
        for (std::size_t i = 0; i < p.coeffs.size(); ++i)
            if (p.coeffs[i] != 0)
                term(Expr::number(p.coeffs[i]), i);
    }
    return expr_add(std::move(terms));
}

bool poly_eq(const Poly &a, const Poly &b) {
    if (a.gen_name() != b.gen_name() || a.coeffs != b.coeffs)
        return false;
    // The form of std::equal with both ends also returns false when the lengths differ.
    return std::equal(a.irrational_coeffs.begin(), a.irrational_coeffs.end(), b.irrational_coeffs.begin(),
                      b.irrational_coeffs.end(), [](const Expr &x, const Expr &y) { return expr_eq(x, y); });
}

} // namespace quvo
