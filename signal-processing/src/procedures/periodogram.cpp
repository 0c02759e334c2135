// The one-sided periodogram of a real signal and the inverse DFT of a complex spectrum.
#include "procedures.hpp"
#include "procedures/outputs.hpp"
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

constexpr std::int64_t kMaxSamples = 65536;

Value complex_value(Cplx z) {
    return Value::complex(z.re, z.im);
}

// abs() of a complex number as the runtime takes it: an Overflow when the magnitude has no double.
PyResultOf<double> magnitude_of(Cplx z) {
    return float_of(quvo::py_abs(complex_value(z)));
}

// z / n with the runtime's complex division by an Int, so the bits (and signs of zeros) match.
PyResultOf<Cplx> divided(Cplx z, std::int64_t n) {
    auto q = QUVO_TRY(quvo::py_truediv(complex_value(z), Value::integer(n)));
    return Cplx{q.re(), q.im()};
}

} // namespace

PyResult periodogram(std::span<const Value> args) {
    auto x = QUVO_TRY(require_number_list(args[0], "signal x", 2, kMaxSamples));
    const double fs = QUVO_TRY(float_of(require_positive(args[1], "sampling rate")));
    const std::vector<double> xs = floats_of(x);
    const auto n = static_cast<std::int64_t>(xs.size());
    const double dn = static_cast<double>(n);

    ExactSum total;
    for (double v : xs)
        total.add(v);
    const double mean = QUVO_TRY(total.result()) / dn;
    std::vector<double> centred(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i)
        centred[i] = xs[i] - mean;
    const std::vector<Cplx> bins = QUVO_TRY(dft_parts(quvo::value_list_of_floats(centred), -1));

    const std::int64_t half = n / 2 + 1;
    // Each quantity is formed from mantissas and powers of two, so that a sampling rate or magnitudes
    // near the ends of the double range change only the final exponent: for inputs of ordinary size the
    // bits are those of m^2 / (fs N) and k fs / N.
    int efs = 0;
    const double mfs = std::frexp(fs, &efs);
    const double mnorm = mfs * dn;
    std::vector<double> mags(static_cast<std::size_t>(half));
    double largest = 0.0;
    for (std::int64_t k = 0; k < half; ++k) {
        const double m = QUVO_TRY(magnitude_of(bins[static_cast<std::size_t>(k)]));
        // Bins that overflowed on the way have no power to show.
        if (!std::isfinite(m))
            return fail(PyError::overflow());
        mags[static_cast<std::size_t>(k)] = m;
        largest = std::max(largest, m);
    }
    const int em = largest == 0.0 ? 0 : std::ilogb(largest);
    std::vector<double> psd, freqs, shape;
    psd.reserve(static_cast<std::size_t>(half));
    freqs.reserve(static_cast<std::size_t>(half));
    shape.reserve(static_cast<std::size_t>(half));
    for (std::int64_t k = 0; k < half; ++k) {
        const double mk = mags[static_cast<std::size_t>(k)];
        const int ek = mk == 0.0 ? 0 : std::ilogb(mk);
        const double m = std::ldexp(mk, -ek);
        double p = (m * m) / mnorm;
        // DC and (for even N) the Nyquist bin stand for one frequency only.
        if (k != 0 && !(n % 2 == 0 && k == n / 2))
            p = p * 2.0;
        shape.push_back(std::ldexp(p, 2 * (ek - em)));
        // A power beyond the double range has no value to show.
        const double value = std::ldexp(p, 2 * ek - efs);
        if (!std::isfinite(value))
            return fail(PyError::overflow());
        psd.push_back(value);
        freqs.push_back(std::ldexp((static_cast<double>(k) * mfs) / dn, efs));
    }
    // The peak is found on the spectrum's shape, which does not depend on fs or on the signal's scale.
    double peak_shape = shape[0];
    for (double p : shape)
        if (peak_shape < p)
            peak_shape = p;
    const std::size_t i = QUVO_TRY(first_argmax_parts(shape, peak_shape));
    return output_dict({{"peak_frequency", Value::floating(freqs[i])},
                        {"freqs", quvo::value_list_of_floats(freqs)},
                        {"psd", quvo::value_list_of_floats(psd)}});
}

PyResult inverse_dft(std::span<const Value> args) {
    auto re = QUVO_TRY(require_number_list(args[0], "real parts", 1, kMaxSamples));
    const std::vector<double> res = floats_of(re);
    std::vector<double> ims(res.size(), 0.0);
    if (!args[1].is(quvo::ValueKind::None)) {
        auto im = QUVO_TRY(require_number_list(args[1], "imaginary parts", 1, kMaxSamples));
        ims = floats_of(im);
    }
    if (ims.size() != res.size())
        return fail(PyError::value("the real and imaginary parts must have the same length"));
    const auto n = static_cast<std::int64_t>(res.size());

    std::vector<Value> spectrum;
    spectrum.reserve(res.size());
    ExactSum magnitudes;
    for (std::size_t k = 0; k < res.size(); ++k) {
        magnitudes.add(QUVO_TRY(magnitude_of({res[k], ims[k]})));
        spectrum.push_back(Value::complex(res[k], ims[k]));
    }
    const double scale = QUVO_TRY(magnitudes.result()) / static_cast<double>(n);
    // Without a finite tolerance nothing could be cleaned, and overflowed parts would pass as data.
    if (!std::isfinite(scale))
        return fail(PyError::overflow());
    const std::vector<Cplx> xs = QUVO_TRY(dft_parts(quvo::value_list_new(std::move(spectrum)), +1));
    const double tol = clean_tolerance(scale);
    std::vector<double> real(xs.size()), imag(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const Cplx v = clean_parts(QUVO_TRY(divided(xs[i], n)), tol);
        real[i] = v.re;
        imag[i] = v.im;
    }
    return output_dict(
        {{"real", quvo::value_list_of_floats(real)}, {"imag", quvo::value_list_of_floats(imag)}});
}

} // namespace sigproc
