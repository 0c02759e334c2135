/*
 * Checks the plain functions that choose the answer card's wording and sizes, without drawing a
 * frame. They take a result, a number or a string and return text, a size or a state; an empty
 * optional means that the line is left out. Most tests walk a table of cases placed on either side
 * of a limit, so moving a limit in the panel means changing the numbers here. No state is shared
 * between tests.
 */
#include "views/answer_panel.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace kolvane {
namespace {

ComputeResult solved(double ms) {
    ComputeResult r;
    r.outcome = "SOLVED";
    r.solved = true;
    r.elapsed_ms = ms;
    return r;
}

TEST(AnswerHeading, FollowsTheResult) {
    EXPECT_EQ(answer_state(std::nullopt), AnswerState::Computing);
    EXPECT_EQ(answer_heading_text(std::nullopt), "Computing");
    EXPECT_EQ(answer_heading_text(solved(1.0)), "Answer");
    ComputeResult refused;
    refused.outcome = "NEEDS_INPUT";
    EXPECT_EQ(answer_state(refused), AnswerState::Refused);
    // A refusal takes its heading from the outcome code, not from the message.
    EXPECT_EQ(answer_heading_text(refused), outcome_heading("NEEDS_INPUT"));
}

TEST(TimingLine, DecimalsByMagnitude) {
    struct Case {
        double ms;
        const char *text;
    };
    // The number of decimals is chosen before rounding: 0.999 is below 1, gets two decimals and
    // becomes "1.00 ms", while 1.0 itself gives "1.0 ms". From 100 on there are no decimals, so
    // 12345.6 rounds to 12346.
    const Case cases[] = {{0.5, "0.50 ms"},  {0.004, "0.00 ms"}, {0.999, "1.00 ms"},
                          {1.0, "1.0 ms"},   {12.34, "12.3 ms"}, {99.94, "99.9 ms"},
                          {100.0, "100 ms"}, {250.4, "250 ms"},  {12345.6, "12346 ms"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(elapsed_text(c.ms), c.text);
    }
    // NaN fails every ordered comparison, yet must still come out as text.
    EXPECT_EQ(elapsed_text(std::numeric_limits<double>::quiet_NaN()), "nan ms");
}

TEST(TimingLine, OnlyForASolvedResultOutsideAutomation) {
    EXPECT_EQ(timing_text(solved(12.34), false, false), "12.3 ms on this computer");
    EXPECT_EQ(timing_text(solved(0.5), false, false), "0.50 ms on this computer");
    EXPECT_EQ(timing_text(solved(12.34), false, true), std::nullopt);
    EXPECT_EQ(timing_text(solved(12.34), true, false), std::nullopt);
    EXPECT_EQ(timing_text(std::nullopt, false, false), std::nullopt);
    // The elapsed time stays set, so only the cleared `solved` flag can be what removes the line.
    ComputeResult refused = solved(3.0);
    refused.solved = false;
    EXPECT_EQ(timing_text(refused, false, false), std::nullopt);
}

TEST(DisplayValue, CutsAfterFifteenHundredScalarValues) {
    const std::string exact(1500, '7');
    EXPECT_EQ(display_value(exact), exact);
    // The limit applies to the kept text alone; the blank and the ellipsis come on top, making
    // 1502 characters.
    const std::string over(1501, '7');
    EXPECT_EQ(display_value(over), std::string(1500, '7') + " \u2026");
    // Two-byte characters count once each, and the cut never splits one.
    std::string greek;
    // 1501 letters of two bytes are 3002 bytes, and the cut must fall at byte 3000. Counting bytes
    // would keep only 750 letters.
    for (int i = 0; i < 1501; ++i)
        greek += "\u03c9";
    std::string kept;
    for (int i = 0; i < 1500; ++i)
        kept += "\u03c9";
    EXPECT_EQ(display_value(greek), kept + " \u2026");
    EXPECT_EQ(display_value(""), "");
}

TEST(FirstValue, SizeByLengthAndLayout) {
    // The limit is inclusive: exactly 170 is already tall.
    EXPECT_TRUE(tall_answer_layout(170.0f));
    EXPECT_FALSE(tall_answer_layout(169.9f));
    const std::string forty(40, '1'), forty_one(41, '1');
    EXPECT_EQ(first_value_size(forty, true), 30.0f);
    EXPECT_EQ(first_value_size(forty_one, true), 17.0f);
    EXPECT_EQ(first_value_size(forty, false), 22.0f);
    EXPECT_EQ(first_value_size(forty_one, false), 15.0f);
    // 40 characters of which some take several bytes are still 40 characters.
    std::string wide(38, '1');
    // Two letters of two bytes each bring the string to 40 characters in 42 bytes, so counting
    // bytes would wrongly give the small size.
    wide += "\u00b5\u03a9";
    EXPECT_EQ(scalar_count(wide), 40u);
    EXPECT_EQ(first_value_size(wide, true), 30.0f);
}

// The engine's missing-input message names inputs by symbol, with the capability's id and a call in
// programming syntax; the card names them by label and symbol and keeps every other message.
TEST(RefusalText, MissingInputsByLabelAndSymbol) {
    CapPage page;
    page.key = "alias_frequency";
    // `x` is given an empty label so that the fallback for unlabelled inputs can be tested.
    for (const auto &[symbol, label] :
         {std::pair{"f", "frequency of the sampled sinusoid"}, std::pair{"fs", "sampling rate"},
          std::pair{"n", "count"}, std::pair{"x", ""}}) {
        InputField f;
        f.symbol = symbol;
        f.label = label;
        page.inputs.push_back(f);
    }
    struct Case {
        const char *outcome, *message, *shown;
    };
    // Labels come from the page, not from the message: in the three-symbol case the engine's "a;
    // b; c" is ignored, and the parts are joined by commas with "and" before the last. When a
    // symbol cannot be named that way, the capability's id and the example call are still dropped,
    // so `q` becomes "Needs q (a quantity)."
    const Case cases[] = {
        {"NEEDS_INPUT",
         "alias_frequency needs f, fs (frequency of the sampled sinusoid; sampling rate). Example: "
         "solve('alias_frequency', f='7000 Hz', fs='10000 Hz').",
         "Needs frequency of the sampled sinusoid (f) and sampling rate (fs)."},
        {"NEEDS_INPUT",
         "alias_frequency needs fs (sampling rate). Example: solve('alias_frequency', fs='10000 Hz').",
         "Needs sampling rate (fs)."},
        {"NEEDS_INPUT", "alias_frequency needs f, fs, n (a; b; c). Example: solve('alias_frequency', f=1).",
         "Needs frequency of the sampled sinusoid (f), sampling rate (fs) and count (n)."},
        // A symbol the page does not hold, or one without a label: the engine's list as it stands.
        {"NEEDS_INPUT", "alias_frequency needs q (a quantity). Example: solve('alias_frequency', q=1).",
         "Needs q (a quantity)."},
        {"NEEDS_INPUT", "alias_frequency needs x (thing). Example: solve('alias_frequency', x=1).",
         "Needs x (thing)."},
        // Another capability's message, another outcome, or another sentence: unchanged.
        {"NEEDS_INPUT", "other_key needs f (a). Example: solve('other_key', f=1).",
         "other_key needs f (a). Example: solve('other_key', f=1)."},
        {"INVALID_INPUT", "alias_frequency needs f (a). Example: x.",
         "alias_frequency needs f (a). Example: x."},
        {"NEEDS_INPUT", "This looks like alias frequency, but it needs: fs.",
         "This looks like alias frequency, but it needs: fs."},
    };
    for (const Case &c : cases) {
        ComputeResult r;
        r.outcome = c.outcome;
        r.message = c.message;
        EXPECT_EQ(refusal_text(r, page), c.shown) << c.message;
    }
}

TEST(Assumptions, JoinedBySemicolons) {
    // Without assumptions there is no line at all, not a bare "Assumes: ".
    EXPECT_EQ(assumptions_line({}), std::nullopt);
    EXPECT_EQ(assumptions_line({"a"}), "Assumes: a");
    EXPECT_EQ(assumptions_line({"a", "b"}), "Assumes: a; b");
}

} // namespace
} // namespace kolvane
