// The program driven by a script and by control lines on a virtual display: step lines, files, exit codes.
#include "program_run.hpp"

#include "catalog/catalog.hpp"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace kolvane {
namespace {

using namespace kolvane::testing;

#ifdef KOLVANE_PROGRAM

const std::string kProgram = KOLVANE_PROGRAM;

// Every line parses; step lines open with step, action and ok; the last line closes the run.
void expect_step_lines(const ProgramRun &run, std::size_t steps) {
    ASSERT_EQ(run.lines.size(), steps + 1) << run.error;
    for (std::size_t i = 0; i < steps; ++i) {
        SCOPED_TRACE(run.lines[i]);
        std::vector<std::string> keys = key_list(parsed(run.lines[i]));
        ASSERT_GE(keys.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 3),
                  (std::vector<std::string>{"step", "action", "ok"}));
        EXPECT_EQ(parsed(run.lines[i]).find("step")->number_text(), std::to_string(i + 1));
    }
}

TEST(ScriptRun, ScreenshotsAndStateFile) {
    OutFolder out;
    auto script = out.write("auto_basic.json", R"([
        "open signal_processing/alias_frequency",
        "set fs 20 kHz",
        "wait idle",
        "screenshot a.png",
        "screenshot b.png answer",
        "state s.json"
    ])");
    ProgramRun run =
        run_program(kProgram, {"--headless", "--script", script.string(), "--out", out.path.string()});
    expect_step_lines(run, 6);
    EXPECT_EQ(run.lines.back(), R"({"done":true,"steps":6,"ok":true})");
    EXPECT_EQ(run.exit_code, 0) << run.error;

    std::string state_text = file_text(out.path / "s.json");
    ASSERT_FALSE(state_text.empty());
    EXPECT_EQ(state_text.back(), '\n');
    EXPECT_EQ(state_text.substr(0, 4), "{\n  ");
    quvo::Json state = parsed(state_text);
    const quvo::Json *window = state.find("window");
    ASSERT_TRUE(window);
    double ppp = *window->find("pixels_per_point")->as_double();
    auto [aw, ah] = picture_size(out.path / "a.png");
    EXPECT_EQ(aw, std::lround(*window->find("width")->as_double() * ppp));
    EXPECT_EQ(ah, std::lround(*window->find("height")->as_double() * ppp));
    const quvo::Json *answer = state.pointer("/rects/answer");
    ASSERT_TRUE(answer);
    auto [bw, bh] = picture_size(out.path / "b.png");
    EXPECT_EQ(bw, std::lround(*answer->as_array()[2].as_double() * ppp));
    EXPECT_EQ(bh, std::lround(*answer->as_array()[3].as_double() * ppp));
}

TEST(ScriptRun, FailedThirdStepAndEmptyScript) {
    OutFolder out;
    auto failing = out.write("fail.json", R"(["wait 0", "wait 0", "compute", "wait 0"])");
    ProgramRun run =
        run_program(kProgram, {"--headless", "--script", failing.string(), "--out", out.path.string()});
    expect_step_lines(run, 3);
    EXPECT_FALSE(parsed(run.lines[2]).find("ok")->as_bool());
    EXPECT_TRUE(parsed(run.lines[2]).find("error"));
    EXPECT_EQ(run.lines.back(), R"({"done":true,"steps":3,"ok":false})");
    EXPECT_EQ(run.exit_code, 1);

    auto empty = out.write("empty.json", "[]");
    run = run_program(kProgram, {"--headless", "--script", empty.string(), "--out", out.path.string()});
    EXPECT_EQ(run.lines, (std::vector<std::string>{R"({"done":true,"steps":0,"ok":true})"}));
    EXPECT_EQ(run.exit_code, 0) << run.error;
}

TEST(ControlRun, LinesCarryTheState) {
    OutFolder out;
    ProgramRun run = run_program(kProgram, {"--headless", "--control", "--out", out.path.string()},
                                 "open signal_processing/alias_frequency\n\n{\"action\":\"state\"}\n{bad\n"
                                 "record stop\ncaption \"Hi\" 2s\n\xff oops\nabout\n");
    ASSERT_EQ(run.lines.size(), 7u) << run.error;
    for (const std::string &line : run.lines)
        EXPECT_TRUE(parsed(line).find("state")) << line;
    quvo::Json bad = parsed(run.lines[2]);
    EXPECT_EQ(bad.find("action")->as_string(), "{bad");
    EXPECT_FALSE(bad.find("ok")->as_bool());
    EXPECT_TRUE(bad.find("error")->as_string().starts_with("not valid JSON: "));
    EXPECT_EQ(parsed(run.lines[3]).find("error")->as_string(), "nothing is being recorded");
    quvo::Json caption = parsed(run.lines[4]);
    EXPECT_TRUE(caption.find("ok")->as_bool());
    EXPECT_EQ(caption.find("note")->as_string(), "not recording: this shows only in a video");
    // A line that is not UTF-8 fails alone; the next line still runs.
    quvo::Json invalid = parsed(run.lines[5]);
    EXPECT_EQ(invalid.find("action")->as_string(), "\ufffd oops");
    EXPECT_EQ(invalid.find("error")->as_string(), "the line is not valid UTF-8 text");
    EXPECT_TRUE(parsed(run.lines[6]).find("ok")->as_bool()) << run.lines[6];
    EXPECT_EQ(run.exit_code, 0) << run.error;
}

// The question leaves the typing focus in the field it could not fill; a scripted set still fills it.
TEST(ControlRun, SetAfterAQuestionFillsTheFocusedField) {
    OutFolder out;
    ProgramRun run = run_program(kProgram, {"--headless", "--control", "--out", out.path.string()},
                                 "ask What is the alias of 7 kHz sampled at 10 kHz?\nwait idle\nset fs 10 kHz\nstate\n");
    ASSERT_EQ(run.lines.size(), 4u) << run.error;
    for (const std::string &line : run.lines)
        EXPECT_TRUE(parsed(line).find("ok")->as_bool()) << line;
    const quvo::Json state = parsed(run.lines[3]);
    const quvo::Json *fields = state.pointer("/state/inputs/fields");
    ASSERT_TRUE(fields && fields->is_array()) << run.lines[3];
    std::vector<std::string> shown;
    for (const quvo::Json &field : fields->as_array())
        shown.push_back(quvo::json_write(field));
    ASSERT_EQ(shown.size(), 2u);
    const quvo::Json fs = fields->as_array()[1];
    EXPECT_EQ(fs.find("value")->as_string(), "10") << shown[1];
    EXPECT_EQ(fs.find("unit")->as_string(), "kHz") << shown[1];
}

// After a question, typing into a field the reading left empty keeps the reading panel and the inputs
// card where they are: the reading's own message does not come and go with the page's answers.
TEST(ControlRun, TheInputsHoldStillWhileTypingAfterAQuestion) {
    OutFolder out;
    ProgramRun run = run_program(kProgram, {"--headless", "--control", "--out", out.path.string()},
                                 "resize 1320x860\nask What is the alias of a 7 kHz tone?\nwait idle\nstate\n"
                                 "set fs 1\nwait idle\nstate\nset fs 10\nwait idle\nstate\n");
    ASSERT_EQ(run.lines.size(), 10u) << run.error;
    std::vector<std::string> reading, inputs;
    for (std::size_t i : {3u, 6u, 9u}) {
        const quvo::Json state = parsed(run.lines[i]);
        const quvo::Json *r = state.pointer("/state/rects/reading");
        const quvo::Json *in = state.pointer("/state/rects/inputs");
        ASSERT_TRUE(r && in) << run.lines[i];
        reading.push_back(quvo::json_write(*r));
        inputs.push_back(quvo::json_write(*in));
    }
    EXPECT_EQ(reading[1], reading[0]);
    EXPECT_EQ(reading[2], reading[0]);
    EXPECT_EQ(inputs[2], inputs[1]);
}

// A rectangle [x, y, w, h] of the state's regions.
std::array<double, 4> rect_at(const quvo::Json &state, const std::string &name) {
    std::array<double, 4> r{};
    const quvo::Json *found = state.pointer("/state/rects/" + name);
    if (found && found->is_array() && found->as_array().size() == 4)
        for (std::size_t i = 0; i < 4; ++i)
            r[i] = found->as_array()[i].as_double().value_or(0.0);
    return r;
}

// At a small window an enlarged figure keeps its picture on the screen and its header above it.
TEST(ControlRun, EnlargedFiguresStayInViewAtSmallWindows) {
    struct Case {
        std::string page;
        int figure;
        std::string size;
    };
    const Case cases[] = {{"butterworth_design", 1, "640x480"},    {"exponential_pulse_spectrum", 1, "640x480"},
                          {"frequency_response", 1, "640x480"},    {"circular_convolution", 1, "640x480"},
                          {"poles_zeros", 3, "640x480"},           {"dc_gain", 2, "640x700"},
                          {"butterworth_design", 1, "1366x768"}};
    std::string lines;
    for (const Case &c : cases)
        lines += "resize " + c.size + "\nopen signal_processing/" + c.page + "\nwait idle\nenlarge " +
                 std::to_string(c.figure) + "\nwait idle\nstate\nclose\n";
    OutFolder out;
    ProgramRun run = run_program(kProgram, {"--headless", "--control", "--out", out.path.string()}, lines);
    ASSERT_EQ(run.lines.size(), 7u * std::size(cases)) << run.error;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.page + " " + std::to_string(c.figure) + " at " + c.size);
        const quvo::Json state = parsed(run.lines[7 * i + 5]);
        const double w = *state.pointer("/state/window/width")->as_double();
        const double h = *state.pointer("/state/window/height")->as_double();
        const auto picture = rect_at(state, "enlarged_figure");
        const auto close = rect_at(state, "close_button");
        ASSERT_GT(picture[2], 0.0) << run.lines[7 * i + 5];
        // The header is above the picture, or beside it when the picture is tall for the window.
        EXPECT_TRUE(picture[1] >= close[1] + close[3] || picture[0] + picture[2] <= close[0]);
        EXPECT_GE(picture[0], 0.0);
        EXPECT_LE(picture[0] + picture[2], w);
        EXPECT_LE(picture[1] + picture[3], h);
        EXPECT_GE(picture[3], 0.4 * h) << "a usable picture";
    }
}

// At 640×480 the Figures tab shows a figure one can see and every figure's tab on the card.
TEST(ControlRun, FiguresTabAtASmallWindow) {
    const std::string pages[] = {"butterworth_design", "alias_frequency", "poles_zeros", "dc_gain",
                                 "frequency_response", "shannon_capacity", "haar_dwt"};
    std::string lines = "resize 640x480\n";
    for (const std::string &page : pages)
        lines += "open signal_processing/" + page + "\nwait idle\ntab figures\nwait idle\nstate\n";
    OutFolder out;
    ProgramRun run = run_program(kProgram, {"--headless", "--control", "--out", out.path.string()}, lines);
    ASSERT_EQ(run.lines.size(), 1u + 5u * std::size(pages)) << run.error;
    for (std::size_t p = 0; p < std::size(pages); ++p) {
        SCOPED_TRACE(pages[p]);
        const quvo::Json state = parsed(run.lines[5 * p + 5]);
        const auto card = rect_at(state, "figures");
        const std::int64_t n = state.pointer("/state/figures/count")->as_i64().value_or(0);
        ASSERT_GT(n, 0);
        const std::int64_t shown = state.pointer("/state/figures/current")->is_null()
                                       ? 1
                                       : state.pointer("/state/figures/current")->as_i64().value_or(1);
        const auto figure = rect_at(state, "figure:" + std::to_string(shown));
        EXPECT_GE(figure[3], 100.0) << "a usable part of the figure is on screen";
        if (!state.pointer("/state/figures/current")->is_null())
            for (std::int64_t i = 1; i <= n; ++i) {
                const auto tab = rect_at(state, "figure_tab:" + std::to_string(i));
                EXPECT_GE(tab[3], 20.0) << "tab " << i;
                EXPECT_GE(tab[1], card[1]);
                EXPECT_LE(tab[1] + tab[3], card[1] + card[3]);
            }
    }
}

// At 640×480 the Inputs tab shows whole input rows: the first two (or the only one), and the row a set
// changes, brought into view. On the coaxial line, d and D are told apart by their case.
TEST(ControlRun, WholeInputRowsAtTheSmallestWindow) {
    struct Case {
        std::string page, set, changed;
    };
    const Case cases[] = {{"coax_impedance", "set d 2 mm", "d"},
                          {"coax_impedance", "set er 4", "er"},
                          {"butterworth_design", "set btype highpass", "btype"},
                          {"nyquist_rate", "set fmax 5 kHz", "fmax"},
                          {"poles_zeros", "set a 1, 0.5", "a"},
                          {"haar_dwt", "set levels 1", "levels"}};
    std::string lines = "resize 640x480\n";
    for (const Case &c : cases)
        lines += "open signal_processing/" + c.page + "\nwait idle\nstate\n" + c.set + "\nwait idle\nstate\n";
    OutFolder out;
    ProgramRun run = run_program(kProgram, {"--headless", "--control", "--out", out.path.string()}, lines);
    ASSERT_EQ(run.lines.size(), 1u + 6u * std::size(cases)) << run.error;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.page + ": " + c.set);
        const quvo::Json opened = parsed(run.lines[6 * i + 3]), edited = parsed(run.lines[6 * i + 6]);
        EXPECT_TRUE(parsed(run.lines[6 * i + 4]).find("ok")->as_bool()) << run.lines[6 * i + 4];
        const quvo::Json *fields = opened.pointer("/state/inputs/fields");
        ASSERT_TRUE(fields && fields->is_array());
        const std::size_t whole_rows = std::min<std::size_t>(fields->as_array().size(), 2);
        for (std::size_t k = 0; k < whole_rows; ++k) {
            const std::string symbol = fields->as_array()[k].find("symbol")->as_string();
            EXPECT_EQ(rect_at(opened, "input:" + symbol)[3], 32.0) << "row " << symbol << " whole";
        }
        EXPECT_EQ(rect_at(edited, "input:" + c.changed)[3], 32.0) << "the changed row whole";
        const auto answer = rect_at(edited, "answer");
        EXPECT_GE(answer[3], 88.0) << "the answer's heading and first value";
    }
    // The set named d changed d, and D kept its value.
    const quvo::Json coax = parsed(run.lines[6]);
    const auto &coax_fields = coax.pointer("/state/inputs/fields")->as_array();
    EXPECT_EQ(coax_fields[0].find("symbol")->as_string(), "D");
    EXPECT_EQ(coax_fields[0].find("value")->as_string(), "3.5");
    EXPECT_EQ(coax_fields[1].find("symbol")->as_string(), "d");
    EXPECT_EQ(coax_fields[1].find("value")->as_string(), "2");
}

// At 640×480 an enlarged tall figure (panels one under another) is drawn at least 0.6 of its size, so that
// its 13-point legend is about 8 points high, with the whole picture on the screen. The pack draws its
// figures 520 points wide; at 70 % a 681-point-high figure would be taller than the 480-point window.
TEST(ControlRun, EnlargedTallFiguresReadableAtTheSmallestWindow) {
    const std::string pages[] = {"butterworth_design",  "exponential_pulse_spectrum", "frequency_response",
                                 "circular_convolution", "haar_dwt",                  "iir_filter_output",
                                 "periodogram"};
    std::string lines = "resize 640x480\n";
    for (const std::string &page : pages)
        lines += "open signal_processing/" + page + "\nwait idle\nenlarge 1\nwait idle\nstate\nclose\n";
    OutFolder out;
    ProgramRun run = run_program(kProgram, {"--headless", "--control", "--out", out.path.string()}, lines);
    ASSERT_EQ(run.lines.size(), 1u + 6u * std::size(pages)) << run.error;
    for (std::size_t i = 0; i < std::size(pages); ++i) {
        SCOPED_TRACE(pages[i]);
        const quvo::Json state = parsed(run.lines[6 * i + 5]);
        const auto picture = rect_at(state, "enlarged_figure");
        const double scale = picture[2] / 520.0;
        EXPECT_GE(scale, 0.6);
        EXPECT_GE(13.0 * scale, 7.8) << "legend height";
        EXPECT_GE(picture[1], 0.0);
        EXPECT_LE(picture[1] + picture[3], 480.0);
        EXPECT_LE(picture[0] + picture[2], 640.0);
    }
}

// At 640×480 the enlarged figures of a page show titles that differ where the figures differ: a title
// too long for its lines keeps the end that tells it from the others.
TEST(ControlRun, EnlargedTitlesDifferAtTheSmallestWindow) {
    std::vector<std::string> pages;
    for (const IndexTopic &topic : CATALOG_INDEX().at(0).topics)
        for (const CapTriple &cap : topic.caps)
            pages.push_back(cap.id);
    constexpr std::size_t kMostFigures = 5;
    // A few runs, each within the child's time limit.
    constexpr std::size_t kPagesPerRun = 12;
    for (std::size_t from = 0; from < pages.size(); from += kPagesPerRun) {
        const std::size_t to = std::min(pages.size(), from + kPagesPerRun);
        std::string lines = "resize 640x480\n";
        for (std::size_t p = from; p < to; ++p) {
            lines += "open signal_processing/" + pages[p] + "\nwait idle\n";
            for (std::size_t k = 1; k <= kMostFigures; ++k)
                lines += "enlarge " + std::to_string(k) + "\nstate\n";
        }
        OutFolder out;
        ProgramRun run = run_program(kProgram, {"--headless", "--control", "--out", out.path.string()}, lines);
        const std::size_t per_page = 2 + 2 * kMostFigures;
        ASSERT_EQ(run.lines.size(), 1 + per_page * (to - from)) << run.error;
        for (std::size_t p = from; p < to; ++p) {
            SCOPED_TRACE(pages[p]);
            std::vector<std::string> shown;
            for (std::size_t k = 0; k < kMostFigures; ++k) {
                const std::size_t at = 1 + per_page * (p - from) + 2 + 2 * k;
                if (!parsed(run.lines[at]).find("ok")->as_bool())
                    break; // no figure of that number
                const quvo::Json state = parsed(run.lines[at + 1]);
                const quvo::Json *title = state.pointer("/state/enlarged/title_shown");
                ASSERT_TRUE(title && title->is_string()) << run.lines[at + 1];
                EXPECT_FALSE(title->as_string().empty());
                for (const std::string &before : shown)
                    EXPECT_NE(title->as_string(), before) << "figure " << k + 1;
                shown.push_back(title->as_string());
            }
        }
    }
}

// Reset never shows the answer to the inputs it replaced under the worked example's tag, and the worked
// example's answer, when it comes, does not move the inputs card.
TEST(ControlRun, ResetShowsNoStaleAnswer) {
    struct Case {
        std::string page, set, size;
    };
    const Case cases[] = {{"window_coefficients", "set N 20000", "1320x860"},
                          {"window_coefficients", "set N 3000", "1366x768"},
                          {"alias_frequency", "set f 123456789", "640x700"},
                          {"impulse_response", "set n 400", "1366x768"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page + " " + c.set + " at " + c.size);
        OutFolder out;
        ProgramRun run = run_program(kProgram, {"--headless", "--control", "--out", out.path.string()},
                                     "resize " + c.size + "\nopen signal_processing/" + c.page +
                                         "\nwait idle\nstate\n" + c.set +
                                         "\nwait idle\n{\"action\":\"reset\",\"wait\":false}\nstate\nwait idle\n"
                                         "state\n");
        ASSERT_EQ(run.lines.size(), 10u) << run.error << " exit " << run.exit_code << " " << run.lines.back().size();
        const quvo::Json example = parsed(run.lines[3]), reset = parsed(run.lines[7]),
                         settled = parsed(run.lines[9]);
        const quvo::Json *shown = reset.pointer("/state/answer/values");
        if (shown) { // the worked example's own answer, or none at all
            EXPECT_EQ(quvo::json_write(*shown), quvo::json_write(*example.pointer("/state/answer/values")));
        }
        EXPECT_EQ(quvo::json_write(*settled.pointer("/state/answer/values")),
                  quvo::json_write(*example.pointer("/state/answer/values")));
        EXPECT_EQ(rect_at(settled, "inputs"), rect_at(reset, "inputs"));
    }
}

// What the window says, read from the state: an infinite result as ∞ with its whole explanation, a range
// refusal quoting the value, and What this means as shortened on screen.
TEST(ControlRun, AnswersReadAsShown) {
    struct Case {
        std::string setup; // control lines before "wait idle" and "state"
        std::string pointer;
        std::string expected; // the text at the pointer holds this
    };
    const Case cases[] = {
        {"open signal_processing/reflection_from_vswr\nset vswr 1", "/state/answer/values/1/value", "\u221e"},
        {"open signal_processing/reflection_from_vswr\nset vswr 1", "/state/explanation/text",
         "return loss in dB = \u221e"},
        {"open signal_processing/vswr_from_reflection\nset gamma 0", "/state/answer/values/1/value", "\u221e"},
        {"open signal_processing/reflection_coefficient\nset RL 50\nset XL 0\nset Z0 50",
         "/state/answer/values/5/value", "\u221e"},
        {"open signal_processing/alias_frequency\nset fs -0", "/state/answer/message", ", got fs='-0 Hz'."},
        {"open signal_processing/am_power\nset m 1.5", "/state/answer/message", ", got m='1.5'."},
        {"open signal_processing/window_coefficients\nset N 500000", "/state/answer/message",
         ", got N='500000'."},
        {"open signal_processing/window_coefficients\nset N 3000", "/state/explanation/text", "\u2026"},
    };
    std::string lines;
    for (const Case &c : cases)
        lines += c.setup + "\nwait idle\nstate\n";
    OutFolder out;
    ProgramRun run = run_program(kProgram, {"--headless", "--control", "--out", out.path.string()}, lines);
    std::size_t at = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setup);
        at += static_cast<std::size_t>(std::ranges::count(c.setup, '\n')) + 3;
        ASSERT_LE(at, run.lines.size()) << run.error;
        const quvo::Json state = parsed(run.lines[at - 1]);
        const quvo::Json *shown = state.pointer(c.pointer);
        ASSERT_TRUE(shown && shown->is_string()) << run.lines[at - 1];
        EXPECT_NE(shown->as_string().find(c.expected), std::string::npos) << shown->as_string();
        EXPECT_EQ(shown->as_string().find("none"), std::string::npos);
        EXPECT_LT(shown->as_string().size(), 4000u) << "the state says what is shown";
    }
}

// A question the reader doubts is never shown as an answer without its doubt: the page is filled and waits,
// unconfirmed, with the doubt in the answer card; computing it (Compute or an edit) answers, and the doubt
// stays beside the answer. A question read firmly answers at once; one that only lacks an input asks for it.
TEST(ControlRun, DoubtedQuestionsWaitForCompute) {
    struct Row {
        const char *kind;
        const char *question;
        bool doubted;
        const char *then; // the user's next step
        bool answers;     // whether the page shows values after it
    };
    const Row rows[] = {
        {"negation", "What is the alias of 7 kHz when it is not sampled at 10 kHz?", true, "compute", true},
        {"negation of a scope",
         "What is the alias frequency of a 7 kHz tone sampled at 10 kHz, not counting DC?", true, "compute",
         true},
        {"unknown qualifier", "What is the peak alias of a 7 kHz tone sampled at 10 kHz?", true, "compute",
         true},
        {"asked word of no output", "What is the alias bandwidth of a 7 kHz tone sampled at 10 kHz?", true,
         "compute", true},
        {"missing kind word, then an edit", "Convert 20 dB to a ratio.", true, "set dB 30", true},
        {"unplaced value", "What is the Nyquist rate of a 4 kHz signal beside a 3 kHz one?", true, "compute",
         true},
        {"choice between capabilities", "|X[k]| of [1, 2, 3, 4]", true, "compute", true},
        {"read firmly", "A 7 kHz tone is sampled at 10 kHz. What is the alias frequency?", false, "compute",
         true},
        {"only an input missing", "What is the alias of a 7 kHz tone?", false, "compute", false},
        {"an input missing and a doubt, then the input", "What is the peak alias of a 7 kHz tone?", true,
         "set fs 10 kHz", true},
    };
    std::string input;
    for (const Row &row : rows)
        input += fmt::format("ask {}\nwait idle\nstate\n{}\nwait idle\nstate\n", row.question, row.then);
    OutFolder out;
    ProgramRun run = run_program(kProgram, {"--headless", "--control", "--out", out.path.string()}, input);
    ASSERT_EQ(run.lines.size(), 6 * std::size(rows)) << run.error;
    auto text = [](const quvo::Json &state, const char *pointer) {
        const quvo::Json *j = state.pointer(pointer);
        return j && j->is_string() ? j->as_string() : std::string();
    };
    auto state_of = [&](std::size_t line) {
        const quvo::Json step = parsed(run.lines[line]);
        const quvo::Json *state = step.find("state");
        return state ? *state : quvo::Json();
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row &row = rows[i];
        SCOPED_TRACE(fmt::format("{}: {}", row.kind, row.question));
        for (std::size_t at : {6 * i, 6 * i + 3})
            EXPECT_TRUE(parsed(run.lines[at]).find("ok")->as_bool()) << run.lines[at];
        const quvo::Json asked = state_of(6 * i + 2);
        const quvo::Json after = state_of(6 * i + 5);
        const std::string doubt = text(asked, "/reading/doubt");
        ASSERT_EQ(!doubt.empty(), row.doubted) << run.lines[6 * i + 2];
        const quvo::Json *values = asked.pointer("/answer/values");
        const quvo::Json *confirmed = asked.pointer("/answer/confirmed");
        ASSERT_TRUE(confirmed) << run.lines[6 * i + 2];
        if (row.doubted) {
            // Filled and waiting: no value, not confirmed, the doubt in the answer card.
            EXPECT_FALSE(values) << run.lines[6 * i + 2];
            EXPECT_FALSE(confirmed->as_bool());
            EXPECT_EQ(text(asked, "/answer/message"), doubt);
            EXPECT_FALSE(asked.pointer("/inputs/fields")->as_array().empty());
        } else {
            EXPECT_TRUE(confirmed->as_bool());
        }
        // Asked for, the page computes; a doubt stays beside the answer.
        const quvo::Json *later = after.pointer("/answer/values");
        EXPECT_EQ(later && !later->as_array().empty(), row.answers) << run.lines[6 * i + 5];
        EXPECT_TRUE(after.pointer("/answer/confirmed")->as_bool()) << run.lines[6 * i + 5];
        EXPECT_EQ(text(after, "/reading/doubt"), doubt) << run.lines[6 * i + 5];
        if (row.doubted) {
            EXPECT_EQ(text(after, "/reading/message"), doubt) << run.lines[6 * i + 5];
        }
    }
    // Whatever the step, a page that shows values with a doubt on screen shows the doubt beside them.
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        const quvo::Json state = state_of(i);
        if (!state.pointer("/answer/values") || text(state, "/reading/doubt").empty())
            continue;
        EXPECT_EQ(text(state, "/reading/message"), text(state, "/reading/doubt")) << run.lines[i];
    }
}

// The code spans of a table's last column, row by row, from the heading on to the first line that is no
// table row.
std::vector<std::string> table_examples(const std::string &guide, std::string_view heading) {
    std::vector<std::string> examples;
    std::size_t at = guide.find(heading);
    if (at == std::string::npos)
        return examples;
    std::istringstream lines(guide.substr(at));
    std::string line;
    std::getline(lines, line);
    bool in_table = false;
    while (std::getline(lines, line)) {
        if (!line.starts_with("|")) {
            if (in_table)
                break;
            continue;
        }
        in_table = true;
        const std::size_t last = line.rfind('|', line.size() - 2);
        std::string cell = line.substr(last + 1);
        for (std::size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
            const std::size_t close = cell.find('`', open + 1);
            if (close == std::string::npos)
                break;
            examples.push_back(cell.substr(open + 1, close - open - 1));
            open = close + 1;
        }
    }
    return examples;
}

// Every action of the guide runs on the built-in pack: the text form's examples in the table's order as
// the lines of one control session (quit last), then each JSON action written in the guide.
TEST(ControlRun, TheGuidesExamplesRun) {
    const std::string guide = file_text(KOLVANE_GUIDE);
    std::vector<std::string> examples = table_examples(guide, "## The text form");
    ASSERT_GT(examples.size(), 30u) << "the table of the text form was not found";
    const auto quit = std::find(examples.begin(), examples.end(), "quit");
    ASSERT_NE(quit, examples.end());
    examples.erase(quit);
    for (std::size_t open = guide.find("`{"); open != std::string::npos; open = guide.find("`{", open + 1)) {
        const std::string span = guide.substr(open + 1, guide.find('`', open + 1) - open - 1);
        auto json = quvo::json_parse(span);
        if (json && json->is_object() && json->find("action"))
            examples.push_back(span);
    }
    examples.push_back("quit");
    std::string input;
    for (const std::string &example : examples)
        input += example + "\n";

    OutFolder out;
    ProgramRun run = run_program(kProgram, {"--headless", "--control", "--out", out.path.string()}, input);
    ASSERT_EQ(run.exit_code, 0) << run.error;
    // One step line per example, followed by the lines of the actions a "do" runs.
    std::size_t next = 0;
    for (const std::string &example : examples) {
        SCOPED_TRACE(example);
        ASSERT_LT(next, run.lines.size()) << run.error;
        const quvo::Json line = parsed(run.lines[next++]);
        const quvo::Json *ok = line.find("ok");
        const quvo::Json *error = line.find("error");
        EXPECT_TRUE(ok && ok->as_bool()) << (error ? error->as_string() : run.lines[next - 1]);
        const quvo::Json *plan = line.find("plan");
        const quvo::Json *runs = line.find("runs");
        if (plan && runs && runs->as_bool())
            for (std::size_t i = 0; i < plan->as_array().size() && next < run.lines.size(); ++i) {
                const quvo::Json step = parsed(run.lines[next++]);
                EXPECT_TRUE(step.find("ok")->as_bool()) << run.lines[next - 1];
            }
    }
    // The recording the examples started ends with the input; nothing else is printed.
    for (; next < run.lines.size(); ++next)
        EXPECT_EQ(parsed(run.lines[next]).find("action")->as_string(), "record stop") << run.lines[next];
    EXPECT_GT(picture_size(out.path / "shot.png").first, 0);
    EXPECT_TRUE(std::filesystem::exists(out.path / "state.json"));
}

// The tour the README names runs as written, every step ok, and leaves its pictures and state.
TEST(ScriptRun, TheDocsTourRuns) {
    OutFolder out;
    const std::string tour = std::string(KOLVANE_DOCS) + "/tour.json";
    ProgramRun run = run_program(kProgram, {"--headless", "--script", tour, "--out", out.path.string()});
    ASSERT_EQ(run.exit_code, 0) << run.error;
    ASSERT_FALSE(run.lines.empty());
    for (const std::string &line : run.lines) {
        const quvo::Json *ok = parsed(line).find("ok");
        EXPECT_TRUE(ok && ok->as_bool()) << line;
    }
    for (const char *picture : {"tour-answer.png", "tour-figure.png", "tour-question.png"})
        EXPECT_GT(picture_size(out.path / picture).first, 0) << picture;
    const quvo::Json state = parsed(file_text(out.path / "tour-state.json"));
    EXPECT_TRUE(state.pointer("/rects/reading")) << "the question's reading is on screen";
}

// Files that are no script or course are refused at once with the file named: a device, a folder, a pipe.
TEST(ScriptRun, UnreadableScriptAndCourseFilesRefused) {
    OutFolder out;
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"--script", "/dev/zero"}, "could not read the script /dev/zero: it is not a regular file"},
        {{"--script", out.path.string()}, "could not read the script " + out.path.string() + ": Is a directory"},
        {{"--course", "/dev/zero"}, "could not read the course /dev/zero: it is not a regular file"},
        {{"--course", out.path.string()}, "could not read the course " + out.path.string() + ": Is a directory"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--out", (out.path / "o").string()});
        ProgramRun run = run_program(kProgram, arguments);
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_NE(run.error.find(c.message), std::string::npos) << run.error;
    }
}

// The program ends while the question reader's warm-up and a computation still run: no worker may outlive
// the models it reads (the sanitizer build reports any that does), every time.
TEST(ScriptRun, EndsWhileWorkersRun) {
    OutFolder out;
    std::string samples;
    for (int i = 0; i < 4096; ++i)
        samples += (i ? ", " : "") + std::to_string(i % 7);
    const std::string scripts[] = {
        R"(["quit"])",
        R"(["open signal_processing/dft_spectrum", {"action": "set", "input": "x", "value": ")" + samples +
            R"(", "wait": false}, {"action": "compute", "wait": false}, "quit"])",
    };
    for (int round = 0; round < 4; ++round)
        for (const std::string &text : scripts) {
            SCOPED_TRACE(round);
            auto script = out.write("end.json", text);
            ProgramRun run =
                run_program(kProgram, {"--headless", "--script", script.string(), "--out", out.path.string()});
            EXPECT_EQ(run.exit_code, 0) << run.error;
            EXPECT_EQ(run.error.find("Sanitizer"), std::string::npos) << run.error;
            ASSERT_FALSE(run.lines.empty());
            EXPECT_TRUE(run.lines.back().starts_with(R"({"done":true,)")) << run.lines.back();
        }
}

// With standard output closed no step line can be written: the run still takes every step, writes its
// files and ends with 0, on the display and when it re-runs itself under a virtual one. (A closed output
// once became the display connection, and the step lines went into it.)
TEST(ScriptRun, ClosedStandardOutput) {
    OutFolder out;
    auto script = out.write("closed.json", R"(["open signal_processing/alias_frequency", "screenshot a.png",
                                               "state s.json"])");
    struct Row {
        const char *name;
        const char *shell;
        std::vector<std::string> arguments;
        std::string input;
        std::vector<std::string> files;
    };
    const std::vector<std::string> script_run{"--headless", "--script", script.string(), "--out", out.path.string()};
    const std::vector<std::string> control_run{"--headless", "--control", "--out", out.path.string()};
    const Row rows[] = {
        {"script", R"(exec "$@" >&-)", script_run, "", {"a.png", "s.json"}},
        {"script, re-run", R"(unset DISPLAY WAYLAND_DISPLAY; exec "$@" >&-)", script_run, "", {"a.png", "s.json"}},
        {"control, re-run, input and output closed", R"(unset DISPLAY WAYLAND_DISPLAY; exec "$@" >&- <&-)",
         control_run, "", {}},
        {"control, re-run", R"(unset DISPLAY WAYLAND_DISPLAY; exec "$@" >&-)", control_run,
         "open signal_processing/alias_frequency\nscreenshot c.png\nstate c.json\n", {"c.png", "c.json"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        for (const char *name : {"a.png", "s.json", "c.png", "c.json"})
            std::filesystem::remove(out.path / name);
        std::vector<std::string> arguments{"-c", row.shell, "sh", kProgram};
        arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
        ProgramRun run = run_program("/bin/sh", arguments, row.input);
        EXPECT_EQ(run.exit_code, 0) << run.error;
        EXPECT_TRUE(run.lines.empty());
        for (const std::string &file : row.files)
            EXPECT_TRUE(std::filesystem::exists(out.path / file)) << file;
    }
}

// A window size is in points, from a script's "size" (as from --size) and from resize alike: at scale
// 1.25 both give 1500 × 950 points, 1875 × 1188 pixels.
TEST(ScriptRun, SizeAndResizeInPoints) {
    OutFolder out;
    auto script = out.write("size.json", R"({"size": "1500x950", "scale": 1.25,
        "steps": ["state a.json", "resize 1500x950", "screenshot b.png"]})");
    ProgramRun run = run_program(kProgram, {"--headless", "--script", script.string(), "--out", out.path.string()});
    expect_step_lines(run, 3);
    EXPECT_EQ(run.exit_code, 0) << run.error;
    const quvo::Json window = *parsed(file_text(out.path / "a.json")).find("window");
    EXPECT_EQ(window.find("width")->number_text(), "1500.0");
    EXPECT_EQ(window.find("height")->number_text(), "950.0");
    EXPECT_EQ(window.find("pixels_per_point")->number_text(), "1.25");
    const quvo::Json resized = parsed(run.lines[1]);
    EXPECT_EQ(resized.find("width")->number_text(), "1500.0");
    EXPECT_EQ(resized.find("height")->number_text(), "950.0");
    EXPECT_FALSE(resized.find("note")) << run.lines[1];
    EXPECT_EQ(picture_size(out.path / "b.png"), std::make_pair(1875, 1188));
}

#else

TEST(ScriptRun, NeedsTheProgram) {
    GTEST_SKIP() << "built without the program";
}

#endif

} // namespace
} // namespace kolvane
