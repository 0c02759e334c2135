// Wall time from starting the program to its first picture saved: `kolvane --headless --open
// signal_processing/alias_frequency --screenshot`, with a display already running (DISPLAY set).
// Each iteration is a fresh process, as a user starting the program sees it.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char **environ;

namespace {

// The exit status of the program run with `args`, its output sent to /dev/null; -1 when it did not start.
int run_quietly(std::vector<std::string> args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv;
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

void BM_window_first_picture(benchmark::State &state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display is running (DISPLAY is not set)");
        return;
    }
    const std::string picture = "/tmp/kolvane_window_bench_" + std::to_string(getpid()) + ".png";
    const std::vector<std::string> args = {KOLVANE_PROGRAM, "--headless", "--open", "signal_processing/alias_frequency",
                                           "--screenshot", picture};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int status = run_quietly(args);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (status != 0) {
            state.SkipWithError("the program did not save its picture");
            break;
        }
        state.SetIterationTime(took.count());
    }
    unlink(picture.c_str());
}
BENCHMARK(BM_window_first_picture)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
