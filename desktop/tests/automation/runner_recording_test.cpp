// The runner while recording (frames counted, nothing written): start and stop, holds, typing, the
// recording-only kinds, bringing an input into view, and a recording still running when the script ends.
#include "automation/runner.hpp"

#include "runner_drive.hpp"

#include <gtest/gtest.h>

// Fontconfig keeps process-wide caches that it never frees; they are not leaks of this code.
extern "C" const char *__lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace kolvane {
namespace {

using namespace kolvane::testing;
using quvo::Json;

Action held(ActionKind kind, float hold) {
    return Action{std::move(kind), hold, true};
}

template <class Port> void run_to_end(Drive<Port> &drive, int limit = 2000) {
    for (int i = 0; i < limit && !drive.done(); ++i)
        drive.frame();
}

// Video time moves by the frames each step adds, never by wall time.
TEST(RecordingSteps, StartHoldCaptionStop) {
    Drive drive(script_setup({step(ActionKind::RecordStart{"", 30}), step(ActionKind::Wait{1000}),
                              step(ActionKind::Caption{"Hi", 2.0f}), step(ActionKind::Chapter{"Two"}),
                              step(ActionKind::RecordStop{}), step(ActionKind::Wait{0})}));
    drive.answer_pictures = {{640, 480}};
    run_to_end(drive);
    ASSERT_EQ(drive.lines.size(), 7u);
    EXPECT_EQ(drive.lines[0],
              R"({"step":1,"action":"record start  30","ok":true,"recording":"","width":640,"height":480,)"
              R"("fps":30,"video_seconds":0.0})")
        << drive.lines[0];
    EXPECT_EQ(drive.lines[1], R"({"step":2,"action":"wait 1000","ok":true,"video_seconds":1.0})");
    // A caption queues its bar; its frames come with the next capture (or the stop).
    EXPECT_EQ(drive.line(2).find("ok")->as_bool(), true);
    EXPECT_EQ(drive.line(3).find("ok")->as_bool(), true);
    Json stop = drive.line(4);
    EXPECT_EQ(keys(stop), (std::vector<std::string>{"step", "action", "ok", "recording"}));
    const Json &report = *stop.find("recording");
    EXPECT_EQ(keys(report), (std::vector<std::string>{"frames", "fps", "seconds", "width", "height",
                                                      "distinct_frames", "digest"}));
    EXPECT_EQ(keys(drive.line(5)), (std::vector<std::string>{"step", "action", "ok"}));
    EXPECT_EQ(drive.lines[6], R"({"done":true,"steps":6,"ok":true})");
}

// Narration while recording goes through the speech step: with speech impossible the text still takes
// its estimated time, the line says why it was silent, and a blocking narration holds the video.
TEST(RecordingSteps, NarrationWithoutSpeech) {
    RunnerSetup setup = script_setup({step(ActionKind::RecordStart{"", 30}),
                                      step(ActionKind::Narrate{"one two three four five", std::nullopt, true}),
                                      step(ActionKind::Title{"Hello", "", "spoken title", std::nullopt,
                                                             std::nullopt}),
                                      step(ActionKind::RecordStop{})});
    setup.narration.command.reset();
    setup.narration.problem = "no speech program here";
    Drive drive(std::move(setup));
    drive.answer_pictures = {{640, 480}};
    run_to_end(drive);
    ASSERT_EQ(drive.lines.size(), 5u);
    Json narrate = drive.line(1);
    EXPECT_TRUE(narrate.find("ok")->as_bool()) << drive.lines[1];
    ASSERT_NE(narrate.find("seconds"), nullptr) << drive.lines[1];
    EXPECT_GT(*narrate.find("seconds")->as_double(), 0.0);
    EXPECT_NE(narrate.find("note"), nullptr) << drive.lines[1];
    EXPECT_GT(*narrate.find("video_seconds")->as_double(), 0.0) << drive.lines[1];
    EXPECT_TRUE(drive.line(2).find("ok")->as_bool()) << drive.lines[2];
    EXPECT_NE(drive.line(2).find("note"), nullptr) << drive.lines[2];
}

// A second start fails; the script ends there and the running recording is stopped on a line of its own.
TEST(RecordingSteps, SecondStartFailsAndTheEndStopsTheRecording) {
    Drive drive(script_setup({step(ActionKind::RecordStart{"", std::nullopt}), step(ActionKind::Wait{500}),
                              step(ActionKind::RecordStart{"", std::nullopt}), step(ActionKind::Home{})}));
    drive.answer_pictures = {{320, 200}};
    run_to_end(drive);
    ASSERT_EQ(drive.lines.size(), 5u);
    Json second = drive.line(2);
    EXPECT_EQ(second.find("error")->as_string(), "a recording is running already (record stop first)");
    EXPECT_EQ(second.find("video_seconds")->number_text(), "0.5");
    Json stop = drive.line(3);
    EXPECT_EQ(keys(stop), (std::vector<std::string>{"action", "ok", "recording"}));
    EXPECT_EQ(stop.find("action")->as_string(), "record stop");
    EXPECT_EQ(stop.find("recording")->find("frames")->number_text(), "15");
    EXPECT_EQ(drive.lines[4], R"({"done":true,"steps":3,"ok":false})");
    EXPECT_FALSE(drive.runner->recorder);
}

// A video name with a NUL is refused before anything records (the system would cut the name there).
TEST(RecordingSteps, NulInTheVideoNameRefused) {
    Drive drive(script_setup({step(ActionKind::RecordStart{std::string("nul") + '\0' + "byte.mp4", std::nullopt})}));
    drive.answer_pictures = {{320, 200}};
    run_to_end(drive);
    ASSERT_GE(drive.lines.size(), 1u);
    EXPECT_EQ(drive.line(0).find("error")->as_string(),
              std::string("could not record to nul") + '\0' + "byte.mp4: the file name contains a NUL character");
    EXPECT_FALSE(drive.runner->recorder);
}

// A search is typed in prefixes that together take 1.6 s of video, then runs as the search action.
TEST(RecordingSteps, TypingASearch) {
    Drive drive(script_setup(
        {step(ActionKind::RecordStart{"", 30}), held(ActionKind::Search{"low pass filter"}, 0)}));
    drive.answer_pictures = {{640, 400}};
    std::vector<std::string> typed;
    drive.before_frame = [&](App &app) {
        if (typed.empty() || typed.back() != app.search_text)
            typed.push_back(app.search_text);
    };
    run_to_end(drive);
    ASSERT_EQ(drive.lines.size(), 4u) << drive.lines.back();
    EXPECT_EQ(drive.line(2).find("action")->as_string(), "record stop");
    EXPECT_EQ(typed, (std::vector<std::string>{"", "low", "low pass", "low pass filter"}));
    Json search = drive.line(1);
    EXPECT_EQ(search.find("action")->as_string(), "search low pass filter");
    EXPECT_TRUE(search.find("results"));
    // 3 prefixes of round(30 × 1.6 / 3) = 16 frames; a hold of 0 adds none.
    EXPECT_EQ(search.find("video_seconds")->number_text(), "1.6");
}

// A set whose input row was not drawn first brings the row into view on 0.4 s of video, then runs once.
TEST(RecordingSteps, SetRevealsItsInputFirst) {
    Drive drive(script_setup(
        {step(ActionKind::RecordStart{"", 30}), held(ActionKind::Set{"FS", "8", std::nullopt}, 0)}));
    drive.answer_pictures = {{640, 400}};
    auto cap = std::make_unique<CapView>();
    InputField fs;
    fs.symbol = "fs";
    fs.unit_default = "1";
    cap->page.inputs.push_back(fs);
    drive.app.view = ViewCapability{std::move(cap)};
    std::optional<std::string> revealed;
    drive.before_frame = [&](App &app) {
        // The views' part: the inputs panel takes the request; no computation runs here.
        if (CapView *open = app.cap(); open && open->input_to_reveal)
            revealed = std::exchange(open->input_to_reveal, std::nullopt);
        app.edit_time.reset();
    };
    run_to_end(drive);
    EXPECT_EQ(revealed, std::optional<std::string>("fs"));
    ASSERT_EQ(drive.lines.size(), 4u);
    Json set = drive.line(1);
    EXPECT_EQ(set.find("step")->number_text(), "2");
    EXPECT_EQ(set.find("ok")->as_bool(), true) << drive.lines[1];
    EXPECT_EQ(set.find("video_seconds")->number_text(), "0.4");
    EXPECT_EQ(drive.lines[3], R"({"done":true,"steps":2,"ok":true})");
}

// Without the region on screen a zoom or highlight fails with the region message; without one zoom backs out.
TEST(RecordingSteps, ZoomAndHighlightRegions) {
    Drive drive(
        script_setup({step(ActionKind::RecordStart{"", 10}), step(ActionKind::Zoom{"0,0,320,200", 1.0f}),
                      step(ActionKind::Zoom{std::nullopt, std::nullopt}),
                      step(ActionKind::Highlight{"answer", std::nullopt})}));
    drive.answer_pictures = {{640, 400}};
    run_to_end(drive);
    ASSERT_EQ(drive.lines.size(), 6u);
    EXPECT_EQ(drive.line(1).find("video_seconds")->number_text(), "1.0");
    EXPECT_EQ(drive.line(2).find("video_seconds")->number_text(), "1.9"); // 0.9 s by default
    EXPECT_TRUE(drive.line(3).find("error")->as_string().starts_with("no region \"answer\" on screen"));
}

} // namespace
} // namespace kolvane
