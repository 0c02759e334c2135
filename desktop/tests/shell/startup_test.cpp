// Start-up in a child process: the "window open" log line and the crash tests of the environment.
#include "shell/app.hpp"

#include "shell/crash.hpp"
#include "shell/headless_port.hpp"

#include "child.hpp"

#include <gtest/gtest.h>

#include <csignal>

namespace kolvane {
namespace {

// Nothing here may use the data folder before the children choose theirs.
TEST(StartUp, WindowOpenLineAndCrashTests) {
    struct Case {
        const char *name;
        const char *crash;
        bool exited;
        int status;
        bool report;
    };
    // When exited is true, status is the exit code; otherwise it is the number of the signal that
    // ended the child. The panic row ends with the 7 returned by the catch below, while the native
    // row dies of SIGSEGV and leaves no report.
    const Case cases[] = {
        {"no crash test", nullptr, true, 0, false},
        {"panic", "panic", true, 7, true},
        {"native", "native", false, SIGSEGV, false},
        {"other value", "nothing", true, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that a log line or crash report of an earlier row cannot
        // satisfy a later one.
        testing::TempDir tmp;
        auto end = testing::run_child([&] {
            ::setenv("XDG_DATA_HOME", tmp.path.c_str(), 1);
            if (c.crash)
                ::setenv("KOLVANE_CRASH_TEST", c.crash, 1);
            else
                ::unsetenv("KOLVANE_CRASH_TEST");
            set_fault_hook(silent_panic_hook);
            install_crash_hook();
            HeadlessPort port;
            try {
                App::create(LaunchOptions{}, RendererKind::Gles, port);
            } catch (const ProgramFault &) {
                // Differs from the normal 0, so the parent can tell a caught fault from a start
                // that went through.
                return 7;
            }
            return 0;
        });
        EXPECT_EQ(end.exited, c.exited);
        EXPECT_EQ(end.status, c.status);
        auto folder = tmp.path / "kolvane";
        std::string log = testing::read_text(folder / "kolvane.log");
        // Expected in the crashing rows too, which means the line has to be in the log before the
        // crash test strikes.
        EXPECT_NE(log.find(" UTC window open (renderer gl)\n"), std::string::npos) << log;
        bool report = false;
        for (const auto &entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("crash-")) {
                report = true;
                EXPECT_NE(
                    testing::read_text(entry.path()).find("message: crash test (KOLVANE_CRASH_TEST=panic)\n"),
                    std::string::npos);
            }
        // Compared in both directions: a missing report fails the panic row, and a stray one fails
        // the others.
        EXPECT_EQ(report, c.report);
    }
}

} // namespace
} // namespace kolvane
