// Solving a relation for one symbol from its solved forms: candidate choice, Newton polish, classification.
#include "engine.hpp"

#include "expr.hpp"
#include "expr_math.hpp"

#include <quvo/value.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quvo {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kResidualLimit = 1e-9;
constexpr int kPolishSteps = 6;

// Both parts must be finite, since a formula may pass through complex values even where the wanted
// root is real.
bool finite(const Cx &z) {
    return std::isfinite(z.re) && std::isfinite(z.im);
}

// The comparisons are negated so that NaN counts as a violation. Zero passes "nonnegative" but
// fails "positive", and any other sign text sets no condition.
bool violates_sign(std::string_view sign, double x) {
    if (sign == "nonnegative")
        return !(x >= 0);
    if (sign == "positive")
        return !(x > 0);
    return false;
}

// The first number is the relative residual, the second its relative rounding error. With an error
// of 5e-9, a residual of up to 2e-8 still passes, although it exceeds the fixed limit.
bool consistent(const std::pair<double, double> &residual) {
    return residual.first <= kResidualLimit || residual.first <= 4 * residual.second;
}

// The flags and lists one pass over the solved forms collects.
struct Candidates {
    std::vector<double> admitted;
    // Parallel to admitted: the entry at the same index is the absolute error bound of that value.
    std::vector<double> bounds;
    // Values that broke the target's sign rule. They are recorded before the residual check and
    // serve only to explain a failure.
    std::vector<double> rejected;
    std::optional<double> out_of_range; // log10 magnitude of the last form that set it
    // Sign and log10 magnitude of a value too large or too small for a double that also has a
    // forbidden sign.
    std::optional<std::pair<int, double>> impossible_magnitude;
    bool unreliable = false;
};

// The form, then its variants: the first whose order of magnitude is settled.
const ModelExpr *first_certain(const SolvedForm &f, const SiValues &values) {
    if (expr_magnitude_certain(*f.form, values))
        return f.form.get();
    for (const ModelExprPtr &v : f.variants) {
        if (expr_magnitude_certain(*v, values))
            return v.get();
    }
    return nullptr;
}

bool all_finite(const SiValues &values) {
    return std::all_of(values.begin(), values.end(), [](const auto &v) { return std::isfinite(v.second); });
}

void record_overflow(int s, double m, std::string_view sign, Candidates &out) {
    // An overflow with a forbidden sign is a contradiction in the inputs, not a limit of the
    // number range. For "positive" a sign of 0 counts as forbidden too.
    if ((sign == "nonnegative" && s < 0) || (sign == "positive" && s <= 0)) {
        out.impossible_magnitude = std::pair{s, m};
    } else {
        out.out_of_range = m;
    }
}

// A real value that came out infinite from finite inputs exists but leaves the double range; its
// sign is the infinity's, its order of magnitude at least that of the largest double.
void record_infinite_value(Cx z, const SiValues &values, std::string_view sign, Candidates &out) {
    // With an infinite input, the infinity says nothing about the formula, so nothing is recorded.
    if (std::isinf(z.re) && std::isfinite(z.im) && all_finite(values))
        record_overflow(z.re < 0 ? -1 : 1, model_math::log10(std::numeric_limits<double>::max()), sign, out);
}

// Every formula of the form overflows: classify by its settled order of magnitude.
void overflow_analysis(const SolvedForm &f, Cx z, const SiValues &values, std::string_view sign,
                       Candidates &out) {
    const ModelExpr *certain = first_certain(f, values);
    if (!certain) {
        // Without a settled formula, a log1p in the form makes the result unreliable. Otherwise
        // the form's own magnitude decides whether the value itself, and not just an intermediate,
        // left the range.
        if (expr_has_log1p(*f.form)) {
            out.unreliable = true;
        } else if (auto m = expr_log10_magnitude(*f.form, values); !m || *m > 307) {
            // An overflow of an intermediate only, when the magnitude says the value fits, stays silent.
            record_infinite_value(z, values, sign, out);
        }
        return;
    }
    auto m = expr_log10_magnitude(*certain, values);
    if (!m) {
        record_infinite_value(z, values, sign, out);
        return;
    }
    // A magnitude of 250 means that only an intermediate overflowed, so the form is dropped
    // without a mark. The limit lies a little below the largest double, near 1e308.25, so
    // borderline values count as overflows.
    if (!(*m > 307))
        return;
    // The magnitude alone cannot tell a value out of range from an impossible one, so an unknown
    // sign leaves the result unreliable. With magnitude 320, sign -1 and a positive target, the
    // result is recorded as impossible.
    auto s = expr_sign(*certain, values);
    if (!s) {
        out.unreliable = true;
    } else {
        record_overflow(*s, *m, sign, out);
    }
}

struct Polished {
    double x;
    double error; // Ex: +inf when nothing bounds it
};

// The residual terms summed with the target at t: their real values and their bounds; empty when a term
// fails or is not a finite real.
std::optional<TermSum> residual_sum_at(const Relation &relation, const SiValues &values,
                                       const std::string &target, double t) {
    // Works on a copy, so the trial value of the target never reaches the caller's inputs.
    SiValues at = values;
    at[target] = t;
    TermSum sum;
    for (const ModelExprPtr &term : relation.residual_terms) {
        auto b = eval_expr(*term, at);
        if (!b || !std::isfinite(b->re) || b->im != 0)
            return std::nullopt;
        sum.value += b->re;
        sum.bound += b->bound;
    }
    return sum;
}

// A few Newton steps on the residual terms, with the derivative from a central difference.
Polished newton_polish(const Relation &relation, const SiValues &values, const std::string &target,
                       double x0) {
    // Evaluates the residual at a trial target. If any evaluation fails, the polish gives up its
    // progress and returns the starting value with an infinite error.
    auto at = [&](double t) { return residual_sum_at(relation, values, target, t); };
    auto current = at(x0);
    if (!current)
        return {x0, kInf};
    double x = x0;
    double d = std::nan("");
    for (int step = 0; step < kPolishSteps; ++step) {
        // The step is relative to x: 2e-7 at x = 2. The floor keeps it above zero for an x near
        // zero, where the difference quotient would otherwise divide by zero.
        double h = std::max(std::abs(x), 1e-300) * 1e-7;
        auto up = at(x + h);
        auto down = at(x - h);
        if (!up || !down)
            return {x0, kInf};
        d = (up->value - down->value) / (2 * h);
        double f = current->value;
        // Once the residual is within twice its rounding bound, further steps would only follow
        // noise. A zero or non-finite slope gives no usable step.
        if (f == 0 || std::abs(f) <= 2 * current->bound || d == 0 || !std::isfinite(d))
            break;
        double x1 = x - f / d;
        // Steps above 0.1 percent of x are refused, 0.05 at x = 50. The polish may refine the root
        // the formula chose but must not jump to another one.
        if (!std::isfinite(x1) || std::abs(x1 - x) > 0.001 * std::max(std::abs(x), 1e-300))
            break;
        auto next = at(x1);
        if (!next)
            return {x0, kInf};
        // A step is kept only if it makes the residual strictly smaller, so x is never worse than
        // the start by this measure.
        if (std::abs(f) <= std::abs(next->value))
            break;
        x = x1;
        current = next;
    }
    if (d == 0 || !std::isfinite(d))
        return {x, kInf};
    // Turns the remaining residual and its rounding bound into an error in x through the slope. A
    // bound of 1e-12, a residual of 3e-12 and a slope of 2 give 2e-12.
    return {x, (current->bound + std::abs(current->value)) / std::abs(d)};
}

// A formula of a solved form with its value.
struct Pick {
    const ModelExpr *formula;
    Cx value;
};

// The form, or when it overflows its alternative or first finite variant; then the variant with the
// smallest relative error bound, and one whose order of magnitude is settled. Empty when the form is
// skipped (an evaluation error, or an overflow everywhere, which is classified here).
std::optional<Pick> pick_formula(const SolvedForm &f, const SiValues &values, std::string_view sign,
                                 Candidates &out) {
    auto z = eval_expr_complex(*f.form, values);
    // An evaluation error ends the form at once; the alternative and the variants are tried only
    // for a value that exists but is not finite.
    if (!z)
        return std::nullopt;
    Pick c{f.form.get(), *z};
    if (!finite(*z)) {
        std::optional<Pick> variant;
        for (const ModelExprPtr &w : f.variants) {
            auto wz = eval_expr_complex(*w, values);
            if (wz && finite(*wz)) {
                variant = Pick{w.get(), *wz};
                break;
            }
        }
        std::optional<Cx> alt_value;
        if (f.alt) {
            auto az = eval_expr_complex(*f.alt, values);
            if (az && finite(*az))
                alt_value = *az;
        }
        // The alternative takes precedence over a finite variant. Only when neither gives a finite
        // value is the overflow classified and the form dropped.
        if (alt_value) {
            c = Pick{f.alt.get(), *alt_value};
        } else if (variant) {
            c = *variant;
        } else {
            overflow_analysis(f, *z, values, sign, out);
            return std::nullopt;
        }
    }

    for (const ModelExprPtr &w : f.variants) {
        auto bw = eval_expr(*w, values);
        // Evaluated inside the loop because c may have been replaced by an earlier variant, and
        // each variant must beat the current best.
        auto bc = eval_expr(*c.formula, values);
        if (!bw || !bc)
            continue;
        double mag = cx_abs(c.value);
        // A zero value gets an infinite relative error, so a nonzero variant with a finite bound
        // replaces it. Otherwise a value of 1 with bound 1e-6 gives way to a variant of 1 with
        // bound 1e-12.
        double rc = mag > 0 ? bc->bound / mag : kInf;
        Cx wv{bw->re, bw->im};
        double wmag = cx_abs(wv);
        if (finite(wv) && wmag > 0 && bw->bound / wmag < rc)
            c = Pick{w.get(), wv}; // ties keep the earlier
    }

    // A settled order of magnitude outweighs a smaller error bound, so the choice just made is
    // replaced by the first settled variant with a finite value. If there is none, it stands.
    if (!expr_magnitude_certain(*c.formula, values)) {
        for (const ModelExprPtr &w : f.variants) {
            if (!expr_magnitude_certain(*w, values))
                continue;
            auto wz = eval_expr_complex(*w, values);
            if (wz && finite(*wz)) {
                c = Pick{w.get(), *wz};
                break;
            }
        }
    }
    return c;
}

// A zero or subnormal value whose true size is below the double range, or cannot be told, is
// recorded as such; true when the candidate is done with.
bool classify_tiny(const SolvedForm &f, const Pick &c, const SiValues &values, std::string_view sign,
                   Candidates &out) {
    double x = c.value.re;
    double y = c.value.im;
    // A subnormal number has already lost digits, so it is reported by its magnitude, about -310
    // for 1e-310, and not used as a result.
    if (y == 0 && x != 0 && std::fpclassify(x) == FP_SUBNORMAL) {
        out.out_of_range = model_math::log10(std::abs(x));
        return true;
    }
    if (x != 0 || y != 0)
        return false;
    // An underflow to zero hides the sign; a settled negative sign is refused as the wrong sign.
    if (sign == "positive" && expr_sign(*c.formula, values) == -1) {
        auto m = expr_log10_magnitude(*c.formula, values);
        if (m && *m < -307) {
            out.impossible_magnitude = std::pair{-1, *m};
            return true;
        }
    }
    // With log1p and no settled magnitude, the zero may come from cancellation and not from
    // underflow. Another settled formula of the same form can decide that for a positive target;
    // with no such formula the result is unreliable.
    if (!expr_magnitude_certain(*c.formula, values) && expr_has_log1p(*c.formula)) {
        const ModelExpr *certain = first_certain(f, values);
        if (!certain) {
            out.unreliable = true;
            return true;
        }
        if (sign == "positive") {
            auto m = expr_log10_magnitude(*certain, values);
            if (m && *m < -307) {
                out.out_of_range = *m;
            } else {
                out.unreliable = true;
            }
            return true;
        }
    }
    // A positive target cannot be zero, so a zero whose magnitude lies below -307 is an underflow.
    // For other targets zero may be the true answer, so it goes on as an ordinary candidate.
    if (sign == "positive") {
        auto m = expr_log10_magnitude(*c.formula, values);
        if (m && *m < -307) {
            out.out_of_range = *m;
            return true;
        }
    }
    return false;
}

// One solved form's candidate: chosen, refined, checked against the signs and the residual, admitted.
void consider_form(const Relation &relation, const SolvedForm &f, const std::string &target,
                   std::string_view sign, const SiValues &values, Candidates &out) {
    auto c = pick_formula(f, values, sign, out);
    if (!c || classify_tiny(f, *c, values, sign, out))
        return;
    double x = c->value.re;
    // An imaginary part this small is taken as rounding from complex intermediates and dropped.
    // The allowance is 5e-9 at x = 5 and never less than 1e-9.
    if (std::abs(c->value.im) > std::max(std::abs(x), 1.0) * 1e-9)
        return; // a complex value is no candidate

    auto bounded = eval_expr(*c->formula, values);
    double b0 = bounded ? bounded->bound : kInf;
    double error = kInf;
    if (x == 0) {
        // In the two zero cases the error stays infinite, so the bound stored at the end is the
        // formula's own. The polish is skipped because its step and limits are relative to x.
        x = 0; // a negative zero is stored as zero
    } else if (bounded && b0 >= std::abs(x)) {
        x = 0; // the value cannot be told from zero
    } else {
        Polished p = newton_polish(relation, values, target, x);
        x = p.x;
        error = p.error;
    }

    // Tested after the polish, which may still move the value, and before the residual, so that a
    // wrong sign can be named as the reason for the failure.
    if (violates_sign(sign, x)) {
        out.rejected.push_back(x);
        return;
    }
    SiValues trial = values;
    trial[target] = x;
    auto residual = relation_residual(relation, trial);
    if (!residual || !consistent(*residual))
        return;
    // Different solved forms can lead to the same root, which would otherwise be reported as
    // several values. With 2 already admitted, 2.000001 is dropped: the difference of 1e-6 is
    // within 2e-6.
    for (double y : out.admitted) {
        if (std::abs(x - y) <= 1e-6 * std::max(std::abs(y), 1.0))
            return;
    }
    out.admitted.push_back(x);
    // Takes the tighter of the polish error and the formula bound. A NaN is tested for first,
    // since std::min would let it through.
    out.bounds.push_back(std::isnan(error) ? b0 : std::min(error, b0));
}

std::string value_with_unit(double value, std::string_view unit) {
    std::string out = format_sig(value, 4);
    if (!unit.empty() && unit != "1")
        out += fmt::format(" {}", unit);
    return out;
}

} // namespace

// Returns the size of the summed terms and their rounding error, both relative to the terms, so
// the test does not depend on units. Terms 10 and -9.99 leave 0.01 on a scale of 19.99, about
// 5e-4. The result is empty when a term fails or is not finite.
std::optional<std::pair<double, double>> relation_residual(const Relation &relation, const SiValues &values) {
    Cx sum;
    double magnitudes = 0.0;
    double errors = 0.0;
    for (const ModelExprPtr &t : relation.residual_terms) {
        auto b = eval_expr(*t, values);
        if (!b || !std::isfinite(b->re) || !std::isfinite(b->im))
            return std::nullopt;
        sum.re += b->re;
        sum.im += b->im;
        magnitudes += cx_abs(b->re, b->im);
        errors += b->bound;
    }
    double bounded = 0.0;
    // These expressions do not enter the sum. They can only enlarge the scale, which makes the
    // relative residual smaller.
    for (const ModelExprPtr &t : relation.residual_bounded) {
        auto z = eval_expr_complex(*t, values);
        if (!z || !finite(*z))
            return std::nullopt;
        bounded += cx_abs(*z);
    }
    double scale = std::isnan(bounded) ? magnitudes : std::max(magnitudes, bounded);
    // When all terms are zero the equation holds exactly, and dividing by the scale would give
    // NaN.
    if (!(scale > 0))
        return std::pair{0.0, 0.0};
    return std::pair{cx_abs(sum) / scale, errors / scale};
}

// Checks the given signs, lets every solved form add its candidate, then classifies the whole. All
// forms are tried even after a success, since a second admissible root must be reported as several
// values. The failure marks count only when nothing was admitted.
RelationSolution solve_relation_for(const Relation &relation, const std::string &target,
                                    const SiValues &values) {
    using Kind = RelationSolution::Kind;
    for (const RelationSymbol &s : relation.symbols) {
        auto it = values.find(s.name);
        // Checked before solving, so that a wrong input is named directly and not blamed on the
        // target. Symbols without a value are passed over, and the first violation in symbol order
        // is reported.
        if (it != values.end() && violates_sign(s.sign, it->second)) {
            return RelationSolution::input_sign(s.name, it->second);
        }
    }
    const RelationSymbol *target_symbol = find_symbol(relation.symbols, target);
    std::string_view sign = target_symbol ? std::string_view(target_symbol->sign) : "any";
    auto forms = relation.forms.find(target);
    if (forms == relation.forms.end() || forms->second.empty())
        return RelationSolution::of(Kind::NoRealValue, target);

    Candidates c;
    for (const SolvedForm &f : forms->second)
        consider_form(relation, f, target, sign, values, c);

    if (c.admitted.size() == 1) {
        double x = c.admitted[0];
        double b = c.bounds[0];
        // A finite bound at least as large as the value means it cannot be told from zero: 3e-12
        // with bound 5e-12 becomes 0, or impossible for a positive target. An infinite bound is
        // passed on as solved, and solve_relation refuses it for lack of precision.
        if (b < std::abs(x) || !std::isfinite(b))
            return RelationSolution::solved(target, x, b);
        if (sign == "positive")
            return RelationSolution::with_values(Kind::Impossible, target, {0.0});
        return RelationSolution::solved(target, 0.0, b);
    }
    if (c.admitted.size() >= 2)
        return RelationSolution::with_values(Kind::Several, target, c.admitted);
    // From here the order sets the priority: a value outside the double range explains more than a
    // forbidden sign at such a size, then come lost digits, and last the plainly rejected values.
    if (c.out_of_range)
        return RelationSolution::out_of_range(target, *c.out_of_range);
    if (c.impossible_magnitude) {
        return RelationSolution::impossible_magnitude(target, c.impossible_magnitude->first,
                                                      c.impossible_magnitude->second);
    }
    if (c.unreliable)
        return RelationSolution::of(Kind::Unreliable, target);
    if (!c.rejected.empty())
        return RelationSolution::with_values(Kind::Impossible, target, c.rejected);
    return RelationSolution::of(Kind::NoRealValue, target);
}

// Returns the explanation for the user, or an empty string when the symbol is unknown or there is
// nothing to explain; refusal then uses its own wording.
std::string feasibility_message(const PackModel &model, const std::vector<RelationSymbol> &symbols,
                                const TextValues &given_texts, const RelationSolution &solution) {
    using Kind = RelationSolution::Kind;
    const RelationSymbol *s = find_symbol(symbols, solution.symbol);
    if (!s)
        return {};
    std::string label = symbol_label(*s);
    std::string unit = kind_si_unit(model, s->kind);
    // The unit "1" marks a dimensionless quantity and is not printed after a number.
    if (unit == "1")
        unit.clear();
    std::string unit_suffix = unit.empty() ? std::string() : " " + unit;
    std::string requirement = s->sign == "nonnegative" ? "zero or more"
                              : s->sign == "positive"  ? "greater than zero"
                                                       : "valid";
    const char *closing = "These inputs cannot all hold at once: check each value and its unit.";
    auto order = [](double m) { return whole_number_text(m); };
    switch (solution.kind) {
    case Kind::Solved:
        return {};
    case Kind::InputSign: {
        // Quotes the input as the user wrote it, so it can be recognised; the SI value is used
        // only when no text was kept.
        auto given = given_texts.find(s->name);
        return fmt::format(
            "{} ({}) must be {}, but it was given as {}. Check this input.", label, s->name, requirement,
            given != given_texts.end() ? given->second : value_with_unit(solution.value, unit));
    }
    case Kind::Impossible:
        if (solution.values.empty())
            return {};
        return fmt::format(
            "with these inputs, {} ({}) would come out as {}, which is impossible: it must be {}. {}", label,
            s->name, value_with_unit(solution.values[0], unit), requirement, closing);
    case Kind::NoRealValue:
        return fmt::format(
            "with these inputs, no real value of {} ({}) satisfies the formula (it would need, for "
            "example, the square root or logarithm of a negative number, or a division by zero). {}",
            label, s->name, closing);
    case Kind::Several: {
        std::vector<std::string> shown;
        for (double v : solution.values)
            shown.push_back(value_with_unit(v, unit));
        return fmt::format(
            "these inputs allow {} values of {} ({}): {}. The formula alone cannot choose between "
            "them; use a capability or a condition that tells them apart.",
            solution.values.size(), label, s->name, fmt::join(shown, ", "));
    }
    case Kind::OutOfRange:
        // The magnitude is a log10, so its sign tells the two cases apart: -320 is too small for a
        // double, 320 too large.
        if (solution.magnitude < 0) {
            return fmt::format(
                "with these inputs, {} ({}) comes out at about 1e{}{}, smaller than the smallest "
                "number this program can represent (about 1e-308): it is effectively zero.",
                label, s->name, order(solution.magnitude), unit_suffix);
        }
        return fmt::format(
            "with these inputs, {} ({}) comes out at about 1e{}{}, larger than the largest number "
            "this program can represent (about 1e308).",
            label, s->name, order(solution.magnitude), unit_suffix);
    case Kind::Unreliable:
        return fmt::format(
            "with these inputs {} ({}) cannot be computed reliably: nearly equal quantities cancel "
            "in the formula and no digit of the result survives in double precision. Check each "
            "value and its unit.",
            label, s->name);
    case Kind::ImpossibleMagnitude:
        // The magnitude carries no sign of its own, so the minus is put in front separately: sign
        // -1 with magnitude 320 reads as about -1e320.
        return fmt::format(
            "with these inputs, {} ({}) would come out at about {}1e{}{}, which is impossible: it "
            "must be {}. {}",
            label, s->name, solution.sign < 0 ? "-" : "", order(solution.magnitude), unit_suffix, requirement,
            closing);
    }
    return {};
}

} // namespace quvo
