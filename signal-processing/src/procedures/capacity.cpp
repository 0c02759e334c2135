// Channel capacity of a band-limited white-noise channel, and the least SNR that carries a rate.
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

} // namespace

PyResult shannon_capacity(std::span<const Value> args) {
    auto B = QUVO_TRY(require_positive(args[0], "bandwidth"));
    auto snr_db = QUVO_TRY(require_real(args[1], "SNR in dB"));
    auto exponent = QUVO_TRY(quvo::py_truediv(snr_db, I(10)));
    auto snr = QUVO_TRY(quvo::py_pow(I(10), exponent));
    auto one_plus = QUVO_TRY(quvo::py_add(I(1), snr));
    auto bits = QUVO_TRY(quvo::math_call("log2", one_plus));
    auto C = QUVO_TRY(quvo::py_mul(B, bits));
    // An overflowed capacity would also report an infinite efficiency, which log2(1 + snr) never is.
    QUVO_CHECK(rf::require_in_range(C));
    auto efficiency = QUVO_TRY(quvo::py_truediv(C, B));
    return rf::outputs({{"C", C}, {"efficiency", efficiency}});
}

PyResult shannon_min_snr(std::span<const Value> args) {
    auto C = QUVO_TRY(require_positive(args[0], "data rate"));
    auto B = QUVO_TRY(require_positive(args[1], "bandwidth"));
    auto r = QUVO_TRY(quvo::py_truediv(C, B));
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
