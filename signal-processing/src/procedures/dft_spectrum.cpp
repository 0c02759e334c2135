// The DFT spectrum of a sequence and one bin of it.
#include "procedures.hpp"
#include "procedures/outputs.hpp"
#include "procedures/spectral_kernels.hpp"
#include "validate.hpp"

#include <quvo/runtime.hpp>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

namespace sigproc {

using quvo::PyResultOf;

namespace {

constexpr std::int64_t kMaxSamples = 65536;

PyResult samples(const Value &x) {
    return require_number_list(x, "signal x", 1, kMaxSamples);
}

// The exactly rounded sum of |x[n]|: the magnitude scale of the data for cleaning and the peak.
PyResultOf<double> abs_sum(const std::vector<Value> &xs) {
    std::vector<double> terms(xs.size());
    double largest = 0.0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        terms[i] = std::fabs(xs[i].as_float());
        largest = std::max(largest, terms[i]);
    }
    if (sum_stays_finite(largest, terms.size()))
        return rounded_sum(terms);
    ExactSum sum;
    for (double term : terms)
        sum.add(term);
    return sum.result();
}

// abs() of a complex value as the runtime computes it (an Overflow when the magnitude has no double).
PyResultOf<double> magnitude_of(Cplx z) {
    return quvo::complex_abs(z.re, z.im);
}

// The runtime's math.atan2 of two Floats is the C library's.
double phase_of(Cplx z) {
    return std::atan2(z.im, z.re);
}

} // namespace

PyResult dft_spectrum(std::span<const Value> args) {
    auto x = QUVO_TRY(samples(args[0]));
    const std::vector<Value> &xs = x.list().items;
    const double scale = QUVO_TRY(abs_sum(xs));
    std::vector<Cplx> bins = QUVO_TRY(dft_parts(x, -1));
    const double tol = clean_tolerance(scale);
    for (Cplx &z : bins)
        z = clean_parts(z, tol);

    const std::size_t n = bins.size();
    // One pass per output: the bins' magnitudes (and phases) do not wait on each other, and in a loop
    // of their own the processor overlaps them.
    std::vector<double> magnitude(n), phase(n), re(n), im(n);
    for (std::size_t k = 0; k < n; ++k)
        magnitude[k] = QUVO_TRY(magnitude_of(bins[k]));
    for (std::size_t k = 0; k < n; ++k) {
        phase[k] = phase_of(bins[k]);
        re[k] = bins[k].re;
        im[k] = bins[k].im;
    }
    // Bins up to N/2 only: the upper half of a real signal's spectrum mirrors the lower.
    const std::size_t peak = QUVO_TRY(first_argmax_parts(std::span(magnitude).first(n / 2 + 1), scale));
    return output_dict({{"peak_magnitude", Value::floating(magnitude[peak])},
                   {"peak_bin", Value::integer(static_cast<std::int64_t>(peak))},
                   {"magnitude", quvo::value_list_of_floats(magnitude)},
                   {"phase", quvo::value_list_of_floats(phase)},
                   {"real", quvo::value_list_of_floats(re)},
                   {"imag", quvo::value_list_of_floats(im)}});
}

PyResult dft_bin(std::span<const Value> args) {
    auto x = QUVO_TRY(samples(args[0]));
    const std::vector<Value> &xs = x.list().items;
    const auto n = static_cast<std::int64_t>(xs.size());
    auto k = QUVO_TRY(require_whole(args[1], "bin index k", 0, n - 1));
    const std::int64_t kk = k.as_int();

    // Always the direct sum, whatever N: x[n] * twiddle(k n, N, -1), a Float times a Complex.
    ExactSum re, im;
    for (std::int64_t i = 0; i < n; ++i) {
        QUVO_CHECK(quvo::count_work_step());
        const Cplx term =
            mul({xs[static_cast<std::size_t>(i)].as_float(), 0.0}, twiddle_parts(kk * i, n, -1));
        re.add(term.re);
        im.add(term.im);
    }
    const Cplx raw{QUVO_TRY(re.result()), QUVO_TRY(im.result())};
    const Cplx z = clean_parts(raw, clean_tolerance(QUVO_TRY(abs_sum(xs))));
    return output_dict({{"magnitude", Value::floating(QUVO_TRY(magnitude_of(z)))},
                   {"phase", Value::floating(phase_of(z))},
                   {"re", Value::floating(z.re)},
                   {"im", Value::floating(z.im)}});
}

} // namespace sigproc
