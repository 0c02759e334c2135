// The only constructors of sums and products: flatten, collect, fold the coefficient, order.
#include "expr.hpp"

#include <algorithm>
#include <map>

namespace quvo {

namespace {

// Both constructors follow one scheme: nested lists of their own kind are spliced in, NaN and
// ComplexInfinity are settled before any arithmetic, matching items are gathered in a map ordered
// by ExprLess, and the rest is sorted and wrapped. expr_add gathers a rational coefficient per
// term; expr_mul gathers exponents per base and passes each group through expr_add and expr_pow.
// They also call each other, since a number times a lone sum is multiplied out term by term.
// Flattening goes one level deep, so it relies on operands that are already flat.
std::vector<Expr> flatten(std::vector<Expr> items, ExprKind kind) {
    bool nested = std::any_of(items.begin(), items.end(), [kind](const Expr &x) { return x.is(kind); });
    if (!nested)
        return items;
    std::vector<Expr> flat;
    flat.reserve(items.size());
    for (Expr &x : items) {
        // The nested items are copied, not moved: args() is a const view of a node that other
        // expressions may share.
        if (x.is(kind))
            flat.insert(flat.end(), x.args().begin(), x.args().end());
        else
            flat.push_back(std::move(x));
    }
    return flat;
}

bool any_of_kind(const std::vector<Expr> &items, ExprKind kind) {
    return std::any_of(items.begin(), items.end(), [kind](const Expr &x) { return x.is(kind); });
}

void sort_stable(std::vector<Expr> &items) {
    std::stable_sort(items.begin(), items.end(), ExprLess{});
}

// A product's combined power joins the result list; numbers fold into the coefficient.
// Returns false when the power is ComplexInfinity, which absorbs the whole product.
bool absorb_power(Expr p, mpq_class &coeff, std::vector<Expr> &out) {
    switch (p.kind()) {
    case ExprKind::Number:
        coeff *= p.num();
        return true;
    // A power can come out as a product: 8**(1/2) is the list [2, 2**(1/2)], so 2 goes into coeff
    // and only the root joins out.
    case ExprKind::Mul:
        for (const Expr &f : p.args()) {
            if (f.is(ExprKind::Number))
                coeff *= f.num();
            else
                out.push_back(f);
        }
        return true;
    case ExprKind::ComplexInfinity:
        return false;
    default:
        out.push_back(std::move(p));
        return true;
    }
}

} // namespace

Expr expr_add(std::vector<Expr> terms) {
    terms = flatten(std::move(terms), ExprKind::Add);
    if (any_of_kind(terms, ExprKind::NaN))
        return Expr::nan();
    // Two infinities have no defined sum and give NaN, while a single one swallows every other
    // term.
    auto zoos = std::count_if(terms.begin(), terms.end(),
                              [](const Expr &x) { return x.is(ExprKind::ComplexInfinity); });
    if (zoos >= 2)
        return Expr::nan();
    if (zoos == 1)
        return Expr::zoo();

    mpq_class numeric(0);
    // Keyed by the term without its coefficient: 3 + x + 2*x leaves numeric at 3 and x mapped to 1
    // + 2 = 3, giving 3 + 3*x.
    std::map<Expr, mpq_class, ExprLess> collected;
    for (const Expr &t : terms) {
        if (t.is(ExprKind::Number)) {
            numeric += t.num();
            continue;
        }
        auto [c, rest] = expr_split_coeff(t);
        auto it = collected.find(rest);
        if (it == collected.end())
            collected.emplace(std::move(rest), std::move(c));
        else
            it->second += c;
    }

    std::vector<Expr> out;
    if (numeric != 0)
        out.push_back(Expr::number(numeric));
    for (auto &[rest, c] : collected) {
        // Cancelled terms are dropped here, so x - x leaves out empty and the sum becomes the
        // number 0.
        if (c == 0)
            continue;
        out.push_back(expr_coeff_times(c, rest));
    }
    if (out.empty())
        return Expr::integer(0);
    if (out.size() == 1)
        return std::move(out[0]);
    // The map is ordered without coefficients, so the finished terms need sorting again: 2*x + y
    // comes out of it as 2*x, y, but a Symbol ranks before a Mul.
    sort_stable(out);
    return Expr::make_list(ExprKind::Add, std::move(out));
}

Expr expr_mul(std::vector<Expr> factors) {
    factors = flatten(std::move(factors), ExprKind::Mul);
    if (any_of_kind(factors, ExprKind::NaN))
        return Expr::nan();
    // Zero is looked for before infinity is settled, because 0 times ComplexInfinity is NaN and
    // not 0.
    bool zero = std::any_of(factors.begin(), factors.end(), [](const Expr &x) { return x.is_number(0); });
    if (any_of_kind(factors, ExprKind::ComplexInfinity))
        return zero ? Expr::nan() : Expr::zoo();
    if (zero)
        return Expr::integer(0);

    mpq_class coeff(1);
    std::map<Expr, std::vector<Expr>, ExprLess> groups;
    auto join = [&groups](const Expr &base, const Expr &exp) {
        auto it = groups.find(base);
        if (it == groups.end())
            groups.emplace(base, std::vector<Expr>{exp});
        else
            it->second.push_back(exp);
    };
    for (const Expr &f : factors) {
        if (f.is(ExprKind::Number))
            coeff *= f.num();
        else if (f.is_func(FuncKind::Exp))
            join(Expr::e(), f.arg());
        else if (f.is(ExprKind::Pow))
            join(f.base(), f.exponent());
        else
            join(f, Expr::integer(1));
    }

    std::vector<Expr> out;
    for (auto &[base, exps] : groups) {
        // Exponents of one base add up: x * x**2 gives x**3, and x * x**(-1) gives x**0, which
        // folds into coeff as 1.
        Expr total = expr_add(std::move(exps));
        if (!absorb_power(expr_pow(base, std::move(total)), coeff, out))
            return Expr::zoo();
    }
    if (coeff == 0)
        return Expr::integer(0);
    sort_stable(out);

    if (out.empty())
        return Expr::number(coeff);
    if (out.size() == 1) {
        if (coeff == 1)
            return std::move(out[0]);
        // A number is spread over a sum only when that sum is the sole other factor: 2*(x + 1)
        // becomes 2 + 2*x, while 2*y*(x + 1) stays a product.
        if (out[0].is(ExprKind::Add))
            return expr_add(expr_mul_terms(out[0].args(), coeff));
    }
    // Number is the lowest kind, so inserting at the front keeps the list sorted and leaves the
    // coefficient where expr_split_coeff looks for it.
    if (coeff != 1)
        out.insert(out.begin(), Expr::number(coeff));
    return Expr::make_list(ExprKind::Mul, std::move(out));
}

Expr expr_mul_pair(Expr a, Expr b) {
    std::vector<Expr> v;
    v.reserve(2);
    v.push_back(std::move(a));
    v.push_back(std::move(b));
    return expr_mul(std::move(v));
}

Expr expr_add_pair(Expr a, Expr b) {
    std::vector<Expr> v;
    v.reserve(2);
    v.push_back(std::move(a));
    v.push_back(std::move(b));
    return expr_add(std::move(v));
}

Expr expr_sub(Expr a, Expr b) {
    return expr_add_pair(std::move(a), expr_neg(std::move(b)));
}

// Builds c*e without regrouping factors. Since c is simply put in front, e must be canonical,
// carry no coefficient of its own and be no number other than 1, as the rest from expr_split_coeff
// is.
Expr expr_coeff_times(const mpq_class &c, Expr e) {
    if (c == 0)
        return Expr::integer(0);
    if (e.is_number(1))
        return Expr::number(c);
    if (c == 1)
        return e;
    if (e.is(ExprKind::Add))
        return expr_add(expr_mul_terms(e.args(), c));
    std::vector<Expr> fs{Expr::number(c)};
    if (e.is(ExprKind::Mul))
        fs.insert(fs.end(), e.args().begin(), e.args().end());
    else
        fs.push_back(std::move(e));
    return Expr::make_list(ExprKind::Mul, std::move(fs));
}

std::vector<Expr> expr_mul_terms(std::span<const Expr> terms, const mpq_class &c) {
    std::vector<Expr> out;
    out.reserve(terms.size());
    // Each term takes the full product path so that coefficients merge: 3 times 2*x gives 6*x. The
    // results keep the input order, so callers pass them to expr_add to be sorted.
    for (const Expr &t : terms)
        out.push_back(expr_mul_pair(Expr::number(c), t));
    return out;
}

} // namespace quvo
