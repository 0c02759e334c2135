// Plot pieces: axis ticks, series paths, legends, tail shortening and the hand-drawn label and arrow.
#include "figures/figkit.hpp"

#include <quvo/plot_thinning.hpp>
#include <quvo/text_width.hpp>
#include <quvo/value.hpp>

#include <svg_text_boxes.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quvo {
namespace {

const double kInf = std::numeric_limits<double>::infinity();

std::size_t count(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t pos = text.find(part); pos != std::string_view::npos; pos = text.find(part, pos + 1))
        ++n;
    return n;
}

// Nice linear steps of 1, 2 or 5 by repeated addition; powers of ten on a log axis.
TEST(AxisTicks, Table) {
    struct Row {
        const char *name;
        double lo;
        double hi;
        bool log;
        std::vector<double> ticks;
    };
    const Row rows[] = {
        {"0..10", 0, 10, false, {0, 2, 4, 6, 8, 10}},
        {"-1..1", -1, 1, false, {-1, -0.5, 0, 0.5, 1}},
        {"log 1..1e6", 1, 1e6, true, {1, 100, 1e4, 1e6}},
        {"log 0.5..2000", 0.5, 2000, true, {1, 10, 100, 1000}},
        {"log 2..8", 2, 8, true, {4}},
        {"log 1..inf", 1, kInf, true, {1}},
        {"equal ends", 3, 3, false, {3}},
        {"inverted", 5, 1, false, {5}},
        {"infinite hi", 0, kInf, false, {0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<double> ticks = axis_ticks({row.lo, row.hi, 0, 1, row.log});
        ASSERT_EQ(ticks.size(), row.ticks.size());
        for (std::size_t i = 0; i < ticks.size(); ++i)
            EXPECT_DOUBLE_EQ(ticks[i], row.ticks[i]);
    }
    EXPECT_TRUE(std::isnan(axis_ticks({std::nan(""), 1, 0, 1, false})[0]));
}

// Repeated addition lands a hair off zero, which is written as exactly 0.
TEST(AxisTicks, ZeroAndCounts) {
    std::vector<double> t = axis_ticks({-0.7, 0.5, 0, 1, false});
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(t[3], 0.0);
    EXPECT_FALSE(std::signbit(t[3]));
    EXPECT_EQ(format_sig(t[3], 4), "0");
    EXPECT_NEAR(t[0], -0.6, 1e-12);

    std::vector<double> fine = axis_ticks({0, 1.4, 0, 1, false});
    ASSERT_EQ(fine.size(), 8u);
    EXPECT_NEAR(fine[7], 1.4, 1e-12);
    EXPECT_EQ(axis_ticks({0, 7.4, 0, 1, false}).size(), 8u);

    std::vector<double> labels;
    for (double v : axis_ticks({1, 1e6, 0, 1, true}))
        labels.push_back(v);
    EXPECT_EQ(format_sig(labels[2], 4), "1e+04");
    EXPECT_EQ(format_sig(labels[3], 4), "1e+06");

    // Degenerate ranges stay bounded: no more than 12 linear or 6 logarithmic ticks.
    EXPECT_LE(axis_ticks({1e16, 1e16 + 4, 0, 1, false}).size(), 12u);
    EXPECT_LE(axis_ticks({-1.7e308, 1.7e308, 0, 1, false}).size(), 12u);
    EXPECT_LE(axis_ticks({1e-300, 1e300, 0, 1, true}).size(), 6u);
    EXPECT_LE(axis_ticks({0, 1, 0, 1, true}).size(), 6u);
    EXPECT_LE(axis_ticks({std::numeric_limits<double>::denorm_min(), 1.7e308, 0, 1, true}).size(), 6u);
}

// Paths break at gaps and at a sign change with a large pixel jump; a point joined to neither neighbour
// gets a zero-length segment, which the round cap draws as a dot.
TEST(SeriesPath, Table) {
    PlotAxis x{0, 2, 96, 504, false};
    PlotAxis signed_y{-1000, 1000, 278, 44, false};
    PlotAxis positive_y{0, 2000, 278, 44, false};
    PlotAxis log_y{0.1, 10, 278, 44, true};
    struct Row {
        const char *name;
        std::vector<SeriesPoint> points;
        const PlotAxis *y;
        const char *d;
    };
    const Row rows[] = {
        {"sign change jump",
         {{true, 0, 1000}, {true, 2, -1000}},
         &signed_y,
         "M96.0,44.0 L96.0,44.0 M504.0,278.0 L504.0,278.0"},
        {"last point cut off by a jump",
         {{true, 0, 1000}, {true, 1, 900}, {true, 2, -1000}},
         &signed_y,
         "M96.0,44.0 L300.0,55.7 M504.0,278.0 L504.0,278.0"},
        {"jump without sign change", {{true, 0, 2000}, {true, 2, 1}}, &positive_y, "M96.0,44.0 L504.0,277.9"},
        {"small step across zero", {{true, 0, 10}, {true, 2, -10}}, &signed_y, "M96.0,159.8 L504.0,162.2"},
        {"gap",
         {{true, 0, 0}, {false, 1, 0}, {true, 2, 0}},
         &signed_y,
         "M96.0,161.0 L96.0,161.0 M504.0,161.0 L504.0,161.0"},
        {"log skips non-positive",
         {{true, 0, 1}, {true, 1, 0}, {true, 2, 1}},
         &log_y,
         "M96.0,161.0 L96.0,161.0 M504.0,161.0 L504.0,161.0"},
        {"nothing drawable", {{false, 0, 1}}, &signed_y, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(series_path(row.points, x, *row.y), row.d);
    }
}

// The legend shows the last four named entries, right-aligned at the box edge, each as wide as its
// measured label.
TEST(PlotLegend, LastFourNamed) {
    std::string out;
    plot_legend(out, {{"first", "quvop-b"},
                      {"", "quvop-b2"},
                      {"b", "quvop-b3"},
                      {"c", "quvop-b4"},
                      {"d", "quvop-b"},
                      {"e", "quvop-b2"}});
    EXPECT_EQ(count(out, "<rect"), 4u);
    EXPECT_EQ(out.find("first"), std::string::npos);
    EXPECT_TRUE(out.starts_with(R"(<rect class="quvop-b2" x="470.0" y="28" width="12" height="10"/>)"
                                R"(<text class="quvop-lt" x="486.0" y="37">e</text>)"));
    std::string none;
    plot_legend(none, {{"", "quvop-b"}, {"", "quvop-b2"}});
    EXPECT_EQ(none, "");
}

TEST(KeepTail, Table) {
    EXPECT_EQ(keep_tail("abcdefghij", 6), "..ghij");
    EXPECT_EQ(keep_tail("abcdef", 6), "abcdef");
    EXPECT_EQ(keep_tail("αβγδεζη", 4), "..ζη");
}

// Labels are kept inside the canvas by their measured widths; arrows stop short of their tip and carry a
// 9 px head.
TEST(HandDrawn, LabelAndArrow) {
    SvgCanvas c;
    tag_label(c, "middle", "quvop-lt", "0123456789", 5, 2);
    EXPECT_EQ(c.text, R"(<text class="quvop-lt" x="45.4" y="14.0" text-anchor="middle">0123456789</text>)");
    c.text.clear();
    tag_label(c, "start", "quvop-vt", "0123456789", 500, 400);
    EXPECT_EQ(c.text, R"(<text class="quvop-vt" x="437.7" y="336.0" text-anchor="start">0123456789</text>)");
    c.text.clear();
    tag_label(c, "end", "quvop-lt", "", 5, 2);
    tag_label(c, "end", "quvop-lt", "a<b", 100, 100);
    EXPECT_EQ(c.text, R"(<text class="quvop-lt" x="100.0" y="100.0" text-anchor="end">a&lt;b</text>)");

    SvgCanvas arrow;
    path_element(arrow, 100, 270, 100);
    EXPECT_EQ(arrow.text, R"(<path class="quvop-k" d="M170.0,100.0 L264.0,100.0"/>)"
                          R"(<path class="quvop-kd" d="M270.0,100.0 L262.0,104.5 L262.0,95.5 Z"/>)");
    SvgCanvas still;
    path_element(still, 50, 170, 50);
    EXPECT_EQ(still.text, R"(<path class="quvop-k" d="M170.0,50.0 L170.0,50.0"/>)"
                          R"(<path class="quvop-kd" d="M170.0,50.0 L170.0,50.0 L170.0,50.0 Z"/>)");
}

// The frame's elements: ticks with grid lines, the box, titles cut and escaped.
TEST(PlotFrame, Elements) {
    std::string out;
    plot_frame(out, PlotAxis{0, 10, 96, 504, false}, PlotAxis{0, 1, 278, 44, false}, "x & y", "", "Title");
    EXPECT_TRUE(out.starts_with(R"(<line class="quvop-g" x1="96.0" y1="44" x2="96.0" y2="278"/>)"
                                R"(<text class="quvop-t" x="96.0" y="298" text-anchor="middle">0</text>)"));
    EXPECT_NE(out.find(R"(<line class="quvop-g" x1="96" y1="278.0" x2="504" y2="278.0"/>)"
                       R"(<text class="quvop-t" x="90" y="283.0" text-anchor="end">0</text>)"),
              std::string::npos);
    EXPECT_NE(out.find(R"(<rect class="quvop-f" x="96" y="44" width="408" height="234"/>)"
                       R"(<text class="quvop-l" x="300.0" y="326" text-anchor="middle">x &amp; y</text>)"
                       R"(<text class="quvop-mt" x="96" y="20">Title</text>)"),
              std::string::npos);
    std::string y_only;
    plot_frame(y_only, std::nullopt, std::nullopt, "", std::string(40, 'y'), "");
    EXPECT_EQ(y_only,
              R"(<rect class="quvop-f" x="96" y="44" width="408" height="234"/>)"
              R"~(<text class="quvop-l" transform="translate(16,161.0) rotate(-90)" text-anchor="middle">)~" +
                  std::string(30, 'y') + "\u2026</text>");
}

// Widths from the advance tables of the faces the window draws with (values from the font files' hmtx
// tables): bold runs wider, the monospace face has one advance, and a character the tables lack counts
// a whole em.
TEST(TextWidth, FontTables) {
    struct Row {
        const char *text;
        TextStyle style;
        double px;
    };
    const Row rows[] = {
        {"Hello", {FontFace::sans, 12}, 30.416015625},
        {"Hello", {FontFace::sans_bold, 12}, 34.65234375},
        {"1.2e+04", {FontFace::mono, 14}, 59.0009765625},
        {"1.2e+04", {FontFace::mono_bold, 14}, 59.0009765625},
        {"\u03A9 \u00B5s", {FontFace::sans, 13}, 29.1103515625},
        {"\u65E5\u672C", {FontFace::sans, 10}, 20.0},
        {"Gain (dB)", {FontFace::sans_bold, 15}, 79.35791015625},
        {"", {FontFace::mono, 14}, 0.0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_NEAR(text_width(row.text, row.style), row.px, 1e-9);
    }
    struct Class {
        const char *cls;
        FontFace face;
        double size;
    };
    const Class classes[] = {{"quvop-t", FontFace::mono, 14},       {"quvop-l", FontFace::sans_bold, 15},
                             {"quvop-mt", FontFace::mono_bold, 15}, {"quvop-bt", FontFace::sans_bold, 13},
                             {"quvop-lt", FontFace::sans, 13},      {"quvop-vt", FontFace::mono, 13},
                             {"no-such-class", FontFace::sans, 12}};
    for (const Class &c : classes) {
        SCOPED_TRACE(c.cls);
        EXPECT_EQ(text_style(c.cls).face, c.face);
        EXPECT_EQ(text_style(c.cls).size, c.size);
    }
}

// A text that does not fit is cut at a character and ends with an ellipsis, never wider than asked.
TEST(FitText, Table) {
    const TextStyle sans{FontFace::sans, 13};
    struct Row {
        const char *text;
        double max_px;
        const char *fitted;
    };
    const Row rows[] = {
        {"Hello", 100, "Hello"},
        {"Hello world", 50, "Hello\u2026"},
        {"Hello world", 45, "Hell\u2026"},
        {"ab", 3, ""},
        // A number is never cut: the head ends before it.
        {"gain 12345 dB", 80, "gain\u2026"},
        // A name is not left without its value ("z = ..."): it goes with the value the cut takes.
        {"z = 0.9239 + 0.3827j", 120, "\u2026"},
        {"B = 1.8e+05 at df = 75000", 160, "B = 1.8e+05 \u2026"},
        {"a = 1;  b = 2;  wavelength = 0.125", 205, "a = 1;  b = 2; \u2026"},
        {"\u03B1\u03B2\u03B3\u03B4\u03B5", 30, "\u03B1\u03B2\u2026"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        std::string fitted = fit_text(row.text, row.max_px, sans);
        EXPECT_EQ(fitted, row.fitted);
        EXPECT_LE(text_width(fitted, sans), row.max_px);
    }
}

// A long series keeps its first and last points and, of each run, its lowest and highest value in order,
// with a gap where the run has one.
TEST(KeptIndices, Table) {
    const double nan = std::nan("");
    struct Row {
        const char *name;
        std::vector<double> values;
        std::size_t max_points;
        std::vector<std::size_t> kept;
    };
    const Row rows[] = {
        {"short enough", {1, 2, 3}, 8, {0, 1, 2}},
        {"one run", {1, 5, 2, 8, 3, 0, 4}, 4, {0, 3, 5, 6}},
        {"a gap stays", {1, nan, 2, 9, 3}, 4, {0, 1, 2, 3, 4}},
        {"two runs", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 6, {0, 1, 4, 5, 8, 9}},
        {"falling", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, 6, {0, 1, 4, 5, 8, 9}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(kept_indices(row.values, row.max_points), row.kept);
    }
}

// The ticks of one axis share one notation.
TEST(TickTexts, OneNotationPerAxis) {
    struct Row {
        const char *name;
        std::vector<double> ticks;
        std::vector<std::string> texts;
    };
    const Row rows[] = {
        {"plain", {0, 0.5, 1}, {"0", "0.5", "1"}},
        {"whole numbers written out", {0, 4000, 8000, 12000}, {"0", "4000", "8000", "12000"}},
        {"all with exponents", {1e-5, 2e-5}, {"1e-05", "2e-05"}},
        {"fractions with exponents", {0, 5e-5, 1e-4, 1.5e-4}, {"0", "5e-05", "1e-04", "1.5e-04"}},
        {"too large to write out", {0, 5e6, 1e7, 1.5e7}, {"0", "5e+06", "1e+07", "1.5e+07"}},
        {"negative whole numbers", {-12000, -8000}, {"-12000", "-8000"}},
        // Neighbours that would read alike get more digits, all of them alike.
        {"narrow around 9537", {9537.1, 9537.2, 9537.3}, {"9537.1", "9537.2", "9537.3"}},
        {"narrow around one half", {0.49981, 0.49983, 0.49985}, {"0.49981", "0.49983", "0.49985"}},
        {"narrow around one", {0.9998, 0.9999, 1, 1.0001}, {"0.9998", "0.9999", "1", "1.0001"}},
        {"narrow around 20", {20.015, 20.02, 20.025, 20.03}, {"20.015", "20.02", "20.025", "20.03"}},
        {"narrow with exponents", {1048540, 1048560, 1048580}, {"1.04854e+06", "1.04856e+06", "1.04858e+06"}},
        // Distinct is not enough: each label is its own tick, never its neighbour's rounding.
        {"44.11 MHz in steps of 5 kHz",
         {44105000, 44110000, 44115000},
         {"4.4105e+07", "4.411e+07", "4.4115e+07"}},
        // Powers of ten are not multiples of one step, and keep their own values.
        {"two decades", {1e9, 1e10}, {"1e+09", "1e+10"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(tick_texts(row.ticks), row.texts);
    }
}

// Over axes of any width and place, down to windows a sweep closes in on: the labels drawn differ from
// their neighbours and each reads back as its tick, to a millionth of the step.
TEST(TickTexts, ExactAndDistinct) {
    struct Row {
        const char *name;
        double lo, hi;
        bool log;
    };
    const Row rows[] = {
        {"44.11 MHz, 10 kHz wide", 44.105e6, 44.115e6, false},
        {"44.11 MHz, 30 kHz wide", 44.1e6, 44.13e6, false},
        {"one million, 6e-7 wide", 999999.9999997, 1000000.0000003, false},
        {"one, 7e-7 wide", 0.99999964, 1.00000036, false},
        {"log window inside one decade", 0.99999964, 1.00000036, true},
        {"1e12 Hz, 1e3 wide", 1e12 - 500, 1e12 + 500, false},
        {"around zero", -3e-9, 4e-9, false},
        {"negative, narrow", -20.031, -20.012, false},
        {"wide", 0, 1e300, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<double> ticks = axis_ticks({row.lo, row.hi, 0, 1, row.log});
        ASSERT_GE(ticks.size(), row.log ? 2u : 3u);
        const std::vector<std::string> texts = tick_texts(ticks);
        const double step = ticks[1] - ticks[0];
        for (std::size_t i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(texts[i]);
            if (i > 0) {
                EXPECT_NE(texts[i], texts[i - 1]);
            }
            EXPECT_NEAR(std::strtod(texts[i].c_str(), nullptr), ticks[i], 1e-6 * step);
            EXPECT_LE(texts[i].size(), 17u);
        }
    }
}

// Vertical tick labels are never cut: too wide, they shorten their exponents, else they become multiples
// of one power of ten that the axis title names.
TEST(TickTexts, FittedToTheirRoom) {
    const TextStyle mono{FontFace::mono, 14};
    struct Row {
        const char *name;
        std::vector<double> ticks;
        double room;
        std::vector<std::string> texts;
        const char *scale;
    };
    const Row rows[] = {
        {"fits as it is", {0, 0.5, 1}, 68, {"0", "0.5", "1"}, ""},
        {"short exponents", {1.177e8, 1.178e8}, 68, {"1.177e8", "1.178e8"}, ""},
        {"short negative exponents", {-4.5e148, -4e148}, 68, {"-4.5e148", "-4e148"}, ""},
        {"a power of ten taken out", {-4.5e148, -4e148}, 40, {"-4.5", "-4"}, "\u00d71e148"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::string scale;
        EXPECT_EQ(fitted_tick_texts(row.ticks, row.room, mono, scale), row.texts);
        EXPECT_EQ(scale, row.scale);
    }
}

// No text of a frame runs past the canvas: long headings move left and are shortened, end tick labels
// move in, long axis titles are shortened, and legend labels keep a gap before the next key.
TEST(PlotFrame, TextsStayOnTheCanvas) {
    const std::string heading64(64, 'H');
    struct Row {
        const char *name;
        PlotAxis x;
        std::string title;
        std::string x_title;
        std::string y_title;
    };
    const Row rows[] = {
        {"long heading", PlotAxis{0, 1, 96, 504, false}, heading64, "", ""},
        {"heading of 64 wide letters", PlotAxis{0, 1, 96, 504, false},
         "Free-space path loss (dB); d = 100 m, f = 2.4 GHz; WWWWWWWWWWWWW", "", ""},
        {"end tick label", PlotAxis{0, 12000, 96, 504, false}, "", "", ""},
        {"long end tick label", PlotAxis{0, 0.0035, 96, 504, false}, "", "", ""},
        {"bold axis titles", PlotAxis{0, 1, 96, 504, false}, "", std::string(62, 'W'), std::string(34, 'W')},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::string out;
        plot_frame(out, row.x, PlotAxis{-12345, 12345, 278, 44, false}, row.x_title, row.y_title, row.title);
        std::string doc = svg_document("quvor-t-1", "T", "D", out, 340);
        EXPECT_EQ(quvo::testing::text_past_canvas(doc), "");
        EXPECT_EQ(quvo::testing::overlapping_texts(doc), "");
    }
    std::string legend;
    plot_legend(legend, {{std::string(22, 'W'), "quvop-b"},
                         {std::string(22, 'm'), "quvop-b2"},
                         {"N = 8", "quvop-b3"},
                         {std::string(30, 'W'), "quvop-b4"}});
    std::string doc = svg_document("quvor-t-1", "T", "D", legend, 340);
    EXPECT_EQ(quvo::testing::text_past_canvas(doc), "");
    std::vector<quvo::testing::TextBox> boxes = quvo::testing::text_boxes(doc);
    ASSERT_EQ(boxes.size(), 4u);
    // Drawn from the right: each label ends before the key of the entry to its right (16 px before
    // its text).
    for (std::size_t i = 1; i < boxes.size(); ++i)
        EXPECT_LE(boxes[i].right + 4, boxes[i - 1].left - 16) << boxes[i].text;
}

} // namespace
} // namespace quvo
