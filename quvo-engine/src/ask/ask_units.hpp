// Units written after a number and lists written in question text, and the dimension tests.
#pragma once

#include "ask/ask_tokens.hpp"

#include <quvo/json.hpp>
#include <quvo/model.hpp>
#include <quvo/units.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quvo {

struct UnitReading {
    std::string unit;  // the unit's tokens joined as written
    std::size_t count; // tokens it spans, 1 to 7
    ParsedUnit parsed;
    // A bare SI prefix ("96k", "1.2M"): the value is in the unit of whatever input takes it.
    bool prefix_only = false;
};

inline constexpr std::size_t kMaxListElements = 2000;

// A unit word written in another spelling than the unit table's: "ohms", "volts", "kilohertz", "khz".
struct UnitSpelling {
    std::optional<std::string> unit; // the table's spelling, when exactly one fits
    std::vector<std::string> rivals; // two or more table spellings that differ only in case ("mHz", "MHz")
};
// Empty when the word is already a unit as written, or no unit at all.
UnitSpelling unit_spelling(std::string_view word);

// A signal's level: volts or amperes.
bool is_signal_level(const Dimension &dim);
// The symbol of a unit written out as a word, singular or plural, with or without a prefix ("kilohertz"
// -> "kHz", "metres" -> "m", "microseconds" -> "us"); nullopt for any other word.
std::optional<std::string> written_unit_symbol(std::string_view word);

// The longest unit within 7 tokens after the number token at `index`.
std::optional<UnitReading> read_unit_after(const std::vector<QuestionToken> &tokens, std::size_t index);
// A written list ("[1, 2]", "(1, 2)", "[[1], [2]]") as a JSON list of numbers or lists, three levels at most.
std::optional<Json> parse_list_value(std::string_view text);
// The lenient list reader (".5", "+3", trailing commas); `pos` advances past the list.
std::optional<Json> read_bracket_list(std::u32string_view chars, std::size_t &pos, int level);
// Lists of numbers are depth 1, lists whose first element is a list of numbers depth 2, and so on.
std::size_t list_depth(const Json &list);

bool same_dimension(const Dimension &a, const Dimension &b);
bool same_dimension(const KindDimension &a, const Dimension &b);
bool is_dimensionless(const Dimension &d);
bool is_dimensionless(const KindDimension &d);

} // namespace quvo
