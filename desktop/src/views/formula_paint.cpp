// Formula painting on an ImGui draw list and the shaper over the context's fonts.
#include "views/formula_paint.hpp"

#include <imgui.h>

#include <cfloat>
#include <cstring>

namespace kolvane {

namespace {

// Draws finished formula layouts through ImGui and measures text with ImGui fonts.
// layout_with_fonts and check_formula make the given context current, build a shaper over its font
// atlas and pass it on to layout. The shaper turns text, family and size into a measured
// TextBlock, and paint_formula later draws the layout's runs shifted by the origin. Blocks hold
// plain font pointers, so the atlas and its fonts have to outlive the layouts.
ImVec2 at(FormulaPoint origin, FormulaPoint p) {
    return ImVec2(origin.x + p.x, origin.y + p.y);
}

// Makes a context current for the length of a scope.
struct ContextScope {
    // Kept so that the destructor can restore it however the scope is left, exceptions included.
    // It is null when no context was current.
    ImGuiContext *previous;
    explicit ContextScope(ImGuiContext &context) : previous(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(&context);
    }
    ~ContextScope() { ImGui::SetCurrentContext(previous); }
};

} // namespace

void paint_formula(ImDrawList &painter, const FormulaLayout &layout, FormulaColour colour,
                   FormulaPoint origin) {
    for (const FormulaRun &run : layout.runs) {
        if (auto *t = std::get_if<FormulaRun::Text>(&run.shape)) {
            const TextBlock &b = *t->block;
            if (b.text.empty())
                continue;
            // AddText takes the upper left corner of the text, so pos is that corner and not a
            // point on the baseline.
            painter.AddText(b.font, b.size, at(origin, t->pos), b.colour, b.text.data(),
                            b.text.data() + b.text.size());
        } else if (auto *bar = std::get_if<FormulaRun::Bar>(&run.shape)) {
            painter.AddRectFilled(at(origin, bar->p0), at(origin, bar->p1), colour, 0.0f);
        } else if (auto *s = std::get_if<FormulaRun::Stroke>(&run.shape)) {
            // The negated comparison also skips a NaN width, and fewer than two points make no
            // line.
            if (!(s->width > 0.0f) || s->points.size() < 2)
                continue;
            ImVector<ImVec2> points;
            points.reserve(static_cast<int>(s->points.size()));
            for (FormulaPoint p : s->points)
                points.push_back(at(origin, p));
            painter.AddPolyline(points.Data, points.Size, colour, ImDrawFlags_None, s->width);
        } else if (auto *d = std::get_if<FormulaRun::Dot>(&run.shape)) {
            painter.AddCircleFilled(at(origin, d->centre), d->radius, colour);
        } else if (auto *r = std::get_if<FormulaRun::Ring>(&run.shape)) {
            painter.AddCircle(at(origin, r->centre), r->radius, colour, 0, r->width);
        }
    }
}

ImGuiTextShaper::ImGuiTextShaper(const ImFontAtlas &atlas, FamilyLookup lookup)
    : atlas_(atlas), lookup_(std::move(lookup)) {}

std::shared_ptr<const TextBlock> ImGuiTextShaper::shape(std::string_view text, std::string_view family,
                                                        float size, FormulaColour colour) {
    auto block = std::make_shared<TextBlock>();
    block->text = std::string(text);
    block->size = size;
    block->colour = colour;
    // The lookup, if one was given, is asked first, then the atlas's first font is taken. With no
    // font, or one not yet loaded, the block comes back with its text but unmeasured.
    const ImFont *font = lookup_ ? lookup_(family, size) : nullptr;
    if (!font && !atlas_.Fonts.empty())
        font = atlas_.Fonts[0];
    block->font = font;
    if (!font || !font->IsLoaded())
        return block;
    const char *begin = block->text.data();
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, begin, begin + block->text.size());
    block->width = extent.x;
    block->height = extent.y;
    // Every glyph of a line shares the font's baseline, the font's ascent below the line's top.
    if (!text.empty())
        block->first_baseline = font->Ascent * size / font->FontSize;
    return block;
}

// Maps the family to a face name, for example "math-bf" to "serif-bf", and looks for a
// configuration with exactly that name. Merged configurations are passed over, since they add
// glyphs to another font instead of making their own.
const ImFont *formula_family_font(const ImFontAtlas &atlas, std::string_view family) {
    // A family is known by the name of its first face.
    std::string_view first_face = family == "math"      ? "serif"
                                  : family == "math-it" ? "serif-it"
                                  : family == "math-bf" ? "serif-bf"
                                  : family == "prose"   ? "ui"
                                                        : "";
    if (first_face.empty())
        return nullptr;
    // Configurations exist before the atlas is built, fonts' own links to them only after.
    for (const ImFontConfig &cfg : atlas.ConfigData)
        if (!cfg.MergeMode && std::string_view(cfg.Name) == first_face)
            return cfg.DstFont;
    return nullptr;
}

ImGuiTextShaper current_context_shaper() {
    const ImFontAtlas &atlas = *ImGui::GetIO().Fonts;
    // The lambda refers to the atlas itself, so the shaper stays usable while the atlas lives,
    // even after another context becomes current.
    return ImGuiTextShaper(
        atlas, [&atlas](std::string_view family, float) { return formula_family_font(atlas, family); });
}

FormulaLayout layout_with_fonts(ImGuiContext &context, FormulaColour colour, const quvo::Json &node,
                                float size) {
    // Has to come before the shaper, which reads the current context's fonts. The node is not
    // validated here, so that is up to the caller.
    ContextScope scope(context);
    ImGuiTextShaper shaper = current_context_shaper();
    FormulaContext ctx{shaper, colour, colour};
    return layout_formula(ctx, node, FormulaStyle{size, size, true});
}

std::variant<FormulaExtent, std::string> check_formula(ImGuiContext &context, const quvo::Json &node,
                                                       float size) {
    ContextScope scope(context);
    ImGuiTextShaper shaper = current_context_shaper();
    return check_formula(shaper, node, size);
}

} // namespace kolvane
