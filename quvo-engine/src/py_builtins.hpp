// Builtins that consume a whole iterable: sum, fsum, zip, enumerate, sorted, min, max and list +=.
#pragma once

#include <quvo/value.hpp>

#include <functional>
#include <span>
#include <vector>

namespace quvo {

// sum(iterable[, start]): exact integers first, then a compensated float phase or py_add.
PyResult py_sum(const Value &iterable, const Value *start = nullptr);
// math.fsum: the correctly rounded float sum.
PyResult py_fsum(const Value &iterable);
// zip(*args) as a List of Tuples, as long as the shortest argument.
PyResult py_zip(std::span<const Value> args);
// enumerate(iterable) as a List of (Int, item) Tuples from 0.
PyResult py_enumerate(const Value &iterable);
PyResult py_sorted(const Value &iterable, bool reverse);
PyResult py_sorted_by_key(const Value &iterable, const Value &key, bool reverse);
// min(...) / max(...): one iterable or two values.
PyResult py_min_max(std::span<const Value> args, bool want_max);
// list += iterable: extends a List in place by a List or Tuple; py_add otherwise.
PyResult py_list_iadd(const Value &left, const Value &right);

// "does item i go before item j" for sorting; may fail.
using IndexLess = std::function<PyResultOf<bool>(std::size_t, std::size_t)>;
// The stable sorted order of n items under a comparison that may fail: insertion sort for short
// inputs, merge sort otherwise. A failed comparison counts as not less and the sort runs to its end;
// the last failure met is then returned.
PyResultOf<std::vector<std::size_t>> stable_sort_order(std::size_t n, const IndexLess &less);

} // namespace quvo
