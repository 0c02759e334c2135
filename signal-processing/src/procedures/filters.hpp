// Helpers shared by the filter procedures: the difference equation and the polynomial root finder.
#pragma once

#include <quvo/value.hpp>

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

} // namespace sigproc
