// Input validators, level functions and per-thread constants shared by the procedure bodies.
#pragma once

#include <quvo/value.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

namespace sigproc {

using quvo::PyResult;
using quvo::Value;

// Each validator answers the input converted for the formulas, or a Value error whose message is the
// label followed by a fixed phrase. Bools are refused although the runtime counts them as numbers.
PyResult require_real(const Value& x, std::string_view label);
PyResult require_positive(const Value& x, std::string_view label);
PyResult require_nonnegative(const Value& x, std::string_view label);
// An Int; the bounds are inclusive, and absent means no limit.
PyResult require_whole(const Value& x, std::string_view label, std::optional<std::int64_t> lo,
                       std::optional<std::int64_t> hi);
// A new List of Floats from a List or Tuple of finite real numbers.
PyResult require_number_list(const Value& x, std::string_view label, std::int64_t min_n,
                             std::optional<std::int64_t> max_n);

// 10 log10 x and 20 log10 x through the runtime; zero or a negative x is a math domain error.
PyResult power_db(const Value& x);
PyResult amplitude_db(const Value& x);

// ---- Per-thread constants ----
// Values are not shared between threads (their counts are not atomic): each thread builds its own
// copy on first use and releases it at thread exit. Each accessor gives a copy of the held result.
PyResult infinity();
PyResult mu0();
PyResult eps0();
PyResult speed_of_light();
PyResult t0();

// One thread's slot of a constant: 0 unset, 1 alive, 2 destroyed.
struct ConstSlot {
    std::optional<PyResult> held;
    std::uint8_t state = 0;
    ConstSlot() = default;
    ConstSlot(const ConstSlot&) = delete;
    ConstSlot& operator=(const ConstSlot&) = delete;
    ~ConstSlot();
};
void drop_const_slot(ConstSlot& slot);
// The slot's value, built by `init` on first use; a slot already torn down is a program fault.
PyResult lazy_const_get(ConstSlot& slot, Value (*init)());

}  // namespace sigproc
