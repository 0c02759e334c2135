// The headless port: a toolkit context with a built atlas and no renderer, on a clock its caller moves.
#include "shell/headless_port.hpp"

#include "catalog/figures.hpp"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <mutex>
#include <set>
#include <utility>

namespace kolvane {

namespace {

// Textures stay alive for the frames that may still draw them after their last handle went.
constexpr std::uint64_t kFramesInFlight = 2;

// Shared by the port and the keepers of its textures, which hold it weakly, so a handle outliving
// the port finds no book and does nothing. An id joins live on upload, is noted in released with
// the current frame when its last handle goes, and leaves live in a later run_frame. The mutex
// guards all three fields.
struct TextureBook {
    std::mutex mutex;
    std::uint64_t frame = 0;
    std::set<std::uintptr_t> live;
    std::vector<std::pair<std::uintptr_t, std::uint64_t>> released; // id, frame it was let go
};

// Keeps the shortest delay asked for until take_repaint_request empties it: requests of 50 ms, 16
// ms and 30 ms leave 16 ms. The lock lets a RepaintHandle call in while the port takes the value.
struct RepaintBox : RepaintTarget {
    std::mutex mutex;
    std::optional<std::chrono::nanoseconds> shortest;
    void repaint_after(std::chrono::nanoseconds delay) noexcept override {
        std::lock_guard lock(mutex);
        if (!shortest || delay < *shortest)
            shortest = delay;
    }
};

} // namespace

struct HeadlessPort::State {
    // Builds the event in place: moving a whole event through a parameter makes GCC 12 warn falsely.
    template <class T> void queue(T item) { queued.emplace_back(std::move(item)); }

    ImGuiContext *context = nullptr;
    ImGuiStyle dark_style;
    ImGuiStyle light_style;
    float ppp = 1.0f;
    std::chrono::steady_clock::time_point clock =
        std::chrono::steady_clock::time_point(std::chrono::hours(1));
    std::optional<std::chrono::steady_clock::time_point> last_frame;
    std::shared_ptr<RepaintBox> repaint = std::make_shared<RepaintBox>();
    std::shared_ptr<TextureBook> textures = std::make_shared<TextureBook>();
    // Starts at 1 because the id is stored as a pointer, where 0 would read as no texture.
    std::uintptr_t next_texture = 1;
    std::vector<std::string> names;
    std::string clipboard;
    int picture_requests = 0;
    bool closed = false;
    std::uint64_t frames = 0;
    std::vector<InputEvent> queued;
    std::vector<WindowPicture> pictures;
    // Presses the claims hook took in the last frame and consume_key has not yet removed; pressed
    // holds the ones that went on to the toolkit instead.
    std::vector<KeyPress> claimed;
    std::vector<KeyPress> pressed;
    std::vector<int> keys_to_release;
    bool release_primary = false;
};

int HeadlessPort::key_code(Key key) {
    // The codes of the usual desktop key map, so that both ports agree.
    switch (key) {
    case Key::Enter:
        return 257;
    case Key::Escape:
        return 256;
    case Key::ArrowRight:
        return 262;
    case Key::ArrowLeft:
        return 263;
    case Key::ArrowDown:
        return 264;
    case Key::ArrowUp:
        return 265;
    case Key::K:
        return 75;
    case Key::L:
        return 76;
    case Key::Other:
        break;
    }
    // Zero stands for no code: run_frame writes KeysDown only for codes 1 to 511, so press_key
    // with Key::Other is listed as a press but sets no entry.
    return 0;
}

HeadlessPort::HeadlessPort(float width, float height, float pixels_per_point)
    : state_(std::make_unique<State>()) {
    ImGuiContext *previous = ImGui::GetCurrentContext();
    // CreateContext leaves an already current context in place, so the new one has to be made
    // current before its IO can be set up.
    state_->context = ImGui::CreateContext();
    ImGui::SetCurrentContext(state_->context);
    ImGuiIO &io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = ImVec2(width, height);
    state_->ppp = pixels_per_point;
    io.DisplayFramebufferScale = ImVec2(pixels_per_point, pixels_per_point);
    // KeyMap tells the toolkit which KeysDown index stands for each of its keys, so these numbers
    // must be the codes that run_frame writes.
    io.KeyMap[ImGuiKey_Tab] = 258;
    io.KeyMap[ImGuiKey_LeftArrow] = key_code(Key::ArrowLeft);
    io.KeyMap[ImGuiKey_RightArrow] = key_code(Key::ArrowRight);
    io.KeyMap[ImGuiKey_UpArrow] = key_code(Key::ArrowUp);
    io.KeyMap[ImGuiKey_DownArrow] = key_code(Key::ArrowDown);
    io.KeyMap[ImGuiKey_Backspace] = 259;
    io.KeyMap[ImGuiKey_Delete] = 261;
    io.KeyMap[ImGuiKey_Enter] = key_code(Key::Enter);
    io.KeyMap[ImGuiKey_Escape] = key_code(Key::Escape);
    io.KeyMap[ImGuiKey_KeyPadEnter] = 335;
    ImGui::StyleColorsDark(&state_->dark_style);
    ImGui::StyleColorsLight(&state_->light_style);
    ImGui::SetCurrentContext(previous != nullptr ? previous : state_->context);
}

HeadlessPort::~HeadlessPort() {
    ImGuiContext *previous = ImGui::GetCurrentContext();
    ImGui::DestroyContext(state_->context);
    if (previous != state_->context)
        ImGui::SetCurrentContext(previous);
}

ImGuiContext *HeadlessPort::context() {
    return state_->context;
}

ImGuiStyle &HeadlessPort::style_record(bool dark) {
    return dark ? state_->dark_style : state_->light_style;
}

// GetIO acts on the current context, so this port's is switched in for the read and the caller's
// put back, even when that was null. The size is in the units given to the constructor, not
// multiplied by the pixel scale.
std::array<float, 2> HeadlessPort::screen_size() const {
    ImGuiContext *previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(state_->context);
    ImVec2 size = ImGui::GetIO().DisplaySize;
    ImGui::SetCurrentContext(previous);
    return {size.x, size.y};
}

float HeadlessPort::pixels_per_point() const {
    return state_->ppp;
}

void HeadlessPort::set_pixels_per_point(float ppp) {
    state_->ppp = ppp;
    ImGuiContext *previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(state_->context);
    ImGui::GetIO().DisplayFramebufferScale = ImVec2(ppp, ppp);
    ImGui::SetCurrentContext(previous);
    request_repaint();
}

std::chrono::steady_clock::time_point HeadlessPort::now() const {
    return state_->clock;
}

RepaintHandle HeadlessPort::repaint_handle() {
    return RepaintHandle(state_->repaint);
}

// Nothing is uploaded: the image gives just its width and height, and the id is a running number
// that is not reused. Each call adds a name to the list, including repeated ones.
TextureHandle HeadlessPort::upload_texture(std::string name, const FigureImage &image) {
    std::uintptr_t id = state_->next_texture++;
    std::weak_ptr<TextureBook> book = state_->textures;
    {
        std::lock_guard lock(state_->textures->mutex);
        state_->textures->live.insert(id);
    }
    state_->names.push_back(name);
    auto texture = std::make_shared<Texture>();
    texture->id = reinterpret_cast<void *>(id);
    texture->width = image.width;
    texture->height = image.height;
    texture->name = std::move(name);
    // A shared_ptr with a null pointer still runs its deleter when the last owner goes, which
    // makes it a plain release hook. The id is noted rather than dropped at once, so run_frame can
    // hold it for the frames in flight.
    texture->keeper = std::shared_ptr<void>(nullptr, [book, id](void *) {
        if (auto held = book.lock()) {
            std::lock_guard lock(held->mutex);
            held->released.emplace_back(id, held->frame);
        }
    });
    return texture;
}

void HeadlessPort::set_clipboard_text(std::string text) {
    state_->clipboard = std::move(text);
}

std::string HeadlessPort::clipboard_text() {
    return state_->clipboard;
}

void HeadlessPort::request_window_picture() {
    ++state_->picture_requests;
}

std::vector<WindowPicture> HeadlessPort::take_window_pictures() {
    return std::exchange(state_->pictures, {});
}

void HeadlessPort::close() {
    state_->closed = true;
}

void HeadlessPort::set_inner_size(float width, float height) {
    ImGuiContext *previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(state_->context);
    ImGui::GetIO().DisplaySize = ImVec2(width, height);
    ImGui::SetCurrentContext(previous);
}

// Takes one claimed press per call, so two equal presses need two calls. Ctrl and Shift must match
// exactly, while Alt is not compared.
bool HeadlessPort::consume_key(Key key, KeyMods mods) {
    auto found = std::find_if(state_->claimed.begin(), state_->claimed.end(), [&](const KeyPress &press) {
        return press.key == key && press.mods.ctrl == mods.ctrl && press.mods.shift == mods.shift;
    });
    if (found == state_->claimed.end())
        return false;
    state_->claimed.erase(found);
    return true;
}

// Ignores modifiers. A claimed press stops counting once consume_key has taken it, but one that
// passed to the toolkit counts until the next run_frame clears the list.
bool HeadlessPort::key_pressed(Key key) const {
    auto is_key = [&](const KeyPress &press) { return press.key == key; };
    return std::any_of(state_->claimed.begin(), state_->claimed.end(), is_key) ||
           std::any_of(state_->pressed.begin(), state_->pressed.end(), is_key);
}

// The clock moves nowhere else. Steps add up between frames: 10 ms and then 6 ms make the next
// DeltaTime 0.016.
void HeadlessPort::advance(std::chrono::nanoseconds step) {
    state_->clock += step;
}

void HeadlessPort::push_event(InputEvent event) {
    state_->queued.push_back(std::move(event));
}

void HeadlessPort::press_key(Key key, KeyMods mods) {
    state_->queue(InputEvent::KeyEvent{KeyPress{key, mods, key_code(key)}, true});
}

void HeadlessPort::click(float x, float y) {
    state_->queue(InputEvent::PointerMoved{x, y});
    state_->queue(InputEvent::PointerButton{x, y, 0, true});
    state_->release_primary = true;
}

void HeadlessPort::inject_picture(WindowPicture picture) {
    state_->queue(InputEvent::Picture{std::move(picture)});
}

void HeadlessPort::run_frame(const FrameHooks &hooks) {
    ImGuiContext *previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(state_->context);
    ImGuiIO &io = ImGui::GetIO();
    // Presses of the last frame end now: the toolkit has no event queue, so a press lasts one frame.
    for (int code : std::exchange(state_->keys_to_release, {}))
        io.KeysDown[code] = false;
    bool release_primary = std::exchange(state_->release_primary, false);
    if (release_primary)
        io.MouseDown[0] = false;

    RawInput raw;
    // The queue is emptied before any hook runs, so events a hook pushes wait for the next frame.
    raw.events = std::exchange(state_->queued, {});
    for (const InputEvent &event : raw.events)
        if (const auto *key = std::get_if<InputEvent::KeyEvent>(&event.value))
            raw.modifiers = key->press.mods;
    if (hooks.filter)
        hooks.filter(raw);

    // Cleared after the filter, which therefore still sees the last frame's presses through
    // key_pressed.
    state_->claimed.clear();
    state_->pressed.clear();
    io.KeyCtrl = raw.modifiers.ctrl;
    io.KeyShift = raw.modifiers.shift;
    io.KeyAlt = raw.modifiers.alt;
    for (InputEvent &event : raw.events) {
        std::visit(
            [&](auto &item) {
                using T = std::decay_t<decltype(item)>;
                if constexpr (std::is_same_v<T, InputEvent::PointerMoved>) {
                    io.MousePos = ImVec2(item.x, item.y);
                } else if constexpr (std::is_same_v<T, InputEvent::PointerButton>) {
                    io.MousePos = ImVec2(item.x, item.y);
                    // The toolkit keeps five buttons; another index would write past the array, so
                    // just the position is used.
                    if (item.button >= 0 && item.button < 5)
                        io.MouseDown[item.button] = item.pressed;
                } else if constexpr (std::is_same_v<T, InputEvent::PointerGone>) {
                    io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
                } else if constexpr (std::is_same_v<T, InputEvent::KeyEvent>) {
                    int code = item.press.code;
                    if (!item.pressed) {
                        if (code > 0 && code < 512)
                            io.KeysDown[code] = false;
                    } else if (hooks.claims && hooks.claims(item.press)) {
                        state_->claimed.push_back(item.press);
                    } else {
                        state_->pressed.push_back(item.press);
                        if (code > 0 && code < 512) {
                            io.KeysDown[code] = true;
                            state_->keys_to_release.push_back(code);
                        }
                        // raw.modifiers may hold just the last key's state: Ctrl+K followed by
                        // plain Enter leaves ctrl false there, and this turns it on again for the
                        // frame.
                        io.KeyCtrl = io.KeyCtrl || item.press.mods.ctrl;
                        io.KeyShift = io.KeyShift || item.press.mods.shift;
                    }
                } else if constexpr (std::is_same_v<T, InputEvent::Text>) {
                    io.AddInputCharactersUTF8(item.text.c_str());
                } else if constexpr (std::is_same_v<T, InputEvent::Wheel>) {
                    // Added up because several wheel events can share a frame; the toolkit zeroes
                    // both when the frame ends.
                    io.MouseWheelH += item.dx;
                    io.MouseWheel += item.dy;
                } else {
                    state_->pictures.push_back(std::move(item.picture));
                }
            },
            event.value);
    }

    float step = 1.0f / 60.0f;
    if (state_->last_frame)
        step = std::chrono::duration<float>(state_->clock - *state_->last_frame).count();
    // NewFrame needs a positive step. A clock that was not moved gives 0, which becomes 0.0001 s.
    io.DeltaTime = std::max(step, 1e-4f);
    state_->last_frame = state_->clock;
    // NewFrame also needs a built atlas. Asking for the pixels builds it, and the pixels
    // themselves are not used; fonts added beforehand are kept, with the default one added just
    // when there are none.
    if (!io.Fonts->IsBuilt() || io.Fonts->Fonts.empty()) {
        if (io.Fonts->Fonts.empty())
            io.Fonts->AddFontDefault();
        unsigned char *pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(std::uintptr_t{0xF0}));
    }
    ImGui::NewFrame();
    if (hooks.update)
        hooks.update();
    ImGui::Render();
    ++state_->frames;
    {
        std::lock_guard lock(state_->textures->mutex);
        auto &book = *state_->textures;
        ++book.frame;
        std::erase_if(book.released, [&](const auto &entry) {
            // With two frames in flight, an id let go at book frame 5 stays when the count reaches
            // 6 (7 > 6) and goes when it reaches 7.
            if (entry.second + kFramesInFlight > book.frame)
                return false;
            book.live.erase(entry.first);
            return true;
        });
    }
    ImGui::SetCurrentContext(previous != nullptr ? previous : state_->context);
}

std::optional<std::chrono::nanoseconds> HeadlessPort::take_repaint_request() {
    std::lock_guard lock(state_->repaint->mutex);
    return std::exchange(state_->repaint->shortest, std::nullopt);
}

// Still counts textures whose handles are gone until run_frame has let their frames pass.
std::size_t HeadlessPort::live_textures() const {
    std::lock_guard lock(state_->textures->mutex);
    return state_->textures->live.size();
}

const std::vector<std::string> &HeadlessPort::uploaded_names() const {
    return state_->names;
}

int HeadlessPort::picture_requests() const {
    return state_->picture_requests;
}

bool HeadlessPort::close_requested() const {
    return state_->closed;
}

std::uint64_t HeadlessPort::frame_count() const {
    return state_->frames;
}

// Refers to the list that the next run_frame clears; copy it to keep it longer.
const std::vector<KeyPress> &HeadlessPort::passed_keys() const {
    return state_->pressed;
}

} // namespace kolvane
