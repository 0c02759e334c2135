// The page arithmetic: answer estimate, central layout and its best cell, model columns, example cut.
#include "views/page_layout.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace kolvane {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

ComputeResult solved_with(std::size_t rows, std::string first_value) {
    ComputeResult r;
    r.solved = true;
    for (std::size_t i = 0; i < rows; ++i) {
        AnswerRow row;
        row.value_text = i == 0 ? first_value : "1";
        r.rows.push_back(row);
    }
    return r;
}

ComputeResult unsolved_with(std::size_t message_bytes) {
    ComputeResult r;
    r.message = std::string(message_bytes, 'x');
    return r;
}

TEST(AnswerEstimate, ByResult) {
    struct Case {
        const char *what;
        std::optional<ComputeResult> result;
        std::string method;
        float expected;
    };
    std::string accents;
    for (int i = 0; i < 40; ++i) {
        accents += "é"; // 40 characters in 80 bytes: not long
    }
    const Case cases[] = {
        {"no result yet", std::nullopt, "", 150},
        {"unsolved, empty message", unsolved_with(0), "", 110},
        {"unsolved, 140 bytes", unsolved_with(140), "", 150},
        {"unsolved, 141 bytes", unsolved_with(141), "", 170},
        {"unsolved ignores the method", unsolved_with(70), "direct", 130},
        {"solved without rows", solved_with(0, ""), "", 142},
        {"one row", solved_with(1, "3.2 kHz"), "", 142},
        {"three rows", solved_with(3, "3.2 kHz"), "", 202},
        {"first value of 40 characters", solved_with(2, std::string(40, '9')), "", 172},
        {"first value of 41 characters", solved_with(2, std::string(41, '9')), "", 186},
        {"characters, not bytes", solved_with(1, accents), "", 142},
        {"method line", solved_with(1, "1"), "closed form", 168},
        {"all together", solved_with(4, std::string(50, '9')), "iterative", 272},
    };
    for (const Case &c : cases) {
        EXPECT_FLOAT_EQ(answer_estimate(c.result, c.method), c.expected) << c.what;
    }
}

TEST(PageBestCell, ColumnsAndTies) {
    struct Case {
        std::size_t n;
        float a, w, f;
        float best;
        std::size_t columns;
    };
    const Case cases[] = {
        {2, 1.0f, 546.0f, 377.6f, 249.0f, 2}, // side by side, limited by the width
        {2, 1.0f, 548.0f, 377.6f, 250.0f, 2},
        {1, 1.0f, 600.0f, 316.0f, 228.0f, 1},  // one figure limited by the height
        {2, 1.0f, 1000.0f, 200.0f, 112.0f, 2}, // stacked would be 38
        {2, 1.0f, 100.0f, 100.0f, 12.0f, 2},   // stacked gives a negative cell
        {3, 1.0f, 50.0f, 50.0f, 0.0f, 1},      // nothing fits: 0 and one column
        {2, kNaN, 546.0f, 377.6f, 510.0f, 1},  // unknown shape: the width alone
        {0, 1.0f, 546.0f, 377.6f, 0.0f, 1},
    };
    for (const Case &c : cases) {
        const PageCell cell = page_best_cell(c.n, c.a, c.w, c.f);
        EXPECT_NEAR(cell.best, c.best, 1e-3f) << c.n << " figures in " << c.w << " by " << c.f;
        EXPECT_EQ(cell.columns, c.columns) << c.n << " figures in " << c.w << " by " << c.f;
    }
}

TEST(CentralLayout, ChoiceByWidthHeightAndFigures) {
    struct Case {
        const char *what;
        float w, h;
        std::size_t n;
        float fw, fh;
        PageLayout layout;
    };
    const Case cases[] = {
        {"879 wide", 879, 700, 2, 400, 400, PageLayout::Narrow},
        {"880 wide", 880, 700, 2, 400, 400, PageLayout::Wide},
        {"590 high, best cell just under 250", 965.5f, 590, 2, 400, 400, PageLayout::WideTabs},
        {"590 high, best cell just over 250", 969, 590, 2, 400, 400, PageLayout::Wide},
        {"600 high, best cell under 250", 965.5f, 600, 2, 400, 400, PageLayout::Wide},
        {"one small figure under 600", 1000, 500, 1, 400, 400, PageLayout::WideTabs},
        {"no figures in a low page", 1000, 300, 0, 0, 0, PageLayout::Wide},
        {"not-a-number width", kNaN, 700, 1, 400, 400, PageLayout::Narrow},
        {"infinite width", kInf, 700, 1, 400, 400, PageLayout::Wide},
    };
    for (const Case &c : cases) {
        const CentralLayout out = central_layout({0, 0, c.w, c.h}, 150, c.n, c.fw, c.fh);
        EXPECT_EQ(page_layout_name(out.layout), page_layout_name(c.layout)) << c.what;
    }
}

void expect_rect(const PageRect &got, const PageRect &want, const char *what) {
    EXPECT_NEAR(got.x0, want.x0, 0.01f) << what;
    EXPECT_NEAR(got.y0, want.y0, 0.01f) << what;
    EXPECT_NEAR(got.x1, want.x1, 0.01f) << what;
    EXPECT_NEAR(got.y1, want.y1, 0.01f) << what;
}

TEST(CentralLayout, NarrowRectangles) {
    // Offset area: every rectangle follows the area's corner.
    const CentralLayout out = central_layout({10, 100, 889, 800}, 150, 2, 400, 400);
    expect_rect(out.answer, {10, 100, 889, 250}, "answer");
    expect_rect(out.tabs, {10, 260, 889, 294}, "tab row");
    expect_rect(out.content, {10, 302, 889, 800}, "content");

    // A low page: the answer gives way to the tabs, down to 110 points.
    const CentralLayout low = central_layout({0, 0, 600, 300}, 400, 2, 400, 400);
    expect_rect(low.answer, {0, 0, 600, 110}, "low answer");
    // A tall page caps a long answer at 38 % of the height.
    const CentralLayout tall = central_layout({0, 0, 600, 1000}, 900, 2, 400, 400);
    expect_rect(tall.answer, {0, 0, 600, 380}, "tall answer");
    // A short answer still gets 130 points.
    const CentralLayout small = central_layout({0, 0, 600, 1000}, 20, 2, 400, 400);
    expect_rect(small.answer, {0, 0, 600, 130}, "small answer");
}

// A narrow page too low for the inputs' first rows: the answer card gives them its height, down to the
// least that shows its heading and first value; the tab row and the content move up with it.
TEST(CentralLayout, InputsTakeAnswerRoom) {
    struct Case {
        const char *what;
        PageRect area;
        float need;
        bool taken;
        float answer_bottom;
    };
    const Case cases[] = {
        // 640 × 480 without the purpose line: answer 110, content 86 high; two rows need 132.
        {"two rows, room enough", {0, 0, 604, 272}, 132, true, 88},
        {"one row, room enough", {0, 0, 604, 272}, 98, false, 110},
        {"one row in a lower page", {0, 0, 604, 250}, 98, true, 100},
        {"content high enough", {0, 0, 604, 600}, 132, false, 150},
        {"the answer keeps its least", {0, 0, 604, 200}, 132, true, 88},
        {"wide layout untouched", {0, 0, 1000, 272}, 400, false, 140},
    };
    for (const Case &c : cases) {
        CentralLayout out = central_layout(c.area, 150, 2, 400, 400);
        const CentralLayout before = out;
        EXPECT_EQ(inputs_take_answer_room(out, c.need), c.taken) << c.what;
        EXPECT_NEAR(out.answer.y1, c.answer_bottom, 0.01f) << c.what;
        const float moved = before.answer.y1 - out.answer.y1;
        EXPECT_NEAR(out.tabs.y0, before.tabs.y0 - moved, 0.01f) << c.what;
        EXPECT_NEAR(out.content.y0, before.content.y0 - moved, 0.01f) << c.what;
        EXPECT_EQ(out.content.y1, before.content.y1) << c.what;
    }
}

TEST(CentralLayout, WideRectangles) {
    // No figures: a figures card of at most 120 points and the details below it.
    const CentralLayout none = central_layout({0, 0, 880, 700}, 150, 0, 0, 0);
    expect_rect(none.answer, {0, 0, 369.6f, 150}, "answer");
    expect_rect(none.inputs, {0, 164, 369.6f, 700}, "inputs");
    expect_rect(none.figures, {383.6f, 0, 880, 120}, "figures");
    expect_rect(none.details, {383.6f, 134, 880, 700}, "details");
    const CentralLayout none_low = central_layout({0, 0, 880, 300}, 150, 0, 0, 0);
    expect_rect(none_low.figures, {383.6f, 0, 880, 90}, "figures of a low page");

    // One figure: the card shrinks to fit the picture (cell 530 wide, 346.5 high).
    const CentralLayout one = central_layout({0, 0, 1000, 800}, 150, 1, 520, 340);
    expect_rect(one.figures, {434, 0, 1000, 440.53846f}, "one figure");
    expect_rect(one.details, {434, 454.53846f, 1000, 800}, "details under one figure");

    // The left column is 42 % of the width within 360 and 600; the answer at most half the height.
    const CentralLayout huge = central_layout({0, 0, 2000, 400}, 900, 0, 0, 0);
    expect_rect(huge.answer, {0, 0, 600, 200}, "capped answer");

    // Tabbed: the tab row and its contents fill the right column.
    const CentralLayout tabs = central_layout({0, 0, 1000, 500}, 150, 1, 400, 400);
    expect_rect(tabs.tabs, {434, 0, 1000, 32}, "side tab row");
    expect_rect(tabs.content, {434, 40, 1000, 500}, "side content");
}

TEST(CentralLayout, SeveralFiguresShrinkOnlyWhenTheCellIsWide) {
    // Four wide figures in a tall page: two columns of 259-point cells, two rows.
    const CentralLayout grid = central_layout({0, 0, 1000, 1000}, 150, 4, 400, 200);
    const float fit = (0.5f * 259.0f + 24.0f) * 2 + 12 + 64 + 6;
    expect_rect(grid.figures, {434, 0, 1000, fit}, "shrunk grid");
    // Three square figures in a tall but narrow column: the best cell stays under 250, no shrink.
    const CentralLayout tight = central_layout({0, 0, 900, 700}, 150, 3, 400, 400);
    expect_rect(tight.figures, {392, 0, 900, 448}, "unshrunk grid");
}

TEST(ModelColumns, ByAvailableWidth) {
    struct Case {
        float w;
        std::size_t columns;
    };
    const Case cases[] = {{685, 1}, {686, 2}, {1025, 2}, {1026, 3}, {5000, 3},
                          {0, 1},   {-80, 1}, {kNaN, 1}, {kInf, 3}, {-kInf, 1}};
    for (const Case &c : cases) {
        EXPECT_EQ(model_column_count(c.w), c.columns) << c.w;
    }
}

TEST(CutExample, ShortWindowLimit) {
    const std::string ex = "the cutoff frequency of an RC low-pass filter with R = 1 kΩ and C = 100 nF";
    struct Case {
        std::string example;
        float w;
        std::string expected;
    };
    const Case cases[] = {
        {ex, 300, "the cutoff frequency o…"},
        {ex, 150, "the cutoff frequency…"},
        {ex, 0, "the cutoff frequency…"},
        {ex, -300, "the cutoff frequency…"},
        {ex, kNaN, "the cutoff frequency…"},
        {ex, 430, "the cutoff frequency of an RC low-pass f…"}, // 58 - 18 = 40
        {ex, 429, "the cutoff frequency of an RC low-pass…"},   // 57 - 18 = 39, blank dropped
        {ex, kInf, ex},
        {"exactly twenty-two cha", 300, "exactly twenty-two cha"},
        {"exactly twenty-two char", 300, "exactly twenty-two cha…"},
        {"what is the alias   frequency of a tone", 150, "what is the alias…"},
        {"what is the alias\u3000\u3000\u3000 frequency", 150, "what is the alias…"},
        {"ωωωωω ωωωωω ωωωωω ωωωωω ωωω", 300, "ωωωωω ωωωωω ωωωωω ωωωω…"},
        {"", 150, ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(cut_example(c.example, c.w), c.expected) << c.example << " at " << c.w;
    }
}

} // namespace
} // namespace kolvane
