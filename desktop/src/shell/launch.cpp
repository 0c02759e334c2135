// Renderer names and the process-wide renderer in use.
#include "shell/launch.hpp"

#include "automation/words.hpp"

#include <array>
#include <mutex>

namespace kolvane {

namespace {

// Turns renderer names into kinds and back, and holds the one kind the process currently uses. A
// typed name is trimmed and lowercased, then looked up in a fixed table where several spellings
// share a kind; the display and short names come from switches. The current kind is a
// function-local static, read and written under its own mutex.
struct RendererName {
    std::string_view name;
    RendererKind kind;
};

constexpr std::array<RendererName, 10> kRendererNames{{
    {"dx12", RendererKind::Dx12},
    {"d3d12", RendererKind::Dx12},
    {"directx", RendererKind::Dx12},
    {"vk", RendererKind::Vulkan},
    {"vulkan", RendererKind::Vulkan},
    {"gl", RendererKind::Gles},
    {"gles", RendererKind::Gles},
    {"vanta-gl", RendererKind::Gles},
    {"brisk", RendererKind::OpenGl},
    {"opengl", RendererKind::OpenGl},
}};

std::mutex &renderer_mutex() {
    static std::mutex mutex;
    return mutex;
}

RendererKind &renderer_slot() {
    static RendererKind kind = RendererKind::None;
    return kind;
}

} // namespace

std::string_view renderer_display_name(RendererKind kind) {
    switch (kind) {
    case RendererKind::Dx12:
        return "Direct3D 12";
    case RendererKind::Vulkan:
        return "Vulkan";
    case RendererKind::Gles:
        return "OpenGL ES";
    case RendererKind::OpenGl:
        return "OpenGL";
    case RendererKind::None:
        break;
    }
    return "none";
}

RendererKind renderer_kind_from_name(std::string_view name) {
    // Table rows must be lowercase, since the input is lowered before the comparison: " VK "
    // becomes "vk" and gives Vulkan.
    std::string lowered = lower_ascii(trim(name));
    if (lowered.empty())
        return RendererKind::None;
    for (const RendererName &row : kRendererNames)
        if (row.name == lowered)
            return row.kind;
    return RendererKind::None;
}

// The four real short names are also table rows, so renderer_kind_from_name turns each back into
// its kind; "none yet" is not a row and gives None.
std::string_view renderer_short_name(RendererKind kind) {
    switch (kind) {
    case RendererKind::Dx12:
        return "dx12";
    case RendererKind::Vulkan:
        return "vulkan";
    case RendererKind::Gles:
        return "gl";
    case RendererKind::OpenGl:
        return "brisk";
    case RendererKind::None:
        break;
    }
    return "none yet";
}

// The lock is held for the one read or write; C++ mutexes are not poisoned by a fault.
RendererKind current_renderer() {
    std::lock_guard lock(renderer_mutex());
    return renderer_slot();
}

void set_current_renderer(RendererKind kind) {
    std::lock_guard lock(renderer_mutex());
    renderer_slot() = kind;
}

} // namespace kolvane
