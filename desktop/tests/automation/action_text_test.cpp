// Reading one line of the text form: each verb's arguments and its messages.
#include "automation/action_text.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kolvane {
namespace {

using K = ActionKind;

// A line and the kind it must give. The text form yields a kind alone, with no hold or wait flag,
// so there is nothing else to compare.
struct LineRow {
    const char *line;
    ActionKind kind;
};

// Verbs compare without case, and several that take no argument ignore further words: HOME please,
// compute now and record END now are accepted. That leniency has limits, since next page and copy
// figure are unknown actions in the Messages table. Short forms lead to the same kinds: prev,
// exit, copy and say.
TEST(ParseActionLine, ReadsVerbs) {
    // Region names are treated in three ways: scroll turns them to lower case, so "Inputs" gives
    // inputs; zoom and highlight remove blanks but keep case, so Search Box gives SearchBox;
    // screenshot keeps search box as typed. A closing time is split off a caption when text stands
    // before it: caption Nyquist rate 3s lasts 3 seconds, but caption 3s is the text "3s". In set,
    // a separate = is dropped and the rest of the line is the value, unit included. Quotes keep a
    // name with blanks together, as in set "sample rate" 8 kHz. A trailing slash in open means no
    // capability.
    const LineRow rows[] = {
        {"HOME please", K::Home{}},
        {"Quit now", K::Quit{}},
        {"exit", K::Quit{}},
        {"search", K::Search{""}},
        {"search  low pass  ", K::Search{"low pass"}},
        {"choose +3", K::Choose{3}},
        {"open signal_processing", K::Open{"signal_processing", std::nullopt}},
        {"open signal_processing/alias_frequency", K::Open{"signal_processing", "alias_frequency"}},
        {"open signal_processing/", K::Open{"signal_processing", std::nullopt}},
        {"open a / b", K::Open{"a", "b"}},
        {"ask  What is it? ", K::Ask{"What is it?"}},
        {"set R1 120 ohm", K::Set{"R1", "120 ohm", std::nullopt}},
        {"set R1 = 120", K::Set{"R1", "120", std::nullopt}},
        {"set \"sample rate\" 8 kHz", K::Set{"sample rate", "8 kHz", std::nullopt}},
        {"find f_s", K::Find{"f_s"}},
        {"compute now", K::Compute{}},
        {"reset", K::Reset{}},
        {"tab Explanation", K::Tab{PageTab::Explanation}},
        {"figure 2", K::Figure{ItemRef{ItemRef::Index{2}}}},
        {"Figure Pole-zero plot", K::Figure{ItemRef{ItemRef::Title{"Pole-zero plot"}}}},
        {"enlarge 1", K::Enlarge{ItemRef{ItemRef::Index{1}}}},
        {"next", K::NextFigure{}},
        {"next Figure", K::NextFigure{}},
        {"prev", K::PreviousFigure{}},
        {"previous figure", K::PreviousFigure{}},
        {"reading 2", K::Reading{ItemRef{ItemRef::Index{2}}}},
        {"close", K::Close{}},
        {"close reading", K::CloseReading{}},
        {"close banner", K::CloseReading{}},
        {"close Question", K::CloseReading{}},
        {"about", K::About{}},
        {"theme", K::Theme{ThemeChoice::Toggle}},
        {"theme dark", K::Theme{ThemeChoice::Dark}},
        {"toggle Theme", K::Theme{ThemeChoice::Toggle}},
        {"toggle navigation", K::Nav{NavChoice::Toggle}},
        {"nav", K::Nav{NavChoice::Toggle}},
        {"navigation off", K::Nav{NavChoice::Hide}},
        {"scroll answer -300", K::Scroll{"answer", ScrollAmount{ScrollAmount::By{-300}}}},
        {"scroll \"Inputs\" bottom", K::Scroll{"inputs", ScrollAmount{ScrollAmount::Bottom{}}}},
        {"resize 1600x1000", K::Resize{1600, 1000}},
        {"wait", K::WaitIdle{}},
        {"wait idle", K::WaitIdle{}},
        {"WAIT IDLE", K::WaitIdle{}},
        {"wait 2s", K::Wait{2000}},
        {"screenshot shot.jpg search box", K::Screenshot{"shot.jpg", "search box"}},
        {"screenshot \"my shot.png\"", K::Screenshot{"my shot.png", std::nullopt}},
        {"copy", K::CopyAnswer{}},
        {"copy answer", K::CopyAnswer{}},
        {"state", K::State{}},
        {"state  out/s.json ", K::State{"out/s.json"}},
        {"do open aliasing", K::Intent{"open aliasing", true}},
        {"intent open aliasing", K::Intent{"open aliasing", true}},
        {"plan open aliasing", K::Intent{"open aliasing", false}},
        {"record start out.mp4", K::RecordStart{"out.mp4", std::nullopt}},
        {"record start out.mp4 30", K::RecordStart{"out.mp4", 30}},
        {"record start out.mp4 30fps", K::RecordStart{"out.mp4", 30}},
        {"record start \"my video.mp4\" 30 fps", K::RecordStart{"my video.mp4", 30}},
        {"record stop", K::RecordStop{}},
        {"record END now", K::RecordStop{}},
        {"caption", K::Caption{"", std::nullopt}},
        {"caption 3s", K::Caption{"3s", std::nullopt}},
        {"caption Nyquist rate 3s", K::Caption{"Nyquist rate", 3.0f}},
        {"caption \"Sampling at 10 kHz\" 3s", K::Caption{"Sampling at 10 kHz", 3.0f}},
        {"title \"Aliasing | Part 1\" 4s", K::Title{"Aliasing", "Part 1", std::nullopt, "Aliasing", 4.0f}},
        {"title Aliasing 4s", K::Title{"Aliasing", "", std::nullopt, "Aliasing", 4.0f}},
        {"narrate Hello there", K::Narrate{"Hello there", std::nullopt, false}},
        {"say Hello", K::Narrate{"Hello", std::nullopt, false}},
        {"chapter Intro", K::Chapter{"Intro"}},
        {"zoom out 2s", K::Zoom{std::nullopt, 2.0f}},
        {"zoom RESET", K::Zoom{std::nullopt, std::nullopt}},
        {"zoom window", K::Zoom{std::nullopt, std::nullopt}},
        {"zoom search box 1.5s", K::Zoom{"searchbox", 1.5f}},
        {"zoom Search Box", K::Zoom{"SearchBox", std::nullopt}},
        {"highlight \"answer panel\" 2s", K::Highlight{"answerpanel", 2.0f}},
    };
    for (const LineRow &row : rows) {
        SCOPED_TRACE(row.line);
        auto kind = parse_action_line(row.line);
        // Ends the test with the reader's message when a line is refused, since *kind below needs
        // a value.
        ASSERT_TRUE(kind.has_value()) << kind.error();
        // Compares the alternative and its fields together: wait 2s has to be a Wait, and it has
        // to hold 2000, in milliseconds.
        EXPECT_EQ(*kind, row.kind);
    }
}

// An unknown line is quoted whole with its outer blanks removed, as the row with next page shows.
// JSON is not understood here: an object is just an unknown verb, so a caller that accepts both
// forms must choose the reader first.
TEST(ParseActionLine, Messages) {
    // Kept apart from LineRow because a refused line has a message and no kind.
    struct Row {
        const char *line;
        const char *message;
    };
    // A line whose first word is a pair of empty quotes counts as empty, even with home after it.
    // set R1=120 fails because the = is not apart, which leaves one word and no value; set R1 =
    // fails since nothing follows the sign. title | Part 1 is refused, as the line under a title
    // cannot stand alone. zoom needs a region here, although the JSON form reads a missing one as
    // zooming out. Limits are tried from outside: choose 0, a width of 639 where 640 is the least,
    // 200 frames where 120 is the most. toggle quotes its word in lower case, so Sound comes back
    // as sound.
    const Row rows[] = {
        {"", "empty action"},
        {"   \t ", "empty action"},
        {"\"\" home", "empty action"},
        {"fly home", "unknown action \"fly home\" (docs/DESKTOP_AUTOMATION.md lists them)"},
        {"  next page ", "unknown action \"next page\" (docs/DESKTOP_AUTOMATION.md lists them)"},
        {"copy figure", "unknown action \"copy figure\" (docs/DESKTOP_AUTOMATION.md lists them)"},
        {"{\"action\": \"home\"}",
         "unknown action \"{\"action\": \"home\"}\" (docs/DESKTOP_AUTOMATION.md lists them)"},
        {"ask", "give a question"},
        {"do  ", "give a sentence"},
        {"plan", "give a sentence"},
        {"open", "give a model, or model/capability"},
        {"find", "give the symbol to find"},
        {"narrate", "give the text to narrate"},
        {"chapter", "give the chapter's title"},
        {"set R1=120", "set <input> <value> [unit]"},
        {"set R1 =", "set <input> <value> [unit]"},
        {"set", "set <input> <value> [unit]"},
        {"choose 0", "choose <n>: the number of a search result, from 1"},
        {"choose two", "choose <n>: the number of a search result, from 1"},
        {"choose", "choose <n>: the number of a search result, from 1"},
        {"figure 0", "numbers count from 1"},
        {"reading", "give a number (from 1) or words of a title"},
        {"close figure", "close \"figure\": use close, or close reading"},
        {"toggle", "toggle \"\": use toggle nav or toggle theme"},
        {"toggle Sound", "toggle \"sound\": use toggle nav or toggle theme"},
        {"tab", "\"\": use inputs, figures or explanation"},
        {"wait 11m", "\"11m\": wait idle, or a time such as 500, 500ms or 2s (at most 10 minutes)"},
        {"scroll answer", "\"\": give points (positive scrolls down), top or bottom"},
        {"scroll footer 100",
         "\"footer\" does not scroll: use one of navigation, home, model, answer, inputs, "
         "explanation"},
        {"resize 639x480", "639x480: the window is between 640x480 and 7680x4320"},
        {"screenshot", "screenshot <file.png> [region]"},
        {"record start", "record start <file.mp4> [fps]"},
        {"record pause", "record start <file.mp4> [fps], or record stop"},
        {"record", "record start <file.mp4> [fps], or record stop"},
        {"record start out.mp4 200", "\"200\": frames a second, 1 to 120"},
        {"caption \"open", "the text has no closing quote"},
        {"title", "title <text> [| <line under it>] [seconds, e.g. 3s]"},
        {"title | Part 1", "title <text> [| <line under it>] [seconds, e.g. 3s]"},
        {"zoom", "zoom <region> [seconds], or zoom out [seconds]"},
        {"highlight", "highlight <region> [seconds]"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.line);
        auto kind = parse_action_line(row.line);
        // Reading error() needs a failed result; a line that is accepted by mistake stops the test
        // here, labelled by the trace.
        ASSERT_FALSE(kind.has_value());
        // The whole text is compared, so the quoted words and the limits inside a message are
        // checked too.
        EXPECT_EQ(kind.error(), row.message);
    }
}

} // namespace
} // namespace kolvane
