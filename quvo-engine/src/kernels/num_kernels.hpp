// The engine's own exponential and logarithmic family of double functions.
// Pure: no state, no errno, no flags; special values come out as values.
#pragma once

namespace quvo {

double kernel_exp(double x);
double kernel_log(double x);
double kernel_log2(double x);
double log10_kernel(double x);
double kernel_pow(double x, double y);
double kernel_expm1(double x);
double kernel_log1p(double x);
double kernel_sinh(double x);
double kernel_cosh(double x);
double kernel_tanh(double x);

} // namespace quvo
