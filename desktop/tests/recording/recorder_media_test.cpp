// Recording through the real ffmpeg: the encoded video's codec, padded size and frame count.
#include "recording/compose.hpp"
#include "recording/stop.hpp"
#include "recording/title_caption.hpp"

#include "recording_fixture.hpp"

#include <gtest/gtest.h>

namespace kolvane {
namespace {

namespace fs = std::filesystem;
using namespace kolvane::testing;

TEST(PipeSinkMedia, OddFramesAreEncodedPaddedToEvenSizes) {
    ASSERT_EQ(probe_ffmpeg(), "ffmpeg");
    TempFolder temp;
    RecordingStart start;
    start.video = temp.path() / "odd.mp4";
    start.fps = 10;
    auto recorder = start_recording(start, solid_picture(641, 481, 30, 60, 90));
    ASSERT_TRUE(recorder.has_value()) << recorder.error();
    ASSERT_TRUE(std::holds_alternative<PipeSink>(recorder->sink));
    ASSERT_TRUE(hold_for_ms(*recorder, 1000));
    keep_picture(*recorder, solid_picture(641, 481, 200, 10, 10));
    ASSERT_TRUE(draw_title_card(*recorder, "Odd sizes", "are padded", 0.5f, std::nullopt));
    ASSERT_TRUE(hold_for_ms(*recorder, 700));
    std::uint64_t sent = recorder->video_clock;
    auto report = stop_recording(std::move(*recorder));
    ASSERT_TRUE(report.has_value()) << report.error();
    EXPECT_EQ(report->find("file")->as_string(), (temp.path() / "odd.mp4").string());
    EXPECT_EQ(report->find("frames")->as_i64(), static_cast<std::int64_t>(sent));

    auto probe = run_process({"ffprobe", "-v", "error", "-select_streams", "v:0", "-count_frames",
                              "-show_entries", "stream=codec_name,width,height,nb_read_frames", "-of",
                              "default=noprint_wrappers=1", (temp.path() / "odd.mp4").string()},
                             {});
    ASSERT_TRUE(probe.has_value()) << probe.error();
    EXPECT_EQ(probe->output,
              "codec_name=h264\nwidth=642\nheight=482\nnb_read_frames=" + std::to_string(sent) + "\n")
        << probe->error;
}

// A stop straight after the start still makes a video with one frame in it.
TEST(PipeSinkMedia, StopRightAfterStartHasAVideoStream) {
    TempFolder temp;
    RecordingStart start;
    start.video = temp.path() / "short.mp4";
    auto recorder = start_recording(start, solid_picture(64, 48, 0, 0, 0));
    ASSERT_TRUE(recorder.has_value()) << recorder.error();
    auto report = stop_recording(std::move(*recorder));
    ASSERT_TRUE(report.has_value()) << report.error();
    auto probe = run_process({"ffprobe", "-v", "error", "-select_streams", "v:0", "-count_frames",
                              "-show_entries", "stream=nb_read_frames", "-of", "default=noprint_wrappers=1",
                              (temp.path() / "short.mp4").string()},
                             {});
    ASSERT_TRUE(probe.has_value());
    EXPECT_EQ(probe->output, "nb_read_frames=1\n");
}

// ffmpeg refuses a video name it cannot choose a format for: the frames meet a closed pipe, not a SIGPIPE.
TEST(PipeSinkMedia, UnknownExtensionFailsTheStep) {
    TempFolder temp;
    RecordingStart start;
    start.video = temp.path() / "video.notaformat";
    auto recorder = start_recording(start, solid_picture(320, 240, 0, 0, 0));
    ASSERT_TRUE(recorder.has_value()) << recorder.error();
    std::expected<void, std::string> held;
    for (int i = 0; i < 50 && held; ++i)
        held = hold_for_ms(*recorder, 1000);
    ASSERT_FALSE(held.has_value());
    EXPECT_TRUE(held.error().starts_with("ffmpeg stopped taking frames: ")) << held.error();
}

// A disk that fills while ffmpeg writes: ffmpeg may still end well, but the video is cut off. The stop fails
// with the system's reason, and neither the video nor the part ffmpeg wrote stays.
TEST(PipeSinkMedia, FullDiskFailsTheStopWithTheSystemsReason) {
    const std::uint64_t sizes[] = {4096, 57344};
    for (std::uint64_t size : sizes) {
        SCOPED_TRACE(size);
        TempFolder temp;
        SmallDisk disk(temp.path() / "disk", size);
        RecordingStart start;
        start.video = disk.path() / "v.mp4";
        start.out_folder = disk.path();
        auto recorder = start_recording(start, noise_picture(160, 120, 0));
        ASSERT_TRUE(recorder.has_value()) << recorder.error();
        for (std::uint32_t i = 1; i <= 20; ++i)
            ASSERT_TRUE(emit_frame(*recorder, noise_picture(160, 120, i).pixels, std::to_string(i)));
        auto report = stop_recording(std::move(*recorder));
        ASSERT_FALSE(report.has_value());
        EXPECT_EQ(report.error(), "ffmpeg could not write " + start.video.string() + ": " + disk.reason());
        EXPECT_TRUE(fs::is_empty(disk.path()));
    }
}

} // namespace
} // namespace kolvane
