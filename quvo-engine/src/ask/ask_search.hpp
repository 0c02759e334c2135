// The pieces of the capability search that tests check on their own.
#pragma once

#include "ask/ask_scoring.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace quvo {

// The query words of a search text, one match list each (12 words, hyphen parts on top).
std::vector<std::vector<WordMatch>> search_query_words(const AskModel &model, std::string_view query);
// A hit's score: to three decimals, halves away from zero, as a float text ("2.063", "5.0").
std::string search_score_text(float score);

} // namespace quvo
