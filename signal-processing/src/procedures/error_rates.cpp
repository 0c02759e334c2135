// Bit and symbol error rates of digital modulations in white Gaussian noise, from Eb/N0 in dB.
#include "procedures/rf_comm.hpp"
#include "validate.hpp"

#include <quvo/runtime.hpp>

#include <cmath>
#include <string_view>
#include <vector>

namespace sigproc {

using quvo::fail;
using quvo::PyError;
using quvo::PyResultOf;

namespace {

Value I(std::int64_t n) {
    return Value::integer(n);
}
Value F(double x) {
    return Value::floating(x);
}

Value order_list(std::initializer_list<std::string_view> names) {
    std::vector<Value> items;
    for (std::string_view n : names)
        items.push_back(quvo::value_str_new(n));
    return quvo::value_list_new(std::move(items));
}
Value init_psk_orders() {
    return order_list({"2", "4", "8", "16", "32", "64"});
}
Value init_qam_orders() {
    return order_list({"4", "16", "64", "256", "1024"});
}

PyResult psk_orders() {
    thread_local ConstSlot slot;
    return lazy_const_get(slot, init_psk_orders);
}
PyResult qam_orders() {
    thread_local ConstSlot slot;
    return lazy_const_get(slot, init_qam_orders);
}

// The order M as an Int when its text is one of the allowed names; the check is on the text, so
// 16 and "16" pass while 16.0 does not.
PyResult order_of(const Value &M, const Value &allowed, std::string_view message) {
    const Value text = quvo::value_str_new(quvo::value_str(M));
    if (!QUVO_TRY(quvo::py_contains(allowed, text)))
        return fail(PyError::value(std::string(message)));
    return quvo::py_int(M);
}

// Eb/N0 from dB to a linear Float.
PyResult linear_ebn0(const Value &ebn0_db) {
    auto x = QUVO_TRY(require_real(ebn0_db, "Eb/N0 in dB"));
    auto exponent = QUVO_TRY(quvo::py_truediv(x, I(10)));
    return quvo::py_pow(I(10), exponent);
}

// 0.5 * erfc(x)
PyResult half_erfc(const Value &x) {
    auto e = QUVO_TRY(quvo::math_call("erfc", x));
    return quvo::py_mul(F(0.5), e);
}

} // namespace

PyResult q_function(const Value &x) {
    auto r = QUVO_TRY(quvo::math_call("sqrt", F(2.0)));
    auto y = QUVO_TRY(quvo::py_truediv(x, r));
    return half_erfc(y);
}

PyResult bpsk_ber(std::span<const Value> args) {
    auto g = QUVO_TRY(linear_ebn0(args[0]));
    auto root = QUVO_TRY(quvo::math_call("sqrt", g));
    auto ber = QUVO_TRY(half_erfc(root));
    auto half_g = QUVO_TRY(quvo::py_truediv(g, I(2)));
    auto root_half = QUVO_TRY(quvo::math_call("sqrt", half_g));
    auto ber_bfsk = QUVO_TRY(half_erfc(root_half));
    return rf::outputs({{"ber", ber}, {"ber_bfsk", ber_bfsk}});
}

PyResult qpsk_error_rates(std::span<const Value> args) {
    auto g = QUVO_TRY(linear_ebn0(args[0]));
    auto two_g = QUVO_TRY(quvo::py_mul(I(2), g));
    auto root = QUVO_TRY(quvo::math_call("sqrt", two_g));
    auto q = QUVO_TRY(q_function(root));
    // q (2 - q) keeps the precision that 1 - (1 - q)² loses for a small q.
    auto rest = QUVO_TRY(quvo::py_sub(I(2), q));
    auto ser = QUVO_TRY(quvo::py_mul(q, rest));
    return rf::outputs({{"ber", q}, {"ser", ser}});
}

PyResult noncoherent_ber(std::span<const Value> args) {
    auto g = QUVO_TRY(linear_ebn0(args[0]));
    auto minus_g = QUVO_TRY(quvo::py_neg(g));
    auto e1 = QUVO_TRY(quvo::math_call("exp", minus_g));
    auto ber_dpsk = QUVO_TRY(quvo::py_mul(F(0.5), e1));
    auto half = QUVO_TRY(quvo::py_truediv(minus_g, I(2)));
    auto e2 = QUVO_TRY(quvo::math_call("exp", half));
    auto ber_ncfsk = QUVO_TRY(quvo::py_mul(F(0.5), e2));
    return rf::outputs({{"ber_dpsk", ber_dpsk}, {"ber_ncfsk", ber_ncfsk}});
}

PyResult mqam_symbol_error(std::span<const Value> args) {
    auto allowed = QUVO_TRY(qam_orders());
    auto M = QUVO_TRY(order_of(args[0], allowed, "M must be 4, 16, 64, 256 or 1024 (square QAM)"));
    // log2 of a power of two is exact, so int() is round() here.
    auto bits_f = QUVO_TRY(quvo::math_call("log2", M));
    auto k = QUVO_TRY(quvo::py_int(bits_f));
    auto g = QUVO_TRY(linear_ebn0(args[1]));
    auto esn0 = QUVO_TRY(quvo::py_mul(g, k));
    auto root_m = QUVO_TRY(quvo::math_call("sqrt", M));
    auto inv = QUVO_TRY(quvo::py_truediv(I(1), root_m));
    auto one_minus = QUVO_TRY(quvo::py_sub(I(1), inv));
    auto factor = QUVO_TRY(quvo::py_mul(I(2), one_minus));
    auto three_es = QUVO_TRY(quvo::py_mul(I(3), esn0));
    auto m_minus_1 = QUVO_TRY(quvo::py_sub(M, I(1)));
    auto arg = QUVO_TRY(quvo::py_truediv(three_es, m_minus_1));
    auto root = QUVO_TRY(quvo::math_call("sqrt", arg));
    auto q = QUVO_TRY(q_function(root));
    auto PL = QUVO_TRY(quvo::py_mul(factor, q));
    auto rest = QUVO_TRY(quvo::py_sub(I(2), PL));
    auto ser = QUVO_TRY(quvo::py_mul(PL, rest));
    auto ber = QUVO_TRY(quvo::py_truediv(ser, k));
    return rf::outputs({{"ser", ser}, {"ber_approx", ber}});
}

namespace {

// exp(x) rounds to the Float 0.0 below ln(2^-1075) = -745.1332..., half the least subnormal; the
// margin covers the rounding of the double estimate of x.
constexpr double kUnderflowExponent = -745.2;

// Craig's integrand exp(-a / sin²θ), a = (Es/N0) sin²(π/M), divided by its largest value exp(-a) at
// θ = π/2: exp(-a cot²θ), as exp(-a (1 - sin²θ) / sin²θ). The quadrature's tolerance is absolute, so
// with a peak of 1 it is relative to the result, however small the error rate; exp(-a) comes back as a
// factor after. A node whose exponential would read as 0.0 anyway (most of the tanh-sinh nodes
// crowding θ = 0) skips the multiprecision sine and exponential.
PyResultOf<quvo::NativeFn> mpsk_integrand(const Value &a) {
    auto minus_a = QUVO_TRY(quvo::py_neg(a));
    const double a_f = QUVO_TRY(quvo::value_to_f64(a));
    return quvo::NativeFn([minus_a = std::move(minus_a), a_f](std::span<const Value> args) -> PyResult {
        if (args.empty())
            return fail(PyError::type("the integrand takes one argument"));
        if (args[0].is(quvo::ValueKind::Float)) {
            const double t = std::tan(args[0].as_float());
            if (-a_f / (t * t) < kUnderflowExponent)
                return Value::floating(0.0);
        }
        auto s = QUVO_TRY(quvo::mpmath_call("sin", args.first(1)));
        auto s_sq = QUVO_TRY(quvo::py_mul(s, s));
        auto c_sq = QUVO_TRY(quvo::py_sub(I(1), s_sq));
        auto ratio = QUVO_TRY(quvo::py_truediv(QUVO_TRY(quvo::py_mul(minus_a, c_sq)), s_sq));
        return quvo::mpmath_call("exp", std::span<const Value>(&ratio, 1));
    });
}

} // namespace

PyResult mpsk_symbol_error(std::span<const Value> args) {
    auto allowed = QUVO_TRY(psk_orders());
    auto M = QUVO_TRY(order_of(args[0], allowed, "M must be 2, 4, 8, 16, 32 or 64"));
    auto g = QUVO_TRY(linear_ebn0(args[1]));
    auto log2m = QUVO_TRY(quvo::math_call("log2", M));
    auto esn0 = QUVO_TRY(quvo::py_mul(g, log2m));
    // g itself fits, but times the bits per symbol it leaves the double range.
    QUVO_CHECK(rf::require_in_range(esn0));

    rf::PrecisionGuard precision;
    QUVO_CHECK(quvo::set_working_precision("workdps", I(30)));
    auto pi = QUVO_TRY(quvo::mp_pi());
    auto angle = QUVO_TRY(quvo::py_truediv(pi, M));
    auto sine = QUVO_TRY(quvo::mpmath_call("sin", std::span<const Value>(&angle, 1)));
    auto s2 = QUVO_TRY(quvo::py_pow(sine, I(2)));
    auto a = QUVO_TRY(quvo::py_mul(esn0, s2));
    // P < exp(-a) then lies below half the least subnormal: the Float is 0.0 without a quadrature
    // of a peak too narrow to resolve.
    if (QUVO_TRY(quvo::value_to_f64(a)) > -kUnderflowExponent) {
        precision.restore();
        return rf::outputs({{"ser", F(0.0)}, {"ber_approx", QUVO_TRY(quvo::py_truediv(F(0.0), log2m))}});
    }
    const Value f = quvo::value_function_new(QUVO_TRY(mpsk_integrand(a)));
    auto half_pi = QUVO_TRY(quvo::py_truediv(pi, I(2)));
    auto m_minus_1 = QUVO_TRY(quvo::py_sub(M, I(1)));
    auto scaled = QUVO_TRY(quvo::py_mul(m_minus_1, pi));
    auto upper = QUVO_TRY(quvo::py_truediv(scaled, M));
    const Value quad_args[] = {f, quvo::value_list_new({I(0), half_pi, upper})};
    auto integral = QUVO_TRY(quvo::mpmath_call("quad", quad_args));
    auto minus_a = QUVO_TRY(quvo::py_neg(a));
    auto peak = QUVO_TRY(quvo::mpmath_call("exp", std::span<const Value>(&minus_a, 1)));
    auto P = QUVO_TRY(quvo::py_truediv(QUVO_TRY(quvo::py_mul(integral, peak)), pi));
    precision.restore();

    auto ser = QUVO_TRY(quvo::py_float(P));
    auto ber = QUVO_TRY(quvo::py_truediv(ser, log2m));
    return rf::outputs({{"ser", ser}, {"ber_approx", ber}});
}

} // namespace sigproc
