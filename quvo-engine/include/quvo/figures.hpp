// The figure interface for packs: figure records, the figure context with its nested solves, quantity
// texts, the SVG document with its stylesheet, and the plot kit.
#pragma once

#include <quvo/model.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quvo {

// ---- Figure records ----

// One finished figure as the figures reply carries it.
struct Figure {
    std::string slug;
    std::string kind;
    std::string title;
    std::string svg;
    std::string caption;
};

struct SampleBudget; // the request's evaluation budget (engine-internal)

// What a pack's figure builder receives; builders hold it by const reference, so the nested-solve
// count is a mutable cell.
struct FigureContext {
    const PackModel &model;
    std::string key;
    NamedInputs inputs;
    Answer answer;
    std::optional<std::string> target;
    mutable std::uint64_t used = 0;
    std::uint64_t limit = 400;
    // The request's budget, whose steps and time nested solves share; none means only the count limits.
    SampleBudget *budget = nullptr;
};

using NumberPairs = std::vector<std::pair<std::string, double>>;

// ---- Nested solves and reading values ----

// The context's capability with some inputs replaced (or appended); only a SOLVED answer comes back.
std::optional<Answer> solve_nested(const FigureContext &ctx, const NamedInputs &overrides);
// Another capability of the model with exactly the given inputs and no target.
std::optional<Answer> solve_other(const FigureContext &ctx, std::string_view key, const NamedInputs &inputs);
// solve_nested with one or two numeric overrides; a non-finite number solves and counts nothing.
std::optional<Answer> solve_with_numbers(const FigureContext &ctx, const NumberPairs &pairs);

std::optional<double> answer_value(const Answer &answer, std::string_view name);
// <signal.h> names a siginfo_t member si_value through a macro; files that include it first, or
// after this header, #undef it to call this function.
#ifdef si_value
#undef si_value
#endif
std::optional<double> si_value(const std::vector<SiEntry> &entries, std::string_view name);
std::optional<CoercedValue> coerced_input(const FigureContext &ctx, std::string_view name);
std::optional<std::string> input_text(const FigureContext &ctx, std::string_view name);
std::optional<std::vector<double>> input_numbers(const FigureContext &ctx, std::string_view name);
std::optional<std::string> input_display(const InputValue &value);
// " Your inputs: a = 1, b = x." of the first 8 inputs; empty without inputs.
std::string describe_inputs(const NamedInputs &inputs);
NamedInputs clone_inputs(const NamedInputs &inputs);
InputValue clone_input_value(const InputValue &value);

// ---- Procedure figures and quantities ----

// A drawn body finished as a pack figure: ids from the key and kind, the SI sentence, the inputs.
Figure procedure_figure(const FigureContext &ctx, std::string_view kind, std::string_view title,
                        double height, std::string_view caption, std::string_view body);
// (x, output) for each position where a nested solve with input = x answers the output.
std::vector<std::pair<double, double>> sweep_output(const FigureContext &ctx, std::string_view input,
                                                    const std::vector<double> &positions,
                                                    std::string_view output, const NumberPairs &fixed);
// A number with its unit and an SI prefix ("4.7 kΩ"), 4 significant digits unless given; a prefix only
// within pico to tera; "?" for a non-finite value.
std::string format_quantity(std::string_view unit, double v);
std::string format_quantity(std::string_view unit, double v, unsigned sig);
// A number in a figure text: `sig` significant digits, but never a rounded whole number (a count keeps
// its digits; below 1e7 no e-notation), and never "-0".
std::string figure_number(double v, unsigned sig = 4);
std::optional<std::vector<double>> output_numbers(const std::vector<OutputValue> &values,
                                                  std::string_view name);
std::optional<std::string> output_text(const std::vector<OutputValue> &values, std::string_view name);

// ---- SVG document ----

// The one stylesheet every figure document carries.
extern const std::string_view STYLESHEET;

// The complete document of a body: width 520, the stylesheet, title and description, "CLIPID" made unique.
std::string svg_document(std::string_view id, std::string_view title, std::string_view desc,
                         std::string_view body, double height);
// Text safe inside elements and double-quoted attributes; characters XML forbids become U+FFFD.
std::string xml_escape(std::string_view text);
// At most n characters: longer texts keep n - 3 characters, trailing white space removed, then "...".
std::string truncate_chars(std::string_view text, std::size_t n);
// A coordinate with one correctly rounded decimal; "NaN", "inf", "-inf" for non-finite values, which
// the figure filters look for.
std::string coord_text(double v);
// The shortest text that reads back to v (font sizes and other exact attributes).
std::string shortest_text(double v);

// ---- Plot kit ----

// Maps values to pixels on a linear or logarithmic scale; no clamping.
struct PlotAxis {
    double lo = 0.0;
    double hi = 1.0;
    double px_lo = 0.0;
    double px_hi = 1.0;
    bool log = false;
    double pixel(double v) const;
};

// A text being drawn on a canvas of the given size (hand-drawn figures use 520 × 340).
struct SvgCanvas {
    std::string text;
    double width = 520.0;
    double height = 340.0;
};

// Grid lines with tick labels, the frame, the axis titles and the plot title, appended to out.
void plot_frame(std::string &out, const std::optional<PlotAxis> &x_axis,
                const std::optional<PlotAxis> &y_axis, std::string_view x_title, std::string_view y_title,
                std::string_view title);
// One text element kept inside the canvas.
void tag_label(SvgCanvas &canvas, std::string_view anchor, std::string_view cls, std::string_view text,
               double x, double y);
// A leader arrow from (170, y0) to (x1, y1).
void path_element(SvgCanvas &canvas, double y0, double x1, double y1);

// One group of bars per category; entry i of values belongs to category i.
struct BarSeries {
    std::string name;
    std::vector<std::optional<double>> values;
};

// Grouped bars; empty when there is no category or no present value.
std::string bar_chart(const std::vector<std::string> &categories, const std::vector<BarSeries> &series,
                      const std::vector<std::size_t> &highlights, std::string_view x_title,
                      std::string_view y_title, std::string_view title);

// A named series of (x, y) points; non-finite points are not drawn.
struct PlotSeries {
    std::string name;
    std::vector<std::pair<double, double>> points;
};

// The user's point on a plot.
struct PlotMarker {
    double x = 0.0;
    double y = 0.0;
};

// A line chart over the data's own horizontal range; empty when no finite x exists.
std::string line_plot(const std::vector<PlotSeries> &series, std::string_view x_title,
                      std::string_view y_title, std::string_view title,
                      const std::optional<PlotMarker> &marker, std::string_view marker_label, bool log_x,
                      bool linear_y);
// Whether line_plot gives these values a logarithmic vertical axis (so a caption can say which).
bool log_value_axis(const std::vector<PlotSeries> &series, const std::optional<PlotMarker> &marker,
                    bool linear_y);
// One series of bars with one category highlighted.
std::string bar_plot(const std::vector<std::string> &categories, const std::vector<double> &values,
                     std::size_t highlight, std::string_view x_title, std::string_view y_title,
                     std::string_view title);
// n sample positions from a to b (2 when n < 3), geometric when logarithmic and both ends are positive.
std::vector<double> sweep(std::size_t n, bool logarithmic, double a, double b);

struct StackedBody {
    std::string body;
    double height = 680.0;
};
// Two plot bodies one above the other, each with its own clip path.
StackedBody stack_panels(std::string_view upper, std::string_view lower);
// "f_alias = 1.234 kHz".
std::string alias_label(double f);

} // namespace quvo
