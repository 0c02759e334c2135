// Opening, searching and choosing: canned search replies for the scoring rules, the real index for names.
#include "commands/navigation.hpp"
#include "command_test_support.hpp"

#include "catalog/search.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>

namespace kolvane::intent {
namespace {

// Checks how typed clauses become searches, choices and opened pages by comparing the text of each
// reader's result, made by outcome, with an expected string. The search and choice tests are plain
// tables, the latter run against hand-built screen models. The opening tests need a question
// engine, so a fixture swaps in canned functions before each test and puts the earlier engine back
// afterwards. Canned replies live in a shared map from query text to JSON, so a test fills the map
// before it calls open_intent. The titles and keys in the expected results come from the real
// index, not from the canned names.
TEST(SearchIntent, Table) {
    struct Case {
        std::string_view words, result;
    } cases[] = {
        {"search for filters", "search filters"},
        {"find R1", "not mine"},
        {"find me R1", "search R1"},
        {"find capabilities about Bode plots", "search Bode plots"},
        {"is there anything about aliasing ?", "search aliasing"},
        {"search for something", "search"},
        {"search for", "search"},
        {"open the BJT", "not mine"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(outcome(search_intent(split(c.words))), c.result) << c.words;
}

TEST(ChooseIntent, ResultsAndReadings) {
    // Each model fills one list that a choice can refer to, which shows that the same words get
    // different answers depending on what is on screen. "pick the second one" selects reading 2
    // here because that model has readings and no search results.
    ScreenModel three;
    three.search_results = {{"A", "m/a"}, {"B", "m/b"}, {"C", "m/c"}};
    ScreenModel readings;
    readings.other_readings = {"alias frequency", "nyquist rate"};
    // With no other readings present, the closest guesses take their place, so "the closest
    // reading" lists "first guess".
    ScreenModel closest_only;
    closest_only.closest = {"first guess"};
    ScreenModel empty;
    struct Case {
        std::string_view words;
        // The rows hold references, so the models above must be declared first and outlive the
        // table.
        const ScreenModel &model;
        std::string_view result;
    } cases[] = {
        {"choose 2", three, "choose 2"},
        {"choose the second", three, "choose 2"},
        {"open the last result", three, "choose 3"},
        {"show result 2", three, "choose 2"},
        {"choose 5", three, "reply: there are 3 search results, not 5"},
        {"choose 0", three, "reply: there are 3 search results, not 0"},
        {"choose", three, "not mine"},
        {"open 2", three, "not mine"},
        {"pick the result", empty, "reply: there are no search results (search first)"},
        {"pick one", empty, "not mine"},
        {"pick the second one", readings, "reading 2"},
        {"the next reading", readings, "reading 1"},
        {"the second reading", readings, "reading 2"},
        {"another interpretation", readings, "reading 1"},
        {"which reading", readings, "reply: which reading: alias frequency; nyquist rate"},
        {"the fifth reading", readings, "reply: there are 2 other readings, not 5"},
        {"the closest reading", closest_only, "reply: which reading: first guess"},
        {"the next reading", empty, "reply: no other reading is on screen (ask a question first)"},
    };
    // Positions count from 1 and are checked against the list: with three results "the last
    // result" becomes 3, while 0 and 5 both get a reply naming the count. A bare "open 2" is
    // declined, so opening by number needs a word such as "result".
    for (const Case &c : cases)
        EXPECT_EQ(outcome(choose_intent(split(c.words), c.model)), c.result) << c.words;
}

// Keyed by the exact query left once the opening words are removed. Entries stay for the whole run
// of the program, so a new test should not rely on a query being absent if another test adds it.
std::map<std::string, std::string> g_replies;

// The second argument is ignored, so the reply has the same hits whatever limit is asked for. An
// unknown query gives an empty JSON array, which reads as a search without hits.
std::string canned_search(std::string_view query, std::size_t) {
    auto it = g_replies.find(std::string(query));
    return it == g_replies.end() ? "[]" : it->second;
}
// Fills the engine's other slot with an empty JSON object, so that no real question is answered
// during these tests.
std::string no_ask(std::string_view) {
    return "{}";
}

class OpenIntent : public ::testing::Test {
protected:
    // Installing an engine returns the one it replaces. That value must be kept, since TearDown
    // has nothing else to restore from and later tests in the same process would otherwise meet
    // the canned functions.
    void SetUp() override { previous_ = set_question_engine({no_ask, canned_search}); }
    void TearDown() override { set_question_engine(previous_); }

private:
    QuestionEngine previous_{};
};

// Doubled braces are fmt's escape for literal ones. The keys go in without JSON escaping, so pass
// plain identifiers.
std::string two_hits(std::string_view first, double s1, std::string_view second, double s2) {
    return fmt::format(R"([{{"key":"{}","name":"x","score":{}}},{{"key":"{}","name":"y","score":{}}}])",
                       first, s1, second, s2);
}

TEST_F(OpenIntent, ScoresDecideBetweenOpeningAndSearching) {
    // The pair of scores sets the closeness of the race. A runner-up at 0.85 of the best leaves
    // the choice to the user through a search, while 0.79 in the next reply lets the first hit
    // open at once.
    g_replies["sampling"] = two_hits("alias_frequency", 1.0, "nyquist_rate", 0.85);
    g_replies["sampling basics"] = two_hits("alias_frequency", 1.0, "nyquist_rate", 0.79);
    // Nearly equal scores would normally lead to a search, so these replies force the other
    // tie-breakers to decide.
    g_replies["alias frequency"] = two_hits("alias_frequency", 1.0, "nyquist_rate", 0.99);
    g_replies["signal basics"] = two_hits("nyquist_rate", 1.0, "alias_frequency", 0.99);
    // High scores alone are not enough: neither hit has anything to do with this word, and the
    // expected reply says that nothing matches.
    g_replies["zebra"] = two_hits("alias_frequency", 1.0, "nyquist_rate", 0.99);
    // The later words stand for input symbols in the clauses that follow. They favour
    // alias_frequency for "signal basics", although it scores 0.99 against 1.0.
    std::vector<std::string> none, later = {"F", "fs"};
    EXPECT_EQ(outcome(open_intent(split("open the sampling"), none)),
              "search sampling | Several capabilities match \"sampling\": Alias (apparent) frequency after "
              "sampling; Nyquist rate. The search shows them; say \"choose 1\" (or another number).");
    // The words "up", "the" and "page" must be dropped for this to pass, because the canned reply
    // is stored under "sampling basics" alone.
    EXPECT_EQ(outcome(open_intent(split("open up the sampling basics page"), none)),
              "open signal_processing/alias_frequency");
    // Only one hit covers two thirds of the query's stems.
    EXPECT_EQ(outcome(open_intent(split("show me the alias frequency"), none)),
              "open signal_processing/alias_frequency");
    // Later clauses name inputs only one hit has.
    EXPECT_EQ(outcome(open_intent(split("open signal basics"), later)),
              "open signal_processing/alias_frequency");
    EXPECT_EQ(outcome(open_intent(split("open zebra"), none)),
              "reply: no capability matches \"zebra\" (try search)");
}

// No canned reply is set here, so a successful row has to be resolved by name. Letter case does
// not matter, but the underscored spelling falls through to the empty search. Clauses about a
// page, zoom or window are left for other readers.
TEST_F(OpenIntent, NamesNoiseAndFigureWords) {
    struct Case {
        std::string_view words, result;
    } cases[] = {
        {"go to signal processing", "open signal_processing"},
        {"open Signal Processing", "open signal_processing"},
        {"open signal_processing", "reply: no capability matches \"signal_processing\" (try search)"},
        {"open", "not mine"},
        {"open the page", "not mine"},
        {"open the zoom", "not mine"},
        {"show it bigger", "not mine"},
        {"close the window", "not mine"},
    };
    std::vector<std::string> none;
    for (const Case &c : cases)
        EXPECT_EQ(outcome(open_intent(split(c.words), none)), c.result) << c.words;
}

} // namespace
} // namespace kolvane::intent
