// The bar chart: grouped bars on a zero-anchored or logarithmic scale, highlights, values and labels.
#include "figures/figkit.hpp"

#include <quvo/text_width.hpp>
#include <quvo/value.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace quvo {

namespace {

// The code writes a grouped bar chart as SVG text. bar_chart first scans the values for their
// range, lets bar_axis choose the scale, works out bar widths and label spacing from the number of
// categories and series, and then draws category by category. With no categories or no values the
// result is an empty string. highlight_bar_chart is the one-series form with at most one bar
// picked out.
constexpr std::array<std::string_view, 4> kBarClass = {"quvop-b", "quvop-b2", "quvop-b3", "quvop-b4"};

PlotAxis bar_axis(double lo, double hi) {
    // Bars need a ten-thousandfold spread before a log scale, which hides their lengths.
    if (lo > 0 && hi / lo > 10000) {
        if (!(hi > lo))
            hi = 10 * lo;
        // A log scale has no zero to anchor to, so the range is widened by a factor on both sides.
        return {lo / 1.3, hi * 1.3, kBoxBottom, kBoxTop, true};
    }
    // Bar lengths compare truly only when measured from zero, so zero is always in the range:
    // values of 20 to 50 give 0 to 50, then -3 to 53 with the margin. If every value is zero, the
    // range becomes -1 to 1 before the margin.
    lo = std::min(lo, 0.0);
    hi = std::max(hi, 0.0);
    if (!(hi > lo) || !std::isfinite(hi - lo)) {
        double p = lo == 0 ? 1.0 : 0.1 * std::fabs(lo);
        lo -= p;
        hi += p;
    }
    double margin = 0.06 * (hi - lo);
    return {lo - margin, hi + margin, kBoxBottom, kBoxTop, false};
}

} // namespace

// The categories set the number of groups: values beyond them are ignored, and a missing value
// leaves its place in the group empty.
std::string bar_chart(const std::vector<std::string> &categories, const std::vector<BarSeries> &series,
                      const std::vector<std::size_t> &highlights, std::string_view x_title,
                      std::string_view y_title, std::string_view title) {
    std::size_t n = categories.size();
    double lo = std::nan("");
    double hi = std::nan("");
    bool any = false;
    for (const BarSeries &s : series) {
        for (std::size_t i = 0; i < s.values.size() && i < n; ++i) {
            if (!s.values[i])
                continue;
            any = true;
            double v = *s.values[i];
            if (std::isnan(v))
                continue;
            // NaN stands for "nothing seen yet". It needs its own test because std::min and
            // std::max would keep a NaN first argument.
            lo = std::isnan(lo) ? v : std::min(lo, v);
            hi = std::isnan(hi) ? v : std::max(hi, v);
        }
    }
    if (n == 0 || !any)
        return {};
    PlotAxis y = bar_axis(lo, hi);
    std::string out;
    plot_frame(out, std::nullopt, y, x_title, y_title, title);

    double nd = static_cast<double>(n);
    double s = static_cast<double>(std::max<std::size_t>(series.size(), 1));
    double slot = 408.0 / nd;
    // 408 is the width of the plot box. With 6 categories and 2 series a slot is 68 wide and a bar
    // 26.52; the rest of the slot separates the groups. The cap of 60 stops a lone bar from
    // filling the box.
    double bw = std::min(0.78 * slot / s, 60.0);
    double drawn_width = std::max(bw - 1, 1.0);
    double half_group = s * bw / 2;
    double y0 = y.log ? kBoxBottom : y.pixel(0);
    std::size_t label_limit = n >= 9 ? 6 : 12;
    // Every labelled category keeps 6 px from the next labelled one: the stride grows until the widest
    // label fits its share of the axis.
    const TextStyle category_style = text_style("quvop-t");
    double widest_category = 0.0;
    for (const std::string &c : categories)
        widest_category = std::max(widest_category, text_width(truncate_chars(c, label_limit), category_style));
    // This starts at n / 14 rounded up, so at most 14 labels are written. For 30 categories it is
    // 3, or 40.8 px; a widest label of 50 needs 56 and raises it to 5.
    std::size_t stride = std::max<std::size_t>((n + 13) / 14, 1);
    while (stride < n && static_cast<double>(stride) * slot < widest_category + 6)
        ++stride;
    // The limit counts places, filled or not: 8 categories of 2 series still get values, 6 of 3 do
    // not.
    bool write_values = nd * s <= 16;
    // A value is written only where it fits over its own bar, clear of its neighbours' values.
    const TextStyle value_style = text_style("quvop-bt");
    // Neighbouring values keep a clear gap, so two never read as one number.
    const double value_room = (series.size() > 1 ? bw : slot) - 6;
    // With several series the colours tell the series apart, so highlights are ignored.
    bool highlighting = series.size() < 2 && !highlights.empty();

    for (std::size_t i = 0; i < n; ++i) {
        double cx = 96 + (static_cast<double>(i) + 0.5) * slot;
        for (std::size_t j = 0; j < series.size(); ++j) {
            const auto &values = series[j].values;
            if (i >= values.size() || !values[i])
                continue;
            double v = *values[i];
            if (y.log && v <= 0)
                continue;
            double bar_x = cx - half_group + static_cast<double>(j) * bw;
            double py = y.pixel(v);
            // A bar runs from the base line up or down to its value, and the smaller y is its top
            // in both cases. The height is kept to at least 0.5 below, so a zero still shows as a
            // thin line.
            double top = std::min(py, y0);
            double h = std::fabs(py - y0);
            std::string_view cls = kBarClass[j % 4];
            if (highlighting) {
                bool lit = std::find(highlights.begin(), highlights.end(), i) != highlights.end();
                cls = lit ? "quvop-b" : "quvop-b4";
            }
            out += fmt::format(R"(<rect class="{}" x="{}" y="{}" width="{}" height="{}"/>)", cls,
                               coord_text(bar_x), coord_text(top), coord_text(drawn_width),
                               coord_text(std::max(h, 0.5)));
            const std::string value = figure_number(v);
            if (write_values && text_width(value, value_style) <= value_room) {
                double label_y = y.log || v >= 0 ? top - 4 : top + h + 13;
                // Under a bar that reaches the box's bottom the value would meet the category labels.
                if (label_y > kBoxBottom - 2)
                    label_y = top - 4;
                // The value of a bar near the top of the box is moved down to 55, inside the box,
                // even if it then lies over the bar.
                label_y = std::max(label_y, 55.0);
                out += fmt::format(R"(<text class="quvop-bt" x="{}" y="{}" text-anchor="middle">{}</text>)",
                                   coord_text(bar_x + bw / 2), coord_text(label_y), xml_escape(value));
            }
        }
        // Labels stand outside the series loop, so a category without values is still named.
        if (i % stride == 0) {
            out += fmt::format(R"(<text class="quvop-t" x="{}" y="298" text-anchor="middle">{}</text>)",
                               coord_text(cx), xml_escape(truncate_chars(categories[i], label_limit)));
        }
    }
    if (series.size() >= 2) {
        std::vector<LegendEntry> entries;
        for (std::size_t j = 0; j < series.size(); ++j)
            entries.push_back({series[j].name, std::string(kBarClass[j % 4])});
        plot_legend(out, entries);
    }
    return out;
}

std::string highlight_bar_chart(const std::vector<std::string> &categories, const BarSeries &series,
                                std::optional<std::size_t> bar, std::string_view x_title,
                                std::string_view y_title, std::string_view title) {
    std::vector<std::size_t> highlights;
    // Without a bar the list stays empty and the bars keep the normal colour; an index past the
    // last category would dim them all.
    if (bar)
        highlights.push_back(*bar);
    return bar_chart(categories, {series}, highlights, x_title, y_title, title);
}

} // namespace quvo
