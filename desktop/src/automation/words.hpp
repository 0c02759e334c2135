// Text and number helpers shared by the action language: white space, case, number reading and printing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kolvane {

// The Unicode White_Space set (unlike Python's isspace, without U+001C..U+001F).
bool is_white_space(char32_t c);
bool has_white_space(std::string_view text);
std::string_view trim_start(std::string_view text);
std::string_view trim_end(std::string_view text);
std::string_view trim(std::string_view text);
// A to Z become a to z; every other byte stays.
std::string lower_ascii(std::string_view text);

// The whole text as a finite float ("+" allowed); empty otherwise.
std::optional<double> read_finite_f64(std::string_view text);
std::optional<float> read_finite_f32(std::string_view text);
// The nearest float, or an infinity beyond the float range (no undefined conversion).
float narrow_to_f32(double x);
// Optional "+" then ASCII digits, within the type.
std::optional<std::uint64_t> read_whole_u64(std::string_view text);
std::optional<std::uint32_t> read_whole_u32(std::string_view text);

// Shortest text that reads back as the same float, never with an exponent, no trailing ".0".
std::string format_f32(float x);
std::string format_f64(double x);

} // namespace kolvane
