// Cards drawn from SVG text: rasterising, measuring a line, escaping text and wrapping it into lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolvane {

// Premultiplied RGBA, rows from the top; each side at least 1 pixel.
struct CardPicture {
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    std::vector<std::uint8_t> pixels;
};

// Draws the whole document at one pixel per unit from the top-left onto a transparent picture; nothing
// when the text is not an SVG document, or the picture would be too large.
std::optional<CardPicture> render_svg(std::string_view svg, std::uint32_t width, std::uint32_t height);
// The width of one line of text in the card font.
float measure_text_width(std::string_view text, bool bold, float font_size);
// The words of the text set into lines no wider than max_width (a word too wide stands alone).
std::vector<std::string> wrap_text_lines(std::string_view text, bool bold, float font_size, float max_width);

// The shortest decimal that reads back as the same 32-bit float, without exponent or trailing ".0".
std::string svg_number(float value);

} // namespace kolvane
