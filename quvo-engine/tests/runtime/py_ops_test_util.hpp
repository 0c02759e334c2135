// Short builders of runtime values and one text form of a result, shared by the operator tests.
#pragma once

#include "runtime/py_methods.hpp"
#include "runtime/py_ops.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

namespace quvo::test {

inline Value None() {
    return Value::none();
}
inline Value B(bool b) {
    return Value::boolean(b);
}
inline Value I(std::int64_t i) {
    return Value::integer(i);
}
// Takes decimal digits, so that a test can write integers wider than a C++ literal allows.
// int_normalize() settles the kind, so 9223372036854775808 becomes a BigInt.
inline Value Big(const char *digits) {
    return int_normalize(mpz_class(digits));
}
inline Value F(double x) {
    return Value::floating(x);
}
inline Value C(double re, double im) {
    return Value::complex(re, im);
}
// mpq_class stores n and d as given without reducing them, so Q(4, 2) passes on 4/2.
inline Value Q(long n, long d) {
    return value_fraction_new(mpq_class(n, d));
}
inline Value S(const char *text) {
    return value_str_new(text);
}
inline Value L(std::initializer_list<Value> items) {
    return value_list_new(std::vector<Value>(items));
}
inline Value T(std::initializer_list<Value> items) {
    return value_tuple_new(std::vector<Value>(items));
}
inline Value Set(std::initializer_list<Value> items) {
    return value_set_new(std::vector<Value>(items));
}
inline Value D(std::initializer_list<std::pair<Value, Value>> pairs) {
    return value_dict_new(std::vector<std::pair<Value, Value>>(pairs));
}
// GMP computes the power exactly, so e may run into the millions, as the size bound tests need.
inline Value Pow2(unsigned long e) {
    mpz_class n;
    mpz_ui_pow_ui(n.get_mpz_t(), 2, e);
    return int_normalize(n);
}
inline constexpr double kInf = std::numeric_limits<double>::infinity();
// A nan is unequal even to itself, so the tests compare such results by their text.
inline constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

inline const char *kind_name(ValueKind k) {
    // Indexed by the number of the kind, without a range check: the names must follow the order of
    // ValueKind, and a new kind needs its name here.
    static const char *const names[] = {"None",     "Bool",    "Int",   "BigInt", "Float", "Complex",
                                        "Fraction", "Str",     "List",  "Tuple",  "Dict",  "Set",
                                        "Function", "Pattern", "Match", "Expr",   "Poly",  "Mpf"};
    return names[static_cast<int>(k)];
}

// "Kind repr" for a value, "!" and the debug form for a failure.
inline std::string show(const PyResult &r) {
    // The error is handled first because a failed result holds no value to read. No kind name
    // starts with "!", so a failure cannot be mistaken for a value.
    if (!r)
        return "!" + r.error().debug_text();
    return std::string(kind_name(r->kind())) + " " + value_repr(*r);
}

// receiver.name(*args)
inline PyResult M(const Value &receiver, const char *name, std::initializer_list<Value> args = {}) {
    // The vector keeps the arguments alive in one block until the call returns.
    const std::vector<Value> v(args);
    return py_call_method(receiver, name, v);
}

// One method call and the text form of its result.
struct MethodRow {
    // A label for failure messages only; the method called is the field below the receiver.
    const char *name;
    Value receiver;
    const char *method;
    std::vector<Value> args;
    const char *expected;
};

// Rows run independently: a mismatch is reported with the row's name and the loop goes on.
inline void run_method_rows(const std::vector<MethodRow> &rows) {
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(show(py_call_method(row.receiver, row.method, row.args)), row.expected);
    }
}

} // namespace quvo::test
