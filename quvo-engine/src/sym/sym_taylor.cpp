// Power-series arithmetic truncated after degree n. Each sum runs j = 1 .. k in increasing j: that
// order fixes every coefficient to the last bit.
#include "sym_taylor.hpp"

#include "kernels/num_kernels.hpp"

#include <quvo/runtime.hpp>

#include <cmath>
#include <cstdlib>

namespace quvo {

namespace {

// Evaluates an expression tree bottom-up into a power series in t cut off after degree n. The walk
// turns each leaf into a constant or a seeded line and combines the children's series with the
// kernels at the end. Series of one walk share the length n + 1, and the kernels take their loop
// bounds from one operand, so a shorter partner would be read past its end. A failure from a child
// or kernel is returned at once and ends the walk. Where a kernel uses a recurrence, coefficient k
// is built from finished coefficients 0 .. k - 1, so the loops must run upwards.
constexpr double kPi = 3.141592653589793;
constexpr double kE = 2.718281828459045;

std::unexpected<FloatEvalFailure> failure(FloatEvalFailure f) {
    return std::unexpected(f);
}

// The nearest double of an exact rational; NaN where there is none.
double number_value(const mpq_class &q) {
    const double x = mpq_to_f64_nearest(q);
    // An infinite result becomes NaN, which then spreads through the arithmetic instead of
    // stopping the walk with a failure.
    return std::isinf(x) ? NAN : x;
}

TaylorSeries add_coefficients(TaylorSeries acc, const TaylorSeries &term) {
    for (std::size_t k = 0; k < acc.size(); ++k)
        acc[k] = term[k] + acc[k];
    return acc;
}

// One minus or one plus g*g, coefficient by coefficient.
TaylorSeries one_plus_square(const TaylorSeries &g, bool minus) {
    // g must hold at least one coefficient: on an empty g the unsigned g.size() - 1 would wrap
    // round. Example with minus set: g = 0.5 + t has the square 0.25 + t + t^2, so d becomes 0.75
    // - t - t^2.
    TaylorSeries d = series_const(1.0, g.size() - 1);
    const TaylorSeries sq = series_mul(g, g);
    for (std::size_t k = 0; k < d.size(); ++k)
        d[k] = minus ? d[k] - sq[k] : d[k] + sq[k];
    return d;
}

// Holds the resolver by reference, so a walk must not outlive it; expr_taylor_eval builds and runs
// one within a single expression.
struct TaylorWalk {
    const SeedResolver &resolve;
    std::size_t n;

    TaylorEval run(const Expr &e) const {
        switch (e.kind()) {
        case ExprKind::Number:
            return series_const(number_value(e.num()), n);
        case ExprKind::Pi:
            return series_const(kPi, n);
        case ExprKind::E:
            return series_const(kE, n);
        case ExprKind::Symbol: {
            auto seed = resolve(e.name());
            if (!seed)
                return failure(FloatEvalFailure::Undefined);
            // With n = 0 there is no slot for t^1, so the slope is dropped and the symbol acts as
            // a plain value.
            TaylorSeries s = series_const(seed->first, n);
            if (n >= 1)
                s[1] = seed->second;
            return s;
        }
        case ExprKind::ComplexInfinity:
        case ExprKind::NaN:
            return failure(FloatEvalFailure::Undefined);
        case ExprKind::Add: {
            // Starting from zeros makes an empty sum the zero series, just as Mul starts from 1
            // for an empty product.
            TaylorSeries acc(n + 1, 0.0);
            for (const Expr &term : e.args()) {
                auto t = run(term);
                if (!t)
                    return t;
                acc = add_coefficients(std::move(acc), *t);
            }
            return acc;
        }
        case ExprKind::Mul: {
            TaylorSeries acc = series_const(1.0, n);
            for (const Expr &factor : e.args()) {
                auto f = run(factor);
                if (!f)
                    return f;
                acc = series_mul(acc, *f);
            }
            return acc;
        }
        case ExprKind::Pow:
            return power(e);
        case ExprKind::Func:
            return func(e);
        }
        return failure(FloatEvalFailure::Undefined);
    }

    TaylorEval power(const Expr &e) const {
        auto b = run(e.base());
        if (!b)
            return b;
        const Expr &q = e.exponent();
        // The exponent picks the method. An integer is multiplied out, so bases of value zero or
        // below work too; any other rational uses the power recurrence; the rest becomes exp(q *
        // log(base)), which brings in the checks of Log.
        if (q.is_integer()) {
            const mpz_class &m = q.num().get_num();
            mpz_class mag = abs(m);
            // get_ui returns an unsigned long, which has 32 bits on some platforms and would lose
            // higher bits. 2^32 - 1 still passes, 2^32 has 33 bits and fails.
            if (mpz_sizeinbase(mag.get_mpz_t(), 2) > 32)
                return failure(FloatEvalFailure::Overflow);
            // Repeated multiplication, not squaring: the coefficients depend on the order. The cost
            // is linear in the exponent, so it counts against the work limit; past it, no series.
            TaylorSeries p = series_const(1.0, n);
            // An upper bound on the multiply-adds of one series_mul: for n = 3 it counts 16 where
            // the triangular loops do 10.
            const std::uint64_t cost = (n + 1) * (n + 1);
            for (unsigned long i = mag.get_ui(); i > 0; --i) {
                if (!count_work_steps(cost))
                    return failure(FloatEvalFailure::Overflow);
                p = series_mul(p, *b);
            }
            // Exponent 0 skips the loop and leaves the series 1, even when the base value is 0. A
            // negative exponent inverts the finished product, so a product with value 0 ends as
            // ZeroDivision.
            if (sgn(m) >= 0)
                return p;
            return series_recip(p);
        }
        if (q.is(ExprKind::Number)) {
            // A base value of 0 passes here and fails inside series_pow as ZeroDivision.
            if ((*b)[0] < 0)
                return failure(FloatEvalFailure::NotReal);
            return series_pow(*b, number_value(q.num()));
        }
        auto l = run(expr_apply(FuncKind::Log, e.base()));
        if (!l)
            return l;
        auto qs = run(q);
        if (!qs)
            return qs;
        return exp_series(series_mul(*qs, *l));
    }

    // From r' = g' * r follows k * r[k] = sum of j * g[j] * r[k - j]. For g = t and r[0] = 1 this
    // gives r[1] = 1 and r[2] = 1/2.
    TaylorSeries exp_series(const TaylorSeries &g) const {
        TaylorSeries r(g.size(), 0.0);
        r[0] = kernel_exp(g[0]);
        for (std::size_t k = 1; k < g.size(); ++k) {
            double sum = 0.0;
            for (std::size_t j = 1; j <= k; ++j)
                sum += static_cast<double>(j) * g[j] * r[k - j];
            r[k] = sum / static_cast<double>(k);
        }
        return r;
    }

    TaylorEval func(const Expr &e) const {
        auto arg = run(e.arg());
        if (!arg)
            return arg;
        const TaylorSeries &g = *arg;
        switch (e.func()) {
        case FuncKind::Sin:
            return series_sin_cos(g, false).first;
        case FuncKind::Cos:
            return series_sin_cos(g, false).second;
        case FuncKind::Tan:
        case FuncKind::Tanh: {
            auto [s, c] = series_sin_cos(g, e.func() == FuncKind::Tanh);
            auto rc = series_recip(c);
            if (!rc)
                return rc;
            return series_mul(s, *rc);
        }
        case FuncKind::Sec:
            return series_recip(series_sin_cos(g, false).second);
        case FuncKind::Csc:
            return series_recip(series_sin_cos(g, false).first);
        case FuncKind::Cot: {
            auto [s, c] = series_sin_cos(g, false);
            auto rs = series_recip(s);
            if (!rs)
                return rs;
            return series_mul(c, *rs);
        }
        case FuncKind::Asin:
        case FuncKind::Acos: {
            // The endpoints are refused along with values outside the domain, because the
            // derivative 1 / sqrt(1 - g^2) is infinite there. NaN passes the test and carries on
            // into the coefficients.
            if (std::fabs(g[0]) >= 1)
                return failure(FloatEvalFailure::NotReal);
            auto root = series_pow(one_plus_square(g, true), -0.5);
            if (!root)
                return root;
            TaylorSeries r = series_integral(g, *root, std::asin(g[0]));
            if (e.func() == FuncKind::Asin)
                return r;
            // acos differs from asin by a sign and a constant, so the higher coefficients are
            // negated and the value is computed afresh.
            r = series_neg(std::move(r));
            r[0] = std::acos(g[0]);
            return r;
        }
        case FuncKind::Atan: {
            auto rd = series_recip(one_plus_square(g, false));
            if (!rd)
                return rd;
            return series_integral(g, *rd, std::atan(g[0]));
        }
        case FuncKind::Sinh:
            return series_sin_cos(g, true).first;
        case FuncKind::Cosh:
            return series_sin_cos(g, true).second;
        case FuncKind::Exp:
            return exp_series(g);
        case FuncKind::Log: {
            if (g[0] == 0)
                return failure(FloatEvalFailure::ZeroDivision);
            if (g[0] < 0)
                return failure(FloatEvalFailure::NotReal);
            // log g is the integral of (1/g) dg; the two tests above keep the value positive or
            // NaN.
            auto rg = series_recip(g);
            if (!rg)
                return rg;
            return series_integral(g, *rg, kernel_log(g[0]));
        }
        case FuncKind::Abs: {
            // The absolute value has a corner at 0 and so no series there; this holds even for n =
            // 0.
            if (g[0] == 0)
                return failure(FloatEvalFailure::Undefined);
            // Away from 0 the sign is constant near the point, so the whole series is scaled: -2 +
            // 3t becomes 2 - 3t. NaN is picked out first, since it would fail g[0] > 0 and be
            // treated as negative.
            const double s = std::isnan(g[0]) ? NAN : (g[0] > 0 ? 1.0 : -1.0);
            return series_scale(g, s);
        }
        }
        return failure(FloatEvalFailure::Undefined);
    }
};

} // namespace

TaylorSeries series_const(double v, std::size_t n) {
    TaylorSeries s(n + 1, 0.0);
    s[0] = v;
    return s;
}

// Products beyond the last degree are dropped: with n = 1, (1 + 2t)(3 + 4t) gives 3 + 10t, without
// 8t^2.
TaylorSeries series_mul(const TaylorSeries &a, const TaylorSeries &b) {
    TaylorSeries c(a.size(), 0.0);
    for (std::size_t k = 0; k < c.size(); ++k) {
        double sum = 0.0;
        for (std::size_t i = 0; i <= k; ++i)
            sum += a[i] * b[k - i];
        c[k] = sum;
    }
    return c;
}

// Solves b * r = 1 one coefficient at a time: for k >= 1 the product's coefficient must vanish,
// which fixes r[k]. For b = 1 - t every r[k] is 1.
TaylorEval series_recip(const TaylorSeries &b) {
    if (b[0] == 0)
        return failure(FloatEvalFailure::ZeroDivision);
    TaylorSeries r(b.size(), 0.0);
    r[0] = 1.0 / b[0];
    for (std::size_t k = 1; k < b.size(); ++k) {
        double sum = 0.0;
        for (std::size_t j = 1; j <= k; ++j)
            sum += b[j] * r[k - j];
        r[k] = -sum / b[0];
    }
    return r;
}

// From b * r' = e * b' * r. For b = 1 + t and e = 0.5, r starts 1, 0.5, and then (0.5 - 1) * 0.5 /
// 2 = -0.125.
TaylorEval series_pow(const TaylorSeries &b, double e) {
    if (b[0] == 0)
        return failure(FloatEvalFailure::ZeroDivision);
    TaylorSeries r(b.size(), 0.0);
    r[0] = kernel_pow(b[0], e);
    for (std::size_t k = 1; k < b.size(); ++k) {
        double sum = 0.0;
        for (std::size_t j = 1; j <= k; ++j)
            sum += (static_cast<double>(j) * e - static_cast<double>(k - j)) * b[j] * r[k - j];
        r[k] = sum / (static_cast<double>(k) * b[0]);
    }
    return r;
}

// Uses r' = f * g', the chain rule for a function with derivative f. g[0] is not read, so the
// caller must supply the value at the point as c.
TaylorSeries series_integral(const TaylorSeries &g, const TaylorSeries &f, double c) {
    TaylorSeries r(g.size(), 0.0);
    r[0] = c;
    for (std::size_t k = 1; k < g.size(); ++k) {
        double sum = 0.0;
        for (std::size_t j = 1; j <= k; ++j)
            sum += static_cast<double>(j) * g[j] * f[k - j];
        r[k] = sum / static_cast<double>(k);
    }
    return r;
}

std::pair<TaylorSeries, TaylorSeries> series_sin_cos(const TaylorSeries &g, bool hyperbolic) {
    TaylorSeries s(g.size(), 0.0);
    TaylorSeries c(g.size(), 0.0);
    s[0] = hyperbolic ? kernel_sinh(g[0]) : std::sin(g[0]);
    c[0] = hyperbolic ? kernel_cosh(g[0]) : std::cos(g[0]);
    // The two series feed each other: s[k] needs c up to k - 1 and the reverse, so they must
    // advance together in one loop.
    for (std::size_t k = 1; k < g.size(); ++k) {
        double ss = 0.0;
        double cs = 0.0;
        for (std::size_t j = 1; j <= k; ++j) {
            ss += static_cast<double>(j) * g[j] * c[k - j];
            cs += static_cast<double>(j) * g[j] * s[k - j];
        }
        s[k] = ss / static_cast<double>(k);
        c[k] = hyperbolic ? cs / static_cast<double>(k) : -cs / static_cast<double>(k);
    }
    return {std::move(s), std::move(c)};
}

TaylorSeries series_neg(TaylorSeries b) {
    for (double &x : b)
        x = -x;
    return b;
}

TaylorSeries series_scale(TaylorSeries b, double s) {
    for (double &x : b)
        x *= s;
    return b;
}

TaylorEval expr_taylor_eval(const Expr &e, const SeedResolver &resolve, std::size_t n) {
    return TaylorWalk{resolve, n}.run(e);
}

} // namespace quvo
