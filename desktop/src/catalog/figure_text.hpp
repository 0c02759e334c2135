// Taming figure SVG text before a parser sees it: huge coordinates limited, far paths clipped, dark greys.
#pragma once

#include <string>
#include <string_view>

namespace kolvane {

// The document with the numbers of its geometric attributes tamed and, for the dark theme, three
// greys lightened.
std::string tame_figure_svg(std::string_view svg, bool dark);

// Every number of an attribute value tamed by clamp_svg_number.
std::string split_number_list(std::string_view value);
// Appends the token to the output, limited to ±100000 (an overflowing one as "0"), and empties it.
void clamp_svg_number(std::string &token, std::string &output);
// At most two decimals, trailing zeros and point removed; -0.001 gives "-0".
std::string format_trimmed(double x);

} // namespace kolvane
