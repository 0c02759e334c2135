// Pole-zero figures of filters: the answer's own plane, the same beside a resonator, and second-order
// poles for four values of a2.
#include "figures/figures.hpp"
#include "figures/kit_text.hpp"

#include <fmt/format.h>

namespace sigproc {

// Draws pole-zero figures of filters, all through pole_zero_plot and then procedure_figure. One
// shows only the answer's own poles and zeros, one adds a fixed resonator solved by a second model
// run, and one solves up to three further values of a2 beside the user's. Poles and zeros come
// from model answers and are not computed here. The style number given to a set is repeated in its
// legend row, which ties the colour key to the marks.
Slot pole_zero_figure(const quvo::FigureContext &ctx) {
    std::optional<std::vector<double>> b = quvo::input_numbers(ctx, "b");
    std::optional<std::vector<double>> a = quvo::input_numbers(ctx, "a");
    std::optional<Points> poles = read_complex_list(ctx.answer.values, "poles");
    std::optional<Points> zeros = read_complex_list(ctx.answer.values, "zeros");
    std::optional<double> radius = quvo::answer_value(ctx.answer, "max_pole_radius");
    std::optional<std::string> stability = quvo::output_text(ctx.answer.values, "stability");
    if (!b || !a || !poles || !zeros || !radius || !stability)
        return std::nullopt;
    // The lists are limited to 22 characters for the legend column; the caption gives up to four
    // points of each list.
    const std::vector<LegendRow> rows = {
        {complex_list_fit("poles: ", *poles, 22), "quvop-vt", true, 0},
        {complex_list_fit("zeros: ", *zeros, 22), "quvop-vt", false, 0},
        {"radius " + sig4(*radius), "quvop-vt", false, 0},
        {*stability, "quvop-bt", false, 0},
    };
    PlotBody body = pole_zero_plot(fmt::format("largest pole radius {} ({})", sig4(*radius), *stability),
                                   {PoleZeroSet{"yours", *poles, *zeros, 0}}, rows);
    const std::string caption = fmt::format("Poles and zeros returned by the model for b = {}, a = {}: poles "
                                            "{}, zeros {}; largest pole radius {} ({}; "
                                            "stable when every pole is inside the unit circle).",
                                            list_text(*b), list_text(*a), complex_list_text(*poles),
                                            complex_list_text(*zeros), sig4(*radius), *stability);
    return quvo::procedure_figure(ctx, "poles", "Poles and zeros in the z-plane", body.height, caption,
                                  body.body);
}

// Sets the user's filter beside a reference with known behaviour, so both must be complete: a
// failed nested run or a missing radius on either side gives no figure.
Slot resonator_pole_zero_figure(const quvo::FigureContext &ctx) {
    std::optional<std::vector<double>> b = quvo::input_numbers(ctx, "b");
    std::optional<std::vector<double>> a = quvo::input_numbers(ctx, "a");
    std::optional<Points> poles = read_complex_list(ctx.answer.values, "poles");
    std::optional<Points> zeros = read_complex_list(ctx.answer.values, "zeros");
    if (!b || !a || !poles || !zeros)
        return std::nullopt;
    quvo::NamedInputs over;
    // The reference has zeros at 1 and -1. Its poles have radius sqrt(0.64) = 0.8, and 1.131 / (2
    // * 0.8) is about 0.707, the cosine of 45 degrees, so they lie near 0.566 ± 0.566j, well
    // inside the unit circle. The caption repeats these coefficients as fixed text and must change
    // with them.
    over.emplace_back("b", quvo::InputValue::from_json(json_number_list({1, 0, -1})));
    over.emplace_back("a", quvo::InputValue::from_json(json_number_list({1, -1.131, 0.64})));
    std::optional<quvo::Answer> res = quvo::solve_nested(ctx, over);
    if (!res)
        return std::nullopt;
    std::optional<Points> r_poles = read_complex_list(res->values, "poles");
    std::optional<Points> r_zeros = read_complex_list(res->values, "zeros");
    std::optional<double> r_radius = quvo::answer_value(*res, "max_pole_radius");
    std::optional<double> radius = quvo::answer_value(ctx.answer, "max_pole_radius");
    if (!r_poles || !r_zeros || !r_radius || !radius)
        return std::nullopt;
    // Rows with a key name the filter, and the rows under them give its values. Styles 0 and 2
    // must match those of the two sets passed to pole_zero_plot.
    const std::vector<LegendRow> rows = {
        {"your filter", "quvop-bt", true, 0},
        {complex_list_fit("poles ", *poles, 22), "quvop-vt", false, 0},
        {"radius " + sig4(*radius), "quvop-vt", false, 0},
        {"resonator", "quvop-bt", true, 2},
        {complex_list_fit("poles ", *r_poles, 22), "quvop-vt", false, 0},
        {"radius " + sig4(*r_radius), "quvop-vt", false, 0},
    };
    PlotBody body = pole_zero_plot(
        "your filter beside a two-pole resonator",
        {PoleZeroSet{"yours", *poles, *zeros, 0}, PoleZeroSet{"resonator", *r_poles, *r_zeros, 2}}, rows);
    const std::string caption = fmt::format(
        "Poles and zeros returned by the model for your filter b = {}, a = {} (poles {}, zeros {}) and for a "
        "two-pole resonator chosen for the drawing, b = [1, 0, -1], a = [1, -1.131, 0.64] (poles {}, radius "
        "{}, "
        "zeros {}).",
        list_text(*b), list_text(*a), complex_list_text(*poles), complex_list_text(*zeros),
        complex_list_text(*r_poles), sig4(*r_radius), complex_list_text(*r_zeros));
    return quvo::procedure_figure(ctx, "poles-2", "Poles and zeros: your filter and a resonator", body.height,
                                  caption, body.body);
}

// Keeps a1 fixed and varies a2 around the user's value, one pole pair and one style per value.
Slot second_order_poles_figure(const quvo::FigureContext &ctx) {
    std::optional<double> a1 = quvo::si_value(ctx.answer.si, "a1");
    std::optional<double> a2 = quvo::si_value(ctx.answer.si, "a2");
    if (!a1 || !a2)
        return std::nullopt;
    const double v2 = *a2;
    // Four rising values with the user's second. For a2 = 0.5 they are 0.25, 0.5, 0.81 and 1.21;
    // where the poles are complex their radius is sqrt(a2), here 0.5, about 0.71, 0.9 and 1.1, so
    // the last pair crosses the unit circle. Scaling would not give a rising series for zero or a
    // negative value, so fixed steps are used there: -0.2 gives -0.7, -0.2, 0.1 and 0.4.
    const std::vector<double> values = v2 > 0.0 ? std::vector<double>{0.5 * v2, v2, 1.62 * v2, 2.42 * v2}
                                                : std::vector<double>{v2 - 0.5, v2, v2 + 0.3, v2 + 0.6};
    std::vector<PoleZeroSet> sets;
    std::vector<LegendRow> rows;
    std::vector<std::string> items;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double v = values[i];
        // Exact comparison works because v2 itself was put in the list without any arithmetic.
        const bool mine = v == v2;
        // Declared outside the branch because ans points into it until the end of the pass. For
        // the user's own value ans keeps pointing at the given answer, and no model run is spent.
        std::optional<quvo::Answer> nested;
        const quvo::Answer *ans = &ctx.answer;
        if (!mine) {
            // A value the model cannot solve is skipped and the others are still drawn. An answer
            // that arrives without both poles or the radius ends the whole figure below.
            nested = quvo::solve_with_numbers(ctx, {{"a2", v}});
            if (!nested)
                continue;
            ans = &*nested;
        }
        const quvo::Json *p1j = output_json(ans->values, "p1");
        const quvo::Json *p2j = output_json(ans->values, "p2");
        std::optional<Point> p1 = p1j ? complex_point(*p1j) : std::nullopt;
        std::optional<Point> p2 = p2j ? complex_point(*p2j) : std::nullopt;
        std::optional<double> radius = quvo::answer_value(*ans, "radius");
        if (!p1 || !p2 || !radius)
            return std::nullopt;
        const quvo::Json *st = output_json(ans->values, "stability");
        // Stability is optional here: when it is absent or not text, the legend and caption show
        // an empty string in its place.
        const std::string stability = st && st->is_string() ? st->as_string() : "";
        // Taken from the position in the list and not from the number of sets so far, so a skipped
        // value does not shift the colours of those after it.
        const unsigned style = static_cast<unsigned>(i);
        // The empty list stands for the zeros, so only crosses are drawn.
        sets.push_back({"a2 = " + sig4(v), {*p1, *p2}, {}, style});
        rows.push_back({fmt::format("a2 = {}{}", sig4(v), mine ? " (yours)" : ""), "quvop-bt", true, style});
        rows.push_back({fmt::format("r = {}, {}", sig4(*radius), stability), "quvop-vt", false, 0});
        items.push_back(fmt::format("a2 = {}: {}, radius {}, {}", sig4(v), complex_list_text({*p1, *p2}),
                                    sig4(*radius), stability));
    }
    PlotBody body = pole_zero_plot(fmt::format("a1 = {}: poles as a2 grows", sig4(*a1)), sets, rows);
    // The items were collected in the same pass as the sets and rows, so the caption lists the
    // same values in the same order as the legend.
    const std::string caption = fmt::format(
        "Poles of 1/(1 + a1 z\u207b\u00b9 + a2 z\u207b\u00b2) returned by the model for a1 = {} and four "
        "values of a2 (yours is a2 = {}): {}.",
        sig4(*a1), sig4(v2), fmt::join(items, "; "));
    return quvo::procedure_figure(ctx, "poles", "Second-order poles move outward as a2 grows", body.height,
                                  caption, body.body);
}

} // namespace sigproc
