// The reader's word tables and the word operations of one reading: noun phrases, the asked output,
// the words around a stated value and the greedy placing of values into inputs.
#pragma once

#include "ask/ask_model.hpp"
#include "ask/ask_tokens.hpp"

#include <quvo/model.hpp>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>
#include <algorithm>
#include <quvo/unicode.hpp>

namespace quvo {

using WordSet = std::unordered_set<std::string>;

inline std::string underscores_as_blanks(std::string_view text) {
    std::string out(text);
    std::replace(out.begin(), out.end(), '_', ' ');
    return out;
}

// Lower-cased, without hyphens: "Low-Pass" is lowpass.
inline std::string joined_lower(std::string_view text) {
    std::string out = unicode::lower(text);
    std::erase(out, '-');
    return out;
}

inline bool all_digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Pieces of a text split at every `sep`, empty pieces included.
inline std::vector<std::string_view> split_all(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    while (true) {
        std::size_t at = text.find(sep);
        out.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return out;
        text.remove_prefix(at + 1);
    }
}

inline std::string without_apostrophes(std::string_view text) {
    std::string out(text);
    std::erase(out, '\'');
    return out;
}

// Collection and entry nouns that never name the asked quantity.
extern const std::array<std::string_view, 27> GENERIC_WORDS;
extern const std::array<std::string_view, 14> QUESTION_VERBS;
extern const std::array<std::string_view, 50> NOT_ASKING_WORDS;
extern const std::array<std::string_view, 30> ARITHMETIC_WORDS;
extern const std::array<std::string_view, 55> PHRASE_BREAKS;
extern const std::array<std::string_view, 29> LEAD_IN_WORDS;
extern const std::array<std::string_view, 5> COMPLEMENT_LINKS;
extern const std::array<std::string_view, 10> COMPLEMENT_SKIPS;

bool is_generic_word(std::string_view word);
// "closed-form": a word before a result saying how its value is got, not which value.
bool says_how_value_is_got(std::string_view word);
// The question says a capability's name word `word` in other words ("nonrecursive" for FIR, "maximally flat"
// for Butterworth); `plain` holds its words without hyphens, normalized, `hyphened` its hyphened words.
bool says_name_word_otherwise(std::string_view word, const std::unordered_set<std::string> &plain,
                              const std::unordered_set<std::string> &hyphened);
// A number, a list, ".", "?", "!", ";", "," or "and": where the words around a value stop.
bool ends_context(const QuestionToken &t);
// "st", "nd", "rd", "th" after an ordinal's digits.
bool is_ordinal_suffix(std::string_view w);
bool is_question_verb(std::string_view word);
// "Filter [1, 2, 3] through H(z) = ...", "Feed x through the recursion.": an order, opening its sentence,
// to pass a signal through a system.
bool orders_passing_through(const std::vector<QuestionToken> &tokens);
// "from line 3", "on channel 2", "board B7": a noun that a bare number or a designator after it only labels
// (the thing the values come from), which says nothing of what is computed.
bool labels_a_thing(const std::vector<QuestionToken> &tokens, std::size_t k);
// "For the FIR design I need ...", "For our radar we need ...": the end of an opening "for" with the thing the
// result is wanted for, before the one who wants it; 0 where the question opens otherwise. Its words say what
// the result serves, not what is computed.
std::size_t opening_purpose_end(const std::vector<QuestionToken> &tokens);
// "relative to", "compared with", "versus", "with respect to" at `k`: the words that open the reference a
// result is measured against, which names no result; how many tokens they take, or 0.
std::size_t reference_opening(const std::vector<QuestionToken> &tokens, std::size_t k);
// "1000 (linear, not dB)", "gain 100 (linear)": the word at `k` says how the number just before it is
// given, across brackets, commas and the words "linear" and "ratio", not how the answer is asked.
bool qualifies_stated_value(const std::vector<QuestionToken> &tokens, std::size_t k);

// Variants named the ways engineers write them, read as the model's word for them: "DBPSK" and
// "differentially coherent BPSK" are DPSK, "binary PSK" and "antipodal" BPSK, "quadrature PSK" QPSK,
// a "unit sample response" or a "Kronecker delta" input the impulse, "u[n]" the unit step; whether a
// response will "blow up" or "die away" asks whether it is stable; a periodic convolution, or one modulo N,
// is the circular one; "the discrete Fourier transform" is the DFT; the "max bit rate" is the capacity.
void read_variant_names(std::vector<QuestionToken> &tokens);

// ---- Word operations ----

// Lower-case pieces of the word tokens split at "-", apostrophes removed, empty pieces dropped.
std::vector<std::string> token_words(const std::vector<QuestionToken> &tokens);
// The token words of a name whose "-" and "_" separate words.
std::vector<std::string> name_words(std::string_view text);
// Like name_words, of the lower-cased text.
std::vector<std::string> option_words(std::string_view text);
std::vector<std::string> hyphen_pieces(std::string_view word);
bool is_content_word(std::string_view word);
void add_content_word(WordSet &set, std::string_view word);
// The asked words normalised, each hyphenated one followed by its pieces, without stop and generic words.
std::vector<std::string> asked_word_forms(const std::vector<std::string> &words);

struct ContentWord {
    std::string word;
    std::optional<std::string> whole; // the hyphenated word it is a piece of
    friend bool operator==(const ContentWord &, const ContentWord &) = default;
};

std::vector<ContentWord> content_words(std::string_view text);
void sort_content_words(std::vector<ContentWord> &entries);
std::size_t shared_word_count(const WordSet &a, const WordSet &b);
void add_split_words(WordSet &set, std::string_view text, char separator);
// Adds the normalised word unless it is a stop or generic word.
void add_asked_word(WordSet &set, std::string_view word);

// ---- Noun phrases and the asked quantity ----

// Where closing sentences that only ask whether a value given is right start ("Is that right? What should it
// be?"), or the end of the tokens.
std::size_t checking_coda_start(const std::vector<QuestionToken> &tokens);

struct NounPhrase {
    std::vector<std::string> head;       // at most 8 words, not normalised
    std::vector<std::string> complement; // at most 6 words, not normalised
    std::size_t head_end = 0;            // the token after the head's last word
};

// `question`: the tokens are a question's, whose phrase may go on past a gloss in brackets ("full (linear)
// convolution"); a capability's name or meaning ("Alias (apparent) frequency") keeps its bracket as a break.
NounPhrase noun_phrase(const std::vector<QuestionToken> &tokens, std::size_t start, std::size_t end,
                       bool question = false);
std::pair<std::size_t, std::size_t> asked_clause(const std::vector<QuestionToken> &tokens);
// "What's the RMS? Samples: 1, 2, 3.": the asking sentence written first, the values after it, moved to the
// end, where the reader looks for it.
void move_leading_question_last(std::vector<QuestionToken> &tokens);
std::vector<std::string> asked_words(const std::vector<QuestionToken> &tokens);
// "for every bin", "all lags", "each of the 8 bins": the question asks the result at every index.
bool says_every_index(const std::vector<QuestionToken> &tokens);
// The question's last word, past a polite one and its closing marks, is "values".
bool asks_values_last(const std::vector<QuestionToken> &tokens);
// Drops the words after the asked noun that only ask ("needed", "please").
void drop_asking_words(std::vector<std::string> &head);
// The asked phrase's head, with where it ends among the tokens.
NounPhrase asked_phrase(const std::vector<QuestionToken> &tokens);
// The words of a meaning text, lower-cased and normalised: runs of letters, digits, '-' and non-ASCII.
std::vector<std::string> meaning_text_words(std::string_view text);
// "total power, carrier plus sidebands": the asking sentence asks for a total with what it includes.
bool total_with_parts_asked(const std::vector<QuestionToken> &tokens);
// "BER of noncoherent FSK", "NCFSK": the modulation schemes the asked clause names, as the words results'
// meanings spell them ("noncoherent", "bfsk", "dpsk").
std::vector<std::string> schemes_asked(const std::vector<QuestionToken> &tokens);
// A word of a result's meaning that names a scheme ("DPSK", "coherent").
bool scheme_word(std::string_view word);
// "30 dBm to watts", "5 W in dBm", "20 dB as a ratio": where the asked unit or quantity begins, when the
// clause tokens[start, end) converts a stated value.
std::optional<std::size_t> conversion_target(const std::vector<QuestionToken> &tokens, std::size_t start,
                                             std::size_t end);
// Positions of the outputs that the normalised word names, by the head of their meaning or a symbol piece.
std::vector<std::size_t> outputs_named_by(const std::vector<OutputSpec> &outputs, std::string_view word);

struct OutputMatch {
    std::size_t overlap = 0;
    std::size_t extra = 0;
    std::string symbol;
};

// The word set of an output: its meaning's words, its symbol's pieces and its whole symbol, normalised.
WordSet output_word_set(const OutputSpec &output);
// One match for each candidate output whose word set holds `head`.
std::vector<OutputMatch> output_label_matches(const std::vector<std::size_t> &candidates,
                                              const std::vector<OutputSpec> &outputs,
                                              const std::vector<WordSet> &word_sets, std::string_view head,
                                              const std::vector<std::string> &asked);

// Words engineers use for a result in place of the model's own ("maximum" for "largest", "feedback" for
// "denominator", "factor" for "ratio"): the model's words each may stand for, or none.
std::vector<std::string_view> output_synonyms(std::string_view word);
// "biquad" of an IIR design: a word for the kind of thing the capability (by its name words) makes.
bool is_kind_of(std::string_view word, const WordSet &name);
// Names engineers spell out or write as a fraction, read as the short name the pack uses:
// "signal-to-noise ratio" and "S/N" are "SNR", "instantaneous amplitude" is the "envelope".
void read_spelled_out_names(std::vector<QuestionToken> &tokens);
// "impulse response h[0..n-1]", "output samples": an output that is a run of samples.
bool is_sample_sequence(const OutputSpec &output);
// "the first 5 outputs", "6 samples", "list the output values": the asked words ask only for samples of
// a sequence, saying which of them at most.
bool asks_for_samples(const std::vector<std::string> &asked);
// Engineers' shortened words ("freq", "avg", "pt"): the whole word each stands for, or none.
std::optional<std::string_view> word_abbreviation(std::string_view word);
// The normalised words, each that no output of the procedure uses read as the first of its synonyms that one does.
std::vector<std::string> read_as_output_words(const Procedure &procedure, std::vector<std::string> words);

// "number of output samples": an output that counts things. The words of what it counts ask for the
// things themselves; only a count word ("how many", "number", "length") in the question asks for the count.
bool is_count_output(const OutputSpec &output);
bool asks_count(const std::vector<QuestionToken> &tokens);

// "which frequencies": the one output whose meaning writes the asked plural as written ("frequencies k fs / N"),
// which tells the list from the one value ("frequency of the largest PSD value").
std::optional<std::string> output_by_written_plural(const Procedure &procedure, const std::vector<QuestionToken> &tokens);
// The symbol of the output the question asks for, or none when its words do not settle it.
std::optional<std::string> asked_output(const Procedure &procedure, const std::vector<QuestionToken> &tokens);

// ---- Placing stated values ----

// What a level passes that changes it ("an amplifier with 15 dB of gain", "a 3 dB attenuator", "2 dB of cable").
inline constexpr std::string_view kLevelPathWords[] = {
    "gain", "loss", "amplifier", "amp", "lna", "attenuator", "attenuation", "attenuates", "pad", "boosted",
    "amplified", "attenuated", "cable", "splitter", "divider", "coupler", "combiner"};
// Verbs by which someone gives a value to be checked ("they claim 40 pW", "they quote THD = 5.1 %").
inline constexpr std::string_view kClaimVerbs[] = {"claim", "claims", "claimed", "quote", "quotes", "quoted"};

struct ContextWord {
    std::string word;
    float weight = 0.0f;
};

struct Assignment {
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    std::vector<std::size_t> rows_left;
    std::vector<std::size_t> columns_left;
};

bool is_list_type(std::string_view type);
bool is_number_type(std::string_view type);
WordSet input_words(const InputSpec &input);
// The words of a meaning and the normalised pieces of a symbol split at "_".
WordSet meaning_and_symbol_words(std::string_view meaning, std::string_view symbol);
// At most `back_limit` (and never more than 6) words are taken before the value.
std::vector<ContextWord> context_words(const std::vector<QuestionToken> &tokens, std::size_t position,
                                       std::size_t span, std::size_t back_limit = 6);
// Of the words between an earlier value and this one, the nearer half, which are this value's: "a 12 kHz
// tone is sampled at a sampling rate of 20 kHz" gives "sampled" to the 12 and "sampling rate" to the 20.
// 6 when no value comes before in the same stretch.
std::size_t nearer_words_before(const std::vector<QuestionToken> &tokens, std::size_t position);
float context_score(const std::vector<ContextWord> &context, const WordSet &words,
                    const std::unordered_map<std::string, float> &weights);
Assignment assign_values(const std::vector<std::vector<float>> &scores, float factor);
// Whether `words` occur in `question` as one run of consecutive words.
bool contains_run(const std::vector<std::string> &question, const std::vector<std::string> &words);
// The choices whose normalised name words the normalised question words contain as one run.
std::vector<std::string> named_choices(const std::vector<std::string> &choices,
                                       const std::vector<std::string> &question);
bool is_capability_word(const AskModel &model, std::size_t index, const std::string &word);
// The procedures filed under the inputs' full signature, then under their required-only one, once each.
std::vector<std::string> same_input_capabilities(const AskModel &model, const std::vector<InputSpec> &inputs);
// The same capabilities, and those that give the same results from the same inputs and one more or one
// fewer (the analog and the digital filter order).
std::vector<std::string> sibling_capability_ids(const AskModel &model, const PackModel &pack, const Procedure &procedure);

// "received ..., sent pulse ...: delay in samples?": a delay said in tokens [from, to) between a received and a
// sent signal, which is a lag; a filter's delay ("group delay") is not.
bool pair_delay_said(const std::vector<QuestionToken> &tokens, std::size_t from, std::size_t to);

} // namespace quvo
