// Finding the inputs worth varying: candidate lists, node filtering and probing at nearby values
// (engine-internal).
#pragma once

#include "figures/sweep.hpp"

#include <string>
#include <vector>

namespace quvo {

// False for a candidate whose value names a node of a graph input of type "number" or "vector".
bool candidate_is_sweepable(const std::vector<std::string> &node_names,
                            const std::vector<FigureInput> &inputs, const SweepCandidate &c);
// The whole numbers of a text (at most 2): byte spans of 1 to 6 digits that are not part of a decimal.
std::vector<std::pair<std::size_t, std::size_t>> whole_numbers_in_text(std::string_view text);
// Every candidate of the request's inputs, before the budget's cut: lists A, then B, then C.
std::vector<SweepCandidate> list_candidates(const FigureSubject &subject);
// The endpoint names of the first 200 edges of every edge-list input, each once.
std::vector<std::string> node_names(const FigureSubject &subject);
// The candidates the budget can pay for, probed and ordered by how strongly the answer responds.
std::vector<SweepCandidate> sweep_candidates(SampleBudget &budget, const FigureSubject &subject);

} // namespace quvo
