// Readers of math-tree nodes shared by the layout files.
#pragma once

#include <quvo/json.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

namespace kolvane::formula_nodes {

// The node's elements (tag first), or null when the value is not a node.
const quvo::Json::Array *node_items(const quvo::Json &v);
// The node's tag; empty when the value is not a node.
std::string_view node_tag(const quvo::Json &v);
// Argument i as text; a missing or non-text argument is the empty text.
std::string_view text_arg(const quvo::Json::Array &a, std::size_t i);
// Argument i, or null when absent.
const quvo::Json *arg(const quvo::Json::Array &a, std::size_t i);
// The code points of a text, ill-formed UTF-8 read as U+FFFD.
std::u32string code_points(std::string_view text);

// The larger of a and b, where a NaN b leaves a (so a NaN base size never wins).
inline float max_ignoring_nan(float a, float b) {
    return std::isnan(b) ? a : std::max(a, b);
}

// A double as a float, out-of-range magnitudes going to infinity instead of undefined behaviour.
inline float to_float(double x) {
    if (std::fabs(x) > static_cast<double>(FLT_MAX))
        return x > 0 ? INFINITY : -INFINITY;
    return static_cast<float>(x);
}

} // namespace kolvane::formula_nodes
