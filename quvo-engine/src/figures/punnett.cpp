// Gene bars and the Punnett square: the tracked output for each genotype of each gene of the last
// genotype input, and for every pairing of the first gene of the first two.
#include "figures/punnett.hpp"

#include "figures/cells.hpp"
#include "figures/figkit.hpp"
#include "model/coerce.hpp"

#include <quvo/value.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace quvo {

namespace {

// Sixteen letters are eight genes at two letters each; a longer text is not read as a genotype.
constexpr std::size_t kMaxGenotypeChars = 16;
// A square has nine cells, and the one that matches both genotypes as entered reuses the value
// already computed, so eight are left to solve.
constexpr std::uint64_t kSquareSolves = 8;

// Works on ASCII alone, so the locale has no influence, and any other byte comes back unchanged.
char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char ascii_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
bool ascii_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Solves the model for a changed set of inputs and reads one output from the answer. A failed
// evaluation and an output that is not finite both come back as none, so callers handle a single
// kind of gap.
std::optional<double> value_at(SampleBudget &budget, const NamedInputs &inputs, const OutputRef &ref) {
    std::optional<Answer> answer = evaluate_at(budget, inputs);
    if (!answer)
        return std::nullopt;
    return ref_is_finite(answer_outputs(*budget.model, budget.key, *answer), ref);
}

// Walks the genes of one input and gives each three bars, changing one gene at a time while the
// rest of the text stays as entered. For AaBb the labels are AA, Aa, aa, BB, Bb, bb and the
// highlighted indexes are 1 and 4.
std::optional<FigurePiece> gene_bars(SampleBudget &budget, const FigureSubject &subject, const OutputRef &ref,
                                     const Genotype &g, std::optional<double> current) {
    // One of the three options of a gene is the entered one, which leaves two solves per gene:
    // three genes draw nine bars but need six. Checking before the loop avoids starting a chart
    // that the allowance cannot finish.
    if (sample_allowance(budget) < 2 * g.pairs.size())
        return std::nullopt;
    std::vector<std::string> labels;
    BarSeries series;
    std::vector<std::size_t> highlights;
    for (std::size_t gene = 0; gene < g.pairs.size(); ++gene) {
        for (const std::string &option : genotype_options(g.pairs[gene])) {
            labels.push_back(option);
            // The comparison is exact, case and letter order included. It works because
            // genotype_options keeps a mixed pair as typed, so aA still finds its own bar.
            if (option == g.pairs[gene]) {
                highlights.push_back(labels.size() - 1);
                series.values.push_back(current);
            } else {
                // A failed solve is stored as an empty value and not skipped, which keeps values
                // aligned with labels.
                series.values.push_back(value_at(
                    budget, inputs_with_text(subject.request_inputs, g.name, replace_gene(g, gene, option)),
                    ref));
            }
        }
    }
    // A bar chart needs at least two values to compare; with fewer, no piece is made.
    if (std::count_if(series.values.begin(), series.values.end(),
                      [](const auto &v) { return v.has_value(); }) < 2)
        return std::nullopt;
    const std::string label = output_ref_label(subject.outputs, ref);
    const std::string stripped = strip_parenthetical(label);
    FigurePiece piece;
    piece.body = bar_chart(labels, {series}, highlights, fmt::format("Genotype of one gene of {}", g.name),
                           label, subject.answer_label);
    piece.title = fmt::format("{} for each genotype of each gene of {}",
                              truncate_chars(capitalize_first(stripped), 50), g.name);
    piece.caption =
        fmt::format("Each bar: {} with one gene of {} changed to the genotype under it, every other gene "
                    "and input as you entered them. Highlighted: your {} = {}, which gives {} = {}.",
                    decapitalize_first_word(stripped), g.name, g.name, g.text, output_ref_symbol(ref),
                    current ? figure_number(*current) : std::string());
    return piece;
}

// Crosses the three options of the first gene of p1 (rows) with those of p2 (columns). Both need
// at least one pair, which genotype_inputs ensures by refusing texts under two letters.
std::optional<FigurePiece> punnett_square(SampleBudget &budget, const FigureSubject &subject,
                                          const OutputRef &ref, const Genotype &p1, const Genotype &p2,
                                          std::optional<double> current) {
    if (sample_allowance(budget) < kSquareSolves)
        return std::nullopt;
    const std::vector<std::string> rows = genotype_options(p1.pairs.front());
    const std::vector<std::string> columns = genotype_options(p2.pairs.front());
    // Cells start as NaN, so one whose solve fails stays marked as having no value.
    std::vector<std::vector<double>> grid(3, std::vector<double>(3, std::nan("")));
    std::size_t finite = 0;
    for (std::size_t r = 0; r < 3; ++r) {
        for (std::size_t c = 0; c < 3; ++c) {
            std::optional<double> v;
            if (rows[r] == p1.pairs.front() && columns[c] == p2.pairs.front()) {
                v = current;
            } else {
                // The two replacements are chained: the second starts from the result of the
                // first. Starting again from the request inputs would lose the row's change.
                NamedInputs in =
                    inputs_with_text(subject.request_inputs, p1.name, replace_gene(p1, 0, rows[r]));
                in = inputs_with_text(in, p2.name, replace_gene(p2, 0, columns[c]));
                v = value_at(budget, in, ref);
            }
            if (v && std::isfinite(*v)) {
                grid[r][c] = *v;
                finite += 1;
            }
        }
    }
    // Fewer than four filled cells out of nine are not drawn as a square.
    if (finite < 4)
        return std::nullopt;
    std::vector<std::string> row_labels, column_labels;
    for (const std::string &o : rows)
        row_labels.push_back(fmt::format("{} {}", p1.name, o));
    for (const std::string &o : columns)
        column_labels.push_back(fmt::format("{} {}", p2.name, o));
    const std::string stripped = strip_parenthetical(output_ref_label(subject.outputs, ref));
    FigurePiece piece;
    piece.body = cell_map(grid, row_labels, column_labels, subject.answer_label);
    piece.title = fmt::format("{} for every genotype of the first gene of {} and {}",
                              truncate_chars(capitalize_first(stripped), 40), p1.name, p2.name);
    piece.caption =
        fmt::format("Each cell: {} with the first gene of {} (row) and of {} (column) as labelled, every "
                    "other gene and input as "
                    "you entered them (your {} = {}, {} = {}; {} = {}).",
                    decapitalize_first_word(stripped), p1.name, p2.name, p1.name, p1.text, p2.name, p2.text,
                    output_ref_symbol(ref), current ? figure_number(*current) : std::string());
    return piece;
}

} // namespace

// Keeps the order of the request inputs, on which punnett_figure relies when it takes the first
// two and the last. An input that fails a test is left out without stopping the search.
std::vector<Genotype> genotype_inputs(const FigureSubject &subject) {
    std::vector<Genotype> out;
    for (const auto &[name, value] : subject.request_inputs) {
        auto in = std::find_if(subject.inputs.begin(), subject.inputs.end(),
                               [&](const FigureInput &f) { return f.symbol == name; });
        if (in == subject.inputs.end() || in->type != "text")
            continue;
        const std::optional<std::string> display = input_display(value);
        if (!display)
            continue;
        const std::string text(trim_space(*display));
        // The length must be even because the text is cut into pairs below. The lower bound of two
        // also guarantees that a kept genotype has at least one gene.
        if (text.size() < 2 || text.size() > kMaxGenotypeChars || text.size() % 2 != 0 ||
            !std::all_of(text.begin(), text.end(), ascii_letter))
            continue;
        Genotype g{name, text, {}};
        bool pairs_match = true;
        for (std::size_t i = 0; i < text.size(); i += 2) {
            // Both letters of a pair must be the same apart from case: AaBb is kept as Aa and Bb,
            // while Ab is refused. One mismatch drops the whole text.
            pairs_match = pairs_match && ascii_lower(text[i]) == ascii_lower(text[i + 1]);
            g.pairs.push_back(text.substr(i, 2));
        }
        if (pairs_match)
            out.push_back(std::move(g));
    }
    return out;
}

// The first letter is enough because genotype_inputs accepts only pairs of one letter. Gene order
// counts: AaBb gives ab, but BbAa gives ba.
std::string gene_key(const Genotype &g) {
    std::string key;
    for (const std::string &pair : g.pairs)
        key += ascii_lower(pair[0]);
    return key;
}

// Expects two characters of the same letter. The entered pair is exactly one of the three results:
// aa gives AA, Aa, aa, and aA gives AA, aA, aa. Callers depend on that to find the case they need
// not solve.
std::vector<std::string> genotype_options(std::string_view pair) {
    const char u = ascii_upper(pair[0]), l = ascii_lower(pair[0]);
    const std::string hetero = pair[0] == pair[1] ? std::string{u, l} : std::string(pair);
    return {std::string{u, u}, hetero, std::string{l, l}};
}

// Joins the pairs again with one exchanged: gene 1 of AaBb replaced by bb gives Aabb. Genes count
// from 0, and an index past the end changes nothing.
std::string replace_gene(const Genotype &g, std::size_t gene, std::string_view pair) {
    std::string text;
    for (std::size_t i = 0; i < g.pairs.size(); ++i)
        text += i == gene ? std::string(pair) : g.pairs[i];
    return text;
}

std::vector<FigurePiece> punnett_figure(SampleBudget &budget, const FigureSubject &subject) {
    if (subject.tracked.empty())
        return {};
    const OutputRef &ref = subject.tracked.front();
    const std::vector<Genotype> genotypes = genotype_inputs(subject);
    // The square needs two parents, and the bars are not drawn without them either.
    if (genotypes.size() < 2)
        return {};
    // All genotype inputs must name the same genes in the same order; a single one that differs
    // suppresses both figures.
    const std::string key = gene_key(genotypes.front());
    if (!std::all_of(genotypes.begin(), genotypes.end(),
                     [&](const Genotype &g) { return gene_key(g) == key; }))
        return {};
    const std::optional<double> current = ref_is_finite(subject.outputs, ref);
    std::vector<FigurePiece> pieces;
    // Bars and square share one budget, and the bars ask first. Either can be missing without
    // affecting whether the other is tried.
    if (auto bars = gene_bars(budget, subject, ref, genotypes.back(), current))
        pieces.push_back(std::move(*bars));
    if (auto square = punnett_square(budget, subject, ref, genotypes[0], genotypes[1], current))
        pieces.push_back(std::move(*square));
    return pieces;
}

} // namespace quvo
