// Channel capacity of a band-limited white-noise channel, and the least SNR that carries a rate.
#include "procedures/rf_comm.hpp"
#include "validate.hpp"

#include <quvo/runtime.hpp>

#include <cfloat>

namespace sigproc {

using quvo::fail;
using quvo::PyError;

namespace {

Value I(std::int64_t n) {
    return Value::integer(n);
}

} // namespace

PyResult shannon_capacity(std::span<const Value> args) {
    auto B = QUVO_TRY(require_positive(args[0], "bandwidth"));
    auto snr_db = QUVO_TRY(require_real(args[1], "SNR in dB"));
    auto exponent = QUVO_TRY(quvo::py_truediv(snr_db, I(10)));
    auto snr = QUVO_TRY(quvo::py_pow(I(10), exponent));
    // Below an SNR of 1, log2(1 + snr) would lose the digits of snr to the sum: log1p keeps them.
    Value bits;
    if (QUVO_TRY(quvo::py_lt(snr, I(1)))) {
        auto ln1p = QUVO_TRY(quvo::math_call("log1p", snr));
        bits = QUVO_TRY(quvo::py_truediv(ln1p, QUVO_TRY(quvo::math_call("log", I(2)))));
    } else {
        auto one_plus = QUVO_TRY(quvo::py_add(I(1), snr));
        bits = QUVO_TRY(quvo::math_call("log2", one_plus));
    }
    // An efficiency below the normal doubles (an SNR under about -3076 dB) has lost its digits.
    if (bits.as_float() < DBL_MIN)
        return fail(rf::out_of_range());
    auto C = QUVO_TRY(quvo::py_mul(B, bits));
    // An overflowed capacity would also report an infinite efficiency, which log2(1 + snr) never is;
    // a capacity of 0 is one below the double range.
    QUVO_CHECK(rf::require_in_range(C));
    if (C.as_float() == 0.0)
        return fail(rf::out_of_range());
    // A subnormal capacity keeps only a few digits, which C / B would pass on: the efficiency is the
    // bits per hertz themselves.
    auto efficiency = C.as_float() < DBL_MIN ? bits : QUVO_TRY(quvo::py_truediv(C, B));
    return rf::outputs({{"C", C}, {"efficiency", efficiency}});
}

PyResult shannon_min_snr(std::span<const Value> args) {
    auto C = QUVO_TRY(require_positive(args[0], "data rate"));
    auto B = QUVO_TRY(require_positive(args[1], "bandwidth"));
    auto r = QUVO_TRY(quvo::py_truediv(C, B));
    // An efficiency below the normal doubles gives an SNR that no double holds.
    if (r.as_float() < DBL_MIN)
        return fail(rf::out_of_range());
    if (QUVO_TRY(quvo::py_lt(I(200), r))) {
        return fail(PyError::value("the spectral efficiency C/B must be at most 200 bit/s/Hz"));
    }
    // 2^r - 1 through expm1 keeps full relative precision for a small r.
    auto ln2 = QUVO_TRY(quvo::math_call("log", I(2)));
    auto x = QUVO_TRY(quvo::py_mul(r, ln2));
    auto snr = QUVO_TRY(quvo::math_call("expm1", x));
    auto snr_db = QUVO_TRY(power_db(snr));
    auto per_bit = QUVO_TRY(quvo::py_truediv(snr, r));
    auto ebn0_min_db = QUVO_TRY(power_db(per_bit));
    return rf::outputs({{"snr_db", snr_db}, {"snr", snr}, {"ebn0_min_db", ebn0_min_db}});
}

} // namespace sigproc
