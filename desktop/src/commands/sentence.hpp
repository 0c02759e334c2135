// A typed sentence cut into command words: characters normalised, numbers split from their units.
#pragma once

#include "commands/words.hpp"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolvane::intent {

// Thousands commas dropped, punctuation spaced out, dashes, curly quotes and "×" made plain.
std::string normalise_sentence(std::string_view sentence);
// The words of a normalised sentence: "640x480" gives 640, x, 480; "10kHz" gives 10, kHz; "2nd" stays.
std::vector<CommandWord> sentence_words(std::string_view normalised);

// Two or more quantities and a question word: the whole sentence goes to the engine.
bool is_word_problem(std::span<const CommandWord> words);
// Clauses cut at ",", ";", "and", "then" and "after that"; "?" dropped, filler stripped, empties dropped.
std::vector<std::vector<CommandWord>> split_clauses(std::span<const CommandWord> words);

} // namespace kolvane::intent
