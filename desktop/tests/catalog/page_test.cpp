// Capability pages of the built-in pack, and formula pages on a small hand-made model.
#include "catalog/page.hpp"

#include <gtest/gtest.h>

namespace kolvane {
namespace {

// The pointer leads into the page's own list, so it holds only while the page lives and its inputs
// are not added to or removed. An unknown symbol gives null.
const InputField *input(const CapPage &page, std::string_view symbol) {
    for (const InputField &f : page.inputs)
        if (f.symbol == symbol)
            return &f;
    return nullptr;
}

TEST(CapPage, AliasFrequencyTakesTheKindUnitForEmptyExampleUnits) {
    auto page = cap_page("alias_frequency");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->key, "alias_frequency");
    EXPECT_EQ(page->model, "signal_processing");
    // This page comes from a procedure, which has no equation to solve for one of its symbols; so
    // it is no formula and has no target.
    EXPECT_FALSE(page->formula);
    EXPECT_FALSE(page->target);
    EXPECT_FALSE(page->default_target);
    ASSERT_EQ(page->inputs.size(), 2u);
    struct Row {
        const char *symbol;
        const char *label;
        const char *value;
    };
    const Row rows[] = {{"f", "frequency of the sampled sinusoid", "7000"}, {"fs", "sampling rate", "10000"}};
    for (std::size_t i = 0; i < 2; ++i) {
        const InputField &f = page->inputs[i];
        EXPECT_EQ(f.symbol, rows[i].symbol);
        EXPECT_EQ(f.label, rows[i].label);
        EXPECT_EQ(f.type, "number");
        // The example names no unit, so both units below are filled from this default, which comes
        // from the input's kind.
        EXPECT_EQ(f.unit_default, "Hz");
        EXPECT_TRUE(f.required);
        EXPECT_EQ(f.value, rows[i].value);
        // The value starts as a copy of the example; they are separate fields, so the example
        // stays known after an edit.
        EXPECT_EQ(f.example_value, rows[i].value);
        EXPECT_EQ(f.unit, "Hz");
        EXPECT_EQ(f.example_unit, "Hz");
    }
}

TEST(CapPage, WindowCoefficientsChoices) {
    auto page = cap_page("window_coefficients");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->inputs.size(), 3u);
    const InputField &window = page->inputs[0];
    EXPECT_EQ(window.symbol, "window");
    EXPECT_EQ(window.type, "choice");
    EXPECT_EQ(window.choices, (std::vector<std::string>{"rectangular", "hann", "hamming", "blackman"}));
    EXPECT_EQ(window.value, "hann");
    // A choice has no kind to take a unit from, so both unit fields stay empty.
    EXPECT_EQ(window.unit, "");
    EXPECT_EQ(window.unit_default, "");
    const InputField &n = page->inputs[1];
    EXPECT_EQ(n.symbol, "N");
    EXPECT_EQ(n.type, "integer");
    EXPECT_EQ(n.value, "4");
    const InputField &form = page->inputs[2];
    EXPECT_EQ(form.symbol, "form");
    EXPECT_EQ(form.type, "choice");
    EXPECT_EQ(form.value, "periodic");
    // Optional does not mean empty: the example gives this input a value, so the page starts with
    // "periodic".
    EXPECT_FALSE(form.required);
}

TEST(CapPage, OptionalInputsWithoutExampleStartEmpty) {
    // Both inputs are optional and the worked example leaves them out, so there is nothing to fill
    // them with.
    for (auto [id, symbol] : {std::pair{"group_delay", "a"}, {"fm_spectrum", "n"}}) {
        auto page = cap_page(id);
        ASSERT_TRUE(page) << id;
        const InputField *f = input(*page, symbol);
        ASSERT_NE(f, nullptr) << id;
        EXPECT_EQ(f->value, "") << id;
        EXPECT_FALSE(f->required) << id;
    }
}

TEST(CapPage, UnknownIdGivesNone) {
    EXPECT_FALSE(cap_page("no_such_capability"));
}

TEST(CapPage, PagesAreIndependentValues) {
    auto a = cap_page("alias_frequency");
    auto b = cap_page("alias_frequency");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
    // Editing one page must reach neither its own example value nor a second page of the same
    // capability.
    a->inputs[0].value = "1";
    EXPECT_EQ(a->inputs[0].example_value, "7000");
    EXPECT_EQ(b->inputs[0].value, "7000");
}

// A model with one relation and one procedure of the same id, and kinds "length" (m) and "ratio" (1).
quvo::PackModel small_model() {
    quvo::PackModel m;
    // The second field is the unit that inputs of this kind fall back to.
    m.kinds["length"] = quvo::QuantityKind{"length", "m", {}, false};
    m.kinds["ratio"] = quvo::QuantityKind{"ratio", "1", {}, false};
    quvo::Relation rel;
    rel.key = "shared";
    rel.lhs = "L";
    // Each symbol covers one fallback: L has a meaning and no default, k has a default but no
    // meaning, and w names a kind that the model does not hold.
    rel.symbols = {quvo::RelationSymbol{"L", "length", "plain", "any", "total length", std::nullopt},
                   quvo::RelationSymbol{"k", "ratio", "plain", "any", "", quvo::SymbolDefault{}},
                   quvo::RelationSymbol{"w", "angular_frequency", "plain", "any", "", std::nullopt}};
    m.relations.push_back(rel);
    quvo::Procedure proc;
    // The relation has the same key, which is what lets the tests see which of the two wins.
    proc.key = "shared";
    proc.inputs = {quvo::InputSpec{"x", "length", "", true, "", {}, {}, {}, {}, {}}};
    m.procedures.push_back(proc);
    return m;
}

TEST(CapPage, FormulaPageWinsAndFallsBackToTheLeftHandSide) {
    quvo::PackModel model = small_model();
    PackData data;
    // A record without a target and one that names no symbol of the relation must both end at the
    // left-hand side, L.
    for (std::optional<std::string> named :
         {std::optional<std::string>(), std::optional<std::string>("nope")}) {
        data.caps["shared"] = CapData{};
        data.caps["shared"].name = "Shared";
        data.caps["shared"].target = named;
        // The empty unit of L gives way to its kind's "m", while the "%" of k stays although its
        // kind has "1".
        data.caps["shared"].example = {{"L", {"2", ""}}, {"k", {"0.5", "%"}}};
        auto page = cap_page(model, data, "shared");
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->formula);
        EXPECT_EQ(page->target, "L");
        EXPECT_EQ(page->default_target, "L");
        ASSERT_EQ(page->inputs.size(), 3u);
        const InputField &L = page->inputs[0];
        EXPECT_EQ(L.label, "total length");
        EXPECT_EQ(L.unit_default, "m");
        EXPECT_EQ(L.unit, "m");
        EXPECT_EQ(L.value, "2");
        EXPECT_TRUE(L.required);
        const InputField &k = page->inputs[1];
        // Without a meaning the label is the kind's name, with underscores turned into spaces, as
        // "angular frequency" below shows.
        EXPECT_EQ(k.label, "ratio");
        EXPECT_EQ(k.unit_default, "1");
        EXPECT_EQ(k.unit, "%");
        // A symbol with a default may be left blank, so it is not required.
        EXPECT_FALSE(k.required);
        const InputField &w = page->inputs[2];
        EXPECT_EQ(w.label, "angular frequency");
        // The kind is not in the model, so there is no unit to offer; the input is still listed.
        EXPECT_EQ(w.unit_default, "");
        EXPECT_EQ(w.type, "number");
    }
    // A target that is a symbol of the relation is kept and not replaced by the left-hand side.
    data.caps["shared"].target = "k";
    EXPECT_EQ(cap_page(model, data, "shared")->target, "k");
}

TEST(CapPage, WithoutDisplayRecordEveryValueIsEmpty) {
    quvo::PackModel model = small_model();
    // With the relation gone the same id finds the procedure, whose only input is x.
    model.relations.clear();
    auto page = cap_page(model, PackData{}, "shared");
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->formula);
    ASSERT_EQ(page->inputs.size(), 1u);
    EXPECT_EQ(page->inputs[0].value, "");
    // The unit comes from the kind and not from the display record, so it is there even when the
    // record is missing.
    EXPECT_EQ(page->inputs[0].unit, "m");
    EXPECT_EQ(page->inputs[0].label, ""); // the declared meaning, even when empty
    EXPECT_EQ(page->inputs[0].type, "number");
    EXPECT_EQ(page_kind_unit(model, "ratio"), "1");
    // An unknown kind gives an empty text and no failure, which formula pages rely on for symbols
    // such as w.
    EXPECT_EQ(page_kind_unit(model, "missing"), "");
}

} // namespace
} // namespace kolvane
