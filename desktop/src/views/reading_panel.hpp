// How a typed question was read, worked out apart from drawing: the other readings, the input texts,
// the captions and the labels of the reading panel.
#pragma once

#include "catalog/compute.hpp"
#include "catalog/search.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolvane {

// The reading's own hit, then its alternatives, leaving out the open capability (model and key).
std::vector<const SearchResult *> other_readings(const Read &reading, std::string_view model,
                                                 std::string_view key);

// "name = value unit" per input ("name = value" without a unit), the value without a trailing ".0".
std::vector<std::string> format_input_values(const std::vector<ReadingInput> &inputs);

// "Closest match" when the reading found the capability but gave no answer, else "Read as".
std::string_view reading_caption(const Read &reading, bool matched);

// Whether the reading's message gets its own red line: only while the page has no answer of its own,
// whose card then says what is still needed.
bool show_reading_message(const Read &reading, bool matched, const std::optional<ComputeResult> &answer);

// The button label of another reading: its title, with its model's name when that differs.
std::string reading_label(const SearchResult &hit, std::string_view open_model);

// Whether the labels fit inline: 7 points per character plus 34 per label, against the budget.
bool readings_fit_inline(const std::vector<std::string> &labels, float budget);

} // namespace kolvane
