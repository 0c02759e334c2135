// Bar figures: source powers beside their total, and harmonic amplitudes beside the fundamental.
#include "figures/figures_comm.hpp"
#include "figures/figures_kit.hpp"
#include "figures/kit_text.hpp"

#include <quvo/text_width.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace sigproc {

namespace {

// Two bar charts are built here from an answer the model has already returned. The power chart
// runs a second capability once per input level to turn dBm into watts, then sets the model's own
// total beside the sources. The harmonic chart plots the input amplitudes as given and runs
// nothing. Both follow one path: read inputs and outputs, give up with no figure if one is missing
// or the plot body comes back empty, then pass body and caption to quvo::procedure_figure.
std::string joined(const std::vector<std::string> &parts) {
    std::string out;
    for (const std::string &p : parts)
        out += (out.empty() ? "" : ", ") + p;
    return out;
}

} // namespace

std::optional<quvo::Figure> dbm_sum_figure(const quvo::FigureContext &ctx) {
    std::optional<std::vector<double>> levels = quvo::input_numbers(ctx, "levels");
    std::optional<double> total_w = finite_value(ctx.answer, "total_W");
    std::optional<double> total_dbm = finite_value(ctx.answer, "total_dBm");
    // The upper limit of 16 bounds both the nested model runs in the loop below and the chart,
    // which gets one bar more for the total.
    if (!levels || levels->empty() || levels->size() > 16 || !total_w || !total_dbm)
        return std::nullopt;
    std::vector<std::string> labels;
    std::vector<double> values;
    std::vector<std::string> level_texts;
    std::vector<std::string> power_texts;
    for (double level : *levels) {
        quvo::NamedInputs inputs;
        inputs.emplace_back("dBm", quvo::InputValue::from_float(level));
        std::optional<quvo::Answer> ans = quvo::solve_other(ctx, "dbm_to_watts", inputs);
        std::optional<double> p = ans ? finite_value(*ans, "P") : std::nullopt;
        // Every source must be shown; a bar left out would misstate the sum.
        if (!p)
            return std::nullopt;
        // The number is taken before the push, so the first source is P1. The label, value and two
        // text lists grow together and share one index.
        labels.push_back(fmt::format("P{} = {} dBm", labels.size() + 1, sig4(level)));
        values.push_back(*p);
        level_texts.push_back(sig4(level));
        power_texts.push_back(quvo::format_quantity("W", *p));
    }
    // Each source is named, so two of one level stay two; where the level does not fit under its bar
    // (each bar keeps its label) the name alone stands there and the caption gives the levels.
    const double slot = 408.0 / static_cast<double>(labels.size() + 1);
    // The total's bar counts too: three sources give slots of 408 / 4 = 102, so a label may
    // measure at most 96. From eight sources on, the first test fails whatever the widths.
    const bool levels_fit =
        labels.size() + 1 < 9 && std::all_of(labels.begin(), labels.end(), [&](const std::string &l) {
            return char_count(l) <= 12 && quvo::text_width(l, quvo::text_style("quvop-t")) + 6 <= slot;
        });
    // It is all or nothing: one label that is too wide shortens every source label, so the bars
    // stay uniform.
    if (!levels_fit)
        for (std::size_t i = 0; i < labels.size(); ++i)
            labels[i] = fmt::format("P{}", i + 1);
    // The total is appended after the fit test and to both lists, which must stay equally long.
    // Its index is therefore levels->size(), the value passed to bar_plot as the bar to highlight.
    labels.emplace_back("total");
    values.push_back(*total_w);
    const std::string heading =
        fmt::format("total {} = {} dBm", quvo::format_quantity("W", *total_w), sig4(*total_dbm));
    std::string body = quvo::bar_plot(labels, values, levels->size(), "Source", "Power (W)", heading);
    if (body.empty())
        return std::nullopt;
    const std::string caption = fmt::format(
        "Adding incoherent powers given in dBm: the {} sources P1 to P{} of {} dBm, shown in watts (from the "
        "model's dBm-to-watts capability: {}). The model returns their total {} = {} dBm: the levels add in "
        "watts, not in dB.",
        levels->size(), levels->size(), joined(level_texts), joined(power_texts), quvo::format_quantity("W", *total_w),
        sig4(*total_dbm));
    return quvo::procedure_figure(ctx, "bars", "Summing powers given in dBm", 340, caption, body);
}

std::optional<quvo::Figure> thd_figure(const quvo::FigureContext &ctx) {
    std::optional<std::vector<double>> amps = quvo::input_numbers(ctx, "V");
    std::optional<double> thd = finite_value(ctx.answer, "thd");
    std::optional<double> percent = finite_value(ctx.answer, "percent");
    std::optional<double> db = finite_value(ctx.answer, "db");
    if (!amps || amps->empty() || amps->size() > 40 || !thd || !percent || !db)
        return std::nullopt;
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < amps->size(); ++i)
        labels.push_back(fmt::format("V[{}]", i));
    // Index 0 highlights the fundamental, which the caption relies on.
    std::string body = quvo::bar_plot(labels, *amps, 0, "Harmonic", "Amplitude",
                                      fmt::format("THD = {} % ({} dB)", sig4(*percent), sig4(*db)));
    if (body.empty())
        return std::nullopt;
    // The earlier empty check matters here: size() is unsigned, so size() - 1 on an empty list
    // would wrap to a huge number.
    const std::string caption = fmt::format(
        "Harmonic amplitudes V[0] to V[{}] = {} (input; the fundamental V[0] first, highlighted). The model "
        "returns THD = √(V[1]² + ...)/V[0] = {} ({} %, {} dB).",
        amps->size() - 1, list_text(*amps), sig4(*thd), sig4(*percent), sig4(*db));
    return quvo::procedure_figure(
        ctx, "harmonics", fmt::format("Harmonic distortion: THD = {} %", sig4(*percent)), 340, caption, body);
}

} // namespace sigproc
