// Exact derivatives by the sum, product, power and chain rules, built through the canonical
// constructors so every result is canonical.
#include "sym_calc.hpp"

namespace quvo {

namespace {

// Looks only for the literal number 0, so an expression that equals zero without having been
// reduced to it is not recognised.
bool is_zero(const Expr &e) {
    return e.is_number(0);
}

Expr apply(FuncKind k, const Expr &u) {
    return expr_apply(k, u);
}

// f'(u) of the outer function.
Expr outer_derivative(FuncKind k, const Expr &u) {
    // Gives only the outer factor; the caller multiplies by the derivative of u.
    switch (k) {
    case FuncKind::Sin:
        return apply(FuncKind::Cos, u);
    case FuncKind::Cos:
        return expr_neg(apply(FuncKind::Sin, u));
    case FuncKind::Tan:
        // Written through tan itself as 1 + tan(u)^2, so no other function enters the result. Cot
        // and Tanh follow the same pattern.
        return expr_add_pair(Expr::integer(1), expr_pow(apply(FuncKind::Tan, u), Expr::integer(2)));
    case FuncKind::Sec:
        return expr_mul_pair(apply(FuncKind::Sec, u), apply(FuncKind::Tan, u));
    case FuncKind::Csc:
        return expr_neg(expr_mul_pair(apply(FuncKind::Cot, u), apply(FuncKind::Csc, u)));
    case FuncKind::Cot:
        return expr_neg(expr_add_pair(Expr::integer(1), expr_pow(apply(FuncKind::Cot, u), Expr::integer(2))));
    case FuncKind::Asin:
        return expr_pow(expr_sub(Expr::integer(1), expr_pow(u, Expr::integer(2))), Expr::rational(-1, 2));
    case FuncKind::Acos:
        return expr_neg(
            expr_pow(expr_sub(Expr::integer(1), expr_pow(u, Expr::integer(2))), Expr::rational(-1, 2)));
    case FuncKind::Atan:
        return expr_pow(expr_add_pair(Expr::integer(1), expr_pow(u, Expr::integer(2))), Expr::integer(-1));
    case FuncKind::Sinh:
        return apply(FuncKind::Cosh, u);
    case FuncKind::Cosh:
        return apply(FuncKind::Sinh, u);
    case FuncKind::Tanh:
        return expr_sub(Expr::integer(1), expr_pow(apply(FuncKind::Tanh, u), Expr::integer(2)));
    case FuncKind::Exp:
        return apply(FuncKind::Exp, u);
    case FuncKind::Log:
        return expr_pow(u, Expr::integer(-1));
    case FuncKind::Abs:
        // u / |u| is the sign of u wherever u is real and not 0.
        return expr_mul_pair(u, expr_pow(apply(FuncKind::Abs, u), Expr::integer(-1)));
    }
    // Reached only by a kind the switch does not list, which then yields NaN rather than a wrong
    // derivative.
    return Expr::nan();
}

} // namespace

// Recurses over the tree and treats every symbol other than x as a constant. The input is left
// unchanged, and no error is returned: where there is no derivative the result is the NaN
// expression.
Expr expr_diff(const Expr &e, std::string_view x) {
    switch (e.kind()) {
    case ExprKind::Number:
    case ExprKind::Pi:
    case ExprKind::E:
        return Expr::integer(0);
    case ExprKind::Symbol:
        return Expr::integer(e.name() == x ? 1 : 0);
    case ExprKind::ComplexInfinity:
    // An infinity is not treated as a constant here, so its derivative is NaN and not 0.
    case ExprKind::NaN:
        return Expr::nan();
    case ExprKind::Add: {
        std::vector<Expr> terms;
        terms.reserve(e.args().size());
        for (const Expr &t : e.args())
            terms.push_back(expr_diff(t, x));
        return expr_add(std::move(terms));
    }
    case ExprKind::Mul: {
        // The product rule makes one term for each factor that depends on x. For 3*x*sin(x), the
        // factor 3 is skipped, x gives 3*sin(x)*1 and sin(x) gives 3*x*cos(x).
        auto fs = e.args();
        std::vector<Expr> terms;
        for (std::size_t j = 0; j < fs.size(); ++j) {
            Expr dj = expr_diff(fs[j], x);
            if (is_zero(dj))
                continue;
            std::vector<Expr> factors;
            factors.reserve(fs.size());
            for (std::size_t i = 0; i < fs.size(); ++i)
                if (i != j)
                    factors.push_back(expr_clone(fs[i]));
            // The derivative goes last in the list; expr_mul puts the factors in canonical order.
            factors.push_back(std::move(dj));
            terms.push_back(expr_mul(std::move(factors)));
        }
        return expr_add(std::move(terms));
    }
    case ExprKind::Pow: {
        const Expr &b = e.base();
        const Expr &p = e.exponent();
        Expr db = expr_diff(b, x);
        Expr dp = expr_diff(p, x);
        // A varying exponent needs the logarithmic form b^p * (p' * log(b) + p * b' / b). For x^x
        // this gives x^x * (1 * log(x) + x * 1 / x).
        if (!is_zero(dp)) {
            Expr sum = expr_add({expr_mul({std::move(dp), apply(FuncKind::Log, b)}),
                                 expr_div(expr_mul({p, std::move(db)}), b)});
            return expr_mul({expr_pow(b, p), std::move(sum)});
        }
        // With a constant exponent no logarithm is introduced: x^3 becomes 3 * x^(3 + -1) * 1.
        return expr_mul({p, expr_pow(b, expr_add({p, expr_neg(Expr::integer(1))})), std::move(db)});
    }
    case ExprKind::Func: {
        Expr du = expr_diff(e.arg(), x);
        // Returning early keeps the outer derivative of a constant argument from being built at
        // all.
        if (is_zero(du))
            return Expr::integer(0);
        return expr_mul({outer_derivative(e.func(), e.arg()), std::move(du)});
    }
    }
    return Expr::nan();
}

std::uint64_t expr_node_count(const Expr &e, std::uint64_t cap) {
    // An explicit stack: the count walks shared subtrees once per occurrence, so it must stop early.
    std::uint64_t n = 0;
    // The stack holds pointers into the tree, so e must stay alive and unchanged during the walk.
    std::vector<const Expr *> stack{&e};
    // The loop stops as soon as the count passes cap, so a result of cap + 1 means more than cap
    // and is not the true size. With cap = 3, a sum of three symbols has four nodes and returns 4.
    while (!stack.empty() && n <= cap) {
        const Expr *cur = stack.back();
        stack.pop_back();
        ++n;
        switch (cur->kind()) {
        case ExprKind::Add:
        case ExprKind::Mul:
        case ExprKind::Pow:
        case ExprKind::Func:
            for (const Expr &c : cur->args())
                stack.push_back(&c);
            break;
        default:
            break;
        }
    }
    return n;
}

} // namespace quvo
