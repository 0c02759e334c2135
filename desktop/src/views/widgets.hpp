// Small drawing helpers of the capability page's cards and the reading banners: mixed-size text blocks,
// flowing rows, sheared italics, a spinner, card frames and named scroll areas.
#pragma once

#include "shell/app.hpp"
#include "views/buttons.hpp"
#include "views/fonts.hpp"
#include "views/palette.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolvane {

// One run of a text block: its text in one family, size and colour.
struct TextRun {
    std::string_view text;
    Family family = Family::proportional;
    float size = 14.5f;
    Rgba colour;
};

// A piece of a laid-out block, at its offset from the block's top left.
struct PlacedText {
    std::string text;
    Family family = Family::proportional;
    float size = 0;
    Rgba colour;
    ImVec2 offset;
};

struct RunsLayout {
    std::vector<PlacedText> pieces;
    ImVec2 size;
};

// The runs as one paragraph, broken at spaces (inside a word when a word alone is too wide) so that no
// line passes `wrap` points; 0 or less never wraps. Pieces of a line share its baseline.
RunsLayout layout_runs(std::span<const TextRun> runs, float wrap);
// The runs on one line of at most `limit` points, the overflow cut and ended with "…".
RunsLayout layout_runs_line(std::span<const TextRun> runs, float limit);
// Paints a block at pos.
void paint_runs(ImDrawList *list, ImVec2 pos, const RunsLayout &layout);
// A block as an item of the current window; returns its rectangle.
ImRect runs_item(const RunsLayout &layout);

// Where items of the given sizes go when placed left to right from the origin, a new line starting when
// the next item would pass `width`; the items of one line share its vertical centre. `height` gets the
// rows' total height.
std::vector<ImVec2> flow_positions(ImVec2 origin, float width, std::span<const ImVec2> sizes, ImVec2 spacing,
                                   float &height);

// The slant of the sheared italics: horizontal shift per point of height.
inline constexpr float kItalicSlant = 0.2f;
// The text's size in italics (the slant widens it).
ImVec2 measure_italic(float size, std::string_view text);
// Draws a text in the proportional family with its glyphs sheared into italics.
ImRect paint_italic(ImDrawList *list, ImVec2 pos, float size, Rgba colour, std::string_view text);

// The busy indicator: a turning three-quarter arc.
void paint_spinner(ImDrawList *list, ImVec2 centre, float radius, Rgba colour);

// The single-line text cut with "…" to fit a width.
std::string ellipsized(Family family, float size, std::string_view text, float width);

// A hover text in the body size, drawn through the logged text drawer.
void hover_text(const Palette &palette, std::string_view text, float wrap = 0.0f);

// A text that reacts like a button but has no frame.
Response frameless_button(std::string_view id, Family family, float size, Rgba colour, std::string_view text);

// The current window's clip rectangle.
Rect current_clip();
Rect to_rect(const ImRect &r);
ImRect to_imrect(const Rect &r);
// The part of a rectangle inside another (may be empty).
Rect intersect(Rect a, Rect b);
Rect shrunk(Rect r, float by);

// The look every card of the page shares: `surface` fill, 1-point `border` outline, corner radius 14.
void paint_card(ImDrawList *list, Rect rect, const Palette &palette);

// A vertical scroll area at pos and size; a pending scroll request for `scroll_name` applies to it before
// it is shown, and its offset is remembered under that name when it ends.
class ScrollArea {
public:
    ScrollArea(App &app, const char *id, std::string_view scroll_name, ImVec2 pos, ImVec2 size);
    ~ScrollArea();
    ScrollArea(const ScrollArea &) = delete;
    ScrollArea &operator=(const ScrollArea &) = delete;

private:
    App &app_;
    std::string_view name_;
};

// While alive, the current window's content ends `by` points earlier on the right (what
// GetContentRegionAvail reports and where items wrap).
class NarrowContent {
public:
    explicit NarrowContent(float by);
    ~NarrowContent();
    NarrowContent(const NarrowContent &) = delete;
    NarrowContent &operator=(const NarrowContent &) = delete;

private:
    ImGuiWindow *window_;
    float content_max_, work_max_;
};

} // namespace kolvane
