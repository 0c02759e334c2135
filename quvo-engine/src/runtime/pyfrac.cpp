/*
 * Reads a decimal text as an exact rational without passing through a double. The digits are
 * gathered into one integer, the point only counts how many of them follow it, and that count is
 * subtracted from the exponent to leave a single power of ten.
 */
#include "pyfrac.hpp"

#include <cstdint>

namespace quvo {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Doubles need at most a few hundred digits of exponent either way; a bound keeps a hostile text
// from asking for 10 to a huge power.
constexpr std::int64_t kMaxExponent = 100000;

} // namespace

std::optional<mpq_class> read_decimal_fraction(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    std::string digits;
    std::int64_t after_point = 0;
    bool seen_point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (is_digit(c)) {
            digits.push_back(c);
            if (seen_point)
                ++after_point;
        } else if (c == '.' && !seen_point) {
            seen_point = true;
        } else {
            break;
        }
    }
    if (digits.empty())
        return std::nullopt;

    std::int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exp_negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            exp_negative = text[i++] == '-';
        if (i == text.size())
            return std::nullopt;
        for (; i < text.size() && is_digit(text[i]); ++i) {
            // The bound is tested after each digit, so the sum cannot overflow however long the
            // exponent is.
            exponent = exponent * 10 + (text[i] - '0');
            if (exponent > kMaxExponent)
                return std::nullopt;
        }
        if (exp_negative)
            exponent = -exponent;
    }
    if (i != text.size())
        return std::nullopt;

    mpz_class numerator(digits, 10);
    if (negative)
        numerator = -numerator;
    // "1.25e1" has digits 125 and two after the point, so the power is 1 - 2 = -1 and the value
    // 125/10.
    std::int64_t power = exponent - after_point;
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(power < 0 ? -power : power));
    mpq_class q = power < 0 ? mpq_class(numerator, scale) : mpq_class(numerator * scale, 1);
    // GMP expects rationals in lowest terms: 125/10 becomes 25/2.
    q.canonicalize();
    return q;
}

} // namespace quvo
