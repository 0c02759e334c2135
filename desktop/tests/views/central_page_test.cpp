// The central page in whole frames: the layout chosen by the central width, the tab rows, the header,
// the purpose line beside the reading panel, and the not-read banner's frame on every view.
#include "page_frames.hpp"
#include "../wait_until.hpp"

namespace kolvane {
namespace {

using testing::PageFrames;

class CentralPage : public PageFrames {
protected:
    // A window without the navigation panel, so that the central width is the window's less 36 points.
    void start_without_navigation(float width, float height) {
        app.reset();
        port = std::make_unique<HeadlessPort>(width, height);
        app = App::create(LaunchOptions{}, RendererKind::Gles, *port);
        app->nav_visible = false;
        frame();
        frame();
    }
    void open_alias_frequency() {
        open_capability(*app, *port, "signal_processing", "alias_frequency", false);
        frame();
        frame();
    }
    // The first drawn text that starts like the given one (long lines are cut with "…").
    static const TextRecord *starting_with(const std::vector<TextRecord> &texts, std::string_view head) {
        for (const TextRecord &r : texts)
            if (r.text.starts_with(head))
                return &r;
        return nullptr;
    }
};

TEST_F(CentralPage, LayoutFollowsTheCentralWidth) {
    struct Case {
        float window;
        std::string_view layout;
        bool tabs;
    };
    const Case cases[] = {{915, "narrow", true}, {916, "wide", false}, {1400, "wide", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        start_without_navigation(c.window, 900);
        open_alias_frequency();
        const Rect &content = app->last_regions.rects.at("content");
        EXPECT_FLOAT_EQ(content[2] - content[0] - 36.0f, c.window - 36.0f);
        EXPECT_EQ(app->last_regions.layout, c.layout);
        for (const char *tab : {"tab:inputs", "tab:figures", "tab:explanation"})
            EXPECT_EQ(app->last_regions.rects.count(tab), c.tabs ? 1u : 0u) << tab;
        // The figures card is drawn in the wide layout and behind its tab in the narrow one.
        EXPECT_EQ(app->last_regions.rects.count("figures"), c.tabs ? 0u : 1u);
        if (!c.tabs) {
            const Rect &figures = app->last_regions.rects.at("figures");
            EXPECT_LE(figures[3] - figures[1], 120.0f); // no figures: a small card
        }
    }
}

TEST_F(CentralPage, NarrowTabsQueueTheirTab) {
    start_without_navigation(915, 900);
    open_alias_frequency();
    const auto texts = drawn();
    EXPECT_TRUE(has_text(texts, "Inputs"));
    EXPECT_TRUE(has_text(texts, "Figures (0)"));
    EXPECT_TRUE(has_text(texts, "What this means"));
    const Rect &inputs = app->last_regions.rects.at("tab:inputs");
    const Rect &figures = app->last_regions.rects.at("tab:figures");
    EXPECT_LT(inputs[2], figures[0]);
    EXPECT_FLOAT_EQ(inputs[1], figures[1]);

    const std::pair<const char *, PageTab> tabs[] = {{"tab:figures", PageTab::Figures},
                                                     {"tab:explanation", PageTab::Explanation},
                                                     {"tab:inputs", PageTab::Inputs}};
    for (const auto &[region, tab] : tabs) {
        SCOPED_TRACE(region);
        actions.clear();
        click(region);
        ASSERT_EQ(queued<ActionKind::Tab>().size(), 1u);
        EXPECT_EQ(queued<ActionKind::Tab>().front().tab, tab);
    }
    // The figures tab shows the figures card in place of the inputs.
    app->cap()->narrow_tab = NarrowTab::Figures;
    frame();
    frame();
    EXPECT_TRUE(app->last_regions.rects.count("figures"));
}

TEST_F(CentralPage, HeaderShowsModelTopicAndTitle) {
    start(1280, 900);
    open_alias_frequency();
    const CapView &cap = *app->cap();
    const auto texts = drawn();
    EXPECT_TRUE(has_text(texts, "Signal Processing · " + cap.topic));
    const auto titles = [&] {
        std::vector<TextRecord> out;
        for (const TextRecord &r : texts)
            if (r.text == cap.title && r.family == Family::bold && r.size == 23.0f)
                out.push_back(r);
        return out;
    }();
    ASSERT_EQ(titles.size(), 1u);
    const Rect &name = app->last_regions.rects.at("capability_name");
    EXPECT_FLOAT_EQ(name[1], titles.front().rect.Min.y);
}

TEST_F(CentralPage, PurposeGivesWayToTheReadingPanelOnLowPages) {
    struct Case {
        float height;
        bool reading;
        bool purpose;
    };
    const Case cases[] = {{1200, true, true}, {900, true, false}, {900, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.height << (c.reading ? " with" : " without") << " reading");
        start(1280, c.height);
        open_alias_frequency();
        const CapView &cap = *app->cap();
        ASSERT_NE(cap.cap_data, nullptr);
        const std::string purpose = cap.cap_data->purpose;
        ASSERT_FALSE(purpose.empty());
        if (c.reading) {
            Read read;
            read.hit.model = "signal_processing";
            read.hit.key = "alias_frequency";
            app->reading = read;
            app->reading_key = CapKey{"signal_processing", "alias_frequency"};
        }
        frame();
        const auto texts = drawn();
        // The purpose line sits right under the title; the details card further down repeats the purpose.
        const float title_top = app->last_regions.rects.at("capability_name")[1];
        const bool under_title = std::any_of(texts.begin(), texts.end(), [&](const TextRecord &r) {
            return r.text.starts_with(purpose.substr(0, 12)) && r.rect.Min.y < title_top + 80;
        });
        EXPECT_EQ(under_title, c.purpose);
        EXPECT_EQ(app->last_regions.rects.count("reading"), c.reading ? 1u : 0u);
    }
}

TEST_F(CentralPage, ReadingPanelOnlyForTheReadingsCapabilities) {
    start(1280, 900);
    open_alias_frequency();
    Read read;
    read.hit.model = "signal_processing";
    read.hit.key = "nyquist_rate";
    app->reading = read;
    app->reading_key = CapKey{"signal_processing", "alias_frequency"};
    frame();
    frame();
    EXPECT_FALSE(app->last_regions.rects.count("reading")); // neither the hit nor an alternative
    SearchResult alternative;
    alternative.model = "signal_processing";
    alternative.key = "alias_frequency";
    std::get<Read>(*app->reading).alternatives.push_back(alternative);
    frame();
    frame();
    EXPECT_TRUE(app->last_regions.rects.count("reading"));
}

// The reading panel and the not-read banner keep 16 points between their texts (the close cross too) and
// their right border, however long the question and the message.
TEST_F(CentralPage, BannersKeepTheirRightMargin) {
    const std::string question(400, 'q');
    const std::string message = "No capability reads this question. " + std::string(300, 'm');
    for (const float width : {1280.0f, 915.0f}) {
        SCOPED_TRACE(width);
        start_without_navigation(width, 900);
        open_alias_frequency();
        app->asked_question = question;
        Read read;
        read.hit.model = "signal_processing";
        read.hit.key = "alias_frequency";
        read.outcome = "NEEDS_INPUT";
        read.message = message;
        app->reading = read;
        app->reading_key = CapKey{"signal_processing", "alias_frequency"};
        frame();
        auto texts = drawn();
        const Rect reading = app->last_regions.rects.at("reading");
        for (const TextRecord &r : texts) {
            if (r.rect.Min.y >= reading[1] && r.rect.Max.y <= reading[3]) {
                EXPECT_LE(r.rect.Max.x, reading[2] - 16.0f + 0.5f) << r.text;
            }
        }
        EXPECT_TRUE(has_text(texts, "\u2715"));

        app->reading.reset();
        app->closest = ClosestBlock{message, {}};
        frame();
        texts = drawn();
        const Rect banner = app->last_regions.rects.at("not_read");
        for (const TextRecord &r : texts) {
            if (r.rect.Min.y >= banner[1] && r.rect.Max.y <= banner[3]) {
                EXPECT_LE(r.rect.Max.x, banner[2] - 16.0f + 0.5f) << r.text;
            }
        }
        EXPECT_TRUE(has_text(texts, "\u2715"));
    }
}

// While a value is typed, the answer card keeps its height whatever the answer turns into, so the field
// under the cursor stays where it is; once the field is left the page follows the answer again.
TEST_F(CentralPage, TheInputsCardStaysWhileTyping) {
    start_without_navigation(1280, 900);
    open_alias_frequency();
    start_compute(*app, *port);
    testing::wait_until([&] { return app->cap()->answer.has_value(); }, [&] { frame(); });
    ASSERT_TRUE(app->cap()->answer);
    frame();
    const float before = app->last_regions.rects.at("inputs")[1];
    click("input:f");
    type("1");
    ComputeResult refused;
    refused.outcome = "INVALID_INPUT";
    refused.message = "f must be a number.";
    for (const bool solved : {false, true, false}) {
        SCOPED_TRACE(solved);
        ComputeResult shown = solved ? *app->cap()->answer : refused;
        if (solved) {
            shown.outcome = "SOLVED";
            shown.solved = true;
            shown.rows.resize(3); // a taller answer
        }
        app->cap()->answer = shown;
        frame();
        frame();
        EXPECT_FLOAT_EQ(app->last_regions.rects.at("inputs")[1], before);
    }
    // Left: the page takes the refusal's height.
    port->push_event(InputEvent{InputEvent::PointerMoved{5, 5}});
    port->push_event(InputEvent{InputEvent::PointerButton{5, 5, 0, true}});
    frame();
    port->push_event(InputEvent{InputEvent::PointerButton{5, 5, 0, false}});
    frame();
    frame();
    frame();
    EXPECT_NE(app->last_regions.rects.at("inputs")[1], before);
}

// A question read in part opens its page on the reading: no worked example and no answer under it, the
// value it placed, and the input it still needs marked.
TEST_F(CentralPage, AQuestionReadInPart) {
    start_without_navigation(1280, 900);
    Read read;
    read.hit.model = "signal_processing";
    read.hit.key = "alias_frequency";
    read.inputs = {{"fs", "8000", "Hz"}};
    read.outcome = "NEEDS_INPUT";
    read.needs = {"f"};
    read.message = "This looks like Alias (apparent) frequency after sampling, but the question could not "
                   "be read completely (it needs: f). Check the inputs and solve it from the form.";
    apply_worker_message(
        *app, *port,
        QuestionRead{"A tone is sampled at 8 kHz. What is its alias?", read, app->ask_generation});
    frame();
    frame();
    const auto texts = drawn();
    const Palette palette = Palette::for_theme(true);
    EXPECT_FALSE(has_text(texts, "Answer"));
    EXPECT_FALSE(has_text(texts, "worked example"));
    EXPECT_FALSE(has_text(texts, "3000")); // the worked example's answer
    EXPECT_TRUE(has_text(texts, "Not computed"));
    EXPECT_TRUE(has_text(texts, read.message)); // once, in the answer card
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [&](const TextRecord &r) { return r.text == read.message; }),
              1);
    const CapView &cap = *app->cap();
    EXPECT_EQ(cap.page.inputs[0].value, "");
    EXPECT_EQ(cap.page.inputs[1].value, "8000");
    // The labels of f and fs: red for the one still needed.
    for (const auto &[input, colour] : {std::pair{0, palette.bad}, std::pair{1, palette.muted}}) {
        const std::string head = cap.page.inputs[static_cast<std::size_t>(input)].label.substr(0, 8);
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const TextRecord &r) {
            return r.text.starts_with(head) && r.colour == colour;
        })) << head;
    }
    EXPECT_FALSE(cap.computing);
    EXPECT_TRUE(app->last_regions.rects.count("reading"));
}

TEST_F(CentralPage, NotReadBannerStandsAboveEveryView) {
    start(1280, 900);
    app->closest = ClosestBlock{"no capability reads this", {}};
    frame();
    frame();
    ASSERT_TRUE(app->last_regions.rects.count("not_read"));
    EXPECT_LT(app->last_regions.rects.at("not_read")[3], app->last_regions.rects.at("model_header")[1]);
    open_alias_frequency();
    app->closest = ClosestBlock{"no capability reads this", {}};
    frame();
    frame();
    ASSERT_TRUE(app->last_regions.rects.count("not_read"));
    EXPECT_LT(app->last_regions.rects.at("not_read")[3], app->last_regions.rects.at("capability_name")[1]);
    app->closest.reset();
    frame();
    frame();
    EXPECT_FALSE(app->last_regions.rects.count("not_read"));
}

} // namespace
} // namespace kolvane
