// Figure pictures: pixel sizes, straight colours, the private fonts, and the engine's figures drawn.
#include "catalog/figures.hpp"
#include "catalog/figure_text.hpp"

#include "catalog/catalog.hpp"
#include "catalog/compute.hpp"
#include "catalog/page_services.hpp"
#include "catalog/svg_options.hpp"
#include "views/figure_layout.hpp"

#include "procedures.hpp"

#include <quvo/engine.hpp>
#include <quvo/json.hpp>

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Fontconfig keeps process-wide caches that it never frees; they are not the figures' leaks.
extern "C" const char *__lsan_default_suppressions() {
    // LeakSanitizer finds this hook by its unmangled name, so neither the name nor the C linkage
    // may change. The string holds one suppression per line.
    return "leak:libfontconfig.so\n";
}

namespace kolvane {
namespace {

std::string canvas(std::string_view body, int w = 520, int h = 340) {
    // The body goes in as an argument and not as part of the format string, so braces in it, as in
    // a style sheet, need no doubling here.
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}">{}</svg>)", w, h,
                       body);
}

std::array<std::uint8_t, 4> pixel(const FigureImage &img, std::uint32_t x, std::uint32_t y) {
    // Rows lie top to bottom without padding, four bytes to a pixel: (5, 15) in a picture 20 wide
    // starts at byte (15 * 20 + 5) * 4 = 1220. Nothing checks the range, so x and y must lie
    // inside the picture.
    const std::uint8_t *p = &img.pixels[(std::size_t{y} * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(RasterizeFigure, PixelSizes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each side is scaled and then held to 1..4096 on its own, so the shape may change: scale 10
    // makes 520 into 5200, cut to 4096, while 340 becomes 3400 and stays. Zero, negative and NaN
    // scales end at one pixel.
    struct Case {
        float scale;
        std::uint32_t width, height;
    } cases[] = {{2.0f, 1040, 680}, {1.0f, 520, 340},    {0.5f, 260, 170},
                 {0.001f, 1, 1},    {10.0f, 4096, 3400}, {0.0f, 1, 1},
                 {-3.0f, 1, 1},     {nan, 1, 1},         {1e30f, 4096, 4096}};
    std::string svg = canvas(R"(<rect width="520" height="340" fill="#123456"/>)");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scale);
        auto img = rasterize_figure(svg, false, c.scale);
        // The lines below dereference the result, so a missing picture has to end the test here.
        ASSERT_TRUE(img);
        EXPECT_EQ(img->width, c.width);
        EXPECT_EQ(img->height, c.height);
        // The size field keeps the document's own measure at any scale, also where the pixel sides
        // were cut.
        EXPECT_EQ(img->size[0], 520.0f);
        EXPECT_EQ(img->size[1], 340.0f);
        EXPECT_EQ(img->pixels.size(), std::size_t{c.width} * c.height * 4);
    }
}

// An empty text, a text that is no markup and a tag that never closes all give an empty result.
TEST(RasterizeFigure, NoPictureForEmptyOrUnparsableText) {
    EXPECT_FALSE(rasterize_figure("", false, 1.0f));
    EXPECT_FALSE(rasterize_figure("not an svg document", false, 1.0f));
    EXPECT_FALSE(rasterize_figure("<svg xmlns=\"http://www.w3.org/2000/svg\"", false, 1.0f));
}

TEST(RasterizeFigure, StraightColoursFromTheTop) {
    // Opaque red in the top half, half-transparent blue in the bottom-left, nothing bottom-right.
    auto img =
        rasterize_figure(canvas(R"(<rect width="20" height="10" fill="#ff0000"/>)"
                                R"(<rect y="10" width="10" height="10" fill="#0000ff" fill-opacity="0.5"/>)",
                                20, 20),
                         false, 1.0f);
    ASSERT_TRUE(img);
    EXPECT_EQ(pixel(*img, 5, 5), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(*img, 15, 15), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    // This pixel tells straight from premultiplied colour: stored premultiplied, its blue would be
    // about 128 and not 255.
    auto half = pixel(*img, 5, 15);
    EXPECT_EQ(half[0], 0);
    EXPECT_EQ(half[2], 255); // not darkened by the premultiplied store
    // Half of 255 is 127.5, so rounding either way is accepted.
    EXPECT_NEAR(half[3], 128, 1);
}

TEST(RasterizeFigure, DarkThemeLightensTheGreys) {
    std::string svg = canvas(R"(<rect width="4" height="4" fill="#85828f"/>)", 4, 4);
    auto light = rasterize_figure(svg, false, 1.0f);
    auto dark = rasterize_figure(svg, true, 1.0f);
    ASSERT_TRUE(light && dark);
    EXPECT_EQ(pixel(*light, 1, 1), (std::array<std::uint8_t, 4>{0x85, 0x82, 0x8f, 255}));
    EXPECT_EQ(pixel(*dark, 1, 1), (std::array<std::uint8_t, 4>{0xb4, 0xb1, 0xbf, 255}));
}

// Shaded cells read "darker is larger" on either theme's ground: seen over the window (white or near
// black), a cell of more weight is darker than one of less, for both signs, and the values written on
// the cells stay readable.
TEST(RasterizeFigure, ShadedCellsDarkerWhenLargerInBothThemes) {
    // The window colour that lies under the picture, which itself is transparent between the
    // cells.
    struct Ground {
        bool dark;
        double r, g, b;
    };
    const Ground grounds[] = {{false, 255, 255, 255}, {true, 0x1b, 0x1a, 0x20}};
    for (const char *cls : {"quvop-hp", "quvop-hn"}) {
        // Doubled braces come out single for the style sheet, and {0} puts the same class on all
        // three cells. The cells are 4 wide, so columns 2, 6 and 10 sampled below are well inside
        // them, away from blended edges.
        const std::string svg = canvas(
            fmt::format(R"(<style>.quvop-hp{{fill:#e0306f}}.quvop-hn{{fill:#7a5cf0}}</style>)"
                        R"(<rect class="{0}" x="0" y="0" width="4" height="4" fill-opacity="0.10"/>)"
                        R"(<rect class="{0}" x="4" y="0" width="4" height="4" fill-opacity="0.50"/>)"
                        R"(<rect class="{0}" x="8" y="0" width="4" height="4" fill-opacity="0.90"/>)",
                        cls),
            12, 4);
        for (const Ground &ground : grounds) {
            SCOPED_TRACE(std::string(cls) + (ground.dark ? " dark" : " light"));
            auto img = rasterize_figure(svg, ground.dark, 1.0f);
            ASSERT_TRUE(img);
            // Luminance of the pixel laid over the theme's ground.
            auto seen = [&](std::uint32_t x) {
                auto p = pixel(*img, x, 2);
                const double a = p[3] / 255.0;
                const double r = a * p[0] + (1 - a) * ground.r, g = a * p[1] + (1 - a) * ground.g,
                             b = a * p[2] + (1 - a) * ground.b;
                // The Rec. 709 weights, applied to the stored values without linearising them,
                // which is enough for an order. Blending #e0306f over white gives about 238 at
                // opacity 0.10 and 172 at 0.50, far more than the 20 asked for below.
                return 0.2126 * r + 0.7152 * g + 0.0722 * b;
            };
            EXPECT_GT(seen(2), seen(6) + 20);
            EXPECT_GT(seen(6), seen(10) + 20);
            // Mere blending over the near-black ground would give the 0.10 cell of #e0306f only
            // about 33 and turn the order round, so the dark theme has to change the cells
            // themselves to meet this.
            EXPECT_GT(seen(2), 200); // the lightest cell is light on either ground
        }
    }
    // The same grey gets two results by its class: quvop-ht goes dark, to be read on cells that
    // stay light, while quvop-l takes the usual lighter grey. The class rule must therefore win
    // over the plain colour replacement.
    const std::string dark = tame_figure_svg(".quvop-ht{fill:#7f7c8a;font-family:x}.quvop-l{fill:#7f7c8a}", true);
    EXPECT_EQ(dark, ".quvop-ht{fill:#3d3b45;font-family:x}.quvop-l{fill:#b9b6c4}");
}

TEST(RasterizeFigure, HugeCoordinatesStillDraw) {
    // 1e300 fits a double but not a float, so the path has to be cut before it reaches float
    // coordinates.
    auto img = rasterize_figure(canvas(R"(<path d="M 0 170 L 1e300 170" stroke="#000" stroke-width="4"/>)"),
                                false, 1.0f);
    ASSERT_TRUE(img);
    // The stroke is 4 wide around y = 170, so row 170 is covered in full and its alpha must be
    // 255.
    EXPECT_EQ(pixel(*img, 260, 170)[3], 255);
}

TEST(FigureFonts, EmbeddedFilesLoadAndGenericFamiliesShareOneFace) {
    EXPECT_EQ(FIGURE_SVG_OPTIONS.get().fonts_loaded, 4u);
    auto text = [](std::string_view family) {
        return canvas(
            fmt::format(R"(<text x="10" y="40" font-size="30" font-family="{}">Alias 7 kHz</text>)", family),
            200, 60);
    };
    auto serif = rasterize_figure(text("serif"), false, 1.0f);
    auto sans = rasterize_figure(text("sans-serif"), false, 1.0f);
    auto unknown = rasterize_figure(text("No Such Family"), false, 1.0f);
    auto mono = rasterize_figure(text("monospace"), false, 1.0f);
    ASSERT_TRUE(serif && sans && unknown && mono);
    std::size_t inked = 0;
    // Starting at 3 in steps of 4 visits the alpha bytes only.
    for (std::size_t i = 3; i < sans->pixels.size(); i += 4)
        inked += sans->pixels[i] != 0;
    // Blank pictures would also be equal to each other, so the comparisons below mean something
    // only once real ink is there.
    EXPECT_GT(inked, 200u);
    EXPECT_EQ(serif->pixels, sans->pixels);
    EXPECT_EQ(unknown->pixels, sans->pixels);
    EXPECT_NE(mono->pixels, sans->pixels);
}

// Every solved worked example: one drawn figure per element the engine's figures entry answers.
TEST(FiguresForAnswer, OneFigurePerEngineElement) {
    // The first pack and the first index entry have to belong together, since capabilities listed
    // by one are computed with the other.
    const sigproc::PackEntry &entry = BUILTIN_PACKS()[0];
    std::size_t drawn = 0;
    for (const IndexTopic &topic : CATALOG_INDEX().at(0).topics) {
        for (const CapTriple &cap : topic.caps) {
            const sigproc::ProcedureRow *row = sigproc::find_procedure(cap.id);
            if (!row || !row->body)
                continue; // not built yet
            auto page = cap_page(cap.id);
            ASSERT_TRUE(page) << cap.id;
            // The second value is the request as JSON object text. Its opening brace is exchanged
            // below for one that brings the clock member along, so {"a":1} becomes
            // {"clock":false,"a":1}; this needs an object with at least one member.
            auto [result, computed] = compute(entry, *page);
            if (!result.solved)
                continue;
            // The engine's own figures sample within a wall-clock window; without the clock two runs agree.
            std::string request = "{\"clock\":false," + computed.substr(1);
            auto figures = figures_for_answer(entry.model, request, false, 1.0f);
            // The same request goes straight to the engine, and the two replies are compared
            // element by element.
            auto expected = quvo::json_parse(quvo::figures_json(request));
            ASSERT_TRUE(expected && expected->is_array()) << cap.id;
            // The loop further down indexes both lists with one counter, so the counts must agree
            // before it runs.
            ASSERT_EQ(figures.size(), expected->as_array().size()) << cap.id;
            // The figure tabs of every page can be told apart.
            std::vector<std::string> titles;
            for (const PageFigure &figure : figures)
                titles.push_back(figure.title);
            // There is one tab for each title, in the same order, which lets the failure message
            // below name the titles of two equal tabs.
            const std::vector<std::string> tabs = tab_titles(titles);
            for (std::size_t i = 0; i < tabs.size(); ++i)
                for (std::size_t j = i + 1; j < tabs.size(); ++j)
                    EXPECT_NE(tabs[i], tabs[j]) << cap.id << ": " << titles[i] << " / " << titles[j];
            for (std::size_t i = 0; i < figures.size(); ++i) {
                const quvo::Json &e = expected->as_array()[i];
                // The members are dereferenced without a check, so each engine figure must carry
                // title, slug and svg as strings.
                EXPECT_EQ(figures[i].title, e.find("title")->as_string());
                EXPECT_EQ(figures[i].slug, e.find("slug")->as_string());
                EXPECT_EQ(figures[i].svg, e.find("svg")->as_string());
                ASSERT_TRUE(figures[i].raster) << cap.id << " " << figures[i].slug;
                EXPECT_GT(figures[i].raster->width, 1u);
                ++drawn;
            }
        }
    }
    // Without this the test would pass although it had compared no figure.
    if (drawn == 0)
        GTEST_SKIP() << "no built procedure answers figures yet";
}

std::string canned_figures(std::string_view request) {
    // Any other request gets valid JSON that is not an array, the case of a reply without figures.
    if (request != "canned")
        return "{\"not\":\"an array\"}";
    // One good element, one with a title of the wrong type and a cut-off picture, and one that is
    // a bare number.
    return R"([{"slug":"tone","title":"Tone","caption":"c","kind":"plot",)"
           R"("svg":"<svg xmlns='http://www.w3.org/2000/svg' width='52' height='34'/>"},)"
           R"({"slug":"broken","title":7,"svg":"<svg"},)"
           R"(3])";
}

// Every element gives a figure, also one whose picture fails or that is no object at all.
TEST(FiguresForAnswer, CannedReplies) {
    FiguresEntry previous = set_figures_entry(canned_figures);
    auto figures = figures_for_answer(nullptr, "canned", false, 2.0f);
    auto none = figures_for_answer(nullptr, "other", false, 2.0f);
    // The entry is shared by the whole process. It is put back before the first ASSERT, because a
    // failing ASSERT leaves the function and later tests would still get the canned replies.
    set_figures_entry(previous);
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_EQ(figures[0].slug, "tone");
    EXPECT_EQ(figures[0].title, "Tone");
    EXPECT_EQ(figures[0].caption, "c");
    ASSERT_TRUE(figures[0].raster);
    // The document is 52 by 34 and the scale 2, hence 104 by 68.
    EXPECT_EQ(figures[0].raster->width, 104u);
    EXPECT_EQ(figures[0].raster->height, 68u);
    EXPECT_EQ(figures[1].slug, "broken");
    // A title that is no string becomes empty here, whereas the page services' title list writes
    // the same 7 as text.
    EXPECT_EQ(figures[1].title, "");
    // The SVG text is kept even though no picture could be made from it.
    EXPECT_EQ(figures[1].svg, "<svg");
    EXPECT_FALSE(figures[1].raster);
    EXPECT_EQ(figures[2].slug, "");
    EXPECT_FALSE(figures[2].raster);
    EXPECT_TRUE(none.empty());
}

} // namespace
} // namespace kolvane
