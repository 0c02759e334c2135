// Clauses that open a model or capability, run a search, or choose an entry already on screen.
#pragma once

#include "commands/screen_model.hpp"
#include "commands/words.hpp"

#include <span>
#include <string>

namespace kolvane::intent {

// "open the BJT", "go to signal processing"; later_symbols are the symbol words of later clauses.
ClauseResult open_intent(std::span<const CommandWord> words, std::span<const std::string> later_symbols);
// "search for filters", "is there anything about aliasing".
ClauseResult search_intent(std::span<const CommandWord> words);
// "choose 2", "open the second result", "the next reading".
ClauseResult choose_intent(std::span<const CommandWord> words, const ScreenModel &model);

} // namespace kolvane::intent
