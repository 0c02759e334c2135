// Figures of signals through filters, impulse and step responses, statistics, cross-correlation and the
// Haar wavelet.
#include "figures/figures.hpp"
#include "figures/kit_text.hpp"

#include <quvo/num_read.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace sigproc {

namespace {

// Builds the signal-domain figures from the solved problem in ctx. Each figure function follows
// one path: read the inputs and outputs it needs, fill one or more plots, render them together,
// write a caption with the numbers, and wrap body and caption as a procedure figure. Where the
// user's own data would show too little, a nested solve runs the same model on a signal or length
// chosen here, so the extra curves are also the model's results. A missing required value or a
// failed render returns nullopt, meaning no figure.
constexpr double kTwoPi = 2.0 * 3.141592653589793;
// Checked by fir_signal_figure alone; a longer b gets no signal figure there, while
// fir_output_figure sets no such limit.
constexpr std::size_t kMaxTapsDrawn = 64;

// A slow tone of 48 samples a period plus a fast tone of amplitude 0.4 at 3/8 cycle a sample.
std::vector<double> two_tone_signal() {
    // The 72 samples cover one and a half slow periods, and the fast tone repeats every 8 samples.
    // At n = 2 the slow part is sin(15 degrees) = 0.259 and the fast part is -0.4, giving -0.141.
    // The caption in fir_signal_figure repeats these figures as plain text, so a change here must
    // be made there too.
    std::vector<double> x;
    for (int n = 0; n < 72; ++n)
        x.push_back(std::sin(kTwoPi * n / 48.0) + 0.4 * std::sin(kTwoPi * (3.0 / 8.0) * n));
    return x;
}

// An impulse, then a pulse of six samples.
const std::vector<double> kImpulseThenPulse = {1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0};

// 5 + 3 sin(2 pi n / 16), plus 2 on every third sample and minus 1 elsewhere.
const std::vector<double> kRippledWave = {
    7.0,
    5.148050297095269,
    6.121320343559642,
    9.77163859753386,
    7.0,
    6.77163859753386,
    9.121320343559642,
    5.14805029709527,
    4.0,
    5.851949702904731,
    1.8786796564403576,
    1.2283614024661405,
    4.0,
    1.22836140246614,
    1.8786796564403572,
    5.851949702904729,
    3.999999999999999,
    5.14805029709527,
    9.121320343559642,
    6.77163859753386,
    7.0,
    9.77163859753386,
    6.1213203435596455,
    5.1480502970952715,
};

// Solves the same problem again with the inputs named in over replaced, and picks one list out of
// the answer. A failed solve and an absent output both come back as nullopt, so callers can't tell
// them apart and needn't.
std::optional<std::vector<double>> nested_list(const quvo::FigureContext &ctx, const quvo::NamedInputs &over,
                                               std::string_view output) {
    std::optional<quvo::Answer> ans = quvo::solve_nested(ctx, over);
    if (!ans)
        return std::nullopt;
    return quvo::output_numbers(ans->values, output);
}

// Starts an override set with one list. Callers that must change more than one input append to the
// result, as the impulse and step figures do with n.
quvo::NamedInputs list_override(std::string_view name, const std::vector<double> &values) {
    quvo::NamedInputs over;
    over.emplace_back(std::string(name), quvo::InputValue::from_json(json_number_list(values)));
    return over;
}

Points polyline_of(const std::vector<double> &ys) {
    return index_points(ys);
}

// Level of a coefficient list of length c for n samples: log2(n / c), rounded.
std::uint64_t haar_level(std::size_t n, std::size_t c) {
    // An empty coefficient list counts as length 1, which avoids dividing by zero. The division is
    // done in whole numbers before the logarithm: n = 16 and c = 4 give 4, so level 2, and n = 10
    // and c = 3 give 3, whose log2 of 1.58 rounds to 2.
    const double ratio = static_cast<double>(n / (c == 0 ? 1 : c));
    const double l = std::round(std::log2(ratio));
    return quvo::saturating_u64(l);
}

} // namespace

// Uses only what the solve already returned, with no nested run. The panels go from taps to input
// to output, and just the lowest carries the sample label. Each has its own title, so the legend
// is left empty.
Slot fir_output_figure(const quvo::FigureContext &ctx) {
    std::optional<std::vector<double>> b = quvo::input_numbers(ctx, "b");
    std::optional<std::vector<double>> x = quvo::input_numbers(ctx, "x");
    std::optional<std::vector<double>> y = quvo::output_numbers(ctx.answer.values, "y");
    if (!b || !x || !y)
        return std::nullopt;
    Plot taps = add_stems(new_plot("filter taps b[k]", "", "b"), index_points(*b), 2);
    Plot input = add_stems(new_plot("input x[n]", "", "x"), index_points(*x), 2);
    Plot output = add_stems(new_plot("output y[n] returned", "Sample n", "y"), index_points(*y), 0);
    std::optional<PlotBody> out =
        render_plots(list_fit("y = ", *y, 52), {}, {taps, input, output});
    if (!out)
        return std::nullopt;
    const std::string caption =
        fmt::format("The FIR filter b = {} applied to x = {}: the model returns y = {}, each "
                    "output the taps-weighted sum of the current and previous inputs.",
                    list_text(*b), list_text(*x), list_text(*y));
    return quvo::procedure_figure(ctx, "stems", "FIR filter: taps, input and output", out->height, caption,
                                  out->body);
}

// Shows the user's filter on a longer test signal, because a short x of their own may not reveal
// what the taps do to slow and fast parts.
Slot fir_signal_figure(const quvo::FigureContext &ctx) {
    std::optional<std::vector<double>> b = quvo::input_numbers(ctx, "b");
    if (!b || b->size() > kMaxTapsDrawn)
        return std::nullopt;
    const std::vector<double> test = two_tone_signal();
    // Only x is overridden, so the filter that runs is the b read above and named in the heading
    // and caption.
    std::optional<std::vector<double>> yt = nested_list(ctx, list_override("x", test), "y");
    if (!yt)
        return std::nullopt;
    Plot panel = new_plot("", "Sample n", "Amplitude");
    panel.integer_x = false;
    // The style numbers 3 and 0 must agree with those in the legend entries below, since that
    // number is what ties a name to its curve.
    panel.curves.push_back(PlotCurve{polyline_of(test), 3, false});
    panel.curves.push_back(PlotCurve{polyline_of(*yt), 0, false});
    std::optional<PlotBody> out = render_plots(list_fit("b = ", *b, 52),
                                               {{"test input", 3}, {"output of the filter b", 0}}, {panel});
    if (!out)
        return std::nullopt;
    // The user's x and y appear only in the caption, yet they are required: without either, the
    // panel just rendered is dropped and there is no figure.
    std::optional<std::vector<double>> x = quvo::input_numbers(ctx, "x");
    std::optional<std::vector<double>> y = quvo::output_numbers(ctx.answer.values, "y");
    if (!x || !y)
        return std::nullopt;
    const std::string caption = fmt::format("A test signal chosen for the drawing (a slow tone of 48 samples "
                                            "a period plus a fast tone of amplitude 0.4 "
                                            "at 3/8 cycle a sample, 72 samples) and its output through the "
                                            "FIR filter b = {} given, computed sample by "
                                            "sample by the model. Your own input x = {} gives y = {}.",
                                            list_text(*b), list_text(*x), list_text(*y));
    return quvo::procedure_figure(ctx, "signal", "Filtering a signal: input and FIR output", out->height,
                                  caption, out->body);
}

// Draws two panels that share one legend: the user's input with its output, and a chosen input
// with the output of the same b and a.
Slot iir_output_figure(const quvo::FigureContext &ctx) {
    std::optional<std::vector<double>> b = quvo::input_numbers(ctx, "b");
    std::optional<std::vector<double>> a = quvo::input_numbers(ctx, "a");
    std::optional<std::vector<double>> x = quvo::input_numbers(ctx, "x");
    std::optional<std::vector<double>> y = quvo::output_numbers(ctx.answer.values, "y");
    if (!b || !a || !x || !y)
        return std::nullopt;
    // In the chosen input the impulse sits at n = 0 and the pulse covers n = 4 to 9. Outputs 0 to
    // 3 therefore show the response to the impulse alone, before the pulse adds to it.
    std::optional<std::vector<double>> yc = nested_list(ctx, list_override("x", kImpulseThenPulse), "y");
    if (!yc)
        return std::nullopt;
    Plot mine =
        add_stems(new_plot("your input and the output returned", "Sample n", "Value"), index_points(*x), 3);
    // The input stems are added first and the output stems second, into the same plot. add_stems
    // hands back the extended plot, so the result must be assigned again or the second set is
    // lost.
    mine = add_stems(std::move(mine), index_points(*y), 0);
    Plot chosen =
        add_stems(new_plot("a chosen input: an impulse, then a pulse of six samples", "Sample n", "Value"),
                  index_points(kImpulseThenPulse), 3);
    chosen = add_stems(std::move(chosen), index_points(*yc), 0);
    std::optional<PlotBody> out =
        render_plots(ellipsize(fmt::format("b = {}, a = {}", list_text(*b), list_text(*a)), 52),
                     {{"input x", 3}, {"output y", 0}}, {mine, chosen});
    if (!out)
        return std::nullopt;
    const std::string caption =
        fmt::format("The recursive filter b = {}, a = {} driven by your input x = {} (the model returns y = "
                    "{}) and by an input "
                    "chosen for the drawing, an impulse then a pulse of six samples, whose output the model "
                    "also computes: {}.",
                    list_text(*b), list_text(*a), list_text(*x), list_text(*y), list_text(*yc));
    return quvo::procedure_figure(ctx, "stems", "Recursive (IIR) filter: input and output", out->height,
                                  caption, out->body);
}

// M serves the legend and caption here; the averaging itself is left to the model, both for the
// user's x and for the chosen wave.
Slot moving_average_figure(const quvo::FigureContext &ctx) {
    std::optional<std::vector<double>> x = quvo::input_numbers(ctx, "x");
    std::optional<std::vector<double>> y = quvo::output_numbers(ctx.answer.values, "y");
    std::optional<std::int64_t> m = whole_input(ctx, "M");
    if (!x || !y || !m)
        return std::nullopt;
    // The ripple on the chosen wave is +2, -1, -1, which sums to zero over any three neighbours.
    // An average over 3 points thus cancels it fully once the window is filled, while the slow
    // sine of 16 samples a period is only slightly reduced.
    std::optional<std::vector<double>> yc = nested_list(ctx, list_override("x", kRippledWave), "y");
    if (!yc)
        return std::nullopt;
    Plot mine = add_stems(new_plot("your signal", "Sample n", "Value"), index_points(*x), 3);
    mine = add_stems(std::move(mine), index_points(*y), 0);
    Plot chosen =
        new_plot("a chosen signal: a slow wave with a ripple on every third sample", "Sample n", "Value");
    chosen.integer_x = false;
    // Long signals are drawn as curves and the user's own samples as stems. Styles 3 and 0 mean
    // input and average in both panels, so one legend serves the two.
    chosen.curves.push_back(PlotCurve{polyline_of(kRippledWave), 3, false});
    chosen.curves.push_back(PlotCurve{polyline_of(*yc), 0, false});
    std::optional<PlotBody> out =
        render_plots(list_fit("y = ", *y, 52),
                     {{"input x", 3}, {fmt::format("{}-point average y", *m), 0}}, {mine, chosen});
    if (!out)
        return std::nullopt;
    // The formula and the range 0 to 23 are written out by hand to describe the 24 stored values
    // of kRippledWave. Changing the table means changing this text.
    const std::string caption = fmt::format(
        "A {}-point moving average: your x = {} gives y = {} (returned by the model); below, a signal chosen "
        "for the "
        "drawing, x[n] = 5 + 3 sin(2\u03c0n/16) plus +2 on every third sample and -1 elsewhere, n = 0 to 23, "
        "averaged by the model: the slow wave stays and the ripple is smoothed.",
        *m, list_text(*x), list_text(*y));
    return quvo::procedure_figure(ctx, "stems", "Moving average: a smoothed signal", out->height, caption,
                                  out->body);
}

// Draws h over at least 20 samples and, where it differs, the response of the filter with z
// replaced by -z. The heading and caption still quote the h that was asked for.
Slot impulse_response_figure(const quvo::FigureContext &ctx) {
    std::optional<std::vector<double>> b = quvo::input_numbers(ctx, "b");
    std::optional<std::vector<double>> a = quvo::input_numbers(ctx, "a");
    std::optional<std::vector<double>> h = quvo::output_numbers(ctx.answer.values, "h");
    if (!b || !a || !h)
        return std::nullopt;
    const std::size_t len = h->size();
    // Asking for 5 samples draws 20, and asking for 32 draws 32. Both lengths are kept because the
    // caption reports the two separately.
    const std::size_t drawn_len = std::max<std::size_t>(len, 20);
    std::vector<double> drawn = *h;
    // A short response is solved again with n = 20 instead of being padded with zeros, so the
    // added samples are real values of the decay. If that solve fails there is no figure.
    if (len < 20) {
        quvo::NamedInputs over;
        over.emplace_back("n", quvo::InputValue::from_int(20));
        std::optional<std::vector<double>> longer = nested_list(ctx, over, "h");
        if (!longer)
            return std::nullopt;
        drawn = std::move(*longer);
    }
    Plot panel = add_stems(new_plot("", "Sample n", "h[n]"), index_points(drawn), 0);
    std::vector<LegendEntry> legend = {
        {ellipsize(fmt::format("b = {}, a = {}", list_text(*b), list_text(*a)), 40), 0}};

    // z replaced by -z flips the sign of every odd coefficient.
    auto mirror = [](std::vector<double> c) {
        // Starting at 1 in steps of 2 leaves the leading coefficient alone: {1, -0.8, 0.5} becomes
        // {1, 0.8, 0.5}. Doing this to both b and a multiplies h[n] by (-1)^n, which is the
        // alternating sign the caption speaks of.
        for (std::size_t i = 1; i < c.size(); i += 2)
            c[i] = -c[i];
        return c;
    };
    const std::vector<double> bm = mirror(*b);
    const std::vector<double> am = mirror(*a);
    std::string suffix;
    // A filter whose odd coefficients are all zero mirrors onto itself, and a second identical set
    // of stems would tell nothing. Negated zeros do not count as a change, as -0.0 equals 0.0 in
    // the comparison.
    if (bm != *b || am != *a) {
        // b, a and n are all overridden, so that the mirrored response has as many samples as the
        // first set drawn beside it.
        quvo::NamedInputs over = list_override("b", bm);
        over.emplace_back("a", quvo::InputValue::from_json(json_number_list(am)));
        over.emplace_back("n", quvo::InputValue::from_int(static_cast<std::int64_t>(drawn_len)));
        // The mirror is an extra. If its solve fails, the stems, the legend entry and the caption
        // suffix are left out together and the main figure still appears.
        if (std::optional<std::vector<double>> hm = nested_list(ctx, over, "h")) {
            panel = add_stems(std::move(panel), index_points(*hm), 2);
            legend.push_back({list_fit("mirrored a = ", am, 40), 2});
            suffix = fmt::format(
                " Beside it, the mirrored filter b = {}, a = {} (z replaced by -z), also computed by "
                "the model: the same decay with alternating sign.",
                list_text(bm), list_text(am));
        }
    }
    std::optional<PlotBody> out = render_plots(list_fit("h = ", *h, 52), legend, {panel});
    if (!out)
        return std::nullopt;
    const std::string caption =
        fmt::format("The impulse response returned by the model for b = {}, a = {}: h = {} for the {} "
                    "samples asked, drawn over "
                    "{} samples.{}",
                    list_text(*b), list_text(*a), list_text(*h), len, drawn_len, suffix);
    return quvo::procedure_figure(ctx, "stems", "Impulse response of the filter", out->height, caption,
                                  out->body);
}

// Compares the user's denominator with fixed ones under the same numerator b, each curve with a
// dashed line at the DC gain reported for it.
Slot step_response_figure(const quvo::FigureContext &ctx) {
    std::optional<std::vector<double>> b = quvo::input_numbers(ctx, "b");
    std::optional<std::vector<double>> a = quvo::input_numbers(ctx, "a");
    std::optional<std::vector<double>> s = quvo::output_numbers(ctx.answer.values, "s");
    if (!b || !a || !s)
        return std::nullopt;
    // The user's response is solved again at this length too, so all curves cover the same
    // samples: a returned s of 10 values is drawn over 24, one of 40 over 40.
    const std::size_t count = std::max<std::size_t>(s->size(), 24);
    Plot panel = new_plot("", "Sample n", "Step response");
    panel.dots = true;

    // The user's a must stay at index 0, since the loop below uses that index to choose the legend
    // wording and to decide whether a failure is fatal.
    std::vector<std::vector<double>> dens = {*a};
    // A fixed denominator equal to the user's is skipped, so no curve is drawn twice: a = {1,
    // -0.8} leaves only {1, 0.5} to compare with. The match is exact, so a scaled copy such as {2,
    // -1.6} counts as different.
    for (const std::vector<double> &d : {std::vector<double>{1, -0.8}, std::vector<double>{1, 0.5}})
        if (*a != d)
            dens.push_back(d);
    std::vector<LegendEntry> legend;
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i < dens.size(); ++i) {
        const std::vector<double> &d = dens[i];
        const unsigned style = static_cast<unsigned>(i);
        quvo::NamedInputs over = list_override("a", d);
        over.emplace_back("n", quvo::InputValue::from_int(static_cast<std::int64_t>(count)));
        std::optional<std::vector<double>> sd = nested_list(ctx, over, "s");
        // Without the user's own curve the figure has no subject, so that failure ends it. A
        // comparison that fails is only passed over, and the others keep their style because it
        // comes from the index.
        if (!sd) {
            if (i == 0)
                return std::nullopt;
            continue;
        }
        panel.curves.push_back(PlotCurve{index_points(*sd), style, false});
        legend.push_back({list_fit(i == 0 ? "yours: a = " : "a = ", d, 36), style});
        // The DC gain comes from a different capability, which is handed both b and a explicitly
        // because a here may be a comparison denominator and not the one in ctx.
        quvo::NamedInputs dc;
        dc.emplace_back("b", quvo::InputValue::from_json(json_number_list(*b)));
        dc.emplace_back("a", quvo::InputValue::from_json(json_number_list(d)));
        std::optional<quvo::Answer> gain_ans = quvo::solve_other(ctx, "dc_gain", dc);
        std::optional<double> gain = gain_ans ? quvo::answer_value(*gain_ans, "gain") : std::nullopt;
        // When no gain comes back the curve remains, but it gets neither a reference line nor an
        // entry in the caption's list.
        if (gain) {
            panel = add_ref_line(std::move(panel), "DC gain " + sig4(*gain), *gain);
            pieces.push_back(fmt::format("a = {}: settles at its DC gain {}", list_text(d), sig4(*gain)));
        }
    }
    std::optional<PlotBody> out = render_plots(list_fit("s = ", *s, 52), legend, {panel});
    if (!out)
        return std::nullopt;
    const std::string caption = fmt::format(
        "Step responses returned by the model ({} samples, one dot per sample) for b = {} with your "
        "denominator a = "
        "{} and two comparison denominators; each settles at its DC gain (dashed, from the model's DC-gain "
        "capability): {}. Your {} samples: s = {}.",
        count, list_text(*b), list_text(*a), fmt::join(pieces, "; "), s->size(), list_text(*s));
    return quvo::procedure_figure(ctx, "stems", "Step responses for three pole positions", out->height,
                                  caption, out->body);
}

// Mean, rms and peak are required because each is drawn as a line across the stems.
Slot signal_statistics_figure(const quvo::FigureContext &ctx) {
    std::optional<std::vector<double>> x = quvo::input_numbers(ctx, "x");
    std::optional<double> mean = quvo::answer_value(ctx.answer, "mean");
    std::optional<double> rms = quvo::answer_value(ctx.answer, "rms");
    std::optional<double> peak = quvo::answer_value(ctx.answer, "peak");
    if (!x || !mean || !rms || !peak)
        return std::nullopt;
    // Energy and power appear only in the caption, so they are read after the check and a missing
    // one leaves its place blank.
    std::optional<double> energy = quvo::answer_value(ctx.answer, "energy");
    std::optional<double> power = quvo::answer_value(ctx.answer, "power");
    Plot panel = add_stems(new_plot("", "Sample n", "x[n]"), index_points(*x), 0);
    panel = add_ref_line(std::move(panel), "mean " + sig4(*mean), *mean);
    panel = add_ref_line(std::move(panel), "rms " + sig4(*rms), *rms);
    // The rms is drawn on both sides of zero, since a signal may swing either way. For x = {3, -4}
    // the standard definitions give mean -0.5, rms 3.536 and peak 4, so the lines stand at -0.5,
    // 3.536, -3.536 and 4.
    panel = add_ref_line(std::move(panel), "-rms " + sig4(-*rms), -*rms);
    panel = add_ref_line(std::move(panel), "peak " + sig4(*peak), *peak);
    std::optional<PlotBody> out = render_plots(
        fmt::format("mean {}, rms {}, peak {}", sig4(*mean), sig4(*rms), sig4(*peak)), {}, {panel});
    if (!out)
        return std::nullopt;
    const std::string caption = fmt::format(
        "The samples x = {} with the statistics returned by the model: mean {}, rms {} (drawn at \u00b1rms), "
        "peak |x| {}, energy {}, average power {}.",
        list_text(*x), sig4(*mean), sig4(*rms), sig4(*peak), energy ? sig4(*energy) : "",
        power ? sig4(*power) : "");
    return quvo::procedure_figure(ctx, "stems", "Samples with their mean, rms and peak", out->height, caption,
                                  out->body);
}

// Stacks x, y and their correlation. The lists r and lags must have equal length, because they are
// paired index by index, and more than 400 lags draws nothing.
Slot cross_correlation_figure(const quvo::FigureContext &ctx) {
    std::optional<std::vector<double>> x = quvo::input_numbers(ctx, "x");
    std::optional<std::vector<double>> y = quvo::input_numbers(ctx, "y");
    std::optional<std::vector<double>> r = quvo::output_numbers(ctx.answer.values, "r");
    std::optional<std::vector<double>> lags = quvo::output_numbers(ctx.answer.values, "lags");
    std::optional<double> peak_lag = quvo::answer_value(ctx.answer, "peak_lag");
    std::optional<double> peak_value = quvo::answer_value(ctx.answer, "peak_value");
    // The caption names the first and last lag, so an empty lag list draws nothing.
    if (!x || !y || !r || !lags || !peak_lag || !peak_value || r->size() != lags->size() || lags->empty() ||
        lags->size() > 400)
        return std::nullopt;
    Plot px = add_stems(new_plot("signal x[n]", "", "x"), index_points(*x), 2);
    Plot py = add_stems(new_plot("signal y[n]", "", "y"), index_points(*y), 2);
    // The lag itself is the horizontal position, not the index into r, so negative lags fall to
    // the left of zero.
    Plot pr = add_stems(new_plot("cross-correlation r at each lag", "Lag", "r"), zip_points(*lags, *r), 0);
    // The marker uses the peak returned by the model and is not searched for again in r, so
    // heading, marker and caption quote the same pair.
    pr = add_marker(std::move(pr), "lag " + sig4(*peak_lag), *peak_lag, *peak_value);
    std::optional<PlotBody> out = render_plots(
        fmt::format("peak r = {} at lag {}", sig4(*peak_value), sig4(*peak_lag)), {}, {px, py, pr});
    if (!out)
        return std::nullopt;
    const std::string caption = fmt::format("Cross-correlation of x = {} with y = {}: the model returns r at "
                                            "lags {} to {}, peaking at lag {} with r = {}, "
                                            "the shift at which y best lines up with x.",
                                            list_text(*x), list_text(*y), sig4(lags->front()),
                                            sig4(lags->back()), sig4(*peak_lag), sig4(*peak_value));
    return quvo::procedure_figure(ctx, "stems", "Cross-correlation: two signals and their best lag",
                                  out->height, caption, out->body);
}

// Draws the signal, up to three levels of details and the approximation. Levels are worked out
// from list lengths against n, not from a level number in the answer.
Slot haar_dwt_figure(const quvo::FigureContext &ctx) {
    std::optional<std::vector<double>> x = quvo::input_numbers(ctx, "x");
    std::optional<std::vector<double>> approx = quvo::output_numbers(ctx.answer.values, "approximation");
    const quvo::Json *details_json = output_json(ctx.answer.values, "details");
    if (!x || !approx || !details_json)
        return std::nullopt;
    std::optional<std::vector<std::vector<double>>> details = json_number_lists(*details_json);
    const std::size_t n = x->size();
    // Beyond 1024 samples, or with no detail list at all, nothing is drawn.
    if (!details || details->empty() || n > 1024)
        return std::nullopt;

    Plot detail_panel = new_plot("detail coefficients, each at the centre of the samples it spans",
                                 "Sample position", "detail");
    // Coefficients sit at the centres of their spans and so never reach the ends of the signal.
    // Including 0 and n - 1 makes this panel cover the signal's range: 0 to 7 for n = 8.
    detail_panel.x_include = std::pair{0.0, static_cast<double>(n) - 1.0};
    std::vector<LegendEntry> legend;
    std::vector<std::string> pieces;
    // Three levels at most, each in a colour of its own; the signal and the approximation, which the key
    // does not name, are drawn in the neutral fourth.
    const std::size_t walked = std::min<std::size_t>(details->size(), 3);
    for (std::size_t j = 0; j < walked; ++j) {
        // Walks the lists from the last one backwards. With four lists, indices 3, 2 and 1 are
        // drawn and index 0 is left out of the panel, the legend and the caption.
        const std::vector<double> &d = (*details)[details->size() - 1 - j];
        // A list that cannot be placed against n samples ends the whole figure, even if earlier
        // levels were already added.
        std::optional<Points> pos = haar_positions(n, d);
        if (!pos)
            return std::nullopt;
        const std::uint64_t level = haar_level(n, d.size());
        // Levels count from 1 and styles from 0. For n = 16, lists of 8, 4 and 2 values are levels
        // 1, 2 and 3 and get styles 0, 1 and 2; the modulo keeps deeper levels within those three,
        // away from the neutral style 3.
        const unsigned style = static_cast<unsigned>((level - 1) % 3);
        detail_panel = add_stems(std::move(detail_panel), std::move(*pos), style);
        legend.push_back({fmt::format("level {}", level), style});
        pieces.push_back(fmt::format("level {}: {}", level, list_text(d)));
    }
    Plot signal = add_stems(new_plot("signal x[n]", "Sample n", "x"), index_points(*x), 3);
    std::optional<Points> approx_pos = haar_positions(n, *approx);
    if (!approx_pos)
        return std::nullopt;
    // The level in the title again comes from the length: 2 approximation values for n = 16 give
    // level 3.
    Plot approx_panel =
        add_stems(new_plot(fmt::format("approximation after level {}", haar_level(n, approx->size())),
                           "Sample position", "approx."),
                  std::move(*approx_pos), 3);
    approx_panel.x_include = std::pair{0.0, static_cast<double>(n) - 1.0};
    std::optional<PlotBody> out = render_plots(list_fit("approximation ", *approx, 52), legend,
                                               {signal, detail_panel, approx_panel});
    if (!out)
        return std::nullopt;
    const std::string caption = fmt::format("The Haar wavelet transform of x = {} returned by the model: "
                                            "each coefficient is drawn at the centre of the "
                                            "samples it summarises (a level-l coefficient spans 2^l "
                                            "samples). Details {}; approximation {}. Large "
                                            "details mark sharp changes.",
                                            list_text(*x), fmt::join(pieces, "; "), list_text(*approx));
    return quvo::procedure_figure(ctx, "coefficients", "Haar wavelet coefficients level by level",
                                  out->height, caption, out->body);
}

// One coefficient pair rebuilds two samples, so cA and cD must be equally long and x exactly twice
// that length; any other shape draws nothing.
Slot haar_idwt_figure(const quvo::FigureContext &ctx) {
    std::optional<std::vector<double>> ca = quvo::input_numbers(ctx, "cA");
    std::optional<std::vector<double>> cd = quvo::input_numbers(ctx, "cD");
    std::optional<std::vector<double>> x = quvo::output_numbers(ctx.answer.values, "x");
    if (!ca || !cd || !x || ca->size() != cd->size() || x->size() != 2 * ca->size())
        return std::nullopt;
    // Pair i rebuilds samples 2i and 2i + 1, whose midpoint is 2i + 0.5. Pair 3 covers samples 6
    // and 7 and stands at 6.5.
    auto centred = [](const std::vector<double> &c) {
        Points pts;
        for (std::size_t i = 0; i < c.size(); ++i)
            pts.emplace_back(2.0 * static_cast<double>(i) + 0.5, c[i]);
        return pts;
    };
    Plot coeffs = new_plot("coefficients given, at the centre of the two samples each rebuilds",
                           "Sample position", "coefficient");
    // Widens the range to that of the samples panel below, so each coefficient stands above the
    // two samples it rebuilds.
    coeffs.x_include = std::pair{0.0, static_cast<double>(x->size()) - 1.0};
    // cA and cD share the same positions, so only the styles 2 and 3, named in the legend, tell
    // them apart.
    coeffs = add_stems(std::move(coeffs), centred(*ca), 2);
    coeffs = add_stems(std::move(coeffs), centred(*cd), 3);
    Plot samples = add_stems(new_plot("samples returned", "Sample n", "x[n]"), index_points(*x), 0);
    std::optional<PlotBody> out =
        render_plots(list_fit("x = ", *x, 52), {{"approximation cA", 2}, {"detail cD", 3}},
                     {coeffs, samples});
    if (!out)
        return std::nullopt;
    // The plus sign gives the first sample of a pair and the minus sign the second: cA = 5 and cD
    // = 1 give 6/1.414 = 4.243 and 4/1.414 = 2.828.
    const std::string caption = fmt::format(
        "One level of the inverse Haar transform: approximation cA = {} and details cD = {} (inputs) give "
        "x = {} (returned by the model): each pair is (cA \u00b1 cD)/\u221a2.",
        list_text(*ca), list_text(*cd), list_text(*x));
    return quvo::procedure_figure(ctx, "coefficients", "Inverse Haar step: coefficients to samples",
                                  out->height, caption, out->body);
}

} // namespace sigproc
