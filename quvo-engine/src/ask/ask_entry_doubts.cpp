// Readings doubted against their rivals (names, synonyms, symbols, results of others), then the
// choice among them: the winner, or a question asked back.
#include "ask/ask_entry_parts.hpp"

namespace quvo {

namespace entry_parts {
constexpr float kClearWinner = 1.5f;
constexpr std::size_t kMaxDebugLines = 8;

// "Transmit power 2 W, both antennas 10 dBi, distance 10 km: the received power?": a rarer word of the
// question that another reading, asked for the same kind of quantity, knows and this one does not,
// while no word tells this one from it, says the question is the other's.
// ("Four carriers at 30 dBm each, in watts": a unit tells nothing.)
void Asker::doubt_rival_words(std::vector<AskCandidate> &candidates) const {
    std::vector<std::string> rare;
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
        if (tokens_[i].kind != TokenKind::Word ||
            (i > 0 && tokens_[i - 1].kind == TokenKind::Number && parse_unit(tokens_[i].text)) ||
            asked_in_unit_word(i))
            continue;
        for (const std::string &piece : hyphen_pieces(tokens_[i].lower)) {
            std::string w = normalize_word(piece);
            if (unicode::code_point_count(w) >= 2 && !is_stop_word(w) && !is_generic_word(w) && !parse_unit(w) &&
                !parse_unit(piece) && rare_word(w) && !one_of(rare, w))
                rare.push_back(std::move(w));
        }
    }
    if (rare.empty())
        return;
    // Only between readings that both fall short: this never makes another reading the answer.
    std::vector<const OutputSpec *> targets;
    std::vector<std::vector<ContentWord>> meanings;
    for (const AskCandidate &c : candidates) {
        targets.push_back(c.complete() ? nullptr : target_output(pack_, c));
        meanings.push_back(targets.back() ? content_words(targets.back()->meaning) : std::vector<ContentWord>());
    }
    std::vector<std::string> found(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const OutputSpec *mine = targets[i];
        if (!mine)
            continue;
        // The same kind of result: a dimensioned kind, or two words of the meaning ("received power in dBm").
        auto same_kind = [&](std::size_t j) {
            if (!mine->kind.empty() && mine->kind != "number" && targets[j]->kind == mine->kind)
                return true;
            std::size_t shared = 0;
            for (const ContentWord &w : meanings[i])
                shared += !is_generic_word(w.word) && one_of(meanings[j], w);
            return shared >= 2;
        };
        for (std::size_t j = 0; j < candidates.size(); ++j) {
            const AskCandidate &o = candidates[j];
            if (j == i || !targets[j] || o.inputs.empty() || !same_kind(j))
                continue;
            auto tells = [&](const AskCandidate &a, const AskCandidate &b) {
                return std::find_if(rare.begin(), rare.end(),
                                    [&](const std::string &w) { return knows(a, w) && !knows(b, w); });
            };
            auto theirs_only = tells(o, candidates[i]);
            if (theirs_only != rare.end() && tells(candidates[i], o) == rare.end()) {
                found[i] = fmt::format("the question says '{}', which tells {} from this capability", *theirs_only,
                                       capability_display(pack_, o.capability).first);
                break;
            }
        }
    }
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (!found[i].empty())
            candidates[i].doubts.push_back(std::move(found[i]));
}

// "z-domain Butterworth", "a discrete-time low-pass", "IIR": a word of a sampled-time system says the
// filter is not an analog one, however well the values fit the analog reading; unless "analog" is said too.
void Asker::doubt_analog_of_sampled(std::vector<AskCandidate> &candidates) const {
    static constexpr std::string_view kSampledTime[] = {"digital", "bilinear", "tustin", "iir", "discrete",
                                                        "discrete-time", "z-domain", "z-plane", "z-transform",
                                                        "sampled-data"};
    std::string said;
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
        if (tokens_[i].kind != TokenKind::Word)
            continue;
        const std::string &w = tokens_[i].lower;
        if (w == "analog" || w == "analogue" || w == "continuous" || w == "continuous-time" || w == "s-domain")
            return;
        bool system = i + 1 < tokens_.size() && (tokens_[i + 1].lower == "system" || tokens_[i + 1].lower == "data");
        if (said.empty() && (one_of(kSampledTime, w) || (w == "sampled" && system)))
            said = tokens_[i].text;
    }
    if (said.empty())
        return;
    for (AskCandidate &c : candidates) {
        const Procedure *p = find_capability(pack_.procedures, c.capability);
        if (p && unicode::lower(p->name).find("analog") != std::string::npos)
            c.doubts.push_back(fmt::format("the question says '{}', of a sampled-time system, which this analog "
                                           "capability is not",
                                           said));
    }
}

// "Butterworth via bilinear transform, what order?": a rarer word of the aside of a sibling's name
// that this reading knows nowhere, while the question says no word of this name the sibling's lacks,
// names the sibling; a reading that takes every value is still no answer to it.
void Asker::doubt_named_siblings(std::vector<AskCandidate> &candidates) const {
    std::vector<std::string> said;
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
        if (tokens_[i].kind != TokenKind::Word)
            continue;
        for (const std::string &piece : hyphen_pieces(tokens_[i].lower)) {
            std::string w = normalize_word(piece);
            if (unicode::code_point_count(w) >= 4 && !is_stop_word(w) && !is_generic_word(w) && !parse_unit(w) &&
                rare_word(w) && !one_of(said, w))
                said.push_back(std::move(w));
        }
    }
    if (said.empty())
        return;
    std::vector<std::string> found(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const AskCandidate &c = candidates[i];
        const Procedure *p = find_capability(pack_.procedures, c.capability);
        if (!p || !c.complete())
            continue;
        std::vector<std::string> same = sibling_capability_ids(model_, pack_, *p);
        std::vector<ContentWord> mine = content_words(p->name);
        for (const AskCandidate &o : candidates) {
            const Procedure *q = find_capability(pack_.procedures, o.capability);
            if (!q || o.capability == c.capability || !one_of(same, o.capability) ||
                says_word_not_in(p->name, q->name))
                continue;
            // Only an aside of one word in its name: the method or other name it goes by ("bilinear"). Its
            // plain words ("sequence", "channel") and a phrase's pieces ("difference" of a first-difference
            // FIR, the "limit" of a capacity) are said of many questions the reading takes whole.
            std::size_t open = q->name.find('('), close = q->name.find(')', open == std::string::npos ? 0 : open);
            if (open == std::string::npos || close == std::string::npos)
                continue;
            std::vector<ContentWord> aside = content_words(std::string_view(q->name).substr(open + 1, close - open - 1));
            if (aside.size() != 1)
                continue;
            for (const ContentWord &w : aside) {
                if (std::find_if(mine.begin(), mine.end(), [&](const ContentWord &v) { return v.word == w.word; }) !=
                        mine.end() ||
                    knows(c, w.word) || !one_of(said, w.word))
                    continue;
                found[i] = fmt::format("the question says '{}', which tells {} from this capability", w.word,
                                       capability_display(pack_, o.capability).first);
                break;
            }
            if (!found[i].empty())
                break;
        }
    }
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (!found[i].empty())
            candidates[i].doubts.push_back(std::move(found[i]));
}

// "12 dB for the 16-QAM mode, 6.5 dB for the QPSK fallback. At 6.5 dB, what SER does QPSK give?": a word
// that tells two readings apart counts where the question is asked; one named only in an earlier sentence
// is context. A reading whose telling word stands only there, while the asked sentence names another
// reading's, is doubted.
void Asker::doubt_context_words(std::vector<AskCandidate> &candidates) const {
    std::size_t end = tokens_.size();
    while (end > 0 && tokens_[end - 1].kind == TokenKind::Symbol)
        --end;
    std::size_t start = last_sentence_start(tokens_);
    if (start == 0)
        return;
    auto rare_in = [&](std::size_t from, std::size_t to) {
        std::vector<std::string> out;
        for (std::size_t i = from; i < to; ++i) {
            if (tokens_[i].kind != TokenKind::Word)
                continue;
            // A scheme is written in capitals ("QPSK", "16-QAM").
            for (const std::string &piece : hyphen_pieces(tokens_[i].text)) {
                std::string w = normalize_word(unicode::lower(piece));
                if (unicode::code_point_count(w) >= 2 && !is_stop_word(w) && !is_generic_word(w) &&
                    std::all_of(piece.begin(), piece.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; }) &&
                    !parse_unit(w) && !parse_unit(piece) && rare_word(w) && !one_of(out, w))
                    out.push_back(std::move(w));
            }
        }
        return out;
    };
    std::vector<std::string> asked = rare_in(start, end), before = rare_in(0, start);
    if (asked.empty() || before.empty())
        return;
    // The words of a capability's name that are no English word: the scheme it is for ("M-QAM", "QPSK").
    auto name_words = [&](const AskCandidate &c) {
        std::vector<std::string> out;
        for (const ContentWord &w : content_words(capability_display(pack_, c.capability).first))
            for (const std::string &piece : hyphen_pieces(w.word))
                out.push_back(normalize_word(piece));
        return out;
    };
    std::vector<std::vector<std::string>> names;
    for (const AskCandidate &c : candidates)
        names.push_back(name_words(c));
    std::vector<std::string> asked_words;
    for (std::size_t k = start; k < end; ++k)
        if (tokens_[k].kind == TokenKind::Word)
            for (const std::string &piece : hyphen_pieces(tokens_[k].text))
                if (std::string w = normalize_word(unicode::lower(piece));
                    unicode::code_point_count(w) >= 6 && !is_stop_word(w) && !is_generic_word(w))
                    asked_words.push_back(std::move(w));
    auto in = [](const std::vector<std::string> &v, const std::string &w) { return one_of(v, w); };
    std::vector<std::string> found(candidates.size());
    std::vector<std::pair<std::size_t, std::string>> context;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        for (std::size_t j = 0; j < candidates.size(); ++j) {
            if (j == i || !candidates[j].target)
                continue;
            // "The ADC is 10 bits. Theoretical SNR?": a word the other capability knows too, if not by
            // its name ("quantization_snr"), tells nothing apart.
            auto tells = [&](const std::vector<std::string> &words, std::size_t a, std::size_t b) {
                return std::find_if(words.begin(), words.end(), [&](const std::string &w) {
                    return !is_english_word(w) && in(names[a], w) && !in(names[b], w) && !knows(candidates[b], w);
                });
            };
            auto theirs = tells(asked, j, i);
            auto mine = tells(before, i, j);
            if (theirs == asked.end() || tells(asked, i, j) != asked.end() || mine == before.end())
                continue;
            // "What's the quantization SNR ...?": the asked sentence names this reading by a word of its own too.
            if (std::any_of(asked_words.begin(), asked_words.end(), [&](const std::string &w) {
                    return in(names[i], w) && !in(names[j], w);
                }))
                continue;
            found[i] = fmt::format("the asked sentence says '{}', which tells {} from this capability; '{}' stands only before it",
                                   *theirs, capability_display(pack_, candidates[j].capability).first, *mine);
            context.emplace_back(j, fmt::format("the question asks about '{}', which this capability does not mention", *mine));
            break;
        }
    }
    // The reading the asked sentence names is not doubted for the scheme named only as context.
    for (const auto &[j, doubt] : context)
        if (found[j].empty())
            std::erase(candidates[j].doubts, doubt);
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (!found[i].empty())
            candidates[i].doubts.push_back(std::move(found[i]));
}

// "Hann, 8 points at 8 kHz: the weights?": an asked word the pack does not use, whose engineers' sense
// ("weights" are coefficients) is a word of another reading that finds its result, doubts only how it is
// asked and needs nothing, asks that reading's result: a reading that knows neither the word nor its sense answers another
// question.
void Asker::doubt_synonyms_of_others(std::vector<AskCandidate> &candidates) const {
    for (const std::string &asked : asked_words(tokens_)) {
        std::string w = normalize_word(asked);
        if (model_.word_weights.contains(w))
            continue;
        std::vector<std::string_view> sense = output_synonyms(w);
        if (sense.empty())
            continue;
        auto knows = [&](const AskCandidate &c) {
            std::size_t index = capability_index(c.capability);
            return std::any_of(sense.begin(), sense.end(),
                               [&](std::string_view s) { return is_capability_word(model_, index, normalize_word(s)); });
        };
        auto finder = std::find_if(candidates.begin(), candidates.end(), [&](const AskCandidate &o) {
            return o.target && std::all_of(o.doubts.begin(), o.doubts.end(), soft_doubt) && o.needs.empty() &&
                   o.unread <= 1 && knows(o);
        });
        if (finder == candidates.end())
            continue;
        const std::string other = capability_display(pack_, finder->capability).first;
        for (AskCandidate &c : candidates)
            if (c.capability != finder->capability && !knows(c))
                c.doubts.push_back(fmt::format("the asked '{}' names a result of {}, not of this capability", asked, other));
    }
}

// The capability of an answer about to be shown, or null when the reply shows none.
const Procedure *Asker::shown_capability(const Json &result) const {
    const Json *outcome = result.find("outcome");
    const Json *key = result.find("capability");
    if (!outcome || !outcome->is_string() || outcome->as_string() != "SOLVED" || !key || !key->is_string())
        return nullptr;
    return find_capability(pack_.procedures, key->as_string());
}

// The first row the window shows ([name, value, unit]), or null.
const std::vector<Json> *Asker::shown_row(const Json &result) {
    const Json *rows = result.pointer("/answer/values");
    if (!rows || !rows->is_array() || rows->as_array().empty() || !rows->as_array().front().is_array() ||
        rows->as_array().front().as_array().empty() || !rows->as_array().front().as_array()[0].is_string())
        return nullptr;
    return &rows->as_array().front().as_array();
}

// A capability's own words, lower-cased: its name and keywords, and the meanings of its inputs or outputs.
std::string Asker::own_text(const Procedure &p, bool inputs, bool outputs) {
    std::string text = unicode::lower(p.name);
    for (const std::string &k : p.keywords)
        text += " " + unicode::lower(k);
    if (inputs)
        for (const InputSpec &in : p.inputs)
            text += " " + unicode::lower(in.meaning);
    if (outputs)
        for (const OutputSpec &o : p.outputs)
            text += " " + unicode::lower(o.meaning);
    return text;
}

// "What fraction of the incident voltage is reflected?", "how much of the wave comes back?": a share of a
// whole is at most 1; a plain number above it shown (a VSWR) answers another question.
Json Asker::doubt_fraction_above_whole(Json result) const {
    const Procedure *p = shown_capability(result);
    const std::vector<Json> *shown = shown_row(result);
    if (!p || !shown || shown->size() < 3)
        return result;
    const std::vector<Json> &row = *shown;
    if (!row[1].is_number() || !row[2].is_string() || !row[2].as_string().empty() ||
        !(row[1].as_double().value_or(0.0) > 1.0))
        return result;
    bool share = false;
    for (std::size_t k = 0; k + 1 < tokens_.size(); ++k) {
        const std::string &w = tokens_[k].lower;
        if (w == "db" || w == "%" || w == "percent" || w == "percentage" || w == "times" || w == "ratio")
            return result;
        share = share || ((w == "fraction" || w == "share" || w == "proportion") && tokens_[k + 1].lower == "of") ||
                // "how much of the wave", not "how much of X[1] is real": a part of a number is no share.
                (w == "much" && k > 0 && tokens_[k - 1].lower == "how" && tokens_[k + 1].lower == "of" &&
                 k + 2 < tokens_.size() && tokens_[k + 2].lower == "the");
    }
    if (!share)
        return result;
    std::string message = not_read_completely(
        *p, fmt::format("the question asks for a share of a whole, and {} is more than 1", row[0].as_string()));
    return withdrawn(std::move(result), std::move(message));
}

// "Signal -60 dBm and noise -90 dBm: the combined power?": a total power asked of a capability that sums
// nothing answers with one of the values, or with a ratio of them; the reading asks back.
Json Asker::doubt_unsummed_total(Json result) const {
    static constexpr std::array<std::string_view, 4> kTotal = {"total", "combined", "sum", "summed"};
    const Procedure *p = shown_capability(result);
    if (!p)
        return result;
    std::string said;
    const NounPhrase phrase = asked_phrase(tokens_);
    const std::vector<std::string> &head = phrase.head;
    auto total_word = [&](const std::string &w) { return one_of(kTotal, w); };
    for (const std::string &w : head)
        if (total_word(w))
            said = w;
    // "Total power?": the word before the asked noun qualifies it, though the phrase's head leaves it out.
    auto [start, end] = asked_clause(tokens_);
    for (std::size_t k = start; k + 1 < std::min(end, tokens_.size()) && said.empty(); ++k)
        if (tokens_[k].kind == TokenKind::Word && total_word(tokens_[k].lower) &&
            one_of(head, tokens_[k + 1].lower))
            said = tokens_[k].lower;
    if (std::size_t k = phrase.head_end; said.empty() && !head.empty() && k > head.size() && k <= tokens_.size() &&
                                        tokens_[k - head.size() - 1].kind == TokenKind::Word &&
                                        total_word(tokens_[k - head.size() - 1].lower))
        said = tokens_[k - head.size() - 1].lower;
    // Only powers add up whatever the capability: "overall gain", "total number of samples" are its own.
    if (said.empty() || head.empty() || (normalize_word(head.back()) != "power" && normalize_word(head.back()) != "level"))
        return result;
    const std::string own = own_text(*p, false, true);
    // "cascade", "harmonic distortion": a capability that adds things up in its own words.
    if (std::any_of(kTotal.begin(), kTotal.end(), [&](std::string_view w) { return own.find(w) != std::string::npos; }) ||
        own.find("cascade") != std::string::npos)
        return result;
    return withdrawn(std::move(result),
                     not_read_completely(*p, fmt::format("the question asks for a {} value, which this capability "
                                                         "does not add up",
                                                         said)));
}

// "Haar transform of [4, 2, 6, 8]: energy of the details?": a method or effect named by a word that only
// other capabilities' names or keywords hold, in a field of their own, is not what a reading of another
// field computes; the reading asks back. Within one field the word usually describes an input ("the
// Butterworth filter b = ..., a = ...: DC gain?") or a rival design, so it is left to the other checks.
Json Asker::doubt_named_other(Json result) const {
    // Methods and effects, not things: a sawtooth's period or a dish's frequency are inputs of any field.
    static constexpr std::array<std::string_view, 15> kNames = {
        "haar",  "wavelet", "hilbert", "periodogram", "chebyshev", "butterworth", "bilinear",
        "doppler", "friis", "notch",   "carson",      "bessel",    "shannon",     "vswr",   "alias"};
    const Procedure *chosen = shown_capability(result);
    if (!chosen)
        return result;
    // "Butterworth's", "wavelets", "aliases", "aliasing": the name with a plural, possessive or verb ending.
    auto says = [&](std::string_view name) {
        return std::any_of(tokens_.begin(), tokens_.end(), [&](const QuestionToken &t) {
            if (t.kind != TokenKind::Word || !t.lower.starts_with(name))
                return false;
            std::string_view rest = std::string_view(t.lower).substr(name.size());
            return rest.empty() || rest == "s" || rest == "'s" || rest == "\u2019s" || rest == "es" || rest == "ed" ||
                   rest == "ing";
        });
    };
    auto field = [](const Procedure &p) {
        return p.topic.find("filter") != std::string::npos ? std::string("filters") : p.topic;
    };
    const std::string mine = own_text(*chosen, true, true);
    for (std::string_view name : kNames) {
        if (mine.find(name) != std::string::npos || !says(name))
            continue;
        const Procedure *owner = nullptr;
        bool same_field = false;
        for (const Procedure &p : pack_.procedures) {
            if (p.key == chosen->key || own_text(p, false, false).find(name) == std::string::npos)
                continue;
            same_field = same_field || field(p) == field(*chosen);
            if (!owner)
                owner = &p;
        }
        if (!owner || same_field)
            continue;
        return withdrawn(std::move(result),
                         fmt::format("This looks like {}, but the question names '{}', which belongs to {}, not to "
                                     "this capability. Check which one is meant and solve it from the form.",
                                     capability_display(pack_, chosen->key).first, name,
                                     capability_display(pack_, owner->key).first));
    }
    return result;
}

// Words of an output's meaning and its symbol, lower-cased and normalised.
std::set<std::string> Asker::meaning_words(const OutputSpec &o) {
    std::set<std::string> words{normalize_word(unicode::lower(o.symbol))};
    // "sqnr_db": the symbol's pieces name it too.
    std::string piece;
    for (char c : unicode::lower(o.symbol) + "_") {
        if (c != '_') {
            piece += c;
        } else if (!piece.empty()) {
            words.insert(normalize_word(piece));
            piece.clear();
        }
    }
    for (std::string &w : meaning_text_words(o.meaning))
        words.insert(std::move(w));
    return words;
}

Asker::ShownResult Asker::shown_result(const Json &result) const {
    ShownResult shown{shown_capability(result), shown_row(result), nullptr};
    if (!shown.capability || !shown.row)
        return shown;
    const std::string &symbol = (*shown.row)[0].as_string();
    const std::vector<OutputSpec> &outputs = shown.capability->outputs;
    auto it = std::find_if(outputs.begin(), outputs.end(), [&](const OutputSpec &o) { return o.symbol == symbol; });
    if (it != outputs.end())
        shown.output = &*it;
    return shown;
}

// "bin spacing (record length aside)", "the energy, not the rms", "apart from the gain": a result said
// aside is not the one asked; a first row that is exactly the result set aside answers the wrong thing.
Json Asker::doubt_result_said_aside(Json result) const {
    const auto [p, row, shown] = shown_result(result);
    if (!shown)
        return result;
    const std::set<std::string> own = meaning_words(*shown);
    auto stops = [&](std::size_t k) {
        const QuestionToken &t = tokens_[k];
        return t.kind != TokenKind::Word || t.lower == "and" || t.lower == "but" || t.lower == "or";
    };
    // The content words said aside name the shown result when every one of them is its own, and not
    // every one is another result's too ("as a ratio" of an SNR said in dB).
    std::vector<std::set<std::string>> others;
    for (const OutputSpec &o : p->outputs)
        if (&o != shown)
            others.push_back(meaning_words(o));
    auto names_shown = [&](std::size_t from, std::size_t to) {
        std::vector<std::string> said;
        for (std::size_t k = from; k < to; ++k) {
            if (is_stop_word(tokens_[k].lower))
                continue;
            if (!own.contains(normalize_word(tokens_[k].lower)))
                return false;
            said.push_back(normalize_word(tokens_[k].lower));
        }
        return !said.empty() && std::none_of(others.begin(), others.end(), [&](const std::set<std::string> &other) {
            return std::all_of(said.begin(), said.end(), [&](const std::string &w) { return other.contains(w); });
        });
    };
    static constexpr std::array<std::string_view, 6> kOne = {"not", "besides", "except", "excluding", "ignoring", "aside"};
    static constexpr std::array<std::array<std::string_view, 2>, 5> kTwo = {
        {{"apart", "from"}, {"aside", "from"}, {"other", "than"}, {"rather", "than"}, {"instead", "of"}}};
    for (std::size_t k = 0; k < tokens_.size(); ++k) {
        if (tokens_[k].kind != TokenKind::Word)
            continue;
        const std::string &w = tokens_[k].lower;
        std::size_t after = 0;
        for (const auto &two : kTwo)
            if (w == two[0] && k + 1 < tokens_.size() && tokens_[k + 1].lower == two[1])
                after = k + 2;
        if (!after && one_of(kOne, w) && w != "aside")
            after = k + 1;
        std::size_t from = 0, to = 0;
        if (after) {
            to = after;
            while (to < tokens_.size() && to < after + 4 && !stops(to))
                ++to;
            from = after;
        } else if (w == "aside" && (k + 1 >= tokens_.size() || tokens_[k + 1].kind != TokenKind::Word)) {
            // "record length aside": the words before it, back to the bracket or comma.
            from = k;
            while (from > 0 && from + 4 > k && !stops(from - 1))
                --from;
            to = k;
        }
        if (to > from && names_shown(from, to))
            return withdrawn(std::move(result),
                             not_read_completely(*p, fmt::format("the question sets {} aside, which is the result "
                                                                 "shown", shown->symbol)));
    }
    return result;
}

// "At what frequency is the first sideband?": a place on the frequency axis is not a width, and a plain
// number is no frequency.
Json Asker::doubt_no_frequency(Json result) const {
    const auto [p, row, shown] = shown_result(result);
    if (!shown || row->size() < 3)
        return result;
    auto [start, end] = asked_clause(tokens_);
    end = std::min(end, tokens_.size());
    bool at_what_frequency = false, asks_frequency = false;
    // "at what frequency is the first sideband?": the asking words may lead the sentence before its clause.
    while (start > 0 && tokens_[start - 1].text != "." && tokens_[start - 1].text != "?" && tokens_[start - 1].text != "!" &&
           tokens_[start - 1].text != ":" && tokens_[start - 1].text != ";")
        --start;
    for (std::size_t k = start; k < end; ++k) {
        const std::string &w = tokens_[k].lower;
        // "what frequency is ...", not "which frequency bin": the frequency itself, before its verb.
        static constexpr std::array<std::string_view, 12> kVerbs = {"is",   "does", "do",  "did", "will", "would",
                                                                    "should", "can", "are", "was", "?", "."};
        bool what_frequency = (w == "what" || w == "which") && k + 2 < end && tokens_[k + 1].lower == "frequency" &&
                              one_of(kVerbs, tokens_[k + 2].lower);
        at_what_frequency = at_what_frequency || (what_frequency && k > start && tokens_[k - 1].lower == "at");
        asks_frequency = asks_frequency || what_frequency ||
                         (w == "in" && k + 1 < end && tokens_[k + 1].lower == "frequency" &&
                          (k + 2 >= end || tokens_[k + 2].kind != TokenKind::Word));
    }
    const Json &value = (*row)[1];
    const std::set<std::string> own = meaning_words(*shown);
    const bool hertz = (*row)[2].is_string() && (*row)[2].as_string() == "Hz";
    if ((asks_frequency && !hertz && value.is_number()) || (at_what_frequency && own.contains("bandwidth")))
        return withdrawn(std::move(result),
                         not_read_completely(*p, fmt::format("the question asks at what frequency, and {} is not a "
                                                             "place in frequency", shown->symbol)));
    return result;
}

// "BER of noncoherent FSK" beside a DPSK rate: a scheme the asked clause names picks the result of that
// scheme; a first row of another scheme is doubted.
Json Asker::doubt_other_scheme(Json result) const {
    const auto [p, row, shown] = shown_result(result);
    if (!shown)
        return result;
    const std::vector<std::string> asked_schemes = schemes_asked(tokens_);
    const std::set<std::string> schemes(asked_schemes.begin(), asked_schemes.end());
    const std::set<std::string> own = meaning_words(*shown);
    if (schemes.empty())
        return result;
    // A scheme word belongs to a result when its meaning says it; the capability's own name says them all.
    auto scheme_of = [&](const std::set<std::string> &words) {
        std::set<std::string> mine;
        for (const std::string &s : schemes)
            if (words.contains(s))
                mine.insert(s);
        return mine;
    };
    std::set<std::string> shown_schemes = scheme_of(own);
    std::set<std::string> shown_all;
    for (const std::string &w : own)
        if (scheme_word(w))
            shown_all.insert(w);
    // "... on the BPSK downlink. What bit error rate with coherent demod?": the shown result's own scheme
    // said before the asking sentence, and the other result's own one nowhere; the asked word only says
    // how that scheme is received.
    std::set<std::string> said;
    for (const QuestionToken &t : tokens_)
        if (t.kind == TokenKind::Word && scheme_word(t.lower))
            said.insert(t.lower);
    const bool shown_said = !shown_all.empty() && std::all_of(shown_all.begin(), shown_all.end(), [&](const std::string &w) {
        return schemes.contains(w) || said.contains(w);
    });
    for (const OutputSpec &o : p->outputs) {
        if (&o == shown)
            continue;
        if (shown_said) {
            const std::set<std::string> words = meaning_words(o);
            if (std::none_of(words.begin(), words.end(), [&](const std::string &w) {
                    return scheme_word(w) && !schemes.contains(w) && !shown_all.contains(w) && said.contains(w);
                }) &&
                std::any_of(words.begin(), words.end(), [&](const std::string &w) {
                    return scheme_word(w) && !schemes.contains(w) && !shown_all.contains(w);
                }))
                continue;
        }
        std::set<std::string> other = scheme_of(meaning_words(o));
        // The other result says more of the asked schemes than the shown one, and the shown one names a
        // scheme of its own the question does not ask.
        bool shown_foreign = std::any_of(shown_all.begin(), shown_all.end(), [&](const std::string &w) { return !schemes.contains(w); });
        if (other.size() > shown_schemes.size() && shown_foreign)
            return withdrawn(std::move(result),
                             not_read_completely(*p, fmt::format("the question names {}, which is the scheme of {}, "
                                                                 "not of {}",
                                                                 *std::prev(other.end()), o.symbol, shown->symbol)));
    }
    return result;
}

// "Zin ...: the j part?", "Gamma: its phase?": the asked clause names one part of a complex result
// (real, imaginary, magnitude, phase) that a result of this capability gives; a target that is not that
// part shows another number, so the reading asks back.
Json Asker::doubt_other_part(Json result) const {
    struct Part {
        std::string_view name;
        std::array<std::string_view, 4> said;   // a word of the asked clause that names the part
        std::array<std::string_view, 4> meant;  // a word of an output's meaning that is the part
    };
    static const std::array<Part, 4> kParts = {{
        {"imaginary", {"imaginary", "reactance", "reactive", "quadrature"}, {"imaginary", "reactance", "", ""}},
        {"real", {"resistance", "resistive", "", ""}, {"real part", "real parts", "resistance", ""}},
        {"phase", {"phase", "angle", "argument", ""}, {"phase", "angle", "", ""}},
        {"magnitude", {"magnitude", "modulus", "", ""}, {"magnitude", "|", "", ""}},
    }};
    // Only the asked phrase's own words: "a load of 30 ohm resistance" or "real parts [2, 1]" state values.
    NounPhrase phrase = asked_phrase(tokens_);
    std::vector<std::string> head = phrase.head;
    // "Zin? (reactive part)": a bracket right after the asked phrase says which part of it.
    std::size_t k = phrase.head_end;
    while (k < tokens_.size() && (tokens_[k].text == "?" || tokens_[k].text == ":"))
        ++k;
    if (!head.empty() && k < tokens_.size() && tokens_[k].text == "(")
        for (++k; k < tokens_.size() && tokens_[k].text != ")" && tokens_[k].kind == TokenKind::Word; ++k)
            head.push_back(tokens_[k].lower);
    std::vector<const Part *> asked;
    for (std::size_t k = 0; k < head.size(); ++k) {
        const std::string &w = head[k];
        // "the j part", "its real part": a lone letter or "real" names a part only before "part".
        bool before_part = k + 1 < head.size() && (head[k + 1] == "part" || head[k + 1] == "component");
        for (const Part &part : kParts) {
            bool says = one_of(part.said, w) && !w.empty();
            says = says || (before_part && ((part.name == "imaginary" && (w == "j" || w == "i")) ||
                                            (part.name == "real" && w == "real")));
            if (says && !one_of(asked, &part))
                asked.push_back(&part);
        }
    }
    // "... Butterworth |H| dB?" (bars read as "magnitude H"): the magnitude of a symbol in the asked clause.
    if (auto [from, to] = asked_clause(tokens_); asked.empty())
        for (std::size_t j = from; j + 1 < to && j + 1 < tokens_.size(); ++j)
            if (tokens_[j].lower == "magnitude" && tokens_[j + 1].kind == TokenKind::Word && tokens_[j + 1].text.size() <= 3) {
                asked.push_back(&kParts.back());
                break;
            }
    if (asked.empty())
        return result;
    auto is_part = [](const OutputSpec &o, const Part &part) {
        std::string m = unicode::lower(o.meaning);
        return std::any_of(part.meant.begin(), part.meant.end(),
                           [&](std::string_view w) { return !w.empty() && m.find(w) != std::string::npos; });
    };
    const Procedure *p = shown_capability(result);
    const std::vector<Json> *row = shown_row(result);
    if (!p || !row)
        return result;
    const std::string shown = (*row)[0].as_string();
    auto target = std::find_if(p->outputs.begin(), p->outputs.end(), [&](const OutputSpec &o) { return o.symbol == shown; });
    if (target == p->outputs.end() || std::any_of(asked.begin(), asked.end(), [&](const Part *a) { return is_part(*target, *a); }))
        return result;
    for (const Part *part : asked) {
        if (std::none_of(p->outputs.begin(), p->outputs.end(), [&](const OutputSpec &o) { return is_part(o, *part); }))
            continue;
        return withdrawn(std::move(result),
                         not_read_completely(*p, fmt::format("the question asks for the {} part, which {} is not",
                                                             part->name, shown)));
    }
    return result;
}

// "What's h[n] for the filter b = [0.3], a = [1, -0.7]?": a sequence asked by its name and time index is the
// result of the capability whose output has that name; a reading that neither takes nor gives it
// answers another question.
void Asker::doubt_sequences_of_others(std::vector<AskCandidate> &candidates) const {
    auto [start, end] = asked_clause(tokens_);
    std::vector<std::string> asked;
    for (std::size_t k = start; k + 1 < std::min(end, tokens_.size()); ++k)
        if (tokens_[k].kind == TokenKind::Word && tokens_[k].text.size() <= 2 && tokens_[k].text == tokens_[k].lower &&
            tokens_[k + 1].kind == TokenKind::List && !tokens_[k + 1].spaced && tokens_[k + 1].lower == "[n]" &&
            // Not a name in an equation: "y[n] - 0.25 y[n-2] = ...".
            (k + 2 >= tokens_.size() || tokens_[k + 2].kind == TokenKind::Word || tokens_[k + 2].text == "?" ||
             tokens_[k + 2].text == "," || tokens_[k + 2].text == "."))
            asked.push_back(tokens_[k].text);
    // "x[n]" names the signal a reading takes as often as one it gives.
    std::erase_if(asked, [&](const std::string &name) {
        return std::any_of(candidates.begin(), candidates.end(), [&](const AskCandidate &c) {
            const Procedure *p = find_capability(pack_.procedures, c.capability);
            return p && std::any_of(p->inputs.begin(), p->inputs.end(), [&](const InputSpec &in) { return in.symbol == name; });
        });
    });
    if (asked.empty())
        return;
    std::vector<std::string> found(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Procedure *mine = find_capability(pack_.procedures, candidates[i].capability);
        if (!mine)
            continue;
        for (const std::string &name : asked) {
            if (std::any_of(mine->outputs.begin(), mine->outputs.end(),
                            [&](const OutputSpec &o) { return o.symbol == name; }) ||
                std::any_of(mine->inputs.begin(), mine->inputs.end(),
                            [&](const InputSpec &in) { return in.symbol == name; }))
                continue;
            for (const AskCandidate &o : candidates) {
                const Procedure *p = o.capability == mine->key ? nullptr : find_capability(pack_.procedures, o.capability);
                if (p && std::any_of(p->outputs.begin(), p->outputs.end(), [&](const OutputSpec &x) { return x.symbol == name; })) {
                    found[i] = fmt::format("the question asks for {}[n], a result of {}", name, p->name);
                    break;
                }
            }
            if (!found[i].empty())
                break;
        }
    }
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (!found[i].empty())
            candidates[i].doubts.push_back(std::move(found[i]));
}

// "Is the alias below 5 kHz?", "check that ...": the question asks for a verdict, not a quantity.
// "Can you work out ..." is a request.
bool Asker::asks_yes_or_no() const {
    static constexpr std::string_view kVerdict[] = {"is",     "are",   "was",     "were",   "does", "do",
                                                    "did",    "verify", "check",  "prove",  "confirm",
                                                    "decide", "test",   "assess"};
    static constexpr std::string_view kModal[] = {"can", "could", "will", "would", "should", "shall"};
    if (tokens_.empty() || tokens_.front().kind != TokenKind::Word)
        return false;
    const std::string &first = tokens_.front().lower;
    if (one_of(kVerdict, first))
        return true;
    if (!one_of(kModal, first))
        return false;
    return tokens_.size() < 2 || !(tokens_[1].lower == "you" || tokens_[1].lower == "u");
}

// Doubts about how the result is asked for: the wording names no result of the capability, or a
// word of its own it does not use. They tell no other reading apart when the reading takes every
// stated value, needs nothing, and no word of the question belongs to another capability rather
// than to this one; such a reading answers with the result its words name best, or its primary.
bool Asker::soft_doubt(const std::string &d) {
    static constexpr std::string_view kAbout = "the question asks about '";
    if (d.starts_with(kAbout))
        return d.size() > kAbout.size() + 2 && d[kAbout.size() + 1] != '\''; // "/", "+" stay doubts
    return d.starts_with("the question asks about a result of '") ||
           d == "the question does not name a result this capability gives" ||
           d == "the question does not say which quantity it asks for" ||
           (d.starts_with("the asked '") && d.ends_with("' is not a word of this capability")) ||
           (d.starts_with("the result is the '") && d.ends_with("' one, which the question does not say")) ||
           d.starts_with("the asked quantity is written as the symbol '");
}

void Asker::settle_soft_doubts(std::vector<AskCandidate> &candidates) const {
    if (asks_yes_or_no())
        return;
    for (AskCandidate &c : candidates) {
        if (c.doubts.empty() || !places_everything(c) || rival_word(c, candidates) ||
            !std::all_of(c.doubts.begin(), c.doubts.end(), soft_doubt) || asks_result_of_other(c, candidates))
            continue;
        if (!c.target) {
            const Procedure *p = find_capability(pack_.procedures, c.capability);
            bool open = false, by_plural = false;
            std::optional<std::string> best = p ? best_named_output(*p, open, by_plural) : std::nullopt;
            // The words fit several results alike: answering with one of them would be a guess.
            if (open || (p && best &&
                         (size_asked_of_place(*p, *best) || ratio_asked_of_other(*p, *best) ||
                          time_asked_of_other(*p, *best))))
                continue;
            c.target = best;
            c.target_named = by_plural;
            lead_by_asked_words(c);
        }
        c.doubts.clear();
    }
}

// A result chosen from the question's words leads as one the reading chose: when the asked words
// favour it over the primary; where they tell neither, the reading asks which.
void Asker::lead_by_asked_words(AskCandidate &c) const {
    if (!c.target || c.target_named)
        return;
    // The primary by default, where the asked phrase says one other result ("how much coax do I cut").
    const Procedure *p = find_capability(pack_.procedures, c.capability);
    if (p && *c.target == p->primary && !c.said.empty()) {
        c.target = c.said.front();
        c.target_leads = c.said.size() == 1;
        c.target_unclear = !c.target_leads;
        return;
    }
    c.target_leads = c.target_leads || one_of(c.favoured, *c.target);
    c.target_unclear = !c.target_leads && one_of(c.unclear, *c.target);
    // "Zin imaginary part": the result chosen is not favoured over the primary, but a third one is; the
    // primary shown would answer another question, so the reading asks which.
    if (p && !c.target_leads && !c.target_unclear && *c.target != p->primary) {
        std::vector<std::string> others;
        for (const std::string &f : c.favoured)
            if (f != *c.target)
                others.push_back(f);
        if (!others.empty()) {
            c.target = others.front();
            c.target_unclear = true;
        }
    }
}

// "Blackman window, 16 points at 8 kHz: the coefficients?": the asked word this reading does not know is
// a word of another reading that finds a result with no doubt, nothing needed and no word of the question
// it does not know, though it leaves one stated value unplaced; answering with this reading's own result
// would answer another question.
bool Asker::asks_result_of_other(const AskCandidate &c, const std::vector<AskCandidate> &candidates) const {
    static constexpr std::string_view kHead = "the asked '";
    static constexpr std::string_view kTail = "' is not a word of this capability";
    for (const std::string &d : c.doubts) {
        if (!d.starts_with(kHead) || !d.ends_with(kTail))
            continue;
        std::string w = d.substr(kHead.size(), d.size() - kHead.size() - kTail.size());
        // "a swell with a period of 8 s: its wavelength?": the word names a result another capability
        // gives, whatever values that one lacks, so this reading's own result answers another question.
        if (std::any_of(pack_.procedures.begin(), pack_.procedures.end(), [&](const Procedure &p) {
                return p.key != c.capability && std::any_of(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &o) {
                           return normalize_word(unicode::lower(o.symbol)) == w;
                       });
            }))
            return true;
        if (std::any_of(candidates.begin(), candidates.end(), [&](const AskCandidate &o) {
                if (o.capability == c.capability || !o.target || !o.needs.empty())
                    return false;
                // "the longest sample period" for a frequency: the word is of the very result another reading
                // that places every value found.
                const OutputSpec *theirs = target_output(pack_, o);
                if (o.unread == 0 && !o.inputs.empty() && theirs && output_word_set(*theirs).contains(w))
                    return true;
                return o.doubts.empty() && o.unread <= 1 && o.foreign.empty() &&
                       is_capability_word(model_, capability_index(o.capability), w);
            }))
            return true;
    }
    return false;
}

// A size asked ("how big is its spectrum") of a result the question did not name itself, which only says
// where something lies, is not what was asked.
void Asker::doubt_size_of_place(std::vector<AskCandidate> &candidates) const {
    for (AskCandidate &c : candidates) {
        const Procedure *p = c.target && !c.target_named ? find_capability(pack_.procedures, c.capability) : nullptr;
        if (p && size_asked_of_place(*p, *c.target))
            c.doubts.push_back(fmt::format("the question asks how large, which {} does not give", *c.target));
    }
}

// "how big is its spectrum", "how large does the correlation get": a size asked, which an output that
// says where something lies (a lag, a bin, a zero) does not give.
bool Asker::size_asked_of_place(const Procedure &p, const std::string &symbol) const {
    bool size = false, strength = false;
    for (std::size_t k = 1; k < tokens_.size() && !size; ++k) {
        const std::string &w = tokens_[k].lower;
        size = tokens_[k - 1].lower == "how" &&
               (w == "big" || w == "large" || w == "strong" || w == "loud");
        strength = size && (w == "strong" || w == "loud");
    }
    auto o = std::find_if(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &x) { return x.symbol == symbol; });
    if (!size || o == p.outputs.end())
        return false;
    // "how strong is the first sideband": a strength is a level, not a bandwidth or a time.
    if (strength && (o->kind == "frequency" || o->kind == "time" || o->kind == "length" || o->kind == "angle"))
        return true;
    std::vector<QuestionToken> meaning = tokenize_question(o->meaning);
    std::vector<std::string> lead = noun_phrase(meaning, 0, meaning.size()).head;
    static constexpr std::string_view kPlaces[] = {"lag", "bin", "index", "position", "location", "zero", "null"};
    return !lead.empty() && one_of(kPlaces, normalize_word(lead.back()));
}

// "time span of a 1000-pt DFT": a time asked, which a result of another kind (a frequency) does not give.
bool Asker::time_asked_of_other(const Procedure &p, const std::string &symbol) const {
    static constexpr std::string_view kTime[] = {"time", "duration", "span", "seconds", "long"};
    std::vector<std::string> head = asked_words(tokens_);
    bool time = std::any_of(head.begin(), head.end(), [](const std::string &w) {
        return one_of(kTime, w);
    });
    auto o = std::find_if(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &x) { return x.symbol == symbol; });
    return time && o != p.outputs.end() && o->kind != "time";
}

// "how much of the amplitude is left (as a ratio)": a ratio asked, which a design's coefficients or any
// other output that is no ratio does not give.
bool Asker::ratio_asked_of_other(const Procedure &p, const std::string &symbol) const {
    bool ratio = false;
    for (std::size_t k = 0; k + 2 < tokens_.size() && !ratio; ++k) {
        if (tokens_[k].lower != "as" || (tokens_[k + 1].lower != "a" && tokens_[k + 1].lower != "an"))
            continue;
        std::size_t j = k + 2;
        while (j < tokens_.size() && (tokens_[j].lower == "plain" || tokens_[j].lower == "linear" ||
                                      tokens_[j].lower == "power" || tokens_[j].lower == "voltage" ||
                                      tokens_[j].lower == "amplitude"))
            ++j;
        ratio = j < tokens_.size() && normalize_word(tokens_[j].lower) == "ratio";
    }
    auto o = std::find_if(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &x) { return x.symbol == symbol; });
    if (!ratio || o == p.outputs.end())
        return false;
    std::string said = unicode::lower(o->meaning + " " + o->symbol);
    for (std::string_view w : {"ratio", "linear", "magnitude", "gain", "fraction", "factor", "snr", "swr", "gamma", "|"})
        if (said.find(w) != std::string::npos)
            return false;
    return true;
}

// A word of the question that this reading does not know and another reading, which takes every stated
// value too, does.
bool Asker::rival_word(const AskCandidate &c, const std::vector<AskCandidate> &candidates) const {
    return std::any_of(c.foreign.begin(), c.foreign.end(), [&](const std::string &w) {
        // A word that names another capability or one of its inputs ("alias", "quarter-wave", "re") always
        // tells it apart.
        const std::vector<std::string> none;
        auto keys = [&](const std::unordered_map<std::string, std::vector<std::string>> &map) -> const std::vector<std::string> & {
            auto it = map.find(w);
            return it == map.end() ? none : it->second;
        };
        const std::vector<std::string> &naming = keys(model_.naming_words);
        const std::vector<std::string> &labelling = keys(model_.symbol_words);
        auto other = [&](const std::string &key) { return key != c.capability; };
        // ...a word of the names of two capabilities at most ("sequence" names many).
        bool names = (naming.size() <= 2 && std::any_of(naming.begin(), naming.end(), other)) ||
                     std::any_of(labelling.begin(), labelling.end(), [&](const std::string &key) {
                         return other(key) && !one_of(naming, key);
                     });
        return names || std::any_of(candidates.begin(), candidates.end(), [&](const AskCandidate &o) {
                   return o.capability != c.capability && o.unread == 0 && !o.inputs.empty() &&
                          std::all_of(o.doubts.begin(), o.doubts.end(), soft_doubt) &&
                          is_capability_word(model_, capability_index(o.capability), w);
               });
    });
}

// The output whose meaning shares the most words with the question, or the primary when it shares
// none or ties. A plural as written tells tied outputs apart ("frequencies k fs / N" from "frequency
// of the largest PSD value"); outputs tied without the primary leave it open, and `open` says so.
std::optional<std::string> Asker::best_named_output(const Procedure &p, bool &open, bool &by_plural) const {
    open = by_plural = false;
    std::set<std::string> said, plurals;
    // "relative to the unmodulated carrier": the reference a result is measured against names no result.
    std::vector<QuestionToken> asked_of;
    bool reference = false;
    for (std::size_t k = 0; k < tokens_.size(); ++k) {
        const QuestionToken &t = tokens_[k];
        if (t.kind == TokenKind::Symbol && std::string_view(".?!;,").find(t.text) != std::string_view::npos)
            reference = false;
        if (reference_opening(tokens_, k) > 0)
            reference = true;
        if (!reference)
            asked_of.push_back(t);
    }
    for (const std::string &w : token_words(asked_of)) {
        std::string n = normalize_word(w);
        if (n != w && !is_stop_word(w) && !is_generic_word(n))
            plurals.insert(w);
        said.insert(std::move(n));
    }
    std::optional<std::string> best = p.primary.empty() ? std::nullopt : std::optional(p.primary);
    std::size_t best_count = 0;
    std::vector<std::size_t> counts;
    bool count_asked = asks_count(tokens_);
    std::string counted; // the noun after "how many"
    for (std::size_t k = 2; k < tokens_.size() && counted.empty(); ++k)
        if (tokens_[k - 1].lower == "many" && tokens_[k - 2].lower == "how" && tokens_[k].kind == TokenKind::Word)
            counted = normalize_word(tokens_[k].lower);
    // "how strong is each frequency component": the asked clause asks for a value of every one.
    bool every_asked = false;
    auto [start, end] = asked_clause(tokens_);
    for (std::size_t k = start; k < end && k < tokens_.size(); ++k)
        every_asked = every_asked || tokens_[k].lower == "each" || tokens_[k].lower == "every";
    for (const OutputSpec &o : p.outputs) {
        std::size_t n = 0;
        for (const std::string &w : name_words(o.meaning)) {
            if (is_count_output(o) && !count_asked)
                break;
            std::string x = normalize_word(w);
            n += !is_stop_word(x) && !is_generic_word(x) && said.contains(x);
        }
        // "What VSWR does a 100 ohm load give": an output's own symbol said, when no English word spells
        // it, names that output more than any word of a meaning.
        // A bare "SNR" beside "snr_db" is the level, which the unit rules choose.
        std::string symbol = unicode::lower(o.symbol);
        bool has_level = std::any_of(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &x) {
            return unicode::lower(x.symbol).starts_with(symbol + "_");
        });
        if (unicode::code_point_count(symbol) >= 3 && !is_english_word(symbol) && !has_level && said.contains(symbol))
            n += 2;
        counts.push_back(n);
        if (n > best_count || (n == best_count && n > 0 && o.symbol == p.primary)) {
            best_count = n;
            best = o.symbol;
        }
    }
    std::vector<const OutputSpec *> tied, written;
    for (std::size_t d = 0; d < p.outputs.size(); ++d) {
        if (best_count == 0 || counts[d] != best_count)
            continue;
        tied.push_back(&p.outputs[d]);
        std::vector<std::string> words = name_words(p.outputs[d].meaning);
        if (std::any_of(words.begin(), words.end(), [&](const std::string &w) { return plurals.contains(w); }))
            written.push_back(&p.outputs[d]);
    }
    // A tie the primary is in goes to the primary, as the capability's own answer.
    if (tied.size() < 2)
        return best;
    by_plural = written.size() == 1;
    if (by_plural)
        return written.front()->symbol;
    open = std::none_of(tied.begin(), tied.end(), [&](const OutputSpec *o) { return o->symbol == p.primary; });
    return best;
}

// "the magnitude of bin 3 of the 8-point DFT of 1, 1, 1, 1, 0, 0, 0, 0": of readings that all fall short,
// the first one, unless it takes no stated value or leaves several more than another reading that betters
// it on every count: stated values left over, values placed, doubts about the question's words, and the
// asked result found.
std::vector<AskCandidate>::const_iterator Asker::closest(const std::vector<AskCandidate> &candidates) {
    auto counts = [](const AskCandidate &c) {
        std::size_t hard = static_cast<std::size_t>(
            std::count_if(c.doubts.begin(), c.doubts.end(), [](const std::string &d) { return !soft_doubt(d); }));
        // Lower is better on each.
        return std::array<std::size_t, 4>{c.unread, kMaxQueryWords - std::min(c.inputs.size(), kMaxQueryWords),
                                          hard, c.target ? 0u : 1u};
    };
    auto betters = [&](const AskCandidate &a, const AskCandidate &b) {
        std::array<std::size_t, 4> x = counts(a), y = counts(b);
        bool strictly = false;
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (x[i] > y[i])
                return false;
            strictly = strictly || x[i] < y[i];
        }
        return strictly;
    };
    // Only a reading that takes no stated value, or leaves several more of them, gives way.
    auto best = candidates.begin();
    for (auto it = candidates.begin() + 1; it != candidates.end(); ++it)
        if ((best->inputs.empty() || it->unread + 2 <= best->unread) && betters(*it, *best) &&
            (it->unread < best->unread || it->inputs.size() > best->inputs.size()))
            best = it;
    return best;
}

// The question rules the reading out: it names a model the capability does not cover or assumes away,
// asks the way back of a forward transform, gives a value in a unit the capability cannot take, or calls
// the list placed on a filter's coefficients a signal's samples.
bool Asker::ruled_out(const AskCandidate &c) {
    return names_uncovered(c) || std::any_of(c.doubts.begin(), c.doubts.end(), [](const std::string &d) {
               return d.find("', which this capability assumes away") != std::string::npos ||
                      d.starts_with("the question asks the way back, which ") ||
                      d.starts_with("the question gives the transform and asks for the time-domain result") ||
                      d.starts_with("the question calls the list '") ||
                      (d.find(" is a plain ratio, but ") != std::string::npos && !d.ends_with(" in dB"));
           });
}

// The reading's doubts say the question is about something else: it is ruled out, names no result of it,
// or the question says a word that tells another capability from it, or a kind it is not. Not so where it
// only lacks the part asked of a result it knows ("the real part of Zin").
bool Asker::argues_against_itself(const AskCandidate &c) {
    return ruled_out(c) || std::any_of(c.doubts.begin(), c.doubts.end(), [](const std::string &d) {
               return d.starts_with("the question does not name a result this capability gives") ||
                      (d.starts_with("the question says '") && d.find("', which tells ") != std::string::npos &&
                       d.ends_with(" from this capability")) ||
                      (d.starts_with("the question asks about ") && d.ends_with(", which this capability is not"));
           });
}

// The question says the word beside a variant it names of the reading's own model ("RC high-pass" of an
// RC low-pass shares "pass"), which the reading does not cover.
bool Asker::said_of_variant(const AskCandidate &o, const std::string &w) const {
    static constexpr std::string_view kHead = "the question names '";
    static constexpr std::string_view kTail = "', which this capability does not cover";
    const Procedure *p = find_capability(pack_.procedures, o.capability);
    WordSet pieces;
    for (const QuestionToken &t : tokenize_question(p ? p->name : std::string()))
        add_split_words(pieces, t.lower, '-');
    for (const std::string &d : o.doubts) {
        if (!d.starts_with(kHead) || !d.ends_with(kTail))
            continue;
        const std::string variant = unicode::lower(d.substr(kHead.size(), d.size() - kHead.size() - kTail.size()));
        WordSet own;
        add_split_words(own, variant, '-');
        if (variant.find('-') == std::string::npos ||
            std::none_of(own.begin(), own.end(), [&](const std::string &x) { return x.size() > 2 && pieces.contains(x); }))
            continue;
        for (std::size_t i = 0; i < tokens_.size(); ++i)
            for (std::size_t j = i > 2 ? i - 2 : 0; j < std::min(tokens_.size(), i + 3); ++j)
                if (tokens_[i].kind == TokenKind::Word && normalize_word(tokens_[i].lower) == w && tokens_[j].lower == variant)
                    return true;
    }
    return false;
}

// "first-order RC low-pass ... with the cutoff pre-warped": a word the question asks about is no doubt
// when every reading whose capability knows it is ruled out. Not where one is ruled out by a variant the
// question names, said beside the word ("RC high-pass"): the question is about a model the pack lacks.
void Asker::drop_words_of_ruled_out(std::vector<AskCandidate> &candidates) const {
    static constexpr std::string_view kHead = "the question asks about '";
    static constexpr std::string_view kTail = "', which this capability does not mention";
    for (AskCandidate &c : candidates)
        std::erase_if(c.doubts, [&](const std::string &d) {
            if (!d.starts_with(kHead) || !d.ends_with(kTail) || d.size() <= kHead.size() + kTail.size() + 1)
                return false;
            std::string w = d.substr(kHead.size(), d.size() - kHead.size() - kTail.size());
            bool known = false;
            for (const AskCandidate &o : candidates) {
                if (o.capability == c.capability || !is_capability_word(model_, capability_index(o.capability), w))
                    continue;
                if (!ruled_out(o) || said_of_variant(o, w))
                    return false;
                known = true;
            }
            return known;
        });
}

// "Shannon limit for B = 200 kHz, SNR = 15 dB": a reading that needs more than the question gives and whose
// asked result the question states as a value ("SNR = 15 dB", "at 0 dB SNR") would compute what is given.
bool Asker::gives_its_result(const AskCandidate &c) const {
    const Procedure *p = find_capability(pack_.procedures, c.capability);
    if (!p || !c.target || c.needs.empty())
        return false;
    auto out = std::find_if(p->outputs.begin(), p->outputs.end(), [&](const OutputSpec &o) { return o.symbol == *c.target; });
    if (out == p->outputs.end())
        return false;
    WordSet words = output_word_set(*out);
    for (std::size_t k = 0; k + 1 < tokens_.size(); ++k) {
        std::string w = normalize_word(tokens_[k].lower);
        if (tokens_[k].kind != TokenKind::Word || is_generic_word(w) || is_stop_word(w) || parse_unit(tokens_[k].text) ||
            !words.contains(w))
            continue;
        std::size_t j = k + 1;
        if (j < tokens_.size() && tokens_[j].kind == TokenKind::Number)
            return true;
        // "at 0 dB SNR": the value and its unit before the word.
        if (k >= 2 && tokens_[k - 2].kind == TokenKind::Number && tokens_[k - 1].kind == TokenKind::Word &&
            (parse_unit(tokens_[k - 1].text) || tokens_[k - 1].lower == "db"))
            return true;
    }
    return false;
}

// "DFT coefficients are {2, 0, 2, 0}: find the time-domain sequence": a reading that places everything and
// doubts only the wording is the one asked for when another reading's doubt says the question asks what
// its capability computes.
// "What does b = [...], a = [...] give at 0 Hz?": a filter's response at zero frequency needs no
// sampling rate; it is the capability that gives the DC gain from the same coefficients alone. Read so
// only when that reading places every value the response's does and the words ask no phase or delay;
// a magnitude asked of a negative DC gain stays asked back (the DC gain is signed).
void Asker::read_response_at_zero_frequency(std::vector<AskCandidate> &candidates) const {
    auto zero = [](const InputValue &v) {
        if (v.is_int())
            return v.int_value() == 0;
        if (v.is_float())
            return v.float_value() == 0.0;
        if (!v.is_text())
            return false;
        const char *text = v.text().c_str();
        char *end = nullptr;
        double x = std::strtod(text, &end);
        return end != text && x == 0.0;
    };
    auto sum = [](const InputValue *v) -> std::optional<double> {
        if (!v)
            return 1.0;
        if (!v->is_json() || !v->json().is_array())
            return std::nullopt;
        double total = 0.0;
        for (const Json &e : v->json().as_array()) {
            std::optional<double> x = e.as_double();
            if (!x || !std::isfinite(*x))
                return std::nullopt;
            total += *x;
        }
        return total;
    };
    for (const AskCandidate &r : candidates) {
        const Procedure *rp = find_capability(pack_.procedures, r.capability);
        // (the response's own result words are not the question's to say: "what does it give at 0 Hz?")
        if (!rp || r.unread != 0 || r.needs.size() != 1 ||
            std::any_of(r.doubts.begin(), r.doubts.end(),
                        [](const std::string &d) { return d != "the question does not name a result this capability gives"; }))
            continue;
        auto spec = [&](const Procedure &p, const std::string &symbol) {
            return std::find_if(p.inputs.begin(), p.inputs.end(), [&](const InputSpec &in) { return in.symbol == symbol; });
        };
        auto rate = spec(*rp, r.needs.front());
        if (rate == rp->inputs.end() || unicode::lower(rate->meaning) != "sampling rate")
            continue;
        bool at_zero = false, other = false;
        std::vector<const std::pair<std::string, InputValue> *> lists;
        for (const auto &named : r.inputs) {
            auto in = spec(*rp, named.first);
            if (in == rp->inputs.end())
                continue;
            if (is_list_type(in->type))
                lists.push_back(&named);
            else if (in->kind == "frequency" && zero(named.second))
                at_zero = true;
            else
                other = true;
        }
        const OutputSpec *asked = nullptr;
        for (const OutputSpec &o : rp->outputs)
            if (r.target && o.symbol == *r.target)
                asked = &o;
        bool in_db = asked && asked->meaning.find("dB") != std::string::npos;
        if (!at_zero || other || lists.empty() || (asked && asked->meaning.find('|') == std::string::npos))
            continue;
        // The DC gain's reading, though its words did not bring it among the candidates.
        for (const Procedure &p : pack_.procedures)
            if (std::any_of(p.outputs.begin(), p.outputs.end(), [](const OutputSpec &o) { return o.meaning.find("DC gain") != std::string::npos; }) &&
                std::none_of(candidates.begin(), candidates.end(), [&](const AskCandidate &c) { return c.capability == p.key; })) {
                candidates.push_back(read_with_capability(model_, pack_, p, tokens_));
                return read_response_at_zero_frequency(candidates);
            }
        for (AskCandidate &d : candidates) {
            const Procedure *dp = find_capability(pack_.procedures, d.capability);
            if (!dp || &d == &r || !d.needs.empty() || d.unread != 0 || d.inputs.size() != lists.size())
                continue;
            bool same = std::all_of(lists.begin(), lists.end(), [&](const auto *named) {
                return std::any_of(d.inputs.begin(), d.inputs.end(), [&](const auto &mine) {
                    return mine.first == named->first && mine.second.is_json() && named->second.is_json() &&
                           json_write(mine.second.json()) == json_write(named->second.json());
                });
            });
            const OutputSpec *gain = nullptr;
            for (const OutputSpec &o : dp->outputs)
                if (o.meaning.find("DC gain") != std::string::npos ||
                    (gain && in_db && o.meaning.find("dB") != std::string::npos))
                    gain = &o;
            if (!same || !gain || (in_db && gain->meaning.find("dB") == std::string::npos))
                continue;
            auto part = [&](std::string_view word) {
                return std::find_if(d.inputs.begin(), d.inputs.end(), [&](const auto &x) {
                    auto in = spec(*dp, x.first);
                    return in != dp->inputs.end() && unicode::lower(in->meaning).find(word) != std::string::npos;
                });
            };
            auto b = part("numerator"), a = part("denominator");
            std::optional<double> top = b == d.inputs.end() ? std::nullopt : sum(&b->second);
            std::optional<double> under = sum(a == d.inputs.end() ? nullptr : &a->second);
            if (!top || !under || *under == 0.0 || (!in_db && *top / *under < 0.0))
                continue;
            d.doubts.clear();
            d.target = gain->symbol;
            d.target_named = true;
            auto at = candidates.begin() + (&d - candidates.data());
            std::rotate(candidates.begin(), at, at + 1);
            return;
        }
    }
}

void Asker::settle_pointed_readings(std::vector<AskCandidate> &candidates) const {
    if (asks_yes_or_no())
        return;
    for (AskCandidate &c : candidates) {
        const Procedure *p = find_capability(pack_.procedures, c.capability);
        if (!p || c.doubts.empty() || !places_everything(c) || !std::all_of(c.doubts.begin(), c.doubts.end(), soft_doubt))
            continue;
        std::string pointer = fmt::format(", which {} computes", p->name);
        if (std::none_of(candidates.begin(), candidates.end(), [&](const AskCandidate &o) {
                return std::any_of(o.doubts.begin(), o.doubts.end(), [&](const std::string &d) { return d.ends_with(pointer); });
            }))
            continue;
        if (!c.target) {
            bool open = false, by_plural = false;
            std::optional<std::string> best = best_named_output(*p, open, by_plural);
            if (open)
                continue;
            c.target = best;
            c.target_named = by_plural;
            lead_by_asked_words(c);
        }
        c.doubts.clear();
    }
}

// The symbol is written as a name's index: "X[k]", "X(k)".
bool Asker::written_as_index(const std::string &symbol) const {
    for (std::size_t k = 1; k < tokens_.size(); ++k) {
        const std::string &t = tokens_[k].text;
        if (tokens_[k].kind == TokenKind::List && !tokens_[k].spaced && tokens_[k - 1].kind == TokenKind::Word &&
            t.size() == symbol.size() + 2 && t.substr(1, symbol.size()) == symbol)
            return true;
    }
    return false;
}

// The procedure's required inputs are the reading's placed ones and at least one the question writes
// only as an index...
bool Asker::takes_the_reading_and_an_index(const Procedure &p, const AskCandidate &c) const {
    std::size_t indices = 0, placed = 0;
    for (const InputSpec &in : p.inputs) {
        if (!in.required)
            continue;
        bool in_reading = gives_value(c.inputs, in.symbol);
        if (in_reading)
            ++placed;
        else if (written_as_index(in.symbol))
            ++indices;
        else
            return false;
    }
    // ...and gives the asked result too: "peak |X[k]|" is no one bin.
    return indices > 0 && placed == c.inputs.size() && c.target &&
           std::any_of(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &o) { return o.symbol == *c.target; });
}

bool Asker::asks_unknown_quantity() const {
    for (const std::string &h : asked_words(tokens_)) {
        for (const std::string &piece : hyphen_pieces(h)) {
            std::string w = normalize_word(piece);
            if (unicode::code_point_count(w) < 3 || is_stop_word(w) || is_generic_word(w) || parse_unit(w) ||
                !std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
                continue;
            if (!model_.word_weights.contains(w) &&
                !std::binary_search(model_.vocabulary.begin(), model_.vocabulary.end(), w))
                return true;
        }
    }
    return false;
}

// "the period of a 2 m pendulum": a value in a physical unit that no input of the capability takes
// says the question is about something else, though it says a word of the capability's name. A
// capability with a plain-number input (a ratio, a level, a list) may take values in many units.
bool Asker::states_a_stranger(const AskCandidate &c) const {
    const Procedure *p = find_capability(pack_.procedures, c.capability);
    if (!p || !c.inputs.empty() || p->inputs.empty())
        return false;
    // "A 1500 W kettle runs for 2 hours: energy in kWh?": a capability that takes only sequences, where
    // the question writes none and states a value with a unit, is asked of something else.
    if (std::all_of(p->inputs.begin(), p->inputs.end(), [](const InputSpec &in) { return is_list_type(in.type); })) {
        if (states_a_list() || bare_run_of_readings())
            return false;
        for (std::size_t k = 0; k < tokens_.size(); ++k)
            if (tokens_[k].kind == TokenKind::Number)
                if (std::optional<UnitReading> u = read_unit_after(tokens_, k);
                    u && !u->prefix_only && !is_dimensionless(u->parsed.dim))
                    return true;
        return false;
    }
    for (const InputSpec &in : p->inputs) {
        auto kind = pack_.kinds.find(in.kind);
        if (in.type != "number" || kind == pack_.kinds.end() || is_dimensionless(kind->second.dim))
            return false;
    }
    for (std::size_t k = 0; k < tokens_.size(); ++k) {
        if (tokens_[k].kind != TokenKind::Number)
            continue;
        std::optional<UnitReading> u = read_unit_after(tokens_, k);
        if (!u || u->prefix_only || is_dimensionless(u->parsed.dim))
            continue;
        if (std::none_of(p->inputs.begin(), p->inputs.end(), [&](const InputSpec &in) {
                auto kind = pack_.kinds.find(in.kind);
                return kind != pack_.kinds.end() && same_dimension(kind->second.dim, u->parsed.dim);
            }))
            return true;
    }
    return false;
}

// Every stated number is written "S = value" after a symbol that is no symbol of the model, with no unit
// or one of a kind no capability takes ("C = 10 nF"; "Vin = 0.1 V" may still be a voltage ratio's).
bool Asker::labels_only_strangers() const {
    bool any = false;
    for (std::size_t k = 0; k < tokens_.size(); ++k) {
        if (tokens_[k].kind != TokenKind::Number)
            continue;
        // ("Iout/Iin = 0.05" is a ratio written with symbols, as a capability takes it.)
        if (k < 2 || tokens_[k - 1].text != "=" || tokens_[k - 2].kind != TokenKind::Word ||
            (k >= 3 && tokens_[k - 3].text == "/") || model_.symbols.contains(tokens_[k - 2].text) ||
            model_.symbols.contains(tokens_[k - 2].lower))
            return false;
        if (std::optional<UnitReading> u = read_unit_after(tokens_, k); u && !u->prefix_only) {
            for (const Procedure &p : pack_.procedures)
                for (const InputSpec &in : p.inputs)
                    if (auto kind = pack_.kinds.find(in.kind);
                        kind != pack_.kinds.end() && same_dimension(kind->second.dim, u->parsed.dim))
                        return false;
        }
        any = true;
    }
    return any;
}

// Words of the capability's name that at most 15 capabilities use, said in the question.
// With `stems`, a word shares its first six letters with the name's ("receiver" of "received").
std::size_t Asker::rare_name_words_said(const AskCandidate &c, bool stems) const {
    float t = rare_word_threshold(model_);
    std::set<std::string> said;
    static constexpr std::string_view kUnitWords[] = {"seconds", "minutes", "hours", "days", "meters", "metres"};
    // ("For the FIR design I need a Hamming window": what the result serves names no capability.)
    const std::vector<QuestionToken> asked(tokens_.begin() + static_cast<std::ptrdiff_t>(opening_purpose_end(tokens_)),
                                           tokens_.end());
    for (const std::string &w : token_words(asked)) { // "m", "seconds": units name no capability
        if (unicode::code_point_count(w) >= 3 && !parse_unit(w) && !one_of(kUnitWords, w))
            said.insert(normalize_word(w));
        // "Overall NF?": a shortening the model knows as a word of its own still says the words it
        // stands for ("noise figure").
        if (std::optional<std::string_view> full = synonym(w); full && full->find(' ') != std::string_view::npos)
            for (const std::string &x : word_set(*full))
                said.insert(x);
    }
    // "X[3]" is read as a bin of the DFT, but the question does not say "DFT".
    if (std::none_of(written_.begin(), written_.end(), [](const QuestionToken &t) { return t.lower == "dft"; }))
        said.erase("dft");
    for (std::size_t i = 0; i < model_.capabilities.size(); ++i) {
        if (model_.capabilities[i].id != c.capability || i >= model_.name_words.size())
            continue;
        std::size_t n = 0;
        for (const std::string &w : model_.name_words[i].words) {
            auto it = model_.word_weights.find(w);
            bool in = said.contains(w);
            if (!in && stems && w.size() >= 6)
                in = std::any_of(said.begin(), said.end(),
                                 [&](const std::string &x) { return x.size() >= 6 && x.compare(0, 6, w, 0, 6) == 0; });
            n += it != model_.word_weights.end() && it->second >= t && in;
        }
        return n;
    }
    return 0;
}

Json Asker::choose(const std::vector<AskCandidate> &candidates, const std::vector<CapScore> &hits,
            const std::vector<std::string> &notes) const {
    if (candidates.empty())
        return out_of_scope(hits, notes.empty() ? "" : fmt::format(" ({})", fmt::join(notes, "; ")));

    std::vector<AskCandidate> complete;
    std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(complete),
                 [](const AskCandidate &c) { return c.complete(); });
    // "What is 5 apples plus 3", "the frequency of a 2 eV photon": no reading takes any stated value,
    // and none finds what is asked with nothing left over. Not read; the closest capabilities are offered.
    // A capability's own rare word beside a stated value ("the alias of a 7 kHz tone"), where what is
    // asked is a word of that capability, is a reading to offer even before the value is placed.
    const bool stated = std::any_of(tokens_.begin(), tokens_.end(),
                                    [](const QuestionToken &t) { return t.kind == TokenKind::Number; });
    bool some_fit = std::any_of(candidates.begin(), candidates.end(), [&](const AskCandidate &c) {
        bool asks_its_own = std::none_of(c.doubts.begin(), c.doubts.end(),
                                         [](const std::string &d) { return d.starts_with("the asked '"); });
        // (A reading that takes a stated value but gives no quantity of the kind asked, "the energy" of
        // an AM carrier's power, "how long" of a link's capacity, fits no better than one that takes none.)
        bool asks_other_kind = std::any_of(c.doubts.begin(), c.doubts.end(), [](const std::string &d) {
            return (d.starts_with("the question asks for a") && d.ends_with(", which no result of this capability is")) ||
                   (d.starts_with("the question asks how ") && d.ends_with(", which this capability does not give"));
        });
        return (!c.inputs.empty() && !asks_other_kind) || (c.target && c.unread == 0) ||
               (rare_name_words_said(c) >= (stated && asks_its_own ? 1 : 2) && !states_a_stranger(c));
    });
    // "the kinetic energy of a 2 kg ball": an asked quantity with a word the model does not know, and
    // no stated value any reading takes, is something else.
    bool placed_any = std::any_of(candidates.begin(), candidates.end(),
                                  [](const AskCandidate &c) { return !c.inputs.empty(); });
    // "the theoretical signal-to-quantization-noise ratio": an unknown word beside a result that a reading
    // finds without doubt, among rare words of its name, only qualifies that result.
    bool named_result = std::any_of(candidates.begin(), candidates.end(), [&](const AskCandidate &c) {
        return c.target && c.doubts.empty() && rare_name_words_said(c) >= 2;
    });
    if (complete.empty() && !placed_any && !named_result && asks_unknown_quantity())
        some_fit = false;
    // "Non-inverting op-amp with Rf = 10k and Rg = 1k: gain?": every stated value named by a symbol no
    // capability has, and none placed, is a question about something else.
    if (complete.empty() && !placed_any && stated && labels_only_strangers())
        some_fit = false;
    // "the wavelength of a 1 kHz sound wave": another field, which no reading covers.
    auto uncovered_by_all = [&](const std::string &d) {
        static constexpr std::string_view kNames = "the question names '";
        static constexpr std::string_view kTail = "', which this capability does not cover";
        return d.starts_with(kNames) && d.ends_with(kTail) &&
               is_domain_word(std::string_view(d).substr(kNames.size(), d.size() - kNames.size() - kTail.size())) &&
               std::all_of(candidates.begin(), candidates.end(), [&](const AskCandidate &o) {
                   return one_of(o.doubts, d);
               });
    };
    // "How much current does a 60 W bulb draw at 230 V?": no reading holds a word of its capability that
    // tells it from the others, or gives the amount asked.
    // "Skin depth of copper at 10 MHz": a reading that finds no result of its own, asks a word it does not
    // know and says no rare word of its name has only a shared input ("10 MHz") to go on, when no
    // reading at all finds what is asked.
    const bool none_asked = std::none_of(candidates.begin(), candidates.end(),
                                         [](const AskCandidate &c) { return c.target.has_value(); });
    auto only_shared = [&](const AskCandidate &c) {
        if (!none_asked)
            return false;
        auto has = [&](std::string_view start) {
            return std::any_of(c.doubts.begin(), c.doubts.end(),
                               [&](const std::string &d) { return d.starts_with(start); });
        };
        return has("the question does not name a result this capability gives") &&
               (has("the asked '") || has("the question does not say which quantity it asks for")) &&
               rare_name_words_said(c, true) == 0;
    };
    if (complete.empty() && std::all_of(candidates.begin(), candidates.end(), [&](const AskCandidate &c) {
            return only_shared(c) || std::any_of(c.doubts.begin(), c.doubts.end(), [&](const std::string &d) {
                return d == "the question says no word of this capability" ||
                       d == "the question says only words that many capabilities share" ||
                       (d.starts_with("the question asks how ") && d.ends_with(", which this capability does not give")) ||
                       uncovered_by_all(d);
            });
        }))
        some_fit = false;
    if (complete.empty() && !some_fit)
        return out_of_scope(hits);
    if (complete.empty()) {
        // A reading that takes every stated value and doubts nothing, needing only an input the question
        // leaves out, is closer than one that doubts the question's words.
        auto clean = std::find_if(candidates.begin(), candidates.end(), [](const AskCandidate &c) {
            return c.unread == 0 && c.doubts.empty() && !c.inputs.empty();
        });
        // "A 5 W transmitter ... to a receiver 3 km away: received power?": not when another reading, asked
        // for the same kind of result, doubting nothing and scoring higher, says more of its name (a link,
        // not an echo).
        if (clean != candidates.end() && !labels_an_input(*clean) &&
            std::any_of(candidates.begin(), candidates.end(), [&](const AskCandidate &o) {
                return &o != &*clean && !o.inputs.empty() && o.doubts.empty() && o.score > clean->score &&
                       same_result_kind(o, *clean) &&
                       rare_name_words_said(o, true) > rare_name_words_said(*clean, true);
            }))
            clean = candidates.end();
        // "Inverse FFT of [8, 0, 0, 0]": a sibling that covers every model the question names is closer
        // than a reading that takes more values and does not.
        auto covering = candidates.end();
        if (names_uncovered(candidates.front()))
            if (const Procedure *p = find_capability(pack_.procedures, candidates.front().capability)) {
                std::vector<std::string> same = sibling_capability_ids(model_, pack_, *p);
                covering = std::find_if(candidates.begin(), candidates.end(), [&](const AskCandidate &c) {
                    return (!c.inputs.empty() || c.target) && !names_uncovered(c) && !misses_acronym(c) &&
                           one_of(same, c.capability);
                });
            }
        // "One-level Haar: d = [0.5], a = [3]. Reconstruct the two samples.": likewise the inverse that the
        // question asks the way back for, which the forward transform names.
        static constexpr std::string_view kBack = "the question asks the way back, which ";
        for (const std::string &d : candidates.front().doubts) {
            if (covering != candidates.end() || !d.starts_with(kBack) || !d.ends_with(" computes"))
                continue;
            std::string_view name = std::string_view(d).substr(kBack.size(), d.size() - kBack.size() - 9);
            covering = std::find_if(candidates.begin(), candidates.end(), [&](const AskCandidate &c) {
                return !ruled_out(c) && capability_display(pack_, c.capability).first == name;
            });
        }
        const AskCandidate *near = &*closest(candidates);
        // "Smooth [2, 4, 6, 8, 10] with a moving average filter": a reading whose words score twice as
        // high, takes as many stated values and doubts no more is the closer one, though it needs an input.
        auto hard = [](const AskCandidate &c) {
            return std::count_if(c.doubts.begin(), c.doubts.end(), [](const std::string &d) { return !soft_doubt(d); });
        };
        const AskCandidate *closest_one = near;
        for (const AskCandidate &c : candidates)
            if (c.score >= 2.0f * closest_one->score && c.score > near->score && c.unread <= closest_one->unread &&
                !c.inputs.empty() && hard(c) <= hard(*closest_one))
                near = &c;
        // "Envelope of the mixer output?", "At what frequency does the periodogram peak?": a reading that
        // needs nothing, doubts nothing, finds the asked result and whose name the question says more of is
        // closer than one that needs an input, doubts the question's words or finds no result asked, though
        // it leaves one stated value more over.
        if (clean == candidates.end() && covering == candidates.end() &&
            (!near->needs.empty() || hard(*near) > 0 || misses_asked_result(*near))) {
            auto whole = std::find_if(candidates.begin(), candidates.end(), [&](const AskCandidate &c) {
                return c.needs.empty() && c.doubts.empty() && c.target && !c.inputs.empty() &&
                       c.unread <= near->unread + 1 && !ruled_out(c) &&
                       rare_name_words_said(c, true) > rare_name_words_said(*near, true);
            });
            if (whole != candidates.end())
                near = &*whole;
        }
        // "Recorded with a 5 V full-scale ADC: [1.5, -2.5, 2.0, -1.0] V. RMS?": where the question states a
        // list, a reading that takes it and finds the asked result is closer than one that leaves the list
        // over for a lone value (a sine's peak), leaving no more values over and doubting no more.
        if (clean == candidates.end() && covering == candidates.end() && states_a_list() && !places_a_list(*near)) {
            auto takes_list = std::find_if(candidates.begin(), candidates.end(), [&](const AskCandidate &c) {
                return places_a_list(c) && c.target && !misses_asked_result(c) && c.unread <= near->unread &&
                       c.needs.size() <= near->needs.size() && hard(c) <= hard(*near) && !ruled_out(c);
            });
            if (takes_list != candidates.end())
                near = &*takes_list;
        }
        // "What's the DFT magnitude in the bin at 1 kHz?": a reading that finds the asked result and doubts
        // nothing is closer than one that finds none, though it needs an input more.
        if (clean == candidates.end() && covering == candidates.end() && misses_asked_result(*near)) {
            // One stated value more left over only where the words weigh far more for it.
            auto finds = std::find_if(candidates.begin(), candidates.end(), [&](const AskCandidate &c) {
                return finds_asked_result(c) &&
                       (c.unread <= near->unread || (c.unread == near->unread + 1 && c.score >= 1.5f * near->score));
            });
            if (finds != candidates.end())
                near = &*finds;
        }
        // "Butterworth low-pass, cutoff 1 kHz. How much is it down at 2 kHz?": where the closest reading finds
        // no result asked either, one whose words weigh more, that says a word of its own and doubts less,
        // taking as many stated values, is closer though it needs an input.
        if (clean == candidates.end() && covering == candidates.end() && misses_asked_result(*near)) {
            auto better = std::find_if(candidates.begin(), candidates.end(), [&](const AskCandidate &c) {
                return &c != near && !c.inputs.empty() && c.unread <= near->unread && hard(c) < hard(*near) &&
                       c.score > near->score && !ruled_out(c) &&
                       std::none_of(c.doubts.begin(), c.doubts.end(), [](const std::string &d) {
                           return d == "the question says no word of this capability" ||
                                  d == "the question says only words that many capabilities share";
                       });
            });
            if (better != candidates.end())
                near = &*better;
        }
        // "What is my antenna's reflection coefficient?", "design a third-order Butterworth ...": where the
        // closest reading's own words count against it (ruled out, no result asked, a word that tells
        // another capability from it), one whose words weigh about as much and that doubts nothing, needs
        // nothing and finds the asked result is the capability asked, though it leaves one value more over.
        if (clean == candidates.end() && covering == candidates.end() && argues_against_itself(*near)) {
            auto own = std::find_if(candidates.begin(), candidates.end(), [&](const AskCandidate &c) {
                return &c != near && finds_asked_result(c) && c.needs.empty() && c.unread <= near->unread + 1 &&
                       c.score >= 0.9f * near->score;
            });
            if (own != candidates.end())
                near = &*own;
        }
        const AskCandidate &best = clean != candidates.end()      ? *clean
                                   : covering != candidates.end() ? *covering
                                                                  : *near;
        std::vector<std::string> others;
        // The first reading is offered too when another one is shown in its place.
        std::size_t first = &best == &candidates.front() || clean != candidates.end() ? 1 : 0;
        for (std::size_t i = first; i < candidates.size() && others.size() < kMaxAlternatives; ++i) {
            if (candidates[i].capability != best.capability)
                others.push_back(candidates[i].capability);
        }
        return answer_reading(pack_, best, "reader", ask_alternatives(pack_, others));
    }

    const std::vector<std::string> asked_head = asked_word_forms(asked_phrase(tokens_).head);
    // "VSWR up to 2.0 but we measured 1.4: what reflection coefficient?": the asked words name the first
    // reading's result only by what its capability is given ("... from the reflection coefficient"), and
    // one other reading's result by what that one gives.
    auto names_own_result = [&](const AskCandidate &c) {
        const Procedure *p = find_capability(pack_.procedures, c.capability);
        return p && c.target && !asked_head.empty() && asked_words_name_result(*p, *c.target, asked_head, true);
    };
    std::size_t lead = 0;
    if (complete.size() > 1 && !names_own_result(complete.front())) {
        std::size_t own = 0, found = 0;
        for (std::size_t i = 1; i < complete.size(); ++i)
            if (complete[i].capability != complete.front().capability && names_own_result(complete[i])) {
                ++own;
                found = i;
            }
        if (own == 1)
            lead = found;
    }
    // "8 point blackman window values pls", "...: values?": "values" asked last, where no asked word names a
    // result, asks for a list of them; a reading whose result is one value (a main-lobe width) is not asked.
    auto lists_values = [&](const AskCandidate &c) { return result_lists_values(pack_.procedures, c); };
    const bool values_asked = asks_values_last(tokens_) && !names_own_result(complete[lead]);
    if (values_asked && lead == 0 && !lists_values(complete.front())) {
        std::size_t lists = 0, found = 0;
        for (std::size_t i = 1; i < complete.size(); ++i)
            if (complete[i].capability != complete.front().capability && lists_values(complete[i])) {
                ++lists;
                found = i;
            }
        if (lists == 1)
            lead = found;
    }
    // "match a 25 ohm antenna to 50 ohm coax with a λ/4 line: what impedance should the line be?": a question
    // that says it matches asks the reading whose capability is given what to match to, where the asked words
    // name its result, not one that never speaks of matching (a line's input impedance, the quarter wave
    // read as its length), unless the asked words tell that one's result apart ("input impedance").
    auto given_a_match = [&](const AskCandidate &c) {
        const Procedure *p = find_capability(pack_.procedures, c.capability);
        return p && std::any_of(p->inputs.begin(), p->inputs.end(), [](const InputSpec &in) {
                   return content_words_contain(in.meaning, "match");
               });
    };
    auto speaks_of_matching = [&](const AskCandidate &c) {
        const Procedure *p = find_capability(pack_.procedures, c.capability);
        if (!p)
            return false;
        if (content_words_contain(p->name, "match") || given_a_match(c))
            return true;
        return std::any_of(p->outputs.begin(), p->outputs.end(),
                           [](const OutputSpec &o) { return content_words_contain(o.meaning, "match"); });
    };
    bool matching_asked = false;
    if (says_matching() && !values_asked && !speaks_of_matching(complete[lead])) {
        const Procedure *p = find_capability(pack_.procedures, complete[lead].capability);
        std::size_t given = 0, found = 0;
        for (std::size_t i = 0; i < complete.size(); ++i) {
            const Procedure *q = find_capability(pack_.procedures, complete[i].capability);
            auto tells_lead_apart = [&] {
                return std::any_of(asked_head.begin(), asked_head.end(), [&](const std::string &w) {
                    return asked_words_name_result(*p, *complete[lead].target, {w}, true) &&
                           !asked_words_name_result(*q, *complete[i].target, {w}, true);
                });
            };
            if (i != lead && p && q && complete[lead].target && complete[i].target && given_a_match(complete[i]) &&
                names_own_result(complete[i]) && !tells_lead_apart()) {
                ++given;
                found = i;
            }
        }
        if (given == 1) {
            lead = found;
            matching_asked = true;
        }
    }
    const AskCandidate &c0 = complete[lead];
    std::vector<AskCandidate> rest;
    for (std::size_t i = 0; i < complete.size(); ++i)
        if (i != lead && (lead == 0 || names_own_result(complete[i]) || values_asked) &&
            (!values_asked || !lists_values(c0) || lists_values(complete[i])) &&
            (!matching_asked || speaks_of_matching(complete[i])))
            rest.push_back(complete[i]);
    std::vector<const AskCandidate *> near = near_best_candidates(rest, c0, pack_, asked_head);
    if (!near.empty()) {
        std::vector<std::string> ids = candidate_ids(c0, near);
        Json result =
            answer_reading(pack_, c0, "reader",
                           ask_alternatives(pack_, std::vector<std::string>(ids.begin() + 1, ids.end())));
        set_text(result, "outcome", "AMBIGUOUS");
        remove_answer_member(result);
        set_text(result, "message",
                 fmt::format("This question can be read by several capabilities ({}): "
                             "choose one.",
                             fmt::join(ids, ", ")));
        return result;
    }

    // "|X[k]| of [1, 2, 3, 4]": the whole spectrum, or the one bin k the question leaves open.
    // "Magnitude spectrum |X[k]|": not when a word of what is asked names the reading's result and not the bin's.
    const Procedure *p0 = find_capability(pack_.procedures, c0.capability);
    // "|X[k]| for every bin": the asked words name the result ("magnitude" from the bars) of every index,
    // which the answer then leads with.
    // Not of a result that is one value ("largest |X[k]|"): that answers no question about every bin.
    const bool every_index_named =
        says_every_index(tokens_) && (c0.target_named || (p0 && c0.target && asked_words_name_result(*p0, *c0.target, asked_head))) &&
        result_lists_values(pack_.procedures, c0);
    if (every_index_named)
        complete.front().target_named = true;
    for (const Procedure &p : pack_.procedures) {
        if (p.key == c0.capability || !takes_the_reading_and_an_index(p, c0) || every_index_named ||
            (p0 && c0.target && asked_word_tells_apart(*p0, p, *c0.target, asked_head)))
            continue;
        Json result = answer_reading(pack_, c0, "reader", ask_alternatives(pack_, {p.key}));
        set_text(result, "outcome", "AMBIGUOUS");
        remove_answer_member(result);
        set_text(result, "message",
                 fmt::format("This could be {} or {}: choose one.", capability_display(pack_, c0.capability).first,
                             p.name));
        return result;
    }

    // "the quarter-wave matching stub": a reading that doubts nothing, scores far above the complete one
    // and whose name the question says much more of is a rival, though it could not place the values;
    // the complete one may only have taken the values another capability was asked about.
    // "Impulse response h = [...], input x = [...]. Convolve them.": not one whose result no word asks, where
    // the complete reading's is asked by a verb of its own and no asked noun.
    auto asked_by_verb_instead = [&](const AskCandidate &c) {
        return c0.asked_by_verb && c0.complete() && !c.complete() && !c.asked_by_verb;
    };
    const AskCandidate *strongest = &candidates.front();
    for (const AskCandidate &c : candidates)
        if (c.doubts.empty() && c.score > strongest->score &&
            rare_name_words_said(c) >= rare_name_words_said(c0) + 2 && !gives_its_result(c) && !asked_by_verb_instead(c))
            strongest = &c;
    // "bilinear xform of a 1st-order RC LPF": where the question says words of the complete reading's name,
    // a reading that doubts nothing and needs nothing, whose words score far higher and say more of its
    // name, is a rival though it left a stated value unread.
    if (strongest == &candidates.front() && rare_name_words_said(c0) > 0)
        for (const AskCandidate &c : candidates)
            if (&c != &c0 && c.capability != c0.capability && c.doubts.empty() && c.needs.empty() &&
                c.score >= kClearWinner * c0.score && rare_name_words_said(c) > rare_name_words_said(c0)) {
                strongest = &c;
                break;
            }
    const AskCandidate &top = *strongest;
    const bool named_rival = &top != &candidates.front();
    // "How many output points result when [...] is convolved with [...]": a reading that lacks the word
    // telling it from its own sibling ("FIR") is no rival to a complete one, however high its words score.
    // Nor one that cannot take the values as counted ("four carriers at 30 dBm each", "three carriers: 10
    // dBm, 13 dBm and 7 dBm").
    auto lacks_own_word = [](const AskCandidate &c) {
        return std::any_of(c.doubts.begin(), c.doubts.end(), [](const std::string &d) {
            return (d.starts_with("the question does not say '") && d.find("', which tells this capability from ") != std::string::npos) ||
                   d.ends_with(" each' gives several values, which this capability does not take") ||
                   d.ends_with("' counts the values listed, which this capability does not take") ||
                   d.ends_with("' joins the values listed, which this capability does not take");
        });
    };
    // "Tustin with frequency prewarping ...": nor one the question rules out, where the complete reading
    // doubts nothing.
    // "27 dB of power gain as a plain multiplier": nor one that finds no result asked, where the asked words
    // name the complete reading's.
    auto asked_elsewhere = [&](const AskCandidate &c) {
        return misses_asked_result(c) && c0.target && p0 && !asked_head.empty() &&
               asked_words_name_result(*p0, *c0.target, asked_head);
    };
    // "How many dB down is a 3rd-order Butterworth LPF ...": nor one whose result is not in the unit asked.
    auto asked_in_another_unit = [](const AskCandidate &c) {
        return std::any_of(c.doubts.begin(), c.doubts.end(),
                           [](const std::string &d) { return d.starts_with("the question asks for a result in "); });
    };
    if (top.capability == c0.capability ||
        (!named_rival && (lacks_own_word(top) || ruled_out(top) || gives_its_result(top) || asked_elsewhere(top) ||
                          (c0.complete() && c0.doubts.empty() && asked_in_another_unit(top)))) ||
        (!named_rival && c0.score * kClearWinner > top.score && !is_rival_reading(pack_, model_, c0, top)))
        return answer_reading(pack_, c0, "reader", Json::array());
    // "A gear-mesh tone at 1,230 Hz gets through. At what frequency will it appear in the recorded
    // spectrum?": a rival that places every value, needs nothing and doubts only the question's wording, whose
    // result the asked words name where they name no result of the complete reading, is the reading asked.
    const Procedure *pt = find_capability(pack_.procedures, top.capability);
    if (places_everything(top) && top.target && pt && !asked_head.empty() &&
        std::all_of(top.doubts.begin(), top.doubts.end(), soft_doubt) &&
        asked_words_name_result(*pt, *top.target, asked_head, true) &&
        !(p0 && c0.target && asked_words_name_result(*p0, *c0.target, asked_head, true))) {
        AskCandidate settled = top;
        settled.doubts.clear();
        return answer_reading(pack_, settled, "reader", ask_alternatives(pack_, {c0.capability}));
    }
    Json result = answer_reading(pack_, top, "reader", ask_alternatives(pack_, {c0.capability}));
    set_text(result, "outcome", "AMBIGUOUS");
    remove_answer_member(result);
    set_text(result, "message",
             fmt::format("This could be {} or {}: choose one.",
                         capability_display(pack_, top.capability).first,
                         capability_display(pack_, c0.capability).first));
    return result;
}

void Asker::write_debug_lines(const std::vector<AskCandidate> &candidates) const {
    const char *flag = std::getenv("QUVO_ASK_DEBUG");
    if (candidates.empty() || !flag || std::strcmp(flag, "1") != 0)
        return;
    for (std::size_t i = 0; i < std::min(candidates.size(), kMaxDebugLines); ++i) {
        std::string line = debug_line(candidates[i]);
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
}

} // namespace entry_parts

} // namespace quvo
