// The figures entry with an explicit model (engine-internal).
#pragma once

#include <quvo/model.hpp>

#include <string>
#include <string_view>

namespace quvo {

// figures_json answered from the given model instead of the installed one.
std::string figures_json(const PackModel &model, std::string_view request);
// The request's "inputs" member (null when absent) as at most 64 named inputs.
NamedInputs read_request_inputs(const Json *inputs);

} // namespace quvo
