// Values picked, superseded or restated: one of two, labelled values, the role of another thing,
// values said again and values derived beside the stated ones.
#include "ask/ask_context_parts.hpp"

namespace quvo::reader {

namespace context_parts {

unsigned state_of(std::string_view w) {
    static constexpr std::pair<std::string_view, unsigned> kWords[] = {
        {"measured", kMeasured},   {"measure", kMeasured},    {"measuring", kMeasured},
        {"measurement", kMeasured}, {"actual", kMeasured},    {"actually", kMeasured},
        {"real", kMeasured},       {"really", kMeasured},     {"observed", kMeasured},
        {"showed", kMeasured},     {"show", kMeasured},       {"recorded", kMeasured},
        {"logged", kMeasured},     {"reach", kMeasured},      {"reached", kMeasured},
        {"achieve", kMeasured},    {"achieved", kMeasured},   {"scope", kMeasured},
        {"vna", kMeasured},        {"reality", kMeasured},    {"nominal", kNominal},     {"nominally", kNominal},
        {"planned", kNominal},     {"plan", kNominal},        {"designed", kNominal},    {"budgeted", kNominal},
        {"assumed", kNominal},
        {"spec", kNominal},
        {"specd", kNominal},       {"specified", kNominal},   {"specification", kNominal},
        {"datasheet", kNominal},   {"paper", kRequired},      {"advertised", kNominal},
        {"rated", kNominal},       {"rating", kNominal},      {"nameplate", kNominal},
        {"measures", kMeasured},   {"reads", kMeasured},      {"shows", kMeasured},
        {"limit", kMax},           {"set", kNominal},         {"left", kPresent},        {"remaining", kPresent},
        {"need", kRequired},       {"needs", kRequired},      {"needed", kRequired},
        {"require", kRequired},    {"requires", kRequired},   {"required", kRequired},
        {"goal", kRequired},
        {"requirement", kRequired}, {"typical", kTypical},     {"typ", kTypical},
        {"typically", kTypical},   {"max", kMax},             {"maximum", kMax},
        {"min", kMin},             {"minimum", kMin},         {"worst", kWorst},
        {"worst-case", kWorst},    {"best", kBest},           {"was", kPast},
        {"were", kPast},           {"old", kPast},            {"previously", kPast},
        {"originally", kPast},     {"original", kPast},       {"initially", kPast},      {"earlier", kPast},
        {"formerly", kPast},       {"former", kPast},         {"had", kPast},
        {"last", kPast},           {"used", kPast},           {"before", kPast},
        {"normally", kPast},       {"usually", kPast},        {"ordinarily", kPast},         {"now", kPresent},
        {"currently", kPresent},   {"new", kPresent},         {"today", kPresent},
        {"presently", kPresent},   {"current", kPresent},     {"yesterday", kPast},   {"after", kPresent},   {"decimated", kResampled}, {"decimate", kResampled},
        {"resampled", kResampled}, {"downsampled", kResampled}, {"upsampled", kResampled}};
    for (const auto &[word, state] : kWords)
        if (word == w)
            return state;
    return 0;
}

// "has degraded to 8 dB", "switched from 16-QAM to 64-QAM", "drops to 16-QAM": a change of state.
bool change_verb(std::string_view w) {
    static constexpr std::string_view kWords[] = {
        "switched",  "switche",  "switch",   "changed",  "change",   "moved",     "upgraded",  "upgrade",
        "downgraded", "degraded", "degrade", "dropped",  "drop",     "fell",      "fall",      "fallen",
        "rose",      "rise",     "risen",    "increased", "increase", "decreased", "decrease", "reduced",
        "reduce",    "raised",   "raise",    "lowered",  "improved", "improve",   "bumped",    "stepped",
        "decimated", "decimate", "resampled", "retuned", "migrated"};
    return one_of(kWords, w);
}

// Words of a question that asks for how two values differ, or about both: no one of them is picked.
bool comparison_word(std::string_view w) {
    static constexpr std::string_view kWords[] = {
        "change",  "changed", "difference", "differ",  "compare",     "compared", "comparison",
        "versus",  "vs",      "worse",      "better",  "improvement", "improve",  "penalty",
        "degradation", "both", "each",      "increase", "decrease",   "rise",     "drop",
        "fall",    "delta"};
    return one_of(kWords, w);
}

// Words by which the asking sentence looks back to an earlier state.
bool past_cue(std::string_view w) {
    static constexpr std::string_view kWords[] = {"did", "had", "before", "used", "previous"};
    return (state_of(w) & kPast) != 0 || one_of(kWords, w);
}

// Words after which a value bounds another ("loses lock below 12 dB", "folds back above a VSWR of 3").
bool bound_word(std::string_view w) {
    // Not "over": "over a bandwidth of 22 MHz", "over 3 years" bound nothing.
    static constexpr std::string_view kWords[] = {"below", "above", "beyond", "exceed", "exceeds", "exceeding",
                                                  "exceeded"};
    return one_of(kWords, w);
}

bool desire_word(std::string_view w) {
    static constexpr std::string_view kWords[] = {"want", "wanted", "need", "needed", "must", "should"};
    return one_of(kWords, w);
}

} // namespace context_parts

// "Eb/N0 was 12 dB ... has degraded to 8 dB. BER now?", "nominally 100 ohm but measures 92 ohm", "in its
// 12-bit fast mode ... then?": of two values written for one input (tokens a before b), the one the
// question's words pick, or none. Never by order alone: each rule needs words on both sides, and the asking
// sentence must not ask about the change or about the other value.
std::optional<std::size_t> Reader::picked_of_two(std::size_t a, std::size_t b, bool one_input, bool *weak) const {
    if (weak)
        *weak = false;
    auto word = [&](std::size_t i) {
        return i < tok_.size() && tok_[i].kind == TokenKind::Word ? normalize_word(without_apostrophes(tok_[i].lower))
                                                                  : std::string();
    };
    auto breaks = [&](std::size_t i) {
        const QuestionToken &t = tok_[i];
        if (t.kind == TokenKind::Symbol)
            return !t.text.empty() && std::string_view(".?!;,:()").find(t.text) != std::string_view::npos;
        // "the 5th-order Butterworth", "a 16-bit ADC": a number glued to its word modifies a noun of the clause
        if (t.kind == TokenKind::Number || t.kind == TokenKind::List)
            return !used_[i] && !(i + 1 < tok_.size() && tok_[i + 1].kind == TokenKind::Word && !tok_[i + 1].spaced);
        return clause_word_break(t.lower);
    };
    // the asking sentence: the last one; both values stand before it
    std::size_t start = last_sentence_start();
    if (start == 0 || b >= start || a >= b)
        return std::nullopt;
    std::vector<std::string> asking;
    for (std::size_t i = start; i < tok_.size(); ++i)
        if (std::string w = word(i); !w.empty())
            asking.push_back(std::move(w));
    auto asks = [&](auto pred) { return std::any_of(asking.begin(), asking.end(), pred); };
    if (asks([](const std::string &w) { return comparison_word(w); }))
        return std::nullopt;
    bool looks_back = asks([](const std::string &w) { return past_cue(w); });
    // "now", "then", "in that mode": the asking sentence speaks of the state last described
    bool later = asks([](const std::string &w) {
        return w == "now" || w == "then" || w == "currently" || w == "new" || w == "after";
    });
    for (std::size_t i = start; i + 1 < tok_.size() && !later; ++i)
        later = (word(i) == "that" || word(i) == "this") &&
                (word(i + 1) == "mode" || word(i + 1) == "setting" || word(i + 1) == "configuration");
    unsigned asked_states = 0;
    for (std::size_t i = 0; i < asking.size(); ++i) {
        // "what SNR does the current rate need?": a need after "does" is the question's verb, no state
        bool verb = (asking[i] == "need" || asking[i] == "require") &&
                    std::any_of(asking.begin(), asking.begin() + static_cast<std::ptrdiff_t>(i),
                                [](const std::string &w) { return w == "does" || w == "doe" || w == "do" || w == "would" || w == "will"; });
        if (!verb)
            asked_states |= state_of(asking[i]);
        // "for the target rate": a target said of a value, not a radar's target
        static constexpr std::string_view kValueNouns[] = {"rate", "value", "level", "figure", "throughput"};
        if (asking[i] == "target" && i + 1 < asking.size() && one_of(kValueNouns, asking[i + 1]))
            asked_states |= kRequired;
    }
    // "- use the max;", "Use the worst case.": a choice said in a sentence of its own before the asking one
    for (std::size_t i = 0; i + 1 < start; ++i) {
        std::string w = word(i);
        if (w != "use" && w != "using" && w != "take" && w != "assume")
            continue;
        for (std::size_t j = i + 1, n = 0; j < start && n < 3 && !breaks(j); ++j, ++n)
            if (std::string x = word(j); !x.empty() && x != "the" && x != "a")
                asked_states |= state_of(x) & ~(kPast | kPresent);
    }

    // A value's clause: its own words back and forth to a mark, a joining word or another value.
    struct Clause {
        std::vector<std::string> words;
        std::vector<std::string> before;
        unsigned states = 0;
    };
    auto clause = [&](std::size_t k) {
        Clause c;
        for (std::size_t i = k; i > 0 && !breaks(i - 1); --i)
            if (std::string w = word(i - 1); !w.empty()) {
                c.before.push_back(w);
                c.words.push_back(w);
            }
        // "3 dB below the requirement": the words after a bound are the other level's; so are the words
        // before the next value with nothing between ("a nominal 50 ohm antenna actually measures 62 ohm")
        std::size_t i = k + 1, said = c.words.size();
        for (; i < tok_.size() && !breaks(i) && !bound_word(word(i)) && word(i) != "than"; ++i)
            if (std::string w = word(i); !w.empty())
                c.words.push_back(w);
        if (i < tok_.size() && (tok_[i].kind == TokenKind::Number || tok_[i].kind == TokenKind::List) && !used_[i])
            c.words.resize(said);
        // "was upgraded to", "had been raised": the change, not the state before it. The words before the
        // value stand in reverse; the one after a word there is the one before it in the list.
        std::size_t back = c.before.size();
        for (std::size_t i = 0; i < c.words.size(); ++i) {
            unsigned st = state_of(c.words[i]);
            const std::string &w = c.words[i];
            if ((st & kPast) && (w == "was" || w == "were" || w == "had")) {
                std::string next = i < back ? (i > 0 ? c.words[i - 1] : std::string())
                                            : (i + 1 < c.words.size() ? c.words[i + 1] : std::string());
                if (change_verb(next) || next == "been")
                    st &= ~kPast;
            }
            c.states |= st;
        }
        return c;
    };
    Clause ca = clause(a), cb = clause(b);
    auto has = [](const Clause &c, auto pred) { return std::any_of(c.words.begin(), c.words.end(), pred); };

    // "pulling away from us at 5 m/s relative": where an input is a velocity relative to the observer, the
    // relative speed is it; the others are speeds over the ground.
    bool radial = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
        std::string m = unicode::lower(in.meaning);
        return m.find("radial") != std::string::npos || m.find("relative") != std::string::npos;
    });
    auto relative = [&](const Clause &c) { return has(c, [](const std::string &w) { return w == "relative"; }); };
    if (bool ra = relative(ca), rb = relative(cb); radial && ra != rb)
        return ra ? a : b;

    // 1. The asking sentence names the state of one of them: "using the measured value", "convert the
    // typical figure", "at the decimated rate", "for its nominal resolution" (the one not measured).
    // "12 bits are real (bottom 4 are zero-padded)": a word after the first value is not said of a second
    // set against it in the same sentence; after "and" or in another sentence it may be
    bool coordinated = true, one_sentence = true;
    for (std::size_t i = a + 1; i < b; ++i) {
        const QuestionToken &t = tok_[i];
        bool mark = t.kind == TokenKind::Symbol && t.text.size() == 1;
        one_sentence = one_sentence && !(mark && std::string_view(".;:?!").find(t.text) != std::string_view::npos);
        coordinated = coordinated && !(mark && t.text == "(") && t.lower != "but" && t.lower != "whereas";
    }
    coordinated = coordinated || !one_sentence;
    std::optional<std::size_t> voted;
    bool conflict = false;
    auto vote = [&](std::size_t k) {
        conflict = conflict || (voted && *voted != k);
        voted = k;
    };
    for (unsigned f = 1; f <= kRequired; f <<= 1) {
        if (!(asked_states & f))
            continue;
        bool in_a = ca.states & f, in_b = cb.states & f;
        // "measured 8 dB on Monday and 5 dB on Tuesday": a word before the first may be said of both,
        // unless the second has a state of its own
        if (in_a != in_b && (in_b || (cb.states & ~f) || !coordinated))
            vote(in_a ? a : b);
    }
    constexpr unsigned kStated = kNominal | kTypical | kMax | kMin; // a requirement is no value of the same thing
    if ((asked_states & kMeasured) && !((ca.states | cb.states) & kMeasured) &&
        bool(ca.states & kStated) != bool(cb.states & kStated))
        vote(ca.states & kStated ? b : a);
    if (conflict)
        return std::nullopt;
    // "our 50 ohm line ... nominally 100 ohm but measures 92 ohm": a state said of one value only may set
    // it against another thing of its kind
    if (voted && weak)
        *weak = !ca.states || !cb.states;
    if (voted)
        return voted;
    if (looks_back)
        return std::nullopt;

    // 2. "has degraded to 8 dB", "drops to 16-QAM", "switched from 16-QAM to 64-QAM ... now": the state
    // changed to. A range ("swings from 2 V to 8 V") has no such verb.
    auto changed_to = [&](std::size_t k) {
        std::size_t i = k;
        while (i > 0 && (word(i - 1) == "a" || word(i - 1) == "an" || word(i - 1) == "the" || word(i - 1) == "up" ||
                         word(i - 1) == "down" || word(i - 1) == "back"))
            --i;
        if (i == 0 || word(i - 1) != "to")
            return false;
        for (std::size_t j = i - 1, n = 0; j > 0 && n < 8; --j, ++n) {
            const QuestionToken &t = tok_[j - 1];
            if (t.kind == TokenKind::Symbol && !t.text.empty() &&
                std::string_view(".?!;,:").find(t.text) != std::string_view::npos)
                break;
            if (change_verb(word(j - 1)))
                return true;
        }
        return false;
    };
    auto from = [&](std::size_t k) {
        std::size_t i = k;
        while (i > 0 && (word(i - 1) == "a" || word(i - 1) == "an" || word(i - 1) == "the"))
            --i;
        return i > 0 && word(i - 1) == "from";
    };
    // Where the two could be of two inputs, the other must be said as the state left: "from 44.1 kHz",
    // "was 12 dB", not "a 30 kHz tone".
    if (bool ta = changed_to(a), tb = changed_to(b); ta != tb) {
        std::size_t now = ta ? a : b, then = ta ? b : a;
        const Clause &left = ta ? cb : ca;
        if (!one_input && !from(then) && !(left.states & kPast))
            return std::nullopt;
        if ((!from(then) || later) && !((now == a ? ca : cb).states & kPast))
            return now;
        return std::nullopt;
    }
    // "in its 12-bit fast mode ... What SQNR does it reach then?"
    auto in_mode = [&](const Clause &c) {
        return one_of(c.words, "mode") && one_of(c.before, "in");
    };
    if (later && in_mode(ca) != in_mode(cb))
        return in_mode(ca) ? a : b;

    // "We need 100 Mbit/s; the link delivers 60 Mbit/s. What does the current (measured) rate need?": what is
    // needed is not what is had; the other value, said with no state of its own, is.
    if ((asked_states & (kPresent | kMeasured)) && !(asked_states & (kRequired | kPast | kNominal))) {
        if (ca.states == kRequired && cb.states == 0)
            return b;
        if (cb.states == kRequired && ca.states == 0)
            return a;
    }
    // 3. "The old system did 20 Mbit/s; we now need 30 Mbit/s": then against now.
    bool pa = ca.states & kPast, pb = cb.states & kPast, na = ca.states & kPresent, nb = cb.states & kPresent;
    if (pa && !na && nb && !pb)
        return b;
    if (pb && !nb && na && !pa)
        return a;

    // 4. "nominally 100 ohm but measures 92 ohm": the measured value, unless the asking sentence names
    // the nominal one.
    bool sa = ca.states & kStated, sb = cb.states & kStated, ma = ca.states & kMeasured, mb = cb.states & kMeasured;
    if (!(asked_states & kStated)) {
        if (sa && !ma && mb && !sb)
            return b;
        if (sb && !mb && ma && !sa)
            return a;
    }

    // 5. "the demodulator loses lock below 12 dB", "folds back above a VSWR of 3": a bound beside the value
    // it runs at, when the asking sentence says nothing of the bound's words.
    // Not "stopband below 0.2 Hz": a bound said of an input's own thing is that input's edge.
    auto bounded = [&](const Clause &c) {
        // "below 12 dB", "above a VSWR of 3", "below an Eb/N0 of 6 dB": a few words between, articles aside
        for (std::size_t i = 0, said = 0; i < c.before.size() && said < 3; said += !is_stop_word(c.before[i]), ++i) {
            if (!bound_word(c.before[i]))
                continue;
            return std::none_of(c.before.begin() + static_cast<std::ptrdiff_t>(i) + 1, c.before.end(),
                                [&](const std::string &w) {
                                    // ("the transmitter folds back above": an article names nothing)
                                    return !is_stop_word(w) &&
                                           (own_.contains(w) ||
                                            std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                                                return value_words(in).contains(w) || input_words(in).contains(w);
                                            }));
                                });
        }
        return false;
    };
    bool ba = bounded(ca), bb = bounded(cb);
    if (ba != bb) {
        const Clause &bound = ba ? ca : cb;
        bool named = asks([&](const std::string &w) {
            return w == "threshold" || w == "limit" || w == "boundary" || w == "onset" ||
                   (!is_stop_word(w) && !is_generic_word(w) && one_of(bound.words, w));
        });
        return named ? std::nullopt : std::optional<std::size_t>(ba ? b : a);
    }

    // 6. "the voice band ends at 3.4 kHz but I want the cutoff at 3 kHz": the wanted value against another
    // said with "but", or said as nominal or past.
    bool da = has(ca, [](const std::string &w) { return desire_word(w); }),
         db = has(cb, [](const std::string &w) { return desire_word(w); });
    if (da != db) {
        const Clause &other = da ? cb : ca;
        // "ends at 3.4 kHz but I want the cutoff at 3 kHz": the two clauses meet at the "but"
        std::size_t i = a + 1;
        while (i < b && !breaks(i))
            ++i;
        while (i < b && tok_[i].text == ",")
            ++i;
        bool but = i < b && tok_[i].lower == "but";
        std::size_t j = b;
        while (j > a + 1 && !breaks(j - 1))
            --j;
        but = but && j == i + 1;
        if (but || (other.states & (kStated | kPast)))
            return da ? a : b;
    }
    return std::nullopt;
}

// "Eb/N0 is 12 dB for 16-QAM but 6.5 dB for QPSK. At 6.5 dB, what is the BER?": where the asking sentence
// restates one of the values said before it, of a kind only one input takes, the question is about that
// one; the others of the kind are context. One written once more and no other is said again, not picked.
void Reader::values_the_asking_sentence_restates(const std::vector<ValuePosition> &values,
                                                 const std::vector<const InputSpec *> &open,
                                                 std::vector<std::uint8_t> &aside) const {
    std::size_t start = last_sentence_start();
    if (start == 0 || values.size() < 3)
        return;
    for (std::size_t i = start; i < tok_.size(); ++i)
        if (tok_[i].kind == TokenKind::Word && comparison_word(normalize_word(tok_[i].lower)))
            return;
    auto fits = [&](const ValuePosition &v) { return fitting_inputs(v, open); };
    auto si = [](const ValuePosition &v) {
        return v.unit && !v.unit->prefix_only ? v.value * v.unit->parsed.scale : v.value;
    };
    auto word = [&](std::size_t i) { return i < tok_.size() && tok_[i].kind == TokenKind::Word ? tok_[i].lower : std::string(); };
    for (std::size_t q = 0; q < values.size(); ++q) {
        const ValuePosition &v = values[q];
        if (aside[q] || v.token < start || (!v.unit && !v.decibels) || v.percent || (v.unit && v.unit->prefix_only))
            continue;
        std::vector<std::size_t> kind = fits(v);
        if (kind.size() != 1)
            continue;
        // brought as the point the question is asked at, not as an offset from it ("3 dB lower")
        std::size_t k = v.token;
        std::string before = k > 0 ? word(k - 1) : std::string();
        if (before != "at" && before != "with" && before != "for" && before != "use" && before != "using" && before != "of")
            continue;
        std::string after = word(k + 1 + v.span + (v.decibels ? 1 : 0));
        std::vector<std::size_t> same, other;
        bool again_here = false;
        for (std::size_t r = 0; r < values.size(); ++r) {
            if (r == q || aside[r] || fits(values[r]) != kind || values[r].decibels != v.decibels)
                continue;
            if (values[r].token >= start)
                again_here = true;
            else if (si(values[r]) == si(v))
                same.push_back(r);
            else
                other.push_back(r);
        }
        if (again_here || same.size() != 1 || other.empty())
            continue;
        for (std::size_t r : same)
            aside[r] = 1;
        for (std::size_t r : other)
            aside[r] = 1;
        return;
    }
}

// "Channel A peaks at 2 V and channel B at 1.5 V", "one sine peaks at 5 V, the other at 3 V": two values
// for one input, each named by a label of its own. The asking sentence naming one label picks that one;
// naming none, nothing ties either value to the input.
void Reader::labelled_values(const std::vector<ValuePosition> &values, const std::vector<std::vector<std::size_t>> &fits,
                             std::vector<std::uint8_t> &aside) {
    std::size_t start = last_sentence_start();
    if (start == 0 || values.size() < 2)
        return;
    auto article = [](const std::string &w) { return w == "a" || w == "an" || w == "the"; };
    // a value's label: a capital letter after a noun ("channel B"), "first"/"second"/"one"/"other" or
    // "left"/"right" before a noun, in its clause back to a mark or a joining word
    struct Label {
        std::string noun, name;
    };
    auto label_of = [&](std::size_t k) -> std::optional<Label> {
        for (std::size_t i = k, n = 0; i > 0 && n < 6; --i, ++n) {
            const QuestionToken &t = tok_[i - 1];
            if ((t.kind == TokenKind::Symbol && !t.text.empty() && std::string_view(".?!;,:()").find(t.text) != std::string_view::npos) ||
                t.lower == "and" || t.lower == "but" || t.lower == "while" || t.lower == "whereas" ||
                t.kind == TokenKind::Number || t.kind == TokenKind::List)
                break;
            if (t.kind != TokenKind::Word)
                continue;
            if (t.text.size() == 1 && t.text[0] >= 'A' && t.text[0] <= 'H' && i >= 2 && tok_[i - 2].kind == TokenKind::Word &&
                !article(tok_[i - 2].lower) && tok_[i - 2].text.size() > 1)
                return Label{normalize_word(tok_[i - 2].lower), t.text};
            if (t.lower == "first" || t.lower == "one")
                return Label{"order", "first"};
            if (t.lower == "second" || t.lower == "other" || t.lower == "another")
                return Label{"order", "second"};
            // "left channel ... right channel"
            if ((t.lower == "left" || t.lower == "right") && i < k && tok_[i].kind == TokenKind::Word)
                return Label{"side", t.lower};
        }
        return std::nullopt;
    };
    // the labels the asking sentence names
    auto names = [&](const Label &l) {
        for (std::size_t i = start; i < tok_.size(); ++i) {
            const QuestionToken &t = tok_[i];
            if (t.kind != TokenKind::Word)
                continue;
            if (t.text != l.name)
                continue;
            bool after_noun = i > 0 && tok_[i - 1].kind == TokenKind::Word && normalize_word(tok_[i - 1].lower) == l.noun;
            if (after_noun || (l.name != "A" && i > start))
                return true;
        }
        return false;
    };
    for (std::size_t r = 0; r < values.size(); ++r) {
        if (aside[r] || fits[r].size() != 1 || values[r].token >= start)
            continue;
        for (std::size_t o = r + 1; o < values.size(); ++o) {
            if (aside[o] || fits[o] != fits[r] || values[o].token >= start)
                continue;
            std::size_t alike = 0;
            for (std::size_t q = 0; q < values.size(); ++q)
                alike += !aside[q] && fits[q] == fits[r];
            if (alike != 2)
                continue;
            std::optional<Label> lr = label_of(values[r].token), lo = label_of(values[o].token);
            if (!lr || !lo || lr->name == lo->name || lr->noun != lo->noun)
                continue;
            bool nr = names(*lr), no = names(*lo);
            if (nr != no)
                aside[nr ? o : r] = 1;
            else if (!nr)
                doubt(fmt::format("{} and {} could each be the value asked about, and the words do not say which",
                                  values[r].text, values[o].text));
        }
    }
}

// Of several values that only one input takes, those another one's words pick over: set aside before the
// values are placed, so that the picked one is placed and the other neither placed nor counted unread.
void Reader::superseded_values(std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                               std::vector<std::uint8_t> &aside) {
    if (values.size() < 2)
        return;
    // the open inputs each value fits
    std::vector<std::vector<std::size_t>> fits(values.size());
    for (std::size_t r = 0; r < values.size(); ++r)
        if (!aside[r])
            fits[r] = fitting_inputs(values[r], open);
    // "after setting aside our 3 dB fade margin, the Eb/N0 left is 10 dB": a margin is an offset from a
    // level, never the level, where another value of its kind is said and the asking sentence does not ask
    // about the margin.
    auto margin = [&](const ValuePosition &v) {
        auto is_margin = [&](std::size_t i) {
            return i < tok_.size() && (tok_[i].lower == "margin" || tok_[i].lower == "headroom");
        };
        std::size_t i = v.token + v.span + 1 + (v.decibels ? 1 : 0);
        for (std::size_t n = 0; n < 3 && i < tok_.size() && tok_[i].kind == TokenKind::Word; ++i, ++n)
            if (is_margin(i))
                return true;
        return v.token >= 2 && tok_[v.token - 1].lower == "of" && is_margin(v.token - 2);
    };
    // "a new LNA improves it by 3 dB", "a 2 dB step up": a change of a level, no level
    auto step = [&](const ValuePosition &v) {
        std::size_t i = v.token + v.span + 1 + (v.decibels ? 1 : 0);
        for (std::size_t n = 0; n < 2 && i < tok_.size() && tok_[i].kind == TokenKind::Word; ++i, ++n)
            if (tok_[i].lower == "step" || tok_[i].lower == "steps")
                return true;
        if (v.token < 2 || tok_[v.token - 1].lower != "by")
            return false;
        // by a verb of change before it ("improves it by"), not an agent ("terminated by 200 ohm")
        static constexpr std::string_view kMore[] = {"improves", "boost",  "boosts", "cut",   "cuts",  "lifts",
                                                     "raises",   "lowers", "drops",  "falls", "rises", "grows",
                                                     "shrinks",  "increases", "decreases", "reduces", "degrades",
                                                     "up",       "down"};
        for (std::size_t i = v.token - 1, n = 0; i > 0 && n < 3 && tok_[i - 1].kind == TokenKind::Word; --i, ++n)
            if (change_verb(tok_[i - 1].lower) || one_of(kMore, tok_[i - 1].lower))
                return true;
        return false;
    };
    bool asks_margin = false;
    if (std::size_t start = last_sentence_start(); start > 0)
        for (std::size_t i = start; i < tok_.size(); ++i)
            asks_margin = asks_margin || tok_[i].lower == "margin" || tok_[i].lower == "headroom" || tok_[i].lower == "fade";
    // "coding gain adds 5 dB ... with coding?", "the spread between links is 3 dB ... the weaker link?": a
    // difference of levels, whose own words the asking sentence speaks of, asks for a level worked out from
    // the other; neither value is it.
    auto clause_words = [&](const ValuePosition &v) {
        auto ends = [&](std::size_t i) {
            const QuestionToken &t = tok_[i];
            return (t.kind == TokenKind::Symbol && !t.text.empty() && std::string_view(".?!;,:()").find(t.text) != std::string_view::npos) ||
                   t.lower == "and" || t.lower == "but" || t.kind == TokenKind::Number || t.kind == TokenKind::List;
        };
        std::vector<std::string> out;
        for (std::size_t i = v.token; i > 0 && !ends(i - 1); --i)
            if (tok_[i - 1].kind == TokenKind::Word)
                out.push_back(normalize_word(tok_[i - 1].lower));
        for (std::size_t i = v.token + v.span + 1; i < tok_.size() && !ends(i); ++i)
            if (tok_[i].kind == TokenKind::Word)
                out.push_back(normalize_word(tok_[i].lower));
        return out;
    };
    auto difference = [](const std::vector<std::string> &words) {
        static constexpr std::string_view kWords[] = {"spread", "difference", "gap", "delta", "add", "adds", "added", "plus"};
        return std::any_of(words.begin(), words.end(), [](const std::string &w) { return one_of(kWords, w); });
    };
    if (std::size_t start = last_sentence_start(); start > 0) {
        std::vector<std::string> asked;
        for (std::size_t i = start; i < tok_.size(); ++i)
            if (tok_[i].kind == TokenKind::Word)
                if (std::string w = normalize_word(tok_[i].lower); !is_stop_word(w) && !is_generic_word(w))
                    asked.push_back(std::move(w));
        for (std::size_t r = 0; r < values.size(); ++r) {
            if (fits[r].size() != 1 || aside[r] || values[r].token >= start)
                continue;
            std::vector<std::string> own = clause_words(values[r]);
            if (!difference(own))
                continue;
            for (std::size_t o = 0; o < values.size(); ++o) {
                if (o == r || aside[o] || fits[o] != fits[r] || values[o].token >= start)
                    continue;
                std::vector<std::string> theirs = clause_words(values[o]);
                if (difference(theirs))
                    continue;
                const InputSpec &in = *open[fits[r].front()];
                bool spoken = std::any_of(asked.begin(), asked.end(), [&](const std::string &w) {
                    return one_of(own, w) && !one_of(theirs, w) && !value_words(in).contains(w) &&
                           !input_words(in).contains(w);
                });
                if (spoken) {
                    doubt(fmt::format("{} is a difference from {}, and the level the question asks about is not "
                                      "worked out",
                                      values[r].text, values[o].text));
                    break;
                }
            }
        }
    }
    for (std::size_t r = 0; r < values.size(); ++r) {
        if (fits[r].empty() || margin(values[r]) || !step(values[r]))
            continue;
        for (std::size_t o = 0; o < values.size(); ++o)
            if (o != r && fitting_inputs(values[o], open) == fits[r] && !step(values[o]) && !margin(values[o])) {
                doubt(fmt::format("{} is a change of {}, not a level, and the level it leads to is not worked out",
                                  values[r].text, values[o].text));
                break;
            }
    }
    for (std::size_t r = 0; r < values.size(); ++r) {
        if (fits[r].empty() || !margin(values[r]))
            continue;
        if (!asks_margin) {
            // Only a margin already taken off ("after ... the margin, the Eb/N0 left is 10 dB"), or a level said
            // as it is ("the measured Eb/N0", "at the demodulator"), leaves the other value as it stands; a
            // margin to keep ("if I keep a 3 dB margin") changes the level used.
            static constexpr std::string_view kTakenOff[] = {"after",     "left",      "remaining", "already", "net",
                                                             "leaves",    "leaving",   "accounted", "includes",
                                                             "including", "measured",  "actual",    "demodulator"};
            bool taken_off = std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) { return one_of(kTakenOff, t.lower); });
            for (std::size_t o = 0; o < values.size(); ++o)
                if (o != r && !aside[o] && fits[o] == fits[r] && !margin(values[o])) {
                    aside[r] = 1;
                    auto said = [](const ValuePosition &v) { return v.decibels ? v.text + " dB" : v.text; };
                    if (!taken_off)
                        doubt(fmt::format("the margin of {} is not taken off {} by this reading", said(values[r]),
                                          said(values[o])));
                    break;
                }
            continue;
        }
        // "13 dB with a 4 dB fade margin. BER once the margin is used up?": the level asked is the other less
        // the margin, which is not worked out here; neither value is it, whichever the asking words pick.
        bool margin_input = std::any_of(fits[r].begin(), fits[r].end(), [&](std::size_t c) {
            std::string m = unicode::lower(open[c]->meaning);
            return m.find("margin") != std::string::npos || m.find("headroom") != std::string::npos ||
                   m.find("fade") != std::string::npos;
        });
        for (std::size_t o = 0; o < values.size() && !margin_input; ++o)
            if (o != r && fitting_inputs(values[o], open) == fits[r] && !margin(values[o])) {
                doubt(fmt::format("the question asks about what is left of {} once the margin {} is used, which this "
                                  "reading does not work out",
                                  values[o].text, values[r].text));
                break;
            }
    }
    labelled_values(values, fits, aside);
    for (std::size_t r = 0; r < values.size(); ++r)
        if (aside[r])
            fits[r].clear();
    std::vector<std::uint8_t> won(values.size(), 0), lost(values.size(), 0);
    struct Beaten {
        std::size_t winner, loser;
        bool weak;
    };
    std::vector<Beaten> beaten;
    for (std::size_t r = 0; r < values.size(); ++r) {
        if (fits[r].empty())
            continue;
        std::size_t required = 0, alike = 0;
        for (std::size_t c : fits[r])
            required += open[c]->required;
        for (std::size_t o = 0; o < values.size(); ++o)
            alike += fits[o] == fits[r];
        if (alike <= required)
            continue;
        // Two values of one quantity on two occasions are of a size: not 0.05 and "a batch of 40".
        auto si = [&](const ValuePosition &v) {
            return v.unit && !v.unit->prefix_only ? v.value * v.unit->parsed.scale : v.value;
        };
        for (std::size_t o = r + 1; o < values.size(); ++o) {
            if (fits[o] != fits[r])
                continue;
            double x = si(values[r]), y = si(values[o]);
            if (x > 0.0 && y > 0.0 && std::max(x, y) > 30.0 * std::min(x, y))
                continue;
            bool weak = false;
            std::optional<std::size_t> picked =
                picked_of_two(values[r].token, values[o].token, fits[r].size() == 1, &weak);
            if (!picked)
                continue;
            // "set to 3 V nominal but the scope measures 2.8 V peak": the other value says which amplitude
            // it is, the picked one does not
            auto reference = [&](const ValuePosition &v) {
                std::size_t i = v.token + v.span + 1;
                std::string w = i < tok_.size() ? tok_[i].lower : std::string();
                return w == "peak" || w == "pk" || w == "rms" || w == "peak-to-peak" || w == "pp" || w == "p-p" ||
                       w == "pk-pk" || w == "average" || w == "avg";
            };
            const ValuePosition &winner = *picked == values[r].token ? values[r] : values[o];
            const ValuePosition &loser = *picked == values[r].token ? values[o] : values[r];
            if (reference(loser) && !reference(winner))
                continue;
            bool first = *picked == values[r].token;
            beaten.push_back({first ? r : o, first ? o : r, weak});
        }
    }
    // Every loss, or where that leaves an input without a value, the ones set against a value with a
    // state of its own.
    auto settle = [&](bool strong_only) {
        std::fill(won.begin(), won.end(), 0);
        std::fill(lost.begin(), lost.end(), 0);
        for (const Beaten &x : beaten)
            if (!strong_only || !x.weak) {
                won[x.winner] = 1;
                lost[x.loser] = 1;
            }
        for (std::size_t r = 0; r < values.size(); ++r)
            if (lost[r] && won[r])
                return false;
        for (std::size_t r = 0; r < values.size(); ++r) {
            if (!lost[r])
                continue;
            std::size_t required = 0, left = 0;
            for (std::size_t c : fits[r])
                required += open[c]->required;
            for (std::size_t o = 0; o < values.size(); ++o)
                left += fits[o] == fits[r] && !lost[o];
            if (left < required)
                return false;
        }
        return true;
    };
    bool strong_only = false;
    if (!settle(false)) {
        strong_only = true;
        if (!settle(true))
            return;
    }
    std::erase_if(beaten, [&](const Beaten &x) { return strong_only && x.weak; });
    // "typical reflection coefficient is 0.05; the worst unit showed 0.12": the words that name the input
    // beside the value set aside name the one picked too
    auto names_input = [&](std::size_t r, const ContextWord &c) {
        return std::any_of(fits[r].begin(), fits[r].end(), [&](std::size_t i) {
            return value_words(*open[i]).contains(c.word) || input_words(*open[i]).contains(c.word);
        });
    };
    for (const Beaten &x : beaten) {
        std::size_t w = x.winner, l = x.loser;
        // only where one input takes them: else the words could name the other input
        if (fits[w].size() != 1 || std::any_of(values[w].context.begin(), values[w].context.end(),
                        [&](const ContextWord &c) { return names_input(w, c); }))
            continue;
        for (const ContextWord &c : values[l].context)
            if (names_input(l, c) && std::none_of(values[w].context.begin(), values[w].context.end(),
                                                  [&](const ContextWord &o) { return o.word == c.word; }))
                values[w].context.push_back(c);
    }
    for (std::size_t r = 0; r < values.size(); ++r) {
        if (!lost[r])
            continue;
        aside[r] = 1;
        // "rated 240 V rms": the words beside a value set aside are read with it
        std::size_t k = values[r].token;
        for (std::size_t i = k; i > 0 && k - i < 2 && tok_[i - 1].kind == TokenKind::Word; --i)
            out_.qualifiers_read.push_back(i - 1);
        for (std::size_t i = k + values[r].span + 1 + (values[r].decibels ? 1 : 0);
             i < tok_.size() && i < k + values[r].span + 5 && tok_[i].kind == TokenKind::Word; ++i)
            out_.qualifiers_read.push_back(i);
    }
}

// "anti-alias filter", "in front of an ADC", "ahead of a 10 kHz sampler": words that say the filter is the one
// before the sampling. ("An analog filter ... at a sample rate of 16 kHz" does not: the rate may be the filter's.)
bool Reader::says_analog_filter() const {
    static constexpr std::string_view kAnalog[] = {"anti-alias", "antialias", "anti-aliasing", "antialiasing"};
    static constexpr std::string_view kSampler[] = {"adc", "adcs", "sampler", "converter", "digitizer", "digitiser"};
    for (std::size_t i = 0; i < tok_.size(); ++i) {
        const std::string &w = tok_[i].lower;
        if (one_of(kAnalog, w))
            return true;
        bool ahead = (w == "front" && i + 1 < tok_.size() && tok_[i + 1].lower == "of") ||
                     (w == "ahead" && i + 1 < tok_.size() && tok_[i + 1].lower == "of") || w == "before" ||
                     w == "precedes" || w == "preceding" || w == "feeds" || w == "drives";
        for (std::size_t j = i + 1; ahead && j < tok_.size() && j <= i + 6; ++j) {
            const std::string &t = tok_[j].text;
            if (t == "," || t == ";" || t == "." || t == ":" || t == "?" || t == "!")
                break;
            if (one_of(kSampler, tok_[j].lower))
                return true;
        }
    }
    return false;
}

// A value left over once every input it could fill holds one, whose own role words say it measures a
// thing this capability's model does not take: "sampled at 8 kHz" beside an analog filter or an impulse
// response, "15 m up a tower" beside a dish, "recorded for 5 ms" beside a pulse's spectrum, "high for 3 us"
// beside a period, "P1dB is 30 dBm" beside summed tones, "a 100 MHz carrier" beside a deviation and a tone,
// "a 5 kHz IF bandwidth" beside a Doppler shift, "a 1 kHz test tone" beside envelope levels. Where an input's
// meaning names the role, the value could be that input's and stays unread.
// "fs = 16 kHz", "f_s: 8 kHz": the sampling rate's own symbol right before the value.
bool Reader::fs_label_before(std::size_t k) const {
    if (k > 0 && (text_is(k - 1, "=") || text_is(k - 1, ":")))
        --k;
    return k > 0 && (tok_[k - 1].lower == "fs" || tok_[k - 1].lower == "f_s");
}

bool Reader::role_of_another_thing(const ValuePosition &v) const {
    if (!v.unit && !v.decibels) {
        // "readings taken at 10 Hz" beside a capability of no quantity with a unit, which reads it bare
        std::optional<UnitReading> u = read_unit_after(tok_, v.token);
        // ("at 10 Hz: 1, 2, 3" reads "Hz" as the label of the list; it is the unit of the rate)
        if (!u && v.token + 2 < tok_.size() && tok_[v.token + 1].kind == TokenKind::Word && text_is(v.token + 2, ":"))
            if (std::expected<ParsedUnit, std::string> p = parse_unit(tok_[v.token + 1].text))
                u = UnitReading{tok_[v.token + 1].text, 1, *p};
        if (!u || u->prefix_only || !u->unit.ends_with("Hz") ||
            std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) { return dimensioned(in); }))
            return false;
        ValuePosition with_unit = v;
        with_unit.unit = u;
        with_unit.span = u->count;
        return role_of_another_thing(with_unit);
    }
    if (v.percent || (v.unit && (v.unit->prefix_only || v.unit->unit == "%")))
        return false;
    // (a count read later may still be open: only a value no input could take is judged then)
    bool open_required = false, open_other = false;
    for (const InputSpec &in : proc_.inputs)
        if (!placed_.contains(in.symbol) && in.required)
            (in.type == "integer" ? open_required : open_other) = true;
    if (open_other)
        return false;
    bool no_input_takes = std::none_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
        return is_number_type(in.type) && compatible(v, in);
    });
    if (open_required && !no_input_takes)
        return false;
    // a value said after what is asked qualifies the question
    NounPhrase asked_head = asked_phrase(ask_tok_);
    // (only where the head names a result: a clause of values alone may be taken for the asking one)
    bool head_is_result = std::any_of(asked_head.head.begin(), asked_head.head.end(), [&](const std::string &h) {
        std::string w = normalize_word(h);
        return !is_generic_word(w) && std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
                   return output_word_set(o).contains(w);
               });
    });
    // (in the head's own sentence)
    bool same_sentence = true;
    for (std::size_t i = asked_head.head_end; same_sentence && i < v.token && i < tok_.size(); ++i)
        same_sentence = !(tok_[i].kind == TokenKind::Symbol && tok_[i].text.size() == 1 &&
                          std::string_view(".;?!").find(tok_[i].text) != std::string_view::npos);
    auto kind_of = [](std::string_view unit) -> std::optional<ParsedUnit> {
        std::expected<ParsedUnit, std::string> u = parse_unit(unit);
        return u ? std::optional<ParsedUnit>(*u) : std::nullopt;
    };
    static const std::optional<ParsedUnit> hertz = kind_of("Hz"), metre = kind_of("m"), second = kind_of("s"),
                                           watt = kind_of("W"), ohm = kind_of("ohm");
    auto is_kind = [&](const std::optional<ParsedUnit> &k) {
        return v.unit && k && same_dimension(v.unit->parsed.dim, k->dim);
    };
    // the clause's words before the value, through other values and their units, and the words after its unit
    std::vector<std::string> before, after;
    for (std::size_t i = v.token, n = 0; i > 0 && n < 6; --i, ++n) {
        const QuestionToken &t = tok_[i - 1];
        if ((t.kind == TokenKind::Symbol && std::string_view(".?!;,:(").find(t.text) != std::string_view::npos &&
             !t.text.empty()) ||
            t.lower == "but" || t.lower == "while" || t.lower == "whereas")
            break;
        if (t.kind == TokenKind::Word && !unit_token_[i - 1])
            before.push_back(normalize_word(without_apostrophes(t.lower)));
    }
    std::string previous = before.empty() ? std::string() : before.front();
    for (std::size_t i = v.token + 1 + v.span + (v.decibels ? 1 : 0); i < tok_.size() && after.size() < 3; ++i) {
        const QuestionToken &t = tok_[i];
        if (t.kind != TokenKind::Word)
            break;
        after.push_back(t.text == "IF" ? std::string("intermediate") : normalize_word(without_apostrophes(t.lower)));
    }
    // an optional input of the value's kind left empty may be the value's, unless none of its words is said
    for (const InputSpec &in : proc_.inputs) {
        if (placed_.contains(in.symbol) || !is_number_type(in.type) || !compatible(v, in))
            continue;
        WordSet words = value_words(in);
        words.merge(input_words(in));
        if (std::any_of(before.begin(), before.end(), [&](const std::string &w) { return words.contains(w); }) ||
            std::any_of(after.begin(), after.end(), [&](const std::string &w) { return words.contains(w); }))
            return false;
    }
    auto has = [](const std::vector<std::string> &words, std::initializer_list<std::string_view> list) {
        return std::any_of(words.begin(), words.end(), [&](const std::string &w) {
            return one_of(list, w);
        });
    };
    auto first_after = [&](std::initializer_list<std::string_view> list) {
        return !after.empty() && one_of(list, after.front());
    };
    // where an input's meaning says the role, the value may be that input's
    auto meaning_says = [&](std::initializer_list<std::string_view> roots) {
        return std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
            std::string m = unicode::lower(in.meaning);
            return std::any_of(roots.begin(), roots.end(),
                               [&](std::string_view root) { return m.find(root) != std::string::npos; });
        });
    };
    // a rate of sampling
    bool sampling = is_kind(hertz) &&
                    (has(before, {"sampled", "sampling", "sampler", "clocked", "digitized", "digitised", "digitizes",
                                  "digitises", "digitizing"}) ||
                     (has(before, {"rate"}) && has(before, {"sample", "sampling"})) ||
                     (has(before, {"taken", "logged", "recorded", "captured", "acquired"}) &&
                      (has(before, {"reading", "sample"}) || previous == "at")) ||
                     first_after({"adc", "sampler", "sampling", "codec", "daq", "digitizer"}) ||
                     // "an 8 kHz sample rate", "fs = 16 kHz"
                     (after.size() >= 2 && after[0] == "sample" && (after[1] == "rate" || after[1] == "frequency")) ||
                     (previous == "at" && has(before, {"adc", "codec", "daq", "converter"})) ||
                     // "the filter with b = [...] runs at 48 kHz": the rate a digital filter runs at
                     (previous == "at" && has(before, {"run", "runs", "running", "operates", "operating"}) &&
                      std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
                          return t.kind == TokenKind::Word && t.lower == "filter";
                      })));
    bool by_symbol_only = is_kind(hertz) && !sampling && fs_label_before(v.token);
    sampling = sampling || by_symbol_only;
    // (a rate said to be the sampling one qualifies no result asked before it of samples or coefficients;
    // an analog filter "at a sample rate of 16 kHz" may be meant as the digital one)
    bool of_sequences = std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                                    [](const InputSpec &in) { return in.required && is_list_type(in.type); });
    if (asked_head.head_end > 0 && v.token >= asked_head.head_end && head_is_result && same_sentence &&
        !(sampling && of_sequences))
        return false;
    // "10 ms/div", "4 V per division": a scope's setting
    {
        std::size_t i = v.token + 1 + v.span;
        bool per = (text_is(i, "/") && i + 1 < tok_.size() && tok_[i + 1].lower.starts_with("div")) ||
                   (i + 1 < tok_.size() && tok_[i].lower == "per" && tok_[i + 1].lower.starts_with("div"));
        if (per)
            return !meaning_says({"division"});
    }
    if (open_required && !is_kind(hertz))
        return false;
    if (is_kind(hertz)) {
        if (open_required && !sampling)
            return false;
        if (sampling && !meaning_says({"sampling", "sample rate"})) {
            // a sibling that takes this one's inputs and a sample rate reads the value, unless the question
            // names what tells this one from it ("analog")
            for (const Procedure &p : pack_.procedures) {
                if (p.key == proc_.key ||
                    std::none_of(p.inputs.begin(), p.inputs.end(), [](const InputSpec &in) {
                        return unicode::lower(in.meaning).find("sampling") != std::string::npos;
                    }))
                    continue;
                bool covers = std::all_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &mine) {
                    return !mine.required || std::any_of(p.inputs.begin(), p.inputs.end(), [&](const InputSpec &in) {
                               return in.symbol == mine.symbol;
                           });
                });
                if (!covers)
                    continue;
                // (the symbol "fs" alone says no more than that a rate was written: the sibling may read it)
                if (by_symbol_only)
                    return false;
                WordSet theirs;
                for (const std::string &w : name_words(p.name))
                    theirs.insert(normalize_word(unicode::lower(w)));
                bool told = false, named = false;
                for (const QuestionToken &t : tok_) {
                    std::string w = normalize_word(t.lower);
                    if (t.kind != TokenKind::Word || is_stop_word(w) || is_generic_word(w) || w.starts_with("sampl"))
                        continue;
                    told = told || (name_words_.contains(w) && !theirs.contains(w));
                    named = named || (theirs.contains(w) && !name_words_.contains(w));
                }
                if (!told || named)
                    return false;
            }
            return true;
        }
        // (beside a capability that takes a frequency of its own; else another may read it)
        bool takes_frequency = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
            return is_number_type(in.type) && compatible(v, in);
        });
        if (has(after, {"intermediate", "bandwidth"}) || has(before, {"intermediate", "bandwidth"}))
            return takes_frequency && !meaning_says({"bandwidth", "intermediate"});
        // a tone beside a capability whose only frequency is a sample rate: "a 1 kHz tone sampled at 8 kHz"
        if ((first_after({"tone", "note"}) || has(before, {"tone", "note"})) && takes_frequency &&
            std::all_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                return !is_number_type(in.type) || !compatible(v, in) ||
                       unicode::lower(in.meaning).find("sampling") != std::string::npos;
            }))
            return true;
        // the frequency of a tone, a clock or a test beside a capability that takes no frequency and no
        // samples: its model does not take it
        takes_frequency = takes_frequency || std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                                                         [](const InputSpec &in) { return is_list_type(in.type); });
        bool signal = first_after({"tone", "test", "sawtooth", "square", "triangle", "sine", "clock", "signal"}) ||
                      previous == "at";
        bool asks_own = asks_own_result(asked_head.head);
        // a capability that shares an input with this one, takes a frequency and gives what is asked could
        // read it
        auto asks_of = [&](const Procedure &p) {
            WordSet theirs;
            for (const std::string &w : name_words(p.name))
                theirs.insert(normalize_word(unicode::lower(w)));
            for (const OutputSpec &o : p.outputs)
                theirs.merge(output_word_set(o));
            return std::any_of(asked_head.head.begin(), asked_head.head.end(), [&](const std::string &h) {
                std::string w = normalize_word(h);
                return !is_generic_word(w) && theirs.contains(w);
            });
        };
        // (a tone's frequency is never the rate a neighbour samples at)
        bool tone = first_after({"tone", "note"}) || has(before, {"tone", "note"});
        bool neighbour = std::any_of(pack_.procedures.begin(), pack_.procedures.end(), [&](const Procedure &p) {
            return p.key != proc_.key && asks_of(p) &&
                   std::any_of(p.inputs.begin(), p.inputs.end(),
                               [&](const InputSpec &in) {
                                   return is_number_type(in.type) && compatible(v, in) &&
                                          !(tone && unicode::lower(in.meaning).find("sampling") != std::string::npos);
                               }) &&
                   std::any_of(p.inputs.begin(), p.inputs.end(), [&](const InputSpec &in) {
                       return input_named(in.symbol);
                   });
        });
        // "a 250 Hz tone", "a 5 MHz transducer": the frequency of what the samples came from, beside a
        // capability that takes only samples and gives no frequency: none of its results changes with it.
        // (A filter's coefficients respond to a tone's frequency.)
        bool samples_only = std::all_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
            std::string m = unicode::lower(in.meaning);
            return (!in.required || (is_list_type(in.type) && m.find("sample") != std::string::npos)) &&
                   m.find("coefficient") == std::string::npos && !(is_number_type(in.type) && compatible(v, in));
        }) && std::none_of(proc_.outputs.begin(), proc_.outputs.end(), [](const OutputSpec &o) {
            return o.kind == "frequency";
        });
        bool of_a_thing = !after.empty() && !is_stop_word(after.front()) && !own_.contains(after.front()) &&
                          previous != "at" && previous != "to" && previous != "of" && previous != "=";
        if (samples_only && of_a_thing && asks_own && !neighbour)
            return true;
        return signal && !takes_frequency && asks_own && !neighbour;
    }
    // a height: "15 m up a tower", "40 m tall"; a jacket's size, a reel's length
    if (is_kind(metre)) {
        if (first_after({"up", "tall", "high", "agl", "aloft"}) || has(before, {"height", "altitude"}))
            return !meaning_says({"height", "altitude", "elevation"});
        if (has(before, {"jacket", "sheath"}) || first_after({"reel", "spool"}))
            return !meaning_says({"jacket", "sheath", "reel", "spool", "length"});
        return false;
    }
    // "the generator has a 50 ohm source impedance", "the source is 50 ohm": the source's, not the load's
    if (is_kind(ohm) && (has(before, {"source", "generator"}) || first_after({"source", "generator"})))
        return !meaning_says({"source", "generator"});
    if (is_kind(second)) {
        // how long a record lasts: "recorded for 5 ms", "sampled at 1 kHz for 5 ms"
        bool record = has(before, {"recorded", "captured", "logged", "acquired", "recording", "record", "capture",
                                   "observed", "sampled"}) &&
                      (previous == "for" || previous == "over" || previous == "length" || previous == "duration");
        if (record)
            return !meaning_says({"record", "observ", "capture", "duration"});
        // how long a pulse is high, beside a period
        bool high = (previous == "for" && has(before, {"high", "on"})) || first_after({"wide"}) ||
                    has(before, {"width"});
        return high && meaning_says({"period"}) && !meaning_says({"width", "duration", "wide", "duty"});
    }
    // a part's power rating or a receiver's level: "P1dB is 30 dBm", "sensitivity -110 dBm", "reference
    // level 10 dBm", "the -100 dBm noise floor"
    if (v.watts || is_kind(watt)) {
        std::vector<std::string> words = before;
        words.insert(words.end(), after.begin(), after.end());
        // "P1dB", however it was split: "P", "1", "dB" glued together
        bool p1db = false;
        for (std::size_t i = v.token >= 6 ? v.token - 6 : 0; i < v.token; ++i)
            p1db = p1db || tok_[i].lower == "p1db" ||
                   (tok_[i].lower == "p" && i + 2 < v.token && tok_[i + 1].kind == TokenKind::Number &&
                    tok_[i + 1].value == 1.0 && !tok_[i + 1].spaced && tok_[i + 2].lower.starts_with("db") &&
                    !tok_[i + 2].spaced);
        if (p1db || has(words, {"compression", "saturation", "saturated", "p1db", "ip3", "oip3", "iip3"}))
            return !meaning_says({"compression", "saturat", "intercept"});
        if (has(words, {"floor"}))
            return !meaning_says({"noise", "floor"});
        // "the rated limit is -35 dBm", "the squelch threshold is -120 dBm": a bound, no level of a signal
        if (has(words, {"limit", "threshold"}))
            return !meaning_says({"limit", "threshold", "maximum", "minimum"});
    }
    return false;
}

// "a 4th-order Butterworth low-pass in front of an ADC sampling at 8 kHz": a sampling rate beside an analog
// filter says where the filter is used. A capability of an analog filter takes none: the rate is set aside,
// and the word that says it is read. Where the words do not say the filter is the analog one, the rate
// stays unread and the reading doubts it.
void Reader::sampler_context() {
    if (proc_.name.find("analog") == std::string::npos ||
        std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
            return unicode::lower(in.meaning).find("sampling") != std::string::npos;
        }))
        return;
    static const std::optional<Dimension> hertz = unit_dimension("Hz");
    std::size_t rate = SIZE_MAX, word = SIZE_MAX, span = 0;
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k])
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        if (!unit || unit->prefix_only || !hertz || !same_dimension(unit->parsed.dim, *hertz))
            continue;
        if (std::size_t w = spec_sampling_word(k, unit->count, 0); w != SIZE_MAX) {
            if (rate != SIZE_MAX)
                return;
            rate = k, word = w, span = unit->count;
        }
    }
    if (rate == SIZE_MAX || !says_analog_filter())
        return;
    mark_used(rate, rate + span + 1);
    out_.qualifiers_read.push_back(word);
}

// "a square wave riding on a 1 V DC offset": an offset moves only a wave's mean, the term a harmonic
// numbered from 1 never is. Beside such a capability the offset is set aside and its words are read;
// elsewhere (an RMS, a mean) it stays unread and the reading doubts it.
void Reader::dc_offset_context() {
    bool harmonic = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
        return in.type == "integer" && in.min && in.min->value >= 1.0 &&
               unicode::lower(in.meaning).find("harmonic") != std::string::npos;
    });
    bool takes_offset = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
        std::string m = unicode::lower(in.meaning);
        return m.find("offset") != std::string::npos || m.find("dc") != std::string::npos ||
               m.find("mean") != std::string::npos || m.find("bias") != std::string::npos;
    });
    // only where the question speaks of a harmonic: an offset beside a wave's RMS or mean changes it
    bool says_harmonic = std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
        return t.kind == TokenKind::Word && (t.lower.starts_with("harmonic") || t.lower == "fundamental");
    });
    if (!harmonic || takes_offset || !says_harmonic)
        return;
    auto offset_word = [&](std::size_t i) {
        return i < tok_.size() && (tok_[i].lower == "offset" || tok_[i].lower == "bias");
    };
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k])
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        std::size_t after = k + 1 + (unit ? unit->count : 0);
        while (after < tok_.size() && tok_[after].text.empty()) // a unit this reading has already taken off
            ++after;
        std::size_t dc = SIZE_MAX, offset = SIZE_MAX;
        // "1 V DC offset", "a 2 V DC bias"
        if (after + 1 < tok_.size() && tok_[after].lower == "dc" && offset_word(after + 1))
            dc = after, offset = after + 1;
        else if (unit && after > k + 1 && tok_[after - 1].lower == "dc" && offset_word(after)) // "V DC" read as a unit
            dc = after - 1, offset = after;
        // "a DC offset of 1 V", "DC offset = 0.5 V"
        else if (k >= 3 && tok_[k - 3].lower == "dc" && offset_word(k - 2) &&
                 (tok_[k - 1].lower == "of" || tok_[k - 1].text == "=" || tok_[k - 1].lower == "is"))
            dc = k - 3, offset = k - 2;
        if (dc == SIZE_MAX)
            continue;
        mark_used(k, after);
        out_.qualifiers_read.push_back(dc);
        out_.qualifiers_read.push_back(offset);
    }
}

namespace context_parts {

// A value as said, in SI: a level in dB as its power ratio, dBm and dBW in watts, an angular rate in hertz,
// with the span its written digits allow ("7.9" is 7.85 to 7.95). No dimension: a pure number.
struct Said {
    double si = 0.0, lo = 0.0, hi = 0.0;
    std::optional<Dimension> dim;
};

double half_step(std::string_view text) {
    std::size_t e = text.find_first_of("eE");
    std::string_view mantissa = text.substr(0, e);
    double exponent = e == std::string_view::npos ? 0.0 : std::strtod(std::string(text.substr(e + 1)).c_str(), nullptr);
    std::size_t dot = mantissa.find('.');
    double decimals = dot == std::string_view::npos ? 0.0 : static_cast<double>(mantissa.size() - dot - 1);
    return 0.5 * std::pow(10.0, exponent - decimals);
}

std::optional<Said> said_value(const std::vector<QuestionToken> &tok, std::size_t k, const ValuePosition *v) {
    if (k >= tok.size() || tok[k].kind != TokenKind::Number)
        return std::nullopt;
    double x = v ? v->value : tok[k].value;
    double h = half_step(v ? v->text : tok[k].text);
    std::optional<UnitReading> unit = v ? v->unit : read_unit_after(tok, k);
    std::string next = k + 1 < tok.size() ? tok[k + 1].lower : std::string();
    Said s;
    auto map = [&](auto f) {
        s.si = f(x);
        s.lo = std::min(f(x - h), f(x + h));
        s.hi = std::max(f(x - h), f(x + h));
    };
    if (next == "dbm" || next == "dbw") {
        static const std::optional<Dimension> watts = unit_dimension("W");
        double scale = next == "dbm" ? 1e-3 : 1.0;
        map([&](double d) { return scale * std::pow(10.0, d / 10.0); });
        s.dim = watts;
        return watts ? std::optional<Said>(s) : std::nullopt;
    }
    if (next == "db" || next == "dbi" || next == "dbd") {
        map([](double d) { return std::pow(10.0, d / 10.0); });
        return s;
    }
    bool percent = v ? v->percent : next == "%";
    if (percent || (unit && unit->unit == "%")) {
        map([](double d) { return d / 100.0; });
        return s;
    }
    if (unit && unit->prefix_only)
        return std::nullopt;
    if (!unit) {
        map([](double d) { return d; });
        return s;
    }
    double scale = unit->parsed.scale;
    s.dim = unit->parsed.dim;
    if (unit->unit.ends_with("rad/s")) {
        static const std::optional<Dimension> hertz = unit_dimension("Hz");
        scale /= 2.0 * std::numbers::pi;
        s.dim = hertz;
        if (!hertz)
            return std::nullopt;
    }
    map([&](double d) { return d * scale + unit->parsed.offset; });
    return s;
}

// A value placed before the scalars are read ("48 kHz", 0.5), as said, exactly.
std::optional<Said> said_value(const InputValue &value) {
    Said s;
    if (value.is_float() || value.is_int()) {
        s.si = value.is_float() ? value.float_value() : static_cast<double>(value.int_value());
    } else if (value.is_text()) {
        const std::string &text = value.text();
        char *end = nullptr;
        s.si = std::strtod(text.c_str(), &end);
        if (end == text.c_str())
            return std::nullopt;
        std::string_view rest(end);
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
        if (!rest.empty()) {
            auto u = parse_unit(rest);
            if (!u)
                return std::nullopt;
            s.si = s.si * u->scale + u->offset;
            s.dim = u->dim;
        }
    } else {
        return std::nullopt;
    }
    s.lo = s.hi = s.si;
    return s;
}

// One quantity said twice: of one dimension, equal within the rounding either's digits show, and no
// further apart than a rounding of a few digits could make them.
bool same_said(const Said &a, const Said &b) {
    if (a.dim.has_value() != b.dim.has_value() || (a.dim && !same_dimension(*a.dim, *b.dim)))
        return false;
    if (a.lo > b.hi || b.lo > a.hi)
        return false;
    return std::fabs(a.si - b.si) <= 0.05 * std::max(std::fabs(a.si), std::fabs(b.si)) + 1e-300;
}

bool same_list(const Json &a, const Json &b) {
    if (a.is_number() && b.is_number())
        return std::fabs(a.as_double().value_or(0.0) - b.as_double().value_or(0.0)) <= 1e-9 * std::max(1.0, std::fabs(a.as_double().value_or(0.0)));
    if (!a.is_array() || !b.is_array() || a.as_array().size() != b.as_array().size() || a.as_array().empty())
        return false;
    for (std::size_t i = 0; i < a.as_array().size(); ++i)
        if (!same_list(a.as_array()[i], b.as_array()[i]))
            return false;
    return true;
}

// "0.9, call it 90%", "25 m/s, about 90 km/h", "60%, so 0.6", "3% of it, a ratio of 0.03", "55%, or 0.55",
// ". So the amplitude ratio is 0.2": words that open a clause saying the value before them again, but may as
// well bring another value ("so f = 500 Hz", "or 3 dB more"); the token they open with, SIZE_MAX when none.
// Read as the same value only where the two agree.
std::size_t loose_restating_mark(const std::vector<QuestionToken> &tok, std::size_t k) {
    static constexpr std::string_view kOpen[] = {"so", "about", "roughly", "around", "approximately", "approx",
                                                 "nearly", "or", "that's", "thats", "call", "meaning", "namely"};
    for (std::size_t i = k, n = 0; i > 0 && n < 8; --i, ++n) {
        const QuestionToken &t = tok[i - 1];
        // "so 100 ohm with -50 ohm reactance": a value joined to this one by "with" or "and" is said again
        // by the same words.
        if (t.kind == TokenKind::Number) {
            std::optional<UnitReading> u = read_unit_after(tok, i - 1);
            std::size_t joint = i + (u ? u->count : 0);
            if (joint < k && (tok[joint].lower == "with" || tok[joint].lower == "and"))
                continue;
        }
        // "so m = 0.5"
        if (t.text == "=" || t.text == ":")
            continue;
        if (t.kind != TokenKind::Word)
            return SIZE_MAX;
        bool opens = one_of(kOpen, t.lower);
        // "a ratio of 0.03", "a power ratio of 0.5"
        std::size_t at = i - 1;
        if (!opens)
            continue;
        // the clause opens at the mark: after a comma, a dash, a bracket or a sentence's end
        bool clause = at == 0 || tok[at - 1].text == "," || tok[at - 1].text == ";" || tok[at - 1].text == "." ||
                      tok[at - 1].text == "-" || tok[at - 1].text == "—" || tok[at - 1].text == "(";
        if (clause)
            return at;
    }
    return SIZE_MAX;
}

} // namespace context_parts

// "2 W (33 dBm)", "10 kHz, that is 10,000 Hz", "a = [1, -0.8], i.e. ...": where the value at `k` is brought
// as the same thing said again, the token the mark opens with ("(", "i.e.", "that is"); SIZE_MAX when none.
// Past lists, the mark may open before an earlier list of the same bracket ("(real parts [..], imaginary
// parts [..])").
std::size_t Reader::restating_mark(std::size_t k, bool past_lists) const {
    for (std::size_t i = k, n = 0; i > 0 && n < (past_lists ? 10u : 8u); --i, ++n) {
        const QuestionToken &t = tok_[i - 1];
        if (t.text == "(" && t.kind == TokenKind::Symbol)
            return t.spaced || i < 2 || tok_[i - 2].kind != TokenKind::Word ? i - 1 : SIZE_MAX;
        // "i.e.", "i.e", "ie"
        if (t.text == "." && i >= 4 && tok_[i - 2].lower == "e" && tok_[i - 3].text == "." && tok_[i - 4].lower == "i")
            return i - 4;
        if (t.lower == "e" && i >= 3 && tok_[i - 2].text == "." && tok_[i - 3].lower == "i")
            return i - 3;
        // ", that is 10,000 Hz", not "a load that is nominally 150 ohm"
        if (t.lower == "is" && i >= 3 && (tok_[i - 2].lower == "that" || tok_[i - 2].lower == "which") &&
            tok_[i - 3].text == ",")
            return i - 2;
        // "a linear Eb/N0 of 10": a slash between the words of a name
        bool slash = t.text == "/" && !t.spaced && i < k && tok_[i].kind == TokenKind::Word && !tok_[i].spaced;
        bool between = t.kind == TokenKind::Word || t.text == "=" || t.text == ":" || t.text == "," || slash ||
                       t.text == "~" || t.text == "≈" || (past_lists && t.kind == TokenKind::List);
        if (!between)
            break;
    }
    return SIZE_MAX;
}

// The value a restating mark says again: the number right before it, past its unit and a few words
// ("30 dB SNR (a power ratio of 1000)").
std::optional<std::size_t> Reader::restated_from(std::size_t mark) const {
    for (std::size_t i = mark, n = 0; i > 0 && n < 6; --i, ++n) {
        const QuestionToken &t = tok_[i - 1];
        if (t.kind == TokenKind::Number && !unit_token_[i - 1])
            return i - 1;
        // "12 dB Eb/N0 (15.85 linear)": the slash of a name after the value
        bool slash = t.text == "/" && !t.spaced && i < mark && tok_[i].kind == TokenKind::Word && !tok_[i].spaced;
        // "(i.e. 2:1)": the bracket the mark opens
        bool opens = i == mark && t.text == "(";
        if (t.kind != TokenKind::Word && t.text != "," && t.text != "%" && !slash && !opens && !unit_token_[i - 1])
            return std::nullopt;
    }
    return std::nullopt;
}

// "Eb/N0 of 9 dB (about 7.9 as a ratio)", "2 W (33 dBm)", "fs = 48 kHz, that is 48,000 Hz", "sin(1000 t),
// i.e. 1000 rad/s": a value brought as the one before it said again, in another unit or notation, and equal
// to it within its rounding, is that statement: read, and not placed twice. Where "i.e." brings
// a value of the same kind that disagrees, the question says two things of one quantity.
void Reader::values_said_again(const std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                               std::vector<std::uint8_t> &aside) {
    auto fits = [&](const ValuePosition &v) {
        return std::any_of(open.begin(), open.end(), [&](const InputSpec *in) { return compatible(v, *in); });
    };
    auto symbol_word = [&](std::size_t i) {
        return tok_[i].kind == TokenKind::Word && input_named(tok_[i].text);
    };
    std::vector<WordSet> words_of_inputs; // built at the first value brought again
    restated_pairs_.clear();
    for (std::size_t o = 0; o < values.size(); ++o) {
        if (aside[o])
            continue;
        std::size_t k = values[o].token;
        std::size_t mark = restating_mark(k, false);
        bool loose = false;
        if (mark == SIZE_MAX) {
            mark = loose_restating_mark(tok_, k);
            loose = mark != SIZE_MAX;
        }
        std::optional<Said> again = mark == SIZE_MAX ? std::nullopt : said_value(tok_, k, &values[o]);
        // "A cable loses 3.01 dB. Write -3.01 dB as a power ratio.": the loss asked about with its sign.
        if (!again && mark == SIZE_MAX)
            if (std::optional<std::size_t> loss = loss_said_signed(values, aside, o, SIZE_MAX)) {
                aside[*loss] = 1;
                continue;
            }
        if (!again) {
            // "modulated to 80%, i.e. m = 0.8": said again after it, by a value placed already, where no open
            // input takes it ("a 1 kHz tone, so fs = 1 kHz" is the tone's frequency too).
            std::optional<Said> said = fits(values[o]) ? std::nullopt : said_value(tok_, k, &values[o]);
            for (std::size_t j = k + 1; said && j < tok_.size() && j < k + 12; ++j) {
                if (tok_[j].kind != TokenKind::Number)
                    continue;
                std::size_t m = restating_mark(j, false);
                if (m == SIZE_MAX)
                    m = loose_restating_mark(tok_, j);
                std::optional<Said> later = said_value(tok_, j, nullptr);
                bool in_values = std::any_of(values.begin(), values.end(), [&](const ValuePosition &v) { return v.token == j; });
                if (m != SIZE_MAX && m > k && used_[j] && !in_values && later && same_said(*said, *later))
                    aside[o] = 1;
                break;
            }
            continue;
        }
        // "n = 0 to 4, i.e. 5 samples": a range of indices from 0 said again as its count.
        if (std::optional<std::size_t> from = restated_from(mark);
            from && *from >= 2 && !again->dim && tok_[*from - 2].kind == TokenKind::Number && tok_[*from - 2].value == 0.0 &&
            index_range_end(*from - 2) == *from && range_end_value(*from) + 1.0 == values[o].value) {
            aside[o] = 1;
            continue;
        }
        std::optional<std::size_t> anchor = restated_from(mark);
        std::optional<Said> first;
        std::size_t said_first = SIZE_MAX;
        if (anchor) {
            auto r = std::find_if(values.begin(), values.end(), [&](const ValuePosition &v) { return v.token == *anchor; });
            if (r != values.end() && !aside[static_cast<std::size_t>(r - values.begin())]) {
                first = said_value(tok_, *anchor, &*r);
                said_first = static_cast<std::size_t>(r - values.begin());
            }
            else if (r == values.end() && used_[*anchor])
                first = said_value(tok_, *anchor, nullptr);
        }
        // "Only 3% of the power makes it through, a ratio of 0.03": words that may bring another value say
        // again the nearest value before them that it equals, where the one right before the mark is not it.
        if (loose && !(first && same_said(*first, *again))) {
            first.reset();
            said_first = SIZE_MAX;
            for (std::size_t r = o; r > 0 && said_first == SIZE_MAX; --r) {
                if (aside[r - 1] || values[r - 1].token >= mark)
                    continue;
                std::optional<Said> s = said_value(tok_, values[r - 1].token, &values[r - 1]);
                if (s && same_said(*s, *again)) {
                    first = s;
                    said_first = r - 1;
                    anchor = values[r - 1].token;
                }
            }
        }
        // "at 1 kHz (fs = 1 kHz)": a symbol after the mark that is not the one before the first value names
        // another input.
        bool another = false;
        std::size_t label = anchor && *anchor > 0 && (tok_[*anchor - 1].text == "=" || tok_[*anchor - 1].text == ":") ? *anchor - 1
                            : anchor ? *anchor : 0;
        // ("3%, a ratio of 0.03": loose words naming the input the first value fits name no other, where
        // the symbol is a plain word)
        auto first_fits = [&](const InputSpec &in) {
            return loose && said_first != SIZE_MAX && compatible(values[said_first], in);
        };
        auto plain_word = [&](std::size_t i) {
            const std::string &t = tok_[i].text;
            return t.size() >= 4 && std::all_of(t.begin(), t.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; });
        };
        for (std::size_t i = mark; i < k; ++i)
            another = another || (symbol_word(i) && !(label > 0 && tok_[label - 1].text == tok_[i].text) &&
                                  !(plain_word(i) && std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                                      return in.symbol == tok_[i].text && first_fits(in);
                                  })));
        // "a 2 kHz tone (sampled at 2 kHz)": a word after the mark that names an input which no word about the
        // first value names is another input's.
        if (anchor && !another) {
            auto word = [&](std::size_t i) { return normalized_word_at(tok_, i); };
            if (words_of_inputs.empty())
                for (const InputSpec &in : proc_.inputs)
                    words_of_inputs.push_back(input_words(in));
            std::vector<std::uint8_t> near(proc_.inputs.size(), 0);
            for (std::size_t c = 0; c < proc_.inputs.size(); ++c)
                for (std::size_t i = *anchor >= 3 ? *anchor - 3 : 0; i < mark && !near[c]; ++i)
                    near[c] = !word(i).empty() && !is_stop_word(word(i)) && words_of_inputs[c].contains(word(i));
            for (std::size_t i = mark; i < k && !another; ++i) {
                std::string w = word(i);
                if (w.empty() || is_stop_word(w))
                    continue;
                bool named = false, theirs = false;
                for (std::size_t c = 0; c < proc_.inputs.size(); ++c)
                    if (words_of_inputs[c].contains(w)) {
                        named = true;
                        // ("60%, so the efficiency is 0.6": loose words naming the input the first value fits)
                        theirs = theirs || near[c] || first_fits(proc_.inputs[c]);
                    }
                another = named && !theirs;
            }
        }
        // "loses 3.5 dB, i.e. -3.5 dB", "a 3.5 dB attenuator ... (i.e. -3.5 dB)", "departing at 30 m/s
        // (v = -30 m/s)": a loss or a going away said again with its sign is one value, and the signed one is
        // what the input takes.
        if (std::optional<std::size_t> loss = loss_said_signed(values, aside, o, said_first)) {
            aside[*loss] = 1;
            continue;
        }
        if (another)
            continue;
        bool same = first && same_said(*first, *again);
        // Said again of a value placed already, where no value stands right before the mark: "sin(1000 t)
        // with t in seconds, i.e. 1000 rad/s".
        // So of one placed from words: "an eighth-wave of line, so 0.125 wavelengths", "a quarter wavelength
        // long (0.25 wavelengths)".
        if (!first)
            same = std::any_of(placed_.begin(), placed_.end(), [&](const auto &entry) {
                std::optional<Said> placed = said_value(entry.second);
                return placed && same_said(*placed, *again);
            });
        if (same) {
            // The one no input takes is the one set aside. Of loose words, where both fit, the one placed is
            // read and the other with it ("one fifth of it. So the ratio is 0.2", "0.9, call it 90%").
            bool first_aside = said_first != SIZE_MAX && fits(values[o]) && !fits(values[said_first]);
            if (loose && said_first != SIZE_MAX && fits(values[o]) && fits(values[said_first]))
                restated_pairs_.emplace_back(values[said_first].token, values[o].token);
            else
                aside[first_aside ? said_first : o] = 1;
            continue;
        }
        // Only "i.e." says the value again for certain: "that is" and "which is" may say more of it ("10 dB,
        // which is 2 dB more than ...").
        bool plain = tok_[mark].lower == "i" || tok_[mark].lower == "ie";
        if (plain && first && first->dim.has_value() == again->dim.has_value() &&
            (!first->dim || same_dimension(*first->dim, *again->dim)))
            doubt(fmt::format("{} is said again as {}, which is not the same value", tok_[*anchor].text, values[o].text));
    }
}

// The unsigned value before `o` that `o` says again with a minus sign, where words of a loss or of going
// away stand beside it: at `anchor` when the restating mark has one, else the nearest earlier value of the same unit.
std::optional<std::size_t> Reader::loss_said_signed(const std::vector<ValuePosition> &values,
                                                    const std::vector<std::uint8_t> &aside, std::size_t o,
                                                    std::size_t anchor) const {
    static constexpr std::string_view kLoss[] = {"loss",      "losses",     "lose",       "loses",      "lost",
                                                 "attenuation", "attenuate", "attenuates", "attenuated", "attenuator",
                                                 "drop",      "drops",      "dropped",    "down",       "below",
                                                 // going away, of a velocity positive when approaching
                                                 "away",      "receding",   "recedes",    "departing",  "leaving",
                                                 "retreating", "outbound"};
    const ValuePosition &b = values[o];
    if (!b.text.starts_with('-') || b.value >= 0.0)
        return std::nullopt;
    auto negates = [&](std::size_t f) {
        const ValuePosition &a = values[f];
        bool same_unit = a.decibels == b.decibels && a.percent == b.percent && a.unit.has_value() == b.unit.has_value() &&
                         (!a.unit || a.unit->unit == b.unit->unit);
        return !aside[f] && same_unit && a.value > 0.0 && !a.text.starts_with('+') &&
               std::fabs(a.value + b.value) <= 1e-9 * a.value;
    };
    std::size_t f = anchor;
    if (f == SIZE_MAX)
        for (std::size_t r = o; r > 0 && f == SIZE_MAX; --r)
            if (negates(r - 1))
                f = r - 1;
    if (f == SIZE_MAX || f >= o || !negates(f))
        return std::nullopt;
    std::size_t k = values[f].token;
    for (std::size_t i = k >= 4 ? k - 4 : 0; i < std::min(tok_.size(), k + 4); ++i)
        if (tok_[i].kind == TokenKind::Word &&
            (one_of(kLoss, tok_[i].lower) || one_of(kLoss, normalize_word(tok_[i].lower))))
            return f;
    return std::nullopt;
}

// "X = [4, 1+2j, 0, 1-1j] (real parts [4, 1, 0, 1], ...)", "H(z) = ..., i.e. b = [..]": a list brought as
// one placed already, said again.
bool Reader::list_said_again(std::size_t k, const Json &list) const {
    if (restating_mark(k, true) == SIZE_MAX)
        return false;
    return std::any_of(placed_.begin(), placed_.end(), [&](const auto &entry) {
        return entry.second.is_json() && same_list(entry.second.json(), list);
    });
}

// A frequency in hertz said again after token `end`, brought by a restating mark ("..., i.e. 1000 rad/s").
bool Reader::said_again_after(std::size_t end, double hertz) const {
    static const std::optional<Dimension> hz = unit_dimension("Hz");
    Said tone{hertz, hertz, hertz, hz};
    for (std::size_t k = end; k < tok_.size() && hz; ++k) {
        if (tok_[k].kind != TokenKind::Number)
            continue;
        std::size_t mark = restating_mark(k, false);
        std::optional<Said> again = mark != SIZE_MAX && mark >= end ? said_value(tok_, k, nullptr) : std::nullopt;
        if (again && same_said(tone, *again))
            return true;
    }
    return false;
}

// "T = 2 ms so f = 500 Hz", "10 GHz (3 cm wavelength)", "N = 1024 at 16 kHz (bin width 15.625 Hz)", "content up
// to 20 kHz, so a Nyquist rate of 40 kHz": a value brought as worked out from others by a relation every engineer
// uses, and equal to it within the rounding its digits show, is the same statement: read, and not placed. Where
// its own name says which relation and it disagrees, the question says two things at once.
void Reader::values_derived_beside(const std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                                   std::vector<std::uint8_t> &aside) {
    enum Kind { Hertz, Seconds, Metres, Count, Other };
    static const std::optional<Dimension> hz = unit_dimension("Hz"), sec = unit_dimension("s"), metre = unit_dimension("m");
    struct Item {
        Kind kind = Other;
        double si = 0.0, lo = 0.0, hi = 0.0;
        std::size_t row = SIZE_MAX; // into values; SIZE_MAX for a value placed already
        std::string text;
    };
    auto kind_of = [&](const Said &s, bool whole) {
        if (!s.dim)
            return whole && s.si >= 2.0 ? Count : Other;
        if (hz && same_dimension(*s.dim, *hz))
            return Hertz;
        if (sec && same_dimension(*s.dim, *sec))
            return Seconds;
        if (metre && same_dimension(*s.dim, *metre))
            return Metres;
        return Other;
    };
    std::vector<Item> items;
    for (std::size_t o = 0; o < values.size(); ++o) {
        const ValuePosition &v = values[o];
        if (aside[o] || v.percent || v.decibels || v.watts)
            continue;
        std::optional<Said> s = said_value(tok_, v.token, &v);
        bool whole = !v.unit && v.text.find_first_of(".eE") == std::string::npos && std::floor(v.value) == v.value;
        if (s && kind_of(*s, whole) != Other)
            items.push_back({kind_of(*s, whole), s->si, s->lo, s->hi, o,
                             v.unit && !v.unit->prefix_only ? fmt::format("{} {}", v.text, v.unit->unit) : v.text});
    }
    if (items.empty())
        return;
    for (const auto &[symbol, value] : placed_) {
        std::optional<Said> s = said_value(value);
        bool whole = !s || (!s->dim && std::floor(s->si) == s->si);
        if (s && kind_of(*s, whole) != Other)
            items.push_back({kind_of(*s, whole), s->si, s->si, s->si, SIZE_MAX,
                             value.is_text() ? value.text() : fmt::format("{} = {:g}", symbol, s->si)});
    }
    // The words that introduce a value as worked out: a restating mark, "so", "giving", or "=" after a value.
    static constexpr std::string_view kThen[] = {"so", "giving", "gives", "hence", "thus", "therefore"};
    auto introduced = [&](std::size_t k) {
        if (restating_mark(k, false) != SIZE_MAX)
            return true;
        if (k >= 2 && tok_[k - 1].text == "=" && (tok_[k - 2].kind == TokenKind::Number || unit_token_[k - 2]))
            return true;
        for (std::size_t i = k, n = 0; i > 0 && n < 5; --i, ++n) {
            const QuestionToken &t = tok_[i - 1];
            if (one_of(kThen, t.lower))
                return true;
            if (t.kind != TokenKind::Word && t.text != "=" && t.text != ":" && t.text != ",")
                return false;
        }
        return false;
    };
    // The relation's own name said of the value: "bin width 15.625 Hz", "a Nyquist rate of 40 kHz", "3 cm
    // wavelength", "125 Hz per bin".
    static constexpr std::string_view kBetween[] = {"of", "is", "a", "the", "about", "rate", "frequency", "width",
                                                    "spacing", "length", "per", "its", "be"};
    auto between = [](const std::string &w) {
        return one_of(kBetween, w);
    };
    auto named = [&](const ValuePosition &v, std::initializer_list<std::string_view> names) {
        auto name = [&](const std::string &w) { return one_of(names, w); };
        std::size_t k = v.token;
        for (std::size_t i = k, n = 0; i > 0 && n < 4; --i, ++n) {
            const QuestionToken &t = tok_[i - 1];
            if (t.text == "=" || t.text == ":")
                continue;
            if (t.kind != TokenKind::Word)
                break;
            std::string w = normalize_word(t.lower);
            if (name(w))
                return true;
            if (!between(w))
                break;
        }
        std::size_t after = k + 1;
        while (after < tok_.size() && (after < k + 1 + v.span || unit_token_[after]))
            ++after;
        for (std::size_t i = after, n = 0; i < tok_.size() && n < 3; ++i, ++n) {
            if (tok_[i].kind != TokenKind::Word)
                break;
            std::string w = normalize_word(tok_[i].lower);
            if (name(w))
                return true;
            if (!between(w))
                break;
        }
        return false;
    };
    auto fits = [&](std::size_t row) {
        return row != SIZE_MAX &&
               std::any_of(open.begin(), open.end(), [&](const InputSpec *in) { return compatible(values[row], *in); });
    };
    constexpr double c = 299792458.0;
    for (const Item &d : items) {
        if (d.row == SIZE_MAX || aside[d.row])
            continue;
        const ValuePosition &v = values[d.row];
        bool marked = introduced(v.token);
        bool nyquist = named(v, {"nyquist"});
        bool bin = named(v, {"bin", "resolution", "spacing", "width"});
        bool period = named(v, {"period"});
        bool wavelength = named(v, {"wavelength", "lambda", "λ"});
        bool record = named(v, {"record", "duration", "data", "long", "length"});
        bool samples = named(v, {"sample", "point"});
        if (!marked && !nyquist && !bin && !period && !wavelength && !record && !samples)
            continue;
        auto near = [&](double x) {
            double slack = 1e-3 * std::fabs(x);
            return x >= d.lo - slack && x <= d.hi + slack;
        };
        // The sources it was worked out from, by the first relation that holds.
        std::vector<std::size_t> from;
        std::string failed;
        bool sampling = false; // worked out as a rate to sample at
        int tried = 0; // the relations its name says, tried against the values said
        for (std::size_t a = 0; a < items.size() && from.empty(); ++a) {
            const Item &s = items[a];
            if (&s == &d || s.si == 0.0)
                continue;
            // period = 1/f and f = 1/T
            if (marked && ((d.kind == Seconds && s.kind == Hertz) || (d.kind == Hertz && s.kind == Seconds))) {
                if (near(1.0 / s.si))
                    from = {a};
                else if (period && d.kind == Seconds)
                    ++tried, failed = fmt::format("the period {} is not 1/f of {}", d.text, s.text);
            }
            // wavelength = c/f
            if ((marked || wavelength) && d.kind == Metres && s.kind == Hertz) {
                if (near(c / s.si))
                    from = {a};
                else if (wavelength)
                    ++tried, failed = fmt::format("the wavelength {} is not c/f of {}", d.text, s.text);
            }
            // Nyquist frequency fs/2, Nyquist rate 2 fmax
            if (nyquist && d.kind == Hertz && s.kind == Hertz) {
                bool rate = named(v, {"rate"});
                if (near(rate ? 2.0 * s.si : 0.5 * s.si))
                    from = {a}, sampling = rate;
                else if (!rate)
                    ++tried, failed = fmt::format("the Nyquist frequency {} is not half of {}", d.text, s.text);
                else
                    ++tried, failed = fmt::format("the Nyquist rate {} is not twice {}", d.text, s.text);
            }
            for (std::size_t b = 0; b < items.size() && from.empty(); ++b) {
                const Item &t = items[b];
                if (&t == &d || b == a || t.kind != Count)
                    continue;
                // bin width fs/N, record length N/fs, samples = duration x fs
                if (bin && d.kind == Hertz && s.kind == Hertz) {
                    if (near(s.si / t.si))
                        from = {a, b};
                    else
                        ++tried, failed = fmt::format("the bin width {} is not fs/N of {} and {}", d.text, s.text, t.text);
                }
                if ((marked || record) && d.kind == Seconds && s.kind == Hertz && near(t.si / s.si))
                    from = {a, b};
            }
            if ((marked || samples) && d.kind == Count && s.kind == Seconds)
                for (std::size_t b = 0; b < items.size() && from.empty(); ++b)
                    if (&items[b] != &d && b != a && items[b].kind == Hertz && near(s.si * items[b].si))
                        from = {a, b};
        }
        if (from.empty()) {
            if (!failed.empty() && marked && tried == 1)
                doubt(failed);
            continue;
        }
        // Worked out, it is read; but a value an input takes, worked out from one no input takes, is placed
        // as usual ("period 4 ms, i.e. 250 Hz" read for the period's capability gives the frequency).
        bool sources_fit = std::all_of(from.begin(), from.end(), [&](std::size_t a) {
            return items[a].row == SIZE_MAX || fits(items[a].row);
        });
        // "sampled at the Nyquist rate of 8 kHz": a rate to sample at, where the capability takes one, is its input.
        bool takes_rate = sampling && std::any_of(open.begin(), open.end(), [&](const InputSpec *in) {
            std::string m = unicode::lower(in->meaning);
            return compatible(v, *in) && (m.find("sampling rate") != std::string::npos || m.find("sampling frequency") != std::string::npos);
        });
        if ((!fits(d.row) || sources_fit) && !takes_rate)
            aside[d.row] = 1;
    }
}

// "T = 2 ms so f = 500 Hz": a value labelled with another capability's symbol, brought by "so", "i.e." or a
// bracket as 1/x of a value said right before the mark. One that disagrees is doubted by the relation that
// fails.
bool Reader::label_worked_out(std::size_t label, std::size_t k) {
    static constexpr std::string_view kThen[] = {"so", "giving", "hence", "thus", "therefore"};
    std::size_t mark = restating_mark(label + 1, false);
    if (mark == SIZE_MAX && label > 0 && one_of(kThen, tok_[label - 1].lower))
        mark = label - 1;
    std::optional<Said> d = said_value(tok_, k, nullptr);
    if (mark == SIZE_MAX || !d || !d->dim)
        return false;
    std::optional<std::size_t> from = restated_from(mark);
    std::optional<Said> s = from ? said_value(tok_, *from, nullptr) : std::nullopt;
    if (!s || !s->dim || s->si <= 0.0)
        return false;
    static const std::optional<Dimension> hz = unit_dimension("Hz"), sec = unit_dimension("s");
    if (!hz || !sec)
        return false;
    auto is = [](const Said &x, const Dimension &dim) { return same_dimension(*x.dim, dim); };
    auto near = [&](double x) { return x >= d->lo - 1e-3 * std::fabs(x) && x <= d->hi + 1e-3 * std::fabs(x); };
    std::string said = fmt::format("{} {}", tok_[k].text, read_unit_after(tok_, k) ? read_unit_after(tok_, k)->unit : "");
    std::string before = fmt::format("{} {}", tok_[*from].text, read_unit_after(tok_, *from) ? read_unit_after(tok_, *from)->unit : "");
    if ((is(*d, *sec) && is(*s, *hz)) || (is(*d, *hz) && is(*s, *sec))) {
        if (near(1.0 / s->si))
            return true;
        doubt(fmt::format("{} = {} is not 1/{} of {}", tok_[label].text, said, is(*d, *sec) ? "f" : "T", before));
    }
    return false;
}

} // namespace quvo::reader

namespace quvo {

bool labels_a_thing(const std::vector<QuestionToken> &tokens, std::size_t k) {
    static constexpr std::string_view kBefore[] = {"from", "on", "of", "at", "in", "off", "for", "via"};
    if (k == 0 || k + 1 >= tokens.size() || tokens[k].kind != TokenKind::Word || !reader::label_word(tokens[k].lower) ||
        !one_of(kBefore, tokens[k - 1].lower))
        return false;
    const QuestionToken &n = tokens[k + 1];
    // "channel 3", "board B7": a whole number written bare, or capitals with digits.
    const bool number = n.kind == TokenKind::Number && std::isfinite(n.value) && std::floor(n.value) == n.value &&
                        n.value >= 0.0 && std::all_of(n.text.begin(), n.text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const bool designated = n.kind == TokenKind::Word && n.text.size() >= 2 && n.text.size() <= 5 &&
                            n.text[0] >= 'A' && n.text[0] <= 'Z' &&
                            std::any_of(n.text.begin(), n.text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!number && !designated)
        return false;
    // "line 3 m long", "channel 2 kHz wide": a unit or a noun after the number makes it a value.
    if (k + 2 >= tokens.size())
        return true;
    const QuestionToken &after = tokens[k + 2];
    static constexpr std::string_view kJoins[] = {"through", "into", "on", "from", "at", "and", "with", "to", "by",
                                                  "for", "in", "of", "via", "is", "are", "was", "were", "gave",
                                                  "gives", "shows", "showed", "reads", "read", "returned", "returns"};
    if (after.kind == TokenKind::Symbol)
        return after.text != "-" && after.text != "%" && after.text != "/";
    return after.kind == TokenKind::Word && !parse_unit(after.text) &&
           (is_stop_word(after.lower) || one_of(kJoins, after.lower));
}

} // namespace quvo
