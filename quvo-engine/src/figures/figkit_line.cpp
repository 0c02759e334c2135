// The line chart: automatic vertical scale with an outlier guard, category bands, clipped series, dots,
// legend and the user's marked point.
#include "figures/figkit.hpp"
#include "figures/text.hpp"

#include <quvo/plot_thinning.hpp>
#include <quvo/text_width.hpp>
#include <quvo/value.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace quvo {

namespace {

constexpr std::array<std::string_view, 4> kLineClass = {"quvop-c", "quvop-c2", "quvop-c3", "quvop-c4"};
constexpr std::array<std::string_view, 4> kDotClass = {"quvop-d", "quvop-d2", "quvop-d3", "quvop-d4"};
constexpr std::array<std::string_view, 4> kSwatchClass = {"quvop-b", "quvop-b2", "quvop-b3", "quvop-b4"};
constexpr std::array<std::string_view, 4> kBandClass = {"quvop-s", "quvop-s2", "quvop-s3", "quvop-s4"};

// Widens an empty, inverted or non-finite range around lo, and one narrower than `least` of its values'
// size to that width.
void widen(double &lo, double &hi, double least) {
    if (!(lo < hi) || !std::isfinite(hi - lo)) {
        double p = lo == 0 ? 1.0 : 0.1 * std::fabs(lo);
        lo -= p;
        hi += p;
        return;
    }
    const double size = std::max(std::fabs(lo), std::fabs(hi));
    if (hi - lo < least * size) {
        const double mid = lo + (hi - lo) / 2;
        lo = std::min(lo, mid - least / 2 * size);
        hi = std::max(hi, mid + least / 2 * size);
    }
}

// Values that differ only in their last digits would need y tick labels too long for the margin
// ("0.999999996"): a value axis spans at least a ten-thousandth of their size.
constexpr double kLeastValueSpan = 2e-4;
// The x labels have the width of the plot: a window closed in on a fast curve keeps its own width, down to
// a span its labels still tell apart in twelve digits.
constexpr double kLeastSweepSpan = 1e-10;

PlotAxis horizontal_axis(LineChartFlags flags, double x_lo, double x_hi) {
    bool log = flags.log_x && x_lo > 0 && x_hi > x_lo;
    bool pad = x_lo == x_hi || flags.pad_x;
    if (log) {
        if (pad) {
            x_lo /= 1.3;
            x_hi *= 1.3;
        }
    } else {
        widen(x_lo, x_hi, kLeastSweepSpan);
        if (pad) {
            double margin = 0.06 * (x_hi - x_lo);
            x_lo -= margin;
            x_hi += margin;
        }
    }
    return {x_lo, x_hi, kBoxLeft, kBoxRight, log};
}

// A range this many times the middle 80 % spread is mostly one outlier's.
void guard_outliers(const std::vector<double> &values, const std::optional<PlotMarker> &marker, double &lo,
                    double &hi) {
    std::vector<double> sorted;
    for (double v : values)
        if (!std::isnan(v))
            sorted.push_back(v);
    if (sorted.size() < 10)
        return;
    std::sort(sorted.begin(), sorted.end());
    std::size_t n = sorted.size();
    double p10 = sorted[n / 10];
    double p90 = sorted[9 * n / 10];
    double spread = p90 - p10;
    if (!(p90 > p10) || !(hi - lo > 8 * spread))
        return;
    lo = std::max(lo, p10 - spread);
    hi = std::min(hi, p90 + spread);
    if (marker && !std::isnan(marker->y)) {
        lo = std::min(lo, marker->y);
        hi = std::max(hi, marker->y);
    }
}

std::pair<double, double> value_range(const std::vector<double> &values) {
    double lo = std::nan("");
    double hi = std::nan("");
    for (double v : values) {
        if (std::isnan(v))
            continue;
        lo = std::isnan(lo) ? v : std::min(lo, v);
        hi = std::isnan(hi) ? v : std::max(hi, v);
    }
    return {lo, hi};
}

// Positive values spanning more than three decades get a logarithmic axis unless linear is asked for.
bool logarithmic_values(double lo, double hi, bool linear_y) {
    return lo > 0 && hi / lo > 1000 && !linear_y;
}

PlotAxis vertical_axis(const std::vector<double> &values, const std::optional<PlotMarker> &marker,
                       bool linear_y) {
    auto [lo, hi] = value_range(values);
    if (logarithmic_values(lo, hi, linear_y)) {
        if (!(hi > lo))
            hi = 10 * lo;
        return {lo / 1.3, hi * 1.3, kBoxBottom, kBoxTop, true};
    }
    guard_outliers(values, marker, lo, hi);
    widen(lo, hi, kLeastValueSpan);
    double margin = 0.06 * (hi - lo);
    return {lo - margin, hi + margin, kBoxBottom, kBoxTop, false};
}

// A text's box on the canvas, to keep labels from being drawn over each other.
struct TextBox {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    bool meets(const TextBox &o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// Draws the bands and their key in the lower left corner; returns the boxes of the key's rows.
std::vector<TextBox> draw_bands(std::string &out, const std::vector<BandSample> &bands, const PlotAxis &x) {
    std::vector<std::string> labels; // by first appearance
    auto label_index = [&](const std::string &label) {
        auto it = std::find(labels.begin(), labels.end(), label);
        if (it != labels.end())
            return static_cast<std::size_t>(it - labels.begin());
        labels.push_back(label);
        return labels.size() - 1;
    };
    struct Run {
        std::size_t k;
        double l, r;
    };
    std::vector<Run> runs;
    std::size_t n = bands.size();
    for (std::size_t i = 0; i < n;) {
        if (!bands[i].label) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j + 1 < n && bands[j + 1].label == bands[i].label)
            ++j;
        std::size_t k = label_index(*bands[i].label);
        double left = i == 0 ? bands[i].x : (bands[i - 1].x + bands[i].x) / 2;
        double right = j == n - 1 ? bands[j].x : (bands[j].x + bands[j + 1].x) / 2;
        double l = std::max(x.pixel(left), kBoxLeft);
        double r = std::min(x.pixel(right), kBoxRight);
        if (r > l)
            runs.push_back({k, l, r});
        i = j + 1;
    }
    std::size_t m = std::min<std::size_t>(labels.size(), 4);
    const TextStyle style = text_style("quvop-lt");
    std::vector<std::string> key_labels;
    double key_right = kBoxLeft;
    for (std::size_t k = 0; k < m; ++k) {
        key_labels.push_back(fit_text(truncate_chars(labels[k], 40), kBoxRight - 124, style));
        key_right = std::max(key_right, 120 + text_width(key_labels.back(), style) + 4);
    }
    // The key's corner is left clear of every band, so each key box shows its own colour.
    const double key_top = m > 0 ? 270.0 - 16.0 * static_cast<double>(m - 1) - 14 : kBoxBottom;
    auto band_rect = [&](std::size_t k, double l, double top, double r, double bottom) {
        if (r > l && bottom > top)
            out += fmt::format(R"(<rect class="{}" x="{}" y="{}" width="{}" height="{}"/>)", kBandClass[k % 4],
                               coord_text(l), top == kBoxTop ? std::string("44") : coord_text(top),
                               coord_text(r - l), bottom - top == 234 ? std::string("234") : coord_text(bottom - top));
    };
    for (const Run &run : runs) {
        if (m == 0 || run.l >= key_right) {
            band_rect(run.k, run.l, kBoxTop, run.r, kBoxBottom);
            continue;
        }
        band_rect(run.k, run.l, kBoxTop, run.r, key_top);
        band_rect(run.k, std::max(run.l, key_right), key_top, run.r, kBoxBottom);
    }
    std::vector<TextBox> boxes;
    for (std::size_t k = 0; k < m; ++k) {
        double y = 270.0 - 16.0 * static_cast<double>(m - 1) + 16.0 * static_cast<double>(k);
        const std::string &label = key_labels[k];
        out += fmt::format(R"(<rect class="{}" x="104" y="{}" width="12" height="10"/>)"
                           R"(<text class="quvop-lt" x="120" y="{}">{}</text>)",
                           kBandClass[k % 4], coord_text(y - 9), coord_text(y), xml_escape(label));
        boxes.push_back({104, y - 12, 120 + text_width(label, style), y + 4});
    }
    return boxes;
}

// A long series keeps its extremes and its gaps (quvo::kept_indices).
std::vector<SeriesPoint> thinned(const std::vector<SeriesPoint> &points) {
    constexpr std::size_t kMaxLinePoints = 1024;
    if (points.size() <= kMaxLinePoints)
        return points;
    std::vector<double> ys;
    ys.reserve(points.size());
    for (const SeriesPoint &p : points)
        ys.push_back(p.valid ? p.y : std::nan(""));
    std::vector<SeriesPoint> out;
    for (std::size_t i : kept_indices(ys, kMaxLinePoints))
        out.push_back(points[i]);
    return out;
}

bool drawable(const SeriesPoint &p, const PlotAxis &x, const PlotAxis &y) {
    return p.valid && (!x.log || p.x > 0) && (!y.log || p.y > 0) && std::isfinite(x.pixel(p.x)) &&
           std::isfinite(y.pixel(p.y));
}

// The marker with its label beside it, above or below; a label that would lie over the band key in
// every place is left out.
void draw_marker(std::string &out, const PlotMarker &marker, std::string_view marker_label, const PlotAxis &x,
                 const PlotAxis &y, const std::vector<TextBox> &taken) {
    double px = x.pixel(marker.x);
    double py = y.pixel(marker.y);
    const TextStyle style = text_style("quvop-mt");
    std::string label = fit_text(truncate_chars(marker_label, 40), kBoxRight - kBoxLeft, style);
    double w = text_width(label, style);
    double lx = 300;
    double left = lx - w / 2;
    std::string_view anchor = "middle";
    if (px + 10 + w <= kBoxRight) {
        lx = px + 10;
        left = lx;
        anchor = "start";
    } else if (px - 10 - w >= kBoxLeft) {
        lx = px - 10;
        left = lx - w;
        anchor = "end";
    }
    out += fmt::format(R"(<circle class="quvop-m" cx="{}" cy="{}" r="6"/>)", coord_text(px), coord_text(py));
    if (label.empty())
        return;
    // Above or below the marker, inside the plot box; failing that, moved right past the band key.
    double first = py < 74 ? py + 22 : py - 10;
    double second = py < 74 ? py - 10 : py + 22;
    // A label beside a key row keeps a clear gap, so the two never read as one phrase.
    constexpr double kApart = 14;
    double past_key = left;
    for (const TextBox &t : taken)
        past_key = std::max(past_key, t.right + kApart);
    for (double shift : {0.0, past_key - left}) {
        if (left + shift + w > kBoxRight)
            continue;
        for (double ly : {first, second}) {
            TextBox box{left + shift - kApart, ly - 12, left + shift + w + kApart, ly + 4};
            if (ly < kBoxTop + 14 || ly > kBoxBottom - 4 ||
                std::any_of(taken.begin(), taken.end(), [&](const TextBox &t) { return t.meets(box); }))
                continue;
            out += fmt::format(R"(<text class="quvop-mt" x="{}" y="{}" text-anchor="{}">{}</text>)",
                               coord_text(lx + shift), coord_text(ly), anchor, xml_escape(label));
            return;
        }
    }
}

} // namespace

bool log_value_axis(const std::vector<PlotSeries> &series, const std::optional<PlotMarker> &marker,
                    bool linear_y) {
    std::vector<double> values;
    for (const PlotSeries &s : series)
        for (const auto &[x, y] : s.points)
            if (std::isfinite(x) && std::isfinite(y))
                values.push_back(y);
    if (marker)
        values.push_back(marker->y);
    auto [lo, hi] = value_range(values);
    return logarithmic_values(lo, hi, linear_y);
}

std::string line_chart(const std::vector<LineSeries> &series, const std::vector<BandSample> &bands,
                       std::string_view x_title, std::string_view y_title,
                       const std::optional<PlotMarker> &marker, std::string_view marker_label,
                       std::string_view title, LineChartFlags flags, double x_lo, double x_hi) {
    PlotAxis x = horizontal_axis(flags, x_lo, x_hi);
    std::vector<double> values;
    for (const LineSeries &s : series)
        for (const SeriesPoint &p : s.points)
            if (p.valid)
                values.push_back(p.y);
    if (marker)
        values.push_back(marker->y);
    std::optional<PlotAxis> y;
    if (!values.empty())
        y = vertical_axis(values, marker, flags.linear_y);

    std::string out;
    std::vector<TextBox> taken;
    if (!bands.empty())
        taken = draw_bands(out, bands, x);
    plot_frame(out, x, y, x_title, y_title, title);
    if (!y)
        return out;

    out += R"(<clipPath id="CLIPID"><rect x="96" y="44" width="408" height="234"/></clipPath>)"
           R"~(<g clip-path="url(#CLIPID)">)~";
    // One colour per series: a chart draws no more series than it has colours, and names each.
    const std::size_t drawn = std::min(series.size(), kLineClass.size());
    for (std::size_t i = 0; i < drawn; ++i) {
        const LineSeries &s = series[i];
        std::string d = series_path(thinned(s.points), x, *y);
        if (!d.empty())
            out += fmt::format(R"(<path class="{}" d="{}"/>)", kLineClass[i % 4], d);
        // A point joined to neither neighbour ("Mp Lp") also gets a dot, so it shows even on the box edge.
        for (std::size_t at = d.find('M'); at != std::string::npos; at = d.find('M', at + 1)) {
            std::size_t end = d.find(' ', at);
            std::string p = d.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
            if (end == std::string::npos || d.compare(end + 1, p.size() + 1, "L" + p) != 0)
                continue;
            std::size_t comma = p.find(',');
            out += fmt::format(R"(<circle class="{}" cx="{}" cy="{}" r="3"/>)", kDotClass[i % 4],
                               p.substr(0, comma), p.substr(comma + 1));
        }
        std::size_t valid =
            std::count_if(s.points.begin(), s.points.end(), [](const auto &p) { return p.valid; });
        if (flags.pad_x || valid < 1 || valid > 12)
            continue;
        for (const SeriesPoint &p : s.points) {
            if (drawable(p, x, *y)) {
                out += fmt::format(R"(<circle class="{}" cx="{}" cy="{}" r="3"/>)", kDotClass[i % 4],
                                   coord_text(x.pixel(p.x)), coord_text(y->pixel(p.y)));
            }
        }
    }
    out += "</g>";
    // The outlier guard may cut values off; the chart says which, so none is hidden without a word.
    {
        std::size_t off = 0;
        double off_lo = 0.0;
        double off_hi = 0.0;
        const double y_lo = std::min(y->lo, y->hi);
        const double y_hi = std::max(y->lo, y->hi);
        for (std::size_t i = 0; i < drawn; ++i)
            for (const SeriesPoint &p : series[i].points) {
                if (!p.valid || std::isnan(p.y) || (p.y >= y_lo && p.y <= y_hi) || (y->log && p.y <= 0))
                    continue;
                off_lo = off == 0 ? p.y : std::min(off_lo, p.y);
                off_hi = off == 0 ? p.y : std::max(off_hi, p.y);
                ++off;
            }
        if (off > 0) {
            const std::string note =
                off == 1 ? fmt::format("1 value off the axis: {}", figure_number(off_lo))
                         : fmt::format("{} values off the axis: {} to {}", off, figure_number(off_lo),
                                       figure_number(off_hi));
            const TextStyle style = text_style("quvop-lt");
            out += fmt::format(R"(<text class="quvop-lt" x="100" y="58">{}</text>)", xml_escape(note));
            taken.push_back({100, 46, 100 + text_width(note, style), 62});
        }
    }
    if (series.size() >= 2) {
        std::vector<LegendEntry> entries;
        for (std::size_t i = 0; i < drawn; ++i)
            entries.push_back({series[i].name, std::string(kSwatchClass[i % 4])});
        plot_legend(out, entries);
    }
    if (marker && !(y->log && marker->y <= 0))
        draw_marker(out, *marker, marker_label, x, *y, taken);
    return out;
}

std::string output_ref_symbol(const OutputRef &ref) {
    if (!ref.entry)
        return ref.symbol;
    // Entries count from 0, as the pack counts samples and coefficients.
    return fmt::format("{}[{}]", ref.symbol, *ref.entry);
}

} // namespace quvo
