// Character-level helpers the figure texts share (engine-internal).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quvo {

// Unicode's White_Space property (unicode::is_space also counts U+001C..U+001F, as Python does).
bool is_white_space(char32_t c);
// The text as code points; ill-formed UTF-8 reads as U+FFFD.
std::vector<char32_t> code_points(std::string_view text);
std::string utf8_of(const std::vector<char32_t> &cps, std::size_t from, std::size_t to);
// Number of Unicode scalar values.
std::size_t char_count(std::string_view text);
// The key with every "_" replaced by "-".
std::string slug_stem(std::string_view key);

} // namespace quvo
