#include "views/answer_panel.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>

namespace kolvane {

AnswerState answer_state(const std::optional<ComputeResult> &result) {
    if (!result)
        return AnswerState::Computing;
    return result->solved ? AnswerState::Answer : AnswerState::Refused;
}

std::string answer_heading_text(const std::optional<ComputeResult> &result) {
    switch (answer_state(result)) {
    case AnswerState::Computing:
        return "Computing";
    case AnswerState::Answer:
        return "Answer";
    case AnswerState::Refused:
        break;
    }
    return std::string(outcome_heading(result->outcome));
}

std::string elapsed_text(double ms) {
    // Comparisons with NaN are false, so a NaN takes the last form.
    if (ms < 1.0)
        return fmt::format("{:.2f} ms", ms);
    if (ms < 100.0)
        return fmt::format("{:.1f} ms", ms);
    return fmt::format("{:.0f} ms", ms);
}

std::optional<std::string> timing_text(const std::optional<ComputeResult> &result, bool computing,
                                       bool automation) {
    if (computing || !result || !result->solved || automation)
        return std::nullopt;
    return fmt::format("{} on this computer", elapsed_text(result->elapsed_ms));
}

namespace {

// Continuation bytes are 10xxxxxx; every other byte starts a scalar value.
bool starts_scalar(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
}

} // namespace

std::size_t scalar_count(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        n += starts_scalar(c) ? 1 : 0;
    return n;
}

std::string display_value(std::string_view value) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!starts_scalar(value[i]))
            continue;
        if (seen == kValueCut)
            return std::string(value.substr(0, i)) + " \u2026";
        ++seen;
    }
    return std::string(value);
}

bool tall_answer_layout(float panel_height) {
    return panel_height >= kTallAnswerHeight;
}

float first_value_size(std::string_view display, bool tall) {
    const bool long_value = scalar_count(display) >= 41;
    if (tall)
        return long_value ? 17.0f : 30.0f;
    return long_value ? 15.0f : 22.0f;
}

std::optional<std::string> assumptions_line(const std::vector<std::string> &assumptions) {
    if (assumptions.empty())
        return std::nullopt;
    return fmt::format("Assumes: {}", fmt::join(assumptions, "; "));
}

} // namespace kolvane
