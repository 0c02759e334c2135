// Values placed on inputs: explicit assignments ("n = 4"), numeric choices, lists and number runs,
// subscripts and ordinal words, complex values, ranges, wave fractions, scalar values
// matched to inputs by unit and context (jointly when several compete), choice options; then the
// inputs still open become needs.
#include "ask/ask_reader.hpp"
#include "ask/ask_forms.hpp"

#include "ask/ask_qualifiers.hpp"
#include "ask/ask_units.hpp"
#include "ask/ask_words.hpp"

#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <numbers>

namespace quvo::reader {

namespace {

bool is_whole(double x) {
    return std::isfinite(x) && std::floor(x) == x;
}

bool is_bit_rate(std::string_view unit) {
    return unit.ends_with("bps") || unit.ends_with("bit/s") || unit.ends_with("bits/s") || unit.ends_with("b/s") ||
           unit.ends_with("BPS") || unit.ends_with("B/s") || unit.ends_with("Bps") || unit.ends_with("byte/s") ||
           unit.ends_with("bytes/s") || unit.ends_with("Byte/s") || unit.ends_with("Bytes/s");
}

// "20 kS/s", "1 MSa/s", "44.1 ksps": the value is written as a rate of samples.
bool per_sample(const std::vector<QuestionToken> &tok, const ValuePosition &v) {
    if (!v.unit || v.unit->prefix_only)
        return false;
    std::string written;
    for (std::size_t u = v.token + 1; u <= v.token + v.unit->count && u < tok.size(); ++u)
        written += tok[u].lower;
    return written.ends_with("s/s") || written.ends_with("sa/s") || written.ends_with("sps");
}

bool is_percent_unit(const std::optional<UnitReading> &unit) {
    return unit && unit->unit == "%";
}

// "εr", "η", "τ": a symbol written with a Greek letter, spelled as the inputs' symbols are.
std::string latin_spelling(std::string_view text) {
    static constexpr std::pair<std::string_view, std::string_view> kLetters[] = {
        {"\u03b5", "e"}, {"\u03b7", "eta"}, {"\u03c4", "tau"}, {"\u03c3", "sigma"}, {"\u03bb", "lambda"}, {"\u03b3", "gamma"}};
    std::string out(text);
    for (auto [greek, latin] : kLetters)
        for (std::size_t at = out.find(greek); at != std::string::npos; at = out.find(greek, at + latin.size()))
            out.replace(at, greek.size(), latin);
    return out;
}

// The dimension of a unit values are compared against; callers keep it in a static.
std::optional<Dimension> unit_dimension(std::string_view unit) {
    auto u = parse_unit(unit);
    return u ? std::optional<Dimension>(u->dim) : std::nullopt;
}

} // namespace

const QuantityKind *Reader::kind_of(const InputSpec &in) const {
    auto it = pack_.kinds.find(in.kind);
    return it == pack_.kinds.end() ? nullptr : &it->second;
}

bool Reader::dimensioned(const InputSpec &in) const {
    const QuantityKind *k = kind_of(in);
    return k != nullptr && !is_dimensionless(k->dim);
}

// "FM" names the modulation, not the modulating frequency fm: a two-letter symbol of a subscripted
// quantity, written in capitals as a word of the capability's name, is that word.
bool Reader::symbol_only_as_name(const InputSpec &in) const {
    std::string lower = unicode::lower(in.symbol);
    if (in.symbol.size() != 2 || in.symbol != lower || !name_words_.contains(lower))
        return false;
    return std::all_of(tok_.begin(), tok_.end(), [&](const QuestionToken &t) {
        return t.lower != lower || t.text == unicode::upper(in.symbol);
    });
}

bool Reader::db_down(std::size_t k) const {
    return k + 2 < tok_.size() && tok_[k + 1].lower == "db" && tok_[k + 2].lower == "down";
}

bool Reader::text_is(std::size_t i, std::string_view text) const {
    return i < tok_.size() && tok_[i].text == text;
}

// "er2.25", "Q30": a pure number written against its input's symbol. A single letter counts only in the
// symbol's own case, and a word that is itself a symbol ("a1", "f0") is that symbol.
void Reader::glued_symbol_values() {
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        const QuestionToken &t = tok_[k];
        if (t.kind != TokenKind::Word || used_[k])
            continue;
        std::size_t split = 0;
        while (split < t.text.size() && ((t.text[split] >= 'a' && t.text[split] <= 'z') ||
                                         (t.text[split] >= 'A' && t.text[split] <= 'Z')))
            ++split;
        if (split == 0 || split == t.text.size())
            continue;
        std::string digits = t.text.substr(split);
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        bool fraction = k + 1 < tok_.size() && tok_[k + 1].kind == TokenKind::Number && !tok_[k + 1].spaced &&
                        tok_[k + 1].text.starts_with(".");
        if (fraction)
            digits += tok_[k + 1].text;
        std::size_t end = k + (fraction ? 2 : 1);
        // "Q30dB", "er2.25mm": a unit written against it is no pure number.
        if (end < tok_.size() && !tok_[end].spaced && tok_[end].kind != TokenKind::Symbol)
            continue;
        std::string symbol = t.text.substr(0, split);
        auto is_symbol = [&](std::string_view w) {
            return std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) { return unicode::lower(in.symbol) == w; }) ||
                   std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) { return unicode::lower(o.symbol) == w; });
        };
        if (is_symbol(t.lower))
            continue;
        const InputSpec *input = nullptr;
        for (const InputSpec &in : proc_.inputs)
            if (in.symbol == symbol || (symbol.size() >= 2 && unicode::lower(in.symbol) == unicode::lower(symbol)))
                input = &in;
        double x = 0.0;
        if (input == nullptr || !is_number_type(input->type) || dimensioned(*input) || placed_.contains(input->symbol) ||
            !read_double(digits, x))
            continue;
        if (input->type == "integer") {
            if (!is_whole(x))
                continue;
            placed_.insert_or_assign(input->symbol, InputValue::from_int(saturating_i64(x)));
        } else {
            placed_.insert_or_assign(input->symbol, InputValue::from_json(Json::number(x)));
        }
        for (std::size_t u = k; u < end; ++u)
            used_[u] = 1;
    }
}

void Reader::explicit_assignments() {
    std::size_t n = tok_.size();
    // "(2021)", "installed 2018", "the 2023 receiver board": a year says when, no value.
    for (std::size_t k = 0; k < n; ++k)
        if (tok_[k].kind == TokenKind::Number && (is_year(k) || is_heading_mark(k)))
            used_[k] = 1;
    glued_symbol_values();
    if (n < 3)
        return;
    static const std::optional<Dimension> ohms = unit_dimension("ohm");
    static const std::optional<Dimension> hertz = unit_dimension("Hz");
    // "Ps/Pn = 1 mW / 1 uW", "f, fs = 7 kHz, 10 kHz": two symbols written as a pair take the values after
    // them in the same order. The value after "=" is the first symbol's, never the second's; a pair of
    // symbols without a pair of values ("C/B = 5", a ratio) places neither.
    std::map<std::size_t, std::size_t> pair_value; // a paired symbol's token -> its value's token
    std::vector<std::uint8_t> pair_unread(n, 0);
    auto symbol_input = [&](std::size_t k) -> const InputSpec * {
        if (tok_[k].kind != TokenKind::Word)
            return nullptr;
        for (const InputSpec &in : proc_.inputs)
            if (in.symbol == tok_[k].text)
                return &in;
        std::string plain = tok_[k].lower;
        std::erase(plain, '_');
        for (const InputSpec &in : proc_.inputs)
            if (unicode::lower(in.symbol) == plain)
                return &in;
        return nullptr;
    };
    for (std::size_t i = 0; i + 4 < n; ++i) {
        std::string_view sep = tok_[i + 1].text;
        if (!(sep == "/" || sep == ",") || !(text_is(i + 3, "=") || text_is(i + 3, ":")))
            continue;
        const InputSpec *first = symbol_input(i), *second = symbol_input(i + 2);
        if (!first || !second || first == second)
            continue;
        std::size_t v1 = i + 4, v2 = n;
        if (tok_[v1].kind == TokenKind::Number || tok_[v1].kind == TokenKind::List) {
            std::optional<UnitReading> u = tok_[v1].kind == TokenKind::Number ? read_unit_after(tok_, v1) : std::nullopt;
            std::size_t after = v1 + 1 + (u ? u->count : 0);
            // "Rp/As = 1 dB / 40 dB": a decibel word the inputs take in no unit.
            if (!u && after + 1 < n && tok_[after].kind == TokenKind::Word && tok_[after].lower.starts_with("db"))
                ++after;
            if (text_is(after, sep) && after + 1 < n && tok_[after + 1].kind == tok_[v1].kind)
                v2 = after + 1;
        }
        // A comma parts many things ("Hann window, N = 8", "2 levels, x = [..]"): only symbols that are no
        // plain word, after no number, and a clean pair of values make a pair there.
        if (sep == ",") {
            auto plain_word = [&](std::size_t k) {
                const std::string &t = tok_[k].text;
                return t.size() >= 4 && std::all_of(t.begin(), t.end(), [](char c) { return c >= 'a' && c <= 'z'; });
            };
            if (v2 == n || plain_word(i) || plain_word(i + 2) || !tok_[i].spaced ||
                (i > 0 && tok_[i - 1].kind == TokenKind::Number))
                continue;
        }
        if (v2 == n) {
            doubt(fmt::format("the values written for {} and {} are not read as a pair", first->symbol, second->symbol));
            pair_unread[i] = pair_unread[i + 2] = 1;
            continue;
        }
        pair_value[i] = v1;
        pair_value[i + 2] = v2;
        used_[v2 - 1] = 1;
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        auto paired = pair_value.find(i);
        if (pair_unread[i])
            continue;
        // "Rev B: 16-point ...", "Option A:": the mark of a revision or a part names the document, no input
        // (any word after a revision word, whatever follows it).
        // "b is 1 and a is 1, -0.9", "a equals 1, -0.5": a list input's own symbol, as written, before "is"
        // or "equals" is assigned as with "=" (no article stands before "is").
        bool said_equal = i + 2 < n && (tok_[i + 1].lower == "is" || tok_[i + 1].lower == "equals") &&
                          (tok_[i + 2].kind == TokenKind::Number || tok_[i + 2].kind == TokenKind::List) &&
                          std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                              return in.type == "vector" && in.symbol == tok_[i].text && !placed_.contains(in.symbol);
                          });
        // "RL 100, Z0 50", "ZL 75": an impedance input's own symbol, as written, right before a bare number
        // names it as "=" would (the number alone says nothing of its unit or its role).
        bool said_bare = paired == pair_value.end() && !said_equal && tok_[i + 1].kind == TokenKind::Number &&
                         tok_[i + 1].spaced && !read_unit_after(tok_, i + 1) &&
                         std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                             bool load = in.symbol == "RL" && (tok_[i].text == "ZL" || tok_[i].text == "Z_L");
                             return in.kind == "impedance" && in.symbol.size() >= 2 &&
                                    (in.symbol == tok_[i].text || load) && !placed_.contains(in.symbol);
                         });
        if (tok_[i].kind != TokenKind::Word ||
            (paired == pair_value.end() && !said_equal && !said_bare && !(tok_[i + 1].text == "=" || tok_[i + 1].text == ":")) ||
            is_heading_mark(i) ||
            (i > 0 && (tok_[i - 1].lower == "rev" || tok_[i - 1].lower == "revision" || tok_[i - 1].lower == "version" ||
                       tok_[i - 1].lower == "ver")))
            continue;
        // With inputs D and d, "d = 3 mm" is d: the symbol as written first, then ignoring case.
        auto input = std::find_if(proc_.inputs.begin(), proc_.inputs.end(),
                                  [&](const InputSpec &in) { return in.symbol == tok_[i].text; });
        if (input == proc_.inputs.end())
            input = std::find_if(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                return unicode::lower(in.symbol) == tok_[i].lower;
            });
        // "Z_0 = 50", "Zo = 75", "R_L = 100", "εr = 2.1": the symbol with a subscript mark, an o for the
        // zero, or a Greek letter with its subscript (a lone Greek letter is left to the words around it).
        if (input == proc_.inputs.end()) {
            std::string plain = tok_[i].lower.size() > 2 ? latin_spelling(tok_[i].lower) : tok_[i].lower;
            std::erase(plain, '_');
            if (plain.size() == 2 && plain.back() == 'o')
                plain.back() = '0';
            input = std::find_if(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                return plain != tok_[i].lower && unicode::lower(in.symbol) == plain;
            });
        }
        // "G_t = 10 dBi": a level's subscripted symbol without the "_db" its input's symbol ends in (a plain
        // word such as "SNR" may name one of several values).
        if (input == proc_.inputs.end() && tok_[i].lower.find('_') != std::string::npos) {
            std::string plain = tok_[i].lower;
            std::erase(plain, '_');
            input = std::find_if(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                std::string symbol = unicode::lower(in.symbol);
                return is_number_type(in.type) && symbol.ends_with("_db") && symbol.substr(0, symbol.size() - 3) == plain;
            });
        }
        // "a = [..], d = [..]": coefficients cA and cD by their letter, where no input is that letter.
        if (input == proc_.inputs.end() && tok_[i].lower.size() == 1)
            input = std::find_if(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                return in.symbol.size() == 2 && in.symbol[0] == 'c' && unicode::lower(in.symbol.substr(1)) == tok_[i].lower;
            });
        std::size_t v = paired != pair_value.end() ? paired->second : said_bare ? i + 1 : i + 2;
        if (v >= n)
            continue;
        // "G_t = G_r = 10 dBi": every symbol of a chain of equalities takes the value at its end.
        if (paired == pair_value.end() && text_is(i + 1, "=")) {
            std::size_t end = v;
            while (end + 2 < n && tok_[end].kind == TokenKind::Word && text_is(end + 1, "="))
                end += 2;
            if (tok_[end].kind == TokenKind::Number || tok_[end].kind == TokenKind::List)
                v = end;
        }
        // "wp = 2000 rad/s", "ωs = 4 krad/s": an edge's angular frequency by its subscript, where the value is
        // in rad/s. A stopband's "ωs" only where no sampling rate is taken, whose ω it would as well be.
        if (input == proc_.inputs.end() && tok_[v].kind == TokenKind::Number) {
            std::string plain = latin_spelling(tok_[i].lower);
            std::erase(plain, '_');
            for (std::string_view w : {"w", "omega", "\u03c9"})
                if (plain.size() == w.size() + 1 && plain.starts_with(w))
                    plain = "f" + plain.substr(w.size());
            std::optional<UnitReading> unit = read_unit_after(tok_, v);
            bool angular = unit && unit->unit.ends_with("rad/s");
            bool sampled = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) { return in.symbol == "fs"; });
            std::string symbol = plain == "fs" && !sampled ? "fstop" : plain == "fp" ? "fp" : "";
            if (angular && !symbol.empty())
                input = std::find_if(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) { return in.symbol == symbol; });
        }
        // "S = 5 mW, N = 2 uW": S and N label the signal's and the noise's power, as in "S/N".
        static const std::optional<Dimension> watts = unit_dimension("W");
        if (input == proc_.inputs.end() && (tok_[i].text == "S" || tok_[i].text == "N") &&
            tok_[v].kind == TokenKind::Number && watts)
            if (std::optional<UnitReading> u = read_unit_after(tok_, v);
                u && !u->prefix_only && same_dimension(u->parsed.dim, *watts)) {
                std::string_view role = tok_[i].text == "S" ? "signal power" : "noise power";
                auto named = [&](const InputSpec &in) {
                    return is_number_type(in.type) && dimensioned(in) && unicode::lower(in.meaning) == role;
                };
                if (std::count_if(proc_.inputs.begin(), proc_.inputs.end(), named) == 1)
                    input = std::find_if(proc_.inputs.begin(), proc_.inputs.end(), named);
            }
        // "rect(t/T) with T = 0.5 s": the symbol that divides time in a rect is the pulse's width.
        if (input == proc_.inputs.end() && tok_[v].kind == TokenKind::Number && divides_time_in_rect(tok_[i].text)) {
            auto width = [&](const InputSpec &in) {
                return is_number_type(in.type) && in.kind == "time" && unicode::lower(in.meaning).find("width") != std::string::npos;
            };
            if (std::count_if(proc_.inputs.begin(), proc_.inputs.end(), width) == 1)
                input = std::find_if(proc_.inputs.begin(), proc_.inputs.end(), width);
        }
        // "ZL = 75": a load impedance written as one real number is the load resistance (a complex one,
        // "ZL = 25 + j25", is read whole by its parts).
        if (input == proc_.inputs.end() && tok_[v].kind == TokenKind::Number &&
            (tok_[i].lower == "zl" || tok_[i].lower == "z_l")) {
            std::optional<UnitReading> u = read_unit_after(tok_, v);
            std::size_t after = v + 1 + (u ? u->count : 0);
            bool complex = after < n && (text_is(after, "+") || text_is(after, "-") || tok_[after].lower.starts_with('j') ||
                                         tok_[after].lower.starts_with("-j"));
            if (!complex)
                input = std::find_if(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) { return in.symbol == "RL"; });
        }
        // "X = [4, 0, 0, 0]": a name that one required list input's meaning indexes ("real parts of
        // X[0..N-1]") names that input.
        if (input == proc_.inputs.end() && tok_[v].kind == TokenKind::List) {
            std::string indexed = tok_[i].text + "[";
            const InputSpec *only = nullptr;
            std::size_t count = 0;
            // "Re X = [..], Im X = [..]": the part written before the name says which of its parts.
            std::string_view part;
            if (i > 0 && tok_[i - 1].kind == TokenKind::Word)
                part = tok_[i - 1].lower == "re" || tok_[i - 1].lower == "real"    ? "real parts of "
                       : tok_[i - 1].lower == "im" || tok_[i - 1].lower == "imag" ||
                               tok_[i - 1].lower == "imaginary"                   ? "imaginary parts of "
                                                                                  : "";
            for (const InputSpec &in : proc_.inputs)
                if ((part.empty() ? in.required : unicode::lower(in.meaning).starts_with(part)) && is_list_type(in.type) &&
                    in.meaning.find(indexed) != std::string::npos)
                    only = &in, ++count;
            if (count == 1 && !placed_.contains(only->symbol))
                input = proc_.inputs.begin() + (only - proc_.inputs.data());
        }
        // "FIR h = [1, 2, 1]", "coefficients h = [0.5, 0.25]": an FIR's impulse response is its taps, the
        // numerator of a capability that takes none named h.
        // "a first-difference filter h = [1, -1] fed with [...]": a filter given by its impulse response alone,
        // with no word of feedback or of convolving, is an FIR too.
        auto filter_by_response = [&] {
            static constexpr std::string_view kFilter[] = {"filter", "differencer", "differentiator", "smoother", "averager", "equalizer"};
            static constexpr std::string_view kFeedback[] = {"iir", "recursive", "feedback", "denominator", "den", "denom",
                                                             "autoregressive", "resonator", "biquad", "pole", "poles"};
            bool filter = false;
            for (std::size_t j = 0; j < n; ++j) {
                if (tok_[j].kind != TokenKind::Word)
                    continue;
                // "Convolve them": the full convolution is asked, not the filter's output.
                if (std::find(std::begin(kFeedback), std::end(kFeedback), tok_[j].lower) != std::end(kFeedback) ||
                    tok_[j].lower.starts_with("convol") || tok_[j].lower == "conv" ||
                    (tok_[j].lower == "a" && j + 1 < n && (tok_[j + 1].text == "=" || tok_[j + 1].text == ":")))
                    return false;
                filter = filter || std::find(std::begin(kFilter), std::end(kFilter), tok_[j].lower) != std::end(kFilter);
            }
            return filter;
        };
        if (input == proc_.inputs.end() && tok_[i].lower == "h" && tok_[v].kind == TokenKind::List && (fir_said() || taps_said() || filter_by_response())) {
            auto taps = [&](const InputSpec &in) {
                std::string m = unicode::lower(in.meaning);
                return in.type == "vector" && !placed_.contains(in.symbol) &&
                       (m.starts_with("numerator coefficients") || m.find("(taps)") != std::string::npos);
            };
            // "h = [1, 1] is driven by x = [2, 4, 6]": a signal the capability does not take leaves h to one that does.
            bool other_signal = std::none_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) { return in.symbol == "x"; });
            other_signal = other_signal && [&] {
                for (std::size_t j = 0; j + 2 < n; ++j)
                    if (tok_[j].lower == "x" && (tok_[j + 1].text == "=" || tok_[j + 1].text == ":") && tok_[j + 2].kind == TokenKind::List)
                        return true;
                return false;
            }();
            if (!other_signal && std::count_if(proc_.inputs.begin(), proc_.inputs.end(), taps) == 1)
                input = std::find_if(proc_.inputs.begin(), proc_.inputs.end(), taps);
        }
        // "X = 4, 1, 0, 1": a name before a list written with commas labels the whole list, which the lists
        // are placed with; its first number is no value of its own.
        // "X = 6, -2+2j, -2, -2-2j": so does one of complex numbers, read whole with the complex lists.
        auto complex_run = [&] {
            std::size_t items = 1;
            bool imaginary = false;
            for (std::size_t j = v + 1; j < n; ++j) {
                const QuestionToken &t = tok_[j];
                bool unit = t.kind == TokenKind::Word && (t.lower == "j" || t.lower == "i") && !t.spaced &&
                            tok_[j - 1].kind == TokenKind::Number;
                if (t.text == ",")
                    ++items;
                else if (unit || (t.kind == TokenKind::Word && t.lower.size() > 1 && t.lower[0] == 'j' &&
                                  std::all_of(t.lower.begin() + 1, t.lower.end(), [](char ch) { return (ch >= '0' && ch <= '9') || ch == '.'; })))
                    imaginary = true;
                else if (t.kind != TokenKind::Number && t.text != "+" && t.text != "-" && t.lower != "j")
                    break;
            }
            return imaginary && items >= 2;
        };
        if (input == proc_.inputs.end() && tok_[v].kind == TokenKind::Number && !read_unit_after(tok_, v) &&
            std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) { return is_list_type(in.type); }) &&
            (number_run(v).size() >= 3 || (text_is(v + 1, ",") && complex_run())))
            continue;
        if (input == proc_.inputs.end()) {
            // "the echo power in dBm: 250 kW radar, ...", "watts to dBm: 2.5 mW": a unit asked for, not a label.
            bool asked_unit = i > 0 && (tok_[i - 1].lower == "in" || tok_[i - 1].lower == "to") && tok_[i + 1].text == ":";
            // "from t = -1 ms to t = +1 ms": the ends of a span, read with the span.
            bool span_end = i > 0 && tok_[i].lower == "t" && (tok_[i - 1].lower == "from" || tok_[i - 1].lower == "to");
            // "x = [1, 1, 0, 0] (N = 4)": the length of a list written says it again.
            bool length = tok_[i].text == "N" && tok_[v].kind == TokenKind::Number &&
                          std::any_of(tok_.begin(), tok_.end(), [&](const QuestionToken &t) {
                              std::optional<Json> list =
                                  t.kind == TokenKind::List ? parse_list_value(t.text) : std::nullopt;
                              return list && list->is_array() &&
                                     static_cast<double>(list->as_array().size()) == tok_[v].value;
                          });
            // "H2 = 20 mV": a harmonic's amplitude, read with the fundamental's.
            bool harmonic = tok_[i].lower.size() == 2 && tok_[i].lower[0] == 'h' && tok_[i].lower[1] >= '2' &&
                            tok_[i].lower[1] <= '9' && std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
                                return unicode::lower(in.meaning).find("fundamental and harmonics") != std::string::npos;
                            });
            // "centred at t = 0" for a pulse assumed centred at t = 0: what the capability assumes, said again
            // with the words it is said with ("starts at t = 0" is another pulse).
            auto spelt = [&](std::size_t k) {
                const std::string &w = tok_[k].lower;
                if (w == "centered")
                    return std::string("centred");
                bool centred = k > 0 && (tok_[k - 1].lower == "centred" || tok_[k - 1].lower == "centered");
                return centred && (w == "on" || w == "about" || w == "around") ? std::string("at") : w;
            };
            bool assumed = tok_[v].kind == TokenKind::Number && (v + 1 == tok_.size() || tok_[v + 1].kind == TokenKind::Symbol) && i >= 2 &&
                           std::any_of(proc_.assumptions.begin(), proc_.assumptions.end(), [&](const std::string &a) {
                               std::string said = fmt::format("{} {} {} = {}", spelt(i - 2), spelt(i - 1), tok_[i].lower, tok_[v].text);
                               std::string lower = unicode::lower(a);
                               std::size_t at = lower.find(said);
                               return at != std::string::npos && (at == 0 || lower[at - 1] == ' ') &&
                                      (at + said.size() == lower.size() || lower[at + said.size()] == ' ');
                           });
            // "f = 1 kHz" of a wave whose answer is the same at any frequency: the one frequency stated.
            std::optional<UnitReading> hz = tok_[v].kind == TokenKind::Number ? read_unit_after(tok_, v) : std::nullopt;
            bool wave_frequency = hz && !hz->prefix_only && hz->unit.ends_with("Hz") && frequency_not_needed() &&
                                  std::count_if(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
                                      return t.kind == TokenKind::Word && t.text.ends_with("Hz");
                                  }) == 1;
            if (wave_frequency)
                for (std::size_t u = v + 1; u <= v + hz->count && u < tok_.size(); ++u)
                    used_[u] = 1;
            // "starting at t = 0", "switched on at t = 0": the start a causal signal is assumed to have.
            bool starts = tok_[i].lower == "t" && tok_[v].kind == TokenKind::Number && tok_[v].value == 0.0 &&
                          !read_unit_after(tok_, v) && causal_start_said(i) &&
                          !(v + 1 < n && (tok_[v + 1].lower == "to" || tok_[v + 1].lower == "until")) &&
                          std::any_of(proc_.assumptions.begin(), proc_.assumptions.end(), [](const std::string &a) {
                              return a.find("= 0 for t < 0") != std::string::npos;
                          });
            // "fs = 16 kHz" beside a capability that takes no frequency at all: the rate the samples were
            // taken at, left to the words of sampling to set aside (or to doubt).
            bool sample_rate = tok_[i].lower == "fs" && hz && !hz->prefix_only && hz->unit.ends_with("Hz") &&
                               std::none_of(proc_.inputs.begin(), proc_.inputs.end(),
                                            [](const InputSpec &in) { return in.kind == "frequency"; });
            // "εr = 2.25" beside a capability that takes the line's speed as a velocity factor or its length in
            // wavelengths: left to the reading of line speeds.
            std::string greek = latin_spelling(tok_[i].lower);
            std::erase(greek, '_');
            bool speed = greek == "er" && std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
                             std::string m = unicode::lower(in.meaning);
                             return m.find("velocity factor") != std::string::npos || m.find("in wavelengths") != std::string::npos;
                         });
            if (length || assumed || wave_frequency || starts)
                used_[i] = used_[i + 1] = used_[v] = 1;
            else if (speed)
                continue;
            else if (sample_rate)
                used_[i] = used_[i + 1] = 1;
            else if (!asked_unit && !span_end && !harmonic && model_.symbols.contains(tok_[i].lower) &&
                     tok_[v].kind == TokenKind::Number && tok_[v].value == 0.0 && index_range_end(v))
                index_ranges_.push_back(v); // read once the lists are placed
            else if (!asked_unit && !span_end && !harmonic && model_.symbols.contains(tok_[i].lower) &&
                     (tok_[v].kind == TokenKind::Number || tok_[v].kind == TokenKind::List)) {
                used_[v] = 1;
                std::optional<Json> list = tok_[v].kind == TokenKind::List ? parse_list_value(tok_[v].text) : std::nullopt;
                // "T = 2 ms so f = 500 Hz": another capability's symbol on a value worked out from one said
                // before it is that value again.
                // "Circular convolution (N = 5)": a count by a one-letter symbol is checked against the lists.
                bool length = tok_[v].kind == TokenKind::Number && tok_[i].text.size() == 1 && is_whole(tok_[v].value) &&
                              tok_[v].value >= 2.0 && !read_unit_after(tok_, v);
                if (length && !label_worked_out(i, v))
                    lengths_said_.push_back(v);
                else if ((!list || !all_pole_denominator(v, *list)) && !(tok_[v].kind == TokenKind::Number && label_worked_out(i, v)))
                    ++out_.unread;
            }
            continue;
        }
        const InputSpec &s = *input;
        if (tok_[i + 1].text == ":" && symbol_only_as_name(s)) // "FM: 75 kHz deviation" is a heading
            continue;
        // "a 32-point Blackman window: what is its coherent gain?": a word after the colon that is none of
        // the choices starts the next clause.
        if (tok_[i + 1].text == ":" && s.type == "choice" && tok_[v].kind == TokenKind::Word &&
            std::none_of(s.choices.begin(), s.choices.end(), [&](const std::string &ch) {
                return unicode::lower(ch) == tok_[v].lower || tok_[v].lower.starts_with(unicode::lower(ch));
            }))
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok_, v);
        // "n=2 fc 1k": another input's symbol, its own value after it, labels that value; no unit of this one.
        if (unit && unit->count == 1 && v + 2 < n && is_input_symbol(tok_[v + 1].text) && tok_[v + 1].text != s.symbol &&
            (tok_[v + 2].kind == TokenKind::Number || tok_[v + 2].text == "="))
            unit.reset();
        std::optional<InputValue> value;
        switch (tok_[v].kind) {
        case TokenKind::Word:
            if (s.type == "choice" || s.type == "text") {
                static constexpr std::string_view kEnds[] = {"!", ",", ".", ";", "?"};
                bool ends =
                    v + 1 == n ||
                    std::find(std::begin(kEnds), std::end(kEnds), tok_[v + 1].text) != std::end(kEnds) ||
                    tok_[v + 1].lower == "and";
                if (ends)
                    value = InputValue::from_text(tok_[v].text);
                else
                    doubt(fmt::format("{} is written as an expression this reader does not read",
                                      s.symbol));
            }
            break;
        case TokenKind::Number:
            if (s.type == "choice") {
                if (std::optional<std::string> option = numeric_option(s, tok_[v]))
                    value = InputValue::from_text(*option);
                break;
            }
            // "b = 0.5, 0.5", "a = 1": the numbers written after a list's symbol are its items; "B: 5-tap"
            // counts taps, no coefficient.
            if (s.type == "vector" && !read_unit_after(tok_, v)) {
                if (counts_parts(v))
                    break;
                Json::Array items;
                std::vector<std::size_t> run = number_run(v);
                double scale = run_scale(run.back());
                for (std::size_t j : run) {
                    items.push_back(Json::number(tok_[j].value * scale));
                    used_[j] = 1;
                    for (std::size_t u = 0; u < run_unit_count(j); ++u)
                        used_[j + 1 + u] = 1;
                }
                value = InputValue::from_json(Json::array(std::move(items)));
                break;
            }
            if (!is_number_type(s.type))
                break;
            if (dimensioned(s)) {
                if (unit && unit->prefix_only && !is_time(s)) { // "fs = 96k"
                    ValuePosition p{v, unit, false, {}, tok_[v].value, tok_[v].text};
                    value = InputValue::from_text(prefixed_text(p, s));
                    used_[v + 1] = 1;
                } else if (unit && same_dimension(kind_of(s)->dim, unit->parsed.dim)) {
                    value = InputValue::from_text(fmt::format("{} {}", tok_[v].text, unit->unit));
                    for (std::size_t k = v + 1; k < v + 1 + unit->count && k < n; ++k)
                        used_[k] = 1;
                } else if (ValuePosition p{v, unit, false, {}, tok_[v].value, tok_[v].text}; angular_rate(p, s)) {
                    // "wp = 2000 rad/s": an angular frequency, placed as ω / 2π.
                    value = InputValue::from_text(
                        fmt::format("{:.15g} Hz", tok_[v].value * unit->parsed.scale / (2.0 * std::numbers::pi)));
                    for (std::size_t k = v + 1; k < v + 1 + unit->count && k < n; ++k)
                        used_[k] = 1;
                } else if (!unit && ohms && same_dimension(kind_of(s)->dim, *ohms)) {
                    // "Z0 = 50": an impedance written bare is in ohms.
                    value = InputValue::from_text(fmt::format("{} ohm", tok_[v].text));
                } else if (!unit && hertz && same_dimension(kind_of(s)->dim, *hertz) &&
                           tok_[v].text.find_first_of("eE") != std::string::npos) {
                    // "fs = 44.1e3": a rate written bare with its power of ten is in hertz.
                    value = InputValue::from_text(fmt::format("{} Hz", tok_[v].text));
                } else {
                    doubt(fmt::format("{} needs a unit of its kind", s.symbol));
                }
            } else if (text_is(v + 1, "..") && v + 2 < n && tok_[v + 2].kind == TokenKind::Number) {
                // "n = 0..9": a range of indices from 0 counts its samples.
                if (tok_[v].value == 0.0 && is_whole(tok_[v + 2].value) && tok_[v + 2].value >= 0.0 &&
                    unicode::lower(s.meaning).find("number of samples") != std::string::npos) {
                    value = InputValue::from_int(saturating_i64(tok_[v + 2].value + 1.0));
                    used_[v + 1] = used_[v + 2] = 1;
                } else {
                    // Neither end is the value: no later stage may place one.
                    doubt(fmt::format("a range of values is written for {}", s.symbol));
                    used_[v] = used_[v + 1] = used_[v + 2] = 1;
                }
            } else if (!unit || is_dimensionless(unit->parsed.dim)) {
                double x = tok_[v].value;
                bool samples = unicode::lower(s.meaning).find("number of samples") != std::string::npos;
                // "n = 0..7", "n = 0 to 7": the indices of the samples asked for, their number one more
                // than the last. Samples from a later index ("n = 2..5") are not the first ones.
                if (std::optional<std::size_t> last = samples ? index_range_end(v) : std::nullopt) {
                    for (std::size_t k = v; k <= *last; ++k)
                        used_[k] = 1;
                    if (x != 0.0) {
                        used_[i] = used_[i + 1] = 1;
                        ++out_.unread;
                        continue;
                    }
                    value = InputValue::from_float(range_end_value(*last) + 1.0);
                    break;
                }
                // "the step arrives at n = 0": the instant the input starts, no number of samples. A
                // later start delays the response, which the capability does not take.
                if (samples && i > 0 &&
                    (tok_[i - 1].lower == "at" || tok_[i - 1].lower == "from" ||
                     tok_[i - 1].lower == "starting")) {
                    used_[i] = used_[i + 1] = used_[v] = 1;
                    if (x != 0.0)
                        ++out_.unread;
                    continue;
                }
                if (text_is(v + 1, "%") || is_percent_unit(unit)) {
                    used_[v + 1] = 1;
                    x /= 100.0;
                } else if (text_is(v + 1, ":") && !tok_[v + 1].spaced && v + 2 < n && tok_[v + 2].kind == TokenKind::Number &&
                           !tok_[v + 2].spaced && tok_[v + 2].value != 0.0) { // "VSWR = 2.0:1": a ratio
                    x /= tok_[v + 2].value;
                    used_[v + 1] = used_[v + 2] = 1;
                } else if (unit) { // "C = 10 Mbps", "N = 4k"
                    x *= unit->parsed.scale;
                    for (std::size_t k = v + 1; k < v + 1 + unit->count && k < n; ++k)
                        used_[k] = 1;
                }
                // "up to n = 4": the last index of samples counted from 0, one fewer than their number.
                static constexpr std::string_view kUpTo[] = {"to", "through", "thru", "until", "till"};
                if (i > 0 && std::find(std::begin(kUpTo), std::end(kUpTo), tok_[i - 1].lower) != std::end(kUpTo) &&
                    unicode::lower(s.meaning).find("number of samples") != std::string::npos)
                    x += 1.0;
                value = InputValue::from_float(x);
            } else {
                doubt(fmt::format("{} is a pure number, but a unit is written after it", s.symbol));
            }
            break;
        case TokenKind::List:
            if (!is_number_type(s.type)) {
                if (std::optional<Json> list = parse_list_value(tok_[v].text))
                    value = InputValue::from_json(std::move(*list));
            }
            break;
        case TokenKind::Symbol:
            break;
        }
        if (!value)
            continue;
        if (placed_.contains(s.symbol))
            doubt(fmt::format("{} is given twice", s.symbol));
        placed_.insert_or_assign(s.symbol, std::move(*value));
        used_[i] = used_[i + 1] = used_[v] = 1;
    }
    chained_assignments(symbol_input);
}

// "Gt = Gr = 20 dBi", "RL = Z0 = 50 ohm", "x = h = [1, 2, 1]": a chain of two symbols gives its value to
// both. Read once every input is placed: the second symbol's value may come from a later stage.
void Reader::chained_assignments(const std::function<const InputSpec *(std::size_t)> &symbol_input) {
    auto input_of = [&](std::size_t k) -> const InputSpec * {
        if (const InputSpec *in = symbol_input(k))
            return in;
        // "Gt" for Gt_db: the symbol without its unit's tail.
        if (tok_[k].kind != TokenKind::Word)
            return nullptr;
        for (const InputSpec &in : proc_.inputs) {
            std::string sym = unicode::lower(in.symbol);
            if (sym.ends_with("_db") && sym.size() > 3 && sym.substr(0, sym.size() - 3) == tok_[k].lower)
                return &in;
        }
        return nullptr;
    };
    for (std::size_t i = 0; i + 4 < tok_.size(); ++i) {
        if (tok_[i].kind != TokenKind::Word || !text_is(i + 1, "=") || tok_[i + 2].kind != TokenKind::Word ||
            !text_is(i + 3, "=") || (tok_[i + 4].kind != TokenKind::Number && tok_[i + 4].kind != TokenKind::List) ||
            (i > 0 && text_is(i - 1, "=")) || (i + 5 < tok_.size() && text_is(i + 5, "=")))
            continue;
        const InputSpec *a = input_of(i), *b = input_of(i + 2);
        if (!a || !b || a == b || a->type != b->type || a->kind != b->kind)
            continue;
        chained_.emplace_back(a, b);
        used_[i] = used_[i + 1] = 1;
    }
}

void Reader::chained_values() {
    for (auto [a, b] : chained_) {
        auto va = placed_.find(a->symbol), vb = placed_.find(b->symbol);
        if (va == placed_.end() && vb != placed_.end())
            placed_.insert_or_assign(a->symbol, vb->second);
        else if (vb == placed_.end() && va != placed_.end())
            placed_.insert_or_assign(b->symbol, va->second);
    }
}

// "starting at t", "begins at t", "from t", "switched on at t": the words before t say where a signal starts.
bool Reader::causal_start_said(std::size_t i) const {
    static constexpr std::string_view kStart[] = {"start", "starts", "starting", "started", "begin", "begins",
                                                  "beginning", "began", "onset", "on", "applied", "from"};
    // "(zero before t = 0)": the same start, said of the time before it.
    if (i >= 2 && tok_[i - 1].lower == "before" && (tok_[i - 2].lower == "zero" || tok_[i - 2].lower == "nothing"))
        return true;
    std::size_t j = i;
    if (j > 0 && tok_[j - 1].lower == "at")
        --j;
    else if (j == 0 || tok_[j - 1].lower != "from")
        return false;
    if (j == 0)
        return false;
    const std::string &w = tok_[j - 1].lower;
    if (w == "from")
        return j == i; // "from t = 0", not "at from"
    // "on at t = 0" only as "switched on", "turned on"
    if (w == "on")
        return j >= 2 && (tok_[j - 2].lower == "switched" || tok_[j - 2].lower == "turned");
    return std::find(std::begin(kStart), std::end(kStart), w) != std::end(kStart);
}

// "rect(t/T)", "rect(t / tau)": whether the symbol is written dividing t inside a rect.
bool Reader::divides_time_in_rect(std::string_view symbol) const {
    for (std::size_t k = 0; k + 5 < tok_.size(); ++k)
        if ((tok_[k].lower == "rect" || tok_[k].lower == "rectangle") && tok_[k + 1].text == "(" &&
            tok_[k + 2].lower == "t" && tok_[k + 3].text == "/" && tok_[k + 4].text == symbol && tok_[k + 5].text == ")")
            return true;
    return false;
}

// "MA(4)", "butter(4)": the capability written as a function of one whole number, by its initials or a
// word of its name or its start, gives that number to its one required count (an order, a length).
void Reader::count_in_call() {
    std::vector<std::string> name;
    for (const std::string &w : name_words(proc_.name))
        name.push_back(unicode::lower(w));
    std::string initials;
    for (const std::string &w : name)
        initials += w.empty() ? ' ' : w[0];
    for (std::size_t k = 2; k + 1 < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || tok_[k - 1].text != "(" || tok_[k - 1].spaced ||
            tok_[k + 1].text != ")" || tok_[k - 2].kind != TokenKind::Word || !is_whole(tok_[k].value))
            continue;
        const std::string &w = tok_[k - 2].lower;
        bool names = (w.size() >= 2 && initials.find(w) != std::string::npos) ||
                     (w.size() >= 4 && std::any_of(name.begin(), name.end(), [&](const std::string &n) {
                          return n.starts_with(w);
                      }));
        if (!names)
            continue;
        const InputSpec *count = nullptr;
        for (const InputSpec &in : proc_.inputs)
            if (in.required && in.type == "integer" && !placed_.contains(in.symbol)) {
                if (count)
                    return;
                count = &in;
            }
        if (!count)
            return;
        placed_.insert_or_assign(count->symbol, InputValue::from_int(saturating_i64(tok_[k].value)));
        used_[k - 1] = used_[k] = used_[k + 1] = 1;
        return;
    }
}

// "0..7", "0...7", "0 to 7": the token that ends a span of whole indices starting at the number at k.
std::optional<std::size_t> Reader::index_range_end(std::size_t k) const {
    if (!is_whole(tok_[k].value) || tok_[k].value < 0.0)
        return std::nullopt;
    std::size_t j = k + 1;
    if (j + 1 < tok_.size() && tok_[j].lower == "to" && tok_[j + 1].kind == TokenKind::Number &&
        is_whole(tok_[j + 1].value) && tok_[j + 1].value >= tok_[k].value && !read_unit_after(tok_, j + 1))
        return j + 1;
    // "0..7" read as "0", ".." and "7"
    if (j + 1 < tok_.size() && tok_[j].text == ".." && tok_[j + 1].kind == TokenKind::Number &&
        is_whole(tok_[j + 1].value) && tok_[j + 1].value >= tok_[k].value && !read_unit_after(tok_, j + 1))
        return j + 1;
    // "0, 1, ..., 7", "0, 1, …, 7": the first two indices, dots, the last
    if (j + 2 < tok_.size() && text_is(j, ",") && tok_[j + 1].kind == TokenKind::Number &&
        tok_[j + 1].value == tok_[k].value + 1.0 && text_is(j + 2, ",")) {
        std::size_t i = j + 3, dots = 0;
        while (i < tok_.size() && (tok_[i].text == ".." || tok_[i].text == "." || tok_[i].text == "…")) {
            dots += tok_[i].text == "…" ? 3 : tok_[i].text.size();
            ++i;
        }
        if (dots >= 3 && text_is(i, ","))
            ++i;
        if (dots >= 3 && i < tok_.size() && tok_[i].kind == TokenKind::Number && is_whole(tok_[i].value) &&
            tok_[i].value > tok_[j + 1].value && !read_unit_after(tok_, i))
            return i;
    }
    // the tokens read "0..7" as "0", "." and ".7"
    std::size_t dots = 0;
    while (j < tok_.size() && tok_[j].text == "." && !tok_[j].spaced && dots < 2)
        ++j, ++dots;
    if (dots == 0 || j >= tok_.size() || tok_[j].spaced || tok_[j].kind != TokenKind::Number ||
        tok_[j].text.size() < 2 || tok_[j].text[0] != '.' ||
        !std::all_of(tok_[j].text.begin() + 1, tok_[j].text.end(),
                     [](char c) { return c >= '0' && c <= '9'; }) ||
        range_end_value(j) < tok_[k].value)
        return std::nullopt;
    return j;
}

// A filter's output samples, one for each input sample: the length of the input samples placed.
std::optional<std::size_t> Reader::input_samples_length(const OutputSpec &output) const {
    if (!unicode::lower(output.meaning).starts_with("output samples"))
        return std::nullopt;
    for (const InputSpec &in : proc_.inputs)
        if (is_list_type(in.type) && unicode::lower(in.meaning) == "input samples")
            if (auto it = placed_.find(in.symbol); it != placed_.end() && it->second.is_json() && it->second.json().is_array())
                return it->second.json().as_array().size();
    return std::nullopt;
}

// "X[k] = 5, 1, -1, 1 for k = 0..3": the indices of a list placed, said again, are read as its length. Any
// other range of a symbol that no input is stays unread.
void Reader::list_index_ranges() {
    std::vector<std::size_t> lengths;
    for (const InputSpec &in : proc_.inputs)
        if (auto it = placed_.find(in.symbol); it != placed_.end() && is_list_type(in.type))
            if (it->second.is_json() && it->second.json().is_array())
                lengths.push_back(it->second.json().as_array().size());
    // "Circular convolution (N = 5) of x = [5 values] and h = [5 values]": the length of every list given,
    // said again. A length the lists do not all have asks for padding or a cut the reading does not do.
    for (std::size_t v : lengths_said_) {
        double length = tok_[v].value;
        // (a range of indices "X[0..7]": its last index and one)
        if (tok_[v].kind == TokenKind::List) {
            std::vector<QuestionToken> in = tokenize_question(std::string_view(tok_[v].text).substr(1, tok_[v].text.size() - 2));
            length = in.size() == 3 ? in[2].value + 1.0 : 0.0;
        }
        if (!lists_all_of_length(length))
            ++out_.unread;
    }
    lengths_said_.clear();
    // "for n = 0..3", "with k = 0 to 3": a range of a lone letter's values (left to later stages unless read here)
    std::size_t symbols = index_ranges_.size();
    for (std::size_t k = 2; k < tok_.size(); ++k)
        if (tok_[k].kind == TokenKind::Number && !used_[k] && tok_[k].value == 0.0 && text_is(k - 1, "=") &&
            tok_[k - 2].kind == TokenKind::Word && tok_[k - 2].lower.size() == 1 &&
            std::find(index_ranges_.begin(), index_ranges_.end(), k) == index_ranges_.end() && index_range_end(k))
            index_ranges_.push_back(k);
    for (std::size_t r = 0; r < index_ranges_.size(); ++r) {
        std::size_t k = index_ranges_[r];
        if (used_[k])
            continue;
        std::optional<std::size_t> last = index_range_end(k);
        double count = last ? range_end_value(*last) + 1.0 : 0.0;
        // (only the index of a list given, "X[k] = ..." for "k = 0..3", or of a transform asked whole, "list
        // |X[k]| for k = 0..7" of 8 samples; not "find y[n] for n = 0..3")
        bool given = k >= 2 && text_is(k - 1, "=") && std::any_of(tok_.begin(), tok_.end(), [&](const QuestionToken &t) {
            std::size_t i = static_cast<std::size_t>(&t - tok_.data());
            return t.kind == TokenKind::List && t.lower == "[" + tok_[k - 2].lower + "]" && !t.spaced && i > 0 &&
                   tok_[i - 1].kind == TokenKind::Word &&
                   (text_is(i + 1, "=") || text_is(i + 1, ":") || (tok_[i - 1].text == "X" && tok_[k - 2].lower == "k"));
        });
        if (last && given && std::any_of(lengths.begin(), lengths.end(), [&](std::size_t n) { return static_cast<double>(n) == count; })) {
            for (std::size_t i = k; i <= *last; ++i)
                used_[i] = 1;
            continue;
        }
        // "find y[n] for n = 0..3" of a filter fed 4 samples: the output's indices, as many as the input's.
        bool output_said = last && k >= 2 && std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
            std::optional<std::size_t> length = input_samples_length(o);
            return length && static_cast<double>(*length) == count &&
                   std::any_of(tok_.begin(), tok_.end(), [&](const QuestionToken &t) {
                       std::size_t i = static_cast<std::size_t>(&t - tok_.data());
                       return t.kind == TokenKind::List && t.lower == "[" + tok_[k - 2].lower + "]" && !t.spaced &&
                              i > 0 && tok_[i - 1].text == o.symbol;
                   });
        });
        if (output_said) {
            for (std::size_t i = k; i <= *last; ++i)
                used_[i] = 1;
            continue;
        }
        if (r < symbols) {
            used_[k] = 1;
            ++out_.unread;
        }
    }
    // "which FFT bin (0..N/2) holds the peak", "bins 0..N-1", "bin (0 to N/2)": the bins a result is looked
    // for among, counted against the transform's own length, are no value of an input.
    for (std::size_t k = 0; k + 2 < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || tok_[k].value != 0.0 || used_[k])
            continue;
        std::size_t j = k + 1;
        if (tok_[j].text == ".." || tok_[j].lower == "to")
            ++j;
        else
            while (j < tok_.size() && tok_[j].text == "." && j < k + 3)
                ++j;
        if (j == k + 1 || j >= tok_.size() || tok_[j].text != "N")
            continue;
        std::size_t end = j + 1;
        if (end + 1 < tok_.size() && (tok_[end].text == "/" || tok_[end].text == "-") && tok_[end + 1].kind == TokenKind::Number &&
            (tok_[end + 1].value == 2.0 || tok_[end + 1].value == 1.0))
            end += 2;
        else if (end < tok_.size() && tok_[end].kind == TokenKind::Number && (tok_[end].text == "-1" || tok_[end].text == "/2"))
            ++end;
        for (std::size_t i = k; i < end; ++i)
            used_[i] = 1;
    }
}

double Reader::range_end_value(std::size_t j) const {
    if (!tok_[j].text.starts_with("."))
        return tok_[j].value;
    double x = 0.0;
    for (char c : std::string_view(tok_[j].text).substr(1))
        x = x * 10.0 + (c - '0');
    return x;
}

// A choice whose options are numbers ("M = 16") takes a number equal to one of them.
std::optional<std::string> Reader::numeric_option(const InputSpec &in, const QuestionToken &t) {
    for (const std::string &option : in.choices) {
        double x = 0.0;
        if (read_double(option, x) && x == t.value)
            return option;
    }
    return std::nullopt;
}

// "16-QAM", "an 8-PSK system": a number joined by "-" to a word of the capability's name names the
// option of a numeric choice input.
void Reader::numeric_choices() {
    for (const InputSpec &in : proc_.inputs) {
        if (in.type != "choice" || placed_.contains(in.symbol))
            continue;
        std::vector<std::size_t> found, sized;
        for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
            if (tok_[k].kind != TokenKind::Number || used_[k] || !numeric_option(in, tok_[k]))
                continue;
            const QuestionToken &next = tok_[k + 1];
            std::string word;
            if (next.kind == TokenKind::Word && !next.spaced && next.lower.starts_with("-"))
                word = next.lower.substr(1);
            else if (next.kind == TokenKind::Word && !next.spaced) // "8PSK"
                word = next.lower;
            else if (next.text == "-" && !next.spaced && k + 2 < tok_.size() &&
                     tok_[k + 2].kind == TokenKind::Word && !tok_[k + 2].spaced)
                word = tok_[k + 2].lower;
            if (!word.empty() && name_words_.contains(normalize_word(word)))
                found.push_back(k);
            // "32-ary PSK", "a 16-point QAM constellation": the size said with a word of its own.
            else if (word == "ary" || word == "point" || word == "level")
                sized.push_back(k);
        }
        if (found.empty())
            found = std::move(sized);
        // "switched from 16-QAM to 64-QAM": the option changed to.
        if (found.size() == 2 && changed_to(found[1], true) && !asks_of_the_old_value()) {
            used_[found.front()] = 1;
            found.erase(found.begin());
        }
        if (found.size() == 1) {
            placed_.insert_or_assign(in.symbol,
                                     InputValue::from_text(*numeric_option(in, tok_[found.front()])));
            used_[found.front()] = 1;
        } else if (std::optional<std::size_t> picked =
                       found.size() == 2 ? picked_of_two(found[0], found[1], true) : std::nullopt) {
            // "switched from 16-QAM to 64-QAM ... now": the one the words pick; the other is read too
            placed_.insert_or_assign(in.symbol, InputValue::from_text(*numeric_option(in, tok_[*picked])));
            used_[found[0]] = used_[found[1]] = 1;
        } else if (found.size() > 1) {
            doubt(fmt::format("several values of {} are written", in.symbol));
            for (std::size_t k : found)
                used_[k] = 1;
        }
    }
}

namespace {

// One complex number as a list item: "3", "-2+2j", "1 - j", "4j", "-j", "j3", "2+3i". Spaces are ignored.
// Sets `imaginary` when the item has an imaginary unit.
std::optional<std::pair<double, double>> read_complex(std::string_view text, bool &imaginary) {
    std::string s;
    for (char c : text)
        if (c != ' ')
            s += c;
    std::size_t marker = s.find_first_of("ji");
    if (marker == std::string::npos) {
        double x = 0.0;
        return !s.empty() && read_double(s, x) ? std::optional(std::pair(x, 0.0)) : std::nullopt;
    }
    if (s.find_first_of("ji", marker + 1) != std::string::npos)
        return std::nullopt;
    imaginary = true;
    // the sign that starts the imaginary part: the last one not in an exponent
    std::size_t split = 0;
    for (std::size_t p = 1; p < s.size(); ++p)
        if ((s[p] == '+' || s[p] == '-') && s[p - 1] != 'e' && s[p - 1] != 'E')
            split = p;
    if (split > marker)
        return std::nullopt;
    double re = 0.0;
    if (split > 0 && !read_double(s.substr(0, split), re))
        return std::nullopt;
    std::string im = s.substr(split);
    im.erase(marker - split, 1);
    if (im.empty() || im == "+")
        return std::pair(re, 1.0);
    if (im == "-")
        return std::pair(re, -1.0);
    double x = 0.0;
    if (!read_double(im, x))
        return std::nullopt;
    return std::pair(re, x);
}

} // namespace

// "X = [0, 4j, 0, -4j] (real parts 0,0,0,0, imaginary parts 0,4,0,-4)": the parts of a complex list written
// again by their names are the same values, no others to place.
void Reader::parts_said_again(const Json::Array &parts, std::string_view name) {
    std::size_t n = tok_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (tok_[i].kind != TokenKind::Word || tok_[i].lower != name)
            continue;
        std::size_t j = i + 1;
        while (j < n && j < i + 4 && tok_[j].kind != TokenKind::Number &&
               (tok_[j].lower == "part" || tok_[j].lower == "parts" || tok_[j].lower == "are" || tok_[j].text == "=" ||
                tok_[j].text == ":"))
            ++j;
        if (j >= n || tok_[j].kind != TokenKind::Number || used_[j])
            continue;
        std::vector<std::size_t> run = number_run(j);
        if (run.size() != parts.size())
            continue;
        bool same = true;
        for (std::size_t r = 0; r < run.size() && same; ++r)
            same = !used_[run[r]] && !read_unit_after(tok_, run[r]) && parts[r].is_number() &&
                   numbers_agree(tok_[run[r]].value, *parts[r].as_double(), 1e-9);
        if (!same)
            continue;
        for (std::size_t r : run)
            used_[r] = 1;
    }
}

// "X = [6, -2+2j, -2, -2-2j]", "X[k] = 5, 1-j, -1, 1+j": a list of complex numbers is the real parts and the
// imaginary parts of a capability that takes them as two lists. Anywhere else it is doubted whole, never
// read in pieces as real numbers.
void Reader::complex_lists() {
    const InputSpec *re_in = nullptr, *im_in = nullptr;
    for (const InputSpec &in : proc_.inputs) {
        std::string m = unicode::lower(in.meaning);
        if (!is_list_type(in.type) || placed_.contains(in.symbol))
            continue;
        if (m.starts_with("real part"))
            re_in = &in;
        else if (m.starts_with("imaginary part"))
            im_in = &in;
    }
    auto is_unit_word = [](const QuestionToken &t) {
        if (t.kind != TokenKind::Word || (t.lower[0] != 'j' && t.lower[0] != 'i'))
            return false;
        double x = 0.0;
        return t.lower.size() == 1 || read_double(std::string_view(t.lower).substr(1), x);
    };
    std::size_t n = tok_.size();
    for (std::size_t k = 0; k < n; ++k) {
        if (used_[k])
            continue;
        std::vector<std::string> items;
        std::size_t end = k;
        if (tok_[k].kind == TokenKind::List && tok_[k].text.starts_with("[") && tok_[k].text.ends_with("]") &&
            tok_[k].text.find_first_of("ji") != std::string::npos) {
            std::string_view inner = std::string_view(tok_[k].text).substr(1, tok_[k].text.size() - 2);
            char separator = inner.find(',') == std::string_view::npos ? ';' : ',';
            while (true) {
                std::size_t cut = inner.find(separator);
                items.emplace_back(inner.substr(0, cut));
                if (cut == std::string_view::npos)
                    break;
                inner.remove_prefix(cut + 1);
            }
            end = k + 1;
        } else if (tok_[k].kind == TokenKind::Number && (k == 0 || tok_[k - 1].text != "-")) {
            // a bare run: numbers, signs and imaginary units, items parted by commas
            std::string item;
            std::size_t i = k;
            for (; i < n && !used_[i]; ++i) {
                const QuestionToken &t = tok_[i];
                if (t.text == ",") {
                    if (item.empty() || i + 1 >= n ||
                        !(tok_[i + 1].kind == TokenKind::Number || tok_[i + 1].text == "-" || is_unit_word(tok_[i + 1])))
                        break;
                    items.push_back(std::move(item));
                    item.clear();
                    continue;
                }
                if (t.kind == TokenKind::Number || t.text == "+" || t.text == "-" || is_unit_word(t))
                    item += t.text;
                else
                    break;
            }
            if (!item.empty())
                items.push_back(std::move(item));
            end = i;
        }
        if (items.size() < 2)
            continue;
        bool complex = false;
        Json::Array re, im;
        for (const std::string &item : items) {
            bool imaginary = false;
            std::optional<std::pair<double, double>> z = read_complex(item, imaginary);
            if (!z || items.size() > kMaxListElements) {
                complex = false;
                break;
            }
            complex = complex || imaginary;
            re.push_back(Json::number(z->first));
            im.push_back(Json::number(z->second));
        }
        if (!complex || re.size() != items.size())
            continue;
        for (std::size_t i = k; i < end; ++i)
            used_[i] = 1;
        if (re_in && im_in) {
            parts_said_again(re, "real");
            parts_said_again(im, "imaginary");
            placed_.insert_or_assign(re_in->symbol, InputValue::from_json(Json::array(std::move(re))));
            placed_.insert_or_assign(im_in->symbol, InputValue::from_json(Json::array(std::move(im))));
            re_in = im_in = nullptr;
        } else {
            doubt("a list of complex numbers, which this capability does not take");
        }
        k = end - 1;
    }
}

// A list input's words; the feedback coefficients of a difference equation are its transfer function's
// denominator, the feed-forward ones its numerator.
WordSet Reader::list_words(const InputSpec &in) {
    WordSet out = input_words(in);
    if (out.contains("feedback"))
        out.insert("denominator");
    if (out.contains("forward") || out.contains("feedforward"))
        out.insert("numerator");
    return out;
}

bool Reader::depth_fits(const Json &list, std::string_view type) {
    std::size_t depth = list_depth(list);
    return type == "vector" ? depth == 1 : depth == 2;
}

void Reader::lists() {
    std::size_t n = tok_.size();
    bool has_list_input = std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                                      [](const InputSpec &in) { return is_list_type(in.type); });
    std::size_t pairs =
        static_cast<std::size_t>(std::count_if(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
            return t.kind == TokenKind::List && t.text.starts_with("(");
        }));
    if (!has_list_input) {
        std::vector<std::size_t> written;
        for (std::size_t k = 0; k < n; ++k)
            if (tok_[k].kind == TokenKind::List && !(k > 0 && !tok_[k].spaced && tok_[k - 1].kind == TokenKind::Word))
                written.push_back(k);
        if (written.size() == 1)
            if (std::optional<Json> list = parse_list_value(tok_[written[0]].text);
                list && all_pole_denominator(written[0], *list)) {
                used_[written[0]] = 1;
                return;
            }
    }
    std::vector<std::pair<std::size_t, Json>> values;
    for (std::size_t k = 0; k < n;) {
        const QuestionToken &t = tok_[k];
        if (t.kind == TokenKind::List && !used_[k]) {
            used_[k] = 1;
            // "x[n]", "X[k]", "X[1]": brackets right after a name index it; they are no list.
            if (k > 0 && !t.spaced && tok_[k - 1].kind == TokenKind::Word &&
                (t.text.starts_with("[") || (t.text.starts_with("(") && is_single_number(t.text)))) {
                index_value(k);
                ++k;
                continue;
            }
            if (t.text.starts_with("(") && pairs >= 2)
                doubt("points written as pairs are read only by a documented form");
            if (std::optional<Json> list = parse_list_value(t.text))
                values.emplace_back(k, std::move(*list));
            else if (std::optional<Json> spaced = spaced_list(t.text)) // "[1 0 -1 0]"
                values.emplace_back(k, std::move(*spaced));
            else if (!names_result_form(t.text))
                doubt("a list that is not a list of numbers");
            ++k;
            continue;
        }
        if (t.kind == TokenKind::Number && !used_[k] && has_list_input) {
            std::vector<std::size_t> run = number_run(k);
            // Two numbers each with a label word ("NF 2 dB and 15 dB gain") are two values, not a list.
            // "noise figures of 3 dB and 9 dB": a "dB" after each number is their unit, unless the word
            // after the last names another input ("NF 2 dB and 15 dB gain").
            bool levels = (label_after_first_ == "db" || label_after_first_ == "dbm" || label_after_first_ == "dbw") && [&] {
                std::size_t after = run.back() + 1 + run_unit_count(run.back());
                if (after + 1 < n && tok_[after].lower == "of") // "15 dB of gain"
                    ++after;
                if (after >= n || tok_[after].kind != TokenKind::Word)
                    return true;
                std::string w = normalize_word(tok_[after].lower);
                return std::none_of(proc_.inputs.begin(), proc_.inputs.end(),
                                    [&](const InputSpec &in) { return input_words(in).contains(w); });
            }();
            // "0.12, -0.08, 0.15 V": samples in volts are a signal, never a filter's coefficients.
            auto physical = [&] {
                std::optional<UnitReading> unit = read_unit_after(tok_, run.back());
                return unit && !unit->prefix_only && !is_dimensionless(unit->parsed.dim);
            };
            auto coefficients_only = [&] {
                return std::all_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
                    return !is_list_type(in.type) || unicode::lower(in.meaning).find("coefficient") != std::string::npos;
                });
            };
            if (run.size() >= 2 && run_unit_count(run.back()) != 0 && coefficients_only() && physical()) {
                k = run.back() + 1;
                continue;
            }
            if (run.size() >= 3 || (run.size() == 2 && (label_after_first_.empty() || levels) && pair_is_list(k))) {
                Json::Array items;
                double shared = run_unit_count(run.front()) == 0 ? run_scale(run.back()) : 0.0;
                for (std::size_t j : run) {
                    items.push_back(Json::number(tok_[j].value * (shared != 0.0 ? shared : run_scale(j))));
                    used_[j] = 1;
                    for (std::size_t u = 0; u < run_unit_count(j); ++u)
                        used_[j + 1 + u] = 1;
                    if (std::size_t sign = j + 1 + run_unit_count(j); j != run.back() && text_is(sign, "+"))
                        used_[sign] = 1; // "-3 dBm + -3 dBm": the sign joins the levels
                }
                values.emplace_back(k, Json::array(std::move(items)));
                k = run.back() + 1;
                continue;
            }
        }
        ++k;
    }

    std::erase_if(values, [&](const auto &v) { return list_said_again(v.first, v.second) || list_of_expression(v.first, v.second); });
    std::vector<const InputSpec *> open;
    for (const InputSpec &in : proc_.inputs) {
        if (is_list_type(in.type) && !placed_.contains(in.symbol))
            open.push_back(&in);
    }
    if (has_list_input)
        repeated_lists(values);
    superseded_list(values, open);
    if (values.empty() && open.size() >= 2 && labelled_lists(open))
        return;
    if (values.empty() && open.size() == 1 && levels_said_apart(*open[0]))
        return;
    list_asked_of(values, open);
    // "cA [5 5 5 5] cD [1 -1 1 -1]", "a=[1 -0.3]", "x[n] = 2, 2, 2": a list right after an input's own
    // symbol (its index and "=" or ":" between) is that input's.
    for (auto it = values.begin(); it != values.end();) {
        std::size_t k = it->first;
        std::size_t label = k;
        if (label > 0 && (tok_[label - 1].text == "=" || tok_[label - 1].text == ":"))
            --label;
        if (label > 1 && label < k && tok_[label - 1].kind == TokenKind::List && !tok_[label - 1].spaced &&
            tok_[label - 2].kind == TokenKind::Word)
            --label; // "x[n] ="
        // "taps = [0.5, 0.5]", "reference: [1, 2, 1]": the one word an input's meaning gives its list in
        // brackets ("filter coefficients (taps)") labels it as its symbol does.
        auto bracketed_name = [&](const InputSpec &in) {
            if (label == k)
                return false;
            std::string m = unicode::lower(in.meaning);
            std::size_t open_at = m.find('('), close_at = m.find(')');
            if (open_at == std::string::npos || close_at == std::string::npos || close_at <= open_at + 1)
                return false;
            std::string inside = m.substr(open_at + 1, close_at - open_at - 1);
            return std::all_of(inside.begin(), inside.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; }) &&
                   normalize_word(inside) == normalize_word(tok_[label - 1].lower);
        };
        auto named = label > 0 && tok_[label - 1].kind == TokenKind::Word
                         ? std::find_if(open.begin(), open.end(),
                                        [&](const InputSpec *in) {
                                            return (unicode::lower(in->symbol) == tok_[label - 1].lower || bracketed_name(*in)) &&
                                                   depth_fits(it->second, in->type);
                                        })
                         : open.end();
        if (named == open.end()) {
            ++it;
            continue;
        }
        placed_.insert_or_assign((*named)->symbol, InputValue::from_json(it->second));
        for (std::size_t i = label - 1; i < k; ++i)
            used_[i] = 1;
        if (label == k) // "cA [..] cD [..]": what is asked comes before the labelled lists
            first_label_ = std::min(first_label_, k - 1);
        open.erase(named);
        it = values.erase(it);
    }
    if (values.size() == 2 && open.size() == 2 && lists_by_lag_words(values, open))
        return;
    if (values.size() == 2 && open.size() == 2 && lists_by_reference_words(values, open))
        return;
    if (values.size() >= 2 && open.size() >= 2) {
        std::vector<std::vector<float>> scores(values.size(), std::vector<float>(open.size(), 0.0f));
        for (std::size_t r = 0; r < values.size(); ++r) {
            std::vector<ContextWord> context = list_context(values[r].first);
            for (std::size_t c = 0; c < open.size(); ++c) {
                if (depth_fits(values[r].second, open[c]->type))
                    scores[r][c] = context_score(context, list_words(*open[c]), model_.word_weights);
            }
        }
        Assignment a = assign_values(scores, 1.25f);
        if (a.pairs.size() == values.size()) {
            for (auto [r, c] : a.pairs)
                placed_.insert_or_assign(open[c]->symbol, InputValue::from_json(values[r].second));
            return;
        }
        if (values.size() == 2 && open.size() == 2 && lists_by_role(values, open))
            return;
        if (lists_by_preference(values, open, scores))
            return;
        bool any = std::any_of(scores.begin(), scores.end(), [](const std::vector<float> &row) {
            return std::any_of(row.begin(), row.end(), [](float s) { return s > 0.0f; });
        });
        if (any || lists_interchangeable(values, open))
            doubt("which list is which is not clear from the words before them");
    }
    // "a filter whose denominator is [1, -0.8]": one list that its words give to one input.
    if (values.size() == 1 && open.size() >= 2) {
        std::vector<ContextWord> context = list_context(values[0].first);
        std::vector<float> score;
        for (const InputSpec *in : open)
            score.push_back(depth_fits(values[0].second, in->type)
                                ? context_score(context, input_words(*in), model_.word_weights)
                                : 0.0f);
        auto best = std::max_element(score.begin(), score.end());
        float rival = 0.0f;
        for (auto it = score.begin(); it != score.end(); ++it)
            if (it != best)
                rival = std::max(rival, *it);
        if (*best > 0.0f && *best > 1.5f * rival) {
            placed_.insert_or_assign(open[static_cast<std::size_t>(best - score.begin())]->symbol,
                                     InputValue::from_json(values[0].second));
            return;
        }
    }
    // One list and several inputs it could be, which no words tell apart: "run 1, 2, 3 through the
    // filter" is the input signal; otherwise the order of the inputs says nothing of which it is.
    if (values.size() == 1 && std::count_if(open.begin(), open.end(), [&](const InputSpec *in) {
            return in->required && depth_fits(values[0].second, in->type);
        }) >= 2) {
        std::size_t after = values[0].first + 1;
        while (after < n && ((tok_[after].kind == TokenKind::Number && used_[after]) || tok_[after].text == "," ||
                             tok_[after].lower == "and"))
            ++after;
        bool through = after < n && (tok_[after].lower == "through" || tok_[after].lower == "into");
        auto signal = std::find_if(open.begin(), open.end(), [](const InputSpec *in) { return in->symbol == "x"; });
        if (through && signal != open.end()) {
            placed_.insert_or_assign((*signal)->symbol, InputValue::from_json(values[0].second));
            return;
        }
        doubt("which input the list is, the words before it do not say");
        ++out_.unread;
        return;
    }
    std::size_t p = 0;
    for (auto &[first, list] : values) {
        std::size_t q = p;
        while (q < open.size() && !depth_fits(list, open[q]->type) && !open[q]->required)
            ++q;
        if (q == open.size()) {
            ++out_.unread;
        } else if (depth_fits(list, open[q]->type)) {
            // "multiply the DFTs of [..] and [..]": a second list that only its place puts on an optional
            // input ("imaginary parts") the question never names.
            if (!open[q]->required && values.size() >= 2 &&
                context_score(context_words(tok_, first, 0), input_words(*open[q]), model_.word_weights) == 0.0f)
                doubt(fmt::format("only its place in the question puts a list on {}", open[q]->symbol));
            placed_.insert_or_assign(open[q]->symbol, InputValue::from_json(list));
            p = q + 1;
        } else {
            ++out_.unread;
        }
    }
}

// "Before the mixer the samples were [4, 4]; after it they are [0, 2]", "[5, 1] was replaced by [3, 1]": of
// two lists, the first said as what was and the second as what it became, the first gives way, where one
// required list is taken and the asking sentence does not ask of the old one.
void Reader::superseded_list(std::vector<std::pair<std::size_t, Json>> &values, const std::vector<const InputSpec *> &open) {
    static constexpr std::string_view kOld[] = {"was", "were", "before", "raw", "original", "originally", "previously"};
    static constexpr std::string_view kNew[] = {"after", "becomes", "become", "became", "replaced", "now"};
    // "The raw record is x = [1, 2, 3, 4]; after removing the mean it becomes [...]": a list assigned to the
    // input's symbol, then changed into the one said after it.
    if (values.size() == 1 && open.empty())
        for (const InputSpec &in : proc_.inputs) {
            if (!in.required || !is_list_type(in.type) || !placed_.contains(in.symbol))
                continue;
            std::size_t at = 0;
            for (std::size_t k = values[0].first; k > 2 && at == 0; --k)
                if (tok_[k - 1].kind == TokenKind::List && text_is(k - 2, "=") && tok_[k - 3].text == in.symbol)
                    at = k - 1;
            if (at == 0)
                continue;
            std::vector<std::pair<std::size_t, Json>> both{{at, Json()}, values[0]};
            superseded_list(both, {&in});
            if (both.size() == 1) {
                placed_.insert_or_assign(in.symbol, InputValue::from_json(std::move(both[0].second)));
                values.clear();
            }
            return;
        }
    if (values.size() != 2 ||
        std::count_if(open.begin(), open.end(), [](const InputSpec *in) { return in->required; }) != 1)
        return;
    auto said = [&](std::size_t from, std::size_t to, const auto &table) {
        for (std::size_t i = from; i < to && i < tok_.size(); ++i)
            if (std::find(std::begin(table), std::end(table), tok_[i].lower) != std::end(table))
                return true;
        return false;
    };
    std::size_t first = values[0].first, second = values[1].first;
    // The asking sentence, the last one, after the second list.
    std::size_t end = tok_.size();
    while (end > 0 && tok_[end - 1].kind == TokenKind::Symbol)
        --end;
    std::size_t asking = last_sentence_start();
    static constexpr std::string_view kAsksOld[] = {"was", "were", "before", "old", "raw", "original", "originally",
                                                    "previously", "earlier", "initially", "measured"};
    if (asking <= second || said(asking, end, kAsksOld))
        return;
    std::size_t start = first;
    while (start > 0 && tok_[start - 1].text != "." && tok_[start - 1].text != "?" && tok_[start - 1].text != "!")
        --start;
    // Between the lists: one sentence at most, and no input's symbol naming the second ("h = [..]").
    std::size_t stops = 0;
    for (std::size_t i = first + 1; i < second; ++i)
        stops += tok_[i].text == "." || tok_[i].text == "?" || tok_[i].text == "!";
    bool labelled = second > 1 && (tok_[second - 1].text == "=" || tok_[second - 1].text == ":") &&
                    is_input_symbol(tok_[second - 2].text);
    std::size_t change = first + 1;
    while (change < second && std::find(std::begin(kNew), std::end(kNew), tok_[change].lower) == std::end(kNew))
        ++change;
    if (stops > 0 || labelled || change == second || !said(start, change, kOld) ||
        !depth_fits(values[1].second, (*std::find_if(open.begin(), open.end(), [](const InputSpec *in) { return in->required; }))->type))
        return;
    values.erase(values.begin());
}

// "-40 dBm and -50 dBm. In watts?": two levels may each be the one asked; a sum of them is read only where
// the words add them ("total", "combined", "+"), or count them ("three tones", "each", "both").
void Reader::levels_added_unsaid() {
    bool takes = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
        return is_list_type(in.type) && unicode::lower(in.meaning).find("levels in dbm") != std::string::npos &&
               placed_.contains(in.symbol);
    });
    if (!takes)
        return;
    static constexpr std::string_view kAdding[] = {
        "total", "combined", "combine", "combining", "combiner", "sum", "summed", "summing", "together", "altogether",
        "composite", "add", "adding", "added", "adds", "aggregate", "overall", "all", "both", "each", "plus", "+",
        "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "several", "multiple", "many"};
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        for (std::string_view piece : dash_pieces(tok_[k].lower)) // "power-add"
            if (std::string w(piece); std::find(std::begin(kAdding), std::end(kAdding), w) != std::end(kAdding) ||
                                      std::find(std::begin(kAdding), std::end(kAdding), normalize_word(w)) != std::end(kAdding))
                return;
        // "3 carriers", "a list", "[...]": a count written in digits, or levels written as a list
        if (tok_[k].kind == TokenKind::List ||
            (tok_[k].kind == TokenKind::Number && k + 1 < tok_.size() && tok_[k + 1].kind == TokenKind::Word &&
             !tok_[k + 1].lower.starts_with("db")))
            return;
    }
    doubt("the question does not say the levels are added");
}

// "Channel A reads -40 dBm and channel B -43 dBm; the rated limit is -35 dBm. Total of A and B?": a level
// whose own clause says it is a limit, a floor or one to leave out is no signal of the sum. Only where each
// such word stands in the clause of one level, and the question counts the levels left ("the two
// carriers") or names each by the letter or number it was given. False where the words stay unread.
bool Reader::levels_of_others_aside(std::vector<std::size_t> &levels, const std::vector<std::size_t> &others) {
    auto bound = [&](std::size_t i) {
        const std::string &w = tok_[i].lower;
        return w == "." || w == ";" || w == "," || w == "?" || w == "!" || w == ":" || w == "and" || w == "but" ||
               w == "while" || w == "whereas";
    };
    auto clause_of = [&](std::size_t i) {
        std::size_t a = i, b = i;
        while (a > 0 && !bound(a - 1))
            --a;
        while (b + 1 < tok_.size() && !bound(b + 1))
            ++b;
        return std::pair{a, b};
    };
    std::vector<std::uint8_t> aside(levels.size(), 0);
    for (std::size_t o : others) {
        auto [a, b] = clause_of(o);
        std::size_t in = 0, which = 0;
        for (std::size_t l = 0; l < levels.size(); ++l)
            if (levels[l] >= a && levels[l] <= b)
                ++in, which = l;
        if (in != 1)
            return false;
        aside[which] = 1;
    }
    std::vector<std::size_t> kept;
    for (std::size_t l = 0; l < levels.size(); ++l)
        if (!aside[l])
            kept.push_back(levels[l]);
    if (kept.size() < 2)
        return false;
    static constexpr std::string_view kCounts[] = {"", "", "two", "three", "four", "five", "six"};
    bool counted = kept.size() < std::size(kCounts) &&
                   std::any_of(tok_.begin(), tok_.end(), [&](const QuestionToken &t) { return t.lower == kCounts[kept.size()]; });
    counted = counted || (kept.size() == 2 && std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) { return t.lower == "both"; }));
    // "channel A ... channel B": a capital letter or a number after a word in each kept level's clause, each
    // written again after the last level.
    bool named = !counted;
    for (std::size_t k : kept) {
        auto [a, b] = clause_of(k);
        bool found = false;
        for (std::size_t i = std::max<std::size_t>(a, 1); i <= b && !found && named; ++i) {
            const QuestionToken &t = tok_[i];
            bool letter = t.kind == TokenKind::Word && t.text.size() == 1 && t.text[0] >= 'A' && t.text[0] <= 'Z';
            bool number = t.kind == TokenKind::Number && i != k && t.text.find_first_not_of("0123456789") == std::string::npos;
            if (!(letter || number) || tok_[i - 1].kind != TokenKind::Word || is_stop_word(normalize_word(tok_[i - 1].lower)))
                continue;
            for (std::size_t j = levels.back() + 2; j < tok_.size() && !found; ++j)
                found = tok_[j].text == t.text;
        }
        named = named && found;
    }
    if (!counted && !named)
        return false;
    for (std::size_t l = 0; l < levels.size(); ++l)
        if (aside[l])
            used_[levels[l]] = used_[levels[l] + 1] = 1;
    levels = std::move(kept);
    return true;
}

// "Combine a 3 dBm carrier with a 0 dBm carrier": levels in dBm said one by one, each of its own signal, are
// the list of levels to add, where the words put them together. Not when a level is the noise's or a
// limit's, which no sum of signals takes.
bool Reader::levels_said_apart(const InputSpec &in) {
    if (!is_list_type(in.type) || unicode::lower(in.meaning).find("levels in dbm") == std::string::npos)
        return false;
    static constexpr std::string_view kOther[] = {"noise", "floor", "sensitivity", "threshold", "limit", "minimum", "reference",
                                                  "maximum", "ignore", "except", "excluding", "without", "not"};
    // Only where the words say the powers are put together: "total", "combined", "together".
    static constexpr std::string_view kTogether[] = {"total", "combined", "combine", "combining", "sum", "together",
                                                     "composite", "add", "adding", "added", "aggregate"};
    if (std::none_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
            return std::find(std::begin(kTogether), std::end(kTogether), t.lower) != std::end(kTogether);
        }))
        return false;
    // "the combined noise power" of two noise sources: the noise is what is added.
    bool noise_added = false;
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k)
        noise_added = noise_added || (std::find(std::begin(kTogether), std::end(kTogether), tok_[k].lower) != std::end(kTogether) &&
                                      tok_[k + 1].lower == "noise");
    // Not beside a signal's level ("signal -70 dBm and noise -95 dBm"), which is no noise.
    noise_added = noise_added && std::none_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
        std::string w = normalize_word(t.lower);
        return w == "signal" || w == "carrier" || w == "tone";
    });
    std::vector<std::size_t> levels, others;
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        if (tok_[k].kind == TokenKind::Word && !(noise_added && tok_[k].lower == "noise") &&
            std::find(std::begin(kOther), std::end(kOther), normalize_word(tok_[k].lower)) != std::end(kOther))
            others.push_back(k);
        if (tok_[k].kind != TokenKind::Number || used_[k] || (k > 0 && tok_[k - 1].text == "^"))
            continue;
        if (k + 1 >= tok_.size() || tok_[k + 1].lower != "dbm" || used_[k + 1])
            return false; // every number stated is a level
        levels.push_back(k);
    }
    if (!others.empty() && !levels_of_others_aside(levels, others))
        return false;
    if (levels.size() < 2)
        return false;
    Json::Array items;
    for (std::size_t k : levels) {
        items.push_back(Json::number(tok_[k].value));
        used_[k] = used_[k + 1] = 1;
    }
    placed_.insert_or_assign(in.symbol, InputValue::from_json(Json::array(std::move(items))));
    return true;
}

// "x1 = [..] and x2 = [..]. Spectrum of x2?", "Reference [..], test sequence [..]: FFT of the test sequence":
// two lists for the one list input, each named by its own words, and the asking words name one of them
// alone. That list is the input's; the other is said of something else.
void Reader::list_asked_of(std::vector<std::pair<std::size_t, Json>> &values, const std::vector<const InputSpec *> &open) {
    if (values.size() != 2 || open.size() != 1 || !open[0]->required || !depth_fits(values[0].second, open[0]->type) ||
        !depth_fits(values[1].second, open[0]->type))
        return;
    static constexpr std::string_view kSaying[] = {"was", "were", "is", "are", "came", "come", "comes", "out",
                                                   "as", "recorded", "reads", "read", "gave", "gives"};
    auto label = [&](std::size_t k) {
        WordSet words;
        for (std::size_t i = k, taken = 0; i > 0 && taken < 5; --i) {
            const QuestionToken &t = tok_[i - 1];
            if (t.text == "=" || t.text == ":")
                continue;
            if (ends_context(t) || t.kind != TokenKind::Word)
                break;
            ++taken;
            std::string w = normalize_word(without_apostrophes(t.lower));
            if (!is_stop_word(w) && std::find(std::begin(kSaying), std::end(kSaying), w) == std::end(kSaying))
                words.insert(std::move(w));
        }
        return words;
    };
    WordSet a = label(values[0].first), b = label(values[1].first);
    if (a.empty() || b.empty())
        return;
    std::size_t last = std::max(values[0].first, values[1].first);
    bool said_a = false, said_b = false;
    for (std::size_t i = last + 1; i < tok_.size(); ++i) {
        if (tok_[i].kind == TokenKind::Number || tok_[i].kind == TokenKind::List)
            return;
        if (tok_[i].kind != TokenKind::Word)
            continue;
        std::string w = normalize_word(without_apostrophes(tok_[i].lower));
        said_a = said_a || (a.contains(w) && !b.contains(w));
        said_b = said_b || (b.contains(w) && !a.contains(w));
    }
    if (said_a == said_b)
        return;
    std::size_t other = said_a ? 1 : 0;
    values.erase(values.begin() + static_cast<std::ptrdiff_t>(other));
}

// The words before a list, with the short forms engineers write for a filter's coefficients: "num [2, 1]",
// "den [1, -0.6]", "feedforward [0.5, 0.5]".
std::vector<ContextWord> Reader::list_context(std::size_t k) const {
    std::vector<ContextWord> context = context_words(tok_, k, 0);
    for (std::size_t i = 0, n = context.size(); i < n; ++i) {
        const std::string w = context[i].word;
        float weight = context[i].weight;
        // Haar coefficients: the approximation is the scaled averages, the detail the differences.
        if (w == "approx" || w == "approximate" || w == "average")
            context.push_back({normalize_word("approximation"), weight});
        else if (w == "difference")
            context.push_back({"detail", weight});
        else if (w == "nfs")
            context.push_back({"nf", weight});
        else if (w == "ref")
            context.push_back({"reference", weight});
        else if (w == "g") // "G = 25, 12, 30 dB": the stages' gains
            context.push_back({"gain", weight});
        if (w == "num")
            context.push_back({"numerator", weight});
        else if (w == "den" || w == "denom")
            context.push_back({"denominator", weight});
        else if (w == "feedforward")
            context.push_back({"feed-forward", weight});
        // A difference equation's feedback coefficients are its transfer function's denominator; an FIR's
        // list is all numerator.
        if (w == "feedback")
            context.push_back({"denominator", weight});
        else if (w == "feedforward" || w == "feed-forward" || w == "fir" || w == "nonrecursive" || w == "transversal")
            context.push_back({"numerator", weight});
    }
    // "run [2, 0, 0] through the filter": the list is its input.
    std::size_t after = k + 1;
    while (after < tok_.size() && ((tok_[after].kind == TokenKind::Number && used_[after]) || tok_[after].text == "," ||
                                   tok_[after].lower == "and"))
        ++after;
    if (after < tok_.size() && (tok_[after].lower == "through" || tok_[after].lower == "into"))
        context.push_back({"input", 1.5f});
    return context;
}

// Two lists with no words, where two required inputs of the same shape could take either: the order
// they are written in says nothing of which is which, unless the inputs are themselves the first and
// the second sequence.
bool Reader::lists_interchangeable(const std::vector<std::pair<std::size_t, Json>> &values,
                                   const std::vector<const InputSpec *> &open) {
    std::size_t both = 0;
    for (const InputSpec *in : open) {
        std::string m = unicode::lower(in->meaning);
        if (m.starts_with("first ") || m.starts_with("second "))
            return false;
        // An optional list given as well ("the imaginary parts") is as open to a mix-up as a required one.
        both += std::all_of(values.begin(), values.end(), [&](const auto &v) {
                    return depth_fits(v.second, in->type);
                });
    }
    return both >= 2;
}

// The input a word naming a sequence's role gives the list at k: "the input", "the reference", "the
// kernel", "feed it [..]", "in [..]" (the samples put in). Conflict when words of two roles come before it.
Reader::ListRole Reader::list_role(std::size_t k, const std::vector<const InputSpec *> &open) const {
    enum Role { None, Signal, Response, Reference, Conflict };
    Role role = None;
    bool described = false; // the only signal words are participles ("measured", "recorded")
    std::size_t words = 0;
    for (std::size_t i = k; i > 0 && words < 6; --i) {
        const QuestionToken &t = tok_[i - 1];
        if (ends_context(t))
            break;
        if (t.kind != TokenKind::Word)
            continue;
        ++words;
        std::string w = normalize_word(t.lower);
        Role r = None;
        if (w == "input" || w == "signal" || w == "record" || w == "recording" || w == "recorded" || w == "received" ||
            w == "burst" || w == "measured" || w == "observed" || w == "captured" ||
            w == "feed" || w == "fed" || w == "feeding" || w == "driven" || w == "drive" || w == "excite" ||
            w == "excited" ||
            // "taps 1, -2, 1 on the ramp 0, 1, 4", "applied to the data 3, 5, 9": what the samples are
            w == "ramp" || w == "data" || w == "sequence" || w == "series" || w == "stream" || w == "waveform" ||
            w == "reading")
            r = Signal;
        // "taps [..], in [..]": "in" as the label of a list is the input, not a preposition of a phrase.
        else if (w == "in" && i == k && (i < 2 || ends_context(tok_[i - 2])))
            r = Signal;
        // "room IR", "cabinet IR": the impulse response by its initials.
        else if (w == "response" || w == "kernel" || w == "filter" || w == "tap" || w == "taps" || w == "weight" ||
                 w == "weights" || w == "ir")
            r = Response;
        else if (w == "template" || w == "reference" || w == "ref" || w == "pattern" || w == "transmitted" ||
                 w == "sent")
            r = Reference;
        // "the measured IR of the beam": a participle says how the response was got, not that it is the
        // signal; a role noun beside it gives the role.
        bool participle = r == Signal && (w == "measured" || w == "recorded" || w == "observed" || w == "captured");
        if (participle && (role == None || described)) {
            described = true;
            role = Signal;
            continue;
        }
        if (participle && role == Response)
            continue;
        if (r != None && described && r == Response) {
            role = Response;
            described = false;
            continue;
        }
        if (r != None)
            role = role == None || role == r ? r : Conflict;
        described = described && role == Signal && r == None;
    }
    if (role == None)
        return {};
    if (role == Conflict)
        return {.input = std::nullopt, .conflict = true};
    std::optional<std::size_t> found;
    for (std::size_t c = 0; c < open.size(); ++c) {
        std::string m = unicode::lower(open[c]->meaning);
        // An FIR filter's taps are its impulse response.
        bool fits = (role == Signal && open[c]->symbol == "x") ||
                    (role == Response && (open[c]->symbol == "h" || m.find("impulse response") != std::string::npos ||
                                          m.find("(taps)") != std::string::npos)) ||
                    (role == Reference && m.find("reference") != std::string::npos);
        if (fits) {
            if (found)
                return {.input = std::nullopt, .named = true};
            found = c;
        }
    }
    return {.input = found, .named = true};
}

namespace {

// What names one of two lists and not the other.
std::array<WordSet, 2> words_of_one_only(const std::array<WordSet, 2> &label) {
    std::array<WordSet, 2> own;
    for (std::size_t r = 0; r < 2; ++r)
        for (const std::string &w : label[r])
            if (!label[1 - r].contains(w))
                own[r].insert(w);
    return own;
}

} // namespace

// "an impulse response of 1, 0.5 gets the input 4, 4", "a template [..] matched against the record [..]":
// a word naming a sequence's role says which input it is, whatever order the lists are written in.
bool Reader::lists_by_role(const std::vector<std::pair<std::size_t, Json>> &values,
                           const std::vector<const InputSpec *> &open) {
    std::array<std::optional<std::size_t>, 2> to;
    for (std::size_t r = 0; r < 2; ++r) {
        ListRole role = list_role(values[r].first, open);
        if (role.conflict)
            return false;
        if (role.named && !(to[r] = role.input))
            return false; // a role no open input takes: left to the words
    }
    // Both lists named: one role word alone ("a received sequence ... against the transmitted one") may
    // belong to another capability's reading.
    if (!to[0] || !to[1] || *to[0] == *to[1])
        return false;
    for (std::size_t r = 0; r < 2; ++r) {
        if (!depth_fits(values[r].second, open[*to[r]]->type))
            return false;
    }
    for (std::size_t r = 0; r < 2; ++r)
        placed_.insert_or_assign(open[*to[r]]->symbol, InputValue::from_json(values[r].second));
    return true;
}

// "the cross-correlation of the capture against the sync word", "correlate the record with the
// template": of a sequence and a reference, the one named after "against" (or "with" after a word of
// correlating) is the reference, whatever order the lists were written in. Each list is known by the
// words that label it and not the other one.
bool Reader::lists_by_reference_words(const std::vector<std::pair<std::size_t, Json>> &values,
                                      const std::vector<const InputSpec *> &open) {
    std::optional<std::size_t> ref_at;
    for (std::size_t c = 0; c < 2; ++c)
        if (unicode::lower(open[c]->meaning).find("reference") != std::string::npos)
            ref_at = ref_at ? open.size() : c;
    if (!ref_at || *ref_at >= 2)
        return false;
    auto stops = [](const QuestionToken &t) {
        return t.kind == TokenKind::List || t.kind == TokenKind::Number || t.lower == "and" ||
               (t.kind == TokenKind::Symbol && !t.text.empty() && std::string_view(".?!;,:").find(t.text) != std::string_view::npos);
    };
    auto key = [](const QuestionToken &t) -> std::string {
        if (t.kind != TokenKind::Word || is_stop_word(t.lower) || t.lower == "is" || t.lower == "are")
            return {};
        return normalize_word(t.lower);
    };
    // A list's label: the words before it back to the end of the phrase.
    std::array<WordSet, 2> label;
    for (std::size_t r = 0; r < 2; ++r) {
        std::size_t i = values[r].first;
        while (i > 0 && (tok_[i - 1].text == "=" || tok_[i - 1].text == ":" || tok_[i - 1].lower == "is" ||
                         tok_[i - 1].lower == "are" || tok_[i - 1].lower == "was" || tok_[i - 1].lower == "were"))
            --i;
        for (std::size_t n = 0; i > 0 && n < 5 && !stops(tok_[i - 1]); --i, ++n)
            if (std::string k = key(tok_[i - 1]); !k.empty())
                label[r].insert(k);
    }
    std::array<WordSet, 2> own = words_of_one_only(label);
    if (own[0].empty() || own[1].empty())
        return false;
    // "the captured stream ... the capture": a label said again in another form of its word.
    auto same_word = [](const std::string &a, const std::string &b) {
        const std::string &s = a.size() < b.size() ? a : b, &l = a.size() < b.size() ? b : a;
        return a == b || (s.size() >= 5 && l.size() - s.size() <= 2 && l.compare(0, s.size(), s) == 0);
    };
    auto list_named = [&](std::size_t from, std::size_t to) -> std::optional<std::size_t> {
        std::array<bool, 2> says = {false, false};
        for (std::size_t i = from; i < to; ++i)
            if (std::string k = key(tok_[i]); !k.empty())
                for (std::size_t r = 0; r < 2; ++r)
                    says[r] = says[r] || std::any_of(own[r].begin(), own[r].end(),
                                                     [&](const std::string &o) { return same_word(o, k); });
        if (says[0] == says[1])
            return std::nullopt;
        return says[0] ? 0 : 1;
    };
    auto correlating = [](const std::string &w) { return w.find("correlat") != std::string::npos || w == "xcorr"; };
    std::size_t asked_from = std::max(values[0].first, values[1].first) + 1;
    for (std::size_t v = asked_from; v + 1 < tok_.size(); ++v) {
        const std::string &w = tok_[v].lower;
        if (w != "against" && w != "with")
            continue;
        std::size_t from = v;
        bool verb = false;
        while (from > asked_from && !stops(tok_[from - 1]) && tok_[from - 1].lower != "of") {
            verb = verb || correlating(tok_[from - 1].lower);
            --from;
        }
        verb = verb || (from > 0 && tok_[from - 1].lower == "of" && from > 1 && correlating(tok_[from - 2].lower)) ||
               (from > 0 && correlating(tok_[from - 1].lower));
        // "with" joins many things; only after a word of correlating does it name what is correlated to.
        if (w == "with" && !verb)
            continue;
        std::size_t end = v + 1;
        while (end < tok_.size() && !stops(tok_[end]))
            ++end;
        std::optional<std::size_t> subject = list_named(from, v), reference = list_named(v + 1, end);
        if (!subject || !reference || *subject == *reference)
            return false;
        // A role word ("the template [..]") giving the other list the reference's place: the words disagree.
        ListRole role = list_role(values[*subject].first, open);
        if (role.conflict || (role.input && *role.input == *ref_at)) {
            doubt("the words give the reference's place to both lists");
            return false;
        }
        if (!depth_fits(values[*subject].second, open[1 - *ref_at]->type) ||
            !depth_fits(values[*reference].second, open[*ref_at]->type))
            return false;
        placed_.insert_or_assign(open[1 - *ref_at]->symbol, InputValue::from_json(values[*subject].second));
        placed_.insert_or_assign(open[*ref_at]->symbol, InputValue::from_json(values[*reference].second));
        return true;
    }
    return false;
}

std::pair<std::string, std::string> Reader::lag_sign() const {
    for (const OutputSpec &o : proc_.outputs) {
        std::string m = unicode::lower(o.meaning);
        std::size_t p = m.find("(positive: ");
        std::size_t l = p == std::string::npos ? p : m.find(" lags ", p);
        std::size_t e = l == std::string::npos ? l : m.find(')', l);
        if (e != std::string::npos)
            return {m.substr(p + 11, l - p - 11), m.substr(l + 6, e - l - 6)};
    }
    return {};
}

// "Mic B recorded [..] and mic A recorded [..]. By how many samples does A lag B?", "lag of the right
// one relative to the left": a result whose sign says which input lags ("positive: x lags y") takes the
// lists by the names the asked relation gives them, whatever order they were written in.
bool Reader::lists_by_lag_words(const std::vector<std::pair<std::size_t, Json>> &values,
                                const std::vector<const InputSpec *> &open) {
    auto [lagging, leading] = lag_sign();
    auto at = [&](const std::string &symbol) {
        for (std::size_t c = 0; c < open.size(); ++c)
            if (unicode::lower(open[c]->symbol) == symbol)
                return c;
        return open.size();
    };
    std::size_t lag_at = at(lagging), lead_at = at(leading);
    if (lagging.empty() || lag_at == open.size() || lead_at == open.size() || lag_at == lead_at)
        return false;
    auto stops = [](const QuestionToken &t) {
        return t.kind == TokenKind::List || t.lower == "and" ||
               (t.kind == TokenKind::Symbol && !t.text.empty() && std::string_view(".?!;,").find(t.text) != std::string_view::npos);
    };
    // A capital letter alone ("A") is a name, not the article; a small count ("mic 2") is part of one.
    auto key = [](const QuestionToken &t) -> std::string {
        if (t.kind == TokenKind::Word && t.text.size() == 1 && t.text[0] >= 'A' && t.text[0] <= 'Z')
            return t.text;
        if (t.kind == TokenKind::Number)
            return t.text.size() <= 2 ? t.text : std::string();
        if (t.kind != TokenKind::Word || is_stop_word(t.lower))
            return {};
        return normalize_word(t.lower);
    };
    std::array<WordSet, 2> label;
    for (std::size_t r = 0; r < 2; ++r)
        for (std::size_t i = values[r].first, n = 0; i > 0 && n < 5 && !stops(tok_[i - 1]); --i, ++n)
            if (std::string k = key(tok_[i - 1]); !k.empty())
                label[r].insert(k);
    std::array<WordSet, 2> own = words_of_one_only(label);
    if (own[0].empty() || own[1].empty())
        return false;
    auto list_named = [&](std::size_t from, std::size_t to) -> std::optional<std::size_t> {
        std::array<bool, 2> says = {false, false};
        for (std::size_t i = from; i < to; ++i)
            if (std::string k = key(tok_[i]); !k.empty())
                for (std::size_t r = 0; r < 2; ++r)
                    says[r] = says[r] || own[r].contains(k);
        if (says[0] == says[1])
            return std::nullopt;
        return says[0] ? 0 : 1;
    };
    std::size_t asked_from = std::max(values[0].first, values[1].first) + 1;
    std::optional<std::size_t> later, earlier; // the lists the words say lags and leads
    bool related = false;                      // the words ask which lags which
    for (std::size_t v = asked_from; v < tok_.size() && !later; ++v) {
        const std::string &w = tok_[v].lower;
        // "the lag between A and B" says no direction: either sign would answer it.
        if ((w == "lag" || w == "delay" || w == "offset") && v + 1 < tok_.size() && tok_[v + 1].lower == "between") {
            doubt("the words do not say which of the two named lists lags the other");
            return false;
        }
        bool lags = w == "lag" || w == "lags" || w == "trail" || w == "trails";
        bool leads = w == "lead" || w == "leads" || w == "precede" || w == "precedes";
        bool delay = w == "lag" || w == "delay";
        if (tok_[v].kind != TokenKind::Word || !(lags || leads || delay))
            continue;
        // "lag of A relative to B", "delay of B relative to A"
        if (delay && v + 1 < tok_.size() && tok_[v + 1].lower == "of") {
            std::size_t to = v + 2;
            while (to < tok_.size() && !stops(tok_[to]) && tok_[to].lower != "relative" && tok_[to].lower != "behind")
                ++to;
            if (to + 1 >= tok_.size() || stops(tok_[to]))
                return false;
            std::size_t rest = to + (tok_[to].lower == "relative" && tok_[to + 1].lower == "to" ? 2 : 1), end = rest;
            while (end < tok_.size() && !stops(tok_[end]))
                ++end;
            later = list_named(v + 2, to);
            earlier = list_named(rest, end);
            related = true;
            break;
        }
        if (!lags && !leads)
            continue;
        // "does A lag B", "does the right one lead the left"
        std::size_t from = v;
        while (from > asked_from && !stops(tok_[from - 1]) && tok_[from - 1].lower != "does" && tok_[from - 1].lower != "do")
            --from;
        if (from == v)
            return false;
        std::size_t end = v + 1;
        while (end < tok_.size() && !stops(tok_[end]) && tok_[end].lower != "by")
            ++end;
        std::optional<std::size_t> subject = list_named(from, v), object = list_named(v + 1, end);
        later = lags ? subject : object;
        earlier = lags ? object : subject;
        // A verb ("does C lag B", "C lags B"), not the noun ("at what lag does it peak").
        related = (from > 0 && (tok_[from - 1].lower == "does" || tok_[from - 1].lower == "do")) || w.back() == 's';
        break;
    }
    if (!later || !earlier || *later == *earlier) {
        // "does C lag B": a relation asked of something neither named list is.
        if (related)
            doubt("the words ask which lags which of something the two named lists are not");
        return false;
    }
    if (!depth_fits(values[*later].second, open[lag_at]->type) || !depth_fits(values[*earlier].second, open[lead_at]->type))
        return false;
    placed_.insert_or_assign(open[lag_at]->symbol, InputValue::from_json(values[*later].second));
    placed_.insert_or_assign(open[lead_at]->symbol, InputValue::from_json(values[*earlier].second));
    lists_by_lag_ = true;
    return true;
}

// Two lists and two inputs where each list's words (its role among them) give it an input at least as
// well as the other one, and one list's strictly better: "NF 2, 5, 10 dB and gains 15, 10, 20 dB", "taps
// [..], in [..]". Each list must be named by some word: a list with none is not placed by elimination.
bool Reader::lists_by_preference(const std::vector<std::pair<std::size_t, Json>> &values,
                                 const std::vector<const InputSpec *> &open,
                                 std::vector<std::vector<float>> scores) {
    if (values.size() != 2 || open.size() != 2)
        return false;
    // "[0, 1, 3] with the reference [1, 3]": words running from one list to the next with nothing that ends
    // a phrase between are the second list's label, not the first's.
    if (values[0].first < values[1].first) {
        std::size_t j = values[0].first + 1;
        while (j < values[1].first && (tok_[j].kind == TokenKind::Number || tok_[j].text == ",") &&
               tok_[values[0].first].kind == TokenKind::Number)
            ++j; // the rest of a list written without brackets
        bool apart = false;
        WordSet between;
        for (std::size_t i = j; i < values[1].first; ++i) {
            apart = apart || ends_context(tok_[i]);
            if (tok_[i].kind == TokenKind::Word)
                between.insert(normalize_word(tok_[i].lower));
        }
        if (!apart && !between.empty()) {
            std::vector<ContextWord> own = list_context(values[0].first);
            std::erase_if(own, [&](const ContextWord &w) { return between.contains(w.word); });
            for (std::size_t c = 0; c < 2; ++c)
                if (depth_fits(values[0].second, open[c]->type))
                    scores[0][c] = context_score(own, list_words(*open[c]), model_.word_weights);
        }
    }
    std::array<ListRole, 2> roles;
    for (std::size_t r = 0; r < 2; ++r) {
        ListRole role = roles[r] = list_role(values[r].first, open);
        if (role.conflict)
            return false;
        if (role.input && depth_fits(values[r].second, open[*role.input]->type))
            scores[r][*role.input] += 1.0f;
    }
    // Inputs that are the first and the second sequence take the lists in the order written, unless words
    // give one of them the other's place: "[1, 2, 3] and the reference [3, 2, 1]".
    bool sequences = unicode::lower(open[0]->meaning).starts_with("first ") &&
                     unicode::lower(open[1]->meaning).starts_with("second ");
    bool ordered = sequences;
    // "Room IR is 1, 0, 0.4 and the click is 3, -1, 2": of two sequences, one named as the response and
    // the other by nothing, the other is the sequence left. A reference named alone places nothing: which
    // is correlated against which is the question's to say.
    auto by_role = [&](std::size_t r, std::size_t c) {
        return sequences && !roles[r].named && roles[1 - r].input && *roles[1 - r].input == 1 - c &&
               unicode::lower(open[1 - c]->meaning).find("reference") == std::string::npos;
    };
    // A list placed by its place alone has no words of something else beside it: "real parts [..] and
    // imaginary parts [..]" are no two sequences to convolve.
    if (ordered) {
        WordSet own = own_;
        for (const InputSpec &in : proc_.inputs) {
            WordSet w = input_words(in);
            own.insert(w.begin(), w.end());
        }
        for (const OutputSpec &o : proc_.outputs) {
            WordSet w = meaning_and_symbol_words(o.meaning, o.symbol);
            own.insert(w.begin(), w.end());
        }
        for (std::size_t r = 0; r < 2 && ordered; ++r) {
            if (scores[r][r] > 0.0f)
                continue;
            // "correlate" of "correlation", "convolve" of "convolution": a verb of the capability's noun.
            auto own_stem = [&](const std::string &w) {
                return w.size() >= 6 && std::any_of(own.begin(), own.end(), [&](const std::string &o) {
                           return o.size() >= 6 && o.compare(0, 6, w, 0, 6) == 0;
                       });
            };
            for (const ContextWord &w : list_context(values[r].first))
                ordered = ordered && (own.contains(w.word) || own_stem(w.word) || is_stop_word(w.word) ||
                                      is_generic_word(w.word));
        }
    }
    for (std::size_t c = 0; c < 2; ++c) {
        const std::array<std::size_t, 2> to = {c, 1 - c};
        bool fits = true, strict = ordered && c == 0;
        for (std::size_t r = 0; r < 2; ++r) {
            float own = scores[r][to[r]], other = scores[r][1 - to[r]];
            fits = fits && depth_fits(values[r].second, open[to[r]]->type) && own >= other &&
                   (own > 0.0f || (ordered && c == 0) || by_role(r, to[r]));
            strict = strict || own > other;
        }
        if (fits && strict) {
            for (std::size_t r = 0; r < 2; ++r)
                placed_.insert_or_assign(open[to[r]]->symbol, InputValue::from_json(values[r].second));
            return true;
        }
    }
    return false;
}

// "6 dBi at both ends", "10 dBi antennas at each end", "both antennas 10 dBi": one gain for the two
// antennas of a link. "a 12 dBi Yagi at the transmitter; the receiver has a 3 dBi whip": each gain is
// the antenna's on the side its clause names.
// The side of a link a word right beside an antenna gain names ("a 5 W transmitter with a 9 dBi antenna",
// "the receive antenna is 12 dBi", "a 3 dBi whip at the receiver"): 1 the transmitter's, 2 the receiver's,
// 0 none.
int Reader::antenna_side(std::size_t k) const {
    auto side = [&](const QuestionToken &t) {
        static constexpr std::string_view kSend[] = {"transmit", "transmitter", "transmitting", "tx", "sender", "gt"};
        static constexpr std::string_view kReceive[] = {"receive", "receiver", "receiving", "rx", "gr"};
        return std::find(std::begin(kSend), std::end(kSend), t.lower) != std::end(kSend) ? 1
               : std::find(std::begin(kReceive), std::end(kReceive), t.lower) != std::end(kReceive) ? 2
                                                                                                      : 0;
    };
    // "a 10 dBi antenna on the transmitter and a 3 dBi one on the receiver": a conjunction ends what is said
    // of a value.
    auto beside = [&](const QuestionToken &t) {
        return t.kind == TokenKind::Word && t.lower != "and" && t.lower != "but" && t.lower != "while" &&
               t.lower != "whereas" && t.lower != "or";
    };
    int found = 0;
    for (std::size_t j = k, words = 0; found == 0 && j > 0 && words < 4 && beside(tok_[j - 1]); --j, ++words)
        found = side(tok_[j - 1]);
    for (std::size_t j = k + 2, words = 0; found == 0 && j < tok_.size() && words < 4 && beside(tok_[j]); ++j, ++words)
        found = side(tok_[j]);
    return found;
}

// "a 2 W transmitter, 12 dBi and 6 dBi antennas": two gains written as a pair of antennas, after words
// that start the link at its transmitter, in a question that names no receiver, are the transmitter's
// and the receiver's in that order.
bool Reader::gains_in_link_order(std::size_t first, std::size_t second) const {
    if (second != first + 3 || (tok_[first + 2].lower != "and" && tok_[first + 2].text != "/"))
        return false;
    std::size_t after = second + 2;
    bool pair = after < tok_.size() && (tok_[after].lower == "antennas" || tok_[after].lower == "antennae" ||
                                        tok_[after].lower == "dishes");
    bool sender = false;
    for (std::size_t j = 0; j < tok_.size(); ++j) {
        const std::string &w = tok_[j].lower;
        if (w == "receive" || w == "receiver" || w == "receiving" || w == "rx" || w == "receives")
            return false;
        sender = sender || (j < first && (w == "transmitter" || w == "tx" || w == "transmit" || w == "transmitting"));
    }
    return pair && sender;
}

void Reader::gains_at_both_ends() {
    std::vector<const InputSpec *> gains;
    for (const InputSpec &in : proc_.inputs) {
        std::string m = unicode::lower(in.meaning);
        if (!placed_.contains(in.symbol) && m.find("antenna gain") != std::string::npos &&
            m.find("in db") != std::string::npos)
            gains.push_back(&in);
    }
    if (gains.size() != 2)
        return;
    auto both_word = [&](std::size_t j) {
        return j + 1 < tok_.size() && (tok_[j].lower == "both" || tok_[j].lower == "each" || tok_[j].lower == "either") &&
               tok_[j + 1].kind == TokenKind::Word;
    };
    auto pair_noun = [&](std::size_t j) {
        std::string w = normalize_word(tok_[j].lower);
        return w == "end" || w == "side" || w == "antenna" || w == "antennae" || w == "dish" || w == "dishe";
    };
    // One antenna gain stated, and words that say the pair shares it: "identical 24 dBi dishes", "the same
    // antenna at the far end", "antennas are each 15 dBi", "10 dBi for both", "two 15 dBi dishes".
    std::vector<std::size_t> antenna_levels;
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k)
        if (tok_[k].kind == TokenKind::Number && (tok_[k + 1].lower == "dbi" || tok_[k + 1].lower == "dbd"))
            antenna_levels.push_back(k);
    if (antenna_levels.size() == 1 && !used_[antenna_levels.front()]) {
        std::size_t k = antenna_levels.front();
        auto antenna_noun = [&](std::size_t j) {
            if (j >= tok_.size())
                return false;
            std::string w = normalize_word(tok_[j].lower);
            return pair_noun(j) || w == "yagi" || w == "panel" || w == "horn" || w == "omni" || w == "aerial";
        };
        auto clause_stop = [&](std::size_t j) {
            const std::string &t = tok_[j].text;
            return t == "." || t == ";" || t == "?" || t == "!" || t == ",";
        };
        std::size_t from = k, to = k + 2;
        while (from > 0 && !clause_stop(from - 1))
            --from;
        while (to < tok_.size() && !clause_stop(to))
            ++to;
        // A clause that names one end ("Gt 10 dBi", "the TX antenna is 10 dBi") keeps its gain to that end,
        // whatever "each" or "both" says elsewhere.
        bool send = false, receive = false;
        for (std::size_t j = from; j < to; ++j) {
            const std::string &w = tok_[j].lower;
            send = send || w == "gt" || w == "g_t" || w == "transmit" || w == "transmitter" || w == "tx" || w == "transmitting";
            receive = receive || w == "gr" || w == "g_r" || w == "receive" || w == "receiver" || w == "rx" || w == "receiving";
        }
        bool one_side = send != receive;
        bool shared = false;
        // "identical"/"same" before an antenna noun anywhere; "both"/"each"/"either" beside one.
        for (std::size_t j = 0; j < tok_.size() && !shared; ++j) {
            const std::string &w = tok_[j].lower;
            bool alike = w == "identical" || w == "same";
            if (!alike && (one_side || (w != "both" && w != "each" && w != "either")))
                continue;
            for (std::size_t d = 1; d <= 3 && !shared; ++d)
                shared = antenna_noun(j + d) || (!alike && j >= d && antenna_noun(j - d)) || (w == "identical" && j + d == k);
        }
        // "both"/"each" in the level's own clause where the clause names an antenna or a gain: "Tx and Rx
        // antennas both 3 dBi", "G = 10 dBi for both".
        if (!shared && !one_side) {
            bool said = false, noun = false;
            for (std::size_t j = from; j < to; ++j) {
                said = said || tok_[j].lower == "both" || tok_[j].lower == "each";
                noun = noun || antenna_noun(j) || tok_[j].lower == "g" || tok_[j].lower == "gain";
            }
            shared = said && noun;
        }
        // "two 15 dBi dishes", "0 dBi antennas": a link's antennas named in the plural after their one gain,
        // counted before it or not.
        bool plural = k + 2 < tok_.size() && antenna_noun(k + 2) && tok_[k + 2].lower.ends_with("s");
        if (!shared && !one_side && plural) {
            shared = true;
            if (k > 0 && (tok_[k - 1].lower == "two" || (tok_[k - 1].kind == TokenKind::Number && tok_[k - 1].value == 2.0))) {
                used_[k - 1] = 1;
                out_.qualifiers_read.push_back(k - 1);
            }
        }
        if (shared) {
            for (const InputSpec *in : gains)
                placed_.insert_or_assign(in->symbol, InputValue::from_json(Json::number(tok_[k].value)));
            used_[k] = used_[k + 1] = 1;
            return;
        }
    }
    std::vector<std::size_t> levels;
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || !tok_[k + 1].lower.starts_with("db"))
            continue;
        levels.push_back(k);
        bool both = false;
        for (std::size_t j = k + 2; j + 1 < tok_.size() && j < k + 7 && tok_[j].kind == TokenKind::Word; ++j)
            both = both || (both_word(j) && pair_noun(j + 1));
        // "both antennas 10 dBi", "each antenna is 3 dBi": the pair named just before the level.
        for (std::size_t j = k, words = 0; !both && j > 0 && words < 4 && tok_[j - 1].kind == TokenKind::Word; --j, ++words)
            both = both_word(j - 1) && pair_noun(j);
        if (!both)
            continue;
        for (const InputSpec *in : gains)
            placed_.insert_or_assign(in->symbol, InputValue::from_json(Json::number(tok_[k].value)));
        used_[k] = used_[k + 1] = 1;
        return;
    }
    auto side_input = [&](int side) {
        for (const InputSpec *in : gains)
            if (unicode::lower(in->meaning).starts_with(side == 1 ? "transmit" : "receive"))
                return in;
        return static_cast<const InputSpec *>(nullptr);
    };
    auto antenna_unit = [&](std::size_t k) {
        std::string u = unicode::lower(tok_[k + 1].text);
        return u == "dbi" || u == "dbd";
    };
    if (levels.size() == 1 && antenna_unit(levels.front()))
        if (const InputSpec *in = side_input(antenna_side(levels.front()))) {
            placed_.insert_or_assign(in->symbol, InputValue::from_json(Json::number(tok_[levels.front()].value)));
            used_[levels.front()] = used_[levels.front() + 1] = 1;
        }
    if (levels.size() != 2)
        return;
    // "a 6 dBi antenna talks to a 6 dBi antenna": two equal gains are each end's, whichever is which.
    if (tok_[levels[0]].value == tok_[levels[1]].value &&
        unicode::lower(tok_[levels[0] + 1].text) == unicode::lower(tok_[levels[1] + 1].text)) {
        for (std::size_t i = 0; i < 2; ++i)
            placed_.insert_or_assign(gains[i]->symbol, InputValue::from_json(Json::number(tok_[levels[i]].value)));
        for (std::size_t k : levels)
            used_[k] = used_[k + 1] = 1;
        return;
    }
    // The side a clause names: 1 the transmitter's, 2 the receiver's, 0 none or both.
    auto side_of = [&](std::size_t k) {
        static constexpr std::string_view kSend[] = {"transmit", "transmitter", "transmitting", "transmits", "tx",
                                                     "sender", "beacon", "radiates", "sends"};
        static constexpr std::string_view kReceive[] = {"receive", "receiver", "receiving", "receives", "rx",
                                                        "heard", "hears", "listens", "listening"};
        auto stop = [&](const QuestionToken &t) {
            return t.text == "." || t.text == ";" || t.text == "?" || t.text == "!" || t.text == ",";
        };
        bool send = false, receive = false;
        auto look = [&](const QuestionToken &t) {
            send = send || std::find(std::begin(kSend), std::end(kSend), t.lower) != std::end(kSend);
            receive = receive || std::find(std::begin(kReceive), std::end(kReceive), t.lower) != std::end(kReceive);
        };
        for (std::size_t j = k; j > 0 && !stop(tok_[j - 1]); --j)
            look(tok_[j - 1]);
        for (std::size_t j = k + 1; j < tok_.size() && !stop(tok_[j]); ++j)
            look(tok_[j]);
        return send && receive ? 3 : send ? 1 : receive ? 2 : 0;
    };
    int first = side_of(levels[0]), second = side_of(levels[1]);
    // One side named and the other clause naming none: the other gain is the other end's.
    if ((first == 0) != (second == 0) && first != 3 && second != 3 && antenna_unit(levels[0]) &&
        antenna_unit(levels[1]))
        (first == 0 ? first : second) = 3 - (first == 0 ? second : first);
    // No clause tells them apart: the words right beside each gain may ("the receive antenna is 12 dBi and the
    // transmit antenna is 6 dBi", "a transmitter with a 10 dBi antenna sends to a 5 dBi antenna").
    if ((first == 0 || second == 0 || first == 3 || second == 3 || first == second) && antenna_unit(levels[0]) &&
        antenna_unit(levels[1])) {
        int near_first = antenna_side(levels[0]), near_second = antenna_side(levels[1]);
        // "sends through a 2 dBi whip to an 8 dBi antenna", "a 3 dBi antenna talks to a 6 dBi one": the link
        // runs from the first gain to the second, where no word says a receiver comes first.
        bool sent_to = std::any_of(tok_.begin() + static_cast<std::ptrdiff_t>(levels[0]) + 2,
                                   tok_.begin() + static_cast<std::ptrdiff_t>(levels[1]),
                                   [](const QuestionToken &t) { return t.lower == "to"; }) &&
                       std::none_of(tok_.begin(), tok_.begin() + static_cast<std::ptrdiff_t>(levels[0]), [](const QuestionToken &t) {
                           return t.lower == "receiver" || t.lower == "rx" || t.lower == "receive" || t.lower == "receiving";
                       });
        if (near_first == 0 && near_second == 0 && !gains_in_link_order(levels[0], levels[1]) && !sent_to)
            return;
        if (near_first == 0 && near_second == 0)
            near_first = 1;
        if (near_first == 0 || near_second == 0)
            first = near_first == 0 ? 3 - near_second : near_first, second = 3 - first;
        else
            first = near_first, second = near_second;
    }
    if (first == 0 || second == 0 || first == 3 || second == 3 || first == second)
        return;
    const InputSpec *a = side_input(first), *b = side_input(second);
    if (a == nullptr || b == nullptr)
        return;
    placed_.insert_or_assign(a->symbol, InputValue::from_json(Json::number(tok_[levels[0]].value)));
    placed_.insert_or_assign(b->symbol, InputValue::from_json(Json::number(tok_[levels[1]].value)));
    for (std::size_t k : levels)
        used_[k] = used_[k + 1] = 1;
}

namespace {

// The input that takes a ratio of two amplitudes ("amplitude ratio V2/V1") or of two powers.
const InputSpec *stated_ratio_input(const Procedure &p, bool &amplitude) {
    for (const InputSpec &in : p.inputs) {
        std::string m = unicode::lower(in.meaning);
        if (in.required && in.type == "number" && (m.starts_with("amplitude ratio") || m.starts_with("power ratio"))) {
            amplitude = m.starts_with("amplitude");
            return &in;
        }
    }
    return nullptr;
}

// "Pout/Pin", "P2/P1", "Vo/Vi": a label that is one quantity's output over its input; true for amplitudes
// (voltages, currents), false for powers.
std::optional<bool> quotient_label(std::string_view top, std::string_view bottom) {
    if (top.size() < 2 || bottom.size() < 2 || top[0] != bottom[0] || std::string_view("pvi").find(top[0]) == std::string_view::npos)
        return std::nullopt;
    std::string_view a = top.substr(1), b = bottom.substr(1);
    if (a.starts_with('_'))
        a.remove_prefix(1);
    if (b.starts_with('_'))
        b.remove_prefix(1);
    if (!((a == "out" && b == "in") || (a == "o" && b == "i") || (a == "2" && b == "1")))
        return std::nullopt;
    return top[0] != 'p';
}

// "loss", "attenuation", "drops": the question counts the ratio the other way, as a loss in dB, which the
// conversion to dB does not give.
// With `device_named_only`, "attenuator" names the part the ratio is measured on and counts no loss: "the
// attenuator's output is one tenth of its input; its gain in dB?" asks that ratio in dB.
bool says_loss(const std::vector<QuestionToken> &tok, bool device_named_only = false) {
    static constexpr std::string_view kLoss[] = {"loss",       "losses",      "lose",       "loses",    "lost",
                                                 "attenuation", "attenuate",  "attenuates", "attenuator",
                                                 "attenuated", "drop",        "drops",      "dropped",  "down"};
    auto listed = [&](const std::string &w) {
        if (device_named_only && (w == "attenuator" || w == "attenuators"))
            return false;
        return std::find(std::begin(kLoss), std::end(kLoss), w) != std::end(kLoss);
    };
    return std::any_of(tok.begin(), tok.end(), [&](const QuestionToken &t) {
        std::string w = without_apostrophes(t.lower); // "attenuator's"
        return t.kind == TokenKind::Word && (listed(w) || listed(normalize_word(w)));
    });
}

struct StatedRatio {
    double ratio;                     // out / in
    std::size_t first, first_end;     // the two values with their units: [first, first_end)
    std::size_t second, second_end;
    std::vector<std::size_t> references = {}; // "rms", "peak-to-peak" read beside them
};

// "takes 20 mV in and gives 1.5 V out", "boosts 2 mW to 200 mW": two amplitudes, or two powers, whose
// words say which goes in and which comes out. Words beside either value ("100 mV rms in"), or any
// other value with a unit, leave them unread.
std::optional<StatedRatio> stated_ratio(const std::vector<QuestionToken> &tok, bool amplitude) {
    static const std::optional<Dimension> watt = unit_dimension("W");
    static const std::optional<Dimension> volt = unit_dimension("V");
    static const std::optional<Dimension> ampere = unit_dimension("A");
    struct Level {
        std::size_t token, end; // the number, and the token after its unit
        double si;
        Dimension dim; // volts and amperes make no ratio
        std::string reference = {}; // "rms", "peak" or "pp" said of an amplitude
        std::size_t said = 0;       // the token after the reference, or after the unit
    };
    // "100 mV rms", "2 V peak-to-peak", "1 V (peak)": the reference after an amplitude's unit.
    auto reference_at = [&](std::size_t i) -> std::string {
        if (i >= tok.size())
            return {};
        const std::string &w = tok[i].lower;
        return w == "rms" ? "rms" : w == "peak" || w == "pk" ? "peak" : w == "pp" || w == "p-p" || w == "peak-to-peak" ? "pp" : "";
    };
    std::vector<Level> levels;
    for (std::size_t k = 0; k < tok.size(); ++k) {
        if (tok[k].kind != TokenKind::Number)
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok, k);
        // "2 Vpp", "1 Vrms": a volt with its reference written into the unit.
        std::string glued;
        if (!unit && amplitude && k + 1 < tok.size())
            if (std::optional<std::string> volts = voltage_with_reference(tok[k + 1].text))
                if (std::expected<ParsedUnit, std::string> parsed = parse_unit(*volts)) {
                    unit = UnitReading{*volts, 1, *parsed};
                    std::string tail = unicode::lower(tok[k + 1].text.substr(volts->size()));
                    glued = tail == "rms" ? "rms" : tail == "pp" ? "pp" : "peak";
                }
        if (!unit || unit->prefix_only || is_dimensionless(unit->parsed.dim))
            continue;
        const Dimension &d = unit->parsed.dim;
        bool fits = amplitude ? (volt && d == *volt) || (ampere && d == *ampere) : watt && same_dimension(d, *watt);
        // "(the supply is 5 V)", "a 12 V rail": what powers the stage is no level it passes.
        bool supply = false;
        for (std::size_t i = k, words = 0; i > 0 && words < 3; --i) {
            const QuestionToken &t = tok[i - 1];
            if (t.text == "," || t.text == ";" || t.text == "." || t.text == "(")
                break;
            if (t.kind != TokenKind::Word)
                continue;
            ++words;
            supply = supply || t.lower == "supply" || t.lower == "rail" || t.lower == "battery";
        }
        std::size_t after = k + 1 + unit->count;
        supply = supply || (after < tok.size() && (tok[after].lower == "supply" || tok[after].lower == "rail"));
        if (fits && supply)
            continue;
        if (!fits || levels.size() == 2 || (!levels.empty() && !(levels.front().dim == d)))
            return std::nullopt;
        Level level{k, k + 1 + unit->count, tok[k].value * unit->parsed.scale, d};
        level.said = level.end;
        level.reference = glued;
        if (amplitude && glued.empty()) {
            if (std::string r = reference_at(level.end); !r.empty())
                level.reference = r, level.said = level.end + 1;
            else if (level.end + 2 < tok.size() && tok[level.end].text == "(" && tok[level.end + 2].text == ")" &&
                     !(r = reference_at(level.end + 1)).empty())
                level.reference = r, level.said = level.end + 3;
        }
        levels.push_back(level);
    }
    // "the attenuator pad's gain in dB": the device named, its gain asked, is no loss asked for.
    auto device_gain = [&] {
        bool gain = false;
        for (const QuestionToken &t : tok) {
            std::string w = without_apostrophes(t.lower);
            if (t.kind == TokenKind::Word && w != "attenuator" && w != "attenuators" && says_loss({t}))
                return false;
            gain = gain || w == "gain";
        }
        return gain;
    };
    if (levels.size() != 2 || !(levels[0].si > 0.0) || !(levels[1].si > 0.0) || (says_loss(tok) && !device_gain()))
        return std::nullopt;
    // "rms input 1 V, peak output 2 V": a reference said of either amplitude elsewhere than right after it.
    static constexpr std::string_view kReference[] = {"rms", "peak", "pk", "pp", "p-p", "peak-to-peak", "vpp", "vrms", "vp", "average"};
    std::size_t said_after = 0, written = 0;
    for (const Level &l : levels)
        said_after += l.said != l.end || !l.reference.empty() ? 1 : 0;
    for (std::size_t i = 0; i < tok.size(); ++i) {
        bool reference = std::find(std::begin(kReference), std::end(kReference), tok[i].lower) != std::end(kReference);
        // ("2 Vpp": the unit itself, with its reference)
        bool glued = std::any_of(levels.begin(), levels.end(), [&](const Level &l) { return l.said == l.end && i + 1 == l.end; });
        written += reference || (glued && voltage_with_reference(tok[i].text)) ? 1 : 0;
    }
    if (amplitude && written != said_after)
        return std::nullopt;
    // One reference said and not the other, or another than a sine's three, tells no ratio.
    if (levels[0].reference.empty() != levels[1].reference.empty())
        return std::nullopt;
    auto word_at = [&](std::size_t i) {
        return i < tok.size() && tok[i].kind == TokenKind::Word ? tok[i].lower : std::string();
    };
    // +1 in, -1 out, 0 unsaid; 2 when a word beside the value qualifies it.
    auto side = [&](const Level &v) {
        std::string after = word_at(v.said);
        // "150 mV going in", "2 V coming out"
        if ((after == "going" || after == "coming" || after == "fed") && v.said + 1 < tok.size())
            after = word_at(v.said + 1);
        if (after == "in" || after == "input")
            return 1;
        if (after == "out" || after == "output")
            return -1;
        // "20 V across the load", "1.2 V p-p on the scope": where a voltage is measured qualifies no side.
        if (!after.empty() && after != "and" && after != "to" && after != "across" && after != "on")
            return 2;
        std::size_t b = v.token;
        while (b > 0 && (word_at(b - 1) == "is" || word_at(b - 1) == "of" || word_at(b - 1) == "reads" ||
                         word_at(b - 1) == "measures" || tok[b - 1].text == "=" || tok[b - 1].text == ":"))
            --b;
        // "the output voltage is 4 V": the level's own noun between the side and the value.
        if (std::string noun = b > 0 ? word_at(b - 1) : std::string();
            b > 1 && (noun == "voltage" || noun == "current" || noun == "power" || noun == "level"))
            --b;
        std::string before = b > 0 ? word_at(b - 1) : std::string();
        if (before == "input")
            return 1;
        if (before == "output" || before == "out")
            return -1;
        return 0;
    };
    int a = side(levels[0]), b = side(levels[1]);
    if (a == 2 || b == 2)
        return std::nullopt;
    // "from 2 mW to 200 mW": the first goes in; "the ratio of 2 V to 8 V" is another order.
    std::string before_first = levels[0].token > 0 ? word_at(levels[0].token - 1) : std::string();
    bool to = a == 0 && b == 0 && levels[1].token == levels[0].said + 1 && word_at(levels[0].said) == "to" &&
              before_first != "of" && before_first != "between" && !before_first.empty();
    // "Mic level is 10 mV; the mixer output is 316 mV. How many dB is the mixer output above the mic level?":
    // the asking words name the level above and the one below, each by words said before one level only.
    std::optional<bool> first_above;
    if (!to && a * b != -1) {
        std::size_t above = 0;
        for (std::size_t i = levels[1].said; i < tok.size(); ++i)
            if (tok[i].lower == "above" || tok[i].lower == "over") {
                if (above != 0)
                    return std::nullopt;
                above = i;
            }
        if (above == 0)
            return std::nullopt;
        auto content = [&](std::size_t from, std::size_t to_) {
            std::vector<std::string> out;
            for (std::size_t i = from; i < to_ && i < tok.size(); ++i)
                if (tok[i].kind == TokenKind::Word && !is_stop_word(normalize_word(tok[i].lower)) && tok[i].lower != "is")
                    out.push_back(normalize_word(tok[i].lower));
            return out;
        };
        // the words before each level in its clause
        auto own = [&](const Level &l) {
            std::size_t i = l.token;
            while (i > 0 && tok[i - 1].kind == TokenKind::Word && l.token - i < 5)
                --i;
            return content(i, l.token);
        };
        std::size_t is = above;
        while (is > levels[1].said && tok[is - 1].lower != "is" && tok[is - 1].lower != "are")
            --is;
        std::size_t end = above + 1;
        while (end < tok.size() && tok[end].kind == TokenKind::Word)
            ++end;
        std::vector<std::string> upper = content(is, above), lower = content(above + 1, end);
        std::vector<std::string> own0 = own(levels[0]), own1 = own(levels[1]);
        auto names = [](const std::vector<std::string> &said, const std::vector<std::string> &of,
                        const std::vector<std::string> &other) {
            return !said.empty() && std::any_of(said.begin(), said.end(), [&](const std::string &w) {
                return std::find(of.begin(), of.end(), w) != of.end() && std::find(other.begin(), other.end(), w) == other.end();
            });
        };
        bool up0 = names(upper, own0, own1), up1 = names(upper, own1, own0);
        bool low0 = names(lower, own0, own1), low1 = names(lower, own1, own0);
        if (up0 && low1 && !up1 && !low0)
            first_above = true;
        else if (up1 && low0 && !up0 && !low1)
            first_above = false;
        else
            return std::nullopt;
    }
    const Level &in = first_above ? (*first_above ? levels[1] : levels[0]) : to || a == 1 ? levels[0] : levels[1];
    const Level &out = &in == &levels[0] ? levels[1] : levels[0];
    // References of a sine that differ are read as its peaks: the rms is 1/sqrt(2) of the peak, the
    // peak-to-peak twice it.
    auto peak = [](const Level &l) {
        return l.reference == "rms" ? l.si * std::sqrt(2.0) : l.reference == "pp" ? l.si / 2.0 : l.si;
    };
    // (only where the words say the waves are sines)
    bool sine = std::any_of(tok.begin(), tok.end(), [](const QuestionToken &t) {
        return t.lower == "sine" || t.lower == "sines" || t.lower == "sinusoid" || t.lower == "sinusoidal" || t.lower == "sinewave";
    });
    if (in.reference != out.reference && !sine)
        return std::nullopt;
    double ratio = in.reference == out.reference ? out.si / in.si : peak(out) / peak(in);
    StatedRatio stated{ratio, levels[0].token, levels[0].said, levels[1].token, levels[1].said};
    for (const Level &l : levels)
        for (std::size_t i = l.end; i < l.said; ++i)
            if (!reference_at(i).empty())
                stated.references.push_back(i);
    return stated;
}

// "a voltage gain of 250x", "37 V/V", "Vout/Vin = 31.6", "gain_v = 31.6  # Vout/Vin": one plain number
// said to be a gain factor, of amplitudes (true) or of powers (false) by its own words: a unit over itself,
// an output-over-input label beside it, or the kind word before "gain" in its clause. A bare "gain of 250"
// tells neither kind and is left to the words, and so is a factor beside any other plain number ("a power
// gain of 100; we measured 80").
struct StatedFactor {
    double ratio;
    bool amplitude;
    std::size_t first, end;
    bool other_kind_said; // "Iout/Iin = 0.05, as a power ratio": a word of the other kind elsewhere
    bool asked_in_db;     // "... what's that in dB?": a dB that is no level's unit
};

std::optional<bool> ratio_kind(const std::string &w);

std::optional<StatedFactor> stated_factor(const std::vector<QuestionToken> &tok) {
    auto breaks = [](const QuestionToken &t) {
        return t.text == "." || t.text == "," || t.text == ";" || t.text == "?" || t.text == "!" || t.text == "(" ||
               t.text == ")" || t.text == "[" || t.text == "]" || t.text == "#";
    };
    std::optional<StatedFactor> found;
    std::size_t plain = 0;
    for (std::size_t k = 0; k < tok.size(); ++k) {
        if (tok[k].kind != TokenKind::Number)
            continue;
        // A member of a list is no factor.
        if ((k > 0 && (tok[k - 1].text == "," || tok[k - 1].text == "[" || tok[k - 1].kind == TokenKind::Number)) ||
            (k + 1 < tok.size() && tok[k + 1].kind == TokenKind::Number))
            continue;
        std::optional<bool> kind;
        std::size_t end = k + 1;
        if (k + 3 < tok.size() && tok[k + 2].text == "/" && !tok[k + 2].spaced && !tok[k + 3].spaced &&
            tok[k + 1].text == tok[k + 3].text) {
            const std::string &u = tok[k + 1].text;
            if (u == "V" || u == "A")
                kind = true;
            else if (u == "W")
                kind = false;
            end = k + 4;
        } else {
            if (read_unit_after(tok, k) ||
                (k + 1 < tok.size() && (unicode::lower(tok[k + 1].text).starts_with("db") || tok[k + 1].text == "%")))
                continue;
            bool glued = k + 1 < tok.size() && !tok[k + 1].spaced && (tok[k + 1].lower == "x" || tok[k + 1].text == "×");
            end = glued ? k + 2 : k + 1;
            // "Vout/Vin = 31.6", "Pout/Pin is 0.002"
            if (k >= 4 && tok[k - 3].text == "/" &&
                (tok[k - 1].text == "=" || tok[k - 1].text == ":" || tok[k - 1].lower == "is" || tok[k - 1].lower == "of"))
                kind = quotient_label(tok[k - 4].lower, tok[k - 2].lower);
            // "31.6  # Vout/Vin of the preamp", "31.6 (Vout/Vin)"
            std::size_t j = end;
            // (a comment mark is read as a full stop by then)
            if (j < tok.size() && (tok[j].text == "#" || tok[j].text == "(" || tok[j].text == "."))
                ++j;
            if (!kind && j + 2 < tok.size() && tok[j + 1].text == "/")
                kind = quotient_label(tok[j].lower, tok[j + 2].lower);
            // "the voltage gain of my preamp is 250x", "power gain: 40"
            for (std::size_t i = k, steps = 0; !kind && i > 1 && steps < 7; --i, ++steps) {
                const QuestionToken &t = tok[i - 1];
                if (breaks(t) || t.kind == TokenKind::Number)
                    break;
                if (normalize_word(t.lower) == "gain") {
                    kind = ratio_kind(tok[i - 2].lower);
                    break;
                }
            }
        }
        if (!kind || !(tok[k].value > 0.0)) {
            ++plain;
            continue;
        }
        if (found)
            return std::nullopt;
        found = StatedFactor{tok[k].value, *kind, k, end, false, false};
    }
    if (!found || plain != 0)
        return std::nullopt;
    for (std::size_t k = 0; k < tok.size(); ++k) {
        std::optional<bool> said = ratio_kind(tok[k].lower);
        found->other_kind_said = found->other_kind_said || (said && *said != found->amplitude);
        found->asked_in_db = found->asked_in_db ||
                             ((tok[k].lower == "db" || tok[k].lower.starts_with("decibel")) &&
                              (k == 0 || tok[k - 1].kind != TokenKind::Number));
    }
    return found;
}

} // namespace

namespace {
std::optional<bool> said_ratio_kind(const std::vector<QuestionToken> &tok);
} // namespace

std::vector<const Procedure *> procedures_taking_a_stated_ratio(const PackModel &pack,
                                                                const std::vector<QuestionToken> &tokens) {
    std::vector<const Procedure *> out;
    // Most questions state no two such levels: look at the procedures only when they do.
    bool amplitudes = stated_ratio(tokens, true).has_value(), powers = stated_ratio(tokens, false).has_value();
    if (std::optional<StatedFactor> factor = stated_factor(tokens);
        factor && factor->asked_in_db && !factor->other_kind_said && !says_loss(tokens))
        (factor->amplitude ? amplitudes : powers) = true;
    // "the output current is three quarters of the input current ... in dB?": a part or a multiple of a
    // quantity said in words, where no word of the capability's name is.
    if (std::optional<bool> kind = said_ratio_kind(tokens))
        (*kind ? amplitudes : powers) = true;
    // "17.5 dB. What is that as a linear V/V figure?": a level in dB asked as a unit over itself is the
    // ratio of that unit's kind.
    bool in_db = false;
    std::optional<bool> asked;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        in_db = in_db || (tokens[k].kind == TokenKind::Number && k + 1 < tokens.size() && tokens[k + 1].lower == "db");
        if (k + 2 < tokens.size() && tokens[k].kind == TokenKind::Word && tokens[k + 1].text == "/" &&
            tokens[k].text == tokens[k + 2].text && (k == 0 || tokens[k - 1].kind != TokenKind::Number)) {
            if (tokens[k].text == "V" || tokens[k].text == "A")
                asked = true;
            else if (tokens[k].text == "W")
                asked = false;
        }
    }
    if (in_db && asked)
        for (const Procedure &p : pack.procedures)
            if (p.inputs.size() == 1 && p.inputs.front().symbol == "dB" &&
                std::any_of(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &o) {
                    return unicode::lower(o.meaning).starts_with(*asked ? "amplitude ratio" : "power ratio");
                }))
                out.push_back(&p);
    if (!amplitudes && !powers)
        return out;
    for (const Procedure &p : pack.procedures) {
        bool amplitude = false;
        if (stated_ratio_input(p, amplitude) && (amplitude ? amplitudes : powers))
            out.push_back(&p);
    }
    return out;
}

namespace {

// "1/4 of the input power", "one tenth of its input amplitude", "multiplies the voltage by 32": a ratio of
// output to input said as a fraction or a factor, and whether it is of amplitudes (true) or powers (false).
// The tokens it spans are [first, end).
struct SaidRatio {
    double ratio;
    bool amplitude;
    std::size_t first, end;
};

std::optional<bool> ratio_kind(const std::string &w) {
    std::string n = normalize_word(w);
    if (n == "power")
        return false;
    if (n == "amplitude" || n == "voltage" || n == "current")
        return true;
    return std::nullopt;
}

std::optional<SaidRatio> said_ratio(const std::vector<QuestionToken> &tok) {
    static constexpr std::pair<std::string_view, double> kParts[] = {
        {"half", 2.0},     {"third", 3.0},      {"quarter", 4.0},    {"fifth", 5.0},      {"sixth", 6.0},
        {"seventh", 7.0},  {"eighth", 8.0},     {"ninth", 9.0},      {"tenth", 10.0},     {"twentieth", 20.0},
        {"fiftieth", 50.0}, {"hundredth", 100.0}, {"thousandth", 1000.0}, {"fourth", 4.0}, {"twelfth", 12.0},
        {"sixteenth", 16.0}, {"thirtieth", 30.0}, {"fortieth", 40.0}, {"millionth", 1e6}};
    // "twice the input voltage", "3x the input power": a factor said by a word or a glued sign.
    auto factor_at = [&](std::size_t k) -> std::pair<double, std::size_t> {
        const std::string &w = tok[k].lower;
        if (tok[k].kind == TokenKind::Number && tok[k].value > 0.0 && k + 1 < tok.size() &&
            (tok[k + 1].lower == "times" || (!tok[k + 1].spaced && (tok[k + 1].lower == "x" || tok[k + 1].text == "×"))))
            return {tok[k].value, k + 2};
        if (w == "twice" || w == "double")
            return {2.0, k + 1};
        if (w == "thrice" || w == "triple")
            return {3.0, k + 1};
        return {0.0, k};
    };
    static constexpr std::string_view kNumerators[] = {"two", "three", "four", "five", "six", "seven", "eight", "nine"};
    auto ends = [&](std::size_t i) {
        return i >= tok.size() || tok[i].text == "." || tok[i].text == ";" || tok[i].text == "?" || tok[i].text == ",";
    };
    // "quarter", "quarters": the parts a word names, or 0.
    auto parts_of = [&](std::string_view w, bool plural) {
        if (plural && w.ends_with("s"))
            w.remove_suffix(1);
        else if (plural)
            return 0.0;
        for (auto [word, parts] : kParts)
            if (w == word)
                return parts;
        return 0.0;
    };
    // "two thirds", "three-quarters": a numerator said in words over plural parts.
    auto numerator_of = [&](std::string_view w) {
        auto at = std::find(std::begin(kNumerators), std::end(kNumerators), w);
        return at == std::end(kNumerators) ? 0.0 : static_cast<double>(at - std::begin(kNumerators) + 2);
    };
    for (std::size_t k = 0; k < tok.size(); ++k) {
        double ratio = 0.0;
        std::size_t of = 0;
        bool bare_half = false; // "half the input power": no "of" needed
        std::string_view lw = tok[k].lower;
        std::size_t dash = lw.find('-');
        if (tok[k].kind == TokenKind::Number && k + 3 < tok.size() && tok[k + 1].text == "/" && !tok[k + 1].spaced &&
            tok[k + 2].kind == TokenKind::Number && !tok[k + 2].spaced && tok[k + 2].value > 0.0 &&
            tok[k].value > 0.0) {
            ratio = tok[k].value / tok[k + 2].value, of = k + 3;
        } else if ((lw == "one" || lw == "a") && k + 2 < tok.size() && parts_of(tok[k + 1].lower, false) > 0.0) {
            ratio = 1.0 / parts_of(tok[k + 1].lower, false), of = k + 2;
        } else if (lw != "half" && parts_of(lw, false) > 0.0 && k + 1 < tok.size() && tok[k + 1].lower == "of" &&
                   (k == 0 || (tok[k - 1].kind != TokenKind::Number && numerator_of(tok[k - 1].lower) == 0.0 &&
                               tok[k - 1].lower != "one" && tok[k - 1].lower != "a"))) {
            // "is third of input voltage": the article dropped
            ratio = 1.0 / parts_of(lw, false), of = k + 1;
        } else if (numerator_of(lw) > 0.0 && k + 2 < tok.size() && parts_of(tok[k + 1].lower, true) > 0.0) {
            ratio = numerator_of(lw) / parts_of(tok[k + 1].lower, true), of = k + 2;
        } else if (lw == "half" && (k == 0 || tok[k - 1].kind != TokenKind::Word ||
                                   (tok[k - 1].lower != "a" && tok[k - 1].lower != "one" && tok[k - 1].lower != "and"))) {
            ratio = 0.5, of = k + 1, bare_half = true;
        } else if (tok[k].kind == TokenKind::Number && tok[k].value > 0.0 && tok[k].value < 1.0 && k + 1 < tok.size() &&
                   tok[k + 1].lower == "of" && (k == 0 || tok[k - 1].text != "/")) {
            // "passes 0.05 of the input amplitude", "one-thousandth of the power"
            ratio = tok[k].value, of = k + 1;
        } else if (tok[k].kind == TokenKind::Number && tok[k].value > 0.0 && tok[k].value < 100.0 && k + 2 < tok.size() &&
                   (tok[k + 1].lower == "percent" || tok[k + 1].text == "%") && tok[k + 2].lower == "of" &&
                   (k == 0 || tok[k - 1].text != "/")) {
            // "20 percent of the input voltage", "60 % of the source amplitude"
            ratio = tok[k].value / 100.0, of = k + 2;
        } else if (dash != std::string_view::npos && k + 1 < tok.size()) {
            // "one-thousandth of the incident power", "two-thirds of the input voltage"
            std::string_view head = lw.substr(0, dash), rest = lw.substr(dash + 1);
            if (head == "one" && parts_of(rest, false) > 0.0)
                ratio = 1.0 / parts_of(rest, false), of = k + 1;
            else if (numerator_of(head) > 0.0 && parts_of(rest, true) > 0.0)
                ratio = numerator_of(head) / parts_of(rest, true), of = k + 1;
        }
        if (ratio > 0.0 && ratio < 1.0) {
            // "... of the input power", "... of its input amplitude", "1/8 of the power", "of the incident power"
            std::size_t i = of + 1;
            if (bare_half && of < tok.size() && (tok[of].lower == "the" || tok[of].lower == "its"))
                i = of;
            else if (of >= tok.size() || tok[of].lower != "of")
                continue;
            while (i < tok.size() && (tok[i].lower == "the" || tok[i].lower == "its" || tok[i].lower == "their"))
                ++i;
            // "0.93 of what the amp puts out", "a third of what goes in": the reference said as a clause,
            // whose kind is the subject's.
            if (i < tok.size() && tok[i].lower == "what") {
                std::size_t e = i + 1;
                while (e < tok.size() && e < i + 7 && tok[e].kind == TokenKind::Word)
                    ++e;
                if (e > i + 1 && ends(e)) {
                    std::optional<bool> kind;
                    for (std::size_t j = k, words = 0; !kind && j > 0 && words < 5 && tok[j - 1].kind == TokenKind::Word; --j, ++words)
                        kind = ratio_kind(without_apostrophes(tok[j - 1].lower));
                    if (kind)
                        return SaidRatio{ratio, *kind, k, e};
                }
                continue;
            }
            // "of the main-line power", "of the forward power", "of the source amplitude", "of the generator's
            // voltage"
            std::size_t named = i;
            auto possessive = [&](std::size_t j) { return tok[j].lower.ends_with("'s") || tok[j].lower.ends_with("’s"); };
            for (std::size_t steps = 0; steps < 2 && i < tok.size() &&
                                        (possessive(i) || (i > named && possessive(i - 1) && tok[i].lower == "output") ||
                                         (tok[i].kind == TokenKind::Word && tok[i].lower.find('-') != std::string::npos &&
                                          !ratio_kind(tok[i].lower)) ||
                                         tok[i].lower == "reference" || tok[i].lower == "supply" || tok[i].lower == "nominal" ||
                                         tok[i].lower == "available" || tok[i].lower == "sent" || tok[i].lower == "incoming" ||
                                         tok[i].lower == "input" || tok[i].lower == "incident" || tok[i].lower == "applied" ||
                                         tok[i].lower == "forward" || tok[i].lower == "main-line" || tok[i].lower == "mainline" ||
                                         tok[i].lower == "main" || tok[i].lower == "line" || tok[i].lower == "source" ||
                                         tok[i].lower == "original" || tok[i].lower == "transmitter" ||
                                         tok[i].lower == "transmitted" || tok[i].lower == "generator");
                 ++steps)
                ++i;
            if (i < tok.size())
                if (std::optional<bool> kind = ratio_kind(tok[i].lower))
                    return SaidRatio{ratio, *kind, k, i + 1};
            // "reduces the power to one-hundredth of its input": the kind said just before, of the same clause.
            if (i > named && ends(i)) {
                std::optional<bool> kind;
                for (std::size_t j = k, words = 0; !kind && j > 0 && words < 5 && tok[j - 1].kind == TokenKind::Word; --j, ++words)
                    kind = ratio_kind(without_apostrophes(tok[j - 1].lower));
                if (kind)
                    return SaidRatio{ratio, *kind, k, i};
            }
            continue;
        }
        // "the load current is 12.5 times the DAC current": a factor over the same kind of quantity.
        if (auto [factor, after] = factor_at(k);
            factor > 0.0 && after < tok.size() && (tok[after].lower == "the" || tok[after].lower == "its")) {
            std::optional<bool> kind;
            std::size_t i = after + 1;
            for (; i < tok.size() && i < after + 5 && !ends(i) && tok[i].kind == TokenKind::Word && !kind; ++i)
                kind = ratio_kind(without_apostrophes(tok[i].lower));
            // "the output voltage is 8 times the input": the kind said of the subject
            bool closed = i >= tok.size() || ends(i) || tok[i].kind != TokenKind::Word;
            for (std::size_t j = k, words = 0; !kind && closed && j > 0 && words < 5 && tok[j - 1].kind == TokenKind::Word; --j, ++words)
                kind = ratio_kind(without_apostrophes(tok[j - 1].lower));
            // (beside another plain number of its sentence, "a power gain of 100, but we measure 80 times", the
            // words pick; "Rev C (500 units): the load current is 12.5 times ..." leaves the heading's aside)
            auto closes = [&](std::size_t j) {
                const std::string &t = tok[j].text;
                return t == "." || t == "?" || t == "!" || t == ";" || t == ":";
            };
            std::size_t from = k, to = k;
            while (from > 0 && !closes(from - 1))
                --from;
            while (to < tok.size() && !closes(to))
                ++to;
            bool alone = true;
            for (std::size_t j = from; j < to && alone; ++j)
                alone = j == k || tok[j].kind != TokenKind::Number || read_unit_after(tok, j).has_value();
            if (kind && closed && alone)
                return SaidRatio{factor, *kind, k, after};
        }
        // "the booster doubles the input power", "the voltage halves": a factor said by the verb, of the
        // kind its object or its subject names, in a sentence with no number.
        static constexpr std::pair<std::string_view, double> kVerbs[] = {
            {"doubles", 2.0}, {"doubled", 2.0}, {"halves", 0.5},     {"halved", 0.5},
            {"triples", 3.0}, {"tripled", 3.0}, {"quadruples", 4.0}, {"quadrupled", 4.0}};
        if (auto verb = std::find_if(std::begin(kVerbs), std::end(kVerbs), [&](const auto &v) { return v.first == tok[k].lower; });
            verb != std::end(kVerbs)) {
            std::size_t from = k, to = k;
            while (from > 0 && !ends(from - 1) && tok[from - 1].text != ":")
                --from;
            while (!ends(to) && tok[to].text != ":")
                ++to;
            bool numbers = false;
            for (std::size_t j = from; j < to; ++j)
                numbers = numbers || tok[j].kind == TokenKind::Number;
            std::optional<bool> kind;
            for (std::size_t j = k + 1; !kind && j < to && j < k + 5; ++j)
                kind = ratio_kind(without_apostrophes(tok[j].lower));
            for (std::size_t j = k, words = 0; !kind && j > from && words < 5; --j, ++words)
                kind = ratio_kind(without_apostrophes(tok[j - 1].lower));
            if (kind && !numbers)
                return SaidRatio{verb->second, *kind, k, k + 1};
            continue;
        }
        // "multiplies the mic's signal voltage by 32", "boosts the power by a factor of 4"
        const std::string &w = tok[k].lower;
        if (w != "multiplies" && w != "multiply" && w != "multiplied" && w != "boosts" && w != "amplifies" &&
            w != "scales")
            continue;
        std::optional<bool> kind;
        std::size_t i = k + 1;
        for (; !ends(i) && tok[i].lower != "by"; ++i)
            if (std::optional<bool> said = ratio_kind(without_apostrophes(tok[i].lower)))
                kind = said;
        if (!kind || ends(i))
            continue;
        std::size_t v = i + 1;
        if (v + 2 < tok.size() && tok[v].lower == "a" && tok[v + 1].lower == "factor" && tok[v + 2].lower == "of")
            v += 3;
        if (v >= tok.size() || tok[v].kind != TokenKind::Number || !(tok[v].value > 0.0) || read_unit_after(tok, v) ||
            (v + 1 < tok.size() && unicode::lower(tok[v + 1].text).starts_with("db")))
            continue;
        return SaidRatio{tok[v].value, *kind, v, v + 1};
    }
    return std::nullopt;
}

// "The input voltage is 4 times the output voltage", "the input power is 0.5 of the output power": the
// input said as a part or multiple of the output (the factor at token `first`) is the ratio the other way
// round, and "how many dB is that" may ask either way.
bool said_of_input_over_output(const std::vector<QuestionToken> &tok, std::size_t first) {
    auto says = [&](std::size_t from, std::size_t to, std::string_view w) {
        for (std::size_t j = from; j < to && j < tok.size(); ++j)
            if (tok[j].kind == TokenKind::Word && (tok[j].lower == w || without_apostrophes(tok[j].lower) == std::string(w) + "s"))
                return true;
        return false;
    };
    auto closes = [&](std::size_t j) {
        const std::string &t = tok[j].text;
        return t == "." || t == "?" || t == "!" || t == ";" || t == ":" || t == ",";
    };
    // (a factor: "4 times", "0.5 of", "40 % of", "3x", "twice")
    const std::string next = first + 1 < tok.size() ? tok[first + 1].lower : std::string();
    if (tok[first].kind == TokenKind::Number
            ? !(next == "times" || next == "of" || next == "%" || next == "percent" || next == "x" || next == "×")
            : !(tok[first].lower == "twice" || tok[first].lower == "double" || tok[first].lower == "thrice" ||
                tok[first].lower == "triple"))
        return false;
    std::size_t start = first;
    while (start > 0 && !closes(start - 1))
        --start;
    // (the reference: the words after the factor, up to its quantity's noun)
    std::size_t end = first + 1;
    while (end < tok.size() && end < first + 8 && !closes(end) && !ratio_kind(tok[end].lower))
        ++end;
    return end < tok.size() && ratio_kind(tok[end].lower) && says(start, first, "input") && !says(start, first, "output") &&
           says(first, end, "output");
}

// The kind of a ratio said in words and asked in dB, where no loss is said.
std::optional<bool> said_ratio_kind(const std::vector<QuestionToken> &tok) {
    bool asked_in_db = false;
    for (std::size_t k = 0; k < tok.size(); ++k)
        asked_in_db = asked_in_db || ((tok[k].lower == "db" || tok[k].lower.starts_with("decibel")) &&
                                      (k == 0 || tok[k - 1].kind != TokenKind::Number));
    if (!asked_in_db || says_loss(tok, true))
        return std::nullopt;
    std::optional<SaidRatio> said = said_ratio(tok);
    return said && !said_of_input_over_output(tok, said->first) ? std::optional<bool>(said->amplitude) : std::nullopt;
}

} // namespace

// "signal/noise 4 mW / 2 uW", "max/min 5 V / 3 V": two values written as a pair after two words written
// as a pair go in the same order, each to the one open input its word names. The nearest word is the
// second's, so without this the first value went to the second word's input.
void Reader::slashed_word_pairs() {
    std::size_t n = tok_.size();
    for (std::size_t i = 0; i + 5 < n; ++i) {
        if (tok_[i].kind != TokenKind::Word || !text_is(i + 1, "/") || tok_[i + 2].kind != TokenKind::Word)
            continue;
        // Up to two more words ("power", "envelope") and an "=" or ":" before the first value.
        std::size_t v1 = i + 3;
        while (v1 < n && v1 < i + 5 && tok_[v1].kind == TokenKind::Word)
            ++v1;
        if (v1 < n && (text_is(v1, "=") || text_is(v1, ":")))
            ++v1;
        if (v1 >= n || tok_[v1].kind != TokenKind::Number || used_[v1])
            continue;
        std::optional<UnitReading> u1 = read_unit_after(tok_, v1);
        std::size_t slash = v1 + 1 + (u1 ? u1->count : 0);
        if (!u1 && slash < n && tok_[slash].kind == TokenKind::Word && tok_[slash].lower.starts_with("db"))
            ++slash;
        std::size_t v2 = slash + 1;
        if (!text_is(slash, "/") || v2 >= n || tok_[v2].kind != TokenKind::Number || used_[v2])
            continue;
        std::optional<UnitReading> u2 = read_unit_after(tok_, v2);
        std::string w1 = normalize_word(tok_[i].lower), w2 = normalize_word(tok_[i + 2].lower);
        // The value as the input takes it: in a unit of its kind, or a pure number.
        auto value_of = [&](std::size_t v, const std::optional<UnitReading> &u, const InputSpec &in) -> std::optional<InputValue> {
            if (dimensioned(in)) {
                if (!u || u->prefix_only || !same_dimension(kind_of(in)->dim, u->parsed.dim))
                    return std::nullopt;
                return InputValue::from_text(fmt::format("{} {}", tok_[v].text, u->unit));
            }
            if (u || (in.type == "integer" && !is_whole(tok_[v].value)))
                return std::nullopt;
            return in.type == "integer" ? InputValue::from_int(saturating_i64(tok_[v].value))
                                        : InputValue::from_float(tok_[v].value);
        };
        // The one open input whose words hold this word and not the other, and that takes the value.
        auto named = [&](const std::string &w, const std::string &other, std::size_t v,
                         const std::optional<UnitReading> &u) -> const InputSpec * {
            const InputSpec *only = nullptr;
            for (const InputSpec &in : proc_.inputs) {
                if (!is_number_type(in.type) || placed_.contains(in.symbol) || !value_of(v, u, in))
                    continue;
                WordSet words = value_words(in);
                if (!words.contains(w) || words.contains(other))
                    continue;
                if (only)
                    return nullptr;
                only = &in;
            }
            return only;
        };
        const InputSpec *a = named(w1, w2, v1, u1), *b = named(w2, w1, v2, u2);
        std::optional<InputValue> x1 = a ? value_of(v1, u1, *a) : std::nullopt;
        std::optional<InputValue> x2 = b ? value_of(v2, u2, *b) : std::nullopt;
        if (!a || !b || a == b || !x1 || !x2) {
            // Two values of one kind after two words in pair are never placed the other way round.
            if (u1 && u2 && !u1->prefix_only && !u2->prefix_only && same_dimension(u1->parsed.dim, u2->parsed.dim) &&
                (a || b)) {
                doubt(fmt::format("the values written for '{}' and '{}' are not read as a pair", tok_[i].text, tok_[i + 2].text));
                used_[v1] = used_[v2] = 1;
            }
            continue;
        }
        placed_.insert_or_assign(a->symbol, std::move(*x1));
        placed_.insert_or_assign(b->symbol, std::move(*x2));
        for (std::size_t j = v1; j <= v2 + (u2 ? u2->count : 0) && j < n; ++j)
            used_[j] = 1;
    }
}

void Reader::ratio_of_two_values() {
    bool amplitude = false;
    const InputSpec *ratio = stated_ratio_input(proc_, amplitude);
    if (!ratio || placed_.contains(ratio->symbol))
        return;
    for (std::size_t k = 0; k < tok_.size(); ++k)
        if ((tok_[k].kind == TokenKind::Number || tok_[k].lower == "twice" || tok_[k].lower == "double" ||
             tok_[k].lower == "thrice" || tok_[k].lower == "triple") &&
            !used_[k] && said_of_input_over_output(tok_, k)) {
            doubt(fmt::format("{} gives the input over the output, the ratio the other way round", tok_[k].text));
            used_[k] = 1;
            return;
        }
    std::optional<StatedRatio> r = stated_ratio(tok_, amplitude);
    // "The voltage gain is 10x. What power gain in dB?": a gain its words say is of the other kind is no
    // ratio of this one.
    std::optional<StatedFactor> factor = stated_factor(tok_);
    if (!r && factor && factor->amplitude != amplitude) {
        doubt(fmt::format("{} is a {} gain, which is no {} ratio", tok_[factor->first].text,
                          factor->amplitude ? "voltage" : "power", amplitude ? "amplitude" : "power"));
        return;
    }
    // An attenuator's "how many dB" may be its loss, a positive figure; asked as its gain, the sign is said.
    std::optional<SaidRatio> said_of_part = r ? std::nullopt : said_ratio(tok_);
    bool gain_asked = std::any_of(ask_tok_.begin(), ask_tok_.end(), [](const QuestionToken &t) {
        return t.lower == "gain" || t.lower == "gains";
    });
    // "The attenuator's output is a quarter of its input. Express this voltage ratio in dB", "... How many dB
    // is that?": the part named, and no word of a loss, asks the signed ratio in dB, as for any other part.
    // "What is its attenuation in dB?" still asks the loss, which the conversion does not give.
    bool part_named_only = said_of_part.has_value() && (gain_asked || !says_loss(ask_tok_, true));
    if (!r && !says_loss(tok_, part_named_only)) {
        // A ratio said of amplitudes places only on an amplitude ratio, one of powers on a power ratio.
        std::optional<SaidRatio> said = said_of_part;
        // "the output voltage is 8 times the input. Power gain in dB?"
        if (said && said->amplitude != amplitude) {
            doubt(fmt::format("{} is a ratio of {}, which is no {} ratio", tok_[said->first].text,
                              said->amplitude ? "amplitudes" : "powers", amplitude ? "amplitude" : "power"));
            return;
        }
        if (!said || said->amplitude != amplitude) {
            if (!factor || !factor->asked_in_db || factor->other_kind_said || used_[factor->first])
                return;
            placed_.insert_or_assign(ratio->symbol, InputValue::from_float(factor->ratio));
            for (std::size_t j = factor->first; j < factor->end; ++j)
                used_[j] = 1;
            return;
        }
        for (std::size_t j = said->first; j < said->end; ++j)
            if (tok_[j].kind == TokenKind::Number && used_[j])
                return;
        placed_.insert_or_assign(ratio->symbol, InputValue::from_float(said->ratio));
        for (std::size_t j = said->first; j < said->end; ++j)
            used_[j] = 1;
        // "one quarter of the input power (ratio 0.25)": the ratio said again as a number is the same value.
        for (std::size_t j = 1; j < tok_.size(); ++j) {
            std::size_t w = j - 1;
            while (w > 0 && (tok_[w].text == "=" || tok_[w].text == ":" || tok_[w].lower == "of" || tok_[w].lower == "a"))
                --w;
            if (tok_[j].kind == TokenKind::Number && !used_[j] && tok_[w].lower == "ratio" &&
                std::fabs(tok_[j].value - said->ratio) <= 1e-9 * said->ratio && !read_unit_after(tok_, j))
                used_[j] = 1;
        }
        return;
    }
    if (!r || used_[r->first] || used_[r->second])
        return;
    placed_.insert_or_assign(ratio->symbol, InputValue::from_float(r->ratio));
    out_.qualifiers_read.insert(out_.qualifiers_read.end(), r->references.begin(), r->references.end());
    for (std::size_t j = r->first; j < r->first_end; ++j)
        used_[j] = 1;
    for (std::size_t j = r->second; j < r->second_end; ++j)
        used_[j] = 1;
}

// The one input of a conversion from a level in decibels to a ratio, while it is still open; none for any
// other capability.
const InputSpec *Reader::open_level_of_conversion() const {
    const InputSpec *db = nullptr;
    for (const InputSpec &in : proc_.inputs)
        if (in.required && in.type == "number" && unicode::lower(in.meaning) == "level in decibels")
            db = &in;
    bool gives_ratio = std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [](const OutputSpec &o) {
        std::string m = unicode::lower(o.meaning);
        return m.starts_with("amplitude ratio") || m.starts_with("power ratio");
    });
    if (!db || !gives_ratio || proc_.inputs.size() != 1 || placed_.contains(db->symbol))
        return nullptr;
    return db;
}

// "from 10 dBV at its input to 30 dBV at its output", "takes -20 dBm in and delivers +10 dBm": two levels
// against one reference whose words say which goes in and which comes out differ by the gain in dB. Levels
// against two references ("-50 dBV in, 0 dBu out"), a loss, or any third level leave them unread.
void Reader::gain_between_two_levels() {
    const InputSpec *db = open_level_of_conversion();
    if (!db || says_loss(tok_))
        return;
    static constexpr std::string_view kReferences[] = {"dbm", "dbw", "dbv", "dbu", "dbmv", "dbuv", "dbµv", "dbμv"};
    std::vector<std::size_t> levels;
    std::string reference;
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || !tok_[k + 1].lower.starts_with("db"))
            continue;
        const std::string &r = tok_[k + 1].lower;
        if (std::find(std::begin(kReferences), std::end(kReferences), r) == std::end(kReferences) ||
            (!reference.empty() && r != reference) || levels.size() == 2 || used_[k] || used_[k + 1])
            return;
        reference = r;
        levels.push_back(k);
    }
    if (levels.size() != 2)
        return;
    auto word_at = [&](std::size_t i) { return i < tok_.size() && tok_[i].kind == TokenKind::Word ? tok_[i].lower : std::string(); };
    // A clause ends at a mark, a joining word or another value with its unit.
    auto breaks = [&](std::size_t i) {
        const std::string &w = tok_[i].lower;
        return tok_[i].kind == TokenKind::Number || (i > 0 && tok_[i - 1].kind == TokenKind::Number) || w == "," ||
               w == ";" || w == "." || w == "?" || w == "(" || w == "and" || w == "but" || w == "while" || w == "whereas";
    };
    // +1 in, -1 out, 0 unsaid, 2 both
    auto side = [&](std::size_t k) {
        int found = 0;
        auto take = [&](int s) { found = found == 0 || found == s ? s : 2; };
        // "-20 dBm in", "10 dBV at its input", "30 dBV at the output", "-20 dBm input"
        std::size_t a = k + 2;
        if (word_at(a) == "at" || word_at(a) == "on")
            a += word_at(a + 1) == "its" || word_at(a + 1) == "the" ? 2 : 1;
        if (std::string w = word_at(a); w == "in" || w == "input")
            take(1);
        else if (w == "out" || w == "output")
            take(-1);
        // "the input is 0 dBV", "output sits at 8 dBV", "delivers +10 dBm", "puts out +22 dBu", "takes a -20 dBm input"
        for (std::size_t i = k, words = 0; i > 0 && words < 4 && !breaks(i - 1) && word_at(i - 1) != "to"; --i, ++words) {
            std::string w = word_at(i - 1);
            if (w == "input" || w == "takes" || w == "accepts")
                take(1);
            else if (w == "output" || w == "out" || w == "delivers" || w == "outputs" || w == "produces")
                take(-1);
        }
        return found;
    };
    int a = side(levels[0]), b = side(levels[1]);
    // "from -60 dBm to -35 dBm", "from 10 dBV at its input to 30 dBV": the first goes in.
    bool from_to = levels[0] > 0 && word_at(levels[0] - 1) == "from" && levels[1] > 0 && word_at(levels[1] - 1) == "to";
    for (std::size_t i = levels[0] + 2; from_to && i + 1 < levels[1]; ++i)
        from_to = !breaks(i);
    if (from_to && (a == -1 || b == 1 || a == 2 || b == 2))
        return;
    if (!from_to && a * b != -1)
        return;
    std::size_t in = from_to || a == 1 ? levels[0] : levels[1], out = in == levels[0] ? levels[1] : levels[0];
    placed_.insert_or_assign(db->symbol, InputValue::from_float(tok_[out].value - tok_[in].value));
    for (std::size_t k : levels)
        used_[k] = used_[k + 1] = 1;
}

// "3 dB down at 1 kHz and 12 dB down at 10 kHz. What amplitude ratio is it at 10 kHz?": the asking sentence
// names the frequency of one of the levels, each said at its own frequency; that level is the one
// converted ("N dB down" is -N dB), and the frequencies only tell the levels apart. A level said of a loss
// without "down", or any level not said at a frequency, leaves them unread.
void Reader::level_at_the_asked_frequency() {
    const InputSpec *db = open_level_of_conversion();
    std::size_t start = last_sentence_start();
    if (!db || start == 0)
        return;
    auto word = [&](std::size_t i) { return i < tok_.size() && tok_[i].kind == TokenKind::Word ? tok_[i].lower : std::string(); };
    // "at 10 kHz": the frequency in hertz and the token after it
    auto frequency_at = [&](std::size_t i) -> std::optional<std::pair<double, std::size_t>> {
        if (word(i) != "at" || i + 1 >= tok_.size() || tok_[i + 1].kind != TokenKind::Number)
            return std::nullopt;
        std::optional<UnitReading> u = read_unit_after(tok_, i + 1);
        if (!u || u->prefix_only || !u->unit.ends_with("Hz"))
            return std::nullopt;
        return std::pair{tok_[i + 1].value * u->parsed.scale, i + 2 + u->count};
    };
    struct Level {
        std::size_t token, end;
        double value, hz;
    };
    std::vector<Level> levels;
    for (std::size_t k = 0; k + 1 < start; ++k) {
        if (tok_[k].kind != TokenKind::Number || !tok_[k + 1].lower.starts_with("db"))
            continue;
        bool down = word(k + 2) == "down" || word(k + 2) == "below";
        std::optional<std::pair<double, std::size_t>> at = frequency_at(k + 2 + (down ? 1 : 0));
        if (tok_[k + 1].lower != "db" || !at || used_[k] || (!down && says_loss(tok_)))
            return;
        levels.push_back({k, at->second, down ? -std::fabs(tok_[k].value) : tok_[k].value, at->first});
    }
    std::optional<std::pair<double, std::size_t>> asked;
    std::size_t asked_at = 0;
    for (std::size_t i = start; i < tok_.size(); ++i) {
        if (tok_[i].kind == TokenKind::Number && !(i > 0 && word(i - 1) == "at"))
            return;
        if (std::optional<std::pair<double, std::size_t>> at = frequency_at(i)) {
            if (asked)
                return;
            asked = at, asked_at = i;
        }
    }
    if (levels.empty() || !asked)
        return;
    auto same = [&](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b)); };
    const Level *picked = nullptr;
    for (const Level &l : levels) {
        if (!same(l.hz, asked->first))
            continue;
        if (picked)
            return;
        picked = &l;
    }
    if (!picked)
        return;
    placed_.insert_or_assign(db->symbol, InputValue::from_float(picked->value));
    for (const Level &l : levels)
        for (std::size_t j = l.token; j < l.end; ++j)
            used_[j] = 1;
    for (std::size_t j = asked_at; j < asked->second; ++j)
        used_[j] = 1;
}

// "S11 reads -20 dB", "the SWR is quoted as 6 dB": a reflection coefficient or a standing wave ratio written
// as its level in dB, 20 log10 of the ratio. S11 is at most 0 dB and a VSWR at least 0 dB; a level of the
// other sign, or a second level in dB, leaves it unread.
void Reader::ratio_written_in_db() {
    const InputSpec *in = nullptr;
    bool swr = false;
    for (const InputSpec &i : proc_.inputs) {
        std::string m = unicode::lower(i.meaning);
        if (i.required && i.type == "number" && (m.starts_with("magnitude of the reflection coefficient") ||
                                                 m.starts_with("voltage standing wave ratio")))
            in = &i, swr = m.starts_with("voltage");
    }
    if (!in || proc_.inputs.size() != 1 || placed_.contains(in->symbol))
        return;
    std::optional<std::size_t> level;
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k)
        if (tok_[k].kind == TokenKind::Number && tok_[k + 1].lower.starts_with("db")) {
            if (level || tok_[k + 1].lower != "db" || used_[k])
                return;
            level = k;
        }
    if (!level)
        return;
    std::size_t k = *level;
    double x = tok_[k].value;
    if (swr && !(x > 0.0))
        return;
    // The ratio's name before the value in its clause: "S11 measured at", "VSWR expressed in dB is".
    std::optional<std::size_t> s_number; // the 11 of "S11" read as a number
    bool named = false;
    for (std::size_t i = k, words = 0; i > 0 && words < 6 && !named; --i) {
        const QuestionToken &t = tok_[i - 1];
        const std::string &w = t.lower;
        if (w == "," || w == ";" || w == "." || w == "?" || w == ":" || w == "(")
            break;
        if (t.kind == TokenKind::Number) {
            // "S11" split into the letter and its port numbers
            bool port = !swr && i >= 2 && !t.spaced && tok_[i - 2].lower == "s" && (t.text == "11" || t.text == "22");
            if (!port)
                break;
            named = true, s_number = i - 1;
            continue;
        }
        if (t.kind != TokenKind::Word)
            continue;
        ++words;
        // "the reflection coefficient is -20 dB", "|Γ| = -14 dB": the reflection coefficient's own name. It, or
        // "a return loss of 14 dB", nearer the level leaves a standing wave ratio unread.
        bool gamma = w == "γ" || w == "gamma" || (w == "coefficient" && i >= 2 && tok_[i - 2].lower == "reflection");
        if (swr && (gamma || (w == "loss" && i >= 2 && tok_[i - 2].lower == "return")))
            break;
        // "the standing wave ratio was logged as 6 dB"
        bool standing = w == "ratio" && i >= 3 && tok_[i - 2].lower == "wave" && tok_[i - 3].lower == "standing";
        named = swr ? (w == "swr" || w == "vswr" || standing) : (w == "s11" || w == "s22" || gamma);
    }
    // "a -20 dB reflection coefficient": the name after the level.
    if (!named && !swr && k + 3 < tok_.size())
        named = tok_[k + 2].lower == "reflection" && tok_[k + 3].lower == "coefficient";
    if (!named || (!swr && !(x < 0.0)))
        return;
    placed_.insert_or_assign(in->symbol, InputValue::from_float(std::pow(10.0, x / 20.0)));
    used_[k] = used_[k + 1] = 1;
    if (s_number)
        used_[*s_number] = 1;
    // "3.5 dB (20log)": the scale said again
    if (k + 4 < tok_.size() && tok_[k + 2].text == "(" && tok_[k + 3].kind == TokenKind::Number && tok_[k + 3].value == 20.0 &&
        tok_[k + 4].lower.starts_with("log"))
        used_[k + 3] = 1;
}

// "a tone 5 kHz below Nyquist", "2 V higher than the input": a value given relative to another is no
// value of an input; levels in dB are left to the readings that convert them.
void Reader::relative_values() {
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number)
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        if (unit && unicode::lower(unit->unit).starts_with("db"))
            continue;
        std::size_t j = k + 1 + (unit ? unit->count : 0);
        if (j + 1 >= tok_.size() || tok_[j].kind != TokenKind::Word || tok_[j + 1].kind != TokenKind::Word)
            continue;
        const std::string &w = tok_[j].lower;
        bool relative = w == "below" || w == "above" || w == "beyond" ||
                        ((w == "higher" || w == "lower" || w == "more" || w == "less") && tok_[j + 1].lower == "than");
        if (relative)
            doubt(fmt::format("'{}' after {} gives the value relative to another, which this reading does not read",
                              tok_[j].text, tok_[k].text));
    }
}

// "two signals of 10 dBm each": the value as many times as counted.
// "four carriers at 30 dBm each": several values, which a capability without a list input does not take.
void Reader::counted_values() {
    // "the last 3 samples": a response gives its first samples, not the ones that end it.
    static constexpr std::string_view kSampleNouns[] = {"sample", "samples", "value", "values", "output", "outputs",
                                                        "term", "terms", "point", "points"};
    for (std::size_t k = 1; k + 1 < tok_.size(); ++k)
        if (tok_[k].kind == TokenKind::Number && (tok_[k - 1].lower == "last" || tok_[k - 1].lower == "final") &&
            std::find(std::begin(kSampleNouns), std::end(kSampleNouns), tok_[k + 1].lower) != std::end(kSampleNouns) &&
            std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                        [](const InputSpec &in) { return unicode::lower(in.meaning) == "number of samples"; })) {
            doubt(fmt::format("the {} {} {} are not the first ones this capability gives", tok_[k - 1].text,
                              tok_[k].text, tok_[k + 1].text));
            break;
        }
    if (std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) { return is_list_type(in.type); }))
        return;
    static constexpr std::string_view kCounts[] = {"two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
    for (std::size_t i = 1; i < tok_.size(); ++i) {
        // "two antennas face each other": one another, no value for each.
        if (tok_[i].lower != "each" || (i + 1 < tok_.size() && tok_[i + 1].lower == "other"))
            continue;
        // "two towers 12 km apart, each 40 m tall": a value of each thing that no input took describes
        // the things, not an input.
        std::size_t each_value = i + 1;
        while (each_value < tok_.size() && each_value < i + 4 && tok_[each_value].kind == TokenKind::Word &&
               is_stop_word(tok_[each_value].lower))
            ++each_value;
        if (each_value < tok_.size() && tok_[each_value].kind == TokenKind::Number && !used_[each_value] &&
            std::find(values_placed_.begin(), values_placed_.end(), each_value) == values_placed_.end())
            continue;
        for (std::size_t back = i; back > 0 && i - back < 10; --back)
            if (std::find(std::begin(kCounts), std::end(kCounts), tok_[back - 1].lower) != std::end(kCounts)) {
                doubt(fmt::format("'{} ... each' gives several values, which this capability does not take", tok_[back - 1].text));
                return;
            }
    }
    // "Three carriers ...: 10 dBm, 13 dBm and 7 dBm": a count of the values listed after it, where this
    // reading left some of them unread.
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || (k > 0 && tok_[k - 1].text == ","))
            continue;
        std::vector<std::size_t> run = number_run(k);
        if (run.size() < 2 || std::all_of(run.begin(), run.end(), [&](std::size_t j) { return used_[j] != 0; }))
            continue;
        for (std::size_t c = 0; c + 1 < k; ++c) {
            auto at = std::find(std::begin(kCounts), std::end(kCounts), tok_[c].lower);
            if (at == std::end(kCounts) || used_[c] || tok_[c + 1].kind != TokenKind::Word ||
                static_cast<std::size_t>(at - std::begin(kCounts)) + 2 != run.size())
                continue;
            doubt(fmt::format("'{}' counts the values listed, which this capability does not take", tok_[c].text));
            return;
        }
        // "Combined power of 20 dBm, 20 dBm and 17 dBm", "the sum of ...", "... added together": the values
        // listed are joined, which a reading that leaves some of them unread does not do.
        static constexpr std::string_view kJoining[] = {"combined", "combine", "total", "sum", "summed",
                                                        "aggregate", "together", "add", "adding", "added"};
        for (std::size_t c = 0; c < tok_.size(); ++c)
            if (tok_[c].kind == TokenKind::Word &&
                std::find(std::begin(kJoining), std::end(kJoining), tok_[c].lower) != std::end(kJoining)) {
                doubt(fmt::format("'{}' joins the values listed, which this capability does not take", tok_[c].text));
                return;
            }
        k = run.back();
    }
}

// "x = 1, 0, -1, 0 repeated four times (16 samples)": a list said to repeat a counted number of times is the
// list written out that many times, when one list was placed; a length said in brackets after it is that list's.
void Reader::repeated_list_counts() {
    static constexpr std::string_view kTimes[] = {"twice", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
    for (std::size_t e = 1; e + 1 < tok_.size(); ++e) {
        if ((tok_[e].lower != "repeated" && tok_[e].lower != "repeating") || used_[e] ||
            !(tok_[e - 1].kind == TokenKind::Number || tok_[e - 1].kind == TokenKind::List || tok_[e - 1].text == "]"))
            continue;
        std::size_t times = 0, said = 2;
        const QuestionToken &c = tok_[e + 1];
        if (auto w = std::find(std::begin(kTimes), std::end(kTimes), c.lower); w != std::end(kTimes))
            times = w == std::begin(kTimes) ? 2 : static_cast<std::size_t>(w - std::begin(kTimes)) + 1;
        else if (c.kind == TokenKind::Number && c.value >= 2.0 && c.value <= 64.0 && c.value == std::floor(c.value))
            times = static_cast<std::size_t>(c.value);
        if (times == 0)
            return;
        if (c.lower != "twice") {
            if (e + 2 >= tok_.size() || tok_[e + 2].lower != "times")
                return;
            said = 3;
        }
        InputValue *one = nullptr;
        for (auto &[symbol, value] : placed_)
            if (value.is_json() && value.json().is_array() && !value.json().as_array().empty()) {
                if (one)
                    return;
                one = &value;
            }
        if (!one)
            return;
        Json::Array once = one->json().as_array(), tiled;
        for (std::size_t t = 0; t < times; ++t)
            tiled.insert(tiled.end(), once.begin(), once.end());
        for (std::size_t u = e; u < e + said; ++u)
            used_[u] = 1;
        std::size_t b = e + said;
        if (b + 3 < tok_.size() && tok_[b].text == "(" && tok_[b + 1].kind == TokenKind::Number &&
            tok_[b + 1].value == static_cast<double>(tiled.size()) && normalize_word(tok_[b + 2].lower) == "sample" && tok_[b + 3].text == ")")
            for (std::size_t u = b; u <= b + 3; ++u)
                used_[u] = 1;
        *one = InputValue::from_json(Json::array(std::move(tiled)));
        return;
    }
}

void Reader::repeated_lists(std::vector<std::pair<std::size_t, Json>> &values) {
    static constexpr std::string_view kCounts[] = {"two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
    for (std::size_t i = 1; i < tok_.size(); ++i) {
        if (tok_[i].lower != "each")
            continue;
        std::size_t j = i - 1;
        if (tok_[j].kind == TokenKind::Word && j > 0)
            --j;
        // "four carriers, each at 13 dBm": the value after "each", with its unit.
        std::size_t end = i; // the tokens from j up to here belong to the value
        if (tok_[j].kind != TokenKind::Number) {
            std::size_t k = i + 1;
            if (k < tok_.size() && (tok_[k].lower == "at" || tok_[k].lower == "of" || tok_[k].lower == "is"))
                ++k;
            // "each putting out 40 dBm", "each delivering 2 W": a verb of giving out between.
            else if (k + 1 < tok_.size() && tok_[k].kind == TokenKind::Word &&
                     (tok_[k].lower.ends_with("ing") || tok_[k].lower.ends_with("s")) && tok_[k].lower != "is")
                k += tok_[k + 1].lower == "out" && k + 2 < tok_.size() ? 2 : 1;
            if (k >= tok_.size() || tok_[k].kind != TokenKind::Number)
                continue;
            j = k;
            std::optional<UnitReading> unit = read_unit_after(tok_, k);
            end = k + 1 + (unit ? unit->count : 0);
            used_[i] = 1;
        }
        if (tok_[j].kind != TokenKind::Number || used_[j])
            continue;
        // "3 stages of 10 dB each": a level in decibels is a list only of levels in decibels, and a value in a
        // unit is no filter's coefficient.
        bool decibels = j + 1 < tok_.size() && tok_[j + 1].lower.starts_with("db");
        std::optional<UnitReading> unit = read_unit_after(tok_, j);
        if (std::none_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                std::string m = unicode::lower(in.meaning);
                return is_list_type(in.type) && (decibels ? m.find(" db") != std::string::npos
                                                          : !(unit && !unit->prefix_only) || m.find("coefficient") == std::string::npos);
            }))
            continue;
        for (std::size_t back = std::min(i, j); back > 0 && std::min(i, j) - back < 8; --back) {
            const QuestionToken &t = tok_[back - 1];
            std::size_t count = 0;
            auto word = std::find(std::begin(kCounts), std::end(kCounts), t.lower);
            if (word != std::end(kCounts))
                count = static_cast<std::size_t>(word - std::begin(kCounts)) + 2;
            // "4 PAs, each ...": a small whole number right before a plural noun counts them.
            if (t.kind == TokenKind::Number && back < tok_.size() && tok_[back].kind == TokenKind::Word &&
                tok_[back].lower.size() > 2 && tok_[back].lower.ends_with("s") && !read_unit_after(tok_, back - 1) &&
                t.value >= 2.0 && t.value <= 16.0 && t.value == std::floor(t.value) && t.text.find('.') == std::string::npos)
                count = static_cast<std::size_t>(t.value), used_[back - 1] = 1;
            if (count == 0)
                continue;
            Json::Array items(count, Json::number(tok_[j].value * run_scale(j)));
            used_[j] = 1;
            for (std::size_t u = j + 1; u < end; ++u)
                used_[u] = 1;
            values.emplace_back(j, Json::array(std::move(items)));
            break;
        }
    }
}

// "NF 2 dB and 15 dB gain, then NF 6 dB and 20 dB gain": numbers each labelled by a word of one list
// input, gathered in order into that input's list. "stage 2:" numbers a stage, no value; "G" labels a gain.
// For stages' noise figures and gains, "2 dB of cable loss" is a passive stage whose gain is -2 dB and
// whose noise figure is 2 dB; then every stage must be one noise figure and one gain written together.
bool Reader::labelled_lists(const std::vector<const InputSpec *> &open) {
    std::vector<WordSet> words;
    for (const InputSpec *in : open)
        words.push_back(input_words(*in));
    std::optional<std::size_t> nf_list, gain_list;
    for (std::size_t c = 0; c < open.size(); ++c) {
        std::string m = unicode::lower(open[c]->meaning);
        if (m.find("noise figure") != std::string::npos && m.find("each stage") != std::string::npos)
            nf_list = c;
        else if (m.find("gain") != std::string::npos && m.find("each stage") != std::string::npos)
            gain_list = c;
    }
    bool stages = nf_list && gain_list && open.size() == 2;
    constexpr std::size_t kLoss = SIZE_MAX;
    auto label_of = [&](std::size_t i) -> std::optional<std::size_t> {
        if (i >= tok_.size() || tok_[i].kind != TokenKind::Word)
            return std::nullopt;
        std::string w = normalize_word(without_apostrophes(tok_[i].lower));
        if (w.starts_with("db-")) // "2 dB-loss"
            w = normalize_word(w.substr(3));
        if (stages && (w == "loss" || w == "attenuation"))
            return kLoss;
        // "G 18"; a lower-case "g" only as a label right before its number ("nf 1.2 g 18").
        if (stages && (tok_[i].text == "G" ||
                       (tok_[i].text == "g" && i + 1 < tok_.size() &&
                        (tok_[i + 1].kind == TokenKind::Number || tok_[i + 1].text == "="))))
            return gain_list;
        if (w == "db" || is_stop_word(w))
            return std::nullopt;
        std::optional<std::size_t> found;
        for (std::size_t c = 0; c < open.size(); ++c) {
            if (!words[c].contains(w))
                continue;
            if (found)
                return std::nullopt;
            found = c;
        }
        return found;
    };
    auto link = [&](std::size_t i) {
        return i < tok_.size() && (tok_[i].lower == "of" || tok_[i].lower == "is" || tok_[i].text == "=");
    };
    struct Labelled {
        std::size_t k;
        std::size_t c;
    };
    // The word that says a value is a loss, read by making the value a passive stage.
    auto loss_word = [&](std::size_t k) -> std::optional<std::size_t> {
        for (std::size_t i = k >= 2 ? k - 2 : 0; i < tok_.size() && i <= k + 5; ++i)
            if (i != k && label_of(i) == kLoss)
                return i;
        return std::nullopt;
    };
    // "nf 1.2 g 18": the "g" labels the next number; it is no unit of this one.
    auto g_label = [&](std::size_t k) { return stages && k + 1 < tok_.size() && tok_[k + 1].text == "g" && label_of(k + 1) == gain_list; };
    auto value = [&](std::size_t k) { return g_label(k) ? tok_[k].value : tok_[k].value * run_scale(k); };
    std::vector<Labelled> order;
    // "LNA 1.5/20, mixer 7/8 (NF dB / gain dB)": the two labels a legend pairs by a slash, which label the two
    // values of each slashed pair.
    std::optional<std::pair<std::size_t, std::size_t>> legend;
    std::vector<std::size_t> slashes; // read with the pairs
    for (std::size_t i = 0; stages && i + 2 < tok_.size() && !legend; ++i) {
        std::optional<std::size_t> first = label_of(i);
        if (!first || *first == kLoss)
            continue;
        std::size_t j = i + 1 + (tok_[i + 1].lower == "db");
        if (!text_is(j, "/"))
            continue;
        if (std::optional<std::size_t> second = label_of(j + 1); second && *second != kLoss && *second != *first) {
            legend.emplace(*first, *second);
            slashes.push_back(j);
        }
    }
    // The first value of a slashed pair at k ("7/8", "8dB/-6dB") ends at `after`; the second follows a slash.
    auto slashed_first = [&](std::size_t after) {
        return stages && text_is(after, "/") && after + 1 < tok_.size() && tok_[after + 1].kind == TokenKind::Number;
    };
    auto slashed_second = [&](std::size_t k) {
        if (!stages || k < 2 || !text_is(k - 1, "/"))
            return false;
        std::size_t j = k - 2 - (tok_[k - 2].lower == "db" && k >= 3);
        return tok_[j].kind == TokenKind::Number;
    };
    std::vector<std::size_t> stage_numbers, set_against;
    std::optional<std::size_t> stage_count;
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || (k > 0 && tok_[k - 1].text == "^") ||
            (k > 1 && tok_[k - 1].text == "-" && tok_[k - 2].text == "^")) // "z^-2"
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        // "stage 1 NF 2 dB": a label read as a unit ("nF") is the next value's label.
        if (g_label(k) || (stages && unit && unit->count == 1 && label_of(k + 1)))
            unit.reset();
        // "the 1.5 GHz feed": a value of a physical kind is no noise figure or gain; it is left to be set
        // aside by its own words, or counted unplaced.
        if (stages && unit && !unit->prefix_only && !is_dimensionless(unit->parsed.dim))
            continue;
        // "stage 2 NF 6 dB" numbers a stage; "second stage 10 dB noise figure" gives it a value.
        if (stages && k > 0 && !unit && is_whole(tok_[k].value) && normalize_word(tok_[k - 1].lower) == "stage" &&
            !(k + 1 < tok_.size() && tok_[k + 1].lower.starts_with("db"))) {
            stage_numbers.push_back(k);
            continue;
        }
        // "a 2 stage chain", "a 2-stage chain": the count of stages, checked against the stages read.
        std::size_t noun = k + 1 < tok_.size() && tok_[k + 1].text == "-" && !tok_[k + 1].spaced ? k + 2 : k + 1;
        if (stages && !unit && is_whole(tok_[k].value) && noun < tok_.size() &&
            normalize_word(tok_[noun].lower) == "stage") {
            if (stage_count)
                return false;
            stage_count = k;
            continue;
        }
        std::size_t after = k + 1 + (unit ? unit->count : 0);
        if (after < tok_.size() && tok_[after].kind == TokenKind::Word && !unit && tok_[after].lower == "db")
            ++after; // "2 dB gain"
        std::optional<std::size_t> before = k > 0 ? label_of(k - 1) : std::nullopt;
        // "a noise figure of 3 dB", "12 dB of gain": a label over "of".
        if (stages && !before && k > 1 && link(k - 1))
            before = label_of(k - 2);
        std::optional<std::size_t> next = label_of(after);
        if (stages && !next && link(after))
            next = label_of(after + 1);
        // "2 dB of cable loss": the loss a word further on.
        if (stages && !next && link(after) && label_of(after + 2) == kLoss)
            next = kLoss;
        // "6 dB conversion loss", "2 dB cable loss": one word naming the loss between.
        if (stages && !next && after < tok_.size() && tok_[after].kind == TokenKind::Word &&
            !is_stop_word(tok_[after].lower) && label_of(after + 1) == kLoss)
            next = kLoss;
        // "NF 0.8 dB gain 18 dB": a label right before the next number is that number's.
        if (before && next && *before != *next && after + 1 < tok_.size() &&
            tok_[after + 1].kind == TokenKind::Number)
            next.reset();
        if (before && next && *before != *next)
            return false;
        std::optional<std::size_t> c = before ? before : next;
        // "NF 1.5 dB max but measured 1.1 dB", "NF 1.0 dB typical, 1.6 dB max - use the max": a second value
        // of the figure just read, said against it; the one the words pick stands for it, the other is read.
        if (!c && stages && !order.empty() && order.back().c != kLoss && !unit &&
            read_unit_after(tok_, order.back().k).has_value() == unit.has_value() &&
            after > k + 1 && tok_[after - 1].lower == "db" && order.back().k + 1 < tok_.size() &&
            tok_[order.back().k + 1].lower == "db")
            if (std::optional<std::size_t> picked = picked_of_two(order.back().k, k, true)) {
                set_against.push_back(*picked == k ? order.back().k : k);
                order.back().k = *picked;
                continue;
            }
        // "LNA NF 1dB G 20dB, mixer 8dB/-6dB": with no legend, a slashed pair is read in the order the first
        // stage's two labelled values were written.
        if (!c && !unit && !legend && slashed_first(after) && order.size() >= 2 && order[0].c != order[1].c &&
            order[0].c != kLoss && order[1].c != kLoss)
            legend.emplace(order[0].c, order[1].c);
        // A slashed pair without labels of its own, as the legend pairs them.
        if (!c && !unit && legend && (slashed_first(after) || slashed_second(k))) {
            c = slashed_first(after) ? legend->first : legend->second;
            if (slashed_first(after))
                slashes.push_back(after);
        }
        if (!c)
            return false;
        order.push_back({k, *c});
    }
    // "The second stage has 12 dB of gain and a 7 dB NF; the first stage has ...": stages each named by their
    // number, with no word placing one after another, are put in the order of their numbers.
    auto in_stage_order = [&]() {
        static constexpr std::string_view kOrdinalWords[] = {"first", "second", "third", "fourth", "fifth", "sixth"};
        static constexpr std::string_view kPlacing[] = {"after", "behind", "follows", "follow", "following", "preceded",
                                                        "fed", "driven", "last", "final", "previous", "before",
                                                        "ahead", "precedes", "preceding"};
        std::vector<std::pair<std::size_t, std::size_t>> named; // token, stage number
        for (std::size_t i = 0; i + 1 < tok_.size(); ++i) {
            if (std::find(std::begin(kPlacing), std::end(kPlacing), tok_[i].lower) != std::end(kPlacing))
                return false;
            auto o = std::find(std::begin(kOrdinalWords), std::end(kOrdinalWords), tok_[i].lower);
            if (o != std::end(kOrdinalWords) && normalize_word(tok_[i + 1].lower) == "stage")
                named.emplace_back(i, static_cast<std::size_t>(o - std::begin(kOrdinalWords)) + 1);
            else if (tok_[i].kind == TokenKind::Number && i > 0 && normalize_word(tok_[i - 1].lower) == "stage" &&
                     is_whole(tok_[i].value) && !(i + 1 < tok_.size() && tok_[i + 1].lower.starts_with("db"))) // "stage 10 dB": a value
                named.emplace_back(i, static_cast<std::size_t>(saturating_u64(tok_[i].value)));
        }
        std::vector<std::size_t> stage_of(order.size(), 0), nf(named.size() + 1, 0), gain(named.size() + 1, 0);
        for (std::size_t v = 0; v < order.size(); ++v) {
            for (const auto &[i, n] : named)
                if (i < order[v].k)
                    stage_of[v] = n;
            if (stage_of[v] == 0 || stage_of[v] > named.size() || order[v].c == kLoss)
                return false;
            ++(order[v].c == *nf_list ? nf : gain)[stage_of[v]];
        }
        for (std::size_t n = 1; n <= named.size(); ++n)
            if (nf[n] != 1 || gain[n] != 1)
                return false;
        std::vector<std::size_t> index(order.size());
        for (std::size_t v = 0; v < order.size(); ++v)
            index[v] = v;
        std::stable_sort(index.begin(), index.end(), [&](std::size_t x, std::size_t y) { return stage_of[x] < stage_of[y]; });
        std::vector<Labelled> sorted;
        for (std::size_t v : index)
            sorted.push_back(order[v]);
        order = std::move(sorted);
        return true;
    };
    // "The mixer has NF 7 dB and 10 dB gain; it is preceded by an LNA with NF 1.5 dB and 20 dB gain": two
    // stages, the second written placed before the first by one word between them, are read swapped.
    auto swapped_by_word = [&]() {
        if (order.size() != 4 || order[0].c == order[1].c || order[2].c == order[3].c ||
            std::any_of(order.begin(), order.end(), [&](const Labelled &l) { return l.c == kLoss; }))
            return false;
        static constexpr std::string_view kBack[] = {"preceded", "follows", "after", "behind", "fed", "driven"};
        static constexpr std::string_view kOther[] = {"then", "followed", "following", "last", "final", "previous",
                                                      "before", "ahead", "precedes", "preceding", "feeds", "drives",
                                                      "into", "first", "next"};
        std::optional<std::size_t> back;
        for (std::size_t i = 0; i < tok_.size(); ++i) {
            const std::string &w = tok_[i].lower;
            if (std::find(std::begin(kOther), std::end(kOther), w) != std::end(kOther))
                return false;
            if (std::find(std::begin(kBack), std::end(kBack), w) == std::end(kBack))
                continue;
            if (back)
                return false;
            back = i;
        }
        if (!back || *back < order[1].k || *back > order[2].k || *back + 1 >= tok_.size())
            return false;
        const std::string &w = tok_[*back].lower, &n = tok_[*back + 1].lower;
        bool by = w == "preceded" || w == "fed" || w == "driven";
        if ((by && n != "by") || n == "it" || n == "that" || n == "this" || n == "them" || n == "which")
            return false;
        // A stage named by its number must be named for the place it is read in.
        static constexpr std::string_view kOrdinalWords[] = {"first", "second"};
        for (std::size_t i = 0; i + 1 < tok_.size(); ++i) {
            auto o = std::find(std::begin(kOrdinalWords), std::end(kOrdinalWords), tok_[i].lower);
            bool named = o != std::end(kOrdinalWords) && normalize_word(tok_[i + 1].lower) == "stage";
            if (!named && normalize_word(tok_[i].lower) == "stage" && tok_[i + 1].kind == TokenKind::Number &&
                !(i + 2 < tok_.size() && tok_[i + 2].lower.starts_with("db")))
                return false;
            if (named && (o - std::begin(kOrdinalWords) == 1) != (i < *back))
                return false;
        }
        order = {order[2], order[3], order[0], order[1]};
        return true;
    };
    // "The IF amp (NF 10 dB, G 30 dB) follows the mixer (NF 7 dB, G 8 dB), which follows the LNA (...)": each
    // stage written before the one it comes after, one word between every two, the chain read back to front.
    auto reversed_by_words = [&]() {
        if (order.size() < 6 || order.size() % 2 != 0)
            return false;
        for (std::size_t v = 0; v < order.size(); v += 2)
            if (order[v].c == kLoss || order[v + 1].c == kLoss || order[v].c == order[v + 1].c)
                return false;
        static constexpr std::string_view kBack[] = {"preceded", "follows", "after", "behind", "fed", "driven"};
        static constexpr std::string_view kOther[] = {"then", "followed", "following", "last", "final", "previous",
                                                      "before", "ahead", "precedes", "preceding", "feeds", "drives",
                                                      "into", "first", "next", "second", "stage"};
        std::size_t gaps = 0;
        for (std::size_t i = 0; i < tok_.size(); ++i) {
            const std::string &w = tok_[i].lower;
            if (std::find(std::begin(kOther), std::end(kOther), normalize_word(w)) != std::end(kOther))
                return false;
            if (std::find(std::begin(kBack), std::end(kBack), w) == std::end(kBack))
                continue;
            const std::string &next = i + 1 < tok_.size() ? tok_[i + 1].lower : std::string();
            bool by = w == "preceded" || w == "fed" || w == "driven";
            if ((by && next != "by") || next == "it" || next == "that" || next == "this" || next == "them")
                return false;
            // One word in each gap between two stages, and none elsewhere.
            std::size_t gap = 0;
            for (std::size_t v = 1; v + 1 < order.size(); v += 2)
                if (order[v].k < i && i < order[v + 1].k)
                    gap = v;
            if (gap == 0 || gaps != (gap - 1) / 2)
                return false;
            ++gaps;
        }
        if (gaps != order.size() / 2 - 1)
            return false;
        std::vector<Labelled> reversed;
        for (std::size_t v = order.size(); v >= 2; v -= 2)
            reversed.insert(reversed.end(), {order[v - 2], order[v - 1]});
        order = std::move(reversed);
        return true;
    };
    if (stages && !stages_in_written_order() && !in_stage_order() && !swapped_by_word() && !reversed_by_words())
        return false;
    std::vector<std::vector<std::pair<std::size_t, double>>> gathered(open.size());
    bool losses = std::any_of(order.begin(), order.end(), [&](const Labelled &l) { return l.c == kLoss; });
    auto one_clause = [&](std::size_t a, std::size_t b) {
        for (std::size_t i = a + 1; i < b; ++i) {
            const std::string &w = tok_[i].lower;
            if (w == ";" || w == "." || w == "then" || w == "followed" || w == "into" || w == "feeds" ||
                w == "feeding" || w == "next" || w == "after" || w == "before")
                return false;
        }
        return true;
    };
    std::vector<std::size_t> merged; // a passive stage's noise figure, the same as its loss
    if (!losses) {
        for (const Labelled &l : order)
            gathered[l.c].emplace_back(l.k, value(l.k));
    } else {
        // Stage by stage: a loss alone, a loss with a noise figure equal to it, or a noise figure and a gain.
        for (std::size_t i = 0; i < order.size();) {
            const Labelled &l = order[i];
            double x = value(l.k);
            if (l.c == kLoss) {
                if (x < 0.0)
                    return false;
                gathered[*nf_list].emplace_back(l.k, x);
                gathered[*gain_list].emplace_back(l.k, -x);
                if (std::optional<std::size_t> w = loss_word(l.k))
                    out_.qualifiers_read.push_back(*w);
                ++i;
                // "filter loss 2 dB (NF 2 dB, gain -2 dB)": the passive stage's own figures said again in
                // its clause are that stage, not another one.
                std::size_t again = i;
                bool nf_again = false, gain_again = false;
                while (again < order.size() && again < i + 2 && one_clause(l.k, order[again].k)) {
                    double y = value(order[again].k);
                    if (order[again].c == *nf_list && !nf_again && y == x)
                        nf_again = true;
                    else if (order[again].c == *gain_list && !gain_again && y == -x)
                        gain_again = true;
                    else
                        break;
                    ++again;
                }
                if (gain_again) {
                    for (std::size_t j = i; j < again; ++j)
                        merged.push_back(order[j].k);
                    i = again;
                    continue;
                }
                if (i < order.size() && order[i].c == *nf_list &&
                    (i + 1 == order.size() || order[i + 1].c != *gain_list)) {
                    if (value(order[i].k) != x)
                        return false; // the passive stage's own noise figure, said otherwise
                    merged.push_back(order[i].k);
                    ++i;
                }
                continue;
            }
            // "a mixer with 7 dB NF and 6 dB conversion loss": a noise figure and the loss of its own stage,
            // said in one clause.
            if (l.c == *nf_list && i + 1 < order.size() && order[i + 1].c == kLoss &&
                one_clause(l.k, order[i + 1].k) && value(order[i + 1].k) >= 0.0) {
                gathered[l.c].emplace_back(l.k, x);
                gathered[*gain_list].emplace_back(order[i + 1].k, -value(order[i + 1].k));
                if (std::optional<std::size_t> w = loss_word(order[i + 1].k))
                    out_.qualifiers_read.push_back(*w);
                i += 2;
                continue;
            }
            if (i + 1 >= order.size() || order[i + 1].c == kLoss || order[i + 1].c == l.c)
                return false;
            gathered[l.c].emplace_back(l.k, x);
            gathered[order[i + 1].c].emplace_back(order[i + 1].k, value(order[i + 1].k));
            i += 2;
        }
    }
    // "two identical stages, each NF 3 dB and gain 10 dB": one stage's figures said of a counted run of
    // alike stages are every stage's.
    if (stages && !losses && gathered[*nf_list].size() == 1 && gathered[*gain_list].size() == 1) {
        static constexpr std::string_view kCounts[] = {"two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
        static constexpr std::string_view kStages[] = {"stage", "amplifier", "amp", "lna", "block", "module", "unit"};
        bool alike = std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
            return t.lower == "identical" || t.lower == "each" || t.lower == "same";
        });
        std::optional<std::size_t> count;
        bool several = false;
        for (std::size_t c = 0; c + 1 < tok_.size(); ++c) {
            auto word = std::find(std::begin(kCounts), std::end(kCounts), tok_[c].lower);
            if (word == std::end(kCounts))
                continue;
            for (std::size_t d = 1; d <= 2 && c + d < tok_.size(); ++d) {
                const std::string &noun = tok_[c + d].lower;
                if (noun.size() > 1 && noun.ends_with("s") &&
                    std::find(std::begin(kStages), std::end(kStages), normalize_word(noun)) != std::end(kStages)) {
                    several = several || count.has_value();
                    count = static_cast<std::size_t>(word - std::begin(kCounts)) + 2;
                    break;
                }
            }
        }
        if (!count && stage_count && is_whole(tok_[*stage_count].value) && tok_[*stage_count].value >= 2.0 &&
            tok_[*stage_count].value <= 10.0)
            count = static_cast<std::size_t>(tok_[*stage_count].value);
        if (alike && count && !several)
            for (auto &g : gathered)
                g.assign(*count, g.front());
    }
    for (const auto &g : gathered) {
        if (g.size() < 2 || g.size() != gathered.front().size())
            return false;
    }
    if (stage_count && tok_[*stage_count].value != static_cast<double>(gathered.front().size()))
        return false;
    for (std::size_t c = 0; c < open.size(); ++c) {
        Json::Array items;
        for (const auto &[k, x] : gathered[c]) {
            items.push_back(Json::number(x));
            used_[k] = 1;
        }
        placed_.insert_or_assign(open[c]->symbol, InputValue::from_json(Json::array(std::move(items))));
    }
    for (std::size_t k : stage_numbers)
        used_[k] = 1;
    if (stage_count)
        used_[*stage_count] = 1;
    for (std::size_t k : merged)
        used_[k] = 1;
    for (std::size_t k : set_against)
        used_[k] = 1;
    for (std::size_t k : slashes)
        used_[k] = 1;
    return true;
}

// Stages gathered in the order they are written are in signal order only when no word says otherwise:
// stages numbered out of order ("the second stage ..., the first stage ..."), or one placed by a word
// that looks back ("after the LNA", "preceded by", "a cable ahead of it").
bool Reader::stages_in_written_order() const {
    static constexpr std::string_view kOrdinalWords[] = {"first", "second", "third", "fourth", "fifth", "sixth"};
    static constexpr std::string_view kBackward[] = {"after", "behind", "follows", "follow", "following", "preceded",
                                                     "fed", "driven", "last", "final", "previous"};
    static constexpr std::string_view kForward[] = {"before", "ahead", "precedes", "preceding"};
    std::size_t last = 0;
    for (std::size_t i = 0; i < tok_.size(); ++i) {
        const std::string &w = tok_[i].lower;
        std::size_t at = 0;
        // "the second stage", "the 2nd stage", "stage 2"; not "input first".
        auto stage_at = [&](std::size_t j) { return j < tok_.size() && normalize_word(tok_[j].lower) == "stage"; };
        if (auto o = std::find(std::begin(kOrdinalWords), std::end(kOrdinalWords), w);
            o != std::end(kOrdinalWords) && stage_at(i + 1))
            at = static_cast<std::size_t>(o - std::begin(kOrdinalWords)) + 1;
        else if (tok_[i].kind == TokenKind::Number && is_whole(tok_[i].value) && i + 1 < tok_.size() &&
                 !tok_[i + 1].spaced && is_ordinal_suffix(tok_[i + 1].lower) && stage_at(i + 2))
            at = static_cast<std::size_t>(saturating_u64(tok_[i].value));
        else if (tok_[i].kind == TokenKind::Number && is_whole(tok_[i].value) && i > 0 &&
                 normalize_word(tok_[i - 1].lower) == "stage")
            at = static_cast<std::size_t>(tok_[i].value);
        if (at != 0) {
            if (at <= last)
                return false;
            last = at;
        }
        if (std::find(std::begin(kBackward), std::end(kBackward), w) != std::end(kBackward)) {
            // "... 10 dB gain. Last an IF amp": a sentence opening with "Last" after stages written with their
            // values puts the one it names last, where it is written.
            bool stated_before = std::any_of(tok_.begin(), tok_.begin() + static_cast<std::ptrdiff_t>(i),
                                             [](const QuestionToken &t) { return t.kind == TokenKind::Number; });
            bool opens = i > 0 && tok_[i - 1].text == ".";
            bool closing = (w == "last" || w == "final") && opens && i + 1 < tok_.size() && normalize_word(tok_[i + 1].lower) != "stage";
            if (!stated_before || !closing)
                return false;
        }
        if (std::find(std::begin(kForward), std::end(kForward), w) != std::end(kForward)) {
            std::size_t j = i + 1 + (i + 1 < tok_.size() && tok_[i + 1].lower == "of");
            if (j >= tok_.size() || tok_[j].lower == "it" || tok_[j].lower == "them")
                return false;
        }
    }
    return true;
}

// "numerator coefficient 0.2", "a numerator of 0.5": one number that a filter's coefficient list is named by
// is that list, of one coefficient.
void Reader::lone_coefficients() {
    auto joined = [&](std::size_t i) { return i < tok_.size() && (tok_[i].text == "," || tok_[i].lower == "and"); };
    for (std::size_t k = 1; k < tok_.size(); ++k) {
        // "numerator 1 3 3 1" is no list the reader reads, and no one coefficient either.
        if (tok_[k].kind != TokenKind::Number || used_[k] || read_unit_after(tok_, k) || counts_parts(k) ||
            (k + 1 < tok_.size() && tok_[k + 1].kind == TokenKind::Number) || tok_[k - 1].kind == TokenKind::Number ||
            (joined(k + 1) && k + 2 < tok_.size() && tok_[k + 2].kind == TokenKind::Number) ||
            (k >= 2 && joined(k - 1) && tok_[k - 2].kind == TokenKind::Number))
            continue;
        std::string w;
        for (std::size_t j = k, words = 0; j > 0 && words < 4; --j) {
            const QuestionToken &t = tok_[j - 1];
            std::string n = t.kind == TokenKind::Word ? normalize_word(t.lower) : t.text;
            if (n == "=" || n == "is" || n == "of" || n == "coefficient" || n == "a" || n == "the" || n == "just" ||
                n == "only" || n == "single") {
                words += t.kind == TokenKind::Word;
                continue;
            }
            if (t.kind == TokenKind::Word)
                w = n;
            break;
        }
        if (w.empty())
            continue;
        const InputSpec *named = nullptr;
        std::size_t found = 0;
        for (const InputSpec &in : proc_.inputs)
            if (in.type == "vector" && !placed_.contains(in.symbol) &&
                unicode::lower(in.meaning).find("coefficient") != std::string::npos && list_words(in).contains(w))
                named = &in, ++found;
        if (found != 1)
            continue;
        placed_.insert_or_assign(named->symbol, InputValue::from_json(Json::array({Json::number(tok_[k].value)})));
        used_[k] = 1;
    }
}

// "real parts all zero", "four taps all 0.25", "eight samples all equal to 1": a list said as one value
// repeated. Its length comes from a count said with it, or from the other list where the capability
// takes lists of one length; with neither, or where the two disagree, it stays open.
void Reader::uniform_lists() {
    static constexpr std::string_view kCounts[] = {"two", "three", "four", "five", "six", "seven", "eight",
                                                   "nine", "ten", "eleven", "twelve", "sixteen"};
    auto count_at = [&](std::size_t c) -> std::size_t {
        const QuestionToken &t = tok_[c];
        if (t.kind == TokenKind::Word) {
            auto at = std::find(std::begin(kCounts), std::end(kCounts), t.lower);
            if (at == std::end(kCounts))
                return 0;
            std::size_t i = static_cast<std::size_t>(at - std::begin(kCounts));
            return i + 2 == 13 ? 16 : i + 2;
        }
        if (t.kind == TokenKind::Number && !used_[c] && t.value >= 1.0 && t.value <= 64.0 && is_whole(t.value) &&
            t.text.find('.') == std::string::npos && !read_unit_after(tok_, c))
            return static_cast<std::size_t>(t.value);
        return 0;
    };
    bool equal_lengths = std::any_of(proc_.assumptions.begin(), proc_.assumptions.end(), [](const std::string &a) {
        std::string l = unicode::lower(a);
        return l.find("same length") != std::string::npos || l.find("equal length") != std::string::npos;
    });
    const std::size_t n = tok_.size();
    for (std::size_t i = 1; i + 1 < n; ++i) {
        if (tok_[i].lower != "all" || used_[i])
            continue;
        // The value: "all 0.25", "all equal to 1", "all = 0", "all zero", "all zeros".
        std::size_t v = i + 1;
        if (v + 1 < n && (tok_[v].lower == "equal" || tok_[v].lower == "equals" || tok_[v].lower == "set"))
            v += (tok_[v + 1].lower == "to") ? 2 : 1;
        else if (tok_[v].text == "=")
            ++v;
        if (v >= n)
            continue;
        double value = 0.0;
        if (tok_[v].kind == TokenKind::Number) {
            if (used_[v] || read_unit_after(tok_, v))
                continue;
            value = tok_[v].value;
        } else if (tok_[v].lower == "zero" || tok_[v].lower == "zeros" || tok_[v].lower == "zeroes") {
            value = 0.0;
        } else {
            continue;
        }
        // "all 0.5, 0.25": more numbers after it make it no one value.
        if (v + 1 < n && (tok_[v + 1].kind == TokenKind::Number || tok_[v + 1].kind == TokenKind::List ||
                          ((tok_[v + 1].text == "," || tok_[v + 1].lower == "and") && v + 2 < n &&
                           tok_[v + 2].kind == TokenKind::Number && !count_at(v + 2))))
            continue;
        // The words naming the list, right before "all"; a count among them is its length.
        std::vector<std::size_t> words;
        std::size_t count = 0, count_token = n;
        bool negated = false;
        for (std::size_t j = i; j > 0 && i - j < 5; --j) {
            const QuestionToken &t = tok_[j - 1];
            if (t.kind == TokenKind::List || (t.kind == TokenKind::Number && !count_at(j - 1)) || t.text == "." ||
                t.text == ";")
                break;
            if (t.lower == "not" || t.lower == "nearly" || t.lower == "almost" || t.lower == "but")
                negated = true;
            if (std::size_t c = count_at(j - 1); c && count == 0 && j < i) {
                count = c, count_token = j - 1;
                break;
            }
            if (t.kind == TokenKind::Word)
                words.push_back(j - 1);
        }
        if (negated || words.empty())
            continue;
        // "the 3-tap FIR whose coefficients are all 0.25", "a three-tap filter with taps all 1": the count of
        // taps joined to its noun a few words before, where the words name the taps.
        for (std::size_t j = i; count == 0 && j > 0 && i - j < 8; --j) {
            const QuestionToken &t = tok_[j - 1];
            if (t.kind == TokenKind::List || t.text == "." || t.text == ";")
                break;
            std::size_t c = 0;
            if (t.kind == TokenKind::Word && (t.lower == "tap" || t.lower == "taps") && j >= 3 && text_is(j - 2, "-") &&
                !tok_[j - 1].spaced && !tok_[j - 2].spaced)
                c = count_at(j - 3), count_token = j - 3;
            else if (t.kind == TokenKind::Word && (t.lower.ends_with("-tap") || t.lower.ends_with("-taps")))
                if (int k = cardinal_word(t.lower.substr(0, t.lower.find('-'))); k >= 2 && k <= 64)
                    c = static_cast<std::size_t>(k), count_token = n; // the word stays read as a word
            if (c)
                count = c;
            else
                count_token = n;
        }
        // "(4 of them)", ", eight of them": a count after the value.
        for (std::size_t a = v + 1; a + 2 < n && a <= v + 2; ++a)
            if (std::size_t c = count_at(a); c && tok_[a + 1].lower == "of" && tok_[a + 2].lower == "them") {
                if (count && count != c)
                    count = 0, count_token = n;
                else
                    count = c, count_token = a;
                break;
            }
        const InputSpec *best = nullptr;
        std::size_t best_score = 0, rival = 0;
        for (const InputSpec &in : proc_.inputs) {
            if (!is_list_type(in.type) || in.type != "vector" || placed_.contains(in.symbol))
                continue;
            WordSet named = list_words(in);
            std::size_t score = 0;
            for (std::size_t w : words)
                score += named.contains(normalize_word(tok_[w].lower));
            if (score > best_score)
                rival = best_score, best_score = score, best = &in;
            else
                rival = std::max(rival, score);
        }
        if (!best || best_score == 0 || rival == best_score)
            continue;
        std::size_t length = count;
        if (equal_lengths) {
            for (const InputSpec &in : proc_.inputs) {
                auto other = placed_.find(in.symbol);
                if (&in == best || !is_list_type(in.type) || other == placed_.end())
                    continue;
                Json json = input_to_json(other->second);
                if (!json.is_array() || json.as_array().empty())
                    continue;
                std::size_t m = json.as_array().size();
                if (length && length != m) {
                    doubt(fmt::format("'{} all {}' is not as long as {}", tok_[words.front()].text, tok_[v].text, in.symbol));
                    length = 0;
                    used_[i] = used_[v] = 1;
                    break;
                }
                length = m;
            }
        }
        if (length == 0 || length > 4096)
            continue;
        placed_.insert_or_assign(best->symbol,
                                 InputValue::from_json(Json::array(Json::Array(length, Json::number(value)))));
        used_[i] = used_[v] = 1;
        if (count_token < n)
            used_[count_token] = 1;
    }
}

// "I push six samples of 1 into it": a count of samples of one value is that many of it, on the one open
// list of samples.
void Reader::counted_constant_lists() {
    const std::size_t n = tok_.size();
    for (std::size_t c = 0; c + 3 < n; ++c) {
        const QuestionToken &count = tok_[c];
        if (count.kind != TokenKind::Number || used_[c] || !is_whole(count.value) || count.value < 2.0 ||
            count.value > 64.0 || (tok_[c + 1].lower != "samples" && tok_[c + 1].lower != "values") ||
            tok_[c + 2].lower != "of")
            continue;
        std::size_t v = c + 3;
        if (tok_[v].kind != TokenKind::Number || used_[v] || read_unit_after(tok_, v))
            continue;
        // "6 samples of 1, 2, 3": a list follows, no one value.
        if (v + 1 < n && (tok_[v + 1].kind == TokenKind::Number || tok_[v + 1].kind == TokenKind::List ||
                          ((tok_[v + 1].text == "," || tok_[v + 1].lower == "and") && v + 2 < n &&
                           tok_[v + 2].kind == TokenKind::Number)))
            continue;
        const InputSpec *target = nullptr;
        std::size_t found = 0;
        for (const InputSpec &in : proc_.inputs)
            if (in.type == "vector" && !placed_.contains(in.symbol) && list_words(in).contains("sample"))
                target = &in, ++found;
        if (found != 1)
            continue;
        auto length = static_cast<std::size_t>(count.value);
        placed_.insert_or_assign(target->symbol,
                                 InputValue::from_json(Json::array(Json::Array(length, Json::number(tok_[v].value)))));
        used_[c] = used_[v] = 1;
    }
}

// "which denominator coefficients [1, a1, a2]": a list written as a result's meaning writes its items names
// the form of that result, no value.
bool Reader::names_result_form(std::string_view text) const {
    if (text.size() < 3 || !(text.front() == '[' || text.front() == '(') || !(text.back() == ']' || text.back() == ')'))
        return false;
    std::string items = remove_whitespace(text.substr(1, text.size() - 2));
    if (std::none_of(items.begin(), items.end(), [](char c) { return c >= 'a' && c <= 'z'; }) || items.find(',') == std::string::npos)
        return false;
    // the meaning with no space beside a comma, other words kept apart
    auto squeezed = [](std::string_view t) {
        std::string out;
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t[i] == ' ') {
                std::size_t next = t.find_first_not_of(' ', i);
                if ((!out.empty() && out.back() == ',') || (next != std::string_view::npos && t[next] == ','))
                    continue;
            }
            out += t[i];
        }
        return out;
    };
    return std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
        std::string m = squeezed(o.meaning);
        std::size_t at = m.find(items);
        // whole items only: "1,a1,a2" is not found inside "11,a1,a2"
        return at != std::string::npos && (at == 0 || !std::isalnum(static_cast<unsigned char>(m[at - 1]))) &&
               (at + items.size() == m.size() || !std::isalnum(static_cast<unsigned char>(m[at + items.size()])));
    });
}

// "real parts [0, 4, 0, 0] and zero imaginary parts", "the imaginary parts are all zero": a list of
// imaginary parts said to be zero is as many zeros as the real parts placed.
void Reader::zero_imaginary_parts() {
    const InputSpec *imaginary = nullptr, *real = nullptr;
    for (const InputSpec &in : proc_.inputs) {
        std::string m = unicode::lower(in.meaning);
        if (is_list_type(in.type) && m.starts_with("imaginary part"))
            imaginary = &in;
        else if (is_list_type(in.type) && m.starts_with("real part"))
            real = &in;
    }
    if (!imaginary || !real || placed_.contains(imaginary->symbol))
        return;
    auto it = placed_.find(real->symbol);
    if (it == placed_.end() || !it->second.is_json() || !it->second.json().is_array() || it->second.json().as_array().empty())
        return;
    std::size_t length = it->second.json().as_array().size();
    const std::size_t n = tok_.size();
    auto zero_word = [&](std::size_t j) {
        return j < n && !used_[j] && (tok_[j].lower == "zero" || tok_[j].lower == "zeros" || tok_[j].lower == "zeroes");
    };
    for (std::size_t k = 0; k < n; ++k) {
        if (used_[k] || !tok_[k].lower.starts_with("imaginary"))
            continue;
        std::vector<std::size_t> said;
        if (k > 0 && zero_word(k - 1))
            said.push_back(k - 1);
        std::size_t j = k + 1;
        if (j < n && tok_[j].lower.starts_with("part"))
            ++j;
        while (j < n && (tok_[j].lower == "are" || tok_[j].lower == "is" || tok_[j].lower == "all"))
            ++j;
        if (said.empty() && zero_word(j))
            said.push_back(j);
        if (said.empty())
            continue;
        placed_.insert_or_assign(imaginary->symbol, InputValue::from_json(Json::array(Json::Array(length, Json::number(0.0)))));
        used_[said.front()] = used_[k] = 1;
        return;
    }
}

// The question calls its filter an FIR and says no word of feedback.
bool Reader::fir_said() const {
    static constexpr std::string_view kFir[] = {"fir", "nonrecursive", "non-recursive", "transversal"};
    if (fir_feedback_said())
        return false;
    return std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
        return t.kind == TokenKind::Word && std::find(std::begin(kFir), std::end(kFir), t.lower) != std::end(kFir);
    });
}

bool Reader::fir_feedback_said() const {
    static constexpr std::string_view kFeedback[] = {"iir", "recursive", "feedback", "denominator", "den", "denom",
                                                     "autoregressive", "resonator", "biquad"};
    return std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
        return t.kind == TokenKind::Word && std::find(std::begin(kFeedback), std::end(kFeedback), t.lower) != std::end(kFeedback);
    });
}

// "the 3-tap filter h = [1, -1, 0.5]": a filter given by its taps alone is an FIR, where no word speaks of
// feedback.
bool Reader::taps_said() const {
    bool taps = std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
        return t.kind == TokenKind::Word && (t.lower == "tap" || t.lower == "taps");
    });
    return taps && !fir_feedback_said();
}

// "the step response of the FIR [1, 1, 1]": an FIR's denominator is 1, where its numerator is placed and
// no word speaks of feedback.
void Reader::fir_denominator() {
    if (!fir_said())
        return;
    const InputSpec *den = nullptr;
    bool numerator = false;
    for (const InputSpec &in : proc_.inputs) {
        std::string m = unicode::lower(in.meaning);
        if (in.type == "vector" && m.find("denominator") != std::string::npos && !placed_.contains(in.symbol))
            den = &in;
        numerator = numerator || (m.find("numerator") != std::string::npos && placed_.contains(in.symbol));
    }
    if (den && den->required && numerator)
        placed_.insert_or_assign(den->symbol, InputValue::from_json(Json::array({Json::number(1.0)})));
}

// A list written with spaces or semicolons between its numbers: "[5 5 5 5]", "[1 -1]", "[1 ; 0.05]".
std::optional<Json> Reader::spaced_list(std::string_view text) {
    if (text.size() < 2 || text.front() != '[' || text.back() != ']')
        return std::nullopt;
    std::string inner(text.substr(1, text.size() - 2));
    std::replace(inner.begin(), inner.end(), ',', ' ');
    std::replace(inner.begin(), inner.end(), ';', ' ');
    Json::Array items;
    std::size_t pos = 0;
    while (pos < inner.size()) {
        std::size_t start = inner.find_first_not_of(' ', pos);
        if (start == std::string::npos)
            break;
        std::size_t end = inner.find(' ', start);
        std::string piece = inner.substr(start, end == std::string::npos ? std::string::npos : end - start);
        double x = 0.0;
        if (!read_double(piece, x) || items.size() == kMaxListElements)
            return std::nullopt;
        items.push_back(Json::number(x));
        pos = end == std::string::npos ? inner.size() : end;
    }
    if (items.empty())
        return std::nullopt;
    return Json::array(std::move(items));
}

// "h[0..6]" of 7 taps: the range says the output's length again, as its meaning ("h[0..N-1]") writes it
// from an input. A range of another length is a value this reading does not honour.
void Reader::output_index_ranges() {
    for (const auto &[output, last] : output_ranges_) {
        const std::string &meaning = output->meaning;
        if (meaning.find(output->symbol + "[0..") == std::string::npos) {
            std::optional<std::size_t> length = input_samples_length(*output);
            if (!length || static_cast<double>(*length) - 1.0 != last)
                ++out_.unread;
            continue;
        }
        std::size_t from = meaning.find(output->symbol + "[0..") + output->symbol.size() + 4;
        std::size_t close = meaning.find(']', from);
        std::string bound = meaning.substr(from, close == std::string::npos ? 0 : close - from);
        double less = 0.0;
        if (bound.ends_with("-1"))
            bound.resize(bound.size() - 2), less = 1.0;
        auto it = placed_.find(bound);
        std::optional<double> size;
        if (it != placed_.end() && it->second.is_int())
            size = static_cast<double>(it->second.int_value());
        else if (it != placed_.end() && it->second.is_float())
            size = it->second.float_value();
        // "y[0..N-1]" with N no input ("the cyclic convolution y[0..4]" of two 5-point blocks): the length
        // every list given has.
        if (!size && !is_input_symbol(bound)) {
            std::optional<std::size_t> common;
            bool same = true;
            for (const InputSpec &in : proc_.inputs)
                if (auto p = placed_.find(in.symbol); p != placed_.end() && is_list_type(in.type) && p->second.is_json() &&
                                                      p->second.json().is_array()) {
                    std::size_t n = p->second.json().as_array().size();
                    same = same && (!common || *common == n);
                    common = n;
                }
            if (common && same)
                size = static_cast<double>(*common);
        }
        if (!size || *size - less != last)
            ++out_.unread;
    }
}

// Some list is placed, and every list placed has `n` items (placed so far, or in the reading's inputs).
bool Reader::lists_all_of_length(double n) const {
    bool any = false;
    auto counts = [&](const InputSpec &in, const InputValue &value) {
        if (!is_list_type(in.type) || !value.is_json() || !value.json().is_array())
            return true;
        any = true;
        return static_cast<double>(value.json().as_array().size()) == n;
    };
    for (const InputSpec &in : proc_.inputs) {
        if (auto p = placed_.find(in.symbol); p != placed_.end() && !counts(in, p->second))
            return false;
        for (const auto &[symbol, value] : out_.inputs)
            if (symbol == in.symbol && !counts(in, value))
                return false;
    }
    return any;
}

// "X[1]": one whole number indexing a name is the value of the one open index input.
void Reader::index_value(std::size_t k) {
    std::vector<QuestionToken> in = tokenize_question(std::string_view(tok_[k].text).substr(1, tok_[k].text.size() - 2));
    // "h[0] through h[9]", "h[0]..h[3]": the same name indexed at both ends of a span is that span.
    static constexpr std::string_view kSpan[] = {"to", "through", "thru", "until", "till", "..", "-", "…"};
    // ("s[0]...s[4]": the dots may come as more than one token)
    std::size_t name = k + 1;
    if (name < tok_.size() && std::find(std::begin(kSpan), std::end(kSpan), tok_[name].lower) != std::end(kSpan))
        for (++name; name < tok_.size() && name < k + 4 && (tok_[name].text == "." || tok_[name].text == "..");)
            ++name;
    else if (k + 2 < tok_.size() && tok_[k + 1].text == "." && tok_[k + 2].text == ".")
        for (name = k + 1; name < tok_.size() && name < k + 4 && tok_[name].text == ".";)
            ++name;
    // (only an output's samples: an input's named so are the list's, never a count)
    const std::string &indexed = tok_[k - 1].text;
    bool output_name = !is_input_symbol(indexed) &&
                       (indexed == "y" || indexed == "h" || indexed == "s" ||
                        std::any_of(proc_.outputs.begin(), proc_.outputs.end(),
                                    [&](const OutputSpec &o) { return o.symbol == indexed; }));
    if (in.size() == 1 && in[0].kind == TokenKind::Number && name > k + 1 && name + 1 < tok_.size() && output_name &&
        tok_[name].kind == TokenKind::Word && tok_[name].text == tok_[k - 1].text &&
        tok_[name + 1].kind == TokenKind::List && !tok_[name + 1].spaced && tok_[name + 1].text.starts_with("[")) {
        std::vector<QuestionToken> end =
            tokenize_question(std::string_view(tok_[name + 1].text).substr(1, tok_[name + 1].text.size() - 2));
        if (end.size() == 1 && end[0].kind == TokenKind::Number) {
            for (std::size_t j = k + 1; j <= name + 1; ++j)
                used_[j] = 1;
            in = {in[0], QuestionToken{"..", "..", std::nan(""), false, TokenKind::Symbol}, end[0]};
        }
    }
    // "h[0..3]": the samples from 0 to 3 are 4 samples.
    if (in.size() == 3 && in[1].text == ".." && in[0].kind == TokenKind::Number && in[2].kind == TokenKind::Number) {
        const InputSpec *count = nullptr;
        for (const InputSpec &s : proc_.inputs)
            if (!placed_.contains(s.symbol) && unicode::lower(s.meaning).find("number of samples") != std::string::npos)
                count = &s;
        if (count && in[0].value == 0.0 && is_whole(in[2].value) && in[2].value >= 0.0) {
            placed_.insert_or_assign(count->symbol, InputValue::from_int(saturating_i64(in[2].value + 1.0)));
            return;
        }
        // "numerator coefficients b[0..4]" of a 4th-order design: the indices of the output asked, checked
        // against its length once the sizes are read.
        auto output = std::find_if(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
            return o.symbol == tok_[k - 1].text && (o.meaning.find(o.symbol + "[0..") != std::string::npos ||
                                                    unicode::lower(o.meaning).starts_with("output samples"));
        });
        if (output != proc_.outputs.end() && in[0].value == 0.0 && is_whole(in[2].value)) {
            output_ranges_.emplace_back(&*output, in[2].value);
            return;
        }
        // "8-point FFT magnitudes X[0..7]" of 8 samples: the indices of every list given, said again (checked
        // once the lists are placed).
        if (in[0].value == 0.0 && is_whole(in[2].value) && !is_input_symbol(tok_[k - 1].text)) {
            lengths_said_.push_back(k);
            return;
        }
        ++out_.unread;
        return;
    }
    std::optional<Json> inside = parse_list_value(tok_[k].text);
    if (!inside || inside->as_array().size() != 1 || !inside->as_array()[0].is_number())
        return;
    place_index(*inside->as_array()[0].as_double());
}

// "two envelope detectors", "two orthogonal tones": the two of a binary scheme's symbols, which its
// capability has already.
bool Reader::binary_parts(std::size_t k) const {
    static constexpr std::string_view kParts[] = {"tone",     "tones",     "frequency", "frequencies", "detector",
                                                  "detectors", "correlator", "correlators"};
    std::string name = unicode::lower(proc_.name);
    if (name.find("bfsk") == std::string::npos && name.find("bpsk") == std::string::npos &&
        name.find("binary") == std::string::npos)
        return false;
    for (std::size_t j = k + 1; j < tok_.size() && j <= k + 3 && tok_[j].kind == TokenKind::Word; ++j)
        if (std::find(std::begin(kParts), std::end(kParts), tok_[j].lower) != std::end(kParts))
            return true;
    return false;
}

// A count that says no more than the question already does: the pair of things compared by how they differ
// ("two signals differ by 43 dB", "the difference between the two levels"), the poles of a second-order
// system ("a two-pole resonator"), the two ends of a radio link ("two antennas 100 m apart").
bool Reader::count_says_what_is_read(std::size_t k, std::size_t n) const {
    auto word_at = [&](std::size_t i) -> std::string_view {
        return i < tok_.size() && tok_[i].kind == TokenKind::Word ? std::string_view(tok_[i].lower) : std::string_view();
    };
    // The noun counted: joined by a dash, or within the three words after the count.
    std::vector<std::string> nouns;
    if (std::size_t dash = tok_[k].lower.find('-'); dash != std::string::npos)
        nouns.push_back(normalize_word(std::string_view(tok_[k].lower).substr(dash + 1)));
    else
        for (std::size_t i = k + 1; i <= k + 3 && !word_at(i).empty(); ++i)
            nouns.push_back(normalize_word(word_at(i)));
    auto counts = [&](std::initializer_list<std::string_view> of) {
        return std::any_of(nouns.begin(), nouns.end(),
                           [&](const std::string &w) { return std::find(of.begin(), of.end(), w) != of.end(); });
    };
    if (n == 2 && !tok_[k].lower.contains('-')) {
        for (std::size_t i = k + 1; i <= k + 5 && i < tok_.size(); ++i)
            if (word_at(i).starts_with("differ"))
                return true;
        std::size_t b = k;
        if (b > 0 && word_at(b - 1) == "the")
            --b;
        if (b > 0 && word_at(b - 1) == "between")
            for (std::size_t i = b - 1; i-- > 0 && i + 4 >= b;)
                if (word_at(i).starts_with("differ") || word_at(i) == "ratio")
                    return true;
    }
    std::string name = unicode::lower(proc_.name);
    if (counts({"pole"}) && ((n == 2 && name.contains("second-order")) || (n == 1 && name.contains("first-order"))))
        return true;
    if (n == 2 && counts({"antenna", "station", "dish", "radio", "terminal", "transceiver"}))
        return std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                           [](const InputSpec &in) { return unicode::lower(in.meaning) == "distance"; });
    return false;
}

// "a divide-by-two counter", "with two antennas combined": a count in words the reading did not place
// changes the question. A count of the lists or values stated ("the two sequences [..] and [..]") only
// says them again.
void Reader::unread_counts() {
    static constexpr std::string_view kCounts[] = {"two", "three", "four",   "five",   "six",  "seven",
                                                   "eight", "nine", "ten", "eleven", "twelve", "twice"};
    std::size_t lists = 0, numbers = 0;
    for (const QuestionToken &t : tok_) {
        lists += t.kind == TokenKind::List;
        numbers += t.kind == TokenKind::Number;
    }
    // "three carriers at [-10, -10, -7] dBm", "four carriers at 30 dBm each": the length of a list placed.
    std::vector<std::size_t> lengths;
    for (const auto &[symbol, value] : placed_) {
        Json json = input_to_json(value);
        if (json.is_array())
            lengths.push_back(json.as_array().size());
    }
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Word || used_[k])
            continue;
        for (std::string_view piece : dash_pieces(tok_[k].lower)) {
            auto at = std::find(std::begin(kCounts), std::end(kCounts), piece);
            if (at == std::end(kCounts))
                continue;
            auto n = static_cast<std::size_t>(at - std::begin(kCounts)) + 2;
            // "two 5-point blocks x = [..] and h = [..]": as many lists as placed, each of the length after it,
            // say the lists again.
            if (n == lengths.size() && k + 1 < tok_.size() && tok_[k + 1].kind == TokenKind::Number &&
                std::all_of(lengths.begin(), lengths.end(),
                            [&](std::size_t m) { return static_cast<double>(m) == tok_[k + 1].value; }))
                out_.qualifiers_read.push_back(k);
            // "Two mic recordings: x = 0, 1, 3 and y = 1, 3, 1": as many lists as the reading placed.
            if (n == lists || n == numbers || n == lengths.size() ||
                std::find(lengths.begin(), lengths.end(), n) != lengths.end())
                continue;
            if ((n == 2 && binary_parts(k)) || count_says_what_is_read(k, n))
                continue;
            // "two tones 3 Hz apart": a spacing is said of a pair; the count says no more than "apart".
            if (n == 2 && tok_[k].lower == "two" && k + 4 < tok_.size() && tok_[k + 1].kind == TokenKind::Word &&
                tok_[k + 2].kind == TokenKind::Number && (tok_[k + 4].lower == "apart" ||
                                                          (k + 5 < tok_.size() && tok_[k + 5].lower == "apart")))
                continue;
            // "a 400 V three-phase supply": the kind of mains, no count of anything computed.
            if (tok_[k].lower.ends_with("-phase") && !is_input_symbol("phase") &&
                std::none_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
                    return unicode::lower(in.meaning).find("phase") != std::string::npos;
                }))
                continue;
            doubt(fmt::format("the count '{}' is not read", tok_[k].text));
            return;
        }
    }
}

// "the third harmonic" is harmonic 3, "the fundamental" harmonic 1; "the second bin" or "the fifth
// sample" counts from 0 or from 1, so it is a value this reader does not place. A counted word
// stands for a value too: "bin two".
void Reader::ordinal_words() {
    static constexpr std::string_view kOrdinals[] = {
        "first",    "second",    "third",      "fourth",     "fifth",     "sixth",     "seventh",
        "eighth",   "ninth",     "tenth",      "eleventh",   "twelfth",   "thirteenth", "fourteenth",
        "fifteenth", "sixteenth", "seventeenth", "eighteenth", "nineteenth", "twentieth"};
    static constexpr std::string_view kCounted[] = {"bin", "harmonic", "sample", "tap", "coefficient", "element"};
    auto harmonic_input = [&]() -> const InputSpec * {
        for (const InputSpec &in : proc_.inputs)
            if (in.type == "integer" && !placed_.contains(in.symbol) &&
                unicode::lower(in.meaning).find("harmonic") != std::string::npos)
                return &in;
        return nullptr;
    };
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Word || used_[k] || tok_[k + 1].kind != TokenKind::Word)
            continue;
        auto at = std::find(std::begin(kOrdinals), std::end(kOrdinals), tok_[k].lower);
        std::string noun = normalize_word(tok_[k + 1].lower);
        // "the first pair of sidebands", "the third side frequency": the number of the one open input
        // that counts them.
        if (at != std::end(kOrdinals) && noun == "pair" && k + 3 < tok_.size() && tok_[k + 2].lower == "of")
            noun = normalize_word(tok_[k + 3].lower);
        if (at != std::end(kOrdinals) && noun.size() >= 4 &&
            std::find(std::begin(kCounted), std::end(kCounted), noun) == std::end(kCounted)) {
            const InputSpec *counted = nullptr;
            std::size_t found = 0;
            for (const InputSpec &in : proc_.inputs)
                if (in.type == "integer" && !placed_.contains(in.symbol) &&
                    unicode::lower(in.meaning).find(noun) != std::string::npos)
                    counted = &in, ++found;
            if (found == 1) {
                placed_.insert_or_assign(counted->symbol, InputValue::from_int(at - std::begin(kOrdinals) + 1));
                used_[k] = 1;
            }
            // "the 2nd side frequency, J2": the number already placed, said again.
            for (const InputSpec &in : proc_.inputs)
                if (auto it = placed_.find(in.symbol); found == 0 && in.type == "integer" && it != placed_.end() &&
                    it->second.is_int() && it->second.int_value() == at - std::begin(kOrdinals) + 1 &&
                    unicode::lower(in.meaning).find(noun) != std::string::npos)
                    used_[k] = 1;
            continue;
        }
        if (at == std::end(kOrdinals) ||
            std::find(std::begin(kCounted), std::end(kCounted), noun) == std::end(kCounted))
            continue;
        // "zeros before the first sample", "zero history before the first input": the rest every filter
        // here starts from, said again; no sample is picked.
        std::size_t before = k >= 2 && tok_[k - 1].lower == "the" ? k - 2 : k - 1;
        if (at == std::begin(kOrdinals) && before >= 1 && before < k && tok_[before].lower == "before" &&
            noun != "bin" && noun != "harmonic") {
            bool rest = false;
            for (std::size_t i = before, n = 0; i > 0 && n < 4 && !rest; --i, ++n) {
                const QuestionToken &t = tok_[i - 1];
                if (t.kind != TokenKind::Word)
                    break;
                rest = t.lower == "zero" || t.lower == "zeros" || t.lower == "zeroes";
            }
            if (rest) {
                used_[k] = 1;
                continue;
            }
        }
        used_[k] = 1;
        const InputSpec *in = noun == "harmonic" ? harmonic_input() : nullptr;
        if (in)
            placed_.insert_or_assign(in->symbol, InputValue::from_int(at - std::begin(kOrdinals) + 1));
        else
            ++out_.unread;
    }
    // "bin two", "harmonic 3" written as a word: the index of the one open input that counts it.
    static constexpr std::string_view kNumbers[] = {"zero", "one", "two", "three", "four",  "five", "six",
                                                    "seven", "eight", "nine", "ten", "eleven", "twelve"};
    for (std::size_t k = 1; k < tok_.size(); ++k) {
        auto at = std::find(std::begin(kNumbers), std::end(kNumbers), tok_[k].lower);
        std::string noun = normalize_word(tok_[k - 1].lower);
        if (at == std::end(kNumbers) || used_[k] || tok_[k - 1].kind != TokenKind::Word ||
            std::find(std::begin(kCounted), std::end(kCounted), noun) == std::end(kCounted))
            continue;
        used_[k] = 1;
        const InputSpec *counted = nullptr;
        for (const InputSpec &in : proc_.inputs) {
            std::string meaning = unicode::lower(in.meaning);
            if (in.type == "integer" && !placed_.contains(in.symbol) &&
                (meaning.find(noun) != std::string::npos || meaning.find("index") != std::string::npos))
                counted = counted ? nullptr : &in;
        }
        if (counted)
            placed_.insert_or_assign(counted->symbol, InputValue::from_int(at - std::begin(kNumbers)));
        else
            ++out_.unread;
    }
    // "each second-order side frequency", "the 2nd-order sidebands": where no input counts an order, the
    // order said of a counted thing is its number. A counted thing the words number but no value reaches
    // is doubted below, never left at its default.
    bool counts_order = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
        return in.type == "integer" && unicode::lower(in.meaning).find("order") != std::string::npos;
    });
    // The one integer input whose meaning holds the noun at `n` ("the pair of sidebands": the noun after "of").
    auto numbered_input = [&](std::size_t n) -> const InputSpec * {
        if (n >= tok_.size() || tok_[n].kind != TokenKind::Word)
            return nullptr;
        std::string noun = normalize_word(tok_[n].lower);
        if (noun == "pair" && n + 2 < tok_.size() && tok_[n + 1].lower == "of")
            noun = normalize_word(tok_[n + 2].lower);
        if (noun.size() < 4 || (noun != "harmonic" && std::find(std::begin(kCounted), std::end(kCounted), noun) != std::end(kCounted)))
            return nullptr;
        const InputSpec *only = nullptr;
        for (const InputSpec &in : proc_.inputs)
            if (in.type == "integer" && unicode::lower(in.meaning).find(noun) != std::string::npos) {
                if (only)
                    return nullptr;
                only = &in;
            }
        return only;
    };
    // An ordinal at k with the noun it numbers: "third sideband", "second-order side frequency", "2nd-order sidebands".
    struct Numbered {
        std::int64_t value;
        std::size_t end; // the token after the ordinal
    };
    auto ordinal_at = [&](std::size_t k) -> std::optional<Numbered> {
        const std::string &w = tok_[k].lower;
        if (tok_[k].kind == TokenKind::Word) {
            std::size_t dash = w.find('-');
            std::string head = w.substr(0, dash);
            auto at = std::find(std::begin(kOrdinals), std::end(kOrdinals), head);
            if (at == std::end(kOrdinals) || (dash != std::string::npos && normalize_word(w.substr(dash + 1)) != "order"))
                return std::nullopt;
            return Numbered{at - std::begin(kOrdinals) + 1, k + 1};
        }
        if (tok_[k].kind == TokenKind::Number && k + 1 < tok_.size() && !tok_[k + 1].spaced && is_whole(tok_[k].value) &&
            tok_[k].value >= 1.0 && tok_[k].value <= 100.0) {
            const std::string &s = tok_[k + 1].lower;
            if (s.size() > 3 && is_ordinal_suffix(s.substr(0, 2)) && normalize_word(s.substr(2)) == "-order")
                return Numbered{static_cast<std::int64_t>(tok_[k].value), k + 2};
        }
        return std::nullopt;
    };
    for (std::size_t k = 0; !counts_order && k + 1 < tok_.size(); ++k) {
        bool hyphened = tok_[k].lower.find('-') != std::string::npos || tok_[k].kind == TokenKind::Number;
        std::optional<Numbered> o = hyphened && !used_[k] ? ordinal_at(k) : std::nullopt;
        const InputSpec *in = o ? numbered_input(o->end) : nullptr;
        if (!in)
            continue;
        auto placed = placed_.find(in->symbol);
        if (placed != placed_.end() && (!placed->second.is_int() || placed->second.int_value() != o->value)) {
            doubt(fmt::format("'{}' numbers the {} another way than {}", tok_[k].text, tok_[o->end].text, in->symbol));
            continue;
        }
        placed_.insert_or_assign(in->symbol, InputValue::from_int(o->value));
        for (std::size_t j = k; j < o->end; ++j)
            used_[j] = 1;
        numbered_by_order_ = in->symbol;
    }
    // "a first-order filter", "a two-level transform": the count, where the capability takes one.
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        const std::string &w = tok_[k].lower;
        std::size_t dash = w.find('-');
        if (tok_[k].kind != TokenKind::Word || used_[k] || dash == std::string::npos)
            continue;
        std::string noun = normalize_word(w.substr(dash + 1));
        std::int64_t count = 0;
        if (auto at = std::find(std::begin(kOrdinals), std::end(kOrdinals), w.substr(0, dash)); at != std::end(kOrdinals) && noun == "order")
            count = at - std::begin(kOrdinals) + 1;
        else if (auto n = std::find(std::begin(kNumbers), std::end(kNumbers), w.substr(0, dash)); n != std::end(kNumbers) && n != std::begin(kNumbers))
            count = n - std::begin(kNumbers);
        else if (w.substr(0, dash) == "single")
            count = 1;
        if (count == 0 || noun.size() < 3)
            continue;
        for (const InputSpec &in : proc_.inputs) {
            if (in.type != "integer" || unicode::lower(in.meaning).find(noun) == std::string::npos)
                continue;
            // "a two-level transform ... after the second level": the count agrees with the value placed.
            auto placed = placed_.find(in.symbol);
            if (placed == placed_.end())
                placed_.insert_or_assign(in.symbol, InputValue::from_int(count));
            else if (!placed->second.is_int() || placed->second.int_value() != count)
                continue;
            used_[k] = 1;
            break;
        }
        // "each second-order side frequency": the ordinal numbers the noun after it, where no input counts
        // orders and one open integer input counts that noun.
        if (!used_[k] && noun == "order" && k + 1 < tok_.size() && tok_[k + 1].kind == TokenKind::Word &&
            std::find(std::begin(kOrdinals), std::end(kOrdinals), w.substr(0, dash)) != std::end(kOrdinals)) {
            std::string counted_noun = normalize_word(tok_[k + 1].lower);
            const InputSpec *counted = nullptr;
            std::size_t found = 0;
            for (const InputSpec &in : proc_.inputs)
                if (in.type == "integer" && !placed_.contains(in.symbol) && counted_noun.size() >= 4 &&
                    unicode::lower(in.meaning).find(counted_noun) != std::string::npos)
                    counted = &in, ++found;
            if (found == 1) {
                placed_.insert_or_assign(counted->symbol, InputValue::from_int(count));
                used_[k] = 1;
            }
        }
    }
    // "the first six outputs", "list eight output samples": a count in words of the samples a response
    // gives, as "the first 6 samples" gives it in digits. Only the input counting samples takes it.
    static constexpr std::string_view kSampleNouns[] = {"sample", "output", "value", "term", "point"};
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
        auto at = std::find(std::begin(kNumbers) + 2, std::end(kNumbers), tok_[k].lower);
        if (at == std::end(kNumbers) || used_[k] || tok_[k + 1].kind != TokenKind::Word)
            continue;
        std::string noun = normalize_word(tok_[k + 1].lower);
        if (std::find(std::begin(kSampleNouns), std::end(kSampleNouns), noun) == std::end(kSampleNouns))
            continue;
        // "the last four samples", "the next three values" are no first samples.
        if (k > 0 && (tok_[k - 1].lower == "last" || tok_[k - 1].lower == "next"))
            continue;
        for (const InputSpec &in : proc_.inputs) {
            if (in.type == "integer" && !placed_.contains(in.symbol) &&
                unicode::lower(in.meaning) == "number of samples") {
                placed_.insert_or_assign(in.symbol, InputValue::from_int(at - std::begin(kNumbers)));
                used_[k] = 1;
                break;
            }
        }
    }
    // "three levels of decomposition", "two decomposition levels": a count in words before the noun (or
    // the noun after one more word) of the one integer input counting it. A tap, sample or bin names one
    // of many ("tap two"), so a count of them ("eleven taps") goes only to an input that is their number.
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
        int count = tok_[k].kind == TokenKind::Word ? cardinal_word(tok_[k].lower) : -1;
        if (count <= 0 || used_[k] || tok_[k + 1].kind != TokenKind::Word)
            continue;
        const InputSpec *counted = nullptr;
        std::size_t found = 0;
        for (std::size_t n = k + 1; n <= k + 2 && n < tok_.size() && found == 0; ++n) {
            std::string noun = normalize_word(tok_[n].lower);
            bool one_of_many = std::find(std::begin(kCounted), std::end(kCounted), noun) != std::end(kCounted);
            if (tok_[n].kind != TokenKind::Word || (noun.size() < 4 && !one_of_many) || (one_of_many && n > k + 1))
                break;
            for (const InputSpec &in : proc_.inputs) {
                std::string meaning = unicode::lower(in.meaning);
                if (in.type == "integer" && meaning.find(noun) != std::string::npos &&
                    (!one_of_many || meaning.starts_with("number of")))
                    counted = &in, ++found;
            }
            if (one_of_many)
                break;
        }
        if (found == 1 && !placed_.contains(counted->symbol)) {
            placed_.insert_or_assign(counted->symbol, InputValue::from_int(count));
            used_[k] = 1;
        } else if (found == 1) {
            doubt(fmt::format("the count '{}' before '{}' is not read", tok_[k].text, tok_[k + 1].text));
        }
    }
    // "a single Haar wavelet step", "one pass of the transform", "a two-stage DWT": a step, stage, pass or
    // iteration of a transform is one of its levels, the words between (if any) the capability's own.
    auto level_noun = [](const std::string &n) {
        return n == "level" || n == "step" || n == "stage" || n == "pass" || n == "iteration" || n == "round";
    };
    const InputSpec *levels = nullptr;
    for (const InputSpec &in : proc_.inputs)
        if (in.type == "integer" && unicode::lower(in.meaning).find("level") != std::string::npos)
            levels = levels ? nullptr : &in;
    WordSet own_words;
    if (levels)
        add_words(own_words, proc_.name);
    for (std::size_t k = 0; levels && !placed_.contains(levels->symbol) && k < tok_.size(); ++k) {
        const std::string &w = tok_[k].lower;
        std::size_t dash = w.find('-');
        std::string count = dash == std::string::npos ? w : w.substr(0, dash);
        auto at = std::find(std::begin(kNumbers) + 1, std::end(kNumbers), count);
        if (tok_[k].kind != TokenKind::Word || used_[k] || (count != "single" && at == std::end(kNumbers)))
            continue;
        std::int64_t n = count == "single" ? 1 : at - std::begin(kNumbers);
        if (dash != std::string::npos) {
            if (!level_noun(normalize_word(w.substr(dash + 1))))
                continue;
        } else {
            std::size_t j = k + 1;
            while (j < tok_.size() && j <= k + 3 && tok_[j].kind == TokenKind::Word && !level_noun(normalize_word(tok_[j].lower)) &&
                   own_words.contains(normalize_word(tok_[j].lower)))
                ++j;
            if (j >= tok_.size() || tok_[j].kind != TokenKind::Word || !level_noun(normalize_word(tok_[j].lower)))
                continue;
        }
        placed_.insert_or_assign(levels->symbol, InputValue::from_int(n));
        used_[k] = 1;
    }
    // "the fundamental" is harmonic 1, unless a numbered harmonic is written too ("the 3rd harmonic relative
    // to the fundamental").
    const InputSpec *in = harmonic_input();
    bool numbered = false;
    for (std::size_t k = 0; k + 2 < tok_.size(); ++k)
        numbered = numbered || (tok_[k].kind == TokenKind::Number && !tok_[k + 1].spaced &&
                                is_ordinal_suffix(tok_[k + 1].lower) && normalize_word(tok_[k + 2].lower) == "harmonic");
    // "the fifth harmonic": a harmonic numbered in words.
    static constexpr std::string_view kHarmonicOrdinals[] = {"second", "third", "fourth", "fifth", "sixth", "seventh",
                                                             "eighth", "ninth", "tenth", "eleventh", "twelfth"};
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k)
        numbered = numbered || (std::find(std::begin(kHarmonicOrdinals), std::end(kHarmonicOrdinals), tok_[k].lower) !=
                                    std::end(kHarmonicOrdinals) &&
                                normalize_word(tok_[k + 1].lower) == "harmonic");
    bool fundamental = std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) { return t.lower == "fundamental"; });
    if (in && !numbered && unicode::lower(in->meaning).find("fundamental") != std::string::npos && fundamental)
        placed_.insert_or_assign(in->symbol, InputValue::from_int(1));
    bool counts_harmonics = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &i) {
        return i.type == "integer" && unicode::lower(i.meaning).find("fundamental") != std::string::npos;
    });
    fundamental_beside_harmonic_ = counts_harmonics && numbered && fundamental;
    // "the thirtieth side frequency", unread: the thing the words number would be answered at the
    // default of the input counting it.
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
        std::optional<Numbered> o = used_[k] ? std::nullopt : ordinal_at(k);
        // "the twenty-first side frequency", "the thirtieth": an ordinal this reader does not count.
        const std::string &w = tok_[k].lower;
        if (!o && !used_[k] && tok_[k].kind == TokenKind::Word &&
            (w.ends_with("ieth") || (w.rfind('-') != std::string::npos &&
                                     std::find(std::begin(kOrdinals), std::end(kOrdinals), w.substr(w.rfind('-') + 1)) != std::end(kOrdinals))))
            o = Numbered{0, k + 1};
        const InputSpec *in = o ? numbered_input(o->end) : nullptr;
        if (in && !in->required && !placed_.contains(in->symbol)) {
            doubt(fmt::format("'{}' numbers the {}, which is not read as {}", tok_[k].text, tok_[o->end].text, in->symbol));
            break;
        }
    }
    // "order-20 FIR", "a 10th-order FIR", "FIR of order 16": an FIR of order M has M + 1 taps.
    auto taps = std::find_if(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
        return in.type == "integer" && !placed_.contains(in.symbol) && unicode::lower(in.meaning) == "number of taps";
    });
    auto word = [&](std::size_t i) { return i < tok_.size() ? std::string_view(tok_[i].lower) : std::string_view(); };
    for (std::size_t k = 0; taps != proc_.inputs.end() && k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || !is_whole(tok_[k].value) || tok_[k].value < 1.0)
            continue;
        std::size_t from = k, to = k + 1;
        if (k >= 1 && word(k - 1) == "order")
            from = k - 1;
        else if (k >= 2 && (word(k - 1) == "-" || word(k - 1) == "=" || word(k - 1) == "of") && word(k - 2) == "order")
            from = k - 2;
        else if (k + 1 < tok_.size() && !tok_[k + 1].spaced && word(k + 1).size() >= 2 &&
                 is_ordinal_suffix(word(k + 1).substr(0, 2)) &&
                 (word(k + 1).substr(2) == "-order" || (word(k + 1).size() == 2 && word(k + 2) == "order")))
            to = word(k + 1).size() == 2 ? k + 3 : k + 2;
        else
            continue;
        // Said of the FIR, not of another filter the question names ("4th order Butterworth ... an FIR").
        bool of_fir = false;
        for (std::size_t j = from >= 3 ? from - 3 : 0; j <= to + 1 && j < tok_.size(); ++j)
            of_fir = of_fir || word(j) == "fir";
        if (!of_fir)
            continue;
        placed_.insert_or_assign(taps->symbol, InputValue::from_int(saturating_i64(tok_[k].value + 1.0)));
        for (std::size_t j = from; j < to; ++j)
            used_[j] = 1;
        break;
    }
}

bool Reader::is_single_number(const std::string &text) {
    std::optional<Json> inside = parse_list_value(text);
    return inside && inside->is_array() && inside->as_array().size() == 1 && inside->as_array()[0].is_number();
}

// "X_1", "X2", "h_3": a sequence's or a spectrum's name with a subscript indexes it as brackets do;
// a name given to a list ("x1 = [..]") is no subscript, there or where it is said again.
void Reader::subscripts() {
    std::vector<std::string> list_names;
    for (std::size_t k = 0; k + 2 < tok_.size(); ++k)
        if (tok_[k].kind == TokenKind::Word && (tok_[k + 1].text == "=" || tok_[k + 1].text == ":") &&
            tok_[k + 2].kind == TokenKind::List)
            list_names.push_back(tok_[k].text);
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        const QuestionToken &t = tok_[k];
        if (t.kind != TokenKind::Word || used_[k] || t.text.size() < 2 || std::string_view("xXhHyY").find(t.text[0]) == std::string_view::npos ||
            std::find(list_names.begin(), list_names.end(), t.text) != list_names.end())
            continue;
        std::size_t digits = t.text[1] == '_' ? 2 : 1;
        if (digits >= t.text.size() ||
            !std::all_of(t.text.begin() + static_cast<std::ptrdiff_t>(digits), t.text.end(),
                         [](char c) { return c >= '0' && c <= '9'; }) ||
            std::any_of(proc_.outputs.begin(), proc_.outputs.end(),
                        [&](const OutputSpec &o) { return o.symbol == t.text; }) ||
            std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                        [&](const InputSpec &in) { return in.symbol == t.text; }))
            continue;
        double x = 0.0;
        if (read_double(t.text.substr(digits), x))
            place_index(x);
    }
    // "what is J2?": the number written into the output's symbol is the input its letter stands for.
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        std::int64_t index = 0;
        const OutputSpec *o = used_[k] ? nullptr : output_at_index(tok_[k], &index);
        if (o == nullptr || (k + 1 < tok_.size() && (tok_[k + 1].text == "=" || tok_[k + 1].text == ":")))
            continue;
        std::string letter = o->symbol.substr(o->symbol.size() - 1);
        if (auto it = placed_.find(letter); it != placed_.end()) {
            // A different number stated for the letter as well: which one is meant is not clear.
            Json stated = input_to_json(it->second);
            if (!stated.is_number() || stated.as_double() != static_cast<double>(index))
                doubt(fmt::format("the question writes {}, but states another {}", tok_[k].text, letter));
            continue;
        }
        placed_.insert_or_assign(letter, InputValue::from_int(index));
        used_[k] = 1;
    }
}

// "J2", "J_3": an output whose symbol ends in the letter of a whole-number input ("Jn" of n), written
// with that letter replaced by a number, is that output at the number.
const OutputSpec *Reader::output_at_index(const QuestionToken &t, std::int64_t *index) const {
    if (t.kind != TokenKind::Word)
        return nullptr;
    for (const OutputSpec &o : proc_.outputs) {
        if (o.symbol.size() < 2)
            continue;
        std::string_view stem = std::string_view(o.symbol).substr(0, o.symbol.size() - 1);
        std::string letter = o.symbol.substr(o.symbol.size() - 1);
        bool indexed = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
            return in.symbol == letter && in.type == "integer";
        });
        std::string_view rest = t.text;
        // "j3" typed in lower case is still "J3", unless the small stem names an input itself ("x3").
        std::string small_stem = unicode::lower(stem);
        bool small = t.text == t.lower && small_stem != stem && rest.starts_with(small_stem) &&
                     std::none_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) { return in.symbol == small_stem; });
        if (!indexed || stem.ends_with('_') || (!rest.starts_with(stem) && !small))
            continue;
        rest.remove_prefix(stem.size());
        if (rest.starts_with('_'))
            rest.remove_prefix(1);
        if (rest.empty() || rest.size() > 3 || !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        double x = 0.0;
        if (!read_double(std::string(rest), x))
            continue;
        // "J0" written in the carrier's meaning ("J_0(beta)") is that output, not this one at 0.
        std::string written = std::string(stem) + "_" + std::string(rest), plain = std::string(stem) + std::string(rest);
        if (std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &other) {
                return other.meaning.find(written) != std::string::npos || other.meaning.find(plain) != std::string::npos;
            }))
            return nullptr;
        *index = static_cast<std::int64_t>(x);
        return &o;
    }
    return nullptr;
}

void Reader::place_index(double x) {
    const InputSpec *only = nullptr;
    std::size_t count = 0;
    for (const InputSpec &in : proc_.inputs) {
        if (in.type == "integer" && !placed_.contains(in.symbol) &&
            unicode::lower(in.meaning).find("index") != std::string::npos) {
            only = &in;
            ++count;
        }
    }
    if (count == 1 && is_whole(x)) {
        placed_.insert_or_assign(only->symbol, InputValue::from_int(saturating_i64(x)));
        return;
    }
    // "looking at bin 2 ... X[2]": the index already given, said again.
    bool again = count == 0 && std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
        auto it = placed_.find(in.symbol);
        if (in.type != "integer" || it == placed_.end() || unicode::lower(in.meaning).find("index") == std::string::npos)
            return false;
        Json stated = input_to_json(it->second);
        return stated.is_number() && stated.as_double() == x;
    });
    if (!again)
        ++out_.unread;
}

// A unit or a label word repeated after every number of a list: "-95 dBm, -98 dBm and -92 dBm",
// "0.5 V, 0.3 V and 0.1 V".
std::size_t Reader::run_unit_count(std::size_t j) const {
    if (std::optional<UnitReading> unit = read_unit_after(tok_, j); unit && !unit->prefix_only)
        return unit->count;
    std::size_t next = j + 1;
    if (next < tok_.size() && tok_[next].kind == TokenKind::Word && tok_[next].lower != "and" &&
        !label_after_first_.empty() && label_after_first_ == tok_[next].lower)
        return 1;
    return 0;
}

double Reader::run_scale(std::size_t j) const {
    std::optional<UnitReading> unit = read_unit_after(tok_, j);
    return unit && !unit->prefix_only && !is_dimensionless(unit->parsed.dim) ? unit->parsed.scale : 1.0;
}

// Two numbers make a list when the words before them name a list input, or nothing else takes them.
bool Reader::pair_is_list(std::size_t k) const {
    bool numbers_wanted = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
        return is_number_type(in.type) && !placed_.contains(in.symbol);
    });
    // "the FIR 0.5, 0.5", "the differencer 1, -1": two numbers right after the filter they write are its taps
    // (a differencer is read as "difference").
    static constexpr std::string_view kFilters[] = {"fir", "filter", "averager", "differencer", "difference", "differentiator", "smoother"};
    if (k > 0 && tok_[k - 1].kind == TokenKind::Word &&
        std::find(std::begin(kFilters), std::end(kFilters), tok_[k - 1].lower) != std::end(kFilters) &&
        std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
            return is_list_type(in.type) && !placed_.contains(in.symbol) &&
                   unicode::lower(in.meaning).find("coefficient") != std::string::npos;
        }))
        return true;
    std::vector<ContextWord> before = context_words(tok_, k, 0);
    float list_score = 0.0f, number_score = 0.0f;
    for (const InputSpec &in : proc_.inputs) {
        if (placed_.contains(in.symbol))
            continue;
        float sc = context_score(before, input_words(in), model_.word_weights);
        (is_list_type(in.type) ? list_score : number_score) = std::max(
            is_list_type(in.type) ? list_score : number_score, sc);
    }
    return list_score > 0.0f ? list_score > number_score : !numbers_wanted;
}

// "a = [1, -1.2, 0.5]", "the denominator [1, 0.3, -0.4]" with no numerator: the one list is the
// denominator 1 + a1 z^-1 + a2 z^-2 of a capability that takes its a1, a2, ...; a numerator left unsaid
// moves no pole.
bool Reader::all_pole_denominator(std::size_t k, const Json &list) {
    if (!list.is_array() || list.as_array().size() < 2 || proc_.inputs.size() + 1 != list.as_array().size())
        return false;
    for (std::size_t i = 0; i < proc_.inputs.size(); ++i)
        if (proc_.inputs[i].symbol != fmt::format("a{}", i + 1) || !is_number_type(proc_.inputs[i].type) ||
            placed_.contains(proc_.inputs[i].symbol))
            return false;
    std::size_t label = k > 0 && (tok_[k - 1].text == "=" || tok_[k - 1].text == ":") ? k - 1 : k;
    bool named_a = label > 0 && label < k && tok_[label - 1].kind == TokenKind::Word && tok_[label - 1].text == "a";
    std::vector<ContextWord> context = list_context(k);
    bool denominator = std::any_of(context.begin(), context.end(), [](const ContextWord &c) {
        return c.word == normalize_word("denominator");
    });
    if (!named_a && !denominator)
        return false;
    const Json::Array &items = list.as_array();
    if (!items[0].as_double() || *items[0].as_double() == 0.0)
        return false;
    for (const Json &x : items)
        if (!x.as_double() || !std::isfinite(*x.as_double()))
            return false;
    for (std::size_t i = 1; i < items.size(); ++i)
        placed_.insert_or_assign(fmt::format("a{}", i), InputValue::from_float(*items[i].as_double() / *items[0].as_double()));
    if (named_a)
        used_[label - 1] = 1;
    return true;
}

// Numbers joined by ",", "and" or ", and", up to 2000; "and" brings the last one.
std::vector<std::size_t> Reader::number_run(std::size_t k) {
    std::size_t n = tok_.size();
    std::vector<std::size_t> run{k};
    label_after_first_.clear();
    // "-3 dBm + -3 dBm + 0 dBm": power levels added are a list of them too.
    auto level = [&](std::string_view w) { return w == "dbm" || w == "dbw"; };
    if (k + 2 < n && tok_[k + 1].kind == TokenKind::Word && !read_unit_after(tok_, k) &&
        (tok_[k + 2].text == "," || tok_[k + 2].lower == "and" || (tok_[k + 2].text == "+" && level(tok_[k + 1].lower))))
        label_after_first_ = tok_[k + 1].lower;
    std::size_t first_units = run_unit_count(k);
    // "2; -1; 2; -1": semicolons part a list when every number is parted by one; a clause after a
    // semicolon ("fs = 8000; 256 points") is no item.
    bool semicolons = first_units == 0 && text_is(k + 1, ";");
    while (run.size() < kMaxListElements) {
        std::size_t units = run_unit_count(run.back());
        if (units != first_units)
            break;
        std::size_t p = run.back() + 1 + units;
        bool comma = semicolons ? text_is(p, ";")
                                : text_is(p, ",") || (text_is(p, "+") && level(label_after_first_));
        if (comma)
            ++p;
        if (semicolons && !comma)
            break;
        bool last = p < n && tok_[p].lower == "and";
        if (last)
            ++p;
        if (!comma && !last)
            break;
        if (p >= n || tok_[p].kind != TokenKind::Number || used_[p])
            break;
        // "1, 2 and 3, 4": a comma and a number after the last one part two lists; "-10 dBm, -13 dBm and
        // -7 dBm, result in dBm" ends the one, and so does "3, 6, 9, 12 and 15, starting from rest" (words
        // after the comma begin a clause).
        if (std::size_t after = p + 1 + run_unit_count(p);
            last && text_is(after, ",") && after + 1 < n && tok_[after + 1].kind == TokenKind::Number)
            break;
        // "1.2, 1.4, 1.1, 1.3 V": a voltage's or a current's unit written once, after the last number, is
        // every number's.
        if (run_unit_count(p) != first_units) {
            std::size_t after = p + 1 + run_unit_count(p);
            bool ends = !(text_is(after, ",") && after + 1 < n && tok_[after + 1].kind == TokenKind::Number) &&
                        !(after < n && tok_[after].lower == "and");
            std::optional<UnitReading> unit = read_unit_after(tok_, p);
            // "21, 22, 24, 23 °C": a temperature's unit too.
            static const std::optional<Dimension> kelvin = unit_dimension("K");
            bool temperature = unit && kelvin && same_dimension(unit->parsed.dim, *kelvin);
            if (first_units == 0 && run.size() >= 2 && ends && label_after_first_.empty() && unit &&
                !unit->prefix_only && (is_signal_level(unit->parsed.dim) || temperature))
                run.push_back(p);
            break;
        }
        // "a = 1, -0.9, 8 samples": a whole number before the things it counts is a count, no item.
        if (first_units == 0 && p + 1 < n && is_whole(tok_[p].value) && tok_[p].value >= 1.0) {
            static constexpr std::string_view kCounted[] = {"samples", "points", "outputs", "terms", "values", "taps"};
            if (std::find(std::begin(kCounted), std::end(kCounted), tok_[p + 1].lower) != std::end(kCounted))
                break;
        }
        // "a 1 V, 1 ms pulse": values in units of different kinds are no sequence.
        if (first_units > 0) {
            std::optional<UnitReading> a = read_unit_after(tok_, k), b = read_unit_after(tok_, p);
            if (a && b && !same_dimension(a->parsed.dim, b->parsed.dim))
                break;
        }
        run.push_back(p);
        if (last)
            break;
    }
    if (semicolons && run.size() < 3)
        run.resize(1);
    return run;
}

// "loses 3.7 dB; convert that -3.7 dB into a power ratio", "reaches 2 W; what is that 2 W in dBm?": a value
// after "that" or "this", of the size and in the unit of one said before it, points back to it. The two are
// one value; the one pointed with, signed as the question wants it, is read.
void Reader::values_said_again() {
    std::size_t n = tok_.size();
    auto unit_text = [&](std::size_t k) {
        std::optional<UnitReading> u = read_unit_after(tok_, k);
        std::size_t count = u ? u->count : (k + 1 < n && tok_[k + 1].lower.starts_with("db") ? 1 : 0);
        std::string text;
        for (std::size_t i = k + 1; i <= k + count && i < n; ++i)
            text += tok_[i].lower;
        return std::pair{text, count};
    };
    for (std::size_t k = 2; k < n; ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || tok_[k - 1].kind != TokenKind::Word ||
            (tok_[k - 1].lower != "that" && tok_[k - 1].lower != "this"))
            continue;
        auto [unit, count] = unit_text(k);
        if (unit.empty())
            continue;
        for (std::size_t j = k - 1; j-- > 0;) {
            if (tok_[j].kind != TokenKind::Number || used_[j])
                continue;
            auto [before, before_count] = unit_text(j);
            if (before == unit && std::fabs(tok_[j].value) == std::fabs(tok_[k].value)) {
                for (std::size_t i = j; i <= j + before_count; ++i)
                    used_[i] = 1;
            }
            break;
        }
    }
}

// A pure time: nobody writes "2k" for 2 kiloseconds.
bool Reader::is_time(const InputSpec &c) const {
    const QuantityKind *k = kind_of(c);
    if (!k)
        return false;
    KindDimension time;
    time.num[2] = 1;
    return k->dim == time;
}

bool Reader::is_power(const InputSpec &c) const {
    static const std::optional<Dimension> watt = unit_dimension("W");
    const QuantityKind *k = kind_of(c);
    return k != nullptr && watt && same_dimension(k->dim, *watt);
}

bool Reader::is_signal_level(const Dimension &dim) {
    static const std::optional<Dimension> volt = unit_dimension("V");
    static const std::optional<Dimension> ampere = unit_dimension("A");
    return (volt && dim == *volt) || (ampere && dim == *ampere);
}

// "a 3 V peak sawtooth": an amplitude given as a pure number takes a voltage or a current, in SI.
bool Reader::amplitude_in_volts(const ValuePosition &v, const InputSpec &c) const {
    std::string m = unicode::lower(c.meaning);
    // An amplitude ratio is no amplitude: "10 mV" is not a ratio of 0.01.
    return v.unit && !v.unit->prefix_only && !dimensioned(c) && c.type != "integer" &&
           is_signal_level(v.unit->parsed.dim) && m.find("amplitude") != std::string::npos &&
           m.find("ratio") == std::string::npos && m.find("gain") == std::string::npos;
}

// "1 krad/s" for an input in hertz: an angular frequency, placed as ω / 2π.
bool Reader::angular_rate(const ValuePosition &v, const InputSpec &c) const {
    static const std::optional<Dimension> hertz = unit_dimension("Hz");
    const QuantityKind *k = kind_of(c);
    return v.unit && !v.unit->prefix_only && v.unit->unit.ends_with("rad/s") && k && hertz &&
           same_dimension(k->dim, *hertz) && is_number_type(c.type);
}

// "2*pi*50", "2π·400", "pi*500": the number before the value that π multiplies it by, 0 when none.
double Reader::pi_multiple(std::size_t k) const {
    auto is_pi = [&](std::size_t i) { return tok_[i].lower == "pi" || tok_[i].lower == "π"; };
    auto joins = [&](std::size_t i) { return tok_[i].text == "*" || tok_[i].text == "·" || tok_[i].text == "×"; };
    if (k == 0)
        return 0.0;
    std::size_t i = k - 1;
    if (joins(i)) {
        if (i == 0)
            return 0.0;
        --i;
    }
    if (!is_pi(i))
        return 0.0;
    if (i >= 2 && joins(i - 1) && tok_[i - 2].kind == TokenKind::Number)
        return tok_[i - 2].value;
    if (i >= 1 && tok_[i - 1].kind == TokenKind::Number && !tok_[i].spaced)
        return tok_[i - 1].value;
    return 1.0;
}

// "(1 = Nyquist)", "(Nyquist = 1)", "of Nyquist" after the number at k: the last token that says so, 0 when none.
std::size_t Reader::nyquist_bracket_end(std::size_t k) const {
    // "0.2 of Nyquist", "0.25 times the Nyquist frequency", "0.1 × Nyquist"; the Nyquist rate is another thing.
    if (k + 2 < tok_.size() && (tok_[k + 1].lower == "of" || tok_[k + 1].lower == "times" || tok_[k + 1].text == "×" ||
                                tok_[k + 1].text == "*")) {
        std::size_t j = k + 2 + (tok_[k + 2].lower == "the");
        if (j < tok_.size() && tok_[j].lower == "nyquist") {
            if (j + 1 < tok_.size() && (tok_[j + 1].lower == "frequency" || tok_[j + 1].lower == "freq"))
                return j + 1;
            bool other = j + 1 < tok_.size() && tok_[j + 1].kind == TokenKind::Word && !is_stop_word(tok_[j + 1].lower);
            return other ? 0 : j;
        }
    }
    if (k + 5 >= tok_.size() || tok_[k + 1].text != "(" || tok_[k + 3].text != "=" || tok_[k + 5].text != ")")
        return 0;
    auto one = [&](std::size_t i) { return tok_[i].kind == TokenKind::Number && tok_[i].value == 1.0; };
    auto nyquist = [&](std::size_t i) { return tok_[i].lower == "nyquist"; };
    return (one(k + 2) && nyquist(k + 4)) || (nyquist(k + 2) && one(k + 4)) ? k + 5 : 0;
}

// The one value in hertz the question calls a sample rate ("fs = 48 kHz", "at 8 kHz sampling"), in Hz.
std::optional<double> Reader::stated_sample_rate() const {
    auto sampling = [&](std::size_t i) {
        if (i >= tok_.size())
            return false;
        const std::string &w = tok_[i].lower;
        return w == "fs" || w == "sampling" || w == "sampled" || w == "sample" || w == "samples";
    };
    std::optional<double> found;
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number)
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        if (!unit || unit->prefix_only || unit->unit.ends_with("rad/s") || !unit->unit.ends_with("Hz"))
            continue;
        std::size_t after = k + 1 + unit->count;
        bool said = sampling(after) || (k >= 1 && sampling(k - 1)) || (k >= 2 && sampling(k - 2)) ||
                    (k >= 3 && sampling(k - 3) && tok_[k - 1].lower == "of");
        if (!said)
            continue;
        if (found)
            return std::nullopt; // two sample rates: which one is not said
        found = tok_[k].value * unit->parsed.scale;
    }
    return found;
}

// The π written after the number at k ("3000π", "500*pi"), 0 when none.
std::size_t Reader::pi_after(std::size_t k) const {
    std::size_t j = k + 1;
    if (j < tok_.size() && (tok_[j].text == "*" || tok_[j].text == "·" || tok_[j].text == "×"))
        ++j;
    else if (j < tok_.size() && tok_[j].spaced)
        return 0;
    return j < tok_.size() && (tok_[j].lower == "pi" || tok_[j].lower == "π") ? j : 0;
}

// The number in rad/s that "2*pi*" or "2π·" starting at k multiplies, 0 when k starts none.
std::size_t Reader::rate_after_pi(std::size_t k) const {
    auto is_pi = [&](std::size_t i) { return i < tok_.size() && (tok_[i].lower == "pi" || tok_[i].lower == "π"); };
    auto joins = [&](std::size_t i) {
        return i < tok_.size() && (tok_[i].text == "*" || tok_[i].text == "·" || tok_[i].text == "×");
    };
    std::size_t j = k + 1;
    if (joins(j))
        ++j;
    else if (j < tok_.size() && tok_[j].spaced)
        return 0;
    if (!is_pi(j))
        return 0;
    ++j;
    if (joins(j))
        ++j;
    if (j >= tok_.size() || tok_[j].kind != TokenKind::Number || pi_multiple(j) != tok_[k].value)
        return 0;
    std::optional<UnitReading> unit = read_unit_after(tok_, j);
    return unit && !unit->prefix_only && unit->unit.ends_with("rad/s") ? j : 0;
}

bool Reader::compatible(const ValuePosition &v, const InputSpec &c) const {
    if (angular_rate(v, c))
        return true;
    // A level in dBm or dBW is a power: an input counted in watts takes it converted, unless the power
    // is all the capability takes (a conversion to dBm and dBW answers nothing about "30 dBW").
    if (v.watts && is_power(c))
        return proc_.inputs.size() > 1;
    if (v.watts) { // and never a gain or a ratio in dB
        std::string said = unicode::lower(c.meaning) + " " + unicode::lower(c.symbol);
        if (said.find("dbm") == std::string::npos && said.find("dbw") == std::string::npos)
            return false;
    }
    if (amplitude_in_volts(v, c))
        return true;
    // "a 5.8G link": nobody writes "12M" for megametres either: a bare mega prefix or larger is no length,
    // and no speed or area ("a 24 gig radar" is no 24 Gm/s).
    static const std::optional<Dimension> metre = unit_dimension("m"), speed = unit_dimension("m/s"),
                                          area = unit_dimension("m^2");
    auto length = [&] {
        auto is = [&](const std::optional<Dimension> &d) { return d && kind_of(c) && same_dimension(kind_of(c)->dim, *d); };
        return is(metre) || is(speed) || is(area);
    };
    bool fits = v.unit && v.unit->prefix_only
                    ? !is_time(c) && !(v.unit->parsed.scale >= 1e6 && length())
                    : dimensioned(c) ? v.unit && same_dimension(kind_of(c)->dim, v.unit->parsed.dim)
                                     : !v.unit || is_dimensionless(v.unit->parsed.dim);
    // "0.25 wavelength long", "0.1λ": a length in wavelengths, which only an input counted in them takes
    // (it had been placed as a velocity factor).
    if (fits && !v.unit && v.token + 1 < tok_.size() && tok_[v.token + 1].kind == TokenKind::Word) {
        const std::string &w = tok_[v.token + 1].lower;
        if ((w.starts_with("wavelength") || w == "λ" || w == "lambda") &&
            unicode::lower(c.meaning).find("wavelength") == std::string::npos)
            fits = false;
    }
    // A bit rate goes only to an input counted in bit/s.
    if (fits && v.unit && is_bit_rate(v.unit->unit))
        fits = unicode::lower(c.meaning).find("bit") != std::string::npos;
    // "20 kS/s" is a sampling rate, never a signal's frequency.
    if (fits && v.unit && v.unit->unit.ends_with("Hz") && per_sample(tok_, v))
        fits = unicode::lower(c.meaning).find("sampl") != std::string::npos;
    // "13 dB" is a level: it goes to an input given in dB, never to a plain ratio; "3k" is no level.
    std::string said = unicode::lower(c.meaning) + " " + unicode::lower(c.symbol);
    // (a frequency "cutoff (-3 dB)" is no level)
    bool in_db = !dimensioned(c) && (said.find("db") != std::string::npos || said.find("decibel") != std::string::npos);
    if (fits && v.decibels)
        fits = in_db;
    if (fits && v.unit && v.unit->prefix_only && in_db)
        fits = false;
    if (fits && c.type == "integer")
        fits = is_whole(v.value * (v.unit && !v.percent ? v.unit->parsed.scale : 1.0)) && !v.percent;
    return fits;
}

std::vector<std::size_t> Reader::fitting_inputs(const ValuePosition &v, const std::vector<const InputSpec *> &open) const {
    std::vector<std::size_t> out;
    for (std::size_t c = 0; c < open.size(); ++c)
        if (compatible(v, *open[c]))
            out.push_back(c);
    return out;
}

// The text of a value with a bare prefix in the unit of the input's kind: "96k" for a frequency is
// "96 kHz"; a compound unit takes the number in SI ("2.5e-05 m/s^2").
std::string Reader::prefixed_text(const ValuePosition &v, const InputSpec &in) const {
    const QuantityKind *k = kind_of(in);
    std::string unit = k ? k->unit : std::string();
    if (std::string prefixed = v.unit->unit + unit; !unit.empty() && parse_unit(prefixed) &&
                                                    parse_unit(unit) &&
                                                    same_dimension(k->dim, parse_unit(prefixed)->dim))
        return fmt::format("{} {}", v.text, prefixed);
    return fmt::format("{} {}", v.value * v.unit->parsed.scale, unit);
}

// The value a pure-number input takes: a percent over 100 unless the input is itself in percent, a
// scaled unit ("10 Mbps", "2k") times its scale.
InputValue Reader::plain_value(const ValuePosition &v, const InputSpec &in) const {
    double x = v.value;
    if (v.percent) {
        if (unicode::lower(in.meaning).find("percent") == std::string::npos)
            x /= 100.0;
    } else if (v.unit) {
        x *= v.unit->parsed.scale;
    }
    if (in.type == "integer" && !v.percent)
        return InputValue::from_int(saturating_i64(x));
    if (v.quotient) // written as a Float, "2.0", as a division gives it
        return InputValue::from_json(Json::float_number(x));
    return InputValue::from_float(x);
}

bool Reader::lone_value_fits(const ValuePosition &v, const std::vector<float> &row, const InputSpec &c) const {
    if (std::any_of(row.begin(), row.end(), [](float x) { return x != 0.0f; }) || !compatible(v, c))
        return false;
    if (dimensioned(c) || (v.unit && !is_dimensionless(v.unit->parsed.dim)))
        return false;
    if (c.type == "integer" && !is_whole(v.value))
        return false;
    for (const std::string &w : word_set(c.meaning)) {
        if (!is_generic_word(w) && unicode::code_point_count(w) >= 2)
            return false;
    }
    return std::none_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
        return context_score(v.context, meaning_and_symbol_words(o.meaning, o.symbol),
                             model_.word_weights) > 0.0f;
    });
}

// A value whose unit fits exactly one open input, which no other open value fits, is that input's.
namespace {

// "the sample rate is 22.05 kHz and the corner 4 kHz": beside another frequency, the one said to be the
// sample rate is never the signal's. (Alone, the doubt about the word "sample" beside it says more.)
// "a cutoff of 3 kHz for a sampling rate of 12 kHz": words after a value that run into "of" (or "is", "=")
// before the next number are that number's label, not this value's.
bool labels_the_next_value(const std::vector<QuestionToken> &tok, const ValuePosition &v) {
    std::size_t i = v.token + v.span + 1;
    bool rate = false;
    for (; i < tok.size() && tok[i].kind == TokenKind::Word; ++i) {
        const std::string &w = tok[i].lower;
        if ((w == "of" || w == "is") && i + 1 < tok.size() && tok[i + 1].kind == TokenKind::Number)
            return rate;
        rate = rate || w == "rate";
    }
    return rate && i + 1 < tok.size() && (tok[i].text == "=" || tok[i].text == ":") &&
           tok[i + 1].kind == TokenKind::Number;
}

bool rate_for_another(const std::vector<QuestionToken> &tok, const std::vector<ValuePosition> &values,
                      const ValuePosition &v, const InputSpec &in) {
    auto hertz = [](const ValuePosition &x) { return x.unit && !x.unit->prefix_only && x.unit->unit.ends_with("Hz"); };
    auto said = [&](std::string_view w) {
        return std::any_of(v.context.begin(), v.context.end(), [&](const ContextWord &x) { return x.word == w; });
    };
    return hertz(v) && (said("sampling") || said("sample")) && said("rate") && !labels_the_next_value(tok, v) &&
           unicode::lower(in.meaning).find("sampl") == std::string::npos &&
           std::count_if(values.begin(), values.end(), hertz) > 1;
}

} // namespace

// "at 2 kHz with a sampling rate of 10 kHz": words after a value that lead on to the next value are that
// value's label. They point nothing at the first when its own words before it name no input.
bool Reader::words_label_later_value(const ValuePosition &v, const ValuePosition &later, const WordSet &input) const {
    std::size_t end = v.token + v.span + 1;
    if (later.token < end)
        return false;
    for (std::size_t i = end; i < later.token; ++i)
        if (ends_context(tok_[i]) || tok_[i].kind != TokenKind::Word)
            return false;
    std::vector<QuestionToken> head(tok_.begin(), tok_.begin() + static_cast<std::ptrdiff_t>(end));
    if (context_score(context_words(head, v.token, v.span), input, model_.word_weights) > 0.0f)
        return false;
    std::vector<QuestionToken> upto(tok_.begin(), tok_.begin() + static_cast<std::ptrdiff_t>(later.token + 1));
    return context_score(context_words(upto, later.token, 0), input, model_.word_weights) > 0.0f;
}

void Reader::place_by_unit(const std::vector<ValuePosition> &values,
                           const std::vector<const InputSpec *> &open,
                           const std::vector<std::vector<float>> &scores, const std::vector<WordSet> &words,
                           Assignment &a) const {
    // "the ADC samples at 48 kHz": the rate a thing samples at is a sampling rate, not the highest
    // frequency of what it samples. ("sampling at", "sampled at" are doubted where the value is read.)
    auto sampled_at = [&](std::size_t r) {
        std::size_t k = values[r].token;
        if (k < 2 || tok_[k - 1].lower != "at" || tok_[k - 2].kind != TokenKind::Word)
            return false;
        const std::string &w = tok_[k - 2].lower;
        return w == "samples" || w == "sample" || w == "digitizes" || w == "digitises";
    };
    auto fits = [&](std::size_t r, std::size_t c) {
        const std::optional<UnitReading> &u = values[r].unit;
        if (u && is_bit_rate(u->unit)) // a rate in bit/s fits only an input counted in bit/s
            return compatible(values[r], *open[c]);
        if (sampled_at(r) && unicode::lower(open[c]->meaning).find("highest") != std::string::npos)
            return false;
        return u && (u->prefix_only || !is_dimensionless(u->parsed.dim)) &&
               (dimensioned(*open[c]) || amplitude_in_volts(values[r], *open[c])) && compatible(values[r], *open[c]) &&
               !rate_for_another(tok_, values, values[r], *open[c]);
    };
    std::vector<std::size_t> left;
    auto [asked_start, asked_end] = asked_clause(ask_tok_);
    for (std::size_t r : a.rows_left) {
        // Words that point the value at an input already taken leave it unread.
        bool taken = false;
        for (std::size_t c = 0; c < open.size(); ++c) {
            bool free = std::find(a.columns_left.begin(), a.columns_left.end(), c) != a.columns_left.end();
            if (free || scores[r][c] <= 0.0f)
                continue;
            auto owner = std::find_if(a.pairs.begin(), a.pairs.end(), [&](const auto &p) { return p.second == c; });
            taken = taken || owner == a.pairs.end() || !words_label_later_value(values[r], values[owner->first], words[c]);
        }
        if (taken) {
            left.push_back(r);
            continue;
        }
        std::vector<std::size_t> cols;
        for (std::size_t c : a.columns_left) {
            if (fits(r, c))
                cols.push_back(c);
        }
        // "a 100 ohm load": the load resistance before the optional reactance. An optional input of the same
        // kind as a required one is never given a value by its unit alone ("the generator is 50 Ω" is no load
        // reactance).
        std::erase_if(cols, [&](std::size_t c) {
            return !open[c]->required && (cols.size() > 1 || std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                                              return in.required && in.kind == open[c]->kind;
                                          }));
        });
        // "a 500 kW radar": a limit (a minimum detectable power, a maximum) is always named, never
        // given by its unit alone.
        if (cols.size() > 1) {
            auto limit = [&](std::size_t c) {
                std::string m = unicode::lower(open[c]->meaning);
                return m.find("minimum") != std::string::npos || m.find("maximum") != std::string::npos;
            };
            if (std::count_if(cols.begin(), cols.end(), [&](std::size_t c) { return !limit(c); }) == 1)
                std::erase_if(cols, limit);
        }
        // "b = [1, 1] at 2 kHz": a sampling rate is named ("sampled at", "fs"), never given by its unit
        // alone beside another input of its kind.
        if (cols.size() > 1) {
            auto sampling = [&](std::size_t c) {
                std::string m = unicode::lower(open[c]->meaning);
                return m.find("sampling rate") != std::string::npos || m.find("cutoff") != std::string::npos;
            };
            if (std::count_if(cols.begin(), cols.end(), [&](std::size_t c) { return !sampling(c); }) == 1)
                std::erase_if(cols, sampling);
        }
        bool alone = cols.size() == 1 && std::none_of(a.rows_left.begin(), a.rows_left.end(), [&](std::size_t o) {
                         return o != r && fits(o, cols.front());
                     });
        // "the band goes to 100 kHz, but what is the magnitude at 40 kHz?": the point the asking clause
        // evaluates at is the input's, over values of its kind said elsewhere.
        auto in_asked = [&](std::size_t row) {
            std::size_t k = values[row].token;
            return k >= asked_start && k < asked_end;
        };
        if (!alone && cols.size() == 1 && in_asked(r) && values[r].token > 0 && tok_[values[r].token - 1].lower == "at")
            alone = std::none_of(a.rows_left.begin(), a.rows_left.end(), [&](std::size_t o) {
                return o != r && fits(o, cols.front()) && in_asked(o);
            });
        if (alone) {
            a.pairs.emplace_back(r, cols.front());
            std::erase(a.columns_left, cols.front());
        } else {
            left.push_back(r);
        }
    }
    a.rows_left = std::move(left);
}

// "10 mhz" could be mHz or MHz: say so rather than guess.
void Reader::doubt_unit_spelling(std::size_t k) {
    if (k + 1 >= tok_.size() || tok_[k + 1].kind != TokenKind::Word || read_unit_after(tok_, k))
        return;
    UnitSpelling spelling = unit_spelling(tok_[k + 1].text);
    if (spelling.rivals.size() >= 2)
        doubt(fmt::format("the unit '{}' could be {}", tok_[k + 1].text, fmt::join(spelling.rivals, " or ")));
}

// The word right before a value, or right after it and its unit, names the input: "vswr 1.8", "16 bit".
bool Reader::named_next_to(const ValuePosition &v, const WordSet &input) const {
    std::size_t span = v.span;
    auto names = [&](std::size_t i) {
        if (i >= tok_.size() || tok_[i].kind != TokenKind::Word)
            return false;
        for (std::string_view piece : dash_pieces(tok_[i].lower)) {
            std::string p = normalize_word(without_apostrophes(piece));
            if (!is_stop_word(p) && input.contains(p))
                return true;
        }
        return false;
    };
    std::size_t after = v.token + span + 1;
    if (after + 1 < tok_.size() && tok_[after].text == "-" && !tok_[after].spaced) // "16-bit"
        ++after;
    return (v.token > 0 && names(v.token - 1)) || names(after);
}

// "sideband pair 3", "harmonic 5", "bin 7": a whole number written right after a noun that names the
// integer it counts is that index, even when the noun is also the result's word.
bool Reader::index_named_before(const ValuePosition &v, const InputSpec &in, const WordSet &input) const {
    if (in.type != "integer" || v.unit || v.percent || v.decibels || v.quotient || v.value != std::floor(v.value))
        return false;
    std::size_t k = v.token;
    auto names = [&](std::size_t i) {
        for (std::string_view piece : dash_pieces(tok_[i].lower)) {
            std::string p = normalize_word(without_apostrophes(piece));
            if (!is_stop_word(p) && !is_generic_word(p) && input.contains(p))
                return true;
        }
        return false;
    };
    auto word = [&](std::size_t i) {
        return tok_[i].kind == TokenKind::Word && !is_stop_word(normalize_word(tok_[i].lower));
    };
    // one noun, or the counted noun and one more ("sideband pair 3", "side frequency 2")
    if (k < 1 || !word(k - 1))
        return false;
    return names(k - 1) || (k >= 2 && word(k - 2) && names(k - 2));
}

// "at 10 GHz", "for a 1024-pt window": a value brought in by a preposition is a condition the question
// sets, not a description of the result.
bool Reader::brought_by_preposition(const ValuePosition &v) const {
    static constexpr std::string_view kPrepositions[] = {"at", "for", "with", "from", "over", "to",
                                                         "on", "by", "using", "into", "through", "between", "matching"};
    for (std::size_t i = v.token; i > 0; --i) {
        const QuestionToken &t = tok_[i - 1];
        if (t.kind != TokenKind::Word)
            return false;
        if (t.lower == "a" || t.lower == "an" || t.lower == "the")
            continue;
        // "its spectrum around 1 MHz" sets where; "a power of around 5 W" says how much.
        if (t.lower == "around" || t.lower == "near") {
            static constexpr std::string_view kBeing[] = {"of", "is", "are", "was", "were", "be"};
            return i < 2 || std::find(std::begin(kBeing), std::end(kBeing), tok_[i - 2].lower) == std::end(kBeing);
        }
        return std::find(std::begin(kPrepositions), std::end(kPrepositions), t.lower) !=
               std::end(kPrepositions);
    }
    return false;
}

// "alias frequency of 1.9 MHz": the value is what the asked result is of, not that result.
bool Reader::of_asked_head(std::size_t k) const {
    if (asked_head_end_ == 0 || asked_head_end_ >= k || tok_[asked_head_end_].lower != "of")
        return false;
    for (std::size_t i = asked_head_end_ + 1; i < k; ++i)
        if (tok_[i].lower != "a" && tok_[i].lower != "an" && tok_[i].lower != "the")
            return false;
    return true;
}

// A value with a unit describes a result only of the same kind: "period of a 50 Hz signal".
bool Reader::could_be(const ValuePosition &v, const OutputSpec &o) const {
    if (v.unit && is_bit_rate(v.unit->unit)) // "10 Mbps" describes only a result in bit/s
        return unicode::lower(o.meaning).find("bit") != std::string::npos;
    if (!v.unit || is_dimensionless(v.unit->parsed.dim) || o.kind.empty()) // no kind: it may be
        return true;
    auto it = pack_.kinds.find(o.kind); // a named kind not in the map ("number") is a pure number
    return it != pack_.kinds.end() && same_dimension(it->second.dim, v.unit->parsed.dim);
}

// The open input of the unit's kind whose meaning holds `word`, when exactly one does.
const InputSpec *Reader::open_input_saying(std::string_view word, const Dimension &dim) const {
    const InputSpec *found = nullptr;
    for (const InputSpec &in : proc_.inputs) {
        if (!is_number_type(in.type) || placed_.contains(in.symbol) || !dimensioned(in) ||
            !same_dimension(kind_of(in)->dim, dim))
            continue;
        std::string text = unicode::lower(in.meaning) + " " + unicode::lower(in.symbol);
        if (text.find(word) == std::string::npos)
            continue;
        if (found)
            return nullptr;
        found = &in;
    }
    return found;
}

// "30+j40 ohm", "25 - j10 Ω": a complex impedance is a resistance and a reactance.
void Reader::complex_values() {
    std::size_t n = tok_.size();
    for (std::size_t k = 0; k + 2 < n; ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || !(tok_[k + 1].text == "+" || tok_[k + 1].text == "-"))
            continue;
        std::size_t j = k + 2;
        std::string imag;
        if (tok_[j].kind == TokenKind::Word && tok_[j].lower.size() > 1 && tok_[j].lower[0] == 'j') {
            imag = tok_[j].text.substr(1);
        } else if (tok_[j].lower == "j" && j + 1 < n && tok_[j + 1].kind == TokenKind::Number &&
                   !tok_[j + 1].spaced) {
            imag = tok_[++j].text;
        } else if (tok_[j].kind == TokenKind::Number && j + 1 < n && !tok_[j + 1].spaced &&
                   (tok_[j + 1].lower == "j" || tok_[j + 1].lower == "i")) {
            // "40+30j", "30 + 40i": the imaginary unit written after its number
            imag = tok_[j++].text;
        } else {
            continue;
        }
        double x = 0.0;
        if (!read_double(imag, x))
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok_, j);
        // "25 + j25 R": engineers write R for ohms, as in "50R".
        if (!unit && j + 1 < n && tok_[j + 1].text == "R")
            if (std::expected<ParsedUnit, std::string> ohm = parse_unit("ohm"))
                unit = UnitReading{"ohm", 1, *ohm};
        // "ZL = 30 - j40", "a load of 25 + j25": the load's symbol or name gives the unit the parts leave
        // out (a lone "z = 0.5 + j0.5" is a point of the z-plane).
        std::size_t named = k == 0 ? 0 : k - 1;
        static constexpr std::string_view kLinks[] = {"=", ":", "of", "is"};
        while (named > 0 && k - named < 3 && std::ranges::find(kLinks, tok_[named].lower) != std::end(kLinks))
            --named;
        static constexpr std::string_view kLoads[] = {"zl", "z_l", "zload", "load"};
        if (!unit && k > 0 && std::ranges::find(kLoads, tok_[named].lower) != std::end(kLoads))
            if (std::expected<ParsedUnit, std::string> ohm = parse_unit("ohm"))
                unit = UnitReading{"ohm", 0, *ohm};
        if (!unit || unit->prefix_only || is_dimensionless(unit->parsed.dim))
            continue;
        std::string im = (tok_[k + 1].text == "-" ? "-" : "") + imag;
        for (std::size_t u = k; u <= j + unit->count; ++u)
            used_[u] = 1;
        const InputSpec *re_in = open_input_saying("resistance", unit->parsed.dim);
        const InputSpec *im_in = open_input_saying("reactance", unit->parsed.dim);
        if (!re_in || !im_in) {
            ++out_.unread;
            continue;
        }
        placed_.insert_or_assign(re_in->symbol, InputValue::from_text(fmt::format("{} {}", tok_[k].text, unit->unit)));
        placed_.insert_or_assign(im_in->symbol, InputValue::from_text(fmt::format("{} {}", im, unit->unit)));
    }
}

// "the fundamental at 2 V and harmonics of 0.1, 0.06 and 0.03 V", "fundamental 1 V, 2nd harmonic
// 3 mV, 3rd harmonic 1 mV": a list of amplitudes that starts with the fundamental.
void Reader::harmonic_amplitudes() {
    const InputSpec *list = nullptr;
    for (const InputSpec &in : proc_.inputs)
        if (in.type == "vector" && !placed_.contains(in.symbol) &&
            unicode::lower(in.meaning).find("fundamental and harmonics") != std::string::npos)
            list = &in;
    if (list == nullptr)
        return;
    std::size_t n = tok_.size();
    auto skip_link = [&](std::size_t i) {
        while (i < n && (tok_[i].lower == "of" || tok_[i].lower == "at" || tok_[i].lower == "is" ||
                         tok_[i].lower == "are" || tok_[i].text == "=" || tok_[i].text == ":"))
            ++i;
        return i;
    };
    // "harmonics come in at 10 mV", "the fundamental reads 1 V": a verb of measuring before the value.
    static constexpr std::string_view kReported[] = {"came", "come", "comes", "in", "out", "measure", "measures",
                                                     "measured", "read", "reads", "sit", "sits", "show", "shows",
                                                     "were", "was", "at"};
    auto reported = [&](std::size_t i, auto &&amp_at) {
        for (std::size_t w = i; w < n && w < i + 4 && !amp_at(i); ++w) {
            if (std::find(std::begin(kReported), std::end(kReported), tok_[w].lower) == std::end(kReported))
                break;
            if (amp_at(w + 1))
                return w + 1;
        }
        return i;
    };
    // A number and its unit: the value in SI, the unit's dimension, and the token after it.
    struct Amp {
        double x;
        std::optional<Dimension> dim;
        double scale;
        std::size_t end;
    };
    static const std::optional<Dimension> watt = unit_dimension("W");
    auto is_power_dim = [&](const Dimension &d) { return watt && d == *watt; };
    auto amp = [&](std::size_t i) -> std::optional<Amp> {
        if (i >= n || tok_[i].kind != TokenKind::Number || used_[i])
            return std::nullopt;
        std::optional<UnitReading> u = read_unit_after(tok_, i);
        if (u && (u->prefix_only || !(is_signal_level(u->parsed.dim) || is_power_dim(u->parsed.dim))))
            return std::nullopt;
        // "2 Vrms", "50 mVpp": a volt with its reference written into the unit.
        if (!u && i + 1 < n)
            if (std::optional<std::string> volts = voltage_with_reference(tok_[i + 1].text))
                if (auto parsed = parse_unit(*volts))
                    return Amp{tok_[i].value, parsed->dim, parsed->scale, i + 2};
        return Amp{tok_[i].value, u ? std::optional<Dimension>(u->parsed.dim) : std::nullopt,
                   u ? u->parsed.scale : 1.0, i + 1 + (u ? u->count : 0)};
    };
    // "nothing", "none" or "zero" in a harmonic's place is an amplitude of 0 in any unit.
    auto absent = [&](std::size_t i) {
        return i < n && (tok_[i].lower == "nothing" || tok_[i].lower == "none" || tok_[i].lower == "zero");
    };
    // "V1 = 1 V, V2 = 0.05 V": the amplitudes by their symbols, when the second one is written too.
    auto says = [&](std::string_view w) {
        return std::any_of(tok_.begin(), tok_.end(), [&](const QuestionToken &t) { return t.lower == w; });
    };
    const char symbol_letter = says("v1") && says("v2") ? 'v' : 'h';
    std::optional<Amp> fundamental;
    std::size_t first = n;
    std::vector<std::size_t> fundamental_label;
    for (std::size_t k = 0; k < n && !fundamental; ++k) {
        const std::string &w = tok_[k].lower;
        bool symbol = w.size() == 2 && w[0] == symbol_letter && w[1] == '1';
        if (w != "fundamental" && w != "fund" && !symbol)
            continue;
        // "a fundamental amplitude of 2 V", "the fundamental level is 1 V": the noun of what is measured.
        std::size_t after = k + 1;
        if (after < n && (tok_[after].lower == "amplitude" || tok_[after].lower == "level"))
            ++after;
        if (std::optional<Amp> a = amp(reported(skip_link(after), amp))) {
            fundamental = a, first = reported(skip_link(after), amp);
            if (w != "fundamental")
                fundamental_label.push_back(k);
            continue;
        }
        // "a 10 V fundamental": the value and its unit just before the word.
        for (std::size_t j = k >= 4 ? k - 4 : 0; j < k && !fundamental && w == "fundamental"; ++j)
            if (std::optional<Amp> a = amp(j); a && a->dim && a->end == k)
                fundamental = a, first = j;
        // "2.0 at the fundamental", "1 V for the fundamental": the value the words after it label.
        std::size_t link = k > 0 && tok_[k - 1].lower == "the" ? k - 1 : k;
        if (!fundamental && w == "fundamental" && link > 0 &&
            (tok_[link - 1].lower == "at" || tok_[link - 1].lower == "for"))
            for (std::size_t j = link >= 5 ? link - 5 : 0; j + 1 < link && !fundamental; ++j)
                if (std::optional<Amp> a = amp(j); a && a->end == link - 1)
                    fundamental = a, first = j;
    }
    if (!fundamental) {
        amplitudes_at_harmonic_frequencies(*list);
        return;
    }
    std::vector<Amp> harmonics;
    std::vector<std::size_t> taken{first};
    static constexpr std::string_view kOrdinals[] = {"2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th"};
    std::vector<std::size_t> ordinals; // the digits of "2nd", and the words that say a harmonic is absent
    // Each harmonic by its ordinal, in any order; after one "2nd harmonic", "3rd 0.05 V" names the next.
    std::vector<std::optional<Amp>> by_order;
    // "2nd, 3rd and 4th harmonic amplitudes of 1.2 V, 0.6 V and 0.3 V": ordinals listed, then as many values
    // in their order.
    auto ordinal_at = [&](std::size_t i, std::size_t &next) -> std::optional<std::size_t> {
        if (i >= n)
            return std::nullopt;
        std::string w = tok_[i].lower;
        next = i + 1;
        if (i + 1 < n && tok_[i].kind == TokenKind::Number && !tok_[i + 1].spaced && is_ordinal_suffix(tok_[i + 1].lower))
            w = tok_[i].text + tok_[i + 1].lower, next = i + 2;
        auto at = std::find(std::begin(kOrdinals), std::end(kOrdinals), w);
        return at == std::end(kOrdinals) ? std::nullopt : std::optional<std::size_t>(at - std::begin(kOrdinals));
    };
    std::vector<std::size_t> listed_tokens; // ordinals read with such a list
    for (std::size_t k = 0; k < n && by_order.empty(); ++k) {
        std::vector<std::pair<std::size_t, std::size_t>> listed; // order, first token
        std::size_t i = k, next = 0;
        while (std::optional<std::size_t> o = ordinal_at(i, next)) {
            listed.emplace_back(*o, i);
            i = next + text_is(next, ",");
            i += i < n && tok_[i].lower == "and";
        }
        if (listed.size() < 2 || i >= n || normalize_word(tok_[i].lower) != "harmonic")
            continue;
        ++i;
        if (i < n && (normalize_word(tok_[i].lower) == "amplitude" || normalize_word(tok_[i].lower) == "level"))
            ++i;
        std::size_t v = reported(skip_link(i), amp);
        std::vector<std::size_t> run;
        for (std::optional<Amp> a; run.size() < listed.size() && (a = amp(v));) {
            run.push_back(v);
            v = a->end + text_is(a->end, ",");
            v += v < n && tok_[v].lower == "and";
        }
        if (run.size() != listed.size() || amp(v))
            return;
        for (std::size_t r = 0; r < run.size(); ++r) {
            std::size_t order = listed[r].first;
            if (by_order.size() <= order)
                by_order.resize(order + 1);
            if (by_order[order])
                return;
            by_order[order] = *amp(run[r]);
            taken.push_back(run[r]);
            listed_tokens.push_back(listed[r].second);
            if (tok_[listed[r].second].kind == TokenKind::Number)
                ordinals.push_back(listed[r].second);
        }
        k = v;
    }
    // "the 2nd through 5th harmonics at ...": the ordinals of a range before "harmonics", where the
    // first is the 2nd; the number of values after it is checked below. 0 where none is written.
    auto ordinal_value = [&](std::size_t i) -> double {
        return i + 1 < n && tok_[i].kind == TokenKind::Number && is_whole(tok_[i].value) && !tok_[i + 1].spaced &&
                       is_ordinal_suffix(tok_[i + 1].lower)
                   ? tok_[i].value
                   : 0.0;
    };
    auto ordinal_range = [&](std::size_t k) -> double {
        if (k < 5 || tok_[k].lower != "harmonics" || ordinal_value(k - 5) != 2.0 ||
            !(tok_[k - 3].lower == "to" || tok_[k - 3].lower == "through" || tok_[k - 3].lower == "thru"))
            return 0.0;
        double last = ordinal_value(k - 2);
        return last > 2.0 && last < 40.0 ? last : 0.0;
    };
    std::vector<std::size_t> range_ordinals;
    for (std::size_t k = 0; k < n; ++k)
        if (ordinal_range(k) != 0.0)
            range_ordinals.insert(range_ordinals.end(), {k - 5, k - 2});
    // "10 V at the fundamental, 0.3 V at the 2nd harmonic and 0.4 V at the 3rd": the value before "at the"
    // is the ordinal's, as it is the fundamental's.
    auto value_before_at = [&](std::size_t start) -> std::optional<std::size_t> {
        std::size_t link = start > 0 && tok_[start - 1].lower == "the" ? start - 1 : start;
        if (link < 2 || (tok_[link - 1].lower != "at" && tok_[link - 1].lower != "for"))
            return std::nullopt;
        for (std::size_t j = link >= 6 ? link - 6 : 0; j + 1 < link; ++j)
            if (std::optional<Amp> a = amp(j); a && a->end == link - 1 && j != first &&
                                               std::find(taken.begin(), taken.end(), j) == taken.end())
                return j;
        return std::nullopt;
    };
    // Beside a fundamental with its value, an ordinal with a value of its own names a harmonic.
    bool named = true;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        if (std::find(listed_tokens.begin(), listed_tokens.end(), k) != listed_tokens.end()) {
            k += tok_[k].kind == TokenKind::Number;
            continue;
        }
        if (std::find(range_ordinals.begin(), range_ordinals.end(), k) != range_ordinals.end()) {
            ++k;
            continue;
        }
        std::string w = tok_[k].lower;
        std::size_t digits = n;
        if (tok_[k].kind == TokenKind::Number && k + 1 < n && !tok_[k + 1].spaced && is_ordinal_suffix(tok_[k + 1].lower))
            digits = k, w = tok_[k].text + tok_[k + 1].lower, ++k;
        // "H2 = 20 mV": the harmonic's own symbol.
        bool symbol = w.size() == 2 && w[0] == symbol_letter && w[1] >= '2' && w[1] <= '9' && tok_[k].kind == TokenKind::Word;
        if (symbol)
            w = kOrdinals[static_cast<std::size_t>(w[1] - '2')];
        // "second harmonic 3.6 mV": an ordinal in words, only right before "harmonic".
        static constexpr std::string_view kOrdinalWords[] = {"second", "third",   "fourth", "fifth",
                                                             "sixth",  "seventh", "eighth", "ninth"};
        bool spelled = false;
        if (auto o = std::find(std::begin(kOrdinalWords), std::end(kOrdinalWords), w);
            o != std::end(kOrdinalWords) && k + 1 < n &&
            (normalize_word(tok_[k + 1].lower) == "harmonic" || value_before_at(k)))
            w = kOrdinals[static_cast<std::size_t>(o - std::begin(kOrdinalWords))], spelled = true;
        auto at = std::find(std::begin(kOrdinals), std::end(kOrdinals), w);
        if (at == std::end(kOrdinals) || k + 1 >= n)
            continue;
        bool word = symbol || normalize_word(tok_[k + 1].lower) == "harmonic";
        if (!word && !named)
            continue;
        std::size_t v = skip_link(k + 1 + (word && !symbol));
        // "30 mV of 2nd and 40 mV of 3rd harmonic": the value before "of" is the ordinal's.
        std::size_t start = digits != n ? digits : k;
        if (start >= 2 && tok_[start - 1].lower == "of")
            for (std::size_t j = start >= 6 ? start - 6 : 0; j + 1 < start; ++j)
                if (std::optional<Amp> a = amp(j); a && a->end == start - 1 && j != first) {
                    v = j;
                    break;
                }
        // "a 0.05 V second harmonic": the value and its unit just before the ordinal, as with the fundamental,
        // where none follows "harmonic".
        if (word && !symbol && !absent(v) && !amp(v) && start >= 2)
            for (std::size_t j = start >= 4 ? start - 4 : 0; j < start; ++j)
                if (std::optional<Amp> a = amp(j); a && a->dim && a->end == start && j != first &&
                                                   std::find(taken.begin(), taken.end(), j) == taken.end()) {
                    v = j;
                    break;
                }
        if (!absent(v) && !amp(v))
            if (std::optional<std::size_t> b = value_before_at(start))
                v = *b;
        if (!word && !absent(v) && !amp(v))
            continue; // a bare ordinal of something else
        named = true;
        std::size_t order = static_cast<std::size_t>(at - std::begin(kOrdinals));
        if (by_order.size() <= order)
            by_order.resize(order + 1);
        if (by_order[order])
            return;
        if (absent(v)) {
            by_order[order] = Amp{0.0, std::nullopt, 1.0, v + 1};
            ordinals.push_back(v);
        } else if (std::optional<Amp> a = amp(v)) {
            by_order[order] = *a;
            taken.push_back(v);
        } else {
            return;
        }
        if (digits != n)
            ordinals.push_back(digits);
        if (symbol || spelled)
            ordinals.push_back(k);
    }
    for (const std::optional<Amp> &h : by_order) {
        if (!h)
            return; // a harmonic between those given is not said
        harmonics.push_back(*h);
    }
    // The absent ones take the unit the others are written in.
    for (Amp &h : harmonics)
        if (h.x == 0.0 && !h.dim && fundamental->dim)
            h.dim = fundamental->dim;
    if (harmonics.empty()) {
        // "harmonics of 0.1, 0.06 and 0.03 V": the unit written once, after the last; "harmonics 2 to 5
        // at ...": as many values as the numbers name.
        for (std::size_t k = 0; k + 1 < n && harmonics.empty(); ++k) {
            if (tok_[k].lower != "harmonics")
                continue;
            std::size_t v = skip_link(k + 1);
            std::optional<std::size_t> count;
            if (double last = ordinal_range(k); last != 0.0) {
                count = static_cast<std::size_t>(last) - 1;
                ordinals.push_back(k - 5), ordinals.push_back(k - 2);
                v = reported(v, amp);
            } else if (v + 3 < n && tok_[v].kind == TokenKind::Number && tok_[v + 2].kind == TokenKind::Number &&
                (tok_[v + 1].lower == "to" || tok_[v + 1].lower == "through" || tok_[v + 1].text == "-") &&
                !read_unit_after(tok_, v + 2) && tok_[v].value == 2.0 && is_whole(tok_[v + 2].value) &&
                tok_[v + 2].value > 2.0 && tok_[v + 2].value < 40.0) {
                count = static_cast<std::size_t>(tok_[v + 2].value) - 1;
                ordinals.push_back(v), ordinals.push_back(v + 2);
                v = skip_link(v + 3);
                // "harmonics 2 to 4 came out at 0.3, 0.2 and 0.1 V", "... measure 0.2 and 0.1 V"
                static constexpr std::string_view kReport[] = {"came", "come", "out", "measure", "measured",
                                                               "read", "sit", "show", "were", "at"};
                for (std::size_t w = v; w < n && w < v + 4 && !amp(v); ++w) {
                    if (std::find(std::begin(kReport), std::end(kReport), tok_[w].lower) == std::end(kReport))
                        break;
                    if (amp(w + 1))
                        v = w + 1;
                }
                // "0.04, 0.02 and 0.01 V at harmonics 2 to 4": the values the numbers label come before
                // them, as many as they name.
                std::size_t link = k > 0 && tok_[k - 1].lower == "the" ? k - 1 : k;
                if (!amp(v) && link > 0 && (tok_[link - 1].lower == "at" || tok_[link - 1].lower == "for")) {
                    std::vector<std::size_t> before;
                    for (std::size_t end = link - 1; before.size() < *count;) {
                        std::size_t found = n;
                        for (std::size_t j = end >= 4 ? end - 4 : 0; j < end && found == n; ++j)
                            if (std::optional<Amp> a = amp(j); a && a->end == end)
                                found = j;
                        if (found == n)
                            break;
                        before.push_back(found);
                        end = found;
                        if (before.size() < *count && end > 0 && tok_[end - 1].lower == "and")
                            --end;
                        if (before.size() < *count && end > 0 && text_is(end - 1, ","))
                            --end;
                        if (before.size() < *count && end == found)
                            break;
                    }
                    if (before.size() == *count && std::find(before.begin(), before.end(), first) == before.end()) {
                        for (auto b = before.rbegin(); b != before.rend(); ++b) {
                            harmonics.push_back(*amp(*b));
                            taken.push_back(*b);
                        }
                        break;
                    }
                }
            }
            for (; std::optional<Amp> a = amp(v);) {
                harmonics.push_back(*a);
                taken.push_back(v);
                std::size_t next = a->end;
                bool comma = text_is(next, ",");
                next += comma;
                bool last = next < n && tok_[next].lower == "and";
                next += last;
                if (!comma && !last)
                    break;
                v = next;
            }
            if (count && harmonics.size() != *count)
                return;
        }
        if (harmonics.size() >= 2 && !harmonics.back().dim.has_value() && fundamental->dim)
            return;
        for (Amp &h : harmonics)
            if (!h.dim && harmonics.back().dim)
                h = Amp{h.x, harmonics.back().dim, harmonics.back().scale, h.end};
    }
    if (harmonics.empty())
        return;
    // All in one kind of unit, or all plain numbers.
    for (const Amp &h : harmonics)
        if (h.dim.has_value() != fundamental->dim.has_value() || (h.dim && !(*h.dim == *fundamental->dim)))
            return;
    // Powers into one load: the amplitudes go as their square roots.
    bool powers = fundamental->dim && is_power_dim(*fundamental->dim);
    auto level = [&](const Amp &a) { return powers ? std::sqrt(a.x * a.scale) : a.x * a.scale; };
    Json::Array items{Json::number(level(*fundamental))};
    for (const Amp &h : harmonics)
        items.push_back(Json::number(level(h)));
    // A reference ("Vrms", "rms", "peak") said of the amplitudes cancels in their ratio when no two say
    // different ones; different ones are left for the doubts.
    std::vector<std::size_t> references;
    std::string reference;
    bool mixed = false;
    auto note_reference = [&](std::size_t i) {
        if (i >= n || tok_[i].kind != TokenKind::Word)
            return;
        std::string_view w = tok_[i].lower;
        for (std::string_view prefix : {"mv", "uv", "v"})
            if (w.size() > prefix.size() + 1 && w.starts_with(prefix)) {
                w.remove_prefix(prefix.size());
                break;
            }
        std::string r = w == "rms" ? "rms" : w == "pk" || w == "peak" ? "peak"
                                         : w == "pp" || w == "peak-to-peak" || w == "p-p" ? "pp"
                                                                                           : "";
        if (r.empty())
            return;
        mixed = mixed || (!reference.empty() && reference != r);
        reference = r;
        references.push_back(i);
    };
    for (std::size_t t : taken) {
        std::optional<Amp> a = amp(t);
        if (!a)
            continue;
        for (std::size_t u = t + 1; u < a->end; ++u)
            note_reference(u);
        note_reference(a->end);
        // "40 mV (rms)"
        if (text_is(a->end, "(") && text_is(a->end + 2, ")"))
            note_reference(a->end + 1);
    }
    if (!mixed)
        out_.qualifiers_read.insert(out_.qualifiers_read.end(), references.begin(), references.end());
    placed_.insert_or_assign(list->symbol, InputValue::from_json(Json::array(std::move(items))));
    for (std::size_t t : taken) {
        std::optional<Amp> a = amp(t);
        for (std::size_t u = t; a && u < a->end; ++u)
            used_[u] = 1;
    }
    for (std::size_t t : ordinals)
        used_[t] = 1;
    for (std::size_t t : fundamental_label)
        used_[t] = 1;
}

// "5 V at 1 kHz, 0.1 V at 2 kHz and 0.05 V at 3 kHz": amplitudes at whole multiples of the lowest
// frequency are the fundamental's and its harmonics'; a multiple not said has none.
void Reader::amplitudes_at_harmonic_frequencies(const InputSpec &list) {
    static const std::optional<Dimension> hertz = unit_dimension("Hz");
    struct Line {
        double amplitude;
        double hz;
        std::size_t first, end;
    };
    std::vector<Line> lines;
    std::optional<Dimension> dim;
    const std::size_t n = tok_.size();
    for (std::size_t k = 0; k < n; ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k])
            continue;
        std::optional<UnitReading> u = read_unit_after(tok_, k);
        if (!u || u->prefix_only || !is_signal_level(u->parsed.dim))
            continue;
        std::size_t at = k + 1 + u->count;
        if (at + 1 >= n || tok_[at].lower != "at" || tok_[at + 1].kind != TokenKind::Number)
            continue;
        std::optional<UnitReading> f = read_unit_after(tok_, at + 1);
        if (!f || f->prefix_only || !hertz || !(f->parsed.dim == *hertz))
            continue;
        if (dim && !(*dim == u->parsed.dim))
            return;
        dim = u->parsed.dim;
        lines.push_back({tok_[k].value * u->parsed.scale, tok_[at + 1].value * f->parsed.scale, k, at + 2 + f->count});
        k = lines.back().end - 1;
    }
    if (lines.size() < 2)
        return;
    double f1 = std::min_element(lines.begin(), lines.end(), [](const Line &a, const Line &b) { return a.hz < b.hz; })->hz;
    if (!(f1 > 0.0))
        return;
    Json::Array items;
    for (const Line &l : lines) {
        double order = l.hz / f1;
        double whole = std::round(order);
        if (std::fabs(order - whole) > 1e-9 * whole || whole > 40.0)
            return;
        auto at = static_cast<std::size_t>(whole) - 1;
        if (items.size() <= at)
            items.resize(at + 1, Json::number(0.0));
        if (*items[at].as_double() != 0.0)
            return;
        items[at] = Json::number(l.amplitude);
    }
    placed_.insert_or_assign(list.symbol, InputValue::from_json(Json::array(std::move(items))));
    for (const Line &l : lines)
        for (std::size_t u = l.first; u < l.end; ++u)
            used_[u] = 1;
}

// "at DC" is 0 Hz; "a wavelength of 3 cm" is c/λ: the frequency of a signal said another way.
// "the bin that sits at 1 kHz", "the DFT bin at 2 kHz" of N samples taken at fs: bin f N / fs, when that is
// a whole bin of the record and the rate is the only other frequency said.
void Reader::bin_at_frequency() {
    const InputSpec *bin = nullptr;
    std::size_t length = 0;
    for (const InputSpec &in : proc_.inputs) {
        std::string m = unicode::lower(in.meaning);
        if (in.type == "integer" && m.starts_with("bin index") && !placed_.contains(in.symbol))
            bin = &in;
        if (auto it = placed_.find(in.symbol); is_list_type(in.type) && m.starts_with("samples") &&
                                               it != placed_.end() && it->second.is_json() && it->second.json().is_array())
            length = it->second.json().as_array().size();
    }
    static const std::optional<Dimension> hertz = unit_dimension("Hz");
    if (!bin || length == 0 || !hertz)
        return;
    struct Rate {
        std::size_t token, end;
        double hz;
    };
    std::vector<Rate> rates;
    for (std::size_t k = 0; k < tok_.size(); ++k)
        if (tok_[k].kind == TokenKind::Number && !used_[k] && tok_[k].value > 0.0)
            if (std::optional<UnitReading> u = read_unit_after(tok_, k);
                u && !u->prefix_only && u->parsed.dim == *hertz && !u->unit.ends_with("rad/s"))
                rates.push_back({k, k + 1 + u->count, tok_[k].value * u->parsed.scale});
    if (rates.size() != 2)
        return;
    // The bin's frequency is the one "bin" names: "bin at", "bin that sits at", "bin centred on".
    auto names_bin = [&](std::size_t k) {
        for (std::size_t i = k, back = 0; i > 0 && back < 4 && !ends_context(tok_[i - 1]); --i, ++back)
            if (normalize_word(tok_[i - 1].lower) == "bin")
                return true;
        return false;
    };
    bool first = names_bin(rates[0].token), second = names_bin(rates[1].token);
    if (first == second)
        return;
    const Rate &f = first ? rates[0] : rates[1], &fs = first ? rates[1] : rates[0];
    double k = f.hz * static_cast<double>(length) / fs.hz;
    if (std::fabs(k - std::round(k)) > 1e-9 * std::max(1.0, k) || std::round(k) >= static_cast<double>(length))
        return;
    placed_.insert_or_assign(bin->symbol, InputValue::from_int(static_cast<std::int64_t>(std::round(k))));
    for (const Rate &r : rates)
        for (std::size_t u = r.token; u < r.end && u < tok_.size(); ++u)
            used_[u] = 1;
}

void Reader::frequencies_in_words() {
    const InputSpec *freq = nullptr;
    std::size_t count = 0;
    for (const InputSpec &in : proc_.inputs) {
        std::string m = unicode::lower(in.meaning);
        if (!is_number_type(in.type) || !kind_of(in) || in.kind != "frequency" || m.find("frequency") == std::string::npos)
            continue;
        for (const char *other : {"sampling", "cutoff", "edge", "deviation", "modulating", "highest", "maximum"})
            if (m.find(other) != std::string::npos)
                m.clear();
        if (m.empty())
            continue;
        ++count;
        freq = placed_.contains(in.symbol) ? nullptr : &in;
    }
    if (count != 1 || freq == nullptr)
        return;
    // "the 2nd harmonic of a 5 kHz tone" is at 10 kHz, where no input counts the harmonic itself.
    bool counts_harmonics = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
        return in.type == "integer" && unicode::lower(in.meaning).find("harmonic") != std::string::npos;
    });
    static constexpr std::string_view kOrdinalWords[] = {"second", "third", "fourth", "fifth", "sixth",
                                                         "seventh", "eighth", "ninth", "tenth"};
    static const std::optional<Dimension> hertz = unit_dimension("Hz");
    for (std::size_t k = 0; !counts_harmonics && hertz && k + 3 < tok_.size(); ++k) {
        std::size_t order = 0, at = k;
        if (auto o = std::find(std::begin(kOrdinalWords), std::end(kOrdinalWords), tok_[k].lower);
            o != std::end(kOrdinalWords))
            order = static_cast<std::size_t>(o - std::begin(kOrdinalWords)) + 2;
        else if (tok_[k].kind == TokenKind::Number && is_whole(tok_[k].value) && tok_[k].value >= 2.0 &&
                 !tok_[k + 1].spaced && is_ordinal_suffix(tok_[k + 1].lower))
            order = static_cast<std::size_t>(saturating_u64(tok_[k].value)), at = k + 1;
        if (order == 0 || at + 2 >= tok_.size() || normalize_word(tok_[at + 1].lower) != "harmonic" ||
            tok_[at + 2].lower != "of")
            continue;
        std::size_t v = at + 3;
        while (v < tok_.size() && (tok_[v].lower == "a" || tok_[v].lower == "an" || tok_[v].lower == "the"))
            ++v;
        if (v >= tok_.size() || tok_[v].kind != TokenKind::Number || used_[v] || tok_[v].value <= 0.0)
            return;
        std::optional<UnitReading> unit = read_unit_after(tok_, v);
        if (!unit || unit->prefix_only || !(unit->parsed.dim == *hertz))
            return;
        placed_.insert_or_assign(freq->symbol,
                                 InputValue::from_text(fmt::format(
                                     "{:.15g} Hz", static_cast<double>(order) * tok_[v].value * unit->parsed.scale)));
        for (std::size_t u = v; u <= v + unit->count && u < tok_.size(); ++u)
            used_[u] = 1;
        used_[k] = 1;
        return;
    }
    // "at DC", "a DC signal", "the response to DC": the frequency 0.
    static constexpr std::string_view kDcBefore[] = {"at", "for", "to"};
    static constexpr std::string_view kDcThings[] = {"signal", "input", "component", "level", "voltage"};
    auto dc_frequency = [&](std::size_t k) {
        return std::find(std::begin(kDcBefore), std::end(kDcBefore), tok_[k - 1].lower) != std::end(kDcBefore) ||
               (k + 1 < tok_.size() &&
                std::find(std::begin(kDcThings), std::end(kDcThings), tok_[k + 1].lower) != std::end(kDcThings) &&
                (tok_[k - 1].lower == "a" || tok_[k - 1].lower == "the"));
    };
    for (std::size_t k = 1; k < tok_.size(); ++k) {
        if (tok_[k].lower == "dc" && dc_frequency(k) && !used_[k]) {
            placed_.insert_or_assign(freq->symbol, InputValue::from_text("0 Hz"));
            used_[k] = 1;
            return;
        }
        if (tok_[k].kind != TokenKind::Number || used_[k] || tok_[k].value <= 0.0)
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        KindDimension length;
        length.num[1] = 1;
        if (!unit || unit->prefix_only || !same_dimension(length, unit->parsed.dim))
            continue;
        bool wave = false;
        for (std::size_t i = k, back = 0; i > 0 && back < 3 && !ends_context(tok_[i - 1]); --i, ++back) {
            const std::string &w = tok_[i - 1].lower;
            // "(3 cm wavelength) over 2 km": a bracket closed between says nothing of the length after it
            if (w == ")")
                break;
            wave = wave || w == "wavelength" || w == "λ" || w == "lambda";
        }
        // "a 12.5 cm wavelength", "a 3 cm radar (wavelength)": the word after the length it names ("a 15 cm
        // λ/2 dipole" is the dipole's length).
        auto wave_word = [&](std::size_t i) {
            return i < tok_.size() && !text_is(i + 1, "/") &&
                   (tok_[i].lower == "wavelength" || tok_[i].lower == "λ" || tok_[i].lower == "lambda");
        };
        // (Beside a frequency stated in hertz, the checks of values said again read it.)
        bool hz_stated = false;
        for (std::size_t j = 0; j < tok_.size() && !hz_stated; ++j)
            if (std::optional<UnitReading> hz = j == k || tok_[j].kind != TokenKind::Number ? std::nullopt : read_unit_after(tok_, j))
                hz_stated = !hz->prefix_only && hz->unit.ends_with("Hz");
        std::size_t after = k + 1 + unit->count;
        wave = wave || (!hz_stated && (wave_word(after) || (text_is(after, "(") && wave_word(after + 1) && text_is(after + 2, ")")) ||
                                       (after < tok_.size() && tok_[after].kind == TokenKind::Word && text_is(after + 1, "(") &&
                                        wave_word(after + 2) && text_is(after + 3, ")"))));
        if (!wave)
            continue;
        constexpr double kLight = 299792458.0;
        // "a 900 MHz link, wavelength 33.3 cm": a wavelength beside the frequency it is c/f of says that
        // frequency again; the frequency is placed, the wavelength read with it.
        double lambda = tok_[k].value * unit->parsed.scale;
        std::size_t dot = tok_[k].text.find('.');
        double step = 0.5 * std::pow(10.0, -(dot == std::string::npos ? 0.0 : static_cast<double>(tok_[k].text.size() - dot - 1))) *
                      unit->parsed.scale;
        bool beside = false;
        for (std::size_t j = 0; j < tok_.size() && !beside; ++j) {
            if (j == k || tok_[j].kind != TokenKind::Number || used_[j] || tok_[j].value <= 0.0)
                continue;
            std::optional<UnitReading> hz = read_unit_after(tok_, j);
            static const std::optional<Dimension> hertz = unit_dimension("Hz");
            if (!hz || hz->prefix_only || !hertz || !same_dimension(hz->parsed.dim, *hertz) || hz->unit.ends_with("rad/s"))
                continue;
            beside = std::fabs(kLight / (tok_[j].value * hz->parsed.scale) - lambda) <= step + 1e-3 * lambda;
        }
        if (beside)
            continue;
        placed_.insert_or_assign(freq->symbol, InputValue::from_text(fmt::format(
                                                   "{:.15g} Hz", kLight / (tok_[k].value * unit->parsed.scale))));
        for (std::size_t u = k; u <= k + unit->count && u < tok_.size(); ++u)
            used_[u] = 1;
        return;
    }
}

// "sampled every 100 µs", "a sampling interval of 20 µs": a sampling period is the sampling rate's
// inverse.
void Reader::sampling_periods() {
    const InputSpec *rate = nullptr;
    for (const InputSpec &in : proc_.inputs)
        if (is_number_type(in.type) && !placed_.contains(in.symbol) &&
            unicode::lower(in.meaning).find("sampling rate") != std::string::npos)
            rate = rate ? nullptr : &in;
    if (rate == nullptr || !kind_of(*rate))
        return;
    for (std::size_t k = 1; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || tok_[k].value <= 0.0)
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        KindDimension time;
        time.num[2] = 1;
        if (!unit || unit->prefix_only || !same_dimension(time, unit->parsed.dim))
            continue;
        // "T_s = 125 µs", "Ts: 20 us": the sampling period by its symbol.
        std::string symbol = k >= 2 && (text_is(k - 1, "=") || text_is(k - 1, ":")) ? tok_[k - 2].lower : std::string();
        std::erase(symbol, '_');
        bool every = tok_[k - 1].lower == "every" || symbol == "ts";
        bool period = false;
        for (std::size_t i = k, words = 0; i > 0 && words < 4 && !ends_context(tok_[i - 1]); --i) {
            const std::string &w = tok_[i - 1].lower;
            words += tok_[i - 1].kind == TokenKind::Word;
            period = period || w == "period" || w == "interval";
            every = every || (period && (w == "sampling" || w == "sample"));
        }
        // "a 125 us sample interval", "with a 1 ms sampling period": the same period named after its value
        // ("a 1 ms period" alone is the signal's).
        std::size_t after = k + 1 + unit->count;
        every = every || (after + 1 < tok_.size() &&
                          (tok_[after].lower == "sample" || tok_[after].lower == "sampling") &&
                          (tok_[after + 1].lower == "interval" || tok_[after + 1].lower == "period"));
        if (!every)
            continue;
        double hz = 1.0 / (tok_[k].value * unit->parsed.scale);
        placed_.insert_or_assign(rate->symbol, InputValue::from_text(fmt::format("{:.15g} Hz", hz)));
        for (std::size_t u = k; u <= k + unit->count && u < tok_.size(); ++u)
            used_[u] = 1;
        return;
    }
}

// "the interference has a 0.4 ms period", "a tone whose period is 250 µs": a signal's period is the
// frequency asked of it, where the capability takes one signal frequency beside other inputs, and neither
// takes nor gives a time (a period asked back from its frequency is the period's own). A carrier's
// frequency is no signal's: the frequency is one beside a sampling rate or a cutoff, or one its meaning
// says is a signal's.
void Reader::signal_periods() {
    if (proc_.inputs.size() < 2 ||
        std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [](const OutputSpec &o) { return o.kind == "time"; }))
        return;
    auto says = [](const InputSpec &in, std::initializer_list<std::string_view> words) {
        std::string m = unicode::lower(in.meaning);
        return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return m.find(w) != std::string::npos; });
    };
    const InputSpec *freq = nullptr;
    bool beside = false;
    for (const InputSpec &in : proc_.inputs) {
        if (in.kind == "time")
            return;
        if (in.kind == "frequency" && says(in, {"rate", "cutoff", "edge"}))
            beside = true;
        if (!is_number_type(in.type) || in.kind != "frequency" || says(in, {"rate", "cutoff", "edge"}))
            continue;
        if (freq || placed_.contains(in.symbol))
            return;
        freq = &in;
    }
    if (freq == nullptr || !(beside || says(*freq, {"signal", "sinusoid", "remove", "modulating"})))
        return;
    KindDimension time;
    time.num[2] = 1;
    for (std::size_t k = 1; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || tok_[k].value <= 0.0)
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        if (!unit || unit->prefix_only || !same_dimension(time, unit->parsed.dim))
            continue;
        std::size_t after = k + 1 + unit->count;
        bool period = (after < tok_.size() && tok_[after].lower == "period") ||
                      (k >= 2 && tok_[k - 2].lower == "period" && (tok_[k - 1].lower == "of" || tok_[k - 1].lower == "is" || text_is(k - 1, "=")));
        if (!period)
            continue;
        placed_.insert_or_assign(freq->symbol,
                                 InputValue::from_text(fmt::format("{:.15g} Hz", 1.0 / (tok_[k].value * unit->parsed.scale))));
        for (std::size_t u = k; u <= after && u < tok_.size(); ++u)
            used_[u] = 1;
        return;
    }
}

// "an RC low-pass with R = 1 kΩ and C = 1 µF", "the RC filter (10 kohm and 15 nF)": a resistor and a
// capacitor set an analog cutoff of 1/(2πRC). One of each, or the pair says no single cutoff; and only
// where the cutoff is all the reading lacks ("the RC time constant of 10 kΩ and 100 nF" asks no filter).
void Reader::cutoff_from_rc() {
    // A value in a unit of the input's kind, stated or placed.
    auto stated = [&](const InputSpec &in) {
        const QuantityKind *kind = kind_of(in);
        if (placed_.contains(in.symbol) || kind == nullptr || is_dimensionless(kind->dim))
            return true;
        for (std::size_t k = 0; k < tok_.size(); ++k)
            if (std::optional<UnitReading> unit; tok_[k].kind == TokenKind::Number && !used_[k] &&
                                                 (unit = read_unit_after(tok_, k)) && same_dimension(kind->dim, unit->parsed.dim))
                return true;
        return false;
    };
    const InputSpec *cutoff = nullptr;
    for (const InputSpec &in : proc_.inputs) {
        if (is_number_type(in.type) && in.kind == "frequency" && !placed_.contains(in.symbol) &&
            unicode::lower(in.meaning).find("cutoff") != std::string::npos)
            cutoff = &in;
        else if (in.required && !stated(in))
            return;
    }
    if (cutoff == nullptr)
        return;
    static const std::optional<Dimension> ohms = unit_dimension("ohm"), farads = unit_dimension("F");
    std::optional<std::size_t> r, c;
    std::optional<UnitReading> r_unit, c_unit;
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || tok_[k].value <= 0.0)
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        if (!unit || unit->prefix_only)
            continue;
        bool resistor = ohms && same_dimension(unit->parsed.dim, *ohms);
        bool capacitor = farads && same_dimension(unit->parsed.dim, *farads);
        if ((resistor && r) || (capacitor && c))
            return;
        if (resistor)
            r = k, r_unit = unit;
        else if (capacitor)
            c = k, c_unit = unit;
    }
    if (!r || !c)
        return;
    double rc = tok_[*r].value * r_unit->parsed.scale * tok_[*c].value * c_unit->parsed.scale;
    placed_.insert_or_assign(cutoff->symbol,
                             InputValue::from_text(fmt::format("{:.15g} Hz", 1.0 / (2.0 * std::numbers::pi * rc))));
    for (std::size_t u = *r; u <= *r + r_unit->count; ++u)
        used_[u] = 1;
    for (std::size_t u = *c; u <= *c + c_unit->count; ++u)
        used_[u] = 1;
}

// "velocity factor 0.66", "εr = 2.25", "relative permittivity of 4", "a propagation speed of 2e8 m/s": how
// fast a wave runs on a line, said in whichever of these the capability does not take. Each gives the
// others exactly (vf = v/c = 1/sqrt(εr)); a line's physical length with its frequency gives its length in
// wavelengths, L f / (vf c), only where the speed is said, so no air-filled line is made up.
void Reader::line_speeds() {
    constexpr double kLight = 299792458.0;
    auto open = [&](std::string_view word) -> const InputSpec * {
        for (const InputSpec &in : proc_.inputs)
            if (is_number_type(in.type) && !placed_.contains(in.symbol) && unicode::lower(in.meaning).find(word) != std::string::npos)
                return &in;
        return nullptr;
    };
    const InputSpec *vf_in = open("velocity factor"), *er_in = open("permittivity"), *waves_in = open("in wavelengths");
    if (!vf_in && !er_in && !waves_in)
        return;
    // The value a name of the speed stands before: "vf 0.8", "εr = 2.25", "dielectric constant of 4.4".
    std::size_t name_at = 0;
    auto named_value = [&](std::initializer_list<std::string_view> names) -> std::optional<std::size_t> {
        for (std::size_t k = 1; k < tok_.size(); ++k) {
            if (tok_[k].kind != TokenKind::Number || used_[k] || tok_[k].value <= 0.0)
                continue;
            for (std::size_t i = k, back = 0; i > 0 && back < 3; --i, ++back) {
                std::string w = latin_spelling(tok_[i - 1].lower);
                std::erase(w, '_');
                // "velocity factor", "dielectric constant": a factor or a constant of nothing else
                std::string_view before = i >= 2 ? std::string_view(tok_[i - 2].lower) : std::string_view();
                bool whole = (w != "factor" || before == "velocity") && (w != "constant" || before == "dielectric");
                if (whole && std::ranges::find(names, w) != names.end()) {
                    name_at = i - 1;
                    return k;
                }
                if (w != "=" && w != ":" && w != "of" && w != "is" && w != "a")
                    break;
            }
        }
        return std::nullopt;
    };
    std::vector<std::size_t> read;
    std::optional<double> vf;
    // On a microstrip the wave runs partly in air: its speed is no plain function of the substrate's εr.
    bool filled = std::none_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
        return t.lower == "microstrip" || t.lower == "substrate" || t.lower == "pcb" || t.lower == "fr4" || t.lower == "trace";
    });
    if (std::optional<std::size_t> k = named_value({"factor", "vf"})) {
        std::optional<UnitReading> unit = read_unit_after(tok_, *k);
        vf = tok_[*k].value * (unit && unit->unit == "%" ? 0.01 : 1.0);
        read = {*k, *k + (unit && unit->unit == "%" ? unit->count : 0)};
        if (vf_in) // said as the capability takes it, placed as said
            return;
    } else if (std::optional<std::size_t> k = named_value({"permittivity", "constant", "er", "epsilonr"})) {
        vf = 1.0 / std::sqrt(tok_[*k].value);
        read = {*k, *k};
        if (er_in || !filled)
            return;
    } else {
        static const std::optional<Dimension> speed = unit_dimension("m/s");
        for (std::size_t k = 0; k < tok_.size() && !vf; ++k)
            if (std::optional<UnitReading> unit; tok_[k].kind == TokenKind::Number && !used_[k] && speed &&
                                                 (unit = read_unit_after(tok_, k)) && same_dimension(unit->parsed.dim, *speed))
                vf = tok_[k].value * unit->parsed.scale / kLight, read = {k, k + unit->count};
    }
    if (!vf || !(*vf > 0.0 && *vf <= 1.0))
        return;
    const InputSpec *target = vf_in ? vf_in : er_in;
    double value = vf_in ? *vf : 1.0 / (*vf * *vf);
    if (!target && waves_in) {
        static const std::optional<Dimension> metres = unit_dimension("m"), hertz = unit_dimension("Hz");
        std::optional<double> length, frequency;
        std::size_t said_from = read.front(), said_to = read.back();
        for (std::size_t k = 0; k < tok_.size(); ++k) {
            std::optional<UnitReading> unit;
            if (tok_[k].kind != TokenKind::Number || used_[k] || (k >= said_from && k <= said_to) ||
                !(unit = read_unit_after(tok_, k)) || unit->prefix_only)
                continue;
            bool is_length = metres && same_dimension(unit->parsed.dim, *metres);
            bool is_frequency = hertz && same_dimension(unit->parsed.dim, *hertz) && !unit->unit.ends_with("rad/s");
            if ((is_length && length) || (is_frequency && frequency))
                return;
            if (is_length || is_frequency) {
                (is_length ? length : frequency) = tok_[k].value * unit->parsed.scale;
                read.push_back(k), read.push_back(k + unit->count);
            }
        }
        if (!length || !frequency)
            return;
        target = waves_in, value = *length * *frequency / (*vf * kLight);
    }
    if (!target)
        return;
    placed_.insert_or_assign(target->symbol, InputValue::from_json(Json::number(value)));
    // The words that name the speed are read with it: "relative permittivity", "velocity factor".
    for (std::size_t i = name_at; i > 0 && i + 2 >= name_at && tok_[i].kind == TokenKind::Word; --i)
        out_.qualifiers_read.push_back(i);
    for (std::size_t i = 0; i + 1 < read.size(); i += 2)
        for (std::size_t u = read[i]; u <= read[i + 1]; ++u)
            used_[u] = 1;
}

// "2 V rms across a 50 Ω load", "0.5 V peak into 50 ohm": a voltage across a stated resistance is the power
// V²/R it delivers (a peak over √2, a peak-to-peak over 2√2 first), for a capability that takes one power and
// no voltage or resistance of its own.
void Reader::power_from_voltage() {
    const InputSpec *power = nullptr;
    for (const InputSpec &in : proc_.inputs) {
        if (in.kind == "voltage" || in.kind == "impedance")
            return;
        if (in.kind == "power" && !placed_.contains(in.symbol)) {
            if (power != nullptr)
                return;
            power = &in;
        }
    }
    // Only a power asked as a level ("in dBm"): "what power does the 8 Ω speaker take at 20 V" asks no
    // capability of the pack.
    if (power == nullptr || std::none_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) { return t.lower == "dbm" || t.lower == "dbw"; }))
        return;
    static const std::optional<Dimension> volts = unit_dimension("V"), ohms = unit_dimension("ohm");
    struct Said {
        std::size_t at, end;
        double si;
        std::string tail; // the reference glued on the unit: "rms" of "Vrms"
    };
    std::optional<Said> v, r;
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || tok_[k].value <= 0.0)
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        std::string tail;
        if (std::optional<std::string> glued = voltage_with_reference(tok_[k + 1].text); !unit && glued)
            if (std::expected<ParsedUnit, std::string> parsed = parse_unit(*glued))
                unit = UnitReading{*glued, 1, *parsed}, tail = unicode::lower(tok_[k + 1].text.substr(glued->size()));
        if (!unit || unit->prefix_only)
            continue;
        bool volt = volts && same_dimension(unit->parsed.dim, *volts), ohm = ohms && same_dimension(unit->parsed.dim, *ohms);
        if ((volt && v) || (ohm && r))
            return;
        if (volt || ohm)
            (volt ? v : r) = Said{k, k + unit->count, tok_[k].value * unit->parsed.scale, tail};
    }
    if (!v || !r)
        return;
    // The reference on the unit or in the words right after it ("rms", "peak", "peak-to-peak", "pk-pk"); none
    // is a DC or rms value.
    std::string ref = v->tail;
    std::size_t end = v->end;
    for (std::size_t i = v->end + 1; ref.empty() && i < tok_.size() && tok_[i].kind == TokenKind::Word; )
        for (ref = tok_[i].lower, end = i; i + 2 < tok_.size() && (tok_[i + 1].text == "-" || tok_[i + 1].lower == "to"); i += 2, end = i)
            ref += tok_[i + 1].lower + tok_[i + 2].lower;
    std::erase(ref, '-');
    double share = ref == "rms" ? 1.0
                   : ref == "pp" || ref == "peaktopeak" || ref == "pkpk" || ref == "ptp" ? 0.125
                   : ref == "peak" || ref == "pk" || ref == "p" ? 0.5
                                                                : 0.0;
    if (share == 0.0)
        share = 1.0, end = v->end;
    placed_.insert_or_assign(power->symbol, InputValue::from_text(fmt::format("{:.15g} W", share * v->si * v->si / r->si)));
    for (std::size_t u = v->at; u <= end; ++u)
        used_[u] = 1;
    for (std::size_t u = v->end + 1; u <= end; ++u)
        out_.qualifiers_read.push_back(u);
    for (std::size_t u = r->at; u <= r->end; ++u)
        used_[u] = 1;
}

// "at ω = π/2 rad/sample", "the gain at Nyquist", "at fs/4", "cutoff at a quarter of the Nyquist frequency":
// a frequency said as a share of the sample rate, placed in hertz where that rate is stated. Without the
// rate it stays unread: no rate is made up to show one.
void Reader::shares_of_the_sample_rate() {
    const InputSpec *rate = nullptr, *freq = nullptr;
    std::size_t freqs = 0;
    for (const InputSpec &in : proc_.inputs) {
        if (!is_number_type(in.type) || in.kind != "frequency")
            continue;
        if (unicode::lower(in.meaning).find("sampling rate") != std::string::npos)
            rate = &in;
        else
            ++freqs, freq = &in;
    }
    if (rate == nullptr || freqs != 1 || placed_.contains(freq->symbol))
        return;
    std::optional<double> fs = stated_sample_rate();
    if (!fs)
        return;
    auto is_pi = [&](std::size_t i) { return i < tok_.size() && (tok_[i].lower == "pi" || tok_[i].lower == "π"); };
    auto number = [&](std::size_t i) { return i < tok_.size() && tok_[i].kind == TokenKind::Number && !used_[i]; };
    auto place = [&](double hz, std::size_t from, std::size_t to) {
        placed_.insert_or_assign(freq->symbol, InputValue::from_text(fmt::format("{:.15g} Hz", hz)));
        for (std::size_t u = from; u <= to && u < tok_.size(); ++u)
            used_[u] = 1;
    };
    static constexpr std::pair<std::string_view, double> kShares[] = {
        {"half", 0.5}, {"third", 1.0 / 3.0}, {"quarter", 0.25}, {"fifth", 0.2}, {"eighth", 0.125}, {"tenth", 0.1}};
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        // "π/2 rad/sample", "0.25π rad/sample", "3π/4 rad/sample", "ω = π/4": radians per sample, ω·fs/2π
        bool per_sample = k + 2 < tok_.size() && tok_[k].lower == "rad" && text_is(k + 1, "/") &&
                          (tok_[k + 2].lower == "sample" || tok_[k + 2].lower == "samples");
        bool omega_said = k >= 2 && (tok_[k - 2].lower == "ω" || tok_[k - 2].lower == "omega") && text_is(k - 1, "=");
        if (per_sample || omega_said) {
            std::size_t start = k, end = per_sample ? k + 2 : k;
            double w = 0.0;
            bool pi = false;
            if (per_sample) {
                // the value ends right before "rad"
                std::size_t e = k;
                if (e >= 3 && number(e - 1) && text_is(e - 2, "/") && is_pi(e - 3))
                    w = std::numbers::pi / tok_[e - 1].value, start = e - 3, pi = true;
                else if (e >= 1 && is_pi(e - 1))
                    w = std::numbers::pi, start = e - 1, pi = true;
                else if (e >= 1 && number(e - 1) && !(e >= 2 && text_is(e - 2, "/")))
                    w = tok_[e - 1].value, start = e - 1;
                else
                    continue;
                if (pi && start >= 1 && number(start - 1) && !tok_[start].spaced)
                    w *= tok_[start - 1].value, --start; // "3π/4", "0.25π"
            } else {
                // "ω = π/4", "ω = 0.5π", "ω = 3π/4" with no unit: π says it is per sample
                std::size_t b = k;
                std::size_t e = b;
                double m = 1.0;
                if (number(e) && is_pi(e + 1) && !tok_[e + 1].spaced)
                    m = tok_[e].value, ++e;
                if (!is_pi(e))
                    continue;
                w = m * std::numbers::pi, pi = true;
                if (text_is(e + 1, "/") && number(e + 2))
                    w /= tok_[e + 2].value, e += 2;
                // a unit after says otherwise ("ω = π rad/s")
                if (e + 1 < tok_.size() && (tok_[e + 1].lower == "rad" || tok_[e + 1].lower == "rad/s"))
                    continue;
                start = b, end = e;
            }
            if (!(w >= 0.0) || w > std::numbers::pi * (1.0 + 1e-12))
                continue;
            place(w * *fs / (2.0 * std::numbers::pi), start, end);
            if (omega_said)
                used_[k - 2] = used_[k - 1] = 1;
            return;
        }
        // "at fs/4", "at Fs/2": the rate's own symbol divided
        bool at = k >= 1 && (tok_[k - 1].lower == "at" || tok_[k - 1].lower == "to" || tok_[k - 1].text == "@");
        if (at && tok_[k].lower == "fs" && text_is(k + 1, "/") && number(k + 2) && is_whole(tok_[k + 2].value) &&
            tok_[k + 2].value >= 2.0 && !read_unit_after(tok_, k + 2)) {
            place(*fs / tok_[k + 2].value, k, k + 2);
            return;
        }
        // "at Nyquist", "at the Nyquist frequency", "at half the Nyquist freq", "at a quarter of the sampling
        // rate"; "the Nyquist rate" and "Nyquist is 4 kHz" are other things.
        if (!at)
            continue;
        std::size_t i = k;
        double share = 1.0;
        if (tok_[i].lower == "a" || tok_[i].lower == "one")
            ++i;
        if (i < tok_.size())
            if (auto s = std::find_if(std::begin(kShares), std::end(kShares), [&](const auto &x) { return tok_[i].lower == x.first; });
                s != std::end(kShares)) {
                if (s->first != "half" && i == k)
                    continue; // "at quarter Nyquist" reads badly; "at a quarter of"
                share = s->second, ++i;
                if (i < tok_.size() && tok_[i].lower == "of")
                    ++i;
            }
        if (i < tok_.size() && tok_[i].lower == "the")
            ++i;
        if (i >= tok_.size())
            continue;
        double of_rate = 0.0;
        std::size_t last = i;
        auto freq_word = [&](std::size_t j) {
            return j < tok_.size() && (tok_[j].lower == "frequency" || tok_[j].lower == "freq");
        };
        if (tok_[i].lower == "nyquist") {
            if (i + 1 < tok_.size() && (tok_[i + 1].lower == "rate" || tok_[i + 1].lower == "zone"))
                continue;
            of_rate = 0.5, last = freq_word(i + 1) ? i + 1 : i;
        } else if (share != 1.0 && (tok_[i].lower == "sampling" || tok_[i].lower == "sample") && i + 1 < tok_.size() &&
                   (tok_[i + 1].lower == "rate" || freq_word(i + 1))) {
            of_rate = 1.0, last = i + 1;
        } else {
            continue;
        }
        // "Nyquist is 4 kHz", "Nyquist (4 kHz)": a value said of it is read elsewhere
        if (last + 1 < tok_.size() && (text_is(last + 1, "=") || tok_[last + 1].lower == "is" || text_is(last + 1, "(") ||
                                       tok_[last + 1].kind == TokenKind::Number))
            continue;
        place(share * of_rate * *fs, k, last);
        for (std::size_t u = k; u <= last; ++u)
            out_.qualifiers_read.push_back(u);
        return;
    }
}

// "a 0.5 s record sampled at 10 kHz", "a 5 ms window at fs = 1 kHz": a count of samples said as the time
// they span, fs·T, where that is a whole number of samples.
void Reader::counts_from_durations() {
    const InputSpec *count = nullptr;
    for (const InputSpec &in : proc_.inputs) {
        std::string m = unicode::lower(in.meaning);
        if (in.type == "integer" && (m.starts_with("number of dft points") || m.starts_with("window length")))
            count = count ? nullptr : &in;
    }
    if (count == nullptr || placed_.contains(count->symbol))
        return;
    static constexpr std::string_view kSpans[] = {"record", "window", "frame", "segment", "block", "capture", "snapshot"};
    auto span_word = [&](std::size_t i) {
        return i < tok_.size() && std::find(std::begin(kSpans), std::end(kSpans), normalize_word(tok_[i].lower)) != std::end(kSpans);
    };
    KindDimension time;
    time.num[2] = 1;
    std::optional<std::size_t> at;
    std::size_t end = 0;
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || !(tok_[k].value > 0.0))
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        if (!unit)
            continue;
        std::size_t after = k + 1 + unit->count;
        if (unit->prefix_only || !same_dimension(time, unit->parsed.dim))
            continue;
        // "a 5 ms window", "a record of 0.5 s", "window length 20 ms"
        static constexpr std::string_view kWindows[] = {"hann", "hanning", "hamming", "blackman", "rectangular",
                                                        "boxcar", "bartlett", "triangular"};
        bool said = span_word(after) ||
                    (k >= 2 && (tok_[k - 1].lower == "of" || tok_[k - 1].lower == "is" || tok_[k - 1].lower == "lasts" ||
                                text_is(k - 1, "=") || text_is(k - 1, ":")) &&
                     span_word(k - 2)) ||
                    (after + 1 < tok_.size() && std::find(std::begin(kWindows), std::end(kWindows), tok_[after].lower) != std::end(kWindows) && tok_[after + 1].lower == "window") ||
                    (after + 1 < tok_.size() && tok_[after].lower == "of" &&
                     (tok_[after + 1].lower == "data" || tok_[after + 1].lower == "samples")) ||
                    (k >= 1 && span_word(k - 1)) ||
                    (k >= 2 && (tok_[k - 1].lower == "length" || tok_[k - 1].lower == "duration") && span_word(k - 2));
        if (!said)
            continue;
        if (at)
            return; // two spans: which one counts is not said
        at = k, end = after - 1;
    }
    if (!at)
        return;
    // "a 1024-point DFT of a 0.2 s record": the count is said and the span only pads or cuts it
    for (std::size_t j = 0; j + 1 < tok_.size(); ++j) {
        std::size_t w = j + 1 + (text_is(j + 1, "-") && !tok_[j + 1].spaced);
        if (tok_[j].kind == TokenKind::Number && w < tok_.size() &&
            (normalize_word(tok_[w].lower) == "point" || tok_[w].lower == "pt" || normalize_word(tok_[w].lower) == "sample" ||
             normalize_word(tok_[w].lower) == "tap"))
            return;
    }
    std::optional<double> fs = stated_sample_rate();
    // "record is 0.5 s long at 2 kS/s": where the rate is the only frequency the capability takes, the one
    // value in hertz is it
    bool rate_only = std::count_if(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
                         return in.kind == "frequency";
                     }) == 1 &&
                     std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
                         return in.kind == "frequency" && unicode::lower(in.meaning).starts_with("sampling rate");
                     });
    for (std::size_t j = 0; !fs && rate_only && j < tok_.size(); ++j) {
        if (tok_[j].kind != TokenKind::Number)
            continue;
        std::optional<UnitReading> hz = read_unit_after(tok_, j);
        static const std::optional<Dimension> hertz = unit_dimension("Hz");
        if (!hz || hz->prefix_only || !hertz || !(hz->parsed.dim == *hertz) || hz->unit.ends_with("rad/s"))
            continue;
        for (std::size_t i = j + 1; i < tok_.size(); ++i)
            if (tok_[i].kind == TokenKind::Number)
                if (std::optional<UnitReading> u = read_unit_after(tok_, i); u && !u->prefix_only && hertz && u->parsed.dim == *hertz)
                    return; // two frequencies: which is the rate is not said
        fs = tok_[j].value * hz->parsed.scale;
    }
    if (!fs)
        return;
    std::optional<UnitReading> unit = read_unit_after(tok_, *at);
    double n = tok_[*at].value * unit->parsed.scale * *fs;
    if (std::fabs(n - std::round(n)) > 1e-9 * std::max(1.0, n) || std::round(n) < 1.0) {
        doubt(fmt::format("{} {} is not a whole number of samples at the sampling rate stated", tok_[*at].text,
                          tok_[*at + 1].text));
        return;
    }
    placed_.insert_or_assign(count->symbol, InputValue::from_int(static_cast<std::int64_t>(std::round(n))));
    for (std::size_t u = *at; u <= end && u < tok_.size(); ++u)
        used_[u] = 1;
}

// "4096 quantization levels", "a 256-level quantizer": a resolution in bits said as its count of levels,
// whole bits only where the count is a power of two ("100 levels" is no converter's resolution).
void Reader::levels_as_bits() {
    const InputSpec *bits = nullptr;
    for (const InputSpec &in : proc_.inputs)
        if (in.type == "integer" && !placed_.contains(in.symbol) &&
            unicode::lower(in.meaning).find("in bits") != std::string::npos)
            bits = &in;
    if (bits == nullptr)
        return;
    static constexpr std::string_view kLevelKinds[] = {"quantization", "quantisation", "quantizing", "quantising",
                                                       "distinct", "discrete", "output", "amplitude"};
    auto said_in_bits = [&](double b) -> std::optional<bool> {
        for (std::size_t j = 0; j + 1 < tok_.size(); ++j) {
            std::size_t w = j + 1 + (text_is(j + 1, "-") && !tok_[j + 1].spaced);
            if (tok_[j].kind == TokenKind::Number && w < tok_.size() &&
                (tok_[w].lower == "bit" || tok_[w].lower == "bits"))
                return tok_[j].value == b;
        }
        return std::nullopt;
    };
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || !is_whole(tok_[k].value) || tok_[k].value < 2.0)
            continue;
        std::size_t w = k + 1 + (text_is(k + 1, "-") && !tok_[k + 1].spaced);
        if (w < tok_.size() && std::find(std::begin(kLevelKinds), std::end(kLevelKinds), tok_[w].lower) !=
                                   std::end(kLevelKinds))
            ++w;
        if (w >= tok_.size() || (tok_[w].lower != "level" && tok_[w].lower != "levels"))
            continue;
        int exponent = 0;
        double mantissa = std::frexp(tok_[k].value, &exponent);
        if (mantissa != 0.5) {
            doubt(fmt::format("{} levels is no whole number of bits", tok_[k].text));
            return;
        }
        const double b = static_cast<double>(exponent - 1);
        // "a 12-bit ADC (4096 levels)": the levels say the bits again; they must agree.
        if (std::optional<bool> agree = said_in_bits(b); agree && !*agree) {
            doubt(fmt::format("{} levels do not agree with the bits stated", tok_[k].text));
            return;
        } else if (!agree) {
            placed_.insert_or_assign(bits->symbol, InputValue::from_int(static_cast<std::int64_t>(b)));
        }
        for (std::size_t u = k; u <= w; ++u)
            used_[u] = 1;
        return;
    }
}

// "a quarter-wave line", "a half-wave section": a length in wavelengths said in words.
void Reader::wave_fractions() {
    static constexpr std::pair<std::string_view, double> kFractions[] = {
        {"quarter-wave", 0.25}, {"half-wave", 0.5}, {"eighth-wave", 0.125}};
    // "a λ/4 line" says the name of a quarter-wave capability: no value of it.
    if (unicode::lower(proc_.name).find("quarter-wave") != std::string::npos)
        for (std::size_t k = 0; k + 2 < tok_.size(); ++k)
            if (tok_[k].kind == TokenKind::Word && (tok_[k].lower == "λ" || tok_[k].lower == "lambda") &&
                text_is(k + 1, "/") && tok_[k + 2].kind == TokenKind::Number && tok_[k + 2].value == 4.0 &&
                !(k > 0 && tok_[k - 1].kind == TokenKind::Number && !tok_[k].spaced))
                used_[k] = used_[k + 1] = used_[k + 2] = 1;
    // "What quarter-wave section matches ...?": the section asked for is no length given.
    std::vector<std::string> asked_head = asked_phrase(tok_).head;
    for (std::string &w : asked_head)
        w = unicode::lower(w);
    for (const InputSpec &in : proc_.inputs) {
        if (!is_number_type(in.type) || placed_.contains(in.symbol) ||
            unicode::lower(in.meaning).find("in wavelengths") == std::string::npos)
            continue;
        for (std::size_t k = 0; k < tok_.size(); ++k) {
            for (auto [word, x] : kFractions) {
                if (tok_[k].kind == TokenKind::Word && tok_[k].lower == word &&
                    std::find(asked_head.begin(), asked_head.end(), word) == asked_head.end()) {
                    placed_.insert_or_assign(in.symbol, InputValue::from_float(x));
                    used_[k] = 1;
                    // "an eighth-wave (0.125 λ) line": the same length said again in the bracket
                    if (text_is(k + 1, "(") && k + 3 < tok_.size() && tok_[k + 2].kind == TokenKind::Number &&
                        !used_[k + 2] && numbers_agree(tok_[k + 2].value, x, 1e-12) && tok_[k + 3].kind == TokenKind::Word &&
                        (tok_[k + 3].lower == "λ" || tok_[k + 3].lower == "lambda" ||
                         tok_[k + 3].lower.starts_with("wavelength")))
                        used_[k + 2] = used_[k + 3] = 1;
                    return;
                }
            }
        }
        // "3/8 wavelength", "λ/4", "3λ/8", "90 electrical degrees".
        auto wave = [&](std::size_t i) {
            return i < tok_.size() && tok_[i].kind == TokenKind::Word &&
                   (tok_[i].lower == "λ" || tok_[i].lower == "lambda" || tok_[i].lower.starts_with("wavelength"));
        };
        // "an eighth of a wavelength", "a quarter wavelength", "half a wavelength": one part of a wavelength.
        static constexpr std::pair<std::string_view, double> kParts[] = {{"half", 0.5}, {"quarter", 0.25}, {"eighth", 0.125}};
        for (std::size_t k = 0; k < tok_.size(); ++k) {
            auto part = std::find_if(std::begin(kParts), std::end(kParts), [&](const auto &p) { return tok_[k].lower == p.first; });
            if (part == std::end(kParts) || tok_[k].kind != TokenKind::Word)
                continue;
            // one of them, and not "three eighths": an article or "one" before, or "half" leading
            bool one = k > 0 && (tok_[k - 1].lower == "a" || tok_[k - 1].lower == "an" || tok_[k - 1].lower == "one");
            if (!one && !(part->first == "half" && (k == 0 || tok_[k - 1].kind != TokenKind::Number)))
                continue;
            std::size_t i = k + 1;
            if (i < tok_.size() && tok_[i].lower == "of")
                ++i;
            if (i < tok_.size() && (tok_[i].lower == "a" || tok_[i].lower == "one" || tok_[i].lower == "the"))
                ++i;
            if (!wave(i) || std::find(asked_head.begin(), asked_head.end(), tok_[i].lower) != asked_head.end())
                continue;
            placed_.insert_or_assign(in.symbol, InputValue::from_float(part->second));
            for (std::size_t u = k; u <= i; ++u)
                used_[u] = 1;
            return;
        }
        auto number = [&](std::size_t i) {
            return i < tok_.size() && tok_[i].kind == TokenKind::Number && !used_[i] && tok_[i].value > 0.0;
        };
        for (std::size_t k = 0; k < tok_.size(); ++k) {
            std::optional<double> x;
            std::size_t last = k;
            // "3/8 of a wavelength", "a 3/8-wavelength line"
            std::size_t of = k + 3 < tok_.size() && tok_[k + 3].lower == "of"
                                 ? (k + 4 < tok_.size() && (tok_[k + 4].lower == "a" || tok_[k + 4].lower == "the") ? k + 5 : k + 4)
                             : k + 4 < tok_.size() && tok_[k + 3].text == "-" && !tok_[k + 3].spaced && !tok_[k + 4].spaced
                                 ? k + 4
                                 : k + 3;
            if (number(k) && text_is(k + 1, "/") && number(k + 2) && wave(of)) {
                x = tok_[k].value / tok_[k + 2].value, last = of;
            } else if (wave(k) && text_is(k + 1, "/") && number(k + 2)) {
                bool times = k > 0 && number(k - 1) && !tok_[k].spaced;
                x = (times ? tok_[k - 1].value : 1.0) / tok_[k + 2].value, last = k + 2;
                k -= times ? 1 : 0;
            } else if (number(k) && k + 2 < tok_.size() &&
                       ((tok_[k + 1].lower == "electrical" && tok_[k + 2].lower.starts_with("degree")) ||
                        (tok_[k + 1].lower.starts_with("degree") && tok_[k + 2].lower == "electrical"))) {
                x = tok_[k].value / 360.0, last = k + 2;
            }
            if (!x)
                continue;
            placed_.insert_or_assign(in.symbol, InputValue::from_float(*x));
            for (std::size_t u = k; u <= last; ++u)
                used_[u] = 1;
            return;
        }
    }
}

// "between 40 mV and 160 mV", "from 2 V to 10 V": the larger is the maximum, the smaller the minimum.
// "occupies 300 Hz to 3.4 kHz": a band's upper edge is its highest frequency, its span its bandwidth.
void Reader::range_values() {
    std::size_t n = tok_.size();
    static const std::optional<Dimension> hertz = unit_dimension("Hz");
    for (std::size_t a = 0; hertz && a + 3 < n; ++a) {
        if (tok_[a].kind != TokenKind::Number || used_[a] || tok_[a].value == 0.0)
            continue;
        std::optional<UnitReading> ua = read_unit_after(tok_, a);
        std::size_t link = a + 1 + (ua ? ua->count : 0);
        if (link + 1 >= n || !(tok_[link].lower == "to" || tok_[link].text == "-") || used_[link + 1] ||
            tok_[link + 1].kind != TokenKind::Number)
            continue;
        std::size_t b = link + 1;
        std::optional<UnitReading> ub = read_unit_after(tok_, b);
        if (!ub || ub->prefix_only || !same_dimension(ub->parsed.dim, *hertz) ||
            (ua && (ua->prefix_only || !same_dimension(ua->parsed.dim, *hertz))))
            continue;
        double lo = tok_[a].value * (ua ? ua->parsed : ub->parsed).scale, hi = tok_[b].value * ub->parsed.scale;
        const InputSpec *top = open_input_saying("highest", *hertz), *width = open_input_saying("bandwidth", *hertz);
        // "-3 kHz to +3 kHz": a two-sided spectrum about zero reaches its upper end; what width it has is
        // left open (one side or both).
        bool two_sided = lo < 0.0 && std::abs(lo + hi) <= 1e-9 * hi;
        if (hi <= lo || (top == nullptr) == (width == nullptr) || (lo < 0.0 && !(two_sided && top)))
            continue;
        double x = top ? hi : hi - lo;
        placed_.insert_or_assign(top ? top->symbol : width->symbol, InputValue::from_text(fmt::format("{:.15g} Hz", x)));
        for (std::size_t u = a; u <= b + ub->count; ++u)
            used_[u] = 1;
    }
    for (std::size_t k = 0; k + 3 < n; ++k) {
        if (tok_[k].kind != TokenKind::Word || !(tok_[k].lower == "between" || tok_[k].lower == "from"))
            continue;
        std::size_t a = k + 1;
        // "runs from t = -1 ms to t = +1 ms": the time each end is at.
        bool at_times = a + 2 < n && tok_[a].lower == "t" && tok_[a + 1].text == "=";
        if (at_times)
            a += 2;
        if (tok_[a].kind != TokenKind::Number || used_[a])
            continue;
        std::optional<UnitReading> ua = read_unit_after(tok_, a);
        std::size_t link = a + 1 + (ua ? ua->count : 0);
        // "from 5 V at the troughs up to 15 V at the peaks": a few words may say where each end is.
        std::string_view link_word = tok_[k].lower == "between" ? "and" : "to";
        for (std::size_t skipped = 0; ua && skipped < 4 && link + 1 < n && tok_[link].kind == TokenKind::Word &&
                                      tok_[link].lower != link_word;
             ++skipped)
            ++link;
        if (link + 1 >= n || tok_[link].lower != link_word)
            continue;
        std::size_t b = link + 1;
        if (at_times && b + 2 < n && tok_[b].lower == "t" && tok_[b + 1].text == "=")
            b += 2;
        if (tok_[b].kind != TokenKind::Number || used_[b])
            continue;
        std::optional<UnitReading> ub = read_unit_after(tok_, b);
        if (!ub || ub->prefix_only || is_dimensionless(ub->parsed.dim))
            continue;
        if (!ua)
            ua = ub; // "between 40 and 160 mV"
        if (ua->prefix_only || !same_dimension(ua->parsed.dim, ub->parsed.dim))
            continue;
        // The span of times a pulse lasts is its width.
        static const std::optional<Dimension> second = unit_dimension("s");
        const InputSpec *width = nullptr;
        for (const InputSpec &in : proc_.inputs)
            if (!placed_.contains(in.symbol) && dimensioned(in) && second && same_dimension(kind_of(in)->dim, *second) &&
                unicode::lower(in.meaning).find("width") != std::string::npos)
                width = &in;
        // "a pulse extends from -0.5 ms to +0.5 ms": with no limit to take the ends, the span is the width.
        bool limits = open_input_saying("max", ub->parsed.dim) || open_input_saying("min", ub->parsed.dim);
        if ((at_times || !limits) && width && second && same_dimension(ub->parsed.dim, *second)) {
            double span = tok_[b].value * ub->parsed.scale - tok_[a].value * ua->parsed.scale;
            if (span <= 0.0)
                continue;
            placed_.insert_or_assign(width->symbol, InputValue::from_text(fmt::format("{:.15g} s", span)));
            for (std::size_t u = k; u <= b + ub->count; ++u)
                used_[u] = 1;
            continue;
        }
        const InputSpec *hi = open_input_saying("max", ub->parsed.dim);
        const InputSpec *lo = open_input_saying("min", ub->parsed.dim);
        if (!hi || !lo || hi == lo)
            continue;
        double xa = tok_[a].value * ua->parsed.scale, xb = tok_[b].value * ub->parsed.scale;
        std::string ta = fmt::format("{} {}", tok_[a].text, ua->unit), tb = fmt::format("{} {}", tok_[b].text, ub->unit);
        placed_.insert_or_assign(hi->symbol, InputValue::from_text(xa >= xb ? ta : tb));
        placed_.insert_or_assign(lo->symbol, InputValue::from_text(xa >= xb ? tb : ta));
        for (std::size_t u = a; u <= b + ub->count; ++u)
            used_[u] = 1;
    }
}

// "swings between 1 V and 3 V", "from 2 V to 8 V", "min 1 V, max 7 V", "peaks at 6 V and dips to 2 V": a
// range of one wave's values that is not symmetric about zero has an offset as well as a swing. A capability
// that takes the wave's peak amplitude (and no ends of a range) cannot honour it: neither end is the peak.
void Reader::range_with_offset() {
    const std::size_t n = tok_.size();
    auto word = [&](std::size_t i) -> std::string_view { return i < n ? std::string_view(tok_[i].lower) : ""; };
    // "varies between 1 V and 3 V" is no run of two samples.
    for (const InputSpec &in : proc_.inputs) {
        auto it = placed_.find(in.symbol);
        if (!is_list_type(in.type) || it == placed_.end() || !it->second.is_json() || !it->second.json().is_array() ||
            it->second.json().as_array().size() != 2)
            continue;
        std::optional<double> x0 = it->second.json().as_array()[0].as_double(),
                              x1 = it->second.json().as_array()[1].as_double();
        for (std::size_t k = 0; x0 && x1 && k + 3 < n; ++k) {
            if (!(word(k) == "between" || word(k) == "from") || tok_[k + 1].kind != TokenKind::Number ||
                tok_[k + 1].value != *x0)
                continue;
            std::optional<UnitReading> ua = read_unit_after(tok_, k + 1);
            std::size_t link = k + 2 + (ua ? ua->count : 0);
            if (word(link) == "up" || word(link) == "down")
                ++link;
            if (link + 1 >= n || word(link) != (word(k) == "between" ? "and" : "to") ||
                tok_[link + 1].kind != TokenKind::Number || tok_[link + 1].value != *x1)
                continue;
            std::optional<UnitReading> ub = read_unit_after(tok_, link + 1);
            if (ub && !ub->prefix_only && !is_dimensionless(ub->parsed.dim)) {
                doubt(fmt::format("{} to {} is a range, not a list of values for {}", tok_[k + 1].text,
                                  tok_[link + 1].text, in.symbol));
                range_held_.push_back(in.symbol);
                return;
            }
        }
    }
    const InputSpec *peak = nullptr;
    for (const InputSpec &in : proc_.inputs)
        if (unicode::lower(in.meaning).starts_with("peak amplitude of the"))
            peak = &in;
    if (!peak)
        return;
    struct End {
        std::size_t k;
        double si;
        Dimension dim;
        double scale;
    };
    // "raised from 3 V to 9 V" is a change of state, which the state rules read; "runs from 3 V to 9 V" a range.
    static const WordSet change = {"changed", "change",  "raised",  "raise",     "lowered",  "increased",
                                   "increase", "decreased", "decrease", "reduced", "reduce",  "switched",
                                   "stepped",  "dropped", "drop",     "rose",      "fell",     "adjusted",
                                   "turned",   "moved",   "upgraded", "degraded",  "retuned",  "bumped"};
    auto changed = [&](std::size_t k) {
        for (std::size_t i = k; i > 0; --i) {
            if (tok_[i - 1].text == "." || tok_[i - 1].text == "?" || tok_[i - 1].text == ";")
                return false;
            if (change.contains(tok_[i - 1].lower))
                return true;
        }
        return false;
    };
    bool any_used = false;
    auto end_at = [&](std::size_t k) -> std::optional<End> {
        if (k >= n || tok_[k].kind != TokenKind::Number || (used_[k] && !any_used))
            return std::nullopt;
        // "1 V" of a wave whose amplitude is a plain number is read as the number
        static const std::optional<Dimension> volt = unit_dimension("V");
        if (volts_read_as_number(k) && volt)
            return End{k, tok_[k].value, *volt, 1.0};
        std::optional<UnitReading> u = read_unit_after(tok_, k);
        if (!u || u->prefix_only || is_dimensionless(u->parsed.dim) || u->unit == "%" || u->unit == "dB" ||
            u->unit == "dBm" || u->unit == "dBV")
            return std::nullopt;
        return End{k, tok_[k].value * u->parsed.scale, u->parsed.dim, u->parsed.scale};
    };
    auto unit_end = [&](std::size_t k) {
        if (volts_read_as_number(k))
            return k + 2;
        std::optional<UnitReading> u = read_unit_after(tok_, k);
        return k + 1 + (u ? u->count : 0);
    };
    // Of the wave's own kind: a span of times or frequencies beside it is no swing.
    static const std::optional<Dimension> volt = unit_dimension("V"), ampere = unit_dimension("A");
    auto of_the_wave = [&](const Dimension &d) {
        if (dimensioned(*peak))
            return same_dimension(kind_of(*peak)->dim, d);
        return (volt && same_dimension(d, *volt)) || (ampere && same_dimension(d, *ampere));
    };
    auto offset = [&](const End &a, const End &b) {
        return same_dimension(a.dim, b.dim) && of_the_wave(a.dim) && a.si != -b.si;
    };
    // A low end said by its own word: "min 1 V", "a minimum of 3 V", "dips to 2 V", "troughs of 1 V".
    static const WordSet low_words = {"min",     "minimum", "minima",  "trough", "troughs", "dips",   "dip",
                                      "dipping", "bottoms", "bottom",  "lowest", "valley",  "valleys"};
    auto said_low = [&](std::size_t k) {
        for (std::size_t i = k, words = 0; i > 0 && words < 4; --i, ++words) {
            std::string_view w = word(i - 1);
            if (low_words.contains(std::string(w)) || (w == "down" && word(i) == "to"))
                return true;
            if (tok_[i - 1].kind != TokenKind::Word && tok_[i - 1].text != "=" && tok_[i - 1].text != ":")
                return false;
            if (!(w == "of" || w == "a" || w == "the" || w == "at" || w == "to" || w == "is" || w == "=" ||
                  w == ":" || w == "its" || w == "value" || low_words.contains(std::string(w))))
                return false;
        }
        return false;
    };
    for (std::size_t k = 0; k < n; ++k) {
        std::optional<End> a, b;
        std::string_view w = word(k);
        any_used = false;
        if (w == "between" || w == "from") {
            // "between 1 V and 3 V", "from 3 V up to 9 V", "between 2 and 8 V": the words say a range, whatever
            // else read its values.
            if (k + 1 >= n || tok_[k + 1].kind != TokenKind::Number || changed(k))
                continue;
            any_used = true;
            std::size_t link = unit_end(k + 1);
            if (word(link) == "up" || word(link) == "down")
                ++link;
            if (word(link) != (w == "between" ? "and" : "to"))
                continue;
            b = end_at(link + 1);
            a = end_at(k + 1);
            if (b && !a && !read_unit_after(tok_, k + 1) && !volts_read_as_number(k + 1))
                a = End{k + 1, tok_[k + 1].value * b->scale, b->dim, b->scale};
        } else if (tok_[k].kind == TokenKind::Number) {
            // "a sine of 2 V to 6 V"
            a = end_at(k);
            if (!a)
                continue;
            std::size_t link = unit_end(k);
            if (word(link) == "up" || word(link) == "down")
                ++link;
            if (word(link) != "to" || (k > 0 && (word(k - 1) == "between" || word(k - 1) == "from")))
                continue;
            b = end_at(link + 1);
        }
        if (a && b && offset(*a, *b)) {
            doubt(fmt::format("the range between {} and {} has an offset, which this capability does not take",
                              tok_[a->k].text, tok_[b->k].text));
            range_held_.push_back(peak->symbol);
            return;
        }
    }
    any_used = false;
    // Two values of one kind, one said to be the low end.
    for (std::size_t k = 0; k < n; ++k) {
        std::optional<End> low = end_at(k);
        if (!low || !said_low(k))
            continue;
        for (std::size_t j = 0; j < n; ++j) {
            std::optional<End> other = j == k ? std::nullopt : end_at(j);
            if (other && offset(*low, *other)) {
                doubt(fmt::format("{} is the low end of a range, and the offset it gives is not taken by this capability",
                                  tok_[k].text));
                range_held_.push_back(peak->symbol);
                return;
            }
        }
    }
}

// The words that name what is asked ("What minimum analog Butterworth order meets a 1 dB ...") describe
// the result, not a value stated after them.
std::size_t Reader::words_after_asked(std::size_t k) const {
    if (asked_head_end_ == 0 || asked_head_end_ > k)
        return SIZE_MAX;
    std::size_t words = 0, content = 0;
    for (std::size_t i = asked_head_end_; i < k; ++i) {
        if (tok_[i].kind != TokenKind::Word)
            continue;
        ++words;
        content += !is_stop_word(normalize_word(without_apostrophes(tok_[i].lower)));
    }
    // "which frequency bin 5": the head's last word names a value right after it; a statement
    // ("the depth is 50 %") names its value by its head.
    if (asks_)
        return std::max<std::size_t>(words, 1);
    return content == 0 ? words + 1 : words;
}

// The words that name an input's value: its own, and the words engineers say of it ("a 50 ohm line" is
// the line's characteristic impedance, "terminated in 100 ohm" the load).
WordSet Reader::value_words(const InputSpec &in) {
    static constexpr std::pair<std::string_view, std::array<std::string_view, 5>> kSaid[] = {
        {"load", {"terminated", "termination", "terminating", "terminate", ""}},
        // "a line ending in 100 ohm", "shorted into a 75 ohm dipole": what a line ends in is its load.
        {"load", {"ending", "ends", "", "", ""}},
        // "feeds a 73 ohm dipole": what a line feeds is its load.
        {"load", {"dipole", "", "", "", ""}},
        // "a 12.5 ohm patch", "the patch presents 25 ohm", "the feedpoint is 300 ohm": what a line ends in.
        {"load", {"patch", "feedpoint", "presents", "", ""}},
        {"characteristic", {"line", "cable", "coax", "feedline", "system"}},
        // "the feeder is 50 ohm": the line's.
        {"characteristic", {"feeder", "", "", "", ""}},
        // "a 50 ohm lossless line": the line's own adjective.
        {"characteristic", {"lossless", "", "", "", ""}},
        {"match", {"feeder", "", "", "", ""}},
        {"minimum", {"min", "least", "lowest", "smallest", "narrowest"}},
        {"maximum", {"max", "most", "highest", "largest", "widest"}},
        {"stopband", {"stop", "rejection", "reject", "attenuation", ""}},
        {"passband", {"pass", "ripple", "flat", "keep", "within"}},
        {"maximum", {"more", "", "", "", ""}},
        {"sinusoid", {"tone", "sine", "sinewave", "cosine", ""}},
        // "a 9.5 kHz whistle", "a 440 Hz note", "a 60 Hz hum": a sound of one pitch is a sinusoid.
        {"sinusoid", {"whistle", "note", "hum", "beep", "buzz"}},
        // "a 50 kHz interferer leaks through", "a 1.3 MHz spur": an unwanted tone is sampled too.
        {"sinusoid", {"interferer", "spur", "", "", ""}},
        {"length", {"sample", "point", "coefficient", "coefficients", "size"}},
        // "the first 4 impulse response values", "6 output terms": a count of samples.
        {"sample", {"value", "output", "term", "first", ""}},
        // "the FFT size is 8192": the points of the DFT.
        {"dft", {"fft", "size", "", "", ""}},
        // "match it to our 50 ohm coax": the impedance to match to is the line's.
        {"match", {"line", "cable", "coax", "feedline", "system"}},
        {"modulating", {"tone", "message", "audio", "", ""}},
        {"envelope", {"peak", "crest", "trough", "", ""}},
        {"vswr", {"swr", "", "", "", ""}},
        {"cutoff", {"corner", "roll", "rolloff", "roll-off", ""}},
        // "reject 120 Hz hum", "suppress the 50 Hz": the frequency a notch removes.
        {"remove", {"reject", "suppress", "eliminate", "hum", ""}},
        // "a 1 kHz whistle on the line", "a 400 Hz buzz": an unwanted tone is what a notch removes.
        {"remove", {"whistle", "buzz", "whine", "squeal", "tone"}},
        // "2048 samples" is a count of points; "eff 60%", "freq 1 kHz": short forms engineers write.
        {"point", {"sample", "", "", "", ""}},
        {"efficiency", {"eff", "effy", "", "", ""}},
        {"deviation", {"dev", "", "", "", ""}},
        // "mod depth 70%", "modulated to a depth of 0.5": the depth of an AM signal is its modulation index.
        {"modulation", {"depth", "mod", "", "", ""}},
        {"frequency", {"freq", "", "", "", ""}},
        {"attenuation", {"atten", "att", "", "", ""}},
        {"diameter", {"dia", "diam", "", "", ""}},
        // "a filter running at 1 kHz" samples at 1 kHz.
        {"sampling", {"running", "clocked", "run", "clock", "runs"}},
        {"sampling", {"sample", "samples", "sampled", "", ""}},
        // "captured at 44.1 kHz", "an ADC at 1 kHz", "codec output at 48 kHz": the rate of the converter.
        {"sampling", {"captured", "digitized", "digitised", "adc", "codec"}},
        // "logging vibration at 500 Hz", "we digitize at 1 MHz", "recording at 48 kHz": the rate samples are
        // taken at ("the logged 50 Hz tone" is what was logged, so no participle here).
        {"sampling", {"logging", "recording", "capturing", "acquiring", ""}},
        {"sampling", {"digitize", "digitise", "digitizing", "digitising", ""}},
        // "our 44.1 kHz field recorder", "a stream at 96 kHz", "the 48 kHz audio path": the rate a recorder
        // or a digital stream carries samples at.
        {"sampling", {"recorder", "stream", "path", "", ""}},
        // "transmits at 3 GHz": the transmitted (carrier) frequency.
        {"transmitted", {"transmits", "transmit", "transmitting", "carrier", ""}},
        // "a 10 W transmitter": what is transmitted.
        {"transmit", {"transmitter", "", "", "", ""}},
        // "towers 12 km apart", "hop length 18 km": the distance of a link.
        {"distance", {"apart", "hop", "span", "", ""}},
        // "repeats every 25 ns": the period.
        {"period", {"repeats", "every", "", "", ""}},
        // "a 400 Hz notch", "centred at 1 kHz": the frequency a notch removes.
        {"remove", {"notch", "centred", "centered", "centre", "center"}},
        // "a receiver that needs 1e-13 W", "a sensitivity of 5e-14 W" give the minimum detectable power.
        {"detectable", {"sensitivity", "detect", "detects", "receiver", ""}},
        // "if it needs 1e-13 W", "the receiver requires 2e-14 W": what it must get to detect.
        {"detectable", {"needs", "need", "requires", "require", "needed"}},
        // "a 2-pole Butterworth" is of order 2; "a pulse 5 V tall", "of height 1" give its amplitude.
        {"order", {"pole", "", "", "", ""}},
        {"amplitude", {"tall", "height", "", "", ""}},
        // "a discharge that starts at 12", "begins at 6 V": where a decay starts is its initial value.
        {"initial", {"starts", "starting", "begins", "beginning", "start"}},
        // "the envelope dipping to 1.5 V"; "the shield's inside diameter" is the outer conductor's.
        {"minimum", {"dip", "dipping", "dips", "", ""}},
        // "0.3 lambda long", "0.1 λ": a length in wavelengths.
        {"wavelength", {"lambda", "wavelengths", "", "", ""}},
        // "9 coefficients" of a filter are its taps.
        {"tap", {"coefficient", "coefficients", "", "", ""}},
        // "the envelope rises to 3 V and falls to 1 V".
        {"maximum", {"rise", "rises", "rising", "climb", "climbs"}},
        {"minimum", {"fall", "falls", "falling", "sink", "sinks"}},
        {"minimum", {"bottom", "bottoms", "", "", ""}},
        {"minimum", {"drops", "drop", "dropping", "", ""}},
        // "passing up to 1 kHz": the verb of the passband.
        {"passband", {"passing", "passes", "passed", "", ""}},
        {"outer", {"shield", "braid", "screen", "bore", "tube"}},
        // "PTFE 2.1": a dielectric by its material.
        {"permittivity", {"ptfe", "teflon", "polyethylene", "polystyrene", ""}},
    };
    WordSet out = input_words(in);
    for (const auto &[word, said] : kSaid)
        if (out.contains(std::string(word)))
            for (std::string_view w : said)
                if (!w.empty())
                    out.emplace(w);
    // "a 0.9 mm center conductor" is the inner conductor's diameter; the dielectric fills the outer
    // conductor up to its inner diameter.
    if (unicode::lower(in.meaning).find("of the inner conductor") != std::string::npos)
        for (const char *w : {"center", "centre", "rod", "pin"})
            out.emplace(w);
    if (unicode::lower(in.meaning).find("inner diameter of the outer conductor") != std::string::npos)
        out.emplace("dielectric");
    // "the hum measures 0.3 mW", "a -100 dBm noise floor", "the music is at 1.5 W", "the wanted carrier":
    // other trades name the noise and the signal whose powers they compare by what they hear or see.
    if (unicode::lower(in.meaning) == "noise power")
        for (const char *w : {"hum", "hiss", "floor", "background"})
            out.emplace(w);
    if (unicode::lower(in.meaning) == "signal power")
        for (const char *w : {"music", "speech", "voice", "wanted", "carrier"})
            out.emplace(w);
    // "a 4-tap boxcar", "a 64-tap window": the length of a window counted in taps.
    if (in.type == "integer" && out.contains("length"))
        out.emplace("tap");
    // An envelope's peaks are its maximum, its troughs its minimum.
    if (out.contains("envelope"))
        std::erase_if(out, [&](const std::string &w) {
            return (w == "peak" || w == "crest") ? !out.contains("maximum") : w == "trough" && !out.contains("minimum");
        });
    // The adjective and the verb of a noun name its value too: "60% efficient", "deviates 5 kHz",
    // "modulated 80%".
    std::vector<std::string> forms;
    auto vowel = [](char ch) { return std::string_view("aeiou").find(ch) != std::string_view::npos; };
    for (const std::string &w : out) {
        // "transmitting 50 dBW", "loaded with 50 ohm": a verb's participles.
        if (w.size() >= 4 && std::all_of(w.begin(), w.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; }) &&
            !w.ends_with("ing") && !w.ends_with("ed") && !vowel(w.back()) && w.back() != 's' && w.back() != 'y') {
            bool doubled = vowel(w[w.size() - 2]) && !vowel(w[w.size() - 3]) && w.back() != 'w' && w.back() != 'x';
            for (const char *end : {"ing", "ed"})
                forms.push_back(doubled ? w + w.back() + end : w + end);
        }
        if (w.size() >= 8 && w.ends_with("ency"))
            forms.push_back(w.substr(0, w.size() - 4) + "ent");
        if (w.size() >= 8 && w.ends_with("ation"))
            for (const char *end : {"ate", "ated", "ating"})
                forms.push_back(w.substr(0, w.size() - 5) + end);
    }
    for (std::string &f : forms)
        out.insert(std::move(f));
    return out;
}

// The words right before a value that are its own: at most three, none of another value's half, none
// of what a question asks ("What is the spectrum magnitude of a 10 us pulse": "of a").
std::vector<ContextWord> Reader::own_words_before(std::size_t k) const {
    if (k >= 2 && used_[k - 2] && band_from_zero(k - 2))
        k -= 2;
    std::size_t limit = std::min<std::size_t>(3, nearer_words_before(tok_, k));
    if (asks_ && asked_head_end_ != 0 && asked_head_end_ <= k) {
        std::size_t words = 0;
        for (std::size_t i = asked_head_end_; i < k; ++i)
            words += tok_[i].kind == TokenKind::Word;
        limit = std::min(limit, std::max<std::size_t>(words, 1));
    }
    std::vector<ContextWord> out;
    std::size_t taken = 0;
    for (std::size_t i = k; i > 0 && taken < limit; --i) {
        const QuestionToken &t = tok_[i - 1];
        // "the power in one sideband when a 2 kW carrier is modulated": a clause opened by "when" or "if"
        // holds the value; the words before it are the main clause's.
        static constexpr std::string_view kClause[] = {"when", "if", "while", "whenever", "once"};
        if (ends_context(t) || std::find(std::begin(kClause), std::end(kClause), t.lower) != std::end(kClause))
            break;
        if (t.kind != TokenKind::Word)
            continue;
        ++taken;
        for (std::string_view piece : dash_pieces(t.lower)) {
            std::string p = normalize_word(without_apostrophes(piece));
            if (!is_stop_word(p))
                out.push_back({std::move(p), 1.0f});
        }
    }
    return out;
}

// "the rectified average of a sine is 9 V": the value is what "is" says of the words before the "of" phrase,
// which may name a result, not the input the value is placed on.
void Reader::stated_subject_words(std::size_t k, std::vector<ContextWord> &out) const {
    if (k < 4 || (tok_[k - 1].lower != "is" && tok_[k - 1].lower != "was" && tok_[k - 1].text != "="))
        return;
    // "the total power of an AM signal is": the "of" phrase takes an article and two words
    std::size_t of = 0;
    for (std::size_t i = k - 1, n = 0; i > 0 && n < 4; --i, ++n) {
        if (tok_[i - 1].kind != TokenKind::Word)
            return;
        if (tok_[i - 1].lower == "of") {
            of = i - 1;
            break;
        }
    }
    for (std::size_t i = of, taken = 0; i > 0 && taken < 3; --i) {
        const QuestionToken &t = tok_[i - 1];
        if (t.kind != TokenKind::Word || ends_context(t))
            break;
        std::string p = normalize_word(without_apostrophes(t.lower));
        if (is_stop_word(p))
            break;
        ++taken;
        for (std::string_view piece : dash_pieces(t.lower)) {
            std::string w = normalize_word(without_apostrophes(piece));
            if (!is_stop_word(w))
                out.push_back({std::move(w), 1.0f});
        }
    }
}

// "sampled at 10 kHz" is the sampling rate's, though "the sampled sinusoid" describes the frequency
// too: a verb's participle belongs to the input named by the verb's -ing form.
std::vector<WordSet> Reader::value_word_sets(const std::vector<const InputSpec *> &open) {
    std::vector<WordSet> words;
    for (const InputSpec *in : open)
        words.push_back(value_words(*in));
    // "a low-pass set to 2 kHz": where a filter is set is its cutoff. "amp 1": the short form of an amplitude
    // (of a ratio, "amp" is the amplifier).
    for (std::size_t c = 0; c < open.size(); ++c) {
        std::string m = unicode::lower(open[c]->meaning);
        if (m.find("cutoff") != std::string::npos)
            words[c].emplace("set");
        if (m.find("amplitude") != std::string::npos && m.find("ratio") == std::string::npos && open[c]->kind == "number")
            words[c].emplace("amp");
        // "a 112.5 ohm antenna on a 50 ohm system": the antenna a line feeds is its load. Only among the values
        // placed: an antenna's year or number is no load.
        if (m.starts_with("load resistance") || m.starts_with("load impedance"))
            for (const char *w : {"antenna", "antennas", "patch"})
                words[c].emplace(w);
    }
    std::vector<std::pair<std::size_t, std::string>> moved;
    for (std::size_t c = 0; c < open.size(); ++c) {
        for (const std::string &w : input_words(*open[c])) {
            bool shared = std::any_of(open.begin(), open.end(), [&](const InputSpec *o) {
                return o != open[c] && input_words(*o).contains(w);
            });
            if (w.size() < 6 || !w.ends_with("ing") || shared)
                continue;
            std::string base = w.substr(0, w.size() - 3);
            for (std::string form : {base + "ed", base + "e", base + "es"})
                moved.emplace_back(c, std::move(form));
        }
    }
    // Only the participle moves: "samples" is as much a count of points as the verb's form.
    for (const auto &[c, form] : moved) {
        for (std::size_t o = 0; o < words.size(); ++o)
            if (o != c && form.ends_with("ed"))
                words[o].erase(form);
        words[c].insert(form);
    }
    return words;
}

// "60 dB of rejection at 30 kHz", "at least 40 dB attenuation at 2 kHz": the frequency a level is
// given at is described by the level's words.
void Reader::add_edge_words(const ValuePosition &level, ValuePosition &v) const {
    static constexpr std::string_view kAt[] = {"at", "to", "from", "up", "until", "beyond", "above", "below", "over", "by"};
    if (!level.decibels || v.decibels || v.token == 0 || tok_[v.token - 1].kind != TokenKind::Word ||
        std::find(std::begin(kAt), std::end(kAt), tok_[v.token - 1].lower) == std::end(kAt))
        return;
    for (std::size_t i = level.token + level.span + 2; i < v.token; ++i) {
        if (tok_[i].kind != TokenKind::Word)
            return;
        std::string w = normalize_word(without_apostrophes(tok_[i].lower));
        if (!is_stop_word(w))
            v.context.push_back({std::move(w), 0.8f});
    }
    for (ContextWord &c : own_words_before(level.token))
        v.context.push_back({std::move(c.word), 0.8f});
    // "its -3 dB point at 20 kHz", "3 dB down at 1 kHz": the half-power frequency is the cutoff.
    if (std::fabs(tok_[level.token].value) == 3.0 && level.token + 1 < tok_.size() && tok_[level.token + 1].lower == "db")
        v.context.push_back({"cutoff", 0.8f});
    if (db_down(level.token)) {
        bool pass = std::any_of(level.context.begin(), level.context.end(),
                                [](const ContextWord &c) { return c.word == "passband" && c.weight == 1.5f; });
        v.context.push_back({pass ? "passband" : "stopband", 0.8f});
    }
}

// "passband 0-4 kHz", "0 to 20 kHz", "pass 0-1k": a band from zero is named by its upper edge; the zero is
// no value. A bare "k" or "M" after the edge is a frequency's, as the other band edges read it.
bool Reader::band_from_zero(std::size_t k) const {
    if (k + 2 >= tok_.size() || tok_[k].kind != TokenKind::Number || tok_[k].value != 0.0 ||
        tok_[k + 2].kind != TokenKind::Number || tok_[k + 2].value <= 0.0)
        return false;
    bool dash = tok_[k + 1].text == "-" && !tok_[k + 1].spaced && !tok_[k + 2].spaced;
    if (!dash && tok_[k + 1].lower != "to")
        return false;
    std::optional<UnitReading> unit = read_unit_after(tok_, k + 2);
    static const std::optional<Dimension> hertz = unit_dimension("Hz");
    // "pass 0-1k": an edge written with a bare prefix, after a word of a pass or stop band.
    if (unit && unit->prefix_only)
        return (unit->unit == "k" || unit->unit == "M") && k > 0 && !read_unit_after(tok_, k) &&
               (tok_[k - 1].lower == "pass" || tok_[k - 1].lower == "passband" || tok_[k - 1].lower == "stop" ||
                tok_[k - 1].lower == "stopband");
    return unit && hertz && same_dimension(unit->parsed.dim, *hertz) && !read_unit_after(tok_, k);
}

// "pass up to 1 kHz (3 dB)", "flat to 20 kHz within 0.5 dB", "stop 20 kHz with 40 dB": a level set
// right after a band edge, in brackets or by "within", "with" or "at", is said of the edge's own words.
void Reader::add_bracketed_level_words(const ValuePosition &edge, ValuePosition &v) const {
    // "pass 3k (0.5 dB)", "passband 10k 3dB": a bare prefix edge too, and a level right after its edge.
    if (!v.decibels || edge.decibels || !edge.unit)
        return;
    std::size_t from = edge.token + edge.span + 1;
    if (from > v.token)
        return;
    for (std::size_t i = from; i < v.token; ++i) {
        const std::string &t = tok_[i].lower;
        bool link = tok_[i].kind == TokenKind::Symbol
                        ? (t == "(" || t == ">" || t == "<" || t == "=" || t == "≥" || t == "≤")
                        : tok_[i].kind == TokenKind::Word && (t == "within" || t == "with" || t == "at");
        if (!link)
            return;
    }
    // The edge's words back to a value or a break: "fs = 8k: pass up to 1 kHz (3 dB)" gives "pass".
    std::size_t start = edge.token >= 2 && used_[edge.token - 2] && band_from_zero(edge.token - 2) ? edge.token - 2
                                                                                                 : edge.token;
    for (std::size_t i = start, words = 0; i > 0 && words < 3; --i) {
        const QuestionToken &t = tok_[i - 1];
        if (ends_context(t) || t.text == ":")
            break;
        if (t.kind != TokenKind::Word)
            continue;
        ++words;
        for (std::string_view piece : dash_pieces(t.lower))
            if (std::string p = normalize_word(without_apostrophes(piece)); !is_stop_word(p))
                v.context.push_back({std::move(p), 1.0f});
    }
}

// Values that block each other one by one ("no more than 3 dB attenuation ... at least 40 dB"): the
// pairing of the values left with the inputs left whose scores sum highest, when it beats every other
// pairing by half again and gives each value a word of its input. Whether it placed one value alone.
bool Reader::assign_jointly(const std::vector<std::vector<float>> &scores, Assignment &a) {
    std::vector<std::size_t> rows, cols;
    for (std::size_t r : a.rows_left)
        if (std::any_of(a.columns_left.begin(), a.columns_left.end(), [&](std::size_t c) { return scores[r][c] > 0.0f; }))
            rows.push_back(r);
    for (std::size_t c : a.columns_left)
        if (std::any_of(rows.begin(), rows.end(), [&](std::size_t r) { return scores[r][c] > 0.0f; }))
            cols.push_back(c);
    if (rows.empty() || rows.size() > 5 || cols.size() < rows.size() || cols.size() > 6)
        return false;
    // One value left, kept out only by values placed elsewhere: it takes its input when each of them names
    // its own input clearly better than the one left, and clearly better than this value names it ("1 dB
    // ripple, 50 dB attenuation": the ripple is an attenuation too, but 1 dB is the ripple's).
    auto clear_of_placed = [&](std::size_t r, std::size_t c) {
        return std::all_of(a.pairs.begin(), a.pairs.end(), [&](std::pair<std::size_t, std::size_t> p) {
            float own = scores[p.first][p.second];
            return 1.5f * scores[r][p.second] <= own && 1.5f * scores[p.first][c] <= own;
        });
    };
    // Every way of giving each row its own column.
    float best = -1.0f, second = -1.0f;
    std::vector<std::size_t> best_cols, pick(rows.size());
    std::vector<bool> taken(cols.size(), false);
    auto walk = [&](auto &&self, std::size_t i, float sum) -> void {
        if (i == rows.size()) {
            if (sum > best) {
                second = best;
                best = sum;
                best_cols = pick;
            } else if (sum > second) {
                second = sum;
            }
            return;
        }
        for (std::size_t j = 0; j < cols.size(); ++j) {
            if (taken[j])
                continue;
            taken[j] = true;
            pick[i] = j;
            self(self, i + 1, sum + scores[rows[i]][cols[j]]);
            taken[j] = false;
        }
    };
    walk(walk, 0, 0.0f);
    // "the trough of the envelope is 0.4 V, the crest 2 V": a word every input shares ("envelope")
    // tells none of them apart. Each value takes one input whichever the pairing, so what each value
    // says of all of them alike drops out; the words that differ must still favour the pairing by half
    // again, by at least a word, and give no value an input it names less well than another.
    float shared = 0.0f;
    // A value alone among inputs of its kind ("the envelope dips to 1 V") drops them out the same way.
    if (rows.size() >= 2 || cols.size() >= 2)
        for (std::size_t r : rows) {
            float least = scores[r][cols.front()];
            for (std::size_t c : cols)
                least = std::min(least, scores[r][c]);
            shared += std::max(least, 0.0f);
        }
    auto own_best = [&] {
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (std::size_t c : cols)
                if (scores[rows[i]][c] > scores[rows[i]][cols[best_cols[i]]])
                    return false;
        return true;
    };
    bool clear = best >= 1.5f * second ||
                 (shared > 0.0f && second > 0.0f && best - shared >= 1.5f * (second - shared) && best - second >= 1.0f &&
                  own_best());
    if (best <= 0.0f || !clear)
        return false;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (scores[rows[i]][cols[best_cols[i]]] <= 0.0f)
            return false;
    if (rows.size() == 1 && !clear_of_placed(rows[0], cols[best_cols[0]]))
        return false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        a.pairs.emplace_back(rows[i], cols[best_cols[i]]);
        std::erase(a.rows_left, rows[i]);
        std::erase(a.columns_left, cols[best_cols[i]]);
    }
    return rows.size() == 1;
}

// Neighbouring content words around a value, in the question's order: the stretch before it that is
// its own and three words after it.
std::vector<std::string> Reader::context_pairs(const ValuePosition &v) const {
    std::size_t limit = std::min(nearer_words_before(tok_, v.token), words_after_asked(v.token));
    // At most `count` words from `i` on, backwards or forwards, until the stretch ends.
    auto walk = [&](std::size_t i, bool back, std::size_t count) {
        std::vector<std::string> side;
        for (std::size_t taken = 0; taken < count && (back ? i > 0 : i < tok_.size());) {
            const QuestionToken &t = back ? tok_[--i] : tok_[i++];
            if (ends_context(t))
                break;
            if (t.kind != TokenKind::Word)
                continue;
            ++taken;
            if (std::string w = normalize_word(without_apostrophes(t.lower)); !is_stop_word(w))
                side.push_back(w == "inside" || w == "internal" ? "inner" : std::move(w));
        }
        return side;
    };
    std::vector<std::string> before = walk(v.token, true, std::min<std::size_t>(limit, 6));
    std::reverse(before.begin(), before.end());
    std::vector<std::string> after = walk(v.token + v.span + 1, false, 3);
    std::vector<std::string> pairs;
    for (const std::vector<std::string> *side : {&before, &after})
        for (std::size_t i = 0; i + 1 < side->size(); ++i)
            pairs.push_back((*side)[i] + " " + (*side)[i + 1]);
    return pairs;
}

std::vector<std::string> Reader::meaning_pairs(const InputSpec &in) {
    std::vector<std::string> words = word_set(in.meaning), pairs;
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
        pairs.push_back(words[i] + " " + words[i + 1]);
    return pairs;
}

// Each pair said in both counts its two words' weights once more.
float Reader::shared_pairs_weight(const std::vector<std::string> &a, const std::vector<std::string> &b) const {
    float sum = 0.0f;
    for (const std::string &p : a) {
        if (std::find(b.begin(), b.end(), p) == b.end())
            continue;
        std::size_t space = p.find(' ');
        for (const std::string &w : {p.substr(0, space), p.substr(space + 1)}) {
            auto it = model_.word_weights.find(w);
            sum += it == model_.word_weights.end() || std::isnan(it->second) ? 1.0f : std::max(0.5f, it->second);
        }
    }
    return sum;
}

// A word that is one of the capability's input symbols, with a number right after it.
bool Reader::labels_next_value(std::size_t i) const {
    if (i + 1 >= tok_.size() || tok_[i].kind != TokenKind::Word || tok_[i + 1].kind != TokenKind::Number)
        return false;
    return std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
        return unicode::lower(in.symbol) == tok_[i].lower;
    });
}

// "the second one", "the latter", "the first load": which of two values stated before `from` the words from
// there count back to, from 0.
std::optional<std::size_t> Reader::counted_back(std::size_t from) const {
    static constexpr std::string_view kOrder[] = {"first", "second", "former", "latter"};
    std::optional<std::size_t> found;
    for (std::size_t i = from; i + 1 < tok_.size(); ++i) {
        auto at = std::find(std::begin(kOrder), std::end(kOrder), tok_[i].lower);
        if (at == std::end(kOrder) || i == 0 || tok_[i - 1].lower != "the")
            continue;
        std::size_t n = static_cast<std::size_t>(at - std::begin(kOrder)) % 2;
        // "the second one", "the former", or "the first load" of a noun said before.
        std::string noun = tok_[i + 1].kind == TokenKind::Word ? normalize_word(tok_[i + 1].lower) : std::string();
        bool said = at - std::begin(kOrder) >= 2 || noun == "one";
        for (std::size_t j = 0; j < from && !said && !noun.empty(); ++j)
            said = tok_[j].kind == TokenKind::Word && normalize_word(tok_[j].lower) == noun;
        if (!said || (found && *found != n))
            return std::nullopt;
        found = n;
    }
    return found;
}

// A value in hertz the words call a Nyquist frequency or rate ("Nyquist is 4 kHz"), with whether it is a
// rate and whether another value in hertz, not set aside, is twice it (the sampling rate said before it).
bool Reader::nyquist_said(const std::vector<ValuePosition> &values, const std::vector<std::uint8_t> &aside,
                          std::size_t r, bool &rate, bool &pair) const {
    static const std::optional<Dimension> hertz = unit_dimension("Hz");
    auto in_hertz = [&](const ValuePosition &v) -> std::optional<double> {
        if (!hertz || !v.unit || v.unit->prefix_only || !same_dimension(v.unit->parsed.dim, *hertz))
            return std::nullopt;
        return v.value * v.unit->parsed.scale;
    };
    std::optional<double> f = in_hertz(values[r]);
    std::size_t k = values[r].token;
    bool named = false;
    rate = pair = false;
    for (std::size_t i = k, n = 0; f && i > 0 && n < 3; --i, ++n) {
        if (normalize_word(tok_[i - 1].lower) == "nyquist") {
            named = true;
            rate = i < tok_.size() && (tok_[i].lower == "rate" || tok_[i].lower == "rates");
        }
    }
    if (!named)
        return false;
    for (std::size_t o = 0; o < values.size() && !pair; ++o)
        if (std::optional<double> g = o != r && !aside[o] ? in_hertz(values[o]) : std::nullopt)
            pair = std::fabs(*g - 2.0 * *f) <= 1e-9 * *f;
    return true;
}

// Values of one kind that outnumber the open inputs they fit ("the requirement calls for 9 dB Eb/N0 but we
// measured only 7 dB. What's the BER at the measured value?", "a 14-bit and a 16-bit ADC. For the 14-bit
// part, ...", "a corner near 796 Hz. What's the magnitude at 3 kHz?"): the sentence that asks says which are
// the inputs, by a value written again, a word said beside only that value, or a value it brings by "at" or
// "for". The others are what the question tells around them. The values set aside.
std::vector<std::uint8_t> Reader::values_asked_about(std::vector<ValuePosition> &values,
                                                     const std::vector<const InputSpec *> &open,
                                                     const std::vector<WordSet> &words) const {
    std::vector<std::uint8_t> aside(values.size(), 0);
    // "The ADC runs at 8 kHz so Nyquist is 4 kHz": the rate said again is no value of its own to choose among.
    bool nyquist_input = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
        return unicode::lower(in.meaning).find("nyquist") != std::string::npos;
    });
    for (std::size_t r = 0; r < values.size() && !nyquist_input; ++r) {
        bool rate = false, pair = false;
        if (nyquist_said(values, aside, r, rate, pair) && pair)
            aside[r] = 1;
    }
    auto sentence_end = [](const QuestionToken &t) {
        return t.kind == TokenKind::Symbol && t.text.size() == 1 && std::string_view(".?!;").find(t.text) != std::string_view::npos;
    };
    std::size_t clause = asked_clause(ask_tok_).first, from = clause;
    while (from > 0 && !sentence_end(tok_[from - 1]))
        --from;
    if (from == 0)
        from = clause;
    // "... near 796 Hz. Spectrum magnitude at 3 kHz?": with no asking word, the last sentence asks.
    if (from == 0 && !tok_.empty())
        for (std::size_t i = tok_.size() - 1; i > 0; --i)
            if (sentence_end(tok_[i - 1])) {
                from = i;
                break;
            }
    if (from == 0 || values.size() < 2)
        return aside;
    // The asking sentence's words that describe a value: "at the measured value", "the power amp's figure";
    // not the things it names ("into the coupler", "the supply now").
    static constexpr std::string_view kValueNouns[] = {"value", "figure", "reading", "number", "level", "setting",
                                                       "measurement", "one", "case", "condition"};
    auto value_noun = [&](std::size_t i) {
        return i < tok_.size() &&
               std::find(std::begin(kValueNouns), std::end(kValueNouns), normalize_word(tok_[i].lower)) != std::end(kValueNouns);
    };
    // Any other word of it ("for the video link", "does the amplifier alone give") picks a value only when
    // no other value's own words name an input it could be.
    WordSet asking, loose;
    // "B's gain": the one who has it, "B".
    auto possessed = [](std::string_view piece) {
        for (std::string_view end : {"'s", "’s"})
            if (piece.size() > end.size() && piece.ends_with(end))
                return piece.substr(0, piece.size() - end.size());
        return piece;
    };
    for (std::size_t i = from; i < tok_.size(); ++i)
        if (tok_[i].kind == TokenKind::Word) {
            bool describes = value_noun(i + 1) || (value_noun(i + 2) && tok_[i + 1].kind == TokenKind::Word);
            for (std::string_view piece : dash_pieces(tok_[i].lower))
                if (std::string w = normalize_word(without_apostrophes(possessed(piece))); !w.empty() && !is_stop_word(w))
                    (describes ? asking : loose).insert(std::move(w));
        }
    // A kind: a unit's dimension, a level in dB, or a plain number joined to one noun ("14-bit").
    auto suffix = [&](const ValuePosition &v) -> std::string {
        std::size_t j = v.token + 1;
        if (v.unit || v.percent || v.decibels || v.span != 0 || j + 1 >= tok_.size() || tok_[j].spaced)
            return {};
        if (tok_[j].text == "-")
            ++j;
        if (tok_[j].kind != TokenKind::Word || tok_[j].spaced || (j == v.token + 1 && !tok_[j].lower.starts_with("-")))
            return {};
        return normalize_word(tok_[j].lower.starts_with("-") ? tok_[j].lower.substr(1) : tok_[j].lower);
    };
    // "48 kS/s" is a sampling rate, of another kind than a frequency in hertz.
    auto same_kind = [&](const ValuePosition &x, const ValuePosition &y) {
        if (x.unit && y.unit)
            return !x.unit->prefix_only && !y.unit->prefix_only && same_dimension(x.unit->parsed.dim, y.unit->parsed.dim) &&
                   per_sample(tok_, x) == per_sample(tok_, y);
        if (x.decibels || y.decibels)
            return x.decibels && y.decibels && tok_[x.token + 1].lower == tok_[y.token + 1].lower;
        if (x.unit || y.unit || x.percent != y.percent)
            return false;
        // Bare numbers ("up to 0.2, but we measured 0.15") are of one kind too.
        auto bare = [&](const ValuePosition &v) { return v.span == 0 && !v.percent && !v.quotient && suffix(v).empty(); };
        // "16-bit words but only 12 bits are real": the noun written apart is the same kind.
        auto noun_apart = [&](const ValuePosition &v) -> std::string {
            std::size_t j = v.token + 1;
            if (v.span != 0 || v.quotient || j >= tok_.size() || tok_[j].kind != TokenKind::Word || !tok_[j].spaced)
                return {};
            return normalize_word(tok_[j].lower);
        };
        if (suffix(x).empty() != suffix(y).empty()) {
            const ValuePosition &joined = suffix(x).empty() ? y : x, &apart = suffix(x).empty() ? x : y;
            return !noun_apart(apart).empty() && noun_apart(apart) == suffix(joined);
        }
        return suffix(x) == suffix(y) && (!suffix(x).empty() || (bare(x) && bare(y)));
    };
    auto is_bare = [&](const ValuePosition &v) { return !v.unit && !v.decibels && !v.percent && suffix(v).empty(); };
    // "the peak sits in bin 50. What frequency does bin 50 correspond to?", "claims 24-bit. ... a 24 bit
    // converter": a plain number the asking sentence writes again beside the same noun is said again.
    auto noun_of = [&](const ValuePosition &v) -> std::string {
        if (v.unit || v.decibels || v.percent || v.quotient)
            return {};
        if (std::string s = suffix(v); !s.empty())
            return s;
        auto word = [&](std::size_t i) -> std::string {
            if (i >= tok_.size() || tok_[i].kind != TokenKind::Word)
                return {};
            std::string w = normalize_word(tok_[i].lower);
            return is_stop_word(w) || is_generic_word(w) ? std::string() : w;
        };
        std::string before = v.token > 0 ? word(v.token - 1) : std::string();
        return before.empty() ? word(v.token + v.span + 1) : before;
    };
    // (Beside another value of that noun, "a 14-bit and a 16-bit ADC. For the 14-bit part", the repeat
    // picks which one is asked about.)
    for (std::size_t l = 0; l < values.size(); ++l) {
        std::string noun = values[l].token >= from ? noun_of(values[l]) : std::string();
        if (noun.empty())
            continue;
        bool repeated = false, other = false;
        for (std::size_t r = 0; r < values.size(); ++r)
            if (r != l && noun_of(values[r]) == noun) {
                bool same = values[r].value == values[l].value;
                repeated = repeated || (same && values[r].token < from);
                other = other || !same;
            }
        if (repeated && !other)
            aside[l] = 1;
    }
    std::vector<std::uint8_t> grouped(values.size(), 0);
    for (std::size_t first = 0; first < values.size(); ++first) {
        if (grouped[first] || aside[first])
            continue;
        std::vector<std::size_t> stated, later;
        for (std::size_t r = first; r < values.size(); ++r)
            if (!grouped[r] && !aside[r] && same_kind(values[first], values[r])) {
                grouped[r] = 1;
                (values[r].token < from ? stated : later).push_back(r);
            }
        std::vector<std::size_t> fits;
        for (std::size_t c = 0; c < open.size(); ++c)
            if (compatible(values[first], *open[c]))
                fits.push_back(c);
        // A bare number the asking sentence writes may be a label ("stage 2's gain"), not the value again.
        if (stated.empty() || fits.empty() || (is_bare(values[first]) && !later.empty()))
            continue;
        std::vector<std::size_t> picked, repeats;
        std::size_t fresh = 0;
        bool unread = false;
        for (std::size_t l : later) {
            auto again = std::find_if(stated.begin(), stated.end(), [&](std::size_t s) { return values[s].value == values[l].value; });
            if (again != stated.end()) {
                picked.push_back(*again);
                repeats.push_back(l);
            } else if (std::size_t k = values[l].token; k > 0 && (tok_[k - 1].lower == "at" || tok_[k - 1].lower == "for")) {
                ++fresh;
            } else {
                unread = true;
            }
        }
        if (unread || stated.size() + later.size() - repeats.size() <= fits.size())
            continue;
        // "one has |Γ| = 0.2 and the other 0.45. What VSWR does the second one give?": two stated values
        // counted in order.
        if (later.empty() && stated.size() == 2)
            if (std::optional<std::size_t> nth = counted_back(from))
                picked.push_back(stated[*nth]);
        // "Stage 1 has a gain of 100 and stage 2 a gain of 20. Stage 2's gain in dB?": a noun numbered before one
        // value only, since the value before it, that the asking sentence names again with its number.
        auto is_value = [&](std::size_t i) {
            return std::any_of(values.begin(), values.end(), [&](const ValuePosition &v) { return v.token == i; });
        };
        auto numbered = [&](std::size_t i) {
            return i > 0 && tok_[i].kind == TokenKind::Number && tok_[i - 1].kind == TokenKind::Word &&
                   tok_[i].text.find_first_not_of("0123456789") == std::string::npos && !is_value(i) &&
                   !is_stop_word(normalize_word(tok_[i - 1].lower));
        };
        std::vector<std::size_t> labelled;
        for (std::size_t s : stated) {
            std::size_t k = values[s].token, stop = 0;
            for (std::size_t o : stated)
                if (values[o].token < k)
                    stop = std::max(stop, values[o].token + values[o].span + 1);
            std::optional<std::size_t> label;
            // "-3 dBm at port 1 and -9 dBm at port 2": the label right after the value, through "at" or "on".
            // (The number of such a label is read as a bare value of its own.)
            auto bare_label = [&](std::size_t i) {
                auto v = std::find_if(values.begin(), values.end(), [&](const ValuePosition &x) { return x.token == i; });
                return i > 0 && tok_[i].kind == TokenKind::Number && tok_[i - 1].kind == TokenKind::Word &&
                       tok_[i].text.find_first_not_of("0123456789") == std::string::npos &&
                       !is_stop_word(normalize_word(tok_[i - 1].lower)) &&
                       (v == values.end() || (!v->unit && !v->decibels && !v->percent && v->span == 0));
            };
            bool after = false;
            if (std::size_t j = k + values[s].span + 1 + (values[s].decibels ? 1 : 0);
                !label && j + 2 < tok_.size() && (tok_[j].lower == "at" || tok_[j].lower == "on") && bare_label(j + 2))
                label = j + 2, after = true;
            for (std::size_t i = k; i > stop + 1 && !label && !sentence_end(tok_[i - 1]); --i)
                if (numbered(i - 1))
                    label = i - 1;
            bool named = false;
            for (std::size_t i = from + 1; label && i < tok_.size() && !named; ++i)
                named = (after ? bare_label(i) : numbered(i)) && tok_[i].text == tok_[*label].text &&
                        normalize_word(tok_[i - 1].lower) == normalize_word(tok_[*label - 1].lower);
            if (named)
                labelled.push_back(s);
        }
        if (labelled.size() == 1 && std::find(picked.begin(), picked.end(), labelled.front()) == picked.end())
            picked.push_back(labelled.front());
        // "0.5 before tuning and 0.1 after. VSWR after tuning?", "11 dB before the fade and 6.5 dB during it":
        // the one time word of the asking sentence, said right beside one stated value only.
        static constexpr std::string_view kTimes[] = {"before", "after", "during", "now"};
        auto time_word = [&](std::size_t i) {
            return i < tok_.size() && std::find(std::begin(kTimes), std::end(kTimes), tok_[i].lower) != std::end(kTimes);
        };
        std::string asked_time;
        for (std::size_t i = from; i < tok_.size(); ++i)
            if (time_word(i))
                asked_time = asked_time.empty() || asked_time == tok_[i].lower ? tok_[i].lower : "-";
        if (!asked_time.empty() && asked_time != "-") {
            std::vector<std::size_t> timed;
            for (std::size_t s : stated) {
                std::size_t k = values[s].token, after = k + values[s].span + 1;
                bool said = false;
                // Right after the value ("6.5 dB during it"), or in its own words before it ("now runs off a 50 Hz").
                for (std::size_t i = after; i < std::min(after + 2, tok_.size()) && tok_[i].kind == TokenKind::Word; ++i)
                    said = said || tok_[i].lower == asked_time;
                for (std::size_t i = k, words = 0; i > 0 && words < 4 && tok_[i - 1].kind == TokenKind::Word; --i, ++words)
                    said = said || tok_[i - 1].lower == asked_time;
                if (said)
                    timed.push_back(s);
            }
            if (timed.size() == 1 && std::find(picked.begin(), picked.end(), timed.front()) == picked.end())
                picked.push_back(timed.front());
        }
        // "the requirement asks for 100; we measured 63. How many dB did we measure?", "what it actually sees": the
        // asking sentence asks about what was measured, and one stated value only is said to be measured.
        static constexpr std::string_view kMeasured[] = {"actually", "sees", "see", "show", "shows", "showed",
                                                         "reads", "read", "observed", "observe"};
        auto measured = [&](std::size_t i) {
            return tok_[i].lower.starts_with("measur") ||
                   std::find(std::begin(kMeasured), std::end(kMeasured), tok_[i].lower) != std::end(kMeasured);
        };
        bool asks_measured = false;
        for (std::size_t i = from; i < tok_.size(); ++i)
            asks_measured = asks_measured || measured(i);
        if (asks_measured) {
            std::vector<std::size_t> said;
            for (std::size_t s : stated)
                for (std::size_t i = values[s].token, words = 0; i > 0 && words < 4 && tok_[i - 1].kind == TokenKind::Word; --i, ++words)
                    if (measured(i - 1)) {
                        said.push_back(s);
                        break;
                    }
            if (said.size() == 1 && std::find(picked.begin(), picked.end(), said.front()) == picked.end())
                picked.push_back(said.front());
        }
        // A word of the asking sentence said beside one stated value only, and of no input it could be. Its
        // other words count only when nothing else picks.
        auto names_fit = [&](const std::vector<ContextWord> &ws) {
            return std::any_of(ws.begin(), ws.end(), [&](const ContextWord &x) {
                return std::any_of(fits.begin(), fits.end(), [&](std::size_t c) { return words[c].contains(x.word); });
            });
        };
        // The one word right after a value is its own too when the asking sentence's other words pick ("leave
        // 5 MHz usable", "a 2.4 GHz LO").
        // "the output reflection coefficient is 0.35": the whole subject of a value stated by "is" is its own.
        auto before_words = [&](std::size_t s) {
            std::size_t k = values[s].token;
            std::vector<ContextWord> own = own_words_before(k);
            if (k < 2 || !(tok_[k - 1].lower == "is" || tok_[k - 1].lower == "was" || tok_[k - 1].lower == "are"))
                return own;
            // "after the splitter it is 19 dB": what the pronoun stands for was said elsewhere.
            if (tok_[k - 2].lower == "it")
                return std::vector<ContextWord>();
            for (std::size_t i = k - 1, taken = 0; i > 0 && taken < 4; --i) {
                const QuestionToken &t = tok_[i - 1];
                if (ends_context(t) || t.kind != TokenKind::Word || t.lower == "this" || t.lower == "that")
                    break;
                ++taken;
                for (std::string_view piece : dash_pieces(t.lower))
                    if (std::string w = normalize_word(without_apostrophes(piece)); !w.empty() && !is_stop_word(w) &&
                        std::none_of(own.begin(), own.end(), [&](const ContextWord &c) { return c.word == w; }))
                        own.push_back({std::move(w), 1.0f});
            }
            return own;
        };
        // "18 dB of gain and a 1.5 dB noise figure": the noun after "of" is a level's own where every level has
        // a word of its own after it (not "20 dB of gain and B has 32 dB", which leaves the noun shared).
        auto word_after = [&](std::size_t s) {
            std::size_t a = values[s].token + values[s].span + 1 + (values[s].decibels ? 1 : 0);
            return a < tok_.size() && tok_[a].kind == TokenKind::Word && tok_[a].lower != "and" && tok_[a].lower != "but";
        };
        const bool each_said = std::all_of(stated.begin(), stated.end(), word_after);
        auto own_words = [&](std::size_t s, bool guarded) {
            std::vector<ContextWord> own = before_words(s);
            // past the "dB" of a level: "20 dB gain and a 3 dB noise figure"
            std::size_t after = values[s].token + values[s].span + 1 + (values[s].decibels ? 1 : 0);
            if (each_said && values[s].decibels && after + 1 < tok_.size() && tok_[after].lower == "of" &&
                tok_[after + 1].kind == TokenKind::Word)
                ++after;
            if (guarded && after < tok_.size() && tok_[after].kind == TokenKind::Word)
                for (std::string_view piece : dash_pieces(tok_[after].lower))
                    if (std::string w = normalize_word(without_apostrophes(piece)); !w.empty() && !is_stop_word(w))
                        own.push_back({std::move(w), 1.0f});
            // "18 dB at the cell edge": a place said right after the value, through its preposition.
            std::size_t place = after;
            if (guarded && place + 2 < tok_.size() && (tok_[place].lower == "at" || tok_[place].lower == "on"))
                for (std::size_t i = place + 1, nouns = 0; i < std::min(place + 5, tok_.size()) && nouns < 2; ++i) {
                    if (tok_[i].kind != TokenKind::Word)
                        break;
                    std::string w = normalize_word(tok_[i].lower);
                    if (is_stop_word(w))
                        continue;
                    own.push_back({std::move(w), 1.0f});
                    ++nouns;
                }
            return own;
        };
        auto pick_by = [&](const WordSet &by, bool guarded) {
            for (std::size_t s : stated) {
                // The words before the value are its own; those after it may open the next clause ("60 Hz mains
                // but now ...").
                std::vector<ContextWord> own = own_words(s, guarded);
                // A value with no words of its own before it ("... and 6.5 dB at the edge") shares the label said
                // before it, so the words after it may pick it.
                // Only when the others' own words name every input it could be: "the sample rate is 2 kHz and the
                // interference sits at 400 Hz" leaves the notch frequency to the interference.
                std::vector<std::uint8_t> others_name(fits.size(), 0);
                for (std::size_t o : stated)
                    for (const ContextWord &x : o == s ? std::vector<ContextWord>() : own_words_before(values[o].token))
                        for (std::size_t f = 0; f < fits.size(); ++f)
                            others_name[f] = others_name[f] || words[fits[f]].contains(x.word);
                if (guarded && !before_words(s).empty() && !names_fit(own_words_before(values[s].token)) &&
                    std::all_of(others_name.begin(), others_name.end(), [](std::uint8_t n) { return n != 0; }))
                    continue;
                bool said = std::any_of(own.begin(), own.end(), [&](const ContextWord &w) {
                    // "the receiver filter ... the filtered band": the noun, or what it made of something.
                    // "the wanted signal arrives ... how much is arriving": the word's "-ing" form too (not
                    // "rated ... its rating", a value said of a rating).
                    std::string stem = w.word.ends_with("e") ? w.word.substr(0, w.word.size() - 1) : w.word;
                    bool asked = by.contains(w.word) || (guarded && by.contains(w.word + "ed")) ||
                                 (guarded && !w.word.ends_with("ed") && w.word.size() > 3 && by.contains(stem + "ing"));
                    if (!asked || is_generic_word(w.word) || own_.contains(w.word) || name_words_.contains(w.word) ||
                        std::any_of(fits.begin(), fits.end(), [&](std::size_t c) { return words[c].contains(w.word); }))
                        return false;
                    return std::none_of(stated.begin(), stated.end(), [&](std::size_t o) {
                        std::vector<ContextWord> theirs = o == s ? std::vector<ContextWord>() : own_words(o, guarded);
                        return std::any_of(theirs.begin(), theirs.end(), [&](const ContextWord &x) { return x.word == w.word; });
                    });
                });
                if (said && std::find(picked.begin(), picked.end(), s) == picked.end())
                    picked.push_back(s);
            }
        };
        pick_by(asking, false);
        bool loosely = picked.empty();
        if (loosely)
            pick_by(loose, true);
        // "A 3 kHz tone and a 5 kHz tone are sampled at 8 kHz. Alias of the 5 kHz tone?": a stated value its own
        // words give to an input that no picked value's words name is kept; the others name only what the picked
        // values name.
        if (!picked.empty() && picked.size() + fresh < fits.size()) {
            auto named = [&](std::size_t r) {
                std::vector<std::size_t> out;
                for (std::size_t c : fits)
                    if (context_score(values[r].context, words[c], model_.word_weights) > 0.0f)
                        out.push_back(c);
                return out;
            };
            // What a picked value is: its words where the asking sentence writes it again, else its own.
            // A picked value its words give no input is another reading of the value stated just before it in
            // its sentence ("a load that is nominally 100 ohms but measures 92 ohms").
            std::vector<std::size_t> by_picked;
            for (std::size_t i = 0; i < picked.size(); ++i) {
                std::vector<std::size_t> own = named(i < repeats.size() ? repeats[i] : picked[i]);
                if (own.empty() && i >= repeats.size()) {
                    std::size_t k = values[picked[i]].token;
                    auto before = std::find_if(stated.rbegin(), stated.rend(), [&](std::size_t s) {
                        return values[s].token < k && std::find(picked.begin(), picked.end(), s) == picked.end();
                    });
                    bool same_sentence = before != stated.rend();
                    for (std::size_t t = same_sentence ? values[*before].token : k; t < k; ++t)
                        same_sentence = same_sentence && !sentence_end(tok_[t]);
                    if (same_sentence)
                        own = named(*before);
                }
                by_picked.insert(by_picked.end(), own.begin(), own.end());
            }
            std::vector<std::size_t> kept;
            bool clear = true;
            for (std::size_t s : stated) {
                if (std::find(picked.begin(), picked.end(), s) != picked.end())
                    continue;
                std::vector<std::size_t> own = named(s);
                bool other = std::any_of(own.begin(), own.end(), [&](std::size_t c) {
                    return std::find(by_picked.begin(), by_picked.end(), c) == by_picked.end();
                });
                if (other && own.size() == 1)
                    kept.push_back(s);
                else if (other)
                    clear = false;
            }
            if (clear && picked.size() + kept.size() + fresh == fits.size())
                picked.insert(picked.end(), kept.begin(), kept.end());
        }
        if (picked.size() + fresh != fits.size())
            continue;
        // "the gain is 15 dB typical, 12 dB minimum. Convert the minimum gain": a word of the asking sentence
        // picks one value, the occasion it names the other; neither is trusted.
        bool contradicted = false;
        for (std::size_t p : picked)
            for (std::size_t s : stated)
                if (std::find(picked.begin(), picked.end(), s) == picked.end()) {
                    std::size_t x = std::min(values[p].token, values[s].token), y = std::max(values[p].token, values[s].token);
                    contradicted = contradicted || picked_of_two(x, y, false) == values[s].token;
                }
        if (contradicted)
            continue;
        for (std::size_t s : stated)
            if (std::find(picked.begin(), picked.end(), s) == picked.end())
                aside[s] = 1;
        for (std::size_t l : repeats)
            aside[l] = 1;
        // "a VSWR of 2.5 before tuning and 1.2 after": the one value picked (by time, measurement or a word
        // beside it), unnamed, is another reading of the one input the values set aside all name.
        if (loosely || picked.size() != 1 || fresh != 0 || fits.size() != 1 || !repeats.empty())
            continue;
        const WordSet &input = words[fits.front()];
        ValuePosition &chosen = values[picked.front()];
        if (context_score(chosen.context, input, model_.word_weights) > 0.0f)
            continue;
        std::vector<ContextWord> naming;
        bool all_name = true;
        for (std::size_t s : stated)
            if (s != picked.front()) {
                all_name = all_name && context_score(values[s].context, input, model_.word_weights) > 0.0f;
                for (const ContextWord &c : values[s].context)
                    if (input.contains(c.word))
                        naming.push_back(c);
            }
        if (all_name)
            chosen.context.insert(chosen.context.end(), naming.begin(), naming.end());
    }
    return aside;
}

// "swings between +5 V and -5 V", "from -15 V to +15 V": a wave that goes as far either way from zero has
// that peak amplitude. The negative one says the same swing again; the positive one is the peak. A swing
// that is not symmetric ("between 0 and 5 V") holds a DC part, and both stay as written.
void Reader::symmetric_swing(std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                             std::vector<std::uint8_t> &aside) const {
    bool peak = std::any_of(open.begin(), open.end(), [](const InputSpec *in) {
        return unicode::lower(in->meaning).starts_with("peak amplitude of the");
    });
    if (!peak)
        return;
    auto unit_text = [&](const ValuePosition &v) {
        return v.unit ? v.unit->unit : volts_read_as_number(v.token) ? std::string("V") : std::string();
    };
    for (std::size_t r = 0; r + 1 < values.size(); ++r) {
        ValuePosition &a = values[r];
        const ValuePosition &b = values[r + 1];
        if (aside[r] || aside[r + 1] || a.value == 0.0 || b.value != -a.value || a.percent || b.percent ||
            a.decibels || b.decibels || unit_text(a) != unit_text(b) || (a.unit && a.unit->prefix_only))
            continue;
        // joined by "and", "to" or "or", or "down to", "up to"
        std::size_t end = a.token + 1 + a.span + (volts_read_as_number(a.token) ? 1 : 0);
        if (end + 2 == b.token && (tok_[end].lower == "down" || tok_[end].lower == "up"))
            ++end;
        if (end + 1 != b.token || !(tok_[end].lower == "and" || tok_[end].lower == "to" || tok_[end].lower == "or"))
            continue;
        std::size_t negative = a.value < 0.0 ? r : r + 1;
        aside[negative] = 1;
        ValuePosition &positive = values[negative == r ? r + 1 : r];
        for (const char *w : {"peak", "amplitude"})
            positive.context.push_back({w, 1.0f});
        if (positive.text.starts_with('+'))
            positive.text.erase(0, 1);
    }
    // "centred on 0 V", "symmetric about 0 V": a wave assumed to have no DC part, said again.
    bool zero_mean = std::any_of(proc_.assumptions.begin(), proc_.assumptions.end(), [](const std::string &a) {
        std::string m = unicode::lower(a);
        return m.find("zero-mean") != std::string::npos || m.find("no dc offset") != std::string::npos;
    });
    for (std::size_t r = 0; r < values.size() && zero_mean; ++r) {
        std::size_t k = values[r].token;
        if (values[r].value == 0.0 && !values[r].percent && !values[r].decibels && k >= 2 &&
            (tok_[k - 2].lower == "centred" || tok_[k - 2].lower == "centered" || tok_[k - 2].lower == "symmetric" ||
             tok_[k - 2].lower == "symmetrical") &&
            (tok_[k - 1].lower == "on" || tok_[k - 1].lower == "at" || tok_[k - 1].lower == "around" ||
             tok_[k - 1].lower == "about"))
            aside[r] = 1;
    }
    // "+/-8 V (8 V peak)", "10 V (peak 10 V)", "±10 V (10 V peak, 50 % duty)": a bracket right after a value
    // that says it again, with no word but the peak it is up to the bracket's end or its next part, adds
    // nothing; the two would otherwise tie for the one input.
    for (std::size_t r = 1; r < values.size(); ++r) {
        const ValuePosition &before = values[r - 1], &v = values[r];
        std::size_t end = before.token + 1 + before.span + (volts_read_as_number(before.token) ? 1 : 0);
        if (aside[r] || aside[r - 1] || end >= tok_.size() || tok_[end].text != "(" || v.value != before.value ||
            unit_text(v) != unit_text(before) || v.decibels || before.decibels || v.percent || before.percent)
            continue;
        bool only_peak = true, closed = false;
        for (std::size_t i = end + 1; i < tok_.size() && !closed; ++i) {
            if (tok_[i].text == ")" || (i > v.token && (tok_[i].text == "," || tok_[i].text == ";")))
                closed = true;
            else if (i != v.token && !(i > v.token && i <= v.token + v.span + (volts_read_as_number(v.token) ? 1 : 0)))
                only_peak = only_peak && (tok_[i].lower == "peak" || tok_[i].lower == "pk" || tok_[i].lower == "amplitude");
        }
        if (closed && only_peak)
            aside[r] = 1;
    }
}

// "components at 1 kHz, 3 kHz and 5 kHz" for the highest frequency in a signal: the highest of a run of
// values that only that input takes is its value, the others what the signal holds besides.
void Reader::highest_of_a_run(const std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                              std::vector<std::uint8_t> &aside) const {
    for (const InputSpec *in : open) {
        std::string m = unicode::lower(in->meaning);
        if (m.find("highest") == std::string::npos || !dimensioned(*in))
            continue;
        std::vector<std::size_t> run;
        bool alone = true;
        for (std::size_t r = 0; r < values.size(); ++r) {
            if (aside[r] || !values[r].unit || values[r].unit->prefix_only || !compatible(values[r], *in))
                continue;
            alone = alone && std::none_of(open.begin(), open.end(), [&](const InputSpec *o) {
                        return o != in && compatible(values[r], *o);
                    });
            if (!run.empty()) {
                // Joined to the one before: nothing but ",", "and" or "or" between them.
                std::size_t from = values[run.back()].token + values[run.back()].span + 1;
                for (std::size_t i = from; i < values[r].token; ++i)
                    alone = alone && (tok_[i].text == "," || tok_[i].lower == "and" || tok_[i].lower == "or");
            }
            run.push_back(r);
        }
        if (!alone || run.size() < 2)
            return;
        auto si = [&](std::size_t r) { return values[r].value * values[r].unit->parsed.scale; };
        std::size_t top = *std::max_element(run.begin(), run.end(), [&](std::size_t x, std::size_t y) { return si(x) < si(y); });
        for (std::size_t r : run)
            aside[r] = r != top;
        return;
    }
}

// "the z^-2 coefficient is 0.64", "z^-1 coefficient -1.2": the power of z written in the words before a value,
// as "z^-2".
std::optional<std::string> Reader::power_of_z_before(std::size_t k) const {
    // "-1.9 as the z^-1 coefficient": the power named right after the value by "as".
    if (std::size_t j = k + 2; k + 1 < tok_.size() && tok_[k + 1].lower == "as") {
        if (j < tok_.size() && (tok_[j].lower == "the" || tok_[j].lower == "its" || tok_[j].lower == "a"))
            ++j;
        if (j + 3 < tok_.size() && tok_[j].lower == "z" && tok_[j + 1].text == "^" && tok_[j + 2].text == "-" &&
            tok_[j + 3].kind == TokenKind::Number)
            return fmt::format("z^-{}", tok_[j + 3].text);
    }
    for (std::size_t i = k, words = 0; i >= 4 && words < 4; --i) {
        const QuestionToken &t = tok_[i - 1];
        if (t.kind == TokenKind::Number && tok_[i - 2].text == "-" && tok_[i - 3].text == "^" && tok_[i - 4].lower == "z")
            return fmt::format("z^-{}", t.text);
        if (ends_context(t))
            return std::nullopt;
        words += t.kind == TokenKind::Word;
    }
    return std::nullopt;
}

// "a notch at 50 Hz with a bandwidth of 2 Hz", "100 Hz wide": for an input that is a frequency over the
// bandwidth ("quality factor f0 / bandwidth"), the bandwidth stated gives it, once the frequency is placed.
void Reader::quotient_of_bandwidth(const std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                                   Assignment &a) {
    static const std::optional<Dimension> hertz = unit_dimension("Hz");
    for (auto col = a.columns_left.begin(); col != a.columns_left.end(); ++col) {
        std::string m = unicode::lower(open[*col]->meaning);
        if (!m.ends_with("/ bandwidth") || a.rows_left.size() != 1)
            continue;
        std::size_t space = m.rfind(' ', m.size() - std::string_view("/ bandwidth").size() - 2);
        std::string over = m.substr(space + 1, m.size() - std::string_view(" / bandwidth").size() - space - 1);
        // The frequency it is a quotient of, placed by its symbol or by the values just weighed.
        std::optional<double> f;
        for (const InputSpec &in : proc_.inputs) {
            if (unicode::lower(in.symbol) != over)
                continue;
            if (auto it = placed_.find(in.symbol); it != placed_.end() && it->second.is_text()) {
                const std::string &text = it->second.text();
                char *end = nullptr;
                double x = std::strtod(text.c_str(), &end);
                std::string unit(end == nullptr ? "" : end);
                std::erase(unit, ' ');
                if (end != text.c_str() && std::isfinite(x))
                    if (auto parsed = parse_unit(unit); parsed && hertz && parsed->dim == *hertz)
                        f = x * parsed->scale;
            }
            for (auto [r, c] : a.pairs)
                if (open[c] == &in && values[r].unit && !values[r].unit->prefix_only)
                    f = values[r].value * values[r].unit->parsed.scale;
        }
        const ValuePosition &v = values[a.rows_left.front()];
        // Its words, or a bandwidth named right before it ("a -3 dB bandwidth of 2 Hz").
        bool bandwidth = std::any_of(v.context.begin(), v.context.end(), [](const ContextWord &c) {
            return c.word == "bandwidth" || c.word == "wide" || c.word == "width";
        });
        for (std::size_t i = v.token >= 2 ? v.token - 2 : 0; i < v.token; ++i)
            bandwidth = bandwidth || normalize_word(tok_[i].lower) == "bandwidth";
        if (!f || !bandwidth || !v.unit || v.unit->prefix_only || !hertz || !(v.unit->parsed.dim == *hertz) || v.value <= 0.0)
            continue;
        // "a bandwidth of ±100 Hz": twice what each side gives.
        std::string before;
        for (std::size_t i = v.token >= 3 ? v.token - 3 : 0; i < v.token; ++i)
            before += tok_[i].text;
        bool two_sided = tok_[v.token].text.starts_with("±") || before.ends_with("±") || before.ends_with("+/-") ||
                         before.ends_with("+/");
        double width = v.value * v.unit->parsed.scale * (two_sided ? 2.0 : 1.0);
        placed_.insert_or_assign(open[*col]->symbol, InputValue::from_json(Json::number(*f / width)));
        a.rows_left.clear();
        a.columns_left.erase(col);
        return;
    }
}

// "Rev B:", "Revision 2,", "Option C:", "Fig. 3": the mark after such a word names a version or a part
// of the page, no symbol and no value.
bool Reader::is_heading_mark(std::size_t k) const {
    static constexpr std::string_view kHeads[] = {"rev", "revision", "version", "ver", "option", "variant",
                                                  "scenario", "case", "part", "plan", "figure", "fig", "table",
                                                  "appendix", "section", "sheet", "page"};
    std::size_t before = k;
    if (before > 0 && tok_[before - 1].text == "." && !tok_[before - 1].spaced) // "Rev. B"
        --before;
    if (before == 0 || std::find(std::begin(kHeads), std::end(kHeads), tok_[before - 1].lower) == std::end(kHeads))
        return false;
    // "real part 6, -1, 0": the part of a complex value, no part of the page.
    if (tok_[before - 1].lower == "part" && before > 1 &&
        (tok_[before - 2].lower == "real" || tok_[before - 2].lower.starts_with("imag")))
        return false;
    const QuestionToken &t = tok_[k];
    bool mark = t.kind == TokenKind::Word ? t.text.size() <= 2
                                          : t.kind == TokenKind::Number && is_whole(t.value) && t.value >= 0.0 &&
                                                !t.text.starts_with('-') && !t.text.starts_with('+') &&
                                                !read_unit_after(tok_, k);
    if (!mark)
        return false;
    // The mark ends its heading: "Rev B:", "case 2,", "Fig. 3)".
    static constexpr std::string_view kEnds[] = {":", ",", ".", ";", ")"};
    return k + 1 == tok_.size() || std::find(std::begin(kEnds), std::end(kEnds), tok_[k + 1].text) != std::end(kEnds);
}

// "5-tap", "3 points", "2-pole": a whole number that counts a filter's or a sequence's parts, no item of a list.
bool Reader::counts_parts(std::size_t k) const {
    static constexpr std::string_view kParts[] = {"tap", "taps", "point", "points", "pt", "pole", "poles", "zero", "zeros",
                                                  "sample", "samples", "coefficient", "coefficients", "term", "terms",
                                                  "stage", "stages", "section", "sections", "element", "elements",
                                                  "order", "bit", "bits"};
    if (tok_[k].kind != TokenKind::Number || !is_whole(tok_[k].value) || tok_[k].value <= 0.0)
        return false;
    std::size_t j = k + 1;
    if (j < tok_.size() && tok_[j].text == "-" && !tok_[j].spaced)
        ++j;
    return j < tok_.size() && tok_[j].kind == TokenKind::Word &&
           std::find(std::begin(kParts), std::end(kParts), tok_[j].lower) != std::end(kParts);
}

// "6 dB per bit", "6-dB-per-bit", "6.02 dB/bit": the end of a rate in decibels per bit after the number at k,
// or 0.
std::size_t Reader::per_bit_rate_end(std::size_t k) const {
    std::string said;
    for (std::size_t i = k + 1; i < tok_.size() && i < k + 8; ++i) {
        for (char ch : tok_[i].lower)
            if (ch != '-')
                said += ch;
        if (said == "dbperbit" || said == "db/bit")
            return i + 1;
        if (!std::string_view("dbperbit").starts_with(said) && !std::string_view("db/bit").starts_with(said))
            return 0;
    }
    return 0;
}

// A year beside the question's values: "(2021)", "in 2019", "installed 2018", "the 2023 batch".
bool Reader::is_year(std::size_t k) const {
    const QuestionToken &t = tok_[k];
    if (t.text.size() != 4 || !is_whole(t.value) || t.value < 1950.0 || t.value > 2099.0 || read_unit_after(tok_, k))
        return false;
    std::string before = k > 0 ? tok_[k - 1].lower : std::string();
    std::string after = k + 1 < tok_.size() ? normalize_word(tok_[k + 1].lower) : std::string();
    if (before == "(" && after == ")")
        return true;
    if (before == "in" || before == "since" || before == "installed" || before == "year" || before == "built")
        return true;
    static constexpr std::string_view kThings[] = {"batch", "model", "edition", "revision", "datasheet", "board",
                                                   "receiver", "logger", "design", "version", "install", "build"};
    return (before == "the" || before == "our" || before == "a") &&
           std::find(std::begin(kThings), std::end(kThings), after) != std::end(kThings);
}

void Reader::scalar_values() {
    asked_head_end_ = asked_phrase(ask_tok_).head_end;
    std::size_t start = asked_clause(ask_tok_).first;
    asks_ = start < ask_tok_.size() && (is_question_verb(ask_tok_[start].lower) || asking_word(start));
    std::vector<ValuePosition> values;
    // "the reflection coefficient at port 1 is 0.12": a label's number is one of the words before the value.
    std::vector<QuestionToken> labelled;
    if (!labels_.empty()) {
        labelled = tok_;
        for (std::size_t k : labels_)
            labelled[k].kind = TokenKind::Word;
    }
    const std::vector<QuestionToken> &said = labels_.empty() ? tok_ : labelled;
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || (k > 0 && tok_[k - 1].text == "^"))
            continue;
        if (!used_[k] && k + 1 < tok_.size() && !used_[k + 1] && band_from_zero(k)) {
            used_[k] = used_[k + 1] = 1;
            continue;
        }
        // "2*pi*50 rad/s": the 2 and π belong to the angular frequency written after them.
        if (std::size_t rate = rate_after_pi(k); rate != 0) {
            for (std::size_t i = k; i < rate; ++i)
                used_[i] = 1;
            continue;
        }
        // "Chebyshev type 1", "type-1": the number of a name's type is no value.
        std::size_t type_word = k >= 2 && tok_[k - 1].text == "-" && !tok_[k - 1].spaced && !tok_[k].spaced ? k - 2 : k - 1;
        if (k > 0 && tok_[type_word].lower == "type" && name_words_.contains("type") && tok_[k].value >= 1.0 &&
            tok_[k].value <= 2.0) {
            used_[k] = 1;
            continue;
        }
        // "Chebyshev 1", "chebychev-1": the first type, said by the family's name alone.
        if (k > 0 && tok_[type_word].lower.starts_with("cheb") && tok_[k].text == "1" &&
            name_words_.contains("type") && name_words_.contains("chebyshev")) {
            used_[k] = 1;
            continue;
        }
        // "the 6-dB-per-bit rule", "6.02 dB/bit": a rule's rate per bit is no value of the question.
        if (std::size_t end = per_bit_rate_end(k); end != 0) {
            for (std::size_t i = k; i < end; ++i)
                used_[i] = 1;
            continue;
        }
        ValuePosition v{k, read_unit_after(tok_, k), text_is(k + 1, "%"), {}, tok_[k].value, tok_[k].text};
        // "3000π rad/s", "500*pi rad/s": the unit comes after the π that multiplies the number.
        if (std::size_t p = pi_after(k); !v.unit && p != 0)
            if (std::optional<UnitReading> unit = read_unit_after(tok_, p);
                unit && !unit->prefix_only && unit->unit.ends_with("rad/s")) {
                unit->count += p - k;
                v.unit = std::move(unit);
            }
        // "a cutoff of 0.2 (1 = Nyquist)" with the sample rate stated: that share of half the sample rate.
        if (std::size_t end = nyquist_bracket_end(k); !v.unit && !v.percent && end != 0 && tok_[k].value > 0.0 &&
                                                     tok_[k].value < 1.0)
            if (std::optional<double> fs = stated_sample_rate(); fs)
                if (auto hz = parse_unit("Hz")) {
                    v.value = tok_[k].value * *fs / 2.0;
                    v.text = fmt::format("{:.15g}", v.value);
                    v.unit = UnitReading{"Hz", end - k, *hz};
                    for (std::size_t u = k + 1; u <= end; ++u)
                        used_[u] = 1;
                }
        if (k + 3 < tok_.size() && (tok_[k + 1].text == "e" || tok_[k + 1].text == "E") && !tok_[k + 1].spaced &&
                   (text_is(k + 2, "-") || text_is(k + 2, "+")) && !tok_[k + 2].spaced &&
                   tok_[k + 3].kind == TokenKind::Number && !tok_[k + 3].spaced && is_whole(tok_[k + 3].value) &&
                   std::fabs(tok_[k + 3].value) <= 300.0) {
            // "2e-14W": a number in exponent notation with its unit written against it.
            double power = text_is(k + 2, "-") ? -tok_[k + 3].value : tok_[k + 3].value;
            v.value = tok_[k].value * std::pow(10.0, power);
            v.text = fmt::format("{}e{}", tok_[k].text, power);
            v.unit = read_unit_after(tok_, k + 3);
            v.percent = false;
            v.span = 3 + (v.unit ? v.unit->count : 0);
            for (std::size_t u = k + 1; u <= k + 3; ++u)
                used_[u] = 1;
        } else if (k + 2 < tok_.size() && (text_is(k + 1, ":") || (text_is(k + 1, "/") && !read_unit_after(tok_, k + 2))) &&
                   !tok_[k + 1].spaced && tok_[k + 2].kind == TokenKind::Number && !tok_[k + 2].spaced &&
                   !used_[k + 2] && tok_[k + 2].value != 0.0) {
            // "2:1", "1/8": a ratio written as its two terms (a unit after "1/8 W" is left as it was)
            v.unit.reset();
            v.value = tok_[k].value / tok_[k + 2].value;
            v.text = tok_[k].text + tok_[k + 1].text + tok_[k + 2].text;
            v.quotient = true;
            used_[k + 1] = used_[k + 2] = 1;
            v.span = 2;
        } else {
            if (v.unit && k + 1 < tok_.size() && (tok_[k + 1].lower == "pt" || tok_[k + 1].lower == "pts"))
                v.unit.reset(); // "4096 pt": points, not pints or picotesla
            if (v.unit && labels_next_value(k + 1)) // "order 3 fc 500 Hz": fc names 500, it is no unit
                v.unit.reset();
            v.percent = v.percent || is_percent_unit(v.unit);
            v.span = v.unit ? v.unit->count : v.percent ? 1 : 0;
        }
        // "8k sample clock", "48000 sample rate": a number of samples per second is a rate in hertz.
        static const std::optional<ParsedUnit> hertz = [] {
            std::expected<ParsedUnit, std::string> hz = parse_unit("Hz");
            return hz ? std::optional<ParsedUnit>(*hz) : std::nullopt;
        }();
        if (!v.unit && !v.percent && k + 2 < tok_.size() && hertz &&
            (tok_[k + 1].lower == "sample" || tok_[k + 1].lower == "sampling") &&
            (tok_[k + 2].lower == "clock" || tok_[k + 2].lower == "rate"))
            v.unit = UnitReading{"Hz", 0, *hertz};
        v.decibels = !v.unit && k + 1 < tok_.size() &&
                     (tok_[k + 1].lower == "db" || tok_[k + 1].lower == "dbi" || tok_[k + 1].lower == "dbd" ||
                      tok_[k + 1].lower == "dbm" || tok_[k + 1].lower == "dbw");
        // "-174 dBm/Hz", "-170 dBm per hertz": a level per hertz is a density, no power (it had been placed as a
        // noise power in watts).
        bool density = k + 3 < tok_.size() && (tok_[k + 2].text == "/" || tok_[k + 2].lower == "per") &&
                       (tok_[k + 3].lower == "hz" || tok_[k + 3].lower == "hertz");
        if (v.decibels && !density && (tok_[k + 1].lower == "dbm" || tok_[k + 1].lower == "dbw"))
            v.watts = std::pow(10.0, tok_[k].value / 10.0) * (tok_[k + 1].lower == "dbm" ? 1e-3 : 1.0);
        // "vmax 1.5v vmin 0.5v": a symbol right after the value names the next one. The "dB" of a
        // level is its unit, no word about it.
        std::size_t after = k + v.span + 1;
        bool next_labelled = labels_next_value(after);
        // "signal 50 nW noise 1 nW": where each value follows its label, the word before the next value is its.
        auto names_input = [&](std::size_t i) {
            if (i >= tok_.size() || tok_[i].kind != TokenKind::Word)
                return false;
            std::string w = normalize_word(tok_[i].lower);
            // "max 7.5 V min 2.5 V": a label may be the short form of the input's word.
            return !is_stop_word(w) && std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                WordSet words = input_words(in);
                return is_number_type(in.type) && (words.contains(w) || short_form_in(w, words));
            });
        };
        // (Not "5 taps 1 kHz cutoff": a label right after a value is that value's.)
        auto ends_value = [&](std::size_t i) {
            for (std::size_t j = i + 1; j > 0 && j + 3 > i + 1; --j)
                if (tok_[j - 1].kind == TokenKind::Number)
                    return j - 1 == i || [&] {
                        std::optional<UnitReading> u = read_unit_after(tok_, j - 1);
                        return u && j - 1 + u->count == i;
                    }();
            return false;
        };
        // "sig pwr 5 mW noise pwr 50 uW", "max=8 V min=2 V": a label of up to two words, an "=" or ":" after it.
        auto assigns = [&](std::size_t i) { return i < tok_.size() && (tok_[i].text == "=" || tok_[i].text == ":"); };
        std::size_t own_label = k > 1 && assigns(k - 1) ? k - 2 : k - 1;
        std::size_t next_value = 0;
        // Not "4pt on 1, 2, 3": a word written onto the value, or a run ending in a small word, is no label.
        for (std::size_t j = after; !next_labelled && next_value == 0 && j < after + 2 && j < tok_.size() &&
                                    tok_[j].kind == TokenKind::Word && tok_[after].spaced &&
                                    !is_stop_word(normalize_word(tok_[j].lower));
             ++j) {
            std::size_t m = j + 1 + (assigns(j + 1) ? 1 : 0);
            if (m < tok_.size() && tok_[m].kind == TokenKind::Number)
                next_value = m;
        }
        bool alternating = !next_labelled && k > 0 && next_value != 0 && tok_[own_label].kind == TokenKind::Word &&
                           (own_label < 1 || !ends_value(own_label - 1)) && names_input(own_label) && names_input(after);
        if (alternating)
            next_labelled = true;
        std::size_t span = alternating ? next_value - k - 1 : next_labelled || v.decibels ? v.span + 1 : v.span;
        // "passband 0-4 kHz": the words before the band are its edge's.
        std::size_t at = k >= 2 && used_[k - 2] && band_from_zero(k - 2) ? k - 2 : k;
        span += k - at;
        // Words after a list are no words of the list ("b = [1, 1] sampled at 8 kHz"): they are this value's.
        std::size_t before_words = nearer_words_before(said, at);
        // ...and the label of the value after such a pair is that value's whole.
        {
            std::size_t i = k > 0 && assigns(k - 1) ? k - 1 : k, n = 0;
            for (; n < 2 && i > 0 && tok_[i - 1].kind == TokenKind::Word; --i)
                ++n;
            std::size_t p = i;
            while (p > 0 && i - p < 4 && tok_[p - 1].kind != TokenKind::Number)
                --p;
            std::size_t prev_label = p > 2 && assigns(p - 2) ? p - 3 : p >= 2 ? p - 2 : SIZE_MAX;
            if (n > 0 && i > 0 && p > 0 && ends_value(i - 1) && names_input(i) && prev_label != SIZE_MAX &&
                tok_[prev_label].kind == TokenKind::Word && names_input(prev_label))
                before_words = std::max(before_words, n);
        }
        for (std::size_t i = at, words = 0; i > 0; --i) {
            const QuestionToken &t = tok_[i - 1];
            // "coefficients 0.1, 0.2, 0.1 runs at 48 kHz": so are words after a run of numbers read as a list.
            bool run_end = t.kind == TokenKind::Number && used_[i - 1] && i >= 3 && tok_[i - 3].kind == TokenKind::Number &&
                           used_[i - 3] && (tok_[i - 2].text == "," || tok_[i - 2].lower == "and");
            if ((t.kind == TokenKind::List && !(i < at && tok_[i].text == "[")) || run_end) {
                before_words = std::max(before_words, words);
                break;
            }
            if (ends_context(t))
                break;
            words += t.kind == TokenKind::Word;
        }
        std::size_t limit = std::min(before_words, words_after_asked(at));
        // "a 2 kHz passband edge (1 dB)": a value in brackets is said of the words before the bracket.
        if (k > 0 && tok_[k - 1].text == "(")
            limit = std::min<std::size_t>(3, words_after_asked(k));
        // "at 1 kHz with fs 8 kHz": the words after a value stop at the next value's symbol.
        std::size_t label = after + 1;
        while (label < tok_.size() && label <= after + 3 && tok_[label].kind == TokenKind::Word &&
               !labels_next_value(label))
            ++label;
        std::size_t cut = !next_labelled && label < tok_.size() && label <= after + 3 && labels_next_value(label)
                              ? label
                              : tok_.size();
        // "at 100 Hz when the sampling frequency is 1 kHz": a word that opens a clause ends what is said of
        // the value before it.
        for (std::size_t i = after; i < std::min({cut, after + 3, tok_.size()}); ++i) {
            const std::string &w = tok_[i].lower;
            if (tok_[i].kind == TokenKind::Word && (w == "when" || w == "if" || w == "while" || w == "whereas")) {
                cut = i;
                break;
            }
        }
        // "a 75 ohm cable is terminated with ...": the noun after a value is its own; what a verb says of
        // that noun is about another value.
        if (after < tok_.size() && tok_[after].kind == TokenKind::Word &&
            !is_stop_word(normalize_word(tok_[after].lower)))
            for (std::size_t i = after + 1; i < std::min(cut, after + 3); ++i)
                if (tok_[i].kind == TokenKind::Word &&
                    (tok_[i].lower == "is" || tok_[i].lower == "are" || tok_[i].lower == "was" || tok_[i].lower == "were")) {
                    cut = i;
                    break;
                }
        if (cut < tok_.size()) {
            std::vector<QuestionToken> head(said.begin(), said.begin() + static_cast<std::ptrdiff_t>(cut));
            v.context = context_words(head, at, span, limit);
        } else {
            v.context = context_words(said, at, span, limit);
        }
        // "(polyethylene, 2.25)", "(PTFE, 2.1)": a bracket pairing a name with a bare value says what the value is.
        if (!v.unit && !v.percent && k >= 3 && text_is(k - 1, ",") && tok_[k - 2].kind == TokenKind::Word &&
            text_is(k - 3, "(") && text_is(k + 1, ")"))
            v.context.push_back({normalize_word(tok_[k - 2].lower), 1.0f});
        // "attenuation in dB at 10 kHz", "in dB do I get at 48 kHz": the unit the answer is asked in names no
        // input of a value in another unit.
        bool asked_in_db = false;
        for (std::size_t i = k; v.unit && !v.unit->prefix_only && !v.decibels && i >= 2 && k - i < 6; --i) {
            if (ends_context(tok_[i - 1]))
                break;
            asked_in_db = asked_in_db || (tok_[i - 2].lower == "in" && (tok_[i - 1].lower == "db" || tok_[i - 1].lower == "decibels"));
        }
        if (asked_in_db)
            std::erase_if(v.context, [&](const ContextWord &c) { return c.word == "db" || c.word == "decibel"; });
        // "For a 48 kHz audio highpass": a rate above hearing, one audio is sampled at, said of the audio a
        // filter processes, is its sampling rate and no edge of the filter. ("a 32 kHz audio stream" is read
        // by its own words.)
        if (v.unit && !v.unit->prefix_only && v.unit->unit.ends_with("Hz") && after + 1 < tok_.size() &&
            tok_[after].lower == "audio" && tok_[after + 1].kind == TokenKind::Word) {
            static constexpr double kRates[] = {32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0};
            static constexpr std::string_view kSystems[] = {"filter",    "highpass",  "high-pass", "lowpass",  "low-pass",
                                                            "bandpass",  "band-pass", "notch",     "equalizer",
                                                            "plugin",    "plug-in",   "effect",    "app"};
            double hz = v.value * v.unit->parsed.scale;
            bool rate = std::any_of(std::begin(kRates), std::end(kRates), [&](double r) { return std::fabs(hz - r) < 0.5; });
            if (rate && std::find(std::begin(kSystems), std::end(kSystems), tok_[after + 1].lower) != std::end(kSystems))
                v.context = {{"sampling", 1.0f}, {"rate", 1.0f}};
        }
        // "a first-order 50 Hz low-pass", "a 500 Hz Butterworth highpass": the frequency a filter is named by
        // is its cutoff ("a low-pass at 5 kHz" may be where its response is asked).
        if (v.unit && !v.unit->prefix_only && v.unit->unit.ends_with("Hz") && !v.unit->unit.ends_with("rad/s"))
            for (std::size_t i = after; i < std::min(after + 2, tok_.size()) && tok_[i].kind == TokenKind::Word; ++i)
                if (std::string_view w = tok_[i].lower;
                    w == "low-pass" || w == "lowpass" || w == "high-pass" || w == "highpass") {
                    v.context.push_back({"cutoff", 1.5f});
                    break;
                }
        // "7 kHz sampled at 10 kHz": a verb of sampling joined by "at" to the value after it names that
        // value, the rate, and not the one before it.
        auto samples_at = [&](std::size_t i) {
            static constexpr std::string_view kVerbs[] = {"sampled",   "sampling",  "digitized", "digitised", "clocked",
                                                          "digitizing", "digitising", "logging",  "recording", "capturing",
                                                          "acquiring"};
            return i + 2 < tok_.size() && tok_[i + 1].lower == "at" && tok_[i + 2].kind == TokenKind::Number &&
                   std::find(std::begin(kVerbs), std::end(kVerbs), tok_[i].lower) != std::end(kVerbs);
        };
        // "a line of 50 ohm terminated in 100 ohm": likewise a participle of ending a line names the load after
        // it, and the value before it is the line's.
        auto ends_in = [&](std::size_t i) {
            static constexpr std::string_view kVerbs[] = {"terminated", "terminating", "ended", "ending", "ends", "loaded"};
            static constexpr std::string_view kJoins[] = {"in", "with", "into", "by", "on"};
            if (i + 2 >= tok_.size() || tok_[i].kind != TokenKind::Word || std::find(std::begin(kVerbs), std::end(kVerbs), tok_[i].lower) == std::end(kVerbs) ||
                std::find(std::begin(kJoins), std::end(kJoins), tok_[i + 1].lower) == std::end(kJoins))
                return false;
            std::size_t n = i + 2;
            if (n + 1 < tok_.size() && (tok_[n].lower == "a" || tok_[n].lower == "an" || tok_[n].lower == "the"))
                ++n;
            return tok_[n].kind == TokenKind::Number;
        };
        if (samples_at(after) || ends_in(after)) {
            std::string verb = normalize_word(tok_[after].lower);
            std::erase_if(v.context, [&](const ContextWord &c) { return c.word == verb || c.word == tok_[after].lower; });
        }
        // "Sampled a 7 kHz tone at 5 kHz", "a resistor terminates a 50 ohm cable", "I terminated a 75 ohm line
        // with ...": what such a verb acts on
        // is the signal sampled or the line ended, not the rate or the load the verb names.
        // "Sampled 7.3 kHz test tone with ...", "digitise 23 kHz vibration line": the article may be dropped
        // where a noun after the value says it is the thing acted on.
        bool object = k >= 1 && tok_[k - 1].kind == TokenKind::Word && after < tok_.size() &&
                      tok_[after].kind == TokenKind::Word && !is_stop_word(normalize_word(tok_[after].lower)) &&
                      tok_[after].lower != "rate" && tok_[after].lower != "clock" && !tok_[after].lower.starts_with("sampl");
        if (object) {
            static constexpr std::string_view kSampling[] = {
                "sampled", "sampling", "sample", "digitized", "digitised", "digitize", "digitise", "digitizing",
                "digitising", "captured", "capturing", "capture", "recorded", "recording", "record", "logged", "logging"};
            std::string_view verb = tok_[k - 1].lower;
            if (std::find(std::begin(kSampling), std::end(kSampling), verb) != std::end(kSampling)) {
                std::string said = normalize_word(std::string(verb));
                std::erase_if(v.context, [&](const ContextWord &c) { return c.word == said || c.word == verb; });
            }
        }
        if (k >= 2 && (tok_[k - 1].lower == "a" || tok_[k - 1].lower == "an" || tok_[k - 1].lower == "the" ||
                       tok_[k - 1].lower == "our" || tok_[k - 1].lower == "its" || tok_[k - 1].lower == "this")) {
            static constexpr std::string_view kActing[] = {
                "sampled",   "samples",   "sampling",   "sample",     "digitized", "digitised", "digitizes",
                "digitises", "digitize",  "digitise",   "digitizing", "digitising", "captured", "captures",
                "capture",   "capturing", "terminates", "terminate", "terminating", "terminated", "recorded", "recording",
                "records",   "record",    "logged",     "logging",   "logs",      "log",        "acquired",  "acquiring"};
            std::string_view verb = tok_[k - 2].lower;
            if (tok_[k - 2].kind == TokenKind::Word &&
                std::find(std::begin(kActing), std::end(kActing), verb) != std::end(kActing)) {
                std::string said = normalize_word(std::string(verb));
                std::erase_if(v.context, [&](const ContextWord &c) { return c.word == said || c.word == verb; });
            }
        }
        // ...and gives its word to the value after it, though the words between two values are split.
        for (std::size_t back : {2u, 3u}) {
            if (k < back || !ends_in(k - back))
                continue;
            std::size_t i = k - back;
            bool article = tok_[i + 2].kind != TokenKind::Number;
            if (i + (article ? 3 : 2) == k) {
                std::string verb = normalize_word(tok_[i].lower);
                if (std::none_of(v.context.begin(), v.context.end(), [&](const ContextWord &c) { return c.word == verb; }))
                    v.context.push_back({verb, 1.0f});
            }
        }
        // "sample a 7 kHz signal at 10 kHz": the verb's object, a value and its noun, stands between the verb and
        // "at"; the rate after "at" is still the one it samples at.
        auto samples_object_at = [&]() {
            static constexpr std::string_view kVerbs[] = {"sample",    "samples",  "sampled",   "digitize", "digitizes",
                                                          "digitized", "digitise", "digitises", "digitised"};
            static constexpr std::string_view kDeterminers[] = {"a", "an", "the", "our", "this", "its", "that"};
            if (k < 5 || tok_[k - 1].lower != "at")
                return false;
            std::size_t numbers = 0;
            for (std::size_t i = k - 2; i + 7 >= k && i >= 1; --i) {
                if (tok_[i].kind == TokenKind::Number) {
                    ++numbers;
                    continue;
                }
                if (tok_[i].kind != TokenKind::Word || tok_[i].lower == "and" || tok_[i].lower == "or")
                    return false;
                if (std::find(std::begin(kDeterminers), std::end(kDeterminers), tok_[i].lower) != std::end(kDeterminers))
                    return numbers == 1 && std::find(std::begin(kVerbs), std::end(kVerbs), tok_[i - 1].lower) != std::end(kVerbs);
            }
            return false;
        };
        if (k >= 2 && (samples_at(k - 2) || samples_object_at()) &&
            std::none_of(v.context.begin(), v.context.end(), [](const ContextWord &c) { return c.word == "sampling"; }))
            v.context.push_back({"sampling", 1.0f});
        // "the sampling frequency is 1 kHz" names the sampling rate, not a signal's frequency.
        bool sampling = std::any_of(v.context.begin(), v.context.end(), [](const ContextWord &c) {
            return c.word == "sampling" || c.word == "sample";
        });
        if (sampling)
            for (ContextWord &c : v.context)
                if (c.word == "frequency" || c.word == "freq")
                    c.word = "rate";
        // "500 samples/s", "20 kS/s": a rate written in samples per second names the sampling rate.
        if (v.unit && !v.unit->prefix_only && v.unit->unit.ends_with("Hz")) {
            std::string written;
            for (std::size_t u = k + 1; u <= k + v.unit->count && u < tok_.size(); ++u)
                written += tok_[u].lower;
            if (written.ends_with("s/s") || written.ends_with("sa/s") || written.ends_with("sps") ||
                written.ends_with("samples/sec") || written.starts_with("samples") || written.starts_with("kilosamples") ||
                written.starts_with("megasamples"))
                for (const char *w : {"sampling", "rate"})
                    v.context.push_back({w, 1.0f});
            // "the 48 kHz codec", "the 16 kHz intercom": the rate a digital device runs at is its sampling rate.
            static constexpr std::string_view kDevices[] = {"codec", "intercom", "adc", "dac", "dsp", "digitizer", "daq"};
            if (std::size_t noun = k + v.unit->count + 1;
                noun < tok_.size() && std::find(std::begin(kDevices), std::end(kDevices), tok_[noun].lower) != std::end(kDevices))
                for (const char *w : {"sampling", "rate"})
                    v.context.push_back({w, 1.0f});
        }
        if (v.decibels) // it still tells an input in dB from one that is not
            v.context.push_back({tok_[k + 1].lower, 0.5f});
        // "40 dB down" is the stopband's attenuation, "3 dB down at 1 kHz in the passband" the passband's.
        if (v.decibels && db_down(k)) {
            bool pass = false;
            for (std::size_t i = k + 3; i < tok_.size() && (tok_[i].kind == TokenKind::Number || !ends_context(tok_[i])); ++i)
                pass = pass || normalize_word(tok_[i].lower) == "passband";
            v.context.push_back({pass ? "passband" : "stopband", 1.5f});
        }
        // "inside diameter" is an inner one; "Emax = 120 mV", "Vmin 40 mV": a label ending in max or min.
        for (std::size_t c = 0, n = v.context.size(); c < n; ++c) {
            std::string &w = v.context[c].word;
            if (w == "inside" || w == "internal")
                w = "inner";
            else if (w.size() >= 4 && w.size() <= 5 && (w.ends_with("max") || w.ends_with("min")))
                v.context.push_back({w.ends_with("max") ? "maximum" : "minimum", v.context[c].weight});
        }
        if (!values.empty()) {
            add_edge_words(values.back(), v);
            add_bracketed_level_words(values.back(), v);
            // "its -3 dB point at 20 kHz" with a cutoff defined at -3 dB: the level only names the cutoff.
            const ValuePosition &level = values.back();
            if (std::any_of(v.context.begin(), v.context.end(), [](const ContextWord &c) { return c.word == "cutoff"; }) &&
                level.decibels && std::fabs(level.value) == 3.0 &&
                std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                    return !placed_.contains(in.symbol) && unicode::lower(in.meaning).find("(-3 db)") != std::string::npos;
                })) {
                used_[level.token] = used_[level.token + 1] = 1;
                values.pop_back();
            }
        }
        // "16 V peak-to-peak": the reference's "peak" names no peak of an input.
        if (v.unit && !v.unit->prefix_only && k + v.span + 1 < tok_.size()) {
            const std::string &r = tok_[k + v.span + 1].lower;
            bool pp = r == "peak-to-peak" || r == "pk-pk" ||
                      (r == "peak" && k + v.span + 3 < tok_.size() && tok_[k + v.span + 2].lower == "to" &&
                       tok_[k + v.span + 3].lower == "peak");
            if (pp)
                std::erase_if(v.context, [](const ContextWord &c) { return c.word == "peak" || c.word == "pk"; });
        }
        // "2 square metres": "square" is the unit's, no square wave.
        if (v.unit && v.unit->count == 2 && k + 1 < tok_.size() && (tok_[k + 1].lower == "square" || tok_[k + 1].lower == "sq"))
            out_.qualifiers_read.push_back(k + 1);
        // "knock 200 Hz down by 30 dB": a level something is brought down by is a stopband's attenuation.
        if (v.decibels && k >= 2 && tok_[k - 1].lower == "by" && tok_[k - 2].lower == "down")
            v.context.push_back({"stopband", 1.5f});
        // "detects echoes down to 1e-13 W", "as low as 2 V": the least the value goes to.
        if ((k >= 2 && tok_[k - 1].lower == "to" && tok_[k - 2].lower == "down") ||
            (k >= 3 && tok_[k - 1].lower == "as" && tok_[k - 2].lower == "low" && tok_[k - 3].lower == "as"))
            v.context.push_back({"minimum", 1.5f});
        // "16 V at its widest", "4 V at the narrowest point": a superlative after a value says it is a
        // maximum or a minimum.
        for (std::size_t i = k + v.span + 1, words = 0; i < tok_.size() && words < 3 && !ends_context(tok_[i]); ++i) {
            const std::string &w = tok_[i].lower;
            if (tok_[i].kind != TokenKind::Word || is_stop_word(w) || w == "peak-to-peak" || w == "pk-pk")
                continue;
            ++words;
            if (w == "widest" || w == "largest" || w == "highest" || w == "biggest" || w == "greatest")
                v.context.push_back({"maximum", 1.5f});
            else if (w == "narrowest" || w == "smallest" || w == "lowest")
                v.context.push_back({"minimum", 1.5f});
        }
        // "31.6 times its input", "up by a factor of 1000", "a voltage gain of 50": a plain number said to
        // multiply something is a ratio.
        // "a voltage gain of 25x", "gain 250×": the multiplication sign glued to the number says the same
        // of a gain ("grew 2.5x" is no ratio of this model's).
        auto glued_times = [&] {
            if (k + 1 >= tok_.size() || tok_[k + 1].spaced)
                return false;
            const QuestionToken &t = tok_[k + 1];
            if (t.lower != "x" && t.text != "×" &&
                !(t.text == "*" && (k + 2 >= tok_.size() || tok_[k + 2].kind != TokenKind::Number)))
                return false;
            for (std::size_t i = k, seen = 0; i > 0 && seen < 4; --i, ++seen)
                if (tok_[i - 1].lower == "gain" || tok_[i - 1].lower == "ratio")
                    return true;
            return false;
        };
        // "an amplification of 2.5e3", "passes 0.05 of the input amplitude" say the same.
        auto of_input = [&] {
            return k + 3 < tok_.size() && tok_[k + 1].lower == "of" &&
                   (tok_[k + 2].lower == "the" || tok_[k + 2].lower == "its") && tok_[k + 3].lower.starts_with("input");
        };
        if (!v.unit && !v.percent && !v.decibels && v.span == 0 &&
            ((k + 1 < tok_.size() && tok_[k + 1].lower == "times") || glued_times() || of_input() ||
             (k > 1 && tok_[k - 1].lower == "of" &&
              (tok_[k - 2].lower == "factor" || tok_[k - 2].lower == "gain" || tok_[k - 2].lower == "amplification"))) &&
            (!says_loss(tok_) ||
             // (what an attenuator passes is the ratio kept, whatever it loses; "drops the voltage to 0.35 of
             // the input" says what is left)
             (of_input() && k > 0 &&
              (tok_[k - 1].lower == "passes" || tok_[k - 1].lower == "passed" || tok_[k - 1].lower == "keeps" ||
               tok_[k - 1].lower == "delivers" || tok_[k - 1].lower == "to"))))
            v.context.push_back({"ratio", 1.0f});
        // "10b converter": bits glued to the number as a "b".
        if (!v.unit && !v.percent && v.span == 0 && k + 1 < tok_.size() && !tok_[k + 1].spaced && tok_[k + 1].text == "b" &&
            is_whole(v.value))
            v.context.push_back({"bit", 1.5f});
        // "Pout/Pin = 0.002", "Vout/Vin is 0.5": a plain number said of an output over an input is their
        // ratio, of powers or of amplitudes by the letter; it names only a ratio input of that kind.
        if (!v.unit && !v.percent && !v.decibels && v.span == 0 && k >= 4 && tok_[k - 3].text == "/" &&
            (tok_[k - 1].text == "=" || tok_[k - 1].lower == "is" || tok_[k - 1].lower == "of"))
            if (std::optional<bool> amplitude = quotient_label(tok_[k - 4].lower, tok_[k - 2].lower);
                amplitude && std::none_of(tok_.begin(), tok_.end(), [&](const QuestionToken &t) {
                    // "Vout/Vin = 0.5 as a power ratio": words of the other kind leave it unread
                    return *amplitude ? t.lower == "power" : t.lower == "voltage" || t.lower == "amplitude" || t.lower == "current";
                }))
                for (const InputSpec &in : proc_.inputs) {
                    std::string m = unicode::lower(in.meaning);
                    if (is_number_type(in.type) && m.find(*amplitude ? "amplitude ratio" : "power ratio") != std::string::npos)
                        for (const char *w : {"ratio", *amplitude ? "amplitude" : "power"})
                            v.context.push_back({w, 1.0f});
                }
        // "a 1 V, 10 ms wide pulse": a voltage read as the number of an amplitude counted in no unit says
        // its input by the unit it was written in.
        if (k + 1 < tok_.size() && tok_[k + 1].kind == TokenKind::Symbol && tok_[k + 1].text.empty() && !v.unit)
            v.context.push_back({"amplitude", 1.0f});
        // "±12 V", "±5 kHz": a swing either way is a peak or a deviation.
        if (k > 0 && (tok_[k - 1].text == "±" || tok_[k - 1].text == "+/-" ||
                      (k > 2 && tok_[k - 1].text == "-" && tok_[k - 2].text == "/" && tok_[k - 3].text == "+")))
            for (const char *w : {"peak", "amplitude", "deviation"})
                v.context.push_back({w, 1.0f});
        values.push_back(std::move(v));
    }
    // "group delay in samples at 2 kHz", "the gain in dB": "in" and an output's symbol say the result's unit,
    // nothing of a value beside it.
    for (std::size_t i = 1; i < tok_.size(); ++i) {
        if (tok_[i - 1].lower != "in" || tok_[i].kind != TokenKind::Word)
            continue;
        std::string w = normalize_word(tok_[i].lower);
        bool output = std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
            return normalize_word(unicode::lower(o.symbol)) == w;
        });
        bool elsewhere = false;
        for (std::size_t j = 0; j < tok_.size(); ++j)
            elsewhere = elsewhere || (j != i && tok_[j].kind == TokenKind::Word && normalize_word(tok_[j].lower) == w);
        if (output && !elsewhere)
            for (ValuePosition &v : values)
                std::erase_if(v.context, [&](const ContextWord &c) { return c.word == w; });
    }
    std::vector<const InputSpec *> open;
    for (const InputSpec &in : proc_.inputs) {
        if (is_number_type(in.type) && !placed_.contains(in.symbol))
            open.push_back(&in);
    }
    std::vector<WordSet> words = value_word_sets(open);
    // An optional input is named only by its own words: "a 300 ohm load" is the load resistance, not
    // the optional load reactance.
    for (std::size_t c = 0; c < open.size(); ++c) {
        if (open[c]->required)
            continue;
        for (std::size_t o = 0; o < open.size(); ++o)
            if (open[o]->required && open[o]->kind == open[c]->kind)
                for (const std::string &w : words[o])
                    if (unicode::lower(open[c]->symbol) != w)
                        words[c].erase(w);
    }
    // "FM" in an FM question names the modulation, not the input fm: a symbol that is a word of the
    // capability's name names the input only as written.
    for (std::size_t c = 0; c < open.size(); ++c)
        if (symbol_only_as_name(*open[c]))
            words[c].erase(unicode::lower(open[c]->symbol));
    std::vector<std::uint8_t> aside = values_asked_about(values, open, words);
    // "a -3 dB bandwidth of 2 Hz", "100 Hz wide at -3 dB": the level that defines a bandwidth is no value, for
    // an input that is a quotient of the bandwidth.
    bool quotient = std::any_of(open.begin(), open.end(), [](const InputSpec *in) {
        return unicode::lower(in->meaning).ends_with("/ bandwidth");
    });
    for (std::size_t r = 0; r < values.size() && quotient; ++r) {
        std::size_t k = values[r].token;
        bool said = false;
        for (std::size_t i = k + 2; i < std::min(k + 4, tok_.size()); ++i) {
            std::string w = normalize_word(tok_[i].lower);
            said = said || w == "bandwidth" || w == "stopband" || w == "width" || w == "wide" || w == "notch";
        }
        for (std::size_t i = k >= 2 ? k - 2 : 0; i < k; ++i)
            said = said || tok_[i].lower == "wide";
        aside[r] = aside[r] || (values[r].decibels && std::fabs(values[r].value) == 3.0 && said);
    }
    // "a -3 dB frequency of 2 kHz", "its half-power (-3 dB) point": the level that defines a cutoff is no
    // value, for an input that is a cutoff at -3 dB by its own meaning. Another level ("-1 dB") stays.
    bool three_db_cutoff = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
        std::string m = unicode::lower(in.meaning);
        return m.find("-3 db") != std::string::npos || m == "analog cutoff frequency";
    });
    for (std::size_t r = 0; r < values.size() && three_db_cutoff; ++r) {
        std::size_t k = values[r].token;
        if (aside[r] || !values[r].decibels || std::fabs(values[r].value) != 3.0)
            continue;
        bool said = false;
        for (std::size_t i = k + 2; i < std::min(k + 4, tok_.size()) && !said; ++i) {
            if (tok_[i].kind != TokenKind::Word)
                break;
            std::string w = normalize_word(tok_[i].lower);
            said = w == "frequency" || w == "cutoff" || w == "cut-off" || w == "corner" || w == "point" ||
                   w == "half-power";
        }
        // "half-power (-3 dB)": the bracket says the name before it again
        said = said || (k >= 2 && tok_[k - 1].text == "(" && normalize_word(tok_[k - 2].lower) == "half-power");
        aside[r] = said;
    }
    // "(sampled later at 1 kHz)", "repeats at 50 Hz, but treat it as a single pulse": a rate of sampling or of
    // repeating, beside a capability that takes neither and among more frequencies than it takes, is no
    // frequency it reads.
    static const std::optional<Dimension> hertz_dim = unit_dimension("Hz");
    auto in_hertz = [&](const ValuePosition &v) {
        return hertz_dim && v.unit && !v.unit->prefix_only && v.unit->parsed.dim == *hertz_dim &&
               !v.unit->unit.ends_with("rad/s");
    };
    // (Not where the capability or what is asked is about sampling: "the sampling period", "Nyquist rate?")
    auto of_sampling = [](std::string_view text) {
        std::string m = unicode::lower(text);
        return m.find("sampl") != std::string::npos || m.find("nyquist") != std::string::npos;
    };
    bool takes_a_rate = of_sampling(proc_.name) ||
                        std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                            std::string m = unicode::lower(in.meaning);
                            return of_sampling(m) || m.find("repetition") != std::string::npos ||
                                   m.find("period") != std::string::npos;
                        }) ||
                        std::any_of(proc_.outputs.begin(), proc_.outputs.end(),
                                    [&](const OutputSpec &o) { return of_sampling(o.meaning); });
    std::size_t hertz_values = 0, hertz_inputs = 0;
    for (std::size_t r = 0; r < values.size(); ++r)
        hertz_values += !aside[r] && in_hertz(values[r]);
    for (const InputSpec *in : open)
        hertz_inputs += kind_of(*in) && hertz_dim && same_dimension(kind_of(*in)->dim, *hertz_dim);
    static constexpr std::string_view kRateVerbs[] = {"sampled", "sampling", "digitized", "digitised", "logged",
                                                      "repeats", "repeating", "repeated", "recurs", "recurring"};
    if (!takes_a_rate && hertz_values > hertz_inputs)
        for (const std::string &w : asked_phrase(ask_tok_).head)
            takes_a_rate = takes_a_rate || of_sampling(w);
    for (std::size_t r = 0; r < values.size() && !takes_a_rate && hertz_values > hertz_inputs; ++r) {
        if (aside[r] || !in_hertz(values[r]) || values[r].token < 2 || tok_[values[r].token - 1].lower != "at")
            continue;
        for (std::size_t i = values[r].token - 1, back = 0; i > 0 && back < 3 && !ends_context(tok_[i - 1]); --i, ++back)
            if (std::find(std::begin(kRateVerbs), std::end(kRateVerbs), tok_[i - 1].lower) != std::end(kRateVerbs)) {
                aside[r] = 1;
                --hertz_values;
                break;
            }
    }
    // "Cable jacket OD is 10.3 mm, but the dielectric is 7.25 mm across": a jacket's size, beside no input of a
    // jacket, is no diameter of the line.
    static const std::optional<Dimension> metre_dim = unit_dimension("m");
    bool takes_jacket = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
        std::string m = unicode::lower(in.meaning);
        return m.find("jacket") != std::string::npos || m.find("sheath") != std::string::npos;
    });
    for (std::size_t r = 0; r < values.size() && !takes_jacket && metre_dim; ++r) {
        const ValuePosition &v = values[r];
        if (aside[r] || !v.unit || v.unit->prefix_only || !(v.unit->parsed.dim == *metre_dim))
            continue;
        for (std::size_t i = v.token, back = 0; i > 0 && back < 4 && !ends_context(tok_[i - 1]); --i, ++back)
            if (normalize_word(tok_[i - 1].lower) == "jacket" || normalize_word(tok_[i - 1].lower) == "sheath") {
                aside[r] = 1;
                break;
            }
    }
    // "120 Hz ripple (not the 60 Hz fundamental)": a value the question says it is not about.
    for (const auto &[start, end] : ignored_clauses(tok_))
        for (std::size_t r = 0; r < values.size(); ++r)
            if (tok_[start].lower == "not" && values[r].token > start && values[r].token < end)
                aside[r] = 1;
    // "The ADC runs at 8 kHz so Nyquist is 4 kHz": a Nyquist frequency said beside the sampling rate it is
    // half of says that rate again, where no input is a Nyquist frequency. Said alone, it is half a sampling
    // rate, never the rate itself: set aside, so that a capability taking the rate asks for it ("Nyquist
    // rate" is a rate, and is left to the other words).
    static const std::optional<Dimension> hertz = unit_dimension("Hz");
    bool nyquist_input = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
        return unicode::lower(in.meaning).find("nyquist") != std::string::npos;
    });
    bool takes_rate = std::any_of(open.begin(), open.end(), [](const InputSpec *in) {
        return unicode::lower(in->meaning).find("sampling rate") != std::string::npos ||
               unicode::lower(in->meaning).find("sampling frequency") != std::string::npos;
    });
    for (std::size_t r = 0; r < values.size() && !nyquist_input; ++r) {
        bool rate = false, pair = false;
        if (aside[r] || !nyquist_said(values, aside, r, rate, pair) || !(pair || (!rate && takes_rate)))
            continue;
        aside[r] = 1;
        // "Sampling at 8 kHz, Nyquist is 5 kHz": a Nyquist frequency that is not half the rate said disagrees
        double f = values[r].value * values[r].unit->parsed.scale;
        if (std::optional<double> fs = stated_sample_rate(); !pair && fs && std::fabs(*fs - 2.0 * f) > 1e-9 * *fs)
            doubt(fmt::format("the Nyquist frequency {} {} is not half the sampling rate stated", values[r].text,
                              values[r].unit->unit));
    }
    values_derived_beside(values, open, aside);
    values_said_again(values, open, aside);
    ratio_worked_out_beside(values, open, aside);
    symmetric_swing(values, open, aside);
    highest_of_a_run(values, open, aside);
    counts_of_another_thing(values, words, aside);
    value_changed_into(values, aside);
    values_changed_from(values, aside);
    claimed_results(values, aside);
    values_of_another_reference(values, open, aside);
    values_the_asking_sentence_restates(values, open, aside);
    superseded_values(values, open, aside);
    widths_beside_carriers(values, open, aside);
    // "the coil has a DC resistance of 2 ohm but its feedpoint resistance is 300 ohm": a resistance at DC is
    // no impedance a line sees at its frequency.
    static const std::optional<Dimension> ohm = unit_dimension("ohm");
    for (std::size_t r = 0; r < values.size() && ohm; ++r) {
        const ValuePosition &v = values[r];
        std::size_t k = v.token;
        bool dc = k >= 3 && tok_[k - 1].lower == "of" && tok_[k - 2].lower == "resistance" && tok_[k - 3].lower == "dc";
        if (dc && v.unit && !v.unit->prefix_only && same_dimension(v.unit->parsed.dim, *ohm))
            aside[r] = 1;
    }
    // "the analyser's reference level is 0 dBm and the marker reads -23 dBm": a reference level is where an
    // instrument's display tops out, no level of a signal, when another value of its kind is said.
    for (std::size_t r = 0; r < values.size(); ++r) {
        const ValuePosition &v = values[r];
        // "reference level is", "ref level of the analyser is set to": the words back to a mark
        bool reference = false;
        for (std::size_t i = v.token, n = 0; i >= 2 && n < 7 && !reference; --i, ++n) {
            if (tok_[i - 1].kind != TokenKind::Word && !text_is(i - 1, "=") && !text_is(i - 1, "'s"))
                break;
            reference = tok_[i - 1].lower == "level" && (tok_[i - 2].lower == "reference" || tok_[i - 2].lower == "ref");
        }
        if (!reference || !v.decibels)
            continue;
        bool another = false;
        for (std::size_t o = 0; o < values.size() && !another; ++o)
            another = o != r && !aside[o] && values[o].decibels && values[o].watts.has_value() == v.watts.has_value();
        if (another)
            aside[r] = 1;
    }
    // "at 44.1 kHz ... a 440 Hz note", "48 kHz carrying a 1 kHz test tone": where every frequency the
    // capability takes is a sampling rate, a frequency said of the tone analysed is not one, when another
    // frequency is said that is not a tone's.
    bool only_rates = std::any_of(open.begin(), open.end(), [](const InputSpec *in) { return in->kind == "frequency"; }) &&
                      std::all_of(open.begin(), open.end(), [](const InputSpec *in) {
                          return in->kind != "frequency" || unicode::lower(in->meaning).starts_with("sampling rate");
                      });
    auto hertz_value = [&](const ValuePosition &v) {
        return hertz && v.unit && !v.unit->prefix_only && same_dimension(v.unit->parsed.dim, *hertz);
    };
    auto tone_after = [&](const ValuePosition &v) -> std::size_t {
        static constexpr std::string_view kTone[] = {"tone", "note", "sine", "sinusoid", "sinewave", "whistle", "hum"};
        std::size_t i = v.token + v.span + 1;
        while (i < tok_.size() && (tok_[i].lower == "test" || tok_[i].lower == "pure" || tok_[i].lower == "audio"))
            ++i;
        return i < tok_.size() && std::find(std::begin(kTone), std::end(kTone), tok_[i].lower) != std::end(kTone) ? i : 0;
    };
    for (std::size_t r = 0; r < values.size() && only_rates; ++r) {
        std::size_t noun = hertz_value(values[r]) && !aside[r] ? tone_after(values[r]) : 0;
        if (noun == 0)
            continue;
        bool rate = false;
        for (std::size_t o = 0; o < values.size() && !rate; ++o)
            rate = o != r && !aside[o] && hertz_value(values[o]) && tone_after(values[o]) == 0;
        if (!rate)
            continue;
        aside[r] = 1;
        for (std::size_t i = values[r].token + values[r].span + 1; i <= noun; ++i)
            out_.qualifiers_read.push_back(i);
    }
    // "the instrumented range is 200 km, but the target is at 60 km": a radar's instrumented or unambiguous
    // range is how far it can show, never how far the target is.
    for (const InputSpec *in : open) {
        if (unicode::lower(in->meaning) != "range to the target")
            continue;
        auto said_of_radar = [&](const ValuePosition &v) {
            return std::any_of(v.context.begin(), v.context.end(), [](const ContextWord &c) {
                return c.word == "instrumented" || c.word == "unambiguous";
            });
        };
        for (std::size_t r = 0; r < values.size(); ++r)
            if (compatible(values[r], *in) && said_of_radar(values[r]))
                aside[r] = 1;
    }
    for (std::size_t r = values.size(); r-- > 0;)
        if (aside[r]) {
            for (std::size_t u = values[r].token; u <= values[r].token + values[r].span && u < tok_.size(); ++u)
                used_[u] = 1;
            values.erase(values.begin() + static_cast<std::ptrdiff_t>(r));
        }
    std::vector<std::vector<float>> scores(values.size(), std::vector<float>(open.size(), 0.0f));
    std::vector<std::vector<std::string>> value_pairs;
    for (const ValuePosition &v : values)
        value_pairs.push_back(context_pairs(v));
    for (std::size_t r = 0; r < values.size(); ++r) {
        std::size_t k = values[r].token;
        // "a 1024 pt fft at 8k", "the gain at 3k": a bare prefix brought by "at" is the point the thing
        // before it runs or is taken at. Those words name no count or ratio by it; only the value's own
        // words after it do ("at 8k points").
        bool at_point = values[r].unit && values[r].unit->prefix_only && k > 0 && tok_[k - 1].lower == "at";
        std::vector<ContextWord> after_only;
        if (at_point)
            after_only = context_words(tok_, k, values[r].span, 0);
        for (std::size_t c = 0; c < open.size(); ++c) {
            if (!compatible(values[r], *open[c]) || rate_for_another(tok_, values, values[r], *open[c]))
                continue;
            // "match 100 ohm to 50 ohm": an input that is what something is matched or converted to is
            // named by the "to" before its value, and by nothing else.
            if (unicode::lower(open[c]->meaning).ends_with(" to")) {
                // "75 ohm line to a 300 ohm load", "75 ohm cable to a 300 ohm dipole": a value with a noun of
                // its own is what that noun is, not what is matched to, unless the noun is this input's.
                std::size_t noun = k + values[r].span + 1;
                std::string own = noun < tok_.size() && tok_[noun].kind == TokenKind::Word ? normalize_word(tok_[noun].lower) : "";
                bool named_elsewhere = !own.empty() && !is_stop_word(own) && !words[c].contains(own);
                std::size_t to = k > 1 && (tok_[k - 1].lower == "a" || tok_[k - 1].lower == "an" || tok_[k - 1].lower == "the") ? k - 1 : k;
                // "a 200 ohm dipole onto 75 ohm line": "onto" says "to" too.
                if (to > 0 && (tok_[to - 1].lower == "to" || tok_[to - 1].lower == "onto") && !named_elsewhere)
                    scores[r][c] = 5.0f;
                continue;
            }
            if (at_point && !dimensioned(*open[c])) {
                scores[r][c] = context_score(after_only, words[c], model_.word_weights);
                continue;
            }
            scores[r][c] = context_score(values[r].context, words[c], model_.word_weights);
            // "the inner conductor" is d, "the outer conductor with inner diameter" D: two words in the
            // order the input's meaning has them.
            scores[r][c] += shared_pairs_weight(value_pairs[r], meaning_pairs(*open[c]));
            // "Rp 3 dB As 30 dB", "εr 1.5": the input's own symbol, as written or in Greek, right before the number.
            if (k > 0 && tok_[k - 1].kind == TokenKind::Word &&
                (tok_[k - 1].text == open[c]->symbol || latin_spelling(tok_[k - 1].text) == open[c]->symbol))
                scores[r][c] += 5.0f;
            // "the z^-2 coefficient is 0.64": the power of z the input's meaning names.
            if (std::optional<std::string> power = power_of_z_before(k);
                power && unicode::lower(open[c]->meaning).find(*power) != std::string::npos)
                scores[r][c] += 5.0f;
        }
    }
    Assignment a = assign_values(scores, 1.5f);
    lone_value_placed_ = assign_jointly(scores, a);
    if (a.rows_left.size() == 1) {
        std::vector<std::size_t> required;
        for (std::size_t c : a.columns_left) {
            if (open[c]->required)
                required.push_back(c);
        }
        std::size_t r = a.rows_left.front();
        if (required.size() == 1 && lone_value_fits(values[r], scores[r], *open[required.front()])) {
            a.pairs.emplace_back(r, required.front());
            a.rows_left.clear();
        }
    }
    place_by_unit(values, open, scores, words, a);
    quotient_of_bandwidth(values, open, a);
    edges_of_levels(values, open, a);
    // "the 4-point circular convolution of [...] and [...]", "a 5-tap filter with coefficients ...": a count
    // of points that no input takes is read when it is the length of every list given.
    std::erase_if(a.rows_left, [&](std::size_t r) {
        const ValuePosition &v = values[r];
        std::size_t after = v.token + 1;
        if (v.unit || v.percent || !is_whole(v.value) || v.value < 1.0 || after >= tok_.size())
            return false;
        if (tok_[after].text == "-" && !tok_[after].spaced && after + 1 < tok_.size())
            ++after;
        std::string w = tok_[after].lower;
        if (w.starts_with("-"))
            w.erase(0, 1);
        std::string noun = normalize_word(w);
        // Taps and coefficients count the filter's own list; points, samples and elements every list.
        bool taps = noun == "tap" || noun == "coefficient";
        if (!taps && noun != "point" && noun != "pt" && noun != "sample" && noun != "element")
            return false;
        std::size_t lists = 0;
        for (const auto &[symbol, value] : placed_) {
            if (!value.is_json() || !value.json().is_array())
                continue;
            bool counted = list_depth(value.json()) == 1 && value.json().as_array().size() == saturating_u64(v.value);
            if (taps && std::none_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                    return in.symbol == symbol && unicode::lower(in.meaning).find("coefficient") != std::string::npos;
                }))
                continue;
            if (!counted)
                return false;
            ++lists;
        }
        return lists > 0;
    });
    // A value said again by loose words ("0.9, call it 90%", "25 m/s, about 90 km/h") is read with the one
    // placed; where neither is, both go to the one open input that takes either.
    for (auto [first, again] : restated_pairs_) {
        auto row = [&](std::size_t token) {
            auto it = std::find_if(values.begin(), values.end(), [&](const ValuePosition &v) { return v.token == token; });
            return it == values.end() ? SIZE_MAX : static_cast<std::size_t>(it - values.begin());
        };
        std::size_t ra = row(first), rb = row(again);
        auto left = [&](std::size_t r) { return std::find(a.rows_left.begin(), a.rows_left.end(), r) != a.rows_left.end(); };
        auto placed = [&](std::size_t r) {
            return std::any_of(a.pairs.begin(), a.pairs.end(), [&](auto p) { return p.first == r; });
        };
        if (ra == SIZE_MAX || rb == SIZE_MAX || !left(ra) || !left(rb)) {
            std::size_t gone = ra != SIZE_MAX && left(ra) && rb != SIZE_MAX && placed(rb) ? ra
                               : rb != SIZE_MAX && left(rb) && ra != SIZE_MAX && placed(ra) ? rb
                                                                                             : SIZE_MAX;
            if (gone != SIZE_MAX)
                std::erase(a.rows_left, gone);
            continue;
        }
        std::vector<std::size_t> takes;
        for (std::size_t c : a.columns_left)
            if (compatible(values[ra], *open[c]) && compatible(values[rb], *open[c]))
                takes.push_back(c);
        if (takes.size() != 1)
            continue;
        a.pairs.emplace_back(ra, takes.front());
        std::erase(a.columns_left, takes.front());
        std::erase(a.rows_left, ra);
        std::erase(a.rows_left, rb);
    }
    // "Averaging the last two samples, M = 2", "h[0] through h[7], the first 8 samples": a whole number left
    // that no open input takes, equal to a count placed and written again as its symbol's value or as a
    // range of indices from 0, is that count said twice.
    auto count_written_again = [&](const InputSpec &in, double count) {
        for (std::size_t i = 0; i < tok_.size(); ++i) {
            if (i + 2 < tok_.size() && tok_[i].text == in.symbol && text_is(i + 1, "=") &&
                tok_[i + 2].kind == TokenKind::Number && tok_[i + 2].value == count)
                return true;
            if (tok_[i].kind == TokenKind::Number && tok_[i].value == 0.0)
                if (std::optional<std::size_t> last = index_range_end(i); last && range_end_value(*last) + 1.0 == count)
                    return true;
            // "h[0] through h[7]", "h[0]..h[7]"
            if (tok_[i].kind == TokenKind::List && tok_[i].text == "[0]" && i > 0 && tok_[i - 1].kind == TokenKind::Word)
                for (std::size_t j = i + 1; j < tok_.size() && j < i + 6; ++j)
                    if (tok_[j].kind == TokenKind::List && tok_[j - 1].text == tok_[i - 1].text &&
                        tok_[j].text == fmt::format("[{}]", count - 1.0))
                        return true;
        }
        return false;
    };
    std::erase_if(a.rows_left, [&](std::size_t r) {
        const ValuePosition &v = values[r];
        // "n from 0 to 9, the first ten samples": both ends of a range from 0 are its count said again.
        if (!v.unit && !v.percent && !v.decibels && is_whole(v.value)) {
            std::size_t k = v.token;
            std::optional<std::size_t> last = v.value == 0.0 ? index_range_end(k) : std::nullopt;
            if (!last && k >= 2 && tok_[k - 2].kind == TokenKind::Number && tok_[k - 2].value == 0.0 &&
                index_range_end(k - 2) == k)
                last = k;
            double count = last ? range_end_value(*last) + 1.0 : 0.0;
            if (last && (std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                             auto it = placed_.find(in.symbol);
                             return in.type == "integer" && it != placed_.end() &&
                                    ((it->second.is_int() && static_cast<double>(it->second.int_value()) == count) ||
                                     (it->second.is_float() && it->second.float_value() == count));
                         }) ||
                         std::any_of(a.pairs.begin(), a.pairs.end(), [&](auto p) {
                             return open[p.second]->type == "integer" && values[p.first].value == count;
                         })))
                return true;
        }
        if (v.unit || v.percent || v.decibels || !is_whole(v.value) || v.value < 1.0 ||
            std::any_of(a.columns_left.begin(), a.columns_left.end(), [&](std::size_t c) { return compatible(v, *open[c]); }))
            return false;
        // (placed before, or by a value of this pass: "The 5 coefficients w[0]..w[4] of a 5-point window")
        bool now = std::any_of(a.pairs.begin(), a.pairs.end(), [&](auto p) {
            return open[p.second]->type == "integer" && values[p.first].value == v.value &&
                   count_written_again(*open[p.second], v.value);
        });
        return now || std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
            auto it = placed_.find(in.symbol);
            if (in.type != "integer" || it == placed_.end())
                return false;
            double placed = it->second.is_int() ? static_cast<double>(it->second.int_value())
                            : it->second.is_float() ? it->second.float_value()
                                                    : -1.0;
            return placed == v.value && count_written_again(in, placed);
        });
    });
    // A voltage read as a pure amplitude is trusted only in a reading that leaves nothing else open:
    // "the rms of a square wave with 5 V peak" asks for no harmonic.
    auto as_number = [&](std::pair<std::size_t, std::size_t> p) {
        return values[p.first].unit && !dimensioned(*open[p.second]) && !values[p.first].unit->prefix_only &&
               is_signal_level(values[p.first].unit->parsed.dim);
    };
    bool all_given = std::all_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
        return !in.required || in.type == "choice" || placed_.contains(in.symbol) || // choices come later
               std::any_of(a.pairs.begin(), a.pairs.end(), [&](auto p) { return open[p.second] == &in; });
    });
    if (!all_given) {
        for (auto it = a.pairs.begin(); it != a.pairs.end();) {
            if (as_number(*it)) {
                a.rows_left.push_back(it->first);
                it = a.pairs.erase(it);
            } else {
                ++it;
            }
        }
    }
    // "nominally 100 ohms but measures 92 ohms", "the generator is 50 ohm": a value that no word of an
    // optional input describes, in a unit other inputs take too, is not that input's; it is left unread.
    auto shares_unit = [&](const InputSpec &in) {
        const QuantityKind *k = kind_of(in);
        return k != nullptr && std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &o) {
                   const QuantityKind *ko = kind_of(o);
                   return &o != &in && o.required && ko != nullptr && ko->dim == k->dim;
               });
    };
    for (auto it = a.pairs.begin(); it != a.pairs.end();) {
        const InputSpec &in = *open[it->second];
        if (!in.required && dimensioned(in) && !placed_.contains(in.symbol) && shares_unit(in) &&
            context_score(values[it->first].context, words[it->second], model_.word_weights) <= 0.0f &&
            !named_next_to(values[it->first], words[it->second])) {
            a.rows_left.push_back(it->first);
            it = a.pairs.erase(it);
        } else {
            ++it;
        }
    }
    for (std::size_t r : a.rows_left)
        doubt_unit_spelling(values[r].token);
    // "10 dB now and 13 dB last year. At 3 dB less than now, ...": a value said as an offset from another
    // of its kind is no value of the input; the one meant is worked out from both.
    for (auto [r, c] : a.pairs) {
        const ValuePosition &v = values[r];
        std::size_t after = v.token + v.span + 1 + (v.decibels ? 1 : 0);
        auto lower = [&](std::size_t i) { return i < tok_.size() ? tok_[i].lower : std::string(); };
        static constexpr std::string_view kComparative[] = {"less", "more", "lower", "higher", "fewer", "greater",
                                                            "smaller", "larger", "worse", "better"};
        if (std::find(std::begin(kComparative), std::end(kComparative), lower(after)) == std::end(kComparative) ||
            lower(after + 1) != "than")
            continue;
        bool another = false;
        for (std::size_t m = 0; m < tok_.size() && !another; ++m) {
            if (m == v.token || tok_[m].kind != TokenKind::Number)
                continue;
            bool db = m + 1 < tok_.size() && tok_[m + 1].lower == "db";
            std::optional<UnitReading> u = read_unit_after(tok_, m);
            another = v.decibels ? db
                                 : v.unit && !v.unit->prefix_only && u && !u->prefix_only &&
                                       same_dimension(u->parsed.dim, v.unit->parsed.dim);
        }
        if (another)
            doubt(fmt::format("{} is said as an offset from another value, not as {}", v.text, open[c]->symbol));
    }
    // "τ = 1 ms -> f?": a value written after a Greek symbol that spells another capability's input (a time
    // constant, not a period) is not this input.
    for (auto [r, c] : a.pairs) {
        std::size_t k = values[r].token;
        if (k < 2 || tok_[k - 1].text != "=" || tok_[k - 2].kind != TokenKind::Word)
            continue;
        const std::string &label = tok_[k - 2].text;
        std::string latin = latin_spelling(label);
        if (latin == label || unicode::lower(latin) == unicode::lower(open[c]->symbol))
            continue;
        bool spells_input = std::any_of(pack_.procedures.begin(), pack_.procedures.end(), [&](const Procedure &p) {
            return std::any_of(p.inputs.begin(), p.inputs.end(), [&](const InputSpec &in) { return in.symbol == latin; });
        });
        if (spells_input)
            doubt(fmt::format("the value written as {} is not {}", label, open[c]->symbol));
    }
    for (auto [r, c] : a.pairs) {
        // Only the words that belong to the value speak for a result: "the SNR when the signal is
        // 2 mW" describes 2 mW by "the signal is", not by the "SNR" asked before it.
        std::vector<ContextWord> own_words = own_words_before(values[r].token);
        stated_subject_words(values[r].token, own_words);
        float own = context_score(values[r].context, words[c], model_.word_weights);
        if (brought_by_preposition(values[r]) || of_asked_head(values[r].token) ||
            index_named_before(values[r], *open[c], words[c]))
            continue;
        // "-1.9 as the z^-1 coefficient": the words after the value say what it is.
        if (std::size_t k = values[r].token; k + 1 < tok_.size() && tok_[k + 1].lower == "as" && power_of_z_before(k))
            continue;
        // "transformer 12.5 ohm to 50 ohm": the first of a pair "A to B", "from" left out, is brought by the
        // pair as the second is by "to".
        if (const ValuePosition &v = values[r]; v.unit && !v.unit->prefix_only) {
            std::size_t to = v.token + 1 + v.unit->count;
            if (to + 1 < tok_.size() && tok_[to].lower == "to" && tok_[to + 1].kind == TokenKind::Number)
                if (std::optional<UnitReading> u = read_unit_after(tok_, to + 1);
                    u && !u->prefix_only && same_dimension(u->parsed.dim, v.unit->parsed.dim))
                    continue;
        }
        // "5th harmonic of 10 V square wave": a value after "of" that the noun after it (past its unit and a
        // choice of another input) names as the input's thing is that thing's, whatever the words before ask.
        if (std::size_t k = values[r].token; k > 0 && tok_[k - 1].lower == "of") {
            std::size_t j = k + 1;
            while (j < tok_.size() && (unit_token_[j] || tok_[j].text.empty()))
                ++j;
            auto a_choice = [&](const std::string &w) {
                return std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                    return std::any_of(in.choices.begin(), in.choices.end(), [&](const std::string &ch) { return unicode::lower(ch) == w; });
                });
            };
            while (j < tok_.size() && tok_[j].kind == TokenKind::Word && a_choice(tok_[j].lower))
                ++j;
            WordSet thing;
            add_words(thing, open[c]->meaning);
            if (j > k + 1 && j < tok_.size() && tok_[j].kind == TokenKind::Word && !is_stop_word(tok_[j].lower) &&
                !is_generic_word(normalize_word(tok_[j].lower)) && thing.contains(normalize_word(tok_[j].lower)))
                continue;
        }
        // "Δf = 75 kHz", "fm = 15 kHz": a value written after the input's own symbol and "=" is that input,
        // whatever a result's words share with the line; "Δ" is how "d" of a difference is written.
        if (std::size_t k = values[r].token; k >= 2 && tok_[k - 1].text == "=" && tok_[k - 2].kind == TokenKind::Word) {
            const std::string &label = tok_[k - 2].text;
            const std::string &symbol = open[c]->symbol;
            static const std::string kDelta = "\u0394";
            if (label == symbol || (label.starts_with(kDelta) && symbol.size() >= 2 && symbol[0] == 'd' &&
                                    label.substr(kDelta.size()) == symbol.substr(1)))
                continue;
        }
        // "an angular frequency of 1000 rad/s" is what the value is as written, read by converting it.
        if (angular_rate(values[r], *open[c]))
            continue;
        // "a total power of 1.5 kW" names the input's "power" too, but "total" is only the result's.
        bool named = named_next_to(values[r], words[c]);
        // "fspl 2.4G 100m": a bare prefix is in the unit of the input it is placed on, so it describes no
        // result of another kind.
        const QuantityKind *bare_kind =
            values[r].unit && values[r].unit->prefix_only && dimensioned(*open[c]) ? kind_of(*open[c]) : nullptr;
        for (const OutputSpec &o : proc_.outputs) {
            if (!could_be(values[r], o)) // "10 us" describes no magnitude
                continue;
            if (bare_kind) {
                auto it = pack_.kinds.find(o.kind);
                if (it == pack_.kinds.end() || !(it->second.dim == bare_kind->dim))
                    continue;
            }
            // "an angular frequency of 1000 rad/s" names the value's own unit, placed as ω / 2π.
            if (angular_rate(values[r], *open[c]) && unicode::lower(o.meaning).find("angular") != std::string::npos)
                continue;
            WordSet result = meaning_and_symbol_words(o.meaning, o.symbol);
            if (named) {
                std::size_t k = values[r].token;
                std::string noun = k > 0 ? normalize_word(tok_[k - 1].lower) : std::string();
                std::string modifier = k > 1 && tok_[k - 2].kind == TokenKind::Word ? normalize_word(tok_[k - 2].lower) : std::string();
                if (!words[c].contains(noun) || !result.contains(noun) || !result.contains(modifier) ||
                    words[c].contains(modifier) || is_generic_word(modifier) || is_stop_word(modifier))
                    continue;
            }
            if (context_score(own_words, result, model_.word_weights) >
                std::max(own, context_score(own_words, words[c], model_.word_weights))) {
                doubt(fmt::format("the words before {} describe a result, not {}", values[r].text,
                                  open[c]->symbol));
                break;
            }
        }
    }
    // "from a 50 Hz tone", "with a 1 V carrier": the noun right after a value and its unit says whose value it
    // is. A tone's frequency is no sampling rate; a value of what only a result names is no input.
    for (auto [r, c] : a.pairs) {
        const ValuePosition &v = values[r];
        std::size_t after = v.token + v.span + 1;
        if (!v.unit || v.unit->prefix_only || after >= tok_.size() || tok_[after].kind != TokenKind::Word ||
            named_next_to(v, words[c]))
            continue;
        std::string noun = normalize_word(without_apostrophes(tok_[after].lower));
        static constexpr std::string_view kTones[] = {"tone", "sine", "sinusoid", "cosine", "sinewave", "note",
                                                      "signal", "wave", "square", "triangle", "sawtooth", "carrier"};
        std::string meaning = unicode::lower(open[c]->meaning);
        if (std::find(std::begin(kTones), std::end(kTones), noun) != std::end(kTones) &&
            meaning.starts_with("sampling rate")) {
            doubt(fmt::format("{} {} is the {}'s frequency, not the sampling rate {}", v.text, v.unit->unit, noun,
                              open[c]->symbol));
            continue;
        }
        // Only a noun the value ends on is what it is of ("a 5.6 GHz Doppler radar" is a radar's); "rms", "pp"
        // say how the value is measured.
        static constexpr std::string_view kMeasures[] = {"rms", "pp", "pk", "peak", "avg", "average", "mean"};
        bool last = after + 1 >= tok_.size() || tok_[after + 1].kind != TokenKind::Word ||
                    is_stop_word(normalize_word(tok_[after + 1].lower));
        if (!last || std::find(std::begin(kMeasures), std::end(kMeasures), noun) != std::end(kMeasures) ||
            is_stop_word(noun) || is_generic_word(noun) ||
            std::any_of(words.begin(), words.end(), [&](const WordSet &w) { return w.contains(noun); }))
            continue;
        for (const OutputSpec &o : proc_.outputs) {
            if (could_be(v, o) && meaning_and_symbol_words(o.meaning, o.symbol).contains(noun)) {
                doubt(fmt::format("{} {} is said of the {}, a result, not of {}", v.text, v.unit->unit, noun, open[c]->symbol));
                break;
            }
        }
    }
    for (auto [r, c] : a.pairs) {
        const ValuePosition &v = values[r];
        const InputSpec &in = *open[c];
        values_placed_.push_back(v.token);
        InputValue value = plain_value(v, in);
        // "half a period lasts 5 ms": the period is twice the value, a quarter four times.
        std::size_t part = 0;
        if (double times = part_of_period(v, part); times != 1.0 && dimensioned(in) && v.unit && !v.unit->prefix_only &&
                                                    unicode::lower(in.meaning).find("period") != std::string::npos) {
            placed_.insert_or_assign(in.symbol, InputValue::from_text(fmt::format("{:.15g} {}", v.value * times, v.unit->unit)));
            out_.qualifiers_read.push_back(part); // the part word is read, not ignored
            continue;
        }
        if (v.watts && is_power(in))
            value = InputValue::from_text(fmt::format("{:.15g} W", *v.watts));
        else if (angular_rate(v, in)) {
            // "2*pi*50 rad/s", "2π·400 rad/s": ω written as a multiple of π is that multiple over two in hertz.
            double times_pi = pi_after(v.token) != 0 ? 1.0 : pi_multiple(v.token);
            value = InputValue::from_text(
                times_pi > 0.0 ? fmt::format("{:.15g} Hz", times_pi * v.value * v.unit->parsed.scale / 2.0)
                               : fmt::format("{:.15g} Hz", v.value * v.unit->parsed.scale / (2.0 * std::numbers::pi)));
        }
        else if (dimensioned(in) && v.unit)
            value = InputValue::from_text(v.unit->prefix_only ? prefixed_text(v, in)
                                                              : fmt::format("{} {}", v.text, v.unit->unit));
        placed_.insert_or_assign(in.symbol, std::move(value));
    }
    values_in_the_models_order(values, a.rows_left);
    const std::vector<std::size_t> left = a.rows_left;
    set_aside_described(values, a.rows_left);
    // "-20 dBm into an amplifier with 15 dB of gain": a gain or loss in dB set aside beside a level this reading
    // converts changes the answer, unless the reading holds it already or its words mark it as a limit.
    static constexpr std::string_view kPath[] = {"gain", "loss", "amplifier", "amp", "lna", "attenuator", "attenuation",
                                                 "pad", "boosted", "amplified", "attenuated", "cable"};
    static constexpr std::string_view kLimit[] = {"limit", "alarm", "rated", "rating", "max", "maximum", "spec", "threshold"};
    const bool converts_level = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
        return in.kind == "power" || unicode::lower(in.meaning).find("dbm") != std::string::npos;
    });
    for (std::size_t r : left) {
        const ValuePosition &v = values[r];
        if (!converts_level || !v.decibels || tok_[v.token + 1].lower != "db" ||
            std::find(a.rows_left.begin(), a.rows_left.end(), r) != a.rows_left.end() ||
            std::any_of(placed_.begin(), placed_.end(), [&](const auto &p) {
                Json held = input_to_json(p.second);
                return held.is_number() && *held.as_double() == v.value;
            }))
            continue;
        bool path = false, limit = false;
        for (std::size_t i = v.token > 5 ? v.token - 5 : 0; i < std::min(tok_.size(), v.token + 5); ++i) {
            path = path || std::find(std::begin(kPath), std::end(kPath), tok_[i].lower) != std::end(kPath);
            limit = limit || std::find(std::begin(kLimit), std::end(kLimit), tok_[i].lower) != std::end(kLimit);
        }
        if (path && !limit)
            doubt(fmt::format("the stated {} {} is not used by this reading", v.text, tok_[v.token + 1].text));
    }
    out_.unread += a.rows_left.size();
    for (std::size_t r : a.rows_left)
        values_left_.push_back(values[r].token);
}

// "takes 15 mV in and puts 1.2 V out, so its voltage ratio is 80": the two levels a ratio input's value is
// brought as worked out from ("so", "i.e.", "giving"), equal to their quotient within the ratio's rounding,
// are that statement: read, and not left over. Levels of power for a power ratio, others for an amplitude
// ratio; a quotient that disagrees leaves them unread.
void Reader::ratio_worked_out_beside(const std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                                     std::vector<std::uint8_t> &aside) const {
    const InputSpec *ratio = nullptr;
    for (const InputSpec &in : proc_.inputs)
        if (is_number_type(in.type) && !dimensioned(in) &&
            (unicode::lower(in.meaning).starts_with("amplitude ratio") || unicode::lower(in.meaning).starts_with("power ratio")))
            ratio = ratio ? nullptr : &in;
    if (!ratio)
        return;
    // "15 mV in and 1.2 V out" may be read as the ratio already: the value said again is then that ratio's.
    std::optional<double> held;
    if (auto at = placed_.find(ratio->symbol); at != placed_.end()) {
        Json json = input_to_json(at->second);
        if (!json.is_number())
            return;
        held = *json.as_double();
    } else if (std::find(open.begin(), open.end(), ratio) == open.end()) {
        return;
    }
    bool power = unicode::lower(ratio->meaning).starts_with("power");
    static const std::optional<Dimension> watt = unit_dimension("W");
    static constexpr std::string_view kThen[] = {"so", "giving", "gives", "hence", "thus", "therefore", "ie"};
    for (std::size_t r = 0; r < values.size(); ++r) {
        const ValuePosition &v = values[r];
        if (aside[r] || v.unit || v.decibels || v.percent || v.value <= 0.0)
            continue;
        bool brought = false, named = false;
        for (std::size_t i = v.token, n = 0; i > 0 && n < 6 && !brought; --i, ++n) {
            const QuestionToken &t = tok_[i - 1];
            if (t.kind != TokenKind::Word && t.text != "=" && t.text != "," && t.text != "." && t.text != "(")
                break;
            std::string w = normalize_word(t.lower);
            named = named || w == "ratio" || w == "gain";
            brought = std::find(std::begin(kThen), std::end(kThen), t.lower) != std::end(kThen) ||
                      (t.lower == "e" && i >= 3 && tok_[i - 2].text == "." && tok_[i - 3].lower == "i");
        }
        if (!brought || !named)
            continue;
        // within half a step of the ratio's last written digit
        std::size_t dot = v.text.find('.');
        double step = dot == std::string::npos ? 1.0 : std::pow(10.0, -static_cast<double>(v.text.size() - dot - 1));
        double slack = std::max(0.5 * step, 1e-9 * v.value);
        if (held) {
            if (std::fabs(*held - v.value) <= slack)
                aside[r] = 1;
            continue;
        }
        std::vector<std::size_t> levels;
        for (std::size_t q = 0; q < values.size(); ++q) {
            const ValuePosition &l = values[q];
            if (q == r || aside[q] || l.token > v.token || !l.unit || l.unit->prefix_only || l.decibels || l.percent ||
                l.value <= 0.0)
                continue;
            levels.push_back(q);
        }
        if (levels.size() != 2)
            continue;
        const ValuePosition &p = values[levels[0]], &q = values[levels[1]];
        bool watts = watt && same_dimension(p.unit->parsed.dim, *watt);
        if (!same_dimension(p.unit->parsed.dim, q.unit->parsed.dim) || watts != power ||
            is_dimensionless(p.unit->parsed.dim))
            continue;
        double a = p.value * p.unit->parsed.scale, b = q.value * q.unit->parsed.scale;
        if (std::fabs(a / b - v.value) <= slack || std::fabs(b / a - v.value) <= slack)
            aside[levels[0]] = aside[levels[1]] = 1;
    }
}

// "coax 2.95 mm / 0.9 mm", "coax 3.5 mm and 1 mm": the only two values of one kind, which no words tell
// apart, for the only two open inputs of that kind whose order the capability fixes ("d < D"): placed the
// other way round they are no valid question, so the smaller is the lesser input's.
void Reader::values_in_the_models_order(const std::vector<ValuePosition> &values, std::vector<std::size_t> &rows_left) {
    if (rows_left.size() != 2)
        return;
    const ValuePosition &p = values[rows_left[0]], &q = values[rows_left[1]];
    auto plain_unit = [](const ValuePosition &v) {
        return v.unit && !v.unit->prefix_only && !v.percent && !v.watts && !v.decibels && !v.quotient;
    };
    if (!plain_unit(p) || !plain_unit(q) || !same_dimension(p.unit->parsed.dim, q.unit->parsed.dim) ||
        is_dimensionless(p.unit->parsed.dim))
        return;
    const Dimension &dim = p.unit->parsed.dim;
    std::size_t same_kind = std::count_if(values.begin(), values.end(), [&](const ValuePosition &v) {
        return v.unit && !v.unit->prefix_only && same_dimension(v.unit->parsed.dim, dim);
    });
    // Written as one pair ("3.5 mm and 1 mm", "2.95 mm / 0.9 mm"): not "6 V envelope, 2 V carrier".
    std::size_t first = std::min(p.token, q.token), second = std::max(p.token, q.token);
    const ValuePosition &earlier = p.token < q.token ? p : q;
    std::size_t between = first + 1 + earlier.span;
    if (!(between + 1 == second && (tok_[between].lower == "and" || text_is(between, "/") || text_is(between, ","))))
        return;
    double x = p.value * p.unit->parsed.scale, y = q.value * q.unit->parsed.scale;
    if (same_kind != 2 || !(x > 0.0) || !(y > 0.0) || x == y)
        return;
    std::vector<const InputSpec *> open;
    for (const InputSpec &in : proc_.inputs)
        if (is_number_type(in.type) && dimensioned(in) && same_dimension(kind_of(in)->dim, dim))
            open.push_back(&in);
    if (open.size() != 2 || placed_.contains(open[0]->symbol) || placed_.contains(open[1]->symbol))
        return;
    // "d < D", "0 <= Vmin < Vmax": the order as the capability's assumptions write it.
    auto below = [&](const InputSpec &lo, const InputSpec &hi) {
        std::string said = fmt::format("{} < {}", lo.symbol, hi.symbol);
        return std::any_of(proc_.assumptions.begin(), proc_.assumptions.end(), [&](const std::string &a) {
            std::size_t at = a.find(said);
            return at != std::string::npos && (at == 0 || a[at - 1] == ' ') &&
                   (at + said.size() == a.size() || a[at + said.size()] == ' ');
        });
    };
    const InputSpec *lo = below(*open[0], *open[1]) ? open[0] : below(*open[1], *open[0]) ? open[1] : nullptr;
    if (!lo)
        return;
    const InputSpec *hi = lo == open[0] ? open[1] : open[0];
    const ValuePosition &small = x < y ? p : q, &large = x < y ? q : p;
    placed_.insert_or_assign(lo->symbol, InputValue::from_text(fmt::format("{} {}", small.text, small.unit->unit)));
    placed_.insert_or_assign(hi->symbol, InputValue::from_text(fmt::format("{} {}", large.text, large.unit->unit)));
    rows_left.clear();
}

// "a 10-point Hann window, zero-padded to 16 points", "a 7-point window before a 1024-point FFT", "repeats
// every 1 ms, each pulse 0.25 ms wide": among values of one kind, one said of the transform, of padding or
// of a repetition is not a value of what the question is about, when no input is named by those words and
// another value of that kind is left. A result in bins or in hertz depends on the transform's length, so
// there a count is no other thing's.
void Reader::counts_of_another_thing(const std::vector<ValuePosition> &values, const std::vector<WordSet> &words,
                                     std::vector<std::uint8_t> &aside) const {
    static constexpr std::string_view kTransform[] = {"fft", "dft", "pad", "padded", "padding", "zero-padded"};
    static constexpr std::string_view kRepeat[] = {"every", "repeat", "repeats", "repeating", "recur", "recurs"};
    bool transform_counts = std::none_of(proc_.outputs.begin(), proc_.outputs.end(), [](const OutputSpec &o) {
        return o.kind == "frequency" || unicode::lower(o.meaning).find("bin") != std::string::npos;
    });
    // Words of a table that any input is named by say nothing of another thing.
    auto said = [&](std::size_t r, auto &table) {
        for (std::string_view t : table)
            if (std::any_of(words.begin(), words.end(), [&](const WordSet &w) { return w.contains(std::string(t)); }))
                return false;
        return std::any_of(values[r].context.begin(), values[r].context.end(), [&](const ContextWord &c) {
            return std::find(std::begin(table), std::end(table), c.word) != std::end(table);
        });
    };
    // The kind of a value: 0 a whole count, 1 a time, 2 other.
    static const std::optional<Dimension> seconds = unit_dimension("s");
    auto kind = [&](std::size_t r) {
        const ValuePosition &v = values[r];
        if (!v.unit && !v.percent && !v.decibels && is_whole(v.value) && v.value >= 1.0)
            return 0;
        return v.unit && !v.unit->prefix_only && seconds && same_dimension(v.unit->parsed.dim, *seconds) ? 1 : 2;
    };
    for (int k = 0; k < 2; ++k) {
        std::vector<std::size_t> other;
        bool own = false;
        for (std::size_t r = 0; r < values.size(); ++r) {
            if (aside[r] || kind(r) != k)
                continue;
            if ((k == 0 && transform_counts && said(r, kTransform)) || said(r, kRepeat))
                other.push_back(r);
            else
                own = true;
        }
        if (own)
            for (std::size_t r : other)
                aside[r] = 1;
    }
}

// "a 10 MHz reference is multiplied up to 100 MHz ... the period of the output": what a value is changed
// into is the output's value; the one it was is not, when the question asks of the output.
void Reader::value_changed_into(const std::vector<ValuePosition> &values, std::vector<std::uint8_t> &aside) const {
    static constexpr std::string_view kChange[] = {"multiplied", "divided", "converted", "translated", "mixed",
                                                   "shifted", "scaled", "doubled", "halved", "tripled"};
    auto [start, end] = asked_clause(ask_tok_);
    bool asks_output = false;
    for (std::size_t i = start; i < end && i < ask_tok_.size(); ++i)
        asks_output = asks_output || ask_tok_[i].lower == "output" || ask_tok_[i].lower == "result";
    if (!asks_output)
        return;
    for (std::size_t r = 0; r < values.size(); ++r) {
        std::size_t k = values[r].token;
        if (!values[r].unit || values[r].unit->prefix_only || k < 3 || tok_[k - 1].lower != "to")
            continue;
        std::size_t verb = k - 2;
        if (tok_[verb].lower == "up" || tok_[verb].lower == "down")
            --verb;
        if (std::find(std::begin(kChange), std::end(kChange), tok_[verb].lower) == std::end(kChange))
            continue;
        // The value it was: the one of the same kind before the verb in the sentence, named by no word of
        // the output.
        for (std::size_t o = r; o-- > 0;) {
            std::size_t j = values[o].token;
            bool same = values[o].unit && !values[o].unit->prefix_only &&
                        same_dimension(values[o].unit->parsed.dim, values[r].unit->parsed.dim);
            bool crossed = false;
            for (std::size_t i = j; i < verb; ++i)
                crossed = crossed || tok_[i].text == "." || tok_[i].text == ";" || tok_[i].text == "?";
            if (crossed)
                break;
            if (same) {
                aside[o] = 1;
                break;
            }
        }
    }
}

// "has degraded to 8 dB", "drops to 16-QAM", "switched from 16-QAM to 64-QAM": the value at k is what an
// earlier value of the same input was changed to.
// A value that "falls to" or "rises to" is an extreme, and "from 200 ohm to 50 ohm" two ends: only an
// option (a modulation's order) is changed by those words.
bool Reader::changed_to(std::size_t k, bool option) const {
    static constexpr std::string_view kChange[] = {
        "degraded", "degrades", "increased", "decreased", "switched", "switches", "changed", "changes", "upgraded",
        "downgraded", "improved", "reduced", "raised", "lowered"};
    static constexpr std::string_view kOptionChange[] = {"dropped", "drops", "drop", "falls", "fell", "goes", "went",
                                                         "moves", "moved", "from"};
    if (k < 2 || tok_[k - 1].lower != "to")
        return false;
    for (std::size_t i = k - 1, n = 0; i > 0 && n < 4; --i, ++n) {
        const QuestionToken &t = tok_[i - 1];
        if (t.text == "." || t.text == ";" || t.text == "?")
            return false;
        if (std::find(std::begin(kChange), std::end(kChange), t.lower) != std::end(kChange) ||
            (option && std::find(std::begin(kOptionChange), std::end(kOptionChange), t.lower) != std::end(kOptionChange)))
            return true;
    }
    return false;
}

// Whether the asking clause asks of the value as it was ("what was the BER before?").
bool Reader::asks_of_the_old_value() const {
    auto [start, end] = asked_clause(ask_tok_);
    // A sentence ending in "?" is the asking one, however short ("BER now?").
    for (std::size_t q = tok_.size(); q-- > 0;)
        if (tok_[q].text == "?") {
            end = q;
            start = q;
            while (start > 0 && tok_[start - 1].text != "." && tok_[start - 1].text != ";" && tok_[start - 1].text != "?")
                --start;
            break;
        }
    static constexpr std::string_view kOld[] = {"was", "were", "before", "old", "originally", "previously", "earlier",
                                                "initially", "formerly"};
    for (std::size_t i = start; i < end && i < tok_.size(); ++i)
        if (std::find(std::begin(kOld), std::end(kOld), tok_[i].lower) != std::end(kOld))
            return true;
    return false;
}

// "Eb/N0 was 12 dB and has degraded to 8 dB": the value it was changed from gives way, unless the question
// asks of the old value.
// "Show that a coax ... is close to 50 Ω: compute its characteristic impedance": the value a claim to be
// checked says something comes near is the result to check it against, no input, when its unit is one
// of a result's (a plain number only as a level in dB or a ratio "2:1").
void Reader::claimed_results(const std::vector<ValuePosition> &values, std::vector<std::uint8_t> &aside) const {
    static constexpr std::string_view kClaim[] = {"show", "check", "verify", "confirm", "prove", "demonstrate"};
    static constexpr std::string_view kNear[] = {"near", "about", "around", "roughly", "approximately", "nearly"};
    static constexpr std::string_view kBe[] = {"is", "are", "be", "comes", "come", "gives", "give", "yields", "yield"};
    auto among = [](const auto &words, std::string_view w) {
        return std::find(std::begin(words), std::end(words), w) != std::end(words);
    };
    std::size_t n = tok_.size(), claim = n;
    for (std::size_t i = 0; i + 1 < n && claim == n; ++i)
        if (among(kClaim, tok_[i].lower) && tok_[i + 1].lower == "that")
            claim = i + 2;
    if (claim == n)
        return;
    std::size_t end = claim;
    while (end < n && !(text_is(end, ":") || text_is(end, ".") || text_is(end, "?") || text_is(end, ";")))
        ++end;
    auto result_of_its_unit = [&](const ValuePosition &v) {
        bool plain = !v.unit || v.unit->prefix_only || is_dimensionless(v.unit->parsed.dim);
        if (plain && !v.decibels && !v.quotient)
            return false;
        return std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
            // a plain number's kind ("number") is no kind of the pack's
            auto kind = pack_.kinds.find(o.kind);
            if (kind == pack_.kinds.end())
                return plain;
            return plain ? is_dimensionless(kind->second.dim) : same_dimension(kind->second.dim, v.unit->parsed.dim);
        });
    };
    for (std::size_t r = 0; r < values.size(); ++r) {
        std::size_t k = values[r].token;
        if (k < claim + 2 || k >= end)
            continue;
        // "is close to", "is near", "gives roughly"
        std::size_t a = tok_[k - 1].lower == "to" && tok_[k - 2].lower == "close" ? k - 2 : among(kNear, tok_[k - 1].lower) ? k - 1 : n;
        if (a == n || a < claim + 1 || !among(kBe, tok_[a - 1].lower))
            continue;
        if (result_of_its_unit(values[r]))
            aside[r] = 1;
    }
}

void Reader::values_changed_from(const std::vector<ValuePosition> &values, std::vector<std::uint8_t> &aside) const {
    auto same_kind = [](const ValuePosition &a, const ValuePosition &b) {
        if (a.decibels != b.decibels || a.percent != b.percent || a.unit.has_value() != b.unit.has_value())
            return false;
        return !a.unit || (!a.unit->prefix_only && !b.unit->prefix_only && same_dimension(a.unit->parsed.dim, b.unit->parsed.dim));
    };
    for (std::size_t m = 0; m < values.size(); ++m) {
        if (aside[m] || !changed_to(values[m].token, false) || asks_of_the_old_value())
            continue;
        std::vector<std::size_t> before;
        for (std::size_t r = 0; r < m; ++r)
            if (!aside[r] && same_kind(values[r], values[m]))
                before.push_back(r);
        if (before.size() == 1)
            aside[before.front()] = 1;
    }
}

// "1 MW peak and 1.2 kW average transmit power" for a peak power: of values of an input's kind said with
// different references, the one said with the input's own reference is its; the others are set aside.
void Reader::values_of_another_reference(const std::vector<ValuePosition> &values,
                                         const std::vector<const InputSpec *> &open, std::vector<std::uint8_t> &aside) {
    static constexpr std::array<std::array<std::string_view, 3>, 3> kReferences = {{
        {"peak", "pk", "crest"}, {"average", "avg", "mean"}, {"rms", "", ""}}};
    auto group_of = [&](std::string_view w) -> int {
        for (std::size_t g = 0; g < kReferences.size(); ++g)
            for (std::string_view r : kReferences[g])
                if (!r.empty() && r == w)
                    return static_cast<int>(g);
        return -1;
    };
    auto said = [&](std::size_t r, int g) {
        return std::any_of(values[r].context.begin(), values[r].context.end(),
                           [&](const ContextWord &c) { return group_of(c.word) == g; });
    };
    for (const InputSpec *in : open) {
        int own = -1;
        for (const std::string &w : name_words(in->meaning))
            if (int g = group_of(unicode::lower(w)); g >= 0)
                own = g;
        const QuantityKind *kind = kind_of(*in);
        if (own < 0 || kind == nullptr)
            continue;
        std::vector<std::size_t> rows;
        bool named = false;
        for (std::size_t r = 0; r < values.size(); ++r) {
            if (aside[r] || !values[r].unit || values[r].unit->prefix_only || !same_dimension(kind->dim, values[r].unit->parsed.dim))
                continue;
            rows.push_back(r);
            named = named || said(r, own);
        }
        if (!named)
            continue;
        for (std::size_t r : rows) {
            bool other = false;
            for (int g = 0; g < static_cast<int>(kReferences.size()); ++g)
                other = other || (g != own && said(r, g));
            if (!other || said(r, own))
                continue;
            aside[r] = 1;
            // The reference word is read: it says whose value this is.
            std::size_t k = values[r].token;
            for (std::size_t i = k >= 3 ? k - 3 : 0; i < std::min(tok_.size(), k + values[r].span + 3); ++i)
                if (int g = group_of(tok_[i].lower); g >= 0 && g != own)
                    out_.qualifiers_read.push_back(i);
        }
    }
}

// "an 11.7 GHz downlink, 36 MHz transponder", "carrier 2.6 GHz, 5 MHz channel": a frequency its own noun says
// is a channel's width is no carrier frequency, and a carrier is no bandwidth. Beside a capability that takes
// only one of the two, the frequency of the other role is set aside, so that the one left is placed.
void Reader::widths_beside_carriers(const std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                                    std::vector<std::uint8_t> &aside) {
    static const std::optional<Dimension> hertz = unit_dimension("Hz");
    // (a rate of samples, "10 kS/s channel", is neither: it is the sampling rate)
    auto frequency = [&](std::size_t r) {
        const ValuePosition &v = values[r];
        return !aside[r] && hertz && v.unit && !v.unit->prefix_only && same_dimension(v.unit->parsed.dim, *hertz) &&
               !per_sample(tok_, v);
    };
    auto word_at = [&](std::size_t i) {
        return i < tok_.size() && tok_[i].kind == TokenKind::Word ? normalize_word(tok_[i].lower) : std::string();
    };
    // the noun right after the value, and up to three words before it in its clause
    auto after = [&](std::size_t r) { return word_at(values[r].token + values[r].span + 1); };
    auto before_has = [&](std::size_t r, std::initializer_list<std::string_view> list) {
        for (std::size_t i = values[r].token, n = 0; i > 0 && n < 3; --i, ++n) {
            const QuestionToken &t = tok_[i - 1];
            if (t.kind == TokenKind::Number || (t.kind == TokenKind::Symbol && t.text != "=" && t.text != ":"))
                return false;
            if (std::find(list.begin(), list.end(), normalize_word(t.lower)) != list.end())
                return true;
        }
        return false;
    };
    auto in_list = [](const std::string &w, std::initializer_list<std::string_view> list) {
        return std::find(list.begin(), list.end(), w) != list.end();
    };
    // "a bandwidth of 5 MHz", "BW = 5 MHz": the label right before the value
    auto labelled_width = [&](std::size_t r) {
        std::size_t i = values[r].token;
        while (i > 0 && (tok_[i - 1].text == "=" || tok_[i - 1].text == ":" ||
                         in_list(tok_[i - 1].lower, {"of", "is", "a", "an", "the"})))
            --i;
        return i > 0 && in_list(normalize_word(tok_[i - 1].lower), {"bandwidth", "bw"});
    };
    // (not "5 kHz deviation": a word of an input after the value is its own)
    auto names_open = [&](const std::string &w) {
        return !w.empty() && std::any_of(open.begin(), open.end(), [&](const InputSpec *in) {
            return input_words(*in).contains(w) || value_words(*in).contains(w);
        });
    };
    auto width = [&](std::size_t r) {
        std::string w = after(r);
        if (in_list(w, {"bandwidth", "bw"}))
            return true;
        return in_list(w, {"channel", "transponder", "wide"}) ? !names_open(w) : labelled_width(r) && !names_open(w);
    };
    auto carrier = [&](std::size_t r) {
        return !width(r) && (in_list(after(r), {"carrier", "link", "uplink", "downlink"}) ||
                             before_has(r, {"carrier", "uplink", "downlink"}));
    };
    auto means = [&](const InputSpec &in, std::string_view root) {
        return unicode::lower(in.meaning).find(root) != std::string::npos;
    };
    // (a signal's highest frequency may be its bandwidth)
    bool takes_width = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
        return means(in, "bandwidth") || means(in, "highest");
    });
    bool takes_carrier = std::any_of(open.begin(), open.end(), [&](const InputSpec *in) {
        return hertz && kind_of(*in) && same_dimension(kind_of(*in)->dim, *hertz) && !means(*in, "bandwidth");
    });
    std::vector<std::size_t> frequencies;
    for (std::size_t r = 0; r < values.size(); ++r)
        if (frequency(r))
            frequencies.push_back(r);
    if (frequencies.size() < 2)
        return;
    std::vector<std::size_t> widths, carriers, others;
    for (std::size_t r : frequencies)
        (width(r) ? widths : carrier(r) ? carriers : others).push_back(r);
    std::vector<std::size_t> set;
    if (!takes_width && takes_carrier && !widths.empty() && carriers.size() + others.size() == 1)
        set = widths;
    else if (takes_width && !takes_carrier && widths.size() == 1 && others.empty())
        set = carriers;
    for (std::size_t r : set) {
        aside[r] = 1;
        // the role word is read: it says whose value this is
        std::size_t k = values[r].token;
        for (std::size_t i = k >= 3 ? k - 3 : 0; i < std::min(tok_.size(), k + values[r].span + 2); ++i)
            if (tok_[i].kind == TokenKind::Word && !unit_token_[i])
                out_.qualifiers_read.push_back(i);
    }
}

// "half a period", "a half-cycle", "a quarter of the period": how many such parts make the whole period
// that the words before the value describe; 1 when they say no part.
double Reader::part_of_period(const ValuePosition &v, std::size_t &part) const {
    double times = 1.0;
    bool period = false;
    for (std::size_t i = v.token, words = 0; i > 0 && words < 8; --i) {
        const QuestionToken &t = tok_[i - 1];
        if (ends_context(t))
            break;
        if (t.kind != TokenKind::Word)
            continue;
        ++words;
        for (std::string_view piece : dash_pieces(t.lower)) {
            std::string w = normalize_word(std::string(piece));
            if (w == "half" || w == "quarter") {
                times = w == "half" ? 2.0 : 4.0;
                part = i - 1;
            }
            period = period || w == "period" || w == "cycle";
        }
    }
    return period ? times : 1.0;
}

// "at most 3 dB loss at 1 kHz and at least 40 dB at 4 kHz", "As = 50 dB @ 25 kHz": a frequency set right after
// a level placed on a band's attenuation is that band's edge.
void Reader::edges_of_levels(const std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                             Assignment &a) const {
    static constexpr std::string_view kLinks[] = {"at",    "@",     "by",    "from",  "to",        "up",
                                                  "until", "beyond", "above", "below", "over",      "of",
                                                  "loss",  "down",  "ripple", "attenuation", "rejection"};
    for (auto it = a.rows_left.begin(); it != a.rows_left.end();) {
        std::size_t r = *it;
        auto level = r > 0 ? std::find_if(a.pairs.begin(), a.pairs.end(), [&](auto p) { return p.first == r - 1; })
                           : a.pairs.end();
        bool linked = level != a.pairs.end() && values[r - 1].decibels && !values[r].decibels;
        for (std::size_t i = linked ? values[r - 1].token + values[r - 1].span + 2 : 0; linked && i < values[r].token; ++i)
            linked = (tok_[i].kind == TokenKind::Word || tok_[i].text == "@") &&
                     std::find(std::begin(kLinks), std::end(kLinks), tok_[i].lower) != std::end(kLinks);
        // "As = 50 dB @ 25 kHz": a level given by its symbol is placed before the values are weighed.
        const InputSpec *labelled = nullptr;
        if (!linked && !values[r].decibels) {
            std::size_t i = values[r].token;
            while (i > 0 && (tok_[i - 1].kind == TokenKind::Word || tok_[i - 1].text == "@") &&
                   std::find(std::begin(kLinks), std::end(kLinks), tok_[i - 1].lower) != std::end(kLinks))
                --i;
            std::size_t k = i >= 2 && tok_[i - 1].lower == "db" ? i - 2 : SIZE_MAX;
            std::size_t label = k != SIZE_MAX && k >= 2 && (tok_[k - 1].text == "=" || tok_[k - 1].text == ":") ? k - 2 : k - 1;
            if (k != SIZE_MAX && i < values[r].token && tok_[k].kind == TokenKind::Number && label < k)
                for (const InputSpec &in : proc_.inputs)
                    if (tok_[label].text == in.symbol && placed_.contains(in.symbol))
                        labelled = &in;
        }
        std::string band;
        if (linked || labelled) {
            std::string m = unicode::lower(labelled ? labelled->meaning : open[level->second]->meaning);
            band = m.find("passband") != std::string::npos ? "passband edge"
                   : m.find("stopband") != std::string::npos ? "stopband edge" : "";
        }
        auto edge = band.empty() ? a.columns_left.end()
                                 : std::find_if(a.columns_left.begin(), a.columns_left.end(), [&](std::size_t c) {
                                       return unicode::lower(open[c]->meaning).find(band) != std::string::npos &&
                                              compatible(values[r], *open[c]);
                                   });
        if (edge == a.columns_left.end()) {
            ++it;
            continue;
        }
        a.pairs.emplace_back(r, *edge);
        a.columns_left.erase(edge);
        it = a.rows_left.erase(it);
    }
}

// Doubts of placing that wait for the asked output. A value placed only because the values around it took
// their inputs is trusted where the question names what it asks, so that the answer leads with it.
void Reader::doubts_after_target() {
    // "how strong are the third-order sidebands next to the carrier": the shown result must be one of the
    // numbered things ("each n-th side frequency"), not one the number leaves alone.
    if (!numbered_by_order_.empty()) {
        std::string shown = out_.target ? *out_.target : proc_.primary;
        auto o = std::find_if(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &x) { return x.symbol == shown; });
        std::string meaning = o == proc_.outputs.end() ? std::string() : unicode::lower(o->meaning);
        std::string sym = unicode::lower(numbered_by_order_);
        if (meaning.find(sym + "-th") == std::string::npos && meaning.find(sym + "th") == std::string::npos)
            doubt(fmt::format("the question numbers what {} counts, and {} is none of them", numbered_by_order_, shown));
    }
    if (lone_value_placed_ && !(out_.target && out_.target_named))
        doubt("a value is placed only because the others took their inputs, and the question does not name "
              "the result it asks for");
    // "the 3rd harmonic compared with the fundamental" asks for one relative to the other: the result
    // given relative to the fundamental, when the question asks for no other.
    if (fundamental_beside_harmonic_) {
        auto relative = std::find_if(proc_.outputs.begin(), proc_.outputs.end(), [](const OutputSpec &o) {
            return unicode::lower(o.meaning).find("relative to the fundamental") != std::string::npos;
        });
        bool relating = false;
        for (std::size_t k = 0; k < tok_.size(); ++k) {
            if (tok_[k].lower != "fundamental")
                continue;
            for (std::size_t i = k; i > 0 && i + 4 > k; --i) {
                const std::string &w = tok_[i - 1].lower;
                // "as a fraction of the fundamental", "its ratio to the fundamental": a part of it, compared.
                relating = relating || w == "relative" || w == "compared" || w == "versus" || w == "vs" ||
                           w == "against" || w == "than" || w == "fraction" || w == "percentage" || w == "ratio";
            }
        }
        if (relative != proc_.outputs.end() && relating) {
            out_.target = relative->symbol;
            out_.target_named = true;
            // The comparison names the result the question asks for.
            std::erase(out_.doubts, std::string("the question does not name a result this capability gives"));
        }
        if (!out_.target || *out_.target != (relative != proc_.outputs.end() ? relative->symbol : std::string()))
            doubt("the question names the fundamental beside another harmonic, and may ask for one relative to the "
                  "other");
    }
}

void Reader::choices() {
    std::vector<std::string> q = token_words(tok_);
    std::vector<std::string> qn;
    for (const std::string &w : q)
        qn.push_back(normalize_word(w));
    WordSet joined;
    for (const QuestionToken &t : tok_) {
        if (t.kind == TokenKind::Word && t.lower.find('-') != std::string::npos) {
            std::string w = without_apostrophes(t.lower);
            std::erase(w, '-');
            joined.insert(std::move(w));
        }
    }
    for (const InputSpec &in : proc_.inputs) {
        if (in.type != "choice" || placed_.contains(in.symbol))
            continue;
        std::vector<std::string> matching;
        for (const std::string &option : in.choices) {
            if (contains_run(q, option_words(option)))
                matching.push_back(option);
        }
        if (matching.empty())
            matching = named_choices(in.choices, qn);
        if (matching.empty()) { // "low-pass" names the option "lowpass"
            for (const std::string &option : in.choices) {
                if (joined.contains(unicode::lower(option)))
                    matching.push_back(option);
            }
        }
        // "Instead of a Hamming window, use a Blackman one": an option said only after "instead of" or "rather
        // than" is the one left.
        if (matching.size() == 2) {
            auto left_only = [&](const std::string &option) {
                std::vector<std::string> words = option_words(option);
                bool inside = false, outside = false;
                for (std::size_t k = 0; k < tok_.size() && !words.empty(); ++k) {
                    if (tok_[k].lower != words.front())
                        continue;
                    bool scoped = false;
                    for (std::size_t j = k; j >= 2 && k - j < 4 && !scoped; --j) {
                        if (tok_[j - 1].kind == TokenKind::Symbol)
                            break;
                        scoped = (tok_[j - 2].lower == "instead" && tok_[j - 1].lower == "of") ||
                                 (tok_[j - 2].lower == "rather" && tok_[j - 1].lower == "than");
                    }
                    (scoped ? inside : outside) = true;
                }
                return inside && !outside;
            };
            std::erase_if(matching, left_only);
        }
        if (matching.size() == 1)
            placed_.insert_or_assign(in.symbol, InputValue::from_text(matching.front()));
        else if (matching.size() > 1)
            doubt(fmt::format("several values of {} are written", in.symbol));
    }
}

// "load" of a "100 ohm load" is the load resistance's word as much as the optional load reactance's;
// "width" asked of a main-lobe width is the result's.
bool Reader::said_of_another(const InputSpec &optional, const std::string &w) const {
    for (const InputSpec &in : proc_.inputs) {
        if (&in != &optional && placed_.contains(in.symbol) && input_words(in).contains(w))
            return true;
    }
    return std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
        return meaning_and_symbol_words(o.meaning, o.symbol).contains(w);
    });
}

void Reader::inputs_and_needs() {
    for (const InputSpec &in : proc_.inputs) {
        // An input a range was read into stays open: neither end is its value.
        bool held = std::find(range_held_.begin(), range_held_.end(), in.symbol) != range_held_.end();
        // (not counted as missing either: the doubt says why it is open)
        if (held)
            continue;
        if (auto it = placed_.find(in.symbol); it != placed_.end()) {
            out_.inputs.emplace_back(in.symbol, std::move(it->second));
        } else if (in.required) {
            out_.needs.push_back(in.symbol);
        } else if (in.type != "choice") {
            for (const std::string &w : word_set(in.meaning)) {
                if (!is_generic_word(w) && qw_.contains(w) && reaches_threshold(w) &&
                    !said_of_another(in, w)) {
                    doubt(fmt::format(
                        "the question mentions '{}' of the optional input {}, which is not read", w,
                        in.symbol));
                    break;
                }
            }
        }
    }
    placed_.clear();
}

} // namespace quvo::reader

namespace quvo::reader {

namespace {

// Clauses of a requirement: "everything below 50 Hz must be 40 dB down, and above 200 Hz the loss may be
// at most 1 dB" says one band in each.
bool spec_clause_break(const QuestionToken &t) {
    if (t.kind == TokenKind::Symbol)
        return t.text == "," || t.text == ";" || t.text == ":" || t.text == "." || t.text == "?" || t.text == "!";
    return t.kind == TokenKind::Word &&
           (t.lower == "and" || t.lower == "but" || t.lower == "while" || t.lower == "whereas" || t.lower == "whilst");
}

bool spec_word_in(std::string_view w, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), w) != words.end();
}

// A frequency as written, its unit spelled as the unit table spells it: "3.4khz" is "3.4 kHz", "10k" "10 kHz".
std::string spec_edge_text(const std::string &number, const UnitReading &unit) {
    std::string u = unicode::lower(unit.unit);
    for (std::string_view canonical : {"Hz", "kHz", "MHz", "GHz"})
        if (u == unicode::lower(canonical) || (unit.prefix_only && u + "hz" == unicode::lower(canonical)))
            return fmt::format("{} {}", number, canonical);
    return fmt::format("{} {}", number, unit.unit);
}

} // namespace

// The band a clause speaks of: 1 the passband, 2 the stopband, 0 none said, -1 both. A band's own words
// ("passband", "flat", "ripple", "rejection") settle it; else the bound on its level ("at most 1 dB" is
// what the passband may lose, "at least 40 dB" what the stopband must give); else the level's noun ("1 dB
// loss", "40 dB down"). A negative level is a gain, whose bounds point the other way: they are not read.
int Reader::spec_clause_role(std::size_t from, std::size_t to, bool negative_level) const {
    int band = 0, bound = 0, noun = 0;
    std::string prev;
    for (std::size_t i = from; i < to; ++i) {
        if (tok_[i].kind != TokenKind::Word)
            continue;
        std::string w = without_apostrophes(tok_[i].lower);
        std::string next = i + 1 < to && tok_[i + 1].kind == TokenKind::Word ? tok_[i + 1].lower : std::string();
        // "low or high pass": the filter's kind, not its band.
        bool kind_word = w == "pass" && spec_word_in(prev, {"high", "low", "band", "all"});
        if (!kind_word && spec_word_in(w, {"passband", "pass", "passes", "passing", "passed", "pb", "flat", "ripple",
                                            "fp", "fpass", "wp", "rp"}))
            band |= 1;
        if (spec_word_in(w, {"stopband", "stop", "stops", "reject", "rejects", "rejected", "rejecting", "rejection",
                             "sb", "fstop", "fsb", "ws", "rs", "suppress", "suppression", "suppressed"}))
            band |= 2;
        // "which minimum order": the order asked, no bound of a level.
        bool of_order = next == "order" || next == "filter" || next == "number";
        if (!negative_level && !of_order) {
            bool denied = prev == "no" || prev == "not";
            if ((w == "most" && prev == "at") || spec_word_in(w, {"max", "maximum", "under", "within"}))
                bound |= 1;
            if ((w == "least" && prev == "at") || spec_word_in(w, {"min", "minimum"}))
                bound |= 2;
            if (spec_word_in(w, {"more", "greater"}) && next == "than")
                bound |= denied ? 1 : 2;
            if (spec_word_in(w, {"less", "fewer"}) && next == "than")
                bound |= denied ? 2 : 1;
        }
        if (spec_word_in(w, {"loss", "lose", "loses", "losing", "droop"}))
            noun |= 1;
        if (spec_word_in(w, {"down", "attenuation", "attenuated", "attenuate", "atten", "attenuating"}))
            noun |= 2;
        prev = std::move(w);
    }
    for (int tier : {band, bound, noun})
        if (tier != 0)
            return tier == 3 ? -1 : tier;
    return 0;
}

// The bound right before a magnitude: 1 where it keeps the magnitude up ("at least 0.9", "above", ">="), the
// passband's; 2 where it holds it down ("below 0.01", "at most", "<="), the stopband's; 0 where none is said.
int Reader::spec_gain_bound(std::size_t k, std::size_t clause_start) const {
    int bound = 0;
    for (std::size_t i = k, n = 0; i > clause_start && n < 3; --i, ++n) {
        const QuestionToken &t = tok_[i - 1];
        if (t.kind == TokenKind::Number)
            break;
        if (spec_word_in(t.lower, {"least", "above", "over", "min", "minimum", "exceed", "exceeds", ">=", "≥", ">"}))
            bound |= 1;
        if (spec_word_in(t.lower, {"most", "below", "under", "max", "maximum", "<=", "≤", "<"}))
            bound |= 2;
    }
    return bound == 3 ? -1 : bound;
}

// The word that says a frequency is a sampling rate: "sampled at 44.1 kHz", "fs 8 kHz", "a 10 kHz sampler",
// "the DSP at 48 kHz", "our 48 kHz ADC", "digital at 32 kHz". SIZE_MAX when none does, or when the words before the value name
// a band.
std::size_t Reader::spec_sampling_word(std::size_t k, std::size_t span, std::size_t clause_start) const {
    auto sampling = [](std::string_view w) {
        // "ported to the DSP at 48 kHz": the processor a filter runs on is clocked at its sampling rate.
        return spec_word_in(w, {"sampled", "sampling", "sample", "samples", "sampler", "fs", "rate", "clock",
                                "clocked", "adc", "running", "runs", "digitized", "digitised", "digitizing", "dsp"});
    };
    std::size_t found = SIZE_MAX;
    for (std::size_t i = k, words = 0; i > clause_start && words < 4; --i) {
        const QuestionToken &t = tok_[i - 1];
        if (t.kind == TokenKind::Number)
            break;
        if (t.kind != TokenKind::Word)
            continue;
        ++words;
        if (spec_clause_role(i - 1, i, false) > 0 && t.lower != "max" && t.lower != "min")
            return SIZE_MAX;
        if (found == SIZE_MAX && (sampling(t.lower) || ((t.lower == "digital" || t.lower == "iir") && tok_[k - 1].lower == "at")))
            found = i - 1;
    }
    for (std::size_t i = k + span + 1, words = 0; found == SIZE_MAX && i < tok_.size() && words < 2; ++i) {
        if (tok_[i].kind != TokenKind::Word)
            break;
        ++words;
        if (sampling(tok_[i].lower))
            found = i;
    }
    return found;
}

// "passband ends at 500 Hz (max 3 dB down) and 40 dB rejection from 2 kHz up": the edges and levels of a
// filter's order placed by the words of the clause each is said in, and a level with the edge its clause
// names. Only a full reading is placed (one edge and one level of each band, the passband's loss below the
// stopband's, edges that agree with a "low-pass" or "high-pass" said); else the values are left to the
// general placing, which asks back where it cannot tell them.
void Reader::filter_specification() {
    const InputSpec *fp = nullptr, *fstop = nullptr, *rp = nullptr, *as = nullptr, *fs = nullptr;
    // Only a capability of these four inputs is read here; the meanings are written in lower case.
    if (proc_.inputs.size() < 4)
        return;
    for (const InputSpec &in : proc_.inputs) {
        const std::string &m = in.meaning;
        if (m.find("passband edge") != std::string::npos)
            fp = &in;
        else if (m.find("stopband edge") != std::string::npos)
            fstop = &in;
        else if (m.find("passband attenuation") != std::string::npos)
            rp = &in;
        else if (m.find("stopband attenuation") != std::string::npos)
            as = &in;
        else if (m.find("sampling rate") != std::string::npos)
            fs = &in;
    }
    if (!fp || !fstop || !rp || !as)
        return;
    // "fp = 10 kHz (1 dB) and fstop = 15 kHz (40 dB)": what is given by its symbol is held; the rest is read.
    // held[0] the passband's, held[1] the stopband's.
    const std::array<bool, 2> edge_held{placed_.contains(fp->symbol), placed_.contains(fstop->symbol)};
    const std::array<bool, 2> level_held{placed_.contains(rp->symbol), placed_.contains(as->symbol)};
    if (edge_held[0] && edge_held[1] && level_held[0] && level_held[1])
        return;
    static const std::optional<Dimension> hertz = unit_dimension("Hz");
    std::vector<std::size_t> clause_of(tok_.size(), 0), clause_start{0};
    for (std::size_t i = 0; i < tok_.size(); ++i) {
        if (spec_clause_break(tok_[i])) {
            clause_start.push_back(i + 1);
        }
        clause_of[i] = clause_start.size() - 1;
    }
    std::vector<SpecValue> values;
    std::vector<std::size_t> zeros, spans;
    std::size_t rate = SIZE_MAX, rate_word = SIZE_MAX, rate_span = 0;
    // "passband gain at least 0.9", "magnitude below 0.01 (linear)": a magnitude bound, read as its level in dB
    // (20 log); a power's ratio would be 10 log, so a question that says power is left alone.
    bool gain_said = false, power_said = false;
    for (const QuestionToken &t : tok_) {
        gain_said = gain_said || spec_word_in(t.lower, {"gain", "magnitude", "linear", "voltage"});
        power_said = power_said || t.lower == "power";
    }
    std::size_t in_db = 0, in_gain = 0;
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || (k > 0 && tok_[k - 1].text == "^"))
            continue;
        if (k + 1 < tok_.size() && !used_[k + 1] && band_from_zero(k)) {
            zeros.push_back(k);
            continue;
        }
        if (k + 1 < tok_.size() && tok_[k + 1].lower == "db") {
            double x = tok_[k].value;
            values.push_back({k, x, fmt::format("{:.15g}", x), true, clause_of[k]});
            spans.push_back(1);
            ++in_db;
            continue;
        }
        // "passband starts at 10k": a bare prefix is in hertz here.
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        if (!unit && gain_said && !power_said && !text_is(k + 1, "%") && tok_[k].value > 0.0 && tok_[k].value < 1.0) {
            double x = -20.0 * std::log10(tok_[k].value);
            values.push_back({k, x, fmt::format("{:.15g}", x), true, clause_of[k], true});
            spans.push_back(0);
            ++in_gain;
            continue;
        }
        bool prefix = unit && unit->prefix_only && (unit->unit == "k" || unit->unit == "M");
        if (!unit || !hertz || (!prefix && !same_dimension(unit->parsed.dim, *hertz)) ||
            unit->unit.find("rad") != std::string::npos)
            continue;
        double x = tok_[k].value * unit->parsed.scale;
        if (std::size_t w = spec_sampling_word(k, unit->count, clause_start[clause_of[k]]); w != SIZE_MAX) {
            if (rate != SIZE_MAX)
                return;
            rate = k, rate_word = w, rate_span = unit->count;
            continue;
        }
        values.push_back({k, x, spec_edge_text(tok_[k].text, *unit), false, clause_of[k]});
        spans.push_back(unit->count);
    }
    if (in_db != 0 && in_gain != 0)
        return;
    // Each band's edge and level, by the clauses that name the band.
    std::array<std::vector<std::size_t>, 2> edges, levels; // [0] the passband's, [1] the stopband's
    std::vector<std::size_t> unnamed;                      // clauses that name no band
    for (std::size_t c = 0; c < clause_start.size(); ++c) {
        std::vector<std::size_t> here;
        bool negative = false;
        for (std::size_t v = 0; v < values.size(); ++v)
            if (values[v].clause == c) {
                here.push_back(v);
                negative = negative || (values[v].level && (values[v].value < 0.0 || values[v].linear));
            }
        if (here.empty())
            continue;
        std::size_t end = c + 1 < clause_start.size() ? clause_start[c + 1] : tok_.size();
        int role = spec_clause_role(clause_start[c], end, negative);
        // "must stay above 0.9 up to 1 kHz", "below 0.01 from 2.5 kHz on": a magnitude kept up is the
        // passband's, one held down the stopband's.
        for (std::size_t v : here)
            if (role == 0 && values[v].linear)
                role = spec_gain_bound(values[v].token, clause_start[c]);
        if (role < 0)
            return;
        if (role == 0) {
            unnamed.push_back(c);
            continue;
        }
        for (std::size_t v : here)
            (values[v].level ? levels : edges)[static_cast<std::size_t>(role - 1)].push_back(v);
    }
    for (std::size_t c : unnamed) {
        std::vector<std::size_t> e, l;
        for (std::size_t v = 0; v < values.size(); ++v)
            if (values[v].clause == c)
                (values[v].level ? l : e).push_back(v);
        // "passband edge 5 kHz, stopband 3 kHz, 3 dB / 40 dB": two levels in the order of the edges, the
        // passband's the smaller.
        if (e.empty() && l.size() == 2 && unnamed.size() == 1 && levels[0].empty() && levels[1].empty() &&
            !level_held[0] && !level_held[1] && edges[0].size() == 1 && edges[1].size() == 1) {
            bool pass_first = values[edges[0][0]].token < values[edges[1][0]].token;
            std::size_t small = std::fabs(values[l[0]].value) < std::fabs(values[l[1]].value) ? 0 : 1;
            if (pass_first != (small == 0))
                return;
            levels[0].push_back(l[small]);
            levels[1].push_back(l[1 - small]);
            continue;
        }
        // "passing up to 1 kHz with 1 dB ripple and giving 45 dB at 3 kHz": the one clause left names the
        // band the others left.
        if (unnamed.size() != 1 || e.size() > 1 || l.size() > 1)
            return;
        std::vector<std::size_t> fits;
        for (std::size_t r = 0; r < 2; ++r) {
            bool edge_full = edge_held[r] || !edges[r].empty(), level_full = level_held[r] || !levels[r].empty();
            if ((e.empty() || !edge_full) && (l.empty() || !level_full) && (!e.empty() || edge_full) &&
                (!l.empty() || level_full))
                fits.push_back(r);
        }
        if (fits.size() != 1)
            return;
        for (std::size_t v : e)
            edges[fits[0]].push_back(v);
        for (std::size_t v : l)
            levels[fits[0]].push_back(v);
    }
    for (std::size_t r = 0; r < 2; ++r)
        if (edges[r].size() != (edge_held[r] ? 0u : 1u) || levels[r].size() != (level_held[r] ? 0u : 1u))
            return;
    if (edges[0].size() + edges[1].size() + levels[0].size() + levels[1].size() != values.size())
        return;
    // Checked where both are read here; the capability checks what it is given.
    if (!levels[0].empty() && !levels[1].empty() &&
        (values[levels[0][0]].value == 0.0 || std::fabs(values[levels[0][0]].value) >= std::fabs(values[levels[1][0]].value)))
        return;
    if (!edges[0].empty() && !edges[1].empty() && values[edges[0][0]].value == values[edges[1][0]].value)
        return;
    // A kind said in words must be the one the edges give.
    bool low = false, high = false;
    for (std::size_t i = 0; i < tok_.size(); ++i) {
        const std::string &w = tok_[i].lower;
        bool pass_next = i + 1 < tok_.size() && tok_[i + 1].lower == "pass";
        // "low or high pass" names both.
        bool either = i + 1 < tok_.size() && tok_[i + 1].lower == "or";
        low = low || w == "low-pass" || w == "lowpass" || w == "lpf" || (w == "low" && (pass_next || either));
        high = high || w == "high-pass" || w == "highpass" || w == "hpf" || (w == "high" && (pass_next || either));
    }
    if (!edges[0].empty() && !edges[1].empty() && low != high &&
        low != (values[edges[0][0]].value < values[edges[1][0]].value))
        return;
    // A sampling rate beside an analog filter says where the filter is used ("anti-alias for a 10 kHz
    // sampler"), where the question says the filter is analog; else it is left unread.
    bool analog = says_analog_filter();
    if (rate != SIZE_MAX) {
        if (fs && !placed_.contains(fs->symbol) && !analog) {
            placed_.insert_or_assign(fs->symbol, InputValue::from_text(spec_edge_text(tok_[rate].text, *read_unit_after(tok_, rate))));
            spec_rate_said_ = true;
            for (std::size_t u = rate; u <= rate + rate_span; ++u)
                used_[u] = 1;
        } else if (!fs && analog) {
            for (std::size_t u = rate; u <= rate + rate_span; ++u)
                used_[u] = 1;
            out_.qualifiers_read.push_back(rate_word);
        }
    }
    auto place = [&](const InputSpec *in, std::size_t v, bool level) {
        const SpecValue &s = values[v];
        // "0.9 (linear)", "0.9 (voltage)": the word that says the value is a magnitude is read.
        for (std::size_t i = s.token + 1; s.linear && i < tok_.size() && i <= s.token + 3; ++i)
            if (tok_[i].lower == "linear" || tok_[i].lower == "voltage")
                out_.qualifiers_read.push_back(i);
        placed_.insert_or_assign(in->symbol, level ? InputValue::from_float(std::fabs(s.value))
                                                   : InputValue::from_text(s.text));
        std::size_t span = spans[v];
        for (std::size_t u = s.token; u <= s.token + span; ++u)
            used_[u] = 1;
    };
    for (std::size_t r = 0; r < 2; ++r) {
        if (!edges[r].empty())
            place(r == 0 ? fp : fstop, edges[r][0], false);
        if (!levels[r].empty())
            place(r == 0 ? rp : as, levels[r][0], true);
    }
    for (std::size_t z : zeros)
        used_[z] = used_[z + 1] = 1;
}

} // namespace quvo::reader

namespace quvo::reader {

// "low-pass or high-pass?", "low or high pass", "which kind of filter does that describe?", "pass the highs
// or the lows?": a filter's requirement asked for the kind of filter it gives asks for the output that
// tells a low-pass from a high-pass, unless the question asks for the order too.
void Reader::filter_kind_asked() {
    auto kind = std::find_if(proc_.outputs.begin(), proc_.outputs.end(), [](const OutputSpec &o) {
        return o.meaning.find("lowpass") != std::string::npos && o.meaning.find("highpass") != std::string::npos;
    });
    if (kind == proc_.outputs.end())
        return;
    auto side = [&](std::size_t i) {
        const std::string &w = tok_[i].lower;
        if (spec_word_in(w, {"low", "lows", "low-pass", "lowpass", "lpf"}))
            return 1;
        if (spec_word_in(w, {"high", "highs", "high-pass", "highpass", "hpf"}))
            return 2;
        return 0;
    };
    bool asked = false, order = false;
    for (std::size_t i = 0; i < tok_.size(); ++i) {
        const std::string &w = tok_[i].lower;
        order = order || spec_word_in(w, {"order", "orders", "pole", "poles", "ordr"});
        if (int s = side(i); s != 0)
            for (std::size_t j = i + 1; j < tok_.size() && j <= i + 3; ++j) {
                if (tok_[j].lower != "or")
                    continue;
                std::size_t o = j + 1;
                while (o < tok_.size() && spec_word_in(tok_[o].lower, {"a", "an", "the"}))
                    ++o;
                asked = asked || (o < tok_.size() && side(o) == 3 - s);
                break;
            }
        std::string next = i + 1 < tok_.size() ? tok_[i + 1].lower : std::string();
        std::string after = i + 2 < tok_.size() ? tok_[i + 2].lower : std::string();
        if (spec_word_in(w, {"kind", "sort", "type"}) && next == "of" && spec_word_in(after, {"filter", "response"}))
            asked = true;
        if (w == "type" && i > 0 && tok_[i - 1].lower == "filter")
            asked = true;
    }
    // "Is that a high-pass?": a yes/no question about one kind asks which kind it is.
    std::size_t sentence = 0;
    for (std::size_t i = 0; i + 1 < tok_.size(); ++i)
        if (tok_[i].text == "." || tok_[i].text == "?" || tok_[i].text == ":" || tok_[i].text == "!" || tok_[i].text == ";")
            sentence = i + 1;
    if (sentence < tok_.size() && spec_word_in(tok_[sentence].lower, {"is", "does", "would", "will", "should"}))
        for (std::size_t i = sentence; i < tok_.size(); ++i)
            asked = asked || side(i) != 0;
    // "Low-pass Butterworth: passband from 5 kHz ..., stopband below 2 kHz": a kind said that the edges
    // placed contradict.
    auto hertz_of = [&](std::string_view meaning) -> std::optional<double> {
        for (const InputSpec &in : proc_.inputs) {
            if (unicode::lower(in.meaning).find(meaning) == std::string::npos)
                continue;
            for (const auto &[symbol, value] : out_.inputs) {
                Json j = input_to_json(value);
                if (symbol != in.symbol || !j.is_string())
                    continue;
                const std::string &text = j.as_string();
                std::size_t space = text.find(' ');
                auto unit = parse_unit(space == std::string::npos ? std::string_view() : std::string_view(text).substr(space + 1));
                char *end = nullptr;
                double x = std::strtod(text.c_str(), &end);
                if (unit && end != text.c_str())
                    return x * unit->scale;
            }
        }
        return std::nullopt;
    };
    std::optional<double> pass = hertz_of("passband edge"), stop = hertz_of("stopband edge");
    bool low = false, high = false;
    for (std::size_t i = 0; i < tok_.size(); ++i) {
        const std::string &w = tok_[i].lower;
        bool pass_next = i + 1 < tok_.size() && tok_[i + 1].lower == "pass";
        low = low || w == "low-pass" || w == "lowpass" || w == "lpf" || (w == "low" && pass_next);
        high = high || w == "high-pass" || w == "highpass" || w == "hpf" || (w == "high" && pass_next);
    }
    if (pass && stop && !asked && low != high && low != (*pass < *stop))
        doubt(fmt::format("the question says '{}', but the edges given make a {} filter", low ? "low-pass" : "high-pass",
                          low ? "high-pass" : "low-pass"));
    // "For a Butterworth requirement ..., what filter type?": "type" there is no word of a Chebyshev type I. A family
    // said that this capability's name does not hold, where its own is unsaid, names the sibling that has it.
    auto says = [&](std::string_view w) {
        return std::any_of(tok_.begin(), tok_.end(), [&](const QuestionToken &t) { return t.lower == w; });
    };
    for (std::string_view family : {"butterworth", "chebyshev"}) {
        std::string_view own = family == "butterworth" ? "chebyshev" : "butterworth";
        if (!name_words_.contains(std::string(own)) || says(own) || !says(family))
            continue;
        for (const std::string &id : sibling_capability_ids(model_, pack_, proc_)) {
            auto other = std::find_if(pack_.procedures.begin(), pack_.procedures.end(),
                                      [&](const Procedure &p) { return p.key == id; });
            if (other == pack_.procedures.end() || id == proc_.key ||
                unicode::lower(other->name).find(family) == std::string::npos)
                continue;
            doubt(fmt::format("the question does not say '{}', which tells this capability from {}", own, other->name));
            break;
        }
    }
    if (!asked || order)
        return;
    out_.target = kind->symbol;
    target_by_qualifier_ = true;
}

} // namespace quvo::reader
