// The pack's own figures: which ids draw which slots, what each family draws from the model's answers,
// how many nested runs they cost, and that every document renders.
#include "figures_test_support.hpp"
#include "figures/figures.hpp"
#include "figures/figures_kit.hpp"

#include <quvo/engine.hpp>
#include <quvo/figures.hpp>
#include <quvo/json.hpp>
#include <sigproc/pack.hpp>

#include <svg_render.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace sigproc {
namespace {

using quvo::InputValue;
using quvo::NamedInputs;

InputValue L(const std::vector<double> &v) {
    return InputValue::from_json(json_number_list(v));
}
InputValue I(std::int64_t i) {
    return InputValue::from_int(i);
}
InputValue F(double x) {
    return InputValue::from_float(x);
}
InputValue T(std::string s) {
    return InputValue::from_text(std::move(s));
}

using figure_tests::count;

std::vector<double> ramp(std::size_t n) {
    std::vector<double> v;
    for (std::size_t i = 0; i < n; ++i)
        v.push_back(std::sin(0.7 * static_cast<double>(i)) + 0.25 * static_cast<double>(i % 3));
    return v;
}

using figure_tests::solve;

struct Drawn {
    std::vector<quvo::Figure> figures;
    std::uint64_t runs = 0;
};

// pack_figures on a fresh context whose budget has `used` runs spent already.
Drawn draw(const std::string &key, const NamedInputs &inputs, std::uint64_t used = 0,
           std::uint64_t limit = 400) {
    quvo::FigureContext ctx{
        pack_model(), key,    quvo::clone_inputs(inputs), solve(key, inputs), std::nullopt, used,
        limit,        nullptr};
    Drawn d;
    d.figures = pack_figures(ctx);
    d.runs = ctx.used - used;
    return d;
}

// pack_figures on an answer written by hand, for answers the model never gives.
std::vector<quvo::Figure> draw_answer(const std::string &key, const NamedInputs &inputs,
                                      std::vector<quvo::OutputValue> values) {
    quvo::Answer ans;
    ans.outcome = "SOLVED";
    ans.values = std::move(values);
    quvo::FigureContext ctx{pack_model(), key,    quvo::clone_inputs(inputs), std::move(ans), std::nullopt, 0,
                            400,          nullptr};
    return pack_figures(ctx);
}

quvo::Json parse(std::string_view text) {
    return quvo::json_parse(text).value();
}

std::vector<std::string> slugs(const std::vector<quvo::Figure> &figures) {
    std::vector<std::string> out;
    for (const quvo::Figure &f : figures)
        out.push_back(f.slug);
    return out;
}

// The figures reply of a request computed first, as the window asks for them.
std::vector<quvo::Figure> figures_reply(const std::string &key, const std::string &inputs) {
    quvo::set_pack_model_accessor(pack_model);
    const std::string request = R"({"key":")" + key + R"(","inputs":)" + inputs + R"(,"clock":false})";
    std::string computed = quvo::compute_json(request);
    EXPECT_TRUE(computed.starts_with(R"({"outcome":"SOLVED")")) << computed;
    quvo::Json reply = parse(quvo::figures_json(request));
    std::vector<quvo::Figure> out;
    for (const quvo::Json &f : reply.as_array())
        out.push_back({f.find("slug")->as_string(), f.find("kind")->as_string(), f.find("title")->as_string(),
                       f.find("svg")->as_string(), f.find("caption")->as_string()});
    return out;
}

void expect_renders(const quvo::Figure &f) {
    SCOPED_TRACE(f.slug);
    EXPECT_EQ(f.svg.find("NaN"), std::string::npos);
    EXPECT_EQ(f.svg.find("inf\""), std::string::npos);
    EXPECT_EQ(f.svg.find("=\"inf"), std::string::npos);
    quvo::testing::SvgRender r = quvo::testing::render_svg(f.svg, 520, 700);
    EXPECT_TRUE(r.ok) << r.error;
}

// Ids are matched whole and case-sensitively; anything else goes to the communications figures, which
// draw nothing yet.
TEST(PackFigures, OnlyWholeIdsDraw) {
    const NamedInputs inputs = {{"x", L({1, 2, 3, 4})}};
    const quvo::Answer ans = solve("dft_spectrum", inputs);
    for (const char *key : {"dft_spectrum", "DFT_SPECTRUM", "dft_spectrun", "dft_spectrum_", "abcdefghij",
                            "abcdefghijklmno", "abcdefghijklmnopqrstu", "dft", ""}) {
        SCOPED_TRACE(key);
        quvo::FigureContext ctx{pack_model(), key,    quvo::clone_inputs(inputs), ans, std::nullopt, 0,
                                400,          nullptr};
        EXPECT_EQ(pack_figures(ctx).size(), std::string_view(key) == "dft_spectrum" ? 2u : 0u);
    }
}

// With the nested-run budget spent, figures that need no run are still drawn.
TEST(PackFigures, SpentBudgetKeepsFiguresWithoutRuns) {
    struct Row {
        const char *key;
        NamedInputs inputs;
        std::vector<std::string> slugs;
    };
    const Row rows[] = {
        {"haar_idwt", {{"cA", L({16, 12})}, {"cD", L({-6, 2})}}, {"haar-idwt-coefficients"}},
        {"inverse_dft", {{"re_", L({10, -2, -2, -2})}, {"im", L({0, 2, 0, -2})}}, {"inverse-dft-stems"}},
        {"dft_spectrum", {{"x", L({1, 2, 3, 4})}}, {"dft-spectrum-spectrum", "dft-spectrum-stems"}},
        {"fir_filter_output", {{"b", L({0.5, 0.5})}, {"x", L({1, 2, 3, 4})}}, {"fir-filter-output-stems"}},
        {"dft_bin", {{"x", L({1, 2, 3, 4})}, {"k", I(1)}}, {"dft-bin-phasors"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key);
        Drawn d = draw(row.key, row.inputs, 400);
        EXPECT_EQ(slugs(d.figures), row.slugs);
        EXPECT_EQ(d.runs, 0u);
    }
}

// The slots of every id in order, through the engine's figures reply.
TEST(PackFigures, SlotsThroughTheFiguresReply) {
    struct Row {
        const char *key;
        const char *inputs;
        std::vector<std::string> kinds;
    };
    const Row rows[] = {
        {"fir_filter_output", R"({"b":[0.5,0.5],"x":[1,2,3,4]})", {"stems", "signal"}},
        {"fir_window_design", R"({"N":5,"fc":1000,"fs":8000,"window":"hamming"})", {"response", "taps"}},
        {"poles_zeros", R"({"b":[1,-1],"a":[1,-0.9]})", {"poles", "poles-2"}},
        {"notch_filter_design", R"({"f0":1000,"Q":30,"fs":8000})", {"poles", "response"}},
        {"butterworth_design", R"({"N":4,"fc":1000,"fs":8000,"btype":"lowpass"})", {"response", "stems"}},
        {"linear_convolution", R"({"x":[1,2,3],"h":[1,-1]})", {"stems"}},
        {"circular_convolution", R"({"x":[1,2,3,4],"h":[1,0,0,1]})", {"stems"}},
        {"window_coefficients", R"({"window":"hann","N":16})", {"windows"}},
        {"dft_bin", R"({"x":[1,2,3,4],"k":1})", {"phasors"}},
        {"dft_spectrum", R"({"x":[1,2,3,4]})", {"spectrum", "stems"}},
        {"inverse_dft", R"({"re_":[10,-2,-2,-2],"im":[0,2,0,-2]})", {"stems"}},
        {"iir_filter_output", R"({"b":[1],"a":[1,-0.5],"x":[1,0,0,0]})", {"stems"}},
        {"moving_average", R"({"x":[3,6,9,12],"M":3})", {"stems"}},
        {"impulse_response", R"({"b":[1],"a":[1,-0.5],"n":5})", {"stems"}},
        {"step_response", R"({"b":[1],"a":[1,-0.5],"n":4})", {"stems"}},
        {"signal_statistics", R"({"x":[1,-2,3,0]})", {"stems"}},
        {"cross_correlation", R"({"x":[0,0,1,2,1],"y":[1,2,1]})", {"stems"}},
        {"haar_dwt", R"({"x":[4,6,10,12,8,6,5,5],"levels":2})", {"coefficients"}},
        {"haar_idwt", R"({"cA":[16,12],"cD":[-6,2]})", {"coefficients"}},
        {"reflection_coefficient", R"({"RL":75,"Z0":50,"XL":25})", {"gamma"}},
        {"frequency_response", R"({"b":[1,1],"f":1000,"fs":8000})", {"response"}},
        {"dc_gain", R"({"b":[1,2,1],"a":[1,-0.5,0.25]})", {"response"}},
        {"group_delay", R"({"b":[1,2,3,2,1],"f":500,"fs":8000})", {"delay"}},
        {"bilinear_rc_lowpass", R"({"fc":1000,"fs":8000})", {"response"}},
        {"second_order_poles", R"({"a1":-1.2,"a2":0.5})", {"poles"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key);
        std::vector<quvo::Figure> figs = figures_reply(row.key, row.inputs);
        ASSERT_GE(figs.size(), row.kinds.size());
        std::string stem = row.key;
        for (char &c : stem)
            c = c == '_' ? '-' : c;
        for (std::size_t i = 0; i < row.kinds.size(); ++i) {
            EXPECT_EQ(figs[i].kind, row.kinds[i]);
            EXPECT_EQ(figs[i].slug, stem + "-" + row.kinds[i]);
            expect_renders(figs[i]);
        }
    }
}

// The FIR output figures: the taps, input and output always; the test signal only for at most 64 taps.
TEST(FilterFigures, FirOutputTapLimit) {
    struct Row {
        std::size_t taps;
        std::vector<std::string> slugs;
    };
    const Row rows[] = {
        {64, {"fir-filter-output-stems", "fir-filter-output-signal"}},
        {65, {"fir-filter-output-stems"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.taps);
        Drawn d =
            draw("fir_filter_output", {{"b", L(std::vector<double>(row.taps, 1.0 / 64))}, {"x", L({1, 2})}});
        EXPECT_EQ(slugs(d.figures), row.slugs);
    }
    Drawn d = draw("fir_filter_output", {{"b", L({0.5, 0.5})}, {"x", L({1, 2, 3, 4})}});
    ASSERT_EQ(d.figures.size(), 2u);
    // The test signal and its output: 72 points each, drawn as polylines.
    EXPECT_EQ(count(d.figures[1].svg, " L"), 2u * 71u);
    EXPECT_NE(d.figures[1].caption.find("Your own input x = [1, 2, 3, 4] gives y = [0.5, 1.5, 2.5, 3.5]."),
              std::string::npos);
}

// Butterworth designs: yours, the opposite type and two orders up, then the impulse and step figure.
TEST(FilterFigures, ButterworthDesigns) {
    struct Row {
        std::int64_t n;
        const char *btype;
        std::vector<std::string> series;
    };
    const Row rows[] = {
        {4, "lowpass", {"yours: order 4 lowpass", "order 4 highpass", "order 6 lowpass"}},
        {7, "lowpass", {"yours: order 7 lowpass", "order 7 highpass", "order 5 lowpass"}},
        {2, "highpass", {"yours: order 2 highpass", "order 2 lowpass", "order 4 highpass"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.n);
        Drawn d = draw("butterworth_design",
                       {{"N", I(row.n)}, {"fc", F(1000)}, {"fs", F(8000)}, {"btype", T(row.btype)}});
        ASSERT_EQ(slugs(d.figures),
                  (std::vector<std::string>{"butterworth-design-response", "butterworth-design-stems"}));
        EXPECT_LE(d.runs, 188u);
        const quvo::Figure &resp = d.figures[0];
        EXPECT_NE(resp.svg.find(R"(height="680")"), std::string::npos);
        for (const std::string &name : row.series)
            EXPECT_NE(resp.svg.find(name), std::string::npos) << name;
        EXPECT_NE(resp.caption.find("Marked: the gain of your design at fc, -3.01 dB."), std::string::npos)
            << resp.caption;
        EXPECT_NE(d.figures[1].svg.find(R"(height="326")"), std::string::npos);
        EXPECT_NE(d.figures[1].svg.find("step response reaches "), std::string::npos);
        EXPECT_NE(d.figures[1].caption.find("30 samples each computed"), std::string::npos);
        expect_renders(resp);
    }
}

// The notch: the pole-zero figure first, then the gain on 121 frequencies, one run each plus f0.
TEST(FilterFigures, NotchGrid) {
    struct Row {
        double f0;
        double fs;
        std::size_t kept;
    };
    const Row rows[] = {{1000, 8000, 121}, {1000, 3000, 120}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.fs);
        Drawn d = draw("notch_filter_design", {{"f0", F(row.f0)}, {"Q", F(30)}, {"fs", F(row.fs)}});
        ASSERT_EQ(slugs(d.figures),
                  (std::vector<std::string>{"notch-filter-design-poles", "notch-filter-design-response"}));
        EXPECT_NE(d.figures[1].caption.find(std::to_string(row.kept) + " frequency-response runs"),
                  std::string::npos);
        EXPECT_EQ(d.runs, 1 + row.kept + 1);
        EXPECT_NE(d.figures[0].svg.find("notch at f0 = 1 kHz, Q = 30"), std::string::npos);
    }
}

// Window shapes: stems below 41 points, polylines from 41, nothing past 4096; the user's window is not
// run again.
TEST(FirFigures, WindowShapes) {
    struct Row {
        std::int64_t n;
        std::size_t figures;
        bool stems;
    };
    const Row rows[] = {{40, 1, true}, {41, 1, false}, {4097, 0, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.n);
        Drawn d = draw("window_coefficients", {{"window", T("hann")}, {"N", I(row.n)}});
        ASSERT_EQ(d.figures.size(), row.figures);
        if (row.figures == 0) {
            EXPECT_EQ(d.runs, 0u);
            continue;
        }
        EXPECT_EQ(d.runs, 3u);
        const std::string &svg = d.figures[0].svg;
        EXPECT_EQ(count(svg, "r=\"3.6\"") > 0, row.stems);
        EXPECT_NE(svg.find("hann, yours (gain 0."), std::string::npos);
        EXPECT_NE(svg.find("-point symmetric windows"), std::string::npos);
        EXPECT_NE(d.figures[0].caption.find("Your window: hann."), std::string::npos);
    }
}

// The FIR design: window choice then taps; the hamming design is the user's own, three others are runs.
TEST(FirFigures, WindowChoiceAndTaps) {
    Drawn d =
        draw("fir_window_design", {{"N", I(5)}, {"fc", F(1000)}, {"fs", F(8000)}, {"window", T("hamming")}});
    ASSERT_EQ(slugs(d.figures),
              (std::vector<std::string>{"fir-window-design-response", "fir-window-design-taps"}));
    // Three design runs for the choice (its responses come from the taps), three again for the taps.
    EXPECT_EQ(d.runs, 3u + 3u);
    for (const char *name : {">rectangular<", ">hann<", ">hamming (yours)<", ">blackman<"})
        EXPECT_NE(d.figures[0].svg.find(name), std::string::npos) << name;
    EXPECT_NE(d.figures[1].caption.find("hamming centre tap"), std::string::npos);
    // A design longer than the figures draw costs no run at all.
    Drawn long_design =
        draw("fir_window_design", {{"N", I(4097)}, {"fc", F(1000)}, {"fs", F(8000)}, {"window", T("hann")}});
    EXPECT_TRUE(long_design.figures.empty());
    EXPECT_EQ(long_design.runs, 0u);
    Drawn taps_only =
        draw("fir_window_design", {{"N", I(201)}, {"fc", F(1000)}, {"fs", F(8000)}, {"window", T("hann")}});
    EXPECT_EQ(slugs(taps_only.figures), std::vector<std::string>{"fir-window-design-response"});
}

// Pole-zero figures: the answer's plane, then beside the resonator (one run).
TEST(PoleFigures, PolesZerosAndSecondOrder) {
    Drawn d = draw("poles_zeros", {{"b", L({1, -1})}, {"a", L({1, -0.9})}});
    ASSERT_EQ(slugs(d.figures), (std::vector<std::string>{"poles-zeros-poles", "poles-zeros-poles-2"}));
    EXPECT_EQ(d.runs, 1u);
    EXPECT_NE(d.figures[0].caption.find("poles 0.9, zeros 1; largest pole radius 0.9 ("), std::string::npos)
        << d.figures[0].caption;
    // Without runs left the resonator figure is missing and the answer's own plane stays first.
    Drawn spent = draw("poles_zeros", {{"b", L({1, -1})}, {"a", L({1, -0.9})}}, 400);
    EXPECT_EQ(slugs(spent.figures), std::vector<std::string>{"poles-zeros-poles"});

    struct Row {
        double a2;
        std::vector<std::string> labels;
    };
    const Row rows[] = {
        {0.5, {"a2 = 0.25<", "a2 = 0.5 (yours)<", "a2 = 0.81<", "a2 = 1.21<"}},
        {-0.2, {"a2 = -0.7<", "a2 = -0.2 (yours)<", "a2 = 0.1<", "a2 = 0.4<"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.a2);
        Drawn so = draw("second_order_poles", {{"a1", F(-1.2)}, {"a2", F(row.a2)}});
        ASSERT_EQ(so.figures.size(), 1u);
        EXPECT_EQ(so.runs, 3u);
        for (const std::string &label : row.labels)
            EXPECT_NE(so.figures[0].svg.find(label), std::string::npos) << label;
    }
}

// The DFT bins: every phasor labelled up to 8 samples, only bin k from 9, no figure past 24.
TEST(DftFigures, PhasorLabels) {
    struct Row {
        std::size_t n;
        std::size_t figures;
        std::size_t labels;
    };
    const Row rows[] = {{8, 1, 8}, {9, 1, 1}, {24, 1, 1}, {25, 0, 0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.n);
        Drawn d = draw("dft_bin", {{"x", L(ramp(row.n))}, {"k", I(2)}});
        ASSERT_EQ(d.figures.size(), row.figures);
        if (row.figures == 0)
            continue;
        EXPECT_EQ(d.runs, row.n - 1);
        const std::string &svg = d.figures[0].svg;
        std::size_t labels = 0;
        for (std::size_t b = 0; b < row.n; ++b)
            labels += count(svg, "\">X[" + std::to_string(b) + "]</text>");
        EXPECT_EQ(labels, row.labels);
        // The legend lists at most seven other bins, each with its value (or, too long for the column,
        // its magnitude) and never a bare ellipsis; the title names bin k.
        const std::string drawn = svg.substr(svg.find("</desc>"));
        EXPECT_EQ(count(drawn, "] = ") + count(drawn, "]| = "), 1 + std::min<std::size_t>(row.n - 1, 7));
        EXPECT_EQ(count(drawn, ">\u2026<"), 0u);
    }
}

// A bin whose run is refused is left out, never drawn with another bin's value.
TEST(DftFigures, RefusedBinIsLeftOut) {
    Drawn d = draw("dft_bin", {{"x", L({1, 2, 3, 4})}, {"k", I(0)}}, 398);
    ASSERT_EQ(d.figures.size(), 1u);
    const std::string &caption = d.figures[0].caption;
    EXPECT_NE(caption.find("X[0] = 10; X[1] = -2 + 2j; X[2] = -2."), std::string::npos) << caption;
    EXPECT_EQ(caption.find("X[3]"), std::string::npos);
}

// The spectrum marks its largest bin, the lower one of equal magnitudes.
TEST(DftFigures, SpectrumPeak) {
    Drawn d = draw("dft_spectrum", {{"x", L({0, 1, 0, -1, 0, 1, 0, -1})}});
    ASSERT_EQ(d.figures.size(), 2u);
    EXPECT_NE(d.figures[0].svg.find("|X[2]| = 4"), std::string::npos);
    EXPECT_NE(d.figures[0].caption.find("bins 0 to 4 shown"), std::string::npos);
    Drawn one = draw("dft_spectrum", {{"x", L({5})}});
    EXPECT_EQ(slugs(one.figures), std::vector<std::string>{"dft-spectrum-stems"});
    Drawn long_signal = draw("dft_spectrum", {{"x", L(ramp(513))}});
    EXPECT_EQ(slugs(long_signal.figures), std::vector<std::string>{"dft-spectrum-spectrum"});
    Drawn inv = draw("inverse_dft", {{"re_", L({10, -2, -2, -2})}, {"im", L({0, 2, 0, -2})}});
    ASSERT_EQ(inv.figures.size(), 1u);
    EXPECT_NE(inv.figures[0].caption.find(", a real signal (the spectrum is conjugate-symmetric)."),
              std::string::npos);
}

// The Haar transform: detail lists walked from the last one, each in its level's style.
TEST(SignalFigures, HaarLevels) {
    const NamedInputs inputs = {{"x", L({4, 6, 10, 12, 8, 6, 5, 5})}};
    std::vector<quvo::Figure> figs =
        draw_answer("haar_dwt", inputs,
                    {{"approximation", parse("[19.8]"), ""},
                     {"details", parse("[[-1.4, -1.4, 1.4, 0], [-6, 2], [2.8]]"), ""}});
    ASSERT_EQ(figs.size(), 1u);
    const std::string &svg = figs[0].svg;
    const std::size_t l3 = svg.find(R"(<rect class="quvop-b3")");
    const std::size_t l2 = svg.find(R"(<rect class="quvop-b2")");
    const std::size_t l1 = svg.find(R"(<rect class="quvop-b")");
    ASSERT_NE(l3, std::string::npos);
    EXPECT_LT(l3, l2);
    EXPECT_LT(l2, l1);
    EXPECT_NE(svg.find(">level 3</text>"), std::string::npos);
    EXPECT_NE(svg.find("approximation after level 3"), std::string::npos);
    EXPECT_NE(figs[0].caption.find("Details level 3: [2.8]; level 2: [-6, 2]; level 1:"), std::string::npos);

    // Four levels: the three deepest are keyed, each in a colour of its own; the approximation is drawn
    // in the neutral colour no key entry uses.
    const NamedInputs sixteen = {{"x", L({4, 6, 10, 12, 8, 6, 5, 5, 1, 2, 3, 4, 5, 6, 7, 8})}};
    std::vector<quvo::Figure> deep = draw_answer(
        "haar_dwt", sixteen,
        {{"approximation", parse("[19.8]"), ""},
         {"details", parse("[[1, 2, 3, 4, 5, 6, 7, 8], [1, 2, 3, 4], [-6, 2], [2.8]]"), ""}});
    ASSERT_EQ(deep.size(), 1u);
    const std::string &keyed = deep[0].svg;
    for (const char *level : {">level 4</text>", ">level 3</text>", ">level 2</text>"})
        EXPECT_NE(keyed.find(level), std::string::npos) << level;
    EXPECT_EQ(keyed.find(">level 1</text>"), std::string::npos);
    EXPECT_EQ(keyed.find(R"(<rect class="quvop-b4")"), std::string::npos);
    const std::size_t approx_panel = keyed.find("approximation after level 4");
    ASSERT_NE(approx_panel, std::string::npos);
    EXPECT_EQ(keyed.find("<path class=\"", approx_panel), keyed.find(R"(<path class="quvop-c4")", approx_panel));
    EXPECT_EQ(quvo::testing::figure_faults(keyed, deep[0].caption, deep[0].title), "");

    struct Row {
        const char *name;
        const char *details;
    };
    const Row rows[] = {{"length 3 of 8", "[[1, 2, 3]]"}, {"no list", "[]"}, {"not lists", "[1, 2]"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(draw_answer("haar_dwt", inputs,
                                {{"approximation", parse("[19.8]"), ""}, {"details", parse(row.details), ""}})
                        .empty());
    }
    Drawn model = draw("haar_dwt", {{"x", L({4, 6, 10, 12, 8, 6, 5, 5})}, {"levels", I(3)}});
    ASSERT_EQ(model.figures.size(), 1u);
    expect_renders(model.figures[0]);
    EXPECT_TRUE(
        draw("haar_dwt", {{"x", L(std::vector<double>(2048, 1.0))}, {"levels", I(1)}}).figures.empty());
    Drawn idwt = draw("haar_idwt", {{"cA", L({16, 12})}, {"cD", L({-6, 2})}});
    ASSERT_EQ(idwt.figures.size(), 1u);
    EXPECT_NE(idwt.figures[0].caption.find("give x = ["), std::string::npos);
}

// Statistics lines and the cross-correlation peak; empty or mismatched lag lists draw nothing.
TEST(SignalFigures, StatisticsAndCorrelation) {
    Drawn st = draw("signal_statistics", {{"x", L({1, -2, 3, 0})}});
    ASSERT_EQ(st.figures.size(), 1u);
    EXPECT_NE(st.figures[0].svg.find(">-rms -1.871</text>"), std::string::npos);
    Drawn xc = draw("cross_correlation", {{"x", L({0, 0, 1, 2, 1})}, {"y", L({1, 2, 1})}});
    ASSERT_EQ(xc.figures.size(), 1u);
    EXPECT_NE(xc.figures[0].caption.find("peaking at lag 2 with r = 6"), std::string::npos)
        << xc.figures[0].caption;

    const NamedInputs inputs = {{"x", L({1})}, {"y", L({1})}};
    struct Row {
        const char *name;
        const char *r;
        const char *lags;
    };
    const Row rows[] = {{"empty", "[]", "[]"}, {"mismatched", "[1, 2]", "[0]"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(draw_answer("cross_correlation", inputs,
                                {{"peak_lag", parse("0"), ""},
                                 {"peak_value", parse("1"), ""},
                                 {"r", parse(row.r), ""},
                                 {"lags", parse(row.lags), ""}})
                        .empty());
    }
}

// The taps figure names a centre tap: an empty tap list draws nothing rather than reading past it.
TEST(FirFigures, EmptyTapsDrawNothing) {
    quvo::Answer ans;
    ans.outcome = "SOLVED";
    ans.si = {{"N", 5}, {"fc", 1000}, {"fs", 8000}};
    ans.values = {{"h", parse("[]"), ""}};
    const NamedInputs inputs = {{"N", I(5)}, {"fc", F(1000)}, {"fs", F(8000)}, {"window", T("hann")}};
    quvo::FigureContext ctx{
        pack_model(), "fir_window_design", quvo::clone_inputs(inputs), ans, std::nullopt, 0, 400, nullptr};
    EXPECT_FALSE(fir_taps_figure(ctx));
}

// The reflection coefficient of a matched load shrinks to a dot at the origin.
TEST(SignalFigures, ReflectionOfAMatchedLoad) {
    std::vector<quvo::Figure> figs = figures_reply("reflection_coefficient", R"({"RL":50,"Z0":50})");
    // The pack's figure comes first; the engine may add its own after it.
    ASSERT_GE(figs.size(), 1u);
    EXPECT_EQ(figs[0].slug, "reflection-coefficient-gamma");
    EXPECT_NE(figs[0].svg.find(R"(<circle class="quvop-d" cx="186.0" cy="172.0" r="4"/>)"),
              std::string::npos);
    EXPECT_NE(figs[0].svg.find("ZL = 50 + j0 \u03a9"), std::string::npos);
    // A matched load returns no echo: its return loss reads as infinite, never as "inf".
    EXPECT_NE(figs[0].svg.find(">return loss \u221e dB<"), std::string::npos);
    EXPECT_NE(figs[0].caption.find("return loss \u221e dB"), std::string::npos);
    EXPECT_EQ(figs[0].caption.find("inf"), std::string::npos);
    Drawn neg = draw("reflection_coefficient", {{"RL", F(75)}, {"Z0", F(50)}, {"XL", F(-25)}});
    ASSERT_EQ(neg.figures.size(), 1u);
    EXPECT_EQ(neg.runs, 15u);
    EXPECT_NE(neg.figures[0].caption.find("ZL = 75 - j25 \u03a9"), std::string::npos);
}

// Impulse and step responses are drawn longer than asked, beside comparison filters.
TEST(FilterFigures, ImpulseAndStep) {
    Drawn imp = draw("impulse_response", {{"b", L({1})}, {"a", L({1, -0.5})}, {"n", I(8)}});
    ASSERT_EQ(imp.figures.size(), 1u);
    EXPECT_EQ(imp.runs, 2u);
    EXPECT_NE(imp.figures[0].caption.find("for the 8 samples asked, drawn over 20 samples. Beside it"),
              std::string::npos);
    Drawn even = draw("impulse_response", {{"b", L({1})}, {"a", L({1, 0, 0.5})}, {"n", I(30)}});
    ASSERT_EQ(even.figures.size(), 1u);
    EXPECT_EQ(even.runs, 0u);
    EXPECT_EQ(even.figures[0].caption.find("Beside it"), std::string::npos);

    Drawn step = draw("step_response", {{"b", L({1})}, {"a", L({1, -0.8})}, {"n", I(10)}});
    ASSERT_EQ(step.figures.size(), 1u);
    EXPECT_EQ(step.runs, 4u);
    EXPECT_NE(step.figures[0].caption.find("(24 samples, one dot per sample)"), std::string::npos);
    EXPECT_NE(step.figures[0].caption.find("two comparison denominators"), std::string::npos);
    EXPECT_NE(step.figures[0].caption.find("Your 10 samples"), std::string::npos);
    EXPECT_EQ(count(step.figures[0].svg, "class=\"quvop-d3\""), 0u);
}

// The moving average names its length in the legend.
TEST(FilterFigures, MovingAverageLegend) {
    Drawn d = draw("moving_average", {{"x", L({3, 6, 9, 12})}, {"M", I(3)}});
    ASSERT_EQ(d.figures.size(), 1u);
    EXPECT_EQ(d.runs, 1u);
    EXPECT_NE(d.figures[0].svg.find(">3-point average y</text>"), std::string::npos);
}

// Probe helpers: a floor of -60 dB, gaps below the threshold, phase unwrapping and the nearest point.
TEST(Probes, GainsPhasesAndPoints) {
    quvo::FigureContext ctx{pack_model(), "frequency_response", {}, {}, std::nullopt, 0, 400, nullptr};
    struct Row {
        double gain;
        double threshold;
        bool drawn;
    };
    const Row rows[] = {{1e-5, -100, true}, {1e-5, -99.5, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.threshold);
        GainPhase gp = gain_phase_sweep(ctx, {row.gain}, {1}, 8000, row.threshold, {1000});
        ASSERT_EQ(gp.gain.size(), 1u);
        EXPECT_EQ(std::isfinite(gp.gain[0].second), row.drawn);
        EXPECT_EQ(gp.phase.size(), 1u);
    }
    EXPECT_EQ(magnitude_db_or_floor(probe_frequency_response(ctx, {1e-5}, {1}, 1000, 8000)), -60.0);
    EXPECT_EQ(magnitude_db_or_floor(std::nullopt), -60.0);
    EXPECT_NEAR(magnitude_db_or_floor(probe_frequency_response(ctx, {0.25}, {1}, 1000, 8000)), -12.04, 0.01);

    Points p = {{0, 3.0}, {1, -3.0}};
    unwrap_phase(p);
    EXPECT_EQ(p[1].second, -3.0 + 6.283185307179586);
    Points exact = {{0, 0.0}, {1, 3.141592653589793}};
    unwrap_phase(exact);
    EXPECT_EQ(exact[1].second, 3.141592653589793);
    EXPECT_EQ(nearest_point({{0, 1}, {1, 2}, {2, 3}}, 0.5), (Point{0, 1}));
    EXPECT_FALSE(nearest_point({}, 0.5));
    EXPECT_TRUE(gain_phase_sweep(ctx, {1}, {1}, 8000, -100, {}).gain.empty());
}

// Phasor arrows: a shaft and a head, a dot when shorter than a pixel, nothing for NaN.
TEST(Probes, PhasorArrow) {
    PlotFrame f = unit_circle_axes(true, 1.15);
    const std::size_t start = f.body.size();
    phasor_arrow(f, 0, 0.0, 0.0);
    EXPECT_NE(f.body.find(R"(<circle class="quvop-d" cx="186.0" cy="172.0" r="4"/>)", start),
              std::string::npos);
    const std::size_t mid = f.body.size();
    phasor_arrow(f, 3, std::nan(""), 0.5);
    EXPECT_EQ(f.body.size(), mid);
    phasor_arrow(f, 3, 1.0, 0.0);
    EXPECT_NE(f.body.find(R"(<path class="quvop-c4" d="M186.0,172.0 L288.3,172.0"/>)", mid),
              std::string::npos);
    EXPECT_NE(f.body.find(R"(<path class="quvop-d4" d="M297.3,172.0 L288.3,177.0 L288.3,167.0 Z"/>)", mid),
              std::string::npos);
}

// The dispatcher's helpers.
TEST(Probes, DispatcherHelpers) {
    EXPECT_EQ(json_number_lists(parse(R"([[1, "a", 2], []])")),
              (std::vector<std::vector<double>>{{1, 2}, {}}));
    EXPECT_FALSE(json_number_lists(parse(R"([[1], 2])")));
    EXPECT_EQ(haar_positions(8, {1, 2}), (Points{{1.5, 1}, {5.5, 2}}));
    EXPECT_FALSE(haar_positions(8, {1, 2, 3}));
    EXPECT_FALSE(haar_positions(8, {}));
    EXPECT_EQ(bin_value_labels({{1, -2, 2}, {2, 3, 0}}),
              (std::vector<std::string>{"X[1] = -2 + 2j", "X[2] = 3"}));
    std::vector<quvo::OutputValue> outs = {{"stability", parse(R"("stable")"), ""}};
    EXPECT_EQ(stability_text(std::nullopt, outs), "stable");
    EXPECT_EQ(stability_text(std::string("given"), outs), "given");
    EXPECT_FALSE(stability_text(std::nullopt, {}));
    EXPECT_EQ(db_at_fc_label(-3.0103), "-3.01 dB at fc");
    EXPECT_EQ(db_suffix_label(-3.0103), ", -3.01 dB");
}

// Headings and captions of the response figures, with the optional parts left out cleanly.
TEST(FilterFigures, HeadingsAndCaptions) {
    // An answer without a decibel gain: the heading leaves its part out instead of writing "nan dB".
    quvo::Answer ans;
    ans.outcome = "SOLVED";
    ans.si = {{"b", 0}, {"f", 1000}, {"fs", 8000}};
    ans.values = {{"magnitude", parse("0.5"), ""}, {"phase", parse("0.1"), ""}};
    const NamedInputs fr_inputs = {{"b", L({1, 1})}, {"f", F(1000)}, {"fs", F(8000)}};
    quvo::FigureContext ctx{
        pack_model(), "frequency_response", quvo::clone_inputs(fr_inputs), ans, std::nullopt, 0, 400,
        nullptr};
    std::vector<quvo::Figure> fr = pack_figures(ctx);
    ASSERT_EQ(fr.size(), 1u);
    EXPECT_NE(fr[0].svg.find("|H| = 0.5 at f = 1 kHz"), std::string::npos);
    EXPECT_EQ(fr[0].svg.find("nan"), std::string::npos);
    EXPECT_EQ(ctx.used, 101u);

    Drawn with_db = draw("frequency_response", fr_inputs);
    ASSERT_EQ(with_db.figures.size(), 1u);
    EXPECT_NE(with_db.figures[0].svg.find("|H| = 1.848 (5.333 dB) at f = 1 kHz"), std::string::npos);
    EXPECT_NE(with_db.figures[0].svg.find(R"(height="680")"), std::string::npos);

    Drawn dc = draw("dc_gain", {{"b", L({-2})}, {"a", L({1})}});
    ASSERT_EQ(dc.figures.size(), 1u);
    EXPECT_NE(dc.figures[0].svg.find(">DC gain -2<"), std::string::npos);
    EXPECT_NE(dc.figures[0].caption.find("returned DC gain -2 (6.021 dB)"), std::string::npos);

    Drawn gd = draw("group_delay", {{"b", L({1, 2, 3, 2, 1})}, {"f", F(500)}, {"fs", F(8000)}});
    ASSERT_EQ(gd.figures.size(), 1u);
    EXPECT_LE(gd.runs, 121u);
    EXPECT_NE(gd.figures[0].caption.find("b = [1, 2, 3, 2, 1] against frequency at fs = 8 kHz"),
              std::string::npos);
    // The comparison series is drawn; the chart shortens its legend name.
    EXPECT_NE(gd.figures[0].svg.find(">order-2 Butterworth"), std::string::npos);

    Drawn rc = draw("bilinear_rc_lowpass", {{"fc", F(1000)}, {"fs", F(8000)}});
    ASSERT_EQ(rc.figures.size(), 1u);
    EXPECT_LE(rc.runs, 82u);
    EXPECT_NE(rc.figures[0].caption.find("Marked: the gain at fc, -3."), std::string::npos)
        << rc.figures[0].caption;
    // Without runs left nothing can be probed: no points, no figure.
    EXPECT_TRUE(draw("bilinear_rc_lowpass", {{"fc", F(1000)}, {"fs", F(8000)}}, 400).figures.empty());
}

// The two slots of one id are independent: without the first, the second still comes, first in the list.
TEST(PoleFigures, SecondSlotWithoutTheFirst) {
    const NamedInputs inputs = {{"b", L({1, -1})}, {"a", L({1, -0.9})}};
    quvo::Answer ans = solve("poles_zeros", inputs);
    std::erase_if(ans.values, [](const quvo::OutputValue &o) { return o.symbol == "stability"; });
    quvo::FigureContext ctx{pack_model(), "poles_zeros", quvo::clone_inputs(inputs), ans, std::nullopt, 0,
                            400,          nullptr};
    EXPECT_EQ(slugs(pack_figures(ctx)), std::vector<std::string>{"poles-zeros-poles-2"});
}

// Requests whose figures once hid text off the canvas, drew labels over each other, put unlike units on
// one axis, or left out the last point of a line: every figure of the reply, the pack's and the
// engine's, renders with its texts on the canvas and apart.
TEST(FigureReplies, TextsOnTheCanvasAndApart) {
    struct Case {
        const char *key;
        const char *inputs;
    };
    const Case cases[] = {
        {"free_space_path_loss", R"({"d":"100 m","f":"2.4e9 Hz"})"},
        {"analytic_envelope", R"({"x":"1, 0, -1, 0"})"},
        {"dft_spectrum", R"({"x":"1, 2, 3, 4"})"},
        {"friis_received_power", R"({"Pt":"1 W","Gt_db":10,"Gr_db":5,"f":"2.4e9 Hz","d":"1000 m"})"},
        {"alias_frequency", R"({"f":"1e12 Hz","fs":"1e-12 Hz"})"},
        {"alias_frequency", R"({"f":"7000 Hz","fs":"10000 Hz"})"},
        {"step_response", R"({"b":"1","a":"1, -1.5","n":400})"},
        {"second_order_poles", R"({"a1":-1.2,"a2":0.5})"},
        {"reflection_from_vswr", R"({"vswr":2})"},
        {"cross_correlation", R"({"x":"0, 0, 1, 2, 1","y":"1, 2, 1"})"},
        {"butterworth_magnitude", R"({"N":3,"fc":"1000 Hz","f":"2000 Hz"})"},
        {"mqam_symbol_error", R"({"M":"1024","ebn0_db":10})"},
        {"fir_window_design", R"({"N":255,"fc":"1000 Hz","fs":"8000 Hz","window":"hamming"})"},
        {"exponential_pulse_spectrum", R"({"A":1,"tau":"0.001 s","f":"159.155 Hz"})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.inputs);
        std::vector<quvo::Figure> figs = figures_reply(c.key, c.inputs);
        ASSERT_FALSE(figs.empty());
        for (const quvo::Figure &f : figs) {
            figure_tests::expect_trustworthy(f);
            expect_renders(f);
        }
    }
}

// A value axis holds one unit: |Gamma| (a plain ratio) is not drawn beside the return and mismatch
// losses in dB.
TEST(FigureReplies, BarsOfOneUnit) {
    std::vector<quvo::Figure> figs = figures_reply("reflection_from_vswr", R"({"vswr":2})");
    std::size_t bars = 0;
    for (const quvo::Figure &f : figs) {
        if (f.kind != "bars")
            continue;
        ++bars;
        EXPECT_NE(f.svg.find(">Value (dB)<"), std::string::npos) << f.slug;
        EXPECT_EQ(f.svg.find(">gamma<"), std::string::npos) << f.slug;
    }
    EXPECT_GE(bars, 1u);
}

// The cross-correlation's peak lag jumps from 2 to -1 at the end of the axis: that last point is drawn
// (a zero-length segment with a dot), so the axis does not run to an empty value.
TEST(FigureReplies, LastPointOfAJumpIsDrawn) {
    std::vector<quvo::Figure> figs = figures_reply("cross_correlation", R"({"x":"0, 0, 1, 2, 1","y":"1, 2, 1"})");
    bool found = false;
    for (const quvo::Figure &f : figs) {
        if (f.title.find("Lag of the largest correlation") != 0 || f.title.find("entry 0 varies") == std::string::npos)
            continue;
        found = true;
        // The lone point at the right end of the box.
        EXPECT_NE(f.svg.find(R"(<circle class="quvop-d" cx="504.0")"), std::string::npos);
        EXPECT_NE(f.svg.find(" M504.0,"), std::string::npos);
    }
    EXPECT_TRUE(found);
}

// The longest signals the sample-by-sample figures take give replies under 1 MB: long series are
// thinned keeping their extremes.
TEST(FigureReplies, LongSignalsStaySmall) {
    std::string x;
    for (int i = 0; i < 65536; ++i)
        x += (i ? ", " : "") + std::to_string(i * 7919 % 201 - 100);
    const std::string cases[][2] = {
        {"impulse_response", R"({"b":"1","a":"1, -0.5","n":65536})"},
        {"moving_average", R"({"x":")" + x + R"(","M":3})"},
        {"iir_filter_output", R"({"b":"1","a":"1, -0.5","x":")" + x + R"("})"},
        {"signal_statistics", R"({"x":")" + x + R"("})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c[0]);
        quvo::set_pack_model_accessor(pack_model);
        const std::string request = R"({"key":")" + c[0] + R"(","inputs":)" + c[1] + R"(,"clock":false})";
        quvo::compute_json(request);
        const std::string reply = quvo::figures_json(request);
        EXPECT_LT(reply.size(), 1'000'000u);
        quvo::Json parsed = parse(reply);
        ASSERT_FALSE(parsed.as_array().empty());
        const quvo::Json &first = parsed.as_array()[0];
        EXPECT_TRUE(quvo::testing::render_svg(first.find("svg")->as_string(), 520, 700).ok);
    }
}

// The FIR response is drawn at enough frequencies to show its sidelobes: its largest stopband gain is
// within 1 dB of a dense evaluation of the same taps.
TEST(FirFigures, StopbandMatchesADenseEvaluation) {
    for (const char *window : {"rectangular", "hamming", "blackman"}) {
        SCOPED_TRACE(window);
        const quvo::Answer ans =
            solve("fir_window_design", {{"N", I(255)}, {"fc", F(1000)}, {"fs", F(8000)}, {"window", T(window)}});
        std::optional<std::vector<double>> h = quvo::output_numbers(ans.values, "h");
        ASSERT_TRUE(h);
        auto stopband_peak = [&](const std::vector<double> &freqs) {
            double peak = -1e300;
            for (const auto &[f, db] : tap_gain_db(*h, freqs, 8000, -300))
                if (f >= 1300 && std::isfinite(db))
                    peak = std::max(peak, db);
            return peak;
        };
        std::vector<double> dense;
        for (int k = 0; k <= 40000; ++k)
            dense.push_back(k * 0.1);
        const double drawn = stopband_peak(response_grid(255, 8000));
        EXPECT_NEAR(drawn, stopband_peak(dense), 1.0);
        EXPECT_EQ(response_grid(255, 8000).size(), 1021u);
    }
}

} // namespace
} // namespace sigproc
