// Truncated Taylor series of expressions and the derivatives built on them.
#include "sym/sym_derivative.hpp"
#include "sym/sym_taylor.hpp"

#include "sym_test_util.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace quvo {
namespace {

using namespace symtest;
using F = FuncKind;
using Seeds = std::map<std::string, std::pair<double, double>>;

// Checks the Taylor coefficients that expr_taylor_eval computes when its symbols move along a
// line, and the partial derivatives that expr_derivative_at returns. The function here turns a
// table of names with a value and a slope into the resolver through which the evaluator asks for
// its symbols. One group of tests compares coefficients, another the kind of failure, and the last
// shows how such failures reach a caller of the derivative function as a PyError.
SeedResolver seeds(Seeds table) {
    return [table = std::move(table)](std::string_view name) -> std::optional<std::pair<double, double>> {
        // The map has no transparent comparator, so the lookup needs a real std::string made from
        // the view.
        auto it = table.find(std::string(name));
        // A missing name is reported and not seeded with zero; the "unknown symbol" row of the
        // failure table relies on this to get Undefined.
        if (it == table.end())
            return std::nullopt;
        return it->second;
    };
}

const Expr x = S("x");
const Expr y = S("y");

TEST(TaylorEval, Coefficients) {
    struct Row {
        const char *name;
        Expr e;
        Seeds at;
        // Highest order wanted; the series has n + 1 coefficients, so order 0 gives a single
        // value.
        std::size_t n;
        TaylorSeries want;
    };
    // A seed {value, slope} stands for value + slope*t, and entry k is the coefficient of t**k,
    // not the k-th derivative. For (x + 1)**3 at {1, 1} that is (2 + t)**3 = 8 + 12*t + 6*t**2 +
    // t**3.
    const std::vector<Row> rows = {
        {"x*x", mul({x, x}), {{"x", {3, 1}}}, 2, {9, 6, 1}},
        {"sin", fn(F::Sin, x), {{"x", {0, 1}}}, 3, {0, 1, 0, -1.0 / 6}},
        {"exp", fn(F::Exp, x), {{"x", {0, 1}}}, 3, {1, 1, 0.5, 1.0 / 6}},
        {"cos", fn(F::Cos, x), {{"x", {0, 1}}}, 2, {1, 0, -0.5}},
        {"Abs left of zero", fn(F::Abs, x), {{"x", {-2, 1}}}, 2, {2, -1, 0}},
        {"order 0 ignores the slope", mul({N(3), x}), {{"x", {2, 5}}}, 0, {6}},
        {"integer power by repeated products", pw(add({x, N(1)}), N(3)), {{"x", {1, 1}}}, 3, {8, 12, 6, 1}},
        {"reciprocal", pw(x, N(-1)), {{"x", {2, 1}}}, 2, {0.5, -0.25, 0.125}},
        {"log", fn(F::Log, x), {{"x", {1, 1}}}, 3, {0, 1, -0.5, 1.0 / 3}},
        {"atan", fn(F::Atan, x), {{"x", {0, 1}}}, 3, {0, 1, 0, -1.0 / 3}},
        {"sinh", fn(F::Sinh, x), {{"x", {0, 1}}}, 3, {0, 1, 0, 1.0 / 6}},
        {"two symbols", mul({x, y}), {{"x", {2, 1}}, {"y", {3, 0}}}, 1, {6, 3}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto got = expr_taylor_eval(row.e, seeds(row.at), row.n);
        ASSERT_TRUE(got.has_value());
        // Ends the test on a wrong length, because the loop below indexes the result by the wanted
        // size.
        ASSERT_EQ(got->size(), row.want.size());
        for (std::size_t k = 0; k < row.want.size(); ++k)
            EXPECT_DOUBLE_EQ((*got)[k], row.want[k]) << "coefficient " << k;
    }
}

TEST(TaylorEval, AsinDerivativeAwayFromTheEdge) {
    auto got = expr_taylor_eval(fn(F::Asin, x), seeds({{"x", {0.5, 1}}}), 1);
    ASSERT_TRUE(got.has_value());
    EXPECT_DOUBLE_EQ((*got)[0], 0.5235987755982989);
    EXPECT_NEAR((*got)[1], 1.1547005383792517, 1e-15);
    auto acos = expr_taylor_eval(fn(F::Acos, x), seeds({{"x", {0.5, 1}}}), 1);
    ASSERT_TRUE(acos.has_value());
    EXPECT_DOUBLE_EQ((*acos)[0], std::acos(0.5));
    EXPECT_NEAR((*acos)[1], -1.1547005383792517, 1e-15);
}

TEST(TaylorEval, Failures) {
    using FE = FloatEvalFailure;
    // 2**32 is one more than an unsigned 32-bit integer holds. At x = 1 the power itself would be
    // 1, so Overflow here comes from the size of the exponent and not of the result.
    const Expr big = Expr::number(mpq_class(mpz_class(1) << 32));
    struct Row {
        const char *name;
        Expr e;
        double at;
        FE want;
    };
    const std::vector<Row> rows = {
        {"sqrt at 0", sqrt_(x), 0, FE::ZeroDivision},
        {"sqrt below 0", sqrt_(x), -1, FE::NotReal},
        {"x**(3/2) at 0", pw(x, Q(3, 2)), 0, FE::ZeroDivision},
        {"x**-1 at 0", pw(x, N(-1)), 0, FE::ZeroDivision},
        {"x**(2**32)", pw(x, big), 1, FE::Overflow},
        {"x**(-2**32)", pw(x, neg(big)), 1, FE::Overflow},
        {"log at 0", fn(F::Log, x), 0, FE::ZeroDivision},
        {"log below 0", fn(F::Log, x), -1, FE::NotReal},
        {"asin at 1", fn(F::Asin, x), 1, FE::NotReal},
        {"acos at -1", fn(F::Acos, x), -1, FE::NotReal},
        {"Abs at 0", fn(F::Abs, x), 0, FE::Undefined},
        {"x**y with x at -1", pw(x, y), -1, FE::NotReal},
        {"x**y with x at 0", pw(x, y), 0, FE::ZeroDivision},
        {"unknown symbol", add({x, S("z")}), 1, FE::Undefined},
        {"zoo", Expr::zoo(), 1, FE::Undefined},
        {"nan", Expr::nan(), 1, FE::Undefined},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Order 2 matters for x**(3/2) at 0: the value and first derivative exist there, but the
        // second, 3/4 * x**(-1/2), does not. y is held at 2, yet x**y still fails at -1 and 0,
        // because a symbolic exponent is not treated as the integer it happens to equal.
        auto got = expr_taylor_eval(row.e, seeds({{"x", {row.at, 1}}, {"y", {2, 0}}}), 2);
        ASSERT_FALSE(got.has_value());
        EXPECT_EQ(got.error(), row.want);
    }
}

TEST(MultiIndices, LexicographicOrder) {
    using I = std::vector<std::vector<std::uint32_t>>;
    // The arguments are the number of variables and the total order, so the entries of each inner
    // list add up to the second argument.
    EXPECT_EQ(multi_indices(1, 3), (I{{3}}));
    EXPECT_EQ(multi_indices(2, 2), (I{{0, 2}, {1, 1}, {2, 0}}));
    EXPECT_EQ(multi_indices(3, 1), (I{{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}));
}

TEST(ExprDerivativeAt, OrdersOfOneAndSeveralVariables) {
    const std::vector<std::string> xy{"x", "y"};
    const std::vector<std::string> only_x{"x"};
    const std::vector<double> at2{2.0};
    const std::vector<std::uint32_t> none{0};
    const std::vector<std::uint32_t> second{2};
    EXPECT_EQ(expr_derivative_at(pw(x, N(3)), only_x, at2, none).value(), 8.0);
    // (2 + t)**3 has 6 as its t**2 coefficient, and 6 * 2! = 12 is the second derivative.
    EXPECT_EQ(expr_derivative_at(pw(x, N(3)), only_x, at2, second).value(), 12.0);
    // The mixed partial goes through least squares over ten directions.
    const std::vector<double> at{1.5, -0.5};
    const std::vector<std::uint32_t> mixed{1, 1};
    EXPECT_NEAR(expr_derivative_at(mul({x, y}), xy, at, mixed).value(), 1.0, 1e-12);
    EXPECT_NEAR(expr_derivative_at(mul({pw(x, N(2)), y}), xy, at, mixed).value(), 3.0, 1e-12);
    const std::vector<std::uint32_t> dy{0, 1};
    EXPECT_EQ(expr_derivative_at(mul({fn(F::Sin, x), y}), xy, std::vector<double>{0.0, 3.0}, dy).value(), 0.0);
}

TEST(ExprDerivativeAt, FailuresAreWordedForDerivatives) {
    const std::vector<std::string> only_x{"x"};
    const std::vector<std::uint32_t> first{1};
    auto pole = expr_derivative_at(pw(x, N(-1)), only_x, std::vector<double>{0.0}, first);
    ASSERT_FALSE(pole.has_value());
    EXPECT_EQ(pole.error(), PyError::zero_division());
    auto root = expr_derivative_at(sqrt_(x), only_x, std::vector<double>{-1.0}, first);
    ASSERT_FALSE(root.has_value());
    EXPECT_EQ(root.error(), PyError::value("the expression is not real there"));
}

} // namespace
} // namespace quvo
