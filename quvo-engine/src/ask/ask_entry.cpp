// ask: a question in words read against the pack model, through documented forms or a general reading,
// and answered through the solver. Never fails: every refusal is a result with an outcome and a message.
#include "ask/ask_entry.hpp"

#include "ask/ask_choice.hpp"
#include "ask/ask_english.hpp"
#include "ask/ask_evidence.hpp"
#include "ask/ask_expressions.hpp"
#include "ask/ask_formulas.hpp"
#include "ask/ask_qualifiers.hpp"
#include "ask/ask_reading.hpp"
#include "ask/ask_result.hpp"
#include "ask/ask_units.hpp"
#include "ask/ask_words.hpp"
#include "model/engine.hpp"
#include "model/lib.hpp"

#include <quvo/engine.hpp>
#include <quvo/unicode.hpp>
#include <quvo/units.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>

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

namespace {

constexpr std::size_t kMaxFormMatches = 17;
constexpr std::size_t kMaxQueryWords = 60;
constexpr std::size_t kMaxExaminedHits = 12;
constexpr float kReadCutOff = 0.3f;
constexpr std::size_t kMaxNamedBelowCutOff = 3;
constexpr float kNamedCutOff = 0.2f;
constexpr float kClearWinner = 1.5f;
constexpr std::size_t kMaxAlternatives = 4;
constexpr std::size_t kMaxDebugLines = 8;

constexpr std::string_view kFormRefusal = "This documented question is not answered by the package: see the "
                                          "capability's guide for what it computes.";

struct FormMatch {
    const CompiledForm *form;
    NamedInputs values;
};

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

class Asker {
public:
    Asker(const PackModel &pack, const AskModel &model, std::vector<QuestionToken> tokens)
        : pack_(pack), model_(model), tokens_(std::move(tokens)), written_(tokens_) {
        auto [start, end] = skip_request_phrases(tokens_);
        body_.assign(tokens_.begin() + static_cast<std::ptrdiff_t>(start),
                     tokens_.begin() + static_cast<std::ptrdiff_t>(end));
    }

    Json run() {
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

private:
    // A doubt quotes the word the reader compared ("sery", "snr"); the user is shown the word as typed.
    Json in_users_words(Json result) const {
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

    AskCandidate form_reading(const FormMatch &m) const {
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

    Json answer_form(const FormMatch &m) const {
        return answer_reading(pack_, form_reading(m), "form", Json::array());
    }

    Json choose_form(const std::vector<FormMatch> &matches) const {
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

    std::vector<std::vector<WordMatch>> query_words() const {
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
    std::optional<std::string_view> measure_word(const QuestionToken *t) const {
        std::size_t k = static_cast<std::size_t>(t - body_.data());
        auto word_at = [&](std::size_t j) { return j < body_.size() ? normalize_word(body_[j].lower) : std::string(); };
        std::string w = word_at(k);
        if (w == "omega")
            return "angular";
        // "Our ADC runs at 1 MS/s ... where does it show up?": where a sampled tone is seen is its apparent
        // frequency.
        static constexpr std::string_view kSeen[] = {"appear", "appears", "land", "lands", "fold", "folds"};
        static constexpr std::string_view kSeenUp[] = {"show", "shows", "end", "ends", "turn", "turns"};
        if ((std::find(std::begin(kSeen), std::end(kSeen), t->lower) != std::end(kSeen) ||
             (word_at(k + 1) == "up" && std::find(std::begin(kSeenUp), std::end(kSeenUp), t->lower) != std::end(kSeenUp))) &&
            says_sampled_without_samples())
            return "apparent";
        // "how far apart (in time) can the samples be": the spacing of samples is the sampling interval.
        if (w == "far" && word_at(k + 1) == "apart" && says_sampled_without_samples())
            return "interval";
        // "what freq do I see", "which frequency is observed": the frequency seen after a sampler.
        static constexpr std::string_view kSee[] = {"see", "sees", "seen", "observe", "observes", "observed"};
        if (std::find(std::begin(kSee), std::end(kSee), t->lower) != std::end(kSee) && says_sampled_without_samples() &&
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
    bool says_sampled_without_samples() const {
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

    static std::optional<std::string_view> result_initials(std::string_view w) {
        static constexpr std::pair<std::string_view, std::string_view> kInitials[] = {
            {"fspl", "free space path loss"},
            {"psd", "power spectral density"},
            {"rsl", "received power"},
        };
        for (auto [from, to] : kInitials)
            if (w == from)
                return to;
        return std::nullopt;
    }

    // Words engineers write for a word of the model: read as that word when the model does not know them.
    static std::optional<std::string_view> synonym(std::string_view w) {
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
    void credit_asked_units(std::vector<AskCandidate> &candidates) const {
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
    void read_cycles_as_periods() {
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
                if (tokens[k].lower == "constant" && std::find(std::begin(kHeld), std::end(kHeld), tokens[k + 1].lower) != std::end(kHeld) &&
                    (k == 0 || tokens[k - 1].lower != "time"))
                    tokens[k].lower = "dc", tokens[k].text = "DC";
            }
        };
        read(tokens_);
        read(body_);
    }

    // "the largest magnitude in [0.3, -1.7, 1.2]": with a written list and no word of a transform, a
    // filter or a frequency, the largest magnitude is the samples' own peak absolute value.
    static void read_list_extremes(std::vector<QuestionToken> &tokens) {
        static constexpr std::string_view kExtreme[] = {"largest", "maximum", "max", "biggest", "highest", "greatest"};
        static constexpr std::string_view kOther[] = {
            "dft",      "fft",       "spectrum", "spectral",  "spectra",     "transform",   "transformed", "fourier",
            "bin",      "bins",      "frequency", "frequencies", "response", "harmonic",    "harmonics",   "pole",
            "poles",    "zeros",     "correlation", "correlate", "convolution", "convolve", "filter",      "filtered",
            "fir",      "iir",       "tap",      "taps",      "coefficient", "coefficients", "window",     "wavelet",
            "haar",     "dwt",       "periodogram", "psd",    "envelope",    "hilbert",     "hz",          "khz",
            "mhz",      "ghz",       "gain",     "output",    "reflection",  "impedance",   "inverse",     "idft",
            "ifft",     "idwt",      "h"};
        auto among = [](const auto &set, std::string_view w) { return std::find(std::begin(set), std::end(set), w) != std::end(set); };
        bool list = false;
        for (const QuestionToken &t : tokens) {
            if (t.kind == TokenKind::List && t.text.starts_with("["))
                list = true;
            if (among(kOther, t.lower) || t.text == "X" || t.text.starts_with("X[") || t.text.starts_with("|X"))
                return;
        }
        if (!list)
            return;
        for (std::size_t k = 0; k + 1 < tokens.size(); ++k) {
            if (!among(kExtreme, tokens[k].lower) || tokens[k + 1].lower != "magnitude")
                continue;
            tokens[k].lower = tokens[k].text = "peak";
            tokens[k + 1].lower = tokens[k + 1].text = "absolute";
        }
    }

    // "RX-433", "CONV-8": capitals glued by a dash to a whole number without a unit name a part; its
    // letters are no word.
    static bool part_number_letters(const std::vector<QuestionToken> &tokens, std::size_t k) {
        const std::string &text = tokens[k].text;
        return k + 2 < tokens.size() && text.size() >= 2 &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) &&
               tokens[k + 1].text == "-" && !tokens[k + 1].spaced && tokens[k + 2].kind == TokenKind::Number &&
               !tokens[k + 2].spaced && !read_unit_after(tokens, k + 2) &&
               !(k + 3 < tokens.size() && tokens[k + 3].lower.starts_with("db"));
    }

    // "True-RMS": an acronym of the model after a qualifier the model does not know is read as two words.
    void split_qualified_acronym(std::vector<QuestionToken> &tokens, std::size_t &k) const {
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
    void split_named_compound(std::vector<QuestionToken> &tokens, std::size_t &k) const {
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
    static bool coefficients_written(const std::vector<QuestionToken> &tokens) {
        static constexpr std::string_view kLabels[] = {"taps",         "tap",         "kernel",    "weights",
                                                       "coefficients", "coefficient", "numerator", "denominator"};
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            const std::string &w = tokens[k].lower;
            bool symbol = (w == "b" || w == "a" || w == "h") && k + 1 < tokens.size() &&
                          (tokens[k + 1].text == "=" || tokens[k + 1].text == ":");
            if (symbol || std::find(std::begin(kLabels), std::end(kLabels), w) != std::end(kLabels))
                return true;
        }
        return false;
    }

    // A synonym of several words ("idft": "inverse dft") is read as those words.
    void read_synonyms() {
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
    void correct_typos() {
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
                    std::find(std::begin(kFilterNouns), std::end(kFilterNouns), w) != std::end(kFilterNouns) ||
                    !std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
                    continue;
                if (std::optional<std::string> near = single_edit_match(w))
                    t.lower = t.text = *near;
            }
        };
        correct(tokens_);
        correct(body_);
    }

    std::optional<std::string> single_edit_match(const std::string &w) const {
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
    static void read_round_indices(std::vector<QuestionToken> &tokens) {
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
    static void read_magnitude_bars(std::vector<QuestionToken> &tokens) {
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
    static void read_angle_marks(std::vector<QuestionToken> &tokens) {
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
    static void read_idioms(std::vector<QuestionToken> &tokens) {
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
                std::find(std::begin(kOfDetails), std::end(kOfDetails), tokens[i + 1].lower) != std::end(kOfDetails))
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
            if (!word(i + 1, "up") || i + 2 >= tokens.size() ||
                std::find(std::begin(kIn), std::end(kIn), tokens[i + 2].lower) == std::end(kIn))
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
    static void read_quarter_cycle_shifts(std::vector<QuestionToken> &tokens) {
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
    static void read_transform_names(std::vector<QuestionToken> &tokens) {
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
    bool symbols_of_one_procedure() const {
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

    Json read_generally() {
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
            reader::procedures_taking_expressions(pack_, tokens_).empty() && !symbols_of_one_procedure()) {
            Json result = ask_outcome("OUT_OF_SCOPE", "No capability of this model reads this question. Search "
                                                      "the capabilities, or use a documented example.");
            result.set("alternatives",
                       ask_alternatives(pack_, top_capability_ids(hits, kMaxAlternatives, model_)));
            return result;
        }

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
        // "received ..., sent pulse ...: delay in samples?": the delay between a received and a sent signal is
        // a lag as well; a filter's delay ("group delay") is not.
        static constexpr std::string_view kPair[] = {"received", "sent", "transmitted", "echo", "reference",
                                                     "ref", "template", "pulse"};
        auto said = [&](std::string_view w) {
            return std::any_of(tokens_.begin(), tokens_.end(),
                               [&](const QuestionToken &t) { return t.kind == TokenKind::Word && t.lower == w; });
        };
        const bool pair_delay = (said("delay") || said("lag")) && !said("group") &&
                                std::count_if(std::begin(kPair), std::end(kPair), said) >= 2;
        const bool late = pair_delay || std::any_of(tokens_.begin(), tokens_.end(), [](const QuestionToken &t) {
            return t.kind == TokenKind::Word && std::find(std::begin(kLate), std::end(kLate), t.lower) != std::end(kLate);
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
        doubt_place_of_size(candidates);
        sort_candidates(candidates);
        // A reading that places every stated value and needs nothing ranks above one that does not.
        std::stable_partition(candidates.begin(), candidates.end(),
                              [](const AskCandidate &c) { return c.needs.empty() && c.unread == 0; });
        read_qualifiers(pack_, written_, candidates);
        doubt_negations(pack_, model_, tokens_, candidates);
        doubt_assumed_away(pack_, written_, candidates);
        doubt_unread_words(pack_, model_, tokens_, written_, candidates);
        credit_asked_units(candidates);
        doubt_rival_words(candidates);
        doubt_named_siblings(candidates);
        doubt_analog_of_sampled(candidates);
        doubt_context_words(candidates);
        doubt_symbols_of_others(candidates);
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
        return doubt_one_for_all_or_no_frequency(doubt_other_total_or_scheme(doubt_result_said_aside(
            doubt_named_other(doubt_fraction_above_whole(doubt_unsummed_total(doubt_other_part(choose(candidates, hits, notes))))))));
    }

    // A word this capability does not mention is a doubt only when it tells another reading apart: some
    // other capability read for this question knows the word and finds the asked result. A word that no
    // rival reading owns ("the period of a 50 Hz sine") says nothing against this one.
    void drop_untold_words(std::vector<AskCandidate> &candidates) const {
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
                       std::find(same.begin(), same.end(), o.capability) != same.end();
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
    std::vector<std::size_t> examined_hits(const std::vector<CapScore> &hits) const {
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

    // A word of some capability's name.
    bool name_word(const std::string &w) const {
        return std::any_of(pack_.procedures.begin(), pack_.procedures.end(), [&](const Procedure &p) {
            std::vector<ContentWord> words = content_words(p.name);
            return std::any_of(words.begin(), words.end(), [&](const ContentWord &x) { return x.word == w; });
        });
    }

    bool states_a_list() const {
        return std::any_of(tokens_.begin(), tokens_.end(), [](const QuestionToken &t) { return t.kind == TokenKind::List; });
    }

    // Three or more numbers apart by commas, the last with a unit after it or none.
    bool bare_run_of_readings() const {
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

    static bool places_a_list(const AskCandidate &c) {
        return std::any_of(c.inputs.begin(), c.inputs.end(),
                           [](const auto &in) { return in.second.is_json() && in.second.json().is_array(); });
    }

    // The reading's target is the result its answer would lead with: named by the question, or the primary.
    bool leads_with_target(const AskCandidate &c) const {
        if (!c.target)
            return false;
        const Procedure *p = find_capability(pack_.procedures, c.capability);
        return p && (c.target_named || *c.target == p->primary);
    }

    // `w` is a word of the capability's name.
    bool in_name(const std::string &id, const std::string &w) const {
        const Procedure *p = find_capability(pack_.procedures, id);
        if (!p)
            return false;
        std::vector<ContentWord> words = content_words(p->name);
        return std::any_of(words.begin(), words.end(), [&](const ContentWord &x) { return normalize_word(x.word) == w; });
    }

    // The question says a telling word of the name, or a form of it ("convolve" for "convolution").
    bool says_name_word(std::string_view name) const {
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
    bool says_word_not_in(std::string_view a, std::string_view b) const {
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

    bool says_shared_noun(std::string_view a, std::string_view b) const {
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

    // A word at most 15 capabilities know.
    bool rare_word(const std::string &w) const {
        if (auto it = model_.word_weights.find(w); it != model_.word_weights.end())
            return it->second >= rare_word_threshold(model_);
        std::size_t n = evidence_owner_count(model_, w);
        return n > 0 && n <= 15;
    }

    // A word of the capability's name, inputs or outputs (its examples name many things besides).
    bool knows(const AskCandidate &c, const std::string &w) const {
        auto it = model_.evidence_words.find(c.capability);
        return it != model_.evidence_words.end() && it->second.contains(w);
    }

    // "How many seconds of signal", "in milliseconds": a unit spelled out asks a result in it; it names
    // a kind of quantity that many capabilities share, never one of them.
    bool asked_in_unit_word(std::size_t i) const {
        if (i == 0 || tokens_[i].lower.find('-') != std::string::npos)
            return false;
        const std::string &before = tokens_[i - 1].lower;
        if (before != "many" && before != "in")
            return false;
        return parse_unit(tokens_[i].text).has_value() || unit_spelling(tokens_[i].lower).unit.has_value();
    }

    // "Transmit power 2 W, both antennas 10 dBi, distance 10 km: the received power?": a rarer word of the
    // question that another reading, asked for the same kind of quantity, knows and this one does not,
    // while no word tells this one from it, says the question is the other's.
    // ("Four carriers at 30 dBm each, in watts": a unit tells nothing.)
    void doubt_rival_words(std::vector<AskCandidate> &candidates) const {
        std::vector<std::string> rare;
        for (std::size_t i = 0; i < tokens_.size(); ++i) {
            if (tokens_[i].kind != TokenKind::Word ||
                (i > 0 && tokens_[i - 1].kind == TokenKind::Number && parse_unit(tokens_[i].text)) ||
                asked_in_unit_word(i))
                continue;
            for (const std::string &piece : hyphen_pieces(tokens_[i].lower)) {
                std::string w = normalize_word(piece);
                if (unicode::code_point_count(w) >= 2 && !is_stop_word(w) && !is_generic_word(w) && !parse_unit(w) &&
                    !parse_unit(piece) && rare_word(w) &&
                    std::find(rare.begin(), rare.end(), w) == rare.end())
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
                    shared += !is_generic_word(w.word) && std::find(meanings[j].begin(), meanings[j].end(), w) != meanings[j].end();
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
    void doubt_analog_of_sampled(std::vector<AskCandidate> &candidates) const {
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
            if (said.empty() && (std::find(std::begin(kSampledTime), std::end(kSampledTime), w) != std::end(kSampledTime) ||
                                 (w == "sampled" && system)))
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
    void doubt_named_siblings(std::vector<AskCandidate> &candidates) const {
        std::vector<std::string> said;
        for (std::size_t i = 0; i < tokens_.size(); ++i) {
            if (tokens_[i].kind != TokenKind::Word)
                continue;
            for (const std::string &piece : hyphen_pieces(tokens_[i].lower)) {
                std::string w = normalize_word(piece);
                if (unicode::code_point_count(w) >= 4 && !is_stop_word(w) && !is_generic_word(w) && !parse_unit(w) &&
                    rare_word(w) && std::find(said.begin(), said.end(), w) == said.end())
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
                if (!q || o.capability == c.capability || std::find(same.begin(), same.end(), o.capability) == same.end() ||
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
                        knows(c, w.word) || std::find(said.begin(), said.end(), w.word) == said.end())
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
    void doubt_context_words(std::vector<AskCandidate> &candidates) const {
        std::size_t end = tokens_.size();
        while (end > 0 && tokens_[end - 1].kind == TokenKind::Symbol)
            --end;
        std::size_t start = end;
        while (start > 0 && !(tokens_[start - 1].kind == TokenKind::Symbol &&
                              (tokens_[start - 1].text == "." || tokens_[start - 1].text == "?" ||
                               tokens_[start - 1].text == "!" || tokens_[start - 1].text == ";")))
            --start;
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
                        !parse_unit(w) && !parse_unit(piece) && rare_word(w) &&
                        std::find(out.begin(), out.end(), w) == out.end())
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
        auto in = [](const std::vector<std::string> &v, const std::string &w) { return std::find(v.begin(), v.end(), w) != v.end(); };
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
    void doubt_synonyms_of_others(std::vector<AskCandidate> &candidates) const {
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

    // "λ/4 match, 50 Ω line to a 200 Ω load: Zt?": an asked word written exactly as the symbol of a result of
    // another capability read for the question ("Zt", "Zin"), and naming nothing of this one, asks for that result.
    void doubt_symbols_of_others(std::vector<AskCandidate> &candidates) const {
        auto symbol_like = [](const std::string &s) {
            return s.size() >= 2 && s.size() <= 4 && s[0] >= 'A' && s[0] <= 'Z' &&
                   std::all_of(s.begin() + 1, s.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
        };
        std::vector<std::string> asked = asked_words(tokens_);
        std::vector<std::string> written; // asked words written as a symbol
        for (const QuestionToken &t : tokens_)
            if (t.kind == TokenKind::Word && symbol_like(t.text) && !is_english_word(t.lower) &&
                std::find(asked.begin(), asked.end(), t.lower) != asked.end())
                written.push_back(t.text);
        if (written.empty())
            return;
        doubt_results_of_others(candidates, written, true, "");
    }

    // The capability of an answer about to be shown, or null when the reply shows none.
    const Procedure *shown_capability(const Json &result) const {
        const Json *outcome = result.find("outcome");
        const Json *key = result.find("capability");
        if (!outcome || !outcome->is_string() || outcome->as_string() != "SOLVED" || !key || !key->is_string())
            return nullptr;
        return find_capability(pack_.procedures, key->as_string());
    }

    // The first row the window shows ([name, value, unit]), or null.
    static const std::vector<Json> *shown_row(const Json &result) {
        const Json *rows = result.pointer("/answer/values");
        if (!rows || !rows->is_array() || rows->as_array().empty() || !rows->as_array().front().is_array() ||
            rows->as_array().front().as_array().empty() || !rows->as_array().front().as_array()[0].is_string())
            return nullptr;
        return &rows->as_array().front().as_array();
    }

    // A capability's own words, lower-cased: its name and keywords, and the meanings of its inputs or outputs.
    static std::string own_text(const Procedure &p, bool inputs, bool outputs) {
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

    // The answer withdrawn: the reading goes back to its form, with the reason in words.
    static Json withdrawn(Json result, std::string message) {
        result.set("outcome", Json::string("NEEDS_INPUT"));
        result.set("needs", Json::array());
        remove_answer_member(result);
        set_text(result, "message", std::move(message));
        return result;
    }

    std::string not_read_completely(const Procedure &p, std::string_view reason) const {
        return fmt::format("This looks like {}, but the question could not be read completely ({}). Check the "
                           "inputs and solve it from the form.",
                           capability_display(pack_, p.key).first, reason);
    }

    // "What fraction of the incident voltage is reflected?", "how much of the wave comes back?": a share of a
    // whole is at most 1; a plain number above it shown (a VSWR) answers another question.
    Json doubt_fraction_above_whole(Json result) const {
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
    Json doubt_unsummed_total(Json result) const {
        static constexpr std::array<std::string_view, 4> kTotal = {"total", "combined", "sum", "summed"};
        const Procedure *p = shown_capability(result);
        if (!p)
            return result;
        std::string said;
        const NounPhrase phrase = asked_phrase(tokens_);
        const std::vector<std::string> &head = phrase.head;
        auto total_word = [&](const std::string &w) { return std::find(kTotal.begin(), kTotal.end(), w) != kTotal.end(); };
        for (const std::string &w : head)
            if (total_word(w))
                said = w;
        // "Total power?": the word before the asked noun qualifies it, though the phrase's head leaves it out.
        auto [start, end] = asked_clause(tokens_);
        for (std::size_t k = start; k + 1 < std::min(end, tokens_.size()) && said.empty(); ++k)
            if (tokens_[k].kind == TokenKind::Word && total_word(tokens_[k].lower) &&
                std::find(head.begin(), head.end(), tokens_[k + 1].lower) != head.end())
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
    Json doubt_named_other(Json result) const {
        // Methods and effects, not things: a sawtooth's period or a dish's frequency are inputs of any field.
        static constexpr std::array<std::string_view, 14> kNames = {
            "haar",  "wavelet", "hilbert", "periodogram", "chebyshev", "butterworth", "bilinear",
            "doppler", "friis", "notch",   "carson",      "bessel",    "shannon",     "vswr"};
        const Procedure *chosen = shown_capability(result);
        if (!chosen)
            return result;
        // "Butterworth's", "wavelets": the name with a plural or possessive ending.
        auto says = [&](std::string_view name) {
            return std::any_of(tokens_.begin(), tokens_.end(), [&](const QuestionToken &t) {
                if (t.kind != TokenKind::Word || !t.lower.starts_with(name))
                    return false;
                std::string_view rest = std::string_view(t.lower).substr(name.size());
                return rest.empty() || rest == "s" || rest == "'s" || rest == "\u2019s";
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
    static std::set<std::string> meaning_words(const OutputSpec &o) {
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

    // The result a reply is about to show: its capability, first row and that row's output; null members
    // when the reply shows none.
    struct ShownResult {
        const Procedure *capability = nullptr;
        const std::vector<Json> *row = nullptr;
        const OutputSpec *output = nullptr;
    };
    ShownResult shown_result(const Json &result) const {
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
    Json doubt_result_said_aside(Json result) const {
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
            if (!after && std::find(kOne.begin(), kOne.end(), w) != kOne.end() && w != "aside")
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

    // "FFT of [1, 1, 0, 0]: |X[k]| for all bins?": a quantity asked for every bin, lag or sample is a list;
    // one number shown (the peak) answers another question, unless the words ask for an extreme of them.
    // "At what frequency is the first sideband?": a place on the frequency axis is not a width, and a plain
    // number is no frequency.
    Json doubt_one_for_all_or_no_frequency(Json result) const {
        const auto [p, row, shown] = shown_result(result);
        if (!shown || row->size() < 3)
            return result;
        auto [start, end] = asked_clause(tokens_);
        end = std::min(end, tokens_.size());
        static constexpr std::array<std::string_view, 16> kExtreme = {
            "largest", "peak",  "max",   "maximum", "highest", "biggest", "strongest", "total",
            "sum",     "mean",  "average", "overall", "min",   "minimum", "smallest",  "lowest"};
        bool for_all = false, extreme = false, at_what_frequency = false, asks_frequency = false;
        // "at what frequency is the first sideband?": the asking words may lead the sentence before its clause.
        while (start > 0 && tokens_[start - 1].text != "." && tokens_[start - 1].text != "?" && tokens_[start - 1].text != "!" &&
               tokens_[start - 1].text != ":" && tokens_[start - 1].text != ";")
            --start;
        for (std::size_t k = start; k < end; ++k) {
            const std::string &w = tokens_[k].lower;
            extreme = extreme || std::find(kExtreme.begin(), kExtreme.end(), w) != kExtreme.end();
            std::size_t n = k + 1 < end && tokens_[k + 1].lower == "the" ? k + 2 : k + 1;
            if ((w == "all" || w == "every" || w == "each") && k > start &&
                (tokens_[k - 1].lower == "for" || tokens_[k - 1].lower == "at" || tokens_[k - 1].lower == "in" ||
                 tokens_[k - 1].lower == "of" || tokens_[k - 1].lower == "across") &&
                n < end && tokens_[n].kind == TokenKind::Word)
                for_all = true;
            // "what frequency is ...", not "which frequency bin": the frequency itself, before its verb.
            static constexpr std::array<std::string_view, 12> kVerbs = {"is",   "does", "do",  "did", "will", "would",
                                                                        "should", "can", "are", "was", "?", "."};
            bool what_frequency = (w == "what" || w == "which") && k + 2 < end && tokens_[k + 1].lower == "frequency" &&
                                  std::find(kVerbs.begin(), kVerbs.end(), tokens_[k + 2].lower) != kVerbs.end();
            at_what_frequency = at_what_frequency || (what_frequency && k > start && tokens_[k - 1].lower == "at");
            asks_frequency = asks_frequency || what_frequency ||
                             (w == "in" && k + 1 < end && tokens_[k + 1].lower == "frequency" &&
                              (k + 2 >= end || tokens_[k + 2].kind != TokenKind::Word));
        }
        const Json &value = (*row)[1];
        if (for_all && !extreme && !value.is_array() &&
            std::any_of(result.pointer("/answer/values")->as_array().begin(), result.pointer("/answer/values")->as_array().end(),
                        [](const Json &r) { return r.is_array() && r.as_array().size() > 1 && r.as_array()[1].is_array(); }))
            return withdrawn(std::move(result),
                             not_read_completely(*p, fmt::format("the question asks for every value, and {} is one number",
                                                                 shown->symbol)));
        const std::set<std::string> own = meaning_words(*shown);
        const bool hertz = (*row)[2].is_string() && (*row)[2].as_string() == "Hz";
        if ((asks_frequency && !hertz && value.is_number()) || (at_what_frequency && own.contains("bandwidth")))
            return withdrawn(std::move(result),
                             not_read_completely(*p, fmt::format("the question asks at what frequency, and {} is not a "
                                                                 "place in frequency", shown->symbol)));
        return result;
    }

    // "total transmitted power, carrier plus sidebands?": a total said with what it includes asks for the
    // capability's total, not for the part named after "plus"; a first row that is not a total is doubted.
    // "BER of noncoherent FSK" beside a DPSK rate: a scheme the asked clause names picks the result of that
    // scheme; a first row of another scheme is doubted.
    Json doubt_other_total_or_scheme(Json result) const {
        const auto [p, row, shown] = shown_result(result);
        if (!shown)
            return result;
        const bool includes = total_with_parts_asked(tokens_);
        const std::vector<std::string> asked_schemes = schemes_asked(tokens_);
        const std::set<std::string> schemes(asked_schemes.begin(), asked_schemes.end());
        const std::set<std::string> own = meaning_words(*shown);
        if (includes && !own.contains("total")) {
            for (const OutputSpec &o : p->outputs)
                if (unicode::lower(o.meaning).starts_with("total"))
                    return withdrawn(std::move(result),
                                     not_read_completely(*p, fmt::format("the question asks for a total, and {} is a "
                                                                         "part of it", shown->symbol)));
        }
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
    Json doubt_other_part(Json result) const {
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
                bool says = std::find(part.said.begin(), part.said.end(), w) != part.said.end() && !w.empty();
                says = says || (before_part && ((part.name == "imaginary" && (w == "j" || w == "i")) ||
                                                (part.name == "real" && w == "real")));
                if (says && std::find(asked.begin(), asked.end(), &part) == asked.end())
                    asked.push_back(&part);
            }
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
    void doubt_sequences_of_others(std::vector<AskCandidate> &candidates) const {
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
        doubt_results_of_others(candidates, asked, false, "[n]");
    }

    // A reading that neither takes nor gives an asked name (its own symbols matched in any case when
    // `any_case`) is doubted when another reading's result has exactly that name.
    void doubt_results_of_others(std::vector<AskCandidate> &candidates, const std::vector<std::string> &names,
                                 bool any_case, std::string_view written_after) const {
        std::vector<std::string> found(candidates.size());
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const Procedure *mine = find_capability(pack_.procedures, candidates[i].capability);
            if (!mine)
                continue;
            for (const std::string &name : names) {
                auto is = [&](const std::string &symbol) {
                    return any_case ? unicode::lower(symbol) == unicode::lower(name) : symbol == name;
                };
                if (std::any_of(mine->outputs.begin(), mine->outputs.end(), [&](const OutputSpec &o) { return is(o.symbol); }) ||
                    std::any_of(mine->inputs.begin(), mine->inputs.end(), [&](const InputSpec &in) { return is(in.symbol); }))
                    continue;
                for (const AskCandidate &o : candidates) {
                    const Procedure *p = o.capability == mine->key ? nullptr : find_capability(pack_.procedures, o.capability);
                    if (p && std::any_of(p->outputs.begin(), p->outputs.end(), [&](const OutputSpec &x) { return x.symbol == name; })) {
                        found[i] = fmt::format("the question asks for {}{}, a result of {}", name, written_after, p->name);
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
    bool asks_yes_or_no() const {
        static constexpr std::string_view kVerdict[] = {"is",     "are",   "was",     "were",   "does", "do",
                                                        "did",    "verify", "check",  "prove",  "confirm",
                                                        "decide", "test",   "assess"};
        static constexpr std::string_view kModal[] = {"can", "could", "will", "would", "should", "shall"};
        if (tokens_.empty() || tokens_.front().kind != TokenKind::Word)
            return false;
        const std::string &first = tokens_.front().lower;
        if (std::find(std::begin(kVerdict), std::end(kVerdict), first) != std::end(kVerdict))
            return true;
        if (std::find(std::begin(kModal), std::end(kModal), first) == std::end(kModal))
            return false;
        return tokens_.size() < 2 || !(tokens_[1].lower == "you" || tokens_[1].lower == "u");
    }

    // Doubts about how the result is asked for: the wording names no result of the capability, or a
    // word of its own it does not use. They tell no other reading apart when the reading takes every
    // stated value, needs nothing, and no word of the question belongs to another capability rather
    // than to this one; such a reading answers with the result its words name best, or its primary.
    static bool soft_doubt(const std::string &d) {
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

    void settle_soft_doubts(std::vector<AskCandidate> &candidates) const {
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
    void lead_by_asked_words(AskCandidate &c) const {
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
        c.target_leads = c.target_leads || std::find(c.favoured.begin(), c.favoured.end(), *c.target) != c.favoured.end();
        c.target_unclear = !c.target_leads && std::find(c.unclear.begin(), c.unclear.end(), *c.target) != c.unclear.end();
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
    bool asks_result_of_other(const AskCandidate &c, const std::vector<AskCandidate> &candidates) const {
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
    void doubt_size_of_place(std::vector<AskCandidate> &candidates) const {
        for (AskCandidate &c : candidates) {
            const Procedure *p = c.target && !c.target_named ? find_capability(pack_.procedures, c.capability) : nullptr;
            if (p && size_asked_of_place(*p, *c.target))
                c.doubts.push_back(fmt::format("the question asks how large, which {} does not give", *c.target));
        }
    }

    // "where is the upper pole?": a place asked of a result the question did not name itself, which only
    // gives a size (a radius, a magnitude), is not what was asked.
    void doubt_place_of_size(std::vector<AskCandidate> &candidates) const {
        bool where = false;
        for (std::size_t k = 0; k + 1 < tokens_.size() && !where; ++k)
            where = tokens_[k].lower == "where" &&
                    (tokens_[k + 1].lower == "is" || tokens_[k + 1].lower == "are" || tokens_[k + 1].lower == "does" ||
                     tokens_[k + 1].lower == "do" || tokens_[k + 1].lower == "lies" || tokens_[k + 1].lower == "sits");
        if (!where)
            return;
        for (AskCandidate &c : candidates) {
            const Procedure *p = c.target && !c.target_named ? find_capability(pack_.procedures, c.capability) : nullptr;
            if (!p)
                continue;
            auto o = std::find_if(p->outputs.begin(), p->outputs.end(), [&](const OutputSpec &x) { return x.symbol == *c.target; });
            std::string m = o == p->outputs.end() ? std::string() : unicode::lower(o->meaning);
            if (m.find("radius") != std::string::npos || m.starts_with("magnitude"))
                c.doubts.push_back(fmt::format("the question asks where something lies, which {} does not say", *c.target));
        }
    }

    // "how big is its spectrum", "how large does the correlation get": a size asked, which an output that
    // says where something lies (a lag, a bin, a zero) does not give.
    bool size_asked_of_place(const Procedure &p, const std::string &symbol) const {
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
        return !lead.empty() && std::find(std::begin(kPlaces), std::end(kPlaces), normalize_word(lead.back())) != std::end(kPlaces);
    }

    // "time span of a 1000-pt DFT": a time asked, which a result of another kind (a frequency) does not give.
    bool time_asked_of_other(const Procedure &p, const std::string &symbol) const {
        static constexpr std::string_view kTime[] = {"time", "duration", "span", "seconds", "long"};
        std::vector<std::string> head = asked_words(tokens_);
        bool time = std::any_of(head.begin(), head.end(), [](const std::string &w) {
            return std::find(std::begin(kTime), std::end(kTime), w) != std::end(kTime);
        });
        auto o = std::find_if(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &x) { return x.symbol == symbol; });
        return time && o != p.outputs.end() && o->kind != "time";
    }

    // "how much of the amplitude is left (as a ratio)": a ratio asked, which a design's coefficients or any
    // other output that is no ratio does not give.
    bool ratio_asked_of_other(const Procedure &p, const std::string &symbol) const {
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

    // The capability's place in the reader model, or past its end.
    std::size_t capability_index(const std::string &id) const {
        for (std::size_t i = 0; i < model_.capabilities.size(); ++i)
            if (model_.capabilities[i].id == id)
                return i;
        return model_.capabilities.size();
    }

    // A word of the question that this reading does not know and another reading, which takes every stated
    // value too, does.
    bool rival_word(const AskCandidate &c, const std::vector<AskCandidate> &candidates) const {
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
                             return other(key) && std::find(naming.begin(), naming.end(), key) == naming.end();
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
    std::optional<std::string> best_named_output(const Procedure &p, bool &open, bool &by_plural) const {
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
            // "how many samples does the result span": a count asked, of the noun the count's meaning holds.
            if (!counted.empty() && is_count_output(o)) {
                std::vector<std::string> words = name_words(o.meaning);
                if (std::any_of(words.begin(), words.end(), [&](const std::string &w) { return normalize_word(w) == counted; }))
                    n += 2;
            }
            if (every_asked && unicode::lower(o.meaning).find("every") != std::string::npos)
                ++n;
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
    static std::vector<AskCandidate>::const_iterator closest(const std::vector<AskCandidate> &candidates) {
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

    // The question names a model, a variant or a response type this reading does not cover.
    static bool names_uncovered(const AskCandidate &c) {
        return std::any_of(c.doubts.begin(), c.doubts.end(), [](const std::string &d) {
            return d.starts_with("the question names '") && d.ends_with("', which this capability does not cover");
        });
    }

    // The question rules the reading out: it names a model the capability does not cover or assumes away,
    // asks the way back of a forward transform, gives a value in a unit the capability cannot take, or calls
    // the list placed on a filter's coefficients a signal's samples.
    static bool ruled_out(const AskCandidate &c) {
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
    static bool argues_against_itself(const AskCandidate &c) {
        return ruled_out(c) || std::any_of(c.doubts.begin(), c.doubts.end(), [](const std::string &d) {
                   return d.starts_with("the question does not name a result this capability gives") ||
                          (d.starts_with("the question says '") && d.find("', which tells ") != std::string::npos &&
                           d.ends_with(" from this capability")) ||
                          (d.starts_with("the question asks about ") && d.ends_with(", which this capability is not"));
               });
    }

    // The question says the word beside a variant it names of the reading's own model ("RC high-pass" of an
    // RC low-pass shares "pass"), which the reading does not cover.
    bool said_of_variant(const AskCandidate &o, const std::string &w) const {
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
    void drop_words_of_ruled_out(std::vector<AskCandidate> &candidates) const {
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
    bool gives_its_result(const AskCandidate &c) const {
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
            if (tokens_[j].text == "=" || tokens_[j].text == ":" || tokens_[j].lower == "of" || tokens_[j].lower == "is")
                ++j;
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
    void read_response_at_zero_frequency(std::vector<AskCandidate> &candidates) const {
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

    void settle_pointed_readings(std::vector<AskCandidate> &candidates) const {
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

    // The question writes in capitals a word of another capability that this reading does not know ("FIR").
    bool misses_acronym(const AskCandidate &c) const {
        static constexpr std::string_view kHead = "the question asks about '";
        return std::any_of(c.doubts.begin(), c.doubts.end(), [&](const std::string &d) {
            if (!d.starts_with(kHead))
                return false;
            std::string w = d.substr(kHead.size(), d.find('\'', kHead.size()) - kHead.size());
            return std::any_of(tokens_.begin(), tokens_.end(), [&](const QuestionToken &t) {
                return t.kind == TokenKind::Word && t.lower == w && t.text != t.lower;
            });
        });
    }

    // The reading takes every stated value and needs nothing more.
    static bool places_everything(const AskCandidate &c) {
        return c.needs.empty() && c.unread == 0 && !c.inputs.empty();
    }

    // The symbol is written as a name's index: "X[k]", "X(k)".
    bool written_as_index(const std::string &symbol) const {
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
    bool takes_the_reading_and_an_index(const Procedure &p, const AskCandidate &c) const {
        std::size_t indices = 0, placed = 0;
        for (const InputSpec &in : p.inputs) {
            if (!in.required)
                continue;
            bool in_reading = std::any_of(c.inputs.begin(), c.inputs.end(),
                                          [&](const auto &named) { return named.first == in.symbol; });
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

    // The question says it matches one thing to another ("match", "matching"; not "matched", "mismatch").
    bool says_matching() const {
        return std::any_of(tokens_.begin(), tokens_.end(), [](const QuestionToken &t) {
            return t.kind == TokenKind::Word && (t.lower == "match" || t.lower == "matching");
        });
    }

    static bool content_words_contain(std::string_view text, std::string_view word) {
        std::vector<ContentWord> words = content_words(text);
        return std::any_of(words.begin(), words.end(), [&](const ContentWord &w) { return w.word == word; });
    }

    // A reading that places everything and whose doubts are all about wording.
    static bool settles(const AskCandidate &c) {
        return places_everything(c) && std::all_of(c.doubts.begin(), c.doubts.end(), soft_doubt);
    }

    bool asks_unknown_quantity() const {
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

    // The question writes a placed input with its own symbol: "b = [1, 1]".
    bool labels_an_input(const AskCandidate &c) const {
        for (const auto &[symbol, value] : c.inputs)
            for (std::size_t i = 0; i + 1 < tokens_.size(); ++i)
                if (tokens_[i].text == symbol && (tokens_[i + 1].text == "=" || tokens_[i + 1].text == ":"))
                    return true;
        return false;
    }

    // Both readings find a result, and the first gives one of the kind and symbol the second found (a power
    // "Pr", a level in dBm).
    bool same_result_kind(const AskCandidate &a, const AskCandidate &b) const {
        const OutputSpec *x = target_output(pack_, a), *y = target_output(pack_, b);
        const Procedure *p = find_capability(pack_.procedures, a.capability);
        return x && y && p && std::any_of(p->outputs.begin(), p->outputs.end(), [&](const OutputSpec &o) {
                   return o.symbol == y->symbol && o.kind == y->kind;
               });
    }

    // "the period of a 2 m pendulum": a value in a physical unit that no input of the capability takes
    // says the question is about something else, though it says a word of the capability's name. A
    // capability with a plain-number input (a ratio, a level, a list) may take values in many units.
    bool states_a_stranger(const AskCandidate &c) const {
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
    bool labels_only_strangers() const {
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
    std::size_t rare_name_words_said(const AskCandidate &c, bool stems = false) const {
        float t = rare_word_threshold(model_);
        std::set<std::string> said;
        static constexpr std::string_view kUnitWords[] = {"seconds", "minutes", "hours", "days", "meters", "metres"};
        // ("For the FIR design I need a Hamming window": what the result serves names no capability.)
        const std::vector<QuestionToken> asked(tokens_.begin() + static_cast<std::ptrdiff_t>(opening_purpose_end(tokens_)),
                                               tokens_.end());
        for (const std::string &w : token_words(asked)) { // "m", "seconds": units name no capability
            if (unicode::code_point_count(w) >= 3 && !parse_unit(w) &&
                std::find(std::begin(kUnitWords), std::end(kUnitWords), w) == std::end(kUnitWords))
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

    Json choose(const std::vector<AskCandidate> &candidates, const std::vector<CapScore> &hits,
                const std::vector<std::string> &notes) const {
        if (candidates.empty()) {
            std::string seen = notes.empty() ? "" : fmt::format(" ({})", fmt::join(notes, "; "));
            Json result = ask_outcome("OUT_OF_SCOPE", fmt::format("No capability of this model reads this "
                                                                  "question{}. Search the capabilities, or "
                                                                  "use a documented example.",
                                                                  seen));
            result.set("alternatives",
                       ask_alternatives(pack_, top_capability_ids(hits, kMaxAlternatives, model_)));
            return result;
        }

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
                       return std::find(o.doubts.begin(), o.doubts.end(), d) != o.doubts.end();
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
        if (complete.empty() && !some_fit) {
            Json result = ask_outcome("OUT_OF_SCOPE", "No capability of this model reads this question. Search "
                                                      "the capabilities, or use a documented example.");
            result.set("alternatives",
                       ask_alternatives(pack_, top_capability_ids(hits, kMaxAlternatives, model_)));
            return result;
        }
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
                               std::find(same.begin(), same.end(), c.capability) != same.end();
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
        if (top.capability == c0.capability ||
            (!named_rival && (lacks_own_word(top) || ruled_out(top) || gives_its_result(top) || asked_elsewhere(top))) ||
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

    void write_debug_lines(const std::vector<AskCandidate> &candidates) const {
        const char *flag = std::getenv("QUVO_ASK_DEBUG");
        if (candidates.empty() || !flag || std::strcmp(flag, "1") != 0)
            return;
        for (std::size_t i = 0; i < std::min(candidates.size(), kMaxDebugLines); ++i) {
            std::string line = debug_line(candidates[i]);
            std::fwrite(line.data(), 1, line.size(), stderr);
        }
    }

    const PackModel &pack_;
    const AskModel &model_;
    std::vector<QuestionToken> tokens_;
    std::vector<QuestionToken> written_; // as typed: before synonyms and typo corrections
    std::vector<QuestionToken> body_;
};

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
            return k + 1 >= tokens.size() || tokens[k + 1].spaced ||
                   std::find(std::begin(kOrdinal), std::end(kOrdinal), tokens[k + 1].lower) == std::end(kOrdinal);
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
    if (std::find(std::begin(kMethod), std::end(kMethod), lower) != std::end(kMethod))
        return false;
    auto tells = [&](const std::string &w) {
        return evidence_owner_count(model, w) > 0 || evidence_owner_count(model, normalize_word(w)) > 0 ||
               is_model_or_domain_word(w) || model.symbols.contains(w) || action_noun(model, w) != nullptr;
    };
    if (tells(lower))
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
        if (from >= tokens.size() ||
            std::find(std::begin(kMethodVerbs), std::end(kMethodVerbs), tokens[from].lower) == std::end(kMethodVerbs))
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
                if (std::find(std::begin(kAbout), std::end(kAbout), tokens[k].lower) != std::end(kAbout) &&
                    silent_run(tokens, k, tokens.size(), model))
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
            if (t.kind != TokenKind::Word ||
                std::find(std::begin(kOpeners), std::end(kOpeners), t.text) == std::end(kOpeners))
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
            return t.kind == TokenKind::Word &&
                   (is_stop_word(t.lower) || std::find(std::begin(kWhen), std::end(kWhen), t.lower) != std::end(kWhen));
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
        if (k + 3 < tokens.size() &&
            std::find(std::begin(kLeads), std::end(kLeads), tokens[0].lower) != std::end(kLeads) &&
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
        if (k >= 2 && std::find(std::begin(kBefore), std::end(kBefore), tokens[k - 2].lower) != std::end(kBefore))
            continue;
        tokens[k] = {"=", "=", std::numeric_limits<double>::quiet_NaN(), true, TokenKind::Symbol};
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

} // namespace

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
