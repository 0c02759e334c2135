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

void print_to(std::string &out, const Expr &e);

void sum_to(std::string &out, const Expr &e) {
    std::vector<const Expr *> order;
    for (const Expr &t : e.args())
        order.push_back(&t);
    std::stable_sort(order.begin(), order.end(), [](const Expr *a, const Expr *b) {
        int c = cmp(print_degree(*a), print_degree(*b));
        if (c != 0)
            return c > 0;
        return !a->is(ExprKind::Number) && b->is(ExprKind::Number);
    });
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i == 0) {
            print_to(out, *order[i]);
            continue;
        }
        const std::size_t at = out.size();
        out += " + ";
        print_to(out, *order[i]);
        if (out.size() > at + 3 && out[at + 3] == '-')
            out.replace(at, 4, " - ");
    }
}

void factor_to(std::string &out, const Expr &f) {
    if (f.is(ExprKind::Add)) {
        out += '(';
        print_to(out, f);
        out += ')';
    } else {
        print_to(out, f);
    }
}

void product_to(std::string &out, const Expr &e) {
    auto [coeff, rest] = expr_split_coeff(e);
    std::span<const Expr> factors = rest.is(ExprKind::Mul) ? rest.args() : std::span<const Expr>(&rest, 1);
    std::vector<const Expr *> num_factors;
    std::vector<Expr> den_factors;
    for (const Expr &f : factors) {
        if (f.is(ExprKind::Pow) && f.exponent().is(ExprKind::Number) && f.exponent().num() < 0)
            den_factors.push_back(expr_pow(f.base(), Expr::number(-f.exponent().num())));
        else
            num_factors.push_back(&f);
    }
    if (coeff < 0)
        out += '-';
    const mpz_class p_abs = abs(coeff.get_num());
    bool first = true;
    if (!(p_abs == 1 && !num_factors.empty())) {
        out += p_abs.get_str();
        first = false;
    }
    for (const Expr *f : num_factors) {
        if (!first)
            out += '*';
        factor_to(out, *f);
        first = false;
    }
    const bool den_number = coeff.get_den() != 1;
    const std::size_t den_count = den_factors.size() + (den_number ? 1 : 0);
    if (den_count == 0)
        return;
    out += den_count == 1 ? "/" : "/(";
    first = true;
    if (den_number) {
        out += coeff.get_den().get_str();
        first = false;
    }
    for (const Expr &f : den_factors) {
        if (!first)
            out += '*';
        factor_to(out, f);
        first = false;
    }
    if (den_count > 1)
        out += ')';
}

void power_to(std::string &out, const Expr &e) {
    const Expr &b = e.base();
    const Expr &x = e.exponent();
    const bool wrap = b.is(ExprKind::Add) || b.is(ExprKind::Mul) || b.is(ExprKind::Pow) ||
                      (b.is(ExprKind::Number) && (b.num() < 0 || !b.is_integer()));
    auto base = [&] {
        if (wrap)
            out += '(';
        print_to(out, b);
        if (wrap)
            out += ')';
    };
    auto call = [&](const char *head) {
        out += head;
        print_to(out, b);
        out += ')';
    };
    if (x.is(ExprKind::Number)) {
        const mpq_class &q = x.num();
        if (q == mpq_class(1, 2))
            return call("sqrt(");
        if (q == mpq_class(-1, 2))
            return call("1/sqrt(");
        if (q == -1) {
            out += "1/";
            return base();
        }
        base();
        const bool plain = x.is_integer() && q >= 0;
        out += plain ? "**" : "**(";
        out += rational_text(q);
        if (!plain)
            out += ')';
        return;
    }
    base();
    const bool plain = x.is(ExprKind::Pi) || x.is(ExprKind::E) || x.is(ExprKind::Symbol);
    out += plain ? "**" : "**(";
    print_to(out, x);
    if (!plain)
        out += ')';
}

void print_to(std::string &out, const Expr &e) {
    switch (e.kind()) {
    case ExprKind::Number:
        out += rational_text(e.num());
        return;
    case ExprKind::Pi:
        out += "pi";
        return;
    case ExprKind::E:
        out += 'E';
        return;
    case ExprKind::Symbol:
        out += e.name();
        return;
    case ExprKind::ComplexInfinity:
        out += "zoo";
        return;
    case ExprKind::NaN:
        out += "nan";
        return;
    case ExprKind::Func:
        out += func_kind_name(e.func());
        out += '(';
        print_to(out, e.arg());
        out += ')';
        return;
    case ExprKind::Add:
        return sum_to(out, e);
    case ExprKind::Mul:
        return product_to(out, e);
    case ExprKind::Pow:
        return power_to(out, e);
    }
}

} // namespace

std::string expr_to_string(const Expr &e) {
    // One buffer for the whole text: no per-level temporaries, so deep trees print in linear time.
    std::string out;
    print_to(out, e);
    return out;
}

} // namespace quvo
