// The attribute pass over figure SVG text, and the number formats it writes.
#include "catalog/figure_text.hpp"

#include <gtest/gtest.h>

namespace kolvane {
namespace {

// The pass clips path data only where a space stands before the d, so the helper adds that space,
// and every expected string starts with it too.
std::string path(std::string_view d) {
    return tame_figure_svg(" d=\"" + std::string(d) + "\"", false);
}

TEST(TameFigureSvg, PathRule) {
    // Paths in upper-case M and L are cut to a box whose far edges are x = 4520 and y = 4340, with
    // y going no lower than -4000. In the first case the line meets x = 4520 at y = 50 * 4520 /
    // 100000 = 2.26. A path already inside keeps its own text, spacing included; only a clipped
    // one is written anew as "x,y" pairs.
    const std::pair<const char *, const char *> cases[] = {
        {"M 0 0 L 100000 50", " d=\"M0,0 L4520,2.26\""},
        {"M10 10 L20 20", " d=\"M10 10 L20 20\""},
        {"M -3000 3000 L 3000 -3000", " d=\"M -3000 3000 L 3000 -3000\""},
        {"m 0 0 l 200000 5", " d=\"m 0 0 l 100000 5\""}, // lower case: number by number
        {"M 0 0 L 200000", " d=\"M 0 0 L 100000\""},     // odd count
        {"M 5000 5000 L 6000 6000", " d=\"M0,0\""},      // wholly outside
        {"M 0 0 L 10000 0 L 10000 10 L 0 10", " d=\"M0,0 L4520,0 M4520,10 L0,10\""}, // leaves and comes back
        {"M 0 0 10000 0", " d=\"M0,0 L4520,0\""},  // further pairs of M are segments
        {"L 5000 0 L 0 0", " d=\"M4520,0 L0,0\""}, // a first L is a move
        {"M0-5000L0,5000", " d=\"M0,-4000 L0,4340\""},
        {"M 1e4 0 L 0 0", " d=\"M4520,0 L0,0\""},
    };
    for (auto [d, expected] : cases)
        EXPECT_EQ(path(d), expected) << d;
    // A "d" not preceded by a space is tamed number by number.
    EXPECT_EQ(tame_figure_svg("<p\td=\"M 0 0 L 100000 50\"/>", false), "<p\td=\"M 0 0 L 100000 50\"/>");
    // 100000 itself is within the limit, so the line above keeps its text and only 200000 is cut
    // here.
    EXPECT_EQ(tame_figure_svg("<p\td=\"M 0 0 L 200000 50\"/>", false), "<p\td=\"M 0 0 L 100000 50\"/>");
}

TEST(TameFigureSvg, NumbersOfSelectedAttributes) {
    // Only the numbers change: the px suffix stays, and so do transform, viewBox and data-x
    // whatever their size. 1e400 does not fit a double and becomes 0 instead of the limit. An
    // attribute without its closing quote is left as it is.
    const std::pair<const char *, const char *> cases[] = {
        {R"(<t x="1e400"/>)", R"(<t x="0"/>)"},
        {R"(<t x="-250000"/>)", R"(<t x="-100000"/>)"},
        {R"(<t x="12.5"/>)", R"(<t x="12.5"/>)"},
        {R"(<p points="1,2 3e6,4"/>)", R"(<p points="1,2 100000,4"/>)"},
        {R"svg(<g transform="translate(300000 0)" viewBox="0 0 900000 1"/>)svg",
         R"svg(<g transform="translate(300000 0)" viewBox="0 0 900000 1"/>)svg"},
        {R"(<r width="123456.789px" data-x="999999"/>)", R"(<r width="100000px" data-x="999999"/>)"},
        {R"(<r y1="5-300000"/>)", R"(<r y1="5-100000"/>)"},
        {R"(<r x="unclosed)", R"(<r x="unclosed)"},
    };
    for (auto [svg, expected] : cases)
        EXPECT_EQ(tame_figure_svg(svg, false), expected) << svg;
}

TEST(TameFigureSvg, DarkGreysReplacedOnce) {
    const char *svg = "fill:#85828f;stroke:#7f7c8a;color:#8a8794";
    EXPECT_EQ(tame_figure_svg(svg, false), svg);
    EXPECT_EQ(tame_figure_svg(svg, true), "fill:#b4b1bf;stroke:#b9b6c4;color:#a19eac");
}

TEST(SplitNumberList, TokensAndSigns) {
    // A number within the limit keeps its spelling, so 1e5 stays, while -2e5 is rewritten as
    // -100000. A minus after a digit starts a new number, but one after an exponent's e belongs to
    // it.
    const std::pair<const char *, const char *> cases[] = {
        {"1e5 -2e5", "1e5 -100000"}, {"3-4", "3-4"}, {"e7", "e7"}, {"1.5e+9", "100000"},
        {"-1e-9", "-1e-9"},          {"..", ".."},   {"1e", "1e"}, {"200000.5,x", "100000,x"},
    };
    for (auto [value, expected] : cases)
        EXPECT_EQ(split_number_list(value), expected) << value;
}

TEST(FormatTrimmed, TwoDecimalsTrimmed) {
    // Zeros go only from behind the decimal point, so 10.00 gives 10 and not 1. The sign survives
    // rounding: -0.001 gives -0.
    const std::pair<double, const char *> cases[] = {
        {1e5, "100000"}, {-1e5, "-100000"}, {0.004, "0"}, {-0.001, "-0"}, {2.5, "2.5"},
        {2.26, "2.26"},  {0.126, "0.13"},   {0.0, "0"},   {10.0, "10"},   {-4000.0, "-4000"},
    };
    for (auto [x, text] : cases)
        EXPECT_EQ(format_trimmed(x), text) << x;
}

} // namespace
} // namespace kolvane
