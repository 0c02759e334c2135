// Decimal float reading on top of std::from_chars, and saturating float-to-integer conversion.
#include <quvo/num_read.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace quvo {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-insensitive match of an ASCII lower-case word at the start of text.
bool starts_with_word(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (ascii_lower(text[i]) != word[i]) return false;
    }
    return true;
}

// Length of "inf", "infinity" or "nan" at the start of text, 0 when none.
std::size_t special_length(std::string_view text) {
    if (starts_with_word(text, "infinity")) return 8;
    if (starts_with_word(text, "inf") || starts_with_word(text, "nan")) return 3;
    return 0;
}

struct DecimalScan {
    std::size_t length = 0;   // 0 when no digits
    bool all_zero = true;     // every mantissa digit is 0
    long long magnitude = 0;  // the value lies in [10^(magnitude-1), 10^magnitude) when not zero
};

// Scans digits, an optional point, and an exponent that is taken only when digits follow it.
// The magnitude decides between infinity and zero when from_chars reports the value out of range.
DecimalScan scan_decimal(std::string_view text) {
    DecimalScan scan;
    std::size_t i = 0;
    std::size_t digits = 0;
    long long int_digits = 0;     // significant digits before the point
    long long leading_zeros = 0;  // zeros after the point before the first non-zero digit
    while (i < text.size() && is_digit(text[i])) {
        if (text[i] != '0') scan.all_zero = false;
        if (!scan.all_zero) ++int_digits;
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && is_digit(text[i])) {
            if (text[i] != '0') scan.all_zero = false;
            if (scan.all_zero) ++leading_zeros;
            ++i;
            ++digits;
        }
    }
    if (digits == 0) return scan;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) negative = text[j++] == '-';
        if (j < text.size() && is_digit(text[j])) {
            // Saturate: any exponent this large is far outside the double range either way.
            constexpr long long kCap = 1'000'000'000;
            for (; j < text.size() && is_digit(text[j]); ++j) {
                if (exponent < kCap) exponent = exponent * 10 + (text[j] - '0');
            }
            if (negative) exponent = -exponent;
            i = j;
        }
    }
    scan.length = i;
    scan.magnitude = (int_digits > 0 ? int_digits : -leading_zeros) + exponent;
    return scan;
}

}  // namespace

FloatRead read_double_prefix(std::string_view text) noexcept {
    std::size_t start = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        start = 1;
    }
    std::string_view body = text.substr(start);
    FloatRead read;
    if (std::size_t n = special_length(body); n != 0) {
        double v = ascii_lower(body[0]) == 'n' ? std::numeric_limits<double>::quiet_NaN()
                                               : std::numeric_limits<double>::infinity();
        read.value = negative ? -v : v;
        read.used = start + n;
        return read;
    }
    DecimalScan scan = scan_decimal(body);
    if (scan.length == 0) return read;
    double v = 0.0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + scan.length, v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves v alone and reports overflow and underflow alike.
        v = (!scan.all_zero && scan.magnitude > 0) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc() || end != body.data() + scan.length) {
        return read;
    }
    read.value = negative ? -v : v;
    read.used = start + scan.length;
    return read;
}

bool read_double(std::string_view text, double& out) noexcept {
    FloatRead read = read_double_prefix(text);
    if (read.used == 0 || read.used != text.size()) return false;
    out = read.value;
    return true;
}

namespace {

// Truncates toward zero. below is the largest double that truncates under the range, above the
// smallest that truncates over it; both are exact.
template <class Int>
Int saturate(double x, double below, double above) {
    if (std::isnan(x)) return 0;
    if (x <= below) return std::numeric_limits<Int>::min();
    if (x >= above) return std::numeric_limits<Int>::max();
    return static_cast<Int>(x);
}

}  // namespace

std::int64_t saturating_i64(double x) noexcept {
    return saturate<std::int64_t>(x, -0x1.0000000000001p63, 0x1p63);
}

std::uint64_t saturating_u64(double x) noexcept {
    return saturate<std::uint64_t>(x, -1.0, 0x1p64);
}

std::int32_t saturating_i32(double x) noexcept {
    return saturate<std::int32_t>(x, -0x1p31 - 1.0, 0x1p31);
}

}  // namespace quvo
