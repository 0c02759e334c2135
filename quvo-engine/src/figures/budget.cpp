// The sampling budget of one figures request and the evaluation of the capability at changed inputs.
#include "figures/frame.hpp"
#include "model/engine.hpp"

#include <quvo/num_read.hpp>
#include <quvo/value.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>

namespace quvo {

namespace {

// The largest 64-bit value plays two parts: passed to set_work_limit it lifts the limit, and it is
// also where saturating sums stop, so an overflowing limit turns into no limit instead of a tiny
// wrapped number.
constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

std::uint64_t steady_micros() {
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(since).count());
}

// Holds a function pointer that is never null, because set_figure_clock swaps a null clock for
// steady_micros; figure_clock_now can therefore call it without a test.
std::atomic<FigureClock> g_clock{&steady_micros};

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
    std::uint64_t s;
    return __builtin_add_overflow(a, b, &s) ? kNoLimit : s;
}

bool clock_spent(const SampleBudget &b) {
    return b.clock && elapsed_us(b) >= kClockWindowUs;
}

// The remaining steps R.
std::uint64_t remaining_steps(const SampleBudget &b) {
    std::uint64_t t = step_total(b);
    return b.used >= t ? 0 : t - b.used;
}

// One solve under the per-solve step limit; none when the limit stopped it.
std::optional<Answer> limited_solve(SampleBudget &b, std::string_view key, const NamedInputs &inputs,
                                    const std::optional<std::string> &target) {
    // The step counter runs on across solves, so the cost of this one is the difference of two
    // readings, and the limit set below is the absolute count before + per, not per alone.
    std::uint64_t before = work_steps();
    // One solve may take an eighth of the whole step total or one and a half measured solves,
    // whichever is more, then no more than what remains and at least 1. With steps 2000 and cap
    // 120 and no given ms, the total is 360000, so the limit is max(45000, 3000) = 45000.
    std::uint64_t per = std::max(step_total(b) / 8, b.steps + b.steps / 2);
    per = std::max<std::uint64_t>(std::min(per, remaining_steps(b)), 1);
    Answer answer;
    {
        // The limit must not outlive this solve, even if the solve throws.
        struct LimitScope {
            explicit LimitScope(std::uint64_t limit) {
                set_work_limit(limit);
                clear_work_limit_hit();
            }
            ~LimitScope() { set_work_limit(kNoLimit); }
        } scope(saturating_add(before, per));
        answer = solve(*b.model, key, inputs, target, RefusalDetail::Bare);
    }
    std::uint64_t d = work_steps() - before;
    // Steps are charged even when the limit stopped the solve. The limited_steps and limited_count
    // pair gives sample_allowance its average cost for a solve.
    b.used = saturating_add(b.used, d);
    b.limited_steps = saturating_add(b.limited_steps, d);
    b.limited_count += 1;
    // The flag has to be copied before it is cleared; b.hit then lets a caller tell a solve
    // stopped by its limit from other empty results.
    b.hit = work_limit_hit();
    clear_work_limit_hit();
    if (b.hit)
        return std::nullopt;
    return answer;
}

} // namespace

// Returns the clock that was in place so a caller can put it back; passing null restores the
// steady clock.
FigureClock set_figure_clock(FigureClock clock) {
    return g_clock.exchange(clock ? clock : &steady_micros);
}

std::uint64_t figure_clock_now() {
    return g_clock.load()();
}

SampleBudget make_sample_budget(const PackModel &model, std::string key, std::optional<std::string> target,
                                std::optional<std::uint64_t> budget, double ms, bool ms_usable, bool clock) {
    SampleBudget b;
    b.start = figure_clock_now();
    b.model = &model;
    b.key = std::move(key);
    b.target = std::move(target);
    b.clock = clock;
    b.ms_given = ms_usable;
    // An unusable time is stored as 0, so ms must be read only behind ms_given, as step_total does
    // before dividing by it.
    b.ms = ms_usable ? ms : 0.0;
    // The default is 400 evaluations with the clock on and 120 without it, and whatever is asked
    // for ends up between 1 and 400.
    b.cap = std::max<std::uint64_t>(std::min<std::uint64_t>(budget.value_or(clock ? 400 : 120), 400), 1);
    return b;
}

void budget_know_steps(SampleBudget &b, std::uint64_t steps) {
    b.steps_known = true;
    // The floor of 2000 keeps very cheap solves from giving a tiny step total, and keeps steps
    // nonzero where sample_allowance divides by it.
    b.steps = std::max<std::uint64_t>(steps, 2000);
}

void budget_know_prior_time(SampleBudget &b, std::uint64_t micros) {
    // Moving the start back makes earlier work count as elapsed time. Clamping to start keeps the
    // unsigned subtraction from wrapping, and prior_us records the amount really moved.
    b.prior_us = std::min(micros, b.start);
    b.start -= b.prior_us;
}

std::uint64_t evaluation_limit(const SampleBudget &b) {
    // For solves of 20000 steps or more with a given time, the count rises to 400 and the step
    // total becomes the tighter bound for slow ones.
    return b.ms_given && b.steps_known && b.steps >= 20000 ? 400 : b.cap;
}

std::uint64_t step_total(const SampleBudget &b) {
    // Zero here means not measured, not exhausted, so callers test steps_known before they compare
    // used with the total.
    if (!b.steps_known)
        return 0;
    // The given time sets how many measured solves fit: at ms = 3 it is 450 / 3 = 150 times steps,
    // and below 1.125 the factor stays at 400.
    if (b.ms_given)
        return saturating_u64(std::min(450.0 / b.ms, 400.0) * static_cast<double>(b.steps));
    // Without a given time the total is one and a half times steps times cap. The tripled product
    // saturates before the halving, so overflow yields a huge total and not a small one.
    std::uint64_t product;
    if (__builtin_mul_overflow(b.steps, b.cap, &product) || __builtin_mul_overflow(product, 3, &product))
        product = kNoLimit;
    return product / 2;
}

std::uint64_t elapsed_us(const SampleBudget &b) {
    std::uint64_t now = figure_clock_now();
    // A clock reading behind the start counts as no time passed, where plain unsigned subtraction
    // would give an enormous value.
    return now < b.start ? 0 : now - b.start;
}

// Spends one evaluation and returns an answer only when its outcome is SOLVED. The evaluation
// count, the step total and the clock are tested first, and a refusal there costs nothing.
std::optional<Answer> evaluate_at(SampleBudget &b, const NamedInputs &inputs) {
    b.hit = false;
    if (b.made >= evaluation_limit(b))
        return std::nullopt;
    if (b.steps_known && b.used >= step_total(b))
        return std::nullopt;
    if (clock_spent(b))
        return std::nullopt;
    b.made += 1;
    std::optional<Answer> answer;
    // The first evaluation runs without a step limit and becomes the measure for all later ones.
    // It is charged at the floored value, so a solve of 500 steps counts as 2000.
    if (!b.steps_known) {
        std::uint64_t before = work_steps();
        answer = solve(*b.model, b.key, inputs, b.target, RefusalDetail::Bare);
        budget_know_steps(b, work_steps() - before);
        b.used = b.steps;
    } else {
        answer = limited_solve(b, b.key, inputs, b.target);
    }
    if (!answer || answer->outcome != "SOLVED")
        return std::nullopt;
    return answer;
}

// Unlike evaluate_at, this does not raise made or test the evaluation limit, and it hands back the
// answer whatever its outcome.
std::optional<Answer> budget_solve(SampleBudget &b, std::string_view key, const NamedInputs &inputs,
                                   const std::optional<std::string> &target) {
    b.hit = false;
    if (b.steps_known && b.used >= step_total(b))
        return std::nullopt;
    if (clock_spent(b))
        return std::nullopt;
    if (!b.steps_known) {
        // Never reached from the dispatcher, which measures a solve first; without a measure there is
        // nothing to limit by.
        return solve(*b.model, key, inputs, target, RefusalDetail::Bare);
    }
    return limited_solve(b, key, inputs, target);
}

bool budget_allows(const SampleBudget &b) {
    if (b.made >= evaluation_limit(b))
        return false;
    if (b.steps_known && b.used >= step_total(b))
        return false;
    return !clock_spent(b);
}

std::uint64_t sample_allowance(const SampleBudget &b) {
    std::uint64_t limit = evaluation_limit(b);
    std::uint64_t n = b.made >= limit ? 0 : limit - b.made;
    if (b.steps_known) {
        // Once limited solves have run, their average cost replaces the first measure, so the
        // estimate follows the inputs actually tried.
        std::uint64_t per =
            b.limited_count > 0 ? std::max<std::uint64_t>(b.limited_steps / b.limited_count, 1) : b.steps;
        n = std::min(n, remaining_steps(b) / per);
    }
    if (b.clock) {
        std::uint64_t e = elapsed_us(b);
        if (e >= kClockWindowUs)
            return 0;
        // A cached solve counts as one evaluation made, as the solve of a fresh request does.
        const std::uint64_t made = b.made + (b.prior_us > 0 ? 1 : 0);
        // Time lowers the estimate only when something has been made to average over. Both
        // divisors are held at 1 or more, so very fast solves cannot cause a division by zero.
        if (made > 0) {
            std::uint64_t per_us = std::max<std::uint64_t>(e / made, 1);
            n = std::min(n, (kClockWindowUs - e) / per_us);
        }
    }
    return n;
}

NamedInputs inputs_with_text(const NamedInputs &inputs, std::string_view name, std::string_view text) {
    // Works on a clone, so the request's own inputs stay as they were for the next sample; a name
    // that is not found gives an unchanged copy.
    NamedInputs out = clone_inputs(inputs);
    for (auto &[n, value] : out) {
        if (n == name) {
            value = InputValue::from_text(std::string(text));
            break;
        }
    }
    return out;
}

} // namespace quvo
