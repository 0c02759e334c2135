// The network figure of a given or computed edge list (engine-internal).
#pragma once

#include "figures/frame.hpp"

#include <optional>

namespace quvo {

// Named nodes joined by the edges of an edges input or of "edge" outputs; none without a network.
std::optional<FigurePiece> graph_figure(const FigureSubject &subject);

} // namespace quvo
