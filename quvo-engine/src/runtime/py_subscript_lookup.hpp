// Subscript helpers shared between positional and key-based lookups.
#pragma once

#include <quvo/value.hpp>

#include <cstddef>

namespace quvo {

// An index key as a position in 0..len-1 (negative keys count from the end once).
PyResultOf<std::size_t> index_position(const Value &key, std::size_t len);

PyResult dict_getitem(const Value &dict, const Value &key);
PyResultOf<void> dict_setitem(const Value &dict, const Value &key, Value value);
PyResult match_getitem(const Value &match, const Value &key);

} // namespace quvo
