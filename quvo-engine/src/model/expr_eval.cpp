// Evaluation of expression trees: the complex value, and the value with a rounding-error bound.
#include "expr.hpp"
#include "expr_math.hpp"

#include <fmt/format.h>

#include <cmath>

namespace quvo {

namespace {

// Evaluates expression trees in two ways: eval_expr_complex gives the value alone, and eval_expr
// adds an estimate of how far rounding may have moved it. Both dispatch on the node type and
// recurse into the children, stopping at the first error, such as a symbol without a value.
// Overflow is not an error: infinities and NaN travel on as values for the caller to test. Sums,
// products and powers carry value and bound together, whereas a function call takes its value from
// eval_expr_complex and derives only the bound from its argument.
constexpr double kUnitRoundoff = 0x1p-52;
// The smallest normal double, used as a floor for denominators: its reciprocal, about 4.5e307, is
// still finite.
constexpr double kTinyNormal = 2.2250738585072014e-308;

// Merges the lambdas into one overload set, so std::visit picks the one for the node's type. An
// alternative without a lambda fails to compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

using CxResult = std::expected<Cx, std::string>;
using BoundedResult = std::expected<BoundedValue, std::string>;

// A missing symbol is an error that names it, never a silent zero.
std::expected<double, std::string> symbol_value(const std::string& name, const SymbolValues& values) {
    auto it = values.find(name);
    if (it == values.end()) return std::unexpected(fmt::format("no value for {}", name));
    return it->second;
}

Cx cx_add(Cx a, Cx b) { return {a.re + b.re, a.im + b.im}; }

bool finite(Cx z) { return std::isfinite(z.re) && std::isfinite(z.im); }

// Real factors multiply as reals, so an infinite real part never meets a zero imaginary part.
Cx cx_mul(Cx a, Cx b) {
    if (a.im == 0.0 && b.im == 0.0) return {a.re * b.re, 0.0};
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

// Never in the built-in document; refused here rather than read past the end.
constexpr const char* kNoArgument = "a function call without arguments";

CxResult apply_function(ModelFn fn, Cx z) {
    switch (fn) {
    case ModelFn::Sin: return cx_sin(z);
    case ModelFn::Cos: return cx_cos(z);
    case ModelFn::Tan: {
        Cx s = cx_sin(z);
        Cx c = cx_cos(z);
        double d = c.re * c.re + c.im * c.im;
        // sin z · conj(cos z) / |cos z|², the complex quotient written out. For real z both
        // imaginary parts are 0 and this reduces to sin / cos.
        return Cx{(s.re * c.re + s.im * c.im) / d, (s.im * c.re - s.re * c.im) / d};
    }
    case ModelFn::Asin: return cx_asin(z);
    case ModelFn::Acos: return cx_acos(z);
    case ModelFn::Atan:
        if (z.im != 0.0) return std::unexpected("complex atan");
        return Cx{std::atan(z.re), 0.0};
    case ModelFn::Exp: return cx_exp(z);
    case ModelFn::Expm1: {
        // For real arguments expm1 keeps digits that exp(z) - 1 loses: at 1e-20 the subtraction
        // gives 0.
        if (z.im == 0.0) return Cx{model_math::expm1(z.re), 0.0};
        Cx e = cx_exp(z);
        return Cx{e.re - 1.0, e.im};
    }
    case ModelFn::Log: return cx_log(z);
    case ModelFn::Log1p:
        if (z.re > -1.0 && z.im == 0.0) return Cx{model_math::log1p(z.re), 0.0};
        // At or below -1 the principal complex logarithm takes over: log1p(-3) becomes log(-2),
        // which is ln 2 + iπ.
        return cx_log({z.re + 1.0, z.im});
    case ModelFn::Abs: return Cx{cx_abs(z), 0.0};
    case ModelFn::Sinh: return cx_sinh(z);
    case ModelFn::Cosh: return cx_cosh(z);
    case ModelFn::Tanh: return cx_tanh(z);
    case ModelFn::LambertW:
    case ModelFn::LambertWLower: {
        // An imaginary part this small is taken for rounding residue and dropped: with a real part
        // of 5, up to 5e-12 passes.
        if (std::fabs(z.im) > std::fmax(std::fabs(z.re), 1.0) * 1e-12)
            return std::unexpected("LambertW of a complex number");
        auto w = lambert_w(z.re, fn == ModelFn::LambertWLower);
        if (!w) return std::unexpected(std::move(w.error()));
        return Cx{*w, 0.0};
    }
    }
    return std::unexpected("unknown function kind");
}

// An exponent written as 1/3 or -1/3: the real cube root of a nonnegative base, exact where it can be.
std::optional<double> cube_root_sign(const ModelExpr& exponent) {
    const auto* r = std::get_if<ModelExpr::Ratio>(&exponent.node);
    // Matches the written form, not the value: a decimal 0.333 or a ratio 2/6 takes the general
    // power instead.
    if (!r || r->q != 3.0 || (r->p != 1.0 && r->p != -1.0)) return std::nullopt;
    return r->p;
}

CxResult complex_power(const ModelExpr::Power& pw, const SymbolValues& values) {
    // The double nearest 1/3 is not 1/3, so a general power of 64 can miss 4 by a rounding step;
    // cbrt has no such exponent error.
    if (auto p = cube_root_sign(*pw.exponent)) {
        auto b = eval_expr_complex(*pw.base, values);
        if (!b) return b;
        if (b->im == 0.0 && b->re >= 0.0) {
            double root = std::cbrt(b->re);
            // With exponent -1/3 a zero base gives 1/0, which is infinity and not an error.
            return Cx{*p > 0 ? root : 1.0 / root, 0.0};
        }
        // A negative base takes the principal root: (-8)^(1/3) is about 1 + 1.732i, not -2.
        return cx_pow(*b, {*p / 3.0, 0.0});
    }
    auto b = eval_expr_complex(*pw.base, values);
    if (!b) return b;
    auto e = eval_expr_complex(*pw.exponent, values);
    if (!e) return e;
    return cx_pow(*b, *e);
}

CxResult complex_call(const ModelExpr::Call& call, const SymbolValues& values) {
    if (call.args.empty()) return std::unexpected(kNoArgument);
    const ModelExpr& arg = call.args.front();
    // log(b^e) as e·ln b keeps log(10^400) finite.
    if (call.fn == ModelFn::Log) {
        if (const auto* pw = std::get_if<ModelExpr::Power>(&arg.node)) {
            auto b = eval_expr_complex(*pw->base, values);
            if (!b) return b;
            auto e = eval_expr_complex(*pw->exponent, values);
            if (!e) return e;
            // The shortcut holds only for a positive real base and a real exponent. For (-2)^2,
            // e·ln b would be 1.386 + 6.283i, while log 4 is 1.386, so other cases form the power
            // first.
            if (b->re > 0.0 && b->im == 0.0 && e->im == 0.0) return Cx{e->re * model_math::log(b->re), 0.0};
            return cx_log(cx_pow(*b, *e));
        }
    }
    auto z = eval_expr_complex(arg, values);
    if (!z) return z;
    return apply_function(call.fn, *z);
}

// Bound on |f'| near the argument a, given the call's value f.
double derivative_bound(ModelFn fn, Cx a, Cx f) {
    switch (fn) {
    case ModelFn::Sin:
    case ModelFn::Cos:
    case ModelFn::Abs: return 1.0;
    case ModelFn::Tanh: {
        // |sech² z| exceeds 1 off the real axis (tanh has poles there).
        if (a.im == 0.0) return 1.0;
        Cx f2 = cx_mul(f, f);
        // sech² z is 1 - tanh² z, taken from the value already computed.
        return std::fmax(1.0, cx_abs(1.0 - f2.re, -f2.im));
    }
    case ModelFn::Tan: {
        // The derivative is 1 + tan² z, whose size is at most 1 + |tan z|².
        double m = cx_abs(f);
        return m * m + 1.0;
    }
    case ModelFn::Asin:
    // At ±1 the true slope is infinite. The floor keeps this one finite, and bounded_call then
    // replaces the huge product with its square-root cap.
    case ModelFn::Acos: return 1.0 / std::fmax(std::sqrt(std::fabs(1.0 - a.re * a.re)), kTinyNormal);
    case ModelFn::Atan: return 1.0 / (a.re * a.re + 1.0);
    case ModelFn::Exp: return cx_abs(f);
    case ModelFn::Expm1: {
        double e = model_math::exp(a.re);
        // The derivative is e^z = f + 1, so |f| + 1 is at least its size.
        double m = cx_abs(f) + 1.0;
        return std::isnan(e) ? m : std::fmax(m, e);
    }
    case ModelFn::Log: return 1.0 / cx_abs(a);
    case ModelFn::Log1p: return 1.0 / std::fmax(std::fabs(a.re + 1.0), kTinyNormal);
    case ModelFn::Sinh:
    case ModelFn::Cosh: return model_math::cosh(a.re);
    case ModelFn::LambertW:
    case ModelFn::LambertWLower:
        // W' = 1 / (e^W · (W + 1)), which has a pole at the branch point W = -1, hence the floor
        // here and the cap in bounded_call.
        return 1.0 / std::fmax(std::fabs(model_math::exp(f.re) * (f.re + 1.0)), kTinyNormal);
    }
    // A function kind without a rule gets no finite slope, so no accuracy is claimed for it.
    return INFINITY;
}

// log(b^e) taken as e·ln b: its bound from those of e and b, for when b^e itself overflows.
std::optional<BoundedValue> bounded_log_of_power(const ModelExpr& arg, Cx f, const SymbolValues& values) {
    const auto* pw = std::get_if<ModelExpr::Power>(&arg.node);
    if (!pw) return std::nullopt;
    auto b = eval_expr(*pw->base, values);
    auto e = eval_expr(*pw->exponent, values);
    // These are the conditions under which complex_call uses e·ln b; elsewhere this bound would
    // describe a different calculation.
    if (!b || !e || !(b->re > 0.0) || b->im != 0.0 || e->im != 0.0) return std::nullopt;
    // The error of e is scaled by |ln b| and the relative error of b by |e|; the last part covers
    // rounding of the result. For log(10^400), about 921, they come to 2.0e-13, 0.9e-13 and
    // 4.1e-13, some 7e-13 in all.
    double bound = e->bound * std::fabs(model_math::log(b->re)) + std::fabs(e->re) * b->bound / b->re +
                   cx_abs(f) * 4.440892098500626e-16;
    return BoundedValue{f.re, f.im, bound};
}

BoundedResult bounded_call(const ModelExpr& node, const ModelExpr::Call& call, const SymbolValues& values) {
    if (call.args.empty()) return std::unexpected(kNoArgument);
    auto a = eval_expr(call.args.front(), values);
    if (!a) return a;
    // Evaluating the whole node, not just the function at a, keeps the rewriting of log(b^e) in
    // complex_call, so the result can be finite where a is infinite.
    auto f = eval_expr_complex(node, values);
    if (!f) return std::unexpected(std::move(f.error()));
    Cx av{a->re, a->im};
    // On the ordinary path a slope of 1/infinity = 0 would meet an infinite argument bound, giving
    // NaN and in the end an infinite bound for a good value.
    if (call.fn == ModelFn::Log && !finite(av) && finite(*f)) {
        if (auto exact = bounded_log_of_power(call.args.front(), *f, values)) return *exact;
    }
    double d = derivative_bound(call.fn, av, *f);
    double propagated = d * a->bound;
    // Near a branch point the first-order term blows up; the square-root law caps it there.
    double cap = NAN;
    // For asin(1) the argument's bound is 2^-52, so the cap is the square root of 2^-51, about
    // 2.1e-8, in place of a product near 1e292.
    if (call.fn == ModelFn::Asin || call.fn == ModelFn::Acos) cap = std::sqrt(2.0 * a->bound);
    if (call.fn == ModelFn::LambertW || call.fn == ModelFn::LambertWLower)
        cap = std::sqrt(5.43656365691809 * a->bound);  // 2e
    // NaN marks functions without a cap; the cap can only lower the bound.
    if (!std::isnan(cap) && cap < propagated) propagated = cap;
    return BoundedValue{f->re, f->im, propagated + cx_abs(*f) * 4.440892098500626e-16};
}

BoundedResult bounded_power(const ModelExpr::Power& pw, const SymbolValues& values) {
    auto b = eval_expr(*pw.base, values);
    if (!b) return b;
    auto e = eval_expr(*pw.exponent, values);
    if (!e) return e;
    Cx bv{b->re, b->im};
    Cx ev{e->re, e->im};
    Cx p = cx_pow(bv, ev);
    double base_mag = cx_abs(bv);
    double pm = cx_abs(p);
    // If the base's error reaches down to zero, a negative power can be arbitrarily large: 1 ± 1
    // to the power -1 has no upper limit.
    if (ev.re < 0.0 && b->bound >= base_mag) return BoundedValue{p.re, p.im, INFINITY};
    double bound = pm * kUnitRoundoff;
    if (base_mag > 0.0) {
        // First-order relative error: the exponent's error times |ln b|, plus |e| times the base's
        // relative error. For (3 ± 0.01)^2 the base contributes 9 · 2 · 0.01 / 3 = 0.06.
        bound += pm * (e->bound * std::fabs(model_math::log(base_mag)) + b->bound * cx_abs(ev) / base_mag);
    } else if (base_mag == 0.0 && b->bound > 0.0) {
        // Around a zero base there is no relative error to scale, so the bound itself is raised to
        // the power: 0 ± 1e-4 to the power 0.5 may reach 1e-2.
        bound += model_math::pow(b->bound, std::fmax(ev.re, 0.0));
    }
    return BoundedValue{p.re, p.im, bound};
}

BoundedResult bounded_product(const ModelExpr::Prod& prod, const SymbolValues& values) {
    std::vector<BoundedValue> factors;
    factors.reserve(prod.factors.size());
    Cx product{1.0, 0.0};
    for (const ModelExpr& f : prod.factors) {
        auto v = eval_expr(f, values);
        if (!v) return v;
        product = cx_mul(product, {v->re, v->im});
        factors.push_back(*v);
    }
    // Relative errors add over the nonzero factors; a zero factor contributes its absolute error
    // times the other factors' magnitudes.
    double relative = kUnitRoundoff;
    double absolute = 0.0;
    for (std::size_t i = 0; i < factors.size(); ++i) {
        double mi = cx_abs(factors[i].re, factors[i].im);
        if (mi > 0.0) {
            // For (2 ± 0.02) · (5 ± 0.05) the relative errors 0.01 + 0.01 give 10 · 0.02 = 0.2.
            relative += factors[i].bound / mi;
            continue;
        }
        double others = 1.0;
        for (std::size_t j = 0; j < factors.size(); ++j)
            if (j != i) others *= cx_abs(factors[j].re, factors[j].im);
        // For (0 ± 0.001) · 50 the product is 0 and a relative error says nothing; this term
        // supplies 0.05.
        absolute += factors[i].bound * others;
    }
    return BoundedValue{product.re, product.im, relative * cx_abs(product) + absolute};
}

}  // namespace

// Success does not mean a finite value; callers that need one must test for it. An empty sum gives
// 0 and an empty product 1.
std::expected<Cx, std::string> eval_expr_complex(const ModelExpr& node, const SymbolValues& values) {
    return std::visit(
        Overloaded{
            [](const ModelExpr::Num& n) -> CxResult { return Cx{n.value, 0.0}; },
            [](const ModelExpr::Ratio& r) -> CxResult { return Cx{r.p / r.q, 0.0}; },
            [](const ModelExpr::Cplx& c) -> CxResult { return Cx{c.re, c.im}; },
            [&](const ModelExpr::Sym& s) -> CxResult {
                auto v = symbol_value(s.name, values);
                if (!v) return std::unexpected(std::move(v.error()));
                return Cx{*v, 0.0};
            },
            [&](const ModelExpr::Sum& sum) -> CxResult {
                Cx total{0.0, 0.0};
                for (const ModelExpr& t : sum.terms) {
                    auto v = eval_expr_complex(t, values);
                    if (!v) return v;
                    total = cx_add(total, *v);
                }
                return total;
            },
            [&](const ModelExpr::Prod& prod) -> CxResult {
                Cx total{1.0, 0.0};
                for (const ModelExpr& f : prod.factors) {
                    auto v = eval_expr_complex(f, values);
                    if (!v) return v;
                    total = cx_mul(total, *v);
                }
                return total;
            },
            [&](const ModelExpr::Power& pw) -> CxResult { return complex_power(pw, values); },
            [&](const ModelExpr::Call& call) -> CxResult { return complex_call(call, values); },
        },
        node.node);
}

namespace {

// May return a NaN bound, so it is called only through eval_expr, which replaces it; the helpers
// evaluate children through eval_expr for the same reason.
BoundedResult eval_bounded_node(const ModelExpr& node, const SymbolValues& values) {
    constexpr double u = kUnitRoundoff;
    return std::visit(
        Overloaded{
            [](const ModelExpr::Num& n) -> BoundedResult {
                return BoundedValue{n.value, 0.0, std::fabs(n.value) * u};
            },
            [](const ModelExpr::Ratio& r) -> BoundedResult {
                double v = r.p / r.q;
                return BoundedValue{v, 0.0, std::fabs(v) * u};
            },
            [](const ModelExpr::Cplx& c) -> BoundedResult {
                return BoundedValue{c.re, c.im, cx_abs(c.re, c.im) * u};
            },
            [&](const ModelExpr::Sym& s) -> BoundedResult {
                auto v = symbol_value(s.name, values);
                if (!v) return std::unexpected(std::move(v.error()));
                // A symbol's value is taken as accurate to one rounding unit, like a literal; the
                // map carries no error of its own.
                return BoundedValue{*v, 0.0, std::fabs(*v) * u};
            },
            [&](const ModelExpr::Sum& sum) -> BoundedResult {
                Cx total{0.0, 0.0};
                double bounds = 0.0;
                double magnitudes = 0.0;
                for (const ModelExpr& t : sum.terms) {
                    auto v = eval_expr(t, values);
                    if (!v) return v;
                    total = cx_add(total, {v->re, v->im});
                    bounds += v->bound;
                    magnitudes += cx_abs(v->re, v->im);
                }
                // Scaling by the terms' sizes and not by the total exposes cancellation. 1 + 1e16
                // - 1e16 evaluates to 0; the term bounds and this part add about 4.4 each, so the
                // bound of 8.9 covers the true 1.
                return BoundedValue{total.re, total.im, bounds + u * magnitudes};
            },
            [&](const ModelExpr::Prod& prod) -> BoundedResult { return bounded_product(prod, values); },
            [&](const ModelExpr::Power& pw) -> BoundedResult { return bounded_power(pw, values); },
            [&](const ModelExpr::Call& call) -> BoundedResult { return bounded_call(node, call, values); },
        },
        node.node);
}

}  // namespace

// Parents rely on bounds never being NaN: the test in bounded_power for a base that may reach zero
// would be false for NaN and let the case through.
std::expected<BoundedValue, std::string> eval_expr(const ModelExpr& node, const SymbolValues& values) {
    auto v = eval_bounded_node(node, values);
    // 0·inf and inf/inf from an infinite intermediate: nothing bounds the value, so the bound is infinite.
    if (v && std::isnan(v->bound)) v->bound = INFINITY;
    return v;
}

}  // namespace quvo
