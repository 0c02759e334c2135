// The dispatch table of the pack's procedures and the self-checking wrapper every call goes through.
#pragma once

#include <quvo/model.hpp>
#include <quvo/value.hpp>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace sigproc {

using quvo::PyResult;
using quvo::Value;

// A procedure body: its parameters positionally, in the order of its dispatch row; a Dict of outputs
// in the order they are reported, or an error (kind Value: a message for the user).
using ProcedureBody = PyResult (*)(std::span<const Value> args);

// The declared type of a parameter, as the model document gives it.
enum class ParamType : std::uint8_t { Number, Integer, Vector, Choice };

// What an absent parameter receives: nothing (it is required), or a fresh default value.
enum class ParamDefault : std::uint8_t { Required, None, Float, Int, Str };

struct ParamSpec {
    std::string_view symbol;
    ParamType type = ParamType::Number;
    ParamDefault fallback = ParamDefault::Required;
    double number = 0.0;        // the Float or Int default
    std::string_view text;      // the Str default

    bool required() const noexcept { return fallback == ParamDefault::Required; }
    // A fresh default value; only for an optional parameter.
    Value default_value() const;
};

inline constexpr std::size_t kMaxParams = 5;

// One capability id bound to its parameters and its body (null while the body is not built).
struct ProcedureRow {
    std::string_view key;
    std::array<ParamSpec, kMaxParams> param_slots{};
    std::uint8_t param_count = 0;
    ProcedureBody body = nullptr;

    std::span<const ParamSpec> params() const noexcept { return {param_slots.data(), param_count}; }
};

// Every row, sorted by capability id.
std::span<const ProcedureRow> dispatch_table();
// The row of an id, matched byte for byte; null when no row holds it.
const ProcedureRow* find_procedure(std::string_view key);

// Work steps one run of a body may take (the runtime counts arithmetic and comparisons): the
// slowest procedure input within the declared bounds that ends in about a second stays below it.
inline constexpr std::uint64_t kProcedureWorkBudget = 200'000'000;
// Runs a body with this thread's work limit at most kProcedureWorkBudget steps ahead; a run that
// reaches it fails with the runtime's work-limit error.
PyResult run_body(ProcedureBody body, std::span<const Value> args);

// The body's first result made into the engine's answer: an input error, a declined call, or the
// outputs with the residual of a second run on inputs re-read from the coerced ones.
quvo::ProcedureResult run_checked(const ProcedureRow& row, PyResult first, const quvo::ProcedureInputs& inputs);
// Whether a result holds a NaN anywhere: from finite inputs only values that left the double range
// (inf - inf, 0 * inf) make one, and a NaN would never pass the residual check.
bool holds_nan(const Value& v, int depth = 0);
// The largest distance between the outputs of the first run and those of the second.
PyResult check_residual(const Value& first, const Value& second);
// Relative distance of two output values: 0 for equal ones, +infinity for incomparable ones.
PyResult value_distance(const Value& a, const Value& b);

// ---- Procedure bodies ----
// Decibels and levels.
PyResult watts_to_dbm(std::span<const Value> args);
PyResult snr_from_powers(std::span<const Value> args);
PyResult power_ratio_to_db(std::span<const Value> args);
PyResult dbm_to_watts(std::span<const Value> args);
PyResult dbm_power_sum(std::span<const Value> args);
PyResult db_to_power_ratio(std::span<const Value> args);
PyResult db_to_amplitude_ratio(std::span<const Value> args);
PyResult amplitude_ratio_to_db(std::span<const Value> args);
// DFT spectrum and single bin.
PyResult dft_spectrum(std::span<const Value> args);
PyResult dft_bin(std::span<const Value> args);
// Difference-equation filtering.
PyResult step_response(std::span<const Value> args);
PyResult impulse_response(std::span<const Value> args);
PyResult iir_filter_output(std::span<const Value> args);
PyResult fir_filter_output(std::span<const Value> args);
PyResult moving_average(std::span<const Value> args);
// Frequency response on the unit circle.
PyResult frequency_response(std::span<const Value> args);
PyResult group_delay(std::span<const Value> args);
PyResult dc_gain(std::span<const Value> args);
// Poles, zeros and stability.
PyResult poles_zeros(std::span<const Value> args);
PyResult second_order_poles(std::span<const Value> args);
// Filter orders and the Butterworth magnitude and design.
PyResult butterworth_order_analog(std::span<const Value> args);
PyResult chebyshev1_order_analog(std::span<const Value> args);
PyResult butterworth_order_digital(std::span<const Value> args);
PyResult butterworth_magnitude(std::span<const Value> args);
PyResult butterworth_design(std::span<const Value> args);
// Notch and first-order RC designs.
PyResult notch_filter_design(std::span<const Value> args);
PyResult bilinear_rc_lowpass(std::span<const Value> args);
// Window functions and the windowed-sinc FIR design.
PyResult window_coefficients(std::span<const Value> args);
PyResult window_mainlobe_width(std::span<const Value> args);
PyResult fir_window_design(std::span<const Value> args);
// Haar wavelets.
PyResult haar_dwt(std::span<const Value> args);
PyResult haar_idwt(std::span<const Value> args);
// Periodogram and inverse DFT.
PyResult periodogram(std::span<const Value> args);
PyResult inverse_dft(std::span<const Value> args);
// Convolution, correlation and signal statistics.
PyResult linear_convolution(std::span<const Value> args);
PyResult signal_statistics(std::span<const Value> args);
PyResult cross_correlation(std::span<const Value> args);
PyResult circular_convolution(std::span<const Value> args);
// Sampling, period and sinusoid relations, bin and alias frequencies.
PyResult nyquist_rate(std::span<const Value> args);
PyResult period_from_frequency(std::span<const Value> args);
PyResult frequency_from_period(std::span<const Value> args);
PyResult frequency_resolution(std::span<const Value> args);
PyResult sine_rms(std::span<const Value> args);
PyResult bin_frequency(std::span<const Value> args);
PyResult alias_frequency(std::span<const Value> args);
// Pulse spectra, waveform harmonics and harmonic distortion.
PyResult rect_pulse_spectrum(std::span<const Value> args);
PyResult thd(std::span<const Value> args);
PyResult fourier_series_harmonic(std::span<const Value> args);
PyResult exponential_pulse_spectrum(std::span<const Value> args);
// Analytic envelope.
PyResult analytic_envelope(std::span<const Value> args);

}  // namespace sigproc
