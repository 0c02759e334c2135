// Child processes: where the streams go, caps, time limits, stopped readers and what a child inherits.
#include "shell/process.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace kolvane {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::vector<std::string> sh(const std::string &script) {
    return {"/bin/sh", "-c", script};
}

// Each stream mode sends the child's two outputs where it says.
TEST(Process, StreamsGoWhereTheModesSay) {
    struct Row {
        const char *name;
        OutputMode output;
        OutputMode error;
        std::string expected_output;
        std::string expected_error;
    };
    const Row rows[] = {
        {"both piped", OutputMode::Pipe, OutputMode::Pipe, "out\n", "err\n"},
        {"error merged", OutputMode::Pipe, OutputMode::Merge, "out\nerr\n", ""},
        {"error discarded", OutputMode::Pipe, OutputMode::Discard, "out\n", ""},
        {"output discarded", OutputMode::Discard, OutputMode::Pipe, "", "err\n"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ProcessOptions options;
        options.output = row.output;
        options.error = row.error;
        auto result = run_process(sh("echo out; echo err >&2"), options);
        ASSERT_TRUE(result.has_value()) << result.error();
        EXPECT_EQ(result->output, row.expected_output);
        EXPECT_EQ(result->error, row.expected_error);
        EXPECT_TRUE(result->succeeded());
    }
}

TEST(Process, ReportsExitCodesAndSignals) {
    auto exited = run_process(sh("exit 3"), {});
    ASSERT_TRUE(exited.has_value());
    EXPECT_EQ(exited->exit_code, 3);
    EXPECT_FALSE(exited->succeeded());

    auto killed = run_process(sh("kill -TERM $$"), {});
    ASSERT_TRUE(killed.has_value());
    EXPECT_FALSE(killed->exit_code.has_value());
    EXPECT_EQ(killed->signal, SIGTERM);
    EXPECT_FALSE(killed->succeeded());
}

TEST(Process, RefusesWhatCannotStart) {
    auto missing = run_process({"kolvane-no-such-program-anywhere"}, {});
    ASSERT_FALSE(missing.has_value());
    EXPECT_NE(missing.error().find("kolvane-no-such-program-anywhere"), std::string::npos);
    EXPECT_FALSE(run_process({}, {}).has_value());
    ProcessOptions merged_output;
    merged_output.output = OutputMode::Merge;
    EXPECT_FALSE(run_process(sh("true"), merged_output).has_value());
}

// Standard input is /dev/null unless piped: a reader sees the end at once instead of waiting on a terminal.
TEST(Process, InputIsEmptyOrWhatWasWritten) {
    ProcessOptions closed;
    closed.time_limit = 5s;
    auto nothing = run_process({"cat"}, closed);
    ASSERT_TRUE(nothing.has_value());
    EXPECT_FALSE(nothing->timed_out);
    EXPECT_EQ(nothing->output, "");

    ProcessOptions piped;
    piped.input = InputMode::Pipe;
    auto echoed = run_process({"cat"}, piped, "line one\nline two");
    ASSERT_TRUE(echoed.has_value());
    EXPECT_EQ(echoed->output, "line one\nline two");
}

// A child that fills its error pipe before it reads its input must not stall the writer: the outputs
// are drained while the input is written.
TEST(Process, WritingDrainsTheOutputsMeanwhile) {
    ProcessOptions options;
    options.input = InputMode::Pipe;
    options.time_limit = 20s;
    options.output_cap = 8 << 20;
    std::string input(3 << 20, 'x');
    for (std::size_t i = 0; i < input.size(); i += 97)
        input[i] = static_cast<char>('a' + i % 26);
    auto result = run_process(sh("head -c 1000000 /dev/zero >&2; cat"), options, input);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->timed_out);
    EXPECT_EQ(result->error.size(), 1000000u);
    EXPECT_TRUE(result->output == input);
}

// Standard output keeps its head, standard error its tail; both are drained to the end past the cap.
TEST(Process, CapsKeepHeadOfOutputAndTailOfError) {
    ProcessOptions options;
    options.output_cap = 10;
    options.time_limit = 10s;
    auto result =
        run_process(sh("printf 0123456789abcdef; printf 'early noise ' >&2; head -c 200000 /dev/zero >&2; "
                       "printf 'last words' >&2"),
                    options);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->timed_out);
    EXPECT_EQ(result->output, "0123456789");
    EXPECT_TRUE(result->output_truncated);
    EXPECT_EQ(result->error, "last words");
    EXPECT_TRUE(result->error_truncated);
    EXPECT_TRUE(result->succeeded());
}

TEST(Process, TimeLimitsKillTheChild) {
    struct Row {
        const char *name;
        std::optional<std::chrono::milliseconds> time_limit;
        std::optional<std::chrono::milliseconds> wait_limit;
    };
    const Row rows[] = {
        {"limit from the start", 200ms, std::nullopt},
        {"limit on the wait", std::nullopt, 200ms},
        {"the earlier of both", 30s, 200ms},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ProcessOptions options;
        options.time_limit = row.time_limit;
        auto started = std::chrono::steady_clock::now();
        auto child = ChildProcess::spawn({"sleep", "30"}, options);
        ASSERT_TRUE(child.has_value());
        auto result = child->wait(row.wait_limit);
        EXPECT_TRUE(result.timed_out);
        EXPECT_EQ(result.signal, SIGKILL);
        EXPECT_FALSE(result.succeeded());
        // Well before the child's own 30 s end, however busy the machine.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 25s);
        EXPECT_NE(::kill(child->pid(), 0), 0) << "the child was reaped";
    }
}

// A child that stops reading gives the writer EPIPE, not a SIGPIPE that ends this program.
TEST(Process, WritingToAChildThatStoppedReadingIsClosed) {
    ProcessOptions options;
    options.input = InputMode::Pipe;
    options.time_limit = 10s;
    auto child = ChildProcess::spawn(sh("head -c 5 >/dev/null; echo gone >&2"), options);
    ASSERT_TRUE(child.has_value());
    std::string frames(8 << 20, 'f');
    EXPECT_EQ(child->write_input(frames), WriteStatus::Closed);
    EXPECT_EQ(child->write_input(std::string_view("more")), WriteStatus::Closed);
    auto result = child->wait();
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(result.error, "gone\n");
}

TEST(Process, WritingStopsAtTheTimeLimit) {
    ProcessOptions options;
    options.input = InputMode::Pipe;
    options.time_limit = 300ms;
    auto child = ChildProcess::spawn({"sleep", "30"}, options);
    ASSERT_TRUE(child.has_value());
    std::string frames(8 << 20, 'f');
    EXPECT_EQ(child->write_input(frames), WriteStatus::TimedOut);
    EXPECT_TRUE(child->wait().timed_out);
}

std::string status_line(pid_t pid, std::string_view key) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(key))
            return line.substr(key.size());
    return {};
}

// A child holds no other child's pipe ends and has the default
// SIGPIPE action although this program ignores it.
TEST(Process, ChildrenInheritNoPipesAndTheDefaultSigpipe) {
    ProcessOptions piped;
    piped.input = InputMode::Pipe;
    auto first = ChildProcess::spawn({"cat"}, piped);
    ASSERT_TRUE(first.has_value());
    auto second = ChildProcess::spawn({"sleep", "30"}, piped);
    ASSERT_TRUE(second.has_value());

    // The first child's input pipe must be held by no one but the first child (and our write end).
    auto link = [](const fs::path &path) {
        std::error_code error;
        return fs::read_symlink(path, error).string();
    };
    std::string first_input = link("/proc/" + std::to_string(first->pid()) + "/fd/0");
    ASSERT_TRUE(first_input.starts_with("pipe:")) << first_input;
    for (const auto &entry : fs::directory_iterator("/proc/" + std::to_string(second->pid()) + "/fd"))
        EXPECT_NE(link(entry.path()), first_input) << entry.path();
    EXPECT_TRUE(link("/proc/" + std::to_string(second->pid()) + "/fd/0").starts_with("pipe:"));

    auto ignored = std::stoull(status_line(second->pid(), "SigIgn:"), nullptr, 16);
    EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u);

    // The first child sees the end of its input as soon as it is closed, although the second still runs.
    auto result = first->wait(25s);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(::kill(second->pid(), 0), 0) << "the first ended only with the second";
}

TEST(Process, DroppingAChildKillsAndReapsIt) {
    pid_t pid = -1;
    {
        auto child = ChildProcess::spawn({"sleep", "30"}, {});
        ASSERT_TRUE(child.has_value());
        pid = child->pid();
        EXPECT_EQ(::kill(pid, 0), 0);
    }
    EXPECT_NE(::kill(pid, 0), 0);
}

// Closed standard streams get /dev/null, so the next file opened cannot become standard output; open
// ones are left alone.
TEST(Process, ClosedStandardStreamsOpenOnDevNull) {
    const struct {
        const char *name;
        std::vector<int> closed;
    } rows[] = {{"output", {1}}, {"input and error", {0, 2}}, {"all three", {0, 1, 2}}, {"none", {}}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        std::fflush(nullptr);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const std::string kept = fs::read_symlink("/proc/self/fd/0").string();
            for (int fd : row.closed)
                ::close(fd);
            open_standard_descriptors();
            int code = 0;
            for (int fd = 0; fd <= 2; ++fd) {
                const std::string target = fs::read_symlink("/proc/self/fd/" + std::to_string(fd)).string();
                const bool was_closed = std::find(row.closed.begin(), row.closed.end(), fd) != row.closed.end();
                if (was_closed ? target != "/dev/null" : (fd == 0 && target != kept))
                    code = 10 + fd;
            }
            const int file = ::open("/proc/self/stat", O_RDONLY);
            ::_exit(code != 0 ? code : file > 2 ? 0 : 20);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

TEST(Process, RunsItsOwnProgramAndInAFolder) {
    EXPECT_EQ(fs::path(self_executable()), fs::canonical("/proc/self/exe"));
    auto listed = run_process({self_executable(), "--gtest_list_tests"}, {});
    ASSERT_TRUE(listed.has_value());
    EXPECT_NE(listed->output.find("RunsItsOwnProgramAndInAFolder"), std::string::npos);

    ProcessOptions options;
    options.working_directory = fs::temp_directory_path().string();
    auto where = run_process({"pwd"}, options);
    ASSERT_TRUE(where.has_value());
    EXPECT_EQ(where->output, fs::canonical(fs::temp_directory_path()).string() + "\n");
}

} // namespace
} // namespace kolvane
