// Roots in the complex plane: markers at the answer's complex outputs and the paths they trace.
#include "figures/complex.hpp"

#include "figures/figkit.hpp"
#include "figures/readers.hpp"

#include <quvo/value.hpp>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace quvo {

namespace {

// Matches the four entries of both class tables, so each root of a figure has its own colour;
// raising it alone would leave later paths undrawn and make legend colours repeat.
constexpr std::size_t kMaxRoots = 4;
constexpr std::uint64_t kMaxSweep = 31;
constexpr std::array<std::string_view, 4> kPathClass = {"quvop-c", "quvop-c2", "quvop-c3", "quvop-c4"};
constexpr std::array<std::string_view, 4> kSwatchClass = {"quvop-b", "quvop-b2", "quvop-b3", "quvop-b4"};

// Looks only for the two keys, not at what they hold; complex_parts decides later whether they can
// be read, so a root may be listed here and still have no marker.
bool is_complex(const Json &value) {
    return value.is_object() && value.find("re") && value.find("im");
}

// The first item with the symbol decides. A symbol that is missing gives none, the same result as
// a value that cannot be read.
std::optional<std::pair<double, double>> root_value(const std::vector<OutputItem> &items,
                                                    std::string_view symbol) {
    for (const OutputItem &item : items)
        if (item.symbol == symbol)
            return complex_parts(item.value);
    return std::nullopt;
}

} // namespace

std::string complex_plane_plot(const std::vector<RootPath> &paths, const std::vector<RootPoint> &base,
                               bool radius, std::string_view title) {
    std::vector<double> xs, ys;
    for (const RootPath &p : paths)
        for (auto [re, im] : p.points) {
            xs.push_back(re);
            ys.push_back(im);
        }
    for (const RootPoint &b : base) {
        xs.push_back(b.re);
        ys.push_back(b.im);
    }
    // The origin is always part of the window, which also keeps both lists from being empty when
    // there are no points.
    xs.push_back(0);
    ys.push_back(0);
    // Adds opposite corners of the square around the unit circle, so the whole circle fits even
    // when the roots lie close to zero.
    if (radius) {
        xs.insert(xs.end(), {-1.0, 1.0});
        ys.insert(ys.end(), {-1.0, 1.0});
    }
    const PlaneWindow w = plane_window(xs, ys);
    std::string out;
    plot_frame(out, w.x, w.y, "Real part", "Imaginary part", title);
    // Traces and the circle are cut at the frame, x from 96 to 504 and y from 44 to 278. The id
    // and its reference must stay the same text. The rings are drawn after the group closes and so
    // are not cut.
    out += R"(<clipPath id="CLIPID"><rect x="96" y="44" width="408" height="234"/></clipPath>)"
           R"svg(<g clip-path="url(#CLIPID)">)svg";
    // The radius is the length of one unit on the x axis, so the circle is true to the y axis only
    // while plane_window gives both axes the same scale.
    if (radius)
        out += fmt::format(R"(<circle class="quvop-c4" stroke-dasharray="5 4" cx="{}" cy="{}" r="{}"/>)",
                           coord_text(w.x.pixel(0)), coord_text(w.y.pixel(0)),
                           coord_text(std::fabs(w.x.pixel(1) - w.x.pixel(0))));
    for (std::size_t k = 0; k < paths.size() && k < kPathClass.size(); ++k) {
        std::vector<SeriesPoint> points;
        for (auto [re, im] : paths[k].points)
            points.push_back({true, re, im});
        // A trace with no points gives no path element, which is the case for every root when
        // nothing was sampled.
        std::string d = series_path(points, w.x, w.y);
        if (!d.empty())
            out += fmt::format(R"(<path class="{}" d="{}"/>)", kPathClass[k], d);
    }
    out += "</g>";
    // Each root is named in the legend beside a key of its trace's colour; its ring marks your point.
    std::vector<LegendEntry> legend;
    for (const RootPoint &b : base) {
        // Maps linearly onto the 408 by 234 box: a real part midway through the window lands 204
        // right of kBoxLeft. The imaginary part is subtracted because y grows downwards in SVG.
        double px = kBoxLeft + 408 * (b.re - w.x.lo) / (w.x.hi - w.x.lo);
        double py = kBoxBottom - 234 * (b.im - w.y.lo) / (w.y.hi - w.y.lo);
        out += fmt::format(R"(<circle class="quvop-m" cx="{}" cy="{}" r="6"/>)", coord_text(px), coord_text(py));
        // The colour comes from the position of the matching path, so the legend agrees with the
        // trace even if base lacks some roots. Without a match k ends at paths.size(), and the
        // remainder keeps the index inside the table.
        std::size_t k = 0;
        while (k < paths.size() && paths[k].symbol != b.symbol)
            ++k;
        legend.push_back({fmt::format("{} = {}", b.symbol, complex_text(b.re, b.im)),
                          std::string(kSwatchClass[k % kSwatchClass.size()])});
    }
    plot_legend(out, legend);
    return out;
}

// Marks the roots of the solved answer, then re-solves along the first sweep candidate to trace
// how they move. Without a candidate only the markers are drawn.
std::optional<FigurePiece> complex_figure(SampleBudget &budget, const FigureSubject &subject,
                                          const std::vector<SweepCandidate> &candidates) {
    std::vector<std::string> roots;
    for (const OutputItem &item : subject.outputs) {
        if (roots.size() == kMaxRoots)
            break;
        if (is_complex(item.value))
            roots.push_back(item.symbol);
    }
    if (roots.empty())
        return std::nullopt;
    std::vector<RootPoint> base;
    for (const std::string &root : roots)
        if (auto parts = root_value(subject.outputs, root))
            base.push_back({root, parts->first, parts->second});
    // Every root gets a path, even one that stays empty, so that index k means the same root in
    // roots, in paths and in the values of each sample.
    std::vector<RootPath> paths;
    for (const std::string &root : roots)
        paths.push_back({root, {}});

    const SweepCandidate *c = candidates.empty() ? nullptr : &candidates.front();
    if (c) {
        const std::uint64_t a = sample_allowance(budget);
        // Uses 30 percent of the allowance, but at least 9 points where that many are left: 100
        // gives 30, and 200 gives 60, cut to 31. The floor of 2 applies even at zero allowance,
        // where the check in the loop stops the work.
        const std::uint64_t n =
            std::clamp<std::uint64_t>(std::max(std::min<std::uint64_t>(a, 9), a * 3 / 10), 2, kMaxSweep);
        const std::vector<double> xs = sweep_values(*c, n);
        struct Sample {
            double x;
            std::vector<std::optional<std::pair<double, double>>> values;
        };
        std::vector<Sample> samples;
        // Sampling from coarse to fine means that a budget running out midway leaves points spread
        // over the range, not just its beginning.
        for (std::size_t i : coarse_to_fine_order(xs.size())) {
            if (!budget_allows(budget))
                break;
            std::optional<Answer> answer =
                evaluate_at(budget, inputs_with_value(subject.request_inputs, *c, xs[i]));
            // An input that does not solve is passed over, so the trace joins its neighbours
            // directly.
            if (!answer)
                continue;
            std::vector<OutputItem> items = answer_outputs(*budget.model, budget.key, *answer);
            Sample s{xs[i], {}};
            // Pushes an entry for each root, empty where the value is missing, because the loop
            // over k below indexes values by root.
            for (const std::string &root : roots)
                s.values.push_back(root_value(items, root));
            samples.push_back(std::move(s));
        }
        // The samples arrive in coarse to fine order; without sorting by x the trace would jump
        // back and forth between distant points.
        std::stable_sort(samples.begin(), samples.end(),
                         [](const Sample &l, const Sample &r) { return l.x < r.x; });
        for (const Sample &s : samples)
            for (std::size_t k = 0; k < roots.size(); ++k)
                if (s.values[k])
                    paths[k].points.push_back(*s.values[k]);
    }
    // One output that speaks of a radius turns on the unit circle, the wider window and the
    // caption's last sentence together. The match is case sensitive, so "Radius" in a meaning does
    // not count.
    const bool radius =
        std::any_of(subject.outputs.begin(), subject.outputs.end(), [](const OutputItem &item) {
            return item.meaning.find("radius") != std::string::npos || item.symbol == "radius";
        });

    FigurePiece piece;
    piece.body = complex_plane_plot(paths, base, radius, subject.answer_label);
    piece.title = c ? fmt::format("The roots in the complex plane as {} varies", varied_input_label(*c))
                    : std::string("The roots in the complex plane");
    std::vector<std::string> given;
    for (const RootPoint &b : base)
        given.push_back(fmt::format("{} = {}", b.symbol, complex_text(b.re, b.im)));
    piece.caption = fmt::format("Your inputs give {}.", fmt::join(given, ", "));
    if (c) {
        // The caption names the full planned range, even when the budget ended before all of its
        // points were sampled.
        SweepRange r = sweep_range(*c);
        piece.caption +=
            fmt::format(" The lines trace each root as {} runs from {} to {} (the other inputs as entered).",
                        varied_input_label(*c), figure_number(r.lo), figure_number(r.hi));
    }
    if (radius)
        piece.caption += " Dashed: the unit circle.";
    return piece;
}

} // namespace quvo
