// The JSON result of a question: refusals, an answered reading, alternatives to choose from.
#pragma once

#include "ask/ask_reading.hpp"

#include <quvo/json.hpp>
#include <quvo/model.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace quvo {

// {"outcome", "capability": null, "inputs": {}, "target": null, "message"}.
Json ask_outcome(std::string outcome, std::string message);
// The reading as a compute request, solved when it is complete; `reader` is "form" or "reader".
// `alternatives` is written only when it is not empty.
Json answer_reading(const PackModel &model, const AskCandidate &reading, std::string_view reader,
                    Json alternatives);
// One {"capability", "name"} object per id, in order.
Json ask_alternatives(const PackModel &model, const std::vector<std::string> &ids);
Json json_string(std::string_view text);
// The answer object exactly as compute_json writes it.
Json answer_object(const Answer &answer);

} // namespace quvo
