// The & operator and the set operations behind & and -: order-preserving linear scans.
#include "py_ops.hpp"

namespace quvo {

namespace {

bool is_list_or_set(const Value &v) {
    return v.is(ValueKind::List) || v.is(ValueKind::Set);
}

bool contains(const std::vector<Value> &items, const Value &x) {
    for (const Value &v : items)
        if (py_eq(x, v))
            return true;
    return false;
}

} // namespace

// Keeps the first of each group of equal values, in input order: 2, 1, 2 gives 2, 1. Every value
// is tested against the results so far, so the time is quadratic when few values repeat.
std::vector<Value> dedupe_values(std::vector<Value> values) {
    std::vector<Value> out;
    out.reserve(values.size());
    for (Value &v : values)
        if (!contains(out, v))
            out.push_back(std::move(v));
    return out;
}

// An empty optional means that the operands are not both lists or sets, so the caller can try its
// other rules. A failed conversion is different: it comes back as a result that holds the error.
MaybePyResult set_binop(const Value &a, const Value &b, char op) {
    if (!is_list_or_set(a) || !is_list_or_set(b))
        return std::nullopt;
    auto left = py_to_vec(a);
    if (!left)
        return PyResult(fail(left.error()));
    auto right = py_to_vec(b);
    if (!right)
        return PyResult(fail(right.error()));
    // One flag serves both operations: [3, 1, 3] with {3} keeps 3, 3 for & and 1 for any other op,
    // before repeats are dropped.
    const bool keep_common = op == '&';
    std::vector<Value> kept;
    for (Value &x : *left)
        if (contains(*right, x) == keep_common)
            kept.push_back(std::move(x));
    return PyResult(value_set_new(dedupe_values(std::move(kept))));
}

PyResult py_bitand(const Value &a, const Value &b) {
    if (auto r = set_binop(a, b, '&'))
        return std::move(*r);
    // Only two Bools give a Bool; True & 3 goes on to the integer case and gives the Int 1.
    if (a.is(ValueKind::Bool) && b.is(ValueKind::Bool))
        return Value::boolean(a.as_bool() && b.as_bool());
    if (a.is(ValueKind::BigInt) || b.is(ValueKind::BigInt)) {
        auto x = bigint_operand(a);
        auto y = x ? bigint_operand(b) : std::nullopt;
        // GMP's and is two's complement of unbounded width, as Python's.
        if (x && y)
            return int_normalize(*x & *y);
    }
    const bool ia = a.is(ValueKind::Int) || a.is(ValueKind::Bool);
    const bool ib = b.is(ValueKind::Int) || b.is(ValueKind::Bool);
    if (ia && ib) {
        const std::int64_t x = a.is(ValueKind::Bool) ? a.as_bool() : a.as_int();
        const std::int64_t y = b.is(ValueKind::Bool) ? b.as_bool() : b.as_int();
        return Value::integer(x & y);
    }
    return fail(unsupported_operand("&"));
}

} // namespace quvo
