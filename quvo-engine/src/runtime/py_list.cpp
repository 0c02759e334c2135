// List and Tuple operators and methods.
#include "py_methods.hpp"
#include "py_ops.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace quvo {

namespace {

// Clones of a List's (under a shared borrow) or a Tuple's elements.
std::vector<Value> seq_items(const Value &v) {
    // A Tuple carries no borrow here, so its elements are copied straight away. A List is read
    // under a shared borrow that ends once the copy is made, so callers work on their own vector
    // and hold no borrow on the source.
    if (v.is(ValueKind::Tuple))
        return v.tuple().items;
    ReadBorrow read(v.list().borrow);
    return v.list().items;
}

// Position of the first element equal to x in a snapshot.
std::optional<std::size_t> find_equal(const std::vector<Value> &items, const Value &x) {
    // Equality is py_eq, the runtime's own rule, and the scan stops at the first match, so a list
    // with duplicates reports the lowest position.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (py_eq(items[i], x))
            return i;
    return std::nullopt;
}

// index and count of lists and tuples, on a snapshot of the receiver.
PyResult seq_index_count(const Value &seq, std::string_view name, std::span<const Value> args) {
    // The argument is checked before the receiver is copied, so a call without one fails without
    // that cost. The comparisons then run on the copy, with no borrow of the receiver held by this
    // function.
    auto x = method_arg(args, 0, name);
    if (!x)
        return fail(x.error());
    auto items = py_to_vec(seq);
    if (!items)
        return fail(items.error());
    // count has to compare x with the whole snapshot and gives 0 when nothing matches, while index
    // stops at the first match and treats a miss as a Value error. For [1, 2, 1] and x = 1, count
    // gives 2 and index gives 0.
    if (name == "count") {
        std::int64_t n = 0;
        for (const Value &v : *items)
            n += py_eq(v, *x) ? 1 : 0;
        return Value::integer(n);
    }
    if (auto i = find_equal(*items, *x))
        return Value::integer(static_cast<std::int64_t>(*i));
    return fail(PyError::value(fmt::format("{} is not in list", value_repr(*x))));
}

// Searches the list in place under a shared borrow instead of copying it. The borrow ends on
// return, so the position holds only until the next change to the list, and a caller can take the
// exclusive borrow right after.
std::optional<std::size_t> live_find(ListBody &body, const Value &x) {
    ReadBorrow read(body.borrow);
    return find_equal(body.items, x);
}

std::size_t live_size(ListBody &body) {
    ReadBorrow read(body.borrow);
    return body.items.size();
}

// Serves both append and appendleft. The exclusive borrow comes before the argument check. Adding
// at the front shifts the elements already there, so appendleft costs time in proportion to the
// list's length.
PyResult list_push(ListBody &body, std::span<const Value> args, std::string_view name, bool front) {
    WriteBorrow write(body.borrow);
    if (args.empty())
        return fail(missing_argument(name));
    body.items.insert(front ? body.items.begin() : body.items.end(), args[0]);
    return Value::none();
}

// Failures come in a fixed order: a missing position, a position that does not convert to an
// integer, then a missing value. The list is changed only after all three checks.
PyResult list_insert(ListBody &body, std::span<const Value> args) {
    auto pos = method_arg(args, 0, "insert");
    if (!pos)
        return fail(pos.error());
    auto i = value_to_i64(*pos);
    if (!i)
        return fail(i.error());
    WriteBorrow write(body.borrow);
    if (args.size() < 2)
        return fail(missing_argument("insert"));
    const auto n = static_cast<std::int64_t>(body.items.size());
    // A negative position counts from the end, and the result is clamped to 0..n, so an insertion
    // has no out-of-range failure. With n = 3, -1 becomes 2, -5 becomes 0 and 10 becomes 3, which
    // is the end.
    const std::int64_t p = std::min(*i >= 0 ? *i : std::max(n + *i, std::int64_t{0}), n);
    body.items.insert(body.items.begin() + p, args[1]);
    return Value::none();
}

// Serves pop and popleft. An empty list fails with an index error before the argument is looked
// at, and popleft ignores its arguments. Without an index, pop takes the last element.
PyResult list_pop(ListBody &body, std::span<const Value> args, bool left) {
    const std::size_t n = live_size(body);
    if (n == 0)
        return fail(PyError::index());
    std::size_t j = left ? 0 : n - 1;
    if (!left && !args.empty()) {
        auto i = value_to_i64(args[0]);
        if (!i)
            return fail(i.error());
        // Unlike insert, pop does not clamp. With n = 3, -1 becomes 2 and -3 becomes 0, while -4
        // becomes -1 and fails the range check, as 3 does.
        const std::int64_t k = *i < 0 ? *i + static_cast<std::int64_t>(n) : *i;
        if (k < 0 || k >= static_cast<std::int64_t>(n))
            return fail(PyError::index());
        j = static_cast<std::size_t>(k);
    }
    WriteBorrow write(body.borrow);
    // The element is moved out before the erase, which would otherwise destroy it or overwrite it
    // with its neighbour.
    Value out = std::move(body.items[j]);
    body.items.erase(body.items.begin() + static_cast<std::ptrdiff_t>(j));
    return out;
}

// Takes out the first element equal to x and leaves later duplicates. Only a miss tells the two
// names apart: discard returns None, remove fails with a Value error.
PyResult list_remove(ListBody &body, std::span<const Value> args, std::string_view name) {
    auto x = method_arg(args, 0, name);
    if (!x)
        return fail(x.error());
    const auto at = live_find(body, *x);
    if (!at) {
        if (name == "discard")
            return Value::none();
        return fail(PyError::value("list.remove(x): x not in list"));
    }
    // The shared borrow inside live_find is over by now, so the exclusive one does not overlap it.
    // The position is still good because nothing in between changes the list.
    WriteBorrow write(body.borrow);
    body.items.erase(body.items.begin() + static_cast<std::ptrdiff_t>(*at));
    return Value::none();
}

PyResult list_extend(ListBody &body, std::span<const Value> args, std::string_view name, bool distinct) {
    auto arg = method_arg(args, 0, name);
    if (!arg)
        return fail(arg.error());
    // Copied before the exclusive borrow, so a list extended by itself doubles once.
    auto extra = py_to_vec(*arg);
    // An argument that cannot be turned into a vector fails here, before the first element is
    // added, so the list stays as it was.
    if (!extra)
        return fail(extra.error());
    // With distinct set, [1] updated by [2, 2, 1] becomes [1, 2]: the first 2 is pushed, the
    // second finds it, and 1 was there already. Each element costs a scan of the list, so a large
    // update grows with the product of both lengths.
    for (Value &v : *extra) {
        // update keeps the list free of duplicates, counting elements pushed earlier in this call.
        if (distinct && live_find(body, v))
            continue;
        // Taken anew for each element and released at the end of the iteration, because live_find
        // needs a shared borrow of the same list on the next round.
        WriteBorrow write(body.borrow);
        body.items.push_back(std::move(v));
    }
    return Value::none();
}

} // namespace

// One List body answers to the method names of lists, deques and sets, so update, add and discard
// work here by scanning for equal elements. The names are tried in turn, and one that matches none
// ends in unknown_method.
PyResult list_call_method(const Value &list, std::string_view name, std::span<const Value> args) {
    ListBody &body = list.list();
    if (name == "append")
        return list_push(body, args, name, false);
    if (name == "appendleft")
        return list_push(body, args, name, true);
    if (name == "insert")
        return list_insert(body, args);
    if (name == "extend")
        return list_extend(body, args, name, false);
    if (name == "update")
        return list_extend(body, args, name, true);
    if (name == "pop")
        return list_pop(body, args, false);
    if (name == "popleft")
        return list_pop(body, args, true);
    if (name == "remove" || name == "discard")
        return list_remove(body, args, name);
    if (name == "add") {
        auto x = method_arg(args, 0, name);
        if (!x)
            return fail(x.error());
        // add keeps the list free of duplicates by the same equality as update. The search
        // finishes its shared borrow before the exclusive one below is taken.
        if (live_find(body, *x))
            return Value::none();
        WriteBorrow write(body.borrow);
        body.items.push_back(std::move(*x));
        return Value::none();
    }
    if (name == "reverse" || name == "clear") {
        WriteBorrow write(body.borrow);
        if (name == "clear") {
            // The elements are swapped into a local vector, so body.items is already empty while
            // they are being destroyed. The swap also hands the old storage to that local, which
            // frees it at the end of this block.
            std::vector<Value> dropped;
            dropped.swap(body.items);
        } else {
            std::reverse(body.items.begin(), body.items.end());
        }
        return Value::none();
    }
    if (name == "copy") {
        // The borrow covers the copying of the vector. The new list has its own element vector, so
        // later pushes or removals on one do not show in the other.
        ReadBorrow read(body.borrow);
        return value_list_new(body.items);
    }
    if (name == "index" || name == "count")
        return seq_index_count(list, name, args);
    return fail(unknown_method(ValueKind::List, name));
}

PyResult tuple_call_method(const Value &tuple, std::string_view name, std::span<const Value> args) {
    if (name == "index" || name == "count")
        return seq_index_count(tuple, name, args);
    return fail(unknown_method(ValueKind::Tuple, name));
}

MaybePyResult seq_concat(const Value &a, const Value &b) {
    // Both sides must be of the same kind. A List with a Tuple is left as not mine, and arith then
    // reports an unsupported operand.
    const bool lists = a.is(ValueKind::List) && b.is(ValueKind::List);
    const bool tuples = a.is(ValueKind::Tuple) && b.is(ValueKind::Tuple);
    if (!lists && !tuples)
        return std::nullopt;
    // Each side is copied under its own short borrow, one after the other, so a + a works. Both
    // vectors belong to this function, which is why the tail's elements can be moved rather than
    // copied again.
    std::vector<Value> items = seq_items(a);
    std::vector<Value> tail = seq_items(b);
    items.insert(items.end(), std::make_move_iterator(tail.begin()), std::make_move_iterator(tail.end()));
    return PyResult(lists ? value_list_new(std::move(items)) : value_tuple_new(std::move(items)));
}

MaybePyResult list_repeat(const Value &a, const Value &b) {
    const Value *list = nullptr;
    const Value *count = nullptr;
    if (a.is(ValueKind::List) && b.is(ValueKind::Int))
        list = &a, count = &b;
    else if (a.is(ValueKind::Int) && b.is(ValueKind::List))
        list = &b, count = &a;
    else
        return std::nullopt;
    const std::vector<Value> items = seq_items(*list);
    // A negative count is treated as 0 and gives an empty list.
    const std::uint64_t n = count->as_int() > 0 ? static_cast<std::uint64_t>(count->as_int()) : 0;
    std::vector<Value> out;
    // An empty list skips the loop as well, otherwise a huge count would spin through it without
    // adding anything.
    if (n != 0 && !items.empty()) {
        std::uint64_t total = 0;
        // The element count is checked for wrap-around first and then against the byte bound, both
        // before reserve, so an oversized repeat fails with an overflow error instead of
        // attempting the allocation.
        if (__builtin_mul_overflow(n, items.size(), &total))
            return PyResult(fail(PyError::overflow()));
        if (auto ok = check_sequence_size(total, sizeof(Value)); !ok)
            return PyResult(fail(ok.error()));
        out.reserve(total);
        for (std::uint64_t i = 0; i < n; ++i)
            out.insert(out.end(), items.begin(), items.end());
    }
    return PyResult(value_list_new(std::move(out)));
}

} // namespace quvo
