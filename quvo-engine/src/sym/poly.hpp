// Univariate polynomials with exact rational coefficients, and the polynomial form of an expression.
#pragma once

#include "expr.hpp"

#include <gmpxx.h>

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quvo {

// An immutable polynomial record. coeffs[i] is the coefficient of gen**i; the last is never zero.
// The irrational form (coefficients that are not all rational) keeps its expression coefficients in
// irrational_coeffs and has no rational coeffs.
struct Poly {
    std::vector<mpq_class> coeffs;
    Expr gen; // the generator as a Symbol, so records share its name
    std::vector<Expr> irrational_coeffs;

    const std::string &gen_name() const noexcept { return gen.name(); }
    bool is_irrational() const noexcept { return !irrational_coeffs.empty(); }
    bool is_zero() const noexcept { return coeffs.empty() && irrational_coeffs.empty(); }
};

Poly poly_from_coeffs(std::vector<mpq_class> coeffs, const Expr &gen);
// Highest degree first; the zero polynomial gives [0].
std::vector<mpq_class> poly_all_coeffs(const Poly &p);
Poly poly_add(const Poly &a, const Poly &b);
Poly poly_neg(const Poly &p);
Poly poly_mul(const Poly &a, const Poly &b);
Poly poly_pow(const Poly &p, std::uint32_t n);
// Long division; b must not be the zero polynomial.
std::pair<Poly, Poly> poly_div_rem(const Poly &a, const Poly &b);
Poly poly_gcd(const Poly &a, const Poly &b);
Poly poly_monic(const Poly &p);
Poly poly_diff(const Poly &p);
Poly poly_integrate(const Poly &p);
// Yun's square-free decomposition: the leading coefficient and monic factors by multiplicity.
std::pair<mpq_class, std::vector<std::pair<Poly, std::uint64_t>>> poly_sqf_list(const Poly &p);
Poly poly_sqf_part(const Poly &p);
mpq_class poly_eval_at(const Poly &p, const mpq_class &x);
Expr poly_as_expr(const Poly &p);
// Structural equality: generator names, coefficients and expression coefficients.
bool poly_eq(const Poly &a, const Poly &b);

// Largest exponent the polynomial form expands.
inline constexpr std::uint32_t kMaxPolyPower = 512;
// Highest degree the polynomial form and the operators build; products of coefficient lists cost
// the product of their lengths, so nested powers would otherwise grow without bound.
inline constexpr std::uint64_t kMaxPolyDegree = 1024;

bool expr_has_symbol(const Expr &e, std::string_view name);
// Coefficients c_0..c_n of e in gen (may end in zeros), or none when e is not polynomial in gen
// or its degree would pass kMaxPolyDegree.
std::optional<std::vector<Expr>> expr_poly_terms(const Expr &e, std::string_view gen);
std::vector<Expr> expr_poly_mul(const std::vector<Expr> &a, const std::vector<Expr> &b);
enum class ToPolyFailure : std::uint8_t { NotPolynomial, NotRational };
std::expected<Poly, ToPolyFailure> expr_to_poly(const Expr &e, const Expr &gen);

} // namespace quvo
