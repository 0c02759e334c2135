// Cell maps, computed titles and record bars.
#include "figures/cells.hpp"

#include <quvo/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace quvo {
namespace {

// Checks how computed numbers become SVG cell maps, bar figures, titles and captions. Tables of
// doubles go straight into the cell map, while the record and matrix tests parse JSON into output
// items and let the figure code pick which one it draws. The finished markup is searched as text:
// exact elements pin down geometry and shading, and counts of a class name or text anchor show how
// many cells or labels were drawn. Each test builds its own input, so they can run in any order.
std::size_t count_of(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(CellMap, ShadesBySignAndMagnitude) {
    // The largest magnitude, 2, sets the scale and the sign picks the class. The expected
    // opacities fit 0.12 + 0.78 · |v| / 2, so 1 gives 0.51, -2 gives 0.90 and 0 gives 0.12.
    std::string svg = cell_map({{1, -2}, {0, std::nan("")}}, {"r1", "r2"}, {"c1", "c2"}, "");
    // s = 70, x0 = 110 + (394 - 140) / 2 = 237.
    EXPECT_NE(
        svg.find(
            R"(<rect class="quvop-hp" x="237.0" y="52.0" width="69.0" height="69.0" fill-opacity="0.51"/>)"),
        std::string::npos);
    EXPECT_NE(
        svg.find(
            R"(<rect class="quvop-hn" x="307.0" y="52.0" width="69.0" height="69.0" fill-opacity="0.90"/>)"),
        std::string::npos);
    EXPECT_NE(
        svg.find(
            R"(<rect class="quvop-hp" x="237.0" y="122.0" width="69.0" height="69.0" fill-opacity="0.12"/>)"),
        std::string::npos);
    // NaN has no sign or size to shade, so its cell is a bare frame of the full 70 units, where
    // shaded cells are 69 and leave a gap of one.
    EXPECT_NE(svg.find(R"(<rect class="quvop-f" x="307.0" y="122.0" width="70.0" height="70.0"/>)"),
              std::string::npos);
    // Three value texts, none for the empty frame; the value font is 0.32 · 70 capped at 14.
    EXPECT_EQ(count_of(svg, "quvop-ht"), 3u);
    EXPECT_NE(
        svg.find(
            R"(<text class="quvop-ht" x="342.0" y="91.9" text-anchor="middle" font-size="14">-2</text>)"),
        std::string::npos);
    EXPECT_NE(
        svg.find(R"(<text class="quvop-lt" x="232.0" y="161.0" text-anchor="end" font-size="12">r2</text>)"),
        std::string::npos);
    EXPECT_NE(
        svg.find(
            R"(<text class="quvop-lt" x="342.0" y="207.0" text-anchor="middle" font-size="12">c2</text>)"),
        std::string::npos);
    // The NaN cell comes last, so a value text found after its frame could only be its own. The
    // search means something only because the frame was already found above.
    EXPECT_EQ(svg.find("<text class=\"quvop-ht\"", svg.find("quvop-f")), std::string::npos);
}

TEST(CellMap, AllZeroGetsFloorOpacity) {
    std::string svg = cell_map({{0, 0}}, {}, {}, "");
    // The largest magnitude is 0 here, so scaling by it would divide zero by zero. Both cells must
    // still get the floor opacity.
    EXPECT_EQ(count_of(svg, R"(fill-opacity="0.12")"), 2u);
}

std::vector<std::vector<double>> grid(std::size_t rows, std::size_t cols) {
    return std::vector<std::vector<double>>(rows, std::vector<double>(cols, 1.0));
}

std::vector<std::string> labels(std::size_t n) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < n; ++i)
        out.push_back("L" + std::to_string(i));
    return out;
}

TEST(CellMap, ValueTextsAndLabelSteps) {
    EXPECT_EQ(count_of(cell_map(grid(12, 12), {}, {}, ""), "quvop-ht"), 144u);
    // One more column takes the map from 144 cells to 156, and then no cell carries a value,
    // rather than just some of them.
    EXPECT_EQ(count_of(cell_map(grid(12, 13), {}, {}, ""), "quvop-ht"), 0u);
    // 17 rows: a label every second row, 9 in all; 16 rows: every row.
    EXPECT_EQ(count_of(cell_map(grid(17, 2), labels(17), {}, ""), "text-anchor=\"end\""), 9u);
    // Labels count from L0, so a step of two writes L0, L2 and so on up to L16, which is the last
    // row. Only row labels are anchored at the end, which is why that attribute counts them.
    EXPECT_NE(cell_map(grid(17, 2), labels(17), {}, "").find(">L16<"), std::string::npos);
    EXPECT_EQ(count_of(cell_map(grid(16, 2), labels(16), {}, ""), "text-anchor=\"end\""), 16u);
}

TEST(CellMap, GeometryAndShortenedLabels) {
    // One row of three: s = 70, x0 = 202.
    std::string svg = cell_map({{1, 2, 3}}, {}, {"abcdefghi", "b", "c"}, "");
    EXPECT_NE(svg.find(R"(<rect class="quvop-hp" x="202.0" y="52.0")"), std::string::npos);
    // A label of nine characters keeps its last six behind two dots, eight in all.
    EXPECT_NE(svg.find(">..defghi<"), std::string::npos);
    // Ten rows give s = 25.4 and the value font 0.32 · 25.4, written shortest.
    std::string small = cell_map(grid(10, 2), {}, {}, "");
    EXPECT_NE(small.find(R"(font-size="8.128")"), std::string::npos) << small.substr(0, 400);
}

TEST(ComputedTitle, Wording) {
    // A meaning that already opens with the article keeps it and gets a suffix; others get a
    // prefix and a small first letter, except an acronym such as THD. Theta shows that the article
    // must be a whole word. The long meaning is cut to 70 characters, 67 plus the dots, before the
    // prefix is added.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"The alias frequency", "The alias frequency, as computed"},
        {"the alias frequency", "The alias frequency, as computed"},
        {"Alias frequency", "The computed alias frequency"},
        {"THD", "The computed THD"},
        {"Theta", "The computed theta"},
        {std::string(80, 'a'), "The computed " + std::string(67, 'a') + "..."},
    };
    for (const auto &[meaning, want] : cases)
        EXPECT_EQ(computed_title(meaning), want) << meaning;
}

OutputItem item(std::string symbol, std::string_view json, std::string meaning = "") {
    auto j = json_parse(json);
    // Bad JSON fails the test with its text, and a default value stands in so that the item can
    // still be built.
    EXPECT_TRUE(j.has_value()) << json;
    return OutputItem{std::move(symbol), "V", std::move(meaning), j ? *j : Json()};
}

TEST(RecordBars, TakesTheFirstQualifyingRecord) {
    // Builds a record of 31 numeric fields, one of the shapes the figure has to pass over.
    std::string keys31 = "{";
    for (int i = 0; i < 31; ++i)
        keys31 += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    keys31 += "}";
    FigureSubject subject;
    subject.answer_label = "levels";
    subject.outputs = {
        item("z", R"({"re": 1, "im": 2})"),
        item("big", keys31),
        item("mixed", R"({"a": 1, "b": "x", "c": "y"})"),
        item("lv", R"({"first": 1.5, "second": -2, "note": "n", "third_long_key": 3.14159})",
             "Signal levels"),
    };
    // The complex value is passed over although it has two numbers, the big record for its 31
    // fields, and the mixed one for having a single number where two are required.
    auto piece = record_bars(subject, 2);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->title, "The computed signal levels");
    EXPECT_EQ(piece->caption, "Signal levels for your inputs: first 1.5, second -2, third_long_key 3.142.");
    // The bar label is cut to ten characters, while the caption above keeps the whole key.
    EXPECT_NE(piece->body.find("third_l..."), std::string::npos);
    EXPECT_NE(piece->body.find("Signal levels (V)"), std::string::npos);

    // With the minimum 1, the mixed record qualifies first.
    auto loose = record_bars(subject, 1);
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->caption.substr(loose->caption.find(':')), ": a 1.");

    // Without lv no remaining record qualifies at a minimum of two, so there is no figure.
    subject.outputs.pop_back();
    EXPECT_FALSE(record_bars(subject, 2));
}

TEST(MatrixFigure, FirstTableOfSeveralCells) {
    FigureSubject subject;
    subject.answer_label = "h = [[1, 2, 3], [4, 5, 6]]";
    subject.outputs = {
        item("one", "[[7]]"),
        item("edges_matrix", "[[0, 1], [1, 0]]"),
        item("ragged", "[[1, 2], [3]]"),
        item("h", "[[1, 2, 3], [4, 5, 6]]", "the impulse responses"),
        item("later", "[[1, 2], [3, 4]]"),
    };
    // A single cell, a ragged table and edges_matrix, although it is a full 2 by 2 table, are all
    // passed over before h.
    auto piece = matrix_figure(subject);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->title, "The impulse responses, as computed (2 x 3)");
    EXPECT_EQ(piece->caption,
              "Each cell is one entry of h for your inputs (row by row; shade by size and sign).");
    EXPECT_EQ(count_of(piece->body, "quvop-hp"), 6u);
    EXPECT_EQ(count_of(piece->body, "text-anchor=\"end\""), 2u);
    EXPECT_NE(piece->body.find(">3</text>"), std::string::npos);
    // Two row labels and three column labels.
    EXPECT_EQ(count_of(piece->body, "quvop-lt"), 5u);

    // The flat list m is not a table of rows, so it gives no figure either.
    subject.outputs = {item("one", "[[7]]"), item("edge_list", "[[0, 1]]"), item("m", "[1, 2]")};
    EXPECT_FALSE(matrix_figure(subject));
    // Without a meaning the symbol is worded.
    subject.outputs = {item("m", "[[1], [2]]")};
    auto bare = matrix_figure(subject);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->title, "The computed m (2 x 1)");
}

} // namespace
} // namespace quvo
