// The spectral core on unboxed doubles, for procedures that transform long lists: the same
// operations in the same order as the runtime forms in spectral.hpp, so the same bits.
#pragma once

#include <quvo/value.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace sigproc {

// A complex number as two doubles; arithmetic on it is written out as the runtime's Complex does it.
struct Cplx {
    double re = 0.0;
    double im = 0.0;
};

// z * w as the runtime multiplies two Complex values (z is the left operand).
inline Cplx mul(Cplx z, Cplx w) {
    return {z.re * w.re - z.im * w.im, z.re * w.im + z.im * w.re};
}

// The correctly rounded sum of the doubles added so far, as the runtime's fsum gives it: infinities
// and NaNs add plainly, finite terms whose partial sum leaves the double range are an Overflow.
class ExactSum {
public:
    void add(double x);
    quvo::PyResultOf<double> result() const;
    void clear();

private:
    std::vector<double> partials_;
    double special_ = 0.0;
    bool have_special_ = false;
    bool overflow_ = false;
};

// The exactly rounded sum of the rounded products a1[i] * b1[i] and a2[i] * b2[i], bit for bit what
// ExactSum gives for them, in about a nanosecond a product. largest_term bounds every product's
// magnitude; the caller makes sure the sum cannot overflow (sum_stays_finite), as ExactSum keeps
// the order-dependent overflow of longer sums.
quvo::PyResultOf<double> rounded_dot(std::span<const double> a1, std::span<const double> b1,
                                     std::span<const double> a2, std::span<const double> b2, double largest_term);
// The exactly rounded sum of the terms, on the same terms as rounded_dot.
quvo::PyResultOf<double> rounded_sum(std::span<const double> terms);
// Whether n terms none larger than largest_term in magnitude can be summed by the two above.
bool sum_stays_finite(double largest_term, std::size_t n);

Cplx twiddle_parts(std::int64_t k, std::int64_t n, int sign);
// dft() of a List or Tuple of numbers; one work step per butterfly, two per term of a direct sum.
quvo::PyResultOf<std::vector<Cplx>> dft_parts(const quvo::Value &x, int sign);
// 1e-11 * scale, the tolerance of clean_complex.
double clean_tolerance(double scale);
Cplx clean_parts(Cplx z, double tol);
// first_argmax() of Floats, one work step per comparison or arithmetic step as the runtime counts them.
quvo::PyResultOf<std::size_t> first_argmax_parts(std::span<const double> values, double scale);

} // namespace sigproc
