// The question entry: limits, documented forms, the general reading and the choice among readings.
#pragma once

#include "ask/ask_reading.hpp"

#include <quvo/json.hpp>
#include <quvo/model.hpp>

#include <array>
#include <string>
#include <string_view>

namespace quvo {

// Words whose presence the reader cannot account for; compared with whole question words.
extern const std::array<std::string_view, 27> NEGATION_WORDS;

// The AskResult object of a question read against `pack`.
Json ask_result(const PackModel &pack, std::string_view question);
// One diagnostic line of a reading, line feed included.
std::string debug_line(const AskCandidate &reading);

} // namespace quvo
