/*
 * Reads and prints plain values as text: it finds and trims white space in UTF-8, lowers ASCII
 * letters and converts between text and numbers. The white space functions let the decoder move
 * the position, so a multi-byte character is stepped over whole. The number readers give an empty
 * optional for text that does not fit. Trimming returns views into the caller's text, which must
 * outlive them.
 */
#include "automation/words.hpp"

#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace kolvane {

bool is_white_space(char32_t c) {
    if (c >= 0x1C && c <= 0x1F)
        return false;
    return quvo::unicode::is_space(c);
}

bool has_white_space(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();)
        if (is_white_space(quvo::unicode::decode_at(text, pos)))
            return true;
    return false;
}

std::string_view trim_start(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t next = pos;
        if (!is_white_space(quvo::unicode::decode_at(text, next)))
            break;
        pos = next;
    }
    return text.substr(pos);
}

// UTF-8 is decoded forwards, so this scans from the start and remembers the end of the last
// visible character. For "a b  " that end is 1, then 3, giving "a b"; text of white space alone
// gives an empty view.
std::string_view trim_end(std::string_view text) {
    std::size_t end = 0; // just past the last character that is not white space
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t c = quvo::unicode::decode_at(text, pos);
        if (!is_white_space(c))
            end = pos;
    }
    return text.substr(0, end);
}

std::string_view trim(std::string_view text) {
    return trim_end(trim_start(text));
}

std::string lower_ascii(std::string_view text) {
    std::string out(text);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::optional<double> read_finite_f64(std::string_view text) {
    double x = 0;
    if (!quvo::read_double(text, x) || !std::isfinite(x))
        return std::nullopt;
    return x;
}

float narrow_to_f32(double x) {
    // Halfway between the largest float and 2^128 is where rounding reaches infinity.
    constexpr double limit = 0x1.ffffffp127;
    if (std::isnan(x))
        return std::numeric_limits<float>::quiet_NaN();
    if (x >= limit)
        return std::numeric_limits<float>::infinity();
    if (x <= -limit)
        return -std::numeric_limits<float>::infinity();
    // Values just above the largest float still round down to it, and are handled here because
    // casting a double beyond the float range is undefined.
    if (std::fabs(x) > std::numeric_limits<float>::max())
        return x > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    return static_cast<float>(x);
}

std::optional<float> read_finite_f32(std::string_view text) {
    double x = 0;
    if (!quvo::read_double(text, x))
        return std::nullopt;
    // "1e39" is a finite double but narrows to infinity, so it is refused here.
    float f = narrow_to_f32(x);
    if (!std::isfinite(f))
        return std::nullopt;
    return f;
}

std::optional<std::uint64_t> read_whole_u64(std::string_view text) {
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, so value never wraps. With value 1844674407370955161 the digit
        // 5 gives exactly the maximum and passes, while 6 lowers the bound by one and is refused.
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::optional<std::uint32_t> read_whole_u32(std::string_view text) {
    auto value = read_whole_u64(text);
    if (!value || *value > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

namespace {

template <class Float> std::string format_fixed_shortest(Float x) {
    // Fixed notation of the largest double needs 309 digits before the point.
    std::array<char, 400> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::fixed);
    if (ec != std::errc{})
        return "nan";
    return std::string(buffer.data(), end);
}

} // namespace

std::string format_f32(float x) {
    return format_fixed_shortest(x);
}
std::string format_f64(double x) {
    return format_fixed_shortest(x);
}

} // namespace kolvane
