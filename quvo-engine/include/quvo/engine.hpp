// The engine's five entry points: text in, text out, on the caller's thread.
#pragma once

#include <quvo/explain.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quvo {

// A ComputeRequest JSON text solved into the compact JSON of its answer; never fails.
std::string compute_json(std::string_view request);
// The figures of a request's solved answer as a JSON array; "[]" when there are none.
std::string figures_json(std::string_view request);
// A question in words read into an AskResult JSON object; never fails.
std::string ask(std::string_view question);
// The capabilities that best match a query, as a JSON array of at most `limit` hits.
std::string search_capabilities(std::string_view query, std::size_t limit);
// explain_text and explain_value, the fifth entry point, are declared in quvo/explain.hpp.

// Largest JSON request text that the entry points, and the program's own readers of requests, read:
// every declared input at its maximum fits well within it.
inline constexpr std::size_t kMaxRequestBytes = std::size_t{6} << 20;
// The refusal of a text past kMaxRequestBytes; none for a text within it.
std::optional<std::string> oversized_request_message(std::string_view request_text);

} // namespace quvo
