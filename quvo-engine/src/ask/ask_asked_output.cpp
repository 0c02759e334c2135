// The output asked for: by its symbol, its meaning, the unit it is asked in or "how long"; the primary
// when the capability is named without an output; the level when a bare ratio is asked; and doubts
// when the question asks for a result this capability does not give.
#include "ask/ask_asked_output_parts.hpp"

namespace quvo::reader {

namespace asked_output_parts {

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
        if (one_of(kEnds, t.lower))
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
            for (std::string_view piece : split_all(w, '-'))
                if (!piece.empty() && !is_stop_word(piece))
                    set.insert(normalize_word(piece));
        set.insert(joined_word(t.text));
    }
    return set;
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

} // namespace asked_output_parts

const OutputSpec *Reader::target_output() const {
    return out_.target ? output_named(*out_.target) : nullptr;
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
    add_words(named, proc_.keywords);
    for (const OutputSpec &o : proc_.outputs) {
        if (o.symbol == proc_.primary) {
            add_words(named, o.meaning);
            add_split_words(named, unicode::lower(o.symbol), '_');
        }
    }
    // "a forward DFT": the direction a transform goes anyway.
    static constexpr std::string_view kTransforms[] = {"dft", "fft", "transform", "dwt", "fourier"};
    for (std::size_t k = 0; k + 1 < head.size(); ++k)
        if (head[k] == "forward" && one_of(kTransforms, head[k + 1]))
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
        for (std::string_view piece : split_all(h, '-')) {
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
    // The level a reference from token k names ("one watt", "1 mW"), or none.
    auto level_of_reference = [&](std::size_t k) -> std::optional<std::string_view> {
        while (k < tok_.size() && (tok_[k].lower == "one" || tok_[k].lower == "a" || tok_[k].text == "1"))
            ++k;
        if (k >= tok_.size())
            return std::nullopt;
        std::string reference = normalize_word(tok_[k].lower);
        if (reference == "watt" || tok_[k].text == "W")
            return "in dbw";
        return std::nullopt;
    };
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
        // "what's 20log|H| at 100 Hz", "10 log10 of the ratio": a level in decibels written as its formula.
        if (i >= start && i < end && tok_[i].kind == TokenKind::Number && (tok_[i].value == 20.0 || tok_[i].value == 10.0) &&
            (tok_[i + 1].lower == "log" || tok_[i + 1].lower == "log10")) {
            wanted = "in db";
            unit_at = i + 1;
            continue;
        }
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
                if (std::optional<std::string_view> level = level_of_reference(k + 1))
                    wanted = level;
        }
        // "referenced to one watt, how many dB is that?": the reference said before the unit.
        if (wanted == "in db" && how_many)
            for (std::size_t r = 0; r + 2 < tok_.size(); ++r) {
                if ((tok_[r].lower == "referenced" || tok_[r].lower == "relative" ||
                     tok_[r].lower == "referred") &&
                    (tok_[r + 1].lower == "to" || tok_[r + 1].lower == "re"))
                    if (std::optional<std::string_view> level = level_of_reference(r + 2))
                        wanted = level;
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
    // "Express that relative to one watt", "relative to one watt, in dB": a level asked against a reference
    // said apart from the unit; not a value stated so ("30 dB relative to one watt").
    for (std::size_t r = 1; r + 2 < tok_.size() && (!wanted || wanted == "in db"); ++r) {
        if ((tok_[r].lower != "relative" && tok_[r].lower != "referenced" && tok_[r].lower != "referred") ||
            tok_[r - 1].lower.starts_with("db") || tok_[r - 1].kind == TokenKind::Number ||
            (tok_[r + 1].lower != "to" && tok_[r + 1].lower != "re"))
            continue;
        if (std::optional<std::string_view> level = level_of_reference(r + 2))
            wanted = level;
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
        return only_output(proc_, [&](const OutputSpec &o) {
            auto kind = pack_.kinds.find(o.kind);
            return kind != pack_.kinds.end() && same_dimension(kind->second.dim, *dimension);
        });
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
    std::optional<std::string> one = only_output(proc_, [&](const OutputSpec &o) { return meaning_head(o.meaning) == noun; });
    if (!one || unicode::lower(*one) == subject)
        return std::nullopt;
    if (std::optional<std::string> in_unit = output_in_asked_unit(); in_unit && *in_unit != *one)
        return std::nullopt;
    return one;
}

// How a result is written picks it: "value of X(f)" is the output whose symbol X is (the signed value), or
// whose meaning opens with it written so; "Im(Zin)", "Re{Γ}" the imaginary or real part, which of an
// impedance is its reactance or resistance; "arg(Γ)" the angle; "absolute value" the one result that is a
// size between bars. A form that fits no single output picks none.
std::optional<std::string> Reader::output_by_written_form() const {
    auto one = [&](auto &&fits) { return only_output(proc_, fits); };
    const std::vector<QuestionToken> &t = ask_tok_;
    std::optional<std::string> picked;
    auto pick = [&](const std::optional<std::string> &o) {
        if (!o)
            return true;
        if (picked && *picked != *o)
            return false;
        picked = o;
        return true;
    };
    static constexpr std::string_view kLargest[] = {"peak", "largest", "max", "maximum", "biggest", "highest", "greatest",
                                                    "mean", "average", "rms", "total"};
    // "I already have X(f) at 100 kHz; now where is the first null?": only the asking clause asks.
    auto [from, to] = asked_clause(t);
    for (std::size_t k = from; k < to; ++k) {
        if (t[k].kind != TokenKind::Word)
            continue;
        // "absolute value of X(f)": not "the peak absolute value", which is a largest one.
        if (t[k].lower == "absolute" && k + 1 < t.size() && normalize_word(t[k + 1].lower) == "value" &&
            (k == 0 || !one_of(kLargest, t[k - 1].lower))) {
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
        if (k >= 1 && t[k - 1].kind == TokenKind::Word && std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
                return output_word_set(o).contains(normalize_word(t[k - 1].lower));
            }))
            continue;
        const std::string written = t[k].text + t[k + 1].text;
        if (!pick(one([&](const OutputSpec &o) { return o.symbol == t[k].text || o.meaning.starts_with(written); })))
            return std::nullopt;
    }
    return picked;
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
    return only_output(proc_, [](const OutputSpec &o) {
        std::string m = unicode::lower(o.meaning);
        // A period or a delay in seconds is a duration too.
        return m.find("length") != std::string::npos || m.find("duration") != std::string::npos ||
               o.kind == "time";
    });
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
        if (!one_of(kHowOften, n))
            return std::nullopt;
        asking = true;
    }
    if (!asking)
        return std::nullopt;
    auto [start, end] = asked_clause(ask_tok_);
    bool wrong = false, bit = false, symbol = false;
    for (std::size_t i = start; i < end; ++i) {
        std::string w = normalize_word(ask_tok_[i].lower);
        wrong = wrong || one_of(kWrong, w);
        bit = bit || w == "bit";
        symbol = symbol || w == "symbol";
    }
    if (!wrong || bit == symbol)
        return std::nullopt;
    std::string rate = bit ? "bit error rate" : "symbol error rate";
    return only_output(proc_, [&](const OutputSpec &o) {
        return unicode::lower(o.meaning).find(rate) != std::string::npos;
    });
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
    return only_output(proc_, [](const OutputSpec &o) {
        std::string meaning = unicode::lower(o.meaning);
        return meaning.find("range") != std::string::npos && meaning.find("in db") != std::string::npos;
    });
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
    if (start + 3 < end && ask_tok_[start].lower == "how" && one_of(kSize, ask_tok_[start + 1].lower) &&
        (ask_tok_[start + 2].lower == "is" || ask_tok_[start + 2].lower == "was")) {
        static constexpr std::string_view kPeak[] = {"peak", "maximum", "max"};
        std::vector<std::string> head = asked_words(ask_tok_);
        if (head.size() < 2 || !one_of(kPeak, normalize_word(head.back())))
            return std::nullopt;
        WordSet subject;
        for (std::size_t i = 0; i + 1 < head.size(); ++i)
            for (std::string_view piece : split_all(head[i], '-'))
                if (std::string p = normalize_word(piece); !is_stop_word(p) && !is_generic_word(p))
                    subject.insert(p);
        return largest_of(subject, nullptr);
    }
    if (start + 4 >= end || ask_tok_[start].lower != "how" || !one_of(kSize, ask_tok_[start + 1].lower) ||
        !one_of(kAux, ask_tok_[start + 2].lower))
        return std::nullopt;
    std::size_t verb = start + 3;
    while (verb < end && !one_of(kGet, ask_tok_[verb].lower))
        ++verb;
    if (verb >= end || ask_tok_[verb].kind != TokenKind::Word || verb == start + 3)
        return std::nullopt;
    // "how high does the lag of the correlation get": the noun before "of" is the thing that grows.
    WordSet subject, head;
    bool past_of = false;
    for (std::size_t i = start + 3; i < verb; ++i) {
        past_of = past_of || ask_tok_[i].lower == "of";
        for (std::string_view piece : split_all(ask_tok_[i].lower, '-'))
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
    if (head.empty() || !one_of(kLargest, head.front()))
        return std::nullopt;
    auto leads_with_largest = [&](const OutputSpec &o) {
        std::string lead = unicode::lower(o.meaning.substr(0, o.meaning.find(' ')));
        return one_of(kLargest, lead);
    };
    // "the largest magnitude among the FFT bins": the largest of the noun said, not the output that only
    // refers to it ("bin of the largest magnitude"), whatever it is taken over.
    if (head.size() > 1)
        return only_output(proc_, [&](const OutputSpec &o) {
            return leads_with_largest(o) && output_word_set(o).contains(head.back());
        });
    std::size_t of = phrase.head_end;
    while (of < ask_tok_.size() && ask_tok_[of].kind == TokenKind::Word && is_stop_word(ask_tok_[of].lower) &&
           ask_tok_[of].lower != "of")
        ++of;
    if (of >= ask_tok_.size() || ask_tok_[of].lower != "of")
        return std::nullopt;
    WordSet subject;
    for (std::size_t i = of + 1; i < ask_tok_.size() && ask_tok_[i].kind == TokenKind::Word; ++i) {
        for (std::string_view piece : split_all(ask_tok_[i].lower, '-'))
            if (std::string p = normalize_word(piece); !is_stop_word(p) && !is_generic_word(p))
                subject.insert(p);
        // "the largest value of r_xy": a result's symbol, subscripted or not, says that result's words.
        for (const OutputSpec &o : proc_.outputs)
            if (std::string sym = unicode::lower(o.symbol);
                ask_tok_[i].lower == sym || (ask_tok_[i].lower.starts_with(sym + "_") && sym.find('_') == std::string::npos))
                for (std::string &w : word_set(o.meaning))
                    subject.insert(std::move(w));
    }
    return only_output(proc_, [&](const OutputSpec &o) {
        std::vector<std::string> words = word_set(o.meaning);
        std::string lead = unicode::lower(o.meaning.substr(0, o.meaning.find(' ')));
        bool largest = one_of(kLargest, lead);
        return largest && std::any_of(words.begin(), words.end(),
                                      [&](const std::string &w) { return subject.contains(w); });
    });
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
            asked = one_of(kPlacing, tok_[j].lower);
        for (std::size_t j = k + 1; j < std::min(tok_.size(), k + 8) && !asked && tok_[j].text != "." && tok_[j].text != "?"; ++j)
            asked = one_of(kAliasing, tok_[j].lower);
    }
    if (!asked)
        return std::nullopt;
    return only_output(proc_, [](const OutputSpec &o) { return o.kind == "frequency"; });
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
            !one_of(kBeing, ask_tok_[k + 2].lower))
            continue;
        for (std::size_t j = k + 3; j < end && j <= k + 5 && in == end; ++j)
            if (one_of(kIn, ask_tok_[j].lower))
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
    return only_output(proc_, [&](const OutputSpec &o) {
        if (o.kind == "number")
            return false;
        std::vector<QuestionToken> meaning = tokenize_question(o.meaning);
        auto at = std::find_if(meaning.begin(), meaning.end(), [](const QuestionToken &t) {
            return one_of(kIn, t.lower);
        });
        return at != meaning.end() && at != meaning.begin() &&
               std::all_of(place.begin(), place.end(), [&](const std::string &w) {
                   return std::any_of(at + 1, meaning.end(), [&](const QuestionToken &t) { return t.lower == w; });
               });
    });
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
        if (ask_tok_[k].lower != "what" || !one_of(kAux, ask_tok_[k + 1].lower))
            continue;
        for (std::size_t j = k + 2; j < end && j <= k + 8 && in == end; ++j) {
            if (ask_tok_[j].kind != TokenKind::Word)
                break;
            if (one_of(kIn, ask_tok_[j].lower)) {
                if (!one_of(kBeing, ask_tok_[j - 1].lower))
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
        std::erase_if(left, [&](const OutputSpec *o) { return !one_of(saying, o); });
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
        if (!one_of(kSize, ask_tok_[k].lower))
            continue;
        std::size_t j = k + 1;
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
            if (t.kind == TokenKind::Word && one_of(kStops, t.lower))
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
                                 !one_of(kStops, ask_tok_[j].lower);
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
    const std::optional<std::string> found = only_output(
        proc_, [](const OutputSpec &o) { return unicode::lower(o.meaning).find("positive imaginary") != std::string::npos; });
    // The poles of 1 + a1 z^-1 + a2 z^-2 leave the real axis only when a1^2 < 4 a2: real poles have no upper
    // half to be named by, and the first of them would answer another question.
    auto value = [&](std::string_view symbol) -> std::optional<double> {
        for (const auto &[name, v] : out_.inputs)
            if (name == symbol)
                return v.is_float() ? std::optional(v.float_value()) : v.is_int() ? std::optional(static_cast<double>(v.int_value())) : std::nullopt;
        return std::nullopt;
    };
    if (found && input_named("a2")) {
        std::optional<double> a1 = value("a1"), a2 = value("a2");
        if (!a1 || !a2 || *a1 * *a1 >= 4.0 * *a2)
            return std::nullopt;
    }
    return found;
}

// The one output whose meaning leads with `lead`, when a word of `words` stands in the asked clause.
template <std::size_t N>
std::optional<std::string> Reader::output_led_when_asked(const std::string_view (&words)[N], std::string_view lead) const {
    auto [start, end] = asked_clause(tok_);
    bool asked = false;
    for (std::size_t i = start; i < end && i < tok_.size(); ++i)
        asked = asked || (tok_[i].kind == TokenKind::Word && one_of(words, tok_[i].lower));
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
    add_words(words, proc_.keywords);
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
            for (std::string_view piece : split_all(tok_[k].lower, '-')) {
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
        bool opens = b == 0 || ends_sentence(tok_[b - 1]) || one_of(kBefore, tok_[b - 1].lower);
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
                     (one_of(kObjects, tok_[e].lower) || is_input_symbol(tok_[e].text)));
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
    if (head.empty() || !one_of(kCounterparts, normalize_word(head.back())))
        return false;
    WordSet own = name_words_;
    add_words(own, proc_.topic);
    add_words(own, proc_.keywords);
    for (std::size_t k = 0; k + 1 < head.size(); ++k)
        for (std::string_view piece : split_all(head[k], '-')) {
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
        if (t.text == "?" || is_question_verb(t.lower) || one_of(kAsking, t.lower))
            return std::nullopt;
    // "Anti-alias FIR before decimating: 21 taps, ...": a label naming the design by a word of its name, then
    // only its values (all of them), asks for the design as an order would.
    std::size_t colon = 0, label_named = 0;
    while (colon < tok_.size() && tok_[colon].text != ":" && !ends_sentence(tok_[colon]))
        ++colon;
    if (colon < tok_.size() && tok_[colon].text == ":" && out_.needs.empty())
        for (std::size_t k = 0; k < colon; ++k)
            for (std::string_view piece : split_all(tok_[k].lower, '-'))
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
        const bool removal = opens && out_.needs.empty() && one_of(kRemove, verb);
        const bool label = v == colon && label_named > 0;
        if (!removal && !label && (!request || (tok_[v + 1].lower != "a" && tok_[v + 1].lower != "an")))
            continue;
        std::size_t named = removal || label ? 1 : 0;
        for (std::size_t k = v + 2; k < tok_.size() && !ends_sentence(tok_[k]); ++k)
            for (std::string_view piece : split_all(tok_[k].lower, '-'))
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
        // "Give the Doppler shift as an angular frequency": the form asked is radians per second.
        if (w == "angular" && i >= 2 && tok_[i - 2].lower == "as" && (before == "an" || before == "a"))
            return true;
        // "..., rad/s.": a unit set off at the close of the question.
        if ((w != "radian" && w != "rad") || !(before == "many" || before == "in" || before == "into" || before == "to" || before == ","))
            continue;
        const std::string &per = tok_[i + 1].lower, &unit = tok_[i + 2].lower;
        if ((per == "per" || per == "/") && (unit == "second" || unit == "sec" || unit == "s"))
            return true;
    }
    return false;
}

// ...which a capability with no angular frequency among its results does not give ("its phase in rad/s").
// "in rad/sample", "cycles per sample", "normalized frequency": a frequency over the sampling rate, which no
// result in hertz is.
void Reader::angular_rate_not_given() {
    auto [start, end] = asked_clause(tok_);
    for (std::size_t i = 0; i + 2 < tok_.size(); ++i) {
        std::string w = normalize_word(tok_[i].lower);
        const std::string &per = tok_[i + 1].lower, &unit = tok_[i + 2].lower;
        // Asked ("in rad/sample", "how many cycles per sample"), not a value's unit ("at π/2 rad/sample").
        std::string before = i > 0 ? tok_[i - 1].lower : std::string();
        bool turn = (w == "radian" || w == "rad" || w == "cycle") &&
                    (before == "many" || before == "in" || before == "into" || before == "to" || before == "as");
        bool normalized = (w == "normalized" || w == "normalised") && i >= start && i < end &&
                          (normalize_word(per) == "frequency" || normalize_word(unit) == "frequency") &&
                          std::none_of(tok_.begin() + static_cast<std::ptrdiff_t>(i), tok_.begin() + static_cast<std::ptrdiff_t>(std::min(tok_.size(), i + 5)),
                                       [](const QuestionToken &t) { return t.kind == TokenKind::Number; });
        if (normalized || (turn && (per == "per" || per == "/") && normalize_word(unit) == "sample")) {
            doubt(fmt::format("the question asks for '{}', a frequency over the sampling rate, which no result of "
                              "this capability is", typed_text(tok_, i, normalized ? i + 1 : i + 3)));
            return;
        }
    }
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
    return only_output(proc_, [](const OutputSpec &o) { return o.meaning.starts_with("|"); });
}

// "the in-phase (real) component": a word in brackets in the asked clause glosses what is asked; the one
// result whose meaning leads with it is the one asked.
std::optional<std::string> Reader::output_by_gloss() {
    auto [start, end] = asked_clause(tok_);
    // "how much does it pass a 50 Hz tone (linear gain)?": words in brackets that name a result say it;
    // the words around them ask nothing more.
    // A gloss follows the word it glosses; after a value ("2, 2, 2 (all real)", "11 dB (per symbol)") it says
    // what the value is.
    auto after_word = [&](std::size_t i) {
        return i > 0 && tok_[i - 1].kind == TokenKind::Word && !unit_token_[i - 1] &&
               !(i > 1 && tok_[i - 2].kind == TokenKind::Number);
    };
    for (std::size_t i = start; i + 3 < tok_.size() && i < end; ++i) {
        if (tok_[i].text != "(" || !after_word(i))
            continue;
        std::size_t close = i + 1;
        // Words of three letters or more, none a negation: "(not dB)", "(mol s)" gloss no result.
        while (close < tok_.size() && close < i + 5 && tok_[close].kind == TokenKind::Word &&
               unicode::code_point_count(tok_[close].lower) >= 3 && tok_[close].lower != "not" &&
               !one_of(NEGATION_WORDS, tok_[close].lower))
            ++close;
        if (close >= tok_.size() || tok_[close].text != ")" || close - i < 3)
            continue;
        std::vector<QuestionToken> gloss(tok_.begin() + static_cast<std::ptrdiff_t>(i + 1), tok_.begin() + static_cast<std::ptrdiff_t>(close));
        if (std::optional<std::string> named = asked_output(proc_, gloss)) {
            imperative_verb_ = "(";
            // "how much delay, in seconds, ... (group delay)?": the gloss fits the delay in samples and in
            // seconds alike; the unit said for the result picks the one given in it.
            std::optional<std::string> in_unit = output_in_asked_unit();
            const OutputSpec *unit_output = in_unit ? output_named(*in_unit) : nullptr;
            if (unit_output && *in_unit != *named) {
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

} // namespace quvo::reader
