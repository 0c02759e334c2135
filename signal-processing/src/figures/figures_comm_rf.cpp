// Links and lines: a free-space link budget stage by stage, a noise-figure cascade, and a coaxial
// line's cross-section to scale.
#include "figures/figures_comm.hpp"
#include "figures/figures_kit.hpp"
#include "figures/kit_text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace sigproc {

namespace {

using Slot = std::optional<quvo::Figure>;

// Runs a different capability of the model, chosen by key, and picks one output. A failed run and
// an output without a finite value both come back as nullopt, so callers have one case to test.
std::optional<double> other_value(const quvo::FigureContext &ctx, std::string_view key,
                                  const quvo::NamedInputs &inputs, std::string_view output) {
    std::optional<quvo::Answer> ans = quvo::solve_other(ctx, key, inputs);
    return ans ? finite_value(*ans, output) : std::nullopt;
}

// Copies the first k values. k must not exceed the size, as nothing checks it here;
// noise_cascade_figure passes 1 to n - 1.
std::vector<double> first(const std::vector<double> &values, std::size_t k) {
    return {values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k)};
}

} // namespace

// Rebuilds the budget from separate dBm and path-loss runs, checks that it ends at the received
// power of the answer, then draws the four levels as a staircase.
Slot link_budget_figure(const quvo::FigureContext &ctx) {
    std::optional<double> pt = si(ctx, "Pt");
    std::optional<double> gt = si(ctx, "Gt_db");
    std::optional<double> gr = si(ctx, "Gr_db");
    std::optional<double> f = si(ctx, "f");
    std::optional<double> d = si(ctx, "d");
    std::optional<double> pr_dbm = finite_value(ctx.answer, "Pr_dbm");
    if (!pt || !gt || !gr || !f || !d || !pr_dbm)
        return std::nullopt;
    quvo::NamedInputs power;
    // Gains and losses in decibels add only to a level in dBm, so the transmit power is converted
    // first: 1 W becomes 30 dBm.
    power.emplace_back("P", quvo::InputValue::from_float(*pt));
    std::optional<double> l0 = other_value(ctx, "watts_to_dbm", power, "dBm");
    if (!l0)
        return std::nullopt;
    quvo::NamedInputs path;
    path.emplace_back("d", quvo::InputValue::from_float(*d));
    path.emplace_back("f", quvo::InputValue::from_float(*f));
    std::optional<double> loss = other_value(ctx, "free_space_path_loss", path, "loss_db");
    if (!loss)
        return std::nullopt;
    // Levels after each stage. With 30 dBm sent, a 10 dBi gain, 100 dB of loss and 5 dBi at the
    // receiver they read 30, 40, -60 and -55. The last is taken from the answer, not summed, which
    // is why the check below adds Gr to the third.
    const double levels[4] = {*l0, *l0 + *gt, *l0 + *gt - *loss, *pr_dbm};
    // The stages are drawn from other capabilities: they must end where the answer does.
    if (!(std::fabs(levels[2] + *gr - *pr_dbm) <= 1e-6 * std::max(std::fabs(*pr_dbm), 1.0)))
        return std::nullopt;
    // The received power in watts is used for the wording only, yet the figure is dropped without
    // it because heading and caption both quote it.
    std::optional<double> pr = finite_value(ctx.answer, "Pr");
    if (!pr)
        return std::nullopt;

    auto [lo, hi] = finite_range({levels[0], levels[1], levels[2], levels[3]}, true);
    // Adds 12 % of the range above and below, giving room for the labels set off from the points.
    const double margin = 0.12 * (hi - lo);
    ChartFrame cf =
        chart_frame(fmt::format("received {} dBm = {}", sig4(*pr_dbm), quvo::format_quantity("W", *pr)), {},
                    -0.5, 3.5, lo - margin, hi + margin);
    // Laid out again for whole-number stage ticks; the header of the first layout stays.
    const PlotFrame &first_layout = cf.frame;
    // Takes over the limits of the first layout so that the header still fits. Everything from
    // here on is drawn into this frame, and the body of the first one is not used.
    PlotFrame frame =
        axis_frame(true, first_layout.x.lo, first_layout.x.hi, first_layout.y.lo, first_layout.y.hi, 96.0,
                   504.0, first_layout.top, first_layout.bottom, first_layout.height);
    Points stages;
    for (int i = 0; i < 4; ++i)
        stages.emplace_back(i, levels[i]);
    staircase_path(frame, stages, 0);
    point_markers(frame, stages, 0, 4.0);
    for (int i = 0; i < 4; ++i) {
        // Pixel y grows downwards, so -12 puts a label above its point. Stage 2, the level after
        // the path loss, gets its label 20 px below, clear of the step that comes down to it.
        const double offset = i == 2 ? 20.0 : -12.0;
        place_text(frame.body, "middle", "quvop-vt", sig4(levels[i]) + " dBm", frame.x.map(i),
                   frame.y.map(levels[i]) + offset, frame.height);
    }
    ref_hline_right(frame, "0 dBm = 1 mW", 0.0);
    axis_title(frame, "Stage (0 transmitter, 1 after Gt, 2 after the path, 3 received)", "Level (dBm)");
    const std::string caption = fmt::format(
        "A free-space link budget: Pt = {0} = {1} dBm, transmit gain {2} dBi, path loss {3} dB at d = {4} "
        "and "
        "f = {5} (from the model's dBm and path-loss capabilities), receive gain {6} dBi; the running level "
        "ends at the model's received power Pr = {7} dBm = {8}.",
        quvo::format_quantity("W", *pt), sig4(*l0), sig4(*gt), sig4(*loss), quvo::format_quantity("m", *d),
        quvo::format_quantity("Hz", *f), sig4(*gr), sig4(*pr_dbm), quvo::format_quantity("W", *pr));
    // Joins the header of the first layout with the body of the second; cf.frame.body would lack
    // the staircase.
    return quvo::procedure_figure(ctx, "budget", "Link budget: from transmitter to receiver", 340, caption,
                                  cf.header + frame.body);
}

// Shows how the noise figure builds up by solving the cascade again for its first stage, its first
// two stages and so on, one bar for each length.
Slot noise_cascade_figure(const quvo::FigureContext &ctx) {
    std::optional<std::vector<double>> nf = quvo::input_numbers(ctx, "nf_db");
    std::optional<std::vector<double>> gain = quvo::input_numbers(ctx, "gain_db");
    std::optional<double> total = finite_value(ctx.answer, "nf_db");
    // Both lists are cut at the same k below, so their lengths must agree. An empty list must be
    // refused because n - 1 would wrap around, and 16 limits both the bars and the model runs.
    if (!nf || !gain || !total || nf->size() != gain->size() || nf->empty() || nf->size() > 16)
        return std::nullopt;
    const std::size_t n = nf->size();
    std::vector<double> after;
    // Stops before n because the full cascade is already solved: three stages need two runs, and a
    // single stage needs none.
    for (std::size_t k = 1; k < n; ++k) {
        quvo::NamedInputs over;
        // Both lists are shortened together, so each noise figure keeps the gain of its own stage.
        over.emplace_back("nf_db", quvo::InputValue::from_json(json_number_list(first(*nf, k))));
        over.emplace_back("gain_db", quvo::InputValue::from_json(json_number_list(first(*gain, k))));
        std::optional<quvo::Answer> ans = quvo::solve_nested(ctx, over);
        std::optional<double> v = ans ? finite_value(*ans, "nf_db") : std::nullopt;
        // A missing stage would show the cascade wrong, not just thinner.
        if (!v)
            return std::nullopt;
        after.push_back(*v);
    }
    // The last bar is the answer itself, so it agrees with the figure quoted in the heading.
    after.push_back(*total);
    std::vector<std::string> labels;
    std::string values;
    for (std::size_t k = 0; k < n; ++k) {
        labels.push_back(fmt::format("after {}", k + 1));
        values += (k ? ", " : "") + sig4(after[k]);
    }
    // n - 1 is the index of the last bar, the one holding the total.
    const std::string body =
        quvo::bar_plot(labels, after, n - 1, "Stages in the cascade", "Cascade noise figure (dB)",
                       fmt::format("cascade noise figure {} dB", sig4(*total)));
    if (body.empty())
        return std::nullopt;
    const std::string caption = fmt::format(
        "Friis noise cascade of {0} stages with noise figures {1} dB and gains {2} dB (inputs): the cascade "
        "figure after each stage, each a run of the model on the first stages: {3} dB. The first stage "
        "dominates; later stages add little because the gain in front divides their noise.",
        n, list_text(*nf), list_text(*gain), values);
    return quvo::procedure_figure(ctx, "bars", "Noise-figure cascade stage by stage", 340, caption, body);
}

// Draws the two conductors as circles about (170, 180) with their dimensions, and lists the
// results in a column to the right. Positions are fixed pixels; only those tied to the inner
// radius r move.
Slot coax_section_figure(const quvo::FigureContext &ctx) {
    std::optional<double> outer = si(ctx, "D");
    std::optional<double> inner = si(ctx, "d");
    std::optional<double> z0 = finite_value(ctx.answer, "Z0");
    std::optional<double> vf = finite_value(ctx.answer, "vf");
    // The two comparisons together also make D positive, so the divisions by D and d below are
    // sound. NaN fails them and gives no figure.
    if (!outer || !inner || !z0 || !vf || !(*outer > *inner) || !(*inner > 0))
        return std::nullopt;
    // Without a value for er the dielectric is taken as 1, that of vacuum.
    const double er = si(ctx, "er").value_or(1.0);
    const double d = *inner;
    const double big_d = *outer;
    // The outer conductor's inner diameter is always 240 px; a thin inner conductor stays visible.
    const double r = std::max(120.0 * d / big_d, 2.0);

    quvo::SvgCanvas canvas;
    // The stylesheet's stroke width for the class would win over a presentation attribute; only an inline
    // style makes the outer conductor the 10 px ring it is.
    canvas.text +=
        fmt::format(R"(<circle class="quvop-k" cx="170" cy="180" r="125.0" style="stroke-width:10"/>)"
                    R"(<circle class="quvop-ka" cx="170" cy="180" r="120.0"/>)"
                    R"(<circle class="quvop-kd" cx="170" cy="180" r="{}"/>)",
                    c1(r));
    // A label on the grey inner disc would not show: when the disc reaches the D dimension, it is drawn
    // under the ring, and the dielectric's label moves to the column on the right.
    const bool d_below = 180.0 + r > 228.0;
    // Each limit is compared with the lowest point of the inner disc. For D/d = 2, r is 60 and
    // that point lies at 240: past 228, so D moves under the ring, but short of 266, so the
    // dielectric label stays inside.
    const bool er_aside = 180.0 + r > 266.0;
    // The ring's outer edge is at 180 + 125 + 5 = 310, so 318 clears it by 8 px.
    const double y_big = d_below ? 318.0 : 246.0;
    // The ends at 50 and 290 are 170 ∓ 120, the drawn inner diameter of the outer conductor.
    quvo::path_element(canvas, y_big, 50.0, y_big);
    quvo::path_element(canvas, y_big, 290.0, y_big);
    quvo::tag_label(canvas, "middle", "quvop-vt", "D = " + quvo::format_quantity("m", big_d), 170.0,
                    d_below ? 334.0 : 240.0);
    // The d dimension follows the disc, 18 px above its top, with its text 8 px higher: r = 60
    // puts them at 102 and 94.
    const double y_d = 180.0 - r - 18.0;
    quvo::path_element(canvas, y_d, 170.0 - r, y_d);
    quvo::path_element(canvas, y_d, 170.0 + r, y_d);
    quvo::tag_label(canvas, "middle", "quvop-vt", "d = " + quvo::format_quantity("m", d), 170.0,
                    180.0 - r - 26.0);
    // The place on the right, y = 274, is one 23 px row below the last entry of the column, so a
    // new row there would collide with this label.
    if (er_aside)
        quvo::tag_label(canvas, "start", "quvop-lt", "dielectric εr = " + sig4(er), 330.0, 274.0);
    else
        quvo::tag_label(canvas, "middle", "quvop-lt", "dielectric εr = " + sig4(er), 170.0, 278.4);
    quvo::tag_label(canvas, "start", "quvop-bt", "Coaxial line, to scale", 16.0, 20.0);
    // The rows start at x = 330, 30 px to the right of the ring's outer edge at 300.
    const struct {
        double y;
        std::string text;
        const char *cls;
    } column[] = {
        {120.0, "Returned", "quvop-bt"},
        {145.0, "Z0 = " + quvo::format_quantity("ohm", *z0), "quvop-vt"},
        {168.0, "velocity factor " + sig4(*vf), "quvop-vt"},
        {205.0, "D/d = " + sig4(big_d / d), "quvop-lt"},
        {228.0, "outer conductor (ring)", "quvop-lt"},
        {251.0, "inner conductor (disc)", "quvop-lt"},
    };
    for (const auto &row : column)
        quvo::tag_label(canvas, "start", row.cls, row.text, 330.0, row.y);
    const std::string caption = fmt::format(
        "Cross-section of a coaxial line to scale: inner conductor d = {0}, outer conductor inner diameter D "
        "= "
        "{1}, dielectric εr = {2} (inputs). Returned by the model: characteristic impedance Z0 = {3} and "
        "velocity factor {4}.",
        quvo::format_quantity("m", d), quvo::format_quantity("m", big_d), sig4(er),
        quvo::format_quantity("ohm", *z0), sig4(*vf));
    return quvo::procedure_figure(ctx, "section", "Coaxial line cross-section", 340, caption, canvas.text);
}

} // namespace sigproc
