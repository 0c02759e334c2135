// The formula widgets in a headless ImGui window, with a shaper of exact geometry.
#include "views/formula_widget.hpp"

#include "catalog/catalog.hpp"
#include "fake_shaper.hpp"
#include "formula_layout_support.hpp"
#include "imgui_frame.hpp"

#include <gtest/gtest.h>

namespace kolvane {
namespace {

using testing::FakeShaper;
using testing::J;

constexpr FormulaColour kText = formula_rgba(238, 237, 243);
constexpr FormulaColour kAccent = formula_rgba(240, 52, 122);
constexpr float kLeft = 108.0f; // window at x 100 with 8 points of padding
constexpr float kTop = 58.0f;

std::string ident(int n) {
    return fmt::format(R"(["i", "{}"])", std::string(std::size_t(n), 'x'));
}

CapData cap_with(std::optional<std::string> math) {
    CapData cap;
    if (math)
        cap.math = J(*math);
    cap.eq = {{"f", 0}, {"c", 2}, {" = 1", 0}, {"2", 1}};
    return cap;
}

// The clip rectangle of the draw command that holds the vertices drawn after `from`.
std::optional<ImVec4> clip_of_drawing_after(const ImDrawList &dl, unsigned from_index) {
    for (const ImDrawCmd &cmd : dl.CmdBuffer)
        if (cmd.ElemCount > 0 && cmd.IdxOffset >= from_index)
            return cmd.ClipRect;
    return std::nullopt;
}

TEST(FormulaWidget, ShrinksAnOverlongSegmentToTheFloorAndClipsTwoBeyondTheLimit) {
    testing::HeadlessImGui gui;
    ImDrawList &dl = gui.begin_window(400.0f);
    FakeShaper shaper;
    const unsigned before = static_cast<unsigned>(dl.IdxBuffer.Size);
    formula_widget(shaper, cap_with(ident(100)), kText);
    ASSERT_FALSE(shaper.calls.empty());
    EXPECT_FLOAT_EQ(shaper.calls.back().size, 0.7f * 21.0f);
    const float height = 0.56f * 0.7f * 21.0f + 4.0f;
    EXPECT_FLOAT_EQ(ImGui::GetItemRectSize().x, 400.0f);
    EXPECT_FLOAT_EQ(ImGui::GetItemRectSize().y, height);
    auto clip = clip_of_drawing_after(dl, before);
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->x, kLeft - 2.0f);
    EXPECT_FLOAT_EQ(clip->y, kTop - 2.0f);
    EXPECT_FLOAT_EQ(clip->z, kLeft + 402.0f);
    EXPECT_FLOAT_EQ(clip->w, kTop + height + 2.0f);
    gui.end_window();
}

TEST(FormulaWidget, BreaksAtQuadSpacesIntoLinesDownThePanel) {
    testing::HeadlessImGui gui;
    gui.begin_window(400.0f);
    FakeShaper shaper;
    const float y0 = ImGui::GetCursorScreenPos().y;
    // Three segments of 199.5 with two quad spaces: 640.5 wide, one segment per line.
    formula_widget(shaper, cap_with(fmt::format(R"(["g", [{0}, ["s", 1], {0}, ["s", 1], {0}]])", ident(19))),
                   kText);
    const float line = 0.56f * 21.0f + 4.0f;
    // ImGui floors each line's advance.
    EXPECT_NEAR(ImGui::GetCursorScreenPos().y - y0, 3 * (line + ImGui::GetStyle().ItemSpacing.y), 3.0f);
    EXPECT_FLOAT_EQ(ImGui::GetItemRectSize().x, 199.5f);
    gui.end_window();
}

TEST(FormulaWidget, LaysOutAgainstAtLeastEighty) {
    testing::HeadlessImGui gui;
    gui.begin_window(50.0f);
    FakeShaper shaper;
    formula_widget(shaper, cap_with(ident(7)), kText); // 73.5 wide
    for (const auto &call : shaper.calls)
        EXPECT_EQ(call.size, 21.0f);
    EXPECT_FLOAT_EQ(ImGui::GetItemRectSize().x, 73.5f);
    gui.end_window();
}

// Without a valid tree the text runs are shown, and no error text.
TEST(FormulaWidget, ShowsTheTextRunsWhenTheTreeIsAbsentOrInvalid) {
    for (std::optional<std::string> math : {std::optional<std::string>(R"(["f", ["i", "x"]])"),
                                            std::optional<std::string>(), std::optional<std::string>("42")}) {
        SCOPED_TRACE(math.value_or("absent"));
        testing::HeadlessImGui gui;
        gui.begin_window(400.0f);
        FakeShaper shaper;
        formula_widget(shaper, cap_with(math), kText);
        std::vector<std::string> shaped;
        for (const auto &call : shaper.calls) {
            EXPECT_EQ(call.family, "prose");
            EXPECT_EQ(call.colour, kText);
            shaped.push_back(call.text);
        }
        EXPECT_EQ(shaped, (std::vector<std::string>{"f", "c", " ", "= ", "1", "2"}));
        EXPECT_FLOAT_EQ(ImGui::GetItemRectSize().y, 20.0f);
        gui.end_window();
    }
}

TEST(FormulaInline, DrawsTheBulletAndTheConditionBesideIt) {
    testing::HeadlessImGui gui;
    gui.begin_window(400.0f);
    FakeShaper shaper;
    formula_inline(shaper, kText, kAccent, nullptr);
    EXPECT_TRUE(shaper.calls.empty());

    // 620 wide at 15.5 in a 400-wide panel minus the bullet: drawn at the 11.625 floor.
    const float bullet_right = ImGui::GetItemRectMax().x;
    formula_inline(shaper, kText, kAccent, nullptr);
    shaper.calls.clear();
    quvo::Json wide = J(ident(80));
    formula_inline(shaper, kText, kAccent, &wide);
    ASSERT_FALSE(shaper.calls.empty());
    EXPECT_FLOAT_EQ(shaper.calls.back().size, 11.625f);
    EXPECT_EQ(shaper.calls.back().colour, kText);
    EXPECT_GT(ImGui::GetItemRectMin().x, bullet_right - 1.0f);
    EXPECT_FLOAT_EQ(ImGui::GetItemRectSize().y, 0.56f * 11.625f + 2.0f);
    EXPECT_LE(ImGui::GetItemRectSize().x, 400.0f);
    gui.end_window();
}

} // namespace
} // namespace kolvane
