// Ranking a reader model's capabilities against the words of a query.
#pragma once

#include "ask/ask_model.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quvo {

struct WordMatch {
    std::string word;
    float weight = 0.0f;
};

struct CapScore {
    std::size_t index = 0;
    float score = 0.0f;
};

inline constexpr std::size_t kMaxWordMatches = 40;

// Higher score first, then capability id ascending by bytes; stable.
void sort_by_score(std::vector<CapScore> &scores, const AskModel &model);
// Higher weight first, then word ascending by bytes; stable.
void sort_by_match(std::vector<WordMatch> &matches);

// The vocabulary words a typed word may stand for: exact, as an unfinished word, or a typing error away.
std::vector<WordMatch> fuzzy_word_matches(const std::vector<std::string> &vocabulary, std::string_view word,
                                          bool prefix_bonus);
// Every capability with a positive score for the query (one match list per query word), in score order.
std::vector<CapScore> score_capabilities(const AskModel &model,
                                         const std::vector<std::vector<WordMatch>> &query);

// The Levenshtein distance of a and b, or any value above `bound` once it exceeds it.
std::size_t bounded_edit_distance(std::u32string_view a, std::u32string_view b, std::size_t bound);

} // namespace quvo
