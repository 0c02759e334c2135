// The arithmetic of the window's pages: the answer card's estimated height, the central page's layout
// with its best figure cell, the model page's column count and the question box's shortened example.
#pragma once

#include "catalog/compute.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kolvane {

// Below this central width the capability page stacks its sections under tabs.
inline constexpr float kWideLayoutWidth = 880.0f;
// Pages at least this high never put the figures and the explanation under tabs.
inline constexpr float kTallPageHeight = 600.0f;

enum class PageLayout { Narrow, Wide, WideTabs };

// "narrow", "wide" or "wide, figures and explanation as tabs": the name the frame's region map keeps.
std::string_view page_layout_name(PageLayout layout);

// The height in points the answer card wants: no result, an unsolved message, or the answer rows
// (a long first value and a method line each add room).
float answer_estimate(const std::optional<ComputeResult> &result, std::string_view method = {});

struct PageRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    friend bool operator==(const PageRect &, const PageRect &) = default;
};

struct PageCell {
    float best = 0.0f;       // the widest cell over every column count, never below 0
    std::size_t columns = 1; // the first column count that reached it
};

// The widest figure cell for n figures of height/width ratio a in a figures card w wide and f high
// (the card's own margins taken off); a later column count wins only when strictly wider.
PageCell page_best_cell(std::size_t n, float a, float w, float f);

// Where the capability page's sections go. Unused rectangles stay empty.
struct CentralLayout {
    PageLayout layout = PageLayout::Narrow;
    PageRect answer;
    PageRect inputs;  // wide layouts only
    PageRect tabs;    // the tab row of the narrow and the tabbed layouts
    PageRect content; // the tabbed contents of the narrow and the tabbed layouts
    PageRect figures; // "wide" only
    PageRect details; // "wide" only
};

// In the narrow layout a figure needs this much height below the tab row.
inline constexpr float kNarrowFigureRoom = 240.0f;
// The narrow layout with its Figures tab chosen: when the tab's content is too low for a figure, the tab
// row and the figures take the answer card's room as well (the answer stays under the Inputs tab).
// Returns whether they did.
bool figures_take_answer_room(CentralLayout &layout);

// The least the narrow layout leaves the answer card: its heading and the first value.
inline constexpr float kSmallestAnswer = 88.0f;
// The narrow layout with its Inputs or explanation tab chosen: when the tab's content is lower than `need`,
// the answer card gives up height for it, down to kSmallestAnswer, and the tab row and content move up.
// Returns whether they did.
bool inputs_take_answer_room(CentralLayout &layout, float need);

// The layout of the area from (left, top) to (right, bottom) given the answer estimate and the
// figures (count and the first one's picture size).
CentralLayout central_layout(PageRect area, float estimate, std::size_t figures, float first_width,
                             float first_height);

// Columns of topic cards on the model page for the available width: 340 points each, 1 to 3.
std::size_t model_column_count(float available_width);

// The question box's example in a short window of field width w: at most L characters and "…".
std::string cut_example(std::string_view example, float w);

} // namespace kolvane
