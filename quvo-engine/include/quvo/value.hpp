// The runtime's dynamically typed value with Python's semantics, its error type and result protocol.
#pragma once

#include <complex>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quvo {

// The 18 kinds; the ordinal is the tag, and dispatch tables follow this order.
enum class ValueKind : std::uint8_t {
    None,
    Bool,
    Int,
    BigInt,
    Float,
    Complex,
    Fraction,
    Str,
    List,
    Tuple,
    Dict,
    Set,
    Function,
    Pattern,
    Match,
    Expr,
    Poly,
    Mpf,
};

// Common header of every shared body: a plain, non-atomic holder count. Values never cross threads.
struct Body {
    std::uint64_t refs = 1;
    Body() = default;
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;
    virtual ~Body() = default;
};

struct BigIntBody;
struct FractionBody;
struct StrBody;
struct ListBody;
struct TupleBody;
struct DictBody;
struct SetBody;
struct FunctionBody;
struct CompiledPattern;  // the re module's compiled pattern
struct MatchData;        // the re module's match
struct ExprBody;         // the symbolic layer's expression
struct PolyBody;         // the symbolic layer's polynomial
struct MpfBody;          // the multiprecision layer's float

class Value {
public:
    Value() noexcept : kind_(ValueKind::None) { u_.words[0] = u_.words[1] = 0; }
    // The basics are inline: they sit on every arithmetic and container path.
    Value(const Value& other) noexcept : kind_(other.kind_) {
        copy_payload(other);
        if (is_heap() && ++u_.body->refs == 0) count_overflow();
    }
    Value(Value&& other) noexcept : kind_(other.kind_) {
        copy_payload(other);
        other.kind_ = ValueKind::None;
        other.u_.body = nullptr;
    }
    Value& operator=(const Value& other) noexcept {
        if (this != &other) {
            Value copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Value& operator=(Value&& other) noexcept {
        if (this != &other) {
            // Take the new payload before releasing the old one: `other` may live inside the body that the
            // release frees (v = std::move(v.list().items[0])).
            Value old(std::move(*this));
            kind_ = other.kind_;
            copy_payload(other);
            other.kind_ = ValueKind::None;
            other.u_.body = nullptr;
        }
        return *this;
    }
    ~Value() { release(); }

    static Value none() noexcept { return Value(); }
    static Value boolean(bool b) noexcept {
        Value v;
        v.kind_ = ValueKind::Bool;
        v.u_.b = b;
        return v;
    }
    static Value integer(std::int64_t i) noexcept {
        Value v;
        v.kind_ = ValueKind::Int;
        v.u_.i = i;
        return v;
    }
    static Value floating(double x) noexcept {
        Value v;
        v.kind_ = ValueKind::Float;
        v.u_.f = x;
        return v;
    }
    static Value complex(double re, double im) noexcept {
        Value v;
        v.kind_ = ValueKind::Complex;
        v.u_.c[0] = re;
        v.u_.c[1] = im;
        return v;
    }
    // Takes over one count of a freshly made body (refs == 1) of a heap kind.
    static Value from_body(ValueKind kind, Body* body) noexcept {
        Value v;
        v.kind_ = kind;
        v.u_.body = body;
        return v;
    }

    ValueKind kind() const noexcept { return kind_; }
    bool is(ValueKind k) const noexcept { return kind_ == k; }
    bool is_heap() const noexcept { return kind_ >= ValueKind::BigInt && kind_ != ValueKind::Float && kind_ != ValueKind::Complex; }

    // Inline payloads; call only on the matching kind.
    bool as_bool() const noexcept { return u_.b; }
    std::int64_t as_int() const noexcept { return u_.i; }
    double as_float() const noexcept { return u_.f; }
    double re() const noexcept { return u_.c[0]; }
    double im() const noexcept { return u_.c[1]; }

    // Shared payloads; call only on the matching kind.
    BigIntBody& bigint() const noexcept;
    FractionBody& fraction() const noexcept;
    StrBody& str_body() const noexcept;
    std::string_view str() const noexcept;
    ListBody& list() const noexcept;
    TupleBody& tuple() const noexcept;
    DictBody& dict() const noexcept;
    SetBody& set() const noexcept;
    FunctionBody& function() const noexcept;
    // Bodies of the layers' kinds (Pattern, Match, Expr, Poly, Mpf): v.body_as<MpfBody>().
    template <class B>
    B& body_as() const noexcept {
        return static_cast<B&>(*u_.body);
    }
    Body* body() const noexcept { return is_heap() ? u_.body : nullptr; }

    // Two holders of one body (identity of heap values).
    bool same_body(const Value& other) const noexcept { return is_heap() && kind_ == other.kind_ && u_.body == other.u_.body; }

private:
    // Word by word: a payload just stored as one double or pointer is read back from that store,
    // where one 16-byte load would have to wait until the store reached the cache.
    void copy_payload(const Value& other) noexcept {
        u_.words[0] = other.u_.words[0];
        u_.words[1] = other.u_.words[1];
    }
    void release() noexcept {
        if (is_heap() && --u_.body->refs == 0) free_body();
    }
    // The last holder is gone: frees the body (and, without deep recursion, what it held).
    void free_body() noexcept;
    [[noreturn]] static void count_overflow() noexcept;

    ValueKind kind_;
    union {
        bool b;
        std::int64_t i;
        double f;
        double c[2];
        Body* body;
        std::uint64_t words[2];  // the whole payload, for copies
    } u_;
};

enum class PyErrorKind : std::uint8_t { Value, ZeroDivision, Overflow, Type, Key, Index, Unsupported, Other };

// The runtime's error: a kind and, for five kinds, a message.
struct PyError {
    PyErrorKind kind = PyErrorKind::Other;
    std::string message;

    static PyError value(std::string msg) { return {PyErrorKind::Value, std::move(msg)}; }
    static PyError zero_division() { return {PyErrorKind::ZeroDivision, {}}; }
    static PyError overflow() { return {PyErrorKind::Overflow, {}}; }
    static PyError type(std::string msg) { return {PyErrorKind::Type, std::move(msg)}; }
    static PyError key(std::string msg) { return {PyErrorKind::Key, std::move(msg)}; }
    static PyError index() { return {PyErrorKind::Index, {}}; }
    static PyError unsupported(std::string msg) { return {PyErrorKind::Unsupported, std::move(msg)}; }
    static PyError other(std::string msg) { return {PyErrorKind::Other, std::move(msg)}; }

    bool has_message() const noexcept;
    // The debug form written into diagnostic lines: Type("a number is required"), Index, ...
    std::string debug_text(bool pretty = false) const;
    friend bool operator==(const PyError&, const PyError&) = default;
};

const char* error_kind_name(PyErrorKind kind) noexcept;

using PyResult = std::expected<Value, PyError>;
template <class T>
using PyResultOf = std::expected<T, PyError>;
// A layer that may decline answers this; empty means "not mine".
using MaybePyResult = std::optional<PyResult>;

inline std::unexpected<PyError> fail(PyError e) { return std::unexpected<PyError>(std::move(e)); }

// The callable held by a Function value.
using NativeFn = std::function<PyResult(std::span<const Value>)>;

// ---- Construction ----
Value value_clone(const Value& v) noexcept;
Value value_str_new(std::string_view text);
Value value_list_new(std::vector<Value> items);
Value value_tuple_new(std::vector<Value> items);
Value value_dict_new(std::vector<std::pair<Value, Value>> pairs);
Value value_set_new(std::vector<Value> distinct_items);
Value value_list_of_floats(std::span<const double> xs);
Value value_function_new(NativeFn fn);

// ---- Truthiness and machine conversions ----
bool py_truthy(const Value& v);
PyResultOf<std::int64_t> value_to_i64(const Value& v);
PyResultOf<double> value_to_f64(const Value& v);
std::optional<std::complex<double>> value_as_complex(const Value& v);

// ---- Iteration ----
// The iterator over a value: a live walker over a List body, or an owned vector consumed from the front.
class ValueIter {
public:
    explicit ValueIter(Value list);                // List walker
    explicit ValueIter(std::vector<Value> items);  // owned vector
    std::optional<Value> next();

private:
    Value list_;
    std::vector<Value> items_;
    std::size_t index_ = 0;
    bool walker_;
};

PyResultOf<std::vector<Value>> py_to_vec(const Value& v);
PyResultOf<ValueIter> py_iter(const Value& v);
std::optional<Value> value_iter_next(ValueIter& it);
// Next code point of UTF-8 text at `pos` as a one-character Str; advances `pos`.
std::optional<Value> str_char_next(std::string_view text, std::size_t& pos);

// ---- Per-thread work limit ----
PyResultOf<void> count_work_step();
// n steps at once, for work whose cost is known in advance (multiprecision calls); n = 0 counts nothing.
PyResultOf<void> count_work_steps(std::uint64_t n);
std::uint64_t work_steps() noexcept;
std::uint64_t work_limit() noexcept;
void set_work_limit(std::uint64_t limit) noexcept;
bool work_limit_hit() noexcept;
void clear_work_limit_hit() noexcept;

// ---- Text forms ----
std::string value_repr(const Value& v);
std::string value_str(const Value& v);
std::string fmt_i64(std::int64_t i);
std::string fmt_float_repr(double x);
std::string fmt_str_repr(std::string_view s);
std::string float_component_text(double x);
// A double with `sig` significant digits, printf %g style with trailing zeros removed.
std::string format_sig(double x, unsigned sig);

}  // namespace quvo
