// The screen model read from snapshots, and the readers of words, rows and figures.
#include "commands/screen_reading.hpp"
#include "command_test_support.hpp"

#include <gtest/gtest.h>

namespace kolvane::intent {
namespace {

// Checks how a JSON snapshot of the screen becomes a ScreenModel, and how words are matched to
// what that model lists. This helper parses text and passes the document to
// screen_model_from_snapshot, and the snapshot tests then compare single fields. One test covers
// absent or wrongly typed data, another a snapshot with nearly every part filled. The remaining
// tests skip JSON and give words, and for figures a small hand-made model, straight to the
// readers.
ScreenModel read(std::string_view json) {
    auto doc = quvo::json_parse(json);
    EXPECT_TRUE(doc) << json;
    // EXPECT_TRUE records a parse failure but does not stop, so an empty Json stands in and the
    // optional is not dereferenced without a value.
    return screen_model_from_snapshot(doc ? *doc : quvo::Json());
}

TEST(ScreenModelFromSnapshot, EmptyAndWrongTypesGiveDefaults) {
    // The last document is one JSON text in three adjacent raw literals, which the compiler joins.
    // It gives fields the wrong type, including an index of -1 and one of 1.5, neither of which
    // can be a figure position.
    for (std::string_view doc : {"{}", "[]", "null",
                                 R"({"window":[],"model":{"id":7},"figures":{"current":-1},)"
                                 R"("enlarged":{"index":1.5},"about":null,"rects":["a"],)"
                                 R"("explanation":{"text":3},"search":{"results":{}}})"}) {
        // Names the document in a failure message, since the same checks run for all four.
        SCOPED_TRACE(doc);
        ScreenModel m = read(doc);
        EXPECT_EQ(m.view, "");
        EXPECT_TRUE(m.dark);
        EXPECT_FALSE(m.model_id);
        EXPECT_FALSE(m.open_key);
        EXPECT_FALSE(m.current_figure);
        EXPECT_FALSE(m.enlarged_figure);
        EXPECT_FALSE(m.about_open);
        EXPECT_FALSE(m.banner_shown);
        EXPECT_FALSE(m.explanation);
        EXPECT_TRUE(m.rect_names.empty());
        EXPECT_TRUE(m.search_results.empty());
        EXPECT_TRUE(m.inputs.empty());
    }
}

TEST(ScreenModelFromSnapshot, FullSnapshot) {
    // Some values are odd on purpose, such as a number where a name belongs, an empty id and a
    // null choice, to show what is converted and what is kept.
    ScreenModel m = read(R"({"view":"capability","window":{"theme":"light"},"model":{"id":""},
        "capability":{"open":"signal_processing/alias_frequency","name":3,"tab":"inputs"},
        "inputs":{"find":{},"fields":[
            {"symbol":"R","meaning":"resistance","value":"120","unit":"","unit_default":"ohm","type":"number"},
            {"symbol":"n","value":2,"choices":[1,"a",null,true]}]},
        "answer":{"state":"solved","message":"ok","values":[{"symbol":"A","meaning":"gain","value":"3","unit":""}]},
        "figures":{"items":[{"title":"Impulse response"},{"title":"Step response"}],"shown":"one at a time","current":2},
        "enlarged":{"index":0},"about":{},"search":{"text":"filters","results":[{"name":"Low","open":"m/low"},{"name":1}]},
        "reading":null,"not_read":{"closest":[{"name":"first"}]},"explanation":{"text":"why"},
        "rects":{"answer":{},"figure:2":{},"inputs":{}},"app":{"version":"1.2"},"path":[{"name":"Home"}]})");
    EXPECT_EQ(m.view, "capability");
    EXPECT_FALSE(m.dark);
    // An empty id is still an id: the optional holds an empty string and differs from the unset
    // one that a numeric id gives.
    EXPECT_EQ(m.model_id, std::optional<std::string>(""));
    EXPECT_EQ(m.open_key, std::optional<std::string>("signal_processing/alias_frequency"));
    // The name was the JSON number 3, and it arrives as text.
    EXPECT_EQ(m.capability_name, "3");
    EXPECT_TRUE(m.find_open);
    ASSERT_EQ(m.inputs.size(), 2u);
    // The row's own unit is empty, so "ohm" is taken from unit_default.
    EXPECT_EQ(m.inputs[0], (InputRow{"R", "resistance", "120", "ohm", "number", {}, true}));
    // Missing fields become empty strings. Choices keep their count and order, with null turned
    // into an empty text, so positions in the list still agree with the snapshot.
    EXPECT_EQ(m.inputs[1], (InputRow{"n", "", "2", "", "", {"1", "a", "", "true"}, false}));
    EXPECT_EQ(m.answer_values, (std::vector<AnswerRow>{{"A", "gain", "3", ""}}));
    EXPECT_EQ(m.answer_state, "solved");
    EXPECT_EQ(m.answer_message, "ok");
    EXPECT_EQ(m.figure_titles, (std::vector<std::string>{"Impulse response", "Step response"}));
    EXPECT_TRUE(m.one_at_a_time);
    EXPECT_EQ(m.current_figure, std::optional<std::size_t>(2));
    // Zero is accepted as a set index here, so code that reads this must test whether the optional
    // is set and not whether the number is nonzero.
    EXPECT_EQ(m.enlarged_figure, std::optional<std::size_t>(0));
    EXPECT_TRUE(m.about_open);
    EXPECT_EQ(m.search_text, "filters");
    // The second result has a numeric name and no key. It stays in the list with an empty key,
    // which keeps the numbering of results the same as on screen.
    EXPECT_EQ(m.search_results,
              (std::vector<std::pair<std::string, std::string>>{{"Low", "m/low"}, {"1", ""}}));
    EXPECT_EQ(m.closest, (std::vector<std::string>{"first"}));
    // The reading is null in this snapshot, but a not_read object is present, and the banner
    // counts as shown.
    EXPECT_TRUE(m.banner_shown);
    EXPECT_EQ(m.explanation, std::optional<std::string>("why"));
    EXPECT_EQ(m.rect_names, (std::vector<std::string>{"answer", "figure:2", "inputs"}));
    EXPECT_EQ(m.app_version, "1.2");
    EXPECT_EQ(m.path_names, (std::vector<std::string>{"Home"}));
    EXPECT_TRUE(m.has_tab);
    EXPECT_FALSE(m.dirty);
    EXPECT_EQ(row_labels(m.answer_values), (std::vector<std::string>{"gain (A)"}));
    // The theme is compared with case: "light" turned dark off above, while "Light" leaves the
    // default.
    EXPECT_TRUE(read(R"({"window":{"theme":"Light"}})").dark);
}

TEST(WordReaders, StemsPronounsAndTypedText) {
    // The two spellings of "it" show that pronoun_ref expects words already in lower case, whereas
    // the stem check accepts a capital. "fig" is not treated as a short form of "figures".
    std::vector<std::string> figure = {"Figure"}, fig = {"fig"}, it = {"show", "it"}, its = {"show", "It"};
    EXPECT_TRUE(words_contain_stem(figure, "figures"));
    EXPECT_FALSE(words_contain_stem(fig, "figures"));
    EXPECT_TRUE(pronoun_ref(it));
    EXPECT_FALSE(pronoun_ref(its));
    // Typed text must come back with its capitals, although the words also carry a lower-case form
    // for matching.
    EXPECT_EQ(typed_text(split("Take a Screenshot")), "Take a Screenshot");
}

// A pick has three outcomes: a position counted from 1, an empty optional when the words point to
// no particular figure, and an error text when they point to something impossible or ambiguous.
// Keeping the last two apart lets a caller try another meaning in one case and answer the user in
// the other.
TEST(PickFigure, ByNumberAndByTitle) {
    // Takes the titles by value so that they can be moved into the model; the table's own copy
    // stays intact.
    auto model = [](std::vector<std::string> titles) {
        ScreenModel m;
        m.figure_titles = std::move(titles);
        return m;
    };
    using Pick = std::expected<std::optional<std::size_t>, std::string>;
    struct Case {
        std::string_view words;
        std::vector<std::string> titles;
        Pick pick;
    } cases[] = {
        {"plot 2", {"A", "B", "C"}, std::optional<std::size_t>(2)},
        {"the 2nd figure", {"A", "B", "C"}, std::optional<std::size_t>(2)},
        {"figure 5", {"A", "B", "C"}, std::unexpected("there are 3 figures, not 5")},
        {"the last figure", {"A", "B", "C"}, std::optional<std::size_t>(3)},
        {"the impulse response", {"Impulse response", "Step response"}, std::optional<std::size_t>(1)},
        {"the impulse response",
         {"Impulse response (detail)", "Impulse response"},
         std::optional<std::size_t>(2)},
        {"show the impulse plot",
         {"Impulse response", "Impulse response"},
         std::unexpected("more than one figure fits: Impulse response; Impulse response")},
        {"the figure", {"A", "B"}, std::optional<std::size_t>()},
        {"the phase", {"Impulse response"}, std::optional<std::size_t>()},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.words);
        ScreenModel m = model(c.titles);
        // "figure 5" with three titles is an error, but "the phase" is just no pick. Of two
        // titles, the exact "Impulse response" wins over the one with "(detail)", while two
        // identical titles give an error that lists both.
        EXPECT_EQ(pick_figure(split(c.words), m), c.pick);
    }
}

} // namespace
} // namespace kolvane::intent
