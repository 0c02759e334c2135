/*
 * Checks the operators on runtime values: their results, the kinds they return, their failures and
 * the work they count. Most cases are table rows that call an operator through a function pointer
 * and compare the text from show(), which names the kind as well as the value, so Int 2 and Float
 * 2.0 never pass for each other. The work tests read and change a step counter, a limit and a flag
 * that outlive a single call, so they measure differences and restore the limit afterwards. The
 * last test crosses all sample kinds with eight operators and checks only the sort of outcome.
 */
#include "py_ops_test_util.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace quvo;
using namespace quvo::test;

namespace {

using BinFn = PyResult (*)(const Value &, const Value &);

// One binary operation and the text it must produce. The name is only a label for failure
// messages; the operands come from a and b, so the two have to be kept in step by hand.
struct BinRow {
    const char *name;
    BinFn fn;
    Value a, b;
    const char *expected;
};

// The trace adds the row's name to a failure, as the reported source line is the same for every
// row. EXPECT lets the remaining rows run after a mismatch.
void run_rows(std::initializer_list<BinRow> rows) {
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(show(row.fn(row.a, row.b)), row.expected);
    }
}

// The two ends of the Int range; one step beyond either must give a BigInt.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

} // namespace

// Integer results stay Ints inside 64 bits and become BigInts outside, in both directions.
TEST(Arith, IntegerPromotionAndFlooring) {
    // Division rounds toward minus infinity and the remainder takes the divisor's sign, unlike in
    // C++. For 7 and -2 the quotient -3.5 becomes -4, and 7 - (-4)(-2) leaves -1. The smallest Int
    // over -1 is 2**63, which no Int holds and which is undefined for a plain C++ division, so it
    // must come out as a BigInt. 2**70 leaves 1 when divided by 3, so its remainder by -3 is 1 - 3
    // = -2.
    run_rows({
        {"max + 1", py_add, I(kMax), I(1), "BigInt 9223372036854775808"},
        {"2**63 - 1", py_sub, Big("9223372036854775808"), I(1), "Int 9223372036854775807"},
        {"min - 1", py_sub, I(kMin), I(1), "BigInt -9223372036854775809"},
        {"max * 2", py_mul, I(kMax), I(2), "BigInt 18446744073709551614"},
        {"True + True", py_add, B(true), B(true), "Int 2"},
        {"True * 2.5", py_mul, B(true), F(2.5), "Float 2.5"},
        {"7 // -2", py_floordiv, I(7), I(-2), "Int -4"},
        {"7 % -2", py_mod, I(7), I(-2), "Int -1"},
        {"-7 // 2", py_floordiv, I(-7), I(2), "Int -4"},
        {"-7 % 2", py_mod, I(-7), I(2), "Int 1"},
        {"min // -1", py_floordiv, I(kMin), I(-1), "BigInt 9223372036854775808"},
        {"min % -1", py_mod, I(kMin), I(-1), "Int 0"},
        {"True // True", py_floordiv, B(true), B(true), "Int 1"},
        {"-2**70 // 3", py_floordiv, py_neg(Pow2(70)).value(), I(3), "BigInt -393530540239137101142"},
        {"2**70 % -3", py_mod, Pow2(70), I(-3), "Int -2"},
        {"2**70 // 0", py_floordiv, Pow2(70), I(0), "!ZeroDivision"},
        {"2**70 // 2.5", py_floordiv, Pow2(70), F(2.5), "Float 4.7223664828696455e+20"},
        {"1 // 0", py_floordiv, I(1), I(0), "!ZeroDivision"},
        {"1 % False", py_mod, I(1), B(false), "!ZeroDivision"},
    });
}

// Float floor division and remainder follow Python's divmod, signed zeros and infinities included.
TEST(Arith, FloatDivmod) {
    // With an infinite divisor of the other sign the quotient is a tiny negative number that
    // floors to -1, and the remainder becomes the infinity itself. 7 // 0.1 is 69 and not 70
    // because the double 0.1 lies slightly above one tenth, so 70 of them exceed 7. For -1e-320 %
    // 1e308 the exact remainder is just below the divisor and rounds to it. A quotient too large
    // for a double is inf here, not an overflow failure.
    run_rows({
        {"-7.5 % 2", py_mod, F(-7.5), I(2), "Float 0.5"},
        {"7.5 // 2", py_floordiv, F(7.5), I(2), "Float 3.0"},
        {"-0.0 // 1.0", py_floordiv, F(-0.0), F(1.0), "Float -0.0"},
        {"-0.0 % 1.0", py_mod, F(-0.0), F(1.0), "Float 0.0"},
        {"-5.0 // inf", py_floordiv, F(-5.0), F(kInf), "Float -1.0"},
        {"-5.0 % inf", py_mod, F(-5.0), F(kInf), "Float inf"},
        {"inf // 1", py_floordiv, F(kInf), I(1), "Float nan"},
        {"inf % 1", py_mod, F(kInf), I(1), "Float nan"},
        {"5 % -0.0", py_mod, I(5), F(-0.0), "!ZeroDivision"},
        {"1 % 0.0", py_mod, I(1), F(0.0), "!ZeroDivision"},
        {"6.0 % -4", py_mod, F(6.0), I(-4), "Float -2.0"},
        {"0.0 // -1.0", py_floordiv, F(0.0), F(-1.0), "Float -0.0"},
        {"-0.0 % -1.0", py_mod, F(-0.0), F(-1.0), "Float -0.0"},
        {"5.0 // -inf", py_floordiv, F(5.0), F(-kInf), "Float -1.0"},
        {"5.0 % -inf", py_mod, F(5.0), F(-kInf), "Float -inf"},
        {"nan % 1.0", py_mod, F(kNan), F(1.0), "Float nan"},
        {"1.0 // nan", py_floordiv, F(1.0), F(kNan), "Float nan"},
        {"1e308 // 1e-308", py_floordiv, F(1e308), F(1e-308), "Float inf"},
        {"1e308 % 1e-308", py_mod, F(1e308), F(1e-308), "Float 3.498445546245627e-309"},
        {"-1e-320 // 1e308", py_floordiv, F(-1e-320), F(1e308), "Float -1.0"},
        {"-1e-320 % 1e308", py_mod, F(-1e-320), F(1e308), "Float 1e+308"},
        {"7 // 0.1", py_floordiv, I(7), F(0.1), "Float 69.0"},
        {"7 % 0.1", py_mod, I(7), F(0.1), "Float 0.09999999999999962"},
        {"True % -2.0", py_mod, B(true), F(-2.0), "Float -1.0"},
        {"2**64 % 3.0", py_mod, Pow2(64), F(3.0), "Float 1.0"},
        {"Fraction(7,2) % -1.0", py_mod, Q(7, 2), F(-1.0), "Float -0.5"},
    });
}

// True division: exact quotients rounded once, zero divisors of every kind refused.
TEST(Arith, TrueDivision) {
    // Here an exact quotient may round to zero and keep its sign: -(2**70) / 2**1200 is -2**-1130,
    // far below the smallest double 2**-1074, and gives -0.0. The other end fails: 2**1100 lies
    // beyond the largest double, just under 2**1024, so dividing it by 1 is an overflow. 2**70 /
    // (2**69+1) is short of 2 by about 2**-68, much less than the spacing of doubles there, so it
    // rounds to 2.0. The complex row works out as (11+2j) / 25.
    run_rows({
        {"7 / 2", py_truediv, I(7), I(2), "Float 3.5"},
        {"1 / 0", py_truediv, I(1), I(0), "!ZeroDivision"},
        {"1.0 / -0.0", py_truediv, F(1.0), F(-0.0), "!ZeroDivision"},
        {"Fraction(1,2) / 0", py_truediv, Q(1, 2), I(0), "!ZeroDivision"},
        {"(1+1j) / 0", py_truediv, C(1, 1), I(0), "!ZeroDivision"},
        {"1 / Fraction(1,3)", py_truediv, I(1), Q(1, 3), "Fraction Fraction(3, 1)"},
        // Both operands beyond 2**53: converting each to a double first would round twice.
        {"big Int / Int rounds once", py_truediv, I(5258986265376043509), I(888601),
         "Float 5918276330294.523"},
        {"2**64 / 3", py_truediv, Pow2(64), I(3), "Float 6.148914691236517e+18"},
        {"2**70 / (2**69+1)", py_truediv, Pow2(70), py_add(Pow2(69), I(1)).value(), "Float 2.0"},
        // A zero dividend over a negative divisor is -0.0 on every path.
        {"0 / -5", py_truediv, I(0), I(-5), "Float -0.0"},
        {"0 / -(2**53+1)", py_truediv, I(0), I(-9007199254740993), "Float -0.0"},
        {"0 / -(2**70)", py_truediv, I(0), py_neg(Pow2(70)).value(), "Float -0.0"},
        {"0 / 2**70", py_truediv, I(0), Pow2(70), "Float 0.0"},
        {"-(2**70) / 2**1200", py_truediv, py_neg(Pow2(70)).value(), Pow2(1200), "Float -0.0"},
        {"3 / 2**70", py_truediv, I(3), Pow2(70), "Float 2.541098841762901e-21"},
        {"(2**53+1) / 3", py_truediv, I(9007199254740993), I(3), "Float 3002399751580331.0"},
        {"2**1100 / 2.0", py_truediv, Pow2(1100), F(2.0), "!Overflow"},
        {"2**70 / 0.0", py_truediv, Pow2(70), F(0.0), "!ZeroDivision"},
        {"nan / 0", py_truediv, F(kNan), I(0), "!ZeroDivision"},
        {"2**1100 / 1 overflows", py_truediv, Pow2(1100), I(1), "!Overflow"},
        {"2**1100 + 0.5 overflows", py_add, Pow2(1100), F(0.5), "!Overflow"},
        {"(1+2j) / (3+4j)", py_truediv, C(1, 2), C(3, 4), "Complex (0.44+0.08j)"},
        {"0j / 0j", py_truediv, C(0, 0), C(0, 0), "!ZeroDivision"},
    });
}

// Fractions stay exact and stay Fractions; with a Float they become floats.
TEST(Arith, Fractions) {
    // A whole result keeps its kind: 1/2 * 2 is Fraction(1, 1), not Int 1. Only floor division
    // leaves the kind and gives an Int. For -7/2 and 2 the quotient -1.75 floors to -2, and -7/2 +
    // 4 leaves the remainder 1/2.
    run_rows({
        {"Fraction(1,2) * 2", py_mul, Q(1, 2), I(2), "Fraction Fraction(1, 1)"},
        {"Fraction(7,2) // 1", py_floordiv, Q(7, 2), I(1), "Int 3"},
        {"Fraction(7,2) % 1", py_mod, Q(7, 2), I(1), "Fraction Fraction(1, 2)"},
        {"Fraction(-7,2) // 2", py_floordiv, Q(-7, 2), I(2), "Int -2"},
        {"Fraction(-7,2) % 2", py_mod, Q(-7, 2), I(2), "Fraction Fraction(1, 2)"},
        {"Fraction(1,3) + 1", py_add, Q(1, 3), I(1), "Fraction Fraction(4, 3)"},
        {"Fraction(1,3) - Fraction(1,6)", py_sub, Q(1, 3), Q(1, 6), "Fraction Fraction(1, 6)"},
        {"Fraction(1,3) * 0.5", py_mul, Q(1, 3), F(0.5), "Float 0.16666666666666666"},
        {"Fraction(1,2) + 0.25", py_add, Q(1, 2), F(0.25), "Float 0.75"},
        {"Fraction(1,2) // 0.0", py_floordiv, Q(1, 2), F(0.0), "!ZeroDivision"},
        {"Fraction(1,2) + 1j", py_add, Q(1, 2), C(0, 1), "Complex (0.5+1j)"},
    });
}

// Complex arithmetic, and the kinds that floor division refuses.
TEST(Arith, Complex) {
    // A real operand joins in with a zero imaginary part, and that zero takes part in the sums:
    // complex(inf, 0) * 2 computes inf * 0 for its imaginary part and so holds a nan, and adding
    // 0.0 to -0.0 loses the minus sign. In the 1e308 division the scaled divisor 1e308 + 1e308 is
    // already inf, as is the real numerator, and inf / inf gives nan.
    run_rows({
        {"(1+2j) * (3+4j)", py_mul, C(1, 2), C(3, 4), "Complex (-5+10j)"},
        {"(1+2j) + 2", py_add, C(1, 2), I(2), "Complex (3+2j)"},
        {"2 - (1+2j)", py_sub, I(2), C(1, 2), "Complex (1-2j)"},
        {"1j // 1", py_floordiv, C(0, 1), I(1), "!Type(\"unsupported operand for //\")"},
        {"1j % 1", py_mod, C(0, 1), I(1), "!Type(\"unsupported operand for %\")"},
        {"1j + 'a'", py_add, C(0, 1), S("a"), "!Type(\"unsupported operand for +\")"},
        // Division scaled by the larger part of the divisor; its overflow shows as nan, not as an error.
        {"(1e308+1e308j) / (1e308+1e308j)", py_truediv, C(1e308, 1e308), C(1e308, 1e308), "Complex (nan+0j)"},
        {"1 / 2j", py_truediv, I(1), C(0, 2), "Complex -0.5j"},
        {"(1+1j) / complex(nan, 0)", py_truediv, C(1, 1), C(kNan, 0), "Complex (nan+nanj)"},
        {"(1+1j) / complex(0, -0.0)", py_truediv, C(1, 1), C(0, -0.0), "!ZeroDivision"},
        {"complex(inf, 0) * 2", py_mul, C(kInf, 0), I(2), "Complex (inf+nanj)"},
        {"complex(1, -0.0) + 2", py_add, C(1, -0.0), I(2), "Complex (3+0j)"},
    });
}

// Sequences: concatenation, repetition by an Int only, and the type failures naming the operator.
TEST(Arith, Sequences) {
    // A count below one gives an empty sequence, not a failure. The oversized rows reach different
    // limits: 'ab' * 2**40 has a length that fits 64 bits but would take two tebibytes, while two
    // items times 2**62 make 2**63, one more than a signed 64-bit size can hold. A count of 2**64
    // is a BigInt, so it fails by its kind before size matters.
    run_rows({
        {"'a' + 'b'", py_add, S("a"), S("b"), "Str 'ab'"},
        {"'ab' * 3", py_mul, S("ab"), I(3), "Str 'ababab'"},
        {"3 * 'ab'", py_mul, I(3), S("ab"), "Str 'ababab'"},
        {"'ab' * -1", py_mul, S("ab"), I(-1), "Str ''"},
        {"[1, 2] * 0", py_mul, L({I(1), I(2)}), I(0), "List []"},
        {"2 * [1, 'x']", py_mul, I(2), L({I(1), S("x")}), "List [1, 'x', 1, 'x']"},
        {"[1] + [2]", py_add, L({I(1)}), L({I(2)}), "List [1, 2]"},
        {"(1,) + (2,)", py_add, T({I(1)}), T({I(2)}), "Tuple (1, 2)"},
        {"'ab' * True", py_mul, S("ab"), B(true), "!Type(\"unsupported operand for *\")"},
        {"(1, 2) * 2", py_mul, T({I(1), I(2)}), I(2), "!Type(\"unsupported operand for *\")"},
        {"[1] * 2.0", py_mul, L({I(1)}), F(2.0), "!Type(\"unsupported operand for *\")"},
        {"'a' * 2**64", py_mul, S("a"), Pow2(64), "!Type(\"unsupported operand for *\")"},
        {"[1] + (2,)", py_add, L({I(1)}), T({I(2)}), "!Type(\"unsupported operand for +\")"},
        {"1 + 'a'", py_add, I(1), S("a"), "!Type(\"unsupported operand for +\")"},
        {"'a' - 'a'", py_sub, S("a"), S("a"), "!Type(\"unsupported operand for -\")"},
        {"None / 1", py_truediv, None(), I(1), "!Type(\"unsupported operand for /\")"},
        // Sizes are checked before anything is allocated.
        {"'ab' * 2**40", py_mul, S("ab"), I(std::int64_t{1} << 40), "!Overflow"},
        {"'ab' * max", py_mul, S("ab"), I(kMax), "!Overflow"},
        {"[1, 2] * 2**62", py_mul, L({I(1), I(2)}), I(std::int64_t{1} << 62), "!Overflow"},
        {"{1, 2, 3} - {2}", py_sub, Set({I(1), I(2), I(3)}), Set({I(2)}), "Set {1, 3}"},
    });
}

// Unary minus on every kind it accepts.
TEST(Arith, Negation) {
    // One operand instead of two, so BinRow does not fit. The rows at the edge of the Int range
    // cross it both ways: negating -2**63 needs a BigInt, and negating the BigInt 2**63 must come
    // back as an Int.
    struct Row {
        const char *name;
        Value a;
        const char *expected;
    } rows[] = {
        {"-True", B(true), "Int -1"},
        {"-False", B(false), "Int 0"},
        {"-min", I(kMin), "BigInt 9223372036854775808"},
        {"-2**63", Big("9223372036854775808"), "Int -9223372036854775808"},
        {"-0.0", F(0.0), "Float -0.0"},
        {"-(1-2j)", C(1, -2), "Complex (-1+2j)"},
        {"-Fraction(1,2)", Q(1, 2), "Fraction Fraction(-1, 2)"},
        {"-'a'", S("a"), "!Type(\"unsupported operand for unary -\")"},
        {"-[]", L({}), "!Type(\"unsupported operand for unary -\")"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(show(py_neg(row.a)), row.expected);
    }
}

// Exact products are bounded in size; sums of the same numbers are not.
TEST(Arith, BigProductBound) {
    // x has 3,000,000 bits, all ones. Its square would have 6,000,000 bits and is refused, while x
    // + x has only 3,000,001.
    const Value x = py_sub(Pow2(3000000), I(1)).value();
    EXPECT_EQ(show(py_mul(x, x)), "!Unsupported(\"an integer beyond 64 bits\")");
    auto sum = py_add(x, x);
    // The sum is checked by kind alone, as its text would run to about 900,000 digits.
    ASSERT_TRUE(sum.has_value());
    EXPECT_TRUE(sum->is(ValueKind::BigInt));
    // Just under the bound: 2**2097152 squared has 4,194,305 bits, one past it.
    EXPECT_TRUE(py_mul(Pow2(2097151), Pow2(2097151)).has_value());
    // Each factor has 2,097,153 bits, one more than in the accepted product above, whose result
    // 2**4194302 has 4,194,303 bits.
    EXPECT_EQ(show(py_mul(Pow2(2097152), Pow2(2097152))), "!Unsupported(\"an integer beyond 64 bits\")");
}

// + - * / each count one step before anything else; a Fraction with a Float counts twice;
// floor division, remainder and negation count nothing.
TEST(Arith, WorkSteps) {
    // The call is stored as a function so that it runs between the two counter readings. The
    // operands are built inside it too, so a builder that counted steps would upset the expected
    // numbers.
    struct Row {
        const char *name;
        std::function<PyResult()> call;
        std::uint64_t steps;
    } rows[] = {
        {"1 + 2", [] { return py_add(I(1), I(2)); }, 1},
        {"'a' - 1 (failing)", [] { return py_sub(S("a"), I(1)); }, 1},
        {"Fraction(1,2) + 0.25", [] { return py_add(Q(1, 2), F(0.25)); }, 2},
        {"Fraction(1,2) / 0.25", [] { return py_truediv(Q(1, 2), F(0.25)); }, 2},
        {"7 // 2", [] { return py_floordiv(I(7), I(2)); }, 0},
        {"7 % 2", [] { return py_mod(I(7), I(2)); }, 0},
        {"2 ** 3", [] { return py_pow(I(2), I(3)); }, 0},
        {"-1", [] { return py_neg(I(1)); }, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The counter keeps running across calls and tests, so only the difference means anything.
        const std::uint64_t before = work_steps();
        (void)row.call();
        // The result is thrown away on purpose: 'a' - 1 fails and must still have counted its
        // step.
        EXPECT_EQ(work_steps() - before, row.steps);
    }
}

// With the limit reached, the counting operators fail before looking at their operands.
TEST(Arith, WorkLimit) {
    // The limit is set relative to the steps already counted, leaving room for exactly one more.
    // An absolute number would depend on which tests ran before.
    set_work_limit(work_steps() + 1);
    // A Fraction with a Float needs two steps, so the first fits and the second runs into the
    // limit.
    EXPECT_EQ(show(py_add(Q(1, 2), F(0.25))), "!Unsupported(\"work limit\")");
    // The flag is kept apart from the returned error and has to be cleared on its own below.
    EXPECT_TRUE(work_limit_hit());
    // Two texts cannot be multiplied, so this would normally be a type error. Getting the limit's
    // message instead shows that the step is counted before the operands are examined.
    EXPECT_EQ(show(py_mul(S("a"), S("b"))), "!Unsupported(\"work limit\")");
    // Limit and flag outlast this test, so both are reset, or later additions in the same process
    // would fail. The checks above use EXPECT, which lets these lines run even after a mismatch.
    set_work_limit(std::numeric_limits<std::uint64_t>::max());
    clear_work_limit_hit();
    // A simple sum working again confirms that the reset took effect.
    EXPECT_EQ(show(py_add(I(1), I(1))), "Int 2");
}

// Every operator against every pair of sample kinds: v a value, T a type error, O overflow, U refused.
// Columns and rows: None, True, 3, 2**70, 2.5, 1+2j, Fraction(1,2), 'ab', [1], (1,), {1: 2}, {1}, a function.
// Where Python differs, the runtime means to: a Bool, BigInt or Tuple never repeats, List and Set mix
// in - and &, and % does not format texts.
TEST(Arith, KindCrossProduct) {
    const Value fn = value_function_new([](std::span<const Value>) -> PyResult { return Value::none(); });
    // The order here gives the rows and columns of every grid below, so adding, removing or moving
    // a sample means editing all eight grids and the three uses of 13. The values matter as well:
    // the exponent 2**70 is fine for True and Fraction(1,2) but overflows for 2.5 and is refused
    // for 3.
    const Value samples[] = {None(),  B(true),   I(3),      Pow2(70),          F(2.5),      C(1, 2), Q(1, 2),
                             S("ab"), L({I(1)}), T({I(1)}), D({{I(1), I(2)}}), Set({I(1)}), fn};
    // One operator with its expected outcomes. A row of the grid stands for the left operand and a
    // character within it for the right one, so "*" has a v in row 2, column 7 for 3 * 'ab' and
    // another in row 7, column 2 for 'ab' * 3.
    struct Table {
        const char *op;
        BinFn fn;
        // Every string must hold 13 characters, since the loops index it without looking at its
        // length.
        const char *grid[13];
    } tables[] = {
        // clang-format off
        {"+", py_add, {
            "TTTTTTTTTTTTT",
            "TvvvvvvTTTTTT",
            "TvvvvvvTTTTTT",
            "TvvvvvvTTTTTT",
            "TvvvvvvTTTTTT",
            "TvvvvvvTTTTTT",
            "TvvvvvvTTTTTT",
            "TTTTTTTvTTTTT",
            "TTTTTTTTvTTTT",
            "TTTTTTTTTvTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
        }},
        {"-", py_sub, {
            "TTTTTTTTTTTTT",
            "TvvvvvvTTTTTT",
            "TvvvvvvTTTTTT",
            "TvvvvvvTTTTTT",
            "TvvvvvvTTTTTT",
            "TvvvvvvTTTTTT",
            "TvvvvvvTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTvTTvT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTvTTvT",
            "TTTTTTTTTTTTT",
        }},
        {"*", py_mul, {
            "TTTTTTTTTTTTT",
            "TvvvvvvTTTTTT",
            "TvvvvvvvvTTTT",
            "TvvvvvvTTTTTT",
            "TvvvvvvTTTTTT",
            "TvvvvvvTTTTTT",
            "TvvvvvvTTTTTT",
            "TTvTTTTTTTTTT",
            "TTvTTTTTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
        }},
        {"/", py_truediv, {
            "TTTTTTTTTTTTT",
            "TvvvvvvTTTTTT",
            "TvvvvvvTTTTTT",
            "TvvvvvvTTTTTT",
            "TvvvvvvTTTTTT",
            "TvvvvvvTTTTTT",
            "TvvvvvvTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
        }},
        {"//", py_floordiv, {
            "TTTTTTTTTTTTT",
            "TvvvvTvTTTTTT",
            "TvvvvTvTTTTTT",
            "TvvvvTvTTTTTT",
            "TvvvvTvTTTTTT",
            "TTTTTTTTTTTTT",
            "TvvvvTvTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
        }},
        {"%", py_mod, {
            "TTTTTTTTTTTTT",
            "TvvvvTvTTTTTT",
            "TvvvvTvTTTTTT",
            "TvvvvTvTTTTTT",
            "TvvvvTvTTTTTT",
            "TTTTTTTTTTTTT",
            "TvvvvTvTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
        }},
        {"**", py_pow, {
            "TTTTTTTTTTTTT",
            "TvvvvvvTTTTTT",
            "TvvUvvvTTTTTT",
            "TvvUvvvTTTTTT",
            "TvvOvvvTTTTTT",
            "TvvOvvvTTTTTT",
            "TvvvvvvTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
        }},
        {"&", py_bitand, {
            "TTTTTTTTTTTTT",
            "TvvvTTTTTTTTT",
            "TvvvTTTTTTTTT",
            "TvvvTTTTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTvTTvT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTTTTTT",
            "TTTTTTTTvTTvT",
            "TTTTTTTTTTTTT",
        }},
        // clang-format on
    };
    // The loops cover every ordered pair, 169 per operator, because the outcome may depend on the
    // side: 3 ** 2**70 is refused while 2**70 ** 3 gives a value.
    for (const auto &table : tables) {
        for (int i = 0; i < 13; ++i) {
            for (int j = 0; j < 13; ++j) {
                // Rows and columns are numbered from zero, matching the order of the samples.
                SCOPED_TRACE(std::string(table.op) + " row " + std::to_string(i) + " column " +
                             std::to_string(j));
                const PyResult r = table.fn(samples[i], samples[j]);
                // Success is a small v. A failure picks its letter by the number of its error
                // kind, so the letters must follow the order of that enum, and a kind added to it
                // needs its letter at the same position. The capital V is an error kind and not a
                // success.
                const char got = r ? 'v' : "VZOTKIUX"[static_cast<int>(r.error().kind)];
                EXPECT_EQ(got, table.grid[i][j]);
            }
        }
    }
}
