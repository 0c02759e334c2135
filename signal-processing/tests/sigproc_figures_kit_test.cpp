// The pack's plot kit: ticks and ranges, panel and legend geometry, stem offsets, dots, texts and the
// complex plane.
#include "figures_test_support.hpp"
#include "figures/figures_kit.hpp"

#include <quvo/figures.hpp>
#include <quvo/json.hpp>
#include <quvo/value.hpp>

#include <svg_render.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace sigproc {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

using figure_tests::count;

// Every attribute value named attr, in order, as numbers.
std::vector<double> attr_values(const std::string &text, const std::string &attr) {
    std::vector<double> out;
    const std::string key = " " + attr + "=\"";
    for (std::size_t pos = text.find(key); pos != std::string::npos; pos = text.find(key, pos + 1))
        out.push_back(std::stod(text.substr(pos + key.size())));
    return out;
}

Plot stems_plot(std::size_t n, unsigned style) {
    std::vector<double> ys;
    for (std::size_t i = 0; i < n; ++i)
        ys.push_back(static_cast<double>(i % 3) - 1.0);
    return add_stems(new_plot("panel", "Sample n", "y"), index_points(ys), style);
}

// Linear ticks step by 1, 2 or 5 times a power of ten; empty or NaN spans give the low end alone.
TEST(KitTicks, NiceTicks) {
    struct Row {
        const char *name;
        double lo;
        double hi;
        int n;
        std::vector<double> ticks;
    };
    const Row rows[] = {
        {"unit span", 0, 1, 5, {0, 0.2, 0.4, 0.6, 0.8, 1}},
        {"integer panel", -0.6, 7.6, 5, {0, 2, 4, 6}},
        {"three ticks", 0, 1, 3, {0, 0.5, 1}},
        {"empty", 5, 5, 5, {5}},
        {"inverted", 2, 1, 5, {2}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<double> t = nice_ticks(row.lo, row.hi, row.n);
        ASSERT_EQ(t.size(), row.ticks.size());
        for (std::size_t i = 0; i < t.size(); ++i)
            EXPECT_NEAR(t[i], row.ticks[i], 1e-12);
    }
    EXPECT_TRUE(std::isnan(nice_ticks(kNaN, 1, 5).at(0)));
    // Repeated addition lands near 0.6; the label is written with four digits.
    std::vector<double> t = nice_ticks(0, 1, 5);
    EXPECT_EQ(quvo::format_sig(t[3], 4), "0.6");
    // An integer axis over 0.2..0.8 has no whole nice tick: the single tick ceil(lo) = 1 stands.
    AxisScale whole{0.2, 0.8, 96, 504, true};
    EXPECT_EQ(tick_values(whole), std::vector<double>{1.0});
}

// y ranges: finite values only, zero on request, a pad of 6 % or a fixed widening when flat.
TEST(KitTicks, FiniteRange) {
    struct Row {
        const char *name;
        std::vector<double> values;
        bool zero;
        double lo;
        double hi;
    };
    const Row rows[] = {
        {"flat", {3, 3}, false, 2.4, 3.6},
        {"flat zero", {0, 0}, false, -1, 1},
        {"with NaN", {1, 2, kNaN}, false, 0.94, 2.06},
        {"with zero", {2, 4}, true, -0.24, 4.24},
        {"nothing finite", {kNaN}, false, 0, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto [lo, hi] = finite_range(row.values, row.zero);
        EXPECT_NEAR(lo, row.lo, 1e-12);
        EXPECT_NEAR(hi, row.hi, 1e-12);
    }
}

// A short panel keeps at most three y ticks: 0, 0.2, .., 1 becomes 0, 0.5, 1.
TEST(KitTicks, ShortPanelThinsItsTicks) {
    PlotFrame f = axis_frame(false, 0, 1, 0, 1, 96, 504, 58, 154, 542);
    EXPECT_EQ(count(f.body, R"(text-anchor="end")"), 3u);
    EXPECT_NE(f.body.find(R"(text-anchor="end">0.5</text>)"), std::string::npos);
    EXPECT_EQ(f.body.find(R"(text-anchor="end">0.2</text>)"), std::string::npos);
    EXPECT_NE(f.body.find(R"(<clipPath id="CLIPIDp58">)"), std::string::npos);
}

// Panels stack 72 px apart below the title; a legend row pushes them down by 16.
TEST(KitLayout, PanelGeometry) {
    struct Row {
        const char *name;
        std::size_t panels;
        std::vector<LegendEntry> legend;
        std::vector<double> tops;
        double height;
    };
    const Row rows[] = {
        {"one", 1, {}, {58}, 310},
        {"two", 2, {}, {58, 258}, 438},
        {"three", 3, {}, {58, 226, 394}, 542},
        {"one with legend", 1, {{"yours", 0}}, {74}, 326},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<Plot> plots(row.panels, stems_plot(8, 0));
        std::optional<PlotBody> out = render_plots("title", row.legend, plots);
        ASSERT_TRUE(out);
        EXPECT_DOUBLE_EQ(out->height, row.height);
        for (double top : row.tops)
            EXPECT_NE(out->body.find("clipPath id=\"CLIPIDp" + std::to_string(static_cast<int>(top)) + "\""),
                      std::string::npos);
    }
}

// Entries wrap when the next would end past x 504; the first of a row never wraps.
TEST(KitLayout, LegendWraps) {
    std::string body;
    legend_keys(body, {{std::string(60, 'a'), 0}, {"b", 1}, {"c", 2}}, 400);
    EXPECT_EQ(attr_values(body, "y"), (std::vector<double>{31, 40, 47, 56, 47, 56}));
    // A row's first entry wider than the whole row still stays on the first row.
    std::optional<PlotBody> out = render_plots("t", {{std::string(80, 'x'), 0}}, {stems_plot(4, 0)});
    ASSERT_TRUE(out);
    EXPECT_DOUBLE_EQ(out->height, 326);
}

// A panel without a point makes the whole figure absent; integer x widens by 0.6, other axes by 4 %.
TEST(KitLayout, RefusalsAndWidening) {
    Plot empty = new_plot("", "", "");
    empty.curves.push_back(PlotCurve{});
    EXPECT_FALSE(render_plots("t", {}, {stems_plot(4, 0), empty}));
    Plot only_nan = new_plot("", "", "");
    only_nan.curves.push_back(PlotCurve{{{kNaN, 1.0}}, 0, false});
    EXPECT_FALSE(render_plots("t", {}, {only_nan}));
    only_nan.x_include = std::pair{0.0, 3.0};
    EXPECT_TRUE(render_plots("t", {}, {only_nan}));

    // The first x tick's pixel shows the range: 0..7 mapped onto 96..504.
    struct Row {
        const char *name;
        bool integer;
        std::vector<double> xs;
        double first_tick;
        double first_px;
    };
    const Row rows[] = {
        {"integer", true, {0, 7}, 0, 96 + 0.6 / 8.2 * 408},
        {"continuous", false, {0, 7}, 0, 96 + 0.28 / 7.56 * 408},
        {"single", false, {3, 3}, 2.6, 136.8},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Plot p = new_plot("", "", "");
        p.integer_x = row.integer;
        p.curves.push_back(PlotCurve{zip_points(row.xs, {1.0, 2.0}), 0, false});
        std::optional<PlotBody> out = render_plots("", {}, {p});
        ASSERT_TRUE(out);
        std::vector<double> x1 = attr_values(out->body, "x1");
        ASSERT_FALSE(x1.empty());
        EXPECT_NEAR(x1[0], row.first_px, 0.051);
    }
}

// Two stems curves of eight points are set 7 px apart (clamped), centred on the sample.
TEST(KitLayout, StemOffsets) {
    Plot p = stems_plot(8, 0);
    p = add_stems(std::move(p), index_points({1, 1, 1, 1, 1, 1, 1, 1}), 1);
    std::optional<PlotBody> out = render_plots("", {}, {p});
    ASSERT_TRUE(out);
    std::vector<double> cx = attr_values(out->body, "cx");
    ASSERT_EQ(cx.size(), 16u);
    const double x0 = 96 + 0.6 / 8.2 * 408;
    EXPECT_NEAR(cx[0], x0 - 3.5, 0.051);
    EXPECT_NEAR(cx[8], x0 + 3.5, 0.051);
    // One stems curve is not shifted.
    std::optional<PlotBody> single = render_plots("", {}, {stems_plot(8, 0)});
    ASSERT_TRUE(single);
    EXPECT_NEAR(attr_values(single->body, "cx").at(0), x0, 0.051);
}

// Dots go on polylines of at most 64 points when asked.
TEST(KitLayout, DotsUpTo64Points) {
    for (std::size_t n : {64u, 65u}) {
        SCOPED_TRACE(n);
        std::vector<double> ys(n, 1.0);
        Plot p = new_plot("", "", "");
        p.dots = true;
        p.curves.push_back(PlotCurve{index_points(ys), 2, false});
        std::optional<PlotBody> out = render_plots("", {}, {p});
        ASSERT_TRUE(out);
        EXPECT_EQ(count(out->body, "class=\"quvop-d3\""), n <= 64 ? n : 0u);
    }
}

// Texts of the kit: lists, ellipsis, escaping and JSON number lists.
TEST(KitText, ListsAndCuts) {
    EXPECT_EQ(list_text({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), "[1, 2, 3, ..., 10] (10 values)");
    EXPECT_EQ(list_text({1, 2, 3, 4, 5, 6, 7, 8}), "[1, 2, 3, 4, 5, 6, 7, 8]");
    EXPECT_EQ(list_text({0.123456, -2e-7}), "[0.1235, -2e-07]");
    EXPECT_EQ(list_text({}), "[]");
    EXPECT_EQ(ellipsize(std::string(60, 'a'), 52), std::string(49, 'a') + "...");
    EXPECT_EQ(ellipsize("ab   cdef", 6), "ab...");
    EXPECT_EQ(ellipsize("short", 52), "short");
    // Lists too long for their place write fewer values before the count; no number is cut.
    std::vector<double> many(65536, 0.25);
    many.back() = 7;
    EXPECT_EQ(list_fit("y = ", many, 52), "y = [0.25, 0.25, 0.25, ..., 7] (65536 values)");
    EXPECT_EQ(list_fit("y = ", many, 36), "y = [0.25, ..., 7] (65536 values)");
    EXPECT_EQ(list_fit("y = ", many, 20), "y = 65536 values");
    EXPECT_EQ(list_fit("y = ", {1, 2}, 20), "y = [1, 2]");
    EXPECT_EQ(escape_xml("a'b\"<&>"), "a'b&quot;&lt;&amp;&gt;");
    EXPECT_EQ(quvo::json_write(json_number_list({1, 0.1, kNaN, std::numeric_limits<double>::infinity()})),
              "[1,0.1,null,null]");
}

// Texts stay inside the document: shifted at the edges, y clamped, escaped.
TEST(KitText, PlaceText) {
    struct Row {
        const char *name;
        const char *anchor;
        const char *cls;
        std::string text;
        double x;
        double y;
        const char *expected;
    };
    const Row rows[] = {
        {"right edge", "start", "quvop-lt", std::string(30, 'a'), 500, 100,
         R"(<text class="quvop-lt" x="279.0" y="100.0" text-anchor="start">)"},
        {"left edge", "end", "quvop-mt", "abcd", 10, 5,
         R"(<text class="quvop-mt" x="38.1" y="14.0" text-anchor="end">)"},
        {"bottom", "middle", "quvop-t", "x", 100, 400,
         R"(<text class="quvop-t" x="100.0" y="336.0" text-anchor="middle">)"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::string body;
        place_text(body, row.anchor, row.cls, row.text, row.x, row.y, 340);
        EXPECT_TRUE(body.starts_with(row.expected)) << body;
    }
    std::string body;
    place_text(body, "start", "quvop-lt", "", 10, 10, 340);
    EXPECT_EQ(body, "");
    place_text(body, "start", "quvop-lt", "a<b", 10, 20, 340);
    EXPECT_NE(body.find(">a&lt;b</text>"), std::string::npos);
}

// Curves skip non-finite points and lift the pen; markers place their labels inside the plot.
TEST(KitDrawing, CurvesMarkersAndLines) {
    PlotFrame f = axis_frame(false, 0, 2, 0, 4, 96, 504, 58, 258, 310);
    polyline_path(f, {{0, 1}, {1, kNaN}, {2, 3}}, "quvop-c", "");
    EXPECT_EQ(count(f.body, " d=\"M"), 1u);
    EXPECT_EQ(count(f.body, " M"), 1u);
    EXPECT_EQ(count(f.body, " L"), 0u);

    PlotFrame g = axis_frame(false, 0, 2, 0, 4, 96, 504, 58, 258, 310);
    draw_marker(g, "top", 0.5, 4);
    EXPECT_NE(g.body.find(R"(cy="58.0" r="6")"), std::string::npos);
    EXPECT_NE(g.body.find(R"(y="80.0" text-anchor="start">top)"), std::string::npos);
    PlotFrame h = axis_frame(false, 0, 2, 0, 4, 96, 504, 58, 258, 310);
    draw_marker(h, "near the edge", 2, 1);
    EXPECT_NE(h.body.find(R"(text-anchor="end">near the edge)"), std::string::npos);

    PlotFrame r = axis_frame(false, 0, 2, 0, 4, 96, 504, 58, 258, 310);
    std::size_t before = r.body.size();
    ref_hline_right(r, "out", 5);
    ref_hline_right(r, "nan", kNaN);
    EXPECT_EQ(r.body.size(), before);
    ref_hline_right(r, "mid", 2);
    EXPECT_NE(r.body.find(R"(d="M96.0,158.0 L504.0,158.0")"), std::string::npos);
    EXPECT_NE(r.body.find(R"(x="500.0" y="153.0" text-anchor="end">mid)"), std::string::npos);

    PlotFrame s = axis_frame(false, 0, 2, 0, 4, 96, 504, 58, 258, 310);
    staircase_path(s, {{0, 1}, {1, 2}, {2, 3}}, 1);
    EXPECT_EQ(count(s.body, " L"), 4u);

    // A long y title on a short panel keeps what fits in the panel's height and 20 px either side: 12
    // bold characters and the ellipsis.
    PlotFrame t = axis_frame(false, 0, 1, 0, 1, 96, 504, 58, 154, 542);
    axis_title(t, "", std::string(40, 'y'));
    EXPECT_NE(t.body.find(">" + std::string(12, 'y') + "\u2026</text>"), std::string::npos);
}

// The complex plane: the unit circle to scale, extents from the points, crosses and rings.
TEST(KitPlane, PoleZeroPlot) {
    PlotBody inside = pole_zero_plot("t", {{"yours", {{0.5, 0.5}, {0.5, -0.5}}, {{1, 0}}, 0}}, {});
    EXPECT_DOUBLE_EQ(inside.height, 340);
    EXPECT_NE(inside.body.find(R"(<circle class="quvop-k" cx="186.0" cy="172.0" r="108.5"/>)"),
              std::string::npos);
    EXPECT_EQ(count(inside.body, R"(<circle class="quvop-c")"), 1u);
    EXPECT_EQ(count(inside.body, R"(<path class="quvop-c" d="M)"), 2u);
    EXPECT_NE(inside.body.find("× poles, ○ zeros"), std::string::npos);

    PlotBody wide = pole_zero_plot("t", {{"p", {{3, 0}}, {}, 1}}, {{"row", "quvop-vt", true, 1}});
    EXPECT_NE(wide.body.find(R"(r="36.2")"), std::string::npos); // 128 / 3.54
    EXPECT_NE(wide.body.find(R"(<rect class="quvop-b2" x="330.0" y="71.0")"), std::string::npos);

    PlotBody empty = pole_zero_plot("t", {}, {});
    EXPECT_NE(empty.body.find(R"(r="108.5")"), std::string::npos);
    quvo::testing::SvgRender r =
        quvo::testing::render_svg(quvo::svg_document("d", "t", "c", inside.body, 340));
    EXPECT_TRUE(r.ok) << r.error;
}

// Complex values: numbers, {"re", "im"} objects and whole lists; anything else reads as nothing.
TEST(KitPlane, ReadComplex) {
    auto parse = [](std::string_view text) { return quvo::json_parse(text).value(); };
    std::vector<quvo::OutputValue> outs;
    outs.push_back(
        {"poles", parse(R"([0.5, {"re": 0.1, "im": -0.2}, {"re": 2}, {"re": 1, "im": null}])"), ""});
    outs.push_back({"zeros", parse(R"([0.5, "x"])"), ""});
    outs.push_back({"one", parse("1"), ""});
    outs.push_back({"none", parse("[]"), ""});
    std::optional<Points> poles = read_complex_list(outs, "poles");
    ASSERT_TRUE(poles);
    EXPECT_EQ(*poles, (Points{{0.5, 0}, {0.1, -0.2}, {2, 0}, {1, 0}}));
    EXPECT_FALSE(read_complex_list(outs, "zeros"));
    EXPECT_FALSE(read_complex_list(outs, "one"));
    EXPECT_FALSE(read_complex_list(outs, "missing"));
    EXPECT_EQ(read_complex_list(outs, "none"), Points{});
    EXPECT_FALSE(complex_point(parse(R"({"im": 1})")));
    EXPECT_FALSE(complex_point(parse("true")));
}

TEST(KitPlane, ComplexListText) {
    EXPECT_EQ(complex_list_text({{0.5, 0.5}, {0.5, -0.5}, {2, 0}}), "0.5 + 0.5j, 0.5 - 0.5j, 2");
    EXPECT_EQ(complex_list_text({{1, 1e-15}}), "1");
    EXPECT_EQ(complex_list_text({{0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}),
              "0 + 1j, 1, 2, 3 (+2 more)");
    EXPECT_EQ(complex_list_text({}), "");
    // Fitted to a legend row: whole values only, conjugate pairs as one, and how many are left out.
    EXPECT_EQ(complex_list_fit("poles ", {{0.9239, 0.3827}, {0.9239, -0.3827}}, 22), "poles 0.9239 \u00b1 0.3827j");
    EXPECT_EQ(complex_list_fit("poles ", {{0.5, 0}, {0.9239, 0.3827}, {0.9239, -0.3827}}, 22),
              "poles 0.5 (+2 more)");
    EXPECT_EQ(complex_list_fit("zeros: ", {{-1, 0}, {-1, 0}}, 22), "zeros: -1, -1");
    EXPECT_EQ(complex_list_fit("p ", {{0.123456, 0.654321}, {0.5, 0.1}}, 8), "p 2 values");
}

// A single panel for builders that draw their own content: the header holds title and legend.
TEST(KitLayout, ChartFrame) {
    ChartFrame plain = chart_frame("title", {}, 0, 1, 0, 1);
    EXPECT_EQ(plain.frame.top, 44);
    EXPECT_EQ(plain.frame.bottom, 278);
    EXPECT_EQ(plain.frame.clip_id, "CLIPIDp44");
    EXPECT_NE(plain.header.find(">title</text>"), std::string::npos);
    ChartFrame keyed = chart_frame("title", {{"a", 0}, {"b", 1}}, 0, 1, 0, 1);
    EXPECT_EQ(keyed.frame.top, 66);
    EXPECT_EQ(count(keyed.header, "<rect class=\"quvop-b"), 2u);
}

// Vertical and left-labelled reference lines: labels stacked by row, flipped at the edges.
TEST(KitDrawing, MoreReferenceLines) {
    struct Row {
        const char *name;
        double value;
        int row;
        const char *expected;
    };
    const Row rows[] = {
        {"left part", 0.5, 0, R"(x="202.0" y="72.0" text-anchor="start">line)"},
        {"second row", 0.5, 1, R"(x="202.0" y="87.0" text-anchor="start">line)"},
        {"right edge", 2.0, 0, R"(x="500.0" y="72.0" text-anchor="end">line)"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PlotFrame f = axis_frame(false, 0, 2, 0, 4, 96, 504, 58, 258, 310);
        ref_vline(f, "line", row.row, row.value);
        EXPECT_NE(f.body.find(row.expected), std::string::npos) << f.body;
    }
    PlotFrame g = axis_frame(false, 0, 2, 0, 4, 96, 504, 58, 258, 310);
    ref_hline_left(g, "low", 0);
    EXPECT_NE(g.body.find(R"(x="100.0" y="253.0" text-anchor="start">low)"), std::string::npos);
    ref_hline_left(g, "mid", 2);
    EXPECT_NE(g.body.find(R"(x="100.0" y="173.0" text-anchor="start">mid)"), std::string::npos);
}

} // namespace
} // namespace sigproc
