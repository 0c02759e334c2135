// The notch filter's poles, zeros and gain around f0, and the reflection coefficient in the Γ-plane.
#include "figures/figures.hpp"
#include "figures/kit_text.hpp"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace sigproc {

namespace {

// Draws three figures from an answer of the model: two for a notch filter and one for a reflection
// coefficient. Both notch figures start from read_notch, then hand the coefficients b and a back
// to the model, once for the poles and zeros and once per frequency for the gain. The reflection
// figure reads its main values from the answer and runs the model again for a row of resistive
// loads. Each ends in procedure_figure, or gives no figure when a value it needs is missing.
struct NotchDesign {
    double f0 = 0.0;
    double q = 0.0;
    double fs = 0.0;
    // Coefficients as the answer returned them. Both notch figures send these back to the model,
    // so the drawing shows the filter in the answer and not one designed again here.
    std::vector<double> b;
    std::vector<double> a;
};

// Collects f0, Q and fs from the SI inputs and b and a from the output values. One missing value
// gives nothing, so callers test the result once and then use every field.
std::optional<NotchDesign> read_notch(const quvo::FigureContext &ctx) {
    std::optional<double> f0 = quvo::si_value(ctx.answer.si, "f0");
    std::optional<double> q = quvo::si_value(ctx.answer.si, "Q");
    std::optional<double> fs = quvo::si_value(ctx.answer.si, "fs");
    std::optional<std::vector<double>> b = quvo::output_numbers(ctx.answer.values, "b");
    std::optional<std::vector<double>> a = quvo::output_numbers(ctx.answer.values, "a");
    if (!f0 || !q || !fs || !b || !a)
        return std::nullopt;
    // The braces fill the fields in declaration order. The first three are all doubles, so
    // reordering the struct without changing this line would swap them and still compile.
    return NotchDesign{*f0, *q, *fs, std::move(*b), std::move(*a)};
}

// 121 frequencies from f0/2 to 1.5 f0, crowding toward f0, kept only strictly between 0 and fs/2.
std::vector<double> notch_grid(double f0, double fs) {
    const double h = f0 / 2.0;
    std::vector<double> grid;
    // The cube packs the points near f0. For f0 = 50, h is 25: i = 0 gives 25 Hz, i = 30 gives 50
    // - 25 * 0.125 = 46.875 Hz, and i = 59 lies only about 0.0001 Hz below f0. The loop stops at
    // 59 because i = 60 would repeat f0, which is added on its own below.
    for (int i = 0; i < 60; ++i)
        grid.push_back(f0 - h * std::pow(1.0 - i / 60.0, 3));
    grid.push_back(f0);
    // Mirror image of the lower half. It starts at 1 for the same reason and ends at i = 60 with
    // 1.5 f0, so the whole grid rises without duplicates when f0 is positive.
    for (int i = 1; i <= 60; ++i)
        grid.push_back(f0 + h * std::pow(i / 60.0, 3));
    std::vector<double> kept;
    // Both bounds are strict, so 0 and fs/2 themselves are dropped. With f0 = 50 and fs = 120 the
    // part from 60 Hz up to 75 Hz goes. An f0 that is zero or negative leaves the grid empty.
    for (double f : grid)
        if (f > 0.0 && f < fs / 2.0)
            kept.push_back(f);
    return kept;
}

} // namespace

// Runs the poles_zeros capability on the designed b and a and draws its result. A failed run, or
// one without poles, zeros or max_pole_radius, gives no figure.
Slot notch_poles_figure(const quvo::FigureContext &ctx) {
    std::optional<NotchDesign> d = read_notch(ctx);
    if (!d)
        return std::nullopt;
    quvo::NamedInputs inputs;
    inputs.emplace_back("b", quvo::InputValue::from_json(json_number_list(d->b)));
    inputs.emplace_back("a", quvo::InputValue::from_json(json_number_list(d->a)));
    std::optional<quvo::Answer> pz = quvo::solve_other(ctx, "poles_zeros", inputs);
    if (!pz)
        return std::nullopt;
    std::optional<Points> poles = read_complex_list(pz->values, "poles");
    std::optional<Points> zeros = read_complex_list(pz->values, "zeros");
    std::optional<double> radius = quvo::answer_value(*pz, "max_pole_radius");
    if (!poles || !zeros || !radius)
        return std::nullopt;
    // The stability output may be a number or something else. A number is formatted with sig4,
    // other forms go through stability_text, and when that yields nothing the text stays empty, so
    // a missing stability does not stop the figure.
    std::string stability;
    const quvo::Json *st = output_json(pz->values, "stability");
    if (st && st->is_number())
        stability = sig4(st->as_double().value_or(std::nan("")));
    else
        stability = stability_text(std::nullopt, pz->values).value_or("");
    // The lists get at most 22 characters to suit the narrow legend column. The caption below
    // carries the longer form from complex_list_text. Only the first row has a colour key, since
    // both lists belong to one curve style.
    const std::vector<LegendRow> rows = {
        {complex_list_fit("poles ", *poles, 22), "quvop-vt", true, 0},
        {complex_list_fit("zeros ", *zeros, 22), "quvop-vt", false, 0},
        {"pole radius " + sig4(*radius), "quvop-vt", false, 0},
        {stability, "quvop-bt", false, 0},
    };
    PlotBody body = pole_zero_plot(fmt::format("notch at f0 = {}, Q = {}", hz(d->f0), sig4(d->q)),
                                   {PoleZeroSet{"notch", *poles, *zeros, 0}}, rows);
    const std::string caption =
        fmt::format("Poles and zeros of the notch filter designed by the model for f0 = {}, Q = {}, fs = {} "
                    "(from the model's "
                    "pole-zero capability): zeros {} on the unit circle at the notch angle, poles {} just "
                    "inside them, largest "
                    "radius {} ({}). The filter: b = {}, a = {}.",
                    hz(d->f0), sig4(d->q), hz(d->fs), complex_list_text(*zeros), complex_list_text(*poles),
                    sig4(*radius), stability, list_text(d->b), list_text(d->a));
    return quvo::procedure_figure(ctx, "poles", "Notch filter poles and zeros", body.height, caption,
                                  body.body);
}

// Samples the gain by one model run per grid frequency and plots the points in grid order.
// Frequencies whose run fails are left out, so the curve joins their neighbours directly.
Slot notch_response_figure(const quvo::FigureContext &ctx) {
    std::optional<NotchDesign> d = read_notch(ctx);
    if (!d)
        return std::nullopt;
    const std::vector<double> grid = notch_grid(d->f0, d->fs);
    Points pts;
    for (double f : grid) {
        std::optional<quvo::Answer> ans = probe_frequency_response(ctx, d->b, d->a, f, d->fs);
        if (ans)
            pts.emplace_back(f, magnitude_db_or_floor(std::move(ans)));
    }
    // A line needs two points. This also covers an empty grid, for example when f0 is not positive
    // or f0/2 is not below fs/2.
    if (pts.size() < 2)
        return std::nullopt;
    // The marker needs the gain exactly at f0, which the grid may have dropped or its run may have
    // failed to give, so it is asked for separately. Without it there is no figure.
    std::optional<quvo::Answer> at_f0 = probe_frequency_response(ctx, d->b, d->a, d->f0, d->fs);
    if (!at_f0)
        return std::nullopt;
    const double g0 = magnitude_db_or_floor(std::move(at_f0));
    std::string body =
        quvo::line_plot({quvo::PlotSeries{"gain", std::move(pts)}}, "Frequency (Hz)",
                        "Gain (dB, clipped at -60)", fmt::format("f0 = {}, Q = {}", hz(d->f0), sig4(d->q)),
                        quvo::PlotMarker{d->f0, g0}, "f0 = " + hz(d->f0), false, true);
    if (body.empty())
        return std::nullopt;
    const std::string caption =
        fmt::format("The gain of the second-order notch filter designed by the model for f0 = {}, Q = {}, fs "
                    "= {} (b = {}, a = "
                    "{}): {} frequency-response runs of the model from f0/2 to 1.5 f0, dense near f0; the "
                    "plot is clipped at -60 "
                    "dB.",
                    hz(d->f0), sig4(d->q), hz(d->fs), list_text(d->b), list_text(d->a), grid.size());
    return quvo::procedure_figure(ctx, "response", "Notch filter: a narrow rejection at f0", 340.0, caption,
                                  body);
}

// Places the answer's reflection coefficient in the unit circle, with the circle of equal
// magnitude and a trail of resistive loads for comparison.
Slot reflection_figure(const quvo::FigureContext &ctx) {
    std::optional<double> rl = quvo::si_value(ctx.answer.si, "RL");
    std::optional<double> z0 = quvo::si_value(ctx.answer.si, "Z0");
    // Only the reactance has a default. Without XL the load counts as purely resistive; the other
    // values are required by the test below.
    const double xl = quvo::si_value(ctx.answer.si, "XL").value_or(0.0);
    std::optional<double> g_re = quvo::answer_value(ctx.answer, "gamma_re");
    std::optional<double> g_im = quvo::answer_value(ctx.answer, "gamma_im");
    std::optional<double> g_mag = quvo::answer_value(ctx.answer, "gamma_mag");
    std::optional<double> g_deg = quvo::answer_value(ctx.answer, "gamma_angle_deg");
    std::optional<double> vswr = quvo::answer_value(ctx.answer, "vswr");
    std::optional<double> rloss = quvo::answer_value(ctx.answer, "return_loss_db");
    // A matched load reflects nothing: its return loss is infinite and comes back as null.
    if (!rloss && g_mag && *g_mag == 0.0)
        rloss = std::numeric_limits<double>::infinity();
    if (!rl || !z0 || !g_re || !g_im || !g_mag || !g_deg || !vswr || !rloss)
        return std::nullopt;

    // Purely resistive loads from Z0/10 to 10 Z0, logarithmically spaced when Z0 is positive.
    Points loads;
    // Fifteen loads. For Z0 = 50 the factor 100^(i/14) runs from 1 to 100, so r goes from 5
    // through 50 at i = 7 to 500. When Z0 is not positive the same ends are joined in equal steps.
    for (int i = 0; i < 15; ++i) {
        const double r = *z0 > 0.0 ? (*z0 / 10.0) * std::pow(100.0, i / 14.0)
                                   : *z0 / 10.0 + (10.0 * *z0 - *z0 / 10.0) * i / 14.0;
        // XL is set to 0 as well as RL, otherwise the answer's own reactance could move the dots
        // off the resistive loads. A failed run or an incomplete answer costs one dot, not the
        // figure.
        std::optional<quvo::Answer> ans = quvo::solve_with_numbers(ctx, {{"RL", r}, {"XL", 0.0}});
        if (!ans)
            continue;
        std::optional<double> re = quvo::answer_value(*ans, "gamma_re");
        std::optional<double> im = quvo::answer_value(*ans, "gamma_im");
        if (re && im)
            loads.emplace_back(*re, *im);
    }
    // An extent of 1.15 leaves a margin around the unit circle. The scale is then 256 / 2.3, about
    // 111 px per unit.
    PlotFrame frame = unit_circle_axes(true, 1.15);
    const double cx = frame.x.map(0.0);
    const double cy = frame.y.map(0.0);
    // Measures the radius in pixels along the x axis; the square frame makes it hold in every
    // direction. A magnitude of 0.5 gives about 55.7 px.
    const double r = std::fabs(frame.x.map(*g_mag) - cx);
    // Non-finite pixel values would make an invalid SVG circle, so the circle is left out then.
    if (std::isfinite(cx) && std::isfinite(cy) && std::isfinite(r))
        frame.body +=
            fmt::format(R"({}<circle class="quvop-c4" stroke-dasharray="5 4" cx="{}" cy="{}" r="{}"/></g>)",
                        clip_group(frame.clip_id), c1(cx), c1(cy), c1(r));
    // Later elements cover earlier ones in SVG, so the dots come first and the arrow and marker of
    // the answer stay visible on top.
    point_markers(frame, loads, 3, 3.0);
    phasor_arrow(frame, 0, *g_re, *g_im);
    draw_marker(frame, "\u0393", *g_re, *g_im);
    axis_title(frame, "", "Imaginary part of \u0393");

    std::string body;
    // The sign is written separately and the size through fabs, so an imaginary part of -0.2 does
    // not read as "+ -0.2". The heading and the legend go into an outer body around the finished
    // frame.
    place_text(body, "start", "quvop-mt",
               fmt::format("\u0393 = {} {} {}j", sig4(*g_re), sign_text(*g_im), sig4(std::fabs(*g_im))), 16.0,
               20.0, 340.0);
    body += frame.body;
    // The last row uses style 3, the style passed to point_markers for the resistive loads. Change
    // both together or the key no longer matches the dots.
    const std::vector<LegendRow> rows = {
        {fmt::format("ZL = {} {} j{} \u03a9", sig4(*rl), sign_text(xl), sig4(std::fabs(xl))), "quvop-bt",
         true, 0},
        {fmt::format("Z0 = {} \u03a9", sig4(*z0)), "quvop-lt", false, 0},
        {"|\u0393| = " + sig4(*g_mag), "quvop-vt", false, 0},
        {fmt::format("angle {}\u00b0", sig4(*g_deg)), "quvop-vt", false, 0},
        {"VSWR " + sig4(*vswr), "quvop-vt", false, 0},
        {fmt::format("return loss {} dB", sig4(*rloss)), "quvop-vt", false, 0},
        {"resistive loads", "quvop-lt", true, 3},
    };
    legend_rows(body, rows, 62.0);
    const std::string caption =
        fmt::format("The reflection coefficient \u0393 of the load ZL = {} {} j{} \u03a9 on a Z0 = {} \u03a9 "
                    "line in the unit "
                    "circle of the \u0393-plane: the model returns \u0393 = {} {} j{} (|\u0393| = {}), VSWR "
                    "{}, return loss {} "
                    "dB. Dashed: the circle of loads with the same |\u0393|. Grey dots: purely resistive "
                    "loads from Z0/10 to 10 "
                    "Z0, each a run of the model.",
                    sig4(*rl), sign_text(xl), sig4(std::fabs(xl)), sig4(*z0), sig4(*g_re), sign_text(*g_im),
                    sig4(std::fabs(*g_im)), sig4(*g_mag), sig4(*vswr), sig4(*rloss));
    return quvo::procedure_figure(ctx, "gamma", "Reflection coefficient in the \u0393-plane", 340.0, caption,
                                  body);
}

} // namespace sigproc
