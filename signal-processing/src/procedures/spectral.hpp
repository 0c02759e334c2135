// The spectral core shared by the DFT-based procedures: transforms, twiddle factors, round-off
// removal, the peak search, integer ranges and the per-thread name lists and constants.
#pragma once

#include <quvo/value.hpp>

#include <cstdint>

namespace sigproc {

using quvo::PyResult;
using quvo::Value;

// X[k] = sum x[n] e^(sign j 2 pi k n / N) of a List or Tuple of numbers, unscaled: the radix-2 FFT
// when N is a power of two, else the direct sum with exactly rounded sums. A new List of Complex.
PyResult dft(const Value &x, int sign);
// e^(sign j 2 pi k / N) with exact values at the quarter turns; k is reduced modulo N first.
Value twiddle(std::int64_t k, std::int64_t n, int sign);
// complex(z) with each part not above 1e-11 * scale cleared to +0.0 and no negative zero left.
// A NaN part, and any part when the tolerance is not finite, is kept as it is.
PyResult clean_complex(const Value &z, const Value &scale);

// The first index whose value is within 1e-9 * max(scale, 1e-300) of the list's maximum; an error
// of kind Other "StopIteration" when none is (a NaN maximum or scale).
PyResult first_argmax(const Value &values, const Value &scale);
// The Ints start, start + step, ... short of stop; empty for a zero step.
Value int_range(std::int64_t start, std::int64_t stop, std::int64_t step);

// ---- Per-thread constants ----
// "square", "triangle", "sawtooth".
PyResult waveform_names();
// Window name to its main-lobe width in bins: rectangular 2, hann 4, hamming 4, blackman 6.
PyResult window_names();
// The keys of window_names as a List, for wording a refusal.
PyResult window_names_2();
// The double nearest 1/sqrt(2) (bits 3FE6A09E667F3BCD); 1.0 / sqrt(2.0) is one unit below it.
PyResult inv_sqrt2();

} // namespace sigproc
