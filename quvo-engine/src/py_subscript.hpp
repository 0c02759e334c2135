// Container syntax of the runtime: x[k], x[k] = v, x[i:j:s], v in x, len(x), .real, .imag, f(args).
#pragma once

#include <quvo/value.hpp>

#include <cstdint>
#include <optional>
#include <span>

namespace quvo {

PyResult py_getitem(const Value &container, const Value &key);
// Takes over `value`; on failure it is dropped and the container is unchanged.
PyResultOf<void> py_setitem(const Value &container, const Value &key, Value value);
// Absent bounds and step are empty; the caller has converted present ones to integers.
PyResult py_slice(const Value &sequence, std::optional<std::int64_t> start, std::optional<std::int64_t> stop,
                  std::optional<std::int64_t> step);
PyResultOf<bool> py_contains(const Value &container, const Value &item);
PyResult py_len(const Value &x);
PyResult py_real(const Value &x);
PyResult py_imag(const Value &x);
PyResult py_call(const Value &f, std::span<const Value> args);

} // namespace quvo
