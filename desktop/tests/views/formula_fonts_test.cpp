// Every math tree of the built-in display document typesets with the fonts of a headless context.
#include "views/formula_paint.hpp"

#include "catalog/catalog.hpp"
#include "imgui_frame.hpp"
#include "views/fonts.hpp"

#include <gtest/gtest.h>

namespace kolvane {
namespace {

TEST(BuiltinFormulas, EveryTreePassesTheCheckWithRealFonts) {
    testing::HeadlessImGui gui;
    install_fonts(&gui.context());
    const PackData &pack = builtin_pack_data();
    ASSERT_FALSE(pack.caps.empty());
    int formulas = 0, conditions = 0;
    for (const auto &[id, cap] : pack.caps) {
        SCOPED_TRACE(id);
        if (cap.math) {
            auto checked = check_formula(gui.context(), *cap.math, 21.0f);
            if (auto *error = std::get_if<std::string>(&checked))
                ADD_FAILURE() << *error;
            ++formulas;
        }
        for (const auto &cond : cap.cond_math) {
            if (!cond)
                continue;
            auto checked = check_formula(gui.context(), *cond, 15.5f);
            if (auto *error = std::get_if<std::string>(&checked))
                ADD_FAILURE() << "condition: " << *error;
            ++conditions;
        }
    }
    // The document carries typeset forms; a reader that lost them would pass vacuously.
    EXPECT_GT(formulas, 0);
    EXPECT_GT(conditions, 0);
}

// Each formula family is shaped with the installed font that serves it at the size asked.
TEST(ContextShaper, ShapesWithTheInstalledFamilies) {
    testing::HeadlessImGui gui;
    install_fonts(&gui.context());
    ImGuiTextShaper shaper = current_context_shaper();
    struct Row {
        const char *family;
        Family installed;
    };
    const Row rows[] = {{"math", Family::math},
                        {"math-it", Family::math_it},
                        {"math-bf", Family::math_bf},
                        {"prose", Family::proportional}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.family);
        for (float size : {21.0f, 15.5f, 11.0f}) {
            auto block = shaper.shape("f(x)", row.family, size, 0xFFFFFFFFu);
            ASSERT_NE(font_for(row.installed, size), nullptr);
            EXPECT_EQ(block->font, font_for(row.installed, size));
            EXPECT_GT(block->width, 0.0f);
            ASSERT_TRUE(block->first_baseline);
            // The baseline lies inside the line, below its middle.
            EXPECT_GT(*block->first_baseline, 0.5f * block->height);
            EXPECT_LT(*block->first_baseline, block->height);
        }
    }
    // Italic and upright faces differ, so the families really are distinct fonts.
    EXPECT_NE(shaper.shape("f", "math-it", 21.0f, 0u)->font, shaper.shape("f", "math", 21.0f, 0u)->font);
}

} // namespace
} // namespace kolvane
