// Unicode white space for captions, titles, chapters and typed texts.
#include "recording/text.hpp"

#include <quvo/unicode.hpp>

namespace kolvane {

// Walks the text by code point and remembers where the current word began, npos meaning that it is
// between words. The views point into the given text, so they are valid only as long as its
// storage is.
std::vector<std::string_view> split_white_space(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t pos = 0, word_start = std::string_view::npos;
    while (pos < text.size()) {
        std::size_t at = pos;
        bool space = quvo::unicode::is_white_space(quvo::unicode::decode_at(text, pos));
        if (space && word_start != std::string_view::npos) {
            words.push_back(text.substr(word_start, at - word_start));
            word_start = std::string_view::npos;
        } else if (!space && word_start == std::string_view::npos) {
            word_start = at;
        }
    }
    // A word that reaches the end of the text has no white space after it to close it.
    if (word_start != std::string_view::npos)
        words.push_back(text.substr(word_start));
    return words;
}

std::string_view trim_white_space(std::string_view text) {
    auto words = split_white_space(text);
    if (words.empty())
        return {};
    // The first and last words are views into the same buffer, so the distance between their
    // pointers covers everything in between, inner white space included.
    const char *begin = words.front().data();
    const char *end = words.back().data() + words.back().size();
    return {begin, static_cast<std::size_t>(end - begin)};
}

} // namespace kolvane
