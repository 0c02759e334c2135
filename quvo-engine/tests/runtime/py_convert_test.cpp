/*
 * Checks the numeric conversions: text to float, int(), complex() and abs(), the norm behind
 * magnitudes, and the exact decimal fraction of a float. Converters that return a value or an
 * error are passed to check_values and check_errors, which run them over rows of inputs. The
 * floating-point tests compare exactly, without a tolerance, and look at the sign bit where a
 * zero's sign matters, because == treats 0.0 and -0.0 as equal. Many rows sit on a boundary, such
 * as the int64 limits, the subnormal range or the largest double.
 */
#include "runtime/py_convert.hpp"
#include <quvo/runtime.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

using namespace quvo;

namespace {

// Taking the digits as text allows values that no integer literal can hold. int_normalize then
// settles the kind. The text must be a plain integer, as mpz_class throws on anything else.
Value big(const std::string &digits) {
    return int_normalize(mpz_class(digits));
}
// mpq_class does not reduce a numerator and denominator pair by itself, so pass lowest terms with
// a positive denominator, as the rows here do.
Value frac(long n, long d) {
    return value_fraction_new(mpq_class(n, d));
}
Value num(double x) {
    return Value::floating(x);
}
Value str(const std::string &s) {
    return value_str_new(s);
}
constexpr double kInf = std::numeric_limits<double>::infinity();
// NaN is unequal even to itself, so results that may be NaN are checked through isnan or their
// repr, not through ==.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
// Its magnitude, 2^63, is one more than the largest int64, which makes it the edge case for abs().
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();

struct ValueRow {
    const char *name;
    Value x;
    // Checked apart from the repr because an Int and a BigInt print the same digits, so the text
    // alone would not show that a result has the wrong kind.
    ValueKind kind;
    // Comparing text keeps 0.0 apart from -0.0 and lets a NaN result match, neither of which == on
    // doubles would do.
    std::string repr;
};

struct ErrorRow {
    const char *name;
    Value x;
    PyError expected;
};

// The converter is called once per row, so it must be reusable; f is deliberately not forwarded.
template <class F> void check_values(F &&f, const std::vector<ValueRow> &rows) {
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto r = f(row.x);
        // Reading *r without a value is undefined, so this has to stop first. ASSERT returns from
        // this helper only: the remaining rows are skipped, but the calling test goes on.
        ASSERT_TRUE(r.has_value()) << r.error().debug_text();
        EXPECT_EQ(r->kind(), row.kind);
        EXPECT_EQ(value_repr(*r), row.repr);
    }
}

template <class F> void check_errors(F &&f, const std::vector<ErrorRow> &rows) {
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto r = f(row.x);
        // The streamed repr is evaluated only when the assertion fails, which is exactly when r
        // does hold a value to print.
        ASSERT_FALSE(r.has_value()) << value_repr(*r);
        EXPECT_EQ(r.error(), row.expected);
    }
}

// The caller passes the text already quoted, for example "' 42'", because the message shows the
// repr of the input.
PyError bad_int_literal(const std::string &repr) {
    return PyError::value("invalid literal for int() with base 10: " + repr);
}

} // namespace

// The float syntax for texts: trimming, signs, words, underscores only between digits.
TEST(ParseFloatText, Syntax) {
    // An empty expected means the text must be refused. Some literals are split in two because a
    // hex escape takes in all the hex digits that follow: "\xA0" directly before "1.5" would be
    // read as one escape that is too large. Magnitudes out of range are not refused: 1e400 becomes
    // infinity and -1e-400 becomes negative zero.
    struct Row {
        const char *text;
        std::optional<double> expected;
    } rows[] = {
        {"  -1_000.5 ", -1000.5},
        {".5", 0.5},
        {"1.", 1.0},
        {"1.e5", 1e5},
        {"2e-3", 0.002},
        {"1E+05", 1e5},
        {"-inf", -kInf},
        {"Infinity", kInf},
        {"+INF", kInf},
        {"1e400", kInf},
        {"-1e-400", -0.0},
        {"\xC2\xA0"
         "1.5\xE2\x80\x83",
         1.5},                                      // no-break space and em space
        {"\t\v\f\r 1.5 \xC2\x85\xE2\x80\xA8", 1.5}, // ASCII controls, next line, line separator
        {"\xE3\x80\x80-2\xE3\x80\x80", -2.0},       // ideographic space
        {"\x1C"
         "1.5",
         std::nullopt}, // an information separator is not white space
        {"1.5\x1F", std::nullopt},
        {"\xD9\xA1", std::nullopt}, // Arabic-Indic one: only ASCII digits
        {"1_0e1_0", 10e10},
        {"1__0", std::nullopt},
        {"_1", std::nullopt},
        {"1_", std::nullopt},
        {"1_.5", std::nullopt},
        {"e5", std::nullopt},
        {".", std::nullopt},
        {"1e", std::nullopt},
        {"++1", std::nullopt},
        {"+-1", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"1.5.2", std::nullopt},
        {"1e5e5", std::nullopt},
        {"0x10", std::nullopt},
        {"1 000", std::nullopt},
        {"infinit", std::nullopt},
        {"1-2", std::nullopt},
        {"1.5\xE2", std::nullopt}, // a cut-off three-byte sequence
        {"\xE2\x80", std::nullopt},
        {"\x80"
         "1",
         std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        auto x = parse_float_text(row.text);
        // Both sides must agree on acceptance before either is read. When both are empty the row
        // is finished, and the check below moves on.
        ASSERT_EQ(x.has_value(), row.expected.has_value());
        if (!x)
            continue;
        EXPECT_EQ(*x, *row.expected);
        // Needed for "-1e-400": its result -0.0 equals 0.0, so only the sign bit shows that the
        // minus was kept.
        EXPECT_EQ(std::signbit(*x), std::signbit(*row.expected));
    }
    // NaN stays out of the table because the equality check there could never pass for it.
    auto nan = parse_float_text("+nan");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
    auto negative_nan = parse_float_text("-NaN");
    ASSERT_TRUE(negative_nan.has_value());
    EXPECT_TRUE(std::isnan(*negative_nan));
}

TEST(PyFloat, Conversions) {
    // Each accepted kind ends as a Float: true counts as 1, and 1/3 becomes the nearest double.
    // Spaces around the text are allowed here, unlike in int().
    check_values(py_float, {
                               {"text", str(" 2.5 "), ValueKind::Float, "2.5"},
                               {"bool", Value::boolean(true), ValueKind::Float, "1.0"},
                               {"int", Value::integer(-3), ValueKind::Float, "-3.0"},
                               {"fraction", frac(1, 3), ValueKind::Float, "0.3333333333333333"},
                               {"bigint", big("100000000000000000000"), ValueKind::Float, "1e+20"},
                           });
    // An integer of 701 digits is an overflow error, whereas the text 1e400 parses to infinity. A
    // complex value is refused even when its imaginary part is zero.
    check_errors(py_float,
                 {
                     {"bad text", str("abc"), PyError::value("could not convert string to float: 'abc'")},
                     {"huge bigint", big("1" + std::string(700, '0')), PyError::overflow()},
                     {"none", Value::none(), PyError::type("a number is required")},
                     {"complex", Value::complex(1, 0), PyError::type("a number is required")},
                 });
}

// int(): truncation toward zero, and the strict decimal text rules.
TEST(PyInt, Conversions) {
    // Truncation drops the fraction: -2.7 gives -2, and -7/2, which is -3.5, gives -3 where
    // rounding down would give -4. The kind follows the size of the result: 2^63 is one past the
    // int64 range and becomes a BigInt, while -2^63 still fits and stays an Int, both from text
    // and from a float.
    check_values(
        py_int,
        {
            {"text negative", str("-42"), ValueKind::Int, "-42"},
            {"text plus underscore", str("+1_000"), ValueKind::Int, "1000"},
            {"leading zeros", str("007"), ValueKind::Int, "7"},
            {"text beyond 64 bits", str("9223372036854775808"), ValueKind::BigInt, "9223372036854775808"},
            {"text int64 minimum", str("-9223372036854775808"), ValueKind::Int, "-9223372036854775808"},
            {"float toward zero", num(-2.7), ValueKind::Int, "-2"},
            {"float big", num(1e20), ValueKind::BigInt, "100000000000000000000"},
            {"float negative two to 63", num(-9223372036854775808.0), ValueKind::Int, "-9223372036854775808"},
            {"negative zero", num(-0.0), ValueKind::Int, "0"},
            {"fraction toward zero", frac(-7, 2), ValueKind::Int, "-3"},
            {"bool", Value::boolean(true), ValueKind::Int, "1"},
            {"bigint", big("123456789012345678901"), ValueKind::BigInt, "123456789012345678901"},
        });
    // The text rules are stricter than for floats, so even one leading space fails. NaN and
    // infinity fail in different ways, the first as a value error and the second as an overflow.
    check_errors(py_int,
                 {
                     {"leading space", str(" 42"), bad_int_literal("' 42'")},
                     {"double underscore", str("1__0"), bad_int_literal("'1__0'")},
                     {"leading underscore", str("_1"), bad_int_literal("'_1'")},
                     {"trailing underscore", str("1_"), bad_int_literal("'1_'")},
                     {"base prefix", str("0x10"), bad_int_literal("'0x10'")},
                     {"empty", str(""), bad_int_literal("''")},
                     {"sign only", str("-"), bad_int_literal("'-'")},
                     {"two signs", str("+-1"), bad_int_literal("'+-1'")},
                     {"decimal point", str("1.0"), bad_int_literal("'1.0'")},
                     {"other digits", str("\xD9\xA1"), bad_int_literal("'\xD9\xA1'")}, // Arabic-Indic one
                     {"nan", num(kNan), PyError::value("cannot convert float NaN to integer")},
                     {"inf", num(kInf), PyError::overflow()},
                     {"none", Value::none(), PyError::type("unsupported operand for int")},
                     {"complex", Value::complex(1, 0), PyError::type("unsupported operand for int")},
                 });
}

// The 4,300-digit limit counts digits after removing underscores, not the sign.
TEST(PyInt, DigitLimit) {
    // Exactly at the limit. With the minus sign the text has 4301 characters but still 4300
    // digits, so it must pass.
    std::string at_limit(4300, '7');
    auto ok = py_int(str("-" + at_limit));
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->kind(), ValueKind::BigInt);
    // 4299 sevens, an underscore and one more seven: again 4301 characters and 4300 digits.
    // Counting before removing the underscore would refuse it.
    auto grouped = py_int(str(at_limit.substr(0, 4299) + "_7"));
    EXPECT_TRUE(grouped.has_value());
    // One digit past the limit, and the message must give the actual count, 4301.
    auto over = py_int(str(std::string(4301, '1')));
    ASSERT_FALSE(over.has_value());
    EXPECT_EQ(over.error(),
              PyError::value("Exceeds the limit (4300 digits) for integer string conversion: value has "
                             "4301 digits; use sys.set_int_max_str_digits() to increase the limit"));
}

// complex(): one or two arguments; a real operand's signed zero survives.
TEST(PyComplex, Arguments) {
    // The result is the first argument plus i times the second. With i for both, i * i gives -1
    // for the real part and the first i gives 1 for the imaginary part. The zero signs differ by
    // kind: a complex first argument adds its imaginary part, and -0.0 + 0.0 is 0.0, but a plain
    // 2.0 has none to add, so the second argument's -0.0 survives.
    struct Row {
        const char *name;
        std::vector<Value> args;
        double re, im;
    } rows[] = {
        {"two ints", {Value::integer(1), Value::integer(2)}, 1.0, 2.0},
        {"two imaginary", {Value::complex(0, 1), Value::complex(0, 1)}, -1.0, 1.0},
        {"one float", {num(1.5)}, 1.5, 0.0},
        {"negative zero real", {num(-0.0), num(0.0)}, -0.0, 0.0},
        {"complex with negative zero imag", {Value::complex(1, -0.0), num(0.0)}, 1.0, 0.0},
        {"float and negative zero", {num(2.0), num(-0.0)}, 2.0, -0.0},
        {"fraction and bool", {frac(1, 2), Value::boolean(true)}, 0.5, 1.0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto r = py_complex(row.args);
        ASSERT_TRUE(r.has_value()) << r.error().debug_text();
        // re() and im() are read below, so the kind is settled first.
        ASSERT_TRUE(r->is(ValueKind::Complex));
        EXPECT_EQ(r->re(), row.re);
        EXPECT_EQ(r->im(), row.im);
        EXPECT_EQ(std::signbit(r->re()), std::signbit(row.re));
        EXPECT_EQ(std::signbit(r->im()), std::signbit(row.im));
    }
    // One error serves for text and None, whichever argument they are.
    PyError refused = PyError::type("unsupported operand for complex");
    std::vector<Value> text_arg{str("1+2j")};
    EXPECT_EQ(py_complex(text_arg).error(), refused);
    std::vector<Value> text_second{Value::integer(1), str("2")};
    EXPECT_EQ(py_complex(text_second).error(), refused);
    std::vector<Value> none_arg{Value::none()};
    EXPECT_EQ(py_complex(none_arg).error(), refused);
}

TEST(PyAbs, Kinds) {
    // abs of the int64 minimum is 2^63, which no longer fits, so the kind changes to BigInt. The
    // complex rows show why plain squaring is not enough: 1e300 squared overflows and 1e-310
    // squared is zero, though both magnitudes are representable. For two parts of 5e-324, the
    // smallest step, the result is 1.41 steps and rounds to one. An infinite part wins even when
    // the other is NaN.
    check_values(
        py_abs,
        {
            {"bool", Value::boolean(true), ValueKind::Int, "1"},
            {"int", Value::integer(-5), ValueKind::Int, "5"},
            {"int64 minimum", Value::integer(kMin64), ValueKind::BigInt, "9223372036854775808"},
            {"bigint just beyond", big("-9223372036854775809"), ValueKind::BigInt, "9223372036854775809"},
            {"bigint", big("-99999999999999999999"), ValueKind::BigInt, "99999999999999999999"},
            {"negative zero", num(-0.0), ValueKind::Float, "0.0"},
            {"float", num(-2.5), ValueKind::Float, "2.5"},
            {"fraction", frac(-3, 4), ValueKind::Fraction, "Fraction(3, 4)"},
            {"three four five", Value::complex(3, 4), ValueKind::Float, "5.0"},
            {"inf beats nan", Value::complex(kInf, kNan), ValueKind::Float, "inf"},
            {"nan part", Value::complex(kNan, 1), ValueKind::Float, "nan"},
            {"smallest subnormals", Value::complex(5e-324, 5e-324), ValueKind::Float, "5e-324"},
            {"subnormal", Value::complex(1e-310, 1e-310), ValueKind::Float, "1.4142135623731e-310"},
            {"subnormal triangle", Value::complex(3e-320, 4e-320), ValueKind::Float, "5e-320"},
            {"large", Value::complex(1e300, 1e300), ValueKind::Float, "1.4142135623730952e+300"},
            {"large but finite", Value::complex(1e308, 1e308), ValueKind::Float, "1.4142135623730951e+308"},
            {"near the top", Value::complex(1.5e308, 0), ValueKind::Float, "1.5e+308"},
            {"ordinary", Value::complex(0.1, 0.2), ValueKind::Float, "0.223606797749979"},
        });
    // 1.5e308 times the square root of 2 is about 2.12e308, above the largest double of about
    // 1.8e308. Finite parts that go out of range give an error, not infinity.
    check_errors(py_abs, {
                             {"overflow", Value::complex(1.5e308, 1.5e308), PyError::overflow()},
                             {"str", str("1"), PyError::type("unsupported operand for abs")},
                             {"none", Value::none(), PyError::type("unsupported operand for abs")},
                         });
}

TEST(HypotF64, SpecialInputs) {
    std::array<double, 2> v{3.0, 4.0};
    // The caller supplies the largest magnitude and says whether a NaN is present; neither is
    // worked out from the array, as the next two calls show.
    EXPECT_EQ(hypot_f64(v, 4.0, false), 5.0);
    // An infinite largest value decides the result before the NaN flag is considered.
    EXPECT_EQ(hypot_f64(v, kInf, true), kInf);
    // The array holds no NaN, yet the flag alone makes the result NaN, so callers must set it
    // correctly.
    EXPECT_TRUE(std::isnan(hypot_f64(v, 4.0, true)));
    // With a largest value of zero there is nothing to scale by, and the norm must still be 0.0
    // rather than NaN.
    std::array<double, 2> zeros{0.0, 0.0};
    EXPECT_EQ(hypot_f64(zeros, 0.0, false), 0.0);
    // 1e-200 squared is 1e-400, which is zero as a double, so an unscaled sum would lose both
    // parts.
    std::array<double, 2> tiny{1e-200, 1e-200};
    EXPECT_EQ(hypot_f64(tiny, 1e-200, false), 1.414213562373095e-200);
}

// The compensated norm gives the correctly rounded result across the whole range, subnormals included
// (expected bits from Python's math.hypot, which uses the same scaled, compensated sum).
TEST(HypotF64, MatchesReferenceBits) {
    // Hex literals fix each bit, with no decimal rounding in between. The rows run from
    // subnormals, written 0x0.…p-1022, up to 2^1022. Two can be checked by hand: 0x1.8p+1, 0x1p+2
    // and 0x1.4p+2 are 3, 4 and 5, and for one and two of the smallest steps the root of 5 is
    // 2.236 steps, which rounds to two.
    struct Row {
        double a, b, expected;
    } rows[] = {
        {0x1.73ab4870403c5p-1, 0x1.407cdea89d89dp-1, 0x1.eac3d8e410cb7p-1},
        {0x1.a13ffe73a58d0p-1, 0x1.4f304829050f1p-1, 0x1.0b9ac8b29899fp+0},
        {0x1.244caf82e6c5ep+1022, 0x1.486759a732936p+1021, 0x1.4f4353dfcbc13p+1022},
        {0x1.986e86df6e20ep+802, 0x1.5c45782a91137p+801, 0x1.bc011307ae6f6p+802},
        {0x0.0019f8558a07bp-1022, 0x0.0015d16020bb2p-1022, 0x0.0021eb2191ee5p-1022},
        {0x1.30b17d1c25657p-892, 0x1.5511936052a63p-894, 0x1.3c663756c002cp-892},
        {0x1.5387f60e18d4bp-1, 0x1.9f2fb900a9dcap-2, 0x1.8df717e01c158p-1},
        {0x0.00001a3ea2849p-1022, 0x0.00000dc5d5dbep-1022, 0x0.00001da397d62p-1022},
        {0x1.a7a11488e6b5ep-1, 0x1.71c6fd6ed5912p-2, 0x1.ce37d262dafbfp-1},
        {0x1.50b601f841746p+1022, 0x1.693339bbed1c1p+1020, 0x1.5c9bf4241c6ecp+1022},
        {0x1.8000000000000p+1, 0x1.0000000000000p+2, 0x1.4000000000000p+2},
        {0x0.0000000000001p-1022, 0x0.0000000000002p-1022, 0x0.0000000000002p-1022},
        {0x0.02e055c9a3f6cp-1022, 0x0.01b9cd1295941p-1022, 0x0.035ab4f89f9b2p-1022},
        {0x1.7dddf6b095ff1p+511, 0x1.7dddf6b095ff1p+511, 0x1.0e0551a9edea1p+512},
        {0x1.6666666666666p-1, 0x1.999999999999ap-4, 0x1.6a09e667f3bccp-1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.a);
        std::array<double, 2> v{row.a, row.b};
        // The plain maximum serves as the largest magnitude because both inputs are positive in
        // all the rows. A row with a negative input would need absolute values here.
        EXPECT_EQ(hypot_f64(v, std::max(row.a, row.b), false), row.expected);
        // Rounding errors in a sum can depend on the order of its terms, so the same bits are
        // required with the two parts exchanged.
        std::array<double, 2> swapped{row.b, row.a};
        EXPECT_EQ(hypot_f64(swapped, std::max(row.a, row.b), false), row.expected);
        // abs() of a complex number takes its own two-part path: the same bits, whatever the signs.
        EXPECT_EQ(complex_abs(row.a, -row.b).value(), row.expected);
        EXPECT_EQ(complex_abs(-row.b, row.a).value(), row.expected);
    }
}

// The exact rational of the shortest decimal text, not of the binary value.
TEST(FloatToDecimalFraction, ShortestText) {
    // Fractions are expected in lowest terms. 5e-324 is 5 over 10^324, which reduces to 1 over 2 *
    // 10^323, hence "1/2" and 323 zeros. 1.5e300 is 15 * 10^299, and a whole number prints without
    // a denominator. The double nearest 0.1 is not exactly a tenth, so "1/10" can only come from
    // the decimal text.
    struct Row {
        double x;
        std::string expected;
    } rows[] = {
        {0.1, "1/10"},
        {1e-05, "1/100000"},
        {2.5, "5/2"},
        {-0.0, "0"},
        {-1.25, "-5/4"},
        {1.5e300, "15" + std::string(299, '0')},
        {5e-324, "1/2" + std::string(323, '0')},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.x);
        auto q = float_to_decimal_fraction(row.x);
        ASSERT_TRUE(q.has_value());
        EXPECT_EQ(q->get_str(10), row.expected);
    }
    // The double 1e300 is not exactly 10^300. The comparison value is built with integer
    // arithmetic, so it would expose a conversion from the binary value.
    auto e300 = float_to_decimal_fraction(1e300);
    ASSERT_TRUE(e300.has_value());
    mpz_class ten300;
    mpz_ui_pow_ui(ten300.get_mpz_t(), 10, 300);
    EXPECT_EQ(*e300, mpq_class(ten300));
    // Infinity and NaN have no rational form, so the result is empty.
    EXPECT_FALSE(float_to_decimal_fraction(kInf).has_value());
    EXPECT_FALSE(float_to_decimal_fraction(kNan).has_value());
}
