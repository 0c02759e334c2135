// A script that films the window on a virtual display: video time on the step lines, the report, the video.
#include "program_run.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace kolvane {
namespace {

using namespace kolvane::testing;

#ifdef KOLVANE_PROGRAM

// These tests let the program record its window to video and check the outcome from three sides:
// the JSON lines it prints, the files it writes, and what ffprobe reads from the video. Scripts
// and courses are written into an OutFolder or taken from the docs, and the program is started
// headless. A test is skipped when a tool it needs cannot be started. Without KOLVANE_PROGRAM the
// whole set is replaced by a single skipped test.
const std::string kProgram = KOLVANE_PROGRAM;

TEST(RecordingRun, VideoOfTheWindow) {
    // A result without a value means ffprobe could not be started; its exit status is not looked
    // at.
    if (!run_process({"ffprobe", "-version"}, ProcessOptions{}))
        GTEST_SKIP() << "ffprobe is not installed";
    OutFolder out;
    // The last step saves the window's state to s.json, which supplies the size the video is
    // compared with further down.
    auto script = out.write("rec.json", R"({
        "record": {"file": "rec.mp4", "fps": 10},
        "steps": [
            {"action": "search", "text": "aliasing"},
            {"action": "caption", "text": "Searching for aliasing", "seconds": 1},
            {"action": "title", "title": "Aliasing", "subtitle": "What folds back", "seconds": 1},
            {"action": "zoom", "region": "search_box", "seconds": 0.5},
            {"action": "highlight", "region": "search_box", "seconds": 0.5},
            {"action": "state", "file": "s.json"}
        ]
    })");
    ProgramRun run =
        run_program(kProgram, {"--headless", "--script", script.string(), "--out", out.path.string()});
    ASSERT_EQ(run.lines.size(), 9u) << run.error; // record start, six steps, record stop, done
    // Stops two short of the end: of nine lines, indexes 0 to 6 are the record start and the six
    // steps, which carry a video time. The record stop at index 7 and the closing line do not.
    for (std::size_t i = 0; i + 2 < run.lines.size(); ++i)
        EXPECT_TRUE(parsed(run.lines[i]).find("video_seconds")) << run.lines[i];
    quvo::Json stop = parsed(run.lines[7]);
    EXPECT_EQ(stop.find("action")->as_string(), "record stop");
    EXPECT_FALSE(stop.find("video_seconds"));
    const quvo::Json *report = stop.find("recording");
    ASSERT_TRUE(report) << run.lines[7];
    EXPECT_TRUE(report->find("file"));
    EXPECT_TRUE(report->find("digest"));
    // The count is 8 because starting and stopping the recording are counted along with the six
    // steps.
    EXPECT_EQ(run.lines.back(), R"({"done":true,"steps":8,"ok":true})");
    EXPECT_EQ(run.exit_code, 0) << run.error;

    // The video has the window's size, made even.
    quvo::Json state = parsed(file_text(out.path / "s.json"));
    double ppp = *state.pointer("/window/pixels_per_point")->as_double();
    // The state gives the size in points, so it is multiplied by the pixels per point and rounded
    // to whole pixels.
    long width = std::lround(*state.pointer("/window/width")->as_double() * ppp);
    long height = std::lround(*state.pointer("/window/height")->as_double() * ppp);
    // Asks for the first video stream's width and height as bare values, so the output is one line
    // such as "1280,800".
    auto probe = run_process({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                              "stream=width,height", "-of", "csv=p=0", (out.path / "rec.mp4").string()},
                             ProcessOptions{});
    ASSERT_TRUE(probe);
    // Adding the remainder of a division by two raises an odd size by one: 1281 becomes 1282, and
    // 1280 stays.
    EXPECT_EQ(probe->output,
              std::to_string(width + width % 2) + "," + std::to_string(height + height % 2) + "\n");
}

// The course the README names renders its lesson: video, thumbnail, contact sheet and metadata.
TEST(RecordingRun, TheDocsCourseRenders) {
    if (!run_process({"ffprobe", "-version"}, ProcessOptions{}))
        GTEST_SKIP() << "ffprobe is not installed";
    OutFolder out;
    const std::string course = std::string(KOLVANE_DOCS) + "/course.json";
    ProgramRun run = run_program(kProgram, {"--course", course, "--out", out.path.string(), "--headless"});
    ASSERT_EQ(run.exit_code, 0) << run.error;
    ASSERT_FALSE(run.lines.empty());
    // The last line closes the run, and its "done" must be true as well as the exit status being
    // 0.
    EXPECT_EQ(parsed(run.lines.back()).find("done")->as_bool(), true) << run.lines.back();
    // The lesson's files go into a folder named after the lesson, while course.json stands at the
    // top of the output folder.
    for (const char *file :
         {"aliasing/aliasing.mp4", "aliasing/aliasing.thumbnail.png", "aliasing/aliasing.contact.png",
          "aliasing/aliasing.metadata.json", "course.json"})
        EXPECT_TRUE(std::filesystem::exists(out.path / file)) << file;
}

// A narrated script: espeak-ng speaks into the video, which gains an AAC track, and the side files
// (subtitles, chapters, the narration script) are written beside it while the bare track is removed.
TEST(RecordingRun, NarratedVideo) {
    // The narration needs a speech program besides ffprobe, so the absence of either one skips the
    // test.
    if (!run_process({"ffprobe", "-version"}, ProcessOptions{}) ||
        !run_process({"espeak-ng", "--version"}, ProcessOptions{}))
        GTEST_SKIP() << "ffprobe or espeak-ng is not installed";
    OutFolder out;
    // The narration command is given as a list of arguments. "{wav}" marks the place of the sound
    // file to write, and --stdin makes espeak-ng read the words from its standard input.
    auto script = out.write("talk.json", R"({
        "record": {"file": "talk.mp4", "fps": 10},
        "narration": {"command": ["espeak-ng", "-w", "{wav}", "--stdin"]},
        "steps": [
            {"action": "chapter", "title": "Start"},
            {"action": "narrate", "text": "Sampling folds high tones down.", "caption": "Folding"},
            {"action": "chapter", "title": "Middle"},
            {"action": "wait", "ms": 300},
            {"action": "chapter", "title": "End"},
            {"action": "wait", "ms": 300}
        ]
    })");
    ProgramRun run =
        run_program(kProgram, {"--headless", "--script", script.string(), "--out", out.path.string()});
    ASSERT_FALSE(run.lines.empty()) << run.error;
    EXPECT_EQ(run.lines.back(), R"({"done":true,"steps":8,"ok":true})") << run.error;
    EXPECT_EQ(run.exit_code, 0) << run.error;
    // The record stop is the line before the closing one, and its report describes the sound
    // track.
    quvo::Json stop = parsed(run.lines[run.lines.size() - 2]);
    const quvo::Json *audio = stop.pointer("/recording/audio");
    ASSERT_TRUE(audio) << run.lines[run.lines.size() - 2];
    EXPECT_EQ(audio->find("codec")->as_string(), "aac");
    EXPECT_EQ(*audio->find("rate")->as_i64(), 48000);
    ASSERT_TRUE(audio->find("loudness_lufs"));
    // Only the kind of value is checked, since the measured loudness depends on the voice that is
    // installed.
    EXPECT_TRUE(audio->find("loudness_lufs")->is_number()) << run.lines[run.lines.size() - 2];

    auto probe = run_process({"ffprobe", "-v", "error", "-select_streams", "a:0", "-show_entries",
                              "stream=codec_name,sample_rate,channels", "-of", "csv=p=0",
                              (out.path / "talk.mp4").string()},
                             ProcessOptions{});
    ASSERT_TRUE(probe);
    // The values are codec, sample rate and channels: the finished track is stereo at 48000 Hz,
    // matching the rate in the report.
    EXPECT_EQ(probe->output, "aac,48000,2\n");
    for (const char *side : {"talk.srt", "talk.vtt", "talk.chapters.txt", "talk.narration.txt"})
        EXPECT_TRUE(std::filesystem::exists(out.path / side)) << side;
    EXPECT_FALSE(std::filesystem::exists(out.path / "talk.narration.wav"));
}

// A course named by its bare file name, run from its folder, with a relative pronunciation file: every
// lesson renders. Rendered twice, a lesson that shows figures after a zoom and a wait gives the same video
// byte for byte and the same digest: no frame depends on how fast the figures' pictures were made.
TEST(RecordingRun, BareCourseNameRendersTheSameVideoTwice) {
    if (!run_process({"ffprobe", "-version"}, ProcessOptions{}))
        GTEST_SKIP() << "ffprobe is not installed";
    OutFolder out;
    out.write("pron.json", R"({"DFT": "D F T"})");
    out.write("figures.json", R"({"steps": [
        "open signal_processing/alias_frequency",
        {"action": "zoom", "region": "answer", "seconds": 0.5},
        "zoom out",
        "enlarge 1",
        "wait 1s",
        "close",
        "figure 2",
        "wait 1s"
    ]})");
    // The course names both the pronunciation file and the lesson's script by bare file names, so
    // they have to be found from the course's own folder.
    out.write("course.json", R"({"course": "Twice", "defaults": {"record": {"fps": 10, "hold": 0.3},
        "narration": {"pronunciations": "pron.json"}}, "lessons": [{"id": "figures", "script": "figures.json"}]})");
    std::vector<std::string> digests;
    // Two output folders keep the renders apart, so the second cannot overwrite the first before
    // they are compared.
    for (const char *folder : {"one", "two"}) {
        SCOPED_TRACE(folder);
        ProcessOptions options;
        options.time_limit = std::chrono::minutes(3);
        options.working_directory = out.path.string();
        // Calls run_process directly because run_program() has no way to set the working
        // directory, which the bare course name depends on.
        auto run = run_process({kProgram, "--course", "course.json", "--out", folder, "--headless"}, options);
        ASSERT_TRUE(run);
        EXPECT_EQ(run->exit_code, 0) << run->output << run->error;
        // The first line of output reports the lesson. The text is cut at the first line end
        // because this call returns the output in one piece.
        const quvo::Json first = parsed(run->output.substr(0, run->output.find('\n')));
        ASSERT_TRUE(first.find("ok")->as_bool()) << run->output;
        // The digest is kept as JSON text, so two of them can be compared without regard to its
        // type. A failed ASSERT above leaves the test, so both entries exist when they are
        // compared.
        digests.push_back(quvo::json_write(*first.pointer("/result/digest")));
    }
    EXPECT_EQ(digests[0], digests[1]);
    const std::string video = file_text(out.path / "one/figures/figures.mp4");
    // A missing file also reads as empty, and two missing videos would otherwise pass as equal.
    EXPECT_FALSE(video.empty());
    // Compared inside EXPECT_TRUE so that a difference does not print the bytes of both videos.
    EXPECT_TRUE(video == file_text(out.path / "two/figures/figures.mp4"));
}

#else

// Leaves a visible skipped test in the results, so a build without the program does not look as if
// the recording had been tested.
TEST(RecordingRun, NeedsTheProgram) {
    GTEST_SKIP() << "built without the program";
}

#endif

} // namespace
} // namespace kolvane
