// Evidence against a reading. Each table row is one kind of word; a capability covers a word when the
// word is one of its own (its name, key, keywords, inputs' and outputs' symbols, meanings and options).
#include "ask/ask_evidence_parts.hpp"

namespace quvo {

namespace evidence_parts {

// The words of the inputs a reading placed values on.
std::string placed_meanings(const Procedure &p, const AskCandidate &c) {
    std::string out;
    for (const auto &[symbol, value] : c.inputs)
        for (const InputSpec &in : p.inputs)
            if (in.symbol == symbol)
                out += " " + joined_lower(in.symbol) + " " + joined_lower(in.meaning);
    return out;
}

// The one input whose placed value is the number as written ("8 kHz", 8), or none.
const InputSpec *input_holding(const Procedure &p, const AskCandidate &c, const QuestionToken &number) {
    const InputSpec *out = nullptr;
    std::size_t found = 0;
    for (const auto &[symbol, value] : c.inputs) {
        Json json = input_to_json(value);
        double x = 0.0;
        if (json.is_number())
            x = *json.as_double();
        else if (!json.is_string() || !read_double(json.as_string().substr(0, json.as_string().find(' ')), x))
            continue;
        if (!numbers_agree(x, number.value, 1e-12))
            continue;
        for (const InputSpec &in : p.inputs)
            if (in.symbol == symbol)
                out = &in, ++found;
    }
    return found == 1 ? out : nullptr;
}

// The words of that input: its symbol and meaning, or empty.
std::string meaning_holding(const Procedure &p, const AskCandidate &c, const QuestionToken &number) {
    const InputSpec *in = input_holding(p, c, number);
    return in ? " " + joined_lower(in->symbol) + " " + joined_lower(in->meaning) : std::string();
}

std::vector<std::pair<std::size_t, std::optional<UnitReading>>> asked_units(const std::vector<QuestionToken> &tokens,
                                                                            const std::vector<std::string> &words) {
    // Ratios on other scales than the decibel's, and pitch: no result is given in them. So are bytes of a result
    // in bits, beats per minute, fixed-point formats, and degrees of a result that is no angle (read by the caller).
    static constexpr std::array<std::string_view, 14> kOtherScales = {
        "neper", "nepers", "bel", "bels", "cent", "cents", "octave", "octaves", "byte", "bytes", "bpm", "q15", "q31", "q7"};
    // Not "relative to us", nor "in rad" said loosely of radians per second.
    static constexpr std::array<std::string_view, 6> kLoose = {"us", "rad", "rads", "radian", "radians", "deg"};
    std::vector<std::pair<std::size_t, std::optional<UnitReading>>> out;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const std::string &before = words[i - 1];
        bool asked = before == "in" || before == "as" || before == "to" || before == "into";
        if (!asked || tokens[i].kind != TokenKind::Word || among(kDecibelUnits, tokens[i].lower) || among(kLoose, words[i]) ||
            (i >= 2 && (words[i - 2] == "not" || words[i - 2] == "than" || words[i - 2] == "no")))
            continue;
        if (among(kOtherScales, tokens[i].lower) || words[i] == "degree" || tokens[i].lower == "degrees") {
            out.emplace_back(i, std::nullopt);
            continue;
        }
        std::optional<UnitReading> unit = read_unit_after(tokens, i - 1);
        if (unit && !unit->prefix_only && !is_dimensionless(unit->parsed.dim))
            out.emplace_back(i, std::move(*unit));
    }
    return out;
}

bool said_in_decibels(std::string_view meaning) {
    std::string m = unicode::lower(meaning);
    return m.find("in db") != std::string::npos || m.find("in decibels") != std::string::npos;
}

// "trough to crest", "between crest and trough", "from the lowest to the highest", "rim to centre": a span
// between two opposite ends measures peak to peak, or, between a centre and an edge, a radius.
const Qualifier *span_at(const std::vector<QuestionToken> &tokens, const std::vector<std::string> &words, std::size_t i,
                         std::size_t &length) {
    auto side_of = [](std::string_view w) {
        return among(kHighEnds, w) ? 1 : among(kLowEnds, w) ? 2 : among(kCentreEnds, w) ? 3 : among(kEdgeEnds, w) ? 4 : 0;
    };
    auto side = [&](std::size_t k) { return side_of(tokens[k].lower); };
    // "trough-to-crest", "min-to-max", "centre-to-edge": the span written as one word.
    if (std::vector<std::string_view> pieces = tokens[i].lower.find('-') == std::string::npos
                                                   ? std::vector<std::string_view>()
                                                   : split_all(tokens[i].lower, '-');
        pieces.size() == 3 && (pieces[1] == "to" || pieces[1] == "and")) {
        int a = side_of(pieces[0]), b = side_of(pieces[2]);
        if (a != 0 && a != b && a + b == (a <= 2 ? 3 : 7)) {
            length = 1;
            return &kQualifiers[a <= 2 ? 1 : 3];
        }
    }
    std::size_t j = i;
    auto skip = [&] {
        while (j < tokens.size() && (words[j] == "the" || words[j] == "its" || words[j] == "a"))
            ++j;
    };
    auto end = [&](int &at) {
        skip();
        if (j >= tokens.size() || tokens[j].kind != TokenKind::Word || (at = side(j)) == 0)
            return false;
        ++j;
        if (j < tokens.size() && (tokens[j].lower == "peak" || tokens[j].lower == "peaks") && (at == 1 || at == 2))
            ++j; // "positive peak"
        return true;
    };
    if (words[j] == "between" || words[j] == "from")
        ++j;
    if (j < tokens.size() && words[j] == "one")
        ++j;
    int a = 0, b = 0;
    // ("one extreme", "one end": either end, the other named by "the other")
    bool either = j < tokens.size() && (words[j] == "extreme" || words[j] == "end");
    if (either)
        ++j;
    // "from one extreme of the carrier swing to the other"
    if (either && j + 1 < tokens.size() && words[j] == "of")
        for (std::size_t n = 0; n < 4 && j < tokens.size() && words[j] != "to"; ++n)
            ++j;
    if ((!either && !end(a)) || j >= tokens.size() || (words[j] != "to" && words[j] != "and"))
        return nullptr;
    ++j;
    // "from one peak to the other", "from one extreme to the other": the other end of the same kind.
    skip();
    if (j < tokens.size() && words[j] == "other") {
        a = a == 0 ? 1 : a;
        b = a <= 2 ? 3 - a : 7 - a;
        ++j;
        if (j < tokens.size() && (tokens[j].lower == "peak" || tokens[j].lower == "one" || tokens[j].lower == "side"))
            ++j;
    } else if (either || !end(b)) {
        return nullptr;
    }
    if (a + b != (a <= 2 ? 3 : 7) || a == b)
        return nullptr;
    length = j - i;
    return &kQualifiers[a <= 2 ? 1 : 3];
}

// Asked for every reading of every procedure: the name is searched in place rather than lowered whole.
bool names_inverse(std::string_view name) {
    static constexpr std::string_view kWord = "inverse";
    for (std::size_t i = 0; i + kWord.size() <= name.size(); ++i)
        if (std::equal(kWord.begin(), kWord.end(), name.begin() + static_cast<std::ptrdiff_t>(i),
                       [](char w, char c) { return w == (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }))
            return true;
    return false;
}

static std::vector<std::string> split_words(const std::string &key) {
    std::vector<std::string> out;
    for (std::size_t start = 0; start <= key.size();) {
        std::size_t end = std::min(key.find('_', start), key.size());
        if (end > start)
            out.push_back(key.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The inverse whose key shares a word with a forward transform's ("dft" in inverse_dft).
const Procedure *inverse_in_pack(const PackModel &pack, const Procedure &p) {
    if (p.name.find("nverse") != std::string::npos)
        return nullptr;
    std::vector<std::string> own_key = split_words(p.key);
    for (const Procedure &other : pack.procedures) {
        if (&other == &p || !names_inverse(other.name))
            continue;
        for (const std::string &w : split_words(other.key))
            if (w != "inverse" && one_of(own_key, w))
                return &other;
    }
    return nullptr;
}

// A word written against "/" ("Eb/No") is part of a ratio's name, not a negation.
bool in_ratio(const std::vector<QuestionToken> &tokens, std::size_t k) {
    auto joined = [&](std::size_t slash) {
        return slash < tokens.size() && tokens[slash].text == "/" && !tokens[slash].spaced &&
               (slash + 1 >= tokens.size() || !tokens[slash + 1].spaced);
    };
    return (k > 0 && joined(k - 1)) || joined(k + 1);
}

bool against(const Qualifier &q, const std::string &placed) {
    if (q.against[0].empty())
        return true;
    return std::any_of(q.against.begin(), q.against.end(), [&](std::string_view w) {
        return !w.empty() && placed.find(w) != std::string::npos;
    });
}

} // namespace evidence_parts

bool is_measure_word(std::string_view word) {
    if (word.size() < 4)
        return false;
    if (among(kHighEnds, word) || among(kLowEnds, word) || among(kEdgeEnds, word))
        return true;
    for (const Qualifier &q : kQualifiers)
        for (std::string_view s : q.spellings)
            if (q.measure && s.size() > word.size() && (s.starts_with(word) || s.ends_with(word)))
                return true;
    return false;
}

namespace evidence_parts {

// A word naming a model or a field the pack's capabilities may not cover; looked up for every word of the
// question and every reading, so kept in a hash set.
bool model_or_domain_word(std::string_view w) {
    static const std::unordered_set<std::string_view> words = [] {
        std::unordered_set<std::string_view> out(kModelWords.begin(), kModelWords.end());
        out.insert(kDomainWords.begin(), kDomainWords.end());
        return out;
    }();
    return !w.empty() && words.contains(w);
}

} // namespace evidence_parts

bool ends_bin_span(const std::vector<QuestionToken> &tokens, std::size_t i) {
    if (tokens[i].lower == "nyquist") {
        for (std::size_t j = i >= 4 ? i - 4 : 0; j < i; ++j)
            if (tokens[j].lower == "dc" && ends_bin_span(tokens, j))
                return true;
        return false;
    }
    if (tokens[i].lower != "dc")
        return false;
    const std::string before = i > 0 ? tokens[i - 1].lower : std::string();
    const std::string after = i + 1 < tokens.size() ? tokens[i + 1].lower : std::string();
    bool nyquist = false;
    for (std::size_t j = i + 1; j < std::min(tokens.size(), i + 5); ++j)
        nyquist = nyquist || tokens[j].lower == "nyquist";
    return nyquist && before != "above" && before != "than" &&
           (before == "from" || before == "between" || after == "to" || after == "through" || after == "up");
}

bool is_model_or_domain_word(std::string_view word) {
    std::string w = normalize_word(joined_lower(word));
    return model_or_domain_word(w) || model_or_domain_word(joined_lower(word));
}

bool is_domain_word(std::string_view word) {
    std::string w = normalize_word(joined_lower(word));
    return among(kDomainWords, w) || among(kDomainWords, joined_lower(word));
}

WordSet capability_words(const Procedure &p) {
    WordSet out;
    auto add = [&](std::string_view text) {
        std::string lower = joined_lower(text);
        for (char &c : lower)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80))
                c = ' ';
        std::size_t start = 0;
        while (start < lower.size()) {
            std::size_t end = lower.find(' ', start);
            if (end == std::string::npos)
                end = lower.size();
            if (end > start) {
                std::string w = lower.substr(start, end - start);
                out.insert(normalize_word(w));
                out.insert(std::move(w));
            }
            start = end + 1;
        }
    };
    add(p.name);
    std::string key = p.key;
    std::replace(key.begin(), key.end(), '_', ' ');
    add(key);
    for (const std::string &k : p.keywords)
        add(k);
    // "fspl" is free-space path loss: the initials of two or more words of the name.
    std::vector<std::string> name = name_words(unicode::lower(p.name));
    std::erase_if(name, [](const std::string &w) { return w.empty() || is_stop_word(w); });
    for (std::size_t i = 0; i < name.size(); ++i) {
        std::string initials(1, name[i][0]);
        for (std::size_t j = i + 1; j < name.size(); ++j) {
            initials += name[j][0];
            if (initials.size() >= 3)
                out.insert(initials);
        }
    }
    for (const InputSpec &in : p.inputs) {
        add(in.symbol);
        add(in.meaning);
        for (const std::string &c : in.choices)
            add(c);
    }
    for (const OutputSpec &o : p.outputs) {
        add(o.symbol);
        add(o.meaning);
    }
    return out;
}

namespace evidence_parts {

// "(not in dB)", "linear, not dBi": the negation only says which form of the result is asked, and a
// reading whose result is not a level in decibels reads it.
bool negates_decibels(const std::vector<QuestionToken> &tokens, std::size_t k) {
    static constexpr std::string_view kLevels[] = {"db", "dbi", "dbm", "dbw", "dbd", "decibel", "decibels"};
    std::size_t j = k + 1;
    if (j < tokens.size() && (tokens[j].lower == "in" || tokens[j].lower == "as"))
        ++j;
    if (j >= tokens.size() || !one_of(kLevels, tokens[j].lower))
        return false;
    // The level word ends the phrase: "not dB gain" would negate more than the form.
    return j + 1 == tokens.size() || tokens[j + 1].kind == TokenKind::Symbol;
}

// "rather than as a (plain|linear) ratio", "instead of linear": the plain ratio is the form not asked.
bool negates_plain_ratio(const std::vector<QuestionToken> &tokens, std::size_t k) {
    std::size_t j = k + 1;
    if (j < tokens.size() && (tokens[j].lower == "in" || tokens[j].lower == "as"))
        ++j;
    while (j < tokens.size() && (tokens[j].lower == "a" || tokens[j].lower == "an" || tokens[j].lower == "plain" ||
                                 (tokens[j].lower == "linear" && j + 1 < tokens.size() && tokens[j + 1].lower == "ratio")))
        ++j;
    if (j >= tokens.size() || (tokens[j].lower != "ratio" && tokens[j].lower != "linear"))
        return false;
    return j + 1 == tokens.size() || tokens[j + 1].kind == TokenKind::Symbol;
}

bool level_in_decibels(const AskCandidate &c) {
    if (!c.target)
        return false;
    std::string t = unicode::lower(*c.target);
    return t == "db" || t.ends_with("_db") || t.ends_with("_dbi") || t.ends_with("_dbm") || t.ends_with("_dbw") ||
           t.ends_with("_dbd");
}

// "Stable or not?": the question offers the two answers of a yes/no result.
// "stable or not??", "stable or not, and why": the yes-no question, no negation.
bool or_not_at_end(const std::vector<QuestionToken> &tokens, std::size_t k) {
    if (k == 0 || tokens[k - 1].lower != "or")
        return false;
    if (k + 1 < tokens.size() && tokens[k + 1].text == ",")
        return true;
    for (std::size_t j = k + 1; j < tokens.size(); ++j)
        if (tokens[j].text != "?" && tokens[j].text != "!" && tokens[j].text != ".")
            return false;
    return true;
}

// The two names share a word of content that the question says: "linear" and "circular convolution".
bool names_share_a_said_word(std::string_view a, std::string_view b, const std::vector<QuestionToken> &tokens) {
    std::vector<ContentWord> x = content_words(a), y = content_words(b);
    return std::any_of(x.begin(), x.end(), [&](const ContentWord &w) {
        return !is_generic_word(w.word) && w.word.size() >= 4 &&
               std::any_of(y.begin(), y.end(), [&](const ContentWord &v) { return v.word == w.word; }) &&
               std::any_of(tokens.begin(), tokens.end(), [&](const QuestionToken &t) {
                   // "convolve" says "convolution": the same first six letters.
                   std::string said = normalize_word(t.lower);
                   return t.kind == TokenKind::Word &&
                          (said == w.word || (said.size() >= 6 && w.word.size() >= 6 && said.compare(0, 6, w.word, 0, 6) == 0));
               });
    });
}

// "(not circular)", "circular, not linear": the one word a "not" negates, closed by a mark or the end.
std::optional<std::string> negated_word(const std::vector<QuestionToken> &tokens, std::size_t k) {
    std::size_t j = k + 1;
    if (tokens[k].lower != "not" || j >= tokens.size() || tokens[j].kind != TokenKind::Word)
        return std::nullopt;
    if (j + 1 < tokens.size() && tokens[j + 1].kind != TokenKind::Symbol)
        return std::nullopt;
    return normalize_word(joined_lower(tokens[j].text));
}

// The words a negation reaches: "sign doesn't matter" the words before it; otherwise those after it up
// to the end of its phrase ("not filtered out", "instead of BPSK"). Empty when it reaches a value ("not bin 1")
// or nothing that can be told.
std::optional<std::vector<std::string>> negated_scope(const std::vector<QuestionToken> &tokens, std::size_t k,
                                                      std::string_view w, bool &asked) {
    asked = false;
    auto word_at = [&](std::size_t i) -> std::string {
        if (i >= tokens.size())
            return "";
        std::vector<QuestionToken> one{tokens[i]};
        std::vector<std::string> pieces = token_words(one);
        return pieces.size() == 1 ? pieces.front() : "";
    };
    std::vector<std::string> out;
    auto take = [&](std::size_t i) {
        std::vector<QuestionToken> one{tokens[i]};
        for (std::string &piece : token_words(one))
            if (!is_stop_word(piece))
                out.push_back(normalize_word(piece));
    };
    bool matters = word_at(k + 1) == "matter" || word_at(k + 1) == "matters";
    if ((w == "doesnt" || w == "dont" || (w == "not" && k > 0 && (word_at(k - 1) == "does" || word_at(k - 1) == "do"))) &&
        matters) {
        std::size_t i = w == "not" ? k - 1 : k;
        for (std::size_t n = 0; i > 0 && n < 3; --i, ++n) {
            const QuestionToken &t = tokens[i - 1];
            if (t.kind != TokenKind::Word || ends_context(t))
                break;
            take(i - 1);
        }
        return out.empty() ? std::nullopt : std::optional(out);
    }
    // "moves at 4 m/s, never slowing": a negation right after a value and its unit says how the value is meant.
    // ("length 8, no filter needed": a "no" before a noun denies a thing, read below.)
    bool thing = (w == "no" || w == "without") && k + 1 < tokens.size() && tokens[k + 1].kind == TokenKind::Word &&
                 k > 0 && tokens[k - 1].text == ",";
    std::size_t before = k;
    if (before > 0 && tokens[before - 1].text == ",")
        --before;
    if (!thing && before > 0 && tokens[before - 1].kind == TokenKind::Number)
        return std::nullopt;
    for (std::size_t n = before >= 4 ? before - 4 : 0; !thing && n + 1 < before; ++n)
        if (tokens[n].kind == TokenKind::Number)
            if (std::optional<UnitReading> unit = read_unit_after(tokens, n); unit && n + unit->count + 1 == before)
                return std::nullopt;
    // "What is the alias frequency, not the tone?": in the asking clause, ", not ..." sets the asked result
    // against another, which only another output of the capability leaves as it is (see negation_reaches).
    auto [ask_start, ask_end] = asked_clause(tokens);
    asked = k >= ask_start && k < ask_end && k > 0 &&
            (tokens[k - 1].text == "," || tokens[k - 1].text == "(" || tokens[k - 1].text == ";");
    std::size_t i = k + 1;
    if (k > 0 && tokens[k - 1].text == "(" && i < tokens.size() && tokens[i].text == ")")
        ++i; // "rectangular (no) window"
    std::size_t words = 0;
    for (std::size_t n = 0; i < tokens.size() && n < 4; ++i, ++n) {
        const QuestionToken &t = tokens[i];
        if (t.kind == TokenKind::Number || t.kind == TokenKind::List)
            return std::nullopt;
        if (t.kind != TokenKind::Word)
            break;
        take(i);
        ++words;
    }
    // "real modems won't get there, but ...": a clause of plain words only, closed, denies nothing read.
    if (out.empty() && words > 0 && (i == tokens.size() || tokens[i].kind == TokenKind::Word ||
                                     (tokens[i].kind == TokenKind::Symbol && std::string_view(",.;").find(tokens[i].text) != std::string_view::npos)))
        return std::optional(out);
    return out.empty() ? std::nullopt : std::optional(out);
}

// The negated words are a model word the capability does not hold, and at most "offset" after it.
bool denies_uncovered_model(const AskModel &model, const AskCandidate &c, const std::vector<std::string> &scope) {
    auto own = model.evidence_words.find(c.capability);
    if (own == model.evidence_words.end() || scope.empty() || scope.size() > 2 || !model_or_domain_word(scope.front()) ||
        own->second.contains(scope.front()) || (scope.size() == 2 && scope.back() != "offset"))
        return false;
    return true;
}

// "ignoring combiner loss", "without cable losses": a loss of a part the capability has no word for, with
// no value of its own; the capability computes no loss, so leaving it out is what it gives. A loss the
// capability takes or gives ("ignoring the path loss" beside a path loss) still reaches the reading.
bool denies_uncovered_loss(const AskModel &model, const AskCandidate &c, std::string_view negation,
                           const std::vector<std::string> &scope) {
    static constexpr std::string_view kLeaving[] = {"no",        "without",    "ignoring", "ignore",
                                                    "neglecting", "neglect",   "excluding", "omitting"};
    auto own = model.evidence_words.find(c.capability);
    if (own == model.evidence_words.end() || scope.empty() || scope.size() > 3 || !one_of(kLeaving, negation))
        return false;
    const std::string &last = scope.back();
    if (last != "loss" && last != "losses" && last != "losse") // "losses" as normalised
        return false;
    static constexpr std::string_view kLossWords[] = {"loss", "losses", "attenuation", "insertion"};
    for (std::string_view w : kLossWords)
        if (own->second.contains(std::string(w)))
            return false;
    return std::none_of(scope.begin(), scope.end(), [&](const std::string &w) { return own->second.contains(w); });
}

// "the carrier amplitude without modulation": the carrier a capability takes or gives is the unmodulated one.
bool carrier_without_modulation(const PackModel &pack, const AskCandidate &c, const std::vector<QuestionToken> &tokens,
                                std::size_t k, const std::vector<std::string> &scope) {
    if ((tokens[k].lower != "without" && tokens[k].lower != "no") || scope.size() != 1 || scope.front() != "modulation")
        return false;
    bool carrier = false;
    for (std::size_t back = 1; back <= 2 && back <= k; ++back)
        carrier = carrier || tokens[k - back].lower == "carrier";
    // "what would the carrier amplitude be without the modulation": a verb between the quantity and "without".
    if (k >= 3 && (tokens[k - 1].lower == "be" || tokens[k - 1].lower == "is" || tokens[k - 1].lower == "was"))
        carrier = carrier || tokens[k - 3].lower == "carrier";
    if (tokens[k].lower == "no" && k >= 1 && tokens[k - 1].lower == "with") // "the carrier level with no modulation"
        for (std::size_t back = 2; back <= 3 && back <= k; ++back)
            carrier = carrier || tokens[k - back].lower == "carrier";
    const Procedure *p = carrier ? find_capability(pack.procedures, c.capability) : nullptr;
    if (!p)
        return false;
    // A carrier measured against the unmodulated one ("J_0(beta), relative to the unmodulated carrier") is
    // the modulated carrier.
    auto unmodulated = [](const std::string &meaning) {
        std::string m = unicode::lower(meaning);
        return m.starts_with("carrier") && m.find("unmodulated") == std::string::npos;
    };
    return std::any_of(p->outputs.begin(), p->outputs.end(), [&](const OutputSpec &o) { return unmodulated(o.meaning); }) ||
           std::any_of(p->inputs.begin(), p->inputs.end(), [&](const InputSpec &in) { return unmodulated(in.meaning); });
}

// "the lowest rate that won't alias", "so it doesn't cause aliasing": the rate the sampling theorem bounds
// is the one that keeps the band from aliasing; the Nyquist rate says no more than that.
bool rate_that_avoids_aliasing(const PackModel &pack, const AskCandidate &c, const std::vector<QuestionToken> &tokens,
                               std::size_t k, std::string_view negation) {
    static constexpr std::string_view kAvoiding[] = {"no", "without", "wont", "doesnt", "dont", "cant", "cannot", "not"};
    if (!one_of(kAvoiding, negation))
        return false;
    std::size_t i = k + 1;
    if (i >= tokens.size() || !tokens[i].lower.starts_with("alias"))
        return false;
    const Procedure *p = find_capability(pack.procedures, c.capability);
    return p && unicode::lower(p->name).find("nyquist") != std::string::npos;
}

// "a = [2, -1, 0.5] (a0 not normalized)": the denominator as written, which a capability that divides by
// a[0] reads as it is. (A capability that takes a1 and a2 alone assumes a0 = 1, and still doubts.)
bool denominator_as_written(const PackModel &pack, const AskCandidate &c, const std::vector<QuestionToken> &tokens,
                            std::size_t k) {
    std::size_t next = k + 1;
    if ((tokens[k].lower != "not" && tokens[k].lower != "isn't" && tokens[k].lower != "isnt") || next >= tokens.size() ||
        (!tokens[next].lower.starts_with("normalized") && !tokens[next].lower.starts_with("normalised") &&
         !tokens[next].lower.starts_with("scaled")))
        return false;
    bool denominator = false;
    for (std::size_t back = 1; back <= 4 && back <= k; ++back) {
        const std::string &w = tokens[k - back].lower;
        denominator = denominator || w == "a0" || w == "a[0]" || w == "denominator" || w == "feedback";
    }
    const Procedure *p = denominator ? find_capability(pack.procedures, c.capability) : nullptr;
    return p && std::any_of(p->inputs.begin(), p->inputs.end(), [](const InputSpec &in) {
               return in.symbol == "a" && (in.meaning.find("a[0] != 0") != std::string::npos ||
                                           in.meaning.find("1 if not given") != std::string::npos);
           });
}

// "What would BFSK give instead of BPSK?": the words after "instead of" name another output of this
// capability and none of the asked one, which the question names: the reading already answers the switch.
bool instead_of_another_output(const PackModel &pack, const AskCandidate &c, const std::vector<std::string> &scope) {
    const Procedure *p = find_capability(pack.procedures, c.capability);
    if (!p || !c.target || !c.target_named || scope.empty())
        return false;
    WordSet asked, others;
    for (const OutputSpec &o : p->outputs) {
        WordSet words = output_word_set(o);
        (o.symbol == *c.target ? asked : others).insert(words.begin(), words.end());
    }
    return std::none_of(scope.begin(), scope.end(), [&](const std::string &w) { return asked.contains(w); }) &&
           std::any_of(scope.begin(), scope.end(), [&](const std::string &w) { return others.contains(w); });
}

// "Instead of a Hamming window, use a Blackman one": the words after "instead of" name an option of a choice
// input the reading placed with another option, so the option left is not what it reads.
bool instead_of_another_option(const PackModel &pack, const AskCandidate &c, const std::vector<std::string> &scope) {
    const Procedure *p = find_capability(pack.procedures, c.capability);
    if (!p || scope.empty())
        return false;
    for (const InputSpec &in : p->inputs) {
        auto placed = std::find_if(c.inputs.begin(), c.inputs.end(), [&](const auto &v) { return v.first == in.symbol; });
        if (in.type != "choice" || placed == c.inputs.end())
            continue;
        Json held = input_to_json(placed->second);
        for (const std::string &option : in.choices)
            if (held.is_string() && held.as_string() != option && one_of(scope, unicode::lower(option)))
                return true;
    }
    return false;
}

// The scale or reference a value is in ("not linear", "not rms"): its meaning.
constexpr std::string_view kScales[] = {"linear", "db", "decibel", "ratio", "log", "logarithmic",
                                        "absolute", "relative", "normalized", "peak", "rms"};

// Whether what a negation reaches can change this reading: an input, the asked output (another output
// only when the asked one is not named), the capability's name, choices and assumptions, a unit, or a
// word naming a model few capabilities have. "an interferer not filtered out" reaches none of them.
bool negation_reaches(const PackModel &pack, const AskModel &model, const AskCandidate &c,
                      const std::vector<std::string> &scope, bool in_asking_clause) {
    const Procedure *p = find_capability(pack.procedures, c.capability);
    if (!p)
        return true;
    WordSet own;
    for (const std::string &w : name_words(p->name))
        own.insert(normalize_word(w));
    add_split_words(own, p->key, '_');
    for (const InputSpec &in : p->inputs) {
        WordSet words = input_words(in);
        own.insert(words.begin(), words.end());
        for (const std::string &option : in.choices)
            for (const std::string &w : name_words(option))
                own.insert(normalize_word(w));
    }
    for (const std::string &a : p->assumptions)
        for (const std::string &w : name_words(a))
            own.insert(normalize_word(w));
    WordSet asked, others;
    for (const OutputSpec &o : p->outputs) {
        WordSet words = output_word_set(o);
        (c.target && o.symbol == *c.target ? asked : others).insert(words.begin(), words.end());
    }
    // "(no) window" of a rectangular window: no windowing is what it computes.
    auto rectangular = std::any_of(c.inputs.begin(), c.inputs.end(), [](const auto &in) {
        return in.first == "window" && in.second.is_text() && in.second.text() == "rectangular";
    });
    std::vector<std::string> reached = scope;
    if (rectangular)
        std::erase_if(reached, [](const std::string &w) { return w == "window" || w == "windowing"; });
    if (reached.empty())
        return false;
    if (std::any_of(reached.begin(), reached.end(), [](const std::string &w) {
            return one_of(kScales, w);
        }))
        return true;
    // "the 20log(2^N) number, not SQNR": another output of the capability, the asked one named.
    if (in_asking_clause)
        return !c.target_named || !std::all_of(reached.begin(), reached.end(), [&](const std::string &w) {
            return others.contains(w) && !asked.contains(w) && !own.contains(w);
        });
    for (const std::string &w : reached) {
        std::vector<QuestionToken> as_unit = tokenize_question("1 " + w);
        if (read_unit_after(as_unit, 0))
            return true;
        if (own.contains(w) || asked.contains(w) || (others.contains(w) && !c.target_named))
            return true;
        auto named = model.naming_words.find(w);
        if (named != model.naming_words.end() && named->second.size() <= 3)
            return true;
    }
    return false;
}

// "the symbol error rate, not the bit error rate", "periodic, not symmetric": the words
// just before ", not" say what the question does take, and the ones after the alternative it sets aside.
std::vector<std::string> contrasted_words(const std::vector<QuestionToken> &tokens, std::size_t k) {
    std::vector<std::string> out;
    if (tokens[k].lower != "not" || k == 0)
        return out;
    std::size_t i = k;
    if (tokens[i - 1].text == "," || tokens[i - 1].text == "(")
        --i;
    for (std::size_t n = 0; i > 0 && n < 4; --i, ++n) {
        const QuestionToken &t = tokens[i - 1];
        if (t.kind != TokenKind::Word || ends_context(t))
            break;
        std::vector<QuestionToken> one{t};
        for (std::string &piece : token_words(one))
            if (!is_stop_word(piece))
                out.push_back(normalize_word(piece));
    }
    return out;
}

// Whether the alternative a ", not ..." sets aside is one the reading left as the question wants: words
// repeated from what is taken deny nothing; the rest must be another output than the named asked one, or
// another choice of an input than the one read, or a scale other than the dB the result is given in.
bool contrast_sets_aside(const PackModel &pack, const AskCandidate &c, const std::vector<std::string> &taken,
                         const std::vector<std::string> &scope) {
    const Procedure *p = find_capability(pack.procedures, c.capability);
    if (!p || taken.empty())
        return false;
    auto in = [](const std::vector<std::string> &ws, const std::string &w) {
        return one_of(ws, w);
    };
    std::vector<std::string> denied;
    for (const std::string &w : scope)
        if (!in(taken, w))
            denied.push_back(w);
    std::vector<std::string> said;
    for (const std::string &w : taken)
        if (!in(scope, w))
            said.push_back(w);
    // A scale ("not linear", "not rms") is read only as negation_reaches reads it.
    auto scale = [](const std::string &w) { return one_of(kScales, w); };
    if (denied.empty() || said.empty() || std::any_of(denied.begin(), denied.end(), scale))
        return false;
    auto all = [](const std::vector<std::string> &ws, auto pred) { return std::all_of(ws.begin(), ws.end(), pred); };
    auto any = [](const std::vector<std::string> &ws, auto pred) { return std::any_of(ws.begin(), ws.end(), pred); };
    // The asked output named against another of the capability's outputs.
    if (c.target && c.target_named) {
        WordSet asked, others;
        for (const OutputSpec &o : p->outputs) {
            WordSet words = output_word_set(o);
            (o.symbol == *c.target ? asked : others).insert(words.begin(), words.end());
        }
        if (any(said, [&](const std::string &w) { return asked.contains(w) && !others.contains(w); }) &&
            all(denied, [&](const std::string &w) { return others.contains(w) && !asked.contains(w); }))
            return true;
    }
    // One choice of an input, the one read, against another of its choices.
    for (const InputSpec &spec : p->inputs) {
        auto read = std::find_if(c.inputs.begin(), c.inputs.end(), [&](const auto &v) { return v.first == spec.symbol; });
        if (spec.choices.empty() || read == c.inputs.end() || !read->second.is_text())
            continue;
        WordSet chosen, rest;
        for (const std::string &option : spec.choices)
            for (const std::string &w : name_words(option))
                (option == read->second.text() ? chosen : rest).insert(normalize_word(w));
        if (any(said, [&](const std::string &w) { return chosen.contains(w) && !rest.contains(w); }) &&
            all(denied, [&](const std::string &w) { return rest.contains(w) && !chosen.contains(w); }))
            return true;
    }
    return false;
}

// "No sampling involved, it's an LC filter", "just the window values, no filter": what is denied is a word
// only a sibling of the capability holds, so the question sets that sibling aside and keeps this one.
bool sets_sibling_aside(const PackModel &pack, const AskModel &model, const AskCandidate &c, std::string_view negation,
                        const std::vector<std::string> &scope) {
    if (negation != "no" && negation != "without" && negation != "not")
        return false;
    const Procedure *p = find_capability(pack.procedures, c.capability);
    auto own = model.evidence_words.find(c.capability);
    if (!p || own == model.evidence_words.end())
        return false;
    std::vector<std::string> siblings = sibling_capability_ids(model, pack, *p);
    auto siblings_hold = [&](const std::string &w) {
        return std::any_of(siblings.begin(), siblings.end(), [&](const std::string &s) {
            auto theirs = model.evidence_words.find(s);
            return s != c.capability && theirs != model.evidence_words.end() && theirs->second.contains(w);
        });
    };
    static constexpr std::string_view kFiller[] = {"involved", "here", "needed", "used", "required", "at", "all"};
    std::vector<std::string> denied;
    for (const std::string &w : scope)
        if (!one_of(kFiller, w))
            denied.push_back(w);
    // "..., not the step response" of an impulse response: a word both share ("response") tells neither; a
    // "not" sets the sibling aside only where it names it with such a word ("not per symbol" names no sibling).
    if (negation == "not") {
        std::size_t said = denied.size();
        std::erase_if(denied, [&](const std::string &w) { return own->second.contains(w) && siblings_hold(w); });
        if (denied.size() == said)
            return false;
    }
    if (denied.empty() || denied.size() > 2)
        return false;
    return std::all_of(denied.begin(), denied.end(), [&](const std::string &w) {
        return !own->second.contains(w) && std::any_of(siblings.begin(), siblings.end(), [&](const std::string &s) {
                   auto theirs = model.evidence_words.find(s);
                   return s != c.capability && theirs != model.evidence_words.end() && theirs->second.contains(w);
               });
    });
}

// "ignoring the mirrored half", "ignore the negative frequencies": the one-sided half of a spectrum.
bool ignores_mirrored_half(const std::vector<QuestionToken> &tokens, std::size_t k) {
    if (tokens[k].lower != "ignoring" && tokens[k].lower != "ignore")
        return false;
    std::size_t j = k + 1;
    if (j < tokens.size() && tokens[j].lower == "the")
        ++j;
    if (j + 1 >= tokens.size())
        return false;
    const std::string &a = tokens[j].lower, &b = tokens[j + 1].lower;
    return (a == "mirrored" || a == "mirror" || a == "negative" || a == "upper") &&
           (b == "half" || b == "image" || b == "bins" || b == "frequencies" || b == "frequency" || b == "side");
}

// The reading looks at one side only: a peak sought for 0 <= k <= N/2, or a bin the question gives.
bool reads_one_side(const PackModel &pack, const AskCandidate &c) {
    const Procedure *p = find_capability(pack.procedures, c.capability);
    if (p == nullptr || !c.target)
        return false;
    auto o = std::find_if(p->outputs.begin(), p->outputs.end(), [&](const OutputSpec &x) { return x.symbol == *c.target; });
    if (o == p->outputs.end())
        return false;
    std::string m = unicode::lower(o->meaning);
    bool peak = m.find("n/2") != std::string::npos ||
                (m.find("largest") != std::string::npos &&
                 std::any_of(p->outputs.begin(), p->outputs.end(), [](const OutputSpec &x) {
                     return unicode::lower(x.meaning).find("n/2") != std::string::npos;
                 }));
    bool given_bin = std::any_of(p->inputs.begin(), p->inputs.end(), [&](const InputSpec &in) {
        return unicode::lower(in.meaning).starts_with("bin index") && gives_value(c.inputs, in.symbol);
    });
    return peak || given_bin;
}

// Whether a word or a written unit counts bytes ('B') or bits ('b'): "megabytes", "MB/s" against "bits",
// "Mbit/s"; 0 for any other.
char information_base(std::string_view text) {
    std::string w = unicode::lower(text);
    if (w.find("byte") != std::string::npos)
        return 'B';
    if (w.find("bit") != std::string::npos || w == "bps" || w.ends_with("bps"))
        return 'b';
    std::string_view t = text;
    if (t.ends_with("/s"))
        t.remove_suffix(2);
    if (t.size() == 2 && std::string_view("kKMGT").find(t[0]) != std::string_view::npos)
        t.remove_prefix(1);
    return t == "B" ? 'B' : t == "b" ? 'b' : 0;
}

// "12.5 MB/s (bytes, not bits)": the contrast says which count the written rate is in; where every rate
// written agrees with the word taken, the reading already reads it so. ("10 MB/s (megabits, not megabytes)"
// says the written unit means another, which the reading does not read.)
bool confirms_written_information_unit(const std::vector<QuestionToken> &tokens, std::size_t k) {
    if (tokens[k].lower != "not" || k < 2 || tokens[k - 1].text != "," || k + 1 >= tokens.size() ||
        tokens[k + 1].kind != TokenKind::Word)
        return false;
    char taken = information_base(tokens[k - 2].text), denied = information_base(tokens[k + 1].text);
    if (taken == 0 || denied == 0 || taken == denied)
        return false;
    bool any = false;
    for (std::size_t n = 0; n < tokens.size(); ++n) {
        if (tokens[n].kind != TokenKind::Number)
            continue;
        std::optional<UnitReading> unit = read_unit_after(tokens, n);
        if (!unit)
            continue;
        char base = information_base(unit->unit);
        if (base != 0 && base != taken)
            return false;
        any = any || base == taken;
    }
    return any;
}

// "ignoring sign", "regardless of the sign": the size of a value, which a result given as |X| already is.
bool ignores_sign_of_magnitude(const PackModel &pack, const AskCandidate &c, const std::vector<QuestionToken> &tokens,
                               std::size_t k) {
    const std::string &w = tokens[k].lower;
    if (w != "ignoring" && w != "ignore" && w != "regardless" && w != "disregarding")
        return false;
    std::size_t j = k + 1;
    while (j < tokens.size() && (tokens[j].lower == "the" || tokens[j].lower == "of" || tokens[j].lower == "its"))
        ++j;
    if (j >= tokens.size() || tokens[j].lower != "sign" || (j + 1 < tokens.size() && tokens[j + 1].kind == TokenKind::Word))
        return false;
    const OutputSpec *t = target_output(pack, c);
    if (t == nullptr)
        return false;
    std::string m = unicode::lower(t->meaning);
    return m.starts_with("|") || m.find("magnitude") != std::string::npos || m.find("absolute") != std::string::npos;
}

// "(no rounding)", "don't round", "no decimals needed": how the answer is written, nothing the reading leaves out.
bool denies_only_presentation(const std::vector<std::string> &scope) {
    static constexpr std::string_view kWritten[] = {"round",   "rounding",    "rounded",   "decimal",
                                                    "digit",   "working",     "explanation", "derivation"};
    static constexpr std::string_view kFiller[] = {"need", "needed", "show", "please", "pls", "required", "necessary"};
    auto listed = [](const auto &list, const std::string &w) {
        return std::any_of(std::begin(list), std::end(list), [&](std::string_view x) { return normalize_word(x) == w; });
    };
    bool any = false;
    for (const std::string &w : scope) {
        if (listed(kFiller, w))
            continue;
        if (!listed(kWritten, w))
            return false;
        any = true;
    }
    return any;
}

// "just the window values, no filter": the denied words name a capability that takes every input this reading
// placed and more, so the question sets that larger computation aside and keeps this one.
bool sets_larger_capability_aside(const PackModel &pack, const AskModel &model, const AskCandidate &c,
                                  std::string_view negation, const std::vector<std::string> &scope) {
    if (negation != "no" && negation != "without")
        return false;
    static constexpr std::string_view kFiller[] = {"involved", "here", "needed", "used", "required", "at", "all", "design"};
    std::vector<std::string> denied;
    for (const std::string &w : scope)
        if (!one_of(kFiller, w))
            denied.push_back(w);
    auto own = model.evidence_words.find(c.capability);
    const Procedure *p = find_capability(pack.procedures, c.capability);
    if (!p || own == model.evidence_words.end() || denied.empty() || denied.size() > 2 || c.inputs.empty() ||
        std::any_of(denied.begin(), denied.end(), [&](const std::string &w) { return own->second.contains(w); }))
        return false;
    return std::any_of(pack.procedures.begin(), pack.procedures.end(), [&](const Procedure &q) {
        auto theirs = model.evidence_words.find(q.key);
        if (q.key == c.capability || theirs == model.evidence_words.end() || q.inputs.size() <= p->inputs.size() ||
            !std::all_of(denied.begin(), denied.end(), [&](const std::string &w) { return theirs->second.contains(w); }))
            return false;
        return std::all_of(c.inputs.begin(), c.inputs.end(), [&](const auto &placed) {
            return std::any_of(q.inputs.begin(), q.inputs.end(), [&](const InputSpec &in) { return in.symbol == placed.first; });
        });
    });
}

} // namespace evidence_parts

void doubt_negations(const PackModel &pack, const AskModel &model, const std::vector<QuestionToken> &tokens,
                     std::vector<AskCandidate> &candidates) {
    // A word of the capability's name: the variant it is.
    auto holds = [&](const AskCandidate &c, const std::string &w) {
        auto named = model.naming_words.find(w);
        return named != model.naming_words.end() && one_of(named->second, c.capability);
    };
    std::vector<std::pair<std::size_t, std::string>> negations; // where and which
    bool form_only = false; // a "not dB" that only says which form of the result is asked
    bool ratio_denied = false; // a "rather than as a ratio" that asks for the level in dB
    const std::vector<std::pair<std::size_t, std::size_t>> ignored = ignored_clauses(tokens);
    // "no more than 3 dB", "not less than 40 dB", "no worse than 2.5": a bound, not a negation.
    static constexpr std::string_view kBounds[] = {"more",   "less",    "greater", "fewer", "larger",
                                                   "smaller", "higher", "lower",   "above", "below",
                                                   "over",   "under",   "exceeding", "worse", "better"};
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].kind != TokenKind::Word || in_ratio(tokens, k))
            continue;
        if (k + 1 < tokens.size() && one_of(kBounds, tokens[k + 1].lower))
            continue;
        // "before Shannon says no": a refusal said by someone, closing the clause; nothing after it is denied.
        if (tokens[k].lower == "no" && k > 0 &&
            (tokens[k - 1].lower == "says" || tokens[k - 1].lower == "say" || tokens[k - 1].lower == "said") &&
            (k + 1 == tokens.size() || tokens[k + 1].kind == TokenKind::Symbol))
            continue;
        // "part no. 7731": the number's abbreviation.
        if (tokens[k].lower == "no" && k + 1 < tokens.size() &&
            ((tokens[k + 1].text == "." && !tokens[k + 1].spaced) || tokens[k + 1].kind == TokenKind::Number))
            continue;
        // "no content above 150 Hz": a band edge, where the bound follows one noun.
        if (tokens[k].lower == "no" && k + 3 < tokens.size() && tokens[k + 1].kind == TokenKind::Word &&
            (tokens[k + 2].lower == "above" || tokens[k + 2].lower == "beyond" || tokens[k + 2].lower == "below") &&
            tokens[k + 3].kind == TokenKind::Number)
            continue;
        // "0.5 V (ignore it)": a value set aside, which the readings take or leave on their own.
        if ((tokens[k].lower == "ignore" || tokens[k].lower == "not") &&
            std::any_of(ignored.begin(), ignored.end(), [&](const auto &span) {
                return (k >= 2 && tokens[k - 1].text == "(" && span.second == k - 1) || (span.first <= k && k < span.second);
            }))
            continue;
        if (confirms_written_information_unit(tokens, k)) {
            ++k;
            continue;
        }
        // "7 kHz, not 3 kHz": a value set against the one said; the placing leaves it aside.
        if (tokens[k].lower == "not" && std::any_of(ignored.begin(), ignored.end(), [&](const auto &span) {
                return span.first == k && tokens[k - 1].text == ",";
            }))
            continue;
        // "the whole sequence, not just the peak": more than the words after it is asked, nothing denied.
        if (tokens[k].lower == "not" && k + 1 < tokens.size() &&
            (tokens[k + 1].lower == "just" || tokens[k + 1].lower == "only" || tokens[k + 1].lower == "merely"))
            continue;
        // "the same as a Chebyshev type I instead": the question switches to what it names; only "instead
        // of ..." names what is left out.
        if (tokens[k].lower == "instead" && (k + 1 == tokens.size() || tokens[k + 1].lower != "of"))
            continue;
        // "as a plain ratio rather than in dB", "instead of in dB": like "not in dB", only the form of the result.
        const bool rather_than = (tokens[k].lower == "rather" && k + 1 < tokens.size() && tokens[k + 1].lower == "than") ||
                                 (tokens[k].lower == "instead" && k + 1 < tokens.size() && tokens[k + 1].lower == "of");
        if (rather_than && negates_decibels(tokens, k + 1)) {
            form_only = true;
            ++k;
            continue;
        }
        // "in dB rather than as a ratio": the level is asked, not the plain ratio.
        if (rather_than && negates_plain_ratio(tokens, k + 1)) {
            ratio_denied = true;
            ++k;
            continue;
        }
        // "(per symbol, not per bit)": the reference said both ways round, no negation. (The other way
        // round, the word "symbol" would speak for a reading that gives symbol errors.)
        if (tokens[k].lower == "not" && k + 2 < tokens.size() && tokens[k + 1].lower == "per" &&
            tokens[k + 2].lower == "bit") {
            bool said = false;
            for (std::size_t j = k >= 4 ? k - 4 : 0; j + 1 < k; ++j)
                said = said || (tokens[j].lower == "per" && tokens[j + 1].lower == "symbol");
            if (said) {
                k += 2;
                continue;
            }
        }
        if (tokens[k].lower == "not" && (negates_decibels(tokens, k) || or_not_at_end(tokens, k))) {
            form_only = form_only || negates_decibels(tokens, k);
            continue;
        }
        // Only where it tells apart two variants of what the question names ("convolution"): "in dB, not
        // linear" says no more than the form.
        auto tells_sibling = [&](const std::string &w) {
            return std::any_of(candidates.begin(), candidates.end(), [&](const AskCandidate &h) {
                const Procedure *p = holds(h, w) ? find_capability(pack.procedures, h.capability) : nullptr;
                if (!p)
                    return false;
                std::vector<std::string> same = sibling_capability_ids(model, pack, *p);
                return std::any_of(candidates.begin(), candidates.end(), [&](const AskCandidate &o) {
                    const Procedure *q = holds(o, w) ? nullptr : find_capability(pack.procedures, o.capability);
                    return q && one_of(same, o.capability) &&
                           names_share_a_said_word(p->name, q->name, tokens);
                });
            });
        };
        if (std::optional<std::string> w = negated_word(tokens, k); w && tells_sibling(*w)) {
            // The others are not asked about the word the question only denies.
            std::string about = fmt::format("the question asks about '{}', which this capability does not mention", *w);
            for (AskCandidate &c : candidates)
                if (holds(c, *w))
                    c.doubts.push_back(fmt::format("the question says it is not '{}', which this capability is", tokens[k + 1].text));
                else
                    std::erase(c.doubts, about);
            ++k;
            continue;
        }
        std::vector<QuestionToken> one{tokens[k]};
        for (std::string &w : token_words(one))
            if (one_of(NEGATION_WORDS, w))
                negations.emplace_back(k, std::move(w));
    }
    if (!negations.empty()) {
        std::vector<std::optional<std::vector<std::string>>> scopes;
        std::vector<bool> asking;
        std::vector<std::vector<std::string>> taken;
        for (const auto &[k, w] : negations) {
            bool in_asked = false;
            scopes.push_back(negated_scope(tokens, k, w, in_asked));
            asking.push_back(in_asked);
            taken.push_back(contrasted_words(tokens, k));
        }
        for (AskCandidate &c : candidates) {
            for (std::size_t n = 0; n < negations.size(); ++n) {
                if (scopes[n] && !negation_reaches(pack, model, c, *scopes[n], asking[n]))
                    continue;
                if (scopes[n] && contrast_sets_aside(pack, c, taken[n], *scopes[n]))
                    continue;
                if (scopes[n] && sets_sibling_aside(pack, model, c, negations[n].second, *scopes[n]))
                    continue;
                if (scopes[n] && (negations[n].second == "instead" || negations[n].second == "rather") &&
                    (instead_of_another_output(pack, c, *scopes[n]) || instead_of_another_option(pack, c, *scopes[n])))
                    continue;
                if (ignores_mirrored_half(tokens, negations[n].first) && reads_one_side(pack, c))
                    continue;
                if (ignores_sign_of_magnitude(pack, c, tokens, negations[n].first))
                    continue;
                if (scopes[n] && sets_larger_capability_aside(pack, model, c, negations[n].second, *scopes[n]))
                    continue;
                if (scopes[n] && denies_only_presentation(*scopes[n]))
                    continue;
                // "no DC offset" of a sine: the question denies a model the capability has not either.
                if (scopes[n] && (negations[n].second == "no" || negations[n].second == "without") &&
                    denies_uncovered_model(model, c, *scopes[n]))
                    continue;
                if (scopes[n] && denies_uncovered_loss(model, c, negations[n].second, *scopes[n]))
                    continue;
                if (scopes[n] && carrier_without_modulation(pack, c, tokens, negations[n].first, *scopes[n]))
                    continue;
                if (rate_that_avoids_aliasing(pack, c, tokens, negations[n].first, negations[n].second) ||
                    denominator_as_written(pack, c, tokens, negations[n].first))
                    continue;
                c.doubts.push_back(fmt::format("the word '{}' changes the meaning in a way this reader does not read",
                                               negations[n].second));
                break;
            }
        }
        return;
    }
    // A reading that gives no level in decibels did not read "rather than as a ratio".
    if (ratio_denied)
        for (AskCandidate &c : candidates)
            if (!level_in_decibels(c))
                c.doubts.push_back("the question asks for the result in dB, which this reading does not give in dB");
    // A reading that still gives the level in decibels did not read "not in dB".
    if (form_only)
        for (AskCandidate &c : candidates)
            if (level_in_decibels(c))
                c.doubts.push_back("the question asks for the result not in dB, which this reading gives in dB");
}

namespace evidence_parts {

std::string without_hyphens(std::string_view w) {
    std::string out;
    for (char ch : w)
        if (ch != '-')
            out += ch;
    return out;
}

// "pre-warping" -> "prewarp", "losses" -> "loss": enough of the word to match its other forms.
std::string assumed_stem(std::string_view head) {
    std::string s = without_hyphens(head);
    for (std::string_view end : {"ing", "es", "s"})
        if (s.size() > end.size() + 3 && s.ends_with(end))
            return s.substr(0, s.size() - end.size());
    return s;
}

// The head word of a short "no ..." assumption ("no frequency pre-warping", "no losses", "no DC offset").
std::optional<std::string> assumed_away_word(std::string_view assumption) {
    std::string text = unicode::lower(assumption);
    std::size_t at = text.starts_with("no ") ? 0 : text.find(", no ");
    if (at == std::string::npos)
        return std::nullopt;
    std::string rest = text.substr(at == 0 ? 3 : at + 5);
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < rest.size()) {
        std::size_t j = rest.find(' ', i);
        if (j == std::string::npos)
            j = rest.size();
        if (j > i)
            words.push_back(rest.substr(i, j - i));
        i = j + 1;
    }
    // A longer phrase ("no pole on the unit circle at f") is a condition, not a thing left out.
    if (words.empty() || words.size() > 2)
        return std::nullopt;
    std::string stem = assumed_stem(words.back());
    if (stem.size() < 4)
        return std::nullopt;
    return stem;
}

// A spectrum taken with a rectangular window, or a DFT that takes no window, weights no sample.
bool applies_no_window(const Procedure &p) {
    if (std::any_of(p.assumptions.begin(), p.assumptions.end(),
                    [](const std::string &a) { return unicode::lower(a).find("rectangular window") != std::string::npos; }))
        return true;
    return p.key.find("dft") != std::string::npos &&
           std::none_of(p.inputs.begin(), p.inputs.end(), [](const InputSpec &in) { return in.symbol == "window"; });
}

} // namespace evidence_parts

void doubt_assumed_away(const PackModel &pack, const std::vector<QuestionToken> &written,
                        std::vector<AskCandidate> &candidates) {
    // The question's words with hyphenated parts joined ("pre-warping" -> "prewarping").
    std::vector<std::string> words;
    for (std::size_t k = 0; k < written.size(); ++k) {
        if (written[k].kind != TokenKind::Word)
            continue;
        std::string w = without_hyphens(unicode::lower(written[k].text));
        if (!words.empty() && k >= 2 && written[k - 1].text == "-" && !written[k - 1].spaced && !written[k].spaced &&
            written[k - 2].kind == TokenKind::Word)
            words.back() += w;
        else
            words.push_back(std::move(w));
    }
    auto negation = [](std::string w) {
        std::erase(w, '\'');
        return one_of(NEGATION_WORDS, w);
    };
    static constexpr std::string_view kNegationHead = "the word '";
    static constexpr std::string_view kNegationTail = "' changes the meaning in a way this reader does not read";
    for (AskCandidate &c : candidates) {
        const Procedure *p = find_capability(pack.procedures, c.capability);
        if (!p)
            continue;
        // "(no pre-warping)", "without losses": a negation that says what the capability assumes too reads
        // as it does; the doubt goes only when every negation of the question is such a one.
        bool every_agrees = true, any = false;
        for (std::size_t k = 0; k < words.size(); ++k) {
            if (!negation(words[k]))
                continue;
            any = true;
            bool agrees = false;
            // "without an anti-aliasing filter": what would prevent the capability's own effect is absent,
            // as computing that effect assumes.
            for (std::size_t j = k + 1; j < std::min(words.size(), k + 4) && !agrees; ++j)
                agrees = words[k] != "not" && words[j].size() > 7 && words[j].starts_with("anti") &&
                         p->key.find(assumed_stem(words[j].substr(4)).substr(0, 5)) != std::string::npos;
            // "no window", "without windowing", "not windowed": what such a spectrum is taken with.
            for (std::size_t j = k + 1; j < std::min(words.size(), k + 3) && !agrees; ++j)
                agrees = words[j].starts_with("window") && (words[k] != "not" || words[j] == "windowed") &&
                         applies_no_window(*p);
            for (const std::string &a : p->assumptions) {
                std::optional<std::string> stem = assumed_away_word(a);
                for (std::size_t j = k + 1; stem && j < std::min(words.size(), k + 4) && !agrees; ++j)
                    // "not prewarped": the thing left out, said as not done
                    agrees = (words[k] != "not" && words[j].starts_with(*stem)) ||
                             (words[k] == "not" && j == k + 1 && (words[j] == *stem + "ed" || words[j] == *stem + "d"));
            }
            every_agrees = every_agrees && agrees;
        }
        if (any && every_agrees)
            std::erase_if(c.doubts, [&](const std::string &d) {
                return d.starts_with(kNegationHead) && d.ends_with(kNegationTail);
            });
        for (const std::string &a : p->assumptions) {
            std::optional<std::string> stem = assumed_away_word(a);
            if (!stem)
                continue;
            for (std::size_t k = 0; k < words.size(); ++k) {
                if (!words[k].starts_with(*stem))
                    continue;
                // "no prewarp", "without losses", "ignoring losses": the question says the same as the assumption.
                bool denied = false;
                for (std::size_t j = k >= 3 ? k - 3 : 0; j < k; ++j)
                    denied = denied || words[j] == "no" || words[j] == "without" || words[j] == "not" ||
                             words[j] == "ignoring" || words[j] == "neglecting" || words[j] == "excluding";
                if (denied)
                    continue;
                c.doubts.push_back(fmt::format("the question says '{}', which this capability assumes away ({})",
                                               words[k], a));
                break;
            }
        }
    }
}

namespace evidence_parts {

// Where the list is written: a bracketed list or a run of numbers with commas between them.
std::optional<std::size_t> list_written_at(const Json &list, const std::vector<QuestionToken> &tokens) {
    if (!list.is_array() || list.as_array().size() < 2)
        return std::nullopt;
    const Json::Array &items = list.as_array();
    auto same = [&](std::size_t i, double x) {
        std::optional<double> v = items[i].as_double();
        return v && numbers_agree(*v, x, 1e-12);
    };
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].kind == TokenKind::List) {
            std::optional<Json> parsed = parse_list_value(tokens[k].text);
            if (!parsed || !parsed->is_array() || parsed->as_array().size() != items.size())
                continue;
            bool all = true;
            for (std::size_t i = 0; i < items.size() && all; ++i) {
                std::optional<double> v = parsed->as_array()[i].as_double();
                all = v && same(i, *v);
            }
            if (all)
                return k;
            continue;
        }
        if (tokens[k].kind != TokenKind::Number || !same(0, tokens[k].value))
            continue;
        std::size_t i = 1, j = k + 1;
        while (i < items.size() && j < tokens.size()) {
            if (tokens[j].text == "," || tokens[j].lower == "and") {
                ++j;
                continue;
            }
            if (tokens[j].kind != TokenKind::Number || !same(i, tokens[j].value))
                break;
            ++i;
            ++j;
        }
        if (i == items.size())
            return k;
    }
    return std::nullopt;
}

} // namespace evidence_parts

std::optional<std::string> samples_as_coefficients(const Procedure &p, const NamedInputs &inputs,
                                                   const std::vector<QuestionToken> &tokens) {
    static constexpr std::array<std::string_view, 12> kSignal = {"sample", "samples", "data",    "datum",
                                                                 "record", "reading", "measurement", "trace",
                                                                 "dump",   "capture", "log",         "recording"};
    static constexpr std::array<std::string_view, 7> kFilter = {"impulse", "kernel", "tap", "coefficient",
                                                                "numerator", "denominator", "weight"};
    static constexpr std::array<std::string_view, 14> kSkip = {"the", "these", "those", "this", "my", "our", "a",
                                                               "an", "of", "is", "are", "was", "were", "as"};
    // "a capture shows 4.9, 5.1, ...": what a record shows or reads is its samples.
    static constexpr std::array<std::string_view, 6> kShows = {"shows", "show", "reads", "gives", "gave", "holds"};
    for (const auto &[symbol, value] : inputs) {
        auto in = std::find_if(p.inputs.begin(), p.inputs.end(), [&](const InputSpec &i) { return i.symbol == symbol; });
        if (in == p.inputs.end() || !is_list_type(in->type))
            continue;
        std::string m = unicode::lower(in->meaning);
        if (m.find("coefficient") == std::string::npos && m.find("tap") == std::string::npos)
            continue;
        std::optional<std::size_t> at = list_written_at(input_to_json(value), tokens);
        if (!at)
            continue;
        // The label is the first word before the list past articles and verbs of being; the other words
        // of its clause may still say the list is a filter's ("impulse response samples").
        std::string label;
        bool filter_said = false;
        for (std::size_t k = *at, seen = 0; k > 0 && seen < 6; --k) {
            const QuestionToken &t = tokens[k - 1];
            if (t.kind == TokenKind::Number || t.kind == TokenKind::List || t.text == "." || t.text == ";")
                break;
            if (t.kind != TokenKind::Word)
                continue;
            ++seen;
            std::string w = normalize_word(joined_lower(t.text));
            filter_said = filter_said || among(kFilter, w);
            if (label.empty() && !among(kSkip, w) && !among(kShows, w))
                label = w;
        }
        if (among(kSignal, label) && !filter_said)
            return fmt::format("the question calls the list '{}', a signal's samples, not the coefficients {}", label,
                               symbol);
    }
    return std::nullopt;
}

std::optional<std::string> dc_level_as_gain(const Procedure &p, const std::vector<QuestionToken> &tokens) {
    static constexpr std::array<std::string_view, 7> kLevel = {"value", "level", "offset", "component",
                                                               "content", "bias", "mean"};
    static constexpr std::array<std::string_view, 13> kFilter = {
        "filter",    "fir",       "iir",   "tap",      "taps",   "coefficient", "coefficients",
        "numerator", "denominator", "gain", "response", "system", "kernel"};
    std::string name = unicode::lower(p.name);
    if (name.find("dc gain") == std::string::npos)
        return std::nullopt;
    bool level = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != TokenKind::Word)
            continue;
        for (std::string_view piece : hyphen_pieces(tokens[i].lower))
            if (among(kFilter, piece))
                return std::nullopt;
        // "b = [...]", "h = [...]": the list named as a filter's.
        if ((tokens[i].lower == "b" || tokens[i].lower == "h" || tokens[i].lower == "a") && i + 1 < tokens.size() &&
            tokens[i + 1].text == "=")
            return std::nullopt;
        level = level || (tokens[i].lower == "dc" && i + 1 < tokens.size() && among(kLevel, tokens[i + 1].lower));
    }
    if (!level)
        return std::nullopt;
    return std::string("the question asks the DC level of a signal, not the gain of a filter it names");
}

std::optional<std::string> apparent_after_sampling(const Procedure &p, const std::vector<QuestionToken> &tokens) {
    static constexpr std::array<std::string_view, 8> kSampling = {"sample", "samples", "sampled", "sampling",
                                                                  "sps",    "ksps",    "logger",  "daq"};
    static constexpr std::array<std::string_view, 8> kShows = {"show", "shows", "appear", "appears",
                                                               "land", "lands", "turn",   "turns"};
    auto sampled = [](const std::string &m) {
        return m.find("sampling") != std::string::npos || m.find("sample rate") != std::string::npos ||
               m.find("sampled") != std::string::npos;
    };
    // Only of a frequency worked out from a time ("a 1.52 ms period"): a reading of the tone itself.
    if (std::any_of(p.inputs.begin(), p.inputs.end(), [&](const InputSpec &in) { return sampled(unicode::lower(in.meaning)); }) ||
        std::none_of(p.inputs.begin(), p.inputs.end(), [](const InputSpec &in) { return in.kind == "time"; }) ||
        std::none_of(p.outputs.begin(), p.outputs.end(), [](const OutputSpec &o) { return o.kind == "frequency"; }))
        return std::nullopt;
    bool sampling = false, shows = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string &w = tokens[i].lower;
        sampling = sampling || among(kSampling, w) || (w == "s" && i + 2 < tokens.size() && tokens[i + 1].text == "/" &&
                                                       tokens[i + 2].lower == "s"); // "S/s"
        // "show up at", "turn up", "appear at", "land", "look like": where it is seen, not what it is.
        shows = shows || ((w == "look" || w == "looks") && i + 1 < tokens.size() && tokens[i + 1].lower == "like");
        if (among(kShows, w)) {
            bool up = i + 1 < tokens.size() && tokens[i + 1].lower == "up";
            shows = shows || up || (w != "show" && w != "shows" && w != "turn" && w != "turns");
        }
    }
    if (!sampling || !shows)
        return std::nullopt;
    return std::string("the question asks where the tone shows up after sampling, which this capability does not give");
}

std::optional<std::string> filter_run_as_convolution(const Procedure &p, const std::vector<QuestionToken> &tokens) {
    static constexpr std::array<std::string_view, 9> kFilter = {
        "filter", "fir", "tap", "taps", "differentiator", "differencer", "averager", "smoother", "equalizer"};
    static constexpr std::array<std::string_view, 13> kRun = {"fed",     "feed",   "feeding", "run",   "running",
                                                              "apply",   "applied", "applying", "pass", "passed",
                                                              "driven",  "drive",  "through"};
    std::string name = unicode::lower(p.name);
    if (name.find("convolution") == std::string::npos)
        return std::nullopt;
    bool filter = false, run = false;
    for (const QuestionToken &t : tokens) {
        if (t.kind != TokenKind::Word)
            continue;
        // "convolve", "convolution", "conv": the question asks the full convolution in its own words.
        if (t.lower.starts_with("conv") || t.lower == "full" || t.lower == "circular")
            return std::nullopt;
        for (std::string_view piece : hyphen_pieces(t.lower)) {
            filter = filter || among(kFilter, std::string(piece));
            run = run || among(kRun, std::string(piece));
        }
    }
    if (!filter || !run)
        return std::nullopt;
    return std::string("the question runs a filter on an input, whose output is as long as the input, not the full "
                       "convolution");
}

void credit_inverse_readings(const PackModel &pack, const AskModel &model, const std::vector<QuestionToken> &read,
                             const std::vector<QuestionToken> &written, std::vector<AskCandidate> &candidates) {
    static constexpr std::array<std::string_view, 12> kOwn = {"dft",  "fft",    "spectrum", "transform", "fourier",
                                                              "time", "time-domain", "samples", "sample", "sequence",
                                                              "signal", "discrete"};
    if (std::none_of(candidates.begin(), candidates.end(), [&](const AskCandidate &c) {
            const Procedure *p = find_capability(pack.procedures, c.capability);
            return p && p->name.find("nverse") != std::string::npos;
        }))
        return;
    std::vector<const Procedure *> inverses = inverses_asked_for(pack, model, read, written, candidates);
    for (AskCandidate &c : candidates) {
        const Procedure *p = find_capability(pack.procedures, c.capability);
        if (!p || !one_of(inverses, p) || p->outputs.empty())
            continue;
        bool asked_time = false;
        std::erase_if(c.doubts, [&](const std::string &d) {
            std::size_t open = d.find('\'');
            std::size_t close = open == std::string::npos ? open : d.find('\'', open + 1);
            if (close == std::string::npos)
                return false;
            std::string word = unicode::lower(d.substr(open + 1, close - open - 1));
            if (!among(kOwn, word))
                return false;
            bool own = d.starts_with("the question asks about '") || d.starts_with("the asked '") ||
                       (d.starts_with("the question does not say '") && d.find("which tells this capability from") != std::string::npos);
            asked_time = asked_time || (own && d.starts_with("the asked '"));
            return own;
        });
        // "Which time samples give it?": the time samples are the inverse's first result.
        if (!c.target && asked_time) {
            std::erase(c.doubts, std::string("the question does not name a result this capability gives"));
            c.target = p->outputs.front().symbol;
        }
    }
}

void doubt_samples_in_other_units(const PackModel &pack, const std::vector<QuestionToken> &tokens,
                                  std::vector<AskCandidate> &candidates) {
    // A sample or an amplitude is a level or a plain number.
    auto level = [](const Dimension &dim) { return dim == Dimension{} || is_signal_level(dim); };
    // The values written with a unit of another kind: a list made of them all is no list of levels.
    std::vector<std::pair<std::size_t, double>> others; // token and value in SI
    for (std::size_t k = 0; k + 1 < tokens.size(); ++k)
        if (tokens[k].kind == TokenKind::Number && tokens[k + 1].kind == TokenKind::Word)
            if (auto unit = parse_unit(tokens[k + 1].text); unit && !level(unit->dim))
                others.emplace_back(k, tokens[k].value * unit->scale + unit->offset);
    if (others.size() < 2)
        return;
    for (AskCandidate &c : candidates) {
        const Procedure *p = find_capability(pack.procedures, c.capability);
        for (const auto &[symbol, value] : c.inputs) {
            Json list = input_to_json(value);
            auto in = p ? std::find_if(p->inputs.begin(), p->inputs.end(), [&](const InputSpec &i) { return i.symbol == symbol; })
                        : std::vector<InputSpec>::const_iterator();
            if (!p || in == p->inputs.end() || !list.is_array() || list.as_array().size() < 2 ||
                unicode::lower(in->meaning).find("db") != std::string::npos)
                continue;
            std::size_t first = SIZE_MAX;
            bool all = std::all_of(list.as_array().begin(), list.as_array().end(), [&](const Json &x) {
                return x.is_number() && std::any_of(others.begin(), others.end(), [&](const auto &o) {
                    bool same = numbers_agree(o.second, *x.as_double(), 1e-12);
                    first = same ? std::min(first, o.first) : first;
                    return same;
                });
            });
            if (all && first != SIZE_MAX) {
                c.doubts.push_back(fmt::format("{} {} is no level that {} takes", tokens[first].text, tokens[first + 1].text, symbol));
                break;
            }
        }
    }
}

} // namespace quvo
