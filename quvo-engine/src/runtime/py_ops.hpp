// Operators of the value runtime: comparison, arithmetic, power, bitwise and set operations.
#pragma once

#include <quvo/runtime.hpp>

#include <compare>
#include <complex>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace quvo {

// ---- Equality, identity and ordering ----
// Exact comparison when one side is a BigInt or Fraction; unordered for NaN.
PyResultOf<std::partial_ordering> exact_num_cmp(const Value &a, const Value &b);
// Multiprecision comparison; unordered when either side has no multiprecision value or is NaN.
std::partial_ordering mpf_value_cmp(const Value &a, const Value &b);
// Every element of s is equal to some element of t.
bool set_is_subset(SetBody &s, SetBody &t);

// Operand probes: converted operands, or empty (not mine). They never fail.
std::optional<mpz_class> bigint_operand(const Value &v);
std::optional<std::pair<std::complex<double>, std::complex<double>>> complex_operands(const Value &a,
                                                                                      const Value &b);
std::optional<std::pair<mpq_class, mpq_class>> fraction_operands(const Value &a, const Value &b);
std::optional<std::pair<Value, Value>> fraction_float_operands(const Value &a, const Value &b);

// Largest exact integer result, in bits.
inline constexpr std::uint64_t kMaxBigIntBits = std::uint64_t{1} << 22;
// A product beyond kMaxBigIntBits fails with "an integer beyond 64 bits"; else int_normalize.
PyResult bounded_bigint_value(const mpz_class &n);

// Floored (quotient, remainder) of two doubles, remainder with the divisor's sign.
PyResultOf<std::pair<double, double>> float_divmod(double x, double y);
// Complex division scaled so that no intermediate overflows; a zero divisor fails.
PyResultOf<std::complex<double>> complex_div(std::complex<double> a, std::complex<double> b);

// Largest Str (bytes) or List (bytes of its elements) that repetition and padding may build.
inline constexpr std::uint64_t kMaxSequenceBytes = std::uint64_t{1} << 28;
// Fails with PyError::Overflow when `count` units of `unit_bytes` each would pass that bound.
PyResultOf<void> check_sequence_size(std::uint64_t count, std::uint64_t unit_bytes);

// ---- Power ----
PyResult float_pow(double x, double y);
PyResultOf<std::complex<double>> complex_pow(std::complex<double> z, std::complex<double> w);
PyResult bigint_pow(const mpz_class &base, std::uint64_t n);
PyResultOf<mpq_class> rational_pow(const mpq_class &q, std::int64_t n);

// ---- Bitwise and set operators ----
// Intersection ('&') or difference ('-') of two Lists or Sets as a new Set; not mine otherwise.
MaybePyResult set_binop(const Value &a, const Value &b, char op);
// Keeps, in order, the first of every group of equal values.
std::vector<Value> dedupe_values(std::vector<Value> values);

// ---- Per-kind steps of the shared dispatch (one file per kind) ----
enum class ArithOp : std::uint8_t { Add, Sub, Mul, TrueDiv, FloorDiv, Mod };
std::string_view arith_op_text(ArithOp op);
PyResult int_arith(ArithOp op, std::int64_t x, std::int64_t y);                     // py_int.cpp
PyResult bigint_arith(ArithOp op, const mpz_class &x, const mpz_class &y);          // py_int.cpp
PyResult float_arith(ArithOp op, const Value &a, const Value &b);                   // py_float.cpp
PyResult complex_arith(ArithOp op, std::complex<double> z, std::complex<double> w); // py_complex.cpp
PyResult fraction_arith(ArithOp op, const mpq_class &p, const mpq_class &q);        // py_frac_ops.cpp
// Str + Str (py_str.cpp), List + List and Tuple + Tuple (py_list.cpp); not mine for other pairs.
MaybePyResult str_concat(const Value &a, const Value &b);
MaybePyResult seq_concat(const Value &a, const Value &b);
// Str or List times an Int count (either order); not mine for other pairs.
MaybePyResult str_repeat(const Value &a, const Value &b);
MaybePyResult list_repeat(const Value &a, const Value &b);
// Ordering of an Int against a double, exact (NaN is unordered).
std::partial_ordering int_float_cmp(std::int64_t i, double f) noexcept;

} // namespace quvo
