/*
 * Checks the helpers behind the inputs card by their return values, with no window or frame: which
 * inputs are shown, the column and cell widths, the closed text of the find row, and the texts and
 * entries of each kind of editor. Tests build inputs with the local field(), pass them directly or
 * inside a CapPage, and compare against exact strings and floats. No state is shared between
 * tests.
 */
#include "views/inputs_panel.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kolvane {
namespace {

// The unit goes into unit_default alone; unit, value and choices keep their defaults, so a test
// that needs choices sets them afterwards.
InputField field(std::string symbol, std::string type = "number", std::string unit = "Hz",
                 bool required = true) {
    InputField f;
    f.symbol = std::move(symbol);
    f.label = "label of " + f.symbol;
    f.type = std::move(type);
    f.unit_default = std::move(unit);
    f.required = required;
    return f;
}

// Reduces the returned pointers to symbols, so that a failed comparison is about names and order
// rather than addresses.
std::vector<std::string> names(const std::vector<const InputField *> &inputs) {
    std::vector<std::string> out;
    for (const InputField *f : inputs)
        out.push_back(f->symbol);
    return out;
}

TEST(ShownInputs, TheTargetIsLeftOut) {
    CapPage page;
    page.inputs = {field("f"), field("fs"), field("n")};
    using V = std::vector<std::string>;
    EXPECT_EQ(names(shown_inputs(page)), (V{"f", "fs", "n"}));
    page.target = "fs";
    EXPECT_EQ(names(shown_inputs(page)), (V{"f", "n"}));
    // A target that matches no input hides nothing.
    page.target = "nothing";
    EXPECT_EQ(names(shown_inputs(page)), (V{"f", "fs", "n"}));
    CapPage single;
    single.inputs = {field("f")};
    single.target = "f";
    EXPECT_TRUE(shown_inputs(single).empty());
}

TEST(InputLayout, ColumnsAndWidths) {
    // The bound is inclusive: two columns start at exactly 820.
    EXPECT_EQ(input_columns(820.0f), 2);
    EXPECT_EQ(input_columns(819.9f), 1);
    // The label takes 42% of the cell, held between 96 and 250: 100 would give 42 and is raised,
    // 400 gives 168, 1000 would give 420 and is cut.
    EXPECT_EQ(label_cell_width(100.0f), 96.0f);
    EXPECT_EQ(label_cell_width(400.0f), 0.42f * 400.0f);
    EXPECT_EQ(label_cell_width(1000.0f), 250.0f);
    // Without a unit column the value field is 80 points wider.
    EXPECT_EQ(value_editor_width(400.0f, false) - value_editor_width(400.0f, true), 80.0f);
    // Here 16 points come off the 400. At 60 with a unit column, 60 - 16 - 80 would be negative,
    // so the floor of 50 applies.
    EXPECT_EQ(value_editor_width(400.0f, false), 384.0f);
    EXPECT_EQ(value_editor_width(60.0f, true), 50.0f);
    struct Case {
        const char *unit;
        bool column;
    };
    for (const Case c : {Case{"Hz", true}, Case{"1", false}, Case{"", false}}) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(has_unit_column(field("f", "number", c.unit)), c.column);
    }
}

TEST(FindRow, ClosedText) {
    CapPage page;
    page.formula = true;
    page.inputs = {field("f")};
    EXPECT_EQ(find_closed_text(page), "");
    page.target = "f";
    EXPECT_EQ(find_closed_text(page), "f   label of f");
    // A target without an input of its own has no label to add, so its symbol stands alone.
    page.target = "y";
    EXPECT_EQ(find_closed_text(page), "y");
}

TEST(Editors, EmptyTextsAndEntriesByKind) {
    struct Case {
        const char *type;
        bool required;
        bool drop_down;
        const char *empty;
        const char *hint;
    };
    // The empty text is compared for drop-downs only and the hint for the other editors only.
    const Case cases[] = {
        {"choice", true, true, "choose", ""},
        {"choice", false, true, "default", "default"},
        {"boolean", true, true, "choose", ""},
        {"boolean", false, true, "default", "default"},
        {"vector", true, false, "choose", "e.g. 1, 2, 3"},
        {"matrix", false, false, "default", "e.g. [[1, 2], [3, 4]]"},
        {"number", true, false, "choose", ""},
        {"number", false, false, "default", "default"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.required ? " required" : " optional"));
        const InputField f = field("x", c.type, "", c.required);
        EXPECT_EQ(uses_drop_down(f), c.drop_down);
        if (c.drop_down)
            EXPECT_EQ(empty_choice_text(f), c.empty);
        else
            EXPECT_EQ(value_hint(f), c.hint);
    }
    InputField window = field("w", "choice", "", false);
    window.choices = {"hann", "rect"};
    // An optional choice gets "default" as its first entry, the way back to an empty value; a
    // required one lists just its choices.
    EXPECT_EQ(drop_down_entries(window), (std::vector<std::string>{"default", "hann", "rect"}));
    EXPECT_EQ(input_label_text(window), "label of w (optional)");
    window.required = true;
    EXPECT_EQ(drop_down_entries(window), (std::vector<std::string>{"hann", "rect"}));
    EXPECT_EQ(input_label_text(window), "label of w");
    EXPECT_EQ(drop_down_entries(field("b", "boolean")), (std::vector<std::string>{"true", "false"}));
}

} // namespace
} // namespace kolvane
