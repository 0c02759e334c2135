// Given inputs converted to their declared types, and the ways given values are shown in messages.
#pragma once

#include <quvo/model.hpp>

#include <expected>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quvo {

// Why coerce_input refused a value: a finished message, or no reading of the declared type at all.
struct CoerceError {
    enum class Kind : std::uint8_t { Message, Mismatch };
    Kind kind = Kind::Mismatch;
    std::string message; // Message only; begins with the input's symbol and a colon

    static CoerceError with_message(std::string text) { return {Kind::Message, std::move(text)}; }
    static CoerceError mismatch() { return {Kind::Mismatch, {}}; }
};

std::expected<CoercedValue, CoerceError> coerce_input(const InputSpec &spec, const InputValue &value);

// A text that begins as a number written in digits ("1e400", "-2.5 kHz"), not as a word (inf, nan).
bool written_in_digits(std::string_view text);
// The refusal of a number written in digits that no double holds; `given` names and quotes it.
std::string too_large_message(std::string_view given);

// A given value read as a finite number, or the message about it.
std::expected<double, std::string> read_number_input(const InputValue &value, std::string_view symbol);

// Inside messages: texts quoted, floats by their repr, JSON by json_repr.
std::string input_repr(const InputValue &value);
// A JSON value in the runtime's repr layout: None, True, [1, 'a'], {'k': 2.5}.
std::string json_repr(const Json &value, std::size_t limit = std::numeric_limits<std::size_t>::max());
// input_repr for a refusal that quotes what was given: a value too long to read in a sentence is cut
// after 200 characters and ends in an ellipsis.
std::string quoted_input(const InputValue &value);
// The same cut for a JSON value quoted by its repr, and for a text quoted as it is.
std::string quoted_json(const Json &value);
std::string quoted_text(std::string_view text);
// For matching and node names: texts unquoted, the rest as input_repr.
std::string input_as_text(const InputValue &value);

// The elements of an array or the keys of an object as given values; none for anything else.
std::optional<std::vector<InputValue>> as_input_list(const InputValue &value);
// Cells of a vector or matrix row: one pair of outer brackets dropped, split at blanks, commas, semicolons.
std::vector<std::string> split_cells(std::string_view text);
bool is_whole_number_text(std::string_view text);

// A JSON number's text as a signed 64-bit integer: an optional minus and digits only ("-0" is 0).
std::optional<std::int64_t> i64_from_number_text(std::string_view text);
// How a request number becomes a given value: Int when it is such an integer, else Float (NaN when
// unreadable or not finite).
InputValue input_from_number(const Json &number);

// The text without Unicode white space at either end.
std::string_view trim_space(std::string_view text);

} // namespace quvo
