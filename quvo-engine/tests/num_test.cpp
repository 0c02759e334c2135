/*
 * Checks the exact text that the number formatters and value printers give, down to signs,
 * exponents and escapes. Doubles, GMP integers and Value objects go in, and the result is compared
 * with a literal. Integers past the digit limit take two paths: fmt_bigint returns an error, while
 * value_repr falls back to naming the size in bits. The container test makes lists and dicts that
 * hold themselves, so it has to empty them again before they go out of scope.
 */
#include "py_value.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace quvo;

// Float reprs: shortest round-trip digits, exponent form below 1e-4 and from 1e16.
TEST(FloatRepr, Layout) {
    // The rows sit on both sides of the two switches: 1e15 is written out in full and 1e16 gets an
    // exponent, 0.0001 is written out and 0.00001 becomes 1e-05.
    struct Row {
        // 0.1 + 0.2 lands one double above 0.3, so it takes 17 digits to read back as the same
        // value.
        double x;
        // Whole numbers keep ".0", negative zero keeps its sign, and exponents have at least two
        // digits.
        const char* text;
    } rows[] = {
        {1e16, "1e+16"},
        {1e15, "1000000000000000.0"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {1.5e-7, "1.5e-07"},
        {123456789.0, "123456789.0"},
        {3.14, "3.14"},
        {1234.5, "1234.5"},
        {100.0, "100.0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {5e-324, "5e-324"},
        {-0.0, "-0.0"},
        {0.0, "0.0"},
        {-2.5, "-2.5"},
        {HUGE_VAL, "inf"},
        {-HUGE_VAL, "-inf"},
        {std::nan(""), "nan"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(fmt_float_repr(row.x), row.text);
    }
}

// The limit counts digits and not the sign: 4300 nines pass with or without a minus, while
// 10**4300 has 4301 digits and is refused.
TEST(IntRepr, EdgesAndDigitLimit) {
    EXPECT_EQ(fmt_i64(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    mpz_class ten4300;
    // The power is computed in integers, as a double ends near 1.8e308.
    mpz_ui_pow_ui(ten4300.get_mpz_t(), 10, 4300);
    EXPECT_EQ(fmt_bigint(ten4300 - 1).value(), std::string(4300, '9'));
    EXPECT_EQ(fmt_bigint(-(ten4300 - 1)).value(), "-" + std::string(4300, '9'));
    auto over = fmt_bigint(ten4300);
    // Ends the test if text came back, since there would be no error to compare below.
    ASSERT_FALSE(over.has_value());
    EXPECT_EQ(over.error(), PyError::value("Exceeds the limit (4300 digits) for integer string conversion; use "
                                           "sys.set_int_max_str_digits() to increase the limit"));
    // 10**4300 lies between 2**14284 and 2**14285, which makes 14285 bits. The fallback text
    // leaves out the sign, so the negative value prints the same.
    EXPECT_EQ(value_repr(int_normalize(ten4300)), "<int of 14285 bits>");
    EXPECT_EQ(value_repr(int_normalize(-ten4300)), "<int of 14285 bits>");
}

// Repr and str of every kind the core can build.
TEST(ValueRepr, Kinds) {
    const double nan = std::nan("");
    struct Row {
        // Labels a failing row; for some rows it describes the case and is not the expected text.
        const char* name;
        // GMP does not reduce 6/3 or move the sign of 1/-2 by itself, so these rows show that
        // value_fraction_new brings fractions to lowest terms with a positive denominator.
        Value v;
        // A complex number drops its real part and the parentheses for 0.0 but not for -0.0, so
        // the sign of zero matters here.
        const char* repr;
    } rows[] = {
        {"None", Value::none(), "None"},
        {"True", Value::boolean(true), "True"},
        {"1j", Value::complex(0.0, 1.0), "1j"},
        {"(-0+1j)", Value::complex(-0.0, 1.0), "(-0+1j)"},
        {"(1-2.5j)", Value::complex(1.0, -2.5), "(1-2.5j)"},
        {"(1+nanj)", Value::complex(1.0, nan), "(1+nanj)"},
        {"-0j", Value::complex(0.0, -0.0), "-0j"},
        {"(1e+16+infj)", Value::complex(1e16, HUGE_VAL), "(1e+16+infj)"},
        {"Fraction(2, 1)", value_fraction_new(mpq_class(6, 3)), "Fraction(2, 1)"},
        {"Fraction(-1, 2)", value_fraction_new(mpq_class(1, -2)), "Fraction(-1, 2)"},
        {"(1,)", value_tuple_new({Value::integer(1)}), "(1,)"},
        {"()", value_tuple_new({}), "()"},
        {"set()", value_set_new({}), "set()"},
        {"{}", value_dict_new({}), "{}"},
        {"set", value_set_new({Value::integer(1), value_str_new("a")}), "{1, 'a'}"},
        {"dict", value_dict_new({{value_str_new("a"), value_list_new({Value::floating(0.5)})}}), "{'a': [0.5]}"},
        {"str with '", value_str_new("it's"), "\"it's\""},
        {"str with both", value_str_new("'\""), "'\\'\"'"},
        {"escapes", value_str_new("\x1b\t\n\r\\\x7f\xc3\xa9"), "'\\x1b\\t\\n\\r\\\\\\x7f\xc3\xa9'"},
        {"function", value_function_new([](std::span<const Value>) -> PyResult { return Value(); }), "<function>"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(value_repr(row.v), row.repr);
    }
    // str shows a whole fraction as a bare integer, where repr keeps the Fraction(2, 1) form.
    EXPECT_EQ(value_str(value_fraction_new(mpq_class(6, 3))), "2");
    EXPECT_EQ(value_str(value_fraction_new(mpq_class(-1, 2))), "-1/2");
    EXPECT_EQ(value_str(value_str_new("a'b")), "a'b");
}

// A container that holds itself prints "[...]" instead of recursing; very deep nesting is cut short.
TEST(ValueRepr, SelfReferenceAndDepth) {
    Value list = value_list_new({Value::integer(1)});
    {
        WriteBorrow w(list.list().borrow);
        // Puts a second holder of the same body inside that body, so its count cannot reach zero
        // until the item is removed.
        list.list().items.push_back(list);
    }
    EXPECT_EQ(value_repr(list), "[1, [...]]");
    {
        WriteBorrow w(list.list().borrow);
        list.list().items.clear();  // break the cycle so the list is freed
    }

    Value dict = value_dict_new({});
    {
        WriteBorrow w(dict.dict().borrow);
        // Entries are key and value pairs in a sequence, so this appends without looking for an
        // equal key.
        dict.dict().items.emplace_back(value_str_new("me"), dict);
    }
    EXPECT_EQ(value_repr(dict), "{'me': {...}}");
    {
        WriteBorrow w(dict.dict().borrow);
        dict.dict().items.clear();
    }

    Value deep = value_list_new({});
    for (int i = 0; i < 100000; ++i) deep = value_list_new({std::move(deep)});
    std::string text = value_repr(deep);
    // Looks just for the cut mark, so the depth at which printing stops can change without
    // breaking the test.
    EXPECT_NE(text.find("..."), std::string::npos);
}

// Significant-digit display: printf's %g rule with trailing zeros trimmed (checked with python3).
TEST(FormatSig, Table) {
    struct Row {
        double x;
        // A count of 0 acts as 1, which is why 1234.0 gives 1e+03.
        unsigned sig;
        // The exponent is judged after rounding: 9.9996 to 4 digits becomes 10.00, which is then
        // trimmed to 10.
        const char* text;
    } rows[] = {
        {1234.5678, 4, "1235"},
        {12345.678, 4, "1.235e+04"},
        {0.000123456, 4, "0.0001235"},
        {0.0000123456, 4, "1.235e-05"},
        {2.5, 4, "2.5"},
        {100.0, 4, "100"},
        {10000.0, 4, "1e+04"},
        {-0.5, 4, "-0.5"},
        {9.9996, 4, "10"},
        {0.1 + 0.2, 4, "0.3"},
        {0.1 + 0.2, 17, "0.30000000000000004"},
        {1234.0, 0, "1e+03"},
        {1e-05, 4, "1e-05"},
        {0.0001, 4, "0.0001"},
        {123456789.0, 12, "123456789"},
        {123456789.0, 6, "1.23457e+08"},
        {0.125, 2, "0.12"},
        {-0.0, 4, "-0"},
        {0.0, 4, "0"},
        {std::nan(""), 4, "nan"},
        {-HUGE_VAL, 4, "-inf"},
        {5e-324, 4, "4.941e-324"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(format_sig(row.x, row.sig), row.text);
    }
    // Very large digit counts stay orderly.
    EXPECT_EQ(format_sig(0.5, 100000), "0.5");
}

TEST(FloatComponentText, DropsPointZero) {
    EXPECT_EQ(float_component_text(1.0), "1");
    EXPECT_EQ(float_component_text(-0.0), "-0");
    EXPECT_EQ(float_component_text(2.5), "2.5");
    EXPECT_EQ(float_component_text(1e16), "1e+16");
    EXPECT_EQ(float_component_text(std::nan("")), "nan");
}
