// Words beside a value that say what it is measured against ("12 V peak-to-peak", "Es/N0", "5 (linear)",
// "30 dBm" for a power in watts, "moving away", "capacitive reactance", "radius"): where the conversion to
// what the input takes is certain, the value is converted; otherwise the reading keeps its doubt.
#pragma once

#include "ask/ask_reading.hpp"
#include "ask/ask_tokens.hpp"

#include <quvo/model.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quvo {

// Words anywhere in the question that give a velocity's direction away from the observer.
constexpr std::array<std::string_view, 9> kAwayWords = {
    "away", "receding", "recedes", "opening", "departing", "leaving", "outbound", "retreating", "recede"};

// "Vpp", "mVpp", "Vrms", "Vpk": a voltage unit with its reference glued on; the unit without it.
std::optional<std::string> voltage_with_reference(std::string_view text);

// The question's tokens with each value whose unit the procedure's inputs do not take, but whose
// conversion to one they take is certain, rewritten in that unit ("30 dBm" as "1 W" for an input in watts,
// "30 dBW" as "60 dBm" for one in dBm, "12 Vpp" as "12 V"); none when nothing is rewritten.
std::optional<std::vector<QuestionToken>> tokens_in_input_units(const Procedure &procedure,
                                                                const std::vector<QuestionToken> &tokens);

// The values a question sets aside with "(ignore it)", "(irrelevant)" or "(not needed)" after them, each with
// the words before it back to the clause's start or the value before: from the first of them up to the
// bracket. A bracket "(not the 60 Hz fundamental)" is a clause of its own, from "not" to the closing bracket.
std::vector<std::pair<std::size_t, std::size_t>> ignored_clauses(const std::vector<QuestionToken> &tokens);

// Which way round the question asks a ratio: output over input (true: "output-to-input", "Pout/Pin", "the
// output voltage as a fraction of the input") or input over output (false: "Pin/Pout"); none where neither or
// both are said.
std::optional<bool> asked_ratio_direction(const std::vector<QuestionToken> &tokens);

// Converts each placed value that a qualifier beside it measures against another reference than its
// input's, and records the qualifier's tokens in the reading's `qualifiers_read`. `written` are the
// tokens as typed.
void read_qualifiers(const PackModel &pack, const std::vector<QuestionToken> &written,
                     std::vector<AskCandidate> &candidates);

} // namespace quvo
