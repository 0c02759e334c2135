// mpmath.polyroots: Durand-Kerner sweeps in doubles (with a Newton polish) and in multiprecision
// at the working precision plus 10 bits.
#include "pymp.hpp"

#include "runtime/py_ops.hpp"
#include "pympf.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace quvo {

namespace {

using Cx = std::complex<double>;

// Both entry points fail through this helper, so the message is the same in doubles and in
// multiprecision.
PyError zero_polynomial() {
    return PyError::value("Input to polyroots must not be the zero polynomial");
}

// ---- Doubles ----

constexpr int kMaxSweeps = 200;
// Each root gets at most this many corrections; newton_polish leaves earlier when a correction is
// not finite.
constexpr int kNewtonSteps = 3;

double cabs(Cx z) {
    return std::hypot(z.real(), z.imag());
}
Cx cmul(Cx a, Cx b) {
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}
Cx cadd(Cx a, Cx b) {
    return {a.real() + b.real(), a.imag() + b.imag()};
}
Cx csub(Cx a, Cx b) {
    return {a.real() - b.real(), a.imag() - b.imag()};
}

// Coefficients run from the highest power down. For [1, -3, 2] at u = 3 the accumulator goes 1, 0,
// 2, which is 9 - 9 + 2.
Cx horner(const std::vector<Cx> &a, Cx u) {
    Cx acc(0, 0);
    for (const Cx &ak : a)
        acc = cadd(cmul(acc, u), ak);
    return acc;
}

// Orders doubles by their bit patterns, so even NaN and the two zeros have a fixed place and the
// sort in polyroots gets a consistent ordering.
bool total_order_less(double a, double b) {
    auto key = [](double x) {
        auto bits = std::bit_cast<std::int64_t>(x);
        // Flipping the 63 low bits of a negative number makes larger magnitudes sort lower. -0.0
        // becomes key -1 and +0.0 stays 0, so -0.0 goes first.
        return bits < 0 ? bits ^ std::numeric_limits<std::int64_t>::max() : bits;
    };
    return key(a) < key(b);
}

PyResultOf<Cx> coefficient_to_complex(const Value &c) {
    if (c.is(ValueKind::Complex))
        return Cx(c.re(), c.im());
    auto v = value_to_f64(c);
    if (!v)
        return fail(v.error());
    return Cx(*v, 0.0);
}

// Expects monic coefficients and distinct starting points in z. Each estimate moves by p(u)
// divided by its differences from the other estimates, and it is replaced at once, so later roots
// in the same sweep already use the new value.
void durand_kerner(const std::vector<Cx> &a, std::vector<Cx> &z) {
    const std::size_t n = z.size();
    double scale = 1.0;
    for (const Cx &ak : a) {
        const double m = cabs(ak);
        if (m > scale)
            scale = m; // a NaN magnitude never compares greater
    }
    // The stopping step grows with the largest coefficient but is at least 1e-15; for [1, -3, 2]
    // it is 3e-15.
    const double tol = 1e-15 * scale;
    std::vector<double> e(n, 1.0);
    for (int sweep = 0; sweep < kMaxSweeps; ++sweep) {
        double largest = 0.0;
        for (double ek : e) {
            // A NaN step never compares greater. If every step is NaN, largest stays 0 and the
            // loop ends, and polyroots then rejects the non-finite roots.
            if (ek > largest)
                largest = ek;
        }
        if (tol > largest)
            break;
        for (std::size_t i = 0; i < n; ++i) {
            const Cx u = z[i];
            Cx x = horner(a, u);
            for (std::size_t j = 0; j < n; ++j) {
                if (j == i)
                    continue;
                // The quotient is empty only when two estimates coincide; that factor is then left
                // out instead of dividing by zero.
                if (auto q = complex_quotient(x, csub(u, z[j])))
                    x = *q;
            }
            z[i] = csub(u, x);
            e[i] = cabs(x);
        }
    }
}

// Refines one root against the polynomial alone, without looking at the other roots. The
// derivative uses the same Horner scheme with each coefficient weighted by its power: [1, -3, 2]
// gives weights 2 and 1, hence 2z - 3.
void newton_polish(const std::vector<Cx> &a, Cx &z) {
    const std::size_t n = a.size() - 1;
    for (int step = 0; step < kNewtonSteps; ++step) {
        Cx derivative(0, 0);
        for (std::size_t k = 0; k < n; ++k) {
            const double factor = static_cast<double>(n - k);
            derivative = cadd(cmul(derivative, z), Cx(factor * a[k].real(), factor * a[k].imag()));
        }
        // With a zero derivative there is no Newton step to take, so z keeps its value.
        if (derivative == Cx(0, 0))
            continue;
        const auto delta = complex_quotient(horner(a, z), derivative);
        // A correction that is not finite is dropped, and the last good estimate stands.
        if (!delta || !std::isfinite(delta->real()) || !std::isfinite(delta->imag()))
            return;
        z = csub(z, *delta);
    }
}

// Removes rounding noise from a polished root. The threshold is relative for magnitudes above 1
// and absolute below: 1000 + 5e-8i has threshold 1e-7 and becomes real. The exact 0.0 written here
// is what polyroots tests to choose between a float and a complex result.
Cx clean_root(Cx z) {
    const double m = cabs(z);
    const double t = std::max(m, 1.0) * 1e-10;
    if (m < 1e-14)
        return {0.0, 0.0};
    if (std::fabs(z.imag()) < t)
        return {z.real(), 0.0};
    if (std::fabs(z.real()) < t)
        return {0.0, z.imag()};
    return z;
}

// ---- Multiprecision ----

constexpr int kMpSweeps = 50;
// Sweeps run this many bits above the working precision; the results are rounded back at the end.
constexpr std::uint64_t kMpExtraBits = 10;
// Above this precision mp_polyroots declines to solve and returns nothing.
constexpr std::uint64_t kMpMaxPrecision = 1000;

struct MpComplex {
    Mpf re;
    Mpf im;
};

// A product that never rounds.
Mpf exact_mul(const Mpf &a, const Mpf &b) {
    // Significands of m and n bits multiply to at most m + n bits, so this width holds the whole
    // product and the rounding mode has no effect.
    return mpf_mul(a, b, a.prec() + b.prec() + 64, Rounding::Nearest);
}

// A comparison without an answer counts as not less, so such a value never passes a tolerance
// test.
bool less(const Mpf &a, const Mpf &b) {
    const auto c = mpf_cmp(a, b);
    return c && *c < 0;
}

// Multiplies x by the conjugate of d and divides by the squared magnitude of d. The sums keep 10
// bits more than q, leaving the final rounding to the two divisions. A zero divisor is an error,
// which mp_normalise passes on and the sweep takes as a factor to skip.
PyResultOf<MpComplex> mpc_div(const MpComplex &x, const MpComplex &d, std::uint64_t q) {
    const std::uint64_t wide = q + 10;
    const Mpf den = mpf_add(exact_mul(d.re, d.re), exact_mul(d.im, d.im), wide, Rounding::TowardZero);
    const Mpf nr = mpf_add(exact_mul(x.re, d.re), exact_mul(x.im, d.im), wide, Rounding::TowardZero);
    const Mpf ni = mpf_sub(exact_mul(x.im, d.re), exact_mul(x.re, d.im), wide, Rounding::TowardZero);
    if (den.is_zero())
        return fail(PyError::zero_division());
    return MpComplex{mpf_div(nr, den, q, Rounding::Nearest), mpf_div(ni, den, q, Rounding::Nearest)};
}

// A value on either axis needs only rounding, with no squares or root. Otherwise 3 + 4i gives the
// sum 25 and then 5.
Mpf mpc_abs(const MpComplex &z, std::uint64_t q) {
    if (z.im.is_zero())
        return mpf_round_bits(mpf_abs(z.re), q);
    if (z.re.is_zero())
        return mpf_round_bits(mpf_abs(z.im), q);
    const Mpf sum = mpf_add(exact_mul(z.re, z.re), exact_mul(z.im, z.im), q + 4, Rounding::TowardZero);
    return mpf_sqrt(sum, q, Rounding::Nearest);
}

// The list must not be empty. The result refers to an element of xs, so it holds only while the
// list is unchanged.
const Mpf &mpf_list_max(const std::vector<Mpf> &xs) {
    const Mpf *best = &xs.front();
    for (const Mpf &x : xs) {
        const auto c = mpf_cmp(x, *best);
        if (c && *c > 0)
            best = &x;
    }
    return *best;
}

// Starts from the leading coefficient instead of zero, which saves one step but requires a
// non-empty list.
MpComplex mp_horner(const std::vector<MpComplex> &a, const MpComplex &u, std::uint64_t w) {
    MpComplex acc = a.front();
    for (std::size_t k = 1; k < a.size(); ++k) {
        // Four exact products; each part of the product and of the sum rounds once at w bits.
        const Mpf re = mpf_sub(exact_mul(acc.re, u.re), exact_mul(acc.im, u.im), w, Rounding::Nearest);
        const Mpf im = mpf_add(exact_mul(acc.re, u.im), exact_mul(acc.im, u.re), w, Rounding::Nearest);
        acc =
            MpComplex{mpf_add(re, a[k].re, w, Rounding::Nearest), mpf_add(im, a[k].im, w, Rounding::Nearest)};
    }
    return acc;
}

struct MpCoefficient {
    MpComplex value;
    // Records the kind of the input, not whether the imaginary part is non-zero; it selects the
    // form of division in mp_normalise.
    bool complex;
};

// Divides all coefficients by the leading one, because the sweep works on a monic polynomial: 2,
// -6, 4 becomes 1, -3, 2. A zero leading coefficient ends in a zero-division error.
PyResultOf<std::vector<MpComplex>> mp_normalise(const std::vector<MpCoefficient> &c, std::uint64_t w) {
    std::vector<MpComplex> a;
    const MpCoefficient &lead = c.front();
    const auto lead_is_one = mpf_cmp(lead.value.re, mpf_one(64));
    // A leading one needs no division, so the coefficients keep their own precision without being
    // rounded to w.
    if (lead_is_one && *lead_is_one == 0 && lead.value.im.is_zero()) {
        for (const auto &ck : c)
            a.push_back(ck.value);
        return a;
    }
    if (lead.complex) {
        for (const auto &ck : c) {
            auto q = mpc_div(ck.value, lead.value, w);
            if (!q)
                return fail(q.error());
            a.push_back(std::move(*q));
        }
        return a;
    }
    if (lead.value.re.is_zero())
        return fail(PyError::zero_division());
    for (const auto &ck : c) {
        // With a real leading coefficient the parts divide separately, and a real coefficient gets
        // an exact zero as its imaginary part.
        a.push_back({mpf_div(ck.value.re, lead.value.re, w, Rounding::Nearest),
                     ck.complex ? mpf_div(ck.value.im, lead.value.re, w, Rounding::Nearest) : mpf_zero(64)});
    }
    return a;
}

// Runs the same iteration as durand_kerner at w bits, then cleans, sorts and rounds the roots to p
// bits. It needs at least two coefficients, since the error list must not be empty.
PyResult mp_polyroots_solve(std::uint64_t p, const std::vector<MpCoefficient> &c, std::uint64_t w,
                            int sweeps) {
    const std::size_t n = c.size() - 1;
    Mpf tol(64);
    // The tolerance is 2^(1 - p), for example 2^-52 at p = 53. It is a power of two, so 64 bits
    // hold it exactly.
    mpfr_set_ui_2exp(tol.raw(), 1, 1 - static_cast<long>(p), MPFR_RNDN);
    auto normalised = mp_normalise(c, w);
    if (!normalised)
        return fail(normalised.error());
    const std::vector<MpComplex> &a = *normalised;

    std::vector<MpComplex> z;
    for (std::size_t k = 0; k < n; ++k) {
        // Starting points are powers of 0.4 + 0.9i taken in doubles: 1, 0.4 + 0.9i, about -0.65 +
        // 0.72i. Doubles have 53 significant bits, so the 64-bit copies are exact.
        const Cx start = complex_pow(Cx(0.4, 0.9), Cx(static_cast<double>(k), 0)).value_or(Cx(1, 0));
        z.push_back({mpf_from_f64(start.real(), 64, Rounding::Nearest),
                     mpf_from_f64(start.imag(), 64, Rounding::Nearest)});
    }
    std::vector<Mpf> e(n, mpf_one(64));
    // One sweep: n Horner evaluations and n² complex divisions at w bits.
    const std::uint64_t sweep_steps = mp_mul_steps(w) * 8 * (n + 1) * (n + 1);
    for (int sweep = 0; sweep < sweeps; ++sweep) {
        if (less(mpf_list_max(e), tol))
            break;
        // The work is counted before the sweep, so a refusal stops the solver before the cost is
        // spent.
        if (auto counted = count_work_steps(sweep_steps); !counted)
            return fail(counted.error());
        for (std::size_t i = 0; i < n; ++i) {
            const MpComplex u = z[i];
            MpComplex x = mp_horner(a, u, w);
            for (std::size_t j = 0; j < n; ++j) {
                if (j == i)
                    continue;
                const MpComplex d{mpf_sub(u.re, z[j].re, w, Rounding::Nearest),
                                  mpf_sub(u.im, z[j].im, w, Rounding::Nearest)};
                if (auto q = mpc_div(x, d, w))
                    x = std::move(*q); // a zero difference skips the factor
            }
            z[i] = {mpf_sub(u.re, x.re, w, Rounding::Nearest), mpf_sub(u.im, x.im, w, Rounding::Nearest)};
            e[i] = mpc_abs(x, w);
        }
    }
    // The loop tests steps only before a sweep, so those of the last permitted sweep are judged
    // here. A step equal to the tolerance still counts as not converged.
    const auto worst = mpf_cmp(mpf_list_max(e), tol);
    if (worst && *worst >= 0)
        return fail(PyError::other("NoConvergence"));

    struct Cleaned {
        MpComplex value;
        // Set when the imaginary part was cleaned to zero; a purely imaginary root stays complex.
        bool real;
    };
    std::vector<Cleaned> roots;
    for (const MpComplex &r : z) {
        // The order matters: a root near zero would also pass the imaginary test below and keep a
        // tiny real part.
        if (less(mpc_abs(r, w), tol)) {
            roots.push_back({{mpf_zero(64), mpf_zero(64)}, true});
        } else if (less(mpf_abs(r.im), tol)) {
            roots.push_back({{r.re, mpf_zero(64)}, true});
        } else if (less(mpf_abs(r.re), tol)) {
            roots.push_back({{mpf_zero(64), r.im}, false});
        } else {
            roots.push_back({r, false});
        }
    }
    if (n >= 2) {
        // Sorts by size of the imaginary part, then by real part: 3 comes before 1 + 2i and 1 -
        // 2i. Conjugates with equal parts compare equal and keep the order in which they were
        // found.
        std::stable_sort(roots.begin(), roots.end(), [](const Cleaned &x, const Cleaned &y) {
            const auto by_im = mpf_cmp(mpf_abs(x.value.im), mpf_abs(y.value.im));
            if (by_im && *by_im != 0)
                return *by_im < 0;
            return less(x.value.re, y.value.re);
        });
    }
    std::vector<Value> out;
    for (const Cleaned &r : roots) {
        if (r.real) {
            out.push_back(mpf_result_value(mpf_round_bits(r.value.re, p)));
        } else {
            // Complex values hold doubles, so a complex root is rounded to p bits and then to
            // double, while a real one keeps p bits.
            out.push_back(Value::complex(mpf_to_f64(mpf_round_bits(r.value.re, p)),
                                         mpf_to_f64(mpf_round_bits(r.value.im, p))));
        }
    }
    return value_list_new(std::move(out));
}

} // namespace

// Scales by the larger part of the divisor so that its square is never formed, which could
// overflow. For (1 + 2i) / (3 + 4i), r = 0.75 and den = 6.25, giving 0.44 + 0.08i.
std::optional<Cx> complex_quotient(Cx x, Cx d) {
    const double xr = x.real();
    const double xi = x.imag();
    const double dr = d.real();
    const double di = d.imag();
    if (std::fabs(dr) >= std::fabs(di)) {
        // The real part is the larger one here, so zero means the whole divisor is zero.
        if (dr == 0)
            return std::nullopt;
        const double r = di / dr;
        const double den = dr + di * r;
        return Cx((xr + xi * r) / den, (xi - xr * r) / den);
    }
    if (std::fabs(di) > std::fabs(dr)) {
        const double r = dr / di;
        const double den = dr * r + di;
        return Cx((xr * r + xi) / den, (xi * r - xr) / den);
    }
    // Reached only when both comparisons fail, which takes a NaN in the divisor.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return Cx(nan, nan);
}

PyResult polyroots(std::span<const Value> coefficients) {
    std::vector<Cx> c;
    for (const Value &v : coefficients) {
        auto z = coefficient_to_complex(v);
        if (!z)
            return fail(z.error());
        c.push_back(*z);
    }
    if (c.empty())
        return value_list_new({});
    // A zero leading coefficient never gets past this block, so the division by c[0] below has a
    // non-zero divisor.
    if (c[0].real() == 0 && c[0].imag() == 0) {
        if (c.size() == 1)
            return value_list_new({});
        return fail(zero_polynomial());
    }
    if (c.size() == 1)
        return value_list_new({});

    const std::size_t n = c.size() - 1;
    std::vector<Cx> a;
    for (const Cx &ck : c)
        a.push_back(complex_quotient(ck, c[0]).value_or(Cx(0, 0)));
    std::vector<Cx> z(n);
    // Successive powers of 0.4 + 0.9i, built by repeated multiplication, give the iteration
    // distinct starting points.
    z[0] = Cx(1, 0);
    for (std::size_t k = 1; k < n; ++k) {
        const Cx prev = z[k - 1];
        z[k] = Cx(0.4 * prev.real() - 0.9 * prev.imag(), 0.9 * prev.real() + 0.4 * prev.imag());
    }
    durand_kerner(a, z);
    for (Cx &root : z)
        newton_polish(a, root);
    for (const Cx &root : z) {
        if (!std::isfinite(root.real()) || !std::isfinite(root.imag())) {
            return fail(PyError::unsupported("polyroots did not converge"));
        }
    }
    // Cleaning comes before sorting; otherwise noise such as 1e-17 in an imaginary part would
    // decide the order of real roots.
    for (Cx &root : z)
        root = clean_root(root);
    if (n >= 2) {
        std::stable_sort(z.begin(), z.end(), [](Cx x, Cx y) {
            const double xi = std::fabs(x.imag());
            const double yi = std::fabs(y.imag());
            if (total_order_less(xi, yi))
                return true;
            if (total_order_less(yi, xi))
                return false;
            return total_order_less(x.real(), y.real());
        });
    }
    std::vector<Value> out;
    for (const Cx &root : z) {
        out.push_back(root.imag() == 0.0 ? Value::floating(root.real())
                                         : Value::complex(root.real(), root.imag()));
    }
    return value_list_new(std::move(out));
}

// An empty optional means the call is declined, which differs from a result that carries an error.
MaybePyResult mp_polyroots(std::span<const Value> coefficients) {
    const std::uint64_t p = working_precision();
    // Keeps p + kMpExtraBits from wrapping around.
    if (p > std::numeric_limits<std::uint64_t>::max() - kMpExtraBits)
        return std::nullopt;
    if (coefficients.empty())
        return PyResult(fail(zero_polynomial()));
    std::vector<MpCoefficient> c;
    for (const Value &v : coefficients) {
        if (v.is(ValueKind::Complex)) {
            c.push_back(
                {{mpf_from_f64(v.re(), 64, Rounding::Nearest), mpf_from_f64(v.im(), 64, Rounding::Nearest)},
                 true});
            continue;
        }
        auto re = value_to_mpf(v);
        // A coefficient with no multiprecision form makes the whole call decline instead of fail.
        if (!re)
            return std::nullopt;
        c.push_back({{std::move(*re), mpf_zero(64)}, false});
    }
    if (c.size() == 1) {
        if (c[0].value.re.is_zero() && c[0].value.im.is_zero())
            return PyResult(fail(zero_polynomial()));
        return PyResult(value_list_new({}));
    }
    // Tested after the constant case, so a single coefficient is answered even above the limit.
    if (p > kMpMaxPrecision)
        return std::nullopt;
    return mp_polyroots_solve(p, c, p + kMpExtraBits, kMpSweeps);
}

} // namespace quvo
