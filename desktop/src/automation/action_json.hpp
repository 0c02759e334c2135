// The JSON form of actions: a string in the text form, or an object naming its "action" and arguments.
#pragma once

#include "automation/action.hpp"

#include <quvo/json.hpp>

#include <expected>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace kolvane {

std::expected<Action, std::string> parse_action_json(const quvo::Json &value);
// The first of the keys whose value is a string, a number (its source text) or a boolean.
std::optional<std::string> json_text_arg(const quvo::Json &object,
                                         std::initializer_list<std::string_view> keys);
// A figure, enlarged figure or reading from "index"/"number", else from "title"/"name"/"text".
std::expected<ItemRef, std::string> parse_item_ref_json(const quvo::Json &object);

} // namespace kolvane
