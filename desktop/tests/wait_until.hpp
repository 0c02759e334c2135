// Tests wait on conditions, not on the clock's luck: a condition is polled until it holds, however busy
// the machine. The limit only ends a test whose condition never comes instead of letting it hang.
#pragma once

#include <chrono>
#include <thread>

namespace kolvane::testing {

inline constexpr std::chrono::minutes kWaitLimit{10};

// Runs `step` and sleeps `poll` until `condition` holds; false only when the limit passed first.
template <class Condition, class Step>
bool wait_until(Condition &&condition, Step &&step,
                std::chrono::milliseconds poll = std::chrono::milliseconds(5)) {
    const auto give_up = std::chrono::steady_clock::now() + kWaitLimit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= give_up)
            return false;
        step();
        std::this_thread::sleep_for(poll);
    }
    return true;
}

template <class Condition>
bool wait_until(Condition &&condition, std::chrono::milliseconds poll = std::chrono::milliseconds(5)) {
    return wait_until(condition, [] {}, poll);
}

} // namespace kolvane::testing
