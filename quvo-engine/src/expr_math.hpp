// The exponential and logarithmic family as the model layer (expressions and units) uses it.
#pragma once

#include <cmath>

namespace quvo::model_math {

// One door to the float kernels, so the model layer's results follow the runtime's to the last bit.
inline double exp(double x) { return std::exp(x); }
inline double log(double x) { return std::log(x); }
inline double log10(double x) { return std::log10(x); }
inline double pow(double x, double y) { return std::pow(x, y); }
inline double expm1(double x) { return std::expm1(x); }
inline double log1p(double x) { return std::log1p(x); }
inline double sinh(double x) { return std::sinh(x); }
inline double cosh(double x) { return std::cosh(x); }
inline double tanh(double x) { return std::tanh(x); }

}  // namespace quvo::model_math
