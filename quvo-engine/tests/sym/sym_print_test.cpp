// The text form of expressions: sums by print degree, products as one fraction, roots as sqrt.
#include "sym_test_util.hpp"

#include <gtest/gtest.h>

namespace quvo {
namespace {

using namespace symtest;

// Checks the exact text that expr_to_string gives, and the byte limit of expr_to_string_within.
// The rows are built through the engine's own constructors, so a text shows the simplified tree
// and not the arguments as they were passed. Two tests hand their rows to check_texts; the last
// keeps a table of its own, because its rows need a limit and a result that may be absent. The
// tests share x and y as constants and can run in any order.
struct Row {
    // Label for the failure trace, compared with nothing: the row named "sqrt(x) first" expects a
    // text that starts with x.
    const char *name;
    Expr e;
    const char *text;
};

void check_texts(const std::vector<Row> &rows) {
    for (const auto &row : rows) {
        // EXPECT_EQ does not stop the loop, so one run reports the wrong rows together and this
        // label tells them apart.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(expr_to_string(row.e), row.text);
    }
}

const Expr x = S("x");
const Expr y = S("y");

TEST(ExprPrint, WorkedForms) {
    using F = FuncKind;
    // A negative power moves below the line: 1/2 * x * y**(-1) becomes x/(2*y), bracketed because
    // two factors share the denominator. Standing alone, the exponents -1 and -1/2 also print as
    // fractions, while x**(-2) keeps its power form, although 3*x**(-2) prints as 3/x**2.
    check_texts({
        {"zero", N(0), "0"},
        {"negative fraction", Q(-1, 2), "-1/2"},
        {"big integer", Expr::number(mpq_class("123456789012345678901234567890")),
         "123456789012345678901234567890"},
        {"square", add({N(1), mul({N(2), x}), pw(x, N(2))}), "x**2 + 2*x + 1"},
        {"1 - x", add({N(1), neg(x)}), "-x + 1"},
        {"x - y", add({x, neg(y)}), "x - y"},
        {"y - x", add({y, neg(x)}), "y - x"},
        {"with sin", add({N(1), pw(x, N(2)), fn(F::Sin, x)}), "x**2 + sin(x) + 1"},
        {"pi + x", add({Expr::pi(), x}), "x + pi"},
        {"x + x*y", add({x, mul({x, y})}), "x*y + x"},
        {"x**2 - 1/4", add({Q(-1, 4), pw(x, N(2))}), "x**2 - 1/4"},
        {"1 + 1/x", add({N(1), pw(x, N(-1))}), "1 + 1/x"},
        {"2*x/3", mul({Q(2, 3), x}), "2*x/3"},
        {"-x", neg(x), "-x"},
        {"-x/2", mul({Q(-1, 2), x}), "-x/2"},
        {"x/(2*y)", mul({Q(1, 2), x, pw(y, N(-1))}), "x/(2*y)"},
        {"2/x", mul({N(2), pw(x, N(-1))}), "2/x"},
        {"-1/x", mul({N(-1), pw(x, N(-1))}), "-1/x"},
        {"3/x**2", mul({N(3), pw(x, N(-2))}), "3/x**2"},
        {"sqrt(2)/2", mul({Q(1, 2), sqrt_(N(2))}), "sqrt(2)/2"},
        {"2/sqrt(x)", mul({N(2), pw(x, Q(-1, 2))}), "2/sqrt(x)"},
        {"1/(x*y)", mul({pw(x, N(-1)), pw(y, N(-1))}), "1/(x*y)"},
        {"(x + 1)/(x - 1)", mul({add({N(1), x}), pw(add({N(-1), x}), N(-1))}), "(x + 1)/(x - 1)"},
        {"x*(x + 1)", mul({x, add({N(1), x})}), "x*(x + 1)"},
        {"y*x**2", mul({y, pw(x, N(2))}), "y*x**2"},
        {"log(x)/x", mul({pw(x, N(-1)), fn(F::Log, x)}), "log(x)/x"},
        {"pi/2", mul({Q(1, 2), Expr::pi()}), "pi/2"},
        {"sqrt(x)", sqrt_(x), "sqrt(x)"},
        {"1/sqrt(x)", pw(x, Q(-1, 2)), "1/sqrt(x)"},
        {"1/x", pw(x, N(-1)), "1/x"},
        {"x**(-2)", pw(x, N(-2)), "x**(-2)"},
        {"x**(3/2)", pw(x, Q(3, 2)), "x**(3/2)"},
        {"x**(-3/2)", pw(x, Q(-3, 2)), "x**(-3/2)"},
        {"x**(1/3)", pw(x, Q(1, 3)), "x**(1/3)"},
        {"1/(x + 1)", pw(add({N(1), x}), N(-1)), "1/(x + 1)"},
        {"sin(x)**2", pw(fn(F::Sin, x), N(2)), "sin(x)**2"},
        {"(-1)**(1/3)", pw(N(-1), Q(1, 3)), "(-1)**(1/3)"},
        {"2**(1/3)", pw(N(2), Q(1, 3)), "2**(1/3)"},
        {"x**(-y)", pw(x, neg(y)), "x**(-y)"},
        {"x**y", pw(x, y), "x**y"},
        {"2**x", pw(N(2), x), "2**x"},
        {"x**(y + 1)", pw(x, add({N(1), y})), "x**(y + 1)"},
        {"x**(sin(y))", pw(x, fn(F::Sin, y)), "x**(sin(y))"},
        {"(1/2)**x", pw(Q(1, 2), x), "(1/2)**x"},
        {"(x + 1)**3", pw(add({N(1), x}), N(3)), "(x + 1)**3"},
        {"(x*y)**z", pw(mul({x, y}), S("z")), "(x*y)**z"},
        {"exp(x)", fn(F::Exp, x), "exp(x)"},
        {"Abs(x + 1)", fn(F::Abs, add({N(1), x})), "Abs(x + 1)"},
        {"sin(x + 1)", fn(F::Sin, add({N(1), x})), "sin(x + 1)"},
        {"zoo", Expr::zoo(), "zoo"},
        {"nan", Expr::nan(), "nan"},
        {"E", Expr::e(), "E"},
    });
}

// Sums keep their stored order among terms of equal print degree, never print "+ -", and put
// numbers after the other degree-0 terms but before negative degrees.
TEST(ExprPrint, SumOrderAndSigns) {
    // The minus of -2*y becomes the joining sign in x - 2*y, and neg(x + y) gives -x - y without
    // brackets because the sign has gone into both terms.
    check_texts({
        {"x - 2*y", add({x, mul({N(-2), y})}), "x - 2*y"},
        {"x - 1/2", add({x, Q(-1, 2)}), "x - 1/2"},
        {"x + y", add({x, y}), "x + y"},
        {"x*y + x**2", add({mul({x, y}), pw(x, N(2))}), "x*y + x**2"},
        {"sin(x) + 1", add({fn(FuncKind::Sin, x), N(1)}), "sin(x) + 1"},
        {"pi + 1", add({Expr::pi(), N(1)}), "pi + 1"},
        {"sqrt(x) first", add({N(1), x, sqrt_(x)}), "x + sqrt(x) + 1"},
        {"-x - y", neg(add({x, y})), "-x - y"},
        {"2/(x + 1)", mul({N(2), pw(add({N(1), x}), N(-1))}), "2/(x + 1)"},
        {"sqrt(x + 1)", sqrt_(add({N(1), x})), "sqrt(x + 1)"},
        {"-sqrt(2)", neg(sqrt_(N(2))), "-sqrt(2)"},
        {"(-2)**(1/3)", pw(N(-2), Q(1, 3)), "(-2)**(1/3)"},
    });
}

TEST(ExprPrint, BoundedLength) {
    // Each level doubles the text and adds 13 bytes for two function names, their brackets and the
    // joining plus, so the lengths run 1, 15, 43, 99.
    const std::string tower3 = expr_to_string(shared_tower(3));
    EXPECT_EQ(tower3.substr(0, 24), "sin(sin(sin(x) + cos(x))");
    struct Case {
        const char *name;
        Expr e;
        // Largest number of bytes the text may have, inclusive: x + 1 fits in 5 and not in 4.
        std::size_t limit;
        // Empty means refused; a truncated text would fail the comparison.
        std::optional<std::string> want;
    };
    // x - 2*y takes 7 bytes where x + -2*y would take 8, so a count made before the sign is folded
    // would refuse that row. The big number expects what the unlimited printer returns, which ties
    // both functions to the same text.
    const std::vector<Case> cases = {
        {"fits exactly", add({x, N(1)}), 5, "x + 1"},
        {"one byte over", add({x, N(1)}), 4, std::nullopt},
        {"sign folded into the limit", add({x, mul({N(-2), y})}), 7, "x - 2*y"},
        {"small tower", shared_tower(3), tower3.size(), tower3},
        {"small tower over", shared_tower(3), tower3.size() - 1, std::nullopt},
        // About 2**24 * 6 bytes of text from 45 nodes: refused after about the limit's work.
        {"22 levels", shared_tower(22), kMaxExprTextBytes, std::nullopt},
        {"22 levels, tiny limit", shared_tower(22), 0, std::nullopt},
        {"zero limit, empty-free text", N(0), 0, std::nullopt},
        {"big exact number", pw(N(3), N(100000)), kMaxExprTextBytes, expr_to_string(pw(N(3), N(100000)))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(expr_to_string_within(c.e, c.limit), c.want);
    }
}

} // namespace
} // namespace quvo
