// Small text helpers shared by the plot kit and the figure builders.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sigproc {

// Texts keep this far from the canvas's left and right edges.
inline constexpr double kTextMargin = 2.0;

// Characters (Unicode scalar values) of a UTF-8 text: the kit estimates widths from them.
std::size_t char_count(std::string_view text);
// A coordinate with one decimal; "NaN" or "inf" for non-finite values, which the engine filters.
std::string c1(double v);
// A number with 4 significant digits.
std::string sig4(double v);
// The opening of a group clipped to a panel.
std::string clip_group(std::string_view clip_id);

} // namespace sigproc
