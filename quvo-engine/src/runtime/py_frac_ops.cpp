// Fraction arithmetic: exact rationals that stay Fractions, except the integer floor quotient.
#include "py_ops.hpp"

namespace quvo {

PyResult fraction_arith(ArithOp op, const mpq_class &p, const mpq_class &q) {
    switch (op) {
    case ArithOp::Add:
        return value_fraction_new(p + q);
    case ArithOp::Sub:
        return value_fraction_new(p - q);
    case ArithOp::Mul:
        return value_fraction_new(p * q);
    case ArithOp::TrueDiv:
        // GMP treats division by zero as a fatal error rather than returning a status, so the
        // divisor is tested first.
        if (mpq_sgn(q.get_mpq_t()) == 0)
            return fail(PyError::zero_division());
        return value_fraction_new(p / q);
    case ArithOp::FloorDiv:
    case ArithOp::Mod: {
        if (mpq_sgn(q.get_mpq_t()) == 0)
            return fail(PyError::zero_division());
        // The floor comes from the exact ratio, so the remainder takes the divisor's sign. For
        // -7/2 and 2/3 the ratio is -21/4, the floor -6 and the remainder -7/2 + 4 = 1/2.
        const mpq_class ratio = p / q;
        mpz_class floor;
        mpz_fdiv_q(floor.get_mpz_t(), ratio.get_num_mpz_t(), ratio.get_den_mpz_t());
        if (op == ArithOp::FloorDiv)
            return int_normalize(floor);
        return value_fraction_new(p - q * mpq_class(floor));
    }
    }
    return fail(unsupported_operand(arith_op_text(op)));
}

} // namespace quvo
