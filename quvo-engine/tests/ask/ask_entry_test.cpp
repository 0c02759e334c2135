// Questions in words end to end on small formula models: the result's shapes and key orders, the
// choice among readings, the formula reader's notes and placings, and the diagnostic lines.
#include "ask/ask_entry.hpp"
#include "ask/ask_formulas.hpp"
#include "ask/ask_result.hpp"

#include <quvo/json.hpp>
#include <quvo/model.hpp>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace quvo {
namespace {

// E = m*v^2/2 under a key, a name and extra relation members.
std::string kinetic(std::string_view key, std::string_view name, std::string_view extra = "") {
    // Doubled braces are fmt's escape for single ones, so the bare {} take the key, the name and
    // the extra members. The extra text lands between two members and must bring its own trailing
    // comma. The one solved form gives E as 0.5*m*v^2, and the residual terms state the same law
    // as E - 0.5*m*v^2.
    return fmt::format(
        R"({{"key": "{}", "name": "{}", "equation": "E = m*v^2/2", "lhs": "E", "dimensions_consistent": true,
            "order": ["E", "m", "v"], {}
            "symbols": {{"E": {{"kind": "energy", "role": "kinetic", "desc": "kinetic energy of the body"}},
                        "m": {{"kind": "mass", "desc": "mass of the body"}},
                        "v": {{"kind": "speed", "desc": "speed of the body"}}}},
            "forms": {{"E": [{{"form": {{"*": [{{"n": 0.5}}, {{"s": "m"}}, {{"^": [{{"s": "v"}}, {{"n": 2}}]}}]}},
                               "terms": [], "bounded_terms": []}}]}},
            "residual_terms": [{{"s": "E"}}, {{"*": [{{"n": -0.5}}, {{"s": "m"}}, {{"^": [{{"s": "v"}}, {{"n": 2}}]}}]}}],
            "residual_bounded": []}})",
        key, name, extra);
}

// A relation with symbols only: read, never solved here.
std::string bare(std::string_view key, std::string_view name, std::string_view order,
                 std::string_view symbols, std::string_view extra = "") {
    // The order and symbols are pasted inside brackets and braces that are already here, so
    // callers pass just the contents. Extra members must end with a comma. With forms and
    // residuals empty there is nothing to solve with.
    return fmt::format(R"({{"key": "{}", "name": "{}", "order": [{}], "symbols": {{{}}}, "forms": {{}}, {}
                            "residual_terms": [], "residual_bounded": []}})",
                       key, name, order, symbols, extra);
}

// The exponents stand for mass, length and time in that order, and trailing zeros are left out:
// speed is 0, 1, -1 and mass is just 1. The reader places stated values by these dimensions, so "4
// m/s" can go to a speed but not to a mass.
constexpr std::string_view kKinds = R"("kinds": {
    "energy": {"unit": "J", "dim": ["1", "2", "-2"]},
    "mass": {"unit": "kg", "dim": ["1"]},
    "speed": {"unit": "m/s", "dim": ["0", "1", "-1"]},
    "length": {"unit": "m", "dim": ["0", "1"]},
    "acceleration": {"unit": "m/s^2", "dim": ["0", "1", "-2"]},
    "time": {"unit": "s", "dim": ["0", "0", "1"]},
    "power": {"unit": "W", "dim": ["1", "2", "-3"]}
})";

// Each phrase a question may ask for maps to a kind and a role. The role plain accepts symbols of
// any role, so "energy" fits kinetic and potential energy alike, while "kinetic energy" fits just
// the first. Words such as momentum are left out on purpose by the cases that need an unnamed
// quantity.
constexpr std::string_view kLabels = R"("labels": {
    "kinetic energy": ["energy", "kinetic"], "potential energy": ["energy", "potential"],
    "energy": ["energy", "plain"], "mass": ["mass", "plain"], "speed": ["speed", "plain"],
    "velocity": ["speed", "plain"], "height": ["length", "plain"]
})";

// Pieces of JSON text that load() pastes into the model without quoting. The labels piece carries
// its own member name, while terms and forms are values alone.
struct Doc {
    std::vector<std::string> relations;
    std::string terms = "{}";
    std::string forms = "[]";
    std::string labels = std::string(kLabels);
};

// A document that does not load is reported with the loader's message and gives an empty model, so
// the test goes on to fail on its checks and does not read a missing value.
PackModel load(const Doc &doc) {
    std::string text = fmt::format(R"({{"model": "fixture", "version": "1", {}, {}, "terms": {}, "forms": {},
                                        "relations": [{}]}})",
                                   kKinds, doc.labels, doc.terms, doc.forms, fmt::join(doc.relations, ", "));
    auto m = load_pack_model(text);
    EXPECT_TRUE(m.has_value()) << (m ? "" : m.error());
    return m ? std::move(*m) : PackModel();
}

// Built at the first call and then shared, so the reference stays valid for the whole run and
// tests must not change the model.
const PackModel &kinetic_model() {
    static const PackModel model = load({{kinetic("kinetic", "Kinetic energy of a moving body")}});
    return model;
}

// The result of ask() is text. Parsing it lets tests check single members; those that pin the
// whole text call ask() directly.
Json reply(const PackModel &model, std::string_view question) {
    auto parsed = json_parse(ask(model, question));
    EXPECT_TRUE(parsed.has_value()) << question;
    return parsed ? std::move(*parsed) : Json();
}

// Gives the keys in their written order, so a comparison fails when a member moves as well as when
// one is added or lost.
std::vector<std::string> keys_of(const Json &object) {
    std::vector<std::string> out;
    for (const JsonMember &m : object.as_object())
        out.push_back(m.key);
    return out;
}

// An absent member and one that is not a string both give the marker, so a failed check prints
// readable text and no null pointer is followed.
std::string text_at(const Json &object, std::string_view ptr) {
    const Json *found = object.pointer(ptr);
    return found && found->is_string() ? found->as_string() : "<missing>";
}

using Keys = std::vector<std::string>;

TEST(AskFormulas, KineticEnergySolvedThroughTheRelation) {
    // The label "kinetic energy" picks E, and the two values go to m and v by their dimensions.
    // The form then gives 0.5 * 3 * 4^2 = 24 J.
    Json r = reply(kinetic_model(), "A 3 kg object moves at 4 m/s. What is its kinetic energy?");
    EXPECT_EQ(keys_of(r), (Keys{"capability", "name", "kind", "inputs", "target", "request", "reading",
                                "outcome", "message", "answer"}));
    // Inputs keep the wording of the question with its units; nothing is converted to plain
    // numbers before the request is made.
    EXPECT_EQ(json_write(*r.find("inputs")), R"({"m":"3 kg","v":"4 m/s"})");
    EXPECT_EQ(json_write(*r.find("request")),
              R"({"key":"kinetic","inputs":{"m":"3 kg","v":"4 m/s"},"target":"E"})");
    EXPECT_EQ(text_at(r, "/kind"), "formula");
    EXPECT_EQ(text_at(r, "/target"), "E");
    EXPECT_EQ(text_at(r, "/reading"), "reader");
    EXPECT_EQ(text_at(r, "/outcome"), "SOLVED");
    EXPECT_EQ(text_at(r, "/message"), "Kinetic energy of a moving body.");
    EXPECT_EQ(r.pointer("/answer/value")->as_double(), 24.0);
    EXPECT_EQ(text_at(r, "/answer/unit"), "J");
    // The answer is compute_json's reply to the same request.
    EXPECT_EQ(json_write(*r.find("answer")), compute_json(kinetic_model(), json_write(*r.find("request"))));
}

// The formula reader on its own: which readings and notes a question gives.
struct FormulaCase {
    // Shown in the trace of a failed check, as the cases run in one loop.
    const char *name;
    const char *question;
    std::vector<std::string> readings; // "key: inputs | needs | doubts"
    // Notes belong to the question and can come without any reading. When there is a reading, they
    // appear among its doubts too: after the situations that are not stated and before the asked
    // words its target lacks.
    std::vector<std::string> notes;
};

// Puts a whole reading on one line, with "-" for an absent target. The separators stay when a list
// is empty, which is why expected texts end in " |  | ". Text inputs are written as JSON and so
// appear in quotes.
std::string describe(const AskCandidate &c) {
    std::vector<std::string> inputs;
    for (const auto &[name, value] : c.inputs)
        inputs.push_back(name + "=" + json_write(input_to_json(value)));
    return fmt::format("{}->{}: {} | {} | {}", c.capability, c.target.value_or("-"), fmt::join(inputs, " "),
                       fmt::join(c.needs, " "), fmt::join(c.doubts, "; "));
}

void run_formula_cases(const PackModel &model, const std::vector<FormulaCase> &cases) {
    // Every capability is given as a hit with the same score, so no relation is missing because of
    // search ranking and the reader alone decides what is read.
    std::shared_ptr<const AskModel> ask = ask_model(model);
    std::vector<CapScore> hits;
    for (std::size_t i = 0; i < ask->capabilities.size(); ++i)
        hits.push_back({i, 1.0f});
    for (const FormulaCase &fc : cases) {
        SCOPED_TRACE(fc.name);
        FormulaReadings out = read_with_formulas(*ask, model, tokenize_question(fc.question), hits);
        std::vector<std::string> got;
        for (const AskCandidate &c : out.readings)
            got.push_back(describe(c));
        // Whole lists are compared, so a surplus reading or a changed order fails as well.
        EXPECT_EQ(got, fc.readings);
        EXPECT_EQ(out.notes, fc.notes);
    }
}

TEST(AskFormulas, ReaderPlacesValuesAndNotesWhatItCannotRead) {
    Doc doc;
    // Kinetic and potential energy differ in role, so the label chooses between them. g has a
    // default, which keeps it out of the needs unless off_earth is stated. No question here states
    // near_surface, so every reading of potential carries that doubt, and in_orbit rules the
    // relation out altogether.
    doc.relations = {
        kinetic("kinetic", "Kinetic energy"),
        bare("potential", "Potential energy", R"("U", "m", "g", "h")",
             R"("U": {"kind": "energy", "role": "potential", "desc": "potential energy"},
                "m": {"kind": "mass", "desc": "mass"},
                "g": {"kind": "acceleration", "role": "gravity", "desc": "gravitational acceleration",
                      "default": {"value": 9.81, "unit": "m/s^2", "unless": ["off_earth"]}},
                "h": {"kind": "length", "desc": "height above the floor"})",
             R"("requires": ["near_surface"], "excludes": ["in_orbit"],)"),
    };
    // A context phrase found in the question states its tag. A stated value can do so as well: an
    // acceleration states accelerated through kind_tags. Tags listed in role_default_tags add a
    // note, one for each tag stated, so "lifted" and "pushed uphill" together give two. Of the
    // sign words, decelerat also matches as the start of "decelerates", while the shorter slows
    // does not match "slowsdown".
    doc.terms =
        R"({"context": [{"phrase": "on the moon", "tag": "off_earth"}, {"phrase": "orbiting", "tag": "in_orbit"},
                                {"phrase": "pushed uphill", "tag": "uphill"}, {"phrase": "lifted", "tag": "lifted"}],
                    "kind_tags": {"acceleration": "accelerated", "ratio": "never"},
                    "role_default_tags": ["uphill", "lifted", "accelerated"],
                    "implied": [{"phrase": "from rest", "kind": "speed", "value": 0, "unit": "m/s"},
                                {"phrase": "at walking pace", "kind": "speed", "role": "plain", "value": 1.4, "unit": "m/s"},
                                {"phrase": "odd pace", "kind": "speed", "value": "fast"}],
                    "sign": ["decelerat", "slows"], "unsupported": ["average"], "refine": ["measured from the floor"]})";
    PackModel model = load(doc);
    // Expected when no label occurs, as with momentum, and also when two labels of equal length
    // name different things, because neither can then be preferred.
    const char *no_label = "the asked quantity is not named";
    // A symbol without value or default goes to the needs, but a stated value that fits no open
    // symbol, such as 4 s, drops the reading altogether. An implied value counts as stated even
    // when it is 0, and one without a unit leaves the space after "nan". On the moon g loses its
    // default and is needed; at 9.8 m/s^2 the stated value takes its place.
    run_formula_cases(
        model,
        {
            {"both values placed by dimension",
             "A 3 kg object moves at 4 m/s. What is its kinetic energy?",
             {R"(kinetic->E: m="3 kg" v="4 m/s" |  | )"},
             {}},
            {"no label named", "A 3 kg object moves at 4 m/s. What is its momentum?", {}, {no_label}},
            {"a unit no open symbol takes",
             "A 3 kg object moves for 4 s. What is its kinetic energy?",
             {},
             {}},
            {"an implied value 0",
             "A 3 kg cart starts from rest. What is its kinetic energy?",
             {R"(kinetic->E: m="3 kg" v="0.0 m/s" |  | )"},
             {}},
            {"an implied value not a number, without unit",
             "A 3 kg cart goes at odd pace. What is its kinetic energy?",
             {R"(kinetic->E: m="3 kg" v="nan " |  | )"},
             {}},
            {"a missing value is needed",
             "A 3 kg object moves. What is its kinetic energy?",
             {R"(kinetic->E: m="3 kg" | v | )"},
             {}},
            {"prefix of a sign word; an unsupported phrase",
             "A 3 kg object decelerates at 4 m/s. What is the average kinetic energy?",
             {"kinetic->E: m=\"3 kg\" v=\"4 m/s\" |  | the wording 'average' is not read by this reader; "
              "the wording 'decelerat' is not read by this reader; "
              "the asked 'average' is not part of kinetic energy of the body"},
             {"the wording 'average' is not read by this reader",
              "the wording 'decelerat' is not read by this reader"}},
            {"a short sign word is whole only",
             "A 3 kg object slowsdown at 4 m/s. What is its kinetic energy?",
             {R"(kinetic->E: m="3 kg" v="4 m/s" |  | )"},
             {}},
            {"two stated default tags and a list",
             "A 3 kg box is lifted and pushed uphill, [1, 2] and (3, 4). What is its potential energy?",
             {"potential->U: m=\"3 kg\" | h | the situation 'near surface' is not stated; "
              "a list of values; a list of values; the wording sets which state a stated quantity belongs "
              "to; "
              "the wording sets which state a stated quantity belongs to"},
             {"a list of values", "a list of values",
              "the wording sets which state a stated quantity belongs to",
              "the wording sets which state a stated quantity belongs to"}},
            {"a stated acceleration states its tag",
             "A 3 kg box falls at 9.8 m/s^2 from 2 m. What is its potential energy?",
             {"potential->U: m=\"3 kg\" g=\"9.8 m/s^2\" h=\"2 m\" |  | the situation 'near surface' is not "
              "stated; "
              "the wording sets which state a stated quantity belongs to"},
             {"the wording sets which state a stated quantity belongs to"}},
            {"a default undone by a stated tag",
             "A 3 kg box on the moon sits 2 m up. What is its potential energy?",
             {"potential->U: m=\"3 kg\" h=\"2 m\" | g | the situation 'near surface' is not stated"},
             {}},
            {"an excluded situation",
             "An orbiting 3 kg box sits 2 m up. What is its potential energy?",
             {},
             {}},
            {"two labels of one length and different kinds",
             "A 3 kg object moves at 4 m/s. What is its kinetic energy potential energy?",
             {},
             {no_label}},
            {"a plain label takes any role",
             "A 3 kg object moves at 4 m/s. What is the energy of the body in kinetic terms?",
             {R"(kinetic->E: m="3 kg" v="4 m/s" |  | )"},
             {}},
            {"an asked word the target lacks",
             "A 3 kg object moves at 4 m/s. What is its maximum kinetic energy?",
             {"kinetic->E: m=\"3 kg\" v=\"4 m/s\" |  | the asked 'maximum' is not part of kinetic energy of "
              "the body"},
             {}},
        });
}

// Two symbols of the asked kind: the words of their descriptions choose, or nothing is read.
TEST(AskFormulas, TargetChosenByTheDescriptionWords) {
    Doc doc;
    // E1 and E2 share kind and role, so just the words initial and final tell them apart. W is an
    // energy without a role: "kinetic energy" does not reach it, but the plain label "energy"
    // does.
    doc.relations = {bare("push", "Work done by a push", R"("E1", "E2", "W")",
                          R"("E1": {"kind": "energy", "role": "kinetic", "desc": "initial kinetic energy"},
                             "E2": {"kind": "energy", "role": "kinetic", "desc": "final kinetic energy"},
                             "W": {"kind": "energy", "desc": "work of the push"})")};
    PackModel model = load(doc);
    // In the first case 5 J would fit E1 by dimension too, yet it goes to W, whose description
    // shares the word work with the question. When no word picks one target there is no reading
    // and no note. In the third case W competes, loses to E2 on the word final, and is then needed
    // as an input.
    run_formula_cases(model, {
                                 {"the final one",
                                  "A push does 5 J of work. What is the final kinetic energy?",
                                  {R"(push->E2: W="5 J" | E1 | )"},
                                  {}},
                                 {"the words do not choose", "What is the kinetic energy?", {}, {}},
                                 {"a plain label: every energy symbol competes",
                                  "What is the final energy?",
                                  {"push->E2:  | E1 W | "},
                                  {}},
                                 {"no description word asked", "What is the energy?", {}, {}},
                             });
}

TEST(AskResult, IncompleteReadingsGiveTheirReasonsInOrder) {
    const PackModel &model = kinetic_model();
    // Every kind of reason is present at once, so the message shows their order: the needs first,
    // then the count of values without a place, then the doubts as they were added.
    AskCandidate c;
    c.capability = "kinetic";
    c.target = "E";
    c.needs = {"m", "v"};
    c.unread = 1;
    c.doubts = {"first doubt", "second doubt"};
    // An empty list of alternatives leaves the member out altogether. There is no answer member
    // either, because an incomplete reading is not solved.
    Json r = answer_reading(model, c, "reader", Json::array());
    EXPECT_EQ(keys_of(r), (Keys{"capability", "name", "kind", "inputs", "target", "request", "reading",
                                "outcome", "needs", "message"}));
    EXPECT_EQ(text_at(r, "/outcome"), "NEEDS_INPUT");
    EXPECT_EQ(json_write(*r.find("needs")), R"(["m","v"])");
    EXPECT_EQ(
        text_at(r, "/message"),
        "This looks like Kinetic energy of a moving body, but the question could not be read completely "
        "(it needs: m, v; 1 stated value(s) could not be placed; first doubt; second doubt). Check the "
        "inputs and solve it from the form.");

    // One doubt is enough to stop solving, even with nothing needed: needs is then written as an
    // empty list and the message gives just the doubt. The absent target becomes null both at the
    // top and in the request.
    AskCandidate doubt_only;
    doubt_only.capability = "kinetic";
    doubt_only.doubts = {"only doubt"};
    // m is given twice: the later value wins but the first place is kept, so the result is m 7,
    // then v 2.5.
    doubt_only.inputs = {{"m", InputValue::from_text("1 kg")},
                         {"v", InputValue::from_float(2.5)},
                         {"m", InputValue::from_int(7)}};
    // An id the model does not know stays in the list with an empty name. The alternatives are
    // written between reading and outcome.
    r = answer_reading(model, doubt_only, "form", ask_alternatives(model, {"kinetic", "nowhere"}));
    EXPECT_EQ(
        json_write(r),
        R"({"capability":"kinetic","name":"Kinetic energy of a moving body","kind":"formula",)"
        R"("inputs":{"m":7,"v":2.5},"target":null,"request":{"key":"kinetic","inputs":{"m":7,"v":2.5},)"
        R"("target":null},"reading":"form","alternatives":[{"capability":"kinetic","name":)"
        R"("Kinetic energy of a moving body"},{"capability":"nowhere","name":""}],"outcome":"NEEDS_INPUT",)"
        R"("needs":[],"message":"This looks like Kinetic energy of a moving body, but the question could )"
        R"(not be read completely (only doubt). Check the inputs and solve it from the form."})");
}

TEST(AskResult, UnknownCapabilityIsStillSolvedAndReported) {
    // With no needs, unread values or doubts this counts as complete, so it goes to the solver
    // although no capability has this key.
    AskCandidate c;
    c.capability = "nowhere";
    c.target = "x";
    Json r = answer_reading(kinetic_model(), c, "reader", Json::array());
    EXPECT_EQ(text_at(r, "/name"), "");
    EXPECT_EQ(text_at(r, "/kind"), "");
    // The target is kept at the top level but is null in the request, since there is no capability
    // it could belong to.
    EXPECT_TRUE(r.pointer("/request/target")->is_null());
    EXPECT_EQ(text_at(r, "/target"), "x");
    // Outcome and message are taken over from the solver's answer. The exact outcome is left open
    // here; it just must not be SOLVED.
    EXPECT_EQ(text_at(r, "/outcome"), text_at(r, "/answer/outcome"));
    EXPECT_NE(text_at(r, "/outcome"), "SOLVED");
    EXPECT_EQ(text_at(r, "/message"), text_at(r, "/answer/message"));
}

// The same sentence serves for refusals with different outcomes. It holds nothing JSON would
// escape, so it can be pasted into the expected text as it is.
const char *kFormRefusal = "This documented question is not answered by the package: see the capability's "
                           "guide for what it computes.";

Doc two_energies() {
    Doc doc;
    doc.relations = {kinetic("kinetic", "Kinetic energy of a moving body"),
                     bare("potential", "Potential energy of a raised body", R"("U", "m", "h")",
                          R"("U": {"kind": "energy", "role": "potential", "desc": "potential energy"},
                             "m": {"kind": "mass", "desc": "mass"}, "h": {"kind": "length", "desc": "height"})")};
    // The first two entries have no key and so are refusals; the empty outcome of the second is
    // reported as UNRECOGNIZED_FORMAT. The last two give one question to different capabilities,
    // with potential written first, while the alternatives are expected with kinetic first.
    doc.forms = R"([{"q": "What is the energy of a photon?", "outcome": "NEEDS_INPUT"},
                    {"q": "What is the energy of a ghost?", "outcome": ""},
                    {"q": "What is the energy of the test body?", "outcome": "SOLVED", "key": "potential", "inputs": {}},
                    {"q": "What is the energy of the test body?", "outcome": "SOLVED", "key": "kinetic", "inputs": {}}])";
    return doc;
}

TEST(AskEntry, DocumentedForms) {
    // The replies are compared as raw text, which pins the order of members and the null
    // capability and target.
    PackModel model = load(two_energies());
    EXPECT_EQ(ask(model, "What is the energy of a photon?"),
              fmt::format(R"({{"outcome":"NEEDS_INPUT","capability":null,"inputs":{{}},"target":null,)"
                          R"("message":"{}","reading":"form"}})",
                          kFormRefusal));
    // The question mark is missing here and in the documented form it is present: matching does
    // not depend on it.
    EXPECT_EQ(
        ask(model, "What is the energy of a ghost"),
        fmt::format(R"({{"outcome":"UNRECOGNIZED_FORMAT","capability":null,"inputs":{{}},"target":null,)"
                    R"("message":"{}","reading":"form"}})",
                    kFormRefusal));
    EXPECT_EQ(
        ask(model, "What is the energy of the test body?"),
        R"({"outcome":"AMBIGUOUS","capability":null,"inputs":{},"target":null,"message":"This question )"
        R"(matches documented questions of different capabilities, or reads its values differently: )"
        R"(choose one.","alternatives":[{"capability":"kinetic","name":"Kinetic energy of a moving body"},)"
        R"({"capability":"potential","name":"Potential energy of a raised body"}],"reading":"form"})");
}

TEST(AskEntry, ReadingsOfSeveralRelations) {
    Doc twins;
    // The relations differ just in their keys, so their scores tie and the id puts kinetic first.
    // Both readings are complete, yet neither is solved: there is no answer member.
    twins.relations = {kinetic("kinetic", "Kinetic energy of a moving body"),
                       kinetic("kinetic_b", "Kinetic energy of a moving body")};
    Json r = reply(load(twins), "A 3 kg body moves at 4 m/s. What is its kinetic energy?");
    EXPECT_EQ(keys_of(r), (Keys{"capability", "name", "kind", "inputs", "target", "request", "reading",
                                "alternatives", "outcome", "message"}));
    EXPECT_EQ(text_at(r, "/outcome"), "AMBIGUOUS");
    EXPECT_EQ(text_at(r, "/capability"), "kinetic");
    // The message names all the competing ids, while the alternatives below leave out the one
    // already given as the capability.
    EXPECT_EQ(text_at(r, "/message"),
              "This question can be read by several capabilities (kinetic, kinetic_b): choose one.");
    EXPECT_EQ(json_write(*r.find("alternatives")),
              R"([{"capability":"kinetic_b","name":"Kinetic energy of a moving body"}])");

    // No label covers "mood", so nothing is read, and the reader's note ends up in parentheses in
    // the message.
    Doc five;
    for (const char *key : {"b1", "b2", "b3", "b4", "b5"})
        five.relations.push_back(
            bare(key, fmt::format("Body {}", key), R"("x")", R"("x": {"kind": "mass"})"));
    r = reply(load(five), "What is the mood of the body?");
    EXPECT_EQ(keys_of(r), (Keys{"outcome", "capability", "inputs", "target", "message", "alternatives"}));
    EXPECT_EQ(text_at(r, "/outcome"), "OUT_OF_SCOPE");
    EXPECT_EQ(text_at(r, "/message"),
              "No capability of this model reads this question (the asked quantity is "
              "not named). Search the capabilities, or use a documented example.");
    // Five relations match the word body, but the list of suggestions stops at four.
    EXPECT_EQ(json_write(*r.find("alternatives")),
              R"([{"capability":"b1","name":"Body b1"},{"capability":"b2","name":"Body b2"},)"
              R"({"capability":"b3","name":"Body b3"},{"capability":"b4","name":"Body b4"}])");
}

TEST(AskEntry, IncompleteTopReadingAgainstACompleteOne) {
    Doc doc;
    // The first name shares rolling, ball and track with the question and so ranks above the bare
    // "Energy". It also requires a frictionless track, which the question does not state, so the
    // top reading is incomplete while the lower one is complete.
    doc.relations = {
        kinetic("rolling", "Kinetic energy of a rolling ball on a frictionless track",
                R"("requires": ["frictionless_track"],)"),
        kinetic("kinetic", "Energy"),
    };
    Json r = reply(load(doc), "A 3 kg rolling ball on a track moves at 4 m/s. What is its kinetic energy?");
    // The incomplete reading still fills the main members, and its needs are written too, but the
    // outcome is AMBIGUOUS and not NEEDS_INPUT, because a complete reading stands beside it.
    EXPECT_EQ(keys_of(r), (Keys{"capability", "name", "kind", "inputs", "target", "request", "reading",
                                "alternatives", "outcome", "needs", "message"}));
    EXPECT_EQ(text_at(r, "/capability"), "rolling");
    EXPECT_EQ(text_at(r, "/outcome"), "AMBIGUOUS");
    EXPECT_EQ(
        text_at(r, "/message"),
        "This could be Kinetic energy of a rolling ball on a frictionless track or Energy: choose one.");
    EXPECT_EQ(json_write(*r.find("alternatives")), R"([{"capability":"kinetic","name":"Energy"}])");
}

TEST(AskEntry, DiagnosticLinesOnlyForExactlyOne) {
    Doc doc;
    // Ten equal relations are more than the eight lines printed, so the limit shows.
    for (int i = 0; i < 10; ++i)
        doc.relations.push_back(kinetic(fmt::format("kinetic_{}", i), "Kinetic energy of a moving body"));
    PackModel model = load(doc);
    const char *question = "A 3 kg body moves at 4 m/s. What is its kinetic energy?";
    // "1 " and "true" check that the value is compared as a whole and not read as a number or a
    // flag.
    for (const char *value : {"1", "true", "1 ", "0", ""}) {
        SCOPED_TRACE(value);
        // The variable is changed between calls in one process, so ask() has to look it up at each
        // call: a value remembered from the first round would print lines in the later ones.
        setenv("QUVO_ASK_DEBUG", value, 1);
        testing::internal::CaptureStderr();
        std::string reply_text = ask(model, question);
        std::string lines = testing::internal::GetCapturedStderr();
        // Each line ends in one newline, so counting newlines counts the readings printed.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), std::string_view(value) == "1" ? 8 : 0);
        if (std::string_view(value) == "1") {
            std::string first = lines.substr(0, lines.find('\n') + 1);
            // The id is padded to 40 columns: nine characters of kinetic_0 and 31 spaces. The
            // newline is kept in the first line because the check of its end includes it.
            EXPECT_EQ(first.substr(0, 40), "kinetic_0                               ");
            EXPECT_TRUE(first.ends_with(" complete true needs [] unread 0 doubt [] target Some(\"E\")\n"))
                << first;
        }
    }
    // Unset again so that tests run later in this process do not write to stderr.
    unsetenv("QUVO_ASK_DEBUG");
}

TEST(AskEntry, DebugLineFormat) {
    // The reading is incomplete in three ways, by needs, unread values and a doubt, and has no
    // target, which is printed as None where a present one would be Some("E").
    AskCandidate c;
    c.capability = "alias_frequency";
    // Printed with three decimals, so 3.14159 becomes 3.142, padded on the left to line up the
    // column.
    c.score = 3.14159f;
    // The quotes inside a need must come out with backslashes, or the end of the item could not be
    // told.
    c.needs = {"f", "say \"x\""};
    c.unread = 2;
    c.doubts = {"one"};
    EXPECT_EQ(debug_line(c), "alias_frequency                          score   3.142 complete false needs "
                             "[\"f\", \"say \\\"x\\\"\"] unread 2 doubt [\"one\"] target None\n");
}

// Which documented form answers when several match: a refusal the answer bears out, a form written
// exactly as asked, one capability read alike, or the choice left to the user.
TEST(AskEntry, ChoiceAmongDocumentedForms) {
    struct Case {
        const char *name;
        const char *forms;
        const char *question;
        const char *outcome;
        const char *capability; // "" for a refusal
        const char *alternatives;
    };
    // Added as the last form of every case, so each case opens the array and ends with a comma,
    // and the loop closes it. Its inputs are empty, so answering it gives NEEDS_INPUT for all its
    // documented SOLVED.
    const char *kinetic_cart =
        R"({"q": "What is the energy of the cart?", "outcome": "SOLVED", "key": "kinetic", "inputs": {}, "target": "E"})";
    // In the first case the documented refusal agrees with the outcome the answer really has, so
    // the answer is given; OUT_OF_SCOPE disagrees, and the user must choose. "Energy" and "energy"
    // both match, but an exact wording wins; with "Cart" neither is exact and both are offered.
    // Two forms of one capability merge if their targets agree; with targets E and m they stay
    // ambiguous, and the capability is listed once.
    std::vector<Case> cases = {
        {"a refusal the answer bears out",
         R"([{"q": "What is the energy of the cart?", "outcome": "NEEDS_INPUT"}, )",
         "What is the energy of the cart?", "NEEDS_INPUT", "kinetic", ""},
        {"a refusal the answer does not bear out",
         R"([{"q": "What is the energy of the cart?", "outcome": "OUT_OF_SCOPE"}, )",
         "What is the energy of the cart?", "AMBIGUOUS", "",
         R"([{"capability":"kinetic","name":"Kinetic energy of a moving body"}])"},
        {"the exact wording decides",
         R"([{"q": "What is the Energy of the cart?", "outcome": "SOLVED", "key": "potential", "inputs": {}}, )",
         "What is the energy of the cart?", "NEEDS_INPUT", "kinetic", ""},
        {"no wording exact",
         R"([{"q": "What is the Energy of the cart?", "outcome": "SOLVED", "key": "potential", "inputs": {}}, )",
         "What is the energy of the Cart?", "AMBIGUOUS", "",
         R"([{"capability":"kinetic","name":"Kinetic energy of a moving body"},)"
         R"({"capability":"potential","name":"Potential energy of a raised body"}])"},
        {"one capability read alike",
         R"([{"q": "what is the Energy of the cart", "outcome": "SOLVED", "key": "kinetic",
              "inputs": {}, "target": "E"}, )",
         "What is the energy of the cart?", "NEEDS_INPUT", "kinetic", ""},
        {"one capability read with two targets",
         R"([{"q": "what is the Energy of the cart", "outcome": "SOLVED",
              "key": "kinetic", "inputs": {}, "target": "m"}, )",
         "What is the energy of the cart?", "AMBIGUOUS", "",
         R"([{"capability":"kinetic","name":"Kinetic energy of a moving body"}])"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Doc doc = two_energies();
        // Replaces the forms of two_energies() and keeps its two relations, which the keys kinetic
        // and potential refer to.
        doc.forms = std::string(c.forms) + kinetic_cart + "]";
        Json r = reply(load(doc), c.question);
        EXPECT_EQ(text_at(r, "/outcome"), c.outcome) << json_write(r);
        EXPECT_EQ(text_at(r, "/reading"), "form");
        if (*c.capability) {
            EXPECT_EQ(text_at(r, "/capability"), c.capability);
            // The request is the same in each answered case, since the form that wins is the one
            // added last or one read exactly like it.
            EXPECT_EQ(json_write(*r.find("request")), R"({"key":"kinetic","inputs":{},"target":"E"})");
        } else {
            // An ambiguous reply names no capability; the choices are found in the alternatives
            // alone.
            EXPECT_TRUE(r.find("capability")->is_null());
            EXPECT_EQ(json_write(*r.find("alternatives")), c.alternatives);
        }
    }
}

// A model with a relation and a procedure that read the same question.
PackModel with_procedure(Doc doc) {
    // The procedure is added after loading, so it does not come from the JSON text.
    PackModel model = load(doc);
    Procedure p;
    p.key = "cart_energy";
    p.name = "Kinetic energy of a cart";
    p.method = "Half the mass times the square of the speed.";
    // Filled by position, so these lines depend on the order of the members of InputSpec. The
    // kinds are those of m and v in the kinetic relation, which lets both capabilities take the
    // same stated values.
    InputSpec m{"m", "mass", "mass of the cart", true, "number", {}, {}, {}, {}, {}};
    InputSpec v{"v", "speed", "speed of the cart", true, "number", {}, {}, {}, {}, {}};
    p.inputs = {m, v};
    p.outputs = {OutputSpec{"E", "energy", "kinetic energy of the cart", nullptr}};
    model.procedures.push_back(std::move(p));
    return model;
}

std::vector<std::string> debug_lines(const PackModel &model, std::string_view question) {
    // Set just around the call, and the reply itself is dropped: these tests look at which
    // readings survive, before one is chosen for the reply.
    setenv("QUVO_ASK_DEBUG", "1", 1);
    testing::internal::CaptureStderr();
    ask(model, question);
    std::string text = testing::internal::GetCapturedStderr();
    unsetenv("QUVO_ASK_DEBUG");
    std::vector<std::string> lines;
    // Counts on every line ending in a newline, as debug_line writes it. The search starts again
    // just behind that newline; without one, find() would give npos, and npos + 1 wraps to 0.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

TEST(AskEntry, FormulaReadingsArePreferredAndShareTheirWordingNotes) {
    Doc doc;
    doc.relations = {kinetic("kinetic", "Kinetic energy of a moving body")};
    doc.terms = R"({"unsupported": ["average"]})";
    PackModel model = with_procedure(doc);

    // The relation and the procedure both fit this question, but a complete formula reading
    // displaces the procedure's, so one line is left.
    std::vector<std::string> both =
        debug_lines(model, "A 3 kg cart moves at 4 m/s. What is the kinetic energy of the cart?");
    ASSERT_EQ(both.size(), 1u) << "only the complete formula reading stays";
    EXPECT_TRUE(both[0].starts_with("kinetic ")) << both[0];
    Json r = reply(model, "A 3 kg cart moves at 4 m/s. What is the kinetic energy of the cart?");
    EXPECT_EQ(text_at(r, "/capability"), "kinetic");
    EXPECT_EQ(text_at(r, "/outcome"), "SOLVED");

    // The list and the word average each add a doubt, so the formula reading is no longer complete
    // and the procedure's reading stays beside it.
    std::vector<std::string> noted = debug_lines(
        model, "A 3 kg cart moves at 4 m/s, [1, 2]. What is the average kinetic energy of the cart?");
    ASSERT_EQ(noted.size(), 2u);
    // With quotes around it, because the diagnostic line prints doubts as quoted strings.
    const std::string wording = "\"the wording 'average' is not read by this reader\"";
    for (const std::string &line : noted) {
        SCOPED_TRACE(line);
        EXPECT_NE(line.find(wording), std::string::npos);
        // Only notes about wordings reach the procedure's reading.
        EXPECT_EQ(line.find("\"a list of values\"") != std::string::npos, line.starts_with("kinetic "));
    }
}

TEST(AskEntry, NegationAndAlternativesOfAnIncompleteReading) {
    Doc doc;
    doc.relations = {kinetic("kinetic", "Kinetic energy of a moving body")};
    PackModel model = with_procedure(doc);
    // Both values have a place and the target is known, so the word never is the single reason in
    // the parentheses, and it alone keeps the reading from being solved.
    Json r =
        reply(model, "A 3 kg cart moves at 4 m/s, never slowing. What is the kinetic energy of the cart?");
    EXPECT_EQ(text_at(r, "/outcome"), "NEEDS_INPUT");
    EXPECT_TRUE(
        text_at(r, "/message")
            .ends_with("(the word 'never' changes the meaning in a way this reader does not read). Check "
                       "the inputs and solve it from the form."))
        << text_at(r, "/message");
    const Json *alternatives = r.find("alternatives");
    // These two stop the test on failure, because the next lines follow the pointer and take the
    // first element.
    ASSERT_TRUE(alternatives);
    ASSERT_EQ(alternatives->as_array().size(), 1u);
    // Leaves open which of the two readings comes first, but the one in the reply must not be
    // offered again as its own alternative.
    EXPECT_NE(text_at(alternatives->as_array()[0], "/capability"), text_at(r, "/capability"));
}

} // namespace
} // namespace quvo
