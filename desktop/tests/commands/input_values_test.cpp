// Setting and changing inputs: the lookups, units, options and the two recognizers clause by clause.
#include "commands/input_values.hpp"
#include "command_test_support.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace kolvane::intent {
namespace {

// Members are filled by position, so the argument order here has to follow the member order of
// InputRow. Inputs without a fixed list of options leave choices out.
InputRow row(std::string symbol, std::string meaning, std::string value, std::string unit, std::string type,
             std::vector<std::string> choices = {}) {
    // Worked out before the return because the braces there are evaluated left to right: when the
    // last member is filled, unit has already been moved from and its emptiness would say nothing.
    bool has_unit = !unit.empty();
    return {std::move(symbol), std::move(meaning), std::move(value), std::move(unit),
            std::move(type),   std::move(choices), has_unit};
}

// The order of the rows matters: replies list the symbols in this order, and RelativeChangeIntent
// overwrites inputs[2] and inputs[3], which have to stay VCC and N. R1 and RC both have
// "resistance" in their meaning, which makes that word alone ambiguous, and Hann is the beginning
// of Hanning, so an option match has to tell the two apart.
ScreenModel page() {
    ScreenModel m;
    m.view = "capability";
    m.inputs = {
        row("R1", "collector resistance", "4700", "ohm", "number"),
        row("RC", "load resistance", "4.7", "kohm", "number"),
        row("VCC", "supply voltage", "12", "V", "number"),
        row("N", "stage count", "3", "", "integer"),
        row("window", "window", "Hann", "", "choice", {"Hann", "Hanning"}),
        row("EN", "enabled", "true", "", "boolean"),
        row("C", "capacitance", "10", "nF", "number"),
        row("G", "gain", "2", "", "number"),
        row("mode", "filter mode", "Low-pass", "", "choice", {"Low-pass", "Band-pass"}),
        row("label", "label", "first", "", "text"),
    };
    return m;
}

// A refusal starts with "message: ", a found input gives its symbol, and "none" means that nothing
// matched and there was nothing to ask the user about.
std::string lookup_text(const InputLookup &l) {
    if (auto *message = std::get_if<std::string>(&l))
        return "message: " + *message;
    const auto &found = std::get<std::optional<InputRow>>(l);
    return found ? found->symbol : "none";
}

// Uses its own rows because page() has no symbols that differ only by case and no meaning
// contained in another, as "gain" is in "gain margin". For the last case split("") gives no words
// at all, not one empty word, so an empty list has to come back as "none" too.
TEST(FindInput, SymbolsAndMeanings) {
    std::vector<InputRow> inputs = {
        row("R1", "collector resistance", "1", "ohm", "number"),
        row("RC", "load resistance", "1", "ohm", "number"), row("A", "gain", "1", "", "number"),
        row("AM", "gain margin", "1", "", "number"), row("C", "capacitance", "1", "F", "number"),
        row("D", "outer diameter", "1", "m", "number"), row("d", "inner diameter", "1", "m", "number"),
        row("Vmax", "peak voltage", "1", "V", "number"), row("vmax", "peak speed", "1", "m/s", "number")};
    struct Case {
        std::string_view words, result;
    } cases[] = {
        {"R1", "R1"},
        {"r1", "R1"},
        {"the collector resistance", "R1"},
        {"R1 resistance", "R1"},
        {"R1 load", "none"}, // the symbol decides; "load" does not describe R1
        {"gain", "A"},       // exact meaning wins over "gain margin"
        {"margin", "AM"},
        {"C", "C"},
        {"c", "none"}, // one-letter symbols need their case
        // Symbols that differ only by case: the one spelt so, else a refusal naming them.
        {"d", "d"},
        {"D", "D"},
        {"Vmax", "Vmax"},
        {"vmax", "vmax"},
        {"VMAX", "message: \"VMAX\" could be any of the inputs Vmax, vmax: write the symbol as shown, capitals "
                 "and all"},
        {"resistance",
         "message: \"resistance\" fits more than one input: R1 (collector resistance), RC (load resistance); "
         "name it by its symbol"},
        {"the value", "none"},
        {"", "none"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lookup_text(find_input(inputs, split(c.words))), c.result) << c.words;
}

// A number without a unit takes the input's own ("5" for R1 is 5 ohm), and a lone prefix is put in
// front of that unit ("4.7 k" becomes 4.7 kohm). The joined name must then be a known unit: on VCC
// "2 k" gives kV, while "2 M" gives MV and is refused. The number keeps its written form, so 1e3
// stays 1e3; only a leading plus is dropped.
TEST(QuantityForInput, UnitsAgainstTheInput) {
    ScreenModel m = page();
    // Parses the number from the first word on, then fits it to the named input. The symbol must
    // be one of page()'s in its exact case, because that is what sets the pointer dereferenced
    // below.
    auto quantity = [&](std::string_view symbol, std::string_view words) -> std::string {
        const InputRow *input = nullptr;
        for (const InputRow &r : m.inputs)
            if (r.symbol == symbol)
                input = &r;
        auto w = split(words);
        auto number = parse_number_words(w, 0);
        EXPECT_TRUE(number) << words;
        auto q = quantity_for_input(*input, *number);
        if (auto *message = std::get_if<std::string>(&q))
            return "message: " + *message;
        const Quantity &got = std::get<Quantity>(q);
        // Without a unit the value stands alone, with no trailing space, which is how "4" for N
        // differs from "5 ohm" for R1.
        return got.value + (got.unit ? " " + *got.unit : "");
    };
    struct Case {
        std::string_view symbol, words, result;
    } cases[] = {
        {"R1", "120 ohm", "120 ohm"},
        {"R1", "4.7 k", "4.7 kohm"},
        {"R1", "5 M", "5 Mohm"},
        {"R1", "5", "5 ohm"},
        {"R1", "1e3", "1e3 ohm"},
        {"R1", "+120 ohm", "120 ohm"},
        {"R1", "5 V", "message: R1 (collector resistance) is in ohm; 5 V is another quantity"},
        {"R1", "10 %", "message: R1 takes a value, not a percentage (say \"increase R1 by 10%\")"},
        {"R1", "2 kPa", "2 kPa"}, // a unit without a scale is passed on as written
        {"VCC", "2 M", "message: MV is not a unit"},
        {"VCC", "2 k", "2 kV"},
        {"C", "22 pF", "22 pF"},
        {"N", "4", "4"},
        {"N", "4 ohm", "message: N is a pure number: it takes no unit (ohm)"},
        {"G", "5 k", "message: G has no unit to put \"k\" in front of"},
        {"G", "5 M", "message: G has no unit to put \"k\" in front of"},
        {"label", "5 V", "5 V"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(quantity(c.symbol, c.words), c.result) << c.symbol << " " << c.words;
}

// Capitals, spaces and hyphens make no difference: "lowpass" and "band pass" both reach the
// hyphenated choices. Booleans go by whole words, so "nothing" is not taken for "no", and "no yes"
// gives true although "no" comes first.
TEST(OptionFromWords, ChoicesAndBooleans) {
    InputRow window = row("window", "window", "Hann", "", "choice", {"Hann", "Hanning"});
    InputRow mode = row("mode", "mode", "", "", "choice", {"Low-pass", "Band-pass", ""});
    InputRow en = row("EN", "enabled", "true", "", "boolean");
    struct Case {
        // Refers to the rows above, so they have to be declared before the table and outlive it.
        const InputRow &input;
        std::string_view words;
        // Empty when no option fits the words.
        std::optional<std::string> result;
    } cases[] = {
        {window, "hanning", "Hanning"},
        {window, "hann", "Hann"},
        {window, "HANN please", "Hann"},
        {window, "blackman", {}},
        {mode, "band pass", "Band-pass"},
        {mode, "lowpass", "Low-pass"},
        {mode, "high pass", {}}, // the empty choice fits no words
        {en, "yes", "true"},
        {en, "off", "false"},
        {en, "no yes", "true"},
        {en, "nothing", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(option_from_words(c.input, split(c.words)), c.result) << c.words;
}

// Two failures are kept apart: "not mine" leaves the clause unclaimed, while a reply claims it and
// tells the user what is wrong. The wording can decide between them: "10 V for R9" is not claimed,
// but "use 10 V for R9" is, and gets the list of inputs.
TEST(SetInputIntent, Clauses) {
    ScreenModel m = page();
    ScreenModel after_set = page();
    // This is what "it", or no name at all, stands for: "set it to 5" becomes 5 kohm on RC, in
    // RC's own unit. The same words on m, where nothing was set before, are answered with a
    // question.
    after_set.last_set_symbol = "RC";
    // A default model has no inputs. Only the unmistakable "R1 = 5" is then claimed and refused;
    // "R1 is 5" could be ordinary speech and is left alone.
    ScreenModel closed;
    struct Case {
        std::string_view words;
        const ScreenModel &model;
        std::string_view result;
    } cases[] = {
        {"set R1 to 120 ohm", m, "set R1 120 ohm"},
        {"set R1 to 120 ohm please", m, "set R1 120 ohm"},
        {"set R1 to 120 ohm extra", m, "not mine"},
        {"R1 = 4.7 k", m, "set R1 4.7 kohm"},
        {"RC should be 2.2 kohm", m, "set RC 2.2 kohm"},
        {"set R1 = a thousand", m, "set R1 1000 ohm"},
        {"set N to 4", m, "set N 4"},
        {"use 10 V for VCC", m, "set VCC 10 V"},
        {"use VCC for 10 V", m, "set VCC 10 V"},
        {"10 V for R9", m, "not mine"},
        {"use 10 V for R9", m,
         "reply: the open capability has no input \"R9\": its inputs are R1, RC, VCC, N, "
         "window, EN, C, G, mode, label"},
        {"set it to 5", after_set, "set RC 5 kohm"},
        {"set 5", after_set, "set RC 5 kohm"},
        {"5 ohm", after_set, "not mine"},
        {"set it to 5", m,
         "reply: which input? The inputs are R1, RC, VCC, N, window, EN, C, G, mode, label"},
        {"R1 = 5", closed, "reply: no capability is open, so there is no input \"R1\" (open one first)"},
        {"R1 is 5", closed, "not mine"},
        {"set it to 5", closed, "not mine"},
        {"what is R1", m, "not mine"},
        {"find R1", m, "not mine"},
        {"C is 5", m, "set C 5 nF"},
        {"c is 5", m, "not mine"},
        {"set the window to hanning", m, "set window Hanning"},
        {"set the window to hann", m, "set window Hann"},
        {"set the window to 3", m, "reply: window is one of: Hann, Hanning"},
        {"set EN to yes", m, "set EN true"},
        {"set EN to no yes", m, "set EN true"},
        {"set EN to nothing", m, "reply: EN is one of: true, false"},
        {"set EN to 3", m, "reply: EN is one of: true, false"},
        {"use band pass", m, "set mode Band-pass"},
        {"switch to dark", m, "not mine"},
        {"set the label to second try", m, "set label second try"},
        {"set the gain to fast", m, "not mine"},
        {"set the resistance to 5", m,
         "reply: \"resistance\" fits more than one input: R1 (collector resistance), RC (load resistance); "
         "name it by its symbol"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(outcome(set_input_intent(split(c.words), c.model)), c.result) << c.words;
}

// The expected values show the factors: from 4700 ohm, "smaller" halves to 2350, "a bit" changes
// by a tenth (4230 or 5170), and "a lot bigger" multiplies by ten. With "a little bit much" the
// small step wins. Amounts are converted to the input's unit first, so adding 1 kohm to R1 gives
// 5700 ohm. "To 10 %" counts as "by 10 %", but "to 5 kohm" sets the value.
TEST(RelativeChangeIntent, Clauses) {
    ScreenModel m = page();
    ScreenModel after_set = page();
    after_set.last_set_symbol = "VCC";
    ScreenModel enlarged = page();
    // With a figure enlarged, "make it smaller" closes the figure instead of changing an input.
    enlarged.enlarged_figure = 2;
    ScreenModel negative = page();
    // N is an integer input, so half of 3 is rounded from 1.5 to 2 and half of -3 from -1.5 to -2:
    // halves go away from zero.
    negative.inputs[3].value = "-3";
    // The spaces do not stop the value from being read as a number, yet the reply quotes it with
    // them. Doubled it would be 2e308, past the largest double.
    negative.inputs[2].value = " 1e308 ";
    ScreenModel empty;
    struct Case {
        std::string_view words;
        // Many rows share one model, and each expected value starts from the original input:
        // "double RC" and "halve RC" both work from 4.7. The recognizer therefore has to leave the
        // model's values as they are.
        ScreenModel &model;
        std::string_view result;
    } cases[] = {
        {"double RC", m, "set RC 9.4 kohm"},
        {"halve RC", m, "set RC 2.35 kohm"},
        {"triple RC", m, "set RC 14.1 kohm"},
        {"cut RC in half", m, "set RC 2.35 kohm"},
        {"make R1 smaller", m, "set R1 2350 ohm"},
        {"make R1 a bit smaller", m, "set R1 4230 ohm"},
        {"make R1 a lot bigger", m, "set R1 47000 ohm"},
        {"make R1 slightly bigger", m, "set R1 5170 ohm"},
        {"make R1 a little bit much bigger", m, "set R1 5170 ohm"},
        {"increase VCC by 10 %", m, "set VCC 13.2 V"},
        {"decrease VCC by 10 percent", m, "set VCC 10.8 V"},
        {"add 1 kohm to R1", m, "set R1 5700 ohm"},
        {"reduce R1 by 1 V", m, "reply: R1 is in ohm; V is another quantity"},
        {"increase R1 to 5 kohm", m, "set R1 5 kohm"},
        {"increase R1 to 10 %", m, "set R1 5170 ohm"},
        {"divide R1 by 0", m, "reply: dividing by zero is not a value"},
        {"divide R1 by 4", m, "set R1 1175 ohm"},
        {"multiply R1 by 3", m, "set R1 14100 ohm"},
        {"make R1 bigger by 1 k", m, "reply: \"k\" is not a unit for R1"},
        {"increase G by 1 V", m, "reply: G has no unit to compare V with"},
        {"R1 plus 5", m, "set R1 4705 ohm"},
        {"R1 minus 5", m, "set R1 4695 ohm"},
        {"bump R1 down", m, "not mine"},
        {"halve N", m, "set N 2"},
        {"halve N", negative, "set N -2"},
        {"double VCC", negative,
         "reply: VCC is \" 1e308 \" now: the change would make it too large, beyond the largest number this "
         "program can represent (about 1.8e308)"},
        {"double window", m, "reply: window is \"Hann\" now: only a number can be made larger or smaller"},
        {"double", m, "reply: which input? The inputs are R1, RC, VCC, N, window, EN, C, G, mode, label"},
        {"double", empty, "not mine"},
        {"double", after_set, "set VCC 24 V"},
        {"double it", after_set, "set VCC 24 V"},
        {"make it smaller", enlarged, "close"},
        {"double R9", m,
         "reply: the open capability has no input \"R9\": its inputs are R1, RC, VCC, N, window, "
         "EN, C, G, mode, label"},
        {"make the text bigger", m, "not mine"},
        {"compute", m, "not mine"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(outcome(relative_change_intent(split(c.words), c.model)), c.result) << c.words;
}

TEST(InputHelpers, TextsAndTests) {
    EXPECT_EQ(describe_value(row("RC", "collector resistance", "4.7", "kohm", "number")),
              "Collector resistance RC is 4.7 kohm.");
    // An empty meaning and an empty unit are left out together with their spaces, and the symbol
    // keeps its case at the start of the sentence.
    EXPECT_EQ(describe_value(AnswerRow{"n", "", "3", ""}), "n is 3.");
    // The first letter takes two bytes in UTF-8, so capitalizing only the first byte as ASCII
    // would leave it small.
    EXPECT_EQ(describe_value(AnswerRow{"f", "élan frequency", "2", "Hz"}), "Élan frequency f is 2 Hz.");
    // The cases mark the bounds: a single word of two to six characters passes, one or seven
    // characters do not, and neither does a small letter as in "Rc".
    struct Case {
        std::string_view words;
        bool like;
    } cases[] = {{"R1", true}, {"RC", true},     {"BW", true},       {"C2", true},     {"Rc", false},
                 {"C", false}, {"R12345", true}, {"R123456", false}, {"R1 R2", false}, {"ABCDEFG", false}};
    for (const Case &c : cases)
        EXPECT_EQ(symbol_like(split(c.words)), c.like) << c.words;
    EXPECT_EQ(outcome(ClauseActions{{set_action("R1", "5", std::nullopt)}, {}}), "set R1 5");
    auto names = name_words(split("the value of R1 to be"));
    // Stops the test here if the count is wrong, because the next line reads the first element.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].text, "R1");
    // The index is that of "to"; the 5 after it is what makes this true.
    EXPECT_TRUE(next_is_number(split("to 5 kohm"), 0));
    EXPECT_FALSE(next_is_number(split("to five"), 1));
    // Nothing follows "to", so the look ahead has to stop at the end of the list.
    EXPECT_FALSE(next_is_number(split("to"), 0));
}

} // namespace
} // namespace kolvane::intent
