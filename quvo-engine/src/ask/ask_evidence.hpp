// Evidence against a reading: words of the question that change what a stated value means, or name a
// model the capability does not cover, and numbers written in a way the reading does not take whole.
#pragma once

#include "ask/ask_model.hpp"
#include "ask/ask_reading.hpp"
#include "ask/ask_tokens.hpp"

#include <quvo/model.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace quvo {

// Every word of a capability, joined at hyphens ("low-pass" is lowpass) and normalised, with the
// initials of its name's words ("fspl"); built once per model.
std::unordered_set<std::string> capability_words(const Procedure &p);

// A word of another field than the pack's ("sound", "sonar"): a question about it is outside the pack.
bool is_domain_word(std::string_view word);
// "from DC to Nyquist", "between DC and Nyquist", "DC included": the DC or Nyquist at `i` is an end of the
// one-sided span a spectrum's bins cover; "above DC", "other than DC" set it aside.
bool ends_bin_span(const std::vector<QuestionToken> &tokens, std::size_t i);
// A word that opens or closes a spelling of how a value is measured ("trough", "crest", "axis"): a
// sentence with one says something of a value.
bool is_measure_word(std::string_view word);

// A word of a model, channel, filter family or other field ("biquad", "Rayleigh", "sonar"): what a
// question says with it may be something no capability covers.
bool is_model_or_domain_word(std::string_view word);

// A negation ("not", "without", "excluding") changes the meaning in a way no reading takes: every reading
// doubts it. A bound ("no more than 3 dB") is no negation. "Linear (not circular)": a word negated on its
// own that some readings' capabilities hold and others do not keeps the reading off those that hold it.
void doubt_negations(const PackModel &pack, const AskModel &model, const std::vector<QuestionToken> &tokens,
                     std::vector<AskCandidate> &candidates);

// Adds a doubt to each reading that ignores such a word or number. A reading of a capability that covers
// the word keeps no doubt, so a sibling that covers it is chosen over one that does not. `read` are the
// tokens after synonyms and typo corrections, `written` the tokens as typed.
// "Tustin with prewarping" against a capability that assumes "no frequency pre-warping": the question
// asks for what the capability leaves out.
void doubt_assumed_away(const PackModel &pack, const std::vector<QuestionToken> &written,
                        std::vector<AskCandidate> &candidates);
// "How much DC is in the data [0.5, 1.5, 1.0]?": a list the question calls a signal's samples, placed on
// a filter's coefficients, or nothing.
std::optional<std::string> samples_as_coefficients(const Procedure &p, const NamedInputs &inputs,
                                                   const std::vector<QuestionToken> &tokens);
// "a filter h = [1, -1] fed with [0, 1, 4]": a filter run on an input gives an output as long as the
// input, not the full convolution of the two lists, unless the question says convolution.
// "readings 512, 515, 509: the DC value?": the DC level of a signal is its mean; a filter's DC gain needs
// the list named as the filter's.
std::optional<std::string> dc_level_as_gain(const Procedure &p, const std::vector<QuestionToken> &tokens);
std::optional<std::string> filter_run_as_convolution(const Procedure &p, const std::vector<QuestionToken> &tokens);
// "the logger runs at 500 samples per second ... what frequency will that tone show up at?": where a tone
// shows up in sampled data is its alias, which a capability that takes no sampling rate does not give.
std::optional<std::string> apparent_after_sampling(const Procedure &p, const std::vector<QuestionToken> &tokens);
// The inverse transforms of the forward transforms read, when the question gives a transform and asks
// for the time-domain result: they read it whatever their words scored.
std::vector<const Procedure *> inverses_asked_for(const PackModel &pack, const AskModel &model,
                                                  const std::vector<QuestionToken> &read,
                                                  const std::vector<QuestionToken> &written,
                                                  const std::vector<AskCandidate> &candidates);

// An inverse read because the question gives the transform speaks the transform's words and asks for
// the time samples: those words are no doubt of it.
void credit_inverse_readings(const PackModel &pack, const AskModel &model, const std::vector<QuestionToken> &read,
                             const std::vector<QuestionToken> &written, std::vector<AskCandidate> &candidates);

void doubt_unread_words(const PackModel &pack, const AskModel &model, const std::vector<QuestionToken> &read,
                        const std::vector<QuestionToken> &written, std::vector<AskCandidate> &candidates);

// "330 ohm and 470 ohm in parallel": stated values in a unit no signal is measured in, placed as its samples.
void doubt_samples_in_other_units(const PackModel &pack, const std::vector<QuestionToken> &tokens,
                                  std::vector<AskCandidate> &candidates);

} // namespace quvo
