// Loading the pack's model document (engine-internal helpers beside the public model types).
#pragma once

#include <quvo/model.hpp>

#include <expected>
#include <string>

namespace quvo {

// A node of the model document read into a shared tree, or the reader's error.
std::expected<ModelExprPtr, std::string> shared_expr_from_json(const Json &node);

} // namespace quvo
