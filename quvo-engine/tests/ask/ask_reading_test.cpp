// Reading a question with one procedure of a small fixture model.
#include "ask/ask_reading.hpp"

#include <quvo/json.hpp>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace quvo {
namespace {

// Sets the members one by one and leaves the remaining ones of InputSpec at their defaults. The
// first three arguments are plain strings, so a swap of kind and type compiles: the order is
// symbol, kind, type. A choice input passes an empty kind and lists its options last.
InputSpec in(std::string symbol, std::string kind, std::string type, bool required, std::string meaning,
             std::vector<std::string> choices = {}) {
    InputSpec s;
    s.symbol = std::move(symbol);
    s.kind = std::move(kind);
    s.type = std::move(type);
    s.required = required;
    s.meaning = std::move(meaning);
    s.choices = std::move(choices);
    return s;
}

// Takes its lists by value so that the brace lists in the fixtures can be moved into the
// procedure.
Procedure proc(std::string key, std::string name, std::vector<InputSpec> inputs,
               std::vector<OutputSpec> outputs) {
    Procedure p;
    p.key = std::move(key);
    p.name = std::move(name);
    p.inputs = std::move(inputs);
    p.outputs = std::move(outputs);
    // Reads p.outputs and not the parameter, which has been moved from by now. The first output
    // listed becomes the primary one, so the order of outputs matters; with no outputs the primary
    // is the empty string.
    p.primary = p.outputs.empty() ? "" : p.outputs.front().symbol;
    return p;
}

// Puts "number" in the field that holds "frequency" for f_alias, which is why the fixture spells
// that one output out by hand instead of calling this.
OutputSpec out(std::string symbol, std::string meaning) {
    return {std::move(symbol), "number", std::move(meaning), nullptr};
}

// Names and meanings here are test data, not decoration: the reader matches question words against
// them, and several expected doubts quote them. Rewording one, or adding a procedure that shares a
// symbol, can change what other tests in this file see.
PackModel fixture() {
    PackModel m;
    QuantityKind frequency{"frequency", "Hz", {}, false};
    // Hertz is one over time, so the exponent in slot 2 is -1. The impedance kind further down
    // shows the slot order: mass, length, time, current.
    frequency.dim.num[2] = -1;
    m.kinds["frequency"] = frequency;
    m.kinds["dimensionless"] = QuantityKind{"dimensionless", "", {}, false};
    // Some entries exist as counterparts. Q belongs to q_factor, so mean_of can be asked about a
    // foreign symbol; depth and depth_percent differ in the words "in percent"; filter_kind has
    // one option, "low", that is also the start of another, "low pass".
    m.procedures = {
        proc("alias_frequency", "Alias (apparent) frequency after sampling",
             {in("f", "frequency", "number", true, "frequency of the sampled sinusoid"),
              in("fs", "frequency", "number", true, "sampling rate")},
             {OutputSpec{"f_alias", "frequency", "apparent (principal alias) frequency", nullptr}}),
        proc("gain_setting", "Gain setting",
             {in("N", "dimensionless", "number", true, "noise figure"),
              in("mode", "", "choice", false, "amplifier mode", {"fast", "slow"}),
              in("x", "dimensionless", "number", false, "offset")},
             {out("G", "gain")}),
        proc("q_factor", "Quality factor", {in("Q", "dimensionless", "number", true, "quality factor")},
             {out("bw", "bandwidth")}),
        proc("signal_energy", "Signal energy",
             {in("x", "", "vector", true, "samples of the signal"),
              in("w", "dimensionless", "number", false, "window length")},
             {out("E", "energy of the signal")}),
        proc("rate_change", "Rate change",
             {in("fs", "frequency", "number", true, "input sampling rate"),
              in("L", "dimensionless", "integer", true, "number of taps")},
             {out("y", "output sampling rate")}),
        proc("filter_kind", "Filter kind",
             {in("type", "", "choice", true, "filter type", {"low", "low pass"})},
             {out("h", "filter response")}),
        proc("depth", "Modulation depth", {in("d", "dimensionless", "number", true, "modulation depth")},
             {out("m", "modulation index")}),
        proc("depth_percent", "Depth in percent",
             {in("d", "dimensionless", "number", true, "depth in percent")}, {out("m", "modulation index")}),
        proc("mean_of", "Mean", {in("n", "dimensionless", "integer", true, "number of values")},
             {out("mu", "mean")}),
    };
    return m;
}

// Built on the first call and kept until the program ends, so the references that find() hands out
// stay valid across tests.
const PackModel &pack() {
    static const PackModel m = fixture();
    return m;
}

// Calls pack() while it is being set up, which fixes the order: the pack exists before the ask
// model is derived from it.
const AskModel &model() {
    static const AskModel m = build_ask_model(pack());
    return m;
}

// The key must be that of a procedure in the shared fixture, because the search result is
// dereferenced directly. Tests with a model of their own look their procedure up there instead.
const Procedure &find(std::string_view key) {
    return *std::find_if(pack().procedures.begin(), pack().procedures.end(),
                         [&](const Procedure &p) { return p.key == key; });
}

// Tokenizes the question and reads it with the one named procedure. No capabilities are ranked on
// this path, so a test sees what this procedure makes of the question even where another would
// suit it better.
AskCandidate read(std::string_view key, std::string_view question) {
    return read_with_capability(model(), pack(), find(key), tokenize_question(question));
}

// Returns a pointer into c, so the candidate has to be a named variable that outlives the result.
// Null means the reader left that input open, which many tests here expect.
const InputValue *placed(const AskCandidate &c, std::string_view symbol) {
    for (const auto &[name, value] : c.inputs) {
        if (name == symbol)
            return &value;
    }
    return nullptr;
}

// Compares the whole message, so a reworded doubt in the reader makes these tests fail even if the
// logic is unchanged.
bool has_doubt(const AskCandidate &c, std::string_view doubt) {
    return std::find(c.doubts.begin(), c.doubts.end(), doubt) != c.doubts.end();
}

// Used as the failure message, so that a failed check shows which doubts the reader did raise.
std::string doubts_text(const AskCandidate &c) {
    std::string s;
    for (const std::string &d : c.doubts)
        s += "\n  " + d;
    return s;
}

// The plainest path: both required inputs are assigned by symbol with a fitting unit, and the
// question names the result.
TEST(AskReading, ExplicitAssignmentsWithUnitsComplete) {
    AskCandidate c = read("alias_frequency", "f = 7 kHz, fs = 10 kHz. What is the alias frequency?");
    EXPECT_EQ(c.capability, "alias_frequency");
    // Stops the test here on a wrong count, since the next lines index the first two entries.
    ASSERT_EQ(c.inputs.size(), 2u);
    EXPECT_EQ(c.inputs[0].first, "f");
    EXPECT_EQ(c.inputs[0].second.text(), "7 kHz");
    EXPECT_EQ(c.inputs[1].first, "fs");
    EXPECT_EQ(c.inputs[1].second.text(), "10 kHz");
    EXPECT_EQ(c.target, "f_alias");
    // 3.5 has an exact binary form, so comparing floats for equality is sound. The worded question
    // in the next test must reach the same score, so writing symbols earns nothing extra.
    EXPECT_EQ(c.reading_score, 3.5f);
    // Reading with one capability leaves this second score at zero; it is a different number from
    // reading_score.
    EXPECT_EQ(c.score, 0.0f);
    EXPECT_EQ(c.unread, 0u);
    EXPECT_TRUE(c.complete()) << doubts_text(c);
}

// No symbol is written, so the meanings decide: "sinusoid" after 7 kHz belongs to f, and "sampling
// rate" before 10 kHz belongs to fs. Both values are frequencies, so the unit alone could not
// separate them.
TEST(AskReading, ValuesPlacedByTheirWords) {
    AskCandidate c =
        read("alias_frequency",
             "A 7 kHz sinusoid is sampled at a sampling rate of 10 kHz. What is the alias frequency?");
    ASSERT_NE(placed(c, "f"), nullptr);
    ASSERT_NE(placed(c, "fs"), nullptr);
    EXPECT_EQ(placed(c, "f")->text(), "7 kHz");
    EXPECT_EQ(placed(c, "fs")->text(), "10 kHz");
    EXPECT_EQ(c.reading_score, 3.5f);
    EXPECT_TRUE(c.complete()) << doubts_text(c);
}

TEST(AskReading, ExplicitAssignmentEdgeCases) {
    // A frequency without a unit is refused rather than taken as 7 Hz. The input stays open and is
    // reported twice, as a doubt and in needs.
    AskCandidate bare = read("alias_frequency", "f = 7. What is the alias frequency?");
    EXPECT_TRUE(has_doubt(bare, "f needs a unit of its kind")) << doubts_text(bare);
    EXPECT_EQ(placed(bare, "f"), nullptr);
    EXPECT_NE(std::find(bare.needs.begin(), bare.needs.end(), "f"), bare.needs.end());

    // A colon assigns just like an equals sign. The percent sign scales a pure number, so 5 % is
    // stored as 5 / 100 = 0.05.
    AskCandidate percent = read("gain_setting", "N: 5 %");
    ASSERT_NE(placed(percent, "N"), nullptr);
    // Checks the stored type before float_value() is asked for.
    ASSERT_TRUE(placed(percent, "N")->is_float());
    EXPECT_EQ(placed(percent, "N")->float_value(), 0.05);

    // The later value wins, so x ends as 4, but the repeat is reported once so that the reading
    // does not pass as clear.
    AskCandidate twice = read("gain_setting", "x = 3, x = 4, N = 2");
    EXPECT_EQ(std::count(twice.doubts.begin(), twice.doubts.end(), "x is given twice"), 1);
    ASSERT_NE(placed(twice, "x"), nullptr);
    EXPECT_EQ(placed(twice, "x")->float_value(), 4.0);

    // The reverse of the missing unit: N is dimensionless, so a written kHz raises a doubt.
    AskCandidate unit = read("gain_setting", "N = 3 kHz");
    EXPECT_TRUE(has_doubt(unit, "N is a pure number, but a unit is written after it")) << doubts_text(unit);

    // Q is another capability's input: its value is taken away and counted unread.
    AskCandidate other = read("mean_of", "Q = 5");
    EXPECT_EQ(other.unread, 1u);
    EXPECT_EQ(placed(other, "n"), nullptr);
    // Z is the symbol of no input in the fixture, so nothing claims the 5. That is the difference
    // from Q above, and it is why unread is 0 here and 1 there.
    AskCandidate nobody = read("mean_of", "Z = 5");
    ASSERT_NE(placed(nobody, "n"), nullptr); // the 5 goes on to the lone-value rule
    EXPECT_EQ(nobody.unread, 0u);
}

// Separates two steps that can both fill a choice: the assignment, which wants an option right
// after the equals sign, and the later search for option words anywhere in the question.
TEST(AskReading, ChoiceAssignments) {
    struct Case {
        std::string question;
        std::optional<std::string> mode;
        bool expression_doubt;
    };
    // Words after the option do no harm ("fast and stable"), but a word before it ("very fast")
    // makes the right side an expression. That row gets its value and a doubt together.
    const Case cases[] = {
        {"mode = fast", "fast", false},
        {"mode = fast and stable", "fast", false},
        {"mode = very fast", "fast", true}, // the choice step still finds "fast"
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.question);
        AskCandidate c = read("gain_setting", k.question);
        const InputValue *mode = placed(c, "mode");
        // Presence is compared first, so a row that expects no value would also be checked; the
        // text is read only if there is one.
        ASSERT_EQ(mode != nullptr, k.mode.has_value());
        if (mode) {
            EXPECT_EQ(mode->text(), *k.mode);
        }
        // Compared for equality, so the rows without the doubt prove that it is absent.
        EXPECT_EQ(has_doubt(c, "mode is written as an expression this reader does not read"),
                  k.expression_doubt);
    }
}

// Each row names one doubt that must be among those raised; others may appear beside it. The
// rate_change question stands in two rows because it raises two.
TEST(AskReading, Doubts) {
    struct Case {
        std::string key;
        std::string question;
        std::string doubt;
    };
    // The message quotes the symbol in lower case, 'z0' for a written Z0. In the last row "low
    // pass filter" contains both options, "low" and "low pass", and the reader reports this
    // instead of silently taking the longer one.
    const Case cases[] = {
        {"alias_frequency", "What is Z0?", "the asked quantity is written as the symbol 'z0'"},
        {"alias_frequency", "What is 3 / 4?",
         "the question asks about '/', which this capability does not mention"},
        {"alias_frequency", "What is the ratio of the two levels?",
         "the question asks about 'ratio', which this capability does not mention"},
        {"alias_frequency", "Is the alias frequency below 5 kHz?",
         "the question does not say which quantity it asks for"},
        {"alias_frequency", "What is the weather?",
         "the question does not name a result this capability gives"},
        {"alias_frequency", "What is the alias bandwidth?",
         "the asked 'bandwidth' is not a word of this capability"},
        {"alias_frequency", "What is the alias frequency of the carrier?",
         "the question asks about a result of 'carrier', which this capability does not name"},
        {"alias_frequency", "The apparent frequency is 3 kHz and the sampling rate is 10 kHz.",
         "the words before 3 describe a result, not f"},
        {"rate_change", "What is the input sampling rate?", "the asked quantity is the input fs"},
        {"rate_change", "What is the input sampling rate?",
         "the result is the 'output' one, which the question does not say"},
        {"signal_energy", "What is the energy of [a, b]?", "a list that is not a list of numbers"},
        {"signal_energy", "What is the energy of [1, 2] with a long window?",
         "the question mentions 'window' of the optional input w, which is not read"},
        {"filter_kind", "What is the response of a low pass filter?", "several values of type are written"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.question);
        AskCandidate c = read(k.key, k.question);
        EXPECT_TRUE(has_doubt(c, k.doubt)) << doubts_text(c);
        // Any one of these doubts is enough to keep the candidate from being complete.
        EXPECT_FALSE(c.complete());
    }
    // One doubt is raised for each pair, hence two, unlike the repeated assignment above, which is
    // reported once.
    AskCandidate pairs = read("signal_energy", "What is the energy of (1, 2) and (3, 4)?");
    EXPECT_EQ(std::count(pairs.doubts.begin(), pairs.doubts.end(),
                         "points written as pairs are read only by a documented form"),
              2);
    // With no result named there is no target, and the reading earns no score at all.
    AskCandidate none = read("alias_frequency", "What is the weather?");
    EXPECT_EQ(none.reading_score, 0.0f);
    EXPECT_FALSE(none.target);
}

// Builds the expected list in the form that InputValue::json() returns, so lists can be compared
// in one step.
Json numbers(std::vector<double> xs) {
    Json::Array a;
    for (double x : xs)
        a.push_back(Json::number(x));
    return Json::array(std::move(a));
}

TEST(AskReading, RunsOfNumbersBecomeLists) {
    struct Case {
        std::string question;
        // No value means that x must stay unplaced.
        std::optional<Json> x;
    };
    // Commas make the run: "1, 2, 3 and 4" is a list with or without a comma before the "and",
    // while "1 and 2 and 3" is not. The date-like row shows why spaces are not enough. Brackets
    // state a list outright.
    const Case cases[] = {
        {"What is the energy of 1, 2, 3 and 4?", numbers({1, 2, 3, 4})},
        {"What is the energy of 1, 2, 3, and 4?", numbers({1, 2, 3, 4})},
        {"What is the energy of 1 and 2 and 3?", std::nullopt},
        // Parted by spaces only, numbers stay apart.
        {"What is the energy of 1 2 3?", std::nullopt},
        {"What is the energy of 1 2?", std::nullopt},
        {"What is the energy of 2025 03 14?", std::nullopt},
        {"What is the energy of [1, 2.5]?", numbers({1, 2.5})},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.question);
        AskCandidate c = read("signal_energy", k.question);
        const InputValue *x = placed(c, "x");
        ASSERT_EQ(x != nullptr, k.x.has_value());
        if (x) {
            EXPECT_EQ(x->json(), *k.x);
        }
    }
}

// Feeds tokens straight to the reader, with no question text behind them, to reach the cap on the
// length of a run.
TEST(AskReading, LongRunStopsAt2000Numbers) {
    std::vector<QuestionToken> tokens;
    // Gives 2500 numbers with 2499 commas between them, the same shape as "1, 1, 1".
    for (int i = 0; i < 2500; ++i) {
        if (i > 0)
            tokens.push_back({",", ",", std::nan(""), false, TokenKind::Symbol});
        // The comma tokens carry NaN as their value, while these carry the real number and the
        // kind Number.
        tokens.push_back({"1", "1", 1.0, true, TokenKind::Number});
    }
    AskCandidate c = read_with_capability(model(), pack(), find("signal_energy"), tokens);
    const InputValue *x = placed(c, "x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->json().as_array().size(), 2000u);
    // The 500 numbers past the cap must not vanish without a trace. The check leaves open how many
    // unread values they count as.
    EXPECT_GT(c.unread, 0u);
}

// [[0, 1], [1, 2]] is a list of lists, which suits edges and a matrix but not a vector. The three
// models differ only in that type.
TEST(AskReading, ListDepthChoosesTheInput) {
    for (std::string type : {"edges", "matrix", "vector"}) {
        SCOPED_TRACE(type);
        PackModel m;
        m.procedures = {proc("shape", "Shape", {in("g", "", type, true, "graph")}, {out("n", "count")})};
        AskModel am = build_ask_model(m);
        AskCandidate c =
            read_with_capability(am, m, m.procedures[0], tokenize_question("Use [[0, 1], [1, 2]]."));
        EXPECT_EQ(c.inputs.size(), type == "vector" ? 0u : 1u);
        // The nested list counts as one unread value, not as four numbers.
        EXPECT_EQ(c.unread, type == "vector" ? 1u : 0u);
    }
}

// Both inputs are required vectors, so type and depth cannot separate them and only the words
// before each list can.
TEST(AskReading, ListsTheWordsCannotTellApartGoInOrder) {
    PackModel m;
    m.procedures = {
        proc("convolve", "Convolution",
             {in("a", "", "vector", true, "input samples"), in("b", "", "vector", true, "filter taps")},
             {out("y", "convolution")})};
    AskModel am = build_ask_model(m);
    // "samples" points the first list to a, but only "and" stands before the second. The lists are
    // then placed in written order, with a doubt to mark this as a guess.
    AskCandidate c = read_with_capability(am, m, m.procedures[0],
                                          tokenize_question("Convolve the samples [1, 2] and [3, 4]."));
    EXPECT_TRUE(has_doubt(c, "which list is which is not clear from the words before them"))
        << doubts_text(c);
    ASSERT_EQ(c.inputs.size(), 2u);
    EXPECT_EQ(c.inputs[0].second.json(), numbers({1, 2}));
    EXPECT_EQ(c.inputs[1].second.json(), numbers({3, 4}));
    // Here each list has its own words, and they come in the opposite order. Since inputs[0] is
    // still a, the result follows the declared order and not the order in the question.
    AskCandidate told = read_with_capability(
        am, m, m.procedures[0],
        tokenize_question("Convolve the filter taps [3, 4] with the input samples [1, 2]."));
    EXPECT_FALSE(has_doubt(told, "which list is which is not clear from the words before them"))
        << doubts_text(told);
    ASSERT_EQ(told.inputs.size(), 2u);
    EXPECT_EQ(told.inputs[0].second.json(), numbers({1, 2}));
    EXPECT_EQ(told.inputs[1].second.json(), numbers({3, 4}));
}

TEST(AskReading, ScalarValues) {
    // The same sentence gives 0.5 or 50 depending on the input's meaning: "depth in percent" keeps
    // the number as written, while "modulation depth" divides it by 100.
    AskCandidate half = read("depth", "The depth is 50 %.");
    ASSERT_NE(placed(half, "d"), nullptr);
    EXPECT_EQ(placed(half, "d")->float_value(), 0.5);
    AskCandidate fifty = read("depth_percent", "The depth is 50 %.");
    ASSERT_NE(placed(fifty, "d"), nullptr);
    EXPECT_EQ(placed(fifty, "d")->float_value(), 50.0);

    // L is an integer input, so 2.5 is neither rounded nor cut; it stays unread although "taps"
    // matches L's meaning.
    AskCandidate fraction = read("rate_change", "Use 2.5 taps.");
    EXPECT_EQ(placed(fraction, "L"), nullptr);
    EXPECT_EQ(fraction.unread, 1u);
    AskCandidate whole = read("rate_change", "Use 3 taps.");
    ASSERT_NE(placed(whole, "L"), nullptr);
    // A whole number for an integer input is stored as an int, not as the float 3.0.
    ASSERT_TRUE(placed(whole, "L")->is_int());
    EXPECT_EQ(placed(whole, "L")->int_value(), 3);

    // No word points to n, but there is one value and one open input it fits, so they are paired.
    AskCandidate lone = read("mean_of", "There are 8.");
    ASSERT_NE(placed(lone, "n"), nullptr);
    EXPECT_EQ(placed(lone, "n")->int_value(), 8);
    EXPECT_EQ(lone.unread, 0u);

    // Two frequencies and no word to tell them apart: nothing placed, both unread.
    AskCandidate unclear = read("alias_frequency", "Use 3 kHz and 4 kHz.");
    EXPECT_TRUE(unclear.inputs.empty());
    EXPECT_EQ(unclear.unread, 2u);
    // The 2 of m^2 is no value.
    AskCandidate power = read("depth", "Use 5 m^2.");
    // d is a pure number, so 5 with a unit stays unread. A count of 2 would mean the exponent had
    // been taken for a value as well.
    EXPECT_EQ(power.unread, 1u);
}

// Values as people state them: the symbol as written before ignoring case, a numeric option named by
// "8-PSK" or "M = 8", a value whose unit only one open input takes, and words that an earlier value's
// own words do not reach across.
TEST(AskReading, TypedValuesFindTheirInputs) {
    // Has its own model because the shared one has no length or impedance kinds. Each procedure is
    // built around one difficulty, such as D and d, which differ only in case.
    PackModel m;
    // Registers a kind from its exponents: at and p give the first slot, more gives the others.
    // Slots not named keep their default.
    auto kind = [&](const char *name, std::size_t at, std::int64_t p, std::vector<std::pair<std::size_t, std::int64_t>> more = {}) {
        QuantityKind k{name, "", {}, false};
        k.dim.num[at] = p;
        for (auto [i, e] : more)
            k.dim.num[i] = e;
        m.kinds[name] = k;
    };
    kind("frequency", 2, -1);
    kind("length", 1, 1);
    // The ohm is kg m^2 s^-3 A^-2, so slots 0 to 3 get 1, 2, -3 and -2.
    kind("impedance", 0, 1, {{1, 2}, {2, -3}, {3, -2}});
    m.kinds["dimensionless"] = QuantityKind{"dimensionless", "", {}, false};
    // In load, RL and Z0 are required and share a kind, and "load" is also in the meaning of the
    // optional XL, so the unit alone cannot place a resistance.
    m.procedures = {
        proc("coax", "Coaxial line impedance",
             {in("D", "length", "number", true, "outer diameter"), in("d", "length", "number", true, "inner diameter")},
             {out("Z0", "characteristic impedance")}),
        proc("psk", "Symbol error rate of M-PSK",
             {in("M", "", "choice", true, "number of phases", {"2", "4", "8", "16"}),
              in("ebn0_db", "dimensionless", "number", true, "Eb/N0 in dB")},
             {out("ser", "symbol error rate")}),
        proc("alias", "Alias frequency after sampling",
             {in("f", "frequency", "number", true, "frequency of the sampled sinusoid"),
              in("fs", "frequency", "number", true, "sampling rate")},
             {out("f_alias", "apparent (principal alias) frequency")}),
        proc("load", "Reflection coefficient of a load",
             {in("RL", "impedance", "number", true, "load resistance"),
              in("Z0", "impedance", "number", true, "characteristic impedance of the line"),
              in("XL", "impedance", "number", false, "load reactance")},
             {out("gamma", "reflection coefficient")}),
    };
    AskModel am = build_ask_model(m);
    struct Case {
        const char *key;
        const char *question;
        std::vector<std::pair<std::string, std::string>> inputs; // symbol, text of the value
        std::size_t unread;
    };
    // Inputs are listed in the order the procedure declares them, so both coax rows expect D
    // first. In the load row "100 ohms" comes back as "100 ohm", which shows that the unit is
    // normalized.
    const Case cases[] = {
        {"coax", "d = 3 mm, D = 9 mm. What is the characteristic impedance?", {{"D", "9 mm"}, {"d", "3 mm"}}, 0},
        {"coax", "D = 9 mm, d = 3 mm. What is the characteristic impedance?", {{"D", "9 mm"}, {"d", "3 mm"}}, 0},
        {"psk", "M = 8, ebn0_db = 10. What is the symbol error rate?", {{"M", "8"}, {"ebn0_db", "10"}}, 0},
        {"psk", "What is the symbol error rate of an 8-PSK link with ebn0_db = 10?", {{"M", "8"}, {"ebn0_db", "10"}}, 0},
        {"psk", "M = 3, ebn0_db = 10. What is the symbol error rate?", {{"ebn0_db", "10"}}, 1}, // 3 is no option
        {"alias", "A 12 kHz tone is sampled at a sampling rate of 20 kHz. What is the alias frequency?",
         {{"f", "12 kHz"}, {"fs", "20 kHz"}}, 0},
        {"load", "What is the reflection coefficient of a 100 ohms load on a 50 ohm line?",
         {{"RL", "100 ohm"}, {"Z0", "50 ohm"}}, 0},
        {"load", "What is the reflection coefficient of 100 ohm and 50 ohm?", {}, 2}, // nothing tells them apart
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.question);
        const Procedure &p = *std::find_if(m.procedures.begin(), m.procedures.end(),
                                           [&](const Procedure &x) { return x.key == c.key; });
        AskCandidate got = read_with_capability(am, m, p, tokenize_question(c.question));
        std::vector<std::pair<std::string, std::string>> inputs;
        // Values with a unit are kept as text; others are formatted from their float, so 10.0 has
        // to print as "10" to match the table.
        for (const auto &[name, value] : got.inputs)
            inputs.emplace_back(name, value.is_text() ? value.text() : fmt::format("{}", value.float_value()));
        // Compares the whole list, so an extra input fails the row just as a missing one does.
        EXPECT_EQ(inputs, c.inputs);
        EXPECT_EQ(got.unread, c.unread);
        // Bites only where the row expects every declared input, as with coax (2 of 2). With load
        // it is met by 2 < 3, because the optional XL is left out.
        EXPECT_TRUE(got.needs.empty() || c.inputs.size() < p.inputs.size());
    }
}

TEST(AskReading, SiblingCapabilitiesNeedTheirDistinguishingWord) {
    PackModel m;
    // Makes two procedures that are alike except for key and name, so "low" and "high" are the
    // words that can tell them apart.
    auto cutoff = [](std::string key, std::string name) {
        return proc(std::move(key), std::move(name), {in("fc", "", "number", true, "cutoff")},
                    {out("h", "cutoff response")});
    };
    m.procedures = {cutoff("low", "Low-pass filter cutoff"), cutoff("high", "High-pass filter cutoff")};
    AskModel am = build_ask_model(m);
    // The message quotes the sibling's full name, so it has to change along with the name given
    // above.
    const std::string doubt =
        "the question does not say 'low', which tells this capability from High-pass filter cutoff";
    struct Case {
        std::string question;
        bool doubted;
    };
    const Case cases[] = {
        {"What is the cutoff response of the high-pass filter?", true},
        {"What is the cutoff response of the low-pass filter?", false},
        {"What is the cutoff response of a low filter?", false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.question);
        // The low-pass procedure is read each time, even for the high-pass question. The last row
        // shows that "low" alone is enough, without "pass".
        AskCandidate c = read_with_capability(am, m, m.procedures[0], tokenize_question(k.question));
        EXPECT_EQ(has_doubt(c, doubt), k.doubted) << doubts_text(c);
    }
}

} // namespace
} // namespace quvo
