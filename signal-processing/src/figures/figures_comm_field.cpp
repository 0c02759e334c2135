// The two-input field figure: one output over a grid of two inputs, each cell one run of the model.
#include "figures/figures.hpp"
#include "figures/figures_comm.hpp"
#include "figures/figures_kit.hpp"
#include "figures/kit_text.hpp"

#include <quvo/num_read.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace sigproc {

namespace {

// A shaded map is drawn here of one output over two inputs, with the user's point marked.
// field_figure builds one grid per input with sweep_grid, run_cells solves the model at each
// crossing, and shaded_cells turns the results into SVG rectangles under a frame and marker. Cells
// hold grid indexes rather than input values, so the runs, the cell edges and the axes must all be
// made from the same two grids. These constants are the pixel bounds of the plot area, 408 wide
// and 234 high.
constexpr double kLeft = 96.0;
constexpr double kRight = 504.0;
constexpr double kTop = 44.0;
constexpr double kBottom = 278.0;

// Needs n of at least 2, since the step divides by n - 1. Both ends are included: 13 values from
// -1 to 1 lie 1/6 apart.
std::vector<double> linear(std::size_t n, double lo, double hi) {
    std::vector<double> out;
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(lo + static_cast<double>(i) * (hi - lo) / static_cast<double>(n - 1));
    return out;
}

// The pointer refers into ctx.model and is valid only as long as that model. It is null when no
// procedure has the key, and both callers then fall back to the plain symbol name.
const quvo::Procedure *find_procedure(const quvo::FigureContext &ctx) {
    for (const quvo::Procedure &p : ctx.model.procedures)
        if (p.key == ctx.key)
            return &p;
    return nullptr;
}

std::string output_meaning(const quvo::FigureContext &ctx, std::string_view output) {
    if (const quvo::Procedure *p = find_procedure(ctx))
        for (const quvo::OutputSpec &o : p->outputs)
            if (o.symbol == output)
                return o.meaning;
    return std::string(output);
}

// The axis range of a grid, made drawable.
quvo::PlotAxis grid_axis(const FieldGrid &grid, double px_lo, double px_hi) {
    // Expects a non-empty grid in ascending order, so that the first and last values are its
    // range.
    double lo = grid.values.front();
    double hi = grid.values.back();
    if (grid.log) {
        // The lower end is repaired first because the upper one may then be derived from it. A
        // range of 0 to 100 becomes 10 to 100, and 5 to 5 becomes 5 to 50.
        if (!(lo > 0.0))
            lo = hi / 10.0;
        if (!(hi > lo))
            hi = 10.0 * lo;
    } else if (!(hi > lo) || !std::isfinite(hi - lo)) {
        // A linear range with no width, or one too wide for a double, is padded at both ends: 5 to
        // 5 becomes 4.5 to 5.5, and 0 to 0 becomes -1 to 1.
        const double pad = lo == 0.0 ? 1.0 : std::fabs(lo) / 10.0;
        lo -= pad;
        hi += pad;
    }
    return quvo::PlotAxis{lo, hi, px_lo, px_hi, grid.log};
}

using Edges = std::vector<std::pair<double, double>>;

// Each grid value owns the span between the midpoints with its neighbours; the ends own only the half
// towards their neighbour, so the cells fill the frame exactly.
Edges cell_edges(const FieldGrid &grid) {
    const std::vector<double> &g = grid.values;
    // On a logarithmic grid the middle is the geometric mean, so 10 and 1000 meet at 100. Taking
    // the roots before multiplying keeps the product of two large values from overflowing.
    auto mid = [&](double a, double b) { return grid.log ? std::sqrt(a) * std::sqrt(b) : (a + b) / 2.0; };
    Edges edges;
    // Grid values 0, 1, 2 give the spans 0 to 0.5, 0.5 to 1.5 and 1.5 to 2. Neighbours compute
    // their common edge from the same pair, so no gap arises between them.
    for (std::size_t i = 0; i < g.size(); ++i)
        edges.emplace_back(i == 0 ? g[i] : mid(g[i - 1], g[i]),
                           i + 1 == g.size() ? g[i] : mid(g[i], g[i + 1]));
    return edges;
}

// One successful run. col and row index the x and y grids and their edge lists; a point without a
// result has no Cell, so the list can be shorter than the full grid.
struct Cell {
    std::size_t col = 0;
    std::size_t row = 0;
    double value = 0.0;
};

// One run per grid point, column by column; a run refused or without a finite output leaves its cell blank.
std::vector<Cell> run_cells(const quvo::FigureContext &ctx, std::string_view x_name, const FieldGrid &xs,
                            bool whole_x, std::string_view y_name, const FieldGrid &ys,
                            std::string_view output) {
    std::vector<Cell> cells;
    for (std::size_t i = 0; i < xs.values.size(); ++i) {
        for (std::size_t j = 0; j < ys.values.size(); ++j) {
            const double x = xs.values[i];
            const double y = ys.values[j];
            std::optional<quvo::Answer> ans;
            // A PowerOfTwo input is handed over as an integer, and y stays a float. The other
            // kinds pass both values as plain numbers.
            if (whole_x) {
                quvo::NamedInputs over;
                over.emplace_back(std::string(x_name),
                                  quvo::InputValue::from_int(quvo::saturating_i64(std::trunc(x))));
                over.emplace_back(std::string(y_name), quvo::InputValue::from_float(y));
                ans = quvo::solve_nested(ctx, over);
            } else {
                ans = quvo::solve_with_numbers(ctx, {{std::string(x_name), x}, {std::string(y_name), y}});
            }
            if (!ans)
                continue;
            if (std::optional<double> v = quvo::answer_value(*ans, output))
                cells.push_back({i, j, *v});
        }
    }
    return cells;
}

// Darker is larger; cells of one value are all half dark.
std::string shaded_cells(const std::vector<Cell> &cells, const quvo::PlotAxis &x_axis, const Edges &x_edges,
                         const quvo::PlotAxis &y_axis, const Edges &y_edges, double vmin, double vmax) {
    std::string body;
    for (const Cell &c : cells) {
        const double x1 = x_axis.pixel(x_edges[c.col].first);
        const double x2 = x_axis.pixel(x_edges[c.col].second);
        const double y1 = y_axis.pixel(y_edges[c.row].first);
        const double y2 = y_axis.pixel(y_edges[c.row].second);
        // Halves keep the spread finite when the values span most of the double range.
        const double shade =
            vmax > vmin ? 0.08 + 0.82 * (c.value / 2.0 - vmin / 2.0) / (vmax / 2.0 - vmin / 2.0) : 0.5;
        // Neighbours share their edge to the tenth of a pixel and are drawn without anti-aliasing:
        // see-through cells that overlapped would darken every edge, and soft abutting edges would lighten
        // it.
        auto edge = [](double a, double b) {
            // Both ends are rounded and the width is their difference. A cell from 96.04 to 127.46
            // becomes x = 96.0 and width 31.5, ending at 127.5 where its neighbour starts;
            // rounding the width alone would give 31.4 and leave a sliver.
            const double lo = std::round(std::min(a, b) * 10.0), hi = std::round(std::max(a, b) * 10.0);
            if (!std::isfinite(lo) || !std::isfinite(hi))
                return std::pair{c1(std::min(a, b)), c1(std::fabs(b - a))};
            return std::pair{fmt::format("{:.1f}", lo / 10.0), fmt::format("{:.1f}", (hi - lo) / 10.0)};
        };
        const auto [x, width] = edge(x1, x2);
        const auto [y, height] = edge(y1, y2);
        // Opacity runs from 0.08 for the smallest value through 0.49 halfway to 0.90 for the
        // largest, so even the smallest cell differs from a blank one.
        body += fmt::format(
            R"(<rect class="quvop-hp" x="{}" y="{}" width="{}" height="{}" fill-opacity="{:.2f}" )"
            R"(shape-rendering="crispEdges"/>)",
            x, y, width, height, shade);
    }
    return body;
}

} // namespace

// The returned flag tells grid_axis and cell_edges whether to work logarithmically, so it has to
// match the spacing of the values.
FieldGrid sweep_grid(GridKind kind, std::size_t n, double x) {
    switch (kind) {
    case GridKind::Span:
        // Zero needs its own range because half and one and a half times zero coincide. The min
        // and max below keep negative values ascending: -4 gives -6 to -2.
        if (x == 0.0)
            return {linear(n, -1.0, 1.0), false};
        return {linear(n, std::min(0.5 * x, 1.5 * x), std::max(0.5 * x, 1.5 * x)), false};
    case GridKind::Decade:
        // A logarithmic sweep needs a positive value: 100 gives 10 to 1000. Zero and negative
        // values get a linear grid instead.
        if (x > 0.0)
            return {quvo::sweep(n, true, x / 10.0, 10.0 * x), true};
        return {linear(n, -1.0, 1.0), false};
    case GridKind::Decibel:
        return {linear(n, x - 15.0, x + 15.0), false};
    case GridKind::PowerOfTwo: {
        // Thirteen powers of two with the user's value near the middle; the count asked for is ignored.
        const std::int64_t d =
            std::max<std::int64_t>(quvo::saturating_i64(std::round(std::log2(std::max(x, 2.0)))) - 6, 1);
        std::vector<double> values;
        // For 1024 the exponents run from 10 - 6 = 4 to 16, that is 16 to 65536. For 8 the start
        // is held at exponent 1, giving 2 to 8192.
        for (std::int64_t i = 0; i < 13; ++i)
            values.push_back(std::ldexp(1.0, quvo::saturating_i32(static_cast<double>(d + i))));
        return {values, true};
    }
    }
    return {linear(n, -1.0, 1.0), false};
}

// Yields the name with its unit, or the bare name when the procedure, the input or its kind is not
// found, or when the unit is empty or "1".
std::string field_axis_title(const quvo::FigureContext &ctx, std::string_view name) {
    const quvo::Procedure *p = find_procedure(ctx);
    if (!p)
        return std::string(name);
    for (const quvo::InputSpec &in : p->inputs) {
        if (in.symbol != name)
            continue;
        auto kind = ctx.model.kinds.find(in.kind);
        if (kind == ctx.model.kinds.end() || kind->second.unit.empty() || kind->second.unit == "1")
            return std::string(name);
        return fmt::format("{} ({})", name, kind->second.unit);
    }
    return std::string(name);
}

std::optional<quvo::Figure> field_figure(const quvo::FigureContext &ctx, std::string_view x_name,
                                         GridKind x_kind, std::string_view y_name, GridKind y_kind,
                                         std::string_view output, std::string_view title) {
    // This flag decides both how x is read and how run_cells passes it. The y input has no integer
    // path, so a whole-number input belongs on x.
    const bool whole_x = x_kind == GridKind::PowerOfTwo;
    std::optional<double> x0;
    if (whole_x) {
        if (std::optional<std::int64_t> n = whole_input(ctx, x_name))
            x0 = static_cast<double>(*n);
    } else {
        x0 = quvo::si_value(ctx.answer.si, x_name);
    }
    std::optional<double> y0 = quvo::si_value(ctx.answer.si, y_name);
    std::optional<double> z0 = quvo::answer_value(ctx.answer, output);
    if (!x0 || !y0 || !z0)
        return std::nullopt;
    // At most 13 * 11 = 143 runs. The odd counts put the user's value on the middle grid point for
    // the Span and Decibel kinds.
    const FieldGrid xs = sweep_grid(x_kind, 13, *x0);
    const FieldGrid ys = sweep_grid(y_kind, 11, *y0);
    const std::vector<Cell> cells = run_cells(ctx, x_name, xs, whole_x, y_name, ys, output);
    // Besides refusing a nearly empty map, this guarantees that the minimum and maximum
    // dereferenced below exist.
    if (cells.size() < 4)
        return std::nullopt;

    const quvo::PlotAxis x_axis = grid_axis(xs, kLeft, kRight);
    // Bottom comes before top because SVG pixel rows count downwards, so larger y values land
    // higher up.
    const quvo::PlotAxis y_axis = grid_axis(ys, kBottom, kTop);
    auto [lo_cell, hi_cell] = std::minmax_element(
        cells.begin(), cells.end(), [](const Cell &a, const Cell &b) { return a.value < b.value; });
    const double vmin = lo_cell->value;
    const double vmax = hi_cell->value;
    std::string body = shaded_cells(cells, x_axis, cell_edges(xs), y_axis, cell_edges(ys), vmin, vmax);
    // Appended after the cells because SVG paints in document order; the frame, then the marker,
    // must lie on top of the shading.
    quvo::plot_frame(body, x_axis, y_axis, field_axis_title(ctx, x_name), field_axis_title(ctx, y_name),
                     fmt::format("{} = {}", output, sig4(*z0)));
    // The marker is placed at the exact inputs rather than at the centre of a cell.
    body += fmt::format(R"(<circle class="quvop-k" cx="{0}" cy="{1}" r="8"/>)"
                        R"(<circle class="quvop-m" cx="{0}" cy="{1}" r="4"/>)",
                        c1(x_axis.pixel(*x0)), c1(y_axis.pixel(*y0)));
    body +=
        fmt::format(R"(<text class="quvop-lt" x="{}" y="37" text-anchor="end">light {} to dark {}</text>)",
                    504, quvo::xml_escape(sig4(vmin)), quvo::xml_escape(sig4(vmax)));
    // The count is that of the cells drawn, so refused runs are not included in it.
    const std::string caption = fmt::format(
        "{0} ({1}) over {2} from {3} to {4} and {5} from {6} to {7}{8}: each of the {9} cells is one "
        "computation of the model, shaded by its value (darker is larger; a blank cell: inputs the model "
        "refuses). Marked: the inputs given, {1} = {10}.",
        output_meaning(ctx, output), output, x_name, sig4(xs.values.front()), sig4(xs.values.back()), y_name,
        sig4(ys.values.front()), sig4(ys.values.back()), xs.log || ys.log ? " (logarithmic axes)" : "",
        cells.size(), sig4(*z0));
    return quvo::procedure_figure(ctx, "field", title, 340, caption, body);
}

} // namespace sigproc
