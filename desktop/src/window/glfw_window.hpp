// The program's real window: GLFW with one renderer back end per attempt.
#pragma once

#include "shell/launch.hpp"

#include <expected>
#include <string>

namespace kolvane {

// Opens the window with this renderer and runs it until it closes; the error text when the renderer
// could not start (everything it started is torn down again).
std::expected<void, std::string> run_glfw_window(RendererKind kind, const LaunchOptions &options);

} // namespace kolvane
