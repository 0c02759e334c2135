/*
 * Checks py_pow() over integers, fractions, floats and complex numbers, then the two exact helpers
 * rational_pow() and bigint_pow() directly. The tables compare the text from show(), so they fix
 * the kind of a result too, such as where an integer power turns into a Float or a negative base
 * leads to a Complex. Much of the interest lies at the borders: between Int and BigInt, between
 * exact results and those refused for their size, and between zero division, overflow and an
 * ordinary infinity.
 */
#include "py_ops_test_util.hpp"

#include <gtest/gtest.h>

using namespace quvo;
using namespace quvo::test;

namespace {

// A base, an exponent and the expected text. No function is stored, as all rows go through
// py_pow().
struct Row {
    const char *name;
    Value a, b;
    const char *expected;
};

// A mismatch is reported under the row's name and does not stop the later rows.
void run_rows(std::initializer_list<Row> rows) {
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(show(py_pow(row.a, row.b)), row.expected);
    }
}

// The failure for powers that are too large. Despite its wording, results over 64 bits are
// allowed: 2**64 is a BigInt, and only sizes in the millions of bits are refused.
const char *const kTooBig = "!Unsupported(\"an integer beyond 64 bits\")";

} // namespace

// Integer powers stay exact, promote past 64 bits, and are refused beyond their bounds.
TEST(Pow, Integers) {
    // The sign decides at the edge of the Int range: (-2)**63 is the smallest Int, while 2**63 is
    // one too large. Bases 0, 1 and -1 never grow, so they accept exponents of any size, and for
    // -1 the parity alone gives the sign. A negative exponent goes through floats, which is why
    // (2**1100)**-1 overflows: the base does not fit a double, even though the result would be
    // tiny.
    run_rows({
        {"2**62", I(2), I(62), "Int 4611686018427387904"},
        {"2**63", I(2), I(63), "BigInt 9223372036854775808"},
        {"2**64", I(2), I(64), "BigInt 18446744073709551616"},
        {"(-2)**63", I(-2), I(63), "Int -9223372036854775808"},
        {"3**40", I(3), I(40), "BigInt 12157665459056928801"},
        {"7**22", I(7), I(22), "Int 3909821048582988049"},
        {"7**23", I(7), I(23), "BigInt 27368747340080916343"},
        {"2**-1", I(2), I(-1), "Float 0.5"},
        {"(-1)**-1", I(-1), I(-1), "Float -1.0"},
        {"(-3)**39", I(-3), I(39), "Int -4052555153018976267"},
        {"(-3)**40", I(-3), I(40), "BigInt 12157665459056928801"},
        {"10**19", I(10), I(19), "BigInt 10000000000000000000"},
        {"(-10)**19", I(-10), I(19), "BigInt -10000000000000000000"},
        {"3**-40", I(3), I(-40), "Float 8.225263339969959e-20"},
        {"True**-1", B(true), I(-1), "Float 1.0"},
        {"(-1)**-3", I(-1), I(-3), "Float -1.0"},
        {"2**-(2**70)", I(2), py_neg(Pow2(70)).value(), "Float 0.0"},
        {"0**-(2**70)", I(0), py_neg(Pow2(70)).value(), "!ZeroDivision"},
        {"(-(2**70))**3", py_neg(Pow2(70)).value(), I(3),
         "BigInt -1645504557321206042154969182557350504982735865633579863348609024"},
        {"0**-1", I(0), I(-1), "!ZeroDivision"},
        {"0**0", I(0), I(0), "Int 1"},
        {"True**2", B(true), I(2), "Int 1"},
        {"(-1)**4294967297", I(-1), I(4294967297), "Int -1"},
        {"(-1)**4294967296", I(-1), I(4294967296), "Int 1"},
        {"1**2**40", I(1), I(std::int64_t{1} << 40), "Int 1"},
        {"2**4294967296", I(2), I(4294967296), kTooBig},
        {"2**4194305", I(2), I(4194305), kTooBig},
        {"4**2097153", I(4), I(2097153), kTooBig},
        {"(2**64)**-1", Pow2(64), I(-1), "Float 5.421010862427522e-20"},
        {"(2**64)**0", Pow2(64), I(0), "Int 1"},
        {"2**(2**64)", I(2), Pow2(64), kTooBig},
        {"1**(2**64)", I(1), Pow2(64), "Int 1"},
        {"(-1)**(2**64+1)", I(-1), py_add(Pow2(64), I(1)).value(), "Int -1"},
        {"0**(2**64)", I(0), Pow2(64), "Int 0"},
        {"(2**64)**2", Pow2(64), I(2), "BigInt 340282366920938463463374607431768211456"},
        {"(2**1100)**-1 overflows", Pow2(1100), I(-1), "!Overflow"},
    });
}

// The size bound counts the base's bits less one, so some results just past 2**22 bits pass.
TEST(Pow, SizeBoundEdges) {
    // Size is estimated as the base's bits less one, times the exponent, with 2**22 = 4194304
    // still allowed. For 4, which has 3 bits, 2 * 2097152 just meets the bound and 2 * 2097153 =
    // 4194306 exceeds it. For 3, which has 2 bits, the estimate is 4194304 although the real
    // result has about 6.6 million bits.
    struct Edge {
        const char *name;
        std::int64_t base, exp;
        bool ok;
    } rows[] = {
        {"2**4194304", 2, 4194304, true},
        {"3**4194304", 3, 4194304, true},
        {"4**2097152", 4, 2097152, true},
        {"4**2097153", 4, 2097153, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto r = py_pow(I(row.base), I(row.exp));
        EXPECT_EQ(r.has_value(), row.ok);
        if (r) {
            // The kind is enough here; printing a number of this size would be slow.
            EXPECT_TRUE(r->is(ValueKind::BigInt));
        }
    }
}

// Fractions: integer exponents stay exact, others go to floats; the rational bound.
TEST(Pow, Fractions) {
    // An exponent that is a whole Fraction keeps the result exact: 2**Fraction(-1) is Fraction(1,
    // 2), whereas 2**-1 is Float 0.5. A negative exponent swaps the parts, so (2/3)**-2 is 9/4.
    // The cube root of -8 is the principal complex one, 1+1.73j, and not -2. In the last row the
    // exponent is exactly at its bound, but the result would have some 500 million bits, so the
    // size bound has to catch it.
    run_rows({
        {"Fraction(2,3)**2", Q(2, 3), I(2), "Fraction Fraction(4, 9)"},
        {"Fraction(2,3)**-2", Q(2, 3), I(-2), "Fraction Fraction(9, 4)"},
        {"Fraction(-2,3)**3", Q(-2, 3), I(3), "Fraction Fraction(-8, 27)"},
        {"Fraction(-2,3)**-1", Q(-2, 3), I(-1), "Fraction Fraction(-3, 2)"},
        {"Fraction(0)**-1", Q(0, 1), I(-1), "!ZeroDivision"},
        {"Fraction(1,2)**100001", Q(1, 2), I(100001), "!Unsupported(\"an exact power beyond 100000\")"},
        {"2**Fraction(3)", I(2), Q(3, 1), "Int 8"},
        {"2**Fraction(-1)", I(2), Q(-1, 1), "Fraction Fraction(1, 2)"},
        {"Fraction(1,2)**0.5", Q(1, 2), F(0.5), "Float 0.7071067811865476"},
        {"Fraction(-8)**Fraction(1,3)", Q(-8, 1), Q(1, 3),
         "Complex (1.0000000000000002+1.7320508075688772j)"},
        {"Fraction(1,2)**2**70 takes the float path", Q(1, 2), Pow2(70), "Float 0.0"},
        {"Fraction(1,2)**True", Q(1, 2), B(true), "Fraction Fraction(1, 2)"},
        {"0**Fraction(-1)", I(0), Q(-1, 1), "!ZeroDivision"},
        {"0**Fraction(0)", I(0), Q(0, 1), "Int 1"},
        {"2**70**Fraction(-1)", Pow2(70), Q(-1, 1), "Fraction Fraction(1, 1180591620717411303424)"},
        {"0.0**Fraction(-1)", F(0.0), Q(-1, 1), "!ZeroDivision"},
        {"2.0**Fraction(1,2)", F(2.0), Q(1, 2), "Float 1.4142135623730951"},
        {"2.0**Fraction(2)", F(2.0), Q(2, 1), "Float 4.0"},
        {"Fraction(1,2)**Fraction(2**64)", Q(1, 2),
         value_fraction_new(mpq_class(mpz_class("18446744073709551616"))), kTooBig},
        {"'a'**Fraction(2)", S("a"), Q(2, 1), "!Type(\"unsupported operand for **\")"},
        {"Fraction(1,2)**'a'", Q(1, 2), S("a"), "!Type(\"a number is required\")"},
        // The exponent bound alone would let a huge base through.
        {"Fraction(2**5000)**100000", value_fraction_new(mpq_class(mpz_class(1) << 5000)), I(100000),
         kTooBig},
    });
}

// Float powers: the special values, the complex principal value, overflow and zero division.
TEST(Pow, Floats) {
    // Zero to a finite negative power is a zero division, but to -inf it is inf. An odd whole
    // exponent keeps the sign of -0.0, a fractional one drops it. (2**1100)**0.5 overflows because
    // the base does not fit a double, though the root 2**550 would. The root of -(2**70) has a
    // small real part besides 2**35, since half of pi is not exact as a double and its cosine is
    // not quite zero.
    run_rows({
        {"(-8.0)**(1/3)", F(-8.0), F(1.0 / 3.0), "Complex (1.0000000000000002+1.7320508075688772j)"},
        {"(-8.0)**2.0", F(-8.0), F(2.0), "Float 64.0"},
        {"(-1.5)**-3", F(-1.5), I(-3), "Float -0.2962962962962963"},
        {"0.0**-2.0", F(0.0), F(-2.0), "!ZeroDivision"},
        {"-0.0**-1", F(-0.0), I(-1), "!ZeroDivision"},
        {"0.0**-inf", F(0.0), F(-kInf), "Float inf"},
        {"10.0**400", F(10.0), I(400), "!Overflow"},
        {"10.0**308", F(10.0), I(308), "Float 1e+308"},
        {"inf**2.0", F(kInf), F(2.0), "Float inf"},
        {"nan**0.0", F(kNan), F(0.0), "Float 1.0"},
        {"1.0**nan", F(1.0), F(kNan), "Float 1.0"},
        {"(-0.0)**3.0", F(-0.0), F(3.0), "Float -0.0"},
        {"(-0.0)**0.5", F(-0.0), F(0.5), "Float 0.0"},
        {"(-1.0)**inf", F(-1.0), F(kInf), "Float 1.0"},
        {"0.5**-inf", F(0.5), F(-kInf), "Float inf"},
        {"(-inf)**3.0", F(-kInf), F(3.0), "Float -inf"},
        // A negative base with a fractional exponent goes to the complex power, an infinite one too.
        {"(-inf)**0.5", F(-kInf), F(0.5), "Complex (inf+infj)"},
        {"(-1e300)**0.5", F(-1e300), F(0.5), "Complex (6.123233995736766e+133+1e+150j)"},
        {"(-1e300)**2.5", F(-1e300), F(2.5), "!Overflow"},
        {"(-(2**70))**0.5", py_neg(Pow2(70)).value(), F(0.5), "Complex (2.103927180595585e-06+34359738368j)"},
        {"1e-300**-2.0", F(1e-300), F(-2.0), "!Overflow"},
        {"(2**1100)**0.5", Pow2(1100), F(0.5), "!Overflow"},
        {"2.0**nan", F(2.0), F(kNan), "Float nan"},
        {"nan**1", F(kNan), I(1), "Float nan"},
        {"2**0.5", I(2), F(0.5), "Float 1.4142135623730951"},
        {"2**-1074.0", I(2), F(-1074.0), "Float 5e-324"},
        {"'a'**2", S("a"), I(2), "!Type(\"unsupported operand for **\")"},
        {"None**None", None(), None(), "!Type(\"unsupported operand for **\")"},
    });
}

// Complex powers: repeated squaring for small integral exponents, the polar form otherwise.
TEST(Pow, Complex) {
    // Exponent 100 is still reached by squaring and gives exactly -2**50; at 101 the polar form
    // takes over and the real part is off by 10.5. (0.5+0.5j)**2 is 0.5j, so its 100th power is
    // -2**-50, printed as -8.88e-16. Squaring 1e200+1e200j subtracts inf from inf in the real
    // part, and the nan from those finite operands is reported as an overflow.
    run_rows({
        {"(1+1j)**2", C(1, 1), I(2), "Complex 2j"},
        {"(1+1j)**3", C(1, 1), I(3), "Complex (-2+2j)"},
        {"(1+1j)**-2", C(1, 1), I(-2), "Complex -0.5j"},
        {"(0.5+0.5j)**100", C(0.5, 0.5), I(100), "Complex (-8.881784197001252e-16+0j)"},
        {"0j**-1", C(0, 0), I(-1), "!ZeroDivision"},
        {"0j**0", C(0, 0), I(0), "Complex (1+0j)"},
        {"0j**(1+1j)", C(0, 0), C(1, 1), "!ZeroDivision"},
        {"0j**-0.5", C(0, 0), F(-0.5), "!ZeroDivision"},
        {"0j**0.5", C(0, 0), F(0.5), "Complex 0j"},
        {"(2+3j)**0.5", C(2, 3), F(0.5), "Complex (1.6741492280355401+0.895977476129838j)"},
        {"1j**1j", C(0, 1), C(0, 1), "Complex (0.20787957635076193+0j)"},
        {"(1+1j)**100", C(1, 1), I(100), "Complex (-1125899906842624+0j)"},
        {"(1+1j)**101 is polar", C(1, 1), I(101), "Complex (-1125899906842634.5-1125899906842629.5j)"},
        {"(1+1j)**-100", C(1, 1), I(-100), "Complex (-8.881784197001252e-16-0j)"},
        {"1j**3", C(0, 1), I(3), "Complex (-0-1j)"},
        {"complex(nan, 0)**0", C(kNan, 0), I(0), "Complex (1+0j)"},
        {"0j**complex(-0.5, 0)", C(0, 0), C(-0.5, 0), "!ZeroDivision"},
        {"0j**complex(nan, 0)", C(0, 0), C(kNan, 0), "Complex 0j"},
        // A nan part from finite operands is an overflow, not a nan result.
        {"(1e300+0j)**-2", C(1e300, 0), I(-2), "!Overflow"},
        {"(1+2j)**(3+4j)", C(1, 2), C(3, 4), "Complex (0.129009594074467+0.03392409290517014j)"},
        {"(1e200+1e200j)**2 overflows", C(1e200, 1e200), I(2), "!Overflow"},
        {"1j**'a'", C(0, 1), S("a"), "!Type(\"unsupported operand for **\")"},
    });
}

// rational_pow and bigint_pow directly.
TEST(Pow, Helpers) {
    // The helper returns a bare rational and not a runtime value, so it is read directly and not
    // through show().
    auto q = rational_pow(mpq_class(3, 2), 0);
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(*q, 1);
    // The result of bigint_pow() is normalized: -27 is small enough to come back as an Int
    // although the base was passed as a big integer.
    EXPECT_EQ(show(bigint_pow(mpz_class(-3), 3)), "Int -27");
    EXPECT_EQ(show(bigint_pow(mpz_class(0), 0)), "Int 1");
    // The largest exponent the parameter can hold has to be refused from the size estimate, as the
    // power itself could never be computed.
    EXPECT_EQ(show(bigint_pow(mpz_class(5), std::numeric_limits<std::uint64_t>::max())), kTooBig);
    // The smallest 64-bit integer has no positive counterpart in its type, so negating it to get
    // the magnitude would overflow. The exponent bound must refuse it cleanly all the same.
    auto p = rational_pow(mpq_class(2), std::numeric_limits<std::int64_t>::min());
    // Reading the error is only valid on a failed result, so a success ends the test here.
    ASSERT_FALSE(p.has_value());
    EXPECT_EQ(p.error().message, "an exact power beyond 100000");
}
