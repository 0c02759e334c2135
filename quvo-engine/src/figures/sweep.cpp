// Sweep candidates: the interval an input is varied over, the values tried in it, their order and the
// texts that name the varied input.
#include "figures/sweep.hpp"

#include "figures/figkit.hpp"

#include <quvo/num_read.hpp>
#include <quvo/value.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

namespace quvo {

namespace {

// Decides at which values a figure's varied input is tried, and how that input is named and
// written. raw_range proposes an interval around the current value, sweep_range fits it to the
// declared bounds, and sweep_values fills it with points and makes sure the current value is among
// them. coarse_to_fine_order then gives an order of indices whose early entries are already spread
// out. For each chosen point, inputs_with_value writes the number as text into a fresh copy of the
// inputs. The functions work from their arguments alone and keep no state between calls.
constexpr std::size_t kMaxExplicit = 64;

SweepRange raw_range(const SweepCandidate &c) {
    const double v = c.value;
    if (c.step)
        return {v - 8 * *c.step, v + 8 * *c.step};
    if (c.scale == SweepScale::decades && v > 0)
        return {v / 10, 10 * v};
    if (c.scale == SweepScale::wide) {
        double d = v == 0 ? 3.0 : 2 * std::fabs(v);
        return {v - d, v + d};
    }
    if (c.integer && v >= 10)
        return {v - 20, v + 20};
    // Reached by integers below 10, negative ones included. For 3 the distance is max(ceil(2.25),
    // 4) = 4, and the low end is held at 0, giving 0 to 7; for -8 it is 6, giving -14 to -2.
    if (c.integer) {
        double d = std::max(std::ceil(0.75 * std::fabs(v)), 4.0);
        return {v < 0 ? v - d : std::max(v - d, 0.0), v + d};
    }
    // min and max keep the ends in order for negative values: -4 gives -7 to -1.
    if (v != 0)
        return {std::min(0.25 * v, 1.75 * v), std::max(0.25 * v, 1.75 * v)};
    return {-1.0, 1.0};
}

// Bounds are stated in the declaring input's unit; a value written in another unit is not comparable.
bool bounds_apply(const SweepCandidate &c) {
    return c.written_unit.empty() || c.written_unit == c.bounds_unit;
}

std::string rounded_integer(double x) {
    return fmt::format("{}", saturating_i64(std::round(x)));
}

} // namespace

SweepRange sweep_range(const SweepCandidate &c) {
    SweepRange r = raw_range(c);
    if (bounds_apply(c)) {
        if (c.lower && !std::isnan(*c.lower))
            r.lo = std::max(r.lo, *c.lower);
        if (c.upper && !std::isnan(*c.upper))
            r.hi = std::min(r.hi, *c.upper);
    }
    // An empty or reversed interval restarts from its low end: an integer input of 5 with both
    // bounds at 5 gets 5 to 9.
    if (r.lo >= r.hi)
        r.hi = r.lo + (c.integer ? 4.0 : 1.0);
    return r;
}

std::vector<double> sweep_values(const SweepCandidate &c, std::size_t n) {
    const double v = c.value;
    std::vector<double> xs;
    // Listed values keep their given order unless the current value has to be added below.
    // Non-finite ones are dropped without counting towards the limit.
    if (c.explicit_values) {
        for (double x : *c.explicit_values)
            if (std::isfinite(x) && xs.size() < kMaxExplicit)
                xs.push_back(x);
    } else {
        const SweepRange r = sweep_range(c);
        if (c.step) {
            // Half of n goes to each side, at least 1 and at most 8 steps, which matches the reach
            // of raw_range. Points stay whole steps away from v, so bounds remove points instead
            // of shifting them.
            const std::int64_t h =
                n / 2 == 0 ? 1 : static_cast<std::int64_t>(std::min<std::size_t>(n / 2, 8));
            for (std::int64_t k = -h; k <= h; ++k) {
                double x = static_cast<double>(k) * *c.step + v;
                if (r.lo <= x && x <= r.hi)
                    xs.push_back(x);
            }
        } else if (c.integer) {
            // m counts the whole-number places in the interval, and the spacing is rounded up to
            // stay within n. For value 3 and n = 5, the interval 0 to 7 has m = 8 and step 2,
            // giving 0, 2, 4, 6; the check at the end then adds 3.
            const double m = std::floor(r.hi - r.lo) + 1;
            const double step = std::max(std::ceil(m / static_cast<double>(n)), 1.0);
            // A range too wide for its doubles to count in ones still yields at most n values.
            const std::uint64_t count = saturating_u64(std::ceil(m / step));
            for (std::uint64_t i = 0; i < count && i <= n; ++i)
                xs.push_back(r.lo + static_cast<double>(i) * step);
        } else if (c.scale == SweepScale::decades && r.lo > 0) {
            // Equal ratios instead of equal distances: 1 to 100 with n = 3 gives 1, 10, 100.
            // Taking at least 2 for n keeps the divisor from being 0.
            const double d = static_cast<double>(std::max<std::size_t>(n, 2) - 1);
            for (std::size_t i = 0; i < n; ++i)
                xs.push_back(std::pow(r.hi / r.lo, static_cast<double>(i) / d) * r.lo);
        } else {
            const double d = static_cast<double>(std::max<std::size_t>(n, 2) - 1);
            for (std::size_t i = 0; i < n; ++i)
                xs.push_back((static_cast<double>(i) * (r.hi - r.lo)) / d + r.lo);
        }
    }
    // The tolerance is relative, so a grid point that misses v only by rounding counts as v and no
    // near-duplicate is added. When v is missing, the result can hold one value more than n.
    const double tol = std::max(std::fabs(v), 1e-300) * 1e-12;
    bool present = std::any_of(xs.begin(), xs.end(), [&](double x) { return std::fabs(x - v) <= tol; });
    if (!present) {
        xs.push_back(v);
        std::stable_sort(xs.begin(), xs.end());
    }
    return xs;
}

std::vector<std::size_t> coarse_to_fine_order(std::size_t n) {
    std::vector<std::size_t> order;
    if (n == 0)
        return order;
    order.push_back(0);
    if (n > 1)
        order.push_back(n - 1);
    std::deque<std::pair<std::size_t, std::size_t>> queue{{0, n - 1}};
    while (!queue.empty()) {
        auto [a, b] = queue.front();
        queue.pop_front();
        // Intervals are split first in, first out, and a pair of neighbours has no middle left to
        // add. For n = 5 the order is 0, 4, 2, 1, 3.
        std::size_t m = a + (b - a) / 2;
        if (m != a && m != b) {
            order.push_back(m);
            queue.emplace_back(a, m);
            queue.emplace_back(m, b);
        }
    }
    return order;
}

std::string varied_input_label(const SweepCandidate &c) {
    if (c.text_template)
        return fmt::format("the number in {}", c.symbol);
    if (c.kind == CandidateKind::whole)
        return c.symbol;
    if (!c.columns)
        return fmt::format("{}[{}]", c.symbol, c.entry_index);
    std::size_t cols = std::max<std::size_t>(*c.columns, 1);
    // Entries are numbered row by row: index 7 with 3 columns reads [2,1], counting from 0.
    return fmt::format("{}[{},{}]", c.symbol, c.entry_index / cols, c.entry_index % cols);
}

std::string candidate_axis_title(const SweepCandidate &c) {
    std::string name = truncate_chars(capitalize_first(c.display_label), 52);
    if (!c.unit.empty() && c.unit != "1")
        return fmt::format("{} ({})", name, c.unit);
    return name;
}

NamedInputs inputs_with_value(const NamedInputs &inputs, const SweepCandidate &c, double x) {
    std::string text;
    if (c.text_template) {
        const TextTemplate &t = *c.text_template;
        // The number occupies the bytes from start up to but not including end. Both must lie
        // within the text, since substr throws for a start position past the end.
        text = t.text.substr(0, t.start) + rounded_integer(x) + t.text.substr(t.end);
    } else if (c.kind == CandidateKind::entry) {
        std::vector<double> values = c.entries;
        if (c.entry_index < values.size())
            values[c.entry_index] = x;
        // Columns select the matrix form: entries a, b, c, d in 2 columns become "a b; c d".
        // Without columns they are joined by commas.
        if (c.columns) {
            std::size_t cols = std::max<std::size_t>(*c.columns, 1);
            for (std::size_t i = 0; i < values.size(); ++i) {
                if (i > 0)
                    text += i % cols == 0 ? "; " : " ";
                text += fmt_float_repr(values[i]);
            }
        } else {
            for (std::size_t i = 0; i < values.size(); ++i) {
                if (i > 0)
                    text += ", ";
                text += fmt_float_repr(values[i]);
            }
        }
    } else if (c.integer) {
        text = rounded_integer(x);
    } else {
        text = fmt_float_repr(x);
        if (!c.written_unit.empty())
            text = fmt::format("{} {}", text, c.written_unit);
    }
    // Input order is kept. A symbol that matches no name adds nothing, so the result is then a
    // plain copy.
    NamedInputs out;
    out.reserve(inputs.size());
    for (const auto &[name, value] : inputs) {
        if (name == c.symbol)
            out.emplace_back(name, InputValue::from_text(text));
        else
            out.emplace_back(name, clone_input_value(value));
    }
    return out;
}

} // namespace quvo
