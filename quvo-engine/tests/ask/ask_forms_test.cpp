// Documented question forms: compiling them into matchers and reading questions with them.
#include "ask/ask_forms.hpp"

#include <quvo/json.hpp>
#include <quvo/model.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace quvo {
namespace {

// A literal that does not parse is reported with its text but does not stop the test; the caller
// then goes on with a default Json, so later failures in the same test may only be echoes of this
// one.
Json parse(const std::string &text) {
    auto j = json_parse(text);
    EXPECT_TRUE(j.has_value()) << text;
    return j ? *j : Json();
}

// Cuts a question down to the tokens match_form is given here. skip_request_phrases returns a
// half-open range, so start is the first kept token and end is one past the last; a leading
// "please" falls outside it.
std::vector<QuestionToken> body(const std::string &q) {
    std::vector<QuestionToken> t = tokenize_question(q);
    auto [start, end] = skip_request_phrases(t);
    return {t.begin() + static_cast<std::ptrdiff_t>(start), t.begin() + static_cast<std::ptrdiff_t>(end)};
}

// The value text of each read input, as input_to_json writes it ("" when the question does not match).
std::string read_inputs(const CompiledForm &form, const std::string &q) {
    // A refused question gives an empty string, while a form that matches without having inputs
    // gives "{}". The tests rely on that difference to tell "no match" from "matched, nothing to
    // read".
    auto got = match_form(form, body(q));
    if (!got)
        return "";
    Json out = Json::object();
    for (const auto &[name, value] : *got)
        out.set(name, input_to_json(value));
    return json_write(out);
}

// Writes each slot as "name:Kind@token " or "name:Fixed ", in slot order. The trailing space is
// part of the result, which is why the expected strings end with one.
std::string slot_kinds(const CompiledForm &form) {
    std::string out;
    for (const FormSlot &s : form.slots) {
        out += s.name + ":";
        // A fixed slot has no token or reading to show, so read() is reached only after is_read()
        // has said yes.
        if (!s.source.is_read()) {
            out += "Fixed ";
            continue;
        }
        const SlotReading &r = s.source.read().reading;
        // Indexed below by the numeric value of the reading kind, so the names must stay in the
        // order of that enum. A kind inserted in the middle would shift the names after it, and
        // one added at the end without a name here would index past the array.
        static const char *kNames[] = {"Plain",       "Percent", "UnitText", "ConvertedUnit",
                                       "ListElement", "List",    "ListText"};
        out += kNames[static_cast<int>(r.kind)];
        // The number after @ is the token index counted from 0: in "Use N = 1024 points." the
        // value 1024 is token 3, because "=" is a token too.
        out += "@" + std::to_string(s.source.read().token) + " ";
    }
    return out;
}

// With no relations in the model, a form's key names no formula, so its inputs are compared as the
// plain JSON values they are written as. The static is built once and the reference stays valid
// for the whole run.
const PackModel &no_relations() {
    static const PackModel model;
    return model;
}

// Each check changes one input against the form's own question: the first turns f from 7 kHz to 8
// kHz, the second turns fs from 10 kHz to 11 kHz. That ties f to token 1 and fs to token 7; a
// check that changed both could not tell them apart.
const char *kAliasForm = R"({
  "checks": [
    {"inputs": {"f": "8 kHz", "fs": "10 kHz"},
     "q": "A 8 kHz tone is sampled at 10 kHz. What is the alias frequency?"},
    {"inputs": {"f": "7 kHz", "fs": "11 kHz"},
     "q": "A 7 kHz tone is sampled at 11 kHz. What is the alias frequency?"}
  ],
  "inputs": {"f": "7 kHz", "fs": "10 kHz"},
  "key": "alias_frequency",
  "outcome": "SOLVED",
  "q": "A 7 kHz tone is sampled at 10 kHz. What is the alias frequency?"
})";

TEST(QuestionForms, AliasForm) {
    auto form = compile_form(parse(kAliasForm), no_relations());
    ASSERT_TRUE(form.has_value());
    EXPECT_EQ(form->key, "alias_frequency");
    EXPECT_EQ(form->outcome, "SOLVED");
    // Fourteen words and numbers plus one punctuation mark. Questions below match without their
    // final "?", so the mark that counts is the full stop after "10 kHz".
    EXPECT_EQ(form->tokens.size(), 15u);
    EXPECT_EQ(slot_kinds(*form), "f:UnitText@1 fs:UnitText@7 ");
    EXPECT_EQ(form->slots[0].source.read().reading.unit, "kHz");
    EXPECT_EQ(form->slots[1].source.read().reading.unit, "kHz");
    // One mark per token, so the size must equal the token count. Tokens 2 and 8 are the two "kHz"
    // that follow the numbers at 1 and 7.
    std::vector<std::uint8_t> marks(15, 0);
    marks[2] = marks[8] = 1;
    EXPECT_EQ(form->unit_marks, marks);

    // The value keeps its spelling ("9e3 kHz") but gets one space before the unit, so "9kHz" reads
    // as "9 kHz". The unit has to be the form's own: "9 Hz" is refused, not converted. "please" is
    // skipped, yet "Please," with a comma is not. "Tone" and "WHAT" are accepted while "TONE" is
    // refused, so case is not simply folded.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"A 9 kHz tone is sampled at 12 kHz. What is the alias frequency?", R"({"f":"9 kHz","fs":"12 kHz"})"},
        {"A 9kHz tone is sampled at 12 kHz. What is the alias frequency?", R"({"f":"9 kHz","fs":"12 kHz"})"},
        {"Please, a 9 kHz Tone is sampled at 12 kHz.  what is the alias frequency", ""},
        {"please a 9 kHz Tone is sampled at 12 kHz.  WHAT is the alias frequency",
         R"({"f":"9 kHz","fs":"12 kHz"})"},
        {"A 9e3 kHz tone is sampled at -12 kHz. What is the alias frequency?",
         R"({"f":"9e3 kHz","fs":"-12 kHz"})"},
        {"A 9 Hz tone is sampled at 12 kHz. What is the alias frequency?", ""},
        {"A 9 kHz TONE is sampled at 12 kHz. What is the alias frequency?", ""},
        {"A 9 kHz tone is sampled at 12 kHz. What is the alias frequency now?", ""},
        // A number in words before its unit is that number.
        {"A nine kHz tone is sampled at 12 kHz. What is the alias frequency?", R"({"f":"9 kHz","fs":"12 kHz"})"},
        {"A [9] kHz tone is sampled at 12 kHz. What is the alias frequency?", ""},
    };
    for (const auto &[q, want] : rows)
        EXPECT_EQ(read_inputs(*form, q), want) << q;
}

// Slots and readings: each documented value found once, with a check confirming its place.
TEST(QuestionForms, Readings) {
    // The form is kept as JSON text and compiled in the loop, so a row shows the documented
    // question, its check and the expected slot together.
    struct Row {
        const char *name;
        std::string form;
        std::string slots;
        std::vector<std::pair<std::string, std::string>> questions; // question, read inputs ("" no match)
    };
    // The type of the documented value decides what is accepted: N is 1024, an integer, so 1024.5
    // is refused, while m is 1.0, so both 2 and 2.5 are read. 80% against 0.8 gives a reading that
    // divides by 100, and 1000.0 mW against 1.0 one that scales by 0.001, so 500 mW reads as 0.5.
    // A bracketed list is a single token, so a and b share token 1; the unclaimed 7 must still be
    // there, and the list must keep its length. 1e999 does not fit a double and is refused.
    const std::vector<Row> rows = {
        {"plain integer",
         R"({"checks": [{"inputs": {"N": 2048}, "q": "Use N = 2048 points."}], "inputs": {"N": 1024},
             "key": "k", "outcome": "SOLVED", "q": "Use N = 1024 points."})",
         "N:Plain@3 ",
         {{"Use N = 2048 points.", R"({"N":2048})"},
          {"Use N = 1024.5 points.", ""},
          {"use n = 8 points", ""},
          {"Use N = 1e20 points.", ""}}},
        {"plain float",
         R"({"checks": [{"inputs": {"m": 0.5}, "q": "Depth m = 0.5 here"}], "inputs": {"m": 1.0},
             "key": "k", "outcome": "SOLVED", "q": "Depth m = 1 here"})",
         "m:Plain@3 ",
         {{"Depth m = 2.5 here", R"({"m":2.5})"},
          {"Depth m = 2 here", R"({"m":2})"},
          {"Depth m = 1e999 here", ""}}},
        {"percent",
         R"({"checks": [{"inputs": {"m": 0.5}, "q": "A carrier at 50% depth"}], "inputs": {"m": 0.8},
             "key": "k", "outcome": "SOLVED", "q": "A carrier at 80% depth"})",
         "m:Percent@3 ",
         {{"A carrier at 80% depth", R"({"m":0.8})"},
          {"A carrier at 100 % depth", R"({"m":1})"},
          {"A carrier at 5% depth", R"({"m":0.05})"},
          {"A carrier at 100 depth", ""}}},
        {"converted unit",
         R"({"checks": [{"inputs": {"P": 2.0}, "q": "Send 2000 mW now"}], "inputs": {"P": 1.0},
             "key": "k", "outcome": "SOLVED", "q": "Send 1000.0 mW now"})",
         "P:ConvertedUnit@1 ",
         {{"Send 500 mW now", R"({"P":0.5})"}, {"Send 500 W now", ""}}},
        {"list",
         R"({"checks": [{"inputs": {"x": [4, 5]}, "q": "Filter x = [4, 5] now"}], "inputs": {"x": [1, 2, 3]},
             "key": "k", "outcome": "SOLVED", "q": "Filter x = [1, 2, 3] now"})",
         "x:List@3 ",
         {{"Filter x = [.5, 1e3,] now", R"({"x":[0.5,1000]})"},
          {"Filter x = [[1], [2]] now", ""},
          {"Filter x = (7, 8) now", R"({"x":[7,8]})"},
          {"Filter x = 7 now", ""}}},
        {"list text",
         R"({"checks": [{"inputs": {"x": "4, 5"}, "q": "Filter x = [4, 5] now"}], "inputs": {"x": "1, 2.0"},
             "key": "k", "outcome": "SOLVED", "q": "Filter x = (1, 2.0) now"})",
         "x:ListText@3 ",
         {{"Filter x = [4,  5] now", R"({"x":"4,  5"})"}, {"Filter x = [] now", R"({"x":""})"}}},
        {"bracketed list text",
         R"({"checks": [{"inputs": {"x": "[4, 5]"}, "q": "Filter x = [4, 5] now"}], "inputs": {"x": "[1, 2]"},
             "key": "k", "outcome": "SOLVED", "q": "Filter x = [1, 2] now"})",
         "x:ListText@3 ",
         {{"Filter x = [6] now", R"({"x":"[6]"})"}}},
        {"list elements",
         R"({"checks": [{"inputs": {"a": 30, "b": 15}, "q": "Gains [30, 15, 7] dB"}],
             "inputs": {"a": 20, "b": 10}, "key": "k", "outcome": "SOLVED", "q": "Gains [20, 10, 7] dB"})",
         "a:ListElement@1 b:ListElement@1 ",
         {{"Gains [1, 2, 7] dB", R"({"a":1,"b":2})"},
          {"Gains [1, 2.5, 7] dB", ""},
          {"Gains [1, 2, 8] dB", ""},
          {"Gains [1, 2] dB", ""},
          {"Gains [1, [2], 7] dB", ""}}},
        {"the number after ^ is an exponent",
         R"({"checks": [{"inputs": {"A": 3}, "q": "Area 3 m^2 here"}], "inputs": {"A": 2},
             "key": "k", "outcome": "SOLVED", "q": "Area 2 m^2 here"})",
         "A:Plain@1 ",
         {{"Area 5 m^2 here", R"({"A":5})"}, {"Area 5 m^3 here", ""}}},
    };
    for (const Row &row : rows) {
        // Adds the row's name to failures inside this iteration, as the line number alone would
        // not tell which row failed.
        SCOPED_TRACE(row.name);
        auto form = compile_form(parse(row.form), no_relations());
        // A failed ASSERT leaves the whole test, so the rows after a form that does not compile
        // are not run. Without it the next line would dereference an empty optional.
        ASSERT_TRUE(form.has_value());
        // Slots are compared before any question is read, so a wrong place shows up as itself and
        // not just as odd values further down.
        EXPECT_EQ(slot_kinds(*form), row.slots);
        for (const auto &[q, want] : row.questions)
            EXPECT_EQ(read_inputs(*form, q), want) << q;
    }
}

// A value whose place is not established stays Fixed: the form then matches only its own value.
TEST(QuestionForms, UnsettledValuesStayFixed) {
    struct Row {
        const char *name;
        std::string form;
        std::string slots;
    };
    // With a checks list present, a place must be confirmed by a check that changes that input
    // alone and keeps the rest of the wording; without the list, an unambiguous place is enough.
    // In the first row 5 stands at tokens 1 and 4, and V stays Fixed although the check moves only
    // token 1. In the inconsistent row 8 kHz agrees, but the next check says 9 where its question
    // says 10, and the earlier agreement does not save the slot. 30 dBm is 1000 mW while 33 dBm is
    // about 2 W, so form and check do not share one unit.
    const std::vector<Row> rows = {
        {"value written twice",
         R"({"checks": [{"inputs": {"V": 6}, "q": "From 6 V to 5 V"}], "inputs": {"V": 5},
             "key": "k", "outcome": "SOLVED", "q": "From 5 V to 5 V"})",
         "V:Fixed "},
        {"only after a caret",
         R"({"inputs": {"n": 2}, "key": "k", "outcome": "SOLVED", "q": "Area of 3 m^2"})", "n:Fixed "},
        {"no checks list keeps the unambiguous places",
         R"({"inputs": {"f": "7 kHz", "n": 8}, "key": "k", "outcome": "SOLVED", "q": "At 7 kHz 8 times"})",
         "f:UnitText@1 n:Plain@3 "},
        {"a check changing two values is ignored",
         R"({"checks": [{"inputs": {"f": "8 kHz", "fs": "11 kHz"}, "q": "Tone 8 kHz at 11 kHz"}],
             "inputs": {"f": "7 kHz", "fs": "10 kHz"}, "key": "k", "outcome": "SOLVED",
             "q": "Tone 7 kHz at 10 kHz"})",
         "f:Fixed fs:Fixed "},
        {"a check adding a word is ignored",
         R"({"checks": [{"inputs": {"f": "8 kHz"}, "q": "Tone 8 kHz now"}],
             "inputs": {"f": "7 kHz"}, "key": "k", "outcome": "SOLVED", "q": "Tone 7 kHz"})",
         "f:Fixed "},
        {"an inconsistent check fails the slot for good",
         R"({"checks": [{"inputs": {"f": "8 kHz"}, "q": "Tone 8 kHz"},
                        {"inputs": {"f": "9 kHz"}, "q": "Tone 10 kHz"}],
             "inputs": {"f": "7 kHz"}, "key": "k", "outcome": "SOLVED", "q": "Tone 7 kHz"})",
         "f:Fixed "},
        {"checks that never cover an input",
         R"({"checks": [{"inputs": {"f": "7 kHz", "g": 2}, "q": "Tone 7 kHz gain 2"}],
             "inputs": {"f": "7 kHz", "g": 3}, "key": "k", "outcome": "SOLVED", "q": "Tone 7 kHz gain 3"})",
         "f:Fixed g:Plain@4 "},
        {"another unit than the form's number",
         R"({"checks": [{"inputs": {"P": 2.0}, "q": "Send 33 dBm"}], "inputs": {"P": 1000.0},
             "key": "k", "outcome": "SOLVED", "q": "Send 30 dBm"})",
         "P:Fixed "},
        {"a text that is only a number",
         R"({"checks": [{"inputs": {"M": "16"}, "q": "Use 16-PSK"}], "inputs": {"M": "8"},
             "key": "k", "outcome": "SOLVED", "q": "Use 8-PSK"})",
         "M:Fixed "},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto form = compile_form(parse(row.form), no_relations());
        ASSERT_TRUE(form.has_value());
        EXPECT_EQ(slot_kinds(*form), row.slots);
    }
    // Uses the "value written twice" row by its index, so that row has to stay first.
    auto twice = compile_form(parse(rows[0].form), no_relations());
    // A Fixed input is still part of the result, with the documented value, even though nothing
    // was read from the question.
    EXPECT_EQ(read_inputs(*twice, "From 5 V to 5 V"), R"({"V":5})");
    EXPECT_EQ(read_inputs(*twice, "from 5 V to 5 V"), R"({"V":5})");
    // This is the form's own check question. It is refused because V was left Fixed, so the 6 at
    // token 1 is compared with the form's 5 as ordinary wording.
    EXPECT_EQ(read_inputs(*twice, "From 6 V to 5 V"), "");
}

// The first five forms give no matcher: no question, a question that is not text, SOLVED without a
// key, SOLVED with an empty key, and SOLVED with inputs that are not an object. The rest show how
// much a form without the SOLVED outcome keeps.
TEST(QuestionForms, LeftOutOrUnanswered) {
    const PackModel &m = no_relations();
    EXPECT_FALSE(compile_form(parse(R"({"outcome": "SOLVED", "inputs": {}})"), m).has_value());
    EXPECT_FALSE(compile_form(parse(R"({"q": 5, "outcome": "NEEDS_INPUT"})"), m).has_value());
    EXPECT_FALSE(compile_form(parse(R"({"q": "What is the BER?", "outcome": "SOLVED"})"), m).has_value());
    EXPECT_FALSE(
        compile_form(parse(R"({"q": "x 1", "outcome": "SOLVED", "key": "", "inputs": {}})"), m).has_value());
    EXPECT_FALSE(
        compile_form(parse(R"({"q": "x 1", "outcome": "SOLVED", "key": "k", "inputs": []})"), m).has_value());

    // A form that was not solved still compiles, but its key and inputs are dropped even when
    // written. Its 7 is therefore plain wording: the same question with 8 kHz does not match.
    auto needs = compile_form(
        parse(
            R"({"q": "A 7 kHz tone is sampled.", "outcome": "NEEDS_INPUT", "key": "k", "inputs": {"f": 7}})"),
        m);
    ASSERT_TRUE(needs.has_value());
    EXPECT_EQ(needs->outcome, "NEEDS_INPUT");
    EXPECT_EQ(needs->key, "");
    EXPECT_TRUE(needs->slots.empty());
    // "{}" shows that the question matched; the lower-case "a" at the start makes no difference.
    EXPECT_EQ(read_inputs(*needs, "a 7 kHz tone is sampled"), "{}");
    EXPECT_EQ(read_inputs(*needs, "a 8 kHz tone is sampled"), "");

    // Neither outcome nor key is required to compile. The target is dropped here, while the SOLVED
    // form below keeps its own.
    auto no_outcome = compile_form(parse(R"({"q": "Hello", "target": "x"})"), m);
    ASSERT_TRUE(no_outcome.has_value());
    EXPECT_EQ(no_outcome->outcome, "");
    EXPECT_FALSE(no_outcome->target.has_value());
    auto target = compile_form(
        parse(R"({"q": "x 1", "outcome": "SOLVED", "key": "k", "inputs": {}, "target": "y"})"), m);
    EXPECT_EQ(target->target, "y");
}

// A model with one relation: its forms read values in the symbol's kind and compare SI numbers.
const PackModel &one_relation() {
    // Filled by a lambda that runs once, on first use, so the static can be const although its
    // parts are set step by step.
    static const PackModel model = [] {
        PackModel m;
        QuantityKind length{"length", "m", {}, false};
        length.dim.num[1] = 1;
        // The last field, true for this kind alone, marks a difference. The °C row depends on it:
        // a warming of 5 °C must equal an "si" of 5, where a temperature would give 278.15.
        QuantityKind warming{"temperature_difference", "K", {}, true};
        warming.dim.num[4] = 1;
        QuantityKind ratio{"ratio", "1", {}, false};
        // Each kind is filed under its own name, because the symbols below refer to kinds by that
        // string.
        for (const QuantityKind &k : {length, warming, ratio})
            m.kinds[k.name] = k;
        Relation r;
        // The forms below use this as their key, which is what makes their inputs symbols of the
        // relation, with values given as {"si": number}.
        r.key = "motion";
        r.symbols = {{"x", "length", "plain", "any", "distance", std::nullopt},
                     {"dT", "temperature_difference", "plain", "any", "warming", std::nullopt},
                     {"r", "ratio", "plain", "any", "ratio", std::nullopt}};
        m.relations.push_back(std::move(r));
        return m;
    }();
    return model;
}

TEST(QuestionForms, FormulaForms) {
    struct Row {
        const char *name;
        std::string form;
        std::string slots;
        std::vector<std::pair<std::string, std::string>> questions;
    };
    // The documented x is -1.2 while the question says 1.2 m, so the slot flips the sign of what
    // it reads: "+1.5 m" gives "-1.5 m" and "-1.5 m" gives "1.5 m". Seconds cannot be a length, so
    // x stays Fixed in "Go 3 s" and comes back as the bare SI number 3, not as text with a unit.
    // In the last row 2.0000001 and 2 m differ by 5e-8 of the value, close enough for the check to
    // count.
    const std::vector<Row> rows = {
        {"negated unit text",
         R"({"checks": [{"inputs": {"x": {"si": -2.0}}, "q": "It backs up 2 m"}],
             "inputs": {"x": {"si": -1.2}},
             "key": "motion", "outcome": "SOLVED", "q": "It backs up 1.2 m"})",
         "x:UnitText@3 ",
         {{"It backs up +1.2 m", R"({"x":"-1.2 m"})"},
          {"It backs up +1.5 m", R"({"x":"-1.5 m"})"},
          {"It backs up 1.5 m", R"({"x":"-1.5 m"})"},
          {"It backs up -1.5 m", R"({"x":"1.5 m"})"}}},
        {"a difference kind drops the offset",
         R"({"checks": [{"inputs": {"dT": {"si": 7}}, "q": "It warms by 7 °C"}], "inputs": {"dT": {"si": 5}},
             "key": "motion", "outcome": "SOLVED", "q": "It warms by 5 °C"})",
         "dT:UnitText@3 ",
         {{"It warms by 9 °C", R"({"dT":"9 °C"})"}}},
        {"a dimensionless kind without unit",
         R"({"checks": [{"inputs": {"r": {"si": 4}}, "q": "Ratio 4 now"}], "inputs": {"r": {"si": 3}},
             "key": "motion", "outcome": "SOLVED", "q": "Ratio 3 now"})",
         "r:UnitText@1 ",
         {{"Ratio 8 now", R"({"r":"8"})"}}},
        {"a wrong unit dimension gives no candidate",
         R"({"checks": [{"inputs": {"x": {"si": 4}}, "q": "Go 4 s"}], "inputs": {"x": {"si": 3}},
             "key": "motion", "outcome": "SOLVED", "q": "Go 3 s"})",
         "x:Fixed ",
         {{"Go 3 s", R"({"x":3})"}}},
        {"a check's value compares loosely in SI",
         R"({"checks": [{"inputs": {"x": {"si": 2.0000001}}, "q": "Go 2 m"}], "inputs": {"x": {"si": 3}},
             "key": "motion", "outcome": "SOLVED", "q": "Go 3 m"})",
         "x:UnitText@1 ",
         {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto form = compile_form(parse(row.form), one_relation());
        ASSERT_TRUE(form.has_value());
        // The last row has no questions, so this comparison is its whole test.
        EXPECT_EQ(slot_kinds(*form), row.slots);
        for (const auto &[q, want] : row.questions)
            EXPECT_EQ(read_inputs(*form, q), want) << q;
    }
    // An unread input without a numeric "si" leaves the whole form out.
    EXPECT_FALSE(
        compile_form(parse(R"({"inputs": {"x": 3}, "key": "motion", "outcome": "SOLVED", "q": "Go 4 m"})"),
                     one_relation())
            .has_value());
}

TEST(QuestionForms, ValuesAgree) {
    // loose selects the comparison used for relation inputs, where both sides must be objects with
    // a numeric "si"; two bare numbers do not agree in that mode.
    struct Row {
        std::string a, b;
        bool loose, agree;
    };
    // Numbers agree within a small tolerance: 1 and 1.0000009 do, 1 and 1.00001 do not. Texts
    // compare by number and then by exact unit, so "7 kHz" equals "7.0 kHz" but not "7 Hz". A list
    // may be an array or text, with or without brackets, but lengths must match. 1e999 does not
    // even agree with itself, as it has no finite double value. Outside loose mode, objects get no
    // numeric tolerance: {"a": 1} and {"a": 1.0} differ.
    const std::vector<Row> rows = {
        {R"({"si": 1})", R"({"si": 1.0000009})", true, true},
        {R"({"si": 1})", R"({"si": 1.00001})", true, false},
        {R"({"si": 1})", R"({"x": 1})", true, false},
        {"1", "1", true, false},
        {"1", "1.0000009", false, true},
        {"1", "1.00001", false, false},
        {"1", R"("1")", false, false},
        {"1e999", "1e999", false, false},
        {R"("7 kHz")", R"("7.0 kHz")", false, true},
        {R"("7 kHz")", R"("7 Hz")", false, false},
        {R"("7 kHz")", R"("7 kHz tone")", false, false},
        {R"("1, 2")", R"("[1.0, 2]")", false, true},
        {R"("8")", R"("8.0")", false, true},
        {"[1, 2]", R"("1, 2")", false, true},
        {R"("[1, 2]")", "[1, 2.5]", false, false},
        {"[1, [2]]", "[1, [2.0]]", false, true},
        {"[1, 2]", "[1, 2, 3]", false, false},
        {"true", "true", false, true},
        {R"({"a": 1})", R"({"a": 1.0})", false, false},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(values_agree(parse(row.a), parse(row.b), row.loose), row.agree) << row.a << " " << row.b;
    }
}

TEST(QuestionForms, CheckHelpers) {
    // Positions compare spelling, not value: "7" against "7.0" counts as a difference at token 1,
    // next to the changed word at token 3.
    EXPECT_EQ(differing_positions(tokenize_question("a 7 kHz b"), tokenize_question("a 7.0 kHz c")),
              (std::vector<std::size_t>{1, 3}));
    // Inputs compare by value instead, so "10 kHz" and "10.0 kHz" count as unchanged. An input
    // present on one side only, n or x here, counts as changed.
    EXPECT_EQ(changed_inputs(parse(R"({"f": "7 kHz", "fs": "10 kHz", "n": 2})"),
                             parse(R"({"f": "8 kHz", "fs": "10.0 kHz", "x": 1})"), false),
              (std::set<std::string>{"f", "n", "x"}));
    // a and c sit on the same token, as two elements of one list may, so looking up position 1 has
    // to return both.
    std::vector<FormCandidate> c = {{"a", 1, std::nullopt, {}}, {"b", 2, std::nullopt, {}}, {"c", 1, 0, {}}};
    EXPECT_EQ(slots_at_position(c, 1).size(), 2u);
    // Works in place. The first set names confirmed inputs, the second failed ones, and failure
    // wins: b is in both and goes, c is in neither and goes too, so a is left.
    keep_verified(c, {"a", "b"}, {"b"});
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].name, "a");
}

// Text, integers and floats become the matching JSON values. NaN has no JSON number, so it is
// written as null, and a value that came from JSON keeps its spelling, 1.50 and not 1.5.
TEST(QuestionForms, InputToJson) {
    EXPECT_EQ(json_write(input_to_json(InputValue::from_text("7 kHz"))), R"("7 kHz")");
    EXPECT_EQ(json_write(input_to_json(InputValue::from_int(-3))), "-3");
    EXPECT_EQ(json_write(input_to_json(InputValue::from_float(0.1))), "0.1");
    EXPECT_EQ(json_write(input_to_json(InputValue::from_float(NAN))), "null");
    EXPECT_EQ(json_write(input_to_json(InputValue::from_json(parse("[1.50]")))), "[1.50]");
}

} // namespace
} // namespace quvo
