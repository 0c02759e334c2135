// What the pieces of value placing share: file-local helpers one piece defines and another uses.
#pragma once

#include "ask/ask_reader.hpp"
#include "ask/ask_forms.hpp"
#include "ask/ask_qualifiers.hpp"

#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>

#include <array>
#include <fmt/format.h>
#include <map>
#include <numbers>

namespace quvo::reader {

namespace placing_parts {

bool per_sample(const std::vector<QuestionToken> &tok, const ValuePosition &v);
bool is_percent_unit(const std::optional<UnitReading> &unit);
std::string latin_spelling(std::string_view text);
std::optional<bool> quotient_label(std::string_view top, std::string_view bottom);
bool says_loss(const std::vector<QuestionToken> &tok, bool device_named_only = false);
bool rate_for_another(const std::vector<QuestionToken> &tok, const std::vector<ValuePosition> &values,
                      const ValuePosition &v, const InputSpec &in);

} // namespace placing_parts

using namespace placing_parts;

} // namespace quvo::reader
