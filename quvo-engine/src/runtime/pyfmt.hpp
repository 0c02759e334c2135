// format(value, spec) with the runtime's own rules, and round().
#pragma once

#include <quvo/runtime.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quvo {

// A parsed format specification: [[fill]align][sign][z][#][0][width][grouping][.precision][type].
struct FormatSpec {
    bool has_precision = false;
    std::uint64_t precision = 0;
    std::string type_text; // empty or one code point
    std::uint64_t width = 0;
    char32_t fill = U' ';
    char32_t sign = U'-';
    std::optional<char32_t> align;
    std::optional<char32_t> grouping;
    bool alternate = false;
    bool zero = false;
};

inline constexpr std::uint64_t kMaxFormatWidth = 1048576;
// The double formatter writes at most this many digits after the point.
inline constexpr std::uint64_t kMaxFormatDigits = 65535;

// The builtin format(): a number or text under a spec, or the failure.
PyResultOf<std::string> py_format(const Value &v, std::string_view spec);

std::optional<FormatSpec> parse_format_spec(std::string_view spec);

// An integer (sign and magnitude) under a format spec; empty when it is not an integer format, so
// that the caller falls back to float formatting.
std::optional<PyResultOf<std::string>> format_int(bool negative, const mpz_class &magnitude,
                                                  std::string_view spec);

// A double under a spec; never fails (an invalid spec is read loosely).
std::string format_float(double x, std::string_view spec);

// Fixed notation with exactly `precision` digits after the point, correctly rounded (ties to even).
std::string format_fixed(double x, std::uint64_t precision, bool group);

// Sign, prefix and body padded to the format width; `default_align` applies when none is given.
std::string format_pad(const FormatSpec &spec, std::string_view sign, std::string_view prefix,
                       std::string_view body, char32_t default_align);

// Commas between groups of three digits of the integer part of a number text.
std::string format_group_digits(std::string_view text);

// The builtin round(x[, ndigits]).
PyResult py_round(const Value &x, std::optional<std::int64_t> ndigits);

// The nearest integer to q, halves to the even neighbour.
mpz_class rational_round_half_even(const mpq_class &q);

} // namespace quvo
