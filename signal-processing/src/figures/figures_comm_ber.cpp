// Error-rate figures: error probability against Eb/N0 on one grid, with the user's point marked.
#include "figures/figures_comm.hpp"
#include "figures/figures_kit.hpp"
#include "figures/kit_text.hpp"

#include <quvo/num_read.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace sigproc {

namespace {

using Slot = std::optional<quvo::Figure>;

// Error-probability curves are produced here by running the model again at each point of an Eb/N0
// grid. Each figure reads the user's point, takes its x values from ebn0_grid, fills its series
// through add_value or add_point, thins them with kept, and leaves plotting and caption to finish.
// One floor governs both curves and marker: a smaller value becomes a gap in a curve, and a user's
// point below it loses its marker and has its caption reworded.
constexpr double kFloor = 1e-8;
// NaN holds the x position of a gap in the point list; kept recognises it with isfinite and does
// not count it as drawable.
constexpr double kGap = std::numeric_limits<double>::quiet_NaN();

// A probability below the floor, or not finite, is a gap in its curve.
void add_point(quvo::PlotSeries &curve, double x, double y) {
    // The floor itself still counts as drawable: 1e-8 is stored, 3e-9 becomes a gap.
    curve.points.emplace_back(x, std::isfinite(y) && y >= kFloor ? y : kGap);
}

// A missing answer or output adds no point at all, whereas a value below the floor adds a gap.
// Curves of one figure can therefore differ in length, and their points must not be matched by
// index.
void add_value(quvo::PlotSeries &curve, double x, const std::optional<quvo::Answer> &ans,
               std::string_view output) {
    if (!ans)
        return;
    if (std::optional<double> y = quvo::answer_value(*ans, output))
        add_point(curve, x, *y);
}

// Curves with at least two drawable values, in their order.
std::vector<quvo::PlotSeries> kept(std::vector<quvo::PlotSeries> curves) {
    std::vector<quvo::PlotSeries> out;
    for (quvo::PlotSeries &c : curves) {
        auto finite = std::count_if(c.points.begin(), c.points.end(),
                                    [](const auto &p) { return std::isfinite(p.second); });
        // A single finite point cannot form a line, so such a curve is dropped whole, name
        // included.
        if (finite >= 2)
            out.push_back(std::move(c));
    }
    return out;
}

std::optional<quvo::PlotMarker> marker_at(double x, double y) {
    // Written as a negation so that NaN, for which each comparison is false, also yields no
    // marker.
    if (!(y >= kFloor))
        return std::nullopt;
    return quvo::PlotMarker{x, y};
}

// Shared last step of the figures here. A caption that should be reworded when the marker is
// absent must contain the exact text "Marked: ", because that is what the search looks for.
Slot finish(const quvo::FigureContext &ctx, std::string_view title, std::string_view caption,
            const std::vector<quvo::PlotSeries> &curves, std::string_view y_label, std::string_view heading,
            std::optional<quvo::PlotMarker> marker, std::string_view tag) {
    std::string body = quvo::line_plot(curves, "Eb/N0 (dB)", y_label, heading, marker, tag, false, false);
    if (body.empty())
        return std::nullopt;
    // A point below the floor is not drawn, so the caption does not call it marked.
    std::string text(caption);
    // The 8 is the length of "Marked: ", so exactly that phrase is swapped and the values after it
    // stay. Only the first occurrence changes.
    if (!marker)
        if (std::size_t at = text.find("Marked: "); at != std::string::npos)
            text.replace(at, 8, "Your point, below 1e-8 and not drawn: ");
    return quvo::procedure_figure(ctx, "ber", title, 340, text, body);
}

// The finite check protects ebn0_grid, which derives its range from this value with floor and
// ceil.
std::optional<double> user_ebn0(const quvo::FigureContext &ctx) {
    std::optional<double> e = quvo::si_value(ctx.answer.si, "ebn0_db");
    if (!e || !std::isfinite(*e))
        return std::nullopt;
    return e;
}

// The answer value when present and finite.
std::optional<quvo::Answer> other_at(const quvo::FigureContext &ctx, std::string_view key, double x) {
    quvo::NamedInputs inputs;
    inputs.emplace_back("ebn0_db", quvo::InputValue::from_float(x));
    return quvo::solve_other(ctx, key, inputs);
}

} // namespace

// The range covers at least 0 to 14 dB and stretches to leave 2 dB on either side of the user's
// value. For e = 10 and 4 points per dB it is 0 to 14 with 14 * 4 + 1 = 57 points; for e = -5 it
// is -7 to 14 with 85 points.
std::vector<double> ebn0_grid(double e, double per_db) {
    const double lo = std::floor(std::min(e - 2, 0.0));
    const double hi = std::ceil(std::max(e + 2, 14.0));
    const double count = std::round(per_db * (hi - lo)) + 1;
    // The cap of 121 bounds the number of model runs. It is tested while the count is still a
    // double, so a huge or infinite count never reaches the integer conversion.
    const std::size_t n = count >= 121 ? 121 : std::max<std::size_t>(2, quvo::saturating_u64(count));
    return quvo::sweep(n, false, lo, hi);
}

Slot ber_figure(const quvo::FigureContext &ctx, const ErrorCurve (&curves)[2], std::string_view title,
                std::string_view y_label) {
    std::optional<double> e = user_ebn0(ctx);
    std::optional<double> ber = finite_value(ctx.answer, "ber");
    if (!e || !ber)
        return std::nullopt;
    const std::vector<double> grid = ebn0_grid(*e, 4);
    // The series stand in the same order as curves, because the loop below pairs them by index k.
    std::vector<quvo::PlotSeries> series = {{curves[0].label, {}}, {curves[1].label, {}}};
    for (double x : grid) {
        // One run per x serves both curves, as both outputs are read from the same answer.
        std::optional<quvo::Answer> ans = quvo::solve_with_numbers(ctx, {{"ebn0_db", x}});
        for (int k = 0; k < 2; ++k)
            add_value(series[k], x, ans, curves[k].output);
    }
    // Thinning has to wait until the loop is done: removing a series earlier would break the
    // pairing by index.
    series = kept(std::move(series));
    if (series.empty())
        return std::nullopt;
    std::string present;
    for (const ErrorCurve &c : curves)
        if (std::optional<double> v = quvo::answer_value(ctx.answer, c.output))
            present += fmt::format("{}{} = {}", present.empty() ? "" : ", ", c.output, sig4(*v));
    const std::string caption = fmt::format(
        "{} against Eb/N0 from {} to {} dB, one run of the model per 0.25 dB, logarithmic axis (values "
        "below 1e-8 are off the axis): {}. Marked: Eb/N0 = {} dB, {}.",
        y_label, sig4(grid.front()), sig4(grid.back()), curves[0].label + ", " + curves[1].label, sig4(*e),
        present);
    // Heading, marker and tag use the "ber" output, whichever two outputs the curves show.
    return finish(ctx, title, caption, series, y_label,
                  fmt::format("{} = {} at {} dB", "ber", sig4(*ber), sig4(*e)), marker_at(*e, *ber),
                  fmt::format("{} {}", "ber", sig4(*ber)));
}

Slot noncoherent_ber_figure(const quvo::FigureContext &ctx) {
    std::optional<double> e = user_ebn0(ctx);
    std::optional<double> dpsk = finite_value(ctx.answer, "ber_dpsk");
    std::optional<double> ncfsk = finite_value(ctx.answer, "ber_ncfsk");
    if (!e || !dpsk || !ncfsk)
        return std::nullopt;
    const std::vector<double> grid = ebn0_grid(*e, 4);
    std::vector<quvo::PlotSeries> series = {{"DPSK", {}}, {"non-coherent FSK", {}}, {"coherent BPSK", {}}};
    for (double x : grid) {
        if (std::optional<quvo::Answer> ans = quvo::solve_with_numbers(ctx, {{"ebn0_db", x}})) {
            std::optional<double> a = quvo::answer_value(*ans, "ber_dpsk");
            std::optional<double> b = quvo::answer_value(*ans, "ber_ncfsk");
            // DPSK and FSK get a point only when the run returned both outputs, so these two
            // curves share their x values.
            if (a && b) {
                add_point(series[0], x, *a);
                add_point(series[1], x, *b);
            }
        }
        // The BPSK reference comes from its own run, outside the test above, so it gets its point
        // even where the user's procedure gives no answer.
        add_value(series[2], x, other_at(ctx, "bpsk_ber", x), "ber");
    }
    series = kept(std::move(series));
    // The figure is a comparison, so one remaining curve is not enough.
    if (series.size() < 2)
        return std::nullopt;
    const std::string caption = fmt::format(
        "Bit error probability of DPSK and non-coherent binary FSK, with coherent BPSK (the model's BPSK "
        "capability) for comparison. Eb/N0 from {} to {} dB, one run of the model per 0.25 dB, logarithmic "
        "axis (values below 1e-8 are off the axis). Marked: Eb/N0 = {} dB, DPSK {}, non-coherent FSK {}.",
        sig4(grid.front()), sig4(grid.back()), sig4(*e), sig4(*dpsk), sig4(*ncfsk));
    // The marker sits on the DPSK value; the FSK value at the same Eb/N0 appears in the caption
    // only.
    return finish(ctx, "Non-coherent detection: DPSK and FSK against BPSK", caption, series,
                  "Bit error probability", fmt::format("DPSK {} at {} dB", sig4(*dpsk), sig4(*e)),
                  marker_at(*e, *dpsk), fmt::format("DPSK {}", sig4(*dpsk)));
}

Slot mpsk_figure(const quvo::FigureContext &ctx) {
    std::optional<double> e = user_ebn0(ctx);
    std::optional<std::string> m = quvo::input_text(ctx, "M");
    std::optional<double> ser = finite_value(ctx.answer, "ser");
    if (!e || !m || !ser)
        return std::nullopt;
    const std::vector<double> grid = ebn0_grid(*e, 4);
    std::vector<quvo::PlotSeries> series = {{"M = 2 (BPSK)", {}}, {"M = 4 (QPSK)", {}}};
    for (double x : grid) {
        // BPSK carries one bit per symbol, so its bit error rate is also its symbol error rate and
        // can stand beside the "ser" output of QPSK.
        add_value(series[0], x, other_at(ctx, "bpsk_ber", x), "ber");
        add_value(series[1], x, other_at(ctx, "qpsk_error_rates", x), "ser");
    }
    series = kept(std::move(series));
    if (series.empty())
        return std::nullopt;
    const std::string caption = fmt::format(
        "Symbol error probability of M-PSK: your point, M = {} at Eb/N0 = {} dB, ser = {} (returned by the "
        "model), against the symbol error curves of M = 2 (BPSK) and M = 4 (QPSK) from the model's BPSK and "
        "QPSK capabilities, one run per 0.25 dB from {} to {} dB, logarithmic axis (values below 1e-8 are "
        "off the axis). A larger M needs more Eb/N0 for the same error rate.",
        *m, sig4(*e), sig4(*ser), sig4(grid.front()), sig4(grid.back()));
    // No curve is computed for the user's M here; it appears as the marker among the two reference
    // curves.
    return finish(ctx, "M-PSK symbol error rate against the BPSK and QPSK curves", caption, series,
                  "Symbol error probability", "", marker_at(*e, *ser),
                  fmt::format("M = {}: ser {}", *m, sig4(*ser)));
}

Slot mqam_figure(const quvo::FigureContext &ctx) {
    std::optional<double> e = user_ebn0(ctx);
    std::optional<std::string> m = quvo::input_text(ctx, "M");
    std::optional<double> ser = finite_value(ctx.answer, "ser");
    if (!e || !m || !ser)
        return std::nullopt;
    // Four curves for the chart's four colours: the user's M takes the place of the nearest usual size.
    std::vector<std::string> sizes = {"4", "16", "64", "256"};
    // M is compared as text, so only an exact "4", "16", "64" or "256" leaves the list as it is.
    if (std::find(sizes.begin(), sizes.end(), *m) == sizes.end()) {
        // Text that cannot be read gives 0, which the mv > 0 test below and the sort both count
        // on.
        auto number = [](const std::string &text) {
            double v = 0.0;
            return quvo::read_double(text, v) ? v : 0.0;
        };
        double mv = number(*m);
        // For M = 1024 the nearest size is 256, so the list becomes 4, 16, 64, 1024. Unreadable
        // text replaces the last entry and then sorts to the front, since its number is 0.
        sizes[mv > 0 ? nearest_index({4.0, 16.0, 64.0, 256.0}, mv, true) : sizes.size() - 1] = *m;
        std::stable_sort(sizes.begin(), sizes.end(),
                         [&](const std::string &a, const std::string &b) { return number(a) < number(b); });
    }
    // Half the density of the other figures, because each size needs its own run at each x: for e
    // = 10 that is 29 points and 4 * 29 = 116 runs.
    const std::vector<double> grid = ebn0_grid(*e, 2);
    std::vector<quvo::PlotSeries> series;
    for (const std::string &s : sizes) {
        quvo::PlotSeries curve{"M = " + s, {}};
        for (double x : grid) {
            quvo::NamedInputs over;
            over.emplace_back("M", quvo::InputValue::from_text(s));
            over.emplace_back("ebn0_db", quvo::InputValue::from_float(x));
            add_value(curve, x, quvo::solve_nested(ctx, over), "ser");
        }
        series.push_back(std::move(curve));
    }
    series = kept(std::move(series));
    if (series.empty())
        return std::nullopt;
    std::string all;
    for (const std::string &s : sizes)
        all += (all.empty() ? "" : ", ") + s;
    const std::string caption = fmt::format(
        "Symbol error probability of {} for M = {}: each step up in M costs more Eb/N0. Eb/N0 from {} to {} "
        "dB, one run of the model per 0.5 dB, logarithmic axis (values below 1e-8 are off the axis). "
        "Marked: M = {}, Eb/N0 = {} dB, ser = {}.",
        "M-QAM", all, sig4(grid.front()), sig4(grid.back()), *m, sig4(*e), sig4(*ser));
    return finish(ctx, fmt::format("{} symbol error rate for {} constellation sizes", "M-QAM", series.size()),
                  caption, series, "Symbol error probability", "", marker_at(*e, *ser),
                  fmt::format("M = {}: ser {}", *m, sig4(*ser)));
}

} // namespace sigproc
