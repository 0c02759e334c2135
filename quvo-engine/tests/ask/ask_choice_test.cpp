// Ordering and choosing among readings, and the members written for an answered reading.
#include "ask/ask_choice.hpp"
#include "ask/ask_words.hpp"

#include <quvo/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace quvo {
namespace {

// Feeds hand-built candidates and a small pack model straight to the choosing functions, so no
// question text is read here. The helper makes a candidate from an id, a score and perhaps a
// target, and the model holds one relation and three procedures that share their input. The tests
// of sorting and filtering compare the ids that are left; those that need capability positions or
// matching inputs first build an AskModel from the same pack. The last two tests compare written
// JSON text, because the order of members is part of the result.
AskCandidate reading(std::string id, float score, std::optional<std::string> target = std::nullopt) {
    AskCandidate c;
    c.capability = std::move(id);
    c.score = score;
    c.target = std::move(target);
    return c;
}

// Keeps order and repeats, so one comparison checks both which readings are left and how they are
// sorted.
std::vector<std::string> ids(const std::vector<AskCandidate> &readings) {
    std::vector<std::string> out;
    for (const AskCandidate &c : readings)
        out.push_back(c.capability);
    return out;
}

// All three procedures take the single input f, so their outputs alone tell what they ask for.
// period and cycle_time ask for a period under different symbols and wordings, while wavelength
// asks for something else.
PackModel fixture() {
    PackModel m;
    Relation r;
    r.key = "ohm";
    r.name = "Ohm's law";
    m.relations.push_back(r);
    auto proc = [](std::string key, std::string name, std::vector<OutputSpec> outputs) {
        Procedure p;
        p.key = std::move(key);
        p.name = std::move(name);
        InputSpec in;
        in.symbol = "f";
        in.kind = "frequency";
        in.type = "number";
        p.inputs = {in};
        p.outputs = std::move(outputs);
        return p;
    };
    // The order counts: a test below takes procedures[0] as period and expects the ids of matching
    // inputs in this sequence.
    m.procedures = {
        proc("period", "Period", {{"T", "time", "period of the wave", nullptr}}),
        proc("wavelength", "Wavelength", {{"lambda", "length", "wavelength in air", nullptr}}),
        proc("cycle_time", "Cycle time", {{"t", "time", "the period of one cycle", nullptr}}),
    };
    return m;
}

TEST(AskChoice, SortByScoreThenId) {
    // Three readings tie at 2.0 and are ordered by id: butter is a prefix of the others and comes
    // first, then design before magnitude. b leads because of its score of 3.0.
    std::vector<AskCandidate> r = {reading("butterworth_magnitude", 2.0f), reading("b", 3.0f),
                                   reading("butterworth_design", 2.0f), reading("butter", 2.0f)};
    sort_candidates(r);
    EXPECT_EQ(ids(r),
              (std::vector<std::string>{"b", "butter", "butterworth_design", "butterworth_magnitude"}));
    // NaN compares false with every number, so a plain comparison of scores would give no valid
    // order. NaN scores go after real ones, even after 0.5, and are ordered by id among
    // themselves.
    std::vector<AskCandidate> odd = {reading("n", std::nanf("")), reading("z", 0.5f),
                                     reading("m", std::nanf(""))};
    sort_candidates(odd);
    EXPECT_EQ(ids(odd), (std::vector<std::string>{"z", "m", "n"}));
    // Score and id are equal here, and the reading given first is expected to stay first.
    std::vector<AskCandidate> same = {reading("a", 1.0f, "x"), reading("a", 1.0f, "y")};
    sort_candidates(same);
    EXPECT_EQ(same[0].target, "x");
}

TEST(AskChoice, RetainFormulaReadings) {
    PackModel m = fixture();
    // period has the higher score but is a procedure, and x is in neither list. What counts is
    // that the id is a relation's key.
    std::vector<AskCandidate> r = {reading("period", 3.0f), reading("ohm", 2.0f), reading("x", 1.0f)};
    retain_formula_candidates(r, m.relations);
    EXPECT_EQ(ids(r), (std::vector<std::string>{"ohm"}));
}

TEST(AskChoice, NearBest) {
    PackModel m = fixture();
    // With a best score of 1.2 the limits fall at 1.0 for an unrelated reading and at 0.6 for one
    // that asks for the same quantity. 0.9 * 1.2 is 1.08 and falls short; 0.59 doubled is 1.18 and
    // falls short too. The cases at 0.7 lie between the limits, so the asked quantity decides
    // them.
    AskCandidate best = reading("period", 1.2f, "T");
    struct Case {
        AskCandidate c;
        bool kept;
    };
    const Case cases[] = {
        {reading("a", 1.0f), true},      // 1.0f * 1.2f == 1.2f
        {reading("a", 0.9f), false},     // no target
        {reading("a", 0.6f, "T"), true}, // same target, down to half
        {reading("a", 0.59f, "T"), false},
        {reading("wavelength", 0.7f, "lambda"), false}, // other asked quantity
        {reading("cycle_time", 0.7f, "t"), true},       // both meanings ask for a period
        {reading("ohm", 0.7f, "t"), false},             // formulas have no asked-quantity words
        {reading("a", std::nanf(""), "T"), false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.c.capability + " " + std::to_string(k.c.score));
        // Each case is filtered alone, so a size of 1 or 0 says whether it was kept.
        std::vector<AskCandidate> rest = {k.c};
        EXPECT_EQ(near_best_candidates(rest, best, m).size(), k.kept ? 1u : 0u);
    }
    // b falls below both limits. The others keep their given order, a before c although c scores
    // higher, and candidate_ids puts the best one in front.
    std::vector<AskCandidate> rest = {reading("a", 1.0f), reading("b", 0.1f), reading("c", 1.1f)};
    auto kept = near_best_candidates(rest, best, m);
    EXPECT_EQ(candidate_ids(best, kept), (std::vector<std::string>{"period", "a", "c"}));
}

TEST(AskChoice, AskedQuantityAndRivals) {
    PackModel m = fixture();
    AskModel am = build_ask_model(m);
    EXPECT_EQ(asked_quantity_words(m.procedures, reading("period", 1.0f, "T")),
              (std::vector<std::string>{"period"}));
    // No target, a target that is not an output, and a capability that is not a procedure all give
    // nullopt, not an empty list.
    EXPECT_EQ(asked_quantity_words(m.procedures, reading("period", 1.0f)), std::nullopt);
    EXPECT_EQ(asked_quantity_words(m.procedures, reading("period", 1.0f, "nope")), std::nullopt);
    EXPECT_EQ(asked_quantity_words(m.procedures, reading("ohm", 1.0f, "T")), std::nullopt);

    // The symbols T and t and the scores differ, but both outputs ask for a period, and that makes
    // them rivals.
    EXPECT_TRUE(is_rival_reading(m, am, reading("period", 1.0f, "T"), reading("cycle_time", 2.0f, "t")));
    EXPECT_FALSE(
        is_rival_reading(m, am, reading("period", 1.0f, "T"), reading("wavelength", 2.0f, "lambda")));
    EXPECT_FALSE(is_rival_reading(m, am, reading("ohm", 1.0f), reading("period", 2.0f, "T")));
    // The procedure whose inputs were passed in is itself part of the result.
    EXPECT_EQ(same_input_capabilities(am, m.procedures[0].inputs),
              (std::vector<std::string>{"period", "wavelength", "cycle_time"}));
}

TEST(AskChoice, DisplayAndTopIds) {
    PackModel m = fixture();
    AskModel am = build_ask_model(m);
    EXPECT_EQ(capability_display(m, "ohm"), std::make_pair(std::string("Ohm's law"), std::string("formula")));
    EXPECT_EQ(capability_display(m, "period"),
              std::make_pair(std::string("Period"), std::string("procedure")));
    // An unknown id gives two empty strings and no error.
    EXPECT_EQ(capability_display(m, "nothing"), std::make_pair(std::string(), std::string()));
    // The first number is a position in am.capabilities, where the relation ohm comes at 0, before
    // the procedures. A limit of 4 over two hits gives both; a limit of 1 cuts the list.
    std::vector<CapScore> hits = {{2, 3.0f}, {0, 1.0f}};
    EXPECT_EQ(top_capability_ids(hits, 4, am), (std::vector<std::string>{am.capabilities[2].id, "ohm"}));
    EXPECT_EQ(top_capability_ids(hits, 1, am).size(), 1u);
}

TEST(AskChoice, RemoveAnswerKeepsOrder) {
    // The answer stands in the middle, so a removal that moved the last member into the gap would
    // show as y before x.
    Json result = Json::object({{"outcome", Json::string("SOLVED")},
                                {"answer", Json::integer(1)},
                                {"x", Json::integer(2)},
                                {"y", Json::integer(3)}});
    EXPECT_EQ(remove_answer_member(result), Json::integer(1));
    EXPECT_EQ(json_write(result), R"({"outcome":"SOLVED","x":2,"y":3})");
    // With no answer left, the call returns nullopt and leaves the object as it was.
    EXPECT_EQ(remove_answer_member(result), std::nullopt);
    EXPECT_EQ(json_write(result), R"({"outcome":"SOLVED","x":2,"y":3})");
}

TEST(AskChoice, AnswerMembers) {
    Json object = Json::object();
    // JSON has no infinity, so g is written as null. These plain doubles keep their decimal point
    // (3000.0), while Json::number below writes 3000.
    write_si_values(object, {{"f_alias", 3000.0}, {"g", std::numeric_limits<double>::infinity()}});
    write_output_values(object, {{"f_alias", Json::number(3000.0), "Hz"},
                                 {"taps", Json::array({Json::integer(1), Json::integer(2)}), ""}});
    // An absent text is still written, as null. This reserves the place of unit, which the later
    // write fills; without it unit would come last, after needs.
    write_optional_text(object, "unit", std::nullopt);
    write_optional_text(object, "target", "f_alias");
    write_assumptions(object, {});
    object.set("needs", texts_to_json({"f", "fs"}));
    write_optional_text(object, "unit", "Hz"); // keeps its place
    EXPECT_EQ(json_write(object),
              R"({"si":[["f_alias",3000.0],["g",null]],"values":[["f_alias",3000,"Hz"],["taps",[1,2],""]],)"
              R"("unit":"Hz","target":"f_alias","assumptions":[],"needs":["f","fs"]})");
}

} // namespace
} // namespace quvo
