// The runtime's seams with the solver: coerced inputs in as Values, Values out as JSON.
#pragma once

#include <quvo/model.hpp>
#include <quvo/value.hpp>

namespace quvo {

// A double as a JSON number in the form answers are written in: the shortest digits that read back,
// with ".0" on whole numbers and an exponent beyond 16 digits or below 1e-5 (1500.0, 0.1, 1e21, 1e-7);
// non-finite values as null.
Json json_float(double x);

} // namespace quvo

// value_from_input and value_to_json are declared with the model types in quvo/model.hpp, where the
// pack's procedure bodies reach them.
