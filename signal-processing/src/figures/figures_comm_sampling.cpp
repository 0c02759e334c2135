// Sampling figures: aliasing as a folding saw-tooth, the DFT bin frequencies, Butterworth gains of
// several orders, and a signal with its analytic envelope.
#include "figures/figures.hpp"
#include "figures/figures_comm.hpp"
#include "figures/figures_kit.hpp"
#include "figures/kit_text.hpp"

#include <quvo/text_width.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace sigproc {

namespace {

struct DisplayUnit {
    const char *name;
    double scale;
};

// kHz only from 10 kHz on, so that a few kHz still read as whole hertz.
DisplayUnit display_unit(double f) {
    if (f >= 1e9)
        return {"GHz", 1e9};
    if (f >= 1e6)
        return {"MHz", 1e6};
    if (f >= 1e4)
        return {"kHz", 1e3};
    return {"Hz", 1.0};
}

Points scaled(const Points &points, double x_scale, double y_scale) {
    Points out;
    out.reserve(points.size());
    for (const auto &[x, y] : points)
        out.emplace_back(x / x_scale, y / y_scale);
    return out;
}

// The label of the reference line at k·fs/2: fs/2, fs, 3fs/2, 2fs, ...
std::string fold_label(std::int64_t k) {
    if (k == 1)
        return "fs/2";
    if (k == 2)
        return "fs";
    if (k % 2 == 0)
        return fmt::format("{}fs", k / 2);
    return fmt::format("{}fs/2", k);
}

// The heading at the top left and a panel of the single-panel layout without legend.
PlotFrame sampling_panel(std::string &body, std::string_view heading, bool integer_x, double x_lo, double x_hi,
                         std::pair<double, double> y) {
    place_text(body, "start", "quvop-mt", heading, 16.0, 20.0, 340.0);
    return axis_frame(integer_x, x_lo, x_hi, y.first, y.second, 96.0, 504.0, 44.0, 278.0, 340.0);
}

// Runs a fold period (fs) needs for the saw-tooth to show its true period.
constexpr double kRunsPerFold = 8.0;

Points polyline(const std::vector<double> &values, double sign) {
    Points pts;
    pts.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        pts.emplace_back(static_cast<double>(i), sign * values[i]);
    return pts;
}

void add_polyline(Plot &plot, Points points, unsigned style) {
    if (!points.empty())
        plot.curves.push_back(PlotCurve{std::move(points), style, false});
}

void add_stems_of(Plot &plot, const std::vector<double> &values, unsigned style) {
    if (!values.empty())
        plot = add_stems(std::move(plot), index_points(values), style);
}

std::string joined_ints(const std::vector<std::int64_t> &values) {
    std::string out;
    for (std::int64_t v : values)
        out += (out.empty() ? "" : ", ") + std::to_string(v);
    return out;
}

// The ends of a window in Hz with digits down to a thousandth of its width: five folds about 1 MHz do not
// run "from 1 MHz to 1 MHz".
std::pair<std::string, std::string> hz_ends(double lo, double hi) {
    const double size = std::max(std::fabs(lo), std::fabs(hi));
    const double places = std::floor(std::log10(size)) - std::floor(std::log10(hi - lo)) + 3.0;
    const unsigned sig = std::isfinite(places) ? static_cast<unsigned>(std::clamp(places, 4.0, 17.0)) : 4u;
    return {quvo::format_quantity("Hz", lo, sig), quvo::format_quantity("Hz", hi, sig)};
}

} // namespace

std::optional<quvo::Figure> alias_figure(const quvo::FigureContext &ctx) {
    std::optional<double> f = quvo::si_value(ctx.answer.si, "f");
    std::optional<double> fs = quvo::si_value(ctx.answer.si, "fs");
    std::optional<double> f_alias = quvo::answer_value(ctx.answer, "f_alias");
    if (!f || !fs || !f_alias || !(*fs > 0.0))
        return std::nullopt;
    // From 0 while 201 runs give at least 8 a fold period (fs); far above fs, a window of five folds
    // around f, so that the saw-tooth is drawn as it is and not as a false zigzag.
    double lo = 0.0;
    double top = std::max(1.15 * *f, 2.5 * *fs);
    if (200.0 * *fs / top < kRunsPerFold) {
        lo = std::max(0.0, *f - 2.5 * *fs);
        top = lo + 5.0 * *fs;
    }
    const DisplayUnit unit = display_unit(top);
    // The corners of the saw-tooth and f itself are run too: the line is then exact between the runs and
    // the marked point lies on it.
    std::vector<double> grid;
    for (int i = 0; i <= 200; ++i)
        grid.push_back(i == 200 ? top : lo + i * (top - lo) / 200.0);
    const double half = *fs / 2.0;
    for (double k = std::ceil(lo / half); k * half < top && grid.size() < 300; k += 1.0)
        grid.push_back(k * half);
    if (*f >= lo && *f <= top)
        grid.push_back(*f);
    std::sort(grid.begin(), grid.end());
    grid.erase(std::unique(grid.begin(), grid.end()), grid.end());
    // A window too narrow for doubles to tell its frequencies apart cannot show the folds.
    if (grid.size() < 100)
        return std::nullopt;
    // Apparent frequencies never pass fs/2: far above fs they get a unit of their own, not "5e-07 MHz".
    const DisplayUnit y_unit = lo > 0.0 ? display_unit(*fs / 2.0) : unit;
    const Points points = scaled(quvo::sweep_output(ctx, "f", grid, "f_alias", {}), unit.scale, y_unit.scale);
    if (points.empty())
        return std::nullopt;

    std::vector<double> ys;
    for (const auto &p : points)
        ys.push_back(p.second);
    ys.push_back(*fs / 2.0 / y_unit.scale);
    std::string body;
    PlotFrame frame = sampling_panel(body, fmt::format("f = {} appears at {}", hz(*f), hz(*f_alias)), false,
                                     lo / unit.scale, top / unit.scale, finite_range(ys, true));
    // Even k are multiples of fs: their labels take the second row so that neighbours do not collide.
    // Lines too close for their labels to stand apart in a row keep the line and give up the label.
    int drawn = 0;
    double last_px[2] = {-1e300, -1e300};
    for (double k = std::max(1.0, std::ceil(lo / half)); drawn < 12 && k * half <= top; k += 1.0, ++drawn) {
        const std::int64_t whole = static_cast<std::int64_t>(k);
        const int row = whole % 2 == 0 ? 1 : 0;
        const std::string label = fold_label(whole);
        const double px = frame.x.map(k * half / unit.scale);
        const bool room = px - last_px[row] >= quvo::text_width(label, quvo::text_style("quvop-lt")) + 12.0;
        if (room)
            last_px[row] = px;
        ref_vline(frame, room ? label : std::string(), row, k * half / unit.scale);
    }
    polyline_path(frame, points, "quvop-c", "");
    draw_marker(frame, quvo::alias_label(*f_alias), *f / unit.scale, *f_alias / y_unit.scale);
    axis_title(frame, fmt::format("Input frequency f ({})", unit.name),
               fmt::format("Apparent frequency ({})", y_unit.name));
    body += frame.body;
    const std::string caption = fmt::format(
        "The frequency a sinusoid appears at after sampling at fs = {}, for input frequencies {} to {} ({} "
        "runs of the model): the apparent frequency rises to fs/2 = {}, then folds back down, a saw-tooth "
        "repeating every fs (dashed lines at multiples of fs/2). Marked: f = {} appears at {}.",
        hz(*fs), lo == 0.0 ? std::string("0") : hz_ends(lo, top).first, hz_ends(lo, top).second, grid.size(),
        hz(*fs / 2.0), hz(*f),
        hz(*f_alias));
    return quvo::procedure_figure(ctx, "folding", "Aliasing: the folding of frequencies about fs/2", 340,
                                  caption, body);
}

std::optional<quvo::Figure> bin_frequency_figure(const quvo::FigureContext &ctx) {
    std::optional<double> fs = quvo::si_value(ctx.answer.si, "fs");
    std::optional<double> f_k = quvo::answer_value(ctx.answer, "f_k");
    std::optional<std::int64_t> k = whole_input(ctx, "k");
    std::optional<std::int64_t> n = whole_input(ctx, "N");
    if (!fs || !f_k || !k || !n || *n < 2)
        return std::nullopt;
    const std::int64_t half = *n / 2;
    // At most 65 bins: every s-th up to N/2.
    const std::int64_t step = std::max<std::int64_t>(half / 64 + (half % 64 != 0), 1);
    Points points;
    for (std::int64_t kj = 0; kj <= half; kj += step) {
        std::optional<quvo::Answer> ans = quvo::solve_nested(ctx, {{"k", quvo::InputValue::from_int(kj)}});
        if (!ans)
            continue;
        if (std::optional<double> y = quvo::answer_value(*ans, "f_k"))
            points.emplace_back(static_cast<double>(kj), *y);
    }
    if (points.size() < 2)
        return std::nullopt;
    const DisplayUnit unit = display_unit(std::fabs(*fs / 2.0));
    Points curve;
    std::vector<double> ys;
    for (const auto &[x, y] : points) {
        curve.emplace_back(x, y / unit.scale);
        ys.push_back(y / unit.scale);
    }
    ys.push_back(*f_k / unit.scale);
    ys.push_back(*fs / 2.0 / unit.scale);
    std::string body;
    PlotFrame frame = sampling_panel(body, fmt::format("bin {}: f = {}", *k, hz(*f_k)), true, 0.0,
                                     static_cast<double>(std::max(half, *k)), finite_range(ys, true));
    polyline_path(frame, curve, "quvop-c", "");
    point_markers(frame, curve, 0, 2.2);
    ref_hline_right(frame, "fs/2 = " + hz(*fs / 2.0), *fs / 2.0 / unit.scale);
    draw_marker(frame, fmt::format("k = {}", *k), static_cast<double>(*k), *f_k / unit.scale);
    axis_title(frame, "Bin index k", fmt::format("Bin frequency ({})", unit.name));
    body += frame.body;
    const std::string caption = fmt::format(
        "The centre frequency of DFT bin k for N = {} points sampled at fs = {}, k = 0 to {} (one run of the "
        "model per plotted bin): a straight line of slope fs/N reaching fs/2 at k = N/2 (dashed). Marked: k "
        "= "
        "{}, f_k = {}.",
        *n, hz(*fs), half, *k, hz(*f_k));
    return quvo::procedure_figure(ctx, "bins", "DFT bin frequencies up to fs/2", 340, caption, body);
}

std::optional<quvo::Figure> butterworth_response_figure(const quvo::FigureContext &ctx) {
    std::optional<double> fc = quvo::si_value(ctx.answer.si, "fc");
    std::optional<double> f = quvo::si_value(ctx.answer.si, "f");
    std::optional<std::int64_t> n = whole_input(ctx, "N");
    std::optional<double> att = quvo::answer_value(ctx.answer, "attenuation_db");
    if (!fc || !f || !n || !att || !(*fc > 0.0))
        return std::nullopt;
    // Four curves, as the chart has four colours: the user's order takes the place of the nearest of the
    // usual ones (the lower one on a tie).
    std::vector<std::int64_t> orders = {1, 2, 4, 8};
    if (std::find(orders.begin(), orders.end(), *n) == orders.end()) {
        std::vector<double> usual(orders.begin(), orders.end());
        orders[nearest_index(usual, static_cast<double>(*n), false)] = *n;
        std::sort(orders.begin(), orders.end());
    }
    const std::vector<double> freqs = quvo::sweep(41, true, *fc / 10.0, 10.0 * *fc);
    std::vector<quvo::PlotSeries> series;
    for (std::int64_t order : orders) {
        quvo::PlotSeries curve{fmt::format("N = {}{}", order, order == *n ? " (yours)" : ""), {}};
        for (double x : freqs) {
            quvo::NamedInputs over;
            over.emplace_back("N", quvo::InputValue::from_int(order));
            over.emplace_back("f", quvo::InputValue::from_float(x));
            std::optional<quvo::Answer> ans = quvo::solve_nested(ctx, over);
            if (!ans)
                continue;
            if (std::optional<double> a = quvo::answer_value(*ans, "attenuation_db"))
                curve.points.emplace_back(x, -*a);
        }
        if (curve.points.size() >= 2)
            series.push_back(std::move(curve));
    }
    if (series.empty())
        return std::nullopt;
    const double gain = -*att;
    const std::string body = quvo::line_plot(
        series, "Frequency (Hz)", "Gain (dB)", fmt::format("N = {}: {} dB at {}", *n, sig4(gain), hz(*f)),
        quvo::PlotMarker{*f, gain}, fmt::format("{} dB", sig4(gain)), true, true);
    if (body.empty())
        return std::nullopt;
    const std::string caption = fmt::format(
        "Gain of Butterworth low-pass filters of order N = {} with cutoff fc = {} (each curve 41 frequencies "
        "computed by the model, 0.1 fc to 10 fc on a logarithmic axis; the gain is minus the returned "
        "attenuation); every order is 3 dB down at fc and falls by 20N dB per decade. Marked: f = {}, N = "
        "{}, "
        "gain = {} dB.",
        joined_ints(orders), hz(*fc), hz(*f), *n, sig4(gain));
    return quvo::procedure_figure(ctx, "response", "Butterworth low-pass responses of several orders", 340,
                                  caption, body);
}

std::optional<quvo::Figure> envelope_figure(const quvo::FigureContext &ctx) {
    std::optional<std::vector<double>> x = quvo::input_numbers(ctx, "x");
    std::optional<std::vector<double>> env = quvo::output_numbers(ctx.answer.values, "envelope");
    std::optional<std::vector<double>> hil = quvo::output_numbers(ctx.answer.values, "hilbert");
    if (!x || x->size() > 2048 || !env || !hil)
        return std::nullopt;
    // A carrier of 8 cycles in 64 samples, modulated once: its envelope is plain to see.
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    std::vector<double> tone;
    for (int i = 0; i < 64; ++i)
        tone.push_back((1.0 + 0.6 * std::cos(kTwoPi * i / 64.0)) * std::cos(kTwoPi * 8.0 * i / 64.0));
    std::optional<quvo::Answer> run =
        quvo::solve_nested(ctx, {{"x", quvo::InputValue::from_json(json_number_list(tone))}});
    std::optional<std::vector<double>> u = run ? quvo::output_numbers(run->values, "envelope") : std::nullopt;
    if (!u)
        return std::nullopt;

    Plot upper = new_plot("your signal", "Sample n", "Value");
    add_stems_of(upper, *x, 3);
    add_stems_of(upper, *hil, 2);
    add_polyline(upper, polyline(*env, 1.0), 0);
    add_polyline(upper, polyline(*env, -1.0), 0);
    Plot lower = new_plot("a chosen modulated tone and the envelope the model returns", "Sample n", "Value");
    add_polyline(lower, polyline(tone, 1.0), 3);
    add_polyline(lower, polyline(*u, 1.0), 0);
    add_polyline(lower, polyline(*u, -1.0), 0);
    lower.integer_x = false;
    const std::vector<LegendEntry> legend = {{"signal", 3}, {"Hilbert transform", 2}, {"envelope (±)", 0}};
    std::optional<PlotBody> out =
        render_plots(list_fit("envelope = ", *env, 52), legend, {upper, lower});
    if (!out)
        return std::nullopt;
    // "H{x}" is literal text of the caption, hence the doubled braces.
    const std::string caption = fmt::format(
        "Your signal x = {} with its Hilbert transform {} and the envelope |x + j·H{{x}}| = {} returned by "
        "the model (drawn at ± the envelope). Below, a tone chosen for the drawing, x[n] = (1 + 0.6 cos "
        "2πn/64)·cos 2π·8n/64, n = 0 to 63: the envelope the model returns traces the slow modulation.",
        list_text(*x), list_text(*hil), list_text(*env));
    return quvo::procedure_figure(ctx, "envelope", "A signal and its analytic envelope", out->height, caption,
                                  out->body);
}

} // namespace sigproc
