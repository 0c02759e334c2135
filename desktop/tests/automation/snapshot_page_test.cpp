// The open capability's page in the screen description: answer, inputs, figures, explanation, enlarged
// figure and the reading's banner.
#include "automation/snapshot.hpp"

#include "../wait_workers.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace kolvane {
namespace {

using quvo::Json;
using quvo::json_write;

// An App with a hand-built capability page open (no engine involved).
struct PageFixture : ::testing::Test {
    App app;
    // Points into the view that app.view owns, so it is valid only while that view stays in place.
    // Tests change the page through it and leave app.view alone.
    CapView *cap = nullptr;

    PageFixture() {
        auto view = std::make_unique<CapView>();
        view->key = "alias_frequency";
        view->title = "Alias frequency";
        view->page.key = "alias_frequency";
        // Taken before the move, which empties the local pointer; the page itself keeps its
        // address when its owner changes.
        cap = view.get();
        app.view = ViewCapability{std::move(view)};
    }

    // Builds the description afresh at each call, so a test can change the page and simply ask
    // again.
    Json page_keys() const {
        Json doc = Json::object();
        add_page_keys(doc, app, *cap);
        return doc;
    }
    // The name must be a key that is written, because the result of find is used unchecked. The
    // temporary description lives until the end of the full expression, long enough for the text
    // to be made from it.
    std::string key(std::string_view name) const { return json_write(*page_keys().find(name)); }
};

// The short value and the long digits of f_a differ on purpose of the checks, so a mix-up of the
// two would show. The second row has no unit.
ComputeResult solved_result() {
    ComputeResult result;
    result.outcome = "SOLVED";
    result.solved = true;
    result.title = "Folding";
    result.rows = {AnswerRow{"f_a", "alias", "3", "3.0000000001", "kHz"}, AnswerRow{"k", "fold", "1", "1", ""}};
    result.assumptions = {"ideal sampler"};
    result.explanation = "It folds.";
    return result;
}

// Fills in only the outcome and the message; the rest keeps its defaults, so the expected texts
// have no values, method or assumptions.
ComputeResult refused_result(std::string outcome, std::string message) {
    ComputeResult result;
    result.outcome = std::move(outcome);
    result.message = std::move(message);
    return result;
}

// The order is part of what is checked: the members are compared as a list and not as a set.
TEST_F(PageFixture, KeysInTheirOrder) {
    std::vector<std::string> keys;
    const Json doc = page_keys();
    for (const auto &member : doc.as_object())
        keys.push_back(member.key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"reading", "answer", "inputs", "figures", "explanation", "enlarged"}));
}

// The answer section by the page's state: no answer yet, solved, a new computation over an old answer,
// refusals with and without a heading of their own.
TEST_F(PageFixture, AnswerStates) {
    struct Row {
        const char *name;
        std::optional<ComputeResult> answer;
        bool computing;
        bool edited;
        // Only a view of the text, so the strings built below have to outlive the rows.
        std::string_view expected;
    };
    const std::string values = "\"values\":[{\"symbol\":\"f_a\",\"meaning\":\"alias\",\"value\":\"3\",\"unit\":"
                               "\"kHz\",\"digits\":\"3.0000000001\"},{\"symbol\":\"k\",\"meaning\":\"fold\","
                               "\"value\":\"1\",\"unit\":\"\",\"digits\":\"1\"}],\"method\":\"Folding\","
                               "\"assumptions\":[\"ideal sampler\"]}";
    const std::string solved = "{\"state\":\"answer\",\"title\":\"Answer\",\"outcome\":\"SOLVED\","
                               "\"worked_example\":true,\"confirmed\":true," +
                               values;
    const std::string recomputing = "{\"state\":\"computing\",\"title\":\"Answer\",\"outcome\":\"SOLVED\","
                                    "\"worked_example\":false,\"confirmed\":true," +
                                    values;
    // "worked_example" is true just while the inputs are unedited. With no answer the state is
    // "computing" whether or not a run is going on. A new run over an old answer also says
    // "computing" but keeps the old values. OUT_OF_SCOPE has a heading of its own, while
    // NEEDS_INPUT falls back to "Not computed".
    const Row rows[] = {
        {"nothing yet", std::nullopt, false, false, "{\"state\":\"computing\",\"title\":\"Computing\"}"},
        {"nothing yet, running", std::nullopt, true, true,
         "{\"state\":\"computing\",\"title\":\"Computing\"}"},
        {"solved", solved_result(), false, false, solved},
        {"old answer, new run", solved_result(), true, true, recomputing},
        {"refused", refused_result("OUT_OF_SCOPE", "too fast"), false, true,
         "{\"state\":\"refused\",\"title\":\"Outside this model\",\"outcome\":\"OUT_OF_SCOPE\","
         "\"worked_example\":false,\"confirmed\":true,\"message\":\"too fast\"}"},
        {"code without a heading", refused_result("NEEDS_INPUT", "give fs"), false, false,
         "{\"state\":\"refused\",\"title\":\"Not computed\",\"outcome\":\"NEEDS_INPUT\","
         "\"worked_example\":true,\"confirmed\":true,\"message\":\"give fs\"}"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // All three are set for each row, so no state carries over from the row before.
        cap->answer = row.answer;
        cap->computing = row.computing;
        cap->edited = row.edited;
        EXPECT_EQ(key("answer"), row.expected);
    }
}

// The value is fixed at "5", since the rows differ only in units, type, choices and whether the
// input is required.
InputField field(std::string symbol, std::string label, std::string unit_default, std::string unit,
                 std::string type = "number", std::vector<std::string> choices = {}, bool required = true) {
    InputField input;
    input.symbol = std::move(symbol);
    input.label = std::move(label);
    input.unit_default = std::move(unit_default);
    input.unit = std::move(unit);
    input.type = std::move(type);
    input.choices = std::move(choices);
    input.value = "5";
    input.required = required;
    return input;
}

TEST(InputSnapshot, UnitsAndKinds) {
    struct Row {
        const char *name;
        InputField input;
        std::string_view expected;
    };
    // A declared unit lets the typed one through, even when that is empty: "Hz" with nothing typed
    // gives an empty "unit" and keeps "Hz" as "unit_default". A declared "1" or an empty
    // declaration means no dimension, and then both come out empty and the typed "m" is dropped.
    // "optional" is the opposite of required.
    const Row rows[] = {
        {"declared unit", field("f", "tone", "Hz", "kHz"),
         R"({"symbol":"f","meaning":"tone","value":"5","unit":"kHz","unit_default":"Hz","type":"number",)"
         R"("optional":false,"choices":[]})"},
        {"declared unit, no unit typed", field("f", "tone", "Hz", ""),
         R"({"symbol":"f","meaning":"tone","value":"5","unit":"","unit_default":"Hz","type":"number",)"
         R"("optional":false,"choices":[]})"},
        {"dimensionless with a typed unit", field("N", "points", "1", "m"),
         R"({"symbol":"N","meaning":"points","value":"5","unit":"","unit_default":"","type":"number",)"
         R"("optional":false,"choices":[]})"},
        {"no declared unit", field("N", "points", "", "m", "integer"),
         R"({"symbol":"N","meaning":"points","value":"5","unit":"","unit_default":"","type":"integer",)"
         R"("optional":false,"choices":[]})"},
        {"optional choice", field("w", "window", "", "", "choice", {"hann", "hamming"}, false),
         R"({"symbol":"w","meaning":"window","value":"5","unit":"","unit_default":"","type":"choice",)"
         R"("optional":true,"choices":["hann","hamming"]})"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(json_write(input_snapshot(row.input)), row.expected);
    }
}

// "find" names a formula's target; the target's own input is not among the fields.
TEST_F(PageFixture, InputsFindAndFields) {
    cap->page.inputs = {field("v", "speed", "m/s", ""), field("d", "distance", "m", ""),
                        field("t", "time", "s", "")};
    auto symbols = [&] {
        std::vector<std::string> out;
        // Kept in a variable because the loop walks an array inside it; a temporary could be gone
        // before the first step.
        const Json doc = page_keys();
        for (const Json &row : doc.find("inputs")->find("fields")->as_array())
            out.push_back(row.find("symbol")->as_string());
        return out;
    };
    struct Row {
        const char *name;
        bool formula;
        std::optional<std::string> target;
        std::string_view find;
        std::vector<std::string> fields;
    };
    // A page that is no formula has a null "find", while a formula without a target has an object
    // of empty strings. Solving for d takes d out of the fields and leaves v and t. The unknown
    // target "q" keeps its symbol with an empty meaning, and no field is removed.
    const Row rows[] = {
        {"procedure", false, std::nullopt, "null", {"v", "d", "t"}},
        {"formula solved for d", true, "d", R"({"symbol":"d","meaning":"distance"})", {"v", "t"}},
        {"formula without a target", true, std::nullopt, R"({"symbol":"","meaning":""})", {"v", "d", "t"}},
        {"target naming no input", true, "q", R"({"symbol":"q","meaning":""})", {"v", "d", "t"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        cap->page.formula = row.formula;
        cap->page.target = row.target;
        EXPECT_EQ(json_write(*page_keys().find("inputs")->find("find")), row.find);
        EXPECT_EQ(symbols(), row.fields);
    }
}

TEST_F(PageFixture, FiguresAndTheEnlargedOne) {
    // Without figures "shown" is "none", and there is neither a current nor an enlarged one.
    EXPECT_EQ(key("figures"), R"({"count":0,"shown":"none","current":null,"items":[]})");
    EXPECT_EQ(key("enlarged"), "null");
    for (const char *slug : {"spectrum", "fold", "sweep"}) {
        FigureEntry entry;
        entry.figure.slug = slug;
        entry.figure.title = std::string("Title ") + slug;
        entry.figure.caption = std::string("Caption ") + slug;
        cap->figures.push_back(std::move(entry));
    }
    // The index counts from 1 in the order of the list, and "kind" is the figure's slug. The list
    // is the same in both ways of showing the figures.
    const std::string items =
        R"("items":[{"index":1,"title":"Title spectrum","kind":"spectrum","caption":"Caption spectrum"},)"
        R"({"index":2,"title":"Title fold","kind":"fold","caption":"Caption fold"},)"
        R"({"index":3,"title":"Title sweep","kind":"sweep","caption":"Caption sweep"}]})";
    EXPECT_EQ(key("figures"), R"({"count":3,"shown":"all","current":null,)" + items);
    // One at a time is what the last drawn frame showed.
    app.last_regions.figures_one_at_a_time = true;
    // The cursor counts from 0 and the description from 1, so cursor 1 is current figure 2.
    cap->figure_cursor = 1;
    EXPECT_EQ(key("figures"), R"({"count":3,"shown":"one at a time","current":2,)" + items);

    // The enlarged index counts from 0 too: 2 is the third of three. An index of 3 is therefore
    // just past the end and gives null below.
    app.enlarged = 2;
    EXPECT_EQ(key("enlarged"), R"({"index":3,"of":3,"title":"Title sweep","title_shown":"","caption":"Caption sweep"})");
    app.enlarged = 3; // the figures changed under the kept index
    EXPECT_EQ(key("enlarged"), "null");
}

TEST(FormulaText, RunsJoinedWithTheirStyles) {
    struct Row {
        const char *name;
        std::vector<EqRun> runs;
        std::string_view expected;
    };
    // Style 1 is written as ^( ) and style 2 as _( ); other numbers add nothing. Blanks are cut
    // only after joining, so "  y = ", "k" and " " give "y = _(k)" with the inner blanks kept.
    // Runs of nothing but blanks give an empty text.
    const Row rows[] = {
        {"subscript", {{"f", 0}, {"s", 2}, {" ≥ 2B", 0}}, "f_(s) ≥ 2B"},
        {"superscript", {{"x", 0}, {"2", 1}, {" + 1", 0}}, "x^(2) + 1"},
        {"other styles are plain", {{"a", 7}, {"b", 3}}, "ab"},
        {"trimmed as a whole", {{"  y = ", 0}, {"k", 2}, {" ", 0}}, "y = _(k)"},
        {"only blanks", {{"  ", 0}, {" ", 0}}, ""},
        {"nothing", {}, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(formula_text(row.runs), row.expected);
    }
}

TEST_F(PageFixture, Explanation) {
    // Without a display record: no formula, no purpose, no conditions.
    EXPECT_EQ(key("explanation"), R"({"text":null,"formula":null,"purpose":"","holds_when":[]})");

    CapData data;
    data.purpose = "Where a tone lands.";
    data.eq = {{"f", 0}, {"s", 2}, {" ≥ 2B", 0}};
    // A condition that is not a string appears as its JSON text, so 3 becomes "3" and an empty
    // object "{}".
    data.conditions = {Json::string("N >= 1"), Json::integer(3), Json::object()};
    // The page holds a pointer and no copy, so the later change of data.eq shows without setting
    // this again.
    cap->cap_data = &data;
    cap->answer = solved_result();
    EXPECT_EQ(key("explanation"), R"({"text":"It folds.","formula":"f_(s) ≥ 2B","purpose":"Where a tone lands.",)"
                                  R"("holds_when":["N >= 1","3","{}"]})");

    // A refused answer has no explanation text; a formula of blanks is none.
    cap->answer = refused_result("INVALID_INPUT", "no");
    // Left in on purpose of the check: the refusal must hide the text even when there is one.
    cap->answer->explanation = "stale";
    data.eq = {{"  ", 0}};
    EXPECT_EQ(key("explanation"), R"({"text":null,"formula":null,"purpose":"Where a tone lands.",)"
                                  R"("holds_when":["N >= 1","3","{}"]})");
}

// The banner of a question's reading on the page it opened, or on one of its alternatives.
TEST_F(PageFixture, Reading) {
    // No question has been read yet, so there is no banner.
    EXPECT_EQ(key("reading"), "null");

    const SearchResult own = make_hit("signal_processing", "alias_frequency", "", 1.0f, "");
    const SearchResult other = make_hit("signal_processing", "nyquist_rate", "", 0.5f, "");
    Read read;
    read.hit = own;
    read.alternatives = {other};
    // The trailing ".0" of whole numbers is expected to go: "7.0" is described as "7" and "-3.0"
    // as "-3".
    read.inputs = {ReadingInput{"f", "7.0", "kHz"}, ReadingInput{"N", "-3.0", ""}};
    read.outcome = "NEEDS_INPUT";
    read.needs = {"fs"};
    read.message = "give fs";
    // Stored as a copy; the local reading stays unchanged and serves again for the doubted case
    // and for the alternative.
    app.reading = read;
    app.asked_question = "where does 7 kHz land?";
    // The banner belongs to a page only while the reading's target names it.
    EXPECT_EQ(key("reading"), "null");
    // The key names both the domain and the capability, and here it matches the page that the
    // fixture opened.
    app.reading_key = CapKey{"signal_processing", "alias_frequency"};

    // Taken from the function that describes search results, so this test checks where the entry
    // stands and not how it is written.
    const std::string other_entry = json_write(result_snapshot(other, 0));
    const std::string values = R"("values":[{"symbol":"f","value":"7","unit":"kHz"},)"
                               R"({"symbol":"N","value":"-3","unit":""}],)";
    // The outcome NEEDS_INPUT without an answer makes this a "closest match". The reading lists
    // what it still needs, and its message is then no doubt.
    EXPECT_EQ(key("reading"), R"({"question":"where does 7 kHz land?","status":"closest match",)"
                              R"("capability":"Alias frequency","your_choice":false,)" +
                                  values + R"("message":"give fs","doubt":null,"other_readings":[)" +
                                  other_entry + "]}");

    // The page's own refusal already shows the message.
    cap->answer = refused_result("NEEDS_INPUT", "  give fs ");
    // The blanks around the refusal's text show that the two messages are compared trimmed.
    EXPECT_EQ(page_keys().find("reading")->find("message")->kind(), Json::Kind::Null);
    // Without this the refusal would go on hiding the message and the rows below that expect one
    // would fail.
    cap->answer.reset();

    // An answered or firmly read question is "read as" and says no message.
    struct Status {
        std::string outcome;
        bool answered;
        std::string_view status;
        bool message;
    };
    // An empty outcome and AMBIGUOUS count as "closest match"; SOLVED and INVALID_INPUT are "read
    // as" even when not answered. The message goes away only in the row with answered set: the
    // same NEEDS_INPUT without it was a "closest match" with a message above.
    const Status statuses[] = {{"", false, "closest match", true},       {"AMBIGUOUS", false, "closest match", true},
                               {"SOLVED", false, "read as", true},       {"NEEDS_INPUT", true, "read as", false},
                               {"INVALID_INPUT", false, "read as", true}};
    for (const Status &s : statuses) {
        SCOPED_TRACE(s.outcome);
        // Refers to the reading inside app, so the changes reach the next description; needs and
        // message stay as they were set.
        auto &r = std::get<Read>(*app.reading);
        r.outcome = s.outcome;
        r.answered = s.answered;
        const Json doc = page_keys();
        EXPECT_EQ(doc.find("reading")->find("status")->as_string(), s.status);
        EXPECT_EQ(!doc.find("reading")->find("message")->is_null(), s.message);
    }

    // A reading the reader doubts keeps its doubt: in the held answer card, unconfirmed, and beside the
    // answer once the user computes.
    {
        Read doubted = read;
        // With nothing left to ask for, the message is a doubt; the first reading still needed
        // "fs" and had none.
        doubted.needs.clear();
        doubted.message = "the word 'not' changes the meaning";
        app.reading = doubted;
        // The held card carries the same text, so the banner's "message" is null while "doubt"
        // still gives it.
        cap->answer = refused_result("NEEDS_INPUT", doubted.message);
        cap->unconfirmed = true;
        Json doc = page_keys();
        EXPECT_EQ(doc.find("reading")->find("doubt")->as_string(), doubted.message);
        EXPECT_TRUE(doc.find("reading")->find("message")->is_null());
        EXPECT_FALSE(doc.find("answer")->find("confirmed")->as_bool());
        // Once a solved answer takes the card's place, nothing else on the page shows the text, so
        // "message" returns beside "doubt".
        cap->answer = solved_result();
        cap->unconfirmed = false;
        doc = page_keys();
        EXPECT_EQ(doc.find("reading")->find("doubt")->as_string(), doubted.message);
        EXPECT_EQ(doc.find("reading")->find("message")->as_string(), doubted.message);
        EXPECT_TRUE(doc.find("answer")->find("confirmed")->as_bool());
        cap->answer.reset();
    }

    // Opened through the alternative: the reader's choice, without values or message, the reading's own
    // capability first among the others.
    std::get<Read>(*app.reading) = read;
    // The open page is renamed in place, and reading_key has to follow it, or the banner would
    // vanish as it did before the key was set.
    cap->key = "nyquist_rate";
    cap->title = "Nyquist rate";
    app.reading_key = CapKey{"signal_processing", "nyquist_rate"};
    // Although the reading's outcome is NEEDS_INPUT, the status is "read as", because the page was
    // chosen by hand. The two inputs were read for the other capability and are left out here.
    EXPECT_EQ(key("reading"),
              R"({"question":"where does 7 kHz land?","status":"read as",)"
              R"("capability":"Nyquist rate","your_choice":true,"values":[],"message":null,"doubt":null,)"
              R"("other_readings":[)" +
                  json_write(result_snapshot(own, 0)) + "]}");
}

} // namespace
} // namespace kolvane
