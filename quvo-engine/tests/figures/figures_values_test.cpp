// Bars of the numeric outputs that share a unit.
#include "figures/cells.hpp"

#include <quvo/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quvo {
namespace {

OutputItem number(std::string symbol, std::string unit, double v, std::string meaning = "") {
    return OutputItem{std::move(symbol), std::move(unit), std::move(meaning), Json::number(v)};
}

FigureSubject subject_of(std::vector<OutputItem> outputs) {
    FigureSubject s;
    s.answer_label = "answer";
    s.outputs = std::move(outputs);
    return s;
}

TEST(UnitValues, LargestGroupWins) {
    FigureSubject s = subject_of({number("i1", "A", 1), OutputItem{"t", "", "", Json::string("text")},
                                  number("v1", "V", 1.5, "First voltage"), number("i2", "A", 2),
                                  number("v2", "V", 2.5), number("v3", "V", 1.0 / 3)});
    auto piece = unit_values_figure(s, 2);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->title, "The computed values side by side");
    EXPECT_EQ(piece->caption, "Every answer of one unit for your inputs: v1 (First voltage) = 1.5; v2 (v2) = "
                              "2.5; v3 (v3) = 0.3333.");
    EXPECT_NE(piece->body.find("Value (V)"), std::string::npos);
    EXPECT_EQ(piece->body.find(">i1<"), std::string::npos);

    // Two groups of two: the group of the earlier output.
    auto tie = unit_values_figure(
        subject_of({number("a", "A", 1), number("v", "V", 2), number("v2", "V", 3), number("a2", "A", 4)}),
        2);
    ASSERT_TRUE(tie);
    EXPECT_EQ(tie->caption, "Every answer of one unit for your inputs: a (a) = 1; a2 (a2) = 4.");
}

// Values of different kinds never share an axis: a bin number, an index, a lag or an order is a count,
// apart from the plain magnitudes beside it, as a level in dB is.
TEST(UnitValues, CountsApartFromMagnitudes) {
    struct Row {
        const char *name;
        std::vector<OutputItem> outputs;
        std::size_t group; // smallest group asked for
        bool drawn;
        const char *axis;
    };
    const std::vector<Row> rows = {
        {"peak magnitude and its bin",
         {number("peak_magnitude", "", 4380, "largest |X[k]| for 0 <= k <= N/2"),
          number("peak_bin", "", 30121, "bin of the largest magnitude")},
         2,
         false,
         ""},
        {"the magnitude alone at last", {number("peak_magnitude", "", 4380), number("peak_bin", "", 30121)}, 1,
         true, ">Value<"},
        {"a lag beside a value", {number("peak_value", "", 2.5), number("peak_lag", "", 3, "lag of the peak")}, 2,
         false, ""},
        {"an order beside a ratio", {number("order", "", 4, "minimum filter order"), number("ratio", "", 3)}, 2,
         false, ""},
        {"two plain ratios", {number("r1", "", 0.5), number("r2", "", 4)}, 2, true, ">Value<"},
        {"a fractional value named bin is not a count", {number("bin_width", "", 0.5), number("r", "", 4)}, 2,
         true, ">Value<"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto piece = unit_values_figure(subject_of(row.outputs), row.group);
        EXPECT_EQ(piece.has_value(), row.drawn);
        if (piece && row.drawn) {
            EXPECT_NE(piece->body.find(row.axis), std::string::npos);
        }
        if (piece && row.group == 1) {
            EXPECT_EQ(piece->body.find(">peak_bin<"), std::string::npos);
        }
    }
}

TEST(UnitValues, SingleValueAndRefusals) {
    FigureSubject s = subject_of({number("f", "Hz", 3000, "Alias frequency"), number("g", "dB", -3)});
    EXPECT_FALSE(unit_values_figure(s, 2));
    auto alone = unit_values_figure(s, 1);
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->title, "The computed alias frequency");
    EXPECT_EQ(alone->caption, "The answer for your inputs: f (Alias frequency) = 3000.");

    EXPECT_FALSE(unit_values_figure(subject_of({OutputItem{"s", "", "", Json::string("ok")},
                                                OutputItem{"b", "", "", Json::boolean(true)}}),
                                    1));
    auto plain = unit_values_figure(subject_of({number("r", "1", 0.5), number("q", "1", 2)}), 2);
    ASSERT_TRUE(plain);
    EXPECT_NE(plain->body.find(">Value<"), std::string::npos);
}

TEST(UnitValues, AtMostTwelveBars) {
    std::vector<OutputItem> outputs;
    for (int i = 1; i <= 15; ++i)
        outputs.push_back(number("x" + std::to_string(i), "m", i));
    auto piece = unit_values_figure(subject_of(outputs), 2);
    ASSERT_TRUE(piece);
    EXPECT_NE(piece->caption.find("x12 (x12) = 12."), std::string::npos);
    EXPECT_EQ(piece->caption.find("x13"), std::string::npos);
}

} // namespace
} // namespace quvo
