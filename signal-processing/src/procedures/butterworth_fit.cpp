// Double-precision coefficients for a digital Butterworth design, and the test that they still hold the
// Butterworth response.
//
// At a low cutoff (or one near fs/2) the poles crowd around z = 1 (or -1), and the denominator's value
// there is a sum of coefficients of order 1 that cancels to about (2 pi fc / fs)^N. Rounding the
// coefficients moves that sum by an ulp of each, so the response near the cutoff can be far off while
// the coefficients look fine. The expansion is therefore done in double-double arithmetic, each
// coefficient is rounded once (to one of its two neighbouring doubles, chosen so that the rounding
// errors cancel where the response is sensitive), and the result is compared with the closed form
// |H|^2 = 1 / (1 + (tan(w/2) / tan(wc/2))^(+-2N)). The comparison takes the response as the exact
// design's (its poles multiplied out, its zeros in closed form, no cancellation) plus the coefficients'
// rounding errors, which are small enough to sum in doubles.
#include "procedures/filters.hpp"

#include <quvo/runtime.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <complex>
#include <cstdint>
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

constexpr double kPi = 3.141592653589793;
constexpr double kStopband = 1e-6; // -60 dB in power
// 0.01 dB as a power ratio.
const double kTolerance = std::pow(10.0, 0.001);

// One frequency of the check, with what the exact design gives there: the denominator from its poles and
// the numerator's (1 +- z^-1)^N, each in a form that keeps its digits where z = e^(jw) is near a root.
struct GridPoint {
    std::complex<double> x;        // e^(-jw)
    std::complex<double> exact_a;  // prod (1 - p x)
    std::complex<double> zeros;    // (1 + x)^N for a low-pass design, (1 - x)^N for a high-pass one
    double closed;                 // the closed-form |H|^2
};

// The check's frequencies. The response's error is the coefficients' error over the exact polynomial,
// so it can turn quickly only where the exact polynomial is small: near a pole, within about the pole's
// distance from the unit circle, and at the low-frequency end of a high-pass passband. The grid has
// both band edges, the -60 dB crossing where the promise ends, quarter octaves of tan(w/2) / tan(wc/2)
// over twelve octaves either side of fc, sixteenth octaves over three, and around each pole's angle
// steps of a fraction of its distance from the circle.
std::vector<GridPoint> grid(const std::vector<std::complex<double>> &poles, double t, bool lowpass) {
    const int order = static_cast<int>(poles.size());
    std::vector<double> ws = {0.0, kPi};
    for (int k = -48; k <= 48; ++k)
        ws.push_back(2.0 * std::atan(std::exp2(k / 4.0) * t));
    for (int k = -48; k <= 48; ++k)
        if (k % 4 != 0)
            ws.push_back(2.0 * std::atan(std::exp2(k / 16.0) * t));
    // Just inside the promise: the closed form a hair above -60 dB.
    const double cross = std::pow(1.0 / kStopband - 1.0, 1.0 / (2.0 * order)) * (1.0 - 1e-9);
    ws.push_back(2.0 * std::atan((lowpass ? cross : 1.0 / cross) * t));
    for (std::complex<double> p : poles) {
        if (p.imag() < 0.0)
            continue;
        const double angle = std::arg(p), distance = 1.0 - std::abs(p);
        for (double v : {-2.0, -1.0, -0.5, -0.25, 0.0, 0.25, 0.5, 1.0, 2.0})
            ws.push_back(angle + v * distance);
    }
    std::vector<GridPoint> g;
    g.reserve(ws.size());
    for (double w : ws) {
        if (!(w >= 0.0 && w <= kPi))
            continue;
        // e^(-jw/2) = c - js; 1 - x = 2s^2 + 2jcs and 1 + x = 2c^2 - 2jcs keep their digits near x = 1 and -1.
        const double c = std::cos(w / 2.0), sn = w == kPi ? 1.0 : std::sin(w / 2.0);
        const double cc = w == kPi ? 0.0 : c;
        const std::complex<double> x{cc * cc - sn * sn, -2.0 * cc * sn};
        const std::complex<double> one_minus_x{2.0 * sn * sn, 2.0 * cc * sn};
        const std::complex<double> one_plus_x{2.0 * cc * cc, -2.0 * cc * sn};
        std::complex<double> a = 1.0, zeros = 1.0;
        for (std::complex<double> p : poles) {
            // 1 - p x = (1 - p) + p (1 - x), exact in its first part for p near 1.
            a *= (1.0 - p) + p * one_minus_x;
            zeros *= lowpass ? one_plus_x : one_minus_x;
        }
        const double r = w == kPi ? HUGE_VAL : std::tan(w / 2.0) / t;
        const double q = std::pow(r, 2 * order);
        double closed = lowpass ? 1.0 / (1.0 + q) : q / (1.0 + q);
        if (std::isinf(q))
            closed = lowpass ? 0.0 : 1.0;
        g.push_back({x, a, zeros, closed});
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
        const double a = std::abs(g[p].exact_a);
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

namespace {

// The response of b / a against the closed form at every grid point, through the coefficients' errors
// against the exact design: B = gain (1 +- x)^N + sum db_k x^k and A = prod (1 - p x) + sum da_k x^k.
bool holds_on(const std::vector<GridPoint> &g, const std::vector<double> &b, const std::vector<double> &a,
              const std::vector<DD> &exact_a, double gain, bool lowpass) {
    const std::size_t n = a.size();
    if (n != exact_a.size() || b.size() != n || !finite(a) || !finite(b) || !stable(a))
        return false;
    std::vector<double> da(n), db(n);
    // A numerator that is a multiple of (1 +- z^-1)^N keeps its zeros exactly: its own gain, no error terms.
    double own_gain = b[0];
    double binomial = 1.0;
    bool binomial_form = true;
    for (std::size_t k = 0; k < n; ++k) {
        const double sign = !lowpass && k % 2 == 1 ? -1.0 : 1.0;
        da[k] = nearest(DD{a[k], 0.0} - exact_a[k]);
        binomial_form = binomial_form && b[k] == sign * binomial * own_gain;
        db[k] = std::fma(-sign * binomial, gain, b[k]);
        binomial = binomial * static_cast<double>(n - 1 - k) / static_cast<double>(k + 1);
    }
    if (binomial_form)
        std::fill(db.begin(), db.end(), 0.0);
    else
        own_gain = gain;
    for (const GridPoint &p : g) {
        std::complex<double> ea = 0.0, eb = 0.0, xk = 1.0;
        for (std::size_t k = 0; k < n; ++k) {
            ea += da[k] * xk;
            eb += db[k] * xk;
            xk *= p.x;
        }
        const double den = std::norm(p.exact_a + ea);
        if (!(den > 0.0))
            return false;
        const double response = std::norm(own_gain * p.zeros + eb) / den;
        if (p.closed > kStopband) {
            const double ratio = response / p.closed;
            if (!(ratio <= kTolerance && ratio * kTolerance >= 1.0))
                return false;
        } else if (!(response <= kStopband * kTolerance)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool holds_butterworth_response(const std::vector<double> &b, const std::vector<double> &a,
                                const std::vector<std::complex<double>> &poles, double gain, double t, bool lowpass) {
    return holds_on(grid(poles, t, lowpass), b, a, expand(poles), gain, lowpass);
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
    const std::vector<GridPoint> g = grid(poles, t, lowpass);
    if (holds_on(g, b12, a12, exact_a, gain, lowpass))
        return ButterworthCoefficients{std::move(b12), std::move(a12)};
    if (holds_on(g, b_full, a_near, exact_a, gain, lowpass))
        return ButterworthCoefficients{b_full, std::move(a_near)};
    std::vector<double> a_balanced = balanced(exact_a, g);
    if (holds_on(g, b_full, a_balanced, exact_a, gain, lowpass))
        return ButterworthCoefficients{std::move(b_full), std::move(a_balanced)};
    return quvo::fail(quvo::PyError::value("the order is too high for this cutoff at this sampling rate: neither "
                                           "the rounded coefficients nor their neighbouring doubles hold the "
                                           "Butterworth response"));
}

} // namespace sigproc
