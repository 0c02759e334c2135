// The engine's chart pieces beyond what packs call: ticks, series paths, legends and the line chart
// (engine-internal).
#pragma once

#include "figures/frame.hpp"

#include <quvo/figures.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quvo {

inline constexpr double kBoxLeft = 96;
inline constexpr double kBoxRight = 504;
inline constexpr double kBoxTop = 44;
inline constexpr double kBoxBottom = 278;
// Texts keep this far from the canvas edges; legend entries keep this gap before the next key.
inline constexpr double kCanvasMargin = 4;
inline constexpr double kLegendGap = 10;

// One point of a line series; an invalid point is a gap.
struct SeriesPoint {
    bool valid = false;
    double x = 0.0;
    double y = 0.0;
};

struct LegendEntry {
    std::string label;
    std::string swatch;
};

struct LineSeries {
    std::string name;
    std::vector<SeriesPoint> points;
};

// The category of some output at one x, for the shaded bands under a line chart.
struct BandSample {
    double x = 0.0;
    std::optional<std::string> label;
};

struct LineChartFlags {
    bool pad_x = false;
    bool log_x = false;
    bool linear_y = false;
};

// Nice linear ticks (at most 12) or powers of ten (at most 6).
std::vector<double> axis_ticks(const PlotAxis &axis);
void plot_title(std::string &out, std::string_view title);
// Path data of the drawable points, broken at gaps and at sign-changing jumps.
std::string series_path(const std::vector<SeriesPoint> &points, const PlotAxis &x, const PlotAxis &y);
// The last four named entries, right-aligned along the top edge of the plot box.
void plot_legend(std::string &out, const std::vector<LegendEntry> &entries);
// The text, or ".." and its last n - 2 characters.
std::string keep_tail(std::string_view text, std::size_t n);

std::string line_chart(const std::vector<LineSeries> &series, const std::vector<BandSample> &bands,
                       std::string_view x_title, std::string_view y_title,
                       const std::optional<PlotMarker> &marker, std::string_view marker_label,
                       std::string_view title, LineChartFlags flags, double x_lo, double x_hi);
// "v" for a whole output, "v[k+1]" for its entry k.
std::string output_ref_symbol(const OutputRef &ref);

std::string highlight_bar_chart(const std::vector<std::string> &categories, const BarSeries &series,
                                std::optional<std::size_t> bar, std::string_view x_title,
                                std::string_view y_title, std::string_view title);

} // namespace quvo
