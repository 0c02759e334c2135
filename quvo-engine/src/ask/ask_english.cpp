// The English words within two edits of a word of the pack, which the typo correction must leave as they
// are. The list is data (data/english_words.txt, written by scripts/make-english-words); the build turns
// it into the table included here.
#include "ask/ask_english.hpp"

#include <algorithm>
#include <string_view>

namespace quvo {

namespace {

constexpr std::string_view kEnglishWords[] = {
#include "english_words.inc"
};
static_assert(std::ranges::is_sorted(kEnglishWords), "the word list is searched by halves");

} // namespace

bool is_english_word(std::string_view word) {
    return std::ranges::binary_search(kEnglishWords, word);
}

} // namespace quvo
