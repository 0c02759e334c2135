/*
 * Checks number and value text through the runtime header, with dense tables around the points
 * where the output changes form. The tables cover the switch to exponents, the decimal digit
 * limit, rounding ties and the quoting of text. Values are built directly, formatted by one call
 * and compared with literals, and for big integers also with GMP's own conversion. The cycle test
 * links containers through their item sequences under a WriteBorrow, prints them from more than
 * one starting point, and then cuts each cycle so that the counted bodies can be freed.
 */
#include <quvo/runtime.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace quvo;

// Float reprs: shortest round-trip digits, exponent form below 1e-4 and from 1e16.
TEST(FloatRepr, Layout) {
    struct Row {
        // The closest neighbours of the switch points are included: 9999999999999998.0 is the last
        // double below 1e16 and stays written out, while 9.999999999999999e-05 is just under 1e-4
        // and takes an exponent.
        double x;
        const char *text;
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
        {1e22, "1e+22"},
        {9007199254740992.0, "9007199254740992.0"},
        {9999999999999998.0, "9999999999999998.0"},
        {9.999999999999999e-05, "9.999999999999999e-05"},
        {0.00030000000000000003, "0.00030000000000000003"},
        {1.2345678901234568e+17, "1.2345678901234568e+17"},
        {1.23456789e-06, "1.23456789e-06"},
        {2.2250738585072014e-308, "2.2250738585072014e-308"},
        {-1e-300, "-1e-300"},
        {HUGE_VAL, "inf"},
        {-HUGE_VAL, "-inf"},
        {std::nan(""), "nan"},
    };
    for (const auto &row : rows) {
        // Names the row in the failure report, as a failed EXPECT does not stop the loop.
        SCOPED_TRACE(row.text);
        EXPECT_EQ(fmt_float_repr(row.x), row.text);
    }
}

// Tests the digit limit first at 10**4300 and then around nearby powers of two, where the bit
// length no longer tells the digit count.
TEST(IntRepr, EdgesAndDigitLimit) {
    EXPECT_EQ(fmt_i64(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    mpz_class ten4300;
    mpz_ui_pow_ui(ten4300.get_mpz_t(), 10, 4300);
    EXPECT_EQ(fmt_bigint(ten4300 - 1).value(), std::string(4300, '9'));
    EXPECT_EQ(fmt_bigint(-(ten4300 - 1)).value(), "-" + std::string(4300, '9'));
    auto over = fmt_bigint(ten4300);
    // The error may be read only when there is no text, so a wrong success has to stop the test
    // here.
    ASSERT_FALSE(over.has_value());
    EXPECT_EQ(over.error(),
              PyError::value("Exceeds the limit (4300 digits) for integer string conversion; use "
                             "sys.set_int_max_str_digits() to increase the limit"));
    // Printing a value must still give some text where the plain conversion refuses, so the bit
    // length stands in for the digits.
    EXPECT_EQ(value_repr(int_normalize(ten4300)), "<int of 14285 bits>");
    EXPECT_EQ(value_repr(int_normalize(-ten4300)), "<int of 14285 bits>");

    // Around the bit lengths where 4,300 digits run out (digit counts from python3).
    struct Row {
        const char *name;
        // Bit length alone cannot decide: 2**14284 and 2**14285 - 1 both take 14285 bits, yet the
        // first has 4300 digits and passes, while the second has 4301 and is refused. A shortcut
        // based on bits has to leave this length to an exact check.
        mpz_class n;
        std::size_t digits; // 0: refused
    } rows[] = {
        {"2**14284 - 1", (mpz_class(1) << 14284) - 1, 4300},
        {"2**14284", mpz_class(1) << 14284, 4300},
        {"-(2**14284)", -(mpz_class(1) << 14284), 4300},
        {"2**14285 - 1", (mpz_class(1) << 14285) - 1, 0},
        {"2**14287", mpz_class(1) << 14287, 0},
        {"2**14288 - 1", (mpz_class(1) << 14288) - 1, 0},
        {"2**14289", mpz_class(1) << 14289, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto text = fmt_bigint(row.n);
        if (row.digits == 0) {
            EXPECT_FALSE(text.has_value());
        } else {
            ASSERT_TRUE(text.has_value());
            // The minus sign takes up a character but does not count as a digit.
            EXPECT_EQ(text->size() - (row.n < 0 ? 1 : 0), row.digits);
            // Comparing with GMP catches wrong digits in a text of the right length.
            EXPECT_EQ(*text, row.n.get_str(10));
        }
    }
    // A single bit shifted by 14299 places makes a number of 14300 bits.
    EXPECT_EQ(value_repr(int_normalize(mpz_class(1) << 14299)), "<int of 14300 bits>");
    EXPECT_EQ(fmt_bigint(mpz_class(0)).value(), "0");
}

// Repr and str of every kind the core can build.
TEST(ValueRepr, Kinds) {
    const double nan = std::nan("");
    struct Row {
        const char *name;
        // Real parts decide the layout of complex values: 0.0 is left out, while -0.0 and NaN are
        // printed and bring parentheses. The imaginary part carries its own sign, so a plus is
        // added only when it has none.
        Value v;
        // Quotes are single unless the text holds a single quote and no double one. With both
        // present, single quotes stay and the inner one is escaped. Control characters become
        // escapes, while code points such as U+0085 pass through as their UTF-8 bytes.
        const char *repr;
    } rows[] = {
        {"None", Value::none(), "None"},
        {"True", Value::boolean(true), "True"},
        {"1j", Value::complex(0.0, 1.0), "1j"},
        {"(-0+1j)", Value::complex(-0.0, 1.0), "(-0+1j)"},
        {"(1-2.5j)", Value::complex(1.0, -2.5), "(1-2.5j)"},
        {"(1+nanj)", Value::complex(1.0, nan), "(1+nanj)"},
        {"-0j", Value::complex(0.0, -0.0), "-0j"},
        {"(1e+16+infj)", Value::complex(1e16, HUGE_VAL), "(1e+16+infj)"},
        {"(-1.5+0j)", Value::complex(-1.5, 0.0), "(-1.5+0j)"},
        {"(nan+nanj)", Value::complex(nan, nan), "(nan+nanj)"},
        {"(nan+0j)", Value::complex(nan, 0.0), "(nan+0j)"},
        {"infj", Value::complex(0.0, HUGE_VAL), "infj"},
        {"-infj", Value::complex(0.0, -HUGE_VAL), "-infj"},
        {"(1e+16+1e-05j)", Value::complex(1e16, 1e-5), "(1e+16+1e-05j)"},
        {"(-0-0j)", Value::complex(-0.0, -0.0), "(-0-0j)"},
        {"1e+22j", Value::complex(0.0, 1e22), "1e+22j"},
        {"1000000000000000j", Value::complex(0.0, 1e15), "1000000000000000j"},
        {"-2**63", Value::integer(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {"bigint", int_normalize(-(mpz_class(1) << 64)), "-18446744073709551616"},
        {"big Fraction", value_fraction_new(mpq_class(mpz_class(1), mpz_class(1) << 70)),
         "Fraction(1, 1180591620717411303424)"},
        {"nested",
         value_tuple_new({Value::integer(1), value_tuple_new({Value::floating(2.0)}), value_list_new({})}),
         "(1, (2.0,), [])"},
        {"list of texts", value_list_new({value_str_new("a'b"), value_str_new("c\"d"), value_str_new("")}),
         "[\"a'b\", 'c\"d', '']"},
        {"code points beyond ASCII unchanged", value_str_new("\xc2\x85\xc2\xa0\xf0\x9f\x98\x80\x01"),
         "'\xc2\x85\xc2\xa0\xf0\x9f\x98\x80\\x01'"},
        {"dict with non-text keys",
         value_dict_new({{Value::none(), Value::boolean(false)},
                         {Value::floating(0.5), value_fraction_new(mpq_class(1, 3))}}),
         "{None: False, 0.5: Fraction(1, 3)}"},
        {"Fraction(2, 1)", value_fraction_new(mpq_class(6, 3)), "Fraction(2, 1)"},
        {"Fraction(-1, 2)", value_fraction_new(mpq_class(1, -2)), "Fraction(-1, 2)"},
        {"(1,)", value_tuple_new({Value::integer(1)}), "(1,)"},
        {"()", value_tuple_new({}), "()"},
        {"set()", value_set_new({}), "set()"},
        {"{}", value_dict_new({}), "{}"},
        {"set", value_set_new({Value::integer(1), value_str_new("a")}), "{1, 'a'}"},
        {"dict", value_dict_new({{value_str_new("a"), value_list_new({Value::floating(0.5)})}}),
         "{'a': [0.5]}"},
        {"str with '", value_str_new("it's"), "\"it's\""},
        {"str with both", value_str_new("'\""), "'\\'\"'"},
        {"escapes", value_str_new("\x1b\t\n\r\\\x7f\xc3\xa9"), "'\\x1b\\t\\n\\r\\\\\\x7f\xc3\xa9'"},
        {"function", value_function_new([](std::span<const Value>) -> PyResult { return Value(); }),
         "<function>"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(value_repr(row.v), row.repr);
    }
    EXPECT_EQ(value_str(value_fraction_new(mpq_class(6, 3))), "2");
    EXPECT_EQ(value_str(value_fraction_new(mpq_class(-1, 2))), "-1/2");
    EXPECT_EQ(value_str(value_str_new("a'b")), "a'b");

    // str differs from repr only for texts and Fractions; inside containers the elements use repr.
    struct StrRow {
        const char *name;
        // Fractions arrive unreduced, so -8/2 must first become -4/1 before str can drop the
        // denominator, and 0/5 becomes 0.
        Value v;
        const char *str;
    } strs[] = {
        {"text", value_str_new("it's\n"), "it's\n"},
        {"Fraction(-4, 1)", value_fraction_new(mpq_class(-8, 2)), "-4"},
        {"Fraction(0, 1)", value_fraction_new(mpq_class(0, 5)), "0"},
        {"list of texts", value_list_new({value_str_new("a")}), "['a']"},
        {"list of Fractions", value_list_new({value_fraction_new(mpq_class(1, 2))}), "[Fraction(1, 2)]"},
        {"float", Value::floating(1e16), "1e+16"},
        {"complex", Value::complex(0.0, 1.0), "1j"},
        {"None", Value::none(), "None"},
    };
    for (const auto &row : strs) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(value_str(row.v), row.str);
    }
}

// A container that holds itself prints "[...]" instead of recursing; very deep nesting is cut short.
TEST(ValueRepr, SelfReferenceAndDepth) {
    Value list = value_list_new({Value::integer(1)});
    {
        WriteBorrow w(list.list().borrow);
        // The pushed Value shares the list's body, so the list becomes its own second item.
        list.list().items.push_back(list);
    }
    EXPECT_EQ(value_repr(list), "[1, [...]]");
    {
        WriteBorrow w(list.list().borrow);
        // The outer variable still holds the body, so it outlives the clear and is freed at the
        // end of the test.
        list.list().items.clear(); // break the cycle so the list is freed
    }

    Value dict = value_dict_new({});
    {
        WriteBorrow w(dict.dict().borrow);
        dict.dict().items.emplace_back(value_str_new("me"), dict);
    }
    EXPECT_EQ(value_repr(dict), "{'me': {...}}");
    {
        WriteBorrow w(dict.dict().borrow);
        dict.dict().items.clear();
    }

    // A set, a tuple reached through a list, and two containers holding each other (reprs from python3,
    // where a set can hold itself only here).
    Value set = value_set_new({});
    {
        WriteBorrow w(set.set().borrow);
        // Appending straight to items skips hashing and the search for duplicates.
        set.set().items.push_back(set);
    }
    EXPECT_EQ(value_repr(set), "{set(...)}");
    {
        WriteBorrow w(set.set().borrow);
        set.set().items.clear();
    }

    // The tuple takes a second holder of inner, so the item added to inner below is also visible
    // through the tuple.
    Value inner = value_list_new({});
    Value tuple = value_tuple_new({inner});
    {
        WriteBorrow w(inner.list().borrow);
        inner.list().items.push_back(tuple);
    }
    // The mark takes the brackets of the container that is met again: starting at the tuple it is
    // (...), and starting at the list it is [...].
    EXPECT_EQ(value_repr(tuple), "([(...)],)");
    EXPECT_EQ(value_repr(inner), "[([...],)]");
    // str of a list prints its items as repr does, so the cycle is cut at the same place.
    EXPECT_EQ(value_str(inner), "[([...],)]");
    {
        WriteBorrow w(inner.list().borrow);
        // Emptying the list is enough to free both, as the tuple's hold on it is then no longer
        // part of a loop.
        inner.list().items.clear();
    }

    Value d = value_dict_new({});
    Value l = value_list_new({d});
    {
        WriteBorrow w(d.dict().borrow);
        d.dict().items.emplace_back(value_str_new("k"), l);
    }
    // Each call starts afresh, so the container passed in is the one shown as the mark: the list
    // here, the dict in the next check.
    EXPECT_EQ(value_repr(l), "[{'k': [...]}]");
    EXPECT_EQ(value_repr(d), "{'k': [{...}]}");
    {
        WriteBorrow w(d.dict().borrow);
        d.dict().items.clear();
    }

    // The same list twice side by side is not a cycle.
    Value shared = value_list_new({Value::integer(1)});
    // The check for cycles must look at the containers still open around the current one.
    // Remembering each one already printed would turn the second [1] into [...].
    EXPECT_EQ(value_repr(value_list_new({shared, shared})), "[[1], [1]]");

    Value deep = value_list_new({});
    // Makes 100000 further levels, so printing with one nested call per level and no cut could
    // exhaust the stack.
    for (int i = 0; i < 100000; ++i)
        deep = value_list_new({std::move(deep)});
    std::string text = value_repr(deep);
    EXPECT_NE(text.find("..."), std::string::npos);
}

// Significant-digit display: printf's %g rule with trailing zeros trimmed (checked with python3).
TEST(FormatSig, Table) {
    struct Row {
        // Rounding works on the exact binary value and not on the decimal as written. 9.9995 is
        // stored slightly below that and gives 9.999, while 0.375 is exact, so its tie goes to the
        // even digit and gives 0.38.
        double x;
        // The exponent form starts when the rounded exponent reaches this count: 999999.5 at 6
        // digits rounds to 1e+06, but 999999.4 stays 999999. At 17 digits 1e16 is still written
        // out and 1e17 is not.
        unsigned sig;
        // Zeros are trimmed only after the decimal point, so 100 keeps its own. Rounding can also
        // lift a number over the lower switch, as 9.999e-05 at 3 digits becomes 0.0001.
        const char *text;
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
        {9.9995, 4, "9.999"},
        {9.999e-05, 3, "0.0001"},
        {9.9995e-05, 4, "9.999e-05"},
        {999999.5, 6, "1e+06"},
        {999999.4, 6, "999999"},
        {123.456, 1, "1e+02"},
        {0.5, 1, "0.5"},
        {2.5, 1, "2"},
        {3.5, 1, "4"},
        {0.375, 2, "0.38"},
        {99999.5, 5, "1e+05"},
        {-99999.5, 5, "-1e+05"},
        {-273.15, 4, "-273.1"},
        {1.005, 3, "1"},
        {0.015, 2, "0.015"},
        {1.5, 0, "2"},
        {1.7976931348623157e+308, 4, "1.798e+308"},
        {1e+16, 17, "10000000000000000"},
        {1e+17, 17, "1e+17"},
        {9.223372036854776e+18, 17, "9.2233720368547758e+18"},
        {1.2345678901234567e+19, 20, "12345678901234567168"},
        {0.1, 25, "0.1000000000000000055511151"},
        {-1.5e-10, 3, "-1.5e-10"},
        {5e-324, 17, "4.9406564584124654e-324"},
        {2.2250738585072014e-308, 6, "2.22507e-308"},
        {0.3333333333333333, 17, "0.33333333333333331"},
        {0.6666666666666666, 16, "0.6666666666666666"},
        {1.0, 17, "1"},
        {1e+100, 3, "1e+100"},
        {6.02214076e+23, 4, "6.022e+23"},
        {0.000123456, 1, "0.0001"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(format_sig(row.x, row.sig), row.text);
    }
    // The most digits the formatter takes, and beyond it, stay orderly (the first checked with python3).
    EXPECT_EQ(format_sig(0.1, 65536), "0.1000000000000000055511151231257827021181583404541015625");
    // 0.5 is exact in one digit, so the huge count adds only zeros, which are trimmed away.
    EXPECT_EQ(format_sig(0.5, 100000), "0.5");
    // The count is far above the exponent of 300, so the number is written out as an integer. The
    // first 20 characters are the sign and 19 digits, which show the double's exact value and not
    // a padded 1.
    EXPECT_EQ(format_sig(-1e300, 4000000000u).substr(0, 20), "-1000000000000000052");
}

// Whole numbers lose the ".0" that fmt_float_repr adds, the same form that the parts of a complex
// value have in the table above, as in (1-2.5j).
TEST(FloatComponentText, DropsPointZero) {
    EXPECT_EQ(float_component_text(1.0), "1");
    // Removing the ending must not lose the sign of negative zero.
    EXPECT_EQ(float_component_text(-0.0), "-0");
    EXPECT_EQ(float_component_text(2.5), "2.5");
    // Text in exponent form or for NaN has no ".0" to remove and passes through unchanged.
    EXPECT_EQ(float_component_text(1e16), "1e+16");
    EXPECT_EQ(float_component_text(std::nan("")), "nan");
}
