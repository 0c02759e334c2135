// The search-path probe for the speech program. Debian ships an unrelated GTK program named piper, so a
// program that merely starts is not enough: its help must name the options the speech command line uses.
#include "recording/narration.hpp"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace kolvane {

namespace {

constexpr std::size_t kHelpLimit = 1 << 16;
constexpr std::chrono::seconds kProbeTime{10};

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
};

// Runs the program with one argument; its standard output and error together, or empty when it did not start.
std::optional<std::string> run_for_output(const char *program, const char *argument) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return std::nullopt;
    Fd read_end{ends[0]};
    Fd write_end{ends[1]};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, write_end.fd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, write_end.fd, STDERR_FILENO);
    char *argv[] = {const_cast<char *>(program), const_cast<char *>(argument), nullptr};
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return std::nullopt;
    ::close(write_end.fd);
    write_end.fd = -1;

    std::string output;
    auto deadline = std::chrono::steady_clock::now() + kProbeTime;
    bool timed_out = false;
    while (true) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timed_out = true;
            break;
        }
        pollfd waiting{read_end.fd, POLLIN, 0};
        int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            continue;
        char buffer[4096];
        ssize_t got = ::read(read_end.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        // Past the limit the output is still drained, so the program never blocks on a full pipe.
        if (output.size() < kHelpLimit)
            output.append(buffer, static_cast<std::size_t>(got));
    }
    if (timed_out)
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // glibc reports a program missing from the path as a child that exits with 127.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127 && output.empty())
        return std::nullopt;
    return output;
}

} // namespace

bool piper_on_path() {
    auto help = run_for_output("piper", "--help");
    if (!help)
        return false;
    return help->find("--model") != std::string::npos || help->find("--output_file") != std::string::npos;
}

} // namespace kolvane
