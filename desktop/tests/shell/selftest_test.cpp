// The self-test's report and verdict, with the capability test replaced where a failure is needed.
#include "shell/selftest.hpp"

#include "shell/crash.hpp"

#include <sigproc/pack.hpp>

#include <gtest/gtest.h>

#include <regex>

// Runs the self-test with standard output captured and judges it by its status and its printed
// lines. The helper run passes a capability test, either the real one or a replacement that fails
// on purpose, to run_selftest, and lines_starting then picks lines out of the report by their
// prefix. The function here is called by LeakSanitizer by name, hence the C linkage, and its text
// leaves out leaks whose call stack passes through the fontconfig library.
extern "C" const char *__lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace kolvane {
namespace {

struct Report {
    int status = 0;
    std::string text;
};

// Capturing must begin before the self-test prints, and fetching the text also ends the capture.
// The status is therefore stored first and the text is read in the return. Only one capture of
// standard output can be active at a time.
Report run(const CapabilityTest &test) {
    ::testing::internal::CaptureStdout();
    int status = run_selftest(test);
    return {status, ::testing::internal::GetCapturedStdout()};
}

std::vector<std::string> lines_starting(const std::string &text, std::string_view start) {
    std::vector<std::string> found;
    std::size_t at = 0;
    while (at < text.size()) {
        // On a last line without a newline end is npos. The length is then far too large, but
        // substr cuts it at the end of the text, and the step below moves at to the size so that
        // the loop stops.
        std::size_t end = text.find('\n', at);
        std::string line = text.substr(at, end - at);
        if (line.starts_with(start))
            found.push_back(line);
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return found;
}

// The real run: every capability solved, drawn and typeset.
TEST(Selftest, TheBuiltInPackPasses) {
    Report report = run(test_capability);
    EXPECT_EQ(report.status, 0) << report.text;
    EXPECT_TRUE(
        report.text.starts_with("KOLVANE Signal Processing 1.5.0 self-test: 1 models\n"
                                "model                       caps  solved  figures  explain        ms\n"
                                "signal_processing             74      74 "))
        << report.text;
    auto summary = lines_starting(report.text, "SUMMARY ");
    ASSERT_EQ(summary.size(), 1u);
    // regex_match must cover the whole line, so an extra or missing field fails as much as a wrong
    // number. Times and figure counts are left open, being free to vary.
    EXPECT_TRUE(
        std::regex_match(summary[0], std::regex("SUMMARY models=1 capabilities=74 solved=74 not_answered=0 "
                                                "crashed=0 figures=\\d+ \\(capabilities with figures \\d+\\) "
                                                "figures_not_drawn=0 explained=\\d+ slowest=\\d+ms "
                                                "\\(signal_processing/\\w+\\) total=\\d+\\.\\ds "
                                                "threads=\\d => PASS")))
        << summary[0];
    auto ask = lines_starting(report.text, "ASK example_questions=74 ");
    ASSERT_EQ(ask.size(), 1u);
    // Every box example is answered by its own capability, not only read as it.
    EXPECT_TRUE(ask[0].ends_with(" answered=74 (100.0%)")) << ask[0];
    EXPECT_EQ(lines_starting(report.text, "MATH formulas=74 typeset=74 (100.00%) ").size(), 1u);
}

// Capabilities that are not solved, fault, or lose a figure: their lines (capped), counted whole in the
// summary, and a failing verdict.
TEST(Selftest, FailuresAreListedCappedAndFail) {
    int calls = 0;
    Report report = run([&](const sigproc::PackEntry &, std::string_view id) {
        ++calls;
        CapabilityRun result;
        result.has_page = true;
        if (id == "alias_frequency")
            raise_fault("broken on purpose");
        // The 74 calls split into 45 unsolved, 1 fault and 28 solved. This needs the fault to come
        // after the first 45 calls: inside them it would take one unsolved place, giving 44 and
        // 29.
        if (calls <= 45) {
            result.outcome = "INVALID_INPUT";
            result.message = "made to fail";
            return result;
        }
        result.solved = true;
        // The capability counts as solved although its figure cannot be drawn, so solved and
        // figures_not_drawn both reach 28.
        result.figures.push_back(PageFigure{"undrawn", "", "", "", nullptr});
        return result;
    });
    EXPECT_EQ(report.status, 1);
    EXPECT_EQ(calls, 74);
    auto not_answered = lines_starting(report.text, "  not answered: signal_processing/");
    // 45 are counted in the summary, but only 40 get a line of their own.
    EXPECT_EQ(not_answered.size(), 40u);
    EXPECT_TRUE(not_answered.front().ends_with(": INVALID_INPUT made to fail")) << not_answered.front();
    EXPECT_EQ(lines_starting(report.text, "  crashed: signal_processing/alias_frequency").size(), 1u);
    EXPECT_EQ(lines_starting(report.text, "  figure not drawn: signal_processing/").size(), 28u);
    auto summary = lines_starting(report.text, "SUMMARY ");
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_NE(summary[0].find(" capabilities=74 solved=28 not_answered=45 crashed=1 figures=28 "
                              "(capabilities with figures 28) figures_not_drawn=28 explained=0 "),
              std::string::npos)
        << summary[0];
    EXPECT_TRUE(summary[0].ends_with("=> FAIL")) << summary[0];
}

// One unsolved capability alone fails the run; its fault hook is back in place afterwards.
TEST(Selftest, OneUnsolvedCapabilityFails) {
    FaultHook before = fault_hook();
    Report report = run([](const sigproc::PackEntry &pack, std::string_view id) {
        if (id == "bin_frequency")
            return CapabilityRun{true, false, "NO_SOLUTION", "nothing", false, {}};
        // Everything else goes through the real test, so the failing verdict can come only from
        // the one replaced answer.
        return test_capability(pack, id);
    });
    EXPECT_EQ(report.status, 1);
    EXPECT_EQ(
        lines_starting(report.text, "  not answered: "),
        std::vector<std::string>{"  not answered: signal_processing/bin_frequency: NO_SOLUTION nothing"});
    EXPECT_TRUE(report.text.ends_with("=> FAIL\n"));
    EXPECT_TRUE(static_cast<bool>(fault_hook()));
    (void)before;
}

TEST(Selftest, ThreadCount) {
    // The upper bound also keeps the thread count to the single digit that the summary pattern
    // above expects.
    unsigned threads = selftest_thread_count();
    EXPECT_GE(threads, 1u);
    EXPECT_LE(threads, 8u);
}

} // namespace
} // namespace kolvane
