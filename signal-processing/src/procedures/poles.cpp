// Poles, zeros and stability of a filter, and the closed form for a second-order all-pole system.
#include "procedures.hpp"
#include "procedures/outputs.hpp"
#include "procedures/filters.hpp"
#include "validate.hpp"

#include <quvo/runtime.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace sigproc {

using quvo::fail;
using quvo::PyError;

namespace {

Value f(double x) {
    return Value::floating(x);
}
Value i(std::int64_t n) {
    return Value::integer(n);
}

// Both lists to the longer length with trailing 0.0: read highest power first, the difference in
// length shows as roots at the origin.
std::pair<Value, Value> pad_to_equal_length(const Value &b, const Value &a) {
    const std::size_t n = std::max(b.list().items.size(), a.list().items.size());
    auto padded = [n](const Value &c) {
        std::vector<Value> out = c.list().items;
        out.resize(n, Value::floating(0.0));
        return quvo::value_list_new(std::move(out));
    };
    return {padded(b), padded(a)};
}

PyResult verdict(const Value &radius) {
    const bool stable = QUVO_TRY(quvo::py_lt(radius, i(1)));
    return quvo::value_str_new(stable ? "stable" : "unstable");
}

} // namespace

PyResult largest_magnitude(const Value &roots) {
    if (roots.list().items.empty())
        return f(0.0);
    std::vector<Value> mags;
    for (const Value &p : roots.list().items)
        mags.push_back(QUVO_TRY(quvo::py_abs(p)));
    const Value arg[] = {quvo::value_list_new(std::move(mags))};
    return quvo::py_min_max(arg, true);
}

PyResult poles_zeros(std::span<const Value> args) {
    auto b = QUVO_TRY(require_number_list(args[0], "numerator b", 1, 5));
    auto a = QUVO_TRY(require_number_list(args[1], "denominator a", 1, 5));
    if (quvo::py_eq(a.list().items[0], i(0)))
        return fail(PyError::value("a[0] must not be 0"));
    bool all_zero = true;
    for (const Value &v : b.list().items)
        all_zero = all_zero && quvo::py_eq(v, i(0));
    if (all_zero)
        return fail(PyError::value("the numerator is identically zero"));

    auto [bp, ap] = pad_to_equal_length(b, a);
    auto zeros = QUVO_TRY(tidy_roots(QUVO_TRY(poly_roots(bp))));
    auto poles = QUVO_TRY(tidy_roots(QUVO_TRY(poly_roots(ap))));
    auto radius = QUVO_TRY(largest_magnitude(poles));
    auto stability = QUVO_TRY(verdict(radius));
    return output_dict(
        {{"max_pole_radius", radius}, {"zeros", zeros}, {"poles", poles}, {"stability", stability}});
}

PyResult second_order_poles(std::span<const Value> args) {
    auto a1 = QUVO_TRY(require_real(args[0], "a1"));
    auto a2 = QUVO_TRY(require_real(args[1], "a2"));
    if (quvo::py_eq(a2, i(0)))
        return fail(PyError::value("a2 must not be 0 (otherwise the system is first order)"));
    // z = 2^e y with 2^e near the larger of |a1| and sqrt|a2|: the square of a1 and the product 4 a2
    // stay in range however large or small the coefficients, and every step scales exactly, so inputs of
    // ordinary size give the same bits as the unscaled formula.
    const double x1 = a1.as_float(), x2 = a2.as_float();
    const int e = std::max(x1 == 0.0 ? INT_MIN / 4 : std::ilogb(x1), (std::ilogb(x2) + 1) / 2);
    const double b1 = std::ldexp(x1, -e), b2 = std::ldexp(x2, -2 * e);
    const double d = b1 * b1 - 4.0 * b2;
    Value p1, p2;
    if (0.0 <= d) {
        // The stable quadratic formula: s takes a1's sign so a1 + s never cancels.
        const double s = std::copysign(std::sqrt(d), b1);
        const double q = -(b1 + s) / 2.0;
        const double root = std::ldexp(q, e);
        const double roots[] = {root, x2 / root};
        for (double r : roots)
            if (!std::isfinite(r))
                return fail(PyError::overflow());
        std::vector<Value> both{f(roots[0]), f(roots[1])};
        auto sorted = QUVO_TRY(quvo::py_to_vec(QUVO_TRY(quvo::py_sorted(quvo::value_list_new(both), false))));
        p1 = QUVO_TRY(quvo::py_add(sorted[0], f(0.0)));
        p2 = QUVO_TRY(quvo::py_add(sorted[1], f(0.0)));
    } else {
        auto re =
            QUVO_TRY(quvo::py_add(QUVO_TRY(quvo::py_truediv(QUVO_TRY(quvo::py_neg(a1)), i(2))), f(0.0)));
        const double im = std::ldexp(std::sqrt(-d) / 2.0, e);
        if (!std::isfinite(im))
            return fail(PyError::overflow());
        const Value upper[] = {re, f(im)};
        const Value lower[] = {re, f(-im)};
        p1 = QUVO_TRY(quvo::py_complex(upper));
        p2 = QUVO_TRY(quvo::py_complex(lower));
    }
    const Value mags[] = {quvo::value_list_new({QUVO_TRY(quvo::py_abs(p1)), QUVO_TRY(quvo::py_abs(p2))})};
    auto radius = QUVO_TRY(quvo::py_min_max(mags, true));
    auto stability = QUVO_TRY(verdict(radius));
    return output_dict({{"radius", radius}, {"p1", p1}, {"p2", p2}, {"stability", stability}});
}

} // namespace sigproc
