// The procedure path through compute_json: given inputs read with their units or coerced, missing inputs
// asked for, whole numbers and conditions checked, the runner called, and the answer checked.
#include "model/engine.hpp"
#include "model/lib.hpp"
#include "runtime/py_json.hpp"

#include <quvo/value.hpp>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

namespace quvo {
namespace {

// Sends small JSON requests through compute_json against one embedded pack document and compares
// the replies, mostly as exact text. test_model parses the document once and attaches fake_runner;
// reply builds a request, calls compute_json and parses the answer; run_rows takes tables of cases
// through reply. Procedures marked native get their outputs from the runner, while the others are
// evaluated from the expressions in the document. Tests that need another runner change a copy of
// the shared model, so the cached one keeps its state. The expected texts depend on the symbols,
// units and meanings declared here, so an edit to the document can change many rows.
constexpr std::string_view kDoc = R"doc({
  "kinds": {
    "frequency": {"unit": "Hz", "dim": ["0", "0", "-1"]},
    "temperature": {"unit": "K", "dim": ["0", "0", "0", "0", "1"]},
    "temperature_difference": {"unit": "K", "dim": ["0", "0", "0", "0", "1"], "difference": true},
    "length": {"unit": "m", "dim": ["0", "1"]}
  },
  "relations": [],
  "procedures": [
    {"key": "echo", "name": "Echo", "method": "gives back its inputs", "primary": "y", "native": true,
     "assumptions": ["none"], "structured_example": "solve('echo', x='1')",
     "inputs": [
       {"symbol": "x", "kind": "number", "meaning": "a plain number", "type": "number", "required": false},
       {"symbol": "f", "kind": "frequency", "meaning": "a frequency", "type": "number", "required": false},
       {"symbol": "T", "kind": "temperature", "meaning": "a temperature", "type": "", "required": false},
       {"symbol": "dT", "kind": "temperature_difference", "meaning": "a step", "type": "number", "required": false},
       {"symbol": "k", "kind": "integer", "meaning": "a count", "type": "number", "required": false},
       {"symbol": "w", "kind": "widgets", "meaning": "an unknown kind", "type": "number", "required": false},
       {"symbol": "n", "kind": "number", "meaning": "an order", "type": "integer", "min": 0, "max": 8, "required": false},
       {"symbol": "N", "kind": "number", "meaning": "a size", "type": "integer", "required": false},
       {"symbol": "v", "kind": "number", "meaning": "samples", "type": "vector", "required": false},
       {"symbol": "m", "kind": "number", "meaning": "a matrix", "type": "matrix", "required": false},
       {"symbol": "g", "kind": "number", "meaning": "a graph", "type": "edges", "required": false},
       {"symbol": "c", "kind": "number", "meaning": "a filter", "type": "choice", "choices": ["lowpass", "highpass"], "required": false},
       {"symbol": "t", "kind": "number", "meaning": "a label", "type": "text", "required": false},
       {"symbol": "res", "kind": "number", "meaning": "the residual", "type": "number", "required": false}
     ],
     "outputs": [{"symbol": "first", "kind": "length", "meaning": "the first output"},
                 {"symbol": "y", "kind": "frequency", "meaning": "the echo"}]},
    {"key": "needs", "name": "Needs", "method": "m", "primary": "y", "native": true,
     "structured_example": "solve('needs', a='1 m', b='2')",
     "inputs": [
       {"symbol": "a", "kind": "length", "meaning": "first length", "type": "number"},
       {"symbol": "opt", "kind": "number", "meaning": "optional", "type": "number", "required": false},
       {"symbol": "b", "kind": "number", "meaning": "second number", "type": "number"}
     ],
     "outputs": [{"symbol": "y", "kind": "number", "meaning": "one"}]},
    {"key": "formula", "name": "Formula", "method": "s = a + b", "primary": "s", "native": false,
     "inputs": [
       {"symbol": "a", "kind": "length", "meaning": "a", "type": "number"},
       {"symbol": "b", "kind": "length", "meaning": "b", "type": "number", "required": false},
       {"symbol": "mode", "kind": "number", "meaning": "mode", "type": "choice", "choices": ["fast"], "required": false},
       {"symbol": "vec", "kind": "number", "meaning": "vec", "type": "vector", "required": false}
     ],
     "conditions": [{"text": "a > b", "diff": {"+": [{"s": "a"}, {"*": [{"n": -1}, {"s": "b"}]}]}, "op": ">"}],
     "outputs": [{"symbol": "s", "kind": "length", "meaning": "the sum", "expr": {"+": [{"s": "a"}, {"s": "b"}]}},
                 {"symbol": "tiny", "kind": "number", "meaning": "a small number", "expr": {"f": "exp", "a": [{"*": [{"n": -1}, {"s": "a"}]}]}}],
     "equations": [{"lhs": {"s": "s"}, "rhs": {"+": [{"s": "a"}, {"s": "b"}]}}]},
    {"key": "rooted", "name": "Rooted", "method": "r = sqrt(-a)", "primary": "r", "native": false,
     "inputs": [{"symbol": "a", "kind": "number", "meaning": "a", "type": "number"}],
     "outputs": [{"symbol": "r", "kind": "number", "meaning": "root", "expr": {"^": [{"*": [{"n": -1}, {"s": "a"}]}, {"q": [1, 2]}]}},
                 {"symbol": "none", "kind": "number", "meaning": "no formula"}]},
    {"key": "wrong_equation", "name": "Wrong", "method": "m", "primary": "s", "native": false,
     "inputs": [{"symbol": "a", "kind": "number", "meaning": "a", "type": "number"}],
     "outputs": [{"symbol": "s", "kind": "number", "meaning": "s", "expr": {"s": "a"}}],
     "equations": [{"lhs": {"s": "s"}, "rhs": {"+": [{"s": "a"}, {"n": 1}]}}]},
    {"key": "unhandled", "name": "Unhandled", "method": "m", "primary": "y", "native": true,
     "outputs": [{"symbol": "y", "kind": "number", "meaning": "y"}]}
  ]
})doc";

// Gives back every given input as an output, in a fixed order, as the pack's wrapper writes them.
ProcedureResult fake_runner(std::string_view key, const ProcedureInputs &inputs) {
    // The inputs play no part in this answer. What matters for this procedure is which inputs are
    // asked for before the runner is reached.
    if (key == "needs")
        return ProcedureResult::solved({{"y", Json::integer(1)}}, 0.0);
    // Any other key is reported as not handled. The procedure "unhandled" is native, so it arrives
    // here, and MissingRunner expects that to become an internal error.
    if (key != "echo")
        return ProcedureResult::not_handled();
    // Gives only the bare reason; the reply adds the procedure's name in front and the input as
    // typed behind, as in "Echo: x must not be negative, got x='-1.5E+2'." std::get throws on
    // another payload type, so x must stay declared as a number.
    if (auto x = inputs.find("x"); x != inputs.end() && std::get<double>(x->second.payload) < 0) {
        return ProcedureResult::invalid("x must not be negative");
    }
    // A vector keeps the order of insertion, and that order is the one in which "values" lists the
    // outputs.
    std::vector<std::pair<std::string, Json>> outputs;
    // The list follows the declaration order in kDoc, so replies do not depend on the order of the
    // request. "res" is left out on purpose: it steers the residual, and so shows up under "si"
    // but not under "values". None of these symbols is a declared output, which is why their rows
    // expect an empty unit, even for a frequency.
    for (const char *symbol : {"x", "f", "T", "dT", "k", "w", "n", "N", "v", "m", "g", "c", "t"}) {
        if (auto it = inputs.find(symbol); it != inputs.end()) {
            outputs.emplace_back(symbol, value_to_json(value_from_input(it->second)));
        }
    }
    // Given as number text so that "values" can be seen to keep the spelling 2.50, while the
    // separate "value" member holds the double and is written 2.5.
    outputs.emplace_back("y", Json::number_text("2.50"));
    // Zero passes the check, so a request gets a failing residual only by giving "res" itself.
    double residual = 0.0;
    if (auto r = inputs.find("res"); r != inputs.end())
        residual = std::get<double>(r->second.payload);
    return ProcedureResult::solved(std::move(outputs), residual);
}

const PackModel &test_model() {
    // Built on the first call and shared by the tests from then on. It is const because a change
    // made by one test would otherwise reach the others.
    static const PackModel model = [] {
        auto m = load_pack_model(kDoc);
        // An ASSERT macro cannot be used here, since it returns without a value and this lambda
        // must return a model. After a failed load the expectation prints the loader's error and
        // an empty model is used instead.
        EXPECT_TRUE(m.has_value()) << (m ? "" : m.error());
        PackModel out = m ? std::move(*m) : PackModel();
        // Native procedures need this: a model whose runner is null answers them with an internal
        // error.
        out.run = fake_runner;
        return out;
    }();
    return model;
}

// Takes the inputs as raw JSON, so a caller can pass an object or, where order and repeats matter,
// an array of pairs. The key is inserted without escaping and must not contain quotes or
// backslashes.
Json reply(std::string_view key, std::string_view inputs, const PackModel &model = test_model()) {
    // Doubled braces are literal ones in fmt. Key echo with inputs {"x":1} gives
    // {"key":"echo","inputs":{"x":1}}.
    std::string request = fmt::format(R"({{"key":"{}","inputs":{}}})", key, inputs);
    auto parsed = json_parse(compute_json(model, request));
    EXPECT_TRUE(parsed.has_value());
    return parsed ? *parsed : Json();
}

// Tells a member that is missing from one that is null: the first gives <absent>, the second the
// text null. The marker is not valid JSON, so no written member can equal it; a string with the
// same letters would come out in quotes.
std::string member_text(const Json &reply, std::string_view name) {
    const Json *m = reply.find(name);
    return m ? json_write(*m) : "<absent>";
}

// One request and its expected reply. The outcome is stored without quotes, which run_rows adds,
// and the message is the decoded string, not its JSON form.
struct Row {
    const char *name;
    const char *key;
    const char *inputs;
    const char *outcome;
    const char *message;
    const char *values; // the "values" member as written, or "<absent>"
};

void run_rows(const std::vector<Row> &rows) {
    for (const Row &row : rows) {
        // Names the row in each failure message. The checks below are EXPECTs, so one failing row
        // does not keep the later ones from running.
        SCOPED_TRACE(row.name);
        Json r = reply(row.key, row.inputs);
        EXPECT_EQ(member_text(r, "outcome"), fmt::format("\"{}\"", row.outcome));
        // A solved reply carries a message too, an empty one, so this lookup applies to every row.
        EXPECT_EQ(r.find("message")->as_string(), row.message);
        // Comparing text instead of numbers also fixes the spelling: 25.0 and 25 are different
        // results here.
        EXPECT_EQ(member_text(r, "values"), row.values);
    }
}

// Numbers without a quantity kind: fractions, blanks anywhere, JSON booleans; no non-finite value.
TEST(ProcedurePath, PlainNumbers) {
    // Blanks are dropped before reading, so "2 5" is 25, and a fraction is divided out, so "1/4"
    // is 0.25. "Too large" is kept for finite texts whose value overflows: 1e300/1e-300 would be
    // 1e600, past 1.8e308. Texts such as "inf/2" or "1/0" are instead called not a number. An
    // overflowing JSON number has lost its spelling, so its message shows nan without quotes. The
    // kind of w is not among the declared kinds, and it is read like a plain number.
    run_rows({
        {"fraction", "echo", R"({"x":"1/4"})", "SOLVED", "", R"([["x",0.25,""],["y",2.50,"Hz"]])"},
        {"blank inside", "echo", R"({"x":"2 5"})", "SOLVED", "", R"([["x",25.0,""],["y",2.50,"Hz"]])"},
        {"json true", "echo", R"({"x":true})", "SOLVED", "", R"([["x",1.0,""],["y",2.50,"Hz"]])"},
        {"exponent", "echo", R"({"x":"-1.5E+2"})", "INVALID_INPUT",
         "Echo: x must not be negative, got x='-1.5E+2'.",
         "<absent>"},
        {"decimal comma", "echo", R"({"x":"1,5"})", "INVALID_INPUT", "x='1,5' is not a number.", "<absent>"},
        {"inf", "echo", R"({"x":"inf"})", "INVALID_INPUT", "x='inf' is not a number.", "<absent>"},
        {"overflowing text", "echo", R"({"x":"1e400"})", "INVALID_INPUT",
         "x='1e400' is too large: beyond the largest number this program can represent (about 1.8e308).",
         "<absent>"},
        {"overflowing quotient", "echo", R"({"x":"1e300/1e-300"})", "INVALID_INPUT",
         "x='1e300/1e-300' is too large: beyond the largest number this program can represent (about "
         "1.8e308).",
         "<absent>"},
        {"nan", "echo", R"({"x":"nan"})", "INVALID_INPUT", "x='nan' is not a number.", "<absent>"},
        {"division by zero", "echo", R"({"x":"1/0"})", "INVALID_INPUT", "x='1/0' is not a number.",
         "<absent>"},
        {"infinite quotient", "echo", R"({"x":"inf/2"})", "INVALID_INPUT", "x='inf/2' is not a number.",
         "<absent>"},
        {"overflowing json number", "echo", R"({"x":1e400})", "INVALID_INPUT", "x=nan is not a number.",
         "<absent>"},
        {"array", "echo", R"({"x":[1]})", "INVALID_INPUT", "x=[1] is not a number.", "<absent>"},
        {"unknown kind read plain", "echo", R"({"w":"3/2"})", "SOLVED", "",
         R"([["w",1.5,""],["y",2.50,"Hz"]])"},
    });
}

// Quantities: a number and a unit of the kind's dimension, converted to SI; offsets only for absolute kinds.
TEST(ProcedurePath, Quantities) {
    // A prefix scales the number: ".5e1kHz" is 5 times 1000, so 5000. The offset depends on the
    // kind: 25 degC is 25 + 273.15 = 298.15 for T, but stays 25 for dT, whose kind is marked as a
    // difference. The limit applies after scaling as well, since 1e308 kHz would be 1e311 Hz. A
    // known unit of the wrong dimension gets a different message from an unreadable text. The
    // integer kind of k only checks for a whole number; the value stays a double and is written
    // 4.0.
    run_rows({
        {"kilohertz", "echo", R"({"f":"7 kHz"})", "SOLVED", "", R"([["f",7000.0,""],["y",2.50,"Hz"]])"},
        {"bare number in SI", "echo", R"({"f":7})", "SOLVED", "", R"([["f",7.0,""],["y",2.50,"Hz"]])"},
        {"no blank", "echo", R"({"f":".5e1kHz"})", "SOLVED", "", R"([["f",5000.0,""],["y",2.50,"Hz"]])"},
        {"celsius", "echo", R"({"T":"25 degC"})", "SOLVED", "", R"([["T",298.15,""],["y",2.50,"Hz"]])"},
        {"celsius difference", "echo", R"({"dT":"25 degC"})", "SOLVED", "",
         R"([["dT",25.0,""],["y",2.50,"Hz"]])"},
        {"wrong dimension", "echo", R"({"f":"3 m"})", "INVALID_INPUT",
         "f is a frequency: its unit must be like Hz, not 'm'.", "<absent>"},
        {"underscore shown as blank", "echo", R"({"dT":"3 s"})", "INVALID_INPUT",
         "dT is a temperature difference: its unit must be like K, not 's'.", "<absent>"},
        {"unit first", "echo", R"({"f":"kHz 7"})", "INVALID_INPUT",
         "cannot read f='kHz 7': give a number and a unit of frequency (e.g. '3 Hz').", "<absent>"},
        {"unknown unit", "echo", R"({"f":"7 parsecs"})", "INVALID_INPUT",
         "cannot read f='7 parsecs': give a number and a unit of frequency (e.g. '3 Hz').", "<absent>"},
        {"nan text", "echo", R"({"f":"nan Hz"})", "INVALID_INPUT",
         "cannot read f='nan Hz': give a number and a unit of frequency (e.g. '3 Hz').", "<absent>"},
        {"overflowing json number", "echo", R"({"f":1e400})", "INVALID_INPUT", "f=nan is not a number.",
         "<absent>"},
        {"overflow on scaling", "echo", R"({"f":"1e308 kHz"})", "INVALID_INPUT",
         "f='1e308 kHz' is too large: beyond the largest number this program can represent (about 1.8e308).",
         "<absent>"},
        {"overflowing text", "echo", R"({"f":"-1e400 Hz"})", "INVALID_INPUT",
         "f='-1e400 Hz' is too large: beyond the largest number this program can represent (about 1.8e308).",
         "<absent>"},
        {"infinity with a unit", "echo", R"({"f":"inf Hz"})", "INVALID_INPUT",
         "cannot read f='inf Hz': give a number and a unit of frequency (e.g. '3 Hz').", "<absent>"},
        {"whole number kind", "echo", R"({"k":"2.5"})", "INVALID_INPUT", "Echo: k must be a whole number.",
         "<absent>"},
        {"whole number kind ok", "echo", R"({"k":"4"})", "SOLVED", "", R"([["k",4.0,""],["y",2.50,"Hz"]])"},
    });
}

// Inputs of the other types go through coercion, and its messages end the solve.
TEST(ProcedurePath, CoercedInputs) {
    // The symbols n and N are separate inputs, and only n has bounds, 0 to 8. Exponents are
    // accepted when the result is whole, so "1e3" becomes 1000 and is written without a decimal
    // point, unlike k above. In a vector cell the comma is dropped and "2,5" gives 25.0, whereas
    // the plain number "1,5" is refused. A choice is trimmed and lowercased before it is matched.
    // The last row also lacks the required b, yet the undeclared z is reported, so names are
    // checked before missing inputs are asked for.
    run_rows({
        {"integer exponent", "echo", R"({"n":"1e0"})", "SOLVED", "", R"([["n",1,""],["y",2.50,"Hz"]])"},
        {"integer with an exponent", "echo", R"({"N":"1e3"})", "SOLVED", "",
         R"([["N",1000,""],["y",2.50,"Hz"]])"},
        {"integer from a whole json float", "echo", R"({"N":-3.0})", "SOLVED", "",
         R"([["N",-3,""],["y",2.50,"Hz"]])"},
        {"integer too large", "echo", R"({"N":"99999999999999999999"})", "INVALID_INPUT",
         "N: expected a whole number written exactly, got '99999999999999999999'.", "<absent>"},
        {"integer not exact", "echo", R"({"n":"2.5"})", "INVALID_INPUT",
         "n: expected a whole number written exactly, got '2.5'.", "<absent>"},
        {"integer bound", "echo", R"({"n":9})", "INVALID_INPUT", "n: must be at most 8, got 9.", "<absent>"},
        {"vector cells", "echo", R"({"v":[1,"2,5"]})", "SOLVED", "",
         R"([["v",[1.0,25.0],""],["y",2.50,"Hz"]])"},
        {"matrix single bracket", "echo", R"({"m":"[1 2; 3 4]"})", "INVALID_INPUT",
         "m: '[1' is not a number.", "<absent>"},
        {"matrix", "echo", R"({"m":"[[1, 2], [3, 4]]"})", "SOLVED", "",
         R"([["m",[[1.0,2.0],[3.0,4.0]],""],["y",2.50,"Hz"]])"},
        {"edges weights", "echo", R"({"g":"A-B 4; B-C"})", "INVALID_INPUT",
         "g: give a weight for every edge or for none.", "<absent>"},
        {"edges", "echo", R"({"g":"A-B 4; B-C 1"})", "SOLVED", "",
         R"([["g",[["A","B",4.0],["B","C",1.0]],""],["y",2.50,"Hz"]])"},
        {"edges mismatch", "echo", R"({"g":5})", "INVALID_INPUT", "g: expected a edges, got 5.", "<absent>"},
        {"choice", "echo", R"({"c":" HighPass"})", "SOLVED", "", R"([["c","highpass",""],["y",2.50,"Hz"]])"},
        {"text", "echo", R"({"t":7})", "INVALID_INPUT", "t: expected text, got 7.", "<absent>"},
        {"not declared", "needs", R"({"a":"1 m","z":1})", "INVALID_INPUT",
         "'z' is not an input of needs. It takes: a (first length), opt (optional), b (second number).",
         "<absent>"},
    });
}

// The first bad input in request order decides; a repeated input keeps its first place and last value.
TEST(ProcedurePath, RequestOrder) {
    // Both entries are bad, and the reply speaks of z because it comes first.
    Json r = reply("echo", R"([["z",1],["x","bad"]])");
    EXPECT_TRUE(r.find("message")->as_string().starts_with("'z' is not an input of echo."));

    // The second f replaces 1 kHz by 3 kHz but keeps the first position, so "si" starts with f at
    // 3000. "values" starts with x, because its order comes from fake_runner and not from the
    // request.
    r = reply("echo", R"([["f","1 kHz"],["x",2],["f","3 kHz"]])");
    EXPECT_EQ(member_text(r, "si"), R"([["f",3000.0],["x",2.0]])");
    EXPECT_EQ(member_text(r, "values"), R"([["x",2.0,""],["f",3000.0,""],["y",2.50,"Hz"]])");
}

// Missing required inputs are named with their meanings and the worked example.
TEST(ProcedurePath, NeedsInput) {
    Json r = reply("needs", "{}");
    // The whole reply is compared, so this also fixes the member order and shows that no "si" or
    // "solved_for" is sent while inputs are missing. The optional input opt is not asked for.
    EXPECT_EQ(json_write(r),
              R"({"outcome":"NEEDS_INPUT","message":"needs needs a, b (first length; second number). )"
              R"(Example: solve('needs', a='1 m', b='2').","value":null,"unit":null})");
    r = reply("needs", R"({"b":"2"})");
    EXPECT_EQ(r.find("message")->as_string(),
              "needs needs a (first length). Example: solve('needs', a='1 m', b='2').");
    // With both given the solve goes ahead: 3 cm is stored as 0.03, and "si" keeps the order of
    // the request, b before a.
    r = reply("needs", R"({"b":"2","a":"3 cm"})");
    EXPECT_EQ(member_text(r, "outcome"), R"("SOLVED")");
    EXPECT_EQ(member_text(r, "si"), R"([["b",2.0],["a",0.03]])");
}

// The runner's residual: at most 1e-9 passes; above it, or NaN, withholds the value and the outputs.
TEST(ProcedurePath, ResidualCheck) {
    // Exactly on the limit, which must still pass.
    Json ok = reply("echo", R"({"x":1,"res":1e-9})");
    // The unit and "solved_for" belong to the primary output y, but "phrase" is the meaning of the
    // first declared output. For this procedure "equation" carries the method text.
    EXPECT_EQ(
        json_write(ok),
        R"({"outcome":"SOLVED","message":"","value":2.5,"unit":"Hz","solved_for":"y",)"
        R"("si":[["x",1.0],["res",1e-9]],"values":[["x",1.0,""],["y",2.50,"Hz"]],"target":"y",)"
        R"("phrase":"the first output","assumptions":["none"],"name":"Echo","equation":"gives back its inputs"})");
    // Twice the limit: "value" turns null and "values" disappears, while the unit, the inputs used
    // and the descriptive members stay.
    EXPECT_EQ(
        json_write(reply("echo", R"({"x":1,"res":2e-9})")),
        R"({"outcome":"INTERNAL_ERROR","message":"I computed a value but it did not pass the checks, so I )"
        R"(am not showing it.","value":null,"unit":"Hz","solved_for":"y","si":[["x",1.0],)"
        R"(["res",2e-9]],"target":"y","phrase":"the first output","assumptions":["none"],)"
        R"("name":"Echo","equation":"gives back its inputs"})");
    // A NaN residual can only come from the runner itself.
    PackModel nan_model = test_model();
    // Every ordered comparison with NaN is false, so a check that only asked whether the residual
    // exceeds 1e-9 would let this one through.
    nan_model.run = [](std::string_view, const ProcedureInputs &) {
        return ProcedureResult::solved({{"y", Json::integer(1)}}, std::nan(""));
    };
    Json r = reply("echo", R"({"x":1})", nan_model);
    EXPECT_EQ(member_text(r, "outcome"), R"("INTERNAL_ERROR")");
    EXPECT_EQ(member_text(r, "value"), "null");
    EXPECT_EQ(member_text(r, "values"), "<absent>");
    // The inputs used are still reported, as with a residual that is merely too large.
    EXPECT_EQ(member_text(r, "si"), R"([["x",1.0]])");
}

// A primary output that is not a finite number is solved without a value.
TEST(ProcedurePath, PrimaryNotANumber) {
    // Hides the outer Row inside this test. The cases differ in what the runner returns, not in
    // the request, so each holds a Json output.
    struct Row {
        const char *name;
        Json primary;
        const char *value;
    };
    // The text "3" is not converted to a number, and 1e400 is valid JSON but does not fit a
    // double, so both give null. The integer 7 does fit and comes out as 7.0.
    const Row rows[] = {
        {"list", Json::array({Json::integer(1)}), "null"},
        {"text", Json::string("3"), "null"},
        {"beyond the double range", Json::number_text("1e400"), "null"},
        {"integer", Json::integer(7), "7.0"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PackModel m = test_model();
        // The lambda holds row by reference. That is valid because the model copy and the call to
        // reply both end within the same iteration.
        m.run = [&](std::string_view, const ProcedureInputs &) {
            return ProcedureResult::solved({{"y", row.primary}}, 0.0);
        };
        Json r = reply("echo", "{}", m);
        EXPECT_EQ(member_text(r, "outcome"), R"("SOLVED")");
        EXPECT_EQ(member_text(r, "value"), row.value);
        // The output itself is passed on unchanged even when "value" is null, so 1e400 still
        // appears here as written.
        EXPECT_EQ(member_text(r, "values"), "[[\"y\"," + json_write(row.primary) + ",\"Hz\"]]");
    }
}

// Answers kept for the figures carry the inputs as used: numbers in SI first, then the texts.
TEST(ProcedurePath, InputsUsed) {
    // The parsed reply is not needed; the call is made because it sets the answer read through
    // last_answer below.
    reply("echo", R"({"t":"label","f":"2 kHz","c":"lowpass","x":3})");
    // Must be fatal, because the next line dereferences the optional. The size check below is
    // fatal for the same reason, as four elements are then indexed.
    ASSERT_TRUE(last_answer().has_value());
    const std::vector<UsedInput> &used = last_answer()->answer.inputs_used;
    ASSERT_EQ(used.size(), 4u);
    // The request names t, f, c, x, so the numbers come as f, then x: request order, although x is
    // declared before f.
    EXPECT_EQ(used[0].symbol, "f");
    // The unit is that of the converted value: 2 kHz is kept as 2000 with Hz.
    EXPECT_EQ(used[0].unit, "Hz");
    EXPECT_EQ(used[0].value, 2000.0);
    EXPECT_EQ(used[1].symbol, "x");
    EXPECT_EQ(used[1].unit, "");
    EXPECT_EQ(used[2].symbol, "c"); // declaration order, not request order
    EXPECT_EQ(used[2].text, "lowpass");
    // A text input has no number, and NaN marks that. It needs isnan, because NaN does not compare
    // equal even to itself.
    EXPECT_TRUE(std::isnan(used[2].value));
    EXPECT_EQ(used[3].symbol, "t");
}

// Procedures computed from their formulas: conditions first, then each output, then the equations.
TEST(ProcedurePath, FormulaProcedures) {
    // With a = 3 and b = 1 the condition's difference is 2, so it holds, s is 4 and tiny is
    // exp(-3). Without b the condition counts as not met. The vector row lacks a as well, yet the
    // unsupported type is reported first. For a = 1000, exp(-1000) is about 10^-434.3, given as
    // 1e-435; for 1e300 the exponent itself has 300 digits. In rooted, a = -4 gives r = 2, and the
    // solve then fails on the output that has no expression. In wrong_equation, s is 2 but the
    // equation demands 3.
    run_rows({
        {"sum", "formula", R"({"a":"3 m","b":"1 m"})", "SOLVED", "",
         R"([["s",4.0,"m"],["tiny",0.049787068367863944,""]])"},
        {"condition", "formula", R"({"a":"1 m","b":"3 m"})", "INVALID_INPUT",
         "Formula: the condition a > b does not hold for these inputs.", "<absent>"},
        {"condition without its value", "formula", R"({"a":"1 m"})", "INVALID_INPUT",
         "Formula: the condition a > b does not hold for these inputs.", "<absent>"},
        {"choice is coerced", "formula", R"({"a":"3 m","b":"1 m","mode":"FAST"})", "SOLVED", "",
         R"([["s",4.0,"m"],["tiny",0.049787068367863944,""]])"},
        {"other types refused", "formula", R"({"vec":"1 2"})", "INVALID_INPUT",
         "vec: a vector input is not supported by this build.", "<absent>"},
        {"underflow", "formula", R"({"a":"1000 m","b":"1 m"})", "INVALID_INPUT",
         "Formula: with these inputs, tiny comes out at about 1e-435, smaller than the smallest number this "
         "program "
         "can represent (about 1e-308): it is effectively zero.",
         "<absent>"},
        {"underflow beyond any 64-bit exponent", "formula", R"({"a":"1e300 m","b":"1 m"})", "INVALID_INPUT",
         "Formula: with these inputs, tiny comes out at about "
         "1e-43429448190325181143789400697309449097366106358842447273851912000778153643605641670516627670386051"
         "5368593875695959686618830322811639513758260618986153464993988600852673692662044346873704310218370078"
         "482472338581523758835037290072713334571960143464094043188137284206430493687739598200825586153806626"
         "816, smaller than the smallest number this program can represent (about 1e-308): it is effectively "
         "zero.",
         "<absent>"},
        {"no real value", "rooted", R"({"a":4})", "INVALID_INPUT",
         "Rooted: r has no real value for these inputs.", "<absent>"},
        {"output without formula", "rooted", R"({"a":-4})", "INTERNAL_ERROR",
         "Internal error: this is a defect in the engine, not a property of your question. Please report it "
         "with "
         "the question.",
         "<absent>"},
        {"equation not met", "wrong_equation", R"({"a":2})", "INTERNAL_ERROR",
         "I computed a value but it did not pass the checks, so I am not showing it.", "<absent>"},
    });
}

// A procedure the runner does not handle, or a pack without a runner, is an engine defect.
TEST(ProcedurePath, MissingRunner) {
    const char *internal = "Internal error: this is a defect in the engine, not a property of your question. "
                           "Please report it with the "
                           "question.";
    // This procedure declares no inputs, so nothing is asked for and the request goes straight to
    // the runner, which does not handle it.
    EXPECT_EQ(reply("unhandled", "{}").find("message")->as_string(), internal);
    PackModel no_runner = test_model();
    // Clears the runner on the copy only, so the same request that test_model can answer now
    // fails.
    no_runner.run = nullptr;
    Json r = reply("echo", R"({"x":1})", no_runner);
    EXPECT_EQ(member_text(r, "outcome"), R"("INTERNAL_ERROR")");
    EXPECT_EQ(r.find("message")->as_string(), internal);
    // Unlike a failed residual check, this error does not report the inputs used.
    EXPECT_EQ(member_text(r, "si"), "<absent>");
}

} // namespace
} // namespace quvo
