// Ordinary English words that the typo correction leaves as they are.
#pragma once

#include <string_view>

namespace quvo {

// True when the lower-case word is an English word near a word of the pack (scripts/make-english-words).
bool is_english_word(std::string_view word);

} // namespace quvo
