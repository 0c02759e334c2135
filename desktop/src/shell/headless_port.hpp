// A window port with a toolkit context and no renderer, driven by its caller: tests and the self-test.
#pragma once

#include "shell/gui_port.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace kolvane {

class HeadlessPort : public GuiPort {
public:
    HeadlessPort(float width = 1280.0f, float height = 800.0f, float pixels_per_point = 1.0f);
    ~HeadlessPort() override;
    HeadlessPort(const HeadlessPort &) = delete;
    HeadlessPort &operator=(const HeadlessPort &) = delete;

    ImGuiContext *context() override;
    ImGuiStyle &style_record(bool dark) override;
    std::array<float, 2> screen_size() const override;
    float pixels_per_point() const override;
    void set_pixels_per_point(float ppp) override;
    std::chrono::steady_clock::time_point now() const override;
    RepaintHandle repaint_handle() override;
    TextureHandle upload_texture(std::string name, const FigureImage &image) override;
    void set_clipboard_text(std::string text) override;
    std::string clipboard_text() override;
    void request_window_picture() override;
    std::vector<WindowPicture> take_window_pictures() override;
    void close() override;
    void set_inner_size(float width, float height) override;
    bool consume_key(Key key, KeyMods mods) override;
    bool key_pressed(Key key) const override;

    // ---- The driving side ----

    // Moves the clock on; the next frame's time step is what passed since the last frame.
    void advance(std::chrono::nanoseconds step);
    void push_event(InputEvent event);
    void press_key(Key key, KeyMods mods = {});
    // A primary-button press now and its release at the start of the next frame.
    void click(float x, float y);
    // A picture reply that arrives with the next frame, as the platform's screenshot answers do.
    void inject_picture(WindowPicture picture);
    // One frame: the raw input through the hooks, the toolkit's new frame, the update, the end of the frame.
    void run_frame(const FrameHooks &hooks);

    // The shortest repaint delay asked for since it was last taken; none when nobody asked.
    std::optional<std::chrono::nanoseconds> take_repaint_request();
    // Textures uploaded and not yet released.
    std::size_t live_textures() const;
    // The names of the textures uploaded so far, in order.
    const std::vector<std::string> &uploaded_names() const;
    int picture_requests() const;
    bool close_requested() const;
    std::uint64_t frame_count() const;
    // Key presses that reached the toolkit in the last frame.
    const std::vector<KeyPress> &passed_keys() const;

    // The platform key code the toolkit's key map uses for a key.
    static int key_code(Key key);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace kolvane
