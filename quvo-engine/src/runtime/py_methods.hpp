// Method calls on runtime values: dispatch on the receiver's kind, then on the method's name.
#pragma once

#include <quvo/runtime.hpp>

#include <span>
#include <string_view>

namespace quvo {

// ---- Message families ----
// PyError::Unsupported from the receiver kind's unknown-method template ("method .{}", "str.{}", ...).
PyError unknown_method(ValueKind receiver, std::string_view name);
// PyError::Type "{}() missing an argument".
PyError missing_argument(std::string_view name);

// ---- Argument rules ----
// Argument i, or the missing-argument failure naming the method.
PyResultOf<Value> method_arg(std::span<const Value> args, std::size_t i, std::string_view name);

// ---- Per-kind method tables (one file per kind) ----
PyResult str_call_method(std::string_view text, std::string_view name, std::span<const Value> args);
PyResult str_translate(std::string_view text, std::span<const Value> args);
PyResult list_call_method(const Value &list, std::string_view name, std::span<const Value> args);
PyResult tuple_call_method(const Value &tuple, std::string_view name, std::span<const Value> args);
PyResult dict_call_method(const Value &dict, std::string_view name, std::span<const Value> args);
PyResult set_call_method(const Value &set, std::string_view name, std::span<const Value> args);

} // namespace quvo
