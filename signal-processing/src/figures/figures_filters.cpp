// Filter responses over frequency: frequency response, DC gain, bilinear RC low-pass, group delay and
// Butterworth designs, every point a run of the pack's own capabilities.
#include "figures/figures.hpp"
#include "figures/kit_text.hpp"

#include <fmt/format.h>

#include <cmath>

namespace sigproc {

namespace {

// One full turn in radians. Adding a whole multiple of it to a phase leaves the angle unchanged.
constexpr double kTwoPi = 6.283185307179586;

// The denominator of the filter. Without an a input it is the single coefficient 1, which makes
// H(z) the numerator alone, a filter without feedback.
std::vector<double> a_or_one(const quvo::FigureContext &ctx) {
    return quvo::input_numbers(ctx, "a").value_or(std::vector<double>{1.0});
}

// Evenly spaced points from 0 to hi, both ends included: 101 points up to 0.5 are 0.005 apart. n
// must be at least 2 for a usable grid, because the spacing divides by n - 1.
std::vector<double> linear_grid(std::size_t n, double hi) {
    std::vector<double> grid;
    for (std::size_t k = 0; k < n; ++k)
        grid.push_back(static_cast<double>(k) / static_cast<double>(n - 1) * hi);
    return grid;
}

// One digital filter to be drawn, with b the numerator and a the denominator coefficients. The
// label names its curves in both panels and its entry in the caption.
struct Filter {
    std::string label;
    std::vector<double> b;
    std::vector<double> a;
};

// A nested design's b and a; a solved design without them ends the figure.
enum class Design { Missing, Broken, Ready };
// Adds a filter to the list only when it returns Ready. On Missing the list is unchanged and the
// caller can go on with fewer curves; on Broken the caller gives up. Calls append in order, which
// fixes the order of the curves.
Design nested_design(const quvo::FigureContext &ctx, const quvo::NamedInputs &over, std::string label,
                     std::vector<Filter> &filters) {
    std::optional<quvo::Answer> ans = quvo::solve_nested(ctx, over);
    if (!ans)
        return Design::Missing;
    std::optional<std::vector<double>> b = quvo::output_numbers(ans->values, "b");
    std::optional<std::vector<double>> a = quvo::output_numbers(ans->values, "a");
    if (!b || !a)
        return Design::Broken;
    filters.push_back({std::move(label), std::move(*b), std::move(*a)});
    return Design::Ready;
}

} // namespace

// Probes the filter over a grid, makes the phase continuous, lines it up with the answer and
// stacks gain above phase. The markers come from the answer itself, so they need not fall on a
// grid point.
Slot frequency_response_figure(const quvo::FigureContext &ctx) {
    std::optional<std::vector<double>> b = quvo::input_numbers(ctx, "b");
    std::optional<double> f = quvo::si_value(ctx.answer.si, "f");
    std::optional<double> fs = quvo::si_value(ctx.answer.si, "fs");
    std::optional<double> magnitude = quvo::answer_value(ctx.answer, "magnitude");
    std::optional<double> phase = quvo::answer_value(ctx.answer, "phase");
    if (!b || !f || !fs || !magnitude || !phase)
        return std::nullopt;
    const std::vector<double> a = a_or_one(ctx);
    Points gain;
    Points phases;
    // The grid stops at 99.5% of fs/2, which is 23880 Hz for fs = 48000. At fs/2 itself a filter
    // with a zero at z = -1 has zero gain and no defined phase.
    for (double fk : linear_grid(101, 0.995 * *fs / 2.0)) {
        std::optional<quvo::Answer> ans = probe_frequency_response(ctx, *b, a, fk, *fs);
        if (!ans)
            continue;
        std::optional<double> m = quvo::answer_value(*ans, "magnitude");
        std::optional<double> p = quvo::answer_value(*ans, "phase");
        // A point is kept only when both values exist, so the two panels cover the same
        // frequencies. Failed runs leave gaps in the grid, and two surviving points are enough to
        // draw.
        if (m && p) {
            gain.emplace_back(fk, *m);
            phases.emplace_back(fk, *p);
        }
    }
    if (gain.size() < 2)
        return std::nullopt;
    // Unwrapping comes before the shift below: that shift adds one constant to the whole curve, so
    // it can move the curve but cannot remove jumps inside it.
    unwrap_phase(phases);
    // Whole turns move the curve so that it passes within pi of the answer's phase near f.
    if (std::optional<Point> near = nearest_point(phases, *f)) {
        // For an answer of -3.0 rad and a nearest curve value of 3.28, the difference of -6.28
        // rounds to -1 turn and the point moves to about -3.00. A non-finite result would spoil
        // every point, so it is dropped and the curve stays where it is.
        const double turns = std::round((*phase - near->second) / kTwoPi);
        if (std::isfinite(turns))
            for (Point &p : phases)
                p.second += kTwoPi * turns;
    }
    std::optional<double> db = quvo::answer_value(ctx.answer, "magnitude_db");
    // Without a decibel value the heading leaves the part out rather than writing "nan dB".
    const std::string heading =
        db ? fmt::format("|H| = {} ({} dB) at f = {}", sig4(*magnitude), sig4(*db), hz(*f))
           : fmt::format("|H| = {} at f = {}", sig4(*magnitude), hz(*f));
    // The top panel leaves its frequency axis unnamed, because the bottom panel carries the name
    // for both. The points are moved out here, so gain must not be read afterwards.
    const std::string top =
        quvo::line_plot({quvo::PlotSeries{"|H|", std::move(gain)}}, "", "Gain |H|", heading,
                        quvo::PlotMarker{*f, *magnitude}, "|H| = " + sig4(*magnitude), false, true);
    const std::string bottom =
        quvo::line_plot({quvo::PlotSeries{"phase", std::move(phases)}}, "Frequency (Hz)", "Phase (rad)", "",
                        quvo::PlotMarker{*f, *phase}, sig4(*phase) + " rad", false, false);
    if (top.empty() || bottom.empty())
        return std::nullopt;
    quvo::StackedBody stacked = quvo::stack_panels(top, bottom);
    const std::string caption =
        fmt::format("Gain and phase of the filter b = {}, a = {} at fs = {}, from 0 to fs/2 (101 runs of the "
                    "model). Marked: f = "
                    "{}, |H| = {}, phase {} rad.",
                    list_text(*b), list_text(a), hz(*fs), hz(*f), sig4(*magnitude), sig4(*phase));
    return quvo::procedure_figure(ctx, "response", "Frequency response: gain and phase", stacked.height,
                                  caption, stacked.body);
}

Slot dc_gain_figure(const quvo::FigureContext &ctx) {
    std::optional<std::vector<double>> b = quvo::input_numbers(ctx, "b");
    std::optional<double> gain = quvo::answer_value(ctx.answer, "gain");
    std::optional<double> gain_db = quvo::answer_value(ctx.answer, "gain_db");
    if (!b || !gain || !gain_db)
        return std::nullopt;
    const std::vector<double> a = a_or_one(ctx);
    Points pts;
    // With fs = 1 the frequency is in cycles per sample, so this figure needs no sampling rate
    // from the user and 0.5 is the upper end for any filter.
    for (double fk : linear_grid(101, 0.5)) {
        std::optional<quvo::Answer> ans = probe_frequency_response(ctx, *b, a, fk, 1.0);
        if (!ans)
            continue;
        if (std::optional<double> m = quvo::answer_value(*ans, "magnitude"))
            pts.emplace_back(fk, *m);
    }
    if (pts.size() < 2)
        return std::nullopt;
    // The curve is a magnitude while the DC gain can be negative, so the marker takes the absolute
    // value and the text keeps the sign. For b = -1, -1 with a = 1 the label reads -2 and the
    // marker sits at 2.
    const std::string body =
        quvo::line_plot({quvo::PlotSeries{"|H|", std::move(pts)}}, "Frequency (cycles per sample, fs = 1)",
                        "Gain |H|", fmt::format("DC gain {} ({} dB)", sig4(*gain), sig4(*gain_db)),
                        quvo::PlotMarker{0.0, std::fabs(*gain)}, "DC gain " + sig4(*gain), false, true);
    if (body.empty())
        return std::nullopt;
    const std::string caption =
        fmt::format("The gain of the filter b = {}, a = {} from 0 to half the sampling rate (101 "
                    "frequency-response runs of the "
                    "model, fs = 1): at f = 0 it equals the returned DC gain {} ({} dB), marked.",
                    list_text(*b), list_text(a), sig4(*gain), sig4(*gain_db));
    return quvo::procedure_figure(ctx, "response", "DC gain as the zero-frequency end of the response", 340.0,
                                  caption, body);
}

// Turns the returned coefficients back into a filter and measures its response with the
// frequency-response runs, so the curve shows what b0, b1 and a1 really do and not the formula of
// the RC circuit.
Slot bilinear_rc_figure(const quvo::FigureContext &ctx) {
    std::optional<double> fc = quvo::si_value(ctx.answer.si, "fc");
    std::optional<double> fs = quvo::si_value(ctx.answer.si, "fs");
    std::optional<double> b0 = quvo::answer_value(ctx.answer, "b0");
    std::optional<double> b1 = quvo::answer_value(ctx.answer, "b1");
    std::optional<double> a1 = quvo::answer_value(ctx.answer, "a1");
    if (!fc || !fs || !b0 || !b1 || !a1)
        return std::nullopt;
    const std::vector<double> b = {*b0, *b1};
    // The model returns only a1; the leading 1 is the constant term of the denominator 1 + a1 z⁻¹.
    const std::vector<double> a = {1.0, *a1};
    // A logarithmic sweep cannot start at zero, so it begins at fs/400: for fs = 48000 it runs
    // from 120 to 23976 Hz. It stops just below fs/2, where the numerator of this low-pass falls
    // to zero and the gain in decibels has no finite value.
    const std::vector<double> grid = quvo::sweep(81, true, *fs / 400.0, 0.999 * *fs / 2.0);
    GainPhase gp = gain_phase_sweep(ctx, b, a, *fs, -80.0, grid);
    // The sweep may hold non-finite gains, so its length alone does not show that a curve can be
    // drawn. Only finite points are counted, and two are required.
    std::size_t finite = 0;
    for (const Point &p : gp.gain)
        finite += std::isfinite(p.second) ? 1 : 0;
    if (finite < 2)
        return std::nullopt;
    // fc is in general not a grid point, so it gets a run of its own. If that gives no decibel
    // value, the marker, its label and the caption's last sentence are all left out together.
    std::optional<double> db_fc = probe_magnitude_db(probe_frequency_response(ctx, b, a, *fc, *fs));
    std::optional<quvo::PlotMarker> marker;
    if (db_fc)
        marker = quvo::PlotMarker{*fc, *db_fc};
    const std::string body =
        quvo::line_plot({quvo::PlotSeries{"gain", std::move(gp.gain)}}, "Frequency (Hz)", "Gain (dB)",
                        fmt::format("b0 = b1 = {}, a1 = {}", sig4(*b0), sig4(*a1)), marker,
                        db_fc ? db_at_fc_label(*db_fc) : "", true, false);
    if (body.empty())
        return std::nullopt;
    const std::string caption = fmt::format(
        "The gain of the first-order digital low-pass obtained from an RC filter by the bilinear transform "
        "for fc = "
        "{} at fs = {}: the model returns b0 = {}, b1 = {}, a1 = {}, and the response of H(z) = (b0 + b1 "
        "z\u207b\u00b9)/(1 + a1 z\u207b\u00b9) is 81 frequency-response runs from fs/400 to fs/2 "
        "(logarithmic "
        "axis).{}",
        hz(*fc), hz(*fs), sig4(*b0), sig4(*b1), sig4(*a1),
        // Without a gain at fc nothing is marked, and the caption does not say so.
        db_fc ? fmt::format(" Marked: the gain at fc{}.", db_suffix_label(*db_fc)) : std::string());
    return quvo::procedure_figure(ctx, "response", "Bilinear-transform RC low-pass: gain", 340.0, caption,
                                  body);
}

// Draws the user's filter and, where possible, a Butterworth filter for comparison. Only the first
// curve is essential: a failed design, missing coefficients or fewer than two delay points just
// leave the second one out.
Slot group_delay_figure(const quvo::FigureContext &ctx) {
    std::optional<std::vector<double>> b = quvo::input_numbers(ctx, "b");
    std::optional<double> f = quvo::si_value(ctx.answer.si, "f");
    std::optional<double> fs = quvo::si_value(ctx.answer.si, "fs");
    std::optional<double> samples = quvo::answer_value(ctx.answer, "samples");
    if (!b || !f || !fs || !samples)
        return std::nullopt;
    // 60 points from 0 to 98% of fs/2: for fs = 8000 the last one is 3920 Hz. The same grid serves
    // both curves, so they can be compared at equal frequencies.
    const std::vector<double> grid = linear_grid(60, 0.98 * *fs / 2.0);
    std::vector<std::pair<double, double>> mine = quvo::sweep_output(ctx, "f", grid, "samples", {});
    if (mine.size() < 2)
        return std::nullopt;
    std::vector<quvo::PlotSeries> series = {{"your filter", std::move(mine)}};

    quvo::NamedInputs design;
    design.emplace_back("N", quvo::InputValue::from_int(2));
    // The cutoff is tied to the user's sampling rate, 1000 Hz for fs = 8000, so the comparison
    // filter keeps the same place on the axis whatever fs is.
    design.emplace_back("fc", quvo::InputValue::from_float(*fs / 8.0));
    design.emplace_back("fs", quvo::InputValue::from_float(*fs));
    design.emplace_back("btype", quvo::InputValue::from_text("lowpass"));
    if (std::optional<quvo::Answer> bw = quvo::solve_other(ctx, "butterworth_design", design)) {
        std::optional<std::vector<double>> bb = quvo::output_numbers(bw->values, "b");
        std::optional<std::vector<double>> ba = quvo::output_numbers(bw->values, "a");
        if (bb && ba) {
            Points pts;
            for (double fk : grid) {
                // The comparison filter is not the one in the context, so b, a, f and fs are all
                // given by name for each run. This adds up to 60 runs to those of the user's own
                // curve.
                quvo::NamedInputs in;
                in.emplace_back("b", quvo::InputValue::from_json(json_number_list(*bb)));
                in.emplace_back("a", quvo::InputValue::from_json(json_number_list(*ba)));
                in.emplace_back("f", quvo::InputValue::from_float(fk));
                in.emplace_back("fs", quvo::InputValue::from_float(*fs));
                std::optional<quvo::Answer> gd = quvo::solve_other(ctx, "group_delay", in);
                std::optional<double> s = gd ? quvo::answer_value(*gd, "samples") : std::nullopt;
                if (s)
                    pts.emplace_back(fk, *s);
            }
            if (pts.size() >= 2)
                series.push_back({"order-2 Butterworth low-pass, fc = " + hz(*fs / 8.0), std::move(pts)});
        }
    }
    std::optional<double> seconds = quvo::answer_value(ctx.answer, "seconds");
    const std::string heading =
        fmt::format("{} samples = {} at f = {}", sig4(*samples),
                    quvo::format_quantity("s", seconds.value_or(std::nan(""))), hz(*f));
    const std::string body =
        quvo::line_plot(series, "Frequency (Hz)", "Group delay (samples)", heading,
                        quvo::PlotMarker{*f, *samples}, sig4(*samples) + " samples", false, true);
    if (body.empty())
        return std::nullopt;
    // Read only for the caption. An absent a is left out of the text here, where the response
    // figures above print the default of 1.
    std::optional<std::vector<double>> a = quvo::input_numbers(ctx, "a");
    const std::string caption =
        fmt::format("Group delay of the filter b = {}{} against frequency at fs = {}, 60 runs of the model; "
                    "for comparison the "
                    "order-2 Butterworth low-pass the model designs for fc = fs/8, its delay computed by the "
                    "model too. Marked: "
                    "f = {}, {} samples.",
                    list_text(*b), a ? ", a = " + list_text(*a) : "", hz(*fs), hz(*f), sig4(*samples));
    return quvo::procedure_figure(ctx, "delay", "Group delay against frequency", 340.0, caption, body);
}

// Gathers up to three filters, the user's own, the opposite type and another order, then sweeps
// them over one grid. The user's design is taken from the answer without a new run and comes first
// in the list.
Slot butterworth_design_figure(const quvo::FigureContext &ctx) {
    std::optional<std::int64_t> n = whole_input(ctx, "N");
    std::optional<double> fc = quvo::si_value(ctx.answer.si, "fc");
    std::optional<double> fs = quvo::si_value(ctx.answer.si, "fs");
    std::optional<std::string> btype = quvo::input_text(ctx, "btype");
    std::optional<std::vector<double>> b = quvo::output_numbers(ctx.answer.values, "b");
    std::optional<std::vector<double>> a = quvo::output_numbers(ctx.answer.values, "a");
    if (!n || !fc || !fs || !btype || !b || !a)
        return std::nullopt;
    // Any type other than lowpass is compared with a low-pass of the same order.
    const std::string other = *btype == "lowpass" ? "highpass" : "lowpass";
    std::vector<Filter> filters = {{fmt::format("yours: order {} {}", *n, *btype), *b, *a}};

    // Only the type is overridden here, and only the order in the second run below, so each
    // comparison differs from the user's design in one respect.
    quvo::NamedInputs flip;
    flip.emplace_back("btype", quvo::InputValue::from_text(other));
    if (nested_design(ctx, flip, fmt::format("order {} {}", *n, other), filters) == Design::Broken)
        return std::nullopt;
    // Two orders up, or two down where that would pass the largest order; saturating at the 64-bit ends.
    const std::int64_t up = *n > INT64_MAX - 2 ? INT64_MAX : *n + 2;
    // The upper choice is used while it stays at 8 or below: order 2 is compared with 4 and order
    // 6 with 8, but order 7 would give 9 and so is compared with 5, and order 8 with 6.
    const std::int64_t n2 = up < 9 ? up : (*n < INT64_MIN + 2 ? INT64_MIN : *n - 2);
    quvo::NamedInputs order;
    order.emplace_back("N", quvo::InputValue::from_int(n2));
    if (nested_design(ctx, order, fmt::format("order {} {}", n2, *btype), filters) == Design::Broken)
        return std::nullopt;

    // The filters share this logarithmic grid, which starts at fs/400 because zero has no place on
    // such an axis and ends just short of fs/2.
    const std::vector<double> grid = quvo::sweep(61, true, *fs / 400.0, 0.995 * *fs / 2.0);
    std::vector<quvo::PlotSeries> gains;
    std::vector<quvo::PlotSeries> phases;
    std::vector<std::string> described;
    // One sweep supplies both panels, so gain and phase come from the same runs: 61 per filter,
    // 183 when all three are present. The three lists are filled in step, which keeps the curve
    // order equal in both panels and in the caption.
    for (const Filter &flt : filters) {
        GainPhase gp = gain_phase_sweep(ctx, flt.b, flt.a, *fs, -100.0, grid);
        gains.push_back({flt.label, std::move(gp.gain)});
        phases.push_back({flt.label, std::move(gp.phase)});
        described.push_back(
            fmt::format("{} (b = {}, a = {})", flt.label, list_text(flt.b), list_text(flt.a)));
    }
    // Measured on the user's coefficients rather than assumed to be the -3 dB that defines a
    // Butterworth cutoff. A failed run removes the marker but not the figure.
    std::optional<double> db_fc = probe_magnitude_db(probe_frequency_response(ctx, *b, *a, *fc, *fs));
    std::optional<quvo::PlotMarker> marker;
    if (db_fc)
        marker = quvo::PlotMarker{*fc, *db_fc};
    const std::string top =
        quvo::line_plot(gains, "", "Gain (dB)", fmt::format("order {} {}, fc = {}", *n, *btype, hz(*fc)),
                        marker, db_fc ? db_at_fc_label(*db_fc) : "", true, false);
    const std::string bottom =
        quvo::line_plot(phases, "Frequency (Hz)", "Phase (rad)", "", std::nullopt, "", true, false);
    // The figure needs both panels: if either cannot be drawn there is nothing to stack, and no
    // half figure is returned.
    if (top.empty() || bottom.empty())
        return std::nullopt;
    quvo::StackedBody stacked = quvo::stack_panels(top, bottom);
    const std::string caption =
        fmt::format("Gain (top, down to -100 dB) and unwrapped phase (bottom) of digital Butterworth filters "
                    "designed by the "
                    "model for fc = {} at fs = {}: {}. Each response is 61 runs of the model's frequency "
                    "response from fs/400 to "
                    "fs/2 (logarithmic axis).{}",
                    hz(*fc), hz(*fs), fmt::join(described, "; "),
                    // Without a gain at fc nothing is marked, and the caption does not say so.
                    db_fc ? fmt::format(" Marked: the gain of your design at fc{}.", db_suffix_label(*db_fc))
                          : std::string());
    return quvo::procedure_figure(ctx, "response", "Designed Butterworth filters: gain and phase",
                                  stacked.height, caption, stacked.body);
}

} // namespace sigproc
