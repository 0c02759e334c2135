// The self-test: every capability of every built-in pack computed, drawn, explained and typeset.
#pragma once

#include "catalog/figures.hpp"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace sigproc {
struct PackEntry;
}

namespace kolvane {

// The record of one tested pack.
struct PackStats {
    std::size_t pack_index = 0;
    std::vector<std::string> not_answered;
    std::vector<std::string> crashed;
    std::vector<std::string> figure_not_drawn;
    double slowest_ms = 0.0;
    std::string slowest_name;
    std::uint32_t capabilities = 0;
    std::uint32_t solved = 0;
    std::uint32_t figures = 0;
    std::uint32_t capabilities_with_figures = 0;
    std::uint32_t explained = 0;
    double pack_ms = 0.0;
    bool in_index = false; // the built-in index has an entry for the pack
};

// What testing one capability gave, when it did not fault.
struct CapabilityRun {
    bool has_page = false;
    bool solved = false;
    std::string outcome;
    std::string message;
    bool explained = false;
    std::vector<PageFigure> figures;
};

// Tests one capability of a pack the way the window would; may throw (counted as crashed).
using CapabilityTest =
    std::function<CapabilityRun(const sigproc::PackEntry &pack, std::string_view capability)>;
CapabilityRun test_capability(const sigproc::PackEntry &pack, std::string_view capability);

// What the worker threads share.
struct SelftestShared {
    std::atomic<std::size_t> next_pack{0};
    bool verbose = false;
    std::mutex mutex;
    std::vector<PackStats> stats;
    CapabilityTest test = test_capability;
};

// Claims packs from the shared counter until none is left, appending one PackStats per pack.
void selftest_worker(SelftestShared &shared);

// The threads the self-test starts: the processors available, at most 8; 2 when unknown.
unsigned selftest_thread_count();

// Runs the self-test with the given capability test, prints the report; 0 passed, 1 failed.
int run_selftest(const CapabilityTest &test);
int run_selftest();

} // namespace kolvane
