// Named screen rectangles of a frame, the visible navigation rows and scroll positions, for automation.
#pragma once

#include "automation/action.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kolvane {

// Left, top, right, bottom in the toolkit's points.
using Rect = std::array<float, 4>;

struct VisibleItem {
    std::string text;
    std::optional<std::string> open;
    std::string_view kind; // "overview", "topic" or "capability"
    Rect rect{};           // unclipped
    bool selected = false;
    bool visible = false;
    std::uint8_t expanded = 2; // 0 collapsed, 1 open, 2 not a topic header
};

struct RegionMap {
    std::map<std::string, Rect, std::less<>> rects;
    std::vector<VisibleItem> items;
    std::unordered_map<std::string, float> scroll_offsets;
    std::string_view layout;
    bool figures_one_at_a_time = false;
    // The enlarged figure's title as its lines read (cut, or with its telling end kept).
    std::string enlarged_title;
    // The frame showed something on its way: a figure drawn from a picture that is not its final one (a
    // raster at its size is in the making) or a panel still sliding. A picture of it is no recorded frame.
    bool unfinished = false;
};

// A scroll of a named area, as the scroll action carries it.
struct ScrollRequest {
    std::string region;
    ScrollAmount amount;
    friend bool operator==(const ScrollRequest &, const ScrollRequest &) = default;
};

// Stores the part of the rectangle inside the clip under the name (replacing), or nothing when empty.
void record_region(RegionMap &map, std::string_view name, Rect rect, Rect clip);
// Appends one navigation row; visible when it touches the clip, edges included.
void record_item(RegionMap &map, Rect clip, std::string_view kind, std::string_view text,
                 std::optional<std::string> open, std::uint8_t expanded, bool selected, Rect rect);
// The offset a scroll area named so must take this frame, taking the pending request; none leaves it.
std::optional<float> take_scroll_target(std::optional<ScrollRequest> &pending, const RegionMap &last,
                                        std::string_view name);
void remember_scroll_offset(RegionMap &map, std::string_view name, float offset);

} // namespace kolvane
