// Question tokens: normalisation, the token scanner and the shared word functions.
#include "ask/ask_tokens.hpp"
#include "ask/ask_units.hpp"
#include "ask/ask_words.hpp"

#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <unordered_set>
#include <unordered_map>

namespace quvo {

const std::array<std::string_view, 110> STOP_WORDS = {
    "a",      "an",     "the",   "of",      "in",      "on",      "at",        "to",        "for",
    "and",    "or",     "is",    "are",     "was",     "were",    "be",        "been",      "by",
    "with",   "from",   "as",    "that",    "this",    "these",   "those",     "it",        "its",
    "what",   "which",  "who",   "whom",    "find",    "compute", "calculate", "determine", "given",
    "give",   "using",  "use",   "how",     "does",    "do",      "if",        "when",      "where",
    "there",  "then",   "than",  "into",    "per",     "has",     "have",      "had",       "will",
    "would",  "can",    "could", "should",  "must",    "we",      "you",       "your",      "our",
    "i",      "me",     "my",    "they",    "their",   "he",      "she",       "his",       "her",
    "them",   "so",     "such",  "each",    "any",     "all",     "some",      "about",     "after",
    "before", "over",   "under", "between", "through", "during",  "out",       "up",        "down",
    "off",    "not",    "no",    "only",    "also",    "very",    "just",      "please",    "evaluate",
    "obtain", "get",    "whats", "what's",  "let",     "suppose", "assume",    "consider",  "value",
    "result", "answer",
};

const std::array<std::array<std::string_view, 2>, 19> REQUEST_PHRASES = {{
    {"please", ""},    {"can", "you"},   {"could", "you"}, {"what", "is"},  {"what", "are"},
    {"what's", ""},    {"whats", ""},    {"find", ""},     {"compute", ""}, {"calculate", ""},
    {"determine", ""}, {"evaluate", ""}, {"give", ""},     {"get", ""},     {"obtain", ""},
    {"tell", "me"},    {"work", "out"},  {"me", ""},       {"the", ""},
}};

bool is_stop_word(std::string_view word) {
    // Asked of every word by every reading: a hash set rather than a scan of the list.
    static const std::unordered_set<std::string_view> words(STOP_WORDS.begin(), STOP_WORDS.end());
    return words.contains(word);
}

bool is_question_whitespace(char32_t c) {
    return unicode::is_white_space(c);
}

bool is_question_letter(char32_t c) {
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return c >= 0xAA && unicode::is_alphabetic_property(c);
}

std::string typed_text(const std::vector<QuestionToken> &tokens, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to && i < tokens.size(); ++i)
        out += (i > from && tokens[i].spaced ? " " : "") + tokens[i].text;
    return out;
}

bool numbers_agree(double x, double y, double tolerance) {
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    double scale = std::max({std::fabs(x), std::fabs(y), 1e-300});
    return std::fabs(x - y) <= scale * tolerance;
}

namespace {

bool is_ascii_digit(char32_t c) {
    return c >= '0' && c <= '9';
}

bool is_numeric_char(char32_t c) {
    return c >= 0xB2 && unicode::is_numeric(c);
}

std::u32string decode(std::string_view text) {
    std::string valid = unicode::replace_invalid_utf8(text);
    std::u32string out;
    std::size_t pos = 0;
    while (pos < valid.size())
        out.push_back(unicode::decode_at(valid, pos));
    return out;
}

std::string encode(std::u32string_view chars) {
    std::string out;
    for (char32_t c : chars)
        unicode::append_utf8(out, c);
    return out;
}

// The first pass: typographic characters read as their ASCII stand-ins, at most 2000 characters.
std::u32string normalise(std::string_view text) {
    std::u32string chars = decode(text);
    if (chars.size() > kMaxQuestionChars)
        chars.resize(kMaxQuestionChars);
    std::u32string out;
    out.reserve(chars.size());
    bool subscript = false;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        char32_t c = chars[i];
        // "fₛ", "fₘₐₓ": subscript letters are the subscript typed after an underscore.
        static constexpr std::u32string_view kSubscriptLetters = U"aeoxəhklmnpst";
        char32_t sub = c >= 0x2090 && c <= 0x209C && c != 0x2094 ? kSubscriptLetters[c - 0x2090] : 0;
        bool after_subscript = subscript;
        subscript = sub != 0 && !out.empty() && (after_subscript || is_question_letter(out.back()));
        if (subscript) {
            if (!after_subscript)
                out += U'_';
            out += sub;
            continue;
        }
        // "½ W", "2½ V": a vulgar fraction is its decimal; "¼-wave" names a line and stays.
        static constexpr std::pair<char32_t, std::u32string_view> kVulgar[] = {
            {U'\u00BD', U".5"}, {U'\u00BC', U".25"}, {U'\u00BE', U".75"}, {U'\u215B', U".125"}};
        if (auto it = std::find_if(std::begin(kVulgar), std::end(kVulgar),
                                   [&](const auto &v) { return v.first == c; });
            it != std::end(kVulgar) && !(i + 1 < chars.size() && chars[i + 1] == U'-')) {
            if (out.empty() || !is_ascii_digit(out.back()))
                out += U'0';
            out += it->second;
            continue;
        }
        switch (c) {
        case 0x00A0:
            out += U' ';
            break;
        case 0x00B7:
        case 0x00D7:
        case 0x22C5:
            out += U'*';
            break;
        case 0x2013:
        case 0x2014:
        case 0x2212:
            out += U'-';
            break;
        case 0x2018:
        case 0x2019:
            out += U'\'';
            break;
        case 0x201C:
        case 0x201D:
            out += U'"';
            break;
        case 0x2264:
            out += U"<=";
            break;
        case 0x2265:
            out += U">=";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::u32string_view trim(std::u32string_view s) {
    while (!s.empty() && is_question_whitespace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && is_question_whitespace(s.back()))
        s.remove_suffix(1);
    return s;
}

double read_value(std::string_view text) {
    double x = 0.0;
    return read_double(text, x) ? x : std::numeric_limits<double>::quiet_NaN();
}

// A parenthesised group of 2 to 2000 numbers, rewritten "(a, b, c)" (or "[a, b, c]" when semicolons part
// them); empty when the group is not one.
std::string tuple_text(std::u32string_view chars, std::size_t open, std::size_t &close) {
    constexpr std::size_t kLookAhead = 4000;
    std::size_t limit = std::min(chars.size(), open + 1 + kLookAhead);
    std::size_t j = open + 1;
    while (j < limit && chars[j] != U'(' && chars[j] != U')')
        ++j;
    if (j >= limit || chars[j] != U')')
        return {};
    std::vector<std::string> pieces;
    std::u32string_view inner = chars.substr(open + 1, j - open - 1);
    // "(0; 3; 0; -3)": semicolons part the numbers when no comma does.
    char32_t separator = inner.find(U',') == std::u32string_view::npos && inner.find(U';') != std::u32string_view::npos
                             ? U';'
                             : U',';
    while (true) {
        std::size_t comma = inner.find(separator);
        std::u32string_view piece = trim(inner.substr(0, comma));
        if (piece.empty() || pieces.size() == 2000)
            return {};
        bool digit = false;
        for (char32_t c : piece) {
            if (is_ascii_digit(c)) {
                digit = true;
            } else if (c != U'+' && c != U'-' && c != U'.' && c != U'e' && c != U'E') {
                return {};
            }
        }
        std::string text = encode(piece);
        double x = 0.0;
        if (!digit || !read_double(text, x))
            return {};
        pieces.push_back(std::move(text));
        if (comma == std::u32string_view::npos)
            break;
        inner.remove_prefix(comma + 1);
    }
    if (pieces.size() < 2)
        return {};
    // Semicolons write a list of samples, never a point, so the group reads as a bracketed list.
    bool listed = separator == U';';
    std::string out = listed ? "[" : "(";
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i)
            out += ", ";
        out += pieces[i];
    }
    close = j;
    return out + (listed ? "]" : ")");
}

// End (exclusive) of a bracket group starting at `open`, or 0 when it does not close in time.
std::size_t bracket_end(std::u32string_view chars, std::size_t open) {
    constexpr std::size_t kScan = 4001;
    std::size_t limit = std::min(chars.size(), open + kScan);
    std::size_t depth = 0;
    for (std::size_t j = open; j < limit; ++j) {
        if (chars[j] == U'[') {
            ++depth;
        } else if (chars[j] == U']') {
            if (--depth == 0)
                return j + 1;
        }
    }
    return 0;
}

bool sign_may_start_number(std::u32string_view chars, std::size_t j) {
    auto at = [&](std::size_t i) { return i < chars.size() ? chars[i] : U'\0'; };
    bool next_digit = is_ascii_digit(at(j + 1)) || (at(j + 1) == U'.' && is_ascii_digit(at(j + 2)));
    if (!next_digit)
        return false;
    if (j == 0)
        return true;
    char32_t before = chars[j - 1];
    return is_question_whitespace(before) ||
           std::u32string_view(U"([{,=:;<>").find(before) != std::u32string_view::npos;
}

// End (exclusive) of the number starting at j.
std::size_t number_end(std::u32string_view chars, std::size_t j) {
    auto at = [&](std::size_t i) { return i < chars.size() ? chars[i] : U'\0'; };
    if (chars[j] == U'+' || chars[j] == U'-')
        ++j;
    while (is_ascii_digit(at(j)))
        ++j;
    if (at(j) == U'.' && is_ascii_digit(at(j + 1))) {
        ++j;
        while (is_ascii_digit(at(j)))
            ++j;
    }
    if (at(j) == U'e' || at(j) == U'E') {
        std::size_t k = j + 1;
        if (at(k) == U'+' || at(k) == U'-')
            ++k;
        if (is_ascii_digit(at(k))) {
            while (is_ascii_digit(at(k)))
                ++k;
            // 5e3Hz is the number 5 and the word e3Hz.
            if (!is_question_letter(at(k)))
                j = k;
        }
    }
    return j;
}

std::size_t word_end(std::u32string_view chars, std::size_t j) {
    auto at = [&](std::size_t i) { return i < chars.size() ? chars[i] : U'\0'; };
    // "v2.3", "V1.10": a version is one word, not a word and the number .3.
    if ((chars[j] == U'v' || chars[j] == U'V') && is_ascii_digit(at(j + 1))) {
        std::size_t k = j + 1;
        while (is_ascii_digit(at(k)))
            ++k;
        while (at(k) == U'.' && is_ascii_digit(at(k + 1)))
            for (++k; is_ascii_digit(at(k));)
                ++k;
        if (at(k) != U'.' || !is_ascii_digit(at(k + 1)))
            if (k > j + 2 || at(j + 2) == U'.')
                return k;
    }
    ++j;
    while (j < chars.size()) {
        char32_t c = chars[j];
        if (is_question_letter(c) || is_ascii_digit(c) || is_numeric_char(c) || c == U'_') {
            ++j;
        } else if ((c == U'-' || c == U'\'') && is_question_letter(at(j + 1))) {
            j += 2;
        } else {
            break;
        }
    }
    return j;
}

QuestionToken make_token(std::string text, TokenKind kind, bool spaced) {
    QuestionToken t{unicode::lower(text), std::move(text), std::numeric_limits<double>::quiet_NaN(), spaced,
                    kind};
    if (kind == TokenKind::Number)
        t.value = read_value(t.text);
    return t;
}

// A count of points written with a bare prefix: "4k-point", "64k-point", "2k point", "1M-point".
bool counted_piece(std::string_view word) {
    for (std::string_view w : {"point", "points", "pt", "sample", "samples", "tap", "taps"})
        if (word == w)
            return true;
    return false;
}

double prefix_scale(char c) {
    return c == 'k' || c == 'K' ? 1e3 : c == 'M' ? 1e6 : c == 'G' ? 1e9 : 0.0;
}

// 0 to 99 in one word: "seven", "forty", "seventy-five"; -1 when the word is no such number.
int cardinal_below_hundred(std::string_view w) {
    static constexpr std::string_view kOnes[] = {"zero",    "one",     "two",       "three",    "four",
                                                 "five",    "six",     "seven",     "eight",    "nine",
                                                 "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                                 "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static constexpr std::string_view kTens[] = {"twenty", "thirty",  "forty",  "fifty",
                                                 "sixty",  "seventy", "eighty", "ninety"};
    for (std::size_t i = 0; i < std::size(kOnes); ++i)
        if (w == kOnes[i])
            return static_cast<int>(i);
    std::size_t dash = w.find('-');
    for (std::size_t i = 0; i < std::size(kTens); ++i) {
        if (w == kTens[i])
            return static_cast<int>(20 + 10 * i);
        if (dash != std::string_view::npos && w.substr(0, dash) == kTens[i]) {
            int ones = cardinal_below_hundred(w.substr(dash + 1));
            return ones >= 1 && ones <= 9 ? static_cast<int>(20 + 10 * i) + ones : -1;
        }
    }
    return -1;
}

// The denominator a fraction word names: "third" and "thirds" are 3; 0 when it names none. A singular
// part goes with one ("one third", "a quarter"), a plural with more ("four tenths").
double fraction_part(std::string_view w, bool plural) {
    static constexpr std::pair<std::string_view, double> kParts[] = {
        {"half", 2.0},        {"third", 3.0},      {"quarter", 4.0},  {"fourth", 4.0},
        {"fifth", 5.0},       {"sixth", 6.0},      {"eighth", 8.0},   {"tenth", 10.0},
        {"hundredth", 100.0}, {"thousandth", 1e3}, {"millionth", 1e6}};
    if (plural && w == "halves")
        return 2.0;
    for (auto [name, d] : kParts) {
        if (!plural && w == name)
            return d;
        if (plural && w.size() == name.size() + 1 && w.starts_with(name) && w.back() == 's')
            return d;
    }
    return 0.0;
}

struct WordValue {
    double value;
    std::size_t end;      // one past the phrase's last token
    bool fraction;        // "a quarter", "four tenths"
    bool lone_one;        // the single word "one", which is also a pronoun
    bool decimal = false; // "one point five": never a count
};

// A number written in words from tokens[i]: "seventy-five", "one hundred and twenty-eight", "two thousand
// and forty-eight", "six and a half", "four tenths", "a quarter", "one-third".
std::optional<WordValue> read_word_value(const std::vector<QuestionToken> &tokens, std::size_t i) {
    auto word = [&](std::size_t k) { return word_at(tokens, k); };
    std::string_view first = word(i);
    if (first.empty())
        return std::nullopt;
    // A digit said after the point: "point oh five" is .05.
    auto digit = [&](std::size_t k) {
        int d = cardinal_below_hundred(word(k));
        return d >= 0 && d <= 9 ? d : word(k) == "oh" ? 0 : -1;
    };
    auto decimals = [&](WordValue out, std::size_t k) {
        double scale = 0.1;
        for (++k; digit(k) >= 0; ++k, scale /= 10.0)
            out.value += scale * digit(k);
        out.value = std::stod(fmt::format("{:.12g}", out.value));
        out.end = k;
        out.lone_one = false;
        out.decimal = true;
        return out;
    };
    // "point six": a decimal said with no whole part, unless the point ends a number before it.
    if (first == "point" && digit(i + 1) >= 0 &&
        !(i > 0 && (tokens[i - 1].kind == TokenKind::Number || cardinal_below_hundred(word(i - 1)) >= 0 ||
                    word(i - 1) == "hundred" || word(i - 1) == "thousand")))
        return decimals(WordValue{0.0, i + 1, false, false}, i);
    if (std::size_t dash = first.find('-'); dash != std::string_view::npos) {
        int n = cardinal_below_hundred(first.substr(0, dash));
        if (n >= 1 && n <= 20)
            if (double d = fraction_part(first.substr(dash + 1), n > 1); d != 0.0)
                return WordValue{n / d, i + 1, true, false};
    }
    std::size_t k = i;
    double total = 0.0, group = 0.0;
    // What came last: 0 nothing, 1 ones or a compound, 2 bare tens, 3 "hundred", 4 "thousand", 5 "and".
    int last = 0;
    if (first == "a" || first == "an") {
        std::string_view next = word(i + 1);
        if (double d = fraction_part(next, false); d != 0.0)
            return WordValue{1.0 / d, i + 2, true, false};
        if (next != "hundred" && next != "thousand")
            return std::nullopt;
        group = 1.0;
        last = 1;
        ++k;
    }
    for (;; ++k) {
        std::string_view w = word(k);
        if (w.empty())
            break;
        if (int v = cardinal_below_hundred(w); v >= 0) {
            if (last == 0 || last >= 3) {
                group += v;
                last = v >= 20 && v % 10 == 0 ? 2 : 1;
            } else if (last == 2 && v >= 1 && v <= 9) {
                group += v; // "twenty four"
                last = 1;
            } else {
                break;
            }
        } else if (w == "hundred" && (last == 1 || last == 2) && group >= 1.0 && group < 100.0) {
            group *= 100.0;
            last = 3;
        } else if ((w == "thousand" || w == "million" || w == "billion") && (last >= 1 && last <= 3)) {
            total += group * (w == "thousand" ? 1e3 : w == "million" ? 1e6 : 1e9);
            group = 0.0;
            last = 4;
        } else if (w == "and" && (last == 3 || last == 4) && cardinal_below_hundred(word(k + 1)) > 0) {
            last = 5;
        } else {
            break;
        }
    }
    if (last == 0 || last == 5)
        return std::nullopt;
    WordValue out{total + group, k, false, k == i + 1 && first == "one"};
    // "two point four": digits after the point, each a word; "a sixty-four point FFT" counts points.
    if (word(k) == "point" && digit(k + 1) >= 0)
        return decimals(out, k);
    // "six and a half", "one and half": the article may be dropped.
    bool article = word(k + 1) == "a" || word(k + 1) == "an";
    if (word(k) == "and" && total == 0.0 &&
        (article || word(k + 1) == "half" || word(k + 1) == "quarter")) {
        std::string_view part = word(article ? k + 2 : k + 1);
        if (part == "half" || part == "quarter") {
            out.value += part == "half" ? 0.5 : 0.25;
            out.end = article ? k + 3 : k + 2;
            out.lone_one = false;
        }
    } else if (total == 0.0 && out.value >= 1.0 && out.value <= 20.0) {
        if (double d = fraction_part(word(k), out.value > 1.0); d != 0.0) {
            out.value /= d; // "four tenths", "one third"
            out.end = k + 1;
            out.fraction = true;
            out.lone_one = false;
        }
    }
    return out;
}

QuestionToken number_token(double x, bool spaced) {
    std::string text =
        x == std::floor(x) && std::fabs(x) < 1e15 ? fmt::format("{:.0f}", x) : fmt::format("{}", x);
    return make_token(std::move(text), TokenKind::Number, spaced);
}

// A unit read after tokens[at], as it would be after a number there.
bool unit_at(const std::vector<QuestionToken> &tokens, std::size_t at) {
    if (at >= tokens.size())
        return false;
    const QuestionToken &t = tokens[at];
    bool per_cent = t.lower == "per" && at + 1 < tokens.size() && tokens[at + 1].lower == "cent";
    if (t.kind == TokenKind::Word ? is_stop_word(t.lower) && !per_cent : t.text != "%")
        return false;
    // "into one amp": an amplifier as often as an ampere.
    if (t.lower == "amp" || t.lower == "amps")
        return false;
    // Levels are read by their own words: "dB", "dBm", "decibels".
    if (t.kind == TokenKind::Word &&
        ((t.lower.starts_with("db") && t.lower.size() <= 4) || t.lower.starts_with("decibel")))
        return true;
    std::vector<QuestionToken> probe{make_token("1", TokenKind::Number, true)};
    probe.insert(probe.end(), tokens.begin() + static_cast<std::ptrdiff_t>(at),
                 tokens.begin() + static_cast<std::ptrdiff_t>(std::min(tokens.size(), at + 7)));
    std::optional<UnitReading> unit = read_unit_after(probe, 0);
    return unit && !unit->prefix_only;
}

// A unit prefix said after a number: "k", "gig", "meg", "kilo", as the letter written against digits.
std::string_view spoken_prefix(std::string_view w) {
    static constexpr std::pair<std::string_view, std::string_view> kSaid[] = {
        {"k", "k"}, {"kilo", "k"}, {"gig", "G"}, {"gigs", "G"}, {"meg", "M"}, {"megs", "M"}};
    for (auto [said, letter] : kSaid)
        if (w == said)
            return letter;
    return {};
}

// What may follow a spoken prefix: the end, a stop, or a word that is no unit, label or value of its own
// ("ten k and forty dB", "a twenty four gig radar"); "sixty four k equals" makes k a symbol.
bool prefix_ends(const std::vector<QuestionToken> &tokens, std::size_t at) {
    if (at >= tokens.size())
        return true;
    const QuestionToken &t = tokens[at];
    if (t.kind == TokenKind::Symbol)
        return t.text == "," || t.text == "." || t.text == ";" || t.text == "?" || t.text == "!" || t.text == ")";
    if (t.kind != TokenKind::Word)
        return false;
    bool decimal = t.lower == "point" && at + 1 < tokens.size() && cardinal_below_hundred(tokens[at + 1].lower) >= 0;
    return t.lower != "equals" && t.lower != "is" && t.lower != "of" && !decimal &&
           cardinal_below_hundred(t.lower) < 0 && !unit_at(tokens, at) &&
           !(at + 1 < tokens.size() && (tokens[at + 1].text == "=" || tokens[at + 1].text == "("));
}

// A standing-wave ratio named within a few words of tokens[from, to).
bool standing_wave_near(const std::vector<QuestionToken> &tokens, std::size_t from, std::size_t to) {
    std::size_t lo = from >= 4 ? from - 4 : 0, hi = std::min(tokens.size(), to + 2);
    for (std::size_t k = lo; k < hi; ++k)
        if (tokens[k].lower == "vswr" || tokens[k].lower == "swr")
            return true;
    return false;
}

// A spoken comma between numbers said: "a is one comma minus point nine".
void read_spoken_commas(std::vector<QuestionToken> &tokens) {
    auto said = [&](std::size_t k) {
        return k < tokens.size() && (tokens[k].kind == TokenKind::Number ||
                                     (tokens[k].kind == TokenKind::Word &&
                                      (cardinal_below_hundred(tokens[k].lower) >= 0 || tokens[k].lower == "oh" ||
                                       tokens[k].lower == "hundred" || tokens[k].lower == "thousand")));
    };
    for (std::size_t i = 1; i + 1 < tokens.size(); ++i) {
        if (tokens[i].lower != "comma" || !said(i - 1))
            continue;
        std::size_t next = i + 1;
        if (tokens[next].lower == "minus" || tokens[next].lower == "negative")
            ++next;
        if (next < tokens.size() && tokens[next].lower == "point")
            ++next;
        if (said(next))
            tokens[i] = make_token(",", TokenKind::Symbol, false);
    }
}

// Numbers written in words are read where a number in digits would be: before a unit ("forty decibels",
// "a quarter of a milliwatt", "a quarter-megahertz"), before counted samples or points, and as a value
// after its label or in a list ("order two,", "Q of twenty", "taps: one third, one third"). A count of
// things ("two sidebands", "two 10 nF caps"), an ordinal, "one of the" and the pronoun "one" stay words.
void read_number_words(std::vector<QuestionToken> &tokens) {
    static constexpr std::string_view kCounted[] = {"sample", "samples", "point", "points", "outputs",
                                                    "value",  "values",  "term",  "terms"};
    // Words before a whole number that make it a count or a position ("harmonic three"), not a value.
    static constexpr std::string_view kNotLabels[] = {
        "first",     "last",  "next",     "other",       "another",      "both",
        "every",     "same",  "least",    "most",        "previous",     "following",
        "remaining", "bin",   "bins",     "harmonic",    "harmonics",    "sample",
        "samples",   "tap",   "taps",     "coefficient", "coefficients", "element",
        "elements",  "minus", "negative", "plus",        "times",        "than"};
    // Quantities that "one" after them gives a value ("order one", "amplitude one"); after other words it is
    // mostly the pronoun ("quick one:", "the other one").
    static constexpr std::string_view kOneLabels[] = {
        "order", "amplitude", "gain", "ratio", "index", "height", "peak", "q", "length", "vswr", "swr"};
    static constexpr std::string_view kModulations[] = {"psk", "qam", "fsk", "ask", "pam"};
    // "a power of two", "a multiple of four": no value.
    static constexpr std::string_view kTimesOf[] = {"power", "powers", "multiple", "multiples", "factor"};
    read_spoken_commas(tokens);
    // "the dft of one two three four": four or more numbers said one word each, nothing between, are a list
    // said aloud. A tens word among them ("twenty four") could join the next, so such a run stays words.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        std::size_t e = i;
        bool tens = false;
        while (e < tokens.size() && tokens[e].kind == TokenKind::Word && !tokens[e].lower.contains('-') &&
               cardinal_below_hundred(tokens[e].lower) >= 0) {
            tens = tens || cardinal_below_hundred(tokens[e].lower) >= 20;
            ++e;
        }
        bool closed = e >= tokens.size() || tokens[e].kind == TokenKind::Symbol ||
                      (tokens[e].kind == TokenKind::Word && !unit_at(tokens, e) && !one_of(kCounted, tokens[e].lower) &&
                       tokens[e].lower != "point" && tokens[e].lower != "hundred" && tokens[e].lower != "thousand" &&
                       tokens[e].lower != "and");
        bool opened = i == 0 || tokens[i - 1].lower != "point";
        if (e >= i + 4 && !tens && closed && opened) {
            std::vector<QuestionToken> said;
            for (std::size_t k = i; k < e; ++k) {
                if (k > i)
                    said.push_back(make_token(",", TokenKind::Symbol, false));
                said.push_back(number_token(cardinal_below_hundred(tokens[k].lower), true));
            }
            std::size_t n = said.size();
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i), tokens.begin() + static_cast<std::ptrdiff_t>(e));
            tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(i), said.begin(), said.end());
            i += n - 1;
        } else {
            i = std::max(i, e == i ? i : e - 1);
        }
    }
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != TokenKind::Word)
            continue;
        // "a sixty-four-point FFT", "a twelve-bit converter", "a fifty-ohm line", "a thousand-point DFT": a
        // number joined to its unit or counted piece, read as "64-point", and a filter's length in taps
        // ("a two-tap differencer" is a 2-tap one); "one-sided", "two-way" stay.
        if (std::size_t dash = tokens[i].lower.rfind('-'); dash != std::string::npos && dash > 0) {
            std::string_view w = tokens[i].lower;
            std::string piece = tokens[i].text.substr(dash + 1);
            std::string_view head = w.substr(0, dash);
            bool article = i > 0 && (tokens[i - 1].lower == "a" || tokens[i - 1].lower == "an");
            double n = cardinal_below_hundred(head);
            if (n < 0 && article && (head == "hundred" || head == "thousand"))
                n = head == "hundred" ? 100.0 : 1000.0;
            std::vector<QuestionToken> probe{make_token(piece, TokenKind::Word, true)};
            std::string lower_piece = unicode::lower(piece);
            // "64-phase PSK", and "sixteen-QAM" as "16-QAM" is written.
            bool order = ((lower_piece == "phase" || lower_piece == "ary") && i + 1 < tokens.size() &&
                          one_of(kModulations, tokens[i + 1].lower)) ||
                         (one_of(kModulations, lower_piece) && lower_piece != "ask");
            if (n > 0 &&
                (one_of(kCounted, lower_piece) || lower_piece == "bit" || (lower_piece == "tap" && n >= 2) || order ||
                 unit_at(probe, 0))) {
                std::size_t at = n >= 100.0 && cardinal_below_hundred(head) < 0 ? i - 1 : i;
                QuestionToken number = number_token(n, tokens[at].spaced);
                tokens[i] = make_token(piece, TokenKind::Word, false);
                tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(i),
                              make_token("-", TokenKind::Symbol, false));
                if (at == i) {
                    tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(i), std::move(number));
                } else {
                    tokens[at] = std::move(number);
                }
                i = at + 2;
                continue;
            }
        }
        // "quarter of watt", "half watt", "tenth of millisecond": a part of one unit with its article dropped, as
        // notes and second-language English write it. Not after a number or its word ("three quarters", "one
        // and a half" read below); only "half", "quarter" and "tenth" stand right before a unit, since "third"
        // and "fifth" there are mostly ordinals.
        if (double d = fraction_part(tokens[i].lower, false);
            d != 0.0 && !(i > 0 && (tokens[i - 1].kind == TokenKind::Number || read_word_value(tokens, i - 1) ||
                                    tokens[i - 1].lower == "and"))) {
            std::string_view w = tokens[i].lower;
            bool of_unit = i + 2 < tokens.size() && tokens[i + 1].lower == "of" && unit_at(tokens, i + 2);
            bool before_unit = (w == "half" || w == "quarter" || w == "tenth") && unit_at(tokens, i + 1);
            if (of_unit || before_unit) {
                tokens[i] = number_token(1.0 / d, tokens[i].spaced);
                if (of_unit)
                    tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1));
                continue;
            }
        }
        // "a quarter-megahertz sine": a part of one unit; "quarter-megahertz" alone too.
        bool lone_part = tokens[i].lower.contains('-') &&
                         !(i > 0 && (tokens[i - 1].kind == TokenKind::Number || read_word_value(tokens, i - 1)));
        if (lone_part) {
            std::string_view w = tokens[i].lower;
            std::size_t dash = w.find('-');
            std::string piece = tokens[i].text.substr(dash + 1);
            std::vector<QuestionToken> probe{make_token(piece, TokenKind::Word, true)};
            if (double d = fraction_part(w.substr(0, dash), false); d != 0.0 && unit_at(probe, 0)) {
                tokens[i] = make_token(piece, TokenKind::Word, true);
                tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(i), number_token(1.0 / d, tokens[i].spaced));
                ++i;
                continue;
            }
        }
        if ((tokens[i].lower == "a" || tokens[i].lower == "an") && i + 1 < tokens.size() &&
            tokens[i + 1].kind == TokenKind::Word) {
            std::string_view w = tokens[i + 1].lower;
            std::size_t dash = w.find('-');
            if (dash != std::string_view::npos && fraction_part(w.substr(0, dash), false) != 0.0) {
                std::string piece = tokens[i + 1].text.substr(dash + 1);
                std::vector<QuestionToken> probe{make_token(piece, TokenKind::Word, true)};
                if (unit_at(probe, 0)) {
                    double d = fraction_part(w.substr(0, dash), false);
                    tokens[i] = number_token(1.0 / d, tokens[i].spaced);
                    tokens[i + 1] = make_token(piece, TokenKind::Word, true);
                    continue;
                }
            }
        }
        std::optional<WordValue> read = read_word_value(tokens, i);
        if (!read)
            continue;
        std::size_t e = read->end;
        std::size_t before = i;
        // "minus twelve dB": the label is the word before the sign.
        if (before > 0 && (tokens[before - 1].lower == "minus" || tokens[before - 1].lower == "negative"))
            --before;
        bool convert = false;
        std::size_t drop = e; // tokens[i, drop) give way to the number
        // Copied: tokens[e] is replaced below.
        const std::string after = e < tokens.size() && tokens[e].kind == TokenKind::Word ? tokens[e].lower : std::string();
        std::string_view prefix = spoken_prefix(after);
        // "to one" closes a ratio, not "to one hundred".
        auto word_alone = [&](std::size_t k) {
            std::optional<WordValue> v = read_word_value(tokens, k);
            return !v || v->end == k + 1;
        };
        if (!prefix.empty() && !read->fraction && prefix_ends(tokens, e + 1)) {
            // "forty eight k", "two point four gig": said as "48k" and "2.4G" are written.
            tokens[e] = make_token(std::string(prefix), TokenKind::Word, false);
            convert = true;
        } else if (one_of(kModulations, after) && after != "ask" && !read->fraction && !read->decimal && !read->lone_one) {
            // "sixteen psk": the order of the constellation, as "16-PSK".
            tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(e), make_token("-", TokenKind::Symbol, false));
            tokens[e + 1].spaced = false;
            convert = true;
        } else if ((after == "bit" || after == "bits") && !read->fraction && !read->decimal && !read->lone_one &&
                   read->value >= 1.0) {
            convert = true; // "a sixteen bit ADC"
        } else if (after == "to" && !read->fraction && read->value >= 1.0 && e + 1 < tokens.size() &&
                   tokens[e + 1].lower == "one" && word_alone(e + 1) &&
                   standing_wave_near(tokens, i, e + 2)) {
            // "a VSWR of two to one": the ratio written "2:1".
            tokens[e] = make_token(":", TokenKind::Symbol, false);
            tokens[e + 1] = make_token("1", TokenKind::Number, false);
            convert = true;
        } else if (read->fraction && e + 2 < tokens.size() && tokens[e].lower == "of" &&
            (tokens[e + 1].lower == "a" || tokens[e + 1].lower == "an") && unit_at(tokens, e + 2)) {
            convert = true; // "a tenth of a watt"
            drop = e + 2;
        } else if (unit_at(tokens, e) || (e < tokens.size() && tokens[e].kind == TokenKind::Word &&
                                          one_of(kCounted, tokens[e].lower)) ||
                   (e + 1 < tokens.size() && tokens[e].lower == "first" &&
                    one_of(kCounted, tokens[e + 1].lower) && !read->fraction && !read->decimal && !read->lone_one)) {
            // "the five first values": a count put before "first" (read in the usual order below).
            // "relative to one watt", "referenced to one milliwatt": the reference of a level, no value.
            convert = !(read->lone_one && before > 0 && tokens[before - 1].lower == "to");
        } else if (before > 0) {
            const QuestionToken &pre = tokens[before - 1];
            // "bin forty seven": a position said in more than one word is a value as "bin 47" is.
            bool said_index = e > i + 1 && !read->decimal && !read->fraction &&
                              (pre.lower == "bin" || pre.lower == "harmonic" || pre.lower == "sample");
            bool label = pre.kind == TokenKind::Symbol
                             ? pre.text == "=" || pre.text == ":" || (pre.text == "," && !read->lone_one)
                             : pre.kind == TokenKind::Word &&
                                   ((pre.lower == "of" &&
                                     !(before > 1 && one_of(kTimesOf, tokens[before - 2].lower))) ||
                                    pre.lower == "is" || pre.lower == "be" || pre.lower == "equals" ||
                                    (read->lone_one ? one_of(kOneLabels, pre.lower)
                                                    : !is_stop_word(pre.lower) &&
                                                          (read->fraction || !one_of(kNotLabels, pre.lower) || said_index) &&
                                                          !read_word_value(tokens, before - 1)));
            bool closes = e >= tokens.size();
            if (!closes && tokens[e].kind == TokenKind::Symbol) {
                std::string_view s = tokens[e].text;
                closes = s == "," || s == "." || s == ";" || s == "?" || s == "!" || s == ")" || s == ":" ||
                         (s == "-" && tokens[e].spaced);
            } else if (!closes && tokens[e].kind == TokenKind::Word) {
                std::string_view w = tokens[e].lower;
                // "b is one and a is ...", "amplitude one and": the pronoun is no value after "is" or a
                // label of one.
                closes = w == "with" || w == "is" || w == "for" ||
                         (w == "and" && (!read->lone_one || pre.lower == "is" || pre.lower == "equals" ||
                                         pre.text == "=" || one_of(kOneLabels, pre.lower)));
                // "a Q of twenty at 1 kHz", "a gain of forty times", "length three over ...": after a label
                // word, "of", "is" or "=", not after a comma, where a count of things may start ("two at 5
                // dBm").
                bool said = pre.kind == TokenKind::Word || pre.text == "=";
                // "is a quarter of its input", "to one-hundredth of the input": a part of something after a
                // verb that says what a thing is or becomes.
                bool part_of = read->fraction && w == "of" &&
                               (pre.lower == "is" || pre.lower == "are" || pre.lower == "be" || pre.lower == "to" ||
                                pre.lower == "equals" || pre.text == "=");
                closes = closes || (said_index && w == "of") || part_of ||
                         (said && (w == "at" || w == "in" || w == "on" || w == "times" || w == "from" ||
                                   w == "over" || w == "across" || w == "into"));
                // "amplitude five width ten microseconds": after a label word, the next label with its own
                // value closes this one ("two stages three dB" counts stages).
                bool next_value = e + 1 < tokens.size() &&
                                  (tokens[e + 1].kind == TokenKind::Number || read_word_value(tokens, e + 1));
                closes = closes || (pre.kind == TokenKind::Word && pre.lower != "of" && next_value &&
                                    !is_stop_word(w) && !(w.size() > 3 && w.back() == 's') &&
                                    !read_word_value(tokens, e) &&
                                    !(one_of(kNotLabels, w) && w != "harmonic" && w != "bin" && w != "sample" && w != "tap"));
            }
            convert = label && (closes || read->decimal);
            // "reduces the power to one-hundredth of its input": the part a thing is brought to.
            convert = convert || (read->fraction && pre.lower == "to" && e < tokens.size() && tokens[e].lower == "of");
        }
        // "two thousand times its input", "a hundred and twenty-eight points", "twenty-one taps": a number said in
        // more than one word, or two joined by a hyphen, is no name and reads where its digits would; so does
        // one word before "times" ("ten times the input power").
        bool whole = !read->fraction && !read->decimal && read->value >= 20.0 &&
                     (e > i + 1 || tokens[i].lower.contains('-'));
        bool ratio = !read->fraction && !read->lone_one && after == "times";
        // "order five Butterworth": a whole number right after "order" is the order, as "order 5" is.
        bool order = !read->fraction && !read->decimal && before > 0 && before == i && tokens[i - 1].lower == "order";
        whole = whole || order;
        // "sixty four k equals": a prefix that is no prefix leaves the number unsure.
        if (!convert && (whole || ratio) && prefix.empty())
            convert = true;
        if (!convert) {
            i = e - 1;
            continue;
        }
        tokens[i] = number_token(read->value, tokens[i].spaced);
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1),
                     tokens.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    // "taps are one, two, one": a list is read whole, so a number in words beside a number in the list is one
    // of its values too, whatever its first word was.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            std::optional<WordValue> read =
                tokens[i].kind == TokenKind::Word ? read_word_value(tokens, i) : std::nullopt;
            if (!read)
                continue;
            std::size_t e = read->end;
            std::size_t before =
                i > 0 && (tokens[i - 1].lower == "minus" || tokens[i - 1].lower == "negative") ? i - 1 : i;
            auto joins = [&](std::size_t k) {
                return k < tokens.size() && (tokens[k].text == "," || tokens[k].lower == "and");
            };
            bool ends = e >= tokens.size() || joins(e) ||
                        (tokens[e].kind == TokenKind::Symbol &&
                         std::string_view(".;?!)").find(tokens[e].text) != std::string_view::npos &&
                         tokens[e].text.size() == 1);
            // "quick one, 3 dB": the pronoun "one" opens a list only after "is", "are" or a colon, or before two
            // more values ("over one, two, three"), unless a word before makes it the pronoun ("quick one, 3, 4").
            static constexpr std::string_view kPronounBefore[] = {
                "quick", "easy", "simple", "short", "tricky", "another", "other", "this", "that",  "which",
                "each",  "every", "any",   "same",  "only",   "last",    "first", "next", "the",   "a"};
            bool pronoun = before > 0 && one_of(kPronounBefore, tokens[before - 1].lower);
            bool opens =
                !read->lone_one ||
                (before > 0 && (tokens[before - 1].text == ":" || tokens[before - 1].text == "=" ||
                                tokens[before - 1].lower == "is" || tokens[before - 1].lower == "are")) ||
                (!pronoun && e + 3 < tokens.size() && tokens[e].text == "," && tokens[e + 1].kind == TokenKind::Number &&
                 tokens[e + 2].text == "," && tokens[e + 3].kind == TokenKind::Number);
            bool beside =
                (before >= 2 && joins(before - 1) && tokens[before - 2].kind == TokenKind::Number) ||
                (opens && joins(e) && e + 1 < tokens.size() && tokens[e + 1].kind == TokenKind::Number);
            if (!ends || !beside)
                continue;
            tokens[i] = number_token(read->value, tokens[i].spaced);
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1),
                         tokens.begin() + static_cast<std::ptrdiff_t>(e));
            changed = true;
        }
    }
    // "the 5 first values": the count put before "first", as a second language often puts it, is read in the
    // usual order.
    for (std::size_t i = 0; i + 2 < tokens.size(); ++i)
        if (tokens[i].kind == TokenKind::Number && tokens[i].value >= 1.0 && tokens[i].value == std::floor(tokens[i].value) &&
            tokens[i + 1].lower == "first" && one_of(kCounted, tokens[i + 2].lower)) {
            std::swap(tokens[i].spaced, tokens[i + 1].spaced);
            std::swap(tokens[i], tokens[i + 1]);
            ++i;
        }
    // "¾ of a watt", "0.25 of a volt": a part of one unit.
    for (std::size_t i = 0; i + 3 < tokens.size(); ++i)
        if (tokens[i].kind == TokenKind::Number && tokens[i].value > 0.0 && tokens[i].value < 1.0 &&
            tokens[i + 1].lower == "of" && (tokens[i + 2].lower == "a" || tokens[i + 2].lower == "an") &&
            unit_at(tokens, i + 3))
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1),
                         tokens.begin() + static_cast<std::ptrdiff_t>(i + 3));
    // "64-phase PSK", "8-ary PSK": the order of the constellation, written "64-PSK".
    for (std::size_t i = 0; i + 3 < tokens.size(); ++i)
        if (tokens[i].kind == TokenKind::Number && tokens[i + 1].text == "-" && !tokens[i + 1].spaced &&
            (tokens[i + 2].lower == "phase" || tokens[i + 2].lower == "ary") &&
            one_of(kModulations, tokens[i + 3].lower)) {
            tokens[i + 2] = make_token(tokens[i + 3].text, TokenKind::Word, false);
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i + 3));
        }
    // "2.4 gig", "900 meg": a prefix said after digits is the letter written against them.
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        std::string_view prefix = tokens[i + 1].kind == TokenKind::Word ? spoken_prefix(tokens[i + 1].lower) : "";
        if (tokens[i].kind == TokenKind::Number && !prefix.empty() && tokens[i + 1].lower != "k" &&
            prefix_ends(tokens, i + 2))
            tokens[i + 1] = make_token(std::string(prefix), TokenKind::Word, false);
    }
    // "48 k Hz", "2 M Hz", "5 µ s": a prefix typed apart from its unit is the unit written whole ("fs=48k N=1024":
    // not a word given a value of its own).
    for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
        static constexpr std::string_view kPrefixLetters[] = {"k", "M", "G", "u", "n", "p", "\u00b5", "\u03bc"};
        const QuestionToken &prefix = tokens[i + 1], &unit = tokens[i + 2];
        if (tokens[i].kind != TokenKind::Number || prefix.kind != TokenKind::Word || unit.kind != TokenKind::Word ||
            (i + 3 < tokens.size() && tokens[i + 3].text == "=") || !one_of(kPrefixLetters, prefix.text) ||
            !parse_unit(unit.text) || !parse_unit(prefix.text + unit.text))
            continue;
        tokens[i + 1] = make_token(prefix.text + unit.text, TokenKind::Word, prefix.spaced);
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i + 2));
    }
    // "minus 4", "minus twelve dB": the word signs the number after it, unless it subtracts ("20 dB minus 3
    // dB").
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        if ((tokens[i].lower != "minus" && tokens[i].lower != "negative") ||
            tokens[i + 1].kind != TokenKind::Number || tokens[i + 1].text.starts_with('-') ||
            tokens[i + 1].text.starts_with('+'))
            continue;
        if (i > 0 &&
            (tokens[i - 1].kind == TokenKind::Number || tokens[i - 1].lower == "plus" ||
             tokens[i - 1].lower == "or" ||
             (i > 1 && tokens[i - 2].kind == TokenKind::Number && tokens[i - 1].kind == TokenKind::Word)))
            continue;
        tokens[i] = make_token("-" + tokens[i + 1].text, TokenKind::Number, tokens[i].spaced);
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1));
    }
    // "2 million samples per second", "1.5 thousand": a scale word after digits.
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        std::string_view w = tokens[i + 1].lower;
        double scale = w == "thousand" ? 1e3 : w == "million" ? 1e6 : w == "billion" ? 1e9 : 0.0;
        if (scale == 0.0 || tokens[i].kind != TokenKind::Number || !std::isfinite(tokens[i].value))
            continue;
        tokens[i] = number_token(tokens[i].value * scale, tokens[i].spaced);
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1));
    }
    // "ten to the minus six", "3 times 10 to the power of -13", "ten to the sixth": a power of ten said.
    static constexpr std::string_view kOrdinals[] = {"first", "second", "third",    "fourth",
                                                     "fifth", "sixth",  "seventh",  "eighth",
                                                     "ninth", "tenth",  "eleventh", "twelfth"};
    for (std::size_t i = 0; i + 3 < tokens.size(); ++i) {
        if (!(tokens[i].lower == "ten" || (tokens[i].kind == TokenKind::Number && tokens[i].text == "10")) ||
            tokens[i + 1].lower != "to" || tokens[i + 2].lower != "the")
            continue;
        std::size_t k = i + 3;
        if (k + 1 < tokens.size() && tokens[k].lower == "power" && tokens[k + 1].lower == "of")
            k += 2;
        bool negative = k < tokens.size() && (tokens[k].lower == "minus" || tokens[k].lower == "negative");
        k += negative ? 1 : 0;
        if (k >= tokens.size())
            continue;
        std::optional<double> power;
        std::size_t end = k + 1;
        if (tokens[k].kind == TokenKind::Number && tokens[k].value == std::floor(tokens[k].value) &&
            std::fabs(tokens[k].value) <= 300 && !(negative && tokens[k].value < 0)) {
            power = tokens[k].value;
        } else if (auto at = std::find(std::begin(kOrdinals), std::end(kOrdinals), tokens[k].lower);
                   at != std::end(kOrdinals)) {
            power = static_cast<double>(at - std::begin(kOrdinals) + 1);
        } else if (std::optional<WordValue> w = read_word_value(tokens, k);
                   w && !w->fraction && w->value <= 300 && w->value == std::floor(w->value)) {
            power = w->value;
            end = w->end;
        }
        if (!power)
            continue;
        if (end < tokens.size() && tokens[end].lower == "power")
            ++end; // "ten to the sixth power"
        std::size_t first = i;
        std::string mantissa = "1";
        auto times = [](const QuestionToken &t) {
            return t.lower == "times" || t.lower == "x" || t.text == "*" || t.text == "×";
        };
        if (i >= 2 && times(tokens[i - 1]) && tokens[i - 2].kind == TokenKind::Number) {
            first = i - 2;
            mantissa = tokens[first].text;
        }
        QuestionToken joined =
            make_token(fmt::format("{}e{}", mantissa, static_cast<int>(negative ? -*power : *power)),
                       TokenKind::Number, tokens[first].spaced);
        if (!std::isfinite(joined.value) || joined.value == 0.0)
            continue;
        tokens[first] = std::move(joined);
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(first + 1),
                     tokens.begin() + static_cast<std::ptrdiff_t>(end));
        i = first;
    }
}

// "passes one tenth of the power", "unit height": a fraction or a unit amplitude said in words is that number.
void read_fraction_words(std::vector<QuestionToken> &tokens) {
    // "one tenth of", "a quarter of", "one-thousandth of": a fraction of something is that number.
    static constexpr std::pair<std::string_view, double> kParts[] = {
        {"half", 2.0},     {"third", 3.0},      {"quarter", 4.0},     {"fifth", 5.0},
        {"tenth", 10.0},   {"hundredth", 100.0}, {"thousandth", 1e3}, {"millionth", 1e6}};
    auto part_of = [&](std::string_view w) {
        for (auto [name, d] : kParts)
            if (w == name)
                return d;
        return 0.0;
    };
    // A loss asked of a fraction is its inverse in dB, said the other way: left unread.
    bool loss = std::any_of(tokens.begin(), tokens.end(), [](const QuestionToken &t) {
        return t.lower.starts_with("loss") || t.lower.starts_with("lose") || t.lower == "lost" || t.lower.starts_with("attenuat");
    });
    for (std::size_t i = 0; !loss && i + 1 < tokens.size(); ++i) {
        std::string_view w = tokens[i].lower;
        std::size_t dash = w.find('-');
        double d = 0.0;
        std::size_t span = 1;
        if (dash != std::string_view::npos && w.substr(0, dash) == "one")
            d = part_of(w.substr(dash + 1));
        else if ((w == "one" || w == "a") && tokens[i + 1].kind == TokenKind::Word && (d = part_of(tokens[i + 1].lower)) != 0.0)
            span = 2;
        if (d == 0.0 || i + span >= tokens.size() || tokens[i + span].lower != "of")
            continue;
        // Only what is left or passed: "loses a quarter of the power" leaves three quarters of it.
        static constexpr std::string_view kLeft[] = {"is", "are", "was", "be", "becomes", "to", "passes", "pass",
                                                     "leaves", "keeps", "retains", "delivers", "transmits", "only", "just"};
        if (i == 0 || !one_of(kLeft, tokens[i - 1].lower))
            continue;
        tokens[i] = make_token(fmt::format("{}", 1.0 / d), TokenKind::Number, tokens[i].spaced);
        if (span == 2)
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1));
    }
    // "unit height", "a unit-amplitude square wave": an amplitude of 1.
    auto unit_of = [](std::string_view w) { return w == "amplitude" || w == "height" || w == "peak"; };
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != TokenKind::Word)
            continue;
        std::string_view w = tokens[i].lower;
        std::size_t dash = w.find('-');
        if (w.starts_with("unit") && ((dash == 4 && unit_of(w.substr(5))) ||
                                      (w == "unit" && i + 1 < tokens.size() && unit_of(tokens[i + 1].lower)))) {
            if (dash == 4) {
                std::string piece = tokens[i].text.substr(5);
                tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1), make_token("-", TokenKind::Symbol, false));
                tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(i + 2), make_token(piece, TokenKind::Word, false));
            }
            tokens[i] = make_token("1", TokenKind::Number, tokens[i].spaced);
        }
    }
}

// The ASCII digit or sign a superscript character writes ("³" is 3, "⁻" is -), or 0 for any other text.
char superscript_char(std::string_view text) {
    static constexpr std::pair<std::string_view, char> kSuper[] = {
        {"\u2070", '0'}, {"\u00b9", '1'}, {"\u00b2", '2'}, {"\u00b3", '3'}, {"\u2074", '4'}, {"\u2075", '5'},
        {"\u2076", '6'}, {"\u2077", '7'}, {"\u2078", '8'}, {"\u2079", '9'}, {"\u207b", '-'}, {"\u207a", '+'}};
    for (const auto &[s, c] : kSuper)
        if (text == s)
            return c;
    return 0;
}

// "10³", "5×10⁻³", "2.2x10^3": a power of ten in superscript digits is written again with a caret, and an "x10"
// glued to the mantissa is split, so that read_powers reads either as one number.
void spell_powers_with_caret(std::vector<QuestionToken> &tokens) {
    for (std::size_t i = 1; i + 1 < tokens.size(); ++i) {
        const QuestionToken &next = tokens[i + 1];
        bool power_follows = !next.spaced && (next.text == "^" || superscript_char(next.text) != 0);
        if (tokens[i].kind == TokenKind::Word && tokens[i].lower == "x10" && !tokens[i].spaced &&
            tokens[i - 1].kind == TokenKind::Number && power_follows) {
            tokens[i] = make_token("x", TokenKind::Word, false);
            tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1),
                          make_token("10", TokenKind::Number, false));
        }
    }
    // Only a power of ten: after another number ("2² dBm") a superscript may as well mark a footnote or a
    // misplaced square, which the reading doubts.
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i].kind != TokenKind::Number || tokens[i].text != "10")
            continue;
        std::string sign;
        std::string digits;
        std::size_t e = i + 1;
        for (; e < tokens.size() && !tokens[e].spaced; ++e) {
            char c = superscript_char(tokens[e].text);
            if (c == 0)
                break;
            if (c == '-' || c == '+') {
                if (!sign.empty() || !digits.empty())
                    break;
                sign = std::string(1, c);
            } else {
                digits += c;
            }
        }
        // A sign with no digit after it, or superscripts running on into more digits, is no power.
        if (digits.empty() || (e < tokens.size() && !tokens[e].spaced && tokens[e].kind == TokenKind::Number))
            continue;
        std::vector<QuestionToken> caret;
        caret.push_back(make_token("^", TokenKind::Symbol, false));
        if (!sign.empty())
            caret.push_back(make_token(sign, TokenKind::Symbol, false));
        caret.push_back(make_token(digits, TokenKind::Number, false));
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1), tokens.begin() + static_cast<std::ptrdiff_t>(e));
        tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1), caret.begin(), caret.end());
        i += caret.size();
    }
}

// "2^10", "2^-3", "2**10", "2×10^-14", "1.5 x 10^3": a power written with a caret is one number; left in pieces,
// "a 2^10-point FFT" would be read as 2 points.
void read_powers(std::vector<QuestionToken> &tokens) {
    spell_powers_with_caret(tokens);
    auto times = [](const QuestionToken &t) {
        return t.text == "×" || t.text == "*" || t.text == "·" || t.lower == "x";
    };
    for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
        const QuestionToken &base = tokens[i];
        // "2**10" is written as programs write a power.
        bool stars = tokens[i + 1].text == "*" && !tokens[i + 1].spaced && tokens[i + 2].text == "*" &&
                     !tokens[i + 2].spaced;
        if (base.kind != TokenKind::Number || (tokens[i + 1].text != "^" && !stars) || tokens[i + 1].spaced ||
            base.text.starts_with('-') || base.text.starts_with('+'))
            continue;
        std::size_t e = i + (stars ? 3 : 2);
        if (e >= tokens.size())
            continue;
        bool negative = tokens[e].text == "-";
        if ((negative || tokens[e].text == "+") && !tokens[e].spaced)
            ++e;
        if (e >= tokens.size() || tokens[e].kind != TokenKind::Number || tokens[e].spaced ||
            !all_digits(tokens[e].text) || tokens[e].text.size() > 3)
            continue;
        int power = (negative ? -1 : 1) * std::stoi(tokens[e].text);
        std::size_t first = i;
        std::string text;
        if (base.text == "10" && i >= 2 && times(tokens[i - 1]) && tokens[i - 2].kind == TokenKind::Number) {
            first = i - 2; // the mantissa of scientific notation
            text = fmt::format("{}e{}", tokens[first].text, power);
        } else if (base.text == "10") {
            text = fmt::format("1e{}", power);
        } else {
            double x = std::pow(base.value, power);
            if (!std::isfinite(x) || x == 0.0)
                continue;
            text = x == std::floor(x) && x < 1e15 ? fmt::format("{:.0f}", x) : fmt::format("{}", x);
        }
        QuestionToken joined = make_token(std::move(text), TokenKind::Number, tokens[first].spaced);
        if (!std::isfinite(joined.value) || joined.value == 0.0)
            continue;
        tokens[first] = std::move(joined);
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(first + 1),
                     tokens.begin() + static_cast<std::ptrdiff_t>(e + 1));
        i = first;
    }
}

// "NF/-6dB": a minus right after a slash, against the number, signs it as it would after a space; "+/-"
// stays a swing.
void read_signs_after_slash(std::vector<QuestionToken> &tokens) {
    for (std::size_t i = 0; i + 2 < tokens.size(); ++i)
        if (tokens[i].text == "/" && tokens[i + 1].text == "-" && !tokens[i + 1].spaced &&
            tokens[i + 2].kind == TokenKind::Number && !tokens[i + 2].spaced &&
            !tokens[i + 2].text.starts_with('-') && !tokens[i + 2].text.starts_with('+') &&
            !(i > 0 && tokens[i - 1].text == "+" && !tokens[i].spaced)) {
            tokens[i + 1] = make_token("-" + tokens[i + 2].text, TokenKind::Number, false);
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i + 2));
        }
}

// "b = 1/3, 1/3, 1/3", "taps 1/4, 1/2, 1/4": a fraction that is an item of a list written with commas is
// its value, as it is inside brackets. A lone "1/8 wavelength" is left to the words around it.
void read_listed_fractions(std::vector<QuestionToken> &tokens) {
    auto fraction_at = [&](std::size_t i) {
        if (i + 2 >= tokens.size() || tokens[i].kind != TokenKind::Number || tokens[i + 1].text != "/" ||
            tokens[i + 1].spaced || tokens[i + 2].kind != TokenKind::Number || tokens[i + 2].spaced ||
            !all_digits(tokens[i + 2].text) || tokens[i + 2].value == 0.0)
            return false;
        std::string_view top = tokens[i].text;
        if (top.starts_with('-') || top.starts_with('+'))
            top.remove_prefix(1);
        return all_digits(top);
    };
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        std::vector<std::size_t> items;
        std::size_t fractions = 0, p = i;
        while (p < tokens.size() && tokens[p].kind == TokenKind::Number) {
            bool fraction = fraction_at(p);
            if (!fraction && p + 1 < tokens.size() && tokens[p + 1].text == "/")
                break;
            items.push_back(p);
            fractions += fraction;
            std::size_t after = p + (fraction ? 3 : 1);
            if (after < tokens.size() && tokens[after].text == ",")
                ++after;
            else if (!(after < tokens.size() && tokens[after].lower == "and"))
                break;
            if (after < tokens.size() && tokens[after].lower == "and")
                ++after;
            p = after;
        }
        if (items.size() < 2 || fractions == 0) {
            if (!items.empty())
                i = items.back();
            continue;
        }
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            std::size_t k = *it;
            if (!fraction_at(k))
                continue;
            double x = tokens[k].value / tokens[k + 2].value;
            tokens[k] = make_token(fmt::format("{}", x), TokenKind::Number, tokens[k].spaced);
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(k + 1), tokens.begin() + static_cast<std::ptrdiff_t>(k + 3));
        }
    }
}

// "non coherent FSK", "root mean square": a compound typed with spaces is the word typed with hyphens; "non"
// alone would leave the word it negates read as said ("coherent").
void join_spaced_compounds(std::vector<QuestionToken> &tokens) {
    auto word = [&](std::size_t i) { return i < tokens.size() && tokens[i].kind == TokenKind::Word; };
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (word(i) && word(i + 2) && tokens[i].lower == "root" && tokens[i + 1].lower == "mean" &&
            tokens[i + 2].lower == "square" && tokens[i + 1].spaced && tokens[i + 2].spaced) {
            tokens[i] = make_token(tokens[i].text + "-" + tokens[i + 1].text + "-" + tokens[i + 2].text, TokenKind::Word,
                                   tokens[i].spaced);
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1), tokens.begin() + static_cast<std::ptrdiff_t>(i + 3));
        } else if (word(i) && word(i + 1) && tokens[i].lower == "non" && tokens[i + 1].spaced) {
            tokens[i] = make_token(tokens[i].text + "-" + tokens[i + 1].text, TokenKind::Word, tokens[i].spaced);
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1));
        } else if (tokens[i].kind == TokenKind::Number && word(i + 1) && tokens[i + 1].spaced &&
                   (tokens[i + 1].lower == "qam" || tokens[i + 1].lower == "psk" || tokens[i + 1].lower == "pam" ||
                    tokens[i + 1].lower == "fsk") &&
                   all_digits(tokens[i].text) && tokens[i].value >= 2.0 && tokens[i].value <= 4096.0 &&
                   std::has_single_bit(saturating_u64(tokens[i].value))) {
            // "16 QAM": the scheme's size typed with a space, as "16-QAM" is written.
            tokens[i + 1].spaced = false;
            tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1), make_token("-", TokenKind::Symbol, false));
        } else if (tokens[i].kind == TokenKind::Number && i + 2 < tokens.size() && tokens[i + 1].text == ":" &&
                   tokens[i + 2].kind == TokenKind::Number && tokens[i + 2].text == "1" &&
                   (tokens[i + 1].spaced || tokens[i + 2].spaced)) {
            // "SWR is 3 : 1": a ratio to one typed with spaces, as "3:1" is written.
            tokens[i + 1].spaced = false;
            tokens[i + 2].spaced = false;
        }
    }
}

// Numbers written in pieces are one number: "1,000" and "1_000" are 1000, "4k-point" is 4000 points. A
// number left in pieces would be read as a list or as a smaller value.
void join_written_numbers(std::vector<QuestionToken> &tokens) {
    read_number_words(tokens);
    read_fraction_words(tokens);
    read_powers(tokens);
    read_signs_after_slash(tokens);
    read_listed_fractions(tokens);
    // "half a watt", "half an amp": a half of one named unit is 0.5 of it.
    for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
        if (tokens[i].lower == "half" && (tokens[i + 1].lower == "a" || tokens[i + 1].lower == "an") &&
            tokens[i + 2].kind == TokenKind::Word &&
            ((tokens[i + 2].lower.size() >= 3 && unit_spelling(tokens[i + 2].lower).unit) ||
             tokens[i + 2].lower == "db" || tokens[i + 2].lower == "decibel")) {
            tokens[i] = make_token("0.5", TokenKind::Number, tokens[i].spaced);
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1));
        }
    }
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != TokenKind::Number)
            continue;
        std::string digits = tokens[i].text;
        bool whole = all_digits(digits);
        // "1,000,000": groups of three digits after a comma written with no space.
        std::size_t j = i + 1;
        std::string joined = digits;
        while (whole && digits.size() <= 3 && digits[0] != '0' && j + 1 < tokens.size() && tokens[j].text == "," &&
               !tokens[j].spaced && !tokens[j + 1].spaced && tokens[j + 1].kind == TokenKind::Number &&
               tokens[j + 1].text.size() == 3 && all_digits(tokens[j + 1].text)) {
            joined += tokens[j + 1].text;
            j += 2;
        }
        // "1_000": the underscores of a written number.
        if (whole && j < tokens.size() && !tokens[j].spaced && tokens[j].kind == TokenKind::Word &&
            tokens[j].text.starts_with('_')) {
            std::string rest = tokens[j].text;
            std::erase(rest, '_');
            if (all_digits(rest) && tokens[j].text.size() % 4 == 0) {
                joined += rest;
                ++j;
            }
        }
        if (j > i + 1) {
            tokens[i] = make_token(joined, TokenKind::Number, tokens[i].spaced);
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1), tokens.begin() + static_cast<std::ptrdiff_t>(j));
            continue;
        }
        // "12.5R", "30 R,": a lone capital R after a number is ohms, as in "50R", unless it is a symbol
        // given a value of its own ("30 R = 2 km").
        if (i + 1 < tokens.size() && tokens[i + 1].text == "R" && tokens[i + 1].kind == TokenKind::Word &&
            (!whole || tokens[i + 1].spaced) &&
            (i + 2 >= tokens.size() ||
             (tokens[i + 2].kind == TokenKind::Symbol && tokens[i + 2].text != "=" && tokens[i + 2].text != "(") ||
             (tokens[i + 2].kind == TokenKind::Word && tokens[i + 2].spaced))) {
            tokens[i + 1] = make_token("ohm", TokenKind::Word, true);
            continue;
        }
        if (i + 1 >= tokens.size() || tokens[i + 1].spaced || tokens[i + 1].kind != TokenKind::Word)
            continue;
        const std::string &next = tokens[i + 1].text;
        // "4k7", "1M5", "4R7", "50R": the prefix letter stands for the decimal point, R for ohms. Read as
        // "4.7k" (a bare prefix, placed by the input's unit) and "4.7 ohm".
        if (whole && !next.empty() && (next[0] == 'R' || (prefix_scale(next[0]) != 0.0 && next.size() > 1)) &&
            (next.size() == 1 || all_digits(std::string_view(next).substr(1))) && tokens[i].text.size() <= 4) {
            std::string decimal = next.size() > 1 ? digits + "." + next.substr(1) : digits;
            std::string unit = next[0] == 'R' ? "ohm" : next.substr(0, 1);
            bool spaced = tokens[i].spaced;
            tokens[i] = make_token(decimal, TokenKind::Number, spaced);
            tokens[i + 1] = make_token(unit, TokenKind::Word, next[0] == 'R');
            continue;
        }
        double scale = next.empty() ? 0.0 : prefix_scale(next[0]);
        if (scale == 0.0)
            continue;
        auto scaled = [&] {
            double x = tokens[i].value * scale;
            std::string text = x == std::floor(x) && x < 1e15 ? fmt::format("{:.0f}", x) : fmt::format("{}", x);
            return make_token(std::move(text), TokenKind::Number, tokens[i].spaced);
        };
        if (next.size() > 2 && next[1] == '-' && counted_piece(unicode::lower(next.substr(2)))) {
            std::string piece = next.substr(2);
            tokens[i] = scaled();
            tokens[i + 1] = make_token(piece, TokenKind::Word, false);
            tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1), make_token("-", TokenKind::Symbol, false));
        } else if (next.size() == 1 && i + 2 < tokens.size() && tokens[i + 2].kind == TokenKind::Word &&
                   counted_piece(tokens[i + 2].lower)) {
            tokens[i] = scaled();
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1));
        }
    }
}

} // namespace

int cardinal_word(std::string_view word) { return cardinal_below_hundred(word); }

namespace {

std::vector<QuestionToken> read_tokens(std::string_view text);

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// The reader tokenizes the same model meanings and names for every capability it tries; they are kept,
// bounded like the word sets.
constexpr std::size_t kTokenMemoSize = 4096;
thread_local std::unordered_map<std::string, std::vector<QuestionToken>, TextHash, std::equal_to<>> token_memo;

} // namespace

std::vector<QuestionToken> tokenize_question(std::string_view text) {
    if (auto it = token_memo.find(text); it != token_memo.end())
        return it->second;
    if (token_memo.size() >= kTokenMemoSize)
        token_memo.clear();
    return token_memo.emplace(std::string(text), read_tokens(text)).first->second;
}

namespace {

// "x = [2, -1, 3]   # energy?", "T = 2.5 ms  // omega?": the mark of a comment in a script sets off what
// is asked from the values stated before it, as a stop would. Opening the text it marks nothing; after a
// number and before a unit ("f = 1.5E6  # Hz -> omega") it only tells the number's unit.
void read_comment_marks(std::vector<QuestionToken> &tokens) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const bool hash = tokens[i].text == "#";
        const bool slashes = tokens[i].text == "/" && i + 1 < tokens.size() && tokens[i + 1].text == "/" && !tokens[i + 1].spaced;
        if (!hash && !slashes)
            continue;
        const std::size_t width = hash ? 1 : 2;
        const std::size_t after = i + width;
        // "bin #3", "a/b//c": a mark against the words beside it is no comment; "the # of bins" counts.
        if ((i > 0 && !tokens[i].spaced) || (after < tokens.size() && !tokens[after].spaced) ||
            (hash && after < tokens.size() && tokens[after].lower == "of"))
            continue;
        auto first = tokens.begin() + static_cast<std::ptrdiff_t>(i);
        if (i == 0 || (tokens[i - 1].kind == TokenKind::Number && unit_at(tokens, after))) {
            if (after < tokens.size())
                tokens[after].spaced = true;
            tokens.erase(first, first + static_cast<std::ptrdiff_t>(width));
            --i;
            continue;
        }
        if (after >= tokens.size())
            continue;
        tokens.erase(first + 1, first + static_cast<std::ptrdiff_t>(width));
        tokens[i] = make_token(".", TokenKind::Symbol, true);
    }
}

// "quick q: 64-QAM SER?", "Q: 12-bit ADC SQNR?": a "q" with a colon opening the text stands for "question".
// Read as the symbol Q it would take the number after it. "Q: 35, f0 = 50 Hz" stays the Q factor: a
// plain number set off by a stop, with no opener word before it.
void read_question_marks(std::vector<QuestionToken> &tokens) {
    static constexpr std::string_view kOpeners[] = {"quick", "short", "simple", "easy", "dumb", "silly", "stupid",
                                                    "basic", "small", "fast", "random", "noob", "newbie", "another"};
    std::size_t i = 0;
    bool opener = !tokens.empty() && one_of(kOpeners, tokens[0].lower);
    if (opener)
        i = 1;
    if (i + 2 >= tokens.size() || tokens[i].lower != "q" || tokens[i + 1].text != ":")
        return;
    const std::size_t after = i + 2;
    bool plain_number = tokens[after].kind == TokenKind::Number &&
                        (after + 1 >= tokens.size() || (tokens[after + 1].kind == TokenKind::Symbol &&
                                                         tokens[after + 1].text != "-"));
    if (!opener && plain_number)
        return;
    tokens[i] = make_token("question", TokenKind::Word, tokens[i].spaced);
}

std::vector<QuestionToken> read_tokens(std::string_view text) {
    std::u32string chars = normalise(text);
    std::u32string_view view(chars);
    std::vector<QuestionToken> tokens;
    std::size_t j = 0;
    while (j < view.size() && tokens.size() < kMaxQuestionTokens) {
        char32_t c = view[j];
        if (is_question_whitespace(c)) {
            ++j;
            continue;
        }
        bool spaced = j == 0 || is_question_whitespace(view[j - 1]);
        if (c == U'(') {
            std::size_t close = 0;
            std::string tuple = tuple_text(view, j, close);
            if (!tuple.empty()) {
                tokens.push_back(
                    {tuple, tuple, std::numeric_limits<double>::quiet_NaN(), spaced, TokenKind::List});
                j = close + 1;
                continue;
            }
        }
        if (c == U'[') {
            if (std::size_t end = bracket_end(view, j)) {
                tokens.push_back(make_token(encode(view.substr(j, end - j)), TokenKind::List, spaced));
                j = end;
                continue;
            }
            tokens.push_back(make_token("[", TokenKind::Symbol, spaced));
            ++j;
            continue;
        }
        // "n = 0..9": the two dots of a range, not a decimal point.
        if (c == U'.' && j + 2 < view.size() && view[j + 1] == U'.' && view[j + 2] != U'.' && (j == 0 || view[j - 1] != U'.')) {
            tokens.push_back(make_token("..", TokenKind::Symbol, spaced));
            j += 2;
            continue;
        }
        bool starts_number = is_ascii_digit(c) ||
                             (c == U'.' && j + 1 < view.size() && is_ascii_digit(view[j + 1])) ||
                             ((c == U'+' || c == U'-') && sign_may_start_number(view, j));
        std::size_t end = j + 1;
        TokenKind kind = TokenKind::Symbol;
        if (starts_number) {
            end = number_end(view, j);
            kind = TokenKind::Number;
        } else if (is_question_letter(c) || c == U'_') {
            end = word_end(view, j);
            kind = TokenKind::Word;
        }
        // "3 kHz @ 0.5 dB", "4096 pts @ 96k": the at sign is the word.
        if (kind == TokenKind::Symbol && c == U'@')
            tokens.push_back(make_token("at", TokenKind::Word, spaced));
        else
            tokens.push_back(make_token(encode(view.substr(j, end - j)), kind, spaced));
        j = end;
    }
    read_comment_marks(tokens);
    read_question_marks(tokens);
    join_written_numbers(tokens);
    join_spaced_compounds(tokens);
    return tokens;
}

} // namespace

std::string normalize_word(std::string_view word) {
    static constexpr std::pair<std::string_view, std::string_view> kGreek[] = {
        {"σ", "sigma"}, {"μ", "mu"},    {"µ", "mu"},    {"λ", "lambda"}, {"α", "alpha"}, {"β", "beta"},
        {"ρ", "rho"},   {"θ", "theta"}, {"ω", "omega"}, {"δ", "delta"},  {"Δ", "delta"}, {"π", "pi"},
        {"τ", "tau"},   {"Γ", "gamma"}, {"γ", "gamma"}, {"η", "eta"},
    };
    for (const auto &[letter, name] : kGreek) {
        if (word == letter)
            return std::string(name);
    }
    if (word == "times")
        return std::string(word);
    std::size_t chars = unicode::code_point_count(word);
    if (chars < 4)
        return std::string(word);
    if (chars >= 5 && word.ends_with("ies"))
        return std::string(word.substr(0, word.size() - 3)) + "y";
    if (word.ends_with("s") && !word.ends_with("ss") && !word.ends_with("us") && !word.ends_with("is")) {
        return std::string(word.substr(0, word.size() - 1));
    }
    return std::string(word);
}

bool ends_sentence(const QuestionToken &t) {
    return t.kind == TokenKind::Symbol && (t.text == "." || t.text == "?" || t.text == "!" || t.text == ";");
}

std::size_t last_sentence_start(const std::vector<QuestionToken> &tokens) {
    std::size_t end = tokens.size();
    while (end > 0 && tokens[end - 1].kind == TokenKind::Symbol)
        --end;
    std::size_t start = end;
    while (start > 0 && !ends_sentence(tokens[start - 1]))
        --start;
    return start;
}

std::string_view word_at(const std::vector<QuestionToken> &tokens, std::size_t i) {
    return i < tokens.size() && tokens[i].kind == TokenKind::Word ? std::string_view(tokens[i].lower) : std::string_view();
}

std::string normalized_word_at(const std::vector<QuestionToken> &tokens, std::size_t i) {
    return i < tokens.size() && tokens[i].kind == TokenKind::Word ? normalize_word(tokens[i].lower) : std::string();
}

namespace {

std::vector<std::string> read_word_set(std::string_view text) {
    std::vector<std::string> out;
    for (const QuestionToken &t : tokenize_question(text)) {
        if (t.kind != TokenKind::Word)
            continue;
        std::string word = t.lower;
        std::erase(word, '\'');
        std::string norm = normalize_word(word);
        if (!is_stop_word(word) && !is_stop_word(norm))
            out.push_back(norm);
        if (word.find('-') == std::string::npos)
            continue;
        std::string_view rest(word);
        while (true) {
            std::size_t dash = rest.find('-');
            std::string_view part = rest.substr(0, dash);
            if (!part.empty() && !is_stop_word(part))
                out.push_back(normalize_word(part));
            if (dash == std::string_view::npos)
                break;
            rest.remove_prefix(dash + 1);
        }
    }
    return out;
}

// The reader asks for the words of the same model meanings and names for every capability it tries, so
// they are kept; the bound keeps a long run of distinct questions from growing it without end.
constexpr std::size_t kWordSetMemoSize = 4096;
thread_local std::unordered_map<std::string, std::vector<std::string>, TextHash, std::equal_to<>> word_set_memo;

} // namespace

std::vector<std::string> word_set(std::string_view text) {
    if (auto it = word_set_memo.find(text); it != word_set_memo.end())
        return it->second;
    if (word_set_memo.size() >= kWordSetMemoSize)
        word_set_memo.clear();
    return word_set_memo.emplace(std::string(text), read_word_set(text)).first->second;
}

namespace {

bool word_in(std::string_view word, std::initializer_list<std::string_view> words) {
    return one_of(words, word);
}

bool symbol_in(const QuestionToken &t, std::initializer_list<std::string_view> symbols) {
    return t.kind == TokenKind::Symbol && word_in(t.text, symbols);
}

// "hw3", "q12", "ex4b": a label word run together with its number.
bool numbered_label(std::string_view word) {
    for (std::string_view label : {"hw", "q", "ex", "problem", "exercise", "question", "task"}) {
        if (word.size() <= label.size() || word.substr(0, label.size()) != label)
            continue;
        std::string_view rest = word.substr(label.size());
        std::size_t digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9')
            ++digits;
        if (digits > 0 && rest.size() - digits <= 1)
            return true;
    }
    return false;
}

// How many tokens an opener at `i` takes, its closing mark included; 0 where none starts there. What
// follows must be more of the question, spaced from it.
std::size_t opener_length(const std::vector<QuestionToken> &tokens, std::size_t i) {
    auto word = [&](std::size_t k) { return word_at(tokens, k); };
    auto ends_at = [&](std::size_t k) { return k < tokens.size() && tokens[k].spaced; };
    std::size_t k = i;
    // "Hi,", "Hello -", "Hey team,", "Good morning all:"
    if (word_in(word(k), {"hi", "hello", "hey", "hiya", "howdy", "greetings"}) ||
        (word(k) == "good" && word_in(word(k + 1), {"morning", "afternoon", "evening", "day"}))) {
        k += word(k) == "good" ? 2 : 1;
        for (int n = 0; n < 2 && word_in(word(k), {"team", "all", "everyone", "everybody", "folks", "guys", "there",
                                                   "friends", "again"});
             ++n)
            ++k;
        if (k < tokens.size() && symbol_in(tokens[k], {",", "!", "-", ":", "."}))
            ++k;
        else if (word(k).empty())
            return 0;
        return ends_at(k) ? k - i : 0;
    }
    // "Please help.", "Help please:", "Need help -", "Can you help?", "Can you tell me:": a plea before the
    // question, closed by its own mark.
    {
        std::size_t j = k;
        if (word(j) == "please" && word(j + 1) == "help")
            j += 2;
        else if (word(j) == "help" && word(j + 1) == "please")
            j += 2;
        else if (word(j) == "need" && word(j + 1) == "help")
            j += 2;
        else if (word_in(word(j), {"can", "could"}) && word(j + 1) == "you" && word_in(word(j + 2), {"help", "tell"}))
            j += word(j + 3) == "me" || word(j + 3) == "us" ? 4 : 3;
        if (j > k && j < tokens.size() && symbol_in(tokens[j], {":", "-", ".", "!", "?"}) && ends_at(j + 1))
            return j + 1 - k;
    }
    // "Quick one:", "Quick question -", "Easy one,"
    if (word_in(word(k), {"quick", "easy", "simple", "short", "small", "basic", "silly", "another", "next"}) &&
        word_in(word(k + 1), {"one", "question", "q", "check", "query", "thing"})) {
        k += 2;
        if (k < tokens.size() && symbol_in(tokens[k], {":", "-", ",", ".", "!"}) && ends_at(k + 1))
            return k + 1 - i;
        return 0;
    }
    // "Homework 3:", "Problem 2.4:", "Q:" (read as "question:"), "Exercise 3(b) -", "HW3:"
    bool numbered = numbered_label(word(k));
    if (numbered || word_in(word(k), {"homework", "hw", "problem", "prob", "exercise", "question", "task",
                                      "assignment", "example", "quiz", "exam", "lab", "tutorial", "worksheet"})) {
        ++k;
        std::size_t stop = std::min(tokens.size(), k + 4);
        while (k < stop && !symbol_in(tokens[k], {":", "-", ")", "."})) {
            const QuestionToken &t = tokens[k];
            bool number_like = t.kind == TokenKind::Number || symbol_in(t, {"#", "("}) ||
                               (t.kind == TokenKind::Word && t.lower.size() <= 3 &&
                                (t.lower == "no" || std::any_of(t.lower.begin(), t.lower.end(),
                                                                [](char c) { return c >= '0' && c <= '9'; }) ||
                                 (t.lower.size() == 1 && !t.spaced)));
            if (!number_like)
                return 0;
            numbered = true;
            ++k;
        }
        if (k >= stop)
            return 0;
        if (tokens[k].text == ")" && k + 1 < tokens.size() && tokens[k + 1].text == ":")
            ++k;
        if (!ends_at(k + 1))
            return 0;
        // "Q: 10, f0 = 1 kHz": a bare label before a value may be the value's own name.
        if (!numbered && tokens[k + 1].kind != TokenKind::Word)
            return 0;
        if (tokens[k].text == "." && !numbered)
            return 0;
        return k + 1 - i;
    }
    return 0;
}

// Closing courtesies; the longest that ends the question is taken. A guarded one ("TIA", "best") is also a
// name or a word of a question, so it counts only after a mark that ends the question.
struct Closer {
    std::string_view words;
    bool guarded;
};
constexpr Closer kClosers[] = {
    {"thank you very much", false}, {"thank you so much", false}, {"thank you in advance", false},
    {"thank you for your help", false}, {"thank you again", false}, {"thank you", false},
    {"thanks for your help", false}, {"thanks for the help", false}, {"thanks in advance", false},
    {"thanks very much", false}, {"thanks so much", false}, {"thanks a lot", false}, {"thanks a bunch", false},
    {"thanks a ton", false}, {"thanks again", false}, {"thanks all", false}, {"thanks everyone", false},
    {"thanks guys", false}, {"thanks team", false}, {"thanks", false}, {"many thanks", false},
    {"thx", false}, {"thnx", false}, {"thanx", false}, {"tnx", false}, {"cheers", false},
    {"much appreciated", false}, {"any help appreciated", false}, {"any help is appreciated", false},
    {"help appreciated", false}, {"appreciated", false}, {"i appreciate it", false}, {"appreciate it", false},
    {"please advise", false}, {"kind regards", false}, {"best regards", false}, {"regards", false},
    {"tia", true}, {"ty", true}, {"best", true},
};

// Tokens a closing courtesy takes at the end of tokens[0, end); 0 where none ends there.
std::size_t closer_length(const std::vector<QuestionToken> &tokens, std::size_t end) {
    std::size_t best = 0;
    for (const Closer &closer : kClosers) {
        std::size_t n = 1 + static_cast<std::size_t>(std::count(closer.words.begin(), closer.words.end(), ' '));
        if (n <= best || n + 2 > end)
            continue;
        std::string said;
        bool same = true;
        for (std::size_t j = end - n; j < end && same; ++j) {
            same = tokens[j].kind == TokenKind::Word;
            said += (j > end - n ? " " : "") + tokens[j].lower;
        }
        same = same && said == closer.words;
        if (same && closer.guarded && !symbol_in(tokens[end - n - 1], {".", "!", "?", ",", "-", ";"}))
            same = false;
        if (same)
            best = n;
    }
    return best;
}

} // namespace

// "2e-13W", "5e3Hz": a number in exponent form run together with its unit is one number; the words alone
// would leave 2 and 13 W, or 5 and a word no one types.
void read_glued_exponents(std::vector<QuestionToken> &tokens) {
    auto glued = [&](std::size_t k, TokenKind kind) {
        return k < tokens.size() && tokens[k].kind == kind && !tokens[k].spaced;
    };
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        const QuestionToken &n = tokens[i];
        if (n.kind != TokenKind::Number || n.lower.find('e') != std::string::npos || !glued(i + 1, TokenKind::Word))
            continue;
        const std::string &w = tokens[i + 1].text;
        if ((w == "e" || w == "E") && glued(i + 2, TokenKind::Symbol) &&
            (tokens[i + 2].text == "-" || tokens[i + 2].text == "+") && glued(i + 3, TokenKind::Number) &&
            all_digits(tokens[i + 3].text)) {
            std::string text = n.text + w + tokens[i + 2].text + tokens[i + 3].text;
            tokens[i] = make_token(std::move(text), TokenKind::Number, n.spaced);
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1), tokens.begin() + static_cast<std::ptrdiff_t>(i + 4));
            continue;
        }
        std::size_t digits = 1;
        while (digits < w.size() && w[digits] >= '0' && w[digits] <= '9')
            ++digits;
        if ((w[0] == 'e' || w[0] == 'E') && digits > 1 && digits < w.size()) {
            std::string unit = w.substr(digits);
            tokens[i] = make_token(n.text + w.substr(0, digits), TokenKind::Number, n.spaced);
            tokens[i + 1] = make_token(std::move(unit), TokenKind::Word, false);
        }
    }
}

// Tokens a precision asked for takes at `k` ("significant figures", "sig figs", "s.f.", "decimal places",
// "dp"), after its count; 0 where none starts there.
std::size_t precision_length(const std::vector<QuestionToken> &tokens, std::size_t k) {
    auto word = [&](std::size_t i) { return word_at(tokens, i); };
    auto mark = [&](std::size_t i) { return i < tokens.size() && tokens[i].text == "." && !tokens[i].spaced; };
    if (word_in(word(k), {"significant", "sig", "decimal"}) &&
        word_in(word(k + 1), {"figures", "figure", "figs", "fig", "digits", "digit", "places", "place"}))
        return 2;
    if (word(k) == "sig" && mark(k + 1) && word_in(word(k + 2), {"figs", "figures"}))
        return 3;
    if (word_in(word(k), {"sf", "dp", "decimals", "sigfigs"}))
        return 1;
    // "s.f.", "d.p."
    if (word_in(word(k), {"s", "d"}) && mark(k + 1) && word(k + 2) == (word(k) == "s" ? "f" : "p") && !tokens[k + 2].spaced)
        return mark(k + 3) ? 4 : 3;
    return 0;
}

// "Give 3 significant figures.", "(to 2 decimal places)", "answer to 3 s.f.": how precisely to write the
// answer says nothing of what it is. The run, with the words that ask for it, is set aside.
void drop_precision_asked(std::vector<QuestionToken> &tokens) {
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const QuestionToken &n = tokens[i];
        if (n.kind != TokenKind::Number || !(n.value >= 1 && n.value <= 12) || n.value != std::floor(n.value))
            continue;
        std::size_t len = precision_length(tokens, i + 1);
        if (len == 0)
            continue;
        std::size_t from = i;
        while (from > 0 && tokens[from - 1].kind == TokenKind::Word &&
               word_in(tokens[from - 1].lower, {"to", "in", "with", "give", "giving", "answer", "round", "rounded",
                                                "correct", "accurate", "please", "it", "me", "the", "your", "result",
                                                "express", "expressed", "quote", "state", "using", "use"}))
            --from;
        std::size_t to = i + 1 + len;
        bool bracketed = from > 0 && tokens[from - 1].text == "(" && to < tokens.size() && tokens[to].text == ")";
        if (bracketed) {
            --from;
            ++to;
        } else if (from > 0 && symbol_in(tokens[from - 1], {","}) ) {
            --from;
        }
        // What stays must still be a question.
        if (from < 2)
            continue;
        // "...pair? Give 3 significant figures.": the mark that closed the request goes with it.
        if (to < tokens.size() && symbol_in(tokens[to], {".", "!"}) && symbol_in(tokens[from - 1], {"?", ".", "!"}))
            ++to;
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(from), tokens.begin() + static_cast<std::ptrdiff_t>(to));
        i = from;
    }
}

// "(approximately)", ", roughly?", "Roughly, what ...": asking for a rough answer asks for the same result.
// "~3 dB", "≈ 1.4 V": a value marked as rough is the value.
void drop_rough_asked(std::vector<QuestionToken> &tokens) {
    for (std::size_t k = 0; k + 1 < tokens.size();) {
        const QuestionToken &t = tokens[k];
        // Only the marks: "about" and "approximately" before a value are read by the rules of values said
        // twice ("25 m/s, about 90 km/h").
        bool rough = symbol_in(t, {"~", "\u2248"});
        if (rough && tokens[k + 1].kind == TokenKind::Number) {
            bool spaced = t.spaced;
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(k));
            tokens[k].spaced = spaced || k == 0;
            continue;
        }
        ++k;
    }
    auto rough = [&](std::size_t k) {
        return k < tokens.size() && tokens[k].kind == TokenKind::Word &&
               word_in(tokens[k].lower, {"approximately", "approx", "roughly", "ballpark"});
    };
    auto ends = [&](std::size_t k) { return k >= tokens.size() || symbol_in(tokens[k], {"?", ".", "!"}); };
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (!rough(k))
            continue;
        std::size_t from = k, to = k + 1;
        if (to < tokens.size() && tokens[to].text == "." && !tokens[to].spaced && tokens[k].lower == "approx")
            ++to;
        if (from > 0 && tokens[from - 1].text == "(" && to < tokens.size() && tokens[to].text == ")") {
            --from;
            ++to;
        } else if (from > 0 && symbol_in(tokens[from - 1], {","}) && (ends(to) || symbol_in(tokens[to], {","}))) {
            --from;
        } else if (k == 0 && to < tokens.size() && (symbol_in(tokens[to], {","}) || tokens[to].kind == TokenKind::Word)) {
            // "Roughly, what is ...", "Approximately what is ...": before the question word.
            if (symbol_in(tokens[to], {","}))
                ++to;
            else if (!word_in(tokens[to].lower, {"what", "how", "which", "where", "when"}))
                continue;
        } else if (!ends(to)) {
            continue;
        }
        if (tokens.size() - (to - from) < 3)
            continue;
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(from), tokens.begin() + static_cast<std::ptrdiff_t>(to));
        if (from < tokens.size() && from == 0)
            tokens.front().spaced = true;
        k = from == 0 ? 0 : from - 1;
    }
}

void read_grouped_thousands(std::vector<QuestionToken> &tokens) {
    // A group of three digits, the last one perhaps with a fraction: "000", "096", "000.5".
    auto group = [](const QuestionToken &t) {
        if (t.kind != TokenKind::Number || !t.spaced || t.text.size() < 3 || !all_digits(t.text.substr(0, 3)))
            return false;
        return t.text.size() == 3 || (t.text[3] == '.' && t.text.size() > 4 && all_digits(t.text.substr(4)));
    };
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        const QuestionToken &lead = tokens[i];
        std::string_view digits = std::string_view(lead.text).substr(lead.text[0] == '-' || lead.text[0] == '+' ? 1 : 0);
        if (lead.kind != TokenKind::Number || digits.empty() || digits.size() > 3 || !all_digits(digits) ||
            digits[0] == '0')
            continue;
        if (i >= 1 && tokens[i - 1].kind == TokenKind::Number)
            continue;
        std::size_t end = i + 1;
        bool zeros = true;
        while (end < tokens.size() && group(tokens[end]) && (end == i + 1 || tokens[end - 1].text.size() == 3)) {
            zeros = zeros && tokens[end].text[0] == '0';
            ++end;
        }
        std::size_t groups = end - (i + 1);
        if (groups == 0)
            continue;
        // "1 000 000", "4 096": a group no one writes alone. "3 100 Hz": one group, and what follows is no
        // further number of a list.
        // "1, 2 000": a number inside a list may be the list's own.
        bool in_list = i >= 2 && tokens[i - 1].text == "," && tokens[i - 2].kind == TokenKind::Number;
        bool after_ok = end >= tokens.size() || (tokens[end].kind != TokenKind::Number && tokens[end].text != ",");
        if (!zeros && (in_list || !(groups == 1 && after_ok)))
            continue;
        if (end < tokens.size() && tokens[end].kind == TokenKind::Number)
            continue;
        std::string text = lead.text;
        for (std::size_t k = i + 1; k < end; ++k)
            text += tokens[k].text;
        tokens[i] = make_token(std::move(text), TokenKind::Number, lead.spaced);
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1), tokens.begin() + static_cast<std::ptrdiff_t>(end));
    }
}

// "What sample period at most avoids aliasing?", "the interval at the most": a bound said after the asked
// noun, with no value beside it ("1 dB at most", "at most 3 dB"), asks the largest of it, as "maximum"
// before the noun does.
void read_bound_asked(std::vector<QuestionToken> &tokens) {
    for (std::size_t k = 1; k + 2 < tokens.size(); ++k) {
        std::size_t most = tokens[k + 1].lower == "the" ? k + 2 : k + 1;
        if (tokens[k].lower != "at" || tokens[most].lower != "most" || tokens[k - 1].kind != TokenKind::Word ||
            is_stop_word(tokens[k - 1].lower) || (k >= 2 && tokens[k - 2].kind == TokenKind::Number))
            continue;
        if (most + 1 < tokens.size() && (tokens[most + 1].kind == TokenKind::Number || tokens[most + 1].kind == TokenKind::List ||
                                         tokens[most + 1].lower == "of"))
            continue;
        tokens[k] = make_token("maximum", TokenKind::Word, tokens[k].spaced);
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(k + 1), tokens.begin() + static_cast<std::ptrdiff_t>(most + 1));
    }
}

std::vector<QuestionToken> without_courtesies(std::vector<QuestionToken> tokens) {
    drop_precision_asked(tokens);
    drop_rough_asked(tokens);
    read_bound_asked(tokens);
    // "min order???", "a coefficients?!": a run of marks asks once.
    for (std::size_t i = 0; i + 1 < tokens.size();) {
        bool mark = symbol_in(tokens[i], {"?", "!"}) && symbol_in(tokens[i + 1], {"?", "!"});
        if (mark && (tokens[i].text == "?" || tokens[i + 1].text == "?")) {
            tokens[i] = make_token("?", TokenKind::Symbol, tokens[i].spaced);
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1));
        } else {
            ++i;
        }
    }
    // "The longest sampling interval that avoids aliasing is:": an exam stem closing on its copula asks.
    if (std::size_t n = tokens.size(); n >= 3 && tokens[n - 1].text == ":" &&
        word_in(tokens[n - 2].lower, {"is", "are", "equals", "be", "was"}))
        tokens[n - 1] = make_token("?", TokenKind::Symbol, tokens[n - 1].spaced);
    // "... input reactance? (urgent)": a bracketed plea after the question.
    if (std::size_t n = tokens.size(); n >= 5 && tokens[n - 1].text == ")") {
        std::size_t open = n - 1;
        while (open > 0 && tokens[open - 1].kind == TokenKind::Word && n - open <= 3)
            --open;
        if (open > 0 && tokens[open - 1].text == "(" && open < n - 1) {
            bool plea = true;
            for (std::size_t k = open; k < n - 1 && plea; ++k)
                plea = word_in(tokens[k].lower, {"urgent", "asap", "please", "pls", "plz", "thanks", "thx", "help",
                                                 "quick", "quickly", "again", "sorry", "thank", "you"});
            if (plea)
                tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(open - 1), tokens.end());
        }
    }
    std::size_t first = 0;
    for (int round = 0; round < 4; ++round) {
        std::size_t n = opener_length(tokens, first);
        if (n == 0)
            break;
        first += n;
    }
    std::size_t end = tokens.size();
    for (int round = 0; round < 4 && end > first + 2; ++round) {
        std::size_t stop = end;
        while (stop > first + 2 && (symbol_in(tokens[stop - 1], {".", "!", ",", ";"}) ||
                                    (tokens[stop - 1].text == ")" && tokens[stop - 2].text == ":")))
            stop -= tokens[stop - 1].text == ")" ? 2 : 1;
        std::size_t n = closer_length(tokens, stop);
        if (n == 0 || stop - n < first + 2)
            break;
        end = stop - n;
    }
    // "..., thanks": the comma or dash left before the courtesy closes nothing.
    if (end < tokens.size())
        while (end > first + 2 && symbol_in(tokens[end - 1], {",", "-", ";", ":"}))
            --end;
    if (first == 0 && end == tokens.size())
        return tokens;
    std::vector<QuestionToken> kept(tokens.begin() + static_cast<std::ptrdiff_t>(first),
                                    tokens.begin() + static_cast<std::ptrdiff_t>(end));
    kept.front().spaced = true;
    return kept;
}

std::pair<std::size_t, std::size_t> skip_request_phrases(const std::vector<QuestionToken> &tokens) {
    std::size_t start = 0;
    bool moved = true;
    while (moved) {
        moved = false;
        for (const auto &phrase : REQUEST_PHRASES) {
            std::size_t k = phrase[1].empty() ? 1 : 2;
            // A phrase never takes the last token.
            if (tokens.size() - start <= k)
                continue;
            bool applies = true;
            for (std::size_t i = 0; i < k && applies; ++i) {
                const QuestionToken &t = tokens[start + i];
                applies = t.kind == TokenKind::Word && t.lower == phrase[i];
            }
            if (applies) {
                start += k;
                moved = true;
                break;
            }
        }
    }
    std::size_t end = tokens.size();
    while (end > start) {
        const QuestionToken &t = tokens[end - 1];
        if (t.kind != TokenKind::Symbol || (t.text != "." && t.text != "?" && t.text != "!"))
            break;
        --end;
    }
    return {start, end};
}

bool tokens_differ(const std::vector<QuestionToken> &a, const std::vector<QuestionToken> &b) {
    if (a.size() != b.size())
        return true;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind == TokenKind::Number && b[i].kind == TokenKind::Number) {
            if (!numbers_agree(a[i].value, b[i].value, 1e-9))
                return true;
        } else if (a[i].text != b[i].text) {
            return true;
        }
    }
    return false;
}

bool is_symbol_like(const QuestionToken &token) {
    if (token.kind != TokenKind::Word || is_stop_word(token.lower))
        return false;
    std::u32string chars = decode(token.text);
    if (chars.size() < 3)
        return true;
    return std::any_of(chars.begin() + 1, chars.end(), [](char32_t c) { return unicode::is_upper(c); });
}

std::string remove_whitespace(std::string_view text) {
    std::u32string chars = decode(text);
    std::erase_if(chars, is_question_whitespace);
    return encode(chars);
}

std::string_view trim_whitespace(std::string_view text) {
    if (!unicode::is_valid_utf8(text))
        return text;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t next = pos;
        if (!is_question_whitespace(unicode::decode_at(text, next)))
            break;
        pos = next;
    }
    text.remove_prefix(pos);
    std::size_t end = text.size();
    while (end > 0) {
        std::size_t start = end - 1;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        std::size_t at = start;
        if (!is_question_whitespace(unicode::decode_at(text, at)))
            break;
        end = start;
    }
    return text.substr(0, end);
}

} // namespace quvo
