// The sympy-like module and the methods of expression and polynomial values.
#include "pysym.hpp"
#include "runtime/py_layers.hpp"
#include "sym_calc.hpp"
#include "sym_eval.hpp"
#include "symparse.hpp"

#include <quvo/num_read.hpp>
#include <quvo/runtime.hpp>

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace quvo {

// ---- Argument readers and error builders ----

PyResultOf<Value> sympy_first_arg(std::span<const Value> args, std::string_view name) {
    // The guard that lets callers use the first argument without testing the count themselves; the
    // function name goes into the message.
    if (args.empty())
        return fail(PyError::type(fmt::format("sympy.{}() missing an argument", name)));
    return args[0];
}

PyResultOf<std::string> value_to_var_name(const Value &v) {
    // A variable may be given as a string or as a symbol expression, so "x" and the symbol x are
    // interchangeable in diff(), Poly() and subs().
    if (v.is(ValueKind::Str))
        return std::string(v.str());
    if (v.is(ValueKind::Expr) && value_expr(v).is(ExprKind::Symbol))
        return value_expr(v).name();
    return fail(PyError::type("a variable is expected"));
}

PyResultOf<std::vector<SubsPair>> collect_subs_pairs(const Value &dict) {
    DictBody &d = dict.dict();
    // Held until the function returns, early failures included, because the loop converts values
    // while it iterates over the dict's items.
    ReadBorrow guard(d.borrow);
    std::vector<SubsPair> pairs;
    pairs.reserve(d.items.size());
    for (const auto &[k, v] : d.items) {
        // The first key that is no variable, or value that is no expression, fails the whole
        // collection; no partial list is returned.
        auto name = QUVO_TRY(value_to_var_name(k));
        auto e = QUVO_TRY(value_to_expr(v));
        pairs.emplace_back(std::move(name), std::move(e));
    }
    return pairs;
}

PyError make_type_error(std::string_view text) {
    return PyError::type(std::string(text));
}
PyError make_unsupported_error(std::string_view text) {
    return PyError::unsupported(std::string(text));
}
PyError error_poly_without_generator() {
    return PyError::unsupported("Poly without a generator");
}
PyError error_eval_needs_point() {
    return PyError::type("eval() needs a point");
}

Value sqf_list_to_values(std::vector<std::pair<Poly, std::uint64_t>> factors) {
    std::vector<Value> out;
    out.reserve(factors.size());
    for (auto &[p, m] : factors) {
        // Clamped before the cast, since a multiplicity above INT64_MAX would otherwise turn
        // negative.
        const auto mult = static_cast<std::int64_t>(std::min<std::uint64_t>(m, INT64_MAX));
        out.push_back(value_tuple_new({poly_to_value(std::move(p)), Value::integer(mult)}));
    }
    return value_list_new(std::move(out));
}

namespace {

// ---- Module functions ----

PyResult sympy_n(const Value &x) {
    // Plain numbers skip the symbolic path and are converted to a float directly.
    if (x.is(ValueKind::Int) || x.is(ValueKind::Float))
        return Value::floating(QUVO_TRY(value_to_f64(x)));
    auto e = QUVO_TRY(value_to_expr(x));
    auto v = expr_eval_f64(e, no_symbols());
    if (v)
        return Value::floating(*v);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A failed evaluation is a result here, not an error: a value that is not real gives a complex
    // NaN and other failures give a float NaN. sympy_sign() reports an error in the same
    // situation.
    if (v.error() == FloatEvalFailure::NotReal)
        return Value::complex(nan, nan);
    return Value::floating(nan);
}

PyResult sympy_s(const Value &x) {
    // Strings go through the formula reader, so S("2x") accepts implicit multiplication, and the
    // reader's message becomes the text of a value error.
    if (x.is(ValueKind::Str)) {
        auto e = sympify(x.str());
        if (!e)
            return fail(PyError::value(e.error()));
        return expr_to_checked_value(std::move(*e));
    }
    // Returned as it is, before value_to_expr() could turn the polynomial into an expression.
    if (x.is(ValueKind::Poly))
        return x;
    return expr_to_checked_value(QUVO_TRY(value_to_expr(x)));
}

// The n-th derivative, stopping once it vanishes; refused when it would not finish or grows too big.
PyResultOf<Expr> diff_times(Expr e, std::string_view x, std::uint64_t n) {
    for (std::uint64_t k = 0; k < n; ++k) {
        // Tested before the order limit, so a huge n is fine once the derivative vanishes: x**2
        // gives 2*x, 2 and 0, and the loop stops at k = 3 whatever n is.
        if (e.is_number(0))
            break;
        // Reached when one more derivative is still needed, so exactly kMaxDiffOrder of them are
        // allowed.
        if (k == kMaxDiffOrder)
            return fail(PyError::unsupported("derivative order too large"));
        e = expr_diff(e, x);
        // Checked after every derivative because repeated product and chain rules can make the
        // expression grow quickly; the next round must not start from an oversized one.
        if (e.depth() > kMaxExprDepth || expr_node_count(e, kMaxDiffNodes) > kMaxDiffNodes)
            return fail(PyError::unsupported("derivative too large"));
    }
    return e;
}

PyResult sympy_diff(std::span<const Value> args) {
    auto f = QUVO_TRY(sympy_first_arg(args, "diff"));
    auto e = QUVO_TRY(value_to_expr(f));
    if (args.size() < 2)
        return fail(make_type_error("diff() needs a variable"));
    std::size_t i = 1;
    // Reads variables, each with an optional count after it. In diff(f, x, 2, y), x takes the 2
    // and i moves to y, which gets the default of 1. A number in a variable's place, as in diff(f,
    // 2), is a type error.
    while (i < args.size()) {
        auto x = QUVO_TRY(value_to_var_name(args[i]));
        std::uint64_t n = 1;
        if (i + 1 < args.size() && (args[i + 1].is(ValueKind::Int) || args[i + 1].is(ValueKind::Float))) {
            n = saturating_u64(QUVO_TRY(value_to_f64(args[i + 1])));
            // Steps over the count; the increment at the end of the loop steps over the variable.
            ++i;
        }
        e = QUVO_TRY(diff_times(std::move(e), x, n));
        ++i;
    }
    return expr_to_checked_value(std::move(e));
}

Poly irrational_poly(const std::vector<Expr> &terms, const Expr &gen) {
    // Coefficients run from the lowest power up, so zeros at the end are vanished leading terms.
    // They are cut because the degree is taken from the length: sqrt(2), 0, 1, 0 keeps three terms
    // and has degree 2. The rational coefficient list is left empty.
    std::size_t n = terms.size();
    while (n > 0 && terms[n - 1].is_number(0))
        --n;
    return Poly{{}, gen, std::vector<Expr>(terms.begin(), terms.begin() + static_cast<std::ptrdiff_t>(n))};
}

PyResult sympy_poly(std::span<const Value> args) {
    auto f = QUVO_TRY(sympy_first_arg(args, "Poly"));
    if (args.size() < 2)
        return fail(error_poly_without_generator());
    // The second argument becomes the generator. A rational Poly given as the first argument keeps
    // its coefficients and is simply attached to it.
    const Expr gen = Expr::symbol(QUVO_TRY(value_to_var_name(args[1])));
    // An irrational-form Poly has no rational coefficients to carry over: it is read again from
    // its expression.
    if (f.is(ValueKind::Poly) && !value_poly(f).is_irrational())
        return poly_to_value(poly_from_coeffs(value_poly(f).coeffs, gen));
    auto e = QUVO_TRY(value_to_expr(f));
    // Two outcomes are kept apart: an error is passed on as it is, while an empty result means the
    // expression has no polynomial form in this generator.
    auto terms = QUVO_TRY(expr_poly_terms_counted(e, gen.name()));
    if (!terms)
        return fail(PyError::other("PolynomialError"));
    // The rational form is preferred, since most polynomial methods need it. The terms read above
    // are the fallback when it cannot be built.
    auto p = expr_to_poly(e, gen);
    if (p)
        return poly_to_value(std::move(*p));
    return poly_to_value(irrational_poly(*terms, gen));
}

PyResult sympy_sign(const Value &x) {
    auto v = value_as_expr(x);
    if (!v)
        return fail(make_type_error("sign() of this value"));
    const Expr &e = value_expr(*v);
    int s = 0;
    // A rational number gives its sign exactly, with no rounding to a float; other expressions are
    // evaluated numerically first. Either way the result is an expression, not a plain integer.
    if (e.is(ExprKind::Number)) {
        s = sgn(e.num());
    } else {
        auto f = expr_eval_f64(e, no_symbols());
        if (!f)
            return fail(make_unsupported_error("sign"));
        s = *f > 0 ? 1 : (*f < 0 ? -1 : 0);
    }
    return expr_to_value(Expr::integer(s));
}

PyResult sympy_prod(const Value &items) {
    auto xs = QUVO_TRY(py_to_vec(items));
    // Starts from the expression 1, which is therefore the product of an empty sequence.
    // Multiplication runs left to right and the first failure ends it.
    Value acc = expr_to_value(Expr::integer(1));
    for (const Value &x : xs)
        acc = QUVO_TRY(py_mul(acc, x));
    return acc;
}

} // namespace

PyResult sympy_call(std::string_view name, std::span<const Value> args) {
    // diff and Poly need the whole argument list, so they leave before the code below, which works
    // on the first argument alone.
    if (name == "diff")
        return sympy_diff(args);
    if (name == "Poly")
        return sympy_poly(args);
    // Settled before the argument is read, so an unknown name is reported as unsupported even when
    // called with nothing. A name added here also needs a branch below: whatever is left over
    // reaches the last line, which dereferences func_kind_from_name() unchecked.
    const bool known = name == "N" || name == "S" || name == "sqrt" || name == "sign" || name == "prod" ||
                       func_kind_from_name(name).has_value();
    if (!known)
        return fail(PyError::unsupported(fmt::format("sympy.{}", name)));
    auto x = QUVO_TRY(sympy_first_arg(args, name));
    if (name == "N")
        return sympy_n(x);
    if (name == "S")
        return sympy_s(x);
    if (name == "sign")
        return sympy_sign(x);
    if (name == "prod")
        return sympy_prod(x);
    auto e = QUVO_TRY(value_to_expr(x));
    // sqrt has no FuncKind, so it is built as the power 1/2.
    if (name == "sqrt")
        return expr_to_checked_value(expr_pow(std::move(e), Expr::rational(1, 2)));
    return expr_to_checked_value(expr_apply(*func_kind_from_name(name), std::move(e)));
}

// ---- Expression methods ----

namespace {

PyResult expr_subs_method(const Expr &e, std::span<const Value> args) {
    std::vector<SubsPair> pairs;
    if (args.empty())
        return fail(PyError::type(".subs() missing an argument"));
    // A lone argument must be a dict of replacements; otherwise the first two are the variable and
    // its value. Both forms end as a pair list, handed to expr_subs() in one call.
    if (args.size() == 1) {
        if (!args[0].is(ValueKind::Dict))
            return fail(make_type_error("subs() arguments"));
        pairs = QUVO_TRY(collect_subs_pairs(args[0]));
    } else {
        auto name = QUVO_TRY(value_to_var_name(args[0]));
        auto value = QUVO_TRY(value_to_expr(args[1]));
        pairs.emplace_back(std::move(name), std::move(value));
    }
    return expr_to_checked_value(expr_subs(e, pairs));
}

} // namespace

PyResult expr_call_method(const Value &receiver, std::string_view name, std::span<const Value> args) {
    const Expr &e = value_expr(receiver);
    // True as soon as one argument occurs in the expression. Arguments that are not expressions
    // are passed over, and an empty list gives false.
    if (name == "has") {
        for (const Value &a : args)
            if (a.is(ValueKind::Expr) && expr_has(e, value_expr(a)))
                return Value::boolean(true);
        return Value::boolean(false);
    }
    if (name == "subs")
        return expr_subs_method(e, args);
    if (name == "diff") {
        // Puts the receiver in front of the arguments, so e.diff(x, 2) follows the same path and
        // limits as diff(e, x, 2).
        std::vector<Value> all;
        all.reserve(args.size() + 1);
        all.push_back(expr_to_value(e));
        all.insert(all.end(), args.begin(), args.end());
        return sympy_call("diff", all);
    }
    if (name == "evalf") {
        // A named local, because the span points at it and it must live through the call.
        const Value self = expr_to_value(e);
        return sympy_call("N", std::span<const Value>(&self, 1));
    }
    if (name == "expand")
        return expr_to_checked_value(QUVO_TRY(expr_expand(e)));
    if (name == "as_expr")
        return expr_to_value(e);
    if (name == "integrate")
        return sym_integrate(e, args);
    return fail(PyError::unsupported(fmt::format("expression method .{}", name)));
}

// ---- Polynomial methods ----

namespace {

PyResult irrational_poly_method(const Poly &p, std::string_view name) {
    // The stored length fixes the degree, which relies on irrational_poly() having removed zero
    // leading terms.
    if (name == "degree")
        return Value::integer(static_cast<std::int64_t>(p.irrational_coeffs.size()) - 1);
    // Storage is lowest power first and the result highest power first, hence the reverse
    // iterators.
    if (name == "all_coeffs")
        return value_list_new(
            exprs_to_values(std::vector<Expr>(p.irrational_coeffs.rbegin(), p.irrational_coeffs.rend())));
    if (name == "as_expr")
        return expr_to_checked_value(poly_as_expr(p));
    return fail(
        PyError::unsupported(fmt::format("method .{} of a polynomial with irrational coefficients", name)));
}

PyResult poly_eval_method(const Poly &p, std::span<const Value> args) {
    if (args.empty())
        return fail(error_eval_needs_point());
    const Value &x = args[0];
    // A rational point is evaluated exactly and returned as an expression. A float skips this
    // branch, so its result stays a float.
    if (!x.is(ValueKind::Float))
        if (auto v = value_as_expr(x); v && value_expr(*v).is(ExprKind::Number))
            return expr_to_value(Expr::number(poly_eval_at(p, value_expr(*v).num())));
    const double v = QUVO_TRY(value_to_f64(x));
    double t = 0.0;
    // Horner's scheme from the highest coefficient down. For x**2 + 1 at 2.0, t goes 1, 2, 5. A
    // zero polynomial has no coefficients and gives 0.0.
    for (auto c = p.coeffs.rbegin(); c != p.coeffs.rend(); ++c)
        t = t * v + mpq_to_f64_nearest(*c);
    return Value::floating(t);
}

} // namespace

PyResult poly_call_method(const Value &receiver, std::string_view name, std::span<const Value> args) {
    const Poly &p = value_poly(receiver);
    // Must come first: an irrational polynomial keeps its rational list empty, and the code below
    // would take it for zero.
    if (p.is_irrational())
        return irrational_poly_method(p, name);
    if (name == "diff")
        return poly_to_value(poly_diff(p));
    if (name == "eval")
        return poly_eval_method(p, args);
    if (name == "monic")
        return poly_to_value(poly_monic(p));
    if (name == "degree") {
        // An empty list is the zero polynomial, whose degree is minus infinity by convention. The
        // result is then a float, where other degrees are integers.
        if (p.coeffs.empty())
            return Value::floating(-std::numeric_limits<double>::infinity());
        return Value::integer(static_cast<std::int64_t>(p.coeffs.size()) - 1);
    }
    if (name == "as_expr")
        return expr_to_value(poly_as_expr(p));
    if (name == "sqf_part")
        return poly_to_value(poly_sqf_part(p));
    if (name == "sqf_list") {
        // Gives a pair: the content as an expression, then the list of (factor, multiplicity)
        // tuples.
        auto [content, factors] = poly_sqf_list(p);
        return value_tuple_new(
            {expr_to_value(Expr::number(std::move(content))), sqf_list_to_values(std::move(factors))});
    }
    if (name == "integrate")
        return poly_to_value(poly_integrate(p));
    if (name == "all_coeffs") {
        std::vector<Expr> cs;
        for (mpq_class &c : poly_all_coeffs(p))
            cs.push_back(Expr::number(std::move(c)));
        return value_list_new(exprs_to_values(std::move(cs)));
    }
    return fail(PyError::unsupported(fmt::format("polynomial method .{}", name)));
}

} // namespace quvo
