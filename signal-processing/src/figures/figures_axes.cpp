// The plot kit's drawing layer: axis frames and ticks, texts, curves, stems, markers and reference lines.
#include "figures/figures_kit.hpp"
#include "figures/kit_text.hpp"

#include <quvo/num_read.hpp>
#include <quvo/plot_thinning.hpp>
#include <quvo/text_width.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace sigproc {

namespace {

// The turned y-axis title reaches 12 px left of its baseline and 3.75 px right of it; 2 px more keep it
// apart from the tick labels.
constexpr double kTitleLeast = 12.0;
constexpr double kTitleBox = 5.75;

// An empty, inverted or non-finite range made drawable around its low end.
std::pair<double, double> usable_range(double lo, double hi) {
    // The span itself must be finite, so two huge ends whose difference overflows are refused as
    // well as NaN, which fails the comparison.
    if (hi > lo && std::isfinite(hi - lo))
        return {lo, hi};
    // The replacement range is centred on lo: lo = hi = 5 gives 4.5 to 5.5, while zero or a
    // non-finite lo gives a half width of 1 around 0.
    double c = std::isfinite(lo) ? lo : 0.0;
    double half = std::isfinite(lo) && lo != 0.0 ? 0.1 * std::fabs(lo) : 1.0;
    return {c - half, c + half};
}

// Opens the clipped group only; the caller must append the closing group tag, or whatever is added
// to the body later would be clipped too.
std::string clip_open(const PlotFrame &frame) {
    return clip_group(frame.clip_id);
}

// Maps a data point to pixels. A false result means the point must be skipped, even though px and
// py may already have been written: the second test catches finite data whose mapping is not
// finite.
bool finite_pixel(const PlotFrame &frame, double x, double y, double &px, double &py) {
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    px = frame.x.map(x);
    py = frame.y.map(y);
    return std::isfinite(px) && std::isfinite(py);
}

// Reference lines draw only for a value inside the axis range, with a relative tolerance.
bool in_axis(const AxisScale &axis, double value) {
    if (!std::isfinite(value))
        return false;
    // The slack grows with the high end, 2e-10 for hi = 200, but never drops below 1e-12, so
    // rounding in a value that equals a limit does not lose its line.
    double tol = std::max(std::fabs(axis.hi), 1.0) * 1e-12;
    return value >= std::min(axis.lo, axis.hi) - tol && value <= axis.hi + tol;
}

// Takes pixels, not data values, and applies no clip group, so the callers test in_axis first to
// keep the line inside the frame.
std::string dashed_line(double x1, double y1, double x2, double y2) {
    return fmt::format(R"(<path class="quvop-c4" stroke-dasharray="5 4" d="M{},{} L{},{}"/>)", c1(x1), c1(y1),
                       c1(x2), c1(y2));
}

} // namespace

// Builds the frame and writes the grid, tick labels, outline and clip region into its body. What
// later calls append is painted over this. It also leaves y_ticks_left and y_scale behind for
// axis_title, which therefore has to run afterwards.
PlotFrame axis_frame(bool integer_x, double x_lo, double x_hi, double y_lo, double y_hi, double left,
                     double right, double top, double bottom, double height) {
    auto [xl, xh] = usable_range(x_lo, x_hi);
    auto [yl, yh] = usable_range(y_lo, y_hi);
    PlotFrame f;
    // The id holds the whole part of top, so 48.7 ends in 48. Panels that share a drawing need
    // tops with different whole parts to keep their clip regions apart.
    f.clip_id = fmt::format("CLIPIDp{}", quvo::saturating_i64(std::trunc(top)));
    f.x = AxisScale{xl, xh, left, right, integer_x};
    // The low end is paired with bottom because SVG pixel y grows downwards.
    f.y = AxisScale{yl, yh, bottom, top, false};
    f.left = left;
    f.right = right;
    f.top = top;
    f.bottom = bottom;
    f.height = height;

    std::vector<double> yt = tick_values(f.y);
    // One interval per 34 px of panel height, held between 2 and 11, plus one for the closing
    // tick: a 200 px panel gives floor(5.88) = 5, so at most 6 labels.
    const double span = std::floor((bottom - top) / 34.0);
    const std::size_t n_max = quvo::saturating_u64(std::min(std::max(span, 2.0), 11.0)) + 1;
    if (yt.size() > n_max) {
        // nice_ticks may return more ticks than the number asked for, so the request is lowered
        // until the result fits. With room for 6, a range of 0 to 7 gives 8 ticks for n = 6 and n
        // = 5, then 0, 2, 4, 6 for n = 4. Fewer than two ticks are refused, since a coarse step
        // can miss the range entirely; if nothing fits, the first list stays.
        for (std::size_t n = n_max; n >= 1; --n) {
            std::vector<double> t = nice_ticks(yl, yh, static_cast<int>(n));
            if (t.size() >= 2 && t.size() <= n_max) {
                yt = std::move(t);
                break;
            }
        }
    }
    const std::vector<double> xt = tick_values(f.x);
    const std::vector<std::string> x_texts = quvo::tick_texts(xt);
    const quvo::TextStyle tick_style = quvo::text_style("quvop-t");
    // Right edge of the last x label drawn. The huge negative start lets the first label through,
    // unless a y label sits at the bottom corner; then, with the 6 px gap below, x labels start no
    // further left than left - 6.
    double last_right = -1e300;
    // A y label at the bottom corner takes the room left of the frame: the x labels start right of it.
    for (double v : yt)
        if (std::fabs(f.y.map(v) - bottom) < 2.0)
            last_right = left - 12.0;
    // The grid line is written before the label test, so a tick whose label is left out still
    // shows its line.
    for (std::size_t i = 0; i < xt.size(); ++i) {
        double px = f.x.map(xt[i]);
        f.body += fmt::format(R"(<line class="quvop-g" x1="{}" y1="{}" x2="{}" y2="{}"/>)", c1(px), c1(top),
                              c1(px), c1(bottom));
        // place_text keeps an end label inside the canvas; a label that would touch the one before is left
        // out.
        double w = quvo::text_width(x_texts[i], tick_style);
        // Repeats the shift place_text will make, so the overlap test uses the place where the
        // label really lands. place_text itself still gets the unshifted px.
        double cx = std::clamp(px, kTextMargin + w / 2.0, 520.0 - kTextMargin - w / 2.0);
        if (cx - w / 2.0 < last_right + 6.0)
            continue;
        last_right = cx + w / 2.0;
        place_text(f.body, "middle", "quvop-t", x_texts[i], px, bottom + 18.0, height);
    }

    // Labels are never cut: they leave room for the turned axis title (axis_title), shortening their
    // exponents or taking out a power of ten that the title then names.
    const std::vector<std::string> y_texts =
        quvo::fitted_tick_texts(yt, left - 6.0 - kTitleLeast - kTitleBox, tick_style, f.y_scale);
    // Ends up as the left edge of the widest y label, and stays at the frame's edge without ticks.
    // With left = 64 and a 30 px label it becomes 28.
    f.y_ticks_left = left;
    for (std::size_t i = 0; i < yt.size(); ++i) {
        double py = f.y.map(yt[i]);
        f.body += fmt::format(R"(<line class="quvop-g" x1="{}" y1="{}" x2="{}" y2="{}"/>)", c1(left), c1(py),
                              c1(right), c1(py));
        const std::string &text = y_texts[i];
        f.y_ticks_left = std::min(f.y_ticks_left, left - 6.0 - quvo::text_width(text, tick_style));
        place_text(f.body, "end", "quvop-t", text, left - 6.0, py + 5.0, height);
    }

    // The same rectangle serves as the visible outline and as the clip region, so curves end
    // exactly at the frame.
    const std::string box = fmt::format(R"(x="{}" y="{}" width="{}" height="{}")", c1(left), c1(top),
                                        c1(right - left), c1(bottom - top));
    f.body += fmt::format(R"(<rect class="quvop-f" {}/><clipPath id="{}"><rect {}/></clipPath>)", box,
                          f.clip_id, box);
    return f;
}

// The choice of points rests on the y values alone. Whole points are then copied by index, so each
// kept y stays with its own x.
Points thinned(const Points &points, std::size_t max_points) {
    if (points.size() <= max_points)
        return points;
    std::vector<double> ys;
    ys.reserve(points.size());
    for (const Point &p : points)
        ys.push_back(p.second);
    Points out;
    for (std::size_t i : quvo::kept_indices(ys, max_points))
        out.push_back(points[i]);
    return out;
}

// Five is a target for the number of intervals, not a promise about the count. On an integer axis
// the fractional ticks are dropped, with a small tolerance because nice_ticks builds its values by
// repeated addition.
std::vector<double> tick_values(const AxisScale &axis) {
    std::vector<double> ticks = nice_ticks(axis.lo, axis.hi, 5);
    if (!axis.integer)
        return ticks;
    std::vector<double> whole;
    for (double v : ticks)
        if (std::fabs(v - std::round(v)) <= 1e-9)
            whole.push_back(v);
    if (whole.empty())
        whole.push_back(std::ceil(axis.lo));
    return whole;
}

// Ticks at multiples of 1, 2, 5 or 10 times a power of ten, with a step near span / n. For 3 to 47
// and n = 5 the raw step 8.8 becomes 10, giving 10, 20, 30, 40. The result can be empty when no
// multiple falls inside the range.
std::vector<double> nice_ticks(double lo, double hi, int n) {
    double span = hi - lo;
    // Written as a negated comparison so that a NaN span also ends here, with lo as the single
    // tick.
    if (!(span > 0.0) || !std::isfinite(span) || n < 1)
        return {lo};
    double raw = span / n;
    double mag = std::pow(10.0, std::floor(std::log10(raw)));
    double r = raw / mag;
    double step = mag * (r < 1.5 ? 1.0 : r < 3.0 ? 2.0 : r < 7.0 ? 5.0 : 10.0);
    std::vector<double> ticks;
    // The tolerance on hi keeps a last tick that rounding pushed slightly past the end, and a
    // near-zero sum becomes a plain 0 for its label. The cap of 12 also ends the loop when step is
    // too small to change v.
    for (double v = std::ceil(lo / step) * step; v <= hi + 1e-9 * step && ticks.size() < 12; v += step)
        ticks.push_back(std::fabs(v) < 1e-9 * step ? 0.0 : v);
    return ticks;
}

// Plot limits for a set of values, ignoring NaN and infinities; with no finite value the range is
// 0 to 1.
std::pair<double, double> finite_range(const std::vector<double> &values, bool include_zero) {
    bool any = false;
    double lo = 0.0;
    double hi = 0.0;
    for (double v : values) {
        if (!std::isfinite(v))
            continue;
        lo = any ? std::min(lo, v) : v;
        hi = any ? std::max(hi, v) : v;
        any = true;
    }
    if (!any)
        return {0.0, 1.0};
    // Zero is taken in before the equality test below, so a lone 5 gives 0 to 5, padded by 6
    // percent to -0.3 to 5.3. Without include_zero the same 5 widens by a fifth to 4 to 6.
    if (include_zero) {
        lo = std::min(lo, 0.0);
        hi = std::max(hi, 0.0);
    }
    if (lo >= hi) {
        double pad = lo == 0.0 ? 1.0 : 0.2 * std::fabs(lo);
        return {lo - pad, hi + pad};
    }
    double pad = 0.06 * (hi - lo);
    return {lo - pad, hi + pad};
}

void place_text(std::string &body, std::string_view anchor, std::string_view cls, std::string_view text,
                double x, double y, double height) {
    if (text.empty())
        return;
    // Measured with the face the class names; a text wider than the canvas is shortened, and any text is
    // moved inside it.
    const quvo::TextStyle style = quvo::text_style(cls);
    std::string fitted = quvo::fit_text(text, 520.0 - 2.0 * kTextMargin, style);
    // The view now points into fitted, which must outlive every later use of text here.
    text = fitted;
    double w = quvo::text_width(text, style);
    // Finds the left edge for the given anchor. The corrections below move x by just the overhang,
    // so the anchor itself never has to change.
    double left = anchor == "end" ? x - w : anchor == "middle" ? x - w / 2.0 : x;
    if (left < kTextMargin)
        x += kTextMargin - left;
    else if (left + w > 520.0 - kTextMargin)
        x -= left + w - (520.0 - kTextMargin);
    // The inner maximum keeps the two bounds in order for a height under 18, as std::clamp
    // requires.
    y = std::clamp(y, 14.0, std::max(14.0, height - 4.0));
    // Escaping comes last: widths are measured on the characters a reader sees, and shortening
    // cannot cut an entity in half.
    body += fmt::format(R"(<text class="{}" x="{}" y="{}" text-anchor="{}">{}</text>)", cls, c1(x), c1(y),
                        anchor, escape_xml(text));
}

// Tries the baselines in heights in order of preference and draws at the first free one. False
// means no place was found and nothing was drawn; empty text counts as done. Earlier labels keep
// their room, so the order of calls decides which label gives way.
bool place_label(PlotFrame &frame, std::string_view anchor, std::string_view cls, std::string_view text,
                 double x, const std::vector<double> &heights) {
    if (text.empty())
        return true;
    const quvo::TextStyle style = quvo::text_style(cls);
    const std::string fitted = quvo::fit_text(text, 520.0 - 2.0 * kTextMargin, style);
    const double w = quvo::text_width(fitted, style);
    double left = anchor == "end" ? x - w : anchor == "middle" ? x - w / 2.0 : x;
    left = std::clamp(left, kTextMargin, 520.0 - kTextMargin - w);
    for (double y : heights) {
        y = std::clamp(y, 14.0, std::max(14.0, frame.height - 4.0));
        // Estimated extent around the baseline: for a 10 px font, 8 px above and 2.5 px below.
        const LabelBox box{left, y - 0.8 * style.size, left + w, y + 0.25 * style.size};
        // A label belongs inside its panel, clear of the tick labels under it.
        if (box.top < frame.top - 4.0 || y > frame.bottom)
            continue;
        // The comparisons are strict, so boxes that merely share an edge do not count as
        // overlapping.
        const bool meets = std::any_of(frame.labels.begin(), frame.labels.end(), [&](const LabelBox &o) {
            return box.left < o.right && o.left < box.right && box.top < o.bottom && o.top < box.bottom;
        });
        if (meets)
            continue;
        frame.labels.push_back(box);
        place_text(frame.body, anchor, cls, fitted, x, y, frame.height);
        return true;
    }
    return false;
}

void axis_title(PlotFrame &frame, std::string_view x_title, std::string_view y_title) {
    place_text(frame.body, "middle", "quvop-l", x_title, (frame.left + frame.right) / 2.0,
               frame.bottom + 40.0, frame.height);
    if (y_title.empty())
        return;
    // Centred on the panel, the title may reach 20 px past either end of it.
    const quvo::TextStyle title_style = quvo::text_style("quvop-l");
    const std::string suffix = frame.y_scale.empty() ? std::string() : " (" + frame.y_scale + ")";
    // Room for the power-of-ten suffix is set aside before the title is shortened, so a long title
    // loses its own words and not the scale the tick labels depend on.
    std::string title = quvo::fit_text(y_title, frame.bottom - frame.top + 40.0 - quvo::text_width(suffix, title_style),
                                       title_style) +
                        suffix;
    // The title keeps clear of the widest tick label.
    const double x = std::clamp(frame.y_ticks_left - kTitleBox, kTitleLeast, 16.0);
    const std::string tx = x == 16.0 ? std::string("16") : c1(x);
    frame.body += fmt::format(
        R"x(<text class="quvop-l" transform="translate({},{}) rotate(-90)" text-anchor="middle">{}</text>)x",
        tx, c1((frame.top + frame.bottom) / 2.0), escape_xml(title));
}

// Draws one path in which a non-finite point breaks the line: the next finite point starts with a
// move, so no segment bridges the gap. The text in extra follows the class attribute directly and
// must begin with a space when it is not empty.
void polyline_path(PlotFrame &frame, const Points &all, std::string_view cls, std::string_view extra) {
    const Points points = thinned(all, kMaxLinePoints);
    std::string d;
    bool lifted = true;
    for (const auto &[x, y] : points) {
        double px = 0.0;
        double py = 0.0;
        if (!finite_pixel(frame, x, y, px, py)) {
            lifted = true;
            continue;
        }
        d += fmt::format("{}{},{} ", lifted ? 'M' : 'L', c1(px), c1(py));
        lifted = false;
    }
    if (d.empty())
        return;
    d.pop_back();
    frame.body += fmt::format(R"({}<path class="{}"{} d="{}"/></g>)", clip_open(frame), cls, extra, d);
}

void point_markers(PlotFrame &frame, const Points &all, unsigned style, double radius) {
    const Points points = thinned(all, kMaxStemPoints);
    std::string g = clip_open(frame);
    for (const auto &[x, y] : points) {
        double px = 0.0;
        double py = 0.0;
        if (finite_pixel(frame, x, y, px, py))
            g += fmt::format(R"(<circle class="{}" cx="{}" cy="{}" r="{}"/>)", dot_class(style), c1(px),
                             c1(py), c1(radius));
    }
    frame.body += g + "</g>";
}

// The offset is in pixels and added after mapping, so series sharing x values can stand side by
// side whatever the axis range.
void stems_path(PlotFrame &frame, const Points &all, unsigned style, double offset) {
    const Points points = thinned(all, kMaxStemPoints);
    // Stems start from zero when the axis contains it, otherwise from the nearest end: 2 on an
    // axis of 2 to 8, -2 on one of -8 to -2.
    const double base = frame.y.map(std::clamp(0.0, frame.y.lo, frame.y.hi));
    std::string g = clip_open(frame);
    for (const auto &[x, y] : points) {
        double px = 0.0;
        double py = 0.0;
        if (!finite_pixel(frame, x, y, px, py))
            continue;
        px += offset;
        g += fmt::format(
            R"(<path class="{}" d="M{},{} L{},{}"/><circle class="{}" cx="{}" cy="{}" r="3.6"/>)",
            curve_class(style), c1(px), c1(base), c1(px), c1(py), dot_class(style), c1(px), c1(py));
    }
    frame.body += g + "</g>";
}

// Each y is held until the next x and then jumps: (1,2), (2,5) becomes (1,2), (2,2), (2,5).
// Thinning in polyline_path therefore works on the expanded corners.
void staircase_path(PlotFrame &frame, const Points &points, unsigned style) {
    Points steps;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0)
            steps.emplace_back(points[i].first, points[i - 1].second);
        steps.push_back(points[i]);
    }
    polyline_path(frame, steps, curve_class(style), "");
}

void draw_marker(PlotFrame &frame, std::string_view label, double x, double y) {
    double px = 0.0;
    double py = 0.0;
    if (!finite_pixel(frame, x, y, px, py))
        return;
    // A value beyond the y range is shown on the frame's edge instead of vanishing; x is not held
    // back this way.
    const double cy = std::clamp(py, frame.top, frame.bottom);
    frame.body += fmt::format(R"(<circle class="quvop-m" cx="{}" cy="{}" r="6"/>)", c1(px), c1(cy));
    if (label.empty())
        return;
    const double w = quvo::text_width(label, quvo::text_style("quvop-mt"));
    // Within 30 px of the top the label prefers to go below the point, elsewhere above it; the
    // other side is the second choice. The circle stays even when place_label finds no room.
    const bool near_top = cy - frame.top < 30.0;
    const std::vector<double> heights = {near_top ? cy + 22.0 : cy - 10.0, near_top ? cy - 10.0 : cy + 22.0};
    if (px + 10.0 + w <= frame.right)
        place_label(frame, "start", "quvop-mt", label, px + 10.0, heights);
    else if (px - 10.0 - w >= frame.left)
        place_label(frame, "end", "quvop-mt", label, px - 10.0, heights);
    else
        place_label(frame, "middle", "quvop-mt", label, (frame.left + frame.right) / 2.0, heights);
}

void ref_hline_right(PlotFrame &frame, std::string_view label, double value) {
    if (!in_axis(frame.y, value))
        return;
    const double py = frame.y.map(value);
    frame.body += dashed_line(frame.left, py, frame.right, py);
    // The label goes above the line unless the line lies within 17 px of the top.
    const bool near_top = py - 5.0 < frame.top + 12.0;
    place_label(frame, "end", "quvop-lt", label, frame.right - 4.0,
                {near_top ? py + 15.0 : py - 5.0, near_top ? py - 5.0 : py + 15.0});
}

// Mirrors ref_hline_right: the label sits at the left end and prefers the space below its line, so
// two lines close together can both be named.
void ref_hline_left(PlotFrame &frame, std::string_view label, double value) {
    if (!in_axis(frame.y, value))
        return;
    const double py = frame.y.map(value);
    frame.body += dashed_line(frame.left, py, frame.right, py);
    const bool near_bottom = frame.bottom - 2.0 < py + 15.0;
    place_label(frame, "start", "quvop-lt", label, frame.left + 4.0,
                {near_bottom ? py - 5.0 : py + 15.0, near_bottom ? py + 15.0 : py - 5.0});
}

void ref_vline(PlotFrame &frame, std::string_view label, int row, double value) {
    if (!in_axis(frame.x, value))
        return;
    const double px = frame.x.map(value);
    frame.body += dashed_line(px, frame.top, px, frame.bottom);
    const double w = quvo::text_width(label, quvo::text_style("quvop-lt"));
    // Row 0 has its baseline 14 px below the top and row 1 at 29 px. This is the only height
    // offered, so lines close together need different rows or the later label is dropped.
    const double ly = frame.top + 14.0 + 15.0 * row;
    if (px + 4.0 + w <= frame.right)
        place_label(frame, "start", "quvop-lt", label, px + 4.0, {ly});
    else
        place_label(frame, "end", "quvop-lt", label, px - 4.0, {ly});
}

} // namespace sigproc
