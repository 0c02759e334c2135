// The answer card of a capability page: what it shows, worked out apart from drawing.
#pragma once

#include "catalog/compute.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolvane {

// The longest value shown in full, in Unicode scalar values; longer ones end in " …".
inline constexpr std::size_t kValueCut = 1500;
// Panels at least this tall show the first answer in large type.
inline constexpr float kTallAnswerHeight = 170.0f;

enum class AnswerState { Computing, Answer, Refused };

// The heading's state and text: "Computing", "Answer" or the outcome's own heading.
AnswerState answer_state(const std::optional<ComputeResult> &result);
std::string answer_heading_text(const std::optional<ComputeResult> &result);

// The elapsed time as shown, e.g. "12.3 ms on this computer"; nothing while computing, for a refusal
// or under automation, where timings would differ from run to run.
std::optional<std::string> timing_text(const std::optional<ComputeResult> &result, bool computing,
                                       bool automation);
std::string elapsed_text(double ms);

// The number of Unicode scalar values in a UTF-8 text (a stray byte counts as one).
std::size_t scalar_count(std::string_view text);
// A value text cut after `kValueCut` scalar values with " …" appended.
std::string display_value(std::string_view value);

bool tall_answer_layout(float panel_height);
// The point size of the first value: 30 or 17 tall, 22 or 15 compact, by its length.
float first_value_size(std::string_view display, bool tall);

// The refusal as the card shows it: the engine's "{key} needs f, fs (…). Example: solve(…)." names the
// missing inputs by label and symbol ("Needs frequency (f) and sampling rate (fs)."), without the
// capability's id or the programming example; every other message as it stands.
std::string refusal_text(const ComputeResult &result, const CapPage &page);

// "Assumes: a; b", or nothing for an empty list.
std::optional<std::string> assumptions_line(const std::vector<std::string> &assumptions);

} // namespace kolvane
