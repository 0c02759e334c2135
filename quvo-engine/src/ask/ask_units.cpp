// Units after numbers and written lists in question text.
#include "ask/ask_units.hpp"

#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace quvo {

namespace {

constexpr std::size_t kMaxUnitNameChars = 16;
constexpr std::size_t kMaxCaseRespelledChars = 6; // 64 case variants at most

// Unit names people write in full, singular; prefixed names ("kilohertz") are read through kPrefixNames.
constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kUnitNames = {{
    {"megohm", "Mohm"}, {"msec", "ms"}, {"usec", "us"}, {"nsec", "ns"},
    {"hertz", "Hz"}, {"volt", "V"},  {"watt", "W"},  {"ampere", "A"}, {"amp", "A"},   {"second", "s"},
    {"sec", "s"},    {"meter", "m"}, {"metre", "m"}, {"ohm", "ohm"},  {"farad", "F"}, {"henry", "H"},
    {"joule", "J"},  {"gram", "g"},   {"mile", "mi"},  {"foot", "ft"},  {"kelvin", "K"},
    {"knot", "kn"},
}};
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kPrefixNames = {{
    {"giga", "G"}, {"mega", "M"}, {"kilo", "k"}, {"centi", "c"}, {"milli", "m"}, {"micro", "u"}, {"nano", "n"}, {"pico", "p"},
}};

std::string ascii_lower(std::string_view word) {
    std::string out(word);
    for (char &c : out)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return out;
}

bool ascii_letters(std::string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

std::optional<std::string> named_unit(std::string_view lower) {
    for (auto [prefix, symbol] : kPrefixNames) {
        if (!lower.starts_with(prefix))
            continue;
        std::string_view rest = lower.substr(prefix.size());
        if (rest == "hm") // "kilohm", "megohm"
            rest = "ohm";
        if (rest.empty())
            return std::nullopt;
        if (std::optional<std::string> unit = named_unit(rest))
            return std::string(symbol) + *unit;
        return std::nullopt;
    }
    for (auto [name, symbol] : kUnitNames) {
        if (name == lower)
            return std::string(symbol);
    }
    return std::nullopt;
}

// The spellings of the unit table that equal the word ignoring case.
std::vector<std::string> case_spellings(std::string_view word) {
    std::vector<std::string> out;
    std::string lower = ascii_lower(word);
    std::size_t n = lower.size();
    for (std::size_t mask = 0; mask < (std::size_t{1} << n); ++mask) {
        std::string s = lower;
        for (std::size_t i = 0; i < n; ++i) {
            if (mask & (std::size_t{1} << i))
                s[i] = static_cast<char>(s[i] - 'a' + 'A');
        }
        if (parse_unit(s))
            out.push_back(std::move(s));
    }
    return out;
}

UnitSpelling find_spelling(std::string_view word) {
    UnitSpelling out;
    // "2 µw", "5 μv": the micro sign before a unit letter typed small.
    for (std::string_view micro : {std::string_view("\u00b5"), std::string_view("\u03bc")})
        if (word.starts_with(micro) && word.size() > micro.size()) {
            std::string rest = ascii_lower(word.substr(micro.size()));
            for (std::string_view unit : {"W", "V", "A", "F", "H", "Hz"})
                if (rest == ascii_lower(unit) && parse_unit(std::string(micro) + std::string(unit))) {
                    out.unit = std::string(micro) + std::string(unit);
                    return out;
                }
        }
    if (!ascii_letters(word) || word.size() < 2 || word.size() > kMaxUnitNameChars || parse_unit(word))
        return out;
    std::string lower = ascii_lower(word);
    std::vector<std::string> forms{lower};
    if (lower.size() > 3 && lower.ends_with('s'))
        forms.push_back(lower.substr(0, lower.size() - 1)); // plural names
    for (const std::string &form : forms) {
        if (std::optional<std::string> unit = named_unit(form)) {
            out.unit = *unit;
            return out;
        }
    }
    for (const std::string &form : forms) {
        if (form.size() > kMaxCaseRespelledChars)
            continue;
        std::vector<std::string> spellings = case_spellings(form);
        if (spellings.size() == 1) {
            out.unit = spellings.front();
            return out;
        }
        // Typed in lower case, "mhz" is megahertz and "mw", "mv", "ma" are milli: nobody types a
        // millihertz or a megawatt signal that way.
        if (spellings.size() == 2 && form == word && spellings[0].size() > 1 &&
            spellings[0].substr(1) == spellings[1].substr(1) &&
            ((spellings[0][0] == 'm' && spellings[1][0] == 'M') || (spellings[0][0] == 'M' && spellings[1][0] == 'm'))) {
            bool hertz = spellings[0].substr(1) == "Hz";
            out.unit = spellings[0][0] == (hertz ? 'M' : 'm') ? spellings[0] : spellings[1];
            return out;
        }
        if (spellings.size() > 1) {
            out.rivals = std::move(spellings);
            return out;
        }
    }
    return out;
}

// Bit rates are counts per second, read as plain numbers: "10 Mbps", "100kbps", "2 Mbit/s".
std::optional<double> bit_rate_scale(std::string_view text) {
    static constexpr std::pair<std::string_view, double> kPrefixes[] = {
        {"", 1.0}, {"k", 1e3}, {"K", 1e3}, {"M", 1e6}, {"G", 1e9}, {"T", 1e12}};
    static constexpr std::string_view kBases[] = {"bps", "bit/s", "bits/s", "b/s"};
    // "10 MB/s", "5 MBps", "2 kbytes/s": a byte is eight bits (read as bits, "MBps" had been 8 times too small).
    static constexpr std::string_view kByteBases[] = {"B/s", "Bps", "byte/s", "bytes/s", "Byte/s", "Bytes/s"};
    for (auto [prefix, scale] : kPrefixes)
        if (text.starts_with(prefix))
            for (std::string_view base : kByteBases)
                if (text.substr(prefix.size()) == base)
                    return 8.0 * scale;
    std::string lower = ascii_lower(text);
    if (lower == "kbps" || lower == "mbps" || lower == "gbps") // typed in lower case, a rate is never milli
        return lower[0] == 'k' ? 1e3 : lower[0] == 'm' ? 1e6 : 1e9;
    // "10 mbit/s", "54 mb/s", "1 gbit/s": nobody sends a millibit a second, so a small m, g or t is still
    // mega, giga, tera ("mb/s" counts bits, as it most often does written so).
    if (text == lower && lower.size() > 1 && (lower[0] == 'm' || lower[0] == 'g' || lower[0] == 't'))
        for (std::string_view base : kBases)
            if (std::string_view(lower).substr(1) == base)
                return lower[0] == 'm' ? 1e6 : lower[0] == 'g' ? 1e9 : 1e12;
    for (auto [prefix, scale] : kPrefixes) {
        if (!text.starts_with(prefix))
            continue;
        std::string_view rest = text.substr(prefix.size());
        for (std::string_view base : kBases) {
            if (rest == base || (base == "bps" && ascii_lower(rest) == base && !prefix.empty()))
                return scale;
        }
    }
    return std::nullopt;
}

// Samples per second are hertz: "20 kS/s", "1 MSa/s", "44.1 ksps" (never siemens per second).
std::optional<std::string> sample_rate_unit(std::string_view text) {
    static constexpr std::string_view kBases[] = {"S/s", "Sa/s", "sps", "Sps", "SPS", "samples/s", "samples/sec"};
    // "8 ks/s", "2 ms/s" typed in lower case: kilo and mega samples (a millisecond a second is no rate).
    if (text.size() > 1 && (text[0] == 'k' || text[0] == 'm' || text[0] == 'g') && (text.substr(1) == "s/s" || text.substr(1) == "sa/s"))
        return std::string(text[0] == 'k' ? "k" : text[0] == 'm' ? "M" : "G") + "Hz";
    for (std::string_view prefix : {"", "k", "K", "M", "G"}) {
        if (!text.starts_with(prefix))
            continue;
        std::string_view rest = text.substr(prefix.size());
        for (std::string_view base : kBases)
            if (rest == base)
                return std::string(prefix == "K" ? "k" : prefix) + "Hz";
    }
    return std::nullopt;
}

// "m2", "cm2", "mm3": a unit of length with its power written against it.
std::optional<ParsedUnit> glued_power(std::string_view text) {
    if (text.size() < 2 || (text.back() != '2' && text.back() != '3'))
        return std::nullopt;
    std::string base(text.substr(0, text.size() - 1));
    std::expected<ParsedUnit, std::string> metre = parse_unit("m"), unit = parse_unit(base);
    if (!metre || !unit || !(unit->dim == metre->dim))
        return std::nullopt;
    std::expected<ParsedUnit, std::string> power = parse_unit(base + "^" + text.back());
    return power ? std::optional<ParsedUnit>(*power) : std::nullopt;
}

// The size a unit joined by a hyphen measures: "1 us-wide", "3 m-long".
bool size_word(std::string_view word) {
    for (std::string_view w : {"wide", "long", "high", "tall", "thick", "deep"})
        if (word == w)
            return true;
    return false;
}

// A prefix written alone right after a number: "44.1k", "1.5M", "433M".
std::optional<double> bare_prefix_scale(std::string_view text) {
    static constexpr std::pair<std::string_view, double> kBare[] = {
        {"k", 1e3}, {"K", 1e3}, {"M", 1e6}, {"G", 1e9}};
    for (auto [prefix, scale] : kBare) {
        if (text == prefix)
            return scale;
    }
    return std::nullopt;
}

ParsedUnit plain_scale(double scale) {
    ParsedUnit u;
    u.scale = scale;
    return u;
}

} // namespace

bool is_signal_level(const Dimension &dim) {
    static const auto volt = parse_unit("V");
    static const auto ampere = parse_unit("A");
    return (volt && dim == volt->dim) || (ampere && dim == ampere->dim);
}

UnitSpelling unit_spelling(std::string_view word) {
    // Readings of a question look at the same few words again and again; each thread keeps its own memo.
    thread_local std::unordered_map<std::string, UnitSpelling> memo;
    if (auto it = memo.find(std::string(word)); it != memo.end())
        return it->second;
    UnitSpelling found = find_spelling(word);
    if (memo.size() < 4096)
        memo.emplace(std::string(word), found);
    return found;
}

std::optional<std::string> written_unit_symbol(std::string_view word) {
    // Only names written out in full: "khz" or "mhz" typed small are read by unit_spelling, and "2 amps"
    // is as often two amplifiers as two amperes.
    if (!ascii_letters(word) || word.size() < 4 || word.size() > kMaxUnitNameChars)
        return std::nullopt;
    std::string lower = ascii_lower(word);
    if (lower == "amps")
        return std::nullopt;
    std::optional<std::string> unit = named_unit(lower);
    if (!unit && lower.ends_with('s'))
        unit = named_unit(std::string_view(lower).substr(0, lower.size() - 1));
    if (unit && parse_unit(*unit))
        return unit;
    return std::nullopt;
}

namespace {

// "at 1 kHz: 2nd-order ...": a hertz or decibel word before a colon closes its value; no input is named so.
bool never_a_symbol(std::string_view lower) {
    return lower.ends_with("hz") || lower.starts_with("db");
}

} // namespace

std::optional<UnitReading> read_unit_after(const std::vector<QuestionToken> &tokens, std::size_t index) {
    constexpr std::size_t kMaxUnitTokens = 7;
    // "25.6 kilosamples per second", "2 megasamples per second": a sample rate spelled out is in hertz.
    static constexpr std::pair<std::string_view, std::string_view> kSampleWords[] = {
        {"samples", "Hz"}, {"kilosamples", "kHz"}, {"megasamples", "MHz"}, {"gigasamples", "GHz"}};
    if (index + 3 < tokens.size() && tokens[index + 2].lower == "per" &&
        (tokens[index + 3].lower == "second" || tokens[index + 3].lower == "sec"))
        for (auto [word, hz] : kSampleWords)
            if (tokens[index + 1].lower == word)
                if (auto parsed = parse_unit(hz))
                    return UnitReading{std::string(hz), 3, *parsed};
    // "1000 radians per second", "rad per sec": an angular frequency spelled out.
    if (index + 3 < tokens.size() && tokens[index + 2].lower == "per" &&
        (tokens[index + 3].lower == "second" || tokens[index + 3].lower == "sec") &&
        (tokens[index + 1].lower == "radians" || tokens[index + 1].lower == "rad" || tokens[index + 1].lower == "radian"))
        if (auto parsed = parse_unit("rad/s"))
            return UnitReading{"rad/s", 3, *parsed};
    // "20 nautical miles": a mile of 1852 m, not the statute one.
    if (index + 2 < tokens.size() && tokens[index + 1].lower == "nautical" &&
        (tokens[index + 2].lower == "mile" || tokens[index + 2].lower == "miles"))
        if (auto parsed = parse_unit("nmi"))
            return UnitReading{"nmi", 2, *parsed};
    // "70 per cent".
    if (index + 2 < tokens.size() && tokens[index + 1].lower == "per" && tokens[index + 2].lower == "cent")
        return UnitReading{"%", 2, plain_scale(0.01)};
    // "300 metres per second", "90 km per hour": a unit per a unit, spelled out.
    if (index + 3 < tokens.size() && tokens[index + 2].lower == "per" &&
        tokens[index + 1].kind == TokenKind::Word && tokens[index + 3].kind == TokenKind::Word) {
        auto spelled = [](const QuestionToken &t) -> std::optional<std::string> {
            if (parse_unit(t.text))
                return t.text;
            return unit_spelling(t.text).unit;
        };
        std::optional<std::string> top = spelled(tokens[index + 1]), bottom = spelled(tokens[index + 3]);
        if (top && bottom)
            if (auto parsed = parse_unit(*top + "/" + *bottom))
                return UnitReading{*top + "/" + *bottom, 3, *parsed};
    }
    std::optional<UnitReading> best;
    std::string text;
    // "a 50-ohm line", "a 10-MHz clock": a hyphen joins the unit to the number as an adjective.
    std::size_t lead = 1;
    if (index + 2 < tokens.size() && tokens[index + 1].text == "-" && !tokens[index + 1].spaced &&
        tokens[index + 2].kind == TokenKind::Word && !tokens[index + 2].spaced)
        lead = 2;
    for (std::size_t i = lead; i <= kMaxUnitTokens && index + i < tokens.size(); ++i) {
        const QuestionToken &t = tokens[index + i];
        // Only the first unit token may follow whitespace: "10 m/s wind" stops before "wind".
        if (i > lead && t.spaced)
            break;
        if (t.kind == TokenKind::List)
            break;
        if (t.kind == TokenKind::Symbol) {
            static constexpr std::string_view kInside[] = {"/", "^", "*", "(", ")", "°", "%", "-"};
            bool allowed = false;
            for (std::string_view s : kInside)
                allowed = allowed || t.text == s;
            if (!allowed || (i == lead && t.text != "%" && t.text != "°"))
                break;
            // "1.5kHz/1dB", "8dB/-6dB": a slash before another number pairs two values; no unit is over a number.
            if (t.text == "/" && index + i + 1 < tokens.size() &&
                (tokens[index + i + 1].kind == TokenKind::Number ||
                 (tokens[index + i + 1].text == "-" && index + i + 2 < tokens.size() && tokens[index + i + 2].kind == TokenKind::Number)))
                break;
        }
        if (t.kind == TokenKind::Number && i == lead)
            break;
        // "q=5 fs=16khz": a word given a value is a symbol, not the unit of the number before it ("96 kHz
        // = ? Hz" gives it none).
        if (t.kind == TokenKind::Word && index + i + 1 < tokens.size() &&
            ((tokens[index + i + 1].text == "=" &&
              !(index + i + 2 < tokens.size() && tokens[index + i + 2].text == "?")) ||
             (tokens[index + i + 1].text == ":" && index + i + 2 < tokens.size() &&
              tokens[index + i + 2].kind == TokenKind::Number && !(i == lead && never_a_symbol(t.lower)))))
            break;
        text += t.text;
        char last = text.back();
        if (last == '(' || last == '*' || last == '-' || last == '/' || last == '^')
            continue;
        if (std::optional<std::string> hz = sample_rate_unit(text)) {
            if (auto parsed = parse_unit(*hz))
                best = UnitReading{*hz, i, *parsed};
        } else if (auto parsed = parse_unit(text)) {
            best = UnitReading{text, i, *parsed};
        } else if (std::optional<ParsedUnit> power = glued_power(text); power && i == lead) {
            // "1 m2 target": the exponent written against the unit.
            best = UnitReading{text.substr(0, text.size() - 1) + "^" + text.back(), 1, *power};
        } else if (std::optional<double> rate = bit_rate_scale(text)) {
            best = UnitReading{text, i, plain_scale(*rate)};
        } else if (i == lead && t.kind == TokenKind::Word && (t.lower == "percent" || t.lower == "pct")) {
            best = UnitReading{"%", 1, plain_scale(0.01)};
        } else if (i == lead && t.kind == TokenKind::Word && (t.text == "v" || t.text == "w") &&
                   !(index + i + 1 < tokens.size() && tokens[index + i + 1].text == "/" && !tokens[index + i + 1].spaced)) {
            // "1.5v", "5w", "a 10 v peak", "400 w": a lone lower-case letter after the number ("w/ 25 ohm"
            // is "with").
            std::string upper(1, static_cast<char>(t.text[0] - 'a' + 'A'));
            best = UnitReading{upper, i, *parse_unit(upper)};
        } else if (i == lead && t.kind == TokenKind::Word && t.text == "\u03c9") {
            // "a 50 ω line": the ohm sign typed (or lower-cased) as the small omega; no count of radians is
            // written so after a number.
            if (auto ohm = parse_unit("\u03a9"))
                best = UnitReading{"\u03a9", i, *ohm};
        } else if (i == 1 && t.kind == TokenKind::Word && !t.spaced && bare_prefix_scale(t.text)) {
            best = UnitReading{text, 1, plain_scale(*bare_prefix_scale(t.text)), true};
        } else if (std::size_t dash = t.text.find('-'); i == lead && t.kind == TokenKind::Word &&
                   (!t.spaced || size_word(std::string_view(t.lower).substr(dash + 1))) && dash != std::string::npos &&
                   dash > 0 && parse_unit(t.text.substr(0, dash))) {
            // "2.4GHz-wide", "10km-long", "a 1 us-wide pulse": the unit, a word joined after it.
            best = UnitReading{t.text.substr(0, dash), i, *parse_unit(t.text.substr(0, dash))};
        } else if (i == 1 && t.kind == TokenKind::Word && (t.lower == "square" || t.lower == "sq") &&
                   index + 2 < tokens.size() && tokens[index + 2].kind == TokenKind::Word) {
            // "2 square metres": a length's unit squared.
            UnitSpelling spelling = unit_spelling(tokens[index + 2].text);
            std::optional<std::string> length = spelling.unit ? spelling.unit : std::optional<std::string>(tokens[index + 2].text);
            auto metre = parse_unit("m");
            if (auto parsed = parse_unit(*length); parsed && metre && parsed->dim == metre->dim)
                if (auto area = parse_unit(*length + "^2"))
                    return UnitReading{*length + "^2", 2, *area};
        } else if (i == lead && t.kind == TokenKind::Word) {
            // "ohms", "volts", "khz": the unit table's own spelling, when only one fits.
            UnitSpelling spelling = unit_spelling(t.text);
            if (spelling.unit) {
                if (auto respelled = parse_unit(*spelling.unit))
                    best = UnitReading{*spelling.unit, i, *respelled};
            }
        }
    }
    return best;
}

namespace {

bool is_number_char(char32_t c) {
    return (c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == U'.' || c == U'e' || c == U'E';
}

void skip_space(std::u32string_view chars, std::size_t &pos) {
    while (pos < chars.size() && is_question_whitespace(chars[pos]))
        ++pos;
}

// A list of at most 2000 numbers or lists, the lists themselves valid one level deeper, three levels in all.
bool valid_list(const Json &v, int level) {
    if (!v.is_array() || v.as_array().size() > kMaxListElements)
        return false;
    for (const Json &e : v.as_array()) {
        if (e.is_number())
            continue;
        if (level >= 2 || !valid_list(e, level + 1))
            return false;
    }
    return true;
}

} // namespace

std::optional<Json> read_bracket_list(std::u32string_view chars, std::size_t &pos, int level) {
    if (level > 3 || pos >= chars.size() || chars[pos] != U'[')
        return std::nullopt;
    ++pos;
    Json list = Json::array();
    skip_space(chars, pos);
    if (pos < chars.size() && chars[pos] == U']') {
        ++pos;
        return list;
    }
    while (true) {
        if (list.as_array().size() == kMaxListElements)
            return std::nullopt;
        if (pos < chars.size() && chars[pos] == U'[') {
            auto inner = read_bracket_list(chars, pos, level + 1);
            if (!inner)
                return std::nullopt;
            list.push_back(std::move(*inner));
        } else {
            std::size_t start = pos;
            while (pos < chars.size() && is_number_char(chars[pos]))
                ++pos;
            std::string run(chars.begin() + static_cast<std::ptrdiff_t>(start),
                            chars.begin() + static_cast<std::ptrdiff_t>(pos));
            double x = 0.0;
            if (run.empty() || !read_double(run, x) || !std::isfinite(x))
                return std::nullopt;
            // "[1/3, 1/3, 1/3]": a written fraction is the number it divides to; a zero divisor is no number.
            if (pos < chars.size() && chars[pos] == U'/') {
                std::size_t from = ++pos;
                while (pos < chars.size() && ((chars[pos] >= U'0' && chars[pos] <= U'9') || chars[pos] == U'.'))
                    ++pos;
                std::string under(chars.begin() + static_cast<std::ptrdiff_t>(from),
                                  chars.begin() + static_cast<std::ptrdiff_t>(pos));
                double d = 0.0;
                if (under.empty() || !read_double(under, d) || !std::isfinite(d) || d == 0.0)
                    return std::nullopt;
                x /= d;
            }
            list.push_back(Json::number(x));
        }
        skip_space(chars, pos);
        if (pos >= chars.size())
            return std::nullopt;
        if (chars[pos] == U']') {
            ++pos;
            return list;
        }
        if (chars[pos] != U',')
            return std::nullopt;
        ++pos;
        skip_space(chars, pos);
        // A trailing comma before "]" is accepted.
        if (pos < chars.size() && chars[pos] == U']') {
            ++pos;
            return list;
        }
    }
}

std::optional<Json> parse_list_value(std::string_view text) {
    std::string valid = unicode::replace_invalid_utf8(text);
    std::u32string chars;
    for (std::size_t pos = 0; pos < valid.size();)
        chars.push_back(unicode::decode_at(valid, pos));
    std::size_t first = 0, last = chars.size();
    while (first < last && is_question_whitespace(chars[first]))
        ++first;
    while (last > first && is_question_whitespace(chars[last - 1]))
        --last;
    chars = chars.substr(first, last - first);
    if (chars.size() >= 2 && chars.front() == U'(' && chars.back() == U')') {
        chars.front() = U'[';
        chars.back() = U']';
    }
    std::string utf8;
    for (char32_t c : chars)
        unicode::append_utf8(utf8, c);
    std::optional<Json> list;
    if (auto parsed = json_parse(utf8)) {
        list = std::move(*parsed);
    } else {
        std::size_t pos = 0;
        auto lenient = read_bracket_list(chars, pos, 0);
        if (lenient && pos == chars.size())
            list = std::move(lenient);
    }
    if (!list || !valid_list(*list, 0))
        return std::nullopt;
    return list;
}

std::size_t list_depth(const Json &list) {
    std::size_t depth = 0;
    const Json *at = &list;
    while (at->is_array()) {
        ++depth;
        if (at->as_array().empty())
            break;
        at = &at->as_array().front();
    }
    return depth;
}

bool same_dimension(const Dimension &a, const Dimension &b) {
    return a == b;
}

bool same_dimension(const KindDimension &a, const Dimension &b) {
    for (std::size_t i = 0; i < Dimension::kCount; ++i) {
        if (a.num[i] != b.exps[i].num || a.den[i] != b.exps[i].den)
            return false;
    }
    return true;
}

bool is_dimensionless(const Dimension &d) {
    for (const Rational &r : d.exps) {
        if (r.num != 0 || r.den != 1)
            return false;
    }
    return true;
}

bool is_dimensionless(const KindDimension &d) {
    for (std::size_t i = 0; i < Dimension::kCount; ++i) {
        if (d.num[i] != 0 || d.den[i] != 1)
            return false;
    }
    return true;
}

} // namespace quvo
