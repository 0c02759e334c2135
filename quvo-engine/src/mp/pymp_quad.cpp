// mpmath.quad: tanh-sinh levels with an extrapolated error on finite intervals; infinite ends are
// mapped onto [0, 1] and integrated by a global adaptive 7/15-point Gauss-Kronrod rule. Doubles
// throughout; the working precision sets only the tolerances and the number of levels.
#include <quvo/runtime.hpp>
#include "pymp.hpp"

#include "kernels/num_kernels.hpp"
#include "runtime/pymath.hpp"
#include "pympf.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace quvo {

namespace {

constexpr double kHalfPi = 1.5707963267948966;
// Cap on splits in adaptive_gk. Reaching it is not an error: the current sums and their error
// estimate are returned, with up to 4001 intervals held by then.
constexpr int kMaxBisections = 4000;

double magnitude(const ComplexPair &z) {
    return std::hypot(z.re, z.im);
}
ComplexPair operator+(ComplexPair a, ComplexPair b) {
    return {a.re + b.re, a.im + b.im};
}
ComplexPair operator-(ComplexPair a, ComplexPair b) {
    return {a.re - b.re, a.im - b.im};
}
ComplexPair scaled(ComplexPair a, double s) {
    return {a.re * s, a.im * s};
}
// Exact comparison, so a NaN part makes a value differ even from itself, and NaN levels do not
// pass the "unchanged" test in level_error.
bool same(ComplexPair a, ComplexPair b) {
    return a.re == b.re && a.im == b.im;
}

// A complex result keeps both parts; anything else must convert to a double and gets a zero
// imaginary part. Errors from the call or the conversion reach the caller.
PyResultOf<ComplexPair> integrand_at(const Value &f, double x) {
    const Value arg = Value::floating(x);
    auto r = py_call(f, std::span<const Value>(&arg, 1));
    if (!r)
        return fail(r.error());
    if (r->is(ValueKind::Complex))
        return ComplexPair{r->re(), r->im()};
    auto v = value_to_f64(*r);
    if (!v)
        return fail(v.error());
    return ComplexPair{*v, 0.0};
}

// Nodes that rounding put on an end of the interval: a failure or a non-finite value counts as 0.
PyResultOf<ComplexPair> integrand_guarded(const Value &f, double x, double a, double b) {
    // The ends may come in descending order, since quad hands tanh_sinh its points as given. With
    // a == b, as tail_at passes them, the open interval is empty and the guarded path below is
    // taken.
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    if (lo < x && x < hi)
        return integrand_at(f, x);
    auto r = integrand_at(f, x);
    if (!r || !std::isfinite(r->re) || !std::isfinite(r->im))
        return ComplexPair{};
    return *r;
}

// Compensated (Neumaier) sum, one per part.
struct NeumaierSum {
    double sum = 0;
    double comp = 0;
    // Saves in comp the low bits that sum + x rounds away, subtracting from the larger operand
    // first so that the loss is recovered exactly. For 1e16 + 1 - 1e16, the first addition leaves
    // sum at 1e16 and puts 1 in comp, so total() gives 1 where a plain sum gives 0.
    void add(double x) {
        const double t = sum + x;
        if (std::fabs(sum) >= std::fabs(x)) {
            comp += (sum - t) + x;
        } else {
            comp += (x - t) + sum;
        }
        sum = t;
    }
    double total() const { return sum + comp; }
};

// IEEE total order on doubles (NaN above +inf).
bool total_order_less(double a, double b) {
    // Negative doubles grow in magnitude as their bits grow, so their lower 63 bits are flipped to
    // make the integer order match the numeric one.
    auto key = [](double x) {
        auto bits = std::bit_cast<std::int64_t>(x);
        return bits < 0 ? bits ^ std::numeric_limits<std::int64_t>::max() : bits;
    };
    return key(a) < key(b);
}

// The level-k error estimate of the tanh-sinh rule from the last three level values.
double level_error(const std::vector<ComplexPair> &levels, double m_k, std::uint64_t prec, double eps_stop) {
    // Needs at least two levels. With two, the error is their plain difference; from three on it
    // is extrapolated from the digits gained: diff1 = 1e-6 and diff2 = 1e-3 give d1 = -6, d2 = -3,
    // so d1 * d1 / d2 and 2 * d1 are both -12 and the estimate is 1e-12.
    const std::size_t k = levels.size();
    const ComplexPair ik = levels[k - 1];
    if (k == 2)
        return magnitude(ik - levels[0]);
    const ComplexPair ik1 = levels[k - 2];
    const ComplexPair ik2 = levels[k - 3];
    // Three equal levels have converged. Returning here also keeps log10(0) for both differences
    // out of the formula below.
    if (same(ik, ik1) && same(ik1, ik2))
        return 0.0;
    // m_k sums the magnitudes of the terms, so an integral that cancels to nearly zero is judged
    // against the size of its terms and not against its own tiny value.
    double mag = std::isnan(m_k) ? magnitude(ik) : std::max(magnitude(ik), m_k);
    mag = std::max(mag, 2.2250738585072014e-308);
    const double diff1 = magnitude(ik - ik1);
    const double diff2 = magnitude(ik - ik2);
    const double d1 = std::log10(diff1);
    const double d2 = std::log10(diff2);
    // fmax ignores a NaN operand.
    const double d4 = std::fmin(0.0, std::fmax(std::fmax(d1 * d1 / d2, 2 * d1), -static_cast<double>(prec)));
    const double exponent = std::isnan(d4) ? 0.0 : std::trunc(std::clamp(d4, -2147483648.0, 2147483647.0));
    double err = kernel_pow(10.0, exponent);
    // Doubles cannot settle further than this, while eps_stop shrinks with prec: at 200 bits it is
    // 2^-202, which differences near 1e-16 would not reach through the extrapolation. Lowering err
    // to eps_stop lets tanh_sinh stop.
    if (diff1 <= 1e-14 * mag && diff2 <= 1e-13 * mag)
        err = std::min(err, eps_stop);
    return err;
}

// One node of a mapped tail. A node that rounding puts on the finite end is guarded as the ends of
// finite intervals are, so an end singularity (exp(-x)/sqrt(x) at 0) is not summed in as infinity.
PyResultOf<ComplexPair> tail_at(const Value &f, double end, double x, double t) {
    // t must be above 0. The substitution x = end ± (1 - t) / t gives |dx| = dt / t^2, hence the
    // division below: with end = 0, t = 0.25 maps to x = 3 with factor 16.
    auto r = x == end ? integrand_guarded(f, x, end, end) : integrand_at(f, x);
    if (!r)
        return r;
    return ComplexPair{r->re / (t * t), r->im / (t * t)};
}

PyResultOf<ComplexPair> right_tail(const Value &f, double a, double t) { return tail_at(f, a, a + (1 - t) / t, t); }

// Here t from 0 to 1 runs x upwards from -inf to b. In right_tail it runs x downwards from +inf to
// a, but the reversed limits cancel the negative dx, so both share the positive factor in tail_at.
PyResultOf<ComplexPair> left_tail(const Value &f, double b, double t) { return tail_at(f, b, b - (1 - t) / t, t); }

// QUADPACK's 15-point Kronrod abscissae (outermost first) and weights, with the embedded Gauss rule.
constexpr std::array<double, 8> kXgk = {
    0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
    0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
    0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
    0.207784955007898467600689403773245, 0.0,
};
// Same order as kXgk; the last weight belongs to the centre node.
constexpr std::array<double, 8> kWgk = {
    0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
    0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
    0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
    0.204432940075298892414161999234649, 0.209482141084727828012999174891714,
};
// Gauss weights for kXgk[1], [3] and [5], then the centre.
constexpr std::array<double, 4> kWg = {
    0.129484966168869693270611432679082,
    0.279705391489276667901467771423780,
    0.381830050505118944950369775488975,
    0.417959183673469387755102040816327,
};

// One piece of the range in adaptive_gk. The records together cover [a, b] without overlap, so
// their values and errors add up to the whole.
struct IntervalRecord {
    double left;
    double right;
    ComplexPair value;
    double error;
};

} // namespace

// Fifteen calls of g serve both rules, the 7 Gauss nodes being a subset of the Kronrod ones. The
// Kronrod sum is the value; its distance from the Gauss sum, real and imaginary parts added, is
// the error. The first failing call ends the rule.
PyResultOf<Quadrature> gauss_kronrod_15(const Integrand &g, double a, double b) {
    const double cc = (a + b) * 0.5;
    const double hl = (b - a) * 0.5;
    auto fc = g(cc);
    if (!fc)
        return fail(fc.error());
    ComplexPair gauss = scaled(*fc, kWg[3]);
    ComplexPair kronrod = scaled(*fc, kWgk[7]);
    for (int i = 0; i < 7; ++i) {
        const double x = kXgk[i] * hl;
        auto left = g(cc - x);
        if (!left)
            return fail(left.error());
        auto right = g(cc + x);
        if (!right)
            return fail(right.error());
        const ComplexPair s = *left + *right;
        kronrod = kronrod + scaled(s, kWgk[i]);
        // Odd positions are the shared nodes: i = 1, 3, 5 take kWg[0], kWg[1], kWg[2].
        if (i % 2 == 1)
            gauss = gauss + scaled(s, kWg[(i - 1) / 2]);
    }
    const ComplexPair diff = scaled(kronrod - gauss, hl);
    return Quadrature{scaled(kronrod, hl), std::fabs(diff.re) + std::fabs(diff.im)};
}

PyResultOf<Quadrature> adaptive_gk(const Integrand &g, double a, double b) {
    std::vector<IntervalRecord> records;
    auto first = gauss_kronrod_15(g, a, b);
    if (!first)
        return fail(first.error());
    records.push_back({a, b, first->value, first->error});
    // Summed afresh on each pass, so that rounding from values since replaced by finer ones does
    // not linger in the total.
    auto sums = [&records] {
        Quadrature q;
        for (const auto &r : records) {
            q.value = q.value + r.value;
            q.error += r.error;
        }
        return q;
    };
    int bisections = 0;
    for (;;) {
        const Quadrature total = sums();
        // The tolerance is relative to the whole integral; the tiny absolute floor lets an
        // integral of zero finish.
        if (total.error <= std::max(1e-14 * magnitude(total.value), 1e-300))
            return total;
        std::size_t worst = 0;
        for (std::size_t i = 1; i < records.size(); ++i) {
            // Ties go to the later record. The total order also ranks NaN errors, for which a
            // plain < would be false both ways.
            if (!total_order_less(records[i].error, records[worst].error))
                worst = i;
        }
        // Copied first, because its slot is then overwritten by the last record to remove it
        // without shifting the others.
        const IntervalRecord rec = records[worst];
        records[worst] = records.back();
        records.pop_back();
        const double m = (rec.left + rec.right) / 2;
        // Fails once no double lies strictly between the ends, when a split would yield an empty
        // half.
        if (rec.left < m && m < rec.right) {
            auto lower = gauss_kronrod_15(g, rec.left, m);
            if (!lower)
                return fail(lower.error());
            auto upper = gauss_kronrod_15(g, m, rec.right);
            if (!upper)
                return fail(upper.error());
            records.push_back({rec.left, m, lower->value, lower->error});
            records.push_back({m, rec.right, upper->value, upper->error});
            if (++bisections >= kMaxBisections)
                return sums();
        } else {
            auto again = gauss_kronrod_15(g, rec.left, rec.right);
            if (!again)
                return fail(again.error());
            // The record was taken out above, so it must go back in before summing or its piece
            // would be missing from the result.
            records.push_back({rec.left, rec.right, again->value, again->error});
            return sums();
        }
    }
}

PyResultOf<Quadrature> quad_interval(const Value &f, double a, double b) {
    if (a == b)
        return Quadrature{};
    // Swapping the ends flips the sign of the value but not of the error. Past this point the code
    // can rely on -inf being only the left end and +inf only the right.
    if (a > b) {
        auto r = quad_interval(f, b, a);
        if (r)
            r->value = scaled(r->value, -1.0);
        return r;
    }
    const bool left_infinite = a == -HUGE_VAL;
    const bool right_infinite = b == HUGE_VAL;
    const Integrand right_from_zero = [&f](double t) { return right_tail(f, 0.0, t); };
    // A doubly infinite range is split at 0, and each half meets the tolerance against its own
    // magnitude.
    if (left_infinite && right_infinite) {
        auto left = adaptive_gk([&f](double t) { return left_tail(f, 0.0, t); }, 0.0, 1.0);
        if (!left)
            return left;
        auto right = adaptive_gk(right_from_zero, 0.0, 1.0);
        if (!right)
            return right;
        return Quadrature{left->value + right->value, left->error + right->error};
    }
    if (left_infinite)
        return adaptive_gk([&f, b](double t) { return left_tail(f, b, t); }, 0.0, 1.0);
    if (right_infinite)
        return adaptive_gk([&f, a](double t) { return right_tail(f, a, t); }, 0.0, 1.0);
    return adaptive_gk([&f](double x) { return integrand_at(f, x); }, a, b);
}

// Substitutes x = mid + half * tanh(u), u = (pi/2) sinh(t), and applies the trapezoidal rule in t,
// halving the step h at each level. If a > b, half and therefore the weights are negative, which
// gives the result its sign. When the levels run out, the last value is returned with no sign that
// the tolerance was missed.
PyResultOf<ComplexPair> tanh_sinh(const Value &f, double a, double b, std::uint64_t prec) {
    const double p = static_cast<double>(prec);
    // The cap keeps the exponent within int for a huge precision.
    const double eps_stop = std::ldexp(1.0, -static_cast<int>(std::min<std::uint64_t>(prec + 2, 100000)));
    const double eps_node = std::ldexp(1.0, -static_cast<int>(std::min<std::uint64_t>(prec + 10, 100000)));
    // At 53 bits log2(53 / 30) is about 0.82, giving 4 + 2 = 6 levels; 120 bits gives 8.
    const int max_level = static_cast<int>(std::floor(4 + std::max(0.0, kernel_log2(p / 30)))) + 2;
    const double half = (b - a) / 2;
    const double mid = (a + b) / 2;
    const double c = half * kHalfPi;
    std::vector<ComplexPair> levels;
    double previous_magnitude = 0;
    for (int k = 1; k <= max_level; ++k) {
        const double h = std::ldexp(1.0, -k);
        NeumaierSum sum_re;
        NeumaierSum sum_im;
        double abs_sum = 0;
        // The node t = 0 has weight c and no mirror image, so it is added once here; the loop
        // below handles nodes in pairs.
        if (k == 1) {
            auto fm = integrand_at(f, mid);
            if (!fm)
                return fail(fm.error());
            sum_re.sum = c * fm->re;
            sum_im.sum = c * fm->im;
            abs_sum = std::fabs(c) * magnitude(*fm);
        }
        // Level 1 takes every multiple of h; later levels only the new odd multiples.
        const double step = k == 1 ? h : 2 * h;
        const long last = 20L << k;
        for (long j = 0; j <= last; ++j) {
            const double t = static_cast<double>(j) * step + h;
            const double u = kHalfPi * kernel_sinh(t);
            // Equals 1 - tanh(u), the node's distance from an end in units of half. Computing it
            // directly keeps digits that 1 - tanh(u) would lose near the ends, and it ends the
            // loop once nodes are negligibly close to them.
            const double d = 2 / (kernel_exp(2 * u) + 1);
            if (d <= eps_node)
                break;
            const double cu = kernel_cosh(u);
            const double w = c * kernel_cosh(t) / (cu * cu);
            auto f1 = integrand_guarded(f, b - d * half, a, b);
            if (!f1)
                return fail(f1.error());
            auto f2 = integrand_guarded(f, a + d * half, a, b);
            if (!f2)
                return fail(f2.error());
            const ComplexPair term = scaled(*f1 + *f2, w);
            sum_re.add(term.re);
            sum_im.add(term.im);
            abs_sum += std::fabs(w) * (magnitude(*f1) + magnitude(*f2));
        }
        ComplexPair level{sum_re.total(), sum_im.total()};
        double level_magnitude = abs_sum;
        if (k > 1) {
            // Stored levels are already multiplied by their own step, 2h. Dividing by it recovers
            // the raw sum, so earlier nodes are reused without calling f again.
            level = level + scaled(levels.back(), 1 / (2 * h));
            level_magnitude += previous_magnitude / (2 * h);
        }
        level = scaled(level, h);
        level_magnitude *= h;
        levels.push_back(level);
        previous_magnitude = level_magnitude;
        // Runs after the push, because level_error reads the current level from the back of the
        // vector and needs one before it.
        if (k >= 2 && level_error(levels, level_magnitude, prec, eps_stop) <= eps_stop)
            break;
    }
    return levels.back();
}

// Integrates between consecutive points and adds the pieces: [0, 1, inf] uses tanh_sinh on [0, 1]
// and quad_interval on the tail. All points are converted before f is first called.
PyResult quad(const Value &f, const Value &points) {
    auto items = py_to_vec(points);
    if (!items)
        return fail(items.error());
    std::vector<double> xs;
    for (const Value &item : *items) {
        auto x = value_to_f64(item);
        if (!x)
            return fail(x.error());
        xs.push_back(*x);
    }
    if (xs.size() < 2)
        return fail(PyError::type("quad needs at least two points"));
    ComplexPair total;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        const double a = xs[i];
        const double b = xs[i + 1];
        // Also skips a repeated infinity.
        if (a == b)
            continue;
        if (!std::isfinite(a) || !std::isfinite(b)) {
            auto r = quad_interval(f, a, b);
            if (!r)
                return fail(r.error());
            total = total + r->value;
        } else {
            auto r = tanh_sinh(f, a, b, working_precision());
            if (!r)
                return fail(r.error());
            total = total + *r;
        }
    }
    // A zero imaginary part, of either sign, yields a float even if f returned complex values.
    if (total.im == 0)
        return Value::floating(total.re);
    return Value::complex(total.re, total.im);
}

} // namespace quvo
