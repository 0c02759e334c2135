// Complex kernels of the model evaluators and the real Lambert W function.
#include "expr.hpp"
#include "expr_math.hpp"

#include <cmath>
#include <optional>
#include <utility>

namespace quvo {

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kE = 2.718281828459045;
// Past this |re|, cosh and sinh overflow; the hyperbolic kernels then work on re - 1 and multiply e back.
constexpr double kLargeHyperbolic = 708.0;

// x*x as hi + lo exactly (Dekker's split, so no fused multiply-add is needed).
void exact_square(double x, double& hi, double& lo) {
    hi = x * x;
    double c = 134217729.0 * x;  // 2^27 + 1
    double xh = c - (c - x);
    double xl = x - xh;
    lo = ((xh * xh - hi) + 2.0 * xh * xl) + xl * xl;
}

// w·e^w = x solved as w + ln|w| = ln|x|, with no e^w to leave the double range: the lower branch
// at subnormal x, where e^w itself is subnormal and w·e^w - x keeps only a few bits, and the
// principal branch near the largest double, where e^w·(w + 1) overflows.
std::optional<double> lambert_w_log_form(double x, bool lower) {
    double target = model_math::log(std::fabs(x));
    double l2 = model_math::log(lower ? -target : target);
    double w = target - l2 + l2 / target;
    for (int step = 0; step < 64; ++step) {
        double f = w + model_math::log(std::fabs(w)) - target;
        double delta = f * w / (w + 1.0);
        w -= delta;
        if (!std::isfinite(w)) return std::nullopt;
        if (std::fabs(delta) <= (std::fabs(w) + 1.0) * 0x1p-50) return w;
    }
    return std::nullopt;
}

}  // namespace

double cx_abs(double re, double im) {
    if (!std::isfinite(re)) return std::fabs(re);
    if (!std::isfinite(im)) return std::fabs(im);
    double a = std::fabs(re);
    double b = std::fabs(im);
    if (a < b) std::swap(a, b);
    if (b == 0.0) return a;
    int ea = 0;
    int eb = 0;
    std::frexp(a, &ea);
    std::frexp(b, &eb);
    // b is below half an ulp of a: the sum is the magnitude.
    if (ea - eb > 64) return a + b;
    double back = 1.0;
    if (a >= 0x1p511) {
        a *= 0x1p-700;
        b *= 0x1p-700;
        back = 0x1p700;
    } else if (b < 0x1p-450) {
        a *= 0x1p700;
        b *= 0x1p700;
        back = 0x1p-700;
    }
    double ah, al, bh, bl;
    exact_square(a, ah, al);
    exact_square(b, bh, bl);
    // Two-sum of the high parts, then the low parts folded in.
    double s = ah + bh;
    double bv = s - ah;
    double err = (ah - (s - bv)) + (bh - bv);
    double lo = err + al + bl;
    double hi = s + lo;
    lo = lo - (hi - s);
    double r = std::sqrt(hi);
    double rh, rl;
    exact_square(r, rh, rl);
    r += ((hi - rh) - rl + lo) / (2.0 * r);
    return r * back;
}

double cx_abs(Cx z) { return cx_abs(z.re, z.im); }

Cx cx_log(Cx z) {
    if (z.re > 0.0 && z.im == 0.0) return {model_math::log(z.re), 0.0};
    return {model_math::log(cx_abs(z)), std::atan2(z.im, z.re)};
}

Cx cx_exp(Cx z) {
    double m = model_math::exp(z.re);
    if (z.im == 0.0) return {m, 0.0};
    return {m * std::cos(z.im), m * std::sin(z.im)};
}

Cx cx_sin(Cx z) {
    if (z.im == 0.0) return {std::sin(z.re), 0.0};
    return {std::sin(z.re) * model_math::cosh(z.im), std::cos(z.re) * model_math::sinh(z.im)};
}

Cx cx_cos(Cx z) {
    if (z.im == 0.0) return {std::cos(z.re), 0.0};
    return {std::cos(z.re) * model_math::cosh(z.im), -std::sin(z.re) * model_math::sinh(z.im)};
}

Cx cx_pow(Cx a, Cx b) {
    if (a.im == 0.0 && b.im == 0.0) {
        if (a.re > 0.0 || b.re == std::trunc(b.re)) return {model_math::pow(a.re, b.re), 0.0};
        if (a.re == 0.0) return {b.re > 0.0 ? 0.0 : INFINITY, 0.0};
        // A negative base with a fractional exponent: the principal complex power.
    } else if (a.im == 0.0 && a.re == 0.0) {
        return {b.re > 0.0 ? 0.0 : NAN, 0.0};
    }
    Cx L = cx_log(a);
    if (b.im == 0.0 && L.im == 0.0) return {model_math::exp(b.re * L.re), 0.0};
    Cx w{b.re * L.re - b.im * L.im, b.re * L.im + b.im * L.re};
    double m = model_math::exp(w.re);
    if (w.im == 0.0) return {m, 0.0};
    return {m * std::cos(w.im), m * std::sin(w.im)};
}

namespace {

// log(i·z + sqrt(1 - z²)), shared by asin and acos.
Cx asin_log(Cx z) {
    double cross = 2.0 * z.re * z.im;
    Cx s{z.re * z.re - z.im * z.im, cross == 0.0 ? 0.0 : cross};
    // A zero cross term must leave +0 in 1 - s, or the square root lands on the other side of its cut.
    Cx one_minus{1.0 - s.re, s.im == 0.0 ? 0.0 : -s.im};
    Cx w = cx_pow(one_minus, {0.5, 0.0});
    return cx_log({w.re - z.im, w.im + z.re});
}

}  // namespace

Cx cx_asin(Cx z) {
    if (z.im == 0.0 && std::fabs(z.re) <= 1.0) return {std::asin(z.re), 0.0};
    Cx L = asin_log(z);
    return {L.im, -L.re};
}

Cx cx_acos(Cx z) {
    if (z.im == 0.0 && std::fabs(z.re) <= 1.0) return {std::acos(z.re), 0.0};
    Cx L = asin_log(z);
    return {kHalfPi - L.im, L.re};
}

Cx cx_sinh(Cx z) {
    if (z.im == 0.0) return {model_math::sinh(z.re), 0.0};
    double c = std::cos(z.im);
    double s = std::sin(z.im);
    if (std::fabs(z.re) < kLargeHyperbolic)
        return {model_math::sinh(z.re) * c, model_math::cosh(z.re) * s};
    double x = z.re - std::copysign(1.0, z.re);
    return {c * model_math::sinh(x) * kE, s * model_math::cosh(x) * kE};
}

Cx cx_cosh(Cx z) {
    if (z.im == 0.0) return {model_math::cosh(z.re), 0.0};
    double c = std::cos(z.im);
    double s = std::sin(z.im);
    if (std::fabs(z.re) < kLargeHyperbolic)
        return {model_math::cosh(z.re) * c, model_math::sinh(z.re) * s};
    double x = z.re - std::copysign(1.0, z.re);
    return {c * model_math::cosh(x) * kE, s * model_math::sinh(x) * kE};
}

Cx cx_tanh(Cx z) {
    if (z.im == 0.0) return {model_math::tanh(z.re), 0.0};
    if (std::fabs(z.re) > kLargeHyperbolic) {
        // tanh is ±1 to double precision; the imaginary part decays as e^-2|x|.
        return {std::copysign(1.0, z.re),
                4.0 * std::sin(z.im) * std::cos(z.im) * model_math::exp(-2.0 * std::fabs(z.re))};
    }
    // With t = tanh x and u = tan y: tanh(x+iy) = (t(1+u²) + i u sech²x) / (1 + t²u²).
    double t = model_math::tanh(z.re);
    double u = std::tan(z.im);
    double sech = 1.0 / model_math::cosh(z.re);
    double tu = t * u;
    double denom = 1.0 + tu * tu;
    return {t * (1.0 + u * u) / denom, ((u / denom) * sech) * sech};
}

std::expected<double, std::string> lambert_w(double x, bool lower) {
    if (std::isnan(x)) return std::unexpected("LambertW of NaN");
    // 1 + e·x with e in two parts, so the branch point -1/e gives m close to 0.
    double m = (kE * x + 1.0) + 1.4456468917292502e-16 * x;
    if (m < 0.0) {
        if (m >= -0x1p-49) return -1.0;
        return std::unexpected("LambertW below -1/e has no real value");
    }
    if (lower && x >= 0.0) return std::unexpected("the lower branch of LambertW is real only for -1/e <= x < 0");
    if (x == 0.0) return 0.0;
    if (std::isinf(x)) return INFINITY;
    if (lower && -x < 0x1p-1022) {
        if (auto w = lambert_w_log_form(x, true)) return *w;
    }

    double p = std::sqrt(2.0 * m);
    double f = lower ? -p : p;
    double series = -1.0 + f - f * f / 3.0 + 0.1527777777777778 * f * f * f -
                    0.07962962962962963 * f * f * f * f;
    if (p < 0.001) return series;

    double w = series;
    if (p >= 0.5) {
        if (lower) {
            double l1 = model_math::log(-x);
            double l2 = model_math::log(-l1);
            w = l1 - l2 + l2 / l1;
        } else if (x < 3.0) {
            w = model_math::log(1.0 + x);
        } else {
            double l1 = model_math::log(x);
            double l2 = model_math::log(l1);
            w = l1 - l2 + l2 / l1;
        }
    }
    // Halley's iteration on w·e^w - x.
    for (int step = 0; step < 64; ++step) {
        double h = model_math::exp(w);
        double g = w * h - x;
        double d = h * (w + 1.0) - (w + 2.0) * g / (2.0 * (w + 1.0));
        if (d == 0.0 || !std::isfinite(d)) break;
        double delta = g / d;
        w -= delta;
        if (std::fabs(delta) <= (std::fabs(w) + 1.0) * 0x1p-50) return w;
    }
    if (std::isfinite(w) && std::fabs(model_math::exp(w) * w - x) <= std::fmax(std::fabs(x), 1e-300) * 1e-13)
        return w;
    if (!lower && x > 1.0) {
        if (auto w_far = lambert_w_log_form(x, false)) return *w_far;
    }
    return std::unexpected("LambertW did not converge");
}

}  // namespace quvo
