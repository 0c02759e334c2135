// The text drawers every view goes through; a test can log what they draw.
#pragma once

#include "views/fonts.hpp"
#include "views/palette.hpp"
#include "views/theme.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kolvane {

// One drawn text: what, in which family and size (points), colour, and where on screen.
struct TextRecord {
    std::string text;
    Family family = Family::proportional;
    float size = 0;
    Rgba colour;
    ImRect rect;
};

// While alive, every text drawn on this thread is appended to records; logs nest, the innermost wins.
class TextLog {
public:
    TextLog();
    ~TextLog();
    TextLog(const TextLog &) = delete;
    TextLog &operator=(const TextLog &) = delete;
    std::vector<TextRecord> records;
    // The records whose text is exactly the given one.
    std::vector<TextRecord> find(std::string_view text) const;

private:
    TextLog *outer_;
};

// Whether a wrapped line must not end at byte `at` because a number runs across it: its sign, digits,
// decimal point or separator, exponent and the letters that follow it, and a list's "[" with its first
// number stay together.
bool inside_number(std::string_view text, std::size_t at);

// One line of a wrapped text: a byte range of the text.
struct LineSpan {
    std::size_t begin = 0, end = 0;
    bool operator==(const LineSpan &) const = default;
};

// The lines of a text wrapped at `wrap`, given each scalar value's advance: a line ends at a newline, after
// blanks (dropped at the break) or after . , ; ! ? " as the toolkit wraps, and inside a word only when the
// word alone is too wide; never inside a number while an earlier place on the line can end it.
std::vector<LineSpan> wrap_lines(std::string_view text, float wrap,
                                 const std::function<float(unsigned int)> &advance);

// The size in points of a text in a family and size; wrapped at the width when it is above zero.
ImVec2 measure_text(Family family, float size, std::string_view text, float wrap_width = 0.0f);

// Draws a text with its top left at pos; returns the rectangle it takes.
ImRect paint_text(ImDrawList *list, ImVec2 pos, Family family, float size, Rgba colour, std::string_view text,
                  float wrap_width = 0.0f);

// A text laid out as an item of the current window (the cursor moves past it); returns its rectangle.
ImRect text_item(Family family, float size, Rgba colour, std::string_view text, float wrap_width = 0.0f);
ImRect text_item(TextStyle style, Rgba colour, std::string_view text, float wrap_width = 0.0f);

} // namespace kolvane
