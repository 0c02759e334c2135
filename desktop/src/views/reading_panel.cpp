#include "views/reading_panel.hpp"

#include "automation/words.hpp"
#include "shell/app.hpp"
#include "views/answer_panel.hpp"

#include <fmt/format.h>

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

bool show_reading_message(const Read &reading, bool matched, const std::optional<ComputeResult> &answer) {
    if (!matched || reading.answered || reading.message.empty())
        return false;
    // A doubt stays beside whatever the page computes from the doubted reading; only a card that already
    // says it makes it go.
    if (doubted_reading(reading))
        return !answer || answer->solved || trim(answer->message) != trim(reading.message);
    // Otherwise, once the page has an answer, its card says what holds now: the reading's message would
    // repeat it or, after an edit, be out of date, and showing it by turns would move the cards below while
    // one types.
    return !answer;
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
