// One reading of a question by one procedure: placed inputs, needs, doubts, the asked output and a score.
#pragma once

#include "ask/ask_model.hpp"
#include "ask/ask_tokens.hpp"

#include <quvo/model.hpp>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quvo {

// Whether the inputs give `symbol` a value.
inline bool gives_value(const NamedInputs &inputs, std::string_view symbol) {
    return std::any_of(inputs.begin(), inputs.end(), [&](const auto &p) { return p.first == symbol; });
}

struct AskCandidate {
    std::string capability;
    NamedInputs inputs; // in the capability's declared input order
    std::vector<std::string> needs;
    std::vector<std::string> doubts;
    std::optional<std::string> target;
    // The question names the target output itself (its symbol, or every word of its meaning), so the
    // answer leads with it even when it is not the primary.
    bool target_named = false;
    // The asked words say more of the target's meaning than of the primary's, though they do not name it.
    bool target_leads = false;
    // A result other than the primary was chosen, but the asked words tell it from the primary no better.
    bool target_unclear = false;
    // The result was asked by a verb of the capability's own ("Convolve them."), not by a noun.
    bool asked_by_verb = false;
    // With no target chosen: the results other than the primary that the asked words favour over it, and
    // those they tell from it no better, for a result chosen later from the question's words.
    std::vector<std::string> favoured, unclear;
    // Of those, the ones the asked phrase itself says (a unit, a size, a place, an amount).
    std::vector<std::string> said;
    std::size_t unread = 0;
    // Rarer words of the question (outside its values and units) that other capabilities use and this
    // one does not: what could tell another reading apart.
    std::vector<std::string> foreign;
    float score = 0.0f;
    float reading_score = 0.0f;
    // Tokens of the question as typed whose qualifier the reading took in by converting a value.
    std::vector<std::size_t> qualifiers_read;

    bool complete() const noexcept { return unread == 0 && needs.empty() && doubts.empty(); }
};

// Words that at most 15 capabilities use reach this weight: ln(N / 15 + 1).
float rare_word_threshold(const AskModel &model);

// The output a reading shows first, or null where it names none the pack knows.
const OutputSpec *target_output(const PackModel &pack, const AskCandidate &c);

// Reads the question (all its tokens) as a question for `procedure`; `pack` gives the quantity kinds and
// the other procedures. Never fails.
AskCandidate read_with_capability(const AskModel &model, const PackModel &pack, const Procedure &procedure,
                                  const std::vector<QuestionToken> &tokens);

namespace reader {
// Procedures that take the ratio of two amplitudes or powers the question states, saying which goes in
// and which comes out ("20 mV in and 1.5 V out"): they read the question whatever their words' score.
std::vector<const Procedure *> procedures_taking_a_stated_ratio(const PackModel &pack,
                                                                const std::vector<QuestionToken> &tokens);
} // namespace reader

} // namespace quvo
