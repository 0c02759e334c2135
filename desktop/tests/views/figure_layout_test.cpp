// Figure panel and enlarged figure arithmetic, the About texts and the bounded raster queue.
#include "shell/launch.hpp"
#include "../wait_until.hpp"
#include "views/about_text.hpp"
#include "views/figure_layout.hpp"
#include "views/raster_queue.hpp"

#include "catalog/catalog.hpp"
#include "catalog/compute.hpp"
#include "catalog/page.hpp"

#include <quvo/engine.hpp>
#include <quvo/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace kolvane {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(FigureLayout, ColumnsAndTheGridOrTabsRule) {
    struct Case {
        std::size_t n;
        float fw, fh, w, h;
        std::size_t columns;
        float best;
        bool tabs;
    };
    const Case cases[] = {
        {1, 520, 340, 100, 80, 1, 85.647056f, false}, // one figure is a grid however small
        {2, 400, 400, 510, 273, 2, 249.0f, true},     // best cell 249: tabs
        {2, 400, 400, 512, 274, 2, 250.0f, false},    // 250: side by side
        {2, 400, 400, 512, 560, 1, 250.0f, false},    // a tie keeps the fewer columns
        {2, 520, 340, 1100, 400, 2, 544.0f, false},   // wide card: side by side
        {2, 520, 340, 600, 1000, 1, 600.0f, false},   // tall card: stacked
        {4, 520, 340, 1000, 700, 2, 489.41176f, false},
        {3, 400, 400, 900, 300, 3, 276.0f, false},
        {3, 400, 400, 300, 200, 3, 92.0f, true},
        {2, 0, 0, 600, 400, 1, 600.0f, false}, // no aspect: the width decides
    };
    for (const Case &c : cases) {
        ColumnChoice choice = choose_columns(c.n, c.fw, c.fh, c.w, c.h);
        EXPECT_EQ(choice.columns, c.columns) << c.n << " in " << c.w << "x" << c.h;
        EXPECT_NEAR(choice.best_cell, c.best, 1e-3) << c.n << " in " << c.w << "x" << c.h;
        FigureLayout layout = choose_figure_layout(c.n, c.fw, c.fh, c.w, c.h);
        EXPECT_EQ(layout.tabs, c.tabs) << c.n << " in " << c.w << "x" << c.h;
        if (!c.tabs) {
            EXPECT_EQ(layout.columns, c.columns);
        }
    }
}

TEST(FigureLayout, GridCellsGoRowByRowWithTwelvePointGaps) {
    struct Case {
        std::size_t i;
        CellBox box;
    };
    const Case cases[] = {{0, {10, 20, 254, 164}}, {1, {266, 20, 510, 164}}, {2, {10, 176, 254, 320}}};
    for (const Case &c : cases)
        EXPECT_EQ(grid_cell(c.i, 2, 3, 10, 20, 500, 300), c.box) << c.i;
    EXPECT_EQ(grid_cell(0, 1, 1, 0, 0, 300, 200), (CellBox{0, 0, 300, 200}));
}

TEST(FigureLayout, TabTitlesOverThirtyFourCharactersAreCut) {
    const std::string a32(32, 'a');
    struct Case {
        std::string title, shown;
    };
    const Case cases[] = {
        {a32 + "bcd", a32 + "…"}, // 35
        {a32 + "bc", a32 + "bc"}, // 34 whole
        {"", ""},
        {std::string(31, 'a') + "ΩΩΩΩ", std::string(31, 'a') + "Ω…"}, // characters, not bytes
        {std::string(30, 'a') + "ΩΩΩΩ", std::string(30, 'a') + "ΩΩΩΩ"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tab_title(c.title), c.shown) << c.title;
}

// A row of tabs never shows two alike: titles whose cut texts match show "…" and their part from the
// word where they start to differ; titles that are the same whole are numbered.
TEST(FigureLayout, TabTitlesThatCanBeToldApart) {
    const std::string head = "Apparent (principal alias) frequency ";
    struct Case {
        std::vector<std::string> titles, shown;
    };
    const Case cases[] = {
        {{"Gain", "Phase"}, {"Gain", "Phase"}},
        {{head + "vs true frequency", head + "vs sampling rate"}, {"…true frequency", "…sampling rate"}},
        // Differing inside a word: from that word on.
        {{head + "in hertz", head + "in hertzian units"}, {"…hertz", "…hertzian units"}},
        // Only those alike change.
        {{head + "a", "Spectrum", head + "b"}, {"…a", "Spectrum", "…b"}},
        // A long differing part is cut again.
        {{head + "and the alias of every tone of the comb", head + "and x"},
         {"…the alias of every tone of the c…", "…x"}},
        {{"Spectrum", "Spectrum", "Phase", "Spectrum"},
         {"Spectrum (1)", "Spectrum (2)", "Phase", "Spectrum (3)"}},
        {{head + "Ω one", head + "Ω two"}, {"…one", "…two"}},
        {{head + "Ωa", head + "Ωb"}, {"…Ωa", "…Ωb"}},
        {{}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.titles.empty() ? "" : c.titles.back());
        EXPECT_EQ(tab_titles(c.titles), c.shown);
    }
}

// A figure drawn as one input varies is named by that input, as its caption writes it; figures alike by
// input name their output; others keep their titles.
TEST(FigureLayout, FigureTabsSayWhatVaries) {
    auto sweep = [](const std::string &output, const std::string &label, const std::string &symbol) {
        return std::pair{output + " as " + label + " varies",
                         output + " as " + symbol +
                             " runs from 0 to 1, every other input as you entered it."};
    };
    struct Case {
        std::vector<std::pair<std::string, std::string>> figures; // title, caption
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {{sweep("Magnitude of X[k]", "samples x[n], entry 4", "x[3]"),
          sweep("Magnitude of X[k]", "samples x[n], entry 3", "x[2]"),
          {"DFT magnitude spectrum", "The spectrum."}},
         {"x[3] varies", "x[2] varies", "DFT magnitude spectrum"}},
        // The same input for two outputs: each names its output.
        {{sweep("Magnitude", "coefficients a, entry 2", "a[1]"),
          sweep("Phase (rad)", "coefficients a, entry 2", "a[1]")},
         {"Magnitude as a[1] varies", "Phase as a[1] varies"}},
        // A long output is cut by words before the input, never the input.
        {{sweep("Largest pole radius of the denominator polynomial", "coefficients a, entry 2", "a[1]"),
          sweep("Smallest pole radius of the denominator polynomial", "coefficients a, entry 2", "a[1]")},
         {"Largest pole\u2026 as a[1] varies", "Smallest pole\u2026 as a[1] varies"}},
        // Without a caption that names it, the title's own words for the input.
        {{{"Gain as N varies", ""}, {"Gain as fc varies", "no symbol here"}}, {"N varies", "fc varies"}},
        // Titles that are no sweep, alike, are told apart as before.
        {{{"Spectrum", ""}, {"Spectrum", ""}}, {"Spectrum (1)", "Spectrum (2)"}},
        {{}, {}},
    };
    for (const Case &c : cases) {
        std::vector<std::string> titles, captions;
        for (const auto &[t, cap] : c.figures) {
            titles.push_back(t);
            captions.push_back(cap);
        }
        SCOPED_TRACE(titles.empty() ? "" : titles.front());
        EXPECT_EQ(figure_tab_names(titles, captions), c.shown);
    }
}

// On every page of the pack the worked example's figure tabs read apart, each within a tab's 34
// characters so no tab is cut, and none is a cut-off tail ("…4 varies") or a bare number ("(2)").
TEST(FigureLayout, EveryPagesFigureTabsReadApart) {
    std::size_t pages = 0, with_figures = 0;
    for (const IndexTopic &topic : CATALOG_INDEX().at(0).topics) {
        for (const CapTriple &cap : topic.caps) {
            auto page = cap_page(cap.id);
            ASSERT_TRUE(page) << cap.id;
            ++pages;
            auto [result, request] = compute(BUILTIN_PACKS()[0], *page);
            if (!result.solved)
                continue;
            auto figures = quvo::json_parse(quvo::figures_json(request));
            ASSERT_TRUE(figures && figures->is_array()) << cap.id;
            std::vector<std::string> titles, captions;
            for (const quvo::Json &f : figures->as_array()) {
                titles.push_back(
                    f.find("title") && f.find("title")->is_string() ? f.find("title")->as_string() : "");
                captions.push_back(f.find("caption") && f.find("caption")->is_string()
                                       ? f.find("caption")->as_string()
                                       : "");
            }
            if (titles.size() < 2)
                continue;
            ++with_figures;
            const std::vector<std::string> tabs = figure_tab_names(titles, captions);
            for (std::size_t i = 0; i < tabs.size(); ++i) {
                SCOPED_TRACE(cap.id + ": " + titles[i]);
                EXPECT_EQ(std::count(tabs.begin(), tabs.end(), tabs[i]), 1) << tabs[i];
                EXPECT_FALSE(tabs[i].starts_with("\u2026")) << tabs[i];
                EXPECT_FALSE(tabs[i].ends_with(")") && tabs[i].find(" (") != std::string::npos &&
                             std::isdigit(static_cast<unsigned char>(tabs[i][tabs[i].size() - 2])))
                    << tabs[i];
                EXPECT_EQ(tab_title(tabs[i]), tabs[i]) << "cut in its tab";
            }
        }
    }
    EXPECT_EQ(pages, 74u);
    EXPECT_GT(with_figures, 40u);
}

TEST(FigureLayout, AFigureKeepsAUsableWidth) {
    struct Case {
        FigureLayout layout;
        std::size_t n;
        float aspect, w, h, tabs, height;
    };
    const Case cases[] = {
        {{false, 1}, 1, 0.75f, 724, 120, 0, 0.75f * 320 + 24},   // one low figure: scrolls
        {{false, 1}, 1, 0.75f, 724, 400, 0, 400},                // room enough: the card's height
        {{false, 1}, 1, 0.75f, 200, 100, 0, 0.75f * 200 + 24},   // a narrow card: its width
        {{false, 2}, 3, 1.0f, 700, 200, 0, 2 * (320 + 24) + 12}, // two rows of two columns
        {{true, 1}, 3, 0.5f, 700, 150, 64, 64 + 10 + 160},       // tabs above the one picture
        {{false, 1}, 1, std::nanf(""), 724, 120, 0, 120},        // no usable shape: as it is
        {{false, 1}, 0, 1.0f, 724, 120, 0, 120},
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(figures_content_height(c.layout, c.n, c.aspect, c.w, c.h, c.tabs), c.height)
            << c.n << " " << c.w << "x" << c.h;
}

TEST(FigureLayout, PixelWidthsStepBy48BetweenTheFloorAndTheCap) {
    struct Case {
        float points, ppp;
        std::uint32_t pixels;
    };
    const Case cases[] = {
        {1, 1, 96},      {10, 1, 96},     {0, 1, 96},      {-5, 1, 96},     {kNaN, 1, 96},
        {96, 1, 96},     {97, 1, 144},    {144, 1, 144},   {100, 1.5, 192}, {2500, 2, 4096},
        {5000, 1, 4096}, {kInf, 1, 4096}, {4090, 1, 4096}, {4033, 1, 4080},
    };
    for (const Case &c : cases)
        EXPECT_EQ(figure_pixel_width(c.points, c.ppp), c.pixels) << c.points << " at " << c.ppp;
}

TEST(FigureLayout, ScalesFitTheRoomWithTheirFloors) {
    struct Case {
        float (*fit)(float, float, float, float);
        float a, b, fw, fh;
        float scale;
    };
    const Case cases[] = {
        {cell_scale, 400, 300, 520, 340, 400.0f / 520.0f},
        {cell_scale, 400, 1000, 520, 340, 400.0f / 520.0f},
        {cell_scale, 400, 200, 520, 340, 200.0f / 340.0f},
        {cell_scale, 10, 10, 520, 340, 0.05f},
        {cell_scale, 400, 0, 520, 0, 400.0f / 520.0f}, // height fit not a number
        {enlarged_scale, 1280, 800, 520, 340, 550.0f / 340.0f},
        {enlarged_scale, 1280, 800, 100000, 100, 0.2f},
        {enlarged_scale, 1000, 2000, 100, 100, 8.6f},
        {enlarged_scale, 1000, 112.5f, 100, 0, 8.6f}, // 0/0 height fit
    };
    for (const Case &c : cases)
        EXPECT_NEAR(c.fit(c.a, c.b, c.fw, c.fh), c.scale, 1e-5) << c.a << " " << c.b << " " << c.fw;
}

// A tall figure in a low window goes beside its header and caption when that draws it larger; otherwise
// it stays under its header, at most as large as enlarged_scale allows.
TEST(FigureLayout, EnlargedFitBesideOnlyWhenLarger) {
    struct Case {
        const char *what;
        float screen_w, screen_h, fh, stacked_h, column_w;
        float scale;
        bool beside;
    };
    // Boxes take 56 points of each side of the screen; figures are 520 wide.
    const Case cases[] = {
        {"tall figure at 640 × 480: the width limits it beside", 640, 480, 681, 180, 256,
         (584.0f - 256 - 14) / 520, true},
        {"three panels at 640 × 480", 640, 480, 542, 150, 256, (584.0f - 256 - 14) / 520, true},
        {"a wide figure at 640 × 480 stays under its header", 640, 480, 340, 100, 256, 294.0f / 340, false},
        {"two panels whose stacked picture is larger", 640, 480, 454, 130, 256, 294.0f / 454, false},
        {"a tall figure in a large window", 1366, 768, 681, 180, 256, (0.8f * 768 - 90) / 681, false},
        {"too little room either way", 200, 150, 681, 180, 256, 40.0f / 681, false},
    };
    for (const Case &c : cases) {
        const EnlargedFit fit = enlarged_fit(c.screen_w, c.screen_h, c.screen_w - 56, c.screen_h - 56, 520,
                                             c.fh, c.stacked_h, c.column_w);
        EXPECT_NEAR(fit.scale, c.scale, 1e-4) << c.what;
        EXPECT_EQ(fit.beside, c.beside) << c.what;
    }
}

// Where a title starts to tell itself from the page's others: the word where it leaves the title it shares
// the longest start with.
TEST(FigureLayout, TellingStart) {
    const std::vector<std::string> dc = {"DC gain as the zero-frequency end of the response",
                                         "DC gain H(z = 1) as denominator coefficients a, entry 0 varies",
                                         "DC gain H(z = 1) as denominator coefficients a, entry 1 varies"};
    EXPECT_EQ(dc[1].substr(telling_start(dc, 1)), "0 varies");
    EXPECT_EQ(dc[2].substr(telling_start(dc, 2)), "1 varies");
    EXPECT_EQ(dc[0].substr(telling_start(dc, 0)), "as the zero-frequency end of the response");
    const std::vector<std::string> apart = {"Low pass", "High pass"};
    EXPECT_EQ(telling_start(apart, 0), 0u);
    EXPECT_EQ(telling_start(apart, 5), 0u);
    EXPECT_EQ(telling_start({"Alone"}, 0), 0u);
    EXPECT_EQ(telling_start({"Gain and phase", "Gain and phase"}, 1), 0u);
    EXPECT_EQ(telling_start({"Gain", "Gain and phase"}, 0), 0u);
    EXPECT_EQ(telling_start({"Gain", "Gain and phase"}, 1), 0u); // it differs from its first word on
}

TEST(AboutText, ThousandsAndTheCatalogueLine) {
    struct Case {
        std::uint64_t n;
        std::string_view text;
    };
    const Case cases[] = {{0, "0"},
                          {999, "999"},
                          {1000, "1,000"},
                          {3438, "3,438"},
                          {1234567, "1,234,567"},
                          {100000, "100,000"},
                          {18446744073709551615u, "18,446,744,073,709,551,615"}};
    for (const Case &c : cases)
        EXPECT_EQ(thousands(c.n), c.text);

    EXPECT_EQ(catalogue_line(CATALOG_INDEX()),
              "74 capabilities in 18 topics (model version 1.5.0). The app with every KOLVANE model is at "
              "https://kolvane.example.");
    std::vector<IndexModel> two(2);
    two[0].topics.resize(3);
    two[0].topics[1].caps.resize(1000);
    two[1].topics.resize(1);
    two[1].topics[0].caps.resize(1);
    EXPECT_EQ(catalogue_line(two), "2 models, 1,001 capabilities.");
    EXPECT_EQ(catalogue_line({}), "0 models, 0 capabilities.");
    two.resize(1);
    two[0].version = "2.0";
    EXPECT_EQ(catalogue_line(two),
              "1,000 capabilities in 3 topics (model version 2.0). The app with every KOLVANE model is at "
              "https://kolvane.example.");
}

TEST(AboutText, RendererNames) {
    const std::pair<std::uint8_t, std::string_view> cases[] = {
        {0, "Direct3D 12"}, {1, "Vulkan"}, {2, "OpenGL ES"}, {3, "OpenGL"}, {4, "none"}, {255, "none"}};
    for (auto [kind, name] : cases)
        EXPECT_EQ(renderer_display_name(static_cast<RendererKind>(kind)), name) << int(kind);
}

// A spawn that keeps the bodies so the test decides when each thread runs.
struct HeldThreads {
    std::vector<std::function<void()>> bodies;
    bool refuse = false;
    RasterQueue::Spawn spawn() {
        return [this](std::function<void()> body) {
            if (refuse)
                return false;
            bodies.push_back(std::move(body));
            return true;
        };
    }
    void run(std::size_t i) { bodies.at(i)(); }
};

TEST(RasterQueue, TwoRunAtOnceAndTheRestWaitInOrder) {
    HeldThreads threads;
    RasterQueue queue(2, threads.spawn());
    std::vector<int> ran;
    for (int i = 0; i < 4; ++i)
        queue.submit(1, [&ran, i] { ran.push_back(i); });
    EXPECT_EQ(threads.bodies.size(), 2u);
    EXPECT_EQ(queue.running(), 2u);
    EXPECT_EQ(queue.waiting(), 2u);
    threads.run(1);
    EXPECT_EQ(threads.bodies.size(), 3u); // the first waiting one started
    threads.run(0);
    threads.run(2);
    threads.run(3);
    EXPECT_EQ(ran, (std::vector<int>{1, 0, 2, 3}));
    EXPECT_EQ(queue.running(), 0u);
    EXPECT_EQ(queue.waiting(), 0u);
}

TEST(RasterQueue, WaitingJobsOfAnOlderGenerationAreDroppedBeforeTheyStart) {
    HeldThreads threads;
    RasterQueue queue(2, threads.spawn());
    std::vector<std::string> log;
    auto job = [&log](std::string name) {
        return std::pair{[&log, name] { log.push_back("ran " + name); },
                         [&log, name] { log.push_back("dropped " + name); }};
    };
    for (std::string name : {"a", "b", "c", "d"}) {
        auto [run, dropped] = job(name);
        queue.submit(1, run, dropped);
    }
    auto [run_e, dropped_e] = job("e");
    queue.submit(2, run_e, dropped_e);
    EXPECT_EQ(log, (std::vector<std::string>{"dropped c", "dropped d"}));
    auto [run_f, dropped_f] = job("f");
    queue.submit(1, run_f, dropped_f); // late job of the old computation
    EXPECT_EQ(log.back(), "dropped f");
    threads.run(0); // a: already running, it finishes
    threads.run(1);
    threads.run(2);
    EXPECT_EQ(log,
              (std::vector<std::string>{"dropped c", "dropped d", "dropped f", "ran a", "ran b", "ran e"}));
    EXPECT_EQ(threads.bodies.size(), 3u);
}

TEST(RasterQueue, AJobWhoseThreadCannotStartIsDroppedAndFreesItsPlace) {
    HeldThreads threads;
    RasterQueue queue(2, threads.spawn());
    int dropped = 0;
    threads.refuse = true;
    queue.submit(
        1, [] {}, [&dropped] { ++dropped; });
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(queue.running(), 0u);
    threads.refuse = false;
    queue.submit(1, [] {});
    queue.submit(1, [] {});
    EXPECT_EQ(queue.running(), 2u);
}

TEST(RasterQueue, RealThreadsAllFinish) {
    RasterQueue queue(2, [](std::function<void()> body) {
        std::thread(std::move(body)).detach();
        return true;
    });
    std::atomic<int> done = 0, peak = 0, now = 0;
    for (int i = 0; i < 12; ++i)
        queue.submit(7, [&] {
            int running = ++now;
            int seen = peak.load();
            while (running > seen && !peak.compare_exchange_weak(seen, running)) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            --now;
            ++done;
        });
    testing::wait_until([&] { return done.load() == 12 && queue.running() == 0; }, std::chrono::milliseconds(1));
    EXPECT_EQ(done.load(), 12);
    EXPECT_LE(peak.load(), 2);
    EXPECT_EQ(queue.running(), 0u);
}

} // namespace
} // namespace kolvane
