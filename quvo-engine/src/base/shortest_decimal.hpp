// The shortest decimal that reads back as a given double.
#pragma once

#include <cstdint>

namespace quvo {

// significand × 10^exponent.
struct ShortestDecimal {
    std::uint64_t significand = 0;
    int exponent = 0;
};

// Of a finite x > 0: the fewest significant digits that read back as x, of those the closest to x
// (Dragonbox, as {fmt} writes floats).
ShortestDecimal shortest_decimal(double x) noexcept;

}  // namespace quvo
