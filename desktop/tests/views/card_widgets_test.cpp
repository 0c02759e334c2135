// The cards' own layout helpers: flowing rows, mixed-size text blocks and sheared italics.
#include "views/widgets.hpp"

#include "card_frame.hpp"
#include "views/fonts.hpp"
#include "views/text.hpp"

#include <gtest/gtest.h>

extern "C" const char *__lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace kolvane {
namespace {

TEST(FlowPositions, WrapsWhenTheNextItemWouldPassTheWidthAndCentresEachLine) {
    const std::vector<ImVec2> sizes = {{40, 10}, {50, 30}, {30, 20}, {200, 10}};
    float height = 0;
    const auto at = flow_positions(ImVec2(5, 100), 100, sizes, ImVec2(8, 4), height);
    // 40 + 8 + 50 = 98 fits; a further 8 + 30 does not.
    EXPECT_EQ(at[0].x, 5);
    EXPECT_EQ(at[1].x, 53);
    EXPECT_EQ(at[0].y, 110); // centred on the 30-point line
    EXPECT_EQ(at[1].y, 100);
    EXPECT_EQ(at[2].x, 5);
    EXPECT_EQ(at[2].y, 134);
    // An item wider than the row still gets a line of its own.
    EXPECT_EQ(at[3].x, 5);
    EXPECT_EQ(at[3].y, 158);
    EXPECT_EQ(height, 68);
    const auto none = flow_positions(ImVec2(0, 0), 100, {}, ImVec2(8, 4), height);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(height, 0);
}

class TextBlocks : public testing::CardFrame {};

TEST_F(TextBlocks, RunsShareABaselineAndBreakInsideOverlongWords) {
    frame([] {
        const Rgba c = rgb(1, 2, 3);
        const std::string digits(190, '8');
        const std::vector<TextRun> runs = {{digits, Family::bold, 30.0f, c},
                                           {"  kHz", Family::proportional, 18.6f, c}};
        const RunsLayout wrapped = layout_runs(runs, 300.0f);
        std::string joined;
        for (const PlacedText &p : wrapped.pieces) {
            joined += p.text;
            EXPECT_LE(p.offset.x + measure_text(p.family, p.size, p.text).x, 300.0f + 0.01f) << p.text;
        }
        EXPECT_EQ(joined, digits + "  kHz");
        EXPECT_GT(wrapped.pieces.size(), 2u);
        EXPECT_LE(wrapped.size.x, 300.0f);

        // On one line the small unit sits lower, so that both stand on one baseline.
        const std::vector<TextRun> short_runs = {{"12", Family::bold, 30.0f, c}, runs[1]};
        const RunsLayout line = layout_runs(short_runs, 0.0f);
        ASSERT_EQ(line.pieces.size(), 2u);
        EXPECT_EQ(line.pieces[0].offset.y, 0.0f);
        EXPECT_GT(line.pieces[1].offset.y, 0.0f);
        EXPECT_EQ(line.pieces[1].offset.x, measure_text(Family::bold, 30.0f, "12").x);

        // Cut to one line: the overflow ends in "…" and what follows is dropped.
        const RunsLayout cut = layout_runs_line(runs, 200.0f);
        ASSERT_EQ(cut.pieces.size(), 1u);
        EXPECT_TRUE(cut.pieces[0].text.ends_with("\u2026"));
        EXPECT_LE(cut.size.x, 200.0f);
    });
}

TEST_F(TextBlocks, ItalicsLeanTheGlyphTopsRight) {
    frame([] {
        ImDrawList &list = *ImGui::GetWindowDrawList();
        const int before = list.VtxBuffer.Size;
        TextLog log;
        const ImRect r = paint_italic(&list, ImVec2(10, 10), 14.5f, rgb(0, 0, 0), "l");
        ASSERT_EQ(log.records.size(), 1u);
        EXPECT_EQ(log.records[0].text, "l");
        ASSERT_GE(list.VtxBuffer.Size - before, 4);
        // The glyph's top left corner lies right of its bottom left one by the slant times the height.
        float top_y = 1e9f, bottom_y = -1e9f;
        for (int i = before; i < list.VtxBuffer.Size; ++i) {
            top_y = std::min(top_y, list.VtxBuffer[i].pos.y);
            bottom_y = std::max(bottom_y, list.VtxBuffer[i].pos.y);
        }
        float top_x = 1e9f, bottom_x = 1e9f;
        for (int i = before; i < list.VtxBuffer.Size; ++i) {
            const ImDrawVert &v = list.VtxBuffer[i];
            if (v.pos.y == top_y)
                top_x = std::min(top_x, v.pos.x);
            if (v.pos.y == bottom_y)
                bottom_x = std::min(bottom_x, v.pos.x);
        }
        EXPECT_NEAR(top_x - bottom_x, kItalicSlant * (bottom_y - top_y), 0.01f);
        EXPECT_NEAR(r.GetWidth(), measure_text(Family::proportional, 14.5f, "l").x + kItalicSlant * 14.5f,
                    0.01f);
    });
}

} // namespace
} // namespace kolvane
