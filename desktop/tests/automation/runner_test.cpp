// The runner on a headless window with a clock the test moves: settling, pictures, step lines, the end of a
// script, control lines and commands in words.
#include "automation/runner.hpp"

#include "runner_drive.hpp"
#include "shell/files.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <sys/wait.h>

// Fontconfig keeps process-wide caches that it never frees; they are not leaks of this code.
extern "C" const char *__lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace kolvane {
namespace {

using namespace std::chrono_literals;
using namespace kolvane::testing;
using quvo::Json;

// A wait for idle ends on the first frame that has both six frames of waiting and 120 ms without business.
TEST(Settle, SixFramesAndAHundredTwentyMillisecondsIdle) {
    struct Row {
        const char *name;
        std::chrono::milliseconds step;
        int busy_frames; // the first settle frames see a question being read
        int ends_on;     // settle frame that prints the line
    };
    const Row rows[] = {
        {"slow frames: six frames decide", 50ms, 0, 6},
        {"fast frames: 120 ms decide", 10ms, 0, 12},
        {"busy, then 150 ms idle", 50ms, 5, 8},
        {"exactly 120 ms after the last busy frame", 40ms, 5, 8},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Drive drive(script_setup({step(ActionKind::WaitIdle{})}));
        drive.frame(row.step); // takes the action
        int frame = 0;
        while (drive.lines.empty() && frame < 200) {
            ++frame;
            drive.app.asking = frame <= row.busy_frames;
            drive.frame(row.step);
        }
        EXPECT_EQ(frame, row.ends_on);
        EXPECT_EQ(drive.lines.at(0), R"({"step":1,"action":"wait idle","ok":true})");
    }
}

TEST(Settle, BusyForMoreThanTwoMinutesTimesOut) {
    Drive drive(script_setup({step(ActionKind::WaitIdle{}), step(ActionKind::WaitIdle{})}));
    drive.app.asking = true;
    drive.frame(1s);
    EXPECT_EQ(drive.frames_until_line(200, 1s), 121);
    ASSERT_EQ(drive.lines.size(), 2u);
    EXPECT_EQ(
        drive.lines[0],
        R"({"step":1,"action":"wait idle","ok":false,"error":"the window did not become idle within 120 s"})");
    EXPECT_EQ(drive.lines[1], R"({"done":true,"steps":1,"ok":false})");
    EXPECT_TRUE(drive.done());
    EXPECT_TRUE(drive.port.close_requested());
    EXPECT_EQ(EXIT_STATUS.load(), 1);
}

// A picture that arrives before the runner asked is dropped; the one asked for is saved.
TEST(Capture, UnaskedPictureDroppedThenAskedAgain) {
    Folder out;
    Drive drive(script_setup({step(ActionKind::Screenshot{"shots/a.png", std::nullopt})}, out.path));
    for (int i = 0; i < 20 && !std::holds_alternative<WaitState::Capture>(drive.runner->wait_state.value);
         ++i)
        drive.frame();
    ASSERT_TRUE(std::holds_alternative<WaitState::Capture>(drive.runner->wait_state.value));
    drive.port.inject_picture(plain_picture(10, 10));
    drive.frame();
    EXPECT_EQ(drive.port.picture_requests(), 1);
    EXPECT_TRUE(drive.lines.empty());
    drive.port.inject_picture(plain_picture(64, 32));
    drive.frame();
    ASSERT_EQ(drive.lines.size(), 1u);
    Json line = drive.line(0);
    EXPECT_EQ(keys(line),
              (std::vector<std::string>{"step", "action", "ok", "file", "width", "height", "renderer"}));
    EXPECT_EQ(line.find("width")->number_text(), "64");
    EXPECT_EQ(line.find("file")->as_string(), (out.path / "shots/a.png").string());
    EXPECT_TRUE(std::filesystem::exists(out.path / "shots/a.png"));
    EXPECT_EQ(drive.port.picture_requests(), 1);
}

// A picture of a frame that still drew a figure from an older picture (its raster at the new size in the
// making) would depend on how fast rasters come: the runner settles again and keeps a later picture. A
// window that never finishes within the settle's time limit still gets its picture.
TEST(Capture, PictureOfAnUnfinishedFrameIsTakenAgain) {
    struct Row {
        const char *name;
        int unfinished_frames;        // frames, from the one the picture shows, still on their way
        std::chrono::nanoseconds step;
        int requests;                 // pictures asked for in all
        std::uint32_t kept_width;     // the picture saved
    };
    const Row rows[] = {
        {"finished frame", 0, 16ms, 1, 10},
        {"three more frames on their way", 4, 16ms, 2, 20},
        {"never finished: kept after the time-out", 1000000, 1s, 2, 20},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Folder out;
        Drive drive(script_setup({step(ActionKind::Screenshot{"a.png", std::nullopt})}, out.path));
        int left = 0;
        drive.before_frame = [&](App &app) { app.regions.unfinished = left-- > 0; };
        for (int i = 0; i < 20 && !std::holds_alternative<WaitState::Capture>(drive.runner->wait_state.value);
             ++i)
            drive.frame();
        ASSERT_TRUE(std::holds_alternative<WaitState::Capture>(drive.runner->wait_state.value));
        drive.frame(); // asks; this frame is the one pictured
        ASSERT_EQ(drive.port.picture_requests(), 1);
        left = row.unfinished_frames;
        drive.port.inject_picture(plain_picture(10, 10));
        for (int i = 0; i < 200 && drive.lines.empty(); ++i) {
            for (; drive.answered < drive.port.picture_requests(); ++drive.answered)
                if (drive.answered >= 1)
                    drive.port.inject_picture(plain_picture(20, 20));
            drive.answered = std::max(drive.answered, 1);
            drive.frame(row.step);
        }
        ASSERT_FALSE(drive.lines.empty());
        EXPECT_EQ(drive.port.picture_requests(), row.requests);
        EXPECT_EQ(drive.line(0).find("width")->number_text(), std::to_string(row.kept_width)) << drive.lines[0];
    }
}

TEST(Capture, NoPictureWithinTwentySeconds) {
    Drive drive(script_setup({step(ActionKind::Screenshot{"a.png", std::nullopt})}));
    for (int i = 0; i < 20 && !std::holds_alternative<WaitState::Capture>(drive.runner->wait_state.value);
         ++i)
        drive.frame();
    drive.frame(); // asks, 16 ms after the wait began
    drive.frame(20s - 16ms);
    EXPECT_TRUE(drive.lines.empty()); // exactly 20 s still waits
    drive.frame(1ms);
    ASSERT_EQ(drive.lines.size(), 2u);
    EXPECT_EQ(
        drive.lines[0],
        R"({"step":1,"action":"screenshot a.png","ok":false,"error":"the renderer gave no picture of the window"})");
}

// The third of four steps fails: three lines, the done line, exit 1; the fourth never runs.
TEST(Script, EndsAtTheFirstFailedStep) {
    Drive drive(script_setup({step(ActionKind::Wait{0}), step(ActionKind::Wait{0}),
                              step(ActionKind::Compute{}), step(ActionKind::Home{})}));
    for (int i = 0; i < 50 && !drive.done(); ++i)
        drive.frame();
    ASSERT_EQ(drive.lines.size(), 4u);
    EXPECT_EQ(drive.lines[0], R"({"step":1,"action":"wait 0","ok":true})");
    EXPECT_EQ(drive.line(2).find("ok")->as_bool(), false);
    EXPECT_EQ(keys(drive.line(2)), (std::vector<std::string>{"step", "action", "ok", "error"}));
    EXPECT_EQ(drive.lines[3], R"({"done":true,"steps":3,"ok":false})");
    EXPECT_EQ(EXIT_STATUS.load(), 1);
}

TEST(Script, EmptyScriptEndsOnTheFirstFrame) {
    EXIT_STATUS.store(1);
    Drive drive(script_setup({}));
    drive.frame();
    ASSERT_EQ(drive.lines.size(), 1u);
    EXPECT_EQ(drive.lines[0], R"({"done":true,"steps":0,"ok":true})");
    EXPECT_EQ(EXIT_STATUS.load(), 0);
    EXPECT_TRUE(drive.port.close_requested());
}

// Without a recording: the recording-only kinds succeed with a note, record stop fails, quit ends the run.
TEST(Script, RecordingKindsWithoutARecording) {
    Drive drive(script_setup({step(ActionKind::Caption{"Hi", 2.0f}), step(ActionKind::Zoom{}),
                              step(ActionKind::Quit{}), step(ActionKind::Home{})}));
    for (int i = 0; i < 10 && !drive.done(); ++i)
        drive.frame();
    ASSERT_EQ(drive.lines.size(), 4u);
    EXPECT_EQ(
        drive.lines[0],
        R"({"step":1,"action":"caption \"Hi\" 2s","ok":true,"note":"not recording: this shows only in a video"})");
    EXPECT_EQ(drive.line(1).find("note")->as_string(), "not recording: this shows only in a video");
    EXPECT_EQ(drive.lines[2], R"({"step":3,"action":"quit","ok":true})");
    EXPECT_EQ(drive.lines[3], R"({"done":true,"steps":3,"ok":true})");
}

TEST(Script, SleepWaitsForItsDeadline) {
    Drive drive(script_setup({step(ActionKind::Wait{500})}));
    drive.frame();
    drive.frame(499ms);
    EXPECT_TRUE(drive.lines.empty());
    drive.frame(1ms); // deadline: a settle of one frame follows
    EXPECT_TRUE(drive.lines.empty());
    drive.frame();
    EXPECT_EQ(drive.lines.size(), 1u);
}

// A state file is indented by two and ends with a line feed; the line names the file.
TEST(Script, StateFile) {
    Folder out;
    Drive drive(script_setup({step(ActionKind::State{"s.json"})}, out.path));
    for (int i = 0; i < 50 && !drive.done(); ++i)
        drive.frame();
    ASSERT_EQ(drive.lines.size(), 2u);
    EXPECT_EQ(drive.line(0).find("file")->as_string(), (out.path / "s.json").string());
    std::ifstream in(out.path / "s.json", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.substr(0, 4), "{\n  ");
    EXPECT_TRUE(quvo::json_parse(text));
}

// A state file that cannot be written whole fails the step with the reason; nothing is left under its
// name, a planted link is not followed and a NUL in the name is refused.
TEST(Script, StateFileFailures) {
    struct Case {
        const char *name;
        std::string file;
        int injected;
        const char *reason;
    };
    const Case cases[] = {
        {"full disk", "s.json", ENOSPC, "No space left on device"},
        {"planted link", "victim.json", 0, "it is a symbolic link, which is not followed"},
        {"NUL in the name", std::string("nul") + '\0' + "byte.json", 0, "the file name contains a NUL character"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Folder out;
        std::ofstream(out.path / "elsewhere.txt") << "keep";
        std::filesystem::create_symlink(out.path / "elsewhere.txt", out.path / "victim.json");
        Drive drive(script_setup({step(ActionKind::State{c.file})}, out.path));
        fail_file_writes_for_tests(c.injected);
        for (int i = 0; i < 50 && !drive.done(); ++i)
            drive.frame();
        fail_file_writes_for_tests(0);
        ASSERT_GE(drive.lines.size(), 1u);
        EXPECT_FALSE(drive.line(0).find("ok")->as_bool());
        EXPECT_EQ(drive.line(0).find("error")->as_string(),
                  "could not write " + (out.path / c.file).string() + ": " + c.reason);
        EXPECT_FALSE(std::filesystem::exists(out.path / "s.json"));
        EXPECT_FALSE(std::filesystem::exists(out.path / "nul"));
        std::ifstream in(out.path / "elsewhere.txt");
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "keep");
    }
}

// A state file or screenshot named through a folder that is a link out of the output folder is refused, and
// no folder is made out there; a link that stays inside the output folder is followed.
TEST(Script, FolderLinksOutOfTheOutputFolderRefused) {
    struct Case {
        const char *name;
        std::string file;
        bool screenshot;
        bool written;
    };
    const Case cases[] = {
        {"state file, folder leading out", "out-link/s.json", false, false},
        {"state file, folder to be made beyond the link", "out-link/new/s.json", false, false},
        {"state file, back out through the link", "out-link/../s.json", false, false},
        {"state file, link inside", "in-link/s.json", false, true},
        {"screenshot, folder leading out", "out-link/a.png", true, false},
        {"screenshot, folder to be made beyond the link", "out-link/new/a.png", true, false},
        {"screenshot, link inside", "in-link/new/a.png", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Folder base;
        const std::filesystem::path out = base.path / "out", outside = base.path / "outside";
        std::filesystem::create_directories(out / "real");
        std::filesystem::create_directories(outside / "deep");
        std::filesystem::create_symlink(outside / "deep", out / "out-link");
        std::filesystem::create_symlink(out / "real", out / "in-link");
        Drive drive(script_setup({step(c.screenshot ? ActionKind(ActionKind::Screenshot{c.file, std::nullopt})
                                                    : ActionKind(ActionKind::State{c.file}))},
                                 out));
        for (int i = 0; i < 50 && drive.lines.empty(); ++i) {
            drive.port.inject_picture(plain_picture(16, 8));
            drive.frame();
        }
        ASSERT_GE(drive.lines.size(), 1u);
        if (c.written) {
            EXPECT_TRUE(drive.line(0).find("ok")->as_bool()) << drive.lines[0];
            EXPECT_TRUE(std::filesystem::exists(out / c.file));
        } else {
            EXPECT_FALSE(drive.line(0).find("ok")->as_bool());
            const std::string verb = c.screenshot ? "could not save " : "could not write ";
            EXPECT_EQ(drive.line(0).find("error")->as_string(),
                      verb + (out / c.file).string() +
                          ": a folder of the name is a symbolic link that leads out of " + out.string());
        }
        EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(outside), {}), 1)
            << "deep alone";
    }
}

TEST(Resize, MatchedOrGivenUp) {
    {
        Drive drive(script_setup({step(ActionKind::Resize{900, 700})}));
        for (int i = 0; i < 20 && drive.lines.empty(); ++i)
            drive.frame();
        EXPECT_EQ(drive.lines.at(0),
                  R"({"step":1,"action":"resize 900x700","ok":true,"width":900.0,"height":700.0})");
    }
    Drive<FixedSizePort> drive(script_setup({step(ActionKind::Resize{4000, 3000})}));
    drive.frame();
    drive.frame(10s); // exactly 10 s still waits
    drive.frame();
    EXPECT_TRUE(std::holds_alternative<WaitState::Settle>(drive.runner->wait_state.value));
    drive.frames_until_line();
    EXPECT_EQ(drive.lines.at(0),
              R"({"step":1,"action":"resize 4000x3000","ok":true,"width":1280.0,"height":800.0,)"
              R"x("note":"the window could not take that size here (the screen may be smaller)"})x");
}

RunnerSetup control_setup(ControlReceiver receiver) {
    RunnerSetup setup;
    setup.control.emplace(std::move(receiver));
    return setup;
}

// Control lines: each step line ends with the snapshot; unreadable lines fail alone; blank lines do nothing;
// no done line when the input ends.
TEST(Control, LinesStateAndEnd) {
    EXIT_STATUS.store(0);
    auto [tx, rx] = make_channel<std::string>();
    Drive drive(control_setup(std::move(rx)));
    for (const char *line : {"{bad", "", "record stop", "caption \"Hi\" 2s", R"({"action":"state"})",
                             " \xff\xfe oops\xc3 ", "about"})
        tx.send(line);
    for (int i = 0; i < 60; ++i)
        drive.frame();
    ASSERT_EQ(drive.lines.size(), 6u);
    Json bad = drive.line(0);
    EXPECT_EQ(bad.find("action")->as_string(), "{bad");
    EXPECT_EQ(bad.find("ok")->as_bool(), false);
    EXPECT_TRUE(bad.find("error")->as_string().starts_with("not valid JSON: "));
    EXPECT_EQ(drive.line(1).find("error")->as_string(), "nothing is being recorded");
    EXPECT_EQ(drive.line(2).find("note")->as_string(), "not recording: this shows only in a video");
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(keys(drive.line(i)).back(), "state") << drive.lines[i];
    // Bytes that are not UTF-8 fail as their own step, shown with replacement characters; the next line runs.
    Json invalid = drive.line(4);
    EXPECT_EQ(invalid.find("action")->as_string(), "\ufffd\ufffd oops\ufffd");
    EXPECT_EQ(invalid.find("error")->as_string(), "the line is not valid UTF-8 text");
    EXPECT_EQ(drive.line(5).find("action")->as_string(), "about");
    EXPECT_TRUE(drive.line(5).find("ok")->as_bool());
    EXPECT_EQ(drive.line(5).find("step")->number_text(), "6");
    // The state action's own "state" keeps its place and holds the snapshot.
    EXPECT_EQ(keys(drive.line(3)), (std::vector<std::string>{"step", "action", "ok", "state"}));
    EXPECT_TRUE(drive.line(3).find("state")->is_object());
    EXPECT_EQ(drive.line(3).find("step")->number_text(), "4");
    EXPECT_FALSE(drive.done());
    drive.port.take_repaint_request();
    drive.frame(); // nothing to read: the next look in 50 ms
    EXPECT_EQ(drive.port.take_repaint_request(), std::optional<std::chrono::nanoseconds>(50ms));

    { auto gone = std::move(tx); }
    drive.frame();
    EXPECT_TRUE(drive.done());
    EXPECT_EQ(drive.lines.size(), 6u);
    EXPECT_TRUE(drive.port.close_requested());
    EXPECT_EQ(EXIT_STATUS.load(), 0);
}

// A step whose change is gone by the time its line is printed (a focused field wrote over it, the page went)
// fails, saying what the window shows instead; the same steps left alone succeed.
TEST(StepEffect, AChangeTheWindowLostFailsTheStep) {
    using K = ActionKind;
    const auto field = [](App &app, std::string_view symbol) -> InputField & {
        for (InputField &input : app.cap()->page.inputs)
            if (input.symbol == symbol)
                return input;
        throw std::runtime_error("no such input");
    };
    struct Row {
        const char *name;
        ActionKind action;
        std::function<void(App &)> overwrite;
        std::optional<std::string> error;
    };
    const std::string lost = "the window did not keep this step's change: ";
    const Row rows[] = {
        {"set kept", K::Set{"fs", "20 kHz", std::nullopt}, nullptr, std::nullopt},
        {"set, value written back", K::Set{"FS", "20 kHz", std::nullopt},
         [&](App &app) { field(app, "fs").value = "10000"; }, lost + "fs shows \"10000\" instead of \"20\""},
        {"set, unit written back", K::Set{"fs", "20 kHz", std::nullopt}, [&](App &app) { field(app, "fs").unit = "Hz"; },
         lost + "the unit of fs shows \"Hz\" instead of \"kHz\""},
        {"reset kept", K::Reset{}, nullptr, std::nullopt},
        {"reset, a field written back", K::Reset{}, [&](App &app) { field(app, "f").value = "1"; },
         lost + "f shows \"1\" instead of \"7000\""},
        {"open again, a field written back", K::Open{"signal_processing", "alias_frequency"},
         [&](App &app) { field(app, "fs").value = ""; }, lost + "fs shows \"\" instead of \"10000\""},
        {"set, page gone", K::Set{"f", "1", std::nullopt}, [](App &app) { app.view = ViewHome{}; },
         lost + "alias_frequency is no longer open"},
        // Steps that change nothing on the page are not checked.
        {"about", K::About{}, [](App &app) { app.view = ViewHome{}; }, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // No waiting for the window to settle: the line follows the next frame, which the views draw first.
        Drive drive(script_setup({Action{K::Open{"signal_processing", "alias_frequency"}, std::nullopt, false},
                                  Action{row.action, std::nullopt, false}}));
        drive.before_frame = [&](App &app) {
            if (row.overwrite && drive.runner->step == 2 && app.cap() != nullptr)
                row.overwrite(app);
        };
        for (int i = 0; i < 20 && !drive.done(); ++i)
            drive.frame();
        ASSERT_GE(drive.lines.size(), 2u);
        const Json line = drive.line(1);
        EXPECT_EQ(line.find("ok")->as_bool(), !row.error) << drive.lines[1];
        if (row.error) {
            EXPECT_EQ(line.find("error")->as_string(), *row.error);
        }
    }
}

// "plan" lists and runs nothing; "do" runs its actions next, each with a line of its own.
TEST(Intent, PlanListsDoRuns) {
    Drive drive(script_setup({step(ActionKind::Intent{"dark mode", false}),
                              step(ActionKind::Intent{"light mode", true}), step(ActionKind::WaitIdle{})}));
    drive.app.dark = false;
    for (int i = 0; i < 100 && !drive.done(); ++i)
        drive.frame();
    ASSERT_EQ(drive.lines.size(), 5u);
    EXPECT_EQ(drive.lines[0],
              R"({"step":1,"action":"plan dark mode","ok":true,"plan":["theme dark"],"runs":false})");
    EXPECT_EQ(drive.lines[1],
              R"({"step":2,"action":"do light mode","ok":true,"plan":["theme light"],"runs":true})");
    EXPECT_EQ(drive.lines[2], R"({"step":3,"action":"theme light","ok":true})");
    EXPECT_EQ(drive.lines[4], R"({"done":true,"steps":4,"ok":true})");
}

// A file named in a sentence must stay inside the output folder; nothing of the sentence is queued then.
TEST(Intent, ScreenshotOutsideTheOutputFolderRefused) {
    struct Row {
        const char *sentence;
        const char *file;
    };
    const Row rows[] = {
        {"take a screenshot called /tmp/evil.png", "/tmp/evil.png"},
        {"take a screenshot called ../evil.png", "../evil.png"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.sentence);
        auto [tx, rx] = make_channel<std::string>();
        Drive drive(control_setup(std::move(rx)));
        tx.send(std::string("do \"") + row.sentence + "\"");
        for (int i = 0; i < 40; ++i)
            drive.frame();
        ASSERT_EQ(drive.lines.size(), 1u);
        EXPECT_EQ(drive.line(0).find("error")->as_string(),
                  std::string("the file ") + row.file + " must stay inside the output folder");
        EXPECT_TRUE(drive.runner->queue.empty());
    }
}

// A reader that went away must not end the program: the lines are dropped and the run goes on.
TEST(StdoutLines, ClosedOutputIsIgnored) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int ends[2];
        if (::pipe(ends) != 0)
            ::_exit(3);
        ::close(ends[0]);
        ::dup2(ends[1], 1);
        write_stdout_line(R"({"step":1})");
        write_stdout_line(R"({"done":true})");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ScriptRelativePath, AbsoluteKeptOthersJoinedFolderMade) {
    Folder out;
    EXPECT_EQ(script_relative_path(out.path, "/x/y.png"), std::filesystem::path("/x/y.png"));
    EXPECT_EQ(script_relative_path(out.path, "a/b/c.png"), out.path / "a/b/c.png");
    EXPECT_TRUE(std::filesystem::is_directory(out.path / "a/b"));
    EXPECT_EQ(end_json_line("{}"), "{}\n");
}

} // namespace
} // namespace kolvane
