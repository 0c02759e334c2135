// The cmath module: branch-cut-correct complex functions of finite arguments.
#include <cmath>
#include <complex>
#include <cstdint>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "kernels/num_kernels.hpp"
#include <quvo/runtime.hpp>
#include "pymath.hpp"

namespace quvo {
namespace {

using Cx = std::complex<double>;
using CxResult = PyResultOf<Cx>;

// Evaluates one complex function chosen by name. cmath_call turns the name into a CmathFn, reads
// the argument as two doubles, answers phase, polar, isnan and isfinite itself, and sends the rest
// to finite_call once both parts are known to be finite. The circular functions other than acos
// have no formula here: they run the matching hyperbolic routine on i z and turn the result back.
// The constants below are the thresholds at which a routine leaves its direct formula for a scaled
// one, and the corrections that undo the scaling.
constexpr double kL = 4.4942328371557893e307;      // a quarter of the largest float
constexpr double kSL = 6.703903964971298e153;      // its square root
constexpr double kLL = 708.3964185322641;          // its natural logarithm
constexpr double kDMin = 2.2250738585072014e-308;  // smallest normal float
constexpr double kSDMin = 1.4916681462400413e-154; // its square root
constexpr double kE = 2.718281828459045;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kLn2 = 0.6931471805599453;
constexpr double kTwoLn2 = 1.3862943611198906;
constexpr double kLn10 = 2.302585092994046;
// 53 times ln 2, taken off a logarithm whose argument was scaled up by 2^53.
constexpr double k53Ln2 = 36.7368005696771;

enum class CmathFn : std::uint8_t {
    Exp,
    Log,
    Log10,
    Sqrt,
    Cos,
    Sin,
    Tan,
    Acos,
    Asin,
    Atan,
    Cosh,
    Sinh,
    Tanh,
    Acosh,
    Asinh,
    Atanh,
    // The names from here on are answered in cmath_call for infinities and nans too; finite_call
    // has no case for them.
    Phase,
    Polar,
    Isnan,
    Isfinite,
};

// Branches on the length first, so a name is compared only with names as long as itself. A new
// name has to go under the case of its own length or it will never be found.
std::optional<CmathFn> cmath_fn_from_name(std::string_view n) {
    switch (n.size()) {
    case 3:
        if (n == "exp")
            return CmathFn::Exp;
        if (n == "log")
            return CmathFn::Log;
        if (n == "cos")
            return CmathFn::Cos;
        if (n == "sin")
            return CmathFn::Sin;
        if (n == "tan")
            return CmathFn::Tan;
        break;
    case 4:
        if (n == "sqrt")
            return CmathFn::Sqrt;
        if (n == "acos")
            return CmathFn::Acos;
        if (n == "asin")
            return CmathFn::Asin;
        if (n == "atan")
            return CmathFn::Atan;
        if (n == "cosh")
            return CmathFn::Cosh;
        if (n == "sinh")
            return CmathFn::Sinh;
        if (n == "tanh")
            return CmathFn::Tanh;
        break;
    case 5:
        if (n == "log10")
            return CmathFn::Log10;
        if (n == "acosh")
            return CmathFn::Acosh;
        if (n == "asinh")
            return CmathFn::Asinh;
        if (n == "atanh")
            return CmathFn::Atanh;
        if (n == "phase")
            return CmathFn::Phase;
        if (n == "polar")
            return CmathFn::Polar;
        if (n == "isnan")
            return CmathFn::Isnan;
        break;
    case 8:
        if (n == "isfinite")
            return CmathFn::Isfinite;
        break;
    default:
        break;
    }
    return std::nullopt;
}

// The routine whose name a refusal of a non-finite argument carries.
const char *routine_name(CmathFn f) {
    switch (f) {
    case CmathFn::Exp:
        return "exp";
    case CmathFn::Log:
    case CmathFn::Log10:
        return "log";
    case CmathFn::Sqrt:
        return "sqrt";
    // finite_call computes cos through c_cosh, so a refused cos argument is reported under cosh;
    // sin, tan, asin and atan follow the same pattern.
    case CmathFn::Cos:
    case CmathFn::Cosh:
        return "cosh";
    case CmathFn::Sin:
    case CmathFn::Sinh:
        return "sinh";
    case CmathFn::Tan:
    case CmathFn::Tanh:
        return "tanh";
    case CmathFn::Acos:
        return "acos";
    case CmathFn::Acosh:
        return "acosh";
    case CmathFn::Asin:
    case CmathFn::Asinh:
        return "asinh";
    case CmathFn::Atan:
    case CmathFn::Atanh:
        return "atanh";
    default:
        return "";
    }
}

PyError domain_error() {
    return PyError::value("math domain error");
}

// For finite arguments an infinite part means the result was too large. Testing either part
// matters: for x = 1000, y = 0 the real part of c_exp is infinite while the imaginary part is
// infinity times zero, a nan.
CxResult finite_or_overflow(Cx z) {
    if (std::isinf(z.real()) || std::isinf(z.imag()))
        return fail(PyError::overflow());
    return z;
}

// Multiplies by i^-1 after a routine of i z: (s.im, -s.re).
Cx rotate_back(Cx s) {
    return {s.imag(), -s.real()};
}

CxResult c_exp(double x, double y) {
    if (x > kLL) {
        // e^x alone would overflow although the product may not.
        double l = kernel_exp(x - 1.0);
        // The factor e goes in last, after the cosine or sine has shrunk the product. For x = 710
        // and y = pi/4, e^710 is about 2.23e308 and does not fit, but both parts come out near
        // 1.58e308 and do.
        return finite_or_overflow({l * std::cos(y) * kE, l * std::sin(y) * kE});
    }
    double l = kernel_exp(x);
    return finite_or_overflow({l * std::cos(y), l * std::sin(y)});
}

// Computes ln |z| with a separate formula for huge, subnormal, near-unit and ordinary sizes. Only
// z = 0 fails.
PyResultOf<double> log_abs(double x, double y) {
    double u = std::fabs(x);
    double v = std::fabs(y);
    // hypot of two parts of 1.5e308 would overflow, so both are halved and ln 2 is added back.
    if (u > kL || v > kL)
        return kernel_log(std::hypot(u / 2.0, v / 2.0)) + kLn2;
    if (u < kDMin && v < kDMin) {
        if (u == 0.0 && v == 0.0)
            return fail(domain_error());
        // Scale subnormals up so hypot keeps their bits.
        return kernel_log(std::hypot(u * 0x1p53, v * 0x1p53)) - k53Ln2;
    }
    double h = std::hypot(u, v);
    if (0.71 <= h && h <= 1.73) {
        // Near |z| = 1, log1p of |z|^2 - 1 keeps the small result accurate.
        double am = u > v ? u : v;
        double an = u > v ? v : u;
        // The argument of log1p is |z|^2 - 1 with the larger part factored. For 1 + 1e-10i, hypot
        // rounds to 1 and its logarithm would be 0, while this gives 1e-20 / 2 = 5e-21.
        return kernel_log1p((am - 1.0) * (am + 1.0) + an * an) / 2.0;
    }
    return kernel_log(h);
}

// The angle comes from atan2, so the sign of a zero y picks the side of the cut along the negative
// axis: -1 with y = +0 gives +pi, with y = -0 gives -pi.
CxResult c_log(double x, double y) {
    PyResultOf<double> re = log_abs(x, y);
    if (!re)
        return fail(re.error());
    return Cx(*re, std::atan2(y, x));
}

// Finds s = sqrt((|x| + |z|) / 2) and d = |y| / (2 s), then places them by the sign of x so that
// the real part is never negative. For 3 + 4i, s is 2 and d is 1, giving 2 + i; for -3 + 4i they
// swap to 1 + 2i.
Cx c_sqrt(double x, double y) {
    // With both parts zero, s would be 0 and d would be 0 / 0. Returning y keeps the sign of its
    // zero.
    if (x == 0.0 && y == 0.0)
        return {0.0, y};
    double u = std::fabs(x);
    double v = std::fabs(y);
    double s;
    if (u < kDMin && v < kDMin) {
        // Scaling by 2^53 lifts subnormal parts into the normal range; the root of 2^-54 outside
        // undoes it and supplies the division by two.
        s = 0x1p-27 * std::sqrt(u * 0x1p53 + std::hypot(u * 0x1p53, v * 0x1p53));
    } else {
        // Dividing by 8 keeps the sum under the root from overflowing, and the 2 outside restores
        // the scale.
        s = 2.0 * std::sqrt(u / 8.0 + std::hypot(u / 8.0, v / 8.0));
    }
    double d = v / (2.0 * s);
    if (x >= 0.0)
        return {s, std::copysign(d, y)};
    return {d, std::copysign(s, y)};
}

CxResult c_cosh(double x, double y) {
    if (std::fabs(x) > kLL) {
        // Moves x one step towards zero whatever its sign, -710 becoming -709. At this size cosh
        // and sinh grow by a factor e per step, which kE puts back at the end.
        double x1 = x - std::copysign(1.0, x);
        return finite_or_overflow({std::cos(y) * kernel_cosh(x1) * kE, std::sin(y) * kernel_sinh(x1) * kE});
    }
    return finite_or_overflow({std::cos(y) * kernel_cosh(x), std::sin(y) * kernel_sinh(x)});
}

CxResult c_sinh(double x, double y) {
    if (std::fabs(x) > kLL) {
        double x1 = x - std::copysign(1.0, x);
        return finite_or_overflow({std::cos(y) * kernel_sinh(x1) * kE, std::sin(y) * kernel_cosh(x1) * kE});
    }
    return finite_or_overflow({std::cos(y) * kernel_sinh(x), std::sin(y) * kernel_cosh(x)});
}

// Works from tanh x and tan y, using 1 + tan^2 y and 1 / cosh^2 x in place of quotients of large
// hyperbolic values.
Cx c_tanh(double x, double y) {
    if (std::fabs(x) > kLL) {
        // Here the real part has already rounded to 1 or -1, and e^(-2|x|) is below the smallest
        // float, so the imaginary part is a zero with the sign of sin y cos y.
        return {std::copysign(1.0, x), 4.0 * std::sin(y) * std::cos(y) * kernel_exp(-2.0 * std::fabs(x))};
    }
    double tx = kernel_tanh(x);
    double ty = std::tan(y);
    double cx = 1.0 / kernel_cosh(x);
    double t = tx * ty;
    double d = 1.0 + t * t;
    return {tx * (1.0 + ty * ty) / d, ((ty / d) * cx) * cx};
}

// ln(2|z|) for huge z; the halves keep hypot finite.
double log_half_hypot(double x, double y) {
    return kernel_log(std::hypot(x / 2.0, y / 2.0)) + kTwoLn2;
}

// Combines the roots of 1 - z and 1 + z. For x = 2, y = +0 the roots are -i and sqrt 3, so the
// result is 0 - 1.317i; y = -0 flips the sign of the imaginary part.
Cx c_acos(double x, double y) {
    if (std::fabs(x) > kL || std::fabs(y) > kL) {
        double h = log_half_hypot(x, y);
        // Both arms give the imaginary part the sign opposite to that of y.
        double im = x < 0.0 ? -std::copysign(h, y) : std::copysign(h, -y);
        return {std::atan2(std::fabs(y), x), im};
    }
    Cx s1 = c_sqrt(1.0 - x, -y);
    Cx s2 = c_sqrt(1.0 + x, y);
    return {2.0 * std::atan2(s1.real(), s2.real()),
            std::asinh(s2.real() * s1.imag() - s2.imag() * s1.real())};
}

// Takes the roots of z - 1 and z + 1 separately, which keeps the branch right. At z = 0 they are i
// and 1, so the real part is asinh 0 = 0 and the imaginary part is 2 atan2(1, 1) = pi/2.
Cx c_acosh(double x, double y) {
    if (std::fabs(x) > kL || std::fabs(y) > kL)
        return {log_half_hypot(x, y), std::atan2(y, x)};
    Cx s1 = c_sqrt(x - 1.0, y);
    Cx s2 = c_sqrt(x + 1.0, y);
    return {std::asinh(s1.real() * s2.real() + s1.imag() * s2.imag()),
            2.0 * std::atan2(s1.imag(), s2.real())};
}

Cx c_asinh(double x, double y) {
    if (std::fabs(x) > kL || std::fabs(y) > kL) {
        double h = log_half_hypot(x, y);
        // Both arms give the real part the sign of x.
        double re = y >= 0.0 ? std::copysign(h, x) : -std::copysign(h, -x);
        return {re, std::atan2(y, std::fabs(x))};
    }
    // These are the roots of 1 - i z and 1 + i z.
    Cx s1 = c_sqrt(1.0 + y, -x);
    Cx s2 = c_sqrt(1.0 - y, x);
    return {std::asinh(s1.real() * s2.imag() - s2.real() * s1.imag()),
            std::atan2(y, s1.real() * s2.real() - s1.imag() * s2.imag())};
}

CxResult c_atanh(double x, double y) {
    // atanh is odd, so a negative x is mirrored once and the code below can take x as not
    // negative. This also makes the pole test at x = 1 cover -1.
    if (x < 0.0) {
        CxResult r = c_atanh(-x, -y);
        if (!r)
            return r;
        return Cx(-r->real(), -r->imag());
    }
    double v = std::fabs(y);
    if (x > kSL || v > kSL) {
        double h = std::hypot(x / 2.0, y / 2.0);
        // For huge z the real part is close to x / |z|^2. Dividing by h twice avoids forming h *
        // h, which could overflow.
        return Cx(x / 4.0 / h / h, -std::copysign(kHalfPi, -y));
    }
    // At v = SDMIN itself the general formula divides 4 by v * v = DMIN and
    // overflows, so that point takes this branch too.
    if (x == 1.0 && v <= kSDMin) {
        if (v == 0.0)
            return fail(domain_error());
        return Cx(-kernel_log(std::sqrt(v) / std::sqrt(std::hypot(v, 2.0))),
                  std::copysign(std::atan2(2.0, -v) / 2.0, y));
    }
    // At x = 0.5, y = 0 the argument is 2 / 0.25 = 8, and ln 9 / 4 is about 0.5493.
    return Cx(kernel_log1p(4.0 * x / ((1.0 - x) * (1.0 - x) + v * v)) / 4.0,
              -std::atan2(-2.0 * y, (1.0 - x) * (1.0 + x) - v * v) / 2.0);
}

CxResult finite_call(CmathFn f, double x, double y) {
    switch (f) {
    case CmathFn::Exp:
        return c_exp(x, y);
    case CmathFn::Log:
        return c_log(x, y);
    case CmathFn::Log10: {
        CxResult r = c_log(x, y);
        if (!r)
            return r;
        return Cx(r->real() / kLn10, r->imag() / kLn10);
    }
    case CmathFn::Sqrt:
        return c_sqrt(x, y);
    case CmathFn::Cosh:
        return c_cosh(x, y);
    case CmathFn::Sinh:
        return c_sinh(x, y);
    case CmathFn::Tanh:
        return c_tanh(x, y);
    // cos z = cosh iz; sin z = -i sinh iz; tan z = -i tanh iz; asin and atan likewise.
    case CmathFn::Cos:
        return c_cosh(-y, x);
    case CmathFn::Sin: {
        CxResult s = c_sinh(-y, x);
        if (!s)
            return s;
        return rotate_back(*s);
    }
    case CmathFn::Tan:
        return rotate_back(c_tanh(-y, x));
    case CmathFn::Acos:
        return c_acos(x, y);
    case CmathFn::Acosh:
        return c_acosh(x, y);
    case CmathFn::Asinh:
        return c_asinh(x, y);
    case CmathFn::Asin:
        return rotate_back(c_asinh(-y, x));
    case CmathFn::Atanh:
        return c_atanh(x, y);
    case CmathFn::Atan: {
        CxResult s = c_atanh(-y, x);
        if (!s)
            return s;
        return rotate_back(*s);
    }
    // Only phase, polar, isnan and isfinite end here, and cmath_call returns for those before
    // calling.
    default:
        break;
    }
    return fail(PyError::other("cmath: unreachable"));
}

// Scaled and compensated Euclidean norm of two non-negative finite parts,
// the same magnitude the abs builtin gives a Complex.
double norm2(double a, double b) {
    double mx = a > b ? a : b;
    if (mx == 0.0)
        return mx;
    int e;
    std::frexp(mx, &e);
    // Below this exponent 2^-e would be infinite. One lift by 2^1022 is enough, since even the
    // smallest subnormal, 2^-1074, becomes 2^-52.
    if (e < -1023)
        return norm2(a * 0x1p1022, b * 0x1p1022) * 0x1p-1022;
    // Brings the larger part into 0.5 to 1, so its square can neither overflow nor vanish. For 3
    // and 4, e is 3: the parts become 0.375 and 0.5, the root is 0.625, and dividing by 1/8 gives
    // 5.
    double scale = std::ldexp(1.0, -e);
    // Starting at 1 keeps the running sum at least as large as each square added, which makes
    // (csum - s) + hi the exact rounding error. The 1 is subtracted again before the root.
    double csum = 1.0;
    double frac1 = 0.0;
    double frac2 = 0.0;
    for (double x : {a, b}) {
        x = x * scale;
        double hi = x * x;
        double lo = std::fma(x, x, -hi); // the exact square is hi + lo
        double s = csum + hi;
        frac2 += (csum - s) + hi;
        csum = s;
        frac1 += lo;
    }
    double h = std::sqrt(csum - 1.0 + (frac1 + frac2));
    // One Newton step against the compensated sum.
    double hi = -h * h;
    double lo = std::fma(-h, h, h * h);
    double s = csum + hi;
    frac2 += (csum - s) + hi;
    csum = s;
    frac1 += lo;
    // What is left of the sum of squares after taking off h^2, the error that the next line
    // corrects.
    double x = csum - 1.0 + (frac1 + frac2);
    h = h + x / (2.0 * h);
    return h / scale;
}

PyResult polar(double x, double y) {
    double r;
    // Infinity is tested before nan, so one infinite part gives an infinite modulus even if the
    // other is nan. norm2 is reached with finite parts only.
    if (std::isinf(x) || std::isinf(y)) {
        r = INFINITY;
    } else if (std::isnan(x) || std::isnan(y)) {
        r = NAN;
    } else {
        r = norm2(std::fabs(x), std::fabs(y));
        // Two finite parts can still have too large a modulus, such as 1.5e308 twice.
        if (std::isinf(r))
            return fail(PyError::overflow());
    }
    return value_tuple_new({Value::floating(r), Value::floating(std::atan2(y, x))});
}

} // namespace

PyResult cmath_call(std::string_view name, const Value &arg) {
    std::optional<CmathFn> fn = cmath_fn_from_name(name);
    if (!fn)
        return fail(PyError::unsupported(fmt::format("cmath.{}", name)));
    std::optional<Cx> z = value_as_complex(arg);
    if (!z)
        return fail(PyError::type(fmt::format("unsupported operand for {}", name)));
    double x = z->real();
    double y = z->imag();
    switch (*fn) {
    case CmathFn::Phase:
        return Value::floating(std::atan2(y, x));
    case CmathFn::Polar:
        return polar(x, y);
    case CmathFn::Isnan:
        return Value::boolean(std::isnan(x) || std::isnan(y));
    case CmathFn::Isfinite:
        return Value::boolean(std::isfinite(x) && std::isfinite(y));
    default:
        break;
    }
    // finite_call and its routines rely on this check: their thresholds and overflow tests assume
    // finite parts.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return fail(
            PyError::unsupported(fmt::format("cmath.{} of an infinite or nan argument", routine_name(*fn))));
    }
    CxResult r = finite_call(*fn, x, y);
    if (!r)
        return fail(r.error());
    return Value::complex(r->real(), r->imag());
}

} // namespace quvo
