// The figure document: its exact bytes, the stylesheet, escaping, truncation and the coordinate writer.
#include "figures/text.hpp"

#include <quvo/figures.hpp>

#include <svg_render.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace quvo {
namespace {

using quvo::testing::render_svg;

constexpr std::string_view kGoldenStylesheet =
    ".quvop-g{stroke:#8a879455;stroke-width:1}"
    ".quvop-f{fill:none;stroke:#8a8794}"
    ".quvop-t{fill:#85828f;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:14px}"
    ".quvop-l{fill:#7f7c8a;font-size:15px;font-weight:600}"
    ".quvop-c{fill:none;stroke:#e0306f;stroke-width:2.6;stroke-linejoin:round;stroke-linecap:round}"
    ".quvop-c2,.quvop-c3,.quvop-c4{fill:none;stroke-width:2.4;stroke-linejoin:round;stroke-linecap:round}"
    ".quvop-c2{stroke:#18a874}"
    ".quvop-c3{stroke:#7a5cf0}"
    ".quvop-c4{stroke:#8a8794;stroke-width:1.8}"
    ".quvop-m{fill:#18a874;stroke:#8a8794;stroke-width:1}"
    ".quvop-mt{fill:#18a874;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:15px;font-weight:600}"
    ".quvop-d{fill:#e0306f}"
    ".quvop-d2{fill:#18a874}"
    ".quvop-d3{fill:#7a5cf0}"
    ".quvop-d4{fill:#8a8794}"
    ".quvop-b{fill:#e0306f99}"
    ".quvop-b2{fill:#18a87499}"
    ".quvop-b3{fill:#7a5cf099}"
    ".quvop-b4{fill:#8a879473}"
    ".quvop-s{fill:#e0306f40}"
    ".quvop-s2{fill:#18a87440}"
    ".quvop-s3{fill:#7a5cf040}"
    ".quvop-s4{fill:#8a879440}"
    ".quvop-bt{fill:#7f7c8a;font-size:13px;font-weight:600}"
    ".quvop-lt{fill:#7f7c8a;font-size:13px}"
    ".quvop-k{fill:none;stroke:#8a8794;stroke-width:2;stroke-linejoin:round;stroke-linecap:round}"
    ".quvop-kd{fill:#8a8794}"
    ".quvop-ka{fill:#8a879424}"
    ".quvop-vt{fill:#18a874;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:13px}"
    ".quvop-hp{fill:#e0306f}"
    ".quvop-hn{fill:#7a5cf0}"
    ".quvop-ht{fill:#7f7c8a;font-family:ui-monospace,Menlo,Consolas,monospace}";

// The stylesheet is a fixed contract with the renderer: 32 rules, byte for byte.
TEST(Stylesheet, Golden) {
    EXPECT_EQ(STYLESHEET, kGoldenStylesheet);
    EXPECT_EQ(std::count(STYLESHEET.begin(), STYLESHEET.end(), '}'), 32);
}

// The wrapper's root attributes stand in a fixed order; titles are escaped, the body is not.
TEST(SvgDocument, ExactBytes) {
    std::string doc = svg_document("quvor-k-1", "a < b", "x & y", "<g/>", 340);
    std::string expected =
        std::string(
            R"(<svg class="quvop" viewBox="0 0 520 340" role="img" aria-labelledby="quvor-k-1-t" )"
            R"(aria-describedby="quvor-k-1-d" xmlns="http://www.w3.org/2000/svg" )"
            R"(font-family="system-ui, sans-serif" font-size="12" width="520" height="340"><style>)") +
        std::string(kGoldenStylesheet) +
        R"(</style><title id="quvor-k-1-t">a &lt; b</title><desc id="quvor-k-1-d">x &amp; y</desc><g/></svg>)";
    EXPECT_EQ(doc, expected);
}

// Heights are rounded halves away from zero and written whole.
TEST(SvgDocument, HeightRounding) {
    struct Row {
        double height;
        const char *text;
    };
    const Row rows[] = {{340, "340"}, {339.5, "340"}, {680.4, "680"}, {680.5, "681"}, {0.4, "0"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.height);
        std::string doc = svg_document("d", "", "", "", row.height);
        EXPECT_NE(doc.find(std::string("viewBox=\"0 0 520 ") + row.text + "\""), std::string::npos);
        EXPECT_NE(doc.find(std::string("height=\"") + row.text + "\"><style>"), std::string::npos);
    }
}

// Every clip placeholder becomes the document's own id, panel numbers kept; the id is not escaped.
TEST(SvgDocument, ClipIds) {
    std::string doc =
        svg_document("fig", "", "", R"~(<clipPath id="CLIPID0"/><g clip-path="url(#CLIPID1)"/>)~", 680);
    EXPECT_NE(doc.find(R"~(<clipPath id="fig-k0"/><g clip-path="url(#fig-k1)"/>)~"), std::string::npos);
    EXPECT_EQ(doc.find("CLIPID"), std::string::npos);
    std::string plain = svg_document("fig", "", "", "<rect/>", 340);
    EXPECT_TRUE(plain.ends_with("<rect/></svg>"));
}

// Four replacements, ampersand first; characters XML forbids and broken UTF-8 become U+FFFD.
TEST(XmlEscape, Table) {
    struct Row {
        const char *name;
        std::string in;
        std::string out;
    };
    const Row rows[] = {
        {"entity escaped again", "&lt;", "&amp;lt;"},
        {"all four", "<a href=\"x\">&</a>", "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;"},
        {"apostrophe kept", "it's", "it's"},
        {"C0 control",
         std::string("a\x01"
                     "b"),
         "a\xEF\xBF\xBD"
         "b"},
        {"NUL", std::string("a\0b", 3),
         "a\xEF\xBF\xBD"
         "b"},
        {"tab newline return kept", "a\tb\nc\rd", "a\tb\nc\rd"},
        {"U+001F", "\x1F", "\xEF\xBF\xBD"},
        {"U+FFFE and U+FFFF", "\xEF\xBF\xBE\xEF\xBF\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"invalid UTF-8", "a\xC3(", "a\xEF\xBF\xBD("},
        {"non-ASCII kept", "Ω µ", "Ω µ"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(xml_escape(row.in), row.out);
    }
}

// Characters are scalar values; the cut drops white space before the dots.
TEST(TruncateChars, Table) {
    struct Row {
        const char *name;
        const char *in;
        std::size_t n;
        const char *out;
    };
    const Row rows[] = {
        {"fits exactly", "abcdefghij", 10, "abcdefghij"},
        {"one over", "abcdefghij", 9, "abcdef..."},
        {"blank before the cut", "abcde fghij", 9, "abcde..."},
        {"no-break space before the cut",
         "abcde\xC2\xA0"
         "fghij",
         9, "abcde..."},
        {"Greek letters counted as characters", "αβγδε", 5, "αβγδε"},
        {"Greek letters cut", "αβγδεζ", 5, "αβ..."},
        {"empty", "", 4, ""},
        // A number is kept whole or left out, never cut; a complex value goes whole too.
        {"inside a count", "y = [1, 2, 3, ..., 9] (65536 values)", 28, "y = [1, 2, 3, ..., 9]..."},
        // A name goes with its value: never "df = ..." with the value cut away.
        {"inside a value", "at f = 7 kHz, df = 75000 Hz", 23, "at f = 7 kHz, ..."},
        {"inside a complex value", "poles 0.9239 + 0.3827j, 0.9239 - 0.3827j", 22, "poles..."},
        {"inside a negative exponent", "peak -4.5e+148", 12, "peak..."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(truncate_chars(row.in, row.n), row.out);
    }
}

// Unicode's White_Space, not Python's isspace: U+001C..U+001F are not white space here.
TEST(WhiteSpace, Property) {
    const char32_t spaces[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,
                               0x1680, 0x2000, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    for (char32_t c : spaces)
        EXPECT_TRUE(is_white_space(c)) << std::hex << static_cast<unsigned>(c);
    const char32_t others[] = {0x1C, 0x1D, 0x1E, 0x1F, 0x200B, 0x180E, 0xFEFF, 'a', 0x00};
    for (char32_t c : others)
        EXPECT_FALSE(is_white_space(c)) << std::hex << static_cast<unsigned>(c);
}

// One correctly rounded decimal; non-finite values in the spellings the figure filters look for.
TEST(CoordText, Table) {
    struct Row {
        double v;
        const char *text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Row rows[] = {{96, "96.0"},       {0.05, "0.1"},      {0.25, "0.2"},         {2.675, "2.7"},
                        {-3.14159, "-3.1"}, {1e6, "1000000.0"}, {std::nan(""), "NaN"}, {inf, "inf"},
                        {-inf, "-inf"},     {339.95, "339.9"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(coord_text(row.v), row.text);
    }
    EXPECT_EQ(shortest_text(12), "12");
    EXPECT_EQ(shortest_text(13.5), "13.5");
    EXPECT_EQ(shortest_text(0.1), "0.1");
}

// A title holding a control character still gives a document the renderer accepts.
TEST(SvgDocument, ControlCharactersRender) {
    std::string doc = svg_document("quvor-x-1", "bad \x01 title", "desc \x02",
                                   R"(<rect class="quvop-f" x="96" y="44" width="408" height="234"/>)", 340);
    auto r = render_svg(doc);
    EXPECT_TRUE(r.ok) << r.error;
}

} // namespace
} // namespace quvo
