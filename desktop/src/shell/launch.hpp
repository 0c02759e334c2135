// The options a window starts with, the automation plan, and the renderer kinds with the one in use.
#pragma once

#include "automation/script.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace kolvane {

// A person uses the window.
struct PlanNone {};
// Commands arrive on standard input.
struct PlanControl {
    std::string out;
};
// Steps given up front: a script, one command in words, or a screenshot request.
struct PlanScript {
    Script script;
    std::string out;
    std::string folder; // the script file's folder: relative paths of its steps start there
};
using LaunchPlan = std::variant<PlanNone, PlanControl, PlanScript>;

// Filled once by the program's start-up, read by the window; never changed afterwards.
struct LaunchOptions {
    std::optional<std::uint64_t> enlarge;
    std::optional<std::string> open;
    std::optional<std::string> theme;
    std::optional<std::string> ask;
    std::optional<std::string> renderer;
    LaunchPlan plan;
    std::optional<float> scale;
    std::optional<std::pair<float, float>> size;

    bool has_plan() const noexcept { return !std::holds_alternative<PlanNone>(plan); }
};

// One byte, as crash reports and the state snapshot print it.
enum class RendererKind : std::uint8_t { Dx12 = 0, Vulkan = 1, Gles = 2, OpenGl = 3, None = 255 };

// The renderer as people call it ("OpenGL ES"); "none" for no renderer.
std::string_view renderer_display_name(RendererKind kind);
// A renderer by one of its accepted names, blanks around and case of ASCII letters ignored; None otherwise.
RendererKind renderer_kind_from_name(std::string_view name);
// "dx12", "vulkan", "gl", "brisk"; "none yet" for None.
std::string_view renderer_short_name(RendererKind kind);

// The renderer being tried or in use, None before the first attempt; callable from any thread.
RendererKind current_renderer();
void set_current_renderer(RendererKind kind);

} // namespace kolvane
