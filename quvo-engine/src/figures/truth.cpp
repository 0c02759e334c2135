// Truth tables and Karnaugh maps: the capability's answer for every assignment of true and false to
// the variables of a text input, each one computed by a nested solve.
#include "figures/truth.hpp"

#include "figures/figkit.hpp"

#include <quvo/value.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace quvo {

namespace {

// Bounds the formula tables. Six variables already mean 2^6 = 64 rows, with at least one solve for
// each, and an 8 by 8 map.
constexpr std::size_t kMaxVariables = 6;
constexpr std::size_t kMaxFormulas = 3;
constexpr std::size_t kAssignmentTitleChars = 40;
constexpr std::size_t kFormulaTitleChars = 30;

// Binary-reflected Gray code: 0, 1, 2, 3 become 00, 01, 11, 10, so consecutive values differ in
// one bit. The map uses it to place cells, which makes neighbours differ in a single variable.
std::uint64_t gray(std::uint64_t v) {
    return v ^ (v >> 1);
}

// Reads variable k's bit from a row number, with variable 0 as the most significant of n bits. For
// n = 3, row 5 (101) gives 1, 0, 1 for k = 0, 1, 2. Needs k < n, since the shift count is
// unsigned. The loops that build row numbers, the SVG writers and the captions all depend on this
// same bit order.
int row_bit(std::uint64_t row, std::size_t n, std::size_t k) {
    return static_cast<int>((row >> (n - 1 - k)) & 1U);
}

// Expects the value of a defined cell. Any nonzero number takes the first class, not just 1,
// because numeric outputs are drawn as well as booleans.
std::string cell_class(double v) {
    return v != 0.0 ? "quvop-b" : "quvop-b4";
}

// The returned text is already escaped for markup, so callers insert it directly and must not
// escape it again.
std::string value_text(double v) {
    return xml_escape(figure_number(v));
}

std::string join(const std::vector<std::string> &parts, std::string_view sep) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += sep;
        out += parts[i];
    }
    return out;
}

// A boolean counts as 1 or 0; a finite number as itself; anything else (or no such output) is undefined.
TruthCell read_cell(const std::vector<OutputItem> &outputs, std::string_view symbol) {
    auto it =
        std::find_if(outputs.begin(), outputs.end(), [&](const OutputItem &o) { return o.symbol == symbol; });
    // A default TruthCell has defined = 0, which keeps "no value" apart from a real 0 in the
    // counts and in the drawing.
    if (it == outputs.end())
        return {};
    if (it->value.is_bool())
        return {1, it->value.as_bool() ? 1.0 : 0.0};
    if (std::optional<double> d = finite_number(it->value))
        return {1, *d};
    return {};
}

// One nested solve, reduced to a single output. A solve without an answer becomes an undefined
// cell instead of an error, so one failing row does not stop the rest of the table.
TruthCell cell_at(SampleBudget &budget, const NamedInputs &inputs, std::string_view symbol) {
    std::optional<Answer> answer = evaluate_at(budget, inputs);
    if (!answer)
        return {};
    return read_cell(answer_outputs(*budget.model, budget.key, *answer), symbol);
}

// Accepts the same values that read_cell turns into a defined cell, so an output chosen with this
// test has a defined value for the user's own inputs.
bool boolean_or_finite(const Json &value) {
    return value.is_bool() || finite_number(value).has_value();
}

std::size_t defined_count(const std::vector<TruthCell> &cells) {
    return static_cast<std::size_t>(
        std::count_if(cells.begin(), cells.end(), [](const TruthCell &c) { return c.defined != 0; }));
}

// Undefined cells are excluded explicitly. Captions report this count against all rows, so a row
// without a value counts in the total but not here.
std::size_t nonzero_count(const std::vector<TruthCell> &cells) {
    return static_cast<std::size_t>(std::count_if(
        cells.begin(), cells.end(), [](const TruthCell &c) { return c.defined != 0 && c.value != 0.0; }));
}

// Changes just A to Z, whatever the locale, and leaves bytes of multi-byte characters alone, so it
// needs none of the unsigned char casts that std::tolower requires.
char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool ascii_capital(char c) {
    return c >= 'A' && c <= 'Z';
}

// The literal of a bit in the form and letter case of the word it replaces.
std::string literal_like(std::string_view word, bool bit) {
    // The spelling is compared in lower case and the case is put back afterwards, so "TRUE",
    // "True" and "true" share one branch. A word that is neither t/f nor true/false falls through
    // to 1/0.
    std::string lower;
    for (char c : word)
        lower += ascii_lower(c);
    std::string lit;
    if (lower == "t" || lower == "f")
        lit = bit ? "t" : "f";
    else if (lower == "true" || lower == "false")
        lit = bit ? "true" : "false";
    else
        lit = bit ? "1" : "0";
    // The all-capitals test comes before the first-letter test: "TRUE" becomes "FALSE", while
    // "True" fails here and becomes "False" below. A digit is not a capital, so "1" reaches the
    // end unchanged. The emptiness check matters because all_of holds for an empty range.
    if (!word.empty() && std::all_of(word.begin(), word.end(), ascii_capital)) {
        for (char &c : lit)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        return lit;
    }
    if (!word.empty() && ascii_capital(word.front()))
        return capitalize_first(lit);
    return lit;
}

// Tabulates one output over all 2^n settings of a text such as "a=1, b=0". Each row is solved from
// the user's own text with just the values swapped, so names, separators and spelling stay in a
// form the user already entered. The other inputs keep their entered values.
std::optional<FigurePiece> assignment_table(SampleBudget &budget, const FigureSubject &subject,
                                            const std::string &symbol, const std::string &name,
                                            const std::string &text,
                                            const std::vector<AssignmentEntry> &entries) {
    const std::size_t n = entries.size();
    const std::uint64_t rows = std::uint64_t{1} << n;
    // The user's own row is already answered, so n variables need 2^n - 1 solves: 15 for n = 4.
    // Checking before the first solve avoids spending budget on a table that cannot be completed.
    if (sample_allowance(budget) < rows - 1)
        return std::nullopt;
    std::vector<std::string> variables;
    // Row number of the user's assignment, built by shifting in one bit per entry so that the
    // first entry ends up most significant, as row_bit expects. "a=1, b=0, c=1" goes 1, 2, 5.
    // Words other than true, 1 and t count as 0.
    std::uint64_t own = 0;
    for (const AssignmentEntry &e : entries) {
        variables.push_back(e.name);
        std::string word;
        for (char c : text.substr(e.value_start, e.value_end - e.value_start))
            word += ascii_lower(c);
        own = (own << 1) | ((word == "true" || word == "1" || word == "t") ? 1U : 0U);
    }
    TruthColumn column{symbol, {}};
    for (std::uint64_t r = 0; r < rows; ++r) {
        // Reuses the answer already shown to the user, which saves a solve and keeps the ringed
        // cell equal to that answer.
        if (r == own) {
            column.cells.push_back(read_cell(subject.outputs, symbol));
            continue;
        }
        // Splices the row's literals into the text: copy up to a value, write the new literal,
        // continue after the old one. For "a=1, b=0", row 1 gives "a=0, b=1". Offsets refer to the
        // original text, so a literal of another length shifts nothing. Entries must be in text
        // order without overlap, or the unsigned difference value_start - at wraps around.
        std::string row_text;
        std::size_t at = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const AssignmentEntry &e = entries[k];
            row_text.append(text, at, e.value_start - at);
            row_text +=
                literal_like(std::string_view(text).substr(e.value_start, e.value_end - e.value_start),
                             row_bit(r, n, k) != 0);
            at = e.value_end;
        }
        row_text.append(text, at, std::string::npos);
        column.cells.push_back(
            cell_at(budget, inputs_with_text(subject.request_inputs, name, row_text), symbol));
    }
    // A table with fewer than two known cells compares nothing, so no figure is returned, although
    // the solves have been spent by then.
    if (defined_count(column.cells) < 2)
        return std::nullopt;
    const std::size_t k = nonzero_count(column.cells);
    FigurePiece piece;
    // Up to four variables fit a table of at most 16 rows. From five on, a 32-row list would be
    // too cramped, so the same cells are laid out as a map. The caption's "row" and "cell" wording
    // tests n in the same way and must change together with this limit.
    piece.body = n <= 4 ? truth_table_svg(variables, {column}, true, own, subject.answer_label)
                        : karnaugh_map_svg(variables, column.cells, true, own, subject.answer_label);
    const std::string names = join(variables, ", ");
    piece.title = fmt::format("Truth table: {} for every value of {}", symbol,
                              truncate_chars(names, kAssignmentTitleChars));
    const TruthCell own_cell = read_cell(subject.outputs, symbol);
    piece.caption = fmt::format(
        "{} for each of the {} assignments of 0 and 1 to {}{}, each computed with that assignment as {} and "
        "your other inputs as entered; {} of {} give a nonzero value. {}: your {} ({}) gives {} = {}.",
        capitalize_first(strip_parenthetical(output_title(subject.outputs, symbol))), rows, names,
        n >= 5 ? " (cells ordered as a Karnaugh map)" : "", name, k, rows,
        n <= 4 ? "Ringed row" : "Ringed cell", name, truncate_chars(text, kAssignmentTitleChars), symbol,
        own_cell.defined != 0 ? figure_number(own_cell.value) : std::string());
    return piece;
}

// The row named by an object output over the variables, or none when the output does not qualify.
std::optional<std::uint64_t> ring_row(const Json &value, const std::vector<std::string> &variables) {
    if (!value.is_object())
        return std::nullopt;
    // An object qualifies if it names at least one variable, names nothing else, and holds
    // booleans or finite numbers throughout. This separates an assignment from an unrelated object
    // output.
    const Json::Object &members = value.as_object();
    if (members.empty() || members.size() > variables.size())
        return std::nullopt;
    for (const JsonMember &m : members) {
        if (std::find(variables.begin(), variables.end(), m.key) == variables.end())
            return std::nullopt;
        if (!m.value.is_bool() && !finite_number(m.value))
            return std::nullopt;
    }
    std::uint64_t row = 0;
    // Goes through the variables, not the members, so the bits follow the table's order whatever
    // the order of the object. A variable the object omits counts as 0: {"b": true} over a, b, c
    // gives 010, row 2. The dereference of finite_number relies on the check in the loop above.
    for (const std::string &v : variables) {
        const Json *member = value.find(v);
        bool bit = false;
        if (member != nullptr)
            bit = member->is_bool() ? member->as_bool() : *finite_number(*member) != 0.0;
        row = (row << 1) | (bit ? 1U : 0U);
    }
    return row;
}

// Tabulates up to three formulas over the union of their variables. The capability evaluates them
// itself: variables are replaced by constants and the text is solved again. A formula gets its own
// column if it visibly affects the answer, and a column for the answer itself is added unless the
// single formula's column already tells the whole story.
std::optional<FigurePiece> formula_table(SampleBudget &budget, const FigureSubject &subject,
                                         const std::vector<std::pair<std::string, std::string>> &texts) {
    // Chosen separately from truth_figure's output, which may be a number: a formula table needs a
    // boolean. The primary output wins if it is boolean, otherwise the first boolean one.
    const OutputItem *answer = nullptr;
    for (const OutputItem &o : subject.outputs)
        if (o.symbol == subject.primary_name && o.value.is_bool()) {
            answer = &o;
            break;
        }
    if (answer == nullptr) {
        auto it = std::find_if(subject.outputs.begin(), subject.outputs.end(),
                               [](const OutputItem &o) { return o.value.is_bool(); });
        if (it == subject.outputs.end())
            return std::nullopt;
        answer = &*it;
    }
    const std::string symbol = answer->symbol;
    const std::vector<FormulaInput> formulas = formula_inputs(texts, kMaxFormulas);
    if (formulas.empty())
        return std::nullopt;
    // The sorted, duplicate-free union fixes the bit order for all columns. Formulas using b, a
    // and c, a share the variables a, b, c, with a as the most significant bit, so one row number
    // means the same assignment in each formula.
    std::vector<std::string> variables;
    for (const FormulaInput &f : formulas)
        for (const VariableOccurrence &o : f.occurrences)
            variables.push_back(o.name);
    std::sort(variables.begin(), variables.end());
    variables.erase(std::unique(variables.begin(), variables.end()), variables.end());
    const std::size_t n = variables.size();
    if (n == 0 || n > kMaxVariables)
        return std::nullopt;
    const std::uint64_t rows = std::uint64_t{1} << n;
    // The minimum is one solve for probing the constants plus one full column. Columns beyond that
    // are decided below from what is left.
    if (sample_allowance(budget) < rows + 1)
        return std::nullopt;
    const std::optional<FormulaLiterals> literals = probe_constant_formula(budget, subject, formulas, symbol);
    if (!literals)
        return std::nullopt;

    // Baseline in which all formulas are the true constant. The loops below replace one formula at
    // a time in it, so a change in the answer can be put down to that formula.
    NamedInputs base = clone_inputs(subject.request_inputs);
    for (const FormulaInput &f : formulas)
        base = inputs_with_text(base, f.name, literals->true_literal);
    std::vector<bool> in_use;
    std::size_t used = 0;
    for (const FormulaInput &f : formulas) {
        // Read anew for each formula because the probes draw on the same budget. One solve is set
        // aside for this probe; the rest must cover the columns already accepted, this one and the
        // answer column. With 8 rows and none accepted, that takes 1 + 2 * 8 = 17. A formula that
        // does not fit is left without a column, but still takes part in the answer column.
        const std::uint64_t a = sample_allowance(budget);
        const std::uint64_t spare = a == 0 ? 0 : a - 1;
        if (spare < (used + 2) * rows) {
            in_use.push_back(false);
            continue;
        }
        // With the others true, a formula is in use if making it false gives a defined answer
        // different from the all-true one. Otherwise its column could not tell its true rows from
        // its false rows.
        const TruthCell c = cell_at(budget, inputs_with_text(base, f.name, literals->false_literal), symbol);
        const bool use = c.defined != 0 && c.value != literals->v_true;
        in_use.push_back(use);
        used += use ? 1 : 0;
    }

    std::vector<TruthColumn> columns;
    for (std::size_t i = 0; i < formulas.size(); ++i) {
        if (!in_use[i])
            continue;
        TruthColumn column{formulas[i].name, {}};
        for (std::uint64_t r = 0; r < rows; ++r) {
            // The formula's truth is inferred by comparison with v_true, not read from the answer
            // directly. If an answer is 0 for the true constant and 1 for the false one, a row
            // answering 0 is still drawn as 1, since the formula was true there. An undefined
            // solve stays undefined.
            const TruthCell c =
                cell_at(budget,
                        inputs_with_text(base, formulas[i].name,
                                         substitute_variables(formulas[i], variables, r, *literals)),
                        symbol);
            column.cells.push_back(c.defined != 0 ? TruthCell{1, c.value == literals->v_true ? 1.0 : 0.0}
                                                  : TruthCell{});
        }
        columns.push_back(std::move(column));
    }
    // With one formula that is in use, the formula's column is the table. In the other cases the
    // answer is solved with all formulas substituted together, which also guarantees at least one
    // column for columns.back() below.
    const bool answer_column = !(formulas.size() == 1 && in_use.front());
    if (answer_column) {
        TruthColumn column{symbol, {}};
        for (std::uint64_t r = 0; r < rows; ++r) {
            NamedInputs in = clone_inputs(subject.request_inputs);
            for (const FormulaInput &f : formulas)
                in = inputs_with_text(in, f.name, substitute_variables(f, variables, r, *literals));
            column.cells.push_back(cell_at(budget, in, symbol));
        }
        columns.push_back(std::move(column));
    }
    // One column with two known cells is enough to draw. Columns that failed are kept and appear
    // as dashes.
    if (std::none_of(columns.begin(), columns.end(),
                     [](const TruthColumn &c) { return defined_count(c.cells) >= 2; }))
        return std::nullopt;

    bool ring = false;
    std::uint64_t ring_index = 0;
    std::string ring_name;
    // The first output that reads as an assignment over these variables, for example one setting
    // that makes a formula true, marks its row. Without one, nothing is ringed and the caption
    // leaves the sentence out.
    for (const OutputItem &o : subject.outputs) {
        if (std::optional<std::uint64_t> row = ring_row(o.value, variables)) {
            ring = true;
            ring_index = *row;
            ring_name = o.symbol;
            break;
        }
    }

    // The answer column if there is one, otherwise the single formula's column. A map has one
    // value per cell, so with five or six variables this is the column drawn, and the count in the
    // caption refers to it too.
    const TruthColumn &last = columns.back();
    FigurePiece piece;
    piece.body = n <= 4 ? truth_table_svg(variables, columns, ring, ring_index, subject.answer_label)
                        : karnaugh_map_svg(variables, last.cells, ring, ring_index, subject.answer_label);
    std::vector<std::string> formula_names;
    for (const FormulaInput &f : formulas)
        formula_names.push_back(f.name);
    const std::string names = join(variables, ", ");
    const std::string formula_list = join(formula_names, " and ");
    piece.title = fmt::format("Truth table of {} over {}", truncate_chars(formula_list, kFormulaTitleChars),
                              truncate_chars(names, kFormulaTitleChars));
    const std::size_t k = nonzero_count(last.cells);
    std::vector<std::string> others;
    for (const TruthColumn &c : columns)
        if (c.name != symbol)
            others.push_back(c.name);
    std::string caption =
        fmt::format("Every assignment of true (1) and false (0) to {} ({} {}), each computed "
                    "with the variables of {} replaced by those values. ",
                    names, rows, n <= 4 ? "rows" : "cells, ordered as a Karnaugh map", formula_list);
    if (others.size() == 1 && last.name != symbol) {
        caption += fmt::format("Column {}: the formula's value in that row; {} of {} rows make it true.",
                               others.front(), k, rows);
    } else {
        // The formula columns are mentioned just for the table form, since a map does not show
        // them.
        if (n <= 4 && !others.empty())
            caption += fmt::format("Columns {}: each formula's value in that row; ", join(others, ", "));
        caption +=
            fmt::format("column {} ({}): the answer for that row's values alone; {} of {} rows give true.",
                        symbol, decapitalize_first_word(output_title(subject.outputs, symbol)), k, rows);
    }
    if (ring) {
        std::vector<std::string> pairs;
        // Decodes the ringed row with row_bit, so the caption lists the same bits the drawing
        // shows: row 2 over a, b, c reads a = 0, b = 1, c = 0.
        for (std::size_t v = 0; v < n; ++v)
            pairs.push_back(fmt::format("{} = {}", variables[v], row_bit(ring_index, n, v)));
        caption += fmt::format(" Ringed: {} ({}).", ring_name, join(pairs, ", "));
    }
    piece.caption = std::move(caption);
    return piece;
}

} // namespace

// For index 2 and width 3 the code is 2 ^ 1 = 3, giving "011". The i - 1 < 64 test comes first
// because shifting a 64-bit value by 64 or more is undefined; wider labels get leading zeros
// instead.
std::string gray_label(std::uint64_t index, std::size_t width) {
    const std::uint64_t g = gray(index);
    std::string out;
    for (std::size_t i = width; i > 0; --i)
        out += (i - 1 < 64 && ((g >> (i - 1)) & 1U) != 0) ? '1' : '0';
    return out;
}

// Lays out variables on the left, value columns on the right and one header row, shrinking to fit.
// Columns shorter than the row count are allowed, and their absent cells are drawn as undefined.
std::string truth_table_svg(const std::vector<std::string> &variables,
                            const std::vector<TruthColumn> &columns, bool ring, std::uint64_t ring_index,
                            std::string_view heading) {
    const std::size_t n = variables.size();
    const std::uint64_t rows = std::uint64_t{1} << n;
    const double c = static_cast<double>(n + columns.size());
    // The header counts as a row, hence rows + 1. Sixteen rows give 300 / 17, about 17.6 units
    // each, while four rows would get 60 and are capped at 24. The block is then centred: for four
    // rows its height is 120, so y0 = (300 - 120) / 2 + 34 = 124.
    const double rh = std::min(300.0 / static_cast<double>(rows + 1), 24.0);
    const double cw = std::min(440.0 / c, 72.0);
    const double y0 = (300.0 - rh * static_cast<double>(rows + 1)) / 2.0 + 34.0;
    const double x0 = (520.0 - c * cw) / 2.0;
    const double width = c * cw;
    const std::string fs = shortest_text(std::min(14.0, std::max(8.0, 0.72 * rh)));
    std::string out;
    plot_title(out, heading);
    // Estimates how many characters fit at 6.8 units each: a 72-unit column keeps 10. Narrow
    // columns still keep 3, so a header never shrinks to nothing.
    const double fit = std::floor(cw / 6.8);
    const std::size_t keep = fit >= 4.0 ? static_cast<std::size_t>(fit) : 3;
    std::vector<std::string> headers = variables;
    for (const TruthColumn &col : columns)
        headers.push_back(col.name);
    for (std::size_t k = 0; k < headers.size(); ++k)
        out += fmt::format(
            R"(<text class="quvop-bt" x="{:.1f}" y="{:.1f}" text-anchor="middle" font-size="{}">{}</text>)",
            x0 + (static_cast<double>(k) + 0.5) * cw, y0 + 0.72 * rh, fs,
            xml_escape(truncate_chars(headers[k], keep)));
    const double split = x0 + static_cast<double>(n) * cw;
    out += fmt::format(R"(<line class="quvop-g" x1="{:.1f}" y1="{:.1f}" x2="{:.1f}" y2="{:.1f}"/>)", split,
                       y0, split, y0 + rh * static_cast<double>(rows + 1));
    out += fmt::format(R"(<line class="quvop-g" x1="{:.1f}" y1="{:.1f}" x2="{:.1f}" y2="{:.1f}"/>)", x0,
                       y0 + rh, x0 + width, y0 + rh);
    for (std::uint64_t r = 0; r < rows; ++r) {
        const double t = y0 + static_cast<double>(r + 1) * rh;
        const double b = t + 0.72 * rh;
        for (std::size_t k = 0; k < n; ++k)
            out += fmt::format(
                R"(<text class="quvop-t" x="{:.1f}" y="{:.1f}" text-anchor="middle" font-size="{}">{}</text>)",
                x0 + (static_cast<double>(k) + 0.5) * cw, b, fs, row_bit(r, n, k));
        for (std::size_t j = 0; j < columns.size(); ++j) {
            const double xc = x0 + static_cast<double>(n + j) * cw;
            const std::vector<TruthCell> &cells = columns[j].cells;
            if (r < cells.size() && cells[r].defined != 0) {
                const double v = cells[r].value;
                // SVG paints in document order, so the rectangle has to be written before the
                // number that sits on it.
                out +=
                    fmt::format(R"(<rect class="{}" x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}"/>)",
                                cell_class(v), xc + 3.0, t + 1.0, cw - 6.0, rh - 2.0);
                out += fmt::format(
                    R"(<text class="quvop-bt" x="{:.1f}" y="{:.1f}" text-anchor="middle" font-size="{}">{}</text>)",
                    xc + cw / 2.0, b, fs, value_text(v));
            } else {
                out += fmt::format(
                    R"(<text class="quvop-t" x="{:.1f}" y="{:.1f}" text-anchor="middle" font-size="{}">-</text>)",
                    xc + cw / 2.0, b, fs);
            }
        }
        // Written after the row's cells so that it is painted over them, and slightly wider than
        // the table so its sides stay clear of the outer columns.
        if (ring && r == ring_index)
            out +=
                fmt::format(R"(<rect class="quvop-k" x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}"/>)",
                            x0 - 2.0, t, width + 4.0, rh);
    }
    return out;
}

// Splits the variables into a first half for the rows and the rest for the columns, the extra one
// going to the columns. Five variables give 4 rows by 8 columns, six give 8 by 8. The cells come
// in plain row order; the Gray ordering is applied here, so callers must not reorder them.
std::string karnaugh_map_svg(const std::vector<std::string> &variables, const std::vector<TruthCell> &cells,
                             bool ring, std::uint64_t ring_index, std::string_view heading) {
    const std::size_t n = variables.size();
    const std::size_t f = n / 2;
    const std::size_t g = n - f;
    const std::uint64_t map_rows = std::uint64_t{1} << f;
    const std::uint64_t map_cols = std::uint64_t{1} << g;
    // Cells are square, so the tighter direction decides. A 4 by 8 map gets min(47.5, 60, 48) =
    // 47.5, and an 8 by 8 map gets min(47.5, 30, 48) = 30.
    const double cs =
        std::min({380.0 / static_cast<double>(map_cols), 240.0 / static_cast<double>(map_rows), 48.0});
    const double fs_value = std::min(14.0, std::max(8.0, 0.4 * cs));
    const std::string fs = shortest_text(fs_value);
    const double width = static_cast<double>(map_cols) * cs;
    const double x0 = (380.0 - width) / 2.0 + 120.0;
    std::string out;
    plot_title(out, heading);
    const std::vector<std::string> row_vars(variables.begin(),
                                            variables.begin() + static_cast<std::ptrdiff_t>(f));
    const std::vector<std::string> col_vars(variables.begin() + static_cast<std::ptrdiff_t>(f),
                                            variables.end());
    out += fmt::format(R"(<text class="quvop-l" x="{:.1f}" y="48" text-anchor="middle">{}</text>)",
                       x0 + width / 2.0, xml_escape(join(col_vars, " ")));
    out += fmt::format(R"(<text class="quvop-l" x="{:.1f}" y="{:.1f}" text-anchor="end">{}</text>)",
                       x0 - 40.0, 68.0, xml_escape(join(row_vars, " ")));
    for (std::uint64_t i = 0; i < map_cols; ++i)
        out += fmt::format(R"(<text class="quvop-lt" x="{:.1f}" y="{:.1f}" text-anchor="middle">{}</text>)",
                           x0 + (static_cast<double>(i) + 0.5) * cs, 68.0, gray_label(i, g));
    for (std::uint64_t d = 0; d < map_rows; ++d) {
        const double e = 74.0 + static_cast<double>(d) * cs;
        out += fmt::format(R"(<text class="quvop-lt" x="{:.1f}" y="{:.1f}" text-anchor="end">{}</text>)",
                           x0 - 6.0, e + cs / 2.0 + 4.0, gray_label(d, f));
        for (std::uint64_t j = 0; j < map_cols; ++j) {
            const double x = x0 + static_cast<double>(j) * cs;
            // Turns a map position back into a truth table row: the row's Gray code fills the high
            // bits, the column's the low g bits. With g = 3, d = 2 and j = 3 this is 11 followed
            // by 010, so row 26. Splitting the variables in order keeps this in step with row_bit.
            const std::uint64_t i = (gray(d) << g) | gray(j);
            if (i < cells.size() && cells[i].defined != 0) {
                const double v = cells[i].value;
                out +=
                    fmt::format(R"(<rect class="{}" x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}"/>)",
                                cell_class(v), x, e, cs - 2.0, cs - 2.0);
                out += fmt::format(
                    R"(<text class="quvop-bt" x="{:.1f}" y="{:.1f}" text-anchor="middle" font-size="{}">{}</text>)",
                    x + cs / 2.0 - 1.0, e + cs / 2.0 + 0.35 * fs_value, fs, value_text(v));
            } else {
                out += fmt::format(
                    R"(<rect class="quvop-f" x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}"/>)", x, e,
                    cs - 2.0, cs - 2.0);
            }
            // Compares the decoded row, not the position on the map, so ring_index has the same
            // meaning here as in truth_table_svg.
            if (ring && i == ring_index)
                out += fmt::format(
                    R"(<rect class="quvop-k" x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}"/>)",
                    x - 2.0, e - 2.0, cs + 2.0, cs + 2.0);
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> text_inputs(const FigureSubject &subject) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto &[name, value] : subject.request_inputs) {
        // The request holds values but no types, so the type is looked up by name in the declared
        // inputs. Inputs that are not declared, or whose value has no display text, are left out.
        auto in = std::find_if(subject.inputs.begin(), subject.inputs.end(),
                               [&](const FigureInput &fi) { return fi.symbol == name; });
        if (in == subject.inputs.end() || in->type != "text")
            continue;
        if (std::optional<std::string> display = input_display(value))
            out.emplace_back(name, std::move(*display));
    }
    return out;
}

std::vector<FormulaInput> formula_inputs(const std::vector<std::pair<std::string, std::string>> &texts,
                                         std::size_t limit) {
    std::vector<FormulaInput> out;
    for (const auto &[name, text] : texts) {
        // Texts that do not read as formulas do not use up the limit. The text is stored next to
        // its occurrences because their offsets refer to exactly that string.
        if (out.size() == limit)
            break;
        if (std::optional<FormulaReading> reading = read_boolean_formula(text))
            out.push_back({name, text, std::move(reading->occurrences)});
    }
    return out;
}

std::optional<FormulaLiterals> probe_constant_formula(SampleBudget &budget, const FigureSubject &subject,
                                                      const std::vector<FormulaInput> &formulas,
                                                      std::string_view symbol) {
    // Tries "1" first and "true" second, setting all formulas at once, so it costs at most two
    // solves. The first spelling that yields a defined output is kept for the substitutions that
    // follow. The value itself may be 0: it serves as a reference for comparison, not as proof
    // that the answer is true.
    for (const auto &[on, off] :
         {std::pair<std::string_view, std::string_view>{"1", "0"}, {"true", "false"}}) {
        NamedInputs in = clone_inputs(subject.request_inputs);
        for (const FormulaInput &f : formulas)
            in = inputs_with_text(in, f.name, on);
        const TruthCell c = cell_at(budget, in, symbol);
        if (c.defined != 0)
            return FormulaLiterals{std::string(on), std::string(off), c.value};
    }
    return std::nullopt;
}

std::string substitute_variables(const FormulaInput &formula, const std::vector<std::string> &variables,
                                 std::uint64_t row, const FormulaLiterals &literals) {
    // Sorts a copy by position, since the text is rebuilt from left to right. With variables a, b,
    // row 2 and literals 1 and 0, "a & !b" becomes "1 & !0".
    std::vector<VariableOccurrence> spans = formula.occurrences;
    std::sort(spans.begin(), spans.end(),
              [](const VariableOccurrence &a, const VariableOccurrence &b) { return a.start < b.start; });
    std::string out;
    std::size_t at = 0;
    const std::size_t n = variables.size();
    for (const VariableOccurrence &o : spans) {
        // Skips a span that overlaps the one just replaced or runs past the text. This keeps
        // o.start - at from wrapping around and each append within bounds.
        if (o.start < at || o.end > formula.text.size())
            continue;
        auto it = std::find(variables.begin(), variables.end(), o.name);
        // A name missing from the variables is replaced by the false literal, so no variable with
        // a usable span is left in the text.
        const bool bit =
            it != variables.end() && row_bit(row, n, static_cast<std::size_t>(it - variables.begin())) != 0;
        out.append(formula.text, at, o.start - at);
        out += bit ? literals.true_literal : literals.false_literal;
        at = o.end;
    }
    out.append(formula.text, at, std::string::npos);
    return out;
}

// Picks an output and a reading of the text inputs, then hands over to one of the two table
// builders. Returns none if there is no text input, no boolean or finite output, or no table that
// fits the budget.
std::optional<FigurePiece> truth_figure(SampleBudget &budget, const FigureSubject &subject) {
    const std::vector<std::pair<std::string, std::string>> texts = text_inputs(subject);
    if (texts.empty())
        return std::nullopt;
    // The primary output is preferred when it can be drawn; otherwise the first output that can be
    // takes its place.
    const OutputItem *chosen = nullptr;
    for (const OutputItem &o : subject.outputs)
        if (o.symbol == subject.primary_name && boolean_or_finite(o.value)) {
            chosen = &o;
            break;
        }
    if (chosen == nullptr)
        for (const OutputItem &o : subject.outputs)
            if (boolean_or_finite(o.value)) {
                chosen = &o;
                break;
            }
    if (chosen == nullptr)
        return std::nullopt;
    // Assignments are tried before formulas, and the first text that reads as one settles the
    // matter: if its table cannot be made, the result is none and formula_table is not tried.
    for (const auto &[name, text] : texts)
        if (std::optional<std::vector<AssignmentEntry>> entries = read_assignments(text))
            return assignment_table(budget, subject, chosen->symbol, name, text, *entries);
    return formula_table(budget, subject, texts);
}

} // namespace quvo
