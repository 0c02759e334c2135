// Entry points by which the value runtime reaches the symbolic and multiprecision layers.
// Each answers "not mine" (empty optional) when the operands are not its business.
#pragma once

#include <quvo/value.hpp>

#include <compare>

namespace quvo {

// ---- Multiprecision layer ----
// Arithmetic when an operand is an Mpf and neither is Complex; op is "+", "-", "*", "/" or "**".
MaybePyResult mpf_binary_op(const Value& left, const Value& right, std::string_view op_text);
// These take a Value of the layer's own kind.
double mpf_to_f64(const Value& mpf) noexcept;
bool mpf_is_zero(const Value& mpf) noexcept;
// Ordering of an Mpf with another number (unordered for NaN); empty when neither is an Mpf or the
// other operand is not a number the layer converts.
std::optional<std::partial_ordering> mpf_compare(const Value& left, const Value& right);
// Copies of the value with its sign changed (negation) or cleared (abs).
Value mpf_neg_value(const Value& v);
Value mpf_abs_value(const Value& v);

// ---- Symbolic layer ----
MaybePyResult sym_binary_op(const Value& left, const Value& right, std::string_view op_text);
// These take Values of kind Expr or Poly.
// The printed text; kExprTooLongMark for a text that would pass the printing bound.
std::string expr_to_string(const Value& expr);
inline constexpr std::string_view kExprTooLongMark = "<expression too long to print>";
// str() of the value: its repr, or a Value error when the text would pass the printing bound.
PyResultOf<std::string> sym_value_text(const Value& v);
bool expr_body_eq(const Value& a, const Value& b);
// Structural equality of two polynomials: generator names, coefficients, expression coefficients.
bool poly_body_eq(const Value& a, const Value& b);
// The numeric value of a constant expression; fails when it has none.
std::optional<double> expr_evalf_f64(const Value& expr);
// Is the expression the Number form equal to zero.
bool expr_is_zero_number(const Value& expr);
// The exact value of an expression in the Number form, as a Fraction; empty for other forms.
std::optional<Value> expr_rational_value(const Value& expr);
// Bool, Int, BigInt, Fraction, finite Float (its exact binary fraction) and Expr as a Value::Expr.
std::optional<Value> value_as_expr(const Value& v);
std::string poly_repr(const Value& poly);
bool poly_is_zero(const Value& poly);
// Fails when the negation would pass the depth bound of expression values.
PyResult expr_neg_value(const Value& v);
Value poly_neg_value(const Value& v);
// The methods of Expr and Poly receivers.
PyResult expr_call_method(const Value& receiver, std::string_view name, std::span<const Value> args);
PyResult poly_call_method(const Value& receiver, std::string_view name, std::span<const Value> args);

}  // namespace quvo

namespace quvo {

// ---- Regular-expression layer (texts for the reprs of Pattern and Match values) ----
std::string_view pattern_source(const Value& pattern);
// "<re.Match object; span=(s, e), match='...'>" with the span in code points.
std::string match_repr(const Value& match);

}  // namespace quvo
