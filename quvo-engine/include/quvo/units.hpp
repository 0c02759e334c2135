// Unit texts ('10 kHz' has the unit 'kHz') read into a dimension, a factor to SI and an offset.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace quvo {

// A reduced rational: gcd(num, den) = 1, den > 0, zero is 0/1.
struct Rational {
    std::int64_t num = 0;
    std::int64_t den = 1;
    // Constructors, not aggregate initialisation, and a default constructor of our own: GCC 12 has
    // zero-filled arrays of this type in some value-initialisations, which left a zero denominator.
    constexpr Rational() noexcept : num(0), den(1) {}
    constexpr Rational(std::int64_t n, std::int64_t d) : num(n), den(d) {}
    friend bool operator==(const Rational&, const Rational&) = default;
};

// Dimension exponents in this order: mass, length, time, electric current, temperature,
// amount of substance, luminous intensity, plane angle. Angle is kept: radians do not cancel.
struct Dimension {
    static constexpr std::size_t kCount = 8;
    std::array<Rational, kCount> exps;
    friend bool operator==(const Dimension&, const Dimension&) = default;
};

// A unit read from text: x in this unit is x * scale + offset in SI units.
struct ParsedUnit {
    Dimension dim;
    double scale = 1.0;
    double offset = 0.0;  // 273.15 for degrees Celsius, 0 otherwise
};

// One entry of the base-unit table.
struct BaseUnit {
    Dimension dim;
    double scale = 1.0;
    bool prefixes = false;
};

// Reads a unit text; the error is the message shown to the user.
std::expected<ParsedUnit, std::string> parse_unit(std::string_view text);

// A rational exponent such as "3/2", "-0.25" or "2"; empty when the text is none of these.
std::optional<Rational> parse_rational(std::string_view text);

// Every exponent multiplied by p/q; empty when an exponent leaves the 64-bit range.
std::optional<Dimension> scale_dimension(const Dimension& dim, std::int64_t p, std::int64_t q);

// The base-unit table entry for a whole word ("Hz", "mmHg", "%"); empty when the word is not there.
std::optional<BaseUnit> base_unit(std::string_view word);

// The text a character of a unit becomes before tokenizing ("²" is "^2", "·" is "*").
std::string unit_char_map(char32_t c);

}  // namespace quvo
