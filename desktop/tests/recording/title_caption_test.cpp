// Title cards and caption bars: sizes, frame counts, fades, placement and the caption list.
#include "recording/title_caption.hpp"

#include "recording/compose.hpp"
#include "recording_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace kolvane {
namespace {

using namespace kolvane::testing;

// The sizes are in proportion to a height of 1080 and rounded: at 480 the font is 34 * 480 / 1080
// = 15.1, so 15. Small frames have lower limits: at 200 the font would be 6 but stays at 12, the
// line height is 16 instead of 8, and the stroke is 1 instead of 0.
TEST(CaptionSizes, ScaleWithTheFrameHeight) {
    struct Row {
        std::uint32_t height;
        CaptionSizes sizes;
    };
    const Row rows[] = {
        {1080, {34, 30, 18, 44, 14, 2}},
        {480, {15, 13, 8, 20, 6, 1}},
        {200, {12, 6, 3, 16, 3, 1}},
        {2160, {68, 60, 36, 88, 28, 4}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.height);
        // The fields are compared one by one so that a failure names the size that is wrong.
        CaptionSizes got = caption_sizes(row.height);
        EXPECT_EQ(got.font, row.sizes.font);
        EXPECT_EQ(got.inset_x, row.sizes.inset_x);
        EXPECT_EQ(got.inset_y, row.sizes.inset_y);
        EXPECT_EQ(got.line_height, row.sizes.line_height);
        EXPECT_EQ(got.corner, row.sizes.corner);
        EXPECT_EQ(got.stroke, row.sizes.stroke);
    }
}

TEST(TitleFrames, FadeInOverAThirdAtMostHalfASecond) {
    struct Row {
        std::uint32_t fps;
        float seconds;
        std::uint64_t frames, fade_in;
    };
    // 90 frames would give a fade of 30, but half a second at 30 fps caps it at 15. Nine frames
    // give 3, and 10 frames give 3 because the third is rounded down. Zero and negative lengths
    // still give one frame with a fade of one.
    const Row rows[] = {
        {30, 3.0f, 90, 15}, {30, 0.3f, 9, 3}, {30, 0.0f, 1, 1}, {30, -2.0f, 1, 1}, {10, 1.0f, 10, 3}};
    for (const auto &row : rows) {
        SCOPED_TRACE(::testing::Message() << row.fps << " fps " << row.seconds << " s");
        TitleFrames got = title_frames(row.fps, row.seconds);
        EXPECT_EQ(got.frames, row.frames);
        EXPECT_EQ(got.fade_in, row.fade_in);
    }
}

// A title at the start fades in from black; later it fades in from the picture, and leaves a fade-out.
TEST(TitleCard, FadesInFromBlackOrThePicture) {
    for (bool at_start : {true, false}) {
        SCOPED_TRACE(at_start);
        Recorder recorder = discard_recorder(320, 180);
        if (!at_start) {
            // 100 ms are 3 frames, enough for the card not to be at the start of the video.
            ASSERT_TRUE(hold_for_ms(recorder, 100));
        }
        std::uint64_t before = recorder.video_clock;
        // Both marks are set by hand so that the checks below can see the card remove them; they
        // must not show on the card or after it.
        recorder.highlight = Highlight{{0, 0, 1, 1}, 0, 1000};
        recorder.click = Click{{0.5f, 0.5f}, 0};
        ASSERT_TRUE(draw_title_card(recorder, "Sampling", "Aliasing in practice", 3.0f, "Chapter one"));
        // 3 s at 30 fps.
        EXPECT_EQ(recorder.video_clock - before, 90u);
        EXPECT_FALSE(recorder.highlight.has_value());
        EXPECT_FALSE(recorder.click.has_value());
        ASSERT_TRUE(recorder.card_fade.has_value());
        // The fade-out begins with the first frame after the card, which is where the clock now
        // stands.
        EXPECT_EQ(recorder.card_fade->start, recorder.video_clock);
        ASSERT_EQ(recorder.chapters.size(), 1u);
        // The chapter starts with the first frame of the card, before the fade-in and not after
        // it.
        EXPECT_EQ(recorder.chapters[0].frame, before);
        // The light card's background fills the last frame's corner.
        const std::uint8_t *corner = pixel_at(recorder.last_frame->pixels, 320, 1, 1);
        // The fade took 15 of the 90 frames, so the last one shows the background unmixed,
        // whichever picture the card came from.
        EXPECT_EQ(corner[0], 0xf6);
        EXPECT_EQ(corner[1], 0xf4);
        EXPECT_EQ(corner[2], 0xef);
    }
}

TEST(TitleCard, FirstFrameOfTheFade) {
    for (bool at_start : {true, false}) {
        SCOPED_TRACE(at_start);
        Recorder recorder = discard_recorder(64, 36);
        recorder.dark = true;
        if (!at_start) {
            ASSERT_TRUE(hold_for_ms(recorder, 100));
        }
        ASSERT_TRUE(draw_title_card(recorder, "T", "", 0.1f, std::nullopt));
        const std::uint8_t *corner = pixel_at(recorder.last_frame->pixels, 64, 0, 0);
        // 0.1 s is 3 frames with a fade-in of 1: the card is at full opacity at once.
        EXPECT_EQ(corner[0], 0x0b);
        // The card adds 3 frames, on top of the 3 held before it in the second case.
        EXPECT_EQ(recorder.video_clock, at_start ? 3u : 6u);
    }
    // 1 s is 30 frames with a fade of 10. The tenth step already shows the full card, so the 20
    // frames after it repeat that picture and do not count as distinct.
    Recorder recorder = discard_recorder(64, 36);
    ASSERT_TRUE(draw_title_card(recorder, "T", "", 1.0f, std::nullopt));
    EXPECT_EQ(recorder.distinct_frames, 10u) << "ten fade steps, then the same card";
}

// Earlier narration is let finish before the card, unless it belongs to this card.
TEST(TitleCard, WaitsForEarlierNarration) {
    Recorder recorder = discard_recorder(64, 36);
    // The clock is at 0 and the narration runs to frame 20, so the card waits until there and then
    // adds its 3 frames: 23.
    recorder.narration_end_frame = 20;
    ASSERT_TRUE(draw_title_card(recorder, "T", "", 0.1f, std::nullopt));
    EXPECT_EQ(recorder.video_clock, 23u);

    Recorder own = discard_recorder(64, 36);
    // This text starts at frame 0, where the card starts too, so it is taken as the card's own.
    // The card does not wait and ends at frame 3, while the narration runs on.
    own.narration_texts.push_back({0, 20, "spoken with the card"});
    own.narration_end_frame = 20;
    ASSERT_TRUE(draw_title_card(own, "T", "", 0.1f, std::nullopt));
    EXPECT_EQ(own.video_clock, 3u);
}

TEST(CaptionBar, IsPlacedTimedAndListed) {
    Recorder recorder = discard_recorder(1920, 1080);
    ASSERT_TRUE(draw_caption_bar(recorder, "  The spectrum shows two peaks  ", 2.0f));
    ASSERT_TRUE(recorder.caption.has_value());
    const CaptionBar &bar = *recorder.caption;
    EXPECT_EQ(bar.start, 0u);
    EXPECT_EQ(bar.end, 60u);
    // One line of text: the inset of 18 above and below plus the line height of 44 gives 80.
    EXPECT_EQ(bar.picture.height, 2 * 18 + 44u);
    EXPECT_EQ(bar.x,
              static_cast<std::int32_t>(std::round((1920 - static_cast<float>(bar.picture.width)) * 0.5f)));
    // This is the upper edge of the bar in its lower place: the height of 80 and a margin of 54
    // are taken from 1080, which gives 946.
    EXPECT_EQ(bar.bottom, std::round(1080 - 80 - 54.0f));
    EXPECT_EQ(bar.top, std::round(0.06f * 1080));
    // 0 is the lower place and 1 the upper one; without a focus region the bar starts at the
    // bottom.
    EXPECT_EQ(bar.position, 0.0f);
    ASSERT_EQ(recorder.captions.size(), 1u);
    // Blanks around the text are trimmed before it is listed.
    EXPECT_EQ(recorder.captions[0].text, "The spectrum shows two peaks");
    EXPECT_EQ(recorder.video_clock, 0u) << "the caller holds the video for the caption";

    // The next caption lets this one run out first; a blank one only ends it.
    ASSERT_TRUE(hold_for_ms(recorder, 1000));
    ASSERT_TRUE(draw_caption_bar(recorder, " ", 5.0f));
    // The clock was at 30 after the hold. The second call holds the remaining 30 frames of the
    // first caption before it takes the caption away.
    EXPECT_EQ(recorder.video_clock, 60u);
    EXPECT_FALSE(recorder.caption.has_value());
    EXPECT_EQ(recorder.captions.size(), 1u);
}

TEST(CaptionBar, LongTextWrapsInsideTheFrame) {
    Recorder recorder = discard_recorder(480, 270);
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "frequency ";
    ASSERT_TRUE(draw_caption_bar(recorder, text, 1.0f));
    const CaptionBar &bar = *recorder.caption;
    // The bar stays at least 8 pixels narrower than the frame.
    EXPECT_LE(bar.picture.width, 480u - 8);
    CaptionSizes sizes = caption_sizes(270);
    // More than two insets and two lines means that the text has wrapped to at least three lines.
    EXPECT_GT(bar.picture.height, static_cast<std::uint32_t>(2 * sizes.inset_y + 2 * sizes.line_height));

    // A single word has no space to wrap at; the bar is still held to the frame width less 8,
    // which is 92.
    Recorder unbreakable = discard_recorder(100, 270);
    ASSERT_TRUE(draw_caption_bar(unbreakable, "Supercalifragilisticexpialidocious", 1.0f));
    EXPECT_EQ(unbreakable.caption->picture.width, 92u);
}

TEST(CaptionBar, StartsAtTheTopOverTheFocusRegion) {
    Recorder recorder = discard_recorder(640, 480);
    // The region covers 0.85 to 0.93 of the height, about where the lower bar would lie. The
    // caption is at the upper place from the start and does not have to move there first.
    recorder.focus_region = FracRect{0.3f, 0.85f, 0.4f, 0.08f};
    ASSERT_TRUE(draw_caption_bar(recorder, "Look here", 2.0f));
    EXPECT_EQ(recorder.caption->position, 1.0f);
}

} // namespace
} // namespace kolvane
