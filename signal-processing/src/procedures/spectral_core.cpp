// The DFT and FFT, twiddle factors, round-off removal, the peak search and integer ranges.
//
// The transforms run on unboxed doubles: every product, sum and difference is the one the runtime
// would make on its Complex values, in the same order, so the bits match; only the boxing is saved.
#include "procedures/spectral.hpp"
#include "procedures/spectral_kernels.hpp"

#include <quvo/runtime.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sigproc {

using quvo::fail;
using quvo::PyError;
using quvo::PyResultOf;
using quvo::ValueKind;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kCleanFactor = 1e-11;
constexpr double kArgmaxTolerance = 1e-9;
constexpr double kArgmaxScaleFloor = 1e-300;

const std::vector<Value> *sequence_items(const Value &x) {
    if (x.is(ValueKind::List))
        return &x.list().items;
    if (x.is(ValueKind::Tuple))
        return &x.tuple().items;
    return nullptr;
}

// complex(v) of one sample.
PyResultOf<Cplx> complex_of(const Value &v) {
    if (v.is(ValueKind::Float))
        return Cplx{v.as_float(), 0.0};
    if (v.is(ValueKind::Complex))
        return Cplx{v.re(), v.im()};
    auto z = QUVO_TRY(quvo::py_complex(std::span<const Value>(&v, 1)));
    return Cplx{z.re(), z.im()};
}

// twiddle(k, n, sign) for k < count. A request's two runs, and the next request of the same length,
// take the same table, so the thread keeps the last few; valid until the next call.
const std::vector<Cplx> &twiddle_table(std::size_t n, std::size_t count, int sign) {
    struct Table {
        std::size_t n = 0;
        std::size_t count = 0;
        int sign = 0;
        std::vector<Cplx> w;
    };
    thread_local std::array<Table, 4> tables;
    thread_local std::size_t next = 0;
    for (const Table &t : tables) {
        if (t.sign == sign && t.n == n && t.count == count)
            return t.w;
    }
    Table &t = tables[next];
    next = (next + 1) % tables.size();
    t.sign = 0; // unusable while it is refilled
    t.w.resize(count);
    for (std::size_t k = 0; k < count; ++k)
        t.w[k] = twiddle_parts(static_cast<std::int64_t>(k), static_cast<std::int64_t>(n), sign);
    t.n = n;
    t.count = count;
    t.sign = sign;
    return t.w;
}

bool is_power_of_two(std::size_t n) {
    return (n & (n - 1)) == 0;
}

// e, o  ->  e + w o, e - w o, with w o as mul() forms it.
#if defined(__SSE2__)
// Both parts at once; the same products, sum and difference, so the same bits.
inline void butterfly(Cplx &even, Cplx &odd, const Cplx &w) {
    const __m128d z = _mm_loadu_pd(&w.re);
    const __m128d x = _mm_loadu_pd(&odd.re);
    const __m128d products = _mm_mul_pd(_mm_unpacklo_pd(z, z), x);                   // w.re o.re, w.re o.im
    const __m128d crossed = _mm_mul_pd(_mm_unpackhi_pd(z, z), _mm_shuffle_pd(x, x, 1)); // w.im o.im, w.im o.re
    // a - b is a + (-b) to the bit.
    const __m128d t = _mm_add_pd(products, _mm_xor_pd(crossed, _mm_set_pd(0.0, -0.0)));
    const __m128d e = _mm_loadu_pd(&even.re);
    _mm_storeu_pd(&even.re, _mm_add_pd(e, t));
    _mm_storeu_pd(&odd.re, _mm_sub_pd(e, t));
}
#else
inline void butterfly(Cplx &even, Cplx &odd, const Cplx &w) {
    const Cplx t = mul(w, odd);
    const Cplx e = even;
    even = {e.re + t.re, e.im + t.im};
    odd = {e.re - t.re, e.im - t.im};
}
#endif

// In place, on samples already in bit-reversed order: each block of length `len` holds the
// transform of its even samples, then of its odd ones, exactly as the recursive form builds them.
PyResultOf<void> fft_in_place(std::vector<Cplx> &a, int sign) {
    const std::size_t n = a.size();
    // twiddle(k, len) is twiddle(k * n / len, n) to the bit: the angle's factors differ by a power of
    // two, which scales without rounding. So one table of the last stage serves every stage.
    const std::vector<Cplx> &w = twiddle_table(n, n / 2, sign);
    for (std::size_t len = 2; len <= n; len *= 2) {
        const std::size_t half = len / 2;
        const std::size_t stride = n / len;
        for (std::size_t start = 0; start < n; start += len) {
            QUVO_CHECK(quvo::count_work_steps(half));
            for (std::size_t k = 0; k < half; ++k)
                butterfly(a[start + k], a[start + k + half], w[k * stride]);
        }
    }
    return {};
}

void bit_reverse(std::vector<Cplx> &a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
}

// Beyond this length the direct sum's N^2 terms give way to the chirp transform below.
constexpr std::size_t kDirectLimit = 4096;

PyResultOf<std::vector<Cplx>> direct_dft(const std::vector<Cplx> &x, int sign) {
    const std::size_t n = x.size();
    const std::vector<Cplx> &w = twiddle_table(n, n, sign);
    double largest = 0.0;
    for (const Cplx &z : x)
        largest = std::max({largest, std::fabs(z.re), std::fabs(z.im)});
    // A term's part is a sum of two products of at most the largest part.
    const bool fast = sum_stays_finite(2.0 * largest, n);
    std::vector<Cplx> out(n);
    std::vector<double> re_terms(n), im_terms(n);
    ExactSum re, im;
    for (std::size_t k = 0; k < n; ++k) {
        // k*n reduced modulo N step by step: the twiddle depends on nothing else.
        std::size_t idx = 0;
        if (fast) {
            for (std::size_t i = 0; i < n; ++i) {
                const Cplx term = mul(x[i], w[idx]);
                re_terms[i] = term.re;
                im_terms[i] = term.im;
                idx += k;
                if (idx >= n)
                    idx -= n;
            }
            out[k] = {QUVO_TRY(rounded_sum(re_terms)), QUVO_TRY(rounded_sum(im_terms))};
            continue;
        }
        re.clear();
        im.clear();
        // Two steps a term, the product and the exact additions, as the runtime counts them.
        QUVO_CHECK(quvo::count_work_steps(2 * n));
        for (std::size_t i = 0; i < n; ++i) {
            const Cplx term = mul(x[i], w[idx]);
            re.add(term.re);
            im.add(term.im);
            idx += k;
            if (idx >= n)
                idx -= n;
        }
        out[k] = {QUVO_TRY(re.result()), QUVO_TRY(im.result())};
    }
    return out;
}

// The transform of any length in O(N log N) (Bluestein): with c[m] = e^(sign j pi m^2 / N),
// X[k] = c[k] sum x[m] c[m] conj(c[k - m]), a convolution done by power-of-two FFTs. Its error is a
// few units of the last place of sum |x[m]|, far inside the cleaning tolerance, so cleaned bins match
// the direct sum's. The samples are scaled by a power of two to a largest part near 1 first, so the
// FFTs neither overflow nor lose bits below the normal range.
PyResultOf<std::vector<Cplx>> chirp_dft(const std::vector<Cplx> &x, int sign) {
    const std::size_t n = x.size();
    double largest = 0.0;
    for (const Cplx &z : x)
        largest = std::max({largest, std::fabs(z.re), std::fabs(z.im)});
    if (largest == 0.0)
        return std::vector<Cplx>(n);
    // Sums that could overflow part-way are outside the range of this transform.
    if (!sum_stays_finite(2.0 * largest, n))
        return fail(PyError::overflow());
    const int shift = -std::ilogb(largest);
    std::size_t len = 1;
    while (len < 2 * n - 1)
        len *= 2;
    const auto two_n = static_cast<std::int64_t>(2 * n);
    std::vector<Cplx> chirp(n);
    for (std::size_t m = 0; m < n; ++m) {
        const auto mm = static_cast<std::int64_t>((static_cast<std::uint64_t>(m) * m) % (2 * n));
        chirp[m] = twiddle_parts(mm, two_n, sign);
    }
    std::vector<Cplx> a(len), b(len);
    for (std::size_t m = 0; m < n; ++m) {
        a[m] = mul({std::ldexp(x[m].re, shift), std::ldexp(x[m].im, shift)}, chirp[m]);
        const Cplx conj{chirp[m].re, -chirp[m].im};
        b[m] = conj;
        if (m > 0)
            b[len - m] = conj;
    }
    bit_reverse(a);
    QUVO_CHECK(fft_in_place(a, -1));
    bit_reverse(b);
    QUVO_CHECK(fft_in_place(b, -1));
    for (std::size_t m = 0; m < len; ++m)
        a[m] = mul(a[m], b[m]);
    bit_reverse(a);
    QUVO_CHECK(fft_in_place(a, +1));
    // The inverse FFT's 1/len and the scaling undone in one exact power of two.
    const int back = -shift - std::ilogb(static_cast<double>(len));
    std::vector<Cplx> out(n);
    for (std::size_t k = 0; k < n; ++k) {
        const Cplx z = mul(a[k], chirp[k]);
        out[k] = {std::ldexp(z.re, back), std::ldexp(z.im, back)};
        if (!std::isfinite(out[k].re) || !std::isfinite(out[k].im))
            return fail(PyError::overflow());
    }
    return out;
}

Value complex_list(const std::vector<Cplx> &zs) {
    std::vector<Value> items;
    items.reserve(zs.size());
    for (const Cplx &z : zs)
        items.push_back(Value::complex(z.re, z.im));
    return quvo::value_list_new(std::move(items));
}

} // namespace

// ---- Kernels on unboxed values ----

void ExactSum::add(double x) {
    if (!std::isfinite(x)) {
        special_ += x;
        have_special_ = true;
        return;
    }
    if (overflow_)
        return;
    std::size_t kept = 0;
    for (double y : partials_) {
        if (std::fabs(x) < std::fabs(y))
            std::swap(x, y);
        const double hi = x + y;
        const double lo = y - (hi - x);
        if (lo != 0.0)
            partials_[kept++] = lo;
        x = hi;
    }
    if (!std::isfinite(x)) {
        overflow_ = true;
        return;
    }
    partials_.resize(kept);
    if (x != 0.0)
        partials_.push_back(x);
}

PyResultOf<double> ExactSum::result() const {
    // The runtime meets the overflow before any later infinity: an overflow wins.
    if (overflow_)
        return fail(PyError::overflow());
    if (have_special_)
        return special_;
    if (partials_.empty())
        return 0.0;
    std::size_t n = partials_.size();
    double hi = partials_[--n], lo = 0.0;
    while (n > 0) {
        const double x = hi, y = partials_[--n];
        hi = x + y;
        lo = y - (hi - x);
        if (lo != 0.0)
            break;
    }
    // A half-way case is rounded by what lies below lo.
    if (n > 0 && ((lo < 0.0 && partials_[n - 1] < 0.0) || (lo > 0.0 && partials_[n - 1] > 0.0))) {
        const double y = lo * 2.0, x = hi + y;
        if (y == x - hi)
            hi = x;
    }
    return hi;
}

void ExactSum::clear() {
    partials_.clear();
    special_ = 0.0;
    have_special_ = false;
    overflow_ = false;
}

Cplx twiddle_parts(std::int64_t k, std::int64_t n, int sign) {
    k %= n;
    if (k < 0)
        k += n;
    if ((4 * k) % n == 0) {
        const double s = sign;
        switch ((4 * k) / n) {
        case 0:
            return {1.0, 0.0};
        case 1:
            return {0.0, s};
        case 2:
            return {-1.0, 0.0};
        default:
            return {0.0, -s};
        }
    }
    const double a = static_cast<double>(sign) * 2.0 * kPi * static_cast<double>(k) / static_cast<double>(n);
    // The angle lies within one turn, where the runtime's math.cos and math.sin are the C library's.
    return {std::cos(a), std::sin(a)};
}

PyResultOf<std::vector<Cplx>> dft_parts(const Value &x, int sign) {
    const std::vector<Value> *items = sequence_items(x);
    if (!items)
        return fail(quvo::unsupported_operand("complex"));
    const std::size_t n = items->size();
    std::vector<Cplx> a;
    a.reserve(n);
    for (const Value &v : *items)
        a.push_back(QUVO_TRY(complex_of(v)));
    // No samples, no bins; the halving below would never end.
    if (n == 0)
        return a;
    if (!is_power_of_two(n))
        return n <= kDirectLimit ? direct_dft(a, sign) : chirp_dft(a, sign);
    bit_reverse(a);
    QUVO_CHECK(fft_in_place(a, sign));
    return a;
}

double clean_tolerance(double scale) {
    return kCleanFactor * scale;
}

Cplx clean_parts(Cplx z, double tol) {
    // An overflow must not read as exact zeros: NaN parts and a non-finite tolerance clear nothing.
    const bool clears = std::isfinite(tol);
    auto clean = [&](double part) {
        if (clears && !std::isnan(part) && !(std::fabs(part) > tol))
            part = 0.0;
        return part + 0.0;
    };
    return {clean(z.re), clean(z.im)};
}

// ---- The runtime forms ----

PyResult dft(const Value &x, int sign) {
    return complex_list(QUVO_TRY(dft_parts(x, sign)));
}

Value twiddle(std::int64_t k, std::int64_t n, int sign) {
    const Cplx w = twiddle_parts(k, n, sign);
    return Value::complex(w.re, w.im);
}

PyResult clean_complex(const Value &z, const Value &scale) {
    auto tol_value = QUVO_TRY(quvo::py_mul(Value::floating(kCleanFactor), scale));
    const Cplx parts = QUVO_TRY(complex_of(z));
    const double tol = QUVO_TRY(quvo::value_to_f64(tol_value));
    const Cplx c = clean_parts(parts, tol);
    return Value::complex(c.re, c.im);
}

PyResult first_argmax(const Value &values, const Value &scale) {
    const Value list_arg[] = {values};
    auto m = QUVO_TRY(quvo::py_min_max(list_arg, true));
    const Value floor_pair[] = {scale, Value::floating(kArgmaxScaleFloor)};
    auto floored = QUVO_TRY(quvo::py_min_max(floor_pair, true));
    auto margin = QUVO_TRY(quvo::py_mul(Value::floating(kArgmaxTolerance), floored));
    auto threshold = QUVO_TRY(quvo::py_sub(m, margin));
    auto items = QUVO_TRY(quvo::py_to_vec(values));
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (QUVO_TRY(quvo::py_le(threshold, items[i])))
            return Value::integer(static_cast<std::int64_t>(i));
    }
    return fail(PyError::other("StopIteration"));
}

PyResultOf<std::size_t> first_argmax_parts(std::span<const double> values, double scale) {
    if (values.empty())
        return fail(PyError::value("min() arg is an empty sequence"));
    // max(): a later value wins only when strictly greater, so a leading NaN stays and later ones
    // never enter. One work step per comparison, as the runtime's comparisons count.
    double m = values[0];
    for (std::size_t i = 1; i < values.size(); ++i) {
        QUVO_CHECK(quvo::count_work_step());
        if (m < values[i])
            m = values[i];
    }
    QUVO_CHECK(quvo::count_work_step());
    const double floored = scale < kArgmaxScaleFloor ? kArgmaxScaleFloor : scale;
    QUVO_CHECK(quvo::count_work_step());
    const double margin = kArgmaxTolerance * floored;
    QUVO_CHECK(quvo::count_work_step());
    const double threshold = m - margin;
    for (std::size_t i = 0; i < values.size(); ++i) {
        QUVO_CHECK(quvo::count_work_step());
        if (threshold <= values[i])
            return i;
    }
    return fail(PyError::other("StopIteration"));
}

Value int_range(std::int64_t start, std::int64_t stop, std::int64_t step) {
    std::vector<Value> items;
    if (step == 0)
        return quvo::value_list_new(std::move(items));
    for (std::int64_t v = start; step > 0 ? v < stop : v > stop;) {
        items.push_back(Value::integer(v));
        // The next value may lie beyond the 64-bit range only when it is past stop anyway.
        if (__builtin_add_overflow(v, step, &v))
            break;
    }
    return quvo::value_list_new(std::move(items));
}

} // namespace sigproc
