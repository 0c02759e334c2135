// Derivatives at a point and the mpmath module's "diff".
#include "sym_derivative.hpp"

#include "mp/pymp.hpp"
#include "mp/pympf.hpp"
#include "sym_calc.hpp"
#include "sym_lambdify.hpp"
#include "sym_taylor.hpp"

#include <quvo/runtime.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quvo {

namespace {

// Square-and-multiply power of a double by a small non-negative integer.
double power(double v, std::uint32_t k) {
    // An exponent of 0 gives 1 even for v = 0, which the mixed-partial rows rely on because
    // direction components can be 0. For k = 5 (binary 101), acc takes v and then v^4.
    double acc = 1.0;
    double sq = v;
    while (k) {
        if (k & 1)
            acc *= sq;
        k >>= 1;
        if (k)
            sq *= sq;
    }
    return acc;
}

// 0 and 1 both give 1. The result is infinite from n = 171 on, where the product leaves the double
// range.
double factorial(std::uint32_t n) {
    double f = 1.0;
    for (std::uint32_t i = 2; i <= n; ++i)
        f *= static_cast<double>(i);
    return f;
}

// Each symbol is seeded as the line point[i] + t * direction[i], given as its value and slope. The
// closure copies the spans, not the numbers behind them, so those arrays must outlive it. Both
// spans need an entry for every name; a repeated name takes its first entry.
SeedResolver direction_seed_resolver(std::span<const std::string> names, std::span<const double> point,
                                      std::span<const double> direction) {
    return [=](std::string_view symbol) -> std::optional<std::pair<double, double>> {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == symbol)
                return std::pair{point[i], direction[i]};
        }
        return std::nullopt;
    };
}

// A slope of 0 makes every symbol a constant, which is enough when only the value of the
// expression is wanted.
SeedResolver point_seed_resolver(std::span<const std::string> names, std::span<const double> point) {
    return [=](std::string_view symbol) -> std::optional<std::pair<double, double>> {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == symbol)
                return std::pair{point[i], 0.0};
        }
        return std::nullopt;
    };
}

// The Derivative reporter keeps a division by zero as its own error kind, where a callable would
// report a value error.
PyError derivative_error(FloatEvalFailure f) {
    return float_eval_error(f, EvalReporter::Derivative);
}

// Gaussian elimination with partial pivoting (the last row on ties), no singularity test.
std::vector<double> solve_normal_equations(std::vector<std::vector<double>> m, std::vector<double> b) {
    // The matrix and right-hand side are taken by value because the elimination overwrites them.
    const std::size_t size = b.size();
    for (std::size_t j = 0; j < size; ++j) {
        std::size_t pivot = j;
        for (std::size_t k = j; k < size; ++k) {
            if (std::fabs(m[k][j]) >= std::fabs(m[pivot][j]))
                pivot = k;
        }
        // The right-hand side must follow its row, or the equations would no longer match their
        // values.
        std::swap(m[pivot], m[j]);
        std::swap(b[pivot], b[j]);
        for (std::size_t k = j + 1; k < size; ++k) {
            const double f = m[k][j] / m[j][j];
            for (std::size_t c = j; c < size; ++c)
                m[k][c] = m[k][c] - m[j][c] * f;
            b[k] = b[k] - f * b[j];
        }
    }
    std::vector<double> x(size, 0.0);
    // Back substitution runs from the last unknown up, since row i needs every x[c] with c > i.
    for (std::size_t i = size; i-- > 0;) {
        double sum = 0.0;
        for (std::size_t c = i + 1; c < size; ++c)
            sum += m[i][c] * x[c];
        x[i] = (b[i] - sum) / m[i][i];
    }
    return x;
}

// The working precision is put back on every way out of the doubled-precision difference.
class PrecisionRestore {
public:
    explicit PrecisionRestore(std::uint64_t p) : p_(p) {}
    ~PrecisionRestore() { mp_context().precision = p_; }
    PrecisionRestore(const PrecisionRestore &) = delete;
    PrecisionRestore &operator=(const PrecisionRestore &) = delete;

private:
    std::uint64_t p_;
};

// One central difference at 2p + 40 bits with the exact step 2^-(p+10).
PyResult doubled_precision_difference(const Value &f, const Value &x, std::uint64_t p) {
    // The lambda limits how long the raised precision lasts. The guard is destroyed when it
    // returns, also through an early error return, so the addition after it already runs at p
    // bits.
    PyResult q = [&]() -> PyResult {
        // The guard exists before the precision is changed, so a failed change is covered as well.
        PrecisionRestore restore(p);
        // Subtracting two nearly equal values cancels about p + 10 bits, and the extra width
        // leaves enough behind. For p = 100 the work is done at 240 bits with step 2^-110, leaving
        // about 130 good bits.
        auto set = set_working_precision("workprec", Value::integer(static_cast<std::int64_t>(2 * p + 40)));
        if (!set)
            return fail(set.error());
        // The step is made exact in multiprecision: as a double, 2^-(p+10) underflows to 0 from p = 1014.
        Mpf step = mpf_one(2 * p + 40);
        mpfr_mul_2si(step.raw(), step.raw(), -static_cast<long>(p + 10), MPFR_RNDN);
        const Value h = mpf_result_value(std::move(step));
        const Value up = QUVO_TRY(py_add(x, h));
        const Value down = QUVO_TRY(py_sub(x, h));
        const Value f1 = QUVO_TRY(py_call(f, std::span<const Value>(&up, 1)));
        const Value f2 = QUVO_TRY(py_call(f, std::span<const Value>(&down, 1)));
        const Value diff = QUVO_TRY(py_sub(f1, f2));
        const Value twice = QUVO_TRY(py_mul(Value::integer(2), h));
        return py_truediv(diff, twice);
    }();
    if (!q)
        return q;
    // Adding zero at the restored precision rounds the wide quotient back to p bits.
    const Value zero = QUVO_TRY(make_mpf(Value::integer(0)));
    return py_add(*q, zero);
}

} // namespace

// Fixes the first entry c and recurses on the other a - 1 entries with the sum n - c left. Taking
// c in rising order gives the lexicographic order: multi_indices(2, 2) is {0,2}, {1,1}, {2,0}.
std::vector<std::vector<std::uint32_t>> multi_indices(std::uint32_t a, std::uint32_t n) {
    if (a <= 1)
        return {{n}};
    std::vector<std::vector<std::uint32_t>> out;
    for (std::uint32_t c = 0; c <= n; ++c) {
        for (auto &rest : multi_indices(a - 1, n - c)) {
            rest.insert(rest.begin(), c);
            out.push_back(std::move(rest));
        }
    }
    return out;
}

// Coefficient n of the Taylor series in t is the n-th derivative divided by n!, so it is
// multiplied back. For x^3 at 2 in direction 1 the series is 8, 12, 6, ..., and n = 2 gives 6 * 2!
// = 12.
PyResultOf<double> expr_directional_derivative(const Expr &e, std::span<const std::string> names,
                                               std::span<const double> point, std::span<const double> direction,
                                               std::uint32_t n) {
    auto t = expr_taylor_eval(e, direction_seed_resolver(names, point, direction), n);
    if (!t)
        return fail(derivative_error(t.error()));
    return (*t)[n] * factorial(n);
}

// Picks the cheapest route: the plain value for total order 0, one Taylor series when a single
// variable is differentiated, and a least-squares fit for mixed partials. Only variables with a
// nonzero order enter the fit; the others keep direction 0.
PyResultOf<double> expr_derivative_at(const Expr &e, std::span<const std::string> names,
                                      std::span<const double> point, std::span<const std::uint32_t> orders) {
    std::uint32_t total = 0;
    std::vector<std::size_t> active;
    for (std::size_t i = 0; i < orders.size(); ++i) {
        total += orders[i];
        if (orders[i] != 0)
            active.push_back(i);
    }
    if (total == 0) {
        auto t = expr_taylor_eval(e, point_seed_resolver(names, point), 0);
        if (!t)
            return fail(derivative_error(t.error()));
        return (*t)[0];
    }
    std::vector<double> direction(names.size(), 0.0);
    if (active.size() == 1) {
        direction[active[0]] = 1.0;
        return expr_directional_derivative(e, names, point, direction, total);
    }
    // Mixed partials: least squares over directional derivatives with components in -2 .. 2.
    const auto a = static_cast<std::uint32_t>(active.size());
    const auto indices = multi_indices(a, total);
    std::vector<std::uint32_t> wanted;
    for (std::size_t i : active)
        wanted.push_back(orders[i]);
    // The search always finds an entry, because wanted has a entries that sum to total. Its
    // position g is also the position of the wanted partial among the unknowns.
    const auto g = static_cast<std::size_t>(std::find(indices.begin(), indices.end(), wanted) - indices.begin());
    const std::size_t size = indices.size();
    std::vector<std::vector<double>> m(size, std::vector<double>(size, 0.0));
    std::vector<double> b(size, 0.0);
    std::uint64_t combos = 1;
    for (std::uint32_t i = 0; i < a; ++i)
        combos *= 5;
    const double n_factorial = factorial(total);
    std::vector<double> v(a);
    for (std::uint64_t c = 0; c < combos; ++c) {
        // The base-5 digits of c, each shifted by -2, give the direction. With a = 2, c = 13 has
        // digits 3 and 2, so v = (1, 0).
        std::uint64_t digits = c;
        for (std::uint32_t j = 0; j < a; ++j) {
            v[j] = static_cast<double>(digits % 5) - 2.0;
            digits /= 5;
        }
        // Directions v and -v give the same derivative up to the sign (-1)^total, so the negative
        // half adds nothing. Directions with v[0] = 0 are left out too.
        if (!(v[0] > 0))
            continue;
        for (std::uint32_t j = 0; j < a; ++j)
            direction[active[j]] = v[j];
        const double d = QUVO_TRY(expr_directional_derivative(e, names, point, direction, total));
        std::vector<double> row(size);
        for (std::size_t k = 0; k < size; ++k) {
            // The entry is the multinomial weight of one partial in the directional derivative.
            // For total 2 and v = (1, 2) the row is 4, 4, 1, meaning 4*f_yy + 4*f_xy + 1*f_xx.
            double r = n_factorial;
            for (std::uint32_t j = 0; j < a; ++j)
                r = r * (power(v[j], indices[k][j]) / factorial(indices[k][j]));
            row[k] = r;
        }
        for (std::size_t k = 0; k < size; ++k) {
            // Adds this equation to the normal equations, so the matrix stays size by size however
            // many directions are used.
            for (std::size_t l = 0; l < size; ++l)
                m[k][l] = row[l] * row[k] + m[k][l];
            b[k] = d * row[k] + b[k];
        }
    }
    return solve_normal_equations(std::move(m), std::move(b))[g];
}

// Row i of the table is the extrapolation order and column j the step size. Each new column costs
// two calls of f, at most 24 in all, and any failed call ends the routine with its error.
PyResultOf<double> ridders_derivative(const Value &f, double x) {
    constexpr int kSize = 12;
    double t[kSize][kSize] = {};
    // The step grows with |x| but is at least 0.1. A NaN has to be caught first, since std::max
    // would hand it on as the step.
    double h = std::isnan(x) ? 0.1 : 0.1 * std::max(std::fabs(x), 1.0);
    const auto central = [&](double step) -> PyResultOf<double> {
        const double up = QUVO_TRY(call_with_float(f, x + step));
        const double down = QUVO_TRY(call_with_float(f, x - step));
        return (up - down) / (2 * step);
    };
    t[0][0] = QUVO_TRY(central(h));
    double answer = t[0][0];
    double err = std::numeric_limits<double>::infinity();
    for (int j = 1; j < kSize; ++j) {
        h = h / 1.4;
        t[0][j] = QUVO_TRY(central(h));
        // 1.96 is 1.4 squared. The error of a central difference runs in even powers of h, so each
        // order cancels the next power. For x^3 at 1 the first two differences are 3.01 and about
        // 3.0051, and (3.0051 * 1.96 - 3.01) / 0.96 gives 3.
        double fac = 1.96;
        for (int i = 1; i <= j; ++i) {
            t[i][j] = (t[i - 1][j] * fac - t[i - 1][j - 1]) / (fac - 1);
            fac = fac * 1.96;
            const double e1 = std::fabs(t[i][j] - t[i - 1][j]);
            const double e2 = std::fabs(t[i][j] - t[i - 1][j - 1]);
            // The error estimate is the larger distance to the two entries used, ignoring one that
            // is NaN. If both are NaN, the comparison below is false and the earlier answer stays.
            double e = std::isnan(e1) ? e2 : (std::isnan(e2) ? e1 : std::max(e1, e2));
            if (e <= err) {
                err = e;
                answer = t[i][j];
            }
        }
        // When the diagonal moves by twice the best error or more, higher orders are getting
        // worse, so the best answer so far is kept.
        if (std::fabs(t[j][j] - t[j - 1][j - 1]) >= 2 * err)
            break;
    }
    return answer;
}

// Differentiates once by the first variable. A callable with a known expression is handled
// exactly, by Taylor series up to 53 bits and by a symbolic derivative above; other callables get
// a numeric difference in one variable.
PyResult mpmath_diff(std::span<const Value> args) {
    if (args.size() < 2)
        return fail(PyError::type("diff() needs a point"));
    const Value &f = args[0];
    const Value &x = args[1];
    std::vector<double> point;
    std::vector<Value> point_values;
    const bool sequence = x.is(ValueKind::List) || x.is(ValueKind::Tuple);
    if (sequence) {
        // The original values are kept beside the doubles because the high-precision routes need
        // all their bits.
        point_values = QUVO_TRY(py_to_vec(x));
        std::optional<PyError> error;
        std::size_t at = 0;
        while (auto v = next_float_arg(point_values, at, error))
            point.push_back(*v);
        if (error)
            return fail(std::move(*error));
    } else {
        point.push_back(QUVO_TRY(value_to_f64(x)));
    }
    const std::size_t o = point.size();
    std::vector<std::uint32_t> orders(o, 0);
    if (o > 0)
        orders[0] = 1;
    const std::uint64_t p = working_precision();
    // The expression is used only if it has as many names as the point has coordinates; otherwise
    // f is treated as an opaque callable.
    if (auto known = lambdify_lookup(f); known && known->names.size() == o) {
        if (p <= 53)
            return Value::floating(QUVO_TRY(expr_derivative_at(known->expression, known->names, point, orders)));
        Expr d = known->expression;
        for (std::size_t j = 0; j < o; ++j) {
            for (std::uint32_t k = 0; k < orders[j]; ++k)
                d = expr_diff(d, known->names[j]);
        }
        // The derivative becomes a callable again and is called with the unconverted point, so it
        // is evaluated at the working precision.
        const Value g = QUVO_TRY(lambdify(d, known->names));
        if (sequence)
            return py_call(g, point_values);
        return py_call(g, std::span<const Value>(&x, 1));
    }
    // The numeric routes move a single argument, so a point with any other number of coordinates
    // is refused here.
    if (o != 1)
        return fail(PyError::unsupported("mpmath.diff of higher order of a function with no expression"));
    if (p <= 53)
        return Value::floating(QUVO_TRY(ridders_derivative(f, point[0])));
    return doubled_precision_difference(f, sequence ? point_values[0] : x, p);
}

} // namespace quvo
