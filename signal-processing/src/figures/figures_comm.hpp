// The communications figures of the pack, reached for every id the pack's own dispatcher does not draw.
#pragma once

#include <quvo/figures.hpp>

#include <optional>
#include <vector>

namespace sigproc {

// The ordered figure slots of a communications capability; empty for an id it does not draw.
std::vector<std::optional<quvo::Figure>> comm_figures(const quvo::FigureContext &ctx);

} // namespace sigproc
