// The printed line of every kind, and reading it back with the text form.
#include "automation/action.hpp"
#include "automation/action_text.hpp"
#include "automation/words.hpp"

#include <gtest/gtest.h>

namespace kolvane {
namespace {

using K = ActionKind;

// A kind and the line it must print. The same rows drive the printing test, the check that no kind
// lacks a row, and the reading back, so a new row also has to survive parse_action_line. The name
// only labels failures.
struct PrintRow {
    const char *name;
    ActionKind kind;
    const char *printed;
};

// One row per kind and per printed variant; each line is what step reports show.
const PrintRow kPrintRows[] = {
    {"home", K::Home{}, "home"},
    {"search", K::Search{"alias"}, "search alias"},
    {"search trailing blanks", K::Search{"alias  \t"}, "search alias"},
    {"search empty", K::Search{""}, "search"},
    {"choose", K::Choose{3}, "choose 3"},
    {"open model", K::Open{"signal_processing", std::nullopt}, "open signal_processing"},
    {"open capability", K::Open{"signal_processing", "alias_frequency"},
     "open signal_processing/alias_frequency"},
    {"ask", K::Ask{"What is the alias?"}, "ask What is the alias?"},
    {"set", K::Set{"R1", "120 ohm", std::nullopt}, "set R1 120 ohm"},
    {"set with unit", K::Set{"R1", "120", "ohm"}, "set R1 120 ohm"},
    {"find", K::Find{"f_s"}, "find f_s"},
    {"compute", K::Compute{}, "compute"},
    {"reset", K::Reset{}, "reset"},
    {"tab inputs", K::Tab{PageTab::Inputs}, "tab inputs"},
    {"tab figures", K::Tab{PageTab::Figures}, "tab figures"},
    {"tab explanation", K::Tab{PageTab::Explanation}, "tab explanation"},
    {"figure index", K::Figure{ItemRef{ItemRef::Index{2}}}, "figure 2"},
    {"figure title", K::Figure{ItemRef{ItemRef::Title{"Pole-zero plot"}}}, "figure Pole-zero plot"},
    {"enlarge", K::Enlarge{ItemRef{ItemRef::Index{1}}}, "enlarge 1"},
    {"next figure", K::NextFigure{}, "next figure"},
    {"previous figure", K::PreviousFigure{}, "previous figure"},
    {"reading", K::Reading{ItemRef{ItemRef::Title{"low pass"}}}, "reading low pass"},
    {"close reading", K::CloseReading{}, "close reading"},
    {"close", K::Close{}, "close"},
    {"about", K::About{}, "about"},
    {"theme light", K::Theme{ThemeChoice::Light}, "theme light"},
    {"theme dark", K::Theme{ThemeChoice::Dark}, "theme dark"},
    {"theme toggle", K::Theme{ThemeChoice::Toggle}, "theme toggle"},
    {"nav hide", K::Nav{NavChoice::Hide}, "nav hide"},
    {"nav show", K::Nav{NavChoice::Show}, "nav show"},
    {"nav toggle", K::Nav{NavChoice::Toggle}, "nav toggle"},
    {"scroll by", K::Scroll{"answer", ScrollAmount{ScrollAmount::By{-300}}}, "scroll answer -300"},
    {"scroll fraction", K::Scroll{"inputs", ScrollAmount{ScrollAmount::By{0.5f}}}, "scroll inputs 0.5"},
    {"scroll top", K::Scroll{"home", ScrollAmount{ScrollAmount::Top{}}}, "scroll home top"},
    {"scroll bottom", K::Scroll{"model", ScrollAmount{ScrollAmount::Bottom{}}}, "scroll model bottom"},
    {"resize", K::Resize{1600, 1000}, "resize 1600x1000"},
    {"resize fraction", K::Resize{1280.5f, 720}, "resize 1280.5x720"},
    {"wait", K::Wait{1500}, "wait 1500"},
    {"wait idle", K::WaitIdle{}, "wait idle"},
    {"screenshot", K::Screenshot{"shot.png", std::nullopt}, "screenshot shot.png"},
    {"screenshot region", K::Screenshot{"shot.png", "search_box"}, "screenshot shot.png search_box"},
    {"screenshot blank in file", K::Screenshot{"my shot.png", std::nullopt}, "screenshot my shot.png"},
    {"copy answer", K::CopyAnswer{}, "copy answer"},
    {"state", K::State{}, "state"},
    {"state file", K::State{"state.json"}, "state state.json"},
    {"quit", K::Quit{}, "quit"},
    {"do", K::Intent{"open aliasing", true}, "do open aliasing"},
    {"plan", K::Intent{"open aliasing", false}, "plan open aliasing"},
    {"record start", K::RecordStart{"out.mp4", std::nullopt}, "record start out.mp4"},
    {"record start quoted", K::RecordStart{"my video.mp4", 30}, "record start \"my video.mp4\" 30"},
    {"record stop", K::RecordStop{}, "record stop"},
    {"caption", K::Caption{"Sampling", 2.5f}, "caption \"Sampling\" 2.5s"},
    {"caption no seconds", K::Caption{"Sampling", std::nullopt}, "caption \"Sampling\""},
    {"caption empty", K::Caption{"", std::nullopt}, "caption \"\""},
    {"title with line", K::Title{"Aliasing", "Part 1", std::nullopt, "Aliasing", 4.0f},
     "title \"Aliasing | Part 1\" 4s"},
    {"title alone", K::Title{"Aliasing", "", "spoken", std::nullopt, 4.0f}, "title \"Aliasing\" 4s"},
    {"narrate", K::Narrate{"Hello", "Hi", true}, "narrate Hello"},
    {"chapter", K::Chapter{"Intro"}, "chapter Intro"},
    {"zoom out", K::Zoom{std::nullopt, std::nullopt}, "zoom out"},
    {"zoom out timed", K::Zoom{std::nullopt, 2.0f}, "zoom out 2s"},
    {"zoom region", K::Zoom{"searchbox", 1.5f}, "zoom searchbox 1.5s"},
    {"highlight", K::Highlight{"answer", std::nullopt}, "highlight answer"},
    {"highlight timed", K::Highlight{"answer", 0.25f}, "highlight answer 0.25s"},
};

// The printed form is part of the step-report format: every kind prints exactly its row.
TEST(FormatAction, PrintsEachKind) {
    for (const PrintRow &row : kPrintRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(format_action(row.kind), row.printed);
    }
}

// Catches a kind added without a printed line: the kinds of the rows are ticked off by their
// index, and an index left unticked fails with its number.
TEST(FormatAction, EveryKindHasARow) {
    // One flag for each alternative, so the index of a row's kind stays below the size and the
    // unchecked [] is in range.
    std::vector<bool> seen(ActionKind::count, false);
    for (const PrintRow &row : kPrintRows)
        seen[row.kind.index()] = true;
    // EXPECT keeps the loop going, so one run lists each kind that still lacks a row.
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_TRUE(seen[i]) << "kind " << i;
}

TEST(FormatAction, ListKeepsOrderAndLength) {
    // No actions give an empty list, not a list with one empty line.
    EXPECT_TRUE(format_actions({}).empty());
    EXPECT_EQ(format_actions({K::Home{}, K::Wait{10}, K::Compute{}}),
              (std::vector<std::string>{"home", "wait 10", "compute"}));
}

// quote_if_spaced adds quotes when there is white space inside, and seconds_suffix brings its own
// leading blank, so a caller can append it without asking whether a time was given.
TEST(FormatAction, Helpers) {
    EXPECT_EQ(quote_if_spaced("out.mp4"), "out.mp4");
    // The quotes keep such a name one argument when the line is read: record start "my video.mp4"
    // 30 comes back with the file and the 30 apart.
    EXPECT_EQ(quote_if_spaced("my video.mp4"), "\"my video.mp4\"");
    EXPECT_EQ(quote_if_spaced("a\u3000b"), "\"a\u3000b\""); // ideographic space is white space
    // The literal is split because a hex escape takes in all the hex digits that follow: written
    // in one piece, the escape would swallow the b.
    EXPECT_EQ(quote_if_spaced("a\x1f"
                              "b"),
              "a\x1f"
              "b");                                             // a separator control is not
    EXPECT_EQ(quote_if_spaced("say \"hi\""), "\"say \"hi\"\""); // nothing is escaped
    EXPECT_EQ(seconds_suffix(std::nullopt), "");
    EXPECT_EQ(seconds_suffix(2.0f), " 2s");
    // Prints the short form 0.1, although the nearest float is slightly larger. Whole seconds get
    // no decimals, as 2s and 600s show.
    EXPECT_EQ(seconds_suffix(0.1f), " 0.1s");
    EXPECT_EQ(seconds_suffix(600.0f), " 600s");
}

// Reading a printed line gives back the same kind, apart from what the text form cannot carry.
TEST(FormatAction, ReadsBackWithTheTextForm) {
    for (const PrintRow &row : kPrintRows) {
        SCOPED_TRACE(row.name);
        // The path is kind, line, kind. What the line cannot carry is adjusted in a copy of the
        // row below, and whatever else differs is a failure.
        auto back = parse_action_line(format_action(row.kind));
        ASSERT_TRUE(back.has_value()) << back.error();
        // A copy, because the table is const and shared with the other tests. The get_if pointers
        // below point into this copy, so writing through them changes what is expected.
        ActionKind expected = row.kind;
        // Printing drops the trailing blanks, so a query of "alias" followed by blanks and a tab
        // can only come back as "alias".
        if (auto *search = std::get_if<K::Search>(&expected.value))
            search->query = std::string(trim(search->query));
        // The text form has no separate place for a unit: R1, 120 and ohm print as set R1 120 ohm,
        // and reading takes the rest after the name as the value, "120 ohm", with no unit.
        if (auto *set = std::get_if<K::Set>(&expected.value); set && set->unit) {
            set->value += " " + *set->unit;
            set->unit.reset();
        }
        // The line carries the title, the line under it and the seconds. The reader gives no
        // narration and sets the chapter to the title, so the row without a chapter also expects
        // "Aliasing" here.
        if (auto *title = std::get_if<K::Title>(&expected.value)) {
            title->narrate.reset();
            title->chapter = title->title;
        }
        // The line holds just the spoken text: narrate Hello loses the caption "Hi" and the block
        // flag, and reading it gives no caption and no blocking.
        if (auto *narrate = std::get_if<K::Narrate>(&expected.value)) {
            narrate->caption.reset();
            narrate->block = false;
        }
        // Matched by file name because the other screenshot rows read back unchanged. Unlike
        // record start, the screenshot line prints its file without quotes.
        if (auto *shot = std::get_if<K::Screenshot>(&expected.value); shot && shot->file == "my shot.png") {
            expected = K::Screenshot{"my", "shot.png"}; // a file with a blank splits at it
        }
        // On a mismatch, the line printed from the kind that was read helps to show where the two
        // part.
        EXPECT_EQ(*back, expected) << format_action(*back);
    }
}

} // namespace
} // namespace kolvane
