// The runtime's seams with the solver: coerced inputs in as Values, Values out as JSON.
#pragma once

#include <quvo/model.hpp>
#include <quvo/value.hpp>

// value_from_input and value_to_json are declared with the model types in quvo/model.hpp, where the
// pack's procedure bodies reach them.
