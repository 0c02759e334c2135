// The program's start-up as a user sees it, with a display already running (DISPLAY set), a fresh
// process each iteration:
// - BM_window_first_picture: wall time from starting `kolvane --headless --open
//   signal_processing/alias_frequency --screenshot` to its picture saved;
// - BM_window_first_frame: from the program's window appearing on the display (mapped) to its first
//   painted frame, and (the counter start_to_frame) from starting the program to that frame.
#include <benchmark/benchmark.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// The program started with `args`, its output sent to /dev/null; its process id, or -1.
pid_t start_quietly(std::vector<std::string> args) {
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
    return started == 0 ? pid : -1;
}

// The exit status of the program run with `args`, its output sent to /dev/null; -1 when it did not start.
int run_quietly(std::vector<std::string> args) {
    const pid_t pid = start_quietly(std::move(args));
    if (pid < 0)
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
    const std::vector<std::string> args = {KOLVANE_PROGRAM, "--headless",
                                           "--open",        "signal_processing/alias_frequency",
                                           "--screenshot",  picture};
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

// A band of rows across the middle of a window, as pixel values.
std::vector<unsigned long> middle_band(Display *display, Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.width < 1 || attributes.height < 1)
        return {};
    const int rows = std::min(16, attributes.height);
    XImage *image =
        XGetImage(display, window, 0, (attributes.height - rows) / 2, static_cast<unsigned>(attributes.width),
                  static_cast<unsigned>(rows), AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};
    std::vector<unsigned long> pixels;
    pixels.reserve(static_cast<std::size_t>(attributes.width) * static_cast<std::size_t>(rows));
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < attributes.width; ++x)
            pixels.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
    return pixels;
}

// The process that says it owns a window (_NET_WM_PID, which the window toolkit sets); -1 if none says.
long window_pid(Display *display, Window window) {
    const Atom property = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr && format == 32 && count == 1)
        pid = *reinterpret_cast<long *>(data);
    if (data != nullptr)
        XFree(data);
    return pid;
}

// Painted: the band has changed since the window was mapped and holds more than one colour (text and
// fields on the page's background), where a window not drawn yet shows one colour or what lay beneath.
bool painted(const std::vector<unsigned long> &band, const std::vector<unsigned long> &at_map) {
    if (band.empty() || band == at_map)
        return false;
    for (unsigned long pixel : band)
        if (pixel != band.front())
            return true;
    return false;
}

void BM_window_first_frame(benchmark::State &state) {
    const char *name = std::getenv("DISPLAY");
    std::unique_ptr<Display, int (*)(Display *)> display(name ? XOpenDisplay(name) : nullptr, XCloseDisplay);
    if (!display) {
        state.SkipWithError("no display is running (DISPLAY is not set or cannot be opened)");
        return;
    }
    const Window root = DefaultRootWindow(display.get());
    XSelectInput(display.get(), root, SubstructureNotifyMask);
    // The program keeps its log and settings here, not in the user's folder.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("kolvane_window_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    const std::vector<std::string> args = {KOLVANE_PROGRAM, "--open", "signal_processing/alias_frequency"};
    double start_to_frame = 0.0;
    for (auto _ : state) {
        XSync(display.get(), True); // events of earlier runs are dropped
        const auto start = Clock::now();
        const pid_t pid = start_quietly(args);
        if (pid < 0) {
            state.SkipWithError("the program did not start");
            break;
        }
        Window window = 0;
        std::vector<unsigned long> at_map;
        Clock::time_point mapped{}, drawn{};
        const auto deadline = start + std::chrono::seconds(30);
        while (Clock::now() < deadline && drawn == Clock::time_point{}) {
            while (XPending(display.get()) > 0) {
                XEvent event;
                XNextEvent(display.get(), &event);
                // Other programs on the same display map windows too.
                if (event.type == MapNotify && window == 0 && !event.xmap.override_redirect &&
                    window_pid(display.get(), event.xmap.window) == pid) {
                    window = event.xmap.window;
                    mapped = Clock::now();
                    at_map = middle_band(display.get(), window);
                }
            }
            if (window != 0 && painted(middle_band(display.get(), window), at_map))
                drawn = Clock::now();
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        if (drawn == Clock::time_point{}) {
            state.SkipWithError("no painted window within 30 seconds");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(drawn - mapped).count());
        start_to_frame += std::chrono::duration<double>(drawn - start).count();
    }
    state.counters["start_to_frame"] = benchmark::Counter(start_to_frame, benchmark::Counter::kAvgIterations);
    unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_window_first_frame)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
