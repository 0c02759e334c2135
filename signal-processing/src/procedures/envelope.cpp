// The analytic signal of a real sequence through the DFT: its envelope and Hilbert transform.
#include "procedures.hpp"
#include "procedures/outputs.hpp"
#include "procedures/spectral_kernels.hpp"
#include "validate.hpp"

#include <cmath>
#include <vector>

namespace sigproc {

namespace {

constexpr std::int64_t kMaxSamples = 65536;

} // namespace

PyResult analytic_envelope(std::span<const Value> args) {
    auto x = QUVO_TRY(require_number_list(args[0], "signal x", 1, kMaxSamples));
    const std::vector<double> xs = floats_of(x);
    const auto n = static_cast<std::int64_t>(xs.size());
    ExactSum abs_sum;
    for (double v : xs)
        abs_sum.add(std::fabs(v));
    const double scale = QUVO_TRY(abs_sum.result());

    const std::vector<Cplx> spectrum = QUVO_TRY(dft_parts(x, -1));
    // Negative frequencies removed, positive ones doubled; DC and an even length's Nyquist bin kept.
    std::vector<Value> one_sided;
    one_sided.reserve(spectrum.size());
    for (std::int64_t k = 0; k < n; ++k) {
        double h = 0.0;
        if (k == 0 || (n % 2 == 0 && k == n / 2))
            h = 1.0;
        else if (k < (n + 1) / 2)
            h = 2.0;
        const Cplx z = spectrum[static_cast<std::size_t>(k)];
        // Complex times Float through the runtime, so the signs of zero parts match its own.
        one_sided.push_back(QUVO_TRY(quvo::py_mul(Value::complex(z.re, z.im), Value::floating(h))));
    }
    const std::vector<Cplx> analytic = QUVO_TRY(dft_parts(quvo::value_list_new(std::move(one_sided)), +1));

    const double tol = clean_tolerance(scale);
    const Value count = Value::integer(n);
    std::vector<double> envelope(analytic.size()), hilbert(analytic.size());
    for (std::size_t i = 0; i < analytic.size(); ++i) {
        auto q = QUVO_TRY(quvo::py_truediv(Value::complex(analytic[i].re, analytic[i].im), count));
        const Cplx a = clean_parts({q.re(), q.im()}, tol);
        envelope[i] = QUVO_TRY(float_of(quvo::py_abs(Value::complex(a.re, a.im))));
        hilbert[i] = a.im;
    }
    return output_dict({{"envelope", quvo::value_list_of_floats(envelope)},
                        {"hilbert", quvo::value_list_of_floats(hilbert)}});
}

} // namespace sigproc
