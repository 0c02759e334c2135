// DFT figures: bins as phasors, the magnitude spectrum, signal with magnitudes and phases, inverse DFT.
#include "figures/figures.hpp"
#include "figures/kit_text.hpp"

#include <quvo/text_width.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace sigproc {

namespace {

// The box a drawn label occupies, in the frame's drawing coordinates, where y grows downwards and
// top is therefore the smaller number. label_phasor tests new labels against these boxes.
struct PlacedLabel {
    double left, right, top, bottom;
};

// The bin-k label beside its phasor: right of the tip when the tip is right of the centre, below it
// when the tip is in the lower half. Tips at one place (bins of a signal with one huge sample) get their
// labels stacked away from the centre, one line apart, so that none is drawn over another.
void label_phasor(PlotFrame &frame, const BinRecord &rec, bool chosen, std::vector<PlacedLabel> &placed) {
    // The tip is mapped to drawing coordinates first, since the placement below works in text
    // sizes, not in data units. A tip that maps to no finite position gets no label.
    const double px = frame.x.map(rec.re);
    const double py = frame.y.map(rec.im);
    if (!std::isfinite(px) || !std::isfinite(py))
        return;
    const double cx = (frame.left + frame.right) / 2.0;
    const double cy = (frame.top + frame.bottom) / 2.0;
    // This is the text baseline. A tip in the upper half has its label 6 above it; otherwise the
    // baseline sits 16 below, which leaves room for the height of the letters.
    double y = py < cy ? py - 6.0 : py + 16.0;
    const std::string text = fmt::format("X[{}]", rec.bin);
    const char *cls = chosen ? "quvop-mt" : "quvop-lt";
    // Left of a tip at the frame's left edge the label would lie on the axis's tick labels.
    const quvo::TextStyle style = quvo::text_style(cls);
    const double w = quvo::text_width(text, style);
    // Nor may it run right of the frame into the legend's column.
    const bool right = (px > cx || px - 8.0 - w < frame.left) && px + 8.0 + w <= frame.right + 8.0;
    const double left = right ? px + 8.0 : px - 8.0 - w;
    // Negative moves up the page and positive moves down, so the sign follows the half the tip
    // lies in and a stack grows outwards.
    const double step = (py < cy ? -1.0 : 1.0) * 16.0;
    // Tests the label's box at a given baseline against those already placed, with a gap of 2 at
    // the sides. The box runs from the text size above the baseline to 4 below it. With a text
    // size of 12, a label at baseline 100 covers 88 to 104, and one moved up to baseline 84 ends
    // at 88, so a single step clears it.
    auto clashes = [&](double at) {
        return std::any_of(placed.begin(), placed.end(), [&](const PlacedLabel &b) {
            return left < b.right + 2.0 && b.left < left + w + 2.0 && at - style.size < b.bottom &&
                   b.top < at + 4.0;
        });
    };
    // Away from the centre first; where that leaves the frame, towards it; with no room left in the frame
    // the bin goes unlabelled (the legend lists its value).
    const double first = y;
    auto inside = [&](double at) { return at - style.size >= frame.top && at + 4.0 <= frame.bottom; };
    // The next position is tested before the move, so a step never carries the label out of the
    // frame. The cap of 24 moves bounds the search.
    for (int moves = 0; moves < 24 && clashes(y) && inside(y + step); ++moves)
        y += step;
    // This pass counts from the starting baseline, not from where the first pass stopped. With a
    // start of 100 and a step of -16 it tries 116, 132 and so on. It does nothing if the first
    // pass already found a free place.
    for (int moves = 0; moves < 24 && clashes(y) && inside(first - step * (moves + 1)); ++moves)
        y = first - step * (moves + 1);
    if (clashes(y))
        return;
    // Only labels that are really drawn are recorded, with the same extents that the clash test
    // uses. Earlier records therefore keep their place and later ones move around them.
    placed.push_back({left, left + w, y - style.size, y + 4.0});
    if (right)
        place_text(frame.body, "start", cls, text, px + 8.0, y, frame.height);
    else
        place_text(frame.body, "end", cls, text, px - 8.0, y, frame.height);
}

} // namespace

// Collects one record per bin, then draws arrows, labels, legend and caption from that single
// list. The limit of 24 samples also bounds the work, since each bin other than k costs a nested
// run.
Slot dft_bin_figure(const quvo::FigureContext &ctx) {
    std::optional<std::vector<double>> x = quvo::input_numbers(ctx, "x");
    std::optional<std::int64_t> k = whole_input(ctx, "k");
    if (!x || !k || x->empty() || x->size() > 24)
        return std::nullopt;
    const std::int64_t n_samples = static_cast<std::int64_t>(x->size());

    // Records are in bin order. has_k notes whether the loop met the requested bin, which it does
    // only when k lies between 0 and N - 1.
    std::vector<BinRecord> records;
    bool has_k = false;
    for (std::int64_t n = 0; n < n_samples; ++n) {
        // ans may point into nested, so nested is declared outside the branch to live until the
        // values have been read.
        std::optional<quvo::Answer> nested;
        const quvo::Answer *ans = &ctx.answer;
        if (n != *k) {
            quvo::NamedInputs over;
            over.emplace_back("k", quvo::InputValue::from_int(n));
            nested = quvo::solve_nested(ctx, over);
            // A bin whose run gives nothing is left out: the answer at hand holds another bin's value.
            if (!nested)
                continue;
            ans = &*nested;
        }
        // A run that succeeded but lacks re or im ends the whole figure, unlike a run that gave no
        // answer, which costs only its own bin.
        std::optional<double> re = quvo::answer_value(*ans, "re");
        std::optional<double> im = quvo::answer_value(*ans, "im");
        if (!re || !im)
            return std::nullopt;
        records.push_back({n, *re, *im});
        has_k = has_k || n == *k;
    }
    std::optional<double> re = quvo::answer_value(ctx.answer, "re");
    std::optional<double> im = quvo::answer_value(ctx.answer, "im");
    std::optional<double> magnitude = quvo::answer_value(ctx.answer, "magnitude");
    std::optional<double> phase = quvo::answer_value(ctx.answer, "phase");
    if (!re || !im || !magnitude || !phase)
        return std::nullopt;
    // A k outside 0 to N - 1 is added from the answer at hand. With four samples and k = -1 the
    // list holds bins 0 to 3 and then bin -1, so the highlighted phasor is still drawn.
    if (!has_k)
        records.push_back({*k, *re, *im});

    // The axes reach 1.18 times the largest real or imaginary part. For x = 1, 2, 3, 4 bin 0 is
    // 10, the largest, and the half-width is 11.8. The floor of 1e-12 keeps the range above zero
    // when all the bins are zero.
    double m = 0.0;
    for (const BinRecord &r : records)
        m = std::max({m, std::fabs(r.re), std::fabs(r.im)});
    PlotFrame frame = unit_circle_axes(false, 1.18 * std::max(m, 1e-12));
    std::vector<PlacedLabel> placed;
    for (const BinRecord &r : records) {
        const bool chosen = r.bin == *k;
        phasor_arrow(frame, chosen ? 0 : 3, r.re, r.im);
        // Beyond 8 samples only the chosen bin is labelled at its tip. The placed list is shared
        // by these calls, which is how one label learns of the others.
        if (n_samples <= 8 || chosen)
            label_phasor(frame, r, chosen, placed);
    }
    axis_title(frame, "", "Imaginary part");

    std::string body;
    // The sign is written apart from the absolute value, so that a negative imaginary part does
    // not read as a plus followed by a minus.
    place_text(body, "start", "quvop-mt",
               fmt::format("X[{}] = {} {} {}j", *k, sig4(*re), sign_text(*im), sig4(std::fabs(*im))), 16.0,
               20.0, 340.0);
    body += frame.body;
    std::vector<LegendRow> rows = {
        {fmt::format("bin k = {}", *k), "quvop-bt", true, 0},
        {fmt::format("|X| = {}", sig4(*magnitude)), "quvop-vt", false, 0},
        {fmt::format("phase {} rad", sig4(*phase)), "quvop-vt", false, 0},
        {"other bins", "quvop-bt", true, 3},
    };
    // The legend takes at most seven other bins, in bin order. With 24 samples the remaining 16
    // are left to the caption, which is built from the full list of records.
    std::size_t others = 0;
    for (const BinRecord &r : records) {
        if (r.bin == *k || others == 7)
            continue;
        ++others;
        // A value too long for the legend's column is given as its magnitude, never cut away.
        std::string text = fmt::format("X[{}] = {}", r.bin, complex_list_text({{r.re, r.im}}));
        if (quvo::text_width(text, quvo::text_style("quvop-lt")) > 520.0 - 4.0 - 330.0)
            text = fmt::format("|X[{}]| = {}", r.bin, sig4(std::hypot(r.re, r.im)));
        rows.push_back({text, "quvop-lt", false, 0});
    }
    legend_rows(body, rows, 60.0);
    const std::string caption = fmt::format(
        "The DFT bins of x = {} as phasors in the complex plane (real part across), one run of the model per "
        "bin: {}. Highlighted: bin k = {}, |X| = {}, phase {} rad.",
        list_text(*x), fmt::join(bin_value_labels(records), "; "), *k, sig4(*magnitude), sig4(*phase));
    return quvo::procedure_figure(ctx, "phasors", "DFT bins as phasors", 340.0, caption, body);
}

// Needs no nested runs: the answer already holds all the magnitudes. At least two are required so
// that index N/2 exists; with exactly two, half is 1, the last valid index.
Slot dft_spectrum_figure(const quvo::FigureContext &ctx) {
    std::optional<std::vector<double>> x = quvo::input_numbers(ctx, "x");
    std::optional<std::vector<double>> mag = quvo::output_numbers(ctx.answer.values, "magnitude");
    if (!x || !mag || mag->size() < 2 || mag->size() > 4096)
        return std::nullopt;
    // Integer division: 8 points show bins 0 to 4 and 5 points show bins 0 to 2. For a real signal
    // the bins above are mirror images with equal magnitude.
    const std::size_t half = mag->size() / 2;
    Points pts;
    std::size_t best_k = 0;
    // Starting at minus infinity lets the first finite magnitude win. The strict comparison keeps
    // the lowest bin on a tie and passes over NaN. Bin 0 takes part, so a signal with a large mean
    // is marked there.
    double best_v = -std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k <= half; ++k) {
        pts.emplace_back(static_cast<double>(k), (*mag)[k]);
        if ((*mag)[k] > best_v) {
            best_v = (*mag)[k];
            best_k = k;
        }
    }
    Plot plot = add_stems(new_plot("", "Bin k (0 to N/2; the rest mirror them for a real signal)", "|X[k]|"),
                          std::move(pts), 0);
    plot = add_marker(std::move(plot), fmt::format("bin {}", best_k), static_cast<double>(best_k), best_v);
    std::optional<PlotBody> out = render_plots(fmt::format("|X[{}]| = {}", best_k, sig4(best_v)), {}, {plot});
    if (!out)
        return std::nullopt;
    const std::string caption = fmt::format(
        "Magnitude of the {}-point DFT returned by the model for x = {}, bins 0 to {} shown. Marked: "
        "the largest of them, |X[{}]| = {}.",
        mag->size(), list_text(*x), half, best_k, sig4(best_v));
    return quvo::procedure_figure(ctx, "spectrum", "DFT magnitude spectrum", out->height, caption, out->body);
}

// Stacks three stem plots over plain indices. The peak is not searched for here: its bin and
// height are the answer's own, so the marker shows the model's choice, ties included.
Slot dft_signal_figure(const quvo::FigureContext &ctx) {
    std::optional<std::vector<double>> x = quvo::input_numbers(ctx, "x");
    std::optional<std::vector<double>> mag = quvo::output_numbers(ctx.answer.values, "magnitude");
    std::optional<std::vector<double>> phase = quvo::output_numbers(ctx.answer.values, "phase");
    std::optional<double> peak = quvo::answer_value(ctx.answer, "peak_magnitude");
    std::optional<double> peak_bin = quvo::answer_value(ctx.answer, "peak_bin");
    if (!x || x->size() > 512 || !mag || !phase || !peak || !peak_bin)
        return std::nullopt;
    Plot signal = add_stems(new_plot("signal x[n]", "Sample n", "x"), index_points(*x), 2);
    Plot mags = add_stems(new_plot("magnitude |X[k]| returned", "Bin k", "|X|"), index_points(*mag), 0);
    mags = add_marker(std::move(mags), fmt::format("|X[{}]|", sig4(*peak_bin)), *peak_bin, *peak);
    Plot phases =
        add_stems(new_plot("phase of X[k] returned (rad)", "Bin k", "phase"), index_points(*phase), 3);
    std::optional<PlotBody> out = render_plots(
        fmt::format("largest |X[{}]| = {}", sig4(*peak_bin), sig4(*peak)), {}, {signal, mags, phases});
    if (!out)
        return std::nullopt;
    // The last bin is the size less one, and an empty list is handled apart because subtracting
    // from an unsigned zero would wrap round to a huge number.
    const std::string caption =
        fmt::format("The signal x = {} and its DFT returned by the model: magnitudes {} and phases {} rad "
                    "for bins k = 0 to {}; "
                    "largest |X[{}]| = {}.",
                    list_text(*x), list_text(*mag), list_text(*phase), mag->size() == 0 ? 0 : mag->size() - 1,
                    sig4(*peak_bin), sig4(*peak));
    return quvo::procedure_figure(ctx, "stems", "A signal, its DFT magnitudes and phases", out->height,
                                  caption, out->body);
}

// Plots the given spectrum above the returned samples, with real and imaginary parts overlaid in
// both. Both plots use index 0 for real and 2 for imaginary, so one legend serves the two.
Slot inverse_dft_figure(const quvo::FigureContext &ctx) {
    std::optional<std::vector<double>> re = quvo::input_numbers(ctx, "re_");
    if (!re)
        return std::nullopt;
    // An absent imaginary part means a purely real spectrum. The zeros match the length of re, so
    // the second set of stems covers the same bins.
    std::vector<double> im = quvo::input_numbers(ctx, "im").value_or(std::vector<double>(re->size(), 0.0));
    std::optional<std::vector<double>> real = quvo::output_numbers(ctx.answer.values, "real");
    std::optional<std::vector<double>> imag = quvo::output_numbers(ctx.answer.values, "imag");
    if (!real || !imag)
        return std::nullopt;
    std::vector<LegendEntry> legend = {{"real part", 0}, {"imaginary part", 2}};
    Plot spectrum = add_stems(new_plot("spectrum given: X[k]", "Bin k", "X[k]"), index_points(*re), 0);
    spectrum = add_stems(std::move(spectrum), index_points(im), 2);
    Plot samples = add_stems(new_plot("samples returned: x[n]", "Sample n", "x[n]"), index_points(*real), 0);
    samples = add_stems(std::move(samples), index_points(*imag), 2);
    std::optional<PlotBody> out =
        render_plots(list_fit("x = ", *real, 52), legend, {spectrum, samples});
    if (!out)
        return std::nullopt;
    // Rounding leaves tiny imaginary parts even for a real signal, so they are compared with the
    // size of the samples. A largest sample of 500 allows 5e-7; samples below 1 use the floor of 1
    // and allow 1e-9. The verdict comes from the returned samples, not from testing the spectrum
    // for symmetry.
    double s = 1.0;
    for (double v : *real)
        s = std::max(s, std::fabs(v));
    const bool is_real =
        std::all_of(imag->begin(), imag->end(), [s](double v) { return std::fabs(v) <= 1e-9 * s; });
    const std::string caption = fmt::format(
        "The inverse DFT of the spectrum Re = {}, Im = {}: the model returns x = {} with imaginary parts "
        "{}{}.",
        list_text(*re), list_text(im), list_text(*real), list_text(*imag),
        is_real ? ", a real signal (the spectrum is conjugate-symmetric)" : "");
    return quvo::procedure_figure(ctx, "stems", "Inverse DFT: from a spectrum back to samples", out->height,
                                  caption, out->body);
}

} // namespace sigproc
