// Narrated recordings through espeak-ng and the real ffmpeg: the muxed video, its audio and the side files.
#include "recording/compose.hpp"
#include "recording/narrate_step.hpp"
#include "recording/stop.hpp"
#include "recording_fixture.hpp"

#include <gtest/gtest.h>

namespace kolvane {
namespace {

namespace fs = std::filesystem;
using namespace kolvane::testing;

// {wav} stands for the output file, and --stdin makes espeak-ng read its text from standard input.
// The cache lies where the test puts it, so clips from earlier runs are not picked up.
NarrationSettings espeak(const fs::path &cache) {
    NarrationSettings settings;
    settings.command = std::vector<std::string>{"espeak-ng", "-w", "{wav}", "--stdin"};
    settings.voice_name = "espeak-ng";
    settings.cache = cache;
    return settings;
}

// Prints bare key=value lines, stream after stream, so a test can compare the whole text at once.
// If ffprobe cannot be run, the failure is recorded and an empty string comes back.
std::string probe_streams(const fs::path &video) {
    auto probe =
        run_process({"ffprobe", "-v", "error", "-show_entries", "stream=codec_name,sample_rate,channels",
                     "-of", "default=noprint_wrappers=1", video.string()},
                    {});
    EXPECT_TRUE(probe.has_value());
    return probe ? probe->output : "";
}

TEST(NarrationMedia, NarratedVideoWithSubtitlesAndChapters) {
    ASSERT_EQ(probe_ffmpeg(), "ffmpeg");
    TempFolder temp;
    RecordingStart start;
    start.video = temp.path() / "lesson.mp4";
    auto recorder = start_recording(start, solid_picture(320, 180, 30, 60, 90));
    ASSERT_TRUE(recorder.has_value()) << recorder.error();
    NarrationSettings settings = espeak(temp.path() / "cache");
    // The recorder gets its own copy, since the local settings are still handed to narrate_step
    // below.
    recorder->narration = settings;
    bool announced = false;

    ASSERT_TRUE(chapter_step(*recorder, "Sampling"));
    auto spoken = narrate_step(&*recorder, settings, announced, "Ten kilohertz.", "Ten kHz & more", false);
    ASSERT_TRUE(spoken.has_value()) << spoken.error();
    EXPECT_TRUE(spoken->find("spoken")->as_bool());
    // The clip keeps the speech program's 22050 Hz; the 48000 Hz expected further down therefore
    // shows that the finished audio was resampled.
    ASSERT_EQ(recorder->spoken_clips.at(0).rate, 22050u);
    ASSERT_TRUE(chapter_step(*recorder, "Aliasing"));
    ASSERT_TRUE(hold_for_ms(*recorder, 300));
    ASSERT_TRUE(chapter_step(*recorder, "Summary"));
    // Tops the recording up to 60 ticks of a clock running at 30 a second, two seconds in all. At
    // clock 45 the hold is 15 * 1000 / 30 = 500 ms.
    if (recorder->video_clock < 60) {
        ASSERT_TRUE(hold_for_ms(*recorder, (60 - recorder->video_clock) * 1000 / 30));
    }

    auto report = stop_recording(std::move(*recorder));
    ASSERT_TRUE(report.has_value()) << report.error();
    const quvo::Json *audio = report->find("audio");
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->find("codec")->as_string(), "aac");
    EXPECT_EQ(audio->find("rate")->as_i64(), 48000);
    EXPECT_TRUE(audio->find("loudness_lufs")->is_number()) << quvo::json_write(*audio);
    // The video stream has no sample rate or channels to print, so it adds one line and the audio
    // three.
    EXPECT_EQ(probe_streams(start.video), "codec_name=h264\ncodec_name=aac\nsample_rate=48000\nchannels=2\n");
    for (const char *extension : {"srt", "vtt", "chapters.txt", "narration.txt"})
        EXPECT_TRUE(fs::exists(temp.path() / (std::string("lesson.") + extension))) << extension;
    // The narration track and the mux output are working files and must be gone once the recording
    // has stopped.
    EXPECT_FALSE(fs::exists(temp.path() / "lesson.narration.wav"));
    EXPECT_FALSE(fs::exists(temp.path() / "lesson.mux.mp4"));
    EXPECT_EQ(report->find("chapters")->find("list")->as_array().size(), 3u);
}

// A narration track of pure silence makes loudnorm measure -inf: the mux still succeeds, without a loudness.
TEST(NarrationMedia, SilentTrackIsMuxedWithoutLoudness) {
    ASSERT_EQ(probe_ffmpeg(), "ffmpeg");
    TempFolder temp;
    RecordingStart start;
    start.video = temp.path() / "quiet.mp4";
    auto recorder = start_recording(start, solid_picture(160, 90, 0, 0, 0));
    ASSERT_TRUE(recorder.has_value()) << recorder.error();
    // One second of zeros at 22050 Hz is put in directly, so this test needs no speech program.
    // The two-second hold outlasts the clip.
    recorder->spoken_clips = {{0, std::vector<std::int16_t>(22050, 0), 22050}};
    ASSERT_TRUE(hold_for_ms(*recorder, 2000));
    auto report = stop_recording(std::move(*recorder));
    ASSERT_TRUE(report.has_value()) << report.error();
    // Comparing the written JSON also fixes the member order, and shows that the target is still
    // reported when the measured loudness is null.
    EXPECT_EQ(quvo::json_write(*report->find("audio")),
              R"({"codec":"aac","rate":48000,"loudness_target_lufs":-16.0,"loudness_lufs":null})");
    EXPECT_EQ(probe_streams(start.video), "codec_name=h264\ncodec_name=aac\nsample_rate=48000\nchannels=2\n");
}

} // namespace
} // namespace kolvane
