// The runner while a recording runs: pointer glides, typing, holds, the recording-only kinds, start and stop.
#include "automation/executor.hpp"
#include "automation/lookups.hpp"
#include "automation/runner.hpp"
#include "automation/screenshot.hpp"
#include "automation/words.hpp"
#include "recording/compose.hpp"
#include "recording/narrate_step.hpp"
#include "recording/steps.hpp"
#include "shell/files.hpp"

#include <quvo/unicode.hpp>

#include <fmt/format.h>

namespace kolvane {
namespace {

using quvo::Json;
using K = ActionKind;

// Seconds of video given to the scroll that brings an input row into view.
constexpr float kRevealSeconds = 0.4f;

// The step's line right away: null for a success without a detail.
void line_now(Runner &runner, App &app, GuiPort &port, std::expected<void, std::string> done) {
    if (!done)
        report_step(runner, app, port, std::unexpected(std::move(done.error())));
    else
        report_step(runner, app, port, Json());
}

// While recording, a set whose input row is scrolled out of view first brings it into view on video.
bool reveal_input(Runner &runner, App &app, GuiPort &port, const Action &action, const K::Set &set) {
    // Returns true when the reveal was started and the set put back in the queue; false means that
    // the caller has to run the set now.
    CapView *cap = app.cap();
    if (cap == nullptr)
        return false;
    // The row the set will change, found as the set finds it.
    auto found = find_settable_input(cap->page.inputs, cap->page.target, set.input);
    // An ambiguous name (an error) and an unknown one (null) both end up as null here. No reveal
    // is tried then, and the set goes on to run_shown, where its own outcome is reported.
    InputField *input = found ? *found : nullptr;
    // A row with a region in the last frame needs no scrolling. The marker stops a loop: if the
    // row still has no region after one reveal, the same action text comes back here, matches the
    // marker and runs as it is.
    if (input == nullptr || action_region(app, action.kind) || runner.reveal_marker == runner.action_text)
        return false;
    cap->input_to_reveal = input->symbol;
    runner.reveal_marker = runner.action_text;
    --runner.step; // counted again when it runs
    // The queue runs before the source, so the set is the next action taken, ahead of the script's
    // remaining steps or further control lines.
    runner.queue.push_front(action);
    // The continuation is a default WaitState, which is Ready. After the hold, recording_picture
    // switches to it instead of reporting, so the reveal prints no line of its own.
    settle_then(runner, port,
                AfterSettle{AfterSettle::Hold{Json(), std::make_shared<WaitState>(), kRevealSeconds}});
    return true;
}

void run_shown(Runner &runner, App &app, GuiPort &port, const Action &action, float hold) {
    // The pointer goes first, while the region of the last frame still matches the picture; the
    // action may change the page. If the pointer cannot be moved, the step fails and the action is
    // not run.
    if (auto moved = move_pointer_to_region(runner, app, port, action.kind); !moved) {
        line_now(runner, app, port, std::move(moved));
        return;
    }
    auto detail = run_step_action(runner, app, port, action.kind);
    if (!detail) {
        report_step(runner, app, port, std::unexpected(std::move(detail.error())));
        return;
    }
    // Read after the action, so that a theme it switched reaches the recorder before the closing
    // hold.
    runner.recorder->dark = app.dark;
    finish_action(runner, port, action.wait, std::move(*detail), hold);
}

// Sets up the typing and returns; typing_frame then shows the prefixes one by one and runs the
// action itself at the end. The pointer is moved here, once, and not again when the action runs.
void start_typing(Runner &runner, App &app, GuiPort &port, const Action &action, std::string_view text,
                  bool into_ask, float hold) {
    if (auto moved = move_pointer_to_region(runner, app, port, action.kind); !moved) {
        line_now(runner, app, port, std::move(moved));
        return;
    }
    std::deque<std::string> prefixes = typing_prefixes(text);
    // The time per prefix depends on how many there are, so it is worked out before the prefixes
    // are moved into the wait state.
    float seconds = typing_prefix_seconds(prefixes.size());
    runner.wait_state.value =
        WaitState::Typing{std::move(prefixes), action, into_ask, hold, action.wait, seconds};
}

// Needs a running recording, since the recorder is dereferenced unchecked. The region is first
// resolved to window pixels, then turned into fractions by the recorder, the form that zoom and
// highlight take.
std::expected<FracRect, std::string> region_fraction(const Runner &runner, App &app, GuiPort &port,
                                                     std::string_view region) {
    auto rect = region_rect(app, port, region);
    if (!rect)
        return std::unexpected(std::move(rect.error()));
    return region_fractions(*runner.recorder, *rect);
}

} // namespace

// Checks the request and notes the settings; the recording itself starts in recording_picture,
// once the window has settled and its first picture has arrived.
void record_start(Runner &runner, App &app, GuiPort &port, const ActionKind::RecordStart &start) {
    if (runner.recorder) {
        report_step(runner, app, port, std::unexpected("a recording is running already (record stop first)"));
        return;
    }
    // Checked before the frame rate is stored, so a refused start leaves the runner's settings as
    // they were. Invalid UTF-8 in the name is replaced because the message goes into a JSON line.
    if (auto problem = file_name_problem(start.file)) {
        report_step(runner, app, port, std::unexpected(fmt::format("could not record to {}: {}",
                                                                   quvo::unicode::replace_invalid_utf8(start.file), *problem)));
        return;
    }
    // Stored on the runner, so a later start that gives no rate uses this one again.
    if (start.fps)
        runner.fps = *start.fps;
    // An empty name records nothing and only counts frames; it is not a path inside the output folder.
    std::filesystem::path file =
        start.file.empty() ? std::filesystem::path() : script_relative_path(runner.out_folder, start.file);
    settle_then(runner, port,
                AfterSettle{AfterSettle::RecordStart{std::move(file), runner.fps, runner.hold, runner.pointer,
                                                     runner.keep_frames}});
}

// Having nothing to point at counts as success: no recording, the pointer switched off, or an
// action without a region in the last frame. An error comes from a region that cannot be placed in
// the window, or from the glide itself.
std::expected<void, std::string> move_pointer_to_region(Runner &runner, App &app, GuiPort &port,
                                                        const ActionKind &action) {
    if (!runner.recorder || !runner.recorder->pointer)
        return {};
    auto region = action_region(app, action);
    if (!region)
        return {};
    auto rect = region_rect(app, port, *region);
    if (!rect)
        return std::unexpected(std::move(rect.error()));
    bool text_box = action.get_if<K::Search>() != nullptr || action.get_if<K::Ask>() != nullptr;
    // This is the other overload, which takes the recorder and a pixel rectangle, not a recursive
    // call.
    return move_pointer_to_region(*runner.recorder, *rect, text_box);
}

// Call it only while a recording runs: the recorder is dereferenced at once. On true the step has
// been reported or a wait state is set that will lead to its line; on false nothing was done and
// the caller must dispatch the action.
bool recording_dispatch(Runner &runner, App &app, GuiPort &port, const Action &action, float hold) {
    Recorder &recorder = *runner.recorder;
    return std::visit(
        [&](const auto &kind) -> bool {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, K::Search> || std::is_same_v<Kind, K::Ask>) {
                // The lambda returns a reference into the action, so neither the query nor the
                // question is copied.
                const std::string &text = [&]() -> const std::string & {
                    if constexpr (std::is_same_v<Kind, K::Search>)
                        return kind.query;
                    else
                        return kind.question;
                }();
                // Blank text has no prefixes worth showing, so the action runs directly. Other
                // text is typed untrimmed.
                if (trim(text).empty())
                    run_shown(runner, app, port, action, hold);
                else
                    start_typing(runner, app, port, action, text, std::is_same_v<Kind, K::Ask>, hold);
                return true;
            } else if constexpr (std::is_same_v<Kind, K::Set>) {
                // When the reveal took over, the set is back in the queue and must not run now as
                // well.
                if (!reveal_input(runner, app, port, action, kind))
                    run_shown(runner, app, port, action, hold);
                return true;
            } else if constexpr (std::is_same_v<Kind, K::Resize> || std::is_same_v<Kind, K::WaitIdle> ||
                                 std::is_same_v<Kind, K::Screenshot> || std::is_same_v<Kind, K::State> ||
                                 std::is_same_v<Kind, K::Quit> || std::is_same_v<Kind, K::Intent> ||
                                 std::is_same_v<Kind, K::RecordStart>) {
                // These kinds are left to the ordinary dispatch, even while recording.
                return false;
            } else if constexpr (std::is_same_v<Kind, K::Wait>) {
                line_now(runner, app, port, hold_for_ms(recorder, kind.ms));
                return true;
            } else if constexpr (std::is_same_v<Kind, K::RecordStop>) {
                // Takes the optional itself, not the `recorder` reference, so that the step can
                // empty it. `recorder` must not be used after this call.
                report_step(runner, app, port, record_stop_step(runner.recorder));
                return true;
            } else if constexpr (std::is_same_v<Kind, K::Caption>) {
                line_now(runner, app, port, caption_step(recorder, kind.text, kind.seconds));
                return true;
            } else if constexpr (std::is_same_v<Kind, K::Title>) {
                // A view into the action's own string, which outlives the call.
                std::optional<std::string_view> chapter;
                if (kind.chapter)
                    chapter = *kind.chapter;
                if (kind.narrate) {
                    const TitleNarration narration{*kind.narrate, runner.narration, runner.silence_announced};
                    report_step(runner, app, port,
                                title_step(recorder, app.dark, kind.title, kind.subtitle, chapter, kind.seconds,
                                           narration));
                } else {
                    report_step(runner, app, port,
                                title_step(recorder, app.dark, kind.title, kind.subtitle, chapter, kind.seconds));
                }
                return true;
            } else if constexpr (std::is_same_v<Kind, K::Narrate>) {
                std::optional<std::string_view> caption;
                if (kind.caption)
                    caption = *kind.caption;
                report_step(runner, app, port,
                            narrate_step(&recorder, runner.narration, runner.silence_announced, kind.text, caption,
                                         kind.block));
                return true;
            } else if constexpr (std::is_same_v<Kind, K::Chapter>) {
                line_now(runner, app, port, chapter_step(recorder, kind.title));
                return true;
            } else if constexpr (std::is_same_v<Kind, K::Zoom>) {
                std::optional<FracRect> region;
                if (kind.region) {
                    auto fraction = region_fraction(runner, app, port, *kind.region);
                    // A region that cannot be found ends the step before any zoom is drawn; an
                    // action without a region passes an empty optional on instead.
                    if (!fraction) {
                        report_step(runner, app, port, std::unexpected(std::move(fraction.error())));
                        return true;
                    }
                    region = *fraction;
                }
                line_now(runner, app, port, zoom_animation(recorder, region, kind.seconds.value_or(0.9f)));
                return true;
            } else if constexpr (std::is_same_v<Kind, K::Highlight>) {
                auto fraction = region_fraction(runner, app, port, kind.region);
                if (!fraction) {
                    report_step(runner, app, port, std::unexpected(std::move(fraction.error())));
                    return true;
                }
                line_now(runner, app, port, highlight_ring(recorder, *fraction, kind.seconds.value_or(1.5f)));
                return true;
            } else {
                // All other kinds act on the window: pointer glide, action, then the closing hold.
                run_shown(runner, app, port, action, hold);
                return true;
            }
        },
        action.kind.value);
}

// Handles one prefix per call. The text is put in the box, a Hold records the settled window, and
// recording_picture restores the Typing state with the prefixes left. For "ab" split into "a" and
// "ab", that makes two holds, and the third call runs the action.
void typing_frame(Runner &runner, App &app, GuiPort &port, WaitState::Typing typing) {
    if (!typing.prefixes.empty()) {
        std::string prefix = std::move(typing.prefixes.front());
        typing.prefixes.pop_front();
        if (typing.into_ask) {
            app.ask_text = std::move(prefix);
        } else {
            app.search_text = std::move(prefix);
            // Each prefix may bring a different result list, so the selection goes back to the
            // first entry.
            app.search_selected = 0;
        }
        // Copied out first, because the next line moves the whole typing state into the
        // continuation.
        float seconds = typing.prefix_seconds;
        auto rest = std::make_shared<WaitState>(WaitState{std::move(typing)});
        settle_then(runner, port, AfterSettle{AfterSettle::Hold{Json(), std::move(rest), seconds}});
        return;
    }
    // All prefixes have been shown, so the search or question itself runs now, and its detail goes
    // to the step's line after the final hold.
    auto detail = run_step_action(runner, app, port, typing.action.kind);
    if (!detail) {
        report_step(runner, app, port, std::unexpected(std::move(detail.error())));
        return;
    }
    finish_action(runner, port, typing.wait_flag, std::move(*detail), typing.hold);
}

void recording_picture(Runner &runner, App &app, GuiPort &port, AfterSettle then,
                       const WindowPicture &window) {
    auto picture = copy_picture(window);
    if (!picture) {
        report_step(runner, app, port, std::unexpected(std::move(picture.error())));
        return;
    }
    // A start is told apart by its variant; anything else must be a Hold, as std::get throws for
    // other alternatives.
    if (auto *start = std::get_if<AfterSettle::RecordStart>(&then.value)) {
        RecordingStart settings{start->file,    app.dark,           start->fps,
                                start->pointer, start->keep_frames, runner.out_folder};
        report_step(runner, app, port,
                    record_start_step(runner.recorder, settings, *picture, runner.narration));
        return;
    }
    auto &hold = std::get<AfterSettle::Hold>(then.value);
    // Without a recorder nothing is held, yet the continuation or the line below still follows, so
    // the step does not get stuck.
    if (runner.recorder) {
        if (auto held = hold_picture(*runner.recorder, *picture, app.dark, hold.seconds); !held) {
            report_step(runner, app, port, std::unexpected(std::move(held.error())));
            return;
        }
    }
    // Typing and reveals come through here: the next state replaces the line, and the hold's
    // detail is dropped. Without a continuation, the step ends and its line is printed.
    if (hold.continuation) {
        runner.wait_state = std::move(*hold.continuation);
        return;
    }
    report_step(runner, app, port, std::move(hold.detail));
}

} // namespace kolvane
