// The record of one input value the engine's figures vary, with its range, sweep values, labels and
// the changed inputs of one evaluation (engine-internal).
#pragma once

#include "figures/frame.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quvo {

enum class SweepScale { plain, wide, decades, units };

enum class CandidateKind { whole, entry };

// A whole number written inside a text input: the text and the byte span of the number.
struct TextTemplate {
    std::string text;
    std::size_t start = 0;
    std::size_t end = 0;
};

struct SweepCandidate {
    CandidateKind kind = CandidateKind::whole;
    std::size_t entry_index = 0;
    std::optional<double> lower;
    std::optional<double> upper;
    std::optional<double> step;
    std::optional<std::size_t> columns;
    std::string symbol;
    std::string written_unit;
    // The declaring input's unit, which its bounds are stated in.
    std::string bounds_unit;
    std::string display_label;
    std::string unit;
    std::vector<double> entries;
    std::vector<OutputRef> plotted;
    std::optional<TextTemplate> text_template;
    std::optional<std::string> shade_output;
    std::optional<std::vector<double>> explicit_values;
    double value = 0.0;
    bool integer = false;
    SweepScale scale = SweepScale::plain;
};

struct SweepRange {
    double lo = 0.0;
    double hi = 0.0;
};

SweepRange sweep_range(const SweepCandidate &c);
std::vector<double> sweep_values(const SweepCandidate &c, std::size_t n);
// Both ends, then the middle, then the quarter points, breadth first.
std::vector<std::size_t> coarse_to_fine_order(std::size_t n);
std::string varied_input_label(const SweepCandidate &c);
std::string candidate_axis_title(const SweepCandidate &c);
// A copy of the inputs with the candidate's input set to x, written as text.
NamedInputs inputs_with_value(const NamedInputs &inputs, const SweepCandidate &c, double x);

} // namespace quvo
