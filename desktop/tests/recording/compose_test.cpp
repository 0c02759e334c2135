// Frame composition: holds, zoom, rings, the pointer, the card fade, the caption's place and chapters.
#include "recording/compose.hpp"

#include "recording_fixture.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace kolvane {
namespace {

using namespace kolvane::testing;

TEST(Holds, CountFramesOfVideoTime) {
    struct Row {
        const char *name;
        std::uint32_t fps;
        std::function<std::expected<void, std::string>(Recorder &)> hold;
        std::uint64_t frames;
    };
    // Frames are time * fps, rounded: 50 ms at 30 fps is 1.5 and becomes 2, and 1.2 s at 10 fps is
    // 12. A negative time counts as zero and still succeeds.
    const Row rows[] = {
        {"1000 ms", 30, [](Recorder &r) { return hold_for_ms(r, 1000); }, 30},
        {"50 ms rounds 1.5 up", 30, [](Recorder &r) { return hold_for_ms(r, 50); }, 2},
        {"0 ms", 30, [](Recorder &r) { return hold_for_ms(r, 0); }, 0},
        {"-1 s", 30, [](Recorder &r) { return hold_for_seconds(r, -1); }, 0},
        {"1.2 s at 10 fps", 10, [](Recorder &r) { return hold_for_seconds(r, 1.2f); }, 12},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A new recorder for each row starts the clock at zero, so video_clock is exactly the
        // length of the hold.
        Recorder recorder = discard_recorder(32, 24, row.fps);
        ASSERT_TRUE(row.hold(recorder));
        EXPECT_EQ(recorder.video_clock, row.frames);
    }
}

// A still screen is painted once: later frames reuse the key, so one distinct frame.
TEST(CaptureFrame, StillScreenIsOneDistinctFrame) {
    Recorder recorder = discard_recorder(32, 24);
    ASSERT_TRUE(hold_for_seconds(recorder, 1));
    EXPECT_EQ(recorder.distinct_frames, 1u);
    EXPECT_EQ(recorder.last_frame->pixels, recorder.picture.pixels);
    // Replacing the picture has to invalidate the reused frame; otherwise the video would go on
    // showing the old screen.
    keep_picture(recorder, solid_picture(32, 24, 200, 0, 0));
    ASSERT_TRUE(capture_frame(recorder));
    EXPECT_EQ(recorder.distinct_frames, 2u);
    EXPECT_EQ(recorder.last_frame->pixels[0], 200);
}

TEST(ZoomedPicture, ResamplesTheViewBilinearly) {
    Recorder recorder = discard_recorder(4, 4);
    // Red grows by 10 per column and green by 10 per row, so each channel shows the sampling
    // position on one axis. Blue and alpha are constant and would drift if the interpolation
    // weights did not add up to one.
    RgbaPicture ramp{4, 4, {}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            ramp.pixels.insert(ramp.pixels.end(), {static_cast<std::uint8_t>(10 * x),
                                                   static_cast<std::uint8_t>(10 * y), 7, 255});
    keep_picture(recorder, ramp);
    EXPECT_EQ(zoomed_picture(recorder).pixels, ramp.pixels);

    // Half the view spreads two source columns over four output columns. Output x samples the
    // source at (x + 0.5) * 0.5 - 0.5, so column 3 reads 1.25, or 12.5 in red, which rounds to 13.
    recorder.zoom_view = {0, 0, 0.5f, 0.5f};
    auto zoomed = zoomed_picture(recorder);
    // Source columns -0.25 (clamped to 0), 0.25, 0.75, 1.25 of a ramp of 10 per column, plus a half.
    const std::uint8_t reds[] = {0, 3, 8, 13};
    for (std::uint32_t x = 0; x < 4; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(pixel_at(zoomed.pixels, 4, x, 0)[0], reds[x]);
        EXPECT_EQ(pixel_at(zoomed.pixels, 4, 0, x)[1], reds[x]);
        EXPECT_EQ(pixel_at(zoomed.pixels, 4, x, 2)[2], 7);
        EXPECT_EQ(pixel_at(zoomed.pixels, 4, x, 2)[3], 255);
    }

    // A picture of another size is scaled to the frame even without zoom.
    recorder.zoom_view = {0, 0, 1, 1};
    // The small picture is of one colour, so the result must be 60 in green wherever it is
    // sampled, even at the last corner.
    keep_picture(recorder, solid_picture(2, 2, 50, 60, 70));
    auto scaled = zoomed_picture(recorder);
    EXPECT_EQ(scaled.width, 4u);
    EXPECT_EQ(scaled.pixels.size(), 64u);
    EXPECT_EQ(pixel_at(scaled.pixels, 4, 3, 3)[1], 60);
}

TEST(ZoomAnimation, TargetsSquareViewsInsideThePicture) {
    struct Row {
        const char *name;
        std::optional<FracRect> region;
        FracRect view;
    };
    // Views have equal fractions for width and height, which keeps the frame's proportions, and
    // are no smaller than 0.32. The tiny region is centred on 0.505, so its view starts at 0.505 -
    // 0.16 = 0.345. At the right edge 0.975 - 0.16 = 0.815 would reach past the picture and is
    // pulled back to 1 - 0.32 = 0.68; the top is likewise raised from -0.035 to 0.
    const Row rows[] = {
        {"tiny region", FracRect{0.5f, 0.5f, 0.01f, 0.01f}, {0.345f, 0.345f, 0.32f, 0.32f}},
        {"wide region", FracRect{0.0f, 0.2f, 0.9f, 0.1f}, {0, 0, 1, 1}},
        {"right edge", FracRect{0.95f, 0.1f, 0.05f, 0.05f}, {0.68f, 0.0f, 0.32f, 0.32f}},
        {"zoom out", std::nullopt, {0, 0, 1, 1}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Recorder recorder = discard_recorder(32, 24);
        // Starting from a partial view makes the full-view rows prove a real move, not just an
        // unchanged default.
        recorder.zoom_view = {0.1f, 0.1f, 0.5f, 0.5f};
        ASSERT_TRUE(zoom_animation(recorder, row.region, 0.9f));
        EXPECT_EQ(recorder.video_clock, 27u);
        EXPECT_NEAR(recorder.zoom_view.x, row.view.x, 1e-6);
        EXPECT_NEAR(recorder.zoom_view.y, row.view.y, 1e-6);
        EXPECT_NEAR(recorder.zoom_view.w, row.view.w, 1e-6);
        EXPECT_NEAR(recorder.zoom_view.h, row.view.h, 1e-6);
    }
    // No time still takes one frame and lands on the target.
    Recorder quick = discard_recorder(32, 24);
    ASSERT_TRUE(zoom_animation(quick, FracRect{0.4f, 0.4f, 0.2f, 0.2f}, 0));
    EXPECT_EQ(quick.video_clock, 1u);
}

// Counts the pixels whose colour differs and ignores alpha. The loop runs over the length of a, so
// b must be at least as long.
std::size_t changed_pixels(const std::vector<std::uint8_t> &a, const std::vector<std::uint8_t> &b) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.size(); i += 4)
        count += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return count;
}

// The ring starts invisible, shows at full strength, and is drawn in the theme's accent.
TEST(HighlightRing, FadesInAroundTheRegion) {
    Recorder recorder = discard_recorder(1440, 1080);
    recorder.dark = true;
    std::vector<std::vector<std::uint8_t>> frames;
    // The ring runs from frame 0 to frame 30, so the 12 frames captured below see its fade-in and
    // its steady part but not its end.
    recorder.highlight = Highlight{{0.25f, 0.25f, 0.5f, 0.5f}, 0, 30};
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(capture_frame(recorder));
        frames.push_back(recorder.last_frame->pixels);
    }
    EXPECT_EQ(frames[0], recorder.picture.pixels) << "strength 0 on the first frame";
    EXPECT_GT(changed_pixels(frames[8], recorder.picture.pixels), 100u);
    EXPECT_EQ(frames[8], frames[11]) << "full strength from m(0.25) = 8 frames on";
    // The ring's edge, 6 pixels left of the region: accent red dominates.
    const std::uint8_t *edge = pixel_at(frames[8], 1440, 354, 540);
    EXPECT_GT(edge[0], 200);
    EXPECT_LT(edge[1], 100);
    // Inside the region the picture is untouched.
    EXPECT_EQ(pixel_at(frames[8], 1440, 720, 540)[0], 40);

    Recorder none = discard_recorder(32, 24);
    // A ring of no length adds no frames. The next call takes 1.5 s * 30 = 45 frames from clock 0,
    // so its end equals the clock when it returns.
    ASSERT_TRUE(highlight_ring(none, {0, 0, 1, 1}, 0));
    EXPECT_EQ(none.video_clock, 0u);
    ASSERT_TRUE(highlight_ring(none, {0, 0, 1, 1}, 1.5f));
    EXPECT_EQ(none.video_clock, 45u);
    EXPECT_EQ(none.highlight->end, 45u);
}

TEST(Pointer, PaintedOnlyWhenTheRecorderDrawsIt) {
    for (bool pointer : {true, false}) {
        SCOPED_TRACE(pointer);
        Recorder recorder = discard_recorder(1920, 1080, 30, pointer);
        recorder.pointer_position = FracPoint{0.5f, 0.5f};
        ASSERT_TRUE(capture_frame(recorder));
        const auto &pixels = recorder.last_frame->pixels;
        // Inside the arrow, a little below and right of its tip.
        const std::uint8_t *body = pixel_at(pixels, 1920, 960 + 4, 540 + 15);
        if (pointer) {
            EXPECT_EQ(body[0], 255);
            EXPECT_EQ(body[1], 255);
        } else {
            // The position is set in both runs, so an untouched frame shows that the recorder's
            // pointer setting alone decides.
            EXPECT_EQ(pixels, recorder.picture.pixels);
        }
    }
    // A size of 2.0 enlarges the outline 2.5 times, while the shift {4, 6} is added unscaled. The
    // tip lands on (104, 56), and point 3 on 104 + 26.25 = 130.25 and 56 + 72.5 = 128.5.
    auto path = pointer_arrow_path(2.0f, {100, 50}, {4, 6});
    EXPECT_DOUBLE_EQ(path[0].x, 104);
    EXPECT_DOUBLE_EQ(path[0].y, 56);
    EXPECT_DOUBLE_EQ(path[3].x, 104 + 10.5 * 2.5);
    EXPECT_DOUBLE_EQ(path[3].y, 56 + 29 * 2.5);
}

TEST(ClickRing, LastsElevenFramesAtThirtyFps) {
    // The pointer is off, so a pixel that differs from the picture can come only from the click
    // ring.
    Recorder recorder = discard_recorder(640, 1080, 30, false);
    recorder.click = Click{{0.5f, 0.5f}, 0};
    std::vector<std::vector<std::uint8_t>> frames;
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(capture_frame(recorder));
        frames.push_back(recorder.last_frame->pixels);
    }
    EXPECT_GT(changed_pixels(frames[0], recorder.picture.pixels), 0u);
    EXPECT_GT(changed_pixels(frames[10], recorder.picture.pixels), 0u);
    // Frames 0 to 10 carry the ring. The twelfth must equal the plain picture byte for byte, with
    // no faint remainder.
    EXPECT_EQ(frames[11], recorder.picture.pixels);
}

TEST(CardFade, FadesOutAndIsRemoved) {
    Recorder recorder = discard_recorder(8, 8);
    recorder.card_fade = CardFade{solid_picture(8, 8, 255, 255, 255), 0};
    std::vector<std::uint8_t> reds;
    for (int i = 0; i < 16; ++i) {
        ASSERT_TRUE(capture_frame(recorder));
        reds.push_back(recorder.last_frame->pixels[0]);
    }
    // m(0.5) = 15 frames at opacities 1 - (k + 1) / 16 over a red of 40, then gone.
    EXPECT_EQ(reds[0], static_cast<std::uint8_t>(255 * 15.0 / 16 + 40 * 1.0 / 16 + 0.5));
    // With std::greater the check allows equal neighbours but no rise, so the fade may never
    // brighten again.
    EXPECT_TRUE(std::is_sorted(reds.begin(), reds.end(), std::greater<>()));
    EXPECT_EQ(reds[15], 40);
    EXPECT_FALSE(recorder.card_fade.has_value());
}

// The caption slides to the top within m(0.35) frames when the focus region is under it, and back.
TEST(CaptionBar, MovesAwayFromTheFocusRegion) {
    Recorder recorder = discard_recorder(200, 100);
    CaptionBar bar;
    bar.picture = solid_picture(100, 10, 255, 255, 255);
    // At rest the caption covers columns 50 to 149 and rows 85 to 94; at the top it covers rows 6
    // to 15. The focus region below spans columns 80 to 120 and rows 80 to 90, so it overlaps the
    // resting place.
    bar.x = 50;
    bar.bottom = 85;
    bar.top = 6;
    bar.end = 100;
    recorder.caption = bar;
    recorder.focus_region = FracRect{0.4f, 0.8f, 0.2f, 0.1f};
    for (int i = 0; i < 11; ++i)
        ASSERT_TRUE(capture_frame(recorder));
    // Position runs from 0 at the resting place to 1 at the top. At 30 fps 0.35 s is 10.5 frames,
    // rounded to 11, which is why 11 captures finish the move.
    EXPECT_FLOAT_EQ(recorder.caption->position, 1.0f);
    EXPECT_EQ(pixel_at(recorder.last_frame->pixels, 200, 100, 8)[1], 255) << "shown at the top";
    EXPECT_EQ(pixel_at(recorder.last_frame->pixels, 200, 100, 88)[1], 80);

    // The new region ends at column 10 and row 5 and touches neither place of the caption, so the
    // caption starts back on the next frame.
    recorder.focus_region = FracRect{0.0f, 0.0f, 0.05f, 0.05f};
    ASSERT_TRUE(capture_frame(recorder));
    EXPECT_LT(recorder.caption->position, 1.0f);
    for (int i = 0; i < 11; ++i)
        ASSERT_TRUE(capture_frame(recorder));
    EXPECT_FLOAT_EQ(recorder.caption->position, 0.0f);
    EXPECT_EQ(pixel_at(recorder.last_frame->pixels, 200, 100, 88)[1], 255);
}

TEST(Chapters, TrimmedTitlesAfterTheNarration) {
    Recorder recorder = discard_recorder(8, 8);
    recorder.narration_end_frame = 12;
    // The title is a no-break space between ordinary ones, so trimming has to know Unicode spaces
    // to find it blank.
    ASSERT_TRUE(chapter_step(recorder, " \u00a0 "));
    EXPECT_EQ(recorder.video_clock, 12u) << "a blank chapter still waits for the narration";
    EXPECT_TRUE(recorder.chapters.empty());
    ASSERT_TRUE(chapter_step(recorder, "  Filters\t"));
    add_chapter(recorder, "\u2003Poles ");
    ASSERT_EQ(recorder.chapters.size(), 2u);
    // The blank step already moved the clock to 12, so this chapter starts there without waiting
    // again.
    EXPECT_EQ(recorder.chapters[0].frame, 12u);
    EXPECT_EQ(recorder.chapters[0].title, "Filters");
    // add_chapter called directly trims as well, here an em space in front and a plain space
    // behind.
    EXPECT_EQ(recorder.chapters[1].title, "Poles");
}

} // namespace
} // namespace kolvane
