// Derivatives at a point: exact ones of expressions through Taylor series, numeric ones of other
// callables (Ridders' extrapolation), and mpmath.diff on top of both.
#pragma once

#include "expr.hpp"

#include <quvo/value.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quvo {

// The partial derivative of the given per-variable orders at the point.
PyResultOf<double> expr_derivative_at(const Expr &e, std::span<const std::string> names,
                                      std::span<const double> point, std::span<const std::uint32_t> orders);
// The N-th derivative of t -> e(point + t * direction) at t = 0.
PyResultOf<double> expr_directional_derivative(const Expr &e, std::span<const std::string> names,
                                               std::span<const double> point, std::span<const double> direction,
                                               std::uint32_t n);
// Every a-tuple of non-negative integers with sum n, in lexicographic order.
std::vector<std::vector<std::uint32_t>> multi_indices(std::uint32_t a, std::uint32_t n);
// f'(x) by Ridders' extrapolation of central differences.
PyResultOf<double> ridders_derivative(const Value &f, double x);

} // namespace quvo
