// An expression as coefficients by powers of one symbol.
#include "poly.hpp"
#include "sym_calc.hpp"

namespace quvo {

// Rewrites an expression tree as a list of coefficients, themselves expressions, indexed by the
// power of one symbol. poly_terms recurses through sums, products and powers, and takes a subtree
// without the symbol as one constant coefficient. It runs either uncounted, or with an error slot
// that makes counted_mul charge work steps and cap the coefficient size. expr_to_poly uses the
// uncounted run and accepts the list only if each coefficient is a plain number.
bool expr_has_symbol(const Expr &e, std::string_view name) {
    switch (e.kind()) {
    case ExprKind::Symbol:
        return e.name() == name;
    case ExprKind::Add:
    case ExprKind::Mul:
    case ExprKind::Pow:
    case ExprKind::Func:
        for (const Expr &x : e.args())
            if (expr_has_symbol(x, name))
                return true;
        return false;
    default:
        return false;
    }
}

std::vector<Expr> expr_poly_mul(const std::vector<Expr> &a, const std::vector<Expr> &b) {
    // Two empty lists would wrap this size; the lists poly_terms builds hold at least one entry.
    std::vector<Expr> out(a.size() + b.size() - 1, Expr::integer(0));
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j)
            out[i + j] = expr_add_pair(out[i + j], expr_mul_pair(a[i], b[j]));
    return out;
}

namespace {

// Counts one work step per coefficient product when `err` is given; the first refusal lands there.
std::optional<std::vector<Expr>> counted_mul(const std::vector<Expr> &a, const std::vector<Expr> &b,
                                             std::optional<PyError> *err) {
    // Steps are charged before the product is formed, so a refusal comes ahead of the costly work.
    // Lists of 3 and 4 entries cost 12 steps.
    if (err) {
        for (std::size_t k = 0; k < a.size() * b.size(); ++k)
            if (auto step = count_work_step(); !step) {
                *err = step.error();
                return std::nullopt;
            }
    }
    auto out = expr_poly_mul(a, b);
    if (err)
        for (const Expr &c : out)
            if (c.is(ExprKind::Add) && c.args().size() > kMaxExpandTerms) {
                *err = PyError::unsupported("polynomial has too many terms");
                return std::nullopt;
            }
    return out;
}

std::optional<std::vector<Expr>> poly_terms(const Expr &e, std::string_view gen,
                                            std::optional<PyError> *err) {
    // Besides handling constants, this means the cases below see only subtrees that contain gen: a
    // Symbol is gen itself, and a Func of gen falls to the default and is not polynomial.
    if (!expr_has_symbol(e, gen))
        return std::vector<Expr>{e};
    switch (e.kind()) {
    case ExprKind::Symbol:
        return std::vector<Expr>{Expr::integer(0), Expr::integer(1)};
    case ExprKind::Add: {
        std::vector<Expr> acc{Expr::integer(0)};
        for (const Expr &t : e.args()) {
            auto lt = poly_terms(t, gen, err);
            if (!lt)
                return std::nullopt;
            if (lt->size() > acc.size())
                acc.resize(lt->size(), Expr::integer(0));
            for (std::size_t k = 0; k < lt->size(); ++k)
                acc[k] = expr_add_pair(acc[k], (*lt)[k]);
        }
        return acc;
    }
    case ExprKind::Mul: {
        std::vector<Expr> acc{Expr::integer(1)};
        for (const Expr &f : e.args()) {
            auto lf = poly_terms(f, gen, err);
            // Each list is one longer than its degree bound, so the sizes minus 2 give the degree
            // of the product. The check runs before the multiplication.
            if (!lf || acc.size() + lf->size() - 2 > kMaxPolyDegree)
                return std::nullopt;
            auto next = counted_mul(acc, *lf, err);
            if (!next)
                return std::nullopt;
            acc = std::move(*next);
        }
        return acc;
    }
    case ExprKind::Pow: {
        const Expr &x = e.exponent();
        // The range check also makes the later conversion to unsigned long exact. Negative,
        // fractional and symbolic exponents are not polynomial.
        if (!x.is_integer() || x.num() < 0 || x.num() > kMaxPolyPower)
            return std::nullopt;
        auto lb = poly_terms(e.base(), gen, err);
        if (!lb)
            return std::nullopt;
        const unsigned long n = mpz_get_ui(x.num().get_num_mpz_t());
        // Refuses before any multiplication: (x**3 + 1)**400 has 4 base entries, and 3 * 400 =
        // 1200 passes 1024.
        if ((lb->size() - 1) * n > kMaxPolyDegree)
            return std::nullopt;
        std::vector<Expr> acc{Expr::integer(1)};
        for (unsigned long i = 0; i < n; ++i) {
            auto next = counted_mul(acc, *lb, err);
            if (!next)
                return std::nullopt;
            acc = std::move(*next);
        }
        return acc;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<std::vector<Expr>> expr_poly_terms(const Expr &e, std::string_view gen) {
    return poly_terms(e, gen, nullptr);
}

PyResultOf<std::optional<std::vector<Expr>>> expr_poly_terms_counted(const Expr &e, std::string_view gen) {
    std::optional<PyError> err;
    auto terms = poly_terms(e, gen, &err);
    // A refusal also comes back as an empty result, so err must be looked at first; otherwise it
    // would read as "not polynomial".
    if (err)
        return fail(std::move(*err));
    return terms;
}

std::expected<Poly, ToPolyFailure> expr_to_poly(const Expr &e, const Expr &gen) {
    auto terms = expr_poly_terms(e, gen.name());
    if (!terms)
        return std::unexpected(ToPolyFailure::NotPolynomial);
    std::vector<mpq_class> coeffs;
    coeffs.reserve(terms->size());
    for (const Expr &t : *terms) {
        // A symbolic coefficient ends here: x*y in x gives [0, y], and y is not a Number.
        if (!t.is(ExprKind::Number))
            return std::unexpected(ToPolyFailure::NotRational);
        coeffs.push_back(t.num());
    }
    // The list may end in zeros, as when leading terms cancel; poly_from_coeffs trims them.
    return poly_from_coeffs(std::move(coeffs), gen);
}

} // namespace quvo
