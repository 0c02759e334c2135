// The text form of actions: one line, a verb and its arguments, read into an ActionKind.
#pragma once

#include "automation/action.hpp"

#include <expected>
#include <string>
#include <string_view>

namespace kolvane {

// Reads one line ("set R1 120 ohm", "figure 2", "caption \"Sampling\" 3s") or gives a message.
std::expected<ActionKind, std::string> parse_action_line(std::string_view line);

} // namespace kolvane
