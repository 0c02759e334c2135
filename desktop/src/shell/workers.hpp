// Worker threads: one job each, one message back over the application's channel, then a repaint.
#pragma once

#include "automation/channel.hpp"
#include "catalog/compute.hpp"
#include "catalog/figures.hpp"
#include "catalog/page.hpp"
#include "catalog/search.hpp"
#include "shell/gui_port.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kolvane {

struct Computed {
    ComputeResult result;
    std::vector<PageFigure> figures;
    std::uint64_t generation = 0;
    bool dark = false;
};

struct FigureRaster {
    std::optional<FigureImage> picture;
    std::uint64_t generation = 0;
    std::uint64_t figure_index = 0;
    std::uint32_t width_px = 0;
    bool enlarged = false;
    bool dark = false;
};

struct QuestionRead {
    std::string question;
    QuestionReading reading;
    std::uint64_t generation = 0;
};

using WorkerMessage = std::variant<Computed, FigureRaster, QuestionRead>;
using WorkerSender = Sender<WorkerMessage>;
using WorkerReceiver = Receiver<WorkerMessage>;

// What the compute, question and figure workers call; tests put doubles in front of them.
struct WorkerEngine {
    std::pair<ComputeResult, std::string> (*compute)(const sigproc::PackEntry &entry, const CapPage &page);
    std::vector<PageFigure> (*figures_for_answer)(const quvo::PackModel &(*model)(), std::string_view request,
                                                  bool dark, float scale);
    QuestionReading (*read_question)(std::string_view question);
    std::optional<FigureImage> (*rasterize_figure)(std::string_view svg, bool dark, float scale);
};
WorkerEngine default_worker_engine();
// Installs other entries and returns the ones in use before.
WorkerEngine set_worker_engine(WorkerEngine engine);

struct ComputeQueue;

struct ComputeJob {
    WorkerSender tx;
    CapPage page;
    const sigproc::PackEntry *pack = nullptr;
    RepaintHandle repaint;
    std::uint64_t generation = 0;
    bool dark = false;
    // Figures sampled within a count of work, not a time: the same figures however fast the machine runs,
    // as a script's screenshots and videos need.
    bool steady_figures = false;
};

struct AskJob {
    WorkerSender tx;
    std::string question;
    RepaintHandle repaint;
    std::uint64_t generation = 0;
};

struct FigureJob {
    WorkerSender tx;
    std::string svg;
    RepaintHandle repaint;
    std::uint64_t generation = 0;
    std::uint64_t figure_index = 0;
    float scale = 1.0f;
    std::uint32_t width_px = 0;
    bool dark = false;
    bool enlarged = false;
};

inline constexpr std::size_t kWorkerStackBytes = 64u * 1024u * 1024u;

// Starts a detached, unnamed thread with a 64 MiB stack; false when the system refuses it.
bool spawn_worker(std::function<void()> body);
// Worker threads started and not yet ended (tests wait for none before the process's statics go).
std::size_t running_workers();

// Ends the process with `status` once no worker runs (waiting at most a few seconds): std::exit destroys the
// process-wide models a live worker or the warm-up still reads, so with one still running the process ends
// without running destructors.
[[noreturn]] void end_process(int status);

// The fallback texts of a job that faulted.
inline constexpr std::string_view kComputeFaultMessage =
    "This computation stopped unexpectedly. Try other inputs.";
inline constexpr std::string_view kReadingFaultMessage =
    "Reading this question stopped unexpectedly. Try other words.";

// The figures request with the clock switched off: sampling limited by work alone.
std::string without_clock(const std::string &request);
void compute_worker(ComputeJob job);
void ask_worker(AskJob job);
void figure_worker(FigureJob job);
// Builds the pack model and the engine's reader model before the first search or question.
void engine_warmup();

// Runs one computation at a time: a job started while one runs waits, and a newer one replaces it.
class ComputeQueue : public std::enable_shared_from_this<ComputeQueue> {
public:
    // Starts the job now or keeps it as the one waiting; false when a thread could not be created.
    bool start(ComputeJob job);
    // Whether a computation runs now (for tests).
    bool busy() const;

private:
    void run(ComputeJob job);
    mutable std::mutex mutex_;
    bool running_ = false;
    std::optional<ComputeJob> waiting_;
};

} // namespace kolvane
