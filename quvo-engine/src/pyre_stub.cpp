// Texts of Pattern and Match values until the re module is built (no such value exists before it).
#include "py_layers.hpp"

namespace quvo {

std::string_view pattern_source(const Value&) { return {}; }
std::string match_repr(const Value&) { return "<re.Match object>"; }

}  // namespace quvo
