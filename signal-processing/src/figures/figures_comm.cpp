// The communications figure dispatcher: which ids draw which slots, in order.
#include "figures/figures_comm.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace sigproc {

namespace {

using Slot = std::optional<quvo::Figure>;
using SlotFn = Slot (*)(const quvo::FigureContext &);

// Binds the curves and texts so that the function fits the table's one-argument signature. The
// first string of each curve is looked up in the answer; the second is only its legend name.
Slot bpsk_figure(const quvo::FigureContext &ctx) {
    const ErrorCurve curves[2] = {{"ber", "coherent BPSK"}, {"ber_bfsk", "coherent BFSK"}};
    return ber_figure(ctx, curves, "Bit error rate: BPSK and coherent BFSK", "Bit error probability");
}

Slot qpsk_figure(const quvo::FigureContext &ctx) {
    const ErrorCurve curves[2] = {{"ber", "bit error rate"}, {"ser", "symbol error rate"}};
    return ber_figure(ctx, curves, "QPSK bit and symbol error rates", "Error probability");
}

// The arguments run x input, x spacing, y input, y spacing, then the output to plot. Swapping a
// name without its spacing would sweep the wrong kind of grid.
Slot path_loss_field(const quvo::FigureContext &ctx) {
    return field_figure(ctx, "d", GridKind::Decade, "f", GridKind::Decade, "loss_db",
                        "Free-space path loss over distance and frequency");
}

// The point count moves by powers of two and the sampling rate over a plain span, so the two axes
// are spaced independently.
Slot resolution_field(const quvo::FigureContext &ctx) {
    return field_figure(ctx, "N", GridKind::PowerOfTwo, "fs", GridKind::Span, "df",
                        "Frequency resolution over the number of points and the sampling rate");
}

Slot doppler_field(const quvo::FigureContext &ctx) {
    return field_figure(ctx, "v", GridKind::Span, "f", GridKind::Span, "fd",
                        "Doppler shift of a radar echo over speed and frequency");
}

Slot capacity_field(const quvo::FigureContext &ctx) {
    return field_figure(ctx, "B", GridKind::Span, "snr_db", GridKind::Decibel, "C",
                        "Shannon capacity over bandwidth and signal-to-noise ratio");
}

Slot snr_field(const quvo::FigureContext &ctx) {
    return field_figure(ctx, "Ps", GridKind::Decade, "Pn", GridKind::Decade, "snr_db",
                        "Signal-to-noise ratio over signal and noise powers");
}

// One dispatch entry. The slot functions share a single signature so that plain function pointers
// can stand in a constexpr table.
struct Row {
    std::string_view id;
    // Must not be null: comm_figures calls it without a test.
    SlotFn first;
    // Null when the id has a single figure.
    SlotFn second;
};

// Every id drawn here with its slots in order; only whole, case-sensitive ids match.
constexpr Row kRows[] = {
    {"alias_frequency", alias_figure, nullptr},
    {"am_modulation_index", am_wave_figure, nullptr},
    {"am_power", am_spectrum_figure, am_efficiency_figure},
    {"analytic_envelope", envelope_figure, nullptr},
    {"bin_frequency", bin_frequency_figure, nullptr},
    {"bpsk_ber", bpsk_figure, nullptr},
    {"butterworth_magnitude", butterworth_response_figure, nullptr},
    {"butterworth_order_analog", butterworth_order_figure, nullptr},
    {"butterworth_order_digital", butterworth_digital_order_figure, nullptr},
    {"chebyshev1_order_analog", chebyshev_order_figure, nullptr},
    {"coax_impedance", coax_section_figure, nullptr},
    {"dbm_power_sum", dbm_sum_figure, nullptr},
    {"exponential_pulse_spectrum", exponential_pulse_figure, nullptr},
    {"fm_spectrum", fm_spectrum_figure, nullptr},
    {"fourier_series_harmonic", harmonics_figure, nullptr},
    {"free_space_path_loss", path_loss_field, nullptr},
    {"frequency_resolution", resolution_field, nullptr},
    {"friis_received_power", link_budget_figure, nullptr},
    {"mpsk_symbol_error", mpsk_figure, nullptr},
    {"mqam_symbol_error", mqam_figure, nullptr},
    {"noise_figure_cascade", noise_cascade_figure, nullptr},
    {"noncoherent_ber", noncoherent_ber_figure, nullptr},
    {"periodogram", periodogram_figure, nullptr},
    {"qpsk_error_rates", qpsk_figure, nullptr},
    {"radar_doppler", doppler_field, nullptr},
    {"rect_pulse_spectrum", rect_pulse_figure, nullptr},
    {"shannon_capacity", capacity_field, nullptr},
    {"sine_rms", sine_wave_figure, nullptr},
    {"snr_from_powers", snr_field, nullptr},
    {"thd", thd_figure, nullptr},
};

} // namespace

// Folds a missing value and a NaN or infinite one into the same empty result, so a caller needs
// one test before drawing.
std::optional<double> finite_value(const quvo::Answer &ans, std::string_view name) {
    std::optional<double> v = quvo::answer_value(ans, name);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

// Unlike finite_value, this does not test for finiteness; a caller that needs a finite number has
// to check it.
std::optional<double> si(const quvo::FigureContext &ctx, std::string_view name) {
    return quvo::si_value(ctx.answer.si, name);
}

// An empty vector means the id is not in the table, while an empty element means the id is known
// but that figure could not be drawn. Callers must keep the two cases apart.
std::vector<std::optional<quvo::Figure>> comm_figures(const quvo::FigureContext &ctx) {
    std::vector<Slot> slots;
    // A linear search in which the first match wins, so a second row with the same id would never
    // be reached.
    auto row =
        std::find_if(std::begin(kRows), std::end(kRows), [&](const Row &r) { return r.id == ctx.key; });
    if (row == std::end(kRows))
        return slots;
    // The slot is pushed even when it is empty, so positions stay fixed: for am_power the spectrum
    // is element 0 and the efficiency curve element 1, whether or not the spectrum could be drawn.
    slots.push_back(row->first(ctx));
    if (row->second)
        slots.push_back(row->second(ctx));
    return slots;
}

} // namespace sigproc
