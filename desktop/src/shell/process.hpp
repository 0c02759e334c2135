// Child processes: the one way the desktop starts another program (an argv, never a shell).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace kolvane {

// Where the child's standard input comes from (Inherit: ours).
enum class InputMode { Null, Pipe, Inherit };

// Where one of the child's output streams goes; Merge (standard error only) joins standard output.
enum class OutputMode { Pipe, Inherit, Discard, Merge };

struct ProcessOptions {
    InputMode input = InputMode::Null;
    OutputMode output = OutputMode::Pipe;
    OutputMode error = OutputMode::Pipe;
    // Measured from the start; when it passes the child is killed.
    std::optional<std::chrono::milliseconds> time_limit;
    // Bytes kept per stream: standard output keeps its head, standard error its tail (where programs
    // put the reason they stopped). Past the cap the stream is still drained.
    std::size_t output_cap = std::size_t{1} << 20;
    std::optional<std::string> working_directory;
};

enum class WriteStatus { Ok, Closed, TimedOut, Failed };

struct ProcessResult {
    bool timed_out = false;
    std::optional<int> exit_code; // empty when a signal ended the child
    int signal = 0;
    std::string output;
    std::string error;
    bool output_truncated = false;
    bool error_truncated = false;

    bool succeeded() const { return !timed_out && exit_code == 0; }
};

// Ignores SIGPIPE for the whole process (once): a write to a child that stopped reading gets EPIPE.
void ignore_sigpipe();

// Opens /dev/null on whichever of standard input, output and error was closed, so that no file, pipe or
// display connection opened later takes their place. Called first thing in main.
void open_standard_descriptors();

// The running program's own file, for starting a copy of it.
std::string self_executable();

// A started child. Destroying one that was not waited for kills and reaps it.
class ChildProcess {
public:
    // Starts argv[0] (searched on PATH unless it holds a '/'); the failure text names the program.
    static std::expected<ChildProcess, std::string> spawn(const std::vector<std::string> &argv,
                                                          const ProcessOptions &options);

    ChildProcess(ChildProcess &&other) noexcept;
    ChildProcess &operator=(ChildProcess &&other) noexcept;
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;
    ~ChildProcess();

    pid_t pid() const { return pid_; }
    // The reading end of a piped standard output, for callers that read it line by line as it comes
    // (-1 when not piped); wait() drains whatever is left.
    int output_fd() const { return output_fd_; }
    // The same for a piped standard error.
    int error_fd() const { return error_fd_; }

    // Writes every byte to the child's input, draining its outputs meanwhile so neither side blocks.
    // Closed: the child stopped reading (or exited). TimedOut: the time limit passed and the child was
    // killed.
    WriteStatus write_input(std::span<const std::uint8_t> bytes);
    WriteStatus write_input(std::string_view text);
    void close_input();

    // Closes the input, drains the outputs and reaps the child. `limit` (from now) and the time limit
    // both apply; the first to pass kills the child.
    ProcessResult wait(std::optional<std::chrono::milliseconds> limit = std::nullopt);

    // What standard error holds so far (its tail).
    const std::string &error_so_far() const { return result_.error; }

    void kill();

private:
    ChildProcess() = default;
    void close_all();
    bool drain(int timeout_ms);
    std::optional<std::chrono::steady_clock::time_point> deadline_;
    pid_t pid_ = -1;
    int input_fd_ = -1;
    int output_fd_ = -1;
    int error_fd_ = -1;
    std::size_t cap_ = 0;
    bool reaped_ = false;
    ProcessResult result_;
};

// Starts a child, gives it `input` (when the input is a pipe) and waits for it.
std::expected<ProcessResult, std::string>
run_process(const std::vector<std::string> &argv, const ProcessOptions &options, std::string_view input = {});

} // namespace kolvane
