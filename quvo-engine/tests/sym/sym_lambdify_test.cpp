// Callables from expressions, their registry, multiprecision evaluation and mpmath.diff.
#include "mp/pymp.hpp"
#include "mp/pympf.hpp"
#include "sym/sym_lambdify.hpp"
#include "sym/sym_mpf.hpp"

#include "sym_test_util.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace quvo {
namespace {

using namespace symtest;
using F = FuncKind;

// Sets the shared multiprecision context for one scope. The destructor also runs when a failed
// ASSERT returns early, so one test cannot leak its precision into the next. It must be a named
// local, since a temporary would restore the old value at once.
class PrecisionGuard {
public:
    // The initializer list runs before the body, so `saved_` receives the old precision before it
    // is overwritten.
    explicit PrecisionGuard(std::uint64_t bits) : saved_(mp_context().precision) {
        mp_context().precision = bits;
    }
    ~PrecisionGuard() { mp_context().precision = saved_; }

private:
    std::uint64_t saved_;
};

const Expr x = S("x");
const Expr y = S("y");

// Uses EXPECT because googletest's ASSERT macros need a function returning void. If building
// fails, the failure is recorded and none is returned in place of a callable.
Value make(const Expr &e, std::vector<std::string> names) {
    auto f = lambdify(e, std::move(names));
    EXPECT_TRUE(f.has_value());
    return f.value_or(Value::none());
}

// Taking a vector lets tests write the arguments as a brace list.
PyResult call(const Value &f, std::vector<Value> args) {
    return py_call(f, args);
}

// The exact value of an Mpf result as a rational text, to compare against mpmath.
std::string exact(const Value &v) {
    // `v` must hold a finite Mpf. A finite binary float is an integer over a power of two, so the
    // conversion loses nothing and a string match means equality to the last bit; 0.25 gives
    // "1/4".
    mpq_class q;
    mpfr_get_q(q.get_mpq_t(), value_mpf(v).raw());
    return q.get_str();
}

TEST(Lambdify, RefusesWhatItCannotEvaluate) {
    struct Row {
        const char *name;
        Expr e;
        std::vector<std::string> names;
        std::string message;
    };
    // These are refused when the callable is built, before any argument is given. The NaN row
    // supplies the name x, so the NaN is the only thing left to object to.
    const std::vector<Row> rows = {
        {"a free symbol without a name", add({x, y}), {"x"}, "unexpected variable y"},
        {"no names at all", x, {}, "unexpected variable x"},
        {"ComplexInfinity", Expr::zoo(), {}, "cannot evaluate ComplexInfinity"},
        {"NaN inside a sum", add({x, Expr::nan()}), {"x"}, "cannot evaluate NaN"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto f = lambdify(row.e, row.names);
        ASSERT_FALSE(f.has_value());
        EXPECT_EQ(f.error(), PyError::value(row.message));
    }
}

TEST(Lambdify, FloatCalls) {
    // 53 bits selects the path that returns plain floats; the test at 100 bits below gets Mpf
    // results from the same kind of callable.
    PrecisionGuard guard(53);
    EXPECT_EQ(call(make(N(2), {}), {}).value().as_float(), 2.0);
    // Arguments bind by position in the name list, and floats and integers may be mixed: x = 1.5
    // and y = 2 give 1.5 + 2*2 = 5.5.
    const Value sum = make(add({x, mul({N(2), y})}), {"x", "y"});
    EXPECT_EQ(call(sum, {Value::floating(1.5), Value::integer(2)}).value().as_float(), 5.5);
    // A surplus argument is converted, then ignored; a text fails with its own conversion error.
    EXPECT_EQ(call(sum, {Value::integer(1), Value::integer(1), Value::integer(9)}).value().as_float(), 3.0);
    auto text = call(sum, {Value::integer(1), Value::integer(1), value_str_new("a")});
    ASSERT_FALSE(text.has_value());
    EXPECT_EQ(text.error(), value_to_f64(value_str_new("a")).error());

    // Callables follow the lenient rules for floats, so log(0) returns -inf as a value instead of
    // failing.
    const Value log = make(fn(F::Log, x), {"x"});
    EXPECT_EQ(call(log, {Value::integer(0)}).value().as_float(), -INFINITY);

    struct Row {
        const char *name;
        Expr e;
        std::vector<Value> args;
        std::string message;
    };
    // A missing argument is not rejected by count. It leaves x without a value and is reported
    // with the wording of an undefined expression.
    const std::vector<Row> rows = {
        {"sqrt below 0", sqrt_(x), {Value::floating(-1.0)}, "the expression is not real there"},
        {"pole", pw(x, N(-1)), {Value::integer(0)}, "the expression is not defined there (ZeroDivisionError)"},
        {"missing argument", add({x, N(1)}), {}, "the expression is not defined there (ValueError)"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto r = call(make(row.e, {"x"}), row.args);
        ASSERT_FALSE(r.has_value());
        EXPECT_EQ(r.error(), PyError::value(row.message));
    }
}

TEST(Lambdify, MultiprecisionCalls) {
    PrecisionGuard guard(100);
    // With x = 1 the result is 1/3 rounded to 100 bits, which is (2**101 + 1)/3 over 2**101. Going
    // through a 53-bit double on the way would change the digits.
    const Value third = make(mul({x, Q(1, 3)}), {"x"});
    const Value r = call(third, {Value::integer(1)}).value();
    ASSERT_TRUE(r.is(ValueKind::Mpf));
    // mpmath at 100 bits: mpf(1)/3
    EXPECT_EQ(exact(r), "845100400152152934331135470251/2535301200456458802993406410752");
    // Text fails here with a fixed type error, unlike the float path, where the error is the one
    // from the conversion to a double.
    auto text = call(third, {value_str_new("1")});
    ASSERT_FALSE(text.has_value());
    EXPECT_EQ(text.error(), PyError::type("a number is required"));
    auto pole = call(make(pw(x, N(-1)), {"x"}), {Value::integer(0)});
    ASSERT_FALSE(pole.has_value());
    EXPECT_EQ(pole.error(), PyError::value("the expression is not defined there (ZeroDivisionError)"));
}

// The registry is shared by the whole process and the counts are exact, so a registered callable
// kept alive elsewhere would break this test. `live` owns the callables that fill it.
TEST(LambdifyRegistry, CapPurgeAndIdentity) {
    std::vector<Value> live;
    for (std::size_t i = 0; i < kLambdifyRegistryCap; ++i)
        live.push_back(make(add({x, N(static_cast<long>(i))}), {"x"}));
    EXPECT_EQ(lambdify_registry_size(), kLambdifyRegistryCap);
    // Past the cap a callable still works but is not recognised.
    const Value extra = make(mul({N(7), x}), {"x"});
    EXPECT_EQ(call(extra, {Value::integer(2)}).value().as_float(), 14.0);
    EXPECT_FALSE(lambdify_lookup(extra).has_value());
    // The first loop pass built x + 0, which is simply x, hence the comparison with x.
    auto first = lambdify_lookup(live[0]);
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(expr_eq(first->expression, x));

    // Destroys all but the first ten callables and so frees their places. `extra` is still alive
    // but was never registered, so the next callable brings the count to 10 + 1 = 11.
    live.resize(10);
    const Value again = make(mul({N(7), x}), {"x"});
    EXPECT_EQ(lambdify_registry_size(), 11u);
    EXPECT_TRUE(lambdify_lookup(again).has_value());

    // Equal expressions are distinct entries: the lookup follows the callable's own body.
    const Value twin = make(mul({N(7), x}), {"y", "x"});
    // Only the name lists tell the two entries apart. The extra name y does not occur in the
    // expression, and that is accepted.
    EXPECT_EQ(lambdify_lookup(twin)->names, (std::vector<std::string>{"y", "x"}));
    EXPECT_EQ(lambdify_lookup(again)->names, (std::vector<std::string>{"x"}));
    EXPECT_FALSE(lambdify_lookup(Value::integer(1)).has_value());
}

TEST(ExprToMpf, ValuesAndFailures) {
    using E = MpEvalError;
    PrecisionGuard guard(100);
    const std::vector<std::string> names{"x", "y"};
    // `at` is given to both x and y, so a row can use either variable. `want` is read only when
    // `error` is empty.
    struct Row {
        const char *name;
        Expr e;
        double at;
        std::optional<E> error;
        double want = 0;
    };
    // 2**70 does not fit a 64-bit exponent, so the power must report `Overflow` even with a base
    // as small as 2.
    const Expr big = Expr::number(mpq_class(mpz_class(1) << 70));
    // The cube root of -8 is `NotReal` although -2 is a real root, the same choice the float
    // evaluator makes. A negative base works when the exponent turns out to be an integer, even
    // one held in a variable: (-2)**3 is -8, but (-2)**0.5 fails. For base 0 the sign of y
    // decides: 0 gives 1, 2 gives 0 and -1 is a pole.
    const std::vector<Row> rows = {
        {"pole", pw(x, N(-1)), 0, E::ZeroDivision},
        {"square root below 0", pw(x, Q(1, 2)), -4, E::NotReal},
        {"cube root below 0", pw(x, Q(1, 3)), -8, E::NotReal},
        {"odd power below 0", pw(x, N(3)), -2, std::nullopt, -8},
        {"exponent beyond 64 bits", pw(x, big), 2, E::Overflow},
        {"log at 0", fn(F::Log, x), 0, std::nullopt, -INFINITY},
        {"log below 0", fn(F::Log, x), -1, E::NotReal},
        {"asin beyond 1", fn(F::Asin, x), 2, E::NotReal},
        {"cot at 0", fn(F::Cot, x), 0, E::ZeroDivision},
        {"unknown variable", S("z"), 0, E::Value},
        {"0**y with y = 0", pw(N(0), y), 0, std::nullopt, 1},
        {"0**y with y = 2", pw(N(0), y), 2, std::nullopt, 0},
        {"0**y with y = -1", pw(N(0), y), -1, E::ZeroDivision},
        {"x**y of a negative base and integer y", pw(N(-2), y), 3, std::nullopt, -8},
        {"x**y of a negative base and fractional y", pw(N(-2), y), 0.5, E::NotReal},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The values line up with `names` by position, so both vectors need the same length and
        // order.
        const std::vector<Mpf> values{mpf_from_f64(row.at, 100, Rounding::Nearest),
                                      mpf_from_f64(row.at, 100, Rounding::Nearest)};
        auto got = expr_to_mpf(row.e, MpEnv{names, values}, 100);
        if (row.error) {
            ASSERT_FALSE(got.has_value());
            EXPECT_EQ(got.error(), *row.error);
        } else {
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(mpf_to_f64(*got), row.want);
        }
    }
}

TEST(ExprToMpf, NumbersAtTheCallablesPrecision) {
    PrecisionGuard guard(100);
    // An empty environment is enough, as the expression has no symbols to look up.
    auto third = expr_to_mpf(Q(1, 3), MpEnv{}, 100);
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(exact(mpf_result_value(*third)), "845100400152152934331135470251/2535301200456458802993406410752");
    // One bit: 1/3 lies nearer 1/4 than 1/2.
    auto coarse = expr_to_mpf(Q(1, 3), MpEnv{}, 0);
    ASSERT_TRUE(coarse.has_value());
    EXPECT_EQ(mpf_to_f64(*coarse), 0.25);
    // Between 54 and 63 bits integers and the 1 of sec are exact, not NaN.
    PrecisionGuard narrow(60);
    // The 60-bit guard is nested in the 100-bit one. Locals are destroyed in reverse order, so 100
    // comes back first and then the precision from before the test.
    auto three = expr_to_mpf(N(3), MpEnv{}, 60);
    ASSERT_TRUE(three.has_value());
    EXPECT_EQ(mpf_to_f64(*three), 3.0);
    auto sec = expr_to_mpf(fn(F::Sec, N(0)), MpEnv{}, 60);
    ASSERT_TRUE(sec.has_value());
    EXPECT_EQ(mpf_to_f64(*sec), 1.0);
}

// ---- mpmath.diff ----

Value cube() {
    // A native function with no expression behind it, so its derivative has to be found
    // numerically. Multiplying with `py_mul` lets it take floats or Mpf values, whichever the
    // caller passes. The derivative is 3*x**2, which is 12 at 2.
    return value_function_new([](std::span<const Value> args) -> PyResult {
        // Reading `args[0]` from an empty span would be undefined behaviour.
        if (args.empty())
            return fail(PyError::type("no argument"));
        const Value sq = QUVO_TRY(py_mul(args[0], args[0]));
        return py_mul(sq, args[0]);
    });
}

// Fails on every call, to show that `diff` hands on the function's own error.
Value raising() {
    return value_function_new([](std::span<const Value>) -> PyResult { return fail(PyError::value("boom")); });
}

PyResult diff(std::vector<Value> args) {
    return mpmath_call("diff", args);
}

TEST(MpmathDiff, Refusals) {
    PrecisionGuard guard(53);
    struct Row {
        const char *name;
        std::vector<Value> args;
        PyError want;
    };
    // A list point must hold exactly one coordinate for a function like this: both two and none
    // are refused with the same message. The "not callable" row has a valid point, so only the
    // first argument can be at fault.
    const std::vector<Row> rows = {
        {"no point", {cube()}, PyError::type("diff() needs a point")},
        {"text point", {cube(), value_str_new("a")}, value_to_f64(value_str_new("a")).error()},
        {"two coordinates", {cube(), value_list_new({Value::floating(1), Value::floating(2)})},
         PyError::unsupported("mpmath.diff of higher order of a function with no expression")},
        {"no coordinates", {cube(), value_list_new({})},
         PyError::unsupported("mpmath.diff of higher order of a function with no expression")},
        {"not callable", {Value::none(), Value::integer(1)}, PyError::type("object is not callable")},
        {"a raising function", {raising(), Value::integer(1)}, PyError::value("boom")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto r = diff(row.args);
        ASSERT_FALSE(r.has_value());
        EXPECT_EQ(r.error(), row.want);
    }
}

TEST(MpmathDiff, NumericFloatPath) {
    PrecisionGuard guard(53);
    // The estimate is numeric, so it is compared with a tolerance. The next line shows that a
    // one-element list means the same as a bare point.
    EXPECT_NEAR(diff({cube(), Value::floating(2.0)}).value().as_float(), 12.0, 1e-9);
    EXPECT_NEAR(diff({cube(), value_list_new({Value::floating(2.0)})}).value().as_float(), 12.0, 1e-9);
}

TEST(MpmathDiff, DoubledPrecisionPathRestoresThePrecision) {
    for (std::uint64_t p : {100u, 1100u}) {
        SCOPED_TRACE(p);
        PrecisionGuard guard(p);
        auto r = diff({cube(), Value::floating(2.0)});
        ASSERT_TRUE(r.has_value()) << r.error().debug_text();
        ASSERT_TRUE(r->is(ValueKind::Mpf));
        // The result must not keep the raised working precision: for p = 100 the limit is 164
        // bits, below the doubled 200, and for p = 1100 it is 1164, below 2200.
        EXPECT_LE(value_mpf(*r).prec(), p + 64);
        EXPECT_NEAR(mpf_to_f64(value_mpf(*r)), 12.0, 1e-12);
        // The guard restores the precision only at the end of the loop pass, so this check depends
        // on `diff` having restored it itself. The same check follows the raising function, which
        // leaves by the error path.
        EXPECT_EQ(working_precision(), p);
        auto raised = diff({raising(), Value::floating(2.0)});
        ASSERT_FALSE(raised.has_value());
        EXPECT_EQ(working_precision(), p);
    }
}

TEST(MpmathDiff, RegisteredExpressions) {
    {
        PrecisionGuard guard(53);
        const Value f = make(mul({fn(F::Sin, x), y}), {"x", "y"});
        // The derivative is taken in the first name, with y held at 3: cos(0)*3 = 3.
        // Differentiating in both variables would give cos(0) = 1 instead.
        auto r = diff({f, value_list_new({Value::floating(0.0), Value::floating(3.0)})});
        EXPECT_EQ(r.value().as_float(), 3.0);
        // One variable but two coordinates: treated as a black box.
        const Value g = make(fn(F::Sin, x), {"x"});
        auto refused = diff({g, value_list_new({Value::floating(0.0), Value::floating(3.0)})});
        ASSERT_FALSE(refused.has_value());
        EXPECT_EQ(refused.error().kind, PyErrorKind::Unsupported);
    }
    PrecisionGuard guard(100);
    // A registered callable is differentiated through its expression, so 3*x**2 at 2 is exactly 12
    // and needs no tolerance, unlike the numeric cases above.
    const Value f = make(pw(x, N(3)), {"x"});
    auto r = diff({f, Value::integer(2)});
    ASSERT_TRUE(r.has_value());
    ASSERT_TRUE(r->is(ValueKind::Mpf));
    EXPECT_EQ(exact(*r), "12");
}

} // namespace
} // namespace quvo
