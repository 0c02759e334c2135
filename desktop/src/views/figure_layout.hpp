// The arithmetic of the figures panel and the enlarged figure: columns, tabs, sizes and raster widths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kolvane {

// Points between grid cells, both ways.
inline constexpr float kFigureGap = 12.0f;
// Below this best cell width, several figures are shown one at a time under tabs.
inline constexpr float kSmallestGridCell = 250.0f;

struct ColumnChoice {
    std::size_t columns = 1;
    float best_cell = 0.0f; // width of a cell in points with that many columns
};

// The column count giving the widest cells for n figures shaped like the first (width, height) in an
// area of width w and height h; ties keep the fewer columns.
ColumnChoice choose_columns(std::size_t n, float first_width, float first_height, float w, float h);

struct FigureLayout {
    bool tabs = false;
    std::size_t columns = 1;
};

// One figure is always a grid; several go under tabs when the best cell is narrower than 250 points.
FigureLayout choose_figure_layout(std::size_t n, float first_width, float first_height, float w, float h);

// No figure of the card is drawn narrower than this (or its cell, when the cell is narrower): a card too
// low for that scrolls instead.
inline constexpr float kMinFigureWidth = 320.0f;

// The height the figures of a card w wide need so that each is at least kMinFigureWidth wide, and never
// less than h. A grid row holds a title line and the pictures; tabs are `tabs_height` high, 10 points
// above the one picture. `aspect` is the first figure's height over its width.
float figures_content_height(const FigureLayout &layout, std::size_t n, float aspect, float w, float h,
                             float tabs_height);

struct CellBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    friend bool operator==(const CellBox &, const CellBox &) = default;
};

// The cell of figure i in a grid of the given columns over n figures, in the area from (x, y), w by h.
CellBox grid_cell(std::size_t i, std::size_t columns, std::size_t n, float x, float y, float w, float h);

// A tab's title: over 34 characters it is cut to its first 32 and "…".
std::string tab_title(std::string_view title);
// The tab texts of a row of figures, told apart: titles whose cut texts would read alike show "…" and
// their part from the word where they start to differ (cut likewise); titles that are the same whole
// get " (1)", " (2)", … in order.
std::vector<std::string> tab_titles(const std::vector<std::string> &titles);
// The tab texts of a page's figures from their titles and captions. A figure drawn as one input varies
// ("… as samples x[n], entry 4 varies", its caption "… as x[4] runs from …") is named by that input as the
// caption writes it: "x[4] varies"; figures that would read alike name their output too ("Phase as x[4]
// varies"); any still alike are told apart as tab_titles does.
std::vector<std::string> figure_tab_names(const std::vector<std::string> &titles,
                                          const std::vector<std::string> &captions);

// The scale of a figure in a panel cell: the smaller fit of width and height (the width's when the
// height's is not a number), at least 0.05.
float cell_scale(float cell_width, float available_height, float figure_width, float figure_height);

// The scale of an enlarged figure: fit into 0.86 of the screen width and 0.8 of its height less 90
// points, at least 0.2.
float enlarged_scale(float screen_width, float screen_height, float figure_width, float figure_height);

// An enlarged figure whose picture with its header above and caption below comes out smaller than this
// (a tall figure in a low window) goes beside them when that draws it larger.
inline constexpr float kBesideBelowScale = 0.75f;
// Points between an enlarged picture and the column beside it.
inline constexpr float kBesideGap = 14.0f;

struct EnlargedFit {
    float scale = 1.0f;
    bool beside = false; // header and caption in a column right of the picture
};

// The enlarged figure's scale in a box whose contents may take `room_w` by `room_h` points: stacked, the
// header and caption take `stacked_h` of the height and the scale is at most enlarged_scale's; beside, a
// column `column_w` wide takes part of the width.
EnlargedFit enlarged_fit(float screen_width, float screen_height, float room_w, float room_h,
                         float figure_width, float figure_height, float stacked_h, float column_w);

// Where the part of title i that tells it from the page's other titles starts: the word where it first
// differs from the one it shares the longest start with (0 when it shares none, or all of itself).
std::size_t telling_start(const std::vector<std::string> &titles, std::size_t i);

// The pixel width a figure shown w points wide is rasterised at: w × pixels per point, at least 64,
// raised to a multiple of 48, at most 4096.
std::uint32_t figure_pixel_width(float width_points, float pixels_per_point);

// A count with a comma between groups of three digits: 3438 → "3,438".
std::string thousands(std::uint64_t n);

} // namespace kolvane
