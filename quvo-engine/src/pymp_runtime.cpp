// Runtime builtins for the mpmath module, with Python's semantics, until the runtime's operator and
// conversion modules are in the tree.
#include "pymp_runtime.hpp"

#include "num_kernels.hpp"

#include <quvo/num_read.hpp>

#include <fmt/format.h>
#include <mpfr.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace quvo {

// A Complex gives its real part as a float and a Bool becomes 0 or 1. The other numeric kinds are
// their own real part and come back unchanged; non-numbers get a type error.
PyResult mp_py_real(const Value &x) {
    switch (x.kind()) {
    case ValueKind::Complex:
        return Value::floating(x.re());
    case ValueKind::Bool:
        return Value::integer(x.as_bool() ? 1 : 0);
    case ValueKind::Int:
    case ValueKind::BigInt:
    case ValueKind::Float:
    case ValueKind::Fraction:
    case ValueKind::Mpf:
        return x;
    default:
        return fail(PyError::type("object has no attribute 'real'"));
    }
}

// The kind of zero follows the argument: a Float gives 0.0, while the exact kinds and Mpf give the
// integer 0.
PyResult mp_py_imag(const Value &x) {
    switch (x.kind()) {
    case ValueKind::Complex:
        return Value::floating(x.im());
    case ValueKind::Float:
        return Value::floating(0.0);
    case ValueKind::Bool:
    case ValueKind::Int:
    case ValueKind::BigInt:
    case ValueKind::Fraction:
    case ValueKind::Mpf:
        return Value::integer(0);
    default:
        return fail(PyError::type("object has no attribute 'imag'"));
    }
}

// No arguments give 0, and arguments after the second are ignored.
PyResult mp_py_complex(std::span<const Value> args) {
    std::complex<double> z(0, 0);
    for (std::size_t i = 0; i < args.size() && i < 2; ++i) {
        auto part = value_as_complex(args[i]);
        if (!part)
            return fail(PyError::type("complex() argument must be a string or a number"));
        // The second argument is multiplied by i even when it is complex itself, so (1, 2i) gives
        // 1 + 2i * i = -1.
        z += i == 0 ? *part : *part * std::complex<double>(0, 1);
    }
    return Value::complex(z.real(), z.imag());
}

PyResult mp_py_float(const Value &x) {
    if (!x.is(ValueKind::Str)) {
        auto v = value_to_f64(x);
        if (!v)
            return fail(v.error());
        return Value::floating(*v);
    }
    std::string_view text = x.str();
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    while (!text.empty() && (text.front() == ' ' || (text.front() >= '\t' && text.front() <= '\r')))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || (text.back() >= '\t' && text.back() <= '\r')))
        text.remove_suffix(1);
    double v = 0;
    if (!read_double(text, v)) {
        // The message quotes the text as it was passed in, before trimming.
        return fail(
            PyError::value(fmt::format("could not convert string to float: {}", fmt_str_repr(x.str()))));
    }
    return Value::floating(v);
}

} // namespace quvo
