// Linear and circular convolution, cross-correlation and the statistics of one signal.
//
// Every output is an exactly rounded sum of products, formed on unboxed doubles as the runtime's
// Float arithmetic forms it. Two work steps per product, so that the work limit stops the longest
// direct sums within seconds rather than letting them hold a core for minutes.
#include "procedures.hpp"
#include "procedures/outputs.hpp"
#include "procedures/spectral.hpp"
#include "procedures/spectral_kernels.hpp"
#include "validate.hpp"

#include <algorithm>
#include <cmath>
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

} // namespace

PyResult linear_convolution(std::span<const Value> args) {
    const std::vector<double> x = QUVO_TRY(sequence(args[0], "x"));
    const std::vector<double> h = QUVO_TRY(sequence(args[1], "h"));
    const std::size_t nx = x.size(), nh = h.size(), n = nx + nh - 1;
    std::vector<double> y(n);
    ExactSum sum;
    for (std::size_t i = 0; i < n; ++i) {
        sum.clear();
        const std::size_t lo = i + 1 > nh ? i + 1 - nh : 0;
        const std::size_t hi = std::min(i, nx - 1);
        for (std::size_t k = lo; k <= hi; ++k) {
            QUVO_CHECK(count_product());
            sum.add(x[k] * h[i - k]);
        }
        y[i] = QUVO_TRY(sum.result());
    }
    return output_dict(
        {{"y", quvo::value_list_of_floats(y)}, {"length", Value::integer(static_cast<std::int64_t>(n))}});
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
    const double rms = QUVO_TRY(float_of(quvo::math_call("sqrt", Value::floating(energy / n))));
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
    std::vector<double> r;
    r.reserve(static_cast<std::size_t>(nx + ny - 1));
    ExactSum sum;
    for (std::int64_t lag = -(ny - 1); lag < nx; ++lag) {
        sum.clear();
        for (std::int64_t i = std::max<std::int64_t>(0, -lag); i < std::min(ny, nx - lag); ++i) {
            QUVO_CHECK(count_product());
            sum.add(x[static_cast<std::size_t>(i + lag)] * y[static_cast<std::size_t>(i)]);
        }
        r.push_back(QUVO_TRY(sum.result()));
    }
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
    std::vector<double> y(n);
    ExactSum sum;
    for (std::size_t i = 0; i < n; ++i) {
        sum.clear();
        for (std::size_t k = 0; k < n; ++k) {
            QUVO_CHECK(count_product());
            sum.add(x[k] * h[(i + n - k) % n]);
        }
        y[i] = QUVO_TRY(sum.result());
    }
    return output_dict({{"y", quvo::value_list_of_floats(y)}});
}

} // namespace sigproc
