// Filter-order figures: the smallest order of a design as one requirement moves, drawn as steps.
#include "figures/figures_comm.hpp"
#include "figures/figures_kit.hpp"
#include "figures/kit_text.hpp"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace sigproc {

namespace {

using Slot = std::optional<quvo::Figure>;

// Staircase charts of the smallest filter order are made here as one requirement moves. Each
// design figure reads the user's requirements, chooses a sweep range from them, collects orders
// from repeated model runs, and passes its curves to filter_order_figure for the drawing. Curves,
// marker and reference line travel in unscaled units together with one scale, and only
// filter_order_figure divides by it, so a caller must not scale anything beforehand. Without the
// needed values, or without a curve of two points, no figure results.
std::optional<double> order_of(const quvo::Answer &ans) {
    std::optional<double> v = quvo::answer_value(ans, "order");
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

std::string hz_text(double v) {
    return quvo::format_quantity("Hz", v);
}

// The analog Butterworth order of the user's passband at each grid value of one moving requirement.
quvo::PlotSeries analog_curve(const quvo::FigureContext &ctx, std::string name, double fp, double fstop,
                              double rp, double as, const std::vector<double> &grid, bool moving_fstop) {
    quvo::PlotSeries curve{std::move(name), {}};
    for (double x : grid) {
        quvo::NamedInputs inputs;
        inputs.emplace_back("fp", quvo::InputValue::from_float(fp));
        // The flag chooses which requirement takes the grid value x: the stopband edge when it is
        // true, the attenuation when it is false. The argument for the moving one is then ignored.
        inputs.emplace_back("fstop", quvo::InputValue::from_float(moving_fstop ? x : fstop));
        inputs.emplace_back("Rp", quvo::InputValue::from_float(rp));
        inputs.emplace_back("As", quvo::InputValue::from_float(moving_fstop ? as : x));
        std::optional<quvo::Answer> ans = quvo::solve_other(ctx, "butterworth_order_analog", inputs);
        // A design that is refused or has no finite order is left out, so the curve may have fewer
        // points than the grid.
        if (std::optional<double> n = ans ? order_of(*ans) : std::nullopt)
            curve.points.emplace_back(x, *n);
    }
    return curve;
}

} // namespace

// Returns the divisor together with its unit. Kilohertz starts only at 1e4, so 5000 stays "Hz"
// while 25000 is shown as 25 kHz. Negative input would fall through to "Hz", which is why callers
// pass an absolute value.
std::pair<double, std::string> frequency_unit(double r) {
    if (r >= 1e9)
        return {1e9, "GHz"};
    if (r >= 1e6)
        return {1e6, "MHz"};
    if (r >= 1e4)
        return {1e3, "kHz"};
    return {1.0, "Hz"};
}

// Common drawing step of the three design figures. The scale must not be zero, since x values,
// marker and reference line are all divided by it.
Slot filter_order_figure(const quvo::FigureContext &ctx, std::string_view title, std::string_view caption,
                         std::vector<quvo::PlotSeries> curves, std::string_view x_title,
                         std::string_view heading, double marker_x, double marker_order, double scale,
                         const std::optional<OrderRefLine> &ref) {
    std::vector<Points> kept;
    std::vector<LegendEntry> legend;
    for (quvo::PlotSeries &c : curves) {
        // Too short for a step line, so the curve gets neither a path nor a legend entry.
        if (c.points.size() < 2)
            continue;
        Points pts;
        for (const auto &[x, y] : c.points)
            pts.emplace_back(x / scale, y);
        // The index is read before the curve is pushed, so it equals the position later given to
        // staircase_path. Swapping these two lines would shift each legend entry by one.
        legend.push_back({c.name, static_cast<unsigned>(kept.size())});
        kept.push_back(std::move(pts));
    }
    if (kept.empty())
        return std::nullopt;

    const double mx = marker_x / scale;
    // Starting from NaN lets the first call of widen set both ends without a special case.
    double x_lo = std::numeric_limits<double>::quiet_NaN();
    double x_hi = std::numeric_limits<double>::quiet_NaN();
    // Seeding with the marker's order and 0 brings the user's point and the zero line into the
    // vertical range, whatever the curves contain.
    std::vector<double> orders = {marker_order, 0.0};
    auto widen = [&](double x) {
        // fmin and fmax skip a not-a-number operand.
        x_lo = std::fmin(x_lo, x);
        x_hi = std::fmax(x_hi, x);
    };
    for (const Points &pts : kept) {
        for (const auto &[x, y] : pts) {
            widen(x);
            orders.push_back(y);
        }
    }
    // The user's point may lie outside the sweep, as a digital stopband edge just below fs/2 can,
    // so it widens the axis as well.
    widen(mx);
    auto [y_lo, y_hi] = finite_range(orders, true);

    ChartFrame cf = chart_frame(heading, legend, x_lo, x_hi, y_lo, y_hi);
    for (std::size_t i = 0; i < kept.size(); ++i)
        staircase_path(cf.frame, kept[i], static_cast<unsigned>(i));
    if (ref)
        ref_vline(cf.frame, ref->label, 0, ref->value / scale);
    draw_marker(cf.frame, "order " + sig4(marker_order), mx, marker_order);
    axis_title(cf.frame, x_title, "Minimum order");
    return quvo::procedure_figure(ctx, "order", title, 340, caption, cf.header + cf.frame.body);
}

Slot butterworth_order_figure(const quvo::FigureContext &ctx) {
    std::optional<double> fp = si(ctx, "fp");
    std::optional<double> fstop = si(ctx, "fstop");
    std::optional<double> rp = si(ctx, "Rp");
    std::optional<double> as = si(ctx, "As");
    std::optional<double> order = order_of(ctx.answer);
    std::optional<std::string> type = quvo::output_text(ctx.answer.values, "type");
    if (!fp || !fstop || !rp || !as || !order || !type)
        return std::nullopt;
    // A stopband edge above the passband edge means a lowpass; otherwise the design is treated as
    // a highpass and swept below fp.
    const bool lowpass = *fstop > *fp;
    // The sweep stays on its own side of fp, because the order grows without bound as the two
    // edges meet. With fp = 1000, a lowpass with fstop = 2000 sweeps 1100 to 5000, and a highpass
    // with fstop = 500 sweeps 200 to about 909.
    const double first = lowpass ? std::fmin(1.1 * *fp, *fstop) : std::fmin(*fp / 5, *fstop / 1.1);
    const double last = lowpass ? std::fmax(5 * *fp, 1.1 * *fstop) : std::fmax(*fp / 1.1, *fstop);
    const std::vector<double> grid = quvo::sweep(60, false, first, last);

    std::vector<quvo::PlotSeries> curves;
    // Up to three curves, 20 dB apart: As = 60 gives 40, 60 and 80. With As = 15 and Rp = 1 the
    // lowest would be -5, so just two remain.
    for (double v : {*as - 20, *as, *as + 20}) {
        // An attenuation within the ripple asks for no stopband at all.
        if (!(v > *rp + 0.5))
            continue;
        // The exact comparison works because the middle value is an unchanged copy of *as.
        quvo::PlotSeries curve{fmt::format("As = {} dB{}", sig4(v), v == *as ? " (yours)" : ""), {}};
        curve.points = quvo::sweep_output(ctx, "fstop", grid, "order", {{"As", v}});
        curves.push_back(std::move(curve));
    }
    // The unit follows the upper end of the sweep and serves both the axis title and the scale, so
    // the two agree.
    const auto [scale, unit] = frequency_unit(std::fabs(grid.back()));
    const std::string caption = fmt::format(
        "The smallest Butterworth order ({0}) meeting a passband edge fp = {1} with at most Rp = {2} dB "
        "ripple "
        "and a stopband attenuation As at the stopband edge fstop, for fstop from {3} to {4} (60 runs of the "
        "model per curve, drawn as steps): a sharper transition or more attenuation needs a higher order. "
        "Marked: fstop = {5}, As = {6} dB, order {7}.",
        *type, hz_text(*fp), sig4(*rp), hz_text(grid.front()), hz_text(grid.back()), hz_text(*fstop),
        sig4(*as), sig4(*order));
    return filter_order_figure(ctx, "Butterworth order for a transition band", caption, std::move(curves),
                               fmt::format("Stopband edge fstop ({})", unit),
                               fmt::format("{}, fp = {}: order {}", *type, hz_text(*fp), sig4(*order)),
                               *fstop, *order, scale, std::nullopt);
}

Slot butterworth_digital_order_figure(const quvo::FigureContext &ctx) {
    std::optional<double> fp = si(ctx, "fp");
    std::optional<double> fstop = si(ctx, "fstop");
    std::optional<double> fs = si(ctx, "fs");
    std::optional<double> rp = si(ctx, "Rp");
    std::optional<double> as = si(ctx, "As");
    std::optional<double> order = order_of(ctx.answer);
    if (!fp || !fstop || !fs || !rp || !as || !order)
        return std::nullopt;
    const bool lowpass = *fstop > *fp;
    const double first = lowpass ? std::fmin(1.1 * *fp, *fstop) : std::fmin(*fp / 5, *fstop);
    // The bilinear transform maps fs/2 to infinite analog frequency, so a lowpass sweep stops at
    // 98.5 % of it: 23640 Hz for fs = 48000.
    const double last = lowpass ? 0.985 * (0.5 * *fs) : std::fmax(*fp / 1.1, *fstop);
    // The range can be empty when the edges lie close to fs/2. With fs = 8000, fp = 3800 and fstop
    // = 3990 the sweep would start at 3990 but end at 3940.
    if (!(last > first))
        return std::nullopt;
    const std::vector<double> grid = quvo::sweep(60, false, first, last);

    std::vector<quvo::PlotSeries> curves;
    curves.push_back({"digital (yours)", quvo::sweep_output(ctx, "fstop", grid, "order", {})});
    // The same grid is used for both designs, so the two step lines can be compared at each
    // stopband edge.
    curves.push_back(analog_curve(ctx, "analog", *fp, *fstop, *rp, *as, grid, true));
    // The unit is taken from fs/2 rather than from the end of the grid, as the lowpass chart also
    // shows a line at that frequency.
    const auto [scale, unit] = frequency_unit(std::fabs(0.5 * *fs));
    // A highpass sweep stays below fp, so the fs/2 line is given to lowpass charts only.
    std::optional<OrderRefLine> nyquist;
    if (lowpass)
        nyquist = OrderRefLine{0.5 * *fs, "fs/2"};
    const std::string caption = fmt::format(
        "The smallest Butterworth order for fp = {0}, Rp = {1} dB, As = {2} dB as the stopband edge moves "
        "from "
        "{3} to {4}: the digital design (bilinear transform at fs = {5}) against the analog one, 60 runs of "
        "the model each; frequency warping near fs/2 lets the digital filter use a lower order. Marked: "
        "fstop = {6}, order {7}.",
        hz_text(*fp), sig4(*rp), sig4(*as), hz_text(grid.front()), hz_text(grid.back()), hz_text(*fs),
        hz_text(*fstop), sig4(*order));
    return filter_order_figure(ctx, "Digital against analog Butterworth order", caption, std::move(curves),
                               fmt::format("Stopband edge fstop ({})", unit),
                               fmt::format("fs = {}: order {}", hz_text(*fs), sig4(*order)), *fstop, *order,
                               scale, nyquist);
}

Slot chebyshev_order_figure(const quvo::FigureContext &ctx) {
    std::optional<double> fp = si(ctx, "fp");
    std::optional<double> fstop = si(ctx, "fstop");
    std::optional<double> rp = si(ctx, "Rp");
    std::optional<double> as = si(ctx, "As");
    std::optional<double> order = order_of(ctx.answer);
    if (!fp || !fstop || !rp || !as || !order)
        return std::nullopt;
    // The sweep starts at 10 dB or at a smaller As, but at least 1 dB above the ripple, and ends
    // at 90 dB or 5 dB past As. Rp = 1 and As = 60 give 10 to 90; As = 5 would start at 5.
    const double lo = std::fmax(*rp + 1, std::fmin(*as, 10.0));
    const double hi = std::fmax(*as + 5, 90.0);
    std::vector<double> grid;
    // Forty even steps, 2 dB each for 10 to 90. The end is pushed separately as the 41st point, so
    // it is exactly hi without rounding.
    for (int k = 0; k < 40; ++k)
        grid.push_back(lo + (hi - lo) * k / 40);
    grid.push_back(hi);

    std::vector<quvo::PlotSeries> curves;
    curves.push_back({"Chebyshev type I (yours)", quvo::sweep_output(ctx, "As", grid, "order", {})});
    // Here the flag is false: As takes the grid values and the stopband edge stays at the user's.
    curves.push_back(analog_curve(ctx, "Butterworth", *fp, *fstop, *rp, *as, grid, false));
    const std::string caption = fmt::format(
        "The smallest analog filter order for passband edge fp = {0} (ripple Rp = {1} dB) and stopband edge "
        "fstop = {2}, as the stopband attenuation As grows from {3} to {4} dB: Chebyshev type I against "
        "Butterworth (the model's Butterworth capability), 41 runs of the model each, drawn as steps; the "
        "equiripple passband needs a lower order. Marked: As = {5} dB, Chebyshev order {6}.",
        hz_text(*fp), sig4(*rp), hz_text(*fstop), sig4(lo), sig4(hi), sig4(*as), sig4(*order));
    // The x axis is in dB, so the scale is 1 and no reference line is passed.
    return filter_order_figure(ctx, "Chebyshev against Butterworth: order needed", caption, std::move(curves),
                               "Stopband attenuation As (dB)",
                               fmt::format("As = {} dB: order {}", sig4(*as), sig4(*order)), *as, *order, 1.0,
                               std::nullopt);
}

} // namespace sigproc
