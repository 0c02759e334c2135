// Coerced inputs as runtime values, and runtime values as the JSON that answers carry.
#include "py_json.hpp"

#include "py_layers.hpp"
#include <quvo/runtime.hpp>

#include <algorithm>
#include <cmath>

namespace quvo {

namespace {

// Non-finite floats have no JSON number; -0.0 is written as 0.0.
Json float_json(double x) {
    // Adding positive zero turns -0.0 into 0.0 and changes no other number, so no branch is
    // needed.
    return json_float(x + 0.0);
}

Json bigint_json(const mpz_class &n) {
    // Formatting comes first, so an integer that fmt_bigint refuses becomes null even where the
    // float path below would not use the text.
    auto text = fmt_bigint(n);
    if (!text)
        return Json::null();
    // Beyond the signed range but within the unsigned one the reader keeps the integer exact.
    if (n > 0 && mpz_sizeinbase(n.get_mpz_t(), 2) <= 64)
        return Json::number_text(std::move(*text));
    // Negative values and those over 64 bits land here and may lose digits: 2**64 - 1 has 64 bits
    // and stays exact, while 2**64 has 65 and becomes a double.
    return json_float(mpz_to_f64_nearest(n));
}

Json to_json(const Value &v, int depth);

// The caller holds the container's borrow, where it has one, throughout this recursion. A list
// holding itself is therefore borrowed again at each level until the depth limit stops it.
Json items_json(const std::vector<Value> &items, int depth) {
    Json::Array out;
    out.reserve(items.size());
    for (const Value &item : items)
        out.push_back(to_json(item, depth + 1));
    return Json::array(std::move(out));
}

Json dict_json(const DictBody &dict, int depth) {
    Json::Object out;
    for (const auto &[key, value] : dict.items) {
        // JSON member names are text, so distinct keys can meet: with 1 and then "1" as keys, both
        // become "1" and the result has one member.
        std::string name = value_str(key);
        Json converted = to_json(value, depth + 1);
        // Two keys with one text: the first position, the later value.
        auto same = std::find_if(out.begin(), out.end(), [&](const JsonMember &m) { return m.key == name; });
        if (same != out.end()) {
            same->value = std::move(converted);
        } else {
            // The name may be moved only now, since the search above compares against it by
            // reference.
            out.push_back({std::move(name), std::move(converted)});
        }
    }
    return Json::object(std::move(out));
}

// Depth is 0 at the root and grows by one per container. Values at exactly kMaxNestingDepth are
// still converted; anything deeper is null, plain numbers included.
Json to_json(const Value &v, int depth) {
    // A structure nested this deep (or holding itself) has no JSON form; it is cut off as null.
    if (depth > kMaxNestingDepth)
        return Json::null();
    switch (v.kind()) {
    case ValueKind::None:
        return Json::null();
    case ValueKind::Bool:
        return Json::boolean(v.as_bool());
    case ValueKind::Int:
        return Json::integer(v.as_int());
    case ValueKind::BigInt:
        return bigint_json(v.bigint().v);
    case ValueKind::Float:
        return float_json(v.as_float());
    case ValueKind::Complex:
        return Json::object({{"re", float_json(v.re())}, {"im", float_json(v.im())}});
    case ValueKind::Fraction:
        // A fraction is written as its nearest double, so 1/3 is rounded and cannot be recovered
        // exactly from the JSON.
        return float_json(mpq_to_f64_nearest(v.fraction().v));
    case ValueKind::Str:
        return Json::string(std::string(v.str()));
    case ValueKind::List: {
        ReadBorrow borrow(v.list().borrow);
        return items_json(v.list().items, depth);
    }
    case ValueKind::Set: {
        ReadBorrow borrow(v.set().borrow);
        return items_json(v.set().items, depth);
    }
    // Tuples become arrays just as lists and sets do, so the JSON does not tell the three apart.
    case ValueKind::Tuple:
        return items_json(v.tuple().items, depth);
    case ValueKind::Dict: {
        ReadBorrow borrow(v.dict().borrow);
        return dict_json(v.dict(), depth);
    }
    case ValueKind::Function:
    case ValueKind::Pattern:
    case ValueKind::Match:
        return Json::null();
    case ValueKind::Expr:
        // A constant expression is its number; one with free symbols does not evaluate.
        if (auto x = expr_evalf_f64(v))
            return float_json(*x);
        return Json::string(expr_to_string(v));
    case ValueKind::Poly:
        return Json::string(expr_to_string(v));
    case ValueKind::Mpf:
        return float_json(mpf_to_f64(v));
    }
    return Json::null();
}

} // namespace

// Hands x on as it is; the sign of a zero is dropped in float_json, not here.
Json json_float(double x) {
    return Json::float_number(x);
}

// The kind must match the alternative held in the payload, because std::get throws
// std::bad_variant_access on a mismatch.
Value value_from_input(const CoercedValue &input) {
    switch (input.kind()) {
    case CoercedValue::Kind::Number:
        return Value::floating(std::get<double>(input.payload));
    case CoercedValue::Kind::Integer:
        return Value::integer(std::get<std::int64_t>(input.payload));
    case CoercedValue::Kind::Text:
        return value_str_new(std::get<std::string>(input.payload));
    case CoercedValue::Kind::Boolean:
        return Value::boolean(std::get<bool>(input.payload));
    case CoercedValue::Kind::Vector:
        return value_list_of_floats(std::get<std::vector<double>>(input.payload));
    case CoercedValue::Kind::Matrix: {
        std::vector<Value> rows;
        // Each row becomes its own list with its own length; no rectangular shape is checked or
        // enforced.
        for (const auto &row : std::get<std::vector<std::vector<double>>>(input.payload)) {
            rows.push_back(value_list_of_floats(row));
        }
        return value_list_new(std::move(rows));
    }
    case CoercedValue::Kind::Edges: {
        std::vector<Value> edges;
        for (const Edge &e : std::get<std::vector<Edge>>(input.payload)) {
            // An edge becomes (u, v), or (u, v, weight) when a weight is present. No default
            // weight is filled in, so code reading edges must accept both lengths.
            std::vector<Value> items{value_str_new(e.u), value_str_new(e.v)};
            if (e.weight)
                items.push_back(Value::floating(*e.weight));
            edges.push_back(value_tuple_new(std::move(items)));
        }
        return value_list_new(std::move(edges));
    }
    }
    // Reached only for a kind outside the cases above.
    return Value::none();
}

Json value_to_json(const Value &v) {
    return to_json(v, 0);
}

} // namespace quvo
