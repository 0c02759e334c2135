// One reading of a question by one procedure: runs the stages in a fixed order over the question's
// tokens, then weighs the reading's words: those the capability does not know, those another
// capability would read, and how well the asked words fit.
#include "ask/ask_reading.hpp"
#include "ask/ask_english.hpp"
#include "ask/ask_evidence.hpp"
#include "ask/ask_qualifiers.hpp"
#include "ask/ask_reader.hpp"

#include "ask/ask_units.hpp"
#include "ask/ask_words.hpp"
#include "model/engine.hpp"

#include <quvo/unicode.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <fmt/format.h>

namespace quvo {

float rare_word_threshold(const AskModel &model) {
    return std::log(static_cast<float>(model.capabilities.size()) / 15.0f + 1.0f);
}

const OutputSpec *target_output(const PackModel &pack, const AskCandidate &c) {
    const Procedure *p = find_capability(pack.procedures, c.capability);
    if (p == nullptr || !c.target)
        return nullptr;
    auto o = std::find_if(p->outputs.begin(), p->outputs.end(), [&](const OutputSpec &x) { return x.symbol == *c.target; });
    return o == p->outputs.end() ? nullptr : &*o;
}

namespace reader {

namespace {

// Two or more characters, each a digit or an upper-case letter; a capital word has a letter among them.
bool is_acronym(std::string_view text, bool need_letter) {
    std::size_t pos = 0, count = 0;
    bool letter = false;
    while (pos < text.size()) {
        char32_t c = unicode::decode_at(text, pos);
        bool digit = c >= U'0' && c <= U'9';
        bool upper = (c >= U'A' && c <= U'Z') || unicode::is_upper(c);
        if (!digit && !upper)
            return false;
        letter = letter || upper;
        ++count;
    }
    return count >= 2 && (letter || !need_letter);
}

// Verbs that ask what a reading or instrument gives ("what will the meter show", "where does it show up",
// "what comes out", "my receiver sees"): they say nothing of which capability reads the question.
bool is_asking_verb(std::string_view w) {
    static constexpr std::string_view kVerbs[] = {"show", "see", "come", "appear", "display", "indicate", "read"};
    return one_of(kVerbs, w);
}

} // namespace

Reader::Reader(const AskModel &model, const PackModel &pack, const Procedure &procedure,
               const std::vector<QuestionToken> &tokens)
    : model_(model), pack_(pack), proc_(procedure), tok_(tokens), ask_tok_(tokens), used_(tokens.size(), 0),
      t_(rare_word_threshold(model)) {
    out_.capability = procedure.key;
    for (const std::string &w : token_words(tokens)) {
        std::string n = normalize_word(w);
        qw_.insert(n);
    }
    for (const QuestionToken &t : tokens) {
        if (t.kind != TokenKind::Word)
            continue;
        std::string w = without_apostrophes(t.lower);
        if (w.find('-') == std::string::npos)
            qp_.insert(normalize_word(w));
        else
            qh_.insert(std::move(w));
    }
    unit_token_.assign(tokens.size(), 0);
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].kind != TokenKind::Number)
            continue;
        if (std::optional<UnitReading> unit = read_unit_after(tokens, k)) {
            for (std::size_t j = k + 1; j <= k + unit->count && j < tokens.size(); ++j)
                unit_token_[j] = 1;
        }
    }
    own_ = own_words(procedure);
    for (const std::string &w : name_words(procedure.name))
        name_words_.insert(normalize_word(w));
    // The capability's key ("haar_dwt", "coax_impedance") names it as much as its name.
    add_split_words(own_, procedure.key, '_');
    own_.insert(name_words_.begin(), name_words_.end());
}

AskCandidate Reader::run() {
    context_values();
    sampler_context();
    dc_offset_context();
    explicit_assignments();
    slashed_word_pairs();
    numeric_choices();
    filter_specification();
    count_in_call();
    expressions();
    harmonic_amplitudes();
    complex_lists();
    lists();
    repeated_list_counts();
    list_index_ranges();
    lone_coefficients();
    uniform_lists();
    counted_constant_lists();
    zero_imaginary_parts();
    subscripts();
    list_lengths();
    fir_denominator();
    numbers_the_model_fixes();
    if (first_label_ < ask_tok_.size())
        ask_tok_.resize(first_label_);
    list_order_said();
    complex_values();
    range_values();
    range_with_offset();
    wave_fractions();
    sampling_periods();
    cutoff_from_rc();
    line_speeds();
    power_from_voltage();
    signal_periods();
    levels_as_bits();
    counts_from_durations();
    shares_of_the_sample_rate();
    frequencies_in_words();
    bin_at_frequency();
    ordinal_words();
    gains_at_both_ends();
    ratio_of_two_values();
    gain_between_two_levels();
    level_at_the_asked_frequency();
    ratio_written_in_db();
    values_said_again();
    percent_said_again();
    scalar_values();
    relative_values();
    counted_values();
    levels_added_unsaid();
    chained_values();
    choices();
    output_index_ranges();
    unread_counts();
    inputs_and_needs();
    if (std::optional<std::string> d = samples_as_coefficients(proc_, out_.inputs, tok_))
        doubt(std::move(*d));
    if (std::optional<std::string> d = dc_level_as_gain(proc_, tok_))
        doubt(std::move(*d));
    if (std::optional<std::string> d = filter_run_as_convolution(proc_, tok_))
        doubt(std::move(*d));
    if (std::optional<std::string> d = apparent_after_sampling(proc_, tok_))
        doubt(std::move(*d));
    reference_the_inputs_give();
    data_words_asked();
    plain_numbers_averaged();
    asked_target();
    case_named_by_target();
    doubts_after_target();
    unknown_words();
    foreign_words();
    sibling_capabilities();
    asked_words_score();
    capability_words();
    if (out_.target && !out_.target_named && *out_.target != proc_.primary) {
        const int favour = asked_words_favour_target();
        out_.target_leads = favour > 0;
        out_.target_unclear = favour == 0;
    } else if (!out_.target && !out_.doubts.empty()) {
        for (const OutputSpec &o : proc_.outputs) {
            if (o.symbol == proc_.primary)
                continue;
            out_.target = o.symbol;
            const int favour = asked_words_favour_target();
            if (favour > 0)
                out_.favoured.push_back(o.symbol);
            if (asked_words_favour_target(true) > 0)
                out_.said.push_back(o.symbol);
            else if (favour == 0)
                out_.unclear.push_back(o.symbol);
        }
        out_.target.reset();
    } else if (out_.target && *out_.target == proc_.primary && !target_by_symbol_ && !target_by_unit_ &&
               !output_in_asked_unit()) {
        // The primary by default, where the asked sentence spells one other result's symbol ("at which bin
        // does the first null fall" of a main lobe) and not the primary's.
        const OutputSpec *primary = target_output();
        const OutputSpec *spelled = nullptr;
        std::size_t spelling = 0;
        const WordSet said = asked_sentence_words();
        for (const OutputSpec &o : proc_.outputs)
            if (&o != primary && asked_sentence_spells(o, said)) {
                spelled = &o;
                ++spelling;
            }
        // A qualifier that picked the primary yields only to plain words ("first null"), never to a scheme's
        // letters ("BFSK") the qualifier rules weigh themselves.
        auto plain_words = [&](const OutputSpec &o) {
            WordSet own, primary_pieces;
            add_split_words(own, unicode::lower(o.symbol), '_');
            add_split_words(primary_pieces, unicode::lower(proc_.primary), '_');
            return std::all_of(own.begin(), own.end(),
                               [&](const std::string &w) { return primary_pieces.contains(w) || is_english_word(w); });
        };
        if (spelling == 0 && !target_by_qualifier_ && (spelled = output_in_brackets()) != nullptr)
            spelling = 1;
        if (spelling == 1 && primary != nullptr && !asked_sentence_spells(*primary, said) &&
            (!target_by_qualifier_ || plain_words(*spelled))) {
            out_.target = spelled->symbol;
            out_.target_named = false;
            out_.target_leads = true;
        }
    }
    asked_result_modified();
    many_values_asked();
    return std::move(out_);
}

// "the 4-point DFT of [1, 0, 0, 1]", "the 8-sample sequence", "these 8 readings": a count of entries
// that is the length of a list placed says it again,
// unless the capability takes a count of its own ("a 3-point moving average of [1, 2, 3]").
void Reader::list_lengths() {
    // A count of its own may be what the number says; one of samples is no count of a filter's taps
    // ("the 4-tap averager b = [...]: first 6 samples").
    bool own_count = false, own_count_of_taps = false;
    for (const InputSpec &in : proc_.inputs) {
        std::string m = unicode::lower(in.meaning);
        if (!placed_.contains(in.symbol) && !is_list_type(in.type) &&
            (m.find("point") != std::string::npos || m.find("length") != std::string::npos ||
             m.find("number of") != std::string::npos)) {
            own_count = true;
            own_count_of_taps = own_count_of_taps || m.find("number of samples") == std::string::npos;
        }
    }
    // "modulo-4 indexing": the period a circular convolution wraps at, said again as the lists' length.
    if (unicode::lower(proc_.name).find("circular") != std::string::npos)
        for (std::size_t k = 1; k < tok_.size(); ++k) {
            std::size_t w = tok_[k - 1].text == "-" && k >= 2 ? k - 2 : k - 1;
            if (tok_[k].kind != TokenKind::Number || used_[k] || (tok_[w].lower != "modulo" && tok_[w].lower != "mod" && tok_[w].lower != "circular"))
                continue;
            bool length = std::any_of(placed_.begin(), placed_.end(), [&](const auto &entry) {
                Json json = input_to_json(entry.second);
                return json.is_array() && static_cast<double>(json.as_array().size()) == tok_[k].value;
            });
            if (length)
                mark_used(w, k + 1);
        }
    if (own_count_of_taps)
        return;
    // "a 2-pole resonator a = [1, -1.2, 0.72]": poles count the placed denominator's terms after the first,
    // zeros the numerator's.
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || tok_[k].value < 1.0)
            continue;
        std::size_t w = tok_[k + 1].text == "-" && !tok_[k + 1].spaced && k + 2 < tok_.size() ? k + 2 : k + 1;
        std::string noun = normalize_word(tok_[w].lower);
        if (tok_[w].kind != TokenKind::Word || (noun != "pole" && noun != "zero"))
            continue;
        std::string_view side = noun == "pole" ? "denominator" : "numerator";
        bool said = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
            auto at = placed_.find(in.symbol);
            if (at == placed_.end() || unicode::lower(in.meaning).find(side) == std::string::npos)
                return false;
            Json json = input_to_json(at->second);
            return json.is_array() && static_cast<double>(json.as_array().size()) == tok_[k].value + 1.0;
        });
        if (said)
            mark_used(k, w + 1);
    }
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k])
            continue;
        std::size_t w = tok_[k + 1].text == "-" && !tok_[k + 1].spaced && k + 2 < tok_.size() ? k + 2 : k + 1;
        // "all 6 DFT bins", "8 FFT points": the transform named before its entries
        if ((tok_[w].lower == "dft" || tok_[w].lower == "fft") && w + 1 < tok_.size())
            ++w;
        // "8 readings", "a 4-tap FIR with taps [...]", "(4 bins)": any noun of a list's entries
        static constexpr std::string_view kEntries[] = {
            "point", "pt",      "sample", "reading", "value", "measurement", "tap",    "coefficient",
            "element", "entry", "term",   "carrier", "tone",  "signal",      "channel", "bin", "subcarrier"};
        std::string unit = normalize_word(tok_[w].lower);
        if (tok_[w].kind != TokenKind::Word || !one_of(kEntries, unit))
            continue;
        // "delayed by 2 samples", "a 2-sample delay", "a lag of 2 samples": a shift in time, no count of entries.
        static constexpr std::string_view kShifts[] = {"delay", "delayed", "shift", "shifted", "lag", "lagged",
                                                       "late", "early", "advance", "advanced", "later", "earlier"};
        auto shift = [&](std::size_t i) { return i < tok_.size() && one_of(kShifts, tok_[i].lower); };
        if ((k > 0 && tok_[k - 1].lower == "by") || shift(w + 1) || (k >= 2 && tok_[k - 1].lower == "of" && shift(k - 2))) {
            bool delays = std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [](const OutputSpec &o) {
                return unicode::lower(o.meaning).find("delay") != std::string::npos;
            });
            if (unit == "sample" && !delays)
                doubt(fmt::format("'{}' shifts a sequence in time, which this reading does not read", typed_text(tok_, k, w + 1)));
            continue;
        }
        // Taps and coefficients count a filter's list, not the signal it filters.
        bool of_a_filter = unit == "tap" || unit == "coefficient";
        if (own_count && !of_a_filter)
            continue;
        // ("convolved with the 2-tap kernel [1, 0.5]": taps said of a capability whose lists are plain sequences
        // count either, where the question says what the capability does, by a form of the action its name says.)
        const bool takes_taps = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
            std::string m = unicode::lower(in.meaning);
            return m.find("coefficient") != std::string::npos || m.find("tap") != std::string::npos ||
                   m.find("impulse") != std::string::npos;
        }) || std::none_of(tok_.begin(), tok_.end(), [&](const QuestionToken &t) {
            std::vector<ContentWord> name = content_words(proc_.name);
            return t.kind == TokenKind::Word && std::any_of(name.begin(), name.end(), [&](const ContentWord &c) {
                       return c.word.size() >= 8 && (c.word.ends_with("tion") || c.word.ends_with("sion")) &&
                              t.lower.starts_with(std::string_view(c.word).substr(0, 6));
                   });
        });
        bool length = std::any_of(placed_.begin(), placed_.end(), [&](const auto &entry) {
            Json json = input_to_json(entry.second);
            if (of_a_filter && takes_taps) {
                auto in = std::find_if(proc_.inputs.begin(), proc_.inputs.end(),
                                       [&](const InputSpec &i) { return i.symbol == entry.first; });
                std::string m = in == proc_.inputs.end() ? std::string() : unicode::lower(in->meaning);
                if (m.find("coefficient") == std::string::npos && m.find("tap") == std::string::npos &&
                    m.find("impulse") == std::string::npos)
                    return false;
            }
            return json.is_array() && !json.as_array().empty() &&
                   static_cast<double>(json.as_array().size()) == tok_[k].value;
        });
        if (!length) {
            // "all 3 bins" of six samples: a count of every entry, which no list placed has
            if (k > 0 && tok_[k - 1].lower == "all" && tok_[w].lower != unit)
                doubt(fmt::format("all {} {} are not as many as the list placed", tok_[k].text, tok_[w].text));
            continue;
        }
        mark_used(k, w + 1);
    }
}

// "Only 3% of the power gets through, a ratio of 0.03": a plain number after a percentage already read, that
// says the same share, says it again.
void Reader::percent_said_again() {
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || !used_[k] || tok_[k + 1].text != "%" || !std::isfinite(tok_[k].value))
            continue;
        const double share = tok_[k].value / 100.0;
        for (std::size_t j = k + 2; j < tok_.size(); ++j)
            if (tok_[j].kind == TokenKind::Number && !used_[j] && !(j + 1 < tok_.size() && tok_[j + 1].text == "%") &&
                !read_unit_after(tok_, j) && std::abs(tok_[j].value - share) <= 1e-9 * std::max(1.0, std::abs(share))) {
                used_[j] = 1;
                break;
            }
    }
}

// The capability's symbols ("snr_db" gives snr_db, snr and db) and choice options ("low-pass" also as
// lowpass) are its own words, as much as the words of its name.
WordSet Reader::own_words(const Procedure &p) {
    WordSet out;
    auto add_symbol = [&](const std::string &symbol) {
        std::string lower = unicode::lower(symbol);
        out.insert(normalize_word(lower));
        add_split_words(out, lower, '_');
    };
    for (const InputSpec &in : p.inputs) {
        add_symbol(in.symbol);
        for (const std::string &option : in.choices) {
            std::string lower = unicode::lower(option);
            out.insert(normalize_word(lower));
            std::string joined = lower;
            std::erase(joined, '-');
            out.insert(normalize_word(joined));
            for (std::string_view piece : split_all(lower, '-'))
                out.insert(normalize_word(piece));
        }
    }
    for (const OutputSpec &o : p.outputs)
        add_symbol(o.symbol);
    return out;
}

// "Eb/N0", "m/s": a "/" written between two words without spaces is part of a ratio's name.
bool Reader::is_word_ratio(std::size_t i) const {
    return i > 0 && i + 1 < tok_.size() && tok_[i].text == "/" && !tok_[i].spaced && !tok_[i + 1].spaced &&
           tok_[i - 1].kind == TokenKind::Word && tok_[i + 1].kind == TokenKind::Word;
}

// A word of a ratio written "Eb/N0" whose joined name ("ebn0") is the capability's own.
bool Reader::in_word_ratio(std::size_t k) const {
    std::size_t slash = k + 1 < tok_.size() && is_word_ratio(k + 1) ? k + 1 : k > 0 && is_word_ratio(k - 1) ? k - 1 : 0;
    if (slash == 0)
        return false;
    std::string joined = normalize_word(without_apostrophes(tok_[slash - 1].lower + tok_[slash + 1].lower));
    return own_.contains(joined) || std::any_of(own_.begin(), own_.end(), [&](const std::string &w) {
               return w.starts_with(joined);
           });
}

bool Reader::known_word(std::size_t index, const std::string &w) const {
    auto known = [&](const std::string &x) {
        return own_.contains(x) || is_capability_word(model_, index, x) || short_form_in(x, own_);
    };
    if (known(w))
        return true;
    // "spectral" of "spectrum", "temporal" of "tempo": an adjective in -al of a word the capability uses, as
    // the asked words are read.
    if (w.size() >= 7 && w.ends_with("al") && short_form_in(w.substr(0, w.size() - 2), own_))
        return true;
    std::vector<std::string> forms = other_forms(w);
    if (std::any_of(forms.begin(), forms.end(), known))
        return true;
    // "lowpass" is said by "low-pass", "bandwidth" by "band width".
    for (std::size_t cut = 3; cut + 3 <= w.size(); ++cut)
        if (known(w.substr(0, cut)) && known(w.substr(cut)))
            return true;
    return false;
}

// "sampled" is said by "sampling" and "sample", "filtered" by "filter": the other forms of a verb.
std::vector<std::string> Reader::other_forms(const std::string &w) {
    std::vector<std::string> bases;
    if (w.size() >= 5 && w.ends_with("ed"))
        bases = {w.substr(0, w.size() - 2), w.substr(0, w.size() - 1)};
    else if (w.size() >= 6 && w.ends_with("ing"))
        bases = {w.substr(0, w.size() - 3), w.substr(0, w.size() - 3) + "e"};
    else if (w.size() >= 4)
        bases = {w, w.ends_with("e") ? w.substr(0, w.size() - 1) : w};
    std::vector<std::string> out;
    for (const std::string &b : bases) {
        for (std::string_view end : {"", "e", "ed", "ing", "er", "ion"}) {
            std::string x = b + std::string(end);
            if (x != w && !one_of(out, x))
                out.push_back(std::move(x));
        }
    }
    return out;
}

// "4th", "2nd-order": the letters after an ordinal's digits, the first piece of the word.
bool Reader::ordinal_suffix(std::size_t k, std::string_view piece) const {
    return k > 0 && tok_[k - 1].kind == TokenKind::Number && !tok_[k].spaced &&
           tok_[k].lower.starts_with(piece) && is_ordinal_suffix(piece);
}

// "coax" for coaxial, "max" for maximum, "freq" for frequency: the first letters of a word of the set.
bool Reader::short_form_in(const std::string &w, const WordSet &set) {
    if (w.size() < 3)
        return false;
    return std::any_of(set.begin(), set.end(),
                       [&](const std::string &x) { return x.size() > w.size() && x.starts_with(w); });
}

// "+/-5 V", "+/- 2 V": written for a plus-minus sign.
bool Reader::plus_minus(std::size_t i) const {
    if (i + 2 >= tok_.size() || tok_[i].text != "+" || tok_[i + 1].text != "/" || tok_[i + 1].spaced)
        return false;
    const QuestionToken &next = tok_[i + 2];
    return (next.kind == TokenKind::Number && next.text.starts_with("-")) ||
           (next.text == "-" && i + 3 < tok_.size() && tok_[i + 3].kind == TokenKind::Number);
}

bool Reader::is_input_symbol(const std::string &text) const {
    return input_named(text);
}

// "What peak echo power is received?" of a radar that takes its peak transmit power: the reference an
// input's meaning gives its quantity says of a result of that quantity what it is anyway, as "peak" does of
// an amplitude. Read as unsaid; a reference no input gives ("average echo power") is still doubted.
void Reader::reference_the_inputs_give() {
    static constexpr std::string_view kReferences[] = {"peak", "average", "mean", "rms"};
    const NounPhrase asked = asked_phrase(ask_tok_);
    const std::size_t end = std::min(asked.head_end + 3, ask_tok_.size());
    for (std::size_t k = asked.head_end > 9 ? asked.head_end - 9 : 0; k < asked.head_end && k + 1 < end; ++k) {
        const std::string ref = ask_tok_[k].lower;
        if (ask_tok_[k].kind != TokenKind::Word || !one_of(kReferences, ref) || !one_of(asked.head, ref))
            continue;
        // The noun it qualifies, within a few words ("peak received echo power").
        auto qualifies = [&](std::string_view noun) {
            for (std::size_t j = k + 1; j < end && j <= k + 3 && ask_tok_[j].kind == TokenKind::Word; ++j)
                if (normalize_word(ask_tok_[j].lower) == noun)
                    return true;
            return false;
        };
        auto last_word = [](const std::string &meaning) {
            std::vector<QuestionToken> m = tokenize_question(meaning);
            std::vector<std::string> head = noun_phrase(m, 0, m.size()).head;
            return head.empty() ? std::string() : normalize_word(head.back());
        };
        // A result the capability gives in that reference ("RMS value of the n-th harmonic") is asked as said.
        const bool given = std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
            std::vector<std::string> words = word_set(o.meaning);
            auto has = [&](std::string_view x) { return one_of(words, x); };
            return has(ref) || (ref == "average" && has("mean")) || (ref == "mean" && has("average"));
        });
        bool redundant = false;
        for (const InputSpec &in : proc_.inputs) {
            std::vector<std::string> words = word_set(in.meaning);
            std::string noun = last_word(in.meaning);
            if (words.empty() || noun.empty() || !qualifies(noun))
                continue;
            // "the average echo power" of a radar that takes its peak power: another reference than the
            // capability reads.
            if (words.front() != ref && !given && one_of(kReferences, words.front())) {
                doubt(fmt::format("the asked '{}' {} is not the {} one this capability reads", ref, noun, words.front()));
                return;
            }
            if (words.front() != ref)
                continue;
            redundant = redundant || std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
                            return last_word(o.meaning) == noun;
                        });
        }
        if (ref == "peak" && qualifies("amplitude"))
            redundant = redundant || std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
                            return last_word(o.meaning) == "amplitude";
                        });
        if (redundant)
            ask_tok_[k] = {"the", "the", std::numeric_limits<double>::quiet_NaN(), true, TokenKind::Word};
    }
}

// The nouns a record of samples goes by.
static bool record(const std::string &n) {
    static constexpr std::string_view kRecords[] = {"reading", "log", "record", "trace", "series", "data",
                                                    "measurement", "capture", "recording", "logger", "sensor", "sample"};
    return std::any_of(std::begin(kRecords), std::end(kRecords), [&](std::string_view r) { return normalize_word(r) == n; });
}

// "Average of 12, 15, 22, 9 and 31?", "RMS of my exam marks 70, 80, 90": an everyday statistic of numbers the
// question never calls a signal, its samples or a record of them, or numbers it says are something else,
// is no question about a signal.
void Reader::plain_numbers_averaged() {
    static constexpr std::string_view kEveryday[] = {"mean", "average", "avg", "median"};
    static constexpr std::string_view kSignals[] = {"signal", "sequence", "waveform", "wave", "frame", "vector", "sampled"};
    static constexpr std::string_view kOthers[] = {"score", "grade", "mark", "exam", "price", "cost", "age", "salary",
                                                   "wage", "income", "height", "vote", "temperature", "rainfall", "sale"};
    auto of_signal = [&](const InputSpec &in) {
        std::string m = unicode::lower(in.meaning);
        return is_list_type(in.type) && (m.find("sample") != std::string::npos || m.find("signal") != std::string::npos) &&
               gives_value(out_.inputs, in.symbol);
    };
    auto list = std::find_if(proc_.inputs.begin(), proc_.inputs.end(), of_signal);
    // Only where a result is such a statistic: a "running avg" is a filter's output.
    auto statistic = [&](const OutputSpec &o) {
        return std::any_of(std::begin(kEveryday), std::end(kEveryday), [&](std::string_view w) { return unicode::lower(o.meaning).starts_with(w); });
    };
    if (list == proc_.inputs.end() || std::none_of(proc_.outputs.begin(), proc_.outputs.end(), statistic))
        return;
    // The capability's own words but the everyday ones ("rms", "energy", "DC").
    WordSet own = name_words_;
    for (const OutputSpec &o : proc_.outputs)
        own.merge(output_word_set(o));
    const QuestionToken *everyday = nullptr, *other = nullptr;
    bool owned = false;
    for (const QuestionToken &t : tok_) {
        if (t.kind != TokenKind::Word)
            continue;
        if (t.text == list->symbol)
            return; // "x = [...]", "x[n]"
        if (one_of(kEveryday, t.lower)) {
            everyday = everyday ? everyday : &t;
            continue;
        }
        for (std::string_view piece : split_all(t.lower, '-')) {
            std::string w = normalize_word(without_apostrophes(std::string(piece)));
            if (record(w) || one_of(kSignals, w))
                return;
            if (one_of(kOthers, w))
                other = other ? other : &t;
            owned = owned || (own.contains(w) && !is_generic_word(w) && !is_stop_word(w));
        }
    }
    if (other != nullptr)
        doubt(fmt::format("the question speaks of '{}', not of samples of a signal", other->text));
    else if (everyday != nullptr && !owned)
        doubt(fmt::format("the question takes the '{}' of numbers it does not say are samples of a signal", everyday->text));
}

// "Current-sensor readings (A): [...]. What is the mean current?", "smooth the temperature readings 20, 22,
// ...": a noun the statement puts on the samples themselves says what was measured, not which result is
// asked. Read as unsaid where the asked phrase keeps a word of its own; no result's word is dropped.
void Reader::data_words_asked() {
    // "the echo power during the pulse" of a radar that reads its peak power: the peak, which it gives.
    if (std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                    [](const InputSpec &in) { return unicode::lower(in.meaning).starts_with("peak "); }))
        for (std::size_t k = 0; k + 2 < ask_tok_.size(); ++k)
            if ((ask_tok_[k].lower == "during" || ask_tok_[k].lower == "within") && ask_tok_[k + 1].lower == "the" &&
                ask_tok_[k + 2].lower == "pulse")
                for (std::size_t j = k; j < k + 3; ++j)
                    ask_tok_[j] = {"the", "the", std::numeric_limits<double>::quiet_NaN(), true, TokenKind::Word};
    // "what fraction of the input amplitude gets through" of a response: the share of an amplitude it passes,
    // its magnitude |H|.
    if (std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [](const OutputSpec &o) { return o.meaning.starts_with("|H"); }))
        for (std::size_t k = 0; k + 3 < ask_tok_.size(); ++k) {
            if ((ask_tok_[k].lower != "fraction" && ask_tok_[k].lower != "proportion") || ask_tok_[k + 1].lower != "of" ||
                ask_tok_[k + 2].lower != "the")
                continue;
            std::size_t a = k + 3 + (ask_tok_[k + 3].lower == "input" || ask_tok_[k + 3].lower == "signal" ? 1 : 0);
            if (a >= ask_tok_.size() || (ask_tok_[a].lower != "amplitude" && ask_tok_[a].lower != "voltage"))
                continue;
            ask_tok_[k] = {"magnitude", "magnitude", std::numeric_limits<double>::quiet_NaN(), ask_tok_[k].spaced, TokenKind::Word};
            for (std::size_t j = k + 1; j <= a; ++j)
                ask_tok_[j] = {"the", "the", std::numeric_limits<double>::quiet_NaN(), true, TokenKind::Word};
        }
    const NounPhrase asked = asked_phrase(ask_tok_);
    if (asked.head.size() < 2 || asked.head_end > ask_tok_.size() || asked.head_end < asked.head.size())
        return;
    bool placed_list = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
        return is_list_type(in.type) && gives_value(out_.inputs, in.symbol);
    });
    if (!placed_list)
        return;
    const std::size_t first = asked.head_end - asked.head.size();
    // A record's nouns and the words that say what it records ("current-sensor readings", "temperature log").
    WordSet data;
    for (std::size_t i = 0; i < tok_.size(); ++i) {
        if (tok_[i].kind != TokenKind::Word)
            continue;
        std::vector<std::string_view> pieces = split_all(tok_[i].lower, '-');
        if (!record(normalize_word(tok_[i].lower)) && !(pieces.size() > 1 && record(normalize_word(pieces.back()))))
            continue;
        // In the asked phrase itself, only a record that its values follow ("smooth the temperature readings
        // 20, 22, ...") is the data; "the output series" asked is a result.
        bool valued = false;
        for (std::size_t j = i + 1; j < tok_.size() && j <= i + 4 && !valued; ++j)
            valued = tok_[j].kind == TokenKind::List || tok_[j].kind == TokenKind::Number;
        if (i >= first && i < asked.head_end && !valued)
            continue;
        if (normalize_word(tok_[i].lower) != "sample") {
            data.insert(normalize_word(tok_[i].lower));
            for (std::string_view piece : pieces)
                data.insert(normalize_word(piece));
        }
        for (std::size_t j = i, n = 0; j > 0 && n < 2 && tok_[j - 1].kind == TokenKind::Word; --j, ++n) {
            std::string w = normalize_word(without_apostrophes(tok_[j - 1].lower));
            if (is_stop_word(w))
                break;
            data.insert(w);
            for (std::string_view piece : split_all(tok_[j - 1].lower, '-'))
                data.insert(normalize_word(piece));
        }
    }
    if (data.empty())
        return;
    WordSet results;
    add_words(results, proc_.name);
    for (const OutputSpec &o : proc_.outputs)
        results.merge(output_word_set(o));
    auto content = [](const std::string &n) {
        return unicode::code_point_count(n) > 2 && !is_stop_word(n) && !is_generic_word(n) && !is_asking_verb(n);
    };
    std::vector<std::size_t> drop;
    std::size_t kept = 0;
    for (std::size_t k = first; k < asked.head_end; ++k) {
        if (ask_tok_[k].kind != TokenKind::Word)
            return; // the head is not the tokens before its end
        std::string n = normalize_word(without_apostrophes(ask_tok_[k].lower));
        if (!content(n))
            continue;
        bool said = results.contains(n);
        for (std::string_view s : output_synonyms(n))
            said = said || results.contains(normalize_word(s));
        if (data.contains(n) && !said)
            drop.push_back(k);
        else
            ++kept;
    }
    if (kept == 0)
        return;
    for (std::size_t k : drop)
        ask_tok_[k] = {"the", "the", std::numeric_limits<double>::quiet_NaN(), true, TokenKind::Word};
}

// A word said after "of" in a meaning of the capability's inputs or results: the thing they are of.
bool Reader::owner_word(const std::string &w) const {
    auto after_of = [&](const std::string &meaning) {
        bool of = false;
        for (const QuestionToken &t : tokenize_question(meaning)) {
            if (t.kind != TokenKind::Word)
                continue;
            std::string x = normalize_word(without_apostrophes(t.lower));
            if (of && x == w)
                return true;
            of = of || x == "of";
        }
        return false;
    };
    return !is_stop_word(w) && (std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) { return after_of(o.meaning); }) ||
                                std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) { return after_of(in.meaning); }));
}

// A word of what the capability assumes ("in AWGN", "assuming zero initial conditions") repeats it.
bool Reader::assumed(const std::string &w) const {
    bool said = std::any_of(proc_.assumptions.begin(), proc_.assumptions.end(), [&](const std::string &a) {
        std::vector<std::string> words = word_set(a);
        // A sine is a sinusoid.
        auto has = [&](std::string_view x) { return one_of(words, x); };
        return has(w) || (w == "sine" && (has("sinusoidal") || has("sinusoid")));
    });
    if (!said)
        return false;
    // An option a user picks ("periodic", "square") tells capabilities apart, whatever one assumes.
    for (const Procedure &p : pack_.procedures)
        for (const InputSpec &in : p.inputs)
            for (const std::string &option : in.choices)
                if (normalize_word(unicode::lower(option)) == w)
                    return false;
    return true;
}

// "binary PSK" is BPSK: the word written as the capability's own with the word before's initial.
bool Reader::assumed_or_initialled(std::size_t k, const std::string &w) const {
    return assumed(w) || (k > 0 && tok_[k - 1].kind == TokenKind::Word && !tok_[k - 1].lower.empty() &&
                          w.size() >= 2 && own_.contains(tok_[k - 1].lower.substr(0, 1) + w));
}

// "an FIR with impulse response [..]": the finite impulse response names the system a convolution with
// that response filters by.
bool Reader::fir_convolved() const {
    if (unicode::lower(proc_.name).find("convolution") == std::string::npos)
        return false;
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k)
        if (tok_[k].lower == "impulse" && tok_[k + 1].lower == "response")
            return true;
    return false;
}

// "a DFT-even Hann window" is the periodic one, which the capability gives where it takes the form as a
// choice and no other form is placed.
bool Reader::dft_even_window(std::string_view word) const {
    std::string w(word);
    std::erase(w, '-');
    if (w != "dfteven")
        return false;
    for (const InputSpec &in : proc_.inputs) {
        if (!one_of(in.choices, "periodic"))
            continue;
        auto placed = std::find_if(out_.inputs.begin(), out_.inputs.end(), [&](const auto &v) { return v.first == in.symbol; });
        return placed == out_.inputs.end() || (placed->second.is_text() && placed->second.text() == "periodic");
    }
    return false;
}

// "the total power in mW": the units written after "in" that one of the results is measured in say the
// form of the answer, not a thing the capability does not mention. Their lower-case words.
WordSet Reader::units_asked_of_outputs() const {
    WordSet out;
    for (std::size_t k = 1; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Word || tok_[k - 1].lower != "in" || used_[k] || out.contains(tok_[k].lower))
            continue;
        UnitSpelling spelling = unit_spelling(tok_[k].text);
        auto unit = parse_unit(spelling.unit ? *spelling.unit : tok_[k].text);
        if (!unit || is_dimensionless(unit->dim))
            continue;
        for (const OutputSpec &o : proc_.outputs)
            if (auto kind = pack_.kinds.find(o.kind); kind != pack_.kinds.end() && same_dimension(kind->second.dim, unit->dim)) {
                out.insert(tok_[k].lower);
                break;
            }
    }
    return out;
}

void Reader::unknown_words() {
    std::optional<std::size_t> index = model_index();
    if (!index)
        return;
    auto unknown = [&](const std::string &w) {
        doubt(fmt::format("the question asks about '{}', which this capability does not mention", w));
    };
    const WordSet units_asked = units_asked_of_outputs();
    // "which bin between DC and Nyquist": the ends of the bins this capability's spectrum gives.
    auto dc_bin = [&](std::size_t k) { return ends_bin_span(tok_, k) && known_word(*index, "bin"); };
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        const QuestionToken &t = tok_[k];
        if (t.kind != TokenKind::Word || !is_acronym(t.text, true) || unit_token_[k] || in_word_ratio(k) ||
            units_asked.contains(t.lower))
            continue;
        std::string w = normalize_word(t.lower);
        if ((w == "fir" && fir_convolved()) || dft_even_window(t.lower) || dc_bin(k))
            continue;
        if (model_.word_weights.contains(w) && !known_word(*index, w) && !assumed_or_initialled(k, w)) {
            unknown(w);
            return;
        }
    }
    auto [start, end] = asked_clause(tok_);
    for (std::size_t i = start; i < end; ++i) {
        const QuestionToken &t = tok_[i];
        if (t.kind == TokenKind::Symbol) {
            if (unit_token_[i] || is_word_ratio(i) || used_[i]) // "+" of "30+j40 ohm" is the value's
                continue;
            // "0.5 dB NF / 18 dB gain": a spaced slash between a label and the next value separates them.
            if (t.text == "/" && t.spaced && i > 0 && i + 1 < tok_.size() && tok_[i + 1].spaced &&
                tok_[i - 1].kind == TokenKind::Word && tok_[i + 1].kind == TokenKind::Number)
                continue;
            // "NF 1 dB / G 20 dB": a spaced slash after a value, before the next label and its value, lists them.
            if (t.text == "/" && t.spaced && i > 1 && i + 2 < tok_.size() &&
                (tok_[i - 1].kind == TokenKind::Number || tok_[i - 2].kind == TokenKind::Number) &&
                tok_[i + 1].kind == TokenKind::Word &&
                (tok_[i + 2].kind == TokenKind::Number ||
                 (i + 3 < tok_.size() && (tok_[i + 2].text == "=" || tok_[i + 2].text == ":") &&
                  tok_[i + 3].kind == TokenKind::Number)))
                continue;
            // "passband 1.5kHz/1dB": a slash between a value's unit and the next value pairs the two values.
            if (t.text == "/" && i > 1 && unit_token_[i - 1] && tok_[i - 2].kind == TokenKind::Number && i + 1 < tok_.size() &&
                (tok_[i + 1].kind == TokenKind::Number ||
                 (tok_[i + 1].text == "-" && i + 2 < tok_.size() && tok_[i + 2].kind == TokenKind::Number)))
                continue;
            // "+/-5 V": the sign of a swing written before its value.
            if (plus_minus(i) || (t.text == "/" && i > 0 && plus_minus(i - 1)))
                continue;
            // "y = x * h": the convolution of two of the capability's own inputs, written with its sign.
            if (t.text == "*" && i > 0 && i + 1 < tok_.size() && is_input_symbol(tok_[i - 1].text) &&
                is_input_symbol(tok_[i + 1].text) && unicode::lower(proc_.name).find("convolution") != std::string::npos)
                continue;
            // "the DC offset / average", "Hilbert / analytic signal": a spaced slash between two words of this
            // capability offers two names of one thing.
            if (t.text == "/" && t.spaced && i > 0 && i + 1 < end && tok_[i + 1].spaced &&
                tok_[i - 1].kind == TokenKind::Word && tok_[i + 1].kind == TokenKind::Word) {
                // Each side is a word of this capability or one telling no other; the two name no two results.
                auto known = [&](const std::string &p) {
                    std::vector<std::string_view> synonyms = output_synonyms(p);
                    return known_word(*index, p) || std::any_of(synonyms.begin(), synonyms.end(), [&](std::string_view x) {
                               return known_word(*index, normalize_word(x));
                           });
                };
                std::string a = normalize_word(without_apostrophes(tok_[i - 1].lower));
                std::string b = normalize_word(without_apostrophes(tok_[i + 1].lower));
                std::vector<std::size_t> as = outputs_named_by(proc_.outputs, a), bs = outputs_named_by(proc_.outputs, b);
                bool one_result = as.empty() || bs.empty() || std::find_first_of(as.begin(), as.end(), bs.begin(), bs.end()) != as.end();
                bool either = (known(a) && !is_stop_word(a)) || (known(b) && !is_stop_word(b));
                if (either && one_result && (known(a) || !reaches_threshold(a)) && (known(b) || !reaches_threshold(b)))
                    continue;
            }
            if (formula_of_own_quantities(i))
                continue;
            if (t.text == "/" || t.text == "+" || t.text == "*" || t.text == "|") {
                unknown(t.text);
                return;
            }
            continue;
        }
        if (t.kind != TokenKind::Word || unit_token_[i] || in_word_ratio(i) || asking_word(i) || asks_how_long(i) ||
            units_asked.contains(t.lower))
            continue;
        if (dft_even_window(t.lower) || says_how_value_is_got(t.lower))
            continue;
        // "quick one: ...", "easy one -": a one that counts nothing before the question proper.
        if (t.lower == "one" && i + 1 < tok_.size() && (tok_[i + 1].text == ":" || tok_[i + 1].text == "-"))
            continue;
        bool acronym = is_acronym(t.text, false);
        for (std::string_view piece : split_all(t.lower, '-')) {
            if (ordinal_suffix(i, piece))
                continue;
            std::string p = normalize_word(without_apostrophes(piece));
            if (is_stop_word(p) || unicode::code_point_count(p) < 2)
                continue;
            bool arithmetic =
                one_of(ARITHMETIC_WORDS, p);
            // "the maximum", "the output sequence": an engineer's word for a result of this capability.
            std::vector<std::string_view> synonyms = output_synonyms(p);
            bool known = known_word(*index, p) || std::any_of(synonyms.begin(), synonyms.end(), [&](std::string_view s) {
                             return known_word(*index, normalize_word(s));
                         });
            // "how many radians per second": the unit the asked result is counted in.
            known = known || (is_unit_head(p) && (target_by_unit_ || output_in_asked_unit()));
            // "input [..] through impulse response [..]": the input of the system the convolution filters by.
            known = known || assumed_or_initialled(i, p) || ((p == "fir" || p == "input") && fir_convolved()) || dc_bin(i) ||
                    std::ranges::find(out_.qualifiers_read, i) != out_.qualifiers_read.end();
            // "how many radians per second does its phase advance": the angle whose rate is the angular
            // frequency asked.
            if (const OutputSpec *o = target_output(); (p == "phase" || p == "angle") && o != nullptr &&
                                                       o->kind == "angular_frequency" && asks_radians_per_second())
                known = true;
            // "Tustin method": a method the word before it names, which this capability knows.
            known = known || ((p == "method" || p == "approach" || p == "technique") && i > 0 &&
                              tok_[i - 1].kind == TokenKind::Word &&
                              known_word(*index, normalize_word(without_apostrophes(tok_[i - 1].lower))));
            bool flagged = acronym || arithmetic ? !known : reaches_threshold(p) && !known;
            if (flagged) {
                unknown(p);
                return;
            }
        }
    }
}

// "(SER / log2 M)": a bracket around `i` that writes a formula of this capability's own quantities only
// (its symbols, numbers and functions) restates what the capability computes.
bool Reader::formula_of_own_quantities(std::size_t i) const {
    static constexpr std::string_view kFunctions[] = {"log", "log2", "log10", "ln", "sqrt", "exp"};
    // "H(s) = wc/(s + wc)": a first-order transfer function in s of the capability's own corner (its
    // frequency symbol, or the angular one written with w) restates the prototype it transforms.
    auto own_corner = [&](const QuestionToken &t) {
        if (is_input_symbol(t.text))
            return true;
        for (std::string_view w : {"w", "\u03c9", "omega"})
            if (t.text.size() > w.size() && t.text.starts_with(w) && is_input_symbol("f" + t.text.substr(w.size())))
                return true;
        return false;
    };
    const bool first_order = unicode::lower(proc_.name).find("first-order") != std::string::npos;
    for (std::size_t h = 0; first_order && h + 5 <= i; ++h) {
        if (tok_[h].text != "H" || tok_[h + 1].text != "(" || tok_[h + 2].text != "s" || tok_[h + 3].text != ")" ||
            tok_[h + 4].text != "=")
            continue;
        // A low-pass: no s above the first fraction bar ("s/(s + wc)" is a high-pass).
        bool corner = false, prototype = true, numerator = true;
        std::size_t k = h + 5;
        for (; k < tok_.size() && prototype; ++k) {
            const QuestionToken &t = tok_[k];
            if (t.kind == TokenKind::Symbol && (t.text == "," || t.text == ";" || t.text == "." || t.text == "?"))
                break;
            if (t.text == "/")
                numerator = false;
            if (t.kind == TokenKind::Number || t.text == "/" || t.text == "+" || t.text == "*" || t.text == "(" || t.text == ")")
                continue;
            if (t.kind == TokenKind::Word && ((t.text == "s" && !numerator) || own_corner(t))) {
                corner = corner || t.text != "s";
                continue;
            }
            if (t.kind == TokenKind::Word && k > h + 5)
                break; // the words after the expression
            prototype = false;
        }
        if (prototype && corner && i < k)
            return true;
    }
    std::size_t open = i, close = i;
    while (open > 0 && tok_[open].text != "(" && tok_[open].text != ")" && i - open < 12)
        --open;
    while (close + 1 < tok_.size() && tok_[close].text != ")" && tok_[close].text != "(" && close - i < 12)
        ++close;
    if (tok_[open].text != "(" || tok_[close].text != ")")
        return false;
    bool own = false;
    for (std::size_t k = open + 1; k < close; ++k) {
        const QuestionToken &t = tok_[k];
        if (t.kind == TokenKind::Number)
            continue;
        if (t.kind == TokenKind::Symbol) {
            if (t.text != "/" && t.text != "+" && t.text != "-" && t.text != "*" && t.text != "^" && t.text != "=")
                return false;
            continue;
        }
        if (one_of(kFunctions, t.lower))
            continue;
        bool symbol = is_input_symbol(t.text) ||
                      std::any_of(proc_.outputs.begin(), proc_.outputs.end(),
                                  [&](const OutputSpec &o) { return unicode::lower(o.symbol) == t.lower; });
        if (!symbol)
            return false;
        own = true;
    }
    return own;
}

// This capability's place in the reader model.
std::optional<std::size_t> Reader::model_index() const {
    auto at = std::find_if(model_.capabilities.begin(), model_.capabilities.end(),
                           [&](const AskCapability &c) { return c.id == proc_.key; });
    if (at == model_.capabilities.end())
        return std::nullopt;
    return static_cast<std::size_t>(at - model_.capabilities.begin());
}

void Reader::foreign_words() {
    std::optional<std::size_t> index = model_index();
    if (!index)
        return;
    // "Scale them so the DC gain is exactly 1", "normalized to 0 dB at DC": the words of an assumption that
    // fixes a value ("taps scaled so that the DC gain is 1"), said with that value, restate how the capability
    // computes and name nothing of another.
    WordSet fixing;
    for (const std::string &a : proc_.assumptions) {
        std::string text = unicode::lower(a);
        std::size_t is = text.rfind(" is ");
        char *end = nullptr;
        double fixed = is == std::string::npos ? 0.0 : std::strtod(text.c_str() + is + 4, &end);
        if (is == std::string::npos || end == text.c_str() + is + 4 || *end != '\0')
            continue;
        bool said = false;
        for (std::size_t k = 0; k < tok_.size() && !said; ++k)
            said = tok_[k].kind == TokenKind::Number &&
                   (tok_[k].value == fixed || (fixed == 1.0 && tok_[k].value == 0.0 && k + 1 < tok_.size() && tok_[k + 1].lower == "db"));
        if (said)
            for (const QuestionToken &t : tokenize_question(text.substr(0, is)))
                if (t.kind == TokenKind::Word)
                    fixing.insert(normalize_word(t.lower));
    }
    // "For the FIR design I need a 6-point Hamming window": what the result serves is no word against it.
    const std::size_t purpose = opening_purpose_end(tok_);
    for (std::size_t k = purpose; k < tok_.size(); ++k) {
        const QuestionToken &t = tok_[k];
        if (t.kind != TokenKind::Word || unit_token_[k] || used_[k] || in_word_ratio(k) || asks_how_long(k) ||
            asking_word(k))
            continue;
        // "quick one:", "this one?": a pronoun, no count.
        if (t.lower == "one" && (k + 1 == tok_.size() || tok_[k + 1].kind == TokenKind::Symbol))
            continue;
        bool acronym = is_acronym(t.text, true);
        for (std::string_view piece : split_all(t.lower, '-')) {
            if (ordinal_suffix(k, piece))
                continue;
            std::string p = normalize_word(without_apostrophes(piece));
            if (is_stop_word(p) || is_generic_word(p) || unicode::code_point_count(p) < 2 || is_asking_verb(p))
                continue;
            bool rare = acronym ? model_.word_weights.contains(p) : reaches_threshold(p);
            if (rare && !known_word(*index, p) && !fixing.contains(p) && !one_of(out_.foreign, p))
                out_.foreign.push_back(std::move(p));
        }
    }
}

// The other forms of the question's words ("correlation" of "correlated").
WordSet Reader::question_word_forms() const {
    WordSet out;
    for (const std::string &w : qw_)
        if (unicode::code_point_count(w) >= 5) {
            for (std::string &f : other_forms(w))
                if (!qw_.contains(f))
                    out.insert(std::move(f));
            // "demodulated noncoherently" says "noncoherent".
            if (w.size() >= 8 && w.ends_with("ly") && !qw_.contains(w.substr(0, w.size() - 2)))
                out.insert(w.substr(0, w.size() - 2));
            // "convolve them" says "convolution", "resolve" says "resolution".
            for (std::string_view verb : {"olve", "olved", "olves", "olving"})
                if (w.ends_with(verb))
                    out.insert(w.substr(0, w.size() - verb.size()) + "olution");
        }
    // "e^(-t/τ)", "exp(-t/τ)", "an exp pulse": a power of e says "exponential".
    for (std::size_t i = 0; i < tok_.size(); ++i)
        if (tok_[i].lower == "exp" || (tok_[i].lower == "e" && i + 1 < tok_.size() && tok_[i + 1].text == "^"))
            out.insert("exponential");
    return out;
}

// A word of the question is the initials of a run of the name's words that holds this one ("dft" of
// "discrete Fourier transform"), and no word of the other name; the FFT computes the DFT.
bool Reader::in_initials(const std::string &word, const std::vector<ContentWord> &name, const WordSet &theirs) const {
    for (std::size_t i = 0; i < name.size(); ++i) {
        std::string initials;
        bool holds = false;
        for (std::size_t j = i; j < name.size(); ++j) {
            initials += name[j].word.front();
            holds = holds || name[j].word == word;
            std::string fast = initials.ends_with("dft") ? initials.substr(0, initials.size() - 3) + "fft" : "";
            if (holds && initials.size() >= 3 && !theirs.contains(initials) &&
                (qw_.contains(initials) || (!fast.empty() && qw_.contains(fast) && !theirs.contains(fast))))
                return true;
        }
    }
    return false;
}

// "Compute its discrete Fourier transform": an inverse transform is asked for only in words that say the way
// back ("inverse", "IFFT", "reconstruct", "the original signal", "time samples").
bool Reader::says_the_way_back() const {
    static constexpr std::string_view kBack[] = {"inverse", "invert", "inverted", "idft", "ifft", "idwt", "back",
                                                 "reconstruct", "reconstructed", "reconstruction", "rebuild", "undo", "original",
                                                 "produced", "time", "recover", "synthesis", "synthesize"};
    for (const QuestionToken &t : tok_)
        for (std::string_view piece : split_all(t.lower, '-'))
            if (one_of(kBack, piece))
                return true;
    return asks_the_source() || spectrum_given_samples_asked(); // "what signal do they come from"
}

// "Given the DFT X[k] = [..], find x[n]": a capital's indexed list given, and the samples of the same
// letter in lower case asked after it.
bool Reader::spectrum_given_samples_asked() const {
    auto indexed = [&](std::size_t i) {
        return i + 1 < tok_.size() && tok_[i].kind == TokenKind::Word && tok_[i].text.size() == 1 &&
               tok_[i + 1].kind == TokenKind::List && !tok_[i + 1].spaced && tok_[i + 1].text.size() == 3 &&
               tok_[i + 1].text.starts_with("[");
    };
    char spectrum = 0;
    for (std::size_t i = 0; i + 1 < tok_.size(); ++i) {
        if (!indexed(i))
            continue;
        char c = tok_[i].text[0];
        if (c >= 'A' && c <= 'Z' && i + 3 < tok_.size() && tok_[i + 2].text == "=" && tok_[i + 3].kind == TokenKind::List)
            spectrum = spectrum ? spectrum : c;
        else if (spectrum && c == spectrum - 'A' + 'a')
            return true;
    }
    // "A 4-point spectrum with real parts ... What are the imaginary parts of x[n]?": a spectrum said in words
    // before, and a lower-case sequence indexed by n asked of, never given ("x[n] = [...]").
    bool named = false;
    for (std::size_t i = 0; i + 1 < tok_.size(); ++i) {
        const std::string &w = tok_[i].lower;
        if (w == "spectrum" || w == "dft" || w == "fft")
            named = true;
        if (!indexed(i) || tok_[i + 1].lower != "[n]" || tok_[i].text[0] < 'a' || tok_[i].text[0] > 'z')
            continue;
        if ((i + 2 < tok_.size() && (tok_[i + 2].text == "=" || tok_[i + 2].lower == "is")) || !named || i == 0 ||
            tok_[i - 1].lower != "of")
            return false;
        return true;
    }
    return false;
}

// The stricter words of the way back, which a question about the forward transform does not use.
bool Reader::asks_the_inverse() const {
    static constexpr std::string_view kInverse[] = {"inverse", "invert", "inverted", "idft", "ifft", "idwt",
                                                    "reconstruct", "reconstructed", "reconstruction", "rebuild",
                                                    "undo", "recover", "recovered"};
    for (std::size_t i = 0; i < tok_.size(); ++i) {
        if (one_of(kInverse, tok_[i].lower) || tok_[i].lower == "time-domain" ||
            (tok_[i].lower == "time" && i + 1 < tok_.size() && tok_[i + 1].lower == "domain"))
            return true;
    }
    return false;
}

// Where the question says it is a filter (its name or taps, or a difference equation or H(z) read), a sibling
// that cannot take the lists given is no rival: it needs more lists than the question has ("y[n] = x[n] -
// x[n-1]: gain at DC?" is no filter output, which needs the input too), or has no place for the input
// samples this reading feeds through the filter ("..., x = [2, 2, 4]" is no DC gain). A system's "impulse
// response" fed an input is also the plain convolution of the two, a rival no sibling names.
bool Reader::lists_rule_out(const Procedure &other) const {
    bool filter = !expressions_read_.empty() || std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
        return t.lower == "filter" || t.lower == "fir" || t.lower == "iir" || t.lower == "taps" || t.lower == "weights";
    });
    // Values left unread may be the lists the sibling takes ("numerator 0.3 0.3").
    if (!filter || out_.unread > 0)
        return false;
    auto fed = [](const InputSpec &in) {
        return is_list_type(in.type) && unicode::lower(in.meaning).find("input samples") != std::string::npos;
    };
    // The brackets of an index ("x[n-1]") hold no list.
    std::size_t given = 0;
    for (std::size_t i = 0; i < tok_.size(); ++i)
        given += tok_[i].kind == TokenKind::List && (tok_[i].spaced || i == 0 || tok_[i - 1].kind != TokenKind::Word);
    std::size_t placed = 0;
    bool feeds = false;
    for (const InputSpec &in : proc_.inputs) {
        if (!is_list_type(in.type) || !gives_value(out_.inputs, in.symbol))
            continue;
        ++placed;
        feeds = feeds || fed(in);
    }
    if (placed == 0)
        return false;
    std::size_t needed = static_cast<std::size_t>(std::count_if(other.inputs.begin(), other.inputs.end(), [](const InputSpec &in) {
        return in.required && is_list_type(in.type);
    }));
    return needed > std::max(given, placed) || (feeds && std::none_of(other.inputs.begin(), other.inputs.end(), fed));
}

void Reader::sibling_capabilities() {
    if (name_words_.contains("inverse") && !says_the_way_back()) {
        doubt("the question does not say 'inverse', which this capability computes");
        return;
    }
    // "DFT coefficients ...: find the time-domain sequence": the way back asked of a forward transform.
    if (!name_words_.contains("inverse") && asks_the_inverse())
        for (const Procedure &other : pack_.procedures) {
            WordSet theirs;
            for (const std::string &w : name_words(other.name))
                theirs.insert(normalize_word(w));
            if (!theirs.contains("inverse"))
                continue;
            bool same = theirs.contains("dft") || (theirs.contains("discrete") && theirs.contains("fourier"))
                            ? name_words_.contains("dft") || (name_words_.contains("discrete") && name_words_.contains("fourier"))
                            : std::any_of(name_words_.begin(), name_words_.end(), [&](const std::string &w) {
                                  return w.size() >= 4 && w != "transform" && theirs.contains(w);
                              });
            if (same) {
                doubt(fmt::format("the question asks the way back, which {} computes", other.name));
                return;
            }
        }
    std::vector<std::string> same = sibling_capability_ids(model_, pack_, proc_);
    if (same.size() < 2)
        return;
    std::vector<ContentWord> own = content_words(proc_.name);
    WordSet forms = question_word_forms();
    // "voltage standing wave ratio" says "VSWR": the initials of three to five words in a row.
    for (std::size_t i = 0; i < tok_.size(); ++i) {
        std::string initials;
        for (std::size_t j = i; j < tok_.size() && j < i + 5; ++j) {
            if (tok_[j].kind != TokenKind::Word)
                break;
            for (std::string_view piece : split_all(tok_[j].lower, '-'))
                if (!piece.empty() && piece != "to")
                    initials += piece.front();
            if (initials.size() >= 3 && !qw_.contains(initials))
                forms.insert(initials);
        }
    }
    std::size_t examined = 0;
    for (const std::string &id : same) {
        if (id == proc_.key)
            continue;
        if (examined++ == 64)
            break;
        auto other = std::find_if(pack_.procedures.begin(), pack_.procedures.end(),
                                  [&](const Procedure &p) { return p.key == id; });
        if (other == pack_.procedures.end() || expression_tells_from(*other) || lists_rule_out(*other))
            continue;
        WordSet theirs;
        for (const ContentWord &c : content_words(other->name))
            theirs.insert(c.word);
        std::vector<ContentWord> distinguishing;
        for (const ContentWord &c : own) {
            if (!theirs.contains(c.word))
                distinguishing.push_back(c);
        }
        if (distinguishing.empty())
            continue;
        sort_content_words(distinguishing);
        if (feedback_read_into(*other)) {
            doubt(fmt::format("the question does not say 'iir', which tells this capability from {}", other->name));
            return;
        }
        // "y[n] = x[n] * h[n]": the star is the linear convolution, unless the question names the other's.
        bool theirs_said = std::any_of(theirs.begin(), theirs.end(), [&](const std::string &w) {
            return qp_.contains(w) && std::none_of(own.begin(), own.end(), [&](const ContentWord &c) { return c.word == w; });
        });
        if (convolution_written_ && !theirs_said &&
            std::any_of(distinguishing.begin(), distinguishing.end(), [](const ContentWord &c) { return c.word == "linear"; }))
            continue;
        // "cross-correlated" says "correlation": another form of the word; "DFT" says "discrete".
        bool said = std::any_of(distinguishing.begin(), distinguishing.end(), [&](const ContentWord &c) {
            if (c.word == "decibel" && qw_.contains("db")) // "how many dB" says decibels
                return true;
            // "|Γ| = 0.33": the reflection coefficient by its symbol; "standing wave ratio" spells the VSWR's
            // last letters.
            if ((c.word == "coefficient" || c.word == "reflection") &&
                (qw_.contains("gamma") || qw_.contains("γ") || qw_.contains("rho") || qw_.contains("ρ")))
                return true;
            if (c.word == "vswr" && forms.contains("swr"))
                return true;
            // "DC value of [...]", "the DC offset in the log": the mean of samples, where the result read is the
            // mean the capability calls the DC value.
            if ((c.word == "average" || c.word == "mean") && qw_.contains("dc"))
                if (const OutputSpec *t = target_output();
                    t != nullptr && unicode::lower(t->meaning).find("(dc)") != std::string::npos)
                    return true;
            // "taps = [0.5, 0.5]": only a filter has taps, and only a FIR filter is given by them alone ("a
            // 3-tap kernel" only counts a list's length).
            if ((c.word == "filter" || c.word == "fir") &&
                std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) { return t.lower == "taps"; }))
                return true;
            // "Pout/Pin", "V2/V1": the letter of a quotient of output over input says its quantity.
            if (c.word == "power" || c.word == "voltage" || c.word == "amplitude")
                for (std::size_t i = 0; i + 2 < tok_.size(); ++i) {
                    const std::string &top = tok_[i].lower, &bottom = tok_[i + 2].lower;
                    if (tok_[i + 1].text == "/" && top.size() >= 2 && bottom.size() >= 2 && top[0] == bottom[0] &&
                        (top.substr(1) == "out" || top.substr(1) == "2") && (bottom.substr(1) == "in" || bottom.substr(1) == "1") &&
                        top[0] == (c.word == "power" ? 'p' : 'v'))
                        return true;
                }
            // "multiply the input volts", "the watts out": a unit's name says its quantity.
            if ((c.word == "voltage" && (qw_.contains("volt") || qw_.contains("volts"))) ||
                (c.word == "power" && (qw_.contains("watt") || qw_.contains("watts"))))
                return true;
            if (says_name_word_otherwise(c.word, qp_, qh_))
                return true;
            return c.whole ? qp_.contains(c.word) || qh_.contains(*c.whole) || forms.contains(c.word)
                           : qw_.contains(c.word) || forms.contains(c.word) || in_initials(c.word, own, theirs);
        });
        // "running at 16 kHz": a sampling rate the question states of the filter tells it from a sibling that
        // takes none.
        if (!said && spec_rate_said_ && std::none_of(other->inputs.begin(), other->inputs.end(), [](const InputSpec &in) {
                return unicode::lower(in.meaning).find("sampling rate") != std::string::npos;
            }))
            continue;
        // "how long between samples at most" of a Nyquist rate: the result asked, in words no result of the
        // other has, tells the two apart where the name is not said.
        if (!said && out_.target && out_.target_named)
            if (const OutputSpec *t = target_output(); t != nullptr) {
                WordSet their_results;
                for (const OutputSpec &o : other->outputs)
                    for (const ContentWord &c : content_words(o.meaning))
                        their_results.insert(c.word);
                std::vector<ContentWord> mine = content_words(t->meaning);
                said = std::any_of(mine.begin(), mine.end(), [&](const ContentWord &c) {
                    return c.word.size() >= 4 && !is_generic_word(c.word) && qw_.contains(c.word) && !their_results.contains(c.word);
                });
            }
        if (!said) {
            doubt(fmt::format("the question does not say '{}', which tells this capability from {}",
                              distinguishing.front().word, other->name));
            return;
        }
    }
}

// "amplitudes [...], fundamental first": the item a list input's meaning names first ("of the fundamental
// and harmonics") said to lead is the order the input takes anyway; nothing asked.
void Reader::list_order_said() {
    auto leading_item = [](const InputSpec &in) {
        std::vector<QuestionToken> meaning = tokenize_question(in.meaning);
        for (std::size_t k = 0; k + 1 < meaning.size(); ++k)
            if (meaning[k].lower == "of") {
                std::size_t j = k + 1 < meaning.size() && meaning[k + 1].lower == "the" ? k + 2 : k + 1;
                return j < meaning.size() ? normalize_word(meaning[j].lower) : std::string();
            }
        return std::string();
    };
    for (std::size_t k = 1; k + 1 < ask_tok_.size(); ++k) {
        if (ask_tok_[k + 1].lower != "first" || ask_tok_[k].kind != TokenKind::Word ||
            (ask_tok_[k - 1].text != "," && ask_tok_[k - 1].text != "("))
            continue;
        if (k + 2 < ask_tok_.size() && ask_tok_[k + 2].kind != TokenKind::Symbol)
            continue;
        std::string w = normalize_word(ask_tok_[k].lower);
        if (std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                        [&](const InputSpec &in) { return is_list_type(in.type) && leading_item(in) == w; }))
            for (std::size_t j : {k, k + 1})
                ask_tok_[j] = {"the", "the", std::numeric_limits<double>::quiet_NaN(), true, TokenKind::Word};
    }
}

void Reader::asked_words_score() {
    asked_ = asked_phrase(ask_tok_);
    drop_asking_words(asked_.head);
    // "b = [1, 2], a = [1, -0.4]. Is it stable?": the yes/no question after the statement asks by the word
    // its answer leads with, so the statement's first symbol is nothing asked.
    if (std::size_t open = yes_no_sentence_start(); target_by_qualifier_ && open > 0 && open < tok_.size())
        asked_ = {};
    // "Convolve them.": the verb asked for the result; its object is the values given, nothing asked.
    if (!imperative_verb_.empty())
        asked_ = {};
    label_words_before_value();
    // Without asking words, a question that names the capability and its result says what it asks.
    // A yes/no question ("Is the alias frequency below 5 kHz?") still asks for no quantity.
    // ("Is it right that ... is 185 dB? What should it be?" asks for the value checked.)
    bool yes_no = !tok_.empty() && tok_.front().kind == TokenKind::Word &&
                  one_of(NOT_ASKING_WORDS, tok_.front().lower) && checking_coda_start(tok_) == tok_.size();
    // "Check the stability of ...": an order to assess a result, named by its own symbol, asks for it.
    bool checked = false;
    if (yes_no && out_.target && tok_.size() > 2 &&
        (tok_.front().lower == "check" || tok_.front().lower == "assess" || tok_.front().lower == "verify")) {
        std::size_t i = tok_[1].lower == "the" ? 2 : 1;
        checked = tok_[i].kind == TokenKind::Word && tok_[i].lower == unicode::lower(*out_.target) && i + 1 < tok_.size() &&
                  tok_[i + 1].lower == "of";
    }
    // "Will this denominator blow up on me: a = [...]?": a yes/no question whether it runs away (read as the
    // verb "stable") asks for the one result that answers stable or not; "will it be stable", "is a stable
    // filter ..." say the word of a state, and stay as they are read.
    static constexpr std::string_view kStates[] = {"be", "is", "are", "was", "were", "remain", "remains", "stay", "stays",
                                                   "a", "an", "the", "also", "not", "and", "or", "being", "more", "less"};
    const bool verdict = yes_no && out_.target && tok_.front().lower != "is" && tok_.front().lower != "are" && [&] {
        for (std::size_t i = 1; i < tok_.size(); ++i)
            if (tok_[i].kind == TokenKind::Word && (tok_[i].lower == "stable" || tok_[i].lower == "unstable") &&
                !one_of(kStates, tok_[i - 1].lower))
                return true;
        return false;
    }() && [&] {
        const OutputSpec *o = target_output();
        return o != nullptr && unicode::lower(o->meaning).starts_with("stable");
    }();
    // "stable or unstable?": offering an output's answers asks for it.
    if (asked_.head.empty() && !named_without_asking_ && !target_by_qualifier_ && !target_by_unit_ && !checked && !verdict &&
        !target_after_question_ &&
        !(out_.target && !yes_no && names_capability()))
        doubt("the question does not say which quantity it asks for");
    WordSet asked;
    for (const std::string &w : asked_.head)
        add_asked_word(asked, w);
    for (const std::string &w : asked_.complement)
        add_asked_word(asked, w);
    if (asks_for_what_went_in())
        return;
    const OutputSpec *o = target_output();
    if (!out_.target)
        return;
    WordSet target;
    if (o != nullptr)
        add_words(target, o->meaning);
    target.insert(normalize_word(unicode::lower(*out_.target)));
    std::size_t m = shared_word_count(asked, target);
    // "system NF": a piece of the target's symbol names it as much as an input's.
    add_split_words(target, unicode::lower(*out_.target), '_');
    out_.reading_score = static_cast<float>(m) + (*out_.target == proc_.primary ? 1.5f : 0.0f);
    // The words after "of" say what the result is of, which is often an input: only the head decides.
    WordSet head;
    for (const std::string &w : asked_.head)
        add_asked_word(head, w);
    // "the correlation sequence": an engineer's word for the target is the target's, not an input's.
    for (const std::string &w : WordSet(head)) {
        std::vector<std::string_view> synonyms = output_synonyms(w);
        std::vector<std::string> forms = other_forms(w); // "receive" of "received power"
        if (!target.contains(w) && (std::any_of(synonyms.begin(), synonyms.end(), [&](std::string_view s) {
                                        return target.contains(normalize_word(s));
                                    }) ||
                                    std::any_of(forms.begin(), forms.end(), [&](const std::string &f) { return target.contains(f); })))
            head.erase(w);
    }
    // "the pulse's spectrum" of a result "first zero of the spectrum": what the other results are of is the
    // thing the primary gives.
    if (*out_.target == proc_.primary)
        for (const OutputSpec &other : proc_.outputs) {
            std::vector<QuestionToken> t = tokenize_question(other.meaning);
            auto of = std::find_if(t.begin(), t.end(), [](const QuestionToken &w) { return w.lower == "of"; });
            for (auto it = of; of != t.end() && it != t.end(); ++it)
                if (it->kind == TokenKind::Word && !is_stop_word(normalize_word(it->lower)))
                    target.insert(normalize_word(it->lower));
        }
    std::size_t head_m = shared_word_count(head, target);
    // "bin 1 of the DFT": the capability itself is asked for; not so in "VSWR 1.8 -> reflection coefficient",
    // where the value is converted into what follows.
    auto [start, end] = asked_clause(ask_tok_);
    if (primary_if_named() && !conversion_target(ask_tok_, start, end))
        return;
    if (roots_of_polynomial_asked() == out_.target) // "the numerator's roots" are no numerator asked
        return;
    // "At what frequency is the first null of the spectrum?": the head asks the kind of the result named
    // after "is", when that names the target and no value is set for it ("At what frequency is the
    // magnitude 0.1?" asks for the input).
    WordSet subject;
    bool valued = false;
    if (std::size_t at = asked_.head_end; out_.target && *out_.target != proc_.primary && asked_.head.size() == 1 &&
                                          at + 1 < end && end <= ask_tok_.size() &&
                                          (ask_tok_[at].lower == "is" || ask_tok_[at].lower == "are"))
        for (std::size_t k = at + 1; k < end; ++k) {
            valued = valued || ask_tok_[k].kind == TokenKind::Number || ask_tok_[k].kind == TokenKind::List;
            if (ask_tok_[k].kind == TokenKind::Word && !is_stop_word(normalize_word(ask_tok_[k].lower)))
                add_asked_word(subject, ask_tok_[k].lower);
        }
    // "How large is the third harmonic ... relative to the fundamental?": the head word right after the value
    // stated for its input labels that value; it asks for nothing.
    auto labels_its_value = [&](const InputSpec &in) {
        if (!gives_value(out_.inputs, in.symbol))
            return false;
        WordSet words = input_words(in);
        for (std::size_t k = start; k + 1 < asked_.head_end && k + 1 < ask_tok_.size(); ++k) {
            if (ask_tok_[k].kind != TokenKind::Number && !(ask_tok_[k].kind == TokenKind::Word && used_[k]))
                continue;
            std::size_t next = k + 1;
            if (ask_tok_[k].kind == TokenKind::Number && next < asked_.head_end && is_ordinal_suffix(ask_tok_[next].lower))
                ++next;
            if (next < asked_.head_end && ask_tok_[next].kind == TokenKind::Word &&
                words.contains(normalize_word(ask_tok_[next].lower)))
                return true;
        }
        return false;
    };
    // "what rate does the blade appear to turn at": a verb of seeming in the asked clause, whose synonym only
    // the target says ("apparent"), tells the head is the target's, whatever input its noun also names.
    static constexpr std::string_view kSeeming[] = {"appear", "appears", "seem", "seems"};
    bool verb_says_target = false;
    for (std::size_t k = start; k < end && k < ask_tok_.size() && !verb_says_target; ++k) {
        if (ask_tok_[k].kind != TokenKind::Word || used_[k] || !one_of(kSeeming, ask_tok_[k].lower))
            continue;
        for (std::string_view s : output_synonyms(normalize_word(ask_tok_[k].lower))) {
            std::string n = normalize_word(s);
            verb_says_target = verb_says_target || (o != nullptr && target.contains(n) &&
                                                    std::none_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                                                        return input_words(in).contains(n);
                                                    }));
        }
    }
    for (const InputSpec &in : proc_.inputs) {
        if (shared_word_count(head, input_words(in)) > head_m) {
            if (!valued && shared_word_count(subject, target) > 0 && shared_word_count(subject, input_words(in)) == 0)
                continue;
            if (verb_says_target && !head.contains(normalize_word(in.symbol)))
                continue;
            if (*out_.target != proc_.primary && labels_its_value(in))
                continue;
            // "EbN0=7dB BPSK BER?": an input written with "=" and its value is stated, whatever the head holds.
            if (gives_value(out_.inputs, in.symbol) &&
                [&] {
                    WordSet words = input_words(in);
                    for (std::size_t k = 0; k + 2 < ask_tok_.size(); ++k)
                        if (ask_tok_[k].kind == TokenKind::Word && ask_tok_[k + 1].text == "=" &&
                            (ask_tok_[k + 2].kind == TokenKind::Number || ask_tok_[k + 2].kind == TokenKind::List) &&
                            (unicode::lower(in.symbol) == ask_tok_[k].lower || words.contains(normalize_word(ask_tok_[k].lower))))
                            return true;
                    return false;
                }())
                continue;
            doubt(fmt::format("the asked quantity is the input {}", in.symbol));
            return;
        }
    }
}

// "What was the original frequency?", "what tone produced it?", "which load gives an SWR of 2?": the value
// before the process, or what caused the result, is an input, and the result computed from the values given
// would answer another question. Doubted where the head, said to be the value before, names an input wholly,
// or where a head that names nothing of the target is the subject of a verb of cause ("what voltage ratio
// produced 20 dB?" names it).
bool Reader::asks_for_what_went_in() {
    static constexpr std::string_view kBefore[] = {"original", "originally", "true", "actual", "initial"};
    static constexpr std::string_view kCause[] = {"produced", "produces", "produce", "caused",  "causes", "cause",
                                                  "gave",     "gives",    "give",    "yielded", "yields", "yield",
                                                  "created",  "creates",  "put",     "puts",    "brought", "brings",
                                                  "bring"};
    auto in = [](std::string_view w, const auto &list) { return one_of(list, w); };
    const OutputSpec *o = target_output();
    if (o == nullptr) {
        if (!(o = output_named(proc_.primary)))
            return false;
    }
    WordSet target;
    add_words(target, o->meaning);
    add_split_words(target, unicode::lower(o->symbol), '_');
    auto names_target = [&](const std::string &w) {
        if (target.contains(w))
            return true;
        std::vector<std::string_view> synonyms = output_synonyms(w);
        std::vector<std::string> forms = other_forms(w);
        return std::any_of(synonyms.begin(), synonyms.end(), [&](std::string_view s) { return target.contains(normalize_word(s)); }) ||
               std::any_of(forms.begin(), forms.end(), [&](const std::string &f) { return target.contains(f); });
    };
    // `scalar`: "the total input power" of several levels is their sum, the result; one value alone went in.
    auto names_input_wholly = [&](const WordSet &words, bool scalar = false) {
        return !words.empty() && std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &input) {
            if (scalar && input.type == "vector")
                return false;
            WordSet own = input_words(input);
            return std::all_of(words.begin(), words.end(), [&](const std::string &w) { return own.contains(w); });
        });
    };
    // "input" says the value before only where neither the result nor the capability is one of an input
    // ("the input resistance" of a line is its result).
    // Nor where "input" labels a value stated outside the asked clause ("its input drive is 0 dBm. What is
    // the input power in watts?"): the input asked is that value, converted.
    bool input_apart = !names_target("input") && !name_words_.contains("input");
    {
        auto [from, to] = asked_clause(ask_tok_);
        for (std::size_t k = 0; k < ask_tok_.size() && input_apart; ++k)
            if ((k < from || k >= to) && ask_tok_[k].lower == "input")
                input_apart = false;
    }
    // The head said to be the value before: "the original frequency", "the true input frequency".
    WordSet rest;
    bool before = false, said_input = false;
    for (const std::string &w : asked_.head) {
        std::string n = normalize_word(without_apostrophes(unicode::lower(w)));
        if (in(n, kBefore))
            before = true;
        else if (n == "input")
            said_input = input_apart;
        else if (!is_stop_word(n))
            add_asked_word(rest, w);
    }
    // "the frequency of the original tone": the value before said of the thing the head measures.
    for (const std::string &w : asked_.complement) {
        std::string n = normalize_word(without_apostrophes(unicode::lower(w)));
        if (in(n, kBefore))
            before = true;
        else if (n == "input")
            said_input = said_input || input_apart;
    }
    if (before && names_input_wholly(rest)) {
        doubt("the question asks for the value before the process, which this capability takes as an input");
        return true;
    }
    // "the input frequency" says no more than the input asked, which other doubts may tell too.
    if (said_input && names_input_wholly(rest, true)) {
        doubt("the question asks for the value before the process, which this capability takes as an input");
        return false;
    }
    // The subject of a verb of cause, read from the asked clause: "what tone produced it?", "what frequency
    // went in?", "what load was it matching?".
    // A subject after the head ("what output should it produce?", "what gain does the dish give?") makes
    // the head what is produced; an inverse transform reads "which samples produced it?" itself.
    auto [start, end] = asked_clause(ask_tok_);
    if (start >= ask_tok_.size() || name_words_.contains("inverse") ||
        !(ask_tok_[start].lower == "what" || ask_tok_[start].lower == "which" || ask_tok_[start].lower == "how"))
        return false;
    WordSet subject, said;
    bool cause = false, went_in = false, subject_before = false, subject_input = false;
    std::size_t verb = end;
    // "which tone, sampled at 8 kHz, aliases to 1 kHz?": the result's own verb leads to a value, so the
    // result is given and the subject asked is what went in.
    auto result_verb = [&](std::size_t k) {
        const std::string &w = ask_tok_[k].lower;
        return ask_tok_[k].kind == TokenKind::Word && (w.ends_with("es") || w.ends_with("ed")) && k + 2 < ask_tok_.size() &&
               ask_tok_[k + 1].lower == "to" && ask_tok_[k + 2].kind == TokenKind::Number &&
               (names_target(normalize_word(w.substr(0, w.size() - 2))) || names_target(normalize_word(w.substr(0, w.size() - 1))));
    };
    bool result_given = false;
    for (std::size_t k = start + 1; k < end && k < ask_tok_.size() && !result_given; ++k)
        result_given = result_verb(k);
    for (std::size_t k = start + 1; k < end && k < ask_tok_.size(); ++k) {
        const QuestionToken &t = ask_tok_[k];
        if (t.kind != TokenKind::Word || result_verb(k))
            break;
        std::string w = t.lower;
        if (w == "does" || w == "do" || w == "did" || w == "it" || w == "they" || w == "we" || w == "you" || w == "i" ||
            w == "this" || w == "these" || w == "those")
            break;
        if (in(w, kCause)) {
            cause = true;
            verb = k;
            break;
        }
        if (w == "went" && k + 1 < end && ask_tok_[k + 1].lower == "in") {
            went_in = true;
            break;
        }
        // "what frequency was the input?", "which tone was the original?": the head said to be the input
        // itself, the clause's last word.
        if ((w == "was" || w == "were" || w == "is") && k + 1 < end) {
            std::size_t n = k + 1;
            if (n < end && (ask_tok_[n].lower == "the" || ask_tok_[n].lower == "its" || ask_tok_[n].lower == "my"))
                ++n;
            bool last = n + 1 >= end || ask_tok_[n + 1].kind == TokenKind::Symbol;
            // A head said to be the input that names none of this capability's inputs asks for one it
            // does not take: the result computed answers another question.
            if (n < end && last && ask_tok_[n].lower == "input" && input_apart && !subject.empty() && !names_input_wholly(subject)) {
                doubt("the question asks for the input of another process, which this capability does not give");
                return true;
            }
            if (n < end && last && ((ask_tok_[n].lower == "input" && input_apart) || in(ask_tok_[n].lower, kBefore)))
                went_in = true, subject_input = ask_tok_[n].lower == "input";
            break;
        }
        // "what input frequency produced it?": the subject said to be the input.
        if ((w == "input" && input_apart) || in(w, kBefore)) {
            subject_before = true;
            subject_input = subject_input || w == "input";
            continue;
        }
        if (!is_stop_word(normalize_word(w)))
            add_asked_word(subject, w), said.insert(normalize_word(w));
    }
    if (cause && subject_before && names_input_wholly(subject, subject_input)) {
        doubt("the question asks for the value that went in, which this capability takes as an input");
        return true;
    }
    if (result_given && !subject.empty()) {
        doubt("the question gives the result and asks for the value that went in, which this capability takes as an input");
        return true;
    }
    if (went_in && names_input_wholly(subject, subject_input)) {
        doubt("the question asks for the value that went in, which this capability takes as an input");
        return true;
    }
    if (!cause || subject.empty())
        return false;
    // "what input frequency gave a 30 Hz alias?": the result is the verb's object, so the subject, though it
    // shares a word with the result, is what went in.
    bool object_is_target = false;
    for (std::size_t k = verb + 1; k < end && k < ask_tok_.size(); ++k) {
        const QuestionToken &t = ask_tok_[k];
        if (t.kind == TokenKind::Symbol || (t.kind == TokenKind::Word && (t.lower == "at" || t.lower == "for" || t.lower == "with" ||
                                                                          t.lower == "on" || t.lower == "in" || t.lower == "when" ||
                                                                          t.lower == "if" || t.lower == "from")))
            break;
        std::string w = normalize_word(t.lower);
        if (t.kind == TokenKind::Word && !is_stop_word(w) && !said.contains(w) && !subject.contains(w) && names_target(w))
            object_is_target = true;
    }
    if (!object_is_target && (std::any_of(subject.begin(), subject.end(), names_target) || std::any_of(said.begin(), said.end(), names_target)))
        return false;
    doubt("the question asks for what caused the result, which this capability takes as an input");
    return true;
}

// "vswr |gamma| 0.33", "passband edge 8 kHz, ...": the asked phrase runs into a value placed, so its
// last words that an input's meaning holds, and the target's does not, label that value.
void Reader::label_words_before_value() {
    std::size_t end = asked_.head_end;
    if (asked_.head.empty() || end >= tok_.size() || out_.inputs.empty() ||
        (tok_[end].kind != TokenKind::Number && tok_[end].kind != TokenKind::List))
        return;
    WordSet target;
    if (const OutputSpec *o = target_output())
        target = output_word_set(*o);
    while (!asked_.head.empty()) {
        std::string w = normalize_word(without_apostrophes(asked_.head.back()));
        bool of_input = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
            return input_words(in).contains(w) && gives_value(out_.inputs, in.symbol);
        });
        if (!of_input || target.contains(w))
            break;
        asked_.head.pop_back();
        asked_.complement.clear();
    }
}

// "how many dB", "how much power": the asked word is an amount in a unit or of a quantity.
bool Reader::asks_amount() const {
    auto [start, end] = asked_clause(tok_);
    return start + 1 < end && tok_[start].lower == "how" &&
           (tok_[start + 1].lower == "many" || tok_[start + 1].lower == "much");
}

// "input", "output", "load": a place in a circuit; said alone, it only tells where the asked quantity is.
bool Reader::says_one_place(const std::string &word) const {
    static constexpr std::pair<std::string_view, std::string_view> kPlaces[] = {
        {"input", "output"}, {"output", "input"}, {"load", "source"}, {"load", "generator"}};
    bool place = false;
    for (auto [here, other] : kPlaces) {
        if (word != here)
            continue;
        place = true;
        if (qw_.contains(std::string(other)))
            return false;
    }
    return place;
}

void Reader::capability_words() {
    WordSet c;
    add_words(c, proc_.name);
    add_words(c, proc_.topic);
    add_words(c, proc_.keywords);
    if (out_.target) {
        if (const OutputSpec *o = target_output())
            add_words(c, o->meaning);
        std::string symbol = unicode::lower(*out_.target);
        add_split_words(c, symbol, '_');
        c.insert(normalize_word(symbol));
    }
    c.insert(own_.begin(), own_.end());
    // "the output samples" that a count output counts are the capability's own things.
    for (const OutputSpec &o : proc_.outputs)
        if (is_count_output(o))
            add_words(c, o.meaning);
    // "what multiplies the previous input": the asked words describe the coefficient, not a result's name.
    bool by_weight = out_.target && output_by_sample_weight() == out_.target;
    // "Need the gain on the current input sample, b0.": the result's own symbol, set off by a comma and
    // closing the question, names it; the asked words before it only describe it.
    if (out_.target && !by_weight) {
        std::size_t last = tok_.size();
        while (last > 0 && tok_[last - 1].kind == TokenKind::Symbol && std::string_view(".?!").find(tok_[last - 1].text) != std::string_view::npos)
            --last;
        by_weight = last >= 2 && last < tok_.size() && tok_[last - 1].text == *out_.target && tok_[last - 2].text == ",";
    }
    for (std::size_t k = 0; k < asked_.head.size() && !by_weight; ++k) {
        const std::string &h = asked_.head[k];
        std::string n = normalize_word(h);
        if (is_stop_word(n) || is_generic_word(n) || is_asking_verb(n))
            continue;
        // "the second sideband pair's amplitude": an ordinal read as the number of the thing asked asks nothing.
        static constexpr std::string_view kOrdinals[] = {"first",   "second", "third", "fourth", "fifth",
                                                         "sixth",   "seventh", "eighth", "ninth", "tenth"};
        if (auto at = std::find(std::begin(kOrdinals), std::end(kOrdinals), h); at != std::end(kOrdinals)) {
            const auto number = static_cast<std::int64_t>(at - std::begin(kOrdinals) + 1);
            bool placed = std::any_of(out_.inputs.begin(), out_.inputs.end(),
                                      [&](const auto &p) { return p.second.is_int() && p.second.int_value() == number; });
            bool used = false;
            for (std::size_t i = 0; i < tok_.size() && i < used_.size(); ++i)
                used = used || (tok_[i].lower == h && used_[i]);
            if (placed && used)
                continue;
        }
        // "how much am I losing": the helper verb and the asker ask nothing.
        if ((h == "am" && k + 1 < asked_.head.size() && asked_.head[k + 1] == "i") ||
            (h == "i" && k > 0 && asked_.head[k - 1] == "am"))
            continue;
        // "DC gain", "AM modulation index", "how many dB": a short word of the capability that is not
        // the asked symbol itself.
        bool modifier = k + 1 < asked_.head.size() || asks_amount();
        bool output_symbol = std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
            return unicode::lower(o.symbol) == h;
        });
        // "find J3": the result's symbol written at the index it is asked at.
        std::int64_t index = 0;
        output_symbol = output_symbol || std::any_of(tok_.begin(), tok_.end(), [&](const QuestionToken &t) {
            return t.lower == h && output_at_index(t, &index) != nullptr;
        });
        if (output_symbol) // "what's a1?", "b0": the result named by its own symbol
            continue;
        if (target_by_initials_ && asked_.head.size() == 1) // "RL?": the initials of the result chosen
            continue;
        // "numerator roots", "roots of the denominator polynomial": the zeros or the poles chosen.
        if ((n == "numerator" || n == "denominator" || n == "root" || n == "polynomial") && out_.target &&
            roots_of_polynomial_asked() == out_.target)
            continue;
        // "the full convolution output", "the complete sequence": the capability gives it whole anyway.
        static constexpr std::string_view kWhole[] = {"full", "complete", "whole", "entire"};
        const OutputSpec *whole = target_output();
        // "full-length output": the whole length of it.
        std::vector<std::string_view> length_pieces = split_all(h, '-');
        bool whole_length = length_pieces.size() == 2 && one_of(kWhole, length_pieces[0]) &&
                            (length_pieces[1] == "length" || length_pieces[1] == "size");
        if ((whole_length || one_of(kWhole, n)) && k + 1 < asked_.head.size() &&
            whole != nullptr && (is_sample_sequence(*whole) || unicode::lower(whole->meaning).find("every") != std::string::npos))
            continue;
        if (dft_even_window(h))
            continue;
        // "a forward DFT": the direction a transform goes anyway.
        static constexpr std::string_view kTransforms[] = {"dft", "fft", "transform", "dwt", "fourier"};
        if (n == "forward" && k + 1 < asked_.head.size() &&
            one_of(kTransforms, normalize_word(asked_.head[k + 1])))
            continue;
        if ((n == "look" || n == "looks") && k + 1 < asked_.head.size() && asked_.head[k + 1] == "like")
            continue; // "what does it look like" asks for the thing itself
        // "what does its output look like" of a response: its samples; "the smoothed series" is them too.
        if (const OutputSpec *t = target_output();
            t != nullptr && (n == "output" || n == "sery" || n == "trace") && is_sample_sequence(*t))
            continue;
        // "how many times the output voltage is bigger than the input": the output compared with the input is
        // the ratio.
        if (const OutputSpec *t = target_output();
            t != nullptr && (n == "output" || n == "input") && qw_.contains("output") && qw_.contains("input") &&
            (qw_.contains("than") || qw_.contains("relative") || qw_.contains("compared")) &&
            unicode::lower(t->meaning).find("ratio") != std::string::npos)
            continue;
        // "list 5 output samples" of a response: its samples.
        if (const OutputSpec *t = target_output(); t != nullptr && is_sample_sequence(*t) && asks_for_samples(asked_.head) &&
                                                   asks_for_samples({h, "samples"}))
            continue;
        if (target_by_unit_ && is_unit_head(n)) // "how many watts" of the output counted in watts
            continue;
        // "referenced to one watt, how many dB is that?": the unit the asked output is given in.
        if (asks_amount() && out_.target && output_in_asked_unit() == out_.target && (parse_unit(h).has_value() || n == "db"))
            continue;
        if (out_.target && (output_for_errors() == out_.target || output_for_span() == out_.target ||
                            output_for_largest() == out_.target))
            break; // "how often is a bit wrong", "how many dB lie between": the asked words were read whole

        // "how far down is a 3 kHz tone": how far below the passband a response lies is its attenuation.
        if (const OutputSpec *t = target_output(); t != nullptr && n == "far" && k + 1 < asked_.head.size() &&
            (asked_.head[k + 1] == "down" || asked_.head[k + 1] == "below") &&
            unicode::lower(t->meaning).find("attenuation") != std::string::npos)
            continue;
        // "how much power am I losing": the power lost is the loss.
        if (const OutputSpec *t = target_output(); t != nullptr && n == "power" &&
            unicode::lower(t->meaning).find("loss") != std::string::npos &&
            (qw_.contains("lose") || qw_.contains("losing") || qw_.contains("lost") || qw_.contains("loses")))
            continue;
        // "what is that relative to one watt, in dB": the reference of the level asked in that unit.
        if ((n == "relative" || n == "referenced" || n == "referred") && out_.target && output_in_asked_unit() == out_.target)
            continue;
        if (n == "long" && out_.target && output_for_how_long() == out_.target) // "how long" of the one duration
            continue;
        // "|X[3]|": the name a read index is written on says the result of that index.
        bool indexed = false;
        for (std::size_t i = 0; i + 1 < tok_.size() && !indexed; ++i)
            indexed = tok_[i].kind == TokenKind::Word && tok_[i].lower == h && tok_[i + 1].kind == TokenKind::List &&
                      !tok_[i + 1].spaced && used_[i + 1];
        if (indexed && unicode::code_point_count(n) == 1)
            continue;
        // "magnitude H", "|H|": a short symbol the target's own meaning writes.
        if (const OutputSpec *t = target_output(); t != nullptr && unicode::code_point_count(n) < 3) {
            std::vector<std::string> meaning = word_set(t->meaning);
            if (one_of(meaning, n))
                continue;
        }
        // "the envelope |x_a[n]|": bars the target's own meaning writes; "phase ..., in degrees": the unit of
        // an angle asked of an angle.
        if (const OutputSpec *t = target_output();
            t != nullptr && ((n == "magnitude" && t->meaning.find('|') != std::string::npos) ||
                             ((n == "degree" || n == "deg") && t->kind == "angle")))
            continue;
        WordSet pieces; // "system NF": a piece of the target's own symbol ("nf" of nf_db)
        if (out_.target)
            add_split_words(pieces, unicode::lower(*out_.target), '_');
        if (pieces.size() > 1 && pieces.contains(n))
            continue;
        // "how many Hz", "how many watts reach ...": the unit asked, and what the amount does after it.
        if (target_by_unit_ && (parse_unit(h).has_value() || unit_spelling(h).unit || (k > 0 && asks_amount())))
            continue;
        // "one period": a count of one before the thing asked.
        if (n == "one" && k + 1 < asked_.head.size())
            continue;
        // "How much attenuation give a 3rd order Butterworth ...": a word that only ever labels a stated number
        // the reading placed ("3rd order", "5-tap") is that value's name, nothing asked.
        if ([&] {
                bool labels = false;
                for (std::size_t i = 1; i < tok_.size(); ++i) {
                    if (tok_[i].kind != TokenKind::Word || normalize_word(tok_[i].lower) != n)
                        continue;
                    std::size_t v = i - 1;
                    if (v > 0 && (tok_[v].text == "-" || is_ordinal_suffix(tok_[v].lower)) && !tok_[v].spaced)
                        --v;
                    if (tok_[v].kind != TokenKind::Number || std::none_of(out_.inputs.begin(), out_.inputs.end(), [&](const auto &in) {
                            std::optional<double> x = input_to_json(in.second).as_double();
                            return x && *x == tok_[v].value;
                        }))
                        return false;
                    labels = true;
                }
                return labels;
            }())
            continue;
        // "in decibels" of a result given in dB.
        if (n == "decibel" && out_.target && unicode::lower(*out_.target).find("db") != std::string::npos)
            continue;
        // "which index k", "bin k": a one-letter symbol after the word it stands for.
        if (unicode::code_point_count(n) == 1 && k > 0 && !is_stop_word(normalize_word(asked_.head[k - 1])))
            continue;
        if (noun_names_target_kind(n)) // "what Z?", "what resistance?" of the one result of that kind
            continue;
        if (unit_over_itself(h) && output_in_asked_unit() == out_.target) // "-> V/V?": the ratio asked
            continue;
        // "amplifier A ... amplifier B. What's B's gain?": the letter that told two things apart, no symbol.
        if (unicode::code_point_count(n) == 1 && [&] {
                // no symbol of this capability's
                for (const InputSpec &in : proc_.inputs)
                    if (unicode::lower(in.symbol) == n)
                        return false;
                for (const OutputSpec &o : proc_.outputs)
                    if (unicode::lower(o.symbol) == n)
                        return false;
                // said before as "amplifier A", "channel B": after a noun, and given no value of its own
                for (std::size_t i = 1; i + 1 < tok_.size(); ++i)
                    if (tok_[i].kind == TokenKind::Word && normalize_word(tok_[i].lower) == n && tok_[i - 1].kind == TokenKind::Word &&
                        !is_stop_word(normalize_word(tok_[i - 1].lower)) && tok_[i - 1].lower.size() > 2 &&
                        tok_[i + 1].text != "=" && tok_[i + 1].text != ":" && tok_[i + 1].kind != TokenKind::List &&
                        tok_[i + 1].kind != TokenKind::Number)
                        return true;
                return false;
            }())
            continue;
        // "J2" of a result written "Jn": its symbol with the order read into n.
        if (out_.target && n.size() >= 2 && std::isdigit(static_cast<unsigned char>(n[1]))) {
            std::string sym = unicode::lower(*out_.target);
            auto order = std::find_if(out_.inputs.begin(), out_.inputs.end(), [](const auto &v) { return v.first == "n"; });
            std::optional<double> read = order != out_.inputs.end() ? input_to_json(order->second).as_double() : std::nullopt;
            if (sym.size() == 2 && sym[1] == 'n' && sym[0] == n[0] && read &&
                std::all_of(n.begin() + 1, n.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); }) &&
                *read == std::strtod(n.c_str() + 1, nullptr))
                continue;
        }
        if (unicode::code_point_count(n) < 3 && !(modifier && c.contains(n))) {
            doubt(fmt::format("the asked quantity is written as the symbol '{}'", n));
            break;
        }
        // "coherent detection", "a full-scale sine": what the capability assumes anyway, said aloud.
        if (assumed(n))
            continue;
        if (k + 1 == asked_.head.size() && out_.target == proc_.primary && asks_counterpart()) // "Bilinear equivalent?"
            continue;
        // "Section impedance?": before the noun, the thing the capability's quantities are of ("velocity factor
        // of the section").
        if (k + 1 < asked_.head.size() && out_.target && owner_word(n))
            continue;
        // "the full-wave rectified average" of a sine: its rectified average is the full-wave one. Not
        // "full-wave rectified value", nor the peak-to-peak of the rectified wave.
        if (const OutputSpec *t = target_output(); t != nullptr && (n == "full-wave" || n == "fullwave") &&
                                                   k + 2 < asked_.head.size() &&
                                                   normalize_word(asked_.head[k + 1]).starts_with("rectif") &&
                                                   (normalize_word(asked_.head[k + 2]) == "average" ||
                                                    normalize_word(asked_.head[k + 2]) == "mean") &&
                                                   output_word_set(*t).contains("rectified"))
            continue;
        if (std::vector<std::string_view> pieces = split_all(h, '-');
            pieces.size() > 1 && std::all_of(pieces.begin(), pieces.end(), [&](std::string_view p) { return assumed(normalize_word(p)); }))
            continue;
        // "the impulse response (coefficients)" of a design that gives an FIR's taps: the taps are both.
        if (const OutputSpec *t = target_output(); t != nullptr && output_word_set(*t).contains("tap") &&
                                                   ((n == "impulse" && k + 1 < asked_.head.size() &&
                                                     normalize_word(asked_.head[k + 1]) == "response") ||
                                                    (n == "response" && k > 0 && normalize_word(asked_.head[k - 1]) == "impulse") ||
                                                    n == "coefficient"))
            continue;
        // "the received signal level", "received signal strength": the power received, what RSL stands for.
        if (n == "signal" && k > 0 && k + 1 < asked_.head.size() && normalize_word(asked_.head[k - 1]) == "received" &&
            (normalize_word(asked_.head[k + 1]) == "level" || normalize_word(asked_.head[k + 1]) == "strength") &&
            c.contains("received") && c.contains("power"))
            continue;
        // "the DC level", "the DC component": the mean a capability calls the DC value.
        if (const OutputSpec *t = target_output(); t != nullptr && (n == "level" || n == "component") && k > 0 &&
                                                   normalize_word(asked_.head[k - 1]) == "dc" &&
                                                   unicode::lower(t->meaning).find("(dc)") != std::string::npos)
            continue;
        // "linear power gain" of an antenna: a gain given as a ratio of powers, where the capability knows no
        // amplitude gain.
        if (n == "power" && k + 1 < asked_.head.size() && normalize_word(asked_.head[k + 1]) == "gain" &&
            c.contains("gain") && c.contains("ratio") && !c.contains("amplitude") && !c.contains("voltage"))
            continue;
        // "signal-to-noise power ratio (linear)": a plain ratio chosen as the target is a ratio of powers,
        // where no result of the capability is an amplitude.
        const bool power_ratio = (n == "power" && k + 1 < asked_.head.size() && normalize_word(asked_.head[k + 1]) == "ratio") ||
                                 (n == "ratio" && k > 0 && normalize_word(asked_.head[k - 1]) == "power");
        if (const OutputSpec *t = target_output(); t != nullptr && power_ratio && !t->symbol.ends_with("_db") &&
                                                   (unicode::lower(t->meaning).find("linear") != std::string::npos ||
                                                    unicode::lower(t->meaning).find("ratio") != std::string::npos) &&
                                                   !c.contains("amplitude") && !c.contains("voltage"))
            continue;
        // "output-to-input voltage ratio?", "the output power as a fraction of the input": of a ratio P2/P1, the
        // output over the input is that ratio. ("input-to-output" is the ratio the other way round.)
        if (const OutputSpec *t = target_output(); t != nullptr && (n == "output-to-input" || n == "out-to-in" || n == "output") &&
                                                   asked_ratio_direction(tok_) == true &&
                                                   (t->meaning.ends_with("P2/P1") || t->meaning.ends_with("V2/V1")))
            continue;
        // "The signal amplitude is 200 times the noise amplitude. SNR in dB?": the signal over the noise, stated
        // as a ratio, is the SNR its conversion to dB gives. ("The noise is 200 times smaller than the signal"
        // states the ratio the other way round.)
        auto signal_before_noise = [&] {
            for (const QuestionToken &t : tok_) {
                if (t.lower == "noise")
                    return false;
                if (t.lower == "signal")
                    return true;
            }
            return false;
        };
        if (n == "snr" && signal_before_noise() && proc_.inputs.size() == 1 &&
            (proc_.inputs.front().meaning.starts_with("amplitude ratio") || proc_.inputs.front().meaning.starts_with("power ratio")) &&
            gives_value(out_.inputs, proc_.inputs.front().symbol))
            continue;
        // "Doppler frequency", "time span": the kind of the result chosen says nothing against it.
        // ("what rate does it appear to turn at": how often something happens is a frequency.)
        if (const OutputSpec *t = target_output(); t != nullptr && (n == t->kind || (n == "rate" && t->kind == "frequency")))
            continue;
        // "the load power", "total input power": where the asked quantity is, when the question names no
        // other place it could be.
        if (k + 1 < asked_.head.size() && out_.target && says_one_place(n))
            continue;
        // "noise sources of -90 and -93 dBm ... the combined noise power": a modifier the statement said of the
        // stated values, before the asking clause, says what they are, not which result; a reference ("rms")
        // still changes what the result means.
        static constexpr std::string_view kReferences[] = {"rms", "peak", "pp", "peaktopeak", "average", "mean", "effective", "instantaneous"};
        if (k + 1 < asked_.head.size() && out_.target && c.contains(normalize_word(asked_.head.back())) &&
            !one_of(kReferences, n) &&
            std::none_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) { return output_word_set(o).contains(n); })) {
            auto [start, end] = asked_clause(tok_);
            bool stated = false;
            for (std::size_t i = 0; i < start && !stated; ++i)
                stated = tok_[i].kind == TokenKind::Word && normalize_word(tok_[i].lower) == n;
            if (stated)
                continue;
        }
        // "how many bins away", "in samples away from the peak": a distance counted in the word before.
        if (n == "away" && k > 0 && c.contains(normalize_word(asked_.head[k - 1])))
            continue;
        // "the total output in dBm": the place alone, its amount in the unit of the asked result.
        if (k + 1 == asked_.head.size() && out_.target && output_in_asked_unit() == out_.target && says_one_place(n))
            continue;
        std::vector<std::string_view> synonyms = output_synonyms(n);
        // "spectral" of "spectrum": an adjective in -al of a word the capability uses.
        bool adjective = n.size() >= 7 && n.ends_with("al") && short_form_in(n.substr(0, n.size() - 2), c);
        // "Convolve x with h": the verb of a noun of the capability ("convolution") asks for what it does.
        const std::string *action = action_noun(model_, n);
        // "P_s", "f_s": a symbol of two letters is as short written with its subscript mark.
        std::string bare = n;
        std::erase(bare, '_');
        bool known = c.contains(n) || unicode::code_point_count(bare) < 3 || short_form_in(n, c) || adjective ||
                     (action && c.contains(*action)) ||
                     std::any_of(synonyms.begin(), synonyms.end(),
                                 [&](std::string_view s) { return c.contains(normalize_word(s)); });
        // "true-RMS", "best-case": a modifier no capability uses says nothing against the reading, when the
        // compound's last piece is the capability's word or no capability's either ("DFT-even" of a capability
        // with no periodic form still asks something the reading does not say).
        bool pieces_unused = false;
        if (!known && h.find('-') != std::string::npos) {
            known = pieces_unused = true;
            bool head_unused = false;
            for (std::string_view piece : split_all(h, '-')) {
                std::string p = normalize_word(piece);
                if (unicode::code_point_count(p) < 3 || is_stop_word(p) || is_generic_word(p))
                    continue;
                bool unused = !model_.word_weights.contains(p) && !model_.word_weights.contains(std::string(piece));
                known = known && (c.contains(p) || c.contains(std::string(piece)) || unused);
                pieces_unused = pieces_unused && unused;
                head_unused = unused;
            }
            known = known && (!head_unused || pieces_unused);
        }
        if (known && pieces_unused)
            continue;
        // "an average-responding meter", "a peak-reading voltmeter": how an instrument responds, said by the
        // capability's own word, names that result.
        if (!known && h.find('-') != std::string::npos) {
            static constexpr std::string_view kResponds[] = {"responding", "reading", "sensing", "indicating", "detecting"};
            std::vector<std::string_view> pieces = split_all(h, '-');
            if (pieces.size() == 2 && one_of(kResponds, pieces.back()) &&
                c.contains(normalize_word(pieces.front())))
                continue;
        }
        // "the windowed-sinc low-pass": a compound every piece of which the capability's method says names
        // the way it computes its result.
        if (!known && h.find('-') != std::string::npos) {
            WordSet method;
            add_words(method, proc_.method);
            std::vector<std::string_view> pieces = split_all(h, '-');
            if (pieces.size() > 1 && std::all_of(pieces.begin(), pieces.end(), [&](std::string_view p) {
                    std::string w = normalize_word(p);
                    return method.contains(w) || method.contains(std::string(p));
                }))
                continue;
        }
        // "FIR taps 1, -0.5, 0.25: DC gain": a filter said to have no feedback, of a capability that takes the
        // numerator and was given no denominator, is the filter it reads.
        if (!known && n == "fir" && input_named("b") &&
            gives_value(out_.inputs, "b") && !gives_value(out_.inputs, "a"))
            continue;
        // "lowpass" of "low-pass": a hyphenated word of the capability's name written joined.
        if (!known && h.find('-') == std::string::npos) {
            bool joined = false;
            for (const QuestionToken &t : tokenize_question(proc_.name))
                if (t.kind == TokenKind::Word && t.lower.find('-') != std::string::npos) {
                    std::string w = t.lower;
                    std::erase(w, '-');
                    joined = joined || w == n || normalize_word(w) == n;
                }
            if (joined)
                continue;
        }
        // "the difference (high-pass) outputs": a word glossed in brackets by a word of the target says the target.
        if (const OutputSpec *t = target_output(); !known && t != nullptr) {
            const WordSet words = output_word_set(*t);
            for (std::size_t i = 0; i + 3 < tok_.size() && !known; ++i) {
                if (tok_[i].kind != TokenKind::Word || normalize_word(tok_[i].lower) != n || tok_[i + 1].text != "(" ||
                    tok_[i + 3].text != ")" || tok_[i + 2].kind != TokenKind::Word)
                    continue;
                std::string g = normalize_word(tok_[i + 2].lower);
                std::vector<std::string_view> also = output_synonyms(g);
                known = words.contains(g) ||
                        std::any_of(also.begin(), also.end(), [&](std::string_view a) { return words.contains(normalize_word(a)); });
            }
            if (known)
                continue;
        }
        // A word no capability of the pack uses ("meet", "reconstruct") tells no other reading apart.
        if (!known && h.find('-') == std::string::npos && !model_.word_weights.contains(n))
            continue;
        if (!known) {
            doubt(fmt::format("the asked '{}' is not a word of this capability", n));
            break;
        }
    }
    if (asked_.complement.empty())
        return;
    WordSet x;
    add_words(x, proc_.name);
    for (const OutputSpec &o : proc_.outputs) {
        add_words(x, o.meaning);
        x.insert(normalize_word(unicode::lower(o.symbol)));
    }
    for (const InputSpec &in : proc_.inputs)
        add_words(x, in.meaning);
    add_words(x, proc_.keywords);
    x.insert(own_.begin(), own_.end());
    static constexpr std::string_view kCounts[] = {"two", "three", "four", "five", "six",
                                                   "seven", "eight", "nine", "ten", "several"};
    WordSet value_words; // words read as a value ("quarter-wave") are the value's, not the result's
    for (std::size_t k = 0; k < tok_.size(); ++k)
        if (used_[k] && tok_[k].kind == TokenKind::Word)
            value_words.insert(without_apostrophes(tok_[k].lower));
    // "the energy of the sequence": a capability that takes a list names it by what it is.
    bool takes_list = std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                                  [](const InputSpec &in) { return is_list_type(in.type); });
    const WordSet units_asked = units_asked_of_outputs();
    for (const std::string &q : asked_.complement) {
        if (value_words.contains(q) || (takes_list && (normalize_word(q) == "sequence" || normalize_word(q) == "signal")) ||
            units_asked.contains(q))
            continue;
        // "the gain for a constant input": what is fed in says nothing of which result.
        if (normalize_word(q) == "input")
            continue;
        // "316 times the input. How many dB of gain is that?": the ratio given is the gain whose level is asked
        // (a loss would ask the level with its sign turned).
        if (normalize_word(q) == "gain" && gives_value(out_.inputs, "ratio"))
            continue;
        // "for the first 5 samples" of a response: which of its samples.
        if (const OutputSpec *t = target_output(); t != nullptr && is_sample_sequence(*t) &&
            (asks_for_samples({q}) || q == "first" || q == "last" || q == "next"))
            continue;
        // "a third-order Butterworth high-pass": a compound that spells a choice of an input is that value,
        // not a result.
        if (std::string joined = normalize_word(q); q.find('-') != std::string::npos) {
            std::erase(joined, '-');
            if (std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                    return std::any_of(in.choices.begin(), in.choices.end(),
                                       [&](const std::string &c) { return unicode::lower(c) == joined; });
                }))
                continue;
        }
        for (std::string_view piece : split_all(q, '-')) {
            std::string p(piece);
            // "of two signals", "of H(z)": a count or a one-letter name says nothing of the result.
            if (p.empty() || is_stop_word(p) || is_generic_word(p) || x.contains(p) || assumed(normalize_word(p)) ||
                x.contains(normalize_word(p)) || unicode::code_point_count(p) < 2 || short_form_in(p, x) ||
                one_of(kCounts, p))
                continue;
            doubt(fmt::format(
                "the question asks about a result of '{}', which this capability does not name", p));
            return;
        }
    }
}

} // namespace reader

AskCandidate read_with_capability(const AskModel &model, const PackModel &pack, const Procedure &procedure,
                                  const std::vector<QuestionToken> &tokens) {
    if (std::optional<std::vector<QuestionToken>> own = tokens_in_input_units(procedure, tokens))
        return reader::Reader(model, pack, procedure, *own).run();
    return reader::Reader(model, pack, procedure, tokens).run();
}

} // namespace quvo
