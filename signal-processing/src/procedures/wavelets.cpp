// Haar wavelet transforms: the forward transform over several levels and one inverse level.
#include "procedures.hpp"
#include "procedures/outputs.hpp"
#include "procedures/spectral.hpp"
#include "validate.hpp"

#include <algorithm>
#include <bit>
#include <vector>

namespace sigproc {

using quvo::fail;
using quvo::PyError;

namespace {

// Splits a signal into Haar averages and differences, level by level, and joins one such level
// back together. Both directions validate their lists, unpack them into doubles and scale sums and
// differences by the rounded sqrt(0.5) through scaled_pair, so haar_idwt undoes one level of
// haar_dwt up to rounding. Results pass refuse_unless_finite before they are wrapped as Values, so
// a coefficient beyond the double range becomes an Overflow error and not an infinity in the
// output.
constexpr std::int64_t kMaxSamples = 65536;
constexpr std::int64_t kMaxCoefficients = 32768;

// c (x + y) where x + y alone may pass the double range while the product with c < 1 does not.
double scaled_pair(double c, double x, double y) {
    const double s = x + y;
    if (std::isfinite(s))
        return c * s;
    // Halving first keeps the sum in range. With x = y = 1.2e308 the plain sum is infinite, but
    // the halves add to 1.2e308, c brings that to about 8.49e307, and doubling gives about
    // 1.70e308, still finite.
    return 2.0 * (c * (x / 2.0 + y / 2.0));
}

quvo::PyResultOf<void> refuse_unless_finite(const std::vector<double> &v) {
    for (double x : v)
        if (!std::isfinite(x))
            return fail(PyError::overflow());
    return {};
}

} // namespace

PyResult haar_dwt(std::span<const Value> args) {
    auto x = QUVO_TRY(require_number_list(args[0], "signal x", 2, kMaxSamples));
    std::vector<double> approx = floats_of(x);
    const std::size_t n = approx.size();
    // A power of two has one bit set, so 8 & 7 is 0 while 6 & 5 is 4. The loop below relies on it:
    // each level halves the length and needs it even.
    if ((n & (n - 1)) != 0)
        return fail(PyError::value("the length must be a power of two"));
    // bit_width(8) is 4, so 8 samples allow 3 levels, the last of which leaves one average.
    const auto max_levels = static_cast<std::int64_t>(std::bit_width(n)) - 1;
    auto levels = QUVO_TRY(require_whole(args[1], "number of levels", 1, max_levels));
    // The constant multiplies: dividing by sqrt(2) would round the last digit differently.
    const double c = QUVO_TRY(float_of(inv_sqrt2()));

    std::vector<Value> details;
    for (std::int64_t level = 0; level < levels.as_int(); ++level) {
        const std::size_t h = approx.size() / 2;
        std::vector<double> d(h), a(h);
        for (std::size_t j = 0; j < h; ++j) {
            d[j] = scaled_pair(c, approx[2 * j], -approx[2 * j + 1]);
            a[j] = scaled_pair(c, approx[2 * j], approx[2 * j + 1]);
        }
        QUVO_CHECK(refuse_unless_finite(d));
        QUVO_CHECK(refuse_unless_finite(a));
        details.push_back(quvo::value_list_of_floats(d));
        // Only the averages go on to the next level, at half the length.
        approx = std::move(a);
    }
    // Coarsest level first.
    std::reverse(details.begin(), details.end());
    return output_dict({{"approximation", quvo::value_list_of_floats(approx)},
                        {"details", quvo::value_list_new(std::move(details))}});
}

PyResult haar_idwt(std::span<const Value> args) {
    auto ca = QUVO_TRY(require_number_list(args[0], "approximation coefficients", 1, kMaxCoefficients));
    auto cd = QUVO_TRY(require_number_list(args[1], "detail coefficients", 1, kMaxCoefficients));
    const std::vector<double> a = floats_of(ca), d = floats_of(cd);
    if (a.size() != d.size())
        return fail(PyError::value("the approximation and detail lists must have the same length"));
    const double c = QUVO_TRY(float_of(inv_sqrt2()));
    std::vector<double> x;
    x.reserve(2 * a.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        x.push_back(scaled_pair(c, a[k], d[k]));
        x.push_back(scaled_pair(c, a[k], -d[k]));
    }
    QUVO_CHECK(refuse_unless_finite(x));
    return output_dict({{"x", quvo::value_list_of_floats(x)}});
}

} // namespace sigproc
