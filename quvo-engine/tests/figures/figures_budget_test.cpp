// The sampling budget: evaluation cap, step total, per-solve step limit, the clock window and allowances.
#include "figures/frame.hpp"
#include "figures_stub.hpp"

#include <quvo/value.hpp>

#include <gtest/gtest.h>

#include <limits>

namespace quvo {
namespace {

using testing::fake_now;
using testing::stub;
using testing::stub_model;

constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

class Budget : public testing::StubFixture {
protected:
    SampleBudget make(std::optional<std::uint64_t> budget, bool clock, double ms = 0,
                      bool ms_usable = false) {
        return make_sample_budget(stub_model(), "alias_frequency", std::nullopt, budget, ms, ms_usable,
                                  clock);
    }
};

// The request's budget caps evaluations at 1..400; without one the clock decides 400 or 120.
TEST_F(Budget, EvaluationCap) {
    struct Row {
        const char *name;
        std::optional<std::uint64_t> budget;
        bool clock;
        std::uint64_t cap;
    };
    const Row rows[] = {{"none, clock on", std::nullopt, true, 400},
                        {"none, clock off", std::nullopt, false, 120},
                        {"zero", 0, true, 1},
                        {"above the cap", 1000, false, 400},
                        {"small", 5, true, 5}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(make(row.budget, row.clock).cap, row.cap);
    }
}

// The step total comes from one solve's steps: 1.5 × cap of them, or the time the request states.
TEST_F(Budget, StepTotal) {
    SampleBudget b = make(std::nullopt, true);
    budget_know_steps(b, 10);
    EXPECT_EQ(b.steps, 2000u);
    EXPECT_EQ(step_total(b), 1'200'000u);

    SampleBudget timed = make(std::nullopt, true, 1.125, true);
    budget_know_steps(timed, 2000);
    EXPECT_EQ(step_total(timed), 800'000u);

    // A stated time with a costly solve allows 400 evaluations whatever the cap.
    SampleBudget costly = make(5, true, 10, true);
    budget_know_steps(costly, 20000);
    EXPECT_EQ(evaluation_limit(costly), 400u);
    EXPECT_EQ(step_total(costly), 900'000u);
    budget_know_steps(costly, 19999);
    EXPECT_EQ(evaluation_limit(costly), 5u);

    // An overflowing product saturates before the halving.
    SampleBudget huge = make(std::nullopt, true);
    budget_know_steps(huge, kNoLimit / 2);
    EXPECT_EQ(step_total(huge), kNoLimit / 2);
}

// Each limited solve may use at most max(T / 8, 1.5 × steps); one that needs more returns none but counts.
TEST_F(Budget, PerSolveLimit) {
    SampleBudget b = make(std::nullopt, true);
    budget_know_steps(b, 2000);
    stub().steps = 140'000;
    EXPECT_TRUE(evaluate_at(b, testing::StubFixture::alias_inputs()).has_value());
    EXPECT_FALSE(b.hit);
    std::uint64_t used = b.used;
    EXPECT_GE(used, 140'000u);

    stub().steps = 150'001;
    EXPECT_FALSE(evaluate_at(b, testing::StubFixture::alias_inputs()).has_value());
    EXPECT_TRUE(b.hit);
    EXPECT_EQ(b.made, 2u);
    EXPECT_EQ(b.limited_count, 2u);
    EXPECT_GT(b.used, used + 150'000u);
    EXPECT_EQ(work_limit(), kNoLimit);
    EXPECT_FALSE(work_limit_hit());
}

// Without a cached answer the first evaluation runs unlimited and measures the steps, at least 2000.
TEST_F(Budget, FirstEvaluationMeasures) {
    SampleBudget b = make(std::nullopt, false);
    stub().steps = 10;
    ASSERT_TRUE(evaluate_at(b, testing::StubFixture::alias_inputs()).has_value());
    EXPECT_TRUE(b.steps_known);
    EXPECT_EQ(b.steps, 2000u);
    EXPECT_EQ(b.used, 2000u);
    EXPECT_EQ(b.limited_count, 0u);

    SampleBudget big = make(std::nullopt, false);
    stub().steps = 500'000;
    ASSERT_TRUE(evaluate_at(big, testing::StubFixture::alias_inputs()).has_value());
    EXPECT_GE(big.steps, 500'000u);
}

// A spent budget refuses at once without solving: by count, by steps, by the clock.
TEST_F(Budget, Refusals) {
    SampleBudget counted = make(1, false);
    ASSERT_TRUE(evaluate_at(counted, testing::StubFixture::alias_inputs()).has_value());
    int calls = stub().calls;
    EXPECT_FALSE(evaluate_at(counted, testing::StubFixture::alias_inputs()).has_value());
    EXPECT_EQ(stub().calls, calls);

    SampleBudget stepped = make(std::nullopt, false);
    budget_know_steps(stepped, 2000);
    stepped.used = step_total(stepped);
    EXPECT_FALSE(evaluate_at(stepped, testing::StubFixture::alias_inputs()).has_value());
    EXPECT_EQ(stub().calls, calls);
    EXPECT_EQ(stepped.made, 0u);

    SampleBudget timed = make(std::nullopt, true);
    fake_now() += 250'000;
    EXPECT_FALSE(evaluate_at(timed, testing::StubFixture::alias_inputs()).has_value());
    EXPECT_EQ(stub().calls, calls);

    // A clock that reads earlier than the start never stops an evaluation.
    fake_now() -= 500'000;
    EXPECT_EQ(elapsed_us(timed), 0u);
    EXPECT_TRUE(evaluate_at(timed, testing::StubFixture::alias_inputs()).has_value());

    // An answer that is not SOLVED is none, and still counts.
    SampleBudget refused = make(std::nullopt, false);
    EXPECT_FALSE(evaluate_at(refused, testing::StubFixture::alias_inputs(7000, -1)).has_value());
    EXPECT_EQ(refused.made, 1u);
}

// The allowance: what the count, the remaining steps and the remaining time still permit.
TEST_F(Budget, Allowance) {
    SampleBudget b = make(std::nullopt, true);
    budget_know_steps(b, 2000);
    EXPECT_EQ(sample_allowance(b), 400u); // R / steps = 600
    b.used = 1'200'000 - 3 * 2000;
    EXPECT_EQ(sample_allowance(b), 3u);
    b.used = 0;
    b.made = 10;
    fake_now() += 249'999;
    EXPECT_EQ(sample_allowance(b), 0u); // 24,999 µs each, 1 µs left
    fake_now() -= 200'000;
    EXPECT_EQ(sample_allowance(b), 40u); // 4,999 µs each, 200,001 µs left
    fake_now() += 200'001;
    EXPECT_EQ(sample_allowance(b), 0u);

    SampleBudget off = make(std::nullopt, false);
    fake_now() += 10'000'000;
    EXPECT_EQ(sample_allowance(off), 120u);
}

// A cached answer's solve took its time before the budget: the clock window opens when that solve began
// and the solve counts as one evaluation's time, so a cache hit plans no more than a fresh solve would.
TEST_F(Budget, CachedSolveTime) {
    fake_now() = 1'000'000;
    SampleBudget hit = make(std::nullopt, true);
    budget_know_steps(hit, 2000);
    budget_know_prior_time(hit, 50'000);
    EXPECT_EQ(elapsed_us(hit), 50'000u);
    EXPECT_EQ(sample_allowance(hit), 4u); // 50,000 µs a solve, 200,000 µs left
    fake_now() += 200'000;
    EXPECT_EQ(sample_allowance(hit), 0u);
    EXPECT_FALSE(budget_allows(hit));

    // The same request solved afresh: one evaluation of 50,000 µs.
    fake_now() = 1'000'000;
    SampleBudget miss = make(std::nullopt, true);
    budget_know_steps(miss, 2000);
    miss.made = 1;
    fake_now() += 50'000;
    EXPECT_EQ(sample_allowance(miss), 4u); // what the hit plans
    // A solve longer than the clock of the figures thread began before its start counts only so far.
    fake_now() = 10'000;
    SampleBudget early = make(std::nullopt, true);
    budget_know_prior_time(early, 50'000);
    EXPECT_EQ(early.start, 0u);
}

// The nested solves of a pack's builder share the budget's steps and clock, not its count.
TEST_F(Budget, NestedSolvesShareStepsAndTime) {
    SampleBudget b = make(1, true);
    budget_know_steps(b, 2000);
    b.made = 1;
    EXPECT_TRUE(budget_solve(b, "alias_frequency", testing::StubFixture::alias_inputs(), std::nullopt));
    EXPECT_EQ(b.made, 1u);
    EXPECT_EQ(b.limited_count, 1u);
    b.used = step_total(b);
    int calls = stub().calls;
    EXPECT_FALSE(budget_solve(b, "alias_frequency", testing::StubFixture::alias_inputs(), std::nullopt));
    EXPECT_EQ(stub().calls, calls);
    b.used = 0;
    fake_now() += 250'000;
    EXPECT_FALSE(budget_solve(b, "alias_frequency", testing::StubFixture::alias_inputs(), std::nullopt));
    EXPECT_EQ(stub().calls, calls);
}

// A changed inputs list: the named input becomes a text; an absent name adds nothing.
TEST(InputsWithText, ReplacesOnlyTheNamed) {
    NamedInputs in = {{"a", InputValue::from_int(1)}, {"b", InputValue::from_float(2.5)}};
    NamedInputs out = inputs_with_text(in, "b", "low");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(out[0].second.is_int());
    ASSERT_TRUE(out[1].second.is_text());
    EXPECT_EQ(out[1].second.text(), "low");
    NamedInputs same = inputs_with_text(in, "c", "x");
    ASSERT_EQ(same.size(), 2u);
    EXPECT_TRUE(same[1].second.is_float());
}

} // namespace
} // namespace quvo
