// Figure builders of the communications families that are not drawn yet: each gives an empty slot.
#include "figures/figures_comm.hpp"

namespace sigproc {

#define SIGPROC_PENDING(name)                                                                                \
    std::optional<quvo::Figure> name(const quvo::FigureContext &) {                                          \
        return std::nullopt;                                                                                 \
    }

SIGPROC_PENDING(butterworth_order_figure)
SIGPROC_PENDING(butterworth_digital_order_figure)
SIGPROC_PENDING(chebyshev_order_figure)
SIGPROC_PENDING(exponential_pulse_figure)
SIGPROC_PENDING(rect_pulse_figure)
SIGPROC_PENDING(fm_spectrum_figure)
SIGPROC_PENDING(periodogram_figure)
SIGPROC_PENDING(harmonics_figure)
SIGPROC_PENDING(sine_wave_figure)
SIGPROC_PENDING(link_budget_figure)
SIGPROC_PENDING(noise_cascade_figure)
SIGPROC_PENDING(coax_section_figure)

#undef SIGPROC_PENDING

} // namespace sigproc
