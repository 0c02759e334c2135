// Output items and the value texts of labels, titles and legends.
#include "figures/frame.hpp"
#include "figures_stub.hpp"
#include "model/engine.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace quvo {
namespace {

// A text that fails to parse is reported and replaced by a default Json, so the remaining rows of
// a table still run.
Json parse(std::string_view text) {
    auto j = json_parse(text);
    EXPECT_TRUE(j.has_value()) << text;
    return j ? *j : Json();
}

// Numbers with units, complex values, short lists, short texts and booleans; anything else has no text.
TEST(ValueText, Table) {
    struct Row {
        const char *name;
        const char *symbol;
        const char *unit;
        const char *value;
        std::optional<std::string> text;
    };
    // Values are given as JSON text so that each passes through the parser first. Numbers keep
    // four significant digits: 0.123456 becomes 0.1235. A list longer than the limit shows its
    // first four entries and then dots, with the unit after the bracket, while a complex value
    // drops its unit and an imaginary part of zero, even negative zero.
    const Row rows[] = {
        {"number with unit", "f", "Hz", "8000", "f = 8000 Hz"},
        {"dimensionless unit", "g", "1", "0.123456", "g = 0.1235"},
        {"no unit", "g", "", "1e-7", "g = 1e-07"},
        {"complex", "z", "V", R"({"re": 0.5, "im": -0.25})", "z = 0.5 - 0.25i"},
        {"complex real only", "z", "V", R"({"re": 2, "im": -0.0})", "z = 2"},
        {"complex with a string part", "z", "", R"({"re": "1", "im": 2})", std::nullopt},
        {"list of seven", "v", "V", "[1, 2, 3, 4, 5, 6, 7]", "v = [1, 2, 3, 4, ...] V"},
        {"list of four", "v", "", "[1.5, 2, 3, 4]", "v = [1.5, 2, 3, 4]"},
        {"list with a text", "v", "", R"([1, "x"])", std::nullopt},
        {"empty list", "v", "", "[]", std::nullopt},
        {"boolean", "ok", "", "true", "ok = yes"},
        {"short text", "kind", "", R"("lowpass")", "kind = lowpass"},
        {"49 characters", "t", "", R"("0123456789012345678901234567890123456789012345678")", std::nullopt},
        {"null", "n", "", "null", std::nullopt},
        {"huge number", "h", "", "1e400", std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The fields are symbol, unit, meaning and value; the meaning stays empty because these
        // texts are built from the symbol.
        EXPECT_EQ(value_text({row.symbol, row.unit, "", parse(row.value)}), row.text);
    }
    // 401 entries are too many to be shown as numbers.
    Json::Array many(401, Json::integer(1));
    EXPECT_EQ(value_text({"v", "", "", Json::array(many)}), std::nullopt);
    // Characters are counted, not bytes: 48 Greek letters still make a short text.
    std::string greek;
    // Each letter takes two bytes in UTF-8, so the text is 96 bytes long but 48 characters, the
    // longest length accepted here. One more letter gives none.
    for (int i = 0; i < 48; ++i)
        greek += "α";
    EXPECT_EQ(short_text(Json::string(greek)), greek);
    EXPECT_EQ(short_text(Json::string(greek + "α")), std::nullopt);
}

// Labels name an output by its meaning, an entry by its number counted from 0 (as the pack counts), and the unit unless it is "1".
TEST(OutputRefLabel, Table) {
    // One item has both meaning and unit, one has only the dimensionless unit, and one has only a
    // meaning, so each fallback of the label is reached.
    std::vector<OutputItem> items = {{"v", "V", "voltage at each node", parse("[1, 2]")},
                                     {"g", "1", "", parse("3")},
                                     {"e", "", "error", parse("0.5")}};
    EXPECT_EQ(output_ref_label(items, {"v", 0}), "Voltage at each node, entry 0 (V)");
    EXPECT_EQ(output_ref_label(items, {"g", std::nullopt}), "G");
    EXPECT_EQ(output_ref_label(items, {"e", std::nullopt}), "Error");
    // A symbol that is not among the items still gets a label, its own name with a capital.
    EXPECT_EQ(output_ref_label(items, {"missing", std::nullopt}), "Missing");
    // Despite its name the function returns the number itself: entry 1 of [1, 2] is 2. An index
    // past the end gives none, and so does a whole list without an index.
    EXPECT_EQ(ref_is_finite(items, {"v", 1}), 2.0);
    EXPECT_EQ(ref_is_finite(items, {"v", 2}), std::nullopt);
    EXPECT_EQ(ref_is_finite(items, {"v", std::nullopt}), std::nullopt);
    // Unlike the label, the title keeps the case of the meaning or symbol and adds no unit.
    EXPECT_EQ(output_title(items, "e"), "error");
    EXPECT_EQ(output_title(items, "g"), "g");
    EXPECT_EQ(output_title(items, "zz"), "zz");
}

// First-letter case changes that let a meaning start or continue a sentence.
TEST(CaseAndParentheses, Table) {
    struct Row {
        const char *in;
        const char *capitalized;
        const char *decapitalized;
        const char *stripped;
    };
    // Lowering the first letter leaves abbreviations such as RMS and a lone letter such as V
    // alone. Capitalizing ß yields two letters, so the text can grow. Only a closing parenthesis
    // group is stripped, and only the last one: "gain (dB) (linear)" keeps "(dB)", and a leading
    // group stays.
    const Row rows[] = {
        {"Sampling rate (Hz)", "Sampling rate (Hz)", "sampling rate (Hz)", "Sampling rate"},
        {"RMS voltage", "RMS voltage", "RMS voltage", "RMS voltage"},
        {"V across R", "V across R", "V across R", "V across R"},
        {"gain (dB) (linear)", "Gain (dB) (linear)", "gain (dB) (linear)", "gain (dB)"},
        {"ßtraße", "SStraße", "ßtraße", "ßtraße"},
        {"Ωmega value", "Ωmega value", "ωmega value", "Ωmega value"},
        {"(note) x", "(note) x", "(note) x", "(note) x"},
        {"", "", "", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.in);
        EXPECT_EQ(capitalize_first(row.in), row.capitalized);
        EXPECT_EQ(decapitalize_first_word(row.in), row.decapitalized);
        EXPECT_EQ(strip_parenthetical(row.in), row.stripped);
    }
    // This one lowers the first letter without looking at the rest of the word, so an abbreviation
    // is changed too.
    EXPECT_EQ(lowercase_first("ABC"), "aBC");
    EXPECT_EQ(complex_text(1, 2), "1 + 2i");
    // Lines stop with the shorter list: c has no value and gets no line, whereas a value that is
    // present but empty reads "no answer".
    EXPECT_EQ(value_lines({"a", "b", "c"}, {1.23456, std::nullopt}),
              (std::vector<std::string>{"a: 1.235", "b: no answer"}));
}

// A procedure's outputs carry their declared meanings; an undeclared output has none.
TEST(AnswerOutputs, ProcedureAndFormula) {
    const PackModel &model = testing::stub_model();
    Answer a;
    a.outcome = "SOLVED";
    // Each entry is symbol, value and unit. The unit comes from the answer, the meaning from the
    // declaration in the model.
    a.values = {{"f_alias", Json::integer(3000), "Hz"}, {"extra", Json::string("x"), ""}};
    auto items = answer_outputs(model, "alias_frequency", a);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].meaning, "apparent frequency");
    EXPECT_EQ(items[0].unit, "Hz");
    EXPECT_EQ(items[1].meaning, "");

    // A formula answer has no list of values; its single item is made from target, value and unit.
    Answer formula;
    formula.value = 2.5;
    formula.unit = "m";
    formula.target = "d";
    auto one = answer_outputs(model, "distance", formula);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].symbol, "d");
    EXPECT_EQ(one[0].unit, "m");
    EXPECT_EQ(json_write(one[0].value), "2.5");
    // JSON has no infinity, so the item stays but its value becomes null. With no value at all, as
    // below, there is no item.
    formula.value = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(answer_outputs(model, "distance", formula)[0].value.is_null());
    formula.value.reset();
    EXPECT_TRUE(answer_outputs(model, "distance", formula).empty());
}

} // namespace
} // namespace quvo
