// The screen description's value forms: measures, search result entries, navigation rows and rectangles.
#include "automation/snapshot.hpp"

#include "shell/headless_port.hpp"

#include "../wait_workers.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace kolvane {
namespace {

// Pins the exact JSON text of the screen description, first value by value and then as documents
// built from an App and a HeadlessPort. No frame is run: each test fills its App or RegionMap by
// hand and passes it straight to the function under test, so rows, rectangles and idleness come
// only from what the test wrote. The expected strings and key lists include key order, so moving
// or renaming a key breaks them as much as a wrong value does.
TEST(SnapshotMeasures, Table) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::pair<float, std::string_view> measures[] = {
        {1280.0f, "1280.0"},
        {1.25f, "1.25"},
        {-12.0f, "-12.0"},
        {0.1f, "0.1"},
        {inf, "null"},
        {-inf, "null"},
        {std::numeric_limits<float>::quiet_NaN(), "null"},
    };
    // The text is compared, not the number, so 0.1f must print as "0.1" and not as the longer
    // digits it gets when widened to double. JSON has no infinity or NaN, hence null.
    for (const auto &[x, text] : measures)
        EXPECT_EQ(quvo::json_write(measure_json(x)), text) << x;
    // Halves round away from zero: 12.5 gives 13 and -12.5 gives -13, where rounding to even would
    // give 12 and -12.
    const std::pair<float, std::string_view> whole[] = {
        {12.5f, "13.0"}, {-12.5f, "-13.0"}, {12.49f, "12.0"}, {0.4f, "0.0"}, {inf, "null"},
    };
    for (const auto &[x, text] : whole)
        EXPECT_EQ(quvo::json_write(whole_measure_json(x)), text) << x;
}

TEST(SnapshotRects, ScaledToPixelsAndMadeWhole) {
    RegionMap map;
    EXPECT_EQ(quvo::json_write(rects_snapshot(map, 1.0f)), "{}");
    // A Rect holds two corners, but the output holds left, top, width and height. At scale 1.25
    // the left edge is 10 * 1.25 = 12.5, written 13, and the height is (70.5 - 20) * 1.25 =
    // 63.125, written 63. "model" is recorded first yet comes out after "ask".
    map.rects["model"] = Rect{10, 20, 110, 70.5f};
    map.rects["ask"] = Rect{0, 0, 1, 1};
    EXPECT_EQ(quvo::json_write(rects_snapshot(map, 1.25f)),
              "{\"ask\":[0.0,0.0,1.0,1.0],\"model\":[13.0,25.0,125.0,63.0]}");
    EXPECT_EQ(quvo::json_write(rects_snapshot(map, 1.0f)),
              "{\"ask\":[0.0,0.0,1.0,1.0],\"model\":[10.0,20.0,100.0,51.0]}");
}

TEST(SnapshotEntries, ResultAndRows) {
    SearchResult hit = make_hit("signal_processing", "alias_frequency", "Alias", 1.0f, "Sampling");
    // The position passed in counts from zero and the written index from one, so 2 becomes 3.
    EXPECT_EQ(quvo::json_write(result_snapshot(hit, 2)),
              "{\"index\":3,\"name\":\"" + hit.title + "\",\"model\":\"" + hit.model_title +
                  "\",\"topic\":\"" + hit.topic + "\",\"open\":\"signal_processing/alias_frequency\"}");

    RegionMap map;
    // The returned reference is used only within its own statement, since adding the next item may
    // move the earlier ones.
    auto row = [&](std::string text, std::string_view kind, float top, bool visible) -> VisibleItem & {
        VisibleItem &item = map.items.emplace_back();
        item.text = std::move(text);
        item.kind = kind;
        item.rect = Rect{0, top, 100, top + 20};
        item.visible = visible;
        return item;
    };
    row("b", "capability", 40, true).open = "signal_processing/b";
    row("hidden", "capability", 0, false);
    // Zero is a set value, written as "expanded":false; rows that leave the field alone get no
    // such key.
    row("Topic", "topic", 20, true).expanded = 0;
    row("a", "capability", 40, true).selected = true; // same top: keeps its recording order
    row("Overview", "overview", 0, true).open = "signal_processing";
    // Rows are ordered by top edge: "Overview" at 0 was recorded last but comes first, while
    // "hidden", also at 0, is dropped.
    EXPECT_EQ(quvo::json_write(navigation_rows(map)),
              "[{\"kind\":\"overview\",\"text\":\"Overview\",\"open\":\"signal_processing\"},"
              "{\"kind\":\"topic\",\"text\":\"Topic\",\"expanded\":false},"
              "{\"kind\":\"capability\",\"text\":\"b\",\"open\":\"signal_processing/b\"},"
              "{\"kind\":\"capability\",\"text\":\"a\",\"selected\":true}]");
    EXPECT_EQ(quvo::json_write(navigation_rows(RegionMap{})), "[]");
}

TEST(SnapshotIdle, EveryPendingThingCounts) {
    App app;
    EXPECT_TRUE(window_is_idle(app));
    using Change = void (*)(App &);
    // An edit time counts by being set, however long ago it lies: the clock's zero point still
    // keeps the window busy.
    const Change busy[] = {
        [](App &a) { a.asking = true; },
        [](App &a) { a.edit_time = std::chrono::steady_clock::time_point{}; },
        [](App &a) {
            a.pending_scroll = ScrollRequest{"model", ScrollAmount{ScrollAmount::Top{}}};
        },
        [](App &a) { a.pending_actions.push_back(ActionKind::About{}); },
        [](App &a) { a.cap()->computing = true; },
        [](App &a) {
            a.cap()->figures[0].strip.pending = TextureSlot::Pending{520, true};
        },
        [](App &a) {
            a.cap()->figures[0].zoomed.pending = TextureSlot::Pending{900, false};
        },
    };
    for (Change change : busy) {
        // A new App for each change means that one pending thing alone must end the idleness. The
        // check before the change shows that an open page with a figure is idle by itself.
        App fresh;
        auto cap = std::make_unique<CapView>();
        // The picture changes write to figures[0], so one figure must exist.
        cap->figures.emplace_back();
        fresh.view = ViewCapability{std::move(cap)};
        EXPECT_TRUE(window_is_idle(fresh));
        change(fresh);
        EXPECT_FALSE(window_is_idle(fresh));
    }
}

std::vector<std::string> keys_of(const quvo::Json &object) {
    std::vector<std::string> keys;
    for (const auto &member : object.as_object())
        keys.push_back(member.key);
    return keys;
}

TEST(StateSnapshot, HomeViewOnTheFirstFrame) {
    App app;
    HeadlessPort port{1280.0f, 800.0f, 1.0f};
    const quvo::Json doc = state_snapshot(app, port);
    EXPECT_EQ(keys_of(doc),
              (std::vector<std::string>{"app", "window", "view", "model", "path", "search", "navigation",
                                        "ask", "not_read", "model_page", "about", "idle", "rects"}));
    EXPECT_EQ(quvo::json_write(*doc.find("window")),
              "{\"width\":1280.0,\"height\":800.0,\"pixels_per_point\":1.0,\"theme\":\"dark\","
              "\"navigation\":true,\"renderer\":\"none\"}");
    // Field and version are read back from the document itself, so only their place and string
    // form are checked here, not their values.
    EXPECT_EQ(quvo::json_write(*doc.find("model")),
              "{\"id\":\"signal_processing\",\"name\":\"Signal Processing\",\"field\":\"" +
                  doc.find("model")->find("field")->as_string() + "\",\"version\":\"" +
                  doc.find("model")->find("version")->as_string() + "\"}");
    EXPECT_EQ(quvo::json_write(*doc.find("path")),
              "[{\"name\":\"Signal Processing\",\"open\":\"signal_processing\"}]");
    EXPECT_EQ(quvo::json_write(*doc.find("navigation")), "{\"shown\":true,\"rows\":[]}");
    EXPECT_EQ(quvo::json_write(*doc.find("rects")), "{}");
    EXPECT_EQ(quvo::json_write(*doc.find("search")), "{\"text\":\"\",\"results\":[]}");
    EXPECT_TRUE(doc.find("not_read")->is_null());
    EXPECT_TRUE(doc.find("about")->is_null());
    EXPECT_EQ(doc.find("idle")->as_bool(), true);
    const quvo::Json *page = doc.find("model_page");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(quvo::json_write(*page->find("capabilities")), "74");
}

TEST(StateSnapshot, NavigationWidthAndSelection) {
    App app;
    // The limit of 900 is inclusive, and a NaN width hides the panel.
    EXPECT_TRUE(navigation_shown(app, 900.0f));
    EXPECT_FALSE(navigation_shown(app, 899.5f));
    EXPECT_FALSE(navigation_shown(app, std::numeric_limits<float>::quiet_NaN()));
    // An explicit choice overrides the width; the reset below returns to the width rule, which
    // hides the panel at 800.
    app.nav_visible = true;
    EXPECT_TRUE(navigation_shown(app, 100.0f));

    HeadlessPort port{800.0f, 600.0f, 1.25f};
    app.nav_visible.reset();
    app.search_text = "alias frequency";
    app.search_selected = 1000; // past the end: nothing selected
    app.about_open = true;
    app.closest = ClosestBlock{"not read", {make_hit("signal_processing", "alias_frequency", "", 1.0f, "")}};
    const quvo::Json doc = state_snapshot(app, port);
    EXPECT_EQ(quvo::json_write(*doc.find("window")->find("pixels_per_point")), "1.25");
    EXPECT_FALSE(doc.find("window")->find("navigation")->as_bool());
    const std::string results = quvo::json_write(*doc.find("search")->find("results"));
    // Without any results, the missing "selected" key checked next would prove nothing.
    EXPECT_NE(results, "[]");
    EXPECT_EQ(results.find("selected"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(quvo::json_write(*doc.find("not_read")->find("closest")).rfind("[{\"index\":1,", 0), 0u);
    EXPECT_EQ(keys_of(*doc.find("about")), (std::vector<std::string>{"title", "version", "renderer"}));
}

} // namespace
} // namespace kolvane
