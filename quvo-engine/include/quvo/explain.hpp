// Explanation texts: templates with {in:NAME}, {out:NAME}, {val:NAME} and {unit:NAME} filled from an answer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quvo {

// Fills every placeholder of the template from the context {"inputs": {...}, "outputs": {...}}, each
// entry {"value", "unit"}; empty when any placeholder stays unfilled. A context that is not JSON
// counts as one without inputs or outputs.
std::optional<std::string> explain_text(std::string_view tmpl, std::string_view context_json);

// A JSON value as display text ("yes", "2.5", "1 - 2i", "[1, 2]"); empty for null, for what holds a
// null, and for a text that is not JSON.
std::optional<std::string> explain_value(std::string_view value_json);

}  // namespace quvo
