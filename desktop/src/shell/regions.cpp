// Recording named rectangles and rows during a frame, and handing pending scroll requests to their area.
#include "shell/regions.hpp"

#include <algorithm>
#include <cmath>

namespace kolvane {

namespace {

// A clip coordinate that is not a number leaves the rectangle's own coordinate.
float clip_low(float own, float clip) {
    return std::isnan(clip) ? own : std::max(own, clip);
}
float clip_high(float own, float clip) {
    return std::isnan(clip) ? own : std::min(own, clip);
}

// Far enough past any content that the toolkit stops at its end.
constexpr float kScrollToEnd = 10000000.0f;

} // namespace

void record_region(RegionMap &map, std::string_view name, Rect rect, Rect clip) {
    Rect cut{clip_low(rect[0], clip[0]), clip_low(rect[1], clip[1]), clip_high(rect[2], clip[2]),
             clip_high(rect[3], clip[3])};
    if (!(cut[2] > cut[0] && cut[3] > cut[1]))
        return;
    auto found = map.rects.find(name);
    if (found != map.rects.end())
        found->second = cut;
    else
        map.rects.emplace(std::string(name), cut);
}

void record_item(RegionMap &map, Rect clip, std::string_view kind, std::string_view text,
                 std::optional<std::string> open, std::uint8_t expanded, bool selected, Rect rect) {
    bool visible = clip[2] >= rect[0] && clip[0] <= rect[2] && clip[3] >= rect[1] && rect[3] >= clip[1];
    map.items.push_back(
        VisibleItem{std::string(text), std::move(open), kind, rect, selected, visible, expanded});
}

std::optional<float> take_scroll_target(std::optional<ScrollRequest> &pending, const RegionMap &last,
                                        std::string_view name) {
    if (!pending || pending->region != name)
        return std::nullopt;
    ScrollAmount amount = std::move(pending->amount);
    pending.reset();
    if (const auto *by = std::get_if<ScrollAmount::By>(&amount.value)) {
        float before = 0.0f;
        if (auto found = last.scroll_offsets.find(std::string(name)); found != last.scroll_offsets.end())
            before = found->second;
        float target = by->points + before;
        return std::isnan(target) ? 0.0f : std::max(0.0f, target);
    }
    if (std::holds_alternative<ScrollAmount::Top>(amount.value))
        return 0.0f;
    return kScrollToEnd;
}

void remember_scroll_offset(RegionMap &map, std::string_view name, float offset) {
    map.scroll_offsets[std::string(name)] = offset;
}

} // namespace kolvane
