// Small matchers over command words that the recognizers share.
#pragma once

#include "commands/words.hpp"

#include <quvo/unicode.hpp>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

namespace kolvane::intent {

template <std::size_t N> bool one_of(std::string_view word, const std::array<std::string_view, N> &list) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

template <std::size_t N>
bool any_word(std::span<const CommandWord> words, const std::array<std::string_view, N> &list) {
    return std::any_of(words.begin(), words.end(),
                       [&](const CommandWord &w) { return one_of(w.lower, list); });
}

inline bool has_word(std::span<const CommandWord> words, std::string_view word) {
    return std::any_of(words.begin(), words.end(), [&](const CommandWord &w) { return w.lower == word; });
}

// The lower-case words joined with single spaces.
inline std::string clause_text(std::span<const CommandWord> words) {
    std::string out;
    for (const CommandWord &w : words)
        out += (out.empty() ? "" : " ") + w.lower;
    return out;
}

// The word count of the longest phrase that starts the clause; 0 when none does.
template <std::size_t N>
std::size_t longest_opener(std::span<const CommandWord> words,
                           const std::array<std::string_view, N> &phrases) {
    std::size_t best = 0;
    for (std::string_view p : phrases) {
        std::size_t n = static_cast<std::size_t>(std::count(p.begin(), p.end(), ' ')) + 1;
        if (n <= words.size() && find_words(words.first(n), p) == std::optional<std::size_t>(0))
            best = std::max(best, n);
    }
    return best;
}

// The text without Unicode white space at either end.
inline std::string_view trim_white(std::string_view text) {
    std::size_t begin = 0, end = 0, pos = 0;
    bool seen = false;
    while (pos < text.size()) {
        std::size_t at = pos;
        char32_t c = quvo::unicode::decode_at(text, pos);
        if (quvo::unicode::is_white_space(c))
            continue;
        if (!seen)
            begin = at;
        seen = true;
        end = pos;
    }
    return seen ? text.substr(begin, end - begin) : std::string_view();
}

} // namespace kolvane::intent
