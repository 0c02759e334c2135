// Values of the story around the question: another thing described, lengths said again, nominal
// beside measured values, values set aside by their description.
#include "ask/ask_context_parts.hpp"

namespace quvo::reader {

namespace context_parts {

// Words that say a value is the same quantity on another occasion or as a bound ("the requirement is",
// "measured", "before the fade", "the limit"): such a value could be the one asked about.
bool occasion_word(std::string_view w) {
    static constexpr std::string_view kWords[] = {
        "spec",        "specification", "budget",    "design",     "designed",   "require",   "required",
        "requirement", "requires",      "measured",  "measure",    "actual",     "actually",  "before",
        "after",       "was",           "were",      "previously", "originally", "initially", "nominal",
        "nominally",   "expected",      "predicted", "claim",      "claimed",    "claims",    "threshold",
        "target",      "old",           "new",       "now",        "then",       "instead",   "minimum",
        "maximum",     "max",           "min",       "limit",      "typical",    "worst",     "best",
        "below",       "above",         "under",     "beyond",     "less",       "more",      "down",
        "higher",      "lower",         "backoff",   "back",       "allowed",    "allow",     "allows",
        "margin",      "planned",       "goal",      "set",        "peak",       "average",   "mean",
        "total",       "other",         "second",    "first",      "another",    "each",      "same",
        "also"};
    return one_of(kWords, w);
}

// Clocks that run a processor, never a signal or a sampling rate: "a 168 MHz core clock".
bool processor_word(std::string_view w) {
    static constexpr std::string_view kWords[] = {"core", "cpu", "mcu", "processor", "system", "dsp"};
    return one_of(kWords, w);
}

} // namespace context_parts

// A value with a unit left over once every input is placed, whose own words name another thing: "our
// 2.4 GHz telemetry link" beside a bit error rate, "antenna gain 12 dB" beside Eb/N0, "a coupler rated
// for 1000 W" beside the carrier power. True when it is set aside.
bool Reader::describes_something_else(const ValuePosition &v) const {
    // "set to 5 V but the scope shows 4.8 V" where the amplitude is counted in no unit: the volts were
    // read as the number, and the nominal one is still no value of its own.
    if (!v.unit && !v.decibels && !v.percent && volts_read_as_number(v.token))
        return std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                   return is_number_type(in.type) && placed_.contains(in.symbol) && compatible(v, in);
               }) &&
               nominal_beside_measured(v);
    // A percentage is a ratio of anything; a bare prefix ("3k") says no kind.
    if ((!v.unit && !v.decibels) || v.percent || (v.unit && (v.unit->prefix_only || v.unit->unit == "%")))
        return false;
    // "SQNR of a 12-bit ADC when the sine is 6 dB below full scale": a value said after what is asked
    // qualifies the question.
    NounPhrase asked_head = asked_phrase(ask_tok_);
    if (asked_head.head_end > 0 && v.token >= asked_head.head_end)
        return false;
    for (const InputSpec &in : proc_.inputs) {
        if (in.type == "choice")
            continue;
        if (!placed_.contains(in.symbol) && (in.required || (is_number_type(in.type) && compatible(v, in))))
            return false;
    }
    // "a 2 m band yagi", "coax for a 70 cm antenna": a radio band named by its wavelength, left over once
    // every input is placed, names the band the thing works in.
    if (v.unit && v.token + v.span + 1 < tok_.size()) {
        static constexpr double kMetreBands[] = {160, 80, 60, 40, 30, 20, 17, 15, 12, 10, 6, 4, 2};
        static constexpr double kCentimetreBands[] = {70, 33, 23, 13};
        static constexpr std::string_view kThings[] = {"band", "antenna", "yagi", "beam", "dipole", "vertical",
                                                       "rig", "repeater", "transceiver", "radio", "amplifier", "net"};
        const std::string &u = v.unit->unit;
        auto listed_band = [&](const auto &bands) {
            return one_of(bands, v.value);
        };
        bool band = (u == "m" && listed_band(kMetreBands)) || (u == "cm" && listed_band(kCentimetreBands));
        std::string next = normalize_word(tok_[v.token + v.span + 1].lower);
        if (band && (next == "band" || (one_of(kThings, next) && v.token > 0 && tok_[v.token - 1].lower == "a")))
            return true;
    }
    // Only a value of a placed input's kind is judged. One of a kind no input takes stays unread: it may
    // be what another capability reads the question by.
    bool fits_placed = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
        return is_number_type(in.type) && placed_.contains(in.symbol) && compatible(v, in);
    });
    if (fits_placed && (offset_from_another(v) || nominal_beside_measured(v)))
        return true;
    if (!fits_placed && nominal_beside_samples(v))
        return true;
    // "our 2.4 GHz telemetry link" beside a capability that takes no physical quantity at all: a
    // frequency said as the measure of the thing named right after it.
    bool no_quantity = std::none_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
        return is_list_type(in.type) || (is_number_type(in.type) && dimensioned(in));
    });
    bool carrier = !fits_placed && no_quantity && v.unit && v.unit->unit.ends_with("Hz");
    // "SWR 2.5 on my 20 m dipole", "a 1 kHz test tone": a value of a kind no input takes at all, said as
    // the measure of the thing named right after it.
    bool foreign = !fits_placed && v.unit &&
                   std::none_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                       return is_list_type(in.type) || (is_number_type(in.type) && compatible(v, in));
                   });
    if (!fits_placed && !carrier && !foreign)
        return false;
    // "Receiver test at 21 °C:", "Scope note, 23 °C, CH1:": the bench's temperature in degrees Celsius,
    // said before the asking sentence, beside a capability that takes no temperature and no list (a list
    // may be readings in °C). A question that speaks of heat, drift or temperature keeps it unread.
    if (foreign && v.unit->parsed.offset > 0.0) {
        static const std::optional<Dimension> kelvin = unit_dimension("K");
        static constexpr std::string_view kHeat[] = {
            "temperature", "temperatures", "temp", "thermal", "heat", "heating", "hot", "cold", "warm",
            "warmer", "cooler", "cooling", "drift", "drifts", "ppm", "tempco", "kelvin", "degree", "degrees"};
        std::size_t start = last_sentence_start();
        bool bench = kelvin && same_dimension(v.unit->parsed.dim, *kelvin) && v.token < start &&
                     std::none_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
                         return t.kind == TokenKind::Word && one_of(kHeat, t.lower);
                     });
        if (bench)
            return true;
    }
    // The value's own words: the content words right before it (through prepositions and verbs) and the
    // noun right after its unit.
    std::vector<std::string> said;
    std::size_t k = v.token;
    for (std::size_t i = k, words = 0; i > 0 && words < 3; --i) {
        const QuestionToken &t = tok_[i - 1];
        // "26 dB at the lab bench but 14 dB on the roof": the words before "but" are the other value's.
        if (ends_context(t) || t.kind != TokenKind::Word || unit_token_[i - 1] || t.text == "(" ||
            t.text == ")" || t.lower == "but" || t.lower == "while" || t.lower == "whereas")
            break;
        std::string w = normalize_word(without_apostrophes(t.lower));
        if (is_stop_word(w))
            continue;
        said.push_back(w);
        ++words;
    }
    std::size_t before_count = said.size();
    auto held_elsewhere = [&](const std::string &w) {
        auto it = model_.word_holders.find(w);
        if (it == model_.word_holders.end())
            return false;
        bool here = false, there = false;
        for (const WordHolder &h : it->second) {
            bool mine = model_.capabilities[h.capability].id == proc_.key;
            here = here || mine;
            there = there || !mine;
        }
        return there && !here;
    };
    for (std::size_t i = k + v.span + 1 + (v.decibels ? 1 : 0), words = 0; i < tok_.size() && words < 2;
         ++i) {
        const QuestionToken &t = tok_[i];
        if (ends_context(t) || t.kind != TokenKind::Word)
            break;
        std::string w = normalize_word(without_apostrophes(t.lower));
        if (is_stop_word(w))
            break;
        said.push_back(w);
        ++words;
    }
    bool attributive = std::any_of(
        said.begin() + static_cast<std::ptrdiff_t>(before_count), said.end(),
        [&](const std::string &w) { return !is_generic_word(w) && model_.word_weights.contains(w); });
    if (carrier && !attributive && !foreign)
        return false;
    // The thing a foreign value measures is the noun right after its unit; words before it ("reads SWR
    // 2.5 on my") may be about the question's own values.
    if (foreign) {
        if (before_count == said.size())
            return false;
        said.erase(said.begin(), said.begin() + static_cast<std::ptrdiff_t>(before_count));
        before_count = 0;
    }
    std::erase_if(said, [](const std::string &w) { return is_generic_word(w) || w.empty(); });
    // "a coupler rated for 1000 W": what a part is rated for bounds it; it is no value it runs at.
    // Otherwise the value's words are the pack's own ("link", "antenna"): words it does not know ("motor",
    // "shaft") say the question is about something outside it.
    bool rating = std::any_of(said.begin(), said.end(),
                              [](const std::string &w) { return w == "rated" || w == "rating"; });
    // A foreign value's thing may be one the pack has no word for ("dipole"), but then the question must
    // ask for this capability or its result by name: "an 8 ohm speaker ... what power" is outside it.
    if (said.empty() || (!rating && !(foreign && asks_own_result(asked_head.head)) &&
                         std::none_of(said.begin(), said.end(),
                                      [&](const std::string &w) { return model_.word_weights.contains(w); })))
        return false;
    // None of its words is a word of the capability's inputs or results, or is asked about.
    WordSet asked;
    for (const std::string &w : asked_head.head)
        asked.insert(normalize_word(w));
    for (const std::string &w : said) {
        if (asked.contains(w) || occasion_word(w) || own_.contains(w) || word_of_inputs_or_results(w))
            return false;
    }
    // "a 2 m dish", "a 1 kHz tone": a thing another capability takes a value of this kind for names what
    // that capability reads; the value is no aside.
    if (foreign && !(carrier && attributive))
        for (const Procedure &p : pack_.procedures) {
            if (p.key == proc_.key)
                continue;
            for (const InputSpec &in : p.inputs)
                if (is_number_type(in.type) && compatible(v, in) &&
                    std::any_of(said.begin(), said.end(), [&](const std::string &w) {
                        return value_words(in).contains(w) || input_words(in).contains(w);
                    }))
                    return false;
        }
    if (carrier || foreign)
        return std::none_of(said.begin(), said.end(),
                            [&](const std::string &w) { return model_.symbol_words.contains(w); });
    // Beside a placed value of its kind, it is set aside only when its words name a quantity of another
    // capability ("noise figure", "antenna gain", "rise time") and none of this one's.
    auto own = model_.evidence_words.find(proc_.key);
    bool named_elsewhere = false;
    for (const std::string &w : said) {
        if (own != model_.evidence_words.end() && own->second.contains(w))
            return false;
        named_elsewhere = named_elsewhere || model_.naming_words.contains(w) ||
                          model_.symbol_words.contains(w) ||
                          // Not its own (returned above): any owner is another's.
                          evidence_owner_count(model_, w) > 0 ||
                          held_elsewhere(w);
    }
    return named_elsewhere || rating;
}

// The asked phrase names this capability or one of its results by a word of its own.
bool Reader::asks_own_result(const std::vector<std::string> &head) const {
    return std::any_of(head.begin(), head.end(), [&](const std::string &h) {
        std::string w = normalize_word(h);
        return !is_generic_word(w) &&
               (name_words_.contains(w) || std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
                    return output_word_set(o).contains(w);
                }));
    });
}

// A word of an input's values or meaning, or of a result's.
bool Reader::word_of_inputs_or_results(const std::string &w) const {
    return std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                       [&](const InputSpec &in) { return value_words(in).contains(w) || input_words(in).contains(w); }) ||
           std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) { return output_word_set(o).contains(w); });
}

// "Speed limit is 30 m/s; the truck approaches at 27 m/s", "a 60 cm dish with a 45 cm feed arm", "the
// wanted signal is around 100 Hz" beside a notch at 400 Hz: a value of a kind an input takes, whose own
// words name another thing, beside the value that input holds by its own words (or its symbol). The
// story's value is set aside. It stays unread where its words could give it to an input of its kind, where
// the asking sentence says it or speaks of it, where it may change the answer, or where a held value is
// placed by its unit or place alone.
bool Reader::value_of_the_story(const ValuePosition &v) const {
    if ((!v.unit && !v.decibels) || v.percent || (v.unit && (v.unit->prefix_only || v.unit->unit == "%")))
        return false;
    std::vector<const InputSpec *> kind;
    for (const InputSpec &in : proc_.inputs) {
        if (in.type == "choice")
            continue;
        bool fits = is_number_type(in.type) && compatible(v, in);
        if (!placed_.contains(in.symbol)) {
            if (in.required || fits)
                return false;
            continue;
        }
        if (fits)
            kind.push_back(&in);
    }
    if (kind.empty())
        return false;
    // The asking sentence: the one an asking word opens, else the last ("Gain?"). A value in it is the
    // question's own, unless a clause of its own stands before the asking words ("sampling at 48 kHz, a
    // fault line near 157 Hz, 4096 points - what is ..."); one that opens it ("At 6.5 dB, what ...") is not.
    auto [clause_from, clause_to] = asked_clause(ask_tok_);
    bool opened = clause_from > 0 || (!ask_tok_.empty() && is_question_verb(ask_tok_.front().lower));
    std::size_t sentence = opened ? asked_sentence().first : last_sentence_start();
    std::size_t asking_from = opened ? clause_from : sentence;
    std::size_t asking_to = opened ? clause_to : tok_.size();
    auto boundary = [&](std::size_t i) {
        return tok_[i].kind == TokenKind::Symbol && (tok_[i].text == "," || tok_[i].text == ":" || tok_[i].text == "-" ||
                                                     tok_[i].text == "(" || tok_[i].text == ")");
    };
    // A remark in a sentence after the asking one ("... Gain? (It sits on a 3 m mast.)") may be the story's,
    // unless it sets how to read the question ("Assume 30 m/s.").
    bool remark = false;
    if (v.token >= asking_to) {
        std::size_t start = asking_to;
        for (std::size_t i = asking_to; i < v.token; ++i)
            if (tok_[i].kind == TokenKind::Symbol && tok_[i].text.size() == 1 &&
                std::string_view(".?!").find(tok_[i].text) != std::string_view::npos)
                start = i + 1;
        while (start < v.token && tok_[start].kind == TokenKind::Symbol)
            ++start;
        static constexpr std::string_view kSetting[] = {
            "use",   "using", "assume", "assuming", "take", "let",  "suppose", "consider", "set", "with", "at",
            "for",   "given", "if",     "when",     "now",  "but",  "instead", "actually", "make", "no", "correction"};
        remark = start > asking_to && start < v.token && tok_[start].kind == TokenKind::Word &&
                 !one_of(kSetting, tok_[start].lower);
    }
    if (v.token >= asking_from && !remark)
        return false;
    if (v.token >= sentence && !remark) {
        bool own_clause = false, opening = true;
        for (std::size_t i = v.token + 1; i < asking_from; ++i)
            own_clause = own_clause || boundary(i);
        for (std::size_t i = sentence; i < v.token && opening; ++i)
            opening = !boundary(i);
        static constexpr std::string_view kCondition[] = {"at", "for", "with", "if", "when", "given", "assuming", "using"};
        if (!own_clause || (opening && one_of(kCondition, tok_[sentence].lower)))
            return false;
    }
    // A value's own words: the content words right before it in its clause, but none of an earlier value's
    // nearer half, and the words right after its unit, but none of a later value's nearer half.
    auto own_words = [&](std::size_t k, std::size_t after, bool halves) {
        std::vector<std::string> said;
        std::size_t near = halves ? nearer_words_before(tok_, k) : SIZE_MAX;
        for (std::size_t i = k, words = 0, taken = 0; i > 0 && words < 3 && taken < near; --i) {
            const QuestionToken &t = tok_[i - 1];
            if (ends_context(t) || t.kind != TokenKind::Word || unit_token_[i - 1] || t.lower == "but" ||
                t.lower == "while" || t.lower == "whereas")
                break;
            ++taken;
            std::string w = normalize_word(without_apostrophes(t.lower));
            if (is_stop_word(w))
                continue;
            said.push_back(w);
            ++words;
        }
        std::size_t run = after;
        while (run < tok_.size() && !ends_context(tok_[run]))
            ++run;
        std::size_t last = run;
        if (halves && run < tok_.size() && tok_[run].kind == TokenKind::Number)
            last = run - std::min(run - after, nearer_words_before(tok_, run));
        for (std::size_t i = after, words = 0; i < last && words < 2; ++i) {
            const QuestionToken &t = tok_[i];
            if (t.kind != TokenKind::Word)
                break;
            std::string w = normalize_word(without_apostrophes(t.lower));
            if (is_stop_word(w))
                break;
            said.push_back(w);
            ++words;
        }
        std::erase_if(said, [](const std::string &w) { return w.empty(); });
        return said;
    };
    auto in_set = [](const std::string &w, const WordSet &set) {
        if (set.contains(w))
            return true;
        std::vector<std::string> forms = other_forms(w);
        return std::any_of(forms.begin(), forms.end(), [&](const std::string &f) { return set.contains(f); });
    };
    std::vector<std::string> said = own_words(v.token, v.token + v.span + 1 + (v.decibels ? 1 : 0), true);
    WordSet asking;
    for (std::size_t i = asking_from; i < asking_to && i < tok_.size(); ++i)
        if (tok_[i].kind == TokenKind::Word && !unit_token_[i])
            asking.insert(normalize_word(without_apostrophes(tok_[i].lower)));
    if (opened)
        for (const std::string &w : asked_phrase(ask_tok_).head)
            asking.insert(normalize_word(w));
    // The asking sentence speaks of it, or of several values ("the total of the two").
    static constexpr std::string_view kSeveral[] = {"both", "two", "together", "combined", "sum", "all"};
    if (std::any_of(said.begin(), said.end(), [&](const std::string &w) { return in_set(w, asking); }) ||
        std::any_of(std::begin(kSeveral), std::end(kSeveral), [&](std::string_view w) { return asking.contains(std::string(w)); }))
        return false;
    // Its words name another thing: a word that is not generic, and none of the capability's own or of an
    // input of its kind.
    WordSet kind_words;
    for (const InputSpec *in : kind) {
        kind_words.merge(value_words(*in));
        kind_words.merge(input_words(*in));
    }
    bool another = std::any_of(said.begin(), said.end(), [](const std::string &w) { return !is_generic_word(w); }) &&
                   std::none_of(said.begin(), said.end(),
                                [&](const std::string &w) { return in_set(w, own_) || in_set(w, kind_words); });
    // Words may say a thing apart and still the value may change the answer: a value its clause adds, takes
    // off or offsets ("the interference adds another 5 uW", "a 10 cm blockage"), a power beside a noise power
    // (interference adds to it), a gain or a loss in dB. The last stays unless the asking sentence picks
    // the other.
    static constexpr std::string_view kCombining[] = {
        "add",     "adds",     "added",    "adding",  "plus",     "extra",    "additional", "another",
        "more",    "top",      "increase", "increases", "raise",  "raises",   "reduce",     "reduces",
        "reduced", "lower",    "lowers",   "block",   "blocks",   "blockage", "blocked",    "loss",
        "losses",  "lose",     "loses",    "degrade", "degrades", "combined", "sum",        "total",
        "together", "includes", "including", "minus", "subtract"};
    // (a voltage offsets or biases a signal; a frequency offset or an offset dish is a thing of its own)
    static constexpr std::string_view kOffset[] = {"offset", "offsets", "bias", "biased", "dc", "ripple"};
    bool level = v.unit && is_signal_level(v.unit->parsed.dim);
    std::size_t clause_start = v.token, clause_end = v.token;
    auto clause_break = [&](std::size_t i) {
        return tok_[i].kind == TokenKind::Symbol && !tok_[i].text.empty() &&
               std::string_view(".?!;,()").find(tok_[i].text) != std::string_view::npos;
    };
    while (clause_start > 0 && !clause_break(clause_start - 1))
        --clause_start;
    while (clause_end < tok_.size() && !clause_break(clause_end))
        ++clause_end;
    bool changes = (v.watts || (v.unit && is_power(*kind.front()))) &&
                   std::any_of(kind.begin(), kind.end(), [](const InputSpec *in) { return input_words(*in).contains("noise"); });
    for (std::size_t i = clause_start; i < clause_end && !changes; ++i)
        changes = tok_[i].kind == TokenKind::Word &&
                  (one_of(kCombining, tok_[i].lower) || (level && one_of(kOffset, tok_[i].lower)));
    if (changes)
        return false;
    another = another && !(v.decibels && !v.watts);
    // Each input of its kind holds a value that its own words or its symbol name, or that the asking
    // sentence picks: said again there ("At 6.5 dB, what ...?") or named by a word of an occasion ("at the
    // measured level"). One picked so stands beside a value with any words but the asking sentence's.
    // The held value's words are none of the story value's: else the two could be the other way round.
    for (const InputSpec *in : kind) {
        Json held = input_to_json(placed_.at(in->symbol));
        WordSet words = value_words(*in);
        bool named = false, picked = false;
        for (std::size_t j = 0; j < tok_.size(); ++j) {
            if (j == v.token || tok_[j].kind != TokenKind::Number)
                continue;
            std::optional<UnitReading> unit = read_unit_after(tok_, j);
            bool decibels = !unit && j + 1 < tok_.size() && tok_[j + 1].lower.starts_with("db");
            bool same = false;
            if (held.is_number())
                same = !unit && *held.as_double() == tok_[j].value;
            else if (held.is_string() && unit && !unit->prefix_only)
                same = held.as_string() == fmt::format("{} {}", tok_[j].text, unit->unit);
            if (!same)
                continue;
            bool symbol = false;
            for (std::size_t i = j, n = 0; i > 0 && n < 2 && !symbol; --i, ++n)
                symbol = tok_[i - 1].kind == TokenKind::Word && tok_[i - 1].text == in->symbol;
            // (its own half of the words between it and a value beside it, which may not be the story
            // value's; the whole run of words before it, which may name it)
            std::size_t after = j + (unit ? unit->count : 0) + 1 + (decibels ? 1 : 0);
            std::vector<std::string> theirs = own_words(j, after, true), naming = own_words(j, after, false);
            // "the envelope goes from 2 V up to 8 V": the range's words are both ends'.
            std::size_t to = j > 0 && (tok_[j - 1].lower == "to" || tok_[j - 1].lower == "and") ? j - 1 : j;
            for (std::size_t p = to, n = 0; to < j && p > 0 && n < 4; --p, ++n)
                if (tok_[p - 1].kind == TokenKind::Number) {
                    if (p > 1 && (tok_[p - 2].lower == "from" || tok_[p - 2].lower == "between"))
                        for (std::string &w : own_words(p - 2, p - 2, false))
                            naming.push_back(std::move(w));
                    break;
                }
            if (std::any_of(theirs.begin(), theirs.end(), [&](const std::string &w) {
                    return one_of(said, w);
                }))
                return false;
            named = named || symbol || std::any_of(naming.begin(), naming.end(), [&](const std::string &w) {
                        return in_set(w, words) || (!is_generic_word(w) && asking.contains(w));
                    });
            picked = !remark && (picked || (v.token < sentence && j >= sentence && j < asking_to) ||
                                 std::any_of(theirs.begin(), theirs.end(), [&](const std::string &w) {
                                     return occasion_word(w) && asking.contains(w);
                                 }));
        }
        if (!picked && !(another && named))
            return false;
    }
    return true;
}

// "a 3-tap kernel [1, 1, 1]", "the frame length is 4", "both length five", "n = 0..5 (six samples)": a
// count that says again how long a placed list is, or a count an input already holds for the same noun.
bool Reader::length_said_again(const ValuePosition &v) const {
    if (v.unit || v.percent || v.decibels || !is_whole(v.value) || v.value < 1.0)
        return false;
    auto word = [&](std::size_t i) { return normalized_word_at(tok_, i); };
    auto list_length = [](const Json &json) -> std::optional<double> {
        if (!json.is_array() || json.as_array().empty() ||
            std::any_of(json.as_array().begin(), json.as_array().end(), [](const Json &x) { return x.is_array(); }))
            return std::nullopt;
        return static_cast<double>(json.as_array().size());
    };
    static constexpr std::string_view kCounted[] = {"point", "pt", "tap", "sample", "coefficient", "element", "entry"};
    std::size_t after = v.token + 1;
    if (text_is(after, "-") && !tok_[after].spaced)
        ++after;
    std::string noun = word(after);
    // the count glued to the noun of the list written right after it (one noun may stand between)
    if (one_of(kCounted, noun))
        for (std::size_t i = after + 1; i <= after + 2 && i < tok_.size(); ++i)
            if (tok_[i].kind == TokenKind::List) {
                std::optional<Json> list = parse_list_value(tok_[i].text);
                std::optional<double> len = list ? list_length(*list) : std::nullopt;
                return len && *len == v.value;
            }
    // "a 12-sample pulse convolved with ..., x = ...", "the 8 temperature readings 20, 22, ...": a count of
    // samples a placed list holds, as long as that list, wherever the list is written. Taps or coefficients
    // are counted so only of a list its input's words call so.
    static constexpr std::string_view kHeld[] = {"point", "pt", "sample", "element", "entry", "reading", "value", "measurement"};
    std::size_t held = one_of(kHeld, noun) ? after : one_of(kHeld, word(after + 1)) && !noun.empty() ? after + 1 : 0;
    const std::string held_noun = held != 0 ? word(held) : noun == "tap" || noun == "coefficient" ? noun : std::string();
    if (!held_noun.empty())
        for (const InputSpec &in : proc_.inputs) {
            auto at = placed_.find(in.symbol);
            std::optional<double> len = at != placed_.end() ? list_length(input_to_json(at->second)) : std::nullopt;
            if (len && *len == v.value && (held != 0 || value_words(in).contains(held_noun)))
                return true;
        }
    // "the 2 mic recordings x = [...] and y = [...]": as many records as lists are placed.
    static constexpr std::string_view kRecords[] = {"recording", "record", "sequence", "list", "signal", "vector", "capture", "trace"};
    std::size_t records = one_of(kRecords, noun) ? after : one_of(kRecords, word(after + 1)) && !noun.empty() ? after + 1 : 0;
    if (records != 0 && v.value >= 2.0) {
        std::size_t lists = 0;
        for (const auto &[symbol, value] : placed_)
            lists += list_length(input_to_json(value)).has_value();
        if (static_cast<double>(lists) == v.value)
            return true;
    }
    // "amplitudes [...] for the fundamental and harmonics 2 to 4": the harmonics the placed list holds
    auto harmonics_range = [&](std::size_t first) {
        return first > 0 && word(first - 1) == "harmonic" && first + 2 < tok_.size() &&
               (word(first + 1) == "to" || word(first + 1) == "through") &&
               tok_[first + 2].kind == TokenKind::Number && is_whole(tok_[first + 2].value);
    };
    std::size_t first = harmonics_range(v.token) ? v.token
                        : v.token >= 2 && harmonics_range(v.token - 2) && tok_[v.token - 2].kind == TokenKind::Number
                            ? v.token - 2
                            : SIZE_MAX;
    if (first != SIZE_MAX) {
        double a = tok_[first].value, b = tok_[first + 2].value;
        bool fundamental = std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
            return t.kind == TokenKind::Word && t.lower == "fundamental";
        });
        for (const auto &[symbol, value] : placed_)
            if (std::optional<double> len = list_length(input_to_json(value)))
                if (a >= 1.0 && b > a && *len == b - a + 1.0 + (fundamental && a == 2.0 ? 1.0 : 0.0))
                    return true;
        return false;
    }
    // "the 2nd side frequency, J2": an ordinal of the thing an integer input counts, which already holds it
    if (v.token + 2 < tok_.size() && !tok_[v.token + 1].spaced && tok_[v.token + 1].kind == TokenKind::Word &&
        is_ordinal_suffix(tok_[v.token + 1].lower)) {
        std::string counted = word(v.token + 2);
        for (const InputSpec &in : proc_.inputs)
            if (auto it = placed_.find(in.symbol); counted.size() >= 4 && in.type == "integer" && it != placed_.end() &&
                it->second.is_int() && static_cast<double>(it->second.int_value()) == v.value &&
                unicode::lower(in.meaning).find(counted) != std::string::npos)
                return true;
    }
    // "What are the two samples?" of a result that is samples: as many as the input samples placed, as each
    // placed list holds, or, for samples reconstructed from coefficients, as the coefficients together.
    if (noun == "sample") {
        std::size_t lists = 0, same = 0;
        double total = 0.0;
        for (const auto &[symbol, value] : placed_)
            if (std::optional<double> len = list_length(input_to_json(value))) {
                ++lists;
                same += *len == v.value;
                total += *len;
            }
        for (const OutputSpec &o : proc_.outputs) {
            std::string m = unicode::lower(o.meaning);
            if (m.find("samples") == std::string::npos)
                continue;
            std::optional<std::size_t> in = input_samples_length(o);
            if ((in && static_cast<double>(*in) == v.value) || (lists > 0 && same == lists) ||
                (m.find("reconstructed") != std::string::npos && total == v.value))
                return true;
        }
    }
    // "length 4", "length is 4", "of length five": the length every placed list has
    std::size_t j = v.token;
    if (j > 0 && (word(j - 1) == "is" || word(j - 1) == "of" || text_is(j - 1, "=") || text_is(j - 1, ":")))
        --j;
    bool length = j > 0 && word(j - 1) == "length";
    std::size_t lists = 0, same = 0;
    for (const auto &[symbol, value] : placed_) {
        Json json = input_to_json(value);
        if (std::optional<double> len = list_length(json)) {
            ++lists;
            same += *len == v.value;
        }
        // "(six samples)" beside n = 6: the count an input of that noun holds
        if (one_of(kCounted, noun) && json.is_number() && *json.as_double() == v.value)
            for (const InputSpec &in : proc_.inputs)
                if (in.symbol == symbol && in.type == "integer" &&
                    unicode::lower(in.meaning).find("number of " + noun) != std::string::npos)
                    return true;
    }
    return length && lists > 0 && same == lists;
}

// "50% overlap with a hop of 4 samples", "hop size 128": how a longer record is cut into frames, which a
// capability of one frame's window or size, taking no samples and no hop or overlap, gives the same
// whatever they are. (Samples filtered or averaged over overlapping frames would change.)
bool Reader::framing_of_the_frames(const ValuePosition &v) const {
    static constexpr std::string_view kFraming[] = {"hop", "overlap"};
    for (const InputSpec &in : proc_.inputs) {
        if (is_list_type(in.type))
            return false;
        for (const std::string &w : value_words(in))
            if (one_of(kFraming, w))
                return false;
    }
    if (v.unit && !v.percent)
        return false;
    auto word = [&](std::size_t i) { return normalized_word_at(tok_, i); };
    // "50% overlap", "75 % overlapping"
    std::size_t after = v.token + 1 + v.span;
    if (text_is(after, "%"))
        ++after;
    if (v.percent && (word(after) == "overlap" || word(after) == "overlapping"))
        return true;
    // "a hop of 4 samples", "hop size 16", "hop = 8", "hop by 8"
    std::size_t j = v.token;
    while (j > 0 && j + 3 > v.token && (word(j - 1) == "of" || word(j - 1) == "by" || word(j - 1) == "size" ||
                                        word(j - 1) == "length" || word(j - 1) == "is" || text_is(j - 1, "=") ||
                                        text_is(j - 1, ":")))
        --j;
    return j > 0 && word(j - 1) == "hop" && !v.percent;
}

// "the per-bit error approximation (SER divided by 2)" of 4-PSK: a result's own formula ("SER/log2 M") with
// the placed input's term worked out, as its meaning writes it.
bool Reader::own_divisor_worked_out(const ValuePosition &v) const {
    if (v.unit || v.percent || v.decibels || !is_whole(v.value) || v.value < 1.0)
        return false;
    std::size_t j = v.token;
    if (j >= 2 && tok_[j - 1].lower == "by" && (tok_[j - 2].lower == "divided" || tok_[j - 2].lower == "over"))
        j -= 2;
    else if (j >= 1 && (tok_[j - 1].lower == "over" || tok_[j - 1].text == "/"))
        j -= 1;
    else
        return false;
    if (j == 0 || tok_[j - 1].kind != TokenKind::Word)
        return false;
    const std::string &dividend = tok_[j - 1].lower;
    for (const OutputSpec &o : proc_.outputs) {
        std::string m = unicode::lower(o.meaning);
        std::size_t at = m.find(dividend + "/log2 ");
        if (at == std::string::npos)
            continue;
        std::string sym = o.meaning.substr(at + dividend.size() + 6);
        sym = sym.substr(0, sym.find_first_of(" ,;)"));
        auto held = placed_.find(sym);
        if (held == placed_.end())
            continue;
        Json json = input_to_json(held->second);
        double x = json.is_number() ? *json.as_double() : json.is_string() ? std::strtod(json.as_string().c_str(), nullptr) : 0.0;
        if (x > 0.0 && std::abs(std::log2(x) - v.value) < 1e-9)
            return true;
    }
    return false;
}

// "Scale them so the DC gain is exactly 1", "normalized to 0 dB at DC": the value an assumption fixes ("taps
// scaled so that the DC gain is 1"), said again beside the words of what it fixes. 0 dB is a gain of 1.
bool Reader::assumed_value_said(const ValuePosition &v) const {
    if (v.unit || v.percent)
        return false;
    for (const std::string &a : proc_.assumptions) {
        std::string text = unicode::lower(a);
        std::size_t is = text.rfind(" is ");
        if (is == std::string::npos)
            continue;
        char *end = nullptr;
        double fixed = std::strtod(text.c_str() + is + 4, &end);
        if (end == text.c_str() + is + 4 || *end != '\0')
            continue;
        bool same = v.decibels ? fixed == 1.0 && v.value == 0.0 : v.value == fixed;
        if (!same)
            continue;
        // the words of what is fixed, just before "is": "dc gain"
        std::vector<std::string> what;
        std::size_t from = text.rfind(' ', is - 1);
        from = from == std::string::npos ? 0 : from + 1;
        std::size_t before = from >= 2 ? text.rfind(' ', from - 2) : std::string::npos;
        what.push_back(text.substr(from, is - from));
        if (before != std::string::npos && text.substr(before + 1, from - 2 - before) != "the")
            what.push_back(text.substr(before + 1, from - 2 - before));
        // every word of it within a few tokens either side, or the first alone with a level in dB ("0 dB at DC")
        std::size_t lo = v.token >= 6 ? v.token - 6 : 0, hi = std::min(tok_.size(), v.token + 5);
        auto near = [&](const std::string &w) {
            for (std::size_t i = lo; i < hi; ++i)
                if (tok_[i].kind == TokenKind::Word && normalize_word(tok_[i].lower) == w)
                    return true;
            return false;
        };
        if (std::all_of(what.begin(), what.end(), near) || (v.decibels && what.size() == 2 && near(what.back())))
            return true;
    }
    return false;
}

// A capability that takes an amplitude in no unit reads "12 V" as 12: the unit's token is left empty.
bool Reader::volts_read_as_number(std::size_t k) const {
    return k + 1 < tok_.size() && tok_[k + 1].kind == TokenKind::Symbol && tok_[k + 1].text.empty();
}

// "14 dB, 3 dB above our threshold", "1.5 dB below spec", "3 dB of fade margin": a difference from another
// level of the same kind, beside the placed value of that kind. When the asking sentence names what it is
// measured from ("at the threshold"), the answer may be about that level, and it stays unread.
bool Reader::offset_from_another(const ValuePosition &v) const {
    auto word = [&](std::size_t i) { return normalized_word_at(tok_, i); };
    static constexpr std::string_view kDeterminers[] = {"the",   "our", "a",    "an",  "its",
                                                        "their", "my",  "this", "that"};
    static constexpr std::string_view kMargins[] = {"margin", "headroom"};
    std::size_t i = v.token + v.span + 1 + (v.decibels ? 1 : 0);
    std::string referent;
    bool margin_after = false; // "3 dB margin", "3 dB of fade margin", "4 dB link margin"
    for (std::size_t t = i; t < i + 3 && !word(t).empty() && !margin_after; ++t)
        margin_after = one_of(kMargins, word(t));
    if (margin_after)
        referent = "margin";
    else if (v.token > 1 && word(v.token - 1) == "of" && one_of(kMargins, word(v.token - 2)))
        referent = "margin";
    else {
        std::size_t j = 0;
        std::string w = word(i);
        if (w == "above" || w == "below" || w == "under" || w == "over")
            j = i + 1;
        else if ((w == "more" || w == "less" || w == "higher" || w == "lower") && word(i + 1) == "than")
            j = i + 2;
        if (j == 0)
            return false;
        while (one_of(kDeterminers, word(j)))
            ++j;
        if (j >= tok_.size() || unit_token_[j] || word(j).empty() || is_stop_word(word(j)))
            return false;
        referent = word(j);
    }
    // the last sentence asks; with one sentence, the value's own words are the asking ones too
    std::size_t start = last_sentence_start();
    for (std::size_t a = start; a < tok_.size(); ++a) {
        std::string w = word(a);
        if (w == referent || one_of(kMargins, w) || w == "fade" || w == "difference" || w == "offset")
            return false;
    }
    return true;
}

// "the datasheet says 1.4 max" beside "bench measured SWR is 1.7", "set to 5 V but the scope shows 4.8 V": a
// nominal value or bound beside a measured one of its kind, when the measured one is placed and the asking
// sentence does not name the nominal.
bool Reader::nominal_beside_measured(const ValuePosition &v) const {
    static constexpr std::string_view kNominal[] = {
        "nominal", "nominally", "datasheet", "spec",  "specification", "set",      "max",        "maximum",
        "min",     "minimum",   "limit",     "rated", "typical",       "required", "requirement"};
    static constexpr std::string_view kMeasured[] = {"measured", "measures", "actual", "actually",
                                                     "shows",    "showed",   "reads",  "scope",
                                                     "bench",    "recorded"};
    // the words of a value's clause: back to the value, mark or "but" before it, and two after its unit
    auto clause_words = [&](std::size_t k) {
        std::vector<std::string> out;
        for (std::size_t i = k; i > 0; --i) {
            const QuestionToken &t = tok_[i - 1];
            if (ends_context(t) || t.kind != TokenKind::Word || unit_token_[i - 1] || t.lower == "but" ||
                t.lower == "while" || t.lower == "whereas")
                break;
            out.push_back(normalize_word(t.lower));
        }
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        for (std::size_t i = k + 1 + (unit ? unit->count : 0), n = 0; i < tok_.size() && n < 2; ++i, ++n) {
            if (ends_context(tok_[i]) || tok_[i].kind != TokenKind::Word)
                break;
            out.push_back(normalize_word(tok_[i].lower));
        }
        return out;
    };
    auto says = [&](const std::vector<std::string> &words, const auto &list) {
        return std::any_of(words.begin(), words.end(), [&](const std::string &w) { return one_of(list, w); });
    };
    std::vector<std::string> own = clause_words(v.token);
    if (!says(own, kNominal) || says(own, kMeasured))
        return false;
    // the asking sentence
    std::size_t start = last_sentence_start();
    if (start == 0 || start <= v.token)
        return false;
    for (std::size_t i = start; i < tok_.size(); ++i)
        if (tok_[i].kind == TokenKind::Word && one_of(kNominal, normalize_word(tok_[i].lower)))
            return false;
    std::optional<UnitReading> vu = read_unit_after(tok_, v.token);
    for (std::size_t m = 0; m < start; ++m) {
        if (m == v.token || tok_[m].kind != TokenKind::Number)
            continue;
        std::optional<UnitReading> mu = read_unit_after(tok_, m);
        bool same =
            vu && mu ? !vu->prefix_only && !mu->prefix_only && same_dimension(vu->parsed.dim, mu->parsed.dim)
                     : !vu && !mu;
        std::vector<std::string> words = clause_words(m);
        if (!same || !says(words, kMeasured) || says(words, kNominal))
            continue;
        std::string written = mu ? fmt::format("{} {}", tok_[m].text, mu->unit) : tok_[m].text;
        for (const InputSpec &in : proc_.inputs) {
            auto at = placed_.find(in.symbol);
            if (at == placed_.end() || !is_number_type(in.type) || !compatible(v, in))
                continue;
            Json held = input_to_json(at->second);
            if ((held.is_string() && held.as_string() == written) ||
                (held.is_number() && (!mu || mu->parsed.scale == 1.0) && *held.as_double() == tok_[m].value))
                return true;
        }
    }
    return false;
}

// "The nominal amplitude is 1 V but the recorded samples are [...]": a nominal figure set against the
// samples a list input holds is what the samples were meant to be, not a value of the computation. Only
// where "but" brings the list in the same sentence and no word after the list asks about the nominal.
bool Reader::nominal_beside_samples(const ValuePosition &v) const {
    static constexpr std::string_view kNominal[] = {"nominal", "nominally", "rated", "spec", "specification",
                                                    "datasheet", "typical", "expected", "intended"};
    bool nominal = false;
    for (std::size_t i = v.token, n = 0; i > 0 && n < 6 && !nominal; --i, ++n) {
        const QuestionToken &t = tok_[i - 1];
        if (ends_context(t) || t.kind != TokenKind::Word || clause_word_break(t.lower))
            break;
        nominal = one_of(kNominal, t.lower);
    }
    if (!nominal)
        return false;
    bool but = false;
    for (std::size_t i = v.token + 1; i < tok_.size(); ++i) {
        const QuestionToken &t = tok_[i];
        if (t.kind == TokenKind::Symbol && t.text.size() == 1 && std::string_view(".?!;").find(t.text) != std::string_view::npos)
            return false;
        if (t.kind == TokenKind::Number && !unit_token_[i] && i != v.token)
            return false;
        but = but || t.lower == "but";
        if (t.kind != TokenKind::List)
            continue;
        if (!but)
            return false;
        std::optional<Json> list = parse_list_value(t.text);
        bool held = list && std::any_of(placed_.begin(), placed_.end(), [&](const auto &entry) {
            return entry.second.is_json() && json_write(entry.second.json()) == json_write(*list);
        });
        if (!held)
            return false;
        for (std::size_t j = i + 1; j < tok_.size(); ++j)
            if (tok_[j].kind == TokenKind::Word && (one_of(kNominal, tok_[j].lower) || tok_[j].lower == "deviation" ||
                                                    tok_[j].lower == "error" || tok_[j].lower == "offset"))
                return false;
        return true;
    }
    return false;
}

// "Is that right?", "What should it be?", "what does it really give?": the question asks whether a value given
// holds.
bool Reader::asks_a_verdict() const {
    static constexpr std::string_view kVerdicts[] = {"right", "correct", "true", "wrong", "accurate"};
    static constexpr std::string_view kBefore[] = {"is", "was", "that", "this", "it"};
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        const std::string &w = tok_[k].lower;
        if (one_of(kVerdicts, w) &&
            ((k + 1 < tok_.size() && tok_[k + 1].text == "?") || (k >= 1 && one_of(kBefore, tok_[k - 1].lower)) ||
             (k >= 2 && one_of(kBefore, tok_[k - 2].lower))))
            return true;
        if ((w == "should" && k >= 1 && tok_[k - 1].lower == "what") ||
            ((w == "really" || w == "actually") && std::any_of(tok_.begin(), tok_.begin() + static_cast<std::ptrdiff_t>(k),
                                                                 [](const QuestionToken &t) { return t.lower == "what"; })))
            return true;
    }
    return false;
}

// "He lists the DC gain as 0 dB. Is that right? What should it be?": a question that checks a result someone
// gave states it only to have it checked. A value left over that a result of this capability could be is that
// claim, not a value to read.
void Reader::set_aside_claimed(const std::vector<ValuePosition> &values, std::vector<std::size_t> &rows_left) {
    bool checks = asks_a_verdict() ||
                  std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) { return one_of(kClaimVerbs, t.lower); });
    if (!checks)
        return;
    auto could_be = [&](const ValuePosition &v, const OutputSpec &o) {
        std::string said = unicode::lower(o.symbol + " " + o.meaning);
        if (v.decibels)
            return said.find("db") != std::string::npos || said.find("decibel") != std::string::npos;
        auto kind = pack_.kinds.find(o.kind);
        // ("they quote THD = 5.1 %": a percentage of a result given in percent)
        if (!v.unit || v.unit->prefix_only)
            return (!v.percent || said.find("percent") != std::string::npos || said.find('%') != std::string::npos) &&
                   (kind == pack_.kinds.end() || kind->second.dim == KindDimension{});
        return kind != pack_.kinds.end() && same_dimension(kind->second.dim, v.unit->parsed.dim);
    };
    std::erase_if(rows_left, [&](std::size_t r) {
        bool claim = std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) { return could_be(values[r], o); });
        if (claim)
            claimed_.push_back(values[r].token);
        return claim;
    });
}

// "... reaches 84 dB SQNR? What should it be?": the result whose symbol labels the value checked is asked.
void Reader::claimed_result_asked() {
    // ("What THD in percent do they give?": the unit asked already picks among the results)
    if (claimed_.empty() || target_by_unit_ || (out_.target && output_in_asked_unit() == out_.target))
        return;
    static constexpr std::string_view kBetween[] = {"of", "is", "=", ":", "a", "an", "the", "about", "as", "at", "be", "was"};
    for (std::size_t k : claimed_) {
        // The word after the value and its unit ("84 dB SQNR"), or the one before it ("SQNR of 84 dB").
        std::vector<std::size_t> labels;
        std::size_t after = k + 1;
        while (after < tok_.size() && (unit_token_[after] || tok_[after].lower.starts_with("db")))
            ++after;
        if (after < tok_.size())
            labels.push_back(after);
        std::size_t i = k;
        while (i > 0 && one_of(kBetween, tok_[i - 1].lower))
            --i;
        if (i > 0 && i < k)
            labels.push_back(i - 1);
        const OutputSpec *found = nullptr;
        for (std::size_t l : labels) {
            std::string w = normalize_word(tok_[l].lower);
            if (tok_[l].kind != TokenKind::Word || unicode::code_point_count(w) < 2)
                continue;
            for (const OutputSpec &o : proc_.outputs) {
                const std::string symbol = unicode::lower(o.symbol);
                std::vector<std::string_view> pieces = split_all(symbol, '_');
                if (!one_of(pieces, w))
                    continue;
                if (found != nullptr && found != &o)
                    return;
                found = &o;
            }
        }
        if (found != nullptr) {
            out_.target = found->symbol;
            target_by_qualifier_ = true;
            return;
        }
    }
}

// At most one value with a unit is set aside: several values of things the capability does not take
// say the question asks more than it reads.
void Reader::set_aside_described(const std::vector<ValuePosition> &values,
                                 std::vector<std::size_t> &rows_left) {
    // "a square wave of +/-5 V (peak 5 V)", "cutoff 1 kHz ... lands exactly at 1 kHz": a value with a unit
    // that an input of its kind already holds, as written, says it again.
    // "looking at bin 2 ... X[2]": a whole number named by the word right before it, which an index
    // input already holds, outside the asking clause (there it may be what is asked).
    const auto [asked_start, asked_end] = asked_clause(ask_tok_);
    std::erase_if(rows_left, [&](std::size_t r) {
        const ValuePosition &v = values[r];
        bool asked_here = v.token >= asked_start && v.token < asked_end;
        if (!asked_here && !v.unit && !v.percent && !v.decibels && is_whole(v.value) && v.token > 0 &&
            tok_[v.token - 1].kind == TokenKind::Word &&
            std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                auto at = placed_.find(in.symbol);
                if (at == placed_.end() || in.type != "integer" || unicode::lower(in.meaning).find("index") == std::string::npos)
                    return false;
                Json held = input_to_json(at->second);
                return held.is_number() && held.as_double() == v.value &&
                       value_words(in).contains(normalize_word(tok_[v.token - 1].lower));
            }))
            return true;
        bool volts = !v.unit && !v.decibels && volts_read_as_number(v.token);
        if ((!v.unit && !v.decibels && !volts) || v.percent || (v.unit && v.unit->prefix_only))
            return false;
        // only where nothing else is named for it: a point brought by "at", or an aside in brackets
        // ("generator 75 ohm" beside a 75 ohm load is another thing)
        bool bracketed = false;
        for (std::size_t i = v.token; i > 0 && !bracketed; --i) {
            if (tok_[i - 1].text == ")" || tok_[i - 1].text == "." || tok_[i - 1].text == "?")
                break;
            bracketed = tok_[i - 1].text == "(";
        }
        if (!bracketed && !(v.token > 0 && tok_[v.token - 1].lower == "at"))
            return false;
        return std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
            auto at = placed_.find(in.symbol);
            if (at == placed_.end() || !is_number_type(in.type) || !compatible(v, in))
                return false;
            Json held = input_to_json(at->second);
            // an amplitude held as a plain number: "5 V" says 5 again
            if (held.is_number() && (volts || (v.unit && v.unit->parsed.scale == 1.0)))
                return *held.as_double() == v.value;
            if (held.is_string() && v.unit && !v.unit->prefix_only)
                return held.as_string() == fmt::format("{} {}", v.text, v.unit->unit);
            return json_write(held) == json_write(input_to_json(plain_value(v, in)));
        });
    });
    // "a 168 MHz core clock ... at a 96 kHz sample rate": a processor's clock is no signal's frequency once
    // every frequency the capability takes is held by a value its own words name. Else the question
    // could mean the clock by one of them, and it stays unread.
    std::erase_if(rows_left, [&](std::size_t r) {
        const ValuePosition &v = values[r];
        std::size_t after = v.token + 1 + v.span;
        auto word = [&](std::size_t i) { return word_at(tok_, i); };
        if (!v.unit || v.unit->prefix_only || !v.unit->unit.ends_with("Hz") || !processor_word(word(after)) ||
            word(after + 1) != "clock")
            return false;
        return std::all_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
            if (!is_number_type(in.type) || !compatible(v, in))
                return true;
            auto at = placed_.find(in.symbol);
            if (at == placed_.end())
                return false;
            Json held = input_to_json(at->second);
            return std::any_of(values.begin(), values.end(), [&](const ValuePosition &w) {
                return w.token != v.token && w.unit && held.is_string() &&
                       held.as_string() == fmt::format("{} {}", w.text, w.unit->unit) &&
                       named_next_to(w, value_words(in));
            });
        });
    });
    std::erase_if(rows_left, [&](std::size_t r) { return role_of_another_thing(values[r]); });
    std::erase_if(rows_left, [&](std::size_t r) { return length_said_again(values[r]); });
    std::erase_if(rows_left, [&](std::size_t r) { return framing_of_the_frames(values[r]) || own_divisor_worked_out(values[r]) ||
                                                          assumed_value_said(values[r]); });
    // "kill the 50 Hz hum: notch f0 = 50 Hz": a value and its unit said again of an input that holds it
    // written just so, where no open input could take it.
    std::erase_if(rows_left, [&](std::size_t r) {
        const ValuePosition &v = values[r];
        if (!v.unit || v.unit->prefix_only || v.percent || v.decibels)
            return false;
        std::string said = fmt::format("{} {}", v.text, v.unit->unit);
        bool open_fits = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
            return !placed_.contains(in.symbol) && is_number_type(in.type) && compatible(v, in);
        });
        return !open_fits && std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                   auto at = placed_.find(in.symbol);
                   if (at == placed_.end())
                       return false;
                   Json held = input_to_json(at->second);
                   return held.is_string() && held.as_string() == said;
               });
    });
    // "(sold as 50 ohm) ... what Z0 does the geometry actually give?", "the requirement is 45 dB ... what
    // does it actually give?": a nominal figure of the result, of a kind no input takes, that the question
    // sets the actual one against.
    std::erase_if(rows_left, [&](std::size_t r) {
        const ValuePosition &v = values[r];
        if ((!v.unit && !v.decibels) || v.percent || (v.unit && v.unit->prefix_only) ||
            std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                        [&](const InputSpec &in) { return is_number_type(in.type) && compatible(v, in); }))
            return false;
        static constexpr std::string_view kNominal[] = {"sold", "rated", "nominal", "nominally", "spec", "specified",
                                                        "requirement", "required", "claimed", "advertised",
                                                        "marketed", "datasheet"};
        static constexpr std::string_view kActual[] = {"actually", "actual", "really"};
        bool nominal = false;
        for (std::size_t i = v.token, n = 0; i > 0 && n < 6 && !nominal; --i, ++n) {
            const QuestionToken &t = tok_[i - 1];
            if (t.kind == TokenKind::Symbol && t.text.size() == 1 && std::string_view(".;?!:(").find(t.text) != std::string_view::npos)
                break;
            nominal = t.kind == TokenKind::Word && one_of(kNominal, t.lower);
        }
        bool actual = false;
        for (std::size_t i = v.token + 1; i < tok_.size() && !actual; ++i)
            actual = tok_[i].kind == TokenKind::Word && one_of(kActual, tok_[i].lower);
        return nominal && actual;
    });
    frequencies_of_the_wave(values, rows_left);
    // "CNR is 18 dB" beside Eb/N0, "(at 12 dB SINAD)" beside a level, "SNR is 20 dB in 1 MHz": a value named
    // by the label of a measure this capability takes no value of, once every input it could fill holds
    // one and the asking sentence does not name the measure. The bandwidth it is said in goes with it.
    static constexpr std::string_view kMeasures[] = {
        "snr",  "cnr",  "sinad", "sinr", "sir", "cir", "enob", "sfdr", "signal-to-noise", "carrier-to-noise",
        "carrier-to-interference", "signal-to-interference"};
    auto lower_at = [&](std::size_t i) {
        return i < tok_.size() && tok_[i].kind == TokenKind::Word ? tok_[i].lower : std::string();
    };
    // the asking sentence: from the last mark that ends a sentence before the question's end
    std::size_t asking = tok_.size();
    while (asking > 0 && tok_[asking - 1].kind == TokenKind::Symbol)
        --asking;
    while (asking > 0 && !(tok_[asking - 1].kind == TokenKind::Symbol && tok_[asking - 1].text.size() == 1 &&
                           std::string_view(".;?!").find(tok_[asking - 1].text) != std::string_view::npos))
        --asking;
    auto measure_label = [&](const ValuePosition &v) -> std::string {
        std::size_t k = v.token;
        std::size_t after = k + v.span + 1 + (v.decibels ? 1 : 0);
        std::size_t j = k;
        if (j > 0 && (lower_at(j - 1) == "is" || lower_at(j - 1) == "of" || lower_at(j - 1) == "was" ||
                      text_is(j - 1, "=") || text_is(j - 1, ":")))
            --j;
        for (std::string w : {j > 0 ? lower_at(j - 1) : std::string(), lower_at(after)}) {
            if (!one_of(kMeasures, w))
                continue;
            std::string n = normalize_word(w);
            if (own_.contains(n) || own_.contains(w))
                continue;
            bool taken = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                return value_words(in).contains(n) || input_words(in).contains(n);
            });
            bool given = std::any_of(proc_.outputs.begin(), proc_.outputs.end(),
                                     [&](const OutputSpec &o) { return output_word_set(o).contains(n); });
            if (!taken && !given)
                return w;
        }
        return {};
    };
    auto inputs_held = [&](const ValuePosition &v) {
        return std::all_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
            return in.type == "choice" || placed_.contains(in.symbol) ||
                   !(in.required || (is_number_type(in.type) && compatible(v, in)));
        });
    };
    std::vector<std::size_t> measures;
    for (std::size_t r : rows_left) {
        const ValuePosition &v = values[r];
        if (v.percent || v.token >= asking)
            continue;
        std::string label = measure_label(v);
        if (label.empty() || !inputs_held(v))
            continue;
        bool asked = false;
        for (std::size_t i = asking; i < tok_.size(); ++i)
            asked = asked || lower_at(i) == label;
        if (asked)
            continue;
        measures.push_back(r);
        std::size_t after = v.token + v.span + 1 + (v.decibels ? 1 : 0);
        // the label is read with its value: it names no model the reading ignores
        for (std::size_t i = v.token >= 2 ? v.token - 2 : 0; i <= after && i < tok_.size(); ++i)
            if (lower_at(i) == label)
                out_.qualifiers_read.push_back(i);
        if (lower_at(after) == "in" || lower_at(after) == "over")
            for (std::size_t q : rows_left)
                if (values[q].token == after + 1 && values[q].unit && !values[q].unit->prefix_only &&
                    values[q].unit->unit.ends_with("Hz") && inputs_held(values[q]))
                    measures.push_back(q);
    }
    std::erase_if(rows_left, [&](std::size_t r) {
        return one_of(measures, r);
    });
    // "Receiver chain on the 1.5 GHz feed: LNA NF ... ", "Amp at 1 kHz into 8 ohm: fundamental 2.83 V, ...":
    // where the capability reads only lists, all written out, a value of a kind none of its inputs is, said
    // before the asking sentence, is the story of where the lists were taken; the question must ask for a
    // result of this capability by name.
    bool lists_only = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) { return is_list_type(in.type); }) &&
                      std::all_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                          return in.type == "choice" || (is_list_type(in.type) ? placed_.contains(in.symbol) : !in.required);
                      });
    if (lists_only) {
        NounPhrase head = asked_phrase(ask_tok_);
        bool asks_own = asks_own_result(head.head);
        std::size_t asking_from = last_sentence_start();
        std::erase_if(rows_left, [&](std::size_t r) {
            const ValuePosition &v = values[r];
            if (!asks_own || !v.unit || v.unit->prefix_only || v.percent || v.decibels || v.watts ||
                is_dimensionless(v.unit->parsed.dim) || v.token >= asking_from)
                return false;
            // the thing it is said of: a word of its clause before it ("Receiver chain at 2.4 GHz"), or the
            // noun right after it ("the 1.5 GHz feed"); "At 2.4 GHz: ..." alone names nothing
            bool thing = false;
            for (std::size_t i = v.token; i > 0 && !thing; --i) {
                const QuestionToken &t = tok_[i - 1];
                if (t.kind == TokenKind::List || t.text == ":" || t.text == "." || t.text == ";" || t.text == "?")
                    break;
                thing = t.kind == TokenKind::Word && !unit_token_[i - 1] && !is_stop_word(t.lower) &&
                        !is_stop_word(normalize_word(t.lower));
            }
            std::size_t after = v.token + 1 + v.span;
            while (after < tok_.size() && unit_token_[after])
                ++after;
            thing = thing || (after < tok_.size() && tok_[after].kind == TokenKind::Word && !is_stop_word(tok_[after].lower));
            if (!thing)
                return false;
            if (std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                    const QuantityKind *kind = kind_of(in);
                    return compatible(v, in) || (kind && same_dimension(kind->dim, v.unit->parsed.dim));
                }))
                return false;
            // "x = [...] sampled at 4 kHz. Where is the peak?": a result another capability gives from a value
            // of this kind may be what is asked.
            for (const Procedure &p : pack_.procedures) {
                if (p.key == proc_.key ||
                    std::none_of(p.inputs.begin(), p.inputs.end(), [&](const InputSpec &in) { return compatible(v, in); }))
                    continue;
                for (const OutputSpec &o : p.outputs)
                    for (const std::string &h : head.head)
                        if (!is_generic_word(normalize_word(h)) && output_word_set(o).contains(normalize_word(h)))
                            return false;
            }
            return true;
        });
    }
    // "On paper the modem needs 9.6 dB for a BER of 1e-5, but we measured 6.5 dB": a clause of what is
    // required, set by "but" against a measured value an input holds, says what the design was meant to
    // meet. Its values (the requirement and the result it was to give) are set aside, only where the
    // measured one is of the requirement's kind and the asking sentence speaks of no requirement.
    {
        static constexpr std::string_view kRequired[] = {"needs", "need", "requires", "required", "requirement",
                                                         "spec", "specification", "nominal", "nominally",
                                                         "datasheet", "paper", "target"};
        static constexpr std::string_view kMeasured[] = {"measured", "measure", "measures", "actual", "actually",
                                                         "get", "got", "see", "saw", "reads", "recorded"};
        std::size_t asking_at = last_sentence_start();
        std::size_t but = SIZE_MAX;
        for (std::size_t i = 0; i < asking_at && but == SIZE_MAX; ++i)
            if (tok_[i].lower == "but")
                but = i;
        std::size_t from = but;
        while (from != SIZE_MAX && from > 0 &&
               !(tok_[from - 1].kind == TokenKind::Symbol && tok_[from - 1].text.size() == 1 &&
                 std::string_view(".?!;:").find(tok_[from - 1].text) != std::string_view::npos))
            --from;
        std::size_t to = but;
        while (to != SIZE_MAX && to < asking_at &&
               !(tok_[to].kind == TokenKind::Symbol && tok_[to].text.size() == 1 &&
                 std::string_view(".?!;").find(tok_[to].text) != std::string_view::npos))
            ++to;
        auto says = [&](std::size_t a, std::size_t b, const auto &words) {
            for (std::size_t i = a; i < b; ++i)
                if (tok_[i].kind == TokenKind::Word && one_of(words, tok_[i].lower))
                    return true;
            return false;
        };
        bool asking_plain = !says(asking_at, tok_.size(), kRequired);
        std::vector<std::size_t> clause;
        for (std::size_t r : rows_left)
            if (but != SIZE_MAX && values[r].token >= from && values[r].token < but)
                clause.push_back(r);
        std::size_t outside = static_cast<std::size_t>(std::count_if(rows_left.begin(), rows_left.end(), [&](std::size_t r) {
            return but != SIZE_MAX && (values[r].token < from || values[r].token > but);
        }));
        if (but != SIZE_MAX && asking_plain && !clause.empty() && outside == 0 && says(from, but, kRequired) &&
            !says(from, but, kMeasured) && says(but, to, kMeasured)) {
            // the measured value: a number after "but" that an input of a clause value's kind holds
            bool measured = false;
            for (std::size_t m = but + 1; m < to && !measured; ++m) {
                if (tok_[m].kind != TokenKind::Number || unit_token_[m])
                    continue;
                for (std::size_t r : clause) {
                    const ValuePosition &v = values[r];
                    for (const InputSpec &in : proc_.inputs) {
                        auto at = placed_.find(in.symbol);
                        if (at == placed_.end() || !is_number_type(in.type) || !compatible(v, in))
                            continue;
                        Json held = input_to_json(at->second);
                        std::optional<UnitReading> mu = read_unit_after(tok_, m);
                        measured = measured ||
                                   (held.is_number() && !v.unit && (!mu || mu->parsed.scale == 1.0) && *held.as_double() == tok_[m].value) ||
                                   (held.is_string() && mu && v.unit && !mu->prefix_only &&
                                    held.as_string() == fmt::format("{} {}", tok_[m].text, mu->unit));
                    }
                }
            }
            if (measured)
                std::erase_if(rows_left, [&](std::size_t r) { return one_of(clause, r); });
        }
    }
    // "peaks at 2 V, sometimes 2.5 V", "9 dB or 6 dB": another reading of the same thing, no other thing
    auto another_reading = [&](const ValuePosition &v) {
        static constexpr std::string_view kWords[] = {"sometimes", "occasionally", "otherwise", "or", "alternatively"};
        for (std::size_t i = v.token, n = 0; i > 0 && n < 2 && tok_[i - 1].kind == TokenKind::Word; --i, ++n)
            if (one_of(kWords, tok_[i - 1].lower))
                return true;
        return false;
    };
    std::vector<std::size_t> aside;
    for (std::size_t r : rows_left)
        if (!another_reading(values[r]) && (describes_something_else(values[r]) || value_of_the_story(values[r])))
            aside.push_back(r);
    std::size_t with_unit = 0;
    for (std::size_t r : rows_left)
        with_unit += values[r].unit || values[r].decibels || volts_read_as_number(values[r].token);
    if (aside.size() == 1 && with_unit == 1)
        std::erase(rows_left, aside.front());
}

// A capability of a wave's peak amplitude that takes no frequency, in a question with no word of sampling
// or filtering that could make the wave's frequency matter.
bool Reader::frequency_not_needed() const {
    static constexpr std::string_view kMatters[] = {
        "alias",   "aliases",   "aliasing", "nyquist",  "adc",      "dac",     "converter", "filter",
        "filtered", "cutoff",   "bandwidth", "rate",    "fs",       "clocked", "spectrum",  "slew",
        "low-pass", "lowpass",  "high-pass", "highpass", "band-pass", "bandpass"};
    bool wave = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
        return unicode::lower(in.meaning).starts_with("peak amplitude of the");
    });
    if (!wave || std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                             [](const InputSpec &in) { return in.kind == "frequency" || in.kind == "time"; }))
        return false;
    return std::none_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
        std::string w = normalize_word(t.lower);
        return t.kind == TokenKind::Word && (w.starts_with("sampl") || one_of(kMatters, w));
    });
}

// "a 1 kHz sawtooth swings +/-2 V", "the 5th harmonic, the one at 5 kHz": a capability of a wave's peak
// amplitude that takes no frequency gives the same answer at any frequency, so the wave's own frequency
// and its harmonics' are read and set aside. Only where the clause says them of the wave, no word of
// sampling or filtering could make the frequency matter, and every frequency is the fundamental or the
// harmonic asked about.
void Reader::frequencies_of_the_wave(const std::vector<ValuePosition> &values,
                                     std::vector<std::size_t> &rows_left) const {
    static constexpr std::string_view kWave[] = {"wave",  "waveform", "sine",    "sinusoid", "sinewave", "square",
                                                 "triangle", "sawtooth", "clock", "harmonic", "fundamental", "tone"};
    if (!frequency_not_needed())
        return;
    // "a period of 1 ms": the wave's period says its frequency
    static const std::optional<Dimension> seconds = unit_dimension("s");
    auto period = [&](const ValuePosition &v) {
        bool said = false;
        for (std::size_t i = v.token, n = 0; i > 0 && n < 3; --i, ++n)
            said = said || normalize_word(tok_[i - 1].lower) == "period";
        return said && seconds && same_dimension(v.unit->parsed.dim, *seconds);
    };
    auto is_frequency = [&](const ValuePosition &v) {
        return v.unit && !v.unit->prefix_only && (v.unit->unit.ends_with("Hz") || period(v)) &&
               std::none_of(proc_.inputs.begin(), proc_.inputs.end(),
                            [&](const InputSpec &in) { return is_number_type(in.type) && compatible(v, in); });
    };
    auto said_of_wave = [&](std::size_t k) {
        auto stop = [&](const QuestionToken &t) {
            return t.kind == TokenKind::Symbol && t.text.size() == 1 && std::string_view(".?!;").find(t.text) != std::string_view::npos;
        };
        std::size_t start = k, end = k;
        while (start > 0 && !stop(tok_[start - 1]))
            --start;
        while (end < tok_.size() && !stop(tok_[end]))
            ++end;
        for (std::size_t i = start; i < end; ++i)
            if (tok_[i].kind == TokenKind::Word && one_of(kWave, normalize_word(tok_[i].lower)))
                return true;
        return false;
    };
    std::vector<std::size_t> rows;
    for (std::size_t r : rows_left)
        if (is_frequency(values[r]))
            rows.push_back(r);
    if (rows.empty() || rows.size() > 2)
        return;
    std::vector<double> hz;
    for (std::size_t r : rows) {
        if (!said_of_wave(values[r].token))
            return;
        double x = values[r].value * values[r].unit->parsed.scale;
        if (period(values[r]))
            x = x > 0.0 ? 1.0 / x : 0.0;
        hz.push_back(x);
    }
    // a second frequency is the harmonic asked about: the fundamental times its number
    if (hz.size() == 2) {
        std::optional<double> n;
        for (const InputSpec &in : proc_.inputs)
            if (in.type == "integer" && unicode::lower(in.meaning).find("harmonic") != std::string::npos)
                if (auto at = placed_.find(in.symbol); at != placed_.end()) {
                    Json held = input_to_json(at->second);
                    if (held.is_number())
                        n = *held.as_double();
                }
        double low = std::min(hz[0], hz[1]), high = std::max(hz[0], hz[1]);
        if (!n || low <= 0.0 || std::fabs(high - *n * low) > 1e-9 * high)
            return;
    }
    std::erase_if(rows_left, [&](std::size_t r) { return one_of(rows, r); });
}

} // namespace quvo::reader
