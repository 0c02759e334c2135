// Dict methods. Keys are found by a linear scan with py_eq, in insertion order.
#include "py_methods.hpp"
#include "py_ops.hpp"

namespace quvo {

namespace {

// Returns an index, not a reference, and ends its read borrow on return, so callers can then open
// a write borrow on the same body. The index holds only until pairs are erased or cleared.
std::optional<std::size_t> find_key(DictBody &body, const Value &key) {
    ReadBorrow read(body.borrow);
    for (std::size_t i = 0; i < body.items.size(); ++i)
        if (py_eq(body.items[i].first, key))
            return i;
    return std::nullopt;
}

// An existing key keeps its position and takes the new value; a new key is appended.
void store(DictBody &body, const Value &key, const Value &value) {
    // The lookup must finish before the write borrow opens, because find_key takes a read borrow
    // on the same body.
    const auto at = find_key(body, key);
    WriteBorrow write(body.borrow);
    if (at)
        body.items[*at].second = value;
    else
        body.items.emplace_back(key, value);
}

PyResult dict_get(DictBody &body, std::span<const Value> args) {
    auto key = method_arg(args, 0, "get");
    if (!key)
        return fail(key.error());
    if (const auto at = find_key(body, *key)) {
        ReadBorrow read(body.borrow);
        return body.items[*at].second;
    }
    // A missing key is no error here: the second argument is the answer if given, else None.
    return args.size() >= 2 ? args[1] : Value::none();
}

PyResult dict_pop(DictBody &body, std::span<const Value> args) {
    auto key = method_arg(args, 0, "pop");
    if (!key)
        return fail(key.error());
    const auto at = find_key(body, *key);
    if (!at) {
        // With a default, a missing key leaves the dict untouched and returns that default;
        // without one it is a key error carrying the key's repr.
        if (args.size() >= 2)
            return args[1];
        return fail(PyError::key(value_repr(*key)));
    }
    WriteBorrow write(body.borrow);
    // The value is moved out first because erase destroys its slot. Later pairs shift down one
    // place, so popping index 1 of 4 moves 2 and 3 to 1 and 2 and insertion order survives.
    Value out = std::move(body.items[*at].second);
    body.items.erase(body.items.begin() + static_cast<std::ptrdiff_t>(*at));
    return out;
}

PyResult dict_setdefault(DictBody &body, std::span<const Value> args) {
    auto key = method_arg(args, 0, "setdefault");
    if (!key)
        return fail(key.error());
    if (const auto at = find_key(body, *key)) {
        ReadBorrow read(body.borrow);
        return body.items[*at].second;
    }
    // The fallback is asked for only once the key is known to be absent, so a present key returns
    // its value without this argument being checked.
    auto fallback = method_arg(args, 1, "setdefault");
    if (!fallback)
        return fail(fallback.error());
    store(body, *key, *fallback);
    return *fallback;
}

PyResult dict_update(DictBody &body, std::span<const Value> args) {
    auto other = method_arg(args, 0, "update");
    if (!other)
        return fail(other.error());
    if (!other->is(ValueKind::Dict))
        return fail(PyError::unsupported("dict.update with a non-dict"));
    // The pairs are copied first: updating a dict with itself then leaves it as it was.
    std::vector<std::pair<Value, Value>> pairs;
    {
        // The inner block ends this borrow before store opens a write borrow, which matters when
        // both dicts are the same body.
        ReadBorrow read(other->dict().borrow);
        pairs = other->dict().items;
    }
    // Each pair costs a scan of the target. New keys are appended in the other dict's order.
    for (const auto &[k, v] : pairs)
        store(body, k, v);
    return Value::none();
}

// Builds a separate list, so later changes to the dict do not add or remove entries in it. Any
// name other than keys or values yields (key, value) tuples; the caller passes only the three
// names.
std::vector<Value> project(DictBody &body, std::string_view name) {
    ReadBorrow read(body.borrow);
    std::vector<Value> out;
    out.reserve(body.items.size());
    for (const auto &[k, v] : body.items) {
        if (name == "keys")
            out.push_back(k);
        else if (name == "values")
            out.push_back(v);
        else
            out.push_back(value_tuple_new({k, v}));
    }
    return out;
}

} // namespace

PyResult dict_call_method(const Value &dict, std::string_view name, std::span<const Value> args) {
    // The Value is const but its body is not: pop, setdefault, update and clear change the dict in
    // place.
    DictBody &body = dict.dict();
    if (name == "get")
        return dict_get(body, args);
    if (name == "pop")
        return dict_pop(body, args);
    if (name == "setdefault")
        return dict_setdefault(body, args);
    if (name == "update")
        return dict_update(body, args);
    if (name == "keys" || name == "values" || name == "items")
        return value_list_new(project(body, name));
    if (name == "copy") {
        ReadBorrow read(body.borrow);
        return value_dict_new(body.items);
    }
    if (name == "clear") {
        WriteBorrow write(body.borrow);
        body.items.clear();
        return Value::none();
    }
    return fail(unknown_method(ValueKind::Dict, name));
}

} // namespace quvo
