// The math module: one-argument float functions by name, atan2, copysign and
// the Lanczos gamma functions.
#include "pymath.hpp"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "kernels/num_kernels.hpp"
#include <quvo/runtime.hpp>

namespace quvo {
namespace {

// math_call looks the name up once and then dispatches on these values. A new function needs an
// enumerator, a test under its name's length in math_fn_from_name and a case in float_call.
enum class MathFn : std::uint8_t {
    Exp,
    Expm1,
    Log,
    Log2,
    Log10,
    Log1p,
    Sqrt,
    Sin,
    Cos,
    Tan,
    Asin,
    Acos,
    Atan,
    Sinh,
    Cosh,
    Tanh,
    Asinh,
    Acosh,
    Atanh,
    Erf,
    Erfc,
    Gamma,
    Lgamma,
    Radians,
    Degrees,
    Fabs,
    Isnan,
    Isinf,
    Isfinite,
    Floor,
    Ceil,
    Trunc,
};

// Matched by length first, then by the bytes.
std::optional<MathFn> math_fn_from_name(std::string_view n) {
    switch (n.size()) {
    case 3:
        if (n == "exp")
            return MathFn::Exp;
        if (n == "log")
            return MathFn::Log;
        if (n == "sin")
            return MathFn::Sin;
        if (n == "cos")
            return MathFn::Cos;
        if (n == "tan")
            return MathFn::Tan;
        if (n == "erf")
            return MathFn::Erf;
        break;
    case 4:
        if (n == "log2")
            return MathFn::Log2;
        if (n == "sqrt")
            return MathFn::Sqrt;
        if (n == "asin")
            return MathFn::Asin;
        if (n == "acos")
            return MathFn::Acos;
        if (n == "atan")
            return MathFn::Atan;
        if (n == "sinh")
            return MathFn::Sinh;
        if (n == "cosh")
            return MathFn::Cosh;
        if (n == "tanh")
            return MathFn::Tanh;
        if (n == "erfc")
            return MathFn::Erfc;
        if (n == "fabs")
            return MathFn::Fabs;
        if (n == "ceil")
            return MathFn::Ceil;
        break;
    case 5:
        if (n == "expm1")
            return MathFn::Expm1;
        if (n == "log10")
            return MathFn::Log10;
        if (n == "log1p")
            return MathFn::Log1p;
        if (n == "asinh")
            return MathFn::Asinh;
        if (n == "acosh")
            return MathFn::Acosh;
        if (n == "atanh")
            return MathFn::Atanh;
        if (n == "gamma")
            return MathFn::Gamma;
        if (n == "isnan")
            return MathFn::Isnan;
        if (n == "isinf")
            return MathFn::Isinf;
        if (n == "floor")
            return MathFn::Floor;
        if (n == "trunc")
            return MathFn::Trunc;
        break;
    case 6:
        if (n == "lgamma")
            return MathFn::Lgamma;
        break;
    case 7:
        if (n == "radians")
            return MathFn::Radians;
        if (n == "degrees")
            return MathFn::Degrees;
        break;
    case 8:
        if (n == "isfinite")
            return MathFn::Isfinite;
        break;
    default:
        break;
    }
    return std::nullopt;
}

PyError domain_error() {
    return PyError::value("math domain error");
}

PyResult from_math_f64(const MathF64 &r) {
    if (r)
        return Value::floating(*r);
    // Only Domain becomes a value error; any other failure is reported as overflow.
    if (r.error() == MathFailure::Domain)
        return fail(domain_error());
    return fail(PyError::overflow());
}

// exp, expm1, sinh, cosh: a NaN from a finite argument is a domain error, an
// infinity from a finite argument an overflow.
PyResult overflow_rule(double x, double r) {
    if (std::isnan(r)) {
        if (std::isfinite(x))
            return fail(domain_error());
        return Value::floating(r);
    }
    // The argument has to be finite for this to count as overflow: exp(1000) fails, while exp(inf)
    // is simply inf.
    if (std::isinf(r) && std::isfinite(x))
        return fail(PyError::overflow());
    return Value::floating(r);
}

// These three return integers, and math_call uses this test to keep exact arguments away from
// doubles.
bool is_rounding(MathFn f) {
    return f == MathFn::Floor || f == MathFn::Ceil || f == MathFn::Trunc;
}

// The exact integer of an integral double.
Value integral_to_int(double x) {
    // The upper bound is strict because 2^63 is a double but does not fit int64, while -2^63 does.
    // NaN and infinities must be ruled out before this, as round_to_int does, since neither
    // conversion is defined for them.
    if (x >= -0x1p63 && x < 0x1p63)
        return Value::integer(static_cast<std::int64_t>(x));
    return int_normalize(mpz_class(x));
}

PyResult round_to_int(MathFn f, double x) {
    if (std::isnan(x))
        return fail(PyError::value("cannot convert float NaN to integer"));
    if (std::isinf(x))
        return fail(PyError::overflow());
    double r = f == MathFn::Floor ? std::floor(x) : f == MathFn::Ceil ? std::ceil(x) : std::trunc(x);
    return integral_to_int(r);
}

Value fraction_round(MathFn f, const mpq_class &q) {
    // Dividing numerator by denominator directly keeps the result exact at any size. For -7/2,
    // floor gives -4, while ceil and trunc give -3.
    mpz_class out;
    if (f == MathFn::Floor) {
        mpz_fdiv_q(out.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
    } else if (f == MathFn::Ceil) {
        mpz_cdiv_q(out.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
    } else {
        mpz_tdiv_q(out.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
    }
    return int_normalize(out);
}

// Logarithms of an integer beyond the float range: n = m 2^b with m in
// [0.5, 1) rounded once, so log n = log m + b log 2.
PyResult big_log(MathFn f, const mpz_class &n) {
    if (sgn(n) < 0)
        return fail(domain_error());
    // The bit length b satisfies 2^(b-1) <= n < 2^b, which puts n / 2^b in [0.5, 1). For n =
    // 2^2000, b is 2001 and m is 0.5, so log2 gives -1 + 2001 = 2000.
    std::size_t b = mpz_sizeinbase(n.get_mpz_t(), 2);
    mpq_class ratio(n);
    mpq_div_2exp(ratio.get_mpq_t(), ratio.get_mpq_t(), b);
    double m = mpq_to_f64_nearest(ratio);
    // A ratio just under 1 may round up to 1.0. Halving m and raising b by one leaves m * 2^b the
    // same and puts m back in its range.
    if (m == 1.0) {
        m = 0.5;
        ++b;
    }
    double bd = static_cast<double>(b);
    switch (f) {
    case MathFn::Log:
        return Value::floating(kernel_log(m) + bd * kernel_log(2.0));
    case MathFn::Log10:
        return Value::floating(log10_kernel(m) + bd * 0.3010299956639812);
    default:
        return Value::floating(kernel_log2(m) + bd * 1.0);
    }
}

// Each case checks its domain before calling the function, so the caller gets an error instead of
// a NaN or an infinity. Most of these checks compare in a form that is false for NaN, which lets a
// NaN argument through to the function itself.
PyResult float_call(MathFn f, double x) {
    auto num = [](double r) -> PyResult { return Value::floating(r); };
    switch (f) {
    case MathFn::Exp:
        return overflow_rule(x, kernel_exp(x));
    case MathFn::Expm1:
        return overflow_rule(x, kernel_expm1(x));
    case MathFn::Sinh:
        return overflow_rule(x, kernel_sinh(x));
    case MathFn::Cosh:
        return overflow_rule(x, kernel_cosh(x));
    case MathFn::Log:
        if (x <= 0)
            return fail(domain_error());
        return num(kernel_log(x));
    case MathFn::Log2:
        if (x <= 0)
            return fail(domain_error());
        return num(kernel_log2(x));
    case MathFn::Log10:
        if (x <= 0)
            return fail(domain_error());
        return num(log10_kernel(x));
    case MathFn::Log1p:
        if (x <= -1)
            return fail(domain_error());
        return num(kernel_log1p(x));
    case MathFn::Sqrt:
        if (x < 0)
            return fail(domain_error());
        return num(std::sqrt(x));
    case MathFn::Sin:
    case MathFn::Cos:
    case MathFn::Tan:
        // An infinite angle has no sine, cosine or tangent.
        if (std::isinf(x))
            return fail(domain_error());
        return num(f == MathFn::Sin ? std::sin(x) : f == MathFn::Cos ? std::cos(x) : std::tan(x));
    case MathFn::Asin:
    case MathFn::Acos:
        if (!(std::fabs(x) <= 1))
            return fail(domain_error()); // NaN too
        return num(f == MathFn::Asin ? std::asin(x) : std::acos(x));
    case MathFn::Atan:
        return num(std::atan(x));
    case MathFn::Tanh:
        return num(kernel_tanh(x));
    case MathFn::Asinh:
        return num(std::asinh(x));
    case MathFn::Acosh:
        if (x < 1)
            return fail(domain_error());
        return num(std::acosh(x));
    case MathFn::Atanh:
        // The end points are refused as well, since the function is infinite at -1 and 1.
        if (std::fabs(x) >= 1)
            return fail(domain_error());
        return num(std::atanh(x));
    case MathFn::Erf:
        return num(std::erf(x));
    case MathFn::Erfc:
        return num(std::erfc(x));
    case MathFn::Gamma:
        return from_math_f64(gamma_f64(x));
    case MathFn::Lgamma:
        return from_math_f64(lgamma_f64(x));
    case MathFn::Radians:
        return num(x * 0.017453292519943295);
    case MathFn::Degrees:
        return num(x * 57.29577951308232);
    case MathFn::Fabs:
        return num(std::fabs(x));
    case MathFn::Isnan:
        // The three tests return booleans, not floats, and accept NaN and infinities without an
        // error.
        return Value::boolean(std::isnan(x));
    case MathFn::Isinf:
        return Value::boolean(std::isinf(x));
    case MathFn::Isfinite:
        return Value::boolean(std::isfinite(x));
    case MathFn::Floor:
    case MathFn::Ceil:
    case MathFn::Trunc:
        return round_to_int(f, x);
    }
    // Each enumerator has a case above that returns, so this is reached only by a value outside
    // the enum.
    return fail(PyError::other("math: unreachable"));
}

constexpr double kPi = 3.141592653589793;
constexpr double kLanczosG = 6.02468004077673;
constexpr double kLanczosGMinusHalf = 5.52468004077673;

// Entry i of this table and the next is the coefficient of x^i. lanczos_sum walks both together,
// so they must keep the same length and order.
constexpr double kLanczosNum[13] = {
    23531376880.41076,  42919803642.6491,   35711959237.35567,  17921034426.03721,  6039542586.352028,
    1439720407.3117216, 248874557.86205417, 31426415.585400194, 2876370.6289353725, 186056.26539522348,
    8071.672002365816,  210.82427775157936, 2.5066282746310002,
};
// The constant term is 0, so the quotient would divide by zero at x = 0. gamma_f64 and lgamma_f64
// deal with arguments below 1e-20 in size before they call lanczos_sum.
constexpr double kLanczosDen[13] = {
    0.0,       39916800.0, 120543840.0, 150917976.0, 105258076.0, 45995730.0, 13339535.0,
    2637558.0, 357423.0,   32670.0,     1925.0,      66.0,        1.0,
};

// 0! to 22!, all exact doubles.
constexpr double kFactorials[23] = {
    1.0,
    1.0,
    2.0,
    6.0,
    24.0,
    120.0,
    720.0,
    5040.0,
    40320.0,
    362880.0,
    3628800.0,
    39916800.0,
    479001600.0,
    6227020800.0,
    87178291200.0,
    1307674368000.0,
    20922789888000.0,
    355687428096000.0,
    6402373705728000.0,
    121645100408832000.0,
    2432902008176640000.0,
    51090942171709440000.0,
    1124000727777607680000.0,
};

} // namespace

double lanczos_sum(double x) {
    double num = 0.0;
    double den = 0.0;
    if (x < 5.0) {
        // Horner's scheme, from the highest power down to the constant.
        for (int i = 12; i >= 0; --i) {
            num = num * x + kLanczosNum[i];
            den = den * x + kLanczosDen[i];
        }
    } else {
        // The same rational function in 1/x, which cannot overflow.
        for (int i = 0; i <= 12; ++i) {
            // Going up from the constant and dividing by x each time leaves both sums scaled by
            // x^-12, which cancels in the quotient.
            num = num / x + kLanczosNum[i];
            den = den / x + kLanczosDen[i];
        }
    }
    return num / den;
}

double sinpi(double x) {
    if (!std::isfinite(x))
        return x - x; // NaN, before any conversion to int
    // Reducing by the period 2 before multiplying by pi loses nothing, as fmod is exact. Large
    // arguments keep their accuracy and integers give an exact zero: x = 3 has y = 1, and case 2
    // takes the sine of 0.
    double y = std::fmod(std::fabs(x), 2.0);
    // n is the nearest multiple of one half, from 0 to 4. Each case shifts y by that multiple, so
    // the angle passed to sin or cos stays within pi/4: y = 0.75 gives n = 2 and sin(pi * 0.25).
    int n = static_cast<int>(std::round(2.0 * y)); // halves away from zero
    double r;
    switch (n) {
    case 0:
        r = std::sin(kPi * y);
        break;
    case 1:
        r = std::cos(kPi * (y - 0.5));
        break;
    case 2:
        r = std::sin(kPi * (1.0 - y));
        break;
    case 3:
        r = -std::cos(kPi * (y - 1.5));
        break;
    default:
        r = std::sin(kPi * (y - 2.0));
        break;
    }
    // The sine is odd, so the sign dropped by fabs is put back here.
    return std::copysign(1.0, x) * r;
}

MathF64 gamma_f64(double x) {
    if (std::isnan(x))
        return x;
    if (std::isinf(x)) {
        if (x > 0)
            return x;
        return std::unexpected(MathFailure::Domain);
    }
    if (x == 0.0)
        return std::unexpected(MathFailure::Domain);
    // Gamma has poles at the negative integers. For positive ones gamma(n) = (n-1)!, read from the
    // table: gamma(5) is entry 4, which is 24. Zero has been refused above, so the index is not
    // negative; integers over 23 take the general path.
    if (x == std::trunc(x)) {
        if (x < 0)
            return std::unexpected(MathFailure::Domain);
        if (x <= 23.0)
            return kFactorials[static_cast<int>(x) - 1];
    }
    double a = std::fabs(x);
    // This close to zero gamma(x) equals 1/x to double precision. The quotient itself overflows
    // for the very smallest arguments.
    if (a < 1e-20) {
        double r = 1.0 / x;
        if (std::isinf(r))
            return std::unexpected(MathFailure::Range);
        return r;
    }
    // Beyond this size the result is out of range for positive x and vanishes for negative x.
    // Negative integers have been refused already, so sinpi is not zero here.
    if (a > 200.0) {
        if (x < 0)
            return 0.0 / sinpi(x); // underflows to a zero of the right sign
        return std::unexpected(MathFailure::Range);
    }
    double y = a + kLanczosGMinusHalf;
    // z is the rounding error of y, carried as a relative correction.
    double z = a > kLanczosGMinusHalf ? (y - a) - kLanczosGMinusHalf : (y - kLanczosGMinusHalf) - a;
    z = z * kLanczosG / y;
    double r;
    if (x < 0) {
        // Negative arguments use the reflection gamma(x) = -pi / (sin(pi a) * a * gamma(a)). The
        // factors of gamma(a) are therefore inverted compared with the positive branch, and the
        // correction by z changes sign.
        r = -kPi / sinpi(a) / a * kernel_exp(y) / lanczos_sum(a);
        r = r - z * r;
        if (a < 140.0) {
            r = r / kernel_pow(y, a - 0.5);
        } else {
            double s = kernel_pow(y, a / 2.0 - 0.25); // the power split in two avoids overflow
            r = r / s / s;
        }
    } else {
        r = lanczos_sum(a) / kernel_exp(y);
        r = r + z * r;
        if (a < 140.0) {
            r = r * kernel_pow(y, a - 0.5);
        } else {
            // The two halves multiply to y^(a - 0.5). At a = 170 that power alone is about 1e380,
            // past the double range, though the finished product is still finite; multiplying by s
            // twice keeps each step in range.
            double s = kernel_pow(y, a / 2.0 - 0.25);
            r = r * s * s;
        }
    }
    if (std::isinf(r))
        return std::unexpected(MathFailure::Range);
    return r;
}

MathF64 lgamma_f64(double x) {
    if (std::isnan(x))
        return x;
    if (std::isinf(x))
        return INFINITY;
    // Gamma is 1 at both 1 and 2, so the logarithm is exactly 0 there; zero and the negative
    // integers are poles.
    if (x == std::trunc(x) && x <= 2.0) {
        if (x <= 0)
            return std::unexpected(MathFailure::Domain);
        return 0.0;
    }
    double a = std::fabs(x);
    // Near zero the size of gamma is 1/a, whose logarithm is -log(a).
    if (a < 1e-20)
        return -kernel_log(a);
    // Adding logarithms instead of multiplying keeps large arguments from overflowing. With y = a
    // + g - 0.5, the terms -y + (a - 0.5) * log(y) are rewritten as (a - 0.5) * (log(y) - 1) - g,
    // which is why g is subtracted here.
    double r = kernel_log(lanczos_sum(a)) - kLanczosG;
    r = r + (a - 0.5) * (kernel_log((kLanczosG + a) - 0.5) - 1.0);
    // The reflection formula in logarithms. The absolute value is needed because gamma changes
    // sign between the negative integers; x is not an integer here, so the sine is not zero.
    if (x < 0)
        r = 1.1447298858494002 - kernel_log(std::fabs(sinpi(a))) - kernel_log(a) - r; // ln pi
    if (std::isinf(r))
        return std::unexpected(MathFailure::Range);
    return r;
}

PyResult math_call(std::string_view name, const Value &arg) {
    std::optional<MathFn> fn = math_fn_from_name(name);
    // The exact cases come before the conversion to double, which could round the argument or fail
    // on a large one.
    if (fn) {
        if (arg.is(ValueKind::BigInt)) {
            if (is_rounding(*fn))
                return value_clone(arg);
            // Only integers that overflow a double need big_log; smaller ones go through
            // float_call like any other number.
            if ((*fn == MathFn::Log || *fn == MathFn::Log2 || *fn == MathFn::Log10) &&
                std::isinf(mpz_to_f64_nearest(arg.bigint().v))) {
                return big_log(*fn, arg.bigint().v);
            }
        }
        if (arg.is(ValueKind::Fraction) && is_rounding(*fn))
            return fraction_round(*fn, arg.fraction().v);
        if (arg.is(ValueKind::Int) && is_rounding(*fn))
            return value_clone(arg);
    }
    // The argument is converted before an unknown name is reported, so if both are wrong the
    // argument's error is the one returned.
    PyResultOf<double> x = value_to_f64(arg);
    if (!x)
        return fail(x.error());
    if (!fn)
        return fail(PyError::unsupported(fmt::format("math.{}", name)));
    return float_call(*fn, *x);
}

PyResult math_atan2(const Value &y, const Value &x) {
    // The arguments are converted from left to right, and the first failure is returned.
    PyResultOf<double> fy = value_to_f64(y);
    if (!fy)
        return fail(fy.error());
    PyResultOf<double> fx = value_to_f64(x);
    if (!fx)
        return fail(fx.error());
    return Value::floating(std::atan2(*fy, *fx));
}

PyResult math_copysign(const Value &x, const Value &y) {
    PyResultOf<double> fx = value_to_f64(x);
    if (!fx)
        return fail(fx.error());
    PyResultOf<double> fy = value_to_f64(y);
    if (!fy)
        return fail(fy.error());
    // The sign is taken from the sign bit, so a negative zero counts as negative: 1 and -0.0 give
    // -1.
    return Value::floating(std::copysign(*fx, *fy));
}

} // namespace quvo
