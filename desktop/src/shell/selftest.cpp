// The self-test run: worker threads over the packs, then question and formula statistics and the report.
#include "shell/selftest.hpp"

#include "catalog/catalog.hpp"
#include "catalog/compute.hpp"
#include "catalog/page.hpp"
#include "catalog/search.hpp"
#include "shell/crash.hpp"
#include "shell/headless_port.hpp"
#include "views/fonts.hpp"
#include "views/formula_paint.hpp"

#include <sigproc/pack.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <sched.h>
#include <thread>

namespace kolvane {

namespace {

using Clock = std::chrono::steady_clock;

// 64 MiB, since 64 << 20 is 67,108,864 bytes. Every worker thread is created with this stack size.
constexpr std::size_t kStackBytes = std::size_t{64} << 20;
// Caps the printed lines of a problem list, not its count: with 55 unanswered capabilities 40 are
// listed, and SUMMARY still says 55.
constexpr std::size_t kMaxLines = 40;
constexpr std::size_t kMaxFormulaLines = 20;

// Fractional milliseconds since `start`, so 1.5 s gives 1500.0. A negative span is returned as
// zero.
double ms_since(Clock::time_point start) {
    auto passed = Clock::now() - start;
    if (passed < Clock::duration::zero())
        return 0.0;
    return std::chrono::duration<double, std::milli>(passed).count();
}

// Takes text that is already formatted: the bytes go out as they are, so a percent sign in a name
// or message needs no escaping.
void print(const std::string &text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// A joinable thread with the workers' stack size.
struct StackThread {
    // Only meaningful when `started` is true; joining it otherwise would use an id that names no
    // thread.
    pthread_t id{};
    bool started = false;
};

// Gives the worker loop the signature pthread_create demands. The pointer is borrowed, so the
// SelftestShared must outlive the thread; run_selftest ensures that by joining before its local
// goes away.
void *worker_entry(void *shared) {
    selftest_worker(*static_cast<SelftestShared *>(shared));
    return nullptr;
}

// Goes through pthreads because std::thread has no way to ask for a stack size. Failure is
// reported by `started` staying false, and the run carries on with the workers it got.
StackThread start_worker(SelftestShared &shared) {
    StackThread thread;
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return thread;
    pthread_attr_setstacksize(&attributes, kStackBytes);
    thread.started = pthread_create(&thread.id, &attributes, worker_entry, &shared) == 0;
    // The attributes are read only during creation, so they can go even while the thread runs.
    pthread_attr_destroy(&attributes);
    return thread;
}

// Runs every capability the index lists for one pack and tallies the results into `stats`, which
// belongs to the calling worker alone, so no lock is needed here. A capability lands in exactly
// one of crashed, not_answered or solved.
void test_pack(SelftestShared &shared, const sigproc::PackEntry &pack, PackStats &stats) {
    const IndexModel *model = nullptr;
    for (const IndexModel &entry : CATALOG_INDEX())
        if (entry.id == pack.id) {
            model = &entry;
            break;
        }
    // A pack without an index entry leaves with zero capabilities and this flag false, which alone
    // makes the whole run fail.
    stats.in_index = model != nullptr;
    if (model == nullptr)
        return;
    FaultGuard guard;
    for (const IndexTopic &topic : model->topics)
        for (const CapTriple &cap : topic.caps) {
            std::string name = fmt::format("{}/{}", pack.id, cap.id);
            ++stats.capabilities;
            Clock::time_point start = Clock::now();
            CapabilityRun run;
            // The callback's result is assigned only if it returns normally. After a fault `run`
            // still holds its defaults, which is why `finished` is tested before any of its
            // fields.
            bool finished = guard.run([&] { run = shared.test(pack, cap.id); });
            double ms = ms_since(start);
            // Crashed and unanswered capabilities compete for the slowest too. The strict
            // comparison keeps the first of equals.
            if (ms > stats.slowest_ms) {
                stats.slowest_ms = ms;
                stats.slowest_name = name;
            }
            if (!finished) {
                stats.crashed.push_back(name);
            } else if (!run.has_page) {
                stats.not_answered.push_back(fmt::format("{}: not in the model's data", name));
            } else if (!run.solved) {
                stats.not_answered.push_back(fmt::format("{}: {} {}", name, run.outcome, run.message));
            } else {
                ++stats.solved;
                if (run.explained)
                    ++stats.explained;
                if (!run.figures.empty())
                    ++stats.capabilities_with_figures;
                for (const PageFigure &figure : run.figures) {
                    // Counts the figure whether or not it has a raster, so the undrawn ones are a
                    // subset of `figures`.
                    ++stats.figures;
                    if (!figure.raster)
                        stats.figure_not_drawn.push_back(fmt::format("{}#{}", name, figure.slug));
                }
            }
        }
}

struct QuestionStats {
    std::uint32_t questions = 0;
    std::uint32_t own = 0;
    std::uint32_t own_in_top6 = 0;
    std::uint32_t answered = 0; // read as its own capability and solved
};

// Feeds each example question back through the question reader and checks whether it leads to the
// capability it was written for. With 200 questions, 150 read as their own and 20 more found among
// the alternatives, own is 150 (75.0%) and own_in_top6 is 170 (85.0%).
QuestionStats question_stats() {
    QuestionStats stats;
    const PackData &data = builtin_pack_data();
    std::string_view pack_id = BUILTIN_PACKS().front().id;
    for (const auto &[id, cap] : data.caps) {
        if (cap.question.empty())
            continue;
        ++stats.questions;
        QuestionReading reading = read_question(cap.question);
        const auto *read = std::get_if<Read>(&reading);
        // A question with any other kind of reading still counts in `questions`, so it lowers the
        // percentages.
        if (read == nullptr)
            continue;
        // The top hit also counts as within the top six, so own never exceeds own_in_top6.
        // `answered` grows only here, which keeps it at or below own.
        if (read->hit.model == pack_id && read->hit.key == id) {
            ++stats.own;
            ++stats.own_in_top6;
            stats.answered += read->outcome == "SOLVED";
            continue;
        }
        // Only the first six alternatives count, or fewer when the reading has fewer.
        std::size_t shown = std::min<std::size_t>(read->alternatives.size(), 6);
        for (std::size_t i = 0; i < shown; ++i)
            if (read->alternatives[i].model == pack_id && read->alternatives[i].key == id) {
                ++stats.own_in_top6;
                break;
            }
    }
    return stats;
}

struct MathStats {
    std::uint32_t formulas = 0;
    std::uint32_t typeset = 0;
    std::uint32_t conditions = 0;
    std::uint32_t conditions_typeset = 0;
    std::vector<std::string> failures;
};

// Formulas are typeset with the window's own fonts in a context that draws nowhere.
MathStats math_stats() {
    MathStats stats;
    HeadlessPort port;
    // Must come before run_frame, as the formulas are checked inside that frame with these fonts.
    install_fonts(port.context());
    const PackData &data = builtin_pack_data();
    std::string_view pack_id = BUILTIN_PACKS().front().id;
    FrameHooks hooks;
    // The checks run as the frame's update step. The hook captures locals by reference, so it is
    // valid only within this function.
    hooks.update = [&] {
        ImGuiContext &context = *port.context();
        for (const auto &[id, cap] : data.caps) {
            // A formula with text but no math tree is counted here and never typeset. It ends up
            // in the report's shown_as_text, which is formulas minus typeset, without being a
            // failure.
            if (!cap.eq.empty() || cap.math)
                ++stats.formulas;
            if (cap.math) {
                auto checked = check_formula(context, *cap.math, 21.0f);
                if (const auto *failure = std::get_if<std::string>(&checked))
                    stats.failures.push_back(fmt::format("{}/{}: {}", pack_id, id, *failure));
                else
                    ++stats.typeset;
            }
            stats.conditions += static_cast<std::uint32_t>(cap.conditions.size());
            for (const auto &tree : cap.cond_math) {
                // A condition without a tree is skipped but was already counted above, so
                // conditions_typeset can be lower than conditions with no failure recorded.
                if (!tree)
                    continue;
                auto checked = check_formula(context, *tree, 15.5f);
                if (const auto *failure = std::get_if<std::string>(&checked))
                    stats.failures.push_back(fmt::format("{}/{} (condition): {}", pack_id, id, *failure));
                else
                    ++stats.conditions_typeset;
            }
        }
    };
    port.run_frame(hooks);
    return stats;
}

void print_lines(std::string_view label, const std::vector<std::string> &lines, std::size_t limit) {
    for (std::size_t i = 0; i < lines.size() && i < limit; ++i)
        print(fmt::format("  {}: {}\n", label, lines[i]));
}

double percent(std::uint32_t count, std::uint32_t total) {
    // A total of zero is treated as one, so 0 of 0 prints 0.0 instead of dividing by zero; 3 of 8
    // gives 37.5.
    return static_cast<double>(count) * 100.0 / static_cast<double>(std::max<std::uint32_t>(total, 1));
}

} // namespace

// The test that run_selftest uses by default. A capability without a page returns with has_page
// false, which test_pack reports apart from one that was computed but not solved. Figures are made
// only for a solved answer.
CapabilityRun test_capability(const sigproc::PackEntry &pack, std::string_view capability) {
    CapabilityRun run;
    std::optional<CapPage> page = cap_page(capability);
    if (!page)
        return run;
    run.has_page = true;
    auto [result, request] = compute(pack, *page);
    run.solved = result.solved;
    run.outcome = result.outcome;
    run.message = result.message;
    run.explained = result.explanation.has_value();
    if (result.solved)
        run.figures = figures_for_answer(pack.model, request, false, 1.0f);
    return run;
}

void selftest_worker(SelftestShared &shared) {
    std::span<const sigproc::PackEntry> packs = BUILTIN_PACKS();
    for (;;) {
        // Each fetch_add hands out a different index, so no two workers test the same pack and a
        // fast worker simply takes more. With 3 packs and 2 workers, indices 0 to 2 are tested,
        // and 3 and 4 tell the workers to stop.
        std::size_t i = shared.next_pack.fetch_add(1);
        if (i >= packs.size())
            return;
        if (shared.verbose)
            std::fprintf(stderr, "start %.*s\n", static_cast<int>(packs[i].id.size()), packs[i].id.data());
        Clock::time_point start = Clock::now();
        PackStats stats;
        stats.pack_index = i;
        test_pack(shared, packs[i], stats);
        stats.pack_ms = ms_since(start);
        // Locked only once the pack is done, so workers wait on each other for the append and not
        // for the tests.
        std::lock_guard lock(shared.mutex);
        shared.stats.push_back(std::move(stats));
    }
}

// Prefers the CPUs this process may run on over those the machine has, and never returns zero.
// Pinned to 3 CPUs it gives 3, with 16 it gives 8, and when neither source knows it gives 2.
unsigned selftest_thread_count() {
    unsigned count = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        count = static_cast<unsigned>(CPU_COUNT(&set));
    if (count == 0)
        count = std::thread::hardware_concurrency();
    if (count == 0)
        return 2;
    return std::min(count, 8u);
}

// Returns the exit status: 0 for a pass, 1 for a failure. `test` is called from several workers at
// once, so it must stand concurrent calls.
int run_selftest(const CapabilityTest &test) {
    Clock::time_point start = Clock::now();
    std::span<const sigproc::PackEntry> packs = BUILTIN_PACKS();
    print(fmt::format("{} 1.5.0 self-test: {} models\n", window_title(), packs.size()));
    // Pushes the heading out before the long, otherwise silent part of the run.
    std::fflush(stdout);

    SelftestShared shared;
    shared.test = test;
    // The variable only has to exist; even an empty value turns this on.
    shared.verbose = std::getenv("KOLVANE_SELFTEST_VERBOSE") != nullptr;
    FaultHook previous;
    // Replaced before any worker starts and restored after the last join, so the hook never
    // changes under a running test. Verbose runs keep the current one.
    if (!shared.verbose)
        previous = set_fault_hook(silent_panic_hook);
    unsigned threads = selftest_thread_count();
    std::vector<StackThread> started;
    for (unsigned i = 0; i < threads; ++i)
        started.push_back(start_worker(shared));
    unsigned created = 0;
    for (StackThread &thread : started)
        if (thread.started) {
            pthread_join(thread.id, nullptr);
            ++created;
        }
    if (!shared.verbose)
        set_fault_hook(previous);

    // All started workers have been joined, so the mutex is no longer needed.
    std::vector<PackStats> stats = std::move(shared.stats);
    // Workers append in finishing order, which varies between runs; sorting by index makes the
    // table follow the pack list.
    std::sort(stats.begin(), stats.end(),
              [](const PackStats &a, const PackStats &b) { return a.pack_index < b.pack_index; });
    print(fmt::format("{:<26} {:>5} {:>7} {:>8} {:>8} {:>9}\n", "model", "caps", "solved", "figures",
                      "explain", "ms"));
    PackStats total;
    // If no worker could be started there are no stats, so this is false and the run fails.
    bool every_pack = stats.size() == packs.size();
    for (const PackStats &pack : stats) {
        print(fmt::format("{:<26} {:>5} {:>7} {:>8} {:>8} {:>9}\n", packs[pack.pack_index].id,
                          pack.capabilities, pack.solved, pack.figures, pack.explained,
                          fmt::format("{:.0f}", pack.pack_ms)));
        total.not_answered.insert(total.not_answered.end(), pack.not_answered.begin(),
                                  pack.not_answered.end());
        total.crashed.insert(total.crashed.end(), pack.crashed.begin(), pack.crashed.end());
        total.figure_not_drawn.insert(total.figure_not_drawn.end(), pack.figure_not_drawn.begin(),
                                      pack.figure_not_drawn.end());
        total.capabilities += pack.capabilities;
        total.solved += pack.solved;
        total.figures += pack.figures;
        total.capabilities_with_figures += pack.capabilities_with_figures;
        total.explained += pack.explained;
        if (pack.slowest_ms > total.slowest_ms) {
            total.slowest_ms = pack.slowest_ms;
            total.slowest_name = pack.slowest_name;
        }
        every_pack = every_pack && pack.in_index;
    }
    print_lines("not answered", total.not_answered, kMaxLines);
    // Crashes are listed in full, unlike the two capped lists around them.
    print_lines("crashed", total.crashed, total.crashed.size());
    print_lines("figure not drawn", total.figure_not_drawn, kMaxLines);

    // These figures are only reported; a misread question does not fail the run. A formula that
    // fails to typeset, below, does.
    QuestionStats questions = question_stats();
    print(
        fmt::format("ASK example_questions={} read_as_own_capability={} ({:.1f}%) own_in_top6={} ({:.1f}%) "
                    "answered={} ({:.1f}%)\n",
                    questions.questions, questions.own, percent(questions.own, questions.questions),
                    questions.own_in_top6, percent(questions.own_in_top6, questions.questions),
                    questions.answered, percent(questions.answered, questions.questions)));

    MathStats math = math_stats();
    print_lines("formula not typeset", math.failures, kMaxFormulaLines);
    print(fmt::format("MATH formulas={} typeset={} ({:.2f}%) shown_as_text={} conditions={} "
                      "conditions_with_typeset_math={} failed={}\n",
                      math.formulas, math.typeset, percent(math.typeset, math.formulas),
                      math.formulas - math.typeset, math.conditions, math.conditions_typeset,
                      math.failures.size()));

    // A run that tested nothing, or missed a pack, proves nothing and must not pass.
    bool passed = every_pack && total.capabilities > 0 && total.solved == total.capabilities &&
                  total.crashed.empty() && total.figure_not_drawn.empty() && math.failures.empty();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    print(fmt::format(
        "SUMMARY models={} capabilities={} solved={} not_answered={} crashed={} figures={} "
        "(capabilities with figures {}) figures_not_drawn={} explained={} slowest={:.0f}ms ({}) "
        "total={:.1f}s threads={} => {}\n",
        packs.size(), total.capabilities, total.solved, total.not_answered.size(), total.crashed.size(),
        total.figures, total.capabilities_with_figures, total.figure_not_drawn.size(), total.explained,
        total.slowest_ms, total.slowest_name, seconds, created, passed ? "PASS" : "FAIL"));
    std::fflush(stdout);
    return passed ? 0 : 1;
}

int run_selftest() {
    return run_selftest(test_capability);
}

} // namespace kolvane
