/*
 * Pins down Python-style value formatting at two levels: py_format, which turns a value and a spec
 * string into text or an error, and the helpers for parsing a spec, padding, grouping digits and
 * writing fixed notation. The py_format cases are mostly tables of rows; those that must succeed
 * go through check_rows, while failures have a loop of their own. The tests share only constants
 * and small value builders, so they can run in any order. Expected strings state this runtime's
 * behaviour, which differs from CPython in places (".2E" gives a lower-case e), so don't correct a
 * row from CPython output alone.
 */
#include <quvo/runtime.hpp>
#include "runtime/pyfmt.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace quvo;

namespace {

// GMP picks the base from the text here, so a leading 0 would mean octal and 0x hexadecimal. Pass
// plain decimal digits that start with a nonzero digit, after an optional minus.
Value big(const char *digits) {
    return int_normalize(mpz_class(digits));
}
// mpq_class does not reduce a pair given to its constructor, so pass lowest terms with a positive
// denominator, as the rows below do.
Value frac(long n, long d) {
    return value_fraction_new(mpq_class(n, d));
}
Value num(double x) {
    return Value::floating(x);
}
Value integer(std::int64_t i) {
    return Value::integer(i);
}
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

struct FormatRow {
    const char *name;
    Value value;
    std::string spec;
    // Compared byte for byte, so characters beyond ASCII are spelled as their UTF-8 bytes.
    std::string expected;
};

// An ASSERT inside a helper returns from the helper only: a row that yields an error ends its
// table, since there is no text to compare, while a row with the wrong text is reported and the
// loop goes on. The trace adds the row's name to either report.
void check_rows(const std::vector<FormatRow> &rows) {
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto text = py_format(row.value, row.spec);
        ASSERT_TRUE(text.has_value()) << text.error().debug_text();
        EXPECT_EQ(*text, row.expected);
    }
}

} // namespace

// Integers: bases, prefixes, signs, zero fill between prefix and digits, grouping in threes and fours.
TEST(PyFormat, Integers) {
    // Padding is applied after grouping: 1234 under "010," first becomes "1,234", then five plain
    // zeros fill it to ten characters. With "#06b", 0b and 101 take five of six places, so one
    // zero goes between them. The int64 minimum has a magnitude that does not fit in int64, so it
    // can't simply be negated before its digits are written. The bigint rows use 2 to the power
    // 70, which is past int64 but still within the range of a double.
    check_rows({
        {"comma", integer(1234567), ",", "1,234,567"},
        {"alt hex", integer(255), "#x", "0xff"},
        {"zero fill after prefix", integer(5), "#06b", "0b0101"},
        {"zero fill hex", integer(255), "08x", "000000ff"},
        {"plus negative", integer(-42), "+d", "-42"},
        {"plus positive", integer(42), "+d", "+42"},
        {"space sign", integer(42), " d", " 42"},
        {"binary grouped in fours", integer(100000), "_b", "1_1000_0110_1010_0000"},
        {"hex grouped in fours", integer(3735928559), "_x", "dead_beef"},
        {"decimal underscores", integer(123456789), "_d", "123_456_789"},
        {"upper hex with prefix", integer(-255), "#X", "-0XFF"},
        {"octal prefix", integer(255), "#o", "0o377"},
        {"zero fill negative", integer(-7), "010d", "-000000007"},
        {"fill and right align", integer(5), "x>4", "xxx5"},
        {"centre", integer(5), "^5", "  5  "},
        {"char", integer(65), "c", "A"},
        {"char padded right", integer(97), ">3c", "  a"},
        {"char beyond ASCII", integer(233), "c", "\xC3\xA9"},
        {"multibyte fill counts once", integer(7), "\xC3\xA9<3", "7\xC3\xA9\xC3\xA9"},
        {"int under a float type", integer(5), ".2f", "5.00"},
        {"int under percent", integer(1), ".0%", "100%"},
        {"int64 minimum", integer(std::numeric_limits<std::int64_t>::min()), "x", "-8000000000000000"},
        {"bool empty", Value::boolean(true), "", "True"},
        {"bool as int", Value::boolean(true), "d", "1"},
        {"bool as float", Value::boolean(true), ".1f", "1.0"},
        {"bigint plain", big("1180591620717411303424"), "", "1180591620717411303424"},
        {"bigint comma", big("1180591620717411303424"), ",", "1,180,591,620,717,411,303,424"},
        {"bigint hex", big("1180591620717411303424"), "x", "400000000000000000"},
        {"bigint underscore signed", big("-1180591620717411303424"), "+_d", "-1_180_591_620_717_411_303_424"},
        {"bigint fixed", big("1180591620717411303424"), ".2f", "1180591620717411303424.00"},
        {"bigint scientific", big("1180591620717411303424"), ".3e", "1.181e+21"},
        {"z accepted and ignored", integer(42), "z5d", "   42"},
        {"comma with n", integer(1234567), ",n", "1,234,567"},
        {"char ignores precision", integer(65), ".3c", "A"},
        {"zero flag with alignment keeps the fill", integer(5), "<05", "5    "},
        {"zero fill is not grouped", integer(1234), "010,", "000001,234"},
        {"invalid spec falls back to float", integer(5), "1048577", "5"},
        {"char pads on the right by default", integer(65), "3c", "A  "},
        {"two-letter type falls back to the float repr", integer(65), "xc", "65.0"},
    });
}

// Floats: fixed, percent, scientific and general forms, padding, and the runtime's own lower case.
TEST(PyFormat, Floats) {
    // Several rows hang on where rounding happens. 2.5 and 0.125 are exact ties in binary, so they
    // go to the even digit. 2.675 under "015,.0%" gives 268 because multiplying by 100 in double
    // arithmetic lands on exactly 267.5, a tie that goes to even; scaling the exact stored value
    // would give 267. Without a type letter, a comma or a width switches from repr to 12
    // significant digits, which is why 0.1 + 0.2 shows as 0.3 and 1e16 takes exponent form,
    // leaving nothing to group.
    check_rows({
        {"fixed", num(1234.5678), ".2f", "1234.57"},
        {"fixed grouped", num(1234.5678), ",.2f", "1,234.57"},
        {"percent", num(0.5), ".0%", "50%"},
        {"percent tiny", num(1e-7), ".2%", "0.00%"},
        {"scientific", num(1234.5), ".2e", "1.23e+03"},
        {"upper E prints lower case", num(1234.5), ".2E", "1.23e+03"},
        {"upper F prints lower case", num(kInf), "F", "inf"},
        {"upper G prints lower case", num(1e20), "G", "1e+20"},
        {"scientific small", num(0.000012345), ".3e", "1.234e-05"},
        {"scientific inf", num(-kInf), "e", "-inf"},
        {"inf fixed", num(kInf), "f", "inf"},
        {"nan with plus", num(kNan), "+f", "+nan"},
        {"empty spec is repr", num(1234.5), "", "1234.5"},
        {"comma alone uses 12 digits", num(1234.5), ",", "1,234.5"},
        {"comma alone exponent form", num(1e16), ",", "1e+16"},
        {"sign aware padding", num(-1.5), "=+8.2f", "-   1.50"},
        {"plus alone", num(1.5), "+", "+1.5"},
        {"ties to even from binary", num(2.5), ".0f", "2"},
        {"exact binary value", num(0.125), ".2f", "0.12"},
        {"large fixed", num(1e22), "f", "10000000000000000000000.000000"},
        {"general", num(12345.678), "g", "12345.7"},
        {"general small", num(0.0001), ".3g", "0.0001"},
        {"no type with precision", num(123.456), ".2", "1.2e+02"},
        {"space sign", num(1.0), " .2f", " 1.00"},
        {"space sign negative", num(-1.0), " .2f", "-1.00"},
        {"width", num(3.14159), "10.3f", "     3.142"},
        {"left", num(3.14159), "<10.3f", "3.142     "},
        {"zero flag", num(3.14159), "010.3f", "000003.142"},
        {"zero flag negative", num(-1.5), "08.2f", "-0001.50"},
        {"zero flag inf", num(-kInf), "08.2f", "-0000inf"},
        {"width and grouping", num(1234.5), ">12,.2f", "    1,234.50"},
        {"fill centre", num(1234.5), "*^12.1f", "***1234.5***"},
        {"width without type", num(1.5), ">10", "       1.5"},
        {"negative zero", num(-0.0), ".1f", "-0.0"},
        {"unknown letter is repr", num(2.5), "n", "2.5"},
        {"invalid spec read loosely", num(1.5), "1048577", "1.5"},
        {"invalid spec keeps plus", num(1.5), "+.1fx", "+1.5"},
        {"zero flag with alignment keeps the fill", num(0.1), "=014e", "  1.000000e-01"},
        {"zero fill is not grouped", num(2.675), "015,.0%", "00000000000268%"},
        {"alternate general is plain", num(0.5), "#g", "0.5"},
        {"no type with width uses 12 digits", num(0.1 + 0.2), ">20", "                 0.3"},
        {"percent grouped", num(12345.678), ",.1%", "1,234,567.8%"},
        {"nan zero filled", num(kNan), "06.1f", "000nan"},
        {"z keeps a negative zero", num(-0.0), "z.1f", "-0.0"},
    });
}

// Flags floats ignore must not swallow the precision that follows them.
TEST(PyFormat, IgnoredFloatFlagsKeepPrecision) {
    // The underscore groups integers but leaves floats alone: 1234.5 under "_.2f" is "1234.50". In
    // ">10_.1f" the flag sits between width and precision, and both must survive: six characters
    // of text plus four spaces.
    check_rows({
        {"underscore", num(1234.5), "_.2f", "1234.50"},
        {"alternate", num(1234.5), "#.2f", "1234.50"},
        {"z", num(1234.5), "z.2f", "1234.50"},
        {"explicit minus", num(1234.5), "-.2f", "1234.50"},
        {"underscore with width", num(1234.5), ">10_.1f", "    1234.5"},
    });
}

// Fractions: exact fixed point for ".Nf", the correctly rounded double otherwise; complex parts.
TEST(PyFormat, FractionsAndComplex) {
    // The sign comes from the fraction itself, not from its rounded digits, so -1/1000 at two
    // places is "-0.00". 5/2 and 7/2 are both ties and go to the even neighbours 2 and 4. A
    // complex number loses its parentheses once a spec is given, and its imaginary part carries a
    // sign even when the spec asks for none, nan included.
    check_rows({
        {"exact third", frac(1, 3), ".3f", "0.333"},
        {"negative rounds to zero keeps sign", frac(-1, 1000), ".2f", "-0.00"},
        {"half to even down", frac(5, 2), ".0f", "2"},
        {"half to even up", frac(7, 2), ".0f", "4"},
        {"plus", frac(1, 8), "+.2f", "+0.12"},
        {"three digits", frac(2, 3), ".10f", "0.6666666667"},
        {"other spec via double", frac(1, 3), ".3e", "3.333e-01"},
        {"empty spec", frac(1, 3), "", "1/3"},
        {"complex", Value::complex(1, -2), ".1f", "1.0-2.0j"},
        {"complex positive imag", Value::complex(1, 2), ".0f", "1+2j"},
        {"complex empty", Value::complex(1, 2), "", "(1+2j)"},
        {"complex plus sign", Value::complex(1, 2), "+.1f", "+1.0+2.0j"},
        {"complex plus sign negative", Value::complex(-1, -2), "+.1f", "-1.0-2.0j"},
        {"complex nan imag", Value::complex(0, kNan), ".1f", "0.0+nanj"},
        {"str empty", value_str_new("abc"), "", "abc"},
        {"none empty", Value::none(), "", "None"},
    });
}

// Failures and their messages.
TEST(PyFormat, Failures) {
    // Some rows break two rules at once to fix the order of the checks: character range before
    // precision, and precision before grouping. 55296 is 0xD800, the first surrogate, and 1114112
    // is 0x110000, one past the last code point; both get the same message. The last row is 10 to
    // the power 400, beyond the largest double (about 1.8e308), so a float type has to report
    // overflow.
    struct Row {
        const char *name;
        Value value;
        std::string spec;
        PyError expected;
    } rows[] = {
        {"char negative", integer(-1), "c", PyError::value("%c arg not in range(0x110000)")},
        {"char surrogate", integer(55296), "c", PyError::value("%c arg not in range(0x110000)")},
        {"char too large", integer(1114112), "c", PyError::value("%c arg not in range(0x110000)")},
        {"precision on int", integer(5), ".2d",
         PyError::value("Precision not allowed in integer format specifier")},
        {"comma with hex", integer(255), ",x", PyError::value("Cannot specify ',' with 'x'.")},
        {"comma with binary", integer(5), ",b", PyError::value("Cannot specify ',' with 'b'.")},
        {"precision checked before grouping", integer(255), ",.2x",
         PyError::value("Precision not allowed in integer format specifier")},
        {"char range checked before precision", integer(-1), ".2c",
         PyError::value("%c arg not in range(0x110000)")},
        {"bool with precision", Value::boolean(true), ".1d",
         PyError::value("Precision not allowed in integer format specifier")},
        {"tuple with spec", value_tuple_new({}), ">3", PyError::unsupported("format spec >3 for this value")},
        {"str with spec", value_str_new("abc"), "<5", PyError::unsupported("format spec <5 for this value")},
        {"none with spec", Value::none(), "d", PyError::unsupported("format spec d for this value")},
        {"list with spec", value_list_new({}), ".2f", PyError::unsupported("format spec .2f for this value")},
        {"bigint beyond double", big(("1" + std::string(400, '0')).c_str()), ".2f", PyError::overflow()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto text = py_format(row.value, row.spec);
        // The streamed text is evaluated only if the assertion fails, that is, when a value is
        // present, so the dereference never touches an error result.
        ASSERT_FALSE(text.has_value()) << *text;
        EXPECT_EQ(text.error(), row.expected);
    }
}

// The 4,300-digit limit of decimal integer text applies to every decimal form, not to other bases.
TEST(PyFormat, DecimalDigitLimit) {
    // This is 4,300 nines, the largest value within the limit; the next line is exactly one more,
    // a 1 followed by 4,300 zeros, which has 4,301 digits.
    Value at_limit = big(("9" + std::string(4299, '9')).c_str());
    Value over = big(("1" + std::string(4300, '0')).c_str());
    EXPECT_TRUE(py_format(at_limit, "").has_value());
    EXPECT_TRUE(py_format(at_limit, "+d").has_value());
    for (const char *spec : {"", "d", ",", "+d", "_"}) {
        SCOPED_TRACE(spec);
        auto text = py_format(over, spec);
        ASSERT_FALSE(text.has_value());
        EXPECT_EQ(text.error().kind, PyErrorKind::Value);
        // Only the number is looked for, so the rest of the message can be reworded without
        // breaking this test.
        EXPECT_NE(text.error().message.find("4300"), std::string::npos);
    }
    EXPECT_TRUE(py_format(over, "x").has_value());
}

// The format-spec grammar: field order, limits, and what makes a spec invalid.
TEST(ParseFormatSpec, Grammar) {
    // Sets the fields in grammar order: fill, alignment, sign, z, #, zero flag, width, grouping,
    // precision, type. The zero flag is recorded, yet the explicit fill and alignment win over the
    // 0 and = it would otherwise bring.
    auto spec = parse_format_spec("*^+z#012_.3e");
    ASSERT_TRUE(spec.has_value());
    EXPECT_EQ(spec->fill, U'*');
    EXPECT_EQ(spec->align, U'^');
    EXPECT_EQ(spec->sign, U'+');
    EXPECT_TRUE(spec->alternate);
    EXPECT_TRUE(spec->zero);
    EXPECT_EQ(spec->width, 12u);
    EXPECT_EQ(spec->grouping, U'_');
    EXPECT_TRUE(spec->has_precision);
    EXPECT_EQ(spec->precision, 3u);
    EXPECT_EQ(spec->type_text, "e");

    // The leading 0 is a flag and not part of the width. With no alignment given, it selects zero
    // as the fill and places it after the sign.
    auto zero = parse_format_spec("08");
    ASSERT_TRUE(zero.has_value());
    EXPECT_EQ(zero->fill, U'0');
    EXPECT_EQ(zero->align, U'=');

    // An alignment character in first place is not mistaken for a fill, so the fill stays a space.
    auto align_first = parse_format_spec("<5");
    ASSERT_TRUE(align_first.has_value());
    EXPECT_EQ(align_first->fill, U' ');
    EXPECT_EQ(align_first->width, 5u);

    // 1048576 is accepted as a width and one more is refused. The long runs of nines exceed 64
    // bits, so the parser must reject them instead of letting the number wrap to a small one. A
    // dot needs digits after it, and nothing may follow a single type letter.
    EXPECT_TRUE(parse_format_spec("1048576").has_value());
    for (const char *bad :
         {"1048577", "99999999999999999999999", ".", ".f", "ff", ".99999999999999999999999f", "5.2fx"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parse_format_spec(bad).has_value());
    }
}

// Padding puts fills by alignment; the sign counts as one character.
TEST(FormatPad, Alignments) {
    // Sign, prefix and digit make four characters, leaving three fills for a width of seven.
    // Centring an odd number puts the smaller half on the left, one before and two after, and =
    // puts the fills after the prefix.
    FormatSpec spec;
    spec.width = 7;
    spec.fill = U'.';
    struct Row {
        char32_t align;
        const char *expected;
    } rows[] = {{U'<', "-0x1..."}, {U'>', "...-0x1"}, {U'=', "-0x...1"}, {U'^', ".-0x1.."}};
    for (const auto &row : rows) {
        spec.align = row.align;
        SCOPED_TRACE(static_cast<int>(row.align));
        // The last argument is the alignment used when the spec has none. These rows set one, so
        // it has no effect here.
        EXPECT_EQ(format_pad(spec, "-", "0x", "1", U'>'), row.expected);
    }
    // With the alignment cleared, the default passed in decides the side.
    spec.align.reset();
    EXPECT_EQ(format_pad(spec, "", "", "ab", U'<'), "ab.....");
    // Width is a minimum: text that is already longer comes back whole.
    spec.width = 1;
    EXPECT_EQ(format_pad(spec, "+", "", "12", U'<'), "+12");
}

TEST(FormatGroupDigits, IntegerPartOnly) {
    // The input is finished number text. Only the run of digits after an optional sign is grouped,
    // and it ends at the first other character, so in "1e+16" the run is just "1" and the exponent
    // is left alone.
    struct Row {
        const char *input;
        const char *expected;
    } rows[] = {
        {"1234567.891", "1,234,567.891"},
        {"-1234", "-1,234"},
        {"123", "123"},
        {"1e+16", "1e+16"},
        {"12345%", "12,345%"},
        {"inf", "inf"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.input);
        EXPECT_EQ(format_group_digits(row.input), row.expected);
    }
}

// Fixed notation is correctly rounded from the exact binary value; huge precisions are bounded.
TEST(FormatFixed, ExactDigitsAndLimits) {
    // The double nearest 2.675 is slightly below it, about 2.67499999999999982, so this is no tie
    // and rounds down.
    EXPECT_EQ(format_fixed(2.675, 2, false), "2.67");
    EXPECT_EQ(format_fixed(0.1, 20, false), "0.10000000000000000555");
    // An exact tie, so it goes to the even 1234568; the last argument turns on comma grouping.
    EXPECT_EQ(format_fixed(1234567.5, 0, true), "1,234,568");
    EXPECT_EQ(format_fixed(-kInf, 3, true), "-inf");
    EXPECT_EQ(format_fixed(kNan, 3, false), "nan");
    // The cap counts digits after the point; the 2 added is for "1.". Without a cap, this
    // precision would ask for an impossibly long string.
    std::string capped = format_fixed(1.0, std::numeric_limits<std::uint64_t>::max(), false);
    EXPECT_EQ(capped.size(), 2 + kMaxFormatDigits);
    auto huge = py_format(num(1.5), ".99999999999f");
    ASSERT_TRUE(huge.has_value());
    EXPECT_EQ(huge->size(), 2 + kMaxFormatDigits);
    // General form drops trailing zeros, so even a capped precision leaves just "1.5".
    auto huge_general = py_format(num(1.5), ".99999999999g");
    ASSERT_TRUE(huge_general.has_value());
    EXPECT_EQ(*huge_general, "1.5");
    auto huge_scientific = py_format(num(-1.5), ".99999999999e");
    ASSERT_TRUE(huge_scientific.has_value());
    // Sign, leading digit, point and exponent come on top of the capped digits.
    EXPECT_EQ(huge_scientific->size(),
              std::string("-1.").size() + kMaxFormatDigits + std::string("e+00").size());
    // Fractions are expanded exactly and not through a double, so the cap has to hold for them as
    // well.
    auto huge_fraction = py_format(value_fraction_new(mpq_class(1, 3)), ".99999999999f");
    ASSERT_TRUE(huge_fraction.has_value());
    EXPECT_EQ(huge_fraction->size(), 2 + kMaxFormatDigits);
}
