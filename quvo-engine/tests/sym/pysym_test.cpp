// Symbolic values inside the runtime: operators, negation, truth, equality, repr, JSON and the
// numeric conversions, and the depth bound of expression values.
#include "sym/pysym.hpp"

#include "runtime/pyfmt.hpp"
#include "sym/sym_eval.hpp"
#include "sym_test_util.hpp"

#include <quvo/json.hpp>
#include <quvo/model.hpp>
#include <quvo/runtime.hpp>

#include <gtest/gtest.h>

#include <pthread.h>

#include <functional>

namespace quvo {
namespace {

using namespace symtest;

// Shared by every test below; x must be declared before P, which names it as the default
// generator.
const Expr x = S("x");
const Expr y = S("y");

Value E(Expr e) {
    return expr_to_value(std::move(e));
}
// The conversion result is dereferenced unchecked, so e has to be a polynomial in gen. For a
// polynomial in y pass the generator too, as in P(y, y).
Value P(Expr e, const Expr &gen = x) {
    return poly_to_value(*expr_to_poly(e, gen));
}
Value I(std::int64_t i) {
    return Value::integer(i);
}
Value F(double d) {
    return Value::floating(d);
}

// "Expr x + 1", "Poly Poly(x, x, domain='QQ')", or the error.
std::string show(const PyResult &r) {
    // An error becomes ordinary text, so a table row can expect a value or a failure through the
    // same string.
    if (!r)
        return r.error().debug_text();
    // The kind goes in front because the repr alone would hide part of what is tested: whether
    // polynomial arithmetic stayed a Poly or fell back to an expression.
    const char *kind = r->is(ValueKind::Expr) ? "Expr " : (r->is(ValueKind::Poly) ? "Poly " : "other ");
    return kind + value_repr(*r);
}

using BinFn = PyResult (*)(const Value &, const Value &);

// Each row applies one operator and compares the kind and text of the result. A Poly survives
// while the result is a polynomial with rational coefficients in the same generator and of modest
// degree; otherwise the operands are combined as expressions.
TEST(SymOperators, ExpressionAndPolynomialPaths) {
    struct Row {
        const char *name;
        BinFn op;
        Value a, b;
        const char *want;
    };
    const Value px = P(x);
    const Value px1 = P(add({x, N(1)}));
    // Coefficients run from the constant term up, so this is -sqrt(2) + 1*x. They sit in the third
    // member because they are not all rational, and the first list stays empty, which must not be
    // mistaken for the zero polynomial.
    const Value irr = poly_to_value(Poly{{}, x, {neg(sqrt_(N(2))), N(1)}});
    // Floats enter by their exact binary value: 0.1 is 3602879701896397/2**55, while 0.5 is
    // plainly 1/2. Division by zero gives zoo, not an error. The wording of a type error depends
    // on the operand: an expression plus a string reports the operator, a Poly plus a string
    // reports the string. For powers, degree 2 stays a Poly, but degrees 513 and 3*512 = 1536 come
    // back as expressions, the former unexpanded.
    const std::vector<Row> rows = {
        {"x + 1", py_add, E(x), I(1), "Expr x + 1"},
        {"1 + x", py_add, I(1), E(x), "Expr x + 1"},
        {"x + 0.1 is exact", py_add, E(x), F(0.1), "Expr x + 3602879701896397/36028797018963968"},
        {"x + 0.5", py_add, E(x), F(0.5), "Expr x + 1/2"},
        {"x + True", py_add, E(x), Value::boolean(true), "Expr x + 1"},
        {"x - x", py_sub, E(x), E(x), "Expr 0"},
        {"x / 0", py_truediv, E(x), I(0), "Expr zoo"},
        {"0 / 0", py_truediv, E(N(0)), I(0), "Expr zoo"},
        {"x / 2", py_truediv, E(x), I(2), "Expr x/2"},
        {"x ** 2", py_pow, E(x), I(2), "Expr x**2"},
        {"2 ** x", py_pow, I(2), E(x), "Expr 2**x"},
        {"x * y", py_mul, E(x), E(y), "Expr x*y"},
        {"x + 'a'", py_add, E(x), value_str_new("a"), "Type(\"unsupported operand for +\")"},
        {"x ** 1j", py_pow, E(x), Value::complex(0, 1), "Type(\"unsupported operand for **\")"},
        {"x + inf", py_add, E(x), F(INFINITY), "Type(\"unsupported operand for +\")"},
        {"x + None", py_add, E(x), Value::none(), "Type(\"unsupported operand for +\")"},
        {"Poly + 1", py_add, px, I(1), "Poly Poly(x + 1, x, domain='QQ')"},
        {"Poly * 0.5", py_mul, px, F(0.5), "Poly Poly(x/2, x, domain='QQ')"},
        {"Poly - Poly", py_sub, px1, px, "Poly Poly(1, x, domain='QQ')"},
        {"Poly * Poly", py_mul, px1, px1, "Poly Poly(x**2 + 2*x + 1, x, domain='QQ')"},
        {"Poly + x**2 expr", py_add, px, E(pw(x, N(2))), "Poly Poly(x**2 + x, x, domain='QQ')"},
        {"Poly ** 2", py_pow, px1, I(2), "Poly Poly(x**2 + 2*x + 1, x, domain='QQ')"},
        {"Poly ** 0", py_pow, px1, I(0), "Poly Poly(1, x, domain='QQ')"},
        {"Poly ** 513", py_pow, px1, I(513), "Expr (x + 1)**513"},
        {"Poly ** -1", py_pow, px1, I(-1), "Expr 1/(x + 1)"},
        {"Poly ** 0.5", py_pow, px1, F(0.5), "Expr sqrt(x + 1)"},
        {"2 ** Poly", py_pow, I(2), px, "Expr 2**x"},
        {"Poly / 2", py_truediv, px, I(2), "Expr x/2"},
        {"Poly + sin(x)", py_add, px, E(fn(FuncKind::Sin, x)), "Expr x + sin(x)"},
        {"Poly + y", py_add, px, E(y), "Expr x + y"},
        {"Poly + 'a'", py_add, px, value_str_new("a"), "Type(\"cannot use str as an expression\")"},
        {"'a' + Poly", py_add, value_str_new("a"), px, "Type(\"cannot use str as an expression\")"},
        {"Poly + 1j", py_add, px, Value::complex(0, 1), "Type(\"cannot use complex as an expression\")"},
        // Polynomials of two generators are never merged coefficient by coefficient.
        {"Poly(x**2, x) + Poly(y, y)", py_add, P(pw(x, N(2))), P(y, y), "Expr x**2 + y"},
        // The irrational form never computes as the zero polynomial.
        {"irrational + 1", py_add, irr, I(1), "Expr x - sqrt(2) + 1"},
        {"irrational * Poly", py_mul, irr, px, "Expr x*(x - sqrt(2))"},
        {"irrational ** 2", py_pow, irr, I(2), "Expr (x - sqrt(2))**2"},
        {"Poly - irrational", py_sub, px, irr, "Expr sqrt(2)"},
        // Degrees past the bound answer with the expression instead of a huge product.
        {"Poly(x**3) ** 512", py_pow, P(pw(x, N(3))), I(512), "Expr x**1536"},
    };
    for (const auto &row : rows) {
        // Names the row in a failure message; the checks do not abort, so the remaining rows still
        // run.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(show(row.op(row.a, row.b)), row.want);
    }
}

TEST(SymOperators, NegationTruthAndEquality) {
    // The sign is distributed over the sum: -(x - 1) prints as -x + 1, not as a product with -1.
    EXPECT_EQ(show(py_neg(E(add({x, N(-1)})))), "Expr -x + 1");
    EXPECT_EQ(show(py_neg(P(add({x, N(1)})))), "Poly Poly(-x - 1, x, domain='QQ')");
    const Value irr = poly_to_value(Poly{{}, x, {neg(sqrt_(N(2))), N(1)}});
    // Unlike the binary operators, negation keeps the irrational form a Poly, flipping each
    // coefficient.
    EXPECT_EQ(show(py_neg(irr)), "Poly Poly(-x + sqrt(2), x, domain='QQ')");
    // No coefficients at all is the zero polynomial, and it still prints a 0.
    EXPECT_EQ(value_repr(poly_to_value(poly_from_coeffs({}, x))), "Poly(0, x, domain='QQ')");

    EXPECT_FALSE(py_truthy(E(N(0))));
    EXPECT_TRUE(py_truthy(E(x)));
    // Only zero is false; zoo is not a number to compute with, yet it counts as true.
    EXPECT_TRUE(py_truthy(E(Expr::zoo())));
    EXPECT_FALSE(py_truthy(poly_to_value(poly_from_coeffs({}, x))));
    // The rational list of irr is empty just like that of the zero polynomial above, so truth has
    // to take the other coefficients into account.
    EXPECT_TRUE(py_truthy(irr));

    EXPECT_TRUE(py_eq(E(add({x, N(1)})), E(add({N(1), x}))));
    EXPECT_TRUE(py_eq(E(N(2)), I(2)));
    EXPECT_FALSE(py_eq(E(x), E(y)));
    EXPECT_TRUE(py_eq(P(add({x, N(1)})), P(add({x, N(1)}))));
    // Same shape, different generator: the generator is part of a polynomial's identity.
    EXPECT_FALSE(py_eq(P(add({x, N(1)})), P(add({y, N(1)}), y)));
    EXPECT_FALSE(py_eq(P(add({x, N(1)})), P(add({x, N(2)}))));
    // Differs from irr only in the irrational coefficients. An equality that looked at the empty
    // rational lists alone would call the two equal.
    const Value irr3 = poly_to_value(Poly{{}, x, {neg(sqrt_(N(3))), N(1)}});
    EXPECT_FALSE(py_eq(irr, irr3));
    EXPECT_TRUE(py_eq(irr, poly_to_value(Poly{{}, x, {neg(sqrt_(N(2))), N(1)}})));
    // Equality does not cross kinds, although the arithmetic operators mix a Poly and an
    // expression freely.
    EXPECT_FALSE(py_eq(P(x), E(x)));
}

TEST(SymConversions, FloatIntAndJson) {
    struct Row {
        const char *name;
        Value v;
        const char *f64;  // value_to_f64: repr of the float or the error
        const char *json; // value_to_json, written
    };
    // JSON gets a number when the expression evaluates to a finite double and its text otherwise.
    // pi**1000 is about 10**497 and exp(1000) about 10**434, both past the double range of roughly
    // 1.8*10**308. A Poly is refused as a float even before its symbols matter, and its JSON text
    // is the bare expression without the Poly(...) wrapper.
    const std::vector<Row> rows = {
        {"sqrt(2)", E(sqrt_(N(2))), "1.4142135623730951", "1.4142135623730951"},
        {"pi/2", E(mul({Q(1, 2), Expr::pi()})), "1.5707963267948966", "1.5707963267948966"},
        {"x + 1", E(add({x, N(1)})), "Type(\"Cannot convert expression to float\")", "\"x + 1\""},
        {"zoo", E(Expr::zoo()), "Type(\"Cannot convert expression to float\")", "\"zoo\""},
        // An evaluation that ends in an infinity fails instead of turning into null.
        {"pi**1000", E(pw(Expr::pi(), N(1000))), "Type(\"Cannot convert expression to float\")",
         "\"pi**1000\""},
        {"exp(1000)", E(fn(FuncKind::Exp, N(1000))), "Type(\"Cannot convert expression to float\")",
         "\"exp(1000)\""},
        {"Poly", P(add({x, N(1)})), "Type(\"a number is required\")", "\"x + 1\""},
        {"text past the printing bound", E(shared_tower(22)), "Type(\"Cannot convert expression to float\")",
         "\"<expression too long to print>\""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto f = value_to_f64(row.v);
        EXPECT_EQ(f ? fmt_float_repr(*f) : f.error().debug_text(), row.f64);
        EXPECT_EQ(json_write(value_to_json(row.v)), row.json);
    }
}

// repr marks a text past the printing bound; str() (format without a spec) refuses it.
TEST(SymConversions, TextPastThePrintingBound) {
    const std::string refused = "Value(\"the expression is too long to print (more than 4194304 bytes)\")";
    struct Row {
        const char *name;
        Value v;
        // Null means that repr must equal the str column.
        const char *repr;
        std::string str;
    };
    // For a Poly, repr replaces only the oversized coefficient and keeps the wrapper and
    // generator, while str() refuses the whole value.
    const std::vector<Row> rows = {
        {"tower of 10", E(shared_tower(10)), nullptr, expr_to_string(shared_tower(10))},
        {"tower of 22", E(shared_tower(22)), "<expression too long to print>", refused},
        {"Poly of a short text", P(add({x, N(1)})), "Poly(x + 1, x, domain='QQ')", "Poly(x + 1, x, domain='QQ')"},
        {"Poly with a coefficient past the bound", poly_to_value(Poly{{}, y, {N(0), shared_tower(22)}}),
         "Poly(<expression too long to print>, y, domain='QQ')", refused},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(value_repr(row.v), row.repr ? std::string(row.repr) : row.str);
        auto text = py_format(row.v, "");
        EXPECT_EQ(text ? *text : text.error().debug_text(), row.str);
    }
}

// int() of a rational expression truncates its exact value, beyond 2**53 too.
TEST(SymConversions, IntOfExpression) {
    struct Row {
        const char *name;
        Value v;
        const char *want;
    };
    // As a double, 2**60 + 1 would round to 2**60 and lose its last digit, and 10**30 does not fit
    // 64 bits. Truncation goes toward zero, so -7/2 gives -3 where floor would give -4. The
    // irrational sqrt(2) still converts, to 1.
    const std::vector<Row> rows = {
        {"2**60 + 1", E(add({pw(N(2), N(60)), N(1)})), "1152921504606846977"},
        {"huge", E(pw(N(10), N(30))), "1000000000000000000000000000000"},
        {"7/2", E(Q(7, 2)), "3"},
        {"-7/2", E(Q(-7, 2)), "-3"},
        {"sqrt(2)", E(sqrt_(N(2))), "1"},
        {"x", E(x), "Type(\"Cannot convert expression to float\")"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto r = py_int(row.v);
        EXPECT_EQ(r ? value_repr(*r) : r.error().debug_text(), row.want);
    }
}

// The stack of the test thread: 1 MiB, a fraction of the smallest stack the engine runs on (the
// 8 MiB main thread); instrumented builds have frames several times larger.
#if defined(KOLVANE_SANITIZED_LIBRARIES)
constexpr std::size_t kSmallStack = std::size_t{6} << 20;
#else
constexpr std::size_t kSmallStack = std::size_t{1} << 20;
#endif

// Runs fn on a thread with that stack.
void on_small_stack(std::function<void()> fn) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, kSmallStack);
    pthread_t t;
    // pthread_create wants a plain function pointer, which a lambda without captures converts to;
    // the callable itself travels through the void pointer.
    auto entry = [](void *p) -> void * {
        (*static_cast<std::function<void()> *>(p))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&t, &attr, entry, &fn), 0);
    // The thread uses fn, and whatever fn captured by reference, from the caller's frames, so it
    // has to finish before this function returns.
    pthread_join(t, nullptr);
    pthread_attr_destroy(&attr);
}

// The constructors stay total on very deep trees and free them without recursion; the runtime's
// operators refuse to make a value deeper than the bound, and every walk over the deepest value
// they allow fits a small stack.
TEST(SymDepth, DeepTreesAreBounded) {
    {
        // The inner scope ends right after the check, so the destruction of the whole tree is part
        // of the test.
        Expr deep = x;
        for (int i = 0; i < 100000; ++i)
            deep = Expr::make_func(FuncKind::Sin, std::move(deep));
        // A lone symbol has depth 1, and each of the 100000 wraps adds one level.
        EXPECT_EQ(deep.depth(), 100001u);
    }

    // Multiplying by y and then adding 1 alternates products and sums, so the tree gets deeper
    // instead of folding into a flat node.
    auto grow = [](Value v) { return py_add(*py_mul(v, E(y)), I(1)); };
    Value v = E(x);
    Value last = v;
    PyResult r = v;
    while (r) {
        // Saved before growing again: when the next step is refused, last still holds the deepest
        // value that was accepted.
        last = *r;
        r = grow(last);
    }
    EXPECT_EQ(r.error(), PyError::unsupported("the expression is nested too deeply"));
    const Expr &deepest = value_expr(last);
    EXPECT_LE(deepest.depth(), kMaxExprDepth);
    // Together with the check above, the depth must be the bound itself or one or two below it.
    // This proves that growth stopped because of the bound and not much earlier.
    EXPECT_GT(deepest.depth(), kMaxExprDepth - 3);

    // A second tree of the same shape, so comparison cannot stop at a shared body.
    Value twin = E(x);
    // Repeats the accepted steps from a fresh x, so each dereference succeeds and the loop ends on
    // the same depth and shape.
    while (value_expr(twin).depth() < deepest.depth())
        twin = *grow(twin);
    on_small_stack([&] {
        EXPECT_TRUE(expr_eq(value_expr(twin), deepest));
        std::string text = expr_to_string(deepest);
        EXPECT_GT(text.size(), 1000u);
        // Every symbol is 0.5, so each level computes v*0.5 + 1: 0.5, 1.25, 1.625 and on toward 2.
        // The value stays finite at any depth.
        auto f = expr_eval_f64(deepest, [](std::string_view) { return std::optional<double>(0.5); });
        EXPECT_TRUE(f);
        std::vector<std::string> names;
        expr_free_symbols(deepest, names);
        // y occurs at every level but is listed once, next to x.
        EXPECT_EQ(names.size(), 2u);
        // z does not occur, so no early match can cut the search short.
        EXPECT_TRUE(expr_has(deepest, S("z")) == false);
        EXPECT_EQ(canon_fault(deepest), "");
    });
}

} // namespace
} // namespace quvo
