// The series figure: list outputs against an increasing list, or entry by entry.
#include "figures/cells.hpp"

#include <quvo/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quvo {
namespace {

// Takes the values as JSON text, so a case can hold nulls, strings or a bare scalar as easily as
// numbers.
OutputItem list(std::string symbol, std::string_view json, std::string unit = "", std::string meaning = "") {
    auto j = json_parse(json);
    EXPECT_TRUE(j.has_value()) << json;
    return OutputItem{std::move(symbol), std::move(unit), std::move(meaning), j ? *j : Json()};
}

// Gives scale, 2 · scale and so on up to n · scale, an increasing list. With a scale of 0.5 it
// holds fractions, which lets it act as a partner in the tests below.
std::string numbers(int n, double scale = 1.0) {
    std::string out = "[";
    for (int i = 0; i < n; ++i)
        out += (i ? "," : "") + std::to_string((i + 1) * scale);
    return out + "]";
}

FigureSubject subject_of(std::vector<OutputItem> outputs) {
    FigureSubject s;
    s.answer_label = "answer";
    s.outputs = std::move(outputs);
    return s;
}

// Stems: vertical lines that start on the zero row (grid lines start at the box edges).
std::size_t stems(const std::string &body, std::string_view zero_row) {
    // The search depends on the exact order and spelling of the attributes that the figure writes,
    // so a change there makes the count 0 and not an error.
    const std::string open = R"(<line class="quvop-g" x1=")";
    std::size_t n = 0;
    for (std::size_t at = body.find(open); at != std::string::npos; at = body.find(open, at + 1)) {
        std::size_t x_end = body.find('"', at + open.size());
        std::string x = body.substr(at + open.size(), x_end - at - open.size());
        // A line counts when x2 repeats x1, which makes it vertical, and y1 is the zero row.
        const std::string rest = "\" y1=\"" + std::string(zero_row) + "\" x2=\"" + x + "\"";
        if (body.compare(x_end, rest.size(), rest) == 0)
            ++n;
    }
    return n;
}

std::size_t count_of(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(SeriesFigure, EntriesOfOneList) {
    auto piece = series_figure(subject_of({list("h", "[1, 2, 3]", "", "harmonic numbers")}));
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->title, "The computed harmonic numbers");
    EXPECT_EQ(piece->caption, "Every entry of h as computed for your inputs (3 entries: 1, 2, 3).");
    EXPECT_NE(piece->body.find(">Entry<"), std::string::npos);

    // A single entry, a list with a null and a bare string are each unusable, and with nothing
    // else to draw there is no figure.
    EXPECT_FALSE(
        series_figure(subject_of({list("one", "[1]"), list("bad", "[1, null]"), list("s", "\"x\"")})));
}

TEST(SeriesFigure, AgainstAnIncreasingList) {
    // y from 0 to 0.5 with 6 % margins: the zero row is at 278 - 234 · 0.03 / 0.56.
    auto piece = series_figure(subject_of({list("f", "[100, 200, 300, 400]", "Hz", "frequency"),
                                           list("a", "[0.5, 0.25, 0.125, 0.0625]", "V", "amplitude")}));
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->title, "Amplitude against frequency");
    EXPECT_EQ(piece->caption, "The computed a plotted against f (4 points, from your inputs).");
    // 234 · 0.03 / 0.56 is 12.5, which puts the zero row at 265.5. There is one stem for each of
    // the four points.
    EXPECT_EQ(stems(piece->body, "265.5"), 4u);
    EXPECT_EQ(count_of(piece->body, R"(<circle class="quvop-d")"), 4u);
    EXPECT_EQ(count_of(piece->body, R"(y="28" width="12")"), 0u); // no legend for one partner
    EXPECT_NE(piece->body.find("Amplitude (V)"), std::string::npos);
}

TEST(SeriesFigure, MarkersAndStemsAreBounded) {
    auto piece = series_figure(subject_of({list("x", numbers(300)), list("y", numbers(300, 0.5))}));
    ASSERT_TRUE(piece);
    // The markers are thinned to 200 for 300 points.
    EXPECT_EQ(count_of(piece->body, R"(<circle class="quvop-d")"), 200u);
    // The zero row is the same as in the previous test: for data drawn from 0 with equal margins,
    // its place does not depend on the scale. The 0 therefore means that no stems were drawn, not
    // that they moved.
    EXPECT_EQ(stems(piece->body, "265.5"), 0u);
    // With two partners each has its own marker class and a legend entry, and 50 points are few
    // enough for all markers to be kept.
    auto fifty = series_figure(
        subject_of({list("x", numbers(50)), list("y", numbers(50, 0.5)), list("z", numbers(50, 0.25))}));
    ASSERT_TRUE(fifty);
    EXPECT_EQ(count_of(fifty->body, R"(<circle class="quvop-d")"), 50u);
    EXPECT_EQ(count_of(fifty->body, R"(<circle class="quvop-d2")"), 50u);
    EXPECT_EQ(count_of(fifty->body, R"(y="28" width="12")"), 2u);
    EXPECT_EQ(fifty->title, "Value against X");
}

TEST(SeriesFigure, WholeNumberedCompanionsAreNoPartners) {
    // f increases just as in the tests above, but n holds only whole numbers, so the two lists are
    // shown side by side entry by entry and not one against the other.
    auto piece = series_figure(subject_of({list("f", "[1, 2, 3, 4]", "V"), list("n", "[5, 6, 7, 8]", "V")}));
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->title, "The computed f, n");
    EXPECT_EQ(piece->caption,
              "Every entry of f, n as computed for your inputs (4 entries, f first: 1, 2, 3, 4).");
    EXPECT_NE(piece->body.find("Value (V)"), std::string::npos);
}

TEST(SeriesFigure, RelatedListsInEntriesMode) {
    struct Case {
        const char *what;
        std::vector<OutputItem> outputs;
        std::string caption_start;
    };
    // The table shows when a second list joins the first: a different unit keeps it out, and a
    // shared beginning such as amp_ or a shared ending such as _amp brings it in. The two
    // characters of x_ are not enough, although both lists are whole and have no unit.
    const std::vector<Case> cases = {
        {"units differ", {list("va", "[1, 2]", "V"), list("vb", "[3, 4]", "mV")}, "Every entry of va as"},
        {"common prefix",
         {list("amp_left", "[1, 2]", "V"), list("amp_right", "[3, 4]", "V")},
         "Every entry of amp_left, amp_right as"},
        {"two-character prefix only",
         {list("x_in", "[1, 2]"), list("x_out", "[3, 4]")},
         "Every entry of x_in as"},
        {"common ending",
         {list("in_amp", "[1, 2]"), list("out_amp", "[3, 4]")},
         "Every entry of in_amp, out_amp as"},
        {"whole and fractional", {list("ab", "[1, 2]"), list("cd", "[3.5, 4]")}, "Every entry of ab as"},
        {"at most three",
         {list("a", "[1, 2]"), list("b", "[1, 2]"), list("c", "[1, 2]"), list("d", "[1, 2]")},
         "Every entry of a, b, c as"},
    };
    for (const Case &k : cases) {
        auto piece = series_figure(subject_of(k.outputs));
        ASSERT_TRUE(piece) << k.what;
        // The expected starts end in " as", so a caption that names one list too many does not
        // match: "va, vb as" fails against "va as".
        EXPECT_TRUE(piece->caption.starts_with(k.caption_start)) << k.what << ": " << piece->caption;
    }
}

TEST(SeriesFigure, LabelsAndLengths) {
    auto labelled = series_figure(
        subject_of({list("v", "[1, 2, 3]"), list("names", R"(["first", "second", "a very long name"])")}));
    ASSERT_TRUE(labelled);
    // The text list of the same length supplies the labels under the entries. The long one is cut
    // to six characters and three dots.
    EXPECT_NE(labelled->body.find(">a very...<"), std::string::npos);

    auto nine = series_figure(subject_of({list("v", numbers(9))}));
    ASSERT_TRUE(nine);
    // The caption quotes at most eight entries. The dots appear only when something is left out,
    // so the list of exactly eight below has none.
    EXPECT_NE(nine->caption.find("(9 entries: 1, 2, 3, 4, 5, 6, 7, 8, ...)."), std::string::npos);
    auto eight = series_figure(subject_of({list("v", numbers(8))}));
    ASSERT_TRUE(eight);
    EXPECT_NE(eight->caption.find("(8 entries: 1, 2, 3, 4, 5, 6, 7, 8)."), std::string::npos);

    // 40 entries are bars, 41 a line over the entry numbers.
    auto forty = series_figure(subject_of({list("v", numbers(40))}));
    auto forty_one = series_figure(subject_of({list("v", numbers(41))}));
    ASSERT_TRUE(forty && forty_one);
    // Bars are drawn without any path element and the line needs one, so the count tells the two
    // forms apart.
    EXPECT_EQ(count_of(forty->body, "<path"), 0u);
    EXPECT_GE(count_of(forty_one->body, "<path"), 1u);
}

} // namespace
} // namespace quvo
