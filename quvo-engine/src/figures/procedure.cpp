// Finishing a pack's figure, sweeping one input, and quantities written with SI prefixes.
#include "figures/frame.hpp"
#include "figures/text.hpp"

#include <quvo/num_read.hpp>
#include <quvo/value.hpp>

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <optional>

namespace quvo {

namespace {

// Formats numbers and units for figures, assembles a finished figure from a drawn body, and
// re-solves a problem along one input to collect curve points. Quantities pass through
// format_quantity, which uses a prefix just for the bare units listed here and otherwise leaves
// the number to figure_number; the caption of procedure_figure uses figure_number directly, so its
// value appears without prefix. The output readers turn stored results into numbers or text and
// give nothing when a result is absent. No state is kept between calls, so the functions can be
// used in any order.
bool takes_prefix(std::string_view unit) {
    static constexpr std::array<std::string_view, 19> kUnits = {"A",  "F",  "H",   "J",   "N",  "S",  "T",
                                                                "V",  "W",  "m",   "s",   "Ω",  "Hz", "VA",
                                                                "Wb", "Pa", "ohm", "Ohm", "var"};
    for (std::string_view u : kUnits)
        if (u == unit)
            return true;
    return false;
}

std::string_view shown_unit(std::string_view unit) {
    return unit == "ohm" || unit == "Ohm" ? std::string_view("Ω") : unit;
}

struct Prefix {
    int exponent;
    std::string_view text;
    double scale; // 10^exponent, correctly rounded
};

// The position matters: exponents rise by exactly 3 per entry, which prefix_index relies on for
// its arithmetic and format_quantity for stepping to the next prefix.
constexpr std::array<Prefix, 9> kPrefixes = {{{-12, "p", 1e-12},
                                              {-9, "n", 1e-9},
                                              {-6, "µ", 1e-6},
                                              {-3, "m", 1e-3},
                                              {0, "", 1.0},
                                              {3, "k", 1e3},
                                              {6, "M", 1e6},
                                              {9, "G", 1e9},
                                              {12, "T", 1e12}}};

// The index into kPrefixes for a decimal exponent; outside the pico to tera range the number stands alone.
std::optional<std::size_t> prefix_index(std::int32_t e) {
    // Adding 12 makes the exponent non-negative, so integer division rounds down: -5 gives 7 / 3 =
    // 2, micro, and 2e-5 is shown as 20 µ. Exponent 14 still belongs to tera, as hundreds.
    if (e <= -13 || e >= 15)
        return std::nullopt;
    // floor((e + 12) / 3) for e in -12..14
    return static_cast<std::size_t>((e + 12) / 3);
}

} // namespace

std::string figure_number(double v, unsigned sig) {
    if (v == 0.0)
        return "0"; // -0 too: a sign on nothing reads as a value below zero
    std::string text = format_sig(v, sig);
    // A whole number keeps every digit when the significant digits would turn it into another number
    // (a count of 10002 is no "1e+04"), and below 1e7 rather than in e-notation, as axis ticks are.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) {
        double shown = 0.0;
        // From 1e7 upward the short form stays if it reads back as the same number: 20000000 keeps
        // it, while 12345678 loses digits at four significant ones and is written in full.
        if (std::fabs(v) < 1e7 || !read_double(text, shown) || shown != v)
            return fmt::format("{:.0f}", v);
    }
    return text;
}

std::string format_quantity(std::string_view unit, double v) {
    return format_quantity(unit, v, 4);
}

std::string format_quantity(std::string_view unit, double v, unsigned sig) {
    if (!std::isfinite(v))
        return "?";
    if (unit == "1")
        return figure_number(v, sig);
    // Zero must leave here, because its logarithm below would be minus infinity. Unit "1" marks a
    // plain number and has already returned without a suffix.
    if (!takes_prefix(unit) || v == 0.0)
        return figure_number(v, sig) + " " + std::string(shown_unit(unit));
    // The decimal exponent picks the prefix: 0.0047 F has logarithm -2.33, rounded down to -3,
    // which selects milli and gives 4.7 mF.
    std::optional<std::size_t> k = prefix_index(saturating_i32(std::floor(std::log10(std::fabs(v)))));
    if (!k)
        return format_sig(v, sig) + " " + std::string(shown_unit(unit));
    double s = v / kPrefixes[*k].scale;
    // A mantissa that rounds up to 1000 reads as 1 of the next prefix, or stands alone past tera.
    if (format_sig(std::fabs(s), sig) == "1000") {
        if (++*k == kPrefixes.size())
            return format_sig(v, sig) + " " + std::string(shown_unit(unit));
        s = v / kPrefixes[*k].scale;
    }
    return format_sig(s, sig) + " " + std::string(kPrefixes[*k].text) + std::string(shown_unit(unit));
}

Figure procedure_figure(const FigureContext &ctx, std::string_view kind, std::string_view title,
                        double height, std::string_view caption, std::string_view body) {
    std::string k = slug_stem(ctx.key);
    std::string c(caption);
    const Answer &a = ctx.answer;
    // The target's name takes precedence over the solved-for one; without a name or a finite value
    // the caption gets no result sentence.
    std::optional<std::string> name = a.target ? a.target : a.solved_for;
    if (a.value && name && std::isfinite(*a.value)) {
        std::string vt = figure_number(*a.value);
        // The result is added when the caption does not contain its number yet. The inputs are
        // described after this search, so an input with the same value cannot suppress the
        // sentence.
        if (c.find(vt) == std::string::npos) {
            std::string unit = a.unit && !a.unit->empty() && *a.unit != "1" ? " " + *a.unit : std::string();
            c += " In SI units: " + *name + " = " + vt + unit + ".";
        }
    }
    c += describe_inputs(ctx.inputs);
    std::string slug = k + "-" + std::string(kind);
    std::string svg = svg_document("quvom-" + slug, title, c, body, height);
    return Figure{std::move(slug), std::string(kind), std::string(title), std::move(svg), std::move(c)};
}

// Solves once per position with the fixed numbers plus the swept one. Positions without an answer
// or without the output are left out, so the result can be shorter than positions; each point
// carries its own x for that reason.
std::vector<std::pair<double, double>> sweep_output(const FigureContext &ctx, std::string_view input,
                                                    const std::vector<double> &positions,
                                                    std::string_view output, const NumberPairs &fixed) {
    std::vector<std::pair<double, double>> points;
    for (double x : positions) {
        NumberPairs pairs = fixed;
        pairs.emplace_back(std::string(input), x);
        std::optional<Answer> answer = solve_with_numbers(ctx, pairs);
        if (!answer)
            continue;
        if (std::optional<double> y = answer_value(*answer, output))
            points.emplace_back(x, *y);
    }
    return points;
}

std::optional<std::vector<double>> output_numbers(const std::vector<OutputValue> &values,
                                                  std::string_view name) {
    for (const OutputValue &v : values) {
        if (v.symbol != name)
            continue;
        // The first output with the name decides: if it is no array, or an empty one, the search
        // ends without looking for a later match.
        if (!v.value.is_array() || v.value.as_array().empty())
            return std::nullopt;
        return finite_numbers(v.value.as_array());
    }
    return std::nullopt;
}

std::optional<std::string> output_text(const std::vector<OutputValue> &values, std::string_view name) {
    for (const OutputValue &v : values) {
        if (v.symbol != name)
            continue;
        // Null and non-finite numbers count as no text, booleans become words, numbers get six
        // significant digits, and arrays or objects are written as JSON.
        switch (v.value.kind()) {
        case Json::Kind::Null:
            return std::nullopt;
        case Json::Kind::Bool:
            return v.value.as_bool() ? "yes" : "no";
        case Json::Kind::Number: {
            std::optional<double> d = finite_number(v.value);
            if (!d)
                return std::nullopt;
            return format_sig(*d, 6);
        }
        case Json::Kind::String:
            return v.value.as_string();
        default:
            return json_write(v.value);
        }
    }
    return std::nullopt;
}

} // namespace quvo
