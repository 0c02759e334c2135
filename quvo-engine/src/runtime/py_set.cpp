// Set methods: each works on a snapshot of the receiver and then applies its change to the live body.
#include "py_methods.hpp"
#include "py_ops.hpp"

namespace quvo {

namespace {

// Implements the set methods on a body that stores its elements in a plain vector, where
// membership is a linear search with py_eq. set_call_method sends add, remove and discard to
// set_single; for other names it converts the arguments to vectors, takes a snapshot and computes
// the result from these copies. The read borrow ends when the snapshot returns, so comparisons run
// with no borrow held, and a write borrow is taken only for the final change. New sets leave
// through set_value, in-place updates through replace_items.
std::vector<Value> snapshot(SetBody &body) {
    ReadBorrow read(body.borrow);
    return body.items;
}

bool contains(const std::vector<Value> &items, const Value &x) {
    for (const Value &v : items)
        if (py_eq(v, x))
            return true;
    return false;
}

// set_single uses this index, found in the snapshot, on the live items, so the body must not
// change between the two steps.
std::optional<std::size_t> position(const std::vector<Value> &items, const Value &x) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (py_eq(items[i], x))
            return i;
    return std::nullopt;
}

// The swap leaves the old elements in the parameter, which outlives the local borrow, so they are
// destroyed after the write borrow has ended.
void replace_items(SetBody &body, std::vector<Value> items) {
    WriteBorrow write(body.borrow);
    body.items.swap(items);
}

// add, remove and discard: one plain argument against the snapshot.
PyResult set_single(SetBody &body, std::string_view name, std::span<const Value> args) {
    auto x = method_arg(args, 0, name);
    if (!x)
        return fail(x.error());
    const std::vector<Value> s = snapshot(body);
    const auto at = position(s, *x);
    if (name == "add") {
        // An equal element already present stays as it is; the new one is not swapped in for it.
        if (!at) {
            WriteBorrow write(body.borrow);
            body.items.push_back(std::move(*x));
        }
        return Value::none();
    }
    // A missing element is silent for discard and a key error for remove, with the element's repr
    // as the message.
    if (!at) {
        if (name == "discard")
            return Value::none();
        return fail(PyError::key(value_repr(*x)));
    }
    WriteBorrow write(body.borrow);
    body.items.erase(body.items.begin() + static_cast<std::ptrdiff_t>(*at));
    return Value::none();
}

// The search runs on the growing result, so repeats within the arguments are dropped too: [1] with
// [2, 2] gives [1, 2].
std::vector<Value> set_union(std::vector<Value> r, const std::vector<std::vector<Value>> &others) {
    for (const auto &other : others)
        for (const Value &v : other)
            if (!contains(r, v))
                r.push_back(v);
    return r;
}

// Elements of s that are in every (keep_common) or in no (!keep_common) other vector.
std::vector<Value> set_filter(const std::vector<Value> &s, const std::vector<std::vector<Value>> &others,
                              bool keep_common) {
    std::vector<Value> r;
    for (const Value &v : s) {
        bool keep = true;
        for (const auto &other : others) {
            // One vector that disagrees is enough to drop the element. For s = [1, 2, 3] and
            // others [2, 3] and [3], keep_common leaves [3] and its opposite leaves [1]. With no
            // others, all of s is kept.
            if (contains(other, v) != keep_common) {
                keep = false;
                break;
            }
        }
        if (keep)
            r.push_back(v);
    }
    return r;
}

PyResult set_value(std::vector<Value> items) {
    return value_set_new(std::move(items));
}

// The methods that use one argument only; further arguments were converted and are ignored.
PyResult set_against_one(std::string_view name, const std::vector<Value> &s,
                         const std::vector<std::vector<Value>> &vecs, std::span<const Value> args) {
    if (vecs.empty())
        return fail(missing_argument(name));
    if (name == "symmetric_difference") {
        auto again = py_to_vec(args[0]);
        if (!again)
            return fail(again.error());
        // The second loop below tests only against s, so repeats in the argument must go first:
        // [1, 2] against [2, 3, 3] gives [1, 3].
        const std::vector<Value> o = dedupe_values(std::move(*again));
        std::vector<Value> r;
        for (const Value &v : s)
            if (!contains(o, v))
                r.push_back(v);
        for (const Value &v : o)
            if (!contains(s, v))
                r.push_back(v);
        return set_value(std::move(r));
    }
    if (name == "issubset") {
        for (const Value &v : s)
            if (!contains(vecs[0], v))
                return Value::boolean(false);
        return Value::boolean(true);
    }
    if (name == "issuperset") {
        auto again = py_to_vec(args[0]);
        if (!again)
            return fail(again.error());
        for (const Value &v : *again)
            if (!contains(s, v))
                return Value::boolean(false);
        return Value::boolean(true);
    }
    // Only isdisjoint gets this far, as the caller passes just four names and the other three have
    // returned.
    for (const Value &v : s)
        if (contains(vecs[0], v))
            return Value::boolean(false);
    return Value::boolean(true);
}

} // namespace

PyResult set_call_method(const Value &set, std::string_view name, std::span<const Value> args) {
    SetBody &body = set.set();
    // These three take the element itself, so their argument must not be expanded into a vector as
    // below.
    if (name == "add" || name == "remove" || name == "discard")
        return set_single(body, name, args);
    // Every other method converts its arguments first, so a bad argument is reported before a bad name.
    std::vector<std::vector<Value>> vecs;
    vecs.reserve(args.size());
    for (const Value &arg : args) {
        auto v = py_to_vec(arg);
        if (!v)
            return fail(v.error());
        vecs.push_back(std::move(*v));
    }
    std::vector<Value> s = snapshot(body);
    if (name == "pop") {
        if (s.empty())
            return fail(PyError::key("'pop from an empty set'"));
        WriteBorrow write(body.borrow);
        // The front element is moved out before the erase, which shifts the rest down over it: [3,
        // 1] gives 3 and leaves [1].
        Value out = std::move(body.items.front());
        body.items.erase(body.items.begin());
        return out;
    }
    if (name == "copy")
        return set_value(std::move(s));
    if (name == "clear") {
        replace_items(body, {});
        return Value::none();
    }
    if (name == "union")
        return set_value(set_union(std::move(s), vecs));
    if (name == "intersection")
        return set_value(set_filter(s, vecs, true));
    if (name == "difference")
        return set_value(set_filter(s, vecs, false));
    if (name == "update" || name == "intersection_update" || name == "difference_update") {
        // Only the chosen arm is evaluated, so the move in the first one does not empty s for the
        // filters. The result is complete before replace_items borrows the body.
        std::vector<Value> r = name == "update"                ? set_union(std::move(s), vecs)
                               : name == "intersection_update" ? set_filter(s, vecs, true)
                                                               : set_filter(s, vecs, false);
        replace_items(body, std::move(r));
        return Value::none();
    }
    if (name == "symmetric_difference" || name == "issubset" || name == "issuperset" || name == "isdisjoint")
        return set_against_one(name, s, vecs, args);
    return fail(unknown_method(ValueKind::Set, name));
}

} // namespace quvo
