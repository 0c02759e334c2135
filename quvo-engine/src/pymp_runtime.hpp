// The runtime services the mpmath module calls on plain floats, each behind one small function so
// that it switches to the runtime's own kernel or module in one place.
#pragma once

#include "py_value.hpp"

#include <complex>
#include <optional>
#include <span>
#include <string_view>

namespace quvo {

double mp_f64_exp(double x) noexcept;
double mp_f64_log(double x) noexcept;
double mp_f64_pow(double x, double y) noexcept;
double mp_f64_log2(double x) noexcept;
double mp_f64_sinh(double x) noexcept;
double mp_f64_cosh(double x) noexcept;
// Gamma and log |gamma|; empty at the poles and where the result is not a finite float.
std::optional<double> mp_gamma_f64(double x) noexcept;
std::optional<double> mp_lgamma_f64(double x) noexcept;

// The math module on a float (Python's errors: "math domain error", Overflow).
PyResult mp_math_call(std::string_view name, double x);
// The cmath module on a number (answers a Complex).
PyResult mp_cmath_call(std::string_view name, std::complex<double> z);

// Runtime builtins: x ** y, .real, .imag, complex(re[, im]), float() of a text, math.atan2.
PyResult mp_py_pow(const Value& base, const Value& exponent);
PyResult mp_py_real(const Value& x);
PyResult mp_py_imag(const Value& x);
PyResult mp_py_complex(std::span<const Value> args);
PyResult mp_py_float(const Value& x);
PyResult mp_math_atan2(const Value& y, const Value& x);
// Python's complex ** complex; empty where Python raises.
std::optional<std::complex<double>> mp_complex_pow(std::complex<double> base, std::complex<double> exponent);
// math.fsum of an iterable: the correctly rounded sum of its floats.
PyResult mp_py_fsum(const Value& iterable);

}  // namespace quvo
