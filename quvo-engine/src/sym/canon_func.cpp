// Canonical function application: exact values, sign symmetry, exp/log cancellation and Abs.
#include "expr.hpp"

namespace quvo {

namespace {

// c with arg = c*pi: pi itself, the product [c, pi], or 0.
std::optional<mpq_class> pi_coefficient(const Expr &arg) {
    if (arg.is(ExprKind::Pi))
        return mpq_class(1);
    if (arg.is_number(0))
        return mpq_class(0);
    // Canonical products hold their number first, so pi/2 is exactly [1/2, pi]. A further factor,
    // as in 2*pi*x, means the argument is no plain multiple of pi.
    if (arg.is(ExprKind::Mul) && arg.args().size() == 2 && arg.args()[0].is(ExprKind::Number) &&
        arg.args()[1].is(ExprKind::Pi))
        return arg.args()[0].num();
    return std::nullopt;
}

// Relies on Sin to Cot being the first values of FuncKind; another function placed among them
// would be treated as trigonometric.
bool is_trig(FuncKind k) {
    return k <= FuncKind::Cot;
}

Expr half_pi() {
    return expr_div(Expr::pi(), Expr::integer(2));
}

// Derives all six functions from the sine, using cos(p*pi) = sin((p + 1/2)*pi). For p = 1/3 the
// sine is 3**(1/2)/2 and the cosine is the sine at 5/6, which is 1/2, so the tangent is 3**(1/2).
std::optional<Expr> trig_exact(FuncKind kind, const mpq_class &p) {
    auto sv = exact_sin_pi(p);
    auto cv = exact_sin_pi(p + mpq_class(1, 2));
    if (!sv || !cv)
        return std::nullopt;
    switch (kind) {
    case FuncKind::Sin:
        return std::move(*sv);
    case FuncKind::Cos:
        return std::move(*cv);
    case FuncKind::Tan:
        // A zero divisor marks a pole: at p = 1/2 the cosine is exact_sin_pi(1) = 0, so the
        // tangent is ComplexInfinity.
        return cv->is_number(0) ? Expr::zoo() : expr_div(std::move(*sv), std::move(*cv));
    case FuncKind::Sec:
        return cv->is_number(0) ? Expr::zoo() : expr_div(Expr::integer(1), std::move(*cv));
    case FuncKind::Csc:
        return sv->is_number(0) ? Expr::zoo() : expr_div(Expr::integer(1), std::move(*sv));
    default: // Cot
        return sv->is_number(0) ? Expr::zoo() : expr_div(std::move(*cv), std::move(*sv));
    }
}

// Pulls a sign out of the argument: even functions drop it, odd ones move it outside.
std::optional<Expr> by_symmetry(FuncKind kind, const Expr &arg, bool even) {
    auto n = expr_negate_if_negative(arg);
    if (!n)
        return std::nullopt;
    // This recursion ends because expr_negate_if_negative never offers to turn its own result
    // back. sin(-x) becomes -sin(x), and cos(-x) becomes cos(x).
    Expr inner = expr_apply(kind, std::move(*n));
    return even ? inner : expr_neg(std::move(inner));
}

std::optional<Expr> apply_rules(FuncKind kind, const Expr &arg) {
    if (is_trig(kind)) {
        // Exact values come before symmetry and handle signs themselves. An angle without one,
        // such as -pi/5, falls through and gives -sin(pi/5).
        if (auto p = pi_coefficient(arg))
            if (auto v = trig_exact(kind, *p))
                return v;
        return by_symmetry(kind, arg, kind == FuncKind::Cos || kind == FuncKind::Sec);
    }
    switch (kind) {
    case FuncKind::Asin:
        if (arg.is_number(0))
            return Expr::integer(0);
        if (arg.is_number(1))
            return half_pi();
        if (arg.is_number(-1))
            return expr_neg(half_pi());
        return by_symmetry(kind, arg, false);
    // Acos is neither even nor odd, as acos(-x) = pi - acos(x), so this case has no symmetry step.
    case FuncKind::Acos:
        if (arg.is_number(0))
            return half_pi();
        if (arg.is_number(1))
            return Expr::integer(0);
        if (arg.is_number(-1))
            return Expr::pi();
        return std::nullopt;
    case FuncKind::Atan:
        if (arg.is_number(0))
            return Expr::integer(0);
        if (arg.is_number(1))
            return expr_div(Expr::pi(), Expr::integer(4));
        if (arg.is_number(-1))
            return expr_neg(expr_div(Expr::pi(), Expr::integer(4)));
        return by_symmetry(kind, arg, false);
    case FuncKind::Sinh:
    case FuncKind::Tanh:
        if (arg.is_number(0))
            return Expr::integer(0);
        return by_symmetry(kind, arg, false);
    case FuncKind::Cosh:
        if (arg.is_number(0))
            return Expr::integer(1);
        return by_symmetry(kind, arg, true);
    case FuncKind::Exp:
        if (arg.is_number(0))
            return Expr::integer(1);
        // Gives the same form as expr_pow does for E**1, so E reached by either route compares
        // equal.
        if (arg.is_number(1))
            return Expr::e();
        if (arg.is_func(FuncKind::Log))
            return arg.arg();
        return std::nullopt;
    case FuncKind::Log:
        if (arg.is_number(1))
            return Expr::integer(0);
        if (arg.is(ExprKind::E))
            return Expr::integer(1);
        if (arg.is_func(FuncKind::Exp))
            return arg.arg();
        if (arg.is_number(0))
            return Expr::zoo();
        return std::nullopt;
    case FuncKind::Abs:
        if (arg.is(ExprKind::Number))
            return Expr::number(abs(arg.num()));
        // The sign is dropped and the rules run again on the rest, so Abs(-2*x) and Abs(2*x) end
        // up as the same expression.
        if (auto n = expr_negate_if_negative(arg))
            return expr_apply(FuncKind::Abs, std::move(*n));
        if (arg.is_func(FuncKind::Abs))
            return arg;
        // For a real base an even integer power is never negative, so x**2 is returned as its own
        // absolute value.
        if (arg.is(ExprKind::Pow) && arg.exponent().is_integer() &&
            mpz_even_p(arg.exponent().num().get_num_mpz_t()))
            return arg;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

Expr expr_apply(FuncKind kind, Expr arg) {
    // Settled before the rules run: Log and Abs of infinity are still infinite, while the other
    // functions have no single value there.
    if (arg.is(ExprKind::ComplexInfinity))
        return kind == FuncKind::Log || kind == FuncKind::Abs ? Expr::zoo() : Expr::nan();
    if (arg.is(ExprKind::NaN))
        return Expr::nan();
    if (auto v = apply_rules(kind, arg))
        return std::move(*v);
    // No rule applied, so the application stays unevaluated around an argument that must already
    // be canonical.
    return Expr::make_func(kind, std::move(arg));
}

// The sine of c*pi, or none unless the angle folds to 0, 1/6, 1/4, 1/3 or 1/2. Folding brings it
// into [0, 1/2] and keeps the sign apart: 7/6 becomes 1/6 with sign -1, so the result is -1/2.
std::optional<Expr> exact_sin_pi(const mpq_class &c) {
    // t = c mod 2, truncated toward zero, then shifted into [0, 2).
    mpz_class two_den = 2 * c.get_den();
    mpz_class rem;
    // For c = n/d, c mod 2 is (n mod 2d)/d, which needs only an integer remainder. For -13/6 the
    // remainder of -13 by 12 is -1, so t is -1/6 and then 11/6.
    mpz_tdiv_r(rem.get_mpz_t(), c.get_num_mpz_t(), two_den.get_mpz_t());
    mpq_class t(rem, c.get_den());
    t.canonicalize();
    if (t < 0)
        t += 2;
    long sign = 1;
    // Half a turn flips the sine: sin((t - 1)*pi) = -sin(t*pi).
    if (t >= 1) {
        t -= 1;
        sign = -1;
    }
    // The sine is symmetric about pi/2, so 5/6 folds to 1/6 without a change of sign.
    if (t > mpq_class(1, 2))
        t = 1 - t;
    std::optional<Expr> v;
    if (t == 0)
        v = Expr::integer(0);
    else if (t == mpq_class(1, 6))
        v = Expr::rational(1, 2);
    else if (t == mpq_class(1, 4))
        v = expr_mul_pair(expr_pow(Expr::integer(2), Expr::rational(1, 2)),
                          expr_pow(Expr::integer(2), Expr::integer(-1)));
    else if (t == mpq_class(1, 3))
        v = expr_mul_pair(expr_pow(Expr::integer(3), Expr::rational(1, 2)),
                          expr_pow(Expr::integer(2), Expr::integer(-1)));
    else if (t == mpq_class(1, 2))
        v = Expr::integer(1);
    if (!v)
        return std::nullopt;
    return expr_mul_pair(Expr::integer(sign), std::move(*v));
}

// Judges by form, not by value: a term by its coefficient, a sum by its first term that is not a
// number. In 5 - x the 5 is skipped and -x decides, so the sum reads negative.
bool expr_reads_negative(const Expr &e) {
    auto [c, rest] = expr_split_coeff(e);
    if (c < 0)
        return true;
    if (e.is(ExprKind::Add)) {
        for (const Expr &t : e.args())
            if (!t.is(ExprKind::Number))
                return expr_split_coeff(t).first < 0;
    }
    return false;
}

std::optional<Expr> expr_negate_if_negative(const Expr &e) {
    if (!expr_reads_negative(e))
        return std::nullopt;
    Expr n = expr_mul_pair(Expr::integer(-1), e);
    // Negating a sum reorders its terms, so both forms can read negative. -2*x + 3*y starts with
    // -2*x, and its negation is sorted as -3*y + 2*x. Only the form that compares lower is kept;
    // without this tie-break by_symmetry would flip between the two forever.
    if (expr_reads_negative(n) && expr_cmp(n, e) > 0)
        return std::nullopt;
    return n;
}

} // namespace quvo
