// The top bar in whole frames of a headless window: its texts, hover texts, regions and queued actions.
#include "shell/app.hpp"
#include "shell/headless_port.hpp"
#include "views/text.hpp"

#include "../shell/child.hpp"
#include "../wait_workers.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace kolvane {
namespace {

using namespace std::chrono_literals;


// The log lines of these windows go to a folder of the test's own, chosen before anything logs.
const bool kPrivateDataHome = [] {
    // Removed with what was logged into it when the test program ends.
    static const testing::TempDir folder;
    // Runs while globals are initialised, ahead of the tests, and the last argument replaces a
    // value that is already set. The folder is static so that it outlives this lambda.
    return ::setenv("XDG_DATA_HOME", folder.path.c_str(), 1) == 0;
}();

// Points at the running test's list, because the recording entry is a free function with no access
// to the fixture. Null between tests.
std::vector<ActionKind> *g_actions = nullptr;

void step_none(Runner &, App &, GuiPort &) {}
// Notes the action and reports success without carrying it out, so a click on the theme button
// leaves the theme as it was. Needs g_actions to be set.
std::expected<void, std::string> run_record(App &, GuiPort &, const ActionKind &action) {
    g_actions->push_back(action);
    return {};
}
void tweak_none(GuiPort &) {}
RunnerBox make_none(RunnerSetup) {
    return {};
}

class TopBar : public ::testing::Test {
protected:
    void SetUp() override {
        // The list is in place before the entry that writes to it is installed; TearDown undoes
        // the two in reverse order.
        g_actions = &actions;
        previous_ = set_automation_entries({step_none, run_record, tweak_none, make_none});
    }
    void TearDown() override {
        set_automation_entries(previous_);
        g_actions = nullptr;
    }
    // Moves the port's clock on by 16 ms before each frame, so time in these tests depends on the
    // number of frames and not on the machine.
    void frame(App &app, HeadlessPort &port) {
        port.advance(16ms);
        port.run_frame(frame_hooks(app, port));
    }
    // Rectangles hold left, top, right, bottom: {1000, 10, 1080, 42} gives (1040, 26). A frame
    // that drew the region must have run before, since at() throws for an unknown name.
    static std::array<float, 2> centre(const App &app, const std::string &region) {
        const Rect &r = app.last_regions.rects.at(region);
        return {(r[0] + r[2]) * 0.5f, (r[1] + r[3]) * 0.5f};
    }
    // The pointer gets a frame of its own to arrive before the press. The centre is taken once, so
    // the region must not move during the click.
    void click(App &app, HeadlessPort &port, const std::string &region) {
        const auto [x, y] = centre(app, region);
        port.push_event(InputEvent{InputEvent::PointerMoved{x, y}});
        frame(app, port);
        press_and_release(app, port, x, y);
    }
    // The release is sent as its own event so that the press lasts exactly one frame.
    void press_and_release(App &app, HeadlessPort &port, float x, float y) {
        port.push_event(InputEvent{InputEvent::PointerButton{x, y, 0, true}});
        frame(app, port);
        port.push_event(InputEvent{InputEvent::PointerButton{x, y, 0, false}});
        frame(app, port);
        // One more frame after the release, so that an action queued while handling it can still
        // reach run_record.
        frame(app, port);
    }

    std::vector<ActionKind> actions;
    AutomationEntries previous_{};
};

TEST_F(TopBar, ThemeButtonNamesTheOtherThemeAndQueuesIt) {
    for (bool dark : {true, false}) {
        SCOPED_TRACE(dark);
        // Both passes share the fixture's list; without this the second would read the first one's
        // action.
        actions.clear();
        HeadlessPort port(1280, 800);
        LaunchOptions options;
        options.theme = dark ? "dark" : "light";
        auto app = App::create(options, RendererKind::Gles, port);
        frame(*app, port);
        // Created after the first frame so that it covers exactly one: a text drawn once per frame
        // would otherwise be counted twice.
        TextLog log;
        frame(*app, port);
        EXPECT_EQ(log.find(dark ? "☀  Light" : "☾  Dark").size(), 1u);
        EXPECT_EQ(log.find("KOLVANE").size(), 1u);
        for (const char *region : {"nav_button", "home_button", "theme_button", "about_button"})
            EXPECT_TRUE(app->last_regions.rects.count(region)) << region;
        // About is the rightmost item, the theme switch left of it.
        EXPECT_LT(app->last_regions.rects.at("theme_button")[2],
                  app->last_regions.rects.at("about_button")[0]);
        EXPECT_LE(app->last_regions.rects.at("about_button")[2], 1280.0f);
        click(*app, port, "theme_button");
        ASSERT_FALSE(actions.empty());
        const auto *theme = actions.front().get_if<ActionKind::Theme>();
        ASSERT_NE(theme, nullptr);
        EXPECT_EQ(theme->theme, dark ? ThemeChoice::Light : ThemeChoice::Dark);
    }
}

TEST_F(TopBar, ToggleAsksForTheOppositeOfWhatIsShown) {
    struct Case {
        float width;
        const char *hover;
        NavChoice queued;
    };
    // The two widths stand for the two starting states: at 899 the navigation is hidden, at 1280
    // it is shown. The hover text and the queued action must both name the change, not the present
    // state.
    const Case cases[] = {{899, "Show the navigation", NavChoice::Show},
                          {1280, "Hide the navigation", NavChoice::Hide}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        actions.clear();
        HeadlessPort port(c.width, 800);
        auto app = App::create(LaunchOptions{}, RendererKind::Gles, port);
        frame(*app, port);
        frame(*app, port);
        const auto [x, y] = centre(*app, "nav_button");
        port.push_event(InputEvent{InputEvent::PointerMoved{x, y}});
        // Lets the pointer settle on the button first; the hover text is looked for in the frame
        // after this one.
        frame(*app, port);
        TextLog log;
        frame(*app, port);
        EXPECT_FALSE(log.find(c.hover).empty());
        click(*app, port, "nav_button");
        ASSERT_FALSE(actions.empty());
        const auto *nav = actions.front().get_if<ActionKind::Nav>();
        ASSERT_NE(nav, nullptr);
        EXPECT_EQ(nav->mode, c.queued);
    }
}

TEST_F(TopBar, BreadcrumbShowsTheOpenCapabilityOnly) {
    HeadlessPort port(1280, 800);
    auto app = App::create(LaunchOptions{}, RendererKind::Gles, port);
    frame(*app, port);
    {
        TextLog log;
        frame(*app, port);
        EXPECT_TRUE(log.find("/").empty()); // home: no crumbs
    }
    open_capability(*app, port, "signal_processing", "alias_frequency", false);
    const auto *cap = std::get_if<ViewCapability>(&app->view);
    ASSERT_TRUE(cap && cap->cap);
    const std::string title = cap->cap->title;
    TextLog log;
    frame(*app, port);
    const auto slash = log.find("/");
    // The page can show the title as well, so there may be several records; the first one drawn is
    // taken as the crumb.
    const auto crumb = log.find(title);
    ASSERT_EQ(slash.size(), 1u);
    ASSERT_FALSE(crumb.empty());
    EXPECT_LT(slash.front().rect.Max.x, crumb.front().rect.Min.x);
    // The crumb does not react: clicking it queues nothing.
    actions.clear();
    // The middle of the logged text is used, because the crumb is found through its text and not
    // through a named region.
    const float x = (crumb.front().rect.Min.x + crumb.front().rect.Max.x) * 0.5f;
    const float y = (crumb.front().rect.Min.y + crumb.front().rect.Max.y) * 0.5f;
    press_and_release(*app, port, x, y);
    EXPECT_TRUE(actions.empty());
}

TEST_F(TopBar, LongCrumbIsCutBeforeTheRightButtons) {
    for (float width : {1280.0f, 700.0f}) {
        SCOPED_TRACE(width);
        HeadlessPort port(width, 800);
        auto app = App::create(LaunchOptions{}, RendererKind::Gles, port);
        open_capability(*app, port, "signal_processing", "alias_frequency", false);
        // 300 wide letters fit neither window width, so the text has to be cut in both passes.
        app->cap()->title = std::string(300, 'm');
        frame(*app, port);
        frame(*app, port);
        TextLog log;
        frame(*app, port);
        const TextRecord *crumb = nullptr;
        // Only texts ending within the top 52 points count as part of the bar.
        for (const TextRecord &r : log.records)
            if (r.text.starts_with("mmm") && r.rect.Max.y <= 52.0f) // the page below has the title too
                crumb = &r;
        ASSERT_NE(crumb, nullptr);
        EXPECT_TRUE(crumb->text.ends_with("…"));
        // Right edge of the crumb against the left edge of the theme button, the first of the
        // right-hand buttons it could run into.
        EXPECT_LT(crumb->rect.Max.x, app->last_regions.rects.at("theme_button")[0]);
    }
}

} // namespace
} // namespace kolvane
