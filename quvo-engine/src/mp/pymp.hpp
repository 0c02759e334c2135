// The mpmath-like module: functions by name on runtime values, and its double-precision special
// functions (engine-internal).
#pragma once

#include <quvo/runtime.hpp>

#include <complex>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace quvo {

// f(x) for a callable f, read back as a float.
PyResultOf<double> call_with_float(const Value &f, double x);

// mpmath.diff(f, x): the symbolic layer implements it, as it differentiates callables made from
// expressions exactly.
PyResult mpmath_diff(std::span<const Value> args);

// Are all keyword names ones the multiprecision root finder accepts.
bool polyroots_keywords_ok(std::span<const std::pair<std::string, Value>> keywords);

// ---- Special functions in double precision ----
PyResultOf<double> zeta(double s);
PyResultOf<double> gammainc(double a, double x);
// Regularised lower and upper incomplete gamma functions (P, Q).
std::pair<double, double> gamma_p_q(double a, double x);
enum class OrthoPoly : std::uint8_t { ChebyshevT, LegendreP };
double ortho_poly_value(OrthoPoly which, std::uint64_t n, const mpq_class &x);
PyResultOf<double> lgamma_beta(double x);

// The module functions computed in doubles at every precision (args already counted by the caller).
PyResult mpmath_beta(std::span<const Value> args);
PyResult mpmath_besselj(std::span<const Value> args);
PyResult mpmath_ortho(std::string_view name, OrthoPoly which, std::span<const Value> args);
PyResult mpmath_polyval(std::span<const Value> args);

// ---- Root finding, integration, e1, fsum, polynomial roots ----
// mpmath.findroot(f, [a, b]) by bisection in doubles.
PyResult findroot(const Value &f, const Value &bracket);

// A real or complex integrand value or integral.
struct ComplexPair {
    double re = 0;
    double im = 0;
};
// mpmath.quad(f, points): tanh-sinh on finite intervals, Gauss-Kronrod on mapped infinite ones.
PyResult quad(const Value &f, const Value &points);
using Integrand = std::function<PyResultOf<ComplexPair>(double)>;
struct Quadrature {
    ComplexPair value;
    double error = 0;
};
PyResultOf<Quadrature> gauss_kronrod_15(const Integrand &g, double a, double b);
PyResultOf<Quadrature> adaptive_gk(const Integrand &g, double a, double b);
PyResultOf<Quadrature> quad_interval(const Value &f, double a, double b);
PyResultOf<ComplexPair> tanh_sinh(const Value &f, double a, double b, std::uint64_t prec);

// mpmath.e1(x) and mpmath.fsum(list) in multiprecision; fsum below 54 bits is not its own.
PyResult e1(const Value &x);
MaybePyResult fsum(std::span<const Value> items);

// mpmath.polyroots in doubles, and in multiprecision (empty when it declines).
PyResult polyroots(std::span<const Value> coefficients);
MaybePyResult mp_polyroots(std::span<const Value> coefficients);
// Smith's complex division; empty when the divisor is zero.
std::optional<std::complex<double>> complex_quotient(std::complex<double> x, std::complex<double> d);

} // namespace quvo
