// Reading a decimal number text as an exact rational.
#pragma once

#include <gmpxx.h>

#include <optional>
#include <string_view>

namespace quvo {

// Optional sign, digits with at most one point, optional exponent ("e"/"E", sign, digits); the exact
// value in lowest terms, or none when the text is not of that form. The exponent is bounded so that
// the result stays of a sane size.
std::optional<mpq_class> read_decimal_fraction(std::string_view text);

} // namespace quvo
