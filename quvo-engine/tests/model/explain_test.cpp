/*
 * Checks how JSON values become display text and how templates are filled from them. One table
 * runs single values through explain_value, another runs template and context pairs through
 * explain_text; in both, nullopt means that no text could be made. A further test calls
 * explain_placeholder on the text after an opening brace, and the last gives explain_text very
 * long inputs full of braces.
 */
#include "model/explain.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quvo {
namespace {

// A struct of the same name but with other members exists in expr_test.cpp; the unnamed namespace
// keeps the two types apart when both files are linked into one program.
struct ValueCase {
    const char* name;
    const char* json;
    std::optional<std::string> expected;
};

// A JSON value as display text: numbers with a point or exponent to six significant digits, integers
// as written, complex objects as "a ± bi", lists and objects element by element.
TEST(ExplainValue, Table) {
    // How a number is spelled decides its format. 12345678 is an integer and keeps its digits,
    // while 1234567.0 needs seven digits before the point and becomes 1.23457e+06. An exponent
    // alone also makes a float, so 1e21 gives 1e+21. An object is complex if re and im are its
    // sole keys, in either order; its parts are then rounded even when written as integers, and
    // -0.0 keeps its sign. A null at any depth leaves the whole value without text.
    const ValueCase cases[] = {
        {"null", "null", std::nullopt},
        {"true", "true", "yes"},
        {"false", "false", "no"},
        {"float trimmed", "2.50000001", "2.5"},
        {"integer text kept", "12345678", "12345678"},
        {"big integer text kept", "123456789012345678901234567890", "123456789012345678901234567890"},
        {"integer negative zero", "-0", "0"},
        {"float negative zero", "-0.0", "-0"},
        {"tiny float", "1e-7", "1e-07"},
        {"exponent without point", "1.5E3", "1500"},
        {"large float", "123456789.0", "1.23457e+08"},
        {"overflowing float", "1e400", "inf"},
        {"float whole", "100.0", "100"},
        {"float zero", "0.0", "0"},
        {"negative float", "-1.5", "-1.5"},
        {"six digits kept", "123456.4", "123456"},
        {"seven digits switch to exponent", "1234567.0", "1.23457e+06"},
        {"small float stays fixed", "0.0001", "0.0001"},
        {"smaller float goes exponent", "0.00001", "1e-05"},
        {"integer with exponent", "1e21", "1e+21"},
        {"negative integer kept", "-42", "-42"},
        {"string unquoted", R"("3 dB")", "3 dB"},
        {"list", "[1, 2.5]", "[1, 2.5]"},
        {"nested list", "[[1], [true, \"a\"]]", "[[1], [yes, a]]"},
        {"empty list", "[]", "[]"},
        {"list with null", "[1, null]", std::nullopt},
        {"complex", R"({"re": 1, "im": -2})", "1 - 2i"},
        {"complex negative zero", R"({"re": 0, "im": -0.0})", "0 - 0i"},
        {"complex positive zero", R"({"re": 0, "im": 0})", "0 + 0i"},
        {"complex keys swapped", R"({"im": 0.5, "re": 1.25})", "1.25 + 0.5i"},
        {"complex rounded", R"({"re": 3.14159265, "im": 2.718281828})", "3.14159 + 2.71828i"},
        {"complex with a text part", R"({"re": "1", "im": 2})", std::nullopt},
        {"complex with a null part", R"({"re": 1, "im": null})", std::nullopt},
        {"complex with large parts", R"({"re": 1234567, "im": 0.000012345678})", "1.23457e+06 + 1.23457e-05i"},
        {"re without im", R"({"re": 1, "x": 2})", "{re: 1, x: 2}"},
        {"object in a list", R"([{"re": 1, "im": 1}, "a"])", "[1 + 1i, a]"},
        {"re, im and a third key", R"({"re": 1, "im": 2, "unit": "V"})", "{re: 1, im: 2, unit: V}"},
        {"object", R"({"a": 1, "b": [true]})", "{a: 1, b: [yes]}"},
        {"object with null", R"({"a": null})", std::nullopt},
        {"not json", "{", std::nullopt},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(explain_value(std::string_view(c.json)), c.expected);
    }
}

struct TextCase {
    const char* name;
    const char* tmpl;
    // JSON text that may be unreadable: a template without placeholders still comes back
    // unchanged, while one with a placeholder gives nullopt.
    const char* context;
    std::optional<std::string> expected;
};

// The name x stands on both sides with different values, so the result shows which side was read:
// {in:x} gives 1 m and {val:x} gives 2.5 s. f_s exists just as an input and f_alias just as an
// output, which tests the fallback and the refusals.
constexpr const char* kAlias = R"({"inputs": {"f_s": {"value": 10000, "unit": "Hz"}, "x": {"value": 1, "unit": "m"}},
    "outputs": {"f_alias": {"value": 3000, "unit": "Hz"}, "x": {"value": 2.5, "unit": "s"}}})";

// Templates are filled completely or not at all; braces that are no placeholder stay as text.
TEST(ExplainText, Table) {
    // Two outcomes must stay apart. Text that does not match the placeholder grammar, such as
    // {IN:x} or {in:2x}, is copied as it stands; a well-formed placeholder that cannot be filled
    // makes the whole result nullopt. A unit of "1", "" or null is left out after a value, but
    // {unit:f} has nothing to show for "1", "" or a missing unit and fails. In {{in:x}} the outer
    // braces are plain text, which gives {1 m}.
    const TextCase cases[] = {
        {"output with unit", "The alias is at {out:f_alias}.", kAlias, "The alias is at 3000 Hz."},
        {"unit one is none", "The alias is at {out:f_alias}.",
         R"({"outputs": {"f_alias": {"value": 3000, "unit": "1"}}})", "The alias is at 3000."},
        {"no unit", "The alias is at {out:f_alias}.", R"({"outputs": {"f_alias": {"value": 3000}}})",
         "The alias is at 3000."},
        {"empty unit is none", "is {out:f}.", R"({"outputs": {"f": {"value": 3000, "unit": ""}}})", "is 3000."},
        {"unit placeholder with empty unit", "{unit:f}", R"({"outputs": {"f": {"value": 1, "unit": ""}}})",
         std::nullopt},
        {"null unit", "{out:f}", R"({"outputs": {"f": {"value": 3000, "unit": null}}})", "3000"},
        {"non-text unit as JSON", "{out:f}", R"({"outputs": {"f": {"value": 1, "unit": [1, "m"]}}})", "1 [1,\"m\"]"},
        {"val prefers outputs", "{val:x}", kAlias, "2.5 s"},
        {"in ignores outputs", "{in:x}", kAlias, "1 m"},
        {"val falls back to inputs", "{val:f_s}", kAlias, "10000 Hz"},
        {"unit placeholder", "in {unit:f_s}", kAlias, "in Hz"},
        {"unit placeholder without unit", "{unit:f}", R"({"outputs": {"f": {"value": 1}}})", std::nullopt},
        {"unit placeholder with unit one", "{unit:f}", R"({"outputs": {"f": {"value": 1, "unit": "1"}}})",
         std::nullopt},
        {"out ignores inputs", "{out:f_s}", kAlias, std::nullopt},
        {"missing name", "{val:nope}", kAlias, std::nullopt},
        {"entry not an object", "{val:f}", R"({"outputs": {"f": 3}})", std::nullopt},
        {"null value", "{val:f}", R"({"outputs": {"f": {"value": null}}})", std::nullopt},
        {"missing value", "{val:f}", R"({"outputs": {"f": {"unit": "m"}}})", std::nullopt},
        {"one bad placeholder spoils all", "{out:f_alias} and {out:nope}", kAlias, std::nullopt},
        {"plain braces", "a {b} c", kAlias, "a {b} c"},
        {"set braces", "set {x}", kAlias, "set {x}"},
        {"upper-case kind", "{IN:x}", kAlias, "{IN:x}"},
        {"name starting with a digit", "{in:2x}", kAlias, "{in:2x}"},
        {"empty name", "{in:}", kAlias, "{in:}"},
        {"dash in name", "{in:x-y}", kAlias, "{in:x-y}"},
        {"lone brace at end", "cost {", kAlias, "cost {"},
        {"colon past a closing brace", "{a} {in:x}", kAlias, "{a} 1 m"},
        {"brace before placeholder", "{{in:x}}", kAlias, "{1 m}"},
        {"complex value", "Z = {out:z}", R"({"outputs": {"z": {"value": {"re": 50, "im": -25}, "unit": "ohm"}}})",
         "Z = 50 - 25i ohm"},
        {"inputs not an object", "{in:x}", R"({"inputs": [1]})", std::nullopt},
        {"no placeholders, no context", "plain text", "{}", "plain text"},
        {"unreadable context", "plain {text}", "not json", "plain {text}"},
        {"unreadable context and placeholder", "{in:x}", "not json", std::nullopt},
        {"empty template", "", kAlias, ""},
        {"name with underscore and digits", "{in:_a1}", R"({"inputs": {"_a1": {"value": "on"}}})", "on"},
        {"unknown kind", "{vals:x}", kAlias, "{vals:x}"},
        {"space before kind", "{ in:x}", kAlias, "{ in:x}"},
        {"outputs null", "{val:f_s}", R"({"inputs": {"f_s": {"value": 1}}, "outputs": null})", "1"},
        {"numeric unit as JSON", "{unit:f}", R"({"outputs": {"f": {"value": 1, "unit": 5}}})", "5"},
        {"value with a null inside", "{out:f}", R"({"outputs": {"f": {"value": [1, null]}}})", std::nullopt},
        {"unit placeholder on a non-object entry", "{unit:f}", R"({"outputs": {"f": "Hz"}})", std::nullopt},
        {"failure does not stop the walk", "{out:nope} {out:f_alias}", kAlias, std::nullopt},
        {"utf-8 kept", "\u00B5 {in:x} \u03A9", kAlias, "\u00B5 1 m \u03A9"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(explain_text(c.tmpl, std::string_view(c.context)), c.expected);
    }
}

TEST(ExplainPlaceholder, Consumed) {
    auto ph = explain_placeholder("unit:f_s} rest");
    ASSERT_TRUE(ph.has_value());
    EXPECT_EQ(ph->kind, PlaceholderKind::Unit);
    EXPECT_EQ(ph->name, "f_s");
    // The count includes the closing brace but not the opening one, which the caller has already
    // passed: 4 for unit, 1 for the colon, 3 for f_s and 1 for the brace.
    EXPECT_EQ(ph->consumed, 9u);
    // Refused in turn: no closing brace, no colon, a space inside the name, and a second colon
    // inside the name.
    EXPECT_FALSE(explain_placeholder("in:x").has_value());
    EXPECT_FALSE(explain_placeholder("value").has_value());
    EXPECT_FALSE(explain_placeholder("in:x y}").has_value());
    EXPECT_FALSE(explain_placeholder("in:x:y}").has_value());
}

// Texts of braces without placeholders are walked once, not once per brace.
TEST(ExplainText, ManyBracesStayFast) {
    // With 1048576 braces, a search from each brace to the end of the text would take about 5.5e11
    // steps. The check itself compares text, so such a slowdown would show in the running time.
    std::string braces(1 << 20, '{');
    EXPECT_EQ(explain_text(braces, std::string_view("{}")), braces);
    std::string names;
    // Each 12-character piece starts like a real placeholder with a legal name, but an opening
    // brace or the end of the text follows where the closing brace is needed, so all of it stays
    // text.
    for (int i = 0; i < 100000; ++i) names += "{in:abcdefgh";
    EXPECT_EQ(explain_text(names, std::string_view("{}")), names);
}

}  // namespace
}  // namespace quvo
