// Coerced inputs as runtime values, and runtime values as the JSON that answers carry.
#include "py_json.hpp"

#include "py_layers.hpp"
#include <quvo/runtime.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace quvo {

namespace {

// Non-finite floats have no JSON number; -0.0 is written as 0.0.
Json float_json(double x) {
    return json_float(x + 0.0);
}

Json bigint_json(const mpz_class &n) {
    auto text = fmt_bigint(n);
    if (!text)
        return Json::null();
    // Beyond the signed range but within the unsigned one the reader keeps the integer exact.
    if (n > 0 && mpz_sizeinbase(n.get_mpz_t(), 2) <= 64)
        return Json::number_text(std::move(*text));
    return json_float(mpz_to_f64_nearest(n));
}

Json to_json(const Value &v, int depth);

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
        std::string name = value_str(key);
        Json converted = to_json(value, depth + 1);
        // Two keys with one text: the first position, the later value.
        auto same = std::find_if(out.begin(), out.end(), [&](const JsonMember &m) { return m.key == name; });
        if (same != out.end()) {
            same->value = std::move(converted);
        } else {
            out.push_back({std::move(name), std::move(converted)});
        }
    }
    return Json::object(std::move(out));
}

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

// Built in a stack buffer: every output number passes through here.
Json json_float(double x) {
    if (!std::isfinite(x))
        return Json::null();
    char sci[40];
    const auto sci_end = std::to_chars(sci, sci + sizeof sci, x, std::chars_format::scientific).ptr;
    // "-1.2345e+03": shortest digits and their exponent
    char out[64];
    std::size_t n = 0;
    const char *p = sci;
    if (*p == '-') {
        out[n++] = '-';
        ++p;
    }
    char digits[40];
    int len = 0;
    for (; p < sci_end && *p != 'e'; ++p) {
        if (*p != '.')
            digits[len++] = *p;
    }
    const char *exp_text = p + 1;
    if (exp_text < sci_end && *exp_text == '+')
        ++exp_text;
    int exp10 = 0;
    std::from_chars(exp_text, sci_end, exp10);
    auto put = [&](const char *from, int count) {
        std::memcpy(out + n, from, static_cast<std::size_t>(count));
        n += static_cast<std::size_t>(count);
    };
    auto zeros = [&](int count) {
        std::memset(out + n, '0', static_cast<std::size_t>(count));
        n += static_cast<std::size_t>(count);
    };
    const int point = exp10 + 1; // digits before the decimal point
    if (point >= len && point <= 16) {
        put(digits, len);
        zeros(point - len);
        put(".0", 2);
    } else if (point > 0 && point <= 16) {
        put(digits, point);
        out[n++] = '.';
        put(digits + point, len - point);
    } else if (point > -5 && point <= 0) {
        put("0.", 2);
        zeros(-point);
        put(digits, len);
    } else {
        out[n++] = digits[0];
        if (len > 1) {
            out[n++] = '.';
            put(digits + 1, len - 1);
        }
        out[n++] = 'e';
        n = static_cast<std::size_t>(std::to_chars(out + n, out + sizeof out, point - 1).ptr - out);
    }
    return Json::number_text(std::string(out, n));
}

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
        for (const auto &row : std::get<std::vector<std::vector<double>>>(input.payload)) {
            rows.push_back(value_list_of_floats(row));
        }
        return value_list_new(std::move(rows));
    }
    case CoercedValue::Kind::Edges: {
        std::vector<Value> edges;
        for (const Edge &e : std::get<std::vector<Edge>>(input.payload)) {
            std::vector<Value> items{value_str_new(e.u), value_str_new(e.v)};
            if (e.weight)
                items.push_back(Value::floating(*e.weight));
            edges.push_back(value_tuple_new(std::move(items)));
        }
        return value_list_new(std::move(edges));
    }
    }
    return Value::none();
}

Json value_to_json(const Value &v) {
    return to_json(v, 0);
}

} // namespace quvo
