// Double-precision coefficients for a digital Butterworth design, and the test that they still hold the
// Butterworth response.
//
// At a low cutoff (or one near fs/2) the poles crowd around z = 1 (or -1), and the denominator's value
// there is a sum of coefficients of order 1 that cancels to about (2 pi fc / fs)^N. Rounding the
// coefficients moves that sum by an ulp of each, so the response near the cutoff can be far off while
// the coefficients look fine. The expansion is therefore done in double-double arithmetic, each
// coefficient is rounded once (to one of its two neighbouring doubles, chosen so that the rounding
// errors cancel where the response is sensitive), and the result is compared with the closed form
// |H|^2 = 1 / (1 + (tan(w/2) / tan(wc/2))^(+-2N)) on a grid evaluated in double-double as well.
#include "procedures/filters.hpp"

#include <quvo/runtime.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <complex>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace sigproc {

namespace {

// A double-double number hi + lo with |lo| <= ulp(hi) / 2: about 32 significant digits.
struct DD {
    double hi = 0.0, lo = 0.0;
};

DD quick_two_sum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

DD two_sum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

DD operator+(DD a, DD b) {
    DD s = two_sum(a.hi, b.hi);
    const DD t = two_sum(a.lo, b.lo);
    s.lo += t.hi;
    s = quick_two_sum(s.hi, s.lo);
    s.lo += t.lo;
    return quick_two_sum(s.hi, s.lo);
}

DD operator-(DD a) {
    return {-a.hi, -a.lo};
}

DD operator-(DD a, DD b) {
    return a + (-b);
}

DD operator*(DD a, double b) {
    const double p = a.hi * b;
    double e = std::fma(a.hi, b, -p);
    e += a.lo * b;
    return quick_two_sum(p, e);
}

DD operator*(DD a, DD b) {
    const double p = a.hi * b.hi;
    double e = std::fma(a.hi, b.hi, -p);
    e += a.hi * b.lo + a.lo * b.hi;
    return quick_two_sum(p, e);
}

DD operator/(DD a, DD b) {
    const double q1 = a.hi / b.hi;
    DD r = a - b * q1;
    const double q2 = r.hi / b.hi;
    r = r - b * q2;
    const double q3 = r.hi / b.hi;
    return quick_two_sum(q1, q2) + DD{q3, 0.0};
}

struct CDD {
    DD re, im;
};

// a * x + c for a double-double complex a and a double complex x.
CDD mul_add(const CDD &a, std::complex<double> x, DD c) {
    return {a.re * x.real() - a.im * x.imag() + c, a.re * x.imag() + a.im * x.real()};
}

// sum c[k] x^k by Horner's scheme in double-double.
template <class Coefficient>
CDD horner(const std::vector<Coefficient> &c, std::complex<double> x) {
    CDD acc{};
    for (std::size_t k = c.size(); k-- > 0;) {
        if constexpr (std::is_same_v<Coefficient, DD>)
            acc = mul_add(acc, x, c[k]);
        else
            acc = mul_add(acc, x, DD{c[k], 0.0});
    }
    return acc;
}

double norm(const CDD &z) {
    return z.re.hi * z.re.hi + z.im.hi * z.im.hi;
}

// The real coefficients, highest power first, of the monic polynomial with these roots, exact to
// double-double: prod (z - r).
std::vector<DD> expand(const std::vector<std::complex<double>> &roots) {
    std::vector<CDD> c{CDD{{1.0, 0.0}, {}}};
    for (std::complex<double> r : roots) {
        std::vector<CDD> next(c.size() + 1);
        for (std::size_t k = 0; k < next.size(); ++k) {
            CDD x = k < c.size() ? c[k] : CDD{};
            if (k > 0) {
                const CDD &y = c[k - 1];
                x.re = x.re - (y.re * r.real() - y.im * r.imag());
                x.im = x.im - (y.re * r.imag() + y.im * r.real());
            }
            next[k] = x;
        }
        c = std::move(next);
    }
    std::vector<DD> out;
    for (const CDD &v : c)
        out.push_back(v.re);
    return out;
}

// Whether every root of a[0] + a[1] z^-1 + ... + a[N] z^-N lies strictly inside the unit circle, by the
// Schur-Cohn step-down recursion (all reflection coefficients below 1 in magnitude).
bool stable(const std::vector<double> &a) {
    std::vector<DD> c;
    for (double v : a)
        c.push_back({v, 0.0});
    for (std::size_t m = c.size() - 1; m >= 1; --m) {
        if (c[0].hi <= 0.0)
            return false;
        const DD k = c[m] / c[0];
        if (!(std::fabs(k.hi) < 1.0))
            return false;
        std::vector<DD> next(m);
        for (std::size_t i = 0; i < m; ++i)
            next[i] = c[i] - k * c[m - i];
        c = std::move(next);
    }
    return true;
}

constexpr int kGridSteps = 40;      // quarter octaves of tan(w/2) / tan(wc/2) on either side of fc
constexpr double kStopband = 1e-6;  // -60 dB in power
// 0.01 dB as a power ratio.
const double kTolerance = std::pow(10.0, 0.001);

struct GridPoint {
    std::complex<double> x; // e^(-jw)
    double closed;          // the closed-form |H|^2
};

// fc, both band edges, and quarter-octave steps of the warped frequency ratio between them.
std::vector<GridPoint> grid(int order, double t, bool lowpass) {
    std::vector<GridPoint> g;
    g.push_back({{1.0, 0.0}, lowpass ? 1.0 : 0.0});
    g.push_back({{-1.0, 0.0}, lowpass ? 0.0 : 1.0});
    for (int k = -kGridSteps; k <= kGridSteps; ++k) {
        const double r = std::exp2(k / 4.0);
        const double w = 2.0 * std::atan(r * t);
        const double p = std::pow(r, 2 * order);
        const double closed = lowpass ? 1.0 / (1.0 + p) : p / (1.0 + p);
        g.push_back({{std::cos(w), -std::sin(w)}, closed});
    }
    return g;
}

bool finite(const std::vector<double> &c) {
    return std::all_of(c.begin(), c.end(), [](double v) { return std::isfinite(v); });
}

double nearest(DD v) {
    return v.hi + v.lo;
}

// x as round12 gives it: the form a design is shown in.
double to_12_digits(double x) {
    return round12(quvo::Value::floating(x))->as_float();
}

// The two doubles next to each exact coefficient, a[0] = 1 kept; each choice is searched (at most 2^8)
// for the one whose rounding errors cancel best where the response is sensitive: the error of A at each
// grid point, weighted by |H| over max(|H|, 1e-3) and over |A| there, as it moves |H| in the passband
// and its -60 dB floor in the stopband.
std::vector<double> balanced(const std::vector<DD> &exact, const std::vector<GridPoint> &g) {
    const std::size_t n = exact.size();
    std::vector<double> low(n), high(n);
    std::vector<std::size_t> free;
    for (std::size_t k = 0; k < n; ++k) {
        const double d = exact[k].hi;
        low[k] = high[k] = d;
        if (exact[k].lo > 0.0)
            high[k] = std::nextafter(d, INFINITY);
        else if (exact[k].lo < 0.0)
            low[k] = std::nextafter(d, -INFINITY);
        if (k > 0 && low[k] != high[k])
            free.push_back(k);
    }
    std::vector<double> weight(g.size());
    for (std::size_t p = 0; p < g.size(); ++p) {
        const double h = std::sqrt(g[p].closed);
        const double a = std::sqrt(norm(horner(exact, g[p].x)));
        weight[p] = a > 0.0 ? h / std::max(h, 1e-3) / a : 0.0;
    }
    // The error at each grid point with every free coefficient at its lower neighbour, and what
    // moving one of them up adds.
    std::vector<std::complex<double>> error(g.size());
    std::vector<std::vector<std::complex<double>>> step(free.size(), std::vector<std::complex<double>>(g.size()));
    for (std::size_t p = 0; p < g.size(); ++p) {
        std::complex<double> xk = 1.0, e = 0.0;
        std::size_t f = 0;
        for (std::size_t k = 0; k < n; ++k) {
            e += nearest(DD{low[k], 0.0} - exact[k]) * xk;
            if (f < free.size() && free[f] == k)
                step[f++][p] = (high[k] - low[k]) * xk;
            xk *= g[p].x;
        }
        error[p] = e;
    }
    auto cost = [&] {
        double worst = 0.0;
        for (std::size_t p = 0; p < g.size(); ++p)
            worst = std::max(worst, weight[p] * weight[p] * std::norm(error[p]));
        return worst;
    };
    // Gray code: one coefficient changes side per step.
    std::uint32_t best_code = 0, code = 0;
    double best = cost();
    const std::uint32_t count = 1u << free.size();
    for (std::uint32_t i = 1; i < count; ++i) {
        const int bit = __builtin_ctz(i);
        code ^= 1u << bit;
        const double sign = (code >> bit & 1u) != 0 ? 1.0 : -1.0;
        for (std::size_t p = 0; p < g.size(); ++p)
            error[p] += sign * step[static_cast<std::size_t>(bit)][p];
        const double c = cost();
        if (c < best) {
            best = c;
            best_code = code;
        }
    }
    std::vector<double> out = low;
    for (std::size_t f = 0; f < free.size(); ++f)
        if ((best_code >> f & 1u) != 0)
            out[free[f]] = high[free[f]];
    return out;
}

} // namespace

bool holds_butterworth_response(const std::vector<double> &b, const std::vector<double> &a, int order,
                                double t, bool lowpass) {
    if (a.empty() || a.size() != b.size() || !finite(a) || !finite(b) || !stable(a))
        return false;
    for (const GridPoint &p : grid(order, t, lowpass)) {
        const double den = norm(horner(a, p.x));
        if (!(den > 0.0))
            return false;
        const double g = norm(horner(b, p.x)) / den;
        if (p.closed > kStopband) {
            const double ratio = g / p.closed;
            if (!(ratio <= kTolerance && ratio * kTolerance >= 1.0))
                return false;
        } else if (!(g <= kStopband * kTolerance)) {
            return false;
        }
    }
    return true;
}

quvo::PyResultOf<ButterworthCoefficients> butterworth_coefficients(const std::vector<std::complex<double>> &poles,
                                                                   double gain, double t, bool lowpass) {
    const int order = static_cast<int>(poles.size());
    for (std::complex<double> p : poles)
        // A pole that rounds onto the unit circle, or a gain below the normal doubles, is a cutoff
        // too close to 0 or fs/2 for the double range.
        if (!(std::abs(p) < 1.0))
            return quvo::fail(quvo::PyError::overflow());
    const std::vector<DD> exact_a = expand(poles);
    // The numerator is gain (1 +- z^-1)^N. With the gain cut to 46 bits every binomial multiple of it
    // (at most 70, 7 bits) is exact, so the N-fold zero at z = -1 (or 1) survives the rounding.
    int exponent = 0;
    std::frexp(gain, &exponent);
    const double unit = std::ldexp(1.0, exponent - 46);
    const double gain46 = std::nearbyint(gain / unit) * unit;
    std::vector<double> b_exact(poles.size() + 1), b_full(poles.size() + 1);
    double binomial = 1.0;
    for (int k = 0; k <= order; ++k) {
        const double sign = !lowpass && k % 2 == 1 ? -1.0 : 1.0;
        b_exact[static_cast<std::size_t>(k)] = sign * binomial * gain;
        b_full[static_cast<std::size_t>(k)] = sign * binomial * gain46;
        binomial = binomial * (order - k) / (k + 1);
    }

    std::vector<double> a_near;
    for (const DD &v : exact_a)
        a_near.push_back(nearest(v));
    if (!std::isfinite(gain) || !(std::fabs(gain) >= DBL_MIN) || !finite(a_near) || !finite(b_exact))
        return quvo::fail(quvo::PyError::overflow());

    // Twelve digits where they keep the response, as a design is shown; otherwise every digit.
    std::vector<double> b12, a12;
    for (double v : b_exact)
        b12.push_back(to_12_digits(v));
    for (double v : a_near)
        a12.push_back(to_12_digits(v));
    if (holds_butterworth_response(b12, a12, order, t, lowpass))
        return ButterworthCoefficients{std::move(b12), std::move(a12)};
    if (holds_butterworth_response(b_full, a_near, order, t, lowpass))
        return ButterworthCoefficients{b_full, std::move(a_near)};
    std::vector<double> a_balanced = balanced(exact_a, grid(order, t, lowpass));
    if (holds_butterworth_response(b_full, a_balanced, order, t, lowpass))
        return ButterworthCoefficients{std::move(b_full), std::move(a_balanced)};
    return quvo::fail(quvo::PyError::value("the order is too high for this cutoff at this sampling rate: no "
                                           "double-precision coefficients hold the Butterworth response"));
}

} // namespace sigproc
