#include "py_convert.hpp"

#include "py_layers.hpp"
#include "py_ops.hpp"
#include "pyfrac.hpp"

#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>

#include <fmt/format.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace quvo {

namespace {

bool is_ascii_digit(char c) {
    return c >= '0' && c <= '9';
}

// The code point starting at byte `pos` and its length; a malformed sequence reads as one byte that
// is not white space, so outside text can never make the trimming read past its end.
std::pair<char32_t, std::size_t> code_point_at(std::string_view text, std::size_t pos) {
    auto b = static_cast<unsigned char>(text[pos]);
    std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || pos + len > text.size())
        return {0xFFFD, 1};
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < len; ++k) {
        auto cont = static_cast<unsigned char>(text[pos + k]);
        if ((cont & 0xC0) != 0x80)
            return {0xFFFD, 1};
        c = (c << 6) | (cont & 0x3F);
    }
    return {c, len};
}

// Unicode white space: str.isspace() less the information separators U+001C..U+001F, which are
// control characters that a number text must not be padded with.
bool is_white_space(char32_t c) {
    return !(c >= 0x1C && c <= 0x1F) && unicode::is_space(c);
}

// The text with Unicode white space removed at both ends.
std::string_view trim_space(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        auto [c, len] = code_point_at(text, begin);
        if (!is_white_space(c))
            break;
        begin += len;
    }
    std::size_t end = text.size();
    while (end > begin) {
        // Step back to the start of the last code point (at most four bytes).
        std::size_t start = end - 1;
        while (start > begin && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        auto [c, len] = code_point_at(text, start);
        if (start + len != end || !is_white_space(c))
            break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

bool equals_ascii_nocase(std::string_view text, std::string_view lower_word) {
    if (text.size() != lower_word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lower_word[i])
            return false;
    }
    return true;
}

// digits [. digits] [e [sign] digits] with at least one mantissa digit; "1." and ".5" are literals.
bool is_decimal_literal(std::string_view s) {
    std::size_t i = 0;
    std::size_t mantissa_digits = 0;
    while (i < s.size() && is_ascii_digit(s[i]))
        ++i, ++mantissa_digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && is_ascii_digit(s[i]))
            ++i, ++mantissa_digits;
    }
    if (mantissa_digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        std::size_t exp_digits = 0;
        while (i < s.size() && is_ascii_digit(s[i]))
            ++i, ++exp_digits;
        if (exp_digits == 0)
            return false;
    }
    return i == s.size();
}

} // namespace

std::optional<double> parse_float_text(std::string_view text) {
    std::string_view t = trim_space(text);
    if (t.empty())
        return std::nullopt;
    bool negative = false;
    if (t.front() == '+' || t.front() == '-') {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty())
        return std::nullopt;
    if (equals_ascii_nocase(t, "inf") || equals_ascii_nocase(t, "infinity")) {
        double inf = std::numeric_limits<double>::infinity();
        return negative ? -inf : inf;
    }
    if (equals_ascii_nocase(t, "nan"))
        return std::numeric_limits<double>::quiet_NaN();

    if (t.front() == '_')
        return std::nullopt;
    std::string body;
    body.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c == '_') {
            if (i + 1 >= t.size() || !is_ascii_digit(t[i - 1]) || !is_ascii_digit(t[i + 1])) {
                return std::nullopt;
            }
            continue;
        }
        bool allowed = is_ascii_digit(c) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
        if (!allowed)
            return std::nullopt;
        body.push_back(c);
    }
    if (!is_decimal_literal(body))
        return std::nullopt;
    double value = 0.0;
    if (!read_double(body, value))
        return std::nullopt;
    return negative ? -value : value;
}

Value int_from_float(double x) {
    if (x >= -9223372036854775808.0 && x < 9223372036854775808.0) {
        return Value::integer(static_cast<std::int64_t>(x));
    }
    return int_normalize(mpz_class(x)); // exact: x is integral and finite
}

PyResult py_float(const Value &x) {
    if (x.is(ValueKind::Str)) {
        if (auto value = parse_float_text(x.str()))
            return Value::floating(*value);
        return fail(PyError::value(fmt::format("could not convert string to float: {}", value_repr(x))));
    }
    auto value = value_to_f64(x);
    if (!value)
        return fail(value.error());
    return Value::floating(*value);
}

namespace {

PyResult int_of_double(double d) {
    if (std::isnan(d))
        return fail(PyError::value("cannot convert float NaN to integer"));
    if (std::isinf(d))
        return fail(PyError::overflow());
    return int_from_float(std::trunc(d));
}

PyResult int_of_text(const Value &x) {
    std::string_view text = x.str();
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    bool valid = !digits.empty() && digits.front() != '_' && digits.back() != '_' &&
                 digits.find("__") == std::string_view::npos;
    std::string clean;
    for (char c : digits) {
        if (!valid)
            break;
        if (is_ascii_digit(c)) {
            clean.push_back(c);
        } else if (c != '_') {
            valid = false;
        }
    }
    if (!valid) {
        return fail(PyError::value(fmt::format("invalid literal for int() with base 10: {}", value_repr(x))));
    }
    if (clean.size() > kMaxIntStrDigits) {
        return fail(PyError::value(fmt::format(
            "Exceeds the limit ({} digits) for integer string conversion: value has {} digits; use "
            "sys.set_int_max_str_digits() to increase the limit",
            kMaxIntStrDigits, clean.size())));
    }
    mpz_class n(clean, 10);
    if (negative)
        n = -n;
    return int_normalize(n);
}

} // namespace

PyResult py_int(const Value &x) {
    switch (x.kind()) {
    case ValueKind::Bool:
        return Value::integer(x.as_bool() ? 1 : 0);
    case ValueKind::Int:
    case ValueKind::BigInt:
        return value_clone(x);
    case ValueKind::Float:
        return int_of_double(x.as_float());
    case ValueKind::Fraction: {
        const mpq_class &q = x.fraction().v;
        mpz_class n;
        mpz_tdiv_q(n.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
        return int_normalize(n);
    }
    case ValueKind::Str:
        return int_of_text(x);
    case ValueKind::Expr:
        // A rational expression truncates exactly; only other constants go through a float.
        if (auto q = expr_rational_value(x))
            return py_int(*q);
        [[fallthrough]];
    case ValueKind::Mpf: {
        auto d = value_to_f64(x);
        if (!d)
            return fail(d.error());
        return int_of_double(*d);
    }
    default:
        return fail(unsupported_operand("int"));
    }
}

PyResult py_complex(std::span<const Value> args) {
    if (args.empty() || args.size() > 2)
        return fail(unsupported_operand("complex"));
    auto re = value_as_complex(args[0]);
    if (!re)
        return fail(unsupported_operand("complex"));
    if (args.size() == 1)
        return Value::complex(re->real(), re->imag());
    auto im = value_as_complex(args[1]);
    if (!im)
        return fail(unsupported_operand("complex"));
    // Only a Complex operand contributes its imaginary part, so a real operand's signed zero survives.
    double real = re->real();
    double imag = im->real();
    if (args[1].is(ValueKind::Complex))
        real -= im->imag();
    if (args[0].is(ValueKind::Complex))
        imag += re->imag();
    return Value::complex(real, imag);
}

namespace {

// The compensated sum of squares of v * scale, its root and one Newton step, divided by scale again
// (times unscale, its inverse, where that is not 0). A template so that abs() of a complex number,
// two parts, runs without a loop; inlined so that each target clone below has its own.
template <class Parts> [[gnu::always_inline]] inline double hypot_scaled(const Parts &v, double scale, double unscale) {
    double csum = 1.0;
    double frac1 = 0.0;
    double frac2 = 0.0;
    for (double x : v) {
        x *= scale;
        double hi = x * x;
        double lo = std::fma(x, x, -hi);
        double s = csum + hi;
        double err = (csum - s) + hi;
        csum = s;
        frac1 += lo;
        frac2 += err;
    }
    double h = std::sqrt(csum - 1.0 + (frac1 + frac2));
    // One Newton step on the compensated residual makes the result correctly rounded nearly always.
    double hi = -h * h;
    double lo = std::fma(-h, h, h * h);
    double s = csum + hi;
    double err = (csum - s) + hi;
    csum = s;
    frac1 += lo;
    frac2 += err;
    double x = csum - 1.0 + (frac1 + frac2);
    h += x / (2.0 * h);
    return unscale != 0.0 ? h * unscale : h / scale;
}

template <class Parts> [[gnu::always_inline]] inline double hypot_of(const Parts &v, double max, bool found_nan) {
    if (std::isinf(max))
        return max;
    if (found_nan)
        return std::numeric_limits<double>::quiet_NaN();
    if (max == 0.0)
        return max;
    // frexp and ldexp read off the exponent bits where max is normal, as it nearly always is.
    const int biased = static_cast<int>(std::bit_cast<std::uint64_t>(max) >> 52) & 0x7ff;
    if (biased != 0 && biased <= 2044) {
        // Powers of two, so multiplying by the inverse rounds as dividing would; one division less.
        const double scale = std::bit_cast<double>(static_cast<std::uint64_t>(2045 - biased) << 52);
        const double unscale = std::bit_cast<double>(static_cast<std::uint64_t>(biased + 1) << 52);
        return hypot_scaled(v, scale, unscale);
    }
    int e = 0;
    std::frexp(max, &e);
    if (e < -1023) {
        // 2**-e would overflow: lift everything into the normal range first.
        constexpr double kLift = 0x1p1022;
        std::vector<double> lifted(std::begin(v), std::end(v));
        for (double &x : lifted)
            x *= kLift;
        return hypot_f64(lifted, max * kLift, false) * 0x1p-1022;
    }
    // Here 2**e may not exist as a double: divide.
    return hypot_scaled(v, std::ldexp(1.0, -e), 0.0);
}

} // namespace

// Baseline x86-64 has no fused multiply-add instruction, so there std::fma is a call into libm; the
// FMA clones compute the same exact products inline.
[[gnu::target_clones("fma", "default")]] double hypot_f64(std::span<const double> v, double max, bool found_nan) {
    return hypot_of(v, max, found_nan);
}

[[gnu::target_clones("fma", "default")]] PyResultOf<double> complex_abs(double re, double im) {
    if (std::isinf(re) || std::isinf(im))
        return std::numeric_limits<double>::infinity();
    if (std::isnan(re) || std::isnan(im))
        return std::numeric_limits<double>::quiet_NaN();
    const std::array<double, 2> parts{std::fabs(re), std::fabs(im)};
    double h = hypot_of(parts, std::max(parts[0], parts[1]), false);
    if (std::isinf(h))
        return fail(PyError::overflow());
    return h;
}

PyResult py_abs(const Value &x) {
    switch (x.kind()) {
    case ValueKind::Bool:
        return Value::integer(x.as_bool() ? 1 : 0);
    case ValueKind::Int: {
        std::int64_t i = x.as_int();
        if (i == std::numeric_limits<std::int64_t>::min())
            return int_normalize(abs(value_int_to_mpz(x)));
        return Value::integer(i < 0 ? -i : i);
    }
    case ValueKind::BigInt:
        return int_normalize(abs(x.bigint().v));
    case ValueKind::Float:
        return Value::floating(std::fabs(x.as_float()));
    case ValueKind::Complex: {
        auto m = complex_abs(x.re(), x.im());
        if (!m)
            return fail(m.error());
        return Value::floating(*m);
    }
    case ValueKind::Fraction:
        return value_fraction_new(abs(x.fraction().v));
    case ValueKind::Mpf:
        return mpf_abs_value(x);
    default:
        return fail(unsupported_operand("abs"));
    }
}

std::optional<mpq_class> float_to_decimal_fraction(double x) {
    if (!std::isfinite(x))
        return std::nullopt;
    return read_decimal_fraction(fmt_float_repr(x));
}

} // namespace quvo
