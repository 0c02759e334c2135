// A script that films the window on a virtual display: video time on the step lines, the report, the video.
#include "program_run.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace kolvane {
namespace {

using namespace kolvane::testing;

#ifdef KOLVANE_PROGRAM

const std::string kProgram = KOLVANE_PROGRAM;

TEST(RecordingRun, VideoOfTheWindow) {
    if (!run_process({"ffprobe", "-version"}, ProcessOptions{}))
        GTEST_SKIP() << "ffprobe is not installed";
    OutFolder out;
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
    for (std::size_t i = 0; i + 2 < run.lines.size(); ++i)
        EXPECT_TRUE(parsed(run.lines[i]).find("video_seconds")) << run.lines[i];
    quvo::Json stop = parsed(run.lines[7]);
    EXPECT_EQ(stop.find("action")->as_string(), "record stop");
    EXPECT_FALSE(stop.find("video_seconds"));
    const quvo::Json *report = stop.find("recording");
    ASSERT_TRUE(report) << run.lines[7];
    EXPECT_TRUE(report->find("file"));
    EXPECT_TRUE(report->find("digest"));
    EXPECT_EQ(run.lines.back(), R"({"done":true,"steps":8,"ok":true})");
    EXPECT_EQ(run.exit_code, 0) << run.error;

    // The video has the window's size, made even.
    quvo::Json state = parsed(file_text(out.path / "s.json"));
    double ppp = *state.pointer("/window/pixels_per_point")->as_double();
    long width = std::lround(*state.pointer("/window/width")->as_double() * ppp);
    long height = std::lround(*state.pointer("/window/height")->as_double() * ppp);
    auto probe = run_process({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                              "stream=width,height", "-of", "csv=p=0", (out.path / "rec.mp4").string()},
                             ProcessOptions{});
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->output,
              std::to_string(width + width % 2) + "," + std::to_string(height + height % 2) + "\n");
}

#else

TEST(RecordingRun, NeedsTheProgram) {
    GTEST_SKIP() << "built without the program";
}

#endif

} // namespace
} // namespace kolvane
