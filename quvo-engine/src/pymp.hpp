// The mpmath-like module: functions by name on runtime values, and its double-precision special
// functions (engine-internal).
#pragma once

#include "py_value.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace quvo {

// mpmath.<name>(args...) with one or two arguments.
PyResult mpmath_call(std::string_view name, std::span<const Value> args);

// f(x) for a callable f, read back as a float.
PyResultOf<double> call_with_float(const Value& f, double x);

// Are all keyword names ones the multiprecision root finder accepts.
bool polyroots_keywords_ok(std::span<const std::pair<std::string, Value>> keywords);

// ---- Special functions in double precision ----
PyResultOf<double> zeta(double s);
PyResultOf<double> gammainc(double a, double x);
// Regularised lower and upper incomplete gamma functions (P, Q).
std::pair<double, double> gamma_p_q(double a, double x);
enum class OrthoPoly : std::uint8_t { ChebyshevT, LegendreP };
double ortho_poly_value(OrthoPoly which, std::uint64_t n, const mpq_class& x);
PyResultOf<double> lgamma_beta(double x);

// The module functions computed in doubles at every precision (args already counted by the caller).
PyResult mpmath_beta(std::span<const Value> args);
PyResult mpmath_besselj(std::span<const Value> args);
PyResult mpmath_ortho(std::string_view name, OrthoPoly which, std::span<const Value> args);
PyResult mpmath_polyval(std::span<const Value> args);

// Type "{}() missing an argument".
PyError missing_argument(std::string_view name);

}  // namespace quvo
