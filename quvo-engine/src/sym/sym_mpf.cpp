// Expressions evaluated in multiprecision: every operation at the working precision, rounded to it
// after each step, so a sum of many terms rounds like the runtime's own arithmetic.
#include "sym_mpf.hpp"

#include "mp/mp_kernels.hpp"

#include <quvo/num_read.hpp>
#include <quvo/runtime.hpp>

#include <climits>
#include <cmath>

namespace quvo {

namespace {

// Computes an expression's multiprecision value by walking its tree recursively, with either a
// number or an error code coming back from each node. expr_to_mpf reads the working precision once
// and hands it to the walker together with the variable bindings and the separate precision for
// literal numbers. Sums and products are folded in place, powers are split by the kind of
// exponent, and function nodes go through mpf_apply. The first failure ends the walk and is
// returned unchanged.
std::unexpected<MpEvalError> failure(MpEvalError e) {
    return std::unexpected(e);
}

Mpf rounded(const Mpf &x, std::uint64_t z) {
    return mpf_round_bits(x, z);
}

// B^|n| at z bits, then its reciprocal for a negative n; the magnitude of INT64_MIN fits unsigned.
Mpf integer_power(const Mpf &b, std::int64_t n, std::uint64_t z) {
    const std::uint64_t mag = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    Mpf r(word_bits(z));
    mpfr_pow_uj(r.raw(), b.raw(), mag, MPFR_RNDN);
    r = rounded(r, z);
    if (n >= 0)
        return r;
    // The reciprocal is taken of the already rounded power, so a negative exponent rounds twice:
    // 2^-2 computes 4, then 1/4. power refuses a zero base with a negative exponent before it gets
    // here.
    return rounded(mpf_div(mpf_one(z), r, z, Rounding::Nearest), z);
}

bool is_half(const Expr &e) {
    // GMP compares rationals correctly only in lowest terms, so the expression's number must be
    // stored reduced; an unreduced 2/4 would not match.
    return e.is(ExprKind::Number) && e.num() == mpq_class(1, 2);
}

// Holds the bindings by reference, so env must outlive the walk. p applies to literal numbers
// only, and z to the constants and the results of operations.
struct MpWalk {
    const MpEnv &env;
    std::uint64_t p;
    std::uint64_t z;

    MpEval run(const Expr &e) const {
        switch (e.kind()) {
        case ExprKind::Number:
            return number(e.num());
        case ExprKind::Pi:
            return rounded(mpf_pi_bits(z), z);
        case ExprKind::E:
            return rounded(mpf_e_bits(z), z);
        case ExprKind::Symbol:
            for (std::size_t i = 0; i < env.names.size(); ++i) {
                // The first matching name wins, and its value is returned as bound, without
                // rounding to z. A name without a value at its position fails with Value.
                if (env.names[i] == e.name()) {
                    if (i >= env.values.size())
                        return failure(MpEvalError::Value);
                    return env.values[i];
                }
            }
            return failure(MpEvalError::Value);
        case ExprKind::Add:
        case ExprKind::Mul: {
            const bool add = e.is(ExprKind::Add);
            auto items = e.args();
            // The first operand seeds the accumulator, so a sum or product must have at least one
            // argument.
            auto acc = run(items[0]);
            if (!acc)
                return acc;
            for (std::size_t i = 1; i < items.size(); ++i) {
                auto v = run(items[i]);
                if (!v)
                    return v;
                // The fold runs strictly in argument order. As each step rounds, regrouping or
                // reordering the terms could change the last bits.
                Mpf next = add ? mpf_add(*acc, *v, z, Rounding::Nearest) : mpf_mul(*acc, *v, z, Rounding::Nearest);
                *acc = rounded(next, z);
            }
            return acc;
        }
        case ExprKind::Pow:
            return power(e);
        case ExprKind::Func: {
            auto a = run(e.arg());
            if (!a)
                return a;
            auto r = mpf_apply(e.func(), *a, z);
            if (!r)
                return r;
            return rounded(*r, z);
        }
        case ExprKind::ComplexInfinity:
        case ExprKind::NaN:
            return failure(MpEvalError::Value);
        }
        return failure(MpEvalError::Value);
    }

    // A rational made at the callable's precision: the numerator rounded to p' bits, a quotient
    // taken with 64 guard bits and rounded again.
    MpEval number(const mpq_class &q) const {
        // Keeps the target at one bit or more when p is 0. For 1/3 with p = 53, the quotient is
        // taken at 117 bits and then rounded to 53.
        const std::uint64_t pp = std::max<std::uint64_t>(1, p);
        Mpf a = mpf_round_bits(int_to_mpf(q.get_num(), z), pp);
        if (q.get_den() == 1)
            return a;
        const Mpf b = int_to_mpf(q.get_den(), z);
        return mpf_round_bits(mpf_div(a, b, pp + 64, Rounding::Nearest), pp);
    }

    MpEval power(const Expr &e) const {
        auto base = run(e.base());
        if (!base)
            return base;
        const Mpf &b = *base;
        const Expr &q = e.exponent();
        // Literal integers are handled first because they are valid for negative bases: (-2)^3
        // gives -8 without entering the real power.
        if (q.is_integer()) {
            const mpz_class &n = q.num().get_num();
            // An exponent outside the 64-bit range fails with Overflow whatever the base is, even
            // 0 or 1.
            if (!mpz_fits_i64(n))
                return failure(MpEvalError::Overflow);
            const std::int64_t k = mpz_to_i64(n);
            if (b.is_finite() && b.is_zero() && k < 0)
                return failure(MpEvalError::ZeroDivision);
            return integer_power(b, k, z);
        }
        if (is_half(q)) {
            // The zero test lets a negative zero through to the square root; other negative bases
            // have no real root.
            if (b.is_negative() && !b.is_zero())
                return failure(MpEvalError::NotReal);
            return rounded(mpf_sqrt(b, z, Rounding::Nearest), z);
        }
        auto ev = run(q);
        if (!ev)
            return ev;
        const Mpf &y = *ev;
        if (b.is_nan() || b.is_inf() || !b.is_zero()) {
            if (!b.is_negative())
                return rounded(mpf_pow(b, y, z), z);
            if (y.is_finite() && mpf_is_integer(y))
                return integer_power(b, saturating_i64(mpf_to_f64(y)), z);
            return failure(MpEvalError::NotReal);
        }
        // A finite zero base.
        if ((y.is_inf() && y.is_negative()) || (!y.is_nan() && !y.is_zero() && y.is_negative()))
            return failure(MpEvalError::ZeroDivision);
        // For a zero base, an exponent of -1.5 has already failed with ZeroDivision; 0 gives 1
        // here, and 2.5 falls through to 0.
        if (y.is_finite() && y.is_zero())
            return mpf_one(z);
        return mpf_zero(z);
    }
};

} // namespace

MpEval expr_to_mpf(const Expr &e, const MpEnv &env, std::uint64_t p) {
    // The working precision is read once here, so the whole tree is evaluated at a single z.
    return MpWalk{env, p, working_precision()}.run(e);
}

Mpf mpf_pow(const Mpf &x, const Mpf &y, std::uint64_t z) {
    return mpf_pow(x, y, z, Rounding::Nearest);
}

MpEval mpf_apply(FuncKind kind, const Mpf &x, std::uint64_t z) {
    const auto platform = [&](MpfFn fn) { return mpf_apply_platform(fn, x, z, Rounding::Nearest); };
    const auto sine = [&] {
        // The last argument selects the result, 0 for sine and 1 for cosine. An empty result falls
        // back to the platform function.
        auto s = mp_sin_cos(x, z, 0);
        return s ? std::move(*s) : platform(MpfFn::Sin);
    };
    const auto cosine = [&] {
        auto c = mp_sin_cos(x, z, 1);
        return c ? std::move(*c) : platform(MpfFn::Cos);
    };
    switch (kind) {
    case FuncKind::Sin:
        return sine();
    case FuncKind::Cos:
        return cosine();
    case FuncKind::Tan:
        return platform(MpfFn::Tan);
    case FuncKind::Sec:
        return mpf_div(mpf_one(z), cosine(), z, Rounding::Nearest);
    case FuncKind::Csc:
    case FuncKind::Cot: {
        const Mpf s = sine();
        // Tested before dividing, so csc and cot at 0 report ZeroDivision instead of an infinite
        // quotient.
        if (s.is_finite() && s.is_zero())
            return failure(MpEvalError::ZeroDivision);
        const Mpf top = kind == FuncKind::Csc ? mpf_one(z) : cosine();
        return mpf_div(top, s, z, Rounding::Nearest);
    }
    case FuncKind::Asin:
    case FuncKind::Acos:
        // A NaN fails this comparison and goes on to the platform function, so only arguments
        // beyond 1 in magnitude are refused.
        if (std::fabs(mpf_to_f64(x)) > 1)
            return failure(MpEvalError::NotReal);
        return platform(kind == FuncKind::Asin ? MpfFn::Asin : MpfFn::Acos);
    case FuncKind::Atan:
        return platform(MpfFn::Atan);
    case FuncKind::Sinh:
        return platform(MpfFn::Sinh);
    case FuncKind::Cosh:
        return platform(MpfFn::Cosh);
    case FuncKind::Tanh:
        return platform(MpfFn::Tanh);
    case FuncKind::Exp:
        return mp_exp(x, z);
    case FuncKind::Log:
        // The order of these tests matters. NaN leaves before any sign is read, and zero is caught
        // before the negative test, so a negative zero yields an infinity and not NotReal.
        if (x.is_nan())
            return x;
        if (x.is_inf())
            return x.is_negative() ? MpEval(failure(MpEvalError::NotReal)) : MpEval(x);
        if (x.is_zero())
            return mpf_inf(true, z);
        if (x.is_negative())
            return failure(MpEvalError::NotReal);
        return platform(MpfFn::Log);
    case FuncKind::Abs:
        if (x.is_nan())
            return x;
        return mpf_abs(x);
    }
    return failure(MpEvalError::Value);
}

} // namespace quvo
