// The filter-order, pulse and line spectrum, wave, link budget, noise cascade and coax figures: what
// each draws from the model's answers, the runs it makes, and when it draws nothing.
#include "figures_test_support.hpp"
#include "figures/figures_comm.hpp"
#include "figures/figures_kit.hpp"

#include <quvo/figures.hpp>
#include <sigproc/pack.hpp>

#include <svg_render.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace sigproc {
namespace {

using quvo::InputValue;
using quvo::NamedInputs;

using figure_tests::count;

// "for n = 0 to N" of the FM caption.
std::string fmt_n0(std::uint64_t n) {
    // N is both the highest order drawn and the number of runs, since the callers pass the
    // expected run count.
    return "for n = 0 to " + std::to_string(n) + " (n = 0 is the carrier)";
}

// Short form for the many substring checks on SVG and caption text; an empty part is found in any
// text, so a row with an empty caption_part checks nothing there.
bool has(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Numeric inputs are given as plain floats in base units, for example 0.001 for a millisecond.
InputValue num(double v) {
    return InputValue::from_float(v);
}

InputValue text(const char *v) {
    return InputValue::from_text(v);
}

using figure_tests::solve;

// One figure slot drawn for a solved answer, with the nested runs it made.
struct Drawn {
    std::optional<quvo::Figure> figure;
    std::uint64_t runs = 0;
};

// Takes the answer apart from the inputs, so a test can pass an altered answer and see which of
// the two the figure reads. The used argument is the number of runs already spent before drawing.
Drawn draw_answer(const std::string &key, const NamedInputs &inputs, const quvo::Answer &ans,
                  std::uint64_t used = 0) {
    // The limit is 400 runs, so a call with used = 399 leaves a single run to the figure.
    quvo::FigureContext ctx{pack_model(), key,    quvo::clone_inputs(inputs), ans, std::nullopt, used,
                            400,          nullptr};
    // The slot itself must come back even when nothing is drawn; an undrawn figure is an empty
    // optional inside it.
    std::vector<std::optional<quvo::Figure>> slots = comm_figures(ctx);
    EXPECT_EQ(slots.size(), 1u) << key;
    Drawn d;
    if (!slots.empty())
        d.figure = std::move(slots[0]);
    // The context counts on from the starting value, so the difference is what this figure alone
    // spent.
    d.runs = ctx.used - used;
    if (d.figure) {
        SCOPED_TRACE(d.figure->slug);
        // A coordinate computed from a bad value would show up as text in the SVG. The two inf
        // patterns include the quote of an attribute, so ordinary words containing "inf" do not
        // trip them.
        EXPECT_FALSE(has(d.figure->svg, "NaN"));
        EXPECT_FALSE(has(d.figure->svg, "inf\""));
        EXPECT_FALSE(has(d.figure->svg, "=\"inf"));
        quvo::testing::SvgRender r = quvo::testing::render_svg(d.figure->svg, 520, 700);
        EXPECT_TRUE(r.ok) << r.error;
    }
    return d;
}

// The consistent case: the answer is solved from the same inputs the figure receives.
Drawn draw(const std::string &key, const NamedInputs &inputs, std::uint64_t used = 0) {
    return draw_answer(key, inputs, solve(key, inputs), used);
}

// The SI entry of a symbol replaced, as an answer inconsistent with its inputs would carry it.
quvo::Answer with_si(quvo::Answer ans, const std::string &symbol, double value) {
    // The answer is taken by value, so the caller's copy stays whole for further checks. A symbol
    // that is not in the list changes nothing and raises no failure, so the spelling must match.
    for (quvo::SiEntry &e : ans.si)
        if (e.symbol == symbol)
            e.value = value;
    return ans;
}

// Does the same for a returned output, which is held as JSON rather than as a bare double.
quvo::Answer with_output(quvo::Answer ans, const std::string &symbol, double value) {
    for (quvo::OutputValue &v : ans.values)
        if (v.symbol == symbol)
            v.value = quvo::Json::number(value);
    return ans;
}

// The names of a kit legend, in the order they are drawn.
void expect_in_order(std::string_view svg, const std::vector<std::string> &parts) {
    // The search resumes one character after the start of the last match, so a repeated part needs
    // a second occurrence. The ASSERT leaves this helper alone; the calling test carries on.
    std::size_t at = 0;
    for (const std::string &p : parts) {
        std::size_t pos = svg.find(p, at);
        ASSERT_NE(pos, std::string::npos) << p;
        at = pos + 1;
    }
}

// The arguments are passband edge, stopband edge, ripple and attenuation. The digital capability
// also needs fs, which its tests append.
NamedInputs order_inputs(double fp, double fstop, double rp, double as) {
    return {{"fp", num(fp)}, {"fstop", num(fstop)}, {"Rp", num(rp)}, {"As", num(as)}};
}

TEST(CommOrderFigures, FrequencyUnit) {
    struct Row {
        double r;
        double scale;
        const char *unit;
    };
    // The kilohertz unit starts at 1e4, not 1e3, so 9999.999 still reads in Hz, while MHz and GHz
    // start at 1e6 and 1e9. GHz is the last step, and NaN falls back to Hz.
    const Row rows[] = {{0, 1, "Hz"},      {9999.999, 1, "Hz"}, {1e4, 1e3, "kHz"},  {999999, 1e3, "kHz"},
                        {1e6, 1e6, "MHz"}, {1e9, 1e9, "GHz"},   {1e15, 1e9, "GHz"}, {std::nan(""), 1, "Hz"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.r);
        // The scale is the divisor that goes with the unit: 20000 Hz with scale 1e3 reads as 20
        // kHz.
        auto [scale, unit] = frequency_unit(row.r);
        EXPECT_EQ(scale, row.scale);
        EXPECT_EQ(unit, row.unit);
    }
}

// Curves in legend order (the first drawn in style 0), the x unit, and one run per grid value and curve.
TEST(CommOrderFigures, CurvesUnitsAndRuns) {
    // The absent text must not occur in the SVG. Labels are compared with their surrounding angle
    // brackets, so a partial match does not count.
    struct Row {
        const char *key;
        NamedInputs inputs;
        std::vector<std::string> legend;
        const char *absent;
        const char *x_title;
        const char *heading;
        const char *caption_part;
        std::uint64_t runs;
    };
    NamedInputs digital = order_inputs(1000, 2000, 1, 40);
    digital.emplace_back("fs", num(10000));
    // Here fs/2 is 10 kHz, the value at which frequency_unit changes to kHz; with fs = 10 kHz it
    // is 5 kHz and the axis stays in Hz.
    NamedInputs digital_khz = order_inputs(1000, 2000, 1, 40);
    digital_khz.emplace_back("fs", num(20000));
    // The expected runs are curves times grid values: 3 x 60 = 180 and 2 x 60 = 120 for the fstop
    // sweeps, 2 x 41 = 82 for the As sweeps. A low-pass sweep goes from 1.1 fp to 5 fp, a
    // high-pass one from fp/5 to fp/1.1, so fp = 2 kHz gives 400 Hz to 1.818 kHz. The digital
    // sweep stops at 0.985 fs/2, which is 4.925 kHz for fs = 10 kHz.
    const Row rows[] = {
        {"butterworth_order_analog",
         order_inputs(1000, 2000, 1, 40),
         {"As = 20 dB", "As = 40 dB (yours)", "As = 60 dB"},
         "As = 40 dB<",
         "Stopband edge fstop (Hz)",
         "lowpass, fp = 1 kHz: order 8",
         "for fstop from 1.1 kHz to 5 kHz",
         180},
        // As - 20 lies within the ripple: no curve for it.
        {"butterworth_order_analog",
         order_inputs(10000, 20000, 1, 15),
         {"As = 15 dB (yours)", "As = 35 dB"},
         "As = -5 dB",
         "Stopband edge fstop (kHz)",
         "lowpass, fp = 10 kHz: order",
         "",
         120},
        {"butterworth_order_analog",
         order_inputs(2000, 1000, 1, 40),
         {"As = 20 dB", "As = 40 dB (yours)", "As = 60 dB"},
         "lowpass",
         "Stopband edge fstop (Hz)",
         "highpass, fp = 2 kHz: order",
         "for fstop from 400 Hz to 1.818 kHz",
         180},
        {"butterworth_order_digital",
         digital,
         {"digital (yours)", "analog"},
         ">fs/2<",
         "Stopband edge fstop (Hz)",
         "fs = 10 kHz: order",
         "moves from 1.1 kHz to 4.925 kHz",
         120},
        {"butterworth_order_digital",
         digital_khz,
         {"digital (yours)", "analog"},
         ">fs/2<",
         "Stopband edge fstop (kHz)",
         "fs = 20 kHz: order",
         "bilinear transform at fs = 20 kHz",
         120},
        {"chebyshev1_order_analog",
         order_inputs(1000, 2000, 1, 40),
         {"Chebyshev type I (yours)", "Butterworth"},
         "(Hz)",
         "Stopband attenuation As (dB)",
         "As = 40 dB: order",
         "As grows from 10 to 90 dB",
         82},
        {"chebyshev1_order_analog",
         order_inputs(1000, 1100, 3, 100),
         {"Chebyshev type I (yours)", "Butterworth"},
         "(Hz)",
         "Stopband attenuation As (dB)",
         "As = 100 dB: order",
         "As grows from 10 to 105 dB",
         82},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.key) + " " + row.heading);
        Drawn d = draw(row.key, row.inputs);
        // ASSERT guards the dereference below and ends the whole table at the first figure that is
        // missing.
        ASSERT_TRUE(d.figure);
        const quvo::Figure &f = *d.figure;
        EXPECT_EQ(f.kind, "order");
        EXPECT_EQ(d.runs, row.runs);
        std::vector<std::string> names;
        // The brackets make a name match a complete text element: ">analog<" cannot be found
        // inside a longer label.
        for (const std::string &n : row.legend)
            names.push_back(">" + n + "<");
        expect_in_order(f.svg, names);
        // For the first row this proves that the user's curve is not listed a second time without
        // its "(yours)" suffix.
        EXPECT_FALSE(has(f.svg, row.absent));
        EXPECT_TRUE(has(f.svg, std::string(">") + row.x_title + "<"));
        EXPECT_TRUE(has(f.svg, std::string(">") + row.heading));
        EXPECT_TRUE(has(f.caption, row.caption_part)) << f.caption;
        EXPECT_TRUE(has(f.svg, ">Minimum order<"));
        // The legend's keys and curves take the styles of their positions.
        EXPECT_EQ(count(f.svg, R"(class="quvop-b")"), 1u);
        EXPECT_EQ(count(f.svg, R"(<path class="quvop-c" d=)"), 1u);
        // Each row has at least two curves, so the second style is expected throughout the table.
        EXPECT_EQ(count(f.svg, R"(<path class="quvop-c2" d=)"), 1u);
        // One marker stands for the user's own design point, however many curves there are.
        EXPECT_EQ(count(f.svg, R"(class="quvop-m")"), 1u);
    }
}

TEST(CommOrderFigures, TitlesAndCaptions) {
    // The order follows from log10((10^4 - 1) / (10^0.1 - 1)) / (2 log10 2), which is about 7.62
    // for these inputs and rounds up to 8.
    Drawn d = draw("butterworth_order_analog", order_inputs(1000, 2000, 1, 40));
    ASSERT_TRUE(d.figure);
    EXPECT_EQ(d.figure->title, "Butterworth order for a transition band");
    EXPECT_TRUE(
        has(d.figure->caption,
            "The smallest Butterworth order (lowpass) meeting a passband edge fp = 1 kHz with at most Rp = "
            "1 dB ripple"))
        << d.figure->caption;
    EXPECT_TRUE(has(d.figure->caption, "Marked: fstop = 2 kHz, As = 40 dB, order 8."));
    Drawn c = draw("chebyshev1_order_analog", order_inputs(1000, 2000, 1, 40));
    ASSERT_TRUE(c.figure);
    EXPECT_EQ(c.figure->title, "Chebyshev against Butterworth: order needed");
    // The inputs are built in a lambda called on the spot, since fs has to be appended to the
    // common four.
    Drawn g = draw("butterworth_order_digital", [] {
        NamedInputs in = order_inputs(1000, 2000, 1, 40);
        in.emplace_back("fs", num(10000));
        return in;
    }());
    ASSERT_TRUE(g.figure);
    EXPECT_EQ(g.figure->title, "Digital against analog Butterworth order");
}

// Missing values, an empty digital grid and a spent run budget leave the figure out.
TEST(CommOrderFigures, NothingDrawn) {
    const NamedInputs analog = order_inputs(1000, 2000, 1, 40);
    // One good answer serves as the base, and the checks below spoil one thing at a time.
    const quvo::Answer ans = solve("butterworth_order_analog", analog);
    quvo::Answer no_type = ans;
    // The inputs stay complete here, so an empty figure shows that the type is read from the
    // answer's outputs.
    std::erase_if(no_type.values, [](const quvo::OutputValue &v) { return v.symbol == "type"; });
    EXPECT_FALSE(draw_answer("butterworth_order_analog", analog, no_type).figure);
    EXPECT_FALSE(draw_answer("butterworth_order_analog", analog,
                             with_si(ans, "Rp", std::numeric_limits<double>::infinity()))
                     .figure);
    // Only one run is left: no curve keeps two points.
    Drawn spent = draw_answer("butterworth_order_analog", analog, ans, 399);
    EXPECT_FALSE(spent.figure);
    // The run that was made still counts, although its single point was thrown away with the
    // figure.
    EXPECT_EQ(spent.runs, 1u);

    // A low-pass design with both edges at or past 0.985 fs/2 has no grid to sweep.
    NamedInputs digital = order_inputs(1000, 2000, 1, 40);
    // For fs = 10 kHz the limit is 0.985 x 5000 = 4925 Hz, so the edges 4950 and 4990 set below
    // both lie past it.
    digital.emplace_back("fs", num(10000));
    const quvo::Answer dans = solve("butterworth_order_digital", digital);
    Drawn empty =
        draw_answer("butterworth_order_digital", digital, with_si(with_si(dans, "fp", 4950), "fstop", 4990));
    EXPECT_FALSE(empty.figure);
    // The empty grid is noticed before the model is asked, so nothing is taken from the budget.
    EXPECT_EQ(empty.runs, 0u);
}

// When every run of the user's digital curve fails, the analog one takes style 0 and the only legend
// entry: the given fs here is one the capability refuses, while the answer read by the figure is whole.
TEST(CommOrderFigures, FirstCurveMissing) {
    // Two sets of inputs are needed: this one solves, while the refused one has fs = 100 Hz, whose
    // half lies far below the 1 kHz passband edge. The nested runs start from the refused set.
    NamedInputs digital = order_inputs(1000, 2000, 1, 40);
    digital.emplace_back("fs", num(10000));
    const quvo::Answer ans = solve("butterworth_order_digital", digital);
    NamedInputs refused = order_inputs(1000, 2000, 1, 40);
    refused.emplace_back("fs", num(100));
    Drawn d = draw_answer("butterworth_order_digital", refused, ans);
    ASSERT_TRUE(d.figure);
    // Refused runs cost as much as successful ones: 60 for the lost digital curve and 60 for the
    // analog one.
    EXPECT_EQ(d.runs, 120u);
    EXPECT_FALSE(has(d.figure->svg, ">digital (yours)<"));
    EXPECT_TRUE(has(d.figure->svg, ">analog<"));
    EXPECT_EQ(count(d.figure->svg, R"(class="quvop-b")"), 1u);
    EXPECT_EQ(count(d.figure->svg, R"(<path class="quvop-c" d=)"), 1u);
    // Style 1 must stay unused, which shows that styles go by the curves actually kept and not by
    // their planned places.
    EXPECT_EQ(count(d.figure->svg, R"(<path class="quvop-c2" d=)"), 0u);
}

// ---- Pulse, line and sampled spectra ----

TEST(CommSpectrumFigures, ExponentialPulse) {
    // The frequency is 1/(2π tau), so 2π f tau = 1. The magnitude is then A tau / √2 = 0.0007071
    // and the phase -π/4 = -0.7854 rad, the two values checked below.
    const NamedInputs inputs = {{"A", num(1)}, {"tau", num(0.001)}, {"f", num(159.155)}};
    Drawn d = draw("exponential_pulse_spectrum", inputs);
    ASSERT_TRUE(d.figure);
    // The 61 runs cover four decades, from f/100 to 100 f.
    EXPECT_EQ(d.runs, 61u);
    EXPECT_EQ(d.figure->kind, "spectrum");
    EXPECT_EQ(d.figure->title, "Spectrum of a decaying exponential pulse");
    EXPECT_TRUE(has(d.figure->svg, R"(height="680")"));
    EXPECT_TRUE(has(d.figure->svg, "|X| = 0.0007071 at f = 159.2 Hz"));
    EXPECT_TRUE(has(d.figure->svg, ">-0.7854 rad<"));
    EXPECT_TRUE(has(d.figure->caption, "with A = 1, τ = 1 ms, from f/100 to 100 f (61 runs of the model"))
        << d.figure->caption;

    // The answer is solved once and reused, first with f set to 0 and then unchanged with one run
    // left.
    const quvo::Answer ans = solve("exponential_pulse_spectrum", inputs);
    Drawn no_f = draw_answer("exponential_pulse_spectrum", inputs, with_si(ans, "f", 0));
    EXPECT_FALSE(no_f.figure);
    // A range built from f/100 to 100 f is empty at f = 0, so the figure gives up before its first
    // run.
    EXPECT_EQ(no_f.runs, 0u);
    // One run left gives one point: not a curve.
    EXPECT_FALSE(draw_answer("exponential_pulse_spectrum", inputs, ans, 399).figure);
}

// The range reaches five first nulls (or 1.1 |f|), its unit follows the range, and at most ten null
// lines are drawn, only the first labelled.
TEST(CommSpectrumFigures, RectPulse) {
    struct Row {
        double f;
        double tau;
        const char *unit;
        const char *last_tick;
        std::size_t null_lines;
        const char *caption_part;
    };
    // With tau = 1 ms the first null is 1/tau = 1 kHz and the range ends at 5 kHz, beyond 1.1 x 3
    // kHz. For f = 20 kHz the other rule wins: 1.1 x 20 = 22 kHz, which would hold 22 nulls, so
    // the cap of ten applies.
    const Row rows[] = {
        {0, 0.001, "Hz", ">5000<", 5, "from 0 to 5 kHz (201 runs of the model)"},
        {-3000, 0.001, "Hz", ">5000<", 5, "Marked: f = -3 kHz"},
        {250, 0.0001, "kHz", ">50<", 5, "returned first null 10 kHz (dashed)"},
        {20000, 0.001, "kHz", ">20<", 10, "from 0 to 22 kHz"},
        {0, 1e-6, "MHz", ">5<", 5, "first null 1 MHz"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.f);
        // The capability takes f >= 0; the figure reads |f| for its range from the answer it is given.
        const NamedInputs inputs = {{"A", num(2)}, {"tau", num(row.tau)}, {"f", num(std::fabs(row.f))}};
        // Solving with |f| and then restoring the signed value gives an answer the capability
        // itself would not return, which is how the negative row is reached.
        Drawn d = draw_answer("rect_pulse_spectrum", inputs,
                              with_si(solve("rect_pulse_spectrum", inputs), "f", row.f));
        ASSERT_TRUE(d.figure);
        const quvo::Figure &f = *d.figure;
        EXPECT_EQ(d.runs, 201u);
        EXPECT_EQ(f.title, "Spectrum of a rectangular pulse");
        EXPECT_TRUE(has(f.svg, std::string(">Frequency (") + row.unit + ")<"));
        EXPECT_TRUE(has(f.svg, row.last_tick));
        // The null lines are recognised by this dash pattern, so the count depends on nothing else
        // in the figure using it.
        EXPECT_EQ(count(f.svg, R"(stroke-dasharray="5 4")"), row.null_lines);
        EXPECT_EQ(count(f.svg, ">first null<"), 1u);
        EXPECT_TRUE(has(f.caption, row.caption_part)) << f.caption;
    }
}

// The Mend: the ceiling saturates and so does the + 4, so a huge or infinite beta gives 30 line pairs.
TEST(CommSpectrumFigures, FmLinePairs) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        double beta;
        std::int64_t pairs;
    };
    // The rule is ceil(beta) + 4 held between 6 and 30: 2.01 gives 3 + 4 = 7, 25.01 gives 26 + 4 =
    // 30, and 0.5 gives 5, raised to 6. Negative values and NaN land on the lower bound.
    const Row rows[] = {{0.5, 6}, {0, 6},      {2, 6},    {2.01, 7},   {25, 29},  {25.01, 30},
                        {40, 30}, {1e300, 30}, {inf, 30}, {-1e300, 6}, {-inf, 6}, {std::nan(""), 6}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.beta);
        EXPECT_EQ(fm_line_pairs(row.beta), row.pairs);
    }
}

TEST(CommSpectrumFigures, FmSpectrum) {
    struct Row {
        double df;
        std::uint64_t runs;
        const char *unit;
        const char *lines;
        bool carson; // the Carson lines lie within ±(N + 0.8) fm
    };
    // The index beta = df/fm is 0.5 in the first row and 40 in the second, hence 6 and 30 pairs.
    // The Carson edge lies at df + fm: 22.5 kHz is inside 6.8 x 15 = 102 kHz, but 615 kHz is
    // outside 30.8 x 15 = 462 kHz.
    const Row rows[] = {
        {7500, 6, "kHz", "(J0 = 0.9385, J1 = 0.2423, J2 = 0.0306, J3 = 0.002564, J4 = 0.0001607)", true},
        {600000, 30, "kHz", "(J0 = 0.007367, J1 = 0.126, J2 = -0.001065, J3 = -0.1261, J4 = -0.01786)",
         false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.df);
        Drawn d = draw("fm_spectrum", {{"df", num(row.df)}, {"fm", num(15000)}});
        ASSERT_TRUE(d.figure);
        const quvo::Figure &f = *d.figure;
        EXPECT_EQ(d.runs, row.runs);
        EXPECT_EQ(f.title, "FM line spectrum and Carson bandwidth");
        // The carrier and a pair per run.
        EXPECT_EQ(count(f.svg, R"(r="3.6")"), 2 * row.runs + 1);
        EXPECT_TRUE(has(f.caption, fmt_n0(row.runs))) << f.caption;
        EXPECT_TRUE(has(f.caption, row.lines)) << f.caption;
        // The caption stops at J4 even though more orders are drawn, which keeps its length fixed.
        EXPECT_FALSE(has(f.caption, "J5 ="));
        EXPECT_TRUE(has(f.svg, std::string(">Offset from the carrier (") + row.unit + ")<"));
        EXPECT_EQ(has(f.svg, ">Carson<"), row.carson);
        // Either both edges of the band are drawn or neither is.
        EXPECT_EQ(count(f.svg, R"(stroke-dasharray="5 4")"), row.carson ? 2u : 0u);
        EXPECT_TRUE(has(f.svg, ">carrier |J0| = "));
    }
}

TEST(CommSpectrumFigures, Periodogram) {
    // The samples repeat every four, so the peak sits at fs/4 = 2 Hz. Eight samples give 8/2 + 1 =
    // 5 frequencies, 0 to 4 Hz.
    const NamedInputs inputs = {{"x", InputValue::from_text("1, 0, -1, 0, 1, 0, -1, 0")}, {"fs", num(8)}};
    const quvo::Answer ans = solve("periodogram", inputs);
    Drawn d = draw_answer("periodogram", inputs, ans);
    ASSERT_TRUE(d.figure);
    // The answer already carries the whole spectrum, so nothing is run again.
    EXPECT_EQ(d.runs, 0u);
    EXPECT_TRUE(has(d.figure->svg, ">peak at 2 Hz<"));
    EXPECT_TRUE(has(d.figure->svg, ">samples x[n]<"));
    EXPECT_TRUE(has(d.figure->caption, "The 8 samples x = [1, 0, -1, 0, 1, 0, -1, 0] at fs = 8 Hz (top)"));
    EXPECT_TRUE(
        has(d.figure->caption, ": 5 frequencies from 0 to fs/2. Marked: the returned peak frequency 2 Hz."))
        << d.figure->caption;
    // A peak that is none of the returned frequencies has nothing to mark.
    EXPECT_FALSE(draw_answer("periodogram", inputs, with_output(ans, "peak_frequency", 2 + 1e-6)).figure);
    // The peak is matched to the returned frequencies with a tolerance: an offset of 1e-9 still
    // finds its line, while 1e-6 does not.
    EXPECT_TRUE(draw_answer("periodogram", inputs, with_output(ans, "peak_frequency", 2 + 1e-9)).figure);

    // The two lengths sit on either side of the limit: 2048 samples are drawn and 2049 are not.
    for (std::size_t n : {2048u, 2049u}) {
        SCOPED_TRACE(n);
        std::vector<double> x(n);
        // Continues the same pattern 1, 0, -1, 0 at full length, so the signal keeps a clear peak.
        for (std::size_t i = 0; i < n; ++i)
            x[i] = i % 4 == 0 ? 1.0 : i % 4 == 2 ? -1.0 : 0.0;
        EXPECT_EQ(draw("periodogram", {{"x", InputValue::from_json(json_number_list(x))}, {"fs", num(8)}})
                      .figure.has_value(),
                  n == 2048);
    }
}

// ---- Waves ----

TEST(CommWaveFigures, Harmonics) {
    struct Row {
        const char *waveform;
        std::int64_t n;
        std::uint64_t runs;
        const char *last_label;
        const char *heading;
        const char *caption_part;
    };
    // Three waveforms with 11 harmonics make 33 bars, and the user's own comes from the answer,
    // leaving 32 runs. For n = 40 the bars stop at 25 and none is the user's, so 3 x 25 = 75 runs
    // are needed. The square's third harmonic is 4A/(3π) = 0.8488 for A = 2.
    const Row rows[] = {
        {"square", 3, 32, ">11<", ">square, harmonic 3: 0.8488<", "(harmonics 1 to 11, each a run"},
        {"triangle", 11, 32, ">11<", ">triangle, harmonic 11: ", "Your harmonic: triangle n = 11"},
        // The user's harmonic lies past the bars: every bar is a run.
        {"square", 40, 75, ">25<", ">square, harmonic 40: ", "Your harmonic: square n = 40, amplitude"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.heading);
        Drawn d = draw("fourier_series_harmonic",
                       {{"waveform", text(row.waveform)}, {"A", num(2)}, {"n", InputValue::from_int(row.n)}});
        ASSERT_TRUE(d.figure);
        const quvo::Figure &f = *d.figure;
        EXPECT_EQ(d.runs, row.runs);
        EXPECT_EQ(f.kind, "harmonics");
        EXPECT_EQ(f.title, "Harmonic content of square, triangle and sawtooth waves");
        EXPECT_TRUE(has(f.svg, row.last_label));
        EXPECT_TRUE(has(f.svg, row.heading));
        EXPECT_TRUE(has(f.svg, std::string(">") + row.waveform + " (yours)<"));
        // The mark belongs to the chosen waveform and must not appear on the other two.
        EXPECT_EQ(count(f.svg, "(yours)<"), 1u);
        EXPECT_TRUE(has(f.caption, row.caption_part)) << f.caption;
        EXPECT_TRUE(has(f.caption, "A = 2 (harmonics 1 to"));
        // The fundamental of the square wave is 4A/π = 8/π = 2.546.
        EXPECT_TRUE(has(f.caption, ". square: fundamental 2.546; triangle: fundamental ")) << f.caption;
    }
}

TEST(CommWaveFigures, SineFrame) {
    // The capability takes a positive peak; the figure draws whatever sign its answer carries.
    const NamedInputs inputs = {{"Vp", num(2)}};
    // The sign is changed in the answer after solving, since the capability would not accept it as
    // an input.
    Drawn d = draw_answer("sine_rms", inputs, with_si(solve("sine_rms", inputs), "Vp", -2));
    ASSERT_TRUE(d.figure);
    const std::string &svg = d.figure->svg;
    EXPECT_EQ(d.runs, 0u);
    EXPECT_EQ(d.figure->title, "A sine wave: peak, RMS and average");
    // y from -2.3 to 2.3 over 278..66 px (the legend takes the top): zero at 172, -2 V at 264.2; the sine
    // starts downward.
    EXPECT_TRUE(has(svg, R"(<path class="quvop-c4" stroke-dasharray="5 4" d="M96.0,264.2 L504.0,264.2"/>)"));
    // Two periods take 240 steps across 408 px, 1.7 px a step. The first step is 2 sin(2π/120) =
    // 0.105 V below zero, about 4.8 px, hence y = 176.8.
    EXPECT_TRUE(has(svg, R"(<path class="quvop-c" d="M96.0,172.0 L97.7,176.8 )"));
    // This curve is told apart from the other dashed lines by its class together with its 6 4
    // dash.
    const std::string head = R"(<path class="quvop-c3" stroke-dasharray="6 4" d=")";
    const std::size_t at = svg.find(head);
    ASSERT_NE(at, std::string::npos);
    // Cuts out the path data up to the closing quote of the attribute.
    const std::string path = svg.substr(at + head.size(), svg.find('"', at + head.size()) - at - head.size());
    std::size_t points = 0;
    // A comma stands before the y of a point, and stod stops at the following space. SVG y grows
    // downward, so at most 172 means on or above the zero line.
    for (std::size_t comma = path.find(','); comma != std::string::npos; comma = path.find(',', comma + 1)) {
        EXPECT_LE(std::stod(path.substr(comma + 1)), 172.0);
        ++points;
    }
    // 240 steps have 241 ends; the count also proves that the loop above really looked at points.
    EXPECT_EQ(points, 241u);
    EXPECT_TRUE(has(svg, ">-Vp, Vpp = "));
    EXPECT_TRUE(has(d.figure->caption, "A sinusoid of peak Vp = -2 V (input) over two periods"));
}

// ---- Links and lines ----

TEST(CommRfFigures, LinkBudget) {
    const NamedInputs inputs = {
        {"Pt", num(1)}, {"Gt_db", num(10)}, {"Gr_db", num(5)}, {"f", num(2.4e9)}, {"d", num(1000)}};
    // The answer is kept for the checks at the end, where its d becomes 1011.6 m. That shifts the
    // path loss by 20 log10(1.0116), about 0.1 dB, which is already enough for the figure to be
    // dropped.
    const quvo::Answer ans = solve("friis_received_power", inputs);
    Drawn d = draw_answer("friis_received_power", inputs, ans);
    ASSERT_TRUE(d.figure);
    const quvo::Figure &f = *d.figure;
    EXPECT_EQ(d.runs, 2u);
    EXPECT_EQ(f.kind, "budget");
    EXPECT_EQ(f.title, "Link budget: from transmitter to receiver");
    // The levels add up from left to right: 30 dBm, plus 10 is 40, minus 100.05 is -60.05, plus 5
    // is -55.05 dBm. The heading comes first in the SVG and the 1 mW reference label last.
    expect_in_order(f.svg, {">received -55.05 dBm = 3.125 nW<", ">30 dBm<", ">40 dBm<", ">-60.05 dBm<",
                            ">-55.05 dBm<", ">0 dBm = 1 mW<"});
    EXPECT_TRUE(has(f.caption,
                    "Pt = 1 W = 30 dBm, transmit gain 10 dBi, path loss 100.1 dB at d = 1 km and f = "
                    "2.4 GHz"))
        << f.caption;

    // Levels all below 0 dBm still reach the 1 mW line.
    NamedInputs weak = quvo::clone_inputs(inputs);
    // Pt is changed by position, so it must stay the first input. 1e-6 W is -30 dBm, and the
    // highest level is then -20 dBm.
    weak[0].second = num(1e-6);
    Drawn low = draw("friis_received_power", weak);
    ASSERT_TRUE(low.figure);
    EXPECT_TRUE(has(low.figure->svg, ">0 dBm = 1 mW<"));

    // A path loss other than the one the answer used does not add up; a refused run leaves no figure.
    EXPECT_FALSE(draw_answer("friis_received_power", inputs, with_si(ans, "d", 1011.6)).figure);
    // The figure needs two runs and has one left; a partly known budget is not drawn.
    EXPECT_FALSE(draw_answer("friis_received_power", inputs, ans, 399).figure);
}

TEST(CommRfFigures, NoiseCascade) {
    struct Row {
        const char *nf;
        const char *gain;
        bool drawn;
        std::uint64_t runs;
        std::size_t bars;
    };
    // Builds the list "3, 3, ..." with 17 stages for the row that must give no figure and spend no
    // runs.
    std::string seventeen;
    for (int i = 0; i < 17; ++i)
        seventeen += i ? ", 3" : "3";
    // The rows keep pointers into seventeen, so it must not be changed or destroyed while they are
    // in use. A cascade of n stages costs n - 1 runs, because the full cascade is already in the
    // answer.
    const Row rows[] = {
        {"3", "10", true, 0, 1},
        {"2, 6, 10", "15, 20, 10", true, 2, 3},
        {seventeen.c_str(), seventeen.c_str(), false, 0, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.nf);
        Drawn d = draw("noise_figure_cascade", {{"nf_db", text(row.nf)}, {"gain_db", text(row.gain)}});
        ASSERT_EQ(d.figure.has_value(), row.drawn);
        EXPECT_EQ(d.runs, row.runs);
        // The row without a figure has been checked in full by now.
        if (!d.figure)
            continue;
        const std::string &svg = d.figure->svg;
        EXPECT_EQ(d.figure->title, "Noise-figure cascade stage by stage");
        // Only the last bar, the whole cascade, is highlighted.
        EXPECT_EQ(count(svg, R"(<rect class="quvop-b" x=)"), 1u);
        EXPECT_EQ(count(svg, R"(<rect class="quvop-b4" x=)"), row.bars - 1);
        EXPECT_TRUE(has(svg, ">after " + std::to_string(row.bars) + "<"));
        EXPECT_TRUE(has(svg, ">cascade noise figure "));
    }
    Drawn three =
        draw("noise_figure_cascade", {{"nf_db", text("2, 6, 10")}, {"gain_db", text("15, 20, 10")}});
    ASSERT_TRUE(three.figure);
    EXPECT_TRUE(has(three.figure->caption,
                    "Friis noise cascade of 3 stages with noise figures [2, 6, 10] dB and "
                    "gains [15, 20, 10] dB (inputs)"));
    // A stage the run limit refuses leaves no figure.
    const NamedInputs inputs = {{"nf_db", text("2, 6, 10")}, {"gain_db", text("15, 20, 10")}};
    // Three stages need two runs, so with one left the second is refused and the bars already
    // computed are given up too.
    EXPECT_FALSE(
        draw_answer("noise_figure_cascade", inputs, solve("noise_figure_cascade", inputs), 399).figure);
}

TEST(CommRfFigures, CoaxSection) {
    struct Row {
        double big_d;
        double d;
        std::optional<double> er;
        const char *inner;
        const char *d_label;
        const char *er_text;
        const char *caption_part;
    };
    // The inner radius is 120 px times d/D: 0.001/0.0035 gives 34.3 px, while 0.01 gives 1.2 px,
    // raised to 2. The label stands 26 px above the conductor: 180 - 34.3 - 26 = 119.7.
    const Row rows[] = {
        // d/D = 0.01: the inner conductor keeps 2 px and its label sits at y 152.
        {0.1, 0.001, std::nullopt, R"(<circle class="quvop-kd" cx="170" cy="180" r="2.0"/>)",
         R"(y="152.0" text-anchor="middle">d = 1 mm<)", ">dielectric εr = 1<", "dielectric εr = 1 (inputs)"},
        {0.0035, 0.001, 2.25, R"(<circle class="quvop-kd" cx="170" cy="180" r="34.3"/>)",
         R"(y="119.7" text-anchor="middle">d = 1 mm<)", ">dielectric εr = 2.25<",
         "D = 3.5 mm, dielectric εr = 2.25 (inputs)"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.big_d);
        // er is left out when the row has none, and the figure must then show the value 1 as its
        // dielectric.
        NamedInputs inputs = {{"D", num(row.big_d)}, {"d", num(row.d)}};
        if (row.er)
            inputs.emplace_back("er", num(*row.er));
        Drawn d = draw("coax_impedance", inputs);
        ASSERT_TRUE(d.figure);
        const std::string &svg = d.figure->svg;
        EXPECT_EQ(d.runs, 0u);
        EXPECT_EQ(d.figure->kind, "section");
        EXPECT_TRUE(
            has(svg, R"(<circle class="quvop-k" cx="170" cy="180" r="125.0" style="stroke-width:10"/>)"));
        EXPECT_TRUE(has(svg, row.inner)) << svg;
        EXPECT_TRUE(has(svg, row.d_label)) << svg;
        EXPECT_TRUE(has(svg, row.er_text));
        EXPECT_TRUE(has(svg, ">Z0 = "));
        // The outer conductor is a ring from 120 to 130 px, drawn as such whatever the stylesheet says.
        quvo::testing::SvgRender img = quvo::testing::render_svg(svg);
        ASSERT_TRUE(img.ok);
        // The ring's top runs from y = 180 - 130 = 50 to 60 at x = 170. The 2 x 2 square at 51 to
        // 53 lies inside it and is fully inked, while the one at 47 to 49 lies just outside and
        // must be blank.
        EXPECT_EQ(img.inked(169, 51, 171, 53), 4u);
        EXPECT_EQ(img.inked(169, 47, 171, 49), 0u);
        EXPECT_TRUE(has(d.figure->caption, row.caption_part)) << d.figure->caption;
    }
    // Only 0 < d < D is a line.
    const NamedInputs inputs = {{"D", num(0.0035)}, {"d", num(0.001)}};
    // The valid answer is altered in one dimension at a time: d equal to D, d of zero, and D not a
    // number.
    const quvo::Answer ans = solve("coax_impedance", inputs);
    EXPECT_FALSE(draw_answer("coax_impedance", inputs, with_si(ans, "d", 0.0035)).figure);
    EXPECT_FALSE(draw_answer("coax_impedance", inputs, with_si(ans, "d", 0)).figure);
    EXPECT_FALSE(draw_answer("coax_impedance", inputs, with_si(ans, "D", std::nan(""))).figure);
}

} // namespace
} // namespace sigproc
