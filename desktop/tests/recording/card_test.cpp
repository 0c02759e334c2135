// The SVG card toolkit: rasterising documents, measuring and wrapping lines, escaping text.
#include "recording/card.hpp"

#include <quvo/figures.hpp>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <limits>

// Fontconfig keeps process-wide caches that it never frees; they are not the recorder's leaks.
extern "C" const char *__lsan_default_suppressions() {
    // LeakSanitizer finds this hook by its exact name, which is why it has C linkage. Each line of
    // the returned text is one suppression, matched against the frames of a leak's allocation
    // stack.
    return "leak:libfontconfig.so\n";
}

namespace kolvane {
namespace {

// The root element has a plain width and height and no viewBox, so one user unit is one pixel. The
// content goes in unescaped and must already be valid markup.
std::string svg(std::uint32_t width, std::uint32_t height, std::string_view content) {
    return fmt::format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\">{}</svg>", width,
                       height, content);
}

TEST(RenderSvg, RefusesWhatIsNotADocumentOrTooLarge) {
    struct Row {
        const char *name;
        std::string text;
        std::uint32_t width, height;
    };
    // The size rows each break a different bound. 20,000 by 20,000 has modest sides but 400
    // million pixels. A row of 536,870,911 four-byte pixels takes 2,147,483,644 bytes, just under
    // 2^31, so a second row goes past it.
    const Row rows[] = {
        {"plain words", "just some words", 10, 10},
        {"unclosed element", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect", 10,
         10},
        {"width above the limit", svg(10, 10, ""), 600'000'000, 1},
        {"more pixels than a card may have", svg(10, 10, ""), 20'000, 20'000},
        {"largest width with a height", svg(10, 10, ""), 536'870'911, 2},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(render_svg(row.text, row.width, row.height).has_value());
    }
}

TEST(RenderSvg, EmptySizeIsOneTransparentPixel) {
    // A zero size is not an error: the caller gets a valid picture with one pixel, so its buffer
    // is never empty.
    auto picture = render_svg(svg(10, 10, ""), 0, 0);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 1u);
    EXPECT_EQ(picture->height, 1u);
    EXPECT_EQ(picture->pixels, (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

// Documents are drawn at their own size from the top-left and cut at the picture's edge, never scaled.
TEST(RenderSvg, DrawsAtOnePixelPerUnitAndCuts) {
    struct Row {
        const char *name;
        std::uint32_t document_width;
    };
    // The rectangle covers columns 1200 to 1399 and rows 100 to 149. Were the 2560 wide document
    // scaled to fit 1280, its left edge would move to column 600 and the checks at 1240 and 1279
    // would fail.
    for (const Row row : {Row{"same width", 1280}, Row{"wider document", 2560}}) {
        SCOPED_TRACE(row.name);
        auto picture =
            render_svg(svg(row.document_width, 720,
                           "<rect x=\"1200\" y=\"100\" width=\"200\" height=\"50\" fill=\"#ff0000\"/>"),
                       1280, 720);
        ASSERT_TRUE(picture.has_value());
        ASSERT_EQ(picture->width, 1280u);
        // Returns the red byte of a pixel in a row-major buffer of four bytes per pixel. The row
        // length of 1280 is fixed here, so the width has to be asserted first.
        auto at = [&](std::uint32_t x, std::uint32_t y) {
            return &picture->pixels[(std::size_t{y} * 1280 + x) * 4];
        };
        EXPECT_EQ(at(1199, 120)[3], 0);
        for (std::uint32_t x : {1200u, 1240u, 1279u}) {
            EXPECT_EQ(at(x, 120)[0], 255) << x;
            EXPECT_EQ(at(x, 120)[1], 0) << x;
            EXPECT_EQ(at(x, 120)[3], 255) << x;
        }
        EXPECT_EQ(at(1240, 99)[3], 0);
        EXPECT_EQ(at(1240, 150)[3], 0);
    }
}

TEST(RenderSvg, KeepsPremultipliedRgbaOrder) {
    auto picture = render_svg(svg(2, 1,
                                  "<rect width=\"1\" height=\"1\" fill=\"#0000ff\" fill-opacity=\"0.5\"/>"
                                  "<rect x=\"1\" width=\"1\" height=\"1\" fill=\"#00ff00\"/>"),
                              2, 1);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->pixels[0], 0);
    // Blue at half opacity is stored as 255 * 0.5, about 128, equal to its alpha. Unmultiplied
    // colour would still read 255.
    EXPECT_NEAR(picture->pixels[2], 128, 1);
    EXPECT_NEAR(picture->pixels[3], 128, 1);
    EXPECT_EQ((std::vector<std::uint8_t>(picture->pixels.begin() + 4, picture->pixels.end())),
              (std::vector<std::uint8_t>{0, 255, 0, 255}));
}

TEST(EscapeXmlText, EscapesFourCharactersOnceAndReplacesWhatXmlCannotHold) {
    struct Row {
        const char *text;
        const char *escaped;
    };
    // The row "&lt;" shows that an ampersand is escaped even where it seems to start an entity.
    // Replacing "<" before "&" in separate passes would escape the new ampersand again. The
    // literal with \x01 is split because a hex escape would otherwise swallow the "b".
    const Row rows[] = {
        {"<", "&lt;"},
        {"\"", "&quot;"},
        {"&", "&amp;"},
        {"'", "'"},
        {">", "&gt;"},
        {"&lt;", "&amp;lt;"},
        {"a < b & \"c\" > 'd'", "a &lt; b &amp; &quot;c&quot; &gt; 'd'"},
        {"", ""},
        {"é\u00a0ü", "é\u00a0ü"},
        // What XML cannot hold would make the whole card unreadable: it becomes U+FFFD.
        {"a\x01" "b", "a\uFFFDb"},
        {"bad \xff byte", "bad \uFFFD byte"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(quvo::xml_escape(row.text), row.escaped);
    }
}

TEST(MeasureTextWidth, FollowsTheFontsLayout) {
    EXPECT_EQ(measure_text_width("", false, 20), 0);
    EXPECT_EQ(measure_text_width(" \t\u3000 ", true, 20), 0);
    float regular = measure_text_width("Signal processing", false, 20);
    EXPECT_GT(regular, 50);
    EXPECT_GT(measure_text_width("Signal processing", true, 20), regular);
    float doubled = measure_text_width("Signal processing", false, 40);
    EXPECT_NEAR(doubled / regular, 2.0, 0.1);
    // Escaped before it goes into the document, so these characters are measured, not lost.
    EXPECT_GT(measure_text_width("a<&\"b", false, 20), measure_text_width("ab", false, 20));
    // A character that XML forbids: the estimate of 0.55 em per character.
    EXPECT_EQ(measure_text_width("abc\x01"
                                 "defghi",
                                 false, 20),
              110);
}

TEST(WrapTextLines, SetsWordsIntoLines) {
    // Blank text gives no lines at all, not one empty line.
    EXPECT_TRUE(wrap_text_lines("", false, 20, 100).empty());
    EXPECT_TRUE(wrap_text_lines(" \n\t ", false, 20, 100).empty());
    EXPECT_EQ(wrap_text_lines("   two \t  words  ", false, 20, 1000),
              (std::vector<std::string>{"two words"}));
    // A word wider than the limit is neither broken nor dropped; it takes a line of its own.
    EXPECT_EQ(wrap_text_lines("a extraordinarily b", false, 20, 30),
              (std::vector<std::string>{"a", "extraordinarily", "b"}));

    // A line exactly as wide as the limit still fits; a hair less and the last word moves down.
    float exact = measure_text_width("one two", false, 20);
    // This holds only while wrapping measures the joined line, space included, exactly as
    // measure_text_width does.
    EXPECT_EQ(wrap_text_lines("one two three", false, 20, exact),
              (std::vector<std::string>{"one two", "three"}));
    EXPECT_EQ(wrap_text_lines("one two", false, 20, std::nextafter(exact, 0.0f)),
              (std::vector<std::string>{"one", "two"}));
}

TEST(SvgNumber, ShortestFloatWithoutExponent) {
    struct Row {
        float value;
        const char *text;
    };
    // The digits are the fewest that read back as the same float, hence 1.3333334 for 2 / 1.5.
    // Negative zero loses its sign, and very small or large values are written out in full.
    const Row rows[] = {{96, "96"},
                        {29.7f, "29.7"},
                        {0.5f, "0.5"},
                        {2.0f / 1.5f, "1.3333334"},
                        {-0.0f, "0"},
                        {1e-5f, "0.00001"},
                        {1e20f, "100000000000000000000"},
                        {-2.5f, "-2.5"},
                        {1234.5f, "1234.5"},
                        {0.0f, "0"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(svg_number(row.value), row.text);
    }
}

} // namespace
} // namespace kolvane
