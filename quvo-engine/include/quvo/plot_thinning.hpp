// Thinning a long series for drawing: a figure stays small and still shows every peak and its range.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace quvo {

// The indices, in order, of the values a drawing keeps: all of them when there are at most max_points
// (or max_points is below 4); otherwise the first and the last, and of each of max_points / 2 - 1 runs
// of neighbours its lowest and its highest value, with one NaN where the run has a gap.
std::vector<std::size_t> kept_indices(std::span<const double> values, std::size_t max_points);

} // namespace quvo
