// Keeping the extremes of a long series.
#include <quvo/plot_thinning.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace quvo {

// Picks which samples of a long series to keep so that its peaks, dips and gaps survive: both
// ends, and from each run between them the lowest value, the highest value and the first NaN.
// Indices come back in rising order. A series within the limit, or a limit under 4, keeps
// everything.
std::vector<std::size_t> kept_indices(std::span<const double> values, std::size_t max_points) {
    std::vector<std::size_t> out;
    if (values.size() <= max_points || max_points < 4) {
        for (std::size_t i = 0; i < values.size(); ++i)
            out.push_back(i);
        return out;
    }
    const std::size_t runs = max_points / 2 - 1;
    const std::size_t inner = values.size() - 2;
    out.push_back(0);
    for (std::size_t r = 0; r < runs; ++r) {
        // With 100 values and a limit of 10, 4 runs share the 98 inner values, starting at 1, 25,
        // 50 and 74, the last ending before 99.
        const std::size_t from = 1 + r * inner / runs;
        const std::size_t to = 1 + (r + 1) * inner / runs;
        std::optional<std::size_t> lo;
        std::optional<std::size_t> hi;
        std::optional<std::size_t> gap;
        for (std::size_t i = from; i < to; ++i) {
            if (std::isnan(values[i])) {
                gap = gap.value_or(i);
                continue;
            }
            if (!lo || values[i] < values[*lo])
                lo = i;
            if (!hi || values[i] > values[*hi])
                hi = i;
        }
        std::vector<std::size_t> run;
        if (lo)
            run.push_back(*lo);
        if (hi && *hi != *lo)
            run.push_back(*hi);
        if (gap)
            run.push_back(*gap);
        std::sort(run.begin(), run.end());
        out.insert(out.end(), run.begin(), run.end());
    }
    out.push_back(values.size() - 1);
    return out;
}

} // namespace quvo
