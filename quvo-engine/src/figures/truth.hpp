// Truth tables and Karnaugh maps of logic held in text inputs (engine-internal).
#pragma once

#include "figures/frame.hpp"
#include "figures/readers.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quvo {

struct TruthCell {
    std::uint64_t defined = 0;
    double value = 0.0;
};

struct TruthColumn {
    std::string name;
    std::vector<TruthCell> cells;
};

// The index's Gray code as exactly `width` binary digits, most significant first.
std::string gray_label(std::uint64_t index, std::size_t width);
std::string truth_table_svg(const std::vector<std::string> &variables,
                            const std::vector<TruthColumn> &columns, bool ring, std::uint64_t ring_index,
                            std::string_view heading);
std::string karnaugh_map_svg(const std::vector<std::string> &variables, const std::vector<TruthCell> &cells,
                             bool ring, std::uint64_t ring_index, std::string_view heading);

// A text input that reads as a boolean formula.
struct FormulaInput {
    std::string name;
    std::string text;
    std::vector<VariableOccurrence> occurrences;
};

// (name, text) of every request input declared as text, in request order.
std::vector<std::pair<std::string, std::string>> text_inputs(const FigureSubject &subject);
// The first `limit` text inputs that read as formulas.
std::vector<FormulaInput> formula_inputs(const std::vector<std::pair<std::string, std::string>> &texts,
                                         std::size_t limit);

// The constants a capability accepts in place of its formulas: "1"/"0" or "true"/"false", with the
// answer's value when every formula is the true constant.
struct FormulaLiterals {
    std::string true_literal;
    std::string false_literal;
    double v_true = 0.0;
};
std::optional<FormulaLiterals> probe_constant_formula(SampleBudget &budget, const FigureSubject &subject,
                                                      const std::vector<FormulaInput> &formulas,
                                                      std::string_view symbol);
// The formula with each variable replaced by the literal of its bit in row r over `variables`.
std::string substitute_variables(const FormulaInput &formula, const std::vector<std::string> &variables,
                                 std::uint64_t row, const FormulaLiterals &literals);

std::optional<FigurePiece> truth_figure(SampleBudget &budget, const FigureSubject &subject);

} // namespace quvo
