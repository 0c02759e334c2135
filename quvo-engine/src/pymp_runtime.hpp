// Runtime builtins the mpmath module calls, each behind one small function so that it switches to
// the runtime's own in one place.
#pragma once

#include "py_value.hpp"

#include <complex>
#include <span>
#include <string_view>

namespace quvo {

// .real, .imag, complex(re[, im]), float() of a text.
PyResult mp_py_real(const Value &x);
PyResult mp_py_imag(const Value &x);
PyResult mp_py_complex(std::span<const Value> args);
PyResult mp_py_float(const Value &x);

} // namespace quvo
