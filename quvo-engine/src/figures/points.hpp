// Points in the plane: a table of points, or two-entry vectors from the origin (engine-internal).
#pragma once

#include "figures/frame.hpp"

#include <optional>

namespace quvo {

// A two-column table of 3 to 400 rows as points, else the answer's two-entry vectors; none otherwise.
std::optional<FigurePiece> points_figure(const FigureSubject &subject);

} // namespace quvo
