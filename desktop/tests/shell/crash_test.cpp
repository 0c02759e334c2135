// Crash reports: their text and file names, the hook chain at raise time, and faults that escape.
#include "shell/crash.hpp"

#include "shell/launch.hpp"
#include "shell/log.hpp"
#include "shell/workers.hpp"

#include "child.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <thread>

namespace kolvane {
namespace {

using testing::read_text;
using testing::run_child;
using testing::TempDir;

// Sorted because directory_iterator promises no order. The "crash-" prefix keeps kolvane.log,
// which lies in the same folder, out of the counts. A missing folder makes the iterator throw, so
// a test whose child wrote nothing fails here.
std::vector<std::filesystem::path> reports_in(const std::filesystem::path &folder) {
    std::vector<std::filesystem::path> found;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("crash-"))
            found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

// std::getline drops the newline and gives no extra line for a final one, but an empty line before
// it does count: "a\n\n" becomes "a" and "".
std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// All three calls pass the same second, so the name built from its digits collides twice. The
// later reports take the suffixes -1 and -2 instead of overwriting the first.
TEST(CrashReport, FaultsInOneSecondGetTheirOwnFiles) {
    TempDir tmp;
    auto first = write_crash_report(tmp.path, "2026-12-14 12:20:09 UTC", "one");
    auto second = write_crash_report(tmp.path, "2026-12-14 12:20:09 UTC", "two");
    auto third = write_crash_report(tmp.path, "2026-12-14 12:20:09 UTC", "three");
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->filename(), "crash-20261214122009.log");
    EXPECT_EQ(second->filename(), "crash-20261214122009-1.log");
    EXPECT_EQ(third->filename(), "crash-20261214122009-2.log");
    EXPECT_EQ(read_text(*first), "one");
    EXPECT_EQ(read_text(*third), "three");
    struct stat info {};
    ASSERT_EQ(::stat(first->c_str(), &info), 0);
    // The mask drops the file type bits of st_mode. What remains must let the owner read and write
    // and give group and others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The folder has to exist already: a report for a missing one yields nullopt and does not
    // throw.
    EXPECT_EQ(write_crash_report(tmp.path / "missing", "2026-12-14 12:20:09 UTC", "x"), std::nullopt);
}

TEST(CrashReport, TextLayout) {
    // No message, then file, line and column: these become "(no message)" and "src/a.cpp:12:7"
    // below.
    FaultInfo info{std::nullopt, "src/a.cpp", 12, 7};
    std::string text = crash_report_text(info, "unnamed", "  0: frame\n");
    auto lines = lines_of(text);
    // Seven header lines, a blank one, "backtrace:" and the frame make ten. The eleventh is the
    // empty line that closes the report.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "KOLVANE Signal Processing 1.5.0 (linux x86_64)");
    // Holds while nothing in this process has set a renderer; the test below that sets one does so
    // inside its child.
    EXPECT_EQ(lines[1], "renderer: none yet");
    // The time comes from the real clock, so its shape alone can be checked.
    EXPECT_TRUE(lines[2].starts_with("time: ") && lines[2].ends_with(" UTC"));
    EXPECT_EQ(lines[3], "kind: panic");
    EXPECT_EQ(lines[4], "thread: unnamed");
    EXPECT_EQ(lines[5], "message: (no message)");
    EXPECT_EQ(lines[6], "at: src/a.cpp:12:7");
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "backtrace:");
    EXPECT_EQ(lines[9], "  0: frame");
    EXPECT_TRUE(text.ends_with("  0: frame\n\n"));
}

// The previous hook leaves a mark in the log, to show that it runs after the report's own line.
void install_with_marking_previous(const std::filesystem::path &folder) {
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    // This must come before install_crash_hook, which keeps the hook it finds and calls it after
    // its own work. In the other order the marking hook would replace the crash hook.
    set_fault_hook([](const FaultInfo &info) { log_line("previous hook: " + info.message.value_or("-")); });
    install_crash_hook();
}

TEST(CrashReport, FaultOnAWorkerThread) {
    TempDir tmp;
    // Environment, fault hook and data folder belong to the whole process, so the test changes
    // them in a child and reads the files it leaves from here.
    auto end = run_child([&] {
        install_with_marking_previous(tmp.path);
        std::atomic<bool> done{false};
        spawn_worker([&] {
            // The guard contains the fault, so the line after it still runs. By the time done is
            // set, the hook has finished writing.
            FaultGuard().run([] { raise_fault("worker gave up"); });
            done = true;
        });
        // The worker is not joined here. Returning early could end the child before the report is
        // on disk.
        while (!done)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return 0;
    });
    ASSERT_TRUE(end.exited && end.status == 0);
    auto folder = tmp.path / "kolvane";
    auto reports = reports_in(folder);
    ASSERT_EQ(reports.size(), 1u);
    std::string name = reports[0].filename().string();
    // "crash-" is 6 characters, the time 14 digits and ".log" 4, together 24; a name with a suffix
    // would be longer.
    ASSERT_EQ(name.size(), 24u);
    EXPECT_TRUE(name.starts_with("crash-") && name.ends_with(".log"));
    EXPECT_TRUE(std::all_of(name.begin() + 6, name.end() - 4, [](char c) { return c >= '0' && c <= '9'; }));
    auto lines = lines_of(read_text(reports[0]));
    // The depth of the backtrace varies, so at least one frame line is asked for and no exact
    // count.
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0], "KOLVANE Signal Processing 1.5.0 (linux x86_64)");
    EXPECT_EQ(lines[1], "renderer: none yet");
    EXPECT_EQ(lines[3], "kind: panic");
    EXPECT_EQ(lines[4], "thread: unnamed");
    EXPECT_EQ(lines[5], "message: worker gave up");
    // The place is that of the raise_fault call in this file, not one inside the fault code.
    EXPECT_TRUE(lines[6].starts_with("at: ") && lines[6].find("crash_test.cpp:") != std::string::npos)
        << lines[6];
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "backtrace:");
    EXPECT_FALSE(lines[9].empty());
    auto log = lines_of(read_text(folder / "kolvane.log"));
    // Exactly two lines, in this order: the report's own and then the mark of the previous hook.
    ASSERT_EQ(log.size(), 2u);
    std::string place = lines[6].substr(4);
    // 24 skips the 23 characters of the timestamp and the blank after it.
    EXPECT_EQ(log[0].substr(24),
              "panic in thread unnamed: worker gave up (" + place + "); report " + reports[0].string());
    EXPECT_EQ(log[1].substr(24), "previous hook: worker gave up");
}

TEST(CrashReport, MainThreadRendererAndNonTextFaults) {
    TempDir tmp;
    auto end = run_child([&] {
        install_with_marking_previous(tmp.path);
        set_current_renderer(RendererKind::Gles);
        // An int carries no text, unlike a std::exception, so the report says "(no message)". run
        // returns false for the fault, which the child turns into status 0.
        bool ok = FaultGuard().run([] { throw 42; });
        return ok ? 1 : 0;
    });
    ASSERT_TRUE(end.exited && end.status == 0);
    auto reports = reports_in(tmp.path / "kolvane");
    ASSERT_EQ(reports.size(), 1u);
    auto lines = lines_of(read_text(reports[0]));
    EXPECT_EQ(lines[1], "renderer: gl");
    EXPECT_EQ(lines[4], "thread: main");
    EXPECT_EQ(lines[5], "message: (no message)");
}

TEST(CrashReport, ExceptionsReportTheirText) {
    TempDir tmp;
    auto end = run_child([&] {
        install_with_marking_previous(tmp.path);
        std::thread([] {
            // The name is set inside the thread that faults, as the report names the thread that
            // raised it.
            set_current_thread_name("control-input");
            FaultGuard().run([] { throw std::out_of_range("index 9 past 3"); });
        }).join();
        return 0;
    });
    ASSERT_TRUE(end.exited && end.status == 0);
    auto reports = reports_in(tmp.path / "kolvane");
    ASSERT_EQ(reports.size(), 1u);
    auto lines = lines_of(read_text(reports[0]));
    EXPECT_EQ(lines[4], "thread: control-input");
    EXPECT_EQ(lines[5], "message: index 9 past 3");
}

TEST(CrashReport, UncaughtExceptionIsReportedBeforeTheProcessEnds) {
    TempDir tmp;
    auto end = run_child([&] {
        install_with_marking_previous(tmp.path);
        // No guard here: the exception leaves the thread function and std::terminate runs, so the
        // return below is not reached. The report has to be written before the abort.
        std::thread([] { throw std::runtime_error("nobody caught this"); }).join();
        return 0;
    });
    EXPECT_FALSE(end.exited);
    // When exited is false, status holds the number of the signal that ended the child.
    EXPECT_EQ(end.status, SIGABRT);
    auto reports = reports_in(tmp.path / "kolvane");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(lines_of(read_text(reports[0]))[5], "message: nobody caught this");
}

TEST(CrashReport, SilentHookAndNoFolder) {
    // With the silent hook in place a fault writes nothing anywhere.
    FaultHook before = set_fault_hook(silent_panic_hook);
    EXPECT_FALSE(FaultGuard().run([] { raise_fault("quiet"); }));
    // The hook decides what is recorded, not whether the fault travels on: without a guard it
    // still reaches the caller as ProgramFault.
    EXPECT_THROW(raise_fault("quiet"), ProgramFault);
    // The hook is shared by the whole process, so the earlier one is put back for the tests that
    // follow.
    set_fault_hook(before);
    // Without a data folder the previous hook still runs.
    int previous_runs = 0;
    crash_report_hook(FaultInfo{"m", "f", 1, 1}, {}, [&](const FaultInfo &) { ++previous_runs; });
    EXPECT_EQ(previous_runs, 1);
}

} // namespace
} // namespace kolvane
