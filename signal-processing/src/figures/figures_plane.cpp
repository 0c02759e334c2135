// The plot kit's complex plane: unit-circle axes, the pole-zero plot and complex lists read and written.
#include "figures/figures_kit.hpp"
#include "figures/kit_text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace sigproc {

namespace {

// Builds the complex-plane drawings, turns model output into points and writes points as text.
// pole_zero_plot chooses the extent, lets unit_circle_axes draw the frame, then joins marks, title
// and legend into one body. For reading, read_complex_list passes each array item to
// complex_point, which uses finite_number to filter out absent, non-numeric and non-finite values.
// complex_list_text and complex_list_fit write points for captions and legends, the second under a
// character limit.
std::optional<double> finite_number(const quvo::Json *value) {
    if (value == nullptr || !value->is_number())
        return std::nullopt;
    std::optional<double> v = value->as_double();
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

} // namespace

// The pixel box is 256 by 256 (x 58 to 314, y 44 to 300) and both axes span the same range, so one
// unit is equally long both ways and circles stay round. A different box must stay square.
PlotFrame unit_circle_axes(bool show_circle, double extent) {
    PlotFrame f = axis_frame(false, -extent, extent, -extent, extent, 58.0, 314.0, 44.0, 300.0, 340.0);
    const double px0 = f.x.map(0.0);
    const double py0 = f.y.map(0.0);
    const double r = f.x.map(1.0) - px0;
    const std::string open = clip_group(f.clip_id);
    // One path holds both axes. The literals 44 and 300 are the top and bottom given to axis_frame
    // above and must change with them.
    f.body += fmt::format(
        R"({}<path class="quvop-c4" stroke-dasharray="5 4" d="M{},{} L{},{} M{},{} L{},{}"/></g>)", open,
        c1(f.left), c1(py0), c1(f.right), c1(py0), c1(px0), c1(44.0), c1(px0), c1(300.0));
    if (show_circle)
        f.body += fmt::format(R"({}<circle class="quvop-k" cx="{}" cy="{}" r="{}"/></g>)", open, c1(px0),
                              c1(py0), c1(r));
    return f;
}

PlotBody pole_zero_plot(std::string_view title, const std::vector<PoleZeroSet> &sets,
                        const std::vector<LegendRow> &extra_rows) {
    // Starting at 1 keeps the unit circle in view even when there are no points or all lie close
    // to 0.
    double m = 1.0;
    for (const PoleZeroSet &s : sets)
        for (const Points *pts : {&s.poles, &s.zeros})
            for (const auto &[re, im] : *pts) {
                if (!std::isnan(re))
                    m = std::max(m, std::fabs(re));
                if (!std::isnan(im))
                    m = std::max(m, std::fabs(im));
            }
    // The factor leaves an 18 percent margin: a pole at 2 gives 2.36, and points all within the
    // unit circle give 1.18. The cap keeps the scale finite when a coordinate is infinite.
    const double extent = std::min(1.18 * m, 1000000.0);
    PlotFrame frame = unit_circle_axes(true, extent);
    const std::string open = clip_group(frame.clip_id);
    // Converts a point to pixels and reports whether it can be drawn. Both the input and the
    // result are tested, so no NaN or infinity reaches the SVG text.
    auto pixel = [&frame](const Point &p, double &px, double &py) {
        if (!std::isfinite(p.first) || !std::isfinite(p.second))
            return false;
        px = frame.x.map(p.first);
        py = frame.y.map(p.second);
        return std::isfinite(px) && std::isfinite(py);
    };
    // Each set opens its own clip groups, so marks beyond the capped extent are cut at the frame.
    // Crosses follow rings, which leaves a pole visible on top of a zero at the same place.
    for (const PoleZeroSet &s : sets) {
        const std::string cls = curve_class(s.style);
        std::string zeros = open;
        for (const Point &z : s.zeros) {
            double px = 0.0;
            double py = 0.0;
            if (pixel(z, px, py))
                zeros += fmt::format(R"(<circle class="{}" cx="{}" cy="{}" r="6"/>)", cls, c1(px), c1(py));
        }
        frame.body += zeros + "</g>";
        std::string poles = open;
        for (const Point &p : s.poles) {
            double px = 0.0;
            double py = 0.0;
            if (pixel(p, px, py))
                poles += fmt::format(R"(<path class="{}" d="M{},{} L{},{} M{},{} L{},{}"/>)", cls,
                                     c1(px - 6.0), c1(py - 6.0), c1(px + 6.0), c1(py + 6.0), c1(px - 6.0),
                                     c1(py + 6.0), c1(px + 6.0), c1(py - 6.0));
        }
        frame.body += poles + "</g>";
    }
    axis_title(frame, "", "Imaginary part");

    PlotBody out;
    out.height = 340.0;
    place_text(out.body, "start", "quvop-mt", title, 16.0, 20.0, 340.0);
    out.body += frame.body;
    std::vector<LegendRow> rows;
    // The symbol key takes the first legend row, so the caller's rows start 18 px lower, at y 80.
    rows.push_back(LegendRow{"\u00d7 poles, \u25cb zeros", "quvop-bt", false, 0});
    rows.insert(rows.end(), extra_rows.begin(), extra_rows.end());
    legend_rows(out.body, rows, 62.0);
    return out;
}

// A plain number is a point on the real axis. An object must have a finite re, while an im that is
// absent or not a finite number counts as 0: {"re": 0.5} gives (0.5, 0), but {"im": 1} gives
// nothing.
std::optional<Point> complex_point(const quvo::Json &value) {
    if (value.is_number()) {
        std::optional<double> v = finite_number(&value);
        if (!v)
            return std::nullopt;
        return Point{*v, 0.0};
    }
    if (!value.is_object())
        return std::nullopt;
    std::optional<double> re = finite_number(value.find("re"));
    if (!re)
        return std::nullopt;
    return Point{*re, finite_number(value.find("im")).value_or(0.0)};
}

// The first output with the symbol is used. One unreadable item rejects the whole list, so a
// drawing never shows a partial set, whereas an empty array is a valid list without points.
std::optional<Points> read_complex_list(const std::vector<quvo::OutputValue> &outputs,
                                        std::string_view name) {
    auto it = std::find_if(outputs.begin(), outputs.end(),
                           [name](const quvo::OutputValue &o) { return o.symbol == name; });
    if (it == outputs.end() || !it->value.is_array())
        return std::nullopt;
    Points pts;
    for (const quvo::Json &item : it->value.as_array()) {
        std::optional<Point> p = complex_point(item);
        if (!p)
            return std::nullopt;
        pts.push_back(*p);
    }
    return pts;
}

std::string complex_list_text(const Points &points) {
    std::string out;
    const std::size_t shown = std::min<std::size_t>(points.size(), 4);
    for (std::size_t i = 0; i < shown; ++i) {
        const auto [re, im] = points[i];
        if (i > 0)
            out += ", ";
        // An imaginary part below 1e-12 of the real part is treated as rounding noise: 0.5 +
        // 1e-14j prints as 0.5. The tiny floor keeps the threshold above zero when re is 0.
        if (im == 0.0 || std::fabs(im) < std::max(std::fabs(re), 1e-300) * 1e-12)
            out += sig4(re);
        else
            out += fmt::format("{} {} {}j", sig4(re), im < 0.0 ? '-' : '+', sig4(std::fabs(im)));
    }
    if (points.size() > 4)
        out += fmt::format(" (+{} more)", points.size() - 4);
    return out;
}

std::string complex_list_fit(std::string_view prefix, const Points &points, std::size_t max_chars) {
    // The same tolerance as in complex_list_text. Keep the two equal, or legend and caption could
    // disagree on which points are real.
    auto real = [](const Point &p) {
        return p.second == 0.0 || std::fabs(p.second) < std::max(std::fabs(p.first), 1e-300) * 1e-12;
    };
    // One item per point, or per conjugate pair, as the reader would write it.
    std::vector<std::string> items;
    // Points covered by each item. A pair is one item but two points, so the remainder must be
    // counted from here and not from the number of items.
    std::vector<std::size_t> counts;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto [re, im] = points[i];
        if (real(points[i])) {
            items.push_back(sig4(re));
            // Only neighbours that are exact conjugates are joined; the extra step of i then skips
            // the partner. Conjugates apart in the list stay separate items.
            counts.push_back(1);
        } else if (i + 1 < points.size() && points[i + 1].first == re && points[i + 1].second == -im) {
            items.push_back(fmt::format("{} \u00b1 {}j", sig4(re), sig4(std::fabs(im))));
            counts.push_back(2);
            ++i;
        } else {
            items.push_back(fmt::format("{} {} {}j", sig4(re), im < 0.0 ? '-' : '+', sig4(std::fabs(im))));
            counts.push_back(1);
        }
    }
    // Tries all items first, then one fewer each time. With the prefix "poles " and a limit of 22,
    // the points 0.5 ± 0.5j, 2 and 3 fit exactly. A further point 4 makes every attempt too long,
    // so the result is "poles 5 values".
    for (std::size_t k = items.size(); k >= 1; --k) {
        std::string text(prefix);
        std::size_t shown = 0;
        for (std::size_t i = 0; i < k; ++i) {
            text += (i ? ", " : "") + items[i];
            shown += counts[i];
        }
        if (shown < points.size())
            text += fmt::format(" (+{} more)", points.size() - shown);
        if (char_count(text) <= max_chars)
            return text;
    }
    // Without points the loop never runs, and the bare prefix is returned instead of a count of 0.
    if (points.empty())
        return std::string(prefix);
    return fmt::format("{}{} values", prefix, points.size());
}

} // namespace sigproc
