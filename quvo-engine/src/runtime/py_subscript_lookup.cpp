/*
 * Finds things by key or by membership: dict entries, match groups and the containment test. A
 * dict body is a vector of pairs searched from the front with py_eq, so a lookup takes time
 * proportional to its size and new keys go at the end. Reads hold a ReadBorrow, and the write path
 * searches first and then changes the body under a WriteBorrow.
 */
#include "py_subscript_lookup.hpp"
#include "py_ops.hpp"
#include <quvo/runtime.hpp>
#include <quvo/runtime.hpp>
#include "pyre.hpp"

#include <algorithm>

namespace quvo {

namespace {

// The position of the first pair whose key equals `key`, or the pair count.
std::size_t find_key(const std::vector<std::pair<Value, Value>> &pairs, const Value &key) {
    auto it =
        std::find_if(pairs.begin(), pairs.end(), [&](const auto &pair) { return py_eq(pair.first, key); });
    return static_cast<std::size_t>(it - pairs.begin());
}

} // namespace

PyResult dict_getitem(const Value &dict, const Value &key) {
    DictBody &body = dict.dict();
    ReadBorrow guard(body.borrow);
    std::size_t at = find_key(body.items, key);
    if (at == body.items.size())
        return fail(PyError::key(value_repr(key)));
    return value_clone(body.items[at].second);
}

PyResultOf<void> dict_setitem(const Value &dict, const Value &key, Value value) {
    DictBody &body = dict.dict();
    std::size_t at = 0;
    {
        // The search borrow must end before the write borrow begins; `at` stays correct because
        // nothing runs between the two.
        ReadBorrow guard(body.borrow);
        at = find_key(body.items, key);
    }
    WriteBorrow guard(body.borrow);
    if (at < body.items.size()) {
        std::swap(body.items[at].second,
                  value); // the stored key stays; the old value goes with `value`
    } else {
        body.items.emplace_back(value_clone(key), std::move(value));
    }
    return {};
}

PyResult match_getitem(const Value &match, const Value &key) {
    return match_group(match.body_as<MatchData>(), key);
}

PyResultOf<bool> py_contains(const Value &container, const Value &item) {
    switch (container.kind()) {
    case ValueKind::Str:
        if (!item.is(ValueKind::Str))
            return fail(PyError::type("a str is required"));
        // Comparing bytes is enough, since a match in valid UTF-8 starts on a code point boundary.
        // An empty item is found in every string.
        return container.str().find(item.str()) != std::string_view::npos;
    case ValueKind::Dict: {
        DictBody &body = container.dict();
        ReadBorrow guard(body.borrow);
        return find_key(body.items, item) < body.items.size();
    }
    default: {
        // Works on a copy, so py_eq runs without a borrow held on the container.
        auto items = py_to_vec(container);
        if (!items)
            return fail(items.error());
        return std::any_of(items->begin(), items->end(), [&](const Value &v) { return py_eq(v, item); });
    }
    }
}

} // namespace quvo
