// The command reader's page services: opening a capability in its screen model, and recomputing it.
#pragma once

#include "commands/screen_model.hpp"

#include <string>
#include <string_view>

namespace kolvane {

// Brings the model to a freshly opened capability page and marks it as needing a computation.
void intent_open_capability(intent::ScreenModel &model, std::string_view model_id,
                            std::string_view capability);
// Computes the open capability once per opening; a solved answer replaces the figure titles.
void intent_recompute(intent::ScreenModel &model);

// The engine's figures entry; tests put canned replies in front of it. Returns the one in use before.
using FiguresEntry = std::string (*)(std::string_view request);
FiguresEntry set_figures_entry(FiguresEntry entry);
FiguresEntry figures_entry();

} // namespace kolvane
