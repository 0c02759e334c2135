// Polynomial roots on Complex runtime values, and their ordering for reports.
#include "procedures/filters.hpp"

#include <quvo/runtime.hpp>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace sigproc {

using quvo::fail;
using quvo::PyError;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kMaxIterations = 500;
constexpr int kPolishSteps = 3;
// Backward error a root must meet: |p(w)| against the sum of the magnitudes of p's terms at w.
constexpr double kResidualTolerance = 1e-9;
constexpr double kPolishTolerance = 1e-6;

Value f(double x) {
    return Value::floating(x);
}
Value i(std::int64_t n) {
    return Value::integer(n);
}

PyResult max_of(std::vector<Value> values) {
    const Value arg[] = {quvo::value_list_new(std::move(values))};
    return quvo::py_min_max(arg, true);
}

PyResult max2(const Value &x, const Value &y) {
    const Value pair[] = {x, y};
    return quvo::py_min_max(pair, true);
}

// The monic polynomial a[0] w^n + ... + a[n], evaluated term by term.
struct Monic {
    std::vector<Value> a;
    std::int64_t n = 0;

    PyResult value_at(const Value &w) const {
        Value acc = i(0);
        for (std::int64_t k = 0; k <= n; ++k) {
            auto power = QUVO_TRY(quvo::py_pow(w, i(n - k)));
            auto term = QUVO_TRY(quvo::py_mul(a[static_cast<std::size_t>(k)], power));
            acc = QUVO_TRY(quvo::py_add(acc, term));
        }
        return acc;
    }

    PyResult derivative_at(const Value &w) const {
        Value acc = i(0);
        for (std::int64_t k = 0; k < n; ++k) {
            auto scaled = QUVO_TRY(quvo::py_mul(a[static_cast<std::size_t>(k)], i(n - k)));
            auto power = QUVO_TRY(quvo::py_pow(w, i(n - k - 1)));
            auto term = QUVO_TRY(quvo::py_mul(scaled, power));
            acc = QUVO_TRY(quvo::py_add(acc, term));
        }
        return acc;
    }

    // Whether w satisfies the polynomial to working accuracy; an iteration that stalled or went
    // astray must not pass its last iterate off as a root.
    quvo::PyResultOf<bool> accepts(const Value &w) const {
        const auto z = quvo::value_as_complex(w);
        if (!z || !std::isfinite(z->real()) || !std::isfinite(z->imag()))
            return false;
        auto p = QUVO_TRY(value_at(w));
        const double residual = std::abs(*quvo::value_as_complex(p));
        double scale = 0.0;
        for (std::int64_t k = 0; k <= n; ++k)
            scale += std::abs(*quvo::value_as_complex(a[static_cast<std::size_t>(k)])) *
                     std::pow(std::abs(*z), static_cast<double>(n - k));
        if (residual <= kResidualTolerance * scale)
            return true;
        // Roots far smaller than 1 stop the iteration early; they still count when the Newton step
        // left is within the accuracy the polishing asks for.
        auto d = QUVO_TRY(derivative_at(w));
        const double slope = std::abs(*quvo::value_as_complex(d));
        return slope != 0.0 && residual / slope <= kPolishTolerance * std::abs(*z);
    }
};

PyError inaccurate() {
    return PyError::value("the roots of this polynomial cannot be found to working accuracy");
}

quvo::PyResultOf<std::vector<Value>> durand_kerner(const Monic &p) {
    const auto n = static_cast<std::size_t>(p.n);
    std::vector<Value> mags;
    for (std::size_t k = 1; k <= n; ++k)
        mags.push_back(QUVO_TRY(quvo::py_abs(p.a[k])));
    auto R = QUVO_TRY(quvo::py_add(i(1), QUVO_TRY(max_of(std::move(mags)))));

    std::vector<Value> z;
    auto two_pi = QUVO_TRY(quvo::py_mul(i(2), f(kPi)));
    for (std::size_t k = 0; k < n; ++k) {
        auto turn = QUVO_TRY(quvo::py_mul(two_pi, i(static_cast<std::int64_t>(k))));
        auto angle = QUVO_TRY(quvo::py_add(QUVO_TRY(quvo::py_truediv(turn, i(p.n))), f(0.4)));
        auto e = QUVO_TRY(quvo::cmath_call("exp", QUVO_TRY(quvo::py_mul(Value::complex(0.0, 1.0), angle))));
        z.push_back(QUVO_TRY(quvo::py_mul(R, e)));
    }

    for (int iter = 0; iter < kMaxIterations; ++iter) {
        std::vector<Value> next;
        next.reserve(n);
        for (std::size_t a = 0; a < n; ++a) {
            Value den = QUVO_TRY(quvo::py_add(i(1), Value::complex(0.0, 0.0)));
            for (std::size_t b = 0; b < n; ++b) {
                if (b == a)
                    continue;
                den = QUVO_TRY(quvo::py_mul(den, QUVO_TRY(quvo::py_sub(z[a], z[b]))));
            }
            if (!quvo::py_eq(den, i(0))) {
                auto correction = QUVO_TRY(quvo::py_truediv(QUVO_TRY(p.value_at(z[a])), den));
                next.push_back(QUVO_TRY(quvo::py_sub(z[a], correction)));
            } else {
                // Coinciding iterates: nudge this one apart and go on.
                next.push_back(QUVO_TRY(quvo::py_add(z[a], f(1e-9))));
            }
        }
        std::vector<Value> steps, sizes;
        for (std::size_t k = 0; k < n; ++k) {
            steps.push_back(QUVO_TRY(quvo::py_abs(QUVO_TRY(quvo::py_sub(next[k], z[k])))));
            sizes.push_back(QUVO_TRY(quvo::py_abs(next[k])));
        }
        auto step = QUVO_TRY(max_of(std::move(steps)));
        auto scale = QUVO_TRY(max2(f(1.0), QUVO_TRY(max_of(std::move(sizes)))));
        const bool converged = QUVO_TRY(quvo::py_le(step, QUVO_TRY(quvo::py_mul(f(1e-15), scale))));
        z = std::move(next);
        if (converged)
            break;
    }

    std::vector<Value> roots;
    for (const Value &start : z) {
        Value w = start;
        for (int s = 0; s < kPolishSteps; ++s) {
            auto d = QUVO_TRY(p.derivative_at(w));
            if (quvo::py_eq(d, i(0)))
                break;
            auto newton = QUVO_TRY(quvo::py_truediv(QUVO_TRY(p.value_at(w)), d));
            auto size = QUVO_TRY(max2(f(1.0), QUVO_TRY(quvo::py_abs(w))));
            auto tol = QUVO_TRY(quvo::py_mul(f(kPolishTolerance), size));
            if (QUVO_TRY(quvo::py_lt(tol, QUVO_TRY(quvo::py_abs(newton)))))
                break;
            w = QUVO_TRY(quvo::py_sub(w, newton));
        }
        if (!QUVO_TRY(p.accepts(w)))
            return fail(inaccurate());
        roots.push_back(std::move(w));
    }
    return roots;
}

using Cx = std::complex<double>;

// Starting points for roots many decades apart: on the upper convex hull of the points (k, log|c_k|),
// c_k the coefficient of z^k, an edge from k0 to k1 holds k1 - k0 roots of size near
// (|c_k0| / |c_k1|)^(1 / (k1 - k0)). One circle for every size class, so no start is decades away from
// the root it goes to.
std::vector<Cx> hull_starts(const std::vector<Cx> &c) {
    const int n = static_cast<int>(c.size()) - 1;
    std::vector<double> lg(c.size());
    for (std::size_t k = 0; k < c.size(); ++k)
        lg[k] = c[k] == 0.0 ? -HUGE_VAL : std::log(std::abs(c[k]));
    std::vector<int> hull;
    for (int k = 0; k <= n; ++k) {
        if (std::isinf(lg[static_cast<std::size_t>(k)]))
            continue;
        while (hull.size() >= 2) {
            const int a = hull[hull.size() - 2], b = hull.back();
            const auto A = static_cast<std::size_t>(a), B = static_cast<std::size_t>(b);
            if ((lg[B] - lg[A]) * (k - a) <= (lg[static_cast<std::size_t>(k)] - lg[A]) * (b - a))
                hull.pop_back();
            else
                break;
        }
        hull.push_back(k);
    }
    std::vector<Cx> z;
    for (std::size_t h = 0; h + 1 < hull.size(); ++h) {
        const int m = hull[h + 1] - hull[h];
        const double r =
            std::exp((lg[static_cast<std::size_t>(hull[h])] - lg[static_cast<std::size_t>(hull[h + 1])]) / m);
        for (int j = 0; j < m; ++j)
            z.push_back(std::polar(r, 2.0 * kPi * j / m + 2.0 * kPi * static_cast<double>(h) / n + 0.4));
    }
    return z;
}

std::vector<Cx> as_complex(const std::vector<Value> &values) {
    std::vector<Cx> out;
    for (const Value &v : values)
        out.push_back(*quvo::value_as_complex(v));
    return out;
}

// Whether the roots multiply back to the monic coefficients: each a_k against the same sum of products
// taken in magnitude. Two iterates on one root and none on another fail it, however small the residuals.
bool rebuilds(const std::vector<Cx> &roots, const std::vector<Cx> &a) {
    std::vector<Cx> q{1.0};
    std::vector<double> size{1.0};
    for (const Cx &r : roots) {
        q.push_back(0.0);
        size.push_back(0.0);
        for (std::size_t k = q.size() - 1; k > 0; --k) {
            q[k] -= r * q[k - 1];
            size[k] += std::abs(r) * size[k - 1];
        }
    }
    for (std::size_t k = 0; k < a.size(); ++k)
        if (!(std::abs(q[k] - a[k]) <= kResidualTolerance * size[k]))
            return false;
    return true;
}

// The Newton step p(w) / p'(w) of the monic polynomial a, by Horner.
Cx newton_step(const std::vector<Cx> &a, Cx w) {
    Cx v = a[0], d = 0.0;
    for (std::size_t k = 1; k < a.size(); ++k) {
        d = d * w + v;
        v = v * w + a[k];
    }
    return v == 0.0 ? Cx(0.0) : v / d;
}

// Whether every root is settled to working accuracy (its Newton step a tiny part of its size) and the
// roots together rebuild the polynomial. The acceptance of Durand-Kerner lets roots many decades below
// the largest pass a few digits short.
bool holds_digits(const Monic &p, const std::vector<Value> &roots) {
    const std::vector<Cx> a = as_complex(p.a), z = as_complex(roots);
    for (const Cx &w : z)
        if (!(std::abs(newton_step(a, w)) <= 1e-12 * std::abs(w)))
            return false;
    return rebuilds(z, a);
}

// Aberth's simultaneous iteration from the hull starts, each root stopped on its own relative step: for
// roots spread over many decades, where the shared stopping test of Durand-Kerner leaves the small ones
// short of their digits.
quvo::PyResultOf<std::vector<Value>> aberth(const Monic &p) {
    const auto n = static_cast<std::size_t>(p.n);
    const std::vector<Cx> a = as_complex(p.a);
    std::vector<Cx> c(a.rbegin(), a.rend());
    for (const Cx &x : a)
        if (!std::isfinite(x.real()) || !std::isfinite(x.imag()))
            return fail(inaccurate());
    std::vector<Cx> z = hull_starts(c);
    if (z.size() != n)
        return fail(inaccurate());
    std::vector<bool> settled(n, false);
    constexpr double kStep = 4.0 * 0x1p-53;
    for (int iter = 0; iter < kMaxIterations; ++iter) {
        bool all = true;
        for (std::size_t i = 0; i < n; ++i) {
            if (settled[i])
                continue;
            const Cx newton = newton_step(a, z[i]);
            Cx pull = 0.0;
            for (std::size_t j = 0; j < n; ++j)
                if (j != i)
                    pull += 1.0 / (z[i] - z[j]);
            const Cx step = newton / (1.0 - newton * pull);
            if (!std::isfinite(step.real()) || !std::isfinite(step.imag()))
                return fail(inaccurate());
            z[i] -= step;
            settled[i] = std::abs(step) <= kStep * std::abs(z[i]);
            all = all && settled[i];
        }
        if (all)
            break;
    }
    if (!rebuilds(z, a))
        return fail(inaccurate());
    std::vector<Value> roots;
    for (const Cx &r : z) {
        Value w = Value::complex(r.real(), r.imag());
        if (!QUVO_TRY(p.accepts(w)))
            return fail(inaccurate());
        roots.push_back(std::move(w));
    }
    return roots;
}

// Durand-Kerner as the method has it; where its roots fall short of working accuracy, Aberth from the
// hull starts, whose roots are kept only when they pass the same tests and rebuild the polynomial.
quvo::PyResultOf<std::vector<Value>> iterate(const Monic &p) {
    auto roots = durand_kerner(p);
    if (!roots && roots.error().kind != quvo::PyErrorKind::Value)
        return roots;
    if (roots && holds_digits(p, *roots))
        return roots;
    auto spread = aberth(p);
    // A multiple root is ill-conditioned and fails Aberth's tests: Durand-Kerner's roots, which satisfy
    // the polynomial, stand.
    if (spread || !roots)
        return spread;
    return roots;
}

bool has_nan_part(const Value &z) {
    const auto c = quvo::value_as_complex(z);
    return !c || std::isnan(c->real()) || std::isnan(c->imag());
}

// The real and imaginary parts of a root as tidy_roots reads them.
PyResult imag_part(const Value &z) {
    if (z.is(quvo::ValueKind::Complex) || z.is(quvo::ValueKind::Float))
        return quvo::py_imag(z);
    if (z.is(quvo::ValueKind::Int) || z.is(quvo::ValueKind::Bool) || z.is(quvo::ValueKind::BigInt))
        return i(0);
    return fail(PyError::type("object has no attribute 'imag'"));
}

PyResult real_part(const Value &z) {
    if (z.is(quvo::ValueKind::Bool))
        return i(z.as_bool() ? 1 : 0);
    if (z.is(quvo::ValueKind::Complex))
        return quvo::py_real(z);
    if (z.is(quvo::ValueKind::Float) || z.is(quvo::ValueKind::Int) || z.is(quvo::ValueKind::BigInt))
        return z;
    return fail(PyError::type("object has no attribute 'real'"));
}

// round(x, 9): the fixed-point text with 9 decimals is correctly rounded from the exact binary value.
double round9(double x) {
    if (!std::isfinite(x))
        return x;
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.9f", x);
    return std::strtod(buf, nullptr);
}

// The roots of c0 z^2 + c1 z + c2 with each coefficient held as a mantissa and a power of two, so that
// neither the division by c0 nor the square of c1 leaves the double range: z = 2^e y puts the larger of
// |c1 / c0| and sqrt|c2 / c0| near 1. The second root is c2 / (c0 q), formed the same way. A root
// beyond the double range comes back infinite; one below it rounds toward zero as any result does.
std::array<std::complex<double>, 2> scaled_quadratic(std::complex<double> c0, std::complex<double> c1,
                                                     std::complex<double> c2) {
    using C = std::complex<double>;
    auto split = [](C z, int &exponent) {
        const double m = std::max(std::fabs(z.real()), std::fabs(z.imag()));
        exponent = m == 0.0 ? 0 : std::ilogb(m);
        return C(std::ldexp(z.real(), -exponent), std::ldexp(z.imag(), -exponent));
    };
    auto scaled = [](C z, int exponent) {
        return C(std::ldexp(z.real(), exponent), std::ldexp(z.imag(), exponent));
    };
    int x0 = 0, x1 = 0, x2 = 0;
    const C m0 = split(c0, x0), m1 = split(c1, x1), m2 = split(c2, x2);
    const int e = std::max(c1 == 0.0 ? INT_MIN / 4 : x1 - x0, (x2 - x0 + 1) / 2);
    const C a1 = scaled(m1 / m0, x1 - x0 - e);
    const C a2 = scaled(m2 / m0, x2 - x0 - 2 * e);
    const C d = std::sqrt(a1 * a1 - 4.0 * a2);
    const C s = (std::conj(a1) * d).real() >= 0.0 ? d : -d;
    int xq = 0;
    const C mq = split(-(a1 + s) / 2.0, xq);
    if (mq == 0.0)
        return {C(0.0, 0.0), C(0.0, 0.0)};
    return {scaled(mq, xq + e), scaled(m2 / (m0 * mq), x2 - x0 - xq - e)};
}

bool is_finite(std::complex<double> z) {
    return std::isfinite(z.real()) && std::isfinite(z.imag());
}

// Whether the plain quadratic formula on the monic coefficients keeps its digits: the square of a1 and
// 4 a2 stay well inside the range of normal doubles.
bool plain_quadratic_holds(const Value &a1, const Value &a2) {
    const auto x = quvo::value_as_complex(a1), y = quvo::value_as_complex(a2);
    if (!x || !y || !is_finite(*x) || !is_finite(*y))
        return false;
    const double m1 = std::abs(*x), m2 = std::abs(*y);
    return (m1 == 0.0 || (m1 > 0x1p-480 && m1 < 0x1p480)) && m2 > 0x1p-960 && m2 < 0x1p960;
}

// Durand-Kerner on the polynomial in y = z / 2^e, with 2^e near the largest root's size (the largest of
// |a_k|^(1/k)), when that lies far from 1: roots far below or above 1 then meet stopping tests made for
// roots near 1, and no power of one leaves the double range. Polynomials with roots of ordinary size
// are solved as they are.
quvo::PyResultOf<std::vector<Value>> roots_at_scale(const Monic &p) {
    double bound = -HUGE_VAL; // the constant term is nonzero, so some term sets it
    for (std::int64_t k = 1; k <= p.n; ++k) {
        const double m = std::abs(*quvo::value_as_complex(p.a[static_cast<std::size_t>(k)]));
        if (m != 0.0)
            bound = std::max(bound, static_cast<double>(std::ilogb(m)) / static_cast<double>(k));
    }
    // A coefficient past the range has an exponent past any double's; the clamp keeps the shifts below
    // from overflowing, and such a polynomial is refused by the solve.
    const int e = static_cast<int>(std::lround(std::clamp(bound, -1100.0, 1100.0)));
    if (std::abs(e) <= 16)
        return iterate(p);
    Monic scaled;
    scaled.n = p.n;
    for (std::int64_t k = 0; k <= p.n; ++k) {
        const auto c = *quvo::value_as_complex(p.a[static_cast<std::size_t>(k)]);
        const int shift = -static_cast<int>(k) * e;
        scaled.a.push_back(Value::complex(std::ldexp(c.real(), shift), std::ldexp(c.imag(), shift)));
    }
    std::vector<Value> roots = QUVO_TRY(iterate(scaled));
    for (Value &r : roots) {
        const auto y = *quvo::value_as_complex(r);
        r = Value::complex(std::ldexp(y.real(), e), std::ldexp(y.imag(), e));
    }
    return roots;
}

} // namespace

PyResult poly_roots(const Value &coefficients) {
    std::vector<Value> c;
    for (const Value &v : QUVO_TRY(quvo::py_to_vec(coefficients))) {
        const auto z = quvo::value_as_complex(v);
        if (!z)
            return fail(quvo::unsupported_operand("complex"));
        c.push_back(Value::complex(z->real(), z->imag()));
    }
    std::size_t lead = 0;
    while (lead < c.size() && quvo::py_eq(c[lead], i(0)))
        ++lead;
    c.erase(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(lead));
    if (c.empty())
        return fail(PyError::value("the polynomial is identically zero"));
    std::vector<Value> roots;
    while (c.size() > 1 && quvo::py_eq(c.back(), i(0))) {
        c.pop_back();
        roots.push_back(Value::complex(0.0, 0.0));
    }
    const auto n = static_cast<std::int64_t>(c.size()) - 1;
    if (n == 0)
        return quvo::value_list_new(std::move(roots));

    Monic p;
    p.n = n;
    for (const Value &ck : c)
        p.a.push_back(QUVO_TRY(quvo::py_truediv(ck, c[0])));

    std::vector<Value> found;
    if (n == 1) {
        // c0 z + c1 with a root past the double range; the constant is nonzero, so neither is 0 a root.
        const auto root = *quvo::value_as_complex(p.a[1]);
        if (!is_finite(root) || root == 0.0)
            return fail(PyError::overflow());
        found.push_back(QUVO_TRY(quvo::py_neg(p.a[1])));
    } else if (n == 2 && !plain_quadratic_holds(p.a[1], p.a[2]) && is_finite(*quvo::value_as_complex(c[0])) &&
               is_finite(*quvo::value_as_complex(c[1])) && is_finite(*quvo::value_as_complex(c[2]))) {
        // Coefficients far apart in size: the scaled form finds the roots the plain one loses.
        for (const std::complex<double> &r : scaled_quadratic(*quvo::value_as_complex(c[0]),
                                                              *quvo::value_as_complex(c[1]),
                                                              *quvo::value_as_complex(c[2]))) {
            if (!is_finite(r))
                return fail(PyError::overflow());
            found.push_back(Value::complex(r.real(), r.imag()));
        }
    } else if (n == 2) {
        const Value &a1 = p.a[1];
        const Value &a2 = p.a[2];
        auto disc = QUVO_TRY(quvo::py_sub(QUVO_TRY(quvo::py_mul(a1, a1)), QUVO_TRY(quvo::py_mul(i(4), a2))));
        auto d = QUVO_TRY(quvo::cmath_call("sqrt", disc));
        auto conj = QUVO_TRY(quvo::py_call_method(a1, "conjugate", {}));
        auto t = QUVO_TRY(quvo::py_real(QUVO_TRY(quvo::py_mul(conj, d))));
        // The sign that avoids cancellation in a1 + s; a NaN t takes -d.
        auto s = QUVO_TRY(quvo::py_le(i(0), t)) ? d : QUVO_TRY(quvo::py_neg(d));
        auto q = QUVO_TRY(quvo::py_truediv(QUVO_TRY(quvo::py_neg(QUVO_TRY(quvo::py_add(a1, s)))), i(2)));
        if (quvo::py_eq(q, i(0))) {
            // Both roots zero while the constant term is not: roots below the double range.
            return fail(PyError::overflow());
        } else {
            found.push_back(q);
            found.push_back(QUVO_TRY(quvo::py_truediv(a2, q)));
        }
    } else {
        found = QUVO_TRY(roots_at_scale(p));
    }
    for (const Value &r : found) {
        if (has_nan_part(r))
            return fail(inaccurate());
        // The constant term is nonzero, so no root is 0 or infinite: such a root left the double range.
        const auto z = *quvo::value_as_complex(r);
        if (!is_finite(z) || z == 0.0)
            return fail(PyError::overflow());
        roots.push_back(r);
    }
    return quvo::value_list_new(std::move(roots));
}

PyResult tidy_roots(const Value &roots) {
    const std::vector<Value> items = QUVO_TRY(quvo::py_to_vec(roots));
    struct Judged {
        Value tol;
        Value mag_im;
    };
    std::vector<Judged> judged;
    std::vector<Value> reals;
    for (const Value &z : items) {
        auto im = QUVO_TRY(imag_part(z));
        // Relative to the root's own size: a root far below 1 keeps its imaginary part.
        auto tol = QUVO_TRY(quvo::py_mul(f(1e-12), QUVO_TRY(quvo::py_abs(z))));
        auto mag_im = QUVO_TRY(quvo::py_abs(im));
        if (QUVO_TRY(quvo::py_le(mag_im, tol)))
            reals.push_back(QUVO_TRY(quvo::py_add(QUVO_TRY(quvo::py_float(QUVO_TRY(real_part(z)))), f(0.0))));
        judged.push_back({tol, mag_im});
    }
    reals =
        QUVO_TRY(quvo::py_to_vec(QUVO_TRY(quvo::py_sorted(quvo::value_list_new(std::move(reals)), false))));

    struct Keyed {
        double re_rounded;
        double minus_im;
        Value root;
    };
    std::vector<Keyed> complexes;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (!QUVO_TRY(quvo::py_lt(judged[k].tol, judged[k].mag_im)))
            continue;
        auto re = QUVO_TRY(quvo::py_add(QUVO_TRY(real_part(items[k])), f(0.0)));
        auto im = QUVO_TRY(quvo::py_add(QUVO_TRY(imag_part(items[k])), f(0.0)));
        const Value parts[] = {re, im};
        auto root = QUVO_TRY(quvo::py_complex(parts));
        const auto c = *quvo::value_as_complex(root);
        complexes.push_back({round9(c.real()), -c.imag(), root});
    }
    // Tuples compare at their first unequal element.
    std::stable_sort(complexes.begin(), complexes.end(), [](const Keyed &x, const Keyed &y) {
        if (x.re_rounded != y.re_rounded)
            return x.re_rounded < y.re_rounded;
        return x.minus_im < y.minus_im;
    });
    for (Keyed &k : complexes)
        reals.push_back(std::move(k.root));
    return quvo::value_list_new(std::move(reals));
}

} // namespace sigproc
