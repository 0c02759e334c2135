// Whole frames of a headless window for the page tests: actions recorded instead of run, clicks at the
// centres of last frame's regions, keys and typed text through the port.
#pragma once

#include "shell/app.hpp"
#include "../wait_until.hpp"
#include "shell/headless_port.hpp"
#include "shell/workers.hpp"
#include "views/text.hpp"

#include "../shell/child.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kolvane::testing {

// The log lines of these windows go to a folder of the test's own, chosen before anything logs.
inline const bool kPrivateDataHome = [] {
    // Removed with what was logged into it when the test program ends.
    static const TempDir folder;
    return ::setenv("XDG_DATA_HOME", folder.path.c_str(), 1) == 0;
}();

inline std::vector<ActionKind> *g_page_actions = nullptr;

inline void page_step_none(Runner &, App &, GuiPort &) {}
inline std::expected<void, std::string> page_run_record(App &, GuiPort &, const ActionKind &action) {
    g_page_actions->push_back(action);
    return {};
}
inline void page_tweak_none(GuiPort &) {}
inline RunnerBox page_make_none(RunnerSetup) {
    return {};
}

class PageFrames : public ::testing::Test {
protected:
    void SetUp() override {
        g_page_actions = &actions;
        previous_ =
            set_automation_entries({page_step_none, page_run_record, page_tweak_none, page_make_none});
    }
    void TearDown() override {
        app.reset();
        port.reset();
        testing::wait_until([] { return running_workers() == 0; });
        set_automation_entries(previous_);
        g_page_actions = nullptr;
    }

    // A window of that size with the App started and settled: the bottom panel takes the question box's
    // height of the frame before, the frame after that drops the scroll bar it needed meanwhile, and
    // last_regions holds the frame before the last.
    void start(float width, float height, LaunchOptions options = {}) {
        app.reset();
        port = std::make_unique<HeadlessPort>(width, height);
        app = App::create(options, RendererKind::Gles, *port);
        for (int i = 0; i < 4; ++i)
            frame();
    }
    void frame() {
        port->advance(std::chrono::milliseconds(16));
        port->run_frame(frame_hooks(*app, *port));
    }
    std::array<float, 2> centre(const std::string &region) const {
        const Rect &r = app->last_regions.rects.at(region);
        return {(r[0] + r[2]) * 0.5f, (r[1] + r[3]) * 0.5f};
    }
    // Pointer over the region, a press lasting one frame, then its release.
    void click(const std::string &region) {
        const auto [x, y] = centre(region);
        port->push_event(InputEvent{InputEvent::PointerMoved{x, y}});
        frame();
        port->push_event(InputEvent{InputEvent::PointerButton{x, y, 0, true}});
        frame();
        port->push_event(InputEvent{InputEvent::PointerButton{x, y, 0, false}});
        frame();
        frame();
    }
    void press(Key key, KeyMods mods = {}) {
        port->press_key(key, mods);
        frame();
    }
    void type(const std::string &text) {
        port->push_event(InputEvent{InputEvent::Text{text}});
        frame();
    }
    // The texts drawn in one more frame.
    std::vector<TextRecord> drawn() {
        TextLog log;
        frame();
        return log.records;
    }
    static bool has_text(const std::vector<TextRecord> &records, std::string_view text) {
        for (const TextRecord &r : records)
            if (r.text == text)
                return true;
        return false;
    }
    template <class Kind> std::vector<Kind> queued() const {
        std::vector<Kind> out;
        for (const ActionKind &a : actions)
            if (const Kind *k = a.get_if<Kind>())
                out.push_back(*k);
        return out;
    }

    std::vector<ActionKind> actions;
    std::unique_ptr<HeadlessPort> port;
    std::unique_ptr<App> app;
    AutomationEntries previous_{};
};

} // namespace kolvane::testing
