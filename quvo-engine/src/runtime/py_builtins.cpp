// Builtins over iterables. Each materialises its argument once with py_to_vec.
#include "py_builtins.hpp"

#include "py_ops.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>

namespace quvo {

namespace {

bool is_integer_kind(const Value &v) {
    return v.is(ValueKind::Bool) || v.is(ValueKind::Int) || v.is(ValueKind::BigInt);
}

bool is_float_phase_kind(const Value &v) {
    return is_integer_kind(v) || v.is(ValueKind::Float) || v.is(ValueKind::Mpf);
}

// Adds x to the running sum s, gathering the rounding error in c. Knuth's TwoSum finds the same exact
// error as Neumaier's compared form without asking which operand is larger (a coin toss on mixed-sign
// data); once the sum overflows both make c non-finite, and a non-finite c is then ignored.
inline void compensated_add(double &s, double &c, double x) {
    const double t = s + x;
    const double z = t - s;
    c += (s - (t - z)) + (x - z);
    s = t;
}

// The run of Floats from items[k]; returns the index after it. Kept out of line so that s and c stay
// in registers rather than in the caller's frame.
[[gnu::noinline]] std::size_t add_float_run(double &s_out, double &c_out, std::span<const Value> items,
                                            std::size_t k) {
    double s = s_out, c = c_out;
    for (; k < items.size() && items[k].is(ValueKind::Float); ++k)
        compensated_add(s, c, items[k].as_float());
    s_out = s;
    c_out = c;
    return k;
}

// Neumaier's compensated sum of the remaining items; counts no work steps.
PyResult compensated_sum(const Value &total, std::span<const Value> rest) {
    auto first = value_to_f64(total);
    if (!first)
        return fail(first.error());
    double s = *first, c = 0.0;
    for (std::size_t k = 0; k < rest.size();) {
        if (!rest[k].is(ValueKind::Float)) {
            auto x = value_to_f64(rest[k]);
            if (!x)
                return fail(x.error());
            compensated_add(s, c, *x);
            ++k;
            continue;
        }
        k = add_float_run(s, c, rest, k);
    }
    // An infinite or overflowed sum stays as it is, and a zero keeps its sign.
    if (std::isfinite(c) && c != 0.0)
        return Value::floating(s + c);
    return Value::floating(s);
}

// Adds machine ints and bools from items[i] on while the total stays a machine int and the work
// limit allows, counting one work step per item as py_add would; returns the first index not taken.
std::size_t add_small_ints(std::int64_t &acc, std::span<const Value> items, std::size_t i) {
    const std::uint64_t steps = work_steps(), limit = work_limit();
    const std::uint64_t allowance = limit > steps ? limit - steps : 0;
    const std::size_t end =
        i + static_cast<std::size_t>(std::min<std::uint64_t>(allowance, items.size() - i));
    std::size_t k = i;
    for (; k < end; ++k) {
        const Value &v = items[k];
        std::int64_t x;
        if (v.is(ValueKind::Int))
            x = v.as_int();
        else if (v.is(ValueKind::Bool))
            x = v.as_bool() ? 1 : 0;
        else
            break;
        std::int64_t next;
        if (__builtin_add_overflow(acc, x, &next))
            break;
        acc = next;
    }
    (void)count_work_steps(k - i); // within the allowance: cannot fail
    return k;
}

constexpr std::size_t kInsertionSortMax = 20;

// A failed comparison counts as not less and is kept in `failure`, replacing an earlier one; the
// sort still runs to its end, so the failure reported is the last one met.
bool less_or_record(const IndexLess &less, std::size_t i, std::size_t j, std::optional<PyError> &failure) {
    auto lt = less(i, j);
    if (lt)
        return *lt;
    failure = std::move(lt.error());
    return false;
}

void insertion_sort(std::vector<std::size_t> &order, const IndexLess &less, std::optional<PyError> &failure) {
    for (std::size_t i = 1; i < order.size(); ++i) {
        const std::size_t cur = order[i];
        std::size_t j = i;
        while (j > 0 && less_or_record(less, cur, order[j - 1], failure)) {
            order[j] = order[j - 1];
            --j;
        }
        order[j] = cur;
    }
}

// Bottom-up merge sort; taking from the left run on ties keeps it stable.
void merge_sort(std::vector<std::size_t> &order, const IndexLess &less, std::optional<PyError> &failure) {
    const std::size_t n = order.size();
    std::vector<std::size_t> buffer(n);
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            std::size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi)
                buffer[k++] = less_or_record(less, order[j], order[i], failure) ? order[j++] : order[i++];
            while (i < mid)
                buffer[k++] = order[i++];
            while (j < hi)
                buffer[k++] = order[j++];
        }
        order.swap(buffer);
    }
}

bool cmp_is_less(const PyResultOf<std::weak_ordering> &c) {
    return *c == std::weak_ordering::less;
}

} // namespace

PyResultOf<std::vector<std::size_t>> stable_sort_order(std::size_t n, const IndexLess &less) {
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::optional<PyError> failure;
    if (n <= kInsertionSortMax)
        insertion_sort(order, less, failure);
    else
        merge_sort(order, less, failure);
    if (failure)
        return fail(std::move(*failure));
    return order;
}

PyResult py_sum(const Value &iterable, const Value *start) {
    Value total = start ? *start : Value::integer(0);
    // A List or Tuple is read in place; anything else is materialised once.
    std::optional<ReadBorrow> borrow;
    std::vector<Value> owned;
    std::span<const Value> items;
    if (iterable.is(ValueKind::List)) {
        borrow.emplace(iterable.list().borrow);
        items = iterable.list().items;
    } else if (iterable.is(ValueKind::Tuple)) {
        items = iterable.tuple().items;
    } else {
        auto all = py_to_vec(iterable);
        if (!all)
            return fail(all.error());
        owned = std::move(*all);
        items = owned;
    }
    std::size_t i = 0;
    while (i < items.size()) {
        const bool exact = total.is(ValueKind::Int) || total.is(ValueKind::BigInt);
        if (!exact || !is_integer_kind(items[i]))
            break;
        if (total.is(ValueKind::Int)) {
            std::int64_t acc = total.as_int();
            const std::size_t taken = add_small_ints(acc, items, i);
            if (taken > i) {
                total = Value::integer(acc);
                i = taken;
                continue;
            }
        }
        auto next = py_add(total, items[i]);
        if (!next)
            return next;
        total = std::move(*next);
        ++i;
    }
    if (i == items.size())
        return total;
    const std::span<const Value> rest = items.subspan(i);
    bool all_float = is_float_phase_kind(total);
    for (const Value &v : rest)
        all_float = all_float && is_float_phase_kind(v);
    if (all_float)
        return compensated_sum(total, rest);
    // The general phase may reach the outside layers: it works on its own copy, unborrowed.
    const std::vector<Value> tail(rest.begin(), rest.end());
    borrow.reset();
    for (const Value &v : tail) {
        auto next = py_add(total, v);
        if (!next)
            return next;
        total = std::move(*next);
    }
    return total;
}

PyResult py_fsum(const Value &iterable) {
    auto items = py_to_vec(iterable);
    if (!items)
        return fail(items.error());
    std::vector<double> partials;
    // Infinities and NaN bypass the partials: their plain sum is the answer (inf - inf is NaN).
    double special = 0.0;
    bool have_special = false;
    for (const Value &item : *items) {
        auto converted = value_to_f64(item);
        if (!converted)
            return fail(converted.error());
        double x = *converted;
        if (!std::isfinite(x)) {
            special += x;
            have_special = true;
            continue;
        }
        std::size_t kept = 0;
        for (double y : partials) {
            if (std::fabs(x) < std::fabs(y))
                std::swap(x, y);
            const double hi = x + y;
            const double lo = y - (hi - x);
            if (lo != 0.0)
                partials[kept++] = lo;
            x = hi;
        }
        // Finite items whose partial sum leaves the double range have no float sum.
        if (!std::isfinite(x))
            return fail(PyError::overflow());
        partials.resize(kept);
        if (x != 0.0)
            partials.push_back(x);
    }
    if (have_special)
        return Value::floating(special);
    if (partials.empty())
        return Value::floating(0.0);
    std::size_t n = partials.size();
    double hi = partials[--n], lo = 0.0;
    while (n > 0) {
        const double x = hi, y = partials[--n];
        hi = x + y;
        lo = y - (hi - x);
        if (lo != 0.0)
            break;
    }
    // Round half-way cases correctly: the rest below pushes lo's half past the tie.
    if (n > 0 && ((lo < 0.0 && partials[n - 1] < 0.0) || (lo > 0.0 && partials[n - 1] > 0.0))) {
        const double y = lo * 2.0, x = hi + y;
        if (y == x - hi)
            hi = x;
    }
    return Value::floating(hi);
}

PyResult py_zip(std::span<const Value> args) {
    std::vector<std::vector<Value>> columns;
    columns.reserve(args.size());
    std::size_t n = args.empty() ? 0 : SIZE_MAX;
    for (const Value &arg : args) {
        auto items = py_to_vec(arg);
        if (!items)
            return fail(items.error());
        n = std::min(n, items->size());
        columns.push_back(std::move(*items));
    }
    std::vector<Value> rows;
    rows.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::vector<Value> row;
        row.reserve(columns.size());
        for (auto &column : columns)
            row.push_back(std::move(column[i]));
        rows.push_back(value_tuple_new(std::move(row)));
    }
    return value_list_new(std::move(rows));
}

PyResult py_enumerate(const Value &iterable) {
    auto items = py_to_vec(iterable);
    if (!items)
        return fail(items.error());
    std::vector<Value> rows;
    rows.reserve(items->size());
    for (std::size_t i = 0; i < items->size(); ++i)
        rows.push_back(
            value_tuple_new({Value::integer(static_cast<std::int64_t>(i)), std::move((*items)[i])}));
    return value_list_new(std::move(rows));
}

PyResult py_sorted(const Value &iterable, bool reverse) {
    auto items = py_to_vec(iterable);
    if (!items)
        return fail(items.error());
    const std::vector<Value> &v = *items;
    auto order = stable_sort_order(v.size(), [&](std::size_t i, std::size_t j) -> PyResultOf<bool> {
        auto c = py_cmp(v[i], v[j]);
        if (!c)
            return fail(c.error());
        return cmp_is_less(c);
    });
    if (!order)
        return fail(order.error());
    std::vector<Value> out;
    out.reserve(v.size());
    for (std::size_t i : *order)
        out.push_back(v[i]);
    // Reversed after sorting, so equal items come out in the reverse of their input order.
    if (reverse)
        std::reverse(out.begin(), out.end());
    return value_list_new(std::move(out));
}

PyResult py_sorted_by_key(const Value &iterable, const Value &key, bool reverse) {
    auto items = py_to_vec(iterable);
    if (!items)
        return fail(items.error());
    std::vector<Value> keys;
    keys.reserve(items->size());
    for (const Value &item : *items) {
        if (!key.is(ValueKind::Function))
            return fail(PyError::type("object is not callable"));
        auto k = key.function().fn(std::span<const Value>(&item, 1));
        if (!k)
            return k;
        keys.push_back(std::move(*k));
    }
    // With reverse the comparison itself is inverted, so equal keys keep their input order.
    const auto wanted = reverse ? std::weak_ordering::greater : std::weak_ordering::less;
    auto order = stable_sort_order(keys.size(), [&](std::size_t i, std::size_t j) -> PyResultOf<bool> {
        auto c = py_cmp(keys[i], keys[j]);
        if (!c)
            return fail(c.error());
        return *c == wanted;
    });
    if (!order)
        return fail(order.error());
    std::vector<Value> out;
    out.reserve(items->size());
    for (std::size_t i : *order)
        out.push_back((*items)[i]);
    return value_list_new(std::move(out));
}

PyResult py_min_max(std::span<const Value> args, bool want_max) {
    std::vector<Value> items;
    if (args.size() == 1) {
        auto v = py_to_vec(args[0]);
        if (!v)
            return fail(v.error());
        items = std::move(*v);
    } else {
        items.assign(args.begin(), args.end());
    }
    // The same text for max, as the runtime words it.
    if (items.empty())
        return fail(PyError::value("min() arg is an empty sequence"));
    std::size_t best = 0;
    for (std::size_t i = 1; i < items.size(); ++i) {
        auto better = want_max ? py_lt(items[best], items[i]) : py_lt(items[i], items[best]);
        if (!better)
            return fail(better.error());
        if (*better)
            best = i;
    }
    return items[best];
}

PyResult py_list_iadd(const Value &left, const Value &right) {
    if (left.is(ValueKind::List) && (right.is(ValueKind::List) || right.is(ValueKind::Tuple))) {
        // Copy first: a list extended by itself doubles once, and no borrow is held while writing.
        auto extra = py_to_vec(right);
        if (!extra)
            return fail(extra.error());
        ListBody &body = left.list();
        WriteBorrow write(body.borrow);
        body.items.insert(body.items.end(), std::make_move_iterator(extra->begin()),
                          std::make_move_iterator(extra->end()));
        return left;
    }
    return py_add(left, right);
}

} // namespace quvo
