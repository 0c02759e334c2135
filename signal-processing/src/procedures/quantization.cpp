// Signal-to-quantization-noise ratio and dynamic range of an ideal N-bit converter.
#include "procedures/rf_comm.hpp"
#include "validate.hpp"

#include <quvo/runtime.hpp>

namespace sigproc {

PyResult quantization_snr(std::span<const Value> args) {
    auto N = QUVO_TRY(require_whole(args[0], "number of bits", 1, 64));
    // 10 log10(1.5 * 2^(2N)) as a sum of logarithms, so 2^(2N) is never formed.
    auto base = QUVO_TRY(power_db(Value::floating(1.5)));
    auto two_n = QUVO_TRY(quvo::py_mul(Value::integer(2), N));
    auto per_step = QUVO_TRY(power_db(Value::floating(2.0)));
    auto steps = QUVO_TRY(quvo::py_mul(two_n, per_step));
    auto sqnr_db = QUVO_TRY(quvo::py_add(base, steps));
    auto per_bit = QUVO_TRY(amplitude_db(Value::floating(2.0)));
    auto dynamic_range_db = QUVO_TRY(quvo::py_mul(N, per_bit));
    return rf::outputs({{"sqnr_db", sqnr_db}, {"dynamic_range_db", dynamic_range_db}});
}

} // namespace sigproc
