// Values placed on inputs: explicit assignments ("n = 4"), numeric choices, lists and number runs,
// subscripts and ordinal words, complex values, ranges, wave fractions, scalar values
// matched to inputs by unit and context (jointly when several compete), choice options; then the
// inputs still open become needs.
#include "ask/ask_placing_parts.hpp"

namespace quvo::reader {

// The dimension of a unit values are compared against; callers keep it in a static.
std::optional<Dimension> unit_dimension(std::string_view unit) {
    auto u = parse_unit(unit);
    return u ? std::optional<Dimension>(u->dim) : std::nullopt;
}

namespace placing_parts {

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

// What names one of two lists and not the other.
std::array<WordSet, 2> words_of_one_only(const std::array<WordSet, 2> &label) {
    std::array<WordSet, 2> own;
    for (std::size_t r = 0; r < 2; ++r)
        for (const std::string &w : label[r])
            if (!label[1 - r].contains(w))
                own[r].insert(w);
    return own;
}

} // namespace placing_parts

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
        mark_used(k, end);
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
            bool sampled = input_named("fs");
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
                if (one_of(kFeedback, tok_[j].lower) ||
                    tok_[j].lower.starts_with("convol") || tok_[j].lower == "conv" ||
                    (tok_[j].lower == "a" && j + 1 < n && (tok_[j + 1].text == "=" || tok_[j + 1].text == ":")))
                    return false;
                filter = filter || one_of(kFilter, tok_[j].lower);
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
            bool other_signal = !input_named("x");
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
                mark_used(v + 1, v + hz->count + 1);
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
                    one_of(kEnds, tok_[v + 1].text) || tok_[v + 1].lower == "and";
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
                    mark_used(v + 1, v + 1 + unit->count);
                } else if (ValuePosition p{v, unit, false, {}, tok_[v].value, tok_[v].text}; angular_rate(p, s)) {
                    // "wp = 2000 rad/s": an angular frequency, placed as ω / 2π.
                    value = InputValue::from_text(
                        fmt::format("{:.15g} Hz", tok_[v].value * unit->parsed.scale / (2.0 * std::numbers::pi)));
                    mark_used(v + 1, v + 1 + unit->count);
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
                    mark_used(v, *last + 1);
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
                    mark_used(v + 1, v + 1 + unit->count);
                }
                // "up to n = 4": the last index of samples counted from 0, one fewer than their number.
                static constexpr std::string_view kUpTo[] = {"to", "through", "thru", "until", "till"};
                if (i > 0 && one_of(kUpTo, tok_[i - 1].lower) &&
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
    return one_of(kStart, w);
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
            !one_of(index_ranges_, k) && index_range_end(k))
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
            mark_used(k, *last + 1);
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
            mark_used(k, *last + 1);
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
        mark_used(k, end);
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
        } else if (found.size() > 1) {
            doubt(fmt::format("several values of {} are written", in.symbol));
            for (std::size_t k : found)
                used_[k] = 1;
        }
    }
}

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
        mark_used(k, end);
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
        mark_used(label - 1, k);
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
            if (one_of(table, tok_[i].lower))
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
    while (change < second && !one_of(kNew, tok_[change].lower))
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
        for (std::string_view piece : split_all(tok_[k].lower, '-')) // "power-add"
            if (std::string w(piece); one_of(kAdding, w) || one_of(kAdding, normalize_word(w)))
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
            return one_of(kTogether, t.lower);
        }))
        return false;
    // "the combined noise power" of two noise sources: the noise is what is added.
    bool noise_added = false;
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k)
        noise_added = noise_added || (one_of(kTogether, tok_[k].lower) && tok_[k + 1].lower == "noise");
    // Not beside a signal's level ("signal -70 dBm and noise -95 dBm"), which is no noise.
    noise_added = noise_added && std::none_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
        std::string w = normalize_word(t.lower);
        return w == "signal" || w == "carrier" || w == "tone";
    });
    std::vector<std::size_t> levels, others;
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        if (tok_[k].kind == TokenKind::Word && !(noise_added && tok_[k].lower == "noise") &&
            one_of(kOther, normalize_word(tok_[k].lower)))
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
            if (!is_stop_word(w) && !one_of(kSaying, w))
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
        return one_of(kSend, t.lower) ? 1
               : one_of(kReceive, t.lower) ? 2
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
            send = send || one_of(kSend, t.lower);
            receive = receive || one_of(kReceive, t.lower);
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

} // namespace quvo::reader
