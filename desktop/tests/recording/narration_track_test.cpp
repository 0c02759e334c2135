// The narration track, ffmpeg's loudnorm output and the mux command lines, with a stand-in ffmpeg.
#include "recording/narration_track.hpp"

#include "narration_fixture.hpp"
#include "recording/narrate_step.hpp"
#include "recording/stop.hpp"
#include "recording_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace kolvane {
namespace {

namespace fs = std::filesystem;
using namespace kolvane::testing;

// Only text that ends in a newline counts as a line; whatever follows the last one is dropped. The
// log fits this, as echo ends every entry with a newline.
std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Uses EXPECT, since gtest's ASSERT macros can only return from a void function. A file that
// cannot be read as WAV marks the test failed and still gives the caller an empty clip.
WavClip read_track(const fs::path &path) {
    auto bytes = bytes_of(read_text(path));
    auto clip = read_wav(bytes);
    EXPECT_TRUE(clip.has_value()) << clip.error();
    return clip.value_or(WavClip{});
}

// Clips are placed at their frame's time, summed where they overlap and cut at the video's end.
TEST(BuildNarrationTrack, ClipsOnTheVideoTimeLine) {
    TempFolder temp;
    Recorder recorder = discard_recorder();
    recorder.video_clock = 120; // 4 s at 30 fps: 88,200 samples
    // A clip at frame f starts at sample f * 22050 / 30: frame 90 at 66150 and frame 119 at 87465.
    // The last clip would run to 89465 and loses everything from 88200 on.
    recorder.spoken_clips = {{0, burst(0, 100, 0, 1000), 22050},
                             {90, burst(0, 100, 0, 30000), 22050},
                             {90, burst(0, 50, 0, 30000), 22050},
                             {119, burst(0, 2000, 0, -7), 22050}};
    fs::path video = temp.path() / "talk.mp4";
    auto track = build_narration_track(recorder, video);
    ASSERT_TRUE(track.has_value()) << track.error();
    ASSERT_TRUE(track->has_value());
    EXPECT_EQ(**track, temp.path() / "talk.narration.wav");

    std::string bytes = read_text(**track);
    EXPECT_EQ(bytes.size(), 44u + 2 * 88200);
    // The header holds sizes, so it is compared with one built for the same number of data bytes;
    // the samples are checked below.
    EXPECT_EQ(bytes.substr(0, 44), wav_file({}, std::string(2 * 88200, '\0')).substr(0, 44));
    WavClip clip = read_track(**track);
    ASSERT_EQ(clip.samples.size(), 88200u);
    EXPECT_EQ(clip.rate, 22050u);
    struct Probe {
        std::size_t at;
        std::int16_t value;
    };
    // Neighbouring probes pin the edges. From 66150 two clips of 30000 overlap for 50 samples, and
    // their sum of 60000 is held at 32767 instead of wrapping to a negative value; from 66200 the
    // longer clip is alone.
    const Probe probes[] = {{0, 1000},      {99, 1000},     {100, 0},       {66149, 0},
                            {66150, 32767}, {66199, 32767}, {66200, 30000}, {66249, 30000},
                            {66250, 0},     {87465, -7},    {88199, -7}};
    for (const auto &probe : probes) {
        SCOPED_TRACE(probe.at);
        EXPECT_EQ(clip.samples[probe.at], probe.value);
    }

    recorder.spoken_clips.clear();
    auto none = build_narration_track(recorder, temp.path() / "quiet.mp4");
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->has_value());
    EXPECT_FALSE(fs::exists(temp.path() / "quiet.narration.wav"));
}

// A clip at another rate is resampled linearly and keeps its length.
TEST(BuildNarrationTrack, OtherRatesAreResampled) {
    TempFolder temp;
    Recorder recorder = discard_recorder();
    recorder.video_clock = 30;
    // Sample i holds 10 * i, so a resampled value shows which source position it was read from.
    std::vector<std::int16_t> ramp(1600);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<std::int16_t>(10 * i);
    recorder.spoken_clips = {{0, {}, 22050}, {3, ramp, 16000}};
    auto track = build_narration_track(recorder, temp.path() / "v.mp4");
    ASSERT_TRUE(track.has_value() && track->has_value());
    WavClip clip = read_track(**track);
    const std::size_t offset = 2205; // frame 3 at 30 fps
    // One output step is 16000 / 22050 = 0.7256 source samples, or 7.256 in value. Output 2 is
    // thus 14.51, rounded to 15, and output 100 is 725.6, rounded to 726; cutting the fraction off
    // would give 14 and 725.
    const std::pair<std::size_t, std::int16_t> expected[] = {{0, 0}, {1, 7}, {2, 15}, {3, 22}, {100, 726}};
    for (auto [j, value] : expected)
        EXPECT_EQ(clip.samples[offset + j], value) << j;
    // 1600 samples at 16000 Hz last 0.1 s, which is 2205 samples at 22050 Hz: index 2204 is the
    // last one of the clip and 2205 is silence again.
    EXPECT_NE(clip.samples[offset + 2204], 0);
    EXPECT_EQ(clip.samples[offset + 2205], 0);
}

// The last brace block is read, even with text before it and none after.
TEST(LoudnormOutput, JsonBlockAndNumbers) {
    auto block = find_json_block("[Parsed_loudnorm_0 @ 0x1]\n{\n \"input_i\" : \"-27.61\", \"a\": 3\n}\n");
    ASSERT_TRUE(block.has_value());
    // loudnorm writes its measurements as JSON strings, so a number in quotes has to be read as a
    // number.
    EXPECT_EQ(json_finite_number(*block, "input_i"), -27.61);
    // No block, a block that never closes, and a last block that is not JSON all give nothing; the
    // valid block before {bad} is not taken in its place.
    EXPECT_FALSE(find_json_block("no block here").has_value());
    EXPECT_FALSE(find_json_block("{ \"open\": 1").has_value());
    EXPECT_FALSE(find_json_block("{\"a\": 1} {bad}").has_value());

    // Blanks around a quoted number are ignored. Infinities and NaN come back as values in spite
    // of the function's name, so a caller has to tell them from real measurements itself.
    auto values = find_json_block(
        R"({"s": " -16.5 ", "ninf": "-inf", "inf": "Infinity", "nan": "NaN", "n": 2.5, "word": "loud", "b": true, "e": ""})");
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(json_finite_number(*values, "s"), -16.5);
    EXPECT_EQ(json_finite_number(*values, "ninf"), -INFINITY);
    EXPECT_EQ(json_finite_number(*values, "inf"), INFINITY);
    EXPECT_TRUE(std::isnan(json_finite_number(*values, "nan").value_or(0)));
    EXPECT_EQ(json_finite_number(*values, "n"), 2.5);
    for (const char *name : {"word", "b", "e", "missing"})
        EXPECT_FALSE(json_finite_number(*values, name).has_value()) << name;
}

// The values other than input_i are fixed because the mux command expected in TwoPassLoudnorm
// repeats them. The comma belongs to the optional part, so the block stays valid JSON without it.
std::string loudnorm_block(std::string_view input_i, bool with_offset = true) {
    std::string text =
        "[Parsed_loudnorm_0 @ 0x55] \n{\n\t\"input_i\" : \"" + std::string(input_i) +
        "\",\n\t\"input_tp\" : \"-4.47\",\n\t\"input_lra\" : \"5.30\",\n\t\"input_thresh\" : \"-37.94\"";
    if (with_offset)
        text += ",\n\t\"target_offset\" : \"0.55\"";
    return text + "\n}\n";
}

// The bytes of an MP4 file that holds only its index box, as printf writes them: the smallest whole video.
const std::string kMoov = "\\000\\000\\000\\010moov";

// An ffmpeg stand-in: logs its arguments, prints the prepared loudnorm output of each measuring run and
// makes the output file of every other run.
class StubFfmpeg : public ::testing::Test {
protected:
    void SetUp() override {
        program_ = temp_.path() / "ffmpeg";
        log_ = temp_.path() / "args.txt";
        first_ = temp_.path() / "first.txt";
        final_ = temp_.path() / "final.txt";
        // The shell takes the first pattern that matches, so the order matters: measuring the
        // finished video carries -vn and must stand before the general print_format=json case, or
        // it would print first_ in place of final_. The rawvideo case is the recorder's encoder
        // and reads its input to the end, so that the recorder does not meet a closed pipe. Mux
        // runs have no print_format=json and reach the last case. The loop over a leaves the last
        // argument, the output path, in last.
        write_file(program_,
                   "#!/bin/sh\necho \"$*\" >> " + log_.string() +
                       "\ncase \"$*\" in\n"
                       "*rawvideo*) cat >/dev/null; for a; do last=$a; done; printf '" +
                       kMoov +
                       "' > \"$last\" ;;\n"
                       "*-vn*print_format=json*) cat " +
                       final_.string() +
                       " >&2 ;;\n"
                       "*print_format=json*) cat " +
                       first_.string() +
                       " >&2 ;;\n"
                       "*) for a; do last=$a; done; printf '" +
                       kMoov + "' > \"$last\" ;;\nesac\n",
                   true);
        write_file(video_, "silent video");
        write_file(track_, "track");
    }
    std::vector<std::string> runs() { return lines_of(read_text(log_)); }

    // Must stay above video_ and track_: members are initialised in the order they are declared,
    // and those two take their paths from it.
    TempFolder temp_;
    fs::path program_, log_, first_, final_;
    fs::path video_ = temp_.path() / "v.mp4";
    fs::path track_ = temp_.path() / "v.narration.wav";
};

// Two passes: the measured values go into the second filter; the final file is measured once more.
TEST_F(StubFfmpeg, TwoPassLoudnorm) {
    write_file(first_, loudnorm_block("-27.61"));
    write_file(final_, loudnorm_block("-16.04"));
    auto loudness = mux_narration(program_.string(), video_, track_, -16.0f, std::chrono::seconds(60));
    ASSERT_TRUE(loudness.has_value()) << loudness.error();
    EXPECT_EQ(*loudness, -16.04);
    auto lines = runs();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "-hide_banner -nostats -i " + track_.string() +
                            " -af loudnorm=I=-16:TP=-1.5:LRA=11:print_format=json -f null -");
    // The measured values are those of loudnorm_block. The picture is copied and only the sound is
    // encoded. The output goes to a file of its own beside the video, since ffmpeg cannot write
    // the file it is reading.
    EXPECT_EQ(lines[1],
              "-y -hide_banner -loglevel error -i " + video_.string() + " -i " + track_.string() +
                  " -map 0:v -map 1:a -c:v copy -af loudnorm=I=-16:TP=-1.5:LRA=11:measured_I=-27.61:"
                  "measured_TP=-4.47:measured_LRA=5.30:measured_thresh=-37.94:offset=0.55:linear=true,"
                  "aresample=48000 -c:a aac -b:a 160k -ar 48000 -ac 2 -shortest -map_metadata -1 -fflags "
                  "+bitexact -flags:a +bitexact -movflags +faststart " +
                  (temp_.path() / "v.mux.mp4").string());
    EXPECT_EQ(lines[2], "-hide_banner -nostats -i " + video_.string() +
                            " -vn -af loudnorm=I=-16:TP=-1.5:LRA=11:print_format=json -f null -");
    EXPECT_FALSE(fs::exists(temp_.path() / "v.mux.mp4"));
    // The length is given because the text starts with zero bytes, at which a plain C string would
    // end. The eight bytes are what printf makes of kMoov.
    EXPECT_EQ(read_text(video_), std::string("\0\0\0\x08moov", 8)); // replaced by the muxed file
}

// What each measurement gives: its filter, its result or its failure.
TEST_F(StubFfmpeg, MeasurementOutcomes) {
    // A null filter_start marks a row that fails before the mux, a null error a row that succeeds.
    struct Row {
        const char *name;
        std::optional<float> target;
        std::string first, final;
        const char *filter_start; // of the mux run
        std::optional<double> loudness;
        const char *error;
    };
    // The -30 is passed on as -30.00, with two decimals. Without a target nothing is measured, and
    // the mux is the only run. The aresample rows with a target still measure the result: -inf
    // gives no loudness, while -70.2 is a number and is returned although loudnorm was left out. A
    // missing target_offset fails before the mux; a final run without input_i fails after it, so
    // that row has both a filter and an error.
    const Row rows[] = {
        {"target -23.5", -23.5f, loudnorm_block("-30"), loudnorm_block("-23.46"),
         "loudnorm=I=-23.5:TP=-1.5:LRA=11:measured_I=-30.00:", -23.46, nullptr},
        {"loudness off: one run", std::nullopt, "", "", "aresample=48000 ", std::nullopt, nullptr},
        // A silent track measures -inf; that is no measurement, and the mux goes on without loudnorm.
        {"silent track", -16.0f, loudnorm_block("-inf"), loudnorm_block("-inf"), "aresample=48000 ",
         std::nullopt, nullptr},
        {"outside what loudnorm takes", -16.0f, loudnorm_block("-120.5"), loudnorm_block("-70.2"),
         "aresample=48000 ", -70.2, nullptr},
        {"no target_offset", -16.0f, loudnorm_block("-27.61", false), "", nullptr, std::nullopt,
         "loudnorm gave no target_offset"},
        {"no block", -16.0f, "Parsed_loudnorm: nothing\n", "", nullptr, std::nullopt,
         "loudnorm gave no measurement"},
        {"final run without input_i", -16.0f, loudnorm_block("-27.61"), "{\"other\": 1}",
         "loudnorm=", std::nullopt, "loudnorm gave no measurement"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The script appends to the log, so lines of the previous row would shift the indexes
        // below. Removing a file that is not there is no error, as in the first round.
        fs::remove(log_);
        write_file(first_, row.first);
        write_file(final_, row.final);
        auto loudness =
            mux_narration(program_.string(), video_, track_, row.target, std::chrono::seconds(60));
        if (row.error) {
            ASSERT_FALSE(loudness.has_value());
            EXPECT_EQ(loudness.error(), row.error);
        } else {
            ASSERT_TRUE(loudness.has_value()) << loudness.error();
            // Both sides are optionals, so a row without a loudness demands an empty result and
            // not 0.
            EXPECT_EQ(*loudness, row.loudness);
        }
        if (!row.filter_start)
            continue;
        auto lines = runs();
        const std::string &mux = lines.at(row.target ? 1 : 0);
        EXPECT_NE(mux.find(std::string("-af ") + row.filter_start), std::string::npos) << mux;
        EXPECT_EQ(lines.size(), row.target ? 3u : 1u);
    }
}

// ffmpeg's failures: the exit status with the first line it wrote, a missing program, a run that hangs.
TEST_F(StubFfmpeg, RunFailures) {
    fs::path failing = temp_.path() / "failing";
    // The first line holds only a blank, the second is indented and ends in a carriage return: the
    // message has to skip the one, trim the other and leave out the rest.
    write_file(failing, "#!/bin/sh\nprintf ' \\n  Invalid data found\\r\\nmore\\n' >&2\nexit 1\n", true);
    auto failed = run_capture_output(failing.string(), {"-i", "x"}, std::chrono::seconds(60));
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error(), "ffmpeg failed (exit status: 1): Invalid data found");

    auto missing = run_capture_output((temp_.path() / "nothing").string(), {}, std::chrono::seconds(60));
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error(), "could not start ffmpeg: No such file or directory");

    fs::path hanging = temp_.path() / "hanging";
    // exec puts sleep in the place of the shell, so ending the process ends the sleeper too; a
    // child of the shell could live on and hold the output open.
    write_file(hanging, "#!/bin/sh\nexec sleep 30\n", true);
    auto hung = run_capture_output(hanging.string(), {}, std::chrono::seconds(1));
    ASSERT_FALSE(hung.has_value());
    EXPECT_EQ(hung.error(), "ffmpeg did not finish within 1 s");

    auto mux = mux_narration(failing.string(), video_, track_, std::nullopt, std::chrono::seconds(60));
    ASSERT_FALSE(mux.has_value());
    EXPECT_EQ(read_text(video_), "silent video"); // the silent video stays
}

// Stopping an encoded recording with narration: side files, the muxed track, "audio", the track removed.
TEST_F(StubFfmpeg, StopMuxesTheNarration) {
    EnvSetting ffmpeg("KOLVANE_FFMPEG", program_.string());
    struct Row {
        const char *name;
        std::optional<float> loudness;
        // The measured -16.04 is reported with one decimal, and a missing loudness is written as
        // null, not left out.
        const char *audio;
    };
    const Row rows[] = {
        {"normalised", -16.0f,
         R"({"codec":"aac","rate":48000,"loudness_target_lufs":-16.0,"loudness_lufs":-16.0})"},
        {"not normalised", std::nullopt,
         R"({"codec":"aac","rate":48000,"loudness_target_lufs":null,"loudness_lufs":null})"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        write_file(first_, loudnorm_block("-27.61"));
        write_file(final_, loudnorm_block("-16.04"));
        RecordingStart start;
        start.video = temp_.path() / "talk.mp4";
        auto recorder = start_recording(start, solid_picture(64, 48, 1, 2, 3));
        ASSERT_TRUE(recorder.has_value()) << recorder.error();
        ASSERT_TRUE(std::holds_alternative<PipeSink>(recorder->sink));
        recorder->narration.loudness = row.loudness;
        recorder->narration_texts = {{0, 20, "Hello"}};
        recorder->spoken_clips = {{0, burst(0, 100, 0), 22050}};
        // The test sends no frame itself: the stop holds the picture until this frame, which gives
        // the 30 frames of the report.
        recorder->narration_end_frame = 30;
        auto report = stop_recording(std::move(*recorder));
        ASSERT_TRUE(report.has_value()) << report.error();
        EXPECT_EQ(report->find("frames")->as_i64(), 30);
        std::vector<std::string> keys;
        for (const auto &member : report->as_object())
            keys.push_back(member.key);
        EXPECT_EQ(keys,
                  (std::vector<std::string>{"frames", "fps", "seconds", "width", "height", "distinct_frames",
                                            "digest", "file", "subtitles", "narration", "audio"}));
        EXPECT_EQ(quvo::json_write(*report->find("audio")), row.audio);
        EXPECT_FALSE(fs::exists(temp_.path() / "talk.narration.wav"));
        EXPECT_TRUE(fs::exists(temp_.path() / "talk.srt"));
    }
}

// ffmpeg gone between the recording and the mux: the stop fails and the silent video stays.
TEST_F(StubFfmpeg, FfmpegGoneBeforeTheMux) {
    std::optional<Recorder> recorder;
    {
        EnvSetting ffmpeg("KOLVANE_FFMPEG", program_.string());
        RecordingStart start;
        start.video = temp_.path() / "gone.mp4";
        auto started = start_recording(start, solid_picture(64, 48, 1, 2, 3));
        ASSERT_TRUE(started.has_value()) << started.error();
        recorder = std::move(*started);
    }
    // With neither the setting nor a PATH, the search for ffmpeg at the stop finds nothing. The
    // encoder was started earlier and can still finish the video.
    EnvSetting path("PATH", "");
    recorder->spoken_clips = {{0, burst(0, 100, 0), 22050}};
    recorder->narration_end_frame = 5;
    auto report = stop_recording(std::move(*recorder));
    ASSERT_FALSE(report.has_value());
    EXPECT_EQ(report.error(), "ffmpeg went away");
    EXPECT_TRUE(fs::exists(temp_.path() / "gone.mp4"));
}

// Frames for a later ffmpeg run: the track stays, with a mux command whose paths the shell reads back.
TEST_F(StubFfmpeg, FramesSinkKeepsTheTrack) {
    EnvSetting ffmpeg("KOLVANE_FFMPEG", program_.string());
    RecordingStart start;
    start.video = temp_.path() / "it's $(here).mp4";
    start.frames = true;
    auto recorder = start_recording(start, solid_picture(64, 48, 1, 2, 3));
    ASSERT_TRUE(recorder.has_value()) << recorder.error();
    ASSERT_TRUE(std::holds_alternative<FilesSink>(recorder->sink));
    recorder->spoken_clips = {{0, burst(0, 100, 0), 22050}};
    recorder->narration_end_frame = 10;
    auto report = stop_recording(std::move(*recorder));
    ASSERT_TRUE(report.has_value()) << report.error();
    fs::path track = temp_.path() / "it's $(here).narration.wav";
    EXPECT_TRUE(fs::exists(track));
    std::string folder = temp_.path().string();
    EXPECT_EQ(
        quvo::json_write(*report->find("audio")),
        quvo::json_write(
            quvo::json_parse(
                R"({"track": ")" + track.string() + R"(", "mux_command": "ffmpeg -i ')" + folder +
                R"(/it'\\''s $(here).mp4' -i ')" + folder +
                R"(/it'\\''s $(here).narration.wav' -map 0:v -map 1:a -c:v copy -af loudnorm=I=-16:TP=-1.5:LRA=11,aresample=48000 -c:a aac -b:a 160k -ac 2 -shortest narrated.mp4"})")
                .value()));
    std::vector<std::string> keys;
    for (const auto &member : report->as_object())
        keys.push_back(member.key);
    // No narration texts were given, so there is no subtitles or narration entry.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"frames", "fps", "seconds", "width", "height", "distinct_frames",
                                        "digest", "audio", "frames_folder", "frames_written", "make_video"}));
    EXPECT_FALSE(fs::exists(log_)); // nothing was run
}

} // namespace
} // namespace kolvane
