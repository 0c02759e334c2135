// The screen model read from a state snapshot, and the small readers of words, rows and figures.
#pragma once

#include "commands/screen_model.hpp"
#include "commands/words.hpp"

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kolvane::intent {

// Missing keys and values of another JSON type give the defaults; never an error.
ScreenModel screen_model_from_snapshot(const quvo::Json &snapshot);

std::vector<std::pair<std::string, std::string>> name_open_pairs(const quvo::Json *value);
bool words_contain_stem(std::span<const std::string> words, std::string_view name);
bool pronoun_ref(std::span<const std::string> words);
std::string typed_text(std::span<const CommandWord> words);
std::vector<std::string> row_labels(std::span<const AnswerRow> rows);
std::vector<std::string> row_labels(std::span<const InputRow> rows);

// The 1-based figure the clause names, none, or the reply explaining why it names none.
std::expected<std::optional<std::size_t>, std::string> pick_figure(std::span<const CommandWord> words,
                                                                   ScreenModel &model);

} // namespace kolvane::intent
