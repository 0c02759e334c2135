// The answer drawn against one varied input, every other input as the user entered it (engine-internal).
#pragma once

#include "figures/sweep.hpp"

#include <optional>
#include <string>
#include <vector>

namespace quvo {

// One sampled x: the value of each plotted output there and the category that shades it.
struct CurveSample {
    std::vector<std::optional<double>> values;
    double x = 0.0;
    std::optional<std::string> shade_label;

    bool answered() const;
};

// A curve (or sensitivity, for an entry) over about n sampled values of the candidate.
std::optional<FigurePiece> curve_figure(SampleBudget &budget, const FigureSubject &subject,
                                        const SweepCandidate &c, std::size_t n);

} // namespace quvo
