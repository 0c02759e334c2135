// Builtins that consume a whole iterable: sum, fsum, zip, enumerate, sorted, min, max and list +=.
#pragma once

#include <quvo/runtime.hpp>

#include <functional>
#include <span>
#include <vector>

namespace quvo {

// "does item i go before item j" for sorting; may fail.
using IndexLess = std::function<PyResultOf<bool>(std::size_t, std::size_t)>;
// The stable sorted order of n items under a comparison that may fail: insertion sort for short
// inputs, merge sort otherwise. A failed comparison counts as not less and the sort runs to its end;
// the last failure met is then returned.
PyResultOf<std::vector<std::size_t>> stable_sort_order(std::size_t n, const IndexLess &less);

} // namespace quvo
