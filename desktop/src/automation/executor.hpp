// Carrying out one action on the App as a person would with the mouse and keyboard.
#pragma once

#include "automation/action.hpp"
#include "shell/app.hpp"

#include <quvo/json.hpp>

#include <expected>
#include <string>

namespace kolvane {

// The action's detail (null for most kinds; {"results": n} for search, {"copied": text} for copy
// answer) or the message that says why it could not be done.
std::expected<quvo::Json, std::string> run_action_detail(App &app, GuiPort &port, const ActionKind &action);

// The text that "copy answer" puts on the clipboard: every digit of the first row, then its unit.
std::expected<std::string, std::string> answer_copy_text(const CapView &cap);

} // namespace kolvane
