// Exactly rounded sums and dot products of long lists, fast.
//
// Sixteen running sums take the terms in turn; each addition's rounding error is split off exactly
// (Knuth's two-sum) and the errors are summed plainly. The true sum is then S + sum(errors) exactly,
// and the plain sum of the errors is off by at most m u sum|errors| (m terms, u = 2^-53). When that
// bound cannot move the rounding of S + errors, the rounding is the exact one. Otherwise the errors
// themselves are distilled again, and after a few rounds ExactSum settles what is left. The result
// is the correctly rounded sum in every case, so it matches ExactSum to the bit.
#include "procedures/spectral_kernels.hpp"

#include <quvo/runtime.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace sigproc {

using quvo::PyResultOf;

namespace {

constexpr std::size_t kLanes = 16;
// A fused product and its error terms cost about what one runtime operation of a direct sum does
// in a sixteenth of the time.
constexpr std::uint64_t kTermsPerWorkStep = 16;
constexpr int kDistillRounds = 4;

struct Lanes {
    std::array<double, kLanes> sum{};   // the running sums
    std::array<double, kLanes> error{}; // plain sums of their rounding errors
    std::array<double, kLanes> bound{}; // plain sums of the errors' magnitudes
};

using V4 = double __attribute__((vector_size(32)));
using U4 = std::uint64_t __attribute__((vector_size(32)));

// Adds t to the running sums s and splits off each addition's rounding error into c (and, when
// tracked, its magnitude into e); the error is left in err.
template <bool Track>
[[gnu::always_inline]] inline void two_sum_step(V4 &s, V4 &c, V4 &e, const V4 &t, V4 &err) {
    const U4 magnitude = {0x7fffffffffffffffULL, 0x7fffffffffffffffULL, 0x7fffffffffffffffULL,
                          0x7fffffffffffffffULL};
    const V4 next = s + t;
    const V4 part = next - s;
    err = (s - (next - part)) + (t - part);
    s = next;
    c += err;
    if constexpr (Track)
        e += reinterpret_cast<V4>(reinterpret_cast<U4>(err) & magnitude);
}

template <bool Products>
[[gnu::always_inline]] inline void load_term(const double *a, const double *b, std::size_t i, V4 &t) {
    std::memcpy(&t, a + i, sizeof t);
    if constexpr (Products) {
        V4 u;
        std::memcpy(&u, b + i, sizeof u);
        t = t * u;
    }
}

// One pass over n terms: a[i] * b[i] when b is given, else a[i]. When kept is given, each term's
// rounding error is stored there, so the next round can distil the errors. Four groups of four lanes
// keep the additions' latency hidden; the tail of fewer than sixteen terms goes one lane at a time.
template <bool Products, bool Keep>
[[gnu::always_inline]] inline void pass_body(Lanes &lanes, const double *a, const double *b, double *kept,
                                             std::size_t n) {
    V4 s0, s1, s2, s3, c0, c1, c2, c3, e0, e1, e2, e3;
    std::memcpy(&s0, lanes.sum.data(), sizeof s0);
    std::memcpy(&s1, lanes.sum.data() + 4, sizeof s1);
    std::memcpy(&s2, lanes.sum.data() + 8, sizeof s2);
    std::memcpy(&s3, lanes.sum.data() + 12, sizeof s3);
    std::memcpy(&c0, lanes.error.data(), sizeof c0);
    std::memcpy(&c1, lanes.error.data() + 4, sizeof c1);
    std::memcpy(&c2, lanes.error.data() + 8, sizeof c2);
    std::memcpy(&c3, lanes.error.data() + 12, sizeof c3);
    std::memcpy(&e0, lanes.bound.data(), sizeof e0);
    std::memcpy(&e1, lanes.bound.data() + 4, sizeof e1);
    std::memcpy(&e2, lanes.bound.data() + 8, sizeof e2);
    std::memcpy(&e3, lanes.bound.data() + 12, sizeof e3);
    std::size_t i = 0;
    // Products are bounded ahead by the caller, so the first pass need not sum the errors' sizes.
    constexpr bool track = !Products;
    for (; i + kLanes <= n; i += kLanes) {
        V4 t0, t1, t2, t3, r0, r1, r2, r3;
        load_term<Products>(a, b, i, t0);
        load_term<Products>(a, b, i + 4, t1);
        load_term<Products>(a, b, i + 8, t2);
        load_term<Products>(a, b, i + 12, t3);
        two_sum_step<track>(s0, c0, e0, t0, r0);
        two_sum_step<track>(s1, c1, e1, t1, r1);
        two_sum_step<track>(s2, c2, e2, t2, r2);
        two_sum_step<track>(s3, c3, e3, t3, r3);
        if constexpr (Keep) {
            std::memcpy(kept + i, &r0, sizeof r0);
            std::memcpy(kept + i + 4, &r1, sizeof r1);
            std::memcpy(kept + i + 8, &r2, sizeof r2);
            std::memcpy(kept + i + 12, &r3, sizeof r3);
        }
    }
    std::memcpy(lanes.sum.data(), &s0, sizeof s0);
    std::memcpy(lanes.sum.data() + 4, &s1, sizeof s1);
    std::memcpy(lanes.sum.data() + 8, &s2, sizeof s2);
    std::memcpy(lanes.sum.data() + 12, &s3, sizeof s3);
    std::memcpy(lanes.error.data(), &c0, sizeof c0);
    std::memcpy(lanes.error.data() + 4, &c1, sizeof c1);
    std::memcpy(lanes.error.data() + 8, &c2, sizeof c2);
    std::memcpy(lanes.error.data() + 12, &c3, sizeof c3);
    std::memcpy(lanes.bound.data(), &e0, sizeof e0);
    std::memcpy(lanes.bound.data() + 4, &e1, sizeof e1);
    std::memcpy(lanes.bound.data() + 8, &e2, sizeof e2);
    std::memcpy(lanes.bound.data() + 12, &e3, sizeof e3);
    for (std::size_t lane = 0; i < n; ++i, ++lane) {
        const double t = Products ? a[i] * b[i] : a[i];
        const double x = lanes.sum[lane];
        const double next = x + t;
        const double part = next - x;
        const double err = (x - (next - part)) + (t - part);
        lanes.sum[lane] = next;
        lanes.error[lane] += err;
        if constexpr (!Products)
            lanes.bound[lane] += std::fabs(err);
        if constexpr (Keep)
            kept[i] = err;
    }
}

[[gnu::target_clones("avx2", "default")]] void pass_products(Lanes &lanes, const double *a, const double *b,
                                                             std::size_t n) {
    pass_body<true, false>(lanes, a, b, nullptr, n);
}

[[gnu::target_clones("avx2", "default")]] void pass_terms_kept(Lanes &lanes, double *terms, std::size_t n) {
    pass_body<false, true>(lanes, terms, nullptr, terms, n);
}

struct Settled {
    std::optional<double> value; // the correctly rounded sum, when the bound settles it
    double total = 0.0;          // the lanes' total, which with `errors` holds the sum exactly
    std::array<double, kLanes> errors{};
};

// Joins the lanes and decides whether the rounding is settled; m counts every error term summed, and
// prior bounds the magnitudes of the errors the lanes did not sum themselves.
Settled settle(const Lanes &lanes, std::size_t m, double prior = 0.0) {
    Settled out;
    double total = lanes.sum[0];
    double error = lanes.error[0];
    double bound = lanes.bound[0] + prior;
    for (std::size_t lane = 1; lane < kLanes; ++lane) {
        const double next = total + lanes.sum[lane];
        const double part = next - total;
        const double err = (total - (next - part)) + (lanes.sum[lane] - part);
        total = next;
        out.errors[lane] = err;
        error += lanes.error[lane] + err;
        bound += lanes.bound[lane] + std::fabs(err);
    }
    out.total = total;
    m += 2 * kLanes;
    // Twice m u covers the bound's own roundings; below the normal range it is floored there.
    double slack = bound * (static_cast<double>(m) * 0x1p-52);
    if (bound != 0.0 && slack < 0x1p-1021)
        slack = 0x1p-1021;
    const double hi = total + error;
    const double part = hi - total;
    const double lo = (total - (hi - part)) + (error - part);
    if (!std::isfinite(hi) || !std::isfinite(slack))
        return out;
    if (slack == 0.0) {
        out.value = hi + 0.0;
        return out;
    }
    if (hi == 0.0)
        return out;
    const double gap = std::fabs(hi) - std::nextafter(std::fabs(hi), 0.0);
    // Monotone rounding: if the true |lo| + slack reached gap / 2, so would the rounded one.
    if (std::fabs(lo) + slack < gap * 0.5)
        out.value = hi;
    return out;
}

// The terms in place (their sum is kept exactly while they are distilled), and a slow exact sum
// for what the rounds leave open.
PyResultOf<double> distil(std::vector<double> &terms) {
    for (int round = 0; round < kDistillRounds; ++round) {
        QUVO_CHECK(quvo::count_work_steps(terms.size() / kTermsPerWorkStep + 1));
        Lanes lanes;
        pass_terms_kept(lanes, terms.data(), terms.size());
        // The errors of the pass are now in terms; their sum with the lanes' sums is the sum.
        Settled s = settle(lanes, terms.size());
        if (s.value)
            return *s.value;
        if (!std::isfinite(s.total))
            break;
        terms.insert(terms.end(), s.errors.begin() + 1, s.errors.end());
        terms.push_back(s.total);
    }
    QUVO_CHECK(quvo::count_work_steps(terms.size()));
    ExactSum sum;
    for (double t : terms)
        sum.add(t);
    return sum.result();
}

thread_local std::vector<double> tl_scratch;

} // namespace

PyResultOf<double> rounded_dot(std::span<const double> a1, std::span<const double> b1, std::span<const double> a2,
                               std::span<const double> b2, double largest_term) {
    const std::size_t n = a1.size() + a2.size();
    QUVO_CHECK(quvo::count_work_steps(n / kTermsPerWorkStep + 1));
    Lanes lanes;
    pass_products(lanes, a1.data(), b1.data(), a1.size());
    pass_products(lanes, a2.data(), b2.data(), a2.size());
    // A lane's i-th running sum is at most about i terms, and its rounding error at most u times
    // that: over L terms a lane's errors stay below u T L (L + 1) / 2, with margin for the roundings.
    const double per_lane = static_cast<double>(n / kLanes + 2);
    const double prior = 0x1p-52 * (largest_term * 1.0001) * per_lane * (per_lane + 1.0) * 0.5 *
                         static_cast<double>(kLanes);
    Settled s = settle(lanes, n, prior);
    if (s.value)
        return *s.value;
    // Open: the products once more, this time kept, and distilled.
    std::vector<double> &terms = tl_scratch;
    terms.resize(n);
    for (std::size_t i = 0; i < a1.size(); ++i)
        terms[i] = a1[i] * b1[i];
    for (std::size_t i = 0; i < a2.size(); ++i)
        terms[a1.size() + i] = a2[i] * b2[i];
    return distil(terms);
}

PyResultOf<double> rounded_sum(std::span<const double> terms) {
    std::vector<double> &copy = tl_scratch;
    copy.assign(terms.begin(), terms.end());
    return distil(copy);
}

bool sum_stays_finite(double largest_term, std::size_t n) {
    // Below 2^1020 no partial sum in any order, nor ExactSum's own partials, can overflow.
    return largest_term * static_cast<double>(n) < 0x1p1020;
}

} // namespace sigproc
