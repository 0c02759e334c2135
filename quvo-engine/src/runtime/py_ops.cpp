// The one dispatch order of the arithmetic operators, the operand probes and the size bounds.
#include "py_ops.hpp"

#include "py_layers.hpp"

#include <fmt/format.h>

namespace quvo {

PyError unsupported_operand(std::string_view op_text) {
    return PyError::type(fmt::format("unsupported operand for {}", op_text));
}

// The text does double duty: it goes into error messages, and it is the operator name that the
// multiprecision and symbolic layers receive, so its spelling must match what they expect.
std::string_view arith_op_text(ArithOp op) {
    switch (op) {
    case ArithOp::Add:
        return "+";
    case ArithOp::Sub:
        return "-";
    case ArithOp::Mul:
        return "*";
    case ArithOp::TrueDiv:
        return "/";
    case ArithOp::FloorDiv:
        return "//";
    case ArithOp::Mod:
        return "%";
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return "?";
}

namespace {

bool is_small_int(const Value &v) {
    return v.is(ValueKind::Bool) || v.is(ValueKind::Int);
}

// Call only after is_small_int has said yes. True counts as 1 and False as 0, so True + 1 is done
// as 1 + 1.
std::int64_t small_int(const Value &v) {
    return v.is(ValueKind::Bool) ? v.as_bool() : v.as_int();
}

// The kinds the float step converts with value_to_f64.
bool is_real_number(const Value &v) {
    switch (v.kind()) {
    case ValueKind::Bool:
    case ValueKind::Int:
    case ValueKind::BigInt:
    case ValueKind::Float:
    case ValueKind::Mpf:
        return true;
    default:
        return false;
    }
}

// + - * / count a work step and offer their operands to the two outside layers first;
// // and % do neither, so an Mpf there is taken as a float and an Expr is refused.
bool uses_layers(ArithOp op) {
    return op == ArithOp::Add || op == ArithOp::Sub || op == ArithOp::Mul || op == ArithOp::TrueDiv;
}

// The preconditions of the steps below are pairwise disjoint, so one order serves every operator.
PyResult arith(ArithOp op, const Value &a, const Value &b) {
    // The work step is counted before the operands are looked at, so an exhausted budget ends the
    // operation whatever their kinds.
    if (uses_layers(op)) {
        if (auto step = count_work_step(); !step)
            return fail(step.error());
    }
    // Two Floats, the commonest operands, match none of the steps before the last.
    if (a.is(ValueKind::Float) && b.is(ValueKind::Float))
        return float_arith(op, a, b);
    if (uses_layers(op)) {
        const std::string_view text = arith_op_text(op);
        // An empty result means the layer declines and the search goes on. A filled one is final
        // even when it holds a failure, so an error raised by a layer is not replaced by a later
        // step.
        if (auto r = mpf_binary_op(a, b, text))
            return std::move(*r);
        if (auto r = sym_binary_op(a, b, text))
            return std::move(*r);
    }
    // Difference also applies to two Lists, with a Set as the result. The minus sign has no other
    // meaning for these kinds further down.
    if (op == ArithOp::Sub) {
        if (auto r = set_binop(a, b, '-'))
            return std::move(*r);
    }
    if (is_small_int(a) && is_small_int(b))
        return int_arith(op, small_int(a), small_int(b));
    // One BigInt is enough to enter, but both sides must be integers to finish. BigInt with Float
    // leaves y empty and drops through to the float step. The test on x avoids converting b when a
    // has already been ruled out.
    if (a.is(ValueKind::BigInt) || b.is(ValueKind::BigInt)) {
        auto x = bigint_operand(a);
        auto y = x ? bigint_operand(b) : std::nullopt;
        if (x && y)
            return bigint_arith(op, *x, *y);
    }
    // Floor division and remainder skip the complex step, so a Complex operand there reaches the
    // unsupported-operand failure at the end.
    if (op != ArithOp::FloorDiv && op != ArithOp::Mod) {
        if (auto zw = complex_operands(a, b))
            return complex_arith(op, zw->first, zw->second);
    }
    if (auto pq = fraction_operands(a, b))
        return fraction_arith(op, pq->first, pq->second);
    // Both operands come back as Floats, so the inner call returns from the two-Float shortcut and
    // the recursion is one level deep.
    if (auto xy = fraction_float_operands(a, b))
        return arith(op, xy->first, xy->second);
    if (op == ArithOp::Mul) {
        if (auto r = str_repeat(a, b))
            return std::move(*r);
        if (auto r = list_repeat(a, b))
            return std::move(*r);
    }
    // What is left for this step are mixed pairs such as Int with Float or BigInt with Float, and
    // for // and % also pairs with an Mpf.
    if (is_real_number(a) && is_real_number(b))
        return float_arith(op, a, b);
    if (op == ArithOp::Add) {
        if (auto r = str_concat(a, b))
            return std::move(*r);
        if (auto r = seq_concat(a, b))
            return std::move(*r);
    }
    return fail(unsupported_operand(arith_op_text(op)));
}

} // namespace

PyResult py_add(const Value &a, const Value &b) {
    return arith(ArithOp::Add, a, b);
}
PyResult py_sub(const Value &a, const Value &b) {
    return arith(ArithOp::Sub, a, b);
}
PyResult py_mul(const Value &a, const Value &b) {
    return arith(ArithOp::Mul, a, b);
}
PyResult py_truediv(const Value &a, const Value &b) {
    return arith(ArithOp::TrueDiv, a, b);
}
PyResult py_floordiv(const Value &a, const Value &b) {
    return arith(ArithOp::FloorDiv, a, b);
}
PyResult py_mod(const Value &a, const Value &b) {
    return arith(ArithOp::Mod, a, b);
}

PyResult py_neg(const Value &a) {
    switch (a.kind()) {
    case ValueKind::Bool:
        // Negating a Bool gives an Int: True becomes -1 and False becomes 0.
        return Value::integer(a.as_bool() ? -1 : 0);
    case ValueKind::Int:
        // The negative of INT64_MIN is 2**63, one more than a 64-bit integer can hold, so it is
        // negated as a big integer. Plain negation would be signed overflow.
        if (a.as_int() == INT64_MIN)
            return int_normalize(-mpz_class(static_cast<long>(a.as_int())));
        return Value::integer(-a.as_int());
    case ValueKind::BigInt:
        // Negation can bring a value back into the 64-bit range: 2**63 needs a BigInt, but
        // -(2**63) fits. That is why the result goes through int_normalize.
        return int_normalize(-a.bigint().v);
    case ValueKind::Float:
        return Value::floating(-a.as_float());
    case ValueKind::Complex:
        return Value::complex(-a.re(), -a.im());
    case ValueKind::Fraction:
        return value_fraction_new(-a.fraction().v);
    case ValueKind::Expr:
        return expr_neg_value(a);
    case ValueKind::Poly:
        return poly_neg_value(a);
    case ValueKind::Mpf:
        return mpf_neg_value(a);
    default:
        return fail(unsupported_operand("unary -"));
    }
}

// ---- Probes ----

std::optional<mpz_class> bigint_operand(const Value &v) {
    // Judges by kind and not by value, so a Float such as 2.0 is no integer operand.
    switch (v.kind()) {
    case ValueKind::Bool:
    case ValueKind::Int:
    case ValueKind::BigInt:
        return value_int_to_mpz(v);
    default:
        return std::nullopt;
    }
}

std::optional<std::pair<std::complex<double>, std::complex<double>>> complex_operands(const Value &a,
                                                                                      const Value &b) {
    // At least one side must already be Complex. Without this test two real numbers would be
    // accepted too, and their sum would come out as a Complex. If the other side has no complex
    // value, the probe is empty and the dispatch moves on.
    if (!a.is(ValueKind::Complex) && !b.is(ValueKind::Complex))
        return std::nullopt;
    auto z = value_as_complex(a);
    if (!z)
        return std::nullopt;
    auto w = value_as_complex(b);
    if (!w)
        return std::nullopt;
    return std::pair{*z, *w};
}

std::optional<std::pair<mpq_class, mpq_class>> fraction_operands(const Value &a, const Value &b) {
    // Same pattern as complex_operands: one side must be a Fraction, otherwise 1 + 2 would be
    // computed as a fraction sum.
    if (!a.is(ValueKind::Fraction) && !b.is(ValueKind::Fraction))
        return std::nullopt;
    auto p = value_as_rational(a);
    if (!p)
        return std::nullopt;
    auto q = value_as_rational(b);
    if (!q)
        return std::nullopt;
    return std::pair{std::move(*p), std::move(*q)};
}

std::optional<std::pair<Value, Value>> fraction_float_operands(const Value &a, const Value &b) {
    // A Fraction beyond the float range becomes an infinity of its sign, never a failure.
    auto as_float = [](const Value &v) {
        // Only called on a Float or a Fraction, which the test below makes sure of, so reading the
        // fraction is valid whenever the value is not a Float.
        return v.is(ValueKind::Float) ? v : Value::floating(mpq_to_f64_nearest(v.fraction().v));
    };
    const bool fa = a.is(ValueKind::Fraction), fb = b.is(ValueKind::Fraction);
    // Exactly one side is a Fraction and the other a Float. The order is kept in the pair, which
    // matters for subtraction and division.
    if ((fa && b.is(ValueKind::Float)) || (fb && a.is(ValueKind::Float)))
        return std::pair{as_float(a), as_float(b)};
    return std::nullopt;
}

// ---- Bounds ----

PyResult bounded_bigint_value(const mpz_class &n) {
    // The bound is inclusive: a result of exactly 2**22 bits passes, one bit more is refused. The
    // size is the magnitude's, so the sign does not count.
    if (mpz_sgn(n.get_mpz_t()) != 0 && mpz_sizeinbase(n.get_mpz_t(), 2) > kMaxBigIntBits)
        return fail(PyError::unsupported("an integer beyond 64 bits"));
    return int_normalize(n);
}

PyResultOf<void> check_sequence_size(std::uint64_t count, std::uint64_t unit_bytes) {
    std::uint64_t total = 0;
    // The product must be tested for wrap-around before it is compared. With 2**60 units of 16
    // bytes it is 2**64, which wraps to 0 and would pass the size test. Exactly 2**28 bytes is
    // still accepted.
    if (__builtin_mul_overflow(count, unit_bytes, &total) || total > kMaxSequenceBytes)
        return fail(PyError::overflow());
    return {};
}

} // namespace quvo
