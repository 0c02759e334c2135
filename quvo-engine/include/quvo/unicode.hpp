// Unicode case mapping and character properties on UTF-8 text, shared by every component.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quvo::unicode {

// Full case mappings with special casing ("ß" upper-cases to "SS"; final sigma in lower()).
std::string upper(std::string_view text);
std::string lower(std::string_view text);
std::string casefold(std::string_view text);
std::string title(std::string_view text);       // Python's str.title()
std::string capitalize(std::string_view text);  // Python's str.capitalize()
std::string swapcase(std::string_view text);

// Properties of one code point.
bool is_alphabetic(char32_t c);  // Python's str.isalpha (general categories L*)
bool is_alnum(char32_t c);
bool is_decimal(char32_t c);     // Nd
bool is_digit(char32_t c);       // Numeric_Type Decimal or Digit
bool is_numeric(char32_t c);     // any Numeric_Type
bool is_space(char32_t c);       // Python's str.isspace
bool is_upper(char32_t c);       // cased and upper-case
bool is_lower(char32_t c);
bool is_cased(char32_t c);
bool is_titlecase(char32_t c);
bool is_alphabetic_property(char32_t c);  // the Alphabetic property (letters, letter numbers such as Ⅻ)
bool is_white_space(char32_t c);          // the White_Space property (not the separators U+001C..U+001F)
bool is_printable(char32_t c);   // Python's str.isprintable
bool is_identifier_start(char32_t c);
bool is_identifier_continue(char32_t c);
// General category as its two-letter name ("Lu", "Nd", ...).
std::string general_category(char32_t c);

// UTF-8 helpers: the text is assumed valid.
char32_t decode_at(std::string_view text, std::size_t& pos);  // advances pos past one code point
void append_utf8(std::string& out, char32_t c);
std::size_t code_point_count(std::string_view text);
// Byte offset of the code point with the given index (text size when past the end).
std::size_t byte_offset(std::string_view text, std::size_t code_point_index);
bool is_valid_utf8(std::string_view text);
// The text with each ill-formed UTF-8 sequence (a maximal invalid subpart) replaced by U+FFFD.
std::string replace_invalid_utf8(std::string_view text);

}  // namespace quvo::unicode
