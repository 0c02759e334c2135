// Reading a question with the formula capabilities of a model, driven by its labels and reading terms.
#pragma once

#include "ask/ask_model.hpp"
#include "ask/ask_reading.hpp"
#include "ask/ask_scoring.hpp"
#include "ask/ask_tokens.hpp"

#include <quvo/model.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace quvo {

struct FormulaReadings {
    std::vector<AskCandidate> readings; // in hit order, each with its final score
    std::vector<std::string> notes;     // what the reader saw but cannot read, in the order seen
};

inline constexpr std::size_t kFormulaHits = 40;
inline constexpr float kFormulaPlacingRatio = 1.25f;

// Never fails: an unreadable relation is left out.
FormulaReadings read_with_formulas(const AskModel &model, const PackModel &pack,
                                   const std::vector<QuestionToken> &tokens,
                                   const std::vector<CapScore> &hits);

} // namespace quvo
