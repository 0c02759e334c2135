// The pack's figure dispatcher and the readers and texts its figures share.
#include "figures/figures.hpp"
#include "figures/figures_comm.hpp"
#include "figures/kit_text.hpp"

#include <quvo/num_read.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace sigproc {

namespace {

using SlotFn = Slot (*)(const quvo::FigureContext &);

// One capability id with its builders. first is called without a null check, so every row must set
// it; second is null for ids with a single figure.
struct Row {
    std::string_view id;
    SlotFn first;
    SlotFn second;
};

// SlotFn takes only the context, so this wrapper and the next one fix the circular flag that
// convolution_figure also needs.
Slot linear_convolution_figure(const quvo::FigureContext &ctx) {
    return convolution_figure(ctx, false);
}
Slot circular_convolution_figure(const quvo::FigureContext &ctx) {
    return convolution_figure(ctx, true);
}

// Every id drawn here, with its one or two slots in order; only whole, case-sensitive ids match.
constexpr Row kRows[] = {
    {"dft_bin", dft_bin_figure, nullptr},
    {"dc_gain", dc_gain_figure, nullptr},
    {"haar_dwt", haar_dwt_figure, nullptr},
    {"haar_idwt", haar_idwt_figure, nullptr},
    {"inverse_dft", inverse_dft_figure, nullptr},
    {"poles_zeros", pole_zero_figure, resonator_pole_zero_figure},
    {"group_delay", group_delay_figure, nullptr},
    {"dft_spectrum", dft_spectrum_figure, dft_signal_figure},
    {"step_response", step_response_figure, nullptr},
    {"moving_average", moving_average_figure, nullptr},
    {"impulse_response", impulse_response_figure, nullptr},
    {"cross_correlation", cross_correlation_figure, nullptr},
    {"fir_filter_output", fir_output_figure, fir_signal_figure},
    {"iir_filter_output", iir_output_figure, nullptr},
    {"signal_statistics", signal_statistics_figure, nullptr},
    {"fir_window_design", fir_window_choice_figure, fir_taps_figure},
    {"linear_convolution", linear_convolution_figure, nullptr},
    {"butterworth_design", butterworth_design_figure, impulse_step_figure},
    {"second_order_poles", second_order_poles_figure, nullptr},
    {"frequency_response", frequency_response_figure, nullptr},
    {"notch_filter_design", notch_poles_figure, notch_response_figure},
    {"bilinear_rc_lowpass", bilinear_rc_figure, nullptr},
    {"window_coefficients", window_shapes_figure, nullptr},
    {"circular_convolution", circular_convolution_figure, nullptr},
    {"reflection_coefficient", reflection_figure, nullptr},
};

} // namespace

// Builders run in slot order, and one that has nothing to draw returns an empty slot. Those are
// dropped at the end, so the result may be shorter than the row or empty, and a second figure can
// end up first.
std::vector<quvo::Figure> pack_figures(const quvo::FigureContext &ctx) {
    std::vector<Slot> slots;
    // A linear search, because kRows is not in alphabetical order: dft_bin stands before dc_gain.
    // A binary search would need the rows sorted first.
    auto row =
        std::find_if(std::begin(kRows), std::end(kRows), [&](const Row &r) { return r.id == ctx.key; });
    if (row == std::end(kRows)) {
        slots = comm_figures(ctx);
    } else {
        slots.push_back(row->first(ctx));
        if (row->second)
            slots.push_back(row->second(ctx));
    }
    std::vector<quvo::Figure> figures;
    for (Slot &s : slots)
        if (s)
            figures.push_back(std::move(*s));
    return figures;
}

// Empty only when the input is absent. Callers cannot tell a true 0 from an input of a kind that
// has no whole-number reading, since both give 0.
std::optional<std::int64_t> whole_input(const quvo::FigureContext &ctx, std::string_view name) {
    std::optional<quvo::CoercedValue> v = quvo::coerced_input(ctx, name);
    if (!v)
        return std::nullopt;
    switch (v->kind()) {
    case quvo::CoercedValue::Kind::Integer:
        return std::get<std::int64_t>(v->payload);
    case quvo::CoercedValue::Kind::Number:
        // Truncation is toward zero, so 2.9 gives 2 and -2.9 gives -2. Saturating matters because
        // a plain cast of a double beyond the int64 range is undefined behaviour.
        return quvo::saturating_i64(std::trunc(std::get<double>(v->payload)));
    case quvo::CoercedValue::Kind::Boolean:
        return std::get<bool>(v->payload) ? 1 : 0;
    default:
        return 0;
    }
}

// The pointer refers into outputs, so it is valid only while that vector lives and is not changed.
const quvo::Json *output_json(const std::vector<quvo::OutputValue> &outputs, std::string_view name) {
    for (const quvo::OutputValue &o : outputs)
        if (o.symbol == name)
            return &o.value;
    return nullptr;
}

// One element that is not an array rejects the whole value, while a bad entry inside a list is
// only skipped: [[1, "a", 2], []] gives {1, 2} and an empty list. Skipping moves later numbers
// down, so positions may no longer match the source.
std::optional<std::vector<std::vector<double>>> json_number_lists(const quvo::Json &value) {
    if (!value.is_array())
        return std::nullopt;
    std::vector<std::vector<double>> lists;
    for (const quvo::Json &item : value.as_array()) {
        if (!item.is_array())
            return std::nullopt;
        std::vector<double> list;
        for (const quvo::Json &x : item.as_array()) {
            std::optional<double> v = x.is_number() ? x.as_double() : std::nullopt;
            if (v && std::isfinite(*v))
                list.push_back(*v);
        }
        lists.push_back(std::move(list));
    }
    return lists;
}

std::optional<Points> haar_positions(std::size_t n, const std::vector<double> &c) {
    // The empty test must come first, as it keeps the remainder from dividing by zero. An uneven
    // split is refused because the blocks would not have a whole number of samples.
    if (c.empty() || n % c.size() != 0)
        return std::nullopt;
    const double s = static_cast<double>(n / c.size());
    Points pts;
    // i * s is the first sample of the block and (s - 1) / 2 the way to its middle. With n = 8 and
    // four coefficients, s is 2 and the positions are 0.5, 2.5, 4.5 and 6.5.
    for (std::size_t i = 0; i < c.size(); ++i)
        pts.emplace_back(static_cast<double>(i) * s + (s - 1.0) / 2.0, c[i]);
    return pts;
}

std::vector<std::string> bin_value_labels(const std::vector<BinRecord> &bins) {
    std::vector<std::string> out;
    for (const BinRecord &b : bins)
        out.push_back(fmt::format("X[{}] = {}", b.bin, complex_list_text({{b.re, b.im}})));
    return out;
}

// A given text wins, even an empty one. Otherwise the "stability" output is used, but only if it
// is a string.
std::optional<std::string> stability_text(const std::optional<std::string> &given,
                                          const std::vector<quvo::OutputValue> &outputs) {
    if (given)
        return given;
    const quvo::Json *v = output_json(outputs, "stability");
    if (v && v->is_string())
        return v->as_string();
    return std::nullopt;
}

std::optional<double> probe_magnitude_db(std::optional<quvo::Answer> answer) {
    if (!answer)
        return std::nullopt;
    return quvo::answer_value(*answer, "magnitude_db");
}

std::string db_at_fc_label(double db) {
    return sig4(db) + " dB at fc";
}
// Starts with a comma so that it can be appended directly to another label.
std::string db_suffix_label(double db) {
    return ", " + sig4(db) + " dB";
}
// Negative zero and NaN both fail the comparison and give "+".
std::string sign_text(double v) {
    return v < 0.0 ? "-" : "+";
}
std::string hz(double v) {
    return quvo::format_quantity("Hz", v);
}

} // namespace sigproc
