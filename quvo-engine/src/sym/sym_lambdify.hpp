// Callables made from expressions, and the per-thread registry that lets mpmath.diff see the
// expression behind such a callable.
#pragma once

#include "expr.hpp"
#include "mp/pympf.hpp"
#include "sym_eval.hpp"

#include <quvo/value.hpp>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quvo {

// The registry keeps at most this many live callables; later ones work but are not recognised.
inline constexpr std::size_t kLambdifyRegistryCap = 4096;

// A callable evaluating e with its arguments bound to names by position: in doubles at a working
// precision of 53 bits or less, in multiprecision above.
PyResult lambdify(const Expr &e, std::vector<std::string> names);

// The expression and variable names behind a callable made by lambdify on this thread.
struct LambdifiedExpr {
    Expr expression;
    std::vector<std::string> names;
};
std::optional<LambdifiedExpr> lambdify_lookup(const Value &f);
// Registry entries on this thread, live or dead (for tests of the purge).
std::size_t lambdify_registry_size();

// The first ComplexInfinity or NaN met depth-first: "ComplexInfinity", "NaN" or none.
std::optional<std::string_view> expr_find_special(const Expr &e);

// Argument conversion steps sharing one error slot: each converts the next value or stores the
// failure in the slot and ends the iteration.
std::optional<double> next_float_arg(std::span<const Value> args, std::size_t &at, std::optional<PyError> &error);
std::optional<Mpf> next_mpf_arg(std::span<const Value> args, std::size_t &at, std::optional<PyError> &error);

// A symbol's value in a float call: the argument at the position of the first variable of that name.
SymbolResolver argument_resolver(std::span<const std::string> names, std::span<const double> values);

} // namespace quvo
