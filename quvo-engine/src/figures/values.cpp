// Bars of the answer's numeric values that share one unit: the last resort when little else is drawn.
#include "figures/cells.hpp"

#include <quvo/value.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace quvo {

namespace {

bool ends_with(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool has_word(std::string_view text, std::string_view word) {
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        bool starts = at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
        bool ends = at + word.size() == text.size() || !std::isalnum(static_cast<unsigned char>(text[at + word.size()]));
        if (starts && ends)
            return true;
    }
    return false;
}

// The unit a value is drawn in: a plain number that its symbol or meaning calls a decibel level is in dB,
// and a whole number that names a position or a count (a bin, an index, a lag, an order) is a count, so
// that a ratio and a level, or a magnitude and a bin number, never share a value axis.
std::string drawn_unit(const OutputItem &item) {
    if (!item.unit.empty() && item.unit != "1")
        return item.unit;
    const std::string &m = item.meaning;
    if (has_word(m, "dB") || ends_with(item.symbol, "_db") || ends_with(item.symbol, "_dB"))
        return "dB";
    std::optional<double> v = finite_number(item.value);
    if (v && *v == std::trunc(*v)) {
        for (std::string_view word : {"bin", "index", "lag", "order", "count", "number"})
            if (has_word(m, word) || has_word(item.symbol, word) || ends_with(item.symbol, "_" + std::string(word)))
                return "count";
    }
    return item.unit;
}

} // namespace

std::optional<FigurePiece> unit_values_figure(const FigureSubject &subject, std::size_t min_group) {
    constexpr std::size_t kMaxBars = 12;
    struct Numeric {
        const OutputItem *item;
        double value;
    };
    std::vector<Numeric> numeric;
    for (const OutputItem &item : subject.outputs)
        if (auto v = finite_number(item.value))
            numeric.push_back({&item, *v});
    if (numeric.empty())
        return std::nullopt;
    auto group_of = [&](const std::string &unit) {
        std::vector<Numeric> group;
        for (const Numeric &n : numeric)
            if (drawn_unit(*n.item) == unit)
                group.push_back(n);
        return group;
    };
    std::vector<Numeric> best;
    for (const Numeric &n : numeric) {
        std::vector<Numeric> group = group_of(drawn_unit(*n.item));
        if (group.size() > best.size())
            best = std::move(group);
    }
    const std::size_t m = best.size();
    if (m < min_group)
        return std::nullopt;
    best.resize(std::min(m, kMaxBars));
    std::vector<std::string> names;
    BarSeries series;
    std::string listed;
    for (const Numeric &n : best) {
        names.push_back(truncate_chars(n.item->symbol, 12));
        series.values.emplace_back(n.value);
        if (!listed.empty())
            listed += "; ";
        listed +=
            fmt::format("{} ({}) = {}", n.item->symbol,
                        n.item->meaning.empty() ? n.item->symbol : n.item->meaning, figure_number(n.value));
    }
    const std::string unit = drawn_unit(*best.front().item);
    const std::string axis =
        unit.empty() || unit == "1" ? std::string("Value") : fmt::format("Value ({})", unit);
    FigurePiece piece;
    piece.body = bar_chart(names, {series}, {}, "", axis, subject.answer_label);
    piece.title = m == 1 ? computed_title(strip_parenthetical(output_ref_label(
                               subject.outputs, OutputRef{best.front().item->symbol, std::nullopt})))
                         : std::string("The computed values side by side");
    piece.caption =
        fmt::format("{} for your inputs: {}.", m == 1 ? "The answer" : "Every answer of one unit", listed);
    return piece;
}

} // namespace quvo
