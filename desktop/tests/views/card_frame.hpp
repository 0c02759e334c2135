// A headless page window for drawing one card of the capability page per frame, with the text log.
#pragma once

#include "shell/app.hpp"
#include "shell/headless_port.hpp"
#include "views/cards.hpp"
#include "views/fonts.hpp"
#include "views/text.hpp"
#include "views/theme.hpp"

#include "../wait_workers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kolvane::testing {

// SetUp installs a capability view, and every drawing helper then goes through frame(), so the
// regions a test reads are those of the latest frame.
class CardFrame : public ::testing::Test {
protected:
    void SetUp() override {
        install_fonts(port.context());
        // The same flag builds palette_, so colours a test compares with palette() belong to the
        // applied theme.
        apply_theme(port.context(), true);
        auto cap = std::make_unique<CapView>();
        cap->key = "alias";
        cap->title = "Aliased frequency";
        app.view = ViewCapability{std::move(cap)};
    }

    // Dereferences without a check, so it is valid only while app.view holds a capability.
    CapView &cap() { return *app.cap(); }
    const Palette &palette() const { return palette_; }

    // One frame of a page window `width` points wide whose body is `draw`; returns the texts drawn.
    // Regions rotate as the frame update does it.
    std::vector<TextRecord> frame(const std::function<void()> &draw, float width = 1280.0f) {
        TextLog log;
        // The last frame's rectangles move aside and an empty map takes their place, so
        // has_region() and region() find nothing that this frame did not draw.
        app.last_regions = std::move(app.regions);
        app.regions = RegionMap{};
        FrameHooks hooks;
        hooks.update = [&] {
            ImGui::SetNextWindowPos(ImVec2(0, 0));
            ImGui::SetNextWindowSize(ImVec2(width, 800));
            // Begin takes the zero padding for the page alone; popping it straight after gives
            // windows opened inside draw the theme's padding again.
            ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
            ImGui::Begin("page", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
            ImGui::PopStyleVar();
            draw();
            ImGui::End();
        };
        port.advance(std::chrono::milliseconds(16));
        port.run_frame(hooks);
        return log.records;
    }

    // A Rect is left, top, right, bottom: {10, 20, 30, 60} gives (20, 40).
    static std::array<float, 2> centre(Rect r) { return {(r[0] + r[2]) / 2, (r[1] + r[3]) / 2}; }
    static Rect rect_of(const TextRecord &r) {
        return Rect{r.rect.Min.x, r.rect.Min.y, r.rect.Max.x, r.rect.Max.y};
    }

    // A press and release at the point over two frames, after a frame with the pointer there.
    void click_at(float x, float y, const std::function<void()> &draw, float width = 1280.0f) {
        // ImGui sees the press and the release in separate frames, so app.regions ends up
        // describing the release frame.
        port.push_event(InputEvent::PointerMoved{x, y});
        frame(draw, width);
        port.push_event(InputEvent::PointerButton{x, y, 0, true});
        frame(draw, width);
        port.push_event(InputEvent::PointerButton{x, y, 0, false});
        frame(draw, width);
    }
    // The rectangle is taken by value because each frame replaces the map it came from.
    void click(Rect r, const std::function<void()> &draw, float width = 1280.0f) {
        const auto [x, y] = centre(r);
        click_at(x, y, draw, width);
    }
    // The text needs a focused field, usually from a click before, and its frame has the default
    // width.
    void type(std::string text, const std::function<void()> &draw) {
        port.push_event(InputEvent::Text{std::move(text)});
        frame(draw);
    }

    static bool drawn(const std::vector<TextRecord> &texts, std::string_view text) {
        return std::ranges::any_of(texts, [&](const TextRecord &r) { return r.text == text; });
    }
    // The pointer refers into the given vector, which must outlive it.
    static const TextRecord *first(const std::vector<TextRecord> &texts, std::string_view text) {
        auto found = std::ranges::find_if(texts, [&](const TextRecord &r) { return r.text == text; });
        return found == texts.end() ? nullptr : &*found;
    }
    bool has_region(std::string_view name) const { return app.regions.rects.contains(std::string(name)); }
    // Throws when the name was not drawn; has_region() tells beforehand.
    Rect region(std::string_view name) const { return app.regions.rects.at(std::string(name)); }

    HeadlessPort port{1280.0f, 800.0f, 1.0f};
    App app;

private:
    Palette palette_ = Palette::for_theme(true);
};

} // namespace kolvane::testing
