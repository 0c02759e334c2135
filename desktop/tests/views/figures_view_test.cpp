// The figures card, the enlarged figure and the About box, drawn headless with a counting raster stub.
#include "views/figures_view.hpp"
#include "../wait_until.hpp"

#include "views/about_text.hpp"
#include "views/figure_layout.hpp"
#include "views/fonts.hpp"
#include "views/text.hpp"
#include "views/theme.hpp"

#include "shell/headless_port.hpp"
#include "shell/launch.hpp"
#include "shell/log.hpp"

#include "../wait_workers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace kolvane {
namespace {

using namespace std::chrono_literals;

// Every raster asked for, by SVG text, theme and scale; "<bad/>" cannot be drawn.
struct RasterCalls {
    // Raster jobs append from worker threads while the test thread clears, counts and reads the
    // list, so each use of it takes this mutex first.
    std::mutex mutex;
    // Entries stand in the order in which jobs reached the lock, which need not be the order of
    // the figures.
    std::vector<std::tuple<std::string, bool, float>> calls;
};
// One list serves the whole process and outlives each fixture, so SetUp has to empty it before a
// test may trust its counts.
RasterCalls &raster_calls() {
    static RasterCalls calls;
    return calls;
}
// Stands in for the real raster. The call is recorded before the SVG is judged, so a figure that
// fails to draw counts as well.
std::optional<FigureImage> counting_raster(std::string_view svg, bool dark, float scale) {
    {
        std::lock_guard lock(raster_calls().mutex);
        raster_calls().calls.emplace_back(std::string(svg), dark, scale);
    }
    if (svg == "<bad/>")
        return std::nullopt;
    FigureImage image;
    image.width = 8;
    image.height = 4;
    // Four bytes a pixel, 8 × 4 × 4 = 128. The picture has this size whatever the scale, so a test
    // that cares about sharpness must look at the recorded scale.
    image.pixels.assign(8 * 4 * 4, 200);
    return image;
}

// A press at the point, then its release in the next frame's input.
template <class Frame> void click(HeadlessPort &port, Rect r, Frame &&frame) {
    const float x = (r[0] + r[2]) / 2, y = (r[1] + r[3]) / 2;
    port.push_event(InputEvent::PointerMoved{x, y});
    port.push_event(InputEvent::PointerButton{x, y, 0, true});
    frame();
    port.push_event(InputEvent::PointerButton{x, y, 0, false});
    // The callable runs twice, once for the press and once for the release. Whatever it assigns to
    // a captured variable therefore comes from the release frame, which is the one where a button
    // reports its click.
    frame();
}

// Every figure gets the same slug, so the tests tell figures apart by title or by position.
PageFigure figure(std::string title, std::string svg = "<svg/>", std::string caption = "") {
    return PageFigure{"slug", std::move(title), std::move(caption), std::move(svg), nullptr};
}

// Draws figures into a headless port with the raster stub installed. A frame may send raster
// requests to workers; their answers wait in the app's channel until drain() applies them on the
// test thread. A test that checks a new texture or a raster count therefore draws, drains and only
// then looks.
class FiguresView : public ::testing::Test {
protected:
    void SetUp() override {
        // The stub has to be in place before the first frame, because drawing a frame is what asks
        // for rasters. The engine it replaces is kept for TearDown to put back.
        previous_ = set_worker_engine({nullptr, nullptr, nullptr, counting_raster});
        std::lock_guard lock(raster_calls().mutex);
        raster_calls().calls.clear();
        install_fonts(port.context());
        apply_theme(port.context(), true);
        // cap() dereferences the app's capability view without a check, so this must be set before
        // any helper uses the figures.
        app.view = ViewCapability{std::make_unique<CapView>()};
        app.compute_generation = 3;
    }
    void TearDown() override {
        // Rasters still running answer into a channel nobody reads any more; wait for them.
        testing::wait_until([&] { return !rasters_in_flight(); });
        // Put back after the wait, since a job still in flight could otherwise meet a different
        // engine.
        set_worker_engine(previous_);
    }
    // Checks the figures now in the view. When one has a request pending, the comma expression
    // drains the channel and still returns true, so the caller polls again; the next call finds
    // nothing pending, returns false and ends the wait.
    bool rasters_in_flight() {
        for (const FigureEntry &e : cap().figures)
            if (e.strip.pending || e.zoomed.pending)
                return drain(), true;
        return false;
    }

    CapView &cap() { return *app.cap(); }
    // Adds a figure with its natural size in points. Without first_texture the strip slot starts
    // empty, so the card has no picture until a raster arrives; with it the slot holds an
    // 800-pixel texture named "first", and a test can tell by that name whether a later raster has
    // replaced it.
    void add(PageFigure f, std::array<float, 2> size = {400.0f, 400.0f}, bool first_texture = false) {
        FigureEntry entry;
        entry.figure = std::move(f);
        entry.size = size;
        if (first_texture) {
            FigureImage image;
            image.width = 800;
            image.height = 800;
            image.pixels.assign(800 * 800 * 4, 0);
            entry.strip.texture = port.upload_texture("first", image);
            entry.strip.width = 800;
            // Matches the dark theme that frame() draws by default, so a first request for this
            // figure comes from its width and not from a theme change.
            entry.strip.dark = true;
        }
        cap().figures.push_back(std::move(entry));
    }
    // One frame drawing the card into rect; returns the texts drawn.
    std::vector<TextRecord> frame(Rect rect, bool dark = true) {
        // The log must exist before the frame runs, because its records are read once the frame is
        // over.
        TextLog log;
        // Starts from an empty map, so that a region left from an earlier frame cannot satisfy a
        // check, and a check that a region is absent means something.
        app.regions = RegionMap{};
        FrameHooks hooks;
        hooks.update = [&] {
            // With the window at the origin and as large as the port, the card's rect is also its
            // place on the screen, and pointer events can use region coordinates directly.
            ImGui::SetNextWindowPos(ImVec2(0, 0));
            ImGui::SetNextWindowSize(ImVec2(1280, 800));
            ImGui::Begin("page", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
            // The palette follows the argument and not app.dark, so a test that switches the theme
            // has to change both.
            figures_panel(app, port, Palette::for_theme(dark), rect);
            ImGui::End();
        };
        port.run_frame(hooks);
        return log.records;
    }
    // Applies what the raster workers sent, waiting until no slot has a request in flight.
    void drain() {
        const bool came = testing::wait_until(
            [&] {
                // Takes every message that has already arrived; the loop ends when try_recv yields
                // something other than a message, such as an empty channel.
                for (auto got = app.worker_rx.try_recv(); auto *message = std::get_if<WorkerMessage>(&got);
                     got = app.worker_rx.try_recv())
                    apply_worker_message(app, port, std::move(*message));
                // An empty channel is not enough to stop, as a raster may still be running. Only
                // slots without a pending request end the wait, so with nothing asked for the
                // first poll returns at once.
                return std::ranges::none_of(
                    cap().figures, [](const FigureEntry &e) { return e.strip.pending || e.zoomed.pending; });
            },
            2ms);
        // A non-fatal failure, so that the test goes on and TearDown still restores the engine.
        if (!came)
            ADD_FAILURE() << "rasters never came back";
    }
    // Counts rasters that a worker has begun, not requests sent. Call drain() first, or a request
    // still waiting for its thread is missed.
    std::size_t raster_count() {
        std::lock_guard lock(raster_calls().mutex);
        return raster_calls().calls.size();
    }
    // Compares the whole text of a record, so a title that was cut or broken over lines does not
    // match.
    static bool drawn(const std::vector<TextRecord> &texts, std::string_view text) {
        return std::ranges::any_of(texts, [&](const TextRecord &r) { return r.text == text; });
    }

    WorkerEngine previous_{};
    // Declared before app, so that app, whose figures hold textures uploaded through this port, is
    // destroyed first.
    HeadlessPort port{1280.0f, 800.0f, 1.0f};
    App app;
};

TEST_F(FiguresView, EmptyStatesAndFiguresKeptWhileComputing) {
    struct Case {
        bool computing;
        std::optional<bool> solved; // none: no result
        std::string_view shown;
    };
    // Computing outranks any result: the second row has a solved answer and still says that the
    // figures are being drawn. Once computing is over, the text depends on whether there is an
    // answer and whether it was solved.
    const Case cases[] = {
        {true, std::nullopt, "Drawing the figures"},
        {true, true, "Drawing the figures"},
        {false, std::nullopt, "The figures appear with the answer."},
        {false, true, "No figure is drawn for these inputs."},
        {false, false, "No figure: these inputs were not computed."},
    };
    for (const Case &c : cases) {
        cap().computing = c.computing;
        cap().answer.reset();
        if (c.solved) {
            cap().answer.emplace();
            cap().answer->solved = *c.solved;
        }
        auto texts = frame({20, 20, 620, 420});
        EXPECT_TRUE(drawn(texts, c.shown)) << c.shown;
        // The message is the last text the empty card draws, so the final record is the one whose
        // colour matters.
        EXPECT_EQ(texts.back().colour, Palette::for_theme(true).faint_text);
        EXPECT_TRUE(drawn(texts, "Figures"));
        EXPECT_FALSE(drawn(texts, "click a figure to enlarge"));
        EXPECT_EQ(app.regions.rects.at("figures"), (Rect{20, 20, 620, 420}));
    }
    // With a figure present, computing no longer brings up the message; the old figure stays on
    // view until the new answer replaces it.
    add(figure("Spectrum"));
    cap().computing = true;
    auto texts = frame({20, 20, 620, 420});
    EXPECT_FALSE(drawn(texts, "Drawing the figures"));
    EXPECT_TRUE(drawn(texts, "Spectrum"));
    EXPECT_TRUE(drawn(texts, "1"));
    EXPECT_TRUE(drawn(texts, "click a figure to enlarge"));
}

TEST_F(FiguresView, GridOrTabsAndTheFigureCursor) {
    add(figure("Only"));
    frame({0, 0, 120, 90}); // however small, one figure is a grid
    EXPECT_FALSE(app.regions.figures_one_at_a_time);
    EXPECT_TRUE(app.regions.rects.contains("figure:1"));
    EXPECT_FALSE(app.regions.rects.contains("figure_tab:1"));

    // One title on each side of the limit of 34 characters: 35 are cut to 32 and an ellipsis,
    // while 34 stay whole.
    const std::string long_title(35, 'x'), fits(34, 'y');
    cap().figures.clear();
    add(figure(long_title));
    add(figure(fits));
    // Figure area 510 points wide: the best cell is 249 points, so tabs.
    auto texts = frame({10, 10, 10 + 546, 510});
    // The card keeps 36 points of its width, so 546 leaves 510, and two columns with a 12-point
    // gap give (510 − 12) / 2 = 249 points. Two more points of card give 250, which is enough for
    // the grid.
    EXPECT_TRUE(app.regions.figures_one_at_a_time);
    EXPECT_TRUE(app.regions.rects.contains("figure_tab:1"));
    EXPECT_TRUE(app.regions.rects.contains("figure_tab:2"));
    EXPECT_TRUE(drawn(texts, std::string(32, 'x') + "…"));
    EXPECT_TRUE(drawn(texts, fits));
    EXPECT_TRUE(app.regions.rects.contains("figure:1"));
    // With tabs only the figure under the cursor is drawn, so the other has no region to click.
    EXPECT_FALSE(app.regions.rects.contains("figure:2"));
    // 512 points: 250-point cells side by side.
    frame({10, 10, 10 + 548, 510});
    EXPECT_FALSE(app.regions.figures_one_at_a_time);
    EXPECT_TRUE(app.regions.rects.contains("figure:2"));
    EXPECT_FALSE(app.regions.rects.contains("figure_tab:1"));
    const Rect a = app.regions.rects.at("figure:1"), b = app.regions.rects.at("figure:2");
    // Equal tops and a second cell that starts right of the first prove one row, where two region
    // names alone would also fit a stack.
    EXPECT_EQ(a[1], b[1]);
    EXPECT_GT(b[0], a[2]);

    // A cursor past the end shows the last figure and selects no tab.
    cap().figure_cursor = 5;
    texts = frame({10, 10, 10 + 546, 510});
    EXPECT_TRUE(app.regions.rects.contains("figure:2"));
    EXPECT_FALSE(app.regions.rects.contains("figure:1"));
    // The selected tab's title is drawn in the accent colour, so no text in that colour means that
    // no tab is selected.
    const Rgba accent = Palette::for_theme(true).accent;
    for (const TextRecord &t : texts)
        EXPECT_NE(t.colour, accent) << t.text;
}

// Titles alike in their first 32 characters still give tabs that differ; hovering a tab shows its title.
TEST_F(FiguresView, TabsThatCanBeToldApart) {
    const std::string head = "Apparent (principal alias) frequency ";
    add(figure(head + "against the true frequency"));
    add(figure(head + "against the sampling rate"));
    add(figure("Spectrum"));
    auto texts = frame({10, 10, 10 + 546, 510});
    ASSERT_TRUE(app.regions.figures_one_at_a_time);
    std::vector<std::string> tabs;
    for (const char *name : {"figure_tab:1", "figure_tab:2", "figure_tab:3"}) {
        const Rect r = app.regions.rects.at(name);
        // Picks out the text lying inside each tab's rect, with half a point of slack for rounding
        // at the right and bottom edges.
        for (const TextRecord &t : texts)
            if (t.rect.Min.x >= r[0] && t.rect.Max.x <= r[2] + 0.5f && t.rect.Min.y >= r[1] &&
                t.rect.Max.y <= r[3] + 0.5f)
                tabs.push_back(t.text);
    }
    // The shared start runs on through "against the ", so the two tabs begin at "true" and
    // "sampling". "Spectrum" clashes with neither and keeps its title.
    EXPECT_EQ(tabs, (std::vector<std::string>{"…true frequency", "…sampling rate", "Spectrum"}));
    const Rect second = app.regions.rects.at("figure_tab:2");
    port.push_event(InputEvent::PointerMoved{(second[0] + second[2]) / 2, (second[1] + second[3]) / 2});
    frame({10, 10, 10 + 546, 510});
    // Only the second frame's texts are read, which gives the hover one frame to settle. The first
    // figure is the one on show, so the second one's full title can come only from the hover.
    texts = frame({10, 10, 10 + 546, 510});
    EXPECT_TRUE(drawn(texts, head + "against the sampling rate"));
}

// A card too low for a usable picture scrolls: the figure keeps at least 320 points of width.
TEST_F(FiguresView, AFigureKeepsAUsableWidthInALowCard) {
    // At 320 points wide this shape needs 320 × 0.75 + 24 = 264 points of height, more than the
    // whole 160-point card, so the figure has to scroll.
    add(figure("Only"), {400.0f, 300.0f});
    frame({10, 10, 10 + 760, 10 + 160});
    // Drawn again because ImGui knows how far a region can scroll from the contents it measured in
    // the frame before.
    frame({10, 10, 10 + 760, 10 + 160});
    const Rect shown = app.regions.rects.at("figure:1");
    EXPECT_GE(shown[2] - shown[0], 319.5f);
    EXPECT_TRUE(app.regions.scroll_offsets.contains("figures"));
    // Scrolled to its end, the rest of the picture comes into view; a tall card needs no scrolling.
    for (int i = 0; i < 3; ++i) {
        // The wheel acts on what lies under the pointer, so the pointer is first put inside the
        // card.
        port.push_event(InputEvent::PointerMoved{400, 120});
        port.push_event(InputEvent::Wheel{0.0f, -10.0f});
        frame({10, 10, 10 + 760, 10 + 160});
    }
    EXPECT_GT(app.regions.scroll_offsets.at("figures"), 0.0f);
    frame({10, 10, 10 + 760, 10 + 600});
    // A card that needs no scrolling has no entry at all, rather than an offset of zero.
    EXPECT_FALSE(app.regions.scroll_offsets.contains("figures"));
    const Rect tall = app.regions.rects.at("figure:1");
    EXPECT_GE(tall[2] - tall[0], 319.5f);
}

TEST_F(FiguresView, RasterRequestsFollowPixelStepsAndTheTheme) {
    add(figure("A"), {400, 400}, true);
    add(figure("B"), {400, 400}, true);
    const Rect wide{0, 0, 1000, 700};
    frame(wide);
    drain();
    const std::size_t first = raster_count();
    // Both figures already had a picture, but 800 pixels is not the width their cells want, so
    // each asks once.
    EXPECT_EQ(first, 2u);
    const std::uint32_t p = cap().figures[0].strip.width;
    EXPECT_EQ(p % 48, 0u);
    EXPECT_NE(cap().figures[0].strip.texture->name, "first");
    {
        std::lock_guard lock(raster_calls().mutex);
        // Either figure may have been rasterised first; both have the same size and cell, so the
        // expected scale is the same.
        EXPECT_FLOAT_EQ(std::get<2>(raster_calls().calls[0]), static_cast<float>(p) / 400.0f);
    }
    // A resize inside the same 48-pixel step asks for nothing.
    frame({0, 0, 1002, 700});
    // Cells are (1000 − 36 − 12) / 2 = 476 points wide here and 477 in the card of 1002. A picture
    // of the full cell width rounds up to 480 pixels, ten steps of 48, in both.
    frame(wide);
    drain();
    EXPECT_EQ(raster_count(), first);
    // A theme switch asks once for each figure.
    app.dark = false;
    frame(wide, false);
    // The second frame runs before any answer is applied, so it finds the requests still pending
    // and must not send them again.
    frame(wide, false);
    drain();
    EXPECT_EQ(raster_count(), first + 2);
    EXPECT_FALSE(cap().figures[1].strip.dark);
}

TEST_F(FiguresView, AFigureThatCannotBeDrawnIsNotAskedForAgain) {
    add(figure("Broken", "<bad/>"));
    frame({0, 0, 600, 400});
    drain();
    EXPECT_EQ(raster_count(), 1u);
    // Each frame after the failure must show the message without asking again, or a broken figure
    // would be rasterised for as long as it is on view.
    for (int i = 0; i < 3; ++i) {
        auto texts = frame({0, 0, 600, 400});
        auto message = std::ranges::find_if(
            texts, [](const TextRecord &r) { return r.text == "This figure could not be drawn."; });
        ASSERT_NE(message, texts.end());
        EXPECT_EQ(message->colour, Palette::for_theme(true).bad);
        EXPECT_EQ(message->size, 13.0f);
    }
    drain();
    EXPECT_EQ(raster_count(), 1u);
    // A figure whose first picture came with the answer keeps it when a sharper raster fails.
    cap().figures.clear();
    add(figure("Kept", "<bad/>"), {400, 400}, true);
    frame({0, 0, 600, 400});
    drain();
    // The count runs on from the start of the test: one raster for the first figure and one failed
    // attempt to sharpen this one.
    EXPECT_EQ(raster_count(), 2u);
    ASSERT_TRUE(cap().figures[0].strip.texture);
    EXPECT_EQ(cap().figures[0].strip.texture->name, "first");
    EXPECT_FALSE(drawn(frame({0, 0, 600, 400}), "This figure could not be drawn."));
}

TEST_F(FiguresView, AClickOnAFigureQueuesEnlarge) {
    add(figure("A"));
    add(figure("B"));
    frame({0, 0, 1000, 700});
    click(port, app.regions.rects.at("figure:2"), [&] { frame({0, 0, 1000, 700}); });
    ASSERT_FALSE(app.pending_actions.empty());
    // The action counts figures from 1, like the region names, while enlarged_figure_window takes
    // an index from 0.
    EXPECT_EQ(app.pending_actions.back(), ActionKind(ActionKind::Enlarge{ItemRef{ItemRef::Index{2}}}));
    // Press and release together must queue a single action, and the panel leaves carrying it out
    // to others.
    EXPECT_EQ(app.pending_actions.size(), 1u);
}

// The enlarged box drawn alone, as App::update does inside its frame.
struct Enlarged {
    std::vector<NamedRect> regions;
    std::optional<ActionKind> chosen;
    std::vector<TextRecord> texts;
    std::string title_shown;
    bool has(std::string_view name) const {
        return std::ranges::any_of(regions, [&](const NamedRect &r) { return r.first == name; });
    }
};

TEST_F(FiguresView, EnlargedFigurePagerSizesAndMissingPictures) {
    auto draw = [&](std::size_t index) {
        Enlarged out;
        TextLog log;
        FrameHooks hooks;
        hooks.update = [&] {
            ImGui::Begin("enlarged", nullptr,
                         ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize);
            enlarged_figure_window(cap().figures, index, Palette::for_theme(true), port, app.worker_tx,
                                   app.compute_generation, true, out.chosen, out.regions, out.title_shown);
            ImGui::End();
        };
        port.run_frame(hooks);
        out.texts = log.records;
        return out;
    };
    add(figure("Single", "<svg/>", "What it shows"), {520, 340}, true);
    draw(0); // a window sized to its contents lays them out from its second frame
    Enlarged one = draw(0);
    EXPECT_TRUE(one.has("close_button"));
    // A lone figure has nowhere to page to, so neither pager button is drawn.
    EXPECT_FALSE(one.has("next_button"));
    EXPECT_FALSE(one.has("previous_button"));
    EXPECT_TRUE(one.has("enlarged_figure")); // the strip's picture until the sharper one arrives
    EXPECT_TRUE(drawn(one.texts, "What it shows"));
    // Answers are applied before the next figure is added, so that what follows starts with no
    // request in flight.
    drain();

    add(figure("Second", "<bad/>"), {520, 340});
    Enlarged two = draw(1);
    EXPECT_TRUE(two.has("previous_button"));
    EXPECT_TRUE(two.has("next_button"));
    EXPECT_TRUE(drawn(two.texts, "2 of 2"));
    drain();
    // The raster has now failed and this figure has no strip picture to fall back on, unlike the
    // first, so the message takes the picture's place.
    two = draw(1);
    EXPECT_TRUE(drawn(two.texts, "This figure could not be drawn."));
    EXPECT_FALSE(two.has("enlarged_figure"));
    EXPECT_TRUE(drawn(two.texts, "Second"));

    // "Next ›" clicked: the chosen action.
    const Rect next = std::ranges::find_if(two.regions, [](const NamedRect &r) {
                          return r.first == "next_button";
                      })->second;
    Enlarged clicked;
    // The second call of draw overwrites the first, so clicked holds the release frame, where the
    // choice is made.
    click(port, next, [&] { clicked = draw(1); });
    EXPECT_EQ(clicked.chosen, std::optional<ActionKind>(ActionKind::NextFigure{}));

    // Display widths of 10 and 5,000 points rasterise at 96 and 4096 pixels.
    struct Case {
        std::array<float, 2> size;
        std::uint32_t pixels;
    };
    // At a scale of 0.2 these sizes become 50 × 0.2 = 10 and 25,000 × 0.2 = 5,000 points wide, one
    // below the pixel floor and one above the cap.
    for (const Case &c : {Case{{50, 100000}, 96}, Case{{25000, 10}, 4096}}) {
        cap().figures.clear();
        add(figure("Size", "<bad/>"), c.size);
        draw(0);
        // Read before draining, because the requested width is gone from the slot once the answer
        // has been applied.
        ASSERT_TRUE(cap().figures[0].zoomed.pending);
        EXPECT_EQ(cap().figures[0].zoomed.pending->width, c.pixels);
        // Must come before the next round clears the figures, as drain() waits only for slots that
        // are still in the view.
        drain();
    }
}

// At a small screen the enlarged figure's title breaks only between words, clear of the pager, and the
// picture stays on the screen.
TEST_F(FiguresView, EnlargedTitleAndPictureAtSmallScreens) {
    struct Case {
        float w, h;
        std::array<float, 2> size;
        std::string title;
    };
    const Case cases[] = {
        {640, 480, {300, 600}, "Circular convolution: x, h and the output y of length N"},
        {640, 480, {520, 900}, "Designed Butterworth filters: gain and phase"},
        {640, 480, {800, 300}, "Supercalifragilisticexpialidociousnessitudinalismically long word title"},
        {640, 700, {400, 400}, "Exponential pulse spectrum |X(f)| and phase of X(f) in radians"},
        {1366, 768, {520, 340}, "A short title"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        port.set_inner_size(c.w, c.h);
        cap().figures.clear();
        // Three figures, so that the pager is drawn and competes with the title for room. Each has
        // a picture from the start, so the layout does not depend on a raster arriving.
        for (int i = 0; i < 3; ++i)
            add(figure(c.title, "<svg/>", "What it shows"), c.size, true);
        Enlarged shown;
        for (int i = 0; i < 2; ++i) { // a window sized to its contents lays them out from its second frame
            TextLog log;
            shown.regions.clear();
            FrameHooks hooks;
            hooks.update = [&] {
                ImGui::SetNextWindowPos(ImVec2(0, 0));
                ImGui::Begin("enlarged", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize);
                enlarged_figure_window(cap().figures, 0, Palette::for_theme(true), port, app.worker_tx,
                                       app.compute_generation, true, shown.chosen, shown.regions,
                                       shown.title_shown);
                ImGui::End();
            };
            port.run_frame(hooks);
            shown.texts = log.records;
        }
        drain();
        std::vector<TextRecord> lines;
        // Title lines are recognised by their face and size, the bold at 17 points; a change to
        // the title's style has to be made here too.
        for (const TextRecord &t : shown.texts)
            if (t.family == Family::bold && t.size == 17.0f)
                lines.push_back(t);
        ASSERT_FALSE(lines.empty());
        // Spaces at both ends let a line be searched for with a space on each side, so it matches
        // only whole words, the first and last of the title included.
        const std::string words = " " + c.title + " ";
        for (const TextRecord &line : lines) {
            std::string text = line.text;
            if (text.ends_with("\u2026"))
                text.erase(text.size() - 3);
            else
                EXPECT_NE(words.find(" " + text + " "), std::string::npos) << "\"" << line.text << "\"";
            // Looks for a space followed by the line's first word. A long word cut short still
            // passes, but a line that continues the middle of a word does not.
            EXPECT_NE(words.find(" " + text.substr(0, text.find(' '))), std::string::npos)
                << "\"" << line.text << "\" starts inside a word";
        }
        const TextRecord *pager = nullptr;
        for (const TextRecord &t : shown.texts)
            if (t.text == "1 of 3")
                pager = &t;
        ASSERT_NE(pager, nullptr);
        for (const TextRecord &line : lines)
            EXPECT_FALSE(line.rect.Overlaps(pager->rect)) << line.text;
        const auto picture = std::ranges::find(shown.regions, "enlarged_figure", &NamedRect::first);
        ASSERT_NE(picture, shown.regions.end());
        // A picture tall for the screen goes left of the title, which then has up to four lines.
        const bool beside = picture->second[2] <= lines.back().rect.Min.x;
        // Beside the picture the title has a narrow column and may take four lines; above it, two
        // at most, since each line there costs the picture height.
        EXPECT_LE(lines.size(), beside ? 4u : 2u);
        if (!beside) {
            EXPECT_GE(picture->second[1], lines.back().rect.Max.y);
        }
        EXPECT_LE(picture->second[3], c.h);
        // Staying on the screen is not enough, as a tiny picture would do that too. At 480 points
        // of height it must be at least 120 high.
        EXPECT_GE(picture->second[3] - picture->second[1], 0.25f * c.h);
    }
}

std::vector<ActionKind> &ran_actions() {
    static std::vector<ActionKind> ran;
    return ran;
}
// Records the action and reports success without performing it, so the app's state stays as it was
// and the list shows just what was asked for.
std::expected<void, std::string> record_action(App &, GuiPort &, const ActionKind &action) {
    ran_actions().push_back(action);
    return {};
}

TEST_F(FiguresView, EscapeInTheFrameOfANextClickLeavesNextFigure) {
    AutomationEntries entries = automation_entries();
    // Only the run entry is replaced; the others keep working as they do in the app.
    entries.run = record_action;
    AutomationEntries previous = set_automation_entries(entries);
    ran_actions().clear();
    add(figure("A"), {520, 340}, true);
    add(figure("B"), {520, 340}, true);
    app.enlarged = 0;
    // Runs the app's own frame instead of the card alone, since the handling of Escape and of the
    // box's buttons together is what is tested.
    auto frame_of_app = [&] { port.run_frame(frame_hooks(app, port)); };
    // Until the sharper pictures have arrived and the box has taken its size from them.
    auto pending = [&] {
        return std::ranges::any_of(cap().figures,
                                   [](const FigureEntry &e) { return e.strip.pending || e.zoomed.pending; });
    };
    frame_of_app();
    // The app's frames take in the worker answers themselves, so a frame is run between checks in
    // place of drain().
    testing::wait_until([&] { return !pending(); }, frame_of_app, 2ms);
    frame_of_app();
    frame_of_app();
    ASSERT_TRUE(app.regions.rects.contains("next_button"));
    ASSERT_TRUE(app.regions.rects.contains("enlarged_figure"));
    EXPECT_TRUE(app.regions.rects.contains("enlarged"));
    const Rect next = app.regions.rects.at("next_button");
    const float x = (next[0] + next[2]) / 2, y = (next[1] + next[3]) / 2;
    port.push_event(InputEvent::PointerMoved{x, y});
    port.push_event(InputEvent::PointerButton{x, y, 0, true});
    frame_of_app();
    port.push_event(InputEvent::PointerButton{x, y, 0, false});
    // The release that completes the click and the key arrive in the same frame. Just one action
    // may come out of it, and it must be the paging, not the closing of the box.
    port.press_key(Key::Escape);
    frame_of_app();
    set_automation_entries(previous);
    EXPECT_EQ(format_actions(ran_actions()),
              (std::vector<std::string>{format_action(ActionKind::NextFigure{})}));
}

TEST_F(FiguresView, AboutBoxLinesAndClose) {
    auto draw = [&](RendererKind in_use) {
        // The renderer in use is state of the whole process, not of the app object, so the test
        // sets it back to None at its end.
        set_current_renderer(in_use);
        std::pair<bool, std::vector<TextRecord>> out;
        TextLog log;
        FrameHooks hooks;
        hooks.update = [&] {
            ImGui::Begin("about", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize);
            out.first = about_window(app, port, Palette::for_theme(true));
            ImGui::End();
        };
        port.run_frame(hooks);
        out.second = log.records;
        return out;
    };
    // This stays the same throughout. When the renderer in use becomes None the line reads "none
    // (gl)", so the part in brackets does not follow the renderer in use.
    app.renderer = RendererKind::Gles;
    draw(RendererKind::Gles); // a window sized to its contents lays them out from its second frame
    auto [closed, texts] = draw(RendererKind::Gles);
    EXPECT_FALSE(closed);
    const std::string lines[] = {
        window_title(),
        "Version 1.5.0",
        "74 capabilities in 18 topics (model version 1.5.0). The app with every KOLVANE model is at "
        "https://kolvane.example.",
        "Everything is computed on this computer. The app makes no network connection.",
        "Keyboard",
        std::string(KEYBOARD_LINE),
        "This computer",
        "Drawn with OpenGL ES (gl).",
        "Crash reports and the log: " + data_dir().string(),
        "https://kolvane.example · support@kolvane.example",
        std::string(LEGAL_NOTICE),
        "Close",
    };
    // A fatal check, because the loop indexes both lists together. With equal counts it also
    // proves that no other text is drawn and that the order is right.
    ASSERT_EQ(texts.size(), std::size(lines));
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i].text, lines[i]);
    EXPECT_EQ(texts[0].colour, Palette::for_theme(true).accent);
    EXPECT_EQ(texts[0].size, 24.0f);
    EXPECT_NE(std::string(LEGAL_NOTICE).find("Fonts: Liberation Sans and Noto Sans Mono"), std::string::npos);
    EXPECT_TRUE(drawn(draw(RendererKind::None).second, "Drawn with none (gl)."));

    // The Close button: pressed and released over it.
    Rect close{};
    // The box reports no region for its button, so the place to click is taken from the label's
    // own rect, whose centre lies on the button.
    for (const TextRecord &t : texts)
        if (t.text == "Close")
            close = {t.rect.Min.x, t.rect.Min.y, t.rect.Max.x, t.rect.Max.y};
    bool pressed = false;
    // Keeps the value of the release frame, the one in which about_window reports that it should
    // close.
    click(port, close, [&] { pressed = draw(RendererKind::Gles).first; });
    EXPECT_TRUE(pressed);
    set_current_renderer(RendererKind::None);
}

} // namespace
} // namespace kolvane
