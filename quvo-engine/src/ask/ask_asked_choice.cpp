// Choosing among outputs: the words beside the primary, the asked sentence's words, initials,
// alternatives and qualifiers.
#include "ask/ask_asked_output_parts.hpp"

namespace quvo::reader {

namespace asked_output_parts {

bool offers_answers(const OutputSpec &o) {
    int depth = 0;
    for (std::size_t i = 0; i + 4 <= o.meaning.size(); ++i) {
        depth += o.meaning[i] == '(' ? 1 : o.meaning[i] == ')' ? -1 : 0;
        if (depth == 0 && o.meaning.compare(i, 4, " or ") == 0)
            return true;
    }
    return false;
}

// Nouns that only name what a question is about: "a low-pass or a high-pass design?".
bool names_the_subject(std::string_view w) {
    return w == "response" || w == "design" || w == "filter" || w == "system" || w == "one" || w == "type";
}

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
        for (std::string_view piece : split_all(w, '-'))
            if (!piece.empty())
                run.push_back(std::string(piece));
        if (!is_generic_word(w))
            out.insert(w);
        if (with_initials)
            add_initials(out, run);
    }
    return out;
}

} // namespace asked_output_parts

// "5 GHz, 2 km free space: wavelength?", "power fraction in the first pair": the primary stands for want
// of a named result, yet the asked clause says a word of one other output's own (its meaning's lead words
// or its symbol) that the primary and the capability's name lack. That output is asked; when two are
// said alike the question is doubted rather than answered with the primary.
void Reader::output_said_beside_primary() {
    // With no result named, a word of one output's own names it all the same ("what fraction of the speed
    // of light": the velocity factor).
    bool unnamed = !out_.target && one_of(out_.doubts, std::string(kNoResultNamed));
    if ((!unnamed && (!out_.target || *out_.target != proc_.primary)) || target_by_symbol_ || target_by_unit_ ||
        target_by_qualifier_)
        return;
    auto own_words = [](const OutputSpec &o) {
        WordSet set = plain_meaning_words(o, false);
        std::string symbol = unicode::lower(o.symbol);
        for (std::string_view piece : split_all(symbol, '_'))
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
    const OutputSpec *primary = output_named(proc_.primary);
    if (primary == nullptr)
        return;
    // Any word of the primary's meaning, not only its lead ("minimum sampling rate"), names it.
    WordSet mine = own_words(*primary);
    mine.merge(output_word_set(*primary));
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
                return one_of(words, w);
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
        if (!one_of(clause, k))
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
                for (std::string_view piece : split_all(symbol, '_'))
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
    const OutputSpec *primary = output_named(proc_.primary);
    if (primary && primary != target) {
        std::size_t theirs = words_said(*primary);
        if (theirs >= 2 && theirs > words_said(*target))
            return 0;
    }
    return favour;
}

int Reader::favour_by_asked_words(bool phrase_words_only) const {
    const OutputSpec *target = target_output();
    const OutputSpec *primary = output_named(proc_.primary);
    if (target == nullptr || !primary || target == primary)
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
            for (std::string_view piece : split_all(w, '-'))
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
        for (std::string_view piece : split_all(symbol, '_'))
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
    add_words(named, proc_.keywords);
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
    for (std::string_view piece : split_all(symbol, '_'))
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
        // "w = 1000 rad/s (angular)": after a value, the bracket says what the value is.
        if (k >= 2 && (ask_tok_[k - 2].kind == TokenKind::Number || unit_token_[k - 2]))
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
        for (std::string_view piece : split_all(whole, '-'))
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

namespace asked_output_parts {

bool word_set_contains(std::string_view text, const std::string &w) {
    std::vector<std::string> words = word_set(text);
    return one_of(words, w);
}

} // namespace asked_output_parts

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
        const OutputSpec *primary = output_named(proc_.primary);
        if (primary && plain_meaning_words(*primary).contains("error"))
            return primary->symbol;
        return std::nullopt;
    }
    return only_output(proc_, [&](const OutputSpec &o) {
        WordSet lead = plain_meaning_words(o);
        bool named = lead.contains(h) || lead_initials(o.meaning).contains(h);
        for (auto [symbol, thing] : kErrorOf)
            named = named || (h == symbol && lead.contains(std::string(thing)) && lead.contains("error"));
        return named;
    });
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
    const OutputSpec *of_roots = output_named(wanted);
    return of_roots ? std::optional(of_roots->symbol) : std::nullopt;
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
        return gives_value(out_.inputs, in.symbol);
    };
    for (const InputSpec &in : proc_.inputs)
        if ((unicode::code_point_count(in.symbol) >= 2 ? unicode::lower(in.symbol) == word
                                                        : ask_tok_[start].text == in.symbol && given(in)) &&
            !output_named(in.symbol)) {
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
        if (output_named(ask_tok_[k].text) && input_named(ask_tok_[k + 2].text) && !output_named(ask_tok_[k + 2].text)) {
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
    if (!out_.target && ((out_.target = symbol_plural_asked()) || (out_.target = article_symbol_asked()))) {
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
    auto angular = [](const OutputSpec &o) { return o.kind == "angular_frequency"; };
    if (std::optional<std::string> rate = asks_radians_per_second() ? only_output(proc_, angular) : std::nullopt) {
        out_.target = rate;
        target_by_qualifier_ = true;
        return;
    }
    if (!out_.target && ((out_.target = output_for_lateness()) || (out_.target = output_for_settling()) ||
                         (out_.target = output_for_source()) || (out_.target = output_for_unsigned()) ||
                         (out_.target = output_by_gloss()) || (out_.target = count_asked()) ||
                         (out_.target = output_by_sample_weight()))) {
        target_by_qualifier_ = true;
        return;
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
    if (!out_.target && ((out_.target = output_by_half_plane()) || (out_.target = output_for_size_of_named()) ||
                         (out_.target = output_for_amount_in_place()))) {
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
    if (!out_.target && ((out_.target = output_for_peak_of()) || (out_.target = output_for_span()) ||
                         (out_.target = output_for_errors()))) {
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
        const OutputSpec *it = in_unit ? output_named(*in_unit) : nullptr;
        // "how many watts": the asked word is the unit itself; "gain in dB" of a capability with one result;
        // "relative to one watt" alone: the level against that reference.
        if (it && head.empty()) {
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
                                    one_of(kComparatives, head.back());
        if (it &&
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
            if (std::optional<std::string> of_kind = only_output(proc_, [&](const OutputSpec &o) { return o.kind == kind; })) {
                out_.target = of_kind;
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
            const OutputSpec *it = output_named(*in_unit);
            if (now && it) {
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
        const OutputSpec *primary = output_named(proc_.primary);
        // "What comes out ...? 5 samples.": the output asked, in a count of samples.
        std::vector<std::string> head = asked_words(ask_tok_);
        bool counted = false;
        for (std::size_t i = 0; i + 1 < tok_.size() && !counted; ++i)
            counted = tok_[i].kind == TokenKind::Number && normalize_word(tok_[i + 1].lower) == "sample";
        bool output_counted = head.size() == 1 && head.front() == "output" && counted;
        // "first 6 samples of h[n]": the samples of the sequence written by its own symbol name it too.
        const std::vector<std::string> &of = asked_phrase(ask_tok_).complement;
        bool of_own_symbol = primary && of.size() == 1 && of.front() == unicode::lower(primary->symbol);
        if (primary && is_sample_sequence(*primary) && (asks_for_samples(head) || output_counted) &&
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
        add_words(known, proc_.keywords);
        for (const OutputSpec &o : proc_.outputs)
            known.merge(qualifier_set(o));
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
            std::vector<std::string_view> pieces = split_all(w, '-');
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
                return one_of(kComesOut, w);
            };
            const bool plain_out = std::any_of(words.begin(), words.end(), comes_out) &&
                                   std::all_of(words.begin(), words.end(), [&](const std::string &w) {
                                       return is_stop_word(w) || comes_out(w);
                                   });
            samples_counted = !words.empty() && (asks_for_samples(words) || plain_out);
        }
        if ((samples_counted || (!head.empty() && one_of(kOutWords, unicode::lower(head.back())))) &&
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
                std::vector<std::string_view> pieces = split_all(t.lower, '-');
                if (t.kind != TokenKind::Word || pieces.size() != 2 || !one_of(kResponds, pieces.back()))
                    continue;
                // Whole words of the meaning only: a peak-reading meter shows no peak-to-peak value.
                for (const OutputSpec &o : proc_.outputs) {
                    std::vector<std::string> words = meaning_text_words(o.meaning);
                    if (one_of(words, normalize_word(pieces.front())) && !one_of(shown, &o))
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
                       return is_stop_word(w) || one_of(kStart, normalize_word(w));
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
        for (std::string_view piece : split_all(head, '-'))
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
                others.merge(output_word_set(other));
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
    for (std::size_t h = 0; h + 1 < heads.size(); ++h) {
        for (std::string_view piece : split_all(heads[h], '-')) {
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
             one_of(kThings, tok_[last - 1].lower)))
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
        return only_output(proc_, [&](const OutputSpec &o) {
            WordSet m;
            for (const QuestionToken &t : tokenize_question(o.meaning))
                if (t.kind == TokenKind::Word)
                    m.insert(joined_word(t.text));
            return m.contains(a) && (m.contains(b) || b == "not" || b == "un" + a || b == "non" + a);
        });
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
    if (change == tok_.size())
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
                                    !one_of(kUnits, sym.substr(base.size()));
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
        // "switched from coherent BFSK to BPSK": the scheme left is named, not asked.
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
            all && one_of(said, *all)) {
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
        if (!is_generic_word(w) && !one_of(general, w))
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
            auto has = [&](const std::string &w) { return one_of(words, w); };
            bool leads = !words.empty() && one_of(named, words.front());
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

// "half the null-to-null width", "a third of the capacity", "three times the first null", "10 % of the bin
// spacing", "the square root of", "the total for both", "conv ..., full length": a word that scales or combines
// the result shown, which that result's own meaning does not say, asks for something this reading does not give.
// In the asked clause it may stand a few words before the result's own word; elsewhere only right before it.
// "full" does so only before the result's own name ("full convolution" is the whole result).
void Reader::asked_result_modified() {
    const std::string shown = out_.target ? *out_.target : proc_.primary;
    const OutputSpec *o = output_named(shown);
    if (!o)
        return;
    // The words of every result: a part or multiple of another result is no more given than one of this one.
    WordSet words;
    for (const OutputSpec &x : proc_.outputs)
        words.merge(output_word_set(x));
    const std::string meaning = unicode::lower(o->meaning);
    const std::string name = unicode::lower(proc_.name);
    // "by how many dB does it exceed the floor", "how much higher is", "the difference between": the result
    // against another asks for neither. A comparative compares only right after "how much" or "how many dB"
    // ("more than 40 dB" is a requirement, "how many times more" a ratio).
    static constexpr std::string_view kComparing[] = {"exceed", "exceeds", "exceeding", "difference", "more",
                                                      "higher", "lower", "less", "greater", "larger", "smaller"};
    auto [start, end] = asked_clause(tok_);
    end = std::min(end, tok_.size());
    for (std::size_t k = start; k < end; ++k) {
        bool how = (k >= 2 && tok_[k - 2].lower == "how") ||
                   (k >= 3 && tok_[k - 3].lower == "how" && tok_[k - 2].lower == "many" && tok_[k - 1].lower != "times");
        const std::string_view *last = std::begin(kComparing) + (how ? std::size(kComparing) : 4);
        if (std::find(std::begin(kComparing), last, tok_[k].lower) != last && meaning.find(tok_[k].lower) == std::string::npos &&
            (tok_[k].lower != "difference" || (k + 1 < tok_.size() && (tok_[k + 1].lower == "between" || tok_[k + 1].lower == "to")))) {
            doubt(fmt::format("the question asks for '{}', which this reading does not give", tok_[k].text));
            return;
        }
    }
    // "capacity ..., per MHz of bandwidth", "the loss per km": the result over a unit of some quantity, which no
    // result is unless its meaning says so ("bit/s per Hz" is a unit of its own). "0 dBm ..., per channel, for 4
    // channels": the result shared out among things the question counts.
    for (std::size_t k = start; k + 1 < end && meaning.find(" per ") == std::string::npos; ++k) {
        if (tok_[k].lower != "per" || tok_[k + 1].kind != TokenKind::Word)
            continue;
        // (not "bit/s per Hz", a unit of its own)
        bool of_unit = k > start && !unit_token_[k - 1] && !tok_[k - 1].lower.starts_with("db") && !parse_unit(tok_[k - 1].text);
        auto unit = parse_unit(tok_[k + 1].text);
        bool per_unit = of_unit && unit && !is_dimensionless(unit->dim);
        const std::string thing = normalize_word(tok_[k + 1].lower);
        bool counted = false;
        for (std::size_t n = 0; n + 1 < tok_.size() && !counted && !per_unit; ++n)
            counted = tok_[n].kind == TokenKind::Number && tok_[n].value >= 2.0 && tok_[n + 1].kind == TokenKind::Word &&
                      normalize_word(tok_[n + 1].lower) == thing && tok_[n + 1].lower != thing;
        if (per_unit || counted) {
            doubt(fmt::format("the question asks for '{}', which this reading does not give", typed_text(tok_, k, k + 2)));
            return;
        }
    }
    // "..., time-reversed?", "inverse DFT of X, scaled by N", "then decimated by 2": an operation on a sequence or
    // a value that nothing this capability says of itself does.
    // All the capability says of itself, gathered only where a word below needs it: most questions have none.
    std::optional<std::string> own_text;
    auto own = [&]() -> const std::string & {
        if (!own_text) {
            own_text = name + " " + unicode::lower(proc_.method);
            for (const std::string &a : proc_.assumptions)
                *own_text += " " + unicode::lower(a);
            for (const InputSpec &in : proc_.inputs)
                *own_text += " " + unicode::lower(in.meaning);
            for (const OutputSpec &x : proc_.outputs)
                *own_text += " " + unicode::lower(x.meaning);
        }
        return *own_text;
    };
    {
        static constexpr std::string_view kOperations[] = {"reversed", "reverse",      "conjugated", "decimated",
                                                           "upsampled", "downsampled", "interpolated", "scaled",
                                                           "negated",  "cubed"};
        for (std::size_t k = 0; k < tok_.size(); ++k) {
            std::string_view w = tok_[k].lower;
            if (std::size_t dash = w.rfind('-'); dash != std::string_view::npos)
                w.remove_prefix(dash + 1);
            if (!w.ends_with("ed") && w != "reverse")
                continue;
            // (not "at the decimated rate": a rate said as it is)
            bool attributive = k > 0 && (tok_[k - 1].lower == "the" || tok_[k - 1].lower == "a" || tok_[k - 1].lower == "an");
            // ("normalised by its length": a division, where "normalized frequency" is a quantity)
            bool divided = (w == "normalized" || w == "normalised") && k + 1 < tok_.size() && tok_[k + 1].lower == "by";
            if (tok_[k].kind == TokenKind::Word && !attributive &&
                (one_of(kOperations, w) || divided) &&
                own().find(w.substr(0, w.size() - 2)) == std::string::npos) {
                doubt(fmt::format("'{}' changes what is computed, which this reading does not read", tok_[k].text));
                return;
            }
        }
    }
    // "Peak-to-peak value of the 3rd harmonic": the asked result in a measure no result is given in.
    {
        const bool any_peak_to_peak = std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [](const OutputSpec &x) {
            std::string m = unicode::lower(x.symbol + " " + x.meaning);
            return m.find("peak-to-peak") != std::string::npos || m.find("peak to peak") != std::string::npos ||
                   m.find("vpp") != std::string::npos;
        });
        const std::vector<std::string> &head = asked_.head;
        for (std::size_t h = 0; !any_peak_to_peak && h < head.size(); ++h) {
            std::string w = unicode::lower(head[h]);
            bool three = w == "peak" && h + 2 < head.size() && unicode::lower(head[h + 1]) == "to" &&
                         unicode::lower(head[h + 2]) == "peak";
            if (w == "peak-to-peak" || w == "pp" || w == "p-p" || three) {
                auto typed = std::find_if(tok_.begin(), tok_.end(), [&](const QuestionToken &t) { return t.lower == w; });
                std::string said = typed == tok_.end() ? w : typed->text;
                doubt(fmt::format("the question asks for the result '{}{}', which this reading does not give", said,
                                  three ? " to peak" : ""));
                return;
            }
        }
    }
    // "... over 1 MHz? And what if the bandwidth doubles?": a second case asked after the question, which one
    // answer does not give.
    for (std::size_t k = 1; k + 1 < tok_.size(); ++k) {
        std::size_t b = tok_[k].lower == "and" ? k + 1 : k;
        if (tok_[k - 1].text != "?" || b + 1 >= tok_.size())
            continue;
        const std::string &w = tok_[b].lower, &x = tok_[b + 1].lower;
        if ((w == "what" || w == "how") && (x == "if" || x == "about")) {
            doubt(fmt::format("the question asks a second case, '{}'", typed_text(tok_, k, b + 2)));
            return;
        }
    }
    // "one-way Doppler", "the return trip only" of an echo, which travels both ways; "round-trip path loss" of a
    // path taken once.
    {
        auto echo = [&] { return own().find("echo") != std::string::npos || own().find("monostatic") != std::string::npos; };
        for (std::size_t k = 0; k < tok_.size(); ++k) {
            const std::string &w = tok_[k].lower;
            auto next_is = [&](std::string_view x) { return k + 1 < tok_.size() && tok_[k + 1].lower == x; };
            bool one_way = w == "one-way" || (w == "one" && next_is("way")) ||
                           (w == "trip" && k > 0 && (tok_[k - 1].lower == "single" || tok_[k - 1].lower == "return") && next_is("only"));
            bool both_ways = w == "round-trip" || w == "two-way" || (w == "round" && next_is("trip")) ||
                             (w == "there" && next_is("and") && k + 2 < tok_.size() && tok_[k + 2].lower == "back");
            if ((one_way && echo()) || (both_ways && !echo())) {
                std::size_t last = (w == "one" || w == "round") ? k + 1 : w == "there" ? k + 2 : w == "trip" ? k + 1 : k;
                std::size_t first = w == "trip" ? k - 1 : k;
                doubt(fmt::format("the question asks for '{}', which this reading does not give", typed_text(tok_, first, last + 1)));
                return;
            }
        }
    }
    // "only the odd bins", "rounded to the nearest integer": a part of the result, or the result rounded, which
    // it is not given as.
    for (std::size_t k = start; k + 1 < end; ++k) {
        static constexpr std::string_view kParts[] = {"bin", "sample", "coefficient", "value", "element", "output"};
        static constexpr std::string_view kWholes[] = {"integer", "whole", "hundred", "thousand", "ten"};
        bool part = (tok_[k].lower == "odd" || tok_[k].lower == "even") && one_of(kParts, normalize_word(tok_[k + 1].lower));
        bool rounded = tok_[k].lower == "nearest" && one_of(kWholes, tok_[k + 1].lower);
        if (part || rounded) {
            doubt(fmt::format("the question asks for '{}', which this reading does not give", typed_text(tok_, k, k + 2)));
            return;
        }
    }
    // "the middle sample", "the last sample only": one element of a sequence the result gives whole.
    const bool sequence = (meaning.find("samples") != std::string::npos && meaning.find("in samples") == std::string::npos &&
                           meaning.find("number of") == std::string::npos) ||
                          meaning.find("coefficients") != std::string::npos || meaning.find("for every") != std::string::npos ||
                          meaning.find("[n]") != std::string::npos;
    for (std::size_t k = start; sequence && k + 1 < end; ++k) {
        // ("the largest coefficient": an element picked by its size)
        static constexpr std::string_view kPlaces[] = {"last",    "final",   "middle",   "centre",  "center", "first",
                                                       "second",  "third",   "largest",  "smallest", "biggest",
                                                       "highest", "lowest",  "maximum",  "minimum"};
        static constexpr std::string_view kElements[] = {"sample", "value", "element", "term", "coefficient", "bin", "output"};
        // Not "zeros before the first sample": a place in time.
        static constexpr std::string_view kTime[] = {"before", "after", "from", "since", "until", "past", "beyond", "to"};
        std::size_t b = k > 0 && tok_[k - 1].lower == "the" ? k - 1 : k;
        if (one_of(kPlaces, tok_[k].lower) && one_of(kElements, normalize_word(tok_[k + 1].lower)) &&
            !(b > 0 && one_of(kTime, tok_[b - 1].lower))) {
            doubt(fmt::format("the question asks for '{}', which this reading does not give alone", typed_text(tok_, k, k + 2)));
            return;
        }
    }
    const bool both = std::any_of(tok_.begin() + static_cast<std::ptrdiff_t>(start), tok_.begin() + static_cast<std::ptrdiff_t>(end),
                                  [](const QuestionToken &t) { return t.lower == "both"; });
    // The modifier at k, as the first token to quote and the word the meaning would say it by; k itself is
    // its last token.
    auto modifier = [&](std::size_t k) -> std::optional<std::pair<std::size_t, std::string_view>> {
        static constexpr std::string_view kScaling[] = {"half",    "one-half",   "twice",       "double",    "triple", "quarter",
                                                        "halved",  "doubled",    "squared",     "reciprocal", "one-quarter",
                                                        "one-third", "full"};
        static constexpr std::string_view kParts[] = {"third", "fifth", "tenth"};
        static constexpr std::string_view kCounts[] = {"two", "three", "four", "five", "ten"};
        const std::string &w = tok_[k].lower;
        auto next_is = [&](std::string_view x) { return k + 1 < tok_.size() && tok_[k + 1].lower == x; };
        auto before = [&](std::size_t n) { return k >= n ? tok_[k - n].lower : std::string(); };
        if (tok_[k].kind != TokenKind::Word && w != "%")
            return std::nullopt;
        if (one_of(kScaling, w))
            return std::pair{k, std::string_view(w)};
        if (one_of(kParts, w) && (before(1) == "a" || before(1) == "one") && next_is("of"))
            return std::pair{k - 1, std::string_view(w)};
        // ("three times" is read as a number: quoted from "times", as typed)
        if (w == "times" && k > 0 && before(2) != "many" &&
            (one_of(kCounts, before(1)) || tok_[k - 1].kind == TokenKind::Number))
            return std::pair{k, std::string_view(w)};
        if ((w == "%" || w == "percent") && k > 0 && tok_[k - 1].kind == TokenKind::Number && next_is("of"))
            return std::pair{k - 1, std::string_view("percent")};
        if ((w == "square" && (next_is("of") || next_is("root"))) || (w == "sum" && next_is("of")))
            return std::pair{k, std::string_view(w)};
        // ("the total power in both sidebands" of a result that is both's)
        if ((w == "total" || w == "combined") && both && meaning.find("both") == std::string::npos)
            return std::pair{k, std::string_view(w)};
        return std::nullopt;
    };
    // A word of the result shown ("Carson's", "null-to-null"); "full" only before the result's own name.
    auto names_result = [&](const QuestionToken &t, bool full) {
        std::string said = t.lower;
        if (said.ends_with("'s"))
            said.resize(said.size() - 2);
        for (std::string_view piece : split_all(said, '-'))
            if (full ? normalize_word(piece) == normalize_word(unicode::lower(shown)) : words.contains(normalize_word(piece)))
                return t.kind == TokenKind::Word;
        return false;
    };
    // "Carson's band, one side only", "the one-sided Carson bandwidth": one side of a result that spans both,
    // where the result is not said of one side. Not "200 kHz either side", "a one-sided decay".
    const bool sided = std::any_of(proc_.assumptions.begin(), proc_.assumptions.end(), [](const std::string &a) {
        return unicode::lower(a).find("sided") != std::string::npos;
    });
    if (meaning.find("side") == std::string::npos && !sided)
        for (std::size_t k = start + 1; k < end; ++k) {
            static constexpr std::string_view kOne[] = {"one", "each", "either", "per", "single"};
            static constexpr std::string_view kSided[] = {"one-sided", "single-sided"};
            bool side = normalize_word(tok_[k].lower) == "side" && one_of(kOne, tok_[k - 1].lower) &&
                        std::any_of(tok_.begin() + static_cast<std::ptrdiff_t>(start), tok_.begin() + static_cast<std::ptrdiff_t>(k - 1),
                                    [&](const QuestionToken &t) { return names_result(t, false); }) &&
                        !(k >= 2 && (tok_[k - 2].kind == TokenKind::Number || unit_token_[k - 2]));
            bool one_sided = one_of(kSided, tok_[k].lower) &&
                         std::any_of(tok_.begin() + static_cast<std::ptrdiff_t>(k + 1), tok_.begin() + static_cast<std::ptrdiff_t>(std::min(end, k + 3)),
                                     [&](const QuestionToken &t) { return names_result(t, false); });
            if (side || one_sided) {
                doubt(fmt::format("the question asks for '{}', which this reading does not give", typed_text(tok_, side ? k - 1 : k, k + 1)));
                return;
            }
        }
    // "Carson bandwidth halved", "then double it", "..., times two": the same said after the result.
    auto said_after = [&](std::size_t k) -> std::optional<std::pair<std::size_t, std::size_t>> {
        static constexpr std::string_view kDone[] = {"halved", "doubled", "tripled", "squared"};
        static constexpr std::string_view kDo[] = {"half", "halve", "double", "triple", "square"};
        const QuestionToken &next = tok_[k + 1];
        // (", doubled?" closing the question: whatever it doubles, the result shown is not it)
        bool closing = k > 0 && tok_[k - 1].text == "," && (next.text == "?" || next.text == "." || next.text == "!");
        if (one_of(kDone, tok_[k].lower) && k > 0 && (names_result(tok_[k - 1], false) || closing))
            return std::pair{closing ? k : k - 1, k};
        if (one_of(kDo, tok_[k].lower) && (next.lower == "it" || next.lower == "that"))
            return std::pair{k, k + 1};
        // "Carson bandwidth divided by the tone frequency", "the VSWR minus one": arithmetic on the result shown
        // ("SER divided by log2 M" of a bit error rate says how that result is worked out).
        auto only_shown = [&](const QuestionToken &t) {
            return std::none_of(proc_.outputs.begin(), proc_.outputs.end(),
                                [&](const OutputSpec &x) { return &x != &*o && unicode::lower(x.symbol) == t.lower; });
        };
        // (", divided by N?" closing the question: arithmetic on whatever it closes)
        bool by = (tok_[k].lower == "divided" || tok_[k].lower == "multiplied") && next.lower == "by";
        if (k > 0 && ((names_result(tok_[k - 1], false) && only_shown(tok_[k - 1])) || (by && tok_[k - 1].text == ",")) &&
            (by || tok_[k].lower == "minus" || tok_[k].lower == "plus"))
            return std::pair{tok_[k - 1].text == "," ? k : k - 1, by ? k + 1 : k};
        // "the carrier plus the upper sideband": a sum asked with a result (a total is such a sum).
        if ((tok_[k].lower == "plus" || tok_[k].lower == "minus") && k > start && k < end && meaning.find("total") == std::string::npos)
            for (std::size_t r = k + 1; r < std::min({end, tok_.size(), k + 4}); ++r)
                if (tok_[r].kind == TokenKind::Word && !is_stop_word(tok_[r].lower) && names_result(tok_[r], false))
                    return std::pair{k, r};
        // ("two" may be read as a number: "times" alone is quoted as typed)
        bool last = k + 2 >= tok_.size() || tok_[k + 2].kind == TokenKind::Symbol;
        if (tok_[k].lower == "times" && k > 0 && tok_[k - 1].text == "," && last &&
            (next.kind == TokenKind::Number || next.lower == "two" || next.lower == "three"))
            return std::pair{k, k};
        return std::nullopt;
    };
    auto doubt_words = [&](std::size_t from, std::size_t to) {
        doubt(fmt::format("the question asks for '{}', which this reading does not give", typed_text(tok_, from, to + 1)));
    };
    static constexpr std::string_view kBetween[] = {"the", "a", "an", "of", "its", "their", "this", "that", "root", "one"};
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
        if (const auto after = said_after(k); after && meaning.find(tok_[k].lower.substr(0, 3)) == std::string::npos)
            return doubt_words(after->first, after->second);
        const auto m = modifier(k);
        if (!m || meaning.find(m->second) != std::string::npos || name.find(m->second) != std::string::npos)
            continue;
        // "the signal is 200 times the noise", "fs is twice fmax": said of something, not asked.
        std::size_t p = m->first > 0 && tok_[m->first - 1].kind == TokenKind::Number ? m->first - 1 : m->first;
        static constexpr std::string_view kBe[] = {"is", "are", "was", "were"};
        static constexpr std::string_view kAsking[] = {"what", "what's", "whats", "which", "how"};
        if (p >= 2 && one_of(kBe, tok_[p - 1].lower) && !one_of(kAsking, tok_[p - 2].lower))
            continue;
        std::size_t j = k + 1;
        while (j < tok_.size() && one_of(kBetween, tok_[j].lower))
            ++j;
        // "half of Carson's bandwidth": within the asked clause the result's word may come a few words on.
        const std::size_t reach = m->second != "full" ? (k >= start && k < end ? std::min(end, j + 3) : j + 3) : j + 1;
        for (std::size_t r = j; r < std::min(reach, tok_.size()) && tok_[r].kind == TokenKind::Word; ++r) {
            if (!names_result(tok_[r], m->second == "full"))
                continue;
            // "twice the sampling rate is 8 kHz": the modified words state a value; they ask nothing.
            if (r + 2 < tok_.size() && (tok_[r + 1].lower == "is" || tok_[r + 1].text == "=") && tok_[r + 2].kind == TokenKind::Number)
                break;
            return doubt_words(m->first, r);
        }
    }
}

} // namespace quvo::reader
