// Runtime builtins the mpmath module calls, each behind one small function so that it switches to
// the runtime's own in one place.
#pragma once

#include "py_value.hpp"

#include <complex>
#include <optional>
#include <span>
#include <string_view>

namespace quvo {

// x ** y, .real, .imag, complex(re[, im]), float() of a text.
PyResult mp_py_pow(const Value &base, const Value &exponent);
PyResult mp_py_real(const Value &x);
PyResult mp_py_imag(const Value &x);
PyResult mp_py_complex(std::span<const Value> args);
PyResult mp_py_float(const Value &x);
// Python's complex ** complex; empty where Python raises.
std::optional<std::complex<double>> mp_complex_pow(std::complex<double> base, std::complex<double> exponent);
// math.fsum of an iterable: the correctly rounded sum of its floats.
PyResult mp_py_fsum(const Value &iterable);

} // namespace quvo
