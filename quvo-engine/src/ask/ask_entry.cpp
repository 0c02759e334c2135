// ask: a question in words read against the pack model, through documented forms or a general reading,
// and answered through the solver. Never fails: every refusal is a result with an outcome and a message.
#include "ask/ask_entry_parts.hpp"

namespace quvo {

const std::array<std::string_view, 27> NEGATION_WORDS = {
    "no",         "not",           "nor",
    "cant",       "dont",          "isnt",
    "wont",       "omit",          "never",
    "arent",      "except",        "ignore",
    "rather",     "cannot",        "doesnt",
    "without",    "neither",       "instead",
    "neglect",    "ignoring",      "shouldnt",
    "omitting",   "excluding",     "clockwise",
    "neglecting", "anticlockwise", "counterclockwise",
};

namespace entry_parts {

constexpr std::size_t kMaxFormMatches = 17;
constexpr std::size_t kMaxExaminedHits = 12;
constexpr float kReadCutOff = 0.3f;
constexpr std::size_t kMaxNamedBelowCutOff = 3;
constexpr float kNamedCutOff = 0.2f;

constexpr std::string_view kFormRefusal = "This documented question is not answered by the package: see the "
                                          "capability's guide for what it computes.";

// ASCII words one insertion, deletion, substitution or swap of neighbours apart.
bool one_edit_apart(std::string_view a, std::string_view b) {
    if (a == b)
        return false;
    if (a.size() > b.size())
        std::swap(a, b);
    if (b.size() - a.size() > 1)
        return false;
    std::size_t i = 0;
    while (i < a.size() && a[i] == b[i])
        ++i;
    if (a.size() == b.size()) {
        if (a.substr(i + 1) == b.substr(i + 1))
            return true;
        return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] && a.substr(i + 2) == b.substr(i + 2);
    }
    return a.substr(i) == b.substr(i + 1);
}

std::string form_key(const CompiledForm &form) {
    return form.key.empty() ? "!" + form.outcome : form.key;
}

bool same_values(const NamedInputs &a, const NamedInputs &b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].first != b[i].first || !(input_to_json(a[i].second) == input_to_json(b[i].second)))
            return false;
    }
    return true;
}

bool same_reading(const FormMatch &a, const FormMatch &b) {
    return a.form->target == b.form->target && same_values(a.values, b.values);
}

bool same_text_tokens(const std::vector<QuestionToken> &a, const std::vector<QuestionToken> &b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](const QuestionToken &x, const QuestionToken &y) { return x.text == y.text; });
}

void set_text(Json &result, std::string key, std::string_view text) {
    result.set(std::move(key), json_string(text));
}

Json form_refusal(std::string outcome) {
    Json result = ask_outcome(std::move(outcome), std::string(kFormRefusal));
    set_text(result, "reading", "form");
    return result;
}

Asker::Asker(const PackModel &pack, const AskModel &model, std::vector<QuestionToken> tokens)
    : pack_(pack), model_(model), tokens_(std::move(tokens)), written_(tokens_) {
    auto [start, end] = skip_request_phrases(tokens_);
    body_.assign(tokens_.begin() + static_cast<std::ptrdiff_t>(start),
                 tokens_.begin() + static_cast<std::ptrdiff_t>(end));
}

Json Asker::run() {
    std::vector<FormMatch> matches;
    for (const CompiledForm &form : model_.forms) {
        if (std::optional<NamedInputs> values = match_form(form, body_)) {
            matches.push_back({&form, std::move(*values)});
            if (matches.size() == kMaxFormMatches)
                break;
        }
    }
    if (!matches.empty())
        return choose_form(matches);
    return in_users_words(read_generally());
}

// A doubt quotes the word the reader compared ("sery", "snr"); the user is shown the word as typed.
Json Asker::in_users_words(Json result) const {
    const Json *m = result.find("message");
    if (!m || !m->is_string())
        return result;
    std::string text = m->as_string();
    for (std::size_t open = text.find(" '"); open != std::string::npos; open = text.find(" '", open + 2)) {
        std::size_t close = text.find('\'', open + 2);
        if (close == std::string::npos)
            break;
        std::string quoted = text.substr(open + 2, close - open - 2);
        for (const QuestionToken &t : written_)
            if (t.kind == TokenKind::Word && t.text != quoted && (t.lower == quoted || normalize_word(t.lower) == quoted)) {
                text.replace(open + 2, quoted.size(), t.text);
                break;
            }
    }
    result.set("message", Json::string(std::move(text)));
    return result;
}

AskCandidate Asker::form_reading(const FormMatch &m) const {
    AskCandidate c;
    c.capability = m.form->key;
    c.inputs = m.values; // a plain copy is a deep one
    c.target = m.form->target;
    if (const Procedure *p = find_capability(pack_.procedures, m.form->key)) {
        c.target = asked_output(*p, tokens_);
        // "the return loss of an antenna with a VSWR of 1.5": a result other than the primary leads the
        // answer where the general reading of the same words names it too.
        if (c.target && *c.target != p->primary) {
            AskCandidate general = read_with_capability(model_, pack_, *p, tokens_);
            c.target_named = general.target == c.target && (general.target_named || general.target_leads);
            // "the SNR in dB": the symbol said is that of the linear result, but the unit asked names
            // another; where the full reading of the same words names that one, it leads.
            if (general.target && general.target != c.target && general.target_named) {
                c.target = general.target;
                c.target_named = true;
            }
        }
    }
    return c;
}

Json Asker::choose_form(const std::vector<FormMatch> &matches) const {
    std::vector<const FormMatch *> answered;
    std::vector<std::string> refusals;
    std::set<std::string> key_set;
    for (const FormMatch &m : matches) {
        if (m.form->key.empty())
            refusals.push_back(m.form->outcome);
        else
            answered.push_back(&m);
        key_set.insert(form_key(*m.form));
    }
    std::vector<std::string> keys(key_set.begin(), key_set.end());

    // A documented refusal that the answered forms bear out.
    if (!answered.empty() && !refusals.empty() &&
        std::all_of(refusals.begin(), refusals.end(),
                    [&](const std::string &r) { return r == refusals[0]; }) &&
        !refusals[0].empty() && refusals[0] != "SOLVED" &&
        std::all_of(answered.begin(), answered.end(), [&](const FormMatch *m) {
            return m->form->key == answered[0]->form->key && same_reading(*m, *answered[0]);
        })) {
        Json result = answer_form(*answered[0]);
        const Json *outcome = result.find("outcome");
        if (outcome && outcome->is_string() && outcome->as_string() == refusals[0])
            return result;
    }

    // Several capabilities: a form written exactly as the question settles it.
    if (keys.size() > 1) {
        std::vector<const FormMatch *> exact;
        for (const FormMatch &m : matches) {
            if (same_text_tokens(m.form->tokens, body_))
                exact.push_back(&m);
        }
        if (!exact.empty() && std::all_of(exact.begin(), exact.end(), [&](const FormMatch *m) {
                return m->form->key == exact[0]->form->key &&
                       m->form->outcome == exact[0]->form->outcome && same_reading(*m, *exact[0]);
            })) {
            const CompiledForm &form = *exact[0]->form;
            if (!form.key.empty())
                return answer_form(*exact[0]);
            if (!form.outcome.empty() && form.outcome != "SOLVED")
                return form_refusal(form.outcome);
        }
    }

    if (keys.size() == 1 && std::all_of(matches.begin(), matches.end(), [&](const FormMatch &m) {
            return same_reading(m, matches[0]);
        })) {
        const CompiledForm &form = *matches[0].form;
        if (!form.key.empty())
            return answer_form(matches[0]);
        return form_refusal(form.outcome.empty() ? "UNRECOGNIZED_FORMAT" : form.outcome);
    }

    Json result = ask_outcome("AMBIGUOUS", "This question matches documented questions of different "
                                           "capabilities, or reads its values differently: choose one.");
    std::vector<std::string> ids;
    std::copy_if(keys.begin(), keys.end(), std::back_inserter(ids),
                 [](const std::string &k) { return !k.starts_with("!"); });
    result.set("alternatives", ask_alternatives(pack_, ids));
    set_text(result, "reading", "form");
    return result;
}

std::vector<std::vector<WordMatch>> Asker::query_words() const {
    std::vector<std::vector<WordMatch>> out;
    std::set<std::string> taken;
    for (std::size_t k = 0; k < body_.size(); ++k) {
        const QuestionToken &t = body_[k];
        if (t.kind != TokenKind::Word || labels_a_thing(body_, k))
            continue;
        std::string w = t.lower;
        std::erase(w, '\'');
        w = normalize_word(w);
        if (is_stop_word(w) || !taken.insert(w).second)
            continue;
        std::vector<WordMatch> matches{WordMatch{w, 1.0f}};
        if (std::optional<std::string_view> also = measure_word(&t))
            matches.push_back(WordMatch{std::string(*also), 1.0f});
        else if (const std::string *noun = action_noun(model_, w))
            matches.push_back(WordMatch{*noun, 1.0f});
        out.push_back(std::move(matches));
        if (out.size() == kMaxQueryWords)
            break;
    }
    return out;
}

// "ω", "rad/s" and "radians per second" name an angular frequency: they count as that word in the
// capabilities' scores.
std::optional<std::string_view> Asker::measure_word(const QuestionToken *t) const {
    std::size_t k = static_cast<std::size_t>(t - body_.data());
    auto word_at = [&](std::size_t j) { return j < body_.size() ? normalize_word(body_[j].lower) : std::string(); };
    std::string w = word_at(k);
    if (w == "omega")
        return "angular";
    // "Our ADC runs at 1 MS/s ... where does it show up?": where a sampled tone is seen is its apparent
    // frequency.
    static constexpr std::string_view kSeen[] = {"appear", "appears", "land", "lands", "fold", "folds"};
    static constexpr std::string_view kSeenUp[] = {"show", "shows", "end", "ends", "turn", "turns"};
    if ((one_of(kSeen, t->lower) || (word_at(k + 1) == "up" && one_of(kSeenUp, t->lower))) &&
        says_sampled_without_samples())
        return "apparent";
    // "how far apart (in time) can the samples be": the spacing of samples is the sampling interval.
    if (w == "far" && word_at(k + 1) == "apart" && says_sampled_without_samples())
        return "interval";
    // "what freq do I see", "which frequency is observed": the frequency seen after a sampler.
    static constexpr std::string_view kSee[] = {"see", "sees", "seen", "observe", "observes", "observed"};
    if (one_of(kSee, t->lower) && says_sampled_without_samples() &&
        [&] {
            for (std::size_t j = k; j > 0 && k - j < 6; --j)
                if (std::string b = word_at(j - 1); b == "frequency" || b == "freq")
                    return true;
            return false;
        }())
        return "apparent";
    // "4000π rad/s" states a value; only the unit asked names the result.
    if (k > 0 && (body_[k - 1].kind == TokenKind::Number || body_[k - 1].lower == "pi" || body_[k - 1].lower == "π"))
        return std::nullopt;
    if ((t->lower == "rad" && k + 2 < body_.size() && body_[k + 1].text == "/" && body_[k + 2].lower == "s") ||
        (w == "radian" && word_at(k + 1) == "per" && word_at(k + 2) == "second"))
        return "angular";
    return std::nullopt;
}

// The question says something is sampled or converted (a sampler, a rate in samples per second) and
// states no samples.
bool Asker::says_sampled_without_samples() const {
    bool sampled = false;
    for (std::size_t i = 0; i < body_.size(); ++i) {
        const QuestionToken &t = body_[i];
        if (t.kind == TokenKind::List)
            return false;
        if (t.kind != TokenKind::Word)
            continue;
        std::string_view w = t.lower;
        sampled = sampled || w.starts_with("sampl") || w == "adc" || w == "adcs" || w == "converter" ||
                  w.starts_with("digiti") || w == "sps" || w == "ksps" || w == "msps" || w == "fs" ||
                  w == "logging" || w == "logged" || w == "recorder" || w == "recording" || w == "codec" ||
                  (t.text.ends_with("S") && i + 1 < body_.size() && body_[i + 1].text == "/");
    }
    return sampled;
}

// Words engineers write for a word of the model: read as that word when the model does not know them.
std::optional<std::string_view> Asker::synonym(std::string_view w) {
    static constexpr std::pair<std::string_view, std::string_view> kSynonyms[] = {
        {"corner", "cutoff"},         {"attenuate", "attenuation"},
        {"attenuates", "attenuation"}, {"coeffs", "coefficients"},   {"coeff", "coefficient"},
        {"coefs", "coefficients"},    {"coef", "coefficient"},       {"lpf", "lowpass"},
        {"hpf", "highpass"},          {"bpf", "bandpass"},           {"bw", "bandwidth"},
        {"decibels", "db"},
        {"decibel", "db"},            {"probability", "rate"},       {"taps", "coefficients"},
        {"tx", "transmit"},           {"rx", "receive"},            {"swr", "vswr"},
        {"γ", "gamma"},               {"idft", "inverse dft"},      {"ifft", "inverse fft"},
        {"ihaar", "inverse haar"},    {"idwt", "inverse dwt"},
        {"cheby", "chebyshev"},       {"conv", "convolution"},      {"tustin", "bilinear"},
        {"xcorr", "cross correlation"}, {"nf", "noise figure"},  {"circ", "circular"},
        {"circconv", "circular convolution"}, {"cconv", "circular convolution"},
        {"cheby1", "chebyshev"}, {"cheby2", "chebyshev"}, {"cheb1", "chebyshev"},
        // Joined or hyphenated names of a result, and plurals written otherwise.
        {"noisefigure", "noise figure"}, {"pathloss", "path loss"}, {"dcgain", "dc gain"}, {"dc-gain", "dc gain"}, {"groupdelay", "group delay"}, {"zeroes", "zeros"},
        // "the largest excursion from zero": how far a signal swings is its peak.
        {"excursion", "peak"}, {"excursions", "peaks"},
        // The mean of the squares of a signal's samples is its average power.
        {"mean-square", "average power"}, {"mean-squared", "average power"},
        // Engineers' shorthand for a capability's own name.
        {"butter", "butterworth"}, {"lp", "lowpass"}, {"hp", "highpass"},
        {"sq", "square"}, {"rho", "reflection coefficient"}, {"ρ", "reflection coefficient"},
        // A capture or an acquisition of samples is a record of them.
        {"capture", "record"}, {"captures", "records"}, {"acquisition", "record"},
    };
    for (auto [from, to] : kSynonyms)
        if (w == from)
            return to;
    return word_abbreviation(w);
}

// "How many rad/s is that?", "in radians per second": a result asked in a unit that only one or two
// capabilities give is a word of theirs, though the question says no other.
void Asker::credit_asked_units(std::vector<AskCandidate> &candidates) const {
    std::optional<Dimension> asked;
    for (std::size_t k = 1; k < tokens_.size() && !asked; ++k) {
        if (tokens_[k - 1].lower != "many" && tokens_[k - 1].lower != "in")
            continue;
        std::string text;
        for (std::size_t j = k; j < std::min(tokens_.size(), k + 3); ++j) {
            text += tokens_[j].lower == "per" ? "/" : tokens_[j].text;
            if (normalize_word(tokens_[j].lower) == "radian")
                text = text.substr(0, text.size() - tokens_[j].text.size()) + "rad";
            if (normalize_word(tokens_[j].lower) == "second" && j > k)
                text = text.substr(0, text.size() - tokens_[j].text.size()) + "s";
            auto u = parse_unit(text);
            if (u && !is_dimensionless(u->dim) && j > k)
                asked = u->dim;
        }
    }
    if (!asked)
        return;
    for (AskCandidate &c : candidates) {
        const Procedure *p = c.target ? find_capability(pack_.procedures, c.capability) : nullptr;
        auto out = p ? std::find_if(p->outputs.begin(), p->outputs.end(),
                                    [&](const OutputSpec &o) { return o.symbol == *c.target; })
                     : std::vector<OutputSpec>::const_iterator();
        if (!p || out == p->outputs.end())
            continue;
        auto kind = pack_.kinds.find(out->kind);
        if (kind == pack_.kinds.end() || !same_dimension(kind->second.dim, *asked))
            continue;
        std::size_t givers = std::count_if(pack_.procedures.begin(), pack_.procedures.end(), [&](const Procedure &q) {
            return std::any_of(q.outputs.begin(), q.outputs.end(), [&](const OutputSpec &o) {
                auto k = pack_.kinds.find(o.kind);
                return k != pack_.kinds.end() && same_dimension(k->second.dim, *asked);
            });
        });
        if (givers <= 2)
            std::erase_if(c.doubts, [](const std::string &d) {
                return d == "the question says no word of this capability" ||
                       d == "the question says only words that many capabilities share";
            });
    }
}

// "How long is one cycle?", "between cycles": a cycle of a wave is its period. Not a duty cycle, nor
// "cycles per second" (hertz), nor a count of cycles ("10 cycles", "how many cycles").
void Asker::read_cycles_as_periods() {
    auto read = [](std::vector<QuestionToken> &tokens) {
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            QuestionToken &t = tokens[k];
            if (t.kind != TokenKind::Word || (t.lower != "cycle" && t.lower != "cycles"))
                continue;
            if (k > 0 && (tokens[k - 1].lower == "duty" || tokens[k - 1].lower == "many" ||
                          tokens[k - 1].kind == TokenKind::Number))
                continue;
            if (k + 1 < tokens.size() && (tokens[k + 1].lower == "per" || tokens[k + 1].text == "/"))
                continue;
            t.lower = t.text = t.lower == "cycle" ? "period" : "periods";
        }
        // "scales a constant input": a constant input is DC (not a time constant).
        for (std::size_t k = 0; k + 1 < tokens.size(); ++k) {
            static constexpr std::string_view kHeld[] = {"input", "signal", "level", "voltage"};
            if (tokens[k].lower == "constant" && one_of(kHeld, tokens[k + 1].lower) &&
                (k == 0 || tokens[k - 1].lower != "time"))
                tokens[k].lower = "dc", tokens[k].text = "DC";
        }
    };
    read(tokens_);
    read(body_);
}

// "the largest magnitude in [0.3, -1.7, 1.2]": with a written list and no word of a transform, a
// filter or a frequency, the largest magnitude is the samples' own peak absolute value.
void Asker::read_list_extremes(std::vector<QuestionToken> &tokens) {
    static constexpr std::string_view kExtreme[] = {"largest", "maximum", "max", "biggest", "highest", "greatest"};
    static constexpr std::string_view kOther[] = {
        "dft",      "fft",       "spectrum", "spectral",  "spectra",     "transform",   "transformed", "fourier",
        "bin",      "bins",      "frequency", "frequencies", "response", "harmonic",    "harmonics",   "pole",
        "poles",    "zeros",     "correlation", "correlate", "convolution", "convolve", "filter",      "filtered",
        "fir",      "iir",       "tap",      "taps",      "coefficient", "coefficients", "window",     "wavelet",
        "haar",     "dwt",       "periodogram", "psd",    "envelope",    "hilbert",     "hz",          "khz",
        "mhz",      "ghz",       "gain",     "output",    "reflection",  "impedance",   "inverse",     "idft",
        "ifft",     "idwt",      "h"};
    bool list = false;
    for (const QuestionToken &t : tokens) {
        if (t.kind == TokenKind::List && t.text.starts_with("["))
            list = true;
        if (one_of(kOther, t.lower) || t.text == "X" || t.text.starts_with("X[") || t.text.starts_with("|X"))
            return;
    }
    if (!list)
        return;
    for (std::size_t k = 0; k + 1 < tokens.size(); ++k) {
        if (!one_of(kExtreme, tokens[k].lower) || tokens[k + 1].lower != "magnitude")
            continue;
        tokens[k].lower = tokens[k].text = "peak";
        tokens[k + 1].lower = tokens[k + 1].text = "absolute";
    }
}

// "RX-433", "CONV-8": capitals glued by a dash to a whole number without a unit name a part; its
// letters are no word.
bool Asker::part_number_letters(const std::vector<QuestionToken> &tokens, std::size_t k) {
    const std::string &text = tokens[k].text;
    return k + 2 < tokens.size() && text.size() >= 2 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) &&
           tokens[k + 1].text == "-" && !tokens[k + 1].spaced && tokens[k + 2].kind == TokenKind::Number &&
           !tokens[k + 2].spaced && !read_unit_after(tokens, k + 2) &&
           !(k + 3 < tokens.size() && tokens[k + 3].lower.starts_with("db"));
}

// "True-RMS": an acronym of the model after a qualifier the model does not know is read as two words.
void Asker::split_qualified_acronym(std::vector<QuestionToken> &tokens, std::size_t &k) const {
    const std::string text = tokens[k].text;
    std::size_t dash = text.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 >= text.size() || text.find('-', dash + 1) != std::string::npos)
        return;
    std::string left = text.substr(0, dash), right = text.substr(dash + 1);
    auto letters = [](const std::string &w) { return std::all_of(w.begin(), w.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }); };
    auto capitals = [](const std::string &w) { return w.size() >= 2 && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'A' && c <= 'Z'; }); };
    if (!letters(left) || !letters(right))
        return;
    auto known = [&](const std::string &w) { return model_.word_weights.contains(normalize_word(unicode::lower(w))); };
    // The qualifier before it only ("DFT-even" is a window's own word, read whole).
    if (!capitals(right) || !known(right) || known(left) || capitals(left))
        return;
    if (is_stop_word(unicode::lower(left)) || is_stop_word(unicode::lower(right)))
        return;
    QuestionToken second = tokens[k];
    tokens[k].text = left;
    tokens[k].lower = unicode::lower(left);
    second.text = right;
    second.lower = unicode::lower(right);
    second.spaced = true;
    tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(k) + 1, std::move(second));
    ++k;
}

// "Hilbert-transformed": a compound the model does not know, of a rare name of the model and a known
// participle, is read as the two words; the name says the capability.
void Asker::split_named_compound(std::vector<QuestionToken> &tokens, std::size_t &k) const {
    const std::string text = tokens[k].text;
    std::size_t dash = text.find('-');
    if (tokens[k].kind != TokenKind::Word || dash == std::string::npos || dash == 0 || dash + 1 >= text.size() ||
        text.find('-', dash + 1) != std::string::npos)
        return;
    std::string left = unicode::lower(text.substr(0, dash)), right = unicode::lower(text.substr(dash + 1));
    auto letters = [](const std::string &w) {
        return w.size() >= 3 && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    };
    // A name ("Hilbert", "Haar") glued to a participle: "full-wave", "phase-shifted" stay whole.
    const char first = text.front();
    if (!letters(left) || !letters(right) || first < 'A' || first > 'Z' || !right.ends_with("ed") ||
        is_stop_word(left))
        return;
    auto weight = [&](const std::string &w) {
        auto it = model_.word_weights.find(normalize_word(w));
        return it == model_.word_weights.end() ? 0.0f : it->second;
    };
    if (weight(left) < rare_word_threshold(model_) || (weight(right) <= 0.0f && !is_english_word(right)) ||
        model_.word_weights.contains(normalize_word(left + right)))
        return;
    QuestionToken second = tokens[k];
    tokens[k].text = text.substr(0, dash);
    tokens[k].lower = left;
    second.text = text.substr(dash + 1);
    second.lower = right;
    second.spaced = true;
    tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(k) + 1, std::move(second));
    ++k;
}

// Coefficients labelled as such: "b = [...]", "taps 0.5, 0.5", "numerator [...]".
bool Asker::coefficients_written(const std::vector<QuestionToken> &tokens) {
    static constexpr std::string_view kLabels[] = {"taps",         "tap",         "kernel",    "weights",
                                                   "coefficients", "coefficient", "numerator", "denominator"};
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const std::string &w = tokens[k].lower;
        bool symbol = (w == "b" || w == "a" || w == "h") && k + 1 < tokens.size() &&
                      (tokens[k + 1].text == "=" || tokens[k + 1].text == ":");
        if (symbol || one_of(kLabels, w))
            return true;
    }
    return false;
}

// A synonym of several words ("idft": "inverse dft") is read as those words.
void Asker::read_synonyms() {
    auto read = [&](std::vector<QuestionToken> &tokens) {
        read_spelled_out_names(tokens);
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            QuestionToken &t = tokens[k];
            // "circularly convolve": the adverb says the name's own adjective.
            if (t.lower == "circularly" || t.lower == "cyclically") {
                t.lower = t.text = t.lower.substr(0, t.lower.size() - (t.lower == "circularly" ? 2 : 4));
                continue;
            }
            // "FSPL?": the initials of a result's name say that result, though the model knows them as a
            // word of its own.
            std::optional<std::string_view> to = result_initials(t.lower);
            if (!to && (t.kind != TokenKind::Word || model_.word_weights.contains(t.lower) ||
                        model_.word_weights.contains(normalize_word(t.lower)) || part_number_letters(tokens, k)))
                continue;
            if (!to)
                to = synonym(t.lower);
            // "3rd harm": after an ordinal, the shortened harmonic, not the damage.
            if (!to && (t.lower == "harm" || t.lower == "harms") && k > 0 &&
                (is_ordinal_suffix(tokens[k - 1].lower) || tokens[k - 1].lower == "fundamental"))
                to = t.lower == "harm" ? "harmonic" : "harmonics";
            // "a 3-point averager": one of the last M samples is a moving average, where no coefficients
            // are written for it ("the averager has b = [0.5, 0.5]").
            if (!to && (t.lower == "averager" || t.lower == "averagers") && !coefficients_written(tokens))
                to = "moving average";
            // "an M = 3 MA filter": capitals before a filter are its initials, not megaamperes.
            if (!to && t.text == "MA" && k + 1 < tokens.size() &&
                (tokens[k + 1].lower == "filter" || tokens[k + 1].lower == "smoother" || tokens[k + 1].lower == "smoothing"))
                to = "moving average";
            // "Av = 250": the voltage gain's symbol, a voltage ratio; a gain still where it is written in
            // dB. ("Ap" is as often a filter's passband ripple.)
            if (!to && t.text == "Av" && k + 1 < tokens.size() &&
                (tokens[k + 1].text == "=" || tokens[k + 1].text == ":" || tokens[k + 1].kind == TokenKind::Number)) {
                bool in_db = false;
                for (std::size_t j = k + 1; j < std::min(tokens.size(), k + 4); ++j)
                    in_db = in_db || tokens[j].lower.starts_with("db") || tokens[j].lower.starts_with("decibel");
                to = in_db ? "voltage gain" : "voltage ratio";
            }
            if (!to) {
                split_qualified_acronym(tokens, k);
                split_named_compound(tokens, k);
                continue;
            }
            std::size_t blank = to->find(' ');
            t.lower = t.text = std::string(to->substr(0, blank));
            while (blank != std::string_view::npos) {
                std::size_t next = to->find(' ', blank + 1);
                QuestionToken more = tokens[k];
                more.lower = more.text = std::string(to->substr(blank + 1, next - blank - 1));
                more.spaced = true;
                tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(k) + 1, std::move(more));
                ++k;
                blank = next;
            }
        }
    };
    read(tokens_);
    read(body_);
}

// A word that neither the model nor an English word list knows, one edit (a letter added, dropped,
// changed, or two neighbours swapped) away from exactly one word the model knows ("Nyqist", "eror",
// "wavelenght"), is read as that word. An ordinary word ("apples") is never turned into a model word.
void Asker::correct_typos() {
    // Engineers' names of small filters that no English word list holds; one edit from "difference",
    // "differencer" is still the filter.
    static constexpr std::string_view kFilterNouns[] = {"differencer", "differencers", "differentiator",
                                                        "differentiators"};
    auto correct = [&](std::vector<QuestionToken> &tokens) {
        // "1 Gbit/s": the unit read after a number is no misspelt word.
        std::vector<std::uint8_t> unit(tokens.size(), 0);
        for (std::size_t k = 0; k < tokens.size(); ++k)
            if (tokens[k].kind == TokenKind::Number)
                if (std::optional<UnitReading> u = read_unit_after(tokens, k))
                    for (std::size_t j = k + 1; j <= k + u->count && j < tokens.size(); ++j)
                        unit[j] = 1;
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            QuestionToken &t = tokens[k];
            // "2 Vrms" is a unit with its reference, no misspelt word.
            if (t.kind != TokenKind::Word || t.lower.find('-') != std::string::npos || unit[k] ||
                (k > 0 && tokens[k - 1].kind == TokenKind::Number && voltage_with_reference(t.text)))
                continue;
            std::string w = t.lower;
            std::erase(w, '\'');
            if (unicode::code_point_count(w) < 4 || is_stop_word(w) || model_.word_weights.contains(w) ||
                model_.word_weights.contains(normalize_word(w)) || is_english_word(w) ||
                one_of(kFilterNouns, w) ||
                !std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
                continue;
            if (std::optional<std::string> near = single_edit_match(w))
                t.lower = t.text = *near;
        }
    };
    correct(tokens_);
    correct(body_);
}

std::optional<std::string> Asker::single_edit_match(const std::string &w) const {
    std::optional<std::string> found;
    std::string n = normalize_word(w);
    for (const std::string &v : model_.vocabulary) {
        if (v.size() < 4 || !(one_edit_apart(w, v) || one_edit_apart(n, v)))
            continue;
        if (found && *found != v)
            return std::nullopt;
        found = v;
    }
    return found;
}

// "|X(1)|" of x = [...]: a capital sequence name with a whole number in round brackets is written
// "X[1]", where the lower-case name is a sequence the question gives.
void Asker::read_round_indices(std::vector<QuestionToken> &tokens) {
    for (std::size_t i = 0; i + 3 < tokens.size(); ++i) {
        const QuestionToken &t = tokens[i];
        const QuestionToken &n = tokens[i + 2];
        if (t.kind != TokenKind::Word || t.text.size() != 1 || t.text[0] < 'A' || t.text[0] > 'Z' ||
            tokens[i + 1].text != "(" || tokens[i + 1].spaced || n.kind != TokenKind::Number || n.spaced ||
            !std::all_of(n.text.begin(), n.text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }) ||
            tokens[i + 3].text != ")" || tokens[i + 3].spaced)
            continue;
        bool sequence = false;
        for (std::size_t j = 0; j + 2 < tokens.size() && !sequence; ++j)
            sequence = tokens[j].kind == TokenKind::Word && tokens[j].text == t.lower &&
                       (tokens[j + 1].text == "=" || (tokens[j + 1].kind == TokenKind::List && tokens[j + 2].text == "="));
        if (!sequence)
            continue;
        tokens[i + 1] = QuestionToken{"[" + n.text + "]", "[" + n.text + "]", std::numeric_limits<double>::quiet_NaN(),
                                      false, TokenKind::List};
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 2, tokens.begin() + static_cast<std::ptrdiff_t>(i) + 4);
    }
}

// "|X[k]|", "|H|", "|Γ| = 0.5": bars around a name are its magnitude.
void Asker::read_magnitude_bars(std::vector<QuestionToken> &tokens) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].text != "|")
            continue;
        std::size_t close = i + 1;
        while (close < tokens.size() && close <= i + 4 && tokens[close].text != "|" &&
               tokens[close].kind != TokenKind::Number)
            ++close;
        if (close == i + 1 || close >= tokens.size() || tokens[close].text != "|" ||
            tokens[i + 1].kind != TokenKind::Word)
            continue;
        tokens[i] = QuestionToken{"magnitude", "magnitude", std::numeric_limits<double>::quiet_NaN(),
                                  tokens[i].spaced, TokenKind::Word};
        tokens[i + 1].spaced = true;
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(close));
        i = close - 1;
    }
}

// "∠H", "arg H", "arg X(f)": the angle sign, or "arg" before a capital's name, asks for the phase of
// what it marks, as bars ask its magnitude; "∠Γ" is the angle of the reflection coefficient.
void Asker::read_angle_marks(std::vector<QuestionToken> &tokens) {
    static const std::string kAngle = "\u2220";
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        QuestionToken &t = tokens[i];
        bool glued = t.text.size() > kAngle.size() && t.text.starts_with(kAngle);
        bool sign = t.text == kAngle && i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Word;
        bool arg = t.lower == "arg" && i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Word &&
                   unicode::code_point_count(tokens[i + 1].text) == 1 &&
                   unicode::lower(tokens[i + 1].text) != tokens[i + 1].text;
        if (!glued && !sign && !arg)
            continue;
        std::string rest = glued ? t.text.substr(kAngle.size()) : tokens[i + 1].text;
        std::string what = unicode::lower(rest) == "\u03b3" || unicode::lower(rest) == "gamma" ? "angle" : "phase";
        QuestionToken mark{what, what, std::numeric_limits<double>::quiet_NaN(), t.spaced, TokenKind::Word};
        if (glued) {
            QuestionToken named = t;
            named.text = rest;
            named.lower = unicode::lower(rest);
            named.spaced = true;
            t = mark;
            tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(named));
        } else {
            t = mark;
            tokens[i + 1].spaced = true;
        }
        ++i;
    }
}

// "how much ends up in the sidebands", "total gain end to end": idioms of where a thing is and of the whole
// chain. Read word by word, "end" would be asked for; "ends up in" says "is in", "end to end" "overall".
// A wavelet's difference coefficients are its detail coefficients.
void Asker::read_idioms(std::vector<QuestionToken> &tokens) {
    auto word = [&](std::size_t i, std::string_view w) { return i < tokens.size() && tokens[i].lower == w; };
    auto set = [&](std::size_t i, std::string_view w) {
        tokens[i].text = tokens[i].lower = std::string(w);
        tokens[i].kind = TokenKind::Word;
    };
    static constexpr std::string_view kIn[] = {"in", "into", "inside", "within", "on", "at", "as", "in-band"};
    static constexpr std::pair<std::string_view, std::string_view> kEnd[] = {
        {"end", "be"}, {"ends", "is"}, {"ended", "was"}, {"ending", "being"}};
    // "the difference coefficients" of a wavelet step are its details; "the difference between the largest
    // and smallest coefficient" is arithmetic, no result.
    const bool wavelet = std::any_of(tokens.begin(), tokens.end(), [](const QuestionToken &t) {
        return t.lower == "haar" || t.lower == "wavelet" || t.lower == "dwt";
    });
    static constexpr std::string_view kOfDetails[] = {"coefficients", "coefficient", "outputs", "output", "terms", "values", "band", "("};
    for (std::size_t i = 0; wavelet && i + 1 < tokens.size(); ++i)
        if ((tokens[i].lower == "difference" || tokens[i].lower == "differences") &&
            one_of(kOfDetails, tokens[i + 1].lower))
            set(i, tokens[i].lower == "difference" ? "detail" : "details");
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (word(i, "end-to-end") || (word(i, "end") && word(i + 1, "to") && word(i + 2, "end"))) {
            bool three = word(i, "end");
            set(i, "overall");
            if (three)
                tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1), tokens.begin() + static_cast<std::ptrdiff_t>(i + 3));
            continue;
        }
        // Only before the place it names: "where does it end up?" keeps its placing verb.
        if (!word(i + 1, "up") || i + 2 >= tokens.size() || !one_of(kIn, tokens[i + 2].lower))
            continue;
        for (auto [from, to] : kEnd)
            if (tokens[i].lower == from) {
                set(i, to);
                tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1));
                break;
            }
    }
}

// "the 90-degree phase-shifted sequence", "shifted by 90 degrees": samples a quarter cycle behind are their
// Hilbert transform, and are read as that name. Not a phase shift said of anything but stated samples.
void Asker::read_quarter_cycle_shifts(std::vector<QuestionToken> &tokens) {
    const bool samples = std::any_of(tokens.begin(), tokens.end(), [](const QuestionToken &t) { return t.kind == TokenKind::List; }) ||
                         std::count_if(tokens.begin(), tokens.end(), [](const QuestionToken &t) { return t.kind == TokenKind::Number; }) >= 4;
    if (!samples)
        return;
    auto hilbert = [](const QuestionToken &t) {
        return QuestionToken{"hilbert", "Hilbert", std::numeric_limits<double>::quiet_NaN(), t.spaced, TokenKind::Word};
    };
    auto degree = [](const QuestionToken &t) {
        return t.text == "-" || t.text == "\u00b0" || t.lower == "degree" || t.lower == "degrees" || t.lower == "deg" ||
               t.lower == "phase";
    };
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string &w = tokens[i].lower;
        if (tokens[i].kind != TokenKind::Word)
            continue;
        if (w != "shifted" && w != "phase-shifted" && w != "shift" && w != "phase-shift")
            continue;
        // "90-degree phase-shifted": the angle before the word.
        std::size_t j = i;
        while (j > 0 && i - j < 4 && degree(tokens[j - 1]))
            --j;
        if (j > 0 && tokens[j - 1].kind == TokenKind::Number && tokens[j - 1].value == 90.0) {
            tokens[j - 1] = hilbert(tokens[j - 1]);
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(j), tokens.begin() + static_cast<std::ptrdiff_t>(i + 1));
            i = j - 1;
            continue;
        }
        // "shifted by 90 degrees": the angle after it.
        std::size_t k = i + 1;
        if (k < tokens.size() && tokens[k].lower == "by")
            ++k;
        if (k < tokens.size() && tokens[k].kind == TokenKind::Number && tokens[k].value == 90.0) {
            std::size_t e = k + 1;
            while (e < tokens.size() && e - k < 3 && degree(tokens[e]) && tokens[e].lower != "phase")
                ++e;
            tokens[i] = hilbert(tokens[i]);
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1), tokens.begin() + static_cast<std::ptrdiff_t>(e));
        }
    }
}

// "X[1] of x = [1, 2, 3, 4]": a sequence's name in capitals, with a whole number for index, is a bin of
// its DFT ("X[k]" is every bin or one: the reading asks).
void Asker::read_transform_names(std::vector<QuestionToken> &tokens) {
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        const QuestionToken &t = tokens[i];
        if (t.kind != TokenKind::Word || t.text.size() != 1 || t.text[0] < 'A' || t.text[0] > 'Z' ||
            tokens[i + 1].kind != TokenKind::List || tokens[i + 1].spaced || tokens[i + 1].text.size() < 3 ||
            !std::all_of(tokens[i + 1].text.begin() + 1, tokens[i + 1].text.end() - 1,
                         [](char ch) { return ch >= '0' && ch <= '9'; }) ||
            (i > 0 && tokens[i - 1].lower == "dft"))
            continue;
        bool sequence = false;
        for (std::size_t j = 0; j + 1 < tokens.size(); ++j)
            sequence = sequence || (tokens[j].kind == TokenKind::Word && tokens[j].text == t.lower &&
                                    (tokens[j + 1].text == "=" || tokens[j + 1].kind == TokenKind::List));
        // "|X[3]| of the sequence 1, 1, 0, 0": a sequence written unnamed, as a list or a run of numbers.
        for (std::size_t j = 0; j < tokens.size() && !sequence; ++j)
            sequence = j != i + 1 &&
                       ((tokens[j].kind == TokenKind::List && tokens[j].text.find(',') != std::string::npos) ||
                        (j + 4 < tokens.size() && tokens[j].kind == TokenKind::Number && tokens[j + 1].text == "," &&
                         tokens[j + 2].kind == TokenKind::Number && tokens[j + 3].text == "," &&
                         tokens[j + 4].kind == TokenKind::Number));
        if (!sequence)
            continue;
        tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(i),
                      QuestionToken{"dft", "dft", std::numeric_limits<double>::quiet_NaN(), t.spaced, TokenKind::Word});
        tokens[i + 1].spaced = true;
        ++i;
    }
}

// "T = 250 us -> f?", "y for b = [1], a = [1, -0.8], x = [...]": one-letter names, each given a value,
// that are all inputs of one capability, and the others its outputs, tie the question to it.
bool Asker::symbols_of_one_procedure() const {
    auto one_letter = [](const QuestionToken &t) {
        return t.kind == TokenKind::Word && unicode::code_point_count(t.text) == 1;
    };
    for (const Procedure &p : pack_.procedures) {
        std::size_t assigned = 0;
        bool all_own = true, asked = false;
        for (std::size_t i = 0; i < tokens_.size() && all_own; ++i) {
            // "Vp = 170 V -> Vpp?": a longer name counts where it is written exactly as a symbol of
            // this capability, given a value, or asked at the end of the line; a longer name given a
            // value that is no input of it ties the line elsewhere.
            // "170 V": a unit after a value is no name.
            if (one_letter(tokens_[i]) && i > 0 && tokens_[i - 1].kind == TokenKind::Number &&
                read_unit_after(tokens_, i - 1))
                continue;
            // "h[n] of H(z) with b = [..]": the system's name in z, not followed by "=", says whose the
            // symbols are; it is no symbol of its own.
            if (one_letter(tokens_[i]) && tokens_[i].text[0] >= 'A' && tokens_[i].text[0] <= 'Z' &&
                i + 3 < tokens_.size() && tokens_[i + 1].text == "(" && !tokens_[i + 1].spaced &&
                tokens_[i + 2].lower == "z" && tokens_[i + 3].text == ")" &&
                (i + 4 == tokens_.size() || tokens_[i + 4].text != "=")) {
                i += 3;
                continue;
            }
            if (!one_letter(tokens_[i])) {
                const QuestionToken &t = tokens_[i];
                if (t.kind != TokenKind::Word || i + 1 >= tokens_.size())
                    continue;
                bool valued = tokens_[i + 1].text == "=" && i + 2 < tokens_.size() &&
                              (tokens_[i + 2].kind == TokenKind::Number || tokens_[i + 2].kind == TokenKind::List);
                bool closing = tokens_[i + 1].text == "?" && i + 2 == tokens_.size();
                auto exact = [&](const auto &specs) {
                    return std::any_of(specs.begin(), specs.end(), [&](const auto &s) { return s.symbol == t.text; });
                };
                if (valued && exact(p.inputs))
                    ++assigned;
                else if (valued)
                    all_own = false;
                else if (closing && exact(p.outputs))
                    asked = true;
                continue;
            }
            // "x[n] = {1, 2}": the index written after the name.
            const QuestionToken *next = i + 1 < tokens_.size() ? &tokens_[i + 1] : nullptr;
            bool indexed = next && next->kind == TokenKind::List && !next->spaced && next->text.size() == 3 &&
                           std::isalpha(static_cast<unsigned char>(next->text[1]));
            std::size_t j = i + (indexed ? 2 : 1);
            // "= {1, 2}": a list in braces.
            bool given = j + 1 < tokens_.size() && tokens_[j].text == "=" &&
                         (tokens_[j + 1].kind == TokenKind::Number || tokens_[j + 1].kind == TokenKind::List ||
                          (tokens_[j + 1].text == "{" && j + 2 < tokens_.size() && tokens_[j + 2].kind == TokenKind::Number));
            auto named = [&](const auto &specs) {
                return std::any_of(specs.begin(), specs.end(), [&](const auto &s) { return s.symbol == tokens_[i].text; });
            };
            // "a two-tap averager with b = [..]": the article, no symbol.
            if (tokens_[i].text == "a" && !given && !indexed && next && next->kind != TokenKind::Symbol)
                continue;
            if (given && named(p.inputs))
                ++assigned;
            else if (!given && named(p.outputs))
                asked = true;
            // "y[n] = x[n] * h[n]": an indexed input named in the asked expression, given elsewhere.
            else if (!given && indexed && named(p.inputs))
                continue;
            else
                all_own = false;
        }
        if (all_own && asked && assigned > 0)
            return true;
    }
    return false;
}

Json Asker::read_generally() {
    read_round_indices(tokens_);
    read_round_indices(body_);
    read_magnitude_bars(tokens_);
    read_magnitude_bars(body_);
    read_angle_marks(tokens_);
    read_angle_marks(body_);
    read_transform_names(tokens_);
    read_transform_names(body_);
    read_idioms(tokens_);
    read_idioms(body_);
    read_quarter_cycle_shifts(tokens_);
    read_quarter_cycle_shifts(body_);
    read_synonyms();
    read_variant_names(tokens_);
    read_variant_names(body_);
    read_cycles_as_periods();
    read_list_extremes(tokens_);
    read_list_extremes(body_);
    correct_typos();
    std::vector<std::vector<WordMatch>> query = query_words();
    std::vector<CapScore> hits = score_capabilities(model_, query);
    if (hits.empty()) {
        return ask_outcome("UNRECOGNIZED_FORMAT",
                           "No capability of this model matches these words. Search the "
                           "capabilities or use one of the documented examples.");
    }
    // "integrate x^2": a question that only a one-letter word ties to a capability is not read.
    std::size_t words = query.size();
    std::erase_if(query, [](const std::vector<WordMatch> &q) {
        return q.empty() || unicode::code_point_count(q.front().word) < 2;
    });
    // A difference equation written whole ("y[n] = x[n] + 0.8 y[n-1]") ties it however short its words.
    if (query.size() != words && score_capabilities(model_, query).empty() &&
        reader::procedures_taking_expressions(pack_, tokens_).empty() && !symbols_of_one_procedure())
        return out_of_scope(hits);

    std::vector<AskCandidate> candidates;
    std::vector<std::string> notes;
    if (!pack_.relations.empty()) {
        FormulaReadings formulas = read_with_formulas(model_, pack_, tokens_, hits);
        candidates = std::move(formulas.readings);
        notes = std::move(formulas.notes);
    }
    auto read = [&](const Procedure &p, float hit_score) {
        AskCandidate c = read_with_capability(model_, pack_, p, tokens_);
        c.score = hit_score + c.reading_score;
        for (const std::string &note : notes) {
            if (note.starts_with("the wording"))
                c.doubts.push_back(note);
        }
        candidates.push_back(std::move(c));
    };
    for (std::size_t i : examined_hits(hits)) {
        if (hits[i].index >= model_.capabilities.size())
            continue;
        if (const Procedure *p = find_capability(pack_.procedures, model_.capabilities[hits[i].index].id))
            read(*p, hits[i].score);
    }
    // "Filter [1, 2, 3] through H(z) = ...": a capability that takes a system or signal written as an
    // expression, or a ratio of two stated levels, reads the question too when some word of the
    // question matched it, however weakly.
    std::vector<const Procedure *> extra = reader::procedures_taking_expressions(pack_, tokens_);
    for (const Procedure *p : reader::procedures_taking_a_stated_ratio(pack_, tokens_))
        extra.push_back(p);
    for (const Procedure *p : extra) {
        if (std::any_of(candidates.begin(), candidates.end(), [&](const AskCandidate &c) { return c.capability == p->key; }))
            continue;
        auto hit = std::find_if(hits.begin(), hits.end(), [&](const CapScore &h) {
            return h.index < model_.capabilities.size() && model_.capabilities[h.index].id == p->key;
        });
        if (hit != hits.end())
            read(*p, hit->score);
    }
    // "pass x = [...] through the recursive filter with numerator [...] and denominator [...]": an order to
    // pass a signal through a system reads every capability that gives a system's output for an input.
    if (orders_passing_through(tokens_))
        for (const Procedure &p : pack_.procedures) {
            if (unicode::lower(p.name).find("output") == std::string::npos ||
                std::none_of(p.inputs.begin(), p.inputs.end(), [](const InputSpec &in) {
                    return is_list_type(in.type) && unicode::lower(in.meaning).find("input samples") != std::string::npos;
                }) ||
                std::any_of(candidates.begin(), candidates.end(), [&](const AskCandidate &c) { return c.capability == p.key; }))
                continue;
            auto hit = std::find_if(hits.begin(), hits.end(), [&](const CapScore &h) {
                return h.index < model_.capabilities.size() && model_.capabilities[h.index].id == p.key;
            });
            read(p, hit != hits.end() ? hit->score : 0.0f);
        }
    // "X[k] = 0, 4, 0, 4: what time samples give it?": the inverse of a transform read, though no word of
    // direction weighed for it.
    for (const Procedure *p : inverses_asked_for(pack_, model_, tokens_, written_, candidates)) {
        if (std::any_of(candidates.begin(), candidates.end(), [&](const AskCandidate &c) { return c.capability == p->key; }))
            continue;
        auto hit = std::find_if(hits.begin(), hits.end(), [&](const CapScore &h) {
            return h.index < model_.capabilities.size() && model_.capabilities[h.index].id == p->key;
        });
        read(*p, hit != hits.end() ? hit->score : 0.0f);
    }

    // "In which bin does the energy of [1, 0, -1, 0] end up?": where no reading takes every stated value and
    // finds what is asked, a capability that does, taking the stated list and giving the result the asked
    // words name, reads the question too, though its words weighed little.
    // ("ADC dump: 512, 515, 509. The DC value?": a filter's DC gain that the words say is a signal's level
    // finds nothing.)
    auto takes_all_and_finds = [](const AskCandidate &c) {
        return c.target && !misses_asked_result(c) && c.needs.empty() && c.unread == 0 &&
               std::none_of(c.doubts.begin(), c.doubts.end(), [](const std::string &d) {
                   return d.starts_with("the question asks the DC level of a signal");
               });
    };
    // "by how many samples is the echo delayed relative to the pulse": how late one list comes is a lag,
    // which a capability giving a lag of two lists tells, the lists written bare ("0, 0.1, 0.9") too.
    static constexpr std::string_view kLate[] = {"late", "later", "delayed", "behind", "lagging"};
    // The delay between a received and a sent signal is a lag as well.
    const bool pair_delay = pair_delay_said(tokens_, 0, tokens_.size());
    const bool late = pair_delay || std::any_of(tokens_.begin(), tokens_.end(), [](const QuestionToken &t) {
        return t.kind == TokenKind::Word && one_of(kLate, t.lower);
    });
    bool comma_run = false;
    for (std::size_t k = 0; late && k + 2 < tokens_.size(); ++k)
        comma_run = comma_run || (tokens_[k].kind == TokenKind::Number && tokens_[k + 1].text == "," &&
                                  tokens_[k + 2].kind == TokenKind::Number);
    // "ADC dump: 2.1, 2.3, 1.9, 2.0, 2.2 V. What's the DC offset?": readings written bare, three or more
    // apart by commas, are a list as much as one in brackets.
    const bool lists = states_a_list() || bare_run_of_readings();
    if ((lists || comma_run) && std::none_of(candidates.begin(), candidates.end(), takes_all_and_finds)) {
        const std::vector<std::string> asked = lists ? asked_word_forms(asked_phrase(tokens_).head) : std::vector<std::string>();
        auto gives_lag = [&](const Procedure &p) {
            return late && std::count_if(p.inputs.begin(), p.inputs.end(), [](const InputSpec &in) { return in.type == "vector"; }) == 2 &&
                   std::any_of(p.outputs.begin(), p.outputs.end(), [](const OutputSpec &o) { return o.meaning.starts_with("lag "); });
        };
        for (const Procedure &p : pack_.procedures) {
            if ((asked.empty() && !gives_lag(p)) || std::any_of(candidates.begin(), candidates.end(), [&](const AskCandidate &c) { return c.capability == p.key; }) ||
                std::none_of(p.inputs.begin(), p.inputs.end(), [](const InputSpec &in) { return in.type == "vector"; }) ||
                (!gives_lag(p) && std::none_of(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &o) {
                    return asked_words_name_result(p, o.symbol, asked, false);
                })))
                continue;
            auto hit = std::find_if(hits.begin(), hits.end(), [&](const CapScore &h) {
                return h.index < model_.capabilities.size() && model_.capabilities[h.index].id == p.key;
            });
            read(p, hit != hits.end() ? hit->score : 0.0f);
            AskCandidate &c = candidates.back();
            // The delay asked between a sent and a received signal is the lag of the peak; what else the
            // reading doubts (which list is which) stands.
            if (pair_delay && gives_lag(p)) {
                std::erase_if(c.doubts, [](const std::string &d) {
                    return d == "the question asks about a result of 'delay', which this capability does not name" ||
                           d == "the question asks about a result of 'lag', which this capability does not name";
                });
                for (const OutputSpec &o : p.outputs)
                    if (o.meaning.starts_with("lag "))
                        c.target = o.symbol;
            }
            if (!takes_all_and_finds(c) || !places_a_list(c))
                candidates.pop_back();
        }
    }
    drop_untold_words(candidates);
    settle_soft_doubts(candidates);
    doubt_size_of_place(candidates);
    sort_candidates(candidates);
    // A reading that places every stated value and needs nothing ranks above one that does not.
    std::stable_partition(candidates.begin(), candidates.end(),
                          [](const AskCandidate &c) { return c.needs.empty() && c.unread == 0; });
    read_qualifiers(pack_, written_, candidates);
    doubt_negations(pack_, model_, tokens_, candidates);
    doubt_assumed_away(pack_, written_, candidates);
    doubt_unread_words(pack_, model_, tokens_, written_, candidates);
    doubt_samples_in_other_units(pack_, written_, candidates);
    credit_asked_units(candidates);
    doubt_rival_words(candidates);
    doubt_named_siblings(candidates);
    doubt_analog_of_sampled(candidates);
    doubt_context_words(candidates);
    doubt_synonyms_of_others(candidates);
    doubt_sequences_of_others(candidates);
    drop_words_of_ruled_out(candidates);
    settle_pointed_readings(candidates);
    read_response_at_zero_frequency(candidates);
    credit_inverse_readings(pack_, model_, tokens_, written_, candidates);
    if (!pack_.relations.empty() &&
        std::any_of(candidates.begin(), candidates.end(), [&](const AskCandidate &c) {
            return c.complete() && find_capability(pack_.relations, c.capability);
        }))
        retain_formula_candidates(candidates, pack_.relations);
    write_debug_lines(candidates);
    return doubt_no_frequency(doubt_other_scheme(doubt_result_said_aside(
        doubt_named_other(doubt_fraction_above_whole(doubt_unsummed_total(doubt_other_part(choose(candidates, hits, notes))))))));
}

// A word this capability does not mention is a doubt only when it tells another reading apart: some
// other capability read for this question knows the word and finds the asked result. A word that no
// rival reading owns ("the period of a 50 Hz sine") says nothing against this one.
void Asker::drop_untold_words(std::vector<AskCandidate> &candidates) const {
    static constexpr std::string_view kHead = "the question asks about '";
    static constexpr std::string_view kTail = "', which this capability does not mention";
    static constexpr std::string_view kOfHead = "the question asks about a result of '";
    static constexpr std::string_view kOfTail = "', which this capability does not name";
    static constexpr std::string_view kSibling = "the question does not say '";
    static constexpr std::string_view kFrom = "', which tells this capability from ";
    // A capability that takes the same inputs reads the question too and finds what it asks.
    auto finds = [](const AskCandidate &o) {
        return o.target && std::none_of(o.doubts.begin(), o.doubts.end(), [](const std::string &d) {
                   return d.starts_with("the asked '") || d.starts_with("the question does not say which") ||
                          d.starts_with("the result is the '") || d.starts_with("the question calls the list '");
               });
    };
    auto asked_unknown = [](const AskCandidate &o) {
        return std::any_of(o.doubts.begin(), o.doubts.end(), [](const std::string &d) {
            return d.starts_with("the asked '") && d.ends_with("' is not a word of this capability");
        });
    };
    auto sibling_reads = [&](const AskCandidate &c) {
        const Procedure *p = find_capability(pack_.procedures, c.capability);
        if (!p)
            return true;
        std::vector<std::string> same = sibling_capability_ids(model_, pack_, *p);
        // "Butterworth order from these edges" of a digital sibling that also needs a sampling rate: a
        // sibling that says none of its own words against this one and cannot be computed from what is
        // stated is no rival to a reading that takes every stated value.
        const std::string own_from = std::string(kFrom) + p->name;
        // Nor is one whose own words are unsaid where the question says a word of this name that is not
        // in the sibling's ("Butterworth" against a Chebyshev order).
        auto lacks_values_and_words = [&](const AskCandidate &o) {
            if (std::none_of(o.doubts.begin(), o.doubts.end(), [&](const std::string &d) {
                    return d.starts_with(kSibling) && d.ends_with(own_from);
                }))
                return false;
            const Procedure *q = find_capability(pack_.procedures, o.capability);
            return (places_everything(c) && !o.needs.empty()) || (q && says_word_not_in(p->name, q->name));
        };
        // A sibling that cannot take the stated values ("20 mV in, 2 V out" of a power ratio) is told
        // apart by them.
        // Nor is one that does not know an asked word, beside this one that finds what is asked.
        const bool asked_found = leads_with_target(c) && !misses_asked_result(c);
        return std::any_of(candidates.begin(), candidates.end(), [&](const AskCandidate &o) {
            return o.capability != c.capability && !(places_everything(c) && o.unread > 0) &&
                   !(asked_found && asked_unknown(o)) &&
                   !lacks_values_and_words(o) &&
                   (finds(o) || (o.unread == 0 && !o.inputs.empty() &&
                                                                 std::all_of(o.doubts.begin(), o.doubts.end(), soft_doubt))) &&
                   one_of(same, o.capability);
        });
    };
    // "convolve [1, 2] and [1, 1]": the plain noun the two names share means the ordinary variant, which
    // need not be said.
    static constexpr std::string_view kOrdinary[] = {"linear"};
    for (AskCandidate &c : candidates) {
        const Procedure *p = find_capability(pack_.procedures, c.capability);
        std::erase_if(c.doubts, [&](const std::string &d) {
            std::size_t from = d.find(kFrom);
            return p && d.starts_with(kSibling) && from != std::string::npos &&
                   std::any_of(std::begin(kOrdinary), std::end(kOrdinary), [&](std::string_view w) {
                       return d.compare(kSibling.size(), w.size() + 1, std::string(w) + "'") == 0;
                   }) &&
                   says_shared_noun(p->name, d.substr(from + kFrom.size()));
        });
    }
    // Whether each reading finds the asked result, and whether an asked word is none of its words, as read
    // before any doubt goes.
    std::vector<std::uint8_t> finds_asked, unknown_asked;
    for (const AskCandidate &c : candidates) {
        finds_asked.push_back(leads_with_target(c) && !misses_asked_result(c));
        unknown_asked.push_back(asked_unknown(c));
    }
    // Whether a sibling reads is settled for every reading before any doubt goes, so that the order of
    // the readings does not decide which of two siblings keeps its doubt.
    std::vector<std::uint8_t> rivals;
    for (const AskCandidate &c : candidates)
        rivals.push_back(sibling_reads(c));
    // The words each reading does not know, as read before any doubt goes.
    std::vector<std::vector<std::string>> untold(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i)
        for (const std::string &d : candidates[i].doubts)
            if (d.starts_with(kHead) && d.ends_with(kTail) && d.size() > kHead.size() + kTail.size())
                untold[i].push_back(d.substr(kHead.size(), d.size() - kHead.size() - kTail.size()));
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        AskCandidate &c = candidates[i];
        bool rival = rivals[i];
        // "a transmitter power of 100 W in dBm": a reading that takes every stated value and finds what is
        // asked is not told apart by a word of one that still needs values the question does not give,
        // unless its name says the word ("minimum SNR").
        const bool whole = leads_with_target(c) && places_everything(c) && !misses_asked_result(c);
        std::erase_if(c.doubts, [&](const std::string &d) {
            if (d.starts_with(kSibling) && d.find(kFrom) != std::string::npos)
                return !rival;
            std::string w;
            if (d.starts_with(kHead) && d.ends_with(kTail))
                w = d.substr(kHead.size(), d.size() - kHead.size() - kTail.size());
            else if (d.starts_with(kOfHead) && d.ends_with(kOfTail))
                w = d.substr(kOfHead.size(), d.size() - kOfHead.size() - kOfTail.size());
            else
                return false;
            if (w.size() == 1) // "/", "+": arithmetic stays a doubt
                return false;
            // "does its impulse response die out, i.e. is it stable?": of a reading whose result the
            // question names, a reading that knows the word but needs a value the question does not
            // give, and does not know a word of the question this one knows, tells nothing apart.
            auto told_back = [&](std::size_t j) {
                const AskCandidate &o = candidates[j];
                if (whole && !o.needs.empty() && !in_name(o.capability, w))
                    return true;
                // "the longest sample period": a reading that finds no result the asked words name is
                // told apart from one that does, not by it.
                if (finds_asked[i] && unknown_asked[j])
                    return true;
                return c.target_named && !o.needs.empty() && std::any_of(untold[j].begin(), untold[j].end(), [&](const std::string &v) {
                           return is_capability_word(model_, capability_index(c.capability), v);
                       });
            };
            for (std::size_t j = 0; j < candidates.size(); ++j) {
                const AskCandidate &o = candidates[j];
                if (o.capability != c.capability && (o.target || settles(o)) && o.unread == 0 &&
                    is_capability_word(model_, capability_index(o.capability), w) && !told_back(j))
                    return false;
            }
            return true;
        });
    }
}

// The hits read: the best 12 above the cut-off, where up to two of the last give way to capabilities
// further down that own a word of the question at most two capabilities own ("omega ... for 400 Hz
// aircraft power", where many capabilities know "power").
std::vector<std::size_t> Asker::examined_hits(const std::vector<CapScore> &hits) const {
    std::vector<std::size_t> out;
    float top = hits.front().score;
    for (std::size_t i = 0; i < std::min(hits.size(), kMaxExaminedHits); ++i) {
        if (hits[i].score < kReadCutOff * top)
            break;
        out.push_back(i);
    }
    if (hits.size() <= out.size())
        return out;
    // "Impulse response h = [1, 0.5] ... Convolve them": a capability whose name the question says is read
    // however heavily other words weigh for others.
    std::size_t named = 0;
    for (std::size_t i = out.size(); i < hits.size() && named < kMaxNamedBelowCutOff; ++i) {
        if (hits[i].score < kNamedCutOff * top)
            break;
        if (hits[i].index >= model_.capabilities.size())
            continue;
        const Procedure *p = find_capability(pack_.procedures, model_.capabilities[hits[i].index].id);
        if (p && says_name_word(p->name)) {
            out.push_back(i);
            ++named;
        }
    }
    std::vector<std::string> telling;
    for (const QuestionToken &t : tokens_) {
        if (t.kind != TokenKind::Word)
            continue;
        std::string w = normalize_word(t.lower);
        if (unicode::code_point_count(w) < 3 || is_stop_word(w) || parse_unit(t.text))
            continue;
        std::size_t owners = evidence_owner_count(model_, w);
        if (owners > 0 && owners <= 2)
            telling.push_back(std::move(w));
    }
    std::size_t replaced = 0;
    // Below a full list the owner is read beside the others ("impulse response h = ...; convolve": heavy
    // words elsewhere must not push out the capability a rare word names).
    bool full = out.size() == kMaxExaminedHits;
    for (std::size_t i = out.size(); i < hits.size() && replaced < 2 && !telling.empty(); ++i) {
        if (hits[i].index >= model_.capabilities.size())
            continue;
        auto own = model_.evidence_words.find(model_.capabilities[hits[i].index].id);
        if (own == model_.evidence_words.end() ||
            std::none_of(telling.begin(), telling.end(), [&](const std::string &w) { return own->second.contains(w); }))
            continue;
        if (full)
            out[out.size() - 1 - replaced] = i;
        else
            out.push_back(i);
        ++replaced;
    }
    return out;
}

// Three or more numbers apart by commas, the last with a unit after it or none.
bool Asker::bare_run_of_readings() const {
    for (std::size_t k = 0; k + 4 < tokens_.size(); ++k) {
        if (tokens_[k].kind != TokenKind::Number || (k > 0 && tokens_[k - 1].text == ","))
            continue;
        std::size_t count = 1, j = k;
        while (j + 2 < tokens_.size() && tokens_[j + 1].text == "," && tokens_[j + 2].kind == TokenKind::Number)
            j += 2, ++count;
        if (count >= 3)
            return true;
    }
    return false;
}

// `w` is a word of the capability's name.
bool Asker::in_name(const std::string &id, const std::string &w) const {
    const Procedure *p = find_capability(pack_.procedures, id);
    if (!p)
        return false;
    std::vector<ContentWord> words = content_words(p->name);
    return std::any_of(words.begin(), words.end(), [&](const ContentWord &x) { return normalize_word(x.word) == w; });
}

// The question says a telling word of the name, or a form of it ("convolve" for "convolution").
bool Asker::says_name_word(std::string_view name) const {
    // "Digital Butterworth filter design (bilinear transform)": the aside names the method, not the capability.
    name = name.substr(0, name.find('('));
    for (const ContentWord &w : content_words(name)) {
        if (is_generic_word(w.word) || unicode::code_point_count(w.word) < 6)
            continue;
        // Only a word few capabilities know tells one apart ("period" names many).
        if (evidence_owner_count(model_, w.word) > 3)
            continue;
        // A word of some capability's name ("period") is no form of a longer one ("periodogram").
        for (const QuestionToken &t : tokens_)
            for (const std::string &piece : hyphen_pieces(t.lower))
                if (normalize_word(piece) == w.word ||
                    (piece.size() >= 6 && piece.compare(0, 6, w.word, 0, 6) == 0 &&
                     !name_word(normalize_word(piece))))
                    return true;
    }
    return false;
}

// The question says a word of both names, or a form of it ("convolve" for "convolution").
// The question says a word of name `a` (before its aside) that name `b` does not hold.
bool Asker::says_word_not_in(std::string_view a, std::string_view b) const {
    std::vector<ContentWord> x = content_words(a.substr(0, a.find('('))), y = content_words(b);
    for (const ContentWord &w : x) {
        if (is_generic_word(w.word) || unicode::code_point_count(w.word) < 4 ||
            std::find_if(y.begin(), y.end(), [&](const ContentWord &v) { return v.word == w.word; }) != y.end())
            continue;
        for (const QuestionToken &t : tokens_)
            for (const std::string &piece : hyphen_pieces(t.lower))
                if (normalize_word(piece) == w.word)
                    return true;
    }
    return false;
}

bool Asker::says_shared_noun(std::string_view a, std::string_view b) const {
    std::vector<ContentWord> x = content_words(a), y = content_words(b);
    for (const ContentWord &w : x) {
        if (is_generic_word(w.word) || unicode::code_point_count(w.word) < 6 ||
            std::find_if(y.begin(), y.end(), [&](const ContentWord &v) { return v.word == w.word; }) == y.end())
            continue;
        for (const QuestionToken &t : tokens_)
            for (const std::string &piece : hyphen_pieces(t.lower))
                if (piece.size() >= 6 && w.word.size() >= 6 && piece.compare(0, 6, w.word, 0, 6) == 0)
                    return true;
    }
    return false;
}

// "VSWR 1.5. Return loss", "f = 2.4 GHz; omega =": a text with no mark at all still asks what its last
// sentence names, as it would with the "?" left off. Only a last sentence of words after the values does:
// "y[0..4] for b = [1], a = [1, -0.5], unit step input" asks what it opens with.
void close_unmarked_question(std::vector<QuestionToken> &tokens) {
    if (tokens.empty() || std::any_of(tokens.begin(), tokens.end(), [](const QuestionToken &t) {
            return t.kind == TokenKind::Symbol && (t.text == "?" || t.text == "!");
        }))
        return;
    const QuestionToken &last = tokens.back();
    bool asks = last.kind == TokenKind::Symbol && last.text == "=";
    if (last.kind == TokenKind::Word) {
        std::size_t start = tokens.size();
        while (start > 0 && !(tokens[start - 1].kind == TokenKind::Symbol &&
                              (tokens[start - 1].text == "." || tokens[start - 1].text == ";" || tokens[start - 1].text == ":")))
            --start;
        // "the 1st side frequency pair": an ordinal is a word, not a value.
        auto value = [&](std::size_t k) {
            if (tokens[k].kind == TokenKind::List)
                return true;
            if (tokens[k].kind != TokenKind::Number)
                return false;
            static constexpr std::string_view kOrdinal[] = {"st", "nd", "rd", "th"};
            return k + 1 >= tokens.size() || tokens[k + 1].spaced || !one_of(kOrdinal, tokens[k + 1].lower);
        };
        asks = start > 0 && start < tokens.size();
        for (std::size_t k = start; k < tokens.size() && asks; ++k)
            asks = !value(k);
    }
    if (asks)
        tokens.push_back({"?", "?", std::numeric_limits<double>::quiet_NaN(), last.text == "=", TokenKind::Symbol});
}

// A word that could say something of a question: a word of some capability, a symbol or a word of the
// field. A unit alone is not one: "rev C" is a board's revision.
bool telling_word(const QuestionToken &t, const AskModel &model) {
    std::string lower = t.lower;
    std::erase(lower, '\'');
    if (lower.empty() || is_stop_word(lower))
        return false;
    // "Use the standard formula.", "Assume ideal components.", "(measured last week)": how or when it was
    // worked out, the way every capability does.
    static constexpr std::string_view kMethod[] = {
        "standard", "usual", "textbook", "normal", "simple", "basic", "common", "formula", "formulas", "equation",
        "equations", "method", "ideal", "ideally", "perfect", "components", "parts", "conditions", "assume",
        "assuming", "use", "using", "measured", "calculated", "computed", "simulated", "checked", "yesterday",
        "today", "tomorrow", "week", "month", "last", "earlier", "calculation", "check", "double-check"};
    if (one_of(kMethod, lower))
        return false;
    auto tells = [&](const std::string &w) {
        return evidence_owner_count(model, w) > 0 || evidence_owner_count(model, normalize_word(w)) > 0 ||
               is_model_or_domain_word(w) || model.symbols.contains(w) || action_noun(model, w) != nullptr;
    };
    if (tells(lower) || is_measure_word(normalize_word(lower)))
        return true;
    // "low-pass", "Chebyshev-I": each part of a joined word.
    if (lower.find('-') == std::string::npos)
        return false;
    for (std::string_view rest(lower);;) {
        std::size_t dash = rest.find('-');
        std::string part(rest.substr(0, dash));
        if (part.size() > 1 && !is_stop_word(part) && tells(part))
            return true;
        if (dash == std::string_view::npos)
            break;
        rest.remove_prefix(dash + 1);
    }
    return false;
}

// Whether tokens[from, to) say nothing a question could use: words none of which tells anything, with
// only a year or a bracketed number among them ("board rev C (2023)").
bool silent_run(const std::vector<QuestionToken> &tokens, std::size_t from, std::size_t to, const AskModel &model) {
    bool words = false;
    int depth = 0;
    for (std::size_t k = from; k < to; ++k) {
        const QuestionToken &t = tokens[k];
        switch (t.kind) {
        case TokenKind::Word: {
            // "rev C", "bench 4B": a short mark after a word that tells nothing names which one.
            bool mark = k > from && t.text.size() <= 2 && tokens[k - 1].kind == TokenKind::Word &&
                        !is_stop_word(tokens[k - 1].lower);
            // "in SI units": every result is given in them.
            bool si = (t.lower == "units" || t.lower == "unit") && k > from && tokens[k - 1].lower == "si";
            if (!mark && !si && telling_word(t, model))
                return false;
            words = true;
            break;
        }
        case TokenKind::Number: {
            // A year, or a count in brackets ("(3 boards)"); "(3 GHz)" is a value.
            bool year = t.value >= 1900 && t.value <= 2100 && t.value == std::floor(t.value);
            bool counted = k + 1 < to && (tokens[k + 1].kind == TokenKind::Symbol ||
                                          (tokens[k + 1].kind == TokenKind::Word && !parse_unit(tokens[k + 1].text)));
            if (!year && !(depth > 0 && counted))
                return false;
            break;
        }
        case TokenKind::Symbol:
            if (t.text == "(")
                ++depth;
            else if (t.text == ")")
                depth = std::max(0, depth - 1);
            else if (t.text != "," && t.text != "-" && t.text != "." && t.text != "!" && t.text != "'")
                return false;
            break;
        default:
            return false;
        }
    }
    return words;
}

// "For the lab report on board rev C (2023): ...", "...? This goes into my report.": a heading before the
// question or a sentence after its "?" that says no word of any capability and no value is no part of it.
void drop_silent_asides(std::vector<QuestionToken> &tokens, const AskModel &model) {
    // Only after a "?": without one, the last sentence may be the question ("Convolve them.").
    std::size_t mark = tokens.size();
    for (std::size_t k = tokens.size(); k > 0; --k)
        if (tokens[k - 1].kind == TokenKind::Symbol && tokens[k - 1].text == "?") {
            mark = k - 1;
            break;
        }
    // "...? Use the Friis formula.": a method named after the question, with no value, asks nothing more.
    auto method_named = [&](std::size_t from) {
        static constexpr std::string_view kMethodVerbs[] = {"use", "using", "apply", "assume", "assuming"};
        if (from >= tokens.size() || !one_of(kMethodVerbs, tokens[from].lower))
            return false;
        return std::none_of(tokens.begin() + static_cast<std::ptrdiff_t>(from), tokens.end(), [](const QuestionToken &t) {
            return t.kind == TokenKind::Number || t.kind == TokenKind::List || t.text == "?";
        });
    };
    // With no "?", a last sentence about the asker ("I want to double-check my hand calculation.", "This is
    // for an exam.") is no question; an order ("Convolve them.") may be.
    if (mark == tokens.size()) {
        for (std::size_t k = tokens.size() - 1; k > 2; --k)
            if (tokens[k - 1].kind == TokenKind::Symbol && (tokens[k - 1].text == "." || tokens[k - 1].text == "!")) {
                static constexpr std::string_view kAbout[] = {"i", "this", "it", "it's", "we", "that", "that's", "its"};
                if (one_of(kAbout, tokens[k].lower) && silent_run(tokens, k, tokens.size(), model))
                    tokens.resize(k);
                break;
            }
    }
    // "omega for a 4 ms period I want to double-check my hand calculation": with no mark at all, a capital
    // that opens a sentence about the asker or the answer's form still starts one.
    if (mark == tokens.size()) {
        static constexpr std::string_view kOpeners[] = {"I", "This", "It", "We", "Answer", "Use", "Using", "Please", "Need"};
        for (std::size_t k = tokens.size() - 1; k > 3; --k) {
            const QuestionToken &t = tokens[k];
            if (t.kind != TokenKind::Word || !one_of(kOpeners, t.text))
                continue;
            if (tokens[k - 1].kind == TokenKind::Word && silent_run(tokens, k, tokens.size(), model))
                tokens.resize(k);
            break;
        }
    }
    if (mark + 2 < tokens.size() && mark >= 2 &&
        (silent_run(tokens, mark + 1, tokens.size(), model) || method_named(mark + 1)))
        tokens.resize(mark + 1);
    // "Is it stable (measured last week)?": a bracket of words that tell nothing.
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].text != "(" || k == 0)
            continue;
        std::size_t close = k + 1;
        while (close < tokens.size() && close - k <= 8 && tokens[close].text != ")" && tokens[close].text != "(")
            ++close;
        if (close >= tokens.size() || tokens[close].text != ")" || close - k > 8)
            continue;
        // Only words of when or how it was worked out: a bracket of other words may name a model the pack
        // lacks ("(peaking band-pass biquad)") or a condition ("(no tapering)").
        static constexpr std::string_view kWhen[] = {"measured", "calculated", "computed", "simulated", "checked",
                                                     "yesterday", "today", "tomorrow", "week", "month", "last",
                                                     "earlier", "this", "morning", "afternoon", "again", "twice"};
        bool when_only = std::all_of(tokens.begin() + static_cast<std::ptrdiff_t>(k + 1),
                                     tokens.begin() + static_cast<std::ptrdiff_t>(close), [&](const QuestionToken &t) {
            return t.kind == TokenKind::Word && (is_stop_word(t.lower) || one_of(kWhen, t.lower));
        });
        if (when_only && close > k + 1 && tokens.size() - (close + 1 - k) >= 3)
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(k), tokens.begin() + static_cast<std::ptrdiff_t>(close + 1));
    }
    // "Assuming ideal components, ...": a leading clause of how to work it out.
    if (tokens.size() > 6 && (tokens[0].lower == "assuming" || tokens[0].lower == "assume")) {
        for (std::size_t k = 1; k < 6; ++k)
            if (tokens[k].text == ",") {
                if (silent_run(tokens, 0, k, model)) {
                    tokens.erase(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(k + 1));
                    tokens.front().spaced = true;
                }
                break;
            }
    }
    constexpr std::size_t kLongestHeading = 14;
    for (std::size_t k = 1; k < tokens.size() && k <= kLongestHeading; ++k) {
        const QuestionToken &t = tokens[k];
        if (t.kind != TokenKind::Symbol)
            continue;
        if (t.text == "?" || t.text == ";" || t.text == "=")
            break;
        if (t.text != ":" && t.text != ",")
            continue;
        // Only a lead-in that says what the answer is for or how it is used ("For the lab report on board
        // rev C:", "As a sanity check,"); other headings are read with the question.
        static constexpr std::string_view kLeads[] = {"for", "as", "just", "during", "from", "after", "before", "re",
                                                      "regarding", "per"};
        TokenKind next = k + 1 < tokens.size() ? tokens[k + 1].kind : TokenKind::Symbol;
        if (k + 3 < tokens.size() && one_of(kLeads, tokens[0].lower) &&
            next != TokenKind::Symbol && silent_run(tokens, 1, k, model)) {
            tokens.erase(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(k + 1));
            tokens.front().spaced = true;
        }
        break;
    }
}

// "fs is 8 kHz", "b is [1, 0.5]": a symbol of the pack said to be a value is that value, as with "=".
void read_symbols_said_as_values(std::vector<QuestionToken> &tokens, const AskModel &model) {
    for (std::size_t k = 1; k + 1 < tokens.size(); ++k) {
        const QuestionToken &name = tokens[k - 1];
        const QuestionToken &next = tokens[k + 1];
        if (tokens[k].lower != "is" || name.kind != TokenKind::Word || !model.symbols.contains(name.lower) ||
            (next.kind != TokenKind::Number && next.kind != TokenKind::List))
            continue;
        // Only a symbol that is no word of the sentence: "ratio is 6" asks what 6 dB is.
        bool symbol_like = (name.text.size() <= 3 && !is_stop_word(name.lower)) ||
                           std::any_of(name.text.begin(), name.text.end(),
                                       [](char c) { return c == '_' || (c >= '0' && c <= '9'); });
        // "How many dBm is 250 mW?": a level's name asks what the value is in it.
        if (!symbol_like || name.lower.starts_with("db"))
            continue;
        // "the sine is 3 V", "which bin is 5", "how many W is 30 dBm": an article, a question word or an
        // amount asked makes the word a noun or a unit.
        static constexpr std::string_view kBefore[] = {"the", "a", "an", "what", "which", "many", "much", "in"};
        if (k >= 2 && one_of(kBefore, tokens[k - 2].lower))
            continue;
        tokens[k] = {"=", "=", std::numeric_limits<double>::quiet_NaN(), true, TokenKind::Symbol};
    }
}

// The comma a line of values is read as parted by.
QuestionToken comma_token() {
    return {",", ",", std::numeric_limits<double>::quiet_NaN(), false, TokenKind::Symbol};
}

// "fs=48k N=1024 df?": a line of symbols given values, one after another, and the words asked after the last,
// is read as the same line written with commas ("fs=48k, N=1024, df?").
void separate_assignments(std::vector<QuestionToken> &tokens) {
    if (tokens.size() < 5 || tokens.back().text != "?")
        return;
    // Each group is a symbol, "=", a list or a number and the unit read after it; commas may part them already.
    std::vector<std::size_t> starts;
    std::size_t k = 0;
    while (k + 2 < tokens.size() && tokens[k].kind == TokenKind::Word && tokens[k + 1].text == "=" &&
           (tokens[k + 2].kind == TokenKind::Number || tokens[k + 2].kind == TokenKind::List)) {
        starts.push_back(k);
        std::optional<UnitReading> unit = tokens[k + 2].kind == TokenKind::Number ? read_unit_after(tokens, k + 2) : std::nullopt;
        k += 3 + (unit ? unit->count : 0);
        // "7 dB": a level's unit belongs to its value too.
        if (k < tokens.size() && tokens[k].lower.starts_with("db"))
            ++k;
        if (k < tokens.size() && tokens[k].text == ",")
            ++k;
    }
    // The words asked close the line: "... N=1024 df?".
    const std::size_t words = tokens.size() - 1 - k;
    if (starts.empty() || words == 0 || words > 4 ||
        !std::all_of(tokens.begin() + static_cast<std::ptrdiff_t>(k), tokens.end() - 1, [](const QuestionToken &t) { return t.kind == TokenKind::Word; }))
        return;
    if (tokens[k - 1].text != ",")
        tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(k), comma_token());
    for (std::size_t n = starts.size(); n-- > 1;)
        if (tokens[starts[n] - 1].text != ",")
            tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(starts[n]), comma_token());
}

// "Pt=2W Gt=10dBi Gr=3dBi f=5.8G d=3k -> Pr in dBm": a symbol given a value right after another value ends is
// parted from it as a comma would part it, however the line ends.
void part_assignments(std::vector<QuestionToken> &tokens) {
    auto ends_value = [&](std::size_t j) {
        if (tokens[j].kind == TokenKind::Number || tokens[j].kind == TokenKind::List)
            return true;
        for (std::size_t n = j; n-- > 0 && j - n <= 2;)
            if (tokens[n].kind == TokenKind::Number) {
                std::optional<UnitReading> unit = read_unit_after(tokens, n);
                return (unit && n + unit->count == j) || (n + 1 == j && tokens[j].lower.starts_with("db"));
            }
        return false;
    };
    for (std::size_t k = 2; k + 2 < tokens.size(); ++k)
        if (tokens[k].kind == TokenKind::Word && tokens[k + 1].text == "=" &&
            (tokens[k + 2].kind == TokenKind::Number || tokens[k + 2].kind == TokenKind::List) && tokens[k].spaced &&
            ends_value(k - 1)) {
            tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(k), comma_token());
            ++k;
        }
}

// "taps 0.1 0.1 0.1 0.1", "x = 1 3 5 7 2 2 0 4": three or more bare numbers apart by spaces alone, right after
// an "=", a ":" or a noun of a list's entries, are the list written with commas.
void join_spaced_numbers(std::vector<QuestionToken> &tokens) {
    static constexpr std::string_view kEntries[] = {"taps",    "coefficients", "coeffs", "samples", "values", "sequence",
                                                    "readings", "data",        "x",      "y",       "h",      "b"};
    for (std::size_t k = 1; k < tokens.size(); ++k) {
        const QuestionToken &before = tokens[k - 1];
        bool opened = before.text == "=" || before.text == ":" || (before.kind == TokenKind::Word && one_of(kEntries, before.lower));
        if (tokens[k].kind != TokenKind::Number || !opened)
            continue;
        std::size_t last = k;
        while (last + 1 < tokens.size() && tokens[last + 1].kind == TokenKind::Number && tokens[last + 1].spaced)
            ++last;
        if (last - k < 2 || read_unit_after(tokens, last))
            continue;
        for (std::size_t j = last; j > k; --j)
            tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(j), comma_token());
        k = last + (last - k);
    }
}

// "30+j40ohm", "25 - j50Ω": an imaginary part run together with its unit is the part and the unit, as
// "j40 ohm" is written.
void split_glued_imaginary_units(std::vector<QuestionToken> &tokens) {
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const QuestionToken &t = tokens[k];
        if (t.kind != TokenKind::Word || t.text.size() < 3 || (t.text[0] != 'j' && t.text[0] != 'J'))
            continue;
        std::size_t digits = 1;
        while (digits < t.text.size() && t.text[digits] >= '0' && t.text[digits] <= '9')
            ++digits;
        if (digits == 1 || digits == t.text.size())
            continue;
        std::string unit = t.text.substr(digits);
        if (!parse_unit(unit))
            continue;
        std::string part = t.text.substr(0, digits);
        QuestionToken after{unicode::lower(unit), unit, std::numeric_limits<double>::quiet_NaN(), false, TokenKind::Word};
        tokens[k] = {unicode::lower(part), part, std::numeric_limits<double>::quiet_NaN(), t.spaced, TokenKind::Word};
        tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(k + 1), std::move(after));
    }
}

// "how many db is that?", "35 dbi", "in dbm": a decibel typed in lower case is the same word; nothing else
// is written "db...". "30 decibels" is 30 dB, and "3 kilohertz" 3 kHz.
void respell_written_units(std::vector<QuestionToken> &tokens) {
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        QuestionToken &t = tokens[k];
        // "a 30 decibels signal-to-noise ratio": the unit written out after its number is dB.
        if (t.kind == TokenKind::Word && (t.lower == "decibels" || t.lower == "decibel") && k > 0 &&
            tokens[k - 1].kind == TokenKind::Number) {
            t.text = "dB";
            t.lower = "db";
            continue;
        }
        // "3 kilohertz", "40 metres/s", "a 10-volts peak", "1 microseconds-wide": any unit written out after
        // its number is its symbol, so every later rule that reads units reads it.
        if (t.kind == TokenKind::Word && k > 0 &&
            (tokens[k - 1].kind == TokenKind::Number ||
             (k > 1 && tokens[k - 1].text == "-" && !tokens[k - 1].spaced && !t.spaced &&
              tokens[k - 2].kind == TokenKind::Number))) {
            std::size_t dash = t.text.find('-');
            std::string_view word = std::string_view(t.text).substr(0, dash);
            if (std::optional<std::string> symbol = written_unit_symbol(word)) {
                t.text = *symbol + (dash == std::string::npos ? std::string() : t.text.substr(dash));
                t.lower = unicode::lower(t.text);
                continue;
            }
        }
        if (t.kind != TokenKind::Word || t.text != t.lower || !t.lower.starts_with("db"))
            continue;
        std::string written = "dB" + t.lower.substr(2);
        if (t.lower == "db" || parse_unit(written))
            t.text = written;
    }
}

std::string quoted_list(const std::vector<std::string> &texts) {
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            out += ", ";
        json_quote_to(out, texts[i]);
    }
    return out + "]";
}

} // namespace entry_parts

std::string debug_line(const AskCandidate &c) {
    std::string target = c.target ? "Some(" + json_quote(*c.target) + ")" : "None";
    return fmt::format("{:40} score {:7.3f} complete {} needs {} unread {} doubt {} target {}\n",
                       c.capability, c.score, c.complete(), quoted_list(c.needs), c.unread,
                       quoted_list(c.doubts), target);
}

Json ask_result(const PackModel &pack, std::string_view question) {
    // Every character of the repaired text, a replacement included, stands for one to four bytes: a
    // text this long is too long without being repaired first.
    const bool too_long = question.size() > 4 * kMaxQuestionChars;
    std::string valid = too_long ? std::string() : unicode::replace_invalid_utf8(question);
    if (too_long || unicode::code_point_count(valid) > kMaxQuestionChars) {
        return ask_outcome("INVALID_INPUT",
                           fmt::format("The question is longer than {} characters.", kMaxQuestionChars));
    }
    std::vector<QuestionToken> tokens = without_courtesies(tokenize_question(valid));
    read_glued_exponents(tokens);
    read_grouped_thousands(tokens);
    split_glued_imaginary_units(tokens);
    separate_assignments(tokens);
    part_assignments(tokens);
    join_spaced_numbers(tokens);
    move_leading_question_last(tokens);
    close_unmarked_question(tokens);
    respell_written_units(tokens);
    if (tokens.size() >= kMaxQuestionTokens)
        return ask_outcome("INVALID_INPUT", "The question is too long to read.");
    if (tokens.empty())
        return ask_outcome("UNRECOGNIZED_FORMAT", "Type a question, e.g. one of the documented examples.");
    std::shared_ptr<const AskModel> model = ask_model(pack);
    drop_silent_asides(tokens, *model);
    read_symbols_said_as_values(tokens, *model);
    return Asker(pack, *model, std::move(tokens)).run();
}

std::string ask(const PackModel &pack, std::string_view question) {
    return json_write(ask_result(pack, question));
}

std::string ask(std::string_view question) {
    return ask(current_pack_model(), question);
}

} // namespace quvo
