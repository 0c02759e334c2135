// The compute bridge: a page turned into the engine's request, and its reply into what the window shows.
#pragma once

#include "catalog/catalog.hpp"
#include "catalog/page.hpp"

#include <quvo/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kolvane {

struct AnswerRow {
    std::string symbol;
    std::string label;
    std::string value_text;
    std::string plain_text;
    std::string unit;
    friend bool operator==(const AnswerRow &, const AnswerRow &) = default;
};

struct ComputeResult {
    std::string outcome;
    std::string message;
    std::vector<AnswerRow> rows;
    std::string title;
    std::vector<std::string> assumptions;
    std::optional<std::string> explanation;
    double elapsed_ms = 0.0;
    bool solved = false;
};

// A value typed with its unit ("7 kHz", "7kHz") in a field that has a unit field: the number, the unit as
// typed, and whether that unit is one of the input's own kind. Nothing when the value ends in no unit.
struct TypedUnit {
    std::string number;
    std::string unit;
    bool same_kind = false;
};
std::optional<TypedUnit> typed_unit(const InputField &field);

// A number field ("number" and "integer" inputs) holds at most this many characters: a number with its unit
// is far shorter, and the window reads the field's text on every frame. Lists and texts are not bounded.
inline constexpr std::size_t kNumberTextLimit = 300;
bool is_number_field(const InputField &field);
// The byte length of the first `limit` characters of `text` (all of it when it has no more).
std::size_t characters_prefix_bytes(std::string_view text, std::size_t limit);

// The request text of a page and the "inputs" half of its explanation context.
struct PageRequest {
    std::string text;
    quvo::Json explain_inputs;
};
PageRequest page_request(const CapPage &page);

// An input text as a typed JSON value for the explanation: boolean, integer, float or string.
quvo::Json typed_input_value(std::string_view type, std::string_view text);

// A reply text read into a result (elapsed_ms left at 0); the record and texts may be absent.
ComputeResult read_reply(std::string_view reply, const CapPage &page, const CapData *record,
                         const Explain *explain, const quvo::Json &explain_inputs);

// One computation on the calling thread: the result and the request text that was sent.
std::pair<ComputeResult, std::string> compute(const sigproc::PackEntry &entry, const CapPage &page);

// The heading shown above an answer.
std::string_view outcome_heading(std::string_view outcome);

} // namespace kolvane
