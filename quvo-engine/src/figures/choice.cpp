// Bars of the first tracked output for every choice of a choice or yes/no input, the user's own choice
// highlighted.
#include "figures/choice.hpp"

#include "figures/figkit.hpp"
#include "model/coerce.hpp"

#include <quvo/unicode.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace quvo {

namespace {

constexpr std::size_t kMaxChoices = 12;

// Invalid bytes are replaced before lowering, so both sides of the comparison in bars_for go
// through the same treatment.
std::string lower_text(std::string_view text) {
    return unicode::lower(unicode::replace_invalid_utf8(text));
}

// The input's bars, or none when fewer than two values answer or they do not differ.
std::optional<FigurePiece> bars_for(SampleBudget &budget, const FigureSubject &subject, const FigureInput &in,
                                    const InputValue &value) {
    const OutputRef &tracked = subject.tracked.front();
    // The user's value is trimmed and lowered to match the listed choices; a value without display
    // text becomes empty.
    const std::string own = lower_text(trim_space(input_display(value).value_or("")));
    std::vector<std::optional<double>> values;
    std::optional<std::size_t> highlight;
    for (std::size_t i = 0; i < in.choices.size(); ++i) {
        const std::string &choice = in.choices[i];
        // The value for the user's own choice is already in the solved answer, so it is read from
        // there and costs no evaluation. That is why choice_bars asks for n - 1 evaluations and
        // not n.
        if (lower_text(choice) == own) {
            values.push_back(ref_is_finite(subject.outputs, tracked));
            highlight = i;
            continue;
        }
        std::optional<Answer> answer =
            evaluate_at(budget, inputs_with_text(subject.request_inputs, in.symbol, choice));
        // A choice that does not solve leaves an empty entry instead of being dropped, which keeps
        // values in step with in.choices for the chart, the highlight and the caption.
        values.push_back(answer ? ref_is_finite(answer_outputs(*budget.model, budget.key, *answer), tracked)
                                : std::nullopt);
    }
    std::vector<double> present;
    for (const std::optional<double> &v : values)
        if (v)
            present.push_back(*v);
    if (present.size() < 2)
        return std::nullopt;
    auto [lo, hi] = std::minmax_element(present.begin(), present.end());
    // The spread must exceed rounding noise relative to the larger magnitude: 5 and 5 + 1e-13
    // count as equal, 5 and 5.1 do not. All zeros compare 0 > 0 and are rejected as well.
    if (!(*hi - *lo > 1e-12 * std::max(std::fabs(*lo), std::fabs(*hi))))
        return std::nullopt;

    const std::string label = output_ref_label(subject.outputs, tracked);
    FigurePiece piece;
    piece.title = fmt::format("{} for each choice of {}", truncate_chars(strip_parenthetical(label), 60),
                              decapitalize_first_word(truncate_chars(in.meaning, 50)));
    piece.body =
        highlight_bar_chart(in.choices, BarSeries{"", values}, highlight,
                            capitalize_first(truncate_chars(in.meaning, 50)), label, subject.answer_label);
    piece.caption = fmt::format(
        "{} for every choice of {}, every other input as you entered it (highlighted: your choice). {}.",
        capitalize_first(strip_parenthetical(label)), in.symbol,
        fmt::join(value_lines(in.choices, values), "; "));
    return piece;
}

} // namespace

std::optional<FigurePiece> choice_bars(SampleBudget &budget, const FigureSubject &subject) {
    if (subject.tracked.empty())
        return std::nullopt;
    // Inputs are tried in the order of the request, so that order decides which one is drawn when
    // several qualify.
    for (const auto &[name, value] : subject.request_inputs) {
        auto in = std::find_if(subject.inputs.begin(), subject.inputs.end(),
                               [&](const FigureInput &f) { return f.symbol == name; });
        if (in == subject.inputs.end() || (in->type != "boolean" && in->type != "choice"))
            continue;
        const std::size_t n = in->choices.size();
        // The allowance is read afresh for each input, because an earlier one that gave no figure
        // has still spent evaluations.
        if (n < 2 || n > kMaxChoices || n - 1 > sample_allowance(budget))
            continue;
        if (std::optional<FigurePiece> piece = bars_for(budget, subject, *in, value))
            return piece;
    }
    return std::nullopt;
}

} // namespace quvo
