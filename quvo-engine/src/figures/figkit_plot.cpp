// The plot frame: axes, ticks, grid and titles, series paths, legends and the pieces of hand-drawn figures.
#include "figures/figkit.hpp"
#include "figures/text.hpp"

#include <quvo/num_read.hpp>
#include <quvo/text_width.hpp>
#include <quvo/value.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace quvo {

namespace {

// The turned y-axis title reaches 12 px left of its baseline and 3.75 px right of it; 2 px more keep it
// apart from the tick labels.
constexpr double kTitleLeast = 12.0;
constexpr double kTitleBox = 5.75;

// 10^k, exact where the double can hold it and correctly rounded for small negative k.
double power_of_ten(std::int64_t k) {
    if (k >= 0 && k <= 22) {
        double p = 1.0;
        for (std::int64_t i = 0; i < k; ++i)
            p *= 10.0;
        return p;
    }
    if (k < 0 && k >= -22)
        return 1.0 / power_of_ten(-k);
    return std::pow(10.0, static_cast<double>(k));
}

std::vector<double> linear_ticks(double lo, double hi);

std::vector<double> log_ticks(double lo, double hi) {
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return {lo};
    // A window far inside one decade (a sweep closed in on its value) holds no power of ten worth a
    // label: it is ticked as a linear range, which over so short a stretch the log scale hardly bends.
    if (hi / lo < 1.5)
        return linear_ticks(lo, hi);
    // 64-bit throughout: the exponents of a degenerate range can be as far apart as the i32 range.
    std::int64_t e_lo = saturating_i32(std::ceil(std::log10(lo)));
    std::int64_t e_hi = saturating_i32(std::floor(std::log10(hi)));
    if (e_hi < e_lo)
        return {lo * std::sqrt(hi / lo)};
    std::int64_t n = std::max<std::int64_t>(e_hi - e_lo + 1, 1);
    std::int64_t step = std::max<std::int64_t>((n + 5) / 6, 1);
    std::vector<double> ticks;
    for (std::int64_t k = e_lo; k <= e_hi; k += step)
        ticks.push_back(power_of_ten(k));
    return ticks;
}

std::vector<double> linear_ticks(double lo, double hi) {
    double span = hi - lo;
    if (!(span > 0) || !std::isfinite(span))
        return {lo};
    double raw = span / 5;
    double mag = std::pow(10.0, std::floor(std::log10(raw)));
    double f = raw / mag;
    double m = f < 1.5 ? 1 : f < 3 ? 2 : f < 7 ? 5 : 10;
    double step = mag * m;
    double v = std::ceil(lo / step) * step;
    double eps = 1e-9 * step;
    std::vector<double> ticks;
    // Repeated addition, as the ticks were always made; a sum that lands a hair off zero is zero.
    while (v <= hi + eps && ticks.size() < 12) {
        ticks.push_back(std::fabs(v) < eps ? 0.0 : v);
        v += step;
    }
    return ticks;
}

} // namespace

double PlotAxis::pixel(double v) const {
    double t =
        log ? (std::log10(v) - std::log10(lo)) / (std::log10(hi) - std::log10(lo)) : (v - lo) / (hi - lo);
    return px_lo + t * (px_hi - px_lo);
}

std::vector<double> axis_ticks(const PlotAxis &axis) {
    return axis.log ? log_ticks(axis.lo, axis.hi) : linear_ticks(axis.lo, axis.hi);
}

void plot_title(std::string &out, std::string_view title) {
    if (title.empty())
        return;
    // A heading too long to start over the plot box moves left, and is shortened when even that fails.
    const TextStyle style = text_style("quvop-mt");
    std::string text = fit_text(title, 520 - 2 * kCanvasMargin, style);
    double x = std::min(kBoxLeft, 520 - kCanvasMargin - text_width(text, style));
    out += fmt::format(R"(<text class="quvop-mt" x="{}" y="20">{}</text>)",
                       x == kBoxLeft ? std::string("96") : coord_text(x), xml_escape(text));
}

void plot_frame(std::string &out, const std::optional<PlotAxis> &x_axis,
                const std::optional<PlotAxis> &y_axis, std::string_view x_title, std::string_view y_title,
                std::string_view title) {
    const TextStyle tick_style = text_style("quvop-t");
    if (x_axis) {
        std::vector<double> ticks = axis_ticks(*x_axis);
        std::vector<std::string> texts = tick_texts(ticks);
        double last_right = -1e300;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            double px = x_axis->pixel(ticks[i]);
            out +=
                fmt::format(R"(<line class="quvop-g" x1="{0}" y1="44" x2="{0}" y2="278"/>)", coord_text(px));
            // End labels stay inside the canvas; a label that would touch its neighbour is left out.
            double w = text_width(texts[i], tick_style);
            double cx = std::clamp(px, kCanvasMargin + w / 2, 520 - kCanvasMargin - w / 2);
            if (cx - w / 2 < last_right + 6)
                continue;
            last_right = cx + w / 2;
            out += fmt::format(R"(<text class="quvop-t" x="{}" y="298" text-anchor="middle">{}</text>)",
                               coord_text(cx), xml_escape(texts[i]));
        }
    }
    // The y labels end at x 90; the turned title needs 18 px left of them, from 12 px on.
    double widest = 0.0;
    std::string scale;
    if (y_axis) {
        std::vector<double> ticks = axis_ticks(*y_axis);
        const double room = y_title.empty() ? 90 - kCanvasMargin : 90 - kTitleLeast - kTitleBox;
        std::vector<std::string> texts = fitted_tick_texts(ticks, room, tick_style, scale);
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            double py = y_axis->pixel(ticks[i]);
            widest = std::max(widest, text_width(texts[i], tick_style));
            out += fmt::format(R"(<line class="quvop-g" x1="96" y1="{0}" x2="504" y2="{0}"/>)"
                               R"(<text class="quvop-t" x="90" y="{1}" text-anchor="end">{2}</text>)",
                               coord_text(py), coord_text(py + 5), xml_escape(texts[i]));
        }
    }
    out += R"(<rect class="quvop-f" x="96" y="44" width="408" height="234"/>)";
    const TextStyle title_style = text_style("quvop-l");
    if (!x_title.empty()) {
        out += fmt::format(
            R"(<text class="quvop-l" x="{}" y="326" text-anchor="middle">{}</text>)", coord_text(300),
            xml_escape(fit_text(truncate_chars(x_title, 62), 2 * (220 - kCanvasMargin), title_style)));
    }
    if (!y_title.empty()) {
        // Clear of the widest tick label; a power of ten taken out of the labels goes with the title.
        const double tx = std::clamp(90 - widest - kTitleBox, kTitleLeast, 16.0);
        const std::string suffix = scale.empty() ? std::string() : " (" + scale + ")";
        // A heading moved left over the title's column leaves the title the height below it.
        const TextStyle heading_style = text_style("quvop-mt");
        const bool heading_over = !title.empty() &&
                                  520 - kCanvasMargin -
                                          text_width(fit_text(title, 520 - 2 * kCanvasMargin, heading_style),
                                                     heading_style) <
                                      tx + kTitleBox;
        const double half = heading_over ? 161 - 28 : 161 - kCanvasMargin;
        const std::string text =
            fit_text(truncate_chars(y_title, 34 - std::min<std::size_t>(char_count(suffix), 20)),
                     2 * half - text_width(suffix, title_style), title_style) +
            suffix;
        out += fmt::format(
            R"~(<text class="quvop-l" transform="translate({},{}) rotate(-90)" text-anchor="middle">{}</text>)~",
            tx == 16.0 ? std::string("16") : coord_text(tx), coord_text(161), xml_escape(text));
    }
    plot_title(out, title);
}

std::string series_path(const std::vector<SeriesPoint> &points, const PlotAxis &x, const PlotAxis &y) {
    std::string d;
    bool prev_drawn = false;
    double prev_y = 0.0;
    double prev_py = 0.0;
    // A point joined to neither neighbour gets a zero-length segment, which the round line cap draws as
    // a dot: the axis covers it, so it must show.
    std::size_t run = 0;
    std::string lone;
    auto close_run = [&] {
        if (run == 1)
            d += "L" + lone + " ";
        run = 0;
    };
    for (const SeriesPoint &p : points) {
        bool drawable = p.valid && (!x.log || p.x > 0) && (!y.log || p.y > 0);
        double px = drawable ? x.pixel(p.x) : 0.0;
        double py = drawable ? y.pixel(p.y) : 0.0;
        if (!drawable || !std::isfinite(px) || !std::isfinite(py)) {
            prev_drawn = false;
            continue;
        }
        // A jump across a pole or a sign change is not joined.
        bool joined = prev_drawn && !(prev_y * p.y < 0 && std::fabs(py - prev_py) > 140.4);
        if (!joined)
            close_run();
        std::string at = coord_text(px) + "," + coord_text(py);
        d += joined ? 'L' : 'M';
        d += at + " ";
        lone = at;
        ++run;
        prev_drawn = true;
        prev_y = p.y;
        prev_py = py;
    }
    close_run();
    if (!d.empty())
        d.pop_back();
    return d;
}

void plot_legend(std::string &out, const std::vector<LegendEntry> &entries) {
    std::vector<const LegendEntry *> shown; // right to left
    for (auto it = entries.rbegin(); it != entries.rend() && shown.size() < 4; ++it)
        if (!it->label.empty())
            shown.push_back(&*it);
    if (shown.empty())
        return;
    // The entries share the row from the canvas margin to the box's right edge: when their labels are
    // too long together, the longest are shortened to one common width, so no label runs into the next
    // key or off the canvas.
    const TextStyle style = text_style("quvop-lt");
    std::vector<std::string> labels;
    std::vector<double> widths;
    for (const LegendEntry *e : shown) {
        labels.push_back(truncate_chars(e->label, 22));
        widths.push_back(text_width(labels.back(), style));
    }
    const double room = kBoxRight - kCanvasMargin - static_cast<double>(shown.size()) * (16 + kLegendGap);
    std::vector<double> sorted = widths;
    std::sort(sorted.begin(), sorted.end());
    double cap = sorted.back();
    double below = 0.0; // the widths under the cap
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        double even = (room - below) / static_cast<double>(sorted.size() - i);
        if (sorted[i] > even) {
            cap = even;
            break;
        }
        below += sorted[i];
    }
    double x = kBoxRight;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        std::string label = widths[i] > cap ? fit_text(labels[i], cap, style) : labels[i];
        x -= text_width(label, style) + 16 + kLegendGap;
        out += fmt::format(R"(<rect class="{}" x="{}" y="28" width="12" height="10"/>)"
                           R"(<text class="quvop-lt" x="{}" y="37">{}</text>)",
                           shown[i]->swatch, coord_text(x), coord_text(x + 16), xml_escape(label));
    }
}

std::string keep_tail(std::string_view text, std::size_t n) {
    std::vector<char32_t> cps = code_points(text);
    if (cps.size() <= n)
        return utf8_of(cps, 0, cps.size());
    std::size_t tail = n >= 2 ? n - 2 : 0;
    return ".." + utf8_of(cps, cps.size() - tail, cps.size());
}

void tag_label(SvgCanvas &canvas, std::string_view anchor, std::string_view cls, std::string_view text,
               double x, double y) {
    if (text.empty())
        return;
    const TextStyle style = text_style(cls);
    std::string fitted = fit_text(text, canvas.width - 8, style);
    text = fitted;
    double w = text_width(text, style);
    double left = anchor == "middle" ? x - w / 2 : x;
    double shift = 0.0;
    if (left < 4)
        shift = 4 - left;
    else if (left + w > canvas.width - 4)
        shift = (canvas.width - 4) - (left + w);
    double yy = std::clamp(y, 14.0, std::max(14.0, canvas.height - 4));
    canvas.text += fmt::format(R"(<text class="{}" x="{}" y="{}" text-anchor="{}">{}</text>)", cls,
                               coord_text(x + shift), coord_text(yy), anchor, xml_escape(text));
}

void path_element(SvgCanvas &canvas, double y0, double x1, double y1) {
    double dx = x1 - 170;
    double dy = y1 - y0;
    double len = std::max(std::hypot(dx, dy), 1e-9);
    double ux = dx / len;
    double uy = dy / len;
    canvas.text += fmt::format(R"(<path class="quvop-k" d="M{},{} L{},{}"/>)", coord_text(170),
                               coord_text(y0), coord_text(x1 - 6 * ux), coord_text(y1 - 6 * uy));
    double bx = x1 - 8 * ux;
    double by = y1 - 8 * uy;
    canvas.text += fmt::format(R"(<path class="quvop-kd" d="M{},{} L{},{} L{},{} Z"/>)", coord_text(x1),
                               coord_text(y1), coord_text(bx - 4.5 * uy), coord_text(by + 4.5 * ux),
                               coord_text(bx + 4.5 * uy), coord_text(by - 4.5 * ux));
}

} // namespace quvo
