// Small text helpers of the recorder: Unicode white space at the ends and between words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kolvane {

// The text without Unicode White_Space at either end.
std::string_view trim_white_space(std::string_view text);
// The parts of the text between runs of Unicode White_Space; none for a blank text.
std::vector<std::string_view> split_white_space(std::string_view text);

} // namespace kolvane
