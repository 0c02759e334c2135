// Fuzzy word matches, capability scores and their orders.
#include "ask/ask_scoring.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quvo {
namespace {

// Writes each match as word, colon and weight, with a space after it. std::to_string rounds to six
// decimals before the cut to four characters, so the float 0.65 shows as 0.65 and not 0.64.
std::string show(const std::vector<WordMatch> &matches) {
    std::string out;
    for (const WordMatch &m : matches)
        out += m.word + ":" + std::to_string(m.weight).substr(0, 4) + " ";
    return out;
}

// Pins the weight of each sort of match and the word lengths at which fuzzy matching starts.
TEST(WordMatches, FuzzyWordMatches) {
    struct Row {
        std::vector<std::string> vocabulary; // sorted
        std::string word;
        bool bonus;
        std::string want;
    };
    // Keep these lists in sorted order when adding words; the matcher is given them as they are.
    const std::vector<std::string> fil = {"filter", "filters", "final", "fir"};
    const std::vector<std::string> samp = {"sample", "sampling", "spectrum"};
    // Forty equal letters plus one that differs make a long word that is a single edit away.
    const std::string a40(40, 'a');
    // An exact word weighs 1.00, a prefix 0.70 or 0.85 with the bonus, one edit 0.65 and two edits
    // 0.50. Two edits are accepted for the seven letters of "samplng" but not for the six of
    // "smplng". A prefix of two letters needs the bonus, and one letter does not match even with
    // it.
    const std::vector<Row> rows = {
        {fil, "filtr", false, "filter:0.65 "},
        {fil, "fi", false, ""},
        {fil, "fi", true, "filter:0.85 filters:0.85 final:0.85 fir:0.85 "},
        {fil, "fil", false, "filter:0.70 filters:0.70 "},
        {fil, "fil", true, "filter:0.85 filters:0.85 "},
        {fil, "fir", false, "fir:1.00 "},
        {fil, "filter", false, "filter:1.00 filters:0.70 "}, // a prefix weighs the prefix weight
        {fil, "f", true, ""},
        {fil, "fitler", false, ""}, // a transposition is two edits
        {samp, "samplng", false, "sampling:0.65 sample:0.50 "},
        {samp, "spectra", false, "spectrum:0.50 "},
        {samp, "smplng", false, ""}, // six letters, two edits
        {samp, "sanple", false, "sample:0.65 "},
        {samp, "sampel", false, ""}, // a transposition again, within six letters
        {{a40 + "c"}, a40 + "b", false, a40 + "c:0.65 "},
        {{}, "filter", true, ""},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(show(fuzzy_word_matches(row.vocabulary, row.word, row.bonus)), row.want)
            << row.word << " " << row.bonus;
    }
}

TEST(WordMatches, AtMostFortyInMatchOrder) {
    std::vector<std::string> vocabulary;
    // Starting at 100 keeps each number three digits long, so alphabetical order equals numeric
    // order.
    for (int i = 0; i < 50; ++i)
        vocabulary.push_back("abc" + std::to_string(100 + i));
    // Goes to the front because "abc" sorts before its own extensions.
    vocabulary.insert(vocabulary.begin(), "abc");
    std::vector<WordMatch> got = fuzzy_word_matches(vocabulary, "abc", false);
    // 51 words match and 40 are kept: the exact one, then abc100 to abc138, which makes 39
    // prefixes. The cut therefore has to come after the ordering.
    ASSERT_EQ(got.size(), 40u);
    EXPECT_EQ(got[0].word, "abc");
    EXPECT_EQ(got[1].word, "abc100");
    EXPECT_EQ(got[39].word, "abc138");
}

// Uses UTF-32 strings so that an accented letter is one unit: the third pair from the end needs
// two edits, while its UTF-8 bytes would need more.
TEST(WordMatches, BoundedEditDistance) {
    struct Row {
        std::u32string a, b;
        // A want above the bound means only "too far". "abcdef" and "ab" are really 4 apart, but
        // the row says 3.
        std::size_t bound, want;
    };
    const std::vector<Row> rows = {
        {U"kitten", U"sitting", 3, 3},    {U"kitten", U"sitting", 2, 3}, {U"", U"ab", 2, 2},
        {U"abc", U"abc", 1, 0},           {U"fitler", U"filter", 2, 2},  {U"fitler", U"filter", 1, 2},
        {U"\u00e9t\u00e9", U"ete", 2, 2}, {U"abcdef", U"ab", 2, 3},
    };
    for (const Row &row : rows) {
        std::size_t got = bounded_edit_distance(row.a, row.b, row.bound);
        // Beyond the bound only "more than the bound" is promised.
        if (row.want > row.bound) {
            EXPECT_GT(got, row.bound);
        } else {
            EXPECT_EQ(got, row.want);
        }
    }
}

AskModel scored_model() {
    AskModel m;
    // The ids are out of alphabetical order on purpose, so a ranking that merely kept the index
    // order would fail.
    for (const char *id : {"bandwidth", "alias_frequency", "abc_def", "abc"}) {
        AskCapability c;
        c.id = id;
        c.word_sets.push_back({{"tone"}, 1.0f});
        c.word_sets.push_back({{"alias"}, 4.0f});
        m.capabilities.push_back(c);
        // name_words runs parallel to capabilities, so each capability needs an entry, even an
        // empty one.
        m.name_words.push_back({});
    }
    m.capabilities[1].word_sets[0].words.insert("fold");
    // The total of 3 is the sum of the word weights below, alias 1 and fold 2.
    m.name_words[1] = {{"alias", "fold"}, 3.0f};
    m.word_weights = {{"tone", 0.5f}, {"alias", 1.0f}, {"fold", 2.0f}, {"none", 0.0f}};
    m.capabilities[3].word_sets[0].words.insert("none");
    // Comes after the last insert, so that "fold" and "none" are already in the sets it works
    // from.
    index_word_holders(m);
    return m;
}

// Scores are compared as text with six decimals, which hides float noise in values such as
// 5.166667.
std::string ranking(const AskModel &m, const std::vector<CapScore> &scores) {
    std::string out;
    for (const CapScore &s : scores)
        out += m.capabilities[s.index].id + "=" + std::to_string(s.score) + " ";
    return out;
}

TEST(CapabilityScores, ScoreAndOrder) {
    // Traced: "tone" gives 1 x 1 x 0.5 = 0.5. For one query word matching both, tone gives 0.25
    // and alias 4 x 0.5 x 1 = 2, and the larger counts, not the sum. "fold" gives 2 plus 4 x 2/3,
    // and "tone" adds 0.5, which makes 5.166667.
    AskModel m = scored_model();
    // Equal scores come by id: a prefix first, "alias_frequency" before "bandwidth".
    EXPECT_EQ(ranking(m, score_capabilities(m, {{{"tone", 1.0f}}})),
              "abc=0.500000 abc_def=0.500000 alias_frequency=0.500000 bandwidth=0.500000 ");
    // The best set times the match weight times the word weight, once per query word.
    EXPECT_EQ(ranking(m, score_capabilities(m, {{{"tone", 0.5f}, {"alias", 0.5f}}})),
              "abc=2.000000 abc_def=2.000000 alias_frequency=2.000000 bandwidth=2.000000 ");
    // An exact name word adds 4 x its share of the name's weight: fold is 2 of 3.
    EXPECT_EQ(ranking(m, score_capabilities(m, {{{"fold", 1.0f}}, {{"tone", 1.0f}}})),
              "alias_frequency=5.166667 abc=0.500000 abc_def=0.500000 bandwidth=0.500000 ");
    // Only exact words earn the name bonus.
    EXPECT_EQ(ranking(m, score_capabilities(m, {{{"fold", 0.85f}}})), "alias_frequency=1.700000 ");
    // "none" is in a word set but weighs 0, and a capability that scores nothing is left out of
    // the result.
    EXPECT_TRUE(score_capabilities(m, {{{"none", 1.0f}}}).empty());
    EXPECT_TRUE(score_capabilities(m, {{}, {{"other", 1.0f}}}).empty());
    EXPECT_TRUE(score_capabilities(m, {}).empty());
    EXPECT_TRUE(score_capabilities(AskModel{}, {{{"tone", 1.0f}}}).empty());
}

TEST(CapabilityScores, MatchOrderIsStable) {
    // The heaviest comes first and ties go by word. The repeated "a" shows that sorting does not
    // drop duplicates.
    std::vector<WordMatch> m = {{"b", 0.5f}, {"a", 0.5f}, {"c", 1.0f}, {"a", 0.5f}};
    sort_by_match(m);
    EXPECT_EQ(show(m), "c:1.00 a:0.50 a:0.50 b:0.50 ");
}

} // namespace
} // namespace quvo
