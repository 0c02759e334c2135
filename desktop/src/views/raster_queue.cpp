// A small bounded pool for figure rasters: each raster runs on a fresh thread, never more than the limit.
#include "views/raster_queue.hpp"

#include <utility>
#include <vector>

namespace kolvane {

// Hands each job to a fresh thread while fewer than the limit run and keeps the others in arrival
// order; a job that ends starts the next. The counters, the queue and the newest generation sit in
// one State under a mutex, which the running threads share, so it outlives the queue object while
// they need it. Jobs, drop callbacks and the spawner are called outside the lock. A limit of 0
// counts as 1, or nothing would start.
RasterQueue::RasterQueue(std::size_t limit, Spawn spawn) : state_(std::make_shared<State>()) {
    state_->limit = limit == 0 ? 1 : limit;
    state_->spawn = std::move(spawn);
}

void RasterQueue::submit(std::uint64_t generation, std::function<void()> job, std::function<void()> dropped) {
    std::vector<Job> stale;
    std::optional<Job> now;
    {
        std::lock_guard lock(state_->mutex);
        if (generation > state_->newest) {
            state_->newest = generation;
            for (auto it = state_->waiting.begin(); it != state_->waiting.end();) {
                if (it->generation < generation) {
                    stale.push_back(std::move(*it));
                    it = state_->waiting.erase(it);
                } else {
                    ++it;
                }
            }
        }
        Job j{generation, std::move(job), std::move(dropped)};
        // After a job of generation 4, one of generation 3 that arrives late is dropped at once,
        // even with a free slot.
        if (generation < state_->newest) {
            stale.push_back(std::move(j));
        } else if (state_->running < state_->limit) {
            // The slot is taken under the lock, before the thread exists, so submits at the same
            // time can't pass the limit.
            ++state_->running;
            now = std::move(j);
        } else {
            state_->waiting.push_back(std::move(j));
        }
    }
    // Called after the lock is released, so a callback may submit again without a deadlock.
    for (Job &j : stale)
        if (j.dropped)
            j.dropped();
    if (now)
        start(state_, std::move(*now));
}

void RasterQueue::start(const std::shared_ptr<State> &state, Job job) {
    std::function<void()> dropped = job.dropped;
    bool made = state->spawn && state->spawn([state, run = std::move(job.run)] {
        if (run)
            run();
        finished(state);
    });
    // No thread will give the slot back here, so this path does it and passes it to the next
    // waiting job.
    if (!made) {
        if (dropped)
            dropped();
        finished(state);
    }
}

void RasterQueue::finished(const std::shared_ptr<State> &state) {
    std::optional<Job> next;
    {
        std::lock_guard lock(state->mutex);
        --state->running;
        while (!state->waiting.empty() && !next) {
            Job j = std::move(state->waiting.front());
            state->waiting.pop_front();
            next = std::move(j);
        }
        if (next)
            ++state->running;
    }
    if (next)
        start(state, std::move(*next));
}

std::size_t RasterQueue::running() const {
    std::lock_guard lock(state_->mutex);
    return state_->running;
}

std::size_t RasterQueue::waiting() const {
    std::lock_guard lock(state_->mutex);
    return state_->waiting.size();
}

} // namespace kolvane
