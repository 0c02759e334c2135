// Calculus and rewriting on expressions: derivatives, expansion, substitution and integration, and
// the module functions and methods that expose them to the runtime.
#pragma once

#include "expr.hpp"
#include "poly.hpp"

#include <quvo/value.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quvo {

// ---- Differentiation ----
Expr expr_diff(const Expr &e, std::string_view x);
// Highest derivative order taken; a higher order is refused unless the derivative vanishes first.
inline constexpr std::uint64_t kMaxDiffOrder = 1000;
// Largest derivative, in tree nodes, kept between orders (x**x grows with every order).
inline constexpr std::uint64_t kMaxDiffNodes = 20000;
// Tree nodes of e counted with shared subtrees counted per occurrence; stops counting past cap.
std::uint64_t expr_node_count(const Expr &e, std::uint64_t cap);

// ---- Expansion and substitution ----
// Most terms an expansion keeps, and most term products one multiplication step forms.
inline constexpr std::size_t kMaxExpandTerms = 8192;
inline constexpr std::size_t kMaxExpandProducts = std::size_t{1} << 18;
// Fails with Unsupported past the caps above or with the work limit's error.
PyResultOf<Expr> expr_expand(const Expr &e);
PyResultOf<Expr> expand_product(const Expr &a, const Expr &b);
using SubsPair = std::pair<std::string, Expr>;
Expr expr_subs(const Expr &e, std::span<const SubsPair> pairs);
// expr_poly_terms with one work step per coefficient product; none when not polynomial.
PyResultOf<std::optional<std::vector<Expr>>> expr_poly_terms_counted(const Expr &e, std::string_view gen);

// ---- Integration ----
PyResult sym_integrate(const Expr &e, std::span<const Value> args);
PyResultOf<Expr> integrate_polynomial(const Expr &e, std::string_view x);
Expr integrate_coeff_list(std::span<const Expr> coeffs, std::string_view x);

// ---- Argument readers and error builders of the module ----
PyResultOf<Value> sympy_first_arg(std::span<const Value> args, std::string_view name);
PyResultOf<std::string> value_to_var_name(const Value &v);
PyResultOf<std::vector<SubsPair>> collect_subs_pairs(const Value &dict);
PyError make_type_error(std::string_view text);
PyError make_unsupported_error(std::string_view text);
PyError error_poly_without_generator();
PyError error_eval_needs_point();
Value sqf_list_to_values(std::vector<std::pair<Poly, std::uint64_t>> factors);

} // namespace quvo
