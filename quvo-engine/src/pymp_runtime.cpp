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

PyResult mp_py_pow(const Value &base, const Value &exponent) {
    auto x = value_to_f64(base);
    if (!x)
        return fail(x.error());
    if (exponent.is(ValueKind::Complex)) {
        if (*x == 0)
            return fail(PyError::zero_division());
        const auto r =
            std::pow(std::complex<double>(*x, 0), std::complex<double>(exponent.re(), exponent.im()));
        return Value::complex(r.real(), r.imag());
    }
    auto y = value_to_f64(exponent);
    if (!y)
        return fail(y.error());
    if (*x == 0 && *y < 0)
        return fail(PyError::zero_division());
    if (*x < 0 && std::isfinite(*y) && *y != std::trunc(*y)) {
        const auto r = std::pow(std::complex<double>(*x, 0), std::complex<double>(*y, 0));
        return Value::complex(r.real(), r.imag());
    }
    const double r = kernel_pow(*x, *y);
    if (std::isinf(r) && std::isfinite(*x) && std::isfinite(*y))
        return fail(PyError::overflow());
    return Value::floating(r);
}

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

PyResult mp_py_complex(std::span<const Value> args) {
    std::complex<double> z(0, 0);
    for (std::size_t i = 0; i < args.size() && i < 2; ++i) {
        auto part = value_as_complex(args[i]);
        if (!part)
            return fail(PyError::type("complex() argument must be a string or a number"));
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
    while (!text.empty() && (text.front() == ' ' || (text.front() >= '\t' && text.front() <= '\r')))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || (text.back() >= '\t' && text.back() <= '\r')))
        text.remove_suffix(1);
    double v = 0;
    if (!read_double(text, v)) {
        return fail(
            PyError::value(fmt::format("could not convert string to float: {}", fmt_str_repr(x.str()))));
    }
    return Value::floating(v);
}

std::optional<std::complex<double>> mp_complex_pow(std::complex<double> base, std::complex<double> exponent) {
    using C = std::complex<double>;
    auto prod = [](C a, C b) {
        return C(a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real());
    };
    if (exponent.imag() == 0 && exponent.real() == std::trunc(exponent.real()) &&
        std::fabs(exponent.real()) <= 100) {
        // Binary powering from 1 + 0i, a negative power through the reciprocal.
        const auto n = static_cast<long>(exponent.real());
        C r(1, 0);
        C p = base;
        for (long mask = 1; mask > 0 && std::labs(n) >= mask; mask <<= 1) {
            if (std::labs(n) & mask)
                r = prod(r, p);
            p = prod(p, p);
        }
        if (n < 0) {
            if (r == C(0, 0))
                return std::nullopt;
            r = C(1, 0) / r;
        }
        return r;
    }
    if (base == C(0, 0)) {
        if (exponent.imag() != 0 || exponent.real() < 0)
            return std::nullopt;
        return C(0, 0);
    }
    const double vabs = std::hypot(base.real(), base.imag());
    double len = kernel_pow(vabs, exponent.real());
    const double at = std::atan2(base.imag(), base.real());
    double phase = at * exponent.real();
    if (exponent.imag() != 0) {
        len /= kernel_exp(at * exponent.imag());
        phase += exponent.imag() * kernel_log(vabs);
    }
    return C(len * std::cos(phase), len * std::sin(phase));
}

PyResult mp_py_fsum(const Value &iterable) {
    auto items = py_to_vec(iterable);
    if (!items)
        return fail(items.error());
    // Exact sum of the floats (at most 2^11 binades of 53 bits), rounded once to a double.
    mpfr_t acc;
    mpfr_t term;
    mpfr_init2(acc, 4096);
    mpfr_init2(term, 64);
    mpfr_set_zero(acc, 1);
    bool pos_inf = false;
    bool neg_inf = false;
    bool nan = false;
    PyResult result = Value::floating(0.0);
    for (const Value &item : *items) {
        auto v = value_to_f64(item);
        if (!v) {
            result = fail(v.error());
            break;
        }
        if (std::isnan(*v))
            nan = true;
        else if (*v == HUGE_VAL)
            pos_inf = true;
        else if (*v == -HUGE_VAL)
            neg_inf = true;
        else {
            mpfr_set_d(term, *v, MPFR_RNDN);
            mpfr_add(acc, acc, term, MPFR_RNDN);
        }
    }
    if (result) {
        if (pos_inf && neg_inf)
            result = fail(PyError::value("-inf + inf in fsum"));
        else if (nan)
            result = Value::floating(std::numeric_limits<double>::quiet_NaN());
        else if (pos_inf || neg_inf)
            result = Value::floating(pos_inf ? HUGE_VAL : -HUGE_VAL);
        else {
            const double r = mpfr_get_d(acc, MPFR_RNDN);
            result = std::isinf(r) ? PyResult(fail(PyError::overflow())) : PyResult(Value::floating(r));
        }
    }
    mpfr_clear(acc);
    mpfr_clear(term);
    return result;
}

} // namespace quvo
