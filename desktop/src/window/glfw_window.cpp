// The GLFW window: one attempt per renderer, the GLFW GuiPort and the event loop.
#include "window/glfw_window.hpp"

#include "catalog/catalog.hpp"
#include "catalog/figures.hpp"
#include "shell/app.hpp"
#include "window/backend.hpp"

#include <imgui.h>
#include <imgui_impl_glfw.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <stb_image.h>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <mutex>
#include <optional>
#include <set>
#include <span>

// The window icon, embedded by the assembler.
extern "C" const unsigned char kolvane_icon_png[];
// Marks the end of the icon's bytes; set_icon gets the length by subtracting the start symbol from
// it.
extern "C" const unsigned char kolvane_icon_png_end[];

namespace kolvane {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDefaultWidth = 1320, kDefaultHeight = 860;
// Given to GLFW as the smallest window size, so in window coordinates and not in points.
constexpr int kMinWidth = 640, kMinHeight = 480;
// A released texture may still be drawn by the frames the GPU has not finished.
constexpr std::uint64_t kFramesInFlight = 3;

// The last error GLFW reported on this thread. run_glfw_window clears it at its start, so that a
// message left by an earlier attempt is not taken for this one's.
thread_local std::string t_glfw_error;

void remember_glfw_error(int, const char *description) {
    t_glfw_error = description != nullptr ? description : "unknown GLFW error";
}

// The remembered GLFW message, or the fallback when a step failed without GLFW reporting an error.
std::string glfw_error(std::string_view fallback) {
    return t_glfw_error.empty() ? std::string(fallback) : t_glfw_error;
}

// Repaint requests from any thread: the earliest deadline, and an empty event to wake the loop.
struct RepaintClock : RepaintTarget {
    std::mutex mutex;
    std::optional<Clock::time_point> deadline;
    // Handles share this object and may outlive the window; once false, their requests do nothing.
    bool alive = true;

    void repaint_after(std::chrono::nanoseconds delay) noexcept override {
        std::lock_guard lock(mutex);
        if (!alive)
            return;
        // A negative delay counts as zero, that is, as due at once.
        Clock::time_point when = Clock::now() + std::max(delay, std::chrono::nanoseconds(0));
        // With a repaint due in 500 ms, a request for 100 ms replaces it, while one for 2 s
        // changes nothing.
        if (!deadline || when < *deadline)
            deadline = when;
        // Posted with the lock still held: once stop() has returned, no request can reach GLFW,
        // which may be terminated soon after. The event makes a sleeping loop work out its wait
        // again.
        glfwPostEmptyEvent();
    }
    std::optional<Clock::time_point> next() {
        std::lock_guard lock(mutex);
        return deadline;
    }
    // True when the deadline has come; it is taken then.
    bool take_due(Clock::time_point now) {
        std::lock_guard lock(mutex);
        if (!deadline || *deadline > now)
            return false;
        deadline.reset();
        return true;
    }
    void stop() {
        std::lock_guard lock(mutex);
        alive = false;
    }
};

// Textures let go but not yet destroyed. The keeper of a texture may add to it while the window's
// thread empties it, hence the mutex. The frame number rises with each call of release_textures,
// so frames skipped as unchanged do not count.
struct TextureBook {
    std::mutex mutex;
    std::uint64_t frame = 0;
    std::vector<std::pair<void *, std::uint64_t>> released; // id, frame it was let go
};

// Both Enter keys become one. Keys without a name of their own become Other, but the key callback
// also stores the GLFW code in the KeyPress, so they can still be told apart.
Key key_of(int code) {
    switch (code) {
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER:
        return Key::Enter;
    case GLFW_KEY_ESCAPE:
        return Key::Escape;
    case GLFW_KEY_UP:
        return Key::ArrowUp;
    case GLFW_KEY_DOWN:
        return Key::ArrowDown;
    case GLFW_KEY_LEFT:
        return Key::ArrowLeft;
    case GLFW_KEY_RIGHT:
        return Key::ArrowRight;
    case GLFW_KEY_K:
        return Key::K;
    case GLFW_KEY_L:
        return Key::L;
    default:
        return Key::Other;
    }
}

// The Super key counts as Ctrl, here and in polled_modifiers; the two must agree.
KeyMods mods_of(int mods) {
    return KeyMods{(mods & (GLFW_MOD_CONTROL | GLFW_MOD_SUPER)) != 0, (mods & GLFW_MOD_SHIFT) != 0,
                   (mods & GLFW_MOD_ALT) != 0};
}

// One code point as UTF-8. U+00E9 takes the second branch: 0xC0 | 3 and 0x80 | 0x29 give the bytes
// C3 A9. Values from 0x110000 up match no branch and give an empty string.
std::string utf8_of(unsigned int c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Surrogate halves are not characters and have no valid UTF-8 form, so they give an empty
        // string.
        if (c >= 0xD800 && c < 0xE000)
            return out;
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Joins the window, the toolkit and the application. GLFW callbacks only queue events; run()
// decides when a frame is due, and frame() passes the queue through the application's hooks into
// the toolkit, lets the application build its interface and draws the result. It keeps a reference
// to the back end and pointers to the window and context, so those three must outlive it.
class GlfwPort final : public GuiPort {
public:
    GlfwPort(GLFWwindow *window, ImGuiContext *context, Backend &backend)
        : window_(window), context_(context), backend_(backend) {
        ImGui::StyleColorsDark(&dark_style_);
        ImGui::StyleColorsLight(&light_style_);
        float scale_x = 1.0f, scale_y = 1.0f;
        glfwGetWindowContentScale(window, &scale_x, &scale_y);
        // A scale that is zero, negative, infinite or not a number would spoil each later division
        // by ppp_, so 1 is used instead.
        ppp_ = scale_x > 0.0f && std::isfinite(scale_x) ? scale_x : 1.0f;
        // Set before the callbacks are installed, as they find the port through this pointer.
        glfwSetWindowUserPointer(window, this);
        install_callbacks();
    }
    // First cuts off what can still call in from outside: repaint handles through stop(), and the
    // port's own GLFW callbacks through the null user pointer. Then the released textures go at
    // once, while the back end still exists.
    ~GlfwPort() override {
        repaint_->stop();
        glfwSetWindowUserPointer(window_, nullptr);
        release_textures(true);
    }

    ImGuiContext *context() override { return context_; }
    ImGuiStyle &style_record(bool dark) override { return dark ? dark_style_ : light_style_; }
    // The framebuffer's size in points: 2640 by 1720 pixels at 2 pixels per point is 1320 by 860.
    std::array<float, 2> screen_size() const override {
        int width = 0, height = 0;
        glfwGetFramebufferSize(window_, &width, &height);
        return {static_cast<float>(width) / ppp_, static_cast<float>(height) / ppp_};
    }
    float pixels_per_point() const override { return ppp_; }
    void set_pixels_per_point(float ppp) override {
        // Written as a negated comparison so that NaN, for which every comparison is false, is
        // refused too.
        if (!(ppp > 0.0f) || !std::isfinite(ppp))
            return;
        ppp_ = ppp;
        request_repaint();
    }
    std::chrono::steady_clock::time_point now() const override { return Clock::now(); }
    RepaintHandle repaint_handle() override { return RepaintHandle(repaint_); }

    TextureHandle upload_texture(std::string name, const FigureImage &image) override {
        void *id = backend_.create_texture(image.pixels.data(), image.width, image.height);
        must_draw_ = true; // a new texture may take a released one's id
        auto texture = std::make_shared<Texture>();
        texture->id = id;
        texture->width = image.width;
        texture->height = image.height;
        texture->name = std::move(name);
        // The keeper holds the book weakly: a texture handle that outlives the port then finds no
        // book and does nothing.
        std::weak_ptr<TextureBook> book = textures_;
        // The pointer is null but the deleter still runs when the last owner goes. It only notes
        // the id and the current frame; the back end's call is left to release_textures, because
        // the last handle may be dropped while a frame that uses the texture is being built.
        texture->keeper = std::shared_ptr<void>(nullptr, [book, id](void *) {
            if (auto held = book.lock()) {
                std::lock_guard lock(held->mutex);
                held->released.emplace_back(id, held->frame);
            }
        });
        return texture;
    }

    void set_clipboard_text(std::string text) override { glfwSetClipboardString(window_, text.c_str()); }
    std::string clipboard_text() override {
        // GLFW returns null when the clipboard is empty or holds no text, and a std::string must
        // not be made from null.
        const char *text = glfwGetClipboardString(window_);
        return text != nullptr ? text : "";
    }
    void request_window_picture() override {
        picture_wanted_ = true;
        request_repaint();
    }
    std::vector<WindowPicture> take_window_pictures() override {
        // Hands the pictures over and leaves the list empty, so each is delivered once.
        return std::exchange(arrived_pictures_, {});
    }
    void close() override { glfwSetWindowShouldClose(window_, GLFW_TRUE); }
    void set_inner_size(float width, float height) override {
        // Points to window coordinates, the reverse of to_points. At 2 pixels per point, 800
        // points become 1600 units where a unit is one pixel, but 800 where the framebuffer has
        // two pixels per unit.
        float factor = ppp_ / framebuffer_ratio();
        glfwSetWindowSize(window_, static_cast<int>(std::lround(std::max(width, 1.0f) * factor)),
                          static_cast<int>(std::lround(std::max(height, 1.0f) * factor)));
    }
    // Searches the presses that hooks.claims took in this frame and removes the first match, so
    // one press answers one call. Alt is not compared.
    bool consume_key(Key key, KeyMods mods) override {
        auto found = std::find_if(claimed_.begin(), claimed_.end(), [&](const KeyPress &press) {
            return press.key == key && press.mods.ctrl == mods.ctrl && press.mods.shift == mods.shift;
        });
        if (found == claimed_.end())
            return false;
        claimed_.erase(found);
        return true;
    }
    // Looks at claimed and unclaimed presses alike and removes nothing. A claimed press already
    // taken by consume_key is no longer found.
    bool key_pressed(Key key) const override {
        auto is_key = [&](const KeyPress &press) { return press.key == key; };
        return std::any_of(claimed_.begin(), claimed_.end(), is_key) ||
               std::any_of(pressed_.begin(), pressed_.end(), is_key);
    }

    // Runs the window until it is closed.
    void run(const FrameHooks &hooks) {
        // The first frame is drawn without waiting for an event.
        bool need_frame = true;
        for (;;) {
            if (glfwWindowShouldClose(window_))
                return;
            // Three ways to collect events: without blocking when another frame is owed, until the
            // earliest deadline when a repaint is planned, and otherwise for as long as nothing
            // happens.
            if (need_frame) {
                glfwPollEvents();
            } else if (auto next = repaint_->next()) {
                double wait = std::chrono::duration<double>(*next - Clock::now()).count();
                if (wait > 0.0)
                    glfwWaitEventsTimeout(wait);
                else
                    glfwPollEvents();
            } else {
                glfwWaitEvents();
            }
            if (glfwWindowShouldClose(window_))
                return;
            // The deadline is taken before the frame is built, so a repaint requested during the
            // frame sets a new one and is not lost.
            bool due = repaint_->take_due(Clock::now());
            // Noted now because frame() empties the queue, and the choice of a second frame below
            // depends on it.
            bool input = !queued_.empty();
            // A wake-up alone is no reason to draw: a request for a repaint in 2 s also wakes the
            // loop, which then goes back to wait for that deadline.
            if (!need_frame && !due && !input)
                continue;
            int width = 0, height = 0;
            glfwGetFramebufferSize(window_, &width, &height);
            if (width <= 0 || height <= 0) {
                // A minimised window draws nothing until it comes back.
                need_frame = false;
                glfwWaitEvents();
                continue;
            }
            frame(hooks);
            // The toolkit settles a change of input over two frames; a picture arrives with the next one.
            need_frame = input || picture_wanted_ || !pending_pictures_.empty();
        }
    }

private:
    // Null once the port is destroyed. The window keeps its callbacks longer than that, so each
    // caller checks the result.
    static GlfwPort *of(GLFWwindow *window) {
        return static_cast<GlfwPort *>(glfwGetWindowUserPointer(window));
    }

    // Framebuffer pixels per window coordinate, measured on the width and used for both axes. It
    // is 1 when either width is zero, as with a minimised window, which avoids a division by zero.
    float framebuffer_ratio() const {
        int window_width = 0, width = 0, height = 0;
        glfwGetWindowSize(window_, &window_width, &height);
        glfwGetFramebufferSize(window_, &width, &height);
        return window_width > 0 && width > 0 ? static_cast<float>(width) / static_cast<float>(window_width)
                                             : 1.0f;
    }

    // Window coordinates to points.
    std::pair<float, float> to_points(double x, double y) const {
        // First to pixels, then to points: with a ratio of 1 and 2 pixels per point, a cursor at
        // 300 is at 150 points.
        float factor = framebuffer_ratio() / ppp_;
        return {static_cast<float>(x) * factor, static_cast<float>(y) * factor};
    }

    template <class T> void queue(T item) { queued_.emplace_back(std::move(item)); }

    // The toolkit's platform layer is started without its own callbacks, so the ones it needs are
    // called from here: cursor enter is forwarded and window focus is set directly. Other input is
    // queued, so that the application's filter sees it before the toolkit does.
    void install_callbacks() {
        glfwSetCursorPosCallback(window_, [](GLFWwindow *w, double x, double y) {
            if (GlfwPort *port = of(w)) {
                auto [px, py] = port->to_points(x, y);
                port->queue(InputEvent::PointerMoved{px, py});
            }
        });
        glfwSetCursorEnterCallback(window_, [](GLFWwindow *w, int entered) {
            ImGui_ImplGlfw_CursorEnterCallback(w, entered);
            if (GlfwPort *port = of(w); port != nullptr && !entered)
                port->queue(InputEvent::PointerGone{});
        });
        glfwSetMouseButtonCallback(window_, [](GLFWwindow *w, int button, int action, int) {
            GlfwPort *port = of(w);
            if (port == nullptr || button < 0 || button > 2)
                return;
            double x = 0, y = 0;
            glfwGetCursorPos(w, &x, &y);
            auto [px, py] = port->to_points(x, y);
            // GLFW numbers the middle button 2 and the secondary 1, as the application does.
            port->queue(InputEvent::PointerButton{px, py, button, action == GLFW_PRESS});
        });
        glfwSetScrollCallback(window_, [](GLFWwindow *w, double dx, double dy) {
            if (GlfwPort *port = of(w))
                port->queue(InputEvent::Wheel{static_cast<float>(dx), static_cast<float>(dy)});
        });
        glfwSetKeyCallback(window_, [](GLFWwindow *w, int key, int, int action, int mods) {
            GlfwPort *port = of(w);
            // GLFW reports keys it does not know with a code of -1.
            if (port == nullptr || key < 0)
                return;
            // A repeat is not a release, so a held key arrives as further presses.
            port->queue(
                InputEvent::KeyEvent{KeyPress{key_of(key), mods_of(mods), key}, action != GLFW_RELEASE});
        });
        glfwSetCharCallback(window_, [](GLFWwindow *w, unsigned int c) {
            if (GlfwPort *port = of(w))
                port->queue(InputEvent::Text{utf8_of(c)});
        });
        glfwSetWindowFocusCallback(window_, ImGui_ImplGlfw_WindowFocusCallback);
        glfwSetWindowRefreshCallback(window_, [](GLFWwindow *w) {
            if (GlfwPort *port = of(w)) {
                port->must_draw_ = true; // the system lost what the window showed
                port->request_repaint();
            }
        });
    }

    // Read from the keyboard's state at the time of the frame and not from the last key event, so
    // the modifiers are also right for mouse input.
    KeyMods polled_modifiers() const {
        auto down = [&](int a, int b) {
            return glfwGetKey(window_, a) == GLFW_PRESS || glfwGetKey(window_, b) == GLFW_PRESS;
        };
        return KeyMods{down(GLFW_KEY_LEFT_CONTROL, GLFW_KEY_RIGHT_CONTROL) ||
                           down(GLFW_KEY_LEFT_SUPER, GLFW_KEY_RIGHT_SUPER),
                       down(GLFW_KEY_LEFT_SHIFT, GLFW_KEY_RIGHT_SHIFT),
                       down(GLFW_KEY_LEFT_ALT, GLFW_KEY_RIGHT_ALT)};
    }

    // The frame's raw input through the application's filter, into the toolkit.
    void apply_input(const FrameHooks &hooks, ImGuiIO &io, std::array<bool, 3> &just_pressed) {
        // Ends the presses whose release came in the same frame as the press. This happens before
        // new events are read, so a fresh press of the same key still counts.
        for (int code : std::exchange(keys_to_release_, {}))
            io.KeysDown[code] = false;
        RawInput raw;
        // Taking the whole queue leaves it empty for whatever the callbacks add before the next
        // frame.
        raw.events = std::exchange(queued_, {});
        for (WindowPicture &picture : std::exchange(pending_pictures_, {}))
            raw.events.emplace_back(InputEvent::Picture{std::move(picture)});
        raw.modifiers = polled_modifiers();
        if (hooks.filter)
            hooks.filter(raw);
        // Looked for after the filter has run, so it covers both a cursor that left the window and
        // a filter that hides the pointer. apply_polled_pointer acts on it later in the frame.
        pointer_withheld_ = std::any_of(raw.events.begin(), raw.events.end(), [](const InputEvent &event) {
            return std::holds_alternative<InputEvent::PointerGone>(event.value);
        });

        // Both lists describe a single frame; a claimed press that nobody consumed is dropped
        // here.
        claimed_.clear();
        pressed_.clear();
        io.KeyCtrl = raw.modifiers.ctrl;
        io.KeyShift = raw.modifiers.shift;
        io.KeyAlt = raw.modifiers.alt;
        std::set<int> pressed_now;
        // Moves and PointerGone match no branch below: the toolkit's pointer position comes from
        // polling, and PointerGone has already been noted in pointer_withheld_.
        for (InputEvent &event : raw.events) {
            std::visit(
                [&](auto &item) {
                    using T = std::decay_t<decltype(item)>;
                    if constexpr (std::is_same_v<T, InputEvent::PointerButton>) {
                        if (item.pressed && item.button >= 0 && item.button < 3)
                            just_pressed[static_cast<std::size_t>(item.button)] = true;
                    } else if constexpr (std::is_same_v<T, InputEvent::KeyEvent>) {
                        int code = item.press.code;
                        // Codes outside 1 to 511 must not be used as an index into KeysDown. Such
                        // keys still reach the claimed and pressed lists.
                        bool known = code > 0 && code < 512;
                        if (!item.pressed) {
                            // A press and its release between two frames: the toolkit still sees the press.
                            if (known && pressed_now.contains(code))
                                keys_to_release_.push_back(code);
                            else if (known)
                                io.KeysDown[code] = false;
                        } else if (hooks.claims && hooks.claims(item.press)) {
                            // KeysDown is left alone, so the toolkit does not react to a key the
                            // application has claimed, such as a shortcut.
                            claimed_.push_back(item.press);
                        } else {
                            pressed_.push_back(item.press);
                            if (known) {
                                io.KeysDown[code] = true;
                                pressed_now.insert(code);
                            }
                        }
                    } else if constexpr (std::is_same_v<T, InputEvent::Text>) {
                        io.AddInputCharactersUTF8(item.text.c_str());
                    } else if constexpr (std::is_same_v<T, InputEvent::Wheel>) {
                        // Added up, because several wheel steps can arrive between two frames.
                        io.MouseWheelH += item.dx;
                        io.MouseWheel += item.dy;
                    } else if constexpr (std::is_same_v<T, InputEvent::Picture>) {
                        // A picture passes through the filter like other input, and is ready for
                        // take_window_pictures when the application's update runs.
                        arrived_pictures_.push_back(std::move(item.picture));
                    }
                },
                event.value);
        }
    }

    // The platform layer polls the pointer in its new frame; the result goes through the filter again.
    void apply_polled_pointer(const FrameHooks &hooks, ImGuiIO &io, const std::array<bool, 3> &just_pressed) {
        int window_width = 0, window_height = 0, width = 0, height = 0;
        glfwGetWindowSize(window_, &window_width, &window_height);
        glfwGetFramebufferSize(window_, &width, &height);
        // The toolkit lays out in points. The renderer multiplies by the framebuffer scale to get
        // back to pixels, so both values must come from the same ppp_.
        io.DisplaySize = ImVec2(static_cast<float>(width) / ppp_, static_cast<float>(height) / ppp_);
        io.DisplayFramebufferScale = ImVec2(ppp_, ppp_);
        // This value is the toolkit's mark for no pointer. It is tested exactly here and below, so
        // it must not be scaled.
        if (io.MousePos.x != -FLT_MAX) {
            auto [px, py] = to_points(io.MousePos.x, io.MousePos.y);
            io.MousePos = ImVec2(px, py);
        }
        // A click shorter than a frame is already over when the buttons are polled; the press
        // noted from the queue makes the toolkit see it for one frame.
        for (std::size_t b = 0; b < just_pressed.size(); ++b)
            io.MouseDown[b] = io.MouseDown[b] || just_pressed[b];

        // The polled state is put into events so that the same filter can judge it. Otherwise a
        // pointer the application hides from the queue would come back through polling.
        RawInput polled;
        if (io.MousePos.x != -FLT_MAX)
            polled.events.emplace_back(InputEvent::PointerMoved{io.MousePos.x, io.MousePos.y});
        for (int b = 0; b < 3; ++b)
            if (io.MouseDown[b])
                polled.events.emplace_back(InputEvent::PointerButton{io.MousePos.x, io.MousePos.y, b, true});
        if (hooks.filter)
            hooks.filter(polled);
        // The filter's answer is read from what it leaves: if it was given pointer events and no
        // move or button remains, the pointer is withheld. When there was nothing to give it, an
        // empty result means nothing.
        bool still_there =
            std::any_of(polled.events.begin(), polled.events.end(), [](const InputEvent &event) {
                return std::holds_alternative<InputEvent::PointerMoved>(event.value) ||
                       std::holds_alternative<InputEvent::PointerButton>(event.value);
            });
        if (pointer_withheld_ || (!polled.events.empty() && !still_there) ||
            std::any_of(polled.events.begin(), polled.events.end(), [](const InputEvent &event) {
                return std::holds_alternative<InputEvent::PointerGone>(event.value);
            })) {
            // Buttons are let go along with the position, so that a withheld pointer cannot keep
            // pressing or dragging.
            io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
            for (bool &down : io.MouseDown)
                down = false;
        }
    }

    // One pass from input to screen. The order is fixed: queued input goes in first, the platform
    // layer then polls the pointer, the polled result is converted and filtered, and only then
    // does ImGui::NewFrame read it all.
    void frame(const FrameHooks &hooks) {
        ImGuiIO &io = ImGui::GetIO();
        std::array<bool, 3> just_pressed{};
        apply_input(hooks, io, just_pressed);
        backend_.new_frame();
        // Fonts baked again (another scale) leave the atlas without its RGBA pixels.
        if (io.Fonts->TexPixelsRGBA32 == nullptr) {
            backend_.refresh_fonts();
            // The new atlas may get the old texture's id, and the draw lists could then look
            // unchanged although the glyphs differ.
            must_draw_ = true;
        }
        // Writes the pointer in window coordinates, which the next call converts to points;
        // nothing may read the position in between.
        ImGui_ImplGlfw_NewFrame();
        apply_polled_pointer(hooks, io, just_pressed);
        ImGui::NewFrame();
        if (hooks.update)
            hooks.update();
        ImGui::Render();
        WindowPicture picture;
        // Taken after the update, so a picture requested during this frame shows this very frame.
        bool wanted = std::exchange(picture_wanted_, false);
        // A frame that would draw exactly what the window already shows is not drawn again: software
        // renderers spend most of a frame there, and a settling window repeats its last frame.
        bool same = same_as_shown(ImGui::GetDrawData());
        // A wanted picture forces a draw, because its pixels are read back from what the back end
        // has just drawn.
        if (wanted || !same) {
            backend_.render(ImGui::GetDrawData(), wanted ? &picture : nullptr);
            release_textures(false);
        }
        if (wanted) {
            picture.pixels_per_point = ppp_;
            // Kept until the next frame's apply_input; run() sees that the list is not empty and
            // makes that frame without waiting.
            pending_pictures_.push_back(std::move(picture));
        }
    }

    // True when the draw lists, the framebuffer and the textures are those of the frame last drawn;
    // the shown frame is then this one's.
    bool same_as_shown(const ImDrawData *data) {
        frame_bytes_.clear();
        auto put = [this](const void *from, std::size_t size) {
            const auto *bytes = static_cast<const unsigned char *>(from);
            frame_bytes_.insert(frame_bytes_.end(), bytes, bytes + size);
        };
        // The size goes in first, so a resize forces a draw. It also means the record is never
        // empty, which the cleared shown_bytes_ below relies on.
        int size[2] = {0, 0};
        glfwGetFramebufferSize(window_, &size[0], &size[1]);
        put(size, sizeof size);
        if (data != nullptr && data->Valid) {
            put(&data->DisplayPos, sizeof data->DisplayPos);
            put(&data->DisplaySize, sizeof data->DisplaySize);
            put(&data->FramebufferScale, sizeof data->FramebufferScale);
            for (int n = 0; n < data->CmdListsCount; ++n) {
                const ImDrawList *list = data->CmdLists[n];
                // The counts keep the lists apart: without them, the same bytes divided
                // differently between buffers could compare as equal.
                const int counts[3] = {list->CmdBuffer.Size, list->VtxBuffer.Size, list->IdxBuffer.Size};
                put(counts, sizeof counts);
                for (const ImDrawCmd &cmd : list->CmdBuffer) {
                    // A callback draws what the lists do not show.
                    if (cmd.UserCallback != nullptr) {
                        // An empty record equals no later frame, so the frame after one with a
                        // callback is drawn too.
                        shown_bytes_.clear();
                        return false;
                    }
                    // Field by field and not as one block, since padding bytes in the command
                    // could differ between equal commands.
                    put(&cmd.ClipRect, sizeof cmd.ClipRect);
                    put(&cmd.TextureId, sizeof cmd.TextureId);
                    put(&cmd.VtxOffset, sizeof cmd.VtxOffset);
                    put(&cmd.IdxOffset, sizeof cmd.IdxOffset);
                    put(&cmd.ElemCount, sizeof cmd.ElemCount);
                }
                put(list->VtxBuffer.Data, sizeof(ImDrawVert) * static_cast<std::size_t>(list->VtxBuffer.Size));
                put(list->IdxBuffer.Data, sizeof(ImDrawIdx) * static_cast<std::size_t>(list->IdxBuffer.Size));
            }
        }
        // The flag is read and cleared first, whatever the comparison gives, so one change behind
        // the draw lists forces one draw.
        const bool same = !std::exchange(must_draw_, false) && frame_bytes_ == shown_bytes_;
        // A swap instead of a copy: the old record's memory is used again for the next frame.
        if (!same)
            std::swap(frame_bytes_, shown_bytes_);
        return same;
    }

    // Called after each drawn frame, and with `all` when the port is destroyed. A texture let go
    // at frame 10 stays through 11 and 12 and is destroyed when the count reaches 13, since 10 + 3
    // is then no longer above it.
    void release_textures(bool all) {
        std::vector<void *> gone;
        {
            std::lock_guard lock(textures_->mutex);
            ++textures_->frame;
            std::erase_if(textures_->released, [&](const auto &entry) {
                if (!all && entry.second + kFramesInFlight > textures_->frame)
                    return false;
                gone.push_back(entry.first);
                return true;
            });
        }
        // Destroyed after the lock is released, so that a handle dropped meanwhile does not wait
        // for the graphics driver.
        for (void *id : gone)
            backend_.destroy_texture(id);
    }

    GLFWwindow *window_;
    ImGuiContext *context_;
    Backend &backend_;
    ImGuiStyle dark_style_;
    ImGuiStyle light_style_;
    // Framebuffer pixels per point of the interface. It starts as the monitor's content scale and
    // can be changed by set_pixels_per_point.
    float ppp_ = 1.0f;
    std::shared_ptr<RepaintClock> repaint_ = std::make_shared<RepaintClock>();
    std::shared_ptr<TextureBook> textures_ = std::make_shared<TextureBook>();
    std::vector<InputEvent> queued_;
    std::vector<WindowPicture> pending_pictures_;
    std::vector<WindowPicture> arrived_pictures_;
    std::vector<KeyPress> claimed_;
    std::vector<KeyPress> pressed_;
    std::vector<int> keys_to_release_;
    bool picture_wanted_ = false;
    bool pointer_withheld_ = false;
    bool must_draw_ = true; // textures or the shown picture changed behind the draw lists
    std::vector<unsigned char> frame_bytes_; // the frame being made, then the one before
    std::vector<unsigned char> shown_bytes_; // what the window shows
};

// Four channels are asked for because GLFW takes RGBA. When the picture cannot be decoded, the
// window keeps its default icon. GLFW copies the pixels, so they can be freed at once.
void set_icon(GLFWwindow *window) {
    int width = 0, height = 0, channels = 0;
    auto size = static_cast<int>(kolvane_icon_png_end - kolvane_icon_png);
    stbi_uc *pixels = stbi_load_from_memory(kolvane_icon_png, size, &width, &height, &channels, 4);
    if (pixels == nullptr)
        return;
    GLFWimage image{width, height, pixels};
    glfwSetWindowIcon(window, 1, &image);
    stbi_image_free(pixels);
}

#if defined(__SANITIZE_ADDRESS__)
// Graphics drivers unloaded at teardown leave their allocations with no module name, which the leak
// report's suppressions cannot match; in sanitizer builds every library loaded so far stays until exit.
void keep_loaded_libraries() {
    dl_iterate_phdr(
        [](dl_phdr_info *info, std::size_t, void *) -> int {
            // The main program is listed with an empty name and needs no holding. RTLD_NOLOAD
            // loads nothing new; it just lets RTLD_NODELETE be added to a library already present.
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#else
void keep_loaded_libraries() {}
#endif

// Everything one attempt made, torn down in the reverse order whatever happens.
struct Attempt {
    // These fields are set as each step succeeds, so after an early return the destructor undoes
    // exactly the steps that were reached.
    bool glfw = false;
    GLFWwindow *window = nullptr;
    ImGuiContext *context = nullptr;
    bool platform = false;
    std::unique_ptr<Backend> backend;
    std::unique_ptr<GlfwPort> port;
    std::unique_ptr<App> app;

    ~Attempt() {
        // Must come before the teardown, which is when the drivers would be unloaded.
        keep_loaded_libraries();
        // The application was built on the port, the port destroys textures through the back end,
        // and the back end needs the window's graphics context. Each therefore goes before what it
        // uses, with GLFW itself last.
        app.reset();
        port.reset();
        backend.reset();
        if (platform)
            ImGui_ImplGlfw_Shutdown();
        if (context != nullptr)
            ImGui::DestroyContext(context);
        if (window != nullptr)
            glfwDestroyWindow(window);
        if (glfw)
            glfwTerminate();
    }
};

// Starts from GLFW's defaults, so that no hint set earlier carries over. These hints count only
// for windows made afterwards.
void window_hints(RendererKind kind) {
    glfwDefaultWindowHints();
    std::string id = dist_id();
    glfwWindowHintString(GLFW_X11_CLASS_NAME, id.c_str());
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, id.c_str());
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    switch (kind) {
    case RendererKind::Vulkan:
        // Vulkan draws through its own surface, and GLFW must not attach an OpenGL context to the
        // window.
        glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API);
        break;
    case RendererKind::Gles:
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        break;
    default:
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_API);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        break;
    }
}

} // namespace

// Makes one attempt with the given renderer and blocks until the window is closed. Each failure
// returns its message, and Attempt then undoes what was done, which lets a caller try another
// renderer. The message is built before that teardown, so errors raised during it do not change
// the text.
std::expected<void, std::string> run_glfw_window(RendererKind kind, const LaunchOptions &options) {
    if (kind == RendererKind::Dx12)
        return std::unexpected(std::string("Direct3D 12 is not available on this system"));
    if (kind == RendererKind::None)
        return std::unexpected(std::string("no renderer"));
    t_glfw_error.clear();
    // May be set before glfwInit, and is, so that the reason for a failed start is caught as well.
    glfwSetErrorCallback(remember_glfw_error);
    Attempt attempt;
    if (glfwInit() != GLFW_TRUE)
        return std::unexpected(glfw_error("GLFW could not start"));
    attempt.glfw = true;
    // Asked after glfwInit, which GLFW requires, and before a window is made that could not be
    // used.
    if (kind == RendererKind::Vulkan && glfwVulkanSupported() != GLFW_TRUE)
        return std::unexpected(glfw_error("Vulkan is not available"));

    window_hints(kind);
    int width = kDefaultWidth, height = kDefaultHeight;
    if (options.size) {
        width = static_cast<int>(std::lround(options.size->first));
        height = static_cast<int>(std::lround(options.size->second));
    }
    std::string title = window_title();
    attempt.window = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    if (attempt.window == nullptr)
        return std::unexpected(glfw_error("the window could not be made"));
    glfwSetWindowSizeLimits(attempt.window, kMinWidth, kMinHeight, GLFW_DONT_CARE, GLFW_DONT_CARE);
    set_icon(attempt.window);

    attempt.context = ImGui::CreateContext();
    ImGui::SetCurrentContext(attempt.context);
    ImGuiIO &io = ImGui::GetIO();
    // With no file names the toolkit writes neither its settings nor its log into the working
    // directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    bool vulkan = kind == RendererKind::Vulkan;
    // The false keeps the toolkit from installing its own GLFW callbacks; GlfwPort installs the
    // ones that are used.
    attempt.platform = vulkan ? ImGui_ImplGlfw_InitForVulkan(attempt.window, false)
                              : ImGui_ImplGlfw_InitForOpenGL(attempt.window, false);
    if (!attempt.platform)
        return std::unexpected(std::string("the window's input could not be set up"));
    auto backend = vulkan ? make_vulkan_backend(attempt.window)
                          : make_gl_backend(attempt.window, kind == RendererKind::Gles);
    if (!backend)
        return std::unexpected(backend.error());
    attempt.backend = std::move(*backend);
    // Made after the back end, because it keeps a reference to it; the application comes next, as
    // it is given the port.
    attempt.port = std::make_unique<GlfwPort>(attempt.window, attempt.context, *attempt.backend);
    attempt.app = App::create(options, kind, *attempt.port);
    attempt.port->run(frame_hooks(*attempt.app, *attempt.port));
    return {};
}

} // namespace kolvane
