// The capability search on a small fixture model.
#include "ask/ask_search.hpp"

#include <quvo/json.hpp>
#include <quvo/model.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quvo {
namespace {

// 178 characters of plain ASCII, so it is longer than the 160 a snippet may have, and substr
// counts characters correctly. The cut falls inside a word.
const std::string kLongMethod =
    "sum the spectral power between two edges holding ninety nine percent of it, "
    "then report the distance between those edges as the width that holds nearly all of the power, "
    "in hertz";

// Built once on first use. The three procedures share few words, so most queries below have
// exactly one possible hit.
const PackModel &fixture() {
    static const PackModel model = [] {
        PackModel m;
        m.model = "search";
        Procedure alias;
        alias.key = "alias_frequency";
        alias.name = "Alias frequency";
        alias.topic = "sampling_basics";
        alias.method = "fold the tone";
        alias.templates = {"A 7 kHz tone is sampled at 10 kHz. What is the alias frequency?"};
        alias.questions = {"Which alias does a tone have?"};
        Procedure occupied;
        occupied.key = "bandwidth";
        occupied.name = "Occupied bandwidth";
        occupied.method = kLongMethod;
        // Does not contain "occupied", so a search for that word has to fall back to the method
        // for its snippet. This procedure also has no topic, which the snippet test relies on.
        occupied.templates = {"What band does a signal take?"};
        Procedure low;
        low.key = "low_pass_design";
        low.name = "Low-pass filter design";
        low.method = "place the poles";
        low.templates = {"Design a low-pass filter."};
        m.procedures = {alias, occupied, low};
        return m;
    }();
    return model;
}

// Every result that comes through here is also checked to be well-formed JSON.
Json search(std::string_view query, std::size_t limit = 10) {
    std::string text = search_capabilities(fixture(), query, limit);
    auto parsed = json_parse(text);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return one. An empty Json stands in after a failure.
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed ? *parsed : Json();
}

TEST(CapabilitySearch, NothingToFind) {
    // Covers an empty query, stop words alone, blanks alone and words that match nothing. Each
    // gives an empty array rather than an error.
    for (std::string_view q : {"", "the and ", "   ", "zzzz qqqq"}) {
        EXPECT_EQ(search_capabilities(fixture(), q, 10), "[]") << q;
    }
    // "alias" does match, so here it is the limit that empties the result.
    EXPECT_EQ(search_capabilities(fixture(), "alias", 0), "[]");
}

TEST(CapabilitySearch, HitShape) {
    // rfind from position 0 tests that the text starts with this prefix. It ends before the score,
    // whose value is not fixed here. The underscore of "sampling_basics" comes out as a space.
    std::string text = search_capabilities(fixture(), "alias frequency", 5);
    // Compact, with the keys in this order.
    EXPECT_EQ(text.rfind(R"([{"key":"alias_frequency","name":"Alias frequency","kind":"procedure",)"
                         R"("topic":"sampling basics","score":)",
                         0),
              0u)
        << text;
    Json hits = *json_parse(text);
    ASSERT_EQ(hits.as_array().size(), 1u);
    EXPECT_EQ(hits.as_array()[0].find("snippet")->as_string(),
              "A 7 kHz tone is sampled at 10 kHz. What is the alias frequency?");
    // The query spells the id: +10 on top of what "frequency alias" earns.
    double spelled = *hits.as_array()[0].find("score")->as_double();
    // The same two words in the other order match equally well but do not spell the id.
    double reversed = *search("frequency alias").as_array()[0].find("score")->as_double();
    // Each score is rounded to three decimals and may be off by 0.0005, so the difference may be
    // off by 0.001.
    EXPECT_NEAR(spelled - reversed, 10.0, 0.0015);
    EXPECT_EQ(search("Alias Frequency").as_array()[0].find("score")->number_text(),
              hits.as_array()[0].find("score")->number_text());
}

// For "which alias " the template wins over the stored question, although the question shares both
// words: the first text that matches is taken, not the best.
TEST(CapabilitySearch, Snippets) {
    // The first text sharing a matched word, else the method, cut at 160 characters.
    EXPECT_EQ(search("which alias ").as_array()[0].find("snippet")->as_string(),
              "A 7 kHz tone is sampled at 10 kHz. What is the alias frequency?");
    Json occupied = search("occupied");
    ASSERT_EQ(occupied.as_array().size(), 1u);
    EXPECT_EQ(occupied.as_array()[0].find("snippet")->as_string(), kLongMethod.substr(0, 160) + "\u2026");
    // The label used when a procedure has no topic.
    EXPECT_EQ(occupied.as_array()[0].find("topic")->as_string(), "other");
}

TEST(CapabilitySearch, QueryWords) {
    AskModel m = build_ask_model(fixture());
    // Gives one string per query word, empty where nothing matches, so the size of the result
    // counts the words that were kept.
    auto words = [&](std::string_view q) {
        std::vector<std::string> out;
        for (const auto &matches : search_query_words(m, q)) {
            std::string s;
            for (const WordMatch &w : matches)
                s += w.word + ":" + std::to_string(w.weight).substr(0, 4) + " ";
            out.push_back(s);
        }
        return out;
    };
    // Whole (an unfinished last word) and its parts, without the bonus.
    EXPECT_EQ(words("low-pass"),
              (std::vector<std::string>{"low-pass:1.00 ", "low:1.00 low-pass:0.70 ", "pass:1.00 "}));
    EXPECT_EQ(words("lo"), (std::vector<std::string>{"low:0.85 low-pass:0.85 "}));
    // The space marks the word as finished. It loses the bonus, and two letters are too short
    // without it, but the word still holds its place.
    EXPECT_EQ(words("lo "), (std::vector<std::string>{""}));
    EXPECT_EQ(words("x-lo"), (std::vector<std::string>{"", ""})); // a one-letter part is left out
    // A stop word counts only as the word being typed.
    EXPECT_EQ(words("alias the").size(), 2u);
    // With the trailing space "the" is finished, so it is dropped as a stop word.
    EXPECT_EQ(words("alias the ").size(), 1u);
    // Twelve words at most: the twelfth gets the prefix bonus.
    std::vector<std::string> fifteen = words("q q q q q q q q q q q freq tone tone tone");
    // Eleven times "q" plus "freq" fill the limit, and the three "tone" are cut off. "freq" then
    // counts as the last word and as still being typed.
    ASSERT_EQ(fifteen.size(), 12u);
    EXPECT_EQ(fifteen.back(), "frequency:0.85 ");
    // The query is cut at 200 characters.
    EXPECT_EQ(words(std::string(191, ' ') + "frequency").back(), "frequency:1.00 ");
    // 192 blanks leave room for eight letters, "frequenc", a prefix with the bonus; with 191 the
    // word just fits.
    EXPECT_EQ(words(std::string(192, ' ') + "frequency").back(), "frequency:0.85 ");
    // One letter remains, which is too short to match.
    EXPECT_EQ(words(std::string(199, ' ') + "frequency").back(), "");
}

TEST(CapabilitySearch, ScoreText) {
    // 2.0625 lies exactly between two results and goes up, where rounding half to even would give
    // 2.062. Trailing zeros are dropped, but one decimal stays, as in "5.0".
    const std::vector<std::pair<float, std::string>> rows = {
        {2.0625f, "2.063"}, {5.0f, "5.0"}, {12.125f, "12.125"}, {0.0005f, "0.001"}, {3.14159f, "3.142"},
    };
    for (const auto &[score, text] : rows)
        EXPECT_EQ(search_score_text(score), text) << score;
}

TEST(CapabilitySearch, IllFormedQuery) {
    // The bytes ff and fe cannot occur in UTF-8, and e2 82 is the start of a three-byte character
    // that breaks off. The search must still find "alias" and return JSON that parses.
    std::string text = search_capabilities(fixture(), "alias \xff\xfe fre\xe2\x82", 5);
    auto parsed = json_parse(text);
    ASSERT_TRUE(parsed.has_value()) << text;
    EXPECT_EQ(parsed->as_array()[0].find("key")->as_string(), "alias_frequency");
}

} // namespace
} // namespace quvo
