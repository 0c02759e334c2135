// The runtime's entry points into the symbolic layer. Until the symbolic algebra is built no Expr or
// Poly value can exist, so operations decline and the accessors are never reached with a body.
#include "runtime/py_layers.hpp"

namespace quvo {

MaybePyResult sym_binary_op(const Value& left, const Value& right, std::string_view) {
    (void)left;
    (void)right;
    return std::nullopt;
}

std::string expr_to_string(const Value&) { return "<expr>"; }
bool expr_body_eq(const Value&, const Value&) { return false; }
std::optional<double> expr_evalf_f64(const Value&) { return std::nullopt; }
bool expr_is_zero_number(const Value&) { return false; }
std::optional<Value> value_as_expr(const Value& v) {
    if (v.is(ValueKind::Expr)) return v;
    return std::nullopt;
}
std::string poly_repr(const Value&) { return "Poly()"; }
bool poly_is_zero(const Value&) { return false; }
Value expr_neg_value(const Value& v) { return v; }
Value poly_neg_value(const Value& v) { return v; }

}  // namespace quvo
