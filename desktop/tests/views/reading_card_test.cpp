// The reading panel and the not-read banner drawn headless, and the number texts of a reading.
#include "card_frame.hpp"

#include "views/reading_panel.hpp"

#include <fmt/format.h>

// LeakSanitizer looks this function up by its unmangled name when the program starts, hence the C
// linkage outside any namespace. The returned line drops leak reports whose stack passes through
// fontconfig, which would otherwise fail the test program for memory these tests do not own.
extern "C" const char *__lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace kolvane {
namespace {

// Pass a string literal for the model: it lives as long as the program, so the result stays valid
// however its field holds the text.
SearchResult hit(std::string key, std::string title, std::string_view model = "signal_processing",
                 std::string model_title = "Signal processing") {
    SearchResult h;
    h.model = model;
    h.model_title = std::move(model_title);
    h.key = std::move(key);
    h.title = std::move(title);
    return h;
}

// The ending ".0" goes only when what stands before it is at least one digit with at most one
// minus. So "-3.0" gives "-3", while ".0" has no digit, "1e3.0" has a letter and "1.5.0" a second
// point, and all three stay as they are.
TEST(TrimPointZero, OnlyPlainDigitsLoseTheirPointZero) {
    struct Case {
        std::string_view in, out;
    };
    const Case cases[] = {{"12.0", "12"},
                          {"-3.0", "-3"},
                          {"0.0", "0"},
                          {".0", ".0"},
                          {"-.0", "-.0"},
                          {"0.50", "0.50"},
                          {"1e3.0", "1e3.0"},
                          {"1.5.0", "1.5.0"},
                          {"--5.0", "--5.0"},
                          {"12.0 kHz", "12.0 kHz"},
                          {"", ""}};
    for (const Case &c : cases)
        EXPECT_EQ(trim_point_zero(c.in), c.out) << c.in;
    // The values pass through the same trimming, and an empty unit leaves no blank at the end.
    EXPECT_EQ(format_input_values({{"f", "2.0", "kHz"}, {"f", "2.0", ""}}),
              (std::vector<std::string>{"f = 2 kHz", "f = 2"}));
}

class ReadingCard : public testing::CardFrame {
protected:
    // The base set-up runs first, so nothing it does can overwrite the state filled in here. The
    // open capability gets the key and title of the reading's hit, which makes this the case of an
    // own hit.
    void SetUp() override {
        CardFrame::SetUp();
        cap().key = "alias";
        cap().title = "Aliased frequency";
        app.asked_question = "What does a 7 kHz tone alias to at 8 kHz?";
        Read read;
        read.hit = hit("alias", "Aliased frequency");
        read.inputs = {{"f", "7.0", "kHz"}, {"fs", "8", "kHz"}};
        read.answered = true;
        app.reading = read;
    }
    // Works only while the app holds a Read. It returns a reference into the app, so a change made
    // through it shows in the next frame drawn, not in texts collected earlier.
    Read &read() { return std::get<Read>(*app.reading); }
    // The panel inside a window whose content is `width` points wide.
    std::function<void()> drawer(bool matched) {
        // Captures the fixture by pointer, so each frame sees the state of that moment, while the
        // matched flag is fixed when the drawer is made.
        return [this, matched] { reading_panel(app, port, palette(), matched); };
    }
    std::vector<TextRecord> draw(bool matched = true, float width = 900.0f) {
        return frame(drawer(matched), width);
    }
};

TEST_F(ReadingCard, OwnHitShowsTheQuestionTheCapabilityAndTheValues) {
    const auto texts = draw();
    EXPECT_TRUE(drawn(texts, "Your question"));
    EXPECT_TRUE(drawn(texts, "What does a 7 kHz tone alias to at 8 kHz?"));
    EXPECT_TRUE(drawn(texts, "Read as")); // the outcome is empty but the engine answered
    const TextRecord *title = first(texts, "Aliased frequency");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->colour, palette().accent);
    EXPECT_EQ(title->family, Family::bold);
    // With an empty outcome the answered flag alone decides the caption, so clearing it turns
    // "Read as" into "Closest match". A new frame is needed because the texts above belong to the
    // first one.
    read().answered = false;
    EXPECT_TRUE(drawn(draw(), "Closest match"));
    read().answered = true;
    EXPECT_TRUE(drawn(draw(), "with f = 7 kHz, fs = 8 kHz"));
    // These look at the first frame again: the reading has no alternatives, and the open
    // capability is the hit itself rather than a choice of the user.
    EXPECT_FALSE(drawn(texts, "Other readings"));
    EXPECT_FALSE(drawn(texts, "(your choice)"));
}

TEST_F(ReadingCard, AChosenAlternativeListsTheFormerHitFirst) {
    // The second alternative shares the hit's key but not its model, so a comparison by key alone
    // would confuse the two.
    read().alternatives = {hit("nyquist", "Nyquist rate"),
                           hit("alias", "Aliased frequency", "other", "Other pack")};
    cap().key = "nyquist";
    cap().title = "Nyquist rate";
    // Not matched means that the user moved away from the hit. The reading still holds its inputs,
    // but their "with" line must not appear beside another capability.
    const auto texts = draw(false);
    EXPECT_TRUE(drawn(texts, "Read as"));
    EXPECT_TRUE(drawn(texts, "Nyquist rate"));
    EXPECT_TRUE(drawn(texts, "(your choice)"));
    EXPECT_FALSE(std::ranges::any_of(texts, [](const TextRecord &t) { return t.text.starts_with("with "); }));
    EXPECT_TRUE(drawn(texts, "Other readings"));
    // The same key in another model stays, named with its model.
    ASSERT_TRUE(has_region("reading:1"));
    // Of the hit and its two alternatives one is open, so two remain, numbered 1 and 2.
    ASSERT_TRUE(has_region("reading:2"));
    const TextRecord *former = first(texts, "Aliased frequency");
    const TextRecord *other = first(texts, "Aliased frequency \u00b7 Other pack");
    ASSERT_NE(former, nullptr);
    ASSERT_NE(other, nullptr);
    // Comparing left edges shows the order only while both labels share a row, which the default
    // 900 points allow.
    EXPECT_LT(former->rect.Min.x, other->rect.Min.x);
}

// A reading that only lacks inputs loses its red line once the page speaks; a doubted one keeps it beside
// whatever the page computes, unless the page's card already says it.
TEST_F(ReadingCard, TheEnginesMessageInRedOnlyWhenNotAlreadyShown) {
    read().answered = false;
    read().outcome = "NEEDS_INPUT";
    read().message = "Give the sampling rate.";
    struct Case {
        std::optional<std::string> page_refusal; // none: the page has no answer yet
        bool answered;
        bool doubted; // needs nothing, so the message is a doubt
        bool red;
    };
    // The page's refusal is compared without the white space around it, so " Give the sampling
    // rate.\n" counts as the same message. In the last row the reading is doubted and the page
    // says something else, so both messages are needed and the red line stays.
    const Case cases[] = {{std::nullopt, false, false, true},
                          {" Give the sampling rate.\n", false, false, false},
                          {"Something else.", false, false, false}, // the page speaks for itself
                          {std::nullopt, true, false, false},
                          {std::nullopt, false, true, true},
                          {" Give the sampling rate.\n", false, true, false},
                          {"Something else.", false, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page_refusal.value_or("no answer") + (c.doubted ? ", doubted" : ""));
        read().answered = c.answered;
        // An unanswered reading that needs no input is taken as doubted; one that names "fs"
        // merely lacks it.
        read().needs = c.doubted ? std::vector<std::string>{} : std::vector<std::string>{"fs"};
        // Without the reset a refusal from the row before would still count as the page's answer.
        cap().answer.reset();
        if (c.page_refusal) {
            cap().answer.emplace();
            cap().answer->message = *c.page_refusal;
        }
        const auto texts = draw();
        EXPECT_EQ(drawn(texts, c.answered ? "Read as" : "Closest match"), true);
        const TextRecord *message = first(texts, "Give the sampling rate.");
        // The frame draws the reading panel alone, so a match here is its red line and never the
        // page's own card.
        EXPECT_EQ(message != nullptr, c.red);
        if (message) {
            EXPECT_EQ(message->colour, palette().bad);
        }
    }
}

TEST_F(ReadingCard, LabelsInlineOrBehindAMenuByTheBudget) {
    // A window 320 points wide leaves a budget of 200.
    struct Case {
        std::size_t chars;
        bool inline_buttons;
    };
    // The order matters: the row with 9 characters comes last and leaves its inline buttons in
    // place for the click after the loop. Two such labels need 194 of the 200 points, while two of
    // 10 characters go over.
    for (const Case c : {Case{10, false}, Case{9, true}}) {
        SCOPED_TRACE(c.chars);
        read().alternatives = {hit("a", std::string(c.chars, 'a')), hit("b", std::string(c.chars, 'b'))};
        const auto texts = draw(true, 320.0f);
        EXPECT_EQ(has_region("reading:1"), c.inline_buttons);
        EXPECT_EQ(has_region("reading:2"), c.inline_buttons);
        EXPECT_EQ(has_region("readings_menu"), !c.inline_buttons);
        EXPECT_EQ(drawn(texts, "2 more \u25be"), !c.inline_buttons);
    }
    // Emptied first, so that the comparison below sees nothing but what this click queued.
    app.pending_actions.clear();
    click(region("reading:2"), drawer(true), 320.0f);
    EXPECT_EQ(app.pending_actions, std::vector<ActionKind>{ActionKind::Reading{ItemRef{ItemRef::Index{2}}}});

    // The menu lists the labels; choosing one queues its number.
    read().alternatives = {hit("a", std::string(10, 'a')), hit("b", std::string(10, 'b'))};
    // The loop ended with inline buttons, so the menu's region exists only after a frame with the
    // longer labels.
    draw(true, 320.0f);
    click(region("readings_menu"), drawer(true), 320.0f);
    // One more frame after the click collects the texts of the opened menu, where the entry's
    // place is found.
    const auto open = draw(true, 320.0f);
    const TextRecord *second = first(open, std::string(10, 'b'));
    ASSERT_NE(second, nullptr);
    EXPECT_LE(second->rect.GetWidth(), 520.0f);
    app.pending_actions.clear();
    click(rect_of(*second), drawer(true), 320.0f);
    // Numbers start at 1, so the second entry queues the same action as the second inline button
    // did.
    EXPECT_EQ(app.pending_actions, std::vector<ActionKind>{ActionKind::Reading{ItemRef{ItemRef::Index{2}}}});
}

TEST_F(ReadingCard, LongQuestionCutToOneLineAndTheCrossCloses) {
    app.asked_question = std::string(300, 'q');
    auto texts = draw(true, 500.0f);
    // Searched by its beginning, since the number of letters that fit depends on the font.
    const auto cut =
        std::ranges::find_if(texts, [](const TextRecord &t) { return t.text.starts_with("qqq"); });
    ASSERT_NE(cut, texts.end());
    EXPECT_TRUE(cut->text.ends_with("\u2026"));
    // Sizes are in bytes and the ellipsis takes three of them, so fewer than 297 letters remain.
    EXPECT_LT(cut->text.size(), 300u);
    const Rect shown = rect_of(*cut);
    const auto [x, y] = centre(shown);
    // Resting the pointer on the cut line brings up the whole question. The first frame takes in
    // the move and the check reads the one after it.
    port.push_event(InputEvent::PointerMoved{x, y});
    draw(true, 500.0f);
    EXPECT_TRUE(drawn(draw(true, 500.0f), app.asked_question));

    // This replaces the records that the iterator above points into; it must not be used from here
    // on.
    texts = draw(true, 500.0f);
    const TextRecord *cross = first(texts, "\u2715");
    ASSERT_NE(cross, nullptr);
    app.pending_actions.clear();
    click(rect_of(*cross), drawer(true), 500.0f);
    EXPECT_EQ(app.pending_actions, std::vector<ActionKind>{ActionKind::CloseReading{}});
}

// The banner hands its outcome back to the caller instead of queueing an action, so the fixture
// collects it.
class NotReadBanner : public testing::CardFrame {
protected:
    void SetUp() override {
        CardFrame::SetUp();
        app.asked_question = "How loud is a teapot?";
        app.closest = ClosestBlock{"No capability reads this question.", {}};
    }
    std::function<void()> drawer() {
        return [this] {
            NotReadChoice got = not_read_banner(app, port, palette());
            // A click spans several frames and the outcome comes back in one of them. Overwriting
            // the choice in each frame would lose it, so a close sticks and a chosen number stays
            // until another replaces it.
            choice.close = choice.close || got.close;
            if (got.chosen)
                choice.chosen = got.chosen;
        };
    }
    // Clicks below pass the same 700 points, since another width could wrap the entries
    // differently and move them.
    std::vector<TextRecord> draw() { return frame(drawer(), 700.0f); }
    NotReadChoice choice;
};

TEST_F(NotReadBanner, WithoutClosestOnlyTitleQuestionAndMessage) {
    const auto texts = draw();
    const TextRecord *title = first(texts, "This question was not read");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->colour, palette().bad);
    const TextRecord *question = first(texts, "How loud is a teapot?");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->colour, palette().muted);
    EXPECT_TRUE(drawn(texts, "No capability reads this question."));
    EXPECT_FALSE(drawn(texts, "Closest capabilities:"));
    EXPECT_FALSE(
        std::ranges::any_of(texts, [](const TextRecord &t) { return t.text.starts_with("The first one"); }));
}

TEST_F(NotReadBanner, SixClosestWrapTheOpenOneSelectedAndClicksReport) {
    // Keys and titles count from 1 like the regions, so "cap2" is the entry "closest:2".
    for (int i = 1; i <= 6; ++i)
        app.closest->closest.push_back(hit(fmt::format("cap{}", i), fmt::format("Closest capability {}", i)));
    cap().key = "cap2";
    const auto texts = draw();
    for (int i = 1; i <= 6; ++i)
        EXPECT_TRUE(has_region(fmt::format("closest:{}", i))) << i;
    // Index 1 of a region is its top edge.
    EXPECT_GT(region("closest:6")[1], region("closest:1")[1]); // wrapped onto a further line
    EXPECT_EQ(first(texts, "Closest capability 2")->colour, palette().accent);
    EXPECT_EQ(first(texts, "Closest capability 1")->colour, palette().text);
    EXPECT_TRUE(drawn(texts,
                      "The first one is open below with its worked example: edit the inputs, the answer "
                      "follows."));

    click(region("closest:3"), drawer(), 700.0f);
    EXPECT_EQ(choice.chosen, std::optional<std::size_t>(3));
    // Has to be checked before the cross is clicked, because the collected choice is not reset in
    // between.
    EXPECT_FALSE(choice.close);
    const auto again = draw();
    const TextRecord *cross = first(again, "\u2715");
    ASSERT_NE(cross, nullptr);
    click(rect_of(*cross), drawer(), 700.0f);
    EXPECT_TRUE(choice.close);
}

} // namespace
} // namespace kolvane
