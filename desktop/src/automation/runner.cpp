// Building the runner from the plan, and the lines it prints: step lines, the record-stop line, the done
// line.
#include "automation/runner.hpp"

#include "automation/snapshot.hpp"
#include "recording/stop.hpp"
#include "shell/process.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <utility>

namespace kolvane {
namespace {

using quvo::Json;

// A sink set on the runner gets the bare JSON text; otherwise write_stdout_line adds the line feed
// and takes the lock itself.
void write_line(Runner &runner, const Json &line) {
    std::string text = quvo::json_write(line);
    if (runner.write_line)
        runner.write_line(text);
    else
        write_stdout_line(text);
}

// frames / fps in seconds to the millisecond, halves away from zero.
Json video_seconds_json(const Recorder &recorder) {
    // The floor of 1 keeps the division defined for a rate of 0. 100 frames at 30 fps are 3.3333
    // s, times 1000 rounds to 3333, so the line says 3.333.
    double seconds = static_cast<double>(recorder.video_clock) / std::max<std::uint32_t>(recorder.fps, 1);
    return float_json(std::round(seconds * 1000) / 1000);
}

} // namespace

std::mutex &stdout_mutex() {
    static std::mutex mutex;
    return mutex;
}

void write_stdout_line(std::string_view line) {
    // A reader that went away must not end the run: the write then fails with EPIPE, which is ignored.
    ignore_sigpipe();
    // The lock covers both the write and the flush, so lines from two threads cannot mix.
    std::lock_guard lock(stdout_mutex());
    std::string text = end_json_line(line);
    // A short write skips the flush. Clearing the stream's error flag lets the next line be tried
    // afresh.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        std::clearerr(stdout);
}

std::string end_json_line(std::string_view text) {
    std::string line(text);
    line += '\n';
    return line;
}

RunnerBox make_runner(RunnerSetup setup) {
    ignore_sigpipe();
    auto runner = std::make_unique<Runner>();
    runner->out_folder = setup.out.empty() ? std::filesystem::path(".") : std::filesystem::path(setup.out);
    runner->narration = std::move(setup.narration);
    runner->script_mode = setup.script_mode;
    // With neither script mode nor a control receiver, the source keeps its first alternative, an
    // empty queue of actions.
    if (setup.script_mode) {
        runner->source.value = std::move(setup.queue);
        runner->fps = setup.record.fps;
        runner->hold = setup.record.hold;
        runner->pointer = setup.record.pointer;
        runner->keep_frames = setup.record.frames;
    } else if (setup.control) {
        runner->source.value.emplace<ControlReceiver>(std::move(*setup.control));
    }
    return RunnerBox(runner.release(), RunnerDeleter{[](Runner *gone) { delete gone; }});
}

void report_step(Runner &runner, App &app, GuiPort &port, StepResult result) {
    // The effect is taken out even when the step failed, so it cannot be checked against a later
    // step. A success whose effect is gone from the page turns into a failure here, before "ok" is
    // set.
    if (std::optional<StepEffect> effect = std::exchange(runner.effect, std::nullopt); effect && result)
        if (std::optional<std::string> lost = missing_effect(app, *effect))
            result = std::unexpected(std::move(*lost));
    Json line = Json::object();
    // The counter is unsigned and the JSON integer signed, hence the cap at INT64_MAX.
    line.set("step",
             Json::integer(static_cast<std::int64_t>(std::min<std::uint64_t>(runner.step, INT64_MAX))));
    line.set("action", Json::string(runner.action_text));
    const bool ok = result.has_value();
    line.set("ok", Json::boolean(ok));
    if (!ok) {
        line.set("error", Json::string(std::move(result.error())));
        runner.failed = true;
    } else if (result->is_object()) {
        for (quvo::JsonMember &member : result->as_object())
            line.set(std::move(member.key), std::move(member.value));
    }
    if (runner.recorder)
        line.set("video_seconds", video_seconds_json(*runner.recorder));
    if (!runner.script_mode)
        line.set("state", state_snapshot(app, port));
    write_line(runner, line);
    // The failed step's line is already out, so the record-stop and done lines follow it.
    if (runner.script_mode && !ok)
        finish_script(runner, port);
    else
        runner.wait_state.value = WaitState::Ready{};
}

void finish_script(Runner &runner, GuiPort &port) {
    if (runner.recorder) {
        // Moving from the optional leaves it engaged, so it is reset as well; a second call then
        // finds no recording to stop.
        Recorder recorder = std::move(*runner.recorder);
        runner.recorder.reset();
        auto report = stop_recording(std::move(recorder));
        Json line = Json::object();
        line.set("action", Json::string("record stop"));
        line.set("ok", Json::boolean(report.has_value()));
        if (report) {
            line.set("recording", std::move(*report));
        } else {
            line.set("error", Json::string(std::move(report.error())));
            runner.failed = true;
        }
        write_line(runner, line);
    }
    // This comes after the recording has stopped, because a failed stop also sets `failed`, which
    // decides the "ok" of the done line and the exit status.
    if (runner.script_mode) {
        Json done = Json::object();
        done.set("done", Json::boolean(true));
        done.set("steps",
                 Json::integer(static_cast<std::int64_t>(std::min<std::uint64_t>(runner.step, INT64_MAX))));
        done.set("ok", Json::boolean(!runner.failed));
        write_line(runner, done);
        EXIT_STATUS.store(runner.failed ? 1 : 0);
    }
    runner.wait_state.value = WaitState::Done{};
    port.close();
}

} // namespace kolvane
