#include "views/reading_panel.hpp"

#include "shell/app.hpp"
#include "views/answer_panel.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace kolvane {

std::vector<const SearchResult *> other_readings(const Read &reading, std::string_view model,
                                                 std::string_view key) {
    std::vector<const SearchResult *> out;
    auto keep = [&](const SearchResult &hit) {
        if (!(hit.model == model && hit.key == key))
            out.push_back(&hit);
    };
    keep(reading.hit);
    for (const SearchResult &hit : reading.alternatives)
        keep(hit);
    return out;
}

std::vector<std::string> format_input_values(const std::vector<ReadingInput> &inputs) {
    std::vector<std::string> out;
    out.reserve(inputs.size());
    for (const ReadingInput &input : inputs) {
        std::string value = trim_point_zero(input.value);
        out.push_back(input.unit.empty() ? fmt::format("{} = {}", input.name, value)
                                         : fmt::format("{} = {} {}", input.name, value, input.unit));
    }
    return out;
}

std::string_view reading_caption(const Read &reading, bool matched) {
    const std::string &o = reading.outcome;
    const bool unfinished = o.empty() || o == "AMBIGUOUS" || o == "NEEDS_INPUT";
    return matched && !reading.answered && unfinished ? "Closest match" : "Read as";
}

namespace {

std::string_view trimmed(std::string_view s) {
    constexpr std::string_view space = " \t\r\n\f\v";
    const auto first = s.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

} // namespace

bool show_reading_message(const Read &reading, bool matched, const std::optional<ComputeResult> &answer,
                          std::span<const InputField> inputs) {
    if (!matched || reading.answered || reading.message.empty())
        return false;
    // Once the page answers, or every input the reading lacked has a value, the message no longer holds.
    if (answer && answer->solved)
        return false;
    const bool all_given =
        !reading.needs.empty() && std::all_of(reading.needs.begin(), reading.needs.end(), [&](const std::string &n) {
            return std::any_of(inputs.begin(), inputs.end(), [&](const InputField &f) {
                return f.symbol == n && !trimmed(f.value).empty();
            });
        });
    if (all_given)
        return false;
    return !answer || trimmed(answer->message) != trimmed(reading.message);
}

std::string reading_label(const SearchResult &hit, std::string_view open_model) {
    if (hit.model == open_model)
        return hit.title;
    return fmt::format("{} \u00b7 {}", hit.title, hit.model_title);
}

bool readings_fit_inline(const std::vector<std::string> &labels, float budget) {
    double estimate = 0.0;
    for (const std::string &label : labels)
        estimate += 7.0 * static_cast<double>(scalar_count(label)) + 34.0;
    return estimate <= static_cast<double>(budget);
}

} // namespace kolvane
