// Reading JSON steps: key aliases, numbers as their source text, "hold" and "wait", and the messages.
#include "automation/action_json.hpp"

#include <gtest/gtest.h>

namespace kolvane {
namespace {

using K = ActionKind;

// Turns a row's JSON text into a quvo::Json. Text that does not parse marks the test as failed and
// prints that text; a default Json then goes on to the caller, so a mistyped row is reported at
// its source as well as by whatever the reader makes of the default value.
quvo::Json parse(std::string_view text) {
    auto json = quvo::json_parse(text);
    // EXPECT rather than ASSERT: an ASSERT macro returns without a value, which does not compile
    // in a function that returns something.
    EXPECT_TRUE(json.has_value()) << text;
    return json.value_or(quvo::Json());
}

// Runs the two stages of a JSON step, parsing and then reading, and hands back the reader's action
// or message unchanged. Starting from real text matters for numbers: 1.50 and 1e3 must reach
// parse_action_json with their spelling intact, which a Json built from a double could not show.
std::expected<Action, std::string> read(std::string_view text) {
    return parse_action_json(parse(text));
}

// One accepted step. Just the kind is listed, because the loop holds each row to the defaults for
// the rest: no hold, and wait true. A step that sets "hold", or a "wait" of false that is kept,
// belongs in the HoldAndWait table instead.
struct KindRow {
    const char *json;
    ActionKind kind;
};

// Pins which key wins and what a verb overrides. "plan" with "run":true still gives an Intent that
// does not run, while "intent" follows "run". For nav, "show" beats "value"; for open, "model" and
// "capability" beat "path". Verbs compare without case, as HOME shows, but the zoom region does
// not: "out" means no region and "Out" stays a region name. A verb and its "text" may also join to
// a two-word verb, so "close" with "reading" gives CloseReading.
TEST(ParseActionJson, ReadsObjects) {
    // Missing, empty and mistyped values are told apart. An absent "unit" is nullopt but "" stays
    // an empty string, and set and find accept an empty input; an empty "capability" or screenshot
    // "region" counts as absent. A "ms" of "1500", 2.5 or -1 is not a non-negative integer, so the
    // step falls back to WaitIdle instead of failing. For a title, "chapter":true copies the
    // title, a string names the chapter, and false or null gives none; true, a string and false
    // work alike for the "caption" of narrate. Scrolling by "down" is 300, and resize takes 1e3 as
    // 1000.
    const KindRow rows[] = {
        {R"("home")", K::Home{}},
        {R"({"action":"home"})", K::Home{}},
        {R"({"action":"HOME"})", K::Home{}},
        {R"({"action":"do","sentence":"open aliasing"})", K::Intent{"open aliasing", true}},
        {R"({"action":"intent","text":"x","run":false})", K::Intent{"x", false}},
        {R"({"action":"plan","text":"x","run":true})", K::Intent{"x", false}},
        {R"({"action":"ask","text":" What is the alias frequency? "})",
         K::Ask{" What is the alias frequency? "}},
        {R"({"action":"set","input":"R1","value":120,"unit":"ohm"})", K::Set{"R1", "120", "ohm"}},
        {R"({"action":"set","input":"R1","value":1.50})", K::Set{"R1", "1.50", std::nullopt}},
        {R"({"action":"set","symbol":"R1","value":1e3,"unit":""})", K::Set{"R1", "1e3", ""}},
        {R"({"action":"set","input":"on","value":true})", K::Set{"on", "true", std::nullopt}},
        {R"({"action":"set","input":"","value":""})", K::Set{"", "", std::nullopt}},
        {R"({"action":"tab","name":"figures"})", K::Tab{PageTab::Figures}},
        {R"({"action":"nav","show":false})", K::Nav{NavChoice::Hide}},
        {R"({"action":"toggle nav","show":true,"value":"hide"})", K::Nav{NavChoice::Show}},
        {R"({"action":"navigation","value":"hide"})", K::Nav{NavChoice::Hide}},
        {R"({"action":"nav"})", K::Nav{NavChoice::Toggle}},
        {R"({"action":"theme"})", K::Theme{ThemeChoice::Toggle}},
        {R"({"action":"theme","value":"Dark"})", K::Theme{ThemeChoice::Dark}},
        {R"({"action":"search","query":"  low pass "})", K::Search{"  low pass "}},
        {R"({"action":"search"})", K::Search{""}},
        {R"({"action":"choose","index":2})", K::Choose{2}},
        {R"({"action":"figure","index":2})", K::Figure{ItemRef{ItemRef::Index{2}}}},
        {R"({"action":"figure","title":"2"})", K::Figure{ItemRef{ItemRef::Index{2}}}},
        {R"({"action":"enlarge","number":3})", K::Enlarge{ItemRef{ItemRef::Index{3}}}},
        {R"({"action":"reading","title":"Pole-zero plot"})",
         K::Reading{ItemRef{ItemRef::Title{"Pole-zero plot"}}}},
        {R"({"action":"open","path":"signal_processing/alias_frequency"})",
         K::Open{"signal_processing", "alias_frequency"}},
        {R"({"action":"open","model":"signal_processing","capability":"alias_frequency","path":"x"})",
         K::Open{"signal_processing", "alias_frequency"}},
        {R"({"action":"open","model":"signal_processing","capability":""})",
         K::Open{"signal_processing", std::nullopt}},
        {R"({"action":"find","input":""})", K::Find{""}},
        {R"({"action":"wait","ms":1500})", K::Wait{1500}},
        {R"({"action":"wait","ms":600000})", K::Wait{600000}},
        {R"({"action":"wait"})", K::WaitIdle{}},
        {R"({"action":"wait","ms":"1500"})", K::WaitIdle{}},
        {R"({"action":"wait","ms":2.5})", K::WaitIdle{}},
        {R"({"action":"wait","ms":-1})", K::WaitIdle{}},
        {R"({"action":"zoom"})", K::Zoom{std::nullopt, std::nullopt}},
        {R"({"action":"zoom","region":"out"})", K::Zoom{std::nullopt, std::nullopt}},
        {R"({"action":"zoom","region":"Out"})", K::Zoom{"Out", std::nullopt}},
        {R"({"action":"zoom","region":"answer","secs":2})", K::Zoom{"answer", 2.0f}},
        {R"({"action":"highlight","region":"search box","seconds":1.5})", K::Highlight{"search box", 1.5f}},
        {R"({"action":"highlight","region":""})", K::Highlight{"", std::nullopt}},
        {R"({"action":"caption"})", K::Caption{"", std::nullopt}},
        {R"({"action":"caption","text":"Sampling","seconds":0})", K::Caption{"Sampling", 0.0f}},
        {R"({"action":"title","title":"Aliasing","sub":"Part 1","chapter":false})",
         K::Title{"Aliasing", "Part 1", std::nullopt, std::nullopt, std::nullopt}},
        {R"({"action":"title","text":"Aliasing","say":"Welcome","chapter":true})",
         K::Title{"Aliasing", "", "Welcome", "Aliasing", std::nullopt}},
        {R"({"action":"title","title":"Aliasing","narrate":"  ","chapter":"Intro","secs":4})",
         K::Title{"Aliasing", "", std::nullopt, "Intro", 4.0f}},
        {R"({"action":"title","title":"Aliasing","chapter":null})",
         K::Title{"Aliasing", "", std::nullopt, std::nullopt, std::nullopt}},
        {R"({"action":"narrate","text":"Hello","caption":true})", K::Narrate{"Hello", "Hello", false}},
        {R"({"action":"say","say":"Hello","caption":"Hi","block":true})", K::Narrate{"Hello", "Hi", true}},
        {R"({"action":"narrate","text":"Hello","caption":false})", K::Narrate{"Hello", std::nullopt, false}},
        {R"({"action":"chapter","text":"Intro"})", K::Chapter{"Intro"}},
        {R"({"action":"state","file":""})", K::State{}},
        {R"({"action":"state","file":"s.json"})", K::State{"s.json"}},
        {R"({"action":"screenshot","path":"a.png","region":""})", K::Screenshot{"a.png", std::nullopt}},
        {R"({"action":"scroll","region":"answer","by":"down"})",
         K::Scroll{"answer", ScrollAmount{ScrollAmount::By{300}}}},
        {R"({"action":"scroll","region":"inputs","amount":-50})",
         K::Scroll{"inputs", ScrollAmount{ScrollAmount::By{-50}}}},
        {R"({"action":"resize","width":1600,"height":1000})", K::Resize{1600, 1000}},
        {R"({"action":"resize","width":1600.0,"height":1e3})", K::Resize{1600, 1000}},
        {R"({"action":"resize","size":"1600x1000"})", K::Resize{1600, 1000}},
        {R"({"action":"record","file":"lesson.mp4","fps":30})", K::RecordStart{"lesson.mp4", 30}},
        {R"({"action":"record start","file":""})", K::RecordStart{"", std::nullopt}},
        {R"({"action":"record","text":"stop"})", K::RecordStop{}},
        {R"({"action":"record stop"})", K::RecordStop{}},
        {R"({"action":"toggle theme"})", K::Theme{ThemeChoice::Toggle}},
        {R"({"action":"toggle","text":"theme"})", K::Theme{ThemeChoice::Toggle}},
        {R"({"action":"close","text":"reading"})", K::CloseReading{}},
        {R"({"action":"Copy Answer"})", K::CopyAnswer{}},
        {R"({"action":" home "})", K::Home{}}, // not a row of its own: read as a line
        {R"({"action":"compute","args":"now"})", K::Compute{}},
    };
    for (const KindRow &row : rows) {
        // Names the row in any failure below, since the assertions themselves are the same for
        // each row.
        SCOPED_TRACE(row.json);
        auto action = read(row.json);
        // Stops on a message, because the lines below dereference the action; the test then ends
        // and the later rows are not tried.
        ASSERT_TRUE(action.has_value()) << action.error();
        EXPECT_EQ(action->kind, row.kind);
        EXPECT_EQ(action->hold, std::nullopt);
        // The key "wait" is separate from the verb: {"action":"wait"} leaves this flag at its
        // default of true.
        EXPECT_TRUE(action->wait);
    }
}

// Messages are compared whole, so a change of wording has to be made here as well. They name the
// kind and not the alias that was typed: "plan" without text answers "intent needs", and "say"
// answers "narrate needs". An unknown verb is quoted together with its "text", as in "fly home".
TEST(ParseActionJson, Messages) {
    struct Row {
        const char *json;
        const char *message;
    };
    // A wrong "index" is refused even beside a good "title"; the fallback to the title needs the
    // key to be absent. Whole numbers go by spelling: 2.0 is no index and 30.0 no frame rate. An
    // fps given as a string is quoted with its JSON quotes, hence the doubled marks around 30. The
    // long run of nines for "ms" does not fit in 64 bits, yet counts as too long a wait and not as
    // the idle wait that 2.5 gives. Limits are inclusive: 600000 ms passes in ReadsObjects and
    // 600001 fails here.
    const Row rows[] = {
        {"42", "an action is a string or an object {\"action\": ...}"},
        {"null", "an action is a string or an object {\"action\": ...}"},
        {"[\"home\"]", "an action is a string or an object {\"action\": ...}"},
        {"{}", "the object has no \"action\""},
        {R"({"action":null})", "the object has no \"action\""},
        {R"({"action":42})", "unknown action \"42\" (docs/DESKTOP_AUTOMATION.md lists them)"},
        {R"({"action":"fly","text":"home"})",
         "unknown action \"fly home\" (docs/DESKTOP_AUTOMATION.md lists them)"},
        {R"("fly")", "unknown action \"fly\" (docs/DESKTOP_AUTOMATION.md lists them)"},
        {R"({"action":"do","text":"   "})", "intent needs \"text\""},
        {R"({"action":"plan"})", "intent needs \"text\""},
        {R"({"action":"ask","question":"   "})", "ask needs \"question\""},
        {R"({"action":"set","value":1})", "set needs \"input\""},
        {R"({"action":"set","input":"R1"})", "set needs \"value\""},
        {R"({"action":"set","input":"R1","value":null})", "set needs \"value\""},
        {R"({"action":"find"})", "find needs \"symbol\""},
        {R"({"action":"choose","index":0})", "choose needs \"index\" (from 1)"},
        {R"({"action":"choose","index":"2"})", "choose needs \"index\" (from 1)"},
        {R"({"action":"choose","index":2.0})", "choose needs \"index\" (from 1)"},
        {R"({"action":"choose"})", "choose needs \"index\" (from 1)"},
        {R"({"action":"figure","index":"2"})", "\"index\" is a whole number from 1"},
        {R"({"action":"figure","index":null,"title":"x"})", "\"index\" is a whole number from 1"},
        {R"({"action":"enlarge","number":-1})", "\"number\" is a whole number from 1"},
        {R"({"action":"reading","number":0})", "\"number\" is a whole number from 1"},
        {R"({"action":"figure"})", "give \"index\" (from 1) or \"title\""},
        {R"({"action":"figure","title":" "})", "give a number (from 1) or words of a title"},
        {R"({"action":"figure","name":"0"})", "numbers count from 1"},
        {R"({"action":"open"})", "open needs \"model\" (and \"capability\") or \"path\""},
        {R"({"action":"open","path":""})", "give a model, or model/capability"},
        {R"({"action":"wait","ms":600001})", "wait at most 600000 ms"},
        {R"({"action":"wait","ms":99999999999999999999999})", "wait at most 600000 ms"},
        {R"({"action":"zoom","region":"answer","seconds":601})", "\"seconds\" is 0 to 600"},
        {R"({"action":"caption","seconds":"2"})", "\"seconds\" is 0 to 600"},
        {R"({"action":"highlight","seconds":-1,"region":"a"})", "\"seconds\" is 0 to 600"},
        {R"({"action":"highlight"})", "highlight needs \"region\""},
        {R"({"action":"title","title":"  "})", "title needs \"title\""},
        {R"({"action":"title","title":"Aliasing","chapter":3})", "\"chapter\" is a title, or false"},
        {R"({"action":"narrate","text":"Hello","caption":1})", "\"caption\" is true, false or a text"},
        {R"({"action":"say"})", "narrate needs \"text\""},
        {R"({"action":"chapter","title":""})", "chapter needs \"title\""},
        {R"({"action":"screenshot","file":""})", "screenshot needs \"file\""},
        {R"({"action":"scroll","amount":3})", "scroll needs \"region\""},
        {R"({"action":"scroll","region":"answer"})", "scroll needs \"amount\""},
        {R"({"action":"scroll","region":"footer","amount":3})",
         "\"footer\" does not scroll: use one of navigation, home, model, answer, inputs, explanation"},
        {R"({"action":"resize","width":1600})", "resize needs \"width\" and \"height\" or \"size\""},
        {R"({"action":"resize","width":100,"height":100})",
         "100x100: the window is between 640x480 and 7680x4320"},
        {R"({"action":"record","file":"lesson.mp4","fps":"30"})", "\"\"30\"\": frames a second, 1 to 120"},
        {R"({"action":"record","file":"lesson.mp4","fps":30.0})", "\"30.0\": frames a second, 1 to 120"},
        {R"({"action":"record"})", "record start <file.mp4> [fps], or record stop"},
        {R"({"action":"theme","theme":"blue"})", "\"blue\": use dark, light or toggle"},
        {R"({"action":"tab"})", "\"\": use inputs, figures or explanation"},
        {R"({"action":"compute","hold":601})", "\"hold\" is seconds of video, 0 to 600"},
        {R"({"action":"compute","hold":null})", "\"hold\" is seconds of video, 0 to 600"},
        {R"({"action":"compute","hold":"2"})", "\"hold\" is seconds of video, 0 to 600"},
        {R"({"action":"compute","hold":1e400})", "\"hold\" is seconds of video, 0 to 600"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.json);
        auto action = read(row.json);
        // error() may be called on a failed result only, so a row that was accepted by mistake
        // ends the test here.
        ASSERT_FALSE(action.has_value());
        EXPECT_EQ(action.error(), row.message);
    }
}

// "hold" exists only in JSON; "wait": false is kept except for the two kinds that always settle.
TEST(ParseActionJson, HoldAndWait) {
    // The hold is optional because 0 and no hold are different results: the row with "hold":0
    // expects 0.0f, a row without the key nullopt.
    struct Row {
        const char *json;
        std::optional<float> hold;
        bool wait;
    };
    // The two kinds that ignore "wait":false are the screenshot and the idle wait. The same verb
    // with "ms":10 is a timed wait and keeps false, so the choice depends on the kind that was
    // read and not on the verb. A "wait" that is no boolean, such as "no", leaves the default true
    // without a message. The ends 0 and 600 of "hold" are both accepted; 601 fails in the Messages
    // table.
    const Row rows[] = {
        {R"({"action":"compute","hold":2})", 2.0f, true},
        {R"({"action":"compute","hold":0,"wait":false})", 0.0f, false},
        {R"({"action":"compute","hold":600})", 600.0f, true},
        {R"({"action":"state","wait":false})", std::nullopt, false},
        {R"({"action":"state","wait":"no"})", std::nullopt, true},
        {R"({"action":"screenshot","file":"a.jpg","wait":false})", std::nullopt, true},
        {R"({"action":"wait","wait":false})", std::nullopt, true},
        {R"({"action":"wait","ms":10,"wait":false})", std::nullopt, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.json);
        auto action = read(row.json);
        ASSERT_TRUE(action.has_value()) << action.error();
        // Exact comparison works for these rows, since 0, 2 and 600 have exact float values.
        EXPECT_EQ(action->hold, row.hold);
        EXPECT_EQ(action->wait, row.wait);
    }
}

TEST(JsonTextArg, FirstUsableKey) {
    quvo::Json object = parse(R"({"a":null,"b":[1],"c":1.50,"d":"x","e":false})");
    // "a" is null and "b" an array, so both are passed over, and "c" comes back as written, 1.50
    // and not 1.5.
    EXPECT_EQ(json_text_arg(object, {"a", "b", "c"}), "1.50");
    // The order of the key list decides, not the order in the object: "d" wins although "c" stands
    // before it there. A missing key is passed over like a null one.
    EXPECT_EQ(json_text_arg(object, {"missing", "d", "c"}), "x");
    // A false is a usable value and becomes its text; it must not be mistaken for an absent key.
    EXPECT_EQ(json_text_arg(object, {"e"}), "false");
    // With no usable key left the result is nullopt and not an empty string, so a caller can tell
    // an empty text from none.
    EXPECT_EQ(json_text_arg(object, {"a", "b"}), std::nullopt);
}

} // namespace
} // namespace kolvane
