// The runner's per-frame step: pictures, wait states, taking and dispatching the next action, repaints.
#include "automation/executor.hpp"
#include "automation/runner.hpp"
#include "automation/screenshot.hpp"
#include "automation/snapshot.hpp"
#include "automation/words.hpp"
#include "commands/intent.hpp"
#include "recording/stop.hpp"
#include "shell/files.hpp"

#include <quvo/unicode.hpp>

#include <fmt/format.h>

#include <cmath>
#include <system_error>

namespace kolvane {
namespace {

using namespace std::chrono_literals;
using quvo::Json;
using K = ActionKind;

// A window counts as settled once it has been idle for this long and kSettleFrames frames have
// passed. At 60 frames a second six frames take 100 ms, so the 120 ms decide; at 10 frames a
// second the six frames take 600 ms and decide.
constexpr auto kSettleQuiet = 120ms;
constexpr std::uint32_t kSettleFrames = 6;
// The error text in complete() spells out these 120 s, so change both together.
constexpr auto kSettleLimit = 120s;
constexpr auto kPictureLimit = 20s;
constexpr auto kResizeLimit = 10s;
// A resize stops waiting when either this count or kResizeLimit is exceeded, so neither a fast nor
// a stalled frame rate can stretch the wait.
constexpr std::uint32_t kResizeFrames = 600;
constexpr auto kControlPoll = 50ms;

const char *const kNotRecordingNote = "not recording: this shows only in a video";

Json note_detail(std::string_view note) {
    Json detail = Json::object();
    detail.set("note", Json::string(std::string(note)));
    return detail;
}

// A path may hold bytes that are not UTF-8, which JSON text cannot carry, so they are replaced
// first. The reported path can therefore differ from the real one in those bytes.
Json path_json(const std::filesystem::path &path) {
    return Json::string(quvo::unicode::replace_invalid_utf8(path.string()));
}

// A deadline this far ahead, kept within the clock's range.
Instant deadline_after(Instant now, std::uint64_t milliseconds) {
    // The room left is cut down to whole milliseconds, so adding it to now cannot pass
    // Instant::max(). A wait of 2^64-1 ms becomes this room instead of wrapping into the past.
    auto room = std::chrono::duration_cast<std::chrono::milliseconds>(Instant::max() - now).count();
    auto ms =
        static_cast<std::int64_t>(std::min<std::uint64_t>(milliseconds, static_cast<std::uint64_t>(room)));
    return now + std::chrono::milliseconds(ms);
}

// A file name from a sentence may only name something inside the output folder.
std::optional<std::string> escaping_screenshot(const std::vector<ActionKind> &actions) {
    for (const ActionKind &action : actions) {
        const auto *shot = action.get_if<K::Screenshot>();
        if (shot == nullptr)
            continue;
        std::filesystem::path file(shot->file);
        // The leading slash is tested separately because on Windows a path such as "/x" has no
        // drive and is not absolute.
        bool escapes = shot->file.starts_with('/') || file.is_absolute();
        // Any ".." part is refused, even where the path would come back inside: "a/../b.png" fails
        // as "../b.png" does. This looks at the spelling alone; links on disk are handled in
        // script_relative_path.
        for (const auto &part : file)
            escapes = escapes || part == "..";
        if (escapes)
            return fmt::format("the file {} must stay inside the output folder", shot->file);
    }
    return std::nullopt;
}

// Runs after the window has settled, so the sentence is read against a snapshot of what is on
// screen now. The outcome is either a reply, reported as a failed step, or a list of actions,
// reported as a plan and queued when intent.run is set. One bad screenshot name rejects the whole
// plan before anything is queued.
void intent_completion(Runner &runner, App &app, GuiPort &port, const AfterSettle::Intent &intent) {
    Json snapshot = state_snapshot(app, port);
    intent::IntentOutcome outcome = intent::read_intent(intent.text, snapshot);
    if (const auto *reply = std::get_if<intent::Reply>(&outcome.value)) {
        report_step(runner, app, port, std::unexpected(reply->text));
        return;
    }
    auto &actions = std::get<intent::ClauseActions>(outcome.value);
    if (auto message = escaping_screenshot(actions.actions)) {
        report_step(runner, app, port, std::unexpected(std::move(*message)));
        return;
    }
    // The plan text must be made before the queueing below, which moves the actions out of the
    // list.
    Json plan = Json::array();
    for (std::string &text : format_actions(actions.actions))
        plan.push_back(Json::string(std::move(text)));
    Json detail = Json::object();
    detail.set("plan", std::move(plan));
    detail.set("runs", Json::boolean(intent.run));
    if (actions.note)
        detail.set("say", Json::string(*actions.note));
    // Pushing to the front in reverse keeps the order: for A, B, C the pushes are C, B, A and the
    // queue then starts A, B, C. The front is used so that the plan runs before anything already
    // queued, and ready_frame empties the queue before it takes the next script step. The actions
    // carry no hold of their own, so take_action gives them runner.hold.
    if (intent.run)
        for (auto it = actions.actions.rbegin(); it != actions.actions.rend(); ++it)
            runner.queue.push_front(Action{std::move(*it), std::nullopt, true});
    report_step(runner, app, port, std::move(detail));
}

// Without a file the snapshot itself goes into the step's report; with one, the report names only
// the file, and a failed write becomes a failed step.
void state_completion(Runner &runner, App &app, GuiPort &port, const AfterSettle::State &state) {
    Json snapshot = state_snapshot(app, port);
    if (!state.file) {
        Json detail = Json::object();
        detail.set("state", std::move(snapshot));
        report_step(runner, app, port, std::move(detail));
        return;
    }
    const std::filesystem::path &file = *state.file;
    std::string text = end_json_line(quvo::json_write_pretty(snapshot));
    if (auto written = write_file_whole(file, text, runner.out_folder); !written) {
        report_step(runner, app, port,
                    std::unexpected(fmt::format("could not write {}: {}",
                                                quvo::unicode::replace_invalid_utf8(file.string()),
                                                written.error())));
        return;
    }
    Json detail = Json::object();
    detail.set("file", path_json(file));
    report_step(runner, app, port, std::move(detail));
}

// Ends a settle by doing what was waiting for it. A timeout is an error for Report alone: State
// and Intent go on with the snapshot of the moment, and what remains moves on to Capture, which
// remembers the timeout as settled = false.
void complete(Runner &runner, App &app, GuiPort &port, AfterSettle then, bool timed_out) {
    std::visit(
        [&](auto &done) {
            using T = std::decay_t<decltype(done)>;
            if constexpr (std::is_same_v<T, AfterSettle::Report>) {
                if (timed_out)
                    report_step(runner, app, port,
                                std::unexpected("the window did not become idle within 120 s"));
                else
                    report_step(runner, app, port, std::move(done.result));
            } else if constexpr (std::is_same_v<T, AfterSettle::State>) {
                state_completion(runner, app, port, done);
            } else if constexpr (std::is_same_v<T, AfterSettle::Intent>) {
                intent_completion(runner, app, port, done);
            } else {
                // This moves the whole of then while done still refers into it, so done must not
                // be used afterwards.
                runner.wait_state.value = WaitState::Capture{std::move(then), port.now(), false, !timed_out};
            }
        },
        then.value);
}

// Called once a frame while settling. With wait_for_idle off it completes on the first call, which
// still gives the action one further frame to take effect.
void settle_frame(Runner &runner, App &app, GuiPort &port, WaitState::Settle settle) {
    Instant now = port.now();
    ++settle.waited_frames;
    bool idle = window_is_idle(app);
    if (!idle)
        settle.last_busy = now;
    // A busy frame restarts the quiet time but not the frame count, which runs from the start of
    // the settle. If the window was last busy at 500 ms, the earliest end is 620 ms, however many
    // frames have passed.
    bool over = !settle.wait_for_idle ||
                (idle && settle.waited_frames >= kSettleFrames && now - settle.last_busy >= kSettleQuiet);
    bool timed_out = false;
    if (!over) {
        if (now - settle.started <= kSettleLimit) {
            runner.wait_state.value = std::move(settle);
            return;
        }
        timed_out = true;
    }
    complete(runner, app, port, std::move(settle.then), timed_out);
}

void sleep_frame(Runner &runner, GuiPort &port, WaitState::Sleep sleep) {
    Instant now = port.now();
    if (now >= sleep.deadline) {
        // The sleep hands over to a settle that does not wait for idle, so the step is completed
        // on the following frame through the same path as other steps.
        runner.wait_state.value = WaitState::Settle{std::move(sleep.then), now, now, 0, false};
        return;
    }
    port.request_repaint_after(sleep.deadline - now);
    runner.wait_state.value = std::move(sleep);
}

void resize_frame(Runner &runner, GuiPort &port, WaitState::Resize resize) {
    auto [width, height] = port.screen_size();
    // The window system may round a size, so less than one unit of difference counts as reached:
    // 1279.5 matches a request for 1280, while 1279 does not.
    bool matches = std::fabs(width - resize.width) < 1.0f && std::fabs(height - resize.height) < 1.0f;
    if (!matches && resize.waited_frames <= kResizeFrames && port.now() - resize.started <= kResizeLimit) {
        ++resize.waited_frames;
        runner.wait_state.value = std::move(resize);
        return;
    }
    // Giving up is not a failure. The step reports the size the window really has, and the note is
    // added only when that differs from the request.
    Json detail = Json::object();
    detail.set("width", float_json(std::round(width)));
    detail.set("height", float_json(std::round(height)));
    if (!matches)
        detail.set("note",
                   Json::string("the window could not take that size here (the screen may be smaller)"));
    finish_action(runner, port, true, std::move(detail), resize.hold);
}

// Works over several frames: the first call asks for a picture, later calls wait for it, and the
// call that receives it saves the screenshot or passes it to the recording. The 20 s limit counts
// from entering this state, not from the request.
void capture_frame_state(Runner &runner, App &app, GuiPort &port, WaitState::Capture capture,
                         const std::optional<WindowPicture> &picture) {
    if (picture && capture.asked) {
        // The picture shows the frame drawn last; when that frame was still on its way (a figure from an
        // older picture), what it shows depends on how fast the pictures came: settle again and ask anew.
        if (app.last_regions.unfinished && capture.settled) {
            // Going back to Settle gives the new attempt a full time limit. It cannot go round for
            // ever on a window that stays busy: once that settle times out, settled is false and
            // the next picture is taken as it is.
            Instant now = port.now();
            runner.wait_state.value = WaitState::Settle{std::move(capture.then), now, now, 0, true};
            return;
        }
        if (const auto *shot = std::get_if<AfterSettle::Screenshot>(&capture.then.value)) {
            report_step(runner, app, port,
                        save_screenshot(app, *picture, port.pixels_per_point(), shot->file, shot->region,
                                        runner.out_folder));
            return;
        }
        recording_picture(runner, app, port, std::move(capture.then), *picture);
        return;
    }
    if (!capture.asked) {
        // A picture nobody asked for may show an older frame: ask for one of our own.
        port.request_window_picture();
        // The flag is what makes the next picture acceptable; without it the state would ask again
        // every frame and use none.
        capture.asked = true;
        runner.wait_state.value = std::move(capture);
        return;
    }
    if (port.now() - capture.requested_at > kPictureLimit) {
        report_step(runner, app, port, std::unexpected("the renderer gave no picture of the window"));
        return;
    }
    runner.wait_state.value = std::move(capture);
}

// Without a recording: what each kind does.
void plain_dispatch(Runner &runner, App &app, GuiPort &port, const Action &action, float hold) {
    Instant now = port.now();
    std::visit(
        [&](const auto &kind) {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, K::Resize>) {
                (void)run_action_detail(app, port, action.kind);
                // The result of the resize call is dropped because resize_frame measures the
                // window itself and reports the size it finds.
                runner.wait_state.value = WaitState::Resize{now, kind.width, kind.height, 0, hold};
            } else if constexpr (std::is_same_v<Kind, K::Wait>) {
                runner.wait_state.value =
                    WaitState::Sleep{AfterSettle{AfterSettle::Report{Json()}}, deadline_after(now, kind.ms)};
            } else if constexpr (std::is_same_v<Kind, K::WaitIdle>) {
                runner.wait_state.value =
                    WaitState::Settle{AfterSettle{AfterSettle::Report{Json()}}, now, now, 0, true};
            } else if constexpr (std::is_same_v<Kind, K::Screenshot>) {
                settle_then(runner, port,
                            AfterSettle{AfterSettle::Screenshot{
                                script_relative_path(runner.out_folder, kind.file), kind.region}});
            } else if constexpr (std::is_same_v<Kind, K::State>) {
                std::optional<std::filesystem::path> file;
                if (kind.file)
                    file = script_relative_path(runner.out_folder, *kind.file);
                // Here the action's own wait flag decides whether to wait for idle, so a state can
                // also be read from a window that is still busy.
                runner.wait_state.value = WaitState::Settle{AfterSettle{AfterSettle::State{std::move(file)}},
                                                            now, now, 0, action.wait};
            } else if constexpr (std::is_same_v<Kind, K::Quit>) {
                // The step is reported before the script is finished, so that quitting has its own
                // result in the output.
                report_step(runner, app, port, Json());
                finish_script(runner, port);
            } else if constexpr (std::is_same_v<Kind, K::Intent>) {
                settle_then(runner, port, AfterSettle{AfterSettle::Intent{kind.text, kind.run}});
            } else if constexpr (std::is_same_v<Kind, K::RecordStart>) {
                record_start(runner, app, port, kind);
            } else if constexpr (std::is_same_v<Kind, K::RecordStop>) {
                report_step(runner, app, port, std::unexpected("nothing is being recorded"));
            } else if constexpr (std::is_same_v<Kind, K::Caption> || std::is_same_v<Kind, K::Title> ||
                                 std::is_same_v<Kind, K::Narrate> || std::is_same_v<Kind, K::Chapter> ||
                                 std::is_same_v<Kind, K::Zoom> || std::is_same_v<Kind, K::Highlight>) {
                // These have nothing to show without a video, yet the step succeeds with a note,
                // so one script runs with and without a recording. Stopping a recording that does
                // not exist is an error instead.
                report_step(runner, app, port, note_detail(kNotRecordingNote));
            } else {
                auto detail = run_step_action(runner, app, port, action.kind);
                if (!detail)
                    report_step(runner, app, port, std::unexpected(std::move(detail.error())));
                else
                    finish_action(runner, port, action.wait, std::move(*detail), hold);
            }
        },
        action.kind.value);
}

// The step number and text are set before the dispatch because a step may be reported from inside
// it. While recording, recording_dispatch gets the action first, and a false return hands it on to
// the plain dispatch.
void take_action(Runner &runner, App &app, GuiPort &port, const Action &action) {
    ++runner.step;
    runner.action_text = format_action(action.kind);
    float hold = action.hold.value_or(runner.hold);
    if (runner.recorder && recording_dispatch(runner, app, port, action, hold))
        return;
    plain_dispatch(runner, app, port, action, hold);
}

// The next action from the queue, the script or a control line.
void ready_frame(Runner &runner, App &app, GuiPort &port) {
    if (!runner.queue.empty()) {
        Action action = std::move(runner.queue.front());
        runner.queue.pop_front();
        take_action(runner, app, port, action);
        return;
    }
    if (auto *steps = std::get_if<std::deque<Action>>(&runner.source.value)) {
        if (steps->empty()) {
            finish_script(runner, port);
            return;
        }
        Action action = std::move(steps->front());
        steps->pop_front();
        take_action(runner, app, port, action);
        return;
    }
    auto &control = std::get<ControlReceiver>(runner.source.value);
    // The read must not block, since this runs inside the window's frame. An empty channel is
    // looked at again on a later frame, and a closed one ends the run as an empty script does.
    auto received = control.try_recv();
    if (std::holds_alternative<ChannelEmpty>(received))
        return;
    if (std::holds_alternative<ChannelClosed>(received)) {
        finish_script(runner, port);
        return;
    }
    const std::string &line = std::get<std::string>(received);
    // There are three outcomes: nothing to do, which is skipped without counting a step; an error,
    // which counts as a failed step; and an action.
    auto read = read_control_line(line);
    if (!read)
        return;
    if (!*read) {
        ++runner.step;
        // trim returns a view into its argument, here a temporary, so the text is copied within
        // the same expression.
        runner.action_text = std::string(trim(quvo::unicode::replace_invalid_utf8(line)));
        report_step(runner, app, port, std::unexpected(std::move(read->error())));
        return;
    }
    take_action(runner, app, port, **read);
}

// Waiting states count frames and compare times only when a frame is drawn, so without a new
// repaint they would stand still. Only a runner idling for control lines may slow down, to about
// 20 looks a second; a finished one asks for nothing.
void ask_for_repaints(const Runner &runner, GuiPort &port) {
    if (std::holds_alternative<WaitState::Done>(runner.wait_state.value))
        return;
    if (std::holds_alternative<WaitState::Ready>(runner.wait_state.value) && !runner.script_mode)
        port.request_repaint_after(kControlPoll);
    else
        port.request_repaint();
}

} // namespace

StepResult run_step_action(Runner &runner, App &app, GuiPort &port, const ActionKind &action) {
    StepResult detail = run_action_detail(app, port, action);
    // The effect is worked out after the action has run, and a failed action clears it so that the
    // effect of an earlier step is not taken for its own.
    runner.effect = detail ? step_effect(app, action) : std::nullopt;
    return detail;
}

// Leads a successful action to its report. While recording, wait_flag is ignored: the window must
// be idle before the hold begins. Otherwise the hold is unused and wait_flag decides whether to
// wait for idle.
void finish_action(Runner &runner, GuiPort &port, bool wait_flag, quvo::Json detail, float hold) {
    Instant now = port.now();
    if (runner.recorder) {
        AfterSettle then{AfterSettle::Hold{std::move(detail), nullptr, hold}};
        runner.wait_state.value = WaitState::Settle{std::move(then), now, now, 0, true};
        return;
    }
    runner.wait_state.value =
        WaitState::Settle{AfterSettle{AfterSettle::Report{std::move(detail)}}, now, now, 0, wait_flag};
}

void settle_then(Runner &runner, GuiPort &port, AfterSettle then) {
    Instant now = port.now();
    runner.wait_state.value = WaitState::Settle{std::move(then), now, now, 0, true};
}

// Joins a file name from a script to the output folder; a name starting with "/" is taken as it
// is. Missing parent folders are made here, at dispatch, before the settle and the write that
// follow.
std::filesystem::path script_relative_path(const std::filesystem::path &folder, std::string_view text) {
    std::filesystem::path path = text.starts_with('/') ? std::filesystem::path(text) : folder / text;
    // No folder is made through a link that leads out of the output folder; the write then says why.
    if (path.has_parent_path() && !write_path_problem(path, folder)) {
        std::error_code ignored; // the write that follows reports its own failure
        std::filesystem::create_directories(path.parent_path(), ignored);
    }
    return path;
}

void automation_step(Runner &runner, App &app, GuiPort &port) {
    std::optional<WindowPicture> picture;
    // Pictures are taken out on every frame, whatever the state, so old ones do not pile up. Those
    // that arrive outside Capture are dropped here.
    if (auto pictures = port.take_window_pictures(); !pictures.empty())
        picture = std::move(pictures.front());
    // The state is moved out first because the handlers assign runner.wait_state, which would
    // destroy the object being visited. It also means that a handler which has to go on waiting
    // must put its state back; otherwise a default WaitState remains.
    WaitState taken = std::exchange(runner.wait_state, WaitState{});
    std::visit(
        [&](auto &state) {
            using T = std::decay_t<decltype(state)>;
            if constexpr (std::is_same_v<T, WaitState::Ready>) {
                ready_frame(runner, app, port);
            } else if constexpr (std::is_same_v<T, WaitState::Settle>) {
                settle_frame(runner, app, port, std::move(state));
            } else if constexpr (std::is_same_v<T, WaitState::Sleep>) {
                sleep_frame(runner, port, std::move(state));
            } else if constexpr (std::is_same_v<T, WaitState::Resize>) {
                resize_frame(runner, port, std::move(state));
            } else if constexpr (std::is_same_v<T, WaitState::Capture>) {
                capture_frame_state(runner, app, port, std::move(state), picture);
            } else if constexpr (std::is_same_v<T, WaitState::Typing>) {
                typing_frame(runner, app, port, std::move(state));
            } else {
                // Done is written back since the exchange above replaced it; without this a
                // finished runner would leave that state.
                runner.wait_state.value = WaitState::Done{};
            }
        },
        taken.value);
    // This comes last because it has to judge the state that the handler has just chosen.
    ask_for_repaints(runner, port);
}

} // namespace kolvane
