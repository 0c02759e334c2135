// Clauses that give an input a value ("set R1 to 120 ohm") or change it from its value on screen ("double
// RC").
#pragma once

#include "commands/screen_model.hpp"
#include "commands/words.hpp"

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kolvane::intent {

// A message meant as the reply, or the input the words name (none when they name none).
using InputLookup = std::variant<std::string, std::optional<InputRow>>;
InputLookup find_input(std::span<const InputRow> inputs, std::span<const CommandWord> words);

struct Quantity {
    std::string value;
    std::optional<std::string> unit;
};
// The value and unit texts of a `set` for this input, or the message why the number does not fit it.
std::variant<Quantity, std::string> quantity_for_input(const InputRow &input, const NumberPhrase &number);
std::optional<std::string> option_from_words(const InputRow &input, std::span<const CommandWord> words);
ClauseResult set_unnamed_choice(std::span<const CommandWord> words, const ScreenModel &model, bool verb_led);
// "Collector resistance RC is 4.7 kohm."
std::string describe_value(const InputRow &row);
std::string describe_value(const AnswerRow &row);

ActionKind set_action(std::string symbol, std::string value, std::optional<std::string> unit);
std::string comma_list(std::span<const std::string> texts);
bool symbol_like(std::span<const CommandWord> words);
std::vector<CommandWord> name_words(std::span<const CommandWord> words);

ClauseResult set_input_intent(std::span<const CommandWord> words, const ScreenModel &model);

// The amount in the input's own unit, or the message why the two units do not meet.
std::variant<double, std::string> unit_compatible(const InputRow &input, const NumberPhrase &amount);
bool next_is_number(std::span<const CommandWord> words, std::size_t position);
std::string divide_by_zero_text();
// Recomputes a dirty model to know whether figures are on screen.
ClauseResult relative_change_intent(std::span<const CommandWord> words, ScreenModel &model);

} // namespace kolvane::intent
