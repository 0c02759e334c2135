// The communications figures: which ids draw which slots, the Eb/N0 grid, what each family draws from
// the model's answers, and every capability's figures asked for at once.
#include "figures_test_support.hpp"
#include "figures/figures.hpp"
#include "figures/figures_comm.hpp"
#include "figures/figures_kit.hpp"

#include <quvo/engine.hpp>
#include <quvo/figures.hpp>
#include <quvo/json.hpp>
#include <sigproc/pack.hpp>

#include <svg_render.hpp>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sigproc {
namespace {

using quvo::InputValue;
using quvo::NamedInputs;

quvo::Json parse(std::string_view text) {
    return quvo::json_parse(text).value();
}

using figure_tests::count;

// The figures reply of a request computed first, as the window asks for them; every figure of the reply
// goes to all when given.
std::vector<quvo::Figure> figures_reply(const std::string &key, const std::string &inputs,
                                        std::vector<quvo::Figure> *all = nullptr) {
    quvo::set_pack_model_accessor(pack_model);
    const std::string request = R"({"key":")" + key + R"(","inputs":)" + inputs + R"(,"clock":false})";
    std::string computed = quvo::compute_json(request);
    EXPECT_TRUE(computed.starts_with(R"({"outcome":"SOLVED")")) << computed;
    quvo::Json reply = parse(quvo::figures_json(request));
    // Only the pack's figures: the engine's own ("<stem>-live-<n>") follow them and are tested apart.
    std::vector<quvo::Figure> out;
    for (const quvo::Json &f : reply.as_array()) {
        quvo::Figure figure{f.find("slug")->as_string(), f.find("kind")->as_string(),
                            f.find("title")->as_string(), f.find("svg")->as_string(),
                            f.find("caption")->as_string()};
        if (all)
            all->push_back(figure);
        if (figure.slug.find("-live-") == std::string::npos)
            out.push_back(std::move(figure));
    }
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

using figure_tests::solve;

// "solve('key', a='1, 2', b=2)" as the inputs object {"a":"1, 2","b":2}.
std::optional<std::string> example_inputs(const std::string &text, const std::string &key) {
    const std::string head = "solve('" + key + "'";
    if (text.rfind(head, 0) != 0 || text.back() != ')')
        return std::nullopt;
    std::string inputs;
    std::size_t i = head.size();
    const std::size_t end = text.size() - 1;
    while (i < end) {
        if (text.compare(i, 2, ", ") != 0)
            return std::nullopt;
        i += 2;
        const std::size_t eq = text.find('=', i);
        if (eq == std::string::npos || eq >= end)
            return std::nullopt;
        inputs += (inputs.empty() ? "\"" : ",\"") + text.substr(i, eq - i) + "\":";
        i = eq + 1;
        if (text[i] == '\'') {
            const std::size_t close = text.find('\'', i + 1);
            if (close == std::string::npos || close >= end)
                return std::nullopt;
            inputs += '"' + text.substr(i + 1, close - i - 1) + '"';
            i = close + 1;
        } else {
            const std::size_t stop = std::min(text.find(',', i), end);
            inputs += text.substr(i, stop - i);
            i = stop;
        }
    }
    return "{" + inputs + "}";
}

// Only whole, case-sensitive ids are drawn; prefixes and near misses get no slot at all.
TEST(CommFigures, OnlyWholeIdsHaveSlots) {
    const NamedInputs inputs = {{"ebn0_db", InputValue::from_float(6)}};
    const quvo::Answer ans = solve("bpsk_ber", inputs);
    struct Row {
        const char *key;
        std::size_t slots;
    };
    const Row rows[] = {{"bpsk_ber", 1}, {"bpsk_be", 0},  {"BPSK_BER", 0}, {"bpsk_ber ", 0},
                        {"am_pow", 0},   {"am_power", 2}, {"thd", 1},      {"th", 0},
                        {"sine_rms", 1}, {"sine_rm", 0},  {"", 0},         {"nyquist_rate", 0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key);
        quvo::FigureContext ctx{pack_model(), row.key, quvo::clone_inputs(inputs), ans, std::nullopt, 0,
                                400,          nullptr};
        EXPECT_EQ(comm_figures(ctx).size(), row.slots);
    }
}

TEST(CommFigures, NoPackFigureForAnIdNeitherDispatcherDraws) {
    EXPECT_TRUE(figures_reply("nyquist_rate", R"({"fmax":1000})").empty());
}

// The grid covers 0..14 dB at least and 2 dB either side of the user's value, at most 121 values.
TEST(CommFigures, EbN0Grid) {
    struct Row {
        double e;
        double per_db;
        std::size_t n;
        double lo;
        double hi;
    };
    const Row rows[] = {
        {6, 4, 57, 0, 14},         {6, 2, 29, 0, 14},    {-3.5, 4, 81, -6, 14}, {40, 4, 121, 0, 42},
        {12, 4, 57, 0, 14},        {12.5, 4, 61, 0, 15}, {0, 4, 65, -2, 14},    {-1e6, 4, 121, -1000002, 14},
        {1e308, 2, 121, 0, 1e308},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.e);
        std::vector<double> g = ebn0_grid(row.e, row.per_db);
        ASSERT_EQ(g.size(), row.n);
        EXPECT_EQ(g.front(), row.lo);
        EXPECT_EQ(g.back(), row.hi);
        for (double x : g)
            EXPECT_TRUE(std::isfinite(x));
    }
    std::vector<double> wide = ebn0_grid(40, 4);
    EXPECT_NEAR(wide[1] - wide[0], 0.35, 1e-12);
}

// Each error-rate figure: its title, curves in legend order, the grid in the caption, and the runs
// it makes within the request.
TEST(CommFigures, ErrorRateFigures) {
    struct Row {
        const char *key;
        const char *inputs;
        const char *title;
        std::vector<std::string> legend;
        const char *caption_part;
    };
    const Row rows[] = {
        {"bpsk_ber",
         R"({"ebn0_db":6})",
         "Bit error rate: BPSK and coherent BFSK",
         {"coherent BPSK", "coherent BFSK"},
         "Eb/N0 from 0 to 14 dB, one run of the model per 0.25 dB"},
        {"qpsk_error_rates",
         R"({"ebn0_db":-3.5})",
         "QPSK bit and symbol error rates",
         {"bit error rate", "symbol error rate"},
         "from -6 to 14 dB"},
        {"noncoherent_ber",
         R"({"ebn0_db":3})",
         "Non-coherent detection: DPSK and FSK against BPSK",
         {"DPSK", "non-coherent FSK", "coherent BPSK"},
         "Marked: Eb/N0 = 3 dB, DPSK "},
        {"mpsk_symbol_error",
         R"({"M":8,"ebn0_db":10})",
         "M-PSK symbol error rate against the BPSK and QPSK curves",
         {"M = 2 (BPSK)", "M = 4 (QPSK)"},
         "your point, M = 8 at Eb/N0 = 10 dB"},
        {"mqam_symbol_error",
         R"({"M":16,"ebn0_db":10})",
         "M-QAM symbol error rate for 4 constellation sizes",
         {"M = 4", "M = 16", "M = 64", "M = 256"},
         "for M = 4, 16, 64, 256: each step up"},
        {"mqam_symbol_error",
         R"({"M":1024,"ebn0_db":10})",
         "M-QAM symbol error rate for 4 constellation sizes",
         {"M = 4", "M = 16", "M = 64", "M = 1024"},
         "one run of the model per 0.5 dB"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.key) + " " + row.inputs);
        std::vector<quvo::Figure> figs = figures_reply(row.key, row.inputs);
        ASSERT_EQ(figs.size(), 1u);
        const quvo::Figure &f = figs[0];
        EXPECT_EQ(f.kind, "ber");
        EXPECT_EQ(f.title, row.title);
        EXPECT_NE(f.caption.find(row.caption_part), std::string::npos) << f.caption;
        // The legend is written from the right end: the last four names, last first.
        std::size_t at = 0;
        std::vector<std::string> drawn(row.legend.rbegin(), row.legend.rend());
        drawn.resize(std::min<std::size_t>(drawn.size(), 4));
        for (const std::string &name : drawn) {
            std::size_t pos = f.svg.find(">" + name + "<", at);
            ASSERT_NE(pos, std::string::npos) << name;
            at = pos;
        }
        expect_renders(f);
    }
}

// Below the floor the user's point is not marked, while the heading still gives the value.
TEST(CommFigures, ErrorRateBelowFloorIsNotMarked) {
    std::vector<quvo::Figure> figs = figures_reply("bpsk_ber", R"({"ebn0_db":12.6})");
    ASSERT_EQ(figs.size(), 1u);
    EXPECT_NE(figs[0].svg.find("ber = 8.06e-10 at 12.6 dB"), std::string::npos) << figs[0].svg;
    EXPECT_EQ(figs[0].svg.find(">ber 8.06e-10<"), std::string::npos);
    EXPECT_NE(figs[0].caption.find("Eb/N0 from 0 to 15 dB"), std::string::npos) << figs[0].caption;
    std::vector<quvo::Figure> above = figures_reply("bpsk_ber", R"({"ebn0_db":6})");
    ASSERT_EQ(above.size(), 1u);
    EXPECT_EQ(count(above[0].svg, ">ber 0.002388<"), 1u) << above[0].svg;
}

// Figures read what they need from the answer: one that lacks a value draws nothing.
TEST(CommFigures, MissingAnswerValueDrawsNothing) {
    const NamedInputs inputs = {{"ebn0_db", InputValue::from_float(6)}};
    for (const char *key : {"bpsk_ber", "qpsk_error_rates", "noncoherent_ber"}) {
        SCOPED_TRACE(key);
        quvo::Answer ans = solve(key, inputs);
        ans.values.clear();
        ans.value.reset();
        quvo::FigureContext ctx{pack_model(), key,    quvo::clone_inputs(inputs), ans, std::nullopt, 0,
                                400,          nullptr};
        std::vector<std::optional<quvo::Figure>> slots = comm_figures(ctx);
        ASSERT_EQ(slots.size(), 1u);
        EXPECT_FALSE(slots[0]);
        EXPECT_EQ(ctx.used, 0u);
    }
}

// A spent budget leaves the last runs out first; a budget spent before the figure leaves no curve.
TEST(CommFigures, ErrorRateRunsCountAgainstTheLimit) {
    const NamedInputs inputs = {{"ebn0_db", InputValue::from_float(6)}};
    const quvo::Answer ans = solve("noncoherent_ber", inputs);
    struct Row {
        std::uint64_t used;
        bool drawn;
        std::uint64_t runs;
    };
    // 57 grid values, two runs each.
    const Row rows[] = {{0, true, 114}, {300, true, 100}, {398, false, 2}, {400, false, 0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.used);
        quvo::FigureContext ctx{
            pack_model(), "noncoherent_ber", quvo::clone_inputs(inputs), ans, std::nullopt, row.used, 400,
            nullptr};
        std::vector<std::optional<quvo::Figure>> slots = comm_figures(ctx);
        ASSERT_EQ(slots.size(), 1u);
        EXPECT_EQ(slots[0].has_value(), row.drawn);
        EXPECT_EQ(ctx.used - row.used, row.runs);
    }
}

// Bars: one per source and a total, or one per harmonic; the first of each list of labels in order.
TEST(CommFigures, BarFigures) {
    struct Row {
        const char *key;
        const char *inputs;
        const char *kind;
        const char *title;
        std::vector<std::string> labels;
        const char *heading;
        const char *caption_part;
    };
    const Row rows[] = {
        {"dbm_power_sum",
         R"({"levels":[10,10]})",
         "bars",
         "Summing powers given in dBm",
         {"P1 = 10 dBm", "P2 = 10 dBm", "total"},
         "total 20 mW = 13.01 dBm",
         "the 2 sources P1 to P2 of 10, 10 dBm"},
        {"dbm_power_sum",
         R"({"levels":[-30,0,3]})",
         "bars",
         "Summing powers given in dBm",
         {"P1", "P2", "P3", "total"},
         "dBm",
         "(from the model's dBm-to-watts capability: 1 µW, 1 mW"},
        {"thd",
         R"({"V":[1,0.1,0.05]})",
         "harmonics",
         "Harmonic distortion: THD = 11.18 %",
         {"V[0]", "V[1]", "V[2]"},
         "THD = 11.18 % (-19.03 dB)",
         "V[0] to V[2] = [1, 0.1, 0.05]"},
        // Too many sources for their levels under the bars: named alone, told apart all the same.
        {"dbm_power_sum",
         R"({"levels":[0,0,0,0,0,0]})",
         "bars",
         "Summing powers given in dBm",
         {"P1", "P2", "P3", "P4", "P5", "P6", "total"},
         "total 6 mW = 7.782 dBm",
         "the 6 sources P1 to P6 of 0, 0, 0, 0, 0, 0 dBm"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.key) + " " + row.inputs);
        std::vector<quvo::Figure> figs = figures_reply(row.key, row.inputs);
        ASSERT_EQ(figs.size(), 1u);
        const quvo::Figure &f = figs[0];
        EXPECT_EQ(f.kind, row.kind);
        EXPECT_EQ(f.title, row.title);
        EXPECT_NE(f.svg.find(row.heading), std::string::npos) << f.svg;
        EXPECT_NE(f.caption.find(row.caption_part), std::string::npos) << f.caption;
        std::size_t at = 0;
        for (const std::string &label : row.labels) {
            std::size_t pos = f.svg.find(">" + label + "<", at);
            ASSERT_NE(pos, std::string::npos) << label;
            at = pos + 1;
        }
        expect_renders(f);
    }
}

// Lists beyond what the bars can show draw nothing, though the capability answers.
TEST(CommFigures, BarFiguresRefuseLongLists) {
    std::string levels = "[";
    for (int i = 0; i < 17; ++i)
        levels += (i ? "," : "") + std::to_string(i);
    EXPECT_TRUE(figures_reply("dbm_power_sum", R"({"levels":)" + levels + "]}").empty());
    std::string amps = "[1";
    for (int i = 1; i < 41; ++i)
        amps += ",0.01";
    EXPECT_TRUE(figures_reply("thd", R"({"V":)" + amps + "]}").empty());
}

// Every capability's worked example, computed and then drawn on the same thread: each id of the two
// dispatchers gets a figure, every other id none, no reply holds more than eight figures, and every
// document of the reply, the engine's own included, renders.
TEST(CommFigures, EveryCapabilityFiguresAtOnce) {
    const std::set<std::string> drawn = {
        // the pack's own dispatcher
        "dft_bin", "dc_gain", "haar_dwt", "haar_idwt", "inverse_dft", "poles_zeros", "group_delay",
        "dft_spectrum", "step_response", "moving_average", "impulse_response", "cross_correlation",
        "fir_filter_output", "iir_filter_output", "signal_statistics", "fir_window_design",
        "linear_convolution", "butterworth_design", "second_order_poles", "frequency_response",
        "notch_filter_design", "bilinear_rc_lowpass", "window_coefficients", "circular_convolution",
        "reflection_coefficient",
        // the communications dispatcher
        "alias_frequency", "am_modulation_index", "am_power", "analytic_envelope", "bin_frequency",
        "bpsk_ber", "butterworth_magnitude", "butterworth_order_analog", "butterworth_order_digital",
        "chebyshev1_order_analog", "coax_impedance", "dbm_power_sum", "exponential_pulse_spectrum",
        "fm_spectrum", "fourier_series_harmonic", "free_space_path_loss", "frequency_resolution",
        "friis_received_power", "mpsk_symbol_error", "mqam_symbol_error", "noise_figure_cascade",
        "noncoherent_ber", "periodogram", "qpsk_error_rates", "radar_doppler", "rect_pulse_spectrum",
        "shannon_capacity", "sine_rms", "snr_from_powers", "thd"};
    ASSERT_EQ(drawn.size(), 55u);
    std::size_t capabilities = 0;
    for (const quvo::Procedure &p : pack_model().procedures) {
        SCOPED_TRACE(p.key);
        ++capabilities;
        std::optional<std::string> inputs = example_inputs(p.structured_example, p.key);
        ASSERT_TRUE(inputs) << p.structured_example;
        std::vector<quvo::Figure> all;
        std::vector<quvo::Figure> figs = figures_reply(p.key, *inputs, &all);
        EXPECT_LE(all.size(), 8u);
        EXPECT_EQ(!figs.empty(), drawn.count(p.key) == 1) << figs.size();
        for (const quvo::Figure &f : all) {
            expect_renders(f);
            EXPECT_EQ(quvo::testing::figure_faults(f.svg, f.caption, f.title), "") << f.slug;
        }
    }
    EXPECT_EQ(capabilities, 74u);
}

// Figures a reader cannot misread, for varied and extreme inputs: no tick label repeats its neighbour,
// no text lies over another, no number is cut inside, band keys show their colour and every curve
// colour is keyed, captions speak only of what the axes show, and no value reads "inf" or "nan".
TEST(CommFigures, FiguresNeverMislead) {
    const std::string kLongH = [] {
        std::string h = R"({"x":"1, 2, 3","h":"1)";
        for (int i = 1; i < 10000; ++i)
            h += ", 1";
        return h + "\"}";
    }();
    struct Row {
        const char *key;
        const char *inputs;
    };
    const Row rows[] = {
        // the folding far above and far below the sampling rate
        {"alias_frequency", R"({"f":"100000 Hz","fs":"1000 Hz"})"},
        {"alias_frequency", R"({"f":"1e9 Hz","fs":"1 Hz"})"},
        {"alias_frequency", R"({"f":"3 Hz","fs":"1e6 Hz"})"},
        {"alias_frequency", R"({"f":"1e12 Hz","fs":"1e-12 Hz"})"},
        {"alias_frequency", R"({"f":"999 Hz","fs":"1000 Hz"})"},
        // narrow ranges: tick labels that would repeat
        {"frequency_resolution", R"({"fs":"1e10 Hz","N":1048576})"},
        {"frequency_resolution", R"({"fs":"1e6 Hz","N":1024})"},
        {"dbm_power_sum", R"({"levels":"20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20"})"},
        {"dbm_power_sum", R"({"levels":"-30, 40"})"},
        {"window_coefficients", R"({"N":3000,"window":"hann"})"},
        {"window_coefficients", R"({"N":2,"window":"blackman"})"},
        {"watts_to_dbm", R"({"P":"1e-15 W"})"},
        {"sine_rms", R"({"Vp":"1e6 V"})"},
        // long coefficient lists and bar values
        {"butterworth_design", R"({"N":6,"fc":"1000 Hz","fs":"1000000 Hz","btype":"lowpass"})"},
        {"butterworth_design", R"({"N":6,"fc":"1000 Hz","fs":"1000000 Hz","btype":"highpass"})"},
        {"butterworth_design", R"({"N":1,"fc":"0.001 Hz","fs":"1 Hz","btype":"lowpass"})"},
        // long and huge tick labels beside the axis title
        {"free_space_path_loss", R"({"d":"1e8 m","f":"1e11 Hz"})"},
        {"radar_received_power", R"({"Pt":"1e6 W","G_db":40,"f":"1e10 Hz","sigma":"1 m^2","R":"1e3 m"})"},
        {"db_to_power_ratio", R"({"dB":-300})"},
        {"power_ratio_to_db", R"({"ratio":1e300})"},
        // band figures and their keys
        {"second_order_poles", R"({"a1":-1.2,"a2":0.5})"},
        {"second_order_poles", R"({"a1":0.3,"a2":-0.9})"},
        {"poles_zeros", R"({"b":"1, -1","a":"1, -0.9"})"},
        {"poles_zeros", R"({"b":"1","a":"1, -1.8478, 0.8536"})"},
        {"butterworth_order_analog", R"({"fp":"1000 Hz","fstop":"2000 Hz","Rp":1,"As":40})"},
        {"butterworth_order_digital", R"({"fp":"1000 Hz","fstop":"2000 Hz","Rp":1,"As":40,"fs":"8000 Hz"})"},
        {"chebyshev1_order_analog", R"({"fp":"1000 Hz","fstop":"1500 Hz","Rp":0.5,"As":60})"},
        // numbers that once were cut
        {"frequency_resolution", R"({"fs":"75000 Hz","N":2})"},
        {"dft_spectrum", R"({"x":"1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17"})"},
        {"coax_impedance", R"({"D":"0.01 m","d":"0.001 m","er":2.25})"},
        {"period_from_frequency", R"({"f":"2.417e9 Hz"})"},
        // a matched load
        {"reflection_coefficient", R"({"RL":"50 ohm","XL":"0 ohm","Z0":"50 ohm"})"},
        {"vswr_from_reflection", R"({"gamma":0})"},
        // captions true to the axes
        {"exponential_pulse_spectrum", R"({"A":1,"tau":"0.001 s","f":"159.155 Hz"})"},
        {"mqam_symbol_error", R"({"M":"4","ebn0_db":30})"},
        {"mqam_symbol_error", R"({"M":"1024","ebn0_db":10})"},
        {"bpsk_ber", R"({"ebn0_db":20})"},
        // the pack's counting
        {"impulse_response", R"({"b":"1","a":"1, -0.5","n":8})"},
        {"fir_filter_output", R"({"b":"0.5, 0.5","x":"1, 2, 3, 4"})"},
        // numbers never rounded into others: a count of 10002, a gain of -0 dB, prefixes past tera
        {"linear_convolution", kLongH.c_str()},
        {"butterworth_magnitude", R"({"N":4,"fc":"1e300 Hz","f":"1000 Hz"})"},
        {"am_modulation_index", R"({"Vmax":"1e300 V","Vmin":"0 V"})"},
        {"am_modulation_index", R"({"Vmax":"2e15 V","Vmin":"1e15 V"})"},
        {"alias_frequency", R"({"f":"1e300 Hz","fs":"1e299 Hz"})"},
        // sweep marks that keep their input value, headings that end on a whole value
        {"fm_spectrum", R"({"df":"75000 Hz","fm":"15000 Hz"})"},
        {"free_space_path_loss", R"({"d":"100 m","f":"2.4e9 Hz"})"},
        // labels off the coaxial line's inner disc, phasor labels of bins at one place apart
        {"coax_impedance", R"({"D":"1.5 mm","d":"1.4 mm","er":2.25})"},
        {"coax_impedance", R"({"D":"1.5 mm","d":"0.8 mm","er":2.25})"},
        {"dft_bin", R"({"x":"-1e300, 1e-300, -5, 0","k":1})"},
        {"dft_bin", R"({"x":"1e300, 1e300, 1e300, 1e300, 1e300, 1e300, 1e300, 1e300","k":0})"},
        // shaded cells that neither overlap nor blur at their edges
        {"snr_from_powers", R"({"Ps":"1 W","Pn":"0.001 W"})"},
        {"radar_doppler", R"({"v":"30 m/s","f":"1e10 Hz"})"},
        // the folding far above the sampling rate, in and out of the prefixes
        {"alias_frequency", R"({"f":"1 MHz","fs":"1 Hz"})"},
        {"alias_frequency", R"({"f":"44.11 MHz","fs":"44.1 kHz"})"},
        {"alias_frequency", R"({"f":"44110000 Hz","fs":"44100 Hz"})"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.key) + " " + row.inputs);
        std::vector<quvo::Figure> all;
        figures_reply(row.key, row.inputs, &all);
        EXPECT_FALSE(all.empty());
        for (const quvo::Figure &f : all)
            EXPECT_EQ(quvo::testing::figure_faults(f.svg, f.caption, f.title), "") << f.slug;
    }
}


// The inputs of a worked example as (name, JSON value) pairs, in their order.
std::vector<std::pair<std::string, std::string>> example_members(const std::string &object) {
    std::vector<std::pair<std::string, std::string>> out;
    const quvo::Json json = parse(object);
    for (const quvo::JsonMember &m : json.as_object())
        out.emplace_back(m.key, quvo::json_write(m.value));
    return out;
}

std::string number_text(double v) {
    return fmt::format("{:.6g}", v);
}

// A number, or a number with its unit, scaled; nothing for any other value.
std::optional<std::string> scaled_value(const std::string &json_value, double factor) {
    std::string text = json_value;
    const bool quoted = !text.empty() && text.front() == '"';
    if (quoted)
        text = text.substr(1, text.size() - 2);
    char *end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return std::nullopt;
    std::string rest = end;
    if (!rest.empty() && rest.front() != ' ')
        return std::nullopt;
    if (rest.find(',') != std::string::npos)
        return std::nullopt;
    const std::string scaled = number_text(v * factor) + rest;
    return quoted || !rest.empty() ? '"' + scaled + '"' : scaled;
}

// The numbers of a list value ("1, 2, 3"), or none.
std::optional<std::vector<double>> list_value(const std::string &json_value) {
    if (json_value.size() < 2 || json_value.front() != '"' || json_value.find(',') == std::string::npos)
        return std::nullopt;
    std::vector<double> out;
    std::string text = json_value.substr(1, json_value.size() - 2);
    for (const char *p = text.c_str(); *p;) {
        char *end = nullptr;
        const double v = std::strtod(p, &end);
        if (end == p)
            return std::nullopt;
        out.push_back(v);
        p = end;
        while (*p == ',' || *p == ' ')
            ++p;
    }
    return out;
}

std::string list_text(const std::vector<double> &values) {
    std::string out = "\"";
    for (std::size_t i = 0; i < values.size(); ++i)
        out += (i ? ", " : "") + number_text(values[i]);
    return out + '"';
}

std::string inputs_text(const std::vector<std::pair<std::string, std::string>> &members) {
    std::string out = "{";
    for (std::size_t i = 0; i < members.size(); ++i)
        out += (i ? ",\"" : "\"") + members[i].first + "\":" + members[i].second;
    return out + "}";
}

// Varied and extreme inputs of one capability, made from its worked example: each number alone scaled
// up and down by many orders, negated and zeroed; all numbers scaled together; every list made long,
// huge, tiny, negated and a single value; every choice of a choice input.
std::vector<std::string> varied_inputs(const quvo::Procedure &p, const std::string &example) {
    const auto members = example_members(example);
    std::vector<std::string> out;
    const double alone[] = {1e-9, 1e-3, 0.37, 2.5, 1e3, 1e9, -1, -7.3, 0};
    for (std::size_t i = 0; i < members.size(); ++i) {
        for (double f : alone) {
            auto changed = members;
            if (std::optional<std::string> v = scaled_value(members[i].second, f)) {
                changed[i].second = *v;
                out.push_back(inputs_text(changed));
            }
        }
        if (std::optional<std::vector<double>> list = list_value(members[i].second)) {
            std::vector<std::vector<double>> lists;
            // Lengths that are no power of two as well as ones that are, and a step of large values.
            for (std::size_t n : {12u, 64u, 100u, 257u}) {
                std::vector<double> longer;
                std::uint32_t seed = 12345u + static_cast<std::uint32_t>(n);
                for (std::size_t k = 0; k < n; ++k) {
                    seed = seed * 1103515245u + 12345u;
                    longer.push_back((*list)[k % list->size()] + static_cast<double>((seed >> 16) % 200) / 100.0 - 1.0);
                }
                lists.push_back(longer);
            }
            for (double f : {1e6, 1e-6, -1.0}) {
                std::vector<double> scaled = *list;
                for (double &v : scaled)
                    v *= f;
                lists.push_back(scaled);
            }
            lists.push_back({list->front()});
            std::vector<double> step(100, 0.0);
            for (std::size_t k = 30; k < step.size(); ++k)
                step[k] = 1000.0 + static_cast<double>(k % 7);
            lists.push_back(step);
            for (const std::vector<double> &l : lists) {
                auto changed = members;
                changed[i].second = list_text(l);
                out.push_back(inputs_text(changed));
            }
        }
    }
    for (double f : {0.01, 100.0}) {
        auto changed = members;
        for (auto &m : changed)
            if (std::optional<std::string> v = scaled_value(m.second, f))
                m.second = *v;
        out.push_back(inputs_text(changed));
    }
    for (const quvo::InputSpec &in : p.inputs) {
        for (const std::string &choice : in.choices) {
            auto changed = members;
            auto it = std::find_if(changed.begin(), changed.end(), [&](const auto &m) { return m.first == in.symbol; });
            if (it == changed.end())
                changed.emplace_back(in.symbol, "\"" + choice + "\"");
            else
                it->second = "\"" + choice + "\"";
            out.push_back(inputs_text(changed));
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    std::erase(out, example);
    return out;
}

// What a reader could miss across the figures of one reply: two figures of one page with the same title.
std::string reply_faults(const std::vector<quvo::Figure> &figures) {
    for (std::size_t i = 0; i < figures.size(); ++i)
        for (std::size_t j = i + 1; j < figures.size(); ++j)
            if (figures[i].title == figures[j].title)
                return "two figures titled \"" + figures[i].title + "\"";
    return "";
}

// The figure checker over varied and extreme inputs of every capability (several thousand figures):
// every figure keeps its texts on the canvas and apart, hides no value and is told apart from the
// other figures of its page. Under the sanitizers a deterministic sample of the inputs is checked.
TEST(CommFigures, VariedInputsNeverMislead) {
    quvo::set_pack_model_accessor(pack_model);
#if defined(KOLVANE_SANITIZED_LIBRARIES)
    constexpr std::size_t kEvery = 12;
#else
    constexpr std::size_t kEvery = 1;
#endif
    std::size_t figures = 0;
    std::size_t requests = 0;
    std::vector<std::string> faults;
    for (const quvo::Procedure &p : pack_model().procedures) {
        std::optional<std::string> example = example_inputs(p.structured_example, p.key);
        ASSERT_TRUE(example) << p.key;
        for (const std::string &inputs : varied_inputs(p, *example)) {
            if (requests++ % kEvery != 0)
                continue;
            const std::string request = R"({"key":")" + p.key + R"(","inputs":)" + inputs + R"(,"clock":false})";
            if (!quvo::compute_json(request).starts_with(R"({"outcome":"SOLVED")"))
                continue; // inputs the capability refuses draw nothing
            quvo::Json reply = parse(quvo::figures_json(request));
            std::vector<quvo::Figure> all;
            for (const quvo::Json &f : reply.as_array())
                all.push_back({f.find("slug")->as_string(), f.find("kind")->as_string(), f.find("title")->as_string(),
                               f.find("svg")->as_string(), f.find("caption")->as_string()});
            figures += all.size();
            if (std::string fault = reply_faults(all); !fault.empty())
                faults.push_back(p.key + " " + inputs + ": " + fault);
            for (const quvo::Figure &f : all)
                if (std::string fault = quvo::testing::figure_faults(f.svg, f.caption, f.title); !fault.empty())
                    faults.push_back(p.key + " " + inputs + " " + f.slug + ": " + fault);
        }
    }
#if !defined(KOLVANE_SANITIZED_LIBRARIES)
    EXPECT_GE(figures, 1000u);
#endif
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults in " << figures << " figures; the first:\n"
                                << [&] {
                                       std::string text;
                                       for (std::size_t i = 0; i < faults.size() && i < 400; ++i)
                                           text += faults[i] + "\n";
                                       return text;
                                   }();
    std::printf("%zu figures of %zu varied requests checked\n", figures, requests);
}

} // namespace
} // namespace sigproc
