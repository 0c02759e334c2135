// The navigation panel in whole frames: search field keys, result rows, the overview and its reveal,
// and the one-line text drawer.
#include "views/navigation.hpp"

#include "imgui_frame.hpp"
#include "page_frames.hpp"

#include <quvo/unicode.hpp>

#include <algorithm>

namespace kolvane {
namespace {

using testing::PageFrames;

// Drives whole frames and reads the outcome from last_regions, which describes the last frame
// drawn, and from the queued actions.
class NavPanel : public PageFrames {
protected:
    // The search field focused, as Ctrl+K leaves it.
    void focus_search() {
        app->focus_search = true;
        // Two frames are needed: the first takes the request, and the toolkit moves the keyboard
        // focus on the one after. Text typed before that would not reach the field.
        frame();
        frame();
    }
    // The pointers lead into last_regions.items, so use them before drawing another frame.
    std::vector<const VisibleItem *> items(std::string_view kind) const {
        std::vector<const VisibleItem *> out;
        for (const VisibleItem &item : app->last_regions.items)
            if (item.kind == kind)
                out.push_back(&item);
        return out;
    }
    void click_at(const Rect &r) {
        // The centre is worked out before the first frame because r may itself refer into
        // last_regions.
        const float x = (r[0] + r[2]) * 0.5f, y = (r[1] + r[3]) * 0.5f;
        // Move, press and release each get their own frame, so the row is already hovered when the
        // button goes down and the release is seen as a separate step.
        port->push_event(InputEvent{InputEvent::PointerMoved{x, y}});
        frame();
        port->push_event(InputEvent{InputEvent::PointerButton{x, y, 0, true}});
        frame();
        port->push_event(InputEvent{InputEvent::PointerButton{x, y, 0, false}});
        frame();
    }
};

TEST_F(NavPanel, TypingListsResultsAndArrowsThenEnterChoose) {
    start(1280, 800);
    focus_search();
    app->search_selected = 3; // left over from an earlier search
    type("filter");
    frame();
    EXPECT_EQ(app->search_text, "filter");
    // Typing a new search puts the highlight back on the first result.
    EXPECT_EQ(app->search_selected, 0u);
    ASSERT_TRUE(app->last_regions.rects.count("result:1"));
    ASSERT_TRUE(app->last_regions.rects.count("result:2"));
    EXPECT_LT(app->last_regions.rects.at("result:1")[1], app->last_regions.rects.at("result:2")[1]);

    // The highlight stops at 0 instead of wrapping or underflowing the unsigned index.
    press(Key::ArrowUp); // already on the first
    EXPECT_EQ(app->search_selected, 0u);
    press(Key::ArrowDown);
    EXPECT_EQ(app->search_selected, 1u);
    // Arrows only move the highlight; nothing is queued until Enter.
    EXPECT_TRUE(actions.empty());
    press(Key::Enter);
    ASSERT_EQ(queued<ActionKind::Choose>().size(), 1u);
    // search_selected counts from 0, while Choose and the "result:" regions count from 1, so
    // highlight 1 chooses result 2.
    EXPECT_EQ(queued<ActionKind::Choose>().front().index, 2u);
}

TEST_F(NavPanel, EnterBeyondTheResultsChoosesNothing) {
    start(1280, 800);
    focus_search();
    type("filter");
    // Set after the typing, which would otherwise reset the highlight to 0.
    app->search_selected = 500; // the list shrank under the highlight
    press(Key::Enter);
    EXPECT_TRUE(queued<ActionKind::Choose>().empty());
}

TEST_F(NavPanel, EscapeClearsTheSearchThroughAnAction) {
    start(1280, 800);
    focus_search();
    type("filter");
    press(Key::Escape);
    // Escape is checked by the queued Search with an empty query, not by looking at search_text.
    const auto searches = queued<ActionKind::Search>();
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches.front().query, "");
}

TEST_F(NavPanel, ClickingAResultChoosesIt) {
    start(1280, 800);
    // Writing the text directly shows results without focusing the field, so the click works
    // without any keyboard input.
    app->search_text = "filter";
    frame();
    frame();
    click("result:2");
    ASSERT_EQ(queued<ActionKind::Choose>().size(), 1u);
    EXPECT_EQ(queued<ActionKind::Choose>().front().index, 2u);
}

TEST_F(NavPanel, BlankSearchShowsTheOverviewAndGibberishSaysNothingMatches) {
    struct Case {
        const char *search;
        bool overview;
    };
    // Spaces alone count as a blank search and keep the overview; only text that finds nothing
    // gives the message.
    const Case cases[] = {{"", true}, {"   ", true}, {"qzxvkjw", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.search);
        start(1280, 800);
        app->search_text = c.search;
        frame();
        const auto texts = drawn();
        EXPECT_EQ(has_text(texts, "Overview · 74 capabilities"), c.overview);
        EXPECT_EQ(has_text(texts, "Nothing matches. Try fewer or shorter words."), !c.overview);
        EXPECT_EQ(items("overview").size(), c.overview ? 1u : 0u);
        EXPECT_EQ(items("topic").size(), c.overview ? 18u : 0u);
        EXPECT_FALSE(app->last_regions.rects.count("result:1"));
    }
}

TEST_F(NavPanel, TopicsStartCollapsedAndTheOverviewRowOpensTheModel) {
    start(1280, 800);
    for (const VisibleItem *topic : items("topic"))
        EXPECT_EQ(topic->expanded, 0) << topic->text;
    EXPECT_TRUE(items("capability").empty());
    const VisibleItem *overview = items("overview").front();
    // The open key is the model id alone for the overview row and "model/capability" for a
    // capability row, which is why the click below queues an Open without a capability.
    EXPECT_EQ(overview->open, std::optional<std::string>("signal_processing"));
    click_at(overview->rect);
    const auto opens = queued<ActionKind::Open>();
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens.front().model, "signal_processing");
    EXPECT_EQ(opens.front().capability, std::nullopt);
}

TEST_F(NavPanel, OpeningACapabilityRevealsItsRow) {
    start(1280, 800);
    open_capability(*app, *port, "signal_processing", "alias_frequency", false);
    frame();
    EXPECT_FALSE(app->reveal); // taken by the overview
    frame();                   // the scroll lands on the frame after
    frame();
    const auto topics = items("topic");
    // Topics start collapsed, so the reveal has to expand the one holding the capability before
    // its row can be listed.
    auto sampling = std::find_if(topics.begin(), topics.end(), [](const VisibleItem *t) {
        return t->text == "Sampling and signal basics";
    });
    ASSERT_NE(sampling, topics.end());
    EXPECT_EQ((*sampling)->expanded, 1);
    const auto rows = items("capability");
    auto row = std::find_if(rows.begin(), rows.end(), [](const VisibleItem *r) {
        return r->open == std::optional<std::string>("signal_processing/alias_frequency");
    });
    ASSERT_NE(row, rows.end());
    EXPECT_TRUE((*row)->selected);
    EXPECT_TRUE((*row)->visible);
    // Exactly one row is selected among all the capability rows listed.
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const VisibleItem *r) { return r->selected; }), 1);
    // Centred in the list: the row sits in the middle third of the navigation panel.
    const Rect &panel = app->last_regions.rects.at("navigation");
    // For a panel from 0 to 600 the middle of the row must lie between 200 and 400, which leaves
    // room for the search field above the list.
    const float middle = ((*row)->rect[1] + (*row)->rect[3]) * 0.5f;
    EXPECT_GT(middle, panel[1] + (panel[3] - panel[1]) / 3.0f);
    EXPECT_LT(middle, panel[3] - (panel[3] - panel[1]) / 3.0f);

    // A click on the row of another capability opens it.
    auto other = std::find_if(rows.begin(), rows.end(),
                              [](const VisibleItem *r) { return !r->selected && r->visible; });
    ASSERT_NE(other, rows.end());
    // Copied out of the item before the click, since the frames drawn by click_at refresh the
    // items.
    const std::string target = (*other)->open->substr(std::string("signal_processing/").size());
    click_at((*other)->rect);
    const auto opens = queued<ActionKind::Open>();
    // The single Open comes from the click; the direct call to open_capability above queued none.
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens.front().capability, std::optional<std::string>(target));
}

TEST_F(NavPanel, RevealWaitsForTheOverview) {
    start(1280, 800);
    app->search_text = "filter";
    // The request stays pending while results cover the overview, and is taken by the first frame
    // that draws the overview again.
    open_capability(*app, *port, "signal_processing", "alias_frequency", false);
    frame();
    frame();
    EXPECT_TRUE(app->reveal); // results are shown, not the overview
    app->search_text.clear();
    frame();
    EXPECT_FALSE(app->reveal);
}

TEST(TextLayout, LongTextEndsInAnEllipsisWithinTheWidth) {
    testing::HeadlessImGui gui;
    const Palette palette = Palette::for_theme(true);
    const std::string title(200, 'w');
    gui.begin_window(400.0f);
    // The log is not passed to the calls below: it gathers the texts drawn while it exists, so it
    // has to be declared before them. Records follow call order, which puts the two long titles at
    // 0 and 2.
    TextLog log;
    text_layout(title, palette.text, false, 110.0f, 60.0f, 14.0f, 250.0f);
    text_layout("short", palette.text, true, 110.0f, 90.0f, 14.0f, 250.0f);
    const Response row = list_row(palette, title, false, false, 300.0f);
    gui.end_window();
    ASSERT_EQ(log.records.size(), 3u);
    for (std::size_t i : {0u, 2u}) {
        const TextRecord &r = log.records[i];
        EXPECT_TRUE(r.text.ends_with("…")) << i;
        // Counted in code points because the ellipsis alone takes three bytes in UTF-8.
        EXPECT_LT(quvo::unicode::code_point_count(r.text), 200u);
        // A row 300 wide leaves 282 for its text: 10 points on the left, as checked below, and 8
        // on the right.
        EXPECT_LE(r.rect.GetWidth(), i == 0 ? 250.0f : 300.0f - 18.0f);
    }
    EXPECT_EQ(log.records[1].text, "short");
    EXPECT_EQ(log.records[1].family, Family::bold);
    EXPECT_FLOAT_EQ(row.rect.GetHeight(), 27.0f);
    EXPECT_FLOAT_EQ(log.records[2].rect.Min.x, row.rect.Min.x + 10.0f);
}

} // namespace
} // namespace kolvane
