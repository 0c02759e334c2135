// Float arithmetic and the floored division of doubles.
#include "py_ops.hpp"

#include <cmath>

namespace quvo {

// Returns the floored quotient and a remainder with the divisor's sign. For -7 and 2, fmod gives
// -1 and div is -3; the signs differ, so they become 1 and -4.
PyResultOf<std::pair<double, double>> float_divmod(double x, double y) {
    if (y == 0.0)
        return fail(PyError::zero_division());
    double mod = std::fmod(x, y);
    double div = (x - mod) / y;
    if (mod != 0.0 || std::isnan(mod)) {
        if ((y < 0) != (mod < 0)) {
            mod += y;
            div -= 1.0;
        }
    } else {
        // A zero remainder also takes the divisor's sign: 6 and -3 leave -0.0.
        mod = std::copysign(0.0, y);
    }
    double q;
    if (div != 0.0 || std::isnan(div)) {
        // The division can round to just below a whole number. If div came out as 2.9999999, floor
        // gives 2, the gap exceeds 0.5, and q is raised to 3.
        q = std::floor(div);
        if (div - q > 0.5)
            q += 1.0;
    } else {
        // A zero quotient keeps the sign of the true quotient, so -0.0 by 2 gives -0.0.
        q = std::copysign(0.0, x / y);
    }
    return std::pair{q, mod};
}

PyResult float_arith(ArithOp op, const Value &a, const Value &b) {
    // True division converts the divisor first, so a zero divisor wins over an unconvertible dividend.
    if (op == ArithOp::TrueDiv) {
        auto y = value_to_f64(b);
        if (!y)
            return fail(y.error());
        if (*y == 0.0)
            return fail(PyError::zero_division());
        auto x = value_to_f64(a);
        if (!x)
            return fail(x.error());
        return Value::floating(*x / *y);
    }
    // Here the left operand converts first, so its error wins when neither operand converts.
    auto x = value_to_f64(a);
    if (!x)
        return fail(x.error());
    auto y = value_to_f64(b);
    if (!y)
        return fail(y.error());
    switch (op) {
    case ArithOp::Add:
        return Value::floating(*x + *y);
    case ArithOp::Sub:
        return Value::floating(*x - *y);
    case ArithOp::Mul:
        return Value::floating(*x * *y);
    case ArithOp::FloorDiv:
    case ArithOp::Mod: {
        auto qr = float_divmod(*x, *y);
        if (!qr)
            return fail(qr.error());
        return Value::floating(op == ArithOp::FloorDiv ? qr->first : qr->second);
    }
    case ArithOp::TrueDiv:
        break;
    }
    return fail(unsupported_operand(arith_op_text(op)));
}

} // namespace quvo
