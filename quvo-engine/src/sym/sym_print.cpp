// The one text form of an expression: sums by print degree, products as a fraction, roots as sqrt.
#include "expr.hpp"

#include <algorithm>

namespace quvo {

namespace {

std::string rational_text(const mpq_class &q) {
    if (q.get_den() == 1)
        return q.get_num().get_str();
    return q.get_num().get_str() + "/" + q.get_den().get_str();
}

mpq_class print_degree(const Expr &t) {
    switch (t.kind()) {
    case ExprKind::Symbol:
        return 1;
    case ExprKind::Pow:
        if (t.base().is(ExprKind::Symbol) && t.exponent().is(ExprKind::Number))
            return t.exponent().num();
        return 0;
    case ExprKind::Mul: {
        mpq_class d = 0;
        for (const Expr &f : t.args())
            d += print_degree(f);
        return d;
    }
    default:
        return 0;
    }
}

std::string sum_text(const Expr &e) {
    std::vector<const Expr *> order;
    for (const Expr &t : e.args())
        order.push_back(&t);
    std::stable_sort(order.begin(), order.end(), [](const Expr *a, const Expr *b) {
        int c = cmp(print_degree(*a), print_degree(*b));
        if (c != 0)
            return c > 0;
        return !a->is(ExprKind::Number) && b->is(ExprKind::Number);
    });
    std::string out;
    for (std::size_t i = 0; i < order.size(); ++i) {
        std::string t = expr_to_string(*order[i]);
        if (i == 0)
            out = std::move(t);
        else if (!t.empty() && t[0] == '-')
            out.append(" - ").append(t, 1);
        else
            out.append(" + ").append(t);
    }
    return out;
}

std::string factor_text(const Expr &f) {
    if (f.is(ExprKind::Add))
        return "(" + expr_to_string(f) + ")";
    return expr_to_string(f);
}

std::string join(const std::vector<std::string> &parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out += '*';
        out += parts[i];
    }
    return out;
}

std::string product_text(const Expr &e) {
    auto [coeff, rest] = expr_split_coeff(e);
    std::vector<Expr> factors;
    if (rest.is(ExprKind::Mul))
        factors.assign(rest.args().begin(), rest.args().end());
    else
        factors.push_back(rest);

    std::vector<std::string> num_parts;
    std::vector<std::string> den_parts;
    std::vector<const Expr *> num_factors;
    std::vector<Expr> den_factors;
    for (const Expr &f : factors) {
        if (f.is(ExprKind::Pow) && f.exponent().is(ExprKind::Number) && f.exponent().num() < 0)
            den_factors.push_back(expr_pow(f.base(), Expr::number(-f.exponent().num())));
        else
            num_factors.push_back(&f);
    }
    mpz_class p_abs = abs(coeff.get_num());
    if (!(p_abs == 1 && !num_factors.empty()))
        num_parts.push_back(p_abs.get_str());
    for (const Expr *f : num_factors)
        num_parts.push_back(factor_text(*f));
    if (coeff.get_den() != 1)
        den_parts.push_back(coeff.get_den().get_str());
    for (const Expr &f : den_factors)
        den_parts.push_back(factor_text(f));

    std::string out = coeff < 0 ? "-" : "";
    out += join(num_parts);
    if (den_parts.size() == 1)
        out += "/" + den_parts[0];
    if (den_parts.size() > 1)
        out += "/(" + join(den_parts) + ")";
    return out;
}

std::string power_text(const Expr &e) {
    const Expr &b = e.base();
    const Expr &x = e.exponent();
    bool wrap = b.is(ExprKind::Add) || b.is(ExprKind::Mul) || b.is(ExprKind::Pow) ||
                (b.is(ExprKind::Number) && (b.num() < 0 || !b.is_integer()));
    std::string base_text = expr_to_string(b);
    std::string bt = wrap ? "(" + base_text + ")" : base_text;
    switch (x.kind()) {
    case ExprKind::Number: {
        const mpq_class &q = x.num();
        if (q == mpq_class(1, 2))
            return "sqrt(" + base_text + ")";
        if (q == -1)
            return "1/" + bt;
        if (q == mpq_class(-1, 2))
            return "1/sqrt(" + base_text + ")";
        if (x.is_integer() && q >= 0)
            return bt + "**" + rational_text(q);
        return bt + "**(" + rational_text(q) + ")";
    }
    case ExprKind::Pi:
    case ExprKind::E:
    case ExprKind::Symbol:
        return bt + "**" + expr_to_string(x);
    default:
        return bt + "**(" + expr_to_string(x) + ")";
    }
}

} // namespace

std::string expr_to_string(const Expr &e) {
    switch (e.kind()) {
    case ExprKind::Number:
        return rational_text(e.num());
    case ExprKind::Pi:
        return "pi";
    case ExprKind::E:
        return "E";
    case ExprKind::Symbol:
        return e.name();
    case ExprKind::ComplexInfinity:
        return "zoo";
    case ExprKind::NaN:
        return "nan";
    case ExprKind::Func:
        return std::string(func_kind_name(e.func())) + "(" + expr_to_string(e.arg()) + ")";
    case ExprKind::Add:
        return sum_text(e);
    case ExprKind::Mul:
        return product_text(e);
    case ExprKind::Pow:
        return power_text(e);
    }
    return {};
}

} // namespace quvo
