// Sweep candidates: ranges, sweep values, evaluation order, labels and the changed inputs.
#include "figures/sweep.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace quvo {
namespace {

// Turns hand-built sweep candidates into ranges, value lists, evaluation orders, labels and
// rewritten inputs, and compares each with numbers worked out beforehand. The other builders start
// from plain, which sets only the symbol and the value, and change just the fields they are about;
// bounded wraps a finished candidate, so limits combine with any kind. Candidates go straight to
// the sweep functions with no engine or model between. They share the symbol x with sample_inputs,
// whose x entry is the one the rewriting tests replace.
SweepCandidate plain(double v) {
    SweepCandidate c;
    c.symbol = "x";
    c.value = v;
    return c;
}

// The value stays a double and the flag alone selects the integer rules: 3 ranges over 0 to 7
// here, but over 0.75 to 5.25 as a plain value.
SweepCandidate integer(double v) {
    SweepCandidate c = plain(v);
    c.integer = true;
    return c;
}

SweepCandidate scaled(double v, SweepScale s) {
    SweepCandidate c = plain(v);
    c.scale = s;
    return c;
}

SweepCandidate stepped(double v, double step) {
    SweepCandidate c = plain(v);
    c.step = step;
    return c;
}

// Takes the candidate by value, so the caller's copy keeps its own bounds; std::nullopt leaves
// that side open.
SweepCandidate bounded(SweepCandidate c, std::optional<double> lower, std::optional<double> upper) {
    c.lower = lower;
    c.upper = upper;
    return c;
}

TEST(SweepRange, RulesAndClamps) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char *what;
        SweepCandidate c;
        double lo, hi;
    };
    // A plain value reaches 0.75·|v| to each side, so 2 gives 0.5 to 3.5; zero has no size to
    // scale by and gets -1 to 1. Wide reaches 2·|v|, decades divides and multiplies by 10, and a
    // step of 0.25 reaches eight steps each way. A lower bound of 10 lies above all of 0.5 to 3.5,
    // so the range restarts at the bound with width 1, or 4 for an integer.
    const std::vector<Case> cases = {
        {"plain positive", plain(2), 0.5, 3.5},
        {"plain negative", plain(-2), -3.5, -0.5},
        {"plain zero", plain(0), -1, 1},
        {"wide zero", scaled(0, SweepScale::wide), -3, 3},
        {"wide five", scaled(5, SweepScale::wide), -5, 15},
        {"decades", scaled(50, SweepScale::decades), 5, 500},
        {"decades negative falls to plain", scaled(-50, SweepScale::decades), -87.5, -12.5},
        {"units counts as plain", scaled(2, SweepScale::units), 0.5, 3.5},
        {"integer small", integer(3), 0, 7},
        {"integer negative", integer(-3), -7, 1},
        {"integer large", integer(12), -8, 32},
        {"stepped", stepped(1, 0.25), -1, 3},
        {"lower bound collapses plain", bounded(plain(2), 10, std::nullopt), 10, 11},
        {"lower bound collapses integer", bounded(integer(2), 10, std::nullopt), 10, 14},
        {"both bounds", bounded(plain(2), 1, 3), 1, 3},
        {"NaN bound ignored", bounded(plain(2), nan, nan), 0.5, 3.5},
    };
    for (const Case &k : cases) {
        SweepRange r = sweep_range(k.c);
        EXPECT_DOUBLE_EQ(r.lo, k.lo) << k.what;
        EXPECT_DOUBLE_EQ(r.hi, k.hi) << k.what;
    }
}

// Bounds are in the declaring input's unit: a value written in another unit is swept unclamped.
TEST(SweepRange, BoundsClampOnlyInTheirOwnUnit) {
    SweepCandidate c = bounded(plain(7), 0, 1000);
    c.bounds_unit = "Hz";
    c.written_unit = "kHz";
    SweepRange r = sweep_range(c);
    EXPECT_DOUBLE_EQ(r.lo, 1.75);
    EXPECT_DOUBLE_EQ(r.hi, 12.25);

    // Unclamped, 7000 would reach 1.75 · 7000 = 12250, so an upper end of 5000 shows that the
    // bound took effect.
    c.value = 7000;
    c.upper = 5000;
    c.written_unit = "Hz";
    EXPECT_DOUBLE_EQ(sweep_range(c).hi, 5000);
    // An empty written unit counts as the bounds' own unit, so the clamp still holds.
    c.written_unit = "";
    EXPECT_DOUBLE_EQ(sweep_range(c).hi, 5000);
}

TEST(SweepValues, Cases) {
    struct Case {
        const char *what;
        SweepCandidate c;
        std::size_t n;
        std::vector<double> want;
    };
    // The value 5 is missing from this list, so it must be added, and adding it sorts the finite
    // entries 3 and 1 as well.
    SweepCandidate listed = plain(5);
    listed.explicit_values = std::vector<double>{3, std::numeric_limits<double>::infinity(), 1,
                                                 std::numeric_limits<double>::quiet_NaN()};
    SweepCandidate listed_with_v = plain(1);
    listed_with_v.explicit_values = std::vector<double>{3, 1, 2};
    // The count is a target, not a promise. Four points from 0.5 to 3.5 stand 1 apart and miss 2,
    // so 2 is added and five come back. Integer 3 with a count of 3 walks 0 to 7 in strides of 3
    // and stops at 6; a count of 20 exceeds the eight integers there, so each appears once.
    // Stepped values stay centred on v, with at least one step on either side.
    const std::vector<Case> cases = {
        {"linear holds v", plain(2), 5, {0.5, 1.25, 2, 2.75, 3.5}},
        {"linear inserts v", plain(2), 4, {0.5, 1.5, 2, 2.5, 3.5}},
        {"integer wide", integer(12), 9, {-8, -3, 2, 7, 12, 17, 22, 27, 32}},
        {"integer inserts v", integer(3), 3, {0, 3, 6}},
        {"integer every value", integer(3), 20, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"decades", scaled(50, SweepScale::decades), 3, {5, 50, 500}},
        {"stepped", stepped(1, 0.25), 9, {0, 0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2}},
        {"stepped small n", stepped(1, 0.25), 1, {0.75, 1, 1.25}},
        {"explicit skips non-finite, inserts v sorted", listed, 3, {1, 3, 5}},
        {"explicit keeps its order when v is there", listed_with_v, 3, {3, 1, 2}},
    };
    for (const Case &k : cases) {
        std::vector<double> got = sweep_values(k.c, k.n);
        // Stops the test on a size mismatch, because the loop below indexes both vectors by the
        // size of one.
        ASSERT_EQ(got.size(), k.want.size()) << k.what;
        // The tolerance scales with the wanted value but never falls below 1e-12, so a wanted zero
        // can still match.
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], k.want[i], 1e-12 * std::max(1.0, std::fabs(k.want[i])))
                << k.what << " #" << i;
    }
}

// The list 1 to 70 is cut to 1 to 64 first, then 0.5 is sorted in at the front. The candidate's
// own value comes on top of the limit, hence 65.
TEST(SweepValues, ExplicitListKeepsItsFirst64) {
    SweepCandidate c = plain(0.5);
    std::vector<double> many;
    for (int i = 0; i < 70; ++i)
        many.push_back(i + 1);
    c.explicit_values = many;
    std::vector<double> got = sweep_values(c, 5);
    ASSERT_EQ(got.size(), 65u);
    EXPECT_EQ(got.front(), 0.5);
    EXPECT_EQ(got.back(), 64);
}

// Linear spacing is (i·(hi − lo))/(n − 1) + lo, which shows in the last bit of some values.
TEST(SweepValues, LinearArithmeticAsWritten) {
    SweepCandidate c = plain(0.3);
    std::vector<double> got = sweep_values(c, 7);
    const double lo = 0.25 * 0.3, hi = 1.75 * 0.3;
    // Exact equality is intended: dividing by 6 before multiplying can round differently, and a
    // tolerance would hide that.
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(got[i], (static_cast<double>(i) * (hi - lo)) / 6 + lo);
}

TEST(CoarseToFine, Orders) {
    // Both ends come first, then the middles of ever smaller gaps: for 9 that is 0 and 8, then 4,
    // then 2 and 6, then the odd indices. A sweep that stops early therefore still has points
    // across the whole range.
    const std::vector<std::pair<std::size_t, std::vector<std::size_t>>> cases = {
        {0, {}},
        {1, {0}},
        {2, {0, 1}},
        {4, {0, 3, 1, 2}},
        {5, {0, 4, 2, 1, 3}},
        {9, {0, 8, 4, 2, 6, 1, 3, 5, 7}},
    };
    for (const auto &[n, want] : cases)
        EXPECT_EQ(coarse_to_fine_order(n), want) << n;
    // Every index exactly once for a size that is not 2^k + 1.
    std::vector<std::size_t> order = coarse_to_fine_order(23);
    // After sorting, a repeated index shows up as a mismatch with its position; the size check
    // below catches missing ones at the end.
    std::sort(order.begin(), order.end());
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_EQ(order.size(), 23u);
}

TEST(SweepLabels, VariedInputAndAxisTitle) {
    SweepCandidate matrix = plain(0);
    matrix.symbol = "A";
    matrix.kind = CandidateKind::entry;
    matrix.columns = 3;
    // With three columns, entry 4 is row 4 / 3 = 1 and column 4 % 3 = 1, both counted from zero.
    matrix.entry_index = 4;
    EXPECT_EQ(varied_input_label(matrix), "A[1,1]");
    // Zero columns is treated as one column, which avoids a division by zero: entry 2 becomes row
    // 2, column 0.
    matrix.columns = 0;
    matrix.entry_index = 2;
    EXPECT_EQ(varied_input_label(matrix), "A[2,0]");

    // Leaving the columns unset, unlike setting them to 0, makes this a list entry with a single
    // index.
    SweepCandidate list = plain(0);
    list.symbol = "b";
    list.kind = CandidateKind::entry;
    EXPECT_EQ(varied_input_label(list), "b[0]");

    EXPECT_EQ(varied_input_label(plain(1)), "x");

    SweepCandidate in_text = plain(3);
    in_text.symbol = "t";
    in_text.text_template = TextTemplate{"abc 3", 4, 5};
    EXPECT_EQ(varied_input_label(in_text), "the number in t");

    SweepCandidate titled = plain(1);
    titled.display_label = "sampling rate";
    titled.unit = "Hz";
    EXPECT_EQ(candidate_axis_title(titled), "Sampling rate (Hz)");
    // The unit 1 stands for a dimensionless quantity, so no brackets are written.
    titled.unit = "1";
    EXPECT_EQ(candidate_axis_title(titled), "Sampling rate");
    titled.display_label = std::string(60, 'a');
    titled.unit = "";
    EXPECT_EQ(candidate_axis_title(titled), "A" + std::string(48, 'a') + "...");
}

NamedInputs sample_inputs() {
    return {{"a", InputValue::from_text("untouched")},
            {"x", InputValue::from_text("old")},
            {"n", InputValue::from_int(3)}};
}

std::string text_of(const NamedInputs &inputs, std::string_view name) {
    for (const auto &[k, v] : inputs)
        if (k == name)
            return v.is_text() ? v.text() : "<not text>";
    return "<absent>";
}

TEST(InputsWithValue, WritesEachKind) {
    SweepCandidate list = plain(2);
    list.kind = CandidateKind::entry;
    list.entries = {1, 2, 3};
    list.entry_index = 1;

    SweepCandidate matrix = list;
    matrix.entries = {1, 2, 3, 4};
    matrix.columns = 2;

    SweepCandidate in_text = plain(7);
    in_text.text_template = TextTemplate{"take 7 items, ok", 5, 6};

    SweepCandidate with_unit = plain(12);
    with_unit.written_unit = "kHz";

    struct Case {
        const char *what;
        SweepCandidate c;
        double x;
        std::string want;
    };
    // Where an integer is called for, halves round away from zero (2.5 to 3, -0.5 to -1), NaN
    // becomes 0 and 1e300 stops at the largest signed 64-bit value. Other values use the shortest
    // digits that read back as the same double, with .0 kept on whole numbers.
    const std::vector<Case> cases = {
        {"list", list, 2.5, "1.0, 2.5, 3.0"},
        {"matrix", matrix, 2.5, "1.0 2.5; 3.0 4.0"},
        {"number in text", in_text, 41.6, "take 42 items, ok"},
        {"number in text, half away from zero", in_text, -2.5, "take -3 items, ok"},
        {"number in text, NaN", in_text, std::numeric_limits<double>::quiet_NaN(), "take 0 items, ok"},
        {"number in text, saturates", in_text, 1e300, "take 9223372036854775807 items, ok"},
        {"integer", integer(3), 2.5, "3"},
        {"integer negative half", integer(3), -0.5, "-1"},
        {"written unit", with_unit, 12.5, "12.5 kHz"},
        {"shortest repr", plain(1), 0.1 + 0.2, "0.30000000000000004"},
        {"plain whole", plain(1), 3, "3.0"},
    };
    for (const Case &k : cases) {
        NamedInputs out = inputs_with_value(sample_inputs(), k.c, k.x);
        // Three entries mean x was replaced in place, not appended, and make the fixed indices
        // below valid.
        ASSERT_EQ(out.size(), 3u) << k.what;
        EXPECT_EQ(out[0].first, "a");
        EXPECT_EQ(text_of(out, "x"), k.want) << k.what;
        EXPECT_EQ(text_of(out, "a"), "untouched") << k.what;
        EXPECT_EQ(out[2].second.int_value(), 3) << k.what;
    }
}

TEST(InputsWithValue, UnknownSymbolAddsNothing) {
    SweepCandidate c = plain(1);
    c.symbol = "missing";
    NamedInputs out = inputs_with_value(sample_inputs(), c, 5);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(text_of(out, "x"), "old");
}

} // namespace
} // namespace quvo
