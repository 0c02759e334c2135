// The asked phrase against the outputs: its head noun, counts, headings, symbols and plurals, and
// the doubts when it names what no output gives.
#include "ask/ask_asked_output_parts.hpp"

namespace quvo::reader {

namespace asked_output_parts {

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

} // namespace asked_output_parts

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
    yes_no_word_last();
    where_the_largest_lies();
    symbol_beside_name_words();
    output_by_qualifier();
    level_when_scale_unsaid();
    output_said_beside_primary();
    output_named_after_as();
    count_of_noun_asked();
    plural_of_another_output();
    indexed_symbol_asked();
    transform_unsaid();
    first_of_two_asked();
    span_between_asked();
    total_or_scheme_asked();
    output_meaning_written();
    // "free space path loss wavelength": the asked head ends in the output's own symbol.
    std::vector<std::string> head = asked_words(ask_tok_);
    // "3rd harmonic amplitude in V rms": a reference written after the unit the answer is asked in is the
    // head's own, as "rms amplitude" is.
    std::vector<std::string> referenced = head;
    for (std::size_t k = 2; k < ask_tok_.size() && !head.empty(); ++k) {
        static constexpr std::string_view kVolts[] = {"v", "volt", "volts", "mv", "millivolts", "uv"};
        if (ask_tok_[k].lower == "rms" && ask_tok_[k - 2].lower == "in" &&
            one_of(kVolts, ask_tok_[k - 1].lower) && !one_of(head, ask_tok_[k].lower)) {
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
            if (!one_of(kRefs, ref) || name.contains(ref))
                continue;
            // The rest of the head must be said by the output that has the reference or by the capability's
            // name, or be a measure word.
            if (std::optional<std::string> with = only_output(proc_, [&](const OutputSpec &o) {
                    WordSet set = reference_set(o);
                    for (std::size_t j = 0; j < referenced.size(); ++j)
                        if (j != i && !set.contains(normalize_word(referenced[j])) && !name.contains(normalize_word(referenced[j])) &&
                            !one_of(kMeasures, normalize_word(referenced[j])))
                            return false;
                    return set.contains(ref);
                })) {
                out_.target = with;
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
    claimed_result_asked();
    kind_not_given();
    angular_rate_not_given();
    another_result_after_question();
    heading_names_result();
    // "amplitude of the second-order effects", "power of the third pair": an ordinal the reading left unplaced,
    // where a whole-number input is left to its default, numbers what is asked; the default would answer
    // another question.
    static constexpr std::string_view kOrdinals[] = {"second", "third", "fourth", "fifth", "sixth", "seventh", "eighth", "ninth", "tenth"};
    auto open_count = std::find_if(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
        return in.type == "integer" && !in.required && !gives_value(out_.inputs, in.symbol);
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
        const OutputSpec *symbol = output_named(tok_[i].text);
        if (tok_[i].kind != TokenKind::Word || !symbol)
            continue;
        std::vector<std::size_t> words;
        auto take = [&](std::size_t k) {
            if (tok_[k].kind != TokenKind::Word)
                return false;
            if (one_of(kEnds, tok_[k].lower))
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
                    return normalize_word(x) == w || one_of(also, x);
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
            held += one_of(words, s) ? 1 : 0;
        // A result naming a scheme the question does not ask ("DPSK" when NCFSK is asked) is not it.
        bool foreign = std::any_of(words.begin(), words.end(), [&](const std::string &w) {
            return scheme_word(w) && !one_of(schemes, w);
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
                            [&](const std::string &s) { return one_of(words, s); }))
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
            return n == noun || (n == "sample" && one_of(kSampleWords, noun));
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
std::optional<std::size_t> plural_of_all_asked(const Procedure &proc, const std::vector<QuestionToken> &asked) {
    static constexpr std::string_view kSingling[] = {"one", "single", "each", "per", "upper", "lower", "either", "a", "individual"};
    // Only the asked clause counts: "quick one - ..." singles out nothing.
    auto [from, to] = asked_clause(asked);
    std::vector<QuestionToken> clause(asked.begin() + static_cast<std::ptrdiff_t>(std::min(from, asked.size())),
                                      asked.begin() + static_cast<std::ptrdiff_t>(std::min(to, asked.size())));
    if (std::any_of(clause.begin(), clause.end(), [](const QuestionToken &t) {
            return one_of(kSingling, t.lower);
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
    auto extreme = [](const std::string &w) { return one_of(kExtremes, w); };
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
    if (!one_of(kRuns, noun))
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
        for (std::string_view piece : split_all(word, '-'))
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
            std::vector<std::string_view> pieces = split_all(symbol, '_');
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
            if (is_stop_word(w) || one_of(PHRASE_BREAKS, w))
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
    add_words(words, proc_.keywords);
    for (const OutputSpec &o : proc_.outputs) {
        if (o.kind == kind || (kind == "frequency" && o.kind == "angular_frequency"))
            return;
        add_words(words, o.meaning);
        words.insert(normalize_word(unicode::lower(o.symbol)));
        add_split_words(words, unicode::lower(o.symbol), '_');
    }
    // "Load voltage?" of the voltage standing wave ratio: a quantity is no ratio of it, where no result ends
    // with its noun.
    const OutputSpec *shown = target_output();
    bool qualifies_only = shown != nullptr && !target_by_symbol_ && std::none_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
        std::vector<ContentWord> said = content_words(o.meaning);
        return !said.empty() && said.back().word == noun;
    });
    if (qualifies_only) {
        std::vector<ContentWord> said = content_words(shown->meaning);
        qualifies_only = said.size() > 2 && said.front().word == noun && said.back().word == "ratio";
    }
    if (!qualifies_only && (words.contains(noun) || words.contains(head.back()) ||
                            (!named->also.empty() && words.contains(std::string(named->also))) || stated()))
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
    if (open < end && one_of(kYesNo, ask_tok_[open].lower)) {
        out_.target = *other;
        out_.target_named = true;
        target_after_question_ = true;
        return;
    }
    doubt(fmt::format("the question asks for {} too, after its question mark", *other));
}

namespace asked_output_parts {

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

} // namespace asked_output_parts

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
        if (tok_[k].text == "?" || one_of(kAsking, tok_[k].lower))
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

// "Does the response decay away - is the filter stable?": a question closing on the word that leads one
// output's meaning ("stable if every pole ...") asks for that output, not for the primary.
void Reader::yes_no_word_last() {
    if (!out_.target || target_by_symbol_ || target_by_unit_ || target_by_qualifier_)
        return;
    auto verdict_of = [&](const std::string &word) {
        return only_output(proc_, [&](const OutputSpec &o) { return unicode::lower(o.meaning).starts_with(word + " if "); });
    };
    // "Is stable the filter with b = ...?": the verdict word straight after the opening verb, in another
    // language's order, asks for the one output that is that verdict ("stable if every pole ...").
    if (tok_.size() > 2 && (tok_[0].lower == "is" || tok_[0].lower == "are") && tok_[1].kind == TokenKind::Word) {
        std::optional<std::string> verdict = verdict_of(tok_[1].lower);
        if (verdict && (*out_.target == proc_.primary || *verdict == *out_.target)) {
            out_.target = verdict;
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
        std::optional<std::string> verdict;
        std::size_t seen = 0;
        for (std::size_t k = open + 1; k < tok_.size() && !ends_sentence(tok_[k]); ++k) {
            if (tok_[k].kind != TokenKind::Word)
                continue;
            std::optional<std::string> one = verdict_of(tok_[k].lower);
            if (!one || (!closes(k + 1) && !(tok_[k + 1].kind == TokenKind::Word && closes(k + 2))))
                continue;
            verdict = one;
            ++seen;
        }
        if (seen == 1 && (*out_.target == proc_.primary || *verdict == *out_.target)) {
            out_.target = verdict;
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
    if (!one_of(kVerdict, tok_[clause].lower))
        return;
    std::string word = tok_[last - 1].lower;
    const std::optional<std::string> found =
        only_output(proc_, [&](const OutputSpec &o) { return unicode::lower(o.meaning.substr(0, o.meaning.find(' '))) == word; });
    // The words may already have found it ("stable" of "stability") without naming it.
    if (found && (*out_.target == proc_.primary || *found == *out_.target)) {
        out_.target = found;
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
        return k < end && one_of(kExtreme, ask_tok_[k].lower);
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
            // Not "the modulation index for 12 kHz peak deviation": that extreme is a stated value's.
            for (std::size_t j = k + 1; j < end && !which_place; ++j)
                which_place = extreme(j) && ask_tok_[j - 1].kind != TokenKind::Number && !unit_token_[j - 1];
        }
    placed = placed || which_place;
    if (start >= end || (ask_tok_[start].lower != "where" && !placed))
        return;
    // "peak location?" with no result named yet: the primary, which would lead, is the value placed.
    if (t == nullptr && placed) {
        t = output_named(proc_.primary);
    }
    if (t == nullptr)
        return;
    // "where is the peak": the extreme itself is what is placed, not a result named ("where are the poles").
    if (std::none_of(ask_tok_.begin() + static_cast<std::ptrdiff_t>(start), ask_tok_.begin() + static_cast<std::ptrdiff_t>(end),
                     [&](const QuestionToken &tk) {
                         return one_of(kExtreme, tk.lower);
                     }))
        return;
    std::string lead = unicode::lower(t->meaning.substr(0, t->meaning.find(' ')));
    if (lead != "largest" && lead != "maximum" && lead != "peak" && lead != "highest" && !which_place)
        return;
    const std::optional<std::string> found =
        only_output(proc_, [](const OutputSpec &o) { return unicode::lower(o.meaning).find(" of the largest") != std::string::npos; });
    if (!found) {
        doubt("the question asks where the largest value lies, which this capability does not say");
        return;
    }
    out_.target = found;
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
    while (k < end && one_of(kAsking, ask_tok_[k].lower))
        ++k;
    if (k + 1 >= end || ask_tok_[k + 1].lower != "of" || !one_of(kAggregate, ask_tok_[k].lower))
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
    add_words(own, proc_.keywords);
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
        if (std::vector<std::string_view> pieces = split_all(ask_tok_[i].lower, '-');
            pieces.size() > 1 && own.contains(normalize_word(pieces.back())))
            continue;
        for (std::string_view piece : split_all(ask_tok_[i].lower, '-')) {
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
    const OutputSpec *primary = output_named(proc_.primary);
    WordSet first = primary ? output_word_set(*primary) : WordSet{};
    // "the analytic-signal envelope": the first result's own word said as well names it.
    WordSet others;
    for (const OutputSpec &o : proc_.outputs)
        if (o.symbol != proc_.primary)
            others.merge(output_word_set(o));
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
        return is_stop_word(w) || is_generic_word(w) || one_of(kPlain, w);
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
    for (std::string_view piece : split_all(symbol, '_'))
        if (unicode::code_point_count(piece) >= 3 && !one_of(kUnitPieces, piece))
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
                bool given = gives_value(out_.inputs, in.symbol);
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
                (k + 1 < tok_.size() && one_of(kMeasureOf, tok_[k + 1].lower)))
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
    const std::optional<std::string> one = only_output(proc_, [&](const OutputSpec &o) { return &o != now && writes(o); });
    if (!one)
        return;
    out_.target = one;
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
            if (!std::isalpha(static_cast<unsigned char>(index[0])) || input_named(index))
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
                     input_named(symbol);
        if (!given && out_.target && *out_.target != symbol)
            doubt(fmt::format("the question asks for the sequence {}{}, which this capability does not give", symbol,
                              tok_[k + 1].text));
        return;
    }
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
        add_words(own, proc_.keywords);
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
    if (input_named("k"))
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
        for (std::string_view piece : split_all(symbol, '_'))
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
            return defining.contains(w) || is_input_symbol(w) || one_of(kOfTheList, w);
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
                one_of(head, reduce) && std::all_of(head.begin(), head.end(), [&](const std::string &w) {
                    return w == reduce || one_of(kValueWords, w);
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
                says = says || w == head[i - 1] || one_of(same, head[i - 1]);
            }
            // "magnitude X" of "|X(f)|": the first output is a measure of the second symbol, so it is asked.
            std::vector<std::string> of = word_set(named->meaning);
            if (says && !one_of(of, normalize_word(unicode::lower(own->symbol)))) {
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
    const OutputSpec *primary = output_named(proc_.primary);
    if (head.empty() || target == nullptr || !primary)
        return false;
    WordSet t = qualifier_set(*target), p = qualifier_set(*primary), any;
    for (const OutputSpec &o : proc_.outputs)
        any.merge(qualifier_set(o));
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

namespace asked_output_parts {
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
    add_initials(out, run);
    return out;
}

// The initials of the last two and of the last three words of a run ("br", "ber" of "bit error rate").
void add_initials(WordSet &out, const std::vector<std::string> &run) {
    for (std::size_t n = 2; n <= 3 && n <= run.size(); ++n) {
        std::string initials;
        for (std::size_t k = run.size() - n; k < run.size(); ++k)
            initials += run[k][0];
        out.insert(initials);
    }
}

} // namespace asked_output_parts

} // namespace quvo::reader
