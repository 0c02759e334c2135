// The App's start-up and frames on a headless port: layout, keys, debounce, figures, automation, crash tests.
#include "shell/app.hpp"
#include "../wait_until.hpp"

#include "shell/areas.hpp"
#include "shell/crash.hpp"
#include "shell/headless_port.hpp"
#include "shell/log.hpp"

#include "child.hpp"
#include "test_port.hpp"

#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <thread>

// Fontconfig keeps process-wide caches that it never frees; they are not leaks of this code.
extern "C" const char *__lsan_default_suppressions() {
    // The leak sanitizer looks this function up by its name, so it needs C linkage and must stay
    // outside the namespaces. A leak is ignored when its call stack passes through the named
    // library.
    return "leak:libfontconfig.so\n";
}

namespace kolvane {
namespace {


using namespace std::chrono_literals;

// The log lines of these windows go to a folder of the test's own, chosen before anything logs.
const bool kPrivateDataHome = [] {
    // The folder is static so that it outlives this lambda, which runs once while the globals are
    // initialised, before main starts the tests.
    static testing::TempDir folder;
    return ::setenv("XDG_DATA_HOME", folder.path.c_str(), 1) == 0;
}();

// The automation side as a recording double: actions run, pictures seen by the runner, runners made.
struct Recorded {
    std::vector<ActionKind> actions;
    std::vector<WindowPicture> pictures;
    std::vector<RunnerSetup> setups;
    int steps = 0;
    int tweaks = 0;
};
// The doubles below are plain functions without a context of their own, so they reach the record
// through this pointer. They do not check it for null: they may run only between SetUp and
// TearDown of the fixture.
Recorded *g_recorded = nullptr;

// The doubles pass its address around as a Runner pointer and do not look inside.
struct FakeRunner {};

void step_double(Runner &, App &, GuiPort &port) {
    ++g_recorded->steps;
    // The pictures are taken from the port and kept, so a test can see which ones got through to
    // the runner.
    for (WindowPicture &picture : port.take_window_pictures())
        g_recorded->pictures.push_back(std::move(picture));
}
// The action is noted and reported as done, but nothing is carried out. After a Close, for
// example, the figure is still enlarged, and tests that need it gone must clear it themselves.
std::expected<void, std::string> run_double(App &, GuiPort &, const ActionKind &action) {
    g_recorded->actions.push_back(action);
    return {};
}
void tweak_double(GuiPort &) {
    ++g_recorded->tweaks;
}
RunnerBox make_double(RunnerSetup setup) {
    g_recorded->setups.push_back(std::move(setup));
    // The deleter casts back to FakeRunner, because the object must be deleted as the type it was
    // created with.
    return RunnerBox(reinterpret_cast<Runner *>(new FakeRunner),
                     RunnerDeleter{[](Runner *runner) { delete reinterpret_cast<FakeRunner *>(runner); }});
}

// Computations answered at once with two figures, so that frames can be driven quickly.
std::pair<ComputeResult, std::string> quick_compute(const sigproc::PackEntry &, const CapPage &) {
    ComputeResult result;
    result.outcome = "SOLVED";
    result.solved = true;
    return {result, ""};
}
std::vector<PageFigure> two_figures(const quvo::PackModel &(*)(), std::string_view, bool, float) {
    // Both figures share one picture of 4 by 2 pixels; at four bytes a pixel that makes the 32
    // bytes below.
    auto picture = std::make_shared<FigureImage>();
    picture->width = 4;
    picture->height = 2;
    picture->size = {2, 1};
    picture->pixels.assign(32, 255);
    return {PageFigure{"a", "A", "", "<svg/>", picture}, PageFigure{"b", "B", "", "<svg/>", picture}};
}
// Every question is answered as not read.
QuestionReading quick_read(std::string_view) {
    return NotRead{"no", {}};
}

// Runs an App on a headless port with the automation functions replaced by the doubles. A test
// keeps its App in a local variable, so the App is gone before TearDown and before the port it
// draws on.
class Frames : public ::testing::Test {
protected:
    void SetUp() override {
        // The pointer is set before the doubles are installed, since they use it without a check.
        g_recorded = &recorded;
        previous_entries_ = set_automation_entries({step_double, run_double, tweak_double, make_double});
    }
    void TearDown() override {
        // Workers still running must finish before the entries are put back and the fixture goes
        // away.
        testing::wait_for_workers();
        set_automation_entries(previous_entries_);
        g_recorded = nullptr;
    }
    std::unique_ptr<App> start(const LaunchOptions &options, RendererKind kind = RendererKind::Gles) {
        return App::create(options, kind, port);
    }
    void frame(App &app) { port.run_frame(frame_hooks(app, port)); }
    // Runs frames until the condition holds, however long the workers take on a busy machine.
    template <class Condition> bool frames_until(App &app, Condition condition) {
        auto step = [&] {
            port.advance(5ms);
            frame(app);
        };
        // One frame runs before the first check, so a condition that already holds still gets a
        // frame.
        step();
        return testing::wait_until(condition, step);
    }
    // Picks out the Compute actions, so other actions of the same frames do not disturb a count.
    std::vector<ActionKind> computes() const {
        std::vector<ActionKind> found;
        for (const ActionKind &action : recorded.actions)
            if (action.get_if<ActionKind::Compute>() != nullptr)
                found.push_back(action);
        return found;
    }

    Recorded recorded;
    AutomationEntries previous_entries_{};
    HeadlessPort port{1280, 800};
};

// Replaces the worker engine as well, so that answers come at once and hold two small figures.
class QuickFrames : public Frames {
protected:
    void SetUp() override {
        Frames::SetUp();
        previous_engine_ = set_worker_engine({quick_compute, two_figures, quick_read, rasterize_figure});
    }
    void TearDown() override {
        // The engine is put back only after the workers are done, so that a late computation does
        // not see it change. The base class then undoes its own part, in the reverse order of
        // SetUp.
        testing::wait_for_workers();
        set_worker_engine(previous_engine_);
        Frames::TearDown();
    }
    WorkerEngine previous_engine_{};
};

TEST_F(Frames, OpenOptionOpensThePageAndAppliesTheAnswer) {
    LaunchOptions options;
    options.open = "signal_processing/alias_frequency";
    auto app = start(options);
    EXPECT_TRUE(app->focus_ask); // taken by the question box on the first frame
    ASSERT_NE(app->cap(), nullptr);
    // The computation has started; on a busy machine its answer may already be applied.
    EXPECT_TRUE(app->cap()->computing || app->cap()->answer);
    // Opening the page from the option starts exactly one computation, before any frame has run.
    EXPECT_EQ(app->compute_generation, 1u);
    frame(*app);
    ASSERT_NE(app->cap(), nullptr);
    EXPECT_EQ(app->cap()->key, "alias_frequency");
    EXPECT_FALSE(app->automation_active);
    // The answer comes from a worker and is applied while frames run, so frames are driven until
    // it is there.
    ASSERT_TRUE(frames_until(*app, [&] { return !app->cap()->computing; }));
    ASSERT_TRUE(app->cap()->answer);
    EXPECT_EQ(app->cap()->answer->outcome, "SOLVED");
}

TEST_F(Frames, OpenOptionValues) {
    struct Case {
        const char *open;
        int view; // index of the View alternative
        std::optional<std::string> open_key;
    };
    // The pack alone, with or without a slash, opens view 1 with an empty id. Another pack, an
    // unknown id or a third part leaves the App at view 0 with no key.
    const Case cases[] = {
        {"signal_processing", 1, ""},
        {"signal_processing/", 1, ""},
        {"other/alias_frequency", 0, std::nullopt},
        {"signal_processing/no_such_id", 0, std::nullopt},
        {"signal_processing/alias_frequency/x", 0, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.open);
        LaunchOptions options;
        options.open = c.open;
        auto app = start(options);
        EXPECT_EQ(app->view.index(), static_cast<std::size_t>(c.view));
        EXPECT_EQ(app->open_key.has_value(), c.open_key.has_value());
        // A missing key has been reported above; this guard keeps the test from reading an empty
        // optional.
        if (app->open_key && c.open_key) {
            EXPECT_EQ(app->open_key->first, "signal_processing");
            EXPECT_EQ(app->open_key->second, *c.open_key);
        }
    }
}

TEST_F(Frames, ThemeChoice) {
    struct Case {
        std::optional<std::string> theme;
        bool dark;
    };
    // The names are compared exactly. Only "light" gives the light theme; "Light" is not known and
    // falls back to dark, like no theme at all.
    const Case cases[] = {
        {"dark", true}, {"light", false}, {"Dark", true}, {"Light", true}, {std::nullopt, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.theme.value_or("(none)"));
        LaunchOptions options;
        options.theme = c.theme;
        EXPECT_EQ(start(options)->dark, c.dark);
    }
}

TEST_F(Frames, PanelsAndTheirRegions) {
    LaunchOptions options;
    auto app = start(options);
    frame(*app);
    frame(*app);
    const RegionMap &regions = app->last_regions;
    ASSERT_TRUE(regions.rects.count("top_bar"));
    // A Rect holds left, top, right and bottom, so the bar is 52 high and the panels below it
    // start at 52.
    EXPECT_EQ(regions.rects.at("top_bar"), (Rect{0, 0, 1280, 52}));
    ASSERT_TRUE(regions.rects.count("navigation"));
    const Rect &nav = regions.rects.at("navigation");
    EXPECT_EQ(nav[0], 0);
    EXPECT_EQ(nav[2] - nav[0], 280);
    EXPECT_EQ(nav[1], 52);
    ASSERT_TRUE(regions.rects.count("content"));
    EXPECT_EQ(regions.rects.at("content")[0], 280);
    EXPECT_EQ(regions.rects.at("content")[1], 52);
    EXPECT_EQ(regions.rects.at("content")[2], 1280);
    // Every port has its own ImGui context, and the window lookup searches the current one.
    ImGui::SetCurrentContext(port.context());
    EXPECT_NE(ImGui::FindWindowByName("##navigation_handle"), nullptr);

    // The panel is shown from a window width of 900 on; at 899 it is left out and the content
    // begins at the left edge.
    for (auto [width, shown] : {std::pair{899.0f, false}, std::pair{900.0f, true}}) {
        SCOPED_TRACE(width);
        HeadlessPort narrow(width, 800);
        auto other = App::create(options, RendererKind::Gles, narrow);
        narrow.run_frame(frame_hooks(*other, narrow));
        narrow.run_frame(frame_hooks(*other, narrow));
        EXPECT_EQ(other->last_regions.rects.count("navigation"), shown ? 1u : 0u);
        EXPECT_EQ(other->last_regions.rects.at("content")[0], shown ? 280.0f : 0.0f);
    }
}

TEST_F(Frames, DraggingTheNavigationEdgeResizesIt) {
    auto app = start(LaunchOptions{});
    frame(*app);
    frame(*app);
    const float edge = app->last_regions.rects.at("navigation")[2];
    // Moves the pointer, presses or releases the button there if asked to, and runs one frame, so
    // every step of the drag is seen on its own.
    auto pointer = [&](float x, std::optional<bool> pressed = std::nullopt) {
        port.push_event(InputEvent{InputEvent::PointerMoved{x, 400}});
        if (pressed)
            port.push_event(InputEvent{InputEvent::PointerButton{x, 400, 0, *pressed}});
        port.advance(16ms);
        frame(*app);
    };
    // The pointer rests on the edge for one frame before the press, so that the handle is already
    // hovered when the button goes down.
    pointer(edge);
    pointer(edge, true);
    pointer(edge + 50);
    pointer(edge + 50, false);
    // One more frame lets the new width reach the regions that are read below.
    frame(*app);
    EXPECT_FLOAT_EQ(app->last_regions.rects.at("navigation")[2], edge + 50);
}

TEST_F(Frames, HidingTheNavigationSlidesItAway) {
    LaunchOptions options;
    auto app = start(options);
    frame(*app);
    app->nav_visible = false;
    // After 16 ms the slide is still under way, so the content starts somewhere between 0 and 280;
    // the 200 ms below are enough to finish it.
    port.advance(16ms);
    frame(*app);
    EXPECT_FALSE(app->regions.rects.count("navigation")); // closing: drawn empty, not recorded
    float content_left = app->regions.rects.at("content")[0];
    EXPECT_GT(content_left, 0.0f);
    EXPECT_LT(content_left, 280.0f);
    port.advance(200ms);
    frame(*app);
    EXPECT_EQ(app->regions.rects.at("content")[0], 0.0f);
}

TEST_F(QuickFrames, EditsAreDebounced) {
    LaunchOptions options;
    options.open = "signal_processing/alias_frequency";
    auto app = start(options);
    ASSERT_TRUE(frames_until(*app, [&] { return !app->cap()->computing; }));
    const std::uint64_t start_generation = app->compute_generation;
    auto t0 = port.now();
    // Setting the time by hand has the effect of an edit on the page, without typing into a field.
    app->edit_time = t0;
    // A request left over from earlier frames is taken away, so that the one read later comes from
    // the frame under test.
    port.take_repaint_request();
    frame(*app);
    port.advance(200ms);
    app->edit_time = port.now(); // a second edit
    port.take_repaint_request();
    frame(*app);
    // The wait is 350 ms from the latest edit. The frame asks to be woken after that time, since
    // without input no other frame may come to start the computation.
    EXPECT_EQ(port.take_repaint_request(), std::chrono::nanoseconds(350ms));
    port.advance(300ms); // 500 ms after the first edit
    frame(*app);
    // The second edit at 200 ms moved the start to 550 ms. At 500 ms nothing has been computed
    // yet, and 50 ms are left.
    EXPECT_EQ(app->compute_generation, start_generation);
    EXPECT_EQ(port.take_repaint_request(), std::chrono::nanoseconds(50ms));
    port.advance(50ms); // 550 ms
    frame(*app);
    EXPECT_EQ(app->compute_generation, start_generation + 1);
    // The time is cleared when the computation starts; otherwise each later frame would start
    // another one, which the last check rules out.
    EXPECT_FALSE(app->edit_time);
    port.advance(500ms);
    frame(*app);
    EXPECT_EQ(app->compute_generation, start_generation + 1);
}

TEST_F(QuickFrames, ComputeKeys) {
    struct Case {
        const char *name;
        bool page;
        bool enlarge;
        KeyMods mods;
        std::size_t computes;
    };
    // Enter computes only on an open page with no figure enlarged over it. With nothing focused,
    // Ctrl makes no difference.
    const Case cases[] = {
        {"ctrl+enter on a page", true, false, {.ctrl = true}, 1},
        {"enter with nothing focused on a page", true, false, {}, 1},
        {"ctrl+enter without a page", false, false, {.ctrl = true}, 0},
        {"enter without a page", false, false, {}, 0},
        {"ctrl+enter with a figure enlarged", true, true, {.ctrl = true}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorded.actions.clear();
        LaunchOptions options;
        if (c.page)
            options.open = "signal_processing/alias_frequency";
        if (c.enlarge)
            options.enlarge = 0;
        auto app = start(options);
        if (c.page) {
            // The figures arrive with the answer, so the one to enlarge can be opened only after
            // this wait.
            ASSERT_TRUE(frames_until(*app, [&] { return !app->cap()->computing; }));
        }
        // Nothing focused: the question field takes the focus at start-up, one frame after it is asked for,
        // so a frame runs first to let a focus still pending land before it is cleared.
        app->focus_ask = false;
        frame(*app);
        ImGui::SetCurrentContext(port.context());
        // Takes the focus from the question box, which would otherwise receive the Enter.
        ImGui::ClearActiveID();
        frame(*app);
        EXPECT_EQ(app->enlarged.has_value(), c.enlarge);
        port.press_key(Key::Enter, c.mods);
        frame(*app);
        EXPECT_EQ(computes().size(), c.computes);
    }
}

TEST_F(QuickFrames, EnlargedFigureKeysAndClicks) {
    struct Case {
        const char *name;
        std::optional<std::uint64_t> enlarge;
        std::optional<std::size_t> enlarged;
    };
    // The index counts from 0 and there are two figures, so 1 is the second and 5 does not exist.
    // An index that cannot be opened sets launch_refused, but the figures are uploaded all the
    // same.
    for (const Case &c : {Case{"second figure", 1, 1}, Case{"past the end", 5, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        LaunchOptions options;
        options.open = "signal_processing/alias_frequency";
        options.enlarge = c.enlarge;
        auto app = start(options);
        ASSERT_TRUE(frames_until(*app, [&] { return !app->cap()->computing; }));
        EXPECT_EQ(app->enlarged, c.enlarged);
        EXPECT_EQ(app->launch_refused, !c.enlarged);
        EXPECT_EQ(port.uploaded_names().back(), "fig-1-1-first");
    }
    // The exit status is shared by the whole process, so it is set back before the next App
    // starts.
    EXIT_STATUS.store(0);
    LaunchOptions options;
    options.open = "signal_processing/alias_frequency";
    options.enlarge = 1;
    auto app = start(options);
    ASSERT_TRUE(frames_until(*app, [&] { return !app->cap()->computing; }));
    frame(*app);
    ASSERT_TRUE(app->last_regions.rects.count("enlarged"));

    recorded.actions.clear();
    // Both arrows arrive in one frame while the last of the two figures is shown. There is no
    // figure to the right, so one action comes out, for the left arrow.
    port.press_key(Key::ArrowRight);
    port.press_key(Key::ArrowLeft);
    frame(*app);
    ASSERT_EQ(recorded.actions.size(), 1u);
    EXPECT_TRUE(recorded.actions[0].get_if<ActionKind::PreviousFigure>());

    recorded.actions.clear();
    port.press_key(Key::Escape);
    frame(*app);
    ASSERT_EQ(recorded.actions.size(), 1u);
    EXPECT_TRUE(recorded.actions[0].get_if<ActionKind::Close>());

    recorded.actions.clear();
    port.click(5, 5); // the backdrop, outside the box
    frame(*app);
    frame(*app);
    ASSERT_EQ(recorded.actions.size(), 1u);
    EXPECT_TRUE(recorded.actions[0].get_if<ActionKind::Close>());

    // A stale answer changes nothing; a figure index that is gone clears the enlarged figure.
    auto before = app->cap()->figures.size();
    // The generation is one behind the current one, as for an answer overtaken by a newer
    // computation. Applying it would replace the two figures with none.
    app->worker_tx.send(Computed{ComputeResult{}, {}, app->compute_generation - 1, true});
    frame(*app);
    EXPECT_EQ(app->cap()->figures.size(), before);
    EXPECT_EQ(app->enlarged, 1u);
    // One figure is left, so the enlarged index 1 now points past the end; the next frame has to
    // notice that before it draws.
    app->cap()->figures.pop_back();
    frame(*app);
    EXPECT_FALSE(app->enlarged);
}

TEST_F(QuickFrames, TexturesOutliveTheirLastHandleByTheFramesInFlight) {
    LaunchOptions options;
    options.open = "signal_processing/alias_frequency";
    auto app = start(options);
    ASSERT_TRUE(frames_until(*app, [&] { return !app->cap()->computing; }));
    EXPECT_EQ(port.live_textures(), 2u);
    // This drops the last handles, but a frame already handed over may still use the textures.
    // They survive one more frame and are freed in the second.
    app->cap()->figures.clear();
    frame(*app);
    EXPECT_EQ(port.live_textures(), 2u);
    frame(*app);
    EXPECT_EQ(port.live_textures(), 0u);
}

TEST_F(Frames, AutomationWithholdsUserInput) {
    LaunchOptions options;
    options.open = "signal_processing/alias_frequency";
    PlanScript plan;
    plan.out = "out";
    plan.folder = "scripts";
    // The script has one step, but it also asks for a recording, so the queue gets a RecordStart
    // before the step and a RecordStop after it: three entries.
    plan.script.steps = {Action{ActionKind::Compute{}, std::nullopt, true}};
    plan.script.record = RecordSettings{"video.mp4", 24, 1.2f, true, false};
    options.plan = plan;
    auto app = start(options);
    EXPECT_TRUE(app->automation_active);
    EXPECT_FALSE(app->focus_ask);
    // A script run starts out with exit status 1, unlike control mode, which leaves it at 0.
    EXPECT_EQ(EXIT_STATUS.load(), 1);
    EXPECT_EQ(recorded.tweaks, 1);
    ASSERT_EQ(recorded.setups.size(), 1u);
    const RunnerSetup &setup = recorded.setups[0];
    EXPECT_TRUE(setup.script_mode);
    ASSERT_EQ(setup.queue.size(), 3u);
    EXPECT_EQ(setup.queue.front().kind, ActionKind(ActionKind::RecordStart{"video.mp4", 24}));
    EXPECT_EQ(setup.queue[1].kind, ActionKind(ActionKind::Compute{}));
    EXPECT_EQ(setup.queue.back().kind, ActionKind(ActionKind::RecordStop{}));
    EXPECT_EQ(setup.folder, "scripts");
    EXPECT_EQ(setup.record.fps, 24u);
    EXPECT_TRUE(app->runner);

    frame(*app);
    // Whatever the first frame recorded is dropped, so the check below sees only what the input
    // caused.
    recorded.actions.clear();
    port.press_key(Key::Enter, {.ctrl = true});
    port.click(640, 400);
    port.push_event(InputEvent::Text{"typed"});
    // The width of 3 marks this picture, so it can be recognised when it reaches the runner.
    // Pictures are the one kind of input here that must get through.
    WindowPicture picture;
    picture.width = 3;
    port.inject_picture(picture);
    frame(*app);
    frame(*app);
    EXPECT_TRUE(recorded.actions.empty());
    EXPECT_TRUE(port.passed_keys().empty());
    ASSERT_EQ(recorded.pictures.size(), 1u);
    EXPECT_EQ(recorded.pictures[0].width, 3u);
    // One step for each of the three frames, one before the input and two after it.
    EXPECT_EQ(recorded.steps, 3);
    // The side panel has no resize handle while automation drives the window.
    ImGui::SetCurrentContext(port.context());
    EXPECT_EQ(ImGui::FindWindowByName("##navigation_handle"), nullptr);
    // The script left the shared status at 1; later tests in this process, such as the one for
    // control mode, expect 0.
    EXIT_STATUS.store(0);
}

// The question field holds the keyboard focus for the next frame (nothing draws it in these tests).
void focus_question_field(HeadlessPort &port) {
    // GImGui points to the current context, so the port's context has to be chosen before its
    // fields are written.
    ImGui::SetCurrentContext(port.context());
    GImGui->ActiveId = ask_field_id();
    GImGui->ActiveIdPreviousFrame = 0; // as if the field had been drawn: the toolkit keeps the focus
}

TEST_F(Frames, QuestionHistoryKeys) {
    auto app = start(LaunchOptions{});
    frame(*app);
    auto press = [&](Key key, KeyMods mods = {}) {
        // The focus is set again before every key, because no field is drawn here that would hold
        // it.
        focus_question_field(port);
        port.press_key(key, mods);
        frame(*app);
    };
    press(Key::ArrowUp); // nothing to browse
    EXPECT_EQ(app->ask_text, "");
    EXPECT_FALSE(app->history_pos);

    // The newest question is at the end, so the first Up shows "C".
    app->question_history = {"A", "B", "C"};
    struct Step {
        Key key;
        const char *text;
        std::optional<std::size_t> pos;
    };
    // The steps build on each other. Up stops at the oldest question, and Down past the newest
    // empties the field and leaves the history, after which Down does nothing.
    const Step steps[] = {
        {Key::ArrowUp, "C", 2},
        {Key::ArrowUp, "B", 1},
        {Key::ArrowUp, "A", 0},
        {Key::ArrowUp, "A", 0},
        {Key::ArrowDown, "B", 1},
        {Key::ArrowDown, "C", 2},
        {Key::ArrowDown, "", std::nullopt},
        {Key::ArrowDown, "", std::nullopt},
    };
    for (const Step &step : steps) {
        press(step.key);
        EXPECT_EQ(app->ask_text, step.text);
        EXPECT_EQ(app->history_pos, step.pos);
    }
    // Typed text, or text over two lines, is not replaced by Up.
    for (const char *typed : {"typed", "two\nlines"}) {
        SCOPED_TRACE(typed);
        app->ask_text = typed;
        press(Key::ArrowUp);
        EXPECT_EQ(app->ask_text, typed);
        EXPECT_FALSE(app->history_pos);
    }
    // Without the focus the keys belong to nobody here.
    app->ask_text.clear();
    // The field is empty and the history is filled, so with the focus this key would have brought
    // back "C".
    port.press_key(Key::ArrowUp);
    frame(*app);
    EXPECT_EQ(app->ask_text, "");
}

TEST_F(Frames, EnterInTheQuestionBox) {
    struct Case {
        const char *name;
        const char *text;
        KeyMods mods;
        std::optional<std::string> asked;
    };
    // Blanks decide only whether there is a question at all; the text is passed on as typed, not
    // trimmed. Shift keeps Enter from asking, Alt does not.
    const Case cases[] = {
        {"blanks only", "   ", {}, std::nullopt},
        {"blanks kept around a question", " what is it ", {}, " what is it "},
        {"shift+enter is a new line", "q", {.shift = true}, std::nullopt},
        {"alt does not matter", "q", {.alt = true}, "q"},
    };
    auto app = start(LaunchOptions{});
    frame(*app);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorded.actions.clear();
        app->ask_text = c.text;
        focus_question_field(port);
        port.press_key(Key::Enter, c.mods);
        frame(*app);
        if (c.asked) {
            ASSERT_EQ(recorded.actions.size(), 1u);
            EXPECT_EQ(recorded.actions[0], ActionKind(ActionKind::Ask{*c.asked}));
        } else {
            EXPECT_TRUE(recorded.actions.empty());
        }
    }
}

TEST_F(QuickFrames, AboutBoxOnTopTakesEscapeAndBackdropClicks) {
    LaunchOptions options;
    options.open = "signal_processing/alias_frequency";
    options.enlarge = 0;
    auto app = start(options);
    ASSERT_TRUE(frames_until(*app, [&] { return app->enlarged.has_value(); }));
    // Opened by hand over the enlarged figure, so that both boxes are drawn in the same frame.
    app->about_open = true;
    frame(*app);
    EXPECT_TRUE(app->regions.rects.count("about"));
    EXPECT_TRUE(app->regions.rects.count("enlarged"));
    recorded.actions.clear();
    port.press_key(Key::Escape);
    frame(*app);
    // One close, for the About box on top; the enlarged figure below keeps its Escape.
    ASSERT_EQ(recorded.actions.size(), 1u);
    EXPECT_TRUE(recorded.actions[0].get_if<ActionKind::Close>());
    // The double did not close anything, so the figure is removed here and the About box, still
    // open, is the only one that the click can close.
    app->enlarged.reset();
    recorded.actions.clear();
    port.click(3, 3);
    frame(*app);
    ASSERT_EQ(recorded.actions.size(), 1u);
    EXPECT_TRUE(recorded.actions[0].get_if<ActionKind::Close>());
}

TEST_F(Frames, ControlModeRunnerSetup) {
    LaunchOptions options;
    options.plan = PlanControl{"outdir"};
    auto app = start(options);
    ASSERT_EQ(recorded.setups.size(), 1u);
    const RunnerSetup &setup = recorded.setups[0];
    // In control mode the queue starts empty and the recording settings keep their defaults, as
    // there is no script to take them from.
    EXPECT_FALSE(setup.script_mode);
    EXPECT_TRUE(setup.control.has_value());
    EXPECT_TRUE(setup.queue.empty());
    EXPECT_EQ(setup.out, "outdir");
    // Without a folder of its own in the plan, the cache for spoken narration lies inside the
    // output folder.
    EXPECT_EQ(setup.narration.cache, std::filesystem::path("outdir") / "tts-cache");
    EXPECT_EQ(setup.record, RecordSettings{});
    EXPECT_EQ(EXIT_STATUS.load(), 0);
    EXPECT_TRUE(app->automation_active);
}

TEST(RawInputFilter, KeepsOnlyPictureReplies) {
    App app;
    RawInput input;
    input.events.emplace_back(InputEvent::KeyEvent{KeyPress{Key::Enter, {}, 257}, true});
    input.events.emplace_back(InputEvent::Picture{WindowPicture{}});
    input.events.emplace_back(InputEvent::PointerButton{1, 1, 0, true});
    input.modifiers.ctrl = true;
    input.dropped_files = {"a.json"};
    // The filter changes its input in place, so the case without automation works on a copy.
    RawInput untouched = input;
    raw_input_filter(app, untouched);
    EXPECT_EQ(untouched.events.size(), 3u);
    app.automation_active = true;
    raw_input_filter(app, input);
    // The key and the button press are gone and the picture reply is kept. A PointerGone is added
    // at the end, so that the pointer's last position does not go on hovering over something.
    ASSERT_EQ(input.events.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<InputEvent::Picture>(input.events[0].value));
    EXPECT_TRUE(std::holds_alternative<InputEvent::PointerGone>(input.events[1].value));
    // Held modifiers and dropped files are not events, so the filter has to clear them separately.
    EXPECT_FALSE(input.modifiers.ctrl);
    EXPECT_TRUE(input.dropped_files.empty());
}

} // namespace
} // namespace kolvane
