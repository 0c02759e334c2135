// Letter shifts between a text input and a text output, and an output over prefixes of text inputs.
#include "figures/textfig.hpp"

#include "figures/cells.hpp"
#include "figures/figkit.hpp"
#include "figures/text.hpp"

#include <quvo/unicode.hpp>
#include <quvo/value.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace quvo {

namespace {

// Draws figures for text inputs: bars for the alphabet shift between an input and an output with
// equally many letters, and an output's value over prefixes of one or two inputs. The shift figure
// needs only values the subject already holds. The prefix figure picks its texts with
// letter_texts, spaces the lengths with prefix_lengths and evaluates shortened inputs through
// value_at, which draws on the caller's sample budget. The full-length point reuses the known
// result instead of an evaluation. Where there is too little to show, the figure functions return
// nothing.
constexpr std::size_t kMaxShiftBars = 40;
constexpr std::size_t kMaxLetters = 400;
constexpr std::size_t kMaxCurvePoints = 40;
constexpr std::size_t kMaxGridSide = 10;

// The pointer refers into the given vector and is valid only as long as that vector is unchanged;
// an unknown symbol gives null.
const FigureInput *find_input(const std::vector<FigureInput> &inputs, std::string_view symbol) {
    for (const FigureInput &in : inputs)
        if (in.symbol == symbol)
            return &in;
    return nullptr;
}

// Working byte by byte is fine for UTF-8, since the bytes of a multi-byte character lie outside
// both ASCII letter ranges and are skipped.
std::string ascii_letters(std::string_view text) {
    std::string out;
    for (char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            out += c;
    return out;
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Compares the spread with the larger magnitude of the two ends, so rounding noise does not count
// as a change: 1000 and 1000.0000000001 are flat, and so are all zeros. The list must not be
// empty, because both iterators are dereferenced.
bool not_flat(const std::vector<double> &values) {
    auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    return *hi - *lo > 1e-12 * std::max(std::fabs(*lo), std::fabs(*hi));
}

// m counts code points, not bytes, so a multi-byte character is never split.
std::string prefix_of(std::string_view text, std::size_t m) {
    return utf8_of(code_points(text), 0, m);
}

// An evaluation without an answer and an answer without a finite value at ref both come back as
// nullopt, so callers treat them alike.
std::optional<double> value_at(SampleBudget &budget, const NamedInputs &inputs, const OutputRef &ref) {
    std::optional<Answer> answer = evaluate_at(budget, inputs);
    if (!answer)
        return std::nullopt;
    return ref_is_finite(answer_outputs(*budget.model, budget.key, *answer), ref);
}

std::optional<FigurePiece> prefix_curve(SampleBudget &budget, const FigureSubject &subject,
                                        const OutputRef &t, double base, const std::string &name,
                                        const std::string &text) {
    const std::size_t l = char_count(text);
    const std::size_t n =
        static_cast<std::size_t>(std::min<std::uint64_t>(sample_allowance(budget), kMaxCurvePoints));
    LineSeries series;
    std::vector<double> present;
    for (std::size_t m : prefix_lengths(l, n)) {
        // The last length is the user's own input, whose value is already known as base; taking it
        // from there costs no sample and makes the curve end exactly on the marker.
        std::optional<double> y =
            m == l ? std::optional<double>(base)
                   : value_at(budget, inputs_with_text(subject.request_inputs, name, prefix_of(text, m)), t);
        const double x = static_cast<double>(m);
        // A failed prefix stays in the series as an absent point at its own x, while present
        // collects only real values for the checks below.
        series.points.push_back(y ? SeriesPoint{true, x, *y} : SeriesPoint{false, x, 0.0});
        if (y)
            present.push_back(*y);
    }
    // The size test has to come first, as not_flat cannot take an empty list. A curve needs at
    // least three values that differ.
    if (present.size() < 3 || !not_flat(present))
        return std::nullopt;
    const std::string label = output_ref_label(subject.outputs, t);
    LineChartFlags flags;
    flags.pad_x = true;
    FigurePiece piece;
    piece.body = line_chart({series}, {}, fmt::format("Length of the prefix of {}", name), label,
                            PlotMarker{static_cast<double>(l), base}, "your full input", subject.answer_label,
                            flags, 1.0, static_cast<double>(l));
    piece.title =
        fmt::format("{} for growing prefixes of {}", truncate_chars(strip_parenthetical(label), 50), name);
    piece.caption = fmt::format("{} for the first 1, 2, ... letters of {}; the last point is your full input "
                                "({} = {}).",
                                capitalize_first(strip_parenthetical(label)), name, output_ref_symbol(t),
                                figure_number(base));
    return piece;
}

std::optional<FigurePiece> prefix_grid(SampleBudget &budget, const FigureSubject &subject, const OutputRef &t,
                                       std::optional<double> base,
                                       const std::pair<std::string, std::string> &a,
                                       const std::pair<std::string, std::string> &b) {
    // The square root makes a k by k grid fit the allowance: 50 samples give k = 7 and at most 49
    // cells. Less than 3 by 3 is not drawn.
    std::size_t k = static_cast<std::size_t>(std::sqrt(static_cast<double>(sample_allowance(budget))));
    if (k < 3)
        return std::nullopt;
    k = std::min(k, kMaxGridSide);
    const std::size_t la = char_count(a.second), lb = char_count(b.second);
    const std::vector<std::size_t> rows = prefix_lengths(la, k), columns = prefix_lengths(lb, k);
    // Cells start as NaN, which marks those whose evaluation gives no value.
    std::vector<std::vector<double>> grid(rows.size(), std::vector<double>(columns.size(), std::nan("")));
    std::size_t finite = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < columns.size(); ++j) {
            std::optional<double> v;
            // The corner with both full texts takes base, which may be empty; that cell then stays
            // NaN and is not counted as finite.
            if (rows[i] == la && columns[j] == lb) {
                v = base;
            } else {
                // The second replacement starts from the result of the first, so both texts are
                // shortened together while the subject's own inputs stay as they are.
                NamedInputs in =
                    inputs_with_text(subject.request_inputs, a.first, prefix_of(a.second, rows[i]));
                in = inputs_with_text(in, b.first, prefix_of(b.second, columns[j]));
                v = value_at(budget, in, t);
            }
            if (v) {
                grid[i][j] = *v;
                finite += 1;
            }
        }
    }
    if (finite < 4)
        return std::nullopt;
    const std::string label = output_ref_label(subject.outputs, t);
    FigurePiece piece;
    piece.body =
        cell_map(grid, prefix_labels(rows, a.second), prefix_labels(columns, b.second), subject.answer_label);
    piece.title = fmt::format("{} for the prefixes of {} and {}",
                              truncate_chars(strip_parenthetical(label), 50), a.first, b.first);
    piece.caption =
        fmt::format("Each cell: {} for the first letters of {} (row, its last letters shown) and of {} "
                    "(column); the bottom-right cell is your full input.",
                    decapitalize_first_word(strip_parenthetical(label)), a.first, b.first);
    return piece;
}

} // namespace

// Returns a figure for the first pairing, in request order and then output order, of a text input
// and a string output with equally many ASCII letters. Spaces, digits and punctuation are dropped
// before counting, so positions refer to letters only.
std::optional<FigurePiece> letter_shift_figure(const FigureSubject &subject) {
    for (const auto &[name, value] : subject.request_inputs) {
        const FigureInput *in = find_input(subject.inputs, name);
        const std::optional<std::string> display = input_display(value);
        if (!in || in->type != "text" || !display)
            continue;
        const std::string from = ascii_letters(*display);
        if (from.size() < 2 || from.size() > kMaxLetters)
            continue;
        for (const OutputItem &o : subject.outputs) {
            if (!o.value.is_string())
                continue;
            const std::string to = ascii_letters(o.value.as_string());
            if (to.size() != from.size())
                continue;
            // Case is ignored here, so an output that merely changes the case of the input gives
            // no figure. All letters are compared, although only the first 40 get bars.
            bool differs = false;
            for (std::size_t i = 0; i < from.size() && !differs; ++i)
                differs = upper(from[i]) != upper(to[i]);
            if (!differs)
                continue;
            std::vector<std::string> labels;
            BarSeries shifts;
            for (std::size_t i = 0; i < from.size() && i < kMaxShiftBars; ++i) {
                labels.push_back(std::string{from[i], to[i]});
                // The remainder of a negative number is negative in C++, hence the added 26 and
                // the second remainder. X to A is -23, which becomes 3; A to D is 3, then 29, and
                // 3 again.
                shifts.values.emplace_back(
                    static_cast<double>(((upper(to[i]) - upper(from[i])) % 26 + 26) % 26));
            }
            FigurePiece piece;
            piece.body = bar_chart(labels, {shifts}, {}, "Letter (in, out)", "Shift in the alphabet",
                                   subject.answer_label);
            piece.title = fmt::format("How far each letter of {} moves", name);
            piece.caption =
                fmt::format("For each letter of {} and the same position of {}: how many places along "
                            "the alphabet (A to Z, wrapping round) it moved{}.",
                            name, o.symbol, from.size() > kMaxShiftBars ? " (first 40 letters)" : "");
            return piece;
        }
    }
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> letter_texts(const NamedInputs &inputs,
                                                              const std::vector<FigureInput> &declared) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto &[name, value] : inputs) {
        if (out.size() == 2)
            break;
        const FigureInput *in = find_input(declared, name);
        const std::optional<std::string> display = input_display(value);
        if (!in || in->type != "text" || !display)
            continue;
        // The length limits apply to code points, so accented letters count once each.
        const std::vector<char32_t> cps = code_points(*display);
        if (cps.size() < 3 || cps.size() > kMaxLetters)
            continue;
        // A single digit, punctuation mark or line break rejects the whole text. Below 170 only
        // ASCII letters and the space pass; from there on Unicode's alphabetic property decides.
        const bool letters = std::all_of(cps.begin(), cps.end(), [](char32_t c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' ||
                   (c >= 170 && unicode::is_alphabetic(c));
        });
        if (letters)
            out.emplace_back(name, *display);
    }
    return out;
}

// Lengths rise without repeats, and for a non-empty text the last one is l, which the callers rely
// on to recognise the full input. With n of at least l each length is listed; with n of 0 or 1
// only l remains.
std::vector<std::size_t> prefix_lengths(std::size_t l, std::size_t n) {
    std::vector<std::size_t> out;
    if (n >= l) {
        for (std::size_t m = 1; m <= l; ++m)
            out.push_back(m);
    } else if (n > 1) {
        for (std::size_t i = 0; i < n; ++i) {
            // Integer arithmetic hits both ends exactly: l = 10 and n = 4 give 1, 4, 7, 10.
            std::size_t m = (l - 1) * i / (n - 1) + 1;
            if (out.empty() || out.back() != m)
                out.push_back(m);
        }
    } else {
        out.push_back(l);
    }
    return out;
}

// Growing prefixes share their beginning, so the label keeps the tail, where neighbouring rows or
// columns differ. There is one label for each length, in the same order.
std::vector<std::string> prefix_labels(const std::vector<std::size_t> &lengths, std::string_view text) {
    std::vector<std::string> out;
    for (std::size_t m : lengths)
        out.push_back(keep_tail(prefix_of(text, m), 6));
    return out;
}

// Only the first tracked output is considered, and none is drawn when it refers to a single entry.
// Two texts lead to the grid even without a finite base, and a grid that comes back empty is not
// retried as a curve.
std::optional<FigurePiece> prefix_figure(SampleBudget &budget, const FigureSubject &subject) {
    if (subject.tracked.empty() || subject.tracked.front().entry)
        return std::nullopt;
    const OutputRef &t = subject.tracked.front();
    const std::optional<double> base = ref_is_finite(subject.outputs, t);
    const auto texts = letter_texts(subject.request_inputs, subject.inputs);
    if (texts.size() == 2)
        return prefix_grid(budget, subject, t, base, texts[0], texts[1]);
    // The curve needs a finite base for its last point and its marker, so unlike the grid it is
    // not attempted without one.
    if (texts.empty() || !base)
        return std::nullopt;
    return prefix_curve(budget, subject, t, *base, texts[0].first, texts[0].second);
}

} // namespace quvo
