// Small text and JSON readers the engine's figure writers share, and the equal-scale plane window
// (engine-internal).
#pragma once

#include <quvo/figures.hpp>
#include <quvo/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quvo {

struct AssignmentEntry {
    std::string name;
    std::size_t value_start = 0;
    std::size_t value_end = 0;
};

struct VariableOccurrence {
    std::size_t start = 0;
    std::size_t end = 0;
    std::string name;
};

struct FormulaReading {
    std::vector<std::string> variables;
    std::vector<VariableOccurrence> occurrences;
};

// "A=1, B=0; C=true": 1 to 6 distinct names with the byte span of each value word.
std::optional<std::vector<AssignmentEntry>> read_assignments(std::string_view text);
// A value word's truth: "true"/"1"/"t" or "false"/"0"/"f" in any case.
std::optional<bool> assignment_truth(std::string_view word);
// A text shaped like a boolean formula over 1 to 6 variables.
std::optional<FormulaReading> read_boolean_formula(std::string_view text);

struct NumberUnit {
    double value = 0.0;
    std::string unit;
};

// "12 kHz" → (12, "kHz"); an expression or an unreadable number gives none.
std::optional<NumberUnit> read_number_unit(std::string_view text);
// A rectangular table of 1..40 by 1..40 finite numbers.
std::optional<std::vector<std::vector<double>>> matrix_from_json(const Json &value);

struct PlaneWindow {
    PlotAxis x;
    PlotAxis y;
};
// Both axes at one scale, framing every given point with a margin.
PlaneWindow plane_window(const std::vector<double> &xs, const std::vector<double> &ys);

} // namespace quvo
