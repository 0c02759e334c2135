// The program's command line: option reading, the window's launch options, the headless re-run.
#pragma once

#include "automation/script.hpp"
#include "shell/launch.hpp"

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kolvane {

using Args = std::vector<std::string>;

// The argument right after the first one equal to name; none when name is absent or last.
std::optional<std::string> option_value(std::span<const std::string> args, std::string_view name);
// Every argument that directly follows an "--only".
std::vector<std::string> collect_only_ids(std::span<const std::string> args);
bool has_flag(std::span<const std::string> args, std::string_view flag);
bool has_selftest_flag(std::span<const std::string> args);
bool has_headless_flag(std::span<const std::string> args);
bool has_control_flag(std::span<const std::string> args);
bool has_plan_flag(std::span<const std::string> args);

std::string default_course_out();
std::string default_out_folder();
std::string default_program_path();

// "WxH" (or "WXH", blanks around either number) in points, clamped to 640 × 480 … 16384 × 16384; none
// when either side does not read or is not a positive finite number.
std::optional<std::pair<float, float>> parse_window_size(std::string_view text);
// The whole text as a float, untrimmed; none when it does not read.
std::optional<float> parse_scale(std::string_view text);
// A figure number from 1 (an unsigned decimal, "+" allowed) as the figure's index from 0.
std::optional<std::uint64_t> parse_enlarge(std::string_view text);
// The recording the command line asks for: --fps (1 to 120, else 30) and --frames.
RecordSettings parse_record_option(std::span<const std::string> args, std::string file);
// A script of one screenshot step, written relative to ".".
LaunchPlan screenshot_plan(std::string file);

// Which arguments are the values of valued options: each valued option takes the argument after it.
std::vector<bool> value_positions(std::span<const std::string> args);
// Why the command line cannot be read as the user meant it: a valued option last, or followed by one of the
// program's flags that is not given as a flag elsewhere ("--do --headless" lost the sentence); none when fine.
std::optional<std::string> option_value_problem(std::span<const std::string> args);
// The arguments in order without the "--headless" flags; an option's value stays even when it reads so.
Args args_without_headless(std::span<const std::string> args);
// What the re-run under xvfb-run starts: "xvfb-run", its options, the program, then the arguments.
Args xvfb_run_command(std::string program, std::span<const std::string> args);
// Nothing when a display exists; otherwise runs the program again under xvfb-run and gives the child's
// status (1 when a signal ended it). When xvfb-run cannot be started the process ends with status 2.
std::optional<int> run_under_xvfb(std::span<const std::string> args);
// Returns when a display exists; otherwise ends the process with run_under_xvfb's status.
void reexec_under_xvfb(std::span<const std::string> args);
// In the run that run_under_xvfb started: ends this process as soon as the run that started it is gone
// (killed), so that xvfb-run ends its display server too. Nothing in any other run.
void watch_headless_parent();

// "--headless" with nothing else to do (no script, control, screenshot or command) takes one picture of
// the window: the file it goes to, in the output folder. Nothing in every other case.
std::optional<std::string> headless_picture(std::span<const std::string> args);

// "KOLVANE Signal Processing 1.5.0 (model signal_processing)\n"
std::string version_line();
// The six usage lines.
std::string usage_text();

// Why the window cannot be prepared: the text for standard error and the exit status.
struct StartError {
    std::string message;
    int status = 2;
};

// The window's options from the command line: window options, the plan (reading a --script file and its
// narration settings), --open, --ask and --enlarge.
std::expected<LaunchOptions, StartError> read_launch_options(std::span<const std::string> args);

} // namespace kolvane
