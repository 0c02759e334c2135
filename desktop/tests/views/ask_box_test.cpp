// The question box in whole frames: Enter and Shift+Enter, history browsing into the active field, the
// Ask button's states, the hint line and the short window's cut example.
#include "shell/areas.hpp"

#include "page_frames.hpp"

#include <imgui_internal.h>

#include <quvo/unicode.hpp>

namespace kolvane {
namespace {

using testing::PageFrames;

constexpr std::string_view kHint =
    "Enter to ask  ·  Shift+Enter for a new line  ·  ↑ ↓ earlier questions  ·  Ctrl+K search";

class AskBox : public PageFrames {
protected:
    // The App focuses the question field on its first frames; wait until the toolkit has it.
    void start_focused(float width = 1280, float height = 800) {
        start(width, height);
        frame();
        ImGui::SetCurrentContext(port->context());
        ASSERT_EQ(GImGui->ActiveId, ask_field_id());
    }
    // What the field itself holds (it keeps its own copy while focused).
    std::string field_text() {
        ImGui::SetCurrentContext(port->context());
        ImGuiInputTextState *state = ImGui::GetInputTextState(ask_field_id());
        if (state == nullptr)
            return "<not active>";
        std::string text(static_cast<std::size_t>(state->CurLenW) * 4 + 1, '\0');
        text.resize(
            static_cast<std::size_t>(ImTextStrToUtf8(text.data(), static_cast<int>(text.size()),
                                                     state->TextW.Data, state->TextW.Data + state->CurLenW)));
        return text;
    }
    float field_height() {
        ImGui::SetCurrentContext(port->context());
        for (ImGuiWindow *window : GImGui->Windows)
            if (std::string_view(window->Name).find("/##ask_") != std::string_view::npos)
                return window->Size.y;
        return 0.0f;
    }
};

TEST_F(AskBox, EnterAsksWithTheWholeTextAndShiftEnterBreaksTheLine) {
    start_focused();
    type(" what is");
    press(Key::Enter, {.shift = true});
    EXPECT_EQ(app->ask_text, " what is\n");
    type("it ");
    EXPECT_TRUE(actions.empty());
    press(Key::Enter);
    const auto asks = queued<ActionKind::Ask>();
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks.front().question, " what is\nit ");
    EXPECT_EQ(app->ask_text, " what is\nit "); // plain Enter never reached the field
}

TEST_F(AskBox, HistoryReachesTheFocusedField) {
    start_focused();
    app->question_history = {"first", "second", "third"};
    struct Step {
        Key key;
        const char *text;
        std::optional<std::size_t> pos;
    };
    const Step steps[] = {
        {Key::ArrowUp, "third", 2},         {Key::ArrowUp, "second", 1},   {Key::ArrowUp, "first", 0},
        {Key::ArrowUp, "first", 0},         {Key::ArrowDown, "second", 1}, {Key::ArrowDown, "third", 2},
        {Key::ArrowDown, "", std::nullopt},
    };
    for (const Step &step : steps) {
        press(step.key);
        frame(); // the field keeps the browsed text instead of writing its old one back
        EXPECT_EQ(app->ask_text, step.text);
        EXPECT_EQ(field_text(), step.text);
        EXPECT_EQ(app->history_pos, step.pos);
    }
}

TEST_F(AskBox, TypingEndsBrowsingAndUpLeavesTypedTextAlone) {
    start_focused();
    app->question_history = {"first", "second"};
    press(Key::ArrowUp);
    ASSERT_EQ(app->history_pos, std::optional<std::size_t>(1));
    type("!");
    EXPECT_EQ(app->ask_text, "second!");
    EXPECT_FALSE(app->history_pos);
    press(Key::ArrowUp); // typed text, not browsing
    EXPECT_EQ(app->ask_text, "second!");
    EXPECT_FALSE(app->history_pos);
}

TEST_F(AskBox, UpInTextOfTwoLinesMovesInTheText) {
    start_focused();
    app->question_history = {"first"};
    type("x");
    press(Key::Enter, {.shift = true});
    type("y");
    ASSERT_EQ(app->ask_text, "x\ny");
    app->history_pos = 0; // even while browsing, a line break keeps the arrow in the text
    press(Key::ArrowUp);
    frame();
    EXPECT_EQ(app->ask_text, "x\ny");
}

TEST_F(AskBox, EmptyingAfterAskingReachesTheFocusedField) {
    start_focused();
    type("how far");
    app->ask_text.clear(); // as asking does, behind the field
    frame();
    frame();
    EXPECT_EQ(app->ask_text, "");
    EXPECT_EQ(field_text(), "");
}

TEST_F(AskBox, BlankTextLeavesAskDisabled) {
    struct Case {
        const char *text;
        bool asks;
    };
    const Case cases[] = {{"   ", false}, {"\n\t", false}, {" q ", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        start(1280, 800);
        actions.clear();
        app->ask_text = c.text;
        frame();
        click("ask_button");
        const auto asks = queued<ActionKind::Ask>();
        ASSERT_EQ(asks.size(), c.asks ? 1u : 0u);
        if (c.asks) {
            EXPECT_EQ(asks.front().question, c.text);
        }
    }
}

TEST_F(AskBox, WhileAskingTheButtonAndTheHintSayReading) {
    for (float height : {800.0f, 799.0f}) {
        SCOPED_TRACE(height);
        start(1280, height);
        auto texts = drawn();
        EXPECT_TRUE(has_text(texts, "Ask"));
        EXPECT_FALSE(has_text(texts, "Reading"));
        app->asking = true;
        frame(); // the panel grows to the hint line first
        texts = drawn();
        EXPECT_TRUE(has_text(texts, "Reading"));
        EXPECT_TRUE(has_text(texts, "Reading the question"));
        EXPECT_FALSE(has_text(texts, "Ask"));
        EXPECT_FALSE(has_text(texts, kHint));
    }
}

TEST_F(AskBox, ShortWindowCutsTheExampleAndDropsTheHint) {
    struct Case {
        float width; // the field is this wide less 170 points
        float height;
        std::optional<std::size_t> limit; // characters of the example kept; none: whole
    };
    const Case cases[] = {
        {470, 799, 22}, // W 300
        {320, 799, 20}, // W 150: the floor of 20
        {470, 800, std::nullopt},
        {1280, 800, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " by " << c.height);
        start(c.width, c.height);
        app->ask_text.clear();
        const std::string example = example_question(*app);
        ASSERT_GT(quvo::unicode::code_point_count(example), 22u);
        std::string shown = example;
        if (c.limit) {
            shown = example.substr(0, quvo::unicode::byte_offset(example, *c.limit));
            while (!shown.empty() && shown.back() == ' ')
                shown.pop_back();
            shown += "…";
        }
        const auto texts = drawn();
        EXPECT_TRUE(has_text(texts, "Ask in words, e.g. " + shown));
        EXPECT_EQ(has_text(texts, kHint), !c.limit);
        const Rect &box = app->last_regions.rects.at("ask_box");
        const Rect &button = app->last_regions.rects.at("ask_button");
        const float nav = c.width >= 900.0f ? 280.0f : 0.0f; // the side panel runs down beside the box
        EXPECT_NEAR(box[2] - box[0], std::min(c.width - nav - 36.0f, 1040.0f), 0.01f);
        EXPECT_NEAR(button[2], box[2] - 10.0f, 0.5f);
        EXPECT_GE(button[2] - button[0], 96.0f);
    }
}

// A long example is wrapped inside the field's own width, clear of the Ask button, and kept whole.
TEST_F(AskBox, TheExampleWrapsInsideTheField) {
    for (const float width : {1280.0f, 1000.0f, 916.0f, 700.0f}) {
        SCOPED_TRACE(width);
        start(width, 900);
        open_capability(*app, *port, "signal_processing", "butterworth_design", false);
        app->ask_text.clear();
        frame();
        frame();
        const std::string example = example_question(*app);
        const auto texts = drawn();
        const Rect &box = app->last_regions.rects.at("ask_box");
        const Rect &button = app->last_regions.rects.at("ask_button");
        const TextRecord *shown = nullptr;
        for (const TextRecord &r : texts)
            if (r.text.starts_with("Ask in words, e.g. "))
                shown = &r;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text, "Ask in words, e.g. " + example);
        EXPECT_LE(shown->rect.Max.x, button[0]);
        EXPECT_LE(shown->rect.Max.y, box[3]);
    }
}

TEST_F(AskBox, ShortWindowFieldIsOneRowHigh) {
    start(1280, 800);
    const float tall = field_height();
    start(1280, 799);
    const float short_field = field_height();
    EXPECT_GT(short_field, 0.0f);
    EXPECT_NEAR(tall - short_field, 15.5f, 3.0f); // one line less
}

TEST_F(AskBox, WideWindowCentresTheBox) {
    start(1600, 800);
    const Rect &box = app->last_regions.rects.at("ask_box");
    EXPECT_NEAR(box[2] - box[0], 1040.0f, 0.01f);
    const float left = app->last_regions.rects.at("navigation")[2];
    EXPECT_NEAR(box[0] - left - 18.0f, 1600.0f - 18.0f - box[2], 0.05f);
    EXPECT_GT(box[0] - left - 18.0f, 100.0f);
}

} // namespace
} // namespace kolvane
