// A window port without a toolkit for tests of the App's operations: it counts repaints and keeps textures.
#pragma once

#include "catalog/figures.hpp"
#include "shell/gui_port.hpp"
#include "shell/workers.hpp"

#include <gtest/gtest.h>

#include "../wait_workers.hpp"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace kolvane::testing {

// Stands in for a real window so that App operations and worker bodies can run without a toolkit.
// Repaint requests go through the handle to a shared counter, which is atomic because workers may
// ask from their own threads. Uploads are noted by name and answered with a texture that has only
// a name and a size, and time stands still unless a test moves the clock.
struct CountingRepaints : RepaintTarget {
    std::atomic<int> count{0};
    void repaint_after(std::chrono::nanoseconds) noexcept override { ++count; }
};

class TestPort : public GuiPort {
public:
    std::shared_ptr<CountingRepaints> repaints = std::make_shared<CountingRepaints>();
    std::vector<std::string> uploaded;
    std::chrono::steady_clock::time_point clock{};

    ImGuiContext *context() override { return nullptr; }
    // A reference must be returned and there is no style object here, so a test that gets this far
    // ends at once.
    ImGuiStyle &style_record(bool) override { std::abort(); }
    std::array<float, 2> screen_size() const override { return {1280, 800}; }
    float pixels_per_point() const override { return 1.0f; }
    void set_pixels_per_point(float) override {}
    std::chrono::steady_clock::time_point now() const override { return clock; }
    RepaintHandle repaint_handle() override { return RepaintHandle(repaints); }
    TextureHandle upload_texture(std::string name, const FigureImage &image) override {
        // Copied before the name is moved into the texture below; the other way round an emptied
        // name could be noted.
        uploaded.push_back(name);
        auto texture = std::make_shared<Texture>();
        texture->name = std::move(name);
        texture->width = image.width;
        texture->height = image.height;
        return texture;
    }
    void set_clipboard_text(std::string) override {}
    std::string clipboard_text() override { return {}; }
    void request_window_picture() override {}
    std::vector<WindowPicture> take_window_pictures() override { return {}; }
    void close() override {}
    void set_inner_size(float, float) override {}
    bool consume_key(Key, KeyMods) override { return false; }
    bool key_pressed(Key) const override { return false; }
};

} // namespace kolvane::testing
