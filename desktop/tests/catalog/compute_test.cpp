// The compute bridge: requests from pages, canned replies read into results, and every worked example.
#include "catalog/compute.hpp"
#include "views/answer_panel.hpp"

#include "procedures.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <quvo/json.hpp>

namespace kolvane {
namespace {

using quvo::Json;

// Procedures whose bodies are not built yet answer as unknown ids; their pages cannot be solved.
bool landed(std::string_view id) {
    // A row can exist without a body, so both are checked. Tests that walk the catalog or need the
    // engine use this to skip or count such procedures instead of failing on them.
    const sigproc::ProcedureRow *row = sigproc::find_procedure(id);
    return row && row->body;
}

// Builds an input by hand. The label is made from the symbol but differs from it, so a test can
// tell which of the two ended up in a result. The unit is what the unit field holds, and
// unit_default tells what kind of unit the input takes.
InputField field(std::string symbol, std::string value, std::string unit, std::string unit_default,
                 std::string type = "number") {
    InputField f;
    f.symbol = std::move(symbol);
    f.label = f.symbol + " label";
    f.value = std::move(value);
    f.unit = std::move(unit);
    f.unit_default = std::move(unit_default);
    f.type = std::move(type);
    return f;
}

// With no target on the page the request still carries the key, as null. Each value is joined to
// its unit by one space.
TEST(ComputeRequest, AliasPageSendsItsWorkedExample) {
    auto page = cap_page("alias_frequency");
    ASSERT_TRUE(page);
    EXPECT_EQ(page_request(*page).text,
              R"({"key":"alias_frequency","inputs":{"f":"7000 Hz","fs":"10000 Hz"},"target":null})");
}

// One page gathers the rules for what is sent. The symbol "n" comes twice: the later value 6
// replaces 4, but "n" stays first in the output because its place was fixed by the first field.
TEST(ComputeRequest, HandMadePage) {
    CapPage page;
    page.key = "k";
    page.inputs = {
        field("n", "4", "kg", "1"),                   // dimensionless kind: sent bare
        field("e", "5", "Hz", ""),                    // unknown kind: sent bare
        field("blank", " \t ", "Hz", "Hz"),           // only white space: left out
        field("u", "\u00a02.5\u2003", " kHz ", "Hz"), // Unicode white space trimmed
        field("nou", "3", "  ", "Hz"),                // blank unit: bare value
        field("flag", "TRUE", "", "", "boolean"),
        field("t", "9", "m", "m"), // the target: left out
        field("n", "6", "", "1"),  // a repeat replaces in place
    };
    // The target is the quantity to solve for, so its own field is dropped from the inputs even
    // though it holds the value 9, and its symbol is sent as the target instead.
    page.target = "t";
    PageRequest r = page_request(page);
    EXPECT_EQ(r.text,
              R"({"key":"k","inputs":{"n":"6","e":"5","u":"2.5 kHz","nou":"3","flag":"TRUE"},"target":"t"})");
    // The request carries inputs as text for the engine, while explain_inputs keeps the same
    // inputs as typed values with the unit apart, for filling explanation texts later. So "2.5
    // kHz" in the request is the number 2.5 with unit "kHz" here, and "TRUE" becomes true.
    EXPECT_EQ(quvo::json_write(r.explain_inputs),
              R"({"n":{"value":6,"unit":""},"e":{"value":5,"unit":""},"u":{"value":2.5,"unit":"kHz"},)"
              R"("nou":{"value":3,"unit":""},"flag":{"value":true,"unit":""}})");
}

TEST(ComputeRequest, TypedInputValues) {
    struct Case {
        const char *type;
        const char *text;
        const char *json;
    };
    // Whole numbers lose a plus sign and leading zeros but keep all their digits, as the 24-digit
    // case shows, so they cannot pass through a 64-bit integer. A point or an exponent makes a
    // floating value, so 1e3 is written 1000.0. Text that is no finite number stays a string:
    // 1e400 is too large for a double. The declared type counts too, as "true" under number stays
    // text.
    const Case cases[] = {
        {"boolean", "TRUE", "true"},     {"boolean", "False", "false"},
        {"number", "true", R"("true")"}, {"number", "-007", "-7"},
        {"number", "+0", "0"},           {"number", "-000", "0"},
        {"number", "+12", "12"},         {"integer", "123456789012345678901234", "123456789012345678901234"},
        {"number", "1e3", "1000.0"},     {"number", ".5", "0.5"},
        {"number", "-2.50", "-2.5"},     {"number", "1e400", R"("1e400")"},
        {"number", "1e", R"("1e")"},     {"number", "e5", R"("e5")"},
        {"number", "1, 2", R"("1, 2")"}, {"number", "inf", R"("inf")"},
        {"number", "1.5e-7", "1.5e-7"},  {"number", "1e22", "1e22"},
        {"number", "-", R"("-")"},       {"vector", "3 4", R"("3 4")"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(quvo::json_write(typed_input_value(c.type, c.text)), c.json) << c.type << " " << c.text;
}

// A value typed with its unit goes to the engine as typed, never with the unit field's unit behind it.
TEST(ComputeRequest, ValuesTypedWithTheirUnit) {
    struct Case {
        const char *value, *unit_default;
        std::optional<TypedUnit> typed; // number, unit, same kind
        const char *sent;
    };
    // An empty typed value means that no known unit was found at the end of the text, and the unit
    // field's unit is then appended, giving "7 kHzz Hz". When a unit is found, the value is sent
    // as number, one space and unit, so "7kHz" and " 2.5  MHz " come out evenly spaced. A unit of
    // another kind is still split off, with same_kind false.
    const Case cases[] = {
        {"7 kHz", "Hz", TypedUnit{"7", "kHz", true}, "7 kHz"},
        {"7kHz", "Hz", TypedUnit{"7", "kHz", true}, "7 kHz"},
        {" 2.5  MHz ", "Hz", TypedUnit{"2.5", "MHz", true}, "2.5 MHz"},
        {"1e3 Hz", "Hz", TypedUnit{"1e3", "Hz", true}, "1e3 Hz"},
        {"4.7 kohm", "ohm", TypedUnit{"4.7", "kohm", true}, "4.7 kohm"},
        {"3 m/s", "m/s", TypedUnit{"3", "m/s", true}, "3 m/s"},
        {"7 ms", "Hz", TypedUnit{"7", "ms", false}, "7 ms"}, // another kind: what was typed
        {"7 kg", "Hz", TypedUnit{"7", "kg", false}, "7 kg"},
        {"7", "Hz", std::nullopt, "7 Hz"},           // the unit field's unit
        {"7 kHzz", "Hz", std::nullopt, "7 kHzz Hz"}, // no unit at the end: as before
        {"2*pi", "rad", std::nullopt, "2*pi rad"},
        {"1e3", "Hz", std::nullopt, "1e3 Hz"},
        {"7 kHz", "1", std::nullopt, "7 kHz"}, // dimensionless: no unit field, sent bare
        {"kHz", "Hz", std::nullopt, "kHz Hz"}, // a unit with no number
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        const std::string own = c.unit_default;
        // A default unit of "1" marks a dimensionless input, which has no unit field, so the unit
        // is left blank for it.
        InputField f = field("f", c.value, own == "1" ? "" : own, own);
        const std::optional<TypedUnit> typed = typed_unit(f);
        // This has to stop the test on a mismatch, because the checks below read the expected
        // value whenever a unit was found.
        ASSERT_EQ(typed.has_value(), c.typed.has_value());
        if (typed) {
            EXPECT_EQ(typed->number, c.typed->number);
            EXPECT_EQ(typed->unit, c.typed->unit);
            EXPECT_EQ(typed->same_kind, c.typed->same_kind);
        }
        CapPage page;
        page.key = "k";
        page.inputs = {f};
        // The request is parsed again so that the value of "f" is compared alone, without the
        // surrounding JSON.
        auto request = quvo::json_parse(page_request(page).text);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->find("inputs")->find("f")->as_string(), c.sent);
    }
}

// The same field is tried with a fitting unit and then with one of another kind. The refusal must
// quote ms, and the text "ms Hz" must be absent, which would show that the unit field's unit had
// been added behind the typed one.
TEST(Compute, AUnitOfAnotherKindIsNamedAsTyped) {
    if (!landed("alias_frequency"))
        GTEST_SKIP() << "alias_frequency has no body yet";
    auto page = cap_page("alias_frequency");
    ASSERT_TRUE(page);
    page->inputs[0].value = "7 kHz";
    auto [solved, sent] = compute(BUILTIN_PACKS()[0], *page);
    EXPECT_EQ(solved.outcome, "SOLVED") << solved.message;
    page->inputs[0].value = "7 ms";
    auto [refused, request] = compute(BUILTIN_PACKS()[0], *page);
    EXPECT_FALSE(refused.solved);
    EXPECT_NE(refused.message.find("'ms'"), std::string::npos) << refused.message;
    EXPECT_EQ(refused.message.find("ms Hz"), std::string::npos) << refused.message;
}

// The engine's own missing-input message, as the answer card shows it.
TEST(Compute, AMissingInputIsShownByLabelAndSymbol) {
    if (!landed("alias_frequency"))
        GTEST_SKIP() << "alias_frequency has no body yet";
    auto page = cap_page("alias_frequency");
    ASSERT_TRUE(page);
    // A blank input is left out of the request, so the engine itself reports fs as missing. The
    // answer card then replaces the bare symbol with the page's label followed by the symbol.
    page->inputs[1].value.clear();
    auto [refused, request] = compute(BUILTIN_PACKS()[0], *page);
    EXPECT_EQ(refused.outcome, "NEEDS_INPUT");
    EXPECT_EQ(refusal_text(refused, *page), fmt::format("Needs {} (fs).", page->inputs[1].label))
        << refused.message;
    // With both inputs blank, the names are joined by "and" in the order of the page's fields.
    page->inputs[0].value.clear();
    auto [both, sent] = compute(BUILTIN_PACKS()[0], *page);
    EXPECT_EQ(refusal_text(both, *page),
              fmt::format("Needs {} (f) and {} (fs).", page->inputs[0].label, page->inputs[1].label))
        << both.message;
}

// A page made without the catalog, for tests that feed canned replies to read_reply. The values
// 7000 and 10000 turn up again in the expected explanations.
CapPage alias_like_page() {
    CapPage page;
    page.key = "alias_frequency";
    page.inputs = {field("f", "7000", "Hz", "Hz"), field("fs", "10000", "Hz", "Hz")};
    return page;
}

TEST(ComputeReply, RowsLabelsTitleAndExplanation) {
    CapPage page = alias_like_page();
    CapData record;
    record.name = "Alias";
    // The record gives result rows their labels. Two of its symbols, f and fs, are also inputs of
    // the page: f has a meaning here and fs has an empty one, so both ways of choosing a label are
    // covered.
    record.outputs = {{"f_alias", "apparent frequency", "Hz"},
                      {"f", "its own meaning", ""},
                      {"g", "ratio g", ""},
                      {"fs", "", ""}};
    // Placeholders name a source and a symbol. With this page and reply, in:f gives "7000 Hz" from
    // the inputs even though the reply also has a result named f with value 1, out:f_alias gives
    // "3000 Hz" from the results, and val:g gives "2.5".
    Explain texts{"{in:f} folds to {out:f_alias}; g is {val:g}.", "short"};
    PageRequest req = page_request(page);
    std::string reply =
        R"({"outcome":"SOLVED","message":"","value":3000.0,"unit":"Hz","values":[["f_alias",3000.0,"Hz"],)"
        R"(["f",1,"Hz"],["fs",4,""],["g",2.5,"1"],["h",null,""],["b",true,""],["l",[1,2.0],""],["s","text",""]],)"
        R"("name":"Alias","equation":"|f - fs*round(f/fs)|","assumptions":["f >= 0",3,"fs > 0"]})";
    ComputeResult r = read_reply(reply, page, &record, &texts, req.explain_inputs);
    EXPECT_TRUE(r.solved);
    EXPECT_EQ(r.outcome, "SOLVED");
    // Rows keep the order of the reply. Each has two texts for its value: the first is for display
    // and drops a trailing ".0", the second keeps the value as the reply wrote it, so 3000.0 gives
    // "3000" and "3000.0", and null gives "none" and "null".
    const std::vector<AnswerRow> rows = {
        {"f_alias", "apparent frequency", "3000", "3000.0", "Hz"},
        {"f", "its own meaning", "1", "1", "Hz"}, // a result is not its input
        {"fs", "fs label", "4", "4", ""},         // no meaning of its own: the input's label
        {"g", "ratio g", "2.5", "2.5", ""},       // "1" shows no unit
        {"h", "", "none", "null", ""},
        {"b", "", "true", "true", ""},
        {"l", "", "[1, 2]", "[1,2.0]", ""},
        {"s", "", "text", "text", ""},
    };
    EXPECT_EQ(r.rows, rows);
    EXPECT_EQ(r.title, "Alias: |f - fs*round(f/fs)|");
    // The number 3 in the list of assumptions is passed over because it is not text, and the rest
    // of the reply is still used.
    EXPECT_EQ(r.assumptions, (std::vector<std::string>{"f >= 0", "fs > 0"}));
    EXPECT_EQ(r.explanation, "7000 Hz folds to 3000 Hz; g is 2.5.");
}

// A text is used whole or not at all. One unknown symbol drops the standard text and the short one
// is tried. If that fails too there is no explanation, even when some of its placeholders could be
// filled, as with f_alias in the second case. An empty standard text counts as missing.
TEST(ComputeReply, ExplanationFallsBackToShortThenNone) {
    CapPage page = alias_like_page();
    PageRequest req = page_request(page);
    std::string reply =
        R"({"outcome":"SOLVED","message":"","value":3000.0,"unit":"Hz","values":[["f_alias",3000.0,"Hz"]]})";
    Explain unknown_symbol{"{out:nope}", "{out:f_alias} only"};
    EXPECT_EQ(read_reply(reply, page, nullptr, &unknown_symbol, req.explain_inputs).explanation,
              "3000 Hz only");
    Explain neither{"{in:zz}", "{unit:f_alias} but {unit:f_missing}"};
    EXPECT_FALSE(read_reply(reply, page, nullptr, &neither, req.explain_inputs).explanation);
    // The reply has no result named fs, so val:fs falls back to the page's input and brings its
    // unit along.
    Explain empty_standard{"", "{val:fs}"};
    EXPECT_EQ(read_reply(reply, page, nullptr, &empty_standard, req.explain_inputs).explanation, "10000 Hz");
    EXPECT_FALSE(read_reply(reply, page, nullptr, nullptr, req.explain_inputs).explanation);
}

TEST(ComputeReply, LoneValueAndRefusals) {
    CapPage page = alias_like_page();
    Json none = Json::object();
    struct Case {
        const char *reply;
        std::optional<std::string> target;
        const char *outcome;
        std::vector<AnswerRow> rows;
    };
    // Without a list of values, a lone value makes one row. Its symbol comes from the reply's
    // target, from the page's target, or is the word "value" if neither is given. Refused replies
    // give no rows even when they carry values. A reply that is not JSON, is not an object or
    // lacks an outcome is turned into INTERNAL_ERROR.
    const Case cases[] = {
        {R"({"outcome":"SOLVED","message":"","value":3.5,"unit":"Hz","target":"x"})",
         {},
         "SOLVED",
         {{"x", "", "3.5", "3.5", "Hz"}}},
        {R"({"outcome":"SOLVED","message":"","value":3.5,"unit":"1"})",
         "f",
         "SOLVED",
         {{"f", "f label", "3.5", "3.5", ""}}},
        {R"({"outcome":"SOLVED","message":"","value":3.5,"unit":null})",
         {},
         "SOLVED",
         {{"value", "", "3.5", "3.5", ""}}},
        {R"({"outcome":"SOLVED","message":"","value":null,"unit":null,"values":[]})", {}, "SOLVED", {}},
        {R"({"outcome":"NEEDS_INPUT","message":"give fs","value":3.5,"values":[["a",1,""]]})",
         {},
         "NEEDS_INPUT",
         {}},
        {R"({"message":"m"})", {}, "INTERNAL_ERROR", {}},
        {R"(not json)", {}, "INTERNAL_ERROR", {}},
        {R"(["SOLVED"])", {}, "INTERNAL_ERROR", {}},
        {R"({"outcome":"solved","value":1})", {}, "solved", {}},
    };
    for (const Case &c : cases) {
        // The page is shared by all cases, so the target is set anew each time, also when the case
        // has none.
        page.target = c.target;
        ComputeResult r = read_reply(c.reply, page, nullptr, nullptr, none);
        EXPECT_EQ(r.outcome, c.outcome) << c.reply;
        // The comparison is exact: the lower-case "solved" is kept as the outcome but does not
        // count as solved.
        EXPECT_EQ(r.solved, r.outcome == "SOLVED") << c.reply;
        EXPECT_EQ(r.rows, c.rows) << c.reply;
        if (!r.solved) {
            EXPECT_TRUE(r.title.empty() && r.assumptions.empty() && !r.explanation) << c.reply;
        }
    }
    page.target.reset();
    ComputeResult needs =
        read_reply(R"({"outcome":"NEEDS_INPUT","message":"give fs"})", page, nullptr, nullptr, none);
    EXPECT_EQ(needs.message, "give fs");
    EXPECT_EQ(outcome_heading(needs.outcome), "Not computed");
}

// The equation follows the name after a colon unless it is empty or equal to the name. A missing
// name reads as empty text, and the colon still stands before the equation.
TEST(ComputeReply, TitleWithoutRepeatedEquation) {
    CapPage page = alias_like_page();
    Json none = Json::object();
    auto title = [&](const char *reply) { return read_reply(reply, page, nullptr, nullptr, none).title; };
    EXPECT_EQ(title(R"({"outcome":"SOLVED","name":"N","equation":"N"})"), "N");
    EXPECT_EQ(title(R"({"outcome":"SOLVED","name":"N","equation":""})"), "N");
    EXPECT_EQ(title(R"({"outcome":"SOLVED","equation":"E"})"), ": E");
    EXPECT_EQ(title(R"({"outcome":"SOLVED","name":"N","equation":"E"})"), "N: E");
}

// Codes are matched exactly, so a change of case or a trailing space lands on the same heading as
// an unknown code.
TEST(OutcomeHeading, EveryCode) {
    const std::pair<const char *, const char *> cases[] = {
        {"SOLVED", "Answer"},
        {"AMBIGUOUS", "More than one reading"},
        {"NO_SOLUTION", "No admissible answer"},
        {"OUT_OF_SCOPE", "Outside this model"},
        {"MISSING_INPUT", "A value is missing"},
        {"INVALID_INPUT", "An input cannot be used"},
        {"UNRECOGNIZED_FORMAT", "Not understood"},
        {"NEEDS_INPUT", "Not computed"},
        {"INTERNAL_ERROR", "Not computed"},
        {"solved", "Not computed"},
        {"SOLVED ", "Not computed"},
    };
    for (auto [code, heading] : cases)
        EXPECT_EQ(outcome_heading(code), heading) << code;
}

TEST(Compute, AliasFrequencyThroughTheEngine) {
    if (!landed("alias_frequency"))
        GTEST_SKIP() << "alias_frequency has no body yet";
    auto page = cap_page("alias_frequency");
    ASSERT_TRUE(page);
    auto [result, request] = compute(BUILTIN_PACKS()[0], *page);
    EXPECT_EQ(request, R"({"key":"alias_frequency","inputs":{"f":"7000 Hz","fs":"10000 Hz"},"target":null})");
    EXPECT_EQ(result.outcome, "SOLVED") << result.message;
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(result.rows[0],
              (AnswerRow{"f_alias", "apparent (principal alias) frequency", "3000", "3000.0", "Hz"}));
    EXPECT_TRUE(result.explanation);
    // The time is measured, so no more than its sign can be checked.
    EXPECT_GE(result.elapsed_ms, 0.0);
}

// A refusal quotes the value as it was typed, not with the unit field's unit added to it.
TEST(Compute, RefusalsQuoteWhatWasTyped) {
    struct Case {
        const char *value, *unit, *quoted;
    };
    // The quoted text follows what was typed, trimmed of outer white space. A value that holds an
    // apostrophe is quoted with double quotes. In the last row the unit field holds a text that is
    // no unit, so value and unit together are what was typed.
    const Case cases[] = {
        {"abc", "Hz", "f='abc'"},
        {"22 mhz", "MHz", "f='22 mhz'"},
        {" it's ", "kHz", "f=\"it's\""},
        {"22", "mhz", "f='22 mhz'"}, // both typed: a number and a unit that is none
    };
    for (const Case &c : cases) {
        auto page = cap_page("alias_frequency");
        ASSERT_TRUE(page);
        page->inputs[0].value = c.value;
        page->inputs[0].unit = c.unit;
        const ComputeResult r = compute(BUILTIN_PACKS()[0], *page).first;
        EXPECT_FALSE(r.solved) << c.value;
        EXPECT_NE(r.message.find(c.quoted), std::string::npos) << r.message;
        // The row with value 22 is left out here because its refusal is meant to contain value and
        // unit together. For "22 mhz" the check rules out a message with "22 mhz MHz".
        if (std::string_view(c.value) != "22") {
            EXPECT_EQ(r.message.find(std::string(c.value) + " " + c.unit), std::string::npos) << r.message;
        }
    }
    // A value with its own unit is sent as typed and computes.
    auto page = cap_page("alias_frequency");
    page->inputs[0].value = "7 kHz";
    EXPECT_TRUE(compute(BUILTIN_PACKS()[0], *page).first.solved);
}

// A value read but out of range is quoted as a read error quotes it, once, and only the refused one.
TEST(Compute, RangeRefusalsQuoteTheValue) {
    struct Case {
        const char *key, *symbol, *value, *ends;
    };
    // The value is quoted with its unit if the input has one, and bare if it is dimensionless. The
    // minus sign of "-0" must survive, so the quote has to come from the typed text and not from
    // the number read. The last row ends in the engine's hint, with no second quote added behind
    // it.
    const Case cases[] = {
        {"alias_frequency", "fs", "-0", ", got fs='-0 Hz'."},
        {"am_power", "m", "1.5", ", got m='1.5'."},
        {"window_coefficients", "N", "500000", ", got N='500000'."},
        {"reflection_from_vswr", "vswr", "0.5", ", got vswr='0.5'."},
        {"snr_from_powers", "Pn", "0", ", got Pn='0 W'."},
        {"alias_frequency", "fs", "abc", "(e.g. '3 Hz')."}, // a read error stays as it was
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.symbol + " = " + c.value);
        auto page = cap_page(c.key);
        ASSERT_TRUE(page);
        // The other inputs keep their worked-example values, so the changed one is the reason for
        // the refusal.
        for (InputField &f : page->inputs)
            if (f.symbol == c.symbol)
                f.value = c.value;
        const ComputeResult r = compute(BUILTIN_PACKS()[0], *page).first;
        ASSERT_FALSE(r.solved);
        EXPECT_TRUE(r.message.ends_with(c.ends)) << r.message;
        // The first and the last position agree when the text occurs at most once, so a symbol
        // quoted twice fails here.
        EXPECT_EQ(r.message.find(std::string(c.symbol) + "="), r.message.rfind(std::string(c.symbol) + "="))
            << r.message;
    }
}

// A perfect match has an infinite return loss: shown as such, and the full explanation still says it.
TEST(Compute, AnInfiniteResultIsShownAsInfinity) {
    struct Case {
        const char *key;
        std::vector<std::pair<std::string, std::string>> inputs;
    };
    // Each case brings the reflection to zero by another route. A VSWR of 1 gives (1 - 1) / (1 +
    // 1) = 0, and a load of 50 on a line of 50 gives (50 - 50) / (50 + 50) = 0. Return loss is
    // -20*log10 of that, which is infinite.
    const Case cases[] = {
        {"reflection_from_vswr", {{"vswr", "1"}}},
        {"vswr_from_reflection", {{"gamma", "0"}}},
        {"reflection_coefficient", {{"RL", "50"}, {"XL", "0"}, {"Z0", "50"}}},
        {"reflection_coefficient", {{"RL", "75"}, {"XL", "0"}, {"Z0", "75"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        auto page = cap_page(c.key);
        ASSERT_TRUE(page);
        for (const auto &[symbol, value] : c.inputs)
            for (InputField &f : page->inputs)
                if (f.symbol == symbol)
                    f.value = value;
        const ComputeResult r = compute(BUILTIN_PACKS()[0], *page).first;
        ASSERT_TRUE(r.solved) << r.message;
        const auto row = std::ranges::find(r.rows, "return_loss_db", &AnswerRow::symbol);
        ASSERT_NE(row, r.rows.end());
        EXPECT_EQ(row->value_text, "\u221e");
        EXPECT_EQ(row->plain_text, "inf");
        // A null result is displayed as "none", so this makes sure that no value of the answer was
        // lost on the way through JSON.
        for (const AnswerRow &other : r.rows)
            EXPECT_NE(other.value_text, "none") << other.symbol;
        ASSERT_TRUE(r.explanation);
        // The opening word tells the full explanation from the short one, which would be the
        // fallback if the infinite value could not be filled in.
        EXPECT_TRUE(r.explanation->starts_with("Given ")) << *r.explanation;
    }
    // A finite return loss stays a number.
    auto page = cap_page("reflection_from_vswr");
    const ComputeResult r = compute(BUILTIN_PACKS()[0], *page).first;
    ASSERT_TRUE(r.solved);
    // Comparing four characters leaves the later digits open. The return loss is expected as the
    // second row of this capability.
    EXPECT_EQ(r.rows[1].value_text.substr(0, 4), "9.54");
}

// A page filled from a question leads with the asked output; the same page opened by hand keeps the
// capability's order.
TEST(Compute, APageFilledFromAQuestionLeadsWithTheAskedOutput) {
    auto page = cap_page("reflection_coefficient");
    ASSERT_TRUE(page);
    const ComputeResult plain = compute(BUILTIN_PACKS()[0], *page).first;
    ASSERT_TRUE(plain.solved);
    // The rows are read by index below, so the test stops here if there are too few.
    ASSERT_GT(plain.rows.size(), 2u);
    EXPECT_EQ(plain.rows[0].symbol, "gamma_mag");
    page->leading_output = "return_loss_db";
    const ComputeResult asked = compute(BUILTIN_PACKS()[0], *page).first;
    ASSERT_EQ(asked.rows.size(), plain.rows.size());
    EXPECT_EQ(asked.rows[0], *std::ranges::find(plain.rows, "return_loss_db", &AnswerRow::symbol));
    // The former first row now stands second and the number of rows is unchanged, so the asked row
    // is moved to the front and not repeated there.
    EXPECT_EQ(asked.rows[1], plain.rows[0]);
    // A name that matches no result is ignored, and the order stays as it was.
    page->leading_output = "no_such_output";
    EXPECT_EQ(compute(BUILTIN_PACKS()[0], *page).first.rows, plain.rows);
}

// Every page computes its worked example and explains it.
TEST(Compute, EveryWorkedExample) {
    const IndexModel &model = CATALOG_INDEX().at(0);
    // Each capability either lands in gaps or is computed, and solved counts the successes. The
    // sum at the end reaches 74 when no computed example failed, however many procedures have no
    // body.
    std::size_t solved = 0;
    std::vector<std::string> gaps;
    for (const IndexTopic &topic : model.topics) {
        for (const CapTriple &cap : topic.caps) {
            auto page = cap_page(cap.id);
            ASSERT_TRUE(page) << cap.id;
            if (!landed(cap.id)) {
                gaps.push_back(cap.id);
                continue;
            }
            auto [result, request] = compute(BUILTIN_PACKS()[0], *page);
            EXPECT_EQ(result.outcome, "SOLVED") << cap.id << ": " << result.message << "\n" << request;
            EXPECT_FALSE(result.rows.empty()) << cap.id;
            EXPECT_TRUE(result.explanation.has_value()) << cap.id;
            // A meaning's notes (bounds, defaults, special cases) stay out of the sentence.
            if (result.explanation) {
                // These are fragments of notes found in output meanings. A sentence that contains
                // one has taken over the whole meaning and not just the name part of it.
                for (const char *note : {", >=", "; +inf", "if not given) =", ", from 0 up to", "(a[0] != 0) ="})
                    EXPECT_EQ(result.explanation->find(note), std::string::npos) << cap.id << ": " << *result.explanation;
            }
            // A result named like an input is labelled as the result it is.
            const CapData *record = find_cap_data("signal_processing", cap.id);
            for (const AnswerRow &row : result.rows) {
                if (!record)
                    break;
                // A symbol can be both an input and an output of a capability. The meaning from
                // the record has to win over the input's label, and outputs with an empty meaning
                // are passed over because their rows may take that label.
                for (const Output &o : record->outputs) {
                    if (o.symbol == row.symbol && !o.meaning.empty()) {
                        EXPECT_EQ(row.label, o.meaning) << cap.id << " " << row.symbol;
                    }
                }
            }
            solved += result.solved;
        }
    }
    EXPECT_EQ(solved + gaps.size(), 74u);
    if (!gaps.empty())
        std::cout << gaps.size() << " procedures not built yet\n";
}

} // namespace
} // namespace kolvane
