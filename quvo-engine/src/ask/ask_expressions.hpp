// Systems and signals written as expressions in a question: difference equations, transfer functions in
// z, exponential pulses and sums of sinusoids.
#pragma once

#include "ask/ask_tokens.hpp"

#include <quvo/model.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quvo::reader {

enum class ExpressionKind : std::uint8_t { Filter, Exponential, Sinusoids };

struct Expression {
    ExpressionKind kind = ExpressionKind::Filter;
    std::size_t first = 0; // the tokens it takes: [first, end)
    std::size_t end = 0;
    bool whole = false;    // read to its end; otherwise none of its numbers may be placed
    // Filter: b and a in powers of z^-1, as written (a[0] need not be 1). A polynomial written alone
    // after "denominator" or "numerator" gives a or b only, the other left empty.
    std::vector<double> b, a;
    bool joined = false; // the denominator written apart from its numerator: the numerator's expression has both
    // "z^2 - 1.6z + 0.89": a denominator alone in positive powers of z, turned to powers of z^-1 by its highest.
    // Its numerator's delay is unknown, so it gives only the coefficients of an all-pole denominator.
    bool positive_powers = false;
    // Exponential: A e^(-t/tau) u(t). A is 1 when not written; tau in seconds, 0 when written as a symbol.
    double amplitude = 1.0;
    bool amplitude_symbol = false;
    double tau = 0.0;
    std::string tau_text; // as written, with its unit
    // Sinusoids: the highest frequency, in Hz; a single sinusoid with no constant beside it is a tone.
    double highest = 0.0;
    bool tone = false;
};

// Every expression of these kinds among the tokens, in order, each read wholly or marked as not read.
std::vector<Expression> read_expressions(const std::vector<QuestionToken> &tokens);

// The procedures whose inputs take an expression of the question that is read wholly, in pack order.
std::vector<const Procedure *> procedures_taking_expressions(const PackModel &pack,
                                                             const std::vector<QuestionToken> &tokens);

} // namespace quvo::reader
