// The window's font families: the built-in faces chained per family and baked once per text size.
#pragma once

#include <optional>
#include <string_view>

struct ImFont;
struct ImGuiContext;

namespace kolvane {

// The six families; formula layout's "prose" is the proportional one.
enum class Family { proportional, monospace, bold, math, math_it, math_bf };

// "proportional" (or "prose"), "monospace", "bold", "math", "math-it", "math-bf".
std::optional<Family> family_named(std::string_view name);
std::string_view family_name(Family family);

// Installs the built-in faces and families in the context's font atlas, baked for the sizes the views
// use at the context's pixels per point (its display framebuffer scale), and makes body text the
// default font. Takes effect from the next frame. Called outside a frame; inside one it does nothing.
void install_fonts(ImGuiContext *context);

// The baked font that draws the family at a size in points: that size when it was baked, else the
// nearest larger one (else the largest), to be drawn scaled. Null before install_fonts. The font's
// own size is in pixels; draw it at the size in points.
ImFont *font_for(Family family, float size);

} // namespace kolvane
