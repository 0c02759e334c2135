// The runtime's entry points into the multiprecision layer; it declines until that layer is built.
#include "py_layers.hpp"

namespace quvo {

MaybePyResult mpf_binary_op(const Value&, const Value&, std::string_view) { return std::nullopt; }
double mpf_to_f64(const Value&) noexcept { return 0.0; }
bool mpf_is_zero(const Value&) noexcept { return true; }
std::optional<std::partial_ordering> mpf_compare(const Value&, const Value&) { return std::nullopt; }
Value mpf_neg_value(const Value& v) { return v; }
Value mpf_abs_value(const Value& v) { return v; }

}  // namespace quvo
