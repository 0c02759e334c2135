// Shaded cell grids, titles of computed outputs and bars of outputs that are records of numbers.
#include "figures/cells.hpp"

#include "figures/figkit.hpp"
#include "figures/readers.hpp"

#include <quvo/unicode.hpp>
#include <quvo/value.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quvo {

namespace {

// The grid area spans x from 110 to 504 and y from 52 to 306; the space left of it and below it
// holds the row and column labels.
constexpr double kGridLeft = 110;
constexpr double kGridWidth = 394;
constexpr double kGridTop = 52;
constexpr double kGridHeight = 254;
constexpr double kMaxCell = 70;
constexpr std::size_t kMaxLabels = 16;
constexpr std::size_t kMaxValueCells = 144;

// Rounds count / 16 up so that no more than 16 labels are drawn: 40 rows give 55 / 16 = 3, hence
// labels at 0, 3, up to 39, which is 14 of them.
std::size_t label_step(std::size_t count) {
    return std::max<std::size_t>(1, (count + kMaxLabels - 1) / kMaxLabels);
}

} // namespace

std::string cell_map(const std::vector<std::vector<double>> &rows, const std::vector<std::string> &row_labels,
                     const std::vector<std::string> &column_labels, std::string_view title) {
    std::string out;
    plot_title(out, title);
    const std::size_t R = rows.size();
    // The first row alone sets the column count used for scale and centring, so rows should be of
    // equal length; the drawing loop itself follows the length of each row.
    const std::size_t C = rows.empty() ? 0 : rows.front().size();
    const double inf = std::numeric_limits<double>::infinity();
    // Cells are the largest squares that fit both ways, at most 70. For 3 rows and 4 columns the
    // bounds are 84.7 and 98.5, so s is 70 and the grid starts at 110 + (394 - 280) / 2 = 167.
    // With no columns the infinite bound drops out of the minimum.
    double s = std::min(C == 0 ? inf : kGridWidth / static_cast<double>(C),
                        kGridHeight / static_cast<double>(std::max<std::size_t>(R, 1)));
    s = std::min(s, kMaxCell);
    // The scale is the largest finite magnitude. Leaving out infinities matters, since one of them
    // would push every other cell to the faintest shade.
    double m = 0;
    for (const auto &row : rows)
        for (double v : row)
            if (std::isfinite(v))
                m = std::max(m, std::fabs(v));
    const double x0 = kGridLeft + (kGridWidth - s * static_cast<double>(C)) / 2;
    // The value font follows the cell size between 8 and 14: a cell of 70 asks for 22.4 and gets
    // 14, one of 20 asks for 6.4 and gets 8. The label font g does the same between 8 and 12.
    const double f = std::min(14.0, std::max(8.0, 0.32 * s));
    const double g = std::max(8.0, std::min(12.0, 0.6 * s));
    // Numbers are written only up to 144 cells, such as 12 by 12; beyond that the shade alone
    // carries the value.
    const bool show_values = C * R <= kMaxValueCells;
    for (std::size_t r = 0; r < R; ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const double v = rows[r][c];
            const double x = x0 + static_cast<double>(c) * s;
            const double y = kGridTop + static_cast<double>(r) * s;
            // A cell that is not finite gets its own class and no number, and skipping ahead keeps
            // it out of the opacity formula.
            if (!std::isfinite(v)) {
                out += fmt::format(R"(<rect class="quvop-f" x="{}" y="{}" width="{}" height="{}"/>)",
                                   coord_text(x), coord_text(y), coord_text(s), coord_text(s));
                continue;
            }
            // Opacity runs from 0.12 at zero to 0.90 at the largest magnitude, with half of it at
            // 0.51. The test on m avoids 0 / 0 in a table of zeros. Sign shows through the class,
            // not the shade.
            const double opacity = m > 0 ? 0.12 + 0.78 * std::fabs(v) / m : 0.12;
            out += fmt::format(
                R"(<rect class="{}" x="{}" y="{}" width="{}" height="{}" fill-opacity="{:.2f}"/>)",
                v < 0 ? "quvop-hn" : "quvop-hp", coord_text(x), coord_text(y), coord_text(s - 1),
                coord_text(s - 1), opacity);
            if (show_values)
                out += fmt::format(
                    R"(<text class="quvop-ht" x="{}" y="{}" text-anchor="middle" font-size="{}">{}</text>)",
                    coord_text(x + s / 2), coord_text(y + s / 2 + 0.35 * f), shortest_text(f),
                    xml_escape(figure_number(v, 3)));
        }
    }
    const std::size_t rs = label_step(R);
    for (std::size_t i = 0; i < row_labels.size(); i += rs)
        out +=
            fmt::format(R"(<text class="quvop-lt" x="{}" y="{}" text-anchor="end" font-size="{}">{}</text>)",
                        coord_text(x0 - 5), coord_text(kGridTop + (static_cast<double>(i) + 0.5) * s + 4),
                        shortest_text(g), xml_escape(truncate_chars(row_labels[i], 10)));
    const std::size_t cs = label_step(C);
    // A column label may use the width of the columns it stands for, at 7.5 units a character.
    // With 19 columns and few rows, s is 20.7 and the step 2, so 41.5 / 7.5 gives 5 characters.
    // The bounds 2 and 8 are applied before the cast to an integer.
    const double fit = std::floor(s * static_cast<double>(cs) / 7.5);
    const std::size_t keep = fit >= 8 ? 8 : fit <= 2 ? 2 : static_cast<std::size_t>(fit);
    for (std::size_t j = 0; j < column_labels.size(); j += cs)
        out += fmt::format(
            R"(<text class="quvop-lt" x="{}" y="{}" text-anchor="middle" font-size="{}">{}</text>)",
            coord_text(x0 + (static_cast<double>(j) + 0.5) * s),
            coord_text(kGridTop + static_cast<double>(R) * s + 15), shortest_text(g),
            xml_escape(keep_tail(column_labels[j], keep)));
    return out;
}

std::string computed_title(std::string_view meaning) {
    std::string t = truncate_chars(meaning, 70);
    // The test ignores case and avoids a doubled article: "the mean speed" takes the "as computed"
    // form, while "mean speed" becomes "The computed mean speed".
    if (unicode::lower(t).starts_with("the "))
        return fmt::format("{}, as computed", capitalize_first(t));
    return fmt::format("The computed {}", decapitalize_first_word(t));
}

// Returns bars for the first output that qualifies and looks no further. The minimum applies
// twice, to the members of the record and then to those that are finite numbers.
std::optional<FigurePiece> record_bars(const FigureSubject &subject, std::size_t minimum) {
    constexpr std::size_t kMaxKeys = 30;
    for (const OutputItem &item : subject.outputs) {
        if (!item.value.is_object())
            continue;
        // An object with re and im is a complex number, which would otherwise pass as a record of
        // two values.
        if (item.value.find("re") && item.value.find("im"))
            continue;
        const auto &members = item.value.as_object();
        if (members.size() < minimum || members.size() > kMaxKeys)
            continue;
        std::vector<std::pair<std::string, double>> entries;
        for (const auto &member : members)
            if (auto v = finite_number(member.value))
                entries.emplace_back(member.key, *v);
        // The separate test for empty matters when minimum is 0, since a record without numbers
        // would then reach the chart.
        if (entries.size() < minimum || entries.empty())
            continue;
        std::vector<std::string> labels;
        BarSeries series{item.symbol, {}};
        std::string listed;
        for (const auto &[key, v] : entries) {
            // Only the chart labels are cut to 10 characters; the caption lists the full keys, so
            // long names remain readable there.
            labels.push_back(truncate_chars(key, 10));
            series.values.emplace_back(v);
            if (!listed.empty())
                listed += ", ";
            listed += fmt::format("{} {}", key, figure_number(v));
        }
        const std::string y_title = output_ref_label(subject.outputs, OutputRef{item.symbol, std::nullopt});
        const std::string bare = strip_parenthetical(y_title);
        FigurePiece piece;
        piece.body = bar_chart(labels, {series}, {}, "", y_title, subject.answer_label);
        piece.title = computed_title(bare);
        piece.caption = fmt::format("{} for your inputs: {}.", capitalize_first(bare), listed);
        return piece;
    }
    return std::nullopt;
}

std::optional<FigurePiece> matrix_figure(const FigureSubject &subject) {
    for (const OutputItem &item : subject.outputs) {
        // Edge lists are tables too, but a graph draws them.
        if (item.symbol.find("edge") != std::string::npos)
            continue;
        auto rows = matrix_from_json(item.value);
        // A single number is left out as no table. The product reads the first row, so
        // matrix_from_json has to return at least one row whenever it returns a table.
        if (!rows || rows->size() * rows->front().size() <= 1)
            continue;
        const std::size_t R = rows->size(), C = rows->front().size();
        std::vector<std::string> row_labels, column_labels;
        // Rows and columns count from 0, as the pack counts samples and coefficients.
        for (std::size_t i = 0; i < R; ++i)
            row_labels.push_back(std::to_string(i));
        for (std::size_t j = 0; j < C; ++j)
            column_labels.push_back(std::to_string(j));
        FigurePiece piece;
        piece.body = cell_map(*rows, row_labels, column_labels, subject.answer_label);
        // The text is cut to 60 characters before the size is added, so the dimensions survive a
        // long meaning. An empty meaning falls back to the symbol.
        piece.title = fmt::format(
            "{} ({} x {})",
            truncate_chars(computed_title(item.meaning.empty() ? item.symbol : item.meaning), 60), R, C);
        piece.caption =
            fmt::format("Each cell is one entry of {} for your inputs (row by row; shade by size and sign).",
                        item.symbol);
        return piece;
    }
    return std::nullopt;
}

} // namespace quvo
