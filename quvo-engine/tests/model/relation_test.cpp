// Formula capabilities through compute_json: naming, defaults, target choice, solving from solved forms,
// and the refusals for several roots, signs, overflow, cancellation and inconsistent dimensions.
#include "model/engine.hpp"
#include "model/lib.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

namespace quvo {
namespace {

// a*x^2 + b*x + c = 0 with one solved form per root.
constexpr std::string_view kQuadratic = R"doc(
  "order": ["x", "a", "b", "c"], "lhs": "x", "dimensions_consistent": true,
  "forms": {"x": [
    {"form": {"*": [{"+": [{"*": [{"n": -1}, {"s": "b"}]}, {"^": [{"+": [{"^": [{"s": "b"}, {"n": 2}]}, {"*": [{"n": -4}, {"s": "a"}, {"s": "c"}]}]}, {"q": [1, 2]}]}]},
                    {"^": [{"*": [{"n": 2}, {"s": "a"}]}, {"n": -1}]}]}, "terms": [], "bounded_terms": []},
    {"form": {"*": [{"+": [{"*": [{"n": -1}, {"s": "b"}]}, {"*": [{"n": -1}, {"^": [{"+": [{"^": [{"s": "b"}, {"n": 2}]}, {"*": [{"n": -4}, {"s": "a"}, {"s": "c"}]}]}, {"q": [1, 2]}]}]}]},
                    {"^": [{"*": [{"n": 2}, {"s": "a"}]}, {"n": -1}]}]}, "terms": [], "bounded_terms": []}
  ]},
  "residual_terms": [{"*": [{"s": "a"}, {"^": [{"s": "x"}, {"n": 2}]}]}, {"*": [{"s": "b"}, {"s": "x"}]}, {"s": "c"}],
  "residual_bounded": []
)doc";

// y = x^2 / z, whose plain form overflows before the division brings it back.
constexpr std::string_view kRatio = R"doc(
  "order": ["y", "x", "z"], "lhs": "y", "dimensions_consistent": true,
  "residual_terms": [{"*": [{"s": "y"}, {"^": [{"s": "x"}, {"n": -1}]}]}, {"*": [{"n": -1}, {"s": "x"}, {"^": [{"s": "z"}, {"n": -1}]}]}],
  "residual_bounded": []
)doc";

// y = x - log1p(x), which cancels to nothing for small x.
constexpr std::string_view kCancel = R"doc(
  "order": ["y", "x"], "lhs": "y", "dimensions_consistent": true,
  "residual_terms": [{"s": "y"}, {"*": [{"n": -1}, {"s": "x"}]}, {"f": "log1p", "a": [{"s": "x"}]}],
  "residual_bounded": []
)doc";

// y = a - b.
constexpr std::string_view kDifference = R"doc(
  "order": ["y", "a", "b"], "lhs": "y",
  "symbols": {"y": {"kind": "length", "desc": "the difference"}, "a": {"kind": "length"}, "b": {"kind": "length"}},
  "forms": {"y": [{"form": {"+": [{"s": "a"}, {"*": [{"n": -1}, {"s": "b"}]}]}, "terms": [], "bounded_terms": []}]},
  "residual_terms": [{"s": "y"}, {"*": [{"n": -1}, {"s": "a"}]}, {"s": "b"}], "residual_bounded": []
)doc";

// Builds the JSON text of the whole test pack: a table of kinds and a list of relations. Eight
// relations combine a shared body with the parts that differ, so quad and quad_pos can only answer
// differently because of their signs, and ratio and ratio_alt because of "variants" against "alt".
// The raw strings are fragments, so a comma or brace lost in one of them makes the whole pack
// unreadable, not just one relation.
std::string document() {
    // No symbol carries a sign, so both roots of the quadratic stay admissible. Only x and a have
    // a description; messages name b and c by their kind, as in "b (length, m)".
    const std::string quad_symbols =
        R"("symbols": {"x": {"kind": "length", "desc": "the root"}, "a": {"kind": "length", "desc": "leading coefficient"},
                       "b": {"kind": "length"}, "c": {"kind": "length"}})";
    // The sign on x chooses between computed roots, while the sign on a is a condition on an
    // input. b and c stay unsigned because the rows pass negative values such as b = -1 and c =
    // -6.
    const std::string quad_pos_symbols =
        R"("symbols": {"x": {"kind": "length", "desc": "the root", "sign": "positive"},
                       "a": {"kind": "length", "desc": "leading coefficient", "sign": "positive"},
                       "b": {"kind": "length"}, "c": {"kind": "length"}})";
    const std::string ratio_symbols =
        R"("symbols": {"y": {"kind": "ratio", "desc": "the ratio"}, "x": {"kind": "ratio"}, "z": {"kind": "ratio"}})";
    // With x = z = 1e200 the square is 1e400, which is infinite as a double, and multiplying by
    // 1e-200 leaves it infinite although the quotient itself is only 1e200.
    const std::string overflowing =
        R"({"*": [{"^": [{"s": "x"}, {"n": 2}]}, {"^": [{"s": "z"}, {"n": -1}]}]})";
    // The order of the factors is the point: from left to right, 1e200 * 1e-200 gives 1 and 1 *
    // 1e200 gives 1e200, so no intermediate result leaves the double range. Sorting or merging the
    // two x factors would bring the overflow back.
    const std::string rescued = R"({"*": [{"s": "x"}, {"^": [{"s": "z"}, {"n": -1}]}, {"s": "x"}]})";
    const std::string cancel_symbols =
        R"("symbols": {"y": {"kind": "ratio", "desc": "the excess"}, "x": {"kind": "ratio"}})";
    // The positive sign fits the formula, since x - log1p(x) is above zero for every nonzero x >
    // -1. A form that cancels to exactly 0 does not meet it.
    const std::string cancel_pos_symbols =
        R"("symbols": {"y": {"kind": "ratio", "desc": "the excess", "sign": "positive"}, "x": {"kind": "ratio"}})";
    // At x = 1e-20, log1p(x) differs from x by about 5e-41, far below the last digit a double
    // keeps at 1e-20. Both terms are then the same double and the sum is 0.
    const std::string cancelling =
        R"({"+": [{"s": "x"}, {"*": [{"n": -1}, {"f": "log1p", "a": [{"s": "x"}]}]}]})";
    // Leading term of the Taylor series of x - log1p(x). The next term, -x^3/3, is smaller by a
    // factor of about 2x/3, so at 1e-20 this one term is already correct to double precision.
    const std::string series = R"({"*": [{"n": 0.5}, {"^": [{"s": "x"}, {"n": 2}]}]})";
    // Doubled braces are literal braces to fmt. The extra text goes before the body, with the
    // commas supplied here, so neither may start or end with one. kQuadratic and kDifference bring
    // their own forms, while kRatio and kCancel need them in the extra text.
    auto relation = [](std::string key, std::string name, std::string_view body, std::string extra) {
        return fmt::format(
            R"({{"key": "{}", "name": "{}", "equation": "eq", "assumptions": ["given"], {}, {}}})", key, name,
            extra, body);
    };
    // The last four entries are written out whole because each serves a special case: ohm has a
    // role, required conditions and two defaults, twice has two nearly equal forms for d and an
    // empty list for t, power reaches exponents beyond any double, and odd uses a kind that the
    // table below does not define.
    std::vector<std::string> relations = {
        relation("quad", "Quadratic", kQuadratic, quad_symbols),
        relation("quad_pos", "Quadratic, positive root", kQuadratic, quad_pos_symbols),
        relation("ratio", "Ratio", kRatio,
                 ratio_symbols + R"(, "forms": {"y": [{"form": )" + overflowing + R"(, "variants": [)" +
                     rescued + R"(], "terms": [], "bounded_terms": []}]})"),
        relation(
            "ratio_alt", "Ratio", kRatio,
            ratio_symbols + R"(, "forms": {"y": [{"form": )" + overflowing +
                R"(, "alt": {"*": [{"s": "x"}, {"*": [{"s": "x"}, {"^": [{"s": "z"}, {"n": -1}]}]}]}, "terms": [], "bounded_terms": []}]})"),
        relation("cancel", "Cancel", kCancel,
                 cancel_symbols + R"(, "forms": {"y": [{"form": )" + cancelling +
                     R"(, "terms": [], "bounded_terms": []}]})"),
        relation("cancel_series", "Cancel", kCancel,
                 cancel_pos_symbols + R"(, "forms": {"y": [{"form": )" + cancelling + R"(, "variants": [)" +
                     series + R"(], "terms": [], "bounded_terms": []}]})"),
        relation("diff", "Difference", kDifference, R"("dimensions_consistent": true)"),
        relation("diff_unchecked", "Difference", kDifference, R"("dimensions_consistent": false)"),
        R"({"key": "ohm", "name": "Ohm's law", "equation": "V = I*R", "lhs": "V", "assumptions": ["steady"],
            "requires": ["dc_circuit", "no_load"], "dimensions_consistent": true, "order": ["V", "I", "R", "T"],
            "symbols": {"V": {"kind": "voltage", "role": "supply"}, "I": {"kind": "current"},
                        "R": {"kind": "resistance", "default": {"value": 2, "unit": "ohm", "assumption": "a 2 ohm resistor"}},
                        "T": {"kind": "temperature", "default": {"value": "25", "unit": "degC"}}},
            "forms": {"V": [{"form": {"*": [{"s": "I"}, {"s": "R"}]}, "terms": [], "bounded_terms": []}],
                      "I": [{"form": {"*": [{"s": "V"}, {"^": [{"s": "R"}, {"n": -1}]}]}, "terms": [], "bounded_terms": []}]},
            "residual_terms": [{"s": "V"}, {"*": [{"n": -1}, {"s": "I"}, {"s": "R"}]}], "residual_bounded": []})",
        R"({"key": "twice", "name": "Twice", "equation": "d = t", "lhs": "d", "dimensions_consistent": true,
            "order": ["d", "t"], "symbols": {"d": {"kind": "time", "desc": "the delay"}, "t": {"kind": "time"}},
            "forms": {"d": [{"form": {"s": "t"}, "terms": [], "bounded_terms": []},
                            {"form": {"*": [{"n": 1.0000001}, {"s": "t"}]}, "terms": [], "bounded_terms": []}],
                      "t": []},
            "residual_terms": [{"s": "d"}, {"*": [{"n": -1}, {"s": "t"}]}], "residual_bounded": [{"n": 1}]})",
        R"({"key": "power", "name": "Power", "lhs": "y", "dimensions_consistent": true, "order": ["y", "x", "z"],
            "symbols": {"y": {"kind": "ratio", "desc": "the power"}, "x": {"kind": "ratio"}, "z": {"kind": "ratio"}},
            "forms": {"y": [{"form": {"^": [{"s": "x"}, {"s": "z"}]}, "terms": [], "bounded_terms": []}]},
            "residual_terms": [{"s": "y"}], "residual_bounded": []})",
        R"({"key": "odd", "name": "Odd", "order": ["y", "x"], "symbols": {"y": {"kind": "mystery"}, "x": {"kind": "ratio"}}, "forms": {},
            "residual_terms": [], "residual_bounded": []})",
    };
    // Dimension lists give exponents in the order kg, m, s, A, K and stop at the last nonzero one;
    // ratio lists none. Do not add "mystery", the kind of y in odd: the INTERNAL_ERROR row in
    // NamesAndTargets relies on its absence.
    return fmt::format(R"({{"kinds": {{
        "length": {{"unit": "m", "dim": ["0", "1"]}},
        "ratio": {{"unit": "1"}},
        "voltage": {{"unit": "V", "dim": ["1", "2", "-3", "-1"]}},
        "current": {{"unit": "A", "dim": ["0", "0", "0", "1"]}},
        "resistance": {{"unit": "ohm", "dim": ["1", "2", "-3", "-2"]}},
        "temperature": {{"unit": "K", "dim": ["0", "0", "0", "0", "1"]}},
        "time": {{"unit": "s", "dim": ["0", "0", "1"]}}
      }}, "relations": [{}]}})",
                       fmt::join(relations, ", "));
}

// The pack is loaded on the first call and shared by all later ones, so tests must treat it as
// read-only. A load failure is recorded in whichever test calls first, and the rest of the run
// then works with an empty model.
const PackModel &test_model() {
    static const PackModel model = [] {
        auto m = load_pack_model(document());
        EXPECT_TRUE(m.has_value()) << (m ? "" : m.error());
        return m ? std::move(*m) : PackModel();
    }();
    return model;
}

// The inputs and the target are pasted in as raw JSON, which lets a row send a literal such as
// 1e400. A target symbol must therefore bring its own quotes, as in R"("x")", while the bare word
// null leaves the choice to the engine. The reply is parsed again, so output that is not valid
// JSON fails here.
Json reply(std::string_view key, std::string_view inputs, std::string_view target = "null") {
    std::string request = fmt::format(R"({{"key":"{}","inputs":{},"target":{}}})", key, inputs, target);
    auto parsed = json_parse(compute_json(test_model(), request));
    EXPECT_TRUE(parsed.has_value());
    return parsed ? *parsed : Json();
}

// The fields are plain pointers that own nothing, so any text built at run time has to outlive the
// call that reads the row.
struct Row {
    const char *name;
    const char *key;
    const char *inputs;
    const char *target;
    const char *outcome;
    const char *message;
};

// Compares the outcome and the complete message, so a change of one word in the engine's sentences
// fails a row. EXPECT lets the remaining rows run after a mismatch, and the trace tells which row
// it was.
void run_rows(const std::vector<Row> &rows) {
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Json r = reply(row.key, row.inputs, row.target);
        EXPECT_EQ(r.find("outcome")->as_string(), row.outcome);
        EXPECT_EQ(r.find("message")->as_string(), row.message);
    }
}

// Given names, targets and the choice of what to compute, with their refusals.
TEST(RelationPath, NamesAndTargets) {
    // The list follows the relation's "order" and includes x, the default target, because any of
    // the four symbols may be given as an input.
    const char *takes = "x (length, m), a (length, m), b (length, m), c (length, m)";
    // The strings from fmt::format are temporaries that live until this full call ends, which
    // keeps their c_str() pointers valid inside run_rows. Moving the rows into a local variable
    // first would leave those pointers dangling. In the rows with a null target and several
    // unknowns, the left-hand side x becomes the target, so giving only a asks for b and c; asking
    // for c instead makes x one of the needed inputs.
    run_rows({
        {"not a symbol", "quad", R"({"q":1})", "null", "INVALID_INPUT",
         fmt::format("'q' is not an input of quad. It takes: {}.", takes).c_str()},
        {"wrong dimension", "quad", R"({"a":"3 s"})", "null", "INVALID_INPUT",
         "a is a length: its unit must be like m, not 's'."},
        {"unreadable", "quad", R"({"a":"m 3"})", "null", "INVALID_INPUT",
         "cannot read a='m 3': give a number and a unit of length (e.g. '3 m')."},
        {"not finite", "quad", R"({"a":1e400})", "null", "INVALID_INPUT", "a=nan is not a number."},
        {"target not a symbol", "quad", R"({"a":1})", R"("y")", "INVALID_INPUT",
         fmt::format("target 'y' is not a quantity of quad. It has: {}.", takes).c_str()},
        {"kind names four symbols", "quad", R"({"a":1})", R"("Length")", "INVALID_INPUT",
         fmt::format("target 'Length' is not a quantity of quad. It has: {}.", takes).c_str()},
        {"target given", "quad", R"({"x":1,"a":1})", R"("x")", "INVALID_INPUT",
         "x is given as an input and asked for as the target."},
        {"all given", "quad", R"({"x":1,"a":1,"b":1,"c":1})", "null", "INVALID_INPUT",
         "every quantity of quad is given; leave out the one to compute (or pass target=)."},
        {"lhs asks for the others", "quad", R"({"a":1})", "null", "NEEDS_INPUT",
         "quad needs b (length, m), c (length, m). Example: solve('quad', a='... m', b='... m', c='... m')."},
        {"target asks for the others", "quad", R"({"a":1})", R"("c")", "NEEDS_INPUT",
         "quad needs x (the root, m), b (length, m). Example: solve('quad', x='... m', a='... m', b='... "
         "m')."},
        {"kind without its table entry", "odd", R"({"y":1})", "null", "INTERNAL_ERROR",
         "Internal error: this is a defect in the engine, not a property of your question. Please report it "
         "with the "
         "question."},
    });
}

TEST(RelationPath, ResolveSymbol) {
    // ohm suits this test because its four symbols have four different kinds, so a kind name alone
    // can identify one symbol, and because V has a role while the others have none.
    const Relation &ohm = *find_capability(test_model().relations, "ohm");
    struct NameRow {
        const char *text;
        const char *symbol;
    };
    // An empty symbol means that nothing matched. Symbols are case-sensitive, so "v" fails, while
    // kind names ignore case and outer blanks. The part after the slash is compared with the role
    // only where the symbol has one: "voltage/" fails against "supply", but "current/plain" still
    // finds I.
    const NameRow rows[] = {{"V", "V"},        {"voltage/supply", "V"}, {"voltage/", ""},
                            {"current/", "I"}, {" Current ", "I"},      {"RESISTANCE", "R"},
                            {"v", ""},         {"current/plain", "I"},  {"temperature", "T"},
                            {"power", ""}};
    for (const NameRow &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(resolve_symbol(ohm.symbols, row.text).value_or(""), row.symbol);
    }
}

// Two admissible roots are ambiguous; a sign on the target picks one, or rules both out.
TEST(RelationPath, QuadraticRoots) {
    // For a=1, b=-1, c=-6 the discriminant is 1 + 24 = 25 and the roots are (1 + 5)/2 = 3 and (1 -
    // 5)/2 = -2, listed in the order of the forms. For b=5, c=6 they are -2 and -3, and the
    // refusal names only the first. With a = 0 both forms would divide by zero, yet the message
    // blames the sign of a, which is the more useful answer.
    run_rows({
        {"two roots", "quad", R"({"a":1,"b":-1,"c":-6})", "null", "AMBIGUOUS",
         "Quadratic: these inputs allow 2 values of the root (x): 3 m, -2 m. The formula alone cannot choose "
         "between "
         "them; use a capability or a condition that tells them apart."},
        {"positive given as zero", "quad_pos", R"({"a":"0 m","b":-1,"c":-6})", "null", "INVALID_INPUT",
         "Quadratic, positive root: leading coefficient (a) must be greater than zero, but it was given as 0 "
         "m. Check "
         "this input."},
        {"both negative", "quad_pos", R"({"a":1,"b":5,"c":6})", "null", "INVALID_INPUT",
         "Quadratic, positive root: with these inputs, the root (x) would come out as -2 m, which is "
         "impossible: it "
         "must be greater than zero. These inputs cannot all hold at once: check each value and its unit."},
        {"complex roots", "quad", R"({"a":1,"b":0,"c":1})", "null", "INVALID_INPUT",
         "Quadratic: with these inputs, no real value of the root (x) satisfies the formula (it would need, "
         "for "
         "example, the square root or logarithm of a negative number, or a division by zero). These inputs "
         "cannot "
         "all hold at once: check each value and its unit."},
    });
    // The same numbers that were ambiguous for quad now solve, because the sign on x drops -2 and
    // leaves 3. The comparison covers the whole reply, including key order and number format. It
    // also shows that a bare 1 is taken in the unit of its kind and "-6 m" is read to the same SI
    // value as -6.
    EXPECT_EQ(
        json_write(reply("quad_pos", R"({"a":1,"b":-1,"c":"-6 m"})")),
        R"({"outcome":"SOLVED","message":"","value":3.0,"unit":"m","solved_for":"x",)"
        R"("si":[["a",1.0],["b",-1.0],["c",-6.0]],"target":"x","phrase":"the root","assumptions":["given"],)"
        R"("name":"Quadratic, positive root","equation":"eq"})");
}

// Two forms within a millionth of each other give one value; a target without forms has no value.
TEST(RelationPath, OneValueFromTwoForms) {
    // The forms give 0.003 and 0.0030000003, a relative difference of 1e-7, and the first is the
    // one reported. The relation states no assumptions, and the reply then leaves that key out
    // instead of writing an empty list.
    EXPECT_EQ(json_write(reply("twice", R"({"t":"3 ms"})")),
              R"({"outcome":"SOLVED","message":"","value":0.003,"unit":"s","solved_for":"d",)"
              R"("si":[["t",0.003]],"target":"d","phrase":"the delay","name":"Twice","equation":"d = t"})");
    // Asking for t finds an empty list of forms and gives the same sentence as a formula without a
    // real value. t has no description, so it appears as "time (t)".
    run_rows({
        {"no forms for the target", "twice", R"({"d":"3 ms"})", "null", "INVALID_INPUT",
         "Twice: with these inputs, no real value of time (t) satisfies the formula (it would need, for "
         "example, the square root or logarithm of a negative number, or a division by zero). These inputs "
         "cannot all hold at once: check each value and its unit."},
        {"a unit of another dimension", "twice", R"({"t":"3 m"})", "null", "INVALID_INPUT",
         "t is a time: its unit must be like s, not 'm'."},
    });
}

// A form that overflows is replaced by a finite variant or by its alternative; a value beyond the
// double range everywhere is out of scope.
TEST(RelationPath, Overflow) {
    // Both relations must reach 1e200 by different routes: ratio through its variant x * z^-1 * x,
    // ratio_alt through the nested product x * (x * z^-1) = 1e200 * 1.
    for (const char *key : {"ratio", "ratio_alt"}) {
        SCOPED_TRACE(key);
        Json r = reply(key, R"({"x":1e200,"z":1e200})");
        EXPECT_EQ(r.find("outcome")->as_string(), "SOLVED");
        EXPECT_EQ(json_write(*r.find("value")), "1e200");
        EXPECT_EQ(json_write(*r.find("unit")), R"("1")");
    }
    // Here no ordering helps: x/z is already 1e600 and the result is 1e600 / 1e-300 = 1e900. The
    // refusal must still give the order of magnitude, although the value itself does not fit a
    // double.
    run_rows({
        {"beyond the range", "ratio", R"({"x":1e300,"z":1e-300})", "null", "OUT_OF_SCOPE",
         "Ratio: with these inputs, the ratio (y) comes out at about 1e900, larger than the largest number "
         "this "
         "program can represent (about 1e308)."},
    });
}

// An order of magnitude beyond the 64-bit integers is written out whole; one beyond the double range
// is shown at the largest exponent that can be written.
TEST(RelationPath, HugeOrdersOfMagnitude) {
    // In the first row the power of ten is z itself, and its digits are the exact decimal
    // expansion of the double nearest to 1e300, which is why they are not all zeros. In the second
    // row it would be 10 * 1e308 = 1e309, above the largest double, so the largest 64-bit integer
    // is printed instead.
    run_rows({
        {"exponent 1e300", "power", R"({"x":10,"z":1e300})", "null", "OUT_OF_SCOPE",
         "Power: with these inputs, the power (y) comes out at about "
         "1e1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375080447"
         "8640437044438328838781769425232353604305756447921847867069828483872009265758037378302337947880900593"
         "6895323497079994508111903896764088007465274278014249457925878882005684283811566947219638686545940054"
         "0160, larger than the largest number this program can represent (about 1e308)."},
        {"exponent beyond the doubles", "power", R"({"x":1e10,"z":1e308})", "null", "OUT_OF_SCOPE",
         "Power: with these inputs, the power (y) comes out at about 1e9223372036854775807, larger than the "
         "largest number this program can represent (about 1e308)."},
    });
}

// Cancellation: without a better formula no digit survives; a series variant rescues it unless the
// value underflows to a subnormal number.
TEST(RelationPath, Cancellation) {
    // At x = 1e-160 the series gives 0.5 * 1e-320 = 5e-321, whose base-ten logarithm is about
    // -320.3. The message rounds that down to 1e-321, and the value is refused because normal
    // doubles end near 2.2e-308.
    run_rows({
        {"nothing survives", "cancel", R"({"x":1e-20})", "null", "OUT_OF_SCOPE",
         "Cancel: with these inputs the excess (y) cannot be computed reliably: nearly equal quantities "
         "cancel in the "
         "formula and no digit of the result survives in double precision. Check each value and its unit."},
        {"subnormal", "cancel_series", R"({"x":1e-160})", "null", "OUT_OF_SCOPE",
         "Cancel: with these inputs, the excess (y) comes out at about 1e-321, smaller than the smallest "
         "number this "
         "program can represent (about 1e-308): it is effectively zero."},
    });
    // The input that left cancel without a digit succeeds here through the series: 0.5 * (1e-20)^2
    // = 5e-41. The comparison is exact, so a value with digits lost to cancellation would not
    // pass.
    Json r = reply("cancel_series", R"({"x":1e-20})");
    EXPECT_EQ(r.find("outcome")->as_string(), "SOLVED");
    EXPECT_EQ(*r.find("value")->as_double(), 5e-41);
}

// The sentences for each kind of solution, with the symbol's label, unit and sign requirement.
TEST(FeasibilityMessage, Texts) {
    using Kind = RelationSolution::Kind;
    // These rows call feasibility_message directly, so the texts lack the leading "Quadratic: " or
    // "Ratio: " seen in the replies above.
    const PackModel &m = test_model();
    const Relation &quad = *find_capability(m.relations, "quad_pos");
    const Relation &ratio = *find_capability(m.relations, "ratio");
    // Only a has a text as given. It must be quoted as typed, "0 m", whereas x, with no entry
    // here, is printed from its number and the unit of its kind.
    TextValues given{{"a", "0 m"}};
    const char *closing = "These inputs cannot all hold at once: check each value and its unit.";
    // This local type hides the outer Row within the test. Its text is a std::string, so the
    // formatted messages are owned by the rows and can safely be kept in an array.
    struct Row {
        const char *name;
        const Relation &relation;
        RelationSolution solution;
        std::string text;
    };
    // Values are shown to four significant digits, -0.123456 as -0.1235 and 12345.6 as 1.235e+04,
    // and the unit "1" of a ratio is left out. Orders of magnitude are rounded down: -320.3
    // becomes 1e-321 and 400.5 becomes 1e400. Of several impossible values only the first is
    // named. An empty text is expected when there is no value to name or the symbol is unknown.
    const Row rows[] = {
        {"input sign from the given text", quad, RelationSolution::input_sign("a", 0.0),
         "leading coefficient (a) must be greater than zero, but it was given as 0 m. Check this input."},
        {"input sign without a given text", quad, RelationSolution::input_sign("x", -2.5),
         "the root (x) must be greater than zero, but it was given as -2.5 m. Check this input."},
        {"impossible", quad, RelationSolution::with_values(Kind::Impossible, "x", {-0.123456, 2.0}),
         fmt::format(
             "with these inputs, the root (x) would come out as -0.1235 m, which is impossible: it must be "
             "greater than zero. {}",
             closing)},
        {"impossible without values", quad, RelationSolution::with_values(Kind::Impossible, "x", {}), ""},
        {"several", ratio, RelationSolution::with_values(Kind::Several, "y", {1.0, 12345.6}),
         "these inputs allow 2 values of the ratio (y): 1, 1.235e+04. The formula alone cannot choose "
         "between them; "
         "use a capability or a condition that tells them apart."},
        {"too small", quad, RelationSolution::out_of_range("x", -320.3),
         "with these inputs, the root (x) comes out at about 1e-321 m, smaller than the smallest number this "
         "program "
         "can represent (about 1e-308): it is effectively zero."},
        {"too large, no unit", ratio, RelationSolution::out_of_range("y", 400.5),
         "with these inputs, the ratio (y) comes out at about 1e400, larger than the largest number this "
         "program can "
         "represent (about 1e308)."},
        {"impossible magnitude", quad, RelationSolution::impossible_magnitude("x", -1, 350.2),
         fmt::format(
             "with these inputs, the root (x) would come out at about -1e350 m, which is impossible: it must "
             "be greater than zero. {}",
             closing)},
        {"any sign is valid", quad, RelationSolution::impossible_magnitude("b", 1, 350.0),
         fmt::format(
             "with these inputs, length (b) would come out at about 1e350 m, which is impossible: it must be "
             "valid. {}",
             closing)},
        {"unknown symbol", quad, RelationSolution::of(Kind::NoRealValue, "q"), ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(feasibility_message(m, row.relation.symbols, given, row.solution), row.text);
    }
}

// The value's certain digits: too few are refused with the value shown to the digits that are certain.
TEST(RelationPath, PrecisionRefusal) {
    // Establishes that the subtraction is accepted when nothing cancels, so the refusals below
    // come from the closeness of the inputs and not from the relation.
    Json ok = reply("diff", R"({"a":"3 m","b":"1 m"})");
    EXPECT_EQ(ok.find("outcome")->as_string(), "SOLVED");
    EXPECT_EQ(*ok.find("value")->as_double(), 2.0);
    // Doubles near 1 are about 2.2e-16 apart. A difference of 6.6e-12 spans some 30000 of these
    // steps, enough to show a value with a warning, while 2e-14 spans only about 90, and the
    // message then gives no value at all.
    run_rows({
        {"three digits at q = 2e-4", "diff", R"({"a":"1.0000000000066","b":1})", "null", "OUT_OF_SCOPE",
         "Difference: with these inputs only about 3 significant digits of the difference (y) are certain "
         "(nearly "
         "equal quantities cancel in the formula): the difference \u2248 6.6e-12 m. Give the inputs with "
         "more "
         "significant digits, or check that they are not almost equal by mistake."},
        {"one digit", "diff", R"({"a":"1.00000000000002","b":1})", "null", "OUT_OF_SCOPE",
         "Difference: with these inputs the difference (y) cannot be computed reliably: nearly equal "
         "quantities "
         "cancel in the formula. Give the inputs with more significant digits, or check that they are not "
         "almost "
         "equal by mistake."},
    });
}

// A relation not known to be dimensionally consistent never answers "SOLVED".
TEST(RelationPath, InconsistentDimensions) {
    // The same inputs give 2 m with diff, which differs only in the consistency flag. The value is
    // withheld as null, but the inputs, target and unit are still reported.
    EXPECT_EQ(json_write(reply("diff_unchecked", R"({"a":"3 m","b":"1 m"})")),
              R"({"outcome":"INTERNAL_ERROR","message":"","value":null,"unit":"m","solved_for":"y",)"
              R"("si":[["a",3.0],["b",1.0]],"target":"y","phrase":"the difference","assumptions":["given"],)"
              R"("name":"Difference","equation":"eq"})");
}

// Defaults fill what is not given, with their assumptions; a solved answer keeps the texts as given.
TEST(RelationPath, Defaults) {
    // The input is named by its kind, "current", and is reported under its symbol I. V is 3 * 2 =
    // 6, and T is converted from 25 degC to 298.15 although no form uses it. Assumptions come in a
    // fixed order: the relation's own, then those of the defaults, with "default T" where the
    // default has no text, then the required conditions with underscores turned into spaces.
    EXPECT_EQ(
        json_write(reply("ohm", R"({"current":"3 A"})")),
        R"({"outcome":"SOLVED","message":"","value":6.0,"unit":"V","solved_for":"V",)"
        R"("si":[["I",3.0],["R",2.0],["T",298.15]],"target":"V","phrase":"voltage",)"
        R"("assumptions":["steady","a 2 ohm resistor","default T","the situation is: dc circuit, no load"],)"
        R"("name":"Ohm's law","equation":"V = I*R"})");
    // Reads what the compute_json call just above left behind, so no other reply may come between
    // the two.
    ASSERT_TRUE(last_answer().has_value());
    const std::vector<UsedInput> &used = last_answer()->answer.inputs_used;
    // An assertion, because the lines below index the vector and must not run on a shorter one.
    ASSERT_EQ(used.size(), 3u);
    // A given input keeps its text as typed, and a default is marked by a prefix followed by its
    // assumption. T has no assumption, so only the prefix remains, and its unit is the K of the
    // converted value, not the degC of the pack.
    EXPECT_EQ(used[0].text, "3 A");
    EXPECT_EQ(used[1].text, "default: a 2 ohm resistor");
    EXPECT_EQ(used[2].text, "default: ");
    EXPECT_EQ(used[2].unit, "K");

    // A given value replaces the default; the target is never defaulted.
    Json r = reply("ohm", R"({"V":"12 V","R":"4 ohm"})", R"("I")");
    // 12 V / 4 ohm = 3 A. Had the default of 2 ohm been used, the answer would be 6.
    EXPECT_EQ(*r.find("value")->as_double(), 3.0);
    EXPECT_EQ(json_write(*r.find("si")), R"([["V",12.0],["R",4.0],["T",298.15]])");
}

} // namespace
} // namespace quvo
