// The communications figures: none are drawn yet, so every id gets no slot.
#include "figures/figures_comm.hpp"

namespace sigproc {

std::vector<std::optional<quvo::Figure>> comm_figures(const quvo::FigureContext &) {
    return {};
}

} // namespace sigproc
