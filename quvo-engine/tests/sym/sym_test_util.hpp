// Short builders of expressions and a structural text of a tree, shared by the symbolic tests.
#pragma once

#include "sym/expr.hpp"

#include <initializer_list>
#include <string>
#include <vector>

namespace quvo::symtest {

// Gives the symbolic tests short builders, a nested sample expression and two recursive walks over
// a stored tree. The builders pass their arguments to the engine's constructors, so a test
// receives the simplified expression and not a literal copy of what it wrote. One walk writes the
// tree as text for comparing structure; the other looks for the first broken rule of the canonical
// form and answers with an empty text when it finds none.
inline Expr N(long i) {
    return Expr::integer(i);
}
inline Expr Q(long n, long d) {
    return Expr::rational(n, d);
}
inline Expr S(const char *name) {
    return Expr::symbol(name);
}
inline Expr add(std::initializer_list<Expr> xs) {
    // The elements of an initializer_list are const, so they are copied into the vector, not
    // moved.
    return expr_add(std::vector<Expr>(xs));
}
inline Expr mul(std::initializer_list<Expr> xs) {
    return expr_mul(std::vector<Expr>(xs));
}
inline Expr pw(Expr b, Expr e) {
    return expr_pow(std::move(b), std::move(e));
}
inline Expr fn(FuncKind k, Expr a) {
    return expr_apply(k, std::move(a));
}
inline Expr sqrt_(Expr a) {
    return expr_sqrt(std::move(a));
}
inline Expr neg(Expr a) {
    return expr_neg(std::move(a));
}
inline Expr dv(Expr a, Expr b) {
    return expr_div(std::move(a), std::move(b));
}

// sin(e) + cos(e) nested n times over x: 2n + 1 distinct nodes, a text of about 6 * 2**n bytes.
inline Expr shared_tower(int n) {
    Expr e = S("x");
    // For n = 0 the result is plain x. Using e twice in a round is what doubles the text, since
    // the printer writes the shared part out both times.
    for (int i = 0; i < n; ++i)
        e = add({fn(FuncKind::Sin, e), fn(FuncKind::Cos, e)});
    return e;
}

// The stored tree with variant names, so a test compares structure and not printed text:
// Mul[2, Pow[2, 1/2]], Add[1, x], sin(x), zoo, nan.
inline std::string tree(const Expr &e) {
    auto list = [](const char *head, std::span<const Expr> xs) {
        std::string out = head;
        out += '[';
        for (std::size_t i = 0; i < xs.size(); ++i) {
            if (i)
                out += ", ";
            out += tree(xs[i]);
        }
        return out + "]";
    };
    switch (e.kind()) {
    case ExprKind::Number:
        return e.num().get_str();
    case ExprKind::Pi:
        return "pi";
    case ExprKind::E:
        return "E";
    case ExprKind::Symbol:
        return e.name();
    case ExprKind::Add:
        return list("Add", e.args());
    case ExprKind::Mul:
        return list("Mul", e.args());
    case ExprKind::Pow:
        return list("Pow", e.args());
    case ExprKind::Func:
        return std::string(func_kind_name(e.func())) + "(" + tree(e.arg()) + ")";
    case ExprKind::ComplexInfinity:
        return "zoo";
    case ExprKind::NaN:
        return "nan";
    }
    // The switch has no default, so compilers that check enum switches can point out a newly added
    // kind; this line answers for a value outside the enum.
    return "?";
}

} // namespace quvo::symtest

namespace quvo::symtest {

// The invariants every constructor result keeps; an empty text means canonical, otherwise the
// first broken rule.
inline std::string canon_fault(const Expr &e) {
    auto sorted = [](std::span<const Expr> xs) {
        // Equal neighbours pass here; in a sum the like-terms check below catches them.
        for (std::size_t i = 1; i < xs.size(); ++i)
            if (expr_cmp(xs[i - 1], xs[i]) > 0)
                return false;
        return true;
    };
    switch (e.kind()) {
    case ExprKind::Add: {
        auto ts = e.args();
        if (ts.size() < 2)
            return "short sum";
        if (!sorted(ts))
            return "unsorted sum";
        for (std::size_t i = 0; i < ts.size(); ++i) {
            const Expr &t = ts[i];
            if (t.is(ExprKind::Add) || t.is(ExprKind::ComplexInfinity) || t.is(ExprKind::NaN))
                return "bad term";
            // A number may stand only in first place and must not be 0, so x + 0 and a second
            // constant are both faults.
            if (t.is(ExprKind::Number) && (i != 0 || t.is_number(0)))
                return "misplaced number term";
            // Compares what remains once the coefficient is split off with each earlier term: 2*x
            // and 3*x both leave x and belong together as 5*x.
            for (std::size_t j = 0; j < i; ++j)
                if (expr_eq(expr_split_coeff(ts[j]).second, expr_split_coeff(t).second))
                    return "like terms";
        }
        break;
    }
    case ExprKind::Mul: {
        auto fs = e.args();
        if (fs.size() < 2)
            return "short product";
        if (!sorted(fs))
            return "unsorted product";
        for (std::size_t i = 0; i < fs.size(); ++i) {
            const Expr &f = fs[i];
            if (f.is(ExprKind::Mul) || f.is(ExprKind::ComplexInfinity) || f.is(ExprKind::NaN))
                return "bad factor";
            if (f.is(ExprKind::Number) && (i != 0 || f.is_number(0) || f.is_number(1)))
                return "misplaced coefficient";
        }
        // A number times a lone sum has to be multiplied out, 2*(x + 1) into 2*x + 2; with a
        // further factor, as in 2*x*(x + 1), the product may stay.
        if (fs.size() == 2 && fs[0].is(ExprKind::Number) && fs[1].is(ExprKind::Add))
            return "undistributed sum";
        break;
    }
    case ExprKind::Pow: {
        const Expr &b = e.base();
        const Expr &x = e.exponent();
        if (b.is(ExprKind::NaN) || x.is(ExprKind::NaN) || x.is_number(0) || x.is_number(1))
            return "bad power";
        if (b.is(ExprKind::E) || b.is(ExprKind::ComplexInfinity) || b.is_number(1))
            return "bad base";
        // (x*y)**2 is a fault because an integer exponent can be passed on to the factors, while
        // (x*y)**z may stay a power.
        if (x.is_integer() && (b.is(ExprKind::Mul) || b.is(ExprKind::Pow) || b.is_func(FuncKind::Exp)))
            return "integer power of a product or power";
        break;
    }
    case ExprKind::Func:
        if (e.arg().is(ExprKind::NaN) || e.arg().is(ExprKind::ComplexInfinity))
            return "bad argument";
        break;
    default:
        // The remaining kinds end the walk. A lone zoo or nan passes; inside a sum, a product or a
        // function argument it is a fault.
        return "";
    }
    // The node's own rules come first, then its children from left to right, so a fault in a
    // parent is reported ahead of one further down.
    for (const Expr &c : e.args())
        if (auto f = canon_fault(c); !f.empty())
            return f;
    return "";
}

} // namespace quvo::symtest
