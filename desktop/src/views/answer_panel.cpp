/*
 * Pure functions turn a compute result into the state, strings and type sizes of the answer card,
 * and nothing is kept between calls. An empty optional stands for a calculation still running; a
 * present result is split by its solved flag into answer or refusal. Value length is counted in
 * UTF-8 scalar values, with one byte test shared by the cut and the size choice. Refusals are
 * reworded by parsing the message, so that part depends on the message's exact punctuation.
 */
#include "views/answer_panel.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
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
    // Only Refused gets here, and answer_state returns it only for a present result, so the
    // dereference is valid.
    return std::string(outcome_heading(result->outcome));
}

std::string elapsed_text(double ms) {
    // Comparisons with NaN are false, so a NaN takes the last form.
    if (ms < 1.0)
        return fmt::format("{:.2f} ms", ms);
    // The limits test the unrounded time, so 99.96 goes through this branch and prints as "100.0
    // ms", not "100 ms".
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
        // The test runs on the first byte of scalar 1501, so a value of exactly 1500 is returned
        // whole and the cut at i never splits a character.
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

std::string refusal_text(const ComputeResult &result, const CapPage &page) {
    const std::string &message = result.message;
    const std::string head = page.key + " needs ";
    if (result.outcome != "NEEDS_INPUT" || !message.starts_with(head))
        return message;
    std::string_view named = std::string_view(message).substr(head.size());
    // Cutting at ". Example: " also removes the full stop before it; without an example the final
    // stop is dropped here, because the return formats add their own.
    if (const std::size_t example = named.find(". Example: "); example != std::string_view::npos)
        named = named.substr(0, example);
    else if (named.ends_with('.'))
        named.remove_suffix(1);
    // "f, fs (meaning; meaning)": the symbols before the bracket, each found among the page's inputs.
    std::vector<std::string> parts;
    // Without a bracket this is npos, and substr then takes the whole text as the symbol list.
    const std::size_t bracket = named.find(" (");
    std::string_view symbols = named.substr(0, bracket);
    while (!symbols.empty()) {
        const std::size_t comma = symbols.find(", ");
        const std::string_view symbol = symbols.substr(0, comma);
        const auto input = std::find_if(page.inputs.begin(), page.inputs.end(),
                                        [&](const InputField &f) { return f.symbol == symbol; });
        // One symbol that is unknown or has no label discards the labels found so far, so the
        // reply falls back to the message's own wording instead of a partial list.
        if (input == page.inputs.end() || input->label.empty()) {
            parts.clear();
            break;
        }
        parts.push_back(fmt::format("{} ({})", input->label, symbol));
        // The last symbol has no comma after it; npos + 2 would wrap round to 1, so the end of the
        // list is handled apart.
        symbols = comma == std::string_view::npos ? std::string_view() : symbols.substr(comma + 2);
    }
    if (parts.empty())
        return fmt::format("Needs {}.", named);
    std::string list = parts.front();
    // Three parts a, b, c become "a, b and c": only the last one is joined with "and".
    for (std::size_t i = 1; i < parts.size(); ++i)
        list += (i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return fmt::format("Needs {}.", list);
}

std::optional<std::string> assumptions_line(const std::vector<std::string> &assumptions) {
    if (assumptions.empty())
        return std::nullopt;
    return fmt::format("Assumes: {}", fmt::join(assumptions, "; "));
}

} // namespace kolvane
