// The figures frame inside the engine: output items and value texts, the sampling budget, the figure
// subject and the dispatcher (engine-internal).
#pragma once

#include <quvo/figures.hpp>
#include <quvo/model.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quvo {

// ---- Output items and value texts ----

// One output of an answer, flattened for the figure writers.
struct OutputItem {
    std::string symbol;
    std::string unit; // "1" marks a dimensionless quantity
    std::string meaning;
    Json value;
};

// A numeric output: the whole value (entry none) or entry k of a list output.
struct OutputRef {
    std::string symbol;
    std::optional<std::size_t> entry;
};

std::vector<OutputItem> answer_outputs(const PackModel &model, std::string_view key, const Answer &answer);
// A JSON number as a finite double; none for anything else.
std::optional<double> finite_number(const Json &value);
std::optional<std::vector<double>> finite_numbers(const std::vector<Json> &values);
std::optional<std::string> short_text(const Json &value);
std::optional<std::string> value_text(const OutputItem &item);
std::optional<std::pair<double, double>> complex_parts(const Json &value);
std::string complex_text(double re, double im);
std::optional<double> ref_is_finite(const std::vector<OutputItem> &items, const OutputRef &ref);
std::string output_ref_label(const std::vector<OutputItem> &items, const OutputRef &ref);
std::string output_title(const std::vector<OutputItem> &items, std::string_view symbol);
std::string capitalize_first(std::string_view text);
std::string lowercase_first(std::string_view text);
std::string decapitalize_first_word(std::string_view text);
std::string strip_parenthetical(std::string_view text);
std::vector<std::string> value_lines(const std::vector<std::string> &names,
                                     const std::vector<std::optional<double>> &values);

// ---- Sampling budget ----

// Microseconds of a monotonic clock; tests replace it.
using FigureClock = std::uint64_t (*)();
// Sets the clock the budgets read (nullptr restores the steady clock); returns the previous one.
FigureClock set_figure_clock(FigureClock clock);
std::uint64_t figure_clock_now();

// The evaluation budget of one figures request: a count cap, a step total and a 250 ms window.
struct SampleBudget {
    bool ms_given = false;
    double ms = 0.0;
    bool steps_known = false;
    std::uint64_t steps = 0;
    std::uint64_t start = 0; // figure clock, µs
    const PackModel *model = nullptr;
    std::string key;
    std::optional<std::string> target;
    std::uint64_t made = 0;
    std::uint64_t cap = 400;
    std::uint64_t limited_steps = 0;
    std::uint64_t limited_count = 0;
    std::uint64_t used = 0;
    bool hit = false;
    bool clock = true;
    // A cached answer's solve ran before the budget: its time opens the clock window and counts as one
    // evaluation's time, so that a cache hit plans what a fresh solve would have left room for.
    std::uint64_t prior_us = 0;
};

inline constexpr std::uint64_t kClockWindowUs = 250'000;

SampleBudget make_sample_budget(const PackModel &model, std::string key, std::optional<std::string> target,
                                std::optional<std::uint64_t> budget, double ms, bool ms_usable, bool clock);
// Records the step count of a solve made before the budget (the cached answer's).
void budget_know_steps(SampleBudget &budget, std::uint64_t steps);
// Records the time of that solve: the clock window then starts when the solve did.
void budget_know_prior_time(SampleBudget &budget, std::uint64_t micros);
std::uint64_t evaluation_limit(const SampleBudget &budget); // L
std::uint64_t step_total(const SampleBudget &budget);       // T, when the steps are known
std::uint64_t elapsed_us(const SampleBudget &budget);
std::optional<Answer> evaluate_at(SampleBudget &budget, const NamedInputs &inputs);
std::uint64_t sample_allowance(const SampleBudget &budget);
// The refusal tests of evaluate_at, asked before spending an evaluation.
bool budget_allows(const SampleBudget &budget);
NamedInputs inputs_with_text(const NamedInputs &inputs, std::string_view name, std::string_view text);
// One solve of any capability under the budget's step total and clock, not its count; none when the
// budget refuses or the step limit stops it. Nested solves of the pack's builders go through it.
std::optional<Answer> budget_solve(SampleBudget &budget, std::string_view key, const NamedInputs &inputs,
                                   const std::optional<std::string> &target);

// ---- Figure records and the subject ----

// What an engine figure writer hands back before it is wrapped into a document.
struct FigurePiece {
    std::string title;
    std::string body;
    std::string caption;
};

// One declared input as the writers see it.
struct FigureInput {
    std::optional<double> lower;
    std::optional<double> upper;
    std::optional<InputSpec> declaration;
    std::string symbol;
    std::string meaning;
    std::string type;
    std::string unit;
    std::vector<std::string> choices;
};

// The dispatcher's one summary of a solved answer for its writers.
struct FigureSubject {
    std::string primary_name;
    std::vector<OutputItem> outputs;
    std::vector<OutputRef> tracked;
    std::string answer_label;
    std::vector<FigureInput> inputs;
    std::optional<std::string> category_output;
    NamedInputs request_inputs;
};

// A cached answer with the steps its solve took.
struct CachedAnswer {
    Answer answer;
    std::uint64_t steps = 0;
    std::uint64_t micros = 0; // how long its solve took
};

std::vector<Figure> answer_figures(const PackModel &model, std::string_view key, const NamedInputs &inputs,
                                   const std::optional<std::string> &target,
                                   std::optional<std::uint64_t> budget, double ms, bool ms_usable,
                                   std::optional<CachedAnswer> cached, bool clock);
// Numbers and wraps one engine figure; none, a full list or a non-finite coordinate adds nothing.
void add_figure(std::string_view caption_tail, std::string_view stem, std::vector<Figure> &engine,
                std::string_view kind, std::optional<FigurePiece> piece);
// The engine's own figures, in their fixed order, at most 4.
void choose_engine_figures(SampleBudget &budget, const FigureSubject &subject, std::string_view caption_tail,
                           std::string_view stem, std::vector<Figure> &engine, std::size_t pack_count);

// The parts of the dispatcher's summary, exposed for their tests.
std::vector<OutputRef> tracked_outputs(const std::vector<OutputItem> &outputs, std::string_view primary);
std::optional<std::string> category_output(const std::vector<OutputItem> &outputs);
std::string answer_label(const std::vector<OutputItem> &outputs, std::string_view primary,
                         const std::vector<OutputRef> &tracked);
std::vector<FigureInput> figure_inputs(const PackModel &model, std::string_view key);
// True when an SVG text holds a coordinate written from NaN or an infinity.
bool has_non_finite(std::string_view svg);

} // namespace quvo
