// Coercion of given inputs to their declared types, with every message, and how given values are shown.
#include "model/coerce.hpp"

#include "runtime/py_json.hpp"

#include <quvo/value.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <pthread.h>

namespace quvo {
namespace {

InputValue text(const char *s) {
    return InputValue::from_text(s);
}
InputValue json(const char *s) {
    auto j = json_parse(s);
    EXPECT_TRUE(j.has_value()) << s;
    return InputValue::from_json(j ? *j : Json());
}

InputSpec spec(const char *type) {
    InputSpec s;
    s.symbol = "x";
    s.type = type;
    return s;
}

InputSpec with_lengths(InputSpec s, std::optional<std::uint64_t> min, std::optional<std::uint64_t> max) {
    s.min_length = min;
    s.max_length = max;
    return s;
}

// "ok: " and the value's repr on success, the message on refusal, "<mismatch>" when unreadable as the type.
std::string outcome(const InputSpec &s, const InputValue &v) {
    auto r = coerce_input(s, v);
    if (r)
        return "ok: " + value_repr(value_from_input(*r));
    if (r.error().kind == CoerceError::Kind::Mismatch)
        return "<mismatch>";
    return r.error().message;
}

struct Row {
    const char *name;
    InputSpec spec;
    InputValue value;
    const char *expected;
};

void run_rows(const std::vector<Row> &rows) {
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(outcome(row.spec, row.value), row.expected);
    }
}

// The type text alone decides the coercion; any other text, "number" included, is refused.
TEST(CoerceInput, UnknownTypes) {
    run_rows({
        {"number", spec("number"), text("3"), "x: unknown input type 'number'"},
        {"empty", spec(""), text("3"), "x: unknown input type ''"},
        {"case matters", spec("Text"), text("3"), "x: unknown input type 'Text'"},
    });
}

// Texts count characters, not bytes; a JSON string is taken as it is; other values are refused.
TEST(CoerceInput, Text) {
    run_rows({
        {"kept untrimmed", spec("text"), text(" a "), "ok: ' a '"},
        {"characters not bytes", with_lengths(spec("text"), std::nullopt, 3), text("h\u00e9llo"),
         "x: allows at most 3 entries, got 5"},
        {"too short", with_lengths(spec("text"), 3, std::nullopt), text("ab"),
         "x: needs at least 3 entries, got 2"},
        {"json string", spec("text"), json(R"("abc")"), "ok: 'abc'"},
        {"integer", spec("text"), InputValue::from_int(5), "x: expected text, got 5"},
        {"float", spec("text"), InputValue::from_float(2.5), "x: expected text, got 2.5"},
        {"array", spec("text"), json("[1]"), "x: expected text, got [1]"},
    });
}

// Choices compare lower-cased and trimmed, and answer with the declared spelling.
TEST(CoerceInput, Choice) {
    InputSpec filter = spec("choice");
    filter.choices = {"lowpass", "highpass"};
    InputSpec greek = spec("choice");
    greek.choices = {"\u03a9-Band"};
    InputSpec digits = spec("choice");
    digits.choices = {"1", "2"};
    run_rows({
        {"trimmed and lower-cased", filter, text("  LowPass "), "ok: 'lowpass'"},
        {"not a choice", filter, text("band"), "x: one of lowpass, highpass; got 'band'"},
        {"unicode case", greek, text("\u03c9-band"), "ok: '\u03a9-Band'"},
        {"integer by its text", digits, InputValue::from_int(1), "ok: '1'"},
        {"float by its repr", digits, InputValue::from_float(1.0), "x: one of 1, 2; got 1.0"},
    });
}

TEST(CoerceInput, Boolean) {
    run_rows({
        {"json true", spec("boolean"), json("true"), "ok: True"},
        {"integer 1", spec("boolean"), InputValue::from_int(1), "ok: True"},
        {"integer 2", spec("boolean"), InputValue::from_int(2), "x: expected true or false, got 2"},
        {"float 1.0", spec("boolean"), InputValue::from_float(1.0), "x: expected true or false, got 1.0"},
        {"no", spec("boolean"), text(" No "), "ok: False"},
        {"yes", spec("boolean"), text("YES"), "ok: True"},
        {"other", spec("boolean"), text("maybe"), "x: expected true or false, got 'maybe'"},
    });
}

// Whole numbers written exactly, within 2**53 when read as floats, then the declared bounds.
TEST(CoerceInput, Integer) {
    InputSpec bounded = spec("integer");
    bounded.min = InputBound{0.0, "0"};
    bounded.max = InputBound{8.0, "8"};
    run_rows({
        {"commas", spec("integer"), text("1,000"), "ok: 1000"},
        {"underscores", spec("integer"), text("1_000"), "ok: 1000"},
        {"minus sign", spec("integer"), text("\u22127"), "ok: -7"},
        {"exponent", spec("integer"), text("1e3"), "ok: 1000"},
        {"fraction", spec("integer"), text("2.5"), "x: expected a whole number written exactly, got '2.5'"},
        {"too large", spec("integer"), text("99999999999999999999"),
         "x: expected a whole number written exactly, got '99999999999999999999'"},
        {"not a number", spec("integer"), text("abc"), "x: 'abc' is not a number"},
        {"inf", spec("integer"), text("inf"), "x: 'inf' is not a finite number"},
        {"overflowing text", spec("integer"), text("-1e400"),
         "x: '-1e400' is too large: beyond the largest number this program can represent (about 1.8e308)"},
        {"float above 2**53", spec("integer"), InputValue::from_float(9007199254740994.0),
         "x: expected a whole number written exactly, got 9007199254740994.0"},
        {"float at 2**53", spec("integer"), InputValue::from_float(9007199254740992.0),
         "ok: 9007199254740992"},
        {"whole float", spec("integer"), InputValue::from_float(3.0), "ok: 3"},
        {"nan float", spec("integer"), InputValue::from_float(std::nan("")), "x: nan is not a finite number"},
        {"json bool", spec("integer"), json("true"), "x: expected a whole number, got True"},
        {"json null", spec("integer"), json("null"), "x: None is not a number"},
        {"below min", bounded, InputValue::from_int(-3), "x: must be at least 0, got -3"},
        {"above max", bounded, InputValue::from_int(1234567), "x: must be at most 8, got 1.23457e+06"},
        {"within", bounded, text(" 8 "), "ok: 8"},
    });
}

// A written number is read exactly, never through a double: 2**53 + 1 stays itself.
TEST(CoerceInput, IntegerWrittenExactly) {
    InputSpec bounded = spec("integer");
    bounded.max = InputBound{8.0, "8"};
    run_rows({
        {"2**53 + 1 with a point", spec("integer"), text("9007199254740993.0"), "ok: 9007199254740993"},
        {"2**53 + 1 with an exponent", spec("integer"), text("9.007199254740993e15"), "ok: 9007199254740993"},
        {"json string", spec("integer"), json(R"("9007199254740993.0")"), "ok: 9007199254740993"},
        {"zeros after the point", spec("integer"), text("-12.000"), "ok: -12"},
        {"point moved by the exponent", spec("integer"), text("0.0001e4"), "ok: 1"},
        {"zero", spec("integer"), text("0.0e-5"), "ok: 0"},
        {"64-bit minimum", spec("integer"), text("-9223372036854775808.0"), "ok: -9223372036854775808"},
        {"64-bit maximum plus one", spec("integer"), text("9223372036854775808.0"),
         "x: expected a whole number written exactly, got '9223372036854775808.0'"},
        {"large exponent", spec("integer"), text("1e19"),
         "x: expected a whole number written exactly, got '1e19'"},
        {"fraction far down", spec("integer"), text("9007199254740993.5"),
         "x: expected a whole number written exactly, got '9007199254740993.5'"},
        // A double reads 1e-400 as 0.0; written exactly it is no whole number.
        {"underflowing text", spec("integer"), text("1e-400"),
         "x: expected a whole number written exactly, got '1e-400'"},
        {"bound on the exact value", bounded, text("9.0"), "x: must be at most 8, got 9"},
        {"within the bound", bounded, text("8.0"), "ok: 8"},
    });
}

// Vector cells: split at blanks, commas and semicolons in a text; inside one JSON cell commas are dropped.
TEST(CoerceInput, Vector) {
    run_rows({
        {"brackets and separators", spec("vector"), text("[1, 2; 3]"), "ok: [1.0, 2.0, 3.0]"},
        {"comma separates cells", spec("vector"), text("1,5"), "ok: [1.0, 5.0]"},
        {"comma inside a json cell", spec("vector"), json(R"([1, "2,5"])"), "ok: [1.0, 25.0]"},
        {"infinite cell", spec("vector"), text("inf"), "x: 'inf' is not a finite number"},
        {"empty", spec("vector"), text(""), "ok: []"},
        {"empty below min", with_lengths(spec("vector"), 1, std::nullopt), text(""),
         "x: needs at least 1 entries, got 0"},
        {"above max", with_lengths(spec("vector"), std::nullopt, 2), text("1 2 3"),
         "x: allows at most 2 entries, got 3"},
        {"object keys", spec("vector"), json(R"({"a": 1})"), "x: 'a' is not a number"},
        {"bool cell", spec("vector"), json("[true]"), "x: expected a number, got True"},
        {"null cell", spec("vector"), json("[null]"), "x: None is not a number"},
        {"overflowing json cell", spec("vector"), json("[1e400]"), "x: nan is not a finite number"},
        // Plain JSON numbers read as the general reader reads them: the integer -0 as 0.0, the
        // float -0.0 keeping its sign, an underflow as 0.0, a long integer rounded once.
        {"json numbers", spec("vector"), json("[-0, -0.0, 1e-400, 9007199254740993, 0.1, -25e-4]"),
         "ok: [0.0, -0.0, 0.0, 9007199254740992.0, 0.1, -0.0025]"},
        {"integer", spec("vector"), InputValue::from_int(5), "<mismatch>"},
    });
}

// Cells of a text that are plain decimal literals read as every other cell does: signs, a bare
// point, exponents, underflow to zero; what is not such a literal takes the general reading.
TEST(CoerceInput, VectorTextCells) {
    run_rows({
        {"plain literals", spec("vector"), text("-0, +.5, 5., 2.5E+3, -7e-1, 1e-400, 007"),
         "ok: [-0.0, 0.5, 5.0, 2500.0, -0.7, 0.0, 7.0]"},
        {"underscores and the minus sign", spec("vector"), text("1_000 \u2212" "2.5"), "ok: [1000.0, -2.5]"},
        {"overflow", spec("vector"), text("1, 1e400"),
         "x: '1e400' is too large: beyond the largest number this program can represent (about 1.8e308)"},
        {"overflow with a minus sign", spec("vector"), text("1, \u22121e400"),
         "x: '\u22121e400' is too large: beyond the largest number this program can represent (about "
         "1.8e308)"},
        {"no exponent digits", spec("vector"), text("1, 1e"), "x: '1e' is not a number"},
        {"sign alone", spec("vector"), text("1 - 2"), "x: '-' is not a number"},
        {"two points", spec("vector"), text("1.2.3"), "x: '1.2.3' is not a number"},
        {"nan", spec("vector"), text("nan"), "x: 'nan' is not a finite number"},
        {"tabs, no-break spaces and semicolons", spec("vector"), text("1\t2\u00a03;4"), "ok: [1.0, 2.0, 3.0, 4.0]"},
        // Cells that end a quick one-pass reading midway, after plain cells it already took.
        {"two signs", spec("vector"), text("1, 2, --3"), "x: '--3' is not a number"},
        {"letters after a number", spec("vector"), text("0.5, 2.5, 1e5x"), "x: '1e5x' is not a number"},
        {"hexadecimal", spec("vector"), text("1, 0x10"), "x: '0x10' is not a number"},
        {"closing bracket only", spec("vector"), text("1, 2]"), "x: '2]' is not a number"},
        {"underflow after plain cells", spec("vector"), text("  1 ;, 2,1e-400  "), "ok: [1.0, 2.0, 0.0]"},
        {"no-break space after plain cells", spec("vector"), text("0.25,0.5\u00a00.75"), "ok: [0.25, 0.5, 0.75]"},
        {"past the maximum", with_lengths(spec("vector"), std::nullopt, 2), text("1, 2, 3, x"),
         "x: allows at most 2 entries, got 4"},
    });
}

// A long JSON list read as one block (as compute_json reads requests) coerces exactly as the same
// list read value by value: every cell, every message, the count past the maximum.
TEST(CoerceInput, VectorFromANumberBlock) {
    const std::string head = "[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16";
    struct Case {
        const char *name;
        InputSpec spec;
        std::string list;
    };
    const Case cases[] = {
        {"plain numbers", spec("vector"), head + ", 0.1, -25e-4, 1.5E+2]"},
        {"general readings", spec("vector"), head + ", -0, -0.0, 1e-400, 9007199254740993, 12345678901234567890]"},
        {"overflowing cell", spec("vector"), head + ", 1e400]"},
        {"past the maximum", with_lengths(spec("vector"), std::nullopt, 16), head + ", 17, 1e400]"},
        {"at the maximum", with_lengths(spec("vector"), std::nullopt, 17), head + ", 17]"},
        {"below the minimum", with_lengths(spec("vector"), 40, std::nullopt), head + "]"},
    };
    JsonReadOptions blocks;
    blocks.number_blocks = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto block = json_parse(c.list, blocks);
        ASSERT_TRUE(block && block->number_block());
        EXPECT_EQ(outcome(c.spec, InputValue::from_json(*block)), outcome(c.spec, json(c.list.c_str())));
    }
    auto past = json_parse(head + ", 1e400, 18]", blocks);
    ASSERT_TRUE(past.has_value());
    EXPECT_EQ(outcome(with_lengths(spec("vector"), std::nullopt, 16), InputValue::from_json(*past)),
              "x: allows at most 16 entries, got 18");
}

// Cells past the declared maximum are counted, not read: the count still shows in the message.
TEST(CoerceInput, VectorPastItsMaximum) {
    InputSpec two = with_lengths(spec("vector"), std::nullopt, 2);
    run_rows({
        {"json list", two, json(R"([1, 2, 3, "z"])"), "x: allows at most 2 entries, got 4"},
        {"text", two, text("1 2 3 z"), "x: allows at most 2 entries, got 4"},
        {"object keys", two, json(R"({"1": 0, "2": 0, "z": 0})"), "x: allows at most 2 entries, got 3"},
        {"bad cell before the maximum", two, json(R"([1, "y", 3])"), "x: 'y' is not a number"},
        {"at the maximum", two, json("[1, 2]"), "ok: [1.0, 2.0]"},
    });
}

// Rows: "[[...], [...]]" only with an opening "[[", else rows at semicolons; all rows as long as the first.
TEST(CoerceInput, Matrix) {
    run_rows({
        {"semicolons", spec("matrix"), text("1 2; 3 4"), "ok: [[1.0, 2.0], [3.0, 4.0]]"},
        {"brackets", spec("matrix"), text("[[1, 2], [3, 4]]"), "ok: [[1.0, 2.0], [3.0, 4.0]]"},
        {"brackets spaced", spec("matrix"), text(" [[1 2]  ,  [3 4]] "), "ok: [[1.0, 2.0], [3.0, 4.0]]"},
        {"ragged", spec("matrix"), text("1 2; 3"), "x: expected a rectangular matrix (rows of equal length)"},
        {"single bracket", spec("matrix"), text("[1 2; 3 4]"), "x: '[1' is not a number"},
        {"text rows by character", spec("matrix"), json(R"(["12", "34"])"), "ok: [[1.0, 2.0], [3.0, 4.0]]"},
        {"json rows", spec("matrix"), json("[[1, 2.5], [3, 4]]"), "ok: [[1.0, 2.5], [3.0, 4.0]]"},
        {"no rows", spec("matrix"), text("  "), "x: expected a rectangular matrix (rows of equal length)"},
        {"empty first row", spec("matrix"), json("[[], []]"),
         "x: expected a rectangular matrix (rows of equal length)"},
        {"number row", spec("matrix"), json("[5]"), "<mismatch>"},
        {"float", spec("matrix"), InputValue::from_float(1.0), "<mismatch>"},
    });
}

// Edges: "A-B 4" or "A B 4" pieces between ";" and ","; weights on every edge or on none.
TEST(CoerceInput, Edges) {
    run_rows({
        {"hyphen form", spec("edges"), text("A-B 4; B-C 2"), "ok: [('A', 'B', 4.0), ('B', 'C', 2.0)]"},
        {"space form", spec("edges"), text("A B, B C"), "ok: [('A', 'B'), ('B', 'C')]"},
        {"en dash, blanks, exponent", spec("edges"), text("A \u2013 B 1e-3"), "ok: [('A', 'B', 0.001)]"},
        {"minus sign weight", spec("edges"), text("A B \u22122"), "ok: [('A', 'B', -2.0)]"},
        {"empty pieces skipped", spec("edges"), text(";A-B;;"), "ok: [('A', 'B')]"},
        {"mixed weights", spec("edges"), text("A-B 4; B-C"), "x: give a weight for every edge or for none"},
        {"three names", spec("edges"), text("A-B-C"),
         "x: cannot read the edge 'A-B-C'; write 'A-B 4' or 'A B 4'"},
        {"four words", spec("edges"), text(" A B x y "),
         "x: cannot read the edge 'A B x y'; write 'A-B 4' or 'A B 4'"},
        {"word after a hyphen pair", spec("edges"), text("A-B x"), "ok: [('A-B', 'x')]"},
        {"empty", spec("edges"), text(""), "ok: []"},
        {"empty below min", with_lengths(spec("edges"), 1, std::nullopt), text(""),
         "x: needs at least 1 entries, got 0"},
        {"json rows", spec("edges"), json(R"([["A", "B", 2.5], ["B", "C", 1]])"),
         "ok: [('A', 'B', 2.5), ('B', 'C', 1.0)]"},
        {"one-item row", spec("edges"), json(R"([["A"]])"),
         "x: each edge is (u, v) or (u, v, weight); got ['A']"},
        {"blank name", spec("edges"), json(R"([["A", " "]])"),
         "x: an edge needs two node names; got ['A', ' ']"},
        {"text row by character", spec("edges"), json(R"(["AB"])"), "ok: [('A', 'B')]"},
        {"bad weight", spec("edges"), json(R"([["A", "B", "heavy"]])"), "x: 'heavy' is not a number"},
        {"number row", spec("edges"), json("[5]"), "<mismatch>"},
        {"integer", spec("edges"), InputValue::from_int(5), "<mismatch>"},
    });
}

// Given values inside messages: texts quoted, floats by their repr, JSON in the runtime's layout.
TEST(InputRepr, Forms) {
    struct ReprRow {
        const char *name;
        InputValue value;
        const char *repr;
        const char *as_text;
    };
    const ReprRow rows[] = {
        {"text", text("1,5"), "'1,5'", "1,5"},
        {"text with quote", text("it's"), "\"it's\"", "it's"},
        {"integer", InputValue::from_int(-7), "-7", "-7"},
        {"float", InputValue::from_float(1e22), "1e+22", "1e+22"},
        {"nan", InputValue::from_float(std::nan("")), "nan", "nan"},
        {"json", json(R"({"k": [1, 2.50, null, true, "s"], "-0": -0, "big": 1e400})"),
         "{'k': [1, 2.5, None, True, 's'], '-0': 0, 'big': nan}",
         "{'k': [1, 2.5, None, True, 's'], '-0': 0, 'big': nan}"},
    };
    for (const ReprRow &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(input_repr(row.value), row.repr);
        EXPECT_EQ(input_as_text(row.value), row.as_text);
    }
}

// A refusal that shows a deeply nested input must not need stack in proportion to the depth: a worker
// thread with 128 KiB of stack words the message for 510 levels.
TEST(InputRepr, DeepNestingOnASmallStack) {
    constexpr int kDepth = 510;
    const InputValue nested = json((std::string(kDepth, '[') + "1" + std::string(kDepth, ']')).c_str());
    std::string message;
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, 128 * 1024), 0);
    struct Job {
        const InputValue *value;
        std::string *message;
    } job{&nested, &message};
    pthread_t worker;
    auto body = [](void *arg) -> void * {
        auto *j = static_cast<Job *>(arg);
        auto r = read_number_input(*j->value, "x");
        *j->message = r ? "accepted" : r.error();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&worker, &attr, body, &job), 0);
    pthread_join(worker, nullptr);
    pthread_attr_destroy(&attr);
    // The refusal quotes a short cut of the value, whatever its depth.
    EXPECT_EQ(message, "x: " + std::string(200, '[') + "\u2026 is not a number");
}

TEST(CoerceHelpers, SplitCellsAndWholeNumberText) {
    EXPECT_EQ(split_cells(" [1, 2;3  4] "), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(split_cells("[1"), (std::vector<std::string>{"[1"}));
    EXPECT_EQ(split_cells("[]"), (std::vector<std::string>{}));
    EXPECT_EQ(split_cells("]"), (std::vector<std::string>{"]"}));
    struct WholeRow {
        const char *text;
        bool whole;
    };
    const WholeRow rows[] = {{" 1,000 ", true}, {"+1_0", true}, {"\u22123", true}, {"-", false},
                             {"_1", false},     {"1.0", false}, {"1e3", false},    {"", false}};
    for (const WholeRow &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(is_whole_number_text(row.text), row.whole);
    }
    EXPECT_EQ(trim_space("\u00a0 a b\u2003"), "a b");
    EXPECT_EQ(trim_space(" \t "), "");
}

} // namespace
} // namespace quvo
