// The answer card drawn headless: heading, timing, value sizes and cuts, copy button, refusal, trailer.
#include "card_frame.hpp"

#include "views/answer_panel.hpp"

#include <string>

// LeakSanitizer finds this hook by its exact C name, so it needs C linkage and must stay outside
// the namespaces below. Each line of the returned string is one suppression; this one drops leaks
// whose stack passes through fontconfig.
extern "C" const char *__lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace kolvane {
namespace {

class AnswerCard : public testing::CardFrame {
protected:
    // Clears `out` first, so actions left by an earlier frame are not taken for this one's. The
    // default rectangle is 400 high, which gives the tall layout.
    std::vector<TextRecord> draw(Rect rect = {20, 20, 1100, 420}) {
        out = PageOutput{};
        return frame(drawer(rect));
    }
    // `rect` is captured by value because the returned function outlives this call; `app`, `port`
    // and `out` are reached through `this` and read when the frame is drawn. Nothing resets `out`
    // here: that is left to the caller.
    std::function<void()> drawer(Rect rect) {
        return [this, rect] { answer_panel(app, port, palette(), rect, out); };
    }
    static ComputeResult solved(std::vector<AnswerRow> rows) {
        ComputeResult r;
        r.outcome = "SOLVED";
        r.solved = true;
        r.rows = std::move(rows);
        return r;
    }
    // The value as drawn: the bold pieces at the size below the heading, joined in order.
    static std::string value_at(const std::vector<TextRecord> &texts, float size) {
        std::string joined;
        // Pieces are told apart only by family and size, so a second bold value of the same size
        // would be joined in too. Tests that use this give the card a single row.
        for (const TextRecord &t : texts)
            if (t.family == Family::bold && t.size == size && t.text != "Answer")
                joined += t.text;
        return joined;
    }
    PageOutput out;
};

TEST_F(AnswerCard, HeadingFollowsTheResult) {
    struct Case {
        std::optional<ComputeResult> result;
        std::string heading;
        Rgba colour;
    };
    ComputeResult refused;
    refused.outcome = "NEEDS_INPUT";
    refused.message = "Give fs.";
    const Palette &p = palette();
    // Colour follows the state: muted without a result, good when solved even with no rows, bad
    // when refused.
    const Case cases[] = {{std::nullopt, "Computing", p.muted},
                          {solved({}), "Answer", p.good},
                          {refused, std::string(outcome_heading("NEEDS_INPUT")), p.bad}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.heading);
        cap().answer = c.result;
        const auto texts = draw();
        const TextRecord *heading = first(texts, c.heading);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->colour, c.colour);
        EXPECT_EQ(heading->family, Family::bold);
        EXPECT_TRUE(drawn(texts, "worked example"));
    }
    cap().answer.reset();
    EXPECT_TRUE(drawn(draw(), "The answer appears here."));
    // With still no answer, setting `edited` alone must take the "worked example" label away.
    cap().edited = true;
    EXPECT_FALSE(drawn(draw(), "worked example"));
}

TEST_F(AnswerCard, TimingOnlyWhenSolvedIdleAndNotAutomated) {
    struct Case {
        double ms;
        bool computing;
        bool automation;
        std::optional<std::string> shown;
    };
    // 12.34 comes three times so that only the flags differ: the last two rows show that
    // automation alone, or computing alone, hides the line.
    const Case cases[] = {{0.5, false, false, "0.50 ms on this computer"},
                          {12.34, false, false, "12.3 ms on this computer"},
                          {250.4, false, false, "250 ms on this computer"},
                          {12.34, false, true, std::nullopt},
                          {12.34, true, false, std::nullopt}};
    cap().answer = solved({{"f", "", "1", "1", ""}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ms);
        // The capability and the app keep their state between rounds, so every case sets all three
        // values.
        cap().answer->elapsed_ms = c.ms;
        cap().computing = c.computing;
        app.automation_active = c.automation;
        const auto texts = draw();
        // Looks for the ending instead of one exact text, so a timing line with any number in it
        // fails the cases that expect none.
        const bool any = std::ranges::any_of(
            texts, [](const TextRecord &t) { return t.text.ends_with(" on this computer"); });
        EXPECT_EQ(any, c.shown.has_value());
        if (c.shown) {
            EXPECT_TRUE(drawn(texts, *c.shown));
        }
    }
}

TEST_F(AnswerCard, TheSpinnerKeepsFramesComing) {
    cap().answer = solved({{"f", "", "1", "1", ""}});
    for (bool computing : {false, true}) {
        cap().computing = computing;
        // Takes away a request left by an earlier frame, so the check after draw() sees only what
        // this frame asked for.
        port.take_repaint_request();
        draw();
        EXPECT_EQ(port.take_repaint_request().has_value(), computing);
    }
}

TEST_F(AnswerCard, FirstValueSizeByLengthAndPanelHeight) {
    struct Case {
        std::size_t chars;
        float height;
        float size;
    };
    // Both limits are tested on each side: 40 against 41 characters, and a height of 170 against
    // 169.9. Tall cards use 30 or 17, compact ones 22 or 15, so three characters drop from 30 to
    // 22 when the card loses a tenth of a point.
    const Case cases[] = {{40, 400, 30}, {41, 400, 17}, {40, 150, 22},
                          {41, 150, 15}, {3, 170, 30},  {3, 169.9f, 22}};
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.chars << " characters, " << c.height << " high");
        const std::string value(c.chars, '7');
        cap().answer = solved({{"f_a", "alias frequency", value, value, "Hz"}});
        // The last number is the bottom edge, not the height: 170 high from a top of 20 ends at
        // 190.
        const auto texts = draw({20, 20, 1100, 20 + c.height});
        EXPECT_EQ(value_at(texts, c.size), value);
        // The unit is a text of its own with two leading blanks, and value_at() must not pick it
        // up.
        EXPECT_TRUE(drawn(texts, "  Hz"));
        // Tall layouts put the meaning on the symbol's line, compact ones beside the copy button.
        const TextRecord *meaning = first(texts, "alias frequency");
        ASSERT_NE(meaning, nullptr);
        // Sizes 30 and 17 occur only in the tall layout, so they tell which size the meaning
        // should have.
        EXPECT_EQ(meaning->size, c.size == 30 || c.size == 17 ? 13.0f : 12.5f);
        EXPECT_TRUE(has_region("copy_button"));
    }
}

// A compact card: the value never runs under its meaning and is never cut inside a number; what does not
// fit beside the meaning wraps whole below it.
TEST_F(AnswerCard, CompactValueNeverOverItsMeaning) {
    struct Case {
        std::string value, meaning, unit;
        float width;
    };
    const Case cases[] = {
        {"[1, 0.5, 0.25, 0.125, 0.0625]", "impulse response h[0..n-1]", "", 560},
        {"[1, 0.5, 0.25, 0.125, 0.0625]", "impulse response h[0..n-1]", "", 400},
        {"[9.899494936611665, 1.4142135623730951, 0.7071067811865476, 0.7071067811865476]",
         "reconstructed samples", "", 560},
        {"[9.899494936611665, 1.4142135623730951, 0.7071067811865476, 0.7071067811865476]",
         "reconstructed samples", "", 1000},
        {"1234567.89", "a meaning long enough to need the whole width of a narrow card, and more", "Hz", 360},
        {"0.333333", "", "V", 300},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value + " at " + std::to_string(c.width));
        cap().answer = solved({{"h", c.meaning, c.value, c.value, c.unit}});
        // From 20 to 162 is 142 high, under the 170 limit, so each width gets the compact layout.
        const Rect card{20, 20, 20 + c.width, 162};
        const auto texts = draw(card);
        std::string shown;
        std::vector<Rect> pieces;
        // Bold pieces of any size are taken, because these values fall on both sides of the
        // 40-character limit.
        for (const TextRecord &t : texts)
            if (t.family == Family::bold && t.text != "Answer") {
                shown += t.text;
                pieces.push_back(rect_of(t));
            }
        // A wrapped line drops the blank it broke at.
        auto unspaced = [](std::string t) {
            std::erase(t, ' ');
            return t;
        };
        EXPECT_EQ(unspaced(shown), unspaced(c.value));
        for (const TextRecord &t : texts) {
            // 12.5 proportional is the style of a compact card's meaning; anything else drawn in
            // that style is checked against the value as well.
            if (t.size != 12.5f || t.family != Family::proportional || t.text.empty())
                continue;
            const Rect m = rect_of(t);
            // Rectangles are left, top, right, bottom. Two overlap only if they cross on both
            // axes, and the strict comparisons let edges touch: a value ending at x = 200 may meet
            // a meaning that starts at 200.
            for (const Rect &v : pieces)
                EXPECT_FALSE(v[0] < m[2] && m[0] < v[2] && v[1] < m[3] && m[1] < v[3])
                    << "\"" << t.text << "\" under the value";
        }
        // Every piece must end 18 points before the card's right edge, with half a point of
        // tolerance. The 300-wide card ends at 320, so its limit is 302.5.
        for (const Rect &v : pieces)
            EXPECT_LE(v[2], card[2] - 18.0f + 0.5f);
    }
}

TEST_F(AnswerCard, LongValuesAreCutButTheHoverKeepsEveryDigit) {
    std::string value(1501, '9');
    // Two nines give way to a two-byte letter and "=", leaving 1501 characters in 1502 bytes. The
    // cut keeps 1500 and adds a blank and an ellipsis, hence the 1502 counted below.
    value.replace(0, 2, "\u03c9="); // scalar values, not bytes, are counted
    cap().answer = solved({{"x", "", value, value, ""}});
    const auto texts = draw();
    const std::string shown = value_at(texts, 17);
    EXPECT_EQ(shown, display_value(value));
    EXPECT_TRUE(shown.ends_with("9 \u2026"));
    EXPECT_EQ(scalar_count(shown), 1502u);

    // Pointing at the value shows the whole text.
    const TextRecord *piece = nullptr;
    // A value this long may wrap into several pieces; the first is enough to point at.
    for (const TextRecord &t : texts)
        if (t.family == Family::bold && t.size == 17 && !piece)
            piece = &t;
    ASSERT_NE(piece, nullptr);
    const auto [x, y] = centre(rect_of(*piece));
    port.push_event(InputEvent::PointerMoved{x, y});
    // One frame takes in the pointer move; the hover text is looked for in the next.
    draw();
    EXPECT_TRUE(drawn(draw(), value));
}

TEST_F(AnswerCard, CopyButtonOnlyWithRowsAndQueuesTheCopy) {
    // A solved result without rows still shows its title and assumptions, but has nothing to copy
    // and so no button.
    cap().answer = solved({});
    cap().answer->title = "Alias: f_a = |f - k fs|";
    cap().answer->assumptions = {"a", "b"};
    auto texts = draw();
    EXPECT_FALSE(has_region("copy_button"));
    EXPECT_TRUE(drawn(texts, "Assumes: a; b"));
    EXPECT_TRUE(drawn(texts, "Alias: f_a = |f - k fs|"));
    EXPECT_TRUE(app.regions.scroll_offsets.contains("answer"));

    cap().answer = solved({{"f_a", "", "1000", "1000.0000001", "Hz"}, {"k", "fold", "2", "2", ""}});
    cap().answer->assumptions = {"only one"};
    texts = draw();
    EXPECT_TRUE(drawn(texts, "Assumes: only one"));
    EXPECT_TRUE(drawn(texts, "fold"));
    EXPECT_TRUE(drawn(texts, "2"));
    ASSERT_TRUE(has_region("copy_button"));
    const Rect copy = region("copy_button");
    const Rect card = region("answer");
    // Strict on all four sides: the button may not even touch the card's edge.
    EXPECT_TRUE(copy[0] > card[0] && copy[2] < card[2] && copy[1] > card[1] && copy[3] < card[3]);
    std::vector<ActionKind> queued;
    click(copy, [&] {
        // `out` is cleared on each call, so every frame's actions are appended once and the final
        // comparison proves that the whole click queues exactly one copy.
        out = PageOutput{};
        // Must be the same rectangle as draw()'s default, or the button would no longer lie where
        // `copy` was measured.
        answer_panel(app, port, palette(), {20, 20, 1100, 420}, out);
        queued.insert(queued.end(), out.actions.begin(), out.actions.end());
    });
    EXPECT_EQ(queued, std::vector<ActionKind>{ActionKind::CopyAnswer{}});
}

TEST_F(AnswerCard, RefusalShowsItsMessageAndNoRows) {
    // The refused result keeps a row on purpose: its absence from the card must come from `solved`
    // being false, not from there being nothing to draw.
    ComputeResult refused = solved({{"f_a", "alias frequency", "1000", "1000", "Hz"}});
    refused.solved = false;
    refused.outcome = "INVALID_INPUT";
    refused.message = "fs must be positive.";
    cap().answer = refused;
    const auto texts = draw();
    const TextRecord *message = first(texts, "fs must be positive.");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->size, 15.0f);
    EXPECT_EQ(message->colour, palette().text);
    EXPECT_FALSE(drawn(texts, "1000"));
    EXPECT_FALSE(drawn(texts, "alias frequency"));
    EXPECT_FALSE(has_region("copy_button"));

    // A missing input is named by its label and symbol, with no call in programming syntax.
    cap().page = *cap_page("alias_frequency");
    refused.outcome = "NEEDS_INPUT";
    refused.message = "alias_frequency needs fs (sampling rate). Example: solve('alias_frequency', "
                      "fs='10000 Hz').";
    cap().answer = refused;
    const auto needs = draw();
    // The label is read from the page, so rewording it does not break the test. The expected text
    // ends in "(fs)", so the second input has to stay the one with that symbol.
    const std::string label = cap().page.inputs[1].label;
    EXPECT_TRUE(drawn(needs, "Needs " + label + " (fs).")) << label;
    for (const TextRecord &r : needs)
        EXPECT_EQ(r.text.find("solve("), std::string::npos) << r.text;
}

} // namespace
} // namespace kolvane
