// Closed-form designs: the second-order notch and the bilinear first-order RC low-pass.
#include "procedures.hpp"
#include "procedures/outputs.hpp"
#include "validate.hpp"

#include <quvo/runtime.hpp>

#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace sigproc {

using quvo::fail;
using quvo::PyError;

namespace {

constexpr double kPi = 3.141592653589793;

Value f(double x) {
    return Value::floating(x);
}
Value i(std::int64_t n) {
    return Value::integer(n);
}

} // namespace

PyResult notch_filter_design(std::span<const Value> args) {
    auto f0 = QUVO_TRY(require_positive(args[0], "notch frequency"));
    auto Q = QUVO_TRY(require_positive(args[1], "quality factor"));
    auto fs = QUVO_TRY(require_positive(args[2], "sampling rate"));
    if (QUVO_TRY(quvo::py_le(QUVO_TRY(quvo::py_truediv(fs, i(2))), f0)))
        return fail(PyError::value("the notch frequency must lie below fs/2"));
    auto w0 =
        QUVO_TRY(quvo::py_truediv(QUVO_TRY(quvo::py_mul(QUVO_TRY(quvo::py_mul(i(2), f(kPi))), f0)), fs));
    auto half_band = QUVO_TRY(quvo::py_truediv(QUVO_TRY(quvo::py_truediv(w0, Q)), i(2)));
    auto t = QUVO_TRY(quvo::math_call("tan", half_band));
    auto one_plus_t = QUVO_TRY(quvo::py_add(i(1), t));
    // A bandwidth so wide that tan lands on exactly -1 has no notch to design.
    if (quvo::py_eq(one_plus_t, i(0)))
        return fail(PyError::value("the quality factor is too small for this notch frequency"));
    auto g = QUVO_TRY(quvo::py_truediv(i(1), one_plus_t));
    auto cos_w0 = QUVO_TRY(quvo::math_call("cos", w0));
    auto middle = [&]() -> PyResult {
        return quvo::py_mul(QUVO_TRY(quvo::py_mul(QUVO_TRY(quvo::py_neg(i(2))), g)), cos_w0);
    };
    auto b = quvo::value_list_new({g, QUVO_TRY(middle()), g});
    auto a2 = QUVO_TRY(quvo::py_sub(QUVO_TRY(quvo::py_mul(i(2), g)), i(1)));
    auto a = quvo::value_list_new({f(1.0), QUVO_TRY(middle()), a2});
    return output_dict({{"b", b}, {"a", a}});
}

PyResult bilinear_rc_lowpass(std::span<const Value> args) {
    auto fc = QUVO_TRY(require_positive(args[0], "cutoff frequency"));
    auto fs = QUVO_TRY(require_positive(args[1], "sampling rate"));
    auto wc = QUVO_TRY(quvo::py_mul(QUVO_TRY(quvo::py_mul(i(2), f(kPi))), fc));
    auto K = QUVO_TRY(quvo::py_mul(i(2), fs));
    auto b0 = QUVO_TRY(quvo::py_truediv(wc, QUVO_TRY(quvo::py_add(wc, K))));
    auto b1 = QUVO_TRY(quvo::py_truediv(wc, QUVO_TRY(quvo::py_add(wc, K))));
    auto a1 = QUVO_TRY(quvo::py_truediv(QUVO_TRY(quvo::py_sub(wc, K)), QUVO_TRY(quvo::py_add(wc, K))));
    return output_dict({{"b0", b0}, {"b1", b1}, {"a1", a1}});
}

} // namespace sigproc
