// Test support: an SVG document parsed and rendered for real, so tests see what a viewer would.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quvo::testing {

struct Rgba {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
};

// A rendered document: ok with the pixels, or the parser's or renderer's error.
struct SvgRender {
    bool ok = false;
    std::string error;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb; // premultiplied, row-major, as cairo keeps ARGB32

    // The pixel at (x, y) composited onto white, un-premultiplied.
    Rgba on_white(int x, int y) const;
    // Pixels with any coverage inside the rectangle [x0, x1) × [y0, y1).
    std::size_t inked(int x0, int y0, int x1, int y1) const;
    // Pixels with coverage strictly inside the plot box (96..504 × 44..278).
    std::size_t plot_box_ink() const;
};

// Parses the document with librsvg and renders it onto a width × height ARGB32 surface.
SvgRender render_svg(std::string_view svg, int width = 520, int height = 340);

} // namespace quvo::testing
