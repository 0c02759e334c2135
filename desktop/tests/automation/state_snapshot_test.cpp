// The whole screen description of a window driven without a display, against golden files.
//
// The golden files are the pretty-printed documents, compared byte for byte. After a deliberate change to
// the window, rewrite them with KOLVANE_UPDATE_GOLDEN=1 set for this test and review the difference.
#include "automation/executor.hpp"
#include "../wait_until.hpp"
#include "automation/snapshot.hpp"

#include "shell/headless_port.hpp"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// Fontconfig keeps process-wide caches that it never frees; they are not leaks of this code.
extern "C" const char *__lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

// The figures' sampling budget also stops on the clock, so a slow or busy machine would sample fewer points
// and write other captions. A clock that stands still leaves only the budget of steps.
namespace quvo {
using FigureClock = std::uint64_t (*)();
FigureClock set_figure_clock(FigureClock clock);
} // namespace quvo

namespace kolvane {
namespace {

using namespace std::chrono_literals;
using quvo::Json;

std::filesystem::path golden_path(std::string_view name) {
    return std::filesystem::path(KOLVANE_GOLDEN_DIR) / name;
}

bool updating_golden() {
    const char *value = std::getenv("KOLVANE_UPDATE_GOLDEN");
    return value != nullptr && std::string_view(value) == "1";
}

void expect_golden(const Json &doc, std::string_view name) {
    const std::string text = quvo::json_write_pretty(doc) + "\n";
    const std::filesystem::path path = golden_path(name);
    if (updating_golden()) {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no golden file " << path << " (KOLVANE_UPDATE_GOLDEN=1 writes it)";
    std::ostringstream stored;
    stored << in.rdbuf();
    EXPECT_EQ(stored.str(), text) << "differs from " << path << " (KOLVANE_UPDATE_GOLDEN=1 rewrites it)";
}

std::vector<std::string> keys_of(const Json &object) {
    std::vector<std::string> keys;
    for (const auto &member : object.as_object())
        keys.push_back(member.key);
    return keys;
}

// A window of 1280 by 800 points at scale 1, driven frame by frame.
struct Window : ::testing::Test {
    quvo::FigureClock kept_clock = quvo::set_figure_clock([]() -> std::uint64_t { return 0; });
    HeadlessPort port{1280.0f, 800.0f, 1.0f};
    std::unique_ptr<App> app = App::create(LaunchOptions{}, RendererKind::Gles, port);

    ~Window() override {
        // No figure worker may still read the standing clock once it is put back.
        testing::wait_until([] { return running_workers() == 0; }, 2ms);
        quvo::set_figure_clock(kept_clock);
    }

    void frame() {
        port.advance(16ms);
        port.run_frame(frame_hooks(*app, port));
    }
    // Frames until nothing waits (computation, figure pictures), then two more so that the region record
    // describes the settled page.
    void settle() {
        frame();
        frame();
        frame();
        testing::wait_until([&] { return window_is_idle(*app); }, [&] { frame(); }, 2ms);
        ASSERT_TRUE(window_is_idle(*app));
        frame();
        frame();
        ASSERT_TRUE(window_is_idle(*app));
    }
};

TEST_F(Window, HomeViewGolden) {
    settle();
    const Json doc = state_snapshot(*app, port);
    EXPECT_EQ(keys_of(doc),
              (std::vector<std::string>{"app", "window", "view", "model", "path", "search", "navigation",
                                        "ask", "not_read", "model_page", "about", "idle", "rects"}));
    EXPECT_EQ(doc.find("view")->as_string(), "model");
    EXPECT_EQ(doc.find("path")->as_array().size(), 1u);
    expect_golden(doc, "home.json");
}

TEST_F(Window, AliasFrequencyAfterItsComputationGolden) {
    open_capability(*app, port, "signal_processing", "alias_frequency", true);
    settle();
    const Json doc = state_snapshot(*app, port);
    EXPECT_EQ(keys_of(doc), (std::vector<std::string>{"app", "window", "view", "model", "capability", "path",
                                                      "search", "navigation", "ask", "not_read", "reading",
                                                      "answer", "inputs", "figures", "explanation",
                                                      "enlarged", "about", "idle", "rects"}));
    EXPECT_EQ(doc.find("answer")->find("state")->as_string(), "answer");
    EXPECT_TRUE(doc.find("inputs")->find("find")->is_null());
    EXPECT_EQ(doc.find("inputs")->find("fields")->as_array().size(), 2u);
    EXPECT_EQ(json_write(*doc.find("path")),
              R"([{"name":"Signal Processing","open":"signal_processing"},)"
              R"({"name":")" +
                  app->cap()->title + R"(","open":"signal_processing/alias_frequency"}])");
    expect_golden(doc, "alias_frequency.json");
}

// Building the description changes nothing it describes.
TEST_F(Window, DescribingChangesNothing) {
    open_capability(*app, port, "signal_processing", "alias_frequency", true);
    settle();
    const std::string first = quvo::json_write(state_snapshot(*app, port));
    EXPECT_EQ(quvo::json_write(state_snapshot(*app, port)), first);
}

// A text field with the keyboard focus keeps its own copy of the text; a scripted step that writes the page's
// fields takes the focus away, so the window shows what the step wrote, not the field's old text.
TEST_F(Window, ScriptedStepsWinOverAFocusedField) {
    using K = ActionKind;
    struct Row {
        const char *name;
        ActionKind action;
        const char *value;
        const char *unit;
    };
    const Row rows[] = {
        {"set", K::Set{"fs", "20 kHz", std::nullopt}, "20", "kHz"},
        {"reset", K::Reset{}, "10000", "Hz"},
        {"open the same page", K::Open{"signal_processing", "alias_frequency"}, "10000", "Hz"},
        {"set another field", K::Set{"f", "8", "kHz"}, "55", "mHz"},
    };
    // The text the field with the keyboard focus holds in its own copy; none without a focused text field.
    const auto active_text_field = [&]() -> std::optional<std::string> {
        const ImGuiContext &g = *port.context();
        if (g.ActiveId == 0 || g.InputTextState.ID != g.ActiveId)
            return std::nullopt;
        std::string text(static_cast<std::size_t>(g.InputTextState.CurLenW) * 4 + 1, '\0');
        const int bytes = ImTextStrToUtf8(text.data(), static_cast<int>(text.size()), g.InputTextState.TextW.Data,
                                          g.InputTextState.TextW.Data + g.InputTextState.CurLenW);
        text.resize(static_cast<std::size_t>(std::max(bytes, 0)));
        return text;
    };
    const auto fs = [&]() -> InputField & {
        for (InputField &input : app->cap()->page.inputs)
            if (input.symbol == "fs")
                return input;
        throw std::runtime_error("no input fs");
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        open_capability(*app, port, "signal_processing", "alias_frequency", true);
        settle();
        fs().value = "55";
        fs().unit = "mHz";
        app->focus_input = "fs";
        for (int i = 0; i < 10 && active_text_field() != "55"; ++i)
            frame();
        ASSERT_EQ(active_text_field(), "55") << "the field did not take the focus";
        ASSERT_TRUE(run_action_detail(*app, port, row.action).has_value());
        for (int i = 0; i < 3; ++i)
            frame();
        EXPECT_EQ(fs().value, row.value);
        EXPECT_EQ(fs().unit, row.unit);
        EXPECT_EQ(active_text_field(), std::nullopt);
    }
    settle();
}

// The layout and tab keys describe the frame last drawn: nothing recorded yet gives "" and null.
TEST(StateSnapshotCapability, LayoutAndTabOfTheLastFrame) {
    App app;
    auto view = std::make_unique<CapView>();
    view->key = "alias_frequency";
    view->title = "Alias";
    CapView &cap = *view;
    app.view = ViewCapability{std::move(view)};
    HeadlessPort port;
    auto capability = [&] { return json_write(*state_snapshot(app, port).find("capability")); };
    const std::string head = R"({"id":"alias_frequency","name":"Alias","topic":"",)"
                             R"("open":"signal_processing/alias_frequency","purpose":"","worked_example":true,)";
    EXPECT_EQ(capability(), head + R"("layout":"","tab":null})");
    const Json first = state_snapshot(app, port);
    EXPECT_EQ(json_write(*first.find("navigation")), R"({"shown":true,"rows":[]})");
    EXPECT_EQ(json_write(*first.find("rects")), "{}");

    struct Row {
        std::string_view layout;
        NarrowTab tab;
        bool wide_explanation;
        std::string_view expected;
    };
    const Row rows[] = {
        {"narrow", NarrowTab::Inputs, true, R"("inputs")"},
        {"narrow", NarrowTab::Figures, true, R"("figures")"},
        {"narrow", NarrowTab::Explanation, false, R"("explanation")"},
        {"wide, figures and explanation as tabs", NarrowTab::Inputs, false, R"("figures")"},
        {"wide, figures and explanation as tabs", NarrowTab::Figures, true, R"("explanation")"},
        {"wide", NarrowTab::Figures, true, "null"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.layout);
        app.last_regions.layout = row.layout;
        cap.narrow_tab = row.tab;
        cap.wide_explanation = row.wide_explanation;
        EXPECT_EQ(capability(), head + R"("layout":")" + std::string(row.layout) + R"(","tab":)" +
                                    std::string(row.expected) + "}");
    }
}

// Navigation rows are listed only while the panel is shown and no search text is typed.
TEST(StateSnapshotNavigation, RowsOnlyWithoutASearch) {
    App app;
    VisibleItem &item = app.last_regions.items.emplace_back();
    item.kind = "overview";
    item.text = "Overview";
    item.visible = true;
    HeadlessPort port;
    const std::string row = R"([{"kind":"overview","text":"Overview"}])";
    struct Case {
        const char *name;
        std::optional<bool> nav;
        std::string search;
        std::string_view rows;
    };
    const Case cases[] = {
        {"shown, no search", std::nullopt, "", row},
        {"shown, blanks typed", std::nullopt, "  \t", row},
        {"shown, a search typed", std::nullopt, "alias", "[]"},
        {"hidden", false, "", "[]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        app.nav_visible = c.nav;
        app.search_text = c.search;
        EXPECT_EQ(json_write(*state_snapshot(app, port).find("navigation")->find("rows")), c.rows);
    }
}

// A model view whose id the index does not hold names itself and has no overview page.
TEST(StateSnapshotModels, UnknownModel) {
    App app;
    app.view = ViewModel{"no_such_pack"};
    HeadlessPort port;
    const Json doc = state_snapshot(app, port);
    EXPECT_EQ(keys_of(doc), (std::vector<std::string>{"app", "window", "view", "model", "path", "search",
                                                      "navigation", "ask", "not_read", "about", "idle", "rects"}));
    EXPECT_EQ(json_write(*doc.find("model")),
              R"({"id":"no_such_pack","name":"no_such_pack","field":null,"version":null})");
    EXPECT_EQ(json_write(*doc.find("path")), R"([{"name":"no_such_pack","open":"no_such_pack"}])");
}

} // namespace
} // namespace kolvane
