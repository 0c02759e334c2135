// The mpmath module's dispatcher: elementary functions in multiprecision above 53 bits, every other
// call through the table of names computed in doubles or routed to their own routines.
#include "pymp.hpp"

#include "mp_kernels.hpp"
#include "kernels/num_kernels.hpp"
#include "runtime/py_builtins.hpp"
#include "runtime/py_convert.hpp"
#include "runtime/py_methods.hpp"
#include "runtime/py_ops.hpp"
#include <quvo/runtime.hpp>
#include "runtime/pymath.hpp"
#include "pympf.hpp"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <complex>
#include <vector>

namespace quvo {

namespace {

// Resolves an mpmath function name and evaluates the call on Python values. mpmath_call looks the
// name up in kNames and, for a single argument at 54 bits or more, first tries extended_call if
// the row is marked extended. An empty optional from there means "not handled" and leads on to
// table_call, whereas an error inside the result is final. table_call works mostly in doubles,
// sends complex arguments and results off the real line to cmath, and passes larger jobs to their
// own routines. Its cases index the argument list directly, so mpmath_call has to reject an empty
// list first.
enum class MpName : std::uint8_t {
    Exp,
    Log,
    Ln,
    Sin,
    Cos,
    Tan,
    Sec,
    Csc,
    Cot,
    Expm1,
    Log1p,
    Sqrt,
    Asin,
    Acos,
    Atan,
    Sinh,
    Cosh,
    Tanh,
    Fabs,
    Log10,
    Ceil,
    Floor,
    Erf,
    Erfc,
    Gamma,
    Factorial,
    Beta,
    Zeta,
    Gammainc,
    Chebyt,
    Legendre,
    Besselj,
    Polyval,
    Power,
    Atan2,
    Re,
    Im,
    Mpf,
    Mpc,
    Fsum,
    E1,
    Quad,
    Findroot,
    Diff,
    Taylor,
    Linspace,
    Polyroots,
};

// One row of kNames. text is also what error messages and the forwarded math calls use, so it must
// be the exact Python spelling.
struct NameEntry {
    std::string_view text;
    MpName name;
    bool extended; // computed in multiprecision above 53 bits
};

// The size must follow the rows: too many fail to compile, but too few leave default rows at the
// end without complaint. A row marked extended needs a case in extended_call, or it ends up in
// doubles at every precision.
constexpr std::array<NameEntry, 47> kNames = {{
    {"exp", MpName::Exp, true},
    {"log", MpName::Log, true},
    {"ln", MpName::Ln, true},
    {"sin", MpName::Sin, true},
    {"cos", MpName::Cos, true},
    {"tan", MpName::Tan, true},
    {"sec", MpName::Sec, true},
    {"csc", MpName::Csc, true},
    {"cot", MpName::Cot, true},
    {"expm1", MpName::Expm1, true},
    {"log1p", MpName::Log1p, true},
    {"sqrt", MpName::Sqrt, true},
    {"asin", MpName::Asin, true},
    {"acos", MpName::Acos, true},
    {"atan", MpName::Atan, true},
    {"sinh", MpName::Sinh, true},
    {"cosh", MpName::Cosh, true},
    {"tanh", MpName::Tanh, true},
    {"fabs", MpName::Fabs, true},
    {"log10", MpName::Log10, false},
    {"ceil", MpName::Ceil, false},
    {"floor", MpName::Floor, false},
    {"erf", MpName::Erf, false},
    {"erfc", MpName::Erfc, false},
    {"gamma", MpName::Gamma, false},
    {"factorial", MpName::Factorial, false},
    {"beta", MpName::Beta, false},
    {"zeta", MpName::Zeta, false},
    {"gammainc", MpName::Gammainc, false},
    {"chebyt", MpName::Chebyt, false},
    {"legendre", MpName::Legendre, false},
    {"besselj", MpName::Besselj, false},
    {"polyval", MpName::Polyval, false},
    {"power", MpName::Power, false},
    {"atan2", MpName::Atan2, false},
    {"re", MpName::Re, false},
    {"im", MpName::Im, false},
    {"mpf", MpName::Mpf, false},
    {"mpc", MpName::Mpc, false},
    {"fsum", MpName::Fsum, false},
    {"e1", MpName::E1, false},
    {"quad", MpName::Quad, false},
    {"findroot", MpName::Findroot, false},
    {"diff", MpName::Diff, false},
    {"taylor", MpName::Taylor, false},
    {"linspace", MpName::Linspace, false},
    {"polyroots", MpName::Polyroots, false},
}};

// A linear scan with an exact, case-sensitive match. The pointer refers to the constant table and
// stays valid for the whole run.
const NameEntry *find_name(std::string_view text) {
    for (const auto &entry : kNames) {
        if (entry.text == text)
            return &entry;
    }
    return nullptr;
}

PyError unsupported_name(std::string_view text) {
    return PyError::unsupported(fmt::format("mpmath.{}", text));
}
PyError leaves_real_line() {
    return PyError::unsupported("mpc");
}

// Extra bits beyond which expm1 and log1p of a tiny argument are refused.
constexpr std::int64_t kMaxTinyExtraBits = 4096;

// expm1 and log1p at p bits, computed with enough extra bits to keep the relative precision of a
// small argument.
PyResultOf<Mpf> guarded_expm1_log1p(MpName name, std::string_view text, const Mpf &x, std::uint64_t p) {
    // Both functions map zero to zero, so x is returned unchanged. This also keeps zero away from
    // the logarithm and the exponent query below.
    if (x.is_zero())
        return x;
    const double f = mpf_to_f64(x);
    std::int64_t extra = 16;
    if (!x.is_finite() || std::fabs(f) >= 1) {
        extra = 16;
    } else if (f != 0) {
        // An argument near 2^-k makes e^x - 1 cancel about k leading bits, so k extra bits are
        // carried. For x = 2^-20 this gives 16 + 20 = 36.
        extra = 16 + static_cast<std::int64_t>(std::ceil(-kernel_log2(std::fabs(f))));
    } else {
        // Below the double range: |x| >= 2^(E-1) for x = 0.m * 2^E.
        extra = 16 + 1 - static_cast<std::int64_t>(mpfr_get_exp(x.raw()));
    }
    // Caps the working precision that a tiny argument can demand; 16 is the fixed part of extra
    // and does not count.
    if (extra - 16 > kMaxTinyExtraBits)
        return fail(PyError::unsupported(fmt::format("mpmath.{} of a tiny argument", text)));
    const std::uint64_t w = p + static_cast<std::uint64_t>(extra) + 64;
    Mpf r(w);
    if (name == MpName::Expm1) {
        // The subtraction is done at w bits, before the rounding to p. Rounding e^x to p bits
        // first would lose the digits that survive the cancellation.
        r = mpf_sub(mp_exp(x, w), mpf_one(64), w, Rounding::Nearest);
    } else {
        // For x near 2^-k, w is p + k + 80, so about p + 80 bits of x survive the addition of 1.
        const Mpf y = mpf_add(x, mpf_one(64), w, Rounding::Nearest);
        // x = -1 is the pole of log1p and gives minus infinity; anything below it has a complex
        // logarithm.
        if (y.is_zero())
            return mpf_inf(true, p);
        if (y.is_negative())
            return fail(leaves_real_line());
        r = mpf_apply_platform(MpfFn::Log, y, w, Rounding::Nearest);
    }
    Mpf rounded = mpf_round_bits(r, p);
    // Only an infinity created by the final rounding is an overflow. One that was already in r, as
    // for expm1 of infinity, is a proper result.
    if (rounded.is_inf() && r.is_finite())
        return fail(PyError::overflow());
    return rounded;
}

// Both sine and cosine are computed whichever function is asked for, and each is rounded to p bits
// before the division rounds again.
PyResultOf<Mpf> reciprocal_trig(MpName name, const Mpf &x, std::uint64_t p) {
    const Mpf s = mp_sin(x, p);
    const Mpf c = mp_cos(x, p);
    const Mpf &divisor = name == MpName::Sec ? c : s;
    // Only an exact zero raises, as in csc(0).
    if (divisor.is_zero())
        return fail(PyError::zero_division());
    const Mpf numerator = name == MpName::Cot ? c : mpf_one(p);
    return mpf_div(numerator, divisor, p, Rounding::Nearest);
}

// One elementary function at the working precision p >= 54; empty when x is not a number.
MaybePyResult extended_call(const NameEntry &entry, const Value &arg, std::uint64_t p) {
    auto converted = value_to_mpf(arg);
    // Leaves the argument to table_call, which can still treat a complex value or report the
    // conversion error.
    if (!converted)
        return std::nullopt;
    const Mpf &x = *converted;
    // Charged after the conversion, so an argument handed on to table_call costs nothing here. A
    // refused charge is an error and does not fall back to doubles.
    if (auto counted = count_work_steps(mp_elementary_steps(p)); !counted)
        return PyResult(fail(counted.error()));
    // Negative zero does not count as negative, so sqrt(-0) stays on the real path.
    const bool negative = x.is_negative() && !x.is_zero();
    PyResultOf<Mpf> r = x;
    switch (entry.name) {
    case MpName::Exp:
        r = mp_exp(x, p);
        break;
    case MpName::Log:
    case MpName::Ln:
        // Zero is tested first and gives minus infinity instead of an error. Negative values are
        // refused here, while table_call would give them to cmath.
        if (x.is_zero())
            r = mpf_inf(true, p);
        else if (negative)
            r = fail(leaves_real_line());
        else
            r = mpf_apply_platform(MpfFn::Log, x, p, Rounding::Nearest);
        break;
    case MpName::Sin:
        r = mp_sin(x, p);
        break;
    case MpName::Cos:
        r = mp_cos(x, p);
        break;
    case MpName::Tan:
        r = mpf_apply_platform(MpfFn::Tan, x, p, Rounding::Nearest);
        break;
    case MpName::Sec:
    case MpName::Csc:
    case MpName::Cot:
        r = reciprocal_trig(entry.name, x, p);
        break;
    case MpName::Asin:
    case MpName::Acos:
        if (std::fabs(mpf_to_f64(x)) > 1.0)
            r = fail(leaves_real_line());
        else
            r = mpf_apply_platform(entry.name == MpName::Asin ? MpfFn::Asin : MpfFn::Acos, x, p,
                                   Rounding::Nearest);
        break;
    case MpName::Atan:
        r = mpf_apply_platform(MpfFn::Atan, x, p, Rounding::Nearest);
        break;
    case MpName::Sinh:
        r = mpf_apply_platform(MpfFn::Sinh, x, p, Rounding::Nearest);
        break;
    case MpName::Cosh:
        r = mpf_apply_platform(MpfFn::Cosh, x, p, Rounding::Nearest);
        break;
    case MpName::Tanh:
        r = mpf_apply_platform(MpfFn::Tanh, x, p, Rounding::Nearest);
        break;
    case MpName::Fabs:
        // No precision is passed, as taking the absolute value needs no rounding to p.
        r = mpf_abs(x);
        break;
    case MpName::Sqrt:
        if (negative)
            r = fail(leaves_real_line());
        else
            r = mpf_sqrt(x, p, Rounding::Nearest);
        break;
    case MpName::Expm1:
    case MpName::Log1p:
        // Takes its own route because a plain e^x - 1 or log(1 + x) at p bits loses the digits of
        // a small x.
        r = guarded_expm1_log1p(entry.name, entry.text, x, p);
        break;
    default:
        return std::nullopt;
    }
    // The error travels inside a filled optional, which stops mpmath_call from trying again in
    // doubles.
    if (!r)
        return PyResult(fail(r.error()));
    return PyResult(mpf_result_value(std::move(*r)));
}

PyResultOf<double> float_arg(std::span<const Value> args, std::size_t k) {
    // Does not check k: index 0 is covered by the test for an empty list in mpmath_call, index 1
    // only after the caller has tested for two arguments.
    return value_to_f64(args[k]);
}

// log, sqrt, asin and acos leave the real line for some real arguments: those go to cmath.
PyResult real_or_complex(MpName name, std::string_view text, const Value &arg) {
    // ln is log under its other name; cmath knows only the latter.
    if (arg.is(ValueKind::Complex))
        return cmath_call(name == MpName::Ln ? std::string_view("log") : text, arg);
    auto v = value_to_f64(arg);
    if (!v)
        return fail(v.error());
    const double x = *v;
    switch (name) {
    case MpName::Log:
    case MpName::Ln:
        // NaN fails both this test and the one for zero, so it goes on to math_call. The literal
        // "log" serves ln as well.
        if (x < 0)
            return cmath_call("log", Value::floating(x));
        // Answered here as minus infinity, without asking math_call about a logarithm of zero.
        if (x == 0)
            return Value::floating(-HUGE_VAL);
        return math_call("log", Value::floating(x));
    case MpName::Sqrt:
        if (x < 0)
            return cmath_call("sqrt", Value::floating(x));
        return math_call("sqrt", Value::floating(x));
    case MpName::Asin:
    case MpName::Acos:
        // asin(2) has no real value, so it goes to cmath, while -1 and 1 themselves stay real.
        if (std::fabs(x) > 1.0)
            return cmath_call(text, Value::floating(x));
        return math_call(text, Value::floating(x));
    case MpName::Fabs:
        return Value::floating(std::fabs(x));
    case MpName::Ceil:
        return Value::floating(std::ceil(x));
    case MpName::Floor:
        return Value::floating(std::floor(x));
    default:
        return math_call(text, Value::floating(x));
    }
}

PyResult polyroots_call(const Value &coefficients) {
    auto items = py_to_vec(coefficients);
    if (!items)
        return fail(items.error());
    // Up to 53 bits a double holds the full working precision, so the multiprecision finder is not
    // tried.
    if (working_precision() <= 53)
        return polyroots(*items);
    const std::vector<std::pair<std::string, Value>> no_keywords;
    if (polyroots_keywords_ok(no_keywords)) {
        // A filled result is returned even when it holds an error; only an empty one goes on to
        // the double-precision finder.
        if (auto r = mp_polyroots(*items))
            return std::move(*r);
    }
    // Declined: the double-precision finder reports what the multiprecision one would not take.
    auto again = py_to_vec(coefficients);
    if (!again)
        return fail(again.error());
    return polyroots(*again);
}

// Expects at least one argument, since most cases read args[0] without a test. Cases that need a
// second one check two before reading args[1].
PyResult table_call(const NameEntry &entry, std::span<const Value> args) {
    const std::string_view text = entry.text;
    const bool two = args.size() >= 2;
    switch (entry.name) {
    case MpName::Log:
    case MpName::Ln:
    case MpName::Sqrt:
    case MpName::Exp:
    case MpName::Sin:
    case MpName::Cos:
    case MpName::Tan:
    case MpName::Expm1:
    case MpName::Log1p:
    case MpName::Log10:
    case MpName::Sinh:
    case MpName::Cosh:
    case MpName::Tanh:
    case MpName::Atan:
    case MpName::Asin:
    case MpName::Acos:
    case MpName::Fabs:
    case MpName::Ceil:
    case MpName::Floor:
        // These names share one routine because a complex argument is handled alike for each of
        // them.
        return real_or_complex(entry.name, text, args[0]);
    case MpName::Sec:
    case MpName::Csc:
    case MpName::Cot: {
        auto v = float_arg(args, 0);
        if (!v)
            return fail(v.error());
        const double s = std::sin(*v);
        const double c = std::cos(*v);
        const double divisor = entry.name == MpName::Sec ? c : s;
        // Guards against an exact zero only. csc(0) raises, but sec at the double nearest pi/2
        // gives a huge finite number because that cosine is not quite zero.
        if (divisor == 0)
            return fail(PyError::zero_division());
        return Value::floating((entry.name == MpName::Cot ? c : 1.0) / divisor);
    }
    case MpName::Erf:
    case MpName::Erfc: {
        auto v = float_arg(args, 0);
        if (!v)
            return fail(v.error());
        return Value::floating(entry.name == MpName::Erf ? std::erf(*v) : std::erfc(*v));
    }
    case MpName::Gamma:
    case MpName::Factorial: {
        auto v = float_arg(args, 0);
        if (!v)
            return fail(v.error());
        // Uses n! = Gamma(n + 1): factorial(4) evaluates gamma at 5 and gives 24.
        auto g = gamma_f64(entry.name == MpName::Gamma ? *v : *v + 1.0);
        // An empty result becomes a ValueError that carries the function's name.
        if (!g)
            return fail(PyError::value(std::string(text)));
        return Value::floating(*g);
    }
    case MpName::Beta:
        return mpmath_beta(args);
    case MpName::Zeta: {
        auto v = float_arg(args, 0);
        if (!v)
            return fail(v.error());
        auto z = zeta(*v);
        if (!z)
            return fail(z.error());
        return Value::floating(*z);
    }
    case MpName::Gammainc: {
        auto a = float_arg(args, 0);
        if (!a)
            return fail(a.error());
        // Stays 0 when gammainc is called with one argument.
        double x = 0.0;
        if (two) {
            auto xv = float_arg(args, 1);
            if (!xv)
                return fail(xv.error());
            x = *xv;
        }
        auto g = gammainc(*a, x);
        if (!g)
            return fail(g.error());
        return Value::floating(*g);
    }
    case MpName::Chebyt:
        return mpmath_ortho(text, OrthoPoly::ChebyshevT, args);
    case MpName::Legendre:
        return mpmath_ortho(text, OrthoPoly::LegendreP, args);
    case MpName::Besselj:
        return mpmath_besselj(args);
    case MpName::Polyval:
        return mpmath_polyval(args);
    case MpName::Power: {
        // Converting the base comes before the count check, so a bad base is reported ahead of a
        // missing exponent.
        auto v = float_arg(args, 0);
        if (!v)
            return fail(v.error());
        if (!two)
            return fail(missing_argument(text));
        // The base is now a double, but the exponent keeps its own type and py_pow decides how to
        // treat it.
        return py_pow(Value::floating(*v), args[1]);
    }
    case MpName::Atan2:
        if (!two)
            return fail(missing_argument(text));
        return math_atan2(args[0], args[1]);
    case MpName::Re:
        return py_real(args[0]);
    case MpName::Im:
        return py_imag(args[0]);
    case MpName::Mpf: {
        // mpf is not marked extended, yet it depends on the precision: above 53 bits make_mpf
        // receives the value unconverted, so digits beyond a double are not cut off here.
        if (working_precision() > 53)
            return make_mpf(args[0]);
        // Strings need parsing and go to py_float; other values take the numeric conversion below.
        if (args[0].is(ValueKind::Str))
            return py_float(args[0]);
        auto v = float_arg(args, 0);
        if (!v)
            return fail(v.error());
        return Value::floating(*v);
    }
    case MpName::Mpc:
        return py_complex(args);
    case MpName::Taylor: {
        if (!two)
            return fail(PyError::type("taylor() needs a point"));
        auto v = float_arg(args, 1);
        if (!v)
            return fail(v.error());
        return fail(PyError::type("taylor() needs an order"));
    }
    case MpName::Linspace: {
        auto a = float_arg(args, 0);
        if (!a)
            return fail(a.error());
        if (!two)
            return fail(missing_argument(text));
        auto b = float_arg(args, 1);
        if (!b)
            return fail(b.error());
        return fail(missing_argument(text));
    }
    case MpName::Fsum: {
        auto items = py_to_vec(args[0]);
        if (!items)
            return fail(items.error());
        // fsum may decline by returning empty, and py_fsum then sums the original argument instead
        // of the converted items.
        if (auto r = fsum(*items))
            return std::move(*r);
        return py_fsum(args[0]);
    }
    case MpName::E1:
        return e1(args[0]);
    case MpName::Quad:
        if (!two)
            return fail(missing_argument(text));
        return quad(args[0], args[1]);
    case MpName::Findroot:
        if (!two)
            return fail(missing_argument(text));
        return findroot(args[0], args[1]);
    case MpName::Polyroots:
        return polyroots_call(args[0]);
    case MpName::Diff:
        return mpmath_diff(args);
    }
    // Each name has a case that returns, and there is no default, so a compiler that warns about
    // switches can point out a new enumerator. Without a case it would end here as unsupported.
    return fail(unsupported_name(text));
}

} // namespace

// An unknown name is reported before missing arguments, so a misspelt call without arguments gets
// the error about its name.
PyResult mpmath_call(std::string_view name, std::span<const Value> args) {
    const NameEntry *entry = find_name(name);
    if (!entry)
        return fail(unsupported_name(name));
    if (args.empty())
        return fail(missing_argument(name));
    const std::uint64_t p = working_precision();
    // 53 bits is the precision of a double, so multiprecision starts at 54. Calls with two or more
    // arguments go straight to the table at any precision.
    if (args.size() == 1 && p >= 54 && entry->extended) {
        // Only an empty optional falls through; a filled one is returned whether it holds a value
        // or an error.
        if (auto r = extended_call(*entry, args[0], p))
            return std::move(*r);
    }
    return table_call(*entry, args);
}

// Lets numeric routines evaluate a Python callable at a double. An exception in the callable and a
// result that does not convert to a float both come back as the error.
PyResultOf<double> call_with_float(const Value &f, double x) {
    const Value arg = Value::floating(x);
    // The span points at the local arg, which outlives the call but not this function.
    auto r = py_call(f, std::span<const Value>(&arg, 1));
    if (!r)
        return fail(r.error());
    return value_to_f64(*r);
}

// Looks at the names only and never at the values. One unknown name rejects the whole set, and an
// empty set passes.
bool polyroots_keywords_ok(std::span<const std::pair<std::string, Value>> keywords) {
    for (const auto &[name, value] : keywords) {
        if (name != "error" && name != "extraprec" && name != "maxsteps")
            return false;
    }
    return true;
}

} // namespace quvo
