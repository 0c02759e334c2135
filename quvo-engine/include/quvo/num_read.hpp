// Reading decimal float text and saturating float-to-integer conversion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quvo {

struct FloatRead {
    double value = 0.0;
    std::size_t used = 0;  // bytes consumed; 0 when no number starts the text
};

// Reads a decimal float at the start of text: optional sign ('+' accepted), digits, point, exponent,
// and "inf"/"infinity"/"nan" in any case. Overflow gives ±inf, underflow ±0 (correctly rounded).
FloatRead read_double_prefix(std::string_view text) noexcept;
// The whole text as a float, or false when any byte is left over or nothing was read.
bool read_double(std::string_view text, double& out) noexcept;

// Saturating conversions: NaN gives 0, out-of-range values the nearest bound.
std::int64_t saturating_i64(double x) noexcept;
std::uint64_t saturating_u64(double x) noexcept;
std::int32_t saturating_i32(double x) noexcept;

}  // namespace quvo
