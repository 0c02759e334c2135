// Typesetting of the pack's math trees: the tree format and its validator, and the layout into boxes.
#pragma once

#include <quvo/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct ImFont;

namespace kolvane {

// An 8-bit RGBA colour packed the way the painter takes it (red in the low byte).
using FormulaColour = std::uint32_t;

constexpr FormulaColour formula_rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return FormulaColour(r) | FormulaColour(g) << 8 | FormulaColour(b) << 16 | FormulaColour(a) << 24;
}

struct FormulaPoint {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const FormulaPoint &, const FormulaPoint &) = default;
};

// One shaped line of text, ready to paint: the painter draws `text` with `font` (the draw list's
// current font when null) scaled to `size`.
struct TextBlock {
    std::string text;
    const ImFont *font = nullptr;
    float size = 0.0f;
    FormulaColour colour = 0;
    float width = 0.0f;
    float height = 0.0f;
    // Distance from the block's top to the first line's baseline; none when the text has no glyph.
    std::optional<float> first_baseline;
};

// Shapes a text in a named family ("math", "math-it", "math-bf", or "prose" for the proportional one).
class TextShaper {
public:
    virtual ~TextShaper() = default;
    virtual std::shared_ptr<const TextBlock> shape(std::string_view text, std::string_view family, float size,
                                                   FormulaColour colour) = 0;
};

struct FormulaStyle {
    float size = 0.0f;
    float base_size = 0.0f;
    bool display = false;
};

struct FormulaContext {
    TextShaper &shaper;
    FormulaColour colour = 0;      // every math text
    FormulaColour text_colour = 0; // prose ("t" nodes)
    // Nesting of the layout in progress; a tree deeper than the validator allows lays out as empty.
    mutable int depth = 0;
};

// A drawing item of a laid-out formula, in box coordinates (x right, y down, origin on the baseline).
struct FormulaRun {
    struct Text {
        std::shared_ptr<const TextBlock> block;
        FormulaPoint pos; // top-left corner
    };
    struct Bar {
        FormulaPoint p0;
        FormulaPoint p1;
    };
    struct Stroke {
        std::vector<FormulaPoint> points;
        float width = 0.0f;
    };
    struct Dot {
        FormulaPoint centre;
        float radius = 0.0f;
    };
    struct Ring {
        FormulaPoint centre;
        float radius = 0.0f;
        float width = 0.0f;
    };
    std::variant<Text, Bar, Stroke, Dot, Ring> shape;
};

struct FormulaLayout {
    std::vector<FormulaRun> runs;
    float width = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
    bool single_letter = false;
};

// ---- Trees ----

// Nodes nested deeper than this are refused, so no tree can exhaust the stack.
inline constexpr int kMaxFormulaDepth = 200;

// The first error of the tree, or none when it may be laid out.
std::optional<std::string> validate_formula(const quvo::Json &node);
// "s: em".
std::string space_node_error();
// ["g", nodes].
quvo::Json formula_group(std::vector<quvo::Json> nodes);

struct FormulaExtent {
    float width = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
};
// Validates and lays the tree out at `size` in display style; the extent, or the error text.
std::variant<FormulaExtent, std::string> check_formula(TextShaper &shaper, const quvo::Json &node,
                                                       float size);
// A float in plain decimal with the fewest digits that read back to it; "NaN", "inf", "-inf".
std::string formula_number_text(float x);

// ---- Layout ----

// Requires a tree that passed validate_formula.
FormulaLayout layout_formula(const FormulaContext &ctx, const quvo::Json &node, FormulaStyle style);
FormulaLayout layout_text_run(TextShaper &shaper, std::string_view text, std::string_view family, float size,
                              FormulaColour colour);
// Appends the child's runs moved by (dx, dy) and widens the row's ascent and descent; not its width.
void extend_row(FormulaLayout &row, const FormulaLayout &child, float dx, float dy);
FormulaLayout layout_row(const FormulaContext &ctx, std::span<const quvo::Json> items, FormulaStyle style);
// `rule` is the optional third argument of the node; only the integer 0 removes the bar.
FormulaLayout layout_fraction(const FormulaContext &ctx, const quvo::Json &numerator,
                              const quvo::Json &denominator, const quvo::Json *rule, FormulaStyle style);
FormulaLayout layout_root(const FormulaContext &ctx, const quvo::Json &radicand, const quvo::Json *index,
                          FormulaStyle style);
FormulaLayout layout_scripts(const FormulaContext &ctx, const quvo::Json &base, const quvo::Json *subscript,
                             const quvo::Json *superscript, FormulaStyle style);
FormulaLayout layout_big_operator(const FormulaContext &ctx, std::string_view op, const quvo::Json *lower,
                                  const quvo::Json *upper, FormulaStyle style);
FormulaLayout layout_delimited(const FormulaContext &ctx, std::string_view open, std::string_view close,
                               const FormulaLayout &body, float size);
FormulaLayout stretchy_delimiter(const FormulaContext &ctx, std::string_view text, float ascent,
                                 float descent, float size);
// The 17 points of a drawn parenthesis from top to bottom; `closing` bows to the right.
std::vector<FormulaPoint> curve_points(float top, float bottom, float width, bool closing);
FormulaLayout layout_accent(const FormulaContext &ctx, std::string_view name, const quvo::Json &body,
                            FormulaStyle style);
FormulaLayout layout_matrix(const FormulaContext &ctx, const quvo::Json &rows, std::string_view open,
                            std::string_view close, float size, float base_size, std::string_view align);

} // namespace kolvane
