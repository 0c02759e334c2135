// Evaluation of an expression to one 64-bit float, with the symbol values a caller supplies.
#pragma once

#include "expr.hpp"

#include <quvo/value.hpp>

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string_view>

namespace quvo {

// The value of a symbol by name, or none.
using SymbolResolver = std::function<std::optional<double>(std::string_view)>;
// The resolver that knows no symbol.
const SymbolResolver &no_symbols();

// Why an evaluation failed; the codes are shared with the series and multiprecision evaluators.
enum class FloatEvalFailure : std::uint8_t { ZeroDivision = 0, Overflow = 1, Undefined = 2, NotReal = 3 };
using FloatEval = std::expected<double, FloatEvalFailure>;

// Lenient evaluation: infinities and NaNs are results; poles and non-real values fail.
FloatEval expr_eval_f64(const Expr &e, const SymbolResolver &resolve);
// Strict evaluation: every result is finite, except the integer-power and square-root shortcuts.
FloatEval expr_evalf(const Expr &e, const SymbolResolver &resolve);

// Who reports a failed evaluation: a callable made from an expression, or a derivative routine.
enum class EvalReporter : std::uint8_t { Callable, Derivative };
PyError float_eval_error(FloatEvalFailure f, EvalReporter who);

} // namespace quvo
