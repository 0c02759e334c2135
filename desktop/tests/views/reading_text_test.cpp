/*
 * Checks, without drawing a frame, the functions that decide what the reading panel says: which
 * other readings it lists, how inputs and labels are worded, which caption it bears, when the
 * engine's message shows and whether the labels fit in a row. The tests on lists, captions and
 * messages start from one reading, a hit with three alternatives, and change the few fields a rule
 * depends on. The expected texts and widths are exact, so a change of wording or spacing must be
 * made here too.
 */
#include "views/reading_panel.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kolvane {
namespace {

SearchResult hit(std::string_view model, std::string key, std::string title, std::string model_title = "M") {
    SearchResult h;
    h.model = model;
    h.key = std::move(key);
    h.title = std::move(title);
    h.model_title = std::move(model_title);
    return h;
}

// Model and key together, because the key "alias" occurs under two models in the fixture.
std::vector<std::string> keys(const std::vector<const SearchResult *> &hits) {
    std::vector<std::string> out;
    for (const SearchResult *h : hits)
        out.push_back(std::string(h->model) + "/" + h->key);
    return out;
}

// Its outcome, message and needs are left unset; with no needs, a message counts as a doubt until
// a test fills them.
Read fixture() {
    Read r;
    r.hit = hit("sp", "alias", "Alias");
    r.alternatives = {hit("sp", "nyquist", "Nyquist"), hit("other", "alias", "Alias", "Other"),
                      hit("sp", "bins", "Bins")};
    return r;
}

TEST(OtherReadings, LeavesOutOnlyTheOpenCapability) {
    const Read r = fixture();
    using V = std::vector<std::string>;
    // The hit comes first, then the alternatives in their own order, without the open one. With
    // "sp/nyquist" open, the hit "sp/alias" therefore leads the list.
    EXPECT_EQ(keys(other_readings(r, "sp", "alias")), (V{"sp/nyquist", "other/alias", "sp/bins"}));
    EXPECT_EQ(keys(other_readings(r, "sp", "nyquist")), (V{"sp/alias", "other/alias", "sp/bins"}));
    EXPECT_EQ(keys(other_readings(r, "other", "alias")), (V{"sp/alias", "sp/nyquist", "sp/bins"}));
    // An open capability that is not among the readings removes nothing: the hit and three
    // alternatives make four.
    EXPECT_EQ(keys(other_readings(r, "x", "y")).size(), 4u);
    // The result points into the reading, not at copies.
    EXPECT_EQ(other_readings(r, "sp", "alias").front(), &r.alternatives[0]);
    // Nothing is left when the hit is open and has no alternatives.
    Read alone;
    alone.hit = hit("sp", "alias", "Alias");
    EXPECT_TRUE(other_readings(alone, "sp", "alias").empty());
}

TEST(FormatInputValues, NameValueUnit) {
    const std::vector<ReadingInput> inputs = {
        {"f", "2.0", "kHz"}, {"n", "2.0", ""}, {"x", "0.50", "V"}, {"y", "-3.0", ""}, {"z", "1e3.0", "s"}};
    const std::vector<std::string> want = {"f = 2 kHz", "n = 2", "x = 0.50 V", "y = -3", "z = 1e3.0 s"};
    EXPECT_EQ(format_input_values(inputs), want);
    EXPECT_TRUE(format_input_values({}).empty());
}

TEST(ReadingCaption, ClosestMatchOnlyForAnUnansweredOwnHit) {
    struct Case {
        const char *outcome;
        bool answered;
        bool matched;
        const char *caption;
    };
    // The caption "Closest match" needs three things at once: the own hit, no answer, and an
    // outcome that is empty, "NEEDS_INPUT" or "AMBIGUOUS". The last three rows each break one of
    // them.
    const Case cases[] = {
        {"", false, true, "Closest match"},          {"NEEDS_INPUT", false, true, "Closest match"},
        {"AMBIGUOUS", false, true, "Closest match"}, {"NEEDS_INPUT", true, true, "Read as"},
        {"NEEDS_INPUT", false, false, "Read as"},    {"SOLVED", false, true, "Read as"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.outcome);
        Read r = fixture();
        r.outcome = c.outcome;
        r.answered = c.answered;
        EXPECT_EQ(reading_caption(r, c.matched), c.caption);
    }
}

// The red line of a reading that only lacks inputs shows only until the page has an answer: a refusal that
// repeats it, a refusal of the page's own after an edit, or a solution all make it go, so the cards below
// hold still.
TEST(ReadingMessage, OnlyUntilThePageAnswers) {
    Read r = fixture();
    r.outcome = "NEEDS_INPUT";
    // A named need is what makes this a reading that lacks inputs and not a doubted one.
    r.needs = {"f"};
    r.message = "Give f.";
    ComputeResult refused;
    refused.message = "  Give f.\n";
    ComputeResult other_refusal;
    other_refusal.message = "Something else.";
    ComputeResult solved;
    solved.solved = true;
    // The same text as the reading's message, to show that a solution silences the line whatever
    // it says.
    solved.message = "Give f.";
    EXPECT_TRUE(show_reading_message(r, true, std::nullopt));
    EXPECT_FALSE(show_reading_message(r, true, refused));
    EXPECT_FALSE(show_reading_message(r, true, other_refusal));
    EXPECT_FALSE(show_reading_message(r, true, solved));
    // Off the own hit the message stays hidden even with no answer on the page.
    EXPECT_FALSE(show_reading_message(r, false, std::nullopt));
    r.answered = true;
    EXPECT_FALSE(show_reading_message(r, true, std::nullopt));
    r.answered = false;
    r.message.clear();
    EXPECT_FALSE(show_reading_message(r, true, std::nullopt));
}

// A doubt stays beside what the page computes from the doubted reading, whether it answers or refuses in
// its own words; only the card that already says it makes the red line go.
TEST(ReadingMessage, ADoubtStaysBesideTheAnswer) {
    Read r = fixture();
    r.outcome = "NEEDS_INPUT";
    // The needs stay empty here, which makes the message a doubt although the outcome is the same
    // as above.
    r.message = "The word 'not' changes the meaning.";
    ComputeResult held;
    held.outcome = "NEEDS_INPUT";
    held.message = " The word 'not' changes the meaning.";
    ComputeResult refused;
    refused.message = "fs must be positive.";
    ComputeResult solved;
    solved.solved = true;
    // A solution that carries the same text does not count as a card that already says it, so the
    // line stays; the unsolved result above, equal but for a leading blank, does.
    solved.message = r.message;
    EXPECT_TRUE(show_reading_message(r, true, std::nullopt));
    EXPECT_FALSE(show_reading_message(r, true, held));
    EXPECT_TRUE(show_reading_message(r, true, refused));
    EXPECT_TRUE(show_reading_message(r, true, solved));
    EXPECT_FALSE(show_reading_message(r, false, solved));
    r.outcome = "AMBIGUOUS";
    EXPECT_TRUE(show_reading_message(r, true, solved));
}

TEST(ReadingLabels, ModelNameAndInlineBudget) {
    EXPECT_EQ(reading_label(hit("sp", "a", "Alias"), "sp"), "Alias");
    EXPECT_EQ(reading_label(hit("other", "a", "Alias", "Other pack"), "sp"), "Alias \u00b7 Other pack");
    const std::vector<std::string> ten = {"abcdefghij", "abcdefghij"};
    const std::vector<std::string> nine = {"abcdefghi", "abcdefghi"};
    // Two labels of nine characters need exactly 194 points. The limit itself still fits, 193.9
    // does not, and one more character in each label goes beyond 200.
    EXPECT_FALSE(readings_fit_inline(ten, 200.0f));
    EXPECT_TRUE(readings_fit_inline(nine, 200.0f));
    EXPECT_TRUE(readings_fit_inline(nine, 194.0f));
    EXPECT_FALSE(readings_fit_inline(nine, 193.9f));
    // Characters, not bytes: "ω" is one character.
    EXPECT_TRUE(readings_fit_inline({"\u03c9\u03c9\u03c9\u03c9\u03c9\u03c9\u03c9\u03c9\u03c9",
                                     "\u03c9\u03c9\u03c9\u03c9\u03c9\u03c9\u03c9\u03c9\u03c9"},
                                    194.0f));
}

} // namespace
} // namespace kolvane
