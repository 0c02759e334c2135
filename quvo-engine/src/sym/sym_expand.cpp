// Multiplying out, substituting and integrating expressions.
#include "pysym.hpp"
#include "sym_calc.hpp"

#include <quvo/runtime.hpp>

#include <algorithm>
#include <map>

namespace quvo {

namespace {

PyError too_many_terms() {
    return PyError::unsupported("expansion has too many terms");
}

// A single term is viewed as a sum of one, so callers need no special case. The span points at e
// itself or its arguments, so e must outlive it and must not be a temporary. factors_of follows
// the same rule.
std::span<const Expr> terms_of(const Expr &e) {
    return e.is(ExprKind::Add) ? e.args() : std::span<const Expr>(&e, 1);
}

std::span<const Expr> factors_of(const Expr &e) {
    return e.is(ExprKind::Mul) ? e.args() : std::span<const Expr>(&e, 1);
}

// Largest exponent of a sum that expansion multiplies out.
constexpr long kMaxExpandPower = 64;

// ---- Sums of monomials ----
// Most sums expand into terms c * a1**k1 * ... * an**kn over atoms (symbols, pi and functions other
// than exp and Abs) with integer exponents. expr_mul multiplies two such terms by adding the
// exponents of each atom, so their products can be formed and collected on exponent vectors and
// rational coefficients, with canonical terms built once for the result instead of once for
// every product.

bool is_atom(const Expr &e) {
    // Anything refused here, such as exp, Abs or the constant e, sends the whole sum to the slower
    // path through expr_mul and expr_add.
    return e.is(ExprKind::Symbol) || e.is(ExprKind::Pi) ||
           (e.is(ExprKind::Func) && e.func() != FuncKind::Exp && e.func() != FuncKind::Abs);
}

// The atoms met so far, each with its index.
struct Atoms {
    // list[i] and the index entry holding i must stay in step: list turns a column back into its
    // atom, index finds the column of an atom.
    std::vector<Expr> list;
    std::map<Expr, std::size_t, ExprLess> index;
    std::size_t of(const Expr &a) {
        // The next free number is offered and kept only if the atom is new; a known atom returns
        // the number it already has.
        auto [it, added] = index.emplace(a, list.size());
        if (added)
            list.push_back(a);
        return it->second;
    }
};

// A term read as its coefficient and (atom, exponent) pairs.
struct ReadTerm {
    mpq_class coeff;
    // An atom may appear more than once here; dense adds the exponents up.
    std::vector<std::pair<std::size_t, std::int64_t>> powers;
};

// The terms of e over atoms; none when some factor is not an atom or an atom to an integer power
// within 32 bits.
std::optional<std::vector<ReadTerm>> read_monomials(const Expr &e, Atoms &atoms) {
    // With x and y numbered 0 and 1, 3*x^2*y + 1/2 reads as coefficient 3 with pairs (0,2), (1,1),
    // and coefficient 1/2 with no pairs. A refusal can leave atoms already added to the table, so
    // the callers drop the table with it.
    std::vector<ReadTerm> out;
    out.reserve(terms_of(e).size());
    for (const Expr &t : terms_of(e)) {
        ReadTerm r{1, {}};
        for (const Expr &f : factors_of(t)) {
            if (f.is(ExprKind::Number)) {
                r.coeff *= f.num();
            } else if (is_atom(f)) {
                r.powers.emplace_back(atoms.of(f), 1);
            } else if (f.is(ExprKind::Pow) && is_atom(f.base()) && f.exponent().is_integer() &&
                       mpz_fits_sint_p(f.exponent().num().get_num_mpz_t())) {
                // Exponents start within 32 bits and a power multiplies at most 64 such terms
                // together, so the 64-bit sums formed later have ample room.
                r.powers.emplace_back(atoms.of(f.base()), f.exponent().num().get_num().get_si());
            } else {
                return std::nullopt;
            }
        }
        out.push_back(std::move(r));
    }
    return out;
}

// Terms as rows of `width` exponents, one row per coefficient.
struct Monomials {
    // exps always holds size() * width numbers. Two sets can be multiplied only if their columns
    // mean the same atoms. A width of 0 is valid and means that all terms are plain numbers.
    std::size_t width = 0;
    std::vector<std::int64_t> exps;
    std::vector<mpq_class> coeffs;
    std::size_t size() const noexcept { return coeffs.size(); }
    // The pointer goes stale as soon as exps grows.
    const std::int64_t *row(std::size_t i) const noexcept { return exps.data() + i * width; }
};

Monomials dense(const std::vector<ReadTerm> &terms, std::size_t width) {
    Monomials m;
    m.width = width;
    m.exps.assign(terms.size() * width, 0);
    m.coeffs.reserve(terms.size());
    for (std::size_t i = 0; i < terms.size(); ++i) {
        // Adding rather than assigning merges repeated atoms, and atoms a term lacks keep the
        // exponent 0.
        for (auto [atom, k] : terms[i].powers)
            m.exps[i * width + atom] += k;
        m.coeffs.push_back(terms[i].coeff);
    }
    return m;
}

// The hash only picks the first slot to try. multiply compares whole rows, so a collision costs
// time but cannot merge different terms.
std::uint64_t row_hash(const std::int64_t *row, std::size_t width) noexcept {
    std::uint64_t h = 0x9e3779b97f4a7c15ULL;
    for (std::size_t i = 0; i < width; ++i) {
        h ^= static_cast<std::uint64_t>(row[i]) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdULL;
    }
    return h ^ (h >> 33);
}

// Every product of a term of a and a term of b, like terms collected and zero ones dropped.
Monomials multiply(const Monomials &a, const Monomials &b) {
    // Products are collected in a hash table with linear probing. A slot holds the index of a row
    // in out, or UINT32_MAX when empty, and out keeps the rows in the order they first appear.
    // Both inputs must have the same width.
    const std::size_t w = a.width;
    Monomials out;
    out.width = w;
    // The size stays a power of two so that & (cap - 1) can stand for the remainder. For 3 and 20
    // terms it grows 16, 32, 64, the first that is at least 40.
    std::size_t cap = 16;
    while (cap < 2 * std::max(a.size(), b.size()))
        cap *= 2;
    std::vector<std::uint32_t> slots(cap, UINT32_MAX);
    std::vector<std::int64_t> row(w);
    mpq_class product;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) {
            for (std::size_t k = 0; k < w; ++k)
                row[k] = a.row(i)[k] + b.row(j)[k];
            const bool whole = a.coeffs[i].get_den() == 1 && b.coeffs[j].get_den() == 1;
            if (whole) { // the usual case: integers multiply without the cross gcds of a fraction
                mpz_mul(product.get_num_mpz_t(), a.coeffs[i].get_num_mpz_t(), b.coeffs[j].get_num_mpz_t());
                // product is reused from one pair to the next, so a denominator left from an
                // earlier fraction must be reset.
                mpz_set_ui(product.get_den_mpz_t(), 1);
            } else {
                mpq_mul(product.get_mpq_t(), a.coeffs[i].get_mpq_t(), b.coeffs[j].get_mpq_t());
            }
            // Probing ends at an equal row or an empty slot. An empty slot always exists because
            // the table is never more than half full.
            std::size_t s = row_hash(row.data(), w) & (cap - 1);
            while (slots[s] != UINT32_MAX && !std::equal(row.begin(), row.end(), out.row(slots[s])))
                s = (s + 1) & (cap - 1);
            if (slots[s] != UINT32_MAX) {
                // A coefficient that reaches 0 stays in the table, since a later product may add
                // to the same row again.
                mpq_class &c = out.coeffs[slots[s]];
                // With both denominators 1 the numerators can be added directly, and the sum is
                // still in lowest terms.
                if (whole && c.get_den() == 1)
                    mpz_add(c.get_num_mpz_t(), c.get_num_mpz_t(), product.get_num_mpz_t());
                else
                    c += product;
                continue;
            }
            slots[s] = static_cast<std::uint32_t>(out.size());
            out.exps.insert(out.exps.end(), row.begin(), row.end());
            out.coeffs.push_back(product);
            if (2 * out.size() > cap) { // keep the table at most half full
                cap *= 2;
                slots.assign(cap, UINT32_MAX);
                // The rows in out are all distinct, so moving them to the larger table needs only
                // a free slot and no comparison.
                for (std::size_t t = 0; t < out.size(); ++t) {
                    std::size_t u = row_hash(out.row(t), w) & (cap - 1);
                    while (slots[u] != UINT32_MAX)
                        u = (u + 1) & (cap - 1);
                    slots[u] = static_cast<std::uint32_t>(t);
                }
            }
        }
    }
    // Cancelled terms are removed only now. For (x + 1) * (x - 1) the row of x collects -1 and 1,
    // ends at 0 and is dropped, leaving x^2 and -1.
    Monomials kept;
    kept.width = w;
    for (std::size_t t = 0; t < out.size(); ++t) {
        if (out.coeffs[t] == 0)
            continue;
        kept.exps.insert(kept.exps.end(), out.row(t), out.row(t) + w);
        kept.coeffs.push_back(std::move(out.coeffs[t]));
    }
    return kept;
}

// The canonical sum of the monomials, built as expr_add of the expr_mul of each term's factors
// would build it: distinct atoms each give one power, the powers ordered, the coefficient in front
// unless it is 1, and the terms (all distinct) ordered.
Expr monomials_to_expr(const Monomials &m, const Atoms &atoms) {
    // make_list is handed lists that are already in order, so the sorting and the special cases
    // for short lists have to be done here.
    std::vector<Expr> terms;
    terms.reserve(m.size());
    for (std::size_t t = 0; t < m.size(); ++t) {
        std::vector<Expr> factors;
        const bool unit = m.coeffs[t] == 1;
        if (!unit)
            factors.push_back(Expr::number(m.coeffs[t]));
        // An exponent of 0, including one that came from x * x^-1, leaves no factor behind.
        for (std::size_t k = 0; k < m.width; ++k)
            if (m.row(t)[k] != 0)
                factors.push_back(expr_pow(atoms.list[k], Expr::number(mpq_class(mpz_class(m.row(t)[k])))));
        // Sorting starts after the coefficient, if there is one, so that it stays in front.
        std::stable_sort(factors.begin() + (unit ? 0 : 1), factors.end(), ExprLess{});
        // A lone factor stands for itself and is not wrapped in a product. An empty list means
        // coefficient 1 with no atoms, which is the number 1.
        if (factors.size() == 1)
            terms.push_back(std::move(factors[0]));
        else if (factors.empty())
            terms.push_back(Expr::integer(1));
        else
            terms.push_back(Expr::make_list(ExprKind::Mul, std::move(factors)));
    }
    // No terms are left when everything cancelled, so the sum is 0.
    if (terms.empty())
        return Expr::integer(0);
    if (terms.size() == 1)
        return std::move(terms[0]);
    std::stable_sort(terms.begin(), terms.end(), ExprLess{});
    return Expr::make_list(ExprKind::Add, std::move(terms));
}

// One multiplication step's refusals, before any product is formed: too many products, or the work
// limit at one step per product.
PyResultOf<void> check_step(std::size_t ta, std::size_t tb, std::uint64_t steps) {
    // The steps are passed in separately because the two multiplication paths charge different
    // amounts for the same number of products.
    if (ta * tb > kMaxExpandProducts)
        return fail(too_many_terms());
    return count_work_steps(steps);
}

PyResultOf<void> check_result(std::size_t terms) {
    if (terms > kMaxExpandTerms)
        return fail(too_many_terms());
    return {};
}

// a * b on monomials; none when either side is not a sum of monomials.
std::optional<PyResultOf<Expr>> expand_monomial_product(const Expr &a, const Expr &b) {
    // The result has two levels: an empty optional means that this path does not apply and the
    // caller should try the general one, while an error inside it is a refusal that must be passed
    // on.
    Atoms atoms;
    auto ra = read_monomials(a, atoms);
    if (!ra)
        return std::nullopt;
    auto rb = read_monomials(b, atoms);
    if (!rb)
        return std::nullopt;
    if (auto ok = check_step(ra->size(), rb->size(), ra->size() * rb->size()); !ok)
        return PyResultOf<Expr>(fail(ok.error()));
    // Rows are laid out only after both sides have been read. b can add atoms of its own, and both
    // need the final number of columns.
    Monomials m = multiply(dense(*ra, atoms.list.size()), dense(*rb, atoms.list.size()));
    if (auto ok = check_result(m.size()); !ok)
        return PyResultOf<Expr>(fail(ok.error()));
    return PyResultOf<Expr>(monomials_to_expr(m, atoms));
}

// q**n for a sum q of monomials, kept as monomials between the steps; none when q is not one.
std::optional<PyResultOf<Expr>> expand_monomial_power(const Expr &q, long n) {
    Atoms atoms;
    auto rq = read_monomials(q, atoms);
    if (!rq)
        return std::nullopt;
    const Monomials base = dense(*rq, atoms.list.size());
    // Starts from the number 1, a single row of zero exponents with coefficient 1.
    Monomials acc;
    acc.width = base.width;
    acc.exps.assign(base.width, 0);
    acc.coeffs.emplace_back(1);
    // Multiplies by the base one step at a time so that the limits are checked at every size on
    // the way. For (x + 1)^3 the sizes go 1, 2, 3, 4 and the work charged is 2 + 4 + 6 = 12 steps.
    for (long i = 0; i < n; ++i) {
        if (auto ok = check_step(acc.size(), base.size(), acc.size() * base.size()); !ok)
            return PyResultOf<Expr>(fail(ok.error()));
        acc = multiply(acc, base);
        if (auto ok = check_result(acc.size()); !ok)
            return PyResultOf<Expr>(fail(ok.error()));
    }
    return PyResultOf<Expr>(monomials_to_expr(acc, atoms));
}

// The work of forming each product with expr_mul: one step per product and one per factor.
std::uint64_t product_steps(std::span<const Expr> ta, std::span<const Expr> tb) {
    // Every factor of a is handled once for each term of b, and the other way round. For x*y + 3
    // times z, that is 2 products, 3 * 1 factors from the left and 1 * 2 from the right, 7 steps
    // in all.
    std::uint64_t fa = 0;
    std::uint64_t fb = 0;
    for (const Expr &x : ta)
        fa += factors_of(x).size();
    for (const Expr &y : tb)
        fb += factors_of(y).size();
    return ta.size() * tb.size() + fa * tb.size() + fb * ta.size();
}

} // namespace

// Both sides must already be expanded, because only their top-level terms are multiplied out. The
// monomial path is tried first, and its errors are returned as they are; the general path builds
// every product as an expression.
PyResultOf<Expr> expand_product(const Expr &a, const Expr &b) {
    // 1 times an expanded b is b itself: each term times 1 and the same terms collected again.
    if (a.is_number(1) && !(b.is(ExprKind::Add) && b.args().size() > kMaxExpandTerms)) {
        // The shortcut still charges one step per term, as the monomial path would. A sum over the
        // term limit does not come this way and meets the checks below.
        QUVO_CHECK(count_work_steps(terms_of(b).size()));
        return b;
    }
    if (auto fast = expand_monomial_product(a, b))
        return std::move(*fast);
    auto ta = terms_of(a);
    auto tb = terms_of(b);
    // The check comes before the reserve, so a refused product allocates no list.
    QUVO_CHECK(check_step(ta.size(), tb.size(), product_steps(ta, tb)));
    std::vector<Expr> products;
    products.reserve(ta.size() * tb.size());
    for (const Expr &x : ta)
        for (const Expr &y : tb)
            products.push_back(expr_mul({x, y}));
    Expr out = expr_add(std::move(products));
    if (out.is(ExprKind::Add))
        QUVO_CHECK(check_result(out.args().size()));
    return out;
}

// Works from the leaves up: children are expanded first and then combined, and the first error
// ends the whole expansion.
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
        // The terms are counted after like terms have been collected, so a long sum that cancels
        // down is still accepted.
        Expr out = expr_add(std::move(terms));
        if (out.is(ExprKind::Add) && out.args().size() > kMaxExpandTerms)
            return fail(too_many_terms());
        return out;
    }
    case ExprKind::Mul: {
        // Factors are multiplied in one at a time, so each partial product must respect the
        // limits, not just the last one. The first step, with acc = 1, takes the shortcut in
        // expand_product.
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
        // Only a sum to an integer power from 1 to 64 is multiplied out. Others, such as (x +
        // 1)^-2 or (x + 1)^65, stay powers of the expanded base.
        if (q->is(ExprKind::Add) && p.is_integer() && p.num() > 0 && p.num() <= kMaxExpandPower) {
            const long n = p.num().get_num().get_si();
            if (auto fast = expand_monomial_power(*q, n))
                return std::move(*fast);
            // Reached when the base has a factor that is not a monomial factor, such as exp(x).
            // The same repeated multiplication then runs on whole expressions.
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

// All pairs are replaced at the same time, since a replacement is not searched again: x to y
// together with y to x swaps the two. If a name is listed twice, its first pair wins. Parents are
// rebuilt through the constructors, so the result is canonical.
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
    // Entry k is the coefficient of x^k and becomes c / (k + 1) * x^(k + 1). The list 4, 0, 3
    // gives 4*x + 0 + x^3. The division is exact, and no constant of integration is added.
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
    // Splits the term into factors free of x, which are carried along as the constant c, and the
    // one factor g that contains x.
    std::vector<Expr> others;
    std::optional<Expr> g;
    for (const Expr &f : factors_of(t)) {
        if (!depends_on(f, x)) {
            others.push_back(f);
            continue;
        }
        // A second factor with x would need integration by parts, so x*sin(x) is refused here.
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
    // The argument is expanded only to read its coefficients, so that 2*(x + 1) is seen as linear;
    // the answer keeps it as written.
    auto ue = QUVO_TRY(expr_expand(*u));
    auto lin = QUVO_TRY(expr_poly_terms_counted(ue, x));
    // The list is b, a with the lowest power first, so two entries mean degree 1. The slope a is
    // divided by below and must not be 0.
    if (!lin || lin->size() != 2 || (*lin)[1].is_number(0))
        return fail(non_polynomial());
    Expr anti = *kind == FuncKind::Sin   ? expr_neg(expr_apply(FuncKind::Cos, *u))
                : *kind == FuncKind::Cos ? expr_apply(FuncKind::Sin, *u)
                                         : expr_apply(FuncKind::Exp, *u);
    // Dividing by the slope undoes the chain rule: 3*sin(2*x + 1) gives 3 * -cos(2*x + 1) / 2.
    return expr_div(expr_mul({std::move(c), std::move(anti)}), (*lin)[1]);
}

} // namespace

PyResultOf<Expr> integrate_polynomial(const Expr &e, std::string_view x) {
    // The expression is expanded first so that products of sums become separate terms. It is then
    // tried as one polynomial, and only if that fails is it integrated term by term.
    auto f = QUVO_TRY(expr_expand(e));
    auto whole = QUVO_TRY(expr_poly_terms_counted(f, x));
    if (whole)
        return integrate_coeff_list(*whole, x);
    std::vector<Expr> poly_terms;
    std::vector<Expr> parts;
    // Polynomial terms are set aside and the others must match a known form, or the whole integral
    // is refused. For x^2 + sin(x), sin(x) gives -cos(x) at once and x^2 waits for the step below.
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
        // The polynomial terms are added up and integrated as one coefficient list.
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
    // Each integral is the integrand of the next, so the first argument is the innermost variable.
    for (const Value &a : args) {
        // A tuple of three is a definite integral given as variable, lower limit and upper limit.
        // Any other argument must be usable as a variable name.
        if (a.is(ValueKind::Tuple) && a.tuple().items.size() == 3) {
            const auto &items = a.tuple().items;
            auto name = QUVO_TRY(value_to_var_name(items[0]));
            auto low = QUVO_TRY(value_to_expr(items[1]));
            auto high = QUVO_TRY(value_to_expr(items[2]));
            auto big_f = QUVO_TRY(integrate_polynomial(cur, name));
            const SubsPair hi[] = {{name, std::move(high)}};
            const SubsPair lo[] = {{name, std::move(low)}};
            // The value is F(high) - F(low), and x over 0 to 2 gives 4/2 - 0 = 2. Limits may
            // themselves be expressions, even with the same variable in them, because expr_subs
            // does not look inside what it puts in.
            cur = expr_add({expr_subs(big_f, hi), expr_neg(expr_subs(big_f, lo))});
        } else {
            auto name = QUVO_TRY(value_to_var_name(a));
            auto next = QUVO_TRY(integrate_polynomial(cur, name));
            cur = std::move(next);
        }
    }
    // A last expansion collects like terms left by the limits before the result is turned into a
    // value.
    auto out = QUVO_TRY(expr_expand(cur));
    return expr_to_checked_value(std::move(out));
}

} // namespace quvo
