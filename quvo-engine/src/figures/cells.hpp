// Shaded cell grids, titles of computed outputs and bars of record outputs (engine-internal).
#pragma once

#include "figures/frame.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quvo {

std::string cell_map(const std::vector<std::vector<double>> &rows, const std::vector<std::string> &row_labels,
                     const std::vector<std::string> &column_labels, std::string_view title);
std::string computed_title(std::string_view meaning);
std::optional<FigurePiece> record_bars(const FigureSubject &subject, std::size_t minimum);
// The first output holding a table of more than one number, as a cell map.
std::optional<FigurePiece> matrix_figure(const FigureSubject &subject);
// List outputs plotted against a strictly increasing one, or entry by entry.
std::optional<FigurePiece> series_figure(const FigureSubject &subject);
// The largest group of numeric outputs sharing a unit, as bars; none below min_group outputs.
std::optional<FigurePiece> unit_values_figure(const FigureSubject &subject, std::size_t min_group);

} // namespace quvo
