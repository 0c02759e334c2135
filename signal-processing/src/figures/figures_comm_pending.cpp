// Figure builders of the communications families that are not drawn yet: each gives an empty slot.
#include "figures/figures_comm.hpp"

namespace sigproc {

std::optional<quvo::Figure> field_figure(const quvo::FigureContext &, std::string_view, GridKind,
                                         std::string_view, GridKind, std::string_view, std::string_view) {
    return std::nullopt;
}

#define SIGPROC_PENDING(name)                                                                                \
    std::optional<quvo::Figure> name(const quvo::FigureContext &) {                                          \
        return std::nullopt;                                                                                 \
    }

SIGPROC_PENDING(am_spectrum_figure)
SIGPROC_PENDING(am_efficiency_figure)
SIGPROC_PENDING(am_wave_figure)
SIGPROC_PENDING(alias_figure)
SIGPROC_PENDING(bin_frequency_figure)
SIGPROC_PENDING(butterworth_response_figure)
SIGPROC_PENDING(envelope_figure)

#undef SIGPROC_PENDING

} // namespace sigproc
