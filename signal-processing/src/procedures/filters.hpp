// Helpers shared by the filter procedures: the difference equation and the polynomial root finder.
#pragma once

#include <quvo/value.hpp>

#include <complex>
#include <span>
#include <vector>

namespace sigproc {

using quvo::PyResult;
using quvo::Value;

// a[0] y[n] = sum b[k] x[n-k] - sum a[k] y[n-k] from rest, each sample's terms summed exactly and
// then divided by a[0]; a Value error "a[0] must not be 0". Counts work steps as the runtime would.
quvo::PyResultOf<std::vector<double>> lfilter_parts(std::span<const double> b, std::span<const double> a,
                                                    std::span<const double> x);

// The roots of c[0] z^N + ... + c[N] (highest power first) as a new List of Complex: zero roots
// first, then closed forms up to degree 2, Durand-Kerner with Newton polishing above. A root that
// does not satisfy the polynomial to working accuracy is refused rather than reported.
PyResult poly_roots(const Value &coefficients);
// Real roots as ascending Floats, then the complex ones ordered by (rounded real part, -imag).
PyResult tidy_roots(const Value &roots);

// The largest magnitude in a List of roots as tidy_roots gives them, as a Float; 0.0 when empty.
PyResult largest_magnitude(const Value &roots);

// A number cleaned for output: 0.0 below 1e-15 in magnitude, else rounded to 12 significant digits.
PyResult round12(const Value &x);
// The monic polynomial with the given roots, highest power first, as a List of Complex.
PyResult poly_from_roots(const Value &roots);

// A digital Butterworth design's coefficients b and a, each in powers of z^-1.
struct ButterworthCoefficients {
    std::vector<double> b, a;
};
// The coefficients of gain (1 +- z^-1)^N / prod (1 - p z^-1) (+ for low-pass) that hold the Butterworth
// response, t = tan(pi fc / fs): twelve digits where they do, else every digit of a double, else the
// Value error that the order is too high for this cutoff at this sampling rate; Overflow when the design
// leaves the double range.
quvo::PyResultOf<ButterworthCoefficients> butterworth_coefficients(const std::vector<std::complex<double>> &poles,
                                                                   double gain, double t, bool lowpass);
// Whether b and a are stable and within 0.01 dB of the response of the design with these digital poles and
// gain (below -60 dB where its closed form is), on a grid dense enough near fc, the -60 dB crossing and
// each pole that the error cannot turn between its points.
bool holds_butterworth_response(const std::vector<double> &b, const std::vector<double> &a,
                                const std::vector<std::complex<double>> &poles, double gain, double t, bool lowpass);

} // namespace sigproc
