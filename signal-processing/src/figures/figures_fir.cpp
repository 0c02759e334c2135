// Convolution, window-shape and FIR-tap figures, the FIR window choice and the impulse and step response
// of a designed filter.
#include "figures/figures.hpp"
#include "figures/kit_text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace sigproc {

namespace {

// Window lengths beyond this draw nothing; the longest a window figure carries through its nested runs.
constexpr std::int64_t kMaxWindowLength = 4096;
// A fir_taps_figure request for more taps than this returns no figure; exactly 200 is still drawn.
constexpr std::int64_t kMaxTapsDrawn = 200;
} // namespace

// Returns evenly spaced frequencies from 0 to fs / 2, both ends included, with about four points
// per tap so that longer filters, whose ripples lie closer together, are still resolved. Within
// the bounds, 50 taps give 4 * 50 + 1 = 201 points, a step of fs / 400. The spacing divides by
// points - 1, so kMinResponsePoints has to stay above 1.
std::vector<double> response_grid(std::int64_t taps, double fs) {
    // Clamped before the cast and the multiplication: a negative count would turn into a huge
    // unsigned value, and a very large one could overflow 4 * t.
    const auto t = static_cast<std::size_t>(std::clamp<std::int64_t>(taps, 0, kMaxResponsePoints));
    const std::size_t points = std::clamp<std::size_t>(4 * t + 1, kMinResponsePoints, kMaxResponsePoints);
    std::vector<double> grid;
    for (std::size_t k = 0; k < points; ++k)
        grid.push_back(static_cast<double>(k) / static_cast<double>(points - 1) * (fs / 2.0));
    return grid;
}

// Evaluates the frequency response directly from the taps: at each frequency it sums tap k times
// exp(-j 2 pi f k / fs). The work is taps times frequencies. Every frequency yields one point, so
// the result lines up with freqs; a gain below floor_db becomes NaN instead of being left out.
Points tap_gain_db(const std::vector<double> &taps, const std::vector<double> &freqs, double fs,
                   double floor_db) {
    Points out;
    out.reserve(freqs.size());
    for (double f : freqs) {
        const double w = -2.0 * 3.141592653589793 * f / fs;
        const double c = std::cos(w);
        const double s = std::sin(w);
        double zr = 1.0;
        double zi = 0.0;
        double re = 0.0;
        double im = 0.0;
        for (double t : taps) {
            re += t * zr;
            im += t * zi;
            // Advances the phasor zr + j zi by one sample through a complex multiplication, which
            // saves a cosine and sine per tap. The new real part waits in nr because the imaginary
            // part still needs the old zr.
            const double nr = zr * c - zi * s;
            zi = zr * s + zi * c;
            zr = nr;
        }
        // Ten times the log of the squared magnitude equals twenty times the log of the magnitude,
        // without a square root. Taps {0.5, 0.5} give 0 dB at f = 0.
        const double db = 10.0 * std::log10(re * re + im * im);
        // An exact zero gives minus infinity, which fails isfinite; a zero blurred by rounding
        // gives a large negative level, which fails the floor test. Both end as NaN, so neither
        // stretches the gain axis.
        out.emplace_back(f, std::isfinite(db) && db >= floor_db ? db : std::nan(""));
    }
    return out;
}

// Stacks x, h and the returned y as three stem panels. Nothing is convolved here: y is taken from
// the answer, and circular changes only the wording.
Slot convolution_figure(const quvo::FigureContext &ctx, bool circular) {
    std::optional<std::vector<double>> x = quvo::input_numbers(ctx, "x");
    std::optional<std::vector<double>> h = quvo::input_numbers(ctx, "h");
    std::optional<std::vector<double>> y = quvo::output_numbers(ctx.answer.values, "y");
    if (!x || !h || !y || x->size() > 200 || h->size() > 200)
        return std::nullopt;
    const char *word = circular ? "Circular" : "Linear";
    // The longest of the three lists sets a common sample range, so equal indices line up
    // vertically across the panels. With 3, 2 and 4 values, each panel spans 0 to 3.
    const double n = static_cast<double>(std::max({x->size(), h->size(), y->size()}));
    auto panel = [n](std::string_view title, std::string_view x_label, std::string_view y_label,
                     const std::vector<double> &v, unsigned style) {
        Plot p = add_stems(new_plot(title, x_label, y_label), index_points(v), style);
        p.x_include = std::pair{0.0, n - 1.0};
        return p;
    };
    std::optional<PlotBody> out =
        render_plots(list_fit("y = ", *y, 52), {},
                     {panel("input x[n]", "", "x", *x, 2), panel("impulse response h[n]", "", "h", *h, 2),
                      panel("output y[n] returned", "Sample n", "y", *y, 0)});
    if (!out)
        return std::nullopt;
    // The total is the size of the returned y, not a sum worked out here; for 3 and 2 inputs with
    // a full linear result it reads 3 + 2 - 1 = 4.
    const std::string note =
        circular ? fmt::format(" (length {}, indices wrap around)", y->size())
                 : fmt::format(", of length {} + {} - 1 = {}", x->size(), h->size(), y->size());
    const std::string caption =
        fmt::format("{} convolution of x = {} with h = {}: the model returns y = {}{}.", word, list_text(*x),
                    list_text(*h), list_text(*y), note);
    return quvo::procedure_figure(ctx, "stems", fmt::format("{} convolution: x, h and y", word), out->height,
                                  caption, out->body);
}

// Overlays the window the user chose with the other named ones. The user's own curve comes from
// the answer already at hand, and each other name costs one nested run with only the window input
// replaced.
Slot window_shapes_figure(const quvo::FigureContext &ctx) {
    std::optional<std::int64_t> n = whole_input(ctx, "N");
    std::optional<std::string> mine = quvo::input_text(ctx, "window");
    if (!n || !mine || *n > kMaxWindowLength)
        return std::nullopt;
    const std::string form = quvo::input_text(ctx, "form").value_or("symmetric");
    Plot plot = new_plot("", "Index n", "w[n]");
    std::vector<LegendEntry> legend;
    std::vector<std::string> parts;
    // k is both the position in kWindowNames and the curve style, so a window skipped below does
    // not shift the colours of those after it.
    for (unsigned k = 0; k < 4; ++k) {
        const std::string name = kWindowNames[k];
        const bool yours = name == *mine;
        std::optional<quvo::Answer> nested;
        // Points either at the context's answer or at nested, which is declared in the loop body;
        // the pointer must not be kept beyond the iteration.
        const quvo::Answer *ans = &ctx.answer;
        if (!yours) {
            quvo::NamedInputs over;
            over.emplace_back("window", quvo::InputValue::from_text(name));
            nested = quvo::solve_nested(ctx, over);
            // A nested run that fails drops just its own window, whereas a result lacking w or
            // coherent_gain abandons the whole figure.
            if (!nested)
                continue;
            ans = &*nested;
        }
        std::optional<std::vector<double>> w = quvo::output_numbers(ans->values, "w");
        std::optional<double> g = quvo::answer_value(*ans, "coherent_gain");
        if (!w || !g)
            return std::nullopt;
        // The last field selects stems: up to 40 points the samples are drawn as stems, and from
        // 41 on as a line, where side-by-side stems would crowd.
        plot.curves.push_back(PlotCurve{index_points(*w), k, *n < 41});
        legend.push_back({fmt::format("{}{} (gain {})", name, yours ? ", yours" : "", sig4(*g)), k});
        parts.push_back(fmt::format("{} {}", name, sig4(*g)));
    }
    std::optional<PlotBody> out = render_plots(fmt::format("{}-point {} windows", *n, form), legend, {plot});
    if (!out)
        return std::nullopt;
    const std::string caption = fmt::format("The four window shapes of length N = {} ({} form) returned by "
                                            "the model, each a run of it; the legend gives "
                                            "each window's coherent gain ({}). Your window: {}.",
                                            *n, form, fmt::join(parts, ", "), *mine);
    return quvo::procedure_figure(ctx, "windows", "Four window shapes and their coherent gains", out->height,
                                  caption, out->body);
}

// Draws the taps of each design in the window sweep as stems in one panel and names each centre
// tap in the caption.
Slot fir_taps_figure(const quvo::FigureContext &ctx) {
    std::optional<double> fc = quvo::si_value(ctx.answer.si, "fc");
    std::optional<double> fs = quvo::si_value(ctx.answer.si, "fs");
    std::optional<std::int64_t> n = whole_input(ctx, "N");
    std::optional<std::string> mine = quvo::input_text(ctx, "window");
    // The tap limit is tested before the sweep, so a long design costs no nested run.
    if (!fc || !fs || !n || !mine || *n > kMaxTapsDrawn)
        return std::nullopt;
    std::optional<WindowDesigns> sweep = fir_window_sweep(ctx);
    if (!sweep)
        return std::nullopt;
    Plot plot = new_plot("", "Tap index", "Tap value");
    std::vector<LegendEntry> legend;
    std::vector<std::string> parts;
    for (std::size_t k = 0; k < sweep->size(); ++k) {
        const auto &[name, taps] = (*sweep)[k];
        // A design without taps has no centre tap to name.
        if (taps.empty())
            return std::nullopt;
        // Converted explicitly because the braced legend entry below would reject a narrowing from
        // size_t to unsigned.
        const unsigned style = static_cast<unsigned>(k);
        plot = add_stems(std::move(plot), index_points(taps), style);
        legend.push_back({name == *mine ? name + " (yours)" : name, style});
        // For an odd count this is the true middle, index 2 of 5 taps; for an even count it is the
        // later of the two middle taps, index 2 of 4.
        parts.push_back(fmt::format("{} centre tap {}", name, sig4(taps[taps.size() / 2])));
    }
    std::optional<PlotBody> out =
        render_plots(fmt::format("{} taps, fc = {}, fs = {}", *n, hz(*fc), hz(*fs)), legend, {plot});
    if (!out)
        return std::nullopt;
    std::optional<std::vector<double>> h = quvo::output_numbers(ctx.answer.values, "h");
    if (!h)
        return std::nullopt;
    const std::string caption =
        fmt::format("Taps of {}-tap low-pass FIR filters designed by the model for fc = {} at fs = {} with "
                    "four windows: the "
                    "windowed sinc, tapered toward zero at the ends by every window but the rectangular one; "
                    "{}. Your window: "
                    "{}, h = {}.",
                    *n, hz(*fc), hz(*fs), fmt::join(parts, "; "), *mine, list_text(*h));
    return quvo::procedure_figure(ctx, "taps", "Windowed-sinc FIR taps for four windows", out->height,
                                  caption, out->body);
}

// Compares the designs by gain instead of by tap value: the sweep supplies the taps, and
// tap_gain_db turns each set into a curve.
Slot fir_window_choice_figure(const quvo::FigureContext &ctx) {
    std::optional<double> fc = quvo::si_value(ctx.answer.si, "fc");
    std::optional<double> fs = quvo::si_value(ctx.answer.si, "fs");
    std::optional<std::int64_t> n = whole_input(ctx, "N");
    std::optional<std::string> mine = quvo::input_text(ctx, "window");
    // Every nested run carries the whole tap list: a long design is refused before any run.
    if (!fc || !fs || !n || !mine || *n > kMaxWindowLength)
        return std::nullopt;
    std::optional<WindowDesigns> sweep = fir_window_sweep(ctx);
    if (!sweep)
        return std::nullopt;
    // One grid serves all designs, so the curves are sampled at the same frequencies and the
    // caption can quote a single point count.
    const std::vector<double> grid = response_grid(*n, *fs);
    const std::size_t points = grid.size();
    std::vector<quvo::PlotSeries> series;
    for (const auto &[name, taps] : *sweep)
        series.push_back({name == *mine ? name + " (yours)" : name, tap_gain_db(taps, grid, *fs, -110.0)});
    const std::string body =
        quvo::line_plot(series, "Frequency (Hz)", "Gain (dB)", fmt::format("{} taps, fc = {}", *n, hz(*fc)),
                        std::nullopt, "", false, true);
    if (body.empty())
        return std::nullopt;
    std::optional<std::vector<double>> h = quvo::output_numbers(ctx.answer.values, "h");
    if (!h)
        return std::nullopt;
    const std::string caption =
        fmt::format("Gain of the four {}-tap FIR low-pass designs of fc = {}, fs = "
                    "{} (taps from the model, each response evaluated from its taps at {} "
                    "frequencies, clipped at -110 dB): the rectangular "
                    "window gives the sharpest edge but the "
                    "highest stopband ripple; Blackman the deepest stopband and "
                    "widest edge. Your design ({} window): h = {}.",
                    *n, hz(*fc), hz(*fs), points, *mine, list_text(*h));
    // The height is a constant here because line_plot hands back only the body, unlike
    // render_plots, which returns a height with it.
    return quvo::procedure_figure(ctx, "response", "FIR window choice: stopband against transition width",
                                  340.0, caption, body);
}

// Feeds the designed coefficients b and a into two other capabilities and overlays their results.
// Either run failing means no figure.
Slot impulse_step_figure(const quvo::FigureContext &ctx) {
    std::optional<std::vector<double>> b = quvo::output_numbers(ctx.answer.values, "b");
    std::optional<std::vector<double>> a = quvo::output_numbers(ctx.answer.values, "a");
    if (!b || !a)
        return std::nullopt;
    quvo::NamedInputs inputs;
    inputs.emplace_back("b", quvo::InputValue::from_json(json_number_list(*b)));
    inputs.emplace_back("a", quvo::InputValue::from_json(json_number_list(*a)));
    // The sample count is also written out in the plot title and the caption, so changing it means
    // changing those texts too. The same inputs serve both runs.
    inputs.emplace_back("n", quvo::InputValue::from_int(30));
    std::optional<quvo::Answer> imp = quvo::solve_other(ctx, "impulse_response", inputs);
    std::optional<std::vector<double>> h = imp ? quvo::output_numbers(imp->values, "h") : std::nullopt;
    if (!h)
        return std::nullopt;
    std::optional<quvo::Answer> step = quvo::solve_other(ctx, "step_response", inputs);
    std::optional<std::vector<double>> s = step ? quvo::output_numbers(step->values, "s") : std::nullopt;
    // The emptiness test protects the s->back() calls below, which need at least one sample.
    if (!s || s->empty())
        return std::nullopt;
    Plot plot = add_stems(new_plot("", "Sample n", "Response"), index_points(*h), 0);
    // The step response is a line in style 2 over stems in style 0; the legend passed to
    // render_plots repeats these numbers and must follow any change.
    plot.curves.push_back(PlotCurve{index_points(*s), 2, false});
    std::optional<PlotBody> out =
        render_plots(fmt::format("step response reaches {} after 30 samples", sig4(s->back())),
                     {{"impulse response", 0}, {"step response", 2}}, {plot});
    if (!out)
        return std::nullopt;
    const std::string caption = fmt::format("Impulse response (stems) and step response (line) of the "
                                            "Butterworth filter designed by the model (b = {}, "
                                            "a = {}), 30 samples each computed by the model's impulse- and "
                                            "step-response capabilities; the step response "
                                            "ends at {}.",
                                            list_text(*b), list_text(*a), sig4(s->back()));
    return quvo::procedure_figure(ctx, "stems", "A designed digital filter: impulse and step response",
                                  out->height, caption, out->body);
}

} // namespace sigproc
