// The App's first frame (start-up) and every frame after it: messages, keys, layout, actions.
#include "shell/app.hpp"

#include "automation/control_input.hpp"
#include "automation/words.hpp"
#include "shell/areas.hpp"
#include "shell/crash.hpp"
#include "shell/log.hpp"
#include "views/fonts.hpp"
#include "views/palette.hpp"
#include "views/theme.hpp"

#include <quvo/unicode.hpp>

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>

namespace kolvane {

namespace {

using namespace std::chrono_literals;

// The one model id that --open acts on in create.
constexpr std::string_view kBuiltinModel = "signal_processing";
// Wait after the last edit, counted from edit_time, before update starts a computation.
constexpr auto kDebounce = 350ms;
constexpr float kTopBarHeight = 52.0f;
// navigation_area holds the width within the minimum and maximum both when it reads the stored
// value and when a drag stores a new one.
constexpr float kNavDefaultWidth = 280.0f;
constexpr float kNavMinWidth = 230.0f;
constexpr float kNavMaxWidth = 440.0f;
// Applies only while nav_visible is none: a width of 899 hides the side panel, 900 shows it.
constexpr float kNavAutoWidth = 900.0f;
// The side panel opens and closes over this many seconds.
constexpr float kNavAnimationSeconds = 1.0f / 12.0f;

// Keeping these windows from coming to the front on focus means a click in a panel does not change
// the stacking order. modal_box removes that flag for its backdrop.
constexpr ImGuiWindowFlags kPanelFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                         ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings |
                                         ImGuiWindowFlags_NoBringToFrontOnFocus |
                                         ImGuiWindowFlags_NoFocusOnAppearing;

ImVec4 colour4(Rgba c) {
    return ImGui::ColorConvertU32ToFloat4(c.packed());
}

// An absent stroke means no border line. The four margins are applied through panel's child
// region, not as window padding.
struct PanelStyle {
    Rgba fill;
    std::optional<Rgba> stroke;
    float left = 0, right = 0, top = 0, bottom = 0;
};

// An undecorated fixed window at a rectangle; the body draws its contents.
template <class Body> void panel(const char *id, Rect rect, const PanelStyle &style, Body &&body) {
    // Position and size apply to the next Begin only, so they are given again in each frame and
    // the panel follows the window's size.
    ImGui::SetNextWindowPos(ImVec2(rect[0], rect[1]));
    ImGui::SetNextWindowSize(ImVec2(rect[2] - rect[0], rect[3] - rect[1]));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, colour4(style.fill));
    ImGui::PushStyleColor(ImGuiCol_Border, colour4(style.stroke.value_or(Rgba{0, 0, 0, 0})));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, style.stroke ? 1.0f : 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin(id, nullptr, kPanelFlags);
    // Begin has already read these values. Popping them here lets the body draw with the theme's
    // own style; the counts must match the pushes above.
    ImGui::PopStyleVar(3);
    ImGui::PopStyleColor(2);
    // Margins differ per side, which the toolkit's padding cannot express: a child region carries them.
    ImGui::SetCursorPos(ImVec2(style.left, style.top));
    // BeginChild reads zero as "the rest of the space" and a negative size as a distance from the
    // far edge, so a panel smaller than its margins is held at 1. A 280 wide panel with margins 12
    // and 10 leaves 258.
    ImVec2 inner(std::max(1.0f, rect[2] - rect[0] - style.left - style.right),
                 std::max(1.0f, rect[3] - rect[1] - style.top - style.bottom));
    ImGui::BeginChild("##inner", inner, false, ImGuiWindowFlags_NoBackground);
    body();
    ImGui::EndChild();
    ImGui::End();
}

// Both the storage and the hashed key belong to the current window, so a value is found again only
// if it is read and stored in the same window and ID scope. The fallback is returned while nothing
// is stored.
float stored_float(const char *key, float fallback) {
    return ImGui::GetStateStorage()->GetFloat(ImGui::GetID(key), fallback);
}

void store_float(const char *key, float value) {
    ImGui::GetStateStorage()->SetFloat(ImGui::GetID(key), value);
}

// ActiveId is the widget being pressed or edited; 0 means that a key press belongs to no field.
bool no_widget_focused() {
    return GImGui->ActiveId == 0;
}

// Before the question box is drawn this still tells the focus of the last frame. It relies on the
// field being submitted under the id that ask_field_id computes.
bool ask_focused() {
    return GImGui->ActiveId != 0 && GImGui->ActiveId == ask_field_id();
}

// `enlarged` is a bare index, so it can outlast the view or the figure list it was chosen from; it
// counts only while it still names a figure.
bool valid_enlarged(const App &app) {
    const CapView *cap = app.cap();
    return app.enlarged && cap != nullptr && *app.enlarged < cap->figures.size();
}

// Applies the waiting messages in the order received and stops at the first result that holds no
// message, so the frame is laid out from the newest state.
void drain_messages(App &app, GuiPort &port) {
    for (;;) {
        auto got = app.worker_rx.try_recv();
        auto *message = std::get_if<WorkerMessage>(&got);
        if (message == nullptr)
            return;
        apply_worker_message(app, port, std::move(*message));
    }
}

// Called only while the question field has the focus. The conditions here and in app_claims_key
// describe the same keys and must change together.
void question_keys(App &app, GuiPort &port, bool &submitted) {
    if (port.consume_key(Key::Enter, {}))
        submitted = true;
    // The history is entered only from an empty, single-line box; otherwise the arrow stays with
    // the field to move its cursor. consume_key comes last in the condition so that the key is not
    // taken when it will not be used.
    if (app.ask_text.find('\n') == std::string::npos && !app.question_history.empty() &&
        (app.ask_text.empty() || app.history_pos) && port.consume_key(Key::ArrowUp, {})) {
        // With three questions the first press gives position 2, then 1, then 0, where it stays;
        // the test for 0 keeps the unsigned index from wrapping.
        std::size_t pos = app.history_pos ? (*app.history_pos == 0 ? 0 : *app.history_pos - 1)
                                          : app.question_history.size() - 1;
        app.history_pos = pos;
        app.ask_text = app.question_history[pos];
    }
    // Works only during a walk through the history. Stepping past the newest question, from 2 to 3
    // of three, ends the walk and empties the box.
    if (app.history_pos && port.consume_key(Key::ArrowDown, {})) {
        std::size_t pos = *app.history_pos + 1;
        if (pos < app.question_history.size()) {
            app.history_pos = pos;
            app.ask_text = app.question_history[pos];
        } else {
            app.history_pos.reset();
            app.ask_text.clear();
        }
    }
}

// A dimmed backdrop over the whole screen with a box on top; true when the backdrop was clicked.
template <class Body>
bool modal_box(const char *id, Rect screen, Rgba dim, float margin, const Palette &palette, Rect &box,
               Body &&body) {
    ImGui::SetNextWindowPos(ImVec2(screen[0], screen[1]));
    ImGui::SetNextWindowSize(ImVec2(screen[2] - screen[0], screen[3] - screen[1]));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, colour4(dim));
    std::string backdrop_id = fmt::format("{}_backdrop", id);
    ImGui::Begin(backdrop_id.c_str(), nullptr, kPanelFlags & ~ImGuiWindowFlags_NoBringToFrontOnFocus);
    // Raised without taking the focus: focusing it would end a press that started in the box.
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(2);
    // Covers the whole screen so that presses beside the box do not reach the panels beneath.
    // ImGui asserts on a zero-sized button, hence the minimum of 1.
    ImGui::InvisibleButton(
        "##backdrop", ImVec2(std::max(1.0f, screen[2] - screen[0]), std::max(1.0f, screen[3] - screen[1])));
    // True on the press, not the release. A press inside the box hovers the box's window instead,
    // so it does not count here.
    bool clicked = ImGui::IsItemClicked(ImGuiMouseButton_Left);
    ImGui::End();

    // The pivot of one half centres the box: a 1000 by 700 screen puts its middle at (500, 350).
    // It is set in each frame because the box sizes itself to its contents.
    ImGui::SetNextWindowPos(ImVec2((screen[0] + screen[2]) / 2, (screen[1] + screen[3]) / 2),
                            ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    // The backdrop was just raised to the front, so the box has to be raised again by focus to lie
    // above it.
    ImGui::SetNextWindowFocus();
    ImGui::PushStyleColor(ImGuiCol_WindowBg, colour4(palette.surface));
    ImGui::PushStyleColor(ImGuiCol_Border, colour4(palette.border));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(margin, margin));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 16.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1.0f);
    ImGui::Begin(id, nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::PopStyleVar(3);
    ImGui::PopStyleColor(2);
    body();
    // These calls refer to the current window, so the rectangle must be taken before End. With
    // automatic sizing it reflects the contents measured in the previous frame.
    ImVec2 pos = ImGui::GetWindowPos();
    ImVec2 size = ImGui::GetWindowSize();
    box = {pos.x, pos.y, pos.x + size.x, pos.y + size.y};
    ImGui::End();
    return clicked;
}

void record_named(RegionMap &regions, const std::vector<NamedRect> &list, Rect screen) {
    for (const auto &[name, rect] : list)
        record_region(regions, name, rect, screen);
}

// Escape for a modal box: only when it is topmost and no popup is open.
bool escape_for_modal(GuiPort &port, bool topmost) {
    // consume_key is tried last, so an open popup keeps its Escape and a box under another one
    // leaves the key for the upper box.
    return topmost && !ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId) &&
           port.consume_key(Key::Escape, {});
}

// Keeps an open fraction from 0 to 1 between frames. Only at 1 are the contents and the resize
// handle drawn and the "navigation" region recorded; during a slide update works out the panel's
// edge from the stored width and fraction.
void navigation_area(App &app, GuiPort &port, const Palette &palette, bool shown, Rect area) {
    float width = std::clamp(stored_float("kolvane.nav.width", kNavDefaultWidth), kNavMinWidth, kNavMaxWidth);
    // The first frame shows the panel in its state at once; later changes slide.
    float target = shown ? 1.0f : 0.0f;
    // No real fraction is negative, so the fallback of -1 marks that nothing has been stored yet.
    float fraction = stored_float("kolvane.nav.open", -1.0f);
    if (fraction < 0.0f) {
        fraction = target;
    } else if (fraction != target) {
        // At 60 frames a second the step is about 0.2, so a slide takes about five frames. The min
        // and max land exactly on the target, which lets the inequality test above end the slide.
        float step = ImGui::GetIO().DeltaTime / kNavAnimationSeconds;
        fraction = target > fraction ? std::min(target, fraction + step) : std::max(target, fraction - step);
        port.request_repaint();
        // Marks the frame as still in motion, without clearing a mark that is already set. The
        // frame that reaches the target is not marked.
        app.regions.unfinished = app.regions.unfinished || fraction != target;
    }
    store_float("kolvane.nav.open", fraction);
    if (fraction <= 0.0f)
        return;
    PanelStyle style{palette.faint, palette.border, 12, 10, 14, 10};
    float shown_width = fraction >= 1.0f ? width : width * fraction;
    Rect rect{area[0], area[1], area[0] + shown_width, area[3]};
    if (fraction < 1.0f) {
        // During the slide only the empty background is drawn, so the contents are not laid out at
        // passing widths.
        panel("##navigation", rect, style, [] {});
        return;
    }
    panel("##navigation", rect, style, [&] { navigation_panel(app, port, palette); });
    record_region(app.regions, "navigation", rect, area);
    // Without a handle the width cannot be dragged while automation drives the window.
    if (app.automation_active)
        return;
    // The panel's own resize handle along its right edge.
    ImGui::SetNextWindowPos(ImVec2(rect[2] - 3.0f, rect[1]));
    // The strip is 6 points wide and straddles the edge: for a panel ending at 280 it spans 277 to
    // 283.
    ImGui::SetNextWindowSize(ImVec2(6.0f, std::max(1.0f, rect[3] - rect[1])));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin("##navigation_handle", nullptr, kPanelFlags | ImGuiWindowFlags_NoBackground);
    ImGui::PopStyleVar();
    ImGui::InvisibleButton("##resize", ImVec2(6.0f, std::max(1.0f, rect[3] - rect[1])));
    // Stays true while the button is held, even when the pointer runs ahead of the narrow strip,
    // so a quick drag is not lost.
    const bool dragged = ImGui::IsItemActive();
    if (ImGui::IsItemHovered() || dragged)
        ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeEW);
    ImGui::End();
    // Stored outside the handle's window, where the width is read.
    if (dragged)
        store_float("kolvane.nav.width",
                    std::clamp(width + ImGui::GetIO().MouseDelta.x, kNavMinWidth, kNavMaxWidth));
}

} // namespace

// A fixed seed that does not depend on any window, which lets the field's id be computed outside
// the window that draws it.
unsigned ask_field_scope() {
    return ImHashStr("kolvane.ask_box");
}

unsigned ask_field_id() {
    return ImHashStr("##ask", 0, ask_field_scope());
}

// Only answers and takes nothing; the keys are consumed later in update and question_keys. A
// condition changed there must be changed here too, or the toolkit and the App will disagree about
// who owns the key.
bool app_claims_key(const App &app, const KeyPress &press) {
    const KeyMods &m = press.mods;
    bool ctrl_only = m.ctrl && !m.shift;
    bool plain = !m.ctrl && !m.shift;
    bool focused = ask_focused();
    switch (press.key) {
    case Key::K:
    case Key::L:
        return ctrl_only;
    case Key::Enter:
        // Ctrl+Enter computes wherever the focus is, while plain Enter is claimed only for the
        // question field. The Enter that update reads with no widget active is not consumed there,
        // so it is not claimed here.
        if (ctrl_only)
            return !app.enlarged && app.cap() != nullptr;
        return plain && focused;
    case Key::ArrowUp:
        return !m.ctrl && focused && app.ask_text.find('\n') == std::string::npos &&
               !app.question_history.empty() && (app.ask_text.empty() || app.history_pos);
    case Key::ArrowDown:
        return !m.ctrl && focused && app.history_pos.has_value();
    case Key::ArrowLeft:
    case Key::ArrowRight:
        return !m.ctrl && valid_enlarged(app);
    case Key::Escape:
        return !m.ctrl && (valid_enlarged(app) || app.about_open);
    case Key::Other:
        break;
    }
    return false;
}

void raw_input_filter(const App &app, RawInput &input) {
    if (!app.automation_active)
        return;
    std::erase_if(input.events, [](const InputEvent &event) {
        return !std::holds_alternative<InputEvent::Picture>(event.value);
    });
    // Removing pointer events alone would leave the last known position in force, and with it a
    // hover.
    input.events.emplace_back(InputEvent::PointerGone{});
    // Modifiers and files are held outside the event list, so the filter above does not reach
    // them.
    input.modifiers = KeyMods{};
    input.hovered_files.clear();
    input.dropped_files.clear();
}

FrameHooks frame_hooks(App &app, GuiPort &port) {
    // The hooks hold references, so the App and the port must outlive them and the App must not be
    // moved to another address meanwhile.
    return FrameHooks{[&app](RawInput &input) { raw_input_filter(app, input); },
                      [&app](const KeyPress &press) { return app_claims_key(app, press); },
                      [&app, &port] { app.update(port); }};
}

// The runner is made here but first stepped in update, after --open and --ask have been applied,
// so a plan begins with that page and question already in place.
std::unique_ptr<App> App::create(const LaunchOptions &options, RendererKind renderer, GuiPort &port) {
    AutomationEntries entries = automation_entries();
    install_fonts(port.context());
    if (options.scale)
        port.set_pixels_per_point(*options.scale);
    // The window opens at the size the platform gave it; the asked size is in points, as a resize is.
    if (options.size) {
        const auto [width, height] = port.screen_size();
        // A difference below half a point counts as equal, so 1280.3 against an asked 1280 causes
        // no resize.
        if (std::fabs(width - options.size->first) >= 0.5f || std::fabs(height - options.size->second) >= 0.5f)
            port.set_inner_size(options.size->first, options.size->second);
    }
    // No system theme is asked for: anything but "dark" or "light" takes the fallback, dark.
    bool dark = options.theme != std::optional<std::string>("light");
    apply_theme(port.context(), dark);
    // Comes after apply_theme so that the tweak works on the style the theme has set.
    if (options.has_plan())
        entries.style_tweak(port);
    log_line(fmt::format("window open (renderer {})", renderer_short_name(renderer)));

    if (const char *crash = std::getenv("KOLVANE_CRASH_TEST");
        crash != nullptr && quvo::unicode::is_valid_utf8(crash)) {
        if (std::string_view(crash) == "native") {
            // As a native crash would: the default action, no hook.
            std::signal(SIGSEGV, SIG_DFL);
            std::raise(SIGSEGV);
        } else if (std::string_view(crash) == "panic") {
            raise_fault("crash test (KOLVANE_CRASH_TEST=panic)");
        }
    }

    auto app = std::make_unique<App>();
    if (const auto *control = std::get_if<PlanControl>(&options.plan)) {
        auto [tx, rx] = make_channel<std::string>();
        RepaintHandle repaint = port.repaint_handle();
        // The callback keeps its own copy of the repaint handle. Asking for a frame is what gets a
        // new command line noticed, since the runner is stepped only in update.
        spawn_control_input(std::move(tx), [repaint] { repaint.request_repaint(); });
        RunnerSetup setup;
        setup.control.emplace(std::move(rx));
        setup.folder = control->out;
        setup.out = control->out;
        setup.narration = parse_narration(nullptr, control->out).value_or(NarrationSettings{});
        // An unset cache goes under the output folder: "run1" gives "run1/tts-cache".
        if (!setup.narration.cache)
            setup.narration.cache = std::filesystem::path(control->out) / "tts-cache";
        app->runner = entries.make(std::move(setup));
    } else if (const auto *script = std::get_if<PlanScript>(&options.plan)) {
        // Stored before the runner exists, so a window closed at any point before the script ends
        // leaves status 1.
        EXIT_STATUS.exchange(1);
        RunnerSetup setup;
        setup.script_mode = true;
        for (const Action &step : script->script.steps)
            setup.queue.push_back(step);
        // Recording encloses the whole script: steps A and B become start, A, B, stop.
        if (script->script.record) {
            setup.record = *script->script.record;
            setup.queue.push_front(
                Action{ActionKind::RecordStart{setup.record.file, setup.record.fps}, std::nullopt, true});
            setup.queue.push_back(Action{ActionKind::RecordStop{}, std::nullopt, true});
        }
        setup.folder = script->folder;
        setup.out = script->out;
        setup.narration = script->script.narration_settings;
        app->runner = entries.make(std::move(setup));
    }

    // From here on raw_input_filter withholds the user's input, which is also why the question box
    // takes the focus only without a plan.
    app->automation_active = options.has_plan();
    app->focus_ask = !options.has_plan();
    app->dark = dark;
    app->renderer = renderer;
    app->pending_enlarge = options.enlarge;
    spawn_worker(engine_warmup);

    if (options.open) {
        std::string_view open = *options.open;
        // Splits at the first slash: "a/b/c" gives model "a" and capability "b/c". Without a slash
        // the whole text is the model and the capability is empty, which opens the model's own
        // page.
        std::size_t slash = open.find('/');
        std::string_view model = open.substr(0, slash);
        std::string_view capability = slash == std::string_view::npos ? "" : open.substr(slash + 1);
        if (model == kBuiltinModel && !capability.empty()) {
            open_capability(*app, port, kBuiltinModel, capability, true);
        } else if (model == kBuiltinModel) {
            // The constant is stored, not `model`: both the view and the key hold string_views,
            // and `model` points into the launch options.
            app->view = ViewModel{kBuiltinModel};
            app->open_key = CapKey{kBuiltinModel, ""};
        }
    }
    if (options.ask) {
        app->ask_text = *options.ask;
        ask_question(*app, port);
    }
    return app;
}

// Operations chosen while drawing are only queued, and run after the last box is done. Running
// them at once could replace the view while a panel is still drawing from it.
void App::update(GuiPort &port) {
    AutomationEntries entries = automation_entries();
    drain_messages(*this, port);
    // The automation step below can thus look up the complete layout of the last frame while this
    // frame's map starts empty.
    last_regions = std::move(regions);
    regions = RegionMap{};
    if (runner && !launch_refused) {
        // The runner is moved out so that a step may change app.runner without destroying the
        // object it runs in. If the step leaves the member empty the runner goes back; if it
        // installs another, the old one is destroyed at the end of this block.
        RunnerBox taken = std::move(runner);
        entries.step(*taken, *this, port);
        if (!runner)
            runner = std::move(taken);
    }
    // Chosen after the messages and the automation step, so a change of theme made there already
    // shows in this frame.
    Palette palette = Palette::for_theme(dark);

    if (port.consume_key(Key::K, {.ctrl = true}))
        focus_search = true;
    if (port.consume_key(Key::L, {.ctrl = true}))
        focus_ask = true;
    if (!enlarged && cap() != nullptr) {
        if (port.consume_key(Key::Enter, {.ctrl = true}))
            pending_actions.push_back(ActionKind::Compute{});
        else if (no_widget_focused() && port.key_pressed(Key::Enter))
            pending_actions.push_back(ActionKind::Compute{});
    }

    if (edit_time) {
        // An edit 100 ms old asks for a frame in 250 ms; without that request an idle window might
        // not wake to start the computation. If the clock reads earlier than the edit, the full
        // 350 ms is waited.
        auto elapsed = port.now() - *edit_time;
        if (elapsed >= kDebounce)
            start_compute(*this, port);
        else
            port.request_repaint_after(elapsed < std::chrono::nanoseconds(0) ? kDebounce
                                                                             : kDebounce - elapsed);
    }

    auto [width, height] = port.screen_size();
    Rect screen{0, 0, width, height};
    bool nav_shown = nav_visible.value_or(width >= kNavAutoWidth);

    Rect top{0, 0, width, std::min(kTopBarHeight, height)};
    panel("##top_bar", top, PanelStyle{palette.faint, palette.border, 14, 14, 0, 0},
          [&] { top_bar(palette, nav_shown, dark, view, pending_actions, regions, screen); });
    record_region(regions, "top_bar", top, screen);

    // The question box's height is its content's in the last frame.
    float ask_height = std::max(20.0f, stored_float("kolvane.ask.height", 20.0f));
    // The box grows upwards from the window's foot, but not over the top bar: at height 800 a 90
    // point box starts at 710.
    float ask_top = std::max(top[3], height - ask_height);
    // The side panel comes before the bottom panel, so it runs down to the window's foot.
    navigation_area(*this, port, palette, nav_shown, Rect{0, top[3], width, height});
    // The left edge of the content: the recorded panel edge when fully open, width times fraction
    // during a slide (280 at 0.5 gives 140), and 0 when closed.
    float nav_right = 0.0f;
    if (auto found = regions.rects.find("navigation"); found != regions.rects.end())
        nav_right = found->second[2];
    else if (stored_float("kolvane.nav.open", 0.0f) > 0.0f)
        nav_right =
            stored_float("kolvane.nav.width", kNavDefaultWidth) * stored_float("kolvane.nav.open", 0.0f);

    // Read before the box is drawn, so it tells the same focus that app_claims_key judged this
    // frame's keys by.
    bool focused = ask_focused();
    bool submitted = false;
    if (focused)
        question_keys(*this, port, submitted);
    std::string hint = example_question(*this);
    // Judged by the window's height, not its width.
    bool narrow = height < 800.0f;
    std::vector<NamedRect> ask_regions;
    Rect bottom{nav_right, ask_top, width, height};
    float ask_content = 0.0f;
    panel("##ask_panel", bottom, PanelStyle{palette.canvas, std::nullopt, 18, 18, 8, 10}, [&] {
        ask_box(*this, port, palette, focused, narrow, hint, submitted, ask_regions);
        // The cursor stands one item spacing below the last item, so that is taken off. The 8 and
        // 10 added when storing are this panel's top and bottom margins: contents of 60 give a
        // height of 78.
        ask_content = ImGui::GetCursorPosY() - ImGui::GetStyle().ItemSpacing.y;
    });
    // Stored outside the panel's window, where the height is read on the next frame.
    store_float("kolvane.ask.height", std::max(20.0f, ask_content + 8.0f + 10.0f));
    record_named(regions, ask_regions, screen);
    // A question of blanks only is dropped. The action carries its own copy of the text, so later
    // changes to the box do not affect it.
    if (submitted && !trim(ask_text).empty())
        pending_actions.push_back(ActionKind::Ask{ask_text});

    Rect content{nav_right, top[3], width, ask_top};
    panel("##content", content, PanelStyle{palette.canvas, std::nullopt, 18, 18, 16, 6},
          [&] { central_page(*this, port, palette); });
    record_region(regions, "content", content, screen);

    // The code below dereferences cap() and indexes its figures, so an index that no longer fits
    // must be cleared first.
    if (enlarged && !valid_enlarged(*this))
        enlarged.reset();
    if (enlarged) {
        // At most one action leaves this box per frame, and closing gives way to any other choice.
        std::optional<ActionKind> chosen;
        if (port.consume_key(Key::ArrowRight, {}))
            chosen = ActionKind::NextFigure{};
        if (port.consume_key(Key::ArrowLeft, {}))
            chosen = ActionKind::PreviousFigure{};
        std::vector<NamedRect> figure_regions;
        Rect box{};
        // The dark theme dims more strongly, 190 of 255 or about 75 percent, against about 47
        // percent in the light one.
        Rgba dim{0, 0, 0, static_cast<std::uint8_t>(dark ? 190 : 120)};
        std::size_t index = *enlarged;
        bool backdrop = modal_box("##enlarged", screen, dim, 20.0f, palette, box, [&] {
            enlarged_figure_window(cap()->figures, index, palette, port, worker_tx, compute_generation, dark,
                                   chosen, figure_regions, regions.enlarged_title);
        });
        // With the About box open as well, Escape is left for that one, which is drawn later and
        // lies on top.
        bool escape = escape_for_modal(port, !about_open);
        if ((backdrop || escape) && !chosen)
            chosen = ActionKind::Close{};
        record_region(regions, "enlarged", box, screen);
        record_named(regions, figure_regions, screen);
        if (chosen)
            pending_actions.push_back(std::move(*chosen));
    }
    if (about_open) {
        Rect box{};
        bool close_pressed = false;
        bool backdrop = modal_box("##about", screen, Rgba{0, 0, 0, 100}, 24.0f, palette, box,
                                  [&] { close_pressed = about_window(*this, port, palette); });
        record_region(regions, "about", box, screen);
        // Escape is tested last, so it is not consumed when a button or the backdrop already
        // closes the box.
        if (close_pressed || backdrop || escape_for_modal(port, true))
            pending_actions.push_back(ActionKind::Close{});
    }

    // Drawing asked for every raster its figures lack; one still in flight means a figure was drawn
    // from an older picture (or none) in this frame.
    if (const CapView *open = cap())
        regions.unfinished = regions.unfinished || std::ranges::any_of(open->figures, [](const FigureEntry &entry) {
                                 return entry.strip.pending.has_value() || entry.zoomed.pending.has_value();
                             });

    // The list is taken out before the loop, so an action that queues another does not disturb the
    // iteration; the new one waits for the next frame.
    std::vector<ActionKind> actions = std::exchange(pending_actions, {});
    for (const ActionKind &action : actions) {
        auto done = entries.run(*this, port, action);
        // A failed action is logged and the remaining ones still run.
        if (!done)
            log_line(fmt::format("{}: {}", format_action(action), done.error()));
        // This frame was drawn before the action ran, so another one is needed to show its effect.
        port.request_repaint();
    }
}

} // namespace kolvane
