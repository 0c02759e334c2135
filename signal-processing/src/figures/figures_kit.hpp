// The pack's plot kit: panels laid out under a title and legend, axes and ticks, curves, markers and
// reference lines, and the complex plane with poles and zeros.
#pragma once

#include <quvo/json.hpp>
#include <quvo/model.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sigproc {

using Point = std::pair<double, double>;
using Points = std::vector<Point>;

// ---- Plots, panels and legend ----

struct PlotCurve {
    Points points;
    unsigned style = 0; // only style & 3 counts
    bool stems = false; // stems from the zero line instead of a polyline
};

struct PlotMarker {
    double x = 0.0;
    double y = 0.0;
    std::string label;
};

// A dashed horizontal line at a y value, labelled at the right end.
struct RefLine {
    double value = 0.0;
    std::string label;
};

struct LegendEntry {
    std::string label;
    unsigned style = 0;
};

// One row of the column legend beside a complex plane.
struct LegendRow {
    std::string text;
    std::string cls;
    bool has_key = false;
    unsigned style = 0;
};

// One panel.
struct Plot {
    std::optional<std::pair<double, double>> x_include; // x values the range must contain
    std::string title;
    std::string x_label;
    std::string y_label;
    std::vector<PlotCurve> curves;
    std::vector<PlotMarker> markers;
    std::vector<RefLine> ref_lines;
    bool integer_x = true; // whole-sample x axis: widened by 0.6, whole ticks only
    bool dots = false;     // dots on polylines of at most 64 points
};

// A drawn body and the height of its document.
struct PlotBody {
    std::string body;
    double height = 0.0;
};

std::string curve_class(unsigned style);
std::string dot_class(unsigned style);
std::string key_class(unsigned style);

Plot new_plot(std::string_view title, std::string_view x_label, std::string_view y_label);
Plot add_stems(Plot plot, Points points, unsigned style);
Plot add_marker(Plot plot, std::string_view label, double x, double y);
Plot add_ref_line(Plot plot, std::string_view label, double value);
Points zip_points(const std::vector<double> &xs, const std::vector<double> &ys);
Points index_points(const std::vector<double> &xs);

// One to three panels one under the other below the title and legend; nothing when a panel has no
// point or no usable x range.
std::optional<PlotBody> render_plots(std::string_view title, const std::vector<LegendEntry> &legend,
                                     const std::vector<Plot> &plots);
// The wrapped legend; the first row's baseline is y 40.
void legend_keys(std::string &body, const std::vector<LegendEntry> &entries, double height);
// The column legend from x 330, rows 18 px apart from y0.
void legend_rows(std::string &body, const std::vector<LegendRow> &rows, double y0);

// The index of the value nearest to v, by ratio when log_scale; on a tie the earlier one. A chart with
// four colours swaps its nearest usual curve for the user's own this way.
std::size_t nearest_index(const std::vector<double> &values, double v, bool log_scale);

std::string escape_xml(std::string_view text);
std::string ellipsize(std::string_view text, std::size_t max_chars);
// "[1, 2, 3]", or "[1, 2, 3, ..., 10] (10 values)" past eight values.
std::string list_text(const std::vector<double> &values);
// A JSON array of the values; non-finite values become null.
quvo::Json json_number_list(const std::vector<double> &values);

// ---- Axes, ticks and curve drawing ----

// The most points a polyline, and the most stems or dots a series, draws; longer series are thinned
// keeping their extremes.
inline constexpr std::size_t kMaxLinePoints = 1024;
inline constexpr std::size_t kMaxStemPoints = 512;
// Of each of max_points / 2 runs of neighbours the lowest and the highest point in their order, with the
// first and last points: a long series stays small and keeps its peaks and its range.
Points thinned(const Points &points, std::size_t max_points);

struct AxisScale {
    double lo = 0.0;
    double hi = 1.0;
    double px_lo = 0.0;
    double px_hi = 1.0;
    bool integer = false;
    double map(double v) const { return px_lo + (v - lo) / (hi - lo) * (px_hi - px_lo); }
};

// Where a label lies on the canvas.
struct LabelBox {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

// One panel under construction.
struct PlotFrame {
    std::string body;
    std::vector<LabelBox> labels; // the labels drawn inside the panel so far
    double y_ticks_left = 96.0;   // where the widest vertical tick label begins
    std::string y_scale;          // a power of ten taken out of the vertical tick labels ("×1e8")
    std::string clip_id;
    AxisScale x;
    AxisScale y; // px_lo is the bottom
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
    double height = 0.0;
};

// A single empty panel with its header (title and legend) for builders that draw their own content.
struct ChartFrame {
    PlotFrame frame;
    std::string header;
};

ChartFrame chart_frame(std::string_view title, const std::vector<LegendEntry> &legend, double x_lo,
                       double x_hi, double y_lo, double y_hi);
PlotFrame axis_frame(bool integer_x, double x_lo, double x_hi, double y_lo, double y_hi, double left,
                     double right, double top, double bottom, double height);
std::vector<double> tick_values(const AxisScale &axis);
std::vector<double> nice_ticks(double lo, double hi, int n);
std::pair<double, double> finite_range(const std::vector<double> &values, bool include_zero);
void place_text(std::string &body, std::string_view anchor, std::string_view cls, std::string_view text,
                double x, double y, double height);
// The label at the first of the heights inside the panel where it meets no label drawn before; false when
// none is free.
bool place_label(PlotFrame &frame, std::string_view anchor, std::string_view cls, std::string_view text,
                 double x, const std::vector<double> &heights);
void axis_title(PlotFrame &frame, std::string_view x_title, std::string_view y_title);
void polyline_path(PlotFrame &frame, const Points &points, std::string_view cls, std::string_view extra);
void point_markers(PlotFrame &frame, const Points &points, unsigned style, double radius);
void stems_path(PlotFrame &frame, const Points &points, unsigned style, double offset);
void staircase_path(PlotFrame &frame, const Points &points, unsigned style);
void draw_marker(PlotFrame &frame, std::string_view label, double x, double y);
void ref_hline_right(PlotFrame &frame, std::string_view label, double value);
void ref_hline_left(PlotFrame &frame, std::string_view label, double value);
void ref_vline(PlotFrame &frame, std::string_view label, int row, double value);

// ---- Complex plane ----

struct PoleZeroSet {
    std::string label;
    Points poles; // (re, im)
    Points zeros;
    unsigned style = 0;
};

// The z-plane with the unit circle, rings for zeros, crosses for poles and a legend column; height 340.
PlotBody pole_zero_plot(std::string_view title, const std::vector<PoleZeroSet> &sets,
                        const std::vector<LegendRow> &extra_rows);
// A square frame over ±extent with dashed axes through 0 and, when asked, the unit circle.
PlotFrame unit_circle_axes(bool show_circle, double extent);
std::optional<Point> complex_point(const quvo::Json &value);
std::optional<Points> read_complex_list(const std::vector<quvo::OutputValue> &outputs, std::string_view name);
// "0.5 + 0.5j, 0.5 - 0.5j, 2", at most four points then " (+n more)".
std::string complex_list_text(const Points &points);
// The prefix and as many whole points as fit in max_chars (conjugate pairs written "a ± bj"), then how
// many were left out; no number is ever cut.
std::string complex_list_fit(std::string_view prefix, const Points &points, std::size_t max_chars);
// The prefix and list_text of the values within max_chars: fewer values are written out before the
// count, down to the count alone; no number is ever cut.
std::string list_fit(std::string_view prefix, const std::vector<double> &values, std::size_t max_chars);

} // namespace sigproc
