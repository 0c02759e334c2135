// List and Tuple operators and methods.
#include "py_ops.hpp"

namespace quvo {

namespace {

// Clones of a List's (under a shared borrow) or a Tuple's elements.
std::vector<Value> seq_items(const Value& v) {
    if (v.is(ValueKind::Tuple)) return v.tuple().items;
    // The borrow lasts until the copy has been made, and is released on return.
    ReadBorrow read(v.list().borrow);
    return v.list().items;
}

}  // namespace

// Joins two Lists or two Tuples and declines a mixed pair. Both operands are copied first, so
// joining a List to itself works and neither operand changes.
MaybePyResult seq_concat(const Value& a, const Value& b) {
    const bool lists = a.is(ValueKind::List) && b.is(ValueKind::List);
    const bool tuples = a.is(ValueKind::Tuple) && b.is(ValueKind::Tuple);
    if (!lists && !tuples) return std::nullopt;
    std::vector<Value> items = seq_items(a);
    std::vector<Value> tail = seq_items(b);
    // The tail is a private copy, so its elements can be moved out.
    items.insert(items.end(), std::make_move_iterator(tail.begin()), std::make_move_iterator(tail.end()));
    return PyResult(lists ? value_list_new(std::move(items)) : value_tuple_new(std::move(items)));
}

// Accepts the List and the Int in either order and declines other pairs, Tuples included.
MaybePyResult list_repeat(const Value& a, const Value& b) {
    const Value* list = nullptr;
    const Value* count = nullptr;
    if (a.is(ValueKind::List) && b.is(ValueKind::Int)) list = &a, count = &b;
    else if (a.is(ValueKind::Int) && b.is(ValueKind::List)) list = &b, count = &a;
    else return std::nullopt;
    const std::vector<Value> items = seq_items(*list);
    // A negative count acts as zero and gives an empty List.
    const std::uint64_t n = count->as_int() > 0 ? static_cast<std::uint64_t>(count->as_int()) : 0;
    std::vector<Value> out;
    if (n != 0 && !items.empty()) {
        std::uint64_t total = 0;
        // The product must be known not to wrap before its size is checked and reserved.
        if (__builtin_mul_overflow(n, items.size(), &total)) return PyResult(fail(PyError::overflow()));
        if (auto ok = check_sequence_size(total, sizeof(Value)); !ok) return PyResult(fail(ok.error()));
        out.reserve(total);
        for (std::uint64_t i = 0; i < n; ++i) out.insert(out.end(), items.begin(), items.end());
    }
    return PyResult(value_list_new(std::move(out)));
}

}  // namespace quvo
