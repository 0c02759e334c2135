// The command reader's word tables: units, numbers and positions, filler, stems and refused requests.
#pragma once

#include "automation/action.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kolvane::intent {

// One word of a typed command: compared by `lower`, echoed by `text`.
struct CommandWord {
    std::string lower;
    std::string text;
};
CommandWord command_word(std::string_view text);
std::vector<CommandWord> command_words(std::initializer_list<std::string_view> texts);

// What a clause test answers: not mine, a reply ending the sentence, or actions with a note.
struct NotMine {};
struct Reply {
    std::string text;
};
struct ClauseActions {
    std::vector<ActionKind> actions;
    std::optional<std::string> note;
};
using ClauseResult = std::variant<NotMine, Reply, ClauseActions>;

struct NumberPhrase {
    std::string text;
    std::optional<std::string> unit;
    double value = 0.0;
    std::size_t words = 0;
};

struct UnitScale {
    std::string base;
    double factor = 1.0;
};

// Units.
std::optional<std::pair<std::string, std::size_t>> unit_word(std::span<const CommandWord> words,
                                                             std::size_t index);
std::optional<UnitScale> unit_symbol(std::string_view symbol);
std::optional<std::string> ohm_alias(const CommandWord &word);
std::pair<std::string, std::size_t> unit_as_typed(const CommandWord &word);
// The next symbol-like word (R1, VCC, Q_2) at or after `pos`, which is moved past it.
std::optional<std::string> next_symbol_word(std::span<const CommandWord> words, std::size_t &pos);

// Numbers and positions.
std::optional<double> number_word(std::string_view word);
std::optional<NumberPhrase> parse_number_words(std::span<const CommandWord> words, std::size_t start);
std::optional<std::uint64_t> ordinal_word(std::span<const CommandWord> words, std::uint64_t last);
bool looks_like_number(std::string_view text);
std::optional<std::size_t> find_words(std::span<const CommandWord> words, std::string_view phrase);
std::string format_number(double x);
bool article_word(const CommandWord &word);
bool mentions_figures(std::span<const CommandWord> words);

// Filler, refusals, content words and stems.
extern const std::string_view help_text;
std::vector<CommandWord> strip_filler(std::vector<CommandWord> words);
ClauseResult refuse_out_of_scope(std::span<const CommandWord> words);
// The next text at or after `pos` that is no stop word and holds a letter or digit; `pos` moves past it.
std::optional<std::string> next_content_word(std::span<const std::string> texts, std::size_t &pos);
std::vector<std::string> content_words(std::span<const std::string> texts);
std::string word_stem(std::string_view text);
std::vector<std::string> text_stems(std::string_view text);
std::vector<std::string> word_stems(std::span<const CommandWord> words);
bool looks_like_question(std::span<const CommandWord> words);

} // namespace kolvane::intent
