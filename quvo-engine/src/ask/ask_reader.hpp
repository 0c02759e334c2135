// The question reader's shared state, and a map of the reader. One reading of a question by one
// capability runs in stages, each in its own files:
//   ask_entry*.cpp        the question entry: forms, the general reading, choosing among readings
//   ask_tokens, ask_words, ask_units, ask_forms, ask_search, ask_scoring: tokens, words, units, forms
//                         and the capability search the entry uses
//   ask_reading.cpp       runs one reading's stages (Reader::run) and weighs its words
//   ask_placing*.cpp      places stated values on inputs: assignments and lists (ask_placing), ratios
//                         and levels (_ratios), lists in words (_lists), values by unit (_units), scalar
//                         values by their words (_scalars), changed values, choices, needs (_needs)
//   ask_context*.cpp      values about something else than the inputs, set aside or doubted
//   ask_asked_output.cpp, ask_asked_target.cpp, ask_asked_choice.cpp: the output asked for
//   ask_evidence*.cpp     evidence for and against a reading: model words, qualifiers, negations
//   ask_expressions, ask_formulas, ask_qualifiers, ask_english, ask_choice, ask_result: systems as
//                         expressions, formulas, qualifier conversions, the English word list the typo
//                         correction leaves alone (data/english_words.txt), options, replies
// A rule that doubts a reading lives with the stage whose step it checks; each *_parts.hpp holds what
// one stage's files share. Internal to the reader: only those files include it.
#pragma once

#include "ask/ask_expressions.hpp"
#include "ask/ask_reading.hpp"
#include "ask/ask_units.hpp"
#include "ask/ask_words.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include <cmath>

namespace quvo::reader {

inline bool is_whole(double x) {
    return std::isfinite(x) && std::floor(x) == x;
}

// The dimension of a unit values are compared against; callers keep it in a static.
std::optional<Dimension> unit_dimension(std::string_view unit);

inline void add_words(WordSet &set, std::string_view text) {
    for (std::string &w : word_set(text))
        set.insert(std::move(w));
}
inline void add_words(WordSet &set, const std::vector<std::string> &texts) {
    for (const std::string &text : texts)
        add_words(set, text);
}

// "how many watts": an asked word that is a unit, which says the output by its unit alone.
inline bool is_unit_head(std::string_view w) {
    static constexpr std::string_view kUnitHeads[] = {"watt", "hz", "dbm", "dbw", "second", "sample", "radian", "rad", "degree"};
    return one_of(kUnitHeads, w);
}

struct ValuePosition {
    std::size_t token;
    std::optional<UnitReading> unit;
    bool percent;
    std::vector<ContextWord> context;
    double value = 0.0;  // the number, or a ratio "2:1" worked out
    std::string text;    // as written
    std::size_t span = 0; // tokens after the number that belong to it
    bool quotient = false; // "2:1" worked out by division: a Float even when whole
    bool decibels = false; // "13 dB": a level, never a plain ratio
    std::optional<double> watts = std::nullopt; // "30 dBm", "50 dBW": a power level, in watts
};

class Reader {
public:
    Reader(const AskModel &model, const PackModel &pack, const Procedure &procedure,
           const std::vector<QuestionToken> &tokens);
    AskCandidate run();

private:
    const AskModel &model_;
    const PackModel &pack_;
    const Procedure &proc_;
    const std::vector<QuestionToken> &tok_;
    std::size_t first_label_ = SIZE_MAX; // a symbol naming the list after it: no part of the asked phrase
    std::vector<QuestionToken> ask_tok_; // tok_ up to the first symbol that labels a value after it
    std::vector<std::uint8_t> used_;
    std::vector<std::size_t> index_ranges_; // "k = 0..3" of a symbol no input is
    // a value and the same said again by words that may bring another ("0.9, call it 90%"), both left to place
    std::vector<std::pair<std::size_t, std::size_t>> restated_pairs_;
    // "(N = 5)" of a symbol no input is: a count, read once the lists are placed if it is their length
    std::vector<std::size_t> lengths_said_;
    // "b[0..4]": an output's indices written after its symbol, as (the output's meaning, the last index)
    std::vector<std::pair<const OutputSpec *, double>> output_ranges_;
    std::unordered_map<std::string, InputValue> placed_;
    std::vector<std::string> range_held_; // inputs a range of two values says nothing sure of
    std::vector<std::pair<const InputSpec *, const InputSpec *>> chained_; // "A = B = value"
    float t_;
    WordSet qw_, qp_, qh_;
    std::vector<std::uint8_t> unit_token_; // read as the unit of a number
    WordSet own_;                          // symbols and options of the capability, as words
    WordSet name_words_;
    NounPhrase asked_;
    AskCandidate out_;
    std::string label_after_first_; // the word after a list's first number, when each number has it
    std::size_t asked_head_end_ = 0;
    bool asks_ = false; // the asked clause opens with an asking verb
    bool target_by_unit_ = false;   // the question asks for the target's unit ("in dBW")
    bool lists_by_lag_ = false;     // the lists were placed by which of them the words say lags
    bool target_by_symbol_ = false; // the asked head is the target's symbol ("zeros", "VSWR")
    bool target_by_initials_ = false; // ...or the short word engineers write for it ("RL", "Pb")
    bool named_without_asking_ = false; // the target is the primary of a capability named, not asked
    bool target_by_qualifier_ = false; // the question's qualifier words pick the target ("coherent BFSK")
    bool target_after_question_ = false; // "is it stable? pole radius": the phrase after a yes-no question
    std::string imperative_verb_; // "Convolve them.", "(linear gain)": the verb or gloss that asked for the result
    bool spec_rate_said_ = false; // a filter's sampling rate placed by the words that say it ("running at 16 kHz")
    bool lone_value_placed_ = false; // a last value placed because the others took their inputs
    bool fundamental_beside_harmonic_ = false; // "the 3rd harmonic ... the fundamental"
    std::string numbered_by_order_;            // the input "each second-order side frequency" numbers
    std::vector<std::size_t> values_left_; // number tokens no input took
    std::vector<std::size_t> claimed_;     // number tokens a question that checks them gives for a result
    std::vector<std::size_t> values_placed_; // number tokens placed on an input by their words and units
    std::vector<std::size_t> labels_;      // numbers that only label a thing ("port 1"): words to the values beside them

    void doubt(std::string text) { out_.doubts.push_back(std::move(text)); }

    // The output or the input written with this symbol, if any.
    const OutputSpec *output_named(std::string_view symbol) const {
        auto it = std::find_if(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) { return o.symbol == symbol; });
        return it == proc_.outputs.end() ? nullptr : &*it;
    }
    const InputSpec *input_named(std::string_view symbol) const {
        auto it = std::find_if(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) { return in.symbol == symbol; });
        return it == proc_.inputs.end() ? nullptr : &*it;
    }

    // Tokens [from, end) are read; the end stops at the question's end.
    void mark_used(std::size_t from, std::size_t end) {
        for (std::size_t u = from; u < end && u < used_.size(); ++u)
            used_[u] = 1;
    }

    // Words of the way a question is asked: "how much", "how many", "I need", "we want".
    bool asking_word(std::size_t i) const {
        const std::string &w = tok_[i].lower;
        std::string before = i > 0 ? tok_[i - 1].lower : std::string();
        return ((w == "much" || w == "many") && before == "how") ||
               ((w == "need" || w == "want") && (before == "i" || before == "we"));
    }

    bool reaches_threshold(const std::string &w) const {
        auto it = model_.word_weights.find(w);
        return it != model_.word_weights.end() && it->second >= t_;
    }

    // The reading's words and score (ask_reading.cpp).
    static WordSet own_words(const Procedure &p);
    bool is_word_ratio(std::size_t i) const;
    bool in_word_ratio(std::size_t k) const;
    bool known_word(std::size_t index, const std::string &w) const;
    static std::vector<std::string> other_forms(const std::string &w);
    bool ordinal_suffix(std::size_t k, std::string_view piece) const;
    static bool short_form_in(const std::string &w, const WordSet &set);
    bool plus_minus(std::size_t i) const;
    bool is_input_symbol(const std::string &text) const;
    bool formula_of_own_quantities(std::size_t i) const;
    bool assumed(const std::string &w) const;
    bool assumed_or_initialled(std::size_t k, const std::string &w) const;
    bool fir_convolved() const;
    bool dft_even_window(std::string_view word) const;
    WordSet units_asked_of_outputs() const;
    void unknown_words();
    std::optional<std::size_t> model_index() const;
    void foreign_words();
    WordSet question_word_forms() const;
    bool in_initials(const std::string &word, const std::vector<ContentWord> &name, const WordSet &theirs) const;
    bool says_the_way_back() const;
    bool spectrum_given_samples_asked() const;
    bool asks_the_inverse() const;
    void sibling_capabilities();
    void asked_words_score();
    void list_order_said();
    bool asks_for_what_went_in();
    void label_words_before_value();
    bool asks_amount() const;
    bool says_one_place(const std::string &word) const;
    void capability_words();

    // Values that describe something else than an input (ask_context.cpp).
    void context_values();
    bool says_analog_filter() const;
    void sampler_context();
    void dc_offset_context();
    void context_notations(std::vector<std::uint8_t> &aside) const;
    void own_formulas_written(std::vector<std::uint8_t> &aside) const;
    bool describes_something_else(const ValuePosition &v) const;
    bool fs_label_before(std::size_t k) const;
    bool role_of_another_thing(const ValuePosition &v) const;
    bool value_of_the_story(const ValuePosition &v) const;
    bool asks_own_result(const std::vector<std::string> &head) const;
    bool word_of_inputs_or_results(const std::string &w) const;
    bool offset_from_another(const ValuePosition &v) const;
    bool nominal_beside_measured(const ValuePosition &v) const;
    bool nominal_beside_samples(const ValuePosition &v) const;
    bool volts_read_as_number(std::size_t k) const;
    std::optional<std::size_t> picked_of_two(std::size_t a, std::size_t b, bool one_input, bool *weak = nullptr) const;
    void values_the_asking_sentence_restates(const std::vector<ValuePosition> &values,
                                             const std::vector<const InputSpec *> &open,
                                             std::vector<std::uint8_t> &aside) const;
    void labelled_values(const std::vector<ValuePosition> &values, const std::vector<std::vector<std::size_t>> &fits,
                         std::vector<std::uint8_t> &aside);
    void superseded_values(std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                           std::vector<std::uint8_t> &aside);
    std::size_t restating_mark(std::size_t k, bool past_lists) const;
    std::optional<std::size_t> restated_from(std::size_t mark) const;
    void ratio_worked_out_beside(const std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                                 std::vector<std::uint8_t> &aside) const;
    std::optional<std::size_t> loss_said_signed(const std::vector<ValuePosition> &values,
                                                const std::vector<std::uint8_t> &aside, std::size_t o,
                                                std::size_t anchor) const;
    void values_said_again(const std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                           std::vector<std::uint8_t> &aside);
    void values_derived_beside(const std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                               std::vector<std::uint8_t> &aside);
    bool label_worked_out(std::size_t label, std::size_t k);
    bool list_said_again(std::size_t k, const Json &list) const;
    bool said_again_after(std::size_t end, double hertz) const;
    void widths_beside_carriers(const std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                                std::vector<std::uint8_t> &aside);
    void set_aside_claimed(const std::vector<ValuePosition> &values, std::vector<std::size_t> &rows_left);
    void claimed_result_asked();
    bool asks_a_verdict() const;
    void set_aside_described(const std::vector<ValuePosition> &values,
                             std::vector<std::size_t> &rows_left);
    bool frequency_not_needed() const;
    bool length_said_again(const ValuePosition &v) const;
    bool framing_of_the_frames(const ValuePosition &v) const;
    bool own_divisor_worked_out(const ValuePosition &v) const;
    bool assumed_value_said(const ValuePosition &v) const;
    void frequencies_of_the_wave(const std::vector<ValuePosition> &values, std::vector<std::size_t> &rows_left) const;

    // Values placed on inputs (ask_placing.cpp).
    const QuantityKind *kind_of(const InputSpec &in) const;
    bool dimensioned(const InputSpec &in) const;
    bool text_is(std::size_t i, std::string_view text) const;
    bool db_down(std::size_t k) const;
    bool symbol_only_as_name(const InputSpec &in) const;
    void explicit_assignments();
    void glued_symbol_values();
    static std::optional<std::string> numeric_option(const InputSpec &in, const QuestionToken &t);
    std::optional<std::size_t> index_range_end(std::size_t k) const;
    double range_end_value(std::size_t j) const;
    void numeric_choices();
    static bool depth_fits(const Json &list, std::string_view type);
    static WordSet list_words(const InputSpec &in);
    void complex_lists();
    void lists();
    void superseded_list(std::vector<std::pair<std::size_t, Json>> &values, const std::vector<const InputSpec *> &open);
    void lone_coefficients();
    void uniform_lists();
    void counted_constant_lists();
    void zero_imaginary_parts();
    bool names_result_form(std::string_view text) const;
    void fir_denominator();
    bool fir_said() const;
    bool fir_feedback_said() const;
    bool taps_said() const;
    std::vector<ContextWord> list_context(std::size_t k) const;
    static bool lists_interchangeable(const std::vector<std::pair<std::size_t, Json>> &values,
                                      const std::vector<const InputSpec *> &open);
    void repeated_list_counts();
    void repeated_lists(std::vector<std::pair<std::size_t, Json>> &values);
    bool levels_said_apart(const InputSpec &in);
    void levels_added_unsaid();
    bool levels_of_others_aside(std::vector<std::size_t> &levels, const std::vector<std::size_t> &others);
    void list_asked_of(std::vector<std::pair<std::size_t, Json>> &values, const std::vector<const InputSpec *> &open);
    void counted_values();
    bool labelled_lists(const std::vector<const InputSpec *> &open);
    bool stages_in_written_order() const;
    void relative_values();
    void gains_at_both_ends();
    void chained_assignments(const std::function<const InputSpec *(std::size_t)> &symbol_input);
    void chained_values();
    int antenna_side(std::size_t k) const;
    bool gains_in_link_order(std::size_t first, std::size_t second) const;
    void count_in_call();
    void values_of_another_reference(const std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                                     std::vector<std::uint8_t> &aside);
    bool changed_to(std::size_t k, bool option) const;
    bool asks_of_the_old_value() const;
    void values_changed_from(const std::vector<ValuePosition> &values, std::vector<std::uint8_t> &aside) const;
    void claimed_results(const std::vector<ValuePosition> &values, std::vector<std::uint8_t> &aside);
    void value_changed_into(const std::vector<ValuePosition> &values, std::vector<std::uint8_t> &aside) const;
    bool divides_time_in_rect(std::string_view symbol) const;
    void counts_of_another_thing(const std::vector<ValuePosition> &values, const std::vector<WordSet> &words,
                                 std::vector<std::uint8_t> &aside) const;
    void ratio_of_two_values();
    const InputSpec *open_level_of_conversion() const;
    void gain_between_two_levels();
    void level_at_the_asked_frequency();
    void ratio_written_in_db();
    void slashed_word_pairs();
    void values_in_the_models_order(const std::vector<ValuePosition> &values, std::vector<std::size_t> &rows_left);
    bool lists_by_role(const std::vector<std::pair<std::size_t, Json>> &values,
                       const std::vector<const InputSpec *> &open);
    // The inputs a result's sign says lag and lead ("positive: x lags y"), or empty where none says.
    std::pair<std::string, std::string> lag_sign() const;
    bool lists_by_reference_words(const std::vector<std::pair<std::size_t, Json>> &values,
                                  const std::vector<const InputSpec *> &open);
    bool lists_by_lag_words(const std::vector<std::pair<std::size_t, Json>> &values,
                            const std::vector<const InputSpec *> &open);
    struct ListRole {
        std::optional<std::size_t> input; // the open input the role gives the list
        bool named = false;               // a role word is there
        bool conflict = false;            // words of two roles
    };
    ListRole list_role(std::size_t k, const std::vector<const InputSpec *> &open) const;
    bool lists_by_preference(const std::vector<std::pair<std::size_t, Json>> &values,
                             const std::vector<const InputSpec *> &open, std::vector<std::vector<float>> scores);
    static std::optional<Json> spaced_list(std::string_view text);
    void index_value(std::size_t k);
    void output_index_ranges();
    void ordinal_words();
    bool binary_parts(std::size_t k) const;
    bool count_says_what_is_read(std::size_t k, std::size_t n) const;
    void unread_counts();
    static bool is_single_number(const std::string &text);
    void subscripts();
    void list_lengths();
    void percent_said_again();
    void place_index(double x);
    const OutputSpec *output_at_index(const QuestionToken &t, std::int64_t *index) const;
    std::size_t run_unit_count(std::size_t j) const;
    double run_scale(std::size_t j) const;
    bool pair_is_list(std::size_t k) const;
    bool all_pole_denominator(std::size_t k, const Json &list);
    std::vector<std::size_t> number_run(std::size_t k);
    void parts_said_again(const Json::Array &parts, std::string_view name);
    bool is_time(const InputSpec &c) const;
    bool is_power(const InputSpec &c) const;
    bool amplitude_in_volts(const ValuePosition &v, const InputSpec &c) const;
    bool angular_rate(const ValuePosition &v, const InputSpec &c) const;
    double pi_multiple(std::size_t k) const;
    std::size_t nyquist_bracket_end(std::size_t k) const;
    std::optional<double> stated_sample_rate() const;
    std::size_t pi_after(std::size_t k) const;
    std::size_t rate_after_pi(std::size_t k) const;
    bool compatible(const ValuePosition &v, const InputSpec &c) const;
    // The places in `open` of the inputs a value may go to.
    std::vector<std::size_t> fitting_inputs(const ValuePosition &v, const std::vector<const InputSpec *> &open) const;
    std::string prefixed_text(const ValuePosition &v, const InputSpec &in) const;
    InputValue plain_value(const ValuePosition &v, const InputSpec &in) const;
    bool lone_value_fits(const ValuePosition &v, const std::vector<float> &row, const InputSpec &c) const;
    void place_by_unit(const std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                       const std::vector<std::vector<float>> &scores, const std::vector<WordSet> &words,
                       Assignment &a) const;
    bool words_label_later_value(const ValuePosition &v, const ValuePosition &later, const WordSet &input) const;
    bool named_next_to(const ValuePosition &v, const WordSet &input) const;
    bool index_named_before(const ValuePosition &v, const InputSpec &in, const WordSet &input) const;
    bool brought_by_preposition(const ValuePosition &v) const;
    bool of_asked_head(std::size_t k) const;
    bool could_be(const ValuePosition &v, const OutputSpec &o) const;
    const InputSpec *open_input_saying(std::string_view word, const Dimension &dim) const;
    void complex_values();
    void wave_fractions();
    void sampling_periods();
    void cutoff_from_rc();
    void line_speeds();
    void power_from_voltage();
    void signal_periods();
    void levels_as_bits();
    void counts_from_durations();
    void shares_of_the_sample_rate();
    void frequencies_in_words();
    void bin_at_frequency();
    void harmonic_amplitudes();
    void amplitudes_at_harmonic_frequencies(const InputSpec &list);
    void range_values();
    void range_with_offset();
    void list_index_ranges();
    std::optional<std::size_t> input_samples_length(const OutputSpec &output) const;
    bool lists_all_of_length(double n) const;
    // A filter's requirements as engineers write them: each edge and level by the words of its clause.
    struct SpecValue {
        std::size_t token;
        double value;       // Hz for an edge, dB for a level
        std::string text;   // as the input takes it
        bool level;         // a level in dB, else a frequency
        std::size_t clause;
        bool linear = false; // "gain at least 0.9": a magnitude, its level worked out in dB
    };
    void filter_specification();
    void filter_kind_asked();
    int spec_clause_role(std::size_t from, std::size_t to, bool negative_level) const;
    std::size_t spec_sampling_word(std::size_t k, std::size_t span, std::size_t clause_start) const;
    int spec_gain_bound(std::size_t k, std::size_t clause_start) const;
    std::size_t words_after_asked(std::size_t k) const;
    static WordSet value_words(const InputSpec &in);
    std::vector<ContextWord> own_words_before(std::size_t k) const;
    void stated_subject_words(std::size_t k, std::vector<ContextWord> &out) const;
    static std::vector<WordSet> value_word_sets(const std::vector<const InputSpec *> &open);
    void add_edge_words(const ValuePosition &level, ValuePosition &v) const;
    bool band_from_zero(std::size_t k) const;
    bool assign_jointly(const std::vector<std::vector<float>> &scores, Assignment &a);
    void doubts_after_target();
    void asked_result_modified();
    void edges_of_levels(const std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                         Assignment &a) const;
    double part_of_period(const ValuePosition &v, std::size_t &part) const;
    std::vector<std::string> context_pairs(const ValuePosition &v) const;
    static std::vector<std::string> meaning_pairs(const InputSpec &in);
    float shared_pairs_weight(const std::vector<std::string> &a, const std::vector<std::string> &b) const;
    bool labels_next_value(std::size_t i) const;
    std::optional<std::size_t> counted_back(std::size_t from) const;
    bool nyquist_said(const std::vector<ValuePosition> &values, const std::vector<std::uint8_t> &aside, std::size_t r,
                      bool &rate, bool &pair) const;
    std::vector<std::uint8_t> values_asked_about(std::vector<ValuePosition> &values,
                                                 const std::vector<const InputSpec *> &open,
                                                 const std::vector<WordSet> &words) const;
    void symmetric_swing(std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                         std::vector<std::uint8_t> &aside) const;
    void highest_of_a_run(const std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                          std::vector<std::uint8_t> &aside) const;
    std::optional<std::string> power_of_z_before(std::size_t k) const;
    void quotient_of_bandwidth(const std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                               Assignment &a);
    bool is_year(std::size_t k) const;
    std::size_t per_bit_rate_end(std::size_t k) const;
    bool is_heading_mark(std::size_t k) const;
    bool causal_start_said(std::size_t i) const;
    bool counts_parts(std::size_t k) const;
    void values_said_again();
    void scalar_values();
    void choices();
    bool said_of_another(const InputSpec &optional, const std::string &w) const;
    void inputs_and_needs();

    // Systems and signals written as expressions (ask_expressions.cpp).
    void expressions();
    bool expression_tells_from(const Procedure &other) const;
    bool lists_rule_out(const Procedure &other) const;
    bool feedback_read_into(const Procedure &other) const;
    void asks_a_result();
    std::vector<Expression> expressions_read_; // wholly read and placed
    std::vector<std::string> from_expression_; // the inputs they placed
    bool polynomial_said_by_symbols(const Expression &e) const;
    bool list_of_expression(std::size_t k, const Json &list) const;
    bool convolution_written_ = false;         // "y[n] = x[n] * h[n]": the relation asked, written in the inputs' symbols
    void symbolic_denominator();
    void numbers_the_model_fixes();
    bool written_convolution(const Expression &e) const;

    // The output asked for (ask_asked_output.cpp).
    bool of_what_said(const OutputSpec &o);
    const OutputSpec *target_output() const;
    std::optional<std::string> primary_if_named() const;
    std::vector<std::size_t> asked_together() const;
    bool said_key(const std::vector<std::string> &head) const;
    bool result_named(const OutputSpec &o) const;
    static bool all_named(const std::vector<std::string> &head, const WordSet &set);
    std::optional<std::string> output_in_asked_unit() const;
    std::optional<std::string> output_by_symbol() const;
    std::optional<std::string> output_by_written_form() const;
    std::optional<std::string> output_by_noun_after_symbol() const;
    std::optional<std::string> output_by_initials() const;
    bool terse_input_symbol_asked();
    std::pair<std::size_t, std::size_t> terse_last_part() const;
    std::optional<std::string> article_symbol_asked() const;
    std::optional<std::string> symbol_plural_asked() const;
    std::optional<std::string> terse_unknown_symbol() const;
    std::optional<std::string> roots_of_polynomial_asked() const;
    std::optional<std::string> output_by_sample_weight() const;
    bool names_capability() const;
    bool asks_how_long(std::size_t k) const;
    std::optional<std::string> output_for_how_long() const;
    std::optional<std::string> output_for_errors() const;
    std::optional<std::string> output_for_span() const;
    std::optional<std::string> output_for_largest(bool *of_another_noun = nullptr) const;
    std::optional<std::string> output_for_peak_of() const;
    void lag_asked_against_sign();
    void aggregate_not_given();
    void yes_no_word_last();
    template <std::size_t N>
    std::optional<std::string> output_led_when_asked(const std::string_view (&words)[N], std::string_view lead) const;
    std::optional<std::string> output_for_lateness() const;
    std::optional<std::string> output_for_settling() const;
    std::optional<std::string> output_for_imperative();
    std::optional<std::string> output_for_request();
    std::optional<std::string> output_counted_by_phrase() const;
    bool asks_radians_per_second() const;
    bool unit_over_itself(const std::string &word) const;
    void angular_rate_not_given();
    bool asks_the_source() const;
    std::optional<std::string> output_for_source();
    std::optional<std::string> output_for_unsigned() const;
    std::optional<std::string> output_by_gloss();
    void where_the_largest_lies();
    std::optional<std::string> output_of_kind_named() const;
    std::optional<std::string> output_for_where() const;
    std::optional<std::string> output_for_amount_in_place() const;
    std::optional<std::string> output_for_thing_in_place() const;
    std::optional<std::string> output_for_size_of_named() const;
    std::optional<std::string> output_by_half_plane() const;
    void asked_target();
    void reference_the_inputs_give();
    void data_words_asked();
    void plain_numbers_averaged();
    bool asks_counterpart() const;
    bool owner_word(const std::string &w) const;
    void asked_result_stated();
    void kind_not_given();
    bool noun_names_target_kind(const std::string &noun) const;
    void another_result_after_question();
    void heading_names_result();
    void appositive_disagrees_with_symbol();
    bool says_own_name_word() const;
    bool says_other_result() const;
    bool amplitude_in_stated_volts(std::string_view kind) const;
    bool asks_only_what_comes_out(const std::vector<std::string> &head) const;
    std::optional<std::string> count_asked() const;
    void level_when_scale_unsaid();
    void output_said_beside_primary();
    void output_named_after_as();
    void count_of_noun_asked();
    bool output_is_its_things(const std::string &symbol, const std::string &plural) const;
    void plural_of_another_output();
    void indexed_symbol_asked();
    void transform_unsaid();
    void first_of_two_asked();
    void span_between_asked();
    void total_or_scheme_asked();
    void output_meaning_written();
    void output_headed_by_asked_noun();
    bool other_output_named() const;
    // With `phrase_words_only`, only what the asked phrase itself says (a unit, a size, a place, an amount).
    int asked_words_favour_target(bool phrase_words_only = false) const;
    int favour_by_asked_words(bool phrase_words_only) const;
    // The asked sentence says every word of the result's symbol ("peak xcorr value" of peak_value).
    bool asked_sentence_spells(const OutputSpec &o, const WordSet &said) const;
    std::pair<std::size_t, std::size_t> asked_sentence() const;
    WordSet asked_sentence_words() const;
    const OutputSpec *output_in_brackets() const;
    void many_values_asked();
    int evidence_beside_asked_phrase(const std::vector<std::string> &head, const OutputSpec &target,
                                     const OutputSpec &primary, const WordSet &mine, const WordSet &mine_all,
                                     const WordSet &theirs, bool phrase_words_only) const;
    void asked_target_chosen();
    std::optional<std::string> output_by_alternatives() const;
    std::size_t yes_no_sentence_start() const;
    std::size_t last_sentence_start() const { return quvo::last_sentence_start(tok_); }
    void case_named_by_target();
    WordSet qualifier_words() const;
    void output_by_qualifier();
    std::optional<std::size_t> scheme_changed_to(std::size_t a, std::size_t b) const;
    bool said_by_synonym(const std::string &word) const;
    std::optional<std::string> output_by_own_abbreviation(const OutputSpec &target) const;
    void symbol_beside_name_words();
    bool unit_picks_alone(const OutputSpec &in_unit, const std::vector<std::string> &head) const;
    void defining_word_asked();
    bool head_words_name_target() const;
    bool symbol_before_head() const;
    bool head_spells_target() const;
    bool plain_words_name_target() const;
    bool other_output_asked() const;
    bool joins_two_outputs(const std::vector<std::size_t> &tied, const std::vector<WordSet> &sets) const;
};

} // namespace quvo::reader
