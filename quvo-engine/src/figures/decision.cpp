// The decision map: a categorical output over a grid of two varied inputs around the user's values.
#include "figures/decision.hpp"

#include "figures/figkit.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace quvo {

namespace {

// The code draws a coloured map of which text an output takes over a grid of two varied inputs.
// decision_figure sizes the grid from what the sample budget allows, evaluates it row by row and
// numbers each new text in order of appearance; that number later picks both the cell colour and
// the legend entry. It returns no figure when the grid is too coarse, the answers too few or the
// texts too many or too uniform. SVG paints in document order, so the cells are written first and
// the frame, ring and legend after them.
constexpr std::array<std::string_view, 4> kCategoryClass = {"quvop-b", "quvop-b2", "quvop-b3", "quvop-b4"};
// 121 cells is an 11 by 11 grid, the finest one drawn.
constexpr std::uint64_t kMaxCells = 121;
constexpr std::size_t kMinSide = 5;
constexpr std::size_t kMinCells = 8;

struct DecisionCell {
    std::size_t column = 0;
    std::size_t row = 0;
    std::size_t category = 0;
};

// The axis over the sampled values with a 6 % margin; a single value is widened first.
PlotAxis value_axis(const std::vector<double> &values, double px_lo, double px_hi) {
    // The list must not be empty. A lone 10 becomes 9 to 11, then 8.88 to 11.12 with the margin; a
    // lone 0 becomes -1 to 1 first, since a tenth of it would still be no width.
    double f = values.front(), l = values.back();
    double lo = f, hi = l;
    if (!(f < l) || !std::isfinite(l - f)) {
        double d = f == 0 ? 1.0 : 0.1 * std::fabs(f);
        lo = f - d;
        hi = l + d;
    }
    double margin = 0.06 * (hi - lo);
    return {lo - margin, hi + margin, px_lo, px_hi, false};
}

// The lower and upper edge of cell i: half-way to its neighbours.
std::pair<double, double> cell_edges(const std::vector<double> &v, std::size_t i) {
    // Neighbouring cells share an edge even when the values are unevenly spaced: 1, 2, 4 give 0.5
    // to 1.5, 1.5 to 3 and 3 to 5. The outer edges mirror the half-step on their inner side.
    const std::size_t n = v.size();
    double low = i == 0 ? (n == 1 ? v[0] : v[0] - (v[1] - v[0]) / 2) : (v[i - 1] + v[i]) / 2;
    double high = i + 1 < n ? (v[i] + v[i + 1]) / 2 : (i == 0 ? v[i] : v[i] + (v[i] - v[i - 1]) / 2);
    return {low, high};
}

std::optional<std::string> shade_of(const SampleBudget &budget, const Answer &answer,
                                    const std::optional<std::string> &shade) {
    if (!budget.model)
        return std::nullopt;
    return category_text(answer_outputs(*budget.model, budget.key, answer), shade);
}

} // namespace

// The indices are whole-number divisions: 4 of 8 values takes 0, 2, 4 and 7. As n is below the
// list's size there, no index repeats. One value means the first, which also avoids dividing by
// zero.
std::vector<double> pick_evenly(const std::vector<double> &values, std::size_t n) {
    if (n >= values.size())
        return values;
    std::vector<double> out;
    const std::size_t last = values.size() - 1;
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(values[n == 1 ? 0 : i * last / (n - 1)]);
    return out;
}

// The first item with the symbol decides; if its value has no short text, the search does not go
// on.
std::optional<std::string> category_text(const std::vector<OutputItem> &items,
                                         const std::optional<std::string> &shade_output) {
    if (!shade_output)
        return std::nullopt;
    for (const OutputItem &item : items)
        if (item.symbol == *shade_output)
            return short_text(item.value);
    return std::nullopt;
}

std::optional<FigurePiece> decision_figure(SampleBudget &budget, const FigureSubject &subject,
                                           const SweepCandidate &a, const SweepCandidate &b) {
    const std::uint64_t r = sample_allowance(budget);
    // About 60 % of the allowance is spent here, but at least 25 samples when there are that many:
    // 30 gives 25 and a side of 5, 100 gives 60 and a side of 7, 24 gives a side of 4 and so no
    // map.
    const std::uint64_t t = std::min(std::max(std::min<std::uint64_t>(r, 25), r * 6 / 10), kMaxCells);
    const auto side = static_cast<std::size_t>(std::sqrt(static_cast<double>(t)));
    if (side < kMinSide)
        return std::nullopt;
    // pick_evenly caps each list at the side, so the grid cannot exceed side times side
    // evaluations however many values the sweep returns.
    const std::vector<double> columns = pick_evenly(sweep_values(a, side - 1), side);
    const std::vector<double> rows = pick_evenly(sweep_values(b, side - 1), side);

    std::vector<std::string> categories;
    std::vector<DecisionCell> cells;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < columns.size(); ++column) {
            NamedInputs inputs = inputs_with_value(
                inputs_with_value(subject.request_inputs, a, columns[column]), b, rows[row]);
            std::optional<Answer> answer = evaluate_at(budget, inputs);
            // A point without an answer or without a category adds no cell: it stays blank on the
            // map and does not count towards kMinCells.
            if (!answer)
                continue;
            std::optional<std::string> text = shade_of(budget, *answer, a.shade_output);
            if (!text)
                continue;
            auto known = std::find(categories.begin(), categories.end(), *text);
            if (known == categories.end()) {
                // More categories than colours: a map would mislead.
                if (categories.size() == kCategoryClass.size())
                    return std::nullopt;
                categories.push_back(*text);
                // push_back may move the vector's storage, so the iterator is taken afresh before
                // the index is computed from it.
                known = categories.end() - 1;
            }
            cells.push_back({column, row, static_cast<std::size_t>(known - categories.begin())});
        }
    }
    if (categories.size() < 2 || cells.size() < kMinCells)
        return std::nullopt;

    const PlotAxis x = value_axis(columns, kBoxLeft, kBoxRight);
    // Bottom comes before top because SVG's y grows downwards and larger values must sit higher.
    const PlotAxis y = value_axis(rows, kBoxBottom, kBoxTop);
    std::string body;
    for (const DecisionCell &cell : cells) {
        auto [x0, x1] = cell_edges(columns, cell.column);
        auto [y0, y1] = cell_edges(rows, cell.row);
        // The outer cells reach half a step past the last value, beyond the 6 % margin: for 0, 1,
        // 2, 3, 4 the edge is -0.5 but the axis starts at -0.24. Clamping keeps them inside the
        // plot box.
        double left = std::max(x.pixel(x0), kBoxLeft);
        double right = std::min(x.pixel(x1), kBoxRight);
        double top = std::max(y.pixel(y1), kBoxTop);
        double bottom = std::min(y.pixel(y0), kBoxBottom);
        double width = right - left, height = bottom - top;
        if (!(width > 0) || !(height > 0))
            continue;
        // See-through cells that abut are drawn without anti-aliasing, or their shared edges show as seams.
        body += fmt::format(
            R"(<rect class="{}" x="{}" y="{}" width="{}" height="{}" shape-rendering="crispEdges"/>)",
            kCategoryClass[cell.category], coord_text(left), coord_text(top), coord_text(width),
            coord_text(height));
    }
    plot_frame(body, x, y, candidate_axis_title(a), candidate_axis_title(b), subject.answer_label);
    const std::string cx = coord_text(x.pixel(a.value)), cy = coord_text(y.pixel(b.value));
    body += fmt::format(
        R"(<circle class="quvop-k" cx="{}" cy="{}" r="8"/><circle class="quvop-m" cx="{}" cy="{}" r="4"/>)",
        cx, cy, cx, cy);
    std::vector<LegendEntry> legend;
    // The early return on a further category keeps k within kCategoryClass.
    for (std::size_t k = 0; k < categories.size(); ++k)
        legend.push_back({categories[k], std::string(kCategoryClass[k])});
    plot_legend(body, legend);

    const std::string output = capitalize_first(output_title(subject.outputs, a.shade_output.value_or("")));
    const std::string la = varied_input_label(a), lb = varied_input_label(b);
    FigurePiece piece;
    piece.title = fmt::format("{} over {} and {}", truncate_chars(output, 50), la, lb);
    // The first count is of cells that gave a category, not of the whole grid, so it can be below
    // columns times rows.
    piece.caption =
        fmt::format("{} for {} {} x {} combinations of {} and {} around your inputs (the other inputs as "
                    "entered); the ring marks your inputs, which give {}. Blank cells admit no answer.",
                    output, cells.size(), columns.size(), rows.size(), la, lb,
                    category_text(subject.outputs, a.shade_output).value_or(""));
    piece.body = std::move(body);
    return piece;
}

} // namespace quvo
