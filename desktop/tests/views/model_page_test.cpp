// The model page: its header texts, regions, clicks, columns of topic cards and rows never selected.
#include "views/model_page.hpp"

#include "imgui_frame.hpp"
#include "page_frames.hpp"

#include <set>

namespace kolvane {
namespace {

using testing::PageFrames;

const IndexModel &builtin() {
    for (const IndexModel &m : CATALOG_INDEX())
        if (m.id == "signal_processing")
            return m;
    throw std::logic_error("no built-in pack in the index");
}

class ModelPage : public PageFrames {};

TEST_F(ModelPage, HomeShowsTheBuiltInPackWithItsCounts) {
    start(1600, 1800); // every topic card on screen
    const auto texts = drawn();
    EXPECT_TRUE(has_text(texts, "74 capabilities in 18 topics · version 1.5.0"));
    EXPECT_TRUE(has_text(texts, builtin().display));
    for (const char *region : {"model_header", "model", "capability:alias_frequency"})
        EXPECT_TRUE(app->last_regions.rects.count(region)) << region;
    const Rect &header = app->last_regions.rects.at("model_header");
    const Rect &topics = app->last_regions.rects.at("model");
    EXPECT_FLOAT_EQ(header[3] - header[1], 122.0f);
    EXPECT_FLOAT_EQ(topics[1], header[3] + 14.0f);
    EXPECT_TRUE(app->last_regions.scroll_offsets.count("model"));
    EXPECT_EQ(app->last_regions.layout, ""); // only the capability page names a layout
}

TEST_F(ModelPage, ClickingACapabilityOpensIt) {
    start(1600, 1800); // every topic card on screen
    click("capability:alias_frequency");
    const auto opens = queued<ActionKind::Open>();
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens.front().model, "signal_processing");
    EXPECT_EQ(opens.front().capability, std::optional<std::string>("alias_frequency"));
}

TEST_F(ModelPage, RowsAreNeverDrawnSelected) {
    start(1600, 1800); // every topic card on screen
    // Even with the capability's page as the last one opened, the model view draws plain rows.
    open_capability(*app, *port, "signal_processing", "alias_frequency", false);
    app->view = ViewModel{"signal_processing"};
    frame();
    frame();
    std::string title;
    for (const IndexTopic &topic : builtin().topics)
        for (const CapTriple &cap : topic.caps)
            if (cap.id == "alias_frequency")
                title = cap.title;
    const Palette palette = Palette::for_theme(app->dark);
    const Rect row = app->last_regions.rects.at("capability:alias_frequency");
    std::size_t seen = 0;
    for (const TextRecord &r : drawn()) {
        if (r.text == title && r.rect.Min.x >= row[0] && r.rect.Max.x <= row[2] + 1.0f) {
            ++seen;
            EXPECT_EQ(r.colour, palette.text);
        }
    }
    EXPECT_EQ(seen, 1u);
}

TEST_F(ModelPage, UnknownModelDrawsNothing) {
    start(1280, 800);
    app->view = ViewModel{"no_such_pack"};
    frame();
    frame();
    EXPECT_FALSE(app->last_regions.rects.count("model_header"));
    EXPECT_FALSE(app->last_regions.rects.count("model"));
}

// The left edges of the capability rows give the columns the topics stand in.
TEST(ModelColumns, OneToThreeColumnsByTheAvailableWidth) {
    struct Case {
        float width;
        std::size_t columns;
    };
    const Case cases[] = {{685, 1}, {686, 2}, {1025, 2}, {1026, 3}, {3000, 3}};
    const Palette palette = Palette::for_theme(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        testing::HeadlessImGui gui;
        RegionMap regions;
        std::optional<std::string> clicked;
        ImGui::GetIO().DisplaySize = ImVec2(4000.0f, 8000.0f); // every row on screen
        gui.begin_window(c.width, 7000.0f);
        model_columns(builtin(), palette, regions, clicked);
        gui.end_window();
        std::set<float> lefts;
        for (const auto &[name, rect] : regions.rects)
            lefts.insert(rect[0]);
        EXPECT_EQ(lefts.size(), c.columns);
        // Topic i goes to column i mod c: the first capability of topic 1 is in the second column.
        const Rect &first = regions.rects.at("capability:" + builtin().topics[0].caps[0].id);
        const Rect &second = regions.rects.at("capability:" + builtin().topics[1].caps[0].id);
        EXPECT_EQ(first[0]<second[0], c.columns> 1);
        EXPECT_LE(*lefts.rbegin(), 100.0f + c.width);
        EXPECT_FALSE(clicked);
    }
}

} // namespace
} // namespace kolvane
