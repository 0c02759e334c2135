// Screen questions, tabs, figures, compute/reset/solve-for, scroll, resize and wait, clause by clause.
#include "commands/page_commands.hpp"
#include "command_test_support.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace kolvane::intent {
namespace {

// Checks the readers for screen questions, tabs, figures, calculation, scrolling, window size and
// waiting, one clause at a time. Most tests start from the solved capability page built here and
// change a few fields to reach a special case. Each clause is split into words, handed to a reader
// with the model or just the view name, and the result is compared as text. In that text a note
// follows " | ", a refusal starts with "reply: ", and "not mine" means the reader leaves the
// clause to others. The figure reader also writes to its model, so its rows hold their own copies.
ScreenModel page() {
    ScreenModel m;
    m.view = "capability";
    m.path_names = {"Signal processing", "Filter"};
    m.inputs = {{"R1", "collector resistance", "4700", "ohm", "number", {}, true},
                {"N", "order", "3", "", "integer", {}, false}};
    m.answer_state = "solved";
    // The first two rows overlap on purpose. "cutoff" fits both and brings a question back,
    // "cutoff frequency" equals the first meaning exactly and wins, and "fc_hz" finds the second
    // by symbol.
    m.answer_values = {{"fc", "cutoff frequency", "1000", "Hz"},
                       {"fc_hz", "cutoff frequency in hertz", "1000", "Hz"},
                       {"Q", "quality factor", "0.7", ""}};
    // Two titles share the word "response", so the first word has to tell them apart. Figures are
    // numbered from 1 in this order.
    m.figure_titles = {"Impulse response", "Step response", "Gain"};
    return m;
}

TEST(ValueQuestionIntent, Notes) {
    ScreenModel m = page();
    ScreenModel refused = page();
    // A refused answer has a message in place of values. The rows are cleared and a real
    // capability key is set, so that "apparent frequency" can only be recognised through the
    // outputs which that capability declares.
    refused.answer_state = "refused";
    refused.answer_message = "R1 must be positive";
    refused.answer_values.clear();
    refused.open_key = "signal_processing/alias_frequency";
    ScreenModel both_exact = page();
    // Two equally exact meanings cannot be settled by preferring the full match, so the reader has
    // to ask and show the symbols.
    both_exact.answer_values = {{"f1", "corner frequency", "1", "Hz"}, {"f2", "corner frequency", "2", "Hz"}};
    ScreenModel home;
    home.view = "home";
    // A model starts out dark, so the light theme needs this line while the other models report
    // the dark one unchanged.
    home.dark = false;
    struct Case {
        std::string_view words;
        // A reference is enough here, as these rows only read their models, which must outlive the
        // table.
        const ScreenModel &model;
        std::string_view result;
    } cases[] = {
        {"what is open ?", home, " | On screen: the home page."},
        {"where am i", m, " | On screen: Signal processing / Filter."},
        {"what is this page", m, " | On screen: Signal processing / Filter."},
        {"what is the theme", home, " | The light theme."},
        {"what is the theme", m, " | The dark theme."},
        {"what is the result", m, " | Cutoff frequency fc is 1000 Hz."},
        {"what is the result", refused, " | There is no number: R1 must be positive"},
        {"what is the result", home, "not mine"},
        {"what is the cutoff frequency", m, " | Cutoff frequency fc is 1000 Hz."},
        {"what is the cutoff frequency in hertz", m, " | Cutoff frequency in hertz fc_hz is 1000 Hz."},
        {"what is fc_hz", m, " | Cutoff frequency in hertz fc_hz is 1000 Hz."},
        {"what is the quality factor", m, " | Quality factor Q is 0.7."},
        {"what is the cutoff", m, " | Which one: cutoff frequency (fc), cutoff frequency in hertz (fc_hz)?"},
        {"what is the corner frequency", both_exact,
         " | Which one: corner frequency (f1), corner frequency (f2)?"},
        {"how big is R1", m, " | R1 (collector resistance) is set to 4700 ohm."},
        {"what is the order", m, " | N (order) is set to 3."},
        // Not on screen, but declared by the open capability.
        {"what is the apparent frequency", refused,
         " | There is no apparent (principal alias) frequency for these inputs: R1 must be positive"},
        {"what is 2 + 2", m, "not mine"},
        {"what is R = 5", m, "not mine"},
        {"what is the biggest smallest loudest quietest fastest slowest thing", m, "not mine"},
        {"what is the weather", m, "not mine"},
        {"what", m, "not mine"},
        {"set R1 to 5", m, "not mine"},
    };
    // Expected texts begin with " | " because a value question yields a note and no command.
    // Arithmetic such as "2 + 2", an assignment, and words that match no row are declined, which
    // leaves them free for other readers.
    for (const Case &c : cases)
        EXPECT_EQ(outcome(value_question_intent(split(c.words), c.model)), c.result) << c.words;
}

TEST(TabIntent, Phrases) {
    ScreenModel m = page();
    // An explanation in the model is added as a note behind the tab command. Without it the same
    // "why" gives just the command.
    m.explanation = "Because.";
    ScreenModel plain = page();
    // The default view is empty, which is enough to count as having no capability open.
    ScreenModel home;
    struct Case {
        std::string_view words;
        const ScreenModel &model;
        std::string_view result;
    } cases[] = {
        {"why", home, "reply: no capability is open (open one first)"},
        {"why", m, "tab explanation | Because."},
        {"why", plain, "tab explanation"},
        {"show me the inputs", m, "tab inputs"},
        {"show the figures", m, "tab figures"},
        {"show all figures", m, "not mine"},
        {"why not", m, "not mine"},
    };
    // Extra words change the outcome: "why" is taken but "why not" is declined, and "show all
    // figures" is left to the figure reader, which has its own row for it.
    for (const Case &c : cases)
        EXPECT_EQ(outcome(tab_intent(split(c.words), c.model)), c.result) << c.words;
}

TEST(FigureRefIntent, Figures) {
    ScreenModel one_at_a_time = page();
    // In this mode "show figure 2" switches to the figure, whereas with the figures side by side
    // the same request enlarges it. "zoom into" enlarges in both modes.
    one_at_a_time.one_at_a_time = true;
    ScreenModel current = page();
    // Gives "make it bigger" something to point at. With a current figure of 3 it enlarges 3; the
    // plain page has none and falls back to figure 1.
    current.current_figure = 3;
    ScreenModel no_figures = page();
    no_figures.figure_titles.clear();
    ScreenModel home;
    home.view = "home";
    ScreenModel detail = page();
    // The longer title comes first and also contains the words "impulse response". The expected 2
    // shows that an exact title beats an earlier partial match.
    detail.figure_titles = {"Impulse response (detail)", "Impulse response"};
    ScreenModel twins = page();
    // Equal titles leave nothing to choose by, so the reply lists both instead of taking the
    // first.
    twins.figure_titles = {"Gain", "Gain"};
    struct Case {
        std::string_view words;
        // Held by value, unlike in the tables above, because figure_ref_intent can change the
        // model and one row must not affect the next.
        ScreenModel model;
        std::string_view result;
    } cases[] = {
        {"next", page(), "next figure"},
        {"previous figure", page(), "previous figure"},
        {"next", no_figures, "reply: there is no figure on screen"},
        {"next reading", page(), "not mine"},
        {"next page", page(), "not mine"},
        {"next and previous", page(), "not mine"},
        {"show all figures", page(), "tab figures"},
        {"show all figures", no_figures, "not mine"},
        {"enlarge the impulse response", page(), "enlarge 1"},
        {"enlarge the impulse response", detail, "enlarge 2"},
        {"enlarge the gain", twins, "reply: more than one figure fits: Gain; Gain"},
        {"figure 5", page(), "reply: there are 3 figures, not 5"},
        {"show plot 2", page(), "enlarge 2"},
        {"plot 2", page(), "not mine"},
        {"show figure 2", one_at_a_time, "figure 2"},
        {"zoom into figure 2", one_at_a_time, "enlarge 2"},
        {"make it bigger", page(), "enlarge 1"},
        {"make it bigger", current, "enlarge 3"},
        {"blow up the step response", page(), "enlarge 2"},
        {"make the text bigger", page(), "not mine"},
        {"make the window larger", page(), "not mine"},
        {"show the plot", home, "reply: there is no figure on screen (open a capability first)"},
        {"zoom in", home, "not mine"},
        {"show the plot", no_figures, "reply: there is no figure on screen now (the answer has none)"},
        {"show the second figure", page(), "enlarge 2"},
    };
    // The loop variable is not const for the same reason: the reader needs a model it can write
    // to.
    for (Case &c : cases)
        EXPECT_EQ(outcome(figure_ref_intent(split(c.words), c.model)), c.result) << c.words;

    // The enlarged figure is recorded for later clauses of the sentence.
    ScreenModel m = page();
    // The return value is dropped on purpose, since the row tests already cover it. What counts
    // here is the change left in the model.
    figure_ref_intent(split("enlarge figure 3"), m);
    // The stored number counts from 1, like the typed one, so "figure 3" is kept as 3.
    EXPECT_EQ(m.enlarged_figure, std::optional<std::size_t>(3));
}

TEST(ComputeResetAndSolveFor, Clauses) {
    struct Case {
        std::string_view words, view, result;
    } cases[] = {
        {"compute", "home", "reply: no capability is open (open one first)"},
        {"compute", "capability", "compute"},
        {"go", "capability", "compute"},
        {"do the math", "capability", "compute"},
        {"reset everything", "capability", "reset"},
        {"go back to the worked example", "capability", "reset"},
        {"compute the answer now", "capability", "not mine"},
        {"reset R1", "capability", "not mine"},
    };
    // The phrase has to fit as a whole. "reset everything" is taken, but "reset R1" and "compute
    // the answer now" are declined rather than half understood.
    for (const Case &c : cases)
        EXPECT_EQ(outcome(compute_reset_intent(split(c.words), c.view)), c.result) << c.words;

    ScreenModel formula = page();
    // Solving for an input is allowed only while this flag is set, as the otherwise equal
    // procedure model shows.
    formula.find_open = true;
    formula.inputs.push_back({"R2", "lower resistor", "1", "kohm", "number", {}, true});
    // Copied after R2 was added, so both models have the same inputs and the flag is the sole
    // difference. Copying earlier would let "solve for R2" fail merely because the input is
    // missing.
    ScreenModel procedure = formula;
    procedure.find_open = false;
    struct SolveCase {
        std::string_view words;
        const ScreenModel &model;
        std::string_view result;
    } solve[] = {
        {"solve for R2", formula, "find R2"},        {"find the lower resistor", formula, "find R2"},
        {"work out R1", formula, "find R1"},         {"solve for R2", procedure, "not mine"},
        {"find 2 kohm", formula, "not mine"},        {"find R2 = 5", formula, "not mine"},
        {"calculate the gain", formula, "not mine"}, {"get", formula, "not mine"},
    };
    // The target may be named by symbol or by meaning, so "R2" and "lower resistor" lead to the
    // same command. A quantity or an assignment after "find" is declined, and so is "gain", which
    // is no input here.
    for (const SolveCase &c : solve)
        EXPECT_EQ(outcome(solve_for_intent(split(c.words), c.model)), c.result) << c.words;
}

TEST(ScrollResizeWait, Clauses) {
    struct Case {
        std::string_view words, view, result;
    } scrolls[] = {
        {"scroll up", "capability", "scroll inputs -300"},
        {"scroll", "home", "scroll home 300"},
        {"scroll down", "model", "scroll model 300"},
        {"scroll to the top of the explanation", "capability", "scroll explanation top"},
        {"scroll to the end", "capability", "scroll inputs bottom"},
        {"scroll the menu up", "capability", "scroll navigation -300"},
        {"page down", "capability", "scroll inputs 300"},
        {"page up the answer", "capability", "scroll answer -300"},
        {"next page down", "capability", "not mine"},
    };
    // Without a named area the view decides: a capability scrolls its inputs, while home and model
    // scroll themselves. One step is 300, negative for up, and a bare "scroll" goes down. "page up
    // the answer" therefore becomes "scroll answer -300".
    for (const Case &c : scrolls)
        EXPECT_EQ(outcome(scroll_intent(split(c.words), c.view)), c.result) << c.words;

    // Resize and wait rows share one table since neither reader needs the view or a model. Times
    // come out in whole milliseconds: 0.0004 s is 0.4 ms and rounds to 0, 0.0005 s is 0.5 ms and
    // rounds to 1, and a number without a unit counts as seconds, so 1.5 gives 1500.
    struct Plain {
        std::string_view words, result;
    } plain[] = {
        {"resize the window to 1600 by 1000", "resize 1600x1000"},
        {"resize to 1600 x 1000", "resize 1600x1000"},
        {"resize the window to 100 by 100", "reply: 100x100: the window is between 640x480 and 7680x4320"},
        {"make the window 1600 by 1000 by 3", "not mine"},
        {"resize the window to 1e300 by 1000",
         "reply: \"infx1000\": write the size as WIDTHxHEIGHT, e.g. 1600x1000"},
        {"resize the window to 1600", "not mine"},
        {"make it 1600 by 1000", "not mine"},
        {"wait", "wait idle"},
        {"wait until it is done", "wait idle"},
        {"pause until done", "wait idle"},
        {"wait 2 seconds", "wait 2000"},
        {"wait 250 ms", "wait 250"},
        {"wait 2 minutes", "wait 120000"},
        {"wait 600 seconds", "wait 600000"},
        {"wait 601 seconds", "reply: a wait is at most 10 minutes"},
        {"wait -1 seconds", "reply: a wait is at most 10 minutes"},
        {"wait 0.0004 s", "wait 0"},
        {"wait 0.0005 s", "wait 1"},
        {"wait 1.5", "wait 1500"},
        {"wait 5 kohm", "not mine"},
        {"hold on", "not mine"},
        {"wait a second", "not mine"},
    };
    for (const Plain &c : plain) {
        auto words = split(c.words);
        // The wait reader is asked only if the resize reader declines. A reply such as the one
        // about window limits is an answer and must be kept, so the test looks for NotMine and not
        // for a missing command.
        ClauseResult r = resize_intent(words);
        if (std::holds_alternative<NotMine>(r))
            r = wait_intent(words);
        // The longest wait is inclusive: 600 seconds passes as 600000, while 601 and negative
        // times share one reply.
        EXPECT_EQ(outcome(r), c.result) << c.words;
    }
}

} // namespace
} // namespace kolvane::intent
