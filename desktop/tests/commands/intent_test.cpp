// Whole sentences through read_intent over small snapshots: clause tests, the chain, model updates.
#include "commands/intent.hpp"
#include "command_test_support.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace kolvane::intent {
namespace {

// The sentence's outcome as the clause tests write it.
std::string run(std::string_view sentence, const quvo::Json &snapshot) {
    // The visitor is compiled for each alternative of the outcome, so each one has to convert to a
    // ClauseResult. Wrapped that way, whole sentences are written by the same outcome() as single
    // clauses and the expected texts look alike.
    IntentOutcome o = read_intent(sentence, snapshot);
    return std::visit([](const auto &value) { return outcome(ClauseResult{value}); }, o.value);
}

// A std::string, so that the expected replies below can be joined to it with +.
const std::string kHelp(help_text);

// The dark theme is the starting point for the theme cases, which is why a toggle gives light.
// There is no capability, answer or figure here, so clauses that need one are refused on this
// snapshot.
const char *const kHome = R"({"view":"home","window":{"theme":"dark"},"app":{"version":"0.9.1"},
    "rects":{"navigation":{},"search_box":{}}})";

// A capability page with figures; rects list what the snapshot saw on screen.
const char *const kPage = R"({
  "view":"capability","window":{"theme":"dark"},"model":{"id":"bjt"},
  "capability":{"open":"bjt/amplifier","name":"Amplifier","tab":"inputs"},
  "inputs":{"fields":[
    {"symbol":"R1","meaning":"collector resistance","value":"4700","unit":"ohm","type":"number"},
    {"symbol":"RC","meaning":"load resistance","value":"4.7","unit":"kohm","type":"number"},
    {"symbol":"VCC","meaning":"supply voltage","value":"12","unit":"V","type":"number"},
    {"symbol":"N","meaning":"stage count","value":"3","unit":"","type":"integer"},
    {"symbol":"window","meaning":"window","value":"Hann","type":"choice","choices":["Hann","Hanning"]},
    {"symbol":"EN","meaning":"enabled","value":"true","type":"boolean"}]},
  "answer":{"state":"solved","values":[
    {"symbol":"fc","meaning":"cutoff frequency","value":"1000","unit":"Hz"},
    {"symbol":"fc_hz","meaning":"cutoff frequency in hertz","value":"1000","unit":"Hz"}]},
  "figures":{"items":[{"title":"Impulse response"},{"title":"Step response"},{"title":"Gain"}]},
  "explanation":{"text":"The corner sits where the resistance meets the capacitance."},
  "rects":{"inputs":{},"answer":{},"figures":{},"figure:1":{},"figure:2":{},"figure:3":{}},
  "app":{"version":"0.9.1"},"path":[{"name":"BJT"},{"name":"Amplifier"}]})";

// Blank input and input that is not understood get different replies, both ending in the help
// text. "please" alone is not blank: it is quoted back as not understood.
TEST(ReadIntent, EmptyAndUnderstoodNothing) {
    quvo::Json home = doc(kHome);
    EXPECT_EQ(run("", home), "reply: Say what to do. " + kHelp);
    // A tab and a no-break space count as blank, just like a plain space.
    EXPECT_EQ(run(" \t\u00a0 ", home), "reply: Say what to do. " + kHelp);
    EXPECT_EQ(run("please", home), "reply: Not understood: \"please\". " + kHelp);
    EXPECT_EQ(run("start", home), "reply: Not understood: \"start\". " + kHelp);
    // Pins the length of the help text, so an edit to that text has to change this number as well.
    EXPECT_EQ(help_text.size(), 604u);
}

// Near misses stand beside the commands they resemble: "switch the theme" toggles it but "switch
// the figure colors" does not, and "it is dark in here" is no request for dark mode. An expected
// text starting with " | " is a note without any action, since outcome() puts that mark before
// each note.
TEST(ReadIntent, FixedClauseTests) {
    quvo::Json home = doc(kHome), page = doc(kPage);
    // The small snapshots hold just the keys their clauses look at. Here the enlarged figure makes
    // "never mind" a close, where the home page answers that there is nothing to close.
    quvo::Json enlarged = doc(R"({"view":"capability","enlarged":{"index":2}})");
    // Going back climbs one level at a time: from a capability to its model, from a model page to
    // home, and at home there is only a note.
    quvo::Json model_page = doc(R"({"view":"model","model":{"id":"signal_processing"}})");
    // An empty list of other readings still counts as a banner on screen, so "close" and "hide the
    // banner" apply to it.
    quvo::Json banner = doc(R"({"view":"home","reading":{"other_readings":[]}})");
    struct Case {
        std::string_view sentence;
        const quvo::Json &snapshot;
        // Owns its text because some rows are built from kHelp with +; a view of such a temporary
        // would dangle once the table is initialized.
        std::string result;
    } cases[] = {
        {"help", home, " | " + kHelp},
        {"please quit, thanks", home, "quit"},
        {"close the window", page, "quit"},
        {"turn off dark mode", home, "theme light"},
        {"dark mode", home, "theme dark"},
        {"switch the theme", home, "theme toggle"},
        {"switch the figure colors", home, "reply: Not understood: \"switch the figure colors\". " + kHelp},
        {"it is dark in here", home, "reply: Not understood: \"it is dark in here\". " + kHelp},
        {"version", home, " | This is KOLVANE 0.9.1."},
        {"go to the start", page, "home"},
        {"take me home", page, "home"},
        {"main page", page, "home"},
        {"hide the menu", home, "nav hide"},
        {"show the sidebar", home, "nav show"},
        {"toggle the navigation panel", home, "nav toggle"},
        {"about", home, "about"},
        {"which version is this", home, " | This is KOLVANE 0.9.1."},
        {"copy", page, "copy answer"},
        {"copy the answer", home, "reply: there is no answer to copy (open a capability first)"},
        {"take me home and copy", page, "reply: there is no answer to copy (open a capability first)"},
        {"never mind", enlarged, "close"},
        {"never mind", home, "reply: nothing to close: no figure is enlarged and the About box is not open"},
        {"back", page, "open bjt"},
        {"back", model_page, "home"},
        {"back", home, " | This is the home page already."},
        {"close", banner, "close reading"},
        {"hide the banner", home, "reply: no question's banner is on screen"},
        {"hide the banner", banner, "close reading"},
        {"about and then close it", home, "about, close"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(run(c.sentence, c.snapshot), c.result) << c.sentence;
}

// Each clause's actions change the model the next clause reads.
TEST(ReadIntent, LaterClausesSeeEarlierActions) {
    // A refusal in a later clause replaces the whole outcome: "go home and compute" gives only the
    // reply, without the home action. After an input is set, the old answer is no longer read out,
    // so "what is the result" adds nothing to "set RC 2 kohm".
    quvo::Json home = doc(kHome), page = doc(kPage);
    // The banner is also there when the sentence was not read. Hiding it twice is refused because
    // the first clause has already removed it from the model, and "close and close" on the About
    // box fails in the same way.
    quvo::Json banner = doc(R"({"view":"home","not_read":{"closest":[]}})");
    quvo::Json about = doc(R"({"view":"home","about":{}})");
    // The last rows are about splitting: the comma in "10,000" does not end a clause, "120Ω" is
    // parted into number and unit without a space, and the sign in "1280×720" is read as an x.
    struct Case {
        std::string_view sentence;
        const quvo::Json &snapshot;
        std::string_view result;
    } cases[] = {
        {"toggle the theme and what is the theme", home, "theme toggle | The light theme."},
        {"light mode and dark mode and what is the theme", home, "theme light, theme dark | The dark theme."},
        {"go home and what is open", page, "home | On screen: the home page."},
        {"go home and compute", page, "reply: no capability is open (open one first)"},
        {"set R1 to 5 and how big is R1", page, "set R1 5 ohm | R1 (collector resistance) is set to 5 ohm."},
        {"set RC to 2 and what is the result", page, "set RC 2 kohm"},
        {"hide the banner and hide the banner", banner, "reply: no question's banner is on screen"},
        {"close and close", about,
         "reply: nothing to close: no figure is enlarged and the About box is not open"},
        {"enlarge figure 3 and make it smaller", page, "enlarge 3, close"},
        {"open the alias frequency and reset", home, "open signal_processing/alias_frequency, reset"},
        {"open the alias frequency and back", home,
         "open signal_processing/alias_frequency, open signal_processing"},
        {"go to signal processing and back", home, "open signal_processing, home"},
        {"set R1 to 120Ω", page, "set R1 120 ohm"},
        {"set R1 to 10,000 ohm", page, "set R1 10000 ohm"},
        {"resize the window to 1280×720", page, "resize 1280x720"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(run(c.sentence, c.snapshot), c.result) << c.sentence;
}

// Checks what becomes of a sentence as a whole: handed on as a question, refused outright, or
// acted on in part.
TEST(ReadIntent, SentenceLevelTests) {
    quvo::Json home = doc(kHome);
    // Two sentences, a statement and a question, that have to reach "ask" together and unchanged,
    // because the question needs the numbers in the statement.
    const std::string sum = "A 7 kHz tone is sampled at 10 kHz. What is the alias frequency?";
    EXPECT_EQ(run(sum, home), "ask " + sum);
    // One forbidden word refuses everything: the first clause could be carried out alone, but no
    // open action comes back.
    EXPECT_EQ(run("open the BJT and uninstall it", home),
              "reply: \"uninstall\" is not something this app does: it computes and shows, offline, and "
              "changes nothing on the computer. " +
                  kHelp);
    // A clause nobody claims is skipped; the others still act.
    EXPECT_EQ(run("dark mode and blah", home), "theme dark");
    // Notes of several clauses are joined with a space.
    EXPECT_EQ(run("which version is this and what is the theme", home),
              " | This is KOLVANE 0.9.1. The dark theme.");
    // A question nothing claims goes to the engine.
    EXPECT_EQ(run("what is the impedance of free space", home), "ask what is the impedance of free space");
}

// The fill constructor of std::string repeats a single char, which is not enough for a letter of
// two bytes in UTF-8.
std::string repeated(std::string_view piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// A runaway sentence is refused before it is read: too many characters, or too many clauses.
TEST(ReadIntent, SentenceBounds) {
    quvo::Json home = doc(kHome);
    // The first clause stands here and the loop starts at 1, so the text ends up with exactly
    // kMaxSentenceClauses clauses. Odd steps add light and even ones dark, hence the expected
    // start "theme dark, theme light".
    std::string clauses = "dark mode";
    for (std::size_t i = 1; i < kMaxSentenceClauses; ++i)
        clauses += i % 2 ? ", light mode" : ", dark mode";
    struct Case {
        const char *name;
        std::string sentence;
        std::string expected;
    };
    // The first row is exactly at the limit, since "dark mode" has 9 characters and the spaces
    // fill the rest. In the row with accented letters, 1000 of them take 2000 bytes, so together
    // with ", dark mode" the text is over 2000 bytes but only 1011 characters long, and it has to
    // be accepted.
    const Case cases[] = {
        {"at the length bound", std::string(kMaxSentenceChars - 9, ' ') + "dark mode", "theme dark"},
        {"one character over", std::string(kMaxSentenceChars - 8, 'x') + " dark mode",
         "reply: The sentence is longer than 2000 characters."},
        {"ten megabytes", std::string(10u << 20, 'a'), "reply: The sentence is longer than 2000 characters."},
        {"characters, not bytes", repeated("\u00e9", kMaxSentenceChars / 2) + ", dark mode", "theme dark"},
        {"clauses at the bound", clauses, "theme dark, theme light"},
        {"one clause over", clauses + ", dark mode", "reply: The sentence has more than 50 clauses."},
    };
    for (const Case &c : cases) {
        // Names the case by its title, as printing the sentence could put ten megabytes into the
        // log.
        SCOPED_TRACE(c.name);
        // Compares only the beginning, so a row need not spell out all fifty theme actions or
        // whatever follows the first sentence of a reply.
        EXPECT_EQ(run(c.sentence, home).substr(0, c.expected.size()), c.expected);
    }
}

// The file name comes from the region unless "called" gives one: the whole window is
// screenshot.png, the inputs are screenshot-inputs.png, and for figure:2 the colon turns into a
// dash. A figure can be named by number or by title; "step response" is the second title in kPage.
TEST(ReadIntent, Screenshots) {
    // kPage lists no rectangle for the search box, so a picture of it is refused there. A missing
    // figure is refused by the count instead: 3 figures, not 7.
    quvo::Json home = doc(kHome), page = doc(kPage);
    struct Case {
        std::string_view sentence;
        const quvo::Json &snapshot;
        std::string_view result;
    } cases[] = {
        {"take a screenshot", home, "screenshot screenshot.png"},
        {"take a screenshot of the whole window called all.png", page, "screenshot all.png"},
        {"screenshot of the answer called result.png", page, "screenshot result.png answer"},
        {"take a screenshot of the 2nd figure", page, "screenshot screenshot-figure-2.png figure:2"},
        {"take a screenshot of the step response", page, "screenshot screenshot-figure-2.png figure:2"},
        {"screenshot the inputs", page, "screenshot screenshot-inputs.png inputs"},
        {"take a screenshot of the search box", page, "reply: the search box is not on screen now"},
        {"take a screenshot of figure 7", page, "reply: there are 3 figures, not 7"},
        {"screenshot of the teapot", page,
         "reply: no part of the window is called \"the teapot\"; a picture can show the window, the answer, "
         "the inputs, the figures, one figure or the explanation"},
        // Enlarging changes what is drawn: the old regions no longer rule the picture out.
        {"enlarge figure 2 and take a screenshot of figure 2", page,
         "enlarge 2, screenshot screenshot-enlarged_figure.png enlarged_figure"},
        {"show the figures and take a screenshot of the search box", page,
         "tab figures, screenshot screenshot-search_box.png search_box"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(run(c.sentence, c.snapshot), c.result) << c.sentence;
}

TEST(ReadIntent, ReadingsAndResults) {
    // The other readings are counted from 1, so with none chosen yet "the next reading" is reading
    // 1. The question "which reading" lists their names and chooses nothing.
    quvo::Json readings = doc(R"({"view":"home","reading":{"other_readings":[{"name":"alias frequency"},
        {"name":"nyquist rate"}]}})");
    EXPECT_EQ(run("the next reading", readings), "reading 1");
    EXPECT_EQ(run("which reading", readings), "reply: which reading: alias frequency; nyquist rate");
    // Two results, so 2 is the last valid choice and 3 is refused with the count.
    quvo::Json results = doc(R"({"view":"home","search":{"text":"x","results":[
        {"name":"A","open":"signal_processing/alias_frequency"},{"name":"B","open":"signal_processing/nyquist_rate"}]}})");
    EXPECT_EQ(run("choose 2", results), "choose 2");
    EXPECT_EQ(run("choose 3", results), "reply: there are 2 search results, not 3");
}

// Nothing in kHome names these capabilities, so the paths come from the catalog the reader uses by
// itself. Renaming an entry there breaks these expectations although the reader has not changed.
TEST(ReadIntent, RealCatalog) {
    quvo::Json home = doc(kHome);
    EXPECT_EQ(run("go to signal processing", home), "open signal_processing");
    EXPECT_EQ(run("open the alias frequency", home), "open signal_processing/alias_frequency");
    // The number is accepted although the snapshot holds no search: the results come from the
    // search clause just before it.
    EXPECT_EQ(run("search for filters and choose 2", home), "search filters, choose 2");
    // The input f belongs to the capability opened by the first clause; the home page has no
    // inputs at all.
    EXPECT_EQ(run("open the alias frequency and set f to 8 kHz", home),
              "open signal_processing/alias_frequency, set f 8 kHz");
    EXPECT_EQ(run("open the alias frequency and show the figures", home),
              "open signal_processing/alias_frequency, tab figures");
    // A capability opened earlier in the sentence is computed before its figures are named.
    EXPECT_EQ(run("open the linear convolution and make it bigger", home),
              "open signal_processing/linear_convolution, enlarge 1");
    EXPECT_EQ(run("open the linear convolution and take a screenshot of figure 1", home),
              "open signal_processing/linear_convolution, screenshot screenshot-figure-1.png figure:1");
    // The count is whatever the pack and the engine draw for it; figure 9 is past it either way.
    const std::string past = run("open the linear convolution and show figure 9", home);
    // Only the two ends are compared, because the number between them depends on the content. The
    // whole text is printed on failure so that it can be seen.
    EXPECT_TRUE(past.starts_with("reply: there are ") && past.ends_with(" figures, not 9")) << past;
    // The chosen result is opened in the model, so the next clause can set its input.
    std::string chosen = run("search for alias frequency and choose 1 and what is f", home);
    // The check stops after "f (", since the meaning and value that follow belong to the catalog.
    EXPECT_TRUE(chosen.starts_with("search alias frequency, choose 1 | f (")) << chosen;
}

// The clause rules again, now from a real snapshot through the whole chain, so a clause taken by
// the wrong recognizer shows up here. "Set R1 to 5 and double it" gives 10 because both the new
// value and what "it" means carry over. The exact meaning "cutoff frequency" picks fc although
// fc_hz begins with the same words, and waits are in milliseconds, so 2 minutes are 120000.
TEST(ReadIntent, PageCommands) {
    quvo::Json home = doc(kHome), page = doc(kPage);
    // The "find" object, even empty, is what lets this page solve for an input. kPage has none, so
    // the same words are not understood there.
    quvo::Json formula = doc(R"({"view":"capability","inputs":{"find":{},"fields":[
        {"symbol":"R2","meaning":"lower resistor","value":"1","unit":"kohm","type":"number"}]}})");
    struct Case {
        std::string_view sentence;
        const quvo::Json &snapshot;
        std::string_view result;
    } cases[] = {
        {"set R1 to 120 ohm", page, "set R1 120 ohm"},
        {"R1 = 4.7 k", page, "set R1 4.7 kohm"},
        {"set N to 4 ohm", page, "reply: N is a pure number: it takes no unit (ohm)"},
        {"set VCC to 2 M", page, "reply: MV is not a unit"},
        {"use 10 V for VCC", page, "set VCC 10 V"},
        {"use VCC for 10 V", page, "set VCC 10 V"},
        {"set the window to hanning", page, "set window Hanning"},
        {"set EN to off", page, "set EN false"},
        {"set R2 to 5", page,
         "reply: the open capability has no input \"R2\": its inputs are R1, RC, VCC, N, "
         "window, EN"},
        {"double RC", page, "set RC 9.4 kohm"},
        {"increase VCC by 10%", page, "set VCC 13.2 V"},
        {"halve N", page, "set N 2"},
        {"make R1 bigger by 1 k", page, "reply: \"k\" is not a unit for R1"},
        {"set R1 to 5 and double it", page, "set R1 5 ohm, set R1 10 ohm"},
        {"what is the cutoff frequency", page, " | Cutoff frequency fc is 1000 Hz."},
        {"how big is R1", page, " | R1 (collector resistance) is set to 4700 ohm."},
        {"what is open?", home, " | On screen: the home page."},
        {"where am i", page, " | On screen: BJT / Amplifier."},
        {"why", home, "reply: no capability is open (open one first)"},
        {"why", page, "tab explanation | The corner sits where the resistance meets the capacitance."},
        {"show all figures", page, "tab figures"},
        {"enlarge the impulse response", page, "enlarge 1"},
        {"figure 5", page, "reply: there are 3 figures, not 5"},
        {"next figure", page, "next figure"},
        {"compute", home, "reply: no capability is open (open one first)"},
        {"compute", page, "compute"},
        {"go back to the worked example", page, "reset"},
        {"solve for R2", formula, "find R2"},
        {"scroll the menu up", page, "scroll navigation -300"},
        {"resize to 1600x1000", page, "resize 1600x1000"},
        {"wait 250 ms", page, "wait 250"},
        {"wait 2 minutes", page, "wait 120000"},
        {"wait until it is done", page, "wait idle"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(run(c.sentence, c.snapshot), c.result) << c.sentence;
    // A page that cannot solve for an input leaves "solve for" to the rest of the reader.
    EXPECT_EQ(run("solve for R2", page), "reply: Not understood: \"solve for R2\". " + kHelp);
}

TEST(ReadIntent, MendedReadings) {
    quvo::Json page = doc(kPage);
    // The choices are numerals, so "16" has to be matched as an option and not taken as a
    // quantity; 17 is a good number but no choice, and the reply lists what is.
    quvo::Json qam = doc(R"({"view":"capability","inputs":{"fields":[
        {"symbol":"M","meaning":"constellation size","value":"4","type":"choice",
         "choices":["4","16","64","256","1024"]}]}})");
    // The two rows fail for different reasons: VCC is infinite before any change, while R1 is
    // finite and only the result, 1e309, is too large for a double.
    quvo::Json infinite = doc(R"({"view":"capability","inputs":{"fields":[
        {"symbol":"VCC","meaning":"supply voltage","value":"inf","unit":"V","type":"number"},
        {"symbol":"R1","meaning":"resistance","value":"1e308","unit":"ohm","type":"number"}]}})");
    EXPECT_EQ(run("set M to 16", qam), "set M 16");
    EXPECT_EQ(run("set M to 17", qam), "reply: M is one of: 4, 16, 64, 256, 1024");
    // No input has been set before, so "it" means a figure, and with none enlarged the first one
    // is taken.
    EXPECT_EQ(run("make it bigger", page), "enlarge 1");
    // The value itself is refused here, so the reply does not speak of the change as the next one
    // does.
    EXPECT_EQ(run("double VCC", infinite),
              "reply: VCC is \"inf\" now: only a finite number can be made larger or smaller");
    EXPECT_EQ(run("multiply R1 by 10", infinite),
              "reply: R1 is \"1e308\" now: the change would make it too large, beyond the largest number "
              "this program can represent (about 1.8e308)");
}

} // namespace
} // namespace kolvane::intent
