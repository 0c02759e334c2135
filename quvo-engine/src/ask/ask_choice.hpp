// Ordering the readings of a question, choosing among them, and writing an answered reading's members.
#pragma once

#include "ask/ask_model.hpp"
#include "ask/ask_reading.hpp"
#include "ask/ask_scoring.hpp"

#include <quvo/json.hpp>
#include <quvo/model.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quvo {

// Higher score first, then capability id ascending by bytes; stable.
void sort_candidates(std::vector<AskCandidate> &readings);
void retain_formula_candidates(std::vector<AskCandidate> &readings, const std::vector<Relation> &formulas);
// The readings of `rest`, in order, close enough to `best` to make the question ambiguous. With the head words
// of what is asked (normalised), a reading whose result they do not name is not close to a best one whose
// result they do.
std::vector<const AskCandidate *> near_best_candidates(const std::vector<AskCandidate> &rest,
                                                       const AskCandidate &best, const PackModel &model,
                                                       const std::vector<std::string> &asked = {});
// "Give me the taps of a 6-point Blackman window": a head word of what is asked (normalised), read as the
// model's word for a result, is a word of the procedure's result `symbol` (of its name, for the primary; with
// `results_only`, of a name "A from B" only of A).
bool asked_words_name_result(const Procedure &procedure, const std::string &symbol,
                             const std::vector<std::string> &asked, bool results_only = false);
// "Magnitude spectrum |X[k]|": an asked word names the result `symbol` of `a` (or a's name) and not that of `b`.
bool asked_word_tells_apart(const Procedure &a, const Procedure &b, const std::string &symbol,
                            const std::vector<std::string> &asked);
// The reading's result is a list of values: its meaning runs over an index ("w[0..N-1]", "for every bin") or
// its head noun is plural ("output samples"); "width in DFT bins" is one value.
bool result_lists_values(const std::vector<Procedure> &procedures, const AskCandidate &reading);
// The normalised head words of the meaning of the reading's target output, or nothing.
std::optional<std::vector<std::string>> asked_quantity_words(const std::vector<Procedure> &procedures,
                                                             const AskCandidate &reading);
// Of readings that fall short: one that finds the asked result and doubts nothing ("What's the reflection
// coefficient magnitude?" of a VSWR it could not place), and one that finds no result the question asks.
bool finds_asked_result(const AskCandidate &reading);
bool misses_asked_result(const AskCandidate &reading);
bool is_rival_reading(const PackModel &model, const AskModel &ask, const AskCandidate &best,
                      const AskCandidate &top);
// (display name, "formula" | "procedure"), or two empty texts for an unknown id.
std::pair<std::string, std::string> capability_display(const PackModel &model, std::string_view id);
std::vector<std::string> top_capability_ids(const std::vector<CapScore> &scores, std::size_t n,
                                            const AskModel &ask);
std::vector<std::string> candidate_ids(const AskCandidate &best,
                                       const std::vector<const AskCandidate *> &retained);
// Takes "answer" out of an object, keeping the order of the other members.
std::optional<Json> remove_answer_member(Json &object);

// ---- Members of an answered reading ----

Json texts_to_json(const std::vector<std::string> &texts);
void write_optional_text(Json &object, std::string key, const std::optional<std::string> &text);
void write_si_values(Json &object, const std::vector<SiEntry> &si);
void write_output_values(Json &object, const std::vector<OutputValue> &values);
void write_assumptions(Json &object, const std::vector<std::string> &texts);
void push_text_value(Json &array, std::string text);

} // namespace quvo
