// The details card of a capability page, worked out apart from drawing: which blocks show and how each
// condition is shown.
#pragma once

#include "catalog/catalog.hpp"
#include "catalog/compute.hpp"

#include <quvo/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kolvane {

// The explanation of a solved result, when it has one.
const std::string *shown_explanation(const std::optional<ComputeResult> &result);
// The explanation with every list of more than kListShown items written as its first three and last two
// items, "…" between them and the count after it ("[1, 2, 3, …, 9, 10] (10 values)"); lists are cut
// between items only, so no number is broken.
inline constexpr std::size_t kListShown = 10;
std::string shorten_lists(std::string_view text);
// Whether the record has a formula to show ("eq" runs or a "math" tree).
bool has_formula(const CapData &cap);
// The i-th condition's tree when it exists, is not null and is valid; otherwise none, and the
// condition shows as text.
const quvo::Json *condition_tree(const CapData &cap, std::size_t i);
// A condition as text: a text as itself, any other JSON value in compact form.
std::string condition_text(const quvo::Json &condition);

} // namespace kolvane
