// Unit texts: tokens, the base-unit table, prefixes, powers, products and quotients.
#include <quvo/units.hpp>

#include "expr_math.hpp"

#include <quvo/unicode.hpp>

#include <fmt/format.h>

#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace quvo {

namespace {

// The limit counts code points after mapping and trimming, so "²" counts as two ("^2") and "**" as
// one. It also bounds how deep nested parentheses can recurse.
constexpr std::size_t kMaxUnitChars = 60;
constexpr char32_t kDegreeSign = 0x00B0;
// This sign and kMu below look alike but are different code points. Both count as word characters
// and both stand for the prefix 1e-6.
constexpr char32_t kMicroSign = 0x00B5;
constexpr char32_t kOmega = 0x03A9;
constexpr char32_t kMu = 0x03BC;

// ---- Exact rational exponents ----

using Wide = __int128;

// Euclid's algorithm on the magnitudes, so the result is not negative. It is zero only when both
// arguments are, which make_rational rules out before dividing by it.
Wide wide_gcd(Wide a, Wide b) {
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    while (b != 0) {
        Wide t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// n/d reduced with the sign on the numerator; empty when it does not fit 64 bits.
std::optional<Rational> make_rational(Wide n, Wide d) {
    if (d == 0) return std::nullopt;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // Zero gets the single form 0/1, whatever the denominator was.
    if (n == 0) return Rational{0, 1};
    Wide g = wide_gcd(n, d);
    n /= g;
    d /= g;
    // The range is tested after reducing, so a large intermediate value that cancels down still
    // passes.
    constexpr Wide lo = std::numeric_limits<std::int64_t>::min();
    constexpr Wide hi = std::numeric_limits<std::int64_t>::max();
    if (n < lo || n > hi || d > hi) return std::nullopt;
    return Rational{static_cast<std::int64_t>(n), static_cast<std::int64_t>(d)};
}

// Adds the exponents for a product (sign 1) or subtracts them for a quotient (sign -1). Exponents
// 1/2 and 1/3 give (1*3 + 1*2)/(2*3) = 5/6. Two products of 64-bit values and their sum fit in
// Wide, so overflow can only show up in make_rational, and then the whole result is empty.
std::optional<Dimension> combine_dimensions(const Dimension& a, const Dimension& b, int sign) {
    Dimension out;
    for (std::size_t i = 0; i < Dimension::kCount; ++i) {
        const Rational& x = a.exps[i];
        const Rational& y = b.exps[i];
        auto r = make_rational(Wide(x.num) * y.den + sign * Wide(y.num) * x.den, Wide(x.den) * y.den);
        if (!r) return std::nullopt;
        out.exps[i] = *r;
    }
    return out;
}

Dimension dimension_of(const std::array<int, Dimension::kCount>& exps) {
    Dimension d;
    for (std::size_t i = 0; i < Dimension::kCount; ++i) d.exps[i] = Rational{exps[i], 1};
    return d;
}

// ---- Text helpers ----

std::u32string decode(std::string_view text) {
    std::u32string out;
    // The loop has no step of its own: it relies on decode_at moving pos past the code point it
    // reads.
    std::size_t pos = 0;
    while (pos < text.size()) out.push_back(unicode::decode_at(text, pos));
    return out;
}

std::string encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) unicode::append_utf8(out, c);
    return out;
}

// Returns a view into the caller's text, which must outlive the result.
std::u32string_view trim_space(std::u32string_view s) {
    while (!s.empty() && unicode::is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && unicode::is_space(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view trim_ascii_space(std::string_view s) {
    // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// Trims Unicode white space when the text is valid UTF-8 (anything else cannot be a number anyway).
std::string trim_text(std::string_view text) {
    if (!unicode::is_valid_utf8(text)) return std::string(trim_ascii_space(text));
    // The decoded text is a temporary that lives until the end of this statement, so the trimmed
    // view into it is still valid while encode copies it out.
    return encode(trim_space(decode(text)));
}

bool is_ascii_digit(char32_t c) { return c >= '0' && c <= '9'; }
bool is_ascii_letter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Digits are left out on purpose of the grammar: "m2" is the word "m" followed by a character that
// starts no token, so tokenize refuses it.
bool is_word_char(char32_t c) {
    return is_ascii_letter(c) || c == kDegreeSign || c == kMicroSign || c == kOmega || c == kMu;
}

bool all_digits(std::string_view s) {
    // An empty text is not a number, which refuses a fraction with a side missing, such as "/3",
    // and a lone ".".
    if (s.empty()) return false;
    for (char c : s)
        if (!is_ascii_digit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Digits without sign as a magnitude up to 2^63; empty on overflow or a non-digit.
std::optional<Wide> read_magnitude(std::string_view digits) {
    if (!all_digits(digits)) return std::nullopt;
    // One more than the largest signed 64-bit value, so that -2^63 can be read. Callers must
    // refuse the positive 2^63 themselves.
    constexpr Wide limit = Wide(1) << 63;
    Wide v = 0;
    for (char c : digits) {
        v = v * 10 + (c - '0');
        // Testing after every digit keeps v small enough for Wide however long the digit string
        // is.
        if (v > limit) return std::nullopt;
    }
    return v;
}

// An optional sign and digits that fit a signed 64-bit integer.
std::optional<Wide> read_signed_int(std::string_view s) {
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    auto mag = read_magnitude(s);
    if (!mag) return std::nullopt;
    Wide v = negative ? -*mag : *mag;
    // "-9223372036854775808" passes here, while the same digits without the minus are refused.
    if (v > std::numeric_limits<std::int64_t>::max()) return std::nullopt;
    return v;
}

// ---- Tokens ----

enum class TokenKind : std::uint8_t { LParen, RParen, Star, Slash, One, Word, Power };

// The text is filled for Word and Power tokens and left empty for the other kinds.
struct UnitToken {
    TokenKind kind;
    std::u32string text;  // the word, or the power's text from its "^"
};

// Length of the power token starting at s[i] == '^', or 0 when the text after it is no power.
std::size_t power_token_length(std::u32string_view s, std::size_t i) {
    std::size_t j = i + 1;
    // Reading past the end gives 0, which matches none of the characters tested below, so the scan
    // needs no bounds checks of its own.
    auto at = [&](std::size_t k) -> char32_t { return k < s.size() ? s[k] : 0; };
    auto skip_space = [&] {
        while (j < s.size() && unicode::is_space(s[j])) ++j;
    };
    auto digits = [&] {
        std::size_t start = j;
        while (is_ascii_digit(at(j))) ++j;
        return j > start;
    };
    // The parenthesized form takes an integer or a fraction, with spaces around the numbers, as in
    // "^( -1 / 2 )". A minus may stand before the numerator only, directly against its digits, and
    // a decimal point is refused.
    if (at(j) == '(') {
        ++j;
        skip_space();
        if (at(j) == '-') ++j;
        if (!digits()) return 0;
        skip_space();
        if (at(j) == '/') {
            ++j;
            skip_space();
            if (!digits()) return 0;
            skip_space();
        }
        if (at(j) != ')') return 0;
        // j is on the closing parenthesis, so one is added to take it into the token.
        return j + 1 - i;
    }
    // The bare form stops before a slash, so "m^2/s" is a square divided by seconds; a fractional
    // power needs parentheses. No space may follow the "^".
    if (at(j) == '-') ++j;
    if (!digits()) return 0;
    // The dot joins the power only when a digit follows. "^0.5" has length 4, but "^2." ends after
    // the 2 and leaves a dot that tokenize refuses.
    if (at(j) == '.' && is_ascii_digit(at(j + 1))) {
        ++j;
        digits();
    }
    return j - i;
}

// Splits the text into tokens, or gives nothing when some character starts none. White space
// separates tokens without meaning a product: "m s" becomes two words, which parse_unit_text later
// refuses as left-over input.
std::optional<std::vector<UnitToken>> tokenize(std::u32string_view s) {
    std::vector<UnitToken> tokens;
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t c = s[i];
        if (unicode::is_space(c)) {
            ++i;
            continue;
        }
        // The continue statements in these cases go on with the while loop, so only the default
        // case reaches the tests below.
        switch (c) {
        case '(': tokens.push_back({TokenKind::LParen, {}}); ++i; continue;
        case ')': tokens.push_back({TokenKind::RParen, {}}); ++i; continue;
        case '*': tokens.push_back({TokenKind::Star, {}}); ++i; continue;
        case '/': tokens.push_back({TokenKind::Slash, {}}); ++i; continue;
        // Percent is an entry of the base-unit table, so it travels as a word.
        case '%': tokens.push_back({TokenKind::Word, U"%"}); ++i; continue;
        default: break;
        }
        // The digit 1 is the only number that can be a factor, as in "1/s".
        if (c == '1') {
            char32_t next = i + 1 < s.size() ? s[i + 1] : 0;
            // A 1 that runs into a letter, digit, dot or underscore is the start of something
            // else, so "10", "1.5" and "1m" are refused here.
            bool glued = is_ascii_letter(next) || is_ascii_digit(next) || next == '.' || next == '_' ||
                         (next >= 0x80 && (unicode::is_alphabetic(next) || unicode::is_numeric(next)));
            if (glued) return std::nullopt;
            tokens.push_back({TokenKind::One, {}});
            ++i;
            continue;
        }
        if (c == '^') {
            std::size_t n = power_token_length(s, i);
            if (n == 0) return std::nullopt;
            // The power travels as one token with its own parentheses inside, so the parser cannot
            // take them for a grouping.
            tokens.push_back({TokenKind::Power, std::u32string(s.substr(i, n))});
            i += n;
            continue;
        }
        // The longest run of word characters is one word: "kWh" is a single token, and a product
        // of units needs an explicit "*".
        if (is_word_char(c)) {
            std::size_t start = i;
            while (i < s.size() && is_word_char(s[i])) ++i;
            tokens.push_back({TokenKind::Word, std::u32string(s.substr(start, i - start))});
            continue;
        }
        return std::nullopt;
    }
    return tokens;
}

// ---- Words ----

struct BaseEntry {
    // UTF-8, unlike the words of SpecialEntry, because base_unit is asked with UTF-8 text.
    std::string_view word;
    std::array<int, Dimension::kCount> exps;  // kg m s A K mol cd rad
    // The factor from this unit to the base units above: 0.001 for "g", since mass is counted in
    // kg.
    double scale;
    // Whether word_unit may put a prefix letter before this word. It is false for "min", so "kmin"
    // is unknown.
    bool prefixes;
};

// clang-format off
constexpr BaseEntry kBaseUnits[] = {
    {"%",     {0, 0, 0, 0, 0, 0, 0, 0},   0.01, false},
    {"A",     {0, 0, 0, 1, 0, 0, 0, 0},   1, true},
    {"C",     {0, 0, 1, 1, 0, 0, 0, 0},   1, true},
    {"F",     {-1, -2, 4, 2, 0, 0, 0, 0}, 1, true},
    {"H",     {1, 2, -2, -2, 0, 0, 0, 0}, 1, true},
    {"J",     {1, 2, -2, 0, 0, 0, 0, 0},  1, true},
    {"K",     {0, 0, 0, 0, 1, 0, 0, 0},   1, true},
    {"L",     {0, 3, 0, 0, 0, 0, 0, 0},   0.001, true},
    {"N",     {1, 1, -2, 0, 0, 0, 0, 0},  1, true},
    {"S",     {-1, -2, 3, 2, 0, 0, 0, 0}, 1, true},
    {"T",     {1, 0, -2, -1, 0, 0, 0, 0}, 1, true},
    {"V",     {1, 2, -3, -1, 0, 0, 0, 0}, 1, true},
    {"W",     {1, 2, -3, 0, 0, 0, 0, 0},  1, true},
    {"g",     {1, 0, 0, 0, 0, 0, 0, 0},   0.001, true},
    {"h",     {0, 0, 1, 0, 0, 0, 0, 0},   3600, false},
    {"m",     {0, 1, 0, 0, 0, 0, 0, 0},   1, true},
    {"s",     {0, 0, 1, 0, 0, 0, 0, 0},   1, true},
    {"t",     {1, 0, 0, 0, 0, 0, 0, 0},   1000, false},
    {"Hz",    {0, 0, -1, 0, 0, 0, 0, 0},  1, true},
    {"Nm",    {1, 2, -2, 0, 0, 0, 0, 0},  1, false},
    {"Pa",    {1, -1, -2, 0, 0, 0, 0, 0}, 1, true},
    {"VA",    {1, 2, -3, 0, 0, 0, 0, 0},  1, true},
    {"Wb",    {1, 2, -2, -1, 0, 0, 0, 0}, 1, true},
    {"Wh",    {1, 2, -2, 0, 0, 0, 0, 0},  3600, true},
    {"cd",    {0, 0, 0, 0, 0, 0, 1, 0},   1, false},
    {"eV",    {1, 2, -2, 0, 0, 0, 0, 0},  1.602176634e-19, true},
    {"ft",    {0, 1, 0, 0, 0, 0, 0, 0},   0.3048, false},
    {"hp",    {1, 2, -3, 0, 0, 0, 0, 0},  745.6998715822702, false},
    {"hr",    {0, 0, 1, 0, 0, 0, 0, 0},   3600, false},
    {"kg",    {1, 0, 0, 0, 0, 0, 0, 0},   1, false},
    {"mi",    {0, 1, 0, 0, 0, 0, 0, 0},   1609.344, false},
    {"yd",    {0, 1, 0, 0, 0, 0, 0, 0},   0.9144, false},
    {"yr",    {0, 0, 1, 0, 0, 0, 0, 0},   31557600, false},
    {"\u03A9", {1, 2, -3, -2, 0, 0, 0, 0}, 1, true},
    {"mol",   {0, 0, 0, 0, 0, 1, 0, 0},   1, true},
    {"rad",   {0, 0, 0, 0, 0, 0, 0, 1},   1, true},
    {"min",   {0, 0, 1, 0, 0, 0, 0, 0},   60, false},
    {"day",   {0, 0, 1, 0, 0, 0, 0, 0},   86400, false},
    {"atm",   {1, -1, -2, 0, 0, 0, 0, 0}, 101325, false},
    {"bar",   {1, -1, -2, 0, 0, 0, 0, 0}, 100000, true},
    {"ohm",   {1, 2, -3, -2, 0, 0, 0, 0}, 1, true},
    {"mph",   {0, 1, -1, 0, 0, 0, 0, 0},  0.44704, false},
    {"nmi",   {0, 1, 0, 0, 0, 0, 0, 0},   1852, false},
    {"kn",    {0, 1, -1, 0, 0, 0, 0, 0},  0.5144444444444445, false},
    {"cal",   {1, 2, -2, 0, 0, 0, 0, 0},  4.184, true},
    {"Cal",   {1, 2, -2, 0, 0, 0, 0, 0},  4184, false},
    {"rpm",   {0, 0, -1, 0, 0, 0, 0, 1},  0.10471975511965977, false},
    {"var",   {1, 2, -3, 0, 0, 0, 0, 0},  1, true},
    {"VAr",   {1, 2, -3, 0, 0, 0, 0, 0},  1, true},
    {"mho",   {-1, -2, 3, 2, 0, 0, 0, 0}, 1, false},
    {"mmHg",  {1, -1, -2, 0, 0, 0, 0, 0}, 133.322387415, false},
};
// clang-format on

struct SpecialEntry {
    std::u32string_view word;
    std::array<int, Dimension::kCount> exps;
    double scale;
    // The shift in kelvin for Celsius, zero for the others. A unit with a nonzero offset can stand
    // only alone: powers, products and quotients refuse it.
    double offset;
};

// Degrees, revolutions and degrees Celsius: whole words only, never prefixed.
constexpr SpecialEntry kSpecialUnits[] = {
    {U"\u00B0", {0, 0, 0, 0, 0, 0, 0, 1}, 0.017453292519943295, 0},
    {U"deg", {0, 0, 0, 0, 0, 0, 0, 1}, 0.017453292519943295, 0},
    {U"rev", {0, 0, 0, 0, 0, 0, 0, 1}, 6.283185307179586, 0},
    {U"degC", {0, 0, 0, 0, 1, 0, 0, 0}, 1, 273.15},
    {U"\u00B0C", {0, 0, 0, 0, 1, 0, 0, 0}, 1, 273.15},
};

std::optional<ParsedUnit> special_unit(std::u32string_view w) {
    for (const SpecialEntry& e : kSpecialUnits)
        if (e.word == w) return ParsedUnit{dimension_of(e.exps), e.scale, e.offset};
    return std::nullopt;
}

// Case matters: "m" is 1e-3 and "M" is 1e6. An empty result means the character is no prefix.
std::optional<double> prefix_factor(char32_t c) {
    switch (c) {
    case 'G': return 1e9;
    case 'M': return 1e6;
    case 'k': return 1e3;
    case 'c': return 1e-2;
    case 'm': return 1e-3;
    case 'u':
    case kMicroSign:
    case kMu: return 1e-6;
    case 'n': return 1e-9;
    case 'p': return 1e-12;
    case 'f': return 1e-15;
    default: return std::nullopt;
    }
}

// ---- Grammar ----

struct UnitCursor {
    // A reference, not a copy: the token vector must outlive the cursor and stay unchanged while
    // pointers from peek are in use.
    const std::vector<UnitToken>& tokens;
    std::size_t pos = 0;
    std::string_view original;  // the text as the caller passed it, for messages

    // Null at the end of the tokens, so a caller must test the result before reading it.
    const UnitToken* peek() const { return pos < tokens.size() ? &tokens[pos] : nullptr; }
    std::string not_a_unit() const { return fmt::format("not a unit: {}", original); }
};

using UnitResult = std::expected<ParsedUnit, std::string>;

// Declared ahead because the two parsers call each other: a factor may be a parenthesized
// expression, and an expression is made of factors.
UnitResult parse_unit_expr(UnitCursor& cur);

// Tries the whole word in both tables before splitting off a prefix, so "min" is a minute of 60 s.
// "kWh" is in neither table and becomes "k" times "Wh": 1e3 * 3600 = 3.6e6.
UnitResult word_unit(const std::u32string& w) {
    std::string word = encode(w);
    if (auto base = base_unit(word)) return ParsedUnit{base->dim, base->scale, 0.0};
    if (auto special = special_unit(w)) return *special;
    if (w.size() > 1) {
        if (auto factor = prefix_factor(w.front())) {
            // The prefix is cut off as one code point, which also works for the micro sign with
            // its two UTF-8 bytes. The rest is looked up in the base table alone, so "mdeg" is
            // unknown.
            auto base = base_unit(encode(std::u32string_view(w).substr(1)));
            if (base && base->prefixes) return ParsedUnit{base->dim, *factor * base->scale, 0.0};
        }
    }
    return std::unexpected(fmt::format("unknown unit: {}", word));
}

UnitResult apply_power(UnitCursor& cur, ParsedUnit unit, std::u32string_view power) {
    // Drops the "^"; the loops below then peel off parentheses and outer spaces, turning "^(-1/2)"
    // into "-1/2".
    std::u32string_view body = power.substr(1);
    auto strip = [](char32_t c) { return c == '(' || c == ')' || unicode::is_space(c); };
    while (!body.empty() && strip(body.front())) body.remove_prefix(1);
    while (!body.empty() && strip(body.back())) body.remove_suffix(1);
    std::u32string compact;
    for (char32_t c : body)
        if (!unicode::is_space(c)) compact.push_back(c);
    auto r = parse_rational(encode(compact));
    // The token scan lets a zero denominator through, so "m^(1/0)" is refused here.
    if (!r) return std::unexpected(cur.not_a_unit());
    // This holds for any power, even 1: "degC^1" is an error.
    if (unit.offset != 0.0) return std::unexpected("an offset unit cannot be raised to a power");
    auto dim = scale_dimension(unit.dim, r->num, r->den);
    if (!dim) return std::unexpected(cur.not_a_unit());
    unit.dim = *dim;
    // The scale takes the same power as the dimension: "cm^2" has scale 0.01^2 = 1e-4.
    unit.scale = model_math::pow(unit.scale, static_cast<double>(r->num) / static_cast<double>(r->den));
    return unit;
}

// One factor with its optional power.
UnitResult unit_parser(UnitCursor& cur) {
    const UnitToken* tok = cur.peek();
    // Reached when the text ends where a factor is due, as in "m/".
    if (!tok) return std::unexpected(cur.not_a_unit());
    ++cur.pos;
    UnitResult factor;
    switch (tok->kind) {
    case TokenKind::One: factor = ParsedUnit{Dimension{}, 1.0, 0.0}; break;
    case TokenKind::LParen: {
        // The inner expression stops at the closing parenthesis because that is no operator. It is
        // left for this case to check and consume.
        factor = parse_unit_expr(cur);
        if (!factor) return factor;
        const UnitToken* close = cur.peek();
        if (!close || close->kind != TokenKind::RParen) return std::unexpected("unbalanced parenthesis");
        ++cur.pos;
        break;
    }
    case TokenKind::Word:
        factor = word_unit(tok->text);
        if (!factor) return factor;
        break;
    case TokenKind::RParen:
    case TokenKind::Star:
    case TokenKind::Slash:
    case TokenKind::Power: return std::unexpected(cur.not_a_unit());
    }
    const UnitToken* next = cur.peek();
    // The power binds to this factor alone: in "m/s^2" just the second is squared, in "(m/s)^2"
    // the whole group. One power is taken, so the second one in "m^2^3" stays behind and
    // parse_unit_text refuses the text.
    if (next && next->kind == TokenKind::Power) {
        ++cur.pos;
        return apply_power(cur, *factor, next->text);
    }
    return factor;
}

// Factors joined by "*" and "/", left to right.
UnitResult parse_unit_expr(UnitCursor& cur) {
    UnitResult acc = unit_parser(cur);
    if (!acc) return acc;
    while (const UnitToken* op = cur.peek()) {
        // Any other token is left unread for the caller: a closing parenthesis for unit_parser,
        // the rest for the left-over test in parse_unit_text.
        if (op->kind != TokenKind::Star && op->kind != TokenKind::Slash) break;
        ++cur.pos;
        UnitResult rhs = unit_parser(cur);
        if (!rhs) return rhs;
        // A lone "degC" never enters this loop and keeps its offset, while "degC*m" and "1/degC"
        // are refused.
        if (acc->offset != 0.0 || rhs->offset != 0.0)
            return std::unexpected("an offset unit cannot be combined with another unit");
        bool times = op->kind == TokenKind::Star;
        auto dim = combine_dimensions(acc->dim, rhs->dim, times ? 1 : -1);
        if (!dim) return std::unexpected(cur.not_a_unit());
        acc->dim = *dim;
        // Working from left to right, "m/s*kg" means (m/s)*kg. For "km/h" the scale is 1000/3600
        // and the exponents are 1 for m and 0 - 1 = -1 for s.
        acc->scale = times ? acc->scale * rhs->scale : acc->scale / rhs->scale;
        acc->offset = 0.0;
    }
    return acc;
}

}  // namespace

// Gives the plain spelling of one character as UTF-8, which may be longer than the original:
// "m·s²" becomes "m*s^2" over the whole text. Characters without a case here come back unchanged.
std::string unit_char_map(char32_t c) {
    switch (c) {
    case 0x00B2: return "^2";
    case 0x00B3: return "^3";
    case 0x00B7:
    case 0x22C5: return "*";
    case 0x2212: return "-";
    default: {
        std::string out;
        unicode::append_utf8(out, c);
        return out;
    }
    }
}

// An exact, case-sensitive match on whole words. Prefixes and the special units are left to
// word_unit.
std::optional<BaseUnit> base_unit(std::string_view word) {
    for (const BaseEntry& e : kBaseUnits)
        if (e.word == word) return BaseUnit{dimension_of(e.exps), e.scale, e.prefixes};
    return std::nullopt;
}

// Multiplies every exponent by p/q. Raising m^2 s^-2 to 1/2 gives 2/2 = 1 for m and -2/2 = -1 for
// s. The result is empty when q is zero or an exponent does not fit 64 bits.
std::optional<Dimension> scale_dimension(const Dimension& dim, std::int64_t p, std::int64_t q) {
    Dimension out;
    for (std::size_t i = 0; i < Dimension::kCount; ++i) {
        auto r = make_rational(Wide(dim.exps[i].num) * p, Wide(dim.exps[i].den) * q);
        if (!r) return std::nullopt;
        out.exps[i] = *r;
    }
    return out;
}

std::optional<Rational> parse_rational(std::string_view text) {
    std::string trimmed = trim_text(text);
    // A view into trimmed, which therefore has to stay in scope until the end.
    std::string_view t = trimmed;
    if (t.empty()) return std::nullopt;
    // The slash is looked for first, and both sides must be integers, so "1.5/2" is refused.
    if (auto slash = t.find('/'); slash != std::string_view::npos) {
        auto num = read_signed_int(trim_text(t.substr(0, slash)));
        auto den = read_signed_int(trim_text(t.substr(slash + 1)));
        if (!num || !den || *den == 0) return std::nullopt;
        // A negative denominator is allowed: make_rational moves the sign, so "1/-2" becomes -1/2.
        return make_rational(*num, *den);
    }
    if (auto dot = t.find('.'); dot != std::string_view::npos) {
        std::string_view whole = t.substr(0, dot);
        std::string_view frac = t.substr(dot + 1);
        while (!whole.empty() && (whole.front() == '+' || whole.front() == '-')) whole.remove_prefix(1);
        // The sign is taken from the full text because the whole part of "-0.5" is 0 and could not
        // carry it.
        bool negative = t.front() == '-';
        // Beyond 18 decimals the denominator 10^n no longer fits 64 bits.
        if (frac.size() > 18) return std::nullopt;
        // Joining the digits drops the point: "-1.25" reads 125, becomes -125/100 and reduces to
        // -5/4. Either side may be empty, so ".5" is 5/10 = 1/2.
        auto mag = read_magnitude(std::string(whole) + std::string(frac));
        if (!mag) return std::nullopt;
        Wide value = negative ? -*mag : *mag;
        if (value > std::numeric_limits<std::int64_t>::max()) return std::nullopt;
        Wide den = 1;
        for (std::size_t i = 0; i < frac.size(); ++i) den *= 10;
        return make_rational(value, den);
    }
    auto v = read_signed_int(t);
    if (!v) return std::nullopt;
    return make_rational(*v, 1);
}

namespace {

std::expected<ParsedUnit, std::string> parse_unit_text(std::string_view text) {
    auto not_a_unit = [&] { return std::unexpected(fmt::format("not a unit: {}", text)); };
    if (!unicode::is_valid_utf8(text)) return not_a_unit();

    std::u32string mapped;
    // Mapping comes before the length test and the tokens, so the grammar below has to know just
    // one spelling of powers, products and minus.
    for (char32_t c : decode(text)) {
        std::string m = unit_char_map(c);
        mapped += decode(m);
    }
    std::u32string normal;
    for (std::size_t i = 0; i < mapped.size(); ++i) {
        // "m**2" becomes "m^2". This must happen before tokenize, which would otherwise see two
        // products.
        if (mapped[i] == '*' && i + 1 < mapped.size() && mapped[i + 1] == '*') {
            normal.push_back('^');
            ++i;
        } else {
            normal.push_back(mapped[i]);
        }
    }
    std::u32string_view s = trim_space(normal);
    if (s.empty() || s.size() > kMaxUnitChars) return std::unexpected("empty or oversized unit");

    auto tokens = tokenize(s);
    if (!tokens) return not_a_unit();
    // The cursor gets the caller's text rather than the mapped one, so messages quote what was
    // passed in.
    UnitCursor cur{*tokens, 0, text};
    UnitResult unit = parse_unit_expr(cur);
    if (!unit) return unit;
    // A valid expression may end early, as in "m s" or "m)"; the tokens left over make the whole
    // text invalid.
    if (cur.pos != tokens->size()) return not_a_unit();
    return unit;
}

}  // namespace

// The result depends on the text alone, which is what makes it sound to keep. Refusals are kept as
// well as units, and callers get copies, so emptying the cache does not disturb results already
// returned.
std::expected<ParsedUnit, std::string> parse_unit(std::string_view text) {
    // The question reader asks of the same few words many times over for every question: a small cache
    // per thread, emptied when full, so a long run of distinct texts cannot grow it.
    static constexpr std::size_t kMaxCached = 4096;
    thread_local std::unordered_map<std::string, std::expected<ParsedUnit, std::string>> cache;
    // Longer texts skip the cache, which bounds the size of a key; the answer is the same either
    // way. This limit counts bytes, unlike kMaxUnitChars.
    if (text.size() > 64) return parse_unit_text(text);
    std::string key(text);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (cache.size() >= kMaxCached) cache.clear();
    // Parsing reads text, not key, so moving the key in the same call is harmless.
    return cache.emplace(std::move(key), parse_unit_text(text)).first->second;
}

}  // namespace quvo
