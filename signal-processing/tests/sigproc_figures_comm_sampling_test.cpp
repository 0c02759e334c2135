// AM, aliasing, bin-frequency, Butterworth-response, envelope and field figures: what each draws from
// the model's answers, the runs it makes, and when it draws nothing.
#include "figures_test_support.hpp"
#include "figures/figures.hpp"
#include "figures/figures_comm.hpp"

#include <quvo/engine.hpp>
#include <quvo/figures.hpp>
#include <quvo/json.hpp>
#include <sigproc/pack.hpp>

#include <svg_render.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace sigproc {
namespace {

using quvo::InputValue;
using quvo::NamedInputs;

using figure_tests::count;

bool has(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The pack's figures of a request computed first on the same thread, as the window asks for them.
std::vector<quvo::Figure> figures_reply(const std::string &key, const std::string &inputs) {
    quvo::set_pack_model_accessor(pack_model);
    const std::string request = R"({"key":")" + key + R"(","inputs":)" + inputs + R"(,"clock":false})";
    const std::string computed = quvo::compute_json(request);
    EXPECT_TRUE(computed.starts_with(R"({"outcome":"SOLVED")")) << computed;
    const quvo::Json reply = quvo::json_parse(quvo::figures_json(request)).value();
    std::vector<quvo::Figure> out;
    for (const quvo::Json &f : reply.as_array())
        if (!has(f.find("slug")->as_string(), "-live-"))
            out.push_back({f.find("slug")->as_string(), f.find("kind")->as_string(),
                           f.find("title")->as_string(), f.find("svg")->as_string(),
                           f.find("caption")->as_string()});
    return out;
}

void expect_renders(const quvo::Figure &f) {
    SCOPED_TRACE(f.slug);
    EXPECT_FALSE(has(f.svg, "NaN"));
    EXPECT_FALSE(has(f.svg, "inf\""));
    EXPECT_FALSE(has(f.svg, "=\"inf"));
    quvo::testing::SvgRender r = quvo::testing::render_svg(f.svg, 520, 700);
    EXPECT_TRUE(r.ok) << r.error;
}

// A capability solved as the engine hands it to the figures, with a budget of which `used` is spent.
struct Solved {
    std::string key;
    NamedInputs inputs;
    quvo::Answer answer;

    quvo::FigureContext context(std::uint64_t used = 0) const {
        return {pack_model(), key, quvo::clone_inputs(inputs), answer, std::nullopt, used, 400, nullptr};
    }
};

Solved solve(const std::string &key, NamedInputs inputs) {
    quvo::FigureContext seed{pack_model(), key, {}, {}, std::nullopt, 0, 1, nullptr};
    std::optional<quvo::Answer> a = quvo::solve_other(seed, key, inputs);
    EXPECT_TRUE(a) << key;
    return {key, std::move(inputs), a.value_or(quvo::Answer{})};
}

NamedInputs floats(std::initializer_list<std::pair<const char *, double>> pairs) {
    NamedInputs out;
    for (const auto &[name, v] : pairs)
        out.emplace_back(name, InputValue::from_float(v));
    return out;
}

void erase_output(quvo::Answer &answer, std::string_view symbol) {
    std::erase_if(answer.values, [&](const quvo::OutputValue &o) { return o.symbol == symbol; });
}

void erase_si(quvo::Answer &answer, std::string_view symbol) {
    std::erase_if(answer.si, [&](const quvo::SiEntry &e) { return e.symbol == symbol; });
}

// The texts appear in this order in the document.
void expect_in_order(std::string_view svg, const std::vector<std::string> &texts) {
    std::size_t at = 0;
    for (const std::string &t : texts) {
        std::size_t pos = svg.find(t, at);
        ASSERT_NE(pos, std::string_view::npos) << t;
        at = pos + 1;
    }
}

// am_power draws its spectrum then its efficiency curve; am_modulation_index the wave, whose y range
// is 1.12 times the larger of Vmax and the envelope peak.
TEST(CommSamplingFigures, AmFigures) {
    std::vector<quvo::Figure> power = figures_reply("am_power", R"({"Pc":1000,"m":0.8})");
    ASSERT_EQ(power.size(), 2u);
    EXPECT_EQ(power[0].kind, "spectrum");
    EXPECT_EQ(power[0].title, "AM line spectrum: carrier and sidebands");
    expect_in_order(power[0].svg, {">total 1.32 kW, sidebands 320 W<", ">carrier 1 kW<", ">USB 160 W<"});
    EXPECT_TRUE(has(power[0].caption,
                    "carrying the returned Pusb = 160 W. Returned: total power Pt = 1.32 kW, "
                    "both sidebands Psb = 320 W, efficiency 0.2424."))
        << power[0].caption;
    EXPECT_EQ(power[1].kind, "efficiency");
    EXPECT_TRUE(has(power[1].svg, ">efficiency 0.2424 at m = 0.8<"));
    EXPECT_TRUE(has(power[1].svg, ">m = 0.8: 0.2424<"));
    EXPECT_TRUE(has(power[1].caption, "from 0 to 1 (51 runs of the model, Pc = 1 kW)")) << power[1].caption;

    std::vector<quvo::Figure> wave = figures_reply("am_modulation_index", R"({"Vmax":1.5,"Vmin":0.5})");
    ASSERT_EQ(wave.size(), 1u);
    EXPECT_EQ(wave[0].kind, "waveform");
    EXPECT_TRUE(has(wave[0].svg, ">m = 0.5, Ac = 1 V<"));
    // The plot box runs from y 66 (below one legend row) to 278 over -1.68..1.68.
    EXPECT_TRUE(has(wave[0].svg, R"(d="M96.0,77.4 L504.0,77.4")")) << "Vmax line";
    EXPECT_TRUE(has(wave[0].svg, R"(d="M96.0,140.5 L504.0,140.5")")) << "Vmin line";
    EXPECT_TRUE(has(wave[0].svg, ">Vmax 1.5 V<"));
    EXPECT_TRUE(has(wave[0].svg, ">Vmin 500 mV<"));
    EXPECT_EQ(count(wave[0].svg, R"(class="quvop-c3" stroke-dasharray="6 4")"), 2u);
    for (const quvo::Figure &f : power)
        expect_renders(f);
    expect_renders(wave[0]);
}

// The two am_power figures fail on their own: without Pusb only the efficiency curve; without the
// carrier power neither caption can be written.
TEST(CommSamplingFigures, AmPowerSlotsFailApart) {
    const Solved base = solve("am_power", floats({{"Pc", 1000}, {"m", 0.5}}));
    struct Row {
        const char *name;
        const char *output;
        const char *si;
        bool spectrum;
        bool efficiency;
        std::uint64_t runs;
    };
    const Row rows[] = {
        {"whole answer", nullptr, nullptr, true, true, 51},
        {"no Pusb", "Pusb", nullptr, false, true, 51},
        {"no efficiency", "efficiency", nullptr, false, false, 0},
        {"no Pc", nullptr, "Pc", false, false, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Solved s{base.key, quvo::clone_inputs(base.inputs), base.answer};
        if (row.output)
            erase_output(s.answer, row.output);
        if (row.si)
            erase_si(s.answer, row.si);
        quvo::FigureContext ctx = s.context();
        std::vector<std::optional<quvo::Figure>> slots = comm_figures(ctx);
        ASSERT_EQ(slots.size(), 2u);
        EXPECT_EQ(slots[0].has_value(), row.spectrum);
        EXPECT_EQ(slots[1].has_value(), row.efficiency);
        EXPECT_EQ(ctx.used, row.runs);
    }
}

// The x range reaches max(1.15 f, 2.5 fs) in a unit chosen from it (kHz only from 10 kHz), with at most
// twelve dashed lines at multiples of fs/2, multiples of fs in the second label row; a label that would
// lie on another is left out.
TEST(CommSamplingFigures, AliasFigure) {
    struct Row {
        const char *inputs;
        const char *unit;
        const char *last_tick;
        std::size_t lines;
        std::vector<std::string> labels;
        const char *caption_part;
        const char *y_unit = nullptr; // the x axis's unit unless given
    };
    const Row rows[] = {
        {R"({"f":7000,"fs":10000})",
         "kHz",
         ">25<",
         5,
         {"fs/2", "fs", "3fs/2", "2fs", "5fs/2"},
         "for input frequencies 0 to 25 kHz (201 runs of the model): the apparent frequency rises to fs/2 = "
         "5 kHz"},
        {R"({"f":9000,"fs":2000})",
         "kHz",
         ">10<",
         10,
         {"fs/2", "fs", "3fs/2", "2fs", "5fs/2", "3fs", "7fs/2", "4fs", "9fs/2", "5fs"},
         "0 to 10.35 kHz"},
        // Far above fs, a window of five folds around f: at least 8 runs a fold, never a false zigzag.
        {R"({"f":8000,"fs":8})",
         "Hz",
         ">8020<",
         11,
         {"1995fs/2", "998fs", "1997fs/2"},
         "for input frequencies 7.98 kHz to 8.02 kHz (201 runs of the model)"},
        {R"({"f":100000,"fs":1000})",
         "kHz",
         ">102<",
         11,
         {"195fs/2", "98fs", "197fs/2"},
         "for input frequencies 97.5 kHz to 102.5 kHz (201 runs of the model)",
         "Hz"},
        // A million times fs: the window's ends told apart, apparent frequencies in their own unit, fold
        // labels whole multiples, and lines too close for a label keep only the line.
        {R"({"f":1000000,"fs":1})",
         "MHz",
         ">1.000002<",
         11,
         {"1999995fs/2", "999998fs", "999999fs", "1999999fs/2", "1000000fs", "1000001fs"},
         "for input frequencies 999.9975 kHz to 1.0000025 MHz (201 runs of the model)",
         "Hz"},
        {R"({"f":1e300,"fs":1e299})",
         "GHz",
         ">1e+291<",
         12,
         {"fs/2", "fs", "2fs", "5fs/2", "3fs", "4fs", "9fs/2", "5fs", "6fs"},
         "for input frequencies 0 to 1.15e+300 Hz"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.inputs);
        std::vector<quvo::Figure> figs = figures_reply("alias_frequency", row.inputs);
        ASSERT_EQ(figs.size(), 1u);
        const quvo::Figure &f = figs[0];
        EXPECT_EQ(f.kind, "folding");
        EXPECT_EQ(f.title, "Aliasing: the folding of frequencies about fs/2");
        EXPECT_TRUE(has(f.svg, std::string(">Input frequency f (") + row.unit + ")<"));
        EXPECT_TRUE(has(f.svg, std::string(">Apparent frequency (") + (row.y_unit ? row.y_unit : row.unit) + ")<"));
        EXPECT_TRUE(has(f.svg, row.last_tick));
        EXPECT_EQ(count(f.svg, R"(class="quvop-c4" stroke-dasharray="5 4")"), row.lines);
        EXPECT_GE(count(f.svg, R"(<text class="quvop-lt")"), row.labels.size());
        EXPECT_EQ(quvo::testing::figure_faults(f.svg, f.caption, f.title), "");
        std::vector<std::string> texts;
        for (std::size_t k = 0; k < row.labels.size(); ++k)
            texts.push_back(">" + row.labels[k] + "<");
        expect_in_order(f.svg, texts);
        EXPECT_TRUE(has(f.caption, row.caption_part)) << f.caption;
        expect_renders(f);
    }
}

// One run per bin from 0 to N/2, every s-th bin so that at most 65 runs are made.
TEST(CommSamplingFigures, BinFrequencyRuns) {
    struct Row {
        std::int64_t n;
        double fs;
        std::uint64_t runs;
        const char *unit;
        const char *last_tick;
        bool marker_label; // false where it would lie on the fs/2 label
    };
    const Row rows[] = {
        {1024, 48000, 65, "kHz", ">500<", true},
        {100, 8000, 51, "Hz", ">50<", true},
        {256, 8000, 65, "Hz", ">120<", true},
        {2, 1e9, 2, "MHz", ">1<", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.n);
        NamedInputs inputs;
        inputs.emplace_back("k", InputValue::from_int(1));
        inputs.emplace_back("fs", InputValue::from_float(row.fs));
        inputs.emplace_back("N", InputValue::from_int(row.n));
        quvo::FigureContext ctx = solve("bin_frequency", std::move(inputs)).context();
        std::vector<std::optional<quvo::Figure>> slots = comm_figures(ctx);
        ASSERT_EQ(slots.size(), 1u);
        ASSERT_TRUE(slots[0]);
        EXPECT_EQ(ctx.used, row.runs);
        const quvo::Figure &f = *slots[0];
        EXPECT_EQ(count(f.svg, R"(r="2.2")"), row.runs);
        EXPECT_TRUE(has(f.svg, std::string(">Bin frequency (") + row.unit + ")<"));
        EXPECT_TRUE(has(f.svg, row.last_tick));
        EXPECT_EQ(has(f.svg, ">k = 1<"), row.marker_label);
        EXPECT_EQ(quvo::testing::overlapping_texts(f.svg), "");
        expect_renders(f);
    }
}

// Fewer than two bins answered: no figure.
TEST(CommSamplingFigures, BinFrequencyNeedsTwoPoints) {
    NamedInputs inputs;
    inputs.emplace_back("k", InputValue::from_int(3));
    inputs.emplace_back("fs", InputValue::from_float(8000));
    inputs.emplace_back("N", InputValue::from_int(16));
    const Solved s = solve("bin_frequency", std::move(inputs));
    for (std::uint64_t used : {398u, 399u}) {
        SCOPED_TRACE(used);
        quvo::FigureContext ctx = s.context(used);
        std::vector<std::optional<quvo::Figure>> slots = comm_figures(ctx);
        EXPECT_EQ(slots.at(0).has_value(), used == 398u);
    }
}

// Orders 1, 2, 4 and 8, the user's in place of the nearest (the lower on a tie), so four curves for the
// chart's four colours, each named; 41 frequencies each from fc/10 to 10 fc; the highest orders are the
// first to go when the budget runs out.
TEST(CommSamplingFigures, ButterworthResponse) {
    struct Row {
        std::int64_t n;
        std::uint64_t used;
        std::uint64_t runs;
        std::size_t curves;
        std::vector<std::string> legend;
        const char *orders;
    };
    const Row rows[] = {
        {4, 0, 164, 4, {"N = 1", "N = 2", "N = 4 (yours)", "N = 8"}, "order N = 1, 2, 4, 8 with"},
        {3, 0, 164, 4, {"N = 1", "N = 3 (yours)", "N = 4", "N = 8"}, "order N = 1, 3, 4, 8 with"},
        {6, 0, 164, 4, {"N = 1", "N = 2", "N = 6 (yours)", "N = 8"}, "order N = 1, 2, 6, 8 with"},
        {16, 0, 164, 4, {"N = 1", "N = 2", "N = 4", "N = 16 (yours)"}, "order N = 1, 2, 4, 16 with"},
        // 82 runs left: orders 1 and 2 only, though the caption names them all.
        {4, 318, 82, 2, {"N = 1", "N = 2"}, "order N = 1, 2, 4, 8 with"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.n);
        NamedInputs inputs;
        inputs.emplace_back("N", InputValue::from_int(row.n));
        inputs.emplace_back("fc", InputValue::from_float(1000));
        inputs.emplace_back("f", InputValue::from_float(2000));
        quvo::FigureContext ctx = solve("butterworth_magnitude", std::move(inputs)).context(row.used);
        std::vector<std::optional<quvo::Figure>> slots = comm_figures(ctx);
        ASSERT_EQ(slots.size(), 1u);
        ASSERT_TRUE(slots[0]);
        EXPECT_EQ(ctx.used - row.used, row.runs);
        const quvo::Figure &f = *slots[0];
        EXPECT_EQ(f.kind, "response");
        // The chart names the last four curves, written from the right end.
        std::vector<std::string> drawn;
        for (auto it = row.legend.rbegin(); it != row.legend.rend(); ++it)
            drawn.push_back(">" + *it + "<");
        expect_in_order(f.svg, drawn);
        EXPECT_TRUE(has(f.caption, row.orders)) << f.caption;
        // 100 Hz to 10 kHz on a log axis: 1 kHz, the 21st frequency, sits mid-box on every curve.
        EXPECT_TRUE(has(f.svg, R"(x="96.0" y="298" text-anchor="middle">100<)"));
        EXPECT_TRUE(has(f.svg, R"(x="300.0" y="298" text-anchor="middle">1000<)"));
        EXPECT_EQ(count(f.svg, "L300.0,"), row.curves);
        EXPECT_TRUE(has(f.svg, ">N = " + std::to_string(row.n) + ": -"));
        expect_renders(f);
    }
}

// The envelope figure needs at most 2048 samples and the run on its own test tone.
TEST(CommSamplingFigures, EnvelopeFigure) {
    auto samples = [](int n) {
        std::string x = "[";
        for (int i = 0; i < n; ++i)
            x += (i ? "," : "") + std::to_string(i % 4 == 0 ? 1 : i % 4 == 2 ? -1 : 0);
        return R"({"x":)" + x + "]}";
    };
    EXPECT_TRUE(figures_reply("analytic_envelope", samples(2049)).empty());
    std::vector<quvo::Figure> figs = figures_reply("analytic_envelope", samples(2048));
    ASSERT_EQ(figs.size(), 1u);
    EXPECT_EQ(figs[0].kind, "envelope");
    EXPECT_EQ(figs[0].title, "A signal and its analytic envelope");
    expect_in_order(figs[0].svg, {">signal<", ">Hilbert transform<", ">envelope (±)<", ">your signal<",
                                  ">a chosen modulated tone and the envelope the model returns<"});
    EXPECT_TRUE(has(figs[0].caption, "Hilbert transform [0, 1, 0, ..., -1] (2048 values) and the envelope "
                                     "|x + j·H{x}| = [1, 1, 1, ..., 1] (2048 values) returned by the model"))
        << figs[0].caption;
    expect_renders(figs[0]);

    // The tone's run is the figure's one run; without it there is no figure.
    const Solved s =
        solve("analytic_envelope", {{"x", InputValue::from_json(json_number_list({1, 0, -1, 0}))}});
    for (std::uint64_t used : {0u, 400u}) {
        SCOPED_TRACE(used);
        quvo::FigureContext ctx = s.context(used);
        std::vector<std::optional<quvo::Figure>> slots = comm_figures(ctx);
        EXPECT_EQ(slots.at(0).has_value(), used == 0u);
        EXPECT_EQ(ctx.used - used, used == 0u ? 1u : 0u);
    }
}

// Each axis kind spaces its values around the user's value; a power-of-two axis always has 13 values
// and rounds log2 halves away from zero.
TEST(CommSamplingFigures, SweepGrid) {
    struct Row {
        const char *name;
        GridKind kind;
        std::size_t n;
        double x;
        std::size_t size;
        double first;
        double last;
        bool log;
    };
    const Row rows[] = {
        {"N = 1024", GridKind::PowerOfTwo, 13, 1024, 13, 16, 65536, true},
        {"N = 8", GridKind::PowerOfTwo, 13, 8, 13, 2, 8192, true},
        {"N = 0", GridKind::PowerOfTwo, 11, 0, 13, 2, 8192, true},
        {"log2 just below 10.5", GridKind::PowerOfTwo, 13, 1448, 13, 16, 65536, true},
        {"log2 just above 10.5", GridKind::PowerOfTwo, 13, 1449, 13, 32, 131072, true},
        {"int64 max", GridKind::PowerOfTwo, 13, 9223372036854775807.0, 13, 0x1p57, 0x1p69, true},
        {"snr 20 dB", GridKind::Decibel, 11, 20, 11, 5, 35, false},
        {"span of 0", GridKind::Span, 13, 0, 13, -1, 1, false},
        {"span of a negative", GridKind::Span, 13, -10, 13, -15, -5, false},
        {"decade", GridKind::Decade, 11, 100, 11, 10, 1000, true},
        {"decade of a negative", GridKind::Decade, 11, -5, 11, -1, 1, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        FieldGrid g = sweep_grid(row.kind, row.n, row.x);
        ASSERT_EQ(g.values.size(), row.size);
        EXPECT_DOUBLE_EQ(g.values.front(), row.first);
        EXPECT_DOUBLE_EQ(g.values.back(), row.last);
        EXPECT_EQ(g.log, row.log);
    }
    FieldGrid snr = sweep_grid(GridKind::Decibel, 11, 20);
    for (std::size_t i = 0; i < snr.values.size(); ++i)
        EXPECT_EQ(snr.values[i], 5.0 + 3.0 * static_cast<double>(i));
}

// Axis titles carry the unit of the input's quantity kind, and only a real unit.
TEST(CommSamplingFigures, FieldAxisTitle) {
    struct Row {
        const char *key;
        const char *name;
        const char *title;
    };
    const Row rows[] = {
        {"shannon_capacity", "B", "B (Hz)"},     {"shannon_capacity", "snr_db", "snr_db"},
        {"radar_doppler", "v", "v (m/s)"},       {"snr_from_powers", "Ps", "Ps (W)"},
        {"radar_doppler", "nothing", "nothing"}, {"no_such_capability", "v", "v"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.key) + " " + row.name);
        quvo::FigureContext ctx{pack_model(), row.key, {}, {}, std::nullopt, 0, 400, nullptr};
        EXPECT_EQ(field_axis_title(ctx, row.name), row.title);
    }
}

// The field figures of the five capabilities: the grid ends in the caption, 143 runs, the ring at the
// user's inputs and the shade key.
TEST(CommSamplingFigures, FieldFigures) {
    struct Row {
        const char *key;
        const char *inputs;
        const char *title;
        const char *caption_part;
    };
    const Row rows[] = {
        {"frequency_resolution", R"({"fs":48000,"N":1024})",
         "Frequency resolution over the number of points and the sampling rate",
         "frequency resolution (bin spacing) (df) over N from 16 to 65536 and fs from 24000 to 72000 "
         "(logarithmic axes): each of the 143 cells"},
        {"frequency_resolution", R"({"fs":48000,"N":8})",
         "Frequency resolution over the number of points and the sampling rate", "over N from 2 to 8192 and"},
        {"shannon_capacity", R"({"B":3000,"snr_db":20})",
         "Shannon capacity over bandwidth and signal-to-noise ratio",
         "capacity in bit/s (C) over B from 1500 to 4500 and snr_db from 5 to 35: each of the 143 cells"},
        {"radar_doppler", R"({"v":0,"f":1e10})", "Doppler shift of a radar echo over speed and frequency",
         "over v from -1 to 1 and f from 5e+09 to 1.5e+10: each"},
        {"free_space_path_loss", R"({"d":100,"f":2.4e9})", "Free-space path loss over distance and frequency",
         "over d from 10 to 1000 and f from 2.4e+08 to 2.4e+10 (logarithmic axes)"},
        {"snr_from_powers", R"({"Ps":0.002,"Pn":1e-5})", "Signal-to-noise ratio over signal and noise powers",
         "Marked: the inputs given, snr_db = 23.01."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.key) + " " + row.inputs);
        std::vector<quvo::Figure> figs = figures_reply(row.key, row.inputs);
        ASSERT_EQ(figs.size(), 1u);
        const quvo::Figure &f = figs[0];
        EXPECT_EQ(f.kind, "field");
        EXPECT_EQ(f.title, row.title);
        EXPECT_TRUE(has(f.caption, row.caption_part)) << f.caption;
        EXPECT_EQ(count(f.svg, R"(<rect class="quvop-hp")"), 143u);
        EXPECT_TRUE(has(f.svg, R"(text-anchor="end">light )"));
        // Both rings share the user's point.
        std::size_t ring = f.svg.find(R"(<circle class="quvop-k" cx=")");
        ASSERT_NE(ring, std::string::npos);
        const std::size_t close = f.svg.find(" r=", ring);
        const std::string centre = f.svg.substr(ring + 24, close - ring - 24);
        EXPECT_TRUE(has(f.svg, R"(<circle class="quvop-m" )" + centre + R"( r="4"/>)")) << centre;
        expect_renders(f);
    }
}

// Cells of equal value are all half dark; a spent budget leaves cells blank, and fewer than four
// valued cells draw nothing.
TEST(CommSamplingFigures, FieldShadingAndBudget) {
    const Solved doppler = solve("radar_doppler", floats({{"v", 30}, {"f", 1e10}}));
    {
        // The wavelength does not depend on the speed, so every cell has the same value.
        quvo::FigureContext ctx = doppler.context();
        std::optional<quvo::Figure> f =
            field_figure(ctx, "v", GridKind::Span, "v", GridKind::Span, "wavelength", "same everywhere");
        ASSERT_TRUE(f);
        EXPECT_EQ(count(f->svg, R"(fill-opacity="0.50")"), 143u);
        EXPECT_EQ(count(f->svg, "fill-opacity="), 143u);
        EXPECT_EQ(ctx.used, 143u);
    }
    struct Row {
        std::uint64_t used;
        bool drawn;
    };
    for (const Row row : {Row{396, true}, Row{397, false}}) {
        SCOPED_TRACE(row.used);
        quvo::FigureContext ctx = doppler.context(row.used);
        std::vector<std::optional<quvo::Figure>> slots = comm_figures(ctx);
        ASSERT_EQ(slots.size(), 1u);
        EXPECT_EQ(slots[0].has_value(), row.drawn);
        if (row.drawn) {
            EXPECT_EQ(count(slots[0]->svg, R"(<rect class="quvop-hp")"), 4u);
            EXPECT_TRUE(has(slots[0]->caption, "each of the 4 cells")) << slots[0]->caption;
            // The lightest and the darkest cell span the whole shade range.
            EXPECT_TRUE(has(slots[0]->svg, R"(fill-opacity="0.08")"));
            EXPECT_TRUE(has(slots[0]->svg, R"(fill-opacity="0.90")"));
        }
    }
}

// A field needs the user's two inputs and the output in the answer.
TEST(CommSamplingFigures, FieldNeedsTheUsersPoint) {
    const Solved base = solve("shannon_capacity", floats({{"B", 3000}, {"snr_db", 20}}));
    for (const char *missing : {"B", "snr_db", "C"}) {
        SCOPED_TRACE(missing);
        Solved s{base.key, quvo::clone_inputs(base.inputs), base.answer};
        erase_si(s.answer, missing);
        erase_output(s.answer, missing);
        quvo::FigureContext ctx = s.context();
        EXPECT_FALSE(comm_figures(ctx).at(0));
        EXPECT_EQ(ctx.used, 0u);
    }
}

} // namespace
} // namespace sigproc
