// Analog modulation: the AM index from the envelope, AM power split, the FM spectrum by Carson's rule.
#include "procedures/rf_comm.hpp"
#include "validate.hpp"

#include <quvo/runtime.hpp>

#include <vector>

namespace sigproc {

using quvo::fail;
using quvo::PyError;

namespace {

Value I(std::int64_t n) {
    return Value::integer(n);
}

} // namespace

// Evaluates the Bessel function in mpmath at 30 significant decimal digits and only then rounds to
// a double, so rounding inside the evaluation stays far below what the returned Float can show.
PyResult bessel_jn(const Value &order, const Value &x) {
    rf::PrecisionGuard precision;
    QUVO_CHECK(quvo::set_working_precision("workdps", I(30)));
    const Value args[] = {order, x};
    auto j = QUVO_TRY(quvo::mpmath_call("besselj", args));
    return quvo::py_float(j);
}

// The envelope swings between Ac(1 + m) and Ac(1 - m), so half the sum of the extremes is Ac and
// their difference over their sum is m. Extremes of 3 and 1 give m = 0.5 and Ac = 2; a minimum of
// 0 gives m = 1.
PyResult am_modulation_index(std::span<const Value> args) {
    auto Vmax = QUVO_TRY(require_positive(args[0], "maximum envelope"));
    auto Vmin = QUVO_TRY(require_nonnegative(args[1], "minimum envelope"));
    // Equality is refused too, so a flat envelope never reaches the division and m stays above 0.
    if (QUVO_TRY(quvo::py_le(Vmax, Vmin))) {
        return fail(PyError::value("the maximum of the envelope must exceed its minimum"));
    }
    auto diff = QUVO_TRY(quvo::py_sub(Vmax, Vmin));
    auto sum = QUVO_TRY(quvo::py_add(Vmax, Vmin));
    // An overflowed sum would give m = 0 and an infinite carrier for a perfectly ordinary envelope.
    QUVO_CHECK(rf::require_in_range(sum));
    auto m = QUVO_TRY(quvo::py_truediv(diff, sum));
    auto Ac = QUVO_TRY(quvo::py_truediv(sum, I(2)));
    return rf::outputs({{"m", m}, {"Ac", Ac}});
}

PyResult am_power(std::span<const Value> args) {
    auto Pc = QUVO_TRY(require_positive(args[0], "carrier power"));
    auto m = QUVO_TRY(require_positive(args[1], "modulation index"));
    if (QUVO_TRY(quvo::py_lt(I(1), m))) {
        return fail(PyError::value("the modulation index must be at most 1 (no overmodulation)"));
    }
    auto m2 = QUVO_TRY(quvo::py_mul(m, m));
    auto half_m2 = QUVO_TRY(quvo::py_truediv(m2, I(2)));
    auto gain = QUVO_TRY(quvo::py_add(I(1), half_m2));
    auto Pt = QUVO_TRY(quvo::py_mul(Pc, gain));
    // With m at most 1 the sideband power is at most half of Pc, so a total in range bounds the
    // other powers as well.
    QUVO_CHECK(rf::require_in_range(Pt));
    // Multiplying by m twice, rather than by m2, keeps the sideband power when m * m alone
    // underflows: Pc = 1e100 and m = 1e-170 still give 1e-240 here.
    auto Pc_m = QUVO_TRY(quvo::py_mul(Pc, m));
    auto Pc_m2 = QUVO_TRY(quvo::py_mul(Pc_m, m));
    auto Psb = QUVO_TRY(quvo::py_truediv(Pc_m2, I(2)));
    auto Pusb = QUVO_TRY(quvo::py_truediv(Pc_m2, I(4)));
    // Psb / Pt with Pc cancelled is m^2 / (2 + m^2): m = 0.5 gives 0.25 / 2.25, and m = 1 gives
    // the largest value, 1/3.
    auto total = QUVO_TRY(quvo::py_add(I(2), m2));
    auto efficiency = QUVO_TRY(quvo::py_truediv(m2, total));
    return rf::outputs({{"Pt", Pt}, {"Psb", Psb}, {"Pusb", Pusb}, {"efficiency", efficiency}});
}

PyResult fm_spectrum(std::span<const Value> args) {
    auto df = QUVO_TRY(require_positive(args[0], "peak frequency deviation"));
    auto fm = QUVO_TRY(require_positive(args[1], "modulating frequency"));
    auto n = QUVO_TRY(require_whole(args[2], "sideband number", 0, 100));
    auto beta = QUVO_TRY(quvo::py_truediv(df, fm));
    // This limit also bounds the work below: K is at most 101, and each order costs one mpmath
    // evaluation.
    if (QUVO_TRY(quvo::py_lt(I(100), beta))) {
        return fail(PyError::value("the modulation index df/fm must be at most 100"));
    }
    auto Jn = QUVO_TRY(bessel_jn(n, beta));
    // Pairs inside Carson's bandwidth; the 1e-9 keeps an integral beta + 1 from rounding one pair away.
    auto beta_1 = QUVO_TRY(quvo::py_add(beta, I(1)));
    // For example 0.3 / 0.1 is 2.9999999999999996, which would floor to 3 pairs after adding 1;
    // nudged, it gives 4.
    auto nudged = QUVO_TRY(quvo::py_add(beta_1, Value::floating(1e-9)));
    auto floor = QUVO_TRY(quvo::math_call("floor", nudged));
    auto K = QUVO_TRY(quvo::py_int(floor));
    auto J0 = QUVO_TRY(bessel_jn(I(0), beta));
    auto J0sq = QUVO_TRY(quvo::py_pow(J0, I(2)));
    std::vector<Value> squares;
    for (std::int64_t k = 1; k <= K.as_int(); ++k) {
        auto Jk = QUVO_TRY(bessel_jn(I(k), beta));
        squares.push_back(QUVO_TRY(quvo::py_pow(Jk, I(2))));
    }
    auto S = QUVO_TRY(quvo::py_fsum(quvo::value_list_new(std::move(squares))));
    auto twice = QUVO_TRY(quvo::py_mul(I(2), S));
    // The squares over all orders, negative ones included, sum to 1, so this is a fraction of the
    // total power. With df = 75000 and fm = 15000, beta is 5, K is 6 and the fraction is about
    // 0.993.
    auto power_in_carson = QUVO_TRY(quvo::py_add(J0sq, twice));
    auto span = QUVO_TRY(quvo::py_add(df, fm));
    auto carson = QUVO_TRY(quvo::py_mul(I(2), span));
    QUVO_CHECK(rf::require_in_range(carson));
    auto carrier = QUVO_TRY(bessel_jn(I(0), beta));
    auto Jn_sq = QUVO_TRY(quvo::py_mul(Jn, Jn));
    // Order 0 is a single line; any other order stands for two lines of equal power, one on each
    // side of the carrier.
    const bool carrier_only = quvo::py_eq(n, I(0));
    auto pair_power = QUVO_TRY(quvo::py_mul(Jn_sq, I(carrier_only ? 1 : 2)));
    return rf::outputs({{"carson_bandwidth", carson},
                        {"beta", beta},
                        {"carrier", carrier},
                        {"Jn", Jn},
                        {"pair_power", pair_power},
                        {"power_in_carson", power_in_carson}});
}

} // namespace sigproc
