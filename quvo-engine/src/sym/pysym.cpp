// The runtime's entry points into the symbolic layer and the conversions between values and
// expressions.
#include "pysym.hpp"

#include "runtime/py_layers.hpp"
#include "sym_eval.hpp"

#include <quvo/runtime.hpp>

#include <fmt/format.h>

#include <cmath>

namespace quvo {

namespace {

// Applies operators to runtime values of which at least one is symbolic, and converts, prints,
// compares and negates such values. sym_binary_op first tries poly_binary, which keeps the result
// a Poly, and otherwise turns both operands into expressions for expr_binary. Operator and
// negation results go through expr_to_checked_value, which enforces the depth limit. value_expr
// and value_poly read the body without testing the kind, so the kind must be known before they are
// called.
enum class SymOp : std::uint8_t { Add, Sub, Mul, Div, Pow };

SymOp sym_op_of(std::string_view text) {
    if (text == "+")
        return SymOp::Add;
    if (text == "-")
        return SymOp::Sub;
    if (text == "*")
        return SymOp::Mul;
    if (text == "/")
        return SymOp::Div;
    // Any text other than the four above counts as a power, so callers must pass only operators
    // meant as one of these five.
    return SymOp::Pow;
}

PyError too_deep() {
    return PyError::unsupported("the expression is nested too deeply");
}

Expr expr_binary(SymOp op, Expr l, Expr r) {
    switch (op) {
    case SymOp::Add:
        return expr_add_pair(std::move(l), std::move(r));
    case SymOp::Sub:
        return expr_sub(std::move(l), std::move(r));
    case SymOp::Mul:
        return expr_mul_pair(std::move(l), std::move(r));
    case SymOp::Div:
        // Division by an exact zero is complex infinity, whatever the dividend (0/0 included).
        if (r.is_number(0))
            return Expr::zoo();
        return expr_div(std::move(l), std::move(r));
    case SymOp::Pow:
        return expr_pow(std::move(l), std::move(r));
    }
    return Expr::nan();
}

std::uint64_t degree_of(const Poly &p) {
    // The zero polynomial counts as degree 0; size() - 1 on its empty list would wrap around.
    return p.coeffs.empty() ? 0 : p.coeffs.size() - 1;
}

// The operators keep a Poly only for rational forms of one generator and a bounded degree.
std::optional<Poly> poly_operand(const Value &v, const Expr &gen) {
    auto p = value_to_poly(v, gen);
    // value_to_poly hands back a Poly unchanged, whatever its generator or form, so both are
    // checked here. Without the name check, coefficients of x and y would be added together.
    if (!p || p->is_irrational() || p->gen_name() != gen.name())
        return std::nullopt;
    return p;
}

// A Poly result when both operands are rational polynomials of the one generator; none sends the
// operation to the expressions.
std::optional<Poly> poly_binary(SymOp op, const Value &left, const Value &right) {
    // At least one operand must be a Poly. If both are, the left one sets the generator, and a
    // right one with another generator is turned down by poly_operand.
    const Value &pv = left.is(ValueKind::Poly) ? left : right;
    const Expr &gen = value_poly(pv).gen;
    if (op == SymOp::Add || op == SymOp::Sub || op == SymOp::Mul) {
        auto l = poly_operand(left, gen);
        auto r = l ? poly_operand(right, gen) : std::nullopt;
        if (!l || !r)
            return std::nullopt;
        if (op == SymOp::Add)
            return poly_add(*l, *r);
        if (op == SymOp::Sub)
            return poly_add(*l, poly_neg(*r));
        // Degrees add in a product, so the limit is tested before any coefficients are multiplied.
        if (degree_of(*l) + degree_of(*r) > kMaxPolyDegree)
            return std::nullopt;
        return poly_mul(*l, *r);
    }
    if (op == SymOp::Pow && left.is(ValueKind::Poly)) {
        const Poly &p = value_poly(left);
        auto n = expr_of_value(right);
        // The order matters: n must hold a value before it is read. A Poly exponent gives no n,
        // while a Bool works as 0 or 1.
        if (p.is_irrational() || !n || !n->is_integer() || n->num() < 0 || n->num() > kMaxPolyPower)
            return std::nullopt;
        auto k = static_cast<std::uint32_t>(mpz_get_ui(n->num().get_num_mpz_t()));
        // A degree of 2 with k = 512 gives exactly 1024 and is still expanded; a degree of 3 with
        // k = 400 gives 1200 and is left to the expressions.
        if (degree_of(p) * k > kMaxPolyDegree)
            return std::nullopt;
        return poly_pow(p, k);
    }
    // Division ends here, even an exact one such as (x**2 - 1) / (x - 1), and so does a power
    // whose base is not a Poly. The caller then works on expressions.
    return std::nullopt;
}

} // namespace

// ---- Conversions ----

const Expr &value_expr(const Value &v) noexcept {
    return v.body_as<ExprBody>().expr;
}
const Poly &value_poly(const Value &v) noexcept {
    return v.body_as<PolyBody>().poly;
}

Value expr_to_value(Expr e) {
    return Value::from_body(ValueKind::Expr, new ExprBody(std::move(e)));
}

PyResult expr_to_checked_value(Expr e) {
    if (e.depth() > kMaxExprDepth)
        return fail(too_deep());
    return expr_to_value(std::move(e));
}

// Keeps the order and applies no depth check, unlike expr_to_checked_value.
std::vector<Value> exprs_to_values(std::vector<Expr> es) {
    std::vector<Value> out;
    out.reserve(es.size());
    for (Expr &e : es)
        out.push_back(expr_to_value(std::move(e)));
    return out;
}

Value poly_to_value(Poly p) {
    return Value::from_body(ValueKind::Poly, new PolyBody(std::move(p)));
}

std::optional<Expr> expr_of_value(const Value &v) {
    switch (v.kind()) {
    case ValueKind::Bool:
        return Expr::integer(v.as_bool() ? 1 : 0);
    case ValueKind::Int:
        return Expr::integer(v.as_int());
    case ValueKind::BigInt:
        return Expr::number(mpq_class(v.bigint().v));
    case ValueKind::Fraction:
        return Expr::number(v.fraction().v);
    case ValueKind::Float: {
        // The exact binary value: 0.1 is not 1/10.
        auto ratio = float_as_integer_ratio(v.as_float());
        // Infinities and NaN have no integer ratio, so they have no exact expression.
        if (!ratio)
            return std::nullopt;
        mpq_class q(ratio->first, ratio->second);
        // The two-argument constructor does not reduce the fraction, and GMP needs canonical form
        // for its arithmetic and comparisons.
        q.canonicalize();
        return Expr::number(std::move(q));
    }
    case ValueKind::Expr:
        return value_expr(v);
    default:
        return std::nullopt;
    }
}

std::string_view sym_type_name(const Value &v) {
    switch (v.kind()) {
    case ValueKind::None:
        return "NoneType";
    case ValueKind::Bool:
        return "bool";
    case ValueKind::Int:
    case ValueKind::BigInt:
        return "int";
    case ValueKind::Float:
        return "float";
    case ValueKind::Complex:
        return "complex";
    case ValueKind::Fraction:
        return "Fraction";
    case ValueKind::Str:
        return "str";
    case ValueKind::List:
        return "list";
    case ValueKind::Tuple:
        return "tuple";
    case ValueKind::Dict:
        return "dict";
    case ValueKind::Set:
        return "set";
    case ValueKind::Function:
        return "function";
    case ValueKind::Pattern:
        return "re.Pattern";
    case ValueKind::Match:
        return "re.Match";
    case ValueKind::Expr:
        return "Expr";
    case ValueKind::Poly:
        return "Poly";
    case ValueKind::Mpf:
        return "mpf";
    }
    // The switch has no default, so a kind it does not list is reported as "object".
    return "object";
}

PyResultOf<Expr> value_to_expr(const Value &v) {
    // Must be tested here, because expr_of_value returns none for a Poly.
    if (v.is(ValueKind::Poly))
        return poly_as_expr(value_poly(v));
    if (auto e = expr_of_value(v))
        return std::move(*e);
    return fail(PyError::type(fmt::format("cannot use {} as an expression", sym_type_name(v))));
}

std::optional<Poly> value_to_poly(const Value &v, const Expr &gen) {
    // gen is ignored for a Poly, so the result may have another generator or the irrational form;
    // a caller that cares must check, as poly_operand does.
    if (v.is(ValueKind::Poly))
        return value_poly(v);
    auto e = expr_of_value(v);
    if (!e)
        return std::nullopt;
    auto p = expr_to_poly(*e, gen);
    // Both failure reasons, not polynomial and not rational, become the same empty result.
    if (!p)
        return std::nullopt;
    return std::move(*p);
}

// ---- Entry points of the runtime (py_layers.hpp) ----

MaybePyResult sym_binary_op(const Value &left, const Value &right, std::string_view op_text) {
    const bool poly = left.is(ValueKind::Poly) || right.is(ValueKind::Poly);
    // An empty result means that neither operand is symbolic and this layer does not handle the
    // operation; a failure means that it does, but refuses these operands.
    if (!poly && !left.is(ValueKind::Expr) && !right.is(ValueKind::Expr))
        return std::nullopt;
    const SymOp op = sym_op_of(op_text);
    std::optional<Expr> l;
    std::optional<Expr> r;
    if (poly) {
        // An empty result from poly_binary is not an error; the operands go on as expressions.
        if (auto p = poly_binary(op, left, right))
            return poly_to_value(std::move(*p));
        // With a Poly involved, an operand that cannot convert is reported by its type name, the
        // left one first. The branch without a Poly reports the operator instead.
        auto le = value_to_expr(left);
        if (!le)
            return fail(le.error());
        auto re = value_to_expr(right);
        if (!re)
            return fail(re.error());
        l = std::move(*le);
        r = std::move(*re);
    } else {
        l = expr_of_value(left);
        r = expr_of_value(right);
        if (!l || !r)
            return fail(unsupported_operand(op_text));
    }
    // Both operands are bounded before expr_binary works on them, since value_to_expr returns a
    // converted Poly unchecked. The result is checked again because combining two trees can add a
    // level.
    if (l->depth() > kMaxExprDepth || r->depth() > kMaxExprDepth)
        return fail(too_deep());
    return expr_to_checked_value(expr_binary(op, std::move(*l), std::move(*r)));
}

namespace {

// The expression text of an Expr or Poly value, none past kMaxExprTextBytes.
std::optional<std::string> value_text_within(const Value &v) {
    if (v.is(ValueKind::Poly))
        return expr_to_string_within(poly_as_expr(value_poly(v)), kMaxExprTextBytes);
    return expr_to_string_within(value_expr(v), kMaxExprTextBytes);
}

std::string poly_text(const Value &v, std::string_view expr_text) {
    return fmt::format("Poly({}, {}, domain='QQ')", expr_text, value_poly(v).gen_name());
}

} // namespace

std::string expr_to_string(const Value &v) {
    auto text = value_text_within(v);
    // Text past the limit is replaced by a fixed mark, so this call has no failure to report;
    // sym_value_text returns an error in the same case.
    return text ? std::move(*text) : std::string(kExprTooLongMark);
}

PyResultOf<std::string> sym_value_text(const Value &v) {
    auto text = value_text_within(v);
    if (!text) {
        return fail(PyError::value(
            fmt::format("the expression is too long to print (more than {} bytes)", kMaxExprTextBytes)));
    }
    // The Poly wrapper is added after the length check, so the limit covers the expression text
    // and the final string can be slightly longer.
    if (v.is(ValueKind::Poly))
        return poly_text(v, *text);
    return std::move(*text);
}

bool expr_body_eq(const Value &a, const Value &b) {
    // Values that share a body are equal at once, which saves walking both trees.
    return a.same_body(b) || expr_eq(value_expr(a), value_expr(b));
}

bool poly_body_eq(const Value &a, const Value &b) {
    return a.same_body(b) || poly_eq(value_poly(a), value_poly(b));
}

std::optional<double> expr_evalf_f64(const Value &v) {
    auto x = expr_evalf(value_expr(v), no_symbols());
    if (!x)
        return std::nullopt;
    return *x;
}

bool expr_is_zero_number(const Value &v) {
    return value_expr(v).is_number(0);
}

std::optional<Value> expr_rational_value(const Value &v) {
    const Expr &e = value_expr(v);
    // Looks at the kind of the root only: an expression that would evaluate to a rational but is
    // not stored as a Number gives none.
    if (!e.is(ExprKind::Number))
        return std::nullopt;
    return value_fraction_new(e.num());
}

std::optional<Value> value_as_expr(const Value &v) {
    // Returns the same value rather than wrapping its expression in a new body. A Poly gives none,
    // as expr_of_value does not take it.
    if (v.is(ValueKind::Expr))
        return v;
    if (auto e = expr_of_value(v))
        return expr_to_value(std::move(*e));
    return std::nullopt;
}

std::string poly_repr(const Value &v) {
    // Uses the text with the fixed mark for overlong expressions, so unlike sym_value_text it
    // gives a string at any length.
    return poly_text(v, expr_to_string(v));
}

bool poly_is_zero(const Value &v) {
    return value_poly(v).is_zero();
}

PyResult expr_neg_value(const Value &v) {
    // Negation can deepen the tree, so the result passes the depth check again.
    return expr_to_checked_value(expr_neg(value_expr(v)));
}

Value poly_neg_value(const Value &v) {
    const Poly &p = value_poly(v);
    // poly_neg reads coeffs alone and would turn an irrational form into the zero polynomial, so
    // that form is negated separately below.
    if (!p.is_irrational())
        return poly_to_value(poly_neg(p));
    // The irrational form has no rational coefficients to negate; its expression ones are.
    Poly n{{}, p.gen, {}};
    for (const Expr &c : p.irrational_coeffs)
        n.irrational_coeffs.push_back(expr_neg(c));
    return poly_to_value(std::move(n));
}

} // namespace quvo
