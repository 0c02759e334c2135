// The renderer order and the attempts of the window start.
#include "shell/window_start.hpp"

#include "catalog/catalog.hpp"
#include "shell/files.hpp"
#include "shell/log.hpp"

#include <quvo/unicode.hpp>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>

namespace kolvane {

namespace {

// Decides which renderers to try and runs the window with one after another until one works.
// run_window takes the preference from the options, else from the environment, and passes it with
// the renderer file's text to renderer_try_list, which moves avoided renderers to the end instead
// of dropping them. The file is parsed lazily: next_avoided_renderer walks the lines and
// split_renderer_names the comma-separated pieces of one line, both by shrinking views into text
// the caller must keep alive.
constexpr std::string_view kVersion = "1.5.0";
constexpr std::array<RendererKind, 3> kFixedOrder{RendererKind::Vulkan, RendererKind::Gles,
                                                  RendererKind::OpenGl};

// A missing, unreadable or non-UTF-8 file lists nothing.
std::optional<std::string> read_renderer_file(const std::filesystem::path &path) {
    auto text = read_file_capped(path);
    if (!text)
        return std::nullopt;
    std::string whole = std::move(*text);
    if (!quvo::unicode::is_valid_utf8(whole))
        return std::nullopt;
    return whole;
}

// The first push of a kind fixes its place, so the order of the calls sets the priority and later
// passes only fill gaps.
void push_once(std::vector<RendererKind> &list, RendererKind kind) {
    if (std::find(list.begin(), list.end(), kind) == list.end())
        list.push_back(kind);
}

} // namespace

std::filesystem::path renderer_file_path() {
    return data_dir() / "renderer.txt";
}

RendererKind split_renderer_names(std::string_view &pieces) {
    while (!pieces.empty()) {
        std::size_t comma = pieces.find(',');
        std::string_view piece = pieces.substr(0, comma);
        // Without a comma the piece above was the whole rest, so the view is emptied to end the
        // loop; npos + 1 would wrap to 0 and give the same piece again.
        pieces = comma == std::string_view::npos ? std::string_view() : pieces.substr(comma + 1);
        RendererKind kind = renderer_kind_from_name(piece);
        if (kind != RendererKind::None)
            return kind;
    }
    return RendererKind::None;
}

RendererKind next_avoided_renderer(AvoidCursor &cursor) {
    for (;;) {
        // The current line's pieces are used up before another line is read, so two names on one
        // line and one on the next come out over three calls.
        if (cursor.pieces) {
            RendererKind kind = split_renderer_names(*cursor.pieces);
            if (kind != RendererKind::None)
                return kind;
            cursor.pieces.reset();
        }
        if (cursor.text.empty())
            return RendererKind::None;
        std::size_t end = cursor.text.find('\n');
        std::string_view line = cursor.text.substr(0, end);
        cursor.text = end == std::string_view::npos ? std::string_view() : cursor.text.substr(end + 1);
        // A file with CRLF line ends leaves a '\r' here, which would otherwise stick to the last
        // name.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.starts_with("avoid="))
            cursor.pieces = line.substr(6);
    }
}

RendererOrder renderer_try_list(std::optional<std::string_view> preferred,
                                std::optional<std::string_view> renderer_file) {
    std::vector<RendererKind> avoided;
    if (renderer_file) {
        AvoidCursor cursor{*renderer_file, std::nullopt};
        for (RendererKind kind = next_avoided_renderer(cursor); kind != RendererKind::None;
             kind = next_avoided_renderer(cursor))
            avoided.push_back(kind);
    }
    RendererOrder order;
    std::vector<RendererKind> kept;
    for (RendererKind kind : kFixedOrder)
        if (std::find(avoided.begin(), avoided.end(), kind) == avoided.end())
            kept.push_back(kind);
    // A file that avoids all three says nothing about which is better, so the fixed order is used
    // whole and the caller is told to reset the file.
    if (kept.empty()) {
        order.reset_file = true;
        kept.assign(kFixedOrder.begin(), kFixedOrder.end());
    }
    // The preferred renderer goes first even when the file avoids it.
    if (preferred)
        if (RendererKind kind = renderer_kind_from_name(*preferred); kind != RendererKind::None)
            push_once(order.kinds, kind);
    for (RendererKind kind : kept)
        push_once(order.kinds, kind);
    // Avoided renderers remain as a last resort. With Vulkan avoided and OpenGl preferred the
    // order is OpenGl, Gles, Vulkan.
    for (RendererKind kind : kFixedOrder)
        push_once(order.kinds, kind);
    return order;
}

std::expected<void, std::string> run_window(const LaunchOptions &options, const WindowAttempt &attempt) {
    std::optional<std::string> preferred = options.renderer;
    // The variable counts only when no option was given; an option that names no renderer still
    // hides it.
    if (!preferred)
        if (const char *variable = std::getenv("KOLVANE_RENDERER");
            variable != nullptr && quvo::unicode::is_valid_utf8(variable))
            preferred = variable;
    // Without a data folder there is no file: nothing is avoided and nothing written.
    bool has_folder = !data_dir().empty();
    std::filesystem::path file = renderer_file_path();
    std::optional<std::string> file_text = has_folder ? read_renderer_file(file) : std::nullopt;
    RendererOrder order = renderer_try_list(preferred, file_text);
    if (order.reset_file && has_folder) {
        // The line written names no renderer, so the next start avoids nothing. A failed write is
        // only logged and the start goes on.
        if (auto written = write_file_whole(file, std::string_view("avoid=\n")); !written)
            log_line(fmt::format("could not write {}: {}", file.string(), written.error()));
    }

    std::vector<std::string_view> names;
    for (RendererKind kind : order.kinds)
        names.push_back(renderer_short_name(kind));
    log_line(
        fmt::format("start {} {}; renderers to try: {}", window_title(), kVersion, fmt::join(names, ", ")));

    std::string error = "no renderer was tried";
    for (RendererKind kind : order.kinds) {
        set_current_renderer(kind);
        auto ran = attempt(kind, options);
        // Success means the window has already run and closed, so no further renderer is tried.
        if (ran) {
            log_line(fmt::format("closed normally (renderer {})", renderer_short_name(kind)));
            return {};
        }
        log_line(fmt::format("renderer {} did not start: {}", renderer_short_name(kind), ran.error()));
        error = ran.error();
    }
    return std::unexpected(error);
}

} // namespace kolvane
