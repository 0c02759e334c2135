// Painting laid-out formulas on an ImGui draw list, and shaping their text with the context's fonts.
#pragma once

#include "views/formula.hpp"

#include <functional>
#include <string_view>
#include <variant>

struct ImDrawList;
struct ImFont;
struct ImFontAtlas;
struct ImGuiContext;

namespace kolvane {

// Paints every run translated by `origin`, the left end of the formula's baseline on the screen.
// Texts keep the colours given at layout; bars, strokes, dots and rings take `colour`.
void paint_formula(ImDrawList &painter, const FormulaLayout &layout, FormulaColour colour,
                   FormulaPoint origin);

// Shapes text with ImGui fonts, scaling each from the size it was baked at. Families that the lookup
// does not know use the atlas's first font.
class ImGuiTextShaper : public TextShaper {
public:
    // The font that draws a family at a size; families differ in the sizes they were baked at.
    using FamilyLookup = std::function<const ImFont *(std::string_view family, float size)>;
    ImGuiTextShaper(const ImFontAtlas &atlas, FamilyLookup lookup);
    std::shared_ptr<const TextBlock> shape(std::string_view text, std::string_view family, float size,
                                           FormulaColour colour) override;

private:
    const ImFontAtlas &atlas_;
    FamilyLookup lookup_;
};

// The font of a formula family in an atlas ("prose" is the proportional one); null when absent.
const ImFont *formula_family_font(const ImFontAtlas &atlas, std::string_view family);

// A shaper over the current ImGui context's fonts and formula families.
ImGuiTextShaper current_context_shaper();

// Lays the node out with the context's fonts, display on, prose in the formula colour.
FormulaLayout layout_with_fonts(ImGuiContext &context, FormulaColour colour, const quvo::Json &node,
                                float size);
// check_formula with the context's fonts.
std::variant<FormulaExtent, std::string> check_formula(ImGuiContext &context, const quvo::Json &node,
                                                       float size);

} // namespace kolvane
