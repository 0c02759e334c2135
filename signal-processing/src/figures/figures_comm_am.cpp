// AM figures: the line spectrum of the carrier and sidebands, the sideband share of the power against
// the modulation index, and the AM wave between its envelope limits.
#include "figures/figures_comm.hpp"
#include "figures/figures_kit.hpp"
#include "figures/kit_text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sigproc {

namespace {

std::string watts(double v) {
    return quvo::format_quantity("W", v);
}

std::string volts(double v) {
    return quvo::format_quantity("V", v);
}

} // namespace

// Draws from the values already in the answer and computes no power itself. All six must be
// present, including those used only in the heading or caption, or the slot stays empty.
std::optional<quvo::Figure> am_spectrum_figure(const quvo::FigureContext &ctx) {
    const quvo::Answer &ans = ctx.answer;
    std::optional<double> pc = quvo::si_value(ans.si, "Pc");
    std::optional<double> m = quvo::si_value(ans.si, "m");
    std::optional<double> pt = quvo::answer_value(ans, "Pt");
    std::optional<double> psb = quvo::answer_value(ans, "Psb");
    std::optional<double> pusb = quvo::answer_value(ans, "Pusb");
    std::optional<double> eff = quvo::answer_value(ans, "efficiency");
    if (!pc || !m || !pt || !psb || !pusb || !eff)
        return std::nullopt;
    Plot plot = new_plot("", "Frequency offset from the carrier (multiples of fm)", "Power (W)");
    // The x values are multiples of fm, with the carrier at 0. Both outer stems use Pusb because
    // the sidebands of this signal carry equal power; only the upper one is labelled below.
    plot = add_stems(std::move(plot), {{-1.0, *pusb}, {0.0, *pc}, {1.0, *pusb}}, 0);
    plot = add_marker(std::move(plot), "carrier " + watts(*pc), 0.0, *pc);
    plot = add_marker(std::move(plot), "USB " + watts(*pusb), 1.0, *pusb);
    std::optional<PlotBody> out =
        render_plots(fmt::format("total {}, sidebands {}", watts(*pt), watts(*psb)), {}, {plot});
    if (!out)
        return std::nullopt;
    const std::string caption = fmt::format(
        "The line spectrum of an AM signal with carrier power Pc = {} and modulation index m = {} (inputs): "
        "the carrier and the upper and lower sidebands at ±fm, each sideband carrying the returned Pusb = "
        "{}. Returned: total power Pt = {}, both sidebands Psb = {}, efficiency {}.",
        watts(*pc), sig4(*m), watts(*pusb), watts(*pt), watts(*psb), sig4(*eff));
    return quvo::procedure_figure(ctx, "spectrum", "AM line spectrum: carrier and sidebands", out->height,
                                  caption, out->body);
}

std::optional<quvo::Figure> am_efficiency_figure(const quvo::FigureContext &ctx) {
    std::optional<double> m = quvo::si_value(ctx.answer.si, "m");
    std::optional<double> pc = quvo::si_value(ctx.answer.si, "Pc");
    std::optional<double> eff = quvo::answer_value(ctx.answer, "efficiency");
    if (!m || !pc || !eff)
        return std::nullopt;
    // The axis reaches at least 1 and stretches for an overmodulated input, so the marked point
    // stays on it: m = 0.5 gives 0 to 1, m = 1.4 gives 0 to 1.4.
    const double top = std::max(*m, 1.0);
    // Reruns the model with m varied, so the curve comes from the same model as the marked
    // efficiency.
    std::vector<quvo::PlotSeries> series = {
        {"efficiency", quvo::sweep_output(ctx, "m", quvo::sweep(51, false, 0.0, top), "efficiency", {})}};
    // The sweep can yield fewer points than asked for, and a line needs at least two.
    if (series[0].points.size() < 2)
        return std::nullopt;
    const std::string body = quvo::line_plot(series, "Modulation index m", "Sideband share of the power",
                                             fmt::format("efficiency {} at m = {}", sig4(*eff), sig4(*m)),
                                             quvo::PlotMarker{*m, *eff},
                                             fmt::format("m = {}: {}", sig4(*m), sig4(*eff)), false, true);
    if (body.empty())
        return std::nullopt;
    const std::string caption =
        fmt::format("The share of the transmitted AM power that is in the sidebands, for modulation index m "
                    "from 0 to {} (51 runs of the model, Pc = {}). Marked: m = {}, efficiency {}.",
                    sig4(top), watts(*pc), sig4(*m), sig4(*eff));
    // line_plot returns only the body, with no height as render_plots does, so the height is given
    // here.
    return quvo::procedure_figure(ctx, "efficiency", "AM efficiency against the modulation index", 340,
                                  caption, body);
}

// Rebuilds the wave from the returned m and Ac, then draws the input limits as reference lines.
// With Vmax = 3 and Vmin = 1, m = 0.5 and Ac = 2, so the envelope runs from 3 at t = 0 down to 1
// at t = 0.5 and meets both lines.
std::optional<quvo::Figure> am_wave_figure(const quvo::FigureContext &ctx) {
    std::optional<double> vmax = quvo::si_value(ctx.answer.si, "Vmax");
    std::optional<double> vmin = quvo::si_value(ctx.answer.si, "Vmin");
    std::optional<double> m = quvo::answer_value(ctx.answer, "m");
    std::optional<double> ac = quvo::answer_value(ctx.answer, "Ac");
    if (!vmax || !vmin || !m || !ac)
        return std::nullopt;
    // A carrier of 8 cycles per modulation period, over two modulation periods.
    Points wave;
    Points upper;
    Points lower;
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    // Two periods hold 16 carrier cycles, so 481 samples give about 30 per cycle, enough for a
    // smooth curve.
    for (double t : quvo::sweep(481, false, 0.0, 2.0)) {
        // For m above 1 this turns negative around t = 0.5, and the upper and lower envelope
        // curves cross there.
        const double e = *ac * (1.0 + *m * std::cos(kTwoPi * t));
        wave.emplace_back(t, e * std::cos(kTwoPi * 8.0 * t));
        upper.emplace_back(t, e);
        lower.emplace_back(t, -e);
    }
    const double peak = *ac * (1.0 + std::fabs(*m));
    // The axis is symmetric about zero because the carrier swings both ways. In the example above
    // the peak is 2 · 1.5 = 3 and the limit 3.36; the 12 percent of headroom keeps the Vmax line
    // inside the range that ref_hline_right tests. A NaN peak falls back to Vmax alone.
    const double y = 1.12 * (std::isnan(peak) ? std::fabs(*vmax) : std::max(std::fabs(*vmax), peak));
    ChartFrame chart = chart_frame(fmt::format("m = {}, Ac = {}", sig4(*m), volts(*ac)),
                                   {{"AM wave", 0}, {"envelope", 2}}, 0.0, 2.0, -y, y);
    // Must be a reference: the calls below append to this body, and the figure is assembled from
    // chart at the end.
    PlotFrame &frame = chart.frame;
    // The wave goes in first so that the dashed envelopes are painted over it.
    polyline_path(frame, wave, "quvop-c", "");
    polyline_path(frame, upper, "quvop-c3", R"( stroke-dasharray="6 4")");
    polyline_path(frame, lower, "quvop-c3", R"( stroke-dasharray="6 4")");
    // The two limits are labelled at opposite ends of the panel, so their texts do not compete for
    // the same place when Vmax and Vmin are close.
    ref_hline_right(frame, "Vmax " + volts(*vmax), *vmax);
    ref_hline_left(frame, "Vmin " + volts(*vmin), *vmin);
    axis_title(frame, "Time (modulation periods)", "Voltage (V)");
    const std::string caption = fmt::format(
        "An AM wave with envelope maximum Vmax = {} and minimum Vmin = {} (inputs): the model returns the "
        "modulation index m = {} and carrier amplitude Ac = {}. The wave Ac(1 + m cos 2πt)·cos 2π·8t is "
        "drawn "
        "from those returned values (a carrier of 8 cycles per modulation period, chosen for the drawing); "
        "its envelope (dashed) swings between Ac(1 - m) and Ac(1 + m).",
        volts(*vmax), volts(*vmin), sig4(*m), volts(*ac));
    return quvo::procedure_figure(ctx, "waveform", "An AM wave between its envelope limits", 340, caption,
                                  chart.header + frame.body);
}

} // namespace sigproc
