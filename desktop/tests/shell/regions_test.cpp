// Named rectangles, visible rows and scroll requests of a frame.
#include "shell/regions.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kolvane {
namespace {

// Checks how a frame's layout is recorded and how scroll requests are answered. Each test fills a
// RegionMap through the recording functions, or sets a last offset by hand, and then reads the map
// or the returned target. Named rectangles are stored clipped and keyed by name, while items are
// kept whole in call order with a visible flag, and scroll offsets from one map are the starting
// point for later scroll requests.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(Regions, RecordRegionClipsAndReplaces) {
    struct Case {
        const char *name;
        Rect rect;
        Rect clip;
        std::optional<Rect> stored;
    };
    // Rectangles are left, top, right, bottom. In the half scrolled row the top -30 is raised to
    // the clip's 0 and the other sides stay. In the row with NaN sides only the vertical clip
    // counts: top -5 becomes 0, while left -5 and right 300 pass unchanged.
    const Case cases[] = {
        {"inside", {10, 10, 20, 20}, {0, 0, 100, 100}, Rect{10, 10, 20, 20}},
        {"half scrolled off", {10, -30, 50, 40}, {0, 0, 100, 100}, Rect{10, 0, 50, 40}},
        {"outside", {10, 120, 50, 150}, {0, 0, 100, 100}, std::nullopt},
        {"touching edge only", {100, 10, 120, 20}, {0, 0, 100, 100}, std::nullopt},
        {"clip not a number", {-5, -5, 300, 20}, {kNaN, 0, kNaN, 100}, Rect{-5, 0, 300, 20}},
        {"empty rect", {10, 10, 10, 30}, {0, 0, 100, 100}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RegionMap map;
        record_region(map, "r", c.rect, c.clip);
        if (c.stored) {
            ASSERT_EQ(map.rects.count("r"), 1u);
            EXPECT_EQ(map.rects.at("r"), *c.stored);
        } else {
            // A rectangle with no area left makes no entry at all, so a lookup by name never finds
            // an empty one.
            EXPECT_TRUE(map.rects.empty());
        }
    }
    RegionMap map;
    record_region(map, "answer", {0, 0, 10, 10}, {0, 0, 100, 100});
    record_region(map, "answer", {20, 20, 30, 30}, {0, 0, 100, 100});
    record_region(map, "answer", {200, 200, 300, 300}, {0, 0, 100, 100}); // clipped away: the last kept stays
    EXPECT_EQ(map.rects.at("answer"), (Rect{20, 20, 30, 30}));
    EXPECT_EQ(map.rects.size(), 1u);
}

TEST(Regions, RowsTouchingTheClipAreVisible) {
    struct Case {
        const char *name;
        Rect rect;
        bool visible;
    };
    const Case cases[] = {
        {"inside", {0, 10, 100, 30}, true},
        {"bottom edge touches clip top", {0, -20, 100, 0}, true},
        {"top edge touches clip bottom", {0, 200, 100, 220}, true},
        {"above", {0, -40, 100, -1}, false},
        {"below", {0, 201, 100, 230}, false},
        {"left of clip", {-50, 10, -1, 30}, false},
    };
    RegionMap map;
    // Items are appended in call order, which is what lets the checks below pair items[i] with
    // cases[i].
    for (const Case &c : cases)
        record_item(map, {0, 0, 100, 200}, "capability", c.name, std::string("m/") + c.name, 2, false,
                    c.rect);
    ASSERT_EQ(map.items.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(map.items[i].visible, cases[i].visible);
        EXPECT_EQ(map.items[i].text, cases[i].name);
        EXPECT_EQ(map.items[i].rect, cases[i].rect); // kept unclipped
    }
}

TEST(Regions, ScrollTargets) {
    RegionMap last;
    last.scroll_offsets["answer"] = 120;
    struct Case {
        const char *name;
        ScrollAmount amount;
        float offset;
    };
    // The last offset is 120, so -500 would give -380 and is held at 0, and +80 gives 200. Bottom
    // gives a fixed large number instead of a measured end.
    const Case cases[] = {
        {"up past the top", {ScrollAmount::By{-500}}, 0},
        {"down", {ScrollAmount::By{80}}, 200},
        {"top", {ScrollAmount::Top{}}, 0},
        {"bottom", {ScrollAmount::Bottom{}}, 10000000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, because taking a target empties the pending request.
        std::optional<ScrollRequest> pending = ScrollRequest{"answer", c.amount};
        EXPECT_EQ(take_scroll_target(pending, last, "answer"), c.offset);
        EXPECT_FALSE(pending);
    }
    // A request waits until its own area is drawn; an area without a last offset starts from 0.
    std::optional<ScrollRequest> pending = ScrollRequest{"inputs", {ScrollAmount::By{40}}};
    EXPECT_EQ(take_scroll_target(pending, last, "answer"), std::nullopt);
    // A mere prefix of a recorded area's name takes nothing either, and the request is still
    // pending after both misses.
    EXPECT_EQ(take_scroll_target(pending, last, "answe"), std::nullopt);
    ASSERT_TRUE(pending);
    EXPECT_EQ(take_scroll_target(pending, last, "inputs"), 40.0f);
    EXPECT_EQ(take_scroll_target(pending, last, "inputs"), std::nullopt);
}

TEST(Regions, RememberScrollOffsetOverwrites) {
    RegionMap map;
    remember_scroll_offset(map, "model", 10);
    remember_scroll_offset(map, "model", 35);
    // An offset of 0 is stored like any other, hence two entries below.
    remember_scroll_offset(map, "answer", 0);
    EXPECT_EQ(map.scroll_offsets.at("model"), 35);
    EXPECT_EQ(map.scroll_offsets.size(), 2u);
}

} // namespace
} // namespace kolvane
