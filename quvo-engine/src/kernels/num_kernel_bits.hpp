// Bit views of doubles shared by the float kernels.
#pragma once

#include <bit>
#include <cstdint>

namespace quvo::kbits {

inline std::uint64_t as_u64(double x) {
    return std::bit_cast<std::uint64_t>(x);
}
inline double as_f64(std::uint64_t i) {
    return std::bit_cast<double>(i);
}
// Sign and biased exponent.
inline std::uint32_t top12(double x) {
    return static_cast<std::uint32_t>(as_u64(x) >> 52);
}
inline std::uint32_t top16(double x) {
    return static_cast<std::uint32_t>(as_u64(x) >> 48);
}
// fdlibm's high and low 32-bit words.
inline std::uint32_t high_word(double x) {
    return static_cast<std::uint32_t>(as_u64(x) >> 32);
}
inline std::uint32_t low_word(double x) {
    return static_cast<std::uint32_t>(as_u64(x));
}
inline double with_high_word(double x, std::uint32_t hi) {
    return as_f64((static_cast<std::uint64_t>(hi) << 32) | low_word(x));
}

} // namespace quvo::kbits
