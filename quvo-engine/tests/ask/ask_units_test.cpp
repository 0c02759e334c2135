// Units after numbers and written lists in question text.
#include "ask/ask_units.hpp"

#include <quvo/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace quvo {
namespace {

// The longest accepted unit within 7 tokens, only its first token after whitespace.
TEST(QuestionUnits, ReadUnitAfter) {
    struct Row {
        std::string text; // a number first
        std::string unit; // empty: nothing read
        std::size_t count;
        double scale;
    };
    const std::vector<Row> rows = {
        {"10 m/s wind", "m/s", 3, 1.0},
        {"10 kHz tone", "kHz", 1, 1000.0},
        {"1 m^2", "m^2", 3, 1.0},
        {"9.81 m/s^2 down", "m/s^2", 5, 1.0},
        {"10kHz", "kHz", 1, 1000.0},
        {"80 %", "%", 1, 0.01},
        {"25 \u00b0C", "\u00b0C", 2, 1.0},
        {"3 (m/s)^2", "", 0, 0}, // "(" may not start a unit
        {"3 m/(s", "m", 1, 1.0}, // an unfinished text is never tried, the longest accepted one stays
        {"10 k Hz", "kHz", 1, 1000.0}, // a prefix typed apart from its unit is the unit written whole
        {"10 k things", "", 0, 0},
        {"5 + j0", "", 0, 0},
        {"10 /s", "", 0, 0},
        {"10 20 Hz", "", 0, 0},
        {"10 [1] Hz", "", 0, 0},
        {"10", "", 0, 0},
        {"1 m*m*m*m", "m*m*m*m", 7, 1.0},
        {"1 m*m*m*m*m", "m*m*m*m", 7, 1.0}, // 7 tokens at most
        // Spellings people type become the table's own: names, plurals, another case when only one fits.
        {"100 ohms load", "ohm", 1, 1.0},
        {"3 volts", "V", 1, 1.0},
        {"5 Watts", "W", 1, 1.0},
        {"2 kilohertz", "kHz", 1, 1000.0},
        {"4 megohms", "Mohm", 1, 1e6},
        {"10 khz", "kHz", 1, 1000.0},
        {"10 KHZ", "kHz", 1, 1000.0},
        {"2 GHZ", "GHz", 1, 1e9},
        {"10 mhz", "MHz", 1, 1e6}, // typed in lower case: megahertz, never millihertz
        {"3 mw", "mW", 1, 1e-3},   // and milliwatts, never megawatts
        {"7 k", "", 0, 0},     // one letter is never respelled (K is a kelvin)
        {"1.5v", "V", 1, 1.0},  // except v and w after the number, typed small
        {"5w", "W", 1, 1.0},
        {"5 v", "V", 1, 1.0},
        {"400 w", "W", 1, 1.0},
        {"5 w/ noise", "", 0, 0}, // "w/" is "with"
        // A bare prefix against the number takes the unit of the input that takes the value.
        {"96k", "k", 1, 1e3},
        {"1.2M", "M", 1, 1e6},
        {"96 k", "", 0, 0},
        // A unit joined by a hyphen, as an adjective; a size word joined to the unit; samples per second.
        {"50-ohm line", "ohm", 2, 1.0},
        {"10-MHz clock", "MHz", 2, 1e6},
        {"3-dB point", "", 0, 0},
        {"5-pole filter", "", 0, 0},
        {"1 us-wide pulse", "us", 1, 1e-6},
        {"1 us-later", "", 0, 0},
        {"360 samples/s", "Hz", 3, 1.0},
        // Bit rates are counts per second; percent in words is "%".
        {"10 Mbps", "Mbps", 1, 1e6},
        {"100kbps", "kbps", 1, 1e3},
        {"20 mbps", "mbps", 1, 1e6},
        {"2 Mbit/s", "Mbit/s", 3, 1e6},
        {"60 percent", "%", 1, 0.01},
        // A word given a value is a symbol, not this number's unit.
        {"5 fs=16khz", "", 0, 0},
        {"7 things", "", 0, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        auto got = read_unit_after(tokenize_question(row.text), 0);
        if (row.unit.empty()) {
            EXPECT_FALSE(got.has_value()) << got->unit;
            continue;
        }
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->unit, row.unit);
        EXPECT_EQ(got->count, row.count);
        EXPECT_DOUBLE_EQ(got->parsed.scale, row.scale);
    }
    EXPECT_DOUBLE_EQ(read_unit_after(tokenize_question("25 \u00b0C"), 0)->parsed.offset, 273.15);
    EXPECT_FALSE(read_unit_after(tokenize_question("10 kHz"), 1).has_value());
    EXPECT_TRUE(read_unit_after(tokenize_question("96k"), 0)->prefix_only);
    EXPECT_FALSE(read_unit_after(tokenize_question("96 kHz"), 0)->prefix_only);
}

// Lists read as JSON where they are JSON (number texts as written), else leniently (shortest texts).
// A word is respelled only when it is not a unit as written and exactly one table spelling fits.
TEST(QuestionUnits, UnitSpelling) {
    struct Row {
        std::string word;
        std::string unit;                // empty: none
        std::vector<std::string> rivals; // spellings that differ only in case
    };
    const std::vector<Row> rows = {
        {"ohms", "ohm", {}},        {"Volts", "V", {}},      {"amps", "A", {}},
        {"milliwatts", "mW", {}},   {"kilohm", "kohm", {}},  {"seconds", "s", {}},
        {"ghz", "GHz", {}},         {"kw", "kW", {}},        {"mhz", "MHz", {}},
        {"mv", "mV", {}},           {"Mhz", "", {"MHz", "mHz"}}, {"kHz", "", {}}, {"ms", "", {}},
        {"dB", "", {}},             {"bits", "", {}},        {"a", "", {}},
        {"megahertzes", "", {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.word);
        UnitSpelling got = unit_spelling(row.word);
        EXPECT_EQ(got.unit.value_or(""), row.unit);
        std::vector<std::string> rivals = got.rivals;
        std::sort(rivals.begin(), rivals.end());
        EXPECT_EQ(rivals, row.rivals);
    }
}

TEST(QuestionLists, ParseListValue) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> rows = {
        {"(1, 2)", "[1,2]"},
        {"[1, 2, ]", "[1,2]"},
        {"[]", "[]"},
        {" [ ] ", "[]"},
        {"[[1, 2], [3, 4]]", "[[1,2],[3,4]]"},
        {"[1.0, 2.50]", "[1.0,2.50]"},
        {"[.5, +3, 1e3, 2.50,]", "[0.5,3,1000,2.5]"},
        {"[1, [2, []], 3]", "[1,[2,[]],3]"},
        {"[[[1]]]", "[[[1]]]"},
        {"[[[[1]]]]", std::nullopt},
        {"[[[[1]]],]", std::nullopt},
        {"[1, x]", std::nullopt},
        {"5", std::nullopt},
        {"[]]", std::nullopt},
        {"[1 2]", std::nullopt},
        {"[1,,2]", std::nullopt},
        {"[1e999,]", std::nullopt},
        {"[true]", std::nullopt},
        {"[\"1\"]", std::nullopt},
        {"[{\"a\": 1}]", std::nullopt},
        {"(", std::nullopt},
        {"()", "[]"},
        {"[1, 2", std::nullopt},
    };
    for (const auto &[text, want] : rows) {
        SCOPED_TRACE(text);
        auto got = parse_list_value(text);
        ASSERT_EQ(got.has_value(), want.has_value());
        if (got) {
            EXPECT_EQ(json_write(*got), *want);
        }
    }
    // Numbers compare by their texts.
    EXPECT_NE(*parse_list_value("[1]"), *parse_list_value("[1.0]"));
}

TEST(QuestionLists, ElementBounds) {
    auto numbers = [](int n, bool trailing_comma) {
        std::string s = "[";
        for (int i = 0; i < n; ++i)
            s += (i ? ", " : "") + std::to_string(i);
        return s + (trailing_comma ? ",]" : "]");
    };
    for (bool lenient : {false, true}) {
        SCOPED_TRACE(lenient);
        EXPECT_EQ(parse_list_value(numbers(2000, lenient))->as_array().size(), 2000u);
        EXPECT_FALSE(parse_list_value(numbers(2001, lenient)).has_value());
    }
    std::u32string four = U"[[[[1]]]]";
    std::size_t pos = 0;
    EXPECT_TRUE(read_bracket_list(four, pos, 0).has_value()); // the reader goes to four levels
    EXPECT_EQ(pos, four.size());
    pos = 0;
    EXPECT_FALSE(read_bracket_list(four, pos, 1).has_value());
    EXPECT_EQ(list_depth(*parse_list_value("[]")), 1u);
    EXPECT_EQ(list_depth(*parse_list_value("[1, [2]]")), 1u);
    EXPECT_EQ(list_depth(*parse_list_value("[[], 1]")), 2u);
    EXPECT_EQ(list_depth(*parse_list_value("[[[1]], 2]")), 3u);
}

TEST(QuestionUnits, Dimensions) {
    Dimension speed = parse_unit("m/s")->dim;
    EXPECT_TRUE(same_dimension(speed, parse_unit("km/h")->dim));
    EXPECT_FALSE(same_dimension(speed, parse_unit("m")->dim));
    KindDimension kind;
    kind.num[1] = 1;
    kind.num[2] = -1;
    EXPECT_TRUE(same_dimension(kind, speed));
    kind.den[2] = 2;
    EXPECT_FALSE(same_dimension(kind, speed));
    EXPECT_TRUE(is_dimensionless(parse_unit("%")->dim));
    EXPECT_FALSE(is_dimensionless(speed));
    EXPECT_TRUE(is_dimensionless(KindDimension{}));
    EXPECT_FALSE(is_dimensionless(kind));
}

} // namespace
} // namespace quvo
