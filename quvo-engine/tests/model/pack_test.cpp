// Loading model documents: defaults of missing members, the readers of bounds and counts, and every
// refusal with its text.
#include "model/pack.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quvo {
namespace {

// A failed load is recorded with its error text, yet the test goes on with an empty model. Callers
// therefore check a size with ASSERT before they index a vector, and otherwise use at(), which
// throws on a missing key.
PackModel load_ok(std::string_view doc) {
    auto model = load_pack_model(doc);
    EXPECT_TRUE(model.has_value()) << (model ? "" : model.error());
    return model ? std::move(*model) : PackModel();
}

// A document with kinds, an empty relations list and nothing else is a model without capabilities.
TEST(LoadPackModel, MinimalDocumentHasNoCapabilities) {
    PackModel m =
        load_ok(R"({"kinds": {"frequency": {"unit": "Hz", "dim": ["0", "0", "-1"]}}, "relations": []})");
    EXPECT_TRUE(m.procedures.empty());
    EXPECT_TRUE(m.relations.empty());
    EXPECT_TRUE(m.labels.empty());
    EXPECT_TRUE(m.forms.empty());
    // Absent terms read as JSON null and not as an empty object, so null is how a reader of the
    // model tells that the document had none.
    EXPECT_TRUE(m.terms.is_null());
    EXPECT_EQ(m.model, "");
    // The loader gives the model no runner. Whoever needs procedures solved sets run after
    // loading, as the model of the compute tests does with its fake procedure.
    EXPECT_FALSE(m.run);
    EXPECT_EQ(m.figures, nullptr);
    ASSERT_EQ(m.kinds.size(), 1u);
    const QuantityKind &f = m.kinds.at("frequency");
    EXPECT_EQ(f.name, "frequency");
    EXPECT_EQ(f.unit, "Hz");
    // Exponents are kept by position as fractions: the third entry "-1" becomes num[2] = -1 over
    // den[2] = 1.
    EXPECT_EQ(f.dim.num[2], -1);
    EXPECT_EQ(f.dim.den[2], 1);
    EXPECT_FALSE(f.difference);
}

// The first failing check decides the one error text of a broken document.
TEST(LoadPackModel, RefusalsNameTheirCause) {
    // This head leaves the relation, the relations array and the document open, so each row built
    // on it has to end with "}]}" to stay valid JSON. Otherwise the row would test the JSON reader
    // and not the check it names.
    const std::string rel_head = R"({"kinds": {}, "relations": [{"key": "r1", )";
    // A valid order and symbol that carry a row past the symbol checks. The trailing comma is
    // there so that the row can go on with its own members.
    const std::string sym_x = R"("order": ["x"], "symbols": {"x": {"kind": "length"}}, )";
    // A complete form, used by the residual rows so that the missing residual list is the one
    // defect left to report.
    const std::string form_ok = R"({"form": {"s": "y"}, "terms": [], "bounded_terms": []})";
    struct Row {
        const char *name;
        std::string doc;
        std::string error;
    };
    // Some rows break two things to pin the order of the checks. In "outputs checked before
    // conditions" the empty condition alone would give "an expression node must be an object", as
    // "condition without diff" shows, so the answer "bad symbol" proves that outputs are read
    // first. When a check is moved in the loader, such rows fail although each single refusal
    // still works.
    const Row rows[] = {
        {"kinds missing", R"({"relations": []})", "no kinds"},
        {"kinds not an object", R"({"kinds": [], "relations": []})", "no kinds"},
        {"bad exponent", R"({"kinds": {"speed": {"dim": ["0", "1", "x"]}}, "relations": []})",
         "bad dimension of speed"},
        {"relations missing", R"({"kinds": {}})", "no relations"},
        {"relations not an array", R"({"kinds": {}, "relations": {}})", "no relations"},
        {"symbols missing", rel_head + R"("forms": {}}]})", "no symbols"},
        {"default not a float",
         rel_head + R"("order": ["x"], "symbols": {"x": {"default": {"value": "2,5"}}}, "forms": {}}]})",
         "invalid float literal"},
        {"default blank",
         rel_head + R"("order": ["x"], "symbols": {"x": {"default": {"value": "  "}}}, "forms": {}}]})",
         "cannot parse float from empty string"},
        {"default true",
         rel_head + R"("order": ["x"], "symbols": {"x": {"default": {"value": true}}}, "forms": {}}]})",
         "r1: bad default"},
        {"default without value",
         rel_head + R"("order": ["x"], "symbols": {"x": {"default": {"unit": "m"}}}, "forms": {}}]})",
         "r1: bad default"},
        {"forms missing", rel_head + sym_x + R"("residual_terms": []}]})", "no forms"},
        {"order names a missing symbol", rel_head + R"("order": ["q"], "symbols": {}, "forms": {}}]})",
         "r1: no symbol q for its order"},
        {"symbols checked before forms",
         rel_head + R"("order": ["x"], "symbols": {"x": {"default": 1}}, "forms": 3}]})", "no forms"},
        {"forms member not a list", rel_head + sym_x + R"("forms": {"x": {}}}]})", "bad forms"},
        {"form terms missing",
         rel_head + sym_x + R"("forms": {"x": [{"form": {"s": "y"}, "bounded_terms": []}]}}]})",
         "expected a list"},
        {"form itself missing",
         rel_head + sym_x + R"("forms": {"x": [{"terms": [], "bounded_terms": []}]}}]})",
         "an expression node must be an object"},
        {"bad variant",
         rel_head + sym_x +
             R"("forms": {"x": [{"form": {"s": "y"}, "variants": [{"n": "1"}], "terms": [], "bounded_terms": []}]}}]})",
         "bad number"},
        {"residual terms missing",
         rel_head + sym_x + R"("forms": {"x": [)" + form_ok + R"(]}, "residual_bounded": []}]})",
         "expected a list"},
        {"residual bounded missing",
         rel_head + sym_x + R"("forms": {"x": [)" + form_ok + R"(]}, "residual_terms": []}]})",
         "expected a list"},
        {"output formula refused",
         R"({"kinds": {}, "relations": [], "procedures": [{"outputs": [{"expr": {"k": "E"}}]}]})",
         "unknown constant E"},
        {"condition without diff",
         R"({"kinds": {}, "relations": [], "procedures": [{"conditions": [{"text": "x > 0"}]}]})",
         "an expression node must be an object"},
        {"outputs checked before conditions",
         R"({"kinds": {}, "relations": [], "procedures": [{"conditions": [{}], "outputs": [{"expr": {"s": 1}}]}]})",
         "bad symbol"},
        {"equation without rhs",
         R"({"kinds": {}, "relations": [], "procedures": [{"equations": [{"lhs": {"n": 1}}]}]})",
         "an expression node must be an object"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto model = load_pack_model(row.doc);
        // A document that loads has no error to compare, so the test stops here at the first such
        // row and later rows do not run. A wrong text below is only recorded, and the loop goes
        // on.
        ASSERT_FALSE(model.has_value());
        // The whole text is compared, so a refusal carries no position or prefix beyond what its
        // row spells out.
        EXPECT_EQ(model.error(), row.error);
    }
}

// A document that is not JSON is refused with the reader's message and the position.
TEST(LoadPackModel, NotJsonReportsPosition) {
    auto model = load_pack_model("{\"kinds\": {}\n, ]");
    ASSERT_FALSE(model.has_value());
    // Only the line is pinned. The column number and the reader's own wording may change without
    // failing the test.
    EXPECT_NE(model.error().find(" at line 2 column "), std::string::npos) << model.error();
}

// Members of other types read as their defaults; unknown members are not read at all.
TEST(LoadPackModel, KindsAndLabelsDefaults) {
    // The kinds cover the ways a dimension list can be odd. The ninth entry of "ninth" is no
    // number, yet the document loads, because entries after the eighth are not read; within the
    // first eight such a text is refused, as "x" is for "bad dimension of speed".
    PackModel m = load_ok(R"({
        "skipped": [1, {"anything": true}], "extra": {"deep": [null]},
        "kinds": {
            "numbers": {"dim": [0, 1, 2], "unit": 5},
            "short": {"dim": ["1", "1/2"]},
            "ninth": {"dim": ["0", "0", "0", "0", "0", "0", "0", "1", "not a number"], "difference": true},
            "shifted": {"dim": [3, "2", "-1"]},
            "twice": {"unit": "a"}, "twice": {"unit": "b"}
        },
        "relations": [],
        "labels": {"resonant frequency": ["frequency", "resonant"], "one": ["frequency"],
                   "three": ["a", "b", "c"], "number first": [7, "plain"], "not a list": "frequency"},
        "model": "m", "distribution": "d", "version": "1.0", "terms": {"refine": ["x"]},
        "forms": [{"q": "What?"}, 3]
    })");
    KindDimension zero;
    // JSON numbers are not exponents. All three entries of [0, 1, 2] are dropped, which leaves the
    // zero dimension and not 0, 1, 2.
    EXPECT_EQ(m.kinds.at("numbers").dim, zero);
    EXPECT_EQ(m.kinds.at("numbers").unit, "");
    const KindDimension &s = m.kinds.at("short").dim;
    // Two entries fill the first two places, with "1/2" split into 1 over 2, and the places after
    // them stay zero.
    EXPECT_EQ(s.num[0], 1);
    EXPECT_EQ(s.num[1], 1);
    EXPECT_EQ(s.den[1], 2);
    EXPECT_EQ(s.num[2], 0);
    EXPECT_EQ(m.kinds.at("ninth").dim.num[7], 1);
    EXPECT_TRUE(m.kinds.at("ninth").difference);
    // The number is dropped before counting, so "2" is the mass exponent.
    EXPECT_EQ(m.kinds.at("shifted").dim.num[0], 2);
    EXPECT_EQ(m.kinds.at("shifted").dim.num[1], -1);
    // A repeated kind does not fail the load: the later entry replaces the earlier one.
    EXPECT_EQ(m.kinds.at("twice").unit, "b");

    // Only lists of exactly two items become labels, so "one", "three" and "not a list" are
    // dropped without an error.
    ASSERT_EQ(m.labels.size(), 2u);
    EXPECT_EQ(m.labels.at("resonant frequency"),
              (std::pair<std::string, std::string>{"frequency", "resonant"}));
    // Here a number still counts as an item and reads as an empty text, so [7, "plain"] passes as
    // a pair. In a dimension list the same number would be dropped before counting.
    EXPECT_EQ(m.labels.at("number first"), (std::pair<std::string, std::string>{"", "plain"}));
    EXPECT_EQ(m.model, "m");
    EXPECT_EQ(m.distribution, "d");
    EXPECT_EQ(m.version, "1.0");
    ASSERT_TRUE(m.terms.is_object());
    EXPECT_EQ(json_write(m.terms), R"({"refine":["x"]})");
    // The elements of the top-level forms are kept as raw JSON whatever their type, so the bare 3
    // counts as the second one.
    ASSERT_EQ(m.forms.size(), 2u);
    EXPECT_EQ(json_write(m.forms[0]), R"({"q":"What?"})");
}

// Input declarations: required by default, bounds shown as the document writes whole numbers, counts
// only from plain non-negative whole numbers.
TEST(LoadPackModel, InputDeclarations) {
    PackModel m = load_ok(R"({"kinds": {}, "relations": [], "procedures": [{
        "key": "p", "name": "P", "method": "m", "primary": "y", "native": true, "topic": "t",
        "assumptions": ["a", 1, "b"], "structured_example": "solve('p', n='3') ",
        "keywords": [], "templates": ["T"], "questions": ["Q1", "Q2"],
        "inputs": [
            {"symbol": "n", "kind": "number", "type": "integer", "min": 3, "max": 2.5, "min_length": 1.0, "max_length": 65536},
            {"symbol": "m", "required": false, "min": 1e3, "max": -7, "min_length": 1.5, "max_length": -1},
            {"symbol": "k", "min": 1e400, "max": "5", "min_length": 2, "choices": ["lowpass", 3, "highpass"]},
            "not an object"
        ],
        "outputs": [{"symbol": "y", "kind": "frequency", "meaning": "the result", "expr": null}, {"symbol": "z"}]
    }]})");
    ASSERT_EQ(m.procedures.size(), 1u);
    const Procedure &p = m.procedures[0];
    EXPECT_EQ(p.key, "p");
    EXPECT_TRUE(p.native);
    EXPECT_EQ(p.assumptions, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(p.questions.size(), 2u);
    // The text "not an object" still takes a place in the list, as an input with default members.
    // Dropping it would shift the positions of any inputs after it.
    ASSERT_EQ(p.inputs.size(), 4u);

    const InputSpec &n = p.inputs[0];
    EXPECT_TRUE(n.required);
    ASSERT_TRUE(n.min && n.max);
    // A bound holds both a text for display and a double for comparing. The document's 3 gives "3"
    // and 3.0, so a whole number is not shown with a decimal point it never had.
    EXPECT_EQ(n.min->text, "3");
    EXPECT_EQ(n.min->value, 3.0);
    EXPECT_EQ(n.max->text, "2.5");
    // A count must be written as a whole number: 1.0 is equal to 1 but gives no min_length, while
    // 65536 is taken.
    EXPECT_FALSE(n.min_length);
    EXPECT_EQ(n.max_length, 65536u);

    const InputSpec &mm = p.inputs[1];
    EXPECT_FALSE(mm.required);
    // The exponent makes 1e3 a float, so it is shown as "1000.0", while -7 below keeps its
    // whole-number form.
    EXPECT_EQ(mm.min->text, "1000.0");
    EXPECT_EQ(mm.min->value, 1000.0);
    EXPECT_EQ(mm.max->text, "-7");
    // Neither 1.5 nor -1 is a usable count. Both leave the limit unset and do not refuse the
    // document.
    EXPECT_FALSE(mm.min_length);
    EXPECT_FALSE(mm.max_length);

    const InputSpec &k = p.inputs[2];
    // 1e400 is beyond the double range, so it gives no bound at all and not an infinite one.
    EXPECT_FALSE(k.min);
    // A bound in quotes is ignored, unlike the default value of a relation symbol, where a numeric
    // text is parsed.
    EXPECT_FALSE(k.max);
    EXPECT_EQ(k.min_length, 2u);
    EXPECT_EQ(k.choices, (std::vector<std::string>{"lowpass", "highpass"}));

    EXPECT_EQ(p.inputs[3].symbol, "");
    EXPECT_TRUE(p.inputs[3].required);

    ASSERT_EQ(p.outputs.size(), 2u);
    EXPECT_EQ(p.outputs[0].meaning, "the result");
    // An explicit null counts as no formula. An expr that is present but broken refuses the whole
    // document instead, as "output formula refused" shows.
    EXPECT_EQ(p.outputs[0].expr, nullptr);
}

// Relation symbols keep the order list's order, with "plain" and "any" for empty roles and signs.
TEST(LoadPackModel, RelationRecords) {
    PackModel m = load_ok(R"({"kinds": {}, "relations": [{
        "key": "ohm", "name": "Ohm", "equation": "V = I*R", "lhs": "V", "family": "circuits",
        "order": ["V", "I", "R"],
        "symbols": {
            "R": {"kind": "resistance", "sign": "positive", "default": {"value": " 2.5 ", "unit": "ohm", "assumption": ""}},
            "I": {"kind": "current", "role": "", "default": {"value": 3, "unless": ["x", 4]}},
            "V": {"kind": "voltage", "role": "supply", "desc": "the voltage"},
            "unused": {"default": {"value": true}}
        },
        "forms": {"V": [{"form": {"*": [{"s": "I"}, {"s": "R"}]}, "alt": 5, "terms": [], "bounded_terms": []}],
                  "V": [{"form": {"s": "I"}, "alt": {"s": "R"}, "variants": [{"s": "R"}], "terms": [{"n": 1}], "bounded_terms": []}]},
        "residual_terms": [{"s": "V"}], "residual_bounded": [],
        "requires": ["dc"], "excludes": ["ac"], "dimensions_consistent": true, "examples": ["e"]
    }]})");
    ASSERT_EQ(m.relations.size(), 1u);
    const Relation &r = m.relations[0];
    // The document writes the symbols as R, I, V, unused, while the order asks for V, I, R. The
    // fourth is in no order, so it is never read: its default of true would otherwise refuse the
    // relation with "bad default".
    ASSERT_EQ(r.symbols.size(), 3u);
    EXPECT_EQ(r.symbols[0].name, "V");
    EXPECT_EQ(r.symbols[0].role, "supply");
    EXPECT_EQ(r.symbols[0].sign, "any");
    EXPECT_FALSE(r.symbols[0].default_);
    EXPECT_EQ(r.symbols[1].role, "plain");
    ASSERT_TRUE(r.symbols[1].default_);
    EXPECT_EQ(r.symbols[1].default_->value, 3.0);
    EXPECT_FALSE(r.symbols[1].default_->assumption);
    EXPECT_EQ(r.symbols[1].default_->unless, (std::vector<std::string>{"x"}));
    ASSERT_TRUE(r.symbols[2].default_);
    // The default was written as the text " 2.5 ", so the white space around a number is allowed.
    // A blank text or a decimal comma is refused.
    EXPECT_EQ(r.symbols[2].default_->value, 2.5);
    EXPECT_EQ(r.symbols[2].default_->unit, "ohm");
    ASSERT_TRUE(r.symbols[2].default_->assumption);
    EXPECT_EQ(*r.symbols[2].default_->assumption, "");
    EXPECT_EQ(r.symbols[2].sign, "positive");
    // A repeated symbol replaces the earlier list of forms.
    ASSERT_EQ(r.forms.at("V").size(), 1u);
    // Both lists for V hold one form, so the size alone cannot tell which was kept. The alt
    // expression, the variant and the term exist only in the second.
    EXPECT_NE(r.forms.at("V")[0].alt, nullptr);
    EXPECT_EQ(r.forms.at("V")[0].variants.size(), 1u);
    EXPECT_EQ(r.forms.at("V")[0].terms.size(), 1u);
    EXPECT_EQ(r.residual_terms.size(), 1u);
    EXPECT_TRUE(r.dimensions_consistent);
    // The trailing underscore is needed because requires is a keyword since C++20, as default is
    // for default_.
    EXPECT_EQ(r.requires_, (std::vector<std::string>{"dc"}));
    EXPECT_EQ(r.excludes, (std::vector<std::string>{"ac"}));
    EXPECT_EQ(r.family, "circuits");
}

} // namespace
} // namespace quvo
