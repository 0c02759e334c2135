// Line and bar charts and the kit packs draw with, checked in their text and rendered for real.
#include "figures/figkit.hpp"

#include <quvo/figures.hpp>

#include <svg_render.hpp>
#include <svg_text_boxes.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quvo {
namespace {

using quvo::testing::render_svg;

const double kInf = std::numeric_limits<double>::infinity();

std::size_t count(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t pos = text.find(part); pos != std::string_view::npos; pos = text.find(part, pos + 1))
        ++n;
    return n;
}

bool has(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// A series with x = 0, 1, 2, ... and the given y values.
LineSeries line(std::string name, const std::vector<double> &ys) {
    LineSeries s{std::move(name), {}};
    for (std::size_t i = 0; i < ys.size(); ++i)
        s.points.push_back({true, static_cast<double>(i), ys[i]});
    return s;
}

std::string chart(const std::vector<LineSeries> &series, std::optional<PlotMarker> marker = std::nullopt,
                  LineChartFlags flags = {}, double x_lo = 0, double x_hi = 20,
                  const std::vector<BandSample> &bands = {}) {
    return line_chart(series, bands, "x", "y", marker, "you", "Title", flags, x_lo, x_hi);
}

// Wraps a body, renders it, and checks that the plot box holds drawn pixels.
void expect_renders(std::string_view body, double height = 340) {
    std::string doc = svg_document("quvor-test-1", "T", "D", body, height);
    auto r = render_svg(doc, 520, static_cast<int>(height));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_GT(r.plot_box_ink(), 0u);
}

// The outlier guard narrows a range one value dominates, unless that value is the user's marker.
TEST(LineChart, OutlierGuard) {
    std::vector<double> ys;
    for (int i = 0; i < 20; ++i)
        ys.push_back(i);
    std::vector<double> with_outlier = ys;
    with_outlier.push_back(10000);
    std::string narrowed = chart({line("a", with_outlier)});
    // 0..34 with 6 % margins: ticks every 10 up to 30.
    EXPECT_TRUE(has(narrowed, R"(text-anchor="end">30</text>)"));
    EXPECT_FALSE(has(narrowed, R"(text-anchor="end">40</text>)"));
    expect_renders(narrowed);

    std::string marked = chart({line("a", ys)}, PlotMarker{5, 10000});
    // One notation on the axis: 8000 and 10000, not 8000 and 1e+04.
    EXPECT_TRUE(has(marked, R"(text-anchor="end">8000</text>)"));
    EXPECT_TRUE(has(marked, R"(text-anchor="end">10000</text>)"));
    expect_renders(marked);
}

// What the guard cuts off is named on the chart: how many values and their range, never silently.
TEST(LineChart, OutlierGuardNotesWhatItCuts) {
    std::vector<double> ys;
    for (int i = 0; i < 20; ++i)
        ys.push_back(i % 7);
    struct Case {
        std::vector<double> extra;
        const char *note; // empty: nothing is cut off
    };
    const Case cases[] = {
        {{10000}, "1 value off the axis: 10000"},
        {{295, 102}, "2 values off the axis: 102 to 295"},
        {{-1001, 1002}, "2 values off the axis: -1001 to 1002"},
        {{7}, ""},
    };
    for (const Case &c : cases) {
        std::vector<double> values = ys;
        values.insert(values.end(), c.extra.begin(), c.extra.end());
        const std::string body = chart({line("a", values)});
        SCOPED_TRACE(c.note);
        if (*c.note)
            EXPECT_TRUE(has(body, std::string(">") + c.note + "</text>")) << body;
        else
            EXPECT_FALSE(has(body, "off the axis"));
        const std::string doc = svg_document("quvor-test-1", "T", "D", body, 340);
        EXPECT_EQ(quvo::testing::figure_faults(doc, ""), "");
    }
}

// The vertical scale turns logarithmic only above a ratio of 1000, and never with linear_y.
TEST(LineChart, AutomaticLogScale) {
    std::string exact = chart({line("a", {1, 1000})});
    EXPECT_TRUE(has(exact, R"(text-anchor="end">0</text>)"));
    std::string wide = chart({line("a", {1, 1e4}), line("b", {2, 5e3})});
    EXPECT_TRUE(has(wide, R"(text-anchor="end">1</text>)"));
    EXPECT_TRUE(has(wide, R"(text-anchor="end">10000</text>)"));
    EXPECT_FALSE(has(wide, R"(text-anchor="end">0</text>)"));
    expect_renders(wide);
    std::string forced = chart({line("a", {1, 1e4})}, std::nullopt, {false, false, true});
    EXPECT_TRUE(has(forced, R"(text-anchor="end">0</text>)"));
}

// Sparse series get dots: 12 valid points do, 13 do not, and pad_x never.
TEST(LineChart, Dots) {
    std::vector<double> twelve(12, 1.0);
    std::vector<double> thirteen(13, 1.0);
    EXPECT_EQ(count(chart({line("a", twelve)}), R"(r="3")"), 12u);
    EXPECT_EQ(count(chart({line("a", thirteen)}), R"(r="3")"), 0u);
    EXPECT_EQ(count(chart({line("a", twelve)}, std::nullopt, {true, false, false}), R"(r="3")"), 0u);
    expect_renders(chart({line("a", twelve)}));
}

// Legends list series by name: none for one series, the last four of five.
TEST(LineChart, Legend) {
    EXPECT_EQ(count(chart({line("a", {1, 2})}), "quvop-lt"), 0u);
    EXPECT_EQ(count(chart({line("", {1, 2}), line("", {2, 3})}), "quvop-lt"), 0u);
    std::vector<LineSeries> five;
    for (const char *n : {"s1", "s2", "s3", "s4", "s5"})
        five.push_back(line(n, {1, 2, 3}));
    // Four colours: a fifth series is not drawn, and every drawn series is in the legend.
    std::string body = chart(five);
    EXPECT_EQ(count(body, "quvop-lt"), 4u);
    EXPECT_EQ(count(body, "<path class="), 4u);
    for (const char *name : {">s1<", ">s2<", ">s3<", ">s4<"})
        EXPECT_TRUE(has(body, name)) << name;
    EXPECT_FALSE(has(body, ">s5<"));
    for (const char *cls : {"quvop-c\"", "quvop-c2\"", "quvop-c3\"", "quvop-c4\""})
        EXPECT_EQ(count(body, cls), 1u) << cls;
    expect_renders(body);
}

// Category bands: runs of one label share a colour, and the legend lists labels by first appearance.
// The key's corner is left clear of the bands, so that each key box shows its own colour.
TEST(LineChart, Bands) {
    std::vector<BandSample> bands = {{0, "A"}, {1, "A"}, {2, "B"}, {3, std::nullopt}, {4, "A"}};
    std::string body = chart({line("a", {1, 2, 3, 4, 5})}, std::nullopt, {}, 0, 4, bands);
    EXPECT_TRUE(body.starts_with(R"(<rect class="quvop-s" x="96.0" y="44" width="153.0" height="196.0"/>)"
                                 R"(<rect class="quvop-s" x="132.9" y="240.0" width="116.1" height="38.0"/>)"
                                 R"(<rect class="quvop-s2" x="249.0" y="44" width="102.0" height="234"/>)"
                                 R"(<rect class="quvop-s" x="453.0" y="44" width="51.0" height="234"/>)"
                                 R"(<rect class="quvop-s" x="104" y="245.0" width="12" height="10"/>)"
                                 R"(<text class="quvop-lt" x="120" y="254.0">A</text>)"
                                 R"(<rect class="quvop-s2" x="104" y="261.0" width="12" height="10"/>)"
                                 R"(<text class="quvop-lt" x="120" y="270.0">B</text>)"));
    expect_renders(body);
}

// The figure checker finds each kind of misleading key, label and hidden point in a small figure.
TEST(FigureChecker, FindsWhatMisleads) {
    const std::string head = R"~(<svg width="520" height="340">)~";
    const std::string frame = R"~(<rect class="quvop-f" x="96" y="44" width="408" height="234"/>)~"
                              R"~(<clipPath id="k"><rect x="96" y="44" width="408" height="234"/></clipPath>)~";
    const std::string key_a = R"~(<rect class="quvop-b" x="300" y="28" width="12" height="10"/>)~"
                              R"~(<text class="quvop-lt" x="316" y="37">a</text>)~";
    const std::string line_a = R"~(<g clip-path="url(#k)"><path class="quvop-c" d="M100,100 L200,120"/></g>)~";
    struct Case {
        const char *name;
        std::string body;
        const char *fault; // how the fault begins; empty for a sound figure
        const char *caption = "";
    };
    const Case cases[] = {
        {"sound", frame + line_a + key_a, ""},
        {"one label twice", frame + line_a + key_a +
                                R"~(<rect class="quvop-b2" x="400" y="28" width="12" height="10"/>)~"
                                R"~(<text class="quvop-lt" x="416" y="37">a</text>)~" +
                                R"~(<g clip-path="url(#k)"><path class="quvop-c2" d="M100,90 L200,90"/></g>)~",
         "key repeats a label"},
        {"one colour twice", frame + line_a + key_a +
                                 R"~(<rect class="quvop-b" x="400" y="28" width="12" height="10"/>)~"
                                 R"~(<text class="quvop-lt" x="416" y="37">b</text>)~",
         "key gives one colour"},
        {"key colour drawn nowhere", frame + line_a + key_a +
                                         R"~(<rect class="quvop-b3" x="400" y="28" width="12" height="10"/>)~"
                                         R"~(<text class="quvop-lt" x="416" y="37">c</text>)~",
         "key colour drawn nowhere"},
        {"key run into a label", frame + line_a + R"~(<text class="quvop-lt" x="120" y="254">highpass</text>)~"
                                                  R"~(<text class="quvop-mt" x="183" y="253">order = 13</text>)~",
         "texts run together"},
        {"point past the axis", frame + R"~(<g clip-path="url(#k)"><circle class="quvop-d" cx="150" cy="900" r="3"/></g>)~",
         "point past its axis"},
        {"stem past the axis", frame + R"~(<g clip-path="url(#k)"><path class="quvop-c" d="M150,270 L150,20"/></g>)~",
         "point past its axis"},
        {"noted cut", frame + R"~(<g clip-path="url(#k)"><circle class="quvop-d" cx="150" cy="900" r="3"/></g>)~"
                              R"~(<text class="quvop-lt" x="100" y="58">1 value off the axis: 10000</text>)~",
         ""},
        // numbers rounded into others
        {"minus zero", frame + R"~(<text class="quvop-mt" x="96" y="20">N = 4: -0 dB at 1 kHz</text>)~", "-0 in"},
        {"prefix past tera", frame + R"~(<text class="quvop-mt" x="96" y="20">Ac = 5e+287 TV</text>)~",
         "prefix past its range"},
        {"a thousand tera", frame + R"~(<text class="quvop-mt" x="96" y="20">P = 2000 TW</text>)~",
         "prefix past its range"},
        {"count in e-notation", frame + R"~(<text class="quvop-l" x="300" y="326">Value (count)</text>)~"
                                        R"~(<text class="quvop-mt" x="96" y="20">length = 1e+04</text>)~",
         "a count in e-notation"},
        {"values behind an ellipsis",
         frame + "<text class=\"quvop-mt\" x=\"96\" y=\"20\">loss_db = 80.05;  loss = 1.012e+08; \u2026</text>",
         "value hidden behind an ellipsis"},
        {"mark without its input value", frame + R"~(<circle class="quvop-m" cx="190" cy="130" r="6"/><text class="quvop-mt" x="200" y="120">bw = 1.8e+05</text>)~",
         "marker without its input value", "Marked: your df = 7.5e+04 Hz gives bw = 1.8e+05."},
        {"mark with its input value",
         frame + R"~(<circle class="quvop-m" cx="190" cy="130" r="6"/>)~"
                 R"~(<text class="quvop-mt" x="200" y="120">1.8e+05 at df = 7.5e+04</text>)~",
         "",
         "Marked: your df = 7.5e+04 Hz gives bw = 1.8e+05."},
        // labels that do not show, cells with seams
        {"label on the inner disc", R"~(<circle class="quvop-kd" cx="170" cy="180" r="112"/>)~"
                                    R"~(<text class="quvop-vt" x="170" y="240" text-anchor="middle">D = 1.5 mm</text>)~",
         "label on the disc"},
        {"overlapping cells",
         R"~(<rect class="quvop-hp" x="96" y="44" width="20.6" height="20.6" fill-opacity="0.5" shape-rendering="crispEdges"/>)~"
         R"~(<rect class="quvop-hp" x="116" y="44" width="20.6" height="20.6" fill-opacity="0.5" shape-rendering="crispEdges"/>)~",
         "see-through cells overlap"},
        {"blurred cell edges",
         R"~(<rect class="quvop-hp" x="96" y="44" width="20" height="20" fill-opacity="0.5"/>)~"
         R"~(<rect class="quvop-hp" x="116" y="44" width="20" height="20" fill-opacity="0.5"/>)~",
         "see-through cells drawn anti-aliased"},
        {"cells apart", R"~(<rect class="quvop-hp" x="96" y="44" width="19" height="19" fill-opacity="0.5"/>)~"
                        R"~(<rect class="quvop-hn" x="116" y="44" width="19" height="19" fill-opacity="0.5"/>)~",
         ""},
        {"abutting crisp cells",
         R"~(<rect class="quvop-hp" x="96" y="44" width="20" height="20" fill-opacity="0.5" shape-rendering="crispEdges"/>)~"
         R"~(<rect class="quvop-hp" x="116" y="44" width="20" height="20" fill-opacity="0.5" shape-rendering="crispEdges"/>)~",
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string fault = quvo::testing::figure_faults(head + c.body + "</svg>", c.caption);
        if (*c.fault)
            EXPECT_TRUE(fault.starts_with(c.fault)) << fault;
        else
            EXPECT_EQ(fault, "");
    }
}

// A sweep window closed in on a fast curve keeps its own width: the curve spans the plot box, not a
// spike in its middle, and its tick labels read as distinct values.
TEST(LineChart, NarrowWindowKeepsItsWidth) {
    LineSeries s{"a", {}};
    for (int i = 0; i <= 40; ++i)
        s.points.push_back({true, 1 + (i - 20) * 1.8e-8, std::fabs(i - 20) * 0.018});
    const std::string body =
        line_chart({s}, {}, "fs (Hz)", "f", PlotMarker{1, 0}, "here", "", {}, 1 - 3.6e-7, 1 + 3.6e-7);
    const std::string d = body.substr(body.find("d=\"M") + 4, 40);
    EXPECT_LT(std::strtod(d.c_str(), nullptr), 110.0) << d; // starts at the box's left edge, 96
    EXPECT_EQ(quvo::testing::figure_faults(svg_document("quvor-test-1", "T", "D", body, 340), ""), "");
    EXPECT_GE(count(body, "<text class=\"quvop-t\" x=\"") , 3u + 4u);
}

// A marker label beside the band key keeps a clear gap from it, so the two never read as one phrase.
TEST(LineChart, MarkerLabelApartFromKey) {
    std::vector<BandSample> bands;
    std::vector<double> ys;
    for (int i = 0; i <= 20; ++i) {
        bands.push_back({static_cast<double>(i), i < 5 ? "highpass" : "lowpass"});
        ys.push_back(i == 10 ? 0.2 : 1.0 + i);
    }
    for (double x : {4.0, 6.0, 8.0, 10.0}) {
        const std::string body = line_chart({line("a", ys)}, bands, "x", "y", PlotMarker{x, 0.5},
                                            "order = 13 at fstop = 2000", "Title", {}, 0, 20);
        const std::string doc = svg_document("quvor-test-1", "T", "D", body, 340);
        EXPECT_EQ(quvo::testing::figure_faults(doc, ""), "") << x;
    }
}

// Without any value there is no vertical axis: bands, horizontal ticks, frame and titles only.
TEST(LineChart, NoValues) {
    std::string body = chart({LineSeries{"a", {{false, 1, 2}}}});
    EXPECT_FALSE(has(body, "clipPath"));
    EXPECT_FALSE(has(body, R"(text-anchor="end")"));
    EXPECT_TRUE(has(body, R"(<rect class="quvop-f")"));
}

// The marker's label goes right, left or centred as it fits, below the circle near the top.
TEST(LineChart, MarkerPlacement) {
    std::vector<double> ys = {0, 10};
    std::string right = line_chart({line("a", ys)}, {}, "", "", PlotMarker{1, 5}, "here", "", {}, 0, 1);
    EXPECT_TRUE(has(right, R"(<circle class="quvop-m" cx="504.0" cy="161.0" r="6"/>)"
                           R"(<text class="quvop-mt" x="494.0" y="151.0" text-anchor="end">here</text>)"));
    std::string wide =
        line_chart({line("a", ys)}, {}, "", "", PlotMarker{0.5, 10}, std::string(45, 'w'), "", {}, 0, 1);
    EXPECT_TRUE(has(wide, R"(x="300.0" y="78.5" text-anchor="middle">)"));
    std::string top = line_chart({line("a", ys)}, {}, "", "", PlotMarker{0, 10}, "top", "", {}, 0, 1);
    EXPECT_TRUE(has(top, R"(<text class="quvop-mt" x="106.0" y="78.5" text-anchor="start">top</text>)"));
    EXPECT_EQ(output_ref_symbol({"v", 0}), "v[0]"); // counted from 0, as the pack counts
    EXPECT_EQ(output_ref_symbol({"v", std::nullopt}), "v");
}

// Ranges that cannot be made finite return at once; their coordinates are ones the filters drop.
TEST(LineChart, HugeRanges) {
    std::string body = chart({line("a", {-1.7e308, 1.7e308})}, std::nullopt, {}, -1.7e308, 1.7e308);
    EXPECT_FALSE(body.empty());
    std::string marker_only = chart({}, PlotMarker{kInf, 1});
    EXPECT_FALSE(marker_only.empty());
    std::string bars = bar_chart({"a", "b"}, {BarSeries{"", {-1.7e308, 1.7e308}}}, {}, "", "", "");
    EXPECT_FALSE(bars.empty());
    EXPECT_TRUE(has(bars, "NaN") || has(bars, "inf"));
}

// Bar geometry: slot 408 / n, width capped at 60 and drawn 1 px narrower.
TEST(BarChart, Geometry) {
    std::string body = bar_chart({"a", "b", "c"}, {BarSeries{"", {2, 5, 3}}}, {}, "x", "y", "t");
    EXPECT_EQ(count(body, R"(width="59.0")"), 3u);
    // 0..5 with margins of 0.3: the bars stand on the pixel of 0.
    EXPECT_TRUE(has(body, R"(<rect class="quvop-b" x="134.0" y="181.9" width="59.0" height="83.6"/>)"));
    expect_renders(body);

    std::string negative = bar_chart({"a", "b"}, {BarSeries{"", {-2, -4}}}, {}, "", "", "");
    // Negative bars hang from zero with their value 13 px under the lower end.
    EXPECT_TRUE(has(negative,
                    R"(<rect class="quvop-b" x="168.0" y="56.5" width="59.0" height="104.5"/>)"
                    R"(<text class="quvop-bt" x="198.0" y="174.0" text-anchor="middle">-2</text>)"));
    expect_renders(negative);
}

// One series with highlights: lit bars pink, others grey; with two series, classes follow the series.
TEST(BarChart, Highlights) {
    std::string one = bar_chart({"a", "b", "c"}, {BarSeries{"", {1, 2, 3}}}, {1}, "", "", "");
    EXPECT_EQ(count(one, R"(class="quvop-b")"), 1u);
    EXPECT_EQ(count(one, R"(class="quvop-b4")"), 2u);
    std::string two =
        bar_chart({"a", "b", "c"}, {BarSeries{"s", {1, 2, 3}}, BarSeries{"t", {1, 2, 3}}}, {1}, "", "", "");
    EXPECT_EQ(count(two, R"(<rect class="quvop-b" )"), 4u); // three bars and a legend swatch
    EXPECT_EQ(count(two, R"(<rect class="quvop-b2" )"), 4u);
    EXPECT_EQ(count(bar_plot({"a", "b"}, {1, 2}, 2, "", "", ""), R"(class="quvop-b4")"), 2u);
}

// Bar values are written for at most 16 bars; labels thin out past 14 categories.
TEST(BarChart, ValuesAndLabels) {
    auto bars = [](std::size_t n) {
        std::vector<std::string> cats;
        BarSeries s{"", {}};
        for (std::size_t i = 0; i < n; ++i) {
            cats.push_back("category" + std::to_string(i));
            s.values.push_back(static_cast<double>(i + 1));
        }
        return bar_chart(cats, {s}, {}, "", "", "");
    };
    EXPECT_EQ(count(bars(16), "quvop-bt"), 16u);
    EXPECT_EQ(count(bars(17), "quvop-bt"), 0u);
    // Labels thin out further until each fits its share of the axis: 30 labels "cat..." of 50.6 px in
    // slots of 13.6 px are written every fifth, 8 labels of 75.9 px in slots of 51 px every second.
    std::string thirty = bars(30);
    EXPECT_EQ(count(thirty, R"(y="298" text-anchor="middle")"), 6u);
    EXPECT_TRUE(has(thirty, ">cat...</text>"));
    EXPECT_EQ(count(bars(8), ">category"), 4u);
    EXPECT_EQ(quvo::testing::overlapping_texts(thirty), "");
    // A value wider than its bar's slot is left out; the others are written.
    std::string wide = bar_chart({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"},
                                 {BarSeries{"", {0.0003405, 0.002043, 0.005108, 1, 2, 3, 4, 5, 6, 7}}}, {}, "",
                                 "", "");
    EXPECT_FALSE(has(wide, ">0.0003405<"));
    EXPECT_TRUE(has(wide, ">7<"));
    EXPECT_EQ(quvo::testing::overlapping_texts(wide), "");
    // The tallest bar's value stays below y = 55.
    EXPECT_TRUE(has(bars(3), R"(y="55.0" text-anchor="middle">3</text>)")); // 52.5 without the floor
    expect_renders(thirty);
}

// A ratio over 10,000 goes logarithmic: bars stand on the bottom edge; non-positive values draw nothing.
TEST(BarChart, LogScale) {
    std::string body = bar_chart({"a", "b"}, {BarSeries{"", {1, 20000}}}, {}, "", "", "");
    EXPECT_TRUE(has(body, R"(<rect class="quvop-b" x="168.0" y="272.1" width="59.0" height="5.9"/>)"));
    EXPECT_TRUE(has(body, R"(<rect class="quvop-b" x="372.0" y="49.9" width="59.0" height="228.1"/>)"));
    EXPECT_TRUE(has(body, R"(text-anchor="end">10000</text>)"));
    expect_renders(body);
    EXPECT_TRUE(has(bar_chart({"a", "b"}, {BarSeries{"", {1, 5000}}}, {}, "", "", ""),
                    R"(text-anchor="end">0</text>)"));
}

// Nothing to draw gives the empty text.
TEST(BarChart, Empty) {
    EXPECT_EQ(bar_chart({}, {BarSeries{"", {1}}}, {}, "", "", ""), "");
    EXPECT_EQ(bar_chart({"a"}, {BarSeries{"", {std::nullopt}}}, {}, "", "", ""), "");
    EXPECT_EQ(bar_chart({"a"}, {}, {}, "", "", ""), "");
    EXPECT_EQ(highlight_bar_chart({"a", "b"}, BarSeries{"", {1, 2}}, 0, "", "", ""),
              bar_chart({"a", "b"}, {BarSeries{"", {1, 2}}}, {0}, "", "", ""));
}

// The stylesheet's #rrggbbaa colours are honoured: a highlighted bar on white is translucent pink.
TEST(BarChart, TranslucentColour) {
    std::string body = bar_chart({"a"}, {BarSeries{"", {1}}}, {}, "", "", "");
    auto r = render_svg(svg_document("quvor-c-1", "", "", body, 340));
    ASSERT_TRUE(r.ok) << r.error;
    auto c = r.on_white(300, 200);
    EXPECT_NEAR(c.r, 236, 3);
    EXPECT_NEAR(c.g, 130, 3);
    EXPECT_NEAR(c.b, 168, 3);
}

// Sweeps: geometric with a constant ratio, else evenly spaced; fewer than 3 points give the two ends.
TEST(Sweep, Table) {
    double f = 1000;
    std::vector<double> s = sweep(61, true, f / 100, 100 * f);
    ASSERT_EQ(s.size(), 61u);
    for (std::size_t i = 1; i < s.size(); ++i)
        EXPECT_NEAR(s[i] / s[i - 1], std::pow(10.0, 4.0 / 60), 1e-12);
    std::vector<double> even = sweep(61, true, 0, 100 * f);
    EXPECT_NEAR(even[1] - even[0], even[60] - even[59], 1e-9);
    EXPECT_EQ(even[0], 0.0);
    EXPECT_EQ(sweep(2, false, 3, 5), (std::vector<double>{3, 5}));
    EXPECT_EQ(sweep(0, true, 3, 5), (std::vector<double>{3, 5}));
}

// Two stacked panels keep their own clip paths, the lower one moved down by 340.
TEST(StackPanels, ClipIdsAndOffsets) {
    std::string upper =
        line_plot({PlotSeries{"a", {{0, 1}, {1, 2}}}}, "x", "y", "up", std::nullopt, "", false, false);
    std::string lower =
        line_plot({PlotSeries{"b", {{0, 3}, {1, 1}}}}, "x", "y", "down", std::nullopt, "", false, false);
    StackedBody stacked = stack_panels(upper, lower);
    EXPECT_EQ(stacked.height, 680);
    EXPECT_TRUE(stacked.body.starts_with(R"~(<g transform="translate(0,0)">)~"));
    EXPECT_TRUE(has(stacked.body, R"~(</g><g transform="translate(0,340)">)~"));
    std::string doc = svg_document("quvom-x-k", "T", "D", stacked.body, stacked.height);
    EXPECT_TRUE(has(doc, R"(<clipPath id="quvom-x-k-k0">)"));
    EXPECT_TRUE(has(doc, R"(<clipPath id="quvom-x-k-k1">)"));
    EXPECT_TRUE(has(doc, R"(url(#quvom-x-k-k1))"));
    auto r = render_svg(doc, 520, 680);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_GT(r.inked(98, 46 + 340, 503, 277 + 340), 0u);
}

// line_plot takes its range from every finite x; nothing finite and no marker draws nothing.
TEST(LinePlot, Ranges) {
    double nan = std::nan("");
    EXPECT_EQ(line_plot({PlotSeries{"a", {{nan, 1}, {kInf, 2}}}}, "", "", "", std::nullopt, "", false, false),
              "");
    std::string at_marker =
        line_plot({PlotSeries{"a", {{nan, 1}}}}, "", "", "", PlotMarker{10, 5}, "m", false, false);
    // A single x of 10 widens to 9..11 and then 6 % margins.
    EXPECT_TRUE(has(at_marker, R"(<circle class="quvop-m" cx="300.0")"));
    EXPECT_TRUE(has(at_marker, R"(text-anchor="middle">10</text>)"));
    std::string gap =
        line_plot({PlotSeries{"a", {{0, 1}, {1, nan}, {2, 3}}}}, "", "", "", std::nullopt, "", false, false);
    EXPECT_TRUE(has(gap, R"(d="M96.0,)"));
    EXPECT_EQ(count(gap, " M"), 1u);
    EXPECT_TRUE(has(gap, R"(text-anchor="middle">2</text>)"));
    std::string logged =
        line_plot({PlotSeries{"a", {{10, 1}, {1000, 2}}}}, "", "", "", std::nullopt, "", true, false);
    EXPECT_TRUE(has(logged, R"(<line class="quvop-g" x1="300.0" y1="44")"));
    expect_renders(logged);
}

} // namespace
} // namespace quvo
