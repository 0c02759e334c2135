// The output asked for: by its symbol, its meaning, the unit it is asked in or "how long"; the primary
// when the capability is named without an output; the level when a bare ratio is asked; and doubts
// when the question asks for a result this capability does not give.
#include "ask/ask_entry.hpp"
#include "ask/ask_english.hpp"
#include "ask/ask_reader.hpp"

#include "ask/ask_units.hpp"
#include "ask/ask_words.hpp"

#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>

#include <algorithm>
#include <limits>
#include <fmt/format.h>
#include <fmt/ranges.h>

namespace quvo::reader {

namespace {

bool offers_answers(const OutputSpec &o) {
    int depth = 0;
    for (std::size_t i = 0; i + 4 <= o.meaning.size(); ++i) {
        depth += o.meaning[i] == '(' ? 1 : o.meaning[i] == ')' ? -1 : 0;
        if (depth == 0 && o.meaning.compare(i, 4, " or ") == 0)
            return true;
    }
    return false;
}

std::vector<std::string_view> split_all_pieces(std::string_view text) {
    std::vector<std::string_view> out;
    while (true) {
        std::size_t at = text.find('_');
        out.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return out;
        text.remove_prefix(at + 1);
    }
}

// Nouns that only name what a question is about: "a low-pass or a high-pass design?".
bool names_the_subject(std::string_view w) {
    return w == "response" || w == "design" || w == "filter" || w == "system" || w == "one" || w == "type";
}

constexpr std::string_view kNoResultNamed = "the question does not name a result this capability gives";

// Scope words as the results' meanings say them: "each sideband" is one, "all lags" every, "total" both.
const std::vector<std::pair<std::string_view, std::string_view>> &scope_words() {
    static const std::vector<std::pair<std::string_view, std::string_view>> kScopes = {
        {"each", "one"},   {"each", "every"},  {"all", "every"},     {"every", "every"}, {"upper", "one"},
        {"lower", "one"},  {"single", "one"},  {"per", "one"},       {"one", "one"},     {"both", "both"},
        {"total", "both"}, {"two", "both"},    {"combined", "both"},
        // "LSB power", "the USB": a lower or upper sideband, written short.
        {"lsb", "one"},    {"usb", "one"},     {"lsb", "sideband"},  {"usb", "sideband"},
    };
    return kScopes;
}

// The one output of `given` whose meaning says the scope a word gives ("upper" sideband: "one sideband").
const OutputSpec *scoped_holder(const std::vector<const OutputSpec *> &given, std::string_view word) {
    const OutputSpec *holder = nullptr;
    for (const auto &[from, to] : scope_words()) {
        if (from != word)
            continue;
        for (const OutputSpec *o : given) {
            std::vector<QuestionToken> m = tokenize_question(o->meaning);
            if (std::none_of(m.begin(), m.end(), [&](const QuestionToken &t) { return t.lower == to; }))
                continue;
            if (holder && holder != o)
                return nullptr;
            holder = o;
        }
    }
    return holder;
}

// Nouns that surely name a quantity of one kind ("what resistance?", "the delay"), with that kind and a
// word of results that are such a quantity told otherwise (the power lost is a loss, a delay a lag).
// Only a plain name of the kind picks the one result of that kind: a distance is no wavelength.
struct KindNoun {
    std::string_view noun, kind, also;
    bool picks;
};
const KindNoun *kind_named_by(std::string_view noun) {
    static constexpr KindNoun kKinds[] = {
        {"impedance", "impedance", "", true},   {"z", "impedance", "", true},         {"resistance", "impedance", "", true},
        {"reactance", "impedance", "", false},  {"frequency", "frequency", "", true}, {"freq", "frequency", "", true},
        {"voltage", "voltage", "", true},       {"current", "current", "", true},     {"power", "power", "loss", true},
        {"time", "time", "lag", true},          {"period", "time", "", false},        {"duration", "time", "", false},
        {"delay", "time", "lag", false},        {"length", "length", "", false},      {"distance", "length", "", false},
        {"wavelength", "length", "", false},    {"speed", "velocity", "", false},     {"velocity", "velocity", "", false},
        {"energy", "energy", "", false},        {"capacitance", "capacitance", "", false},
        {"inductance", "inductance", "", false}, {"charge", "charge", "", false},
        {"angle", "angle", "", false},          {"phase", "angle", "angle", false},  {"temperature", "temperature", "", false}};
    for (const KindNoun &k : kKinds)
        if (k.noun == noun)
            return &k;
    return nullptr;
}

// A word as the qualifier rules read it: hyphens and apostrophes dropped ("low-pass" is "lowpass").
std::string joined_word(std::string_view text) {
    std::string w = unicode::lower(text);
    std::erase(w, '-');
    std::erase(w, '\'');
    std::erase(w, '_');
    return normalize_word(w);
}

// The noun a result's meaning is about: "first pole (...)" is a pole, "largest pole radius |p|" a radius,
// "lag of the largest correlation" a lag.
std::string meaning_head(std::string_view meaning) {
    static constexpr std::string_view kEnds[] = {"of", "in", "for", "as", "at", "from", "relative", "inside",
                                                 "per", "between", "with", "to", "after", "before"};
    std::string head;
    for (const QuestionToken &t : tokenize_question(meaning)) {
        if (t.kind == TokenKind::Symbol && std::string_view("(,:;").find(t.text) != std::string_view::npos)
            break;
        if (t.kind != TokenKind::Word)
            continue;
        if (std::find(std::begin(kEnds), std::end(kEnds), t.lower) != std::end(kEnds))
            break;
        if (t.lower.size() >= 2 && std::all_of(t.lower.begin(), t.lower.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            head = normalize_word(t.lower);
    }
    return head;
}

// An output's words for telling it from its siblings: its word set and its meaning's words joined.
// Words after "relative to" name what the output is measured against, not the output.
WordSet qualifier_set(const OutputSpec &o) {
    WordSet set = meaning_and_symbol_words("", o.symbol);
    set.insert(normalize_word(unicode::lower(o.symbol)));
    set.insert(joined_word(o.symbol));
    for (const QuestionToken &t : tokenize_question(o.meaning.substr(0, o.meaning.find("relative to")))) {
        if (t.kind != TokenKind::Word)
            continue;
        std::string w = without_apostrophes(t.lower);
        if (std::string n = normalize_word(w); !is_stop_word(w) && !is_stop_word(n))
            set.insert(std::move(n));
        if (w.find('-') != std::string::npos)
            for (std::string_view piece : dash_pieces(w))
                if (!piece.empty() && !is_stop_word(piece))
                    set.insert(normalize_word(piece));
        set.insert(joined_word(t.text));
    }
    return set;
}

} // namespace

const OutputSpec *Reader::target_output() const {
    if (!out_.target)
        return nullptr;
    auto it = std::find_if(proc_.outputs.begin(), proc_.outputs.end(),
                           [&](const OutputSpec &o) { return o.symbol == *out_.target; });
    return it == proc_.outputs.end() ? nullptr : &*it;
}

// The asked phrase names the capability itself ("the DC gain of", "a moving average of"): its primary.
std::optional<std::string> Reader::primary_if_named() const {
    std::vector<std::string> head = asked_words(ask_tok_);
    if (head.empty() || proc_.primary.empty())
        return std::nullopt;
    if (said_key(head))
        return proc_.primary;
    WordSet named;
    add_words(named, proc_.name);
    for (const std::string &k : proc_.keywords)
        add_words(named, k);
    for (const OutputSpec &o : proc_.outputs) {
        if (o.symbol == proc_.primary) {
            add_words(named, o.meaning);
            add_split_words(named, unicode::lower(o.symbol), '_');
        }
    }
    // "a forward DFT": the direction a transform goes anyway.
    static constexpr std::string_view kTransforms[] = {"dft", "fft", "transform", "dwt", "fourier"};
    for (std::size_t k = 0; k + 1 < head.size(); ++k)
        if (head[k] == "forward" && std::find(std::begin(kTransforms), std::end(kTransforms), head[k + 1]) != std::end(kTransforms))
            head.erase(head.begin() + static_cast<std::ptrdiff_t>(k--));
    // "the taps of a window": an engineer's word for a word of the name.
    for (std::string &h : head)
        if (std::string n = normalize_word(h); !named.contains(n))
            for (std::string_view s : output_synonyms(n))
                if (named.contains(std::string(s))) {
                    h = s;
                    break;
                }
    return all_named(head, named) ? std::optional(proc_.primary) : std::nullopt;
}

// "the coefficients" of a design whose outputs are each a coefficient, "the poles" of a section with a
// first and a second pole: the asked noun leads the meaning (or is a piece of the symbol) of several
// outputs, none of them asked apart, so the question asks for them all. The indices of those outputs.
std::vector<std::size_t> Reader::asked_together() const {
    std::vector<std::string> head = asked_words(ask_tok_);
    if (head.empty())
        return {};
    // "coefficients please": a word no capability uses says nothing of which.
    if (head.size() > 1 && !model_.word_weights.contains(normalize_word(head.back())))
        head.pop_back();
    std::string written = without_apostrophes(head.back());
    std::string noun = normalize_word(written);
    if (noun == written || unicode::code_point_count(noun) < 3)
        return {}; // only a plural asks for several
    // Words beside the noun other than the capability's own ("filter coefficients") ask for some apart.
    for (std::size_t i = 0; i + 1 < head.size(); ++i)
        if (std::string w = normalize_word(without_apostrophes(head[i]));
            !is_stop_word(w) && !is_generic_word(w) && !name_words_.contains(w)) {
            // "biquad coefficients": an engineer's word for the capability's kind names no result apart.
            if (!is_kind_of(w, name_words_))
                return {};
        }
    // The noun that leads each meaning, past the output's own symbol written after it ("coefficient b0").
    std::vector<std::size_t> named;
    for (std::size_t d = 0; d < proc_.outputs.size(); ++d) {
        std::vector<QuestionToken> meaning = tokenize_question(proc_.outputs[d].meaning);
        std::vector<std::string> lead = noun_phrase(meaning, 0, meaning.size()).head;
        const std::string &symbol = proc_.outputs[d].symbol;
        bool symbol_like = unicode::code_point_count(symbol) <= 2 ||
                           std::any_of(symbol.begin(), symbol.end(), [](char c) { return c >= '0' && c <= '9'; });
        // ...or its first element ("coefficients b0, b1, b2" of the list b).
        std::string sym = unicode::lower(symbol);
        auto own_symbol = [&](const std::string &w) {
            return w == sym || (w.size() > sym.size() && w.starts_with(sym) &&
                                std::all_of(w.begin() + static_cast<std::ptrdiff_t>(sym.size()), w.end(),
                                            [](char c) { return c >= '0' && c <= '9'; }));
        };
        if (lead.size() > 1 && symbol_like && own_symbol(lead.back()))
            lead.pop_back();
        if (!lead.empty() && normalize_word(lead.back()) == noun)
            named.push_back(d);
    }
    return named.size() >= 2 ? named : std::vector<std::size_t>();
}

// The asked head is the capability's key word for word: "haar idwt" is haar_idwt.
bool Reader::said_key(const std::vector<std::string> &head) const {
    WordSet key, said;
    add_split_words(key, proc_.key, '_');
    for (const std::string &h : head)
        said.insert(normalize_word(h));
    return !key.empty() && said == key;
}

// The question names the result by its symbol ("SQNR", "BER", "rms"), or asks for the capability by
// a word of its name and gets its primary result.
bool Reader::result_named(const OutputSpec &o) const {
    WordSet pieces;
    add_split_words(pieces, unicode::lower(o.symbol), '_');
    for (const std::string &piece : pieces) {
        if (piece.size() >= 2 && qw_.contains(piece))
            return true;
    }
    if (o.symbol != proc_.primary)
        return false;
    std::vector<std::string> head = asked_words(ask_tok_);
    if (head.empty())
        return false;
    WordSet name;
    add_words(name, proc_.name);
    return all_named(head, name);
}

// Every content word of the asked head (each piece of a hyphenated one) is in the set.
bool Reader::all_named(const std::vector<std::string> &head, const WordSet &set) {
    bool any = false;
    for (const std::string &h : head) {
        for (std::string_view piece : dash_pieces(h)) {
            std::string p = normalize_word(without_apostrophes(piece));
            if (p.empty() || is_stop_word(p) || is_generic_word(p))
                continue;
            if (!set.contains(p))
                return false;
            any = true;
        }
    }
    return any;
}

// "in Hz", "in percent", "in dB", "as a linear ratio": the unit the answer is asked in picks the output
// given in it, among the outputs of the asked quantity.
std::optional<std::string> Reader::output_in_asked_unit() const {
    static constexpr std::pair<std::string_view, std::string_view> kUnits[] = {
        {"hz", "in hz"},       {"khz", "in hz"},      {"percent", "in percent"}, {"%", "in percent"},
        {"db", "in db"},       {"dbm", "in dbm"},     {"dbw", "in dbw"},         {"dbi", "in dbi"},
        {"second", "in seconds"}, {"seconds", "in seconds"}, {"sample", "in samples"},
        {"samples", "in samples"}, {"radian", "in radians"}, {"radians", "in radians"}, {"rad", "in radians"},
        {"degree", "in degrees"}, {"degrees", "in degrees"}, {"linear", "ratio"},
        {"watt", "in watts"},  {"watts", "in watts"}, {"w", "in watts"},     {"mw", "in watts"},
        {"kw", "in watts"}, {"ratio", "ratio"}, {"number", "ratio"}, {"multiplier", "ratio"},
        {"factor", "ratio"}, {"decibel", "in db"}, {"decibels", "in db"}, {"index", "index"},
        {"bin", "in bins"}, {"bins", "in bins"}};
    auto [start, end] = asked_clause(tok_);
    std::optional<std::string_view> wanted;
    std::size_t unit_at = tok_.size();
    std::optional<Dimension> dimension; // "in milliwatts", "how many seconds": a unit the table does not list
    std::optional<std::string> kind_named;
    for (std::size_t i = 0; i + 1 < tok_.size(); ++i) {
        // "bin 341 is how many Hz?": the amount asked is in the unit after "how many".
        bool how_many = i > 0 && tok_[i - 1].lower == "how" && (tok_[i].lower == "many" || tok_[i].lower == "much");
        // "bin 37 -> Hz?": an arrow converts into the unit after it.
        bool arrow = tok_[i].text == "→" || (tok_[i].text == ">" && i > 0 && tok_[i - 1].text == "-" && !tok_[i].spaced);
        // "convert 0.5 W to dB relative to a watt": a conversion into a level against a named reference.
        bool to_reference = tok_[i].lower == "to" && i + 2 < tok_.size() && tok_[i + 1].lower == "db" &&
                            (tok_[i + 2].lower == "relative" || tok_[i + 2].lower == "referenced");
        // "on a dBW scale": the scale the answer is read on.
        bool on_scale = tok_[i].lower == "on" && i + 3 < tok_.size() &&
                        (tok_[i + 1].lower == "a" || tok_[i + 1].lower == "the") && tok_[i + 3].lower == "scale";
        // "not in dB", "rather than in dB", "instead of in dB": the form the answer is not wanted in.
        bool negated = i > 0 && (tok_[i - 1].lower == "not" || tok_[i - 1].lower == "than" ||
                                 (tok_[i - 1].lower == "of" && i > 1 && tok_[i - 2].lower == "instead"));
        // "THD (dB)?", "G (linear)?": a unit in brackets after the asked name, closing the question.
        bool bracketed = tok_[i].text == "(" && i > 0 && tok_[i - 1].kind != TokenKind::Number && i + 2 < tok_.size() &&
                         tok_[i + 2].text == ")" && (i + 3 == tok_.size() || tok_[i + 3].text == "?");
        // "received echo dBm: Pt 20 kW, ...", "received power W?": a level or power unit set right after the
        // asked noun, closing its clause, is the unit the answer is asked in; after a number it is a value's.
        bool after_noun = i >= start && i + 1 < end && tok_[i].kind == TokenKind::Word && !unit_token_[i] &&
                          !is_stop_word(tok_[i].lower) && !negated && tok_[i].lower != "not" && tok_[i].lower != "rather" &&
                          tok_[i].lower != "in" && tok_[i].lower != "as" && !used_[i + 1] && !unit_token_[i + 1] &&
                          std::string_view(" db dbm dbw w watts ").find(" " + tok_[i + 1].lower + " ") != std::string_view::npos &&
                          (i + 2 == tok_.size() || std::string_view(":,?.").find(tok_[i + 2].text) != std::string_view::npos);
        if (after_noun) {
            for (auto [word, phrase] : kUnits)
                if (tok_[i + 1].lower == word) {
                    wanted = phrase;
                    unit_at = i + 1;
                }
            continue;
        }
        if (!how_many && !arrow && !to_reference && !on_scale && !bracketed &&
            (!(tok_[i].lower == "in" || tok_[i].lower == "as") || negated))
            continue;
        std::size_t j = i + 1;
        while (j < tok_.size() && (tok_[j].lower == "a" || tok_[j].lower == "an" || tok_[j].lower == "plain" ||
                                   (on_scale && tok_[j].lower == "the")))
            ++j;
        // "as a plain power ratio": the ratio, whatever of.
        if (j + 1 < tok_.size() && tok_[j + 1].lower == "ratio" &&
            (tok_[j].lower == "power" || tok_[j].lower == "voltage" || tok_[j].lower == "amplitude"))
            ++j;
        if (j >= tok_.size())
            break;
        // "in dBm, and in dBW?", "in watts? Also in dBW": a second form joined on asks a second result; the
        // first asked leads.
        if (wanted && unit_at < i && std::any_of(tok_.begin() + static_cast<std::ptrdiff_t>(unit_at) + 1,
                                                 tok_.begin() + static_cast<std::ptrdiff_t>(i),
                                                 [](const QuestionToken &t) { return t.lower == "and" || t.lower == "also"; }) &&
            std::all_of(tok_.begin() + static_cast<std::ptrdiff_t>(unit_at) + 1, tok_.begin() + static_cast<std::ptrdiff_t>(i),
                        [](const QuestionToken &t) {
                            return t.kind == TokenKind::Symbol || t.lower == "and" || t.lower == "also" || t.lower == "then";
                        }))
            break;
        // "expressed as a time": a kind named alone, the sentence's last word, asks for the output of that kind.
        if (tok_[i].lower == "as" && tok_[j].kind == TokenKind::Word && tok_[j].lower != "number" &&
            pack_.kinds.contains(tok_[j].lower) && (j + 1 >= tok_.size() || tok_[j + 1].kind != TokenKind::Word))
            kind_named = tok_[j].lower;
        for (auto [word, phrase] : kUnits) {
            if (tok_[j].lower == word) {
                wanted = phrase;
                unit_at = j;
            }
        }
        // "how many cycles per second": hertz spelled out.
        if (normalize_word(tok_[j].lower) == "cycle" && j + 2 < tok_.size() && tok_[j + 1].lower == "per" &&
            normalize_word(tok_[j + 2].lower) == "second") {
            if (auto hz = parse_unit("Hz"))
                dimension = hz->dim;
        }
        // "-> V/V?", "in W/W": a unit over itself is a plain ratio.
        if (unit_over_itself(tok_[j].lower)) {
            wanted = "ratio";
            unit_at = j;
        }
        // "in dB relative to one watt" is in dBW; "referenced to 1 mW", in dBm; "how many dB above a watt", too.
        if (wanted == "in db") {
            std::size_t k = j + 1;
            if (k < tok_.size() && (tok_[k].lower == "relative" || tok_[k].lower == "referenced" || tok_[k].lower == "referred"))
                ++k;
            if (k < tok_.size() && (tok_[k].lower == "to" || tok_[k].lower == "re" || (k == j + 1 && tok_[k].lower == "above")))
                ++k;
            else
                k = tok_.size();
            while (k < tok_.size() && (tok_[k].lower == "one" || tok_[k].lower == "a" || tok_[k].text == "1"))
                ++k;
            if (k < tok_.size() && k > j + 1) {
                std::string reference = normalize_word(tok_[k].lower);
                if (reference == "watt" || tok_[k].text == "W")
                    wanted = "in dbw";
                else if (reference == "milliwatt" || tok_[k].text == "mW")
                    wanted = "in dbm";
            }
        }
        // "referenced to one watt, how many dB is that?": the reference said before the unit.
        if (wanted == "in db" && how_many)
            for (std::size_t r = 0; r + 2 < tok_.size(); ++r) {
                if (tok_[r].lower != "referenced" && tok_[r].lower != "relative" && tok_[r].lower != "referred")
                    continue;
                std::size_t k = r + 1 < tok_.size() && (tok_[r + 1].lower == "to" || tok_[r + 1].lower == "re") ? r + 2 : tok_.size();
                while (k < tok_.size() && (tok_[k].lower == "one" || tok_[k].lower == "a" || tok_[k].text == "1"))
                    ++k;
                if (k >= tok_.size())
                    continue;
                std::string reference = normalize_word(tok_[k].lower);
                if (reference == "watt" || tok_[k].text == "W")
                    wanted = "in dbw";
                else if (reference == "milliwatt" || tok_[k].text == "mW")
                    wanted = "in dbm";
            }
        // "how many rad/s", "in radians per second": an angular frequency.
        bool per_second = (j + 2 < tok_.size() && tok_[j + 1].text == "/" && tok_[j + 2].lower == "s") ||
                          (j + 2 < tok_.size() && tok_[j + 1].lower == "per" && normalize_word(tok_[j + 2].lower) == "second");
        if ((tok_[j].lower == "rad" || normalize_word(tok_[j].lower) == "radian") && per_second)
            wanted = "angular";
        // "-> min fs?": "min" before a name is its minimum, no minutes; "-> fs min?": "fs" that begins an
        // output's symbol ("fs_min") is that name, no femtoseconds.
        bool short_for_extreme = (tok_[j].lower == "min" || tok_[j].lower == "max") && j + 1 < tok_.size() &&
                                 tok_[j + 1].kind == TokenKind::Word;
        bool names_output = std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
            std::string symbol = unicode::lower(o.symbol);
            return symbol == tok_[j].lower || symbol.starts_with(tok_[j].lower + "_");
        });
        if (tok_[j].kind == TokenKind::Word && !used_[j] && !short_for_extreme && !names_output) {
            UnitSpelling spelling = unit_spelling(tok_[j].text);
            auto unit = parse_unit(spelling.unit ? *spelling.unit : tok_[j].text);
            if (unit && !is_dimensionless(unit->dim) && unicode::code_point_count(tok_[j].text) >= 2)
                dimension = unit->dim;
        }
    }
    (void)end;
    // "Express that relative to one watt", "relative to one watt, in dB": a level asked against a reference
    // said apart from the unit; not a value stated so ("30 dB relative to one watt").
    for (std::size_t r = 1; r + 2 < tok_.size() && (!wanted || wanted == "in db"); ++r) {
        if ((tok_[r].lower != "relative" && tok_[r].lower != "referenced" && tok_[r].lower != "referred") ||
            tok_[r - 1].lower.starts_with("db") || tok_[r - 1].kind == TokenKind::Number ||
            (tok_[r + 1].lower != "to" && tok_[r + 1].lower != "re"))
            continue;
        std::size_t k = r + 2;
        while (k < tok_.size() && (tok_[k].lower == "one" || tok_[k].lower == "a" || tok_[k].text == "1"))
            ++k;
        if (k >= tok_.size())
            continue;
        std::string reference = normalize_word(tok_[k].lower);
        if (reference == "watt" || tok_[k].text == "W")
            wanted = "in dbw";
        else if (reference == "milliwatt" || tok_[k].text == "mW")
            wanted = "in dbm";
    }

    // "bits per hertz", "bit/s/Hz", "bits each hertz carries": a quantity per hertz; "..., per hertz of
    // bandwidth?" set off by a comma, too.
    for (std::size_t i = 1; i + 1 < tok_.size() && !wanted; ++i)
        if ((tok_[i].lower == "per" || tok_[i].lower == "each" || tok_[i].text == "/") &&
            (tok_[i + 1].lower == "hz" || tok_[i + 1].lower == "hertz") &&
            ((tok_[i - 1].kind == TokenKind::Word && !unit_token_[i - 1]) || (tok_[i - 1].text == "," && tok_[i].lower == "per")))
            wanted = "per hz";
    // "linear power gain", "(not in dB)": the plain ratio.
    for (std::size_t i = 0; i < tok_.size() && !wanted; ++i) {
        std::size_t j = i + 1 < tok_.size() && (tok_[i + 1].lower == "in" || tok_[i + 1].lower == "as") ? i + 2 : i + 1;
        bool not_db = tok_[i].lower == "not" && j < tok_.size() &&
                      (tok_[j].lower == "db" || tok_[j].lower == "dbi" || tok_[j].lower == "decibels");
        // "how many times", "gain in times": a multiple, the plain ratio.
        bool times = (i + 2 < tok_.size() && tok_[i].lower == "how" && tok_[i + 1].lower == "many" && tok_[i + 2].lower == "times") ||
                     (i + 1 < tok_.size() && tok_[i].lower == "in" && tok_[i + 1].lower == "times" &&
                      (i + 2 == tok_.size() || tok_[i + 2].kind == TokenKind::Symbol));
        if ((not_db || times || tok_[i].lower == "linear") && !qualifies_stated_value(tok_, i))
            wanted = "ratio";
        else if (tok_[i].lower == "percentage")
            wanted = "in percent";
    }
    // "THD %": a percent sign after the asked word; "distortion, %?": a percent sign alone closing the
    // question, set off by a comma or colon, is the unit asked, not a stated value's.
    for (std::size_t i = 1; i < tok_.size() && !wanted; ++i) {
        bool set_off = (tok_[i - 1].text == "," || tok_[i - 1].text == ":") && (i + 1 == tok_.size() || tok_[i + 1].text == "?");
        if ((tok_[i].text == "%" && ((tok_[i - 1].kind == TokenKind::Word && !unit_token_[i - 1]) || set_off)) ||
            (tok_[i].lower == "percent" && set_off))
            wanted = "in percent";
    }
    // A unit of one output's kind alone: "in milliwatts" asks for the power, "how many Hz" the frequency.
    auto of_kind = [&]() -> std::optional<std::string> {
        if (!dimension)
            return std::nullopt;
        std::optional<std::string> found;
        for (const OutputSpec &o : proc_.outputs) {
            auto kind = pack_.kinds.find(o.kind);
            if (kind == pack_.kinds.end() || !same_dimension(kind->second.dim, *dimension))
                continue;
            if (found)
                return std::nullopt;
            found = o.symbol;
        }
        return found;
    };
    if (!wanted && kind_named) {
        std::optional<std::string> found;
        for (const OutputSpec &o : proc_.outputs)
            if (o.kind == *kind_named) {
                if (found)
                    return std::nullopt;
                found = o.symbol;
            }
        if (found)
            return found;
    }
    if (!wanted)
        return of_kind();
    std::string suffix = *wanted == "in hz"    ? "_hz"
                         : *wanted == "in db"  ? "_db"
                         : *wanted == "in dbm" ? "_dbm"
                         : *wanted == "in bins" ? "_bins"
                                               : "";
    std::vector<const OutputSpec *> given;
    for (const OutputSpec &o : proc_.outputs) {
        std::string meaning = unicode::lower(o.meaning);
        std::string symbol = unicode::lower(o.symbol);
        // A power in watts is the output counted as a power, not its level in dBm.
        bool in_unit = *wanted == "in watts" ? o.kind == "power"
                       : *wanted == "angular"  ? o.kind == "angular_frequency"
                       // A ratio in dB ("signal-to-noise ratio in dB") is a level, not the plain ratio.
                       : *wanted == "ratio"  ? (meaning.find("ratio") != std::string::npos ||
                                                   meaning.find("linear") != std::string::npos) &&
                                                  meaning.find("in db") == std::string::npos && !symbol.ends_with("_db")
                                            : meaning.find(*wanted) != std::string::npos || (*wanted == "in db" && symbol == "db") ||
                                                (!suffix.empty() && symbol.ends_with(suffix)) ||
                                                (*wanted == "in percent" && symbol == "percent");
        if (in_unit)
            given.push_back(&o);
    }
    // "as a plain ratio" of "SNR in dB" beside "SNR (linear)": a level in decibels is no plain ratio.
    if (*wanted == "ratio" && given.size() > 1) {
        std::vector<const OutputSpec *> plain;
        for (const OutputSpec *o : given) {
            std::string meaning = unicode::lower(o->meaning), symbol = unicode::lower(o->symbol);
            if (meaning.find("in db") == std::string::npos && !symbol.ends_with("_db") && symbol != "db")
                plain.push_back(o);
        }
        if (plain.size() == 1)
            given = std::move(plain);
    }
    // "what frequency in rad?": a frequency asked in radians, of a capability with no angle among its
    // results, is its angular frequency.
    if (*wanted == "in radians" && given.empty()) {
        std::vector<std::string> head = asked_words(ask_tok_);
        bool frequency = std::any_of(head.begin(), head.end(), [](const std::string &h) { return normalize_word(h) == "frequency"; });
        const OutputSpec *angular = nullptr;
        for (const OutputSpec &o : proc_.outputs) {
            if (o.kind == "angle")
                return std::nullopt;
            if (o.kind == "angular_frequency")
                angular = angular ? nullptr : &o;
        }
        if (frequency && angular)
            return angular->symbol;
    }
    if (given.size() == 1)
        return given.front()->symbol;
    // "how many watts does it deliver in total?": a word said after the unit, in the same sentence, that
    // one of the outputs given in it holds and the others lack picks that one.
    const OutputSpec *picked = nullptr;
    for (std::size_t k = unit_at + 1; given.size() > 1 && k < tok_.size(); ++k) {
        if (tok_[k].kind == TokenKind::Symbol && std::string_view(".?!;").find(tok_[k].text) != std::string_view::npos)
            break;
        std::string w = normalize_word(without_apostrophes(tok_[k].lower));
        if (tok_[k].kind != TokenKind::Word || is_stop_word(w) || unicode::code_point_count(w) < 3)
            continue;
        const OutputSpec *holder = nullptr;
        std::size_t holders = 0;
        for (const OutputSpec *o : given)
            if (output_word_set(*o).contains(w)) {
                holder = o;
                ++holders;
            }
        // "how many watts in the upper sideband": a scope word no meaning spells, read as the meanings say it.
        if (holders == 0 && (holder = scoped_holder(given, tok_[k].lower)))
            holders = 1;
        if (holders != 1)
            continue;
        if (picked && picked != holder)
            return std::nullopt;
        picked = holder;
    }
    // "the first zero of the main lobe, in bins?": else, where the unit closes the question, a word of its
    // sentence before the unit, not one of the capability's name (what every result is of), that one of
    // them holds and the others lack.
    const OutputSpec *before_unit = nullptr;
    bool closes = unit_at < tok_.size() && std::all_of(tok_.begin() + static_cast<std::ptrdiff_t>(unit_at) + 1, tok_.end(), [](const QuestionToken &t) {
        return t.text == "?" || t.text == ".";
    });
    std::size_t from = closes ? start : unit_at;
    for (std::size_t k = from; k < unit_at && k < tok_.size(); ++k)
        if (tok_[k].kind == TokenKind::Symbol && std::string_view(".?!;:").find(tok_[k].text) != std::string_view::npos)
            from = k + 1;
    for (std::size_t k = from; !picked && given.size() > 1 && k < unit_at && k < tok_.size(); ++k) {
        std::string w = normalize_word(without_apostrophes(tok_[k].lower));
        // "min SNR in dB": the short form is the word the meanings write ("minimum"), not a piece of a symbol.
        if (w == "min" || w == "max")
            w = w == "min" ? "minimum" : "maximum";
        if (tok_[k].kind != TokenKind::Word || is_stop_word(w) || unicode::code_point_count(w) < 3 || name_words_.contains(w))
            continue;
        std::vector<std::string> forms = read_as_output_words(proc_, {w});
        const OutputSpec *holder = nullptr;
        std::size_t holders = 0;
        for (const OutputSpec *o : given)
            if (output_word_set(*o).contains(w) || (!forms.empty() && output_word_set(*o).contains(forms.front()))) {
                holder = o;
                ++holders;
            }
        if (holders != 1)
            continue;
        if (before_unit && before_unit != holder)
            return std::nullopt;
        before_unit = holder;
    }
    if (!picked)
        picked = before_unit;
    if (picked)
        return picked->symbol;
    return given.empty() ? of_kind() : std::nullopt;
}

// "Zin reactance", "gamma angle": the symbol of what the capability is about, then a noun that heads one
// result's meaning ("input reactance", "angle of Gamma"), asks for that result: the reactance of Zin.
std::optional<std::string> Reader::output_by_noun_after_symbol() const {
    std::vector<std::string> head = asked_words(ask_tok_);
    // "Zin reactance: load 30+j40 ohm, ...": two words that open the question and a colon after them.
    if (ask_tok_.size() > 3 && ask_tok_[0].kind == TokenKind::Word && ask_tok_[1].kind == TokenKind::Word &&
        ask_tok_[2].text == ":")
        head = {ask_tok_[0].lower, ask_tok_[1].lower};
    if (head.size() != 2)
        return std::nullopt;
    std::string subject = unicode::lower(head[0]), noun = normalize_word(unicode::lower(head[1]));
    // A symbol as the meanings write it, with a capital ("|Zin|", "Gamma"); "dynamic range" is two words.
    auto said_by = [&](const OutputSpec &o) {
        for (const QuestionToken &t : tokenize_question(o.meaning))
            if (t.kind == TokenKind::Word && t.lower == subject && t.text != t.lower)
                return true;
        return false;
    };
    // A word of the capability's name ("DC gain", "Hilbert envelope") is no symbol: the pair is the name's.
    if (subject.size() < 2 || name_words_.contains(subject) || name_words_.contains(normalize_word(subject)) ||
        std::none_of(proc_.outputs.begin(), proc_.outputs.end(), said_by))
        return std::nullopt;
    const OutputSpec *one = nullptr;
    for (const OutputSpec &o : proc_.outputs)
        if (meaning_head(o.meaning) == noun) {
            if (one)
                return std::nullopt;
            one = &o;
        }
    if (!one || unicode::lower(one->symbol) == subject)
        return std::nullopt;
    if (std::optional<std::string> in_unit = output_in_asked_unit(); in_unit && *in_unit != one->symbol)
        return std::nullopt;
    return one->symbol;
}

// How a result is written picks it: "value of X(f)" is the output whose symbol X is (the signed value), or
// whose meaning opens with it written so; "Im(Zin)", "Re{Γ}" the imaginary or real part, which of an
// impedance is its reactance or resistance; "arg(Γ)" the angle; "absolute value" the one result that is a
// size between bars. A form that fits no single output picks none.
std::optional<std::string> Reader::output_by_written_form() const {
    auto one = [&](auto &&fits) -> const OutputSpec * {
        const OutputSpec *found = nullptr;
        for (const OutputSpec &o : proc_.outputs)
            if (fits(o)) {
                if (found != nullptr)
                    return nullptr;
                found = &o;
            }
        return found;
    };
    const std::vector<QuestionToken> &t = ask_tok_;
    const OutputSpec *picked = nullptr;
    auto pick = [&](const OutputSpec *o) {
        if (o == nullptr)
            return true;
        if (picked != nullptr && picked != o)
            return false;
        picked = o;
        return true;
    };
    static constexpr std::string_view kLargest[] = {"peak", "largest", "max", "maximum", "biggest", "highest", "greatest",
                                                    "mean", "average", "rms", "total"};
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (t[k].kind != TokenKind::Word)
            continue;
        // "absolute value of X(f)": not "the peak absolute value", which is a largest one.
        if (t[k].lower == "absolute" && k + 1 < t.size() && normalize_word(t[k + 1].lower) == "value" &&
            (k == 0 || std::find(std::begin(kLargest), std::end(kLargest), t[k - 1].lower) == std::end(kLargest))) {
            if (!pick(one([](const OutputSpec &o) { return o.meaning.starts_with("|"); })))
                return std::nullopt;
            continue;
        }
        // A word and its argument written against it: "X(f)", "Im{Zin}"; "H(z) = ..." defines, it asks nothing.
        if (k + 2 >= t.size() || (t[k + 1].text != "(" && t[k + 1].text != "{") || t[k + 1].spaced)
            continue;
        std::size_t close = k + 2;
        while (close < t.size() && close < k + 8 && t[close].text != ")" && t[close].text != "}")
            ++close;
        if (close >= t.size() || (t[close].text != ")" && t[close].text != "}") ||
            (close + 1 < t.size() && (t[close + 1].text == "=" || t[close + 1].text == ":")))
            continue;
        if (t[k].lower == "im" || t[k].lower == "imag" || t[k].lower == "re" || t[k].lower == "real") {
            const bool imaginary = t[k].lower.starts_with("im");
            if (!pick(one([&](const OutputSpec &o) {
                    std::string m = unicode::lower(o.meaning);
                    return imaginary ? m.find("imaginary part") != std::string::npos || m.find("reactance") != std::string::npos
                                     : m.find("real part") != std::string::npos || m.find("resistance") != std::string::npos;
                })))
                return std::nullopt;
            continue;
        }
        // "arg(Γ)", "angle(H)": the angle or phase; "abs(X)", "mag(H)": the size.
        if (t[k].lower == "arg" || t[k].lower == "angle" || t[k].lower == "abs" || t[k].lower == "mag") {
            const bool angle = t[k].lower == "arg" || t[k].lower == "angle";
            if (!pick(one([&](const OutputSpec &o) {
                    std::string m = unicode::lower(o.meaning);
                    return angle ? m.starts_with("angle") || m.starts_with("phase") : m.starts_with("|") || m.starts_with("magnitude");
                })))
                return std::nullopt;
            continue;
        }
        // Said of another result ("phase of X(f)", "magnitude X(f)", as bars read), the symbol is what that
        // result is of; "value of X(f)" is it.
        if (k >= 2 && t[k - 1].lower == "of" && (normalize_word(t[k - 2].lower) != "value" || (k >= 3 && t[k - 3].lower == "absolute")))
            continue;
        if (k >= 1 && t[k - 1].kind == TokenKind::Word && std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
                return output_word_set(o).contains(normalize_word(t[k - 1].lower));
            }))
            continue;
        const std::string written = t[k].text + t[k + 1].text;
        if (!pick(one([&](const OutputSpec &o) { return o.symbol == t[k].text || o.meaning.starts_with(written); })))
            return std::nullopt;
    }
    return picked != nullptr ? std::optional(picked->symbol) : std::nullopt;
}

// The asked head is an output's own symbol: "What's a1?".
std::optional<std::string> Reader::output_by_symbol() const {
    std::vector<std::string> head = asked_words(ask_tok_);
    // "peak |X[k]|": with other words beside it, the symbol is one word of a longer name.
    std::size_t content = static_cast<std::size_t>(std::count_if(head.begin(), head.end(), [](const std::string &h) {
        std::string n = normalize_word(h);
        return unicode::code_point_count(n) >= 2 && !is_stop_word(n) && !is_generic_word(n);
    }));
    if (content > 1)
        return std::nullopt;
    for (std::size_t i = 0; i < head.size(); ++i) {
        // "Design a 50 Hz notch": an article left at the end of the phrase by a value is no symbol.
        if (i > 0 && i + 1 == head.size() && is_stop_word(head[i]))
            continue;
        // "Δf?": the difference sign is how "d" of a spacing or deviation is written.
        static const std::string kDelta = "\u03b4";
        std::string word = head[i].starts_with(kDelta) && head[i].size() > kDelta.size() ? "d" + head[i].substr(kDelta.size())
                                                                                          : head[i];
        // Symbols engineers write for a result the model spells otherwise: "Aeff" of Ae.
        static constexpr std::pair<std::string_view, std::string_view> kWritten[] = {{"aeff", "ae"}};
        for (auto [written, symbol] : kWritten)
            if (word == written)
                word = symbol;
        for (const OutputSpec &o : proc_.outputs) {
            if (unicode::lower(o.symbol) == word)
                return o.symbol;
        }
    }
    return std::nullopt;
}

// "what multiplies the previous input sample x[n-1]?", "what does the current input get multiplied by?":
// the weight of a delayed input is the numerator coefficient b_k. A delayed output's weight is -a_k, which
// no output gives as such: no pick.
std::optional<std::string> Reader::output_by_sample_weight() const {
    bool weight = std::any_of(qw_.begin(), qw_.end(), [](const std::string &w) {
        return w.starts_with("multipl") || w == "weight";
    });
    if (!weight)
        return std::nullopt;
    std::optional<std::string> symbol;
    auto set = [&](std::string s) {
        if (symbol && *symbol != s)
            return false;
        symbol = std::move(s);
        return true;
    };
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        const std::string &t = tok_[k].lower;
        // "x[n-1]", "y[n-2]", "x[n]" written whole.
        if ((t == "x" || t == "y") && k + 1 < tok_.size() && tok_[k + 1].text.starts_with("[n") && !tok_[k + 1].spaced) {
            std::string index = tok_[k + 1].text;
            std::erase(index, ' ');
            std::string delay = index == "[n]" ? "0" : index.size() == 5 && index[2] == '-' ? std::string(1, index[3]) : "";
            if (delay.empty() || t == "y" || !set("b" + delay))
                return std::nullopt;
        }
        // "the current input", "the previous output".
        if (k + 1 < tok_.size() && (tok_[k + 1].lower == "input" || tok_[k + 1].lower == "output")) {
            bool named = t == "current" || t == "present" || t == "previous" || t == "last";
            if (named && tok_[k + 1].lower == "output")
                return std::nullopt;
            if ((t == "current" || t == "present") && !set("b0"))
                return std::nullopt;
            if ((t == "previous" || t == "last") && !set("b1"))
                return std::nullopt;
        }
    }
    if (!symbol)
        return std::nullopt;
    for (const OutputSpec &o : proc_.outputs)
        if (o.symbol == *symbol)
            return symbol;
    return std::nullopt;
}

// "3-point moving average of [3, 6, 9]", "group delay of b = [1, 2] at 50 Hz": no asking words, but
// the question names the capability by two of its rarer words, or by all of them.
bool Reader::names_capability() const {
    std::vector<ContentWord> words = content_words(proc_.name);
    std::size_t said = 0, rare = 0;
    for (const ContentWord &c : words) {
        if (!qw_.contains(c.word))
            continue;
        ++said;
        rare += reaches_threshold(c.word);
    }
    return !words.empty() && (rare >= 2 || said == words.size());
}

// "how long is the section", "how long is the record": a length or a duration.
bool Reader::asks_how_long(std::size_t k) const {
    return k > 0 && tok_[k].lower == "long" && tok_[k - 1].lower == "how";
}

std::optional<std::string> Reader::output_for_how_long() const {
    bool asked = false;
    for (std::size_t k = 1; k < tok_.size(); ++k)
        asked = asked || asks_how_long(k);
    if (!asked)
        return std::nullopt;
    std::optional<std::string> found;
    for (const OutputSpec &o : proc_.outputs) {
        std::string m = unicode::lower(o.meaning);
        // A period or a delay in seconds is a duration too.
        if (m.find("length") == std::string::npos && m.find("duration") == std::string::npos && o.kind != "time")
            continue;
        if (found)
            return std::nullopt;
        found = o.symbol;
    }
    return found;
}

// "Where does it show up in the spectrum?", "where will it land": a place in a spectrum is a frequency.
// "how often is a symbol wrong", "what fraction of the bits come out wrong": the error rate of the things
// said to be wrong, when one output gives it.
std::optional<std::string> Reader::output_for_errors() const {
    static constexpr std::string_view kHowOften[] = {"often", "fraction", "proportion", "share", "percentage",
                                                     "chance", "probability", "odds", "likely", "frequently"};
    static constexpr std::string_view kWrong[] = {"wrong", "error", "erroneous", "incorrect", "flipped", "corrupted"};
    std::vector<std::string> head = asked_words(ask_tok_);
    bool asking = false;
    for (const std::string &h : head) {
        std::string n = normalize_word(h);
        if (is_stop_word(n) || is_generic_word(n))
            continue;
        if (std::find(std::begin(kHowOften), std::end(kHowOften), n) == std::end(kHowOften))
            return std::nullopt;
        asking = true;
    }
    if (!asking)
        return std::nullopt;
    auto [start, end] = asked_clause(ask_tok_);
    bool wrong = false, bit = false, symbol = false;
    for (std::size_t i = start; i < end; ++i) {
        std::string w = normalize_word(ask_tok_[i].lower);
        wrong = wrong || std::find(std::begin(kWrong), std::end(kWrong), w) != std::end(kWrong);
        bit = bit || w == "bit";
        symbol = symbol || w == "symbol";
    }
    if (!wrong || bit == symbol)
        return std::nullopt;
    std::string rate = bit ? "bit error rate" : "symbol error rate";
    std::optional<std::string> found;
    for (const OutputSpec &o : proc_.outputs) {
        if (unicode::lower(o.meaning).find(rate) == std::string::npos)
            continue;
        if (found)
            return std::nullopt;
        found = o.symbol;
    }
    return found;
}

// "how many dB lie between full scale and one LSB", "how many dB separate ...", "how many dB from full scale
// down to one LSB": the span between two levels, when one output in dB is a range.
std::optional<std::string> Reader::output_for_span() const {
    auto [start, end] = asked_clause(ask_tok_);
    bool db = false, span = false, from = false;
    for (std::size_t i = start; i < end; ++i) {
        const std::string &w = ask_tok_[i].lower;
        db = db || ((w == "db" || w == "decibels") && i >= start + 2 && ask_tok_[i - 2].lower == "how" &&
                    ask_tok_[i - 1].lower == "many");
        span = span || w == "between" || w == "separate" || w == "separates" || (from && w == "to");
        from = from || w == "from";
    }
    if (!db || !span)
        return std::nullopt;
    std::optional<std::string> found;
    for (const OutputSpec &o : proc_.outputs) {
        std::string meaning = unicode::lower(o.meaning);
        if (meaning.find("range") == std::string::npos || meaning.find("in db") == std::string::npos)
            continue;
        if (found)
            return std::nullopt;
        found = o.symbol;
    }
    return found;
}

// "how high does the correlation get", "how large does it get at best": the largest value of the thing
// said, when one output is that largest value.
std::optional<std::string> Reader::output_for_largest(bool *of_another_noun) const {
    auto [start, end] = asked_clause(ask_tok_);
    static constexpr std::string_view kSize[] = {"large", "big", "high", "strong"};
    static constexpr std::string_view kAux[] = {"does", "do", "will", "would", "can", "could"};
    static constexpr std::string_view kGet[] = {"get", "reach", "become", "grow", "peak"};
    // The one output whose meaning leads with its largest value of a word said, and, with a head, says a
    // word of the head too (else it is the largest of another noun).
    auto largest_of = [&](const WordSet &subject, const WordSet *head) -> std::optional<std::string> {
        std::optional<std::string> found;
        for (const OutputSpec &o : proc_.outputs) {
            std::vector<std::string> words = word_set(o.meaning);
            std::string lead = unicode::lower(o.meaning.substr(0, o.meaning.find(' ')));
            bool largest = lead == "largest" || lead == "maximum" || lead == "peak" || lead == "highest";
            if (!largest || std::none_of(words.begin(), words.end(), [&](const std::string &w) { return subject.contains(w); }))
                continue;
            if (head && std::none_of(words.begin(), words.end(), [&](const std::string &w) { return head->contains(w); })) {
                if (of_another_noun)
                    *of_another_noun = true;
                continue;
            }
            if (found)
                return std::nullopt;
            found = o.symbol;
        }
        return found;
    };
    // "how large is the correlation peak": the size of a peak is the largest value, not where it lies.
    if (start + 3 < end && ask_tok_[start].lower == "how" &&
        std::find(std::begin(kSize), std::end(kSize), ask_tok_[start + 1].lower) != std::end(kSize) &&
        (ask_tok_[start + 2].lower == "is" || ask_tok_[start + 2].lower == "was")) {
        static constexpr std::string_view kPeak[] = {"peak", "maximum", "max"};
        std::vector<std::string> head = asked_words(ask_tok_);
        if (head.size() < 2 || std::find(std::begin(kPeak), std::end(kPeak), normalize_word(head.back())) == std::end(kPeak))
            return std::nullopt;
        WordSet subject;
        for (std::size_t i = 0; i + 1 < head.size(); ++i)
            for (std::string_view piece : dash_pieces(head[i]))
                if (std::string p = normalize_word(piece); !is_stop_word(p) && !is_generic_word(p))
                    subject.insert(p);
        return largest_of(subject, nullptr);
    }
    if (start + 4 >= end || ask_tok_[start].lower != "how" ||
        std::find(std::begin(kSize), std::end(kSize), ask_tok_[start + 1].lower) == std::end(kSize) ||
        std::find(std::begin(kAux), std::end(kAux), ask_tok_[start + 2].lower) == std::end(kAux))
        return std::nullopt;
    std::size_t verb = start + 3;
    while (verb < end && std::find(std::begin(kGet), std::end(kGet), ask_tok_[verb].lower) == std::end(kGet))
        ++verb;
    if (verb >= end || ask_tok_[verb].kind != TokenKind::Word || verb == start + 3)
        return std::nullopt;
    // "how high does the lag of the correlation get": the noun before "of" is the thing that grows.
    WordSet subject, head;
    bool past_of = false;
    for (std::size_t i = start + 3; i < verb; ++i) {
        past_of = past_of || ask_tok_[i].lower == "of";
        for (std::string_view piece : dash_pieces(ask_tok_[i].lower))
            if (std::string p = normalize_word(piece); !is_stop_word(p) && !is_generic_word(p)) {
                subject.insert(p);
                if (!past_of)
                    head.insert(p);
            }
    }
    return largest_of(subject, &head);
}

// "the peak of the cross-correlation", "the maximum of ...": the largest value of the thing said after
// "of", when one output leads its meaning with "largest" and names that thing; an output that only
// refers to the peak ("lag of the largest correlation") answers another question.
std::optional<std::string> Reader::output_for_peak_of() const {
    static constexpr std::string_view kLargest[] = {"peak", "maximum", "max", "largest", "highest", "biggest"};
    NounPhrase phrase = asked_phrase(ask_tok_);
    std::vector<std::string> head;
    for (const std::string &h : phrase.head)
        if (std::string n = normalize_word(h); !is_stop_word(n))
            head.push_back(n);
    if (head.empty() || std::find(std::begin(kLargest), std::end(kLargest), head.front()) == std::end(kLargest))
        return std::nullopt;
    auto leads_with_largest = [&](const OutputSpec &o) {
        std::string lead = unicode::lower(o.meaning.substr(0, o.meaning.find(' ')));
        return std::find(std::begin(kLargest), std::end(kLargest), lead) != std::end(kLargest);
    };
    // "the largest magnitude among the FFT bins": the largest of the noun said, not the output that only
    // refers to it ("bin of the largest magnitude"), whatever it is taken over.
    if (head.size() > 1) {
        std::optional<std::string> found;
        for (const OutputSpec &o : proc_.outputs) {
            if (!leads_with_largest(o) || !output_word_set(o).contains(head.back()))
                continue;
            if (found)
                return std::nullopt;
            found = o.symbol;
        }
        return found;
    }
    std::size_t of = phrase.head_end;
    while (of < ask_tok_.size() && ask_tok_[of].kind == TokenKind::Word && is_stop_word(ask_tok_[of].lower) &&
           ask_tok_[of].lower != "of")
        ++of;
    if (of >= ask_tok_.size() || ask_tok_[of].lower != "of")
        return std::nullopt;
    WordSet subject;
    for (std::size_t i = of + 1; i < ask_tok_.size() && ask_tok_[i].kind == TokenKind::Word; ++i) {
        if (ask_tok_[i].lower == "of" || ask_tok_[i].lower == "and" || ask_tok_[i].lower == "for")
            break;
        for (std::string_view piece : dash_pieces(ask_tok_[i].lower))
            if (std::string p = normalize_word(piece); !is_stop_word(p) && !is_generic_word(p))
                subject.insert(p);
        // "the largest value of r_xy": a result's symbol, subscripted or not, says that result's words.
        for (const OutputSpec &o : proc_.outputs)
            if (std::string sym = unicode::lower(o.symbol);
                ask_tok_[i].lower == sym || (ask_tok_[i].lower.starts_with(sym + "_") && sym.find('_') == std::string::npos))
                for (std::string &w : word_set(o.meaning))
                    subject.insert(std::move(w));
    }
    std::optional<std::string> found;
    for (const OutputSpec &o : proc_.outputs) {
        std::vector<std::string> words = word_set(o.meaning);
        std::string lead = unicode::lower(o.meaning.substr(0, o.meaning.find(' ')));
        bool largest = std::find(std::begin(kLargest), std::end(kLargest), lead) != std::end(kLargest);
        if (!largest || std::none_of(words.begin(), words.end(), [&](const std::string &w) { return subject.contains(w); }))
            continue;
        if (found)
            return std::nullopt;
        found = o.symbol;
    }
    return found;
}

// "how much time delay": a kind said beside other words of outputs picks the one output of that kind
// they name ("group delay in seconds", not "in samples").
std::optional<std::string> Reader::output_of_kind_named() const {
    std::vector<std::string> content;
    for (const std::string &h : asked_words(ask_tok_))
        if (std::string n = normalize_word(without_apostrophes(h)); !is_stop_word(n) && !is_generic_word(n))
            content.push_back(std::move(n));
    // The kind modifies the noun ("time delay"); a unit asked ("echo power in dBm") is the unit rules'.
    if (output_in_asked_unit())
        return std::nullopt;
    for (std::size_t k = 0; content.size() >= 2 && k + 1 < content.size(); ++k) {
        if (!pack_.kinds.contains(content[k]))
            continue;
        std::vector<const OutputSpec *> of_kind;
        for (const OutputSpec &o : proc_.outputs) {
            WordSet words = output_word_set(o);
            bool named = true;
            for (std::size_t j = 0; j < content.size() && named; ++j)
                named = j == k || words.contains(content[j]);
            if (o.kind == content[k] && named)
                of_kind.push_back(&o);
        }
        if (of_kind.size() == 1)
            return of_kind.front()->symbol;
    }
    return std::nullopt;
}

std::optional<std::string> Reader::output_for_where() const {
    static constexpr std::string_view kPlacing[] = {"show", "shows", "appear", "appears", "land", "lands", "end", "ends", "fall", "falls"};
    // "where does a 7 kHz tone alias": the verb may come after a value and its noun.
    static constexpr std::string_view kAliasing[] = {"alias", "aliases"};
    bool asked = false;
    for (std::size_t k = 0; k + 1 < tok_.size() && !asked; ++k) {
        if (tok_[k].lower != "where")
            continue;
        for (std::size_t j = k + 1; j < std::min(tok_.size(), k + 5) && !asked; ++j)
            asked = std::find(std::begin(kPlacing), std::end(kPlacing), tok_[j].lower) != std::end(kPlacing);
        for (std::size_t j = k + 1; j < std::min(tok_.size(), k + 8) && !asked && tok_[j].text != "." && tok_[j].text != "?"; ++j)
            asked = std::find(std::begin(kAliasing), std::end(kAliasing), tok_[j].lower) != std::end(kAliasing);
    }
    if (!asked)
        return std::nullopt;
    std::optional<std::string> found;
    for (const OutputSpec &o : proc_.outputs) {
        if (o.kind != "frequency")
            continue;
        if (found)
            return std::nullopt;
        found = o.symbol;
    }
    return found;
}

// "how much ends up in the sidebands", "how much is in the sidebands": an amount asked with no noun of its own,
// of the place it is in, is the one result that is a quantity in that place ("power in both sidebands"),
// the plural as written ("one sideband" is not "the sidebands"). A fraction of it is asked by "what share".
std::optional<std::string> Reader::output_for_amount_in_place() const {
    static constexpr std::string_view kBeing[] = {"is", "are", "was", "be", "goes", "go", "went", "gets", "lands", "sits",
                                                  "lies", "falls", "remains", "stays", "left", "put", "sent"};
    static constexpr std::string_view kIn[] = {"in", "into", "inside", "within"};
    auto [start, end] = asked_clause(ask_tok_);
    end = std::min(end, ask_tok_.size());
    std::size_t in = end;
    for (std::size_t k = start; k + 2 < end && in == end; ++k) {
        if (ask_tok_[k].lower != "how" || ask_tok_[k + 1].lower != "much" ||
            std::find(std::begin(kBeing), std::end(kBeing), ask_tok_[k + 2].lower) == std::end(kBeing))
            continue;
        for (std::size_t j = k + 3; j < end && j <= k + 5 && in == end; ++j)
            if (std::find(std::begin(kIn), std::end(kIn), ask_tok_[j].lower) != std::end(kIn))
                in = j;
            else if (ask_tok_[j].kind != TokenKind::Word || (ask_tok_[j].lower != "up" && ask_tok_[j].lower != "there"))
                break;
    }
    if (in == end)
        return output_for_thing_in_place();
    std::vector<std::string> place;
    for (std::size_t j = in + 1; j < end && ask_tok_[j].kind == TokenKind::Word; ++j)
        if (!is_stop_word(ask_tok_[j].lower) && !is_generic_word(ask_tok_[j].lower) && model_.word_weights.contains(normalize_word(ask_tok_[j].lower)))
            place.push_back(ask_tok_[j].lower);
    if (place.empty())
        return std::nullopt;
    const OutputSpec *found = nullptr;
    for (const OutputSpec &o : proc_.outputs) {
        if (o.kind == "number")
            continue;
        std::vector<QuestionToken> meaning = tokenize_question(o.meaning);
        auto at = std::find_if(meaning.begin(), meaning.end(), [](const QuestionToken &t) {
            return std::find(std::begin(kIn), std::end(kIn), t.lower) != std::end(kIn);
        });
        if (at == meaning.end() || at == meaning.begin())
            continue;
        bool all = std::all_of(place.begin(), place.end(), [&](const std::string &w) {
            return std::any_of(at + 1, meaning.end(), [&](const QuestionToken &t) { return t.lower == w; });
        });
        if (!all)
            continue;
        if (found != nullptr)
            return std::nullopt;
        found = &o;
    }
    return found ? std::optional(found->symbol) : std::nullopt;
}

// "What does the Haar transform leave in the high-pass band?", "what is in the quadrature part of x[n]": what
// is in a place the question names by a result's own words, or an engineer's word for them, is that result.
// Words every result says, or none, tell none apart; the place must leave one.
std::optional<std::string> Reader::output_for_thing_in_place() const {
    static constexpr std::string_view kBeing[] = {"is", "are", "was", "be", "goes", "go", "gets", "lands", "sits", "lies",
                                                  "falls", "remains", "stays", "left", "leave", "leaves", "behind", "up"};
    static constexpr std::string_view kIn[] = {"in", "into", "inside", "within"};
    auto [start, end] = asked_clause(ask_tok_);
    end = std::min(end, ask_tok_.size());
    std::size_t in = end;
    // "what is in", "what does the transform leave in": not "what fraction falls inside", which names its own noun.
    static constexpr std::string_view kAux[] = {"does", "do", "did", "will", "would", "is", "are", "was", "goes", "gets", "remains", "stays", "sits", "lies", "lands", "falls"};
    for (std::size_t k = start; k + 1 < end && in == end; ++k) {
        if (ask_tok_[k].lower != "what" || std::find(std::begin(kAux), std::end(kAux), ask_tok_[k + 1].lower) == std::end(kAux))
            continue;
        for (std::size_t j = k + 2; j < end && j <= k + 8 && in == end; ++j) {
            if (ask_tok_[j].kind != TokenKind::Word)
                break;
            if (std::find(std::begin(kIn), std::end(kIn), ask_tok_[j].lower) != std::end(kIn)) {
                if (std::find(std::begin(kBeing), std::end(kBeing), ask_tok_[j - 1].lower) == std::end(kBeing))
                    break;
                in = j;
            }
        }
    }
    if (in == end)
        return std::nullopt;
    std::vector<const OutputSpec *> left;
    for (const OutputSpec &o : proc_.outputs)
        left.push_back(&o);
    bool told = false;
    for (std::size_t j = in + 1; j < end && ask_tok_[j].kind == TokenKind::Word && ask_tok_[j].lower != "of" &&
                                 ask_tok_[j].lower != "for" && ask_tok_[j].lower != "after" && ask_tok_[j].lower != "with";
         ++j) {
        std::string w = normalize_word(ask_tok_[j].lower);
        if (is_stop_word(w) || is_generic_word(w))
            continue;
        std::vector<std::string_view> also = output_synonyms(w);
        std::vector<const OutputSpec *> saying;
        for (const OutputSpec &o : proc_.outputs) {
            WordSet set = output_word_set(o);
            if (set.contains(w) || std::any_of(also.begin(), also.end(), [&](std::string_view a) { return set.contains(normalize_word(a)); }))
                saying.push_back(&o);
        }
        if (saying.empty() || saying.size() == proc_.outputs.size())
            continue;
        told = true;
        std::erase_if(left, [&](const OutputSpec *o) { return std::find(saying.begin(), saying.end(), o) == saying.end(); });
    }
    return told && left.size() == 1 ? std::optional(left.front()->symbol) : std::nullopt;
}

// "the magnitude of the analytic signal": the size of what the capability is named for, where no result
// is a magnitude by name, is the one result written between bars ("envelope |x_a[n]|"). Not the size of
// what a result leads with ("the magnitude of the Hilbert transform").
std::optional<std::string> Reader::output_for_size_of_named() const {
    static constexpr std::string_view kSize[] = {"magnitude", "modulus", "absolute"};
    static constexpr std::string_view kStops[] = {"for", "at", "of", "with", "from", "in"};
    auto [start, end] = asked_clause(ask_tok_);
    end = std::min(end, ask_tok_.size());
    std::size_t of = end;
    for (std::size_t k = start; k + 1 < end && of == end; ++k) {
        if (std::find(std::begin(kSize), std::end(kSize), ask_tok_[k].lower) == std::end(kSize))
            continue;
        std::size_t j = k + 1;
        if (ask_tok_[k].lower == "absolute" && ask_tok_[j].lower == "value")
            ++j;
        if (j < end && ask_tok_[j].lower == "of")
            of = j;
    }
    if (of == end)
        return std::nullopt;
    WordSet leads;
    const OutputSpec *barred = nullptr;
    std::size_t bars = 0;
    for (const OutputSpec &o : proc_.outputs) {
        if (output_word_set(o).contains("magnitude"))
            return std::nullopt;
        for (const QuestionToken &t : tokenize_question(o.meaning)) {
            if (t.kind == TokenKind::Symbol && std::string_view("(,:;|").find(t.text) != std::string_view::npos)
                break;
            if (t.kind == TokenKind::Word && std::find(std::begin(kStops), std::end(kStops), t.lower) != std::end(kStops))
                break;
            if (t.kind == TokenKind::Word)
                leads.insert(normalize_word(t.lower));
        }
        if (o.meaning.find('|') != std::string::npos && ++bars == 1)
            barred = &o;
    }
    if (bars != 1)
        return std::nullopt;
    std::size_t named = 0;
    for (std::size_t j = of + 1; j < end && ask_tok_[j].kind == TokenKind::Word &&
                                 std::find(std::begin(kStops), std::end(kStops), ask_tok_[j].lower) == std::end(kStops);
         ++j) {
        std::string w = normalize_word(ask_tok_[j].lower);
        if (is_stop_word(w) || is_generic_word(w))
            continue;
        if (!name_words_.contains(w) || leads.contains(w))
            return std::nullopt;
        ++named;
    }
    return named > 0 ? std::optional(barred->symbol) : std::nullopt;
}

// "where is the pole in the upper half of the z-plane?", "the root above the real axis": the place in the
// complex plane names the one result its meaning puts there ("..., or positive imaginary part"). The lower
// half names none of them.
std::optional<std::string> Reader::output_by_half_plane() const {
    auto [start, end] = asked_clause(ask_tok_);
    end = std::min(end, ask_tok_.size());
    auto said_within = [&](std::size_t k, std::size_t n, std::initializer_list<std::string_view> words) {
        for (std::size_t j = k + 1; j < end && j <= k + n; ++j)
            for (std::string_view w : words)
                if (ask_tok_[j].lower == w || ask_tok_[j].lower.starts_with(std::string(w) + "-"))
                    return true;
        return false;
    };
    bool upper = false;
    for (std::size_t k = start; k < end && !upper; ++k) {
        const std::string &w = ask_tok_[k].lower;
        upper = ((w == "upper" || w == "top") && said_within(k, 2, {"half", "halfplane", "plane"})) ||
                w == "upper-half" || (w == "above" && said_within(k, 3, {"axis", "real"})) ||
                (w == "positive" && said_within(k, 1, {"imaginary"}));
    }
    if (!upper)
        return std::nullopt;
    const OutputSpec *found = nullptr;
    for (const OutputSpec &o : proc_.outputs) {
        if (unicode::lower(o.meaning).find("positive imaginary") == std::string::npos)
            continue;
        if (found != nullptr)
            return std::nullopt;
        found = &o;
    }
    // The poles of 1 + a1 z^-1 + a2 z^-2 leave the real axis only when a1^2 < 4 a2: real poles have no upper
    // half to be named by, and the first of them would answer another question.
    auto value = [&](std::string_view symbol) -> std::optional<double> {
        for (const auto &[name, v] : out_.inputs)
            if (name == symbol)
                return v.is_float() ? std::optional(v.float_value()) : v.is_int() ? std::optional(static_cast<double>(v.int_value())) : std::nullopt;
        return std::nullopt;
    };
    if (found != nullptr && std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) { return in.symbol == "a2"; })) {
        std::optional<double> a1 = value("a1"), a2 = value("a2");
        if (!a1 || !a2 || *a1 * *a1 >= 4.0 * *a2)
            return std::nullopt;
    }
    return found ? std::optional(found->symbol) : std::nullopt;
}

namespace {

bool ends_sentence(const QuestionToken &t) {
    return t.kind != TokenKind::Word && t.kind != TokenKind::Number && t.kind != TokenKind::List &&
           (t.text == "." || t.text == "?" || t.text == "!" || t.text == ";");
}

// The single outputs (no list of several) whose meaning leads with `word`.
std::vector<const OutputSpec *> outputs_led_by(const std::vector<OutputSpec> &outputs, std::string_view word) {
    std::vector<const OutputSpec *> found;
    for (const OutputSpec &o : outputs) {
        std::string sym = unicode::lower(o.symbol);
        std::string lead = unicode::lower(o.meaning.substr(0, o.meaning.find(' ')));
        if (normalize_word(sym) == sym && lead == word)
            found.push_back(&o);
    }
    return found;
}

} // namespace

// The one output whose meaning leads with `lead`, when a word of `words` stands in the asked clause.
template <std::size_t N>
std::optional<std::string> Reader::output_led_when_asked(const std::string_view (&words)[N], std::string_view lead) const {
    auto [start, end] = asked_clause(tok_);
    bool asked = false;
    for (std::size_t i = start; i < end && i < tok_.size(); ++i)
        asked = asked || (tok_[i].kind == TokenKind::Word &&
                          std::find(std::begin(words), std::end(words), tok_[i].lower) != std::end(words));
    if (!asked)
        return std::nullopt;
    std::vector<const OutputSpec *> led = outputs_led_by(proc_.outputs, lead);
    return led.size() == 1 ? std::optional(led.front()->symbol) : std::nullopt;
}

// "How many samples late is it?", "by how many samples is the recording delayed": how late one sequence
// comes is the lag, when one output (not the list of lags) is a lag.
std::optional<std::string> Reader::output_for_lateness() const {
    static constexpr std::string_view kLate[] = {"late", "later", "delayed", "behind", "lagging"};
    if (std::optional<std::string> late = output_led_when_asked(kLate, "lag"))
        return late;
    // "By how many samples does the test mic lag the reference?": how much one thing lags or leads another,
    // "lag" a verb after "does", asks the lag as well.
    auto [start, end] = asked_clause(tok_);
    bool how = false, aux = false;
    for (std::size_t i = start; i < end && i < tok_.size(); ++i) {
        const std::string &w = tok_[i].lower;
        how = how || (w == "how" && i + 1 < tok_.size() && (tok_[i + 1].lower == "many" || tok_[i + 1].lower == "much"));
        aux = aux || (how && (w == "does" || w == "do" || w == "did"));
        if (aux && tok_[i].kind == TokenKind::Word && (w == "lag" || w == "lead" || w == "trail")) {
            std::vector<const OutputSpec *> led = outputs_led_by(proc_.outputs, "lag");
            return led.size() == 1 ? std::optional(led.front()->symbol) : std::nullopt;
        }
    }
    return std::nullopt;
}

// "Will it blow up or settle?", "does it die away after an impulse": whether a response grows without
// bound is the one output that says stable or not.
std::optional<std::string> Reader::output_for_settling() const {
    static constexpr std::string_view kVerbs[] = {"blow", "blows", "explode", "explodes", "diverge", "diverges",
                                                  "settle", "settles", "decay", "decays", "die", "dies"};
    return output_led_when_asked(kVerbs, "stable");
}

// "Convolve them.", "Reconstruct the samples.", "... and wrap-around convolve them", "Homework: convolve
// ...": an imperative whose verb is the verb of a word of the capability's name or results, said of
// nothing but the sequences given, asks for what the capability gives: the result whose meaning has the
// verb's own word ("reconstructed samples"), else the primary. What it asks is read from that sentence
// alone.
std::optional<std::string> Reader::output_for_imperative() {
    static constexpr std::string_view kObjects[] = {"them", "it", "these", "those", "the", "two", "both", "with",
                                                    "and", "together", "please", "sequences", "signals", "lists",
                                                    "arrays", "vectors", "samples", "values", "data", "inputs", "signal", "sequence"};
    static constexpr std::string_view kBefore[] = {"and", "then", "now", "please", "just", ",", ":"};
    WordSet words = name_words_;
    for (const std::string &k : proc_.keywords)
        add_words(words, k);
    for (const OutputSpec &o : proc_.outputs)
        add_words(words, o.meaning);
    // The stem a verb shares with a word: "convolve" and "convolution", "reconstruct" and "reconstructed".
    auto shares_stem = [](const std::string &verb, const std::string &word) {
        std::size_t p = 0;
        while (p < verb.size() && p < word.size() && verb[p] == word[p])
            ++p;
        return p >= 5 && p + 2 >= verb.size();
    };
    // "Apply a 4-point moving average to x = [...]", "Perform a 2-level Haar transform on ...": an order to
    // apply what the capability is, in a question that asks nothing else, asks for what it gives first.
    const bool asks_else = std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
        return t.text == "?" || is_question_verb(t.lower) || t.lower == "list" || t.lower == "record" || t.lower == "write";
    });
    for (std::size_t v = 0; v + 1 < tok_.size() && !asks_else; ++v) {
        if ((tok_[v].lower != "apply" && tok_[v].lower != "perform") || (v > 0 && !ends_sentence(tok_[v - 1])))
            continue;
        // "Apply the Hilbert transform": what is applied may name a result other than the first.
        bool named = false, other = false;
        for (std::size_t k = v + 1; k < tok_.size() && !ends_sentence(tok_[k]) && tok_[k].lower != "to" && tok_[k].lower != "on"; ++k)
            for (std::string_view piece : dash_pieces(tok_[k].lower)) {
                std::string w = normalize_word(piece);
                if (tok_[k].kind != TokenKind::Word || is_stop_word(w) || is_generic_word(w))
                    continue;
                named = named || name_words_.contains(w);
                other = other || std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
                            return o.symbol != proc_.primary && output_word_set(o).contains(w);
                        });
            }
        if (!named || other)
            continue;
        imperative_verb_ = tok_[v].lower;
        out_.asked_by_verb = true;
        return proc_.primary;
    }
    for (std::size_t v = 0; v < tok_.size(); ++v) {
        const std::string &verb = tok_[v].lower;
        if (tok_[v].kind != TokenKind::Word || verb.size() < 5 || verb.find('-') != std::string::npos ||
            is_question_verb(verb) || is_stop_word(verb) || is_generic_word(verb))
            continue;
        // The verb opens its sentence or clause, or follows one modifier ("wrap-around convolve").
        std::size_t b = v;
        if (b > 0 && tok_[b - 1].kind == TokenKind::Word &&
            (tok_[b - 1].lower.find('-') != std::string::npos || tok_[b - 1].lower.ends_with("ly")))
            --b;
        bool opens = b == 0 || ends_sentence(tok_[b - 1]) ||
                     std::find(std::begin(kBefore), std::end(kBefore), tok_[b - 1].lower) != std::end(kBefore);
        // "an antenna used for transmit and receive.": "and" between two words, with nothing after the second,
        // joins them; no order follows. "Flip h and convolve them" still orders.
        const bool bare = v + 1 >= tok_.size() || ends_sentence(tok_[v + 1]) || tok_[v + 1].lower == ",";
        if (b > 1 && tok_[b - 1].lower == "and" && tok_[b - 2].kind == TokenKind::Word && bare)
            opens = false;
        if (!opens)
            continue;
        std::size_t e = v + 1, said = 0, lists = 0;
        bool plain = true;
        while (e < tok_.size() && !ends_sentence(tok_[e]) && plain) {
            // "Convolve [1, -1] and [1, 2, 3] (linear, not circular)": an aside after the lists says which
            // kind; the evidence reads it.
            if (tok_[e].text == "(" && lists > 0)
                break;
            // "Convolve the pulse [1, 1, 1] with the kernel [1, -1]": the lists given, and a word that names
            // the list right after it, are what the order is said of.
            const bool given = tok_[e].kind == TokenKind::List || tok_[e].kind == TokenKind::Number || tok_[e].text == "," ||
                               tok_[e].text == "=";
            const bool naming = tok_[e].kind == TokenKind::Word && e + 1 < tok_.size() &&
                                (tok_[e + 1].kind == TokenKind::List || tok_[e + 1].text == "=");
            plain = given || naming ||
                    (tok_[e].kind == TokenKind::Word &&
                     (std::find(std::begin(kObjects), std::end(kObjects), tok_[e].lower) != std::end(kObjects) ||
                      is_input_symbol(tok_[e].text)));
            said += tok_[e].kind == TokenKind::Word;
            lists += tok_[e].kind == TokenKind::List;
            ++e;
        }
        // A question ("..., stable?") or a word of the capability as it is ("Butterworth.") orders nothing.
        if (!plain || said > (lists > 0 ? 6 : 4) || (e < tok_.size() && tok_[e].text == "?") || words.contains(normalize_word(verb)) ||
            !std::any_of(words.begin(), words.end(), [&](const std::string &w) { return shares_stem(verb, w); }))
            continue;
        // "Convolve x = [...] with h = [...]. How long is the result?": a question after the order asks
        // what it names itself.
        if (e < tok_.size() && std::any_of(tok_.begin() + static_cast<std::ptrdiff_t>(e) + 1, tok_.end(), [](const QuestionToken &t) {
                return t.lower == "how" || t.lower == "which";
            }) && tok_.back().text == "?")
            return std::nullopt;
        std::vector<const OutputSpec *> own;
        for (const OutputSpec &o : proc_.outputs) {
            std::vector<QuestionToken> m = tokenize_question(o.meaning);
            if (std::any_of(m.begin(), m.end(), [&](const QuestionToken &w) {
                    return w.kind == TokenKind::Word && w.lower.size() > verb.size() && shares_stem(verb, w.lower);
                }))
                own.push_back(&o);
        }
        imperative_verb_ = normalize_word(verb);
        out_.asked_by_verb = true;
        for (std::size_t k = 0; k < b && k < ask_tok_.size(); ++k)
            ask_tok_[k] = {",", ",", std::numeric_limits<double>::quiet_NaN(), true, TokenKind::Symbol};
        return own.size() == 1 ? own.front()->symbol : proc_.primary;
    }
    return std::nullopt;
}

// "Bilinear equivalent?", "the digital version?": a word for the thing a transform or a design makes, beside
// words of the capability alone, asks for what it makes: its primary. Any other word ("equivalent cutoff")
// still asks something else.
bool Reader::asks_counterpart() const {
    static constexpr std::string_view kCounterparts[] = {"equivalent", "version", "counterpart"};
    if (proc_.primary.empty() || (!name_words_.contains("transform") && !name_words_.contains("design")))
        return false;
    std::vector<std::string> head = asked_words(ask_tok_);
    if (head.empty() || std::find(std::begin(kCounterparts), std::end(kCounterparts), normalize_word(head.back())) == std::end(kCounterparts))
        return false;
    WordSet own = name_words_;
    add_words(own, proc_.topic);
    for (const std::string &k : proc_.keywords)
        add_words(own, k);
    for (std::size_t k = 0; k + 1 < head.size(); ++k)
        for (std::string_view piece : dash_pieces(head[k])) {
            std::string w = normalize_word(piece);
            if (!is_stop_word(w) && !is_generic_word(w) && !own.contains(w) && !own.contains(std::string(piece)))
                return false;
        }
    return true;
}

// "Need a 2nd-order Butterworth high-pass ...", "I want a notch at 50 Hz ...", "Design a 21-tap Hamming
// low-pass.": a request for the thing a design capability makes, named by a rare word of its name, in a
// question that asks nothing else, asks for the design: its primary.
std::optional<std::string> Reader::output_for_request() {
    if (proc_.primary.empty() || !name_words_.contains("design"))
        return std::nullopt;
    // "... Give the denominator coefficients.", "list the taps": another clause asks.
    static constexpr std::string_view kAsking[] = {"list", "show", "tell", "print", "output", "return", "report"};
    for (const QuestionToken &t : tok_)
        if (t.text == "?" || is_question_verb(t.lower) ||
            std::find(std::begin(kAsking), std::end(kAsking), t.lower) != std::end(kAsking))
            return std::nullopt;
    // "Anti-alias FIR before decimating: 21 taps, ...": a label naming the design by a word of its name, then
    // only its values (all of them), asks for the design as an order would.
    std::size_t colon = 0, label_named = 0;
    while (colon < tok_.size() && tok_[colon].text != ":" && !ends_sentence(tok_[colon]))
        ++colon;
    if (colon < tok_.size() && tok_[colon].text == ":" && out_.needs.empty())
        for (std::size_t k = 0; k < colon; ++k)
            for (std::string_view piece : dash_pieces(tok_[k].lower))
                if (std::string w = normalize_word(piece); w != "design" && name_words_.contains(w) &&
                                                            !is_stop_word(w) && !is_generic_word(w))
                    ++label_named;
    for (std::size_t v = 0; v + 1 < tok_.size(); ++v) {
        const std::string &verb = tok_[v].lower;
        std::string before = v > 0 ? tok_[v - 1].lower : std::string();
        bool opens = v == 0 || ends_sentence(tok_[v - 1]) || before == "," || before == ";" || before == ":";
        bool request = ((verb == "need" || verb == "want") && (opens || before == "i" || before == "we")) ||
                       (verb == "design" && (opens || before == "please" || before == "to"));
        // "...: remove 60 Hz mains with Q = 35 at 360 samples/s.": an order to take a tone out, opening its
        // clause, is what the design is for, once every input is stated.
        static constexpr std::string_view kRemove[] = {"remove", "reject", "suppress", "eliminate", "kill", "notch"};
        const bool removal = opens && out_.needs.empty() &&
                             std::find(std::begin(kRemove), std::end(kRemove), verb) != std::end(kRemove);
        const bool label = v == colon && label_named > 0;
        if (!removal && !label && (!request || (tok_[v + 1].lower != "a" && tok_[v + 1].lower != "an")))
            continue;
        std::size_t named = removal || label ? 1 : 0;
        for (std::size_t k = v + 2; k < tok_.size() && !ends_sentence(tok_[k]); ++k)
            for (std::string_view piece : dash_pieces(tok_[k].lower))
                if (std::string w = normalize_word(piece); w != "design" && name_words_.contains(w) && reaches_threshold(w))
                    ++named;
        if (named == 0)
            continue;
        // "... feedback coefficients please": a word of one result (or an engineer's word for it) asks for it;
        // "21 taps" counts an input and asks nothing.
        for (std::size_t k = 0; k < tok_.size(); ++k) {
            const QuestionToken &t = tok_[k];
            std::string w = normalize_word(without_apostrophes(t.lower));
            if (t.kind != TokenKind::Word || unicode::code_point_count(w) < 3 || is_stop_word(w) ||
                (k > 0 && tok_[k - 1].kind == TokenKind::Number))
                continue;
            std::vector<std::string_view> also = output_synonyms(w);
            for (const OutputSpec &o : proc_.outputs) {
                WordSet words = output_word_set(o);
                if (words.contains(w) || std::any_of(also.begin(), also.end(), [&](std::string_view a) { return words.contains(std::string(a)); }))
                    return std::nullopt;
            }
        }
        imperative_verb_ = verb;
        return proc_.primary;
    }
    return std::nullopt;
}

// "V/V", "W/W": `word` is a unit written over itself, a plain ratio.
bool Reader::unit_over_itself(const std::string &word) const {
    for (std::size_t j = 0; j + 2 < tok_.size(); ++j)
        if (tok_[j].lower == word && tok_[j + 1].text == "/" && tok_[j].kind == TokenKind::Word &&
            tok_[j].text == tok_[j + 2].text && parse_unit(tok_[j].text).has_value())
            return true;
    return false;
}

// "how many radians per second", "in rad/s": a rate of turning, the angular frequency, not an angle.
bool Reader::asks_radians_per_second() const {
    for (std::size_t i = 0; i + 2 < tok_.size(); ++i) {
        std::string w = normalize_word(tok_[i].lower);
        // Asked ("how many radians per second", "in rad/s"), not a value's unit ("1000 rad/s").
        std::string before = i > 0 ? tok_[i - 1].lower : std::string();
        if ((w != "radian" && w != "rad") || !(before == "many" || before == "in" || before == "into" || before == "to"))
            continue;
        const std::string &per = tok_[i + 1].lower, &unit = tok_[i + 2].lower;
        if ((per == "per" || per == "/") && (unit == "second" || unit == "sec" || unit == "s"))
            return true;
    }
    return false;
}

// ...which a capability with no angular frequency among its results does not give ("its phase in rad/s").
void Reader::angular_rate_not_given() {
    if (!asks_radians_per_second() ||
        std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [](const OutputSpec &o) { return o.kind == "angular_frequency"; }))
        return;
    doubt("the question asks for a rate in radians per second, which no result of this capability is");
}

// "What signal do they come from?", "which samples did it come from": the question asks where the values
// given come from.
bool Reader::asks_the_source() const {
    auto [start, end] = asked_clause(tok_);
    for (std::size_t i = start; i + 1 < end && i + 1 < tok_.size(); ++i)
        if ((tok_[i].lower == "come" || tok_[i].lower == "comes" || tok_[i].lower == "came") && tok_[i + 1].lower == "from")
            return true;
    return false;
}

// ...which, of an inverse transform, is what it gives: its primary. What the source is called ("signal",
// "time samples") asks nothing more.
std::optional<std::string> Reader::output_for_source() {
    if (!name_words_.contains("inverse") || proc_.primary.empty() || !asks_the_source())
        return std::nullopt;
    imperative_verb_ = "come";
    return proc_.primary;
}

// "how big is its spectrum regardless of sign", "the response without its sign": the one result that is the
// size of a value (its meaning written between bars, "|X(f)|").
std::optional<std::string> Reader::output_for_unsigned() const {
    bool unsigned_asked = false;
    for (std::size_t i = 0; i + 1 < tok_.size() && !unsigned_asked; ++i) {
        std::size_t j = i + 1;
        if (tok_[j].lower == "the" || tok_[j].lower == "its")
            ++j;
        bool of_sign = j < tok_.size() && normalize_word(tok_[j].lower) == "sign";
        // "ignoring sign", "disregarding the sign", "sign aside": the sign set aside leaves the size.
        bool set_aside = tok_[i].lower == "ignoring" || tok_[i].lower == "disregarding" || tok_[i].lower == "neglecting";
        unsigned_asked = of_sign && ((tok_[i].lower == "of" && i > 0 &&
                                      (tok_[i - 1].lower == "regardless" || tok_[i - 1].lower == "irrespective")) ||
                                     tok_[i].lower == "without" || set_aside);
        unsigned_asked = unsigned_asked || (normalize_word(tok_[i].lower) == "sign" &&
                                            (tok_[i + 1].lower == "aside" || tok_[i + 1].lower == "ignored"));
    }
    if (!unsigned_asked)
        return std::nullopt;
    const OutputSpec *found = nullptr;
    for (const OutputSpec &o : proc_.outputs) {
        if (!o.meaning.starts_with("|"))
            continue;
        if (found)
            return std::nullopt;
        found = &o;
    }
    return found ? std::optional(found->symbol) : std::nullopt;
}

// "the in-phase (real) component": a word in brackets in the asked clause glosses what is asked; the one
// result whose meaning leads with it is the one asked.
std::optional<std::string> Reader::output_by_gloss() {
    auto [start, end] = asked_clause(tok_);
    // "how much does it pass a 50 Hz tone (linear gain)?": words in brackets that name a result say it;
    // the words around them ask nothing more.
    // A gloss follows the word it glosses; after a value ("2, 2, 2 (all real)") it says what the value is.
    auto after_word = [&](std::size_t i) {
        return i > 0 && tok_[i - 1].kind == TokenKind::Word && !unit_token_[i - 1];
    };
    for (std::size_t i = start; i + 3 < tok_.size() && i < end; ++i) {
        if (tok_[i].text != "(" || !after_word(i))
            continue;
        std::size_t close = i + 1;
        // Words of three letters or more, none a negation: "(not dB)", "(mol s)" gloss no result.
        while (close < tok_.size() && close < i + 5 && tok_[close].kind == TokenKind::Word &&
               unicode::code_point_count(tok_[close].lower) >= 3 && tok_[close].lower != "not" &&
               std::find(NEGATION_WORDS.begin(), NEGATION_WORDS.end(), tok_[close].lower) == NEGATION_WORDS.end())
            ++close;
        if (close >= tok_.size() || tok_[close].text != ")" || close - i < 3)
            continue;
        std::vector<QuestionToken> gloss(tok_.begin() + static_cast<std::ptrdiff_t>(i + 1), tok_.begin() + static_cast<std::ptrdiff_t>(close));
        if (std::optional<std::string> named = asked_output(proc_, gloss)) {
            imperative_verb_ = "(";
            // "how much delay, in seconds, ... (group delay)?": the gloss fits the delay in samples and in
            // seconds alike; the unit said for the result picks the one given in it.
            std::optional<std::string> in_unit = output_in_asked_unit();
            auto unit_output = std::find_if(proc_.outputs.begin(), proc_.outputs.end(),
                                            [&](const OutputSpec &o) { return in_unit && o.symbol == *in_unit; });
            if (unit_output != proc_.outputs.end() && *in_unit != *named) {
                WordSet words = output_word_set(*unit_output);
                bool fits = std::all_of(gloss.begin(), gloss.end(), [&](const QuestionToken &t) {
                    std::string w = normalize_word(t.lower);
                    return is_stop_word(w) || words.contains(w);
                });
                if (fits)
                    return in_unit;
            }
            return named;
        }
    }
    for (std::size_t i = start; i + 2 < end && i + 2 < tok_.size(); ++i) {
        if (tok_[i].text != "(" || !after_word(i) || tok_[i + 1].kind != TokenKind::Word || tok_[i + 2].text != ")")
            continue;
        // ("wrap-around (circular) convolution" glosses the capability, whose primary the other rules find.)
        std::vector<const OutputSpec *> led = outputs_led_by(proc_.outputs, tok_[i + 1].lower);
        // "the difference (high-pass) outputs": an engineer's word for the result's leading word glosses it too.
        for (std::string_view s : output_synonyms(normalize_word(tok_[i + 1].lower)))
            if (led.empty())
                led = outputs_led_by(proc_.outputs, s);
        if (led.size() == 1 && led.front()->symbol != proc_.primary)
            return led.front()->symbol;
    }
    return std::nullopt;
}

namespace {

// An output's words with each piece of its symbol ("peak" of "peak_frequency").
WordSet reference_set(const OutputSpec &o) {
    WordSet set = qualifier_set(o);
    for (std::string_view rest = o.symbol; !rest.empty();) {
        std::size_t cut = rest.find('_');
        set.insert(normalize_word(unicode::lower(std::string(rest.substr(0, cut)))));
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }
    return set;
}

// An output has the reference word `ref` in its meaning or symbol; "average" is also a mean, and any
// amplitude is a peak value.
bool has_reference(const OutputSpec &o, const std::string &ref) {
    WordSet set = reference_set(o);
    if (set.contains(ref))
        return true;
    if (ref == "average")
        return set.contains("mean") && !set.contains("root-mean-square") && !set.contains("rms");
    if (ref == "peak")
        return set.contains("amplitude");
    return false;
}

} // namespace

void Reader::asked_target() {
    asked_target_chosen();
    if (std::optional<std::string> w = out_.target ? std::nullopt : terse_unknown_symbol())
        doubt(fmt::format("the asked symbol '{}' names no result of this capability", *w));
    // "fc = 1 kHz, fs = 8 kHz -> b?": the symbol of a list the capability gives as its numbered elements (b0, b1)
    // is none of them alone; the primary shown would answer another question.
    if (auto [start, to] = terse_last_part(); !out_.target && to == start + 1 && ask_tok_[start].kind == TokenKind::Word) {
        const std::string &w = ask_tok_[start].lower;
        std::size_t elements = static_cast<std::size_t>(std::count_if(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
            std::string sym = unicode::lower(o.symbol);
            return sym.size() > w.size() && sym.starts_with(w) &&
                   std::all_of(sym.begin() + static_cast<std::ptrdiff_t>(w.size()), sym.end(), [](char c) { return c >= '0' && c <= '9'; });
        }));
        if (elements >= 2)
            doubt(fmt::format("the asked '{}' is a list given as its elements, not one result", w));
    }
    output_headed_by_asked_noun();
    filter_kind_asked();
    subject_after_how_many();
    yes_no_word_last();
    where_the_largest_lies();
    symbol_beside_name_words();
    singular_of_plural_symbol();
    output_by_qualifier();
    level_when_scale_unsaid();
    output_said_beside_primary();
    output_named_after_as();
    count_of_noun_asked();
    plural_of_another_output();
    indexed_symbol_asked();
    prefixed_word_asked();
    thing_described_asked();
    transform_unsaid();
    labelled_lists_reordered();
    first_of_two_asked();
    span_between_asked();
    total_or_scheme_asked();
    method_named_after_via();
    output_meaning_written();
    // "free space path loss wavelength": the asked head ends in the output's own symbol.
    std::vector<std::string> head = asked_words(ask_tok_);
    // "3rd harmonic amplitude in V rms": a reference written after the unit the answer is asked in is the
    // head's own, as "rms amplitude" is.
    std::vector<std::string> referenced = head;
    for (std::size_t k = 2; k < ask_tok_.size() && !head.empty(); ++k) {
        static constexpr std::string_view kVolts[] = {"v", "volt", "volts", "mv", "millivolts", "uv"};
        if (ask_tok_[k].lower == "rms" && ask_tok_[k - 2].lower == "in" &&
            std::find(std::begin(kVolts), std::end(kVolts), ask_tok_[k - 1].lower) != std::end(kVolts) &&
            std::find(head.begin(), head.end(), ask_tok_[k].lower) == head.end()) {
            referenced.insert(referenced.begin(), ask_tok_[k].lower);
            break;
        }
    }
    // "the rms amplitude of the 3rd harmonic": a reference (rms, peak, peak-to-peak, average) the asked head
    // says is the result's own; the one result that has it leads, and a result without it is doubted.
    [&] {
        const OutputSpec *target = target_output();
        if (!target)
            return;
        static constexpr std::string_view kRefs[] = {"rms", "peak", "peak-to-peak", "average"};
        // Measure words a reference sits on: "rms amplitude" and "RMS value" are the same result.
        static constexpr std::string_view kMeasures[] = {"amplitude", "value", "level", "voltage", "magnitude"};
        // "moving average", "RMS of a sine": a reference the capability's name says, or the head's noun
        // itself, is what the capability is, not a reference on its result.
        WordSet name;
        add_words(name, proc_.name);
        for (std::size_t i = 0; i + 1 < referenced.size(); ++i) {
            std::string ref = normalize_word(referenced[i]);
            if (std::find(std::begin(kRefs), std::end(kRefs), ref) == std::end(kRefs) || name.contains(ref))
                continue;
            // The rest of the head must be said by the output that has the reference or by the capability's
            // name, or be a measure word.
            std::vector<const OutputSpec *> with;
            for (const OutputSpec &o : proc_.outputs) {
                WordSet set = reference_set(o);
                bool rest = true;
                for (std::size_t j = 0; j < referenced.size(); ++j)
                    if (j != i && !set.contains(normalize_word(referenced[j])) && !name.contains(normalize_word(referenced[j])) &&
                        std::find(std::begin(kMeasures), std::end(kMeasures), normalize_word(referenced[j])) == std::end(kMeasures))
                        rest = false;
                if (set.contains(ref) && rest)
                    with.push_back(&o);
            }
            if (with.size() == 1) {
                out_.target = with.front()->symbol;
                target_by_qualifier_ = true;
                return;
            }
            if (has_reference(*target, ref))
                return;
            doubt(fmt::format("the question asks for the {} {}, which the result {} is not", referenced[i], referenced.back(), target->symbol));
            return;
        }
    }();
    // "the feedback coefficients a0, a1, a2": or in an element of it, the symbol and its index.
    auto element_of_target = [&](const std::string &h) {
        std::string sym = unicode::lower(*out_.target);
        return h.size() > sym.size() && h.starts_with(sym) &&
               std::all_of(h.begin() + static_cast<std::ptrdiff_t>(sym.size()), h.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    bool head_ends_in_symbol = out_.target && !head.empty() &&
                               (normalize_word(head.back()) == normalize_word(unicode::lower(*out_.target)) ||
                                (head.size() == 1 && element_of_target(head.back())));
    out_.target_named = out_.target && (target_by_unit_ || target_by_qualifier_ || *out_.target == proc_.primary ||
                                        output_in_asked_unit() == out_.target || head_words_name_target() ||
                                        symbol_before_head() || head_spells_target() || plain_words_name_target() ||
                                        (output_by_written_plural(proc_, ask_tok_) == out_.target && !other_output_named()) ||
                                        ((target_by_symbol_ || head_ends_in_symbol) && !other_output_named()));
    if (std::optional<std::string> counted = output_counted_by_phrase()) {
        out_.target = counted;
        out_.target_named = true;
    }
    defining_word_asked();
    aggregate_not_given();
    asked_result_stated();
    kind_not_given();
    angular_rate_not_given();
    another_result_after_question();
    heading_names_result();
    // "amplitude of the second-order effects", "power of the third pair": an ordinal the reading left unplaced,
    // where a whole-number input is left to its default, numbers what is asked; the default would answer
    // another question.
    static constexpr std::string_view kOrdinals[] = {"second", "third", "fourth", "fifth", "sixth", "seventh", "eighth", "ninth", "tenth"};
    auto open_count = std::find_if(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
        return in.type == "integer" && !in.required &&
               std::none_of(out_.inputs.begin(), out_.inputs.end(), [&](const auto &p) { return p.first == in.symbol; });
    });
    if (open_count != proc_.inputs.end())
        for (std::size_t k = 0; k < tok_.size(); ++k)
            if (tok_[k].kind == TokenKind::Word && !used_[k] &&
                std::any_of(std::begin(kOrdinals), std::end(kOrdinals), [&](std::string_view o) {
                    return tok_[k].lower == o || (tok_[k].lower.starts_with(o) && tok_[k].lower.size() > o.size() && tok_[k].lower[o.size()] == '-');
                })) {
                doubt(fmt::format("'{}' numbers what is asked, which is not read as {}", tok_[k].text, open_count->symbol));
                break;
            }
    appositive_disagrees_with_symbol();
    lag_asked_against_sign();
}

// "the envelope |x_a[n]|": a result's meaning written as the capability writes it, with its formula marks,
// names that result whatever other words of the capability stand beside it.
void Reader::output_meaning_written() {
    auto squeeze = [](std::string_view text) {
        std::string out;
        for (char c : unicode::lower(text))
            if (c != ' ' && c != '_')
                out += c;
        return out;
    };
    std::string question;
    for (const QuestionToken &t : tok_)
        question += squeeze(t.text);
    const OutputSpec *written = nullptr;
    for (const OutputSpec &o : proc_.outputs) {
        std::string m = squeeze(o.meaning);
        // bars around a name are read as its magnitude: "|x_a[n]|" as "magnitude x_a[n]"
        for (std::size_t open = m.find('|'); open != std::string::npos; open = m.find('|', open)) {
            std::size_t close = m.find('|', open + 1);
            if (close == std::string::npos)
                break;
            m = m.substr(0, open) + "magnitude" + m.substr(open + 1, close - open - 1) + m.substr(close + 1);
            open = close + 8;
        }
        bool formula = m.find_first_of("|[(") != std::string::npos &&
                       std::any_of(m.begin(), m.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        std::size_t at = formula && m.size() >= 8 ? question.find(m) : std::string::npos;
        if (at == std::string::npos)
            continue;
        // "|x_a[n]|^2": the result raised to a power is another result
        if (at + m.size() < question.size() && question[at + m.size()] == '^') {
            doubt(fmt::format("the question asks for a power of the result {}, which this capability does not give", o.symbol));
            return;
        }
        if (written != nullptr)
            return; // two results written: the words must choose
        written = &o;
    }
    if (written == nullptr)
        return;
    out_.target = written->symbol;
    target_by_qualifier_ = true;
}

// "x = [..], y = [..]. How many samples does y lag x?": a result whose sign says which input lags
// ("positive: x lags y") answers the other relation with the opposite sign; asked of the inputs' own
// symbols the other way round, the number shown would be wrong.
void Reader::lag_asked_against_sign() {
    auto [lagging, leading] = lag_sign();
    if (lagging.empty())
        return;
    for (std::size_t v = 1; v + 1 < tok_.size(); ++v) {
        const std::string &w = tok_[v].lower;
        bool lags = w == "lag" || w == "lags" || w == "trail" || w == "trails";
        bool leads = w == "lead" || w == "leads" || w == "precede" || w == "precedes";
        if (!lags && !leads)
            continue;
        const std::string &subject = tok_[v - 1].lower, &object = tok_[v + 1].lower;
        bool as_signed = lags ? (subject == lagging && object == leading) : (subject == leading && object == lagging);
        bool against = lags ? (subject == leading && object == lagging) : (subject == lagging && object == leading);
        if (against && !as_signed) {
            doubt(fmt::format("the question asks how much {} lags {}, the other way from the result's sign", lags ? subject : object,
                              lags ? object : subject));
            return;
        }
    }
}

// "the feedback coefficient, b0", "a1, the gain on the current input sample": words set beside the asked
// symbol by a comma that describe another result better than the symbol's own meaning say two things.
void Reader::appositive_disagrees_with_symbol() {
    static constexpr std::string_view kEnds[] = {"for", "with", "at", "of", "given", "when", "if", "from", "using", "and"};
    for (std::size_t i = 0; i < tok_.size(); ++i) {
        auto symbol = std::find_if(proc_.outputs.begin(), proc_.outputs.end(),
                                   [&](const OutputSpec &o) { return o.symbol == tok_[i].text; });
        if (tok_[i].kind != TokenKind::Word || symbol == proc_.outputs.end())
            continue;
        std::vector<std::size_t> words;
        auto take = [&](std::size_t k) {
            if (tok_[k].kind != TokenKind::Word)
                return false;
            if (std::find(std::begin(kEnds), std::end(kEnds), tok_[k].lower) != std::end(kEnds))
                return false;
            words.push_back(k);
            return words.size() < 8;
        };
        if (i >= 2 && tok_[i - 1].text == ",")
            for (std::size_t k = i - 1; k-- > 0 && take(k);) {
            }
        else if (i + 2 < tok_.size() && tok_[i + 1].text == ",")
            for (std::size_t k = i + 2; k < tok_.size() && take(k); ++k) {
            }
        if (words.empty())
            return;
        // How many of those words each result's meaning says, by itself or an engineer's word for it.
        std::vector<std::string> said;
        bool current_input = false;
        for (std::size_t k : words) {
            std::string w = normalize_word(without_apostrophes(tok_[k].lower));
            if (k + 1 < tok_.size() && (w == "current" || w == "present") && tok_[k + 1].lower == "input")
                current_input = true;
            if (unicode::code_point_count(w) >= 3 && !is_stop_word(w) && !is_generic_word(w))
                said.push_back(std::move(w));
        }
        auto score = [&](const OutputSpec &o) {
            std::vector<std::string> m = word_set(o.meaning);
            std::size_t n = 0;
            for (const std::string &w : said) {
                std::vector<std::string_view> also = output_synonyms(w);
                n += std::any_of(m.begin(), m.end(), [&](const std::string &x) {
                    return normalize_word(x) == w || std::find(also.begin(), also.end(), x) != also.end();
                }) ? 1 : 0;
            }
            // "the gain on the current input sample" is the weight b0.
            if (current_input && o.symbol == "b0")
                n += 2;
            return n;
        };
        std::size_t own = 0, best = 0;
        const OutputSpec *other = nullptr;
        for (const OutputSpec &o : proc_.outputs) {
            std::size_t n = score(o);
            if (o.symbol == symbol->symbol)
                own = n;
            else if (n > best) {
                best = n;
                other = &o;
            }
        }
        if (other && best > own)
            doubt(fmt::format("the words beside {} describe {}, another result", symbol->symbol, other->symbol));
        return;
    }
}

// "the envelope via the Hilbert transform", "the magnitude using the DFT": the words after "via" or "using"
// name the way the result is found; the noun before them, naming one result, is what is asked.
void Reader::method_named_after_via() {
    const OutputSpec *target = target_output();
    if (!target)
        return;
    for (std::size_t m = 1; m + 1 < tok_.size(); ++m) {
        if (tok_[m].lower != "via" && tok_[m].lower != "using")
            continue;
        // The current result is named only by the way after the preposition.
        bool after = false;
        const WordSet target_words = output_word_set(*target);
        for (std::size_t k = m + 1; k < tok_.size() && !ends_sentence(tok_[k]); ++k)
            if (std::string w = normalize_word(tok_[k].lower);
                tok_[k].kind == TokenKind::Word && !is_stop_word(w) && !is_generic_word(w) && target_words.contains(w))
                after = true;
        if (!after || tok_[m - 1].kind != TokenKind::Word)
            continue;
        std::string noun = normalize_word(tok_[m - 1].lower);
        const OutputSpec *one = nullptr;
        std::size_t found = 0;
        for (const OutputSpec &o : proc_.outputs)
            if (normalize_word(unicode::lower(o.symbol)) == noun ||
                normalize_word(unicode::lower(o.meaning.substr(0, o.meaning.find(' ')))) == noun) {
                one = &o;
                ++found;
            }
        if (found == 1 && one != target && !target_words.contains(noun)) {
            out_.target = one->symbol;
            target_by_qualifier_ = true;
        }
        return;
    }
}

// "total transmitted power, carrier plus sidebands": a total said with what it includes is the capability's
// one total, not the part after "plus". "BER of noncoherent FSK" beside DPSK: the result whose meaning names
// the most of the asked schemes, when one does.
void Reader::total_or_scheme_asked() {
    auto words_of = [](const OutputSpec &o) { return meaning_text_words(o.meaning); };
    if (total_with_parts_asked(tok_)) {
        const OutputSpec *total = nullptr;
        std::size_t totals = 0;
        for (const OutputSpec &o : proc_.outputs)
            if (unicode::lower(o.meaning).starts_with("total")) {
                total = &o;
                ++totals;
            }
        if (totals == 1) {
            out_.target = total->symbol;
            target_by_qualifier_ = true;
            return;
        }
    }
    const std::vector<std::string> schemes = schemes_asked(tok_);
    if (schemes.empty())
        return;
    const OutputSpec *best = nullptr;
    std::size_t most = 0, ties = 0;
    for (const OutputSpec &o : proc_.outputs) {
        std::vector<std::string> words = words_of(o);
        std::size_t held = 0;
        for (const std::string &s : schemes)
            held += std::find(words.begin(), words.end(), s) != words.end() ? 1 : 0;
        // A result naming a scheme the question does not ask ("DPSK" when NCFSK is asked) is not it.
        bool foreign = std::any_of(words.begin(), words.end(), [&](const std::string &w) {
            return scheme_word(w) && std::find(schemes.begin(), schemes.end(), w) == schemes.end();
        });
        if (held == 0 || foreign)
            continue;
        if (held > most) {
            best = &o;
            most = held;
            ties = 1;
        } else if (held == most) {
            ++ties;
        }
    }
    if (best && ties == 1 && (!out_.target || *out_.target != best->symbol)) {
        const OutputSpec *now = target_output();
        // Only away from a result of another scheme: one that names none of the asked ones.
        if (now) {
            std::vector<std::string> words = words_of(*now);
            if (std::any_of(schemes.begin(), schemes.end(),
                            [&](const std::string &s) { return std::find(words.begin(), words.end(), s) != words.end(); }))
                return;
        }
        out_.target = best->symbol;
        target_by_qualifier_ = true;
    }
}

// "the number of samples in their convolution": a count of a noun, where one result's meaning is the
// number of such things, asks for that result, whatever the capability's name after it says.
std::optional<std::string> Reader::output_counted_by_phrase() const {
    for (std::size_t k = 0; k + 2 < ask_tok_.size(); ++k) {
        if (ask_tok_[k].lower != "number" || ask_tok_[k + 1].lower != "of")
            continue;
        std::size_t w = k + 2;
        while (w < ask_tok_.size() && (ask_tok_[w].lower == "the" || ask_tok_[w].lower == "output"))
            ++w;
        if (w >= ask_tok_.size() || ask_tok_[w].kind != TokenKind::Word)
            continue;
        const std::string noun = normalize_word(ask_tok_[w].lower);
        // "the number of output points": a point, value or term of a sequence is one of its samples.
        static constexpr std::string_view kSampleWords[] = {"point", "value", "term", "element"};
        auto counts = [&](const QuestionToken &t) {
            std::string n = normalize_word(t.lower);
            return n == noun || (n == "sample" && std::find(std::begin(kSampleWords), std::end(kSampleWords), noun) != std::end(kSampleWords));
        };
        std::optional<std::string> found;
        std::size_t matches = 0;
        for (const OutputSpec &o : proc_.outputs) {
            std::vector<QuestionToken> m = tokenize_question(o.meaning);
            if (m.size() < 3 || m[0].lower != "number" || m[1].lower != "of")
                continue;
            if (std::any_of(m.begin() + 2, m.end(), counts)) {
                found = o.symbol;
                ++matches;
            }
        }
        if (matches == 1)
            return found;
    }
    return std::nullopt;
}

// "power in the sidebands" of "power in both sidebands" and "power in one sideband": the plural asked, with
// no word that singles one out, is the result whose meaning says both (or all) of them.
static std::optional<std::size_t> plural_of_all_asked(const Procedure &proc, const std::vector<QuestionToken> &asked) {
    static constexpr std::string_view kSingling[] = {"one", "single", "each", "per", "upper", "lower", "either", "a", "individual"};
    // Only the asked clause counts: "quick one - ..." singles out nothing.
    auto [from, to] = asked_clause(asked);
    std::vector<QuestionToken> clause(asked.begin() + static_cast<std::ptrdiff_t>(std::min(from, asked.size())),
                                      asked.begin() + static_cast<std::ptrdiff_t>(std::min(to, asked.size())));
    if (std::any_of(clause.begin(), clause.end(), [](const QuestionToken &t) {
            return std::find(std::begin(kSingling), std::end(kSingling), t.lower) != std::end(kSingling);
        }))
        return std::nullopt;
    std::optional<std::size_t> all;
    std::size_t alls = 0;
    bool single_too = false;
    for (std::size_t d = 0; d < proc.outputs.size(); ++d) {
        std::vector<QuestionToken> m = tokenize_question(proc.outputs[d].meaning);
        for (std::size_t k = 0; k + 1 < m.size(); ++k) {
            const std::string &plural = m[k + 1].lower;
            if ((m[k].lower == "both" || m[k].lower == "all") && plural.ends_with('s') &&
                std::any_of(clause.begin(), clause.end(), [&](const QuestionToken &t) { return t.lower == plural; })) {
                all = d;
                ++alls;
            }
            single_too = single_too || m[k].lower == "one" || m[k].lower == "each";
        }
    }
    return alls == 1 && single_too ? all : std::nullopt;
}

// "where is the pole": an asked noun that heads one result's meaning ("first pole") asks for that result,
// not for one it only qualifies ("largest pole radius"); where it heads two, and no word parts them, the
// question is asked back.
void Reader::output_headed_by_asked_noun() {
    const OutputSpec *now = target_output();
    if (now == nullptr || target_by_symbol_ || target_by_unit_ || target_by_qualifier_)
        return;
    std::vector<std::string> head = asked_words(ask_tok_);
    if (head.empty())
        return;
    // "the poles" asks for them all, which the primary leads...
    const std::string noun = normalize_word(head.back());
    // ...save where they lie is asked ("where are the poles?") and the primary is not one of them (the
    // largest pole radius): the first of the results the plural heads leads. A word in brackets ("(radius)")
    // says which is meant.
    auto [start, end] = asked_clause(ask_tok_);
    bool glossed = false;
    for (std::size_t k = start; k + 2 < ask_tok_.size() && k + 2 <= end; ++k)
        glossed = glossed || (ask_tok_[k].text == "(" && ask_tok_[k].spaced && ask_tok_[k + 1].kind == TokenKind::Word &&
                              ask_tok_[k + 2].text == ")");
    if (noun != head.back() && start < end && ask_tok_[start].lower == "where" && !glossed && meaning_head(now->meaning) != noun) {
        std::vector<const OutputSpec *> headed;
        for (const OutputSpec &o : proc_.outputs)
            if (meaning_head(o.meaning) == noun)
                headed.push_back(&o);
        if (headed.size() >= 2) {
            out_.target = headed.front()->symbol;
            target_by_qualifier_ = true;
            return;
        }
    }
    if (noun != head.back() || unicode::code_point_count(noun) < 3 || is_stop_word(noun) || is_generic_word(noun) ||
        meaning_head(now->meaning) == noun)
        return;
    std::vector<ContentWord> words = content_words(now->meaning);
    if (std::none_of(words.begin(), words.end(), [&](const ContentWord &c) { return c.word == noun; }))
        return;
    std::vector<const OutputSpec *> headed;
    for (const OutputSpec &o : proc_.outputs)
        if (&o != now && meaning_head(o.meaning) == noun)
            headed.push_back(&o);
    // "per-bit error rate": an asked word of the chosen result's own that the other's meaning lacks keeps it.
    auto keeps_chosen = [&](const OutputSpec &other) {
        std::vector<ContentWord> theirs = content_words(other.meaning);
        for (const std::string &w : asked_word_forms(head))
            if (w != noun && !is_generic_word(w) &&
                std::any_of(words.begin(), words.end(), [&](const ContentWord &c) { return c.word == w; }) &&
                std::none_of(theirs.begin(), theirs.end(), [&](const ContentWord &c) { return c.word == w; }))
                return true;
        return false;
    };
    if (headed.size() == 1) {
        if (!keeps_chosen(*headed.front()))
            out_.target = headed.front()->symbol;
    } else if (headed.size() > 1) {
        // "the pole with the positive imaginary part": a word of one of their meanings alone parts them.
        const WordSet said = asked_sentence_words();
        const OutputSpec *told = nullptr;
        std::size_t telling = 0;
        for (const OutputSpec *o : headed) {
            bool says = false;
            for (const ContentWord &c : content_words(o->meaning))
                says = says || (c.word != noun && !is_generic_word(c.word) && said.contains(c.word));
            if (says) {
                told = o;
                ++telling;
            }
        }
        if (telling == 1) {
            out_.target = told->symbol;
            return;
        }
        if (std::optional<std::size_t> all = plural_of_all_asked(proc_, ask_tok_);
            all && std::any_of(headed.begin(), headed.end(), [&](const OutputSpec *o) { return o == &proc_.outputs[*all]; })) {
            out_.target = proc_.outputs[*all].symbol;
            return;
        }
        std::vector<std::string> symbols;
        for (const OutputSpec *o : headed)
            symbols.push_back(o->symbol);
        doubt(fmt::format("the question does not say which result it asks for: {}", fmt::join(symbols, " or ")));
    }
}

// A result that is a list of values: its meaning runs over an index ("for every bin", "k = 0 .. N/2") or
// its head noun is plural ("real parts", "filter taps").
bool many_valued(const OutputSpec &o) {
    const std::string m = unicode::lower(o.meaning);
    if (m.find("every") != std::string::npos || m.find("each") != std::string::npos || m.find("..") != std::string::npos)
        return true;
    for (const QuestionToken &t : tokenize_question(o.meaning)) {
        if (t.kind == TokenKind::Symbol && std::string_view("(,:;").find(t.text) != std::string_view::npos)
            break;
        if (t.kind != TokenKind::Word || t.lower.size() < 4 || is_stop_word(t.lower))
            continue;
        if (std::string_view next = t.lower; normalize_word(next) != next && next.back() == 's')
            return true;
    }
    return false;
}

// "the frequency axis (bin frequencies)", "the lag grid", "the correlation sequence": a noun of a run of
// values that no result's words hold asks for a list. A result of one value that the noun's modifier picks
// ("frequency" of the peak's frequency) is no answer: the one list result the words name leads, and where
// none or several do, the question is asked back.
void Reader::many_values_asked() {
    // No result chosen is the primary shown.
    const OutputSpec *now = target_output();
    if (now == nullptr && !out_.target)
        for (const OutputSpec &o : proc_.outputs)
            if (o.symbol == proc_.primary)
                now = &o;
    if (now == nullptr || many_valued(*now))
        return;
    std::vector<std::string> head = asked_words(ask_tok_);
    // "Give every bin of the DFT", "list the values" of a cross-correlation: the whole run is asked, which the
    // one index an extreme picks ("bin of the largest magnitude") is not; the list result the asked words name
    // leads, else the first (not where the words ask that extreme).
    static constexpr std::string_view kExtremes[] = {"largest", "peak",    "max",      "maximum", "highest", "biggest",
                                                     "strongest", "minimum", "smallest", "lowest",  "min"};
    auto extreme = [](const std::string &w) { return std::find(std::begin(kExtremes), std::end(kExtremes), w) != std::end(kExtremes); };
    auto lead_with_first_list = [&] {
        const std::vector<QuestionToken> meaning = tokenize_question(now->meaning);
        if (target_by_symbol_ || target_by_unit_ || std::any_of(head.begin(), head.end(), extreme) ||
            std::none_of(meaning.begin(), meaning.end(), [&](const QuestionToken &t) { return extreme(t.lower); }))
            return false;
        auto list = std::find_if(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
            WordSet set = output_word_set(o);
            return many_valued(o) && std::any_of(head.begin(), head.end(), [&](const std::string &w) {
                       return set.contains(normalize_word(without_apostrophes(w)));
                   });
        });
        if (list == proc_.outputs.end())
            list = std::find_if(proc_.outputs.begin(), proc_.outputs.end(), many_valued);
        if (list == proc_.outputs.end())
            return false;
        out_.target = list->symbol;
        out_.target_named = true;
        out_.target_leads = true;
        return true;
    };
    if (says_every_index(ask_tok_) && lead_with_first_list())
        return;
    if (head.empty() && asks_values_last(ask_tok_) && lead_with_first_list())
        return;
    if (head.size() < 2)
        return;
    static constexpr std::string_view kRuns[] = {"axis", "axes", "grid", "array", "vector", "list", "series", "trace",
                                                  "curve", "sequence", "value"};
    const std::string noun = normalize_word(without_apostrophes(head.back()));
    if (std::find(std::begin(kRuns), std::end(kRuns), noun) == std::end(kRuns))
        return;
    // "values" is plural of a word every result may take: only a list result it names is read from it.
    const bool values = noun == "value";
    if (values && head.back() == "value")
        return;
    for (const OutputSpec &o : proc_.outputs)
        if (!values && output_word_set(o).contains(noun))
            return;
    std::vector<std::string> before;
    for (std::size_t i = 0; i + 1 < head.size(); ++i) {
        const std::string word = without_apostrophes(head[i]); // the pieces are views into it
        for (std::string_view piece : dash_pieces(word))
            if (std::string w = normalize_word(piece); w.size() >= 3 && !is_stop_word(w) && !is_generic_word(w))
                before.push_back(std::move(w));
    }
    std::vector<std::string> bracketed;
    auto [from, to] = asked_sentence();
    int depth = 0;
    for (std::size_t k = from; k < to && k < ask_tok_.size(); ++k) {
        depth += ask_tok_[k].text == "(" ? 1 : ask_tok_[k].text == ")" ? -1 : 0;
        if (depth > 0 && ask_tok_[k].kind == TokenKind::Word)
            if (std::string w = normalize_word(without_apostrophes(ask_tok_[k].lower));
                w.size() >= 3 && !is_stop_word(w) && !is_generic_word(w))
                bracketed.push_back(std::move(w));
    }
    // The list results holding the words; of several, one whose own noun or symbol the word is.
    // "the periodogram frequency vector": the most of the words, past those naming the capability.
    auto named_by = [&](const std::vector<std::string> &words) -> std::vector<const OutputSpec *> {
        std::vector<const OutputSpec *> found;
        std::size_t most = 0;
        for (const OutputSpec &o : proc_.outputs) {
            if (!many_valued(o))
                continue;
            WordSet set = output_word_set(o);
            auto held = static_cast<std::size_t>(std::count_if(words.begin(), words.end(), [&](const std::string &w) { return set.contains(w); }));
            if (held == 0 || held < most)
                continue;
            if (held > most)
                found.clear();
            most = held;
            found.push_back(&o);
        }
        if (found.size() > 1) {
            std::vector<const OutputSpec *> own;
            for (const OutputSpec *o : found)
                if (std::any_of(words.begin(), words.end(), [&](const std::string &w) {
                        return meaning_head(o->meaning) == w || normalize_word(unicode::lower(o->symbol)) == w;
                    }))
                    own.push_back(o);
            if (own.size() == 1)
                return own;
        }
        return found;
    };
    std::vector<const OutputSpec *> found = named_by(before);
    if (found.size() != 1)
        found = named_by(bracketed);
    if (found.size() == 1) {
        out_.target = found.front()->symbol;
        out_.target_named = true;
        out_.target_leads = true;
        return;
    }
    // "the Hilbert-transformed sequence", "the envelope sequence": a result taken sample by sample from the
    // one list a capability reads ("|x_a[n]|", a transform of it) is a run of values as long as that list.
    auto per_sample = [&](const OutputSpec &o) {
        if (proc_.inputs.empty() ||
            !std::all_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) { return in.type == "vector"; }))
            return false;
        std::string m = unicode::lower(o.meaning);
        std::string head = m.substr(0, m.find(" ("));
        return m.find("[n]") != std::string::npos || head.ends_with(" transform");
    };
    if (!values && per_sample(*now) &&
        std::any_of(before.begin(), before.end(), [&](const std::string &w) { return output_word_set(*now).contains(w); }))
        return;
    // "the power density axis (PSD values)": a bracket that names the result chosen, and no list result, keeps it.
    WordSet mine = output_word_set(*now);
    if (values && found.empty() && std::none_of(before.begin(), before.end(), [&](const std::string &w) { return mine.contains(w); }) &&
        lead_with_first_list())
        return;
    if (values || (found.empty() && !bracketed.empty() &&
                   std::all_of(bracketed.begin(), bracketed.end(), [&](const std::string &w) { return mine.contains(w); })))
        return;
    doubt(fmt::format("the question asks for a run of values ('{}'), which {} is not", head.back(), now->symbol));
}

// "what's the total and the sideband power?": two results asked, joined by "and"; the words before it name
// one output alone, the words after it the one chosen. The first asked leads.
void Reader::first_of_two_asked() {
    const OutputSpec *now = target_output();
    if (now == nullptr)
        return;
    auto [start, end] = asked_clause(tok_);
    // "VSWR, then return loss": "then" after a comma joins the two as "and" does.
    auto joins = [&](std::size_t k) { return tok_[k].lower == "and" || (tok_[k].lower == "then" && tok_[k - 1].text == ","); };
    // "low-pass or high-pass, and what order?": a clause opened by ", and" is the second asked; the words
    // before the comma the first.
    std::size_t opened = start; // ", and at which lag?": past the clause's opening stop words
    while (opened > 0 && opened <= tok_.size() && is_stop_word(tok_[opened - 1].lower) && !joins(opened - 1))
        --opened;
    if (opened >= 3 && opened <= tok_.size() && joins(opened - 1) && tok_[opened - 2].text == "," && tok_[opened - 3].kind == TokenKind::Word)
        for (start = opened - 3; start > 0 && tok_[start - 1].kind == TokenKind::Word;)
            --start;
    bool joined = false;
    for (std::size_t k = start + 1; k + 1 < end && k < tok_.size() && !joined; ++k)
        joined = joins(k);
    if (!joined)
        return;
    std::vector<WordSet> sets;
    for (const OutputSpec &o : proc_.outputs)
        sets.push_back(output_word_set(o));
    std::size_t mine = static_cast<std::size_t>(now - proc_.outputs.data());
    // "peak value and lag": the words right before the join spell one result's symbol, though some are stop
    // words or words of the capability's name.
    auto spelled_symbol = [&](std::size_t from) -> std::optional<std::size_t> {
        for (std::size_t d = 0; d < proc_.outputs.size(); ++d) {
            std::string symbol = unicode::lower(proc_.outputs[d].symbol);
            std::vector<std::string_view> pieces = split_all_pieces(symbol);
            if (pieces.size() < 2 || pieces.size() > from - start)
                continue;
            if (std::equal(pieces.begin(), pieces.end(), tok_.begin() + static_cast<std::ptrdiff_t>(from - pieces.size()),
                           [](std::string_view p, const QuestionToken &t) { return t.lower == p; }))
                return d;
        }
        return std::nullopt;
    };
    for (std::size_t k = start + 1; k + 1 < end && k < tok_.size(); ++k) {
        if (!joins(k))
            continue;
        std::vector<std::string> left;
        // "RMS, and then peak-to-peak?": a comma before the "and" still joins the two.
        std::size_t from = k > start + 1 && tok_[k - 1].text == "," ? k - 1 : k;
        for (std::size_t j = from; j > start && tok_[j - 1].kind == TokenKind::Word; --j) {
            // "third harmonic rms, and its amplitude": a word read as a value ("third") names no result.
            if (j - 1 < used_.size() && used_[j - 1])
                continue;
            std::string w = normalize_word(without_apostrophes(tok_[j - 1].lower));
            // "the modulation index, and the carrier amplitude": set off so, a word of the name that a result
            // says is that result's.
            bool result_word = from != k && std::any_of(sets.begin(), sets.end(), [&](const WordSet &set) { return set.contains(w); });
            if (is_stop_word(w) || std::find(PHRASE_BREAKS.begin(), PHRASE_BREAKS.end(), w) != PHRASE_BREAKS.end())
                break;
            // "total power and efficiency": a word of the capability's name tells no result apart.
            if (!name_words_.contains(w) || result_word)
                left.push_back(w);
        }
        // "SNR linear and in dB": the form the second is asked in.
        std::size_t r = k + 1;
        // "low-pass or high-pass, and what (is the) order?": the asking words before the second.
        while (r < end && (tok_[r].lower == "the" || tok_[r].lower == "its" || tok_[r].lower == "a" ||
                           tok_[r].lower == "in" || tok_[r].lower == "as" || tok_[r].lower == "what" ||
                           (r > k + 1 && tok_[r].lower == "is" && tok_[r - 1].lower == "what") ||
                           (tok_[r].lower == "at" && r + 1 < end && tok_[r + 1].lower == "which") || tok_[r].lower == "which" ||
                           (from != k && (tok_[r].lower == "then" || tok_[r].lower == "also"))))
            ++r;
        if (r >= end || tok_[r].kind != TokenKind::Word)
            continue;
        std::string right = normalize_word(without_apostrophes(tok_[r].lower));
        // "x and y: peak value and lag?": the first asked is already the one chosen, and the second is
        // another result; an "and" that joins no results ("x and y") is passed over.
        if (!sets[mine].contains(right)) {
            if (spelled_symbol(from) == mine && std::any_of(sets.begin(), sets.end(), [&](const WordSet &set) { return set.contains(right); })) {
                target_by_qualifier_ = true;
                return;
            }
            continue;
        }
        auto naming = [&](const std::vector<std::string> &words) {
            std::vector<std::size_t> named;
            for (std::size_t d = 0; d < sets.size() && !words.empty(); ++d)
                if (std::all_of(words.begin(), words.end(), [&](const std::string &w) { return sets[d].contains(w) || sets[d].contains(joined_word(w)); }))
                    named.push_back(d);
            return named;
        };
        std::vector<std::size_t> named = naming(left);
        // "beta, and the Carson bandwidth": a word alone that is one result's own symbol names that result,
        // though other meanings write it. "gamma, and VSWR": a bare word that begins several symbols
        // (gamma_mag, gamma_angle_deg) is the primary among them.
        if (named.size() > 1 && left.size() == 1) {
            auto symbol_is = [&](std::size_t d) { return unicode::lower(proc_.outputs[d].symbol) == left.front(); };
            auto primary_begun = [&](std::size_t d) {
                return proc_.outputs[d].symbol == proc_.primary && unicode::lower(proc_.primary).starts_with(left.front() + "_");
            };
            bool own = std::any_of(named.begin(), named.end(), symbol_is);
            std::erase_if(named, [&](std::size_t d) { return own ? !symbol_is(d) : !primary_begun(d); });
        }
        if (std::optional<std::size_t> d = named.size() != 1 ? spelled_symbol(from) : std::nullopt)
            named.assign(1, *d);
        // "The SWR of a 25 ohm load ..., and its return loss?": set off by a comma, the first asked is the
        // noun the clause opens with.
        if (named.size() != 1 && from != k) {
            std::vector<std::string> opening;
            std::vector<std::string> head = noun_phrase(tok_, start, from, true).head;
            for (const std::string &h : head)
                if (std::string w = normalize_word(without_apostrophes(unicode::lower(h))); !is_stop_word(w) && !is_generic_word(w))
                    opening.push_back(w);
            named = naming(opening);
            // "largest correlation value, and at which lag?": of the results named, the one the phrase's noun heads.
            if (named.size() > 1 && !head.empty()) {
                std::string noun = normalize_word(unicode::lower(head.back()));
                std::vector<std::size_t> headed;
                std::copy_if(named.begin(), named.end(), std::back_inserter(headed),
                             [&](std::size_t d) { return meaning_head(proc_.outputs[d].meaning) == noun; });
                if (headed.size() == 1)
                    named = headed;
            }
        }
        if (named.size() != 1 || named.front() == mine || sets[named.front()].contains(right))
            return;
        out_.target = proc_.outputs[named.front()].symbol;
        target_by_qualifier_ = true;
        return;
    }
}

// "how many bins between the first nulls?": the span between two of a thing is the result measured from one
// to the other ("null-to-null main-lobe width"), not the place of one of them.
void Reader::span_between_asked() {
    const OutputSpec *now = target_output();
    if (now == nullptr)
        return;
    auto [start, end] = asked_clause(ask_tok_);
    for (std::size_t k = start; k < end && k < ask_tok_.size(); ++k) {
        if (ask_tok_[k].lower != "between")
            continue;
        for (std::size_t j = k + 1; j < end && j <= k + 3 && ask_tok_[j].kind == TokenKind::Word; ++j) {
            std::string written = without_apostrophes(ask_tok_[j].lower), noun = normalize_word(written);
            if (noun == written)
                continue;
            std::vector<const OutputSpec *> spans;
            for (const OutputSpec &o : proc_.outputs)
                if (unicode::lower(o.meaning).find(noun + "-to-" + noun) != std::string::npos)
                    spans.push_back(&o);
            // Only in place of a result of that thing ("position of the first null"), not one in another unit.
            if (spans.size() == 1 && spans.front() != now && unicode::lower(now->meaning).find(noun) != std::string::npos) {
                out_.target = spans.front()->symbol;
                target_by_qualifier_ = true;
            }
            return;
        }
    }
}

// "what Z?" of the one impedance result: the noun names the kind of the result chosen.
bool Reader::noun_names_target_kind(const std::string &noun) const {
    const KindNoun *named = kind_named_by(noun);
    const OutputSpec *t = target_output();
    return named && t && t->kind == named->kind;
}

// "a 10 V square wave ... what RMS voltage has the 5th harmonic": a capability that reads "10 V" as the
// amplitude 10 gives its amplitudes in volts, so a voltage asked is such a result.
bool Reader::amplitude_in_stated_volts(std::string_view kind) const {
    const OutputSpec *t = target_output();
    if (kind != "voltage" || t == nullptr || t->kind != "number")
        return false;
    WordSet meaning;
    add_words(meaning, unicode::lower(t->meaning));
    static constexpr std::string_view kMeasures[] = {"amplitude", "rms", "peak", "magnitude"};
    if (std::none_of(std::begin(kMeasures), std::end(kMeasures), [&](std::string_view m) { return meaning.contains(std::string(m)); }))
        return false;
    for (std::size_t i = 0; i < tok_.size(); ++i)
        if (tok_[i].kind == TokenKind::Number && volts_read_as_number(i))
            return true;
    return false;
}

// "75 ohm line to a 300 ohm load: what resistance?" of a reflection reading: the asked noun names a kind of
// quantity that no result of this capability is, nor names in its words, so the primary is no answer.
void Reader::kind_not_given() {
    std::vector<std::string> head = asked_words(ask_tok_);
    if (head.empty())
        return;
    std::string noun = normalize_word(without_apostrophes(head.back()));
    const KindNoun *named = kind_named_by(noun);
    if (named == nullptr)
        return;
    // "sampling period 125 us; ...": a noun with its value is stated, not asked.
    auto stated = [&] {
        NounPhrase phrase = asked_phrase(ask_tok_);
        return phrase.head_end < ask_tok_.size() && ask_tok_[phrase.head_end].kind == TokenKind::Number;
    };
    std::string_view kind = named->kind;
    // "what resistance?" of the one impedance result asks for it, when the noun is all the asked words and
    // no other result says it ("rx power" may be the level in dBm as well as the watts).
    std::size_t content = std::count_if(head.begin(), head.end(), [](const std::string &h) {
        std::string n = normalize_word(without_apostrophes(h));
        return !is_stop_word(n) && !is_generic_word(n);
    });
    // "quarter-wave section Z?": the noun heads the phrase, so a result of another kind that a modifier
    // named ("length of the section") is not what is asked.
    const OutputSpec *chosen = target_output();
    bool other_kind = chosen && chosen->kind != kind && !output_word_set(*chosen).contains(noun) && !target_by_symbol_;
    if (((!out_.target && content == 1) || other_kind) && named->picks) {
        const OutputSpec *only = nullptr;
        std::size_t found = 0;
        bool said_elsewhere = false;
        for (const OutputSpec &o : proc_.outputs) {
            if (o.kind == kind)
                only = &o, ++found;
            else
                said_elsewhere = said_elsewhere || output_word_set(o).contains(noun);
        }
        if (found == 1 && !said_elsewhere && !stated()) {
            out_.target = only->symbol;
            target_by_qualifier_ = out_.target_named = true;
            std::erase(out_.doubts, std::string(kNoResultNamed));
            return;
        }
    }
    WordSet words;
    add_words(words, proc_.name);
    for (const std::string &k : proc_.keywords)
        add_words(words, k);
    for (const OutputSpec &o : proc_.outputs) {
        if (o.kind == kind || (kind == "frequency" && o.kind == "angular_frequency"))
            return;
        add_words(words, o.meaning);
        words.insert(normalize_word(unicode::lower(o.symbol)));
        add_split_words(words, unicode::lower(o.symbol), '_');
    }
    if (words.contains(noun) || words.contains(head.back()) ||
        (!named->also.empty() && words.contains(std::string(named->also))) || stated())
        return;
    if (amplitude_in_stated_volts(kind))
        return;
    doubt(fmt::format("the question asks for a{} {}, which no result of this capability is",
                      noun == "z" ? "n" : "", noun == "z" ? "impedance" : noun));
}

// "stability of 1/(...)? largest pole radius": a bare phrase after the question mark that names another result
// asks for that one too, and the answer cannot lead with both.
void Reader::another_result_after_question() {
    if (!out_.target)
        return;
    auto [start, end] = asked_clause(ask_tok_);
    if (end >= ask_tok_.size() || ask_tok_[end].text != "?")
        return;
    std::vector<QuestionToken> tail(ask_tok_.begin() + static_cast<std::ptrdiff_t>(end + 1), ask_tok_.end());
    std::size_t words = 0;
    for (const QuestionToken &t : tail) {
        if (t.kind == TokenKind::Word)
            ++words;
        else if (t.text != "?" && t.text != ".")
            return;
    }
    if (words < 2)
        return;
    std::optional<std::string> other = asked_output(proc_, tail);
    // The phrase ends in that result's own noun ("radius"), not in a word that only qualifies ("gray coded").
    std::string noun;
    for (const QuestionToken &t : tail)
        if (t.kind == TokenKind::Word)
            noun = normalize_word(t.lower);
    std::vector<std::size_t> named = outputs_named_by(proc_.outputs, noun);
    if (!other || *other == *out_.target ||
        std::none_of(named.begin(), named.end(), [&](std::size_t d) { return proc_.outputs[d].symbol == *other; }))
        return;
    // "is it stable? pole radius": after a yes-no question, the bare phrase says what answers it.
    std::size_t open = end;
    while (open > 0 && !(ask_tok_[open - 1].kind == TokenKind::Symbol &&
                         std::string_view(".?!;").find(ask_tok_[open - 1].text) != std::string_view::npos))
        --open;
    static constexpr std::string_view kYesNo[] = {"is", "are", "does", "do", "will", "would"};
    if (open < end && std::find(std::begin(kYesNo), std::end(kYesNo), ask_tok_[open].lower) != std::end(kYesNo)) {
        out_.target = *other;
        out_.target_named = true;
        target_after_question_ = true;
        return;
    }
    doubt(fmt::format("the question asks for {} too, after its question mark", *other));
}

namespace {
WordSet lead_initials(std::string_view meaning);

// The kind of result a unit written in a heading ("(W)", "in kelvin") gives.
std::optional<std::string_view> kind_of_heading_unit(std::string_view unit) {
    static constexpr std::pair<std::string_view, std::string_view> kKinds[] = {
        {"w", "power"},      {"mw", "power"},       {"kw", "power"},      {"uw", "power"},    {"watt", "power"},
        {"watts", "power"},  {"k", "temperature"},  {"kelvin", "temperature"}, {"s", "time"}, {"ms", "time"},
        {"us", "time"},      {"ns", "time"},        {"seconds", "time"},  {"m", "length"},    {"mm", "length"},
        {"cm", "length"},    {"km", "length"},      {"metres", "length"}, {"meters", "length"}, {"hz", "frequency"},
        {"khz", "frequency"}, {"mhz", "frequency"}, {"ohm", "impedance"}, {"ohms", "impedance"}, {"v", "voltage"},
        {"mv", "voltage"},   {"volts", "voltage"},  {"degrees", "angle"}, {"radians", "angle"}, {"rad", "angle"}};
    for (auto [u, kind] : kKinds)
        if (u == unit)
            return kind;
    return std::nullopt;
}
} // namespace

// "Noise temperature: LNA NF 1 dB G 20 dB, ...": a short heading before a colon, with no asking words after
// it, is the question. Where its words (or a unit it is asked in, or a result's initials) tell one result
// from the others and the shown one lacks them, that one is asked when it alone has them all; else the
// question is asked back rather than answered with another result.
void Reader::heading_names_result() {
    std::size_t colon = 0;
    while (colon < tok_.size() && colon <= 6 && tok_[colon].text != ":") {
        if (tok_[colon].kind == TokenKind::Number || ends_sentence(tok_[colon]))
            return;
        ++colon;
    }
    if (colon == 0 || colon > 6 || colon + 1 >= tok_.size())
        return;
    static constexpr std::string_view kAsking[] = {"what", "which", "how", "find", "compute", "calculate", "determine",
                                                   "estimate", "get", "give", "need", "want", "solve", "whats"};
    for (std::size_t k = colon + 1; k < tok_.size(); ++k)
        if (tok_[k].text == "?" || std::find(std::begin(kAsking), std::end(kAsking), tok_[k].lower) != std::end(kAsking))
            return;
    // "LPF: fp = 1 kHz, ... -> order": an arrow to the words closing the question asks for them.
    for (std::size_t k = colon + 1; k + 1 < tok_.size(); ++k)
        if ((tok_[k].text == "->" || tok_[k].text == "\u2192" || tok_[k].text == "=>" ||
             (tok_[k].text == ">" && k > 0 && (tok_[k - 1].text == "-" || tok_[k - 1].text == "=") && !tok_[k].spaced)) &&
            tok_[k + 1].kind == TokenKind::Word)
            return;
    std::vector<WordSet> sets;
    for (const OutputSpec &o : proc_.outputs) {
        sets.push_back(output_word_set(o));
        sets.back().insert("@" + o.kind);
    }
    auto held_by = [&](const std::string &w) {
        return static_cast<std::size_t>(std::count_if(sets.begin(), sets.end(), [&](const WordSet &s) { return s.contains(w); }));
    };
    const std::string shown = out_.target ? *out_.target : proc_.primary;
    WordSet of_name;
    if (std::size_t of = proc_.name.find(" of "); of != std::string::npos)
        add_words(of_name, std::string_view(proc_.name).substr(of + 4));
    std::vector<std::string> telling, unknown;
    std::string head;
    for (std::size_t k = 0; k < colon; ++k) {
        if (tok_[k].kind != TokenKind::Word)
            continue;
        std::string w = normalize_word(without_apostrophes(tok_[k].lower));
        // "Received power (W):", "Delay in ms:": the unit the answer is asked in says its kind.
        bool as_unit = (k > 0 && tok_[k - 1].text == "(" && k + 1 < colon && tok_[k + 1].text == ")") ||
                       (k > 0 && tok_[k - 1].lower == "in" && k + 1 == colon);
        if (std::optional<std::string_view> kind = as_unit ? kind_of_heading_unit(tok_[k].lower) : std::nullopt) {
            if (std::size_t n = held_by("@" + std::string(*kind)); n > 0 && n < sets.size())
                telling.push_back("@" + std::string(*kind));
            continue;
        }
        // "Sine wave:", "Signal:": what the capability is of ("... of a sine wave") is its topic, whatever
        // result's meaning also says it.
        if (is_stop_word(w) || of_name.contains(w))
            continue;
        head = w;
        std::size_t holders = held_by(w);
        // "RL:", "CG:": the initials of one result's meaning.
        if (holders == 0 && w.size() >= 2 && w.size() <= 3 && !is_english_word(w)) {
            const OutputSpec *initials = nullptr;
            std::size_t n = 0;
            for (const OutputSpec &o : proc_.outputs)
                if (lead_initials(o.meaning).contains(w)) {
                    initials = &o;
                    ++n;
                }
            if (n == 1) {
                for (std::size_t d = 0; d < sets.size(); ++d)
                    if (&proc_.outputs[d] == initials)
                        sets[d].insert(w);
                holders = 1;
            }
        }
        // "cascade" of a name that says "cascaded": a word the name says in another form is the name's.
        auto in_name = [&] {
            return name_words_.contains(w) || std::any_of(name_words_.begin(), name_words_.end(), [&](const std::string &n) {
                       return n.size() >= 5 && w.size() >= 5 && (n.starts_with(w) || w.starts_with(n));
                   });
        };
        if (holders == 0 && !in_name())
            unknown.push_back(w);
        else if (holders > 0 && holders < sets.size())
            telling.push_back(w);
    }
    if (telling.empty())
        return;
    auto holds_all = [&](const WordSet &s) {
        return std::all_of(telling.begin(), telling.end(), [&](const std::string &w) { return s.contains(w); });
    };
    const OutputSpec *one = nullptr;
    std::size_t with_all = 0;
    for (std::size_t d = 0; d < sets.size(); ++d) {
        if (proc_.outputs[d].symbol == shown && holds_all(sets[d]))
            return;
        if (holds_all(sets[d])) {
            one = &proc_.outputs[d];
            ++with_all;
        }
    }
    if (with_all == 1 && unknown.empty()) {
        out_.target = one->symbol;
        out_.target_named = true;
        return;
    }
    // A result another rule picked stands unless the heading names one clearly; the primary is what is
    // shown when nothing asked for it.
    if (shown != proc_.primary)
        return;
    // "Signal energy:", "Convolution length:": where no one result has every word, the noun the heading
    // ends in says which, when it heads one result's meaning.
    if (std::vector<std::size_t> named = outputs_named_by(proc_.outputs, head); named.size() == 1 && unknown.empty()) {
        if (proc_.outputs[named.front()].symbol != shown) {
            out_.target = proc_.outputs[named.front()].symbol;
            out_.target_named = true;
        }
        return;
    }
    std::vector<std::string> said;
    for (const std::string &w : telling)
        said.push_back(w.starts_with("@") ? "a unit of " + w.substr(1) : w);
    doubt(fmt::format("the heading '{}' names a result other than {}", fmt::join(said, " "), shown));
}

// "how many bins from the centre is the first null?": the count is of a unit; the thing measured is the
// subject after "is", and an output whose symbol spells it ("first_null_bins") is the one asked.
void Reader::subject_after_how_many() {
    if (!out_.target || target_by_symbol_ || target_by_unit_ || target_by_qualifier_)
        return;
    auto [start, end] = asked_clause(ask_tok_);
    std::size_t k = start;
    while (k + 1 < end && !(ask_tok_[k].lower == "how" && ask_tok_[k + 1].lower == "many"))
        ++k;
    if (k + 1 >= end)
        return;
    std::size_t is = k + 2;
    while (is < end && ask_tok_[is].lower != "is" && ask_tok_[is].lower != "are")
        ++is;
    std::vector<std::string> subject;
    for (std::size_t i = is + 1; i < end && ask_tok_[i].kind == TokenKind::Word && ask_tok_[i].lower != "of"; ++i)
        if (std::string w = normalize_word(ask_tok_[i].lower); !is_stop_word(w) && w != "the")
            subject.push_back(w);
    if (subject.size() < 2)
        return;
    const OutputSpec *found = nullptr;
    for (const OutputSpec &o : proc_.outputs) {
        WordSet pieces;
        std::string symbol = unicode::lower(o.symbol); // the pieces are views into it
        for (std::string_view piece : split_all_pieces(symbol))
            pieces.insert(normalize_word(std::string(piece)));
        if (!std::all_of(subject.begin(), subject.end(), [&](const std::string &w) { return pieces.contains(w); }))
            continue;
        if (found)
            return;
        found = &o;
    }
    if (found && found->symbol != *out_.target) {
        out_.target = found->symbol;
        target_by_qualifier_ = true;
    }
}

// "Does the response decay away - is the filter stable?": a question closing on the word that leads one
// output's meaning ("stable if every pole ...") asks for that output, not for the primary.
void Reader::yes_no_word_last() {
    if (!out_.target || target_by_symbol_ || target_by_unit_ || target_by_qualifier_)
        return;
    // "Is stable the filter with b = ...?": the verdict word straight after the opening verb, in another
    // language's order, asks for the one output that is that verdict ("stable if every pole ...").
    if (tok_.size() > 2 && (tok_[0].lower == "is" || tok_[0].lower == "are") && tok_[1].kind == TokenKind::Word) {
        const OutputSpec *verdict = nullptr;
        std::size_t found = 0;
        for (const OutputSpec &o : proc_.outputs)
            if (unicode::lower(o.meaning).starts_with(tok_[1].lower + " if ")) {
                verdict = &o;
                ++found;
            }
        if (found == 1 && (*out_.target == proc_.primary || verdict->symbol == *out_.target)) {
            out_.target = verdict->symbol;
            target_by_qualifier_ = true;
            return;
        }
    }
    // "Is y[n] = 1.6 y[n-1] - 0.9 y[n-2] + x[n] a stable recursion?", "Is my resonator stable if a1 = -1.9 ...?":
    // the last sentence asks yes or no, and one verdict word closes its clause, alone or before the thing
    // judged, so the verdict is asked.
    if (std::size_t open = yes_no_sentence_start(); open < tok_.size()) {
        auto closes = [&](std::size_t i) {
            return i >= tok_.size() || ends_sentence(tok_[i]) || tok_[i].lower == "if" || tok_[i].lower == "when";
        };
        const OutputSpec *verdict = nullptr;
        std::size_t seen = 0;
        for (std::size_t k = open + 1; k < tok_.size() && !ends_sentence(tok_[k]); ++k) {
            if (tok_[k].kind != TokenKind::Word)
                continue;
            const OutputSpec *one = nullptr;
            std::size_t found = 0;
            for (const OutputSpec &o : proc_.outputs)
                if (unicode::lower(o.meaning).starts_with(tok_[k].lower + " if ")) {
                    one = &o;
                    ++found;
                }
            if (found != 1)
                continue;
            if (!closes(k + 1) && !(tok_[k + 1].kind == TokenKind::Word && closes(k + 2)))
                continue;
            verdict = one;
            ++seen;
        }
        if (seen == 1 && (*out_.target == proc_.primary || verdict->symbol == *out_.target)) {
            out_.target = verdict->symbol;
            target_by_qualifier_ = true;
            return;
        }
    }
    std::size_t last = tok_.size();
    while (last > 0 && tok_[last - 1].kind != TokenKind::Word)
        --last;
    if (last == 0 || std::any_of(tok_.begin() + static_cast<std::ptrdiff_t>(last), tok_.end(),
                                 [](const QuestionToken &t) { return t.text != "?"; })) {
        // "is my filter stable? b = [...], a = [...]": the question first, then what it is asked of; the
        // clause closes at its question mark.
        auto mark = std::find_if(tok_.begin(), tok_.end(), [](const QuestionToken &t) { return t.text == "?"; });
        last = static_cast<std::size_t>(mark - tok_.begin());
        if (mark == tok_.end() || last == 0 || tok_[last - 1].kind != TokenKind::Word)
            return;
    }
    // The closing clause asks yes or no: "is the filter stable", not "a sine that is 340 V peak-to-peak".
    static constexpr std::string_view kVerdict[] = {"is", "are", "will", "would", "does", "do", "can"};
    std::size_t clause = last - 1;
    while (clause > 0 && tok_[clause - 1].kind == TokenKind::Word)
        --clause;
    if (std::find(std::begin(kVerdict), std::end(kVerdict), tok_[clause].lower) == std::end(kVerdict))
        return;
    std::string word = tok_[last - 1].lower;
    const OutputSpec *found = nullptr;
    for (const OutputSpec &o : proc_.outputs) {
        if (unicode::lower(o.meaning.substr(0, o.meaning.find(' '))) != word)
            continue;
        if (found)
            return;
        found = &o;
    }
    // The words may already have found it ("stable" of "stability") without naming it.
    if (found && (*out_.target == proc_.primary || found->symbol == *out_.target)) {
        out_.target = found->symbol;
        target_by_qualifier_ = true;
    }
}

// "Where is the peak of the DFT?": a place asked, not the largest value; the output that says where the
// largest lies ("bin of the largest magnitude") answers it.
void Reader::where_the_largest_lies() {
    const OutputSpec *t = target_output();
    if (target_by_symbol_ || target_by_unit_)
        return;
    auto [start, end] = asked_clause(ask_tok_);
    static constexpr std::string_view kExtreme[] = {"peak", "maximum", "max", "largest", "highest", "biggest"};
    auto extreme = [&](std::size_t k) {
        return k < end && std::find(std::begin(kExtreme), std::end(kExtreme), ask_tok_[k].lower) != std::end(kExtreme);
    };
    // "the peak location", "position of the maximum": a place noun beside the extreme asks where it lies.
    bool placed = false;
    for (std::size_t k = start; k < end && !placed; ++k) {
        std::string w = normalize_word(ask_tok_[k].lower);
        if (w != "location" && w != "position")
            continue;
        std::size_t after = k + 1;
        if (after < end && ask_tok_[after].lower == "of")
            ++after;
        if (after < end && ask_tok_[after].lower == "the")
            ++after;
        placed = (k > start && extreme(k - 1)) || (after > k + 1 && extreme(after));
    }
    // "which bin holds the largest |X[k]|", "what lag gives the peak": the place of the extreme is asked.
    // "find the bin k with the largest magnitude": an asking verb before the place noun.
    bool which_place = false;
    const std::string opener = start < end ? ask_tok_[start].lower : std::string();
    if (opener == "which" || opener == "what" || opener == "find" || opener == "give" || opener == "determine" ||
        opener == "identify")
        for (std::size_t k = start + 1; k < std::min(end, start + 4) && !which_place; ++k) {
            std::string w = normalize_word(ask_tok_[k].lower);
            // Not "what frequency is the peak at": a frequency may be the one a bin is at.
            if (w != "bin" && w != "index" && w != "lag")
                continue;
            for (std::size_t j = k + 1; j < end && !which_place; ++j)
                which_place = extreme(j);
        }
    placed = placed || which_place;
    if (start >= end || (ask_tok_[start].lower != "where" && !placed))
        return;
    // "peak location?" with no result named yet: the primary, which would lead, is the value placed.
    if (t == nullptr && placed) {
        auto primary = std::find_if(proc_.outputs.begin(), proc_.outputs.end(),
                                    [&](const OutputSpec &o) { return o.symbol == proc_.primary; });
        t = primary == proc_.outputs.end() ? nullptr : &*primary;
    }
    if (t == nullptr)
        return;
    // "where is the peak": the extreme itself is what is placed, not a result named ("where are the poles").
    if (std::none_of(ask_tok_.begin() + static_cast<std::ptrdiff_t>(start), ask_tok_.begin() + static_cast<std::ptrdiff_t>(end),
                     [&](const QuestionToken &tk) {
                         return std::find(std::begin(kExtreme), std::end(kExtreme), tk.lower) != std::end(kExtreme);
                     }))
        return;
    std::string lead = unicode::lower(t->meaning.substr(0, t->meaning.find(' ')));
    if (lead != "largest" && lead != "maximum" && lead != "peak" && lead != "highest" && !which_place)
        return;
    const OutputSpec *found = nullptr;
    for (const OutputSpec &o : proc_.outputs) {
        if (unicode::lower(o.meaning).find(" of the largest") == std::string::npos)
            continue;
        if (found) {
            found = nullptr;
            break;
        }
        found = &o;
    }
    if (found == nullptr) {
        doubt("the question asks where the largest value lies, which this capability does not say");
        return;
    }
    if (!out_.target)
        std::erase(out_.doubts, std::string(kNoResultNamed));
    out_.target = found->symbol;
    target_by_qualifier_ = true;
}

// "the sum of the squared DFT magnitudes", "the average of the correlation values": a sum or mean of
// this capability's results, when none of them is one, is another question's answer.
void Reader::aggregate_not_given() {
    static constexpr std::string_view kAggregate[] = {"sum",  "total",   "product", "average", "mean",
                                                      "peak", "maximum", "minimum", "largest", "smallest"};
    static constexpr std::string_view kAsking[] = {"what", "whats", "is", "s", "the", "a", "find", "compute",
                                                   "calculate", "give", "me", "get", "work", "out", "tell", "us"};
    auto [start, end] = asked_clause(ask_tok_);
    std::size_t k = start;
    while (k < end && std::find(std::begin(kAsking), std::end(kAsking), ask_tok_[k].lower) != std::end(kAsking))
        ++k;
    if (k + 1 >= end || ask_tok_[k + 1].lower != "of" ||
        std::find(std::begin(kAggregate), std::end(kAggregate), ask_tok_[k].lower) == std::end(kAggregate))
        return;
    std::vector<std::string> head{ask_tok_[k].lower};
    WordSet own;
    add_words(own, proc_.name);
    for (const OutputSpec &o : proc_.outputs) {
        add_words(own, o.meaning);
        own.insert(normalize_word(unicode::lower(o.symbol)));
    }
    for (const InputSpec &in : proc_.inputs)
        add_words(own, in.meaning);
    for (const std::string &w : proc_.keywords)
        add_words(own, w);
    bool given = name_words_.contains(head.front()) || own.contains(head.front());
    for (const OutputSpec &o : proc_.outputs)
        given = given || output_word_set(o).contains(head.front());
    // "sum of -10 dBm, -13 dBm and -7 dBm", "sum of [-20; -23] dBm": the sum of the values stated is the
    // total this capability gives.
    given = given || (head.front() == "sum" && own.contains("total") && k + 2 < end &&
                      (ask_tok_[k + 2].kind == TokenKind::Number || ask_tok_[k + 2].kind == TokenKind::List));
    // An extreme ("peak", "maximum") may be any result's; only a sum or a mean must be given as such.
    bool extreme = std::find(std::begin(kAggregate), std::begin(kAggregate) + 5, head.front()) == std::begin(kAggregate) + 5;
    if (!given && !extreme) {
        doubt(fmt::format("the asked '{}' is not a result this capability gives", head.front()));
        return;
    }
    // "the average of the DFT magnitudes": the mean of another capability's results, not of the samples.
    for (std::size_t i = k + 2; i < end && ask_tok_[i].kind == TokenKind::Word; ++i) {
        // "the average of the full-wave rectified wave": a compound on the capability's own word is a kind
        // of its own thing; the evidence reads the kind.
        if (std::vector<std::string_view> pieces = dash_pieces(ask_tok_[i].lower);
            pieces.size() > 1 && own.contains(normalize_word(pieces.back())))
            continue;
        for (std::string_view piece : dash_pieces(ask_tok_[i].lower)) {
            std::string p = normalize_word(piece);
            if (p.size() < 2 || is_stop_word(p) || is_generic_word(p) || own.contains(p))
                continue;
            // Only a word that names another capability ("DFT") says whose results are summed.
            bool names_other = std::any_of(pack_.procedures.begin(), pack_.procedures.end(), [&](const Procedure &q) {
                WordSet name;
                add_words(name, q.name);
                // "autocorrelation" of "correlation": a compound on another capability's word.
                return q.key != proc_.key &&
                       (name.contains(p) || std::any_of(name.begin(), name.end(), [&](const std::string &w) {
                            return w.size() >= 6 && p.size() > w.size() && p.ends_with(w) && !own.contains(w);
                        }));
            });
            if (!names_other)
                continue;
            doubt(fmt::format("the {} asked is of '{}', which this capability does not give", head.front(), p));
            return;
        }
    }
}

// "how many samples does the result span?": "how many" of the things a count output counts
// ("number of output samples") asks for that count.
std::optional<std::string> Reader::count_asked() const {
    for (std::size_t k = 1; k + 1 < tok_.size(); ++k) {
        if (tok_[k].lower != "many" || tok_[k - 1].lower != "how")
            continue;
        std::size_t j = k + 1;
        while (j < tok_.size() && tok_[j].kind == TokenKind::Word && j < k + 3 && !is_stop_word(tok_[j].lower) &&
               !unit_token_[j])
            ++j;
        if (j == k + 1)
            return std::nullopt;
        // "how many output samples", "how many points come out": the counted noun is the last word, or the first.
        for (std::size_t at : {j - 1, k + 1}) {
            std::string noun = normalize_word(without_apostrophes(tok_[at].lower));
            // "how many points (pts, values) does the result have": the samples of a sequence.
            if (noun == "point" || noun == "pt" || noun == "pts" || noun == "value" || noun == "term")
                noun = "sample";
            std::optional<std::string> found;
            bool several = false;
            for (const OutputSpec &o : proc_.outputs) {
                if (!is_count_output(o))
                    continue;
                WordSet counted = meaning_and_symbol_words(o.meaning, "");
                if (!counted.contains(noun))
                    continue;
                several = several || found.has_value();
                found = o.symbol;
            }
            if (several)
                return std::nullopt;
            if (found)
                return found;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// "a unit step", "an impulse": the question says a word of the capability's name that no sibling's name
// has, so samples asked are this capability's.
// "An RMS meter ... what does it show?", "switched to return-loss mode": a word anywhere in the question
// that only a result other than the first has, which then is what it shows.
bool Reader::says_other_result() const {
    auto primary = std::find_if(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) { return o.symbol == proc_.primary; });
    WordSet first = primary != proc_.outputs.end() ? output_word_set(*primary) : WordSet{};
    // "the analytic-signal envelope": the first result's own word said as well names it.
    WordSet others;
    for (const OutputSpec &o : proc_.outputs)
        if (o.symbol != proc_.primary)
            for (const std::string &w : output_word_set(o))
                others.insert(w);
    if (std::any_of(first.begin(), first.end(), [&](const std::string &w) {
            return unicode::code_point_count(w) >= 3 && !others.contains(w) && !is_stop_word(w) && !is_generic_word(w) && qw_.contains(w);
        }))
        return false;
    for (const OutputSpec &o : proc_.outputs) {
        if (o.symbol == proc_.primary)
            continue;
        for (const std::string &w : output_word_set(o))
            if (unicode::code_point_count(w) >= 3 && !first.contains(w) && !is_stop_word(w) &&
                !is_generic_word(w) && qw_.contains(w))
                return true;
    }
    return false;
}

// The asked head holds no word but those that ask for what comes out ("what do I get", "what will it show").
bool Reader::asks_only_what_comes_out(const std::vector<std::string> &head) const {
    static constexpr std::string_view kPlain[] = {"do", "doe", "does", "did", "i", "we", "you", "get", "got", "end", "come", "show",
                                                  "see", "happen", "answer", "output", "out", "up", "me", "us"};
    return std::all_of(head.begin(), head.end(), [](const std::string &h) {
        std::string w = normalize_word(without_apostrophes(h));
        return is_stop_word(w) || is_generic_word(w) || std::find(std::begin(kPlain), std::end(kPlain), w) != std::end(kPlain);
    });
}

bool Reader::says_own_name_word() const {
    WordSet theirs;
    for (const std::string &id : sibling_capability_ids(model_, pack_, proc_))
        for (const Procedure &p : pack_.procedures)
            if (p.key == id && p.key != proc_.key)
                for (const ContentWord &c : content_words(p.name))
                    theirs.insert(c.word);
    std::vector<ContentWord> mine = content_words(proc_.name);
    return std::any_of(mine.begin(), mine.end(), [&](const ContentWord &c) { return !theirs.contains(c.word) && qw_.contains(c.word); });
}

// "an SNR of 35 dB ... Shannon limit?" read as the minimum SNR: a value the reading could not place is
// labelled with the asked result's own word, so the question gives what this reading would answer.
void Reader::asked_result_stated() {
    if (!out_.target)
        return;
    WordSet own;
    std::string symbol = unicode::lower(*out_.target);
    own.insert(normalize_word(symbol));
    static constexpr std::string_view kUnitPieces[] = {"db", "dbm", "dbw", "dbi", "hz", "deg", "rad", "mag", "min", "max"};
    for (std::string_view piece : split_all_pieces(symbol))
        if (unicode::code_point_count(piece) >= 3 &&
            std::find(std::begin(kUnitPieces), std::end(kUnitPieces), piece) == std::end(kUnitPieces))
            own.insert(normalize_word(std::string(piece)));
    for (std::size_t k : values_left_) {
        std::size_t i = k;
        while (i > 0 && k - i < 3 &&
               (tok_[i - 1].lower == "of" || tok_[i - 1].lower == "is" || tok_[i - 1].text == "=" ||
                tok_[i - 1].text == ":" || tok_[i - 1].lower == "a" || tok_[i - 1].lower == "an" || tok_[i - 1].lower == "the"))
            --i;
        if (i == 0 || tok_[i - 1].kind != TokenKind::Word)
            continue;
        if (own.contains(normalize_word(without_apostrophes(tok_[i - 1].lower)))) {
            doubt(fmt::format("the question states {} as {}, which this reading would give", *out_.target, tok_[k].text));
            return;
        }
    }
}

// "How deep is the modulation, as an index?": the noun after "as a" that leads one output's meaning
// ("modulation index") says the form the answer is asked in, and so the output.
void Reader::output_named_after_as() {
    for (std::size_t i = 0; i + 2 < tok_.size(); ++i) {
        if (tok_[i].lower != "as" || (tok_[i + 1].lower != "a" && tok_[i + 1].lower != "an"))
            continue;
        std::size_t j = i + 2;
        if (tok_[j].kind != TokenKind::Word || used_[j] || unit_token_[j])
            continue;
        std::string noun = normalize_word(tok_[j].lower);
        // "as a number" asks for a plain value, not for a count.
        if (is_stop_word(noun) || is_generic_word(noun) || noun == "number" || noun == "value")
            continue;
        const OutputSpec *one = nullptr;
        for (const OutputSpec &o : proc_.outputs) {
            std::vector<QuestionToken> meaning = tokenize_question(o.meaning);
            std::vector<std::string> lead = noun_phrase(meaning, 0, meaning.size()).head;
            // "power ratio P2/P1": the symbol after the noun writes it, it is no noun.
            while (!lead.empty() && !std::all_of(lead.back().begin(), lead.back().end(), [](char ch) {
                       return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
                   }))
                lead.pop_back();
            // "as a power ratio": the noun with the word before it in the meaning.
            bool two_words = lead.size() >= 2 && j + 1 < tok_.size() && tok_[j + 1].kind == TokenKind::Word &&
                             normalize_word(lead[lead.size() - 2]) == noun &&
                             normalize_word(lead.back()) == normalize_word(tok_[j + 1].lower);
            if (lead.empty() || (normalize_word(lead.back()) != noun && !two_words))
                continue;
            if (one != nullptr)
                return;
            one = &o;
        }
        if (one == nullptr)
            continue;
        if (!out_.target)
            std::erase(out_.doubts, std::string(kNoResultNamed));
        out_.target = one->symbol;
        target_by_unit_ = true;
        return;
    }
}

// "how many samples come out": a count asked of the noun one output counts ("number of output samples")
// asks for that count, not for the things counted.
// "zeros (real ascending, ...)", "the lags, ...": a result whose meaning opens with the plural it is named by
// is the list of those things, not a measure in them ("group delay in samples").
bool Reader::output_is_its_things(const std::string &symbol, const std::string &plural) const {
    for (const OutputSpec &o : proc_.outputs) {
        if (o.symbol != symbol)
            continue;
        for (const QuestionToken &t : tokenize_question(o.meaning))
            if (t.kind == TokenKind::Word && t.lower != "the")
                return t.lower == plural;
    }
    return false;
}

void Reader::count_of_noun_asked() {
    if (target_by_symbol_) {
        // "how many zeros does it have": the result named is the list of them, not their count.
        for (std::size_t k = 2; k < tok_.size() && out_.target; ++k)
            if (tok_[k - 2].lower == "how" && tok_[k - 1].lower == "many" && tok_[k].kind == TokenKind::Word &&
                tok_[k].lower != normalize_word(tok_[k].lower) && tok_[k].lower == unicode::lower(*out_.target) &&
                output_is_its_things(*out_.target, tok_[k].lower)) {
                doubt(fmt::format("the question asks how many {}, and the result {} lists them", tok_[k].text, *out_.target));
                return;
            }
        return;
    }
    for (std::size_t k = 2; k < tok_.size(); ++k) {
        if (tok_[k - 2].lower != "how" || tok_[k - 1].lower != "many" || tok_[k].kind != TokenKind::Word)
            continue;
        std::string noun = normalize_word(tok_[k].lower);
        const OutputSpec *one = nullptr;
        for (const OutputSpec &o : proc_.outputs) {
            if (!unicode::lower(o.meaning).starts_with("number of"))
                continue;
            bool holds = false;
            for (const QuestionToken &t : tokenize_question(o.meaning))
                holds = holds || (t.kind == TokenKind::Word && normalize_word(t.lower) == noun);
            if (!holds)
                continue;
            if (one != nullptr)
                return;
            one = &o;
        }
        if (one == nullptr) {
            // "How many levels of Haar DWT fit ...": the count of an input asks for what the reading takes as
            // given.
            for (const InputSpec &in : proc_.inputs) {
                bool given = std::any_of(out_.inputs.begin(), out_.inputs.end(),
                                         [&](const auto &e) { return e.first == in.symbol; });
                if (!unicode::lower(in.meaning).starts_with("number of") || !given)
                    continue;
                for (const QuestionToken &t : tokenize_question(in.meaning))
                    if (t.kind == TokenKind::Word && normalize_word(t.lower) == noun) {
                        doubt(fmt::format("the question asks how many {}, which this reading takes as given ({})",
                                          tok_[k].text, in.symbol));
                        return;
                    }
            }
            // "how many poles does it have": a thing some result lists or describes, counted, when no result
            // is its number; a list or a radius shown would claim a count. "in samples", "how many dB": a
            // measure, not a thing counted.
            // "how many bits in error per bit", "how many samples of delay": a rate or a measure of something.
            static constexpr std::string_view kMeasureOf[] = {"in", "per", "of", "out"};
            if (!out_.target || parse_unit(tok_[k].text).has_value() ||
                (k + 1 < tok_.size() && std::find(std::begin(kMeasureOf), std::end(kMeasureOf), tok_[k + 1].lower) != std::end(kMeasureOf)))
                return;
            for (const OutputSpec &o : proc_.outputs) {
                std::vector<QuestionToken> m = tokenize_question(o.meaning);
                for (std::size_t j = 0; j < m.size(); ++j)
                    if (m[j].kind == TokenKind::Word && normalize_word(m[j].lower) == noun &&
                        !(j > 0 && m[j - 1].lower == "in") && !(j > 1 && m[j - 2].lower == "in")) {
                        doubt(fmt::format("the question asks how many {}, a count no result of this capability gives",
                                          tok_[k].text));
                        return;
                    }
            }
            return;
        }
        if (!out_.target)
            std::erase(out_.doubts, std::string(kNoResultNamed));
        out_.target = one->symbol;
        target_by_qualifier_ = true;
        return;
    }
}

// "at which frequencies do the estimates come out": a plural asked where the target's meaning has the word
// only in the singular ("frequency of the largest PSD value") and one other output writes the plural
// ("frequencies k fs / N") asks for that one, a list.
void Reader::plural_of_another_output() {
    std::vector<std::string> head = asked_words(ask_tok_);
    const OutputSpec *now = target_output();
    if (now == nullptr || head.empty() || target_by_symbol_ || target_by_unit_)
        return;
    std::string written = without_apostrophes(head.back());
    // "... fs=4 Hz frequencies": a plural ending the question right after a value is asked too.
    std::size_t last = !tok_.empty() && tok_.back().text == "?" ? tok_.size() - 1 : tok_.size();
    if (last >= 2 && tok_[last - 1].kind == TokenKind::Word && !unit_token_[last - 1] &&
        (tok_[last - 2].kind == TokenKind::Number || unit_token_[last - 2]) &&
        normalize_word(tok_[last - 1].lower) != tok_[last - 1].lower)
        written = without_apostrophes(tok_[last - 1].lower);
    if (normalize_word(written) == written || unicode::code_point_count(written) < 4)
        return;
    auto writes = [&](const OutputSpec &o) {
        for (const QuestionToken &t : tokenize_question(o.meaning))
            if (t.kind == TokenKind::Word && t.lower == written)
                return true;
        return unicode::lower(o.symbol) == written;
    };
    if (writes(*now))
        return;
    const OutputSpec *one = nullptr;
    for (const OutputSpec &o : proc_.outputs) {
        if (&o == now || !writes(o))
            continue;
        if (one != nullptr)
            return;
        one = &o;
    }
    if (one == nullptr)
        return;
    out_.target = one->symbol;
    target_by_qualifier_ = true;
}

// "What's h[n] for the recursive filter ...": a symbol asked with an index is a sequence; read as a
// result of another name ("H(z = 1)") it asks for something this capability does not give.
void Reader::indexed_symbol_asked() {
    // "the phase of X[1]": a numbered element of a sequence this capability gives for every index, where it
    // takes no index, asks for one element; the whole answers another question.
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
        const QuestionToken &t = tok_[k], &br = tok_[k + 1];
        if (t.kind != TokenKind::Word || t.text.size() > 2 || br.spaced || br.text.size() < 3 || br.text.front() != '[' ||
            br.text.back() != ']' || !std::isdigit(static_cast<unsigned char>(br.text[1])))
            continue;
        for (const OutputSpec &o : proc_.outputs) {
            std::size_t at = o.meaning.find(t.text + "[");
            if (at == std::string::npos || at + t.text.size() + 2 >= o.meaning.size() ||
                o.meaning[at + t.text.size() + 2] != ']')
                continue;
            std::string index(1, o.meaning[at + t.text.size() + 1]);
            if (!std::isalpha(static_cast<unsigned char>(index[0])) ||
                std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) { return in.symbol == index; }))
                continue;
            // "X[0..7]" of 8 samples: every index, as many as the list given has.
            std::vector<QuestionToken> span = tokenize_question(std::string_view(br.text).substr(1, br.text.size() - 2));
            if (span.size() == 3 && span[1].text == ".." && span[0].kind == TokenKind::Number && span[0].value == 0.0 &&
                span[2].kind == TokenKind::Number && lists_all_of_length(span[2].value + 1.0))
                continue;
            doubt(fmt::format("the question asks for {}{} alone, which this capability gives only for every {}", t.text, br.text, index));
            return;
        }
    }
    // "numerator coefficient b0", "what is h3": one element of a list this capability gives whole, when no
    // output of its own is named so; the list shown would answer another question.
    NounPhrase phrase = asked_phrase(ask_tok_);
    for (std::size_t k = 0; k < std::min(phrase.head_end, ask_tok_.size()); ++k) {
        const QuestionToken &t = ask_tok_[k];
        if (t.kind != TokenKind::Word || (k + 1 < ask_tok_.size() && (ask_tok_[k + 1].text == "=" || ask_tok_[k + 1].text == ":")))
            continue;
        auto named = [&](const std::string &symbol) { return symbol == t.text; };
        if (std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) { return named(o.symbol); }) ||
            std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) { return named(in.symbol); }))
            continue;
        for (const OutputSpec &o : proc_.outputs) {
            std::string_view rest = std::string_view(t.text);
            if (o.symbol.empty() || !rest.starts_with(o.symbol) || o.meaning.find(o.symbol + "[") == std::string::npos)
                continue;
            rest.remove_prefix(o.symbol.size());
            if (rest.starts_with("_"))
                rest.remove_prefix(1);
            if (!rest.empty() && rest.size() <= 2 && std::all_of(rest.begin(), rest.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
                doubt(fmt::format("the question asks for {} alone, which this capability gives only in the list {}", t.text,
                                  o.symbol));
                return;
            }
        }
    }
    std::vector<std::string> head = asked_words(ask_tok_);
    if (head.size() != 1 || unicode::code_point_count(head.front()) > 2)
        return;
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Word || tok_[k].lower != head.front() || tok_[k + 1].spaced ||
            !(tok_[k + 1].text.starts_with("[n") || tok_[k + 1].text.starts_with("[k")))
            continue;
        // "X[k] = 6, 0, 2, 0": a label of stated values is given, not asked.
        if (k + 2 < tok_.size() && (tok_[k + 2].text == "=" || tok_[k + 2].text == ":"))
            continue;
        const std::string &symbol = tok_[k].text;
        // "real parts of x[n]": an output's meaning may write the sequence it gives.
        bool given = std::any_of(proc_.outputs.begin(), proc_.outputs.end(),
                                 [&](const OutputSpec &o) {
                                     return o.symbol == symbol || o.meaning.find(symbol + "[") != std::string::npos;
                                 }) ||
                     std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                                 [&](const InputSpec &in) { return in.symbol == symbol; });
        if (!given && out_.target && *out_.target != symbol)
            doubt(fmt::format("the question asks for the sequence {}{}, which this capability does not give", symbol,
                              tok_[k + 1].text));
        return;
    }
}

// "What quarter-wave section matches a load ...": a word read as a value that opens the asked phrase only
// describes the thing asked for; when this capability knows nothing of that thing ("section"), it is
// asked for something else than this capability's result.
void Reader::thing_described_asked() {
    NounPhrase phrase = asked_phrase(ask_tok_);
    auto own = model_.evidence_words.find(proc_.key);
    if (own == model_.evidence_words.end())
        return;
    // "Z of the section": a symbol asked of a thing this capability knows nothing of is that thing's.
    const std::string &symbol = phrase.head.empty() ? std::string() : phrase.head.front();
    if (phrase.head.size() == 1 && unicode::code_point_count(symbol) <= 2 && !is_stop_word(symbol) && symbol != "db" &&
        phrase.head_end > 0 && phrase.head_end < ask_tok_.size() && ask_tok_[phrase.head_end].lower == "of" &&
        !parse_unit(ask_tok_[phrase.head_end - 1].text) && !unit_spelling(ask_tok_[phrase.head_end - 1].text).unit &&
        !phrase.complement.empty()) {
        std::string thing = normalize_word(without_apostrophes(phrase.complement.front()));
        if (unicode::code_point_count(thing) >= 4 && !is_stop_word(thing) && !is_generic_word(thing) &&
            !own->second.contains(thing) && model_.word_weights.contains(thing))
            doubt(fmt::format("the question asks for the {} of the {}, which this capability does not give",
                              phrase.head.front(), phrase.complement.front()));
    }
    if (phrase.head.size() < 2 || phrase.head_end > tok_.size())
        return;
    std::size_t first = tok_.size();
    for (std::size_t k = 0; k < phrase.head_end && first == tok_.size(); ++k)
        if (tok_[k].kind == TokenKind::Word && tok_[k].lower == phrase.head.front())
            first = k;
    if (first == tok_.size() || !used_[first] || unit_token_[first] || first + 1 >= tok_.size() ||
        tok_[first + 1].kind != TokenKind::Word)
        return;
    std::string noun = normalize_word(without_apostrophes(tok_[first + 1].lower));
    if (unicode::code_point_count(noun) < 4 || is_stop_word(noun) || is_generic_word(noun) || own->second.contains(noun) ||
        !model_.word_weights.contains(noun))
        return;
    doubt(fmt::format("the question asks for the {} {}, which this capability does not give", tok_[first].text,
                      tok_[first + 1].text));
}

// "the largest magnitude in [0.3, -1.7, 1.2]": a result of the samples' transform (|X[k]|) asked by a
// question that says no word of the transform; the list's own largest value is another result.
void Reader::transform_unsaid() {
    const OutputSpec *o = target_output();
    if (o == nullptr)
        return;
    // "the Fourier transform of x" read by a capability whose result is the Hilbert transform: a transform
    // the question names by another name is another transform.
    {
        WordSet names, own;
        for (const std::string *text : {&proc_.name, &o->meaning}) {
            std::vector<QuestionToken> m = tokenize_question(*text);
            for (std::size_t j = 0; j < m.size(); ++j) {
                if (m[j].kind == TokenKind::Word)
                    own.insert(normalize_word(m[j].lower));
                if (j > 0 && normalize_word(m[j].lower) == "transform" && m[j - 1].kind == TokenKind::Word)
                    names.insert(normalize_word(m[j - 1].lower));
            }
        }
        for (const std::string &k : proc_.keywords)
            add_words(own, k);
        for (std::size_t k = 1; k < ask_tok_.size() && !names.empty(); ++k) {
            std::string said = normalize_word(ask_tok_[k - 1].lower);
            if (normalize_word(ask_tok_[k].lower) != "transform" || ask_tok_[k - 1].kind != TokenKind::Word ||
                unicode::code_point_count(said) < 3 || is_stop_word(said) || own.contains(said))
                continue;
            doubt(fmt::format("the question asks for the {} transform, which this capability does not give", ask_tok_[k - 1].text));
            return;
        }
    }
    std::size_t at = o->meaning.find("[k]");
    if (at == std::string::npos || at == 0 || o->meaning[at - 1] < 'A' || o->meaning[at - 1] > 'Z')
        return;
    // "the k = 2 coefficient of [...]": a bin asked by its index is of the transform.
    if (std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) { return in.symbol == "k"; }))
        return;
    const std::string transform(1, o->meaning[at - 1]);
    WordSet inputs, telling;
    for (const InputSpec &in : proc_.inputs)
        add_words(inputs, in.meaning);
    add_words(telling, proc_.name);
    add_words(telling, proc_.topic);
    // "of the sequence 4, -6, 2, 1": words for the samples themselves tell no transform; "each frequency
    // component" does.
    for (std::string_view w : {"sequence", "signal", "sample", "series", "data"})
        telling.erase(std::string(w));
    telling.insert("frequency");
    // "peak bin", "phase": the other outputs' own words tell the transform too.
    WordSet own;
    add_split_words(own, unicode::lower(o->symbol), '_');
    for (const OutputSpec &x : proc_.outputs) {
        const std::string symbol = unicode::lower(x.symbol); // the pieces point into it
        for (std::string_view piece : split_all_pieces(symbol))
            if (std::string w = normalize_word(std::string(piece)); unicode::code_point_count(w) >= 3 && !own.contains(w))
                telling.insert(w);
    }
    for (const QuestionToken &t : tok_) {
        if (t.text == transform || t.text.starts_with(transform + "["))
            return;
        std::string w = normalize_word(joined_word(t.text));
        if (t.kind == TokenKind::Word && telling.contains(w) && !inputs.contains(w) && !is_stop_word(w) && !is_generic_word(w))
            return;
        // "the largest spectral magnitude": the adjective of a telling word ("spectrum") tells it too.
        if (t.kind == TokenKind::Word && w.size() >= 7 && w.ends_with("al") && short_form_in(w.substr(0, w.size() - 2), telling))
            return;
    }
    doubt(fmt::format("the question asks for {}, of a transform it does not name", *out_.target));
}

// "Mic B recorded [...] and mic A recorded [...]. How many samples does A lag B?": lists labelled by
// letters that no input is named by are placed in the order given; asked of in another order, the
// result would answer for the lists swapped.
void Reader::labelled_lists_reordered() {
    if (lists_by_lag_)
        return; // placed by the asked relation itself
    auto letter = [](const QuestionToken &t) {
        return t.kind == TokenKind::Word && t.text.size() == 1 && t.text[0] >= 'A' && t.text[0] <= 'Z';
    };
    std::vector<std::string> labels;
    std::size_t last_list = 0;
    for (std::size_t i = 0; i < tok_.size(); ++i) {
        if (tok_[i].kind != TokenKind::List || !used_[i])
            continue;
        last_list = i;
        for (std::size_t j = i; j > 0 && i - j < 3; --j)
            if (letter(tok_[j - 1])) {
                labels.push_back(tok_[j - 1].text);
                break;
            }
    }
    if (labels.size() != 2 || labels[0] == labels[1])
        return;
    for (const std::string &l : labels)
        if (std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                        [&](const InputSpec &in) { return unicode::lower(in.symbol) == unicode::lower(l); }))
            return;
    std::vector<std::string> asked;
    for (std::size_t i = last_list + 1; i < tok_.size(); ++i)
        if (letter(tok_[i]) && (tok_[i].text == labels[0] || tok_[i].text == labels[1]) &&
            std::find(asked.begin(), asked.end(), tok_[i].text) == asked.end())
            asked.push_back(tok_[i].text);
    if (asked.size() == 2 && asked[0] != labels[0])
        doubt(fmt::format("the question gives {} before {} but asks of {} before {}", labels[0], labels[1], asked[0],
                          asked[1]));
}

// "the in-phase component": a word joined to a preposition is a word of its own, not the noun after the
// hyphen ("phase").
void Reader::prefixed_word_asked() {
    const OutputSpec *o = target_output();
    if (o == nullptr || target_by_symbol_ || target_by_unit_)
        return;
    WordSet words = output_word_set(*o);
    for (const std::string &h : asked_words(ask_tok_)) {
        std::vector<std::string_view> pieces = dash_pieces(h);
        if (pieces.size() != 2 || !(pieces[0] == "in" || pieces[0] == "out" || pieces[0] == "on" || pieces[0] == "off"))
            continue;
        std::string rest = normalize_word(std::string(pieces[1]));
        if (words.contains(rest) && !words.contains(joined_word(h))) {
            doubt(fmt::format("the asked '{}' is not the '{}' of {}", h, rest, o->symbol));
            return;
        }
    }
}

// "Sum of 1, 2, 3, 4?" read as the energy, "sum of x[n]^2": an asked word found only where an output's
// meaning defines it (after its colon) names no result; the primary shown instead would answer another
// question.
void Reader::defining_word_asked() {
    const OutputSpec *o = target_output();
    if (o == nullptr || out_.target_named || o->symbol == proc_.primary)
        return;
    std::string_view meaning = o->meaning;
    std::size_t colon = meaning.find(": ");
    if (colon == std::string_view::npos || meaning.find('(') < colon)
        return;
    WordSet named = meaning_and_symbol_words(meaning.substr(0, colon), o->symbol);
    WordSet defining = meaning_and_symbol_words(meaning.substr(colon + 2), "");
    // "sum of squares of [...]" of "sum of x[n]^2": the whole definition, its square too, states the result,
    // when the asked words say nothing else ("of the first differences", "of the DFT bins").
    if (meaning.substr(colon + 2).find("^2") != std::string_view::npos &&
        std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) { return t.lower == "squares" || t.lower == "squared"; }) &&
        std::all_of(defining.begin(), defining.end(), [&](const std::string &w) { return w.size() < 2 || qw_.contains(w); })) {
        static constexpr std::string_view kOfTheList[] = {"square", "squares", "squared", "sequence", "signal",
                                                          "reading", "data", "value", "sample", "number"};
        NounPhrase phrase = asked_phrase(ask_tok_);
        std::vector<std::string> words = phrase.head;
        words.insert(words.end(), phrase.complement.begin(), phrase.complement.end());
        std::vector<std::string> asked = asked_word_forms(words);
        bool only_the_definition = std::all_of(asked.begin(), asked.end(), [&](const std::string &w) {
            return defining.contains(w) || is_input_symbol(w) ||
                   std::find(std::begin(kOfTheList), std::end(kOfTheList), w) != std::end(kOfTheList);
        });
        if (only_the_definition) {
            out_.target_named = true;
            return;
        }
    }
    // "mean value of a Hann window" of "coherent gain: mean of w": a definition that reduces another result
    // ("<word> of w") is that result's own name when the asked head is only the reducing word and what it is
    // of names that other result ("window" of "window samples").
    if (std::string_view def = meaning.substr(colon + 2); def.find(" of ") != std::string_view::npos) {
        std::string_view reducer = def.substr(0, def.find(" of "));
        std::string_view of = def.substr(def.find(" of ") + 4);
        auto other = std::find_if(proc_.outputs.begin(), proc_.outputs.end(),
                                  [&](const OutputSpec &x) { return x.symbol == of && x.symbol != o->symbol; });
        NounPhrase phrase = asked_phrase(ask_tok_);
        if (other != proc_.outputs.end() && reducer.find(' ') == std::string_view::npos && !phrase.head.empty()) {
            static constexpr std::string_view kValueWords[] = {"value", "values", "level"};
            std::string reduce = normalize_word(std::string(reducer));
            std::vector<std::string> head = asked_word_forms(phrase.head);
            bool only_reducer =
                std::find(head.begin(), head.end(), reduce) != head.end() && std::all_of(head.begin(), head.end(), [&](const std::string &w) {
                    return w == reduce || std::find(std::begin(kValueWords), std::end(kValueWords), w) != std::end(kValueWords);
                });
            WordSet of_words = meaning_and_symbol_words(other->meaning, "");
            // What it is of: the asked clause's words after the head.
            auto [from, to] = asked_clause(ask_tok_);
            bool of_other = false;
            for (std::size_t k = std::max(from, phrase.head_end); k < to && k < ask_tok_.size(); ++k)
                of_other = of_other || (ask_tok_[k].kind == TokenKind::Word && of_words.contains(normalize_word(ask_tok_[k].lower)));
            if (only_reducer && of_other) {
                out_.target_named = true;
                return;
            }
        }
    }
    for (const std::string &w : read_as_output_words(proc_, asked_word_forms(asked_words(ask_tok_))))
        if (!is_stop_word(w) && defining.contains(w) && !named.contains(w)) {
            doubt(fmt::format("the asked '{}' is how {} is worked out, not a result this capability gives", w,
                              o->symbol));
            return;
        }
}

// "phase spectrum", "magnitude spectrum": one output's own one-word symbol asked beside nothing but words
// of the capability's name asks for that output, though another symbol holds the word too.
void Reader::symbol_beside_name_words() {
    std::vector<std::string> head = asked_word_forms(asked_words(ask_tok_));
    if (head.size() < 2)
        return;
    const OutputSpec *named = nullptr;
    std::size_t others = 0;
    for (std::size_t i = 0; i < head.size(); ++i) {
        const std::string &h = head[i];
        if (is_stop_word(h))
            continue;
        auto own = std::find_if(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
            std::string symbol = unicode::lower(o.symbol);
            return symbol.find('_') == std::string::npos && normalize_word(symbol) == h;
        });
        // "mean power": a second output's own symbol right after the first is the noun it qualifies, and
        // that output when its meaning says the qualifier ("average power").
        if (own != proc_.outputs.end() && named && named != &*own && i > 0 && head[i - 1] == normalize_word(unicode::lower(named->symbol))) {
            bool says = false;
            for (const std::string &w : word_set(own->meaning)) {
                std::vector<std::string_view> same = output_synonyms(w);
                says = says || w == head[i - 1] || std::find(same.begin(), same.end(), head[i - 1]) != same.end();
            }
            // "magnitude X" of "|X(f)|": the first output is a measure of the second symbol, so it is asked.
            std::vector<std::string> of = word_set(named->meaning);
            if (says && std::find(of.begin(), of.end(), normalize_word(unicode::lower(own->symbol))) == of.end()) {
                out_.target = own->symbol;
                target_by_qualifier_ = true;
                return;
            }
        }
        if (own != proc_.outputs.end() && !named)
            named = &*own;
        else if (name_words_.contains(h))
            ++others;
        else
            return;
    }
    // "DC gain in dB", "path loss": the asked unit, or an engineer's habit of the level, picks among the
    // outputs of that word ("loss" beside "loss_db").
    if (named == nullptr || others == 0 || output_in_asked_unit())
        return;
    std::string stem = unicode::lower(named->symbol) + "_";
    if (std::any_of(proc_.outputs.begin(), proc_.outputs.end(),
                    [&](const OutputSpec &o) { return unicode::lower(o.symbol).starts_with(stem); }))
        return;
    out_.target = named->symbol;
    target_by_symbol_ = true;
}

// "how wide is the main lobe in Hz?": one asked word that no output of the capability holds, and a unit
// that only one output is given in, ask for that output.
bool Reader::unit_picks_alone(const OutputSpec &in_unit, const std::vector<std::string> &head) const {
    if (head.size() != 1 || is_stop_word(head.front()) || name_words_.contains(head.front()))
        return false;
    std::vector<std::string> read = read_as_output_words(proc_, head);
    return std::none_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
        WordSet words = output_word_set(o);
        return &o != &in_unit && (words.contains(head.front()) || words.contains(read.front()));
    });
}

// "at which lag?": a singular word whose plural is a list's symbol ("lags") asks for the one output whose
// symbol holds the word itself ("peak_lag"), not for the list.
void Reader::singular_of_plural_symbol() {
    std::vector<std::string> head = asked_words(ask_tok_);
    const OutputSpec *now = target_output();
    if (now == nullptr || head.empty() || head.back().ends_with("s") ||
        unicode::lower(now->symbol) != head.back() + "s")
        return;
    const OutputSpec *one = nullptr;
    for (const OutputSpec &o : proc_.outputs) {
        std::string symbol = unicode::lower(o.symbol);
        for (std::string_view piece : split_all_pieces(symbol))
            if (piece == head.back() && &o != now) {
                if (one != nullptr && one != &o)
                    return;
                one = &o;
            }
    }
    // "where is the pole": a noun that heads the plural's meaning ("poles (...)") and only qualifies the
    // other's ("largest pole radius") asks for the plural.
    if (one == nullptr || (meaning_head(now->meaning) == head.back() && meaning_head(one->meaning) != head.back()))
        return;
    out_.target = one->symbol;
    target_by_qualifier_ = true;
}

// "the a coefficients": the target's own short symbol written before the asked word names it.
bool Reader::symbol_before_head() const {
    std::vector<std::string> head = asked_word_forms(asked_words(ask_tok_));
    if (!out_.target || head.empty())
        return false;
    for (std::size_t i = 0; i + 1 < tok_.size(); ++i)
        if (tok_[i].kind == TokenKind::Word && tok_[i].text == *out_.target &&
            unicode::code_point_count(tok_[i].text) <= 2 && normalize_word(tok_[i + 1].lower) == head.back())
            return true;
    return false;
}

// "coherent BFSK BER": every asked word is one of the target's, and the primary holds fewer of them.
bool Reader::head_words_name_target() const {
    std::vector<std::string> written = asked_word_forms(asked_words(ask_tok_));
    std::vector<std::string> head = read_as_output_words(proc_, written);
    const OutputSpec *target = target_output();
    if (target == nullptr || target->symbol == proc_.primary)
        return false;
    auto primary = std::find_if(proc_.outputs.begin(), proc_.outputs.end(),
                                [&](const OutputSpec &o) { return o.symbol == proc_.primary; });
    if (head.empty() || target == nullptr || primary == proc_.outputs.end())
        return false;
    WordSet t = qualifier_set(*target), p = qualifier_set(*primary), any;
    for (const OutputSpec &o : proc_.outputs)
        for (const std::string &w : qualifier_set(o))
            any.insert(w);
    // A word no output uses ("version", "remains") tells none of them apart.
    // An engineer's word read as the target's own ("quadrature" for "Hilbert") names it as two would.
    std::size_t in_target = 0, in_primary = 0, telling = 0;
    for (std::size_t i = 0; i < head.size(); ++i) {
        const std::string &w = head[i];
        std::size_t weight = w != written[i] ? 2 : 1;
        telling += any.contains(w) ? weight : 0;
        in_target += t.contains(w) ? weight : 0;
        in_primary += p.contains(w) ? weight : 0;
    }
    // "input impedance" is the capability's own name, whose answer is the primary.
    bool names_capability_only = true;
    for (std::size_t i = 0; i < head.size(); ++i)
        names_capability_only = names_capability_only && (name_words_.contains(written[i]) || !any.contains(head[i]));
    // One word ("Zin") is too little to lead with another result than the primary.
    return in_target >= 2 && in_target == telling && in_primary < in_target && !names_capability_only;
}

namespace {

// The words that lead an output's meaning, in plain words: the phrase before "of", "in" and the like
// ("first zero" of "first zero of the spectrum"), without a symbol written between bars ("|Zin|") or a
// stop or generic word; with the initials of two or three such words in a row ("bit error rate" is "ber").
WordSet plain_meaning_words(const OutputSpec &o, bool with_initials = true) {
    WordSet out;
    std::vector<QuestionToken> t = tokenize_question(o.meaning);
    t.resize(std::min(t.size(), noun_phrase(t, 0, t.size()).head_end));
    std::vector<std::string> run;
    for (std::size_t i = 0; i < t.size(); ++i) {
        bool barred = (i > 0 && t[i - 1].text == "|") || (i + 1 < t.size() && t[i + 1].text == "|");
        std::string w = normalize_word(without_apostrophes(t[i].lower));
        if (t[i].kind != TokenKind::Word || barred || is_stop_word(w)) {
            run.clear();
            continue;
        }
        for (std::string_view piece : dash_pieces(w))
            if (!piece.empty())
                run.push_back(std::string(piece));
        if (!is_generic_word(w))
            out.insert(w);
        for (std::size_t n = 2; with_initials && n <= 3 && n <= run.size(); ++n) {
            std::string initials;
            for (std::size_t k = run.size() - n; k < run.size(); ++k)
                initials += run[k][0];
            out.insert(initials);
        }
    }
    return out;
}

} // namespace

// "5 GHz, 2 km free space: wavelength?", "power fraction in the first pair": the primary stands for want
// of a named result, yet the asked clause says a word of one other output's own (its meaning's lead words
// or its symbol) that the primary and the capability's name lack. That output is asked; when two are
// said alike the question is doubted rather than answered with the primary.
void Reader::output_said_beside_primary() {
    // With no result named, a word of one output's own names it all the same ("what fraction of the speed
    // of light": the velocity factor).
    bool unnamed = !out_.target && std::find(out_.doubts.begin(), out_.doubts.end(), std::string(kNoResultNamed)) != out_.doubts.end();
    if ((!unnamed && (!out_.target || *out_.target != proc_.primary)) || target_by_symbol_ || target_by_unit_ ||
        target_by_qualifier_)
        return;
    auto own_words = [](const OutputSpec &o) {
        WordSet set = plain_meaning_words(o, false);
        std::string symbol = unicode::lower(o.symbol);
        for (std::string_view piece : split_all_pieces(symbol))
            if (unicode::code_point_count(piece) >= 3)
                set.insert(normalize_word(std::string(piece)));
        set.insert(normalize_word(symbol));
        // "Pusb", "Vavg": a quantity's capital before a lowercase word; the word names it ("usb power").
        const std::string &sym = o.symbol;
        if (sym.size() >= 4 && sym[0] >= 'A' && sym[0] <= 'Z' &&
            std::all_of(sym.begin() + 1, sym.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            set.insert(normalize_word(symbol.substr(1)));
        return set;
    };
    auto primary_it = std::find_if(proc_.outputs.begin(), proc_.outputs.end(),
                                   [&](const OutputSpec &o) { return o.symbol == proc_.primary; });
    const OutputSpec *primary = primary_it == proc_.outputs.end() ? nullptr : &*primary_it;
    if (primary == nullptr)
        return;
    // Any word of the primary's meaning, not only its lead ("minimum sampling rate"), names it.
    WordSet mine = own_words(*primary);
    for (const std::string &w : output_word_set(*primary))
        mine.insert(w);
    WordSet said;
    // "min SNR for ...": the asked noun is the primary's, though it names the capability too; only a word
    // of the asked phrase itself then names another output.
    std::vector<std::string> head = asked_words(ask_tok_);
    bool noun_is_primary = !head.empty() && mine.contains(normalize_word(without_apostrophes(head.back())));
    WordSet in_head;
    for (const std::string &h : head)
        in_head.insert(normalize_word(without_apostrophes(h)));
    // "fs 1 kHz a coefficients": a one-letter output symbol before a plural noun is that symbol, not an article.
    auto symbol_before_plural = [&](std::size_t k) {
        if (k + 1 >= tok_.size() || tok_[k].kind != TokenKind::Word || unicode::code_point_count(tok_[k].lower) != 1 ||
            tok_[k + 1].kind != TokenKind::Word || normalize_word(tok_[k + 1].lower) == tok_[k + 1].lower)
            return false;
        return std::any_of(proc_.outputs.begin(), proc_.outputs.end(),
                           [&](const OutputSpec &o) { return unicode::lower(o.symbol) == tok_[k].lower; });
    };
    // "VSWR 2:1 return loss?", "FM df=5kHz fm=2kHz carrier amplitude?": words that end a terse question right
    // after a value, with nothing setting them off, are what it asks, though the capability's name says them.
    std::size_t tail_from = tok_.size();
    {
        std::size_t stop = tok_.size();
        bool marked = stop > 0 && tok_[stop - 1].text == "?";
        stop -= marked ? 1 : 0;
        std::size_t j = stop;
        while (j > 0 && tok_[j - 1].kind == TokenKind::Word && !unit_token_[j - 1])
            --j;
        bool after_value = j > 0 && j < stop && (tok_[j - 1].kind == TokenKind::Number || unit_token_[j - 1]);
        // "gain 40 dB?": the value's own unit is no tail.
        if (after_value && tok_[j - 1].kind == TokenKind::Number)
            if (std::optional<UnitReading> unit = read_unit_after(tok_, j - 1))
                j += unit->count;
        // "assuming 70 % aperture efficiency?": words naming an input are the value's noun, not the result.
        auto names_input = [&](const std::string &word) {
            std::string w = normalize_word(word);
            return std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                std::vector<std::string> words = word_set(in.meaning);
                return std::find(words.begin(), words.end(), w) != words.end();
            });
        };
        if (after_value && j < stop && (marked || stop - j >= 2) && !is_question_verb(tok_[j].lower) &&
            (!is_stop_word(tok_[j].lower) || symbol_before_plural(j)) && !tok_[j].lower.ends_with("ed") &&
            !names_input(tok_[stop - 1].lower))
            tail_from = j;
    }
    auto in_tail = [&](std::size_t k) { return k >= tail_from && k < tok_.size() && tok_[k].kind == TokenKind::Word; };
    // One word after the values may be the noun they describe ("... at 10 GHz, radar?"); two or more ask.
    if (in_tail(tail_from) && !in_tail(tail_from + 1) && name_words_.contains(normalize_word(tok_[tail_from].lower)))
        tail_from = tok_.size();
    // "Symbol error probability?": every content word of the asked phrase is the primary's.
    {
        std::vector<std::string> asked = asked_words(tok_);
        bool any = false, all = true;
        for (const std::string &h : asked) {
            std::string w = normalize_word(without_apostrophes(h));
            if (is_stop_word(w) || is_generic_word(w))
                continue;
            std::vector<std::string_view> synonyms = output_synonyms(w);
            bool its = mine.contains(w) || std::any_of(synonyms.begin(), synonyms.end(), [&](std::string_view x) {
                           return mine.contains(normalize_word(std::string(x)));
                       });
            any = true;
            all = all && its;
        }
        if (any && all)
            return;
    }
    auto [start, end] = asked_clause(tok_);
    // The asked phrase's own sentence counts too ("quick check: ... per bit .... Symbol error probability?").
    std::vector<std::size_t> clause;
    for (std::size_t k = start; k < end && k < tok_.size(); ++k)
        clause.push_back(k);
    if (NounPhrase phrase = asked_phrase(tok_); !phrase.head.empty() && phrase.head_end <= tok_.size() &&
                                                (phrase.head_end <= start || phrase.head_end > end)) {
        std::size_t from = phrase.head_end - 1;
        while (from > 0 && std::string_view(".?!;").find(tok_[from - 1].text) == std::string_view::npos)
            --from;
        for (std::size_t k = from; k < tok_.size() && std::string_view(".?!;").find(tok_[k].text) == std::string_view::npos; ++k)
            clause.push_back(k);
    }
    for (std::size_t k = tail_from; in_tail(k); ++k)
        if (std::find(clause.begin(), clause.end(), k) == clause.end())
            clause.push_back(k);
    // "relative to the unmodulated carrier": what follows names the reference the result is measured
    // against, not the result.
    auto after_reference = [&](std::size_t k) {
        for (std::size_t j = k; j-- > 0 && k - j <= 6;) {
            if (std::string_view(".?!;,").find(tok_[j].text) != std::string_view::npos && tok_[j].kind == TokenKind::Symbol)
                return false;
            if (std::size_t n = reference_opening(tok_, j); n > 0 && j + n <= k)
                return true;
            // "before dividing by bits per symbol", "without dividing by ...": a step not taken names nothing asked.
            if ((tok_[j].lower == "before" || tok_[j].lower == "without") && j + 1 < k && tok_[j + 1].lower.ends_with("ing"))
                return true;
        }
        return false;
    };
    for (std::size_t k : clause) {
        if (after_reference(k))
            continue;
        // A label of a stated value ("max frequency 4 kHz", "amplitude is 30 V", "x = [...]"), or a word right
        // after one ("340 V peak-to-peak"), asks for nothing.
        bool label = false;
        for (std::size_t j = k + 1; j < tok_.size() && j <= k + 3 && !label; ++j) {
            label = tok_[j].kind == TokenKind::Number || tok_[j].text == "=" || tok_[j].text == "[";
            // "amplitude is 30 V" labels the value; "wavelength at 2 GHz" asks at it.
            if (tok_[j].kind != TokenKind::Word || (is_stop_word(tok_[j].lower) && tok_[j].lower != "is" &&
                                                     tok_[j].lower != "are" && tok_[j].lower != "of"))
                break;
        }
        // "... fs=2kHz denominator coeffs?": two or more words that end the question after a value ask.
        auto asking_tail = [&]() {
            std::size_t j = k;
            while (j < tok_.size() && tok_[j].kind == TokenKind::Word)
                ++j;
            return j - k >= 2 && j + 1 == tok_.size() && tok_[j].text == "?";
        };
        label = label || (k > 0 && (tok_[k - 1].kind == TokenKind::Number || unit_token_[k - 1]) && !asking_tail() &&
                          !in_tail(k));
        if (tok_[k].kind != TokenKind::Word || used_[k] || unit_token_[k] || label)
            continue;
        std::string w = normalize_word(without_apostrophes(tok_[k].lower));
        if ((is_stop_word(w) && !(in_tail(k) && symbol_before_plural(k))) ||
            (name_words_.contains(w) && (!in_tail(k) || mine.contains(w))))
            continue;
        // The primary's own word, or a short form of one ("min" of "minimum"): it is asked too. A word every
        // output shares ("coefficients" of numerator and denominator) tells none of them.
        bool shared = mine.contains(w) && std::all_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
                          return own_words(o).contains(w);
                      });
        if (shared)
            continue;
        if (mine.contains(w) || std::any_of(mine.begin(), mine.end(), [&](const std::string &m) {
                return unicode::code_point_count(w) >= 3 && m.size() > w.size() && m.starts_with(w);
            }))
            return;
        // "the resistive part of Zin": a symbol said after "of" is what the asked part is of, not the result.
        auto symbol_piece = [&](const std::string &x) {
            return std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
                std::string symbol = unicode::lower(o.symbol);
                for (std::string_view piece : split_all_pieces(symbol))
                    if (piece == x)
                        return true;
                return false;
            });
        };
        if (!is_english_word(w) && symbol_piece(w) && k > 0 &&
            (tok_[k - 1].lower == "of" || (k > 1 && tok_[k - 2].lower == "of" && (tok_[k - 1].lower == "the" || tok_[k - 1].lower == "its"))))
            continue;
        said.insert(std::move(w));
    }
    std::vector<std::size_t> best;
    std::size_t most = 0;
    for (std::size_t d = 0; d < proc_.outputs.size(); ++d) {
        const OutputSpec &o = proc_.outputs[d];
        // "lowpass (fp < fstop) or highpass": an output whose meaning offers its answers is asked by offering
        // them, not by saying one ("Cheby I lowpass: ... min order?").
        if (&o == primary || offers_answers(o))
            continue;
        WordSet theirs = own_words(o);
        std::size_t n = static_cast<std::size_t>(std::count_if(said.begin(), said.end(), [&](const std::string &w) {
            std::vector<std::string_view> synonyms = output_synonyms(w);
            return theirs.contains(w) || (unnamed && std::any_of(synonyms.begin(), synonyms.end(), [&](std::string_view x) {
                                              return theirs.contains(normalize_word(std::string(x)));
                                          }));
        }));
        if (n > most) {
            most = n;
            best.clear();
        }
        if (n == most && n > 0)
            best.push_back(d);
    }
    // The primary's noun asked beside another output's word: either may be meant.
    bool beside = noun_is_primary && std::none_of(best.begin(), best.end(), [&](std::size_t d) {
                      WordSet theirs = own_words(proc_.outputs[d]);
                      return std::any_of(in_head.begin(), in_head.end(), [&](const std::string &w) { return theirs.contains(w); });
                  });
    if (unnamed) {
        if (best.size() == 1) { // only a word of that output's own, none of the primary's
            out_.target = proc_.outputs[best.front()].symbol;
            target_by_qualifier_ = true;
            std::erase(out_.doubts, std::string(kNoResultNamed));
        }
        return;
    }
    // "Equivalent input noise temperature of a chain: ... NF 1 dB ...": every word of the other output's
    // meaning, said as one run, names it whole, where the primary's words are only labels of values.
    auto said_whole = [&](const OutputSpec &o) {
        std::vector<std::string> words;
        for (const QuestionToken &t : tokenize_question(o.meaning))
            if (t.kind == TokenKind::Word)
                words.push_back(normalize_word(t.lower));
        if (words.size() < 2 || std::any_of(words.begin(), words.end(), [](const std::string &w) { return is_stop_word(w); }))
            return false;
        for (std::size_t k = 0; k + words.size() <= tok_.size(); ++k) {
            bool all = true;
            for (std::size_t j = 0; j < words.size() && all; ++j)
                all = tok_[k + j].kind == TokenKind::Word && normalize_word(tok_[k + j].lower) == words[j];
            if (all)
                return true;
        }
        return false;
    };
    if (best.size() == 1 && beside && said_whole(proc_.outputs[best.front()]) && !said_whole(*primary)) {
        out_.target = proc_.outputs[best.front()].symbol;
        target_by_qualifier_ = true;
    } else if (std::optional<std::size_t> all = plural_of_all_asked(proc_, ask_tok_);
               all && (std::find(best.begin(), best.end(), *all) != best.end() ||
                       (best.size() == 1 && (" " + proc_.outputs[best.front()].meaning + " ").find(" one ") != std::string::npos))) {
        out_.target = proc_.outputs[*all].symbol;
        target_by_qualifier_ = true;
    } else if (best.size() == 1 && beside) {
        doubt(fmt::format("the question does not say which result it asks for: {} or {}", proc_.primary,
                          proc_.outputs[best.front()].symbol));
    } else if (best.size() == 1) {
        out_.target = proc_.outputs[best.front()].symbol;
        target_by_qualifier_ = true;
    } else if (best.size() > 1) {
        doubt(fmt::format("the question does not say which result it asks for: {} or {}",
                          proc_.outputs[best[0]].symbol, proc_.outputs[best[1]].symbol));
    }
}

// "the poles ... and the largest pole radius": the asked clause names another output too, by its symbol
// or every word (two or more) that leads its meaning; a word that labels a stated value ("amplitude 1")
// asks for nothing.
bool Reader::other_output_asked() const {
    auto [start, end] = asked_clause(tok_);
    WordSet clause;
    for (std::size_t k = start; k < end && k < tok_.size(); ++k) {
        bool label = k + 1 < tok_.size() && (tok_[k + 1].kind == TokenKind::Number || tok_[k + 1].text == "=");
        if (tok_[k].kind != TokenKind::Word || used_[k] || label)
            continue;
        std::string w = normalize_word(without_apostrophes(tok_[k].lower));
        for (std::string_view s : output_synonyms(w))
            clause.insert(normalize_word(s));
        clause.insert(std::move(w));
    }
    // The capability's own name ("the free-space path loss") asks for no output of it in particular.
    std::vector<QuestionToken> name = tokenize_question(proc_.name);
    WordSet named;
    for (const std::string &w : noun_phrase(name, 0, name.size()).head)
        named.insert(normalize_word(w));
    for (const OutputSpec &o : proc_.outputs) {
        if (o.symbol == *out_.target)
            continue;
        if (std::string symbol = normalize_word(unicode::lower(o.symbol)); clause.contains(symbol) && !named.contains(symbol))
            return true;
        WordSet lead = plain_meaning_words(o, false);
        auto all_in = [&](const WordSet &set) {
            return std::all_of(lead.begin(), lead.end(), [&](const std::string &w) { return set.contains(w); });
        };
        if (lead.size() >= 2 && all_in(clause) && !all_in(named))
            return true;
    }
    return false;
}

// "return loss", "peak value", "the lags": the asked words spell the target's symbol, less a unit suffix.
bool Reader::head_spells_target() const {
    std::vector<std::string> head = asked_words(ask_tok_);
    if (!out_.target || head.empty() || *out_.target == proc_.primary)
        return false;
    std::string joined;
    for (const std::string &h : head) {
        std::string w = without_apostrophes(h);
        if (is_stop_word(w) && unicode::code_point_count(w) < 3)
            continue;
        joined += (joined.empty() ? "" : "_") + w;
    }
    std::string symbol = unicode::lower(*out_.target);
    if (joined.empty() || joined.size() < 3)
        return false;
    static constexpr std::string_view kUnits[] = {"_db", "_dbm", "_dbw", "_dbi", "_hz", "_deg"};
    bool spelled = symbol == joined || std::any_of(std::begin(kUnits), std::end(kUnits), [&](std::string_view u) {
                       return symbol == joined + std::string(u);
                   });
    return spelled && !other_output_asked();
}

// "the reactance at the input", "the angular frequency", "the record length": the asked words are plain
// words of the target's meaning, and of no other output's as many; unless they name the capability itself
// ("input impedance" is the capability, whose answer is its primary).
bool Reader::plain_words_name_target() const {
    std::vector<std::string> head = read_as_output_words(proc_, asked_word_forms(asked_words(ask_tok_)));
    const OutputSpec *target = target_output();
    if (head.empty() || target == nullptr || target->symbol == proc_.primary)
        return false;
    std::vector<QuestionToken> name = tokenize_question(proc_.name);
    WordSet lead;
    for (const std::string &w : noun_phrase(name, 0, name.size()).head)
        lead.insert(normalize_word(w));
    if (std::all_of(head.begin(), head.end(), [&](const std::string &w) { return lead.contains(w); }))
        return false;
    WordSet mine = plain_meaning_words(*target);
    if (!std::all_of(head.begin(), head.end(), [&](const std::string &w) { return mine.contains(w); }))
        return false;
    for (const OutputSpec &o : proc_.outputs) {
        if (&o == target)
            continue;
        WordSet theirs = plain_meaning_words(o);
        if (std::all_of(head.begin(), head.end(), [&](const std::string &w) { return theirs.contains(w); }))
            return false;
    }
    return !other_output_asked();
}

// "the SNR" of a capability whose result is the SNR in dB beside the plain ratio: an engineer's bare
// "SNR" or "gain" is the level, so the ratio leads only when the question says it wants the ratio.
void Reader::level_when_scale_unsaid() {
    if (!out_.target || target_by_unit_ || *out_.target == proc_.primary || output_in_asked_unit())
        return;
    std::string t = unicode::lower(*out_.target);
    std::string primary = unicode::lower(proc_.primary);
    static constexpr std::string_view kSuffixes[] = {"_db", "_dbm", "_dbw", "_dbi"};
    if (std::none_of(std::begin(kSuffixes), std::end(kSuffixes),
                     [&](std::string_view suf) { return primary == t + std::string(suf); }))
        return;
    for (std::string_view w : {"ratio", "linear", "times", "plain", "factor", "fold"})
        if (qw_.contains(std::string(w)))
            return;
    out_.target = proc_.primary;
}

// A result chosen without being named leads only when the asked words say more of it than of the primary,
// counting only the words that tell the two apart: "the rectified average" of a sine is its Vavg, but
// "Vrms for a 325 V peak sine" asks the primary, and "the spectrum" of a pulse is no "first zero of the
// spectrum". The target counts the words of its meaning before "of", the primary all of its meaning.
int Reader::asked_words_favour_target(bool phrase_words_only) const {
    const int favour = favour_by_asked_words(phrase_words_only);
    const OutputSpec *target = target_output();
    if (favour <= 0 || target == nullptr)
        return favour;
    // "where do the poles lie": the asked sentence writes another result's plural symbol as it is, so whatever
    // else it says of this one, it tells it no better.
    auto [from, to] = asked_sentence();
    for (const OutputSpec &o : proc_.outputs) {
        const std::string symbol = unicode::lower(o.symbol);
        if (&o == target || o.symbol == proc_.primary || symbol.size() < 4 || !symbol.ends_with('s') || normalize_word(symbol) == symbol)
            continue;
        for (std::size_t k = from; k < to && k < ask_tok_.size(); ++k)
            if (ask_tok_[k].kind == TokenKind::Word && ask_tok_[k].lower == symbol && !(k < used_.size() && used_[k]))
                return 0;
    }
    // "largest pole magnitude, taking the zero into account": the asked sentence says more words of the
    // primary's meaning, two at least, than of the target's.
    const WordSet said = asked_sentence_words();
    auto words_said = [&](const OutputSpec &o) {
        std::size_t n = 0;
        for (const ContentWord &c : content_words(o.meaning))
            n += !is_generic_word(c.word) && said.contains(c.word);
        return n;
    };
    auto primary = std::find_if(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) { return o.symbol == proc_.primary; });
    if (primary != proc_.outputs.end() && &*primary != target) {
        std::size_t theirs = words_said(*primary);
        if (theirs >= 2 && theirs > words_said(*target))
            return 0;
    }
    return favour;
}

int Reader::favour_by_asked_words(bool phrase_words_only) const {
    const OutputSpec *target = target_output();
    auto primary = std::find_if(proc_.outputs.begin(), proc_.outputs.end(),
                                [&](const OutputSpec &o) { return o.symbol == proc_.primary; });
    if (target == nullptr || primary == proc_.outputs.end() || target == &*primary)
        return -1;
    std::vector<std::string> head = read_as_output_words(proc_, asked_word_forms(asked_words(ask_tok_)));
    // "envelope via Hilbert transform": what follows "via" is the means, not the result asked; what follows
    // "without" is left out of it ("the carrier amplitude without modulation").
    if (auto means = std::find_if(head.begin(), head.end(),
                                  [](const std::string &w) { return w == "via" || w == "using" || w == "through" || w == "without"; });
        means != head.end() && means != head.begin())
        head.erase(means, head.end());
    // "BER estimate of 16-QAM at 14 dB?", "where is the PSD peak?": no asked noun, so the words of the
    // asked sentence say which.
    const bool from_clause = head.empty();
    if (from_clause) {
        auto [from, to] = asked_sentence();
        std::vector<std::string> written;
        for (std::size_t k = from; k < to && k < ask_tok_.size(); ++k)
            if (ask_tok_[k].kind == TokenKind::Word)
                written.push_back(without_apostrophes(ask_tok_[k].lower));
        head = read_as_output_words(proc_, asked_word_forms(written));
    }
    auto meaning_words = [](const OutputSpec &o, bool lead_only) {
        WordSet out;
        std::vector<QuestionToken> t = tokenize_question(o.meaning);
        for (std::size_t i = 0; i < t.size(); ++i) {
            std::string w = normalize_word(without_apostrophes(t[i].lower));
            if (lead_only && w == "of" && !out.empty())
                break;
            bool barred = (i > 0 && t[i - 1].text == "|") || (i + 1 < t.size() && t[i + 1].text == "|");
            if (t[i].kind != TokenKind::Word || barred || is_stop_word(w) || is_generic_word(w))
                continue;
            out.insert(w);
            for (std::string_view piece : dash_pieces(w))
                if (!piece.empty())
                    out.insert(std::string(piece));
            // "BER", "PSD": the engineer's short form of three words in a row ("bit error rate").
            if (i + 2 < t.size() && (!lead_only || (t[i + 1].lower != "of" && t[i + 2].lower != "of"))) {
                std::string initials;
                for (std::size_t j = i; j < i + 3; ++j)
                    if (t[j].kind == TokenKind::Word && !t[j].lower.empty() && std::isalpha(static_cast<unsigned char>(t[j].lower[0])) &&
                        !is_stop_word(normalize_word(t[j].lower)))
                        initials += t[j].lower[0];
                if (initials.size() == 3)
                    out.insert(initials);
            }
        }
        // A symbol's pieces say the result only whole: "Zin" is the line's input impedance, not |Zin|.
        if (lead_only)
            out.insert(unicode::lower(o.symbol));
        else
            add_split_words(out, unicode::lower(o.symbol), '_');
        return out;
    };
    // "lowpass (fp < fstop) or highpass": a meaning that lists a result's values, whose words are no name.
    std::vector<QuestionToken> listed = tokenize_question(target->meaning);
    if (std::any_of(listed.begin(), listed.end(), [](const QuestionToken &t) { return t.lower == "or"; }))
        return -1;
    const WordSet mine = meaning_words(*target, true), mine_all = meaning_words(*target, false);
    const WordSet theirs = meaning_words(*primary, false);
    // "power spectral density" written out is the PSD a meaning names by its initials.
    for (std::size_t i = 0; i + 2 < head.size(); ++i) {
        if (head[i].empty() || head[i + 1].empty() || head[i + 2].empty())
            continue;
        std::string initials{head[i][0], head[i + 1][0], head[i + 2][0]};
        if (mine_all.contains(initials) || theirs.contains(initials)) {
            head[i] = initials;
            head.erase(head.begin() + static_cast<std::ptrdiff_t>(i) + 1, head.begin() + static_cast<std::ptrdiff_t>(i) + 3);
        }
    }
    // "which frequency carries the most power": the kind asked, that results of this capability are and the
    // target is not, tells the target no better whatever the words after it say.
    {
        auto [from, to] = asked_clause(ask_tok_);
        for (std::size_t k = from; k + 1 < to && k + 1 < ask_tok_.size(); ++k) {
            if (ask_tok_[k].lower != "which" && ask_tok_[k].lower != "what")
                continue;
            std::string noun = normalize_word(without_apostrophes(ask_tok_[k + 1].lower));
            const KindNoun *kind = kind_named_by(noun);
            if (kind == nullptr || !kind->picks || target->kind == kind->kind || mine_all.contains(noun))
                break;
            if (std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) { return o.kind == kind->kind; }))
                return 0;
            break;
        }
    }
    // "what acquisition time does that cover": the asked noun, said with a word of what it is, names a kind that
    // the target alone of the results is. A bare "frequency?" says no more than the kind.
    auto modified = [&](const std::string &noun) {
        auto [from, to] = asked_clause(ask_tok_);
        for (std::size_t k = from + 1; k < to && k < ask_tok_.size(); ++k)
            if (normalize_word(ask_tok_[k].lower) == noun) {
                const QuestionToken &before = ask_tok_[k - 1];
                std::string b = normalize_word(before.lower);
                return before.kind == TokenKind::Word && !is_stop_word(b) && !is_question_verb(b) && !used_[k - 1];
            }
        return false;
    };
    if (!from_clause && !head.empty() && modified(head.back())) {
        const KindNoun *kind = kind_named_by(head.back());
        if (kind != nullptr && kind->picks && target->kind == kind->kind && !mine_all.contains(head.back()) &&
            std::none_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) { return &o != target && o.kind == kind->kind; }))
            return 1;
    }
    // The target's symbol spelled in words, and no other result's.
    if (const WordSet said = asked_sentence_words();
        asked_sentence_spells(*target, said) &&
        std::none_of(proc_.outputs.begin(), proc_.outputs.end(),
                     [&](const OutputSpec &o) { return &o != target && asked_sentence_spells(o, said); }))
        return 1;
    if (int said = evidence_beside_asked_phrase(head, *target, *primary, mine, mine_all, theirs, phrase_words_only);
        said != 0 || phrase_words_only)
        return said;
    if (head.empty())
        return 0;
    std::size_t for_target = 0, for_primary = 0;
    // "the PSD values": the target's own symbol names it where the primary says the word only after "of"
    // ("frequency of the largest PSD value"), as a modifier.
    const WordSet theirs_lead = meaning_words(*primary, true);
    const std::string own = unicode::lower(target->symbol);
    // A word the primary's meaning says only of what it is taken from ("lag of the largest correlation")
    // is no word of the primary: "the largest correlation value" asks for the value.
    for (const std::string &w : head) {
        for_target += (mine.contains(w) || w == own) && !theirs_lead.contains(w);
        for_primary += theirs.contains(w) && !mine_all.contains(w);
    }
    // "each frequency component", "every sample": a word for all of them asks for the result given for
    // every one, not the largest.
    auto for_each = [](const OutputSpec &o) {
        for (const QuestionToken &t : tokenize_question(o.meaning))
            if (t.lower == "every" || t.lower == "each" || t.lower == "all")
                return true;
        return false;
    };
    auto [clause_from, clause_to] = asked_clause(ask_tok_);
    bool each = false, where = false;
    for (std::size_t k = clause_from; k < clause_to && k < ask_tok_.size(); ++k) {
        each = each || ask_tok_[k].lower == "each" || ask_tok_[k].lower == "every";
        where = where || ask_tok_[k].lower == "where";
    }
    if (each) {
        for_target += for_each(*target) && !for_each(*primary);
        for_primary += for_each(*primary) && !for_each(*target);
    }
    // "where is the PSD peak?": a place in a spectrum is a frequency.
    if (where) {
        for_target += target->kind == "frequency" && primary->kind != "frequency";
        for_primary += primary->kind == "frequency" && target->kind != "frequency";
    }
    // The noun of the asked phrase says which: "the PSD peak frequency" is a frequency.
    const std::string &noun = head.back();
    // ...unless it only heads the primary's meaning, no piece of its symbol ("index" of "modulation index"), while
    // other words chose the target ("carrier amplitude index"): which is asked, the words do not tell.
    if (!from_clause && theirs.contains(noun) && !mine_all.contains(noun)) {
        bool piece_of = false;
        const std::string symbol = unicode::lower(primary->symbol); // the pieces are views into it
        for (std::string_view piece : split_all_pieces(symbol))
            piece_of = piece_of || normalize_word(piece) == noun;
        return meaning_head(primary->meaning) == noun && !piece_of ? 0 : -1;
    }
    if (!from_clause && mine.contains(noun) && !theirs.contains(noun))
        return 1;
    if (for_target != for_primary)
        return for_target > for_primary ? 1 : -1;
    // Neither told apart: words of the capability's own name ("the input impedance" of a line, "the poles
    // and zeros" of a filter) ask what it is for, its primary.
    WordSet named;
    add_words(named, proc_.name);
    add_split_words(named, proc_.key, '_');
    for (const std::string &k : proc_.keywords)
        add_words(named, k);
    // "Zin" of a line whose result is |Zin|: the bare quantity, not its magnitude.
    for (std::size_t i = 1; i + 1 < listed.size(); ++i)
        if (listed[i - 1].text == "|" && listed[i + 1].text == "|" && listed[i].kind == TokenKind::Word)
            named.insert(normalize_word(listed[i].lower));
    const bool names_capability = std::any_of(head.begin(), head.end(), [&](const std::string &w) {
        return named.contains(w) && (for_target == 0 || !mine.contains(w)) && !is_generic_word(w);
    });
    if (!names_capability)
        return 0;
    // "the phase of bin 1 in the DFT", "Shannon bound on spectral efficiency": the asked phrase found is what
    // the result is of; the words before it say the result, when they say the target and nothing of the primary.
    std::size_t said_target = 0, said_primary = 0;
    for (const QuestionToken &t : ask_tok_) {
        if (t.kind != TokenKind::Word)
            continue;
        std::string w = normalize_word(without_apostrophes(t.lower));
        if (is_stop_word(w) || is_generic_word(w) || named.contains(w))
            continue;
        said_target += mine.contains(w) && !theirs.contains(w);
        said_primary += theirs.contains(w) && !mine_all.contains(w);
    }
    return said_target > 0 && said_primary == 0 ? 1 : -1;
}

// "peak xcorr value", "at which bin does the first null fall": the asked sentence says every piece of a
// symbol of two or more words, none of them only as a stated value's unit.
bool Reader::asked_sentence_spells(const OutputSpec &o, const WordSet &said) const {
    const std::string symbol = unicode::lower(o.symbol);
    std::vector<std::string> pieces;
    for (std::string_view piece : split_all_pieces(symbol))
        if (std::string p = normalize_word(std::string(piece)); p.size() >= 2 && p != "in" && p != "of" && p != "per")
            pieces.push_back(std::move(p));
    // "gain_db" of a cascade is an input's name too, which the stated values' words say.
    if (pieces.size() < 2 || std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) { return unicode::lower(in.symbol) == symbol; }))
        return false;
    return std::all_of(pieces.begin(), pieces.end(), [&](const std::string &p) { return said.contains(p); });
}

// "what would an impedance meter read (magnitude)": a lone word in brackets in the asked sentence says which
// result, when it is a word of one result's meaning or symbol other than the primary, and of no other's.
const OutputSpec *Reader::output_in_brackets() const {
    auto [from, to] = asked_sentence();
    const OutputSpec *found = nullptr;
    for (std::size_t k = from + 1; k + 1 < to && k + 1 < ask_tok_.size(); ++k) {
        if (ask_tok_[k - 1].text != "(" || ask_tok_[k + 1].text != ")" || ask_tok_[k].kind != TokenKind::Word)
            continue;
        std::string w = normalize_word(without_apostrophes(ask_tok_[k].lower));
        if (is_stop_word(w) || is_generic_word(w))
            continue;
        const OutputSpec *one = nullptr;
        for (const OutputSpec &o : proc_.outputs) {
            WordSet words;
            add_split_words(words, unicode::lower(o.symbol), '_');
            for (const ContentWord &c : content_words(o.meaning))
                words.insert(c.word);
            if (!words.contains(w))
                continue;
            if (one != nullptr || o.symbol == proc_.primary)
                return nullptr;
            one = &o;
        }
        if (one == nullptr || (found != nullptr && found != one))
            return nullptr;
        found = one;
    }
    return found;
}

// The sentence that asks: the asked clause, from the start of its sentence.
std::pair<std::size_t, std::size_t> Reader::asked_sentence() const {
    auto [from, to] = asked_clause(ask_tok_);
    auto ends = [](const QuestionToken &t) {
        return t.kind == TokenKind::Symbol && !t.text.empty() && std::string_view(".?!;").find(t.text) != std::string_view::npos;
    };
    while (from > 0 && !ends(ask_tok_[from - 1]))
        --from;
    return {from, to};
}

// The words of the sentence that asks, past those of the stated values and their units and those denied.
WordSet Reader::asked_sentence_words() const {
    auto [from, to] = asked_sentence();
    // "as a plain factor, not in dB": a word denied is not said.
    auto denied = [&](std::size_t k) {
        for (std::size_t j = k > from + 2 ? k - 2 : from; j < k; ++j)
            if (ask_tok_[j].lower == "not" || ask_tok_[j].lower == "no" || ask_tok_[j].lower == "without" || ask_tok_[j].lower == "never")
                return true;
        // "every lag, not just the peak": more than it is asked, and it alone is not.
        for (std::size_t j = k > from + 3 ? k - 3 : from; j + 1 < k; ++j)
            if (ask_tok_[j].lower == "not" &&
                (ask_tok_[j + 1].lower == "just" || ask_tok_[j + 1].lower == "only" || ask_tok_[j + 1].lower == "merely"))
                return true;
        return false;
    };
    WordSet said;
    for (std::size_t k = from; k < to && k < ask_tok_.size(); ++k)
        if (ask_tok_[k].kind == TokenKind::Word && !(k < unit_token_.size() && unit_token_[k]) && !(k < used_.size() && used_[k]) &&
            !denied(k))
            said.insert(normalize_word(without_apostrophes(ask_tok_[k].lower)));
    return said;
}

// What tells the chosen result from the primary where the asked phrase has no noun of either: the primary's
// own symbol asked ("Vrms for a 325 V peak sine"), a symbol that is neither ("what Z0 for the section"), the
// unit asked for ("in seconds"), a size asked ("how strong", "how high"), a place asked ("where is the peak"),
// a line's amount ("how much cable"), what an instrument set to a result reads ("an RMS voltmeter ... what
// does it read"), and the adjective a yes-or-no question asks of ("will it be stable").
int Reader::evidence_beside_asked_phrase(const std::vector<std::string> &head, const OutputSpec &target,
                                         const OutputSpec &primary, const WordSet &mine, const WordSet &mine_all,
                                         const WordSet &theirs, bool phrase_words_only) const {
    // The asked phrase is the symbol itself: "Vrms for a 325 V peak sine".
    auto symbol_said = [&](const OutputSpec &o) {
        std::string sym = unicode::lower(o.symbol);
        if (unicode::code_point_count(sym) < 3 || is_english_word(sym) || head.empty())
            return false;
        // Read words come split at a subscript ("v_rm" for "Vrms").
        auto joined = [](std::string w) {
            std::erase(w, '_');
            return w;
        };
        std::string said = joined(head[0]);
        return head.size() == 1 && (said == joined(sym) || said == joined(normalize_word(sym)));
    };
    if (symbol_said(primary) && !symbol_said(target))
        return -1;
    // A lone symbol asked that is no word and not the target's: another quantity, never evidence for it.
    if (head.size() == 1 && !mine_all.contains(head[0]) && !is_english_word(head[0]) &&
        std::any_of(head[0].begin(), head[0].end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return -1;
    auto any_of_words = [](const WordSet &set, std::initializer_list<std::string_view> words) {
        return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return set.contains(std::string(w)); });
    };
    // "in seconds please": a unit the result is asked in, which one meaning says and the other does not.
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
        if (tok_[k].lower != "in" || tok_[k + 1].kind != TokenKind::Word ||
            (k + 2 < tok_.size() && tok_[k + 2].kind == TokenKind::Number))
            continue;
        std::string unit = normalize_word(tok_[k + 1].lower);
        if (!is_unit_head(unit))
            continue;
        if (mine_all.contains(unit) && !theirs.contains(unit))
            return 1;
        if (theirs.contains(unit) && !mine_all.contains(unit))
            return -1;
    }
    const WordSet lead = mine;
    const std::initializer_list<std::string_view> kSizes = {"amplitude", "magnitude", "level", "strength", "height"};
    const std::initializer_list<std::string_view> kPlaces = {"bin", "index", "lag", "frequency", "time", "position"};
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
        const std::string &w = tok_[k].lower, &next = tok_[k + 1].lower;
        if (w == "how" && (next == "strong" || next == "high" || next == "big" || next == "large" || next == "loud")) {
            if (any_of_words(lead, kSizes) && !any_of_words(theirs, kSizes))
                return 1;
            if (any_of_words(lead, kPlaces) && !any_of_words(lead, kSizes))
                return -1;
        }
        // "how much of the power falls inside": a share of a whole.
        if (w == "how" && next == "much" && k + 2 < tok_.size() && tok_[k + 2].lower == "of") {
            const std::initializer_list<std::string_view> kShares = {"fraction", "share", "percentage", "proportion"};
            if (any_of_words(lead, kShares) && !any_of_words(theirs, kShares))
                return 1;
        }
        // "how much cable do I cut": the amount of a line is its length.
        if (w == "how" && next == "much" && k + 2 < tok_.size() &&
            (tok_[k + 2].lower == "cable" || tok_[k + 2].lower == "coax" || tok_[k + 2].lower == "line" ||
             tok_[k + 2].lower == "wire" || tok_[k + 2].lower == "feeder"))
            return lead.contains("length") && !theirs.contains("length") ? 1 : 0;
        if (w == "where" && (next == "is" || next == "does" || next == "do" || next == "are")) {
            if (any_of_words(theirs, kPlaces) && !any_of_words(mine_all, kPlaces))
                return -1;
            if (any_of_words(lead, kPlaces) && !any_of_words(theirs, kPlaces))
                return 1;
        }
    }
    if (phrase_words_only)
        return 0;
    // The last clause: after a full stop, a colon or a dash between words ("sampled at 4 Hz - dominant
    // frequency?").
    std::size_t start = 0;
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k)
        if (tok_[k].text == "." || tok_[k].text == ";" || tok_[k].text == ":" || tok_[k].text == "?" ||
            (tok_[k].text == "-" && k > 0 && tok_[k - 1].kind == TokenKind::Word && tok_[k + 1].kind == TokenKind::Word))
            start = k + 1;
    if (start >= tok_.size())
        return 0;
    const std::string &opener = tok_[start].lower;
    // "what does it read", "what comes out as its imaginary part": a verb or a bare "output" asks, and the
    // words around it say what.
    bool reads = !head.empty() && std::all_of(head.begin(), head.end(), [](const std::string &w) {
        return w == "read" || w == "show" || w == "display" || w == "indicate" || w == "doe" || w == "do" ||
               w == "it" || w == "would" || w == "output" || w == "result" || w == "come" || w == "out";
    });
    bool yes_no = opener == "will" || opener == "is" || opener == "are" || opener == "would" || opener == "can";
    if (!reads && !yes_no && !head.empty())
        return 0;
    std::size_t for_target = 0, for_primary = 0;
    const std::size_t from = reads ? 0 : start;
    for (std::size_t k = from; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Word)
            continue;
        // The pieces view the whole word, which must outlive the list they are added to.
        const std::string whole = normalize_word(without_apostrophes(tok_[k].lower));
        std::vector<std::string> words{whole};
        for (std::string_view piece : dash_pieces(whole))
            if (!piece.empty() && piece != whole)
                words.push_back(normalize_word(std::string(piece)));
        for (const std::string &w : words) {
            if (is_stop_word(w) || is_generic_word(w))
                continue;
            for_target += (yes_no ? mine_all : lead).contains(w) && !theirs.contains(w);
            for_primary += theirs.contains(w) && !mine_all.contains(w);
        }
    }
    if (for_target > 0 && for_primary == 0)
        return 1;
    return for_primary > 0 && for_target == 0 ? -1 : 0;
}

// "the poles ... and the largest pole radius": another output is asked too, by its symbol or by two
// words of its meaning.
bool Reader::other_output_named() const {
    for (const OutputSpec &o : proc_.outputs) {
        if (out_.target && o.symbol == *out_.target)
            continue;
        if (qw_.contains(normalize_word(unicode::lower(o.symbol))))
            return true;
        std::size_t said = 0;
        for (const ContentWord &c : content_words(o.meaning))
            said += !is_generic_word(c.word) && qw_.contains(c.word);
        if (said >= 2)
            return true;
    }
    return false;
}

namespace {
// The initials of the two or three words that end the plain words a meaning opens with, up to its first
// sign or stop word: "cg" of "coherent gain: mean of w", "dr" of "ideal dynamic range 20 log10(2^N)".
WordSet lead_initials(std::string_view meaning) {
    std::vector<std::string> run;
    for (const QuestionToken &t : tokenize_question(meaning)) {
        if (t.kind != TokenKind::Word || is_stop_word(t.lower))
            break;
        run.push_back(t.lower);
    }
    WordSet out;
    for (std::size_t n = 2; n <= 3 && n <= run.size(); ++n) {
        std::string initials;
        for (std::size_t k = run.size() - n; k < run.size(); ++k)
            initials += run[k][0];
        out.insert(initials);
    }
    return out;
}

bool word_set_contains(std::string_view text, const std::string &w) {
    std::vector<std::string> words = word_set(text);
    return std::find(words.begin(), words.end(), w) != words.end();
}
} // namespace

// "RL?", "DR in dB", "CG": the short word engineers write for a result, the initials of the words that lead
// its meaning ("return loss", "dynamic range"); "Pb", "Ps": the probability of a bit or a symbol error. Only
// when one result has them and no input or result of this capability is written so ("RL" of a load).
std::optional<std::string> Reader::output_by_initials() const {
    std::vector<std::string> head = asked_words(ask_tok_);
    if (head.size() != 1)
        return std::nullopt;
    // "P_USB": a result's symbol written with a break the model does not write; "P_s" is read as "Ps" when
    // no result is written so, and "P_r" as "Pr" when a level of it ("Pr_dbm") is a result too.
    std::string h = head.front();
    if (h.find('_') != std::string::npos) {
        std::erase(h, '_');
        const OutputSpec *one = nullptr;
        bool level = false;
        for (const OutputSpec &o : proc_.outputs) {
            std::string s = unicode::lower(o.symbol);
            level = level || s.starts_with(h + "_db");
            std::erase(s, '_');
            if (s == h)
                one = one == nullptr ? &o : nullptr;
        }
        if (one && !level)
            return one->symbol;
    }
    if (h.size() < 2 || h.size() > 3 || !std::all_of(h.begin(), h.end(), [](char c) { return c >= 'a' && c <= 'z'; }) ||
        is_stop_word(h) || is_english_word(h))
        return std::nullopt;
    auto written_so = [&](const std::string &symbol) {
        std::string s = unicode::lower(symbol);
        return s == h || std::string_view(s).substr(0, s.find('_')) == h;
    };
    if (std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) { return written_so(in.symbol); }) ||
        std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) { return written_so(o.symbol); }))
        return std::nullopt;
    static constexpr std::pair<std::string_view, std::string_view> kErrorOf[] = {{"pb", "bit"}, {"ps", "symbol"}};
    // "Pe", an error probability unqualified, is the capability's own when its primary is one.
    if (h == "pe") {
        auto primary = std::find_if(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) { return o.symbol == proc_.primary; });
        if (primary != proc_.outputs.end() && plain_meaning_words(*primary).contains("error"))
            return primary->symbol;
        return std::nullopt;
    }
    const OutputSpec *one = nullptr;
    std::size_t found = 0;
    for (const OutputSpec &o : proc_.outputs) {
        WordSet lead = plain_meaning_words(o);
        bool named = lead.contains(h) || lead_initials(o.meaning).contains(h);
        for (auto [symbol, thing] : kErrorOf)
            named = named || (h == symbol && lead.contains(std::string(thing)) && lead.contains("error"));
        if (named) {
            one = &o;
            ++found;
        }
    }
    return found == 1 ? std::optional(one->symbol) : std::nullopt;
}

// The last part of the question ("...; a = ?") before its "?" and "=": its first and end tokens.
std::pair<std::size_t, std::size_t> Reader::terse_last_part() const {
    std::size_t from = 0, to = ask_tok_.size();
    while (to > from && ask_tok_[to - 1].kind == TokenKind::Symbol && (ask_tok_[to - 1].text == "?" || ask_tok_[to - 1].text == "="))
        --to;
    std::size_t start = to;
    while (start > from && !(ask_tok_[start - 1].kind == TokenKind::Symbol &&
                             std::string_view(",:;>").find(ask_tok_[start - 1].text) != std::string_view::npos))
        --start;
    return {start, to};
}

// "Butterworth, 4th order, fs 8 kHz; a = ?", "... -> a?": the letter alone in the last part is the result
// written "a", not an article; "b, a?" asks b first.
std::optional<std::string> Reader::article_symbol_asked() const {
    auto [start, to] = terse_last_part();
    if (to != start + 1 || ask_tok_[start].kind != TokenKind::Word || ask_tok_[start].text != "a")
        return std::nullopt;
    auto it = std::find_if(proc_.outputs.begin(), proc_.outputs.end(), [](const OutputSpec &o) { return o.symbol == "a"; });
    if (it == proc_.outputs.end())
        return std::nullopt;
    if (start >= 2 && ask_tok_[start - 1].text == "," && ask_tok_[start - 2].kind == TokenKind::Word &&
        std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) { return unicode::lower(o.symbol) == ask_tok_[start - 2].lower; }))
        return std::nullopt;
    return it->symbol;
}

// "the a's", "(the b's)": a short result symbol written in the plural with an apostrophe names that result,
// the first so written leading; "a's value" is a possessive, no result named.
std::optional<std::string> Reader::symbol_plural_asked() const {
    auto [start, end] = asked_clause(ask_tok_);
    for (std::size_t k = start; k < end && k < ask_tok_.size(); ++k) {
        const QuestionToken &t = ask_tok_[k];
        if (t.kind != TokenKind::Word || t.lower.size() < 3 || t.lower.size() > 4 || !t.lower.ends_with("'s") ||
            (k + 1 < ask_tok_.size() && ask_tok_[k + 1].kind == TokenKind::Word))
            continue;
        std::string stem = t.lower.substr(0, t.lower.size() - 2);
        for (const OutputSpec &o : proc_.outputs)
            if (unicode::lower(o.symbol) == stem)
                return o.symbol;
    }
    return std::nullopt;
}

// "roots of the numerator", "denominator roots": a transfer function's zeros, or its poles, where one
// result is all of them ("zeros", "poles").
std::optional<std::string> Reader::roots_of_polynomial_asked() const {
    auto [from, to] = asked_clause(ask_tok_);
    bool roots = false, numerator = false, denominator = false;
    for (std::size_t k = from; k < to && k < ask_tok_.size(); ++k) {
        std::string w = normalize_word(without_apostrophes(ask_tok_[k].lower));
        roots = roots || w == "root";
        numerator = numerator || w == "numerator";
        denominator = denominator || w == "denominator";
    }
    if (!roots || numerator == denominator)
        return std::nullopt;
    std::string_view wanted = numerator ? "zeros" : "poles";
    auto it = std::find_if(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) { return o.symbol == wanted; });
    return it == proc_.outputs.end() ? std::nullopt : std::optional(it->symbol);
}

// "df 5 kHz, fm 1 kHz: mf?", "D = 3 m, ...: Aeff?": a symbol alone in the last part, which no result, input
// or word of this capability is written as, may stand for any of its results; the primary shown would be a
// guess. The symbol: a short word of letters and digits no model word, unit or abbreviation spells.
std::optional<std::string> Reader::terse_unknown_symbol() const {
    if (proc_.outputs.size() < 2)
        return std::nullopt;
    auto [start, to] = terse_last_part();
    if (to != start + 1 || ask_tok_[start].kind != TokenKind::Word)
        return std::nullopt;
    const std::string &w = ask_tok_[start].lower;
    if (w.size() > 4 || !std::all_of(w.begin(), w.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }) ||
        w == "pb" || w == "ps" || w == "pe" || is_stop_word(w) || is_english_word(w) || model_.word_weights.contains(w) || word_abbreviation(w) ||
        !output_synonyms(w).empty() || parse_unit(ask_tok_[start].text).has_value())
        return std::nullopt;
    auto written_so = [&](const std::string &symbol) {
        WordSet pieces;
        std::string lower = unicode::lower(symbol);
        add_split_words(pieces, lower, '_');
        std::erase(lower, '_');
        return lower == w || pieces.contains(w);
    };
    if (std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) { return written_so(in.symbol); }) ||
        std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
            return written_so(o.symbol) || plain_meaning_words(o).contains(w) || lead_initials(o.meaning).contains(w) ||
                   word_set_contains(o.meaning, w);
        }))
        return std::nullopt;
    return w;
}

// "ZL = 75 ohm on a 50 ohm line, RL?": the asked clause is an input's own symbol alone, which no result is
// written as; the primary shown would answer another question.
bool Reader::terse_input_symbol_asked() {
    // The symbol stands alone in the last part of the asked clause: "..., RL?", "-> RL = ?".
    auto [start, to] = terse_last_part();
    std::vector<std::string> head = asked_words(ask_tok_);
    if (head.size() != 1 || to != start + 1 || ask_tok_[start].kind != TokenKind::Word || ask_tok_[start].lower != head.front() ||
        is_english_word(head.front()))
        return false;
    static const std::string kDelta = "\u03b4";
    std::string word = head.front().starts_with(kDelta) ? "d" + head.front().substr(kDelta.size()) : head.front();
    // "η?": a Greek letter alone is the input the model spells by the letter's name.
    static constexpr std::pair<std::string_view, std::string_view> kGreek[] = {
        {"\u03b7", "eta"}, {"\u03c4", "tau"}, {"\u03c3", "sigma"}, {"\u03b2", "beta"}, {"\u03b3", "gamma"}};
    for (auto [letter, name] : kGreek)
        if (word == letter)
            word = name;
    // "D = 2 m, ... -> D?": a one-letter symbol counts only written as the input's, with a value given to it.
    auto given = [&](const InputSpec &in) {
        return std::any_of(out_.inputs.begin(), out_.inputs.end(), [&](const auto &p) { return p.first == in.symbol; });
    };
    for (const InputSpec &in : proc_.inputs)
        if ((unicode::code_point_count(in.symbol) >= 2 ? unicode::lower(in.symbol) == word
                                                        : ask_tok_[start].text == in.symbol && given(in)) &&
            std::none_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) { return o.symbol == in.symbol; })) {
            doubt(fmt::format("the asked quantity is the input {}", in.symbol));
            return true;
        }
    return false;
}

void Reader::asked_target_chosen() {
    // "C/B?": an output's symbol over an input's asks for their ratio, which is not that output ("poles/zeros"
    // between two outputs is a list of both).
    for (std::size_t k = asked_clause(ask_tok_).first; k + 2 < ask_tok_.size(); ++k) {
        if (ask_tok_[k].kind != TokenKind::Word || ask_tok_[k + 1].text != "/" || ask_tok_[k + 1].spaced ||
            ask_tok_[k + 2].kind != TokenKind::Word || ask_tok_[k + 2].spaced)
            continue;
        auto is_output = [&](const std::string &w) {
            return std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) { return o.symbol == w; });
        };
        auto is_input = [&](const std::string &w) {
            return std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) { return in.symbol == w; });
        };
        if (is_output(ask_tok_[k].text) && is_input(ask_tok_[k + 2].text) && !is_output(ask_tok_[k + 2].text)) {
            doubt(fmt::format("the question asks for {}/{}, a ratio no result gives as such", ask_tok_[k].text, ask_tok_[k + 2].text));
            return;
        }
    }
    if (std::optional<std::string> alternative = output_by_alternatives()) {
        out_.target = alternative;
        target_by_qualifier_ = true;
        return;
    }
    if ((out_.target = output_by_noun_after_symbol())) {
        target_by_qualifier_ = true;
        return;
    }
    out_.target = output_by_symbol();
    target_by_symbol_ = out_.target.has_value();
    if (!out_.target && (out_.target = output_by_written_form())) {
        target_by_symbol_ = true;
        return;
    }
    if (!out_.target && (out_.target = output_by_initials())) {
        target_by_symbol_ = target_by_initials_ = true;
        return;
    }
    if (!out_.target && (out_.target = symbol_plural_asked())) {
        target_by_symbol_ = true;
        return;
    }
    if (!out_.target && (out_.target = article_symbol_asked())) {
        target_by_symbol_ = true;
        return;
    }
    if (!out_.target && (out_.target = roots_of_polynomial_asked())) {
        target_by_qualifier_ = true;
        return;
    }
    if (!out_.target && terse_input_symbol_asked())
        return;
    // "what's λ?": the letter engineers write for a wavelength asks for the wavelength, and no other result.
    if (std::vector<std::string> head = asked_words(ask_tok_);
        !out_.target && head.size() == 1 && (head.front() == "λ" || head.front() == "lambda")) {
        auto wave = std::find_if(proc_.outputs.begin(), proc_.outputs.end(), [](const OutputSpec &o) {
            return unicode::lower(o.symbol) == "wavelength" || unicode::lower(o.meaning) == "wavelength";
        });
        if (wave == proc_.outputs.end()) {
            doubt("the question asks for the wavelength, which this capability does not give");
            return;
        }
        out_.target = wave->symbol;
        target_by_symbol_ = target_by_qualifier_ = true;
        return;
    }
    // "what is J2?": an output written with its index is that output.
    if (!out_.target) {
        // "J0?" of "carrier amplitude J_0(beta)": an indexed symbol one output's meaning writes is that
        // output.
        auto written_in_meaning = [&](const QuestionToken &t) -> const OutputSpec * {
            std::string word = t.text;
            std::erase(word, '_');
            if (t.kind != TokenKind::Word || word.size() < 2 || !std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return nullptr;
            const OutputSpec *one = nullptr;
            for (const OutputSpec &o : proc_.outputs) {
                std::string meaning = o.meaning;
                std::erase(meaning, '_');
                for (std::size_t at = meaning.find(word); at != std::string::npos; at = meaning.find(word, at + 1)) {
                    auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
                    if ((at > 0 && alnum(meaning[at - 1])) || (at + word.size() < meaning.size() && alnum(meaning[at + word.size()])))
                        continue;
                    if (one != nullptr && one != &o)
                        return nullptr;
                    one = &o;
                }
            }
            return one;
        };
        // "J1(beta)": the word in brackets is its argument, no other result named.
        for (std::size_t k = asked_clause(ask_tok_).first; k < ask_tok_.size() && !out_.target; ++k) {
            if (k + 1 < ask_tok_.size() && (ask_tok_[k + 1].text == "=" || ask_tok_[k + 1].text == ":"))
                continue;
            std::int64_t index = 0;
            const OutputSpec *o = output_at_index(ask_tok_[k], &index);
            if (o == nullptr)
                o = written_in_meaning(ask_tok_[k]);
            if (o != nullptr) {
                out_.target = o->symbol;
                target_by_symbol_ = target_by_qualifier_ = true;
            }
        }
    }
    if (!out_.target && !proc_.primary.empty() && ((out_.target = output_for_imperative()) || (out_.target = output_for_request()))) {
        target_by_qualifier_ = true;
        return;
    }
    if (asks_radians_per_second()) {
        std::vector<const OutputSpec *> rates;
        for (const OutputSpec &o : proc_.outputs)
            if (o.kind == "angular_frequency")
                rates.push_back(&o);
        if (rates.size() == 1) {
            out_.target = rates.front()->symbol;
            target_by_qualifier_ = true;
            return;
        }
    }
    if (!out_.target && ((out_.target = output_for_lateness()) || (out_.target = output_for_settling()) ||
                         (out_.target = output_for_source()) || (out_.target = output_for_unsigned()) ||
                         (out_.target = output_by_gloss()))) {
        target_by_qualifier_ = true;
        return;
    }
    if (!out_.target && (out_.target = count_asked())) {
        target_by_qualifier_ = true;
        return;
    }
    if (!out_.target) {
        out_.target = output_by_sample_weight();
        if (out_.target) {
            target_by_qualifier_ = true;
            return;
        }
    }
    // "how far down is 3 kHz": how far below the passband a response lies is the one attenuation result.
    if (!out_.target || !target_by_symbol_) {
        std::vector<std::string> head = asked_words(ask_tok_);
        auto far = std::find(head.begin(), head.end(), "far");
        std::vector<const OutputSpec *> attenuation = outputs_led_by(proc_.outputs, "attenuation");
        if (far != head.end() && far + 1 != head.end() && (*(far + 1) == "down" || *(far + 1) == "below") &&
            attenuation.size() == 1) {
            out_.target = attenuation.front()->symbol;
            target_by_qualifier_ = true;
            return;
        }
    }
    // "how much is lost", "how much do I lose to the mismatch": what is lost is a loss. Of several losses, the
    // one whose own words the question says; where none is told apart, which loss is not said.
    if (!target_by_symbol_) {
        auto [start, end] = asked_clause(ask_tok_);
        // Only "how much" asks it: "may lose no more than 2 dB" states a bound.
        bool lost = false, how_much = false;
        for (std::size_t k = start; k < end && k < ask_tok_.size(); ++k) {
            how_much = how_much || (k > start && ask_tok_[k - 1].lower == "how" && ask_tok_[k].lower == "much");
            lost = lost || (how_much && (ask_tok_[k].lower == "lost" || ask_tok_[k].lower == "lose" || ask_tok_[k].lower == "loses"));
        }
        const OutputSpec *now = target_output();
        std::vector<const OutputSpec *> losses;
        for (const OutputSpec &o : proc_.outputs)
            if (output_word_set(o).contains("loss"))
                losses.push_back(&o);
        // ...and a capability with no loss among its results does not answer it, unless a result is named.
        if (lost && losses.empty() && (now == nullptr || !result_named(*now))) {
            doubt("the question asks how much is lost, which no result of this capability gives");
            return;
        }
        if (lost && !losses.empty() && (now == nullptr || !output_word_set(*now).contains("loss"))) {
            std::vector<const OutputSpec *> told;
            for (const OutputSpec *o : losses) {
                bool says = false;
                for (const ContentWord &c : content_words(o->meaning))
                    says = says || (c.word != "loss" && !is_generic_word(c.word) && qw_.contains(c.word) &&
                                    std::none_of(losses.begin(), losses.end(), [&](const OutputSpec *other) {
                                        return other != o && output_word_set(*other).contains(c.word);
                                    }));
                if (says)
                    told.push_back(o);
            }
            if (losses.size() == 1 || told.size() == 1) {
                out_.target = (losses.size() == 1 ? losses : told).front()->symbol;
                target_by_qualifier_ = true;
                return;
            }
            std::vector<std::string> symbols;
            for (const OutputSpec *o : losses)
                symbols.push_back(o->symbol);
            doubt(fmt::format("the question does not say which result it asks for: {}", fmt::join(symbols, " or ")));
            return;
        }
    }
    if (!out_.target && (out_.target = output_by_half_plane())) {
        target_by_qualifier_ = true;
        return;
    }
    if (!out_.target && (out_.target = output_for_size_of_named())) {
        target_by_qualifier_ = true;
        return;
    }
    if (!out_.target && (out_.target = output_for_amount_in_place())) {
        target_by_qualifier_ = true;
        return;
    }
    if (!out_.target) {
        out_.target = output_for_how_long();
        target_by_qualifier_ = out_.target.has_value(); // "how long" asks for the one length or duration
    }
    bool largest_of_another = false;
    if (!out_.target && (out_.target = output_for_largest(&largest_of_another))) {
        target_by_qualifier_ = true;
        return;
    }
    // "how high does the lag of the correlation get": not the largest correlation, and no output is the
    // largest lag.
    if (!out_.target && largest_of_another) {
        doubt("the question asks how large something gets that no result of this capability gives");
        return;
    }
    if (!out_.target && (out_.target = output_for_peak_of())) {
        target_by_qualifier_ = true;
        return;
    }
    if (!out_.target && (out_.target = output_for_span())) {
        target_by_qualifier_ = true;
        return;
    }
    if (!out_.target && (out_.target = output_for_errors())) {
        target_by_qualifier_ = true;
        return;
    }
    if (!out_.target) {
        out_.target = output_for_where();
        target_by_qualifier_ = out_.target.has_value();
    }
    if (!out_.target && (out_.target = output_of_kind_named())) {
        target_by_qualifier_ = true;
        return;
    }
    if (!out_.target)
        out_.target = asked_output(proc_, ask_tok_);
    if (!out_.target) {
        // "list the impulse response" of an FIR design: the one output of taps is that response.
        std::vector<std::string> head = asked_words(ask_tok_);
        auto impulse = std::find(head.begin(), head.end(), "impulse");
        std::vector<const OutputSpec *> taps;
        for (const OutputSpec &o : proc_.outputs)
            if (output_word_set(o).contains("tap"))
                taps.push_back(&o);
        if (impulse != head.end() && impulse + 1 != head.end() && normalize_word(*(impulse + 1)) == "response" && taps.size() == 1) {
            out_.target = taps.front()->symbol;
            target_by_qualifier_ = true;
            return;
        }
        // "Coefficients please" of an FIR design: its one output of taps is its coefficients.
        if (taps.size() == 1 && head.size() == 1 && normalize_word(head.front()) == "coefficient") {
            out_.target = taps.front()->symbol;
            target_by_qualifier_ = true;
            return;
        }
    }
    if (!out_.target) {
        // "Symbol error probability for 16-PSK at 14 dB, coherent detection in AWGN?": a last part that only
        // says what the capability assumes asks nothing; the words before it ask.
        std::vector<std::string> head = asked_words(ask_tok_);
        std::size_t cut = ask_tok_.size();
        while (cut > 0 && ask_tok_[cut - 1].text != ",")
            --cut;
        bool words_only = std::all_of(ask_tok_.begin() + static_cast<std::ptrdiff_t>(cut), ask_tok_.end(), [](const QuestionToken &t) {
            return t.kind == TokenKind::Word || t.text == "?";
        });
        bool assumption = !head.empty() && cut > 1 && words_only && std::all_of(head.begin(), head.end(), [&](const std::string &w) {
            std::string n = normalize_word(w);
            return is_stop_word(n) || assumed(n);
        });
        if (assumption) {
            std::vector<QuestionToken> before(ask_tok_.begin(), ask_tok_.begin() + static_cast<std::ptrdiff_t>(cut - 1));
            if (ask_tok_.back().text == "?")
                before.push_back(ask_tok_.back());
            out_.target = asked_output(proc_, before);
        }
    }
    if (!out_.target) {
        // "linear power gain (not dBi)": the asked word fits several outputs and the asked form picks one.
        std::vector<std::string> head = asked_word_forms(asked_words(ask_tok_));
        // "dB relative to one watt": the unit and what it is relative to.
        bool relative = !head.empty() && (head.back() == "relative" || head.back() == "referenced");
        if (relative)
            head.pop_back();
        // "noise factor, linear not dB": a form the question denies ("not dB", "rather than in dB", "instead
        // of dB") is no word of what it asks; the words left pick the output.
        if (head.size() >= 2) {
            const std::string &last = head.back();
            for (std::size_t k = 1; k < ask_tok_.size(); ++k) {
                if (ask_tok_[k].lower != last)
                    continue;
                std::size_t j = ask_tok_[k - 1].lower == "in" || ask_tok_[k - 1].lower == "as" ? k - 1 : k;
                bool denied = j >= 1 && (ask_tok_[j - 1].lower == "not" ||
                                         (ask_tok_[j - 1].lower == "than" && j >= 2 && ask_tok_[j - 2].lower == "rather") ||
                                         (ask_tok_[j - 1].lower == "of" && j >= 2 && ask_tok_[j - 2].lower == "instead"));
                if (denied) {
                    head.pop_back();
                    break;
                }
            }
        }
        std::optional<std::string> in_unit = head.empty() && !relative ? std::nullopt : output_in_asked_unit();
        auto it = std::find_if(proc_.outputs.begin(), proc_.outputs.end(),
                               [&](const OutputSpec &o) { return in_unit && o.symbol == *in_unit; });
        // "how many watts": the asked word is the unit itself; "gain in dB" of a capability with one result;
        // "relative to one watt" alone: the level against that reference.
        if (it != proc_.outputs.end() && head.empty()) {
            out_.target = in_unit;
            target_by_unit_ = true;
            return;
        }
        // "minimum signal-to-noise power ratio (linear, not dB)": a ratio asked as a plain one, its other words
        // the words of the linear result, is that result; a power ratio is what a plain SNR or loss is.
        auto plain_ratio_of = [&](const OutputSpec &o) {
            WordSet words = output_word_set(o);
            return head.size() >= 2 && head.back() == "ratio" && !o.symbol.ends_with("_db") &&
                   std::all_of(head.begin(), head.end() - 1, [&](const std::string &h) {
                       return words.contains(h) || h == "power" || h == "plain";
                   }) &&
                   std::any_of(head.begin(), head.end() - 1, [&](const std::string &h) { return words.contains(h); });
        };
        // "how many times stronger must the signal be": a multiple compared, nothing but the plain ratio.
        static constexpr std::string_view kComparatives[] = {"stronger", "weaker", "bigger", "larger", "greater",
                                                             "higher", "smaller", "lower", "more", "less"};
        const bool times_compared = head.size() == 2 && head.front() == "times" &&
                                    std::find(std::begin(kComparatives), std::end(kComparatives), head.back()) != std::end(kComparatives);
        if (it != proc_.outputs.end() &&
            (output_word_set(*it).contains(head.back()) || is_unit_head(head.back()) || proc_.outputs.size() == 1 || times_compared ||
             (relative && head.size() == 1 && head.back() == "db") || unit_picks_alone(*it, head) || plain_ratio_of(*it))) {
            out_.target = in_unit;
            target_by_unit_ = true;
            return;
        }
    }
    if (!out_.target) {
        // "bin 341 is how many Hz?", "40 dB as a plain multiplier?": nothing but the unit is asked.
        std::vector<std::string> head = asked_words(ask_tok_);
        auto is_unit = [](const std::string &h) {
            UnitSpelling spelling = unit_spelling(h);
            return is_stop_word(h) || parse_unit(spelling.unit ? *spelling.unit : h).has_value() || h == "multiplier" ||
                   h == "factor" || h == "percent" || h == "decibels" || h == "cycles";
        };
        // "how many watts arrive at ...": the unit after "how many" is the amount asked, whatever follows.
        // "wants everything in dBW. What's the number?": a noun that only stands for the answer names no
        // result; the unit said for it does.
        auto placeholder = [](const std::string &h) {
            return h == "number" || h == "value" || h == "figure" || h == "answer" || h == "result";
        };
        bool only_unit = std::all_of(head.begin(), head.end(), is_unit) ||
                         (asks_amount() && !head.empty() && is_unit(head.front())) ||
                         (std::any_of(head.begin(), head.end(), placeholder) &&
                          std::all_of(head.begin(), head.end(), [&](const std::string &h) { return is_unit(h) || placeholder(h); }));
        if (only_unit) {
            if (std::optional<std::string> in_unit = output_in_asked_unit()) {
                out_.target = in_unit;
                target_by_unit_ = true;
                return;
            }
        }
        // "covers how much time?": the asked word is the kind of one output alone.
        std::vector<std::string> content;
        for (const std::string &h : head)
            if (!is_stop_word(h))
                content.push_back(normalize_word(h));
        // "what Z?", "what resistance?": a noun that surely names a kind says it too, when it is asked and
        // not a label stated with its value ("dist 5 km").
        const KindNoun *named = content.size() == 1 ? kind_named_by(content.front()) : nullptr;
        if (named && !named->picks)
            named = nullptr;
        if (named && !pack_.kinds.contains(content.front())) {
            NounPhrase asked = asked_phrase(ask_tok_);
            if (asked.head_end < ask_tok_.size() && ask_tok_[asked.head_end].kind == TokenKind::Number)
                named = nullptr;
        }
        if (content.size() == 1 && (pack_.kinds.contains(content.front()) || named)) {
            std::string_view kind = pack_.kinds.contains(content.front()) ? std::string_view(content.front()) : named->kind;
            std::vector<const OutputSpec *> of_kind;
            for (const OutputSpec &o : proc_.outputs)
                if (o.kind == kind)
                    of_kind.push_back(&o);
            if (of_kind.size() == 1) {
                out_.target = of_kind.front()->symbol;
                target_by_qualifier_ = true;
                return;
            }
        }
    }
    if (!out_.target)
        out_.target = primary_if_named();
    if (!out_.target) {
        // "the coefficients": every output the plural names is asked, and the first of them (the primary,
        // when it is one) leads.
        std::vector<std::size_t> together = asked_together();
        auto primary = std::find_if(together.begin(), together.end(),
                                    [&](std::size_t d) { return proc_.outputs[d].symbol == proc_.primary; });
        if (!together.empty()) {
            out_.target = proc_.outputs[primary != together.end() ? *primary : together.front()].symbol;
            target_by_qualifier_ = true;
            return;
        }
    }
    if (!out_.target && asked_words(ask_tok_).empty() && names_capability()) {
        out_.target = proc_.primary;
        named_without_asking_ = true;
    }
    if (out_.target) {
        bool named_only = named_without_asking_;
        if (std::optional<std::string> in_unit = output_in_asked_unit(); in_unit && *in_unit != *out_.target) {
            // Only a sibling of the asked result: "the THD in percent", "the path loss as a ratio".
            const OutputSpec *now = target_output();
            auto it = std::find_if(proc_.outputs.begin(), proc_.outputs.end(),
                                   [&](const OutputSpec &o) { return o.symbol == *in_unit; });
            if (now && it != proc_.outputs.end()) {
                WordSet a = meaning_and_symbol_words(now->meaning, now->symbol);
                WordSet b = meaning_and_symbol_words(it->meaning, it->symbol);
                std::erase_if(a, [](const std::string &w) { return w == "db" || w == "hz" || w == "percent" || w == "ratio"; });
                if (shared_word_count(a, b) > 0) {
                    out_.target = *in_unit;
                    target_by_unit_ = true;
                    return;
                }
            }
        }
        if (named_only)
            return;
    }
    if (!out_.target) {
        // "Give 6 samples", "what are the first 5 outputs?": the samples of the one sequence the capability gives.
        auto primary = std::find_if(proc_.outputs.begin(), proc_.outputs.end(),
                                    [&](const OutputSpec &o) { return o.symbol == proc_.primary; });
        // "What comes out ...? 5 samples.": the output asked, in a count of samples.
        std::vector<std::string> head = asked_words(ask_tok_);
        bool counted = false;
        for (std::size_t i = 0; i + 1 < tok_.size() && !counted; ++i)
            counted = tok_[i].kind == TokenKind::Number && normalize_word(tok_[i + 1].lower) == "sample";
        bool output_counted = head.size() == 1 && head.front() == "output" && counted;
        // "first 6 samples of h[n]": the samples of the sequence written by its own symbol name it too.
        const std::vector<std::string> &of = asked_phrase(ask_tok_).complement;
        bool of_own_symbol = primary != proc_.outputs.end() && of.size() == 1 && of.front() == unicode::lower(primary->symbol);
        if (primary != proc_.outputs.end() && is_sample_sequence(*primary) && (asks_for_samples(head) || output_counted) &&
            std::count_if(proc_.outputs.begin(), proc_.outputs.end(), [](const OutputSpec &o) { return is_sample_sequence(o); }) == 1 &&
            (says_own_name_word() || of_own_symbol)) {
            out_.target = proc_.primary;
            target_by_qualifier_ = true;
            return;
        }
    }
    // "(all real), recover x[n]": a primary already read from a word beside the values is asked all the same.
    if (!out_.target || (*out_.target == proc_.primary && !target_by_qualifier_)) {
        // "Recover x[n]" where the results are the real and imaginary parts of x[n]: the sequence the results
        // are parts of, written with its index, is asked whole, and the primary leads.
        const bool had_target = out_.target.has_value();
        bool whole = false;
        for (std::size_t i = 0; i + 1 < tok_.size() && !whole; ++i) {
            const std::string &name = tok_[i].lower;
            const std::string &index = tok_[i + 1].lower;
            if (tok_[i].kind != TokenKind::Word || tok_[i + 1].spaced || index.size() != 3 || index.front() != '[' ||
                index.back() != ']' || !std::isalpha(static_cast<unsigned char>(index[1])) ||
                unicode::code_point_count(name) != 1)
                continue;
            if (std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) { return unicode::lower(in.symbol) == name; }))
                continue;
            // "x[n] = [1, 2, 2, 1]" states the sequence; it does not ask for it.
            if (i + 2 < tok_.size() && (tok_[i + 2].lower == "=" || tok_[i + 2].kind == TokenKind::List))
                continue;
            std::string of = "of " + name + index;
            std::size_t parts = 0;
            bool primary = false;
            for (const OutputSpec &o : proc_.outputs) {
                std::string m = unicode::lower(o.meaning);
                if (m.find("parts " + of) != std::string::npos || m.find("part " + of) != std::string::npos) {
                    ++parts;
                    primary = primary || o.symbol == proc_.primary;
                }
            }
            if (parts > 1 && primary) {
                out_.target = proc_.primary;
                target_by_qualifier_ = true;
                whole = true;
            }
        }
        if (out_.target && !had_target)
            return;
    }
    if (!out_.target) {
        // "the instantaneous frequency of ... from their analytic signal": the asked phrase is of words no
        // result or name of this capability uses, so it asks for a result the capability does not give.
        std::vector<std::string> head = read_as_output_words(proc_, asked_word_forms(asked_words(ask_tok_)));
        WordSet known;
        add_words(known, proc_.name);
        for (const std::string &k : proc_.keywords)
            add_words(known, k);
        for (const OutputSpec &o : proc_.outputs)
            for (const std::string &w : qualifier_set(o))
                known.insert(w);
        std::vector<std::string> content;
        for (const std::string &h : head)
            if (std::string n = normalize_word(without_apostrophes(h));
                unicode::code_point_count(n) > 2 && !is_stop_word(n) && !is_generic_word(n))
                content.push_back(std::move(n));
        // ...and its noun is the noun of another capability's result, so the phrase is a quantity.
        auto result_noun_elsewhere = [&](const std::string &noun) {
            for (const Procedure &other : pack_.procedures) {
                if (other.key == proc_.key)
                    continue;
                for (const OutputSpec &o : other.outputs) {
                    std::vector<QuestionToken> meaning = tokenize_question(o.meaning);
                    std::vector<std::string> lead = noun_phrase(meaning, 0, meaning.size()).head;
                    if (!lead.empty() && normalize_word(lead.back()) == noun)
                        return true;
                }
            }
            return false;
        };
        // "windowed-sinc lowpass": a compound whose every piece the method says, and a name's word written
        // joined, are known too.
        WordSet method, joined;
        add_words(method, proc_.method);
        for (const std::string &k : known) {
            std::string j = k;
            std::erase(j, '-');
            joined.insert(std::move(j));
        }
        auto known_word = [&](const std::string &w) {
            std::string j = w;
            std::erase(j, '-');
            std::vector<std::string_view> pieces = dash_pieces(w);
            bool by_method = pieces.size() > 1 && std::all_of(pieces.begin(), pieces.end(), [&](std::string_view p) {
                return method.contains(normalize_word(p)) || method.contains(std::string(p));
            });
            return known.contains(w) || said_by_synonym(w) || (j != w && joined.contains(j)) || by_method;
        };
        if (content.size() >= 2 && std::none_of(content.begin(), content.end(), known_word) && result_noun_elsewhere(content.back())) {
            std::string asked;
            for (const std::string &w : asked_words(ask_tok_))
                if (!is_stop_word(w))
                    asked += (asked.empty() ? "" : " ") + w;
            doubt(fmt::format("the question asks for the {}, which this capability does not give", asked));
            return;
        }
        if ((out_.target = output_for_request())) {
            target_by_qualifier_ = true;
            return;
        }
        if (asks_counterpart()) {
            out_.target = proc_.primary;
            target_by_qualifier_ = true;
            return;
        }
        // "what output should the test expect?", "the filtered values?": a plain word for what comes out is
        // the sequence this capability gives, where it gives nothing else but a count and every input is stated
        // ("output sequence" reads as "output sample").
        static constexpr std::string_view kOutWords[] = {"output", "outputs", "samples", "sample", "values", "sequence", "result", "results"};
        // "give 8 samples of the output sequence": a count before the noun leaves no asked phrase; the asking
        // clause's words then ask only for samples.
        bool samples_counted = false;
        if (head.empty()) {
            auto [from, to] = asked_clause(ask_tok_);
            std::vector<std::string> words;
            for (std::size_t k = from; k < to && k < ask_tok_.size(); ++k)
                if (ask_tok_[k].kind == TokenKind::Word && !is_question_verb(ask_tok_[k].lower) && !used_[k])
                    words.push_back(ask_tok_[k].lower);
            // "What's the result?": the asking clause says only a plain word for what comes out ("the sequence"
            // or "the values" may as well be what goes in).
            static constexpr std::string_view kComesOut[] = {"output", "outputs", "result", "results"};
            auto comes_out = [](const std::string &w) {
                return std::find(std::begin(kComesOut), std::end(kComesOut), w) != std::end(kComesOut);
            };
            const bool plain_out = std::any_of(words.begin(), words.end(), comes_out) &&
                                   std::all_of(words.begin(), words.end(), [&](const std::string &w) {
                                       return is_stop_word(w) || comes_out(w);
                                   });
            samples_counted = !words.empty() && (asks_for_samples(words) || plain_out);
        }
        if ((samples_counted || (!head.empty() && std::find(std::begin(kOutWords), std::end(kOutWords), unicode::lower(head.back())) != std::end(kOutWords))) &&
            out_.needs.empty()) {
            const OutputSpec *sequence = nullptr;
            std::size_t sequences = 0, others = 0;
            for (const OutputSpec &o : proc_.outputs) {
                std::vector<QuestionToken> meaning = tokenize_question(o.meaning);
                std::vector<std::string> lead = noun_phrase(meaning, 0, meaning.size()).head;
                // "number of output samples" counts the sequence; it is not a second one.
                const bool count = !lead.empty() && (lead.front() == "number" || lead.back() == "number");
                if (!count && (o.meaning.find('[') != std::string::npos || (!lead.empty() && lead.back() == "samples"))) {
                    sequence = &o;
                    ++sequences;
                } else if (!count) {
                    ++others;
                }
            }
            if (sequences == 1 && others == 0) {
                out_.target = sequence->symbol;
                target_by_qualifier_ = true;
                return;
            }
        }
        // "What do I get?", "What will it show me?": asked words that only ask for what comes out, of a
        // capability the question names by its own words with every input stated, ask for its first result,
        // where that is its only result or the name says the capability whole.
        // "How much is it down at 2 kHz?" asks a quantity it does not name: no reading of what comes out.
        const bool asks_how = std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) { return t.lower == "how"; });
        // "I want a 4-point moving average of it. What do I get?": a last sentence that only asks what comes out
        // asks it, whatever the sentence before it wanted.
        auto last_asks_out = [&] {
            std::size_t end = ask_tok_.size();
            while (end > 0 && ends_sentence(ask_tok_[end - 1]))
                --end;
            std::size_t from = end;
            while (from > 0 && !ends_sentence(ask_tok_[from - 1]))
                --from;
            if (from >= end || ask_tok_[from].lower != "what")
                return false;
            std::vector<std::string> words;
            for (std::size_t k = from + 1; k < end; ++k) {
                if (ask_tok_[k].kind != TokenKind::Word)
                    return false;
                words.push_back(ask_tok_[k].lower);
            }
            return !words.empty() && asks_only_what_comes_out(words);
        };
        // "An average-responding meter reads ... What does it see?": what an instrument shows is the one result
        // its way of responding names.
        if (out_.needs.empty() && !asks_how && (asks_only_what_comes_out(head) || last_asks_out())) {
            static constexpr std::string_view kResponds[] = {"responding", "reading", "sensing", "indicating", "detecting"};
            std::vector<const OutputSpec *> shown;
            for (const QuestionToken &t : ask_tok_) {
                std::vector<std::string_view> pieces = dash_pieces(t.lower);
                if (t.kind != TokenKind::Word || pieces.size() != 2 ||
                    std::find(std::begin(kResponds), std::end(kResponds), pieces.back()) == std::end(kResponds))
                    continue;
                // Whole words of the meaning only: a peak-reading meter shows no peak-to-peak value.
                for (const OutputSpec &o : proc_.outputs) {
                    std::vector<std::string> words = meaning_text_words(o.meaning);
                    if (std::find(words.begin(), words.end(), normalize_word(pieces.front())) != words.end() &&
                        std::find(shown.begin(), shown.end(), &o) == shown.end())
                        shown.push_back(&o);
                }
            }
            if (shown.size() == 1) {
                out_.target = shown.front()->symbol;
                target_by_qualifier_ = true;
                return;
            }
        }
        // "5-pt boxcar smoothing of [...], zero history before the first sample": asked words that only say the
        // state a capability assuming zero initial conditions starts from ask for its output all the same.
        auto starts_from_rest = [&] {
            static constexpr std::string_view kStart[] = {"zero", "initial", "history", "rest", "state", "condition",
                                                          "before", "first", "sample", "from", "starting"};
            bool assumed = std::any_of(proc_.assumptions.begin(), proc_.assumptions.end(),
                                       [](const std::string &a) { return unicode::lower(a) == "zero initial conditions"; });
            bool zero = std::any_of(head.begin(), head.end(), [](const std::string &w) { return w == "zero" || w == "rest"; });
            return assumed && zero && std::all_of(head.begin(), head.end(), [&](const std::string &w) {
                       return is_stop_word(w) || std::find(std::begin(kStart), std::end(kStart), normalize_word(w)) != std::end(kStart);
                   });
        };
        // "[2, 2, 2] is convolved with [1, 0.3]. What do we get?": the verb of the action the name says, in a
        // statement before the question, names it. ("What do I get if I convolve them?" still asks how.)
        const std::size_t asked_from = last_sentence_start();
        const bool says_own_action = std::any_of(tok_.begin(), tok_.begin() + static_cast<std::ptrdiff_t>(asked_from),
                                                 [&](const QuestionToken &t) {
            const std::string *noun = t.kind == TokenKind::Word ? action_noun(model_, t.lower) : nullptr;
            return noun && *noun != t.lower && name_words_.contains(*noun);
        });
        if (out_.needs.empty() && !asks_how && (asks_only_what_comes_out(head) || last_asks_out() || starts_from_rest()) &&
            !says_other_result() && (names_capability() || says_own_action || (says_own_name_word() && proc_.outputs.size() == 1))) {
            out_.target = proc_.primary;
            target_by_qualifier_ = true;
            return;
        }
        doubt(std::string(kNoResultNamed));
        return;
    }
    const OutputSpec *o = target_output();
    if (o != nullptr && !of_what_said(*o))
        return;
    if (o == nullptr || result_named(*o) || (o->symbol == proc_.primary && said_key(asked_words(ask_tok_))))
        return;
    // "Design a quarter-wave transformer ...": what a design gives is the capability's first result.
    for (std::size_t i = 0; o->symbol == proc_.primary && i + 1 < tok_.size(); ++i)
        if (tok_[i].lower == "design" && (i == 0 || tok_[i - 1].kind == TokenKind::Symbol) &&
            (tok_[i + 1].lower == "a" || tok_[i + 1].lower == "an" || tok_[i + 1].lower == "the"))
            return;
    // "Filter [1, 2, 3] through H(z) = ...", "Feed x through the recursion.": an order to pass a signal through
    // a system, asking nothing else, asks for what comes out, where that is what the capability gives.
    if (o->symbol == proc_.primary && name_words_.contains("output") && orders_passing_through(tok_) &&
        std::none_of(tok_.begin(), tok_.end(), [&](const QuestionToken &t) { return t.text == "?" || is_question_verb(t.lower); }))
        return;
    // "the coefficients" of a design asks for numerator and denominator alike.
    std::vector<std::size_t> together = asked_together();
    if (std::any_of(together.begin(), together.end(), [&](std::size_t d) { return &proc_.outputs[d] == o; }))
        return;
    std::vector<QuestionToken> meaning = tokenize_question(o->meaning);
    std::vector<std::string> heads = noun_phrase(meaning, 0, meaning.size()).head;
    // "numerator coefficients b[0..N]": the symbol written after the noun is no word to say.
    if (heads.size() > 1 && heads.back() == unicode::lower(o->symbol))
        heads.pop_back();
    // "minimum sampling rate" of "Nyquist rate (minimum sampling rate)": two or more asked words, each a
    // word of the target's meaning, say it as well as its lead.
    {
        WordSet words = output_word_set(*o);
        std::size_t content = 0;
        bool all = true;
        for (const std::string &h : asked_word_forms(asked_words(ask_tok_))) {
            // A word no capability uses ("keeps") says nothing either way.
            if (is_stop_word(h) || is_generic_word(h) || !model_.word_weights.contains(h))
                continue;
            ++content;
            all = all && words.contains(h);
        }
        if (content >= 2 && all)
            return;
    }
    // "the spacing between spectral lines" of "frequency resolution (bin spacing)": the asked noun is the
    // noun of the gloss in brackets, which names the output as well as its lead.
    if (std::size_t open = o->meaning.find('('); open != std::string::npos) {
        std::vector<QuestionToken> gloss = tokenize_question(std::string_view(o->meaning).substr(open + 1));
        std::vector<std::string> lead = noun_phrase(gloss, 0, gloss.size()).head;
        std::vector<std::string> asked = read_as_output_words(proc_, asked_word_forms(asked_words(ask_tok_)));
        // A sampling frequency is the sampling rate.
        auto same_noun = [&](const std::string &l, const std::string &a) {
            return l == a || (l == "rate" && a == "frequency" && asked.size() >= 2 && asked[asked.size() - 2] == "sampling");
        };
        if (!lead.empty() && !asked.empty() && same_noun(normalize_word(lead.back()), asked.back()))
            return;
    }
    // "Give me h[n]": the asked head is the output's own symbol, and nothing else.
    std::vector<std::string> head = asked_words(ask_tok_);
    if (target_by_symbol_ && head.size() == 1 && head.front() == unicode::lower(o->symbol))
        return;
    // "how many poles", "how far apart": an engineer's word for the output's noun names the whole output;
    // a word beside it that no capability uses ("apart") says nothing more.
    std::vector<std::string> written = asked_word_forms(head);
    std::vector<std::string> read = read_as_output_words(proc_, written);
    WordSet words = output_word_set(*o);
    auto says_nothing = [&](std::size_t i) {
        return words.contains(read[i]) || is_stop_word(read[i]) || is_generic_word(read[i]) ||
               !model_.word_weights.contains(read[i]);
    };
    bool engineer_word = false, rest_silent = true;
    for (std::size_t i = 0; i < read.size() && i < written.size(); ++i) {
        engineer_word = engineer_word || (read[i] != written[i] && words.contains(read[i]));
        rest_silent = rest_silent && says_nothing(i);
    }
    if (!heads.empty() && engineer_word && rest_silent)
        return;
    // "SNR" of "signal-to-quantization-noise ratio": an initialism the question says, its letters in order
    // among the initials of the output's words, first and last alike, says the words it has letters of.
    std::string initials;
    for (const std::string &head : heads)
        for (std::string_view piece : dash_pieces(head))
            if (!piece.empty() && !is_stop_word(std::string(piece)))
                initials += piece.front();
    auto initialled = [&](const std::string &p) {
        return std::any_of(qw_.begin(), qw_.end(), [&](const std::string &q) {
            // ("SNR" of an ideal converter is its SQNR: an initialism that stands for all of them.)
            for (std::string_view s : output_synonyms(q))
                if (s == initials)
                    return true;
            if (q.size() < 3 || q.size() > initials.size() || q.front() != initials.front() ||
                q.back() != initials.back() || q.find(p.front()) == std::string::npos ||
                !std::all_of(q.begin(), q.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; }))
                return false;
            std::size_t at = 0;
            for (char ch : q)
                if ((at = initials.find(ch, at)) == std::string::npos)
                    return false;
                else
                    ++at;
            return true;
        });
    };
    // "what total does the antenna get?" of "total transmitted power": asked words of the primary's meaning
    // that no other result has tell it from them all, though they are not all of its words.
    if (o->symbol == proc_.primary && !read.empty()) {
        WordSet own = output_word_set(*o), others;
        for (const OutputSpec &other : proc_.outputs)
            if (&other != o)
                for (const std::string &w : output_word_set(other))
                    others.insert(w);
        // "Section impedance?" of a quarter-wave section: the thing every result is of, said before the
        // noun, names neither result.
        WordSet owners, leads;
        for (const OutputSpec &x : proc_.outputs) {
            bool of = false;
            for (const QuestionToken &t : tokenize_question(x.meaning)) {
                if (t.kind != TokenKind::Word)
                    continue;
                std::string w = normalize_word(without_apostrophes(t.lower));
                of = of || w == "of";
                (of ? owners : leads).insert(w);
            }
        }
        bool telling = true, any = false;
        for (const std::string &w : read) {
            if (is_stop_word(w) || is_generic_word(w) || (owners.contains(w) && !leads.contains(w) && &w != &read.back()))
                continue;
            telling = telling && own.contains(w) && !others.contains(w);
            any = true;
        }
        if (telling && any)
            return;
    }
    // "what's its spectrum at 1.5 MHz?" of "first zero of the spectrum": the asked noun is what this result
    // is of, a modifier that names the thing the capability gives, not this result.
    // ("how big is its spectrum" asks a size, which a signed value is not.)
    bool size_asked = false;
    for (std::size_t k = 0; k + 1 < ask_tok_.size(); ++k)
        size_asked = size_asked || (ask_tok_[k].lower == "how" && (ask_tok_[k + 1].lower == "big" || ask_tok_[k + 1].lower == "large" ||
                                                                  ask_tok_[k + 1].lower == "strong"));
    if (o->symbol != proc_.primary && read.size() == 1 && !size_asked) {
        WordSet lead, after_of;
        bool of = false;
        for (const QuestionToken &t : meaning) {
            if (t.kind != TokenKind::Word)
                continue;
            std::string w = normalize_word(without_apostrophes(t.lower));
            of = of || (w == "of" && !lead.empty());
            (of ? after_of : lead).insert(w);
        }
        add_split_words(lead, unicode::lower(o->symbol), '_');
        const std::string &noun = read.back();
        if (after_of.contains(noun) && !lead.contains(noun) &&
            std::none_of(read.begin(), read.end(), [&](const std::string &w) { return lead.contains(w); })) {
            out_.target = proc_.primary;
            return;
        }
    }
    // "how big is its spectrum, ignoring sign", "how big is the spectrum (|X(f)|)" of "first zero of the
    // spectrum": the size of the thing this result is of, with the sign set aside or the bars written, is the
    // one result written between bars. A size alone leaves the signed value open.
    const bool bars = std::any_of(ask_tok_.begin(), ask_tok_.end(), [](const QuestionToken &t) { return t.text == "|"; });
    if (o->symbol != proc_.primary && read.size() == 1 && size_asked && (bars || output_for_unsigned())) {
        bool of = false, after_of = false;
        for (const QuestionToken &t : meaning) {
            if (t.kind != TokenKind::Word)
                continue;
            std::string w = normalize_word(without_apostrophes(t.lower));
            after_of = after_of || (of && w == read.back());
            of = of || w == "of";
        }
        const OutputSpec *size = nullptr;
        std::size_t sizes = 0;
        for (const OutputSpec &x : proc_.outputs)
            if (x.meaning.starts_with("|") && ++sizes == 1)
                size = &x;
        if (after_of && sizes == 1) {
            out_.target = size->symbol;
            target_by_qualifier_ = true;
            return;
        }
    }
    for (std::size_t h = 0; h + 1 < heads.size(); ++h) {
        for (std::string_view piece : dash_pieces(heads[h])) {
            std::string p(piece);
            if (p.ends_with("s") && o->meaning.find(p.substr(0, p.size() - 1) + "'s") != std::string::npos)
                p.pop_back(); // "Carson's" is said by "Carson"
            // ..."samples" says "sampling" too: the verb's -ing form of a word ending in -e.
            bool shortened = std::any_of(qw_.begin(), qw_.end(), [&](const std::string &q) {
                return (q.size() >= 3 && p.size() > q.size() && p.starts_with(q)) ||
                       (q.size() >= 4 && q.ends_with("e") && p == q.substr(0, q.size() - 1) + "ing");
            });
            // "how far away can it see": what can be reached at most is the maximum.
            bool possible = (p == "maximum" || p == "largest") && (qw_.contains("can") || qw_.contains("could"));
            // "as a V/V figure": volts over volts say an amplitude ratio, watts over watts a power ratio.
            bool unit_said = (p == "amplitude" && (unit_over_itself("v") || unit_over_itself("a"))) ||
                             (p == "power" && unit_over_itself("w"));
            if (unicode::code_point_count(p) > 2 && !is_stop_word(p) && !is_generic_word(p) &&
                !qw_.contains(p) && !shortened && !said_by_synonym(p) && !possible && !initialled(p) && !unit_said) {
                // "ideal 10-bit ADC SQNR?": another result written by its own abbreviation ("sqnr" of sqnr_db) is
                // the one asked.
                if (std::optional<std::string> other = output_by_own_abbreviation(*o)) {
                    out_.target = other;
                    target_by_qualifier_ = true;
                    return;
                }
                doubt(fmt::format("the result is the '{}' one, which the question does not say", p));
                return;
            }
        }
    }
}


// The one other result whose symbol holds a piece of three letters or more that is no English word, no word of
// `target`, and a word of the question.
std::optional<std::string> Reader::output_by_own_abbreviation(const OutputSpec &target) const {
    WordSet theirs = output_word_set(target);
    // "the imaginary part of Zin": an abbreviation said only after "of" is what the asked part is of.
    auto only_after_of = [&](const std::string &w) {
        bool any = false;
        for (std::size_t k = 0; k < tok_.size(); ++k) {
            if (tok_[k].kind != TokenKind::Word || tok_[k].lower != w)
                continue;
            std::size_t j = k;
            if (j > 0 && (tok_[j - 1].lower == "the" || tok_[j - 1].lower == "its"))
                --j;
            if (j == 0 || tok_[j - 1].lower != "of")
                return false;
            any = true;
        }
        return any;
    };
    std::optional<std::string> found;
    for (const OutputSpec &o : proc_.outputs) {
        if (o.symbol == target.symbol)
            continue;
        std::string symbol = unicode::lower(o.symbol);
        bool said = false;
        for (std::size_t from = 0; from <= symbol.size();) {
            std::size_t to = std::min(symbol.find('_', from), symbol.size());
            std::string w = symbol.substr(from, to - from);
            from = to + 1;
            said = said || (unicode::code_point_count(w) >= 3 && !is_english_word(w) && !is_stop_word(w) &&
                            !is_generic_word(w) && !theirs.contains(normalize_word(w)) && qw_.contains(w) &&
                            !only_after_of(w));
        }
        if (said && found)
            return std::nullopt;
        if (said)
            found = o.symbol;
    }
    return found;
}

// "the Doppler shift of the echo": a result given only of one thing the capability's name says ("radar
// echo") is asked only when the question says that thing, or the word the name puts before it, or an
// engineer's word for it; a question that tells of a signal heard one way asks for a variant the capability
// does not cover.
bool Reader::of_what_said(const OutputSpec &o) {
    static constexpr std::pair<std::string_view, std::array<std::string_view, 5>> kSaidBy[] = {
        {"echo", {"target", "reflected", "reflection", "return", "gun"}},
    };
    static constexpr std::string_view kOneWay[] = {"hear", "hears", "heard", "listener", "observer", "beacon",
                                                   "station", "siren", "horn", "receiver"};
    std::vector<QuestionToken> meaning = tokenize_question(o.meaning);
    std::vector<std::string> of = noun_phrase(meaning, 0, meaning.size()).complement;
    std::erase_if(of, [](const std::string &w) { return is_stop_word(w); });
    if (of.size() != 1)
        return true;
    std::string thing = normalize_word(of.front());
    std::vector<QuestionToken> name = tokenize_question(proc_.name);
    for (std::size_t i = 1; i < name.size(); ++i) {
        if (normalize_word(name[i].lower) != thing || name[i - 1].kind != TokenKind::Word || is_stop_word(name[i - 1].lower))
            continue;
        if (qw_.contains(thing) || qw_.contains(normalize_word(name[i - 1].lower)))
            return true;
        for (const auto &[word, by] : kSaidBy)
            if (word == thing && std::any_of(by.begin(), by.end(), [&](std::string_view b) {
                    return qw_.contains(normalize_word(std::string(b)));
                }))
                return true;
        // Unsaid, the thing is still meant unless the question tells of a signal heard one way instead.
        if (std::none_of(std::begin(kOneWay), std::end(kOneWay),
                         [&](std::string_view w) { return qw_.contains(normalize_word(std::string(w))); }))
            return true;
        doubt(fmt::format("the question does not say the {} that the result is of", name[i - 1].lower + " " + name[i].lower));
        return false;
    }
    return true;
}

// Where the last sentence is a yes/no question ("... . Is it stable?"), its first token; else the size.
// A quoted post closes with its quote mark after the question's own stop: '..."Is it stable?"'.
static std::size_t before_closing_quotes(const std::vector<QuestionToken> &tok) {
    std::size_t end = tok.size();
    while (end > 1 && (tok[end - 1].text == "\"" || tok[end - 1].text == "'") &&
           std::string_view(".?!").find(tok[end - 2].text) != std::string_view::npos && tok[end - 2].text.size() == 1)
        --end;
    return end;
}

std::size_t Reader::yes_no_sentence_start() const {
    std::size_t open = 0;
    const std::size_t end = before_closing_quotes(tok_);
    for (std::size_t k = 0; k + 1 < end; ++k)
        if (tok_[k].kind == TokenKind::Symbol && std::string_view(".?!;").find(tok_[k].text) != std::string_view::npos)
            open = k + 1;
    // "By these edges, is it a low-pass?": a short lead-in before the comma says on what grounds.
    for (std::size_t k = open; k < end && k < open + 5 && tok_[k].kind == TokenKind::Word; ++k)
        if (k > open && k + 1 < end && tok_[k + 1].text == "," && k + 2 < end &&
            (tok_[k + 2].lower == "is" || tok_[k + 2].lower == "are")) {
            open = k + 2;
            break;
        }
    return open < end && (tok_[open].lower == "is" || tok_[open].lower == "are") ? open : tok_.size();
}

// "a low-pass or a high-pass?", "stable or not?": the question ends by offering the answers one output
// gives, and so asks for that output.
std::optional<std::string> Reader::output_by_alternatives() const {
    // "Is H(z) = ... stable?", "b = [1, 2], a = [1, -0.4]. Is it stable?": a yes/no question, in the last
    // sentence, that ends in the word one output's answer leads with.
    std::size_t open = yes_no_sentence_start();
    if (open < tok_.size()) {
        std::size_t last = tok_.size();
        while (last > 0 && tok_[last - 1].kind != TokenKind::Word)
            --last;
        bool ends = last > 0 && last + 1 >= before_closing_quotes(tok_);
        // "Is H(z) a stable system?": the answer's word before the noun the capability's name says.
        static constexpr std::string_view kThings[] = {"system", "filter", "section", "one", "circuit", "design"};
        if (ends && last > open + 2 && tok_[last - 2].kind == TokenKind::Word &&
            (name_words_.contains(normalize_word(tok_[last - 1].lower)) ||
             std::find(std::begin(kThings), std::end(kThings), tok_[last - 1].lower) != std::end(kThings)))
            --last;
        if (ends && last > open + 1) {
            std::string word = joined_word(tok_[last - 1].text);
            std::optional<std::string> found;
            for (const OutputSpec &o : proc_.outputs) {
                std::vector<QuestionToken> meaning = tokenize_question(o.meaning);
                if (meaning.empty() || meaning.front().kind != TokenKind::Word || joined_word(meaning.front().text) != word)
                    continue;
                if (found)
                    return std::nullopt;
                found = o.symbol;
            }
            if (found)
                return found;
        }
    }
    for (std::size_t i = 1; i + 1 < tok_.size(); ++i) {
        if (tok_[i].lower != "or" || tok_[i - 1].kind != TokenKind::Word)
            continue;
        std::size_t j = i + 1;
        while (j < tok_.size() && (tok_[j].lower == "a" || tok_[j].lower == "an" || tok_[j].lower == "the"))
            ++j;
        if (j >= tok_.size() || tok_[j].kind != TokenKind::Word)
            continue;
        // "a low-pass or a high-pass response?", "... high-pass Butterworth?": a noun after the second answer
        // that only names what is asked about, a generic word or a word of the capability's name, ends it too.
        std::size_t after = j + 1;
        while (after < tok_.size() && after <= j + 2 && tok_[after].kind == TokenKind::Word &&
               (is_generic_word(normalize_word(tok_[after].lower)) || name_words_.contains(normalize_word(tok_[after].lower)) ||
                names_the_subject(tok_[after].lower)))
            ++after;
        bool last = after == tok_.size() || (after + 1 == tok_.size() && (tok_[after].text == "?" || tok_[after].text == "."));
        if (!last)
            continue;
        std::string a = joined_word(tok_[i - 1].text), b = joined_word(tok_[j].text);
        std::optional<std::string> found;
        for (const OutputSpec &o : proc_.outputs) {
            WordSet m;
            for (const QuestionToken &t : tokenize_question(o.meaning))
                if (t.kind == TokenKind::Word)
                    m.insert(joined_word(t.text));
            if (!m.contains(a) || !(m.contains(b) || b == "not" || b == "un" + a || b == "non" + a))
                continue;
            if (found)
                return std::nullopt;
            found = o.symbol;
        }
        return found;
    }
    return std::nullopt;
}

// The question's words that may tell outputs apart: each word joined, "binary FSK" also as "bfsk", and
// the scope words read as the outputs say them ("each sideband" is one, "all lags" every, "total" both).
WordSet Reader::qualifier_words() const {
    const auto &kScopes = scope_words();
    WordSet q;
    bool taken_in = false;
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        // "total power including both sidebands": what an amount takes in qualifies no result, up to the
        // phrase's end.
        if (tok_[k].kind == TokenKind::Symbol && std::string_view(",.;:?!").find(tok_[k].text) != std::string_view::npos)
            taken_in = false;
        if (tok_[k].lower == "including" || tok_[k].lower == "excluding")
            taken_in = true;
        // "DPSK instead of noncoherent FSK", "rather than BPSK": what the question leaves names no result it
        // asks, up to the phrase's end.
        if (k + 1 < tok_.size() && ((tok_[k].lower == "instead" && tok_[k + 1].lower == "of") ||
                                    (tok_[k].lower == "rather" && tok_[k + 1].lower == "than")))
            taken_in = true;
        // "the whole cross-correlation, not just the peak": what more than is asked, likewise.
        if (tok_[k].lower == "not" && k + 1 < tok_.size() &&
            (tok_[k + 1].lower == "just" || tok_[k + 1].lower == "only" || tok_[k + 1].lower == "merely"))
            taken_in = true;
        // "compared with the unmodulated carrier": the reference a result is measured against, likewise.
        if (reference_opening(tok_, k) > 0)
            taken_in = true;
        // "30 dBm": a value's unit, or a word read as a value, says nothing of the result.
        if (tok_[k].kind != TokenKind::Word || unit_token_[k] || used_[k] || taken_in)
            continue;
        // "x = [...]": a label of a stated value says nothing of the result.
        if (k + 1 < tok_.size() && (tok_[k + 1].text == "=" || tok_[k + 1].text == ":"))
            continue;
        // "fs 1 kHz": an input's symbol written straight before its value labels it too.
        if (k + 1 < tok_.size() && (tok_[k + 1].kind == TokenKind::Number || tok_[k + 1].kind == TokenKind::List) &&
            std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                        [&](const InputSpec &in) { return unicode::lower(in.symbol) == tok_[k].lower; }))
            continue;
        std::string n = joined_word(tok_[k].text);
        // "one sideband", "a single sideband": a count scopes the noun after it; "one AM transmitter"
        // singles out no result.
        bool count_scopes = true;
        if (n == "one" || n == "single") {
            std::size_t j = k + 1;
            while (j < tok_.size() && (tok_[j].lower == "single" || tok_[j].text == "-"))
                ++j;
            count_scopes = j < tok_.size() && tok_[j].kind == TokenKind::Word &&
                           [&] {
                               std::size_t holding = 0;
                               for (const OutputSpec &o : proc_.outputs) {
                                   WordSet set = qualifier_set(o);
                                   holding += set.contains(normalize_word(tok_[j].lower)) || set.contains(joined_word(tok_[j].text));
                               }
                               return holding > 0 && holding < proc_.outputs.size();
                           }();
        }
        if (!count_scopes)
            continue;
        for (const auto &[from, to] : kScopes)
            if (n == from)
                q.insert(std::string(to));
        if (unicode::code_point_count(n) < 2 || is_stop_word(n) || is_generic_word(n))
            continue;
        if (n.ends_with("sk") && n.size() == 3) // "FSK" of a binary scheme is "BFSK"
            q.insert("b" + n);
        q.insert(std::move(n));
    }
    return q;
}

// Of outputs a and b, each named by a scheme its meaning writes in capitals, the one said only after a
// change ("switched to", "swapped ... for", "replaced ... with") while the other is said only before it.
std::optional<std::size_t> Reader::scheme_changed_to(std::size_t a, std::size_t b) const {
    std::size_t change = tok_.size();
    for (std::size_t k = 0; k + 1 < tok_.size() && change == tok_.size(); ++k) {
        const std::string &w = tok_[k].lower;
        if ((w.starts_with("switch") || w.starts_with("chang") || w == "move" || w == "moved") && tok_[k + 1].lower == "to")
            change = k + 1;
        if (w.starts_with("swap") || w.starts_with("replac") || w.starts_with("exchang"))
            for (std::size_t j = k + 1; j < tok_.size() && j < k + 8 && change == tok_.size(); ++j)
                if (tok_[j].lower == "for" || tok_[j].lower == "with" || tok_[j].lower == "by")
                    change = j;
    }
    // "coherent BFSK instead of BPSK", "DPSK rather than noncoherent FSK": the scheme said before the words
    // is the one taken, the one right after them the one left.
    std::size_t instead = tok_.size();
    for (std::size_t k = 0; k + 2 < tok_.size() && instead == tok_.size(); ++k)
        if ((tok_[k].lower == "instead" && tok_[k + 1].lower == "of") || (tok_[k].lower == "rather" && tok_[k + 1].lower == "than"))
            instead = k;
    if (change == tok_.size() && instead == tok_.size())
        return std::nullopt;
    auto places = [&](std::size_t d) {
        WordSet caps;
        for (const QuestionToken &t : tokenize_question(proc_.outputs[d].meaning))
            if (t.kind == TokenKind::Word && unicode::code_point_count(t.text) >= 3 &&
                std::all_of(t.text.begin(), t.text.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }))
                caps.insert(joined_word(t.text));
        std::vector<std::size_t> at;
        for (std::size_t k = 0; k < tok_.size(); ++k) {
            std::string n = joined_word(tok_[k].text);
            if (tok_[k].kind == TokenKind::Word && (caps.contains(n) || (n.size() == 3 && n.ends_with("sk") && caps.contains("b" + n))))
                at.push_back(k);
        }
        return at;
    };
    std::vector<std::size_t> pa = places(a), pb = places(b);
    if (change == tok_.size()) {
        auto taken = [&](const std::vector<std::size_t> &p) { return !p.empty() && p.front() < instead; };
        auto left = [&](const std::vector<std::size_t> &p) {
            return std::any_of(p.begin(), p.end(), [&](std::size_t k) { return k > instead + 1 && k <= instead + 4; });
        };
        if (taken(pa) && !left(pa) && left(pb) && !taken(pb))
            return a;
        if (taken(pb) && !left(pb) && left(pa) && !taken(pa))
            return b;
        return std::nullopt;
    }
    // "fsk" names a binary FSK only; "BPSK" said as "bpsk" is its own. Both must be said, one on each side.
    auto before = [&](const std::vector<std::size_t> &p) { return !p.empty() && p.back() < change; };
    auto after = [&](const std::vector<std::size_t> &p) { return !p.empty() && p.front() > change; };
    if (before(pa) && after(pb))
        return b;
    if (before(pb) && after(pa))
        return a;
    return std::nullopt;
}

// "the bit error rate of coherent binary FSK", "the power in each sideband": when the asked words fit
// several outputs alike, the question's other words pick the one they name; when they name none of
// those better than the rest, the output chosen is doubted rather than shown.
void Reader::output_by_qualifier() {
    // "coherent BFSK - what BER?": a symbol that is a piece of a sibling's symbol ("ber" of "ber_bfsk")
    // is shared by both, and the other words pick one.
    // A sibling that is the same quantity in another unit ("snr_db") is the unit rules' to pick.
    bool symbol_shared = target_by_symbol_ && out_.target &&
                         std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
                             static constexpr std::string_view kUnits[] = {"db", "dbm", "dbw", "dbi", "hz",
                                                                           "deg", "rad", "percent"};
                             std::string sym = unicode::lower(o.symbol), base = unicode::lower(*out_.target) + "_";
                             return o.symbol != *out_.target && sym.starts_with(base) &&
                                    std::find(std::begin(kUnits), std::end(kUnits), sym.substr(base.size())) == std::end(kUnits);
                         });
    if (proc_.outputs.size() < 2 || (target_by_symbol_ && !symbol_shared) || target_by_unit_ || target_by_qualifier_ ||
        output_in_asked_unit())
        return;
    std::vector<std::string> head = read_as_output_words(proc_, asked_word_forms(asked_words(ask_tok_)));
    if (head.empty())
        return;
    std::vector<WordSet> sets;
    std::vector<std::size_t> fit;
    for (const OutputSpec &o : proc_.outputs) {
        sets.push_back(qualifier_set(o));
        fit.push_back(static_cast<std::size_t>(
            std::count_if(head.begin(), head.end(), [&](const std::string &w) { return sets.back().contains(w); })));
    }
    // "orthogonal tones (FSK)": an assumption tagged with a scheme one output names is that output's own, so
    // "envelope detection of two orthogonal tones" tells it.
    for (const std::string &a : proc_.assumptions) {
        std::size_t open = a.find('('), close = a.find(')');
        if (open == std::string::npos || close == std::string::npos || close < open)
            continue;
        std::string tag = joined_word(a.substr(open + 1, close - open - 1));
        std::vector<std::size_t> tagged;
        for (std::size_t d = 0; d < sets.size(); ++d)
            if (sets[d].contains(tag) || (tag.size() == 3 && tag.ends_with("sk") && sets[d].contains("b" + tag)))
                tagged.push_back(d);
        if (tagged.size() != 1)
            continue;
        for (const QuestionToken &t : tokenize_question(a.substr(0, open)))
            if (t.kind == TokenKind::Word && !is_stop_word(t.lower) && !is_generic_word(normalize_word(t.lower)))
                sets[tagged.front()].insert(normalize_word(t.lower));
    }
    std::size_t best = fit.empty() ? 0 : *std::max_element(fit.begin(), fit.end());
    // Only outputs that hold the head noun tie: "lowpass order" asks for an order, whatever else says lowpass.
    // The noun is the last asked word some output uses ("what carrier amplitude remains").
    auto used = [&](const std::string &w) {
        return std::any_of(sets.begin(), sets.end(), [&](const WordSet &set) { return set.contains(w); });
    };
    auto noun = std::find_if(head.rbegin(), head.rend(), used);
    std::vector<std::size_t> tied;
    for (std::size_t d = 0; d < fit.size(); ++d)
        if (best > 0 && fit[d] == best && noun != head.rend() && sets[d].contains(*noun))
            tied.push_back(d);
    auto is_target = [&](std::size_t d) { return out_.target && proc_.outputs[d].symbol == *out_.target; };
    if (tied.size() < 2 || (out_.target && std::none_of(tied.begin(), tied.end(), is_target)))
        return;
    if (joins_two_outputs(tied, sets))
        return;
    WordSet q = qualifier_words();
    // "coherent" of "coherent BFSK bit error rate" says which scheme only beside "BFSK": a word that, in the
    // output's meaning, qualifies a telling word the question does not say picks nothing ("antipodal signalling
    // with a coherent receiver" is BPSK).
    auto telling_shared = [&](std::size_t d) {
        std::vector<QuestionToken> meaning = tokenize_question(proc_.outputs[d].meaning);
        std::size_t n = 0;
        for (const std::string &w : q) {
            // A word every tied output holds tells none of them apart.
            if (!sets[d].contains(w) || std::all_of(tied.begin(), tied.end(), [&](std::size_t e) { return sets[e].contains(w); }))
                continue;
            bool alone = false, seen = false;
            for (std::size_t i = 0; i < meaning.size(); ++i) {
                if (meaning[i].kind != TokenKind::Word || joined_word(meaning[i].text) != w)
                    continue;
                seen = true;
                std::string next = i + 1 < meaning.size() && meaning[i + 1].kind == TokenKind::Word
                                       ? joined_word(meaning[i + 1].text) : std::string();
                bool telling = !next.empty() && !is_stop_word(next) && !q.contains(next) &&
                               std::any_of(tied.begin(), tied.end(), [&](std::size_t e) { return !sets[e].contains(next); });
                alone = alone || !telling;
            }
            n += !seen || alone;
        }
        return n;
    };
    std::vector<std::size_t> said;
    std::size_t most = 0;
    for (std::size_t d : tied) {
        std::size_t n = telling_shared(d);
        if (n > most) {
            most = n;
            said.clear();
        }
        if (n == most)
            said.push_back(d);
    }
    // A symbol asked keeps its output while the question says any word of that output's own ("BPSK BER").
    auto says_own_word = [&](std::size_t d) {
        return std::any_of(q.begin(), q.end(), [&](const std::string &w) {
            return sets[d].contains(w) &&
                   std::none_of(tied.begin(), tied.end(), [&](std::size_t e) { return e != d && sets[e].contains(w); });
        });
    };
    if (symbol_shared && std::any_of(tied.begin(), tied.end(), [&](std::size_t d) { return is_target(d) && says_own_word(d); })) {
        // "swapped the BPSK modem for coherent FSK: BER?": another's scheme said too (in capitals in its
        // meaning: "coherent BPSK" is no BFSK), both are in the question and the shared symbol tells neither.
        auto says_scheme = [&](std::size_t d) {
            for (const QuestionToken &t : tokenize_question(proc_.outputs[d].meaning)) {
                std::string w = joined_word(t.text);
                bool caps = t.kind == TokenKind::Word && unicode::code_point_count(t.text) >= 3 &&
                            std::all_of(t.text.begin(), t.text.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; });
                if (caps && q.contains(w) &&
                    std::none_of(tied.begin(), tied.end(), [&](std::size_t e) { return e != d && sets[e].contains(w); }))
                    return true;
            }
            return false;
        };
        auto other = std::find_if(tied.begin(), tied.end(), [&](std::size_t d) { return !is_target(d) && says_scheme(d); });
        auto target = std::find_if(tied.begin(), tied.end(), is_target);
        std::optional<std::size_t> changed = other != tied.end() ? scheme_changed_to(*target, *other) : std::nullopt;
        if (changed == *other) {
            out_.target = proc_.outputs[*other].symbol;
            target_by_qualifier_ = true;
            return;
        }
        // "BPSK instead of coherent BFSK": the scheme left is named, not asked.
        if (changed == *target)
            return;
        if (other != tied.end())
            doubt(fmt::format("the question does not say which result it asks for: {} or {}", *out_.target,
                              proc_.outputs[*other].symbol));
        return;
    }
    // ...and moves to a sibling only when the question says the rest of its symbol ("BFSK" of "ber_bfsk").
    auto says_suffix = [&](std::size_t d) {
        std::string sym = unicode::lower(proc_.outputs[d].symbol), base = unicode::lower(*out_.target) + "_";
        return sym.starts_with(base) && q.contains(normalize_word(sym.substr(base.size())));
    };
    if (symbol_shared && said.size() == 1 && !says_suffix(said.front()))
        return;
    if (said.size() == 1 && most > 0) {
        if (!out_.target)
            std::erase(out_.doubts, std::string(kNoResultNamed));
        out_.target = proc_.outputs[said.front()].symbol;
        target_by_qualifier_ = true;
        return;
    }
    // The question's words name two of the outputs alike ("with BPSK ... switched to binary FSK, what error
    // rate"), and the asked words no more one than the other: which one is asked, they do not tell.
    auto head_tells_target = [&]() {
        return std::any_of(head.begin(), head.end(), [&](const std::string &w) {
            return std::any_of(tied.begin(), tied.end(), [&](std::size_t d) {
                return is_target(d) && sets[d].contains(w) &&
                       std::none_of(tied.begin(), tied.end(), [&](std::size_t e) { return e != d && sets[e].contains(w); });
            });
        });
    };
    // "snr" beside "snr_db" is one quantity in two units, which the unit rules pick between.
    auto unit_variants = [&](std::size_t a, std::size_t b) {
        std::string x = unicode::lower(proc_.outputs[a].symbol), y = unicode::lower(proc_.outputs[b].symbol);
        if (x.size() > y.size())
            std::swap(x, y);
        static constexpr std::string_view kUnits[] = {"_db", "_dbm", "_dbw", "_dbi", "_hz", "_deg", "_w"};
        return std::any_of(std::begin(kUnits), std::end(kUnits), [&](std::string_view u) { return y == x + std::string(u); });
    };
    // ...and each is named by a scheme its meaning writes in capitals ("BPSK", "BFSK").
    auto named_by_acronym = [&](std::size_t d) {
        for (const QuestionToken &t : tokenize_question(proc_.outputs[d].meaning)) {
            std::string w = joined_word(t.text);
            bool caps = t.kind == TokenKind::Word && unicode::code_point_count(t.text) >= 3 &&
                        std::all_of(t.text.begin(), t.text.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
            if (caps && q.contains(w) &&
                std::none_of(tied.begin(), tied.end(), [&](std::size_t e) { return e != d && sets[e].contains(w); }))
                return true;
        }
        return false;
    };
    // "with BPSK ... if we switched to binary FSK", "swapped the BPSK modem for coherent FSK": of two schemes,
    // the one said after the change is the one the question asks about.
    if (most > 0 && said.size() == 2 && !unit_variants(said[0], said[1]) && !head_tells_target() &&
        named_by_acronym(said[0]) && named_by_acronym(said[1])) {
        if (std::optional<std::size_t> changed = scheme_changed_to(said[0], said[1])) {
            out_.target = proc_.outputs[*changed].symbol;
            target_by_qualifier_ = true;
            return;
        }
    }
    if (out_.target && (std::none_of(said.begin(), said.end(), is_target) ||
                        (most > 0 && said.size() == 2 && !unit_variants(said[0], said[1]) && !head_tells_target() &&
                         named_by_acronym(said[0]) && named_by_acronym(said[1])))) {
        if (std::optional<std::size_t> all = plural_of_all_asked(proc_, ask_tok_);
            all && std::find(said.begin(), said.end(), *all) != said.end()) {
            out_.target = proc_.outputs[*all].symbol;
            target_by_qualifier_ = true;
            return;
        }
        doubt(fmt::format("the question does not say which result it asks for: {} or {}",
                          proc_.outputs[said[0]].symbol, proc_.outputs[said[1]].symbol));
    }
}

// "DPSK or noncoherent FSK", "BPSK and coherent BFSK": words of two of the tied outputs joined by "or"
// or "and" ask for both, and no qualifier picks one.
bool Reader::joins_two_outputs(const std::vector<std::size_t> &tied, const std::vector<WordSet> &sets) const {
    auto own = [&](std::size_t d, const std::string &w) {
        std::string b = w.size() == 3 && w.ends_with("sk") ? "b" + w : w;
        if (!sets[d].contains(w) && !sets[d].contains(b))
            return false;
        return std::none_of(tied.begin(), tied.end(), [&](std::size_t e) {
            return e != d && (sets[e].contains(w) || sets[e].contains(b));
        });
    };
    for (std::size_t k = 1; k + 1 < tok_.size(); ++k) {
        if (tok_[k].lower != "or" && tok_[k].lower != "and")
            continue;
        std::string left = joined_word(tok_[k - 1].text);
        for (std::size_t x : tied) {
            if (!own(x, left))
                continue;
            for (std::size_t j = k + 1; j < std::min(tok_.size(), k + 3); ++j)
                for (std::size_t y : tied)
                    if (y != x && tok_[j].kind == TokenKind::Word && own(y, joined_word(tok_[j].text)))
                        return true;
        }
    }
    return false;
}

// "maximum" says "largest", "long" says "length": an engineer's word in the question for the word.
bool Reader::said_by_synonym(const std::string &word) const {
    // "Circular (cyclic) convolution": the capability's name gives the word's other name in brackets.
    std::vector<QuestionToken> name = tokenize_question(proc_.name);
    for (std::size_t k = 1; k + 2 < name.size(); ++k) {
        if (name[k].text != "(" || name[k + 2].text != ")" || name[k - 1].kind != TokenKind::Word ||
            name[k + 1].kind != TokenKind::Word)
            continue;
        std::string before = normalize_word(name[k - 1].lower), inside = normalize_word(name[k + 1].lower);
        if ((word == before && qw_.contains(inside)) || (word == inside && qw_.contains(before)))
            return true;
    }
    return std::any_of(qw_.begin(), qw_.end(), [&](const std::string &q) {
        for (std::string_view s : output_synonyms(q))
            if (normalize_word(s) == word)
                return true;
        return false;
    });
}

// "what share of the power stays in the carrier?": an output whose meaning names one case by an optional
// input's value ("the carrier's fraction when n = 0") gives that case when the question asks for it by its
// words, says nothing of the general case, and states no value of its own.
void Reader::case_named_by_target() {
    const OutputSpec *o = target_output();
    if (o == nullptr)
        return;
    std::string meaning = unicode::lower(o->meaning);
    std::size_t open = meaning.rfind('(');
    std::size_t when = open == std::string::npos ? open : meaning.find(" when ", open);
    if (when == std::string::npos)
        return;
    std::vector<QuestionToken> condition = tokenize_question(meaning.substr(when + 6));
    if (condition.size() < 3 || condition[0].kind != TokenKind::Word || condition[1].text != "=" ||
        condition[2].kind != TokenKind::Number)
        return;
    auto in = std::find_if(proc_.inputs.begin(), proc_.inputs.end(),
                           [&](const InputSpec &i) { return unicode::lower(i.symbol) == condition[0].lower; });
    if (in == proc_.inputs.end() || in->required || in->type == "choice")
        return;
    auto stated = std::find_if(out_.inputs.begin(), out_.inputs.end(), [&](const auto &v) { return v.first == in->symbol; });
    std::vector<std::string> general = word_set(meaning.substr(0, open));
    std::vector<std::string> named;
    for (const std::string &w : word_set(meaning.substr(open + 1, when - open - 1)))
        if (!is_generic_word(w) && std::find(general.begin(), general.end(), w) == general.end())
            named.push_back(w);
    // "the pair of n-th side frequencies": the general case's own words; "sideband" says them too.
    std::size_t selector = meaning.rfind(" in the ", open);
    std::vector<std::string> general_case = selector == std::string::npos
                                                ? std::vector<std::string>{}
                                                : word_set(meaning.substr(selector + 8, open - selector - 8));
    bool says_general = qw_.contains("sideband") || std::any_of(general_case.begin(), general_case.end(), [&](const std::string &w) {
                            return w.size() >= 3 && !is_generic_word(w) && w != "frequency" && qw_.contains(w);
                        });
    bool negated = std::any_of(NEGATION_WORDS.begin(), NEGATION_WORDS.end(),
                               [&](std::string_view w) { return qw_.contains(std::string(w)); });
    if (named.empty() || says_general || negated ||
        !std::all_of(named.begin(), named.end(), [&](const std::string &w) { return qw_.contains(w); }))
        return;
    // "what fraction of the carrier amplitude is left": a share of the power answers no amplitude asked.
    if (meaning.find("power") != std::string::npos && qw_.contains("amplitude") && !qw_.contains("power")) {
        // ...but the one result led by that case's word that is its amplitude relative to the whole ("carrier
        // amplitude J_0(beta), relative to the unmodulated carrier") is the fraction asked.
        const OutputSpec *amplitude = nullptr;
        std::size_t amplitudes = 0;
        for (const OutputSpec &x : proc_.outputs) {
            std::vector<std::string> words = word_set(unicode::lower(x.meaning));
            auto has = [&](const std::string &w) { return std::find(words.begin(), words.end(), w) != words.end(); };
            bool leads = !words.empty() && std::find(named.begin(), named.end(), words.front()) != named.end();
            if (&x != o && leads && has("amplitude") && has("relative") && ++amplitudes == 1)
                amplitude = &x;
        }
        if (amplitudes == 1) {
            out_.target = amplitude->symbol;
            target_by_qualifier_ = true;
            return;
        }
        doubt(fmt::format("the question asks an amplitude, and the {} result is a share of the power", o->symbol));
        return;
    }
    // "n = 2: the carrier's fraction?": the case asked and the value stated disagree.
    if (stated != out_.inputs.end()) {
        const InputValue &v = stated->second;
        bool same = (v.is_int() && static_cast<double>(v.int_value()) == condition[2].value) ||
                    (v.is_float() && v.float_value() == condition[2].value) ||
                    (v.is_json() && v.json().is_number() && v.json().as_double() == condition[2].value);
        if (!same)
            doubt(fmt::format("the question asks for the {} case ({} = {}) but states another {}", named.front(),
                              in->symbol, condition[2].text, in->symbol));
        return;
    }
    InputValue value = in->type == "integer" ? InputValue::from_int(saturating_i64(condition[2].value))
                                                  : InputValue::from_float(condition[2].value);
    auto at = out_.inputs.begin();
    for (const InputSpec &i : proc_.inputs) {
        if (&i == &*in)
            break;
        if (at != out_.inputs.end() && at->first == i.symbol)
            ++at;
    }
    out_.inputs.emplace(at, in->symbol, std::move(value));
}

// "half the null-to-null width", "twice the first null", "conv ..., full length": a word that changes the
// result shown, which that result's own meaning does not say, asks for something this reading does not give.
// "full" does so only before the result's own name ("full convolution" is the whole result).
void Reader::asked_result_modified() {
    static constexpr std::string_view kModifiers[] = {"half", "twice", "double", "triple", "quarter", "difference", "full"};
    const std::string shown = out_.target ? *out_.target : proc_.primary;
    auto o = std::find_if(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &x) { return x.symbol == shown; });
    if (o == proc_.outputs.end())
        return;
    const WordSet words = output_word_set(*o);
    const std::string meaning = unicode::lower(o->meaning);
    // "by how many dB does it exceed the floor", "how much higher is", "the difference between": the result
    // against another asks for neither. A comparative compares only right after "how much" or "how many dB"
    // ("more than 40 dB" is a requirement, "how many times more" a ratio).
    static constexpr std::string_view kComparing[] = {"exceed", "exceeds", "exceeding", "difference", "more",
                                                      "higher", "lower", "less", "greater", "larger", "smaller"};
    auto [start, end] = asked_clause(tok_);
    for (std::size_t k = start; k < std::min(end, tok_.size()); ++k) {
        bool how = (k >= 2 && tok_[k - 2].lower == "how") ||
                   (k >= 3 && tok_[k - 3].lower == "how" && tok_[k - 2].lower == "many" && tok_[k - 1].lower != "times");
        const std::string_view *last = std::begin(kComparing) + (how ? std::size(kComparing) : 4);
        if (std::find(std::begin(kComparing), last, tok_[k].lower) != last && meaning.find(tok_[k].lower) == std::string::npos &&
            (tok_[k].lower != "difference" || (k + 1 < tok_.size() && (tok_[k + 1].lower == "between" || tok_[k + 1].lower == "to")))) {
            doubt(fmt::format("the question asks for '{}', which this reading does not give", tok_[k].text));
            return;
        }
    }
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
        const std::string &w = tok_[k].lower;
        if (tok_[k].kind != TokenKind::Word || std::find(std::begin(kModifiers), std::end(kModifiers), w) == std::end(kModifiers) ||
            meaning.find(w) != std::string::npos)
            continue;
        std::size_t j = k + 1;
        while (j < tok_.size() && (tok_[j].lower == "the" || tok_[j].lower == "a" || tok_[j].lower == "of"))
            ++j;
        if (j == tok_.size() || tok_[j].kind != TokenKind::Word)
            continue;
        for (std::string_view piece : dash_pieces(tok_[j].lower))
            if (w == "full" ? normalize_word(piece) == normalize_word(unicode::lower(shown)) : words.contains(normalize_word(piece))) {
                std::string words_said = tok_[k].text;
                for (std::size_t i = k + 1; i <= j; ++i)
                    words_said += " " + tok_[i].text;
                doubt(fmt::format("the question asks for '{}', which this reading does not give", words_said));
                return;
            }
    }
}

} // namespace quvo::reader
