// The dispatch table of the pack's 74 procedures and the runner the engine calls.
#include "procedures.hpp"
#include "procedures/rf_comm.hpp"

#include <sigproc/pack.hpp>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

namespace sigproc {

namespace {

using PT = ParamType;
using PD = ParamDefault;

// The braces fill symbol, type, fallback, number and text in that order. For a Required parameter
// the last two are placeholders: default_value returns none for it without reading either.
constexpr ParamSpec number(std::string_view s) { return {s, PT::Number, PD::Required, 0.0, {}}; }
constexpr ParamSpec integer(std::string_view s) { return {s, PT::Integer, PD::Required, 0.0, {}}; }
constexpr ParamSpec vector(std::string_view s) { return {s, PT::Vector, PD::Required, 0.0, {}}; }
constexpr ParamSpec choice(std::string_view s) { return {s, PT::Choice, PD::Required, 0.0, {}}; }

// Optional parameters and what they receive when absent.
constexpr ParamSpec or_none(ParamSpec p) { return p.fallback = PD::None, p; }
// The spec comes in by value, so the comma expression changes the local copy and then returns it.
// For example, or_float(number("er"), 1.0) keeps the symbol and the Number type, and an absent er
// reaches coax_impedance as the Float 1.0.
constexpr ParamSpec or_float(ParamSpec p, double x) { return p.fallback = PD::Float, p.number = x, p; }
// The integer default shares the double field with float defaults and is cast back to int64 in
// default_value. That round trip is exact up to 2^53 in magnitude, so the small defaults used
// here, such as 1 for levels, come back unchanged.
constexpr ParamSpec or_int(ParamSpec p, std::int64_t i) {
    return p.fallback = PD::Int, p.number = static_cast<double>(i), p;
}
// The default goes into the text field, and default_value builds a Str from it, so an absent form
// in window_coefficients is received as "symmetric".
constexpr ParamSpec or_text(ParamSpec p, std::string_view t) { return p.fallback = PD::Str, p.text = t, p; }

// Builds one table row at compile time. The order of params is a contract with the body: arguments
// are passed as a plain span without names, in this order, by both the first run and the second
// run. Swapping two entries here would silently swap two arguments.
constexpr ProcedureRow row(std::string_view key, std::initializer_list<ParamSpec> params,
                           ProcedureBody body = nullptr) {
    ProcedureRow r{key, {}, 0, nullptr};
    // param_count is both the write position and the final length. Because kTable is constexpr, a
    // row with more parameters than there are slots fails to compile instead of writing past the
    // end.
    for (const ParamSpec& p : params) r.param_slots[r.param_count++] = p;
    r.body = body;
    return r;
}

// Rows without a body answer as an unknown id does until their procedures are built.
constexpr ProcedureRow kTable[] = {
    row("alias_frequency", {number("f"), number("fs")}, alias_frequency),
    row("am_modulation_index", {number("Vmax"), number("Vmin")}, am_modulation_index),
    row("am_power", {number("Pc"), number("m")}, am_power),
    row("amplitude_ratio_to_db", {number("ratio")}, amplitude_ratio_to_db),
    row("analytic_envelope", {vector("x")}, analytic_envelope),
    row("bilinear_rc_lowpass", {number("fc"), number("fs")}, bilinear_rc_lowpass),
    row("bin_frequency", {integer("k"), number("fs"), integer("N")}, bin_frequency),
    row("bpsk_ber", {number("ebn0_db")}, bpsk_ber),
    row("butterworth_design", {integer("N"), number("fc"), number("fs"), choice("btype")},
        butterworth_design),
    row("butterworth_magnitude", {integer("N"), number("fc"), number("f")}, butterworth_magnitude),
    row("butterworth_order_analog", {number("fp"), number("fstop"), number("Rp"), number("As")},
        butterworth_order_analog),
    row("butterworth_order_digital",
        {number("fp"), number("fstop"), number("fs"), number("Rp"), number("As")}, butterworth_order_digital),
    row("chebyshev1_order_analog", {number("fp"), number("fstop"), number("Rp"), number("As")},
        chebyshev1_order_analog),
    row("circular_convolution", {vector("x"), vector("h")}, circular_convolution),
    row("coax_impedance", {number("D"), number("d"), or_float(number("er"), 1.0)}, coax_impedance),
    row("cross_correlation", {vector("x"), vector("y")}, cross_correlation),
    row("db_to_amplitude_ratio", {number("dB")}, db_to_amplitude_ratio),
    row("db_to_power_ratio", {number("dB")}, db_to_power_ratio),
    row("dbm_power_sum", {vector("levels")}, dbm_power_sum),
    row("dbm_to_watts", {number("dBm")}, dbm_to_watts),
    row("dc_gain", {vector("b"), or_none(vector("a"))}, dc_gain),
    row("dft_bin", {vector("x"), integer("k")}, dft_bin),
    row("dft_spectrum", {vector("x")}, dft_spectrum),
    row("dish_antenna_gain", {number("D"), number("f"), number("eta")}, dish_antenna_gain),
    row("exponential_pulse_spectrum", {number("A"), number("tau"), number("f")}, exponential_pulse_spectrum),
    row("fir_filter_output", {vector("b"), vector("x")}, fir_filter_output),
    row("fir_window_design", {integer("N"), number("fc"), number("fs"), choice("window")}, fir_window_design),
    row("fm_spectrum", {number("df"), number("fm"), or_int(integer("n"), 1)}, fm_spectrum),
    row("fourier_series_harmonic", {choice("waveform"), number("A"), integer("n")}, fourier_series_harmonic),
    row("free_space_path_loss", {number("d"), number("f")}, free_space_path_loss),
    row("frequency_from_period", {number("T")}, frequency_from_period),
    row("frequency_resolution", {number("fs"), integer("N")}, frequency_resolution),
    row("frequency_response", {vector("b"), number("f"), number("fs"), or_none(vector("a"))},
        frequency_response),
    row("friis_received_power", {number("Pt"), number("Gt_db"), number("Gr_db"), number("f"), number("d")},
        friis_received_power),
    row("group_delay", {vector("b"), number("f"), number("fs"), or_none(vector("a"))}, group_delay),
    row("haar_dwt", {vector("x"), or_int(integer("levels"), 1)}, haar_dwt),
    row("haar_idwt", {vector("cA"), vector("cD")}, haar_idwt),
    row("iir_filter_output", {vector("b"), vector("a"), vector("x")}, iir_filter_output),
    row("impulse_response", {vector("b"), vector("a"), integer("n")}, impulse_response),
    row("input_impedance", {number("RL"), number("Z0"), number("length"), or_float(number("XL"), 0.0)},
        input_impedance),
    row("inverse_dft", {vector("re_"), or_none(vector("im"))}, inverse_dft),
    row("linear_convolution", {vector("x"), vector("h")}, linear_convolution),
    row("moving_average", {vector("x"), integer("M")}, moving_average),
    row("mpsk_symbol_error", {choice("M"), number("ebn0_db")}, mpsk_symbol_error),
    row("mqam_symbol_error", {choice("M"), number("ebn0_db")}, mqam_symbol_error),
    row("noise_figure_cascade", {vector("nf_db"), vector("gain_db")}, noise_figure_cascade),
    row("noncoherent_ber", {number("ebn0_db")}, noncoherent_ber),
    row("notch_filter_design", {number("f0"), number("Q"), number("fs")}, notch_filter_design),
    row("nyquist_rate", {number("fmax")}, nyquist_rate),
    row("period_from_frequency", {number("f")}, period_from_frequency),
    row("periodogram", {vector("x"), number("fs")}, periodogram),
    row("poles_zeros", {vector("b"), vector("a")}, poles_zeros),
    row("power_ratio_to_db", {number("ratio")}, power_ratio_to_db),
    row("qpsk_error_rates", {number("ebn0_db")}, qpsk_error_rates),
    row("quantization_snr", {integer("bits")}, quantization_snr),
    row("quarter_wave_transformer",
        {number("RL"), number("Z0"), or_none(number("f")), or_float(number("vf"), 1.0)},
        quarter_wave_transformer),
    row("radar_doppler", {number("v"), number("f")}, radar_doppler),
    row("radar_max_range", {number("Pt"), number("G_db"), number("f"), number("sigma"), number("Pmin")},
        radar_max_range),
    row("radar_received_power", {number("Pt"), number("G_db"), number("f"), number("sigma"), number("R")},
        radar_received_power),
    row("rect_pulse_spectrum", {number("A"), number("tau"), number("f")}, rect_pulse_spectrum),
    row("reflection_coefficient", {number("RL"), number("Z0"), or_float(number("XL"), 0.0)},
        reflection_coefficient),
    row("reflection_from_vswr", {number("vswr")}, reflection_from_vswr),
    row("second_order_poles", {number("a1"), number("a2")}, second_order_poles),
    row("shannon_capacity", {number("B"), number("snr_db")}, shannon_capacity),
    row("shannon_min_snr", {number("C"), number("B")}, shannon_min_snr),
    row("signal_statistics", {vector("x")}, signal_statistics),
    row("sine_rms", {number("Vp")}, sine_rms),
    row("snr_from_powers", {number("Ps"), number("Pn")}, snr_from_powers),
    row("step_response", {vector("b"), vector("a"), integer("n")}, step_response),
    row("thd", {vector("V")}, thd),
    row("vswr_from_reflection", {number("gamma")}, vswr_from_reflection),
    row("watts_to_dbm", {number("P")}, watts_to_dbm),
    row("window_coefficients", {choice("window"), integer("N"), or_text(choice("form"), "symmetric")},
        window_coefficients),
    row("window_mainlobe_width", {choice("window"), integer("N"), or_none(number("fs"))},
        window_mainlobe_width),
};

// Checks that the keys rise strictly, which also rejects a key listed twice. The comparison is by
// character code, where an underscore comes before lowercase letters: db_to_power_ratio must stand
// before dbm_power_sum because '_' sorts below 'm'.
constexpr bool sorted_by_key() {
    // Starts at 1 because each step compares a row with the one before it.
    for (std::size_t i = 1; i < std::size(kTable); ++i) {
        if (!(kTable[i - 1].key < kTable[i].key)) return false;
    }
    return true;
}
// A row put in the wrong place would make std::lower_bound miss keys that are in the table, so bad
// order stops the build rather than turning up as an unanswered procedure at run time.
static_assert(sorted_by_key(), "the lookup is a binary search");

}  // namespace

// The span views the static table, so it and the rows it covers stay valid for the whole program.
std::span<const ProcedureRow> dispatch_table() { return kTable; }

// Returns a pointer into kTable that the caller must not free, or null when no key matches
// exactly. A row found here may still have no body, so callers have to check that separately.
const ProcedureRow* find_procedure(std::string_view key) {
    // lower_bound gives the first row whose key is not less than the wanted one, which is only a
    // candidate. Asking for "dbm" lands on dbm_power_sum, for instance.
    const auto* it = std::lower_bound(std::begin(kTable), std::end(kTable), key,
                                      [](const ProcedureRow& r, std::string_view k) { return r.key < k; });
    // The end test must come first: a key sorting after the last row yields the end iterator,
    // which must not be dereferenced. The second test turns a near miss such as "dbm" into null.
    if (it == std::end(kTable) || it->key != key) return nullptr;
    return it;
}

// Gathers the arguments in the row's order, runs the body once under its work budget, and hands
// the result to run_checked, which converts the inputs again and repeats the run. Only symbols
// named by the row are looked up, so extra inputs have no effect on the first run.
quvo::ProcedureResult run_procedure(std::string_view key, const quvo::ProcedureInputs& inputs) {
    const ProcedureRow* row = find_procedure(key);
    if (!row || !row->body) return quvo::ProcedureResult::not_handled();
    // Fixed storage for the largest allowed parameter list. count tracks how many slots are
    // filled, and only those are passed to the body.
    std::array<Value, kMaxParams> args;
    std::size_t count = 0;
    for (const ParamSpec& p : row->params()) {
        auto found = inputs.find(std::string(p.symbol));
        if (found != inputs.end()) {
            // A fresh conversion from the coerced input. The second run makes its own from the
            // same source, so it does not depend on what the first run did with these values.
            args[count++] = quvo::value_from_input(found->second);
        } else if (p.required()) {
            // A missing required input ends the call before the body has run, with the same answer
            // as an unknown key.
            return quvo::ProcedureResult::not_handled();
        } else {
            // The same default that second_run passes to dict.get, so both runs see equal
            // arguments when an optional input is absent.
            args[count++] = p.default_value();
        }
    }
    // run_body sets the work limit for this call and restores the caller's limit afterwards, so
    // the budget of this run does not carry over into the second.
    PyResult first = run_body(row->body, std::span<const Value>(args.data(), count));
    // Drops this function's hold on the arguments before the second run builds its own set, so
    // that long vectors need not be kept twice.
    args = {};
    // A NaN from validated finite inputs means the values left the double range: refused as such.
    if (first && holds_nan(*first)) first = quvo::fail(quvo::PyError::overflow());
    // first may hold an error here. run_checked deals with that before any second run: the
    // Overflow that replaced a NaN result becomes an out-of-range refusal, while a Value error
    // keeps its own message.
    return run_checked(*row, std::move(first), inputs);
}

}  // namespace sigproc
