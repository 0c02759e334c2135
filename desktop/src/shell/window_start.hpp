// Opening the window: the renderer order (preferred, fixed, avoided last) and one attempt per renderer.
#pragma once

#include "shell/launch.hpp"

#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolvane {

// The data folder's "renderer.txt".
std::filesystem::path renderer_file_path();

// Where the reading of a renderer file stands: the lines still to read and the pieces left of the
// current "avoid=" line.
struct AvoidCursor {
    std::string_view text;
    std::optional<std::string_view> pieces;
};

// The next piece of an "avoid=" line that names a renderer, taking the pieces it passes; None when the
// line has no more.
RendererKind split_renderer_names(std::string_view &pieces);
// The next renderer named on an "avoid=" line, in file order; None when there is none left.
RendererKind next_avoided_renderer(AvoidCursor &cursor);

// The renderers to try, in order, and whether the file must be reset because it avoids all of them.
struct RendererOrder {
    std::vector<RendererKind> kinds;
    bool reset_file = false;
};
// From the preferred renderer's text (the option, else the variable) and the renderer file's text.
RendererOrder renderer_try_list(std::optional<std::string_view> preferred,
                                std::optional<std::string_view> renderer_file);

// One attempt: opens the window with one renderer and runs it until it closes; the error text when the
// renderer could not start.
using WindowAttempt = std::function<std::expected<void, std::string>(RendererKind, const LaunchOptions &)>;

// Tries the renderers in order until one runs; the last error when none could.
std::expected<void, std::string> run_window(const LaunchOptions &options, const WindowAttempt &attempt);

} // namespace kolvane
