// Worker bodies: one message each, fallbacks for faults, a repaint after sending, one computation at a time.
#include "shell/workers.hpp"
#include "../wait_until.hpp"

#include "shell/crash.hpp"

#include "test_port.hpp"

#include <gtest/gtest.h>

#include <sigproc/pack.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <thread>

namespace kolvane {
namespace {


using namespace std::chrono_literals;

// Runs the worker bodies and the compute queue with the real engine swapped for doubles, and
// checks the messages that come back. A test sets the globals, starts a job that carries the
// fixture's sender and repaint handle, and takes the result from the receiver with next. The
// doubles pass their inputs on in titles and counters, so a message shows what the worker handed
// to each stage. A gate can hold a computation in the middle, which makes the queue test
// independent of timing.
enum class Behaviour { Solve, Unsolved, Fault, FaultInFigures };

// The doubles read what the test set; workers run one at a time here.
std::atomic<Behaviour> g_behaviour{Behaviour::Solve};
std::atomic<int> g_figure_calls{0};
std::atomic<float> g_scale{0};
// Guards both the gate flag and the list of computed keys, which the compute double changes on a
// worker's thread while the test reads them.
std::mutex g_gate_mutex;
std::condition_variable g_gate_cv;
bool g_gate_open = true;
std::vector<std::string> g_computed_keys;
std::string g_request = "request"; // the request text the compute double hands on

// Notes the page key, waits at the gate and then faults or answers as g_behaviour says. The
// returned text is what the worker passes on to the figures stage.
std::pair<ComputeResult, std::string> compute_double(const sigproc::PackEntry &, const CapPage &page) {
    {
        std::unique_lock lock(g_gate_mutex);
        // Noted before the wait, so that computed_count can tell that a computation has started
        // while it is still held.
        g_computed_keys.push_back(page.key);
        // Waiting releases the mutex; otherwise the test could neither count the keys nor open the
        // gate.
        g_gate_cv.wait(lock, [] { return g_gate_open; });
    }
    if (g_behaviour == Behaviour::Fault)
        raise_fault("compute broke");
    ComputeResult result;
    // FaultInFigures also counts as solved here, because an unsolved result would never reach the
    // figures stage.
    result.solved = g_behaviour != Behaviour::Unsolved;
    result.outcome = result.solved ? "SOLVED" : "NEEDS_INPUT";
    result.title = page.key;
    return {result, g_request};
}

std::vector<PageFigure> figures_double(const quvo::PackModel &(*)(), std::string_view request, bool,
                                       float scale) {
    ++g_figure_calls;
    g_scale = scale;
    if (g_behaviour == Behaviour::FaultInFigures)
        throw std::runtime_error("figures broke");
    PageFigure figure;
    // The request comes back as the title, which lets a test compare the exact text the worker
    // asked with.
    figure.title = std::string(request);
    return {figure};
}

QuestionReading read_double(std::string_view question) {
    if (question.find("fault") != std::string_view::npos)
        raise_fault("reader broke");
    return NotRead{"fine", {}};
}

std::optional<FigureImage> raster_double(std::string_view svg, bool, float) {
    // An int, not a std::exception: the worker has to cope with whatever is thrown.
    if (svg == "bad")
        throw 7;
    FigureImage image;
    image.width = 10;
    return image;
}

std::size_t computed_count() {
    std::lock_guard lock(g_gate_mutex);
    return g_computed_keys.size();
}

class Workers : public ::testing::Test {
protected:
    void SetUp() override {
        previous_hook_ = set_fault_hook(silent_panic_hook);
        previous_engine_ = set_worker_engine({compute_double, figures_double, read_double, raster_double});
        g_figure_calls = 0;
        g_computed_keys.clear();
    }
    // Waiting comes first, since a worker still running would otherwise meet the restored engine
    // and hook, or outlive the channel and port of this fixture.
    void TearDown() override {
        testing::wait_for_workers();
        set_worker_engine(previous_engine_);
        set_fault_hook(previous_hook_);
    }
    // The next message, however long a busy machine takes to send it.
    std::optional<WorkerMessage> next() {
        std::optional<WorkerMessage> found;
        testing::wait_until([&] {
            // The result holds either a message or the reason there is none. Only a message ends
            // the polling, and if none arrives before wait_until gives up, the caller gets an
            // empty optional.
            auto got = rx_.try_recv();
            if (auto *message = std::get_if<WorkerMessage>(&got))
                found = std::move(*message);
            return found.has_value();
        });
        return found;
    }
    ComputeJob compute_job(std::string key, std::uint64_t generation, bool dark = false) {
        CapPage page;
        page.key = std::move(key);
        return ComputeJob{tx_, page, &sigproc::pack_entry(), port_.repaint_handle(), generation, dark};
    }

    FaultHook previous_hook_;
    WorkerEngine previous_engine_{};
    // Owns both ends; tx_ and rx_ are only names for its halves and must be declared after it.
    std::pair<WorkerSender, WorkerReceiver> channel_ = make_channel<WorkerMessage>();
    WorkerSender &tx_ = channel_.first;
    WorkerReceiver &rx_ = channel_.second;
    testing::TestPort port_;
};

TEST_F(Workers, ComputeOutcomes) {
    struct Case {
        const char *name;
        Behaviour behaviour;
        const char *outcome;
        bool solved;
        std::size_t figures;
        int figure_calls;
    };
    // The last two rows differ in what survives: a fault in compute replaces the whole result,
    // while a fault in figures costs only the figures. The figure call is still counted there,
    // because the double counts before it throws.
    const Case cases[] = {
        {"solved", Behaviour::Solve, "SOLVED", true, 1, 1},
        {"not solved: no figures asked", Behaviour::Unsolved, "NEEDS_INPUT", false, 0, 0},
        {"fault in compute", Behaviour::Fault, "INTERNAL_ERROR", false, 0, 0},
        {"fault in figures keeps the answer", Behaviour::FaultInFigures, "SOLVED", true, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        g_behaviour = c.behaviour;
        g_figure_calls = 0;
        // The port lives through all rows, so the repaint is checked as a difference of one.
        int repaints = port_.repaints->count;
        compute_worker(compute_job("k", 7, true));
        auto message = next();
        ASSERT_TRUE(message);
        auto &computed = std::get<Computed>(*message);
        EXPECT_EQ(computed.result.outcome, c.outcome);
        EXPECT_EQ(computed.result.solved, c.solved);
        EXPECT_EQ(computed.figures.size(), c.figures);
        EXPECT_EQ(computed.generation, 7u);
        EXPECT_TRUE(computed.dark);
        EXPECT_EQ(g_figure_calls, c.figure_calls);
        EXPECT_EQ(port_.repaints->count, repaints + 1);
        if (c.behaviour == Behaviour::Fault) {
            // The user gets this fixed sentence, not the text of the fault.
            EXPECT_EQ(computed.result.message, "This computation stopped unexpectedly. Try other inputs.");
            EXPECT_TRUE(computed.result.rows.empty() && computed.result.title.empty());
        }
        if (c.figures == 1) {
            EXPECT_EQ(computed.figures[0].title, "request"); // the request text of this thread's compute
            EXPECT_EQ(g_scale, 2.0f);
        }
    }
}

// Driven by automation, the figures are asked for without the clock: sampled within a count of work, so
// a slow run draws the same figures as a fast one. A person's window keeps the time limit.
TEST_F(Workers, SteadyFiguresAskWithoutTheClock) {
    g_behaviour = Behaviour::Solve;
    // With steady figures a missing clock entry is added at the end of the object, and an existing
    // one is set to false in its place. Without them the request stays byte for byte the same, and
    // so does text that is not JSON.
    const struct {
        const char *request;
        bool steady;
        const char *asked;
    } rows[] = {
        {R"({"key":"k","inputs":{"f":"7 kHz"},"target":null})", true,
         R"({"key":"k","inputs":{"f":"7 kHz"},"target":null,"clock":false})"},
        {R"({"clock":true,"key":"k"})", true, R"({"clock":false,"key":"k"})"},
        {R"({"key":"k","inputs":{"f":"7 kHz"},"target":null})", false,
         R"({"key":"k","inputs":{"f":"7 kHz"},"target":null})"},
        {"not json", true, "not json"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.request);
        g_request = row.request;
        ComputeJob job = compute_job("k", 3);
        job.steady_figures = row.steady;
        compute_worker(std::move(job));
        auto message = next();
        ASSERT_TRUE(message);
        auto &computed = std::get<Computed>(*message);
        ASSERT_EQ(computed.figures.size(), 1u);
        EXPECT_EQ(computed.figures[0].title, row.asked);
    }
    // SetUp does not restore this global, and ComputeOutcomes expects the plain text.
    g_request = "request";
}

TEST_F(Workers, QuestionsAndFigures) {
    ask_worker(AskJob{tx_, "  what fault? ", port_.repaint_handle(), 3});
    auto message = next();
    ASSERT_TRUE(message);
    auto &read = std::get<QuestionRead>(*message);
    // The question comes back with its blanks, exactly as it was asked.
    EXPECT_EQ(read.question, "  what fault? ");
    EXPECT_EQ(read.generation, 3u);
    auto &not_read = std::get<NotRead>(read.reading);
    EXPECT_EQ(not_read.message, "Reading this question stopped unexpectedly. Try other words.");
    EXPECT_TRUE(not_read.closest.empty());

    for (const char *svg : {"bad", "<svg/>"}) {
        SCOPED_TRACE(svg);
        figure_worker(FigureJob{tx_, svg, port_.repaint_handle(), 4, 1, 0.5f, 480, true, true});
        auto raster_message = next();
        ASSERT_TRUE(raster_message);
        auto &raster = std::get<FigureRaster>(*raster_message);
        // A picture that cannot be made still gives a message, with the picture left empty and the
        // job's numbers intact.
        EXPECT_EQ(raster.picture.has_value(), std::string_view(svg) != "bad");
        EXPECT_EQ(raster.generation, 4u);
        EXPECT_EQ(raster.figure_index, 1u);
        EXPECT_EQ(raster.width_px, 480u);
        EXPECT_TRUE(raster.enlarged && raster.dark);
    }
    // One for the question and one for each of the two figures, failed or not.
    EXPECT_EQ(port_.repaints->count, 3);
}

TEST_F(Workers, SendingToAGoneWindowIsHarmless) {
    // A channel of its own, because the receiver has to be destroyed before the worker sends.
    auto [tx, rx] = make_channel<WorkerMessage>();
    { auto dropped = std::move(rx); }
    ask_worker(AskJob{tx, "q", port_.repaint_handle(), 1});
    EXPECT_EQ(port_.repaints->count, 1); // the repaint is still asked for
}

TEST_F(Workers, OneComputationAtATimeAndOnlyTheNewestWaits) {
    g_behaviour = Behaviour::Unsolved;
    {
        std::lock_guard lock(g_gate_mutex);
        // Closed before anything starts; otherwise the first computation could be over before the
        // second is queued, and the second would then run too.
        g_gate_open = false;
    }
    auto queue = std::make_shared<ComputeQueue>();
    ASSERT_TRUE(queue->start(compute_job("first", 1)));
    // From here the first job is inside the compute double and no longer waiting, so the next
    // start cannot replace it.
    testing::wait_until([] { return computed_count() > 0; });
    EXPECT_TRUE(queue->busy());
    ASSERT_TRUE(queue->start(compute_job("second", 2)));
    // Takes the waiting place of the second job; start reports success for both all the same.
    ASSERT_TRUE(queue->start(compute_job("third", 3)));
    {
        std::lock_guard lock(g_gate_mutex);
        g_gate_open = true;
    }
    g_gate_cv.notify_all();
    std::vector<std::uint64_t> generations;
    for (int i = 0; i < 2; ++i) {
        auto message = next();
        ASSERT_TRUE(message);
        generations.push_back(std::get<Computed>(*message).generation);
    }
    EXPECT_EQ(generations, (std::vector<std::uint64_t>{1, 3}));
    // The queue may still be busy for a moment after the last message has arrived, so this is
    // polled.
    testing::wait_until([&] { return !queue->busy(); });
    EXPECT_FALSE(queue->busy());
    std::lock_guard lock(g_gate_mutex);
    // The keys show that the second job was never computed at all, not merely that its message was
    // dropped.
    EXPECT_EQ(g_computed_keys, (std::vector<std::string>{"first", "third"}));
}

TEST(WorkerThreads, LargeStack) {
    std::atomic<std::size_t> size{0};
    std::atomic<bool> done{false};
    ASSERT_TRUE(spawn_worker([&] {
        pthread_attr_t attr;
        // Reads the attributes of the running thread itself, so the size is the one really in
        // force. It may allocate, hence the destroy below.
        pthread_getattr_np(pthread_self(), &attr);
        std::size_t stack = 0;
        pthread_attr_getstacksize(&attr, &stack);
        pthread_attr_destroy(&attr);
        size = stack;
        // Set after the size, so once the test sees done it also sees the final size.
        done = true;
    }));
    testing::wait_until([&] { return done.load(); });
    EXPECT_GE(size.load(), kWorkerStackBytes);
}

} // namespace
} // namespace kolvane
