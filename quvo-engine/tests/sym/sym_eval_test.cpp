// Float evaluation of expressions: the lenient evaluator with a resolver and the strict one the
// runtime's conversions use.
#include "sym/sym_eval.hpp"

#include "kernels/num_kernels.hpp"
#include "sym_test_util.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace quvo {
namespace {

using namespace symtest;
using F = FuncKind;

// The two symbols that the rows build expressions from. A row binds them through its `symbols` map
// under the same names, "x" and "y".
const Expr x = S("x");
const Expr y = S("y");
constexpr double kInf = std::numeric_limits<double>::infinity();

// Turns a table into a resolver. The table is moved into the lambda, so the resolver owns its data
// and stays valid after the argument is gone. A name not in the table gives nullopt, and the "free
// symbol" rows expect that to surface as `Undefined`.
SymbolResolver values(std::map<std::string, double> table) {
    return [table = std::move(table)](std::string_view name) -> std::optional<double> {
        auto it = table.find(std::string(name));
        if (it == table.end())
            return std::nullopt;
        return it->second;
    };
}

// `want` holds either a double or a failure, so one column covers both outcomes. A failure has to
// go through `failed()`.
struct Row {
    const char *name;
    Expr e;
    std::map<std::string, double> symbols;
    FloatEval want;
};

// The evaluator comes in as a function pointer, so both evaluators run through the same
// comparison.
void check(const std::vector<Row> &rows, FloatEval (*eval)(const Expr &, const SymbolResolver &)) {
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        FloatEval got = eval(row.e, values(row.symbols));
        // Must come before the dereferences below: once both sides agree on success or failure,
        // `*row.want` and `row.want.error()` are valid to read. A mismatch ends the whole table at
        // that row.
        ASSERT_EQ(got.has_value(), row.want.has_value());
        if (got)
            EXPECT_EQ(*got, *row.want); // exact: the same operations in the same order
        else
            EXPECT_EQ(got.error(), row.want.error());
    }
}

FloatEval failed(FloatEvalFailure f) {
    return std::unexpected(f);
}

TEST(FloatEval, LenientWithResolver) {
    using enum FloatEvalFailure;
    // The double nearest pi is not pi, so its sine is about 1.2e-16 rather than 0. The csc(pi) row
    // therefore expects a large finite value, about 8.2e15, and no pole.
    const double sin_pi = std::sin(3.141592653589793);
    // Lenient results may be infinite: log(0) gives -inf and exp(1000) gives +inf. Negative powers
    // of 0, csc(0) and cot(0) still fail with `ZeroDivision`. The last row fixes the order of
    // addition: 1 + 1e16 rounds to 1e16, so adding -1e16 leaves 0.0, while cancelling the large
    // terms first would give 1.0.
    check(
        {
            {"free symbol", add({x, N(1)}), {}, failed(Undefined)},
            {"pi*2", mul({N(2), Expr::pi()}), {}, 6.283185307179586},
            {"sqrt(2)", sqrt_(N(2)), {}, 1.4142135623730951},
            {"x**2 at -3", pw(x, N(2)), {{"x", -3}}, 9.0},
            {"1/x at 0", pw(x, N(-1)), {{"x", 0}}, failed(ZeroDivision)},
            {"x**y at 0, -1/2", pw(x, y), {{"x", 0}, {"y", -0.5}}, failed(ZeroDivision)},
            {"x**y at 0, 1/2", pw(x, y), {{"x", 0}, {"y", 0.5}}, 0.0},
            {"sqrt(x) at -4", sqrt_(x), {{"x", -4}}, failed(NotReal)},
            {"cbrt(x) at -8", pw(x, Q(1, 3)), {{"x", -8}}, failed(NotReal)},
            {"x**(5/2) at 4", pw(x, Q(5, 2)), {{"x", 4}}, 32.0},
            {"(-1)**(2**40) saturates", pw(x, Expr::number(mpq_class("1099511627776"))), {{"x", -1}}, -1.0},
            {"log(0)", fn(F::Log, x), {{"x", 0}}, -kInf},
            {"log(-1)", fn(F::Log, x), {{"x", -1}}, failed(NotReal)},
            {"asin(1.5)", fn(F::Asin, x), {{"x", 1.5}}, failed(NotReal)},
            {"asin(1)", fn(F::Asin, x), {{"x", 1}}, std::asin(1.0)},
            {"csc(0)", fn(F::Csc, x), {{"x", 0}}, failed(ZeroDivision)},
            {"cot(0)", fn(F::Cot, x), {{"x", 0}}, failed(ZeroDivision)},
            {"csc(pi)", fn(F::Csc, x), {{"x", 3.141592653589793}}, 1.0 / sin_pi},
            {"zoo", Expr::zoo(), {}, failed(Undefined)},
            {"nan", Expr::nan(), {}, failed(Undefined)},
            {"exp overflow is a value", fn(F::Exp, x), {{"x", 1000}}, kInf},
            {"sum in order", add({N(1), x, y}), {{"x", 1e16}, {"y", -1e16}}, (1.0 + 1e16) + -1e16},
        },
        expr_eval_f64);
}

// The strict evaluator fails on every infinity and not-a-number, the power shortcuts included.
TEST(FloatEval, StrictEvaluation) {
    using enum FloatEvalFailure;
    // Many inputs repeat the lenient table, but log(0), csc(0) and 1/0 now all end as `Undefined`,
    // while `NotReal` stays separate. pi**1000 is about 1e497 and overflows, yet pi**-1000 passes
    // because the reciprocal of that infinity is a finite 0.0. In the "inf - inf" row, x - y is
    // 1e308 + 1e308, beyond the largest double of about 1.8e308.
    check(
        {
            {"free symbol", add({x, N(1)}), {}, failed(Undefined)},
            {"pi*2", mul({N(2), Expr::pi()}), {}, 6.283185307179586},
            {"sqrt(2)", sqrt_(N(2)), {}, 1.4142135623730951},
            {"2**(1/3)", pw(N(2), Q(1, 3)), {}, kernel_pow(2.0, 1.0 / 3.0)},
            {"(-8)**(1/3)", pw(N(-8), Q(1, 3)), {}, failed(NotReal)},
            {"(-1)**(1/2)", pw(N(-1), Q(1, 2)), {}, failed(NotReal)},
            {"pi**1000 overflows", pw(Expr::pi(), N(1000)), {}, failed(Undefined)},
            {"pi**-1000 underflows through the reciprocal", pw(Expr::pi(), N(-1000)), {}, 0.0},
            {"exp(1000)", fn(F::Exp, N(1000)), {}, failed(Undefined)},
            {"pi**(2**40)", pw(Expr::pi(), Expr::number(mpq_class("1099511627776"))), {}, failed(Undefined)},
            {"log(x) at 0", fn(F::Log, x), {{"x", 0}}, failed(Undefined)},
            {"log(x) at -1", fn(F::Log, x), {{"x", -1}}, failed(NotReal)},
            {"asin(1)", fn(F::Asin, x), {{"x", 1}}, std::asin(1.0)},
            {"asin(1.5)", fn(F::Asin, x), {{"x", 1.5}}, failed(NotReal)},
            {"csc(0)", fn(F::Csc, x), {{"x", 0}}, failed(Undefined)},
            {"1/x at 0", pw(x, N(-1)), {{"x", 0}}, failed(Undefined)},
            {"x**y at 0, -1/2", pw(x, y), {{"x", 0}, {"y", -0.5}}, failed(Undefined)},
            {"x**y at -2, 1/2 via symbol", pw(x, y), {{"x", -2}, {"y", 0.5}}, failed(NotReal)},
            {"inf - inf", add({x, neg(y)}), {{"x", 1e308}, {"y", -1e308}}, failed(Undefined)},
            {"huge number", Expr::number(mpq_class(mpz_class(1) << 2000)), {}, failed(Undefined)},
            {"zoo", Expr::zoo(), {}, failed(Undefined)},
            {"x**2 overflows", pw(x, N(2)), {{"x", 1e200}}, failed(Undefined)},
        },
        expr_evalf);
}

// The wording depends on both the failure and the reporter, so the cases vary one while holding
// the other.
TEST(FloatEval, FailureWording) {
    using enum FloatEvalFailure;
    EXPECT_EQ(float_eval_error(ZeroDivision, EvalReporter::Callable),
              PyError::value("the expression is not defined there (ZeroDivisionError)"));
    // The same failure as above, but for a derivative it becomes a real zero-division error
    // instead of a value error that mentions one.
    EXPECT_EQ(float_eval_error(ZeroDivision, EvalReporter::Derivative), PyError::zero_division());
    // Overflow in a derivative keeps the value-error form, so the reporter does not change the
    // error kind for every failure.
    EXPECT_EQ(float_eval_error(Overflow, EvalReporter::Derivative),
              PyError::value("the expression is not defined there (OverflowError)"));
    EXPECT_EQ(float_eval_error(Undefined, EvalReporter::Callable),
              PyError::value("the expression is not defined there (ValueError)"));
    // `NotReal` has its own sentence and carries no exception name in brackets.
    EXPECT_EQ(float_eval_error(NotReal, EvalReporter::Callable),
              PyError::value("the expression is not real there"));
}

} // namespace
} // namespace quvo
