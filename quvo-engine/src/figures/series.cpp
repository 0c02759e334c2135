// The series figure: list outputs against an increasing list output, or entry by entry.
#include "figures/cells.hpp"

#include "figures/figkit.hpp"

#include <quvo/value.hpp>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace quvo {

namespace {

// Lists with fewer than two or more than this many entries are left out of the figure.
constexpr std::size_t kMaxSeries = 400;
constexpr std::size_t kMaxPlotted = 3;
// Up to this many entries are drawn as bars or get stems; longer lists are drawn as lines alone.
constexpr std::size_t kMaxBars = 40;
// Only the first 200 points of a curve get a marker; the path still runs through them all.
constexpr std::size_t kMaxMarkers = 200;
// The class tables are indexed by a curve's position, which stays below kMaxPlotted, so four names
// are enough.
constexpr std::array<std::string_view, 4> kLineClass = {"quvop-c", "quvop-c2", "quvop-c3", "quvop-c4"};
constexpr std::array<std::string_view, 4> kMarkerClass = {"quvop-d", "quvop-d2", "quvop-d3", "quvop-d4"};
constexpr std::array<std::string_view, 4> kSwatchClass = {"quvop-b", "quvop-b2", "quvop-b3", "quvop-b4"};

// The item pointer refers into the subject's outputs and owns nothing, so a Series must not
// outlive them.
struct Series {
    const OutputItem *item;
    std::vector<double> values;
};

// Tells lists of whole numbers from those with fractions. The x/y plot refuses whole-numbered
// partners, and the entry plot does not mix the two kinds.
bool whole_numbered(const Series &s) {
    return std::all_of(s.values.begin(), s.values.end(), [](double v) { return v == std::trunc(v); });
}

// Strict: two equal neighbours already fail. This is what lets the first and last values serve as
// the ends of the x axis.
bool increasing(const Series &s) {
    for (std::size_t i = 1; i < s.values.size(); ++i)
        if (!(s.values[i] > s.values[i - 1]))
            return false;
    return true;
}

// Keeps the order of the outputs, which decides the list tried first as the x axis and the one
// that leads the entry plot.
std::vector<Series> series_list(const std::vector<OutputItem> &outputs) {
    std::vector<Series> list;
    for (const OutputItem &item : outputs) {
        if (!item.value.is_array())
            continue;
        const auto &a = item.value.as_array();
        if (a.size() < 2 || a.size() > kMaxSeries)
            continue;
        if (auto values = finite_numbers(a))
            list.push_back({&item, std::move(*values)});
    }
    return list;
}

// Guesses from the spelling whether two outputs belong together. Two symbols under three
// characters count as related, such as x and y; a short and a long one do not. Two long ones need
// the same first three or last three characters, as gain_in and gain_out have.
bool related_symbols(std::string_view a, std::string_view b) {
    if (a == b || (a.size() < 3 && b.size() < 3))
        return true;
    if (a.size() < 3 || b.size() < 3)
        return false;
    return a.substr(0, 3) == b.substr(0, 3) || a.substr(a.size() - 3) == b.substr(b.size() - 3);
}

// Padded so that a flat range still has height, with a 6 % margin either side.
std::pair<double, double> padded(double lo, double hi) {
    // A flat range at 5 first becomes 4.5 to 5.5 and then 4.44 to 5.56 with the margin; a flat
    // range at 0 becomes -1.12 to 1.12. Without this step the divisions by the range would divide
    // by zero.
    if (!(lo < hi) || !std::isfinite(hi - lo)) {
        double p = lo == 0 ? 1.0 : 0.1 * std::fabs(lo);
        lo -= p;
        hi += p;
    }
    double span = hi - lo;
    return {lo - 0.06 * span, hi + 0.06 * span};
}

std::string whole_label(const FigureSubject &subject, const Series &s) {
    return output_ref_label(subject.outputs, OutputRef{s.item->symbol, std::nullopt});
}

// Plots each partner over s as a line with markers. Partners must be as long as s, since values
// are paired by index; series_figure picks them that way.
FigurePiece against(const FigureSubject &subject, const Series &s,
                    const std::vector<const Series *> &partners) {
    std::vector<std::vector<SeriesPoint>> points;
    // Starting both limits at 0 keeps zero inside the y range, so the stems have a visible base.
    // Values from 2 to 8 give 0 to 8, padded to -0.48 to 8.48.
    double ylo = 0, yhi = 0;
    for (const Series *p : partners) {
        std::vector<SeriesPoint> pts;
        for (std::size_t i = 0; i < s.values.size(); ++i) {
            pts.push_back({true, s.values[i], p->values[i]});
            ylo = std::min(ylo, p->values[i]);
            yhi = std::max(yhi, p->values[i]);
        }
        points.push_back(std::move(pts));
    }
    // The ends of s are its smallest and largest values because it is strictly increasing.
    auto [xlo, xhi] = padded(s.values.front(), s.values.back());
    std::tie(ylo, yhi) = padded(ylo, yhi);
    const PlotAxis x{xlo, xhi, kBoxLeft, kBoxRight, false};
    const PlotAxis y{ylo, yhi, kBoxBottom, kBoxTop, false};
    const std::string x_title = whole_label(subject, s);
    // Several partners have no single name for the axis, so a neutral title stands in and the
    // legend names the curves.
    const std::string y_title = partners.size() == 1 ? whole_label(subject, *partners.front()) : "Value";
    std::string body;
    plot_frame(body, x, y, x_title, y_title, subject.answer_label);
    // Pixel height of the value 0, where the stems start. The points below use the same scale of
    // 234 pixels for the y range.
    const double y0 = kBoxBottom - 234 * (0 - ylo) / (yhi - ylo);
    for (std::size_t i = 0; i < partners.size(); ++i) {
        body += fmt::format(R"(<path class="{}" d="{}"/>)", kLineClass[i], series_path(points[i], x, y));
        // Stems are drawn only for short lists; with more points they would run into each other.
        const bool stems = points[i].size() <= kMaxBars;
        for (std::size_t k = 0; k < points[i].size() && k < kMaxMarkers; ++k) {
            double px = kBoxLeft + 408 * (points[i][k].x - xlo) / (xhi - xlo);
            double py = kBoxBottom - 234 * (points[i][k].y - ylo) / (yhi - ylo);
            if (stems)
                body += fmt::format(R"(<line class="quvop-g" x1="{}" y1="{}" x2="{}" y2="{}"/>)",
                                    coord_text(px), coord_text(y0), coord_text(px), coord_text(py));
            body += fmt::format(R"(<circle class="{}" cx="{}" cy="{}" r="3.5"/>)", kMarkerClass[i],
                                coord_text(px), coord_text(py));
        }
    }
    std::vector<std::string> symbols;
    for (const Series *p : partners)
        symbols.push_back(p->item->symbol);
    // A single curve is already named by the y axis title and needs no legend.
    if (partners.size() >= 2) {
        std::vector<LegendEntry> legend;
        for (std::size_t i = 0; i < partners.size(); ++i)
            legend.push_back({symbols[i], std::string(kSwatchClass[i])});
        plot_legend(body, legend);
    }
    FigurePiece piece;
    piece.title = fmt::format("{} against {}", truncate_chars(strip_parenthetical(y_title), 50),
                              decapitalize_first_word(truncate_chars(strip_parenthetical(x_title), 50)));
    piece.caption = fmt::format("The computed {} plotted against {} ({} points, from your inputs).",
                                fmt::join(symbols, " and "), s.item->symbol, s.values.size());
    piece.body = std::move(body);
    return piece;
}

// The first series and up to two related ones of the same length, unit and whole-numbered character.
std::vector<const Series *> similar_series(const std::vector<Series> &list) {
    std::vector<const Series *> out;
    if (list.empty())
        return out;
    const Series &f = list.front();
    const bool whole = whole_numbered(f);
    // The first series passes every test against itself, so it leads the result, and the result is
    // empty only for an empty list.
    for (const Series &g : list) {
        if (out.size() == kMaxPlotted)
            break;
        if (g.values.size() == f.values.size() && g.item->unit == f.item->unit &&
            whole_numbered(g) == whole && related_symbols(f.item->symbol, g.item->symbol))
            out.push_back(&g);
    }
    return out;
}

// Draws the values by position, for when no list serves as an x axis. The list must not be empty,
// as its first series sets the length, the unit and the values quoted in the caption.
FigurePiece entries(const FigureSubject &subject, const std::vector<Series> &list) {
    const Series &f = list.front();
    const std::vector<const Series *> plotted = similar_series(list);
    const std::size_t n = f.values.size();
    std::vector<std::string> labels;
    // The first output that is a list of n strings supplies the labels, cut to 10 characters;
    // later ones are ignored.
    for (const OutputItem &item : subject.outputs) {
        if (!item.value.is_array() || item.value.as_array().size() != n)
            continue;
        const auto &a = item.value.as_array();
        if (!std::all_of(a.begin(), a.end(), [](const Json &j) { return j.is_string(); }))
            continue;
        for (const Json &j : a)
            labels.push_back(truncate_chars(j.as_string(), 10));
        break;
    }
    // Entries count from 0, as the pack counts samples and coefficients.
    if (labels.empty())
        for (std::size_t i = 0; i < n; ++i)
            labels.push_back(std::to_string(i));
    const std::string &unit = f.item->unit;
    // One series uses its own label. Several share a unit, so the title shows just that, and a
    // unit that is empty or 1 is not shown.
    const std::string y_title = plotted.size() == 1           ? whole_label(subject, f)
                                : unit.empty() || unit == "1" ? std::string("Value")
                                                              : fmt::format("Value ({})", unit);
    std::vector<std::string> symbols;
    for (const Series *s : plotted)
        symbols.push_back(s->item->symbol);
    FigurePiece piece;
    // Labels appear only on the bars; above 40 entries the line chart places points by index
    // instead.
    if (n <= kMaxBars) {
        std::vector<BarSeries> bars;
        for (const Series *s : plotted)
            bars.push_back({s->item->symbol, {s->values.begin(), s->values.end()}});
        piece.body = bar_chart(labels, bars, {}, "Entry", y_title, subject.answer_label);
    } else {
        std::vector<LineSeries> lines;
        for (const Series *s : plotted) {
            LineSeries line{s->item->symbol, {}};
            for (std::size_t i = 0; i < s->values.size(); ++i)
                line.points.push_back({true, static_cast<double>(i), s->values[i]});
            lines.push_back(std::move(line));
        }
        // The x range is fixed from 0 to n - 1, the first and last index.
        piece.body = line_chart(lines, {}, "Entry", y_title, std::nullopt, "", subject.answer_label,
                                LineChartFlags{true, false, false}, 0, static_cast<double>(n - 1));
    }
    piece.title = plotted.size() == 1 ? computed_title(strip_parenthetical(y_title))
                                      : fmt::format("The computed {}", fmt::join(symbols, ", "));
    std::vector<std::string> shown;
    // The caption quotes the first eight values of the leading series and adds dots from nine
    // entries on.
    for (std::size_t i = 0; i < n && i < 8; ++i)
        shown.push_back(figure_number(f.values[i]));
    piece.caption = fmt::format(
        "Every entry of {} as computed for your inputs ({} entries{}: {}{}).", fmt::join(symbols, ", "), n,
        plotted.size() > 1 ? fmt::format(", {} first", f.item->symbol) : std::string(),
        fmt::join(shown, ", "), n >= 9 ? ", ..." : "");
    return piece;
}

} // namespace

// Prefers a plot of outputs against an increasing list and falls back to the entry plot when none
// has a partner. The pointers handed on refer into the local list, which stays unchanged until the
// piece is built.
std::optional<FigurePiece> series_figure(const FigureSubject &subject) {
    const std::vector<Series> list = series_list(subject.outputs);
    if (list.empty())
        return std::nullopt;
    for (const Series &s : list) {
        // An x axis needs at least four strictly increasing values; the first such list that finds
        // a partner is used.
        if (s.values.size() < 4 || !increasing(s))
            continue;
        std::vector<const Series *> partners;
        for (const Series &p : list) {
            if (partners.size() == kMaxPlotted)
                break;
            // A partner must have the same length and at least one fractional value, so a list of
            // counts or indexes is not plotted as a curve.
            if (p.item->symbol != s.item->symbol && p.values.size() == s.values.size() && !whole_numbered(p))
                partners.push_back(&p);
        }
        if (!partners.empty())
            return against(subject, s, partners);
    }
    return entries(subject, list);
}

} // namespace quvo
