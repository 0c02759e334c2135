// The sympy module and the methods of expression and polynomial values: derivatives, expansion,
// substitution, integration and the polynomial methods, with their refusals.
#include "sym/pysym.hpp"
#include "sym/sym_calc.hpp"
#include "sym/symparse.hpp"

#include "sym_test_util.hpp"

#include <quvo/runtime.hpp>

#include <gtest/gtest.h>

#include <cmath>

namespace quvo {
namespace {

using namespace symtest;

// Built during static initialization, before any test body runs, so it serves the cases that
// assemble a tree directly instead of parsing text.
const Expr x = S("x");
const Expr y = S("y");

Value E(Expr e) {
    return expr_to_value(std::move(e));
}
Value I(std::int64_t i) {
    return Value::integer(i);
}
Value F(double d) {
    return Value::floating(d);
}
Value T(const char *s) {
    return value_str_new(s);
}
// Parses text for use as an operand. A parse failure is recorded with ADD_FAILURE, since the fatal
// ASSERT macros cannot be used in a function that returns a value. The test then carries on with
// None, so expect a second mismatch after the parse message.
Value sym(const char *text) {
    auto e = sympify(text);
    if (!e) {
        ADD_FAILURE() << text << ": " << e.error();
        return Value::none();
    }
    return E(*e);
}

// The printed value, "Kind(message)" for an error.
std::string show(const PyResult &r) {
    // The error case has to come first, because dereferencing a result that holds no value is
    // invalid. As both outcomes become text, a single want column can hold answers and refusals
    // alike.
    if (!r)
        return r.error().debug_text();
    return value_repr(*r);
}

// Reaches a module function by its bare name, without running a script, so name lookup and
// argument checks are tested together with the result.
PyResult call(std::string_view name, std::vector<Value> args) {
    return sympy_call(name, args);
}
// The receiver is passed apart from the arguments. Leaving out args gives an empty list, which the
// rows for missing arguments rely on.
PyResult method(const Value &recv, std::string_view name, std::vector<Value> args = {}) {
    return py_call_method(recv, name, args);
}

// The sign rows show that a symbol-free expression is decided by its value: pi - 4 is about -0.86,
// so the answer is -1, while x has no value and is refused. N() does not refuse a free symbol but
// yields nan. An unknown function is Unsupported, whereas a known one with a bad argument is a
// Type error. The empty product is 1.
TEST(SympyModule, Functions) {
    struct Row {
        const char *name;
        std::vector<Value> args;
        const char *want;
    };
    const std::vector<Row> rows = {
        {"N", {I(3)}, "3.0"},
        {"N", {sym("x + 1")}, "nan"},
        {"N", {sym("sqrt(-2)")}, "(nan+nanj)"},
        {"N", {E(Expr::zoo())}, "nan"},
        {"N", {}, "Type(\"sympy.N() missing an argument\")"},
        {"S", {T("2x^2")}, "2*x**2"},
        {"S", {I(3)}, "3"},
        {"sqrt", {sym("x")}, "sqrt(x)"},
        {"sqrt", {I(4)}, "2"},
        {"sin", {I(0)}, "0"},
        {"foo", {I(1)}, "Unsupported(\"sympy.foo\")"},
        {"sign", {F(-2.5)}, "-1"},
        {"sign", {I(0)}, "0"},
        {"sign", {sym("pi - 4")}, "-1"},
        {"sign", {sym("x")}, "Unsupported(\"sign\")"},
        {"sign", {T("a")}, "Type(\"sign() of this value\")"},
        {"sign", {F(INFINITY)}, "Type(\"sign() of this value\")"},
        {"prod", {value_list_new({})}, "1"},
        {"prod", {value_list_new({I(2), I(3)})}, "6"},
        {"prod", {value_list_new({sym("x"), sym("x")})}, "x**2"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(show(call(r.name, r.args)), r.want) << r.name;
    // Just the error kind is compared here, so the parser's wording can change without breaking
    // this test.
    EXPECT_EQ(call("S", {T("2+")}).error().kind, PyErrorKind::Value);
    // An integer 3 and an expression 3 print the same, so the table row for S(3) cannot tell them
    // apart. This check pins the kind.
    EXPECT_TRUE(call("S", {I(3)})->is(ValueKind::Expr));
}

// A number after a variable is the order for that variable. For x**2*y**3 with x, 2, y, two steps
// in x give 2*y**3 and one in y gives 6*y**2. A float order is cut to its whole part, so 2.7 acts
// as 2, while negative and NaN orders leave the expression as it is. True is not taken as an order
// of 1, and text can name a variable but cannot be the expression.
TEST(SympyModule, DiffArguments) {
    const Value f = sym("x**3");
    struct Row {
        std::vector<Value> args;
        const char *want;
    };
    const std::vector<Row> rows = {
        {{f, T("x"), I(2)}, "6*x"},
        {{f, sym("x"), I(0)}, "x**3"},
        {{f, sym("x"), I(-1)}, "x**3"},
        {{f, sym("x"), F(2.7)}, "6*x"},
        {{f, sym("x"), F(NAN)}, "x**3"},
        {{sym("x**2*y**2"), T("x"), T("y")}, "4*x*y"},
        {{sym("x**2*y**3"), T("x"), I(2), T("y")}, "6*y**2"},
        {{f}, "Type(\"diff() needs a variable\")"},
        {{f, I(1)}, "Type(\"a variable is expected\")"},
        {{f, T("x"), Value::boolean(true)}, "Type(\"a variable is expected\")"},
        {{T("x"), T("x")}, "Type(\"cannot use str as an expression\")"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(show(call("diff", r.args)), r.want) << show(call("diff", {}));
    // With no arguments at all the refusal names the function. It differs from the table row that
    // has an expression but no variable, so both checks are pinned.
    EXPECT_EQ(show(call("diff", {})), "Type(\"sympy.diff() missing an argument\")");
}

// 1e300 is far outside the 64-bit integer range and could not be counted down in practice. The
// cubic gets an answer because its fourth derivative is already 0, which ends the work.
TEST(SympyModule, DiffHugeOrdersEnd) {
    // Once the derivative is 0 the order no longer matters.
    EXPECT_EQ(show(call("diff", {sym("x**3"), T("x"), F(1e300)})), "0");
    // The derivatives of sin(x) cycle and do not reach 0, so here the order itself has to be
    // refused.
    EXPECT_EQ(show(call("diff", {sym("sin(x)"), T("x"), F(1e300)})),
              "Unsupported(\"derivative order too large\")");
    // The largest accepted order still gives an answer. sin(x) comes back after every fourth
    // derivative, so the expected text holds while kMaxDiffOrder is a multiple of 4; another value
    // needs another expectation.
    EXPECT_EQ(show(call("diff", {sym("sin(x)"), T("x"), I(kMaxDiffOrder)})), "sin(x)");
    // Derivatives of x**x grow with every order.
    EXPECT_EQ(show(call("diff", {sym("x**x"), T("x"), I(200)})), "Unsupported(\"derivative too large\")");
}

// Expected texts are the simplified forms. tan and tanh are differentiated in terms of themselves,
// and a term without x drops out as 0. For x*sin(x), the product rule gives one term for each
// factor that holds x.
TEST(ExprDiff, Rules) {
    struct Row {
        const char *f;
        const char *want;
    };
    const std::vector<Row> rows = {
        {"7", "0"},
        {"pi", "0"},
        {"x", "1"},
        {"y", "0"},
        {"x**2", "2*x"},
        {"y**2", "0"},
        {"2**x", "2**x*log(2)"},
        {"x**x", "(log(x) + 1)*x**x"},
        {"sin(y)", "0"},
        {"sin(2*x)", "2*cos(2*x)"},
        {"x*y*z", "y*z"},
        {"x*sin(x)", "x*cos(x) + sin(x)"},
        {"log(x)", "1/x"},
        {"acos(x)", "-1/sqrt(-x**2 + 1)"},
        {"cosh(x)", "sinh(x)"},
        {"tanh(x)", "-tanh(x)**2 + 1"},
        {"tan(x)", "tan(x)**2 + 1"},
        {"exp(3*x)", "3*exp(3*x)"},
    };
    for (const Row &r : rows) {
        auto f = sympify(r.f);
        // Fatal on purpose, because the next line dereferences f. One row that does not parse
        // therefore ends the test, and the later rows are not run.
        ASSERT_TRUE(f) << r.f << ": " << f.error();
        Expr d = expr_diff(*f, "x");
        EXPECT_EQ(expr_to_string(d), r.want) << r.f;
        // Matching text is not enough: a tree can print correctly and still break the canonical
        // form that comparison and collection of terms depend on. An empty string means no fault
        // was found.
        EXPECT_EQ(canon_fault(d), "") << r.f;
    }
    // Whole names: "xy" does not hold x.
    EXPECT_TRUE(expr_diff(S("xy"), "x").is_number(0));
    EXPECT_EQ(expr_to_string(expr_diff(fn(FuncKind::Abs, x), "x")), "x/Abs(x)");
    // Unlike pi or 7, whose derivative is 0, zoo and nan give nan even though they hold no x.
    EXPECT_TRUE(expr_diff(Expr::zoo(), "x").is(ExprKind::NaN));
    EXPECT_TRUE(expr_diff(Expr::nan(), "x").is(ExprKind::NaN));
}

// Positive powers of sums are multiplied out, also inside function arguments, but a negative power
// of a sum stays whole. In the last quotient row the numerator becomes x**4 - 2*x**2 + 1 and each
// term keeps the denominator. For (3/4 - x**-2)**4 the binomial terms are (3/4)**4 = 81/256, then
// -4*27/64 = -27/16 over x**2, and so on.
TEST(ExprExpand, ProductsAndPowers) {
    struct Row {
        const char *e;
        const char *want;
    };
    const std::vector<Row> rows = {
        {"(x + 1)**2", "x**2 + 2*x + 1"},           {"(x + y)*(x - y)", "-y**2 + x**2"},
        {"exp(x)*(x + 1)", "x*exp(x) + exp(x)"},    {"(x + 1)**(-2)", "(x + 1)**(-2)"},
        {"sin((x + 1)**2)", "sin(x**2 + 2*x + 1)"},
        // Fractions, negative powers, functions and pi as factors of the terms multiplied out.
        {"(-1*x**-2+3/4)**4", "81/256 - 27/(16*x**2) + 27/(8*x**4) - 3/x**6 + x**(-8)"},
        {"(sin(x)+3/4)**3*(y-pi)", "27*y/64 + 27*y*sin(x)/16 + 9*y*sin(x)**2/4 + y*sin(x)**3 - 9*pi*sin(x)**2/4 - "
                                   "27*pi*sin(x)/16 - pi*sin(x)**3 - 27*pi/64"},
        {"(x/2+1/x)**3*(x-2)", "x**4/8 - x**3/4 + 3*x**2/4 - 3*x/2 + 3/2 - 3/x + x**(-2) - 2/x**3"},
        {"(log(z)*x+cos(y))**2*(x**-1-y)", "-y*x**2*log(z)**2 - 2*x*y*cos(y)*log(z) - y*cos(y)**2 + x*log(z)**2 + "
                                           "2*cos(y)*log(z) + cos(y)**2/x"},
        {"(x+exp(x))**2*(x-1)", "x**3 - x**2 + 2*x**2*exp(x) - 2*x*exp(x) + x*exp(2*x) - exp(2*x)"},
        {"(x + 1)**2*(x - 1)**2*(x**2 + 1)**-1", "x**4/(x**2 + 1) - 2*x**2/(x**2 + 1) + 1/(x**2 + 1)"},
        {"(x - x)*(y + 1)", "0"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(show(method(sym(r.e), "expand")), r.want) << r.e;
    // Just past the largest exponent that is multiplied out: 65 leaves the power unchanged instead
    // of raising an error. The next case shows that 64 still expands, into 65 terms for the
    // exponents 0 to 64.
    EXPECT_EQ(show(method(E(pw(add({x, N(1)}), N(65))), "expand")), "(x + 1)**65");
    auto big = method(sym("(x + 1)**64"), "expand");
    ASSERT_TRUE(big);
    EXPECT_EQ(value_expr(*big).args().size(), 65u);
    // Five symbols to the 64th power would give hundreds of thousands of terms.
    EXPECT_EQ(show(method(sym("(x + y + z + t + 1)**64"), "expand")),
              "Unsupported(\"expansion has too many terms\")");
}

// Expansions past the term cap are refused after work in proportion to the term products formed
// on the way, counted before each step's products are formed.
TEST(ExprExpand, LargeExpansionsAnswerOrRefuseWithinTheirWork) {
    // Here terms is 0 for a refusal, which skips the count check, and most_steps is an upper bound
    // on the work, not an exact cost.
    struct Row {
        const char *e;
        const char *want; // the refusal, or the leading text of the answer
        std::size_t terms;
        std::uint64_t most_steps;
    };
    // The counts follow from combinatorics. Four symbols to the 30th power give C(33, 3) = 5456
    // terms. The last product equals (x**2 - y**2)**64, so it has 65 terms after cancellation, and
    // its leading coefficient is -C(64, 31).
    const std::vector<Row> rows = {
        {"(x+y+z+t)**30*(x-y)**30", "Unsupported(\"expansion has too many terms\")", 0, 600000},
        {"(x+y+z+t+1)**64", "Unsupported(\"expansion has too many terms\")", 0, 300000},
        {"(x+y+z+t)**30", "30*t*x**29 + 30*t*y**29 + 30*t*z**29 + 30*x*t**29", 5456, 300000},
        {"(x+y)**64*(x-y)**64", "-1777090076065542336*x**62*y**66 - 1777090076065542336*x**66*y**62", 65, 20000},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.e);
        // The step counter is cumulative, so just the difference says anything about this row.
        // Parsing the row's text also falls between the two readings.
        const std::uint64_t before = work_steps();
        const PyResult out = method(sym(r.e), "expand");
        EXPECT_LE(work_steps() - before, r.most_steps);
        // Compares as many characters as want has, which lets a row give the start of an answer
        // with thousands of terms.
        EXPECT_EQ(show(out).substr(0, std::string(r.want).size()), r.want);
        if (out && r.terms) {
            EXPECT_EQ(value_expr(*out).args().size(), r.terms);
        }
    }
}

// The limit is an absolute value of the running step counter, so it is set relative to the current
// count, and set again for the second call because the first one used up its allowance. Poly must
// stop in the same way as expand.
TEST(ExprExpand, WorkLimitApplies) {
    const std::uint64_t before = work_limit();
    set_work_limit(work_steps() + 100);
    EXPECT_EQ(show(method(sym("(x + y + 1)**20"), "expand")), "Unsupported(\"work limit\")");
    set_work_limit(work_steps() + 100);
    EXPECT_EQ(show(call("Poly", {sym("(x + y + 1)**20"), T("x")})), "Unsupported(\"work limit\")");
    // Limit and hit flag are process-wide state. Both are put back, or later tests in this binary
    // would be refused too. The checks above are non-fatal, so a mismatch still reaches these
    // lines.
    set_work_limit(before);
    clear_work_limit_hit();
}

TEST(ExprMethods, HasSubsEvalf) {
    const Value e = sym("sin(x)*y");
    EXPECT_EQ(show(method(e, "has", {sym("x")})), "True");
    EXPECT_EQ(show(method(e, "has", {I(3)})), "False");
    EXPECT_EQ(show(method(e, "has")), "False");
    // Matching works on whole subtrees. The sum x + y + z is one flat node with three terms, so x
    // + y is not found in it.
    EXPECT_EQ(show(method(sym("x + y + z"), "has", {sym("x + y")})), "False");

    const Value s = sym("x + y");
    struct Row {
        std::vector<Value> args;
        const char *want;
    };
    // Pairs in a dict are replaced at the same time. Swapping x and y in x + y gives x + y again;
    // one replacement after the other would give 2*y and then 2*x. Keys may be symbols or text,
    // but replacement text is refused.
    const std::vector<Row> rows = {
        {{sym("x"), I(2)}, "y + 2"},
        {{T("x"), I(2)}, "y + 2"},
        {{value_dict_new({{sym("x"), I(2)}})}, "y + 2"},
        {{value_dict_new({{T("x"), I(1)}, {T("y"), I(2)}})}, "3"},
        {{value_dict_new({{T("x"), sym("y")}, {T("y"), sym("x")}})}, "x + y"},
        {{I(5)}, "Type(\"subs() arguments\")"},
        {{T("x")}, "Type(\"subs() arguments\")"},
        {{}, "Type(\".subs() missing an argument\")"},
        {{I(1), I(2)}, "Type(\"a variable is expected\")"},
        {{T("x"), T("a")}, "Type(\"cannot use str as an expression\")"},
        {{value_dict_new({{I(1), I(2)}})}, "Type(\"a variable is expected\")"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(show(method(s, "subs", r.args)), r.want);
    EXPECT_EQ(show(method(sym("x**2"), "subs", {T("x"), I(2)})), "4");

    // The precision argument is accepted and has no effect on the printed result.
    EXPECT_EQ(show(method(sym("pi"), "evalf", {I(50)})), show(method(sym("pi"), "evalf")));
    EXPECT_EQ(show(method(sym("x**3"), "diff", {T("x"), I(2)})), "6*x");
    EXPECT_EQ(show(method(sym("x"), "as_expr")), "x");
    EXPECT_EQ(show(method(sym("x"), "foo")), "Unsupported(\"expression method .foo\")");
}

// Several variables are integrated in turn: x*y gives x**2*y/2 and then x**2*y**2/4. A function of
// a linear argument is divided by the coefficient of x, which may be a symbol, as in sin(y*x).
// Anything outside these forms is refused, not returned unevaluated.
TEST(ExprIntegrate, Cases) {
    struct Row {
        const char *f;
        std::vector<Value> args;
        const char *want;
    };
    // A three-element tuple asks for a definite integral, upper value minus lower. The rows
    // further down show that a pair or a list of the same items is refused.
    const Value lim01 = value_tuple_new({sym("x"), I(0), I(1)});
    const std::vector<Row> rows = {
        {"x**2", {T("x")}, "x**3/3"},
        {"3", {T("x")}, "3*x"},
        {"x*y", {T("x"), T("y")}, "x**2*y**2/4"},
        {"x**2", {lim01}, "1/3"},
        {"x", {value_tuple_new({T("x"), sym("z"), sym("t")})}, "-z**2/2 + t**2/2"},
        {"sin(2*x + 1)", {T("x")}, "-cos(2*x + 1)/2"},
        {"y*cos(x)", {T("x")}, "y*sin(x)"},
        {"exp(x) + x", {T("x")}, "x**2/2 + exp(x)"},
        {"sin(y*x)", {T("x")}, "-cos(x*y)/y"},
        {"sin(3)", {T("x")}, "x*sin(3)"},
        {"1/x", {T("x")}, "Unsupported(\"integrate of a non-polynomial\")"},
        {"x*sin(x)", {T("x")}, "Unsupported(\"integrate of a non-polynomial\")"},
        {"sin(x)**2", {T("x")}, "Unsupported(\"integrate of a non-polynomial\")"},
        {"sin(x**2)", {T("x")}, "Unsupported(\"integrate of a non-polynomial\")"},
        {"tan(x)", {T("x")}, "Unsupported(\"integrate of a non-polynomial\")"},
        {"x", {}, "Unsupported(\"integrate without a variable\")"},
        {"x", {I(5)}, "Type(\"a variable is expected\")"},
        {"x", {value_tuple_new({sym("x"), I(0)})}, "Type(\"a variable is expected\")"},
        {"x", {value_list_new({sym("x"), I(0), I(1)})}, "Type(\"a variable is expected\")"},
        {"x", {value_tuple_new({sym("x"), T("a"), I(1)})}, "Type(\"cannot use str as an expression\")"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(show(method(sym(r.f), "integrate", r.args)), r.want) << r.f;
    EXPECT_EQ(show(method(E(pw(add({x, N(1)}), N(600))), "integrate", {T("x")})),
              "Unsupported(\"integrate of a non-polynomial\")");
    auto big = method(E(pw(add({x, N(1)}), N(100))), "integrate", {T("x")});
    ASSERT_TRUE(big) << show(big);
    // The power is expanded before integration, giving the terms x to x**101 and no constant of
    // integration. A closed form such as (x + 1)**101/101 would not have 101 terms.
    EXPECT_EQ(value_expr(*big).args().size(), 101u);
}

// The number type of the point carries through eval: 3 gives the exact 8, 3.0 gives 8.0, and 1/2
// gives 1/4 - 1 = -3/4. Coefficients run from the highest power down, with zeros kept in the gaps.
TEST(PolyMethods, RationalForm) {
    const Value p = *call("Poly", {sym("x**2 - 1"), T("x")});
    struct Row {
        const char *name;
        std::vector<Value> args;
        const char *want;
    };
    const std::vector<Row> rows = {
        {"degree", {}, "2"},
        {"eval", {I(3)}, "8"},
        {"eval", {F(3.0)}, "8.0"},
        {"eval", {value_fraction_new(mpq_class(1, 2))}, "-3/4"},
        {"eval", {T("a")}, ""},
        {"eval", {}, "Type(\"eval() needs a point\")"},
        {"all_coeffs", {}, "[1, 0, -1]"},
        {"as_expr", {}, "x**2 - 1"},
        {"diff", {}, "Poly(2*x, x, domain='QQ')"},
        {"integrate", {}, "Poly(x**3/3 - x, x, domain='QQ')"},
        {"monic", {}, "Poly(x**2 - 1, x, domain='QQ')"},
        {"sqf_part", {}, "Poly(x**2 - 1, x, domain='QQ')"},
        {"foo", {}, "Unsupported(\"polynomial method .foo\")"},
    };
    for (const Row &r : rows) {
        auto got = method(p, r.name, r.args);
        // An empty want stands for a row where any error will do.
        if (*r.want == 0)
            EXPECT_FALSE(got) << r.name;
        else
            EXPECT_EQ(show(got), r.want) << r.name;
    }
    EXPECT_TRUE(method(p, "eval", {I(3)})->is(ValueKind::Expr));
    // The constant 2 is split off first, and the repeated factor x - 1 is then listed once with
    // multiplicity 2.
    EXPECT_EQ(show(method(*call("Poly", {sym("(x - 1)**2*2"), T("x")}), "sqf_list")),
              "(2, [(Poly(x - 1, x, domain='QQ'), 2)])");

    // The zero polynomial has no leading term, so its degree is -inf, yet its coefficient list
    // holds one 0 instead of being empty. A float point still decides the result type.
    const Value zero = *call("Poly", {I(0), T("x")});
    EXPECT_EQ(show(method(zero, "degree")), "-inf");
    EXPECT_EQ(show(method(zero, "all_coeffs")), "[0]");
    EXPECT_EQ(show(method(zero, "eval", {F(2.0)})), "0.0");
}

// A coefficient that holds another symbol puts the polynomial in a second form. Coefficients,
// degree and conversion back still work there, while monic and eval are refused by name.
TEST(PolyMethods, IrrationalFormAndConstruction) {
    const Value p = *call("Poly", {sym("x**2 + y*x"), T("x")});
    EXPECT_EQ(show(method(p, "all_coeffs")), "[1, y, 0]");
    EXPECT_EQ(show(method(p, "degree")), "2");
    EXPECT_EQ(show(method(p, "as_expr")), "x*y + x**2");
    EXPECT_EQ(show(method(p, "monic")),
              "Unsupported(\"method .monic of a polynomial with irrational coefficients\")");
    EXPECT_EQ(show(method(p, "eval", {I(1)})),
              "Unsupported(\"method .eval of a polynomial with irrational coefficients\")");
    // Rebuilt from its expression in the new generator, not emptied.
    const Value q = *call("Poly", {p, T("y")});
    EXPECT_EQ(show(method(q, "all_coeffs")), "[x, x**2]");

    EXPECT_EQ(show(method(*call("Poly", {sym("x**2 + 1"), T("x")}), "degree")), "2");
    EXPECT_EQ(show(call("Poly", {sym("sin(x)"), T("x")})), "Other(\"PolynomialError\")");
    EXPECT_EQ(show(call("Poly", {sym("x")})), "Unsupported(\"Poly without a generator\")");
    EXPECT_EQ(show(call("Poly", {sym("x"), I(2)})), "Type(\"a variable is expected\")");
    // With rational coefficients a new generator takes the place of the old one, so x + 2 becomes
    // t + 2. The polynomial p above differs: its expression is read again, and x moves into the
    // coefficients.
    const Value renamed = *call("Poly", {*call("Poly", {sym("x + 2"), T("x")}), T("t")});
    EXPECT_EQ(show(method(renamed, "as_expr")), "t + 2");
}

} // namespace
} // namespace quvo
