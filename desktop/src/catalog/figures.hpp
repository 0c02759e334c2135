// An answer's figures for the window: the engine's SVG documents and their pictures.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quvo {
struct PackModel;
}

namespace kolvane {

struct SvgOptions;

// Straight (not premultiplied) RGBA pixels, row by row from the top.
struct FigureImage {
    std::vector<std::uint8_t> pixels;
    std::array<float, 2> size{}; // the document's own width and height, before scaling
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

struct PageFigure {
    std::string slug;
    std::string title;
    std::string caption;
    std::string svg; // as the engine wrote it, to draw again at another size
    std::shared_ptr<const FigureImage> raster;
};

// The figures of the answer just computed for the request on this thread, each drawn at the scale.
std::vector<PageFigure> figures_for_answer(const quvo::PackModel &(*model)(), std::string_view request,
                                           bool dark, float scale);

// One figure document drawn at the scale, at most 4096 pixels a side; none when it does not parse.
std::optional<FigureImage> rasterize_figure(std::string_view svg, bool dark, float scale);

// Any SVG text drawn at the scale with the given fonts, at most 4096 pixels a side; none when it does
// not parse.
std::optional<FigureImage> rasterize_svg(std::string_view svg, const SvgOptions &options, float scale);

} // namespace kolvane
