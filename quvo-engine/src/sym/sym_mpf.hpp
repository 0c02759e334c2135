// Multiprecision evaluation of an expression with its variables bound to multiprecision values.
#pragma once

#include "expr.hpp"
#include "mp/pympf.hpp"

#include <cstdint>
#include <expected>
#include <span>
#include <string>

namespace quvo {

// Why a multiprecision evaluation failed; the codes equal those of FloatEvalFailure.
enum class MpEvalError : std::uint8_t { ZeroDivision = 0, Overflow = 1, Value = 2, NotReal = 3 };
using MpEval = std::expected<Mpf, MpEvalError>;

// Variable names and their values, matched by position.
struct MpEnv {
    std::span<const std::string> names;
    std::span<const Mpf> values;
};

// The value of e at the working precision; numbers are made at p bits (the callable's precision).
MpEval expr_to_mpf(const Expr &e, const MpEnv &env, std::uint64_t p);
// One function of the expression language at z bits.
MpEval mpf_apply(FuncKind kind, const Mpf &x, std::uint64_t z);
// The real power x^y at z bits.
Mpf mpf_pow(const Mpf &x, const Mpf &y, std::uint64_t z);

} // namespace quvo
