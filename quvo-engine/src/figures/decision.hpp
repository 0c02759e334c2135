// The map of a categorical output over a grid of two varied inputs (engine-internal).
#pragma once

#include "figures/sweep.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quvo {

// At most n values of the list, spread evenly, always with the first and the last.
std::vector<double> pick_evenly(const std::vector<double> &values, std::size_t n);
// The short text of the shade output among the items.
std::optional<std::string> category_text(const std::vector<OutputItem> &items,
                                         const std::optional<std::string> &shade_output);
std::optional<FigurePiece> decision_figure(SampleBudget &budget, const FigureSubject &subject,
                                           const SweepCandidate &a, const SweepCandidate &b);

} // namespace quvo
