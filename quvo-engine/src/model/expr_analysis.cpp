// Questions the relation solver asks of a tree: sign, decimal order of magnitude, reliability.
#include "expr.hpp"
#include "expr_math.hpp"

#include <cmath>

namespace quvo {

namespace {

// Answers questions about an expression tree even where its plain value overflows, underflows or
// drowns in rounding error. Magnitudes are built up in log10: products add, powers multiply, and a
// sum is evaluated directly before its largest term is considered. The sign of a sum that cannot
// be evaluated rests on those magnitudes, while the reliability checks compare the bounds from
// eval_expr with the size of the value. No state is kept between calls, so a query walks the tree
// again, and an empty optional means there is no answer at these symbol values.
constexpr double kLn10 = 2.302585092994046;

bool finite(Cx z) { return std::isfinite(z.re) && std::isfinite(z.im); }

// The value when it is a finite real number.
std::optional<double> finite_real(const ModelExpr& node, const SymbolValues& values) {
    auto v = eval_expr_complex(node, values);
    if (!v || !finite(*v) || v->im != 0.0) return std::nullopt;
    return v->re;
}

// The value with its bound when both are finite and the value is real.
std::optional<BoundedValue> finite_real_bounded(const ModelExpr& node, const SymbolValues& values) {
    auto v = eval_expr(node, values);
    if (!v || !std::isfinite(v->re) || v->im != 0.0 || !std::isfinite(v->bound)) return std::nullopt;
    return *v;
}

// Returns null for an exp without arguments too, so callers may take args.front() unchecked.
const ModelExpr::Call* exp_call(const ModelExpr& node) {
    const auto* call = std::get_if<ModelExpr::Call>(&node.node);
    if (!call || call->fn != ModelFn::Exp || call->args.empty()) return nullptr;
    return call;
}

std::optional<double> sum_magnitude(const ModelExpr::Sum& sum, const ModelExpr& node,
                                    const SymbolValues& values) {
    // Direct evaluation fails here on an infinite or zero result. For 10^400 + 10^3 the terms then
    // give 400 and 3, a gap of 397 decades, and the answer is 400.
    if (auto direct = expr_log10_abs(node, values)) return direct;
    if (sum.terms.empty()) return std::nullopt;
    double top = -INFINITY;
    double second = -INFINITY;
    int at_top = 0;
    for (const ModelExpr& t : sum.terms) {
        auto m = expr_log10_magnitude(t, values);
        // A term without a magnitude could be of any size, so no other term can be shown to
        // dominate.
        if (!m) return std::nullopt;
        if (*m > top) {
            second = top;
            top = *m;
            at_top = 1;
        } else if (*m == top) {
            // Terms tied at the top may cancel, as in 10^400 - 10^400, so a tie leaves the sum
            // without a magnitude.
            ++at_top;
        } else if (*m > second) {
            second = *m;
        }
    }
    // One term larger than all others by more than 17 decades is the sum to double precision.
    if (at_top == 1 && top - second > 17.0) return top;
    return std::nullopt;
}

}  // namespace

std::optional<double> expr_log10_abs(const ModelExpr& node, const SymbolValues& values) {
    auto v = eval_expr_complex(node, values);
    if (!v || !finite(*v)) return std::nullopt;
    double m = cx_abs(*v);
    // Zero has no logarithm; the negated test turns away NaN as well.
    if (!(m > 0.0)) return std::nullopt;
    return model_math::log10(m);
}

// Working in logs keeps intermediates in range: 10^400 · 10^-400 gives 400 - 400 = 0, where plain
// evaluation would meet infinity times zero. A zero factor or base has no magnitude, and neither
// has the product or power around it.
std::optional<double> expr_log10_magnitude(const ModelExpr& node, const SymbolValues& values) {
    if (const auto* sum = std::get_if<ModelExpr::Sum>(&node.node)) return sum_magnitude(*sum, node, values);
    if (const auto* prod = std::get_if<ModelExpr::Prod>(&node.node)) {
        double total = 0.0;
        for (const ModelExpr& f : prod->factors) {
            auto m = expr_log10_magnitude(f, values);
            if (!m) return std::nullopt;
            total += *m;
        }
        return total;
    }
    if (const auto* pw = std::get_if<ModelExpr::Power>(&node.node)) {
        auto e = finite_real(*pw->exponent, values);
        if (!e) return std::nullopt;
        auto base = expr_log10_magnitude(*pw->base, values);
        if (!base) return std::nullopt;
        return *e * *base;
    }
    if (const auto* call = exp_call(node)) {
        auto a = finite_real(call->args.front(), values);
        if (!a) return std::nullopt;
        // log10(e^a) is a / ln 10, so exp(1000) gives about 434.3 although its value overflows.
        return *a / kLn10;
    }
    return expr_log10_abs(node, values);
}

// Yields 1 or -1; zero, a complex value and an undecidable case give nullopt.
std::optional<int> expr_sign(const ModelExpr& node, const SymbolValues& values) {
    auto sign_of_value = [&]() -> std::optional<int> {
        auto v = finite_real(node, values);
        if (!v || *v == 0.0) return std::nullopt;
        return *v > 0.0 ? 1 : -1;
    };
    if (const auto* sum = std::get_if<ModelExpr::Sum>(&node.node)) {
        if (auto s = sign_of_value()) return s;
        // A sum too large or small to evaluate takes the sign of its dominant term.
        auto m = expr_log10_magnitude(node, values);
        if (!m) return std::nullopt;
        for (const ModelExpr& t : sum->terms) {
            auto tm = expr_log10_magnitude(t, values);
            // When a dominant term decided the magnitude, sum_magnitude returned that term's own
            // number, so exact equality finds it again. For -1·10^400 + 10^3 both are 400 and the
            // sign is -1.
            if (tm && *tm == *m) return expr_sign(t, values);
        }
        return std::nullopt;
    }
    if (const auto* prod = std::get_if<ModelExpr::Prod>(&node.node)) {
        int sign = 1;
        for (const ModelExpr& f : prod->factors) {
            auto s = expr_sign(f, values);
            if (!s) return std::nullopt;
            sign *= *s;
        }
        return sign;
    }
    if (const auto* pw = std::get_if<ModelExpr::Power>(&node.node)) {
        auto base = expr_sign(*pw->base, values);
        if (!base) return std::nullopt;
        if (*base > 0) return 1;
        auto e = finite_real(*pw->exponent, values);
        // A negative base has a real power only for whole exponents.
        if (!e || *e != std::trunc(*e)) return std::nullopt;
        // fmod keeps the sign of its first operand, so -3 leaves -1; comparing with 0 handles odd
        // exponents of either sign.
        return std::fmod(*e, 2.0) == 0.0 ? 1 : -1;
    }
    // No evaluation is needed: exp(-1000) underflows to 0 and still counts as positive.
    if (exp_call(node)) return 1;
    return sign_of_value();
}

bool expr_known(const ModelExpr& node, const SymbolValues& values) {
    auto v = eval_expr(node, values);
    if (!v || !std::isfinite(v->re) || !std::isfinite(v->im) || !std::isfinite(v->bound)) return false;
    double m = cx_abs(v->re, v->im);
    // The error may reach half the magnitude: 1 with a bound of 0.4 passes, with 0.6 it fails. A
    // value of 0 passes only with a bound of 0.
    return v->bound <= 0.5 * m || (m == 0.0 && v->bound == 0.0);
}

bool expr_magnitude_certain(const ModelExpr& node, const SymbolValues& values) {
    if (const auto* sum = std::get_if<ModelExpr::Sum>(&node.node)) {
        // A sum that evaluates reliably needs no certainty from its separate terms; otherwise it
        // needs a magnitude and every term must be certain.
        if (expr_known(node, values)) return true;
        if (!expr_log10_magnitude(node, values)) return false;
        for (const ModelExpr& t : sum->terms)
            if (!expr_magnitude_certain(t, values)) return false;
        return true;
    }
    if (const auto* prod = std::get_if<ModelExpr::Prod>(&node.node)) {
        for (const ModelExpr& f : prod->factors)
            if (!expr_magnitude_certain(f, values)) return false;
        return true;
    }
    if (const auto* pw = std::get_if<ModelExpr::Power>(&node.node)) {
        auto e = finite_real_bounded(*pw->exponent, values);
        if (!e || !expr_magnitude_certain(*pw->base, values)) return false;
        // A base without a magnitude, such as an exact zero, counts as 0 decades, so the
        // exponent's error then adds nothing.
        double g = expr_log10_magnitude(*pw->base, values).value_or(0.0);
        // The exponent's error moves the order of magnitude by bound·|g| decades.
        return e->bound * std::fabs(g) <= std::fmax(std::fabs(e->re * g) * 1e-9, 0.5);
    }
    if (const auto* call = exp_call(node)) {
        auto a = finite_real_bounded(call->args.front(), values);
        if (!a) return false;
        // The same tolerance as for powers: half a decade, or one part in 10^9 of the order when
        // that is larger. An order of 10^12 may therefore be off by 1000 decades.
        return a->bound / kLn10 <= std::fmax(std::fabs(a->re / kLn10) * 1e-9, 0.5);
    }
    return expr_known(node, values);
}

// Looks only at the tree's shape, so it needs no symbol values and also finds calls nested in
// exponents and arguments.
bool expr_has_log1p(const ModelExpr& node) {
    if (const auto* sum = std::get_if<ModelExpr::Sum>(&node.node)) {
        for (const ModelExpr& t : sum->terms)
            if (expr_has_log1p(t)) return true;
        return false;
    }
    if (const auto* prod = std::get_if<ModelExpr::Prod>(&node.node)) {
        for (const ModelExpr& f : prod->factors)
            if (expr_has_log1p(f)) return true;
        return false;
    }
    if (const auto* pw = std::get_if<ModelExpr::Power>(&node.node))
        return expr_has_log1p(*pw->base) || expr_has_log1p(*pw->exponent);
    if (const auto* call = std::get_if<ModelExpr::Call>(&node.node)) {
        if (call->fn == ModelFn::Log1p) return true;
        for (const ModelExpr& a : call->args)
            if (expr_has_log1p(a)) return true;
    }
    return false;
}

std::optional<TermSum> sum_terms_at(const std::vector<ModelExpr>& terms, const SymbolValues& values,
                                    const std::string& name, double x) {
    SymbolValues at = values;
    // Adds the symbol or replaces its value in the copy only; the caller's map stays as it was.
    at[name] = x;
    TermSum out;
    for (const ModelExpr& t : terms) {
        auto v = eval_expr(t, at);
        if (!v || !std::isfinite(v->re) || v->im != 0.0) return std::nullopt;
        out.value += v->re;
        out.bound += v->bound;
    }
    return out;
}

}  // namespace quvo
