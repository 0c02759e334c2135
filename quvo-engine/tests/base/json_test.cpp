// The JSON value: reading, writing, errors with positions, pointers and number access.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <quvo/json.hpp>
#include <quvo/unicode.hpp>

using quvo::Json;
using quvo::JsonReadOptions;

namespace {

// Parsing then writing keeps each number's text, member order and repeated keys as read, drops
// insignificant white space, and writes strings with only the escapes JSON requires.
TEST(JsonRoundTrip, WriteGivesCompactTextAsRead) {
    struct Row {
        const char* name;
        std::string input;
        std::string written;
    };
    const Row rows[] = {
        {"number text kept", "[1.50, -0, 1E+2, 0.0e-0]", "[1.50,-0,1E+2,0.0e-0]"},
        {"integers beyond 64 bits", "[18446744073709551616, -9223372036854775809]",
         "[18446744073709551616,-9223372036854775809]"},
        {"float out of double range", "1e400", "1e400"},
        {"number texts of every length", "[0.1,1.2345678901234567e-308,1.00000000000000000000000000000000001]",
         "[0.1,1.2345678901234567e-308,1.00000000000000000000000000000000001]"},
        {"numbers past the long double range", "[1e5000, \"1e5000\", {\"k\": -1e99999}, 0.0,1e4933]",
         "[1e5000,\"1e5000\",{\"k\":-1e99999},0.0,1e4933]"},
        {"integer of 5000 digits", "[" + std::string(5000, '9') + "]", "[" + std::string(5000, '9') + "]"},
        {"insertion order", "{\"b\": 1, \"a\": 2, \"c\": {\"z\": 0, \"y\": 1}}", "{\"b\":1,\"a\":2,\"c\":{\"z\":0,\"y\":1}}"},
        // Without rejection a repeated key stays a second member, in document order.
        {"repeated key kept", "{\"a\": 1, \"a\": 2}", "{\"a\":1,\"a\":2}"},
        {"escapes decoded, non-ASCII raw", "\"\\u00e9\\/\\t\\\"\\\\\"", "\"\xC3\xA9/\\t\\\"\\\\\""},
        {"control characters escaped", "\"\\u0001\\u001f\\b\\f\\n\\r\"", "\"\\u0001\\u001f\\b\\f\\n\\r\""},
        {"short escapes in keys and values", "{\"k\\\"\\n\": \"\xC3\xA9\\t\\/\\b\"}", "{\"k\\\"\\n\":\"\xC3\xA9\\t/\\b\"}"},
        {"surrogate pair", "\"\\ud83d\\ude00\"", "\"\xF0\x9F\x98\x80\""},
        {"literals and empties", " [ true , false , null , [ ] , { } , \"\" ] ", "[true,false,null,[],{},\"\"]"},
        {"scalar root", "  42\n", "42"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto parsed = quvo::json_parse(row.input);
        ASSERT_TRUE(parsed.has_value()) << parsed.error().text();
        EXPECT_EQ(quvo::json_write(*parsed), row.written);
        auto again = quvo::json_parse(row.written);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(*again, *parsed);
    }
}

// Strings are scanned several bytes at a time: what needs attention is found at every offset from
// the opening quote, and what follows it is still read.
TEST(JsonParse, StringBytesNeedingAttentionAtEveryOffset) {
    struct Row {
        const char* name;
        std::string raw;              // as it stands between the quotes
        std::optional<std::string> read; // empty: not JSON
    };
    const Row rows[] = {
        {"escaped quote", "\\\"", "\""},
        {"escaped backslash and tab", "\\\\\\t", "\\\t"},
        {"two-byte UTF-8", "\xC3\xA9", "\xC3\xA9"},
        {"raw control byte", "\x01", std::nullopt},
        {"raw new line", "\n", std::nullopt},
        {"invalid UTF-8", "\xFF", std::nullopt},
    };
    for (const Row& row : rows) {
        for (std::size_t before = 0; before <= 17; ++before) {
            SCOPED_TRACE(std::string(row.name) + " after " + std::to_string(before) + " bytes");
            const std::string head(before, 'a');
            const std::string tail = "0123456789abcdef";
            auto parsed = quvo::json_parse("[\"" + head + row.raw + tail + "\", 1]");
            if (!row.read) {
                EXPECT_FALSE(parsed.has_value());
                continue;
            }
            ASSERT_TRUE(parsed.has_value()) << parsed.error().text();
            ASSERT_TRUE(parsed->is_array());
            EXPECT_EQ(parsed->as_array().at(0).as_string(), head + *row.read + tail);
        }
    }
}

// Every failure names what went wrong and where: the line and the 1-based column of the byte at
// fault (one past the end for a text that stops early). A duplicate key points at its opening
// quote, too deep nesting at the bracket that goes too deep.
TEST(JsonParse, ErrorsCarryLineAndColumn) {
    struct Row {
        const char* name;
        std::string input;
        bool reject_duplicates;
        std::size_t max_depth;
        std::string message;  // exact when not empty
        std::size_t line, column;
    };
    const Row rows[] = {
        {"duplicate key", "{\"a\": 1,\n  \"a\": 2}", true, 512, "duplicate field `a`", 2, 3},
        {"duplicate escaped key", "{\"x\\\"\\\\\":1,\"x\\\"\\\\\":2}", true, 512, "duplicate field `x\"\\`",
         1, 12},
        {"duplicate in nested object", "[{\"k\":1},{\"k\":1,\"j\":{\"k\":2,\"k\":3}}]", true, 512,
         "duplicate field `k`", 1, 28},
        {"depth bound", "[[[[1]]]]", false, 3, "nesting deeper than 3 levels", 1, 4},
        {"missing colon", "{\"a\":1,\n \"b\" 2}", false, 512, "", 2, 6},
        {"trailing comma", "[1,]", false, 512, "", 1, 4},
        {"truncated literal", "tru", false, 512, "", 1, 4},
        {"unclosed array", "[1,\n2", false, 512, "", 2, 2},
        {"empty text", "", false, 512, "", 1, 1},
        {"raw line feed in string", "\"ab\ncd\"", false, 512, "", 1, 4},
        {"trailing value", "1 2", false, 512, "", 1, 3},
        {"leading zero", "01", false, 512, "", 1, 2},
        {"lone surrogate escape", "\"\\ud800\"", false, 512, "", 1, 8},
        {"ill-formed UTF-8", "\"\xFF\"", false, 512, "", 1, 2},
        {"column counts bytes", "[\"\xC3\xA9\" x]", false, 512, "", 1, 7},
        {"after a number past the long double range", "[1e5000,\n x]", false, 512, "", 2, 2},
        {"duplicate after a number past the long double range", "{\"a\":1e5000,\"a\":1}", true, 512,
         "duplicate field `a`", 1, 13},
        // The document is the whole text: a NUL byte does not end it.
        {"NUL after the value", std::string("{\"k\":[1,2]}") + '\0' + "this is not JSON {{{", false, 512, "",
         1, 12},
        {"NUL alone after the value", std::string("{}") + '\0' + "", false, 512, "", 1, 3},
        {"NUL after white space", std::string("[1]\n ") + '\0' + " ", false, 512, "", 2, 2},
        {"NUL inside a string", std::string("[\"a") + '\0' + "b\"]", false, 512, "", 1, 4},
        {"NUL before the value ends", std::string("[1,") + '\0' + " 2]", false, 512, "", 1, 4},
        {"NUL in a plain list", std::string("[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17]") + '\0' + "", false,
         512, "", 1, 44},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        JsonReadOptions options;
        options.reject_duplicate_keys = row.reject_duplicates;
        options.max_depth = row.max_depth;
        auto parsed = quvo::json_parse(row.input, options);
        ASSERT_FALSE(parsed.has_value());
        const quvo::JsonError& error = parsed.error();
        if (!row.message.empty()) {
            EXPECT_EQ(error.message, row.message);
        }
        EXPECT_FALSE(error.message.empty());
        EXPECT_EQ(error.line, row.line);
        EXPECT_EQ(error.column, row.column);
        EXPECT_EQ(error.text(),
                  error.message + " at line " + std::to_string(row.line) + " column " + std::to_string(row.column));
        // Checked whole before any value is made: the same error.
        options.check_first = true;
        auto checked = quvo::json_parse(row.input, options);
        ASSERT_FALSE(checked.has_value());
        EXPECT_EQ(checked.error().text(), error.text());
    }
    EXPECT_EQ((quvo::JsonError{"no position", 0, 0}.text()), "no position");

    // A number past the long double range is read through a stand-in; the excerpt still shows the
    // number as written.
    auto after_huge = quvo::json_parse("[1e5000 x]");
    ASSERT_FALSE(after_huge.has_value());
    EXPECT_NE(after_huge.error().message.find("'1e5000 x'"), std::string::npos) << after_huge.error().message;
}

// The message quotes only the end of a long bad token, and is valid UTF-8 even when the input
// is not or the cut falls inside a multi-byte character.
TEST(JsonParse, ErrorMessagesAreShortAndValidUtf8) {
    std::string long_token = "\"";
    for (int i = 0; i < 1000; ++i) long_token += "\xC3\xA9";  // é, unterminated
    const std::string inputs[] = {"[\"\xC3\"]", long_token, "\"" + std::string(5000, 'a') + "\x01\""};
    for (const std::string& input : inputs) {
        auto parsed = quvo::json_parse(input);
        ASSERT_FALSE(parsed.has_value());
        const std::string& message = parsed.error().message;
        EXPECT_TRUE(quvo::unicode::is_valid_utf8(message)) << message;
        EXPECT_LT(message.size(), 200u) << message;
    }
}

// Hostile nesting is refused at the depth bound rather than exhausting the stack, for arrays and
// objects alike.
TEST(JsonParse, DeepNestingIsAnErrorNotACrash) {
    struct Row {
        const char* name;
        std::string open;
    };
    const Row rows[] = {{"arrays", "["}, {"objects", "{\"a\":"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string text;
        for (int i = 0; i < 100000; ++i) text += row.open;
        auto parsed = quvo::json_parse(text);
        ASSERT_FALSE(parsed.has_value());
        EXPECT_EQ(parsed.error().message, "nesting deeper than 512 levels");
        EXPECT_EQ(parsed.error().line, 1u);
        EXPECT_EQ(parsed.error().column, 512 * row.open.size() + 1);
    }
    std::string at_bound = std::string(512, '[') + std::string(512, ']');
    EXPECT_TRUE(quvo::json_parse(at_bound).has_value());
    JsonReadOptions check_first;
    check_first.check_first = true;
    auto checked = quvo::json_parse(at_bound, check_first);
    ASSERT_TRUE(checked.has_value());
    EXPECT_EQ(*checked, *quvo::json_parse(at_bound));
}

// A value built in code has no depth bound: writing and destroying it must not recurse per level.
TEST(JsonWrite, DeepValueBuiltInCode) {
    constexpr int kDepth = 200000;
    Json value = Json::array();
    for (int i = 0; i < kDepth; ++i) {
        Json outer = Json::array();
        outer.push_back(std::move(value));
        value = std::move(outer);
    }
    std::string written = quvo::json_write(value);
    EXPECT_EQ(written, std::string(kDepth + 1, '[') + std::string(kDepth + 1, ']'));
}

// Strings and keys with ill-formed UTF-8 are written with U+FFFD (bytes EF BF BD) in place of each
// bad sequence; a number whose text is not JSON is written as null so the output stays JSON.
TEST(JsonWrite, RepairsWhatWouldNotBeJson) {
    struct Row {
        const char* name;
        Json value;
        std::string written;
    };
    const Row rows[] = {
        {"bad byte in string", Json::string("a\xFF" "b"), "\"a\xEF\xBF\xBD" "b\""},
        {"truncated sequence in key", Json::object({{"k\xE2\x82", Json::null()}}), "{\"k\xEF\xBF\xBD\":null}"},
        {"delete and U+2028 stay raw", Json::string("\x7F\xE2\x80\xA8"), "\"\x7F\xE2\x80\xA8\""},
        {"number text inf", Json::number_text("inf"), "null"},
        {"number text empty", Json::number_text(""), "null"},
        {"number text with plus", Json::number_text("+1"), "null"},
        {"number text fine", Json::number_text("-1.25e-3"), "-1.25e-3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(quvo::json_write(row.value), row.written);
        EXPECT_TRUE(quvo::json_parse(row.written).has_value());
    }
    EXPECT_EQ(quvo::json_quote("tab\there"), "\"tab\\there\"");
}

// Quoted texts appended one after another, across every growth of the output; now and then one that
// fills the output exactly to its capacity.
TEST(JsonWrite, QuotedTextsAppendWhole) {
    std::string out;
    std::string expected;
    for (int i = 0; i < 300; ++i) {
        std::string text(static_cast<std::size_t>(i % 37), static_cast<char>('a' + i % 26));
        const std::size_t room = out.capacity() - out.size();
        if (i % 5 == 0 && room >= 2 && room < 40) text.assign(room - 2, 'x');
        quvo::json_quote_to(out, text);
        expected += '"' + text + '"';
        ASSERT_EQ(out, expected) << "after text " << i;
    }
}

// A list of floats written in place after other content, at every length of what comes before it and so at
// every spare capacity of the output: exactly the items' texts, never bytes from beyond them.
TEST(JsonWrite, FloatListsAfterOtherContent) {
    const std::vector<std::vector<double>> lists = {{1.5},
                                                    {0.1, -2.0},
                                                    {1e300 * 1e300, 3.0, 0.25},
                                                    std::vector<double>(16, -1.0 / 3.0),
                                                    std::vector<double>(40, 7.0)};
    for (const std::vector<double> &xs : lists) {
        Json items = Json::array();
        for (double x : xs)
            items.push_back(Json::float_number(x));
        const std::string items_text = quvo::json_write(items);
        for (std::size_t length = 0; length < 200; ++length) {
            SCOPED_TRACE(length);
            const std::string text(length, 'a');
            const Json value = Json::array({Json::string(text), Json::float_list(xs)});
            ASSERT_EQ(quvo::json_write(value), "[\"" + text + "\"," + items_text + "]");
        }
        // Appended to text already in the output, across its growths.
        std::string out;
        std::string expected;
        for (int i = 0; i < 300; ++i) {
            const std::string before(static_cast<std::size_t>(i % 41), 'p');
            out += before;
            expected += before;
            quvo::json_write_to(out, Json::float_list(xs));
            expected += items_text;
            ASSERT_EQ(out, expected) << "after append " << i;
        }
    }
}

// Doubles are written in their shortest round-trip form; non-finite values become null.
TEST(JsonWrite, NumberFromDouble) {
    struct Row {
        const char* name;
        double x;
        std::string written;
    };
    const Row rows[] = {
        {"tenth", 0.1, "0.1"},
        {"integral", 100.0, "100"},
        {"large", 1e16, "1e+16"},
        {"small", 1e-7, "1e-07"},
        {"negative zero", -0.0, "-0"},
        {"subnormal", 5e-324, "5e-324"},
        {"largest", 1.7976931348623157e308, "1.7976931348623157e+308"},
        {"inf", std::numeric_limits<double>::infinity(), "null"},
        {"nan", std::numeric_limits<double>::quiet_NaN(), "null"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Json j = Json::number(row.x);
        EXPECT_EQ(quvo::json_write(j), row.written);
        // The runtime's float text, as a value and appended straight to a text, alike.
        std::string appended = "[";
        quvo::json_float_to(appended, row.x);
        EXPECT_EQ(appended, "[" + quvo::json_write(Json::float_number(row.x)));
        if (std::isfinite(row.x)) {
            ASSERT_TRUE(j.as_double().has_value());
            EXPECT_EQ(*j.as_double(), row.x);
            EXPECT_EQ(std::signbit(*j.as_double()), std::signbit(row.x));
        }
    }
    EXPECT_EQ(quvo::json_write(Json::integer(-9223372036854775807 - 1)), "-9223372036854775808");
}

// The runtime's float text carries the shortest digits that read back to the same double: as many
// significant digits as the standard library's shortest scientific form, for doubles of every size.
TEST(JsonWrite, FloatNumberHasShortestRoundTripDigits) {
    auto significant_digits = [](std::string_view text) {
        std::string digits;
        for (char c : text.substr(0, text.find('e')))
            if (c >= '0' && c <= '9') digits += c;
        const auto first = digits.find_first_not_of('0');
        if (first == std::string::npos) return std::string("0");
        digits.erase(0, first);
        digits.erase(digits.find_last_not_of('0') + 1);
        return digits;
    };
    std::mt19937_64 bits(20261214);
    // Random bit patterns (mostly far exponents), then values of every length written without an
    // exponent: 1 to 17 digits, the point anywhere from before the first to after the last.
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int i = 0; i < 400000; ++i) {
        const double x = i < 200000 ? std::bit_cast<double>(bits())
                                    : std::round(unit(bits) * 1e17 / std::pow(10.0, i % 17)) *
                                          std::pow(10.0, i % 23 - 11);
        if (!std::isfinite(x)) continue;
        const std::string text = quvo::json_write(Json::float_number(x));
        double back = 0.0;
        ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), back).ec, std::errc()) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(x)) << text;
        char sci[40];
        const char* end = std::to_chars(sci, sci + sizeof sci, x, std::chars_format::scientific).ptr;
        ASSERT_EQ(significant_digits(text), significant_digits(std::string_view(sci, end))) << text;
    }
}

// Number texts short enough to sit in the value and longer ones copy, move and compare alike.
TEST(JsonNumber, ShortAndLongTextsCopyAndCompare) {
    for (const std::string text : {"2.5", "-1.2345678901234567e-308", "1.00000000000000000000000000000000001"}) {
        SCOPED_TRACE(text);
        const Json original = Json::number_text(text);
        Json copy = original;
        EXPECT_EQ(copy, original);
        Json moved = std::move(copy);
        EXPECT_EQ(moved.number_text(), text);
        EXPECT_EQ(moved, original);
        EXPECT_NE(moved, Json::string(text));
        EXPECT_EQ(moved.as_string(), "");
        moved = Json::string("now a string");
        EXPECT_EQ(moved.as_string(), "now a string");
        EXPECT_EQ(original.number_text(), text);
    }
}

// A number text is checked against the grammar once, where it is made; a text given unchecked is
// still checked by the writer.
TEST(JsonWrite, CheckedNumberText) {
    // Digit runs shorter and longer than eight bytes, ending on and across eight-byte boundaries.
    for (const char* good : {"-0.5e+3", "0", "-0", "12345678", "1234567890123456789012", "-0.1234567890123456789e-12345678",
                             "9.99999999E+99", "0.00000000000000001", "1e0"}) {
        SCOPED_TRACE(good);
        ASSERT_TRUE(Json::checked_number_text(good).has_value());
        EXPECT_EQ(quvo::json_write(*Json::checked_number_text(good)), good);
    }
    for (const char* bad : {"1.", "+1", "01", "", "1e", "NaN", ".5", "-", "--1", "1.5.3", "1e5e5", "1e+", "12345678a",
                            "123456789012345678.", "0x10", "1.2345678901234567-", "12345678\xff" "9", "1234:5678", "123456/78",
                            "12345678901234567 "}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Json::checked_number_text(bad).has_value());
        EXPECT_EQ(quvo::json_write(Json::number_text(bad)), "null");
    }
}

// Number access reads the kept text: as a double through the float reader (out of range gives
// inf), as a 64-bit integer only when the text is a whole number that fits.
TEST(JsonNumber, ReadFromText) {
    struct Row {
        const char* name;
        Json value;
        std::optional<double> as_double;
        std::optional<std::int64_t> as_i64;
    };
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const Row rows[] = {
        {"decimal", Json::number_text("1.50"), 1.5, std::nullopt},
        {"integer", Json::number_text("-42"), -42.0, -42},
        {"plus sign", Json::number_text("+7"), 7.0, 7},
        {"sign pair", Json::number_text("+-7"), std::nullopt, std::nullopt},
        {"int64 max", Json::number_text("9223372036854775807"), 9223372036854775807.0, 9223372036854775807},
        {"past int64", Json::number_text("9223372036854775808"), 9223372036854775808.0, std::nullopt},
        {"whole but written as float", Json::number_text("1.0"), 1.0, std::nullopt},
        {"exponent", Json::number_text("1e3"), 1000.0, std::nullopt},
        {"overflow", Json::number_text("1e400"), kInf, std::nullopt},
        {"past the long double range", Json::number_text("-1e5000"), -kInf, std::nullopt},
        {"underflow", Json::number_text("1e-400"), 0.0, std::nullopt},
        {"int64 min", Json::number_text("-9223372036854775808"), -0x1p63, std::numeric_limits<std::int64_t>::min()},
        {"below int64", Json::number_text("-9223372036854775809"), -0x1p63, std::nullopt},
        {"negative zero", Json::number_text("-0"), 0.0, 0},
        {"leading space", Json::number_text(" 1"), std::nullopt, std::nullopt},
        {"lone plus", Json::number_text("+"), std::nullopt, std::nullopt},
        {"not a number kind", Json::string("5"), std::nullopt, std::nullopt},
        // Texts already checked against the grammar take a shorter road to the same doubles.
        {"checked overflow", *Json::checked_number_text("-1e400"), -kInf, std::nullopt},
        {"checked underflow", *Json::checked_number_text("1e-400"), 0.0, std::nullopt},
        {"checked subnormal", *Json::checked_number_text("4.9e-324"), 4.9e-324, std::nullopt},
        {"checked seventeen digits", *Json::checked_number_text("0.30000000000000004"), 0.30000000000000004,
         std::nullopt},
        {"checked integer", *Json::checked_number_text("-42"), -42.0, -42},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.value.as_double(), row.as_double);
        EXPECT_EQ(row.value.as_i64(), row.as_i64);
    }
}

// Pointers follow RFC 6901: "~1" is '/', "~0" is '~', array indices are decimal without leading
// zeros, and anything that leads nowhere gives null.
TEST(JsonPointer, Lookups) {
    auto doc = quvo::json_parse(
        R"({"a": [10, {"b/c": 1, "m~n": 2}], "": 3, "01": 4, "dup": 5, "dup": 6, "~1": 7, "m": [8]})");
    ASSERT_TRUE(doc.has_value());
    struct Row {
        const char* name;
        std::string pointer;
        std::optional<std::string> written;  // the value found, written; none when not found
    };
    const Row rows[] = {
        {"whole document", "", json_write(*doc)},
        {"member", "/a", "[10,{\"b/c\":1,\"m~n\":2}]"},
        {"array element", "/a/0", "10"},
        {"escaped slash", "/a/1/b~1c", "1"},
        {"escaped tilde", "/a/1/m~0n", "2"},
        {"empty key", "/", "3"},
        {"numeric-looking key on object", "/01", "4"},
        {"first of repeated keys", "/dup", "5"},
        {"index with leading zero", "/a/01", std::nullopt},
        {"end-of-array marker", "/a/-", std::nullopt},
        {"index past end", "/a/2", std::nullopt},
        {"no leading slash", "a", std::nullopt},
        {"through a scalar", "/a/0/x", std::nullopt},
        {"bad escape", "/a/1/m~2n", std::nullopt},
        {"tilde zero then one is a literal ~1", "/~01", "7"},
        {"trailing tilde", "/a/1/m~", std::nullopt},
        {"signed index", "/m/+0", std::nullopt},
        {"index far past 64 bits", "/m/99999999999999999999999", std::nullopt},
        {"empty index", "/m/", std::nullopt},
        {"missing key", "/zz", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Json* found = doc->pointer(row.pointer);
        if (!row.written) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(quvo::json_write(*found), *row.written);
    }
}

// Building: set() replaces the first member of that key in place or appends; find() sees the
// first; push_back appends; null turns into the container it is used as.
TEST(JsonBuild, SetFindAndPushBack) {
    Json obj;
    obj.set("x", Json::integer(1));
    obj.set("y", Json::boolean(true));
    obj.set("x", Json::string("again"));
    EXPECT_EQ(quvo::json_write(obj), "{\"x\":\"again\",\"y\":true}");
    ASSERT_NE(obj.find("y"), nullptr);
    EXPECT_TRUE(obj.find("y")->as_bool());
    EXPECT_EQ(obj.find("z"), nullptr);
    EXPECT_EQ(Json::integer(3).find("x"), nullptr);

    Json arr;
    arr.push_back(Json::null());
    arr.push_back(Json::number(2.5));
    EXPECT_EQ(quvo::json_write(arr), "[null,2.5]");

    EXPECT_NE(*quvo::json_parse("[1.0]"), *quvo::json_parse("[1]"));
    EXPECT_NE(*quvo::json_parse("{\"a\":1,\"b\":2}"), *quvo::json_parse("{\"b\":2,\"a\":1}"));
}

}  // namespace

namespace {

std::string numbers_list(std::size_t count, std::string_view separator) {
    std::string text = "[";
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text += separator;
        text += i % 3 == 0 ? "-0" : i % 3 == 1 ? "1.50E+2" : "2.5e-400";
    }
    return text + "]";
}

}  // namespace

// A long list of numbers read as one block reads, writes, points and compares as the same list read
// value by value; short lists, lists with anything but numbers and malformed lists go the ordinary way.
TEST(JsonNumberBlock, ReadsAsTheOrdinaryArray) {
    JsonReadOptions blocks;
    blocks.number_blocks = true;
    struct Row {
        const char* name;
        std::string input;
        const char* pointer;  // where the array is
        bool block;
    };
    const Row rows[] = {
        {"sixteen numbers", numbers_list(16, ","), "", true},
        {"blanks and line ends", " " + numbers_list(40, " ,\n\t") + " ", "", true},
        {"inside an object", "{\"x\": " + numbers_list(20, ", ") + ", \"y\": 1}", "/x", true},
        {"nested rows", "[" + numbers_list(17, ",") + "," + numbers_list(18, ",") + "]", "/1", true},
        {"fifteen numbers", numbers_list(15, ","), "", false},
        {"a string among numbers", "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,\"17\"]", "", false},
        {"a list among numbers", "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,[17]]", "", false},
        {"numbers past the long double range", "[1e5000,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,-1e99999]", "", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto plain = quvo::json_parse(row.input);
        auto read = quvo::json_parse(row.input, blocks);
        ASSERT_TRUE(plain.has_value() && read.has_value());
        const Json* array = read->pointer(row.pointer);
        ASSERT_NE(array, nullptr);
        EXPECT_EQ(array->number_block() != nullptr, row.block);
        EXPECT_EQ(plain->pointer(row.pointer)->number_block(), nullptr);
        EXPECT_EQ(quvo::json_write(*read), quvo::json_write(*plain));
        EXPECT_EQ(quvo::json_write_pretty(*read), quvo::json_write_pretty(*plain));
        EXPECT_EQ(*read, *plain);
        const std::string last = std::string(row.pointer) + "/" + std::to_string(array->as_array().size() - 1);
        ASSERT_NE(read->pointer(last), nullptr);
        EXPECT_EQ(*read->pointer(last), *plain->pointer(last));
        EXPECT_TRUE(read->pointer(last)->number_grammar_checked() || !row.block);
    }
    const std::string malformed[] = {numbers_list(20, ",,"), numbers_list(20, ",").substr(1),
                                     "[" + numbers_list(20, ",") + ",]",
                                     "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,01]",
                                     "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17 18]",
                                     "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,1.5.3]",
                                     "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,12345678901234567.]",
                                     "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,-]",
                                     "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,1e5e5]",
                                     "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,123456789e]"};
    for (const std::string& bad : malformed) {
        SCOPED_TRACE(bad);
        auto plain = quvo::json_parse(bad);
        auto read = quvo::json_parse(bad, blocks);
        ASSERT_FALSE(plain.has_value());
        ASSERT_FALSE(read.has_value());
        EXPECT_EQ(read.error().text(), plain.error().text());
    }
}

// A block of doubles writes each as float_number does (null where not finite), as one piece or
// item by item; copies share it, and a change goes to the changed copy alone.
TEST(JsonNumberBlock, FloatsWriteAsFloatNumbers) {
    const std::vector<double> xs = {0.1, -0.0, 1e16, 2.5e-7, -1.0 / 3.0, 1e300 * 1e300, std::nan(""), 5e-324, 123456.0};
    Json items = Json::array();
    for (double x : xs) items.push_back(Json::float_number(x));
    const Json block = Json::float_list(xs);
    ASSERT_NE(block.number_block(), nullptr);
    EXPECT_EQ(quvo::json_write(block), quvo::json_write(items));
    EXPECT_EQ(quvo::json_write(block), "[0.1,-0.0,1e16,2.5e-7,-0.3333333333333333,null,null,5e-324,123456.0]");
    EXPECT_EQ(quvo::json_write_pretty(block), quvo::json_write_pretty(items));
    EXPECT_EQ(block, items);
    EXPECT_EQ(quvo::json_write(Json::float_list({})), "[]");

    Json copy = block;
    copy.push_back(Json::integer(7));
    EXPECT_EQ(copy.number_block(), nullptr);
    EXPECT_EQ(copy.as_array().size(), xs.size() + 1);
    EXPECT_EQ(quvo::json_write(block), quvo::json_write(items));
    EXPECT_EQ(block.as_array().size(), xs.size());
    Json wrapped = Json::object();
    wrapped.set("v", block);
    EXPECT_EQ(quvo::json_write(wrapped), "{\"v\":" + quvo::json_write(items) + "}");
}
