// The Evidence class: the words of the question weighed against one reading, kind by kind of word.
#include "ask/ask_evidence_parts.hpp"

namespace quvo {

namespace evidence_parts {

class Evidence {
public:
    Evidence(const PackModel &pack, const AskModel &model, const std::vector<QuestionToken> &read,
             const std::vector<QuestionToken> &tokens)
        : pack_(pack), model_(model), tok_(tokens), read_(read) {
        for (const QuestionToken &t : read)
            if (t.kind == TokenKind::Word)
                read_words_.push_back(normalize_word(joined_lower(t.text)));
        for (std::size_t i = 0; i < tok_.size(); ++i)
            words_.push_back(tok_[i].kind == TokenKind::Word ? normalize_word(joined_lower(tok_[i].text)) : "");
        // What the question-wide checks look for, found once for every reading.
        asked_ = asked_clause(tok_);
        asked_.second = std::min(asked_.second, tok_.size());
        time_domain_ = asks_time_domain() || list_given_as_transform();
        for (std::size_t i = 0; i < tok_.size(); ++i) {
            asks_what_ = asks_what_ || words_[i] == "what" || words_[i] == "which";
            part_of_cycle_ = part_of_cycle_ || words_[i] == "half" || words_[i] == "quarter" || words_[i] == "third" ||
                             words_[i].starts_with("half") || words_[i].starts_with("quarter");
        }
        find_symbols_asked();
        if (NounPhrase asked = asked_phrase(tok_); !asked.head.empty()) {
            asked_head_ = normalize_word(unicode::lower(asked.head.back()));
            for (const std::string &w : asked.head)
                asked_head_words_.push_back(normalize_word(unicode::lower(w)));
            // "rect pulse amplitude 5, width 10 us, |X(f)| at 150 kHz?": a head right before a number is
            // that value's label, not what is asked.
            std::size_t e = asked.head_end;
            if (e < tok_.size() && (tok_[e].text == "=" || tok_[e].text == ":"))
                ++e;
            head_labels_value_ = e < tok_.size() && tok_[e].kind == TokenKind::Number;
        }
        // The orders the question states, each clause on its own ("3rd-order" is written "3rd-order" or "3 rd-order").
        {
            std::string text;
            for (std::size_t i = 0; i < tok_.size(); ++i) {
                bool joined = i > 0 && !tok_[i].spaced && tok_[i - 1].kind == TokenKind::Number;
                text += (i == 0 || joined ? "" : " ") + unicode::lower(tok_[i].text);
            }
            for (std::size_t from = 0; from < text.size();) {
                std::size_t end = text.find_first_of(".;", from);
                if (end == std::string::npos)
                    end = text.size();
                if (std::optional<int> n = order_written(text.substr(from, end - from)))
                    orders_.push_back(*n);
                from = end + 1;
            }
        }
        for (std::size_t i = asked_.first; i < asked_.second; ++i)
            fraction_ = fraction_ || words_[i] == "fraction" || words_[i] == "percentage" || share_noun(i) ||
                        words_[i] == "proportion";
        out_over_in_ = asked_ratio_direction(tok_) == true;
    }

    void doubt(AskCandidate &c) const {
        const Procedure *p = find_capability(pack_.procedures, c.capability);
        if (p == nullptr)
            return;
        const auto found = model_.evidence_words.find(c.capability);
        if (found == model_.evidence_words.end())
            return;
        const WordSet &own = found->second;
        std::size_t index = model_.capabilities.size();
        for (std::size_t i = 0; i < model_.capabilities.size(); ++i)
            if (model_.capabilities[i].id == c.capability)
                index = i;
        positive_evidence(*p, own, index, c);
        model_words(own, c);
        scope_words(*p, c);
        asked_kind(*p, c);
        direction_words(*p, c);
        qualifiers(*p, c);
        value_words(*p, c);
        labelled_values(*p, c);
        decibel_values(*p, c);
        whole_numbers(*p, c);
        sampling_unsaid(*p, c);
        rate_read_as_content(*p, c);
        asked_past_the_result(*p, c);
        bit_rates(*p, c);
        written_numbers(c);
        transform_direction(*p, c);
        symbol_of_another(*p, c);
        asks_a_given_input(*p, c);
        asked_fraction(*p, c);
        asked_ratio(*p, c);
        asked_what_no_result_is(*p, c);
        asked_the_given_input(*p, c);
        asked_reference(*p, c);
        asked_unit_of_result(c);
        plain_ratio_said(*p, c);
        part_of_a_cycle(*p, c);
        frequency_in_words(c);
        order_of_another(*p, c);
    }

    // Asks the way back in words ("what samples does it come from", "recover") or asks a time-domain result.
    bool asks_way_back() const { return time_domain_ || says_inverse(); }

private:
    const PackModel &pack_;
    const AskModel &model_;
    const std::vector<QuestionToken> &tok_;
    std::vector<std::string> words_; // normalised, hyphens joined; empty for other tokens
    // "in Hz": where, which; "in nepers": where, and no unit a result is given in
    mutable std::optional<std::vector<std::pair<std::size_t, std::optional<UnitReading>>>> asked_units_;
    std::vector<std::string> read_words_; // the words after synonyms and typo corrections
    const std::vector<QuestionToken> &read_;
    std::pair<std::size_t, std::size_t> asked_{0, 0};
    bool time_domain_ = false, asks_what_ = false, part_of_cycle_ = false, fraction_ = false;
    bool out_over_in_ = false; // "Pout/Pin", "output-to-input ratio" asked
    std::vector<std::size_t> symbols_asked_;
    std::string asked_head_; // the last word of the asked noun phrase
    std::vector<std::string> asked_head_words_;
    bool head_labels_value_ = false;
    std::vector<int> orders_; // filter orders the question states

    // "a share of the power", not "two signals share the channel".
    bool share_noun(std::size_t i) const {
        if (words_[i] != "share")
            return false;
        if (i + 1 < words_.size() && words_[i + 1] == "of")
            return true;
        const std::string before = i > 0 ? words_[i - 1] : std::string();
        return before == "a" || before == "the" || before == "what" || before == "which" || before == "its";
    }

    // A qualifier the reading took in by converting its value.
    static bool read_in(const AskCandidate &c, std::size_t i) {
        return one_of(c.qualifiers_read, i);
    }

    void add(AskCandidate &c, std::string text) const {
        if (!one_of(c.doubts, text))
            c.doubts.push_back(std::move(text));
    }

    // "Es/N0" is one name.
    std::string word_at(std::size_t i) const {
        if (i + 2 < tok_.size() && tok_[i + 1].text == "/" && !tok_[i + 1].spaced && !tok_[i + 2].spaced &&
            tok_[i + 2].kind == TokenKind::Word)
            return words_[i] + unicode::lower(tok_[i + 2].text);
        return words_[i];
    }

    // A word at most a few capabilities use tells this one from the others. "frequency" or "power", which
    // many share, fit as many questions outside the pack as inside it.
    bool telling(const std::string &w) const {
        auto it = model_.word_weights.find(w);
        return it == model_.word_weights.end() || it->second >= rare_word_threshold(model_);
    }

    // An answer needs a word of its capability that tells it from the others: values and units alone fit
    // many questions outside the pack ("how far does a stone fall in 2 s"), and so does a word that many
    // capabilities share ("what frequency does the interferer fold down to").
    // The question asks for this result by name: its own symbol as the capability writes it ("What's T
    // for a 2.5 MHz clock?"), or every word of its meaning in the asked words ("what frequency is that").
    bool asks_for(const Procedure &p, const std::string &target) const {
        if (std::any_of(tok_.begin(), tok_.end(),
                        [&](const QuestionToken &t) { return t.kind == TokenKind::Word && t.text == target; }))
            return true;
        auto o = std::find_if(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &x) { return x.symbol == target; });
        if (o == p.outputs.end())
            return false;
        // "Pout/Pin?", "the output power as a fraction of the input": a ratio P2/P1 asked by its two ends.
        if (out_over_in_ && (o->meaning.ends_with("P2/P1") || o->meaning.ends_with("V2/V1")))
            return true;
        // "the gain in dB at 1 kHz": the level of another result, asked with its unit, asks for that result.
        if (o->meaning.starts_with("20 log10 ") && o->meaning.ends_with(" in dB")) {
            std::string_view inner = std::string_view(o->meaning).substr(9, o->meaning.size() - 9 - 6);
            auto of = std::find_if(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &x) { return x.meaning == inner; });
            bool db = std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
                return t.kind == TokenKind::Word && (t.lower == "db" || t.lower == "decibels");
            });
            if (of != p.outputs.end() && db && asks_for(p, of->symbol))
                return true;
        }
        std::vector<std::string> asked = asked_word_forms(asked_words(tok_));
        for (std::string &w : asked) // "freq?" asks for the frequency
            if (std::optional<std::string_view> whole = word_abbreviation(w))
                w = normalize_word(*whole);
        // "by what factor", "how many times": an engineer's word for the target's own symbol. ("How long"
        // asks a length of anything.)
        std::vector<std::string> read = read_as_output_words(p, asked);
        auto after_how = [&](const std::string &w) {
            for (std::size_t i = 1; i < tok_.size(); ++i)
                if (words_[i] == w && words_[i - 1] == "how")
                    return true;
            return false;
        };
        for (std::size_t i = 0; i < read.size() && i < asked.size(); ++i)
            if (read[i] != asked[i] && read[i] == unicode::lower(target) && !after_how(asked[i]))
                return true;
        std::size_t words = 0;
        for (const ContentWord &w : content_words(o->meaning)) {
            if (is_generic_word(w.word))
                continue;
            ++words;
            // "the lowest Eb/N0" asks for the "minimum Eb/N0": an asked word may stand for the meaning's word.
            auto stands_for = [&](const std::string &a) {
                std::vector<std::string_view> also = output_synonyms(a);
                return a == w.word || one_of(also, w.word);
            };
            if (std::none_of(asked.begin(), asked.end(), stands_for))
                return false;
        }
        return words > 0;
    }

    // "aliases", "aliasing", "aliased": an inflected form of a word of the capability, or nothing.
    static std::string own_base(const WordSet &own, const std::string &w) {
        if (unicode::code_point_count(w) < 6)
            return {};
        for (std::string_view end : {"es", "ing", "ed"}) {
            if (!w.ends_with(end))
                continue;
            std::string stem = w.substr(0, w.size() - end.size());
            for (const std::string &x : {normalize_word(stem), normalize_word(stem + "e")})
                if (unicode::code_point_count(x) >= 4 && own.contains(x))
                    return x;
        }
        return {};
    }

    // "1 MS/s", "500 kS/s": samples per second written as a unit.
    bool rate_in_samples() const {
        for (std::size_t i = 0; i + 1 < tok_.size(); ++i)
            if (tok_[i].kind == TokenKind::Word && tok_[i].text.ends_with("S") && tok_[i + 1].text == "/")
                return true;
        return false;
    }

    // "where does it land", "which frequency will appear in the samples", "what does it fold to": where a
    // sampled tone is seen is its apparent frequency, when the question says it is sampled.
    bool seen_after_sampling(const Procedure &p, const WordSet &own, const AskCandidate &c) const {
        if (!own.contains("apparent"))
            return false;
        static constexpr std::string_view kAlone[] = {"appear", "appears", "land", "lands", "fold", "folds", "seem", "seems"};
        static constexpr std::string_view kWithUp[] = {"show", "shows", "end", "ends"};
        bool seen = false, sampled = false;
        for (std::size_t i = 0; i < words_.size(); ++i) {
            const std::string &w = words_[i];
            // "sampling a 9.5 kHz whistle at 8 kHz": the rate comes after the thing sampled, which the
            // placing of values does not always follow; evidence only where the value sampled was read as the
            // frequency sampled, not as the rate.
            // ("sampling the sensor at 1.2 kHz": a device sampled, its rate after "at", asks nothing of that.)
            if (w.starts_with("sampl") && i + 2 < words_.size() &&
                (words_[i + 1] == "a" || words_[i + 1] == "an" || words_[i + 1] == "the") &&
                tok_[i + 2].kind == TokenKind::Number && !sampled_value_read(p, c, i + 2))
                return false;
            // "goes into a converter running at 10 kHz", "digitized at": a converter samples.
            // A recorder or a codec samples what it records.
            sampled = sampled || w.starts_with("sampl") || w == "adc" || w == "converter" || w == "daq" ||
                      w == "recorder" || w == "recording" || w == "codec" || w == "logging" || w == "logged" ||
                      w.starts_with("digitiz") || w.starts_with("digitis");
            bool up = i + 1 < words_.size() && words_[i + 1] == "up"; // "show up", "end up"
            // "what freq do I see", "what frequency will it show me": a frequency asked, then seen or shown.
            static constexpr std::string_view kSee[] = {"see", "observe", "observed", "show", "display"};
            bool asked_seen = false;
            if (one_of(kSee, w)) {
                bool frequency = false;
                for (std::size_t j = i; j > 0 && i - j < 8 && !asked_seen; --j) {
                    const std::string &b = words_[j - 1];
                    if (tok_[j - 1].text == "." || tok_[j - 1].text == "?" || tok_[j - 1].text == ";")
                        break;
                    frequency = frequency || b == "frequency" || b == "freq";
                    asked_seen = frequency && (b == "what" || b == "which");
                }
            }
            seen = seen || asked_seen || one_of(kAlone, w) || (up && one_of(kWithUp, w));
        }
        return seen && (sampled || rate_in_samples());
    }

    // The value at token k is read as a frequency input that is not the sampling rate.
    bool sampled_value_read(const Procedure &p, const AskCandidate &c, std::size_t k) const {
        if (k >= tok_.size() || tok_[k].kind != TokenKind::Number)
            return false;
        for (const auto &[symbol, value] : c.inputs) {
            auto spec = std::find_if(p.inputs.begin(), p.inputs.end(), [&](const InputSpec &in) { return in.symbol == symbol; });
            if (spec != p.inputs.end() && spec->kind == "frequency" &&
                unicode::lower(spec->meaning).find("sampling") == std::string::npos && value.is_text() &&
                value.text().starts_with(tok_[k].text + " "))
                return true;
        }
        return false;
    }

    // "how far apart in time can the samples be": the spacing of samples asked is a sampling interval.
    bool asks_sample_spacing(const WordSet &own) const {
        if (!own.contains("interval") || !own.contains("sampling"))
            return false;
        // Only of a signal whose content is said ("content up to 250 kHz", "band-limited to 20 kHz"): "samples
        // taken at 8 kHz" states the rate, whose spacing is its period, not the Nyquist interval.
        static constexpr std::string_view kContent[] = {"content", "up", "bandlimited", "band-limited", "limited",
                                                        "highest", "bandwidth", "components", "extends"};
        bool apart = false, samples = false, content = false;
        for (std::size_t i = 0; i < words_.size(); ++i) {
            apart = apart || (words_[i] == "far" && i + 1 < words_.size() && words_[i + 1] == "apart");
            samples = samples || words_[i] == "sample" || words_[i] == "samples";
            content = content || one_of(kContent, words_[i]);
            if ((words_[i] == "taken" || words_[i].starts_with("sampl") || words_[i] == "rate") && i + 1 < words_.size() &&
                words_[i + 1] == "at")
                return false;
        }
        return apart && samples && content;
    }

    // "how many milliseconds of signal does one frame cover", "what acquisition time is that capture": a time
    // asked of a capture, frame or record is the record's length, where that is the result chosen.
    bool asks_record_time(const Procedure &p, const AskCandidate &c) const {
        if (!c.target)
            return false;
        auto out = std::find_if(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &o) { return o.symbol == *c.target; });
        if (out == p.outputs.end() || out->kind != "time" || unicode::lower(out->meaning).find("record") == std::string::npos)
            return false;
        static constexpr std::string_view kTime[] = {"second", "millisecond", "microsecond", "ms", "us", "µs", "time", "duration"};
        static constexpr std::string_view kRecord[] = {"signal", "capture", "frame", "record", "acquisition", "buffer", "block"};
        bool time = false, record = false;
        for (std::size_t i = asked_.first; i < asked_.second && i < words_.size(); ++i)
            time = time || one_of(kTime, words_[i]);
        for (const std::string &w : words_)
            record = record || one_of(kRecord, w);
        return time && record;
    }

    // "by how many samples is the echo delayed relative to the pulse": how late one of two sequences read
    // comes, asked, is the lag a correlation of them gives.
    bool asks_lateness(const Procedure &p, const AskCandidate &c) const {
        static constexpr std::string_view kLate[] = {"late", "later", "delayed", "behind", "lagging"};
        if (!c.target || c.inputs.size() != 2 || std::any_of(c.inputs.begin(), c.inputs.end(), [](const auto &in) {
                return !in.second.is_json() || !in.second.json().is_array();
            }))
            return false;
        auto out = std::find_if(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &o) { return o.symbol == *c.target; });
        if (out == p.outputs.end() || !out->meaning.starts_with("lag "))
            return false;
        for (std::size_t i = asked_.first; i < asked_.second; ++i)
            if (one_of(kLate, tok_[i].lower))
                return true;
        return pair_delay_said(tok_, asked_.first, asked_.second);
    }

    // Inputs of the reading written with their own symbols: "b = [1], a = [1, -0.5]".
    std::size_t labelled_inputs(const AskCandidate &c) const {
        std::size_t n = 0;
        for (const auto &[symbol, value] : c.inputs)
            for (std::size_t i = 0; i + 2 < tok_.size(); ++i)
                if ((tok_[i + 1].text == "=" || tok_[i + 1].text == ":") && tok_[i].text == symbol) {
                    ++n;
                    break;
                }
        return n;
    }

    // The shapes a power of e that falls off with time names, starting at token i.
    std::vector<const char *> decay_said(std::size_t i) const {
        std::size_t k = i + 1;
        if (!(tok_[i].lower == "e" && k < tok_.size() && tok_[k].text == "^") && tok_[i].lower != "exp")
            return {};
        if (tok_[i].lower == "e")
            ++k;
        while (k < tok_.size() && tok_[k].text == "(")
            ++k;
        // "e^(-jωn)" turns; it does not fall off.
        if (k + 1 >= tok_.size() || tok_[k].text != "-" || tok_[k + 1].lower.starts_with("j"))
            return {};
        if (tok_[k + 1].text == "|")
            return {"exponential", "doublesided"};
        return {"exponential"};
    }

    // "a 3.1 kHz sine looks like what frequency after sampling": two words of the name in its order, each
    // shared by many capabilities, together name this one.
    bool says_name_phrase(const Procedure &p) const {
        std::vector<std::string> name;
        for (const QuestionToken &t : tokenize_question(p.name))
            if (t.kind == TokenKind::Word && !is_stop_word(t.lower))
                name.push_back(normalize_word(joined_lower(t.text)));
        std::vector<std::string> said;
        for (std::size_t i = 0; i < tok_.size(); ++i) {
            if (tok_[i].kind == TokenKind::Word && is_stop_word(tok_[i].lower))
                continue;
            said.push_back(words_[i]); // a number or a sign breaks the phrase
        }
        for (std::size_t k = 0; k + 1 < name.size(); ++k)
            for (std::size_t i = 0; i + 1 < said.size(); ++i)
                if (!said[i].empty() && said[i] == name[k] && said[i + 1] == name[k + 1] &&
                    !is_generic_word(name[k]) && !is_generic_word(name[k + 1]))
                    return true;
        return false;
    }

    void positive_evidence(const Procedure &p, const WordSet &own, std::size_t index, AskCandidate &c) const {
        bool shared = false;
        auto found = [&](const std::string &w) {
            if (telling(w))
                return true;
            shared = true;
            return false;
        };
        // "how much", "how many", "how long" ask; they say nothing of a capability.
        auto asking = [&](std::size_t i) {
            return i > 0 && words_[i - 1] == "how" && (words_[i] == "much" || words_[i] == "many" || words_[i] == "long");
        };
        // "the total of 5, 7 and 9": a word that only gathers ("total", "overall") names no capability.
        auto gathering = [&](const std::string &w) { return w == "total" || w == "overall" || w == "combined"; };
        for (std::size_t i = 0; i < tok_.size(); ++i) {
            const std::string &w = words_[i];
            if (unicode::code_point_count(w) < 2 || is_stop_word(w) || is_generic_word(w) || asking(i) || gathering(w))
                continue;
            bool unit = i > 0 && tok_[i - 1].kind == TokenKind::Number && parse_unit(tok_[i].text).has_value();
            if (!unit && own.contains(w) && found(w))
                return;
            if (is_kind_of(w, own) && found(w)) // "biquad coefficients" of an IIR design
                return;
            if (std::string base = own_base(own, joined_lower(tok_[i].text)); !unit && !base.empty() && found(base))
                return;
            std::string lower = unicode::lower(tok_[i].text);
            if (!unit && !own.contains(w) && own.contains(lower) && found(lower))
                return;
            if (i + 2 < tok_.size() && own.contains(word_at(i)) && found(word_at(i)))
                return;
        }
        // "the lowest rate that avoids aliasing": an engineer's phrase for a rare word of the name.
        {
            std::unordered_set<std::string> plain, hyphened;
            for (const QuestionToken &t : tok_) {
                if (t.kind != TokenKind::Word)
                    continue;
                std::string w = t.lower;
                std::erase(w, '\'');
                if (w.find('-') == std::string::npos)
                    plain.insert(normalize_word(w));
                else
                    hyphened.insert(std::move(w));
            }
            for (const ContentWord &w : content_words(p.name))
                if (says_name_word_otherwise(w.word, plain, hyphened) && found(w.word))
                    return;
            // "a constant input" says the "DC" of a name: a two-letter word no content word holds.
            for (const QuestionToken &t : tokenize_question(p.name))
                if (t.kind == TokenKind::Word && t.lower.size() == 2 && says_name_word_otherwise(t.lower, plain, hyphened) &&
                    found(t.lower))
                    return;
        }
        for (std::size_t i = 0; i < read_words_.size(); ++i) {
            const std::string &w = read_words_[i];
            if (unicode::code_point_count(w) >= 3 && !is_stop_word(w) && !is_generic_word(w) && !parse_unit(w) && !gathering(w) &&
                !(i > 0 && read_words_[i - 1] == "how" && (w == "much" || w == "many" || w == "long")) &&
                (own.contains(w) || is_capability_word(model_, index, w)) && found(w))
                return;
        }
        if ((c.target && asks_for(p, *c.target)) || labelled_inputs(c) >= 2 || says_name_phrase(p) || seen_after_sampling(p, own, c) || asks_sample_spacing(own) ||
            asks_lateness(p, c) || asks_record_time(p, c))
            return;
        // "X[k] = [..]. Give me back x[n].": a transform given and its time-domain sequence asked is the way back.
        if (time_domain_ && names_inverse(p.name))
            return;
        // "Filter [1, 2, 3] through H(z) = ...": an order, opening its sentence, to pass a signal through a
        // system says the system's output.
        if (unicode::lower(p.name).find("output") != std::string::npos && orders_passing_through(tok_))
            return;
        // "null out a 19 kHz pilot tone": to null a frequency out is to notch it.
        for (std::size_t i = 0; i + 1 < words_.size(); ++i)
            if (words_[i] == "null" && words_[i + 1] == "out" && own.contains("notch") && found("notch"))
                return;
        add(c, shared ? "the question says only words that many capabilities share"
                      : "the question says no word of this capability");
    }

    // "How long is the string?": the asked amount is a length or a time, whatever the capability's result; one
    // that gives no result of that kind answers another question.
    void asked_kind(const Procedure &p, AskCandidate &c) const {
        struct Amount {
            std::string_view word;
            std::array<std::string_view, 2> kinds;
        };
        // ("How far out is the pole" asks a radius, "how fast does it roll off" a slope: not here.)
        static constexpr Amount kAmounts[] = {{"long", {"length", "time"}}, {"heavy", {"mass", ""}},
                                              {"hot", {"temperature", ""}},  {"cold", {"temperature", ""}},
                                              {"warm", {"temperature", ""}}, {"old", {"time", ""}},
                                              {"often", {"frequency", ""}}};
        for (std::size_t i = 0; i + 1 < tok_.size(); ++i) {
            if (tok_[i].lower != "how")
                continue;
            for (const Amount &a : kAmounts) {
                if (tok_[i + 1].lower != a.word)
                    continue;
                // "how long is the convolution": a count of samples named a length is one too.
                bool gives = std::any_of(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &o) {
                    return one_of(a.kinds, o.kind) ||
                           (a.word == "long" && (o.symbol.find("length") != std::string::npos ||
                                                 o.meaning.find("length") != std::string::npos ||
                                                 o.meaning.find("duration") != std::string::npos)) ||
                           // "how often is a bit wrong": a rate or a probability.
                           (a.word == "often" && (o.meaning.find("rate") != std::string::npos ||
                                                  o.meaning.find("probability") != std::string::npos));
                });
                if (!gives)
                    add(c, fmt::format("the question asks how {}, which this capability does not give", a.word));
            }
        }
    }

    // "the power in each sideband", "the total sideband power": the sideband is the asked output's scope, and
    // "each" is one sideband where "both" or "total" is the two. A target that does not say it answers
    // another question.
    void scope_words(const Procedure &p, AskCandidate &c) const {
        if (!c.target)
            return;
        auto target = std::find_if(p.outputs.begin(), p.outputs.end(),
                                   [&](const OutputSpec &o) { return o.symbol == *c.target; });
        if (target == p.outputs.end())
            return;
        std::string meaning = unicode::lower(target->meaning);
        // "total power, carrier plus sidebands": sidebands a total includes are part of it, not its scope.
        if (meaning.starts_with("total") && total_with_parts_asked(tok_))
            return;
        for (std::size_t i = 0; i < tok_.size(); ++i) {
            if (words_[i] != "sideband")
                continue;
            bool other = std::any_of(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &o) {
                return unicode::lower(o.meaning).find("sideband") != std::string::npos;
            });
            if (!other)
                return;
            std::string before = i > 0 ? words_[i - 1] : "";
            // "the sideband power each", "power per sideband": "each" after the noun is one sideband too.
            auto after = [&](std::size_t n) { return i + n < tok_.size() ? words_[i + n] : std::string(); };
            bool one = before == "each" || before == "one" || before == "single" || before == "upper" ||
                       before == "lower" || before == "per" || after(1) == "each" ||
                       (after(1) == "power" && after(2) == "each");
            bool both = before == "both" || before == "two" || before == "total";
            if (meaning.find("sideband") == std::string::npos || (one && meaning.find("one") == std::string::npos) ||
                (both && meaning.find("both") == std::string::npos))
                add(c, fmt::format("the question asks about '{}{}', which {} does not give",
                                   i > 0 ? tok_[i - 1].text + " " : "", tok_[i].text, *c.target));
            return;
        }
    }

    // "fsk" is covered by "bfsk", "psk" by "bpsk"; "coherent" is not covered by "noncoherent". A digital
    // model is any that samples.
    static bool covers(const WordSet &own, const std::string &w) {
        if (own.contains(w) || own.contains("b" + w))
            return true;
        // Another spelling of the capability's own word.
        if ((w == "analogue" && own.contains("analog")) || (w == "chebychev" && own.contains("chebyshev")))
            return true;
        // The FFT computes the DFT: "ifft" is covered by "idft".
        if (std::size_t at = w.find("fft"); at != std::string::npos && own.contains(std::string(w).replace(at, 3, "dft")))
            return true;
        // "at DC" is a frequency, and a sequence's DC is its mean: only a waveform's DC is another wave.
        if (w == "dc")
            return own.contains("frequency") || own.contains("mean");
        // The "b" of binary is the default ("DBPSK" is DPSK), and the "d" of DPSK is its differential detection.
        if (w.size() > 4 && w[1] == 'b' && own.contains(w.substr(0, 1) + w.substr(2)))
            return true;
        if (w == "differential" || w == "differentially")
            return own.contains("dpsk");
        // Coherent detection is the ordinary one: every detector covers it but those that name another.
        // Coherent signals elsewhere add in voltage, which a sum of powers does not cover.
        // "cross-correlated" is what a correlation does.
        if (w == "correlated")
            return own.contains("correlation") || own.contains("crosscorrelation");
        if (w == "wraparound" || w == "circularly" || w == "cyclically")
            return own.contains("circular") || own.contains("cyclic");
        // A radar echo travels out and back.
        if (w == "twoway" || w == "roundtrip")
            return own.contains("echo") || own.contains("radar");
        if (w == "coherent" || w == "coherently")
            return !own.contains("noncoherent") && !own.contains("dpsk") && own.contains("error");
        if (w == "analog" || w == "analogue")
            return !own.contains("digital") && !own.contains("filter") &&
                   (own.contains("sampling") || own.contains("sampled") || own.contains("adc") || own.contains("fs"));
        // A sine's rectified average is the full-wave one; the half-wave average is half of it.
        if (w == "fullwave")
            return own.contains("rectified");
        // A lossless TEM line given by its impedance and electrical length is any such line; only a line
        // given by its geometry (coax) is one kind. A waveguide is no TEM line.
        if (is_line_kind(w))
            return own.contains("quarterwave") || (own.contains("lossless") && own.contains("wavelengths"));
        // Bits and symbols are digital communication's.
        return w == "digital" && (own.contains("bilinear") || own.contains("fs") || own.contains("discrete") ||
                                  own.contains("bit") || own.contains("symbol"));
    }

    // "DBPSK", "OQPSK", "DQPSK": a capital word the model does not know that holds a rarer word of the model
    // as a part, letters added, names a variant no capability covers ("8PSK" only writes the order).
    std::string variant_of(const WordSet &own, std::size_t i) const {
        const QuestionToken &t = tok_[i];
        if (t.kind != TokenKind::Word || t.text.size() < 4 || t.text.size() > 12 ||
            !std::all_of(t.text.begin(), t.text.end(), [](char ch) {
                return (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
            }))
            return {};
        std::string w = unicode::lower(t.text);
        if (covers(own, w) || model_.word_weights.contains(w) || model_.word_weights.contains(normalize_word(w)))
            return {};
        // "IIRC the Eb/N0 is 9 dB": chat shorthand, no scheme's name.
        static constexpr std::array<std::string_view, 4> kChat = {"iirc", "afaik", "afaict", "fwiw"};
        if (among(kChat, w))
            return {};
        for (std::size_t start = 0; start < w.size(); ++start)
            for (std::size_t n = 3; start + n <= w.size(); ++n) {
                if (n == w.size())
                    continue;
                std::string part = w.substr(start, n);
                std::string rest = w.substr(0, start) + w.substr(start + n);
                bool named = own.contains(part) || (model_.word_weights.contains(part) && telling(part));
                if (named && !std::all_of(rest.begin(), rest.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
                    return part;
            }
        return {};
    }

    // "for the STFT", "for an STFT", "for my STFT": the word says what something is for.
    bool for_purpose(std::size_t i) const {
        static constexpr std::array<std::string_view, 7> kDeterminers = {"the", "a", "an", "my", "our", "this", "each"};
        return i >= 2 && words_[i - 2] == "for" && among(kDeterminers, words_[i - 1]);
    }

    // The capability's result depends on how a wave travels: a distance, range, speed or wavelength.
    bool wave_travels(const AskCandidate &c) const {
        auto p = std::find_if(pack_.procedures.begin(), pack_.procedures.end(),
                              [&](const Procedure &x) { return x.key == c.capability; });
        if (p == pack_.procedures.end())
            return true;
        auto travels = [](const std::string &meaning) {
            std::string m = unicode::lower(meaning);
            for (std::string_view w : {"wavelength", "distance", "range", "velocity", "speed", "doppler", "length"})
                if (m.find(w) != std::string::npos)
                    return true;
            return false;
        };
        return travels(p->name) ||
               std::any_of(p->inputs.begin(), p->inputs.end(), [&](const InputSpec &in) { return travels(in.meaning); }) ||
               std::any_of(p->outputs.begin(), p->outputs.end(), [&](const OutputSpec &o) { return travels(o.meaning); });
    }

    // Every input the capability needs is a list, and the reading placed each one.
    bool every_list_placed(const AskCandidate &c) const {
        const Procedure *p = find_capability(pack_.procedures, c.capability);
        if (p == nullptr)
            return false;
        bool any = false;
        for (const InputSpec &in : p->inputs) {
            if (!in.required)
                continue;
            if (!is_list_type(in.type) || !gives_value(c.inputs, in.symbol))
                return false;
            any = true;
        }
        return any;
    }

    // The reading placed the samples a capability that only processes samples takes: no wave travels in it.
    bool samples_given(const AskCandidate &c) const {
        const Procedure *p = find_capability(pack_.procedures, c.capability);
        if (p == nullptr || wave_travels(c))
            return false;
        bool lists = false;
        for (const InputSpec &in : p->inputs) {
            if (!in.required)
                continue;
            if (!is_list_type(in.type))
                return false;
            lists = lists || gives_value(c.inputs, in.symbol);
        }
        return lists;
    }

    void model_words(const WordSet &own, AskCandidate &c) const {
        for (std::size_t i = 0; i + 1 < tok_.size(); ++i) {
            // "type 2" is "type II".
            std::size_t j = i + 1;
            // "periodic (wrap-around) convolution": an aside in brackets between the two words.
            if (tok_[j].text == "(")
                while (j + 1 < tok_.size() && j < i + 5 && tok_[j].text != ")")
                    ++j;
            if (tok_[j].text == ")" && j + 1 < tok_.size())
                ++j;
            else
                j = i + 1;
            std::string second = tok_[j].kind == TokenKind::Number && tok_[j].text == "2" ? "ii" : words_[j];
            for (const auto &[a, b] : kModelPairs) {
                if (words_[i] != a || second != b)
                    continue;
                // A periodic convolution is the circular one.
                bool first = own.contains(std::string(a)) || (a == "periodic" && own.contains("circular"));
                if (first && own.contains(std::string(b)))
                    continue;
                // "the power in a single sideband?": one sideband of the signal, where an output gives one.
                // "... in a single sideband when a 2 kW carrier is modulated": so too before a clause or a
                // phrase about the signal.
                static constexpr std::string_view kAfter[] = {"when", "if", "while", "once", "of", "for", "at"};
                if (a == "single" && i > 0 && (words_[i - 1] == "a" || words_[i - 1] == "each") &&
                    (j + 1 == tok_.size() || tok_[j + 1].kind == TokenKind::Symbol ||
                     one_of(kAfter, tok_[j + 1].lower)) &&
                    one_sideband_output(c))
                    continue;
                add(c, fmt::format("the question names '{} {}', which this capability does not cover", tok_[i].text,
                                   tok_[j].text));
            }
        }
        // The words of a clause the question sets aside ("DC offset 0.5 V (ignore it)") name nothing asked.
        std::vector<bool> ignored(tok_.size(), false);
        for (const auto &[start, end] : ignored_clauses(tok_))
            std::fill(ignored.begin() + static_cast<std::ptrdiff_t>(start), ignored.begin() + static_cast<std::ptrdiff_t>(end), true);
        for (std::size_t i = 0; i < tok_.size(); ++i) {
            if (ignored[i] || for_a_document(i) || restates_assumptions(c, i) || removal_already_applied(c, i))
                continue;
            // "Eb/N0 of 10 dB" to a capability that takes an SNR: the energy per bit is another quantity.
            if (words_[i] == "eb" && !own.contains("ebn0") && (word_at(i) == "ebn0" || word_at(i) == "ebno") && !read_in(c, i))
                add(c, fmt::format("the question gives '{}/{}', which this capability does not take", tok_[i].text,
                                   i + 2 < tok_.size() ? tok_[i + 2].text : std::string()));
            // "the mean of the absolute values": a word one result's meaning holds ("peak absolute value") says
            // nothing for another result read, whose meaning lacks it.
            if (words_[i] == "absolute" && !read_in(c, i))
                if (const OutputSpec *t = target_output(pack_, c);
                    t != nullptr && unicode::lower(t->meaning).find("absolute") == std::string::npos) {
                    const Procedure *p = find_capability(pack_.procedures, c.capability);
                    if (p != nullptr && std::any_of(p->outputs.begin(), p->outputs.end(), [](const OutputSpec &o) {
                            return unicode::lower(o.meaning).find("absolute") != std::string::npos;
                        }))
                        add(c, fmt::format("the question names '{}', which the result read does not take",
                                           tok_[i].text));
                }
            // "I/Q sampling" is the complex one. ("the I/Q reference ... its Hilbert transform": the quadrature
            // half of I/Q is what the asked Hilbert transform makes.)
            if (words_[i] == "i" && i + 2 < tok_.size() && tok_[i + 1].text == "/" && words_[i + 2] == "q" &&
                !covers(own, "iq")) {
                if (target_says(c, {"hilbert"}) && says_word("hilbert"))
                    continue;
                add(c, "the question names 'I/Q', which this capability does not cover");
            }
            // "dropping the coherent demod and going to noncoherent FSK": the scheme left behind is the story,
            // where the question names the capability's own scheme after it.
            // A capability the scheme left behind is itself is not the one asked.
            if (i > 0 && left_behind(i) && model_or_domain_word(words_[i])) {
                if (covers(own, words_[i])) {
                    add(c, fmt::format("the question leaves '{}' behind", tok_[i].text));
                    continue;
                }
                if (std::any_of(words_.begin() + static_cast<std::ptrdiff_t>(i) + 1, words_.end(), [&](const std::string &w) {
                        auto named = model_.naming_words.find(w);
                        return named != model_.naming_words.end() && one_of(named->second, c.capability);
                    }))
                    continue;
            }
            // "non-square": the capability's own word negated, unless the joined word is its own too.
            if (const std::string &w = tok_[i].lower;
                w.starts_with("non-") && own.contains(normalize_word(w.substr(4))) && !covers(own, words_[i]))
                add(c, fmt::format("the question names '{}', which this capability does not cover", tok_[i].text));
            if (std::string inside = variant_of(own, i); !inside.empty() && !read_in(c, i))
                add(c, fmt::format("the question names '{}', which this capability does not cover", tok_[i].text));
            // "Okumura-Hata": each piece of a hyphenated word too.
            // "Daubechies" is no plural: the word as typed too.
            std::vector<std::string> said{word_at(i), joined_lower(tok_[i].text)};
            // "e^(-t/τ)", "exp(-t/τ)" name a decaying exponential, "e^(-|t|/τ)" a two-sided one; "ASK" is
            // on-off keying.
            for (const char *shape : decay_said(i))
                said.emplace_back(shape);
            if (tok_[i].text == "ASK")
                said.emplace_back("onoff");
            // Differential encoding with coherent detection is no DPSK.
            if (words_[i].starts_with("differential") && i + 1 < tok_.size() && words_[i + 1].starts_with("encod") &&
                !differentially_detected()) {
                add(c, fmt::format("the question names '{} {}', which this capability does not cover", tok_[i].text,
                                   tok_[i + 1].text));
                continue;
            }
            // "a quarter-wave microstrip" is a matching section, which a line of any stated length does not
            // read as one.
            // "a 300 ohm twin-lead": the line is read only where its impedance is the line's, not the load's.
            // A full-wave rectified sine keeps its rms and has the rectified average; its peak-to-peak is
            // another wave's.
            if (said.front() == "fullwave" && covers(own, said.front()) && !target_says(c, {"rectified", "rms"})) {
                add(c, fmt::format("the question names '{}', which this capability does not cover", tok_[i].text));
                continue;
            }
            if (is_line_kind(said.front()) && covers(own, said.front()) && !line_impedance_read(c, i)) {
                add(c, fmt::format("the impedance of the '{}' is not read as the line's", tok_[i].text));
                continue;
            }
            if (said.front() == "halfwave" && half_wave_line_read(c))
                continue;
            // "the quadrature component" of a complex time sequence ("x[n]") is its imaginary part, read where
            // that is the result, as "in-phase" is its real part. Of a spectrum the sign of a sine's share is
            // left open, and any other result of a reading that gives an imaginary part answers another question.
            if (((said.front() == "quadrature" && target_says(c, {"imaginary part"})) ||
                 (said.front() == "inphase" && target_says(c, {"real part"}))) &&
                target_says(c, {"[n]", "analytic signal"}))
                continue;
            if (said.front() == "quadrature" && gives_output(c, "imaginary part")) {
                add(c, fmt::format("the question names '{}', which this capability does not cover", tok_[i].text));
                continue;
            }
            // "the in-phase (real) component": the bracket says the real part, read where that is the result;
            // a wavelet's high-pass branch gives its details and its low-pass branch its approximation.
            if (said.front() == "inphase" && i + 2 < tok_.size() && tok_[i + 1].text == "(" && words_[i + 2] == "real" &&
                gives_output(c, "real part") && target_says(c, {"real part"}))
                continue;
            if ((said.front() == "highpass" || said.front() == "lowpass") && gives_output(c, "detail coefficients") &&
                gives_output(c, "approximation coefficients")) {
                if (!target_says(c, {said.front() == "highpass" ? "detail" : "approximation"}))
                    add(c, fmt::format("the question names '{}', which this capability does not cover", tok_[i].text));
                continue;
            }
            if (covers(own, said.front()) || read_in(c, i) || (own.contains("bin") && ends_bin_span(tok_, i)))
                continue;
            // "a 16-point Hann window for the STFT": what the window is for; the window itself is asked.
            if ((words_[i] == "stft" || words_[i] == "shorttime") && own.contains("window") && for_purpose(i))
                continue;
            // "To remove DC drift ... a high-pass", "a notch removing 3 kHz": what a filter designed from its
            // stated type and edges is for changes no design.
            if ((words_[i] == "remove" || words_[i] == "removing") &&
                (designs_stated_filter(c) || filter_takes_away_noise(c, i, true)))
                continue;
            // "50 Hz hum must be removed", "with the hum removed": the same said of the noise before it.
            if (words_[i] == "removed" && filter_takes_away_noise(c, i, false))
                continue;
            // "the carrier amplitude with the tone removed": the unmodulated carrier, which is the carrier a
            // capability of an AM carrier takes or gives.
            if (words_[i] == "removed" && i >= 1 && carrier_without_message(c, i))
                continue;
            // "a DC blocker with b = [..]", "the DC-offset tracker": what the filter its coefficients give is for.
            if (names_dc_filter(i) && coefficients_given(c))
                continue;
            // "weighted by a Hamming window": what a window does to the samples.
            if (words_[i] == "weighted" && i + 1 < tok_.size() && (words_[i + 1] == "by" || words_[i + 1] == "with") &&
                own.contains("window") && said_within(i + 2, 4, "window"))
                continue;
            // "a -48 V DC plant", "DC supply": the equipment's power, not the signal asked about, where the
            // capability takes no voltage it could be ("the RMS of a 12 V DC supply" is one).
            if (words_[i] == "dc" && i + 1 < tok_.size() &&
                (words_[i + 1] == "plant" || words_[i + 1] == "supply" || words_[i + 1] == "bus" ||
                 words_[i + 1] == "rail" || words_[i + 1] == "adapter") &&
                !takes_kind(c, "voltage"))
                continue;
            // "the average (DC) level": the bracket names the average again.
            // (A sine's own DC level is zero: only the rectified wave's is its rectified average.)
            if (words_[i] == "dc" && apposition_of_average(i) && (own.contains("average") || own.contains("mean")) &&
                std::any_of(words_.begin(), words_.end(), [](const std::string &w) { return w.starts_with("rectif"); }))
                continue;
            // "differentially coherent BPSK" is DPSK, no coherent detection.
            if (words_[i] == "coherent" && i > 0 && words_[i - 1].starts_with("differential"))
                continue;
            // "how strongly a tone will be suppressed by this filter": a verb, no suppressed carrier.
            if (words_[i] == "suppressed" && !(i + 1 < tok_.size() && words_[i + 1].starts_with("carrier")) &&
                !(i > 0 && words_[i - 1].starts_with("carrier")))
                continue;
            // "linear (not circular)": a word the question only denies names no model it asks about; the
            // negation is read on its own.
            if (i > 0 && words_[i - 1] == "not" && (i + 1 == tok_.size() || tok_[i + 1].kind == TokenKind::Symbol))
                continue;
            // "an average-responding meter reads the rectified average": what the meter senses, where the
            // rectified average is asked (what it shows, scaled to the rms, is another value).
            if ((words_[i] == "averageresponding" || words_[i] == "averagesensing") && target_says(c, {"rectified"}) &&
                std::count_if(words_.begin(), words_.end(), [](const std::string &w) { return w.starts_with("rectif"); }) > 0)
                continue;
            // "a clean sine, no DC offset", "without fading": a model denied that the capability has not either.
            if (i > 0 && (words_[i - 1] == "no" || words_[i - 1] == "without") && denied_model(own, i))
                continue;
            if (tok_[i].kind == TokenKind::Word && tok_[i].text.find('-') != std::string::npos)
                for (const std::string &piece : hyphen_pieces(unicode::lower(tok_[i].text)))
                    said.push_back(piece);
            std::string next = i + 1 < tok_.size() ? words_[i + 1] : std::string();
            bool placed_at = next == "at" || next == "on" || next == "around" || next == "about" || next == "in";
            // "sum of squares", "x squared": the power that the named result's definition takes ("sum of
            // x[n]^2"), not a square wave.
            bool power = (tok_[i].lower == "squares" || tok_[i].lower == "squared") && c.target_named &&
                         square_definition(c) == Square::summed;
            // "the mean of the squares" is the average power, "the sum of the squares" the energy, whichever
            // words led the reading to that result.
            if (tok_[i].lower == "squares") {
                std::size_t j = i;
                if (j > 0 && words_[j - 1] == "the")
                    --j;
                const std::string op = j > 1 && words_[j - 1] == "of" ? words_[j - 2] : std::string();
                Square by = square_definition(c);
                if (op == "mean" || op == "average")
                    power = by == Square::averaged;
                else if (op == "sum" || op == "total")
                    power = by == Square::summed;
            }
            // "the mean-square value" is the mean of the squares in one word.
            if (tok_[i].lower == "mean-square" || tok_[i].lower == "mean-squared")
                power = square_definition(c) == Square::averaged;
            for (const std::string &w : said) {
                if (w == "square" && power)
                    continue;
                // "in square metres": the unit of an area, no square wave.
                if (w == "square" && i + 1 < tok_.size() &&
                    (words_[i + 1].starts_with("metre") || words_[i + 1].starts_with("meter") || words_[i + 1] == "m" ||
                     words_[i + 1] == "km" || words_[i + 1] == "cm" || words_[i + 1] == "mm" ||
                     words_[i + 1] == "feet" || words_[i + 1] == "foot" || words_[i + 1].starts_with("kilomet") ||
                     words_[i + 1].starts_with("centimet") || words_[i + 1].starts_with("inch")))
                    continue;
                // "a square wave's period": a period and its frequency are the same for a wave of any shape.
                // (Its harmonics are other frequencies.)
                if (among(kWaveShapes, w) && timing_only(c) &&
                    std::none_of(words_.begin(), words_.end(), [](const std::string &x) {
                        return x.starts_with("harmonic") || x.starts_with("overtone");
                    }))
                    continue;
                // "a 25 kHz whistle" sampled at 44.1 kHz is a tone: a whistle is sound only where a wave travels.
                if (w == "whistle" && !wave_travels(c))
                    continue;
                // "digitized by a sound card": the card is an ADC, which samples as any other does, where no
                // wave travels.
                if (w == "sound" && i + 1 < tok_.size() && (words_[i + 1] == "card" || words_[i + 1] == "cards") &&
                    !wave_travels(c))
                    continue;
                // "the sonar echo samples x = [...]": samples are processed alike whatever picked them up.
                if (among(kDomainWords, w) && samples_given(c))
                    continue;
                // "the OFDM symbol x = [...]", "OFDM block test": the system the samples come from, said of a
                // thing; they are processed alike. ("OFDM: circular convolution ..." says it of the question.)
                if (w == "ofdm" && i + 1 < tok_.size() && tok_[i + 1].kind == TokenKind::Word && every_list_placed(c))
                    continue;
                // "a 440 Hz note" is a musical pitch: sound, where a wave travels.
                if (w == "note" && i > 0 && tok_[i - 1].lower.ends_with("hz") && wave_travels(c)) {
                    add(c, fmt::format("the question names '{}', which this capability does not cover", tok_[i].text));
                    break;
                }
                if (!model_or_domain_word(w) || covers(own, w) ||
                    ((w == "centered" || w == "centred" || w == "peaking") && placed_at))
                    continue;
                add(c, fmt::format("the question names '{}', which this capability does not cover", tok_[i].text));
                break;
            }
        }
    }

    // "(mean removed, rectangular window)" of a periodogram: a bracket whose every word the capability's own
    // assumptions say, restating how it computes, names no model it lacks; only where the result read is
    // other than the primary one, so that a default is never shown on the strength of it.
    // "after DC removal it is [0, 1, 0, -1]. ... the DC-removed trace": the words of a removal already
    // applied to the list the reading placed, which the question writes after them as what the removal gave.
    bool removal_already_applied(const AskCandidate &c, std::size_t i) const {
        static constexpr std::string_view kRemoval[] = {"dc", "mean", "offset", "average", "removed", "removal",
                                                        "removing", "dcremoved", "meanremoved", "detrended"};
        std::string w = joined_lower(tok_[i].text);
        std::erase(w, '-');
        if (tok_[i].kind != TokenKind::Word || !one_of(kRemoval, w))
            return false;
        // Said as done ("removal", "removing", "DC-removed"), not as an order ("remove the DC").
        auto removal = [&](std::size_t k) {
            const std::string &t = tok_[k].lower;
            return tok_[k].kind == TokenKind::Word &&
                   (t.ends_with("removal") || t.ends_with("removed") || t == "removing" || t == "detrended" ||
                    t == "subtracting" || t == "subtracted");
        };
        static constexpr std::string_view kGave[] = {"is", "becomes", "became", "gives", "gave", "leaves", "left", "yields"};
        for (const auto &[symbol, value] : c.inputs) {
            std::optional<std::size_t> at = list_written_at(input_to_json(value), tok_);
            if (!at || *at == 0 || tok_[*at - 1].lower == "of")
                continue;
            // A removal said before the list, with a "gives" between them and no other list.
            bool gave = false;
            for (std::size_t k = *at; k-- > 0;) {
                if (tok_[k].kind == TokenKind::List || (tok_[k].kind == TokenKind::Symbol && std::string_view("?.;:").find(tok_[k].text) != std::string_view::npos) ||
                    *at - k > 6)
                    break;
                gave = gave || one_of(kGave, tok_[k].lower);
                if (removal(k) && gave) {
                    for (std::size_t j = k >= 3 ? k - 3 : 0; j < k; ++j)
                        if (tok_[j].lower == "without" || tok_[j].lower == "no" || tok_[j].lower == "not")
                            return false;
                    return true;
                }
            }
        }
        return false;
    }

    bool restates_assumptions(const AskCandidate &c, std::size_t i) const {
        if (!c.target_named || !c.target)
            return false;
        std::size_t open = SIZE_MAX, close = SIZE_MAX;
        for (std::size_t j = i + 1; j-- > 0 && i - j < 8;) {
            if (tok_[j].text == ")" && j != i)
                return false;
            if (tok_[j].text == "(") {
                open = j;
                break;
            }
        }
        for (std::size_t j = i; j < tok_.size() && j - i < 8; ++j)
            if (tok_[j].text == ")") {
                close = j;
                break;
            }
        const Procedure *p = find_capability(pack_.procedures, c.capability);
        if (p == nullptr || p->assumptions.empty() || p->primary == *c.target)
            return false;
        // "with the mean removed": two words side by side that one assumption says, and nothing denying them.
        if (open == SIZE_MAX || close == SIZE_MAX) {
            if (tok_[i].kind != TokenKind::Word || is_stop_word(words_[i]))
                return false;
            for (std::size_t j = i >= 3 ? i - 3 : 0; j < i; ++j) {
                std::string w = tok_[j].lower;
                std::erase(w, '\'');
                if (one_of(NEGATION_WORDS, w))
                    return false;
            }
            auto said_with = [&](std::size_t j, const std::unordered_set<std::string> &one) {
                return j < tok_.size() && tok_[j].kind == TokenKind::Word && !is_stop_word(words_[j]) &&
                       one.contains(words_[j]);
            };
            for (const std::string &a : p->assumptions) {
                // "no DC offset" assumes the words away: saying them names what the capability lacks.
                std::unordered_set<std::string> one;
                bool denies = false;
                for (const QuestionToken &t : tokenize_question(a))
                    if (t.kind == TokenKind::Word) {
                        denies = denies || one_of(NEGATION_WORDS, t.lower);
                        one.insert(normalize_word(joined_lower(t.text)));
                    }
                if (denies)
                    continue;
                if (one.contains(words_[i]) && ((i > 0 && said_with(i - 1, one)) || said_with(i + 1, one)))
                    return true;
            }
            return false;
        }
        std::unordered_set<std::string> assumed;
        for (const std::string &a : p->assumptions)
            for (const QuestionToken &t : tokenize_question(a))
                if (t.kind == TokenKind::Word)
                    assumed.insert(normalize_word(joined_lower(t.text)));
        std::size_t words = 0;
        for (std::size_t j = open + 1; j < close; ++j) {
            if (tok_[j].kind == TokenKind::Symbol && tok_[j].text == ",")
                continue;
            if (tok_[j].kind != TokenKind::Word || !assumed.contains(words_[j]))
                return false;
            ++words;
        }
        return words >= 2;
    }

    // The word is what a "dropping" or "ditching" leaves behind ("dropping the coherent demod"). ("replacing
    // the analog low-pass with a bilinear version" keeps what it replaces as the thing transformed.)
    bool left_behind(std::size_t i) const {
        static constexpr std::string_view kLeaving[] = {"dropping", "drop", "dropped", "ditching", "ditch",
                                                        "abandoning", "retiring"};
        std::size_t j = i - 1;
        if (j > 0 && (words_[j] == "the" || words_[j] == "our" || words_[j] == "a" || words_[j] == "an" ||
                      words_[j] == "its" || words_[j] == "their" || words_[j] == "my"))
            --j;
        return one_of(kLeaving, words_[j]);
    }

    static constexpr std::array<std::string_view, 7> kWaveShapes = {"square",     "triangle", "triangular", "sawtooth",
                                                                    "sine",       "sinusoid", "sinusoidal"};

    // Every input and result of the capability is a period or frequency of the signal itself.
    bool timing_only(const AskCandidate &c) const {
        const Procedure *p = find_capability(pack_.procedures, c.capability);
        if (p == nullptr)
            return false;
        auto timing = [](const std::string &meaning) {
            std::string m = unicode::lower(meaning);
            return (m.find("period") != std::string::npos || m.find("frequency") != std::string::npos) &&
                   m.find("sampl") == std::string::npos && m.find("harmonic") == std::string::npos;
        };
        return std::all_of(p->inputs.begin(), p->inputs.end(), [&](const InputSpec &in) { return timing(in.meaning); }) &&
               std::all_of(p->outputs.begin(), p->outputs.end(), [&](const OutputSpec &o) { return timing(o.meaning); });
    }

    // The word and the one after it name models the capability does not cover ("DC offset"), and nothing else.
    bool denied_model(const WordSet &own, std::size_t i) const {
        if (!model_or_domain_word(words_[i]) || covers(own, words_[i]))
            return false;
        std::size_t next = i + 1;
        if (next < tok_.size() && tok_[next].kind == TokenKind::Word && words_[next] == "offset")
            ++next;
        return next == tok_.size() || tok_[next].kind == TokenKind::Symbol;
    }

    // "a half-wave 50 ohm line": a line half a wavelength long, read as that length, where the line's own
    // impedance is the value written as the line's ("50 ohm line", "Z0 = 50 ohm").
    bool half_wave_line_read(const AskCandidate &c) const {
        const Procedure *p = find_capability(pack_.procedures, c.capability);
        if (p == nullptr)
            return false;
        auto placed = [&](const InputSpec &in) -> std::optional<double> {
            for (const auto &[symbol, v] : c.inputs) {
                Json json = input_to_json(v);
                double x = 0.0;
                if (symbol != in.symbol)
                    continue;
                if (json.is_number())
                    return json.as_double();
                if (json.is_string() && read_double(json.as_string().substr(0, json.as_string().find(' ')), x))
                    return x;
            }
            return std::nullopt;
        };
        bool half = false, line = false;
        for (const InputSpec &in : p->inputs) {
            std::string m = unicode::lower(in.meaning);
            std::optional<double> x = placed(in);
            if (m.find("in wavelengths") != std::string::npos)
                half = x && *x == 0.5;
            for (std::size_t k = 0; k < tok_.size(); ++k) {
                if (tok_[k].kind != TokenKind::Number || !numbers_agree(tok_[k].value, *x, 1e-12))
                    continue;
                std::size_t after = k + 1 < tok_.size() && parse_unit(tok_[k + 1].text) ? k + 2 : k + 1;
                bool labelled = k >= 2 && tok_[k - 1].text == "=" && unicode::lower(tok_[k - 2].text) == "z0";
                line = line || labelled ||
                       (after < tok_.size() && (words_[after] == "line" || words_[after] == "cable" ||
                                                words_[after] == "feeder" || words_[after] == "coax" ||
                                                words_[after] == "feedline" || words_[after] == "ladder" ||
                                                words_[after] == "twin" || is_line_kind(joined_lower(tok_[after].text))));
            }
        }
        return half && line;
    }

    // "differentially encoded, differentially detected PSK" is DPSK itself.
    bool differentially_detected() const {
        for (std::size_t j = 0; j + 1 < words_.size(); ++j)
            if (words_[j].starts_with("differential") && words_[j + 1].starts_with("detect"))
                return true;
        return false;
    }

    // A filter design whose every choice (its type) the reading took from the question.
    bool designs_stated_filter(const AskCandidate &c) const {
        const Procedure *p = find_capability(pack_.procedures, c.capability);
        if (p == nullptr || unicode::lower(p->name).find("filter design") == std::string::npos)
            return false;
        return std::all_of(p->inputs.begin(), p->inputs.end(), [&](const InputSpec &in) {
            return in.type != "choice" || gives_value(c.inputs, in.symbol);
        });
    }

    // "to remove noise", "removing hum" (the noise after the verb), "the hum is removed", "mains hum must be
    // removed" (the noise before it): what a filter capability runs for. Removing the mean, an offset or a
    // trend is another computation.
    bool filter_takes_away_noise(const AskCandidate &c, std::size_t i, bool noise_after) const {
        static constexpr std::string_view kNoise[] = {"noise", "hum",   "ripple", "interference", "jitter", "hiss", "spike",
                                                      "glitch", "click", "drift", "mains", "buzz", "whine"};
        static constexpr std::string_view kOther[] = {"mean", "average", "dc", "offset", "trend"};
        const Procedure *p = find_capability(pack_.procedures, c.capability);
        if (p == nullptr || unicode::lower(p->name).find("filter") == std::string::npos)
            return false;
        auto said = [](const auto &table, std::string_view w) {
            return one_of(table, w);
        };
        if (noise_after) {
            for (std::size_t j = i + 1; j < tok_.size() && j <= i + 3 && tok_[j].kind == TokenKind::Word; ++j) {
                if (said(kOther, words_[j]))
                    return false;
                if (said(kNoise, words_[j]))
                    return true;
            }
            return false;
        }
        for (std::size_t j = i; j > 0 && i - j < 5; --j) {
            const std::string &w = words_[j - 1];
            if (said(kNoise, w))
                return true;
        }
        return false;
    }

    // "DC blocker", "DC-blocking filter", "DC-offset tracker": "DC" names what a filter is for.
    // "for the OFDM slide", "for my radar lab report": what the result is written up for names nothing asked.
    bool for_a_document(std::size_t i) const {
        static constexpr std::string_view kDocuments[] = {
            "slide", "slides", "deck", "presentation", "talk", "lecture", "report", "writeup", "notes", "homework",
            "assignment", "lab", "demo", "tutorial", "paper", "thesis", "poster", "handout", "worksheet"};
        static constexpr std::string_view kDeterminers[] = {"the", "my", "our", "a", "an", "this", "your", "tomorrow's"};
        if (tok_[i].kind != TokenKind::Word)
            return false;
        std::size_t start = i;
        while (start > 0 && i - start < 2 && tok_[start - 1].kind == TokenKind::Word &&
               !one_of(kDeterminers, tok_[start - 1].lower))
            --start;
        if (start < 2 || tok_[start - 2].lower != "for" || !one_of(kDeterminers, tok_[start - 1].lower))
            return false;
        for (std::size_t j = i + 1; j < tok_.size() && j <= start + 2 && tok_[j].kind == TokenKind::Word; ++j)
            if (one_of(kDocuments, tok_[j].lower))
                return true;
        return false;
    }

    bool names_dc_filter(std::size_t i) const {
        static constexpr std::array<std::string_view, 10> kFilters = {
            "blocker", "block", "blocking", "tracker", "remover", "removal", "canceller", "canceler", "filter", "servo"};
        std::vector<std::string> after;
        std::vector<std::string> pieces = hyphen_pieces(unicode::lower(tok_[i].text));
        if (pieces.empty() || pieces.front() != "dc")
            return false;
        after.assign(pieces.begin() + 1, pieces.end());
        for (std::size_t j = i + 1; j < tok_.size() && j <= i + 2 && tok_[j].kind == TokenKind::Word; ++j)
            after.push_back(words_[j]);
        return std::any_of(after.begin(), after.end(), [](const std::string &w) {
            return one_of(kFilters, w);
        });
    }

    // The filter is given by its coefficients, which the reading placed.
    bool coefficients_given(const AskCandidate &c) const {
        const Procedure *p = find_capability(pack_.procedures, c.capability);
        return p != nullptr && std::any_of(p->inputs.begin(), p->inputs.end(), [&](const InputSpec &in) {
                   return in.required && unicode::lower(in.meaning).find("coefficients") != std::string::npos &&
                          gives_value(c.inputs, in.symbol);
               });
    }

    bool takes_kind(const AskCandidate &c, std::string_view kind) const {
        const Procedure *p = find_capability(pack_.procedures, c.capability);
        return p == nullptr ||
               std::any_of(p->inputs.begin(), p->inputs.end(), [&](const InputSpec &in) { return in.kind == kind; });
    }

    bool gives_output(const AskCandidate &c, std::string_view meaning) const {
        const Procedure *p = find_capability(pack_.procedures, c.capability);
        return p != nullptr && std::any_of(p->outputs.begin(), p->outputs.end(), [&](const OutputSpec &o) {
                   return unicode::lower(o.meaning).find(meaning) != std::string::npos;
               });
    }

    bool target_says(const AskCandidate &c, std::initializer_list<std::string_view> words) const {
        const OutputSpec *o = target_output(pack_, c);
        if (o == nullptr)
            return false;
        std::string m = unicode::lower(o->meaning + " " + o->symbol);
        return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return m.find(w) != std::string::npos; });
    }

    bool line_impedance_read(const AskCandidate &c, std::size_t i) const {
        const Procedure *p = find_capability(pack_.procedures, c.capability);
        if (p == nullptr)
            return false;
        // A matching section's own impedance is what it gives, not an input.
        if (std::none_of(p->inputs.begin(), p->inputs.end(), [](const InputSpec &in) {
                return unicode::lower(in.meaning).find("characteristic") != std::string::npos;
            }))
            return true;
        for (std::size_t k = i; k > 0 && i - k < 3; --k)
            if (tok_[k - 1].kind == TokenKind::Number) {
                const InputSpec *in = input_holding(*p, c, tok_[k - 1]);
                return in != nullptr && unicode::lower(in->meaning).find("characteristic") != std::string::npos;
            }
        return false;
    }

    static bool is_line_kind(const std::string &w) {
        return w == "microstrip" || w == "stripline" || w == "twinlead" || w == "coplanar";
    }

    bool says_word(std::string_view w) const {
        return std::any_of(tok_.begin(), tok_.end(), [&](const QuestionToken &t) { return joined_lower(t.text) == w; });
    }

    bool said_within(std::size_t from, std::size_t n, std::string_view w) const {
        for (std::size_t k = from; k < std::min(tok_.size(), from + n); ++k) {
            if (tok_[k].kind == TokenKind::Symbol && tok_[k].text != "-")
                return false;
            if (words_[k] == w)
                return true;
        }
        return false;
    }

    bool apposition_of_average(std::size_t i) const {
        return i >= 2 && i + 1 < tok_.size() && tok_[i - 1].text == "(" && tok_[i + 1].text == ")" &&
               (words_[i - 2] == "average" || words_[i - 2] == "mean");
    }

    bool one_sideband_output(const AskCandidate &c) const {
        const Procedure *p = find_capability(pack_.procedures, c.capability);
        return p != nullptr && std::any_of(p->outputs.begin(), p->outputs.end(), [](const OutputSpec &o) {
                   std::string m = unicode::lower(o.meaning);
                   return m.find("sideband") != std::string::npos && m.find("one") != std::string::npos;
               });
    }

    // "a third-order digital Butterworth low-pass" of a capability whose name says it is first-order: another
    // filter than the one it designs.
    void order_of_another(const Procedure &p, AskCandidate &c) const {
        std::optional<int> own = order_written(unicode::lower(p.name));
        if (!own)
            return;
        for (int n : orders_)
            if (n != *own) {
                add(c, fmt::format("the question asks about an order-{} filter, which this capability is not", n));
                return;
            }
    }

    // The order an ordinal before "order" says ("third-order", "2nd order"), in text split into words.
    static std::optional<int> order_written(const std::string &text) {
        static constexpr std::array<std::string_view, 8> kWords = {"first", "second", "third", "fourth",
                                                                   "fifth", "sixth", "seventh", "eighth"};
        static constexpr std::array<std::string_view, 8> kShort = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};
        for (std::size_t i = 0; i < kWords.size(); ++i)
            for (std::string_view w : {kWords[i], kShort[i]})
                for (std::string_view gap : {"-order", " order"})
                    if (std::size_t at = text.find(std::string(w) + std::string(gap)); at != std::string::npos &&
                        (at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]))))
                        return static_cast<int>(i) + 1;
        return std::nullopt;
    }

    // How the result read is defined by squares: their sum ("energy: sum of x[n]^2"), or their mean
    // ("average power: energy / N", that sum divided by the count).
    enum class Square { none, summed, averaged };
    Square square_definition(const AskCandidate &c) const {
        const OutputSpec *o = target_output(pack_, c);
        if (o == nullptr)
            return Square::none;
        if (o->meaning.find("^2") != std::string::npos)
            return Square::summed;
        const Procedure *p = find_capability(pack_.procedures, c.capability);
        bool averaged = p != nullptr && std::any_of(p->outputs.begin(), p->outputs.end(), [&](const OutputSpec &other) {
                            return &other != o && other.meaning.find("^2") != std::string::npos &&
                                   o->meaning.find(other.symbol + " / N") != std::string::npos;
                        });
        return averaged ? Square::averaged : Square::none;
    }

    // Only a reading that places a velocity reads a direction; "10 km away" is a distance, not one.
    void direction_words(const Procedure &p, AskCandidate &c) const {
        std::string placed = placed_meanings(p, c);
        if (placed.find("velocity") == std::string::npos && placed.find("speed") == std::string::npos)
            return;
        for (std::size_t i = 0; i < tok_.size(); ++i) {
            auto away = [](std::string_view w) { return among(kAwayWords, w) || among(kAwayDoubtedWords, w); };
            if (!away(words_[i]) && !away(unicode::lower(tok_[i].text)))
                continue;
            // "10 km away" is a distance; "25 mph away" is still a direction.
            auto length = [&](const std::string &text) {
                auto unit = parse_unit(text);
                auto metre = parse_unit("m");
                return unit && metre && unit->dim == metre->dim;
            };
            if (i > 0 && (tok_[i - 1].kind == TokenKind::Number ||
                          (i > 1 && tok_[i - 2].kind == TokenKind::Number && length(tok_[i - 1].text))))
                continue;
            // "heads off away": the direction read from one of its words; "off the line of sight" is a place.
            bool read = std::any_of(c.qualifiers_read.begin(), c.qualifiers_read.end(),
                                    [&](std::size_t j) { return j < words_.size() && among(kAwayWords, words_[j]); });
            if (placed.find("away") != std::string::npos || placed.find("reced") != std::string::npos || read ||
                (words_[i] == "off" && i + 1 < tok_.size() && (words_[i + 1] == "the" || words_[i + 1] == "its")))
                continue;
            add(c, fmt::format("the word '{}' gives a direction that this reading does not read", tok_[i].text));
        }
    }

    // The qualifier spelled at token i ("peak-to-peak", "peak to peak", "rms"), or none.
    const Qualifier *qualifier_at(std::size_t i, std::size_t &length) const {
        length = 1;
        if (const Qualifier *q = span_at(tok_, words_, i, length))
            return q;
        length = 1;
        std::string w = words_[i];
        if (std::string typed = unicode::lower(tok_[i].text); typed.starts_with("true-")) // "true-RMS" reads rms
            w = typed.substr(5);
        // "peak to peak", "from the bottom to the top": a measure spelled in several words, over the articles.
        std::string joined = w;
        bool unit = i > 0 && tok_[i - 1].kind == TokenKind::Number && parse_unit(tok_[i].text); // "V rms" is two
        for (std::size_t j = i + 1, n = 1; !unit && j < tok_.size() && tok_[j].kind == TokenKind::Word && n < 6; ++j, ++n) {
            if (words_[j] == "the" || words_[j] == "its" || words_[j] == "a")
                continue;
            joined += words_[j];
            for (const Qualifier &q : kQualifiers)
                if (q.measure && among(q.spellings, joined)) {
                    length = j - i + 1;
                    return &q;
                }
        }
        // "a 44.1 kHz sample rate": the rate named right after the value and its unit.
        bool after_value = (i >= 1 && tok_[i - 1].kind == TokenKind::Number) ||
                           (i >= 2 && tok_[i - 2].kind == TokenKind::Number && parse_unit(tok_[i - 1].text));
        if (w == "sample" && after_value && i + 1 < tok_.size() &&
            (words_[i + 1] == "rate" || words_[i + 1] == "clock" || words_[i + 1] == "frequency"))
            w = "samplerate";
        for (const Qualifier &q : kQualifiers)
            if (among(q.spellings, w) || among(q.spellings, unicode::lower(tok_[i].text)))
                return &q;
        return nullptr;
    }

    void qualifiers(const Procedure &p, AskCandidate &c) const {
        std::string placed = placed_meanings(p, c);
        // "the RMS of the mains, 230 V": mains voltages are rms wherever the word stands, unless the question
        // says it gives the peak.
        bool mains = false, peak = false;
        // "325 V peak", "a peak of 325 V": the word beside a value, with no mark between. "The mains is 230 V;
        // peak?" asks for the peak.
        auto beside_value = [&](std::size_t i) {
            for (std::size_t j = i; j > 0 && i - j < 3; --j) {
                const QuestionToken &t = tok_[j - 1];
                if (t.kind == TokenKind::Number)
                    return true;
                if (t.kind != TokenKind::Word)
                    break;
            }
            for (std::size_t j = i + 1; j < tok_.size() && j - i <= 3; ++j) {
                if (tok_[j].kind == TokenKind::Number)
                    return true;
                // "peak is ~325 V", "peak = 325 V": a mark of about or equal before the value.
                if (tok_[j].kind != TokenKind::Word && tok_[j].text != "~" && tok_[j].text != "\u2248" && tok_[j].text != "=")
                    break;
            }
            return false;
        };
        // "(not at the 50 Hz mains)": a mains the question sets aside says nothing of the voltage read.
        std::vector<bool> aside(tok_.size(), false);
        for (const auto &[start, end] : ignored_clauses(tok_))
            std::fill(aside.begin() + static_cast<std::ptrdiff_t>(start), aside.begin() + static_cast<std::ptrdiff_t>(end), true);
        for (std::size_t i = 0; i < tok_.size(); ++i) {
            const QuestionToken &t = tok_[i];
            mains = mains || (t.lower == "mains" && !aside[i]);
            peak = peak || ((t.lower == "peak" || t.lower == "peaks" || t.lower == "amplitude") && beside_value(i));
        }
        // A list of amplitudes ("V1..V5 = 230, 0, 11.5 V" of a THD) is one reference throughout, whichever.
        std::string single;
        for (const auto &[symbol, value] : c.inputs)
            if (!input_to_json(value).is_array())
                for (const InputSpec &in : p.inputs)
                    if (in.symbol == symbol)
                        single += " " + joined_lower(in.symbol) + " " + joined_lower(in.meaning);
        // "230 V rms mains": the rms the reading converted from is what the mains says.
        bool rms_read = false;
        for (std::size_t i = 0; i < tok_.size() && !rms_read; ++i)
            rms_read = (words_[i] == "rms" || words_[i] == "vrms") && read_in(c, i);
        if (mains && !peak && !rms_read && placed.find("rms") == std::string::npos &&
            (single.find("amplitude") != std::string::npos || single.find("envelope") != std::string::npos))
            add(c, "the word 'mains' says the voltage is rms, which this reading does not read");
        for (std::size_t k = 0; k < tok_.size(); ++k) {
            if (tok_[k].kind != TokenKind::Number)
                continue;
            // "rated 240 V rms, but I measured 330 V peak": a value the reading sets aside, every value it
            // takes written as it stands, means nothing to it whatever the word beside it says. Not a
            // sampling rate: said of the filter asked about, it says the filter is a digital one.
            if (set_aside(c, k) && !(k > 0 && (words_[k - 1] == "sampled" || words_[k - 1] == "sampling" ||
                                               (k > 1 && words_[k - 1] == "at" &&
                                                (words_[k - 2] == "sampled" || words_[k - 2] == "sampling")))))
                continue;
            // "the 2-tap average [...]": a count joined to the taps or points it counts; the words beside it
            // say what the counted filter is, not what the count means.
            if (k + 2 < tok_.size() && tok_[k + 1].text == "-" && !tok_[k + 1].spaced && !tok_[k + 2].spaced &&
                (words_[k + 2] == "tap" || words_[k + 2] == "point"))
                continue;
            // The word just before the value, and up to two words after its unit ("24 V peak-to-peak",
            // "a gain of 2000 (linear)", "the feeder loses 2 dB").
            std::vector<std::size_t> beside;
            if (k > 0)
                beside.push_back(k - 1);
            std::size_t j = k + 1, taken = 0;
            // "20 dB of loss": a level's "dB" is its unit too.
            if (j < tok_.size() && tok_[j].kind == TokenKind::Word &&
                (parse_unit(tok_[j].text) || among(kDecibelUnits, unicode::lower(tok_[j].text))))
                ++j;
            for (; j < tok_.size() && taken < 2; ++j) {
                // "3cos(2π·7000t) is sampled at": the words after an expression's bracket are the expression's.
                if (tok_[j].kind == TokenKind::Number || tok_[j].kind == TokenKind::List || tok_[j].text == "," ||
                    tok_[j].text == "." || tok_[j].text == ")" || tok_[j].text == ";" || tok_[j].text == ":" || tok_[j].text == "?" ||
                    (tok_[j].text == "-" && tok_[j].spaced) || tok_[j].text == ">" || tok_[j].text == "->" ||
                    tok_[j].text == "\u2192")
                    break;
                // "at 1 kHz when sampling at 48 kHz": a word that names the value after "at" is that value's.
                // So is one right before a value of its own: "300 Hz at sampling 8 kHz".
                if (std::size_t n = 1; tok_[j].kind == TokenKind::Word && j + 1 < tok_.size() &&
                                       (tok_[j + 1].kind == TokenKind::Number ||
                                        (j + 2 < tok_.size() && (words_[j + 1] == "at" || words_[j + 1] == "of") &&
                                         tok_[j + 2].kind == TokenKind::Number))) {
                    const Qualifier *later = qualifier_at(j, n);
                    if (later != nullptr && later->reaches)
                        break;
                }
                // "content above 150 Hz must be sampled": the clause's verb says the signal is sampled, not
                // that the value is a rate.
                if (tok_[j].kind == TokenKind::Word && (words_[j] == "sampled" || words_[j] == "digitized") && j > 0 &&
                    (words_[j - 1] == "be" || words_[j - 1] == "is" || words_[j - 1] == "are" || words_[j - 1] == "being"))
                    break;
                // "cutoff of 200 Hz and sampling rate of 2 kHz", "at 2 kHz with sampling rate of 10 kHz": a
                // joining word opens the next value's words, article or not.
                if (tok_[j].kind == TokenKind::Word && taken == 0 &&
                    (words_[j] == "and" || words_[j] == "with" || words_[j] == "when" || words_[j] == "while" ||
                     words_[j] == "whereas" || words_[j] == "but") &&
                    j + 1 < tok_.size() && tok_[j + 1].kind == TokenKind::Word && !is_stop_word(words_[j + 1]))
                    break;
                // "5 V (zero mean, 50% duty)": a word that gives a value opens another quantity's words.
                if (words_[j] == "zero" || words_[j] == "no")
                    break;
                if (tok_[j].kind == TokenKind::Word) {
                    beside.push_back(j);
                    ++taken;
                }
            }
            // "an attenuation of 3 dB", "sampling at 8 kHz", "the cable attenuation is 9 dB": some words name
            // the value after "of", "at" or "is" too. ("the rms of 120 V" asks for the rms, so other words do
            // not reach over them.)
            std::size_t over_of =
                k >= 2 && (words_[k - 1] == "of" || words_[k - 1] == "at" || words_[k - 1] == "is") ? k - 2 : SIZE_MAX;
            if (over_of != SIZE_MAX)
                beside.push_back(over_of);
            // "A sine reads 9 V on a true-RMS meter.", "(the 1.2 m is a radius)": a value alone in its sentence is
            // measured as a measure word of that sentence says, outside the words that ask and one naming the result.
            auto ends = [&](std::size_t i) { return tok_[i].text == "." || tok_[i].text == ";" || tok_[i].text == "?" || tok_[i].text == "!"; };
            auto others = [&](std::size_t from, std::size_t to) {
                for (std::size_t i = from; i < to; ++i)
                    if (tok_[i].kind == TokenKind::List || (tok_[i].kind == TokenKind::Number && !numbers_agree(tok_[i].value, tok_[k].value, 1e-12)))
                        return true;
                return false;
            };
            std::size_t from = k, to = k;
            while (from > 0 && !ends(from - 1))
                --from;
            while (to < tok_.size() && !ends(to))
                ++to;
            // "0.5 mm and 1.8 mm (both radii)": a measure word said of both values is each one's.
            bool alone = !others(from, to) || std::any_of(words_.begin() + static_cast<std::ptrdiff_t>(from),
                                                          words_.begin() + static_cast<std::ptrdiff_t>(to),
                                                          [](const std::string &w) { return w == "both" || w == "each"; });
            // A terse "Peak?" may be read as asking over the whole question: its words are the last sentence's.
            std::size_t asking = asked_.second > 0 ? asked_.second - 1 : 0;
            while (asking > asked_.first && !ends(asking - 1))
                --asking;
            // "Sine, 4.2 V from the bottom to the top. RMS?": a terse question read over the statement before it
            // leaves that statement's words to say what its value is; its own words are the ones that ask.
            std::size_t ask_to = asked_.second;
            if (std::none_of(words_.begin() + static_cast<std::ptrdiff_t>(asking), words_.begin() + static_cast<std::ptrdiff_t>(ask_to),
                             [](const std::string &w) { return among(kAskingWords, w); }))
                while (ask_to < tok_.size() && tok_[ask_to].text != "?")
                    ++ask_to;
            if (ask_to == tok_.size())
                ask_to = asked_.second;
            else if (ask_to > asked_.second)
                for (asking = ask_to; asking > 0 && !ends(asking - 1);)
                    --asking;
            const OutputSpec *shown = target_output(pack_, c);
            const std::string result = shown ? joined_lower(shown->symbol + " " + shown->meaning) : std::string();
            // "..., where 1 m is the radius": the value said again is measured as the words after it say, even
            // in the words that ask.
            std::vector<char> said_of(tok_.size(), 0);
            if (alone)
                std::fill(said_of.begin() + static_cast<std::ptrdiff_t>(from), said_of.begin() + static_cast<std::ptrdiff_t>(to), 1);
            // "outer tube 4.4 mm measured from the axis, ...": so is a value alone in its clause.
            from = k, to = k;
            while (from > 0 && !ends(from - 1) && tok_[from - 1].text != "," && tok_[from - 1].text != ":")
                --from;
            while (to < tok_.size() && !ends(to) && tok_[to].text != "," && tok_[to].text != ":")
                ++to;
            if (!others(from, to))
                std::fill(said_of.begin() + static_cast<std::ptrdiff_t>(from), said_of.begin() + static_cast<std::ptrdiff_t>(to), 1);
            // "A sine measures 4.2 V. The cursors were set trough to crest.": a placed value, the only one of a
            // qualifier's kind, is the one any measure word of that kind speaks of.
            const std::optional<UnitReading> written = read_unit_after(tok_, k);
            // "over a total range of 12 kHz, peak to peak.": a clause of words alone after the value's says how
            // it was measured.
            if (std::size_t after = k + 1 + (written ? written->count : 0); after < tok_.size() && tok_[after].text == ",") {
                std::size_t stop = after + 1;
                while (stop < tok_.size() && !ends(stop) && tok_[stop].text != "," && tok_[stop].kind != TokenKind::Number &&
                       tok_[stop].kind != TokenKind::List)
                    ++stop;
                if (stop == tok_.size() || ends(stop) || tok_[stop].text == ",")
                    std::fill(said_of.begin() + static_cast<std::ptrdiff_t>(after + 1), said_of.begin() + static_cast<std::ptrdiff_t>(stop), 1);
            }
            std::optional<UnitReading> unit = input_holding(p, c, tok_[k]) ? written : std::nullopt;
            for (std::size_t j = 0; j < tok_.size() && unit && !unit->prefix_only; ++j)
                if (std::optional<UnitReading> other = tok_[j].kind == TokenKind::Number && !numbers_agree(tok_[j].value, tok_[k].value, 1e-12)
                                                           ? read_unit_after(tok_, j) : std::nullopt;
                    other && !other->prefix_only && same_dimension(other->parsed.dim, unit->parsed.dim))
                    unit.reset();
            auto sole = [&](const Qualifier &q, std::expected<ParsedUnit, std::string> kind) {
                return unit && !unit->prefix_only && !q.unit.empty() && kind && same_dimension(kind->dim, unit->parsed.dim);
            };
            // Not the items of a list written out ("3, -1, 4, -1, 5"), which repeat values freely.
            auto listed_out = [&](std::size_t i) {
                return (i + 2 < tok_.size() && tok_[i + 1].text == "," && tok_[i + 2].kind == TokenKind::Number) ||
                       (i >= 2 && tok_[i - 1].text == "," && tok_[i - 2].kind == TokenKind::Number);
            };
            for (std::size_t j = 0; j < tok_.size() && !listed_out(k); ++j)
                if (j != k && tok_[j].kind == TokenKind::Number && numbers_agree(tok_[j].value, tok_[k].value, 1e-12) && !listed_out(j))
                    for (std::size_t i = j + 1; i < std::min(tok_.size(), j + 6) && !ends(i); ++i)
                        said_of[i] = j + 1 < tok_.size() && k + 1 < tok_.size() && tok_[j + 1].text == tok_[k + 1].text ? 3 : 2;
            // "..., and that figure is peak-to-peak": the value said again by a word that points back at it, where
            // it is the only value of its kind.
            // "Note the deviation figure is peak to peak": so by the words of the input that holds it.
            static constexpr std::array<std::string_view, 6> kBack = {"figure", "number", "value", "reading", "measurement", "voltage"};
            const bool points_back = std::any_of(words_.begin(), words_.end(), [](const std::string &w) { return among(kBack, w); });
            const std::string held = points_back ? meaning_holding(p, c, tok_[k]) : std::string();
            for (std::size_t j = 0; points_back && j + 2 < tok_.size(); ++j) {
                if (words_[j] != "that" && words_[j] != "this" && words_[j] != "the")
                    continue;
                std::size_t noun = j + 1;
                while (noun < j + 3 && noun < tok_.size() && !among(kBack, words_[noun]) && !words_[noun].empty() &&
                       held.find(words_[noun]) != std::string::npos)
                    ++noun;
                bool named = noun > j + 1 || (words_[j] != "the" && unit && !unit->prefix_only);
                if (!named || noun + 1 >= tok_.size() || !among(kBack, words_[noun]) || (words_[noun + 1] != "is" && words_[noun + 1] != "was"))
                    continue;
                for (std::size_t i = noun + 2; i < std::min(tok_.size(), noun + 8) && !ends(i) && tok_[i].text != ","; ++i)
                    said_of[i] = std::max<char>(said_of[i], 2);
            }
            // "16 V at the crest and 4 V at the trough; I read both as peak-to-peak": a statement of its own
            // about both values before it.
            std::size_t sentence_end = k;
            while (sentence_end < tok_.size() && !ends(sentence_end))
                ++sentence_end;
            if (sentence_end < tok_.size()) {
                std::size_t next = sentence_end + 1, stop = next;
                while (stop < tok_.size() && !ends(stop))
                    ++stop;
                bool both = std::any_of(words_.begin() + static_cast<std::ptrdiff_t>(next), words_.begin() + static_cast<std::ptrdiff_t>(stop),
                                        [](const std::string &w) { return w == "both" || w == "each" || w == "all"; });
                if (both && !others(next, stop))
                    std::fill(said_of.begin() + static_cast<std::ptrdiff_t>(next), said_of.begin() + static_cast<std::ptrdiff_t>(stop), 2);
            }
            std::size_t near = beside.size();
            for (std::size_t i = 0, n = 0; i < tok_.size(); ++i)
                if (const Qualifier *q = tok_[i].kind == TokenKind::Word && (said_of[i] || unit) ? qualifier_at(i, n) : nullptr;
                    q != nullptr && (said_of[i] || sole(*q, parse_unit(q->unit))) && !(i > 0 && i - 1 != k && tok_[i - 1].kind == TokenKind::Number) &&
                    // Words of several ("trough to crest") say how a value was measured even where the question asks.
                    // "The 10 V is its effective value": the value said again with its unit is the one measured so.
                    q->measure && (said_of[i] == 3 || ((said_of[i] == 2 || q->asked || n > 1 || i < asking || i >= ask_to) &&
                                                       result.find(q->covered_by[0]) == std::string::npos)) &&
                    !one_of(beside, i))
                    beside.push_back(i);
            for (std::size_t i : beside) {
                // "(mast height 25 m, not needed)": words set aside say nothing of a value outside them.
                if (tok_[i].kind != TokenKind::Word || (aside[i] && !aside[k]))
                    continue;
                std::size_t length = 1;
                const Qualifier *q = qualifier_at(i, length);
                if (i == over_of && q != nullptr && !q->reaches)
                    continue;
                std::size_t at = i;
                if (q == nullptr && i >= 2)
                    q = qualifier_at(i - 2, length), length = q && length == 3 ? 3 : 0, at = i - 2;
                if (q == nullptr || length == 0 || read_in(c, at) || restates_assumptions(c, at) ||
                    (q->spellings[0] == "mains" && rms_read))
                    continue;
                // "(full linear convolution)": the word with the next one names the capability as its name
                // does, not the value.
                if (at + length < tok_.size() && tok_[at + length].kind == TokenKind::Word &&
                    unicode::lower(p.name).find(tok_[at + length - 1].lower + " " + tok_[at + length].lower) != std::string::npos)
                    continue;
                // The input that holds this value, when one does, says what it is.
                std::string holding = meaning_holding(p, c, tok_[k]);
                const std::string &on = holding.empty() ? placed : holding;
                bool covered = std::any_of(q->covered_by.begin(), q->covered_by.end(), [&](std::string_view w) {
                    return !w.empty() && on.find(w) != std::string::npos;
                });
                // "0.12 (linear)" of a reflection coefficient's magnitude, "50 Hz (linear gain)": only an
                // input in decibels has another form the word could deny.
                if (const InputSpec *in = input_holding(p, c, tok_[k]); q->covered_by[0] == "linear" && in != nullptr &&
                    on.find("db") == std::string::npos && on.find("decibel") == std::string::npos &&
                    (in->kind != "number" || on.find("magnitude") != std::string::npos))
                    covered = true;
                // "loses 75% of the power": a share lost, where the input takes what is left.
                bool share_lost = q->covered_by[0] == "loss" && k + 1 < tok_.size() &&
                                  (tok_[k + 1].text == "%" || words_[k + 1] == "percent");
                // "120 mVpp going in, 3.4 Vpp coming out": a ratio of two voltages said with the same reference,
                // which the ratio does not depend on.
                if (!covered && on.find("ratio") != std::string::npos && same_reference_pair(k))
                    continue;
                if (!covered && (against(*q, on) || share_lost))
                    add(c, (length == 1 && std::find(beside.begin(), beside.begin() + static_cast<std::ptrdiff_t>(near), i) !=
                                               beside.begin() + static_cast<std::ptrdiff_t>(near)) || !q->measure
                               ? fmt::format("the word '{}' beside {} changes what the value means in a way this "
                                             "reading does not read", tok_[i].text, tok_[k].text)
                               : fmt::format("the {} '{}' {} how {} was measured, which this reading does not read",
                                             length > 1 ? "words" : "word", typed_text(tok_, at, at + length),
                                             length > 1 ? "say" : "says", typed_text(tok_, k, k + 1 + (written ? written->count : 0))));
            }
        }
    }

    // The reading takes no value equal to the number, and each value it takes is a number of the question
    // as written, not one converted from another.
    bool set_aside(const AskCandidate &c, std::size_t k) const {
        if (c.unread > 0)
            return false;
        for (const auto &[symbol, v] : c.inputs) {
            Json json = input_to_json(v);
            std::vector<double> xs;
            double x = 0.0;
            if (json.is_number())
                xs.push_back(*json.as_double());
            else if (json.is_array())
                for (const Json &item : json.as_array()) {
                    if (!item.is_number())
                        return false;
                    xs.push_back(*item.as_double());
                }
            else if (json.is_string() && read_double(json.as_string().substr(0, json.as_string().find(' ')), x))
                xs.push_back(x);
            else if (!json.is_string())
                return false;
            for (double value : xs) {
                if (numbers_agree(value, tok_[k].value, 1e-12))
                    return false;
                if (std::none_of(tok_.begin(), tok_.end(), [&](const QuestionToken &t) {
                        return t.kind == TokenKind::Number && numbers_agree(t.value, value, 1e-12);
                    }))
                    return false;
            }
        }
        return true;
    }

    // Whether a list the reading placed holds the value.
    static bool in_placed_list(const AskCandidate &c, double value) {
        for (const auto &[symbol, v] : c.inputs) {
            Json json = input_to_json(v);
            if (json.is_array())
                for (const Json &item : json.as_array())
                    if (item.is_number() && numbers_agree(*item.as_double(), value, 1e-12))
                        return true;
        }
        return false;
    }

    // Words beside a value that make it another quantity than the one it is placed as: read none of them
    // raw.
    void value_words(const Procedure &p, AskCandidate &c) const {
        auto holds = [&](std::size_t k, std::string_view w) {
            return meaning_holding(p, c, tok_[k]).find(w) != std::string::npos;
        };
        bool zero_crossing = false, part_scale = false;
        for (std::size_t i = 0; i < tok_.size(); ++i) {
            const std::string &w = words_[i];
            // "crosses zero every 5 ms": a zero crossing comes twice a cycle.
            if (w.starts_with("zerocross") ||
                (w == "zero" && ((i + 1 < tok_.size() && words_[i + 1].starts_with("cross")) ||
                                 (i > 0 && words_[i - 1].starts_with("cross")))))
                zero_crossing = true;
            // "half of full scale", "6 dB below full scale": a sine smaller than the converter's range.
            if ((w == "full" && i + 1 < tok_.size() && words_[i + 1] == "scale") || w == "fullscale" || w == "dbfs")
                for (std::size_t j = i >= 4 ? i - 4 : 0; j < i; ++j)
                    part_scale = part_scale || words_[j] == "half" || words_[j] == "quarter" ||
                                 words_[j] == "third" || words_[j] == "below" || words_[j] == "under" ||
                                 words_[j] == "backed" || words_[j] == "backoff" || words_[j] == "off" ||
                                 tok_[j].text == "%" || w == "dbfs";
        }
        if (part_scale)
            add(c, "the question says the signal is not at full scale, which this reading does not read");
        for (std::size_t k = 0; k < tok_.size(); ++k) {
            if (tok_[k].kind != TokenKind::Number)
                continue;
            bool percent = k + 1 < tok_.size() && (tok_[k + 1].text == "%" || words_[k + 1] == "percent");
            bool first = k < 2 || tok_[k - 1].text != "," || tok_[k - 2].text != "%";
            if (percent && first && k + 3 < tok_.size() && tok_[k + 2].text == "," && tok_[k + 3].kind == TokenKind::Number &&
                in_placed_list(c, tok_[k].value) && !read_in(c, k))
                add(c, fmt::format("the list from {}% is given in percent, which this reading does not read",
                                   tok_[k].text));
            std::string before;
            for (std::size_t j = k >= 3 ? k - 3 : 0; j < k; ++j)
                before += tok_[j].text;
            // "±500 kHz around the carrier": half the width on each side.
            bool two_sided = tok_[k].text.starts_with("±") || before.ends_with("±") || before.ends_with("+/-") ||
                             before.ends_with("+/") || before.ends_with("+-");
            if (two_sided && holds(k, "width") && !read_in(c, k))
                add(c, fmt::format("the sign '±' before {} gives half a two-sided width, which this reading does not "
                                   "read",
                                   tok_[k].text));
            std::size_t next = k + 1;
            if (next < tok_.size() && tok_[next].kind == TokenKind::Word && parse_unit(tok_[next].text))
                ++next;
            if (k + 1 < tok_.size()) {
                const std::string &u = words_[k + 1];
                // A level in nepers is no ratio and no decibel value.
                if ((u == "np" || u.starts_with("neper")) && !read_in(c, k))
                    add(c, fmt::format("{} is given in nepers, which this reading does not read", tok_[k].text));
            }
            // "4 times smaller": the inverse ratio.
            if (next + 1 < tok_.size() && !read_in(c, k) && (words_[next] == "times" || words_[next] == "x")) {
                const std::string &v = words_[next + 1];
                if (v == "smaller" || v == "less" || v == "lower" || v == "weaker" || v == "fewer" || v == "shorter" ||
                    v == "slower" || v == "below")
                    add(c, fmt::format("'{} {}' gives the inverse of {}, which this reading does not read",
                                       tok_[next].text, tok_[next + 1].text, tok_[k].text));
            }
            // "SNR per bit = 5": a quantity per bit, no count of bits.
            std::size_t label = k;
            while (label > 0 && (tok_[label - 1].text == "=" || tok_[label - 1].text == ":" || words_[label - 1] == "of" ||
                                 words_[label - 1] == "is"))
                --label;
            if (label >= 2 && words_[label - 2] == "per" && words_[label - 1] == "bit" && holds(k, "bit"))
                add(c, fmt::format("'per bit' says {} is a quantity per bit, which this reading places as bits",
                                   tok_[k].text));
            if (zero_crossing && holds(k, "period") && !read_in(c, k))
                add(c, fmt::format("zero crossings come twice a cycle, so {} is not the period this reading places",
                                   tok_[k].text));
        }
    }

    // A value's label says what it is. "er 2.25" placed as a velocity factor: the label is the symbol of another
    // capability's input and of none of this one's. "The power reflection coefficient is 0.04" placed on a plain
    // ratio that is no power: the value is the square of the one the input takes.
    void labelled_values(const Procedure &p, AskCandidate &c) const {
        for (std::size_t k = 1; k < tok_.size(); ++k) {
            if (tok_[k].kind != TokenKind::Number)
                continue;
            const InputSpec *in = input_holding(p, c, tok_[k]);
            if (in == nullptr)
                continue;
            std::size_t at = k - 1;
            if (at > 0 && (tok_[at].text == "=" || tok_[at].text == ":" || words_[at] == "of" || words_[at] == "is"))
                --at;
            const QuestionToken &label = tok_[at];
            if (label.kind == TokenKind::Word && label.text.size() >= 2 && !is_english_word(label.lower) &&
                !is_stop_word(label.lower) && !parse_unit(label.text) && !among(kDecibelUnits, label.lower)) {
                auto named = [&](const InputSpec &x) { return unicode::lower(x.symbol) == label.lower; };
                auto written = [&](const InputSpec &x) { return x.symbol == label.text; };
                bool own = std::any_of(p.inputs.begin(), p.inputs.end(), named) ||
                           std::any_of(p.outputs.begin(), p.outputs.end(),
                                       [&](const OutputSpec &o) { return unicode::lower(o.symbol) == label.lower; }) ||
                           joined_lower(in->meaning).find(label.lower) != std::string::npos;
                const Procedure *other = nullptr;
                for (const Procedure &o : pack_.procedures)
                    if (&o != &p && std::any_of(o.inputs.begin(), o.inputs.end(), written))
                        other = &o;
                if (!own && other != nullptr) {
                    add(c, fmt::format("{} is labelled '{}', an input of {}, which {} is not", tok_[k].text, label.text,
                                       other->name, in->symbol));
                    continue;
                }
            }
            // "the power reflection coefficient is 0.04": "power" in the words that name the value.
            auto kind = pack_.kinds.find(in->kind);
            std::string meaning = joined_lower(in->meaning);
            bool plain = in->kind == "number" || (kind != pack_.kinds.end() && is_dimensionless(kind->second.dim));
            if (!plain || said_in_decibels(in->meaning) ||
                meaning.find("power") != std::string::npos || meaning.find("db") != std::string::npos)
                continue;
            // Only "power" right before the words that name the value, one of them a word of the input's
            // meaning, and nothing else before the value but "of", "is" or a mark.
            std::size_t end = k;
            while (end > 0 && (words_[end - 1] == "of" || words_[end - 1] == "is" || tok_[end - 1].text == "=" ||
                               tok_[end - 1].text == ":"))
                --end;
            WordSet named = meaning_and_symbol_words(in->meaning, in->symbol);
            bool names_input = false;
            for (std::size_t j = end; j > 0 && end - j < 4; --j) {
                if (tok_[j - 1].kind != TokenKind::Word || is_stop_word(words_[j - 1]))
                    break;
                if (words_[j - 1] == "power" && j < end && names_input) {
                    add(c, fmt::format("the word 'power' before {} says a power is given, which {} is not", tok_[k].text,
                                       in->symbol));
                    break;
                }
                names_input = names_input || named.contains(words_[j - 1]);
            }
        }
    }

    bool decibel_unit_after(std::size_t k) const {
        return k + 1 < tok_.size() && among(kDecibelUnits, unicode::lower(tok_[k + 1].text));
    }

    // Two levels against one reference ("10 dBV", "30 dBV") that differ by x.
    bool difference_of_levels(double x) const {
        static constexpr std::array<std::string_view, 8> kReferences = {"dbm", "dbw", "dbv", "dbu", "dbmv", "dbuv", "dbµv", "dbμv"};
        for (std::size_t a = 0; a + 1 < tok_.size(); ++a) {
            if (tok_[a].kind != TokenKind::Number || !among(kReferences, tok_[a + 1].lower))
                continue;
            for (std::size_t b = a + 2; b + 1 < tok_.size(); ++b)
                if (tok_[b].kind == TokenKind::Number && tok_[b + 1].lower == tok_[a + 1].lower &&
                    numbers_agree(std::abs(tok_[b].value - tok_[a].value), std::abs(x), 1e-12))
                    return true;
        }
        return false;
    }

    // "Eb/N0 = 8", "As: 40": the input's symbol written before the value.
    bool named_by_symbol(std::size_t k, const std::string &symbol) const {
        return k >= 2 && (tok_[k - 1].text == "=" || tok_[k - 1].text == ":") &&
               unicode::lower(tok_[k - 2].text) == unicode::lower(symbol);
    }

    // Every number written as `x` has a unit after it, and none is a decibel one ("50 K").
    // "nf 1.2 g 18, nf 2 g -2": a word written before each of several numbers is their label ("g" a gain),
    // not the unit of the number before it (grams).
    bool labels_each_next(std::size_t u) const {
        if (u + 1 >= tok_.size() || tok_[u + 1].kind != TokenKind::Number)
            return false;
        std::size_t count = 0;
        for (std::size_t i = 0; i + 1 < tok_.size(); ++i)
            count += tok_[i].lower == tok_[u].lower && tok_[i + 1].kind == TokenKind::Number ? 1 : 0;
        return count >= 2;
    }

    bool other_unit_only(double x) const {
        bool any = false;
        for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
            if (tok_[k].kind != TokenKind::Number || !numbers_agree(tok_[k].value, x, 1e-12))
                continue;
            if (decibel_unit_after(k) || !parse_unit(tok_[k + 1].text) || labels_each_next(k + 1))
                return false;
            any = true;
        }
        return any;
    }

    // Numbers whose own words say they are rates samples are taken at: "sampled at 8 kHz", "an ADC running at
    // 1 MHz", "sample rate 44.1 kHz", "a 48 kHz sample rate", "fs = 20 kHz", and the values a list of them goes
    // on with ("old sample rate 8 kHz, new 16 kHz", "we sample at 8 kHz or 16 kHz").
    std::vector<std::size_t> sampling_rates() const {
        auto sampler = [](const std::string &w) {
            return w.starts_with("sampl") || w == "taken" || w.starts_with("digiti") || w == "clocked" || w == "adc" ||
                   w == "adcs" || w == "recorder" || w == "logger" || w == "scope" || w == "oscilloscope" || w == "converter" ||
                   w == "codec" || w == "runs" || w == "running" || w == "run" || w == "operating" || w == "operates";
        };
        auto rate_word = [](const std::string &w) { return w == "rate" || w == "rates" || w == "frequency"; };
        auto sample_word = [](const std::string &w) { return w == "sample" || w == "sampling" || w == "samples"; };
        std::vector<std::size_t> at;
        auto mark = [&](std::size_t k) {
            if (k < tok_.size() && tok_[k].kind == TokenKind::Number && !one_of(at, k))
                at.push_back(k);
        };
        for (std::size_t i = 0; i < tok_.size(); ++i) {
            const std::string &w = tok_[i].lower;
            // "<sampler> at N"
            if (w == "at" && i >= 1 && i + 1 < tok_.size() && sampler(tok_[i - 1].lower))
                mark(i + 1);
            // "sample rate (is|of|=|:) N", "fs = N"
            bool named = (i >= 1 && sample_word(tok_[i - 1].lower) && rate_word(w)) || w == "fs" || w == "f_s";
            if (named) {
                std::size_t k = i + 1;
                while (k < tok_.size() && k <= i + 3 &&
                       (tok_[k].lower == "is" || tok_[k].lower == "of" || tok_[k].lower == "=" || tok_[k].lower == ":" ||
                        tok_[k].lower == "was" || tok_[k].lower == "a" || tok_[k].lower == "at"))
                    ++k;
                mark(k);
            }
            // "a 48 kHz sample rate"
            if (tok_[i].kind == TokenKind::Number && i + 3 < tok_.size() && sample_word(tok_[i + 2].lower) &&
                rate_word(tok_[i + 3].lower))
                mark(i);
        }
        // A list goes on: "8 kHz, new 16 kHz", "8 kHz or 16 kHz", "44.1 kHz sample rate to 48 kHz".
        for (std::size_t n = 0; n < at.size(); ++n) {
            std::size_t k = at[n] + 1;
            while (k < tok_.size() && tok_[k].kind != TokenKind::Number) {
                const std::string &w = tok_[k].lower;
                bool joint = w == "," || w == "or" || w == "and" || w == "to" || w == "new" || w == "then" || w == "at" ||
                             w == "vs" || w == "versus" || w == "/" || w == "now" || w == "later";
                bool own = k == at[n] + 1 || sample_word(w) || rate_word(w);
                if (!joint && !own)
                    break;
                ++k;
            }
            if (k < tok_.size() && tok_[k].kind == TokenKind::Number && k > at[n] + 2)
                mark(k);
        }
        return at;
    }

    // "the longest gap between samples taken at 8 kHz", "old sample rate 8 kHz, new 16 kHz: Nyquist frequency?":
    // a rate samples are taken at, read by a capability that takes no sampling rate as the highest frequency of
    // the signal, is not what the words say it is.
    void rate_read_as_content(const Procedure &p, AskCandidate &c) const {
        auto sampling = [](const InputSpec &in) { return unicode::lower(in.meaning).find("sampling") != std::string::npos; };
        if (std::any_of(p.inputs.begin(), p.inputs.end(), sampling))
            return;
        // A value with a unit on an input that means a signal's highest frequency.
        auto content = [&](const std::string &symbol, const InputValue &value) {
            auto spec = std::find_if(p.inputs.begin(), p.inputs.end(), [&](const InputSpec &in) { return in.symbol == symbol; });
            return spec != p.inputs.end() && spec->kind == "frequency" &&
                   unicode::lower(spec->meaning).find("highest") != std::string::npos && value.is_text();
        };
        if (std::none_of(c.inputs.begin(), c.inputs.end(), [&](const auto &in) { return content(in.first, in.second); }))
            return;
        for (std::size_t i : sampling_rates()) {
            for (const auto &[symbol, value] : c.inputs) {
                if (content(symbol, value) && value.text().starts_with(tok_[i].text + " "))
                    add(c, fmt::format("{} takes a rate the samples are taken at ({} {})", symbol, tok_[i].text,
                                       i + 1 < tok_.size() ? tok_[i + 1].text : std::string()));
            }
        }
    }

    // "A 1 kHz tone sampled at 8 kHz: what's the bin of a 64-point FFT?": a bin asked is an index, which a
    // frequency does not give (where no bin is given: "frequency bin 5" asks that bin's frequency). "The ADC
    // samples at 10 kHz: where does a 7 kHz tone alias?": where a tone lands once sampled, which a capability
    // taking no sampling rate does not give.
    void asked_past_the_result(const Procedure &p, AskCandidate &c) const {
        if (!c.target)
            return;
        auto out = std::find_if(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &o) { return o.symbol == *c.target; });
        auto takes_bin = [](const InputSpec &in) { return unicode::lower(in.meaning).find("bin") != std::string::npos; };
        // "which bin sits at 1 kHz": the bin right after "which" is what is asked, whatever verb follows.
        bool which_bin = false;
        for (std::size_t i = 0; i + 1 < words_.size() && !which_bin; ++i)
            which_bin = (words_[i] == "which" || words_[i] == "what") && words_[i + 1] == "bin" &&
                        (i + 2 >= words_.size() ||
                         !(words_[i + 2] == "frequency" || words_[i + 2] == "freq" || words_[i + 2] == "spacing" ||
                           words_[i + 2] == "width" || words_[i + 2] == "centre" || words_[i + 2] == "center"));
        if (out != p.outputs.end() && out->kind == "frequency" && (asked_head_ == "bin" || which_bin) &&
            std::none_of(p.inputs.begin(), p.inputs.end(), takes_bin))
            add(c, "the question asks which bin, an index this frequency does not give");
        auto sampling = [](const InputSpec &in) { return unicode::lower(in.meaning).find("sampling") != std::string::npos; };
        if (std::any_of(p.inputs.begin(), p.inputs.end(), sampling))
            return;
        bool where = false;
        for (std::size_t i = 0; i < tok_.size(); ++i) {
            const std::string &w = tok_[i].lower;
            where = where || w == "where" || w == "what" || w == "which";
        }
    }

    void sampling_unsaid(const Procedure &p, AskCandidate &c) const {
        // Only where a frequency of the signal and the sampling rate may be taken for each other.
        auto sampling = [](const InputSpec &in) { return unicode::lower(in.meaning).find("sampling") != std::string::npos; };
        if (std::none_of(p.inputs.begin(), p.inputs.end(),
                         [&](const InputSpec &in) { return in.kind == "frequency" && !sampling(in); }))
            return;
        // A recursive or transversal filter, a biquad or a codec is digital: it runs at a sampling rate.
        static constexpr std::array<std::string_view, 32> kSampling = {
            "fs",       "sr",       "rate",   "nyquist", "adc",  "dac",  "clock", "digital", "discrete", "bilinear", "tustin", "sps",
            "ksps",     "msps",   "run",     "runs", "running", "fft", "dft",    "bin",      "bins",     "z",      "tap",
            "converter", "iir",   "fir",     "biquad", "codec", "recursive", "feedback", "recorder", "stream"};
        // "Denominator of a 3rd-order Butterworth low-pass, cutoff 2 kHz at 16 kHz": the coefficients or taps
        // asked of a design are a digital filter's, which runs at a sampling rate.
        if (c.target && c.target_named)
            for (const OutputSpec &o : p.outputs)
                if (o.symbol == *c.target && (o.meaning.find("coefficient") != std::string::npos ||
                                              o.meaning.find("taps") != std::string::npos))
                    return;
        for (const auto &[symbol, value] : c.inputs) {
            auto spec = std::find_if(p.inputs.begin(), p.inputs.end(), [&](const InputSpec &in) { return in.symbol == symbol; });
            if (spec == p.inputs.end() || spec->kind != "frequency" ||
                unicode::lower(spec->meaning).find("sampling") == std::string::npos)
                continue;
            bool said = false;
            for (std::size_t i = 0; i < tok_.size() && !said; ++i) {
                if (tok_[i].kind == TokenKind::List)
                    said = true;
                if (tok_[i].kind != TokenKind::Word)
                    continue;
                for (const std::string &piece : hyphen_pieces(unicode::lower(tok_[i].text)))
                    said = said || piece.starts_with("sampl") || piece.starts_with("digiti") || among(kSampling, normalize_word(piece)) || piece == "s/s";
            }
            // "logging vibration at 500 Hz", "recording at 48 kHz": taking readings at a rate is sampling.
            for (std::size_t i = 0; i < tok_.size() && !said; ++i) {
                std::string_view w = tok_[i].lower;
                if (tok_[i].kind != TokenKind::Word ||
                    !(w == "logging" || w == "recording" || w == "capturing" || w == "acquiring"))
                    continue;
                for (std::size_t j = i + 1; j + 1 < tok_.size() && j <= i + 3 && !said; ++j)
                    said = tok_[j].lower == "at" && tok_[j + 1].kind == TokenKind::Number;
            }
            said = said || rate_in_samples();
            if (!said)
                add(c, fmt::format("{} is a sampling rate, but nothing in the question is sampled", symbol));
        }
    }

    // A level in dB is never a plain ratio, and a plain ratio is never a level: a value placed on an input
    // in dB is written in dB, and one written in dB is not placed on a ratio.
    // "the fractional bin k = 1.5": an input that counts or indexes takes a whole number; another is a
    // different question, not one to answer with an error.
    void whole_numbers(const Procedure &p, AskCandidate &c) const {
        for (const auto &[symbol, value] : c.inputs) {
            auto spec = std::find_if(p.inputs.begin(), p.inputs.end(),
                                     [&](const InputSpec &in) { return in.symbol == symbol; });
            if (spec == p.inputs.end() || spec->type != "integer" || !value.is_float())
                continue;
            double x = value.float_value();
            if (std::isfinite(x) && x != std::round(x))
                add(c, fmt::format("{} takes a whole number, and {:g} is not one", symbol, x));
        }
    }

    bool noise_figure_said() const {
        for (std::size_t i = 0; i < tok_.size(); ++i)
            if (tok_[i].lower == "nf" || tok_[i].lower == "nfs" ||
                (i > 0 && tok_[i - 1].lower == "noise" && tok_[i].lower.starts_with("figure")))
                return true;
        return false;
    }

    void decibel_values(const Procedure &p, AskCandidate &c) const {
        for (const auto &[symbol, value] : c.inputs) {
            auto spec = std::find_if(p.inputs.begin(), p.inputs.end(),
                                     [&](const InputSpec &in) { return in.symbol == symbol; });
            if (spec == p.inputs.end())
                continue;
            Json json = input_to_json(value);
            // "noise temperatures 50 K and 300 K" as noise figures in dB: a list of levels written in another unit.
            if (json.is_array() && said_in_decibels(spec->meaning)) {
                for (const Json &item : json.as_array()) {
                    if (!item.is_number() || !other_unit_only(*item.as_double()))
                        continue;
                    add(c, fmt::format("{} is a list of levels in dB, but {} is written in another unit", symbol,
                                       json_write(item)));
                    break;
                }
            }
            // "fundamental at 0 dBc, 2nd harmonic -40 dBc": levels in dB placed as a list of plain amplitudes.
            if (json.is_array() && !said_in_decibels(spec->meaning))
                for (const Json &item : json.as_array()) {
                    std::optional<double> x = item.is_number() ? item.as_double() : std::nullopt;
                    bool in_db = x && std::any_of(tok_.begin(), tok_.end() - 1, [&](const QuestionToken &t) {
                                     std::size_t k = static_cast<std::size_t>(&t - tok_.data());
                                     return t.kind == TokenKind::Number && numbers_agree(t.value, *x, 1e-12) &&
                                            tok_[k + 1].lower.starts_with("db");
                                 });
                    if (in_db) {
                        add(c, fmt::format("{} is a list of plain values, but {} is written in dB", symbol, json_write(item)));
                        break;
                    }
                }
            // "Sum of 1, 2, 3, 4": levels in dB from a question that says no decibel at all.
            // A noise figure is a level in dB by its name: "LNA nf 1.2 g 18, mixer nf 8 g 10".
            if (json.is_array() && said_in_decibels(spec->meaning) &&
                std::none_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
                    return t.kind == TokenKind::Word && (t.lower.find("db") != std::string::npos || t.lower.starts_with("decibel"));
                }) &&
                !noise_figure_said())
                add(c, fmt::format("{} is a list of levels in dB, but the question writes no value in dB", symbol));
            if (!is_number_type(spec->type) || !json.is_number())
                continue;
            double x = *json.as_double();
            bool in_db = said_in_decibels(spec->meaning);
            std::string m = unicode::lower(spec->meaning);
            bool ratio = !in_db && m.find("ratio") != std::string::npos;
            if (!in_db && !ratio)
                continue;
            bool written_db = false, written_plain = false;
            for (std::size_t k = 0; k < tok_.size(); ++k) {
                if (tok_[k].kind != TokenKind::Number || !numbers_agree(tok_[k].value, x, 1e-12))
                    continue;
                // "10 as a plain ratio" read as its level: the ratio is 10 dB as well.
                // "G_db = 12" is a level by its symbol; "VSWR = 3" a plain ratio by its own.
                if (decibel_unit_after(k) || (in_db && named_by_symbol(k, symbol)) || converted_beside(c, k))
                    written_db = true;
                else
                    written_plain = true;
            }
            // "from 10 dBV in to 30 dBV out": a gain read as the difference of two levels is in dB.
            written_db = written_db || (in_db && difference_of_levels(x));
            // "30 dBW" is no level in dBm, "2 dBd" no gain in dBi: a level against another reference. A
            // plain "dB" is read as the input's own.
            std::string_view unit = m.find("in dbm") != std::string::npos   ? "dBm"
                                    : m.find("in dbw") != std::string::npos ? "dBW"
                                    : m.find("in dbi") != std::string::npos ? "dBi"
                                                                            : "";
            for (std::size_t k = 0; k + 1 < tok_.size() && !unit.empty(); ++k) {
                std::string written = unicode::lower(tok_[k + 1].text);
                if (tok_[k].kind == TokenKind::Number && numbers_agree(tok_[k].value, x, 1e-12) &&
                    written.size() > 2 && written.starts_with("db") && written != unicode::lower(unit) &&
                    std::all_of(written.begin(), written.end(), [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); }))
                    add(c, fmt::format("{} is a level in {}, but {} is written in {}", symbol, unit, json_write(json),
                                       tok_[k + 1].text));
            }
            // "feeds a 3 dB attenuator": a plain "dB" of a gain or a loss is no level against a milliwatt or a watt.
            for (std::size_t k = 0; k + 1 < tok_.size() && (unit == "dBm" || unit == "dBW"); ++k) {
                if (tok_[k].kind != TokenKind::Number || !numbers_agree(tok_[k].value, x, 1e-12) || tok_[k + 1].lower != "db")
                    continue;
                for (std::size_t i = k > 3 ? k - 3 : 0; i < std::min(tok_.size(), k + 5); ++i)
                    if (one_of(kLevelPathWords, words_[i])) {
                        add(c, fmt::format("{} is a level in {}, but {} dB is said of the {}", symbol, unit, tok_[k].text,
                                           tok_[i].text));
                        break;
                    }
            }
            // "-174 dBm/Hz", "0.5 dB/m": a density or a rate, not a level.
            for (std::size_t k = 0; k + 2 < tok_.size(); ++k)
                if (tok_[k].kind == TokenKind::Number && numbers_agree(tok_[k].value, x, 1e-12) && decibel_unit_after(k) &&
                    tok_[k + 2].text == "/" && !tok_[k + 2].spaced)
                    add(c, fmt::format("{} is a level, but {} is written per unit", symbol, json_write(json)));
            if (in_db && !written_db && written_plain)
                add(c, fmt::format("{} is a level in dB, but {} is not written in dB", symbol, json_write(json)));
            if (ratio && written_db && !written_plain)
                add(c, fmt::format("{} is a plain ratio, but {} is written in dB", symbol, json_write(json)));
        }
    }

    // A qualifier read by converting the value at k stands beside it, with no other value or mark between.
    bool converted_beside(const AskCandidate &c, std::size_t k) const {
        auto mark = [&](std::size_t j) {
            return tok_[j].kind == TokenKind::Number || tok_[j].text == "," || tok_[j].text == "?" || tok_[j].text == ";";
        };
        for (std::size_t j = k + 1; j < tok_.size() && j <= k + 8 && !mark(j); ++j)
            if (read_in(c, j))
                return true;
        for (std::size_t j = k; j-- > 0 && j + 6 >= k && !mark(j);)
            if (read_in(c, j))
                return true;
        return false;
    }

    // "2²", "10³": a power written in superscript digits.
    static bool superscript(std::string_view text) {
        for (std::string_view s : {"\u00b2", "\u00b3", "\u00b9", "\u2070", "\u2074", "\u2075", "\u2076", "\u2077",
                                   "\u2078", "\u2079"})
            if (text.starts_with(s))
                return true;
        return false;
    }

    // "100 Mbps" is a rate: placed on an input that is no rate (a count of bits), it answers another
    // question; "16-bit" is a count of bits, never a rate.
    void bit_rates(const Procedure &p, AskCandidate &c) const {
        for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
            if (tok_[k].kind != TokenKind::Number)
                continue;
            std::size_t w = tok_[k + 1].text == "-" && k + 2 < tok_.size() ? k + 2 : k + 1;
            if (words_[w] == "bit" || words_[w] == "bits") {
                // "9600 bit/s", "9600 bits per second": a rate after all.
                auto is = [&](std::size_t i, std::initializer_list<std::string_view> any) {
                    return i < tok_.size() && one_of(any, tok_[i].lower);
                };
                if ((is(w + 1, {"/"}) || is(w + 1, {"per"})) && is(w + 2, {"s", "sec", "second"}))
                    continue;
                for (const auto &[symbol, value] : c.inputs) {
                    Json json = input_to_json(value);
                    if (!json.is_number() || !numbers_agree(*json.as_double(), tok_[k].value, 1e-12))
                        continue;
                    for (const InputSpec &in : p.inputs)
                        if (in.symbol == symbol && unicode::lower(in.meaning).find("rate") != std::string::npos)
                            add(c, fmt::format("{} bits is a count, not the rate {}", tok_[k].text, symbol));
                }
                continue;
            }
            std::string unit = unicode::lower(tok_[k + 1].text);
            double scale = unit == "bps" ? 1.0 : unit == "kbps" ? 1e3 : unit == "mbps" ? 1e6 : unit == "gbps" ? 1e9 : 0.0;
            if (scale == 0.0)
                continue;
            for (const auto &[symbol, value] : c.inputs) {
                Json json = input_to_json(value);
                if (!json.is_number() || !numbers_agree(*json.as_double(), tok_[k].value * scale, 1e-9))
                    continue;
                for (const InputSpec &in : p.inputs) {
                    std::string m = unicode::lower(in.meaning);
                    if (in.symbol == symbol && m.find("rate") == std::string::npos &&
                        m.find("capacity") == std::string::npos)
                        add(c, fmt::format("{} {} is a rate, not {}", tok_[k].text, tok_[k + 1].text, symbol));
                }
            }
        }
    }

    // "inverse", "IDFT", "reconstruct": the question asks for a transform's inverse.
    bool says_inverse() const {
        auto inverse = [](const std::string &w) {
            return w.starts_with("inverse") || w.starts_with("reconstruct") || w.starts_with("synthes") ||
                   w.starts_with("rebuil") || w.starts_with("recover") || w == "original" ||
                   w == "undo" || w == "undoes" || w == "invert" ||
                   w == "ifft" || w == "idft" || w == "idwt" || w == "ifourier";
        };
        for (std::size_t i = 0; i < tok_.size(); ++i)
            if (inverse(words_[i]) || inverse(unicode::lower(tok_[i].text)))
                return true;
        // "What signal do they come from?": where the values given come from.
        for (std::size_t i = 0; i + 1 < tok_.size(); ++i)
            if ((words_[i] == "come" || words_[i] == "comes" || words_[i] == "came") && words_[i + 1] == "from")
                return true;
        return std::any_of(read_words_.begin(), read_words_.end(), inverse);
    }

    // "find the time-domain sequence": the asked result is in time, which a forward transform does not give.
    bool asks_time_domain() const {
        auto [start, end] = asked_clause(tok_);
        for (std::size_t i = start; i < end && i < tok_.size(); ++i)
            if (words_[i] == "timedomain" || (words_[i] == "time" && i + 1 < end && words_[i + 1] == "domain"))
                return true;
        // "the time sequence x[n]", "which time samples": a sequence asked by the time it runs in.
        static constexpr std::array<std::string_view, 6> kSequences = {"sequence", "sample", "signal", "series", "sery", "waveform"};
        for (std::size_t i = start; i + 1 < end && i + 1 < tok_.size(); ++i)
            if (words_[i] == "time" && among(kSequences, words_[i + 1]))
                return true;
        // "the imaginary parts of x[n]": a lower-case sequence indexed by n is in time, where it is asked, not
        // given ("x[n] = [...]").
        for (std::size_t i = start; i + 1 < end && i + 1 < tok_.size(); ++i)
            if (tok_[i].kind == TokenKind::Word && tok_[i].text.size() == 1 && tok_[i].text[0] >= 'a' &&
                tok_[i].text[0] <= 'z' && tok_[i + 1].kind == TokenKind::List && !tok_[i + 1].spaced &&
                tok_[i + 1].lower == "[n]" && i > start && words_[i - 1] == "of" &&
                !(i + 2 < tok_.size() && (tok_[i + 2].text == "=" || words_[i + 2] == "is")))
                return true;
        return false;
    }

    // "whose DFT is [4, 0, 0, 0]", "the spectrum is {..}", "X[k] = [..]": the list stated is the transform.
    bool list_given_as_transform() const {
        static constexpr std::array<std::string_view, 6> kTransforms = {"dft", "fft", "spectrum", "transform",
                                                                        "dwt", "fourier"};
        for (std::size_t i = 0; i < tok_.size(); ++i) {
            bool named = among(kTransforms, words_[i]) ||
                         (tok_[i].text.size() == 1 && tok_[i].text[0] >= 'A' && tok_[i].text[0] <= 'Z' &&
                          tok_[i].kind == TokenKind::Word);
            if (!named)
                continue;
            std::size_t j = i + 1;
            if (j < tok_.size() && tok_[j].kind == TokenKind::List && !tok_[j].spaced && tok_[i].text.size() == 1)
                ++j; // "X[k] = ..."
            // "X[k] = 4, 0, 0, 0", "X[k] = {4, 0, 0, 0}": a run of numbers written with commas is a list as much
            // as brackets.
            std::size_t f = j + 1 < tok_.size() && tok_[j + 1].text == "{" ? j + 2 : j + 1;
            bool run = f + 2 < tok_.size() && tok_[f].kind == TokenKind::Number && tok_[f + 1].text == "," &&
                       tok_[f + 2].kind == TokenKind::Number;
            if (j + 1 < tok_.size() && (words_[j] == "is" || words_[j] == "are" || tok_[j].text == "=") &&
                (tok_[j + 1].kind == TokenKind::List || run))
                return true;
        }
        return false;
    }

    // A transform and its inverse read the same lists: only a word of direction tells them apart. The
    // inverse is read only when the question says so; the forward transform doubts a question that asks
    // for the time-domain result.
    void transform_direction(const Procedure &p, AskCandidate &c) const {
        bool inverse = p.name.find("nverse") != std::string::npos;
        if (inverse && !says_inverse() && !time_domain_) {
            add(c, "the question does not say 'inverse', which tells this capability from the transform itself");
            return;
        }
        if (inverse || !time_domain_)
            return;
        // Only a capability whose inverse the pack has ("dft" in inverse_dft, "haar" in haar_idwt).
        std::vector<std::string> own_key = split_key(p.key);
        for (const Procedure &other : pack_.procedures) {
            if (&other == &p || !names_inverse(other.name))
                continue;
            for (const std::string &w : split_key(other.key))
                if (w != "inverse" && one_of(own_key, w)) {
                    add(c, "the question gives the transform and asks for the time-domain result, which is "
                           "the inverse transform's");
                    return;
                }
        }
    }

    static std::vector<std::string> split_key(const std::string &key) {
        std::vector<std::string> out;
        std::size_t start = 0;
        while (start <= key.size()) {
            std::size_t end = key.find('_', start);
            if (end == std::string::npos)
                end = key.size();
            if (end > start)
                out.push_back(key.substr(start, end - start));
            start = end + 1;
        }
        return out;
    }

    // The reference a voltage is written with: "mVpp" and "Vpp" alike, "V rms" as "vrms"; empty for no voltage.
    std::string voltage_reference(std::size_t n) const {
        if (n + 1 >= tok_.size() || tok_[n + 1].kind != TokenKind::Word)
            return "";
        std::string u = unicode::lower(tok_[n + 1].text);
        if (u.size() > 1 && (u[0] == 'm' || u[0] == 'u' || u[0] == 'k') && u[1] == 'v')
            u.erase(0, 1);
        return u.starts_with("v") ? u : "";
    }

    // The question's only two numbers, the one at k among them, are voltages with one and the same reference.
    bool same_reference_pair(std::size_t k) const {
        std::vector<std::size_t> numbers;
        for (std::size_t n = 0; n < tok_.size(); ++n)
            if (tok_[n].kind == TokenKind::Number || tok_[n].kind == TokenKind::List)
                numbers.push_back(n);
        if (numbers.size() != 2 || (numbers[0] != k && numbers[1] != k))
            return false;
        std::string a = voltage_reference(numbers[0]), b = voltage_reference(numbers[1]);
        return !a.empty() && a != "v" && a == b;
    }

    bool carrier_without_message(const AskCandidate &c, std::size_t i) const {
        static constexpr std::string_view kMessage[] = {"tone", "modulation", "audio", "message", "modulating"};
        bool message = false, carrier = false;
        for (std::size_t back = 1; back <= 2 && back <= i; ++back)
            message = message || one_of(kMessage, words_[i - back]);
        for (std::size_t back = 1; back <= 6 && back <= i; ++back)
            carrier = carrier || words_[i - back] == "carrier";
        const Procedure *p = message && carrier ? find_capability(pack_.procedures, c.capability) : nullptr;
        if (!p)
            return false;
        auto unmodulated = [](const std::string &meaning) {
            std::string m = unicode::lower(meaning);
            return m.starts_with("carrier") && m.find("unmodulated") == std::string::npos && m.find("relative") == std::string::npos;
        };
        return std::any_of(p->outputs.begin(), p->outputs.end(), [&](const OutputSpec &o) { return unmodulated(o.meaning); }) ||
               std::any_of(p->inputs.begin(), p->inputs.end(), [&](const InputSpec &in) { return unmodulated(in.meaning); });
    }

    // "what fraction of the power is reflected": a result that is a share of that quantity. A VSWR is no
    // share of the power; a bit error rate is one of the bits.
    void asked_fraction(const Procedure &p, AskCandidate &c) const {
        if (!c.target || !fraction_)
            return;
        auto target = std::find_if(p.outputs.begin(), p.outputs.end(),
                                   [&](const OutputSpec &o) { return o.symbol == *c.target; });
        if (target == p.outputs.end())
            return;
        WordSet said;
        for (const ContentWord &w : content_words(target->meaning))
            said.insert(w.word);
        for (const std::string &w : name_words(p.name))
            said.insert(normalize_word(w));
        for (std::size_t i = asked_.first; i < asked_.second; ++i) {
            if (words_[i] != "fraction" && words_[i] != "percentage" && !share_noun(i) && words_[i] != "proportion")
                continue;
            std::size_t j = i + 1;
            // "the modulation depth as a fraction": the form a plain number is shown in, of no whole; a level
            // in decibels or a quantity with a unit is no fraction.
            bool as_form = words_[i] == "fraction" && (j >= tok_.size() || words_[j] != "of") && i >= 2 &&
                           (words_[i - 1] == "as" || ((words_[i - 1] == "a" || words_[i - 1] == "decimal") &&
                                                      (words_[i - 2] == "as" || words_[i - 2] == "a")));
            if (as_form) {
                std::string m = unicode::lower(target->meaning), sym = unicode::lower(target->symbol);
                if (target->kind == "number" && m.find("db") == std::string::npos && !sym.ends_with("_db") &&
                    m.find("percent") == std::string::npos)
                    return;
            }
            if (j < tok_.size() && words_[j] == "of")
                ++j;
            if (j < tok_.size() && (words_[j] == "the" || words_[j] == "a" || words_[j] == "its"))
                ++j;
            std::string of = j < tok_.size() ? words_[j] : std::string();
            bool share = said.contains("fraction") || said.contains("percent") || said.contains("efficiency") ||
                         said.contains("factor");
            // "of the input voltage": the noun may come after a word or two.
            bool named = false;
            for (std::size_t n = j; n < j + 3 && n < tok_.size() && tok_[n].kind == TokenKind::Word; ++n)
                named = named || said.contains(words_[n]);
            // ("the carrier amplitude, relative to the unmodulated carrier" is a share of that carrier.)
            bool ratio_of = named && (said.contains("ratio") || said.contains("rate") || said.contains("probability") ||
                                      said.contains("relative"));
            // "what fraction of the input amplitude gets through": the share of an amplitude a response passes is
            // its magnitude |H|.
            for (std::size_t n = j; n < j + 2 && n < tok_.size() && tok_[n].kind == TokenKind::Word; ++n)
                ratio_of = ratio_of || ((words_[n] == "amplitude" || words_[n] == "voltage") && target->meaning.starts_with("|H"));
            // "the output voltage as a fraction of the input": output over input, a ratio V2/V1.
            ratio_of = ratio_of || (out_over_in_ && (target->meaning.ends_with("P2/P1") || target->meaning.ends_with("V2/V1")));
            if (!share && !ratio_of)
                add(c, fmt::format("the question asks for a {} of the {}, which {} is not", tok_[i].text,
                                   of.empty() ? "whole" : tok_[j].text, *c.target));
            // "What fraction of the Carson bandwidth is the deviation?" of a "fraction of the total power": a
            // share of another whole than the result's.
            const std::string m = unicode::lower(target->meaning);
            if (std::size_t at = m.find("fraction of the "); share && at != std::string::npos && i + 1 < tok_.size() &&
                                                               words_[i + 1] == "of") {
                WordSet whole, rest;
                for (const ContentWord &w : content_words(m.substr(at + 16)))
                    (whole.size() < 2 ? whole : rest).insert(w.word);
                bool same = false, other = false;
                for (std::size_t n = j; n < j + 4 && n < tok_.size() && tok_[n].kind == TokenKind::Word; ++n) {
                    same = same || whole.contains(words_[n]);
                    other = other || rest.contains(words_[n]);
                }
                if (!same && other)
                    add(c, fmt::format("the question asks for a {} of the {}, which {} is not", tok_[i].text,
                                       typed_text(tok_, j, j + 1 < tok_.size() && tok_[j + 1].kind == TokenKind::Word ? j + 2 : j + 1),
                                       *c.target));
            }
            return;
        }
    }

    // "SQNR as a plain ratio", "as a linear ratio": the ratio itself asked, which a result given only as a
    // level in decibels is not.
    void plain_ratio_asked(const Procedure &p, AskCandidate &c) const {
        if (!c.target)
            return;
        bool plain = false;
        for (std::size_t i = 0; i + 2 < tok_.size() && !plain; ++i)
            plain = (words_[i] == "plain" || words_[i] == "linear") && words_[i + 1] == "ratio" &&
                    i > 0 && (words_[i - 1] == "a" || words_[i - 1] == "as");
        auto o = std::find_if(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &x) { return x.symbol == *c.target; });
        if (!plain || o == p.outputs.end())
            return;
        std::string symbol = unicode::lower(o->symbol), meaning = unicode::lower(o->meaning);
        if (symbol.ends_with("_db") || symbol.ends_with("_dbm") || symbol.ends_with("_dbi") || meaning.find("in db") != std::string::npos)
            add(c, fmt::format("the question asks for a plain ratio, which {} in decibels is not", o->symbol));
    }

    // "the peak-to-average power ratio of [1, 0, 0, 0]": a ratio asked of a capability that names none,
    // answered by a result that is no ratio.
    void asked_ratio(const Procedure &p, AskCandidate &c) const {
        plain_ratio_asked(p, c);
        if (asked_head_ != "ratio" || !c.target || unicode::lower(p.name).find("ratio") != std::string::npos)
            return;
        auto o = std::find_if(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &x) { return x.symbol == *c.target; });
        if (o == p.outputs.end())
            return;
        // "SNR", "VSWR": a ratio by its initials.
        std::string said = unicode::lower(o->meaning + " " + o->symbol);
        for (std::string_view ratio : {"ratio", "snr", "swr", "cnr", "sinr", "papr"})
            if (said.find(ratio) != std::string::npos)
                return;
        // A response's magnitude |H(f)| is the ratio of the amplitudes out and in.
        if (o->meaning.starts_with("|H"))
            return;
        add(c, fmt::format("the question asks for a ratio, which {} is not", *c.target));
    }

    // "What sampling rate makes a 7 kHz tone alias to 1 kHz?", "What carrier power gives 1.5 kW total?": the
    // question asks for an input, which the reading takes as given from another value.
    void asks_a_given_input(const Procedure &p, AskCandidate &c) const {
        if (c.inputs.empty())
            return;
        // The asked phrase however it is asked ("..., m = 1: carrier power?"), and the noun phrase right
        // after each asking word ("what sampling rate makes ..."), up to its verb.
        std::vector<std::vector<std::string>> phrases;
        if (!head_labels_value_)
            phrases.push_back(asked_head_words_);
        std::size_t first_what = phrases.size();
        for (std::size_t i = 0; i + 1 < tok_.size(); ++i) {
            // "how much peak power must the radar put out": the noun after "how much" as well
            bool how_much = i > 0 && words_[i] == "much" && words_[i - 1] == "how";
            if (!how_much && (!asks_what_ || (words_[i] != "what" && words_[i] != "which")))
                continue;
            std::vector<std::string> &asked = phrases.emplace_back();
            // "what is the sample rate needed": the noun phrase after the copula
            std::size_t from = i + 1;
            if (from + 1 < tok_.size() && (words_[from] == "is" || words_[from] == "are") && words_[from + 1] == "the")
                from += 2;
            // (up to its verb: "what peak power does a radar need")
            static constexpr std::array<std::string_view, 10> kAuxiliaries = {"do",   "does",  "did",  "would", "should",
                                                                              "must", "will", "can", "could", "might"};
            std::size_t j = from;
            for (; j < tok_.size() && j <= from + 2 && tok_[j].kind == TokenKind::Word && !is_stop_word(words_[j]) &&
                   !among(kAuxiliaries, tok_[j].lower);
                 ++j)
                asked.push_back(words_[j]);
            // "how much power must I transmit": the verb after a pronoun subject says what the noun is.
            static constexpr std::array<std::string_view, 5> kPronouns = {"i", "we", "you", "they", "it"};
            if (j + 2 < tok_.size() && among(kAuxiliaries, tok_[j].lower) && among(kPronouns, tok_[j + 1].lower) &&
                tok_[j + 2].kind == TokenKind::Word && !is_stop_word(words_[j + 2]))
                asked.push_back(words_[j + 2]);
        }
        // "how much power is in the carrier alone": the words of a "how much" clause that states no value, the
        // noun after "in the" too.
        std::vector<std::string> clause;
        bool how_much = false, valued = false;
        for (std::size_t i = asked_.first; i < asked_.second; ++i) {
            how_much = how_much || (i > 0 && words_[i - 1] == "how" && words_[i] == "much");
            valued = valued || tok_[i].kind == TokenKind::Number || tok_[i].kind == TokenKind::List;
            if (tok_[i].kind == TokenKind::Word && !is_stop_word(words_[i]) && !is_generic_word(words_[i]) &&
                !among(kAskingWords, words_[i]))
                clause.push_back(words_[i]);
        }
        if (how_much && !valued)
            phrases.push_back(std::move(clause));
        // "sample rate" of a sampling rate: one word in two forms
        // ("Sample rate is 2 kHz": a head phrase may be a label, so only a phrase after "what" reads so.)
        bool stems = false;
        auto same = [&](std::string_view a, std::string_view b) {
            auto ing = [](std::string_view x, std::string_view y) {
                return x.size() > 3 && x.ends_with("e") && y.size() == x.size() + 2 && y.starts_with(x.substr(0, x.size() - 1)) && y.ends_with("ing");
            };
            return a == b || (stems && (ing(a, b) || ing(b, a)));
        };
        for (const std::vector<std::string> &asked : phrases) {
            stems = static_cast<std::size_t>(&asked - phrases.data()) >= first_what;
            if (asked.size() < 2)
                continue;
            for (const InputSpec &in : p.inputs) {
                if (!gives_value(c.inputs, in.symbol))
                    continue;
                std::string lower = unicode::lower(in.meaning);
                std::vector<ContentWord> meaning = content_words(in.meaning);
                auto in_meaning = [&](const std::string &a) {
                    return std::any_of(meaning.begin(), meaning.end(), [&](const ContentWord &w) { return same(w.word, a); });
                };
                if (std::count_if(asked.begin(), asked.end(), [&](const std::string &a) {
                        return lower.find(a) != std::string::npos || in_meaning(a);
                    }) < 2)
                    continue;
                std::size_t words = 0, said = 0;
                // "what transmit power" of a peak transmit power: how the input is measured need not be said.
                static constexpr std::array<std::string_view, 4> kMeasures = {"peak", "rms", "average", "mean"};
                for (const ContentWord &w : meaning) {
                    bool asked_word = std::any_of(asked.begin(), asked.end(), [&](const std::string &a) { return same(a, w.word); });
                    if (is_generic_word(w.word) || unicode::code_point_count(w.word) < 3 || (!asked_word && among(kMeasures, w.word)))
                        continue;
                    ++words;
                    said += asked_word;
                }
                // The asked noun is the input's ("carrier power"), not a result of it ("carrier power efficiency").
                bool noun = std::none_of(asked.begin(), asked.end(), [&](const std::string &a) {
                    return !in_meaning(a) &&
                           std::any_of(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &o) {
                               return unicode::lower(o.symbol) == a ||
                                      normalize_word(unicode::lower(o.meaning)).find(a) != std::string::npos;
                           });
                });
                // "real parts of the time samples" of an inverse transform: a result whose meaning says every word
                // of the input's as well ("real parts of x[n]") is asked as much as the input.
                bool an_outputs_too = std::any_of(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &o) {
                    std::vector<ContentWord> own = content_words(o.meaning);
                    return std::all_of(meaning.begin(), meaning.end(), [&](const ContentWord &w) {
                        return is_generic_word(w.word) || unicode::code_point_count(w.word) < 3 ||
                               std::any_of(own.begin(), own.end(), [&](const ContentWord &x) { return x.word == w.word; });
                    });
                });
                // "peak power" of a peak transmit power: every asked word the input's, and no result's meaning
                // holds them all.
                auto outputs_all = [&] {
                    return std::any_of(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &o) {
                        std::vector<ContentWord> own = content_words(o.meaning + " " + o.symbol);
                        return std::all_of(asked.begin(), asked.end(), [&](const std::string &a) {
                            return std::any_of(own.begin(), own.end(), [&](const ContentWord &w) { return same(w.word, a); });
                        });
                    });
                };
                if (words >= 2 && noun && !an_outputs_too &&
                    (said == words || (stems && std::all_of(asked.begin(), asked.end(), in_meaning) && !outputs_all()))) {
                    add(c, fmt::format("the question asks for {}, which this reading takes as given", in.symbol));
                    return;
                }
            }
        }
    }

    // "2 km at 2.4 GHz: fade margin?", "crest factor of a 10 V sine?": the asked noun names a quantity of the
    // field that no result of this capability is, whatever else its words share with the capability.
    void asked_what_no_result_is(const Procedure &p, AskCandidate &c) const {
        // (A latency is a filter's delay, which a result may well be.)
        static constexpr std::array<std::string_view, 8> kQuantities = {
            "margin", "headroom", "sensitivity", "crest", "beamwidth", "settling", "overshoot", "floor"};
        // The asked noun, and the one right after an asking word ("what link margin do ... give").
        std::vector<std::string> asked;
        if (!head_labels_value_)
            asked = asked_head_words_;
        for (std::size_t i = 0; asks_what_ && i + 1 < tok_.size(); ++i) {
            if (words_[i] != "what" && words_[i] != "which")
                continue;
            for (std::size_t j = i + 1; j < tok_.size() && j <= i + 3 && tok_[j].kind == TokenKind::Word &&
                                        !is_stop_word(words_[j]);
                 ++j)
                asked.push_back(words_[j]);
        }
        // "gain at 2 kHz in dB" of a result that is an attenuation: the same number with the other sign.
        if (const OutputSpec *shown = target_output(pack_, c)) {
            const std::string meaning = unicode::lower(shown->meaning + " " + shown->symbol);
            auto says = [&](std::string_view w) { return meaning.find(w) != std::string::npos; };
            bool lost = says("attenuation") || says("loss");
            // "how much gain or loss": either sign is asked
            auto either = [&](std::size_t i) { return words_[i] == "or" || words_[i] == "and"; };
            for (std::size_t i = asked_.first; i < asked_.second; ++i) {
                if ((i > asked_.first && either(i - 1)) || (i + 1 < asked_.second && either(i + 1)))
                    continue;
                const std::string &w = words_[i];
                auto valued = [&](std::size_t j) { return j < tok_.size() && tok_[j].kind == TokenKind::Number; };
                if (valued(i + 1) || (valued(i + 2) && (words_[i + 1] == "of" || words_[i + 1] == "is" || tok_[i + 1].text == "=")))
                    continue; // "a gain of 20 dB" states one
                if ((w == "gain" && lost && !says("gain")) ||
                    ((w == "attenuation" || w == "loss") && says("gain") && !lost)) {
                    add(c, fmt::format("the question asks for the {}, and this reading gives the {}", tok_[i].text, shown->meaning));
                    return;
                }
            }
        }
        for (std::size_t i = 0; i < asked.size(); ++i) {
            const std::string &w = asked[i];
            if (!among(kQuantities, w) || (w == "floor" && (i == 0 || asked[i - 1] != "noise")))
                continue;
            bool given = std::any_of(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &o) {
                return unicode::lower(o.meaning + " " + o.symbol).find(w) != std::string::npos;
            });
            if (!given) {
                add(c, fmt::format("the question asks for the {}, which no result of this capability is", w));
                return;
            }
        }
    }

    // "10 V peak sine: what does a peak-hold meter read?": the instrument asked of reads what a given input is
    // (its "peak"), which no result's meaning has as a word of its own ("peak-to-peak" is another value).
    void asked_the_given_input(const Procedure &p, AskCandidate &c) const {
        if (!c.target || c.inputs.empty())
            return;
        auto whole_words = [](std::string_view text) { // "peak-to-peak" stays one word
            std::vector<std::string> out;
            std::string lower = unicode::lower(text), w;
            for (char ch : lower + " ") {
                if (std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || (ch & 0x80)) {
                    w += ch;
                } else if (!w.empty()) {
                    out.push_back(normalize_word(w));
                    w.clear();
                }
            }
            return out;
        };
        auto has = [](const std::vector<std::string> &ws, std::string_view w) {
            return one_of(ws, w);
        };
        // What an instrument asked of is named by ("a peak-hold meter", "peak detector").
        static constexpr std::array<std::string_view, 7> kInstruments = {"meter", "detector", "voltmeter", "reading",
                                                                         "hold", "indicator", "measurement"};
        std::vector<std::string> named;
        // "its peak value", "Peak?": the value named by one word alone, a measure word when said bare
        static constexpr std::array<std::string_view, 4> kMeasures = {"peak", "amplitude", "rms", "average"};
        bool peak_to_peak = false; // "peak to peak of ..." spelled in three words
        for (std::size_t i = asked_.first; i + 2 < std::min(asked_.second, tok_.size()); ++i)
            peak_to_peak = peak_to_peak || (words_[i] == "peak" && words_[i + 1] == "to" && words_[i + 2] == "peak");
        if (!head_labels_value_ &&
            ((asked_head_words_.size() == 1 && among(kMeasures, asked_head_words_[0]) && !peak_to_peak) ||
                                    (asked_head_words_.size() == 2 && asked_head_words_[1] == "value")))
            named.push_back(asked_head_words_[0]);
        for (std::size_t i = asked_.first; i < asked_.second && i < tok_.size(); ++i) {
            if (tok_[i].kind != TokenKind::Word || tok_[i].lower.find("-to-") != std::string::npos)
                continue;
            std::vector<std::string_view> pieces;
            for (std::string_view t = tok_[i].lower;;) {
                std::size_t at = t.find('-');
                pieces.push_back(t.substr(0, at));
                if (at == std::string_view::npos)
                    break;
                t.remove_prefix(at + 1);
            }
            bool instrument = pieces.size() > 1 && among(kInstruments, pieces.back());
            // "hold" alone is a verb ("the signal holds ...")
            bool before = i + 1 < tok_.size() && among(kInstruments, words_[i + 1]) && words_[i + 1] != "hold";
            if (instrument || before)
                named.push_back(normalize_word(pieces.front()));
        }
        for (const std::string &w : named) {
            if (w.size() < 3 || is_stop_word(w) || is_generic_word(w) || among(kAskingWords, w))
                continue;
            bool of_result = std::any_of(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &o) {
                return has(whole_words(o.meaning), w) || unicode::lower(o.symbol) == w;
            });
            if (of_result)
                continue;
            for (const InputSpec &in : p.inputs) {
                bool stated = gives_value(c.inputs, in.symbol);
                if (stated && has(whole_words(in.meaning), w)) {
                    add(c, fmt::format("the question asks for a {} reading, which is the given {}", w, in.symbol));
                    return;
                }
            }
        }
    }

    // "λ/4 match ...: Zt?": the asked result written as another capability's own symbol, which names
    // nothing of this one.
    void symbol_of_another(const Procedure &p, AskCandidate &c) const {
        for (std::size_t i : symbols_asked_) {
            std::string w = unicode::lower(tok_[i].text);
            auto same = [&](const std::string &symbol) { return unicode::lower(symbol) == w; };
            if (std::any_of(p.inputs.begin(), p.inputs.end(), [&](const InputSpec &in) { return same(in.symbol); }) ||
                std::any_of(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &o) { return same(o.symbol); }))
                continue;
            for (const Procedure &other : pack_.procedures) {
                if (&other != &p && std::any_of(other.outputs.begin(), other.outputs.end(),
                                                [&](const OutputSpec &o) { return o.symbol == tok_[i].text; })) {
                    add(c, fmt::format("the asked '{}' is a result of {}, not of this capability", tok_[i].text,
                                       other.name));
                    return;
                }
            }
        }
    }

    // Words of the asked clause written like a symbol ("Zt", "Pr_dbm"): capitals, not a unit, not labelling a
    // value given after them.
    void find_symbols_asked() {
        for (std::size_t i = asked_.first; i < asked_.second; ++i) {
            const std::string &text = tok_[i].text;
            if (tok_[i].kind != TokenKind::Word || text.size() < 2 || parse_unit(text) ||
                among(kDecibelUnits, unicode::lower(text)) || (i > 0 && tok_[i - 1].text == "/" && !tok_[i - 1].spaced) ||
                (i > 0 && tok_[i - 1].kind == TokenKind::Number) ||
                !std::any_of(text.begin(), text.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; }) ||
                (i + 1 < tok_.size() && (tok_[i + 1].text == "=" || tok_[i + 1].text == ":" ||
                                         tok_[i + 1].kind == TokenKind::Number || tok_[i + 1].kind == TokenKind::List)))
                continue;
            symbols_asked_.push_back(i);
        }
    }

    // "the gain in dBd": a result asked against a decibel reference that no output of the capability is
    // given in is another result.
    void asked_reference(const Procedure &p, AskCandidate &c) const {
        static constexpr std::array<std::string_view, 9> kReferences = {"dbd", "dbi", "dbm", "dbw",   "dbc",
                                                                        "dbuv", "dbµv", "dbv", "dbmv"};
        for (std::size_t i = 1; i < tok_.size(); ++i) {
            bool asked = words_[i - 1] == "in" || words_[i - 1] == "as" || words_[i - 1] == "to" || words_[i - 1] == "into";
            // "How many dB below the fundamental is ...?"
            asked = asked || (tok_[i].lower == "db" && i >= 2 && words_[i - 1] == "many" && words_[i - 2] == "how");
            // "|H| dB?": the unit closing the question right after what is asked.
            asked = asked || (tok_[i].lower == "db" && i + 1 < tok_.size() && tok_[i + 1].text == "?" &&
                              (tok_[i - 1].text == "|" || tok_[i - 1].text == ")"));
            if (!asked || tok_[i].kind != TokenKind::Word)
                continue;
            const std::string &w = tok_[i].lower;
            // "not in dB", "rather than in dBi": the form the result is not asked in.
            bool negated = i >= 2 && (words_[i - 2] == "not" || words_[i - 2] == "than" || words_[i - 2] == "of" ||
                                      words_[i - 2] == "no");
            if (!asked || negated || !(among(kReferences, w) || w == "db"))
                continue;
            // "in dB per km", "in dB/m": a rate, which no level is.
            bool per = i + 1 < tok_.size() && (words_[i + 1] == "per" || (tok_[i + 1].text == "/" && !tok_[i + 1].spaced));
            // "in dB per Shannon", "in dB per the datasheet": per a source, as it says, no rate
            if (per && words_[i + 1] == "per" && i + 2 < tok_.size() && tok_[i + 2].kind == TokenKind::Word &&
                (tok_[i + 2].lower == "the" ||
                 (tok_[i + 2].text.front() >= 'A' && tok_[i + 2].text.front() <= 'Z' && tok_[i + 2].text.size() > 2 &&
                  !parse_unit(tok_[i + 2].text))))
                per = false;
            bool rate = std::any_of(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &o) {
                return unicode::lower(o.meaning).find(" per ") != std::string::npos;
            });
            if (per && !rate)
                add(c, fmt::format("the question asks for a result in {} per unit, which this capability does not give",
                                   tok_[i].text));
            // "SNR linear and in dB": a form joined on asks for a second result, which another output in dB gives.
            bool second = i >= 2 && (words_[i - 2] == "and" || words_[i - 2] == "also") &&
                          std::any_of(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &o) {
                              return o.symbol != c.target && unicode::lower(o.symbol + " " + o.meaning).find("db") != std::string::npos;
                          });
            // "the reflection coefficient in dB": a result that is no level answers another question.
            if (w == "db" && !per && c.target && !second) {
                auto o = std::find_if(p.outputs.begin(), p.outputs.end(),
                                      [&](const OutputSpec &x) { return x.symbol == *c.target; });
                std::string said = o == p.outputs.end() ? std::string()
                                                         : unicode::lower(o->symbol + " " + o->meaning);
                if (o != p.outputs.end() && said.find("db") == std::string::npos &&
                    said.find("decibel") == std::string::npos)
                    add(c, fmt::format("the question asks for a result in dB, which {} is not", *c.target));
            }
            if (w == "db")
                continue;
            bool given = std::any_of(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &o) {
                return unicode::lower(o.symbol).find(w) != std::string::npos ||
                       unicode::lower(o.meaning).find(w) != std::string::npos;
            });
            if (!given)
                add(c, fmt::format("the question asks for a result in {}, which this capability does not give",
                                   tok_[i].text));
        }
    }

    // "... a gain of 100. ... The first gain is a plain power ratio.": a statement that a value is a plain
    // ratio, where the reading took a number written without decibels into an input in dB.
    void plain_ratio_said(const Procedure &p, AskCandidate &c) const {
        bool said = false;
        for (std::size_t i = 0; i + 1 < tok_.size() && !said; ++i)
            said = (i < asked_.first || i >= asked_.second) &&
                   ((words_[i] == "plain" || words_[i] == "linear") && (words_[i + 1] == "ratio" || words_[i + 1] == "power" ||
                                                                        words_[i + 1] == "number" || words_[i + 1] == "factor"));
        if (!said)
            return;
        for (const InputSpec &in : p.inputs) {
            auto held = std::find_if(c.inputs.begin(), c.inputs.end(), [&](const auto &x) { return x.first == in.symbol; });
            if (held == c.inputs.end() || !in.symbol.ends_with("_db"))
                continue;
            Json json = input_to_json(held->second);
            std::vector<double> xs;
            if (json.is_array()) {
                for (const Json &item : json.as_array())
                    if (std::optional<double> x = item.as_double())
                        xs.push_back(*x);
            } else if (std::optional<double> x = json.as_double()) {
                xs.push_back(*x);
            }
            for (std::size_t k = 0; k < tok_.size(); ++k)
                if (tok_[k].kind == TokenKind::Number && (k + 1 == tok_.size() || !among(kDecibelUnits, tok_[k + 1].lower)) &&
                    std::any_of(xs.begin(), xs.end(), [&](double x) { return numbers_agree(x, tok_[k].value, 1e-12); })) {
                    add(c, fmt::format("the question says a value is a plain ratio, which {} takes in dB", in.symbol));
                    return;
                }
        }
    }

    // "omega is 2000 rad/s. Convert to Hz.": a unit asked of another dimension than the result read's asks
    // for another quantity; so do cycles per second of a result in radians per second.
    void asked_unit_of_result(AskCandidate &c) const {
        const OutputSpec *o = target_output(pack_, c);
        if (o == nullptr)
            return;
        static constexpr std::array<std::string_view, 5> kHertz = {"hz", "khz", "mhz", "ghz", "hertz"};
        // The units the question asks in are the question's: read once for every reading.
        if (!asked_units_)
            asked_units_ = asked_units(tok_, words_);
        auto kind = pack_.kinds.find(o->kind);
        const std::string said = unicode::lower(o->symbol + " " + o->meaning + " " + o->kind);
        const bool angle = said.find("angle") != std::string::npos || said.find("phase") != std::string::npos ||
                           said.find("deg") != std::string::npos;
        for (const auto &[i, unit] : *asked_units_) {
            bool degrees = words_[i] == "degree" || tok_[i].lower == "degrees";
            if (degrees ? !angle
                        : (!unit || (kind != pack_.kinds.end() && (!same_dimension(kind->second.dim, unit->parsed.dim) ||
                                                                   (o->kind == "angular_frequency" && among(kHertz, tok_[i].lower)))))) {
                add(c, fmt::format("the question asks for a result in '{}', which {} is not",
                                   typed_text(tok_, i, i + (unit ? unit->count : 1)), o->symbol));
                return;
            }
        }
    }

    // "the gain at Nyquist": a frequency named in words, which no reading places.
    void frequency_in_words(AskCandidate &c) const {
        for (std::size_t i = 1; i < tok_.size(); ++i) {
            bool at = words_[i - 1] == "at" || (i > 1 && words_[i - 2] == "at" && words_[i - 1] == "the");
            if (at && words_[i] == "nyquist" && !read_in(c, i))
                add(c, fmt::format("the frequency '{}' is not read", tok_[i].text));
        }
    }

    // "the positive half-cycle lasts 2.5 ms": a part of a cycle placed as a whole period.
    void part_of_a_cycle(const Procedure &p, AskCandidate &c) const {
        if (!part_of_cycle_)
            return;
        // The period given, or the period asked ("the half-period of 60 Hz").
        std::string placed = placed_meanings(p, c);
        if (c.target)
            for (const OutputSpec &o : p.outputs)
                if (o.symbol == *c.target)
                    placed += " " + unicode::lower(o.meaning);
        if (placed.find("period") == std::string::npos && placed.find("cycle") == std::string::npos)
            return;
        static constexpr std::array<std::string_view, 3> kParts = {"half", "quarter", "third"};
        static constexpr std::array<std::string_view, 5> kWholes = {"cycle", "cycles", "period", "periods", "wave"};
        for (std::size_t i = 0; i < tok_.size(); ++i) {
            const std::string &w = tok_[i].lower;
            std::vector<std::string> pieces = hyphen_pieces(w);
            bool part = pieces.size() == 2 && among(kParts, pieces[0]) && among(kWholes, pieces[1]);
            // "half a cycle", "half the period", "half cycle"
            for (std::size_t n = 1; !part && n <= 2 && i + n < tok_.size() && among(kParts, w); ++n)
                part = among(kWholes, unicode::lower(tok_[i + n].text));
            if (part && !read_in(c, i))
                add(c, fmt::format("'{}' names a part of a cycle, which this reading does not read",
                                   tok_[i].text));
        }
    }

    void written_numbers(AskCandidate &c) const {
        for (std::size_t k = 0; k < tok_.size(); ++k) {
            if (tok_[k].kind != TokenKind::Number)
                continue;
            if (k + 1 < tok_.size() && !tok_[k + 1].spaced && superscript(tok_[k + 1].text))
                add(c, fmt::format("the power written after {} is not read", tok_[k].text));
            if (k > 0 && among(kCountWords, words_[k - 1]) && !read_in(c, k - 1))
                add(c, fmt::format("the count '{}' before {} is not read", tok_[k - 1].text, tok_[k].text));
        }
    }
};

} // namespace evidence_parts

std::vector<const Procedure *> inverses_asked_for(const PackModel &pack, const AskModel &model,
                                                  const std::vector<QuestionToken> &read,
                                                  const std::vector<QuestionToken> &written,
                                                  const std::vector<AskCandidate> &candidates) {
    std::vector<const Procedure *> out;
    for (const AskCandidate &c : candidates)
        if (const Procedure *p = find_capability(pack.procedures, c.capability))
            if (const Procedure *inverse = inverse_in_pack(pack, *p))
                if (!one_of(out, inverse))
                    out.push_back(inverse);
    // The question-wide check only where a transform with an inverse was read.
    if (!out.empty() && !Evidence(pack, model, read, written).asks_way_back())
        out.clear();
    return out;
}

void doubt_unread_words(const PackModel &pack, const AskModel &model, const std::vector<QuestionToken> &read,
                        const std::vector<QuestionToken> &written, std::vector<AskCandidate> &candidates) {
    Evidence evidence(pack, model, read, written);
    for (AskCandidate &c : candidates)
        evidence.doubt(c);
}

} // namespace quvo
