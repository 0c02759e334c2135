// The formula widgets of the capability page: the main formula, broken into lines when the page is
// narrow, and one condition behind a bullet.
#pragma once

#include "views/formula.hpp"

#include <span>
#include <vector>

namespace kolvane {

struct CapData;
struct EqRun;

inline constexpr float kFormulaSize = 21.0f;
inline constexpr float kConditionSize = 15.5f;
inline constexpr float kConditionMinSize = 11.625f; // 0.75 of the condition size
inline constexpr float kFormulaLineMinFactor = 0.7f;
inline constexpr float kFormulaMinLimit = 80.0f;

// One line of a main formula: its "g" node, the size it is drawn at, and its layout at that size.
struct FormulaLine {
    quvo::Json node;
    float size = 0.0f;
    FormulaLayout layout;
};

// The lines of a validated main formula for a width limit (already raised to the minimum limit).
std::vector<FormulaLine> break_formula(const FormulaContext &ctx, const quvo::Json &node, float limit);
// A condition laid out for a width limit: 15.5, or smaller down to 11.625 when it is too wide.
FormulaLayout fit_condition(const FormulaContext &ctx, const quvo::Json &node, float limit);
// The "eq" runs as one wrapped paragraph in the proportional family, top-left at the origin
// (ascent 0, descent the paragraph's height).
FormulaLayout layout_eq_text(TextShaper &shaper, std::span<const EqRun> runs, FormulaColour colour,
                             float wrap);

// Drawing steps in the current ImGui window. With the context's fonts:
void formula_widget(const CapData &cap, FormulaColour text_colour);
void formula_inline(FormulaColour colour, FormulaColour bullet_colour, const quvo::Json *node);
// The same with a given shaper (tests use one of exact geometry).
void formula_widget(TextShaper &shaper, const CapData &cap, FormulaColour text_colour);
void formula_inline(TextShaper &shaper, FormulaColour colour, FormulaColour bullet_colour,
                    const quvo::Json *node);

} // namespace kolvane
