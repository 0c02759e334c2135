// The kit packs draw with: line and bar plots over their own data, sweeps, stacked panels, alias labels.
#include "figures/figkit.hpp"

#include <fmt/format.h>

#include <cmath>

namespace quvo {

namespace {

void replace_all(std::string &text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that contains `from` ("CLIPID"
    // to "CLIPID0") isn't matched again, which would loop forever. `from` must not be empty.
    for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

} // namespace

std::string line_plot(const std::vector<PlotSeries> &series, std::string_view x_title,
                      std::string_view y_title, std::string_view title,
                      const std::optional<PlotMarker> &marker, std::string_view marker_label, bool log_x,
                      bool linear_y) {
    std::vector<LineSeries> lines;
    std::optional<double> x_lo;
    std::optional<double> x_hi;
    // Gathers the x range from finite values only. A point with a finite x but no finite y still
    // counts, so the axis covers stretches where the curve has no value.
    auto take_x = [&](double x) {
        if (!std::isfinite(x))
            return;
        x_lo = x_lo ? std::min(*x_lo, x) : x;
        x_hi = x_hi ? std::max(*x_hi, x) : x;
    };
    for (const PlotSeries &s : series) {
        LineSeries line{s.name, {}};
        for (const auto &[x, y] : s.points) {
            // A non-finite point is kept as invalid rather than dropped, because series_path
            // breaks the line there instead of joining its neighbours.
            line.points.push_back({std::isfinite(x) && std::isfinite(y), x, y});
            take_x(x);
        }
        lines.push_back(std::move(line));
    }
    if (marker)
        take_x(marker->x);
    // Without one finite x there is no axis to build, so the result is an empty string.
    if (!x_lo)
        return {};
    return line_chart(lines, {}, x_title, y_title, marker, marker_label, title,
                      LineChartFlags{false, log_x, linear_y}, *x_lo, *x_hi);
}

std::string bar_plot(const std::vector<std::string> &categories, const std::vector<double> &values,
                     std::size_t highlight, std::string_view x_title, std::string_view y_title,
                     std::string_view title) {
    BarSeries series{"", {values.begin(), values.end()}};
    return bar_chart(categories, {series}, {highlight}, x_title, y_title, title);
}

std::vector<double> sweep(std::size_t n, bool logarithmic, double a, double b) {
    // m counts intervals, not points: n of 0, 1 or 2 gives just the two ends, and a larger n gives
    // n values.
    std::size_t m = n < 3 ? 1 : n - 1;
    double md = static_cast<double>(m);
    std::vector<double> out;
    out.reserve(m + 1);
    for (std::size_t i = 0; i <= m; ++i) {
        double t = static_cast<double>(i) / md;
        // With n = 3 from 1 to 100, the logarithmic sweep gives 1, 10, 100 and the linear one 1,
        // 50.5, 100. An end at or below zero falls back to linear.
        out.push_back(logarithmic && a > 0 && b > 0 ? std::pow(b / a, t) * a : t * (b - a) + a);
    }
    return out;
}

StackedBody stack_panels(std::string_view upper, std::string_view lower) {
    StackedBody stacked;
    const std::string_view panels[2] = {upper, lower};
    for (int k = 0; k < 2; ++k) {
        std::string body(panels[k]);
        // Ids are shared across an SVG document, so each panel's clip path and its url reference
        // get the same panel number.
        replace_all(body, "CLIPID", fmt::format("CLIPID{}", k));
        stacked.body += fmt::format(R"~(<g transform="translate(0,{})">{}</g>)~", k * 340, body);
    }
    stacked.height = 680;
    return stacked;
}

std::string alias_label(double f) {
    return "f_alias = " + format_quantity("Hz", f);
}

} // namespace quvo
