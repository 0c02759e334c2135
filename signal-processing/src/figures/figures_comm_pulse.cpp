// Spectra of pulses, of an FM line spectrum and of a sampled signal, each point from the model.
#include "figures/figures_comm.hpp"
#include "figures/figures_kit.hpp"
#include "figures/kit_text.hpp"

#include <quvo/num_read.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sigproc {

namespace {

using Slot = std::optional<quvo::Figure>;

std::string hz_text(double v) {
    return quvo::format_quantity("Hz", v);
}

// Writes the separator only once the text is non-empty: two parts give "a, b", one part gives "a"
// and an empty list gives an empty string.
std::string joined(const std::vector<std::string> &parts) {
    std::string out;
    for (const std::string &p : parts)
        out += (out.empty() ? "" : ", ") + p;
    return out;
}

} // namespace

// Number of sideband pairs to draw for a modulation index: its ceiling plus 4, held between 6 and
// 30. An index of 5 gives 9 pairs, 0.5 gives 1 + 4 = 5 and so 6, and 40 gives 30. The result is
// also the number of model runs fm_spectrum_figure makes.
std::int64_t fm_line_pairs(double beta) {
    // The ceiling saturates, so the + 4 must not run past the 64-bit maximum for a huge beta.
    const std::int64_t c = quvo::saturating_i64(std::ceil(beta));
    // At c = 26 the sum below is exactly 30, so this early return meets the clamp without a jump.
    if (c > 26)
        return 30;
    return std::clamp<std::int64_t>(c + 4, 6, 30);
}

// Solves the model again at 61 frequencies around f and stacks a magnitude panel over a phase
// panel, both marked with the values of the answer itself.
Slot exponential_pulse_figure(const quvo::FigureContext &ctx) {
    std::optional<double> a = si(ctx, "A");
    std::optional<double> tau = si(ctx, "tau");
    std::optional<double> f = si(ctx, "f");
    std::optional<double> magnitude = finite_value(ctx.answer, "magnitude");
    std::optional<double> phase = finite_value(ctx.answer, "phase");
    // Written as !(f > 0) so that a NaN is refused along with zero and negatives; the logarithmic
    // sweep below needs a positive start.
    if (!a || !tau || !f || !magnitude || !phase || !(*f > 0))
        return std::nullopt;
    quvo::PlotSeries mag{"|X(f)|", {}};
    quvo::PlotSeries ph{"phase", {}};
    // The sweep covers four decades with f in the middle: f = 1 kHz runs from 10 Hz to 100 kHz.
    for (double x : quvo::sweep(61, true, *f / 100, 100 * *f)) {
        // Only f is replaced, so A and tau stay those of the user. A run that fails is skipped and
        // the curve simply has one point fewer.
        std::optional<quvo::Answer> ans = quvo::solve_with_numbers(ctx, {{"f", x}});
        if (!ans)
            continue;
        std::optional<double> m = finite_value(*ans, "magnitude");
        std::optional<double> p = finite_value(*ans, "phase");
        // A frequency enters both series or neither, which keeps the two panels on the same set of
        // points.
        if (m && p) {
            mag.points.emplace_back(x, *m);
            ph.points.emplace_back(x, *p);
        }
    }
    // Both series have the same length here, so checking one is enough; a line needs two points.
    if (mag.points.size() < 2)
        return std::nullopt;
    // The frequency title is left empty here because the lower panel carries it for both.
    const std::string upper = quvo::line_plot(
        {mag}, "", "Magnitude |X(f)|", fmt::format("|X| = {} at f = {}", sig4(*magnitude), hz_text(*f)),
        quvo::PlotMarker{*f, *magnitude}, sig4(*magnitude), true, false);
    const std::string lower =
        quvo::line_plot({ph}, "Frequency (Hz)", "Phase (rad)", "", quvo::PlotMarker{*f, *phase},
                        sig4(*phase) + " rad", true, false);
    // An empty string means a panel could not be drawn, and half of the pair is not shown alone.
    if (upper.empty() || lower.empty())
        return std::nullopt;
    quvo::StackedBody stacked = quvo::stack_panels(upper, lower);
    // The magnitude axis is logarithmic only when the values span more than three decades.
    const bool log_mag = quvo::log_value_axis({mag}, quvo::PlotMarker{*f, *magnitude}, false);
    // The argument numbers are out of reading order: {5}, the axis wording chosen by log_mag,
    // already appears in the first sentence.
    const std::string caption = fmt::format(
        "Magnitude and phase of the spectrum of A·e^(-t/τ) for t ≥ 0 with A = {0}, τ = {1}, from f/100 to "
        "100 f (61 runs of the model, {5}): flat at low frequency, falling as 1/f (tenfold a decade) "
        "at high frequency, the phase going from 0 toward -π/2. Marked: f = {2}, |X| = {3}, phase {4} rad.",
        sig4(*a), quvo::format_quantity("s", *tau), hz_text(*f), sig4(*magnitude), sig4(*phase),
        log_mag ? "logarithmic axes" : "logarithmic frequency axis, linear magnitude axis");
    return quvo::procedure_figure(ctx, "spectrum", "Spectrum of a decaying exponential pulse", stacked.height,
                                  caption, stacked.body);
}

Slot rect_pulse_figure(const quvo::FigureContext &ctx) {
    std::optional<double> a = si(ctx, "A");
    std::optional<double> tau = si(ctx, "tau");
    std::optional<double> f = si(ctx, "f");
    std::optional<double> x_f = finite_value(ctx.answer, "X");
    std::optional<double> null1 = finite_value(ctx.answer, "first_null");
    // first_null sets the width of the chart and the spacing of the dashed lines, so it must be
    // positive.
    if (!a || !tau || !f || !x_f || !null1 || !(*null1 > 0))
        return std::nullopt;
    // Shows at least five nulls, or 10 % beyond f when that is further. With the first null at 1
    // kHz, f = 2 kHz gives a range of 5 kHz and f = 8 kHz gives 8.8 kHz.
    const double r = std::fmax(1.1 * std::fabs(*f), 5 * *null1);
    const auto [scale, unit] = frequency_unit(r);
    Points pts;
    // The model is run in hertz and only the results are divided by scale; the frame, nulls and
    // marker below must use the same divisor.
    for (const auto &[x, y] : quvo::sweep_output(ctx, "f", quvo::sweep(201, false, 0.0, r), "X", {}))
        pts.emplace_back(x / scale, y);
    if (pts.size() < 2)
        return std::nullopt;
    // The marked value joins the range because f need not fall on one of the 201 runs.
    std::vector<double> ys = {*x_f};
    for (const auto &p : pts)
        ys.push_back(p.second);
    auto [y_lo, y_hi] = finite_range(ys, true);

    ChartFrame cf =
        chart_frame(fmt::format("first null at {}", hz_text(*null1)), {}, 0.0, r / scale, y_lo, y_hi);
    ref_vline(cf.frame, "first null", 0, *null1 / scale);
    // Starts at 2 because the first null already has its labelled line, and stops at the tenth so
    // that a distant f does not fill the chart with dashes.
    for (int k = 2; k <= 10 && k * *null1 <= r; ++k)
        ref_vline(cf.frame, "", 0, k * *null1 / scale);
    polyline_path(cf.frame, pts, "quvop-c", "");
    draw_marker(cf.frame, "X = " + sig4(*x_f), *f / scale, *x_f);
    axis_title(cf.frame, fmt::format("Frequency ({})", unit), "X(f)");
    const std::string caption = fmt::format(
        "The Fourier transform of a rectangular pulse of amplitude A = {0} and width τ = {1}, X(f) = "
        "Aτ·sinc(fτ) (even in f), from 0 to {2} (201 runs of the model): a main lobe and side lobes of "
        "alternating sign, nulls at multiples of the returned first null {3} (dashed). Marked: f = {4}, X = "
        "{5}.",
        sig4(*a), quvo::format_quantity("s", *tau), hz_text(r), hz_text(*null1), hz_text(*f), sig4(*x_f));
    return quvo::procedure_figure(ctx, "spectrum", "Spectrum of a rectangular pulse", 340, caption,
                                  cf.header + cf.frame.body);
}

// Draws one stem per spectral line at its offset from the carrier, running the model once for each
// order n.
Slot fm_spectrum_figure(const quvo::FigureContext &ctx) {
    std::optional<double> df = si(ctx, "df");
    std::optional<double> fm = si(ctx, "fm");
    std::optional<double> beta = finite_value(ctx.answer, "beta");
    std::optional<double> carson = finite_value(ctx.answer, "carson_bandwidth");
    std::optional<double> carrier = finite_value(ctx.answer, "carrier");
    if (!df || !fm || !beta || !carson || !carrier || !(*fm > 0))
        return std::nullopt;
    const std::int64_t lines = fm_line_pairs(*beta);
    Points pts = {{0.0, std::fabs(*carrier)}};
    // The caption keeps the signs of the amplitudes, while the stems show absolute values.
    std::vector<std::string> amplitudes = {"J0 = " + sig4(*carrier)};
    for (std::int64_t n = 1; n <= lines; ++n) {
        quvo::NamedInputs over;
        over.emplace_back("n", quvo::InputValue::from_int(n));
        std::optional<quvo::Answer> ans = quvo::solve_nested(ctx, over);
        std::optional<double> jn = ans ? finite_value(*ans, "Jn") : std::nullopt;
        // An order without a value loses its lines on both sides, so the picture stays symmetric.
        if (!jn)
            continue;
        const double at = static_cast<double>(n) * *fm;
        // One run serves both sidebands, since J(-n) and Jn differ at most in sign.
        pts.emplace_back(at, std::fabs(*jn));
        pts.emplace_back(-at, std::fabs(*jn));
        if (n < 5)
            amplitudes.push_back(fmt::format("J{} = {}", n, sig4(*jn)));
    }
    const double n_lines = static_cast<double>(lines);
    const auto [scale, unit] = frequency_unit(std::fabs(*fm * n_lines));
    std::vector<double> ys;
    // Offsets were collected in hertz; they are converted here once, before anything is drawn from
    // pts.
    for (auto &p : pts) {
        p.first /= scale;
        ys.push_back(p.second);
    }
    auto [y_lo, y_hi] = finite_range(ys, true);
    // Leaves 0.8 of a line spacing beyond the outermost stem: 6 pairs at fm = 1 kHz reach 6.8 kHz.
    const double reach = (n_lines + 0.8) * *fm / scale;

    ChartFrame cf = chart_frame(fmt::format("β = {}, Carson bandwidth {}", sig4(*beta), hz_text(*carson)), {},
                                -reach, reach, y_lo, y_hi);
    stems_path(cf.frame, pts, 0, 0.0);
    // The bandwidth is split evenly about the carrier: 12 kHz gives lines at -6 and 6 kHz, of
    // which only the right one is labelled.
    ref_vline(cf.frame, "", 0, -0.5 * *carson / scale);
    ref_vline(cf.frame, "Carson", 0, 0.5 * *carson / scale);
    draw_marker(cf.frame, "carrier |J0| = " + sig4(std::fabs(*carrier)), 0.0, std::fabs(*carrier));
    axis_title(cf.frame, fmt::format("Offset from the carrier ({})", unit), "Line amplitude |Jn(β)|");
    const std::string caption = fmt::format(
        "The line spectrum of FM with peak deviation Δf = {0} and modulating frequency fm = {1}: modulation "
        "index β = {2} and line amplitudes |Jn(β)| at ±n·fm for n = 0 to {3} (n = 0 is the carrier), each a "
        "run of the model ({4}). Dashed: the returned Carson bandwidth {5} centred on the carrier.",
        hz_text(*df), hz_text(*fm), sig4(*beta), lines, joined(amplitudes), hz_text(*carson));
    return quvo::procedure_figure(ctx, "spectrum", "FM line spectrum and Carson bandwidth", 340, caption,
                                  cf.header + cf.frame.body);
}

Slot periodogram_figure(const quvo::FigureContext &ctx) {
    std::optional<std::vector<double>> x = quvo::input_numbers(ctx, "x");
    std::optional<double> fs = si(ctx, "fs");
    std::optional<std::vector<double>> freqs = quvo::output_numbers(ctx.answer.values, "freqs");
    std::optional<std::vector<double>> psd = quvo::output_numbers(ctx.answer.values, "psd");
    std::optional<double> peak = finite_value(ctx.answer, "peak_frequency");
    // freqs and psd must match in length because an index found in one is used in the other. The
    // cap of 2048 samples bounds the number of stems.
    if (!x || !fs || !freqs || !psd || !peak || freqs->size() != psd->size() || x->size() > 2048 ||
        !(*fs > 0))
        return std::nullopt;
    // The tolerance is relative with a floor: a peak at 1 kHz matches within 1e-6 Hz, and one at 0
    // Hz still has 1e-9 to match within.
    const double tol = 1e-9 * std::max(std::fabs(*peak), 1.0);
    auto at =
        std::find_if(freqs->begin(), freqs->end(), [&](double v) { return std::fabs(v - *peak) <= tol; });
    // The marker takes its height from the list, so a peak that is not among the frequencies
    // leaves nothing to mark.
    if (at == freqs->end())
        return std::nullopt;
    const double peak_psd = (*psd)[static_cast<std::size_t>(at - freqs->begin())];

    Points samples;
    // Sample n is placed at n/fs seconds: at 8 kHz, sample 4 stands at 0.5 ms.
    for (std::size_t n = 0; n < x->size(); ++n)
        samples.emplace_back(static_cast<double>(n) / *fs, (*x)[n]);
    Plot top = add_stems(new_plot("samples x[n]", "Time (s)", "x"), std::move(samples), 3);
    // The horizontal values are seconds, not sample numbers, so ticks must be free to fall on
    // fractions.
    top.integer_x = false;
    Plot bottom =
        add_stems(new_plot("periodogram returned", "Frequency (Hz)", "PSD"), zip_points(*freqs, *psd), 0);
    bottom = add_marker(std::move(bottom), hz_text(*peak), *peak, peak_psd);
    bottom.integer_x = false;
    std::optional<PlotBody> drawn =
        render_plots(fmt::format("peak at {}", hz_text(*peak)), {}, {top, bottom});
    if (!drawn)
        return std::nullopt;
    const std::string caption =
        fmt::format("The {0} samples x = {1} at fs = {2} (top) and the periodogram the model returns for "
                    "them (bottom): {3} "
                    "frequencies from 0 to fs/2. Marked: the returned peak frequency {4}.",
                    x->size(), list_text(*x), hz_text(*fs), freqs->size(), hz_text(*peak));
    return quvo::procedure_figure(ctx, "spectrum", "Periodogram of a sampled signal", drawn->height, caption,
                                  drawn->body);
}

} // namespace sigproc
