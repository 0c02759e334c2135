// Tokens of a question in words and the small word functions every part of the question reader shares.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quvo {

enum class TokenKind : std::uint8_t { Word = 0, Number = 1, List = 2, Symbol = 3 };

struct QuestionToken {
    std::string lower; // lower-cased text; a tuple List keeps its rewritten text
    std::string text;  // as in the normalised question
    double value;      // Number tokens; NaN otherwise
    bool spaced;       // first token, or whitespace before it
    TokenKind kind;
};

inline constexpr std::size_t kMaxQuestionChars = 2000;
inline constexpr std::size_t kMaxQuestionTokens = 400;

// Whether `value` is one of the entries of a fixed table (words, mostly).
template <class Table, class T> bool one_of(const Table &table, const T &value) {
    return std::find(std::begin(table), std::end(table), value) != std::end(table);
}

extern const std::array<std::string_view, 110> STOP_WORDS;
extern const std::array<std::array<std::string_view, 2>, 19> REQUEST_PHRASES; // a one-word phrase ends in ""

bool is_stop_word(std::string_view word);

// Character classes of question text (not Python's): see the tokenizer.
bool is_question_whitespace(char32_t c);
bool is_question_letter(char32_t c);

std::vector<QuestionToken> tokenize_question(std::string_view text);
// The tokens without an opening greeting or label ("Hi,", "Quick question:", "Homework 3:") and a closing
// courtesy ("Thanks!", "cheers"): they say nothing of the question.
std::vector<QuestionToken> without_courtesies(std::vector<QuestionToken> tokens);
// A number in exponent form run together with its unit ("2e-13W", "5e3Hz") made one number again.
void read_glued_exponents(std::vector<QuestionToken> &tokens);
// Digits grouped by thousands with spaces ("10 000 Hz", "N = 4 096") made one number again; a run that
// could be a list of numbers ("1 100 200") is left alone.
void read_grouped_thousands(std::vector<QuestionToken> &tokens);
std::string normalize_word(std::string_view word);
// A mark that ends a sentence: ".", "?", "!" or ";".
bool ends_sentence(const QuestionToken &t);
// Where the last sentence, the one that asks, starts: after the last mark that ends one before its end.
std::size_t last_sentence_start(const std::vector<QuestionToken> &tokens);
// The word at i, lower-cased or normalized; empty past the end and for a number, list or mark.
std::string_view word_at(const std::vector<QuestionToken> &tokens, std::size_t i);
std::string normalized_word_at(const std::vector<QuestionToken> &tokens, std::size_t i);
// 0 to 99 written as one word ("seven", "thirty-one"); -1 for any other word.
int cardinal_word(std::string_view word);
std::vector<std::string> word_set(std::string_view text);
// The question's body is tokens[first, second).
std::pair<std::size_t, std::size_t> skip_request_phrases(const std::vector<QuestionToken> &tokens);
bool tokens_differ(const std::vector<QuestionToken> &a, const std::vector<QuestionToken> &b);
bool is_symbol_like(const QuestionToken &token);
std::string remove_whitespace(std::string_view text);
// The text without leading and trailing whitespace characters (valid UTF-8 assumed).
std::string_view trim_whitespace(std::string_view text);

// |x - y| <= max(|x|, |y|, 1e-300) * tolerance, both finite.
bool numbers_agree(double x, double y, double tolerance);

// Tokens [from, to) as the user typed them, for a doubt to quote.
std::string typed_text(const std::vector<QuestionToken> &tokens, std::size_t from, std::size_t to);

} // namespace quvo
