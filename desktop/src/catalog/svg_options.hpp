// Settings for parsing and drawing SVG documents: a private font set made of the program's own fonts.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

typedef struct _FcConfig FcConfig;

namespace kolvane {

struct FontFile {
    std::string_view name; // for messages only
    std::span<const unsigned char> bytes;
};

struct FamilyAlias {
    std::string generic; // "serif", "sans-serif", "monospace"
    std::string family;
};

// A font configuration holding only the given files; no system font is ever seen.
struct SvgOptions {
    FcConfig *config = nullptr;
    std::string default_family;
    std::size_t fonts_loaded = 0;
};

// Builds an options set from font files, generic-family aliases and a default family.
SvgOptions make_svg_options(std::span<const FontFile> fonts, std::span<const FamilyAlias> aliases,
                            std::string_view default_family);

// Makes the options' fonts the ones this thread's SVG rendering uses; cheap after the first call.
void use_svg_options_on_this_thread(const SvgOptions &options);

// The four embedded DejaVu files: Sans, Sans Bold, Sans Mono, Sans Mono Bold.
std::span<const FontFile> embedded_fonts();

// The ten faces built into the program, each under its face name: "ui", "ui-bold", "ui-mono", "sans",
// "bold", "mono", "serif", "serif-it", "serif-bf", "mono-bold".
std::span<const FontFile> builtin_faces();

// One built-in face by its face name; empty when there is none of that name.
std::span<const unsigned char> builtin_face(std::string_view name);

// The process-wide options every figure document is parsed with, built once on first use.
struct FigureSvgOptions {
    const SvgOptions &get() const;
};
inline constexpr FigureSvgOptions FIGURE_SVG_OPTIONS{};

// The options the recording's cards, captions and thumbnails are parsed with: Liberation Sans Regular
// and Bold, DejaVu Sans and Bold; sans-serif and text that names no family are Liberation Sans.
const SvgOptions &font_data();

struct CardSvgOptions {
    const SvgOptions &get() const { return font_data(); }
};
inline constexpr CardSvgOptions CARD_SVG_OPTIONS{};

} // namespace kolvane
