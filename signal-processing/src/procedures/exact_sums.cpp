// Exactly rounded sums and dot products of long lists, fast.
//
// Eight running sums take the terms in turn; each addition's rounding error is split off exactly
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

constexpr std::size_t kLanes = 8;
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

// One pass over n terms: a[i] * b[i] when b is given, else a[i]. When kept is given, each term's
// rounding error is stored there, so the next round can distil the errors. The tail of fewer than
// eight terms goes through the same steps one lane at a time.
template <bool Products, bool Keep>
[[gnu::always_inline]] inline void pass_body(Lanes &lanes, const double *a, const double *b, double *kept,
                                             std::size_t n) {
    V4 s[2], c[2], e[2];
    std::memcpy(s, lanes.sum.data(), sizeof s);
    std::memcpy(c, lanes.error.data(), sizeof c);
    std::memcpy(e, lanes.bound.data(), sizeof e);
    const U4 magnitude = {0x7fffffffffffffffULL, 0x7fffffffffffffffULL, 0x7fffffffffffffffULL,
                          0x7fffffffffffffffULL};
    std::size_t i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        for (int h = 0; h < 2; ++h) {
            V4 t;
            std::memcpy(&t, a + i + 4 * h, sizeof t);
            if constexpr (Products) {
                V4 u;
                std::memcpy(&u, b + i + 4 * h, sizeof u);
                t = t * u;
            }
            const V4 next = s[h] + t;
            const V4 part = next - s[h];
            const V4 err = (s[h] - (next - part)) + (t - part);
            s[h] = next;
            c[h] += err;
            e[h] += reinterpret_cast<V4>(reinterpret_cast<U4>(err) & magnitude);
            if constexpr (Keep)
                std::memcpy(kept + i + 4 * h, &err, sizeof err);
        }
    }
    std::memcpy(lanes.sum.data(), s, sizeof s);
    std::memcpy(lanes.error.data(), c, sizeof c);
    std::memcpy(lanes.bound.data(), e, sizeof e);
    for (std::size_t lane = 0; i < n; ++i, ++lane) {
        const double t = Products ? a[i] * b[i] : a[i];
        const double x = lanes.sum[lane];
        const double next = x + t;
        const double part = next - x;
        const double err = (x - (next - part)) + (t - part);
        lanes.sum[lane] = next;
        lanes.error[lane] += err;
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

// Joins the lanes and decides whether the rounding is settled; m counts every error term summed.
Settled settle(const Lanes &lanes, std::size_t m) {
    Settled out;
    double total = lanes.sum[0];
    double error = lanes.error[0];
    double bound = lanes.bound[0];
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
                               std::span<const double> b2) {
    const std::size_t n = a1.size() + a2.size();
    QUVO_CHECK(quvo::count_work_steps(n / kTermsPerWorkStep + 1));
    Lanes lanes;
    pass_products(lanes, a1.data(), b1.data(), a1.size());
    pass_products(lanes, a2.data(), b2.data(), a2.size());
    Settled s = settle(lanes, n);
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
