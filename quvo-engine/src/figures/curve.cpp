// The curve figure: sample the capability along one input, coarse to fine, refine where answers exist,
// and draw the plotted outputs with the user's own point marked.
#include "figures/curve.hpp"

#include "figures/decision.hpp"
#include "figures/figkit.hpp"
#include "figures/text.hpp"

#include <quvo/num_read.hpp>
#include <quvo/value.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quvo {

namespace {

constexpr std::size_t kMaxShades = 4;
constexpr int kUnitsReach = 400;
constexpr std::size_t kUnitsAnswered = 15;

const OutputItem *find_item(const std::vector<OutputItem> &items, std::string_view symbol) {
    for (const OutputItem &item : items)
        if (item.symbol == symbol)
            return &item;
    return nullptr;
}

bool has_unit(const std::string &unit) {
    return !unit.empty() && unit != "1";
}

class Sampler {
public:
    Sampler(SampleBudget &budget, const FigureSubject &subject, const SweepCandidate &c)
        : budget_(budget), subject_(subject), c_(c) {}

    CurveSample from_items(const std::vector<OutputItem> &items, double x) const {
        CurveSample s;
        s.x = x;
        for (const OutputRef &ref : c_.plotted)
            s.values.push_back(ref_is_finite(items, ref));
        s.shade_label = category_text(items, c_.shade_output);
        return s;
    }

    void user_point() { samples.push_back(from_items(subject_.outputs, c_.value)); }

    // A sampler of the same curve with no samples yet.
    Sampler fresh() const { return Sampler(budget_, subject_, c_); }

    // One evaluation at x; false when the budget refused it before it started.
    bool evaluate(double x) {
        if (!budget_allows(budget_))
            return false;
        std::optional<Answer> answer =
            evaluate_at(budget_, inputs_with_value(subject_.request_inputs, c_, x));
        if (answer) {
            samples.push_back(from_items(answer_outputs(*budget_.model, budget_.key, *answer), x));
        } else if (budget_.hit) {
            too_long.push_back(x);
        } else {
            CurveSample s;
            s.x = x;
            s.values.resize(c_.plotted.size());
            samples.push_back(std::move(s));
        }
        return true;
    }

    void walk_units(std::size_t n) {
        user_point();
        const std::uint64_t max_evaluations = 4 * std::max<std::uint64_t>(n, 24);
        std::uint64_t made = 0;
        const double v = c_.value;
        for (int k = 1; k <= kUnitsReach; ++k) {
            for (double x : {v - k, v + k}) {
                if (!budget_allows(budget_) || answered() > kUnitsAnswered || made >= max_evaluations)
                    return;
                if ((c_.lower && x < *c_.lower) || (c_.upper && x > *c_.upper))
                    continue;
                evaluate(x);
                made += 1;
            }
        }
    }

    void pass(const std::vector<double> &xs) {
        const double v = c_.value;
        const double tol = std::max(std::fabs(v), 1e-300) * 1e-12;
        for (std::size_t i : coarse_to_fine_order(xs.size())) {
            const double x = xs[i];
            auto same = [x](const CurveSample &s) { return s.x == x; };
            if (std::any_of(samples.begin(), samples.end(), same) ||
                std::find(too_long.begin(), too_long.end(), x) != too_long.end())
                continue;
            if (std::fabs(x - v) <= tol) {
                if (std::none_of(samples.begin(), samples.end(),
                                 [v](const CurveSample &s) { return s.x == v; }))
                    user_point();
                continue;
            }
            evaluate(x);
        }
    }

    void sort() {
        std::stable_sort(samples.begin(), samples.end(),
                         [](const CurveSample &l, const CurveSample &r) { return l.x < r.x; });
    }

    std::size_t answered() const {
        return static_cast<std::size_t>(
            std::count_if(samples.begin(), samples.end(), [](const CurveSample &s) { return s.answered(); }));
    }

    std::vector<CurveSample> samples;
    std::vector<double> too_long;

private:
    SampleBudget &budget_;
    const FigureSubject &subject_;
    const SweepCandidate &c_;
};

constexpr double kZoom = 8.0;
constexpr int kMaxZooms = 9;
constexpr std::size_t kCoarse = 9;
// Steps of a curve probed between their ends: a curve folding faster than its samples shows in most.
constexpr std::size_t kProbedSteps = 6;

// How often the first plotted output changes direction between consecutive answered samples. Moves within
// rounding of the curve's height are no turns: a flat stretch computed with rounding noise never folds.
std::size_t turns(const std::vector<CurveSample> &samples) {
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const CurveSample &s : samples)
        if (!s.values.empty() && s.values.front() && std::isfinite(*s.values.front())) {
            lo = std::min(lo, *s.values.front());
            hi = std::max(hi, *s.values.front());
        }
    if (!(hi > lo))
        return 0;
    const double noise = std::max(1e-9 * (hi - lo), 1e-12 * std::max(std::fabs(lo), std::fabs(hi)));
    std::size_t count = 0;
    int last = 0;
    std::optional<double> previous;
    for (const CurveSample &s : samples) {
        if (s.values.empty() || !s.values.front())
            continue;
        const double y = *s.values.front();
        if (previous && std::fabs(y - *previous) <= noise)
            continue;
        if (previous) {
            const int direction = y > *previous ? 1 : -1;
            count += last != 0 && direction != last ? 1 : 0;
            last = direction;
        }
        previous = y;
    }
    return count;
}

// Whether the samples show the curve as it is: it never turns back (unless `always`), or it turns at fewer
// than one sample in four and a point inside each of a few steps lies near its chord (within a quarter of the
// curve's height). The points between are run apart from the drawn samples; a budget too small for them is a
// no.
bool resolved(Sampler &sampler, SampleBudget &budget, std::size_t n, bool always) {
    const std::size_t t = turns(sampler.samples);
    if (t == 0 && !always)
        return true;
    if (4 * t >= n)
        return false;
    std::vector<std::pair<double, double>> drawn; // x, y of the answered samples
    for (const CurveSample &s : sampler.samples)
        if (!s.values.empty() && s.values.front())
            drawn.emplace_back(s.x, *s.values.front());
    if (drawn.size() < 2 || sample_allowance(budget) < 2 * kProbedSteps)
        return false;
    double lo = drawn.front().second, hi = lo;
    for (const auto &[x, y] : drawn) {
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    // A window closed in on a curve that moves elsewhere shows it moving too.
    if (always && !(hi > lo))
        return false;
    // Not the midpoint: a curve folding an even number of times a step would agree with its chord there.
    // The slope there is taken as well: a curve folding faster than the steps runs far steeper than its
    // chords even where it happens to cross one.
    constexpr double kBetween = 0.3819660112501051;
    constexpr double kNearby = 1e-6;
    Sampler probe = sampler.fresh();
    const std::size_t steps = drawn.size() - 1, tried = std::min(steps, kProbedSteps);
    for (std::size_t k = 0; k < tried; ++k) {
        const std::size_t i = tried == steps ? k : k * steps / tried + steps / (2 * tried);
        const auto &[xa, ya] = drawn[i];
        const auto &[xb, yb] = drawn[i + 1];
        const double x = xa + kBetween * (xb - xa), dx = kNearby * (xb - xa);
        probe.samples.clear();
        if (!probe.evaluate(x) || !probe.evaluate(x + dx))
            return false;
        const std::optional<double> &y = probe.samples.front().values.front();
        const std::optional<double> &y2 = probe.samples.back().values.front();
        if (!y || !y2)
            continue;
        const double chord = ya + kBetween * (yb - ya);
        const double steeper = std::fabs((*y2 - *y) / dx - (yb - ya) / (xb - xa)) * (xb - xa);
        if (!(std::fabs(*y - chord) <= 0.25 * (hi - lo)) || !(steeper <= 0.5 * (hi - lo)))
            return false;
    }
    return true;
}

// Between the answered stretch's neighbours, m - 1 more values.
std::vector<double> refining_values(const std::vector<CurveSample> &samples, std::uint64_t allowance) {
    std::size_t first = samples.size(), last = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i].answered()) {
            first = std::min(first, i);
            last = i;
        }
    }
    const std::size_t a = first == 0 ? 0 : first - 1;
    const std::size_t b = std::min(last + 1, samples.size() - 1);
    const double xa = samples[a].x, xb = samples[b].x;
    const std::uint64_t m = std::min<std::uint64_t>(std::max<std::uint64_t>(8, allowance / 2), 25);
    std::vector<double> xs;
    for (std::uint64_t i = 1; i < m; ++i)
        xs.push_back((static_cast<double>(i) * (xb - xa)) / static_cast<double>(m) + xa);
    return xs;
}

std::string y_axis_label(const std::vector<OutputItem> &items, const std::vector<OutputRef> &plotted,
                         std::size_t curves) {
    if (curves == 0)
        return {};
    const OutputRef &first = plotted.front();
    if (plotted.size() == 1 || curves == 1) {
        std::string label = output_ref_label(items, first);
        if (char_count(label) < 35)
            return label;
        std::string out = output_ref_symbol(first);
        if (const OutputItem *item = find_item(items, first.symbol); item && has_unit(item->unit))
            out += fmt::format(" ({})", item->unit);
        return out;
    }
    if (!first.entry)
        if (const OutputItem *item = find_item(items, first.symbol); item && has_unit(item->unit))
            return fmt::format("Value ({})", item->unit);
    return "Value";
}

// An output that shares its symbol with an input is named as the answer's, so a marker never reads
// "x = 2 at x[0] = 1" with one name for two things.
std::string output_name(const FigureSubject &subject, const OutputRef &ref) {
    std::string name = output_ref_symbol(ref);
    const bool shared = std::any_of(subject.inputs.begin(), subject.inputs.end(),
                                    [&](const FigureInput &in) { return in.symbol == ref.symbol; });
    return shared ? "answer " + name : name;
}

// The two ends of a range with as many digits as keep each within a thousandth of the span: a narrow
// window never runs "from 1 to 1", nor from 0.9999997 to "1" for 1.0000003.
std::pair<std::string, std::string> range_ends(double lo, double hi) {
    auto near = [&](const std::string &text, double v) {
        double shown = 0.0;
        return read_double(text, shown) && std::fabs(shown - v) <= 1e-3 * (hi - lo);
    };
    std::pair<std::string, std::string> ends{figure_number(lo), figure_number(hi)};
    for (unsigned sig = 5; sig <= 17 && hi > lo && !(near(ends.first, lo) && near(ends.second, hi)); ++sig)
        ends = {figure_number(lo, sig), figure_number(hi, sig)};
    return ends;
}

} // namespace

bool CurveSample::answered() const {
    return shade_label.has_value() ||
           std::any_of(values.begin(), values.end(),
                       [](const std::optional<double> &v) { return v.has_value(); });
}

std::optional<FigurePiece> curve_figure(SampleBudget &budget, const FigureSubject &subject,
                                        const SweepCandidate &c, std::size_t n) {
    if (c.plotted.empty() && !c.shade_output)
        return std::nullopt;
    const double v = c.value;
    const bool stepped_or_integer = c.step.has_value() || c.integer;
    Sampler sampler(budget, subject, c);
    if (c.scale == SweepScale::units) {
        sampler.walk_units(n);
        if (sampler.samples.size() >= 2)
            sampler.sort();
    } else {
        const std::vector<double> xs = sweep_values(c, std::max<std::size_t>(n, 3));
        sampler.pass(xs);
        sampler.sort();
        // A curve that turns back more than once may fold faster than its samples can show: what it draws
        // between them could be a false zigzag, or a slow false saw-tooth, of a faster curve. Windows ever
        // closer around the user's value are tried with a few samples each until one shows its curve as it
        // is; that window is then drawn, and when none does, there is no curve.
        if (!stepped_or_integer && xs.size() >= 2 && !resolved(sampler, budget, xs.size(), false)) {
            const SweepRange whole = sweep_range(c);
            double half = (whole.hi - whole.lo) / 2.0;
            auto window = [&](std::size_t m) {
                const double lo = std::max(whole.lo, v - half), hi = std::min(whole.hi, v + half);
                std::vector<double> values;
                for (std::size_t i = 0; i < m; ++i)
                    values.push_back(lo + (hi - lo) * static_cast<double>(i) / static_cast<double>(m - 1));
                return values;
            };
            bool found = false;
            for (int zoom = 0; zoom < kMaxZooms && !found; ++zoom) {
                half /= kZoom;
                if (!(half > std::fabs(v) * 1e-9))
                    break;
                Sampler coarse = sampler.fresh();
                coarse.pass(window(kCoarse));
                coarse.sort();
                found = resolved(coarse, budget, kCoarse, true);
            }
            // The window is drawn with as many samples as the budget has left, at least the probe's.
            const std::size_t m = std::min<std::size_t>(xs.size(), sample_allowance(budget));
            if (!found || m < kCoarse)
                return std::nullopt;
            sampler.samples.clear();
            sampler.too_long.clear();
            sampler.pass(window(m));
            sampler.sort();
        }
        const std::size_t answered = sampler.answered();
        if (!stepped_or_integer && !c.explicit_values && answered >= 1 &&
            2 * answered < sampler.samples.size() && sample_allowance(budget) >= 8) {
            sampler.pass(refining_values(sampler.samples, sample_allowance(budget)));
            sampler.sort();
        }
    }
    const std::vector<CurveSample> &samples = sampler.samples;

    const std::size_t answered = sampler.answered();
    if (answered < (stepped_or_integer ? 2u : 3u))
        return std::nullopt;
    std::vector<double> ys;
    std::vector<std::string> shades;
    double x_min = v, x_max = v, ans_min = 0, ans_max = 0;
    bool first_answer = true;
    for (const CurveSample &s : samples) {
        if (!s.answered())
            continue;
        for (const std::optional<double> &y : s.values)
            if (y)
                ys.push_back(*y);
        if (s.shade_label && shades.size() <= kMaxShades &&
            std::find(shades.begin(), shades.end(), *s.shade_label) == shades.end())
            shades.push_back(*s.shade_label);
        ans_min = first_answer ? s.x : std::min(ans_min, s.x);
        ans_max = first_answer ? s.x : std::max(ans_max, s.x);
        first_answer = false;
    }
    bool flat = ys.empty();
    if (!flat) {
        auto [lo_it, hi_it] = std::minmax_element(ys.begin(), ys.end());
        flat = std::max(std::fabs(*lo_it), std::fabs(*hi_it)) * 1e-12 >= *hi_it - *lo_it;
    }
    const bool shaded = shades.size() >= 2 && shades.size() <= kMaxShades;
    if (flat && !shaded)
        return std::nullopt;
    x_min = std::min(ans_min, v);
    x_max = std::max(ans_max, v);
    std::vector<const CurveSample *> kept;
    for (const CurveSample &s : samples)
        if (s.x >= x_min && s.x <= x_max)
            kept.push_back(&s);

    std::vector<LineSeries> curves;
    if (!flat) {
        for (std::size_t k = 0; k < c.plotted.size(); ++k) {
            LineSeries line{output_name(subject, c.plotted[k]), {}};
            std::size_t valid = 0;
            for (const CurveSample *s : kept) {
                const std::optional<double> &y = s->values[k];
                line.points.push_back(y ? SeriesPoint{true, s->x, *y} : SeriesPoint{});
                valid += y ? 1 : 0;
            }
            if (valid >= 2)
                curves.push_back(std::move(line));
        }
    }
    std::vector<BandSample> bands;
    if (shaded)
        for (const CurveSample *s : kept)
            bands.push_back({s->x, s->shade_label});
    const std::optional<double> y0 =
        c.plotted.empty() ? std::nullopt : ref_is_finite(subject.outputs, c.plotted.front());
    const double y0_value = y0.value_or(0.0);
    const std::string varied = varied_input_label(c);
    std::optional<PlotMarker> marker;
    std::string marker_label;
    if (!flat && y0) {
        marker = PlotMarker{v, y0_value};
        const std::string at = fmt::format("at {} = {}", varied, figure_number(v));
        marker_label = fmt::format("{} = {} {}", output_name(subject, c.plotted.front()), figure_number(y0_value), at);
        // Too long to show whole, the label gives up the output's name (the y axis names it), never the
        // input value it marks.
        if (char_count(marker_label) > 40)
            marker_label = fmt::format("{} {}", figure_number(y0_value), at);
    }
    LineChartFlags flags;
    flags.pad_x = stepped_or_integer;
    flags.log_x = c.scale == SweepScale::decades;
    const std::string y_label = y_axis_label(subject.outputs, c.plotted, curves.size());

    std::string label;
    if (!c.plotted.empty() && !flat)
        label = output_ref_label(subject.outputs, c.plotted.front());
    else if (c.shade_output)
        label = output_title(subject.outputs, *c.shade_output);

    FigurePiece piece;
    piece.body = line_chart(curves, bands, candidate_axis_title(c), y_label, marker, marker_label,
                            subject.answer_label, flags, x_min, x_max);
    piece.title =
        fmt::format("{} as {} varies", capitalize_first(truncate_chars(strip_parenthetical(label), 60)),
                    decapitalize_first_word(truncate_chars(c.display_label, 50)));
    const std::string unit = has_unit(c.unit) ? " " + c.unit : std::string();
    std::string caption =
        fmt::format("{} as {} runs from {} to {}{}, every other input as you entered it ({} solutions).",
                    capitalize_first(strip_parenthetical(label)), varied, range_ends(ans_min, ans_max).first,
                    range_ends(ans_min, ans_max).second, unit, answered);
    const std::size_t unanswered = static_cast<std::size_t>(
        std::count_if(kept.begin(), kept.end(), [](const CurveSample *s) { return !s->answered(); }));
    if (unanswered > 0)
        caption +=
            fmt::format(" Values in this range where the inputs admit no answer ({} of {}) are left out.",
                        unanswered, kept.size());
    const std::size_t slow =
        static_cast<std::size_t>(std::count_if(sampler.too_long.begin(), sampler.too_long.end(),
                                               [&](double x) { return x >= x_min && x <= x_max; }));
    if (slow > 0)
        caption += fmt::format(" {} value{} that would take too long to compute here {} left out.", slow,
                               slow == 1 ? "" : "s", slow == 1 ? "is" : "are");
    if (marker)
        caption += fmt::format(" Marked: your {} = {}{} gives {} = {}.", varied, figure_number(v), unit,
                               output_name(subject, c.plotted.front()), figure_number(y0_value));
    if (shaded)
        caption += fmt::format(" Shaded by {}: {}.",
                               decapitalize_first_word(output_title(subject.outputs, *c.shade_output)),
                               fmt::join(shades, ", "));
    piece.caption = std::move(caption);
    return piece;
}

} // namespace quvo
