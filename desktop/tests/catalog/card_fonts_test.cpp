// The built-in font faces and the card options: which face card text is drawn in.
#include "catalog/figures.hpp"
#include "catalog/svg_options.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>

// Font configurations live for the whole process, like fontconfig's own caches; they are not leaks.
extern "C" const char *__lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace kolvane {
namespace {

std::string card_text(std::string_view attributes) {
    return fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="60" viewBox="0 0 240 60">)"
        R"(<text x="6" y="42" font-size="32" {}>Rag 7 kHz</text></svg>)",
        attributes);
}

std::vector<std::uint8_t> drawn(std::string_view attributes, const SvgOptions &options) {
    auto image = rasterize_svg(card_text(attributes), options, 1.0f);
    EXPECT_TRUE(image);
    return image ? image->pixels : std::vector<std::uint8_t>{};
}

// Options that hold one face only, so whatever a document asks for is drawn in it.
const SvgOptions &only(std::string_view face) {
    static std::map<std::string, SvgOptions, std::less<>> made;
    auto it = made.find(face);
    if (it == made.end()) {
        const std::array<FontFile, 1> fonts = {FontFile{face, builtin_face(face)}};
        it = made.emplace(std::string(face), make_svg_options(fonts, {}, "")).first;
    }
    return it->second;
}

TEST(BuiltinFaces, TenTrueTypeFilesUnderTheirFaceNames) {
    const std::array<std::string_view, 10> names = {"ui",   "ui-bold", "ui-mono",  "sans",     "bold",
                                                    "mono", "serif",   "serif-it", "serif-bf", "mono-bold"};
    ASSERT_EQ(builtin_faces().size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(builtin_faces()[i].name, names[i]);
        auto bytes = builtin_face(names[i]);
        ASSERT_GT(bytes.size(), 4u) << names[i];
        const std::array<unsigned char, 4> truetype = {0, 1, 0, 0};
        EXPECT_TRUE(std::equal(truetype.begin(), truetype.end(), bytes.begin())) << names[i];
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(std::ranges::equal(bytes, builtin_face(names[j]))) << names[i] << " = " << names[j];
    }
    EXPECT_TRUE(builtin_face("serif-bold").empty());
    EXPECT_TRUE(builtin_face("").empty());
}

TEST(CardFonts, TextIsDrawnInLiberationSansUnlessItNamesDejaVu) {
    const SvgOptions &card = CARD_SVG_OPTIONS.get();
    EXPECT_EQ(card.fonts_loaded, 4u);
    EXPECT_EQ(&card, &font_data());
    struct Case {
        std::string_view attributes;
        std::string_view face;
    };
    const Case cases[] = {
        {"", "ui"},
        {R"(font-family="Liberation Sans")", "ui"},
        {R"(font-family="sans-serif")", "ui"},
        {R"(font-family="No Such Family")", "ui"},
        {R"(font-weight="bold")", "ui-bold"},
        {R"(font-family="Liberation Sans" font-weight="bold")", "ui-bold"},
        {R"(font-family="DejaVu Sans")", "sans"},
        {R"(font-family="DejaVu Sans" font-weight="bold")", "bold"},
    };
    for (const Case &c : cases) {
        auto pixels = drawn(c.attributes, card);
        std::size_t inked = 0;
        for (std::size_t i = 3; i < pixels.size(); i += 4)
            inked += pixels[i] != 0;
        EXPECT_GT(inked, 300u) << c.attributes;
        EXPECT_EQ(pixels, drawn(c.attributes, only(c.face))) << c.attributes;
    }
    // The faces really differ, so the equalities above tell them apart.
    EXPECT_NE(drawn("", only("ui")), drawn("", only("ui-bold")));
    EXPECT_NE(drawn("", only("ui")), drawn("", only("sans")));
    EXPECT_NE(drawn("", only("ui-bold")), drawn("", only("bold")));
}

// Figures name the monospace family for tick labels and the bold monospace for headings and marker
// labels; each weight is drawn in its own face, not the regular face made heavier.
TEST(FigureFonts, EachFigureFamilyAndWeightHasItsFace) {
    const SvgOptions &figure = FIGURE_SVG_OPTIONS.get();
    struct Case {
        std::string_view attributes;
        std::string_view face;
    };
    const Case cases[] = {
        {"", "sans"},
        {R"(font-weight="600")", "bold"},
        {R"(font-family="monospace")", "mono"},
        {R"(font-family="ui-monospace,Menlo,Consolas,monospace")", "mono"},
        {R"(font-family="monospace" font-weight="600")", "mono-bold"},
        {R"(font-family="ui-monospace,Menlo,Consolas,monospace" font-weight="600")", "mono-bold"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(drawn(c.attributes, figure), drawn(c.attributes, only(c.face))) << c.attributes;
    EXPECT_NE(drawn("", only("mono")), drawn("", only("mono-bold")));
}

} // namespace
} // namespace kolvane
