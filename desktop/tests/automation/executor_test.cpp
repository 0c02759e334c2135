// Actions carried out on an App without a window, through the headless port.
#include "automation/executor.hpp"
#include "../wait_until.hpp"

#include "shell/headless_port.hpp"

#include "../wait_workers.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <fmt/format.h>
#include <stdexcept>

#include <thread>

// Fontconfig keeps process-wide caches that it never frees; they are not leaks of this code.
extern "C" const char *__lsan_default_suppressions() {
    // LeakSanitizer looks this function up by its C name at run time, hence the extern "C". Each
    // line of the returned text is one suppression, and "leak:" drops a leak report when a frame
    // of its allocation stack matches the pattern.
    return "leak:libfontconfig.so\n";
}

namespace kolvane {
namespace {

using namespace std::chrono_literals;
using K = ActionKind;

// Takes `n` worker messages so that no computation outlives its test.
void await_workers(App &app, std::size_t n) {
    // The lambda takes `n` by reference, so messages counted in one poll stay counted in the next.
    // The messages are thrown away, not applied: the app's page keeps the state the test left it
    // in. Use await_answer when the result itself matters.
    testing::wait_until([&] {
        while (n > 0) {
            auto got = app.worker_rx.try_recv();
            // Anything other than a message ends this poll. With `n` still above zero the lambda
            // returns false and the wait goes on.
            if (!std::get_if<WorkerMessage>(&got))
                break;
            --n;
        }
        return n == 0;
    });
    // If the wait gives up, `n` still holds the number of messages that did not come, so the
    // failure prints how many are missing.
    EXPECT_EQ(n, 0u);
}

// Applies worker messages until the open page has its answer.
void await_answer(App &app, GuiPort &port) {
    // Unlike await_workers this hands each message to apply_worker_message, which is what moves a
    // result into the open page. The queue is emptied before the page is looked at, so one poll
    // can take in several messages.
    testing::wait_until([&] {
        for (auto got = app.worker_rx.try_recv(); auto *message = std::get_if<WorkerMessage>(&got);
             got = app.worker_rx.try_recv())
            apply_worker_message(app, port, std::move(*message));
        // With no page open there is nothing to wait for, so a null cap() counts as finished and
        // is not dereferenced.
        return app.cap() == nullptr || !app.cap()->computing;
    });
}

// Builds an input for tests that replace a page's own list. Mind the order of the strings: the
// default unit comes before the type, and the current unit after the value. The example value and
// unit are not filled in, so such an input is no use for testing Reset.
InputField field(std::string symbol, std::string unit_default, std::string type, std::string value,
                 std::string unit, std::vector<std::string> choices = {}, bool required = true) {
    InputField input;
    input.symbol = std::move(symbol);
    input.unit_default = std::move(unit_default);
    input.type = std::move(type);
    input.value = std::move(value);
    input.unit = std::move(unit);
    input.choices = std::move(choices);
    input.required = required;
    return input;
}

// Stands in for a row that a drawn frame would have recorded. `open` has the form
// "model/capability", which is how an Open action finds out whether its entry is already in view.
VisibleItem nav_row(std::string open, bool visible) {
    VisibleItem item;
    item.open = std::move(open);
    item.kind = "capability";
    item.visible = visible;
    return item;
}

// Runs the action for real, with its effects on the app, and returns the refusal. A success gives
// "(succeeded)", because calling error() on an expected that holds a value is undefined; the
// comparison in the test then fails with readable text.
std::string failure(App &app, GuiPort &port, const ActionKind &action) {
    auto done = run_action_detail(app, port, action);
    return done ? std::string("(succeeded)") : done.error();
}

// GoogleTest builds a new fixture for each test, so the generations start from zero and no page is
// open. The window size matters to actions that depend on the width, and tests that need another
// width make their own port.
class Executor : public ::testing::Test {
protected:
    App app;
    HeadlessPort port{1280.0f, 800.0f};

    // Opens the alias page without computing it.
    CapView &open_alias() {
        // The last argument turns the computation off, so no worker message has to be awaited and
        // compute_generation does not move. The returned reference points into the page held by
        // app.view; do not use it after an action that opens another page or goes home.
        open_capability(app, port, "signal_processing", "alias_frequency", false);
        return *app.cap();
    }
    // Appends to the open page, so a page must be open: cap() is dereferenced without a check. The
    // figures carry a title and nothing else, which is enough for picking and cycling.
    void add_figures(std::initializer_list<std::string_view> titles) {
        for (std::string_view title : titles) {
            FigureEntry entry;
            entry.figure.title = std::string(title);
            app.cap()->figures.push_back(std::move(entry));
        }
    }
    // Reads through app.cap() at each call, so it follows the page that is open now. The symbol is
    // compared exactly, capitals included, unlike the name in a Set action.
    const InputField &input(std::string_view symbol) {
        for (const InputField &field : app.cap()->page.inputs)
            if (field.symbol == symbol)
                return field;
        // There is no input to return a reference to, and GoogleTest reports the exception as a
        // failure of the running test.
        throw std::runtime_error("no such input");
    }
};

TEST_F(Executor, NeedsAnOpenCapability) {
    // The two groups differ in the wording of the refusal: these actions add the hint "(open one
    // first)", the second group does not. Scripts may see either text, so both are pinned down
    // exactly.
    const ActionKind needs_page[] = {K::Compute{}, K::Reset{}, K::Tab{PageTab::Figures},
                                     K::Set{"f", "1", std::nullopt}, K::Find{"f"}};
    for (const ActionKind &action : needs_page)
        EXPECT_EQ(failure(app, port, action), "no capability is open (open one first)")
            << format_action(action);
    const ActionKind needs_open[] = {K::NextFigure{}, K::PreviousFigure{},
                                     K::Figure{ItemRef{ItemRef::Index{1}}},
                                     K::Enlarge{ItemRef{ItemRef::Index{1}}}, K::CopyAnswer{}};
    for (const ActionKind &action : needs_open)
        EXPECT_EQ(failure(app, port, action), "no capability is open") << format_action(action);
    // The refused Compute must not have started a worker; if it had, the generation would be 1 and
    // a message would be left behind.
    EXPECT_EQ(app.compute_generation, 0u);
}

TEST_F(Executor, AutomationKindsDoNothing) {
    // The executor accepts these kinds but leaves them without effect: each succeeds with a null
    // detail. Intent is the telling one, since its text "open alias" must not open a page.
    const ActionKind kinds[] = {K::Wait{10},
                                K::WaitIdle{},
                                K::Screenshot{"a.png", {}},
                                K::State{},
                                K::Quit{},
                                K::Intent{"open alias", true},
                                K::RecordStart{"a.mp4", {}},
                                K::RecordStop{},
                                K::Caption{"hi", {}},
                                K::Title{"t", "s", {}, {}, {}},
                                K::Narrate{"n", {}, false},
                                K::Chapter{"c"},
                                K::Zoom{},
                                K::Highlight{"model", {}}};
    for (const ActionKind &action : kinds) {
        auto done = run_action_detail(app, port, action);
        ASSERT_TRUE(done) << format_action(action);
        EXPECT_TRUE(done->is_null());
    }
    EXPECT_TRUE(std::holds_alternative<ViewHome>(app.view));
    EXPECT_FALSE(app.about_open);
}

TEST_F(Executor, SetSplitsTheUnitAndSchedulesAComputation) {
    CapView &cap = open_alias();
    // Moves the clock off its starting value, so that the check of edit_time against now() cannot
    // be met by a time taken when the port was made.
    port.advance(1s);
    // The symbol is given as "F" and the input is spelt "f": case is ignored when one input fits.
    // The blank in "7 kHz" divides value from unit.
    ASSERT_TRUE(run_action_detail(app, port, K::Set{"F", "7 kHz", {}}));
    EXPECT_EQ(input("f").value, "7");
    EXPECT_EQ(input("f").unit, "kHz");
    EXPECT_TRUE(cap.edited);
    EXPECT_EQ(app.edit_time, port.now());
    // The page is asked to bring the edited input into view under its own spelling, not under the
    // "F" of the action.
    EXPECT_EQ(cap.input_to_reveal, "f");

    // Without a blank the whole text is the value and the unit stays.
    const std::string fs_unit = input("fs").unit;
    // The remembered unit is compared afterwards, since "12kHz" has no blank and must leave it
    // alone.
    ASSERT_TRUE(run_action_detail(app, port, K::Set{"fs", "12kHz", {}}));
    EXPECT_EQ(input("fs").value, "12kHz");
    EXPECT_EQ(input("fs").unit, fs_unit);
    // A separate unit is taken as given, trimmed.
    ASSERT_TRUE(run_action_detail(app, port, K::Set{"fs", " 3 ", " MHz "}));
    EXPECT_EQ(input("fs").value, "3");
    EXPECT_EQ(input("fs").unit, "MHz");

    EXPECT_EQ(failure(app, port, K::Set{"x", "1", std::nullopt}), "the open capability has no input \"x\"");
    EXPECT_EQ(failure(app, port, K::Find{"f"}),
              "this capability is a procedure: its outputs are fixed (find is for a formula)");
    EXPECT_EQ(app.compute_generation, 0u); // the computation waits for the edit's delay
}

TEST_F(Executor, SetOnKindsOfInputs) {
    CapView &cap = open_alias();
    // Replaces the page's inputs with one of each kind, plus two pairs that differ only by case (D
    // and d, Vmax and vmax). No computation is run on them, so they need not suit the capability.
    cap.page.inputs = {
        field("on", "1", "boolean", "false", ""),
        field("w", "", "choice", "Hann", "", {"Hann", "Hamming"}, false),
        field("N", "1", "number", "4", ""),
        field("R", "ohm", "number", "50", "ohm"),
        field("x", "", "vector", "1, 2", ""),
        field("D", "m", "number", "3.5", "mm"),
        field("d", "m", "number", "1", "mm"),
        field("Vmax", "V", "number", "5", "V"),
        field("vmax", "m/s", "number", "2", "m/s"),
    };
    // A number field holds at most 300 characters, as its editor does; a list is not bounded.
    std::string page_of_words;
    // The phrase has 22 characters, so 4546 copies are needed to pass 100,000, giving 100,012. The
    // text ends in a blank, which is why the vector row below expects one character less: the
    // stored value is trimmed.
    while (page_of_words.size() < 100'000)
        page_of_words += "frequency of the tone ";
    // Each "é" is one character but two bytes in UTF-8, so `bound` has exactly 300 characters in
    // 600 bytes. A limit counted in bytes would refuse it; one more "1" makes 301 characters and
    // must be refused.
    std::string bound;
    for (int i = 0; i < 300; ++i)
        bound += "\u00e9";
    // The expected texts are views, so page_of_words and `bound` must stay alive and unchanged
    // until the loop is done.
    struct Case {
        K::Set set;
        std::string_view symbol;
        std::string_view message; // empty: succeeds
        std::string_view value, unit;
    };
    // The rows run in order on one page, and a refused row expects what an earlier row left. For
    // example "yes" for `on` is refused and the value is still "true" from the row before.
    // "Default" empties the optional `w`, yet is refused for the required `on`. Moving a row can
    // therefore break those after it.
    const Case cases[] = {
        {{"on", "TRUE", {}}, "on", "", "true", ""},
        {{"on", "yes", {}}, "on", "on is one of: true, false", "true", ""},
        {{"on", "default", {}}, "on", "on is one of: true, false", "true", ""}, // required
        {{"W", "hamming", {}}, "w", "", "Hamming", ""},
        {{"W", "kaiser", {}}, "w", "W is one of: Hann, Hamming", "Hamming", ""},
        {{"w", "Default", {}}, "w", "", "", ""},
        {{"N", "8 m", {}}, "N", "", "8 m", ""},             // dimensionless: not split
        {{"N", "16", "m"}, "N", "N has no unit", "16", ""}, // the value stays stored
        {{"R", "120 ohm", {}}, "R", "", "120", "ohm"},
        {{"R", "1 kohm", {}}, "R", "", "1", "kohm"},
        {{"R", page_of_words, {}}, "R", "the value of R is longer than 300 characters", "1", "kohm"},
        {{"N", bound, {}}, "N", "", bound, ""}, // characters, not bytes
        {{"N", bound + "1", {}}, "N", "the value of N is longer than 300 characters", bound, ""},
        {{"x", page_of_words, {}},
         "x",
         "",
         std::string_view(page_of_words).substr(0, page_of_words.size() - 1),
         ""},
        // Symbols that differ only by case: the one spelt so; another case only when it fits one input.
        {{"D", "3 mm", {}}, "D", "", "3", "mm"},
        {{"d", "2 mm", {}}, "d", "", "2", "mm"},
        {{"VMAX", "7 V", {}},
         "Vmax",
         "\"VMAX\" could be any of the inputs Vmax, vmax: write the symbol as shown, capitals and all",
         "5",
         "V"},
    };
    for (const Case &c : cases) {
        // Cleared before each row; otherwise the time set by an earlier success would make a
        // refusal look as if it had scheduled a computation.
        app.edit_time.reset();
        auto done = run_action_detail(app, port, c.set);
        EXPECT_EQ(done ? std::string() : done.error(), c.message) << format_action(c.set);
        // A set that succeeds marks the time of the edit, and a refused one does not. This holds
        // for the refused unit of N as well, although its value 16 has been stored.
        EXPECT_EQ(app.edit_time.has_value(), c.message.empty()) << format_action(c.set);
        // Looked up by the exact symbol in the row, not by the name given to the action, so "W" is
        // checked on `w` and "VMAX" on `Vmax`.
        const InputField &field = input(c.symbol);
        EXPECT_EQ(field.value, c.value) << format_action(c.set);
        EXPECT_EQ(field.unit, c.unit) << format_action(c.set);
    }
    EXPECT_EQ(input("D").value, "3"); // the set named d left D as it was
}

TEST_F(Executor, FindOnAFormulaAndSetSkipsTheTarget) {
    CapView &cap = open_alias();
    // Turns the procedure page into a formula by its flag alone, which is enough for Find to be
    // allowed.
    cap.page.formula = true;
    EXPECT_EQ(failure(app, port, K::Find{"z"}), "the formula has no symbol \"z\"");
    ASSERT_TRUE(run_action_detail(app, port, K::Find{"FS"}));
    // Find was given "FS", but the target is stored as the input spells it. Later comparisons with
    // input symbols depend on that.
    EXPECT_EQ(cap.page.target, "fs");
    EXPECT_TRUE(cap.edited);
    // The input `fs` is still on the page, but as the target it is what gets solved for. It is
    // refused with the same words as a symbol that does not exist.
    EXPECT_EQ(failure(app, port, K::Set{"fs", "1", std::nullopt}), "the open capability has no input \"fs\"");

    // Gives Reset something to undo: a changed value as well as the changed target.
    ASSERT_TRUE(run_action_detail(app, port, K::Set{"f", "1", {}}));
    ASSERT_TRUE(run_action_detail(app, port, K::Reset{}));
    EXPECT_EQ(input("f").value, input("f").example_value);
    EXPECT_EQ(cap.page.target, cap.page.default_target);
    EXPECT_FALSE(cap.edited);
    // Find and Set left the generation at 0, waiting for the edit's delay. Reset computes at once,
    // which makes it 1 and puts one worker message on its way for await_workers.
    EXPECT_EQ(app.compute_generation, 1u);
    await_workers(app, 1);
}

TEST_F(Executor, ChooseCountsFromOne) {
    EXPECT_EQ(failure(app, port, K::Choose{1}), "there are no search results (search first)");
    auto searched = run_action_detail(app, port, K::Search{"alias frequency"});
    ASSERT_TRUE(searched);
    const quvo::Json *count = searched->find("results");
    ASSERT_NE(count, nullptr);
    // The same search called directly, with a limit of 60, gives the expected count. The test thus
    // does not depend on how many capabilities the catalogue happens to match.
    const std::size_t n = search("alias frequency", 60).size();
    ASSERT_GE(n, 1u);
    EXPECT_EQ(quvo::json_write(*searched), fmt::format("{{\"results\":{}}}", n));
    // Both ends of the range are tried: valid choices run from 1 to n, so 0 and n + 1 are refused,
    // each message naming the count and the number given.
    EXPECT_EQ(failure(app, port, K::Choose{0}), fmt::format("there are {} search results, not 0", n));
    EXPECT_EQ(failure(app, port, K::Choose{n + 1}),
              fmt::format("there are {} search results, not {}", n, n + 1));

    app.closest = ClosestBlock{"not read", {}};
    ASSERT_TRUE(run_action_detail(app, port, K::Choose{1}));
    // Choice 1 is kept as index 0. The user's numbers start at one, the stored ones at zero.
    EXPECT_EQ(app.search_selected, 0u);
    // The list of closest capabilities set just above belongs to a question not read, and opening
    // a result clears it.
    EXPECT_FALSE(app.closest);
    ASSERT_NE(app.cap(), nullptr);
    EXPECT_EQ(app.cap()->key, search("alias frequency", 60)[0].key);
    await_workers(app, 1);

    // Blanks are stored as typed and find nothing.
    auto blank = run_action_detail(app, port, K::Search{"   "});
    ASSERT_TRUE(blank);
    // A search without results still succeeds and reports a count of 0; it is Choose that would
    // then be refused.
    EXPECT_EQ(quvo::json_write(*blank), "{\"results\":0}");
    EXPECT_EQ(app.search_text, "   ");
}

TEST_F(Executor, OpenByNamesAndHome) {
    // The model is looked up first, so an unknown model is reported even though "x" is no
    // capability either.
    EXPECT_EQ(failure(app, port, K::Open{"Acoustics", "x"}), "no model \"Acoustics\" in this app");
    EXPECT_EQ(failure(app, port, K::Open{"signal processing", std::string("warp")}),
              "no capability \"warp\" in Signal Processing");
    EXPECT_EQ(app.compute_generation, 0u);

    app.closest = ClosestBlock{"not read", {}};
    ASSERT_TRUE(run_action_detail(app, port, K::Open{"Signal-Processing", std::string("Alias Frequency")}));
    ASSERT_NE(app.cap(), nullptr);
    EXPECT_EQ(app.cap()->key, "alias_frequency");
    EXPECT_FALSE(app.closest);
    // The navigation list has no recorded rows yet, so the entry does not count as visible and a
    // scroll to it is requested.
    EXPECT_EQ(app.reveal, (CapKey{"signal_processing", "alias_frequency"}));
    await_workers(app, 1);

    // An entry already visible in the navigation list is not scrolled to.
    app.last_regions.items.push_back(nav_row("signal_processing/period_from_frequency", true));
    ASSERT_TRUE(
        run_action_detail(app, port, K::Open{"signal_processing", std::string("period_from_frequency")}));
    EXPECT_EQ(app.cap()->key, "period_from_frequency");
    // The request for alias_frequency was still pending from the first Open. This one must clear
    // it as well as make none of its own, or the list would scroll to the wrong entry.
    EXPECT_FALSE(app.reveal);
    await_workers(app, 1);

    ASSERT_TRUE(run_action_detail(app, port, K::Open{"signal_processing", {}}));
    // Open without a capability shows the home page and asks for the model's own entry, which is
    // the key with an empty second half. Nothing is computed, so there is no message to wait for.
    EXPECT_TRUE(std::holds_alternative<ViewHome>(app.view));
    EXPECT_EQ(app.reveal, (CapKey{"signal_processing", ""}));

    open_alias();
    app.closest = ClosestBlock{"not read", {}};
    ASSERT_TRUE(run_action_detail(app, port, K::Home{}));
    EXPECT_TRUE(std::holds_alternative<ViewHome>(app.view));
    EXPECT_FALSE(app.closest);
    // Home has dropped the page opened before it, so Compute is refused as it was at the start.
    EXPECT_EQ(failure(app, port, K::Compute{}), "no capability is open (open one first)");
}

TEST_F(Executor, FiguresCycleAndEnlarge) {
    open_alias();
    EXPECT_EQ(failure(app, port, K::NextFigure{}), "there is no figure on screen");
    add_figures({"Spectrum", "Folding diagram", "Sampled wave"});
    // The cursor starts at 0, so three steps over three figures give 1, 2 and then 0 again.
    std::vector<std::size_t> seen;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(run_action_detail(app, port, K::NextFigure{}));
        seen.push_back(app.cap()->figure_cursor);
    }
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2, 0}));
    ASSERT_TRUE(run_action_detail(app, port, K::PreviousFigure{}));
    EXPECT_EQ(app.cap()->figure_cursor, 2u);

    // No title is just "diagram", so the word picks the title that holds it: "Folding diagram", at
    // index 1.
    ASSERT_TRUE(run_action_detail(app, port, K::Figure{ItemRef{ItemRef::Title{"diagram"}}}));
    EXPECT_EQ(app.cap()->figure_cursor, 1u);
    EXPECT_EQ(failure(app, port, K::Figure{ItemRef{ItemRef::Index{4}}}), "there is no number 4: 3 on screen");

    // With a figure enlarged, next and previous move the enlarged one and leave the cursor.
    ASSERT_TRUE(run_action_detail(app, port, K::Enlarge{ItemRef{ItemRef::Index{3}}}));
    // Number 3 of the action is index 2. The cursor stays at 1 from the pick by title, so the two
    // positions differ and the next step shows which one moves.
    EXPECT_EQ(app.enlarged, 2u);
    ASSERT_TRUE(run_action_detail(app, port, K::NextFigure{}));
    // From index 2, the last of three, the enlarged figure wraps round to 0.
    EXPECT_EQ(app.enlarged, 0u);
    EXPECT_EQ(app.cap()->figure_cursor, 1u);

    // Close shuts the figure before the About box, then the box, then has nothing left.
    ASSERT_TRUE(run_action_detail(app, port, K::About{}));
    ASSERT_TRUE(run_action_detail(app, port, K::Close{}));
    EXPECT_FALSE(app.enlarged);
    EXPECT_TRUE(app.about_open);
    ASSERT_TRUE(run_action_detail(app, port, K::Close{}));
    EXPECT_FALSE(app.about_open);
    EXPECT_EQ(failure(app, port, K::Close{}), "nothing to close (no enlarged figure, no About box)");
}

TEST_F(Executor, TabsNavThemeScrollResize) {
    CapView &cap = open_alias();
    ASSERT_TRUE(run_action_detail(app, port, K::Tab{PageTab::Explanation}));
    // One Tab action sets the state of both layouts, whichever is on screen: the tab of the narrow
    // page and the side tab of the wide one. Inputs has no side tab, so it changes only the first.
    EXPECT_EQ(cap.narrow_tab, NarrowTab::Explanation);
    EXPECT_TRUE(cap.wide_explanation);
    ASSERT_TRUE(run_action_detail(app, port, K::Tab{PageTab::Inputs}));
    EXPECT_EQ(cap.narrow_tab, NarrowTab::Inputs);
    EXPECT_TRUE(cap.wide_explanation); // the wide layout keeps its side tab
    ASSERT_TRUE(run_action_detail(app, port, K::Tab{PageTab::Figures}));
    EXPECT_FALSE(cap.wide_explanation);

    // `before` is the user's stored choice. When it is empty, Toggle starts from what the width
    // implies: shown from 900 up, hidden below. So 900 toggles to false, while 899.5 toggles to
    // true.
    struct NavCase {
        float width;
        std::optional<bool> before;
        NavChoice choice;
        bool after;
    };
    const NavCase nav[] = {
        {1200, std::nullopt, NavChoice::Toggle, false}, {800, std::nullopt, NavChoice::Toggle, true},
        {900, std::nullopt, NavChoice::Toggle, false},  {899.5f, std::nullopt, NavChoice::Toggle, true},
        {1200, false, NavChoice::Toggle, true},         {800, true, NavChoice::Toggle, false},
        {800, std::nullopt, NavChoice::Show, true},     {1200, true, NavChoice::Hide, false},
    };
    for (const NavCase &c : nav) {
        // Each row gets its own port because the width is read from it; the app is shared, so
        // nav_visible is set anew for each row.
        HeadlessPort sized{c.width, 700.0f};
        app.nav_visible = c.before;
        ASSERT_TRUE(run_action_detail(app, sized, K::Nav{c.choice}));
        EXPECT_EQ(app.nav_visible, c.after) << c.width;
    }

    app.dark = true;
    ASSERT_TRUE(run_action_detail(app, port, K::Theme{ThemeChoice::Toggle}));
    EXPECT_FALSE(app.dark);
    ASSERT_TRUE(run_action_detail(app, port, K::Theme{ThemeChoice::Light}));
    EXPECT_FALSE(app.dark);
    app.automation_active = true;
    // GetIO reads the current ImGui context, and the loop above made ports of its own. This port's
    // context is therefore chosen before its settings are changed or read.
    ImGui::SetCurrentContext(port.context());
    // Starts as true so that the false below can only come from the Theme action, which must keep
    // the text cursor from blinking while automation is active.
    ImGui::GetIO().ConfigInputTextCursorBlink = true;
    ASSERT_TRUE(run_action_detail(app, port, K::Theme{ThemeChoice::Dark}));
    EXPECT_TRUE(app.dark);
    EXPECT_FALSE(ImGui::GetIO().ConfigInputTextCursorBlink);

    // Only regions of the frame already drawn count, by exact name; "home" scrolls the model page.
    app.regions.rects["inputs"] = Rect{0, 0, 10, 10};
    EXPECT_EQ(failure(app, port, K::Scroll{"inputs", ScrollAmount{ScrollAmount::Top{}}}),
              "the inputs region is not on screen");
    EXPECT_EQ(failure(app, port, K::Scroll{"home", ScrollAmount{ScrollAmount::Top{}}}),
              "the home region is not on screen");
    // The same rectangle put in `regions` above was refused; in last_regions, the finished frame,
    // it counts.
    app.last_regions.rects["inputs"] = Rect{0, 0, 10, 10};
    app.last_regions.rects["model"] = Rect{0, 0, 10, 10};
    EXPECT_EQ(failure(app, port, K::Scroll{"Inputs", ScrollAmount{ScrollAmount::Top{}}}),
              "the Inputs region is not on screen");
    ASSERT_TRUE(run_action_detail(app, port, K::Scroll{"inputs", ScrollAmount{ScrollAmount::Bottom{}}}));
    // Scroll moves nothing itself. It leaves a request for a later frame to carry out, so the test
    // looks at the request.
    EXPECT_EQ(app.pending_scroll, (ScrollRequest{"inputs", ScrollAmount{ScrollAmount::Bottom{}}}));
    ASSERT_TRUE(run_action_detail(app, port, K::Scroll{"home", ScrollAmount{ScrollAmount::Top{}}}));
    EXPECT_EQ(app.pending_scroll, (ScrollRequest{"model", ScrollAmount{ScrollAmount::Top{}}}));

    ASSERT_TRUE(run_action_detail(app, port, K::Resize{1024, 640}));
    EXPECT_EQ(port.screen_size(), (std::array<float, 2>{1024, 640}));
}

TEST_F(Executor, CopyAnswerEveryDigitAndUnit) {
    CapView &cap = open_alias();
    EXPECT_EQ(failure(app, port, K::CopyAnswer{}), "there is no answer to copy");
    ComputeResult answer;
    answer.solved = true;
    // The row holds a short form, "3", and the full number. The copy must take the full one,
    // followed by a blank and the unit.
    answer.rows.push_back(AnswerRow{"f_alias", "alias", "3", "3000.000000001", "Hz"});
    cap.answer = answer;
    auto copied = run_action_detail(app, port, K::CopyAnswer{});
    ASSERT_TRUE(copied);
    EXPECT_EQ(quvo::json_write(*copied), "{\"copied\":\"3000.000000001 Hz\"}");
    EXPECT_EQ(port.clipboard_text(), "3000.000000001 Hz");

    // Without a unit the text must end at the last digit, with no blank after it.
    cap.answer->rows[0].unit.clear();
    EXPECT_EQ(answer_copy_text(cap), "3000.000000001");
    // The row is still there, but an unsolved result is not an answer; below, a solved result
    // without rows is refused in the same way.
    cap.answer->solved = false;
    EXPECT_EQ(answer_copy_text(cap).error(), "there is no answer to copy");
    cap.answer->solved = true;
    cap.answer->rows.clear();
    EXPECT_EQ(answer_copy_text(cap).error(), "there is no answer to copy");
}

TEST_F(Executor, AskAndReadings) {
    EXPECT_EQ(failure(app, port, K::Ask{" \t "}), "give a question");
    // A question of blanks is refused before it is numbered, so no answer is awaited for it.
    EXPECT_EQ(app.ask_generation, 0u);
    EXPECT_EQ(failure(app, port, K::Reading{ItemRef{ItemRef::Index{1}}}),
              "no question's reading is on screen");
    EXPECT_EQ(failure(app, port, K::CloseReading{}), "no question's banner is on screen");

    // The closest list of a question not read.
    app.closest = ClosestBlock{"not read",
                               {make_hit("signal_processing", "alias_frequency", "", 1.0f, ""),
                                make_hit("signal_processing", "period_from_frequency", "", 0.5f, "")}};
    EXPECT_EQ(failure(app, port, K::Reading{ItemRef{ItemRef::Index{3}}}),
              "closest capabilities: there is no number 3: 2 on screen");
    // Number 2 picks the second of the closest hits and opens it as a page, which also computes
    // it; hence the one message awaited below.
    ASSERT_TRUE(run_action_detail(app, port, K::Reading{ItemRef{ItemRef::Index{2}}}));
    EXPECT_EQ(app.cap()->key, "period_from_frequency");
    EXPECT_TRUE(app.closest); // stays
    await_workers(app, 1);
    ASSERT_TRUE(run_action_detail(app, port, K::CloseReading{}));
    EXPECT_FALSE(app.closest);

    // A reading's banner on the open page: the other readings leave the open one out.
    Read read;
    read.hit = make_hit("signal_processing", "alias_frequency", "", 1.0f, "");
    read.alternatives = {make_hit("signal_processing", "period_from_frequency", "", 0.5f, "")};
    // A reading alone puts no banner on screen. It also needs reading_key to name the open page,
    // which is set below.
    app.reading = read;
    open_alias();
    app.reading_key = CapKey{"signal_processing", "alias_frequency"};
    EXPECT_EQ(failure(app, port, K::Reading{ItemRef{ItemRef::Index{2}}}),
              "other readings: there is no number 2: 1 on screen");
    ASSERT_TRUE(run_action_detail(app, port, K::Reading{ItemRef{ItemRef::Index{1}}}));
    EXPECT_EQ(app.cap()->key, "period_from_frequency");
    // The key moves on to the page just opened, so the banner stays on screen and CloseReading
    // still has something to close.
    EXPECT_EQ(app.reading_key, (CapKey{"signal_processing", "period_from_frequency"}));
    await_workers(app, 1);
    ASSERT_TRUE(run_action_detail(app, port, K::CloseReading{}));
    EXPECT_FALSE(app.reading_key);
    EXPECT_EQ(failure(app, port, K::CloseReading{}), "no question's banner is on screen");
}

TEST_F(Executor, ComputesTheOpenPage) {
    open_alias();
    // run_action is tried here beside run_action_detail, for a success and for a refusal with the
    // same text.
    ASSERT_TRUE(run_action(app, port, K::Compute{}));
    EXPECT_EQ(app.compute_generation, 1u);
    // The result has to be applied, not just received: `answer` on the page is filled when the
    // worker's message is handled.
    await_answer(app, port);
    ASSERT_TRUE(app.cap()->answer);
    EXPECT_TRUE(app.cap()->answer->solved);
    EXPECT_EQ(run_action(app, port, K::Find{"f"}).error(),
              "this capability is a procedure: its outputs are fixed (find is for a formula)");
}

} // namespace
} // namespace kolvane
