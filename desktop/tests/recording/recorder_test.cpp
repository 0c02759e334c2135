// The recorder's frame output: hashes, frame counts, the three sinks, the report and the command lines.
#include "recording/recorder.hpp"
#include "recording/stop.hpp"

#include "recording_fixture.hpp"
#include "shell/files.hpp"

#include <quvo/json.hpp>

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>

namespace kolvane {
namespace {

namespace fs = std::filesystem;
using namespace kolvane::testing;

// Frame hashes over whole words and the bytes left over (expected values from a python3 model).
TEST(FrameHash, MatchesTheReferenceModel) {
    struct Row {
        std::vector<std::uint8_t> bytes;
        std::uint64_t hash;
    };
    // Lengths of 0, 1, 8, 11 and 16 bytes: nothing, one odd byte, and lengths that are and are not
    // multiples of eight. The 255s show whether a byte is widened without a sign. A change in the
    // hash would also change the digests in reports, as digest_update takes it in.
    const Row rows[] = {
        {{}, 0x9e3779b97f4a7c15ull},
        {{1}, 0x22bfeb334b90d7afull},
        {{0, 1, 2, 3, 4, 5, 6, 7}, 0x7d17964c23cbca09ull},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0x161ec249af0811ccull},
        {std::vector<std::uint8_t>(16, 255), 0xcb5f8300b51309b3ull},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.bytes.size());
        EXPECT_EQ(frame_hash(row.bytes), row.hash);
    }
}

TEST(FramesForSeconds, RoundsHalvesAwayAndSaturates) {
    struct Row {
        std::uint32_t fps;
        float seconds;
        std::uint64_t frames;
    };
    // 0.35 as a float lies just below 0.35, and times 30 it is 10.4999998; rounded to float the
    // product becomes 10.5 and gives 11, so working in double would break this row. Negative times
    // and NaN give no frames. 120 * 1e30 is far beyond 64 bits, and converting such a float to an
    // integer is undefined in C++, so it has to be capped first.
    const Row rows[] = {
        {30, 1.0f, 30},
        {30, 0.05f, 2}, // 1.5
        {30, 0.25f, 8}, // 7.5
        {30, 0.35f, 11},
        {30, 0.7f, 21},
        {30, 0.0f, 0},
        {30, -1.0f, 0},
        {30, std::numeric_limits<float>::quiet_NaN(), 0},
        {120, 1e30f, std::numeric_limits<std::uint64_t>::max()},
        {120, std::numeric_limits<float>::infinity(), std::numeric_limits<std::uint64_t>::max()},
        {10, 0.04f, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(::testing::Message() << row.fps << " fps, " << row.seconds << " s");
        EXPECT_EQ(frames_for_seconds(row.fps, row.seconds), row.frames);
    }
}

// A grey frame of exactly the size the recorder takes, width * height * 4 bytes; emit_frame
// refuses a shorter one.
std::vector<std::uint8_t> frame_of(const Recorder &recorder, std::uint8_t shade) {
    return solid_picture(recorder.width, recorder.height, shade, shade, shade).pixels;
}

std::expected<Recorder, std::string> files_recorder(const fs::path &video, std::uint32_t fps = 30) {
    // Frame files are asked for, so the ffmpeg found does not matter; naming one saves running it.
    EnvSetting named("KOLVANE_FFMPEG", "/bin/true");
    RecordingStart start;
    start.video = video;
    start.fps = fps;
    start.frames = true;
    return start_recording(start, solid_picture(640, 480, 1, 2, 3));
}

// A still screen becomes one PNG and a list entry with a duration.
TEST(FilesSink, StillScreenIsOneFileWithADuration) {
    TempFolder temp;
    auto recorder = files_recorder(temp.path() / "demo.mp4");
    ASSERT_TRUE(recorder.has_value()) << recorder.error();
    for (int i = 0; i < 90; ++i)
        ASSERT_TRUE(emit_frame(*recorder, frame_of(*recorder, 9), "same"));
    auto report = stop_recording(std::move(*recorder));
    ASSERT_TRUE(report.has_value()) << report.error();

    fs::path folder = temp.path() / "demo_frames";
    // The length of a run is known only when it ends, so the last duration is read after the stop:
    // 90 frames at 30 fps are 3 s. The file is named a second time because ffmpeg's concat reader
    // would otherwise not honour the duration of the last entry.
    EXPECT_EQ(read_text(folder / "frames.txt"),
              "ffconcat version 1.0\nfile 'f000001.png'\n\tduration 3.000000\nfile 'f000001.png'\n");
    EXPECT_TRUE(fs::exists(folder / "f000001.png"));
    EXPECT_FALSE(fs::exists(folder / "f000002.png"));
    EXPECT_EQ(report->find("frames")->as_i64(), 90);
    EXPECT_EQ(report->find("distinct_frames")->as_i64(), 1);
    EXPECT_EQ(report->find("frames_written")->as_i64(), 1);
    EXPECT_EQ(report->find("seconds")->as_double(), 3.0);
    // A whole number of seconds keeps its .0 in the text; the comma in the pattern rules out
    // further digits.
    EXPECT_NE(quvo::json_write(*report).find("\"seconds\":3.0,"), std::string::npos);
    EXPECT_EQ(report->find("frames_folder")->as_string(), folder.string());
    EXPECT_EQ(report->find("file"), nullptr);
}

// Runs of equal frames become one file each; a frame that comes back after another is written again.
TEST(FilesSink, RunsOfFramesAndTheReportKeys) {
    TempFolder temp;
    auto recorder = files_recorder(temp.path() / "runs.mp4", 10);
    ASSERT_TRUE(recorder.has_value()) << recorder.error();
    // At 10 fps the runs last 0.3, 0.1 and 0.2 s. Within a run each frame has its own key, such as
    // 1/0 and 1/1, so equal neighbours have to be recognised by their pixels. The third run
    // repeats keys of the first and is still written again: only the frame just before counts.
    const std::pair<std::uint8_t, int> runs[] = {{1, 3}, {2, 1}, {1, 2}};
    for (auto [shade, count] : runs)
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(emit_frame(*recorder, frame_of(*recorder, shade),
                                   std::to_string(shade) + "/" + std::to_string(i)));
    auto report = stop_recording(std::move(*recorder));
    ASSERT_TRUE(report.has_value()) << report.error();
    EXPECT_EQ(read_text(temp.path() / "runs_frames" / "frames.txt"),
              "ffconcat version 1.0\nfile 'f000001.png'\n\tduration 0.300000\nfile 'f000002.png'\n"
              "\tduration 0.100000\nfile 'f000003.png'\n\tduration 0.200000\nfile 'f000003.png'\n");
    // Two pictures, yet three distinct frames: the count goes up at each change, not once for each
    // picture.
    EXPECT_EQ(report->find("distinct_frames")->as_i64(), 3);
    EXPECT_EQ(report->find("frames_written")->as_i64(), 3);
    std::vector<std::string> keys;
    for (const auto &member : report->as_object())
        keys.push_back(member.key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"frames", "fps", "seconds", "width", "height", "distinct_frames",
                                        "digest", "frames_folder", "frames_written", "make_video"}));
}

// A stop straight after the start still gives the video one frame of the current picture.
TEST(FilesSink, StopRightAfterStartWritesOneFrame) {
    TempFolder temp;
    auto recorder = files_recorder(temp.path() / "empty.mp4");
    ASSERT_TRUE(recorder.has_value());
    auto report = stop_recording(std::move(*recorder));
    ASSERT_TRUE(report.has_value()) << report.error();
    EXPECT_EQ(report->find("frames")->as_i64(), 1);
    EXPECT_TRUE(fs::exists(temp.path() / "empty_frames" / "f000001.png"));
}

TEST(FilesSink, WithoutFfmpegTheReportSaysSo) {
    TempFolder temp;
    // Both ways to ffmpeg are shut: the override is unset, and PATH names a folder that holds no
    // ffmpeg.
    EnvSetting no_override("KOLVANE_FFMPEG", std::nullopt);
    EnvSetting empty_path("PATH", temp.path().string());
    RecordingStart start;
    start.video = temp.path() / "out" / "talk.mp4";
    auto recorder = start_recording(start, solid_picture(8, 6, 0, 0, 0));
    ASSERT_TRUE(recorder.has_value()) << recorder.error();
    // Frames were not asked for: without an encoder the recorder falls back to files, and the note
    // in the report says so.
    EXPECT_TRUE(std::holds_alternative<FilesSink>(recorder->sink));
    auto report = stop_recording(std::move(*recorder));
    ASSERT_TRUE(report.has_value()) << report.error();
    ASSERT_NE(report->find("note"), nullptr);
    EXPECT_EQ(report->find("note")->as_string(),
              "ffmpeg was not found: the frames and frames.txt are written; run make_video in that folder");
    EXPECT_TRUE(fs::exists(temp.path() / "out" / "talk_frames" / "frames.txt"));
}

TEST(FilesSink, FailuresAreMessages) {
    TempFolder temp;
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // used. A regular file in the place of a folder fails for every user, root included, which a
    // folder without write permission would not.
    std::ofstream(temp.path() / "plain-file") << "x";
    auto blocked = files_recorder(temp.path() / "plain-file" / "v.mp4");
    ASSERT_FALSE(blocked.has_value());
    EXPECT_TRUE(blocked.error().starts_with("could not make " +
                                            (temp.path() / "plain-file" / "v_frames").string() + ": "))
        << blocked.error();

    auto recorder = files_recorder(temp.path() / "short.mp4");
    ASSERT_TRUE(recorder.has_value());
    // 100 bytes in place of 640 * 480 * 4 = 1,228,800. The check comes before any counting: the
    // clock stays at 0, and the next frame is still f000001.png.
    auto refused = emit_frame(*recorder, std::vector<std::uint8_t>(100), "short");
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error(), "frame size");
    EXPECT_EQ(recorder->video_clock, 0u);

    fs::remove_all(temp.path() / "short_frames");
    auto unwritable = emit_frame(*recorder, frame_of(*recorder, 5), "gone");
    ASSERT_FALSE(unwritable.has_value());
    EXPECT_TRUE(unwritable.error().starts_with("could not write f000001.png: ")) << unwritable.error();
}

// A frame file that cannot be written whole fails the frame with the system's reason and leaves no file.
TEST(FilesSink, FullDiskFailsTheFrame) {
    TempFolder temp;
    auto recorder = files_recorder(temp.path() / "full.mp4");
    ASSERT_TRUE(recorder.has_value());
    // File writes fail with the given error number until it is set to 0. The reset must come
    // before the first ASSERT, which leaves the test on failure and would hand the failing writes
    // to the tests that follow.
    fail_file_writes_for_tests(ENOSPC);
    auto full = emit_frame(*recorder, frame_of(*recorder, 5), "full");
    fail_file_writes_for_tests(0);
    ASSERT_FALSE(full.has_value());
    EXPECT_EQ(full.error(), "could not write f000001.png: No space left on device");
    EXPECT_TRUE(fs::is_empty(temp.path() / "full_frames"));
}

// Gives the stop's report, or an empty Json if the stop failed. n counts frames across all runs:
// it is the key, so no key repeats, and it is what poke refers to. With {1, 50} and {2, 50}, a
// poke of 70 hits the 21st frame of the second run.
quvo::Json discard_run(const std::vector<std::pair<std::uint8_t, int>> &runs,
                       std::optional<std::size_t> poke = {}) {
    Recorder recorder = discard_recorder();
    int n = 0;
    for (auto [shade, count] : runs)
        for (int i = 0; i < count; ++i, ++n) {
            auto pixels = frame_of(recorder, shade);
            // Flips one bit of one byte, the smallest change there is. The frame has to be longer
            // than 1000 bytes for this.
            if (poke && *poke == static_cast<std::size_t>(n))
                pixels[1000] ^= 1;
            EXPECT_TRUE(emit_frame(recorder, std::move(pixels), std::to_string(n)));
        }
    auto report = stop_recording(std::move(recorder));
    EXPECT_TRUE(report.has_value());
    return report.value_or(quvo::Json());
}

// Without a file nothing is written; the digest follows the pixels and their order only.
TEST(DiscardSink, ReportsTheSevenKeysAndAStableDigest) {
    auto first = discard_run({{1, 50}, {2, 50}});
    EXPECT_EQ(quvo::json_write(first).find("frames_folder"), std::string::npos);
    std::vector<std::string> keys;
    for (const auto &member : first.as_object())
        keys.push_back(member.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"frames", "fps", "seconds", "width", "height",
                                              "distinct_frames", "digest"}));
    EXPECT_EQ(first.find("frames")->as_i64(), 100);
    // 100 / 30 = 3.3333, of which the report keeps three decimals.
    EXPECT_EQ(first.find("seconds")->as_double(), 3.333);
    EXPECT_EQ(first.find("distinct_frames")->as_i64(), 2);
    EXPECT_EQ(first.find("digest")->as_string().size(), 16u);

    // A second recorder fed the same frames agrees; one bit changed in frame 70, or the two runs
    // swapped, gives another digest.
    EXPECT_EQ(discard_run({{1, 50}, {2, 50}}).find("digest")->as_string(), first.find("digest")->as_string());
    EXPECT_NE(discard_run({{1, 50}, {2, 50}}, 70).find("digest")->as_string(),
              first.find("digest")->as_string());
    EXPECT_NE(discard_run({{2, 50}, {1, 50}}).find("digest")->as_string(), first.find("digest")->as_string());
}

// The digest takes one hash per frame; a frame repeated by its key adds its first hash again.
TEST(DiscardSink, EqualKeysReuseTheHash) {
    Recorder recorder = discard_recorder(2, 2);
    auto red = solid_picture(2, 2, 10, 20, 30).pixels;
    ASSERT_TRUE(emit_frame(recorder, red, "k"));
    // Other pixels under the key of the frame before: they are not hashed, so a caller must change
    // the key whenever the picture changes.
    ASSERT_TRUE(emit_frame(recorder, solid_picture(2, 2, 99, 99, 99).pixels, "k"));
    // Has to equal the digest a fresh recorder starts with. Two rounds with the hash of red
    // follow, one for each frame sent.
    std::uint64_t expected = 0xcbf29ce484222325ull;
    for (int i = 0; i < 2; ++i)
        expected = digest_update(expected, frame_hash(red));
    EXPECT_EQ(recorder.digest, expected);
    EXPECT_EQ(recorder.distinct_frames, 1u);
    EXPECT_EQ(recorder.video_clock, 2u);
}

TEST(Recorder, StartAndKeptPicturesAreOpaque) {
    RecordingStart start;
    // A rate of 0 is raised to 1, as the length in seconds is the frame count divided by it.
    start.fps = 0;
    auto slowest = start_recording(start, solid_picture(3, 2, 1, 2, 3));
    ASSERT_TRUE(slowest.has_value());
    EXPECT_EQ(slowest->fps, 1u);

    start.fps = 12;
    start.dark = true;
    // The last argument is the alpha value: the pixels go in fully transparent, and byte 3, the
    // alpha of the first pixel, comes out as 255.
    auto recorder = start_recording(start, solid_picture(3, 2, 1, 2, 3, 0));
    ASSERT_TRUE(recorder.has_value());
    EXPECT_EQ(recorder->fps, 12u);
    EXPECT_EQ(recorder->picture.pixels[3], 255);
    EXPECT_EQ(recorder->picture_serial, 1u);
    EXPECT_TRUE(recorder->dark);
    EXPECT_EQ(recorder->zoom_view, (FracRect{0, 0, 1, 1}));
    EXPECT_TRUE(std::holds_alternative<DiscardSink>(recorder->sink));

    // A new picture ends a ring that is still running, but leaves one that has ended.
    recorder->highlight = Highlight{{0, 0, 1, 1}, 0, 5};
    keep_picture(*recorder, solid_picture(4, 4, 9, 9, 9, 7));
    EXPECT_EQ(recorder->picture.width, 4u);
    EXPECT_EQ(recorder->picture.pixels[7], 255);
    EXPECT_EQ(recorder->picture_serial, 2u);
    EXPECT_FALSE(recorder->highlight.has_value());

    recorder->highlight = Highlight{{0, 0, 1, 1}, 0, 0};
    keep_picture(*recorder, solid_picture(4, 4, 9, 9, 9));
    EXPECT_TRUE(recorder->highlight.has_value());
}

TEST(Recorder, ProbeTakesAnOverrideThatExists) {
    TempFolder temp;
    fs::path fake = temp.path() / "my-ffmpeg";
    // An empty file without execute permission is enough: the probe takes the override because it
    // exists, not because it runs.
    std::ofstream(fake) << "";
    {
        EnvSetting named("KOLVANE_FFMPEG", fake.string());
        EXPECT_EQ(probe_ffmpeg(), fake.string());
    }
    // The temp folder holds only my-ffmpeg, so a search of PATH finds nothing either, whatever is
    // installed on the machine.
    EnvSetting missing("KOLVANE_FFMPEG", (temp.path() / "nothing-here").string());
    EnvSetting path("PATH", temp.path().string());
    EXPECT_EQ(probe_ffmpeg(), std::nullopt);
}

// The pipe's command line: five groups in order, "-y" first, the video path last.
TEST(Recorder, FfmpegRecordArguments) {
    auto args = ffmpeg_record_arguments("ff", 641, 481, 25, "out/a b.mp4");
    // Options stand before the file they apply to: the first -pix_fmt describes the raw frames
    // read from standard input, the second the video. Standard input carries the frames and cannot
    // answer a question about overwriting, hence -y. The frames keep their odd size of 641x481;
    // the filter pads them to ceil(641 / 2) * 2 = 642 and 482, as yuv420p needs even sides here.
    // The path is one argument, blank included, since no shell reads it.
    const std::vector<std::string> expected = {"ff",
                                               "-y",
                                               "-hide_banner",
                                               "-loglevel",
                                               "error",
                                               "-f",
                                               "rawvideo",
                                               "-pix_fmt",
                                               "rgba",
                                               "-s",
                                               "641x481",
                                               "-framerate",
                                               "25",
                                               "-i",
                                               "-",
                                               "-vf",
                                               "pad=ceil(iw/2)*2:ceil(ih/2)*2",
                                               "-c:v",
                                               "libx264",
                                               "-preset",
                                               "medium",
                                               "-crf",
                                               "18",
                                               "-pix_fmt",
                                               "yuv420p",
                                               "-movflags",
                                               "+faststart",
                                               "-map_metadata",
                                               "-1",
                                               "-fflags",
                                               "+bitexact",
                                               "-flags:v",
                                               "+bitexact",
                                               "out/a b.mp4"};
    EXPECT_EQ(args, expected);
}

// An encoder that quits before taking the frames makes the step fail, not the program die of SIGPIPE.
TEST(PipeSink, EncoderThatQuitsGivesAMessage) {
    EnvSetting named("KOLVANE_FFMPEG", "/bin/true");
    TempFolder temp;
    RecordingStart start;
    start.video = temp.path() / "v.unknown";
    auto recorder = start_recording(start, solid_picture(640, 480, 0, 0, 0));
    ASSERT_TRUE(recorder.has_value()) << recorder.error();
    ASSERT_TRUE(std::holds_alternative<PipeSink>(recorder->sink));
    // A default value holds success, so the loop starts, and it ends at the first refused frame.
    // Several tries are allowed because the encoder may not have quit yet when the first frame is
    // sent.
    std::expected<void, std::string> sent;
    for (int i = 0; i < 20 && sent; ++i)
        sent = emit_frame(*recorder, frame_of(*recorder, 1), std::to_string(i));
    ASSERT_FALSE(sent.has_value());
    EXPECT_TRUE(sent.error().starts_with("ffmpeg stopped taking frames: ")) << sent.error();
}

// One frame recorded into temp/v.mp4 through the given encoder script, then the stop's report.
std::expected<quvo::Json, std::string> stop_after_one_frame(const TempFolder &temp, const std::string &encoder) {
    fs::path script = temp.path() / "encoder";
    // Linux refuses to run a file that is open for writing, so the stream has to be closed before
    // the script is started; an unnamed one closes with the statement.
    std::ofstream(script) << encoder;
    fs::permissions(script, fs::perms::owner_all);
    EnvSetting named("KOLVANE_FFMPEG", script.string());
    RecordingStart start;
    start.video = temp.path() / "v.mp4";
    auto recorder = start_recording(start, solid_picture(16, 16, 0, 0, 0));
    if (!recorder)
        return std::unexpected("could not start: " + recorder.error());
    EXPECT_TRUE(emit_frame(*recorder, frame_of(*recorder, 1), "a"));
    return stop_recording(std::move(*recorder));
}

TEST(PipeSink, EncoderExitStatusFailsTheStop) {
    TempFolder temp;
    // cat takes the whole input first, so the failure shows only at the stop, through the exit
    // status.
    auto stopped = stop_after_one_frame(temp, "#!/bin/sh\ncat >/dev/null\nexit 3\n");
    ASSERT_FALSE(stopped.has_value());
    EXPECT_EQ(stopped.error(),
              "ffmpeg could not write " + (temp.path() / "v.mp4").string() + " (exit status: 3)");
}

// An encoder that ends well but leaves no video under its name (the file removed while it wrote, or
// something else in its place) fails the stop, naming the file.
TEST(PipeSink, EncoderThatLeavesNoVideoFailsTheStop) {
    struct Case {
        const char *name;
        const char *encoder;
        const char *reason;
    };
    // An MP4 file is a row of boxes, each led by a four-byte size, highest byte first, and a
    // four-letter type. \000\000\000\010 is 8, a box that is only its header. The free box is
    // whole but is no moov. Raw pixels of shade 1 begin 1, 1, 1, 255, which reads as a size of
    // 16,843,263 in a file of 1024 bytes. The mdat box claims 256 bytes and has 8.
    const Case cases[] = {
        {"file removed", "#!/bin/sh\nfor a; do last=$a; done\ncat > \"$last\"\nrm \"$last\"\n",
         "No such file or directory"},
        {"a folder in its place",
         "#!/bin/sh\nfor a; do last=$a; done\ncat >/dev/null\nrm \"$last\"\nmkdir \"$last\"\n",
         "it is not a regular file"},
        {"a video without its index",
         "#!/bin/sh\nfor a; do last=$a; done\ncat >/dev/null\nprintf '\\000\\000\\000\\010free' > "
         "\"$last\"\n",
         "the video has no index (moov)"},
        {"raw bytes that are no MP4", "#!/bin/sh\nfor a; do last=$a; done\ncat > \"$last\"\n",
         "the video is cut off"},
        {"a box that runs past the end",
         "#!/bin/sh\nfor a; do last=$a; done\ncat >/dev/null\nprintf "
         "'\\000\\000\\000\\010moov\\000\\000\\001\\000mdat' > "
         "\"$last\"\n",
         "the video is cut off"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        auto stopped = stop_after_one_frame(temp, c.encoder);
        ASSERT_FALSE(stopped.has_value());
        // The scripts get a working name as their last argument, but the message names the video
        // that was asked for.
        EXPECT_EQ(stopped.error(), "ffmpeg could not write " + (temp.path() / "v.mp4").string() + ": " + c.reason);
        EXPECT_FALSE(fs::exists(temp.path() / "v.mp4"));
        EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), {}), 1) << "only the encoder stays";
    }
}

// An encoder that writes an 8-byte index box and nothing else: a whole MP4 file as far as the stop can tell.
const char *const kWholeMp4Encoder =
    "#!/bin/sh\nfor a; do last=$a; done\ncat >/dev/null\nprintf '\\000\\000\\000\\010moov' > \"$last\"\n";

// No recording writes through a link: a link at the video's name or at its frames folder, or a folder of
// its name that leads out of the output folder, is refused at the start before anything is written; a link
// inside the output folder is followed.
TEST(RecorderPaths, LinksAreNeverWrittenThrough) {
    struct Case {
        const char *name;
        const char *video;
        bool frames;
        const char *refused; // the name in the message, or nothing when the recording is made
        const char *reason;
    };
    // out-link/../v.mp4 looks like out/v.mp4, but the system follows the link first and arrives at
    // outside/v.mp4, so names cannot be judged as text. The folder deeper does not exist, and
    // making it would already write outside. With frames a link at v.mp4 is refused even though
    // the frames go elsewhere, while w.mp4 itself is free and only its frames folder leads out.
    const Case cases[] = {
        {"link at the video's name", "v.mp4", false, "v.mp4", "it is a symbolic link, which is not followed"},
        {"link at the name, frames sink", "v.mp4", true, "v.mp4",
         "it is a symbolic link, which is not followed"},
        {"folder leading out", "out-link/v.mp4", false, "out-link/v.mp4",
         "a folder of the name is a symbolic link that leads out of {out}"},
        {"folder leading out, deeper", "out-link/deeper/v.mp4", false, "out-link/deeper/v.mp4",
         "a folder of the name is a symbolic link that leads out of {out}"},
        {"back out through a link", "out-link/../v.mp4", false, "out-link/../v.mp4",
         "a folder of the name is a symbolic link that leads out of {out}"},
        {"frames folder leading out", "w.mp4", true, "w_frames/frames.txt",
         "a folder of the name is a symbolic link that leads out of {out}"},
        {"folder inside the output folder", "in-link/v.mp4", false, nullptr, nullptr},
        {"frames inside the output folder", "in-link/v.mp4", true, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        // outside holds just target.mp4 and deep. Four links lie in out: v.mp4 to the target,
        // out-link to deep, w_frames to outside itself, and in-link to real, which stays within
        // out.
        const fs::path out = temp.path() / "out", outside = temp.path() / "outside";
        fs::create_directories(out / "real");
        fs::create_directories(outside / "deep");
        std::ofstream(outside / "target.mp4") << "keep";
        fs::create_symlink(outside / "target.mp4", out / "v.mp4");
        fs::create_symlink(outside / "deep", out / "out-link");
        fs::create_symlink(outside, out / "w_frames");
        fs::create_symlink(out / "real", out / "in-link");
        fs::path encoder = temp.path() / "encoder";
        std::ofstream(encoder) << kWholeMp4Encoder;
        fs::permissions(encoder, fs::perms::owner_all);
        EnvSetting named("KOLVANE_FFMPEG", encoder.string());

        RecordingStart start;
        start.video = out / c.video;
        start.frames = c.frames;
        start.out_folder = out;
        auto recorder = start_recording(start, solid_picture(16, 16, 0, 0, 0));
        if (c.refused) {
            ASSERT_FALSE(recorder.has_value());
            std::string reason = c.reason;
            // The temp folder's name is known only at run time, so the table holds a mark of five
            // characters for it.
            if (auto at = reason.find("{out}"); at != std::string::npos)
                reason.replace(at, 5, out.string());
            EXPECT_EQ(recorder.error(), "could not write " + (out / c.refused).string() + ": " + reason);
        } else {
            ASSERT_TRUE(recorder.has_value()) << recorder.error();
            ASSERT_TRUE(emit_frame(*recorder, frame_of(*recorder, 1), "a"));
            auto report = stop_recording(std::move(*recorder));
            ASSERT_TRUE(report.has_value()) << report.error();
            EXPECT_TRUE(fs::exists(out / "real" / (c.frames ? "v_frames/frames.txt" : "v.mp4")));
        }
        // Checked for refused and accepted rows alike; a new file or folder anywhere under outside
        // would raise the count of 2.
        EXPECT_EQ(read_text(outside / "target.mp4"), "keep");
        EXPECT_EQ(std::distance(fs::recursive_directory_iterator(outside), {}), 2)
            << "target.mp4 and deep alone";
    }
}

// A link put at the video's name while ffmpeg writes is replaced by the video at the stop, not written
// through: ffmpeg writes a name of the recorder's own, renamed when the video is whole.
TEST(RecorderPaths, LinkPlantedWhileRecordingIsReplaced) {
    TempFolder temp;
    fs::path encoder = temp.path() / "encoder";
    std::ofstream(encoder) << kWholeMp4Encoder;
    fs::permissions(encoder, fs::perms::owner_all);
    EnvSetting named("KOLVANE_FFMPEG", encoder.string());
    std::ofstream(temp.path() / "target") << "keep";
    RecordingStart start;
    start.video = temp.path() / "v.mp4";
    start.out_folder = temp.path();
    auto recorder = start_recording(start, solid_picture(16, 16, 0, 0, 0));
    ASSERT_TRUE(recorder.has_value()) << recorder.error();
    EXPECT_FALSE(fs::exists(start.video)); // the name appears only with the whole video
    ASSERT_TRUE(emit_frame(*recorder, frame_of(*recorder, 1), "a"));
    // This call throws if the name is taken, so the video must still be under its working name. At
    // the stop the rename replaces the link itself, and the file it points to keeps its text.
    fs::create_symlink(temp.path() / "target", start.video);
    auto report = stop_recording(std::move(*recorder));
    ASSERT_TRUE(report.has_value()) << report.error();
    EXPECT_FALSE(fs::is_symlink(start.video));
    EXPECT_EQ(read_text(start.video), std::string("\0\0\0\x08moov", 8));
    EXPECT_EQ(read_text(temp.path() / "target"), "keep");
}

// A fake encoder that copies its input to the video path, so the bytes ffmpeg would get can be read.
fs::path copying_encoder(const fs::path &folder) {
    fs::path script = folder / "encoder";
    std::ofstream(script) << "#!/bin/sh\nfor a; do last=$a; done\ncat > \"$last\"\n";
    fs::permissions(script, fs::perms::owner_all);
    return script;
}

TEST(PipeSink, SendsWholeFramesAndFinishesWhenDropped) {
    TempFolder temp;
    EnvSetting named("KOLVANE_FFMPEG", copying_encoder(temp.path()).string());
    RecordingStart start;
    start.video = temp.path() / "raw.bin";
    {
        // The recorder lives only in this block, so its destructor has run before the file is
        // read.
        auto recorder = start_recording(start, solid_picture(16, 8, 0, 0, 0));
        ASSERT_TRUE(recorder.has_value()) << recorder.error();
        ASSERT_TRUE(emit_frame(*recorder, frame_of(*recorder, 7), "a"));
        // One byte short of the 512 that 16 by 8 pixels take. None of it may reach the encoder, as
        // a partial frame would shift the start of every later one.
        auto refused = emit_frame(*recorder, std::vector<std::uint8_t>(16 * 8 * 4 - 1), "b");
        ASSERT_FALSE(refused.has_value());
        EXPECT_EQ(refused.error(), "frame size");
        ASSERT_TRUE(emit_frame(*recorder, frame_of(*recorder, 9), "c"));
        EXPECT_EQ(recorder->video_clock, 2u);
    }
    // Dropped without a stop: the encoder saw the end of its input and wrote everything.
    std::string bytes = read_text(temp.path() / "raw.bin");
    // Two frames of 512 bytes; the refused one left nothing. Byte 3 is the alpha of the first
    // pixel, and the second frame starts at 512. The alpha is compared as a char because a plain
    // char may be signed, where 255 would not match.
    ASSERT_EQ(bytes.size(), 2u * 16 * 8 * 4);
    EXPECT_EQ(bytes[0], 7);
    EXPECT_EQ(bytes[3], '\xff');
    EXPECT_EQ(bytes[16 * 8 * 4], 9);
}

TEST(RecorderPaths, SideFilesStemsAndMessages) {
    struct Row {
        const char *video;
        const char *extension;
        const char *expected;
    };
    // Only the last extension is replaced, so demo.final.mp4 keeps its .final. A leading dot is
    // part of the name, as in std::filesystem. A path without a file name falls back to video.
    const Row rows[] = {
        {"out/demo.mp4", "srt", "out/demo.srt"},   {"out/demo.final.mp4", "vtt", "out/demo.final.vtt"},
        {"out/.hidden", "srt", "out/.hidden.srt"}, {"noext", "srt", "noext.srt"},
        {"out/", "srt", "out/video.srt"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.video);
        EXPECT_EQ(side_file_path(row.video, row.extension).string(), row.expected);
    }
    // The byte ff is never valid in UTF-8; it becomes the replacement character U+FFFD, the three
    // bytes EF BF BD.
    EXPECT_EQ(video_stem(fs::path(std::string("bad\xff.mp4"))), "bad\xEF\xBF\xBD");
    EXPECT_EQ(write_failed_message("a/b.png", "No space left on device"),
              "could not write a/b.png: No space left on device");
}

// The command is pasted into a shell: the file name must stay one literal word whatever it holds.
TEST(MakeVideo, QuotesTheFileNameForTheShell) {
    // Only demo.mp4 is left of the path, and frames.txt is named without a folder, so the command
    // has to be run inside the frames folder. It pads to even sides like the recorder's own
    // encoder.
    EXPECT_EQ(
        make_video_command(30, "out/demo.mp4"),
        "ffmpeg -f concat -safe 0 -i frames.txt -vf \"fps=30,pad=ceil(iw/2)*2:ceil(ih/2)*2\" -c:v libx264 "
        "-crf 18 -pix_fmt yuv420p -movflags +faststart 'demo.mp4'");
    EXPECT_TRUE(make_video_command(24, "").ends_with(" 'video.mp4'"));
    // Each name holds a character the shell acts on: a single quote, which ends the quoting, a
    // double quote, a command substitution in both spellings, and a semicolon that would start a
    // second command.
    const char *names[] = {"it's.mp4", "a\"b.mp4", "$(touch pwned).mp4", "`id`.mp4", "semi;colon.mp4"};
    for (const char *name : names) {
        SCOPED_TRACE(name);
        std::string command = make_video_command(30, fs::path("out") / name);
        // The file name follows the last option; 11 is the length of "+faststart " with its blank.
        std::string word = command.substr(command.rfind("+faststart ") + 11);
        // A real shell reads the word back. printf %s adds no newline, so the output has to equal
        // the name byte for byte.
        auto echoed = run_process({"/bin/sh", "-c", "printf %s " + word}, {});
        ASSERT_TRUE(echoed.has_value());
        EXPECT_EQ(echoed->output, name);
    }
}

} // namespace
} // namespace kolvane
