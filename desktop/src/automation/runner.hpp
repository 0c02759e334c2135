// The automation runner: its record and wait states, the step lines it prints and its per-frame step.
#pragma once

#include "automation/action.hpp"
#include "automation/control_input.hpp"
#include "automation/executor.hpp"
#include "recording/narration.hpp"
#include "recording/recorder.hpp"
#include "shell/app.hpp"

#include <quvo/json.hpp>

#include <chrono>
#include <cstdint>
#include <deque>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kolvane {

using Instant = std::chrono::steady_clock::time_point;
// A step's detail (null or an object whose keys the line takes), or the message of a failed step.
using StepResult = std::expected<quvo::Json, std::string>;

struct WaitState;

// What follows once the window has settled.
struct AfterSettle {
    struct Report {
        StepResult result;
    };
    struct Screenshot {
        std::filesystem::path file;
        std::optional<std::string> region;
    };
    struct State {
        std::optional<std::filesystem::path> file;
    };
    struct Intent {
        std::string text;
        bool run = true;
    };
    // A fresh picture held for some seconds of video; then the line, or the continuation instead.
    struct Hold {
        quvo::Json detail;
        std::shared_ptr<WaitState> continuation;
        float seconds = 0;
    };
    struct RecordStart {
        std::filesystem::path file;
        std::uint32_t fps = 30;
        float hold = 1.2f;
        bool pointer = true;
        bool keep_frames = false;
    };
    std::variant<Report, Screenshot, State, Intent, Hold, RecordStart> value;
};

// What the runner waits for.
struct WaitState {
    struct Ready {};
    struct Settle {
        AfterSettle then;
        Instant last_busy;
        Instant started;
        std::uint32_t waited_frames = 0;
        bool wait_for_idle = true;
    };
    struct Sleep {
        AfterSettle then;
        Instant deadline;
    };
    struct Resize {
        Instant started;
        float width = 0, height = 0; // points
        std::uint32_t waited_frames = 0;
        float hold = 0;
    };
    struct Capture {
        AfterSettle then;
        Instant requested_at;
        bool asked = false;
        // The window settled before the picture was asked for (no time-out): a picture of a frame still
        // on its way is then waited past.
        bool settled = true;
    };
    // A search or question typed into the recorded window one prefix at a time.
    struct Typing {
        std::deque<std::string> prefixes;
        Action action;
        bool into_ask = false;
        float hold = 0;
        bool wait_flag = true;
        float prefix_seconds = 0;
    };
    struct Done {};
    std::variant<Ready, Settle, Sleep, Resize, Capture, Typing, Done> value;
};

// Where the actions come from: a script's remaining steps, or control lines.
struct StepSource {
    std::variant<std::deque<Action>, ControlReceiver> value;
};

class Runner {
public:
    std::deque<Action> queue; // runs before the source: actions of a command in words, a set put back
    std::string action_text;
    std::filesystem::path out_folder;
    NarrationSettings narration;
    StepSource source;
    std::optional<std::string> reveal_marker;
    WaitState wait_state;
    std::uint64_t step = 0;
    std::uint32_t fps = 30;
    float hold = 1.2f;
    bool pointer = true;
    bool keep_frames = false;
    bool failed = false;
    bool silence_announced = false;
    bool script_mode = false;
    std::optional<Recorder> recorder;
    // What the running step left on the page; its line fails when the settled window no longer shows it.
    std::optional<StepEffect> effect;
    // Where finished lines go (without their line feed); standard output unless a test collects them.
    std::function<void(std::string_view)> write_line;
};

// Writes one line and a line feed to standard output under the process-wide lock, then flushes; a closed
// output is ignored.
void write_stdout_line(std::string_view line);
// The lock every whole line written to standard output is written under.
std::mutex &stdout_mutex();

// ---- Step report ----

// Prints the step's line; a failure ends a script, anything else makes the runner Ready.
void report_step(Runner &runner, App &app, GuiPort &port, StepResult result);
// Stops a running recording (its own line), prints the done line of a script, closes the window.
void finish_script(Runner &runner, GuiPort &port);

// ---- Step loop ----

// run_action_detail, noting the effect that the step's line then looks for.
StepResult run_step_action(Runner &runner, App &app, GuiPort &port, const ActionKind &action);
// After an action with a detail: settle (and, while recording, hold a fresh picture), then the line.
void finish_action(Runner &runner, GuiPort &port, bool wait_flag, quvo::Json detail, float hold);
void settle_then(Runner &runner, GuiPort &port, AfterSettle then);
// A text starting with "/" as it is, any other joined to the folder; the parent folder is made.
std::filesystem::path script_relative_path(const std::filesystem::path &folder, std::string_view text);
std::string end_json_line(std::string_view text);

// ---- Recording steps ----

// Whether a recording takes over the dispatch of this action; true when it did.
bool recording_dispatch(Runner &runner, App &app, GuiPort &port, const Action &action, float hold);
// A record start, with or without a recording running.
void record_start(Runner &runner, App &app, GuiPort &port, const ActionKind::RecordStart &start);
// Glides the drawn pointer to the action's region and clicks it (only while recording with the pointer).
std::expected<void, std::string> move_pointer_to_region(Runner &runner, App &app, GuiPort &port,
                                                        const ActionKind &action);
// One frame of typing into the recorded window.
void typing_frame(Runner &runner, App &app, GuiPort &port, WaitState::Typing typing);
// A picture arrived for a Hold or RecordStart completion.
void recording_picture(Runner &runner, App &app, GuiPort &port, AfterSettle then,
                       const WindowPicture &picture);

} // namespace kolvane
