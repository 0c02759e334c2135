// Truncated Taylor series of an expression along one line through a point: forward-mode automatic
// differentiation in doubles, used to differentiate callables made from expressions exactly.
#pragma once

#include "expr.hpp"
#include "sym_eval.hpp"

#include <expected>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace quvo {

// Coefficients c0 .. cn of t^0 .. t^n; every series of one evaluation has n + 1 of them.
using TaylorSeries = std::vector<double>;
// A symbol's (value, slope): its series is value + slope * t.
using SeedResolver = std::function<std::optional<std::pair<double, double>>(std::string_view)>;
using TaylorEval = std::expected<TaylorSeries, FloatEvalFailure>;

TaylorEval expr_taylor_eval(const Expr &e, const SeedResolver &resolve, std::size_t n);

// ---- Series kernels (all operands have the same length) ----
TaylorSeries series_const(double v, std::size_t n);
TaylorSeries series_mul(const TaylorSeries &a, const TaylorSeries &b);
TaylorEval series_recip(const TaylorSeries &b);
TaylorEval series_pow(const TaylorSeries &b, double e);
// c plus the integral of f dg.
TaylorSeries series_integral(const TaylorSeries &g, const TaylorSeries &f, double c);
// (S, C): the sine and cosine series of g, or sinh and cosh.
std::pair<TaylorSeries, TaylorSeries> series_sin_cos(const TaylorSeries &g, bool hyperbolic);
TaylorSeries series_neg(TaylorSeries b);
TaylorSeries series_scale(TaylorSeries b, double s);

} // namespace quvo
