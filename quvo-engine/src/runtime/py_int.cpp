// Int and BigInt arithmetic: 64-bit fast paths that promote to GMP only on overflow.
#include "py_ops.hpp"

#include <cmath>

namespace quvo {

namespace {

mpz_class mpz_of(std::int64_t x) {
    return mpz_class(static_cast<long>(x));
}

// Doubles hold every integer up to 2**53 exactly, so one IEEE division is correctly rounded there.
constexpr std::int64_t kExactDoubleInt = std::int64_t{1} << 53;

PyResult exact_quotient_to_float(const mpz_class &x, const mpz_class &y) {
    if (mpz_sgn(y.get_mpz_t()) == 0)
        return fail(PyError::zero_division());
    // A zero quotient keeps the divisor's sign, as the double division of small operands does.
    if (mpz_sgn(x.get_mpz_t()) == 0)
        return Value::floating(mpz_sgn(y.get_mpz_t()) < 0 ? -0.0 : 0.0);
    mpq_class q(x, y);
    q.canonicalize();
    const double r = mpq_to_f64_nearest(q);
    if (std::isinf(r))
        return fail(PyError::overflow());
    return Value::floating(r);
}

} // namespace

PyResult int_arith(ArithOp op, std::int64_t x, std::int64_t y) {
    std::int64_t r = 0;
    switch (op) {
    case ArithOp::Add:
        if (__builtin_add_overflow(x, y, &r))
            return int_normalize(mpz_of(x) + mpz_of(y));
        return Value::integer(r);
    case ArithOp::Sub:
        if (__builtin_sub_overflow(x, y, &r))
            return int_normalize(mpz_of(x) - mpz_of(y));
        return Value::integer(r);
    case ArithOp::Mul:
        if (__builtin_mul_overflow(x, y, &r))
            return int_normalize(mpz_of(x) * mpz_of(y));
        return Value::integer(r);
    case ArithOp::TrueDiv:
        if (y == 0)
            return fail(PyError::zero_division());
        if (x >= -kExactDoubleInt && x <= kExactDoubleInt && y >= -kExactDoubleInt && y <= kExactDoubleInt)
            return Value::floating(static_cast<double>(x) / static_cast<double>(y));
        return exact_quotient_to_float(mpz_of(x), mpz_of(y));
    case ArithOp::FloorDiv:
    case ArithOp::Mod: {
        if (y == 0)
            return fail(PyError::zero_division());
        // The one quotient that leaves 64 bits; its remainder is 0.
        if (x == INT64_MIN && y == -1) {
            if (op == ArithOp::Mod)
                return Value::integer(0);
            return int_normalize(-mpz_of(x));
        }
        std::int64_t q = x / y, m = x % y;
        if (m != 0 && ((m < 0) != (y < 0))) {
            m += y;
            q -= 1;
        }
        return Value::integer(op == ArithOp::FloorDiv ? q : m);
    }
    }
    return fail(unsupported_operand(arith_op_text(op)));
}

PyResult bigint_arith(ArithOp op, const mpz_class &x, const mpz_class &y) {
    switch (op) {
    case ArithOp::Add:
        return int_normalize(x + y);
    case ArithOp::Sub:
        return int_normalize(x - y);
    case ArithOp::Mul: {
        // A product has at least (bits x + bits y - 1) bits: refuse before multiplying.
        const std::uint64_t bits = mpz_sizeinbase(x.get_mpz_t(), 2) + mpz_sizeinbase(y.get_mpz_t(), 2);
        if (mpz_sgn(x.get_mpz_t()) != 0 && mpz_sgn(y.get_mpz_t()) != 0 && bits - 1 > kMaxBigIntBits)
            return fail(PyError::unsupported("an integer beyond 64 bits"));
        return bounded_bigint_value(x * y);
    }
    case ArithOp::TrueDiv:
        return exact_quotient_to_float(x, y);
    case ArithOp::FloorDiv:
    case ArithOp::Mod: {
        if (mpz_sgn(y.get_mpz_t()) == 0)
            return fail(PyError::zero_division());
        mpz_class r;
        if (op == ArithOp::FloorDiv)
            mpz_fdiv_q(r.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
        else
            mpz_fdiv_r(r.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
        return int_normalize(r);
    }
    }
    return fail(unsupported_operand(arith_op_text(op)));
}

} // namespace quvo
