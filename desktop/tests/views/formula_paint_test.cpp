// Painting laid-out formulas on an ImGui draw list, and shaping text with the context's fonts.
#include "views/formula_paint.hpp"

#include "fake_shaper.hpp"
#include "formula_layout_support.hpp"
#include "imgui_frame.hpp"

#include <gtest/gtest.h>

#include <cfloat>

namespace kolvane {
namespace {

constexpr FormulaColour kInk = formula_rgba(200, 10, 20);
constexpr FormulaColour kOther = formula_rgba(5, 250, 5);

// What one paint call added to a draw list.
struct Added {
    const ImDrawList &list;
    int vtx0, vtx1, idx0, idx1;

    int vertices() const { return vtx1 - vtx0; }
    ImVec2 min() const {
        ImVec2 m(FLT_MAX, FLT_MAX);
        for (int i = vtx0; i < vtx1; ++i)
            m = ImVec2(std::min(m.x, list.VtxBuffer[i].pos.x), std::min(m.y, list.VtxBuffer[i].pos.y));
        return m;
    }
    ImVec2 max() const {
        ImVec2 m(-FLT_MAX, -FLT_MAX);
        for (int i = vtx0; i < vtx1; ++i)
            m = ImVec2(std::max(m.x, list.VtxBuffer[i].pos.x), std::max(m.y, list.VtxBuffer[i].pos.y));
        return m;
    }
    bool every_colour_rgb(FormulaColour c) const {
        for (int i = vtx0; i < vtx1; ++i)
            if ((list.VtxBuffer[i].col & 0x00FFFFFFu) != (c & 0x00FFFFFFu))
                return false;
        return true;
    }
    // Whether any added triangle covers the point.
    bool covers(ImVec2 p) const {
        auto side = [](ImVec2 a, ImVec2 b, ImVec2 q) {
            return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
        };
        for (int i = idx0; i + 2 < idx1; i += 3) {
            ImVec2 a = list.VtxBuffer[list.IdxBuffer[i]].pos, b = list.VtxBuffer[list.IdxBuffer[i + 1]].pos,
                   c = list.VtxBuffer[list.IdxBuffer[i + 2]].pos;
            float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
            bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
            if (!(neg && pos))
                return true;
        }
        return false;
    }
};

Added paint(ImDrawList &dl, const FormulaLayout &l, FormulaPoint origin = {300.0f, 200.0f}) {
    const int v = dl.VtxBuffer.Size, i = dl.IdxBuffer.Size;
    paint_formula(dl, l, kInk, origin);
    return Added{dl, v, dl.VtxBuffer.Size, i, dl.IdxBuffer.Size};
}

FormulaLayout one(FormulaRun run) {
    FormulaLayout l;
    l.runs.push_back(std::move(run));
    return l;
}

std::shared_ptr<const TextBlock> block(std::string text, FormulaColour colour) {
    auto b = std::make_shared<TextBlock>();
    b->text = std::move(text);
    b->size = 26.0f;
    b->colour = colour;
    return b;
}

// Strokes of no width and texts without text leave the draw list as it was.
TEST(PaintFormula, SkipsEmptyTextsAndStrokesWithoutWidth) {
    testing::HeadlessImGui gui;
    ImDrawList &dl = gui.begin_window(400.0f);
    const std::vector<FormulaPoint> line = {{0, 0}, {50, 0}, {50, 20}};
    struct Row {
        const char *name;
        FormulaRun run;
        bool draws;
    };
    const Row rows[] = {
        {"stroke of width 0", FormulaRun{FormulaRun::Stroke{line, 0.0f}}, false},
        {"stroke of negative width", FormulaRun{FormulaRun::Stroke{line, -1.0f}}, false},
        {"stroke of NaN width", FormulaRun{FormulaRun::Stroke{line, std::nanf("")}}, false},
        {"stroke of one point", FormulaRun{FormulaRun::Stroke{{{1, 1}}, 2.0f}}, false},
        {"stroke", FormulaRun{FormulaRun::Stroke{line, 1.5f}}, true},
        {"text without text", FormulaRun{FormulaRun::Text{block("", kOther), {0, 0}}}, false},
        {"text", FormulaRun{FormulaRun::Text{block("ab", kOther), {0, 0}}}, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(paint(dl, one(row.run)).vertices() > 0, row.draws);
    }
    gui.end_window();
}

TEST(PaintFormula, TranslatesRunsByTheOriginInTheirColours) {
    testing::HeadlessImGui gui;
    ImDrawList &dl = gui.begin_window(400.0f);

    Added bar = paint(dl, one(FormulaRun{FormulaRun::Bar{{2, -5}, {40, -3}}}));
    EXPECT_EQ(bar.vertices(), 4);
    EXPECT_FLOAT_EQ(bar.min().x, 302.0f);
    EXPECT_FLOAT_EQ(bar.min().y, 195.0f);
    EXPECT_FLOAT_EQ(bar.max().x, 340.0f);
    EXPECT_FLOAT_EQ(bar.max().y, 197.0f);
    EXPECT_TRUE(bar.every_colour_rgb(kInk));

    // Text keeps the colour it was shaped in; its block's top-left corner is at origin + position.
    Added text = paint(dl, one(FormulaRun{FormulaRun::Text{block("H", kOther), {10, -20}}}));
    EXPECT_GT(text.vertices(), 0);
    EXPECT_TRUE(text.every_colour_rgb(kOther));
    EXPECT_GE(text.min().x, 310.0f);
    EXPECT_GE(text.min().y, 180.0f);
    EXPECT_LE(text.max().y, 180.0f + 26.0f);

    Added stroke = paint(dl, one(FormulaRun{FormulaRun::Stroke{{{0, 0}, {50, 0}}, 4.0f}}));
    EXPECT_TRUE(stroke.every_colour_rgb(kInk));
    EXPECT_NEAR(stroke.min().x, 300.0f, 1.0f);
    EXPECT_NEAR(stroke.max().x, 350.0f, 1.0f);
    // Four points thick, plus the anti-aliased fringe.
    EXPECT_GE(stroke.max().y - stroke.min().y, 4.0f);
    EXPECT_LE(stroke.max().y - stroke.min().y, 6.5f);
    // An open polyline: the segment back from the last point to the first is not drawn.
    Added open = paint(dl, one(FormulaRun{FormulaRun::Stroke{{{0, 0}, {40, 0}, {40, 40}}, 2.0f}}));
    EXPECT_FALSE(open.covers(ImVec2(320.0f, 220.0f)));
    EXPECT_TRUE(open.covers(ImVec2(340.0f, 220.0f)));

    gui.end_window();
}

TEST(PaintFormula, DotsAreFilledAndRingsAreOutlines) {
    testing::HeadlessImGui gui;
    ImDrawList &dl = gui.begin_window(400.0f);
    const ImVec2 centre(320.0f, 190.0f);

    Added dot = paint(dl, one(FormulaRun{FormulaRun::Dot{{20, -10}, 8.0f}}));
    EXPECT_TRUE(dot.covers(centre));
    EXPECT_NEAR(dot.max().x - dot.min().x, 16.0f, 1.5f);
    EXPECT_TRUE(dot.every_colour_rgb(kInk));

    Added ring = paint(dl, one(FormulaRun{FormulaRun::Ring{{20, -10}, 8.0f, 1.5f}}));
    EXPECT_GT(ring.vertices(), 0);
    EXPECT_FALSE(ring.covers(centre));
    EXPECT_TRUE(ring.covers(ImVec2(centre.x + 8.0f, centre.y)));
    EXPECT_NEAR(ring.max().x - ring.min().x, 16.0f + 1.5f, 1.5f);
    gui.end_window();
}

TEST(PaintFormula, PaintsAWholeLayoutAroundItsBaseline) {
    testing::HeadlessImGui gui;
    ImDrawList &dl = gui.begin_window(400.0f);
    testing::FakeShaper shaper;
    FormulaContext ctx{shaper, kInk, kInk};
    FormulaLayout frac = layout_formula(ctx, testing::J(R"(["f", ["n", "1"], ["n", "2"]])"), {21, 21, true});
    Added all = paint(dl, frac, {100.0f, 300.0f});
    // The bar lies 0.3 em above the baseline.
    EXPECT_TRUE(all.covers(ImVec2(100.0f + frac.width / 2, 300.0f - 0.3f * 21.0f)));
    EXPECT_GE(all.min().y, 300.0f - frac.ascent - 1.0f);
    EXPECT_LE(all.max().y, 300.0f + frac.descent + 1.0f);
    gui.end_window();
}

TEST(ImGuiTextShaper, MeasuresWithTheFontScaledToTheSize) {
    testing::HeadlessImGui gui;
    ImFontAtlas &atlas = *ImGui::GetIO().Fonts;
    const ImFont *font = atlas.Fonts[0];
    ImGuiTextShaper shaper(atlas, [](std::string_view, float) { return nullptr; });
    auto b = shaper.shape("ab", "math", 2.0f * font->FontSize, kOther);
    EXPECT_EQ(b->font, font);
    EXPECT_FLOAT_EQ(b->width, 2.0f * font->CalcTextSizeA(font->FontSize, FLT_MAX, 0.0f, "ab").x);
    EXPECT_FLOAT_EQ(b->height, 2.0f * font->FontSize);
    ASSERT_TRUE(b->first_baseline);
    EXPECT_FLOAT_EQ(*b->first_baseline, 2.0f * font->Ascent);
    EXPECT_EQ(b->colour, kOther);
    EXPECT_EQ(b->text, "ab");
    EXPECT_FALSE(shaper.shape("", "math", 20.0f, kOther)->first_baseline);
    EXPECT_EQ(shaper.shape("", "math", 20.0f, kOther)->width, 0.0f);
}

TEST(ImGuiTextShaper, AsksTheLookupForTheFamilyAtTheSize) {
    ImFontAtlas atlas;
    ImFontConfig small_cfg, large_cfg;
    small_cfg.SizePixels = 13.0f;
    large_cfg.SizePixels = 26.0f;
    ImFont *small = atlas.AddFontDefault(&small_cfg);
    ImFont *large = atlas.AddFontDefault(&large_cfg);
    atlas.Build();
    std::vector<std::pair<std::string, float>> asked;
    ImGuiTextShaper shaper(atlas, [&](std::string_view family, float size) -> const ImFont * {
        asked.emplace_back(std::string(family), size);
        return family == "math-it" ? large : nullptr;
    });
    EXPECT_EQ(shaper.shape("x", "math-it", 21.0f, kInk)->font, large);
    // A family the lookup does not know falls back to the atlas's first font.
    EXPECT_EQ(shaper.shape("x", "prose", 15.5f, kInk)->font, small);
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, float>>{{"math-it", 21.0f}, {"prose", 15.5f}}));
    // Measured from the font's own size, scaled: the same text at the same size measures alike.
    EXPECT_NEAR(shaper.shape("xyz", "math-it", 21.0f, kInk)->width,
                large->CalcTextSizeA(21.0f, FLT_MAX, 0.0f, "xyz").x, 1e-4f);
}

TEST(FormulaFamilyFont, FindsFamiliesByTheirFirstFace) {
    ImFontAtlas atlas;
    auto add = [&](const char *name) {
        ImFontConfig cfg;
        std::snprintf(cfg.Name, sizeof cfg.Name, "%s", name);
        return atlas.AddFontDefault(&cfg);
    };
    ImFont *ui = add("ui");
    ImFont *serif = add("serif");
    ImFont *italic = add("serif-it");
    EXPECT_EQ(formula_family_font(atlas, "prose"), ui);
    EXPECT_EQ(formula_family_font(atlas, "math"), serif);
    EXPECT_EQ(formula_family_font(atlas, "math-it"), italic);
    EXPECT_EQ(formula_family_font(atlas, "math-bf"), nullptr);
    EXPECT_EQ(formula_family_font(atlas, "serif"), nullptr);
}

} // namespace
} // namespace kolvane
