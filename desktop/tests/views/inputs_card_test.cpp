// The inputs card drawn headless: regions, the find row, columns, editors by kind, focus, Enter, edits.
#include "card_frame.hpp"

#include "views/inputs_panel.hpp"

#include <fmt/format.h>

#include <string>

extern "C" const char *__lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace kolvane {
namespace {

InputField field(std::string symbol, std::string unit_default = "Hz", std::string type = "number",
                 bool required = true) {
    InputField f;
    f.symbol = std::move(symbol);
    f.label = "label of " + f.symbol;
    f.unit_default = std::move(unit_default);
    f.unit = f.unit_default == "1" ? "" : f.unit_default;
    f.type = std::move(type);
    f.required = required;
    f.value = "1";
    return f;
}

class InputsCard : public testing::CardFrame {
protected:
    void SetUp() override {
        CardFrame::SetUp();
        cap().page.inputs = {field("f"), field("fs")};
    }
    std::function<void()> drawer(Rect rect = {20, 20, 620, 420}) {
        return [this, rect] {
            PageOutput out;
            inputs_panel(app, port, palette(), rect, focus, out);
            focus.reset(); // a one-frame request
            edited = edited || out.edited;
            actions.insert(actions.end(), out.actions.begin(), out.actions.end());
        };
    }
    std::vector<TextRecord> draw(Rect rect = {20, 20, 620, 420}) { return frame(drawer(rect)); }
    void reset_output() {
        edited = false;
        actions.clear();
    }
    // A point inside the value editor of an input, `dx` points right of its start.
    std::array<float, 2> value_point(std::string_view symbol, float dx) {
        const Rect cell = region(fmt::format("input:{}", symbol));
        return {cell[0] + label_cell_width(cell[2] - cell[0]) + 6.0f + dx, (cell[1] + cell[3]) / 2.0f};
    }
    bool compute_queued() const { return std::ranges::count(actions, ActionKind{ActionKind::Compute{}}) > 0; }

    std::optional<std::string> focus;
    bool edited = false;
    std::vector<ActionKind> actions;
};

TEST_F(InputsCard, RegionsOfAProcedureAndTheFindRowOfAFormula) {
    const auto texts = draw();
    for (const char *name : {"inputs", "input:f", "input:fs", "compute_button", "reset_button"})
        EXPECT_TRUE(has_region(name)) << name;
    EXPECT_FALSE(has_region("find"));
    EXPECT_TRUE(drawn(texts, "Inputs"));
    EXPECT_TRUE(drawn(texts, "the answer follows every change"));
    EXPECT_TRUE(drawn(texts, "Compute"));
    EXPECT_TRUE(drawn(texts, "Reset"));
    // Compute is the rightmost button, Reset left of it.
    EXPECT_LT(region("reset_button")[2], region("compute_button")[0]);

    cap().page = CapPage{};
    cap().page.formula = true;
    cap().page.inputs = {field("x")};
    EXPECT_FALSE(drawn(draw({20, 20, 420, 420}), "the answer follows every change"));
    EXPECT_TRUE(has_region("find"));
    EXPECT_TRUE(has_region("input:x"));
}

TEST_F(InputsCard, ButtonsQueueComputeAndReset) {
    draw();
    click(region("compute_button"), drawer());
    click(region("reset_button"), drawer());
    EXPECT_EQ(actions, (std::vector<ActionKind>{ActionKind::Compute{}, ActionKind::Reset{}}));
    EXPECT_FALSE(edited);
}

TEST_F(InputsCard, FindChoosesTheTargetAndHidesItsInput) {
    cap().page.formula = true;
    cap().page.inputs = {field("v", "V"), field("i", "A"), field("r", "ohm")};
    cap().page.target = "v";
    auto texts = draw();
    EXPECT_TRUE(drawn(texts, "v   label of v"));
    EXPECT_FALSE(has_region("input:v"));
    EXPECT_TRUE(has_region("input:i"));

    // Open the list, then pick an entry by its drawn text.
    auto pick = [&](std::string_view entry) {
        click(region("find"), drawer());
        const auto open = draw();
        const TextRecord *found = nullptr;
        for (const TextRecord &t : open)
            if (t.text == entry && t.rect.Min.y > region("find")[3])
                found = &t;
        ASSERT_NE(found, nullptr) << entry;
        click(rect_of(*found), drawer());
    };
    pick("v   label of v");
    EXPECT_EQ(cap().page.target, std::optional<std::string>("v"));
    EXPECT_FALSE(edited);

    pick("r   label of r");
    EXPECT_EQ(cap().page.target, std::optional<std::string>("r"));
    EXPECT_TRUE(edited);
    draw();
    EXPECT_TRUE(has_region("input:v"));
    EXPECT_FALSE(has_region("input:r"));

    cap().page.inputs = {field("r", "ohm")};
    EXPECT_TRUE(drawn(draw(), "This capability needs no inputs."));
}

TEST_F(InputsCard, TwoColumnsFromAListOf820Points) {
    cap().page.inputs = {field("a"), field("b"), field("c")};
    // The list is the card less 36 points of margins and 6 of the list's own.
    draw({0, 0, 862, 400});
    EXPECT_EQ(region("input:a")[1], region("input:b")[1]);
    EXPECT_LT(region("input:a")[2], region("input:b")[0]);
    EXPECT_GT(region("input:c")[1], region("input:a")[1]);
    EXPECT_EQ(region("input:c")[0], region("input:a")[0]);

    draw({0, 0, 861, 400});
    EXPECT_LT(region("input:a")[1], region("input:b")[1]);
    EXPECT_LT(region("input:b")[1], region("input:c")[1]);
}

TEST_F(InputsCard, DropDownsShowWhatAnEmptyValueMeans) {
    InputField window = field("window", "", "choice", false);
    window.choices = {"hann", "hamming"};
    window.value.clear();
    InputField coherent = field("coherent", "", "boolean", true);
    coherent.value.clear();
    cap().page.inputs = {window, coherent};
    const auto texts = draw();
    EXPECT_TRUE(drawn(texts, "default"));
    EXPECT_TRUE(drawn(texts, "choose"));
    EXPECT_TRUE(drawn(texts, "label of window (optional)"));

    // Choosing "default" again changes nothing.
    const TextRecord *closed = first(texts, "default");
    ASSERT_NE(closed, nullptr);
    auto pick = [&](const TextRecord &opener, std::string_view entry) {
        click(rect_of(opener), drawer());
        const auto open = draw();
        const TextRecord *found = nullptr;
        for (const TextRecord &t : open)
            if (t.text == entry && t.rect.Min.y > opener.rect.Max.y)
                found = &t;
        ASSERT_NE(found, nullptr) << entry;
        click(rect_of(*found), drawer());
    };
    pick(*closed, "default");
    EXPECT_EQ(cap().page.inputs[0].value, "");
    EXPECT_FALSE(edited);
    pick(*closed, "hamming");
    EXPECT_EQ(cap().page.inputs[0].value, "hamming");
    EXPECT_TRUE(edited);
}

TEST_F(InputsCard, DimensionlessInputsHaveAWiderValueField) {
    // 80 points past where a field with a unit column ends, a dimensionless value field still types.
    cap().page.inputs = {field("n", "1"), field("f", "Hz")};
    cap().page.inputs[0].value.clear();
    cap().page.inputs[1].value.clear();
    cap().page.inputs[1].unit.clear();
    draw();
    const Rect cell = region("input:n");
    const float after_label = cell[2] - cell[0] - label_cell_width(cell[2] - cell[0]) - 6.0f;
    const float narrow = value_editor_width(after_label, true);
    EXPECT_EQ(value_editor_width(after_label, false), narrow + 80.0f);
    for (const char *symbol : {"n", "f"}) {
        const auto [x, y] = value_point(symbol, narrow + 40.0f);
        click_at(x, y, drawer());
        type("7", drawer());
    }
    EXPECT_EQ(cap().page.inputs[0].value, "7");
    EXPECT_EQ(cap().page.inputs[1].value, "");
    EXPECT_EQ(cap().page.inputs[1].unit, "7"); // the unit field sits there
}

TEST_F(InputsCard, TypingEditsAndEnterComputes) {
    cap().page.inputs[0].value.clear();
    draw();
    auto point = value_point("f", 10.0f);
    click_at(point[0], point[1], drawer());
    EXPECT_FALSE(edited);
    type("5", drawer());
    EXPECT_EQ(cap().page.inputs[0].value, "5");
    EXPECT_TRUE(edited);
    EXPECT_FALSE(compute_queued());
    port.press_key(Key::Enter);
    draw();
    draw();
    EXPECT_TRUE(compute_queued());

    // Leaving the field with a click elsewhere does not compute.
    reset_output();
    point = value_point("fs", 10.0f);
    click_at(point[0], point[1], drawer());
    type("2", drawer());
    click_at(700, 600, drawer());
    EXPECT_TRUE(edited);
    EXPECT_FALSE(compute_queued());
}

// "7 kHz" typed into a field whose unit field says Hz: the unit moves into the unit field once the field
// is left; while it is being typed nothing moves, and a unit of another kind stays where it was typed.
TEST_F(InputsCard, AValueTypedWithItsUnit) {
    struct Case {
        const char *typed, *value, *unit;
    };
    const Case cases[] = {
        {"7 kHz", "7", "kHz"},      {"7kHz", "7", "kHz"},
        {"250 mHz", "250", "mHz"},  {"7 ms", "7 ms", "Hz"}, // another kind: the engine's message names it
        {"7 kHzz", "7 kHzz", "Hz"},                         // not a unit
        {"12", "12", "Hz"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        cap().page.inputs = {field("f"), field("fs")};
        cap().page.inputs[0].value.clear();
        draw();
        const auto point = value_point("f", 10.0f);
        click_at(point[0], point[1], drawer());
        type(c.typed, drawer());
        draw();
        EXPECT_EQ(cap().page.inputs[0].value, c.typed);
        EXPECT_EQ(cap().page.inputs[0].unit, "Hz");
        EXPECT_TRUE(cap().typing);
        click_at(700, 600, drawer());
        draw();
        EXPECT_FALSE(cap().typing);
        EXPECT_EQ(cap().page.inputs[0].value, c.value);
        EXPECT_EQ(cap().page.inputs[0].unit, c.unit);
    }
}

// A number field takes at most 300 characters, typed or already there when an edit starts; a list field is
// not bounded. A long text drawn frame after frame stays as it is until it is edited.
TEST_F(InputsCard, NumberFieldTextIsBounded) {
    std::string page_of_words;
    while (page_of_words.size() < 100'000)
        page_of_words += "frequency of the tone ";
    std::string accents;
    for (int i = 0; i < 290; ++i)
        accents += "\u00e9";
    struct Case {
        const char *name;
        const char *type;
        std::string before, typed;
        std::size_t kept; // characters
    };
    const Case cases[] = {
        {"typed past the bound", "number", "", std::string(400, '7'), 300},
        {"typed up to the bound", "integer", "", std::string(300, '7'), 300},
        {"characters, not bytes", "number", accents, std::string(20, '7'), 300},
        {"a long text edited", "number", page_of_words, "7", 300},
        {"a list is not bounded", "vector", "1", std::string(400, '7'), 401},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        cap().page.inputs = {field("f", "Hz", c.type), field("fs")};
        cap().page.inputs[0].value = c.before;
        for (int i = 0; i < 3; ++i)
            draw();
        EXPECT_EQ(cap().page.inputs[0].value, c.before);
        const auto point = value_point("f", 10.0f);
        click_at(point[0], point[1], drawer());
        type(c.typed, drawer());
        click_at(700, 600, drawer());
        draw();
        const std::string &value = cap().page.inputs[0].value;
        EXPECT_EQ(characters_prefix_bytes(value, c.kept), value.size()) << value.size() << " bytes";
        EXPECT_LT(characters_prefix_bytes(value, c.kept - 1), value.size());
    }
}

// Labels cut to their cell end in "…" and stay inside it; the whole label is the cell's hover text.
TEST_F(InputsCard, LongLabelsEndInAnEllipsis) {
    const std::string whole = "frequency of the sampled sinusoid before the anti-alias filter (Hz)";
    cap().page.inputs = {field("f"), field("fs")};
    cap().page.inputs[0].label = whole;
    for (const Rect card : {Rect{20, 20, 420, 420}, Rect{20, 20, 620, 420}, Rect{20, 20, 1200, 420}}) {
        SCOPED_TRACE(card[2]);
        const auto texts = draw(card);
        const Rect cell = region("input:f");
        const float label_right = cell[0] + label_cell_width(cell[2] - cell[0]);
        bool found = false;
        for (const TextRecord &r : texts) {
            if (!r.text.starts_with("frequency of"))
                continue;
            found = true;
            EXPECT_LE(r.rect.Max.x, label_right + 0.5f) << r.text;
            EXPECT_TRUE(r.text == whole || r.text.ends_with("…")) << r.text;
        }
        EXPECT_TRUE(found);
        // Every text of the card lies inside it.
        for (const TextRecord &r : texts)
            EXPECT_LE(r.rect.Max.x, card[2] + 0.5f) << r.text;
    }
    draw({20, 20, 420, 420});
    const Rect cell = region("input:f");
    port.push_event(InputEvent::PointerMoved{cell[0] + 4.0f, (cell[1] + cell[3]) / 2.0f});
    draw({20, 20, 420, 420});
    EXPECT_TRUE(drawn(draw({20, 20, 420, 420}), "f: " + whole));
}

// The inputs a question's reading still needs: the label in red while the value is empty.
TEST_F(InputsCard, NeededInputsAreMarkedUntilGiven) {
    cap().page.inputs = {field("f"), field("fs")};
    cap().page.inputs[0].value.clear();
    cap().page.inputs[1].value.clear();
    cap().needed = {"f"};
    auto texts = draw();
    ASSERT_NE(first(texts, "label of f"), nullptr);
    EXPECT_EQ(first(texts, "label of f")->colour, palette().bad);
    EXPECT_EQ(first(texts, "label of fs")->colour, palette().muted); // empty, but not needed
    cap().page.inputs[0].value = "7";
    texts = draw();
    EXPECT_EQ(first(texts, "label of f")->colour, palette().muted);
}

TEST_F(InputsCard, FocusRequestsAndRevealing) {
    // A focus request puts typing into that field without a click (the toolkit moves the focus on the
    // frame after the request, and selects the text it finds there).
    focus = "fs";
    draw();
    draw();
    type("9", drawer());
    EXPECT_EQ(cap().page.inputs[1].value, "9");

    // A request for the hidden target focuses nothing.
    click_at(700, 600, drawer());
    cap().page.formula = true;
    cap().page.target = "f";
    focus = "f";
    draw();
    draw();
    type("3", drawer());
    EXPECT_EQ(cap().page.inputs[0].value, "1");
    EXPECT_EQ(cap().page.inputs[1].value, "9");

    // The card scrolls a revealed input into view, and takes the request.
    cap().page = CapPage{};
    for (int i = 0; i < 12; ++i)
        cap().page.inputs.push_back(field(fmt::format("x{}", i)));
    cap().input_to_reveal = "x11";
    draw({20, 20, 620, 220});
    EXPECT_FALSE(cap().input_to_reveal);
    draw({20, 20, 620, 220});
    ASSERT_TRUE(has_region("input:x11"));
    EXPECT_LE(region("input:x11")[3], 220.0f);
    EXPECT_FALSE(has_region("input:x0"));
    EXPECT_GT(app.regions.scroll_offsets.at("inputs"), 0.0f);
}

} // namespace
} // namespace kolvane
