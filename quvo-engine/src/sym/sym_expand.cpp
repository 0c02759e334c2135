// Multiplying out, substituting and integrating expressions.
#include "pysym.hpp"
#include "sym_calc.hpp"

#include <quvo/runtime.hpp>

#include <algorithm>

namespace quvo {

namespace {

PyError too_many_terms() {
    return PyError::unsupported("expansion has too many terms");
}

std::span<const Expr> terms_of(const Expr &e) {
    return e.is(ExprKind::Add) ? e.args() : std::span<const Expr>(&e, 1);
}

std::span<const Expr> factors_of(const Expr &e) {
    return e.is(ExprKind::Mul) ? e.args() : std::span<const Expr>(&e, 1);
}

// Largest exponent of a sum that expansion multiplies out.
constexpr long kMaxExpandPower = 64;

} // namespace

PyResultOf<Expr> expand_product(const Expr &a, const Expr &b) {
    auto ta = terms_of(a);
    auto tb = terms_of(b);
    if (ta.size() * tb.size() > kMaxExpandProducts)
        return fail(too_many_terms());
    std::vector<Expr> products;
    products.reserve(ta.size() * tb.size());
    for (const Expr &x : ta)
        for (const Expr &y : tb) {
            QUVO_CHECK(count_work_step());
            products.push_back(expr_mul({x, y}));
        }
    Expr out = expr_add(std::move(products));
    if (out.is(ExprKind::Add) && out.args().size() > kMaxExpandTerms)
        return fail(too_many_terms());
    return out;
}

PyResultOf<Expr> expr_expand(const Expr &e) {
    switch (e.kind()) {
    case ExprKind::Add: {
        std::vector<Expr> terms;
        terms.reserve(e.args().size());
        for (const Expr &t : e.args()) {
            auto x = expr_expand(t);
            if (!x)
                return x;
            terms.push_back(std::move(*x));
        }
        Expr out = expr_add(std::move(terms));
        if (out.is(ExprKind::Add) && out.args().size() > kMaxExpandTerms)
            return fail(too_many_terms());
        return out;
    }
    case ExprKind::Mul: {
        Expr acc = Expr::integer(1);
        for (const Expr &f : e.args()) {
            auto x = expr_expand(f);
            if (!x)
                return x;
            auto next = expand_product(acc, *x);
            if (!next)
                return next;
            acc = std::move(*next);
        }
        return acc;
    }
    case ExprKind::Pow: {
        auto q = expr_expand(e.base());
        if (!q)
            return q;
        const Expr &p = e.exponent();
        if (q->is(ExprKind::Add) && p.is_integer() && p.num() > 0 && p.num() <= kMaxExpandPower) {
            const long n = p.num().get_num().get_si();
            Expr acc = Expr::integer(1);
            for (long i = 0; i < n; ++i) {
                auto next = expand_product(acc, *q);
                if (!next)
                    return next;
                acc = std::move(*next);
            }
            return acc;
        }
        return expr_pow(std::move(*q), p);
    }
    case ExprKind::Func: {
        auto u = expr_expand(e.arg());
        if (!u)
            return u;
        return expr_apply(e.func(), std::move(*u));
    }
    default:
        return e;
    }
}

Expr expr_subs(const Expr &e, std::span<const SubsPair> pairs) {
    switch (e.kind()) {
    case ExprKind::Symbol:
        for (const SubsPair &p : pairs)
            if (p.first == e.name())
                return p.second;
        return e;
    case ExprKind::Add:
    case ExprKind::Mul: {
        std::vector<Expr> items;
        items.reserve(e.args().size());
        for (const Expr &x : e.args())
            items.push_back(expr_subs(x, pairs));
        return e.is(ExprKind::Add) ? expr_add(std::move(items)) : expr_mul(std::move(items));
    }
    case ExprKind::Pow:
        return expr_pow(expr_subs(e.base(), pairs), expr_subs(e.exponent(), pairs));
    case ExprKind::Func:
        return expr_apply(e.func(), expr_subs(e.arg(), pairs));
    default:
        return e;
    }
}

// ---- Integration ----

Expr integrate_coeff_list(std::span<const Expr> coeffs, std::string_view x) {
    const Expr var = Expr::symbol(x);
    std::vector<Expr> terms;
    terms.reserve(coeffs.size());
    for (std::size_t k = 0; k < coeffs.size(); ++k) {
        const long k1 = static_cast<long>(k) + 1;
        terms.push_back(
            expr_mul({expr_mul({coeffs[k], Expr::rational(1, k1)}), expr_pow(var, Expr::integer(k1))}));
    }
    return expr_add(std::move(terms));
}

namespace {

PyError non_polynomial() {
    return PyError::unsupported("integrate of a non-polynomial");
}

bool depends_on(const Expr &e, std::string_view x) {
    std::vector<std::string> names;
    expr_free_symbols(e, names);
    return std::find(names.begin(), names.end(), x) != names.end();
}

// c*sin(a*x + b), c*cos(a*x + b) or c*exp(a*x + b), integrated.
PyResultOf<Expr> integrate_known_term(const Expr &t, std::string_view x) {
    std::vector<Expr> others;
    std::optional<Expr> g;
    for (const Expr &f : factors_of(t)) {
        if (!depends_on(f, x)) {
            others.push_back(f);
            continue;
        }
        if (g)
            return fail(non_polynomial());
        g = f;
    }
    if (!g)
        return fail(non_polynomial());
    Expr c = expr_mul(std::move(others));
    std::optional<FuncKind> kind;
    std::optional<Expr> u;
    if (g->is_func(FuncKind::Sin) || g->is_func(FuncKind::Cos) || g->is_func(FuncKind::Exp)) {
        kind = g->func();
        u = g->arg();
    } else if (g->is(ExprKind::Pow) && g->base().is(ExprKind::E)) {
        kind = FuncKind::Exp;
        u = g->exponent();
    } else {
        return fail(non_polynomial());
    }
    auto ue = QUVO_TRY(expr_expand(*u));
    auto lin = QUVO_TRY(expr_poly_terms_counted(ue, x));
    if (!lin || lin->size() != 2 || (*lin)[1].is_number(0))
        return fail(non_polynomial());
    Expr anti = *kind == FuncKind::Sin   ? expr_neg(expr_apply(FuncKind::Cos, *u))
                : *kind == FuncKind::Cos ? expr_apply(FuncKind::Sin, *u)
                                         : expr_apply(FuncKind::Exp, *u);
    return expr_div(expr_mul({std::move(c), std::move(anti)}), (*lin)[1]);
}

} // namespace

PyResultOf<Expr> integrate_polynomial(const Expr &e, std::string_view x) {
    auto f = QUVO_TRY(expr_expand(e));
    auto whole = QUVO_TRY(expr_poly_terms_counted(f, x));
    if (whole)
        return integrate_coeff_list(*whole, x);
    std::vector<Expr> poly_terms;
    std::vector<Expr> parts;
    for (const Expr &t : terms_of(f)) {
        auto lt = QUVO_TRY(expr_poly_terms_counted(t, x));
        if (lt) {
            poly_terms.push_back(t);
            continue;
        }
        auto part = QUVO_TRY(integrate_known_term(t, x));
        parts.push_back(std::move(part));
    }
    if (!poly_terms.empty()) {
        auto lp = QUVO_TRY(expr_poly_terms_counted(expr_add(std::move(poly_terms)), x));
        if (!lp)
            return fail(non_polynomial());
        parts.push_back(integrate_coeff_list(*lp, x));
    }
    return expr_add(std::move(parts));
}

PyResult sym_integrate(const Expr &e, std::span<const Value> args) {
    if (args.empty())
        return fail(PyError::unsupported("integrate without a variable"));
    Expr cur = e;
    for (const Value &a : args) {
        if (a.is(ValueKind::Tuple) && a.tuple().items.size() == 3) {
            const auto &items = a.tuple().items;
            auto name = QUVO_TRY(value_to_var_name(items[0]));
            auto low = QUVO_TRY(value_to_expr(items[1]));
            auto high = QUVO_TRY(value_to_expr(items[2]));
            auto big_f = QUVO_TRY(integrate_polynomial(cur, name));
            const SubsPair hi[] = {{name, std::move(high)}};
            const SubsPair lo[] = {{name, std::move(low)}};
            cur = expr_add({expr_subs(big_f, hi), expr_neg(expr_subs(big_f, lo))});
        } else {
            auto name = QUVO_TRY(value_to_var_name(a));
            auto next = QUVO_TRY(integrate_polynomial(cur, name));
            cur = std::move(next);
        }
    }
    auto out = QUVO_TRY(expr_expand(cur));
    return expr_to_checked_value(std::move(out));
}

} // namespace quvo
