// Case mapping and character properties with Python's str semantics, on ICU.
#include <quvo/unicode.hpp>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <unicode/casemap.h>
#include <unicode/stringoptions.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace quvo::unicode {

// ---------------------------------------------------------------------------------------------
// UTF-8

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Sequence {
    std::size_t length;  // bytes of the sequence, or of the maximal invalid subpart
    bool valid;
};

// The well-formed byte sequences of UTF-8: the lead byte fixes the length and the range of the
// second byte (which rules out overlong forms, surrogates and code points above U+10FFFF).
Sequence sequence_at(std::string_view text, std::size_t pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    if (lead < 0x80) return {1, true};
    std::size_t need = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        return {1, false};
    }
    for (std::size_t i = 1; i <= need; ++i) {
        if (pos + i >= text.size()) return {i, false};
        unsigned char b = byte(pos + i);
        if (b < lo || b > hi) return {i, false};
        lo = 0x80;
        hi = 0xBF;
    }
    return {need + 1, true};
}

}  // namespace

// Ill-formed bytes decode to U+FFFD, one per maximal invalid subpart, so a caller that trusted
// the text too far still makes progress and stays in bounds.
char32_t decode_at(std::string_view text, std::size_t& pos) {
    if (pos >= text.size()) {
        pos = text.size();
        return kReplacement;
    }
    Sequence seq = sequence_at(text, pos);
    std::size_t start = pos;
    pos += seq.length;
    if (!seq.valid) return kReplacement;
    auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(text[start + i])); };
    switch (seq.length) {
        case 1: return byte(0);
        case 2: return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
        case 3: return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        default:
            return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) |
                   (byte(3) & 0x3F);
    }
}

// Surrogates and values above U+10FFFF have no UTF-8 form; they are written as U+FFFD so the
// output is always well-formed.
void append_utf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::size_t code_point_count(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

std::size_t byte_offset(std::string_view text, std::size_t code_point_index) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < code_point_index && pos < text.size(); ++i) {
        ++pos;
        while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
    }
    return pos;
}

bool is_valid_utf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        Sequence seq = sequence_at(text, pos);
        if (!seq.valid) return false;
        pos += seq.length;
    }
    return true;
}

std::string replace_invalid_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        Sequence seq = sequence_at(text, pos);
        if (seq.valid) {
            out.append(text.substr(pos, seq.length));
        } else {
            append_utf8(out, kReplacement);
        }
        pos += seq.length;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Properties

namespace {

int8_t category(char32_t c) { return u_charType(static_cast<UChar32>(c)); }

bool has(char32_t c, UProperty property) { return u_hasBinaryProperty(static_cast<UChar32>(c), property); }

}  // namespace

bool is_alphabetic(char32_t c) {
    switch (category(c)) {
        case U_UPPERCASE_LETTER:
        case U_LOWERCASE_LETTER:
        case U_TITLECASE_LETTER:
        case U_MODIFIER_LETTER:
        case U_OTHER_LETTER: return true;
        default: return false;
    }
}

bool is_decimal(char32_t c) { return category(c) == U_DECIMAL_DIGIT_NUMBER; }

bool is_digit(char32_t c) {
    int type = u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE);
    return type == U_NT_DECIMAL || type == U_NT_DIGIT;
}

bool is_numeric(char32_t c) {
    return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool is_alnum(char32_t c) { return is_alphabetic(c) || is_decimal(c) || is_digit(c) || is_numeric(c); }

// Python counts a code point as white space when its bidirectional class is WS, B or S, or its
// category is Zs; that includes the separators U+001C..U+001F and U+0085.
bool is_space(char32_t c) {
    switch (u_charDirection(static_cast<UChar32>(c))) {
        case U_WHITE_SPACE_NEUTRAL:
        case U_BLOCK_SEPARATOR:
        case U_SEGMENT_SEPARATOR: return true;
        default: return category(c) == U_SPACE_SEPARATOR;
    }
}

bool is_upper(char32_t c) { return has(c, UCHAR_UPPERCASE); }
bool is_lower(char32_t c) { return has(c, UCHAR_LOWERCASE); }
bool is_cased(char32_t c) { return has(c, UCHAR_CASED); }
bool is_titlecase(char32_t c) { return category(c) == U_TITLECASE_LETTER; }
bool is_alphabetic_property(char32_t c) { return has(c, UCHAR_ALPHABETIC); }
bool is_white_space(char32_t c) { return has(c, UCHAR_WHITE_SPACE); }

// Everything but the control, format, surrogate, private-use, unassigned and separator
// categories; the plain space is the one separator Python prints.
bool is_printable(char32_t c) {
    if (c == U' ') return true;
    switch (category(c)) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_SURROGATE:
        case U_PRIVATE_USE_CHAR:
        case U_UNASSIGNED:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
        case U_SPACE_SEPARATOR: return false;
        default: return true;
    }
}

bool is_identifier_start(char32_t c) { return c == U'_' || has(c, UCHAR_XID_START); }
bool is_identifier_continue(char32_t c) { return has(c, UCHAR_XID_CONTINUE); }

std::string general_category(char32_t c) {
    const char* name = u_getPropertyValueName(UCHAR_GENERAL_CATEGORY, category(c), U_SHORT_PROPERTY_NAME);
    return name != nullptr ? name : "Cn";
}

// ---------------------------------------------------------------------------------------------
// Case mapping
//
// Python maps each code point on its own through the full (special-casing) mappings; the one
// context it looks at is the final sigma. We do the same: ICU maps one code point at a time, in
// the root locale so no language's rules apply.

namespace {

enum class CaseOp { Upper, Lower, Title, Fold };

void append_utf16(std::string& out, const char16_t* s, int32_t n) {
    for (int32_t i = 0; i < n;) {
        UChar32 c = 0;
        U16_NEXT(s, i, n, c);
        append_utf8(out, static_cast<char32_t>(c));
    }
}

void append_mapped(std::string& out, char32_t c, CaseOp op) {
    if (c < 0x80) {
        bool to_upper = op == CaseOp::Upper || op == CaseOp::Title;
        if (to_upper && c >= U'a' && c <= U'z') c -= 0x20;
        if (!to_upper && c >= U'A' && c <= U'Z') c += 0x20;
        out += static_cast<char>(c);
        return;
    }
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        append_utf8(out, c);
        return;
    }
    char16_t src[2];
    int32_t n = 0;
    U16_APPEND_UNSAFE(src, n, static_cast<UChar32>(c));
    char16_t dst[16];
    UErrorCode err = U_ZERO_ERROR;
    int32_t len = 0;
    switch (op) {
        case CaseOp::Upper: len = icu::CaseMap::toUpper("", 0, src, n, dst, 16, nullptr, err); break;
        case CaseOp::Lower: len = icu::CaseMap::toLower("", 0, src, n, dst, 16, nullptr, err); break;
        case CaseOp::Fold: len = icu::CaseMap::fold(U_FOLD_CASE_DEFAULT, src, n, dst, 16, nullptr, err); break;
        case CaseOp::Title:
            // The whole one-code-point string is the word, so no break iterator is needed.
            len = icu::CaseMap::toTitle("", U_TITLECASE_WHOLE_STRING | U_TITLECASE_NO_BREAK_ADJUSTMENT, nullptr,
                                        src, n, dst, 16, nullptr, err);
            break;
    }
    if (U_FAILURE(err)) {
        append_utf8(out, c);
        return;
    }
    append_utf16(out, dst, len);
}

constexpr char32_t kCapitalSigma = 0x3A3;
constexpr char32_t kSmallSigma = 0x3C3;
constexpr char32_t kFinalSigma = 0x3C2;

bool is_case_ignorable(char32_t c) { return has(c, UCHAR_CASE_IGNORABLE); }

// Capital sigma lower-cases to the final form when a cased letter precedes it and none follows,
// skipping case-ignorable code points on both sides (Python checks ignorable before cased).
bool is_final_sigma(const std::u32string& s, std::size_t i) {
    std::size_t j = i;
    while (j > 0 && is_case_ignorable(s[j - 1])) --j;
    if (j == 0 || !is_cased(s[j - 1])) return false;
    std::size_t k = i + 1;
    while (k < s.size() && is_case_ignorable(s[k])) ++k;
    return k == s.size() || !is_cased(s[k]);
}

void append_lower(std::string& out, const std::u32string& s, std::size_t i) {
    if (s[i] == kCapitalSigma) {
        append_utf8(out, is_final_sigma(s, i) ? kFinalSigma : kSmallSigma);
        return;
    }
    append_mapped(out, s[i], CaseOp::Lower);
}

std::u32string decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) out += decode_at(text, pos);
    return out;
}

std::string map_each(std::string_view text, CaseOp op) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) append_mapped(out, decode_at(text, pos), op);
    return out;
}

}  // namespace

namespace {

// Eight bytes at a time; the text's bytes are all below 0x80, so no byte carries into the next.
constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

bool all_ascii(std::string_view text) {
    std::uint64_t any = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        any |= w;
    }
    for (; i < text.size(); ++i) any |= static_cast<unsigned char>(text[i]);
    return (any & kHighBits) == 0;
}

// ASCII text maps byte by byte: no special casing applies to it. Flips the case bit of the bytes in
// [from, to].
std::string ascii_shift(std::string_view text, char from, char to) {
    std::string out(text);
    const std::uint64_t at_least = kEachByte * (0x80 - static_cast<unsigned>(from));
    const std::uint64_t above = kEachByte * (0x80 - static_cast<unsigned>(to) - 1);
    std::size_t i = 0;
    for (; i + 8 <= out.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, out.data() + i, 8);
        const std::uint64_t in_range = (w + at_least) & ~(w + above) & kHighBits;
        w ^= in_range >> 2;
        std::memcpy(out.data() + i, &w, 8);
    }
    for (; i < out.size(); ++i)
        if (out[i] >= from && out[i] <= to) out[i] = static_cast<char>(out[i] ^ 0x20);
    return out;
}

}  // namespace

std::string upper(std::string_view text) {
    if (all_ascii(text)) return ascii_shift(text, 'a', 'z');
    return map_each(text, CaseOp::Upper);
}

std::string casefold(std::string_view text) {
    if (all_ascii(text)) return ascii_shift(text, 'A', 'Z');
    return map_each(text, CaseOp::Fold);
}

std::string lower(std::string_view text) {
    if (all_ascii(text)) return ascii_shift(text, 'A', 'Z');
    std::u32string s = decode(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < s.size(); ++i) append_lower(out, s, i);
    return out;
}

// A code point after a cased one is lower-cased, any other title-cased.
std::string title(std::string_view text) {
    std::u32string s = decode(text);
    std::string out;
    out.reserve(text.size());
    bool previous_cased = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (previous_cased) {
            append_lower(out, s, i);
        } else {
            append_mapped(out, s[i], CaseOp::Title);
        }
        previous_cased = is_cased(s[i]);
    }
    return out;
}

// The first code point title-cased, the rest lower-cased.
std::string capitalize(std::string_view text) {
    std::u32string s = decode(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i == 0) {
            append_mapped(out, s[i], CaseOp::Title);
        } else {
            append_lower(out, s, i);
        }
    }
    return out;
}

// Upper-case code points are lower-cased and lower-case ones upper-cased; Python tests upper
// first, so one that is both is lower-cased.
std::string swapcase(std::string_view text) {
    std::u32string s = decode(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (is_upper(s[i])) {
            append_lower(out, s, i);
        } else if (is_lower(s[i])) {
            append_mapped(out, s[i], CaseOp::Upper);
        } else {
            append_utf8(out, s[i]);
        }
    }
    return out;
}

}  // namespace quvo::unicode
