// Linear and circular convolution, cross-correlation and the statistics of one signal.
//
// Every output is an exactly rounded sum of products, formed on unboxed doubles as the runtime's
// Float arithmetic forms it; the fast exact dot product gives the same bits as summing the products
// one by one. Sums whose magnitudes near the top of the double range go one product at a time, two
// work steps each, so that the runtime's overflow of a partial sum is kept.
#include "procedures.hpp"
#include "procedures/outputs.hpp"
#include "procedures/spectral.hpp"
#include "procedures/spectral_kernels.hpp"
#include "validate.hpp"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace sigproc {

using quvo::fail;
using quvo::PyError;
using quvo::PyResultOf;

namespace {

constexpr std::int64_t kMaxSequence = 20000;

PyResultOf<std::vector<double>> sequence(const Value &v, std::string_view label,
                                         std::optional<std::int64_t> most = kMaxSequence) {
    auto list = QUVO_TRY(require_number_list(v, label, 1, most));
    return floats_of(list);
}

PyResultOf<void> count_product() {
    QUVO_CHECK(quvo::count_work_step());
    QUVO_CHECK(quvo::count_work_step());
    return {};
}

double largest_magnitude(const std::vector<double> &v) {
    double m = 0.0;
    for (double x : v)
        m = std::max(m, std::fabs(x));
    return m;
}

std::vector<double> reversed(const std::vector<double> &v) {
    return {v.rbegin(), v.rend()};
}

// The same sums one product at a time, in order: the runtime's order-dependent overflow of a sum
// whose magnitudes come near the top of the double range.
PyResultOf<double> ordered_dot(std::span<const double> a, std::span<const double> b) {
    ExactSum sum;
    for (std::size_t k = 0; k < a.size(); ++k) {
        QUVO_CHECK(count_product());
        sum.add(a[k] * b[k]);
    }
    return sum.result();
}

// y[i] = sum over k of x[k] * h[i - k], every sum exactly rounded.
PyResultOf<std::vector<double>> convolve(const std::vector<double> &x, const std::vector<double> &h) {
    const std::size_t nx = x.size(), nh = h.size(), n = nx + nh - 1;
    // h[i - k] read forwards as hr[nh - 1 - i + k].
    const std::vector<double> hr = reversed(h);
    const double largest_term = largest_magnitude(x) * largest_magnitude(h);
    const bool fast = sum_stays_finite(largest_term, std::min(nx, nh));
    std::vector<double> y(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t lo = i + 1 > nh ? i + 1 - nh : 0;
        const std::size_t hi = std::min(i, nx - 1);
        const std::span<const double> xs(x.data() + lo, hi + 1 - lo);
        const std::span<const double> hs(hr.data() + (nh - 1 - i + lo), hi + 1 - lo);
        y[i] = fast ? QUVO_TRY(rounded_dot(xs, hs, {}, {}, largest_term)) : QUVO_TRY(ordered_dot(xs, hs));
    }
    return y;
}

// Sums past the double range (or products that overflow the other way round and meet as inf - inf)
// have no value to show: the inputs are out of range.
PyResultOf<void> require_numbers(const std::vector<double> &y) {
    for (double v : y)
        if (!std::isfinite(v))
            return fail(PyError::overflow());
    return {};
}

} // namespace

PyResult linear_convolution(std::span<const Value> args) {
    const std::vector<double> x = QUVO_TRY(sequence(args[0], "x"));
    const std::vector<double> h = QUVO_TRY(sequence(args[1], "h"));
    const std::vector<double> y = QUVO_TRY(convolve(x, h));
    QUVO_CHECK(require_numbers(y));
    return output_dict({{"y", quvo::value_list_of_floats(y)},
                        {"length", Value::integer(static_cast<std::int64_t>(y.size()))}});
}

PyResult signal_statistics(std::span<const Value> args) {
    const std::vector<double> x = QUVO_TRY(sequence(args[0], "signal x", std::nullopt));
    const double n = static_cast<double>(x.size());
    ExactSum energy_sum, total;
    double peak = std::fabs(x[0]);
    for (double v : x) {
        QUVO_CHECK(quvo::count_work_step());
        energy_sum.add(v * v);
        total.add(v);
        if (peak < std::fabs(v))
            peak = std::fabs(v);
    }
    const double energy = QUVO_TRY(energy_sum.result());
    const double mean = QUVO_TRY(total.result()) / n;
    // An energy past the double range has no value to show.
    if (!std::isfinite(energy))
        return fail(PyError::overflow());
    double rms = QUVO_TRY(float_of(quvo::math_call("sqrt", Value::floating(energy / n))));
    // Samples so small that their squares underflow: the rms in units of a power of two near the peak.
    if (peak > 0.0 && energy < 0x1p-900) {
        const int e = std::ilogb(peak);
        ExactSum scaled_sum;
        for (double v : x) {
            const double s = std::ldexp(v, -e);
            scaled_sum.add(s * s);
        }
        const Value mean_square = Value::floating(QUVO_TRY(scaled_sum.result()) / n);
        rms = std::ldexp(QUVO_TRY(float_of(quvo::math_call("sqrt", mean_square))), e);
    }
    return output_dict({{"mean", Value::floating(mean)},
                        {"rms", Value::floating(rms)},
                        {"energy", Value::floating(energy)},
                        {"power", Value::floating(energy / n)},
                        {"peak", Value::floating(peak)}});
}

PyResult cross_correlation(std::span<const Value> args) {
    const std::vector<double> x = QUVO_TRY(sequence(args[0], "x"));
    const std::vector<double> y = QUVO_TRY(sequence(args[1], "y"));
    const auto nx = static_cast<std::int64_t>(x.size()), ny = static_cast<std::int64_t>(y.size());
    // r[lag] = sum x[i + lag] * y[i]: the convolution of x with y reversed, from lag -(ny - 1) on.
    const std::vector<double> r = QUVO_TRY(convolve(x, reversed(y)));
    QUVO_CHECK(require_numbers(r));
    // The scale is the largest magnitude; the peak itself is the largest signed value.
    double scale = std::fabs(r[0]);
    for (double v : r)
        if (scale < std::fabs(v))
            scale = std::fabs(v);
    const std::size_t i = QUVO_TRY(first_argmax_parts(r, scale));
    return output_dict({{"peak_lag", Value::integer(static_cast<std::int64_t>(i) - (ny - 1))},
                        {"peak_value", Value::floating(r[i])},
                        {"r", quvo::value_list_of_floats(r)},
                        {"lags", int_range(-(ny - 1), nx, 1)}});
}

PyResult circular_convolution(std::span<const Value> args) {
    const std::vector<double> x = QUVO_TRY(sequence(args[0], "x"));
    const std::vector<double> h = QUVO_TRY(sequence(args[1], "h"));
    if (x.size() != h.size())
        return fail(PyError::value("circular convolution needs two sequences of the same length N"));
    const std::size_t n = x.size();
    // h[(i - k) mod n] read forwards: hr[n - 1 - i + k] for k <= i, then hr[k - i - 1].
    const std::vector<double> hr = reversed(h);
    const double largest_term = largest_magnitude(x) * largest_magnitude(h);
    const bool fast = sum_stays_finite(largest_term, n);
    std::vector<double> y(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::span<const double> x1(x.data(), i + 1), h1(hr.data() + (n - 1 - i), i + 1);
        const std::span<const double> x2(x.data() + i + 1, n - 1 - i), h2(hr.data(), n - 1 - i);
        if (fast) {
            y[i] = QUVO_TRY(rounded_dot(x1, h1, x2, h2, largest_term));
            continue;
        }
        ExactSum sum;
        for (std::size_t k = 0; k < n; ++k) {
            QUVO_CHECK(count_product());
            sum.add(x[k] * h[(i + n - k) % n]);
        }
        y[i] = QUVO_TRY(sum.result());
    }
    QUVO_CHECK(require_numbers(y));
    return output_dict({{"y", quvo::value_list_of_floats(y)}});
}

} // namespace sigproc
