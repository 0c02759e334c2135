// Reflection and standing waves: the reflection coefficient of a load, VSWR, return and mismatch loss.
#include "procedures/rf_comm.hpp"
#include "validate.hpp"

#include <quvo/runtime.hpp>

#include <cmath>

namespace sigproc {

using quvo::fail;
using quvo::PyError;
using quvo::PyResultOf;

namespace {

Value I(std::int64_t n) {
    return Value::integer(n);
}

struct Losses {
    Value return_loss_db;
    Value mismatch_loss_db;
};

// Return loss -20 log10 m (infinite for a perfect match) and mismatch loss -10 log10(1 - m*m).
PyResultOf<Losses> losses(const Value &m) {
    Value return_loss;
    if (quvo::py_truthy(m)) {
        auto level = QUVO_TRY(amplitude_db(m));
        return_loss = QUVO_TRY(quvo::py_neg(level));
    } else {
        return_loss = QUVO_TRY(infinity());
    }
    auto square = QUVO_TRY(quvo::py_mul(m, m));
    auto delivered = QUVO_TRY(quvo::py_sub(I(1), square));
    auto level = QUVO_TRY(power_db(delivered));
    auto mismatch = QUVO_TRY(quvo::py_neg(level));
    return Losses{std::move(return_loss), std::move(mismatch)};
}

} // namespace

PyResultOf<LineLoad> line_load_inputs(const Value &RL_in, const Value &XL_in, const Value &Z0_in) {
    auto RL = QUVO_TRY(require_positive(RL_in, "load resistance"));
    auto XL = QUVO_TRY(require_real(XL_in, "load reactance"));
    auto Z0 = QUVO_TRY(require_positive(Z0_in, "characteristic impedance"));
    // Γ = (ZL - Z0)/(ZL + Z0) over the common denominator |ZL + Z0|², in real arithmetic only.
    auto sum = QUVO_TRY(quvo::py_add(RL, Z0));
    auto sum_sq = QUVO_TRY(quvo::py_pow(sum, I(2)));
    auto xl_sq = QUVO_TRY(quvo::py_mul(XL, XL));
    auto D = QUVO_TRY(quvo::py_add(sum_sq, xl_sq));
    // A reactance whose square leaves the double range would make every part NaN.
    if (!std::isfinite(D.as_float()))
        return fail(rf::out_of_range());
    auto diff = QUVO_TRY(quvo::py_sub(RL, Z0));
    auto diff_sum = QUVO_TRY(quvo::py_mul(diff, sum));
    auto re_num = QUVO_TRY(quvo::py_add(diff_sum, xl_sq));
    auto re_q = QUVO_TRY(quvo::py_truediv(re_num, D));
    // Adding 0.0 turns -0.0 into +0.0, so a resistive load below Z0 has the angle +180, never -180.
    auto re = QUVO_TRY(quvo::py_add(re_q, Value::floating(0.0)));
    auto two_z0 = QUVO_TRY(quvo::py_mul(I(2), Z0));
    auto im_num = QUVO_TRY(quvo::py_mul(two_z0, XL));
    auto im_q = QUVO_TRY(quvo::py_truediv(im_num, D));
    auto im = QUVO_TRY(quvo::py_add(im_q, Value::floating(0.0)));
    const Value parts[] = {re, im};
    auto gamma = QUVO_TRY(quvo::py_complex(parts));
    return LineLoad{std::move(gamma), std::move(Z0)};
}

PyResult vswr_from_reflection(std::span<const Value> args) {
    auto gamma = QUVO_TRY(require_nonnegative(args[0], "reflection coefficient magnitude"));
    if (QUVO_TRY(quvo::py_le(I(1), gamma)))
        return fail(PyError::value("|Gamma| must be below 1"));
    auto num = QUVO_TRY(quvo::py_add(I(1), gamma));
    auto den = QUVO_TRY(quvo::py_sub(I(1), gamma));
    auto vswr = QUVO_TRY(quvo::py_truediv(num, den));
    auto l = QUVO_TRY(losses(gamma));
    return rf::outputs(
        {{"vswr", vswr}, {"return_loss_db", l.return_loss_db}, {"mismatch_loss_db", l.mismatch_loss_db}});
}

PyResult reflection_from_vswr(std::span<const Value> args) {
    auto vswr = QUVO_TRY(require_positive(args[0], "VSWR"));
    if (QUVO_TRY(quvo::py_lt(vswr, I(1))))
        return fail(PyError::value("the VSWR is at least 1"));
    auto num = QUVO_TRY(quvo::py_sub(vswr, I(1)));
    auto den = QUVO_TRY(quvo::py_add(vswr, I(1)));
    auto m = QUVO_TRY(quvo::py_truediv(num, den));
    if (vswr.as_float() < 3.0) {
        auto l = QUVO_TRY(losses(m));
        return rf::outputs(
            {{"gamma", m}, {"return_loss_db", l.return_loss_db}, {"mismatch_loss_db", l.mismatch_loss_db}});
    }
    // From |Gamma| = 1/2 on, 1 - m and 1 - m*m lose their digits (and reach 0 once m rounds to 1): both
    // losses from 1 - m = 2/(vswr + 1) instead, with 1 - m*m = (1 - m)(1 + m).
    const double s = den.as_float();
    const double x = 2.0 / s;
    constexpr double kLn10 = 2.302585092994046;
    // -log1p(-x) is x (1 + x/2) to the last bit here, and 40/ln10 over s stays a normal double where x
    // does not.
    const double return_loss =
        x < 1e-8 ? (40.0 / kLn10) / s * (1.0 + x / 2.0) : -20.0 * std::log1p(-x) / kLn10;
    const double mismatch = 10.0 * (std::log10(s) - std::log10(4.0 - 2.0 * x));
    return rf::outputs({{"gamma", m},
                        {"return_loss_db", Value::floating(return_loss)},
                        {"mismatch_loss_db", Value::floating(mismatch)}});
}

PyResult reflection_coefficient(std::span<const Value> args) {
    auto load = QUVO_TRY(line_load_inputs(args[0], args[2], args[1]));
    const Value &gamma = load.gamma;
    auto m = QUVO_TRY(quvo::py_abs(gamma));
    auto re = QUVO_TRY(quvo::py_real(gamma));
    auto im = QUVO_TRY(quvo::py_imag(gamma));
    Value angle = Value::floating(0.0);
    if (quvo::py_truthy(m)) {
        auto radians = QUVO_TRY(quvo::math_atan2(im, re));
        auto degrees = QUVO_TRY(quvo::math_call("degrees", radians));
        angle = QUVO_TRY(quvo::py_add(degrees, Value::floating(0.0)));
    }
    auto num = QUVO_TRY(quvo::py_add(I(1), m));
    auto den = QUVO_TRY(quvo::py_sub(I(1), m));
    auto vswr = QUVO_TRY(quvo::py_truediv(num, den));
    auto l = QUVO_TRY(losses(m));
    return rf::outputs({{"gamma_mag", m},
                        {"gamma_angle_deg", angle},
                        {"gamma_re", re},
                        {"gamma_im", im},
                        {"vswr", vswr},
                        {"return_loss_db", l.return_loss_db},
                        {"mismatch_loss_db", l.mismatch_loss_db}});
}

} // namespace sigproc
