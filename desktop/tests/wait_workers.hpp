// Tests that start Apps leave workers behind (a computation, the question reader's warm-up); none may
// still run while the process's statics are destroyed at exit. Including this header makes the test
// program wait for them after its last test.
#pragma once

#include "shell/workers.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace kolvane::testing {

inline void wait_for_workers() {
    for (int i = 0; i < 12000 && running_workers() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

struct WaitForWorkers : ::testing::Environment {
    void TearDown() override { wait_for_workers(); }
};

inline ::testing::Environment *const wait_for_workers_at_exit =
    ::testing::AddGlobalTestEnvironment(new WaitForWorkers);

} // namespace kolvane::testing
