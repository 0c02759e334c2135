// The pack's own figures: the dispatcher by capability id, its shared readers and texts, the filter
// probes and sweeps, and every figure builder.
#pragma once

#include "figures/figures_kit.hpp"

#include <quvo/figures.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sigproc {

using Slot = std::optional<quvo::Figure>;

// The figures of a solved answer, chosen by the capability id; ids it does not draw go to comm_figures.
std::vector<quvo::Figure> pack_figures(const quvo::FigureContext &ctx);

// ---- Readers and texts shared by the figures ----

// A whole-number input: integers as they are, numbers truncated and saturated, booleans 0 or 1.
std::optional<std::int64_t> whole_input(const quvo::FigureContext &ctx, std::string_view name);
// The first output of that name, or null.
const quvo::Json *output_json(const std::vector<quvo::OutputValue> &outputs, std::string_view name);
// One number list per element of an array of arrays, keeping the finite numbers.
std::optional<std::vector<std::vector<double>>> json_number_lists(const quvo::Json &value);
// Each coefficient at the centre of the N / len(c) samples it spans.
std::optional<Points> haar_positions(std::size_t n, const std::vector<double> &c);

struct BinRecord {
    std::int64_t bin = 0;
    double re = 0.0;
    double im = 0.0;
};
std::vector<std::string> bin_value_labels(const std::vector<BinRecord> &bins);
std::optional<std::string> stability_text(const std::optional<std::string> &given,
                                          const std::vector<quvo::OutputValue> &outputs);
std::optional<double> probe_magnitude_db(std::optional<quvo::Answer> answer);
std::string db_at_fc_label(double db);
std::string db_suffix_label(double db);
// "-" for a negative value, else "+".
std::string sign_text(double v);
std::string hz(double v);

// ---- Probes, sweeps and phasor arrows ----

std::optional<quvo::Answer> probe_frequency_response(const quvo::FigureContext &ctx,
                                                     const std::vector<double> &b,
                                                     const std::vector<double> &a, double f, double fs);
double magnitude_db_or_floor(std::optional<quvo::Answer> answer);

struct GainPhase {
    Points gain;  // NaN gain where below the threshold or missing
    Points phase; // unwrapped
};
GainPhase gain_phase_sweep(const quvo::FigureContext &ctx, const std::vector<double> &b,
                           const std::vector<double> &a, double fs, double threshold_db,
                           const std::vector<double> &freqs);
void unwrap_phase(Points &points);
std::optional<Point> nearest_point(const Points &points, double x);

using WindowDesigns = std::vector<std::pair<std::string, std::vector<double>>>;
// The frequencies 0 to fs/2 a FIR response is drawn at: four per tap (sidelobes lie about fs/N apart, so
// about eight per sidelobe), at least 41 and at most 2049.
inline constexpr std::size_t kMinResponsePoints = 41;
inline constexpr std::size_t kMaxResponsePoints = 2049;
std::vector<double> response_grid(std::int64_t taps, double fs);
// Gain in dB of the taps at each frequency, below the floor a gap (NaN).
Points tap_gain_db(const std::vector<double> &taps, const std::vector<double> &freqs, double fs,
                   double floor_db);
extern const char *const kWindowNames[4];
std::optional<WindowDesigns> fir_window_sweep(const quvo::FigureContext &ctx);
void phasor_arrow(PlotFrame &frame, unsigned style, double x, double y);

// ---- Builders ----

Slot convolution_figure(const quvo::FigureContext &ctx, bool circular);
Slot window_shapes_figure(const quvo::FigureContext &ctx);
Slot fir_taps_figure(const quvo::FigureContext &ctx);

Slot dft_bin_figure(const quvo::FigureContext &ctx);
Slot dft_spectrum_figure(const quvo::FigureContext &ctx);
Slot dft_signal_figure(const quvo::FigureContext &ctx);
Slot inverse_dft_figure(const quvo::FigureContext &ctx);

Slot fir_output_figure(const quvo::FigureContext &ctx);
Slot fir_signal_figure(const quvo::FigureContext &ctx);
Slot iir_output_figure(const quvo::FigureContext &ctx);
Slot moving_average_figure(const quvo::FigureContext &ctx);

Slot impulse_response_figure(const quvo::FigureContext &ctx);
Slot step_response_figure(const quvo::FigureContext &ctx);

Slot signal_statistics_figure(const quvo::FigureContext &ctx);
Slot cross_correlation_figure(const quvo::FigureContext &ctx);

Slot haar_dwt_figure(const quvo::FigureContext &ctx);
Slot haar_idwt_figure(const quvo::FigureContext &ctx);

Slot notch_poles_figure(const quvo::FigureContext &ctx);
Slot notch_response_figure(const quvo::FigureContext &ctx);
Slot reflection_figure(const quvo::FigureContext &ctx);

Slot dc_gain_figure(const quvo::FigureContext &ctx);
Slot group_delay_figure(const quvo::FigureContext &ctx);
Slot frequency_response_figure(const quvo::FigureContext &ctx);
Slot bilinear_rc_figure(const quvo::FigureContext &ctx);
Slot butterworth_design_figure(const quvo::FigureContext &ctx);

Slot pole_zero_figure(const quvo::FigureContext &ctx);
Slot resonator_pole_zero_figure(const quvo::FigureContext &ctx);
Slot second_order_poles_figure(const quvo::FigureContext &ctx);

Slot fir_window_choice_figure(const quvo::FigureContext &ctx);
Slot impulse_step_figure(const quvo::FigureContext &ctx);

} // namespace sigproc
