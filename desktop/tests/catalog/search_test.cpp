// Capability search and typed questions on canned engine replies; one question through the real engine.
#include "catalog/search.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kolvane {
namespace {

// Canned replies by query, and the calls the seam saw.
std::map<std::string, std::string> g_search_replies;
// SetUp does not empty the reply maps, so what one test stores is still there for the next. A test
// should use query texts of its own or set the reply before asking.
std::map<std::string, std::string> g_ask_replies;
std::vector<std::pair<std::string, std::size_t>> g_search_calls;
std::vector<std::string> g_ask_calls;

std::string canned_search(std::string_view query, std::size_t limit) {
    // The call is logged before the lookup, so a query without a canned reply counts as asked too;
    // it gets an empty list.
    g_search_calls.emplace_back(std::string(query), limit);
    auto it = g_search_replies.find(std::string(query));
    return it == g_search_replies.end() ? "[]" : it->second;
}

std::string canned_ask(std::string_view question) {
    g_ask_calls.emplace_back(question);
    auto it = g_ask_replies.find(std::string(question));
    // An object without a capability, which counts as a question that was not read.
    return it == g_ask_replies.end() ? "{}" : it->second;
}

class CannedEngine : public ::testing::Test {
protected:
    void SetUp() override {
        g_search_calls.clear();
        g_ask_calls.clear();
        // The order matters, as both functions take text and return text: first the question
        // entry, then the search entry.
        previous_ = set_question_engine({canned_ask, canned_search});
    }
    // Puts the former engine back, which the last test of this file needs, since it asks without
    // canned replies.
    void TearDown() override { set_question_engine(previous_); }

private:
    QuestionEngine previous_{};
};

std::vector<std::string> keys(const std::vector<SearchResult> &hits) {
    std::vector<std::string> out;
    for (const SearchResult &h : hits)
        out.push_back(h.key);
    return out;
}

TEST_F(CannedEngine, SearchOrdersConvertsAndCuts) {
    // The reply is out of order on purpose and holds one hit without a score, one whose score is a
    // string and one without a key.
    g_search_replies["order"] = R"([
        {"key":"zz","name":"Zed","topic":"elsewhere","score":1.0},
        {"key":"b","score":2.0}, {"key":"a","score":2.0}, {"key":"B","score":2.0},
        {"key":"nos"}, {"key":"txt","score":"9"}, {"name":"no key","score":5},
        {"key":"alias_frequency","name":"engine name","topic":"engine topic","score":1.5}])";
    auto hits = search("order", 60);
    // Higher scores come first, and equal ones go by the bytes of the key, so "B" stands before
    // "a". A missing score or one that is no number counts as 0, and the hit without a key is
    // dropped.
    EXPECT_EQ(keys(hits), (std::vector<std::string>{"B", "a", "b", "alias_frequency", "zz", "nos", "txt"}));
    const SearchResult &alias = hits[3];
    EXPECT_EQ(alias.model, "signal_processing");
    EXPECT_EQ(alias.model_title, "Signal Processing");
    // Title and topic come from the catalog index when it knows the key; the engine's own words
    // are used only for keys it does not know, such as zz.
    EXPECT_EQ(alias.title, "Alias (apparent) frequency after sampling");
    EXPECT_EQ(alias.topic, "Sampling and signal basics");
    EXPECT_FLOAT_EQ(alias.score, 1.5f);
    EXPECT_EQ(hits[4].title, "Zed");
    EXPECT_EQ(hits[4].topic, "elsewhere");
    EXPECT_EQ(hits[5].title, "nos"); // no engine name: the key
    EXPECT_EQ(hits[5].score, 0.0f);
    // The list is cut after sorting: "b" comes before "a" in the reply, yet it is "a" that stays.
    EXPECT_EQ(keys(search("order", 2)), (std::vector<std::string>{"B", "a"}));
}

TEST_F(CannedEngine, SearchCacheAndWhiteSpace) {
    // The ideographic space counts as blank just as tab and space do, and a blank query never
    // reaches the engine.
    EXPECT_TRUE(search(" \t\u3000 ", 60).empty());
    EXPECT_TRUE(search("", 60).empty());
    EXPECT_TRUE(g_search_calls.empty());

    g_search_replies["cache"] = R"([{"key":"k1","score":1}])";
    g_search_replies["cache "] = R"([{"key":"k2","score":1}])";
    EXPECT_EQ(keys(search("cache", 60)), (std::vector<std::string>{"k1"}));
    EXPECT_EQ(keys(search("\u00a0 cache", 60)),
              (std::vector<std::string>{"k1"})); // leading blanks do not count
    // Both searches came to the same text once the no-break space and the blank in front were
    // gone, so the cache answered the second.
    EXPECT_EQ(g_search_calls.size(), 1u);
    EXPECT_EQ(keys(search("cache ", 60)), (std::vector<std::string>{"k2"})); // a trailing blank does
    EXPECT_EQ(g_search_calls.back().first, "cache ");
    EXPECT_EQ(keys(search("cache ", 6)), (std::vector<std::string>{"k2"}));
    // The limit belongs to the cache key: the same text with 6 in place of 60 was asked anew.
    EXPECT_EQ(g_search_calls.size(), 3u);

    EXPECT_TRUE(search("cache", 0).empty()); // limit 0 still asks and caches
    EXPECT_EQ(g_search_calls.size(), 4u);
    EXPECT_TRUE(search("cache", 0).empty());
    EXPECT_EQ(g_search_calls.size(), 4u);
}

TEST_F(CannedEngine, SearchRepliesWithoutHits) {
    std::size_t limit = 7; // a new limit each time, so that the cache does not answer
    // An empty list, null, text that is no JSON, an object where a list is due, and a list in
    // which no element has a string key.
    for (const char *reply : {"[]", "null", "not json", R"({"key":"a"})", R"([1,"a",{"key":3}])"}) {
        g_search_replies["odd"] = reply;
        EXPECT_TRUE(search("odd", limit++).empty()) << reply;
    }
    // Each of the five replies was really fetched, so none of the empty results came from the
    // cache.
    EXPECT_EQ(g_search_calls.size(), 5u);
}

TEST(MakeHit, PackMissingFromTheIndex) {
    // The key exists in the index, but under another pack, so its title must not be borrowed. With
    // no name given the title falls back to the key, and the model title to the pack id.
    SearchResult h = make_hit("other_pack", "alias_frequency", "", 0.5f, "t");
    EXPECT_EQ(h.model_title, "other_pack");
    EXPECT_EQ(h.title, "alias_frequency");
    EXPECT_EQ(h.topic, "t");
}

TEST_F(CannedEngine, BlankQuestionIsNotAsked) {
    // Only white space: the hint is given at once, without asking the engine or searching for
    // close matches.
    auto r = read_question(" \n\t ");
    ASSERT_TRUE(std::holds_alternative<NotRead>(r));
    EXPECT_EQ(std::get<NotRead>(r).message, "Type a question, e.g. one of the worked examples.");
    EXPECT_TRUE(std::get<NotRead>(r).closest.empty());
    EXPECT_TRUE(g_ask_calls.empty());
    EXPECT_TRUE(g_search_calls.empty());
}

TEST_F(CannedEngine, QuestionsNotRead) {
    // Stands in for the engine's message whenever the outcome is not an ambiguity.
    const char *fixed = "No model reads this question. Try other words, use a worked example's wording, or "
                        "search on the left.";
    // Eight alternatives, of which one has a number for a capability and is skipped. The repeated
    // a1 is kept, and the list stops at six, so a6 is left out.
    g_ask_replies["amb"] = R"({"outcome":"AMBIGUOUS","message":"Which one?","alternatives":[
        {"capability":"a1","name":"A1"},{"capability":"a1"},{"capability":3},{"capability":"a2"},{"capability":"a3"},
        {"capability":"a4"},{"capability":"a5"},{"capability":"a6"}]})";
    // The blanks around the question are removed before the engine sees it. std::get throws if the
    // question was read after all, which fails the test.
    auto amb = std::get<NotRead>(read_question("  amb  "));
    EXPECT_EQ(g_ask_calls.back(), "amb");
    EXPECT_EQ(amb.message, "Which one?");
    EXPECT_EQ(keys(amb.closest), (std::vector<std::string>{"a1", "a1", "a2", "a3", "a4", "a5"}));
    // The engine named alternatives itself, so no search was needed to find close capabilities.
    EXPECT_TRUE(g_search_calls.empty());

    // Ambiguous but with nothing to choose from: the message is kept, and the close matches come
    // from a search limited to six.
    g_ask_replies["bare"] = R"({"outcome":"AMBIGUOUS","message":"Which?","alternatives":[]})";
    g_search_replies["bare"] = R"([{"key":"s1","score":1}])";
    auto bare = std::get<NotRead>(read_question("bare"));
    EXPECT_EQ(bare.message, "Which?");
    EXPECT_EQ(keys(bare.closest), (std::vector<std::string>{"s1"}));
    ASSERT_EQ(g_search_calls.size(), 1u);
    EXPECT_EQ(g_search_calls[0].second, 6u);

    g_ask_replies["out"] = R"({"outcome":"OUT_OF_SCOPE","message":"engine words","capability":null})";
    EXPECT_EQ(std::get<NotRead>(read_question("out")).message, fixed);
    // This text has no canned reply, so the engine's answer is the empty object.
    EXPECT_EQ(std::get<NotRead>(read_question("not json reply")).message, fixed);
}

TEST_F(CannedEngine, QuestionRead) {
    // Inputs and target each appear twice, at the top and inside the request, with different
    // contents, to show which one is used.
    g_ask_replies["q"] = R"({"capability":"alias_frequency","name":"N","outcome":"SOLVED","message":"m",
        "inputs":{"top":"1 s"},"request":{"inputs":{"f":"7 kHz","n":[1,2]},"target":"f_alias"},"target":"x",
        "answer":{"value":3},"needs":["a",1,"b"],
        "alternatives":[{"capability":"alias_frequency"},{"capability":"b1","name":"B"},{"capability":"b1"},
        {"capability":"b2"},{"capability":"b3"},{"capability":"b4"},{"capability":"b5"},{"capability":"b6"},
        {"capability":"b7"}]})";
    // The key is listed twice with different scores, to show which hit lends its score to the
    // reading.
    g_search_replies["q"] = R"([{"key":"other","score":9},{"key":"alias_frequency","score":0.75},
        {"key":"alias_frequency","score":5}])";
    auto r = std::get<Read>(read_question("q"));
    EXPECT_EQ(r.hit.key, "alias_frequency");
    EXPECT_EQ(r.hit.title, "Alias (apparent) frequency after sampling");
    // The first hit with the key counts, in the reply's own order. Sorting by score as search does
    // would bring the 5 to the front.
    EXPECT_FLOAT_EQ(r.hit.score, 0.75f);
    EXPECT_EQ(g_search_calls.back().second, 20u);
    // The request's inputs win over the top-level ones. "7 kHz" is split into value and unit, and
    // a list becomes text joined with commas.
    EXPECT_EQ(r.inputs, (std::vector<ReadingInput>{{"f", "7", "kHz"}, {"n", "1, 2", ""}}));
    EXPECT_EQ(r.target, "f_alias");
    // The capability already read and the second b1 are left out before the cut at six, so only b7
    // is lost. The list of an ambiguous question, in contrast, keeps its repeats.
    EXPECT_EQ(keys(r.alternatives), (std::vector<std::string>{"b1", "b2", "b3", "b4", "b5", "b6"}));
    EXPECT_EQ(r.outcome, "SOLVED");
    EXPECT_EQ(r.message, "m");
    // Entries that are not strings are passed over.
    EXPECT_EQ(r.needs, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(r.answered);

    g_ask_replies["q2"] = R"({"capability":"zz","outcome":"AMBIGUOUS","answer":{"v":1},"inputs":{"top":"1 s"},
        "request":{"inputs":"no"}})";
    auto r2 = std::get<Read>(read_question("q2"));
    // The request holds no object of inputs here, so the top-level ones are used instead.
    EXPECT_EQ(r2.inputs, (std::vector<ReadingInput>{{"top", "1", "s"}}));
    // An answer alone is not enough: with an ambiguous outcome the reading does not count as
    // answered.
    EXPECT_FALSE(r2.answered);
    EXPECT_EQ(r2.hit.score, 0.0f); // not among the search hits
    EXPECT_FALSE(r2.target);

    g_ask_replies["q3"] = R"({"capability":"zz","outcome":"SOLVED","answer":null})";
    // Nor is a solved outcome enough when the answer is null.
    EXPECT_FALSE(std::get<Read>(read_question("q3")).answered);
}

// Which readings the reader doubts, told from the reply's shape: a reading that is not answered, not solved
// and says something, beyond the inputs it still needs.
TEST_F(CannedEngine, DoubtedReadings) {
    struct Case {
        const char *name;
        const char *reply;
        bool doubted;
    };
    // Needed inputs excuse a message only as far as it speaks of nothing else. "it needs: fs" is
    // no doubt, but a further part behind a semicolon, such as a value that could not be placed,
    // makes it one. With an empty or absent needs list any message is a doubt, whatever its
    // wording. An ambiguous outcome is doubted though it has an answer, while invalid input with
    // an answer is not.
    const Case cases[] = {
        {"a word it does not read", R"({"capability":"c","outcome":"NEEDS_INPUT","needs":[],
            "message":"the word 'not' changes the meaning"})",
         true},
        {"a qualifier it does not know", R"({"capability":"c","outcome":"NEEDS_INPUT",
            "message":"the asked 'peak' is not a word of this capability"})",
         true},
        {"a value it could not place", R"({"capability":"c","outcome":"NEEDS_INPUT","needs":[],
            "message":"1 stated value(s) could not be placed"})",
         true},
        {"any wording", R"({"capability":"c","outcome":"NEEDS_INPUT","needs":[],"message":"Hmm."})", true},
        {"a choice between capabilities", R"({"capability":"c","outcome":"AMBIGUOUS","answer":{"value":1},
            "message":"choose one"})",
         true},
        {"no outcome", R"({"capability":"c","message":"unsure"})", true},
        {"only inputs missing", R"({"capability":"c","outcome":"NEEDS_INPUT","needs":["fs"],
            "message":"it needs: fs"})",
         false},
        {"only inputs missing, in the reader's words",
         R"({"capability":"c","outcome":"NEEDS_INPUT","needs":["Vmax","Vmin"],"message":"This looks like )"
         R"(Power in an AM (DSB full-carrier) signal, but the question could not be read completely (it )"
         R"(needs: Vmax, Vmin). Check the inputs and solve it from the form."})",
         false},
        {"an input missing and a value left over",
         R"({"capability":"c","outcome":"NEEDS_INPUT","needs":["fs"],"message":"This looks like Alias (f), )"
         R"(but the question could not be read completely (it needs: fs; 1 stated value(s) could not be )"
         R"(placed). Check the inputs and solve it from the form."})",
         true},
        {"an input missing and a doubt",
         R"({"capability":"c","outcome":"NEEDS_INPUT","needs":["fs"],"message":"This looks like Alias, but )"
         R"(the question could not be read completely (it needs: fs; the asked 'peak' is not a word of this )"
         R"(capability). Check the inputs and solve it from the form."})",
         true},
        {"nothing said", R"({"capability":"c","outcome":"NEEDS_INPUT","needs":[]})", false},
        {"solved", R"({"capability":"c","outcome":"SOLVED","answer":{"value":1},"message":"C."})", false},
        {"refused by the engine", R"({"capability":"c","outcome":"INVALID_INPUT","answer":{"outcome":"x"},
            "message":"fs must be positive"})",
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The same question is used for every case, which works because questions, unlike
        // searches, are put to the engine each time.
        g_ask_replies["q"] = c.reply;
        EXPECT_EQ(doubted_reading(std::get<Read>(read_question("q"))), c.doubted);
    }
}

TEST(InputTextFromJson, Table) {
    struct Case {
        const char *json;
        const char *value;
        const char *unit;
    };
    // A string is split only when it starts with a complete number followed by white space and
    // more text. So "7kHz" stays whole for want of a blank, "1e Hz" for want of exponent digits
    // and "1, 2" because of the comma. Only the first gap splits, which leaves "kg m" as one unit.
    // A JSON number keeps its spelling, 2.50, and a list inside a list is written as compact JSON.
    const Case cases[] = {
        {R"("7 kHz")", "7", "kHz"},
        {R"("7kHz")", "7kHz", ""},
        {R"("-1.5e3 Hz")", "-1.5e3", "Hz"},
        {R"("  42  ")", "42", ""},
        {R"("3 ")", "3", ""},
        {R"("abc def")", "abc def", ""},
        {R"("1e Hz")", "1e Hz", ""},
        {R"("1e5\tm/s")", "1e5", "m/s"},
        {R"("+2 V")", "+2", "V"},
        {R"(". V")", ". V", ""},
        {R"("1, 2")", "1, 2", ""},
        {R"("5 kg m")", "5", "kg m"},
        {"null", "", ""},
        {"true", "true", ""},
        {"false", "false", ""},
        {"2.50", "2.50", ""},
        {"[1, 2]", "1, 2", ""},
        {R"([1,"a",null,true])", "1, a, null, true", ""},
        {"[[1, 2]]", "[[1,2]]", ""},
        {R"({"a":1})", R"({"a":1})", ""},
        {"[]", "", ""},
    };
    for (const Case &c : cases) {
        auto parsed = quvo::json_parse(c.json);
        // The value is dereferenced next, so a case that is not valid JSON has to stop here.
        ASSERT_TRUE(parsed) << c.json;
        auto [value, unit] = input_text_from_json(*parsed);
        EXPECT_EQ(value, c.value) << c.json;
        EXPECT_EQ(unit, c.unit) << c.json;
    }
}

TEST(JsonStringList, OnlyStringsOfArrays) {
    auto list = [](const char *text) {
        auto j = quvo::json_parse(text);
        // The pointer leads into the local parse result, which is fine because the function hands
        // back strings of its own. The text must be valid JSON, as nothing checks the parse.
        return json_string_list(&*j);
    };
    EXPECT_EQ(list(R"(["a",1,"b",null])"), (std::vector<std::string>{"a", "b"}));
    // A lone string is not taken as a list of one; it gives an empty list, as a null pointer does.
    EXPECT_TRUE(list(R"("a")").empty());
    EXPECT_TRUE(json_string_list(nullptr).empty());
}

// The engine's own entries, as the window uses them.
TEST(QuestionThroughTheEngine, DocumentedWordingIsReadAndAnswered) {
    // A plain TEST without the fixture, so the question passes through the real engine entries.
    auto r = std::get<Read>(read_question("A 7 kHz tone is sampled at 10 kHz. What is the alias frequency?"));
    EXPECT_EQ(r.hit.key, "alias_frequency");
    EXPECT_EQ(r.hit.title, "Alias (apparent) frequency after sampling");
    // The units stay as the question has them: 7 kHz is not turned into 7000 Hz, although the
    // page's own unit is Hz.
    EXPECT_EQ(r.inputs, (std::vector<ReadingInput>{{"f", "7", "kHz"}, {"fs", "10", "kHz"}}));
    EXPECT_EQ(r.outcome, "SOLVED");
    EXPECT_EQ(r.message, "Alias (apparent) frequency after sampling.");
    EXPECT_TRUE(r.needs.empty());
    EXPECT_TRUE(r.answered);

    // Punctuation alone is not blank, so it gets the message for questions no model reads and not
    // the hint to type one.
    auto out = std::get<NotRead>(read_question("?!."));
    EXPECT_EQ(out.message,
              "No model reads this question. Try other words, use a worked example's wording, or "
              "search on the left.");
}

} // namespace
} // namespace kolvane
