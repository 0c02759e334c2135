// Str operators and methods.
#include "py_ops.hpp"

namespace quvo {

namespace {

// The new body is handed straight to the Value made from it.
Value str_value(std::string text) {
    auto* body = new StrBody;
    body->text = std::move(text);
    return Value::from_body(ValueKind::Str, body);
}

}  // namespace

// Declines unless both operands are Str. The exact length is reserved first, so the two appends
// need no regrowth.
MaybePyResult str_concat(const Value& a, const Value& b) {
    if (!a.is(ValueKind::Str) || !b.is(ValueKind::Str)) return std::nullopt;
    std::string out;
    out.reserve(a.str().size() + b.str().size());
    out.append(a.str());
    out.append(b.str());
    return PyResult(str_value(std::move(out)));
}

// Takes text and count in either order; a count of zero or less gives an empty text.
MaybePyResult str_repeat(const Value& a, const Value& b) {
    const Value* text = nullptr;
    const Value* count = nullptr;
    if (a.is(ValueKind::Str) && b.is(ValueKind::Int)) text = &a, count = &b;
    else if (a.is(ValueKind::Int) && b.is(ValueKind::Str)) text = &b, count = &a;
    else return std::nullopt;
    const std::string_view s = text->str();
    const std::uint64_t n = count->as_int() > 0 ? static_cast<std::uint64_t>(count->as_int()) : 0;
    if (n == 0 || s.empty()) return PyResult(str_value({}));
    // The size check comes before n * s.size() is formed for the reservation; "ab" times 3 asks
    // for 6 bytes.
    if (auto ok = check_sequence_size(n, s.size()); !ok) return PyResult(fail(ok.error()));
    std::string out;
    out.reserve(n * s.size());
    for (std::uint64_t i = 0; i < n; ++i) out.append(s);
    return PyResult(str_value(std::move(out)));
}

}  // namespace quvo
