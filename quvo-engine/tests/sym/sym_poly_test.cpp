// Exact polynomial arithmetic and the polynomial form of an expression.
#include "sym/poly.hpp"

#include "sym_test_util.hpp"

#include <gtest/gtest.h>

namespace quvo {
namespace {

using namespace symtest;

// x is the usual generator. y serves as a symbol inside coefficients and as a second generator in
// the equality test.
const Expr x = S("x");
const Expr y = S("y");

// A polynomial in x from coefficients, lowest degree first: P({1, 0, 2}) is 2*x**2 + 1.
Poly P(std::initializer_list<mpq_class> cs) {
    return poly_from_coeffs(std::vector<mpq_class>(cs), x);
}
// Prints the highest degree first, the reverse of the order `P` takes.
std::string text(const Poly &p) {
    return expr_to_string(poly_as_expr(p));
}
// The two-argument constructor does not reduce the fraction, so pass lowest terms with a positive
// denominator; otherwise comparisons can go wrong.
mpq_class q(long n, long d) {
    return mpq_class(n, d);
}

TEST(Poly, Arithmetic) {
    struct Row {
        const char *name;
        Poly got;
        const char *want;
    };
    // `P({})` is the zero polynomial. Division keeps a rest: x**2 + 1 = (x + 1)*(x - 1) + 2. The
    // gcd is made monic, so 2*x + 2 with zero gives x + 1, and two zeros give zero. Integration
    // uses 0 as its constant: 1 + 3*x**2 becomes x**3 + x. The square-free part drops both
    // repetition and scale, so 2*(x + 1)**2 becomes x + 1.
    const std::vector<Row> rows = {
        {"from coeffs trims", P({1, 2, 0, 0}), "2*x + 1"},
        {"(x + 1) + -x", poly_add(P({1, 1}), P({0, -1})), "1"},
        {"x + -x", poly_add(P({0, 1}), P({0, -1})), "0"},
        {"negation", poly_neg(P({1, -2})), "2*x - 1"},
        {"product", poly_mul(P({1, 1}), P({-1, 1})), "x**2 - 1"},
        {"product with zero", poly_mul(P({}), P({1, 1})), "0"},
        {"(x + 1)**0", poly_pow(P({1, 1}), 0), "1"},
        {"0**0", poly_pow(P({}), 0), "1"},
        {"(x + 1)**3", poly_pow(P({1, 1}), 3), "x**3 + 3*x**2 + 3*x + 1"},
        {"quotient (x**2 - 1)/(x - 1)", poly_div_rem(P({-1, 0, 1}), P({-1, 1})).first, "x + 1"},
        {"remainder (x**2 - 1)/(x - 1)", poly_div_rem(P({-1, 0, 1}), P({-1, 1})).second, "0"},
        {"quotient x/x**2", poly_div_rem(P({0, 1}), P({0, 0, 1})).first, "0"},
        {"remainder x/x**2", poly_div_rem(P({0, 1}), P({0, 0, 1})).second, "x"},
        {"quotient x**2/(2x)", poly_div_rem(P({0, 0, 1}), P({0, 2})).first, "x/2"},
        {"remainder of a quotient with a rest", poly_div_rem(P({1, 0, 1}), P({1, 1})).second, "2"},
        {"gcd", poly_gcd(P({-1, 0, 1}), P({1, 2, 1})), "x + 1"},
        {"gcd with zero", poly_gcd(P({2, 2}), P({})), "x + 1"},
        {"gcd of zero and zero", poly_gcd(P({}), P({})), "0"},
        {"monic", poly_monic(P({1, 2})), "x + 1/2"},
        {"monic zero", poly_monic(P({})), "0"},
        {"diff of a constant", poly_diff(P({5})), "0"},
        {"diff", poly_diff(P({1, 3, 0, 4})), "12*x**2 + 3"},
        {"integrate", poly_integrate(P({1, 0, 3})), "x**3 + x"},
        {"integrate zero", poly_integrate(P({})), "0"},
        {"sqf part", poly_sqf_part(P({2, 4, 2})), "x + 1"},
        {"sqf part of a constant", poly_sqf_part(P({5})), "1"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(text(row.got), row.want);
        // The invariant of each result: the last stored coefficient is nonzero, and zero is stored
        // as an empty list. Without it the degree could not be read from the list's length.
        EXPECT_TRUE(row.got.coeffs.empty() || row.got.coeffs.back() != 0);
    }
}

TEST(Poly, AllCoeffsAndEvaluation) {
    // Zero yields a single 0 here, although its stored list is empty. The next line shows that
    // this function returns the highest degree first, so {1, 0, 2} comes back as {2, 0, 1}.
    EXPECT_EQ(poly_all_coeffs(P({})), (std::vector<mpq_class>{0}));
    EXPECT_EQ(poly_all_coeffs(P({1, 0, 2})), (std::vector<mpq_class>{2, 0, 1}));
    // (1/2)**2 + 1 = 5/4, computed in exact rationals.
    EXPECT_EQ(poly_eval_at(P({1, 0, 1}), q(1, 2)), q(5, 4));
    EXPECT_EQ(poly_eval_at(P({}), q(3, 1)), 0);
}

TEST(Poly, SquareFreeDecomposition) {
    struct Row {
        const char *name;
        Poly p;
        const char *lc;
        std::vector<std::pair<std::string, std::uint64_t>> factors;
    };
    // x**2*(x + 1)**3 = x**5 + 3x**4 + 3x**3 + x**2
    const std::vector<Row> rows = {
        {"2(x + 1)**2", P({2, 4, 2}), "2", {{"x + 1", 2}}},
        {"x**3 - x", P({0, -1, 0, 1}), "1", {{"x**3 - x", 1}}},
        {"x**2 (x + 1)**3", P({0, 0, 1, 3, 3, 1}), "1", {{"x", 2}, {"x + 1", 3}}},
        {"constant", P({5}), "5", {}},
        {"zero", P({}), "0", {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto [lc, factors] = poly_sqf_list(row.p);
        EXPECT_EQ(lc.get_str(), row.lc);
        std::vector<std::pair<std::string, std::uint64_t>> got;
        for (const auto &[f, m] : factors)
            got.emplace_back(text(f), m);
        EXPECT_EQ(got, row.factors);
    }
}

// Equality compares generators and coefficients, including the expression coefficients.
TEST(Poly, StructuralEquality) {
    EXPECT_TRUE(poly_eq(P({1, 1}), P({1, 1})));
    EXPECT_FALSE(poly_eq(P({1, 1}), P({1, 2})));
    // The coefficients are the same, so only the generator can make these differ.
    EXPECT_FALSE(poly_eq(P({1, 1}), poly_from_coeffs({1, 1}, y)));
    // Built directly because sqrt(2) is irrational and cannot go through `P`. `a` and `b` differ
    // only in these expression coefficients, so an equality test that skipped them would call the
    // two equal.
    Poly a{{}, x, {neg(sqrt_(N(2))), N(1)}};
    Poly b{{}, x, {neg(sqrt_(N(3))), N(1)}};
    EXPECT_FALSE(poly_eq(a, b));
    EXPECT_TRUE(poly_eq(a, Poly{{}, x, {neg(sqrt_(N(2))), N(1)}}));
    EXPECT_EQ(text(a), "x - sqrt(2)");
}

TEST(PolyForm, CoefficientsByPower) {
    struct Row {
        const char *name;
        Expr e;
        const char *gen;
        std::optional<std::vector<std::string>> want;
    };
    using V = std::vector<std::string>;
    // Terms run from power 0 upward. An expression without the generator is one constant term,
    // even y*sin(y). Cancelled powers keep their place: x*(x + 1) - x**2 gives 0, 1, 0. Negative,
    // fractional or symbolic powers of x, and x inside an exponent or a function, give no result.
    const std::vector<Row> rows = {
        {"no generator", mul({y, fn(FuncKind::Sin, y)}), "x", V{"y*sin(y)"}},
        {"x*y + y**2", add({mul({x, y}), pw(y, N(2))}), "x", V{"y**2", "y"}},
        {"(x + 1)**2", pw(add({x, N(1)}), N(2)), "x", V{"1", "2", "1"}},
        {"x*(x + 1) - x**2", add({mul({x, add({x, N(1)})}), neg(pw(x, N(2)))}), "x", V{"0", "1", "0"}},
        {"x**513", pw(x, N(513)), "x", std::nullopt},
        {"1/x", pw(x, N(-1)), "x", std::nullopt},
        {"sqrt(x)", sqrt_(x), "x", std::nullopt},
        {"x**y", pw(x, y), "x", std::nullopt},
        {"2**x", pw(N(2), x), "x", std::nullopt},
        {"sin(x)", fn(FuncKind::Sin, x), "x", std::nullopt},
        {"names are bytes", S("X"), "x", V{"X"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto terms = expr_poly_terms(row.e, row.gen);
        // Both sides must agree on whether a form exists before either is dereferenced.
        ASSERT_EQ(terms.has_value(), row.want.has_value());
        if (!terms)
            continue;
        V got;
        for (const Expr &t : *terms)
            got.push_back(expr_to_string(t));
        EXPECT_EQ(got, *row.want);
    }
    // The highest accepted power: 512 gives 513 terms, counting power 0, while x**513 is refused
    // in the table above.
    EXPECT_EQ(expr_poly_terms(pw(x, N(512)), "x")->size(), 513u);
}

TEST(PolyForm, ToPoly) {
    auto p = expr_to_poly(pw(add({x, N(1)}), N(2)), x);
    ASSERT_TRUE(p);
    EXPECT_EQ(text(*p), "x**2 + 2*x + 1");
    // The same expression gave three terms in the table above. Here the cancelled x**2 term is
    // trimmed, leaving coefficients 0 and 1.
    auto trimmed = expr_to_poly(add({mul({x, add({x, N(1)})}), neg(pw(x, N(2)))}), x);
    ASSERT_TRUE(trimmed);
    EXPECT_EQ(trimmed->coeffs.size(), 2u);
    // The two failures differ: x*y + y**2 is a polynomial in x, but its coefficients y and y**2
    // are not rational numbers, while sin(x) has no polynomial form at all.
    EXPECT_EQ(expr_to_poly(add({mul({x, y}), pw(y, N(2))}), x).error(), ToPolyFailure::NotRational);
    EXPECT_EQ(expr_to_poly(fn(FuncKind::Sin, x), x).error(), ToPolyFailure::NotPolynomial);
}

} // namespace
} // namespace quvo
