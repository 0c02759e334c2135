/*
 * Turns a value and a format spec into text. py_format picks a path by value kind: integers go to
 * format_int first, and when that declines the spec, the value is formatted as a double by
 * format_float; fractions with a plain fixed spec are rounded exactly instead. parse_format_spec
 * is the strict reader, and format_float hands a spec it rejects to the loose reader
 * format_float_text. Sign, digits and separators are built before format_pad adds the fill, so the
 * width covers them all. Widths are counted in code points, not bytes.
 */
#include "pyfmt.hpp"

#include "py_layers.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace quvo {

namespace {

bool is_ascii_digit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool is_align_char(char32_t c) {
    return c == U'<' || c == U'>' || c == U'=' || c == U'^';
}

// Code points of a text; a malformed byte stands for itself so that nothing is lost or overrun.
std::vector<char32_t> code_points(std::string_view text) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the sequence length; 0 marks a byte that cannot
        // start one, such as a stray continuation byte.
        std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        // The length is checked against the end before the loop below reads any continuation byte.
        bool ok = len > 0 && i + len <= text.size();
        for (std::size_t k = 1; ok && k < len; ++k)
            ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!ok) {
            out.push_back(b);
            // Step over one byte only, so that the bytes after a broken lead are examined again as
            // possible leads.
            ++i;
            continue;
        }
        // Strip the length marker, then shift in six bits per continuation byte: C3 A9 gives 3,
        // then (3 << 6) | 0x29 = U+00E9.
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (std::size_t k = 1; k < len; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(c);
        i += len;
    }
    return out;
}

void append_utf8(std::string &out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Counts the bytes that are not UTF-8 continuation bytes, so a two-byte letter takes up one column
// of the width.
std::size_t char_count(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Adds one decimal digit to n; false when the result would not fit 64 bits.
bool push_digit(std::uint64_t &n, char32_t digit) {
    std::uint64_t d = digit - U'0';
    // The test is n * 10 + d <= UINT64_MAX solved for n. It has to come before the multiplication,
    // because unsigned arithmetic would wrap silently.
    if (n > (UINT64_MAX - d) / 10)
        return false;
    n = n * 10 + d;
    return true;
}

std::string repeat_fill(char32_t fill, std::uint64_t count) {
    std::string one;
    append_utf8(one, fill);
    std::string out;
    // The fill may take up to four bytes, so the reservation is in bytes while count is in
    // characters. For a parsed spec the count cannot exceed kMaxFormatWidth.
    out.reserve(one.size() * count);
    for (std::uint64_t i = 0; i < count; ++i)
        out += one;
    return out;
}

// Inserts `sep` between groups of `size` digits counted from the right.
std::string group_run(std::string_view digits, std::size_t size, char32_t sep) {
    std::string out;
    std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // n - i digits are still to be written, and a separator goes in where that is a multiple
        // of size. For "1234567" in threes this happens at i = 1 and i = 4, giving 1,234,567; i >
        // 0 prevents a leading separator.
        if (i > 0 && (n - i) % size == 0)
            append_utf8(out, sep);
        out.push_back(digits[i]);
    }
    return out;
}

} // namespace

std::optional<FormatSpec> parse_format_spec(std::string_view text) {
    // Each optional field is consumed in a fixed order with i as the cursor. A field out of place
    // stays unread and trips the length check near the end. "*>+10,.2f" gives fill *, align >,
    // sign +, width 10, grouping by comma, precision 2 and type f.
    std::vector<char32_t> cp = code_points(text);
    FormatSpec spec;
    std::size_t i = 0;
    // Reading past the end yields 0, which matches no option character, so the tests below need no
    // bounds checks.
    auto at = [&](std::size_t k) -> char32_t { return k < cp.size() ? cp[k] : 0; };

    // The two-character form is tried first so that an alignment character can itself be the fill:
    // "<<5" means fill '<' and align '<'.
    if (cp.size() >= 2 && is_align_char(cp[1])) {
        spec.fill = cp[0];
        spec.align = cp[1];
        i = 2;
    } else if (!cp.empty() && is_align_char(cp[0])) {
        spec.align = cp[0];
        i = 1;
    }
    if (at(i) == U'+' || at(i) == U'-' || at(i) == U' ')
        spec.sign = cp[i++];
    // Accepted but not recorded, so it has no effect on the output.
    if (at(i) == U'z')
        ++i;
    if (at(i) == U'#') {
        spec.alternate = true;
        ++i;
    }
    // Only the first 0 is the flag; digits after it belong to the width, so "010" means zero
    // padding to width 10.
    if (at(i) == U'0') {
        spec.zero = true;
        ++i;
    }
    while (i < cp.size() && is_ascii_digit(cp[i])) {
        // The cap is tested after every digit and bounds the memory that padding can ask for:
        // 1048576 passes, 1048577 is rejected.
        if (!push_digit(spec.width, cp[i]) || spec.width > kMaxFormatWidth)
            return std::nullopt;
        ++i;
    }
    if (at(i) == U',' || at(i) == U'_')
        spec.grouping = cp[i++];
    if (at(i) == U'.') {
        ++i;
        // A point without a digit after it, as in "10.", makes the whole spec invalid.
        if (!is_ascii_digit(at(i)))
            return std::nullopt;
        spec.has_precision = true;
        while (i < cp.size() && is_ascii_digit(cp[i])) {
            // The precision only has to fit 64 bits here; the float formatters clamp it to their
            // own limit later.
            if (!push_digit(spec.precision, cp[i]))
                return std::nullopt;
            ++i;
        }
    }
    // At most one code point may remain, and it is the type. i never passes cp.size(), so the
    // unsigned subtraction cannot wrap.
    if (cp.size() - i > 1)
        return std::nullopt;
    // Any code point is accepted as a type; the formatters decide which ones they know.
    if (i < cp.size())
        append_utf8(spec.type_text, cp[i]);
    // The flag is turned into fill '0' with '=' alignment, so format_pad needs no case of its own
    // for it: -7 under "05" becomes -0007.
    if (spec.zero && !spec.align) {
        spec.fill = U'0';
        spec.align = U'=';
    }
    return spec;
}

std::string format_pad(const FormatSpec &spec, std::string_view sign, std::string_view prefix,
                       std::string_view body, char32_t default_align) {
    // The sign counts as one column, the other parts by code points.
    std::uint64_t n = (sign.empty() ? 0 : 1) + char_count(prefix) + char_count(body);
    std::string head = std::string(sign) + std::string(prefix);
    if (n >= spec.width)
        return head + std::string(body);
    // Cannot wrap, since n >= width has already returned.
    std::uint64_t d = spec.width - n;
    switch (spec.align.value_or(default_align)) {
    case U'<':
        return head + std::string(body) + repeat_fill(spec.fill, d);
    case U'=':
        // The fill goes between the prefix and the digits: 255 under "#06x" has n = 4 and d = 2,
        // giving 0x00ff.
        return head + repeat_fill(spec.fill, d) + std::string(body);
    case U'^':
        // An odd remainder puts the extra fill on the right: d = 3 gives one before and two after.
        return repeat_fill(spec.fill, d / 2) + head + std::string(body) + repeat_fill(spec.fill, d - d / 2);
    default:
        return repeat_fill(spec.fill, d) + head + std::string(body);
    }
}

std::string format_group_digits(std::string_view text) {
    bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    // Only the leading run of digits is grouped and the rest is copied as it is: "-1234567.5"
    // becomes "-1,234,567.5". A text such as "inf" has an empty run and comes back unchanged.
    std::size_t run = 0;
    while (run < text.size() && text[run] >= '0' && text[run] <= '9')
        ++run;
    std::string out = negative ? "-" : "";
    out += group_run(text.substr(0, run), 3, U',');
    out += text.substr(run);
    return out;
}

// ---- Integers ----

std::optional<PyResultOf<std::string>> format_int(bool negative, const mpz_class &magnitude,
                                                  std::string_view spec_text) {
    // The result has two layers. An empty optional means the spec is not an integer one and the
    // caller should try floats; a failure inside the optional is final and must not fall back.
    auto parsed = parse_format_spec(spec_text);
    if (!parsed)
        return std::nullopt;
    const FormatSpec &spec = *parsed;
    const std::string &type = spec.type_text;
    int base = 10;
    if (type.empty() || type == "d" || type == "n") {
        base = 10;
    } else if (type == "b") {
        base = 2;
    } else if (type == "o") {
        base = 8;
    } else if (type == "x" || type == "X") {
        base = 16;
    } else if (type == "c") {
        // Base 0 marks the character format, which is handled separately below.
        base = 0;
    } else {
        return std::nullopt;
    }

    if (base == 0) {
        // The bounds are those of Unicode scalar values: up to U+10FFFF, leaving out the
        // surrogates U+D800 to U+DFFF.
        bool in_range = !negative && magnitude <= 1114111 && !(magnitude >= 55296 && magnitude <= 57343);
        if (!in_range)
            return fail(PyError::value("%c arg not in range(0x110000)"));
        std::string ch;
        append_utf8(ch, static_cast<char32_t>(magnitude.get_ui()));
        // A character is aligned to the left by default, while numbers are aligned to the right.
        return format_pad(spec, "", "", ch, U'<');
    }
    // Comes after the type check, so ".2f" has already left for the float path and ".2d" ends up
    // here.
    if (spec.has_precision)
        return fail(PyError::value("Precision not allowed in integer format specifier"));
    if (spec.grouping == U',' && base != 10) {
        return fail(PyError::value(fmt::format("Cannot specify ',' with '{}'.", type)));
    }
    // The size estimate is cheap, so a number far over the limit is refused without converting it
    // to decimal. The other bases have no such limit.
    if (base == 10 && mpz_sizeinbase(magnitude.get_mpz_t(), 10) > kMaxIntStrDigits) {
        // sizeinbase may overshoot by one; only the borderline case needs the exact count.
        bool too_long = mpz_sizeinbase(magnitude.get_mpz_t(), 10) > kMaxIntStrDigits + 1 ||
                        magnitude.get_str(10).size() > kMaxIntStrDigits;
        if (too_long) {
            return fail(
                PyError::value(fmt::format("Exceeds the limit ({} digits) for integer string conversion; use "
                                           "sys.set_int_max_str_digits() to increase the limit",
                                           kMaxIntStrDigits)));
        }
    }
    std::string digits = magnitude.get_str(base);
    if (type == "X")
        std::transform(digits.begin(), digits.end(), digits.begin(),
                       [](char c) { return (c >= 'a' && c <= 'f') ? static_cast<char>(c - 'a' + 'A') : c; });
    // Groups have three digits in decimal and four in the other bases, so deadbeef under "_x"
    // becomes dead_beef.
    if (spec.grouping)
        digits = group_run(digits, base == 10 ? 3 : 4, *spec.grouping);

    std::string sign = negative ? "-" : spec.sign == U'+' ? "+" : spec.sign == U' ' ? " " : "";
    std::string prefix;
    if (spec.alternate && base != 10)
        prefix = base == 2 ? "0b" : base == 8 ? "0o" : type == "X" ? "0X" : "0x";
    return format_pad(spec, sign, prefix, digits, U'>');
}

// ---- Floats ----

std::string format_fixed(double x, std::uint64_t precision, bool group) {
    if (std::isnan(x))
        return "nan";
    if (std::isinf(x))
        return x < 0 ? "-inf" : "inf";
    // Clamping before the cast keeps a huge 64-bit precision from being cut to some unrelated int.
    int p = static_cast<int>(std::min(precision, kMaxFormatDigits));
    // The largest double has 309 digits before the point; with a sign, the point and p decimals
    // that still fits in p + 330, so to_chars does not run out of room.
    std::string buf(static_cast<std::size_t>(p) + 330, '\0');
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, p);
    buf.resize(static_cast<std::size_t>(res.ptr - buf.data()));
    return group ? format_group_digits(buf) : buf;
}

namespace {

std::string format_scientific(double x, std::uint64_t precision) {
    if (!std::isfinite(x))
        return format_sig(x, 6);
    int p = static_cast<int>(std::min(precision, kMaxFormatDigits));
    // Besides the p decimals there are a sign, one leading digit, the point and an exponent such
    // as e-308, all well within 32 bytes.
    std::string buf(static_cast<std::size_t>(p) + 32, '\0');
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::scientific, p);
    buf.resize(static_cast<std::size_t>(res.ptr - buf.data()));
    return buf;
}

std::string sig_text(double x, std::optional<std::uint64_t> precision, unsigned fallback, bool group) {
    // Here the precision counts significant digits. The limit is one above kMaxFormatDigits,
    // leaving room for a digit before the point, and is applied before narrowing to unsigned.
    std::uint64_t sig = precision.value_or(fallback);
    std::string text =
        format_sig(x, static_cast<unsigned>(std::min<std::uint64_t>(sig, kMaxFormatDigits + 1)));
    return group ? format_group_digits(text) : text;
}

bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The loose reading of a float spec: [+][,][precision part][type text].
std::string format_float_text(double x, std::string_view spec) {
    bool plus = !spec.empty() && spec.front() == '+';
    if (plus)
        spec.remove_prefix(1);
    bool comma = !spec.empty() && spec.front() == ',';
    if (comma)
        spec.remove_prefix(1);
    std::size_t type_at = 0;
    // The type text runs from the first letter or '%' to the end and may be longer than one
    // character. What precedes it is the precision part, which is ignored unless it is a point
    // with digits.
    while (type_at < spec.size() && spec[type_at] != '%' && !is_ascii_letter(spec[type_at]))
        ++type_at;
    std::string_view precision_part = spec.substr(0, type_at);
    std::string_view type = spec.substr(type_at);

    std::optional<std::uint64_t> precision;
    if (precision_part.size() >= 2 && precision_part.front() == '.') {
        std::string_view digits = precision_part.substr(1);
        // ".+2f" is refused by the strict parser but read here as precision 2.
        if (!digits.empty() && digits.front() == '+')
            digits.remove_prefix(1);
        bool all_digits = !digits.empty() && std::all_of(digits.begin(), digits.end(),
                                                         [](char c) { return c >= '0' && c <= '9'; });
        if (all_digits) {
            // Anything beyond the formatter's limit is clamped to it; saturate rather than overflow.
            std::uint64_t p = 0;
            for (char c : digits)
                p = std::min<std::uint64_t>(p * 10 + static_cast<unsigned>(c - '0'), kMaxFormatDigits + 1);
            precision = p;
        }
    }

    std::string out;
    if (type.empty()) {
        out = sig_text(x, precision, 12, comma);
    } else if (type == "g" || type == "G") {
        out = sig_text(x, precision, 6, comma);
    } else if (type == "f" || type == "F") {
        out = format_fixed(x, precision.value_or(6), comma);
    } else if (type == "%") {
        // Scaling comes before rounding, so the precision applies to the percentage: 0.1234 under
        // ".1%" gives 12.3%.
        out = format_fixed(x * 100.0, precision.value_or(6), comma) + "%";
    } else if (type == "e" || type == "E") {
        out = format_scientific(x, precision.value_or(6));
    } else {
        // An unknown type drops the precision and the grouping; only the plus sign below still
        // applies.
        out = fmt_float_repr(x);
    }
    // Negative zero already carries its minus and gets no plus.
    if (plus && (out.empty() || out.front() != '-'))
        out.insert(out.begin(), '+');
    return out;
}

} // namespace

std::string format_float(double x, std::string_view spec_text) {
    if (spec_text.empty())
        return fmt_float_repr(x);
    auto parsed = parse_format_spec(spec_text);
    if (!parsed)
        return format_float_text(x, spec_text);
    const FormatSpec &spec = *parsed;
    // Rebuilt from the parsed fields so that flags floats ignore ("#", "z", "-", "_") cannot swallow
    // the precision.
    std::string inner;
    // The pieces must be added in the order format_float_text reads them: plus, comma, precision,
    // type. "*^+12,.1f" is reduced to "+,.1f", and "_.2f" to ".2f".
    if (spec.sign == U'+')
        inner += '+';
    if (spec.grouping == U',')
        inner += ',';
    if (spec.has_precision)
        inner += fmt::format(".{}", spec.precision);
    inner += spec.type_text;
    std::string text = format_float_text(x, inner);
    // Nothing is left to pad. A space sign has to go on, because the loose reader does not know
    // it.
    if (spec.width == 0 && !spec.align && spec.sign != U' ')
        return text;

    std::string sign;
    std::string_view body = text;
    // The sign is split off so that '=' alignment can place the fill after it: -3.14159 under
    // "08.2f" becomes "-3.14", then -0003.14.
    if (!body.empty() && (body.front() == '-' || body.front() == '+')) {
        sign = std::string(1, body.front());
        body.remove_prefix(1);
    } else if (spec.sign == U' ') {
        sign = " ";
    }
    return format_pad(spec, sign, "", body, U'>');
}

// ---- Values ----

namespace {

PyResultOf<std::string> format_integer_value(bool negative, const mpz_class &magnitude, double as_double,
                                             std::string_view spec) {
    // Only a declined spec, such as ".2f", goes on to the double; an error from format_int is
    // returned as it is.
    if (auto text = format_int(negative, magnitude, spec))
        return std::move(*text);
    return format_float(as_double, spec);
}

// ".Nf" or "+.Nf": the digit count, for the exact path of Fractions.
std::optional<std::uint64_t> exact_fixed_digits(std::string_view spec) {
    if (!spec.empty() && spec.front() == '+')
        spec.remove_prefix(1);
    // Three characters are the minimum, as in ".0f", so the digit part is never empty.
    if (spec.size() < 3 || spec.front() != '.' || spec.back() != 'f')
        return std::nullopt;
    std::string_view digits = spec.substr(1, spec.size() - 2);
    std::uint64_t p = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        p = p * 10 + static_cast<unsigned>(c - '0');
        if (p > kMaxFormatDigits)
            return std::nullopt; // longer ones take the float path
    }
    return p;
}

std::string format_fraction_fixed(const mpq_class &q, std::uint64_t p, bool plus) {
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(p));
    // The value is scaled by 10^p and rounded once in exact arithmetic. 1/8 with p = 2 gives 12.5,
    // and the tie goes to the even 12, printed as 0.12.
    mpz_class m = rational_round_half_even(q * scale);
    std::string digits = mpz_class(abs(m)).get_str(10);
    // Zeros on the left guarantee a digit before the point: 1/3 with p = 2 gives "33", then "033",
    // then 0.33.
    if (digits.size() < p + 1)
        digits.insert(0, p + 1 - digits.size(), '0');
    if (p > 0)
        digits.insert(digits.size() - p, ".");
    // A negative value that rounds to zero keeps its sign: -1/1000 with p = 2 prints -0.00.
    bool negative = m < 0 || (m == 0 && q < 0);
    if (negative)
        return "-" + digits;
    return plus ? "+" + digits : digits;
}

PyError format_refused(std::string_view spec) {
    return PyError::unsupported(fmt::format("format spec {} for this value", spec));
}

} // namespace

PyResultOf<std::string> py_format(const Value &v, std::string_view spec) {
    switch (v.kind()) {
    case ValueKind::Bool:
        if (spec.empty())
            return std::string(v.as_bool() ? "True" : "False");
        // Under a spec a bool is formatted as the integer 1 or 0, so "d" gives 1 for true.
        return format_integer_value(false, mpz_class(v.as_bool() ? 1 : 0), v.as_bool() ? 1.0 : 0.0, spec);
    case ValueKind::Int: {
        mpz_class n = value_int_to_mpz(v);
        return format_integer_value(n < 0, abs(n), static_cast<double>(v.as_int()), spec);
    }
    case ValueKind::BigInt: {
        const mpz_class &n = v.bigint().v;
        if (spec.empty() || spec == "d")
            return fmt_bigint(n);
        if (spec == "," || spec == ",d") {
            auto text = fmt_bigint(n);
            if (!text)
                return fail(text.error());
            return format_group_digits(*text);
        }
        // The integer formats are tried before the conversion to double, so a number beyond the
        // double range can still be printed in hex, for example.
        if (auto text = format_int(n < 0, abs(n), spec))
            return std::move(*text);
        auto d = value_to_f64(v); // fails with Overflow beyond the double range
        if (!d)
            return fail(d.error());
        return format_float(*d, spec);
    }
    case ValueKind::Float:
        return format_float(v.as_float(), spec);
    case ValueKind::Complex: {
        if (spec.empty())
            return value_repr(v);
        // The spec is applied to both parts separately, so a width pads each part rather than the
        // joined text.
        std::string re = format_float(v.re(), spec);
        std::string im = format_float(v.im(), spec);
        // A "+" sign option already puts the plus there; a second one would make "1.0++2.0j".
        if (im.empty() || (im.front() != '-' && im.front() != '+'))
            im.insert(im.begin(), '+');
        return re + im + "j";
    }
    case ValueKind::Fraction: {
        const mpq_class &q = v.fraction().v;
        if (spec.empty())
            return value_str(v);
        // Only a bare ".Nf" with an optional plus is exact: 1/3 under ".30f" prints thirty threes.
        // Other specs first round the fraction to the nearest double.
        if (auto p = exact_fixed_digits(spec))
            return format_fraction_fixed(q, *p, spec.front() == '+');
        return format_float(mpq_to_f64_nearest(q), spec);
    }
    case ValueKind::Str:
        if (spec.empty())
            return std::string(v.str());
        // A string under a non-empty spec is refused rather than returned with the spec ignored.
        return fail(format_refused(spec));
    case ValueKind::Expr:
    case ValueKind::Poly:
        if (spec.empty())
            return sym_value_text(v);
        return fail(format_refused(spec));
    default:
        if (spec.empty())
            return value_str(v);
        return fail(format_refused(spec));
    }
}

} // namespace quvo
