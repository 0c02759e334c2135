// The plot kit's panels, legends and texts; axes and curve drawing live in figures_axes.cpp.
#include "figures/figures_kit.hpp"
#include "figures/kit_text.hpp"

#include <quvo/figures.hpp>
#include <quvo/text_width.hpp>
#include <quvo/value.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace sigproc {

namespace {

// The three tables run in parallel: one style number picks the curve, dot and legend key classes,
// so their order must agree. Each needs exactly four entries because the lookups mask the style
// with 3.
constexpr const char *kCurve[4] = {"quvop-c", "quvop-c2", "quvop-c3", "quvop-c4"};
constexpr const char *kDot[4] = {"quvop-d", "quvop-d2", "quvop-d3", "quvop-d4"};
constexpr const char *kKey[4] = {"quvop-b", "quvop-b2", "quvop-b3", "quvop-b4"};

// Left edge of an entry's key and its row, counted from 0; legend_keys turns the row into a y
// position.
struct LegendPlace {
    double x = 0.0;
    std::size_t row = 0;
};

// The label as the legend draws it: never wider than a row.
std::string legend_label(std::string_view label) {
    // A row runs from 16 to 504 and the text starts 20 after the key, which leaves 468 for the
    // label.
    return quvo::fit_text(label, 504.0 - 16.0 - 20.0, quvo::text_style("quvop-lt"));
}

// Entries flow left to right and wrap before one would end past x 504; a row's first entry never wraps.
// An entry is its key, the measured label and a gap before the next key.
std::vector<LegendPlace> wrap_legend(const std::vector<LegendEntry> &entries) {
    std::vector<LegendPlace> places;
    double x = 16.0;
    std::size_t row = 0;
    for (const LegendEntry &e : entries) {
        // Measures the fitted label, the same text legend_keys draws. The 34 is the 20 from key to
        // text plus a gap of 14. Labels 200 wide take 234 each: the first two start at 16 and 250,
        // and the third would end at 718, so it opens row 1 at 16.
        double w = quvo::text_width(legend_label(e.label), quvo::text_style("quvop-lt")) + 34.0;
        // The first test matters for the widest label: 468 + 34 = 502 from x 16 ends at 518, and
        // without the test it would wrap and leave an empty row behind.
        if (x > 16.0 && x + w > 504.0) {
            ++row;
            x = 16.0;
        }
        places.push_back({x, row});
        x += w;
    }
    return places;
}

// Rows never decrease along the list, so the last entry's row gives the count. An empty legend
// takes no rows.
std::size_t legend_row_count(const std::vector<LegendEntry> &entries) {
    std::vector<LegendPlace> places = wrap_legend(entries);
    return places.empty() ? 0 : places.back().row + 1;
}

// Only curve points count here; a plot holding just markers or reference lines is treated as
// empty.
bool has_point(const Plot &plot) {
    return std::any_of(plot.curves.begin(), plot.curves.end(),
                       [](const PlotCurve &c) { return !c.points.empty(); });
}

// Draws one panel into body; false when its x range cannot be found.
bool draw_panel(std::string &body, const Plot &plot, double top, double bottom, double height) {
    // Collects the values that set the axes. Markers widen both ranges, while reference lines are
    // horizontal and add only a y value.
    std::vector<double> xs;
    std::vector<double> ys;
    bool any_stems = false;
    for (const PlotCurve &c : plot.curves) {
        any_stems = any_stems || c.stems;
        for (const auto &[x, y] : c.points) {
            xs.push_back(x);
            ys.push_back(y);
        }
    }
    for (const PlotMarker &m : plot.markers) {
        xs.push_back(m.x);
        ys.push_back(m.y);
    }
    for (const RefLine &r : plot.ref_lines)
        ys.push_back(r.value);
    auto [y_lo, y_hi] = finite_range(ys, any_stems);

    // Starting from reversed infinities lets the first finite x set both ends. If x_lo is still
    // infinite afterwards, no usable x was found and the panel is refused.
    double x_lo = std::numeric_limits<double>::infinity();
    double x_hi = -std::numeric_limits<double>::infinity();
    auto widen = [&](double x) {
        if (std::isfinite(x)) {
            x_lo = std::min(x_lo, x);
            x_hi = std::max(x_hi, x);
        }
    };
    for (double x : xs)
        widen(x);
    if (plot.x_include) {
        // A NaN end means that side is left to the data, so a plot can fix just one end of its
        // range.
        if (!std::isnan(plot.x_include->first))
            widen(plot.x_include->first);
        if (!std::isnan(plot.x_include->second))
            widen(plot.x_include->second);
    }
    if (!std::isfinite(x_lo))
        return false;
    // Kept before the padding, because the stem spacing further down is measured across the
    // samples themselves, not the padded axis.
    const double data_lo = x_lo;
    const double data_hi = x_hi;
    // Integer axes get a fixed margin, so samples 0 to 3 span -0.6 to 3.6. Otherwise the margin is
    // 4 percent, turning 0 to 100 into -4 to 104, and a single x gets half a unit each side
    // because a zero-width range cannot be scaled.
    if (plot.integer_x) {
        x_lo -= 0.6;
        x_hi += 0.6;
    } else if (x_lo == x_hi) {
        x_lo -= 0.5;
        x_hi += 0.5;
    } else {
        double pad = 0.04 * (x_hi - x_lo);
        x_lo -= pad;
        x_hi += pad;
    }

    PlotFrame frame = axis_frame(plot.integer_x, x_lo, x_hi, y_lo, y_hi, 96.0, 504.0, top, bottom, height);

    // Stems curves side by side: a step of a fraction of the sample pitch, kept between 1.5 and 7 px.
    std::size_t stems = 0;
    std::size_t most = 1;
    for (const PlotCurve &c : plot.curves) {
        if (c.stems) {
            ++stems;
            most = std::max(most, c.points.size());
        }
    }
    // Width of the data on the page. The negated comparison also catches NaN, which would slip
    // through a plain w < 1.0.
    double w = std::fabs(frame.x.map(data_hi) - frame.x.map(data_lo));
    if (!(w >= 1.0))
        w = 1.0;
    // Dividing by one more than the number of stem curves leaves a gap between neighbouring
    // samples. Four curves of 40 points over 400 px give 400 / 40 / 5 = 2 px.
    double d = std::clamp(w / static_cast<double>(most) / static_cast<double>(stems + 1), 1.5, 7.0);
    std::size_t k = 0;
    for (const PlotCurve &c : plot.curves) {
        if (c.stems) {
            // Centres the group on its sample: four curves 2 px apart sit at -3, -1, 1 and 3. A
            // lone stem curve stays exactly on its x.
            double offset =
                stems >= 2 ? (static_cast<double>(k) - static_cast<double>(stems - 1) / 2.0) * d : 0.0;
            stems_path(frame, c.points, c.style, offset);
            ++k;
        } else {
            polyline_path(frame, c.points, curve_class(c.style), "");
            if (plot.dots && c.points.size() <= 64)
                point_markers(frame, c.points, c.style, 3.0);
        }
    }
    // Reference lines and markers come after the curves, since later SVG elements paint over
    // earlier ones.
    for (const RefLine &r : plot.ref_lines)
        ref_hline_right(frame, r.label, r.value);
    for (const PlotMarker &m : plot.markers)
        draw_marker(frame, m.label, m.x, m.y);
    place_text(frame.body, "start", "quvop-bt", plot.title, frame.left, top - 8.0, height);
    axis_title(frame, plot.x_label, plot.y_label);
    // The panel reaches the caller's body only here, so a refused panel leaves it untouched.
    body += frame.body;
    return true;
}

} // namespace

// Counts UTF-8 code points, not bytes, by skipping continuation bytes, whose top two bits are 10.
// The infinity sign from sig4 takes three bytes but counts as one.
std::size_t char_count(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

std::string c1(double v) {
    return quvo::coord_text(v);
}

std::string sig4(double v) {
    // An infinite level (the return loss of a matched load) reads as the sign it is, not as "inf".
    if (std::isinf(v))
        return v > 0 ? "\u221e" : "-\u221e";
    return quvo::figure_number(v);
}

// Returns only the opening tag, so the caller must close the group. The id is inserted without
// escaping.
std::string clip_group(std::string_view clip_id) {
    return "<g clip-path=\"url(#" + std::string(clip_id) + ")\">";
}

// Masking with 3 keeps any style inside the table: style 5 uses entry 1, the same as style 1. The
// dot and key lookups wrap alike.
std::string curve_class(unsigned style) {
    return kCurve[style & 3];
}
std::string dot_class(unsigned style) {
    return kDot[style & 3];
}
std::string key_class(unsigned style) {
    return kKey[style & 3];
}

Plot new_plot(std::string_view title, std::string_view x_label, std::string_view y_label) {
    Plot p;
    p.title = title;
    p.x_label = x_label;
    p.y_label = y_label;
    return p;
}

// Takes the plot by value and returns it, so calls can be nested around new_plot; passing a moved
// plot avoids copying its earlier curves.
Plot add_stems(Plot plot, Points points, unsigned style) {
    // Thinned now, so a long signal is not copied whole with its plot.
    plot.curves.push_back(PlotCurve{thinned(points, kMaxStemPoints), style, true});
    return plot;
}

Plot add_marker(Plot plot, std::string_view label, double x, double y) {
    plot.markers.push_back(PlotMarker{x, y, std::string(label)});
    return plot;
}

Plot add_ref_line(Plot plot, std::string_view label, double value) {
    plot.ref_lines.push_back(RefLine{value, std::string(label)});
    return plot;
}

// Pairs by position and stops at the shorter list: 5 xs with 3 ys give 3 points.
Points zip_points(const std::vector<double> &xs, const std::vector<double> &ys) {
    Points pts;
    std::size_t n = std::min(xs.size(), ys.size());
    pts.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        pts.emplace_back(xs[i], ys[i]);
    return pts;
}

Points index_points(const std::vector<double> &xs) {
    Points pts;
    pts.reserve(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i)
        pts.emplace_back(static_cast<double>(i), xs[i]);
    return pts;
}

// Stacks one to three panels under a shared title and legend and returns the body with its height.
// Any other number of plots, a plot without curve points, or a panel without a finite x yields
// nothing, never a partial figure.
std::optional<PlotBody> render_plots(std::string_view title, const std::vector<LegendEntry> &legend,
                                     const std::vector<Plot> &plots) {
    if (plots.empty() || plots.size() > 3)
        return std::nullopt;
    for (const Plot &p : plots)
        if (!has_point(p))
            return std::nullopt;
    // Panels shrink as their number grows, and 72 between them leaves room for axis texts and the
    // next title. Three panels without a legend give 58 + 2 * 168 + 96 + 52 = 542; one panel under
    // a one-row legend gives 74 + 200 + 52 = 326.
    const double h = plots.size() == 1 ? 200.0 : plots.size() == 2 ? 128.0 : 96.0;
    const double pitch = h + 72.0;
    const double top0 = 58.0 + 16.0 * static_cast<double>(legend_row_count(legend));
    const double height = top0 + static_cast<double>(plots.size() - 1) * pitch + h + 52.0;

    std::string body;
    place_text(body, "start", "quvop-mt", title, 16.0, 20.0, height);
    if (!legend.empty())
        legend_keys(body, legend, height);
    for (std::size_t i = 0; i < plots.size(); ++i) {
        double top = top0 + static_cast<double>(i) * pitch;
        if (!draw_panel(body, plots[i], top, top + h, height))
            return std::nullopt;
    }
    return PlotBody{std::move(body), height};
}

// Placement comes from wrap_legend, as does the row count behind top0, and both use 16 per row;
// changing one spacing alone would let the legend run into the first panel.
void legend_keys(std::string &body, const std::vector<LegendEntry> &entries, double height) {
    std::vector<LegendPlace> places = wrap_legend(entries);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        double x = places[i].x;
        double y = 40.0 + 16.0 * static_cast<double>(places[i].row);
        body += fmt::format(R"(<rect class="{}" x="{}" y="{}" width="14" height="10"/>)",
                            key_class(entries[i].style), c1(x), c1(y - 9.0));
        place_text(body, "start", "quvop-lt", legend_label(entries[i].label), x + 20.0, y, height);
    }
}

// Lists rows in a column starting at x 330, 18 apart. A keyed row moves its text to 348 and so has
// 18 less room before it is shortened.
void legend_rows(std::string &body, const std::vector<LegendRow> &rows, double y0) {
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const LegendRow &row = rows[k];
        double y = y0 + 18.0 * static_cast<double>(k);
        double x = 330.0;
        if (row.has_key) {
            body += fmt::format(R"(<rect class="{}" x="330.0" y="{}" width="12" height="10"/>)",
                                key_class(row.style), c1(y - 9.0));
            x = 348.0;
        }
        place_text(body, "start", row.cls,
                   quvo::fit_text(row.text, 520.0 - kTextMargin - x, quvo::text_style(row.cls)), x, y, 340.0);
    }
}

// Title and legend go to header, separate from the frame, so a caller needs both parts. The bottom
// stays at 278, so legend rows shrink the plot: one row puts the top at 66, two at 82.
ChartFrame chart_frame(std::string_view title, const std::vector<LegendEntry> &legend, double x_lo,
                       double x_hi, double y_lo, double y_hi) {
    ChartFrame out;
    place_text(out.header, "start", "quvop-mt", title, 16.0, 20.0, 340.0);
    double top = 44.0;
    if (!legend.empty()) {
        legend_keys(out.header, legend, 340.0);
        top = 50.0 + 16.0 * static_cast<double>(legend_row_count(legend));
    }
    out.frame = axis_frame(false, x_lo, x_hi, y_lo, y_hi, 96.0, 504.0, top, 278.0, 340.0);
    return out;
}

// Ties keep the earlier index, and an empty list returns 0, so check for emptiness before
// indexing. On a log scale the ratio decides: for 40 between 10 and 100, linear distances 30 and
// 60 pick 10, but ratios 4 and 2.5 pick 100. Values whose log is undefined compare false and are
// passed over.
std::size_t nearest_index(const std::vector<double> &values, double v, bool log_scale) {
    std::size_t best = 0;
    double best_d = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < values.size(); ++i) {
        double d = log_scale ? std::fabs(std::log(values[i] / v)) : std::fabs(values[i] - v);
        if (d < best_d) {
            best_d = d;
            best = i;
        }
    }
    return best;
}

std::string escape_xml(std::string_view text) {
    return quvo::xml_escape(text);
}

std::string ellipsize(std::string_view text, std::size_t max_chars) {
    return quvo::truncate_chars(text, max_chars);
}

// Shortens in stages until the text fits max_chars: the list_text form, then fewer leading values,
// then the count alone, and finally a cut with ellipsize.
std::string list_fit(std::string_view prefix, const std::vector<double> &values, std::size_t max_chars) {
    std::string text = std::string(prefix) + list_text(values);
    if (char_count(text) <= max_chars || values.size() <= 1)
        return char_count(text) <= max_chars ? text : ellipsize(text, max_chars);
    // Fewer leading values before the last and the count, down to the count alone.
    for (std::size_t lead = std::min<std::size_t>(values.size() - 1, 3); lead >= 1; --lead) {
        // At most three leading values, and never the last one, which is appended separately. Ten
        // values 1 to 10 read [1, 2, 3, ..., 10] (10 values), then [1, 2, ..., 10] and so on.
        std::string items;
        for (std::size_t i = 0; i < lead; ++i)
            items += sig4(values[i]) + ", ";
        text = fmt::format("{}[{}..., {}] ({} values)", prefix, items, sig4(values.back()), values.size());
        if (char_count(text) <= max_chars)
            return text;
    }
    text = fmt::format("{}{} values", prefix, values.size());
    return char_count(text) <= max_chars ? text : ellipsize(text, max_chars);
}

// Up to eight values are written in full, an empty list as a bare pair of brackets; from nine on,
// the first three, the last and the count stand for the rest.
std::string list_text(const std::vector<double> &values) {
    if (values.size() <= 8) {
        std::string out = "[";
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0)
                out += ", ";
            out += sig4(values[i]);
        }
        return out + "]";
    }
    return fmt::format("[{}, {}, {}, ..., {}] ({} values)", sig4(values[0]), sig4(values[1]), sig4(values[2]),
                       sig4(values.back()), values.size());
}

quvo::Json json_number_list(const std::vector<double> &values) {
    quvo::Json::Array items;
    items.reserve(values.size());
    for (double v : values)
        items.push_back(quvo::Json::number(v));
    return quvo::Json::array(std::move(items));
}

} // namespace sigproc
