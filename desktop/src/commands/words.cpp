// Word tables of the command reader: pure functions over the words of one clause.
#include "commands/words.hpp"

#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace kolvane::intent {

namespace {

template <std::size_t N> bool one_of(std::string_view word, const std::array<std::string_view, N> &list) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

bool is_ohm_word(std::string_view lower) {
    return lower == "ohm" || lower == "ohms" || lower == "ω";
}

struct UnitRow {
    std::string_view word;
    std::string_view symbol;
};

// Words whose lower-case form alone decides the unit.
constexpr std::array<UnitRow, 86> kUnitWords = {{
    {"kohm", "kohm"},
    {"kohms", "kohm"},
    {"kilohm", "kohm"},
    {"kilohms", "kohm"},
    {"kiloohm", "kohm"},
    {"kiloohms", "kohm"},
    {"kω", "kohm"},
    {"meg", "Mohm"},
    {"megohm", "Mohm"},
    {"megohms", "Mohm"},
    {"megaohm", "Mohm"},
    {"megaohms", "Mohm"},
    {"milliohm", "mohm"},
    {"milliohms", "mohm"},
    {"v", "V"},
    {"volt", "V"},
    {"volts", "V"},
    {"mv", "mV"},
    {"millivolt", "mV"},
    {"millivolts", "mV"},
    {"uv", "uV"},
    {"µv", "uV"},
    {"microvolt", "uV"},
    {"microvolts", "uV"},
    {"kv", "kV"},
    {"kilovolt", "kV"},
    {"kilovolts", "kV"},
    {"amp", "A"},
    {"amps", "A"},
    {"ampere", "A"},
    {"amperes", "A"},
    {"ma", "mA"},
    {"milliamp", "mA"},
    {"milliamps", "mA"},
    {"milliampere", "mA"},
    {"milliamperes", "mA"},
    {"ua", "uA"},
    {"µa", "uA"},
    {"microamp", "uA"},
    {"microamps", "uA"},
    {"microampere", "uA"},
    {"microamperes", "uA"},
    {"farad", "F"},
    {"farads", "F"},
    {"uf", "uF"},
    {"µf", "uF"},
    {"microfarad", "uF"},
    {"microfarads", "uF"},
    {"nf", "nF"},
    {"nanofarad", "nF"},
    {"nanofarads", "nF"},
    {"pf", "pF"},
    {"picofarad", "pF"},
    {"picofarads", "pF"},
    {"henry", "H"},
    {"henrys", "H"},
    {"henries", "H"},
    {"mh", "mH"},
    {"millihenry", "mH"},
    {"millihenrys", "mH"},
    {"millihenries", "mH"},
    {"uh", "uH"},
    {"µh", "uH"},
    {"microhenry", "uH"},
    {"microhenries", "uH"},
    {"hz", "Hz"},
    {"hertz", "Hz"},
    {"khz", "kHz"},
    {"kilohertz", "kHz"},
    {"mhz", "MHz"},
    {"megahertz", "MHz"},
    {"ghz", "GHz"},
    {"gigahertz", "GHz"},
    {"s", "s"},
    {"sec", "s"},
    {"secs", "s"},
    {"second", "s"},
    {"seconds", "s"},
    {"ms", "ms"},
    {"msec", "ms"},
    {"millisecond", "ms"},
    {"milliseconds", "ms"},
}};

constexpr std::array<UnitRow, 26> kMoreUnitWords = {{
    {"us", "us"},      {"µs", "us"},         {"microsecond", "us"}, {"microseconds", "us"},
    {"ns", "ns"},      {"nanosecond", "ns"}, {"nanoseconds", "ns"}, {"w", "W"},
    {"watt", "W"},     {"watts", "W"},       {"milliwatt", "mW"},   {"milliwatts", "mW"},
    {"kw", "kW"},      {"kilowatt", "kW"},   {"kilowatts", "kW"},   {"deg", "deg"},
    {"degree", "deg"}, {"degrees", "deg"},   {"°", "deg"},          {"rad", "rad"},
    {"radian", "rad"}, {"radians", "rad"},   {"rad/s", "rad/s"},    {"%", "%"},
    {"percent", "%"},  {"min", "min"},
}};

// Minute words read as "min" so that a wait in minutes waits minutes.
constexpr std::array<std::string_view, 3> kMinuteWords = {"mins", "minute", "minutes"};

// Given back exactly as typed ("m" typed in lower case is read apart).
constexpr std::array<std::string_view, 36> kTypedThrough = {
    "m/s", "m/s^2", "m/s2", "km/h", "mph", "pa",  "kpa",  "mpa", "bar", "atm", "°c", "°f",
    "mol", "ev",    "kev",  "mev",  "rpm", "cal", "kcal", "kwh", "g",   "kg",  "mg", "km",
    "cm",  "mm",    "nm",   "ft",   "lb",  "n",   "kn",   "j",   "kj",  "mj",  "l",  "ml"};

struct ScaleRow {
    std::string_view symbol;
    std::string_view base;
    double factor;
};

constexpr std::array<ScaleRow, 33> kScales = {{
    {"A", "A", 1},         {"mA", "A", 1e-3},  {"uA", "A", 1e-6},  {"nA", "A", 1e-9},    {"V", "V", 1},
    {"mV", "V", 1e-3},     {"uV", "V", 1e-6},  {"kV", "V", 1e3},   {"F", "F", 1},        {"mF", "F", 1e-3},
    {"uF", "F", 1e-6},     {"nF", "F", 1e-9},  {"pF", "F", 1e-12}, {"H", "H", 1},        {"mH", "H", 1e-3},
    {"uH", "H", 1e-6},     {"W", "W", 1},      {"mW", "W", 1e-3},  {"kW", "W", 1e3},     {"s", "s", 1},
    {"ms", "s", 1e-3},     {"us", "s", 1e-6},  {"ns", "s", 1e-9},  {"Hz", "Hz", 1},      {"kHz", "Hz", 1e3},
    {"MHz", "Hz", 1e6},    {"GHz", "Hz", 1e9}, {"ohm", "ohm", 1},  {"kohm", "ohm", 1e3}, {"Mohm", "ohm", 1e6},
    {"mohm", "ohm", 1e-3}, {"deg", "deg", 1},  {"rad", "rad", 1},
}};

using Unit = std::pair<std::string, std::size_t>;

std::optional<Unit> unit_at(std::span<const CommandWord> words, std::size_t index) {
    if (index >= words.size())
        return std::nullopt;
    const std::string &l = words[index].lower;
    const std::string &t = words[index].text;
    if (t.size() > 12)
        return std::nullopt;
    bool ohm_next = index + 1 < words.size() && is_ohm_word(words[index + 1].lower);
    auto one = [](std::string_view s) { return Unit{std::string(s), 1}; };
    if (is_ohm_word(l))
        return one("ohm");
    if (l == "k" || l == "kilo")
        return ohm_next ? Unit{"kohm", 2} : one("k");
    if (t == "M")
        return ohm_next ? Unit{"Mohm", 2} : one("M");
    if (l == "m")
        return one(t);
    if (l == "mω")
        return t == "mΩ" ? std::nullopt : std::optional<Unit>(one("Mohm"));
    if (l == "mohm" || l == "mohms")
        return one(t.starts_with('M') ? "Mohm" : "mohm");
    struct TypedOnly {
        std::string_view lower, typed, symbol;
    };
    static constexpr std::array<TypedOnly, 6> kTypedOnly = {{{"a", "A", "A"},
                                                             {"na", "nA", "nA"},
                                                             {"f", "F", "F"},
                                                             {"mf", "mF", "mF"},
                                                             {"h", "H", "H"},
                                                             {"mw", "mW", "mW"}}};
    for (const TypedOnly &row : kTypedOnly)
        if (l == row.lower)
            return t == row.typed ? std::optional<Unit>(one(row.symbol)) : std::nullopt;
    if (l == "per")
        return index + 1 < words.size() && words[index + 1].lower == "cent"
                   ? std::optional<Unit>(Unit{"%", 2})
                   : std::nullopt;
    for (const UnitRow &row : kUnitWords)
        if (l == row.word)
            return one(row.symbol);
    for (const UnitRow &row : kMoreUnitWords)
        if (l == row.word)
            return one(row.symbol);
    if (one_of(l, kMinuteWords))
        return one("min");
    if (one_of(l, kTypedThrough))
        return unit_as_typed(words[index]);
    return std::nullopt;
}

bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_ascii_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_alnum_char(char32_t c) {
    if (c < 128)
        return is_ascii_letter(static_cast<char>(c)) || is_ascii_digit(static_cast<char>(c));
    return quvo::unicode::is_alphabetic_property(c) || quvo::unicode::is_numeric(c);
}

// Optional "+" then only ASCII digits, within 64 bits.
std::optional<std::uint64_t> read_unsigned(std::string_view text) {
    if (text.starts_with('+'))
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    std::uint64_t n = 0;
    for (char c : text) {
        if (!is_ascii_digit(c))
            return std::nullopt;
        auto d = static_cast<std::uint64_t>(c - '0');
        if (n > (UINT64_MAX - d) / 10)
            return std::nullopt;
        n = n * 10 + d;
    }
    return n;
}

std::string trim_mantissa(std::string text) {
    if (text.find('.') == std::string::npos)
        return text;
    while (text.ends_with('0'))
        text.pop_back();
    if (text.ends_with('.'))
        text.pop_back();
    return text;
}

} // namespace

CommandWord command_word(std::string_view text) {
    return {quvo::unicode::lower(text), std::string(text)};
}

std::vector<CommandWord> command_words(std::initializer_list<std::string_view> texts) {
    std::vector<CommandWord> out;
    for (std::string_view t : texts)
        out.push_back(command_word(t));
    return out;
}

std::optional<std::pair<std::string, std::size_t>> unit_word(std::span<const CommandWord> words,
                                                             std::size_t index) {
    return unit_at(words, index);
}

std::optional<UnitScale> unit_symbol(std::string_view symbol) {
    for (const ScaleRow &row : kScales)
        if (row.symbol == symbol)
            return UnitScale{std::string(row.base), row.factor};
    return std::nullopt;
}

std::optional<std::string> ohm_alias(const CommandWord &word) {
    return is_ohm_word(word.lower) ? std::optional<std::string>("Mohm") : std::nullopt;
}

std::pair<std::string, std::size_t> unit_as_typed(const CommandWord &word) {
    return {word.text, 1};
}

std::optional<std::string> next_symbol_word(std::span<const CommandWord> words, std::size_t &pos) {
    while (pos < words.size()) {
        const CommandWord &w = words[pos++];
        const std::string &t = w.text;
        if (t.empty() || t.size() > 6 || !is_ascii_letter(t[0]))
            continue;
        bool ok = std::all_of(t.begin(), t.end(),
                              [](char c) { return is_ascii_letter(c) || is_ascii_digit(c) || c == '_'; });
        if (!ok)
            continue;
        bool digit = std::any_of(t.begin(), t.end(), is_ascii_digit);
        auto capitals = std::count_if(t.begin(), t.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
        if (!digit && !(t.size() >= 2 && capitals >= 2))
            continue;
        if (unit_word(std::span<const CommandWord>(&w, 1), 0))
            continue;
        return t;
    }
    return std::nullopt;
}

std::optional<double> number_word(std::string_view word) {
    static constexpr std::array<std::string_view, 20> kSmall = {
        "zero",     "one",     "two",     "three",     "four",     "five",    "six",
        "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
        "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static constexpr std::array<std::string_view, 8> kTens = {"twenty", "thirty",  "forty",  "fifty",
                                                              "sixty",  "seventy", "eighty", "ninety"};
    for (std::size_t i = 0; i < kSmall.size(); ++i)
        if (kSmall[i] == word)
            return static_cast<double>(i);
    for (std::size_t i = 0; i < kTens.size(); ++i)
        if (kTens[i] == word)
            return static_cast<double>(20 + 10 * i);
    return std::nullopt;
}

std::optional<NumberPhrase> parse_number_words(std::span<const CommandWord> words, std::size_t start) {
    if (start >= words.size())
        return std::nullopt;
    NumberPhrase phrase;
    if (looks_like_number(words[start].lower)) {
        if (!quvo::read_double(words[start].lower, phrase.value))
            return std::nullopt;
        std::string_view typed = words[start].text;
        while (typed.starts_with('+'))
            typed.remove_prefix(1);
        phrase.text = std::string(typed);
        phrase.words = 1;
    } else {
        double total = 0, group = 0;
        bool seen = false;
        std::size_t i = start;
        auto is_scale = [](std::string_view w) {
            return w == "hundred" || w == "thousand" || w == "million";
        };
        if (words[start].lower == "a" && start + 1 < words.size() && is_scale(words[start + 1].lower)) {
            group = 1;
            i = start + 1;
        }
        std::optional<double> ended; // set by the "point" and "half" endings
        std::size_t end = words.size();
        for (; i < words.size(); ++i) {
            const std::string &w = words[i].lower;
            bool scaling = group > 0 || seen;
            if (auto v = number_word(w)) {
                group += *v;
                seen = true;
            } else if (w == "hundred" && scaling) {
                group *= 100;
            } else if (w == "thousand" && scaling) {
                total += group * 1000;
                group = 0;
            } else if (w == "million" && scaling) {
                total += group * 1e6;
                group = 0;
            } else if (w == "point" && seen) {
                std::string digits;
                std::size_t j = i + 1;
                for (; j < words.size(); ++j) {
                    auto d = number_word(words[j].lower);
                    if (!d || *d >= 10)
                        break;
                    digits += static_cast<char>('0' + static_cast<int>(*d));
                }
                double fraction = 0;
                if (digits.empty() || !quvo::read_double("0." + digits, fraction)) {
                    end = i;
                    break;
                }
                ended = total + group + fraction;
                end = j;
                break;
            } else if (w == "half") {
                if (i > 0 && (words[i - 1].lower == "one" || words[i - 1].lower == "a")) {
                    ended = 0.5;
                    end = i + 1;
                } else if (i == start && i + 1 < words.size() && article_word(words[i + 1])) {
                    ended = 0.5;
                    end = i + 2;
                } else {
                    end = i;
                }
                break;
            } else {
                end = i;
                break;
            }
        }
        if (ended) {
            phrase.value = *ended;
        } else {
            if (!seen && group == 0 && total == 0)
                return std::nullopt;
            phrase.value = total + group;
        }
        phrase.words = end - start;
        phrase.text = format_number(phrase.value);
    }
    if (auto unit = unit_word(words, start + phrase.words)) {
        phrase.unit = unit->first;
        phrase.words += unit->second;
    }
    return phrase;
}

std::optional<std::uint64_t> ordinal_word(std::span<const CommandWord> words, std::uint64_t last) {
    static constexpr std::array<std::array<std::string_view, 2>, 10> kFixed = {{{"first", "1st"},
                                                                                {"second", "2nd"},
                                                                                {"third", "3rd"},
                                                                                {"fourth", "4th"},
                                                                                {"fifth", "5th"},
                                                                                {"sixth", "6th"},
                                                                                {"seventh", "7th"},
                                                                                {"eighth", "8th"},
                                                                                {"ninth", "9th"},
                                                                                {"tenth", "10th"}}};
    static constexpr std::array<std::string_view, 10> kReference = {
        "#", "no", "hit", "match", "number", "result", "option", "figure", "reading", "suggestion"};
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string &w = words[i].lower;
        if (w == "top")
            return 1;
        for (std::size_t k = 0; k < kFixed.size(); ++k)
            if (w == kFixed[k][0] || w == kFixed[k][1])
                return k + 1;
        if (w == "last" || w == "bottom") {
            if (last == 0)
                return std::nullopt;
            return last;
        }
        if (one_of(w, kReference) && i + 1 < words.size()) {
            std::string_view next = words[i + 1].lower;
            while (next.starts_with('#'))
                next.remove_prefix(1);
            if (auto n = read_unsigned(next))
                return n;
        }
        if (w.size() >= 2 && w[0] == '#')
            if (auto n = read_unsigned(std::string_view(w).substr(1)))
                return n;
    }
    return std::nullopt;
}

bool looks_like_number(std::string_view text) {
    if (text.starts_with('-') || text.starts_with('+'))
        text.remove_prefix(1);
    if (text.empty() || text.ends_with('.') || !(is_ascii_digit(text[0]) || text[0] == '.'))
        return false;
    // Only the plain decimal syntax: no "inf", "nan", second sign or stray letters.
    std::size_t i = 0;
    auto digits = [&] {
        std::size_t from = i;
        while (i < text.size() && is_ascii_digit(text[i]))
            ++i;
        return i - from;
    };
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    double ignored = 0;
    return i == text.size() && quvo::read_double(text, ignored);
}

std::optional<std::size_t> find_words(std::span<const CommandWord> words, std::string_view phrase) {
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    while (true) {
        std::size_t sp = phrase.find(' ', from);
        pieces.push_back(phrase.substr(from, sp == std::string_view::npos ? sp : sp - from));
        if (sp == std::string_view::npos)
            break;
        from = sp + 1;
    }
    if (pieces.size() > words.size())
        return std::nullopt;
    for (std::size_t at = 0; at + pieces.size() <= words.size(); ++at) {
        bool match = true;
        for (std::size_t k = 0; k < pieces.size() && match; ++k)
            match = words[at + k].lower == pieces[k];
        if (match)
            return at;
    }
    return std::nullopt;
}

std::string format_number(double x) {
    if (x == 0.0 || !std::isfinite(x))
        return "0";
    double ax = std::fabs(x);
    char buf[512];
    if (ax >= 1e-4 && ax < 1e9) {
        std::int64_t d = quvo::saturating_i64(std::floor(std::log10(ax)));
        int decimals = static_cast<int>(std::clamp<std::int64_t>(5 - d, 0, 12));
        // glibc prints the exact binary value, rounding ties to even.
        std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
        return trim_mantissa(buf);
    }
    std::snprintf(buf, sizeof buf, "%.5e", x);
    std::string_view text = buf;
    std::size_t e = text.find('e');
    std::string mantissa = trim_mantissa(std::string(text.substr(0, e)));
    std::string_view exp = text.substr(e + 1);
    bool negative = exp.starts_with('-');
    exp.remove_prefix(1);
    while (exp.size() > 1 && exp.starts_with('0'))
        exp.remove_prefix(1);
    return fmt::format("{}e{}{}", mantissa, negative ? "-" : "", exp);
}

bool article_word(const CommandWord &word) {
    return word.lower == "a" || word.lower == "an";
}

bool mentions_figures(std::span<const CommandWord> words) {
    return std::any_of(words.begin(), words.end(), [](const CommandWord &w) {
        return w.lower == "figures" || w.lower == "graphs" || w.lower == "plots";
    });
}

const std::string_view help_text =
    "It understands: open a capability or a model (\"open the BJT\"), set an input (\"set R1 to 120 ohm\"), "
    "change one from its value on screen (\"double RC\", \"make R1 smaller\", \"increase VCC by 10%\"), "
    "compute, reset to the worked example, search (\"search for Bode plots\"), choose a result, enlarge a "
    "figure (\"show me the circuit bigger\"), next or previous figure, close, go home, switch to light or "
    "dark mode, show or hide the navigation, scroll, take a screenshot (\"take a screenshot of the "
    "figures\"), copy the answer, say a value on screen (\"what is the collector current?\") and ask a "
    "science question in words.";

std::vector<CommandWord> strip_filler(std::vector<CommandWord> words) {
    static constexpr std::array<std::string_view, 28> kLeading = {
        "please",     "can you",     "could you",
        "would you",  "will you",    "can i",
        "i want to",  "i'd like to", "i would like to",
        "id like to", "let's",       "lets",
        "let me",     "now",         "then",
        "ok",         "okay",        "hey",
        "so",         "and",         "also",
        "just",       "kindly",      "go ahead and",
        "try to",     "i need to",   "you should",
        "next"};
    // After "next" these keep it: it starts a figure, page, result or reading command.
    static constexpr std::array<std::string_view, 16> kKeepNext = {
        "one",     "plot",       "graph",       "chart",         "figure",  "result",
        "page",    "image",      "picture",     "diagram",       "reading", "readings",
        "closest", "suggestion", "alternative", "interpretation"};
    static constexpr std::array<std::string_view, 8> kTrailing = {",",   "!",     "me",     "you",
                                                                  "for", "thank", "please", "thanks"};
    static constexpr std::array<std::string_view, 6> kProtecting = {"a",    "for",  "the",
                                                                    "show", "give", "tell"};
    auto erase_front = [&](std::size_t n) {
        words.erase(words.begin(), words.begin() + static_cast<long>(n));
    };
    while (true) {
        std::size_t before = words.size();
        for (std::string_view phrase : kLeading) {
            if (find_words(std::span<const CommandWord>(words).first(std::min(
                               words.size(), std::size_t(std::count(phrase.begin(), phrase.end(), ' ') + 1))),
                           phrase) != std::optional<std::size_t>(0))
                continue;
            if (phrase == "next") {
                if (words.size() == 1)
                    ;
                else if (words[1].lower == ",")
                    erase_front(2);
                else if (!one_of(words[1].lower, kKeepNext))
                    erase_front(1);
            } else {
                erase_front(static_cast<std::size_t>(std::count(phrase.begin(), phrase.end(), ' ') + 1));
            }
            break;
        }
        while (!words.empty() && words.front().lower == ",")
            erase_front(1);
        if (words.size() > 2 && words.back().lower == "me" && words[words.size() - 2].lower == "for") {
            words.resize(words.size() - 2);
            continue;
        }
        while (words.size() >= 2) {
            const std::string &w = words.back().lower;
            const std::string &p = words[words.size() - 2].lower;
            if (!one_of(w, kTrailing) || one_of(p, kProtecting) || (w == "me" && words.size() == 2))
                break;
            words.pop_back();
        }
        if (words.size() == before)
            return words;
    }
}

ClauseResult refuse_out_of_scope(std::span<const CommandWord> words) {
    static constexpr std::array<std::string_view, 26> kRefused = {
        "buy",     "pay",     "send",    "post",     "kill",     "hack",     "wipe",     "erase",    "email",
        "share",   "print",   "tweet",   "delete",   "upload",   "e-mail",   "reboot",   "format",   "remove",
        "install", "publish", "restart", "download", "purchase", "shutdown", "password", "uninstall"};
    for (const CommandWord &w : words)
        if (one_of(w.lower, kRefused))
            return Reply{fmt::format("\"{}\" is not something this app does: it computes and shows, offline, "
                                     "and changes nothing on the computer. {}",
                                     w.text, help_text)};
    return NotMine{};
}

std::optional<std::string> next_content_word(std::span<const std::string> texts, std::size_t &pos) {
    static constexpr std::array<std::string_view, 37> kStop = {
        "the",  "a",      "an",    "of",    "for",    "to",        "my",      "this", "that", "its",
        "it's", "please", "value", "me",    "on",     "in",        "at",      "is",   "be",   "and",
        "now",  "input",  "field", "box",   "number", "parameter", "setting", "so",   "with", "by",
        "some", "just",   "again", "there", "here",   "your",      "one"};
    while (pos < texts.size()) {
        const std::string &t = texts[pos++];
        if (one_of(t, kStop))
            continue;
        bool alnum = false;
        for (std::size_t i = 0; i < t.size() && !alnum;)
            alnum = is_alnum_char(quvo::unicode::decode_at(t, i));
        if (alnum)
            return t;
    }
    return std::nullopt;
}

std::vector<std::string> content_words(std::span<const std::string> texts) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (auto w = next_content_word(texts, pos))
        out.push_back(std::move(*w));
    return out;
}

std::string word_stem(std::string_view text) {
    // Trim characters that are not letters or digits from both ends.
    std::size_t begin = text.size(), end = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t at = i;
        if (is_alnum_char(quvo::unicode::decode_at(text, i))) {
            begin = std::min(begin, at);
            end = i;
        }
    }
    if (begin >= end)
        return {};
    std::string stem = quvo::unicode::lower(text.substr(begin, end - begin));
    if (stem.size() > 3 && stem.ends_with('s') && !stem.ends_with("ss"))
        stem.pop_back();
    return stem.substr(0, quvo::unicode::byte_offset(stem, 6));
}

std::vector<std::string> text_stems(std::string_view text) {
    std::vector<std::string> out;
    std::size_t run = std::string_view::npos;
    for (std::size_t i = 0; i <= text.size();) {
        std::size_t at = i;
        bool alnum = i < text.size() && is_alnum_char(quvo::unicode::decode_at(text, i));
        if (alnum && run == std::string_view::npos)
            run = at;
        if (!alnum && run != std::string_view::npos) {
            out.push_back(word_stem(text.substr(run, at - run)));
            run = std::string_view::npos;
        }
        if (at == text.size())
            break;
    }
    return out;
}

std::vector<std::string> word_stems(std::span<const CommandWord> words) {
    std::vector<std::string> out;
    for (const CommandWord &w : words) {
        std::string_view rest = w.lower;
        while (true) {
            std::size_t dash = rest.find('-');
            std::string stem = word_stem(rest.substr(0, dash));
            if (!stem.empty())
                out.push_back(std::move(stem));
            if (dash == std::string_view::npos)
                break;
            rest.remove_prefix(dash + 1);
        }
    }
    return out;
}

bool looks_like_question(std::span<const CommandWord> words) {
    static constexpr std::array<std::string_view, 16> kUiWords = {
        "tab",    "app",    "menu",   "mode",   "page",   "theme",   "click",      "button",
        "window", "screen", "scroll", "figure", "search", "sidebar", "screenshot", "navigation"};
    static constexpr std::array<std::string_view, 20> kStarts = {
        "a",      "is",      "an",      "if",       "how",       "why",      "can",
        "what",   "find",    "when",    "does",     "which",     "given",    "solve",
        "derive", "compute", "explain", "estimate", "calculate", "determine"};
    for (const CommandWord &w : words)
        if (one_of(w.lower, kUiWords))
            return false;
    bool quantity = false;
    for (std::size_t i = 0; i < words.size() && !quantity; ++i) {
        // Inside a run of number words the reading ends where the run's does, with the same unit:
        // reading it again from every word would make a long run quadratic.
        if (i > 0 && number_word(words[i - 1].lower) && number_word(words[i].lower))
            continue;
        if (words[i].lower == "=")
            quantity = true;
        else if (auto n = parse_number_words(words, i); n && n->unit && *n->unit != "%")
            quantity = true;
    }
    bool start = !words.empty() && one_of(words[0].lower, kStarts);
    std::size_t letters = 0;
    bool asked = false;
    for (const CommandWord &w : words) {
        asked = asked || w.lower == "?";
        bool has_letter = false;
        for (std::size_t i = 0; i < w.text.size() && !has_letter;) {
            char32_t c = quvo::unicode::decode_at(w.text, i);
            has_letter = c < 128 ? is_ascii_letter(static_cast<char>(c))
                                 : c > 169 && quvo::unicode::is_alphabetic_property(c);
        }
        letters += has_letter;
    }
    if ((start && letters > 3) || (quantity && letters > 2))
        return true;
    return asked && letters > 3;
}

} // namespace kolvane::intent
