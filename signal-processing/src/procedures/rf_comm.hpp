// Procedures of lines and reflection, antennas and links, noise, radar and communications, with the
// steps they share.
#pragma once

#include <quvo/value.hpp>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>

namespace sigproc {

using quvo::PyResult;
using quvo::Value;

// ---- Procedure bodies ----
// Reflection and standing waves.
PyResult vswr_from_reflection(std::span<const Value> args);
PyResult reflection_from_vswr(std::span<const Value> args);
PyResult reflection_coefficient(std::span<const Value> args);
// Line impedance and coaxial lines.
PyResult input_impedance(std::span<const Value> args);
PyResult quarter_wave_transformer(std::span<const Value> args);
PyResult coax_impedance(std::span<const Value> args);
// Antennas and free-space links.
PyResult dish_antenna_gain(std::span<const Value> args);
PyResult free_space_path_loss(std::span<const Value> args);
PyResult friis_received_power(std::span<const Value> args);
// Noise figure of cascaded stages.
PyResult noise_figure_cascade(std::span<const Value> args);
// Radar.
PyResult radar_received_power(std::span<const Value> args);
PyResult radar_max_range(std::span<const Value> args);
PyResult radar_doppler(std::span<const Value> args);
// Digital communication error rates.
PyResult bpsk_ber(std::span<const Value> args);
PyResult qpsk_error_rates(std::span<const Value> args);
PyResult noncoherent_ber(std::span<const Value> args);
PyResult mqam_symbol_error(std::span<const Value> args);
PyResult mpsk_symbol_error(std::span<const Value> args);
// Analog modulation.
PyResult am_modulation_index(std::span<const Value> args);
PyResult am_power(std::span<const Value> args);
PyResult fm_spectrum(std::span<const Value> args);
// Channel capacity.
PyResult shannon_capacity(std::span<const Value> args);
PyResult shannon_min_snr(std::span<const Value> args);
// Quantization noise of an ideal converter.
PyResult quantization_snr(std::span<const Value> args);

// ---- Shared steps ----
// A validated load on a line: its complex reflection coefficient and the characteristic impedance.
struct LineLoad {
    Value gamma;
    Value z0;
};
quvo::PyResultOf<LineLoad> line_load_inputs(const Value &RL, const Value &XL, const Value &Z0);
// The free-space loss ratio (4 pi d f / c)^2.
PyResult free_space_factor(const Value &distance, const Value &frequency);
// Q(x) = erfc(x / sqrt 2) / 2, the Gaussian tail.
PyResult q_function(const Value &x);
// J_order(x) as a Float, evaluated at 30 working digits.
PyResult bessel_jn(const Value &order, const Value &x);

namespace rf {

// A result Dict with its keys in the given order.
Value outputs(std::initializer_list<std::pair<std::string_view, Value>> entries);

// The refusal of inputs whose results leave the double range part way through: an Overflow, which
// the self-check reports as inputs outside the range of the calculation.
quvo::PyError out_of_range();
// Refuses a Float that is infinite or NaN: from finite inputs, only an intermediate that left the
// double range makes one.
quvo::PyResultOf<void> require_in_range(const Value &v);

// Holds this thread's multiprecision working precision and writes it back on every way out.
class PrecisionGuard {
public:
    PrecisionGuard() noexcept;
    ~PrecisionGuard();
    PrecisionGuard(const PrecisionGuard &) = delete;
    PrecisionGuard &operator=(const PrecisionGuard &) = delete;
    // Writes the saved precision back now; later calls and the destructor do nothing.
    void restore() noexcept;

private:
    std::uint64_t saved_;
    bool restored_ = false;
};

} // namespace rf

} // namespace sigproc
