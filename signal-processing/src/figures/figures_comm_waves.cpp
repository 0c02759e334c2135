// Periodic waves: the harmonic content of three waves, and a sine with its RMS and rectified average.
#include "figures/figures.hpp"
#include "figures/figures_comm.hpp"
#include "figures/figures_kit.hpp"
#include "figures/kit_text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sigproc {

namespace {

std::string volts(double v) {
    return quvo::format_quantity("V", v);
}

// These names do three jobs: they are compared with the waveform input, passed to the nested runs
// and printed as series names. The caption indexes three summaries, one per entry here, so the two
// must change together.
constexpr const char *kWaves[3] = {"square", "triangle", "sawtooth"};

} // namespace

// Fills a grid of three waves by harmonic number, one model run per bar, except that the user's
// own bar reuses the answer at hand. For n = 3 that is 3 × 11 − 1 = 32 nested runs. A missing
// input or a non-finite amplitude ends the figure before any run starts.
Slot harmonics_figure(const quvo::FigureContext &ctx) {
    std::optional<double> a = quvo::si_value(ctx.answer.si, "A");
    std::optional<std::string> waveform = quvo::input_text(ctx, "waveform");
    std::optional<std::int64_t> n = whole_input(ctx, "n");
    std::optional<double> amplitude = finite_value(ctx.answer, "amplitude");
    if (!a || !waveform || !n || !amplitude)
        return std::nullopt;
    // Keeps the chart between 11 and 25 harmonics: n = 3 gives 11, n = 17 gives 17, n = 40 gives
    // 25. In the last case no bar is the user's own harmonic, and its amplitude appears only in
    // the heading and the caption.
    const std::int64_t count = std::min<std::int64_t>(25, std::max<std::int64_t>(11, *n));

    std::vector<std::string> labels;
    for (std::int64_t k = 1; k <= count; ++k)
        labels.push_back(std::to_string(k));
    std::vector<quvo::BarSeries> series;
    std::vector<std::string> summaries;
    for (const char *w : kWaves) {
        const bool yours = *waveform == w;
        quvo::BarSeries bars{yours ? fmt::format("{} (yours)", w) : std::string(w), {}};
        for (std::int64_t k = 1; k <= count; ++k) {
            std::optional<double> v;
            if (yours && k == *n) {
                v = amplitude;
            } else {
                quvo::NamedInputs over;
                over.emplace_back("waveform", quvo::InputValue::from_text(w));
                over.emplace_back("n", quvo::InputValue::from_int(k));
                std::optional<quvo::Answer> ans = quvo::solve_nested(ctx, over);
                v = ans ? finite_value(*ans, "amplitude") : std::nullopt;
            }
            // A Fourier coefficient can be negative, so the bar shows its absolute value. A failed
            // run still adds an empty entry, which keeps the values aligned with the harmonic
            // labels.
            bars.values.push_back(v ? std::optional<double>(std::fabs(*v)) : std::nullopt);
        }
        // The first entry is harmonic 1, and it exists because count is at least 11. This is a
        // reference into bars, so it has to be read before bars is moved into series below.
        const std::optional<double> &fundamental = bars.values.front();
        summaries.push_back(fmt::format("{}: fundamental {}", w, fundamental ? sig4(*fundamental) : ""));
        series.push_back(std::move(bars));
    }
    const std::string body =
        quvo::bar_chart(labels, series, {}, "Harmonic number n", "Amplitude",
                        fmt::format("{}, harmonic {}: {}", *waveform, *n, sig4(*amplitude)));
    if (body.empty())
        return std::nullopt;
    const std::string caption = fmt::format(
        "Fourier-series harmonic amplitudes of three waves of peak amplitude A = {0} (harmonics 1 to {1}, "
        "each "
        "a run of the model, side by side): the square wave has odd harmonics falling as 1/n, the triangle "
        "odd "
        "harmonics as 1/n², the sawtooth every harmonic as 1/n. {2}. Your harmonic: {3} n = {4}, amplitude "
        "{5}.",
        sig4(*a), count, summaries[0] + "; " + summaries[1] + "; " + summaries[2], *waveform, *n,
        sig4(*amplitude));
    return quvo::procedure_figure(ctx, "harmonics", "Harmonic content of square, triangle and sawtooth waves",
                                  340, caption, body);
}

// Only the curve is computed here; the RMS, average and peak-to-peak values come from the answer,
// so the reference lines show what the model returned against an independently drawn sine.
Slot sine_wave_figure(const quvo::FigureContext &ctx) {
    std::optional<double> vp = quvo::si_value(ctx.answer.si, "Vp");
    std::optional<double> vrms = finite_value(ctx.answer, "Vrms");
    std::optional<double> vpp = finite_value(ctx.answer, "Vpp");
    std::optional<double> vavg = finite_value(ctx.answer, "Vavg");
    if (!vp || !vrms || !vpp || !vavg)
        return std::nullopt;
    Points sine;
    Points rectified;
    // The 241 points cover two periods at 120 steps each. Step 30 is t = 0.25, where the sine
    // reaches its peak, so the drawn curve touches Vp instead of falling just short of it.
    for (int i = 0; i <= 240; ++i) {
        const double t = 2.0 * i / 240;
        const double v = *vp * std::sin(6.283185307179586 * t);
        sine.emplace_back(t, v);
        rectified.emplace_back(t, std::fabs(v));
    }
    // The absolute value keeps the lower limit below the upper one when Vp is negative. A 10 V
    // peak gives an axis from -11.5 to 11.5 V.
    const double edge = 1.15 * std::fabs(*vp);
    ChartFrame cf = chart_frame(fmt::format("Vrms = {}, Vavg = {}", volts(*vrms), volts(*vavg)),
                                {{"sine", 0}, {"rectified", 2}}, 0.0, 2.0, -edge, edge);
    polyline_path(cf.frame, sine, "quvop-c", "");
    polyline_path(cf.frame, rectified, "quvop-c3", R"( stroke-dasharray="6 4")");
    // For a 10 V peak the RMS line lies at about 7.07 V and the average at about 6.37 V, close
    // enough for labels on the same side to crowd each other, hence one on the right and one on
    // the left.
    ref_hline_right(cf.frame, "Vrms " + volts(*vrms), *vrms);
    ref_hline_left(cf.frame, "Vavg " + volts(*vavg), *vavg);
    ref_hline_right(cf.frame, "-Vp, Vpp = " + volts(*vpp), -std::fabs(*vp));
    axis_title(cf.frame, "Time (periods)", "Voltage (V)");
    const std::string caption = fmt::format(
        "A sinusoid of peak Vp = {0} (input) over two periods, with its rectified wave (dashed); returned by "
        "the model: Vrms = {1}, average of the rectified wave Vavg = {2}, peak-to-peak Vpp = {3}.",
        volts(*vp), volts(*vrms), volts(*vavg), volts(*vpp));
    return quvo::procedure_figure(ctx, "waveform", "A sine wave: peak, RMS and average", 340, caption,
                                  cf.header + cf.frame.body);
}

} // namespace sigproc
