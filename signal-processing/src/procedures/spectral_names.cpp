// The per-thread name lists and constants of the spectral procedures.
#include "procedures/spectral.hpp"
#include "validate.hpp"

#include <string_view>
#include <utility>
#include <vector>

namespace sigproc {

namespace {

// Builds the name lists, the width table and the rounded sqrt(0.5) used by the spectral
// procedures, once in each thread that asks for them. Every accessor owns a thread_local ConstSlot
// and passes it with an init function to lazy_const_get, which runs init on the first call and
// afterwards returns the held Value. The init functions therefore take no arguments and cannot
// report an error.
Value str_list(std::initializer_list<std::string_view> names) {
    std::vector<Value> items;
    items.reserve(names.size());
    for (std::string_view name : names)
        items.push_back(quvo::value_str_new(name));
    return quvo::value_list_new(std::move(items));
}

Value init_waveform_names() {
    return str_list({"square", "triangle", "sawtooth"});
}

// Main-lobe widths in bins, null to null.
Value init_window_names() {
    std::vector<std::pair<Value, Value>> pairs;
    pairs.reserve(4);
    for (auto [name, width] : {std::pair<std::string_view, std::int64_t>{"rectangular", 2},
                               {"hann", 4},
                               {"hamming", 4},
                               {"blackman", 6}}) {
        pairs.emplace_back(quvo::value_str_new(name), Value::integer(width));
    }
    return quvo::value_dict_new(std::move(pairs));
}

// These must stay the same names as the keys of init_window_names: known_window tests membership
// in that table but prints this list when it refuses.
Value init_window_names_2() {
    return str_list({"rectangular", "hann", "hamming", "blackman"});
}

// sqrt(0.5) rounded; 1.0 / sqrt(2.0) rounds twice and lands one unit lower.
Value init_inv_sqrt2() {
    return Value::floating(0x1.6a09e667f3bcdp-1);
}

} // namespace

PyResult waveform_names() {
    thread_local ConstSlot slot;
    return lazy_const_get(slot, init_waveform_names);
}
PyResult window_names() {
    thread_local ConstSlot slot;
    return lazy_const_get(slot, init_window_names);
}
PyResult window_names_2() {
    thread_local ConstSlot slot;
    return lazy_const_get(slot, init_window_names_2);
}
PyResult inv_sqrt2() {
    thread_local ConstSlot slot;
    return lazy_const_get(slot, init_inv_sqrt2);
}

} // namespace sigproc
