// Reading the command line into the window's launch options, and the re-run under xvfb-run.
#include "shell/command_line.hpp"

#include "automation/words.hpp"
#include "catalog/catalog.hpp"
#include "shell/files.hpp"
#include "shell/process.hpp"

#include <quvo/unicode.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <charconv>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace kolvane {

namespace {

// Turns the argument list into launch options, or into a second run of the program under a virtual
// display. option_value and has_flag scan the raw list by exact match and take no notice of which
// arguments are values; value_positions works that out, and option_value_problem and
// args_without_headless build on it. read_launch_options settles on one plan, trying script,
// control, command and screenshot in that order. For the headless re-run, run_under_xvfb and
// watch_headless_parent share a pipe whose descriptor number travels in an environment variable.
constexpr std::string_view kVersion = "1.5.0";
constexpr std::string_view kBuiltinModel = "signal_processing";
// The descriptor of the re-run's watch on its parent (see run_under_xvfb).
constexpr const char *kParentWatchVariable = "KOLVANE_HEADLESS_PARENT_FD";
constexpr float kMinWidth = 640.0f, kMinHeight = 480.0f, kMaxSide = 16384.0f;

// The options that take the argument after them, and the flags that stand alone.
constexpr std::array<std::string_view, 15> kValuedOptions{
    "--open", "--theme", "--ask",  "--size", "--renderer", "--screenshot", "--enlarge", "--script",
    "--out",  "--record", "--fps", "--do",   "--course",   "--only",       "--scale"};
// option_value_problem spots a swallowed flag only when it is listed here; a flag left out would
// pass as the value of the option before it.
constexpr std::array<std::string_view, 9> kFlags{"--headless", "--control", "--plan", "--frames", "--selftest",
                                                 "-V",         "--version", "-h",     "--help"};

Action plan_step(ActionKind kind) {
    return Action{std::move(kind), 0.0f, true};
}

// The whole file, or the reason it could not be read.
std::expected<std::string, std::string> read_whole_file(const std::string &path) {
    // A failed read is handed on as it is, so its reason ends up in script_plan's message.
    auto text = read_file_capped(path);
    if (!text)
        return text;
    // Checked on the whole text first, so parse_script is given valid UTF-8 only.
    if (!quvo::unicode::is_valid_utf8(*text))
        return std::unexpected(std::string("the file is not valid UTF-8 text"));
    return text;
}

// A script given with --script: read, parsed, its narration settings resolved, the command line merged in.
std::expected<PlanScript, StartError> script_plan(std::span<const std::string> args, const std::string &path,
                                                  const std::string &out) {
    auto text = read_whole_file(path);
    if (!text)
        return std::unexpected(
            StartError{fmt::format("could not read the script {}: {}\n", path, text.error())});
    auto script = parse_script(*text);
    if (!script)
        return std::unexpected(StartError{fmt::format("{}: {}\n", path, script.error())});
    // A bare file name such as "tour.json" has no parent, so the folder is then the empty path.
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A script without narration passes null and still gets settings, so the steps below need no
    // separate case for it.
    auto narration = parse_narration(script->narration ? &*script->narration : nullptr, folder);
    if (!narration)
        return std::unexpected(StartError{fmt::format("{}: narration: {}\n", path, narration.error())});
    // Only settings that name no cache get this one; with the output folder "course" it is
    // course/tts-cache.
    if (!narration->cache)
        narration->cache = std::filesystem::path(out) / "tts-cache";
    script->narration_settings = std::move(*narration);

    // The command line's recording is merged into the script's own: the file is replaced, while
    // the hold and pointer settings stay as the script gave them.
    if (auto file = option_value(args, "--record")) {
        if (script->record) {
            RecordSettings &own = *script->record;
            own.file = *file;
            // Without --fps the script's own rate stays. With an --fps outside 1 to 120 the rate
            // becomes 30, because parse_record_option falls back to its default and not to the
            // script's value.
            if (option_value(args, "--fps"))
                own.fps = parse_record_option(args, *file).fps;
            // --frames can switch this on, but its absence does not switch off what the script
            // asked for.
            own.frames = own.frames || has_flag(args, "--frames");
        } else {
            script->record = parse_record_option(args, *file);
        }
    }
    return PlanScript{std::move(*script), out, folder.string()};
}

} // namespace

std::optional<std::string> option_value(std::span<const std::string> args, std::string_view name) {
    // An argument that is itself a value matches too: in "--ask --size 800x600", --size is found
    // and gives "800x600", while --ask gives "--size".
    auto found = std::find(args.begin(), args.end(), name);
    // The first test has to come first, since stepping past the end iterator is undefined.
    if (found == args.end() || found + 1 == args.end())
        return std::nullopt;
    return *(found + 1);
}

std::vector<std::string> collect_only_ids(std::span<const std::string> args) {
    std::vector<std::string> ids;
    // Writing the bound as i + 1 keeps an empty list from wrapping below zero, and a trailing
    // "--only" adds nothing. "--only a --only b" gives a and b, in that order.
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--only")
            ids.push_back(args[i + 1]);
    return ids;
}

bool has_flag(std::span<const std::string> args, std::string_view flag) {
    // Position is not looked at, so "--ask --plan" counts as having the plan flag.
    return std::find(args.begin(), args.end(), flag) != args.end();
}

bool has_selftest_flag(std::span<const std::string> args) {
    return has_flag(args, "--selftest");
}

bool has_headless_flag(std::span<const std::string> args) {
    return has_flag(args, "--headless");
}

bool has_control_flag(std::span<const std::string> args) {
    return has_flag(args, "--control");
}

bool has_plan_flag(std::span<const std::string> args) {
    return has_flag(args, "--plan");
}

std::string default_course_out() {
    return "course";
}

std::string default_out_folder() {
    return ".";
}

std::string default_program_path() {
    return "kolvane";
}

std::optional<std::pair<float, float>> parse_window_size(std::string_view text) {
    std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos)
        return std::nullopt;
    auto width = read_finite_f32(trim(text.substr(0, x)));
    auto height = read_finite_f32(trim(text.substr(x + 1)));
    // A window of no size, or one no screen can hold, would not open; such sizes count as unreadable.
    if (!width || !height || !(*width > 0.0f) || !(*height > 0.0f))
        return std::nullopt;
    // Each side is clamped by itself, so the proportions may change: "100x2000" becomes 640 by
    // 2000.
    return std::pair{std::clamp(*width, kMinWidth, kMaxSide), std::clamp(*height, kMinHeight, kMaxSide)};
}

std::optional<float> parse_scale(std::string_view text) {
    // No range is applied here; read_launch_options is what limits the scale to 0.5 to 4.
    return read_finite_f32(text);
}

std::optional<std::uint64_t> parse_enlarge(std::string_view text) {
    // Figures count from 1, as the enlarge action counts them; 0 names none.
    auto n = read_whole_u64(text);
    if (!n || *n == 0)
        return std::nullopt;
    // Figure 1 becomes index 0. Zero had to be refused above, because the unsigned subtraction
    // would wrap it to the largest index.
    return *n - 1;
}

RecordSettings parse_record_option(std::span<const std::string> args, std::string file) {
    RecordSettings settings;
    settings.file = std::move(file);
    // The default goes in first and only a readable rate in range overwrites it, so "--fps 240"
    // records at 30, not at 120.
    settings.fps = 30;
    if (auto text = option_value(args, "--fps"))
        if (auto fps = read_whole_u32(*text); fps && *fps >= 1 && *fps <= 120)
            settings.fps = *fps;
    settings.hold = 1.2f;
    settings.pointer = true;
    settings.frames = has_flag(args, "--frames");
    return settings;
}

LaunchPlan screenshot_plan(std::string file) {
    Script script;
    script.steps.push_back(plan_step(ActionKind::Screenshot{std::move(file), std::nullopt}));
    return PlanScript{std::move(script), default_out_folder(), ""};
}

std::vector<bool> value_positions(std::span<const std::string> args) {
    std::vector<bool> values(args.size(), false);
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        // Going left to right, an argument already marked as a value cannot claim the next one. In
        // "--ask --size 800x600" only "--size" is marked, and "800x600" is left standing alone.
        if (!values[i] && std::find(kValuedOptions.begin(), kValuedOptions.end(), args[i]) != kValuedOptions.end())
            values[i + 1] = true;
    }
    return values;
}

std::optional<std::string> option_value_problem(std::span<const std::string> args) {
    const std::vector<bool> values = value_positions(args);
    // Looks for the flag among the arguments that are not values. "--do --headless" has none and
    // is a problem; "--do --headless --headless" has one, so the first is accepted as the text of
    // --do.
    const auto given_as_flag = [&](std::string_view flag) {
        for (std::size_t i = 0; i < args.size(); ++i)
            if (!values[i] && args[i] == flag)
                return true;
        return false;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (values[i] || std::find(kValuedOptions.begin(), kValuedOptions.end(), args[i]) == kValuedOptions.end())
            continue;
        // This test also keeps the read of args[i + 1] below inside the list.
        if (i + 1 == args.size())
            return fmt::format("{} needs a value", args[i]);
        const std::string &value = args[i + 1];
        if (std::find(kFlags.begin(), kFlags.end(), value) != kFlags.end() && !given_as_flag(value))
            return fmt::format("{} needs a value, not the flag {}", args[i], value);
    }
    return std::nullopt;
}

Args args_without_headless(std::span<const std::string> args) {
    const std::vector<bool> values = value_positions(args);
    Args kept;
    // "--ask --headless --headless" keeps its first two arguments: the first "--headless" is the
    // question, the second the flag.
    for (std::size_t i = 0; i < args.size(); ++i)
        if (values[i] || args[i] != "--headless")
            kept.push_back(args[i]);
    return kept;
}

Args xvfb_run_command(std::string program, std::span<const std::string> args) {
    // With -a xvfb-run picks a free display number, so several headless runs can go on at once.
    // The text after -s goes to the display server: one screen of 3840 by 2160 at 24 bits, without
    // TCP.
    Args command{"xvfb-run", "-a", "-s", "-screen 0 3840x2160x24 -nolisten tcp", std::move(program)};
    for (std::string &arg : args_without_headless(args))
        command.push_back(std::move(arg));
    return command;
}

std::optional<int> run_under_xvfb(std::span<const std::string> args) {
    // An empty DISPLAY still names the display the user chose.
    if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr)
        return std::nullopt;
    std::string program = self_executable();
    // /proc/self/exe names whichever process opens it, which under xvfb-run would no longer be
    // this program, so the plain program name is used instead.
    if (program.empty() || program == "/proc/self/exe")
        program = default_program_path();
    ProcessOptions options;
    options.input = InputMode::Inherit;
    options.output = OutputMode::Inherit;
    options.error = OutputMode::Inherit;
    // The child reads the end of a pipe whose other end only this process holds: when this process is
    // killed, the child sees the pipe end and stops, and xvfb-run then ends its display server.
    int watch[2] = {-1, -1};
    // Both ends start as close-on-exec and only the read end is opened up for the child. If the
    // child inherited the write end as well, the pipe would never end. When no pipe can be made,
    // the run goes on without the watch.
    if (::pipe2(watch, O_CLOEXEC) == 0) {
        ::fcntl(watch[0], F_SETFD, 0);
        ::setenv(kParentWatchVariable, std::to_string(watch[0]).c_str(), 1);
    }
    auto child = ChildProcess::spawn(xvfb_run_command(program, args), options);
    // The child has its own copy of the read end by now. The write end stays open, because closing
    // it would look to the child like the death of this process.
    if (watch[0] >= 0)
        ::close(watch[0]);
    if (!child) {
        // The helper names the program first; the user is told only the system's reason.
        std::string reason = child.error();
        // Cuts after the last ": ", so "xvfb-run: No such file" would leave "No such file"; a text
        // without one is kept whole.
        if (std::size_t colon = reason.rfind(": "); colon != std::string::npos)
            reason.erase(0, colon + 2);
        std::fprintf(stderr, "--headless needs xvfb-run (package xvfb) when there is no display: %s\n",
                     reason.c_str());
        std::exit(2);
    }
    ProcessResult result = child->wait();
    return result.exit_code ? *result.exit_code : 1;
}

void watch_headless_parent() {
    const char *value = std::getenv(kParentWatchVariable);
    if (value == nullptr)
        return;
    int fd = -1;
    const std::string_view text(value);
    // The variable is unset right after this, whatever its value, so programs started later do not
    // inherit it.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), fd);
    ::unsetenv(kParentWatchVariable);
    // The number is used only if the whole text was read, it lies above the standard streams, and
    // it is an open pipe; otherwise some unrelated descriptor could be watched and end the
    // process.
    struct stat st{};
    if (error != std::errc() || end != text.data() + text.size() || fd <= STDERR_FILENO ||
        ::fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode))
        return;
    // Programs this one starts (ffmpeg, speech) do not keep the parent's pipe.
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    // The thread is detached because it blocks in read for the whole run and is never joined.
    std::thread([fd] {
        char byte = 0;
        while (true) {
            ssize_t got = ::read(fd, &byte, 1);
            // A signal that interrupts the read must not be mistaken for the parent's end.
            if (got < 0 && errno == EINTR)
                continue;
            // Zero means that every write end is closed, which is how the parent's death shows.
            // Other read errors end the process as well, and bytes that do arrive are ignored.
            if (got <= 0)
                break;
        }
        // Nobody is left to read what this run writes.
        std::_Exit(1);
    }).detach();
}

void reexec_under_xvfb(std::span<const std::string> args) {
    if (std::optional<int> status = run_under_xvfb(args)) {
        std::fflush(nullptr);
        std::exit(*status);
    }
}

std::optional<std::string> headless_picture(std::span<const std::string> args) {
    if (!has_headless_flag(args) || option_value(args, "--script") || has_control_flag(args) ||
        option_value(args, "--screenshot") || option_value(args, "--do"))
        return std::nullopt;
    const std::string out = option_value(args, "--out").value_or(default_out_folder());
    return (std::filesystem::path(out) / "kolvane.png").string();
}

std::string version_line() {
    return fmt::format("{} {} (model {})\n", window_title(), kVersion, kBuiltinModel);
}

std::string usage_text() {
    // This one argument fills each {0} in the text; a literal brace added there must be doubled,
    // or fmt takes it for a field.
    std::string id = dist_id();
    return fmt::format(
        "usage: {0} [--open <model>/<capability>] [--theme dark|light] [--scale 0.5-4] [--ask \"question\"] "
        "[--size WxH] [--renderer dx12|vulkan|gl|brisk] [--screenshot file.png [--enlarge N]]\n"
        "       {0} --script tour.json [--out <folder>] [--headless] [--record video.mp4 [--fps N] "
        "[--frames]]\n"
        "       {0} --do \"open the alias frequency and set f to 7 kHz\" [--plan] "
        "[--open <model>/<capability>] [--headless]\n"
        "       {0} --control [--out <folder>] [--headless]\n"
        "       {0} --course course.json --out <folder> [--headless] [--only <lesson id>]\n"
        "       {0} --selftest | --version\n"
        "--enlarge N opens figure N, counting from 1 as the enlarge action does. --headless with nothing "
        "else to do saves a picture of the window into --out and prints its path.\n",
        id);
}

std::expected<LaunchOptions, StartError> read_launch_options(std::span<const std::string> args) {
    LaunchOptions options;
    std::optional<std::string> size_text = option_value(args, "--size");
    // A size that does not read leaves the option unset, just as if it had not been given, so a
    // script's size can still apply.
    if (size_text)
        options.size = parse_window_size(*size_text);
    options.theme = option_value(args, "--theme");
    if (auto text = option_value(args, "--scale"))
        if (auto scale = parse_scale(*text); scale && *scale >= 0.5f && *scale <= 4.0f)
            options.scale = scale;
    options.renderer = option_value(args, "--renderer");
    std::string out = option_value(args, "--out").value_or(default_out_folder());

    auto script_path = option_value(args, "--script");
    auto do_text = option_value(args, "--do");
    auto screenshot = option_value(args, "--screenshot");
    auto record = option_value(args, "--record");
    bool planning = has_plan_flag(args);
    if (script_path) {
        auto plan = script_plan(args, *script_path, out);
        if (!plan)
            return std::unexpected(plan.error());
        const Script &script = plan->script;
        // The command line wins; the script fills in only what is still unset.
        if (!options.size)
            options.size = script.size;
        if (!options.theme)
            options.theme = script.theme;
        if (!options.scale)
            options.scale = script.scale;
        if (!options.renderer)
            options.renderer = script.renderer;
        // This move comes last because `script` refers into the plan being moved.
        options.plan = std::move(*plan);
    } else if (has_control_flag(args)) {
        options.plan = PlanControl{out};
    } else if (do_text) {
        Script script;
        // With --plan the intent step gets false, and no screenshot step or recording is added.
        script.steps.push_back(plan_step(ActionKind::Intent{*do_text, !planning}));
        if (!planning) {
            if (screenshot)
                script.steps.push_back(plan_step(ActionKind::Screenshot{*screenshot, std::nullopt}));
            if (record)
                script.record = parse_record_option(args, *record);
        }
        options.plan = PlanScript{std::move(script), out, ""};
    } else if (screenshot) {
        options.plan = screenshot_plan(*screenshot);
    }

    options.open = option_value(args, "--open");
    options.ask = option_value(args, "--ask");
    if (auto text = option_value(args, "--enlarge")) {
        options.enlarge = parse_enlarge(*text);
        // Unlike an unreadable size or scale, a bad figure number stops the start, with status 2
        // and the usage text.
        if (!options.enlarge)
            return std::unexpected(StartError{
                fmt::format("--enlarge {}: give the number of a figure, from 1\n{}", *text, usage_text()),
                2});
    }
    return options;
}

} // namespace kolvane
