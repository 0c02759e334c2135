/*
 * Checks expression trees from their JSON form to numbers. expr_from_json turns JSON into a
 * ModelExpr; eval_expr_complex then gives a complex value, eval_expr a real value with a
 * rounding-error bound, and the analyses give magnitude, sign and reliability, even where the
 * value itself overflows. Most tests are tables whose rows pass through read or must_read and
 * then, with a map of symbol values, into one of these functions. lambert_w and cx_abs are also
 * called directly, because their hard inputs are easier to state as plain doubles.
 */
#include "model/expr.hpp"

#include <quvo/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace quvo {
namespace {

// The gap between 1 and the next double, about 2.22e-16. The expected bounds are built from it: a
// literal 2 carries 2u, and a symbol with value -4 carries 4u.
constexpr double u = 0x1p-52;

// Broken test JSON is recorded as a failure here and also returned as an error with its own text,
// so a typo in a row is not mistaken for the reader error that the row expects.
std::expected<ModelExpr, std::string> read(std::string_view text) {
    auto json = json_parse(text);
    EXPECT_TRUE(json.has_value()) << text;
    if (!json) return std::unexpected("test JSON did not parse");
    return expr_from_json(*json);
}

// For trees that have to be readable. The ASSERT macros need a function returning void, so a
// failure is recorded with EXPECT and a NaN number is returned, which lets the calling test go on.
ModelExpr must_read(std::string_view text) {
    auto e = read(text);
    EXPECT_TRUE(e.has_value()) << text << ": " << (e ? "" : e.error());
    return e ? std::move(*e) : ModelExpr{ModelExpr::Num{NAN}};
}

// Tolerance for values from other libraries: a few ulps, absolute near zero.
void expect_close(double actual, double expected) {
    // NaN equals nothing, itself included, and the difference of two equal infinities is NaN, so
    // both need a branch of their own before the tolerance is used.
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << actual;
    } else if (std::isinf(expected)) {
        EXPECT_EQ(actual, expected);
    } else {
        // The tolerance is relative above 1 and absolute below: an expected 8 allows 3.2e-15,
        // while an expected 1e-10 still allows 4e-16, which is far looser in relative terms.
        EXPECT_NEAR(actual, expected, 4e-16 * std::fmax(std::fabs(expected), 1.0)) << expected;
    }
}

struct ReadErrorCase {
    const char* name;
    const char* json;
    // Compared as a whole, so rewording a message in the reader means changing the row too.
    const char* message;
};

// Malformed nodes name what is wrong; the first error anywhere in the tree wins.
TEST(ExprFromJson, Errors) {
    // The order of checks shows in the messages. A function name is tested before its arguments,
    // so foo with the argument 3 reports the name, and a name that is not text leaves the message
    // ending in a blank. LambertW checks its own arguments and reports them in its own words
    // instead of "bad list". Its branch must be a number node holding 0 or -1; there 1e400 is
    // reported as branch inf, while elsewhere it is a bad number. A power with three elements
    // reads the first one too, although evaluation uses the last two.
    const ReadErrorCase cases[] = {
        {"number out of range", R"({"n": 1e400})", "bad number"},
        {"number as text", R"({"n": "1"})", "bad number"},
        {"unknown constant", R"({"k": "E"})", "unknown constant E"},
        {"complex not a list", R"({"c": 3})", "bad complex"},
        {"symbol not text", R"({"s": 1})", "bad symbol"},
        {"power of one element", R"({"^": [{"n": 2}]})", "bad power"},
        {"power not a list", R"({"^": 3})", "bad list"},
        {"sum not a list", R"({"+": {"n": 1}})", "bad list"},
        {"arguments not a list", R"({"f": "sin", "a": {"n": 1}})", "bad list"},
        {"function name not text", R"({"f": 7, "a": []})", "unsupported function "},
        {"function name case", R"({"f": "Sin", "a": [{"n": 1}]})", "unsupported function Sin"},
        {"function without arguments key", R"({"f": "sin"})", "unknown expression node"},
        {"empty object", R"({})", "unknown expression node"},
        {"not an object", R"("x")", "an expression node must be an object"},
        {"bad term deep inside", R"({"*": [{"n": 1}, {"+": [{"s": "x"}, [1]]}]})",
         "an expression node must be an object"},
        {"LambertW branch 1", R"({"f": "LambertW", "a": [{"s": "x"}, {"n": 1}]})", "unsupported LambertW branch 1"},
        {"LambertW branch 0.5", R"({"f": "LambertW", "a": [{"s": "x"}, {"n": 0.5}]})",
         "unsupported LambertW branch 0.5"},
        {"LambertW branch symbol", R"({"f": "LambertW", "a": [{"s": "x"}, {"s": "k"}]})", "bad LambertW branch"},
        {"LambertW three arguments", R"({"f": "LambertW", "a": [{"n": 1}, {"n": 0}, {"n": 0}]})",
         "bad LambertW arguments"},
        {"LambertW no arguments", R"({"f": "LambertW", "a": []})", "bad LambertW arguments"},
        {"LambertW bad first argument", R"({"f": "LambertW", "a": [{"q": 1}]})", "unknown expression node"},
        {"LambertW branch as text", R"({"f": "LambertW", "a": [{"s": "x"}, {"n": "0"}]})", "bad LambertW branch"},
        {"LambertW branch not a node", R"({"f": "LambertW", "a": [{"s": "x"}, 0]})", "bad LambertW branch"},
        {"LambertW branch -2", R"({"f": "LambertW", "a": [{"s": "x"}, {"n": -2}]})",
         "unsupported LambertW branch -2"},
        {"LambertW branch out of range", R"({"f": "LambertW", "a": [{"s": "x"}, {"n": 1e400}]})",
         "unsupported LambertW branch inf"},
        {"LambertW arguments not a list", R"({"f": "LambertW", "a": {"n": 1}})", "bad LambertW arguments"},
        {"function name before arguments", R"({"f": "foo", "a": 3})", "unsupported function foo"},
        {"dropped power element still read", R"({"^": [[1], {"n": 2}, {"n": 3}]})",
         "an expression node must be an object"},
        {"bad number wins over other keys", R"({"n": null, "s": "x"})", "bad number"},
    };
    for (const ReadErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = read(c.json);
        // Calling error() on an expected that holds a value is undefined, so the test has to stop
        // here and not merely record the failure.
        ASSERT_FALSE(e.has_value());
        EXPECT_EQ(e.error(), c.message);
    }
}

// Hand-built JSON can nest deeper than the reader does; the tree reader refuses instead of recursing on.
TEST(ExprFromJson, DepthBound) {
    Json node = Json::object();
    node.set("n", Json::number(1));
    // Each turn wraps the tree in one more sum with a single term, giving 1000 sums around the
    // number 1. The test does not fix the limit itself, just that this depth is beyond it.
    for (int i = 0; i < 1000; ++i) {
        Json::Array terms;
        // Moving hands the whole subtree over; copying it would cost more on each turn as the tree
        // grows. The emptied node gets a new value at the end of the turn.
        terms.push_back(std::move(node));
        Json outer = Json::object();
        outer.set("+", Json::array(std::move(terms)));
        node = std::move(outer);
    }
    auto e = expr_from_json(node);
    ASSERT_FALSE(e.has_value());
    EXPECT_EQ(e.error(), "expression nested too deeply");
}

struct ValueCase {
    const char* name;
    const char* json;
    // Must name each symbol that evaluation reaches, or the row ends in an error. The row with the
    // symbol "missing" works with an empty map because sin reads just its first argument.
    SymbolValues values;
    double re;
    double im;
};

// Reading and complex evaluation together; expected values from Python's cmath where they agree with
// the evaluator's own rules.
TEST(EvalExprComplex, Values) {
    // Results are principal values. The log of -1 is pi·i, and the cube root of -8 is 2 at an
    // angle of 60 degrees, 1 + 1.732i, not -2. The log of (-2)^3 is the log of -8, so its
    // imaginary part is pi and not the 3·pi that multiplying log(-2) by 3 would give.
    const double pi = 3.141592653589793;
    // The reader is lenient in places that the rows pin down. A k that is not text or a q that is
    // not a list is passed over and another key decides. A missing or unreadable denominator
    // counts as 1, and a missing or unreadable imaginary part as 0. When both n and s are present,
    // n wins.
    const ValueCase cases[] = {
        {"constant e", R"({"k": "e"})", {}, 2.718281828459045, 0},
        {"non-string k passed over", R"({"k": 5, "q": [1, 2]})", {}, 0.5, 0},
        {"ratio with unreadable element", R"({"q": [1, "x"]})", {}, 1, 0},
        {"ratio missing denominator", R"({"q": [3]})", {}, 3, 0},
        {"complex leaf", R"({"c": [1, -2]})", {}, 1, -2},
        {"power uses last two", R"({"^": [{"n": 5}, {"n": 2}, {"n": 3}]})", {}, 8, 0},
        {"symbol", R"({"s": "R"})", {{"R", 4.5}}, 4.5, 0},
        {"empty sum", R"({"+": []})", {}, 0, 0},
        {"empty product", R"({"*": []})", {}, 1, 0},
        {"real overflow keeps zero imaginary", R"({"*": [{"n": 1e308}, {"n": 10}, {"c": [2, 0]}]})", {},
         INFINITY, 0},
        {"cube root exact", R"({"^": [{"s": "x"}, {"q": [1, 3]}]})", {{"x", 8}}, 2, 0},
        {"inverse cube root", R"({"^": [{"s": "x"}, {"q": [-1, 3]}]})", {{"x", 8}}, 0.5, 0},
        {"cube root of negative is principal", R"({"^": [{"s": "x"}, {"q": [1, 3]}]})", {{"x", -8}},
         1.0000000000000002, 1.7320508075688772},
        {"negative base whole exponent", R"({"^": [{"n": -2}, {"n": 3}]})", {}, -8, 0},
        {"zero to fractional negative", R"({"^": [{"n": 0}, {"n": -0.5}]})", {}, INFINITY, 0},
        {"log of a huge power", R"({"f": "log", "a": [{"^": [{"n": 10}, {"n": 400}]}]})", {}, 921.0340371976183,
         0},
        {"log of negative", R"({"f": "log", "a": [{"n": -1}]})", {}, 0, pi},
        {"log1p below -1", R"({"f": "log1p", "a": [{"n": -2}]})", {}, 0, pi},
        {"abs", R"({"f": "Abs", "a": [{"c": [3, 4]}]})", {}, 5, 0},
        {"tan complex", R"({"f": "tan", "a": [{"c": [1, 1]}]})", {}, 0.2717525853195118, 1.0839233273386946},
        {"expm1 complex", R"({"f": "expm1", "a": [{"c": [1, 1]}]})", {}, 0.46869393991588515,
         2.2873552871788423},
        {"asin real", R"({"f": "asin", "a": [{"n": 0.5}]})", {}, 0.5235987755982989, 0},
        {"asin past one", R"({"f": "asin", "a": [{"n": 2}]})", {}, 1.5707963267948966, -1.3169578969248166},
        {"acos past one", R"({"f": "acos", "a": [{"n": 2}]})", {}, 0, 1.3169578969248166},
        // Hyperbolic functions keep the imaginary part of a complex argument.
        {"sinh complex", R"({"f": "sinh", "a": [{"c": [1, 2]}]})", {}, -0.4890562590412937, 1.4031192506220405},
        {"cosh complex", R"({"f": "cosh", "a": [{"c": [1, 2]}]})", {}, -0.64214812471552, 1.0686074213827783},
        {"tanh complex", R"({"f": "tanh", "a": [{"c": [1, 2]}]})", {}, 1.16673625724092, -0.24345820118572534},
        {"sinh huge complex", R"({"f": "sinh", "a": [{"c": [709.5, 0.5]}]})", {}, 5.945561827152711e+307,
         3.2480752296937223e+307},
        {"tanh huge complex", R"({"f": "tanh", "a": [{"c": [800, 0.5]}]})", {}, 1, 0},
        {"sinh real", R"({"f": "sinh", "a": [{"n": 1}]})", {}, 1.1752011936438014, 0},
        {"LambertW lower", R"({"f": "LambertW", "a": [{"n": -0.1}, {"n": -1}]})", {}, -3.577152063957297, 0},
        {"LambertW principal by branch 0", R"({"f": "LambertW", "a": [{"n": 1}, {"n": 0}]})", {},
         0.5671432904097838, 0},
        {"LambertW nearly real", R"({"f": "LambertW", "a": [{"c": [1, 1e-13]}]})", {}, 0.5671432904097838, 0},
        {"non-list q passed over", R"({"q": 3, "s": "x"})", {{"x", 2}}, 2, 0},
        {"number before symbol", R"({"n": 1, "s": "x"})", {}, 1, 0},
        {"short complex", R"({"c": [1]})", {}, 1, 0},
        {"complex with unreadable part", R"({"c": [1, "x"]})", {}, 1, 0},
        {"ratio over zero", R"({"q": [1, 0]})", {}, INFINITY, 0},
        {"complex sum", R"({"+": [{"c": [1, 2]}, {"n": 3}]})", {}, 4, 2},
        {"complex product", R"({"*": [{"c": [1, 2]}, {"c": [3, -1]}]})", {}, 5, 5},
        {"zero to a complex power", R"({"^": [{"n": 0}, {"c": [1, 1]}]})", {}, 0, 0},
        {"zero to a complex power with negative real part", R"({"^": [{"n": 0}, {"c": [-1, 1]}]})", {}, NAN, 0},
        {"inverse cube root of negative", R"({"^": [{"n": -8}, {"q": [-1, 3]}]})", {}, 0.25000000000000006,
         -0.4330127018922193},
        {"log of a power of a negative base", R"({"f": "log", "a": [{"^": [{"n": -2}, {"n": 3}]}]})", {},
         2.0794415416798357, pi},
        {"log1p real", R"({"f": "log1p", "a": [{"n": -0.5}]})", {}, -0.6931471805599453, 0},
        {"log1p complex", R"({"f": "log1p", "a": [{"c": [-1, 1]}]})", {}, 0, pi / 2},
        {"expm1 real", R"({"f": "expm1", "a": [{"n": 1e-10}]})", {}, 1.00000000005e-10, 0},
        {"acos real", R"({"f": "acos", "a": [{"n": 0.5}]})", {}, 1.0471975511965979, 0},
        {"atan real", R"({"f": "atan", "a": [{"n": 1}]})", {}, 0.7853981633974483, 0},
        {"tan real", R"({"f": "tan", "a": [{"n": 1}]})", {}, 1.557407724654902, 0},
        {"exp complex", R"({"f": "exp", "a": [{"c": [1, 1]}]})", {}, 1.4686939399158851, 2.2873552871788423},
        {"cos complex", R"({"f": "cos", "a": [{"c": [1, 1]}]})", {}, 0.8337300251311491, -0.9888977057628651},
        {"only the first argument counts", R"({"f": "sin", "a": [{"n": 0}, {"s": "missing"}]})", {}, 0, 0},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        ModelExpr e = must_read(c.json);
        // Several rows need more than the plain formula. The log of 10^400 must come from 400·ln
        // 10 = 921.03, since the power itself overflows. tanh of 800 + 0.5i must be 1 although
        // sinh and cosh overflow there. An imaginary part of 1e-13 still counts as real for
        // LambertW, while an imaginary part of 1 is an error in the error table.
        auto v = eval_expr_complex(e, c.values);
        ASSERT_TRUE(v.has_value()) << v.error();
        expect_close(v->re, c.re);
        expect_close(v->im, c.im);
    }
}

// Repeats two rows of the table above without tolerance: expect_close would accept the neighbours
// of 2 and cannot tell -0 from 0.
TEST(EvalExprComplex, ExactResults) {
    auto v = eval_expr_complex(must_read(R"({"^": [{"s": "x"}, {"q": [1, 3]}]})"), {{"x", 8}});
    EXPECT_EQ(v->re, 2.0);
    // 1e308 times 10 is infinite, and the textbook complex product would then compute infinity
    // times 0 and give NaN. As all factors are real, the imaginary part has to stay zero.
    auto w = eval_expr_complex(must_read(R"({"*": [{"n": 1e308}, {"n": 10}, {"c": [2, 0]}]})"), {});
    EXPECT_EQ(w->im, 0.0);
    // Needed besides the comparison above, because -0.0 == 0.0 holds.
    EXPECT_FALSE(std::signbit(w->im));
}

struct EvalErrorCase {
    const char* name;
    const char* json;
    const char* message;
};

// These trees are all accepted by the reader and fail just when evaluated. sin with an empty list
// belongs here, for instance, while LambertW with an empty list is already refused on reading.
TEST(EvalExprComplex, Errors) {
    // In the NaN row the ratio 1/0 is infinity and 0 times infinity is NaN, which LambertW then
    // refuses. A branch written as -1.0 selects the lower branch just like -1. The last row shows
    // that an error inside the base of a power comes out unchanged.
    const EvalErrorCase cases[] = {
        {"missing symbol", R"({"+": [{"n": 1}, {"s": "R"}]})", "no value for R"},
        {"complex atan", R"({"f": "atan", "a": [{"c": [1, 1]}]})", "complex atan"},
        {"complex LambertW", R"({"f": "LambertW", "a": [{"c": [1, 1]}]})", "LambertW of a complex number"},
        {"LambertW below the branch point", R"({"f": "LambertW", "a": [{"n": -0.5}]})",
         "LambertW below -1/e has no real value"},
        {"lower branch at zero", R"({"f": "LambertW", "a": [{"n": 0}, {"n": -1}]})",
         "the lower branch of LambertW is real only for -1/e <= x < 0"},
        {"call without arguments", R"({"f": "sin", "a": []})", "a function call without arguments"},
        {"lower branch chosen by -1.0", R"({"f": "LambertW", "a": [{"n": 1}, {"n": -1.0}]})",
         "the lower branch of LambertW is real only for -1/e <= x < 0"},
        {"LambertW of NaN", R"({"f": "LambertW", "a": [{"*": [{"n": 0}, {"q": [1, 0]}]}]})", "LambertW of NaN"},
        {"error inside a power base", R"({"^": [{"s": "q"}, {"q": [1, 3]}]})", "no value for q"},
    };
    for (const EvalErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        ModelExpr e = must_read(c.json);
        auto v = eval_expr_complex(e, {});
        ASSERT_FALSE(v.has_value());
        EXPECT_EQ(v.error(), c.message);
        // The real evaluator must fail on the same trees with the same words, so a check changed
        // in one evaluator has to be matched in the other.
        auto b = eval_expr(e, {});
        ASSERT_FALSE(b.has_value());
        EXPECT_EQ(b.error(), c.message);
    }
}

struct BoundCase {
    const char* name;
    const char* json;
    SymbolValues values;
    double re;
    // An absolute distance, not a relative one. For a complex leaf it follows the magnitude: 3 +
    // 4i has bound 5u although the real part is 3.
    double bound;
};

// Rounding-error bounds: worked by hand from the propagation rules.
TEST(EvalExpr, Bounds) {
    // A sum adds the bounds of its terms and u times the sum of their sizes: 1 + 2 gives u + 2u +
    // 3u = 6u. A product of nonzero factors has one relative u per factor and one more: 2·3 gives
    // 3u·6. For 1 + (-1·1) the value is 0 but the bound is u + 3u + 2u = 6u, and multiplying by 5
    // gives 30u, which a purely relative rule would lose.
    const BoundCase cases[] = {
        {"number", R"({"n": 2})", {}, 2, 2 * u},
        {"empty sum", R"({"+": []})", {}, 0, 0},
        {"empty product", R"({"*": []})", {}, 1, u},
        {"sum", R"({"+": [{"n": 1}, {"n": 2}]})", {}, 3, 6 * u},
        {"product", R"({"*": [{"n": 2}, {"n": 3}]})", {}, 6, 3 * u * 6},
        {"zero factor", R"({"*": [{"+": [{"n": 1}, {"*": [{"n": -1}, {"n": 1}]}]}, {"n": 5}]})", {}, 0, 30 * u},
        {"power", R"({"^": [{"n": 2}, {"n": 3}]})", {}, 8, 1.079925756229698e-14},
        {"sine", R"({"f": "sin", "a": [{"n": 1}]})", {}, 0.8414709848078965, 5.957327896801241e-16},
        {"asin at one is capped", R"({"f": "asin", "a": [{"n": 1}]})", {}, 1.5707963267948966,
         2.1073424953020716e-08},
        {"LambertW at the branch point is capped", R"({"f": "LambertW", "a": [{"n": -0.36787944117144233}]})", {},
         -1, 2.1073424699536227e-08},
        {"ratio", R"({"q": [1, 3]})", {}, 1.0 / 3.0, 7.401486830834377e-17},
        {"complex leaf", R"({"c": [3, 4]})", {}, 3, 5 * u},
        {"symbol", R"({"s": "x"})", {{"x", -4}}, -4, 4 * u},
        {"exp", R"({"f": "exp", "a": [{"n": 1}]})", {}, 2.718281828459045, 1.8107394440252413e-15},
        {"log", R"({"f": "log", "a": [{"n": 2}]})", {}, 0.6931471805599453, 5.298637886496961e-16},
        {"atan", R"({"f": "atan", "a": [{"n": 1}]})", {}, 0.7853981633974483, 4.598091522633788e-16},
        {"tan", R"({"f": "tan", "a": [{"n": 1}]})", {}, 1.557407724654902, 1.4522459390874518e-15},
        {"sinh", R"({"f": "sinh", "a": [{"n": 1}]})", {}, 1.1752011936438014, 8.645268994251435e-16},
        {"expm1", R"({"f": "expm1", "a": [{"n": 1}]})", {}, 1.718281828459045, 1.3666502341751787e-15},
        {"log1p", R"({"f": "log1p", "a": [{"n": 1}]})", {}, 0.6931471805599453, 4.1884148618718044e-16},
        {"zero base with an uncertain value", R"({"^": [{"+": [{"s": "x"}, {"*": [{"n": -1}, {"s": "y"}]}]}, {"n": 2}]})",
         {{"x", 1}, {"y", 1}}, 0, 1.7749370367472766e-30},
        {"exact zero to a negative power", R"({"^": [{"n": 0}, {"n": -1}]})", {}, INFINITY, INFINITY},
        {"reciprocal of a cancelled difference",
         R"({"^": [{"+": [{"s": "x"}, {"*": [{"n": -1}, {"s": "y"}]}]}, {"n": -1}]})",
         {{"x", 0.1 + 0.2}, {"y", 0.3}}, 18014398509481984, INFINITY},
        // An infinite intermediate: the log-of-a-power rule keeps its own bound, and 0·inf or inf/inf
        // of the general rules gives an infinite bound, never NaN.
        {"log of an overflowing power", R"({"f": "log", "a": [{"^": [{"n": 10}, {"n": 400}]}]})", {},
         921.0340371976183, 7.023497587061678e-13},
        {"negated overflowing exp", R"({"*": [{"n": -1}, {"f": "exp", "a": [{"n": 1000}]}]})", {}, -INFINITY,
         INFINITY},
        {"sine of an overflowing power", R"({"f": "sin", "a": [{"^": [{"n": 10}, {"n": 400}]}]})", {}, NAN,
         INFINITY},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        ModelExpr e = must_read(c.json);
        // The function rows combine the argument's bound times the slope with 2u times the result:
        // log of 2 gives 2u/2 + 2u·0.693 = 2.386u. Where the slope is infinite, as for asin at 1,
        // the bound is capped near the square root of 2u, about 2.1e-8. The power 2^3 gives 8u·(3
        // + 3·ln 2 + 1): base, exponent and rounding. The difference 1 - 1 is 0 with bound 6u, so
        // its square has bound 36u².
        auto v = eval_expr(e, c.values);
        ASSERT_TRUE(v.has_value()) << v.error();
        expect_close(v->re, c.re);
        // An infinite bound cannot go through a difference. Finite bounds are compared relatively,
        // since they go down to 1e-30 and a fixed tolerance would hide errors there; a bound of 0
        // must match exactly.
        if (std::isinf(c.bound))
            EXPECT_EQ(v->bound, INFINITY);
        else
            EXPECT_NEAR(v->bound, c.bound, c.bound * 1e-12);
    }
}

struct LambertCase {
    const char* name;
    double x;
    // Between -1/e and 0 the equation w·e^w = x has two real solutions, the principal one above -1
    // and the lower one below it. For x = -0.3678 they are -0.979 and -1.021; at -1/e they meet in
    // -1.
    bool lower;
    double expected;
};

// Both real branches, against mpmath; the branch point is exactly -1.
TEST(LambertW, Values) {
    // The rows sit where a simple iteration loses digits. Near -1/e the slope of w grows without
    // limit. At x = -5e-324 the solution is about -751, and e^-751 rounds to 0 in a double, so
    // w·e^w cannot be used as a check there. For 1e-320 the result is x itself, because the next
    // term of the series, x squared, vanishes.
    const LambertCase cases[] = {
        {"branch point principal", -0.36787944117144233, false, -1},
        {"branch point lower", -0.36787944117144233, true, -1},
        {"lower at -0.1", -0.1, true, -3.577152063957297},
        {"lower at -0.3", -0.3, true, -1.7813370234216277},
        {"lower near branch point", -0.3678, true, -1.0209272394094255},
        {"principal near branch point", -0.3678, false, -0.9793607149578305},
        {"lower tiny", -1e-300, true, -697.3227762954601},
        {"principal negative", -0.2, false, -0.25917110181907377},
        {"omega constant", 1, false, 0.5671432904097838},
        {"principal small", 0.5, false, 0.35173371124919584},
        {"principal 2.5", 2.5, false, 0.958586356728703},
        {"principal 10", 10, false, 1.7455280027406994},
        {"principal 100", 100, false, 3.38563014029005},
        {"principal huge", 1e300, false, 684.2472086297608},
        {"zero", 0, false, 0},
        {"subnormal", 1e-320, false, 1e-320},
        {"infinity", INFINITY, false, INFINITY},
        // Where e^w leaves the normal range: a subnormal x on the lower branch, the largest double.
        {"lower at a subnormal", -1.4362e-320, true, -743.0759933393671},
        {"lower at the smallest subnormal", -5e-324, true, -751.0615595398791},
        {"lower just below the normal range", -1e-310, true, -720.3811592879879},
        {"lower at the smallest normal", -2.2250738585072014e-308, true, -714.9686572379665},
        {"principal at the largest double", 1.7976931348623157e308, false, 703.2270331047702},
        {"principal just below it", 1.79e308, false, 703.2227505632654},
    };
    for (const LambertCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = lambert_w(c.x, c.lower);
        ASSERT_TRUE(w.has_value()) << w.error();
        // Zero, -1 and infinity are demanded exactly: a relative tolerance would be 0 at zero and
        // useless at infinity, and the branch point must not come out merely close to -1.
        if (std::isinf(c.expected) || c.expected == 0 || c.expected == -1)
            EXPECT_EQ(*w, c.expected);
        else
            EXPECT_NEAR(*w, c.expected, std::fabs(c.expected) * 1e-14);
    }
    auto near = lambert_w(-0.1, true);
    EXPECT_NEAR(*near, -3.5771520639573, 1e-12);
}

// The test against -1/e comes before the test of the branch: minus infinity on the lower branch
// gets the first message, while 0 and 2 get the one about the lower branch.
TEST(LambertW, Errors) {
    EXPECT_EQ(lambert_w(NAN, false).error(), "LambertW of NaN");
    EXPECT_EQ(lambert_w(-0.5, false).error(), "LambertW below -1/e has no real value");
    EXPECT_EQ(lambert_w(-INFINITY, true).error(), "LambertW below -1/e has no real value");
    EXPECT_EQ(lambert_w(0.0, true).error(), "the lower branch of LambertW is real only for -1/e <= x < 0");
    EXPECT_EQ(lambert_w(2.0, true).error(), "the lower branch of LambertW is real only for -1/e <= x < 0");
}

struct AbsCase {
    const char* name;
    double re;
    double im;
    double expected;
};

// Magnitudes against Python's math.hypot, across the scaling thresholds.
TEST(CxAbs, Magnitudes) {
    // Squaring the parts directly fails at both ends: 1e200 squared overflows and 1e-200 squared
    // becomes 0, so they must be scaled first. With 1e308 twice the result still fits below the
    // largest double, about 1.8e308. An infinite part gives infinity whatever its sign.
    const AbsCase cases[] = {
        {"pythagorean", 3, 4, 5},
        {"correctly rounded", 0.1, 0.2, 0.223606797749979},
        {"huge", 1e300, 1e300, 1.4142135623730952e+300},
        {"near overflow", 1e308, 1e308, 1.4142135623730951e+308},
        {"scaled large", 1e200, 3e200, 3.1622776601683794e+200},
        {"scaled small", 1e-200, 3e-200, 3.1622776601683794e-200},
        {"subnormal", 1e-320, 1e-320, 1.414e-320},
        {"far apart", 1, 1e-17, 1},
        {"zero part", 0, -7, 7},
        {"infinite part", 1, -INFINITY, INFINITY},
        {"nan part", NAN, 1, NAN},
    };
    for (const AbsCase& c : cases) {
        SCOPED_TRACE(c.name);
        double m = cx_abs(c.re, c.im);
        // Apart from NaN the comparison is exact, without even one unit in the last place, so
        // another way of computing the root can break a row.
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(m));
        else
            EXPECT_EQ(m, c.expected);
    }
}

// Orders of magnitude and signs of values too large to evaluate.
TEST(Analyses, MagnitudeAndSign) {
    const SymbolValues none;
    ModelExpr huge = must_read(R"({"^": [{"n": 10}, {"n": 400}]})");
    // The exponent is worked out without forming the power, which would be infinite: 400·log10(10)
    // = 400. expr_log10_abs gives nothing for the same tree.
    EXPECT_NEAR(*expr_log10_magnitude(huge, none), 400, 1e-9);
    EXPECT_FALSE(expr_log10_abs(huge, none).has_value());
    EXPECT_EQ(expr_sign(huge, none), 1);

    // The term -1 is 400 decades smaller than the first, so the sum takes both its magnitude and
    // its sign from 10^400.
    ModelExpr dominated = must_read(R"({"+": [{"^": [{"n": 10}, {"n": 400}]}, {"n": -1}]})");
    EXPECT_NEAR(*expr_log10_magnitude(dominated, none), 400, 1e-9);
    EXPECT_EQ(expr_sign(dominated, none), 1);

    ModelExpr negative = must_read(R"({"+": [{"*": [{"n": -1}, {"^": [{"n": 10}, {"n": 400}]}]}, {"n": 1}]})");
    EXPECT_EQ(expr_sign(negative, none), -1);

    // The true sum is 2·10^400, but neither term dominates the other, so no magnitude is given,
    // and no sign either, although both terms are positive.
    ModelExpr tie = must_read(R"({"+": [{"^": [{"n": 10}, {"n": 400}]}, {"^": [{"n": 10}, {"n": 400}]}]})");
    EXPECT_FALSE(expr_log10_magnitude(tie, none).has_value());
    EXPECT_FALSE(expr_sign(tie, none).has_value());

    // Logarithms of factors add up, 200 + 300 = 500, although each factor fits into a double and
    // the product does not.
    ModelExpr product = must_read(R"({"*": [{"^": [{"n": 10}, {"n": 200}]}, {"^": [{"n": 10}, {"n": 300}]}]})");
    EXPECT_NEAR(*expr_log10_magnitude(product, none), 500, 1e-9);

    ModelExpr big_exp = must_read(R"({"f": "exp", "a": [{"s": "x"}]})");
    // 1000·log10(e) = 434.29; the exponential itself would overflow.
    EXPECT_NEAR(*expr_log10_magnitude(big_exp, {{"x", 1000}}), 434.2944819032518, 1e-9);
    EXPECT_EQ(expr_sign(big_exp, {{"x", 1000}}), 1);
    EXPECT_TRUE(expr_magnitude_certain(big_exp, {{"x", 1000}}));

    // A negative base takes its sign from the parity of a whole exponent: -8 for 3, 4 for 2. With
    // 0.5 the power is not real and has no sign.
    EXPECT_EQ(expr_sign(must_read(R"({"^": [{"n": -2}, {"n": 3}]})"), none), -1);
    EXPECT_EQ(expr_sign(must_read(R"({"^": [{"n": -2}, {"n": 2}]})"), none), 1);
    EXPECT_FALSE(expr_sign(must_read(R"({"^": [{"n": -2}, {"n": 0.5}]})"), none).has_value());
    EXPECT_EQ(expr_sign(must_read(R"({"*": [{"n": -2}, {"n": -3}, {"n": 4}]})"), none), 1);
    EXPECT_EQ(expr_sign(must_read(R"({"*": []})"), none), 1);
    // Zero is neither positive nor negative, so it gives no sign instead of 0.
    EXPECT_FALSE(expr_sign(must_read(R"({"n": 0})"), none).has_value());
    EXPECT_EQ(*expr_log10_magnitude(must_read(R"({"*": []})"), none), 0);
    // A sum is dominated only by a margin of more than 17 decades, and only when every term has a size.
    ModelExpr margin18 = must_read(R"({"+": [{"^": [{"n": 10}, {"n": 400}]}, {"^": [{"n": 10}, {"n": 382}]}]})");
    EXPECT_NEAR(*expr_log10_magnitude(margin18, none), 400, 1e-9);
    // The exponents differ by exactly 17, which is not enough, while the 18 above is.
    ModelExpr margin17 = must_read(R"({"+": [{"^": [{"n": 10}, {"n": 400}]}, {"^": [{"n": 10}, {"n": 383}]}]})");
    EXPECT_FALSE(expr_log10_magnitude(margin17, none).has_value());
    // Zero has no finite logarithm and so no size, which leaves the sum open even though adding 0
    // changes nothing.
    ModelExpr with_zero = must_read(R"({"+": [{"^": [{"n": 10}, {"n": 400}]}, {"n": 0}]})");
    EXPECT_FALSE(expr_log10_magnitude(with_zero, none).has_value());
    EXPECT_FALSE(expr_log10_magnitude(must_read(R"({"^": [{"n": 10}, {"c": [1, 1]}]})"), none).has_value());
    EXPECT_NEAR(*expr_log10_abs(must_read(R"({"n": 5e-320})"), none), -319.301034830612, 1e-9);  // log10 of the stored subnormal
    EXPECT_FALSE(expr_log10_magnitude(must_read(R"({"+": []})"), none).has_value());
}

TEST(Analyses, Reliability) {
    // In doubles 0.1 + 0.2 exceeds 0.3 by 2^-54, about 5.6e-17. The bound of the difference, about
    // 4e-16, is larger, so not even its sign is reliable.
    const SymbolValues cancel{{"x", 0.1 + 0.2}, {"y", 0.3}};
    ModelExpr diff = must_read(R"({"+": [{"s": "x"}, {"*": [{"n": -1}, {"s": "y"}]}]})");
    EXPECT_FALSE(expr_known(diff, cancel));
    EXPECT_TRUE(expr_known(diff, {{"x", 2}, {"y", 1}}));
    // An exact zero counts as known, unlike the difference above; a symbol without a value makes
    // the expression unknown and raises no error.
    EXPECT_TRUE(expr_known(must_read(R"({"n": 0})"), {}));
    EXPECT_FALSE(expr_known(must_read(R"({"s": "missing"})"), {}));
    // An infinite value does not settle the answer. 10^400 has a certain magnitude, and its log
    // has a finite bound, but -exp(1000) is infinite with an infinite bound and is not known.
    EXPECT_TRUE(expr_magnitude_certain(must_read(R"({"^": [{"n": 10}, {"n": 400}]})"), {}));
    EXPECT_TRUE(expr_known(must_read(R"({"f": "log", "a": [{"^": [{"n": 10}, {"n": 400}]}]})"), {}));
    EXPECT_FALSE(expr_known(must_read(R"({"*": [{"n": -1}, {"f": "exp", "a": [{"n": 1000}]}]})"), {}));
    // A cancelled difference has a magnitude; the sine of its reciprocal has no reliable one.
    ModelExpr wild = must_read(
        R"({"f": "sin", "a": [{"^": [{"+": [{"s": "x"}, {"*": [{"n": -1}, {"s": "y"}]}]}, {"n": -1}]}]})");
    // The reciprocal is 2^54 with an infinite bound, so its sine could be anything from -1 to 1.
    // With x = 2 and y = 1 the argument is close to 1 and the magnitude is certain.
    EXPECT_FALSE(expr_magnitude_certain(wild, cancel));
    EXPECT_TRUE(expr_magnitude_certain(wild, {{"x", 2}, {"y", 1}}));

    // An exponent or an exp argument without a usable bound leaves the order of magnitude open.
    const char* reciprocal = R"({"^": [{"+": [{"s": "x"}, {"*": [{"n": -1}, {"s": "y"}]}]}, {"n": -1}]})";
    // The text of the reciprocal is spliced into a larger tree, here as exponent and below as
    // argument of exp. An uncertain exponent shifts the result by whole decades, unlike an
    // uncertain factor of ordinary size.
    EXPECT_FALSE(expr_magnitude_certain(
        must_read(std::string(R"({"^": [{"n": 10}, )") + reciprocal + "]}"), cancel));
    EXPECT_FALSE(expr_magnitude_certain(
        must_read(std::string(R"({"f": "exp", "a": [)") + reciprocal + "]}"), cancel));
    EXPECT_TRUE(expr_magnitude_certain(must_read(R"({"^": [{"n": 10}, {"s": "x"}]})"), {{"x", 3}}));

    // The log1p sits two calls deep inside an exponent, so the search has to go through powers as
    // well as function arguments.
    ModelExpr nested = must_read(R"({"^": [{"n": 2}, {"f": "sin", "a": [{"f": "log1p", "a": [{"s": "x"}]}]}]})");
    EXPECT_TRUE(expr_has_log1p(nested));
    EXPECT_FALSE(expr_has_log1p(diff));
}

TEST(Analyses, SumTermsAt) {
    auto terms = expr_node_list(*json_parse(R"([{"s": "x"}, {"n": -2}])"));
    ASSERT_TRUE(terms.has_value());
    // The 5 passed for x takes precedence over the 1 in the map: 5 - 2 = 3.
    auto s = sum_terms_at(*terms, {{"x", 1}}, "x", 5);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->value, 3);
    // The bound follows the sizes of the terms, (5 + 2)·u, not the smaller result 3.
    EXPECT_NEAR(s->bound, 7 * u, 1e-30);
    // Only y is given a value here, so x has none and the sum fails.
    EXPECT_FALSE(sum_terms_at(*terms, {}, "y", 5).has_value());
    auto complex_terms = expr_node_list(*json_parse(R"([{"c": [1, 1]}])"));
    // A term with an imaginary part gives no result, since the sum is a real number.
    EXPECT_FALSE(sum_terms_at(*complex_terms, {}, "x", 0).has_value());
    // No terms is a valid sum with value 0 and bound 0, not a failure.
    auto empty = sum_terms_at({}, {}, "x", 0);
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->value, 0);
    EXPECT_EQ(empty->bound, 0);
    EXPECT_EQ(expr_node_list(*json_parse("{}")).error(), "bad list");
}

}  // namespace
}  // namespace quvo
