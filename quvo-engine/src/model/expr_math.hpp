// The exponential and logarithmic family as the model layer (expressions and units) uses it.
#pragma once

#include "kernels/num_kernels.hpp"

namespace quvo::model_math {

// The engine's own kernels, so model results agree with the runtime's to the last bit.
inline double exp(double x) { return kernel_exp(x); }
inline double log(double x) { return kernel_log(x); }
inline double log10(double x) { return log10_kernel(x); }
inline double pow(double x, double y) { return kernel_pow(x, y); }
inline double expm1(double x) { return kernel_expm1(x); }
inline double log1p(double x) { return kernel_log1p(x); }
inline double sinh(double x) { return kernel_sinh(x); }
inline double cosh(double x) { return kernel_cosh(x); }
inline double tanh(double x) { return kernel_tanh(x); }

}  // namespace quvo::model_math
