// The recording side of the runner's steps: typing prefixes, caption times, the pointer glide and regions.
#include "recording/steps.hpp"

#include "recording/compose.hpp"
#include "recording_fixture.hpp"

#include <gtest/gtest.h>

namespace kolvane {
namespace {

using namespace kolvane::testing;

// Gives "w0 w1 w2" and so on, with single spaces between the words and none at the end, so a count
// of n has n - 1 spaces; a count of 0 gives an empty string.
std::string words(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? " w" : "w") + std::to_string(i);
    return text;
}

TEST(TypingPrefixes, CutAtSpacesAtMostFourteen) {
    struct Row {
        const char *name;
        std::string text;
        std::vector<std::string> prefixes;
    };
    // Each space is a cut point and the prefix stops before it, so the second of two spaces adds
    // "a " with the first one kept. The whole text always comes last, even when it is empty or
    // ends in a space.
    const Row rows[] = {
        {"one word", "aliasing", {"aliasing"}},
        {"cut points 3, 8 and 15", "abc defg hijklm", {"abc", "abc defg", "abc defg hijklm"}},
        {"empty", "", {""}},
        {"a trailing space", "ab ", {"ab", "ab "}},
        {"runs of spaces", "a  b", {"a", "a ", "a  b"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto got = typing_prefixes(row.text);
        EXPECT_EQ(std::vector<std::string>(got.begin(), got.end()), row.prefixes);
    }
    // Thirty words offer 30 cut points, 29 spaces and the end, which is more than 14, so the
    // prefixes have to skip some. The last one must still be the whole text.
    std::string thirty = words(30);
    auto prefixes = typing_prefixes(thirty);
    ASSERT_EQ(prefixes.size(), 14u);
    EXPECT_EQ(prefixes.back(), thirty);
    // ceil(j × 30 / 14) words for j = 1: three words.
    EXPECT_EQ(prefixes.front(), "w0 w1 w2");
    // The typing time is shared out evenly: one prefix stays for the whole 1.6 s, and each of
    // fourteen for about 0.114 s.
    EXPECT_FLOAT_EQ(typing_prefix_seconds(1), 1.6f);
    EXPECT_FLOAT_EQ(typing_prefix_seconds(14) * 14, 1.6f);
}

TEST(CaptionReadingSeconds, AtLeastTwoAndAHalf) {
    // One word would come to 1 + 1 / 2.6, about 1.38 s, so the floor of 2.5 s applies. The formula
    // first passes the floor at four words, about 2.54 s.
    EXPECT_FLOAT_EQ(caption_reading_seconds("word"), 2.5f);
    EXPECT_FLOAT_EQ(caption_reading_seconds(""), 2.5f);
    EXPECT_FLOAT_EQ(caption_reading_seconds(words(10)), 1.0f + 10.0f / 2.6f);
    // The no-break space, the tab and the newline part words as a space does, and the leading
    // space adds none: three words and seven more make ten.
    EXPECT_FLOAT_EQ(caption_reading_seconds(" a\u00a0b\tc\n" + words(7)), 1.0f + 10.0f / 2.6f);
}

// The glide takes 0.7 s, the click 0.35 s; the ring and focus follow the region.
TEST(MovePointer, GlidesClicksAndHighlights) {
    Recorder recorder = discard_recorder(640, 480);
    ASSERT_TRUE(move_pointer_to_region(recorder, {320, 240, 64, 48}, false));
    // At 30 frames a second 0.7 s is 21 frames, and 0.35 s is 10.5, counted as 11. The click
    // therefore starts at frame 21, as the glide ends.
    EXPECT_EQ(recorder.video_clock, 21u + 11u);
    ASSERT_TRUE(recorder.pointer_position.has_value());
    EXPECT_FLOAT_EQ(recorder.pointer_position->x, 0.55f);
    EXPECT_FLOAT_EQ(recorder.pointer_position->y, 0.55f);
    ASSERT_TRUE(recorder.click.has_value());
    EXPECT_EQ(recorder.click->start, 21u);
    ASSERT_TRUE(recorder.highlight.has_value());
    EXPECT_EQ(recorder.highlight->start, 10u);
    // The highlight ends at frame 63, well past the clock's 32, so it stays on in the frames that
    // follow the move.
    EXPECT_EQ(recorder.highlight->end, 42u + 21u);
    EXPECT_EQ(recorder.focus_region, (FracRect{0.5f, 0.5f, 0.1f, 0.1f}));

    // Text boxes are aimed near their right end; the glide starts where the pointer is.
    ASSERT_TRUE(move_pointer_to_region(recorder, {0, 0, 640, 48}, true));
    // The middle of this box would be 0.5 across and 0.05 down.
    EXPECT_FLOAT_EQ(recorder.pointer_position->x, 0.86f);
    EXPECT_FLOAT_EQ(recorder.pointer_position->y, 0.06f);

    // With the pointer off the move still succeeds, but it takes no video time and leaves no
    // marks.
    Recorder hidden = discard_recorder(640, 480, 30, false);
    ASSERT_TRUE(move_pointer_to_region(hidden, {320, 240, 64, 48}, false));
    EXPECT_EQ(hidden.video_clock, 0u);
    EXPECT_FALSE(hidden.highlight || hidden.click || hidden.pointer_position);
}

TEST(RecordingSteps, ZoomHighlightCaptionAndTitleDefaults) {
    Recorder recorder = discard_recorder(640, 480);
    // With no duration given the zoom takes 27 frames, 0.9 s. The region is a tenth of the width,
    // yet the view stays 0.32 wide.
    ASSERT_TRUE(zoom_step(recorder, PixelRect{0, 0, 64, 48}, std::nullopt));
    EXPECT_EQ(recorder.video_clock, 27u);
    EXPECT_FLOAT_EQ(recorder.zoom_view.w, 0.32f);
    // No region means zooming back out to the whole picture.
    ASSERT_TRUE(zoom_step(recorder, std::nullopt, 0.5f));
    EXPECT_EQ(recorder.zoom_view, (FracRect{0, 0, 1, 1}));
    std::uint64_t before = recorder.video_clock;
    ASSERT_TRUE(highlight_step(recorder, {10, 10, 20, 20}, std::nullopt));
    EXPECT_EQ(recorder.video_clock - before, 45u);

    // One word gets the 2.5 s floor, 75 frames. The caption step leaves them still to be played,
    // which is why the title below has to wait for them.
    ASSERT_TRUE(caption_step(recorder, "one", std::nullopt));
    EXPECT_EQ(recorder.caption->end - recorder.caption->start, 75u);

    before = recorder.video_clock;
    auto detail = title_step(recorder, true, "Title", "", std::nullopt, std::nullopt);
    ASSERT_TRUE(detail.has_value());
    // Success carries a JSON null, which is not the same as an empty result.
    EXPECT_TRUE(detail->is_null());
    EXPECT_TRUE(recorder.dark);
    // The caption plays out first (75 frames), then 3 s of card.
    EXPECT_EQ(recorder.video_clock - before, 75u + 90u);
}

// One recording at a time; a failed stop still empties the slot, so the next start begins anew.
TEST(RecordingSteps, StartAndStopThroughTheSlot) {
    std::optional<Recorder> slot;
    EXPECT_EQ(record_stop_step(slot).error(), "nothing is being recorded");
    NarrationSettings narration;
    narration.voice_name = "test voice";
    RecordingStart start;
    start.fps = 10;
    auto started = record_start_step(slot, start, solid_picture(64, 48, 1, 2, 3), narration);
    ASSERT_TRUE(started.has_value()) << started.error();
    EXPECT_EQ(quvo::json_write(*started), R"({"recording":"","width":64,"height":48,"fps":10})");
    ASSERT_TRUE(slot.has_value());
    EXPECT_EQ(slot->narration.voice_name, "test voice");

    // The refused start must leave the running recording alone, so the width is still 64 and not
    // 8.
    auto again = record_start_step(slot, start, solid_picture(8, 8, 0, 0, 0), narration);
    ASSERT_FALSE(again.has_value());
    EXPECT_EQ(again.error(), "a recording is running already (record stop first)");
    EXPECT_EQ(slot->width, 64u);

    // At 10 frames a second 500 ms is 5 frames, the count that the stop reports.
    ASSERT_TRUE(hold_for_ms(*slot, 500));
    auto stopped = record_stop_step(slot);
    ASSERT_TRUE(stopped.has_value()) << stopped.error();
    EXPECT_FALSE(slot.has_value());
    EXPECT_EQ(stopped->find("recording")->find("frames")->as_i64(), 5);
}

// Pictures whose buffer disagrees with their size, or that are empty, never make a frame read out of bounds.
TEST(RecordingSteps, OddPicturesStillMakeFrames) {
    Recorder recorder = discard_recorder(16, 8);
    // A 16 by 8 picture needs 512 bytes and this one brings 10; the frame must still have its full
    // size.
    keep_picture(recorder, RgbaPicture{16, 8, std::vector<std::uint8_t>(10, 9)});
    ASSERT_TRUE(capture_frame(recorder));
    EXPECT_EQ(recorder.last_frame->pixels.size(), 16u * 8 * 4);
    // With no pixels to draw from, the frame must still be opaque.
    keep_picture(recorder, RgbaPicture{0, 0, {}});
    ASSERT_TRUE(capture_frame(recorder));
    EXPECT_EQ(recorder.last_frame->pixels[3], 255);
}

TEST(RecordingSteps, RegionFractionsAndVideoSeconds) {
    Recorder recorder = discard_recorder(200, 100, 30);
    EXPECT_EQ(region_fractions(recorder, {50, 25, 100, 50}), (FracRect{0.25f, 0.25f, 0.5f, 0.5f}));
    // An empty picture has no size to divide by, so the numbers come back as they went in.
    keep_picture(recorder, RgbaPicture{0, 0, {}});
    EXPECT_EQ(region_fractions(recorder, {1, 2, 3, 4}), (FracRect{1, 2, 3, 4}));

    ASSERT_TRUE(hold_picture(recorder, solid_picture(200, 100, 1, 1, 1), true, 1.5f));
    EXPECT_EQ(recorder.video_clock, 45u);
    EXPECT_TRUE(recorder.dark);
    EXPECT_DOUBLE_EQ(video_seconds(recorder), 1.5);
    // 100 frames at 30 a second are 3.3333 s, and the seconds are rounded to thousandths.
    recorder.video_clock = 100;
    EXPECT_DOUBLE_EQ(video_seconds(recorder), 3.333);

    WindowPicture window{2, 1, 2.0f, {1, 2, 3, 4, 5, 6, 7, 8}};
    RgbaPicture taken = picture_from_window(window);
    EXPECT_EQ(taken.width, 2u);
    EXPECT_EQ(taken.height, 1u);
    EXPECT_EQ(taken.pixels, window.rgba);

    auto detail = record_start_detail("out/a.mp4", recorder);
    EXPECT_EQ(quvo::json_write(detail), R"({"recording":"out/a.mp4","width":200,"height":100,"fps":30})");
}

} // namespace
} // namespace kolvane
