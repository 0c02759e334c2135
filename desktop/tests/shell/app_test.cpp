// The App's operations: opening pages, computing, asking, readings filling pages, and applying messages.
#include "shell/app.hpp"
#include "../wait_until.hpp"

#include "shell/crash.hpp"

#include "test_port.hpp"

#include <gtest/gtest.h>

#include <thread>

// Fontconfig keeps process-wide caches that it never frees; they are not leaks of this code.
extern "C" const char *__lsan_default_suppressions() {
    // LeakSanitizer finds this hook by its exact symbol name, hence the C linkage. Each line of
    // the returned text is a "leak:" rule, and a leak is left out of the report when its stack
    // matches the pattern.
    return "leak:libfontconfig.so\n";
}

namespace kolvane {
namespace {


using namespace std::chrono_literals;

// Waits for the next worker message, however busy the machine, and applies it.
bool apply_next(App &app, GuiPort &port) {
    // Each try takes at most one message off the queue, so a caller can check the state between
    // two messages. The result is false when none came, which the tests that need a message assert
    // on.
    return testing::wait_until([&] {
        auto got = app.worker_rx.try_recv();
        auto *message = std::get_if<WorkerMessage>(&got);
        if (message)
            apply_worker_message(app, port, std::move(*message));
        // The pointer refers into `got`, which is still alive here. Moving the message out changes
        // its contents but not its address, so the comparison still tells whether one came.
        return message != nullptr;
    });
}

// Takes `n` worker messages without applying them: a question worker still running when its test ends
// would read the question through whatever engine the next test installs, or during process exit.
void await_workers(App &app, std::size_t n) {
    // `n` is captured by reference and counted down across tries, so messages that arrive far
    // apart still add up. Messages of any kind count, so the caller must know how many jobs are
    // outstanding.
    testing::wait_until([&] {
        while (n > 0) {
            auto got = app.worker_rx.try_recv();
            // An empty queue leaves only the inner loop; the predicate then returns false and the
            // wait goes on.
            if (!std::get_if<WorkerMessage>(&got))
                break;
            --n;
        }
        return n == 0;
    });
    // Anything left in `n` is the number of messages that did not arrive before the wait ended.
    EXPECT_EQ(n, 0u);
}

// Returns a pointer into the page's own inputs, valid only while that list is unchanged. An
// unknown symbol gives nullptr, and the tests dereference the result directly, so they must pass
// symbols the page has.
const InputField *input_named(const CapView &cap, std::string_view symbol) {
    for (const InputField &input : cap.page.inputs)
        if (input.symbol == symbol)
            return &input;
    return nullptr;
}

TEST(AppOperations, OpenCapabilityComputesTheWorkedExample) {
    App app;
    testing::TestPort port;
    open_capability(app, port, "signal_processing", "alias_frequency", true);
    const CapView *cap = app.cap();
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(cap->title, "Alias (apparent) frequency after sampling");
    EXPECT_EQ(cap->topic, "Sampling and signal basics");
    // The count starts at 0 and opening a page starts its first computation, which is why the
    // texture names below begin with "fig-1-".
    EXPECT_EQ(app.compute_generation, 1u);
    EXPECT_TRUE(cap->computing);
    ASSERT_TRUE(app.open_key);
    EXPECT_EQ(app.open_key->first, "signal_processing");
    EXPECT_EQ(app.open_key->second, "alias_frequency");
    EXPECT_EQ(app.reveal, app.open_key);
    ASSERT_TRUE(apply_next(app, port));
    // The view is looked up again after the message, so the checks do not rest on a pointer taken
    // before the state changed.
    cap = app.cap();
    EXPECT_FALSE(cap->computing);
    ASSERT_TRUE(cap->answer);
    EXPECT_EQ(cap->answer->outcome, "SOLVED");
    // This has to be an ASSERT: reading rows[0] of an empty list would be undefined.
    ASSERT_FALSE(cap->answer->rows.empty());
    EXPECT_EQ(cap->answer->rows[0].value_text, "3000");
    // Figures that came with pictures got their strip textures under the answer's names.
    for (std::size_t i = 0; i < cap->figures.size(); ++i)
        if (cap->figures[i].figure.raster) {
            ASSERT_TRUE(cap->figures[i].strip.texture);
            // The name joins the generation, the figure's index and "first", for example
            // "fig-1-0-first". Pictures that arrive later in a FigureRaster message are named
            // differently, ending in "true" or "false".
            EXPECT_EQ(cap->figures[i].strip.texture->name, "fig-1-" + std::to_string(i) + "-first");
        }
}

TEST(AppOperations, OpeningWhatDoesNotExistChangesNothing) {
    App app;
    testing::TestPort port;
    // The cases are a known model with an unknown key, a known key under the wrong model, and both
    // empty. They share one App, so a change made by one case would also show in the next.
    for (auto [model, key] : {std::pair{"signal_processing", "no_such_id"},
                              std::pair{"other", "alias_frequency"}, std::pair{"", ""}}) {
        SCOPED_TRACE(key);
        open_capability(app, port, model, key, true);
        EXPECT_TRUE(std::holds_alternative<ViewHome>(app.view));
        EXPECT_EQ(app.compute_generation, 0u);
        EXPECT_FALSE(app.open_key);
    }
}

// Computations and readings answered by doubles, so that the operations can be checked quickly.
std::pair<ComputeResult, std::string> quick_compute(const sigproc::PackEntry &, const CapPage &page) {
    ComputeResult result;
    result.outcome = "SOLVED";
    result.solved = true;
    // The first input's value is echoed as the title, so a test can tell which computation an
    // answer came from.
    result.title = page.inputs.empty() ? "" : page.inputs[0].value;
    return {result, ""};
}
// Figure "a" brings a picture whose height is below 1 and figure "b" brings none, so one
// computation covers both the raised size and the fallback size.
std::vector<PageFigure> two_figures(const quvo::PackModel &(*)(), std::string_view, bool, float) {
    auto picture = std::make_shared<FigureImage>();
    picture->width = 960;
    picture->size = {480.0f, 0.25f};
    return {PageFigure{"a", "A", "", "<svg/>", picture}, PageFigure{"b", "B", "", "<svg/>", nullptr}};
}
// No question is ever understood by this double, so a message from a question worker can only be a
// NotRead.
QuestionReading quick_read(std::string_view) {
    return NotRead{"no", {}};
}

// Runs each test with the doubles above in place of the real engine. GoogleTest builds a new
// fixture object per test, so `app` and `port` start fresh, but the engine outlives the test and
// must be put back.
class Operations : public ::testing::Test {
protected:
    void SetUp() override {
        // Installing an engine hands back the one before it, which is kept for TearDown. The last
        // slot gets rasterize_figure rather than a double.
        previous_ = set_worker_engine({quick_compute, two_figures, quick_read, rasterize_figure});
    }
    void TearDown() override {
        // The order matters: a worker still running after the engine is restored would do its job
        // with the wrong one.
        testing::wait_for_workers();
        set_worker_engine(previous_);
    }
    WorkerEngine previous_{};
    App app;
    testing::TestPort port;
};

TEST_F(Operations, OnlyTheNewestComputationIsApplied) {
    open_capability(app, port, "signal_processing", "alias_frequency", true);
    // Opening the page started generation 1 with the example's value; this edit goes into
    // generation 2, so a title of "1234" proves the second one was applied.
    app.cap()->page.inputs[0].value = "1234";
    start_compute(app, port);
    EXPECT_EQ(app.compute_generation, 2u);
    // Apply whatever arrives; the first job may have been skipped while it waited.
    for (int i = 0; i < 200 && app.cap()->computing; ++i) {
        // The result is ignored because a message of generation 1 may come first and leave
        // `computing` set. The loop ends when the flag clears, or after 200 tries.
        apply_next(app, port);
    }
    ASSERT_TRUE(app.cap()->answer);
    EXPECT_EQ(app.cap()->answer->title, "1234");
    // A late message of the first generation is dropped.
    ComputeResult stale;
    stale.outcome = "STALE";
    // The 1 is the message's generation while the app is at 2, so neither the answer nor the two
    // figures may change.
    apply_worker_message(app, port, Computed{stale, {}, 1, false});
    EXPECT_EQ(app.cap()->answer->title, "1234");
    ASSERT_EQ(app.cap()->figures.size(), 2u);
    // The picture's height of 0.25 is raised to 1, while its width of 480 is kept.
    EXPECT_EQ(app.cap()->figures[0].size, (std::array<float, 2>{480.0f, 1.0f}));
    EXPECT_EQ(app.cap()->figures[0].strip.width, 960u);
    // With no picture to take a size from, the figure falls back to 520 by 340.
    EXPECT_EQ(app.cap()->figures[1].size, (std::array<float, 2>{520.0f, 340.0f}));
    EXPECT_FALSE(app.cap()->figures[1].strip.texture);
}

TEST_F(Operations, PendingEnlargeAndRasters) {
    struct Case {
        // Both fields are indices from 0. With the two figures of the double, 1 is the last one
        // that exists and 5 is past the end.
        std::optional<std::size_t> pending;
        std::optional<std::size_t> enlarged;
    };
    // A number past the figures stops the run with status 2 instead of a picture without the figure.
    for (const Case &c : {Case{1, 1}, Case{5, std::nullopt}, Case{std::nullopt, std::nullopt}}) {
        // A new App for each case hides the fixture's, so a refusal or an enlarged figure cannot
        // carry over.
        App app;
        // The exit status is global, so a 2 left by the refused case would otherwise show in the
        // next one.
        EXIT_STATUS.store(0);
        app.pending_enlarge = c.pending;
        open_capability(app, port, "signal_processing", "alias_frequency", true);
        ASSERT_TRUE(apply_next(app, port));
        EXPECT_EQ(app.enlarged, c.enlarged);
        EXPECT_FALSE(app.pending_enlarge);
        // Only a request that led to nothing is a refusal: {5, none} gives status 2, while {none,
        // none} asked for nothing and stays at 0.
        const bool refused = c.pending && !c.enlarged;
        EXPECT_EQ(app.launch_refused, refused);
        EXPECT_EQ(EXIT_STATUS.load(), refused ? 2 : 0);
    }
    EXIT_STATUS.store(0);
    open_capability(app, port, "signal_processing", "alias_frequency", true);
    ASSERT_TRUE(apply_next(app, port));
    const std::uint64_t gen = app.compute_generation;
    // The pending request is set by hand, so no worker is rendering it and only the messages below
    // can clear it.
    app.cap()->figures[1].zoomed.pending = TextureSlot::Pending{960, true};
    FigureImage picture;
    picture.width = 960;
    // Stale generation, index out of range: dropped. A failed raster records the width without a texture.
    apply_worker_message(app, port, FigureRaster{picture, gen + 1, 1, 960, true, true});
    // Index 2 is one past the last of the two figures.
    apply_worker_message(app, port, FigureRaster{picture, gen, 2, 960, true, true});
    EXPECT_TRUE(app.cap()->figures[1].zoomed.pending);
    apply_worker_message(app, port, FigureRaster{std::nullopt, gen, 1, 960, true, true});
    EXPECT_FALSE(app.cap()->figures[1].zoomed.pending);
    EXPECT_EQ(app.cap()->figures[1].zoomed.width, 960u);
    EXPECT_FALSE(app.cap()->figures[1].zoomed.texture);
    // The flags after the width select the slot (true for zoomed, false for the strip) and the
    // dark theme. The recorded width is the message's 1008, not the 960 stored in the picture.
    apply_worker_message(app, port, FigureRaster{picture, gen, 1, 1008, true, false});
    ASSERT_TRUE(app.cap()->figures[1].zoomed.texture);
    EXPECT_EQ(app.cap()->figures[1].zoomed.texture->name, "fig-" + std::to_string(gen) + "-1-true");
    EXPECT_EQ(app.cap()->figures[1].zoomed.width, 1008u);
    EXPECT_FALSE(app.cap()->figures[1].zoomed.dark);
    apply_worker_message(app, port, FigureRaster{picture, gen, 0, 480, false, false});
    EXPECT_EQ(app.cap()->figures[0].strip.texture->name, "fig-" + std::to_string(gen) + "-0-false");
}

TEST_F(Operations, QuestionHistory) {
    struct Case {
        const char *name;
        std::vector<std::string> asked;
        std::vector<std::string> history;
    };
    const Case cases[] = {
        {"same twice", {"A", "A"}, {"A"}},
        {"A B A", {"A", "B", "A"}, {"A", "B", "A"}},
        {"blanks around are trimmed", {" A ", "A"}, {"A"}},
        {"blanks only", {"  \t "}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        for (const std::string &question : c.asked) {
            app.ask_text = question;
            ask_question(app, port);
        }
        EXPECT_EQ(app.question_history, c.history);
        // Every question that is not blank starts a new generation, repeats included: "A" asked
        // twice gives generation 2 but a single history entry.
        EXPECT_EQ(app.ask_generation, c.history.empty() ? 0u : c.asked.size());
        EXPECT_EQ(app.asking, !c.history.empty());
        // Asking empties the text box, while a blank question is left there as typed.
        EXPECT_EQ(app.ask_text, c.history.empty() ? c.asked.back() : "");
        // Each generation has one worker and so one message, which makes the generation the number
        // to wait for.
        await_workers(app, app.ask_generation);
    }
    App app;
    // The history holds 100 entries: asking q0 to q100 pushes out the oldest, so q1 comes to the
    // front.
    for (int i = 0; i < 101; ++i) {
        app.ask_text = "q" + std::to_string(i);
        // A position in the history is set before each question to show that asking clears it.
        app.history_pos = 0;
        ask_question(app, port);
        EXPECT_FALSE(app.history_pos);
    }
    ASSERT_EQ(app.question_history.size(), 100u);
    EXPECT_EQ(app.question_history.front(), "q1");
    EXPECT_EQ(app.question_history.back(), "q100");
    await_workers(app, app.ask_generation);
}

TEST_F(Operations, ReadingsFillTheirPage) {
    Read read;
    read.hit.model = "signal_processing";
    read.hit.key = "am_power";
    // The rows cover a value ending in ".0", a bare number whose unit "units" must not replace the
    // page's own, and a symbol the page lacks, which is passed over.
    read.inputs = {{"Pc", "7000.0", "kW"}, {"m", "0.5", "units"}, {"unused", "1", ""}};
    // The reading has to be in the app before the page is opened, since open_with_reading takes it
    // from there.
    app.reading = read;
    open_with_reading(app, port, "signal_processing", "am_power");
    const CapView *cap = app.cap();
    ASSERT_NE(cap, nullptr);
    EXPECT_TRUE(cap->edited);
    EXPECT_EQ(input_named(*cap, "Pc")->value, "7000");
    EXPECT_EQ(input_named(*cap, "Pc")->unit, "kW");
    EXPECT_EQ(input_named(*cap, "m")->value, "0.5");
    EXPECT_EQ(input_named(*cap, "m")->unit,
              cap_page("am_power")->inputs[1].unit); // no unit for a bare number
    EXPECT_EQ(app.compute_generation, 1u);
    ASSERT_TRUE(app.reading_key);
    EXPECT_EQ(app.reading_key->second, "am_power");
}

// A question read in part shows its own reading, never the worked example: the values it placed, the
// inputs it still needs marked, and no answer unless the reader computed one. A reading the reader doubts
// waits, unconfirmed, until the user computes.
TEST_F(Operations, ReadingsInPartShowTheirOwnValues) {
    struct Case {
        const char *name;
        std::vector<ReadingInput> inputs;
        std::string outcome;
        std::vector<std::string> needs;
        bool answered;
        std::string f, fs;               // the page's values afterwards
        // These are the inputs left empty, even if the reading names no needs: "a value left over"
        // places only f, so fs is marked.
        std::vector<std::string> needed; // marked as still needed
        // This follows `answered`, not the outcome: the row refused by the engine has
        // INVALID_INPUT but still computes.
        bool computes;
        // True in the rows where the reader neither answered nor named a missing input.
        // "ambiguous" is unconfirmed, but with fs among its needs it no longer is.
        bool unconfirmed;
    };
    // clang-format off
    const Case cases[] = {
        {"nothing placed", {{"zz", "3", ""}}, "NEEDS_INPUT", {"f", "fs"}, false, "", "", {"f", "fs"}, false, false},
        {"one placed", {{"fs", "8000", "Hz"}}, "NEEDS_INPUT", {"f"}, false, "", "8000", {"f"}, false, false},
        {"all placed, a doubt", {{"f", "7", "kHz"}, {"fs", "10", "kHz"}}, "NEEDS_INPUT", {}, false, "7", "10", {},
         false, true},
        {"a value left over", {{"f", "7", "kHz"}}, "NEEDS_INPUT", {}, false, "7", "", {"fs"}, false, true},
        {"no outcome", {{"f", "7", "kHz"}, {"fs", "10", "kHz"}}, "", {}, false, "7", "10", {}, false, true},
        {"ambiguous", {{"f", "7", "kHz"}}, "AMBIGUOUS", {}, false, "7", "", {"fs"}, false, true},
        {"ambiguous, one missing", {{"f", "7", "kHz"}}, "AMBIGUOUS", {"fs"}, false, "7", "", {"fs"}, false, false},
        {"answered", {{"f", "7", "kHz"}, {"fs", "10", "kHz"}}, "SOLVED", {}, true, "7", "10", {}, true, false},
        {"refused by the engine", {{"f", "7", "kHz"}, {"fs", "0", "kHz"}}, "INVALID_INPUT", {}, true, "7", "0", {},
         true, false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Read read;
        read.hit.model = "signal_processing";
        read.hit.key = "alias_frequency";
        read.inputs = c.inputs;
        read.outcome = c.outcome;
        read.needs = c.needs;
        read.message = "This looks like alias frequency, but the question could not be read completely.";
        read.answered = c.answered;
        app.reading = read;
        // The rows share one app, so the generation is compared with its value before the page was
        // opened.
        const std::uint64_t before = app.compute_generation;
        open_with_reading(app, port, "signal_processing", "alias_frequency");
        CapView &cap = *app.cap();
        EXPECT_TRUE(cap.edited); // no "worked example" tag
        EXPECT_EQ(input_named(cap, "f")->value, c.f);
        EXPECT_EQ(input_named(cap, "fs")->value, c.fs);
        EXPECT_EQ(cap.needed, c.needed);
        // A later computation of the page before never lands here.
        EXPECT_EQ(app.compute_generation, before + 1);
        EXPECT_EQ(cap.computing, c.computes);
        EXPECT_EQ(cap.unconfirmed, c.unconfirmed);
        if (!c.computes) {
            // Without a computation the page still gets an answer: an unsolved one that carries
            // the reading's message.
            ASSERT_TRUE(cap.answer);
            EXPECT_FALSE(cap.answer->solved);
            EXPECT_EQ(cap.answer->message, read.message);
        }
        // The opened page's own computation must finish before the next one starts. A job that is
        // overtaken while waiting may be skipped, and the count of messages would then be
        // uncertain.
        await_workers(app, c.computes ? 1 : 0);
        // Asked to compute, the page answers and the answer is the user's.
        start_compute(app, port);
        // The messages are taken without being applied, so the page stays in the computing state
        // until the next row opens it anew.
        EXPECT_TRUE(cap.computing);
        EXPECT_FALSE(cap.unconfirmed);
        await_workers(app, 1);
    }
    Read read;
    read.hit.model = "signal_processing";
    read.hit.key = "alias_frequency";
    // One given input: the others are emptied and the first empty required one takes the focus.
    read.inputs = {{"fs", "8000", "Hz"}};
    app.reading = read;
    open_with_reading(app, port, "signal_processing", "alias_frequency");
    EXPECT_EQ(input_named(*app.cap(), "f")->value, "");
    EXPECT_EQ(input_named(*app.cap(), "fs")->value, "8000");
    EXPECT_EQ(app.focus_input, "f");
    EXPECT_EQ(app.cap()->input_to_reveal, "f");
    // Needs of a reading of this very capability win.
    read.needs = {"fs"};
    app.reading = read;
    open_with_reading(app, port, "signal_processing", "alias_frequency");
    // The named need takes the focus although fs already has a value and f is the empty input.
    EXPECT_EQ(app.focus_input, "fs");
}

TEST_F(Operations, AReadingNeverFillsAnotherPage) {
    open_capability(app, port, "signal_processing", "alias_frequency", false);
    Read read;
    read.hit.model = "signal_processing";
    read.hit.key = "no_such_id";
    // These symbols exist on the page that is already open, so a reading applied to the wrong page
    // would change its values.
    read.inputs = {{"f", "1", "Hz"}, {"fs", "2", "Hz"}};
    app.reading = read;
    open_with_reading(app, port, "signal_processing", "no_such_id");
    EXPECT_EQ(app.cap()->page, *cap_page("alias_frequency"));
    EXPECT_FALSE(app.cap()->edited);
    EXPECT_FALSE(app.reading_key);
}

TEST_F(Operations, QuestionReadMessages) {
    app.ask_text = "what";
    ask_question(app, port);
    // Stale: dropped, still asking.
    apply_worker_message(app, port, QuestionRead{"old", NotRead{"x", {}}, app.ask_generation + 1});
    EXPECT_TRUE(app.asking);
    SearchResult first{"signal_processing", "", "alias_frequency", "", "", 1.0f};
    // The message is made by hand with the current generation. Since the question was not read,
    // its closest match is opened as a page, and the question is kept with its blanks.
    apply_worker_message(app, port, QuestionRead{" what ", NotRead{"not read", {first}}, app.ask_generation});
    EXPECT_FALSE(app.asking);
    EXPECT_EQ(app.asked_question, " what ");
    ASSERT_TRUE(app.closest);
    EXPECT_EQ(app.closest->message, "not read");
    ASSERT_NE(app.cap(), nullptr);
    EXPECT_EQ(app.cap()->key, "alias_frequency");
    EXPECT_TRUE(app.cap()->computing);
    await_workers(app, 2); // the question's and the opened page's computation
}

TEST_F(Operations, ExampleQuestions) {
    std::string home = example_question(app);
    EXPECT_EQ(home, first_example_question("signal_processing").value_or(""));
    // The comparison above would also hold if both sides were empty, so this rules that out.
    EXPECT_FALSE(home.empty());
    app.view = ViewModel{"signal_processing"};
    EXPECT_EQ(example_question(app), home);
    open_capability(app, port, "signal_processing", "alias_frequency", false);
    const CapData *data = find_cap_data("signal_processing", "alias_frequency");
    ASSERT_NE(data, nullptr);
    // An open capability offers its own question and falls back to the home one if it has none.
    EXPECT_EQ(example_question(app), data->question.empty() ? home : data->question);
    app.view = ViewModel{"nothing_here"};
    // A model without an example question gets this fixed sentence, so the hint is never empty.
    EXPECT_EQ(example_question(app), "A 3 kg object moves at 4 m/s. What is its kinetic energy?");
}

TEST(TrimPointZero, Table) {
    struct Case {
        const char *in;
        const char *out;
    };
    // In these rows ".0" is dropped only when it ends the text and follows plain digits with at
    // most one minus before them. So "-3.0" becomes "-3", while a plus sign, an exponent, a double
    // minus or missing digits leave the text as it is.
    const Case cases[] = {{"7000.0", "7000"}, {"-3.0", "-3"},     {"3.50", "3.50"}, {".0", ".0"},
                          {"-.0", "-.0"},     {"1e3.0", "1e3.0"}, {"+2.0", "+2.0"}, {"12", "12"},
                          {"0.0", "0"},       {"--1.0", "--1.0"}, {"", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(trim_point_zero(c.in), c.out);
    }
}

} // namespace
} // namespace kolvane
