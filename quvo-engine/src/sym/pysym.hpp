// The bridge between runtime values and the symbolic layer: the bodies of Value::Expr and
// Value::Poly, conversions both ways and the symbolic operators.
#pragma once

#include "expr.hpp"
#include "poly.hpp"

#include <quvo/value.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace quvo {

struct ExprBody : Body {
    Expr expr;
    explicit ExprBody(Expr e) : expr(std::move(e)) {}
};
struct PolyBody : Body {
    Poly poly;
    explicit PolyBody(Poly p) : poly(std::move(p)) {}
};

// Deepest expression a runtime value may hold. Every recursive walk over such a tree (compare,
// print, differentiate, evaluate) stays well inside a 1 MiB stack.
inline constexpr std::uint32_t kMaxExprDepth = 400;

// Payloads of values of the two kinds; call only on the matching kind.
const Expr &value_expr(const Value &v) noexcept;
const Poly &value_poly(const Value &v) noexcept;

// A new Value::Expr (a number stays an expression).
Value expr_to_value(Expr e);
// The same, refused with Unsupported when the tree is deeper than kMaxExprDepth.
PyResult expr_to_checked_value(Expr e);
std::vector<Value> exprs_to_values(std::vector<Expr> es);
Value poly_to_value(Poly p);
// The exact expression of Bool, Int, BigInt, Fraction, a finite Float and an Expr; none otherwise.
std::optional<Expr> expr_of_value(const Value &v);
// expr_of_value, and a Poly's expression; others fail with "cannot use {} as an expression".
PyResultOf<Expr> value_to_expr(const Value &v);
// A Poly unchanged, or a number or expression polynomial in gen with rational coefficients.
std::optional<Poly> value_to_poly(const Value &v, const Expr &gen);
// The type name used in the bridge's messages.
std::string_view sym_type_name(const Value &v);

} // namespace quvo
