// Explanation filling on the engine's own JSON values.
#pragma once

#include <quvo/explain.hpp>
#include <quvo/json.hpp>

#include <cstddef>
#include <cstdint>

namespace quvo {

std::optional<std::string> explain_text(std::string_view tmpl, const Json& context);
std::optional<std::string> explain_value(const Json& value);

enum class PlaceholderKind : std::uint8_t { In, Out, Val, Unit };

struct Placeholder {
    PlaceholderKind kind;
    std::string_view name;
    std::size_t consumed;  // characters of KIND, ":", NAME and "}"
};

// Reads a placeholder from the text just after a "{"; empty when it is none.
std::optional<Placeholder> explain_placeholder(std::string_view rest);

}  // namespace quvo
