// Every math tree of the built-in display document typesets with the fonts of a headless context.
#include "views/formula_paint.hpp"

#include "catalog/catalog.hpp"
#include "imgui_frame.hpp"

#include <gtest/gtest.h>

namespace kolvane {
namespace {

TEST(BuiltinFormulas, EveryTreePassesTheCheckWithRealFonts) {
    testing::HeadlessImGui gui;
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

} // namespace
} // namespace kolvane
