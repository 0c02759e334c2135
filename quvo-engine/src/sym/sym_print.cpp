// The one text form of an expression: sums by print degree, products as a fraction, roots as sqrt.
#include "expr.hpp"

#include <algorithm>

namespace quvo {

namespace {

// Writes an expression as text by recursive descent, appending to a single string that travels in
// Printer with its length limit. print_to writes the leaves itself and sends sums, products and
// powers to helpers that call back into it for their operands. Parentheses are added by the
// enclosing node, since only it knows whether an operand would be misread. The two entry points at
// the end differ only in the limit and in what they do when it is passed.
std::string rational_text(const mpq_class &q) {
    if (q.get_den() == 1)
        return q.get_num().get_str();
    return q.get_num().get_str() + "/" + q.get_den().get_str();
}

// The sort key for the terms of a sum. A symbol counts 1, a numeric power of a symbol counts its
// exponent, and a product adds up its factors, so x**2*y has degree 3. Anything else, such as
// sin(x) or (x + 1)**2, counts 0.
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

// The text being written and the length past which printing stops.
struct Printer {
    std::string out;
    std::size_t limit;
    // Strictly greater, so a text of exactly limit bytes still fits.
    bool full() const noexcept { return out.size() > limit; }
};

void print_to(Printer &p, const Expr &e);

void sum_to(Printer &p, const Expr &e) {
    std::string &out = p.out;
    std::vector<const Expr *> order;
    for (const Expr &t : e.args())
        order.push_back(&t);
    // Highest degree first, with plain numbers last among equals: 3, x, x**2 prints as x**2 + x +
    // 3. Sorting is stable, so remaining ties keep their argument order.
    std::stable_sort(order.begin(), order.end(), [](const Expr *a, const Expr *b) {
        int c = cmp(print_degree(*a), print_degree(*b));
        if (c != 0)
            return c > 0;
        return !a->is(ExprKind::Number) && b->is(ExprKind::Number);
    });
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i == 0) {
            print_to(p, *order[i]);
            continue;
        }
        const std::size_t at = out.size();
        out += " + ";
        print_to(p, *order[i]);
        // Turns an added negative term into a subtraction: "x + -3" has " + -" replaced by " - "
        // and becomes "x - 3". The size test is needed because print_to writes nothing once the
        // limit is passed.
        if (out.size() > at + 3 && out[at + 3] == '-')
            out.replace(at, 4, " - ");
    }
}

void factor_to(Printer &p, const Expr &f) {
    std::string &out = p.out;
    // A sum is the one operand that binds more loosely than the product around it, so only it is
    // wrapped.
    if (f.is(ExprKind::Add)) {
        out += '(';
        print_to(p, f);
        out += ')';
    } else {
        print_to(p, f);
    }
}

void product_to(Printer &p, const Expr &e) {
    std::string &out = p.out;
    auto [coeff, rest] = expr_split_coeff(e);
    // A lone factor is viewed as a span of one over the local rest, which must stay alive while
    // num_factors points into it.
    std::span<const Expr> factors = rest.is(ExprKind::Mul) ? rest.args() : std::span<const Expr>(&rest, 1);
    std::vector<const Expr *> num_factors;
    std::vector<Expr> den_factors;
    for (const Expr &f : factors) {
        // Factors with a negative numeric exponent move below the fraction bar with the sign
        // flipped, so y**(-2) becomes y**2 there. They are new expressions and are held by value,
        // unlike the numerator's pointers.
        if (f.is(ExprKind::Pow) && f.exponent().is(ExprKind::Number) && f.exponent().num() < 0)
            den_factors.push_back(expr_pow(f.base(), Expr::number(-f.exponent().num())));
        else
            num_factors.push_back(&f);
    }
    // The sign goes in front of the whole fraction, where sum_to can find it and turn it into a
    // subtraction.
    if (coeff < 0)
        out += '-';
    const mpz_class p_abs = abs(coeff.get_num());
    bool first = true;
    // A coefficient numerator of 1 is left out only if another factor can stand in its place: x
    // prints as "x", but 1/(x*y) still needs its 1.
    if (!(p_abs == 1 && !num_factors.empty())) {
        out += p_abs.get_str();
        first = false;
    }
    for (const Expr *f : num_factors) {
        if (!first)
            out += '*';
        factor_to(p, *f);
        first = false;
    }
    const bool den_number = coeff.get_den() != 1;
    const std::size_t den_count = den_factors.size() + (den_number ? 1 : 0);
    if (den_count == 0)
        return;
    // A single divisor needs no parentheses of its own, as in x/2. With coefficient -3/2 and
    // factors x and y**(-1) there are two divisors, giving -3*x/(2*y).
    out += den_count == 1 ? "/" : "/(";
    first = true;
    if (den_number) {
        out += coeff.get_den().get_str();
        first = false;
    }
    for (const Expr &f : den_factors) {
        if (!first)
            out += '*';
        factor_to(p, f);
        first = false;
    }
    if (den_count > 1)
        out += ')';
}

void power_to(Printer &p, const Expr &e) {
    std::string &out = p.out;
    const Expr &b = e.base();
    const Expr &x = e.exponent();
    // ** groups to the right and binds tighter than a leading minus. Without parentheses (x**2)**3
    // would read as x**(2**3), and (-2)**2 as -(2**2).
    const bool wrap = b.is(ExprKind::Add) || b.is(ExprKind::Mul) || b.is(ExprKind::Pow) ||
                      (b.is(ExprKind::Number) && (b.num() < 0 || !b.is_integer()));
    auto base = [&] {
        if (wrap)
            out += '(';
        print_to(p, b);
        if (wrap)
            out += ')';
    };
    // The head brings its own opening parenthesis, so the base is printed unwrapped even when it
    // is a sum.
    auto call = [&](const char *head) {
        out += head;
        print_to(p, b);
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
        // Negative and fractional exponents are wrapped, because x**2/3 would read as (x**2)/3
        // instead of x**(2/3).
        const bool plain = x.is_integer() && q >= 0;
        out += plain ? "**" : "**(";
        out += rational_text(q);
        if (!plain)
            out += ')';
        return;
    }
    base();
    // Single-token exponents stay bare; anything longer is wrapped, as in x**(2*y).
    const bool plain = x.is(ExprKind::Pi) || x.is(ExprKind::E) || x.is(ExprKind::Symbol);
    out += plain ? "**" : "**(";
    print_to(p, x);
    if (!plain)
        out += ')';
}

void print_to(Printer &p, const Expr &e) {
    // Every node writes at least one character, so stopping here bounds the work by the limit
    // even when shared subtrees would print a text exponentially longer than the tree.
    if (p.full())
        return;
    std::string &out = p.out;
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
        print_to(p, e.arg());
        out += ')';
        return;
    case ExprKind::Add:
        return sum_to(p, e);
    case ExprKind::Mul:
        return product_to(p, e);
    case ExprKind::Pow:
        return power_to(p, e);
    }
}

} // namespace

// The limit lies beyond any length a string can reach, so full() stays false and no part of the
// text is dropped.
std::string expr_to_string(const Expr &e) {
    // One buffer for the whole text: no per-level temporaries, so deep trees print in linear time.
    Printer p{{}, std::string::npos - 1};
    print_to(p, e);
    return std::move(p.out);
}

std::optional<std::string> expr_to_string_within(const Expr &e, std::size_t max_bytes) {
    Printer p{{}, max_bytes};
    print_to(p, e);
    // Once the limit is passed, subtrees are skipped while enclosing nodes still add their
    // punctuation. The buffer is then not a valid prefix of the text, so it is discarded.
    if (p.full())
        return std::nullopt;
    return std::move(p.out);
}

} // namespace quvo
