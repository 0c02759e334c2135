// The numeric conversion builtins float(), int(), complex() and abs(), and the helpers they share.
#pragma once

#include <quvo/runtime.hpp>

#include <optional>
#include <span>
#include <string_view>

namespace quvo {

// Euclidean norm of non-negative components, scaled and compensated so it neither overflows nor
// underflows spuriously; `max` is the largest component.
double hypot_f64(std::span<const double> v, double max, bool found_nan);

// The exact rational of the shortest round-trip decimal text of x (0.1 gives 1/10); none for inf/NaN.
std::optional<mpq_class> float_to_decimal_fraction(double x);

// The float syntax for texts: trimmed, optional sign, inf/nan words, underscores between digits.
std::optional<double> parse_float_text(std::string_view text);

// The integer value of an integral double, exactly (x must be finite).
Value int_from_float(double x);

} // namespace quvo
