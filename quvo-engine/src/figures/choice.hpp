// Bars of an output for every choice of a choice or yes/no input (engine-internal).
#pragma once

#include "figures/frame.hpp"

#include <optional>

namespace quvo {

// The first qualifying input whose choices give at least two differing values of the first tracked output.
std::optional<FigurePiece> choice_bars(SampleBudget &budget, const FigureSubject &subject);

} // namespace quvo
