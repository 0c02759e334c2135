// mpmath.findroot: bisection in doubles on a bracket with a sign change.
#include "pymp.hpp"

#include <cmath>

namespace quvo {

namespace {

constexpr int kMaxBisections = 200;

PyError no_sign_change() {
    return PyError::unsupported("mpmath.findroot: no sign change in the bracket");
}

// (a + b) / 2, without the overflow of a + b when both ends are large and finite.
double midpoint(double a, double b) {
    const double m = (a + b) * 0.5;
    if (std::isinf(m) && std::isfinite(a) && std::isfinite(b))
        return a * 0.5 + b * 0.5;
    return m;
}

} // namespace

PyResult findroot(const Value &f, const Value &bracket) {
    auto ends = py_to_vec(bracket);
    if (!ends)
        return fail(ends.error());
    if (ends->size() != 2)
        return fail(PyError::unsupported("mpmath.findroot without a bracket"));
    auto a = value_to_f64((*ends)[0]);
    if (!a)
        return fail(a.error());
    auto b = value_to_f64((*ends)[1]);
    if (!b)
        return fail(b.error());
    auto fa = call_with_float(f, *a);
    if (!fa)
        return fail(fa.error());
    auto fb = call_with_float(f, *b);
    if (!fb)
        return fail(fb.error());
    if (*fa == 0)
        return Value::floating(*a);
    if (*fb == 0)
        return Value::floating(*b);
    // A NaN value says nothing about a sign change: refuse rather than bisect towards it.
    if (std::isnan(*fa) || std::isnan(*fb) || std::signbit(*fa) == std::signbit(*fb))
        return fail(no_sign_change());
    double lo = *a;
    double hi = *b;
    bool lo_negative = std::signbit(*fa);
    for (int step = 0; step < kMaxBisections; ++step) {
        const double m = midpoint(lo, hi);
        // An infinite end leaves no finite midpoint to test: that is no bracket to bisect.
        if (!std::isfinite(m))
            return fail(no_sign_change());
        if (!(std::fmin(lo, hi) < m && m < std::fmax(lo, hi)))
            return Value::floating(m);
        auto fm = call_with_float(f, m);
        if (!fm)
            return fail(fm.error());
        if (*fm == 0)
            return Value::floating(m);
        if (std::isnan(*fm))
            return fail(no_sign_change());
        if (std::signbit(*fm) == lo_negative) {
            lo = m;
        } else {
            hi = m;
        }
    }
    return Value::floating(midpoint(lo, hi));
}

} // namespace quvo
