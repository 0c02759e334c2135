// The runtime's math and cmath modules: functions of one number chosen by name.
#pragma once

#include <cstdint>
#include <expected>
#include <string_view>

#include <quvo/runtime.hpp>

namespace quvo {

// Why a gamma function has no float result: a pole or negative integer
// ("math domain error"), or a result beyond the float range (Overflow).
enum class MathFailure : std::uint8_t { Domain, Range };
using MathF64 = std::expected<double, MathFailure>;

// Gamma and log |gamma| of a double, by the Lanczos approximation.
MathF64 gamma_f64(double x);
MathF64 lgamma_f64(double x);
// The Lanczos rational sum for x > 0, and sin(pi x) with exact reduction.
double lanczos_sum(double x);
double sinpi(double x);

} // namespace quvo
