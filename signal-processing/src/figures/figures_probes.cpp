// Filter probes through the pack's own frequency response, sweeps over frequency, the taps of the four
// windows, and phasor arrows on a complex plane.
#include "figures/figures.hpp"
#include "figures/kit_text.hpp"

#include <fmt/format.h>

#include <cmath>

namespace sigproc {

// Asks the pack's model for numbers and turns its answers into points, tap lists or SVG text for
// the figures. The gain and phase sweep runs one frequency-response probe per frequency, then
// unwraps the phases it kept. The window sweep walks the names below in order, so their order is
// the order of the designs it returns. A probe that fails shows up as an empty optional or a
// skipped entry, and callers must allow for shorter results.
const char *const kWindowNames[4] = {"rectangular", "hann", "hamming", "blackman"};

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

} // namespace

std::optional<quvo::Answer> probe_frequency_response(const quvo::FigureContext &ctx,
                                                     const std::vector<double> &b,
                                                     const std::vector<double> &a, double f, double fs) {
    quvo::NamedInputs inputs;
    inputs.emplace_back("b", quvo::InputValue::from_json(json_number_list(b)));
    inputs.emplace_back("a", quvo::InputValue::from_json(json_number_list(a)));
    inputs.emplace_back("f", quvo::InputValue::from_float(f));
    inputs.emplace_back("fs", quvo::InputValue::from_float(fs));
    return quvo::solve_other(ctx, "frequency_response", inputs);
}

// A missing answer, a missing value and a very deep null all end at the floor: -72 dB gives -60,
// while -3 dB stays -3.
double magnitude_db_or_floor(std::optional<quvo::Answer> answer) {
    std::optional<double> db = answer ? quvo::answer_value(*answer, "magnitude_db") : std::nullopt;
    return db ? std::max(*db, -60.0) : -60.0;
}

// A frequency with no phase is dropped from both lists, so equal indices in gain and phase mean
// the same frequency. A gain that is missing or under threshold_db stays in place as NaN: with a
// threshold of -60, -75 dB becomes NaN but its phase is kept.
GainPhase gain_phase_sweep(const quvo::FigureContext &ctx, const std::vector<double> &b,
                           const std::vector<double> &a, double fs, double threshold_db,
                           const std::vector<double> &freqs) {
    GainPhase out;
    for (double f : freqs) {
        std::optional<quvo::Answer> ans = probe_frequency_response(ctx, b, a, f, fs);
        if (!ans)
            continue;
        std::optional<double> m = quvo::answer_value(*ans, "magnitude_db");
        std::optional<double> p = quvo::answer_value(*ans, "phase");
        if (!p)
            continue;
        out.phase.emplace_back(f, *p);
        out.gain.emplace_back(f, m && *m >= threshold_db ? *m : std::nan(""));
    }
    unwrap_phase(out.phase);
    return out;
}

// Works in place from left to right, so each point is compared with a neighbour already corrected
// and shifts carry along. Phases 3.0 then -3.0 differ by -6.0, so the second becomes about 3.283.
void unwrap_phase(Points &points) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        double &y = points[i].second;
        const double prev = points[i - 1].second;
        // Each loop stops: a finite difference shrinks by 2 pi a turn; a non-finite one never enters.
        if (!std::isfinite(y - prev))
            continue;
        while (y - prev > kPi)
            y -= kTwoPi;
        while (y - prev < -kPi)
            y += kTwoPi;
    }
}

// An empty list gives no point. On a tie the earlier point wins, since only a strictly smaller
// distance replaces it.
std::optional<Point> nearest_point(const Points &points, double x) {
    std::optional<Point> best;
    double best_d = 0.0;
    for (const Point &p : points) {
        double d = std::fabs(p.first - x);
        if (!best || d < best_d) {
            best = p;
            best_d = d;
        }
    }
    return best;
}

std::optional<WindowDesigns> fir_window_sweep(const quvo::FigureContext &ctx) {
    std::optional<quvo::CoercedValue> w = quvo::coerced_input(ctx, "window");
    if (!w || w->kind() != quvo::CoercedValue::Kind::Text)
        return std::nullopt;
    const std::string &mine = std::get<std::string>(w->payload);
    WindowDesigns designs;
    for (const char *name : kWindowNames) {
        // The window in use takes its taps from the answer at hand, without another solve. Lacking
        // them ends the whole sweep, whereas another window that fails is just left out.
        if (mine == name) {
            std::optional<std::vector<double>> h = quvo::output_numbers(ctx.answer.values, "h");
            if (!h)
                return std::nullopt;
            designs.emplace_back(name, std::move(*h));
            continue;
        }
        quvo::NamedInputs over;
        over.emplace_back("window", quvo::InputValue::from_text(name));
        std::optional<quvo::Answer> ans = quvo::solve_nested(ctx, over);
        if (!ans)
            continue;
        if (std::optional<std::vector<double>> h = quvo::output_numbers(ans->values, "h"))
            designs.emplace_back(name, std::move(*h));
    }
    return designs;
}

void phasor_arrow(PlotFrame &frame, unsigned style, double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    const double ox = frame.x.map(0.0);
    const double oy = frame.y.map(0.0);
    const double tx = frame.x.map(x);
    const double ty = frame.y.map(y);
    if (!std::isfinite(ox) || !std::isfinite(oy) || !std::isfinite(tx) || !std::isfinite(ty))
        return;
    const std::string group = clip_group(frame.clip_id);
    const double len = std::hypot(tx - ox, ty - oy);
    // An arrow shorter than one canvas unit becomes a dot, which also keeps the division by len
    // below away from zero.
    if (len < 1.0) {
        frame.body += fmt::format(R"({}<circle class="{}" cx="{}" cy="{}" r="4"/></g>)", group,
                                  dot_class(style), c1(tx), c1(ty));
        return;
    }
    const double ux = (tx - ox) / len;
    const double uy = (ty - oy) / len;
    const double bx = tx - 9.0 * ux;
    const double by = ty - 9.0 * uy;
    // The shaft ends at the base of the head, and (-uy, ux) is the normal that spreads the base 5
    // units to each side. From (100,100) to (130,60), len is 50, the base is (124.6,67.2) and its
    // corners are (128.6,70.2) and (120.6,64.2).
    frame.body += fmt::format(
        R"({}<path class="{}" d="M{},{} L{},{}"/><path class="{}" d="M{},{} L{},{} L{},{} Z"/></g>)", group,
        curve_class(style), c1(ox), c1(oy), c1(bx), c1(by), dot_class(style), c1(tx), c1(ty),
        c1(bx - 5.0 * uy), c1(by + 5.0 * ux), c1(bx + 5.0 * uy), c1(by - 5.0 * ux));
}

} // namespace sigproc
