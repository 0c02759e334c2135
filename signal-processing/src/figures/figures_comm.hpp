// The communications figures of the pack, reached for every id the pack's own dispatcher does not draw.
#pragma once

#include <quvo/figures.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sigproc {

// The axis kind of a two-input field figure.
enum class GridKind { Span = 0, Decade = 1, Decibel = 2, PowerOfTwo = 3 };

// One curve of the error-rate builder: the answer value it plots and its legend name.
struct ErrorCurve {
    std::string output;
    std::string label;
};

// An answer value, empty when absent or not finite.
std::optional<double> finite_value(const quvo::Answer &ans, std::string_view name);
// The SI value of an input or output of the answer being drawn.
std::optional<double> si(const quvo::FigureContext &ctx, std::string_view name);

// The ordered figure slots of a communications capability; empty for an id it does not draw. A slot
// is empty when its figure cannot be drawn.
std::vector<std::optional<quvo::Figure>> comm_figures(const quvo::FigureContext &ctx);

// ---- Error rates ----

// The Eb/N0 grid around the user's value e: at least 0..14 dB, 2 dB either side, `per_db` values per
// dB, at most 121 values.
std::vector<double> ebn0_grid(double e, double per_db);
std::optional<quvo::Figure> ber_figure(const quvo::FigureContext &ctx, const ErrorCurve (&curves)[2],
                                       std::string_view title, std::string_view y_label);
std::optional<quvo::Figure> noncoherent_ber_figure(const quvo::FigureContext &ctx);
std::optional<quvo::Figure> mpsk_figure(const quvo::FigureContext &ctx);
std::optional<quvo::Figure> mqam_figure(const quvo::FigureContext &ctx);

// ---- Builders of the other families ----

// The values of one axis of a field figure and whether that axis is logarithmic.
struct FieldGrid {
    std::vector<double> values;
    bool log = false;
};

// n values around the user's value x as the axis kind spaces them (a power-of-two axis always has 13).
FieldGrid sweep_grid(GridKind kind, std::size_t n, double x);
// "symbol (unit)" from the input's quantity kind; the bare symbol when there is no unit to show.
std::string field_axis_title(const quvo::FigureContext &ctx, std::string_view name);
std::optional<quvo::Figure> field_figure(const quvo::FigureContext &ctx, std::string_view x_name,
                                         GridKind x_kind, std::string_view y_name, GridKind y_kind,
                                         std::string_view output, std::string_view title);
std::optional<quvo::Figure> thd_figure(const quvo::FigureContext &ctx);
std::optional<quvo::Figure> dbm_sum_figure(const quvo::FigureContext &ctx);
std::optional<quvo::Figure> am_spectrum_figure(const quvo::FigureContext &ctx);
std::optional<quvo::Figure> am_efficiency_figure(const quvo::FigureContext &ctx);
std::optional<quvo::Figure> am_wave_figure(const quvo::FigureContext &ctx);
std::optional<quvo::Figure> alias_figure(const quvo::FigureContext &ctx);
std::optional<quvo::Figure> bin_frequency_figure(const quvo::FigureContext &ctx);
std::optional<quvo::Figure> butterworth_response_figure(const quvo::FigureContext &ctx);
std::optional<quvo::Figure> envelope_figure(const quvo::FigureContext &ctx);
// ---- Filter orders, pulse and line spectra, waves, links and lines ----

// (scale, unit text) of a frequency axis whose largest magnitude is r; Hz below 10 kHz.
std::pair<double, std::string> frequency_unit(double r);
// A vertical reference line at a value in the caller's x unit, with its label.
struct OrderRefLine {
    double value = 0.0;
    std::string label;
};
// The order staircases of the filter-order figures with the user's design marked; x values, the marker
// x and the reference value are divided by scale before drawing.
std::optional<quvo::Figure> filter_order_figure(const quvo::FigureContext &ctx, std::string_view title,
                                                std::string_view caption,
                                                std::vector<quvo::PlotSeries> curves,
                                                std::string_view x_title, std::string_view heading,
                                                double marker_x, double marker_order, double scale,
                                                const std::optional<OrderRefLine> &ref);
std::optional<quvo::Figure> butterworth_order_figure(const quvo::FigureContext &ctx);
std::optional<quvo::Figure> butterworth_digital_order_figure(const quvo::FigureContext &ctx);
std::optional<quvo::Figure> chebyshev_order_figure(const quvo::FigureContext &ctx);
std::optional<quvo::Figure> exponential_pulse_figure(const quvo::FigureContext &ctx);
std::optional<quvo::Figure> rect_pulse_figure(const quvo::FigureContext &ctx);
// Line pairs of the FM spectrum: min(30, max(6, ceil(beta) + 4)), saturating; 6 for a NaN beta.
std::int64_t fm_line_pairs(double beta);
std::optional<quvo::Figure> fm_spectrum_figure(const quvo::FigureContext &ctx);
std::optional<quvo::Figure> periodogram_figure(const quvo::FigureContext &ctx);
std::optional<quvo::Figure> harmonics_figure(const quvo::FigureContext &ctx);
std::optional<quvo::Figure> sine_wave_figure(const quvo::FigureContext &ctx);
std::optional<quvo::Figure> link_budget_figure(const quvo::FigureContext &ctx);
std::optional<quvo::Figure> noise_cascade_figure(const quvo::FigureContext &ctx);
std::optional<quvo::Figure> coax_section_figure(const quvo::FigureContext &ctx);

} // namespace sigproc
