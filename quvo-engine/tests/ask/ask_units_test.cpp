// Units after numbers and written lists in question text.
#include "ask/ask_units.hpp"

#include <quvo/json.hpp>

#include <gtest/gtest.h>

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
        {"10 k Hz", "", 0, 0},
        {"5 + j0", "", 0, 0},
        {"10 /s", "", 0, 0},
        {"10 20 Hz", "", 0, 0},
        {"10 [1] Hz", "", 0, 0},
        {"10", "", 0, 0},
        {"1 m*m*m*m", "m*m*m*m", 7, 1.0},
        {"1 m*m*m*m*m", "m*m*m*m", 7, 1.0}, // 7 tokens at most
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
}

// Lists read as JSON where they are JSON (number texts as written), else leniently (shortest texts).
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
