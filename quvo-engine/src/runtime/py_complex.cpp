// Complex arithmetic on (re, im) pairs of doubles, written out so no library rescaling intervenes.
#include "py_ops.hpp"

#include <cmath>
#include <limits>

namespace quvo {

PyResultOf<std::complex<double>> complex_div(std::complex<double> num, std::complex<double> den) {
    const double a = num.real(), b = num.imag(), c = den.real(), d = den.imag();
    // Divide through by the larger part of the divisor so that no intermediate overflows.
    if (std::fabs(c) >= std::fabs(d)) {
        if (c == 0.0)
            return fail(PyError::zero_division());
        const double r = d / c, t = c + d * r;
        return std::complex<double>((a + b * r) / t, (b - a * r) / t);
    }
    if (std::fabs(c) < std::fabs(d)) {
        const double r = c / d, t = c * r + d;
        return std::complex<double>((a * r + b) / t, (b * r - a) / t);
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return std::complex<double>(nan, nan);
}

PyResult complex_arith(ArithOp op, std::complex<double> z, std::complex<double> w) {
    const double a = z.real(), b = z.imag(), c = w.real(), d = w.imag();
    switch (op) {
    case ArithOp::Add:
        return Value::complex(a + c, b + d);
    case ArithOp::Sub:
        return Value::complex(a - c, b - d);
    case ArithOp::Mul:
        return Value::complex(a * c - b * d, a * d + b * c);
    case ArithOp::TrueDiv: {
        auto q = complex_div(z, w);
        if (!q)
            return fail(q.error());
        return Value::complex(q->real(), q->imag());
    }
    case ArithOp::FloorDiv:
    case ArithOp::Mod:
        break;
    }
    return fail(unsupported_operand(arith_op_text(op)));
}

} // namespace quvo
