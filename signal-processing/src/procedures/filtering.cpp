// Difference-equation filtering: step and impulse responses, IIR and FIR outputs, moving average.
#include "procedures.hpp"
#include "procedures/filters.hpp"
#include "procedures/outputs.hpp"
#include "procedures/spectral_kernels.hpp"
#include "validate.hpp"

#include <quvo/runtime.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace sigproc {

using quvo::fail;
using quvo::PyError;

namespace {

// An output sample past the double range has no value to show: the whole list is refused.
quvo::PyResultOf<void> refuse_unless_finite(std::span<const double> y) {
    for (double v : y)
        if (!std::isfinite(v))
            return fail(PyError::overflow());
    return {};
}

constexpr std::int64_t kMaxCoefficients = 1000;
constexpr std::int64_t kMaxTaps = 10000;
constexpr std::int64_t kMaxSamples = 100000;

PyResult single(std::string_view key, Value v) {
    return output_dict({{key, std::move(v)}});
}

// The step or impulse response: n samples of the drive through the filter.
PyResult response(std::span<const Value> args, std::string_view key, bool impulse) {
    auto b = QUVO_TRY(require_number_list(args[0], "b", 1, kMaxCoefficients));
    auto a = QUVO_TRY(require_number_list(args[1], "a", 1, kMaxCoefficients));
    auto n = QUVO_TRY(require_whole(args[2], "number of samples", 1, kMaxSamples));
    std::vector<double> drive(static_cast<std::size_t>(n.as_int()), impulse ? 0.0 : 1.0);
    drive[0] = 1.0;
    auto y = QUVO_TRY(lfilter_parts(floats_of(b), floats_of(a), drive));
    QUVO_CHECK(refuse_unless_finite(y));
    return single(key, quvo::value_list_of_floats(y));
}

} // namespace

namespace {

double largest_magnitude(std::span<const double> v) {
    double m = 0.0;
    for (double x : v)
        m = std::max(m, std::fabs(x));
    return m;
}

// One sample's sum one term at a time, in the order of the difference equation: the runtime's
// order-dependent overflow when the magnitudes come near the top of the double range.
quvo::PyResultOf<double> ordered_sample(std::span<const double> b, std::span<const double> a,
                                        std::span<const double> x, std::span<const double> y, std::size_t n) {
    ExactSum sum;
    for (std::size_t k = 0; k < b.size() && k <= n; ++k) {
        QUVO_CHECK(quvo::count_work_step());
        QUVO_CHECK(quvo::count_work_step());
        sum.add(b[k] * x[n - k]);
    }
    for (std::size_t k = 1; k < a.size() && k <= n; ++k) {
        QUVO_CHECK(quvo::count_work_step());
        QUVO_CHECK(quvo::count_work_step());
        sum.add((-a[k]) * y[n - k]);
    }
    return sum.result();
}

} // namespace

// Each sample's exactly rounded sum by the fast exact dot product, with the coefficients reversed so
// that both factors run forwards; a sample whose terms could come near overflow goes term by term.
quvo::PyResultOf<std::vector<double>> lfilter_parts(std::span<const double> b, std::span<const double> a,
                                                    std::span<const double> x) {
    if (a[0] == 0.0)
        return fail(PyError::value("a[0] must not be 0"));
    const std::vector<double> br(b.rbegin(), b.rend());
    // -a[k] for k >= 1, reversed: (-a[k]) * y[n - k] reads ar[na - 1 - k] * y[n - k].
    std::vector<double> ar;
    for (std::size_t k = a.size(); k-- > 1;)
        ar.push_back(-a[k]);
    const std::size_t nb = b.size(), na = ar.size();
    const double feed_forward = largest_magnitude(b) * largest_magnitude(x);
    const double feedback_coefficient = largest_magnitude(ar);
    double largest_output = 0.0;
    std::vector<double> y;
    y.reserve(x.size());
    for (std::size_t n = 0; n < x.size(); ++n) {
        const std::size_t kb = std::min(nb - 1, n); // feed-forward terms k = 0 .. kb
        const std::size_t ka = std::min(na, n);     // feedback terms k = 1 .. ka
        const double largest_term = std::max(feed_forward, feedback_coefficient * largest_output);
        double s;
        if (sum_stays_finite(largest_term, kb + 1 + ka)) {
            s = QUVO_TRY(rounded_dot(x.subspan(n - kb, kb + 1), std::span(br).subspan(nb - 1 - kb, kb + 1),
                                     std::span<const double>(y).subspan(n - ka, ka),
                                     std::span(ar).subspan(na - ka, ka), largest_term));
        } else {
            s = QUVO_TRY(ordered_sample(b, a, x, y, n));
        }
        QUVO_CHECK(quvo::count_work_step());
        y.push_back(s / a[0]);
        largest_output = std::max(largest_output, std::fabs(y.back()));
    }
    return y;
}

PyResult step_response(std::span<const Value> args) {
    return response(args, "s", false);
}

PyResult impulse_response(std::span<const Value> args) {
    return response(args, "h", true);
}

PyResult iir_filter_output(std::span<const Value> args) {
    auto b = QUVO_TRY(require_number_list(args[0], "b", 1, kMaxCoefficients));
    auto a = QUVO_TRY(require_number_list(args[1], "a", 1, kMaxCoefficients));
    auto x = QUVO_TRY(require_number_list(args[2], "input x", 1, kMaxSamples));
    auto y = QUVO_TRY(lfilter_parts(floats_of(b), floats_of(a), floats_of(x)));
    QUVO_CHECK(refuse_unless_finite(y));
    return single("y", quvo::value_list_of_floats(y));
}

PyResult fir_filter_output(std::span<const Value> args) {
    auto b = QUVO_TRY(require_number_list(args[0], "coefficients b", 1, kMaxTaps));
    auto x = QUVO_TRY(require_number_list(args[1], "input x", 1, kMaxSamples));
    const double one[] = {1.0};
    auto y = QUVO_TRY(lfilter_parts(floats_of(b), one, floats_of(x)));
    QUVO_CHECK(refuse_unless_finite(y));
    return single("y", quvo::value_list_of_floats(y));
}

PyResult moving_average(std::span<const Value> args) {
    auto xv = QUVO_TRY(require_number_list(args[0], "signal x", 1, kMaxSamples));
    auto M = QUVO_TRY(require_whole(args[1], "window length M", 1, kMaxSamples));
    const std::vector<double> x = floats_of(xv);
    const auto m = static_cast<std::size_t>(M.as_int());
    const auto divisor = static_cast<double>(M.as_int());
    std::vector<double> y;
    y.reserve(x.size());
    // Each window's sum is exact before its one rounding, so the next window's exact sum is this one
    // plus the sample that enters minus the one that leaves: one ExactSum slides along. Only sums
    // that could overflow part-way, where the runtime's order decides, are taken window by window.
    const bool slide = sum_stays_finite(largest_magnitude(x), std::min(m, x.size()) + 1);
    ExactSum sum;
    for (std::size_t n = 0; n < x.size(); ++n) {
        if (slide) {
            QUVO_CHECK(quvo::count_work_step());
            sum.add(x[n]);
            if (n >= m)
                sum.add(-x[n - m]);
        } else {
            sum.clear();
            for (std::size_t i = 0; i < m && i <= n; ++i) {
                QUVO_CHECK(quvo::count_work_step());
                QUVO_CHECK(quvo::count_work_step());
                sum.add(x[n - i]);
            }
        }
        const double s = QUVO_TRY(sum.result());
        QUVO_CHECK(quvo::count_work_step());
        y.push_back(s / divisor);
    }
    return single("y", quvo::value_list_of_floats(y));
}

} // namespace sigproc
