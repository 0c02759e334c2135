// What the window platform gives the application: screen, clock, repaints, textures, clipboard, pictures.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct ImGuiContext;
struct ImGuiStyle;

namespace kolvane {

struct FigureImage;

// Where repaint requests go; implementations are safe to call from any thread.
class RepaintTarget {
public:
    virtual ~RepaintTarget() = default;
    virtual void repaint_after(std::chrono::nanoseconds delay) noexcept = 0;
};

// A copyable, thread-safe way to ask the window for another frame; an empty handle does nothing.
class RepaintHandle {
public:
    RepaintHandle() = default;
    explicit RepaintHandle(std::shared_ptr<RepaintTarget> target) : target_(std::move(target)) {}
    void request_repaint() const noexcept { request_repaint_after(std::chrono::nanoseconds(0)); }
    void request_repaint_after(std::chrono::nanoseconds delay) const noexcept {
        if (target_)
            target_->repaint_after(delay);
    }

private:
    std::shared_ptr<RepaintTarget> target_;
};

// A picture held by the toolkit; the platform frees it once the last handle is gone and no frame in
// flight still draws it.
struct Texture {
    void *id = nullptr; // the toolkit's texture id
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::string name;
    std::shared_ptr<void> keeper; // releases the platform's texture when dropped
};
using TextureHandle = std::shared_ptr<const Texture>;

// A picture of the whole window, straight RGBA rows from the top, as a screenshot request answers.
struct WindowPicture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    float pixels_per_point = 1.0f;
    std::vector<std::uint8_t> rgba;
};

// The keys the application itself reads.
enum class Key : std::uint8_t { Enter, Escape, ArrowUp, ArrowDown, ArrowLeft, ArrowRight, K, L, Other };

struct KeyMods {
    bool ctrl = false; // also the command modifier
    bool shift = false;
    bool alt = false;
    friend bool operator==(const KeyMods &, const KeyMods &) = default;
};

struct KeyPress {
    Key key = Key::Other;
    KeyMods mods;
    int code = 0; // the platform's key code, for keys the application does not name
};

// One raw event of a frame, before the toolkit sees it.
struct InputEvent {
    struct PointerMoved {
        float x = 0, y = 0;
    };
    struct PointerButton {
        float x = 0, y = 0;
        int button = 0; // 0 primary, 1 secondary, 2 middle
        bool pressed = true;
    };
    struct PointerGone {};
    struct KeyEvent {
        KeyPress press;
        bool pressed = true;
    };
    struct Text {
        std::string text;
    };
    struct Wheel {
        float dx = 0, dy = 0;
    };
    struct Picture {
        WindowPicture picture;
    };
    std::variant<PointerMoved, PointerButton, PointerGone, KeyEvent, Text, Wheel, Picture> value;

    // Any one event kind converts to an event.
    template <class Kind> InputEvent(Kind kind) : value(std::in_place_type<Kind>, std::move(kind)) {}
};

// Everything the platform gathered for one frame.
struct RawInput {
    std::vector<InputEvent> events;
    KeyMods modifiers;
    std::vector<std::string> hovered_files;
    std::vector<std::string> dropped_files;
};

// How a frame treats the raw input: the application's filter, then which key presses it claims.
struct FrameHooks {
    std::function<void(RawInput &)> filter;
    std::function<bool(const KeyPress &)> claims;
    std::function<void()> update; // runs between the toolkit's new frame and its end
};

// The window platform as the application uses it; the GLFW window and the headless context implement it.
class GuiPort {
public:
    virtual ~GuiPort() = default;

    virtual ImGuiContext *context() = 0;
    // The style record of each theme; the theme in use is copied into the context.
    virtual ImGuiStyle &style_record(bool dark) = 0;

    // The screen area in points.
    virtual std::array<float, 2> screen_size() const = 0;
    virtual float pixels_per_point() const = 0;
    virtual void set_pixels_per_point(float ppp) = 0;
    // The monotonic clock the frames run on.
    virtual std::chrono::steady_clock::time_point now() const = 0;

    virtual RepaintHandle repaint_handle() = 0;
    void request_repaint() { repaint_handle().request_repaint(); }
    void request_repaint_after(std::chrono::nanoseconds delay) {
        repaint_handle().request_repaint_after(delay);
    }

    // Uploads straight RGBA pixels under a name; the handle keeps the texture alive.
    virtual TextureHandle upload_texture(std::string name, const FigureImage &image) = 0;

    virtual void set_clipboard_text(std::string text) = 0;
    virtual std::string clipboard_text() = 0;

    // Asks for a picture of the next finished frame; it arrives as a Picture event of a later frame.
    virtual void request_window_picture() = 0;
    // The pictures that arrived with this frame's input.
    virtual std::vector<WindowPicture> take_window_pictures() = 0;

    virtual void close() = 0;
    virtual void set_inner_size(float width, float height) = 0;

    // True once for a press of this frame that the application claimed, with exactly this ctrl and shift.
    virtual bool consume_key(Key key, KeyMods mods) = 0;
    // Whether the key was pressed during this frame, claimed or not (consumed presses excluded).
    virtual bool key_pressed(Key key) const = 0;
};

} // namespace kolvane
