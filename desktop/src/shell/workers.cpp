// The worker threads' bodies, their start on a large stack, and the one-at-a-time compute queue.
#include "shell/workers.hpp"

#include "shell/crash.hpp"
#include "shell/log.hpp"

#include <quvo/engine.hpp>
#include <quvo/json.hpp>
#include <sigproc/pack.hpp>

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <thread>

namespace kolvane {

namespace {

// Runs jobs on detached threads and sends one message back per job. spawn_worker counts the thread
// and starts run_body; each worker copies the engine's function table, makes its calls inside a
// FaultGuard, puts a fallback in place of a faulted result, sends, and then asks for a repaint.
// ComputeQueue holds computations to one thread and one waiting job, and end_process reads the
// thread count to choose how to leave.
std::mutex &engine_mutex() {
    static std::mutex mutex;
    return mutex;
}

// Hands out a reference to the shared table, so callers must hold engine_mutex. Workers take a
// copy through worker_engine and keep it for the whole job, even if set_worker_engine swaps the
// table meanwhile.
WorkerEngine &engine_slot() {
    static WorkerEngine engine = default_worker_engine();
    return engine;
}

WorkerEngine worker_engine() {
    std::lock_guard lock(engine_mutex());
    return engine_slot();
}

std::atomic<std::size_t> g_running_workers{0};

void *run_body(void *raw) {
    // Takes over the function that spawn_worker allocated.
    std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()> *>(raw));
    // Nothing may escape a detached thread: a fault here is reported and the thread ends.
    FaultGuard().run(*body);
    // The body and its captures are destroyed before the count drops, because end_process may
    // begin the exit as soon as it reads 0.
    body.reset();
    --g_running_workers;
    return nullptr;
}

ComputeResult fault_result() {
    ComputeResult result;
    result.outcome = "INTERNAL_ERROR";
    result.message = std::string(kComputeFaultMessage);
    return result;
}

} // namespace

WorkerEngine default_worker_engine() {
    return WorkerEngine{compute, figures_for_answer, read_question, rasterize_figure};
}

WorkerEngine set_worker_engine(WorkerEngine engine) {
    std::lock_guard lock(engine_mutex());
    WorkerEngine before = engine_slot();
    engine_slot() = engine;
    return before;
}

bool spawn_worker(std::function<void()> body) {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0)
        return false;
    pthread_attr_setstacksize(&attr, kWorkerStackBytes);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    auto *owned = new std::function<void()>(std::move(body));
    pthread_t thread;
    // Counted before the thread exists: it could end before pthread_create returns, and its
    // decrement would then take the unsigned count below zero.
    ++g_running_workers;
    int error = pthread_create(&thread, &attr, run_body, owned);
    pthread_attr_destroy(&attr);
    if (error != 0) {
        --g_running_workers;
        // run_body never ran, so the function still belongs to this side.
        delete owned;
        log_line(fmt::format("could not start a worker thread: {}", std::strerror(error)));
        return false;
    }
    return true;
}

std::string without_clock(const std::string &request) {
    auto parsed = quvo::json_parse(request);
    // Text that is not a JSON object goes back unchanged.
    if (!parsed || !parsed->is_object())
        return request;
    parsed->set("clock", quvo::Json::boolean(false));
    return quvo::json_write(*parsed);
}

void compute_worker(ComputeJob job) {
    WorkerEngine engine = worker_engine();
    Computed message;
    message.generation = job.generation;
    message.dark = job.dark;
    bool solved_ok = FaultGuard().run([&] {
        auto [result, request] = engine.compute(*job.pack, job.page);
        message.result = std::move(result);
        if (message.result.solved) {
            // Figures must follow on this thread: the engine keeps the last solved answer per thread.
            std::vector<PageFigure> figures;
            if (job.steady_figures)
                request = without_clock(request);
            bool drawn = FaultGuard().run(
                [&] { figures = engine.figures_for_answer(job.pack->model, request, job.dark, 2.0f); });
            // A fault in the figures keeps the solved answer; only its pictures are lost.
            if (drawn)
                message.figures = std::move(figures);
        }
    });
    // The fault may have left the result half filled, so it is replaced whole. The generation and
    // theme were set outside the guard and still identify the job.
    if (!solved_ok) {
        message.result = fault_result();
        message.figures.clear();
    }
    job.tx.send(std::move(message));
    job.repaint.request_repaint();
}

void ask_worker(AskJob job) {
    WorkerEngine engine = worker_engine();
    std::optional<QuestionReading> reading;
    bool ok = FaultGuard().run([&] { reading = engine.read_question(job.question); });
    if (!ok || !reading)
        reading = NotRead{std::string(kReadingFaultMessage), {}};
    job.tx.send(QuestionRead{std::move(job.question), std::move(*reading), job.generation});
    job.repaint.request_repaint();
}

void figure_worker(FigureJob job) {
    WorkerEngine engine = worker_engine();
    std::optional<FigureImage> picture;
    bool ok = FaultGuard().run([&] { picture = engine.rasterize_figure(job.svg, job.dark, job.scale); });
    // The message goes out even without a picture, carrying the same generation and index, so the
    // receiver learns that this job has ended.
    if (!ok)
        picture.reset();
    job.tx.send(FigureRaster{std::move(picture), job.generation, job.figure_index, job.width_px, job.enlarged,
                             job.dark});
    job.repaint.request_repaint();
}

void engine_warmup() {
    sigproc::force_pack_model();
    (void)quvo::search_capabilities("energy", 1);
}

std::size_t running_workers() {
    return g_running_workers.load();
}

void end_process(int status) {
    // Flushed first, because std::_Exit below need not write out buffered output.
    std::fflush(nullptr);
    // A computation at the largest inputs takes seconds; the exit is not held longer than that for it.
    constexpr int kWaitSteps = 1000;
    // 1000 steps of 5 ms wait about 5 seconds at most, and the loop ends early once the count is
    // 0.
    for (int i = 0; i < kWaitSteps && running_workers() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (running_workers() > 0)
        std::_Exit(status);
    std::exit(status);
}

bool ComputeQueue::start(ComputeJob job) {
    {
        std::lock_guard lock(mutex_);
        if (running_) {
            waiting_.reset(); // an older waiting job is stale already
            waiting_.emplace(std::move(job));
            // True here means accepted, not started: the running thread picks the job up in run.
            return true;
        }
        // Set under the lock before the thread starts, so a second start in between queues its job
        // instead of creating another thread.
        running_ = true;
    }
    // The thread holds its own reference, so the queue outlives its last outside owner while a job
    // runs; the queue must therefore be owned by a shared_ptr.
    auto self = shared_from_this();
    // std::function needs a copyable callable, so the job sits behind a shared_ptr and is moved
    // out once.
    auto shared_job = std::make_shared<ComputeJob>(std::move(job));
    if (spawn_worker([self, shared_job] { self->run(std::move(*shared_job)); }))
        return true;
    std::lock_guard lock(mutex_);
    running_ = false;
    return false;
}

// The waiting job runs on the same thread once the running one ends: no second thread to fail to start.
void ComputeQueue::run(ComputeJob job) {
    std::optional<ComputeJob> next;
    next.emplace(std::move(job));
    for (;;) {
        compute_worker(std::move(*next));
        next.reset();
        // Checking for a waiting job and clearing running_ happen under one lock: a concurrent
        // start either leaves its job before the check or finds running_ false and starts a
        // thread. The lock ends with each turn, so no computation runs under it.
        std::lock_guard lock(mutex_);
        if (!waiting_) {
            running_ = false;
            return;
        }
        next.emplace(std::move(*waiting_));
        waiting_.reset();
    }
}

bool ComputeQueue::busy() const {
    std::lock_guard lock(mutex_);
    return running_;
}

} // namespace kolvane
