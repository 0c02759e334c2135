// Readers of assignment lists, boolean formulas, numbers with units and JSON matrices; the plane window.
#include "figures/readers.hpp"

#include <quvo/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace quvo {
namespace {

// A refused text and an empty list both come out empty here, so the test checks has_value
// separately.
std::vector<std::string> names_of(const std::optional<std::vector<AssignmentEntry>> &entries) {
    std::vector<std::string> out;
    if (entries)
        for (const auto &e : *entries)
            out.push_back(e.name);
    return out;
}

TEST(ReadAssignments, AcceptedAndRefused) {
    // Names are case sensitive: a and A are two entries, while a second A refuses the whole text.
    // After a value of 1 an underscore may begin the next name without a separator, but a letter
    // may not. Six entries is the most, and one bad entry refuses everything.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"A=1, B=0", {"A", "B"}},
        {"A = true;  b: F", {"A", "b"}},
        {"A=TRUE", {"A"}},
        {"a=1, A=0", {"a", "A"}},
        {"A=1_B=0", {"A", "_B"}},
        {"A=1,B=0,C=1,D=0,E=1,F=0", {"A", "B", "C", "D", "E", "F"}},
        // Refused texts read as no entries.
        {"A=1,B=0,C=1,D=0,E=1,F=0,G=1", {}},
        {"A=1B=0", {}},
        {"A=2", {}},
        {"A=yes", {}},
        {"A=", {}},
        {"A 1", {}},
        {"=1", {}},
        {"", {}},
        {", ;", {}},
        {"A=1, A=0", {}},
        {"A=1\vB=0", {}},
        {"A=1, \xC3\xA9=0", {}},
    };
    for (const auto &[text, want] : cases) {
        auto got = read_assignments(text);
        EXPECT_EQ(got.has_value(), !want.empty()) << text;
        EXPECT_EQ(names_of(got), want) << text;
    }
}

TEST(ReadAssignments, ValueSpansAndTruth) {
    std::string text = "A = true;  b: F";
    auto got = read_assignments(text);
    ASSERT_TRUE(got);
    ASSERT_EQ(got->size(), 2u);
    // Spans are half open offsets into the text that was read, so a value can be replaced in
    // place. Here they are 4 to 8 for "true" and 14 to 15 for "F".
    EXPECT_EQ(text.substr((*got)[0].value_start, (*got)[0].value_end - (*got)[0].value_start), "true");
    EXPECT_EQ(text.substr((*got)[1].value_start, (*got)[1].value_end - (*got)[1].value_start), "F");
    EXPECT_EQ(assignment_truth("T"), true);
    EXPECT_EQ(assignment_truth("0"), false);
    // An unknown word gives no value and not false, so the caller can tell the two apart.
    EXPECT_EQ(assignment_truth("on"), std::nullopt);
}

TEST(ReadAssignments, LongTextRefused) {
    // 3 characters and 398 spaces make 401. The spaces mean nothing to the reader, so the length
    // alone decides, and the same text cut to 400 is accepted.
    std::string text = "A=1" + std::string(398, ' ');
    ASSERT_EQ(text.size(), 401u);
    EXPECT_FALSE(read_assignments(text));
    EXPECT_TRUE(read_assignments(text.substr(0, 400)));
}

TEST(ReadBooleanFormula, Variables) {
    // Variables come back once each in byte order, capitals first. At least one operator is
    // needed: "not a" is read but "a" is not. The constants true, false, 0 and 1 are no variables,
    // and other numbers refuse the text. Brackets need not balance, so acceptance here does not
    // mean the formula can be evaluated. The limit of six counts distinct names, which is why a
    // may come back after f.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"A and B", {"A", "B"}},
        {"not a", {"a"}},
        {"A & a", {"A", "a"}},
        {"A AND B And True", {"A", "B"}},
        {"(x1 | x_2) -> y", {"x1", "x_2", "y"}},
        {"A <-> B", {"A", "B"}},
        {"A <=> B", {"A", "B"}},
        {"A => B", {"A", "B"}},
        {"A or 1", {"A"}},
        {"(A and B", {"A", "B"}},
        {"ab \xE2\x88\xA7 a \xE2\x86\x92 b", {"a", "ab", "b"}},
        {"p\xC2\xA0\xE2\x88\xA8\xE3\x80\x80q", {"p", "q"}},
        {"a|b|c|d|e|f|a", {"a", "b", "c", "d", "e", "f"}},
        // Refused texts read as no variables.
        {"a", {}},
        {"true and false", {}},
        {"A - B", {}},
        {"A == B", {}},
        {"A <= B", {}},
        {"A < B", {}},
        {"A -", {}},
        {"A or 2", {}},
        {"A or 10", {}},
        {"A or 1.5", {}},
        {"A or 1a", {}},
        {"A + B", {}},
        {"A, B", {}},
        {"a|b|c|d|e|f|g", {}},
        {"\xC3\xA9 and b", {}},
        {"a and \xFF", {}},
    };
    for (const auto &[text, want] : cases) {
        auto got = read_boolean_formula(text);
        EXPECT_EQ(got.has_value(), !want.empty()) << text;
        // The variables are compared only when the text was read, since a refused one has none to
        // look at.
        if (got) {
            EXPECT_EQ(got->variables, want) << text;
        }
    }
}

TEST(ReadBooleanFormula, OccurrencesInTextOrder) {
    std::string text = "(a and b) or not a";
    auto got = read_boolean_formula(text);
    ASSERT_TRUE(got);
    ASSERT_EQ(got->occurrences.size(), 3u);
    // Unlike the variables, occurrences keep repeats and follow the text, so a is listed at 1 and
    // again at 17. Each end is one past the start because the names are single letters.
    const std::vector<std::pair<std::size_t, std::string>> want = {{1, "a"}, {7, "b"}, {17, "a"}};
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got->occurrences[i].start, want[i].first);
        EXPECT_EQ(got->occurrences[i].end, want[i].first + 1);
        EXPECT_EQ(got->occurrences[i].name, want[i].second);
    }
    // 7 characters and 394 spaces make 401, just over the same limit of 400 as for assignments.
    EXPECT_FALSE(read_boolean_formula("a and b" + std::string(394, ' ')));
}

TEST(ReadNumberUnit, Readings) {
    struct Case {
        std::string text;
        double value;
        std::string unit;
    };
    // An exponent without digits is no exponent, so "5e" is the number 5 with unit "e". The
    // literal with the minus sign is written in two parts because a hex escape takes every hex
    // digit after it and would swallow the 3.
    const std::vector<Case> cases = {
        {"  12 kHz \t", 12, "kHz"},
        {"\xE2\x88\x92"
         "3 V",
         -3, "V"},
        {"2e-3", 0.002, ""},
        {"5e", 5, "e"},
        {"1e+", 1, "e+"},
        {"1.", 1, ""},
        {".5 m", 0.5, "m"},
        {"+4", 4, ""},
        {"1E3Hz", 1000, "Hz"},
    };
    for (const Case &k : cases) {
        auto got = read_number_unit(k.text);
        ASSERT_TRUE(got) << k.text;
        EXPECT_DOUBLE_EQ(got->value, k.value) << k.text;
        EXPECT_EQ(got->unit, k.unit) << k.text;
    }
    // Anything that looks like arithmetic or a second number is refused and not cut short, so "4 -
    // 1" never reads as 4. "1e999" is refused because it does not fit a double.
    for (std::string text :
         {"", "-", "1.2.3", ".", "e5", "2*3", "4 - 1", "1/2", "2 (about)", "1e999", "2^3", "x"})
        EXPECT_FALSE(read_number_unit(text)) << text;
}

Json parse(std::string_view text) {
    auto j = json_parse(text);
    EXPECT_TRUE(j.has_value()) << text;
    // Falls back to a default value, so a typing slip in a test's JSON is reported by the check
    // above and does not dereference an empty result.
    return j ? *j : Json();
}

TEST(MatrixFromJson, Shapes) {
    auto two = matrix_from_json(parse("[[1, 2], [3, 4]]"));
    ASSERT_TRUE(two);
    EXPECT_EQ(*two, (std::vector<std::vector<double>>{{1, 2}, {3, 4}}));
    std::string rows41 = "[";
    for (int i = 0; i < 41; ++i)
        rows41 += i ? ",[1]" : "[1]";
    rows41 += "]";
    std::string wide41 = "[[" + std::string(40, '1') + "]]";
    // Each text is valid JSON but no usable matrix: empty, ragged, holding something other than
    // numbers, not a list of lists, too large for a double, or 41 rows long.
    for (std::string text : {"[]", "[[]]", "[[1, 2], [3]]", "[[1, \"a\"]]", "[[1, null]]", "[1, 2]", "{}",
                             "[[1e999]]", rows41.c_str()})
        EXPECT_FALSE(matrix_from_json(parse(text))) << text;
    // The last five characters are ",[1]" and the closing bracket. Cutting them and closing the
    // list again leaves 40 rows, which is accepted.
    EXPECT_TRUE(matrix_from_json(parse(rows41.substr(0, rows41.size() - 5) + "]")));
}

TEST(PlaneWindow, EqualScale) {
    PlaneWindow w = plane_window({0, 10}, {0, 0});
    // The x span of 10 is widened by 16 % to 11.6 and fills the shorter side, 278 - 44 = 234
    // pixels. The 408 pixels across then cover 11.6 · 408 / 234 = 20.2256, centred on 5. The y
    // pixels run downwards, so the low end has the larger one.
    EXPECT_NEAR(w.x.lo, -5.1128, 1e-4);
    EXPECT_NEAR(w.x.hi, 15.1128, 1e-4);
    EXPECT_NEAR(w.y.lo, -5.8, 1e-12);
    EXPECT_NEAR(w.y.hi, 5.8, 1e-12);
    EXPECT_EQ(w.x.px_lo, 96);
    EXPECT_EQ(w.x.px_hi, 504);
    EXPECT_EQ(w.y.px_lo, 278);
    EXPECT_EQ(w.y.px_hi, 44);
    EXPECT_FALSE(w.x.log || w.y.log);
    // One unit is as long across as up.
    EXPECT_NEAR(w.x.pixel(1) - w.x.pixel(0), w.y.pixel(0) - w.y.pixel(1), 1e-9);

    // The NaN is ignored, and with no extent left in either direction both axes become one unit
    // wide around 5.
    PlaneWindow point = plane_window({5, 5}, {5, std::nan("")});
    EXPECT_DOUBLE_EQ(point.x.lo, 4.5);
    EXPECT_DOUBLE_EQ(point.x.hi, 5.5);
    EXPECT_DOUBLE_EQ(point.y.lo, 4.5);
    EXPECT_DOUBLE_EQ(point.y.hi, 5.5);
}

} // namespace
} // namespace quvo
