// Carrying out one action on the App as a person would with the mouse and keyboard.
#pragma once

#include "automation/action.hpp"
#include "shell/app.hpp"

#include <quvo/json.hpp>

#include <expected>
#include <optional>
#include <string>
#include <vector>

namespace kolvane {

// The action's detail (null for most kinds; {"results": n} for search, {"copied": text} for copy
// answer) or the message that says why it could not be done.
std::expected<quvo::Json, std::string> run_action_detail(App &app, GuiPort &port, const ActionKind &action);

// What a step left on the open page, to be found again once the window has drawn it: the capability, its
// target and the fields the step wrote (every field when it rebuilt or reset the page).
struct StepEffect {
    std::string key;
    std::optional<std::string> target;
    bool check_target = false;
    struct Field {
        std::string symbol, value, unit;
    };
    std::vector<Field> fields;
};
// The effect to look for after the action ran well; none for kinds whose effect is not kept on the page.
std::optional<StepEffect> step_effect(App &app, const ActionKind &action);
// Why the effect is not in the App now (something wrote over it), or none when it is.
std::optional<std::string> missing_effect(const App &app, const StepEffect &effect);

// The text that "copy answer" puts on the clipboard: every digit of the first row, then its unit.
std::expected<std::string, std::string> answer_copy_text(const CapView &cap);

} // namespace kolvane
