// Regions by name or numbers in pixels, the region an action points at, and screenshots written to files.
#include "automation/screenshot.hpp"

#include "shell/files.hpp"
#include "shell/headless_port.hpp"

#include "../wait_workers.hpp"

#include <gtest/gtest.h>

#include <stb_image.h>

#include <cerrno>
#include <fstream>
#include <unistd.h>

namespace kolvane {
namespace {

// A fresh folder for one test, removed afterwards.
struct Folder {
    // The process id and the test's name keep folders of parallel runs and of different tests
    // apart. The test info exists only while a test runs, so a Folder has to be created inside a
    // test body.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("kolvane-shot-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folder() {
        // Leftovers of an earlier run that ended before its destructor go first, so checks that a
        // file does not exist start from an empty folder.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    // Runs as well when a failed ASSERT returns from the test early.
    ~Folder() { std::filesystem::remove_all(path); }
};

// Puts the rectangles where a drawn frame would leave them, so the lookup by name works without a
// window. A name given twice keeps its last rectangle; an empty rectangle is enough where only the
// name matters.
App app_with_regions(std::initializer_list<std::pair<const char *, Rect>> regions) {
    App app;
    for (const auto &[name, rect] : regions)
        app.last_regions.rects[name] = rect;
    return app;
}

// Numbers are taken as pixels, cut to the picture; names are looked up first and scaled by the factor.
TEST(CropToRegion, NumbersAndNamesClippedToThePicture) {
    // A rectangle is given by its edges, left, top, right and bottom: b_area is 110.25 - 10.25 =
    // 100 points wide and 70 - 20 = 50 high.
    App app =
        app_with_regions({{"b_area", {10.25f, 20, 110.25f, 70}}, {"answer", {0, 0, 10, 10}}, {"Zed", {}}});
    struct Row {
        const char *text;
        float ppp;
        PixelBox box;
    };
    // The picture is 1280 by 800. A box starting at 1200, 700 keeps 1280 - 1200 = 80 by 800 - 700
    // = 100 pixels, and a size of zero becomes one pixel. A negative start moves to 0 with the
    // size kept, so -30 with width 40 gives 40 and not 10. NaN counts as 0, an infinite size is
    // cut to the picture, and the piece "px" is skipped, which leaves four numbers.
    const Row rows[] = {
        {"0, 0, 200, 100", 1, {0, 0, 200, 100}},
        {"0,0,200,100", 1, {0, 0, 200, 100}},
        {"1200, 700, 200, 200", 1, {1200, 700, 80, 100}},
        {"5,5,0,0", 1, {5, 5, 1, 1}},
        {"-30,-1,40,40", 1, {0, 0, 40, 40}},
        {"nan,0,10,10", 1, {0, 0, 10, 10}},
        {"0,0,1e30,inf", 1, {0, 0, 1280, 800}},
        {"1,2,3,4,px", 1, {1, 2, 3, 4}},
        // 10.25 × 2 = 20.5 rounds away from zero; the region's name wins over reading numbers.
        {"b_area", 2, {21, 40, 200, 100}},
        {"b_area", 1, {10, 20, 100, 50}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        auto box = crop_to_region(row.text, app, 1280, 800, row.ppp);
        ASSERT_TRUE(box) << box.error();
        EXPECT_EQ(*box, row.box);
    }
}

TEST(CropToRegion, MessagesForNoRegionAndOutside) {
    // The names are given out of order on purpose of the message: it lists them sorted by
    // character code, where the capital of "Zed" comes before the small letters.
    App app = app_with_regions({{"b_area", {}}, {"answer", {}}, {"Zed", {}}});
    struct Row {
        const char *text;
        const char *message;
    };
    // Exactly four numbers make a box; three or five are treated as an unknown name. A start at
    // 800 is already outside, since the last row of an 800 pixel picture is 799. A huge start is
    // refused, while a huge size is merely cut.
    const Row rows[] = {
        {"1,2,3", "no region \"1,2,3\" on screen: give x,y,w,h in pixels or one of Zed, answer, b_area"},
        {"1,2,3,4,5",
         "no region \"1,2,3,4,5\" on screen: give x,y,w,h in pixels or one of Zed, answer, b_area"},
        {"inputs", "no region \"inputs\" on screen: give x,y,w,h in pixels or one of Zed, answer, b_area"},
        {"1300,0,10,10", "the region \"1300,0,10,10\" is outside the window"},
        {"0,800,10,10", "the region \"0,800,10,10\" is outside the window"},
        {"1e30,0,5,5", "the region \"1e30,0,5,5\" is outside the window"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        auto box = crop_to_region(row.text, app, 1280, 800, 1);
        ASSERT_FALSE(box);
        EXPECT_EQ(box.error(), row.message);
    }
}

TEST(RegionNumbers, SkipsPiecesThatAreNotNumbers) {
    // Blanks around a number do not matter; "x" and the empty piece after the last comma drop out
    // without ending the reading, so -3 is still found.
    EXPECT_EQ(region_numbers(" 1, 2.5 ,x, -3,"), (std::vector<float>{1, 2.5f, -3}));
    EXPECT_TRUE(region_numbers("answer").empty());
}

// The window's size comes from its points and the pixels-per-point factor.
TEST(RegionRect, WindowSizeInPixels) {
    // 640 by 400 points at 1.5 pixels a point make a window of 960 by 600 pixels.
    HeadlessPort port(640, 400, 1.5f);
    App app = app_with_regions({{"answer", {600, 380, 700, 420}}});
    auto rect = region_rect(app, port, "answer");
    ASSERT_TRUE(rect) << rect.error();
    // The left edge is 600 × 1.5 = 900 and the top 380 × 1.5 = 570.
    EXPECT_EQ(rect->x, 900);
    EXPECT_EQ(rect->y, 570);
    EXPECT_EQ(rect->w, 60); // 960 - 900: cut at the window's edge
    // The region's 40 points would be 60 pixels, but only 600 - 570 = 30 are left above the
    // window's bottom edge.
    EXPECT_EQ(rect->h, 30);
}

// A region belongs to an action only when the last frame drew it.
TEST(ActionRegion, NamedOnlyWhenDrawn) {
    // Item 2 has both a "closest" and a "reading" region and item 1 only the latter, so the rows
    // below show the preference as well as the fallback.
    App app = app_with_regions({{"home_button", {}},
                                {"input:fs", {}},
                                {"closest:2", {}},
                                {"reading:1", {}},
                                {"reading:2", {}},
                                {"tab:figures", {}},
                                {"result:3", {}}});
    struct Row {
        const char *name;
        ActionKind action;
        std::optional<std::string> region;
    };
    // The region's name is built from the action's own data, such as "FS" in small letters after
    // "input:", and counts only if it is among the drawn ones. A reading given by title has no
    // index to build a name from, so it gets no region.
    const Row rows[] = {
        {"home", ActionKind::Home{}, "home_button"},
        {"set, case of the name ignored", ActionKind::Set{"FS", "20 kHz", std::nullopt}, "input:fs"},
        {"set of an input not drawn", ActionKind::Set{"f0", "1", std::nullopt}, std::nullopt},
        {"reading 2 prefers closest", ActionKind::Reading{ItemRef{ItemRef::Index{2}}}, "closest:2"},
        {"reading 1", ActionKind::Reading{ItemRef{ItemRef::Index{1}}}, "reading:1"},
        {"reading by title", ActionKind::Reading{ItemRef{ItemRef::Title{"x"}}}, std::nullopt},
        {"tab", ActionKind::Tab{PageTab::Figures}, "tab:figures"},
        {"choose", ActionKind::Choose{3}, "result:3"},
        {"compute not drawn", ActionKind::Compute{}, std::nullopt},
        {"wait has none", ActionKind::Wait{10}, std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(action_region(app, row.action), row.region);
    }
}

// Each pixel's red is its column and its green its row, so a cut picture tells where it was taken
// from. This holds for sides up to 256, after which the byte wraps round.
WindowPicture gradient(std::uint32_t width, std::uint32_t height) {
    WindowPicture picture{width, height, 1.0f, std::vector<std::uint8_t>(std::size_t{width} * height * 4)};
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            // Rows follow each other without padding, four bytes a pixel. The offset is computed
            // in size_t so that a large picture cannot overflow 32 bits.
            std::uint8_t *p = &picture.rgba[(std::size_t{y} * width + x) * 4];
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = 7;
            p[3] = 255;
        }
    return picture;
}

TEST(CopyPicture, TooFewPixels) {
    WindowPicture picture = gradient(4, 4);
    // One byte short of 4 × 4 × 4 = 64 is enough for the copy to be refused.
    picture.rgba.pop_back();
    auto copy = copy_picture(picture);
    ASSERT_FALSE(copy);
    EXPECT_EQ(copy.error(), "the picture has no pixels");
}

// A region screenshot keeps exactly the region's pixels; the detail names file, size and renderer.
TEST(SaveScreenshot, RegionCutAndDetail) {
    Folder folder;
    App app = app_with_regions({{"answer", {10, 5, 30, 15}}});
    app.renderer = RendererKind::OpenGl;
    auto file = folder.path / "a.png";
    // At a factor of 1 points and pixels agree, so the region is 30 - 10 = 20 by 15 - 5 = 10
    // pixels.
    auto detail = save_screenshot(app, gradient(64, 32), 1.0f, file, std::string("answer"));
    ASSERT_TRUE(detail) << detail.error();
    EXPECT_EQ(quvo::json_write(*detail),
              "{\"file\":\"" + file.string() + "\",\"width\":20,\"height\":10,\"renderer\":\"OpenGL\"}");
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, which the index by four
    // below relies on.
    unsigned char *pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 10);
    EXPECT_EQ(pixels[0], 10); // x of the region's left edge
    EXPECT_EQ(pixels[1], 5);
    // The last pixel of the cut is row 9, column 19; its red is the source column 10 + 19 = 29.
    EXPECT_EQ(pixels[(9 * 20 + 19) * 4], 29);
    stbi_image_free(pixels);
}

TEST(SaveScreenshot, FormatsByExtensionAndFailures) {
    Folder folder;
    App app;
    // "e.PNG" shows that the case of the extension does not matter.
    for (const char *name : {"b.jpg", "c.bmp", "d.tga", "e.PNG"}) {
        SCOPED_TRACE(name);
        auto detail = save_screenshot(app, gradient(8, 8), 1.0f, folder.path / name, std::nullopt);
        ASSERT_TRUE(detail) << detail.error();
        EXPECT_TRUE(std::filesystem::file_size(folder.path / name) > 0);
    }
    auto gif = save_screenshot(app, gradient(8, 8), 1.0f, folder.path / "f.gif", std::nullopt);
    ASSERT_FALSE(gif);
    EXPECT_TRUE(gif.error().starts_with("could not save " + (folder.path / "f.gif").string() + ": "));
    // The folder "no" does not exist, and saving fails instead of creating it.
    auto missing = save_screenshot(app, gradient(8, 8), 1.0f, folder.path / "no" / "g.png", std::nullopt);
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().starts_with("could not save ")) << missing.error();
    EXPECT_FALSE(std::filesystem::exists(folder.path / "f.gif"));
}

// A screenshot that cannot be written whole fails with the system's reason and leaves no file under its
// name; a planted link and a name with a NUL are refused, never followed or cut short.
TEST(SaveScreenshot, FullDiskLinksAndNulNamesRefused) {
    Folder folder;
    App app;
    for (const char *name : {"a.png", "b.jpg", "c.bmp", "d.tga"}) {
        SCOPED_TRACE(name);
        fail_file_writes_for_tests(ENOSPC);
        auto detail = save_screenshot(app, gradient(64, 64), 1.0f, folder.path / name, std::nullopt);
        // Switched off before the first ASSERT, because an early return would otherwise leave the
        // failure on for the tests that follow.
        fail_file_writes_for_tests(0);
        ASSERT_FALSE(detail);
        EXPECT_EQ(detail.error(), "could not save " + (folder.path / name).string() + ": No space left on device");
        EXPECT_FALSE(std::filesystem::exists(folder.path / name));
    }
    // Has to come before the link and its target are put into the same folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path)); // no temporary stays either

    auto target = folder.path / "elsewhere.txt";
    // The temporary stream closes at the end of the statement, so the four bytes are in the file
    // before its size is read.
    std::ofstream(target) << "keep";
    std::filesystem::create_symlink(target, folder.path / "victim.png");
    auto linked = save_screenshot(app, gradient(8, 8), 1.0f, folder.path / "victim.png", std::nullopt);
    ASSERT_FALSE(linked);
    EXPECT_EQ(linked.error(), "could not save " + (folder.path / "victim.png").string() +
                                  ": it is a symbolic link, which is not followed");
    // Writing through the link would have replaced "keep" and changed this size.
    EXPECT_EQ(std::filesystem::file_size(target), 4u);

    // Joined from parts because a plain literal would end at its NUL when turned into a string.
    const std::string nul_name = std::string("nul") + '\0' + "byte.png";
    auto nul = save_screenshot(app, gradient(8, 8), 1.0f, folder.path / nul_name, std::nullopt);
    ASSERT_FALSE(nul);
    EXPECT_TRUE(nul.error().ends_with(": the file name contains a NUL character")) << nul.error();
    // A name handed on as a C string would stop at the NUL and create a file called "nul".
    EXPECT_FALSE(std::filesystem::exists(folder.path / "nul"));
}

} // namespace
} // namespace kolvane
