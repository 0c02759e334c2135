// What the solve paths use of units and model expressions, in the solver's own terms.
#pragma once

#include "engine.hpp"

#include <complex>
#include <optional>
#include <string_view>

namespace quvo {

using Complex = std::complex<double>;

// A unit text read for a quantity: its dimension, the SI value of one unit and the offset.
struct UnitRead {
    KindDimension dim;
    double scale = 1.0;
    double offset = 0.0;
};
std::optional<UnitRead> read_unit(std::string_view text);

// A model expression evaluated over SI values; empty on an evaluation error.
std::optional<Complex> eval_complex(const ModelExpr &e, const SiValues &values);
// The decimal order of magnitude of an expression's value, also where the value itself overflows.
std::optional<double> log10_magnitude(const ModelExpr &e, const SiValues &values);
// The magnitude without spurious overflow or underflow.
double complex_abs(Complex z);

} // namespace quvo
