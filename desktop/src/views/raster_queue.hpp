// At most a few figure rasters at once; waiting ones of an older computation never start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace kolvane {

class RasterQueue {
public:
    // Starts a body on its own thread; false when no thread could be made.
    using Spawn = std::function<bool(std::function<void()>)>;

    RasterQueue(std::size_t limit, Spawn spawn);

    // Runs the job now when fewer than the limit run, else keeps it waiting. A job of a newer generation
    // drops the waiting jobs of older ones. `dropped` runs (on the caller's thread, or the thread that
    // finished a job) for a job that will never run, also when its thread could not be made.
    void submit(std::uint64_t generation, std::function<void()> job, std::function<void()> dropped = {});

    std::size_t running() const;
    std::size_t waiting() const;

private:
    struct Job {
        std::uint64_t generation;
        std::function<void()> run;
        std::function<void()> dropped;
    };
    struct State {
        std::mutex mutex;
        std::size_t limit;
        Spawn spawn;
        std::size_t running = 0;
        std::uint64_t newest = 0;
        std::deque<Job> waiting;
    };
    static void start(const std::shared_ptr<State> &state, Job job);
    static void finished(const std::shared_ptr<State> &state);
    std::shared_ptr<State> state_;
};

} // namespace kolvane
