// Float evaluation of expressions: one recursive pass, every intermediate value a double.
#include "sym_eval.hpp"

#include "kernels/num_kernels.hpp"

#include <quvo/runtime.hpp>

#include <climits>
#include <cmath>

namespace quvo {

namespace {

// These are the doubles nearest to pi and e, so both constants carry a rounding error of their
// own.
constexpr double kPi = 3.141592653589793;
constexpr double kE = 2.718281828459045;

// Square-and-multiply over the magnitude; a negative exponent takes the reciprocal once at the end.
double pow_by_squaring(double v, std::int32_t n) {
    // The value is widened before it is negated, because -INT32_MIN does not fit in 32 bits. For v
    // = 2 and n = -3 the loop builds 8 and the return gives 1 / 8.
    std::uint64_t m = n < 0 ? -static_cast<std::int64_t>(n) : n;
    double acc = 1.0;
    double sq = v;
    while (m) {
        if (m & 1)
            acc *= sq;
        m >>= 1;
        if (m)
            sq *= sq;
    }
    return n < 0 ? 1.0 / acc : acc;
}

// Matches exactly 1/2, so that the power can use a square root; -1/2 and other fractions take the
// general path.
bool is_half(const Expr &e) {
    return e.is(ExprKind::Number) && e.num() == mpq_class(1, 2);
}

// The two evaluators share the walk; the strict one differs in the rules below.
struct Evaluator {
    // Held by reference, so an Evaluator must not outlive the resolver it was made with.
    const SymbolResolver &resolve;
    bool strict;

    // In strict mode a result that is infinite or NaN becomes a failure here, integer powers and
    // square roots included. In lenient mode the value passes unchanged.
    FloatEval finite(double x) const {
        if (strict && !std::isfinite(x))
            return std::unexpected(FloatEvalFailure::Undefined);
        return x;
    }

    // Evaluates children before their parent and passes the first failure straight up, so later
    // siblings are not evaluated.
    FloatEval run(const Expr &e) const {
        switch (e.kind()) {
        case ExprKind::Number: {
            double x = mpq_to_f64_nearest(e.num());
            // Lenient evaluation goes on with the NaN, while the strict one turns it into
            // Undefined on the next line.
            if (std::isinf(x))
                x = NAN; // beyond the float range: no nearest float
            return finite(x);
        }
        case ExprKind::Pi:
            return kPi;
        case ExprKind::E:
            return kE;
        case ExprKind::Symbol: {
            auto v = resolve(e.name());
            if (!v)
                return std::unexpected(FloatEvalFailure::Undefined);
            return finite(*v);
        }
        case ExprKind::ComplexInfinity:
        case ExprKind::NaN:
            return std::unexpected(FloatEvalFailure::Undefined);
        case ExprKind::Add:
        case ExprKind::Mul:
            return fold(e);
        case ExprKind::Pow:
            return power(e);
        case ExprKind::Func:
            return func(e);
        }
        return std::unexpected(FloatEvalFailure::Undefined);
    }

    FloatEval fold(const Expr &e) const {
        const bool add = e.is(ExprKind::Add);
        auto items = e.args();
        // A sum or product must have at least one item. Items are combined from left to right, so
        // their stored order decides how the result is rounded.
        auto first = run(items[0]);
        if (!first)
            return first;
        double acc = *first;
        for (std::size_t i = 1; i < items.size(); ++i) {
            auto v = run(items[i]);
            if (!v)
                return v;
            acc = add ? acc + *v : acc * *v;
        }
        // One check at the end is enough in strict mode: the items are finite by then, and once a
        // running sum or product is infinite or NaN it cannot become finite again.
        return finite(acc);
    }

    // Tries three routes in order: repeated squaring for an integer exponent, a square root for
    // 1/2, and the general power for the rest. The exponent is evaluated as a double only on the
    // last route.
    FloatEval power(const Expr &e) const {
        auto vb = run(e.base());
        if (!vb)
            return vb;
        const double v = *vb;
        const Expr &p = e.exponent();
        if (p.is_integer()) {
            const mpz_class &n = p.num().get_num();
            std::int32_t k;
            if (mpz_cmp_si(n.get_mpz_t(), INT32_MAX) > 0 || mpz_cmp_si(n.get_mpz_t(), INT32_MIN) < 0) {
                if (strict)
                    return std::unexpected(FloatEvalFailure::Undefined);
                k = mpz_sgn(n.get_mpz_t()) > 0 ? INT32_MAX : INT32_MIN;
            } else {
                k = static_cast<std::int32_t>(mpz_get_si(n.get_mpz_t()));
            }
            // Tested before the power is taken, since the reciprocal of 0 would otherwise come out
            // as an infinity instead of a failure.
            if (v == 0 && k < 0)
                return std::unexpected(strict ? FloatEvalFailure::Undefined : FloatEvalFailure::ZeroDivision);
            return finite(pow_by_squaring(v, k));
        }
        if (is_half(p)) {
            // A NaN base, possible in lenient mode, is not less than 0 and so passes through the
            // root as NaN.
            if (v < 0)
                return std::unexpected(FloatEvalFailure::NotReal);
            return finite(std::sqrt(v));
        }
        auto vw = run(p);
        if (!vw)
            return vw;
        const double w = *vw;
        if (strict) {
            // A negative base with a fractional exponent has no real value. For (-8)^(1/3), w is
            // about 0.333 and differs from its truncated value 0, so the result is NotReal.
            if (v < 0 && !(w == std::trunc(w)))
                return std::unexpected(FloatEvalFailure::NotReal);
            if (v == 0 && w < 0)
                return std::unexpected(FloatEvalFailure::Undefined);
        } else {
            if (v == 0 && w < 0)
                return std::unexpected(FloatEvalFailure::ZeroDivision);
            // The isfinite test lets a NaN exponent through to the power kernel, where the
            // comparison with trunc alone would report it as not real.
            if (std::isfinite(w) && w != std::trunc(w) && v < 0)
                return std::unexpected(FloatEvalFailure::NotReal);
        }
        return finite(kernel_pow(v, w));
    }

    FloatEval func(const Expr &e) const {
        auto va = run(e.arg());
        if (!va)
            return va;
        const double v = *va;
        switch (e.func()) {
        case FuncKind::Sin:
            return finite(std::sin(v));
        case FuncKind::Cos:
            return finite(std::cos(v));
        case FuncKind::Tan:
            return finite(std::tan(v));
        case FuncKind::Sec:
            return finite(1.0 / std::cos(v));
        case FuncKind::Csc:
        case FuncKind::Cot: {
            const double s = std::sin(v);
            // Strict mode needs no test here: dividing by a zero sine gives an infinity, which
            // finite turns into Undefined.
            if (!strict && s == 0)
                return std::unexpected(FloatEvalFailure::ZeroDivision);
            return finite((e.func() == FuncKind::Csc ? 1.0 : std::cos(v)) / s);
        }
        case FuncKind::Asin:
        case FuncKind::Acos:
            // NaN fails this comparison and reaches the library call, so only real arguments
            // outside -1 .. 1 are refused.
            if (std::fabs(v) > 1)
                return std::unexpected(FloatEvalFailure::NotReal);
            return finite(e.func() == FuncKind::Asin ? std::asin(v) : std::acos(v));
        case FuncKind::Atan:
            return finite(std::atan(v));
        case FuncKind::Sinh:
            return finite(kernel_sinh(v));
        case FuncKind::Cosh:
            return finite(kernel_cosh(v));
        case FuncKind::Tanh:
            return finite(kernel_tanh(v));
        case FuncKind::Exp:
            return finite(kernel_exp(v));
        case FuncKind::Log:
            if (v < 0)
                return std::unexpected(FloatEvalFailure::NotReal);
            // The limit at zero is a value in lenient mode, so log(0) is -infinity there and a
            // failure in strict mode. Negative zero counts as zero.
            if (v == 0) {
                if (strict)
                    return std::unexpected(FloatEvalFailure::Undefined);
                return -INFINITY;
            }
            return finite(kernel_log(v));
        case FuncKind::Abs:
            return finite(std::fabs(v));
        }
        return std::unexpected(FloatEvalFailure::Undefined);
    }
};

} // namespace

// The resolver is built once on first use and lives as long as the program, so the reference can
// be kept. Any symbol in the expression makes the evaluation fail as Undefined.
const SymbolResolver &no_symbols() {
    static const SymbolResolver none = [](std::string_view) -> std::optional<double> { return std::nullopt; };
    return none;
}

FloatEval expr_eval_f64(const Expr &e, const SymbolResolver &resolve) {
    return Evaluator{resolve, false}.run(e);
}

FloatEval expr_evalf(const Expr &e, const SymbolResolver &resolve) {
    return Evaluator{resolve, true}.run(e);
}

// Only ZeroDivision depends on who reports: a derivative raises a real division error, while a
// callable gives a value error that names it in the text.
PyError float_eval_error(FloatEvalFailure f, EvalReporter who) {
    switch (f) {
    case FloatEvalFailure::ZeroDivision:
        if (who == EvalReporter::Derivative)
            return PyError::zero_division();
        return PyError::value("the expression is not defined there (ZeroDivisionError)");
    case FloatEvalFailure::Overflow:
        return PyError::value("the expression is not defined there (OverflowError)");
    case FloatEvalFailure::Undefined:
        return PyError::value("the expression is not defined there (ValueError)");
    case FloatEvalFailure::NotReal:
        return PyError::value("the expression is not real there");
    }
    // Covers a code outside the enumerators, which a conversion from a plain integer could
    // produce.
    return PyError::value("the expression is not defined there (ValueError)");
}

} // namespace quvo
