// The colours of one frame, read by every view.
#pragma once

#include <cstdint>

namespace kolvane {

// 8-bit red, green, blue and alpha.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Rgba &, const Rgba &) = default;
    // Packed the way the toolkit's draw lists take colours.
    std::uint32_t packed() const {
        return std::uint32_t{r} | std::uint32_t{g} << 8 | std::uint32_t{b} << 16 | std::uint32_t{a} << 24;
    }
};

constexpr Rgba rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return Rgba{r, g, b, 255};
}

// Every channel, alpha included, times the factor, rounded half up and clamped to 0..255.
Rgba scaled(Rgba colour, float factor);

struct Palette {
    bool dark = true;
    Rgba canvas, faint, surface, raised, hover, border, text, muted, faint_text, accent, accent_bg, good, bad,
        bad_bg;

    static Palette for_theme(bool dark);
    friend bool operator==(const Palette &, const Palette &) = default;
};

} // namespace kolvane
