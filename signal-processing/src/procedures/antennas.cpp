// Antennas and free-space links: dish gain, free-space path loss and the Friis link budget.
#include "procedures/rf_comm.hpp"
#include "validate.hpp"

#include <quvo/runtime.hpp>

namespace sigproc {

using quvo::fail;
using quvo::PyError;

namespace {

Value I(std::int64_t n) {
    return Value::integer(n);
}
Value pi() {
    return Value::floating(3.141592653589793);
}
constexpr double kMilliwatt = 0.001; // the dBm reference, in watts

// Shared by the path-loss and Friis procedures, which both return it when d is less than c / f; a
// distance of exactly one wavelength is accepted.
PyError not_far_field() {
    return PyError::value("the distance must be at least one wavelength (far field)");
}

} // namespace

// Linear loss (4 pi d f / c)^2. It checks nothing itself, so callers validate d and f first and
// check the range of what they derive from it. At d equal to one wavelength it gives (4 pi)^2,
// about 157.9 or 21.98 dB, the smallest loss the far-field test lets through.
PyResult free_space_factor(const Value &distance, const Value &frequency) {
    auto c = QUVO_TRY(speed_of_light());
    auto k = QUVO_TRY(quvo::py_mul(I(4), pi()));
    auto kd = QUVO_TRY(quvo::py_mul(k, distance));
    auto kdf = QUVO_TRY(quvo::py_mul(kd, frequency));
    auto ratio = QUVO_TRY(quvo::py_truediv(kdf, c));
    return quvo::py_pow(ratio, I(2));
}

PyResult dish_antenna_gain(std::span<const Value> args) {
    auto D = QUVO_TRY(require_positive(args[0], "dish diameter"));
    auto f = QUVO_TRY(require_positive(args[1], "frequency"));
    auto eta = QUVO_TRY(require_positive(args[2], "aperture efficiency"));
    // The efficiency is a fraction, not a percentage: 0.55 passes, exactly 1 passes, and 55 is
    // refused.
    if (QUVO_TRY(quvo::py_lt(I(1), eta))) {
        return fail(PyError::value("the aperture efficiency must be at most 1 (100 %)"));
    }
    auto c = QUVO_TRY(speed_of_light());
    auto lambda = QUVO_TRY(quvo::py_truediv(c, f));
    if (QUVO_TRY(quvo::py_lt(D, lambda))) {
        return fail(PyError::value("the aperture must be at least one wavelength across"));
    }
    auto pi_d = QUVO_TRY(quvo::py_mul(pi(), D));
    // The circumference in wavelengths. Its square times the efficiency is the linear gain: a dish
    // 10 wavelengths across at efficiency 0.5 gives 0.5 * 31.416^2 = 493.5, about 26.9 dBi.
    auto turns = QUVO_TRY(quvo::py_truediv(pi_d, lambda));
    auto squared = QUVO_TRY(quvo::py_pow(turns, I(2)));
    auto G = QUVO_TRY(quvo::py_mul(eta, squared));
    QUVO_CHECK(rf::require_in_range(G));
    auto G_dbi = QUVO_TRY(power_db(G));
    // Effective area eta pi D^2 / 4, the area of the disc scaled by the efficiency. Frequency does
    // not enter: D = 2 and eta = 0.5 give 1.571.
    auto eta_pi = QUVO_TRY(quvo::py_mul(eta, pi()));
    auto eta_pi_d = QUVO_TRY(quvo::py_mul(eta_pi, D));
    auto eta_pi_d2 = QUVO_TRY(quvo::py_mul(eta_pi_d, D));
    auto Ae = QUVO_TRY(quvo::py_truediv(eta_pi_d2, I(4)));
    QUVO_CHECK(rf::require_in_range(Ae));
    return rf::outputs({{"G_dbi", G_dbi}, {"G", G}, {"Ae", Ae}});
}

PyResult free_space_path_loss(std::span<const Value> args) {
    auto d = QUVO_TRY(require_positive(args[0], "distance"));
    auto f = QUVO_TRY(require_positive(args[1], "frequency"));
    auto c = QUVO_TRY(speed_of_light());
    auto lambda = QUVO_TRY(quvo::py_truediv(c, f));
    if (QUVO_TRY(quvo::py_lt(d, lambda)))
        return fail(not_far_field());
    auto loss = QUVO_TRY(free_space_factor(d, f));
    QUVO_CHECK(rf::require_in_range(loss));
    auto loss_db = QUVO_TRY(power_db(loss));
    auto wavelength = QUVO_TRY(quvo::py_truediv(c, f));
    return rf::outputs({{"loss_db", loss_db}, {"loss", loss}, {"wavelength", wavelength}});
}

PyResult friis_received_power(std::span<const Value> args) {
    auto Pt = QUVO_TRY(require_positive(args[0], "transmit power"));
    // Arguments are read out of positional order, so with several bad inputs the transmit power is
    // reported first, then frequency, distance and the two gains. The gains are already in
    // decibels and may be zero or negative, hence require_real.
    auto f = QUVO_TRY(require_positive(args[3], "frequency"));
    auto d = QUVO_TRY(require_positive(args[4], "distance"));
    auto Gt = QUVO_TRY(require_real(args[1], "transmit antenna gain"));
    auto Gr = QUVO_TRY(require_real(args[2], "receive antenna gain"));
    auto c = QUVO_TRY(speed_of_light());
    auto lambda = QUVO_TRY(quvo::py_truediv(c, f));
    if (QUVO_TRY(quvo::py_lt(d, lambda)))
        return fail(not_far_field());
    // From here the budget is a sum in decibels: 1 W is 30 dBm, two gains of 10 add 20, and a path
    // of one wavelength takes off 21.98, leaving 28.02 dBm.
    auto in_mw = QUVO_TRY(quvo::py_truediv(Pt, Value::floating(kMilliwatt)));
    auto Pt_dbm = QUVO_TRY(power_db(in_mw));
    auto with_gt = QUVO_TRY(quvo::py_add(Pt_dbm, Gt));
    auto with_gr = QUVO_TRY(quvo::py_add(with_gt, Gr));
    auto loss = QUVO_TRY(free_space_factor(d, f));
    auto loss_db = QUVO_TRY(power_db(loss));
    auto Pr_dbm = QUVO_TRY(quvo::py_sub(with_gr, loss_db));
    // An infinite transmit level or path loss comes from a quotient or product that overflowed.
    QUVO_CHECK(rf::require_in_range(Pr_dbm));
    // Undoes the dBm conversion with 10^(Pr_dbm / 10) milliwatts, so 28.02 dBm comes back as about
    // 0.633 W.
    auto exponent = QUVO_TRY(quvo::py_truediv(Pr_dbm, I(10)));
    auto ratio = QUVO_TRY(quvo::py_pow(I(10), exponent));
    auto Pr = QUVO_TRY(quvo::py_mul(Value::floating(kMilliwatt), ratio));
    return rf::outputs({{"Pr_dbm", Pr_dbm}, {"Pr", Pr}});
}

} // namespace sigproc
