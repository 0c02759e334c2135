/*
 * Carries out indexing, item assignment, slicing, length, real and imaginary parts and calls by
 * switching on the kind of the runtime value. Sequence subscripts first turn the key into a
 * checked position with index_position and then copy the element out or swap a new one in; dict
 * and match subscripts go to the lookup helpers. Strings are UTF-8 bytes but are measured, indexed
 * and sliced by code point. Lists, sets and dicts are read under a ReadBorrow, and failures come
 * back as error results.
 */
#include <quvo/runtime.hpp>

#include "py_subscript_lookup.hpp"
#include <quvo/runtime.hpp>

#include <algorithm>

namespace quvo {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx: in "é" (C3 A9) the byte A9 masks to 0x80 and
// matches, while the lead byte C3 masks to 0xC0 and does not.
bool is_continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Counts the bytes that start a code point, so the cost grows with the byte length; the two bytes
// of "é" count as 1.
std::size_t code_point_len(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !is_continuation(c); }));
}

// Byte range of the code point with the given index (which must exist).
std::string_view code_point_at(std::string_view text, std::size_t index) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (is_continuation(text[i]))
            continue;
        // The comparison uses the number of code points seen before this one, so index 0 matches
        // the first start byte.
        if (seen++ == index) {
            std::size_t end = i + 1;
            while (end < text.size() && is_continuation(text[end]))
                ++end;
            return text.substr(i, end - i);
        }
    }
    // Reached only if the text has too few code points, which py_getitem rules out through
    // index_position.
    return {};
}

} // namespace

PyResultOf<std::size_t> index_position(const Value &key, std::size_t len) {
    std::int64_t i = 0;
    switch (key.kind()) {
    case ValueKind::Bool:
        i = key.as_bool() ? 1 : 0;
        break;
    case ValueKind::Int:
        i = key.as_int();
        break;
    case ValueKind::BigInt:
        return fail(PyError::unsupported("an integer beyond 64 bits"));
    default:
        return fail(PyError::type("an integer is required"));
    }
    auto n = static_cast<std::int64_t>(len);
    // The length is added once: with len 5, key -2 becomes 3, while -6 becomes -1 and fails the
    // check below. The sum cannot overflow because the two signs differ. With len 0 every key
    // fails.
    if (i < 0)
        i += n;
    if (i < 0 || i >= n)
        return fail(PyError::index());
    return static_cast<std::size_t>(i);
}

PyResult py_getitem(const Value &container, const Value &key) {
    switch (container.kind()) {
    case ValueKind::Str: {
        std::string_view text = container.str();
        auto pos = index_position(key, code_point_len(text));
        if (!pos)
            return fail(pos.error());
        return value_str_new(code_point_at(text, *pos));
    }
    case ValueKind::List: {
        ListBody &body = container.list();
        // The borrow lasts until the element has been cloned, so the checked position still fits
        // the list when it is used.
        ReadBorrow guard(body.borrow);
        auto pos = index_position(key, body.items.size());
        if (!pos)
            return fail(pos.error());
        return value_clone(body.items[*pos]);
    }
    case ValueKind::Tuple: {
        const auto &items = container.tuple().items;
        auto pos = index_position(key, items.size());
        if (!pos)
            return fail(pos.error());
        return value_clone(items[*pos]);
    }
    case ValueKind::Dict:
        return dict_getitem(container, key);
    case ValueKind::Match:
        return match_getitem(container, key);
    default:
        return fail(PyError::type("object is not subscriptable"));
    }
}

PyResultOf<void> py_setitem(const Value &container, const Value &key, Value value) {
    switch (container.kind()) {
    case ValueKind::List: {
        ListBody &body = container.list();
        // The size is read under a short borrow of its own, which must end before the write borrow
        // below starts; holding both on one list would be a borrow conflict.
        std::size_t size = 0;
        {
            ReadBorrow guard(body.borrow);
            size = body.items.size();
        }
        auto pos = index_position(key, size);
        if (!pos)
            return fail(pos.error());
        {
            WriteBorrow guard(body.borrow);
            // A plain assignment would release the old element under the write borrow, and freeing
            // its body can release further values in turn.
            std::swap(body.items[*pos], value);
        }
        return {}; // the old element goes with `value`, outside the borrow
    }
    case ValueKind::Dict:
        return dict_setitem(container, key, std::move(value));
    default:
        return fail(PyError::type("object does not support item assignment"));
    }
}

// Expands the sequence into a vector, collects the chosen positions in `picked` and builds the
// result from them: a Str from a Str, a Tuple from a Tuple and a List from everything else
// py_to_vec accepts.
PyResult py_slice(const Value &sequence, std::optional<std::int64_t> start, std::optional<std::int64_t> stop,
                  std::optional<std::int64_t> step) {
    auto items = py_to_vec(sequence);
    if (!items)
        return fail(items.error());
    if (step && *step == 0)
        return fail(PyError::value("slice step cannot be zero"));
    auto n = static_cast<std::int64_t>(items->size());
    // Bounds still negative after this are clamped later: with n = 5, start -9 becomes -4 and then
    // 0 for a forward step.
    if (start && *start < 0)
        *start += n;
    if (stop && *stop < 0)
        *stop += n;

    std::vector<std::size_t> picked;
    std::int64_t s = step.value_or(1);
    if (s > 0) {
        // Out-of-range bounds shorten the slice and are no error. With n = 5, start 1 and step 2,
        // lo = 1 and hi = 5, so positions 1 and 3 are picked.
        std::int64_t lo = std::clamp<std::int64_t>(start.value_or(0), 0, n);
        std::int64_t hi = std::clamp<std::int64_t>(stop.value_or(n), 0, n);
        // Offsets stay below hi - lo, so a huge step cannot overflow.
        auto us = static_cast<std::uint64_t>(s);
        for (auto off = std::uint64_t{0}; lo + static_cast<std::int64_t>(off) < hi; off += us) {
            picked.push_back(static_cast<std::size_t>(lo + static_cast<std::int64_t>(off)));
            // Leaves before the addition once a single step covers the remaining distance, so
            // `off` cannot wrap.
            if (static_cast<std::uint64_t>(hi - lo) - off <= us)
                break;
        }
    } else {
        // Backward bounds are clamped to -1..n-1, where -1 means just before the first element. An
        // empty sequence gives first = last = -1 and picks nothing.
        std::int64_t first = (!start || *start > n - 1) ? n - 1 : std::max<std::int64_t>(*start, -1);
        std::int64_t last = !stop ? -1 : std::min<std::int64_t>(std::max<std::int64_t>(*stop, -1), n - 1);
        // Negating INT64_MIN is undefined; the step's magnitude is taken as unsigned.
        std::uint64_t us = std::uint64_t{0} - static_cast<std::uint64_t>(s);
        // With n = 5, no bounds and step -2, first = 4, last = -1 and span = 5, so offsets 0, 2
        // and 4 pick positions 4, 2 and 0.
        if (first > last) {
            auto span = static_cast<std::uint64_t>(first - last); // positions first .. last + 1
            for (std::uint64_t off = 0; off < span; off += us) {
                picked.push_back(static_cast<std::size_t>(first - static_cast<std::int64_t>(off)));
                if (span - off <= us)
                    break;
            }
        }
    }

    if (sequence.is(ValueKind::Str)) {
        std::string text;
        for (std::size_t i : picked)
            text += (*items)[i].str();
        return value_str_new(text);
    }
    std::vector<Value> out;
    out.reserve(picked.size());
    // Moving is possible because `items` is this function's own copy and a non-zero step picks no
    // position twice.
    for (std::size_t i : picked)
        out.push_back(std::move((*items)[i]));
    if (sequence.is(ValueKind::Tuple))
        return value_tuple_new(std::move(out));
    return value_list_new(std::move(out));
}

PyResult py_len(const Value &x) {
    std::size_t n = 0;
    switch (x.kind()) {
    case ValueKind::Str:
        n = code_point_len(x.str());
        break;
    case ValueKind::List: {
        ReadBorrow guard(x.list().borrow);
        n = x.list().items.size();
        break;
    }
    case ValueKind::Tuple:
        n = x.tuple().items.size();
        break;
    case ValueKind::Set: {
        ReadBorrow guard(x.set().borrow);
        n = x.set().items.size();
        break;
    }
    case ValueKind::Dict: {
        ReadBorrow guard(x.dict().borrow);
        n = x.dict().items.size();
        break;
    }
    default:
        return fail(PyError::type("object has no len()"));
    }
    return Value::integer(static_cast<std::int64_t>(n));
}

PyResult py_real(const Value &x) {
    switch (x.kind()) {
    case ValueKind::Bool:
        return Value::integer(x.as_bool() ? 1 : 0);
    case ValueKind::Int:
    case ValueKind::BigInt:
    case ValueKind::Float:
        return value_clone(x);
    case ValueKind::Complex:
        return Value::floating(x.re());
    default:
        return fail(PyError::type("object has no attribute 'real'"));
    }
}

// The zero follows the kind of the input: an integer 0 for integers and 0.0 for floats.
PyResult py_imag(const Value &x) {
    switch (x.kind()) {
    case ValueKind::Bool:
    case ValueKind::Int:
    case ValueKind::BigInt:
        return Value::integer(0);
    case ValueKind::Float:
        return Value::floating(0.0);
    case ValueKind::Complex:
        return Value::floating(x.im());
    default:
        return fail(PyError::type("object has no attribute 'imag'"));
    }
}

PyResult py_call(const Value &f, std::span<const Value> args) {
    if (!f.is(ValueKind::Function))
        return fail(PyError::type("object is not callable"));
    // Hold the function while it runs: the call may drop the caller's last other holder.
    Value keep = value_clone(f);
    return keep.function().fn(args);
}

} // namespace quvo
