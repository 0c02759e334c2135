// The kolvane program as a user starts it: version and usage, the headless re-run, the renderer order in
// the log, script errors, the self-test, and window pictures from each renderer.
#include "shell/process.hpp"

#include "../shell/child.hpp"

#include <gtest/gtest.h>

#include <stb_image.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sys/wait.h>
#include <thread>

namespace kolvane {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// These tests start the built program as a child process and judge it from outside: exit status,
// standard output, standard error, the log and the picture files it leaves. Each test points the
// child's environment at temporary folders and chosen displays through EnvScope, starts it with
// run(), and reads the log back with log_of(). The re-run tests put a stub xvfb-run first in PATH,
// or follow the real process tree through /proc. The window tests decode the screenshot and
// compare pixels, and they take the display from the environment the tests run in.
const std::string kProgram = KOLVANE_PROGRAM;

// Sets variables for the programs a test starts and puts the old values back afterwards.
class EnvScope {
public:
    // Also runs when a failed ASSERT leaves the test early, so one test's variables do not reach
    // the next. A name that was unset before is removed again, not left as an empty string.
    ~EnvScope() {
        for (const auto &[name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    // An empty optional removes the variable, which differs from setting it to "": the display
    // tests depend on that difference.
    void set(const std::string &name, const std::optional<std::string> &value) {
        // The first set() of a name records the value from before the test. Later calls for the
        // same name must not overwrite it, or the destructor would restore a value the test itself
        // had set.
        if (!saved_.contains(name)) {
            const char *old = std::getenv(name.c_str());
            // The text is copied before setenv runs, because the pointer from getenv may no longer
            // be valid after the variable changes.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// Puts the program's path in front of the arguments and waits for the child to end, for at most
// three minutes. A program that cannot be started is recorded as a failure, and a default result
// is returned so that the caller's checks still run. Relative paths in the arguments resolve
// against `folder` when one is given.
ProcessResult run(std::vector<std::string> args, std::optional<std::string> folder = std::nullopt) {
    args.insert(args.begin(), kProgram);
    ProcessOptions options;
    options.time_limit = 180s;
    options.working_directory = folder;
    auto result = run_process(args, options);
    EXPECT_TRUE(result.has_value());
    return result.value_or(ProcessResult{});
}

// Matches only when the test has set XDG_DATA_HOME to the same folder before starting the program.
std::string log_of(const testing::TempDir &data) {
    return testing::read_text(data.path / "kolvane" / "kolvane.log");
}

TEST(Program, VersionAndUsage) {
    const std::string version = "KOLVANE Signal Processing 1.5.0 (model signal_processing)\n";
    // The last two rows mix help and version in both orders: the version is printed either way, so
    // it wins over help wherever it stands.
    for (const auto &args :
         {std::vector<std::string>{"--version"}, {"-V"}, {"--help", "-V"}, {"-h", "--version"}}) {
        ProcessResult result = run(args);
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_EQ(result.output, version);
    }
    ProcessResult help = run({"-h"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_TRUE(help.output.starts_with("usage: kolvane-signal-processing [--open <model>/<capability>] "));
    EXPECT_NE(help.output.find("\n       kolvane-signal-processing --selftest | --version\n"),
              std::string::npos);
    // Counts line ends, so adding or removing a line of the usage text means changing this number
    // too.
    EXPECT_EQ(std::count(help.output.begin(), help.output.end(), '\n'), 7);
}

// Without a display, --headless with a plan runs the program again under xvfb-run with the same arguments
// less "--headless", and ends with its status.
TEST(Program, HeadlessReRunUnderXvfbRun) {
    testing::TempDir stub;
    fs::path calls = stub.path / "calls";
    {
        std::ofstream script(stub.path / "xvfb-run");
        // The stub writes each argument it receives on a line of its own, which lets the test see
        // where one argument ends and the next begins. It exits with STUB_STATUS, or with 3 when
        // that is unset, a value the program can only have passed on from here.
        script << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << calls.string() << "'\nexit ${STUB_STATUS:-3}\n";
    }
    // Without the execute permission a search along PATH would pass over the stub and might find
    // an installed xvfb-run.
    fs::permissions(stub.path / "xvfb-run", fs::perms::owner_all);
    EnvScope env;
    // The stub's folder comes first so that it wins over a real xvfb-run in the system folders
    // behind it.
    env.set("PATH", stub.path.string() + ":/usr/bin:/bin");
    env.set("DISPLAY", std::nullopt);
    env.set("WAYLAND_DISPLAY", std::nullopt);

    // The flag is given at both ends to show that each occurrence is dropped, not just the first.
    ProcessResult rerun = run({"--headless", "--screenshot", "s.png", "--headless"});
    EXPECT_EQ(rerun.exit_code, 3);
    // The screen description stands on one line of the record, so it reached xvfb-run as a single
    // argument after -s. The program is named by its resolved path, hence the canonical() call.
    EXPECT_EQ(testing::read_text(calls), "-a\n-s\n-screen 0 3840x2160x24 -nolisten tcp\n" +
                                             fs::canonical(kProgram).string() + "\n--screenshot\ns.png\n");

    // A flag taken as an option's value stays a value for the re-run; the flag itself goes.
    fs::remove(calls);
    // The first --headless is the value of --do and the second is the flag, so one of the two
    // remains in the recorded call.
    rerun = run({"--do", "--headless", "--headless"});
    EXPECT_EQ(rerun.exit_code, 3);
    EXPECT_EQ(testing::read_text(calls), "-a\n-s\n-screen 0 3840x2160x24 -nolisten tcp\n" +
                                             fs::canonical(kProgram).string() + "\n--do\n--headless\n");

    // A valued option that lost its value is a usage error before any re-run.
    struct Refused {
        std::vector<std::string> args;
        const char *problem;
    };
    // Two ways to lose a value are covered: a --headless standing where the value belongs, and an
    // option at the end of the list with nothing after it.
    const Refused refused[] = {
        {{"--do", "--headless"}, "--do needs a value, not the flag --headless\n"},
        {{"--script", "--headless"}, "--script needs a value, not the flag --headless\n"},
        {{"--headless", "--control", "--out"}, "--out needs a value\n"},
        {{"--course"}, "--course needs a value\n"},
    };
    for (const Refused &row : refused) {
        SCOPED_TRACE(row.problem);
        // Each row starts without a record, so the file's absence afterwards proves that this row
        // did not start the stub.
        fs::remove(calls);
        ProcessResult result = run(row.args);
        EXPECT_EQ(result.exit_code, 2);
        EXPECT_FALSE(fs::exists(calls));
        EXPECT_TRUE(result.output.empty());
        EXPECT_TRUE(result.error.starts_with(std::string(row.problem) + "usage: kolvane-signal-processing "))
            << result.error;
    }

    // --headless with nothing else to do takes a picture into the output folder: the re-run is asked for
    // it as a screenshot, and its path is printed once the picture was taken.
    struct Picture {
        std::vector<std::string> args;
        const char *status;
        int code;
        std::string file, output;
    };
    // The first and last rows have the same arguments and differ in the stub's status. With 3 the
    // picture is still asked for but no path is printed; with 0 the path appears on standard
    // output. Without --out the folder is ".", which gives ./kolvane.png.
    const Picture pictures[] = {
        {{"--headless"}, "3", 3, "./kolvane.png", ""},
        {{"--headless", "--open", "signal_processing/alias_frequency", "--out", "shots"},
         "0",
         0,
         "shots/kolvane.png",
         "shots/kolvane.png\n"},
        {{"--headless"}, "0", 0, "./kolvane.png", "./kolvane.png\n"},
    };
    for (const Picture &p : pictures) {
        SCOPED_TRACE(p.output);
        fs::remove(calls);
        // The stub is a grandchild of the test and reads this variable through the environment it
        // inherits from the program.
        env.set("STUB_STATUS", p.status);
        ProcessResult result = run(p.args);
        EXPECT_EQ(result.exit_code, p.code);
        EXPECT_EQ(result.output, p.output);
        const std::string called = testing::read_text(calls);
        EXPECT_TRUE(called.ends_with("\n--screenshot\n" + p.file + "\n")) << called;
        EXPECT_EQ(called.find("--headless"), std::string::npos) << called;
    }
    // Goes back to the stub's default status. The value from before the test is still held by
    // `env` and returns at its end.
    env.set("STUB_STATUS", std::nullopt);

    // With a display named (even the empty one), no xvfb-run is started.
    fs::remove(calls);
    struct Row {
        const char *name;
        std::optional<std::string> display;
        std::vector<std::string> args;
    };
    // An empty DISPLAY counts as named, so the program tries to open the window itself. No display
    // server answers to an empty name, and the run ends with status 1 and the window error.
    const Row rows[] = {
        {"empty DISPLAY", "", {"--headless", "--screenshot", "s.png"}},
        {"empty DISPLAY, picture", "", {"--headless", "--open", "signal_processing"}},
    };
    testing::TempDir data;
    env.set("XDG_DATA_HOME", data.path.string());
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        env.set("DISPLAY", row.display);
        ProcessResult result = run(row.args);
        EXPECT_FALSE(fs::exists(calls));
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_TRUE(result.error.starts_with("KOLVANE could not open its window: ")) << result.error;
    }

    env.set("DISPLAY", std::nullopt);
    // The folder does not exist, so the search for xvfb-run finds nothing, and the system's own
    // error text ends the message.
    env.set("PATH", stub.path.string() + "/nothing");
    ProcessResult missing = run({"--headless", "--do", "home"});
    EXPECT_EQ(missing.exit_code, 2);
    EXPECT_EQ(missing.error, "--headless needs xvfb-run (package xvfb) when there is no display: "
                             "No such file or directory\n");
}

// The parent's process id and state letter from /proc; none when the process is gone.
std::optional<std::pair<pid_t, char>> parent_and_state(pid_t pid) {
    // The line has the form "812 (name) S 790 ...". The name may itself contain spaces or
    // brackets, so the search runs from the end for the last ')'. The state letter is two
    // characters after it and the parent's id four; atoi stops at the space behind the number.
    const std::string stat = testing::read_text(fs::path("/proc") / std::to_string(pid) / "stat");
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 4 >= stat.size())
        return std::nullopt;
    char state = stat[close + 2];
    return std::pair<pid_t, char>{static_cast<pid_t>(std::atoi(stat.c_str() + close + 4)), state};
}

// Every living process below `root`.
std::vector<pid_t> descendants(pid_t root) {
    std::map<pid_t, pid_t> parent;
    for (const auto &entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // Entries of /proc whose names are all digits are processes; the rest, such as "meminfo",
        // are skipped.
        if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit))
            continue;
        if (auto found = parent_and_state(std::atoi(name.c_str())); found && found->second != 'Z')
            parent[std::atoi(name.c_str())] = found->first;
    }
    std::vector<pid_t> below{root};
    // The list grows while it is walked: children found for one entry are appended and later
    // searched for children of their own. An index is used because push_back may move the storage
    // and invalidate iterators.
    for (std::size_t i = 0; i < below.size(); ++i)
        for (const auto &[pid, up] : parent)
            if (up == below[i])
                below.push_back(pid);
    // The root was there to start the walk and is not one of its own descendants.
    below.erase(below.begin());
    return below;
}

// A zombie has already ended and waits for its parent to collect it, so it counts as gone although
// /proc still lists it.
bool gone(pid_t pid) {
    auto found = parent_and_state(pid);
    return !found || found->second == 'Z' || found->second == 'X';
}

// The program that re-ran itself under xvfb-run is killed: the re-run and its display server end too.
TEST(Program, HeadlessReRunEndsWithItsParent) {
    EnvScope env;
    env.set("DISPLAY", std::nullopt);
    env.set("WAYLAND_DISPLAY", std::nullopt);
    testing::TempDir out;
    ProcessOptions options;
    options.input = InputMode::Pipe; // open and silent: control mode waits for lines
    options.time_limit = 120s;
    auto parent = ChildProcess::spawn({kProgram, "--headless", "--control", "--out", out.path.string()}, options);
    ASSERT_TRUE(parent.has_value()) << parent.error();
    std::vector<pid_t> below;
    // Refreshes `below` on each call and reports whether both the display server and the re-run
    // are in it. The list must be taken while the parent lives: once it is killed, its children
    // get another parent and can no longer be reached from its id.
    auto both_started = [&] {
        below = descendants(parent->pid());
        bool server = false, rerun = false;
        for (pid_t pid : below) {
            const std::string command = testing::read_text(fs::path("/proc") / std::to_string(pid) / "cmdline");
            server = server || command.starts_with("Xvfb");
            // Arguments in cmdline are separated by zero bytes. Matching the path with its closing
            // zero at the start means the program is the first argument, so the xvfb-run script,
            // which carries the same path further on, does not count.
            rerun = rerun || command.starts_with(fs::canonical(kProgram).string() + '\0');
        }
        return server && rerun;
    };
    // Polls for up to 300 times 50 ms, about 15 seconds, and stops early once both are there.
    for (int i = 0; i < 300 && !both_started(); ++i)
        std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(both_started());
    // Reaped here, not through wait(), which would close the re-run's input and end control mode anyway.
    parent->kill();
    int status = 0;
    ASSERT_EQ(::waitpid(parent->pid(), &status, 0), parent->pid());
    bool all_gone = false;
    // The processes end on their own time after the kill, so this allows 200 times 50 ms, about 10
    // seconds, for the whole list to disappear.
    for (int i = 0; i < 200 && !all_gone; ++i) {
        std::this_thread::sleep_for(50ms);
        all_gone = std::all_of(below.begin(), below.end(), gone);
    }
    EXPECT_TRUE(all_gone);
    // Ends whatever survived a failed check, so that no display server is left running after the
    // tests.
    for (pid_t pid : below)
        if (!gone(pid))
            ::kill(pid, SIGKILL);
}

// Where no window can open, the log still shows the order tried and each failure.
TEST(Program, RendererOrderInTheLog) {
    struct Row {
        const char *name;
        std::optional<std::string> variable;
        std::optional<std::string> file;
        std::vector<std::string> args;
        const char *order;
    };
    // The preferred renderer moves to the front and the others keep their order. " BRISK " shows
    // that spaces and case do not matter. Avoided renderers are still tried, but last:
    // "vk,GL,nothing" moves vulkan and gl behind brisk, and the unknown word is ignored. When all
    // are avoided, the plain order returns.
    const Row rows[] = {
        {"plain", std::nullopt, std::nullopt, {}, "vulkan, gl, brisk"},
        {"variable", " BRISK ", std::nullopt, {}, "brisk, vulkan, gl"},
        {"option over variable", " BRISK ", std::nullopt, {"--renderer", "gl"}, "gl, vulkan, brisk"},
        {"unknown piece", std::nullopt, "avoid=vk,GL,nothing\r\n", {}, "brisk, vulkan, gl"},
        {"all avoided", std::nullopt, "avoid=vulkan,gles,opengl\n", {}, "vulkan, gl, brisk"},
        {"direct3d", std::nullopt, std::nullopt, {"--renderer", "dx12"}, "dx12, vulkan, gl, brisk"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        testing::TempDir data;
        fs::create_directories(data.path / "kolvane");
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before the program starts.
        if (row.file)
            std::ofstream(data.path / "kolvane" / "renderer.txt", std::ios::binary) << *row.file;
        EnvScope env;
        env.set("XDG_DATA_HOME", data.path.string());
        env.set("KOLVANE_RENDERER", row.variable);
        // An empty display name makes the window fail for each renderer, so the order can be
        // checked on a machine with or without a display.
        env.set("DISPLAY", "");
        env.set("WAYLAND_DISPLAY", std::nullopt);
        ProcessResult result = run(row.args);
        EXPECT_EQ(result.exit_code, 1);
        std::string log = log_of(data);
        // The line end after the order makes the match exact: a further renderer in the log's list
        // would fail it.
        EXPECT_NE(log.find(std::string(" start KOLVANE Signal Processing 1.5.0; renderers to try: ") +
                           row.order + "\n"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find(" the window could not open: "), std::string::npos) << log;
        if (row.args == std::vector<std::string>{"--renderer", "dx12"}) {
            EXPECT_NE(log.find(" renderer dx12 did not start: Direct3D 12 is not available on this system\n"),
                      std::string::npos)
                << log;
        }
        // Of the rows with a file, only "all avoided" expects the plain order. There the program
        // has also rewritten the file with an empty list.
        if (row.file && row.order == std::string("vulkan, gl, brisk")) {
            EXPECT_EQ(testing::read_text(data.path / "kolvane" / "renderer.txt"), "avoid=\n");
        }
    }
}

TEST(Program, UnreadableScript) {
    ProcessResult result = run({"--script", "missing.json"});
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.error, "could not read the script missing.json: No such file or directory\n");
}

TEST(Program, SelfTestPasses) {
    ProcessResult result = run({"--selftest"});
    EXPECT_EQ(result.exit_code, 0) << result.output;
    EXPECT_TRUE(
        result.output.starts_with("KOLVANE Signal Processing 1.5.0 self-test: 1 models\n"
                                  "model                       caps  solved  figures  explain        ms\n"));
    // The text stops after the solved count, so the rest of the summary line is free to vary. Both
    // counts are fixed at 74 and must follow when a capability is added or removed.
    EXPECT_NE(result.output.find("\nSUMMARY models=1 capabilities=74 solved=74 "), std::string::npos);
    EXPECT_TRUE(result.output.ends_with("=> PASS\n")) << result.output;
}

// A decoded picture with four bytes a pixel, row after row from the top. Both methods compare or
// return red, green and blue and leave alpha out.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::array<std::uint8_t, 3> at(int x, int y) const {
        // In a picture 1280 wide, pixel (1270, 790) starts at (790 * 1280 + 1270) * 4 = 4049880.
        // The position is not checked, so callers must stay inside the picture.
        std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    bool has(std::array<std::uint8_t, 3> colour) const {
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
            if (rgba[i] == colour[0] && rgba[i + 1] == colour[1] && rgba[i + 2] == colour[2])
                return true;
        return false;
    }
};

// Asks stb_image for four channels whatever the file holds, because Picture steps through the
// bytes in fours. The `channels` variable receives the file's own count and is not used.
std::optional<Picture> load_png(const fs::path &path) {
    int width = 0, height = 0, channels = 0;
    stbi_uc *pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr)
        return std::nullopt;
    // The pixels are copied into the vector, so the decoder's buffer can be freed before
    // returning.
    Picture picture{width, height,
                    std::vector<std::uint8_t>(pixels, pixels + std::size_t(width) * height * 4)};
    stbi_image_free(pixels);
    return picture;
}

// Each renderer draws the page into its own framebuffer, and the picture is read back from it.
TEST(ProgramWindow, PicturesFromEachRenderer) {
    struct Row {
        const char *renderer;
        const char *theme;
        std::array<std::uint8_t, 3> canvas;
    };
    // The canvas colour depends on the theme and must be the same from each renderer, down to the
    // last unit.
    const Row rows[] = {
        {"vulkan", "dark", {11, 11, 16}}, {"vulkan", "light", {246, 244, 239}},
        {"gl", "dark", {11, 11, 16}},     {"gl", "light", {246, 244, 239}},
        {"brisk", "dark", {11, 11, 16}},  {"brisk", "light", {246, 244, 239}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.renderer) + " " + row.theme);
        testing::TempDir data;
        EnvScope env;
        env.set("XDG_DATA_HOME", data.path.string());
        env.set("KOLVANE_RENDERER", std::nullopt);
        // The picture's name is relative, so it lands in the temporary folder given as the working
        // directory.
        ProcessResult result = run({"--renderer", row.renderer, "--size", "1280x800", "--theme", row.theme,
                                    "--open", "signal_processing/alias_frequency", "--screenshot", "a.png"},
                                   data.path.string());
        EXPECT_EQ(result.exit_code, 0) << result.error;
        // The log must name the requested renderer. Another one taking over after a failure could
        // produce an equally good picture and hide that failure.
        EXPECT_NE(log_of(data).find(std::string(" window open (renderer ") + row.renderer + ")\n"),
                  std::string::npos)
            << log_of(data);
        auto picture = load_png(data.path / "a.png");
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->width, 1280);
        EXPECT_EQ(picture->height, 800);
        // This point is 10 pixels from the right and bottom edges of the 1280x800 picture, where
        // the bare canvas is expected.
        EXPECT_EQ(picture->at(1270, 790), row.canvas);
        EXPECT_TRUE(picture->has({224, 42, 111})) << "no Compute button fill";
    }
}

// A figure number outside the page's figures is a usage error: a message, status 2 and no picture.
TEST(ProgramWindow, EnlargeOutsideTheFiguresIsRefused) {
    struct Row {
        const char *number, *message;
    };
    // "0" and "x" are refused as not being a figure number at all. "9" is a proper number but
    // beyond the page's figures; its message is matched up to the count, which the test leaves
    // open.
    const Row rows[] = {
        {"0", "--enlarge 0: give the number of a figure, from 1\n"},
        {"x", "--enlarge x: give the number of a figure, from 1\n"},
        {"9", "--enlarge 9: this page has "},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.number);
        testing::TempDir data;
        EnvScope env;
        env.set("XDG_DATA_HOME", data.path.string());
        ProcessResult result = run({"--size", "1024x700", "--open", "signal_processing/alias_frequency",
                                    "--screenshot", "e.png", "--enlarge", row.number},
                                   data.path.string());
        EXPECT_EQ(result.exit_code, 2) << result.error;
        EXPECT_TRUE(result.error.starts_with(row.message)) << result.error;
        EXPECT_FALSE(fs::exists(data.path / "e.png"));
    }
    testing::TempDir data;
    EnvScope env;
    env.set("XDG_DATA_HOME", data.path.string());
    // The same command with figure 1 succeeds, which shows that the refusals above came from the
    // number and not from the other arguments.
    ProcessResult shown = run({"--size", "1024x700", "--open", "signal_processing/alias_frequency",
                               "--screenshot", "e.png", "--enlarge", "1"},
                              data.path.string());
    EXPECT_EQ(shown.exit_code, 0) << shown.error;
    EXPECT_TRUE(fs::exists(data.path / "e.png"));
}

// Direct3D 12 fails at once and the next renderer opens the window.
TEST(ProgramWindow, Direct3DFailsAndTheNextStarts) {
    testing::TempDir data;
    EnvScope env;
    env.set("XDG_DATA_HOME", data.path.string());
    ProcessResult result = run({"--renderer", "dx12", "--screenshot", "b.png"}, data.path.string());
    EXPECT_EQ(result.exit_code, 0) << result.error;
    std::string log = log_of(data);
    EXPECT_NE(log.find(" renderer dx12 did not start: Direct3D 12 is not available on this system\n"),
              std::string::npos)
        << log;
    // The match ends before the renderer's name, since which one opens the window depends on the
    // machine.
    EXPECT_NE(log.find(" window open (renderer "), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(data.path / "b.png"));
}

} // namespace
} // namespace kolvane
