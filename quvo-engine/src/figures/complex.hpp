// Roots in the complex plane, with the paths they trace as an input varies (engine-internal).
#pragma once

#include "figures/sweep.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quvo {

struct RootPath {
    std::string symbol;
    std::vector<std::pair<double, double>> points; // (re, im), ordered by the swept value
};

struct RootPoint {
    std::string symbol;
    double re = 0.0;
    double im = 0.0;
};

std::string complex_plane_plot(const std::vector<RootPath> &paths, const std::vector<RootPoint> &base,
                               bool radius, std::string_view title);
// The answer's complex outputs as roots, swept along the first candidate when there is one.
std::optional<FigurePiece> complex_figure(SampleBudget &budget, const FigureSubject &subject,
                                          const std::vector<SweepCandidate> &candidates);

} // namespace quvo
