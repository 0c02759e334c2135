/*
 * Checks how runtime values compare: equality, identity, the total order used for sorting, < and
 * <=, and the exact comparisons of mixed numbers. Tables pair two operands with an expected
 * outcome, and small helpers turn orderings and failures into text so that both fit one column.
 * The remaining tests build cyclic, heavily shared or large data to check that comparisons end
 * with the right answer. The work counter is process-wide state for these tests, so the one that
 * lowers its limit restores it before it ends.
 */
#include "py_ops_test_util.hpp"

#include <gtest/gtest.h>

using namespace quvo;
using namespace quvo::test;

namespace {

// A case whose outcome is a plain bool, shared by the equality and identity tables, where the
// functions under test cannot report an error.
struct PairRow {
    const char *name;
    Value a, b;
    bool expected;
};

// Gives an error as ! plus its debug text, so it can never be mistaken for an ordering. A
// weak_ordering has no unordered value, so whatever is neither less nor greater must be equal.
std::string show_order(const PyResultOf<std::weak_ordering> &r) {
    if (!r)
        return "!" + r.error().debug_text();
    if (*r == std::weak_ordering::less)
        return "less";
    if (*r == std::weak_ordering::greater)
        return "greater";
    return "equal";
}

// Keeps a refused comparison apart from a false one, a difference the NaN rows depend on.
std::string show_bool(const PyResultOf<bool> &r) {
    if (!r)
        return "!" + r.error().debug_text();
    return *r ? "true" : "false";
}

} // namespace

// Numbers of every kind are equal by value; NaN never; containers element by element.
TEST(Eq, Table) {
    const Value nan = F(kNan);
    const Value lst = L({I(1), I(2)});
    // Mixed kinds must compare by exact value. The double 0.1 is slightly above 1/10, so it
    // differs from Fraction(1, 10), while 0.5 is exactly 1/2. 2**63-1 would turn into 2.0**63 if
    // converted to a double first, and 2**1100 has no finite double at all, yet must give a plain
    // false against inf.
    PairRow rows[] = {
        {"1 == 1.0", I(1), F(1.0), true},
        {"True == 1", B(true), I(1), true},
        {"1 == Fraction(1)", I(1), Q(1, 1), true},
        {"0.1 != Fraction(1,10)", F(0.1), Q(1, 10), false},
        {"Fraction(1,2) == 0.5", Q(1, 2), F(0.5), true},
        {"2**70 == 2.0**70", Pow2(70), F(1180591620717411303424.0), true},
        // Exact: 2**53 + 1 is not the double 2**53, so Dict keys and Set members stay apart.
        {"2**53+1 != 2.0**53", I(9007199254740993), F(9007199254740992.0), false},
        {"2.0**53 != 2**53+1", F(9007199254740992.0), I(9007199254740993), false},
        {"2**63-1 != 2.0**63", I(std::numeric_limits<std::int64_t>::max()), F(9223372036854775808.0), false},
        {"nan != nan", nan, nan, false},
        {"-0.0 == 0", F(-0.0), I(0), true},
        {"complex(1, 0) == 1", C(1, 0), I(1), true},
        {"complex(1, 1) != 1", C(1, 1), I(1), false},
        {"1j != 'a'", C(0, 1), S("a"), false},
        {"[1, 2] != (1, 2)", lst, T({I(1), I(2)}), false},
        {"[1, 2] == [1.0, True + 1]", lst, L({F(1.0), I(2)}), true},
        {"list is itself", lst, lst, true},
        {"(1, [2]) == (1, [2])", T({I(1), L({I(2)})}), T({I(1), L({I(2)})}), true},
        {"{1, 2} == {2, 1}", Set({I(1), I(2)}), Set({I(2), I(1)}), true},
        {"{1, 2} != {1}", Set({I(1), I(2)}), Set({I(1)}), false},
        {"dicts in other orders", D({{S("a"), I(1)}, {S("b"), I(2)}}), D({{S("b"), I(2)}, {S("a"), I(1)}}),
         true},
        {"dicts with other values", D({{S("a"), I(1)}}), D({{S("a"), I(2)}}), false},
        {"'abc' == 'abc'", S("abc"), S("abc"), true},
        {"'1' != 1", S("1"), I(1), false},
        {"None == None", None(), None(), true},
        {"None != 0", None(), I(0), false},
        {"2**64 != 'x'", Pow2(64), S("x"), false},
        {"Fraction != inf", Q(1, 2), F(kInf), false},
        {"complex(2.0**70, 0) == 2**70", C(1180591620717411303424.0, 0), Pow2(70), true},
        {"Fraction(1,2) == 0.5+0j", Q(1, 2), C(0.5, 0), true},
        {"2**1100 != inf", Pow2(1100), F(kInf), false},
        {"1j != 2**1100 (no float value)", C(0, 1), Pow2(1100), false},
        {"False == -0.0", B(false), F(-0.0), true},
        {"set() != []", Set({}), L({}), false},
        {"{} == {}", D({}), D({}), true},
        {"{1: [1]} == {1: [1.0]}", D({{I(1), L({I(1)})}}), D({{I(1), L({F(1.0)})}}), true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(py_eq(row.a, row.b), row.expected);
        // Each pair is also tried with the operands swapped, because equality has to be symmetric
        // whichever kind stands on the left.
        EXPECT_EQ(py_eq(row.b, row.a), row.expected);
    }
}

// A list that holds itself compares without exhausting the stack.
TEST(Eq, SelfHoldingList) {
    Value a = L({});
    // The pushed value shares its body with a, so the list now contains itself. A second list of
    // the same shape has its own body, so identity cannot settle the comparison at the top.
    a.list().items.push_back(a);
    Value b = L({});
    b.list().items.push_back(b);
    // py_eq returns a bare bool and has no way to report that it gave up, so the answer is false.
    // py_cmp can report it, and does so with an error.
    EXPECT_FALSE(py_eq(a, b));
    EXPECT_FALSE(py_cmp(a, b).has_value());
    a.list().items.clear(); // break the cycles so the lists are freed
    b.list().items.clear();
}

// Sets and lists that hold each other, two ways to go at every level, end without walking every path.
TEST(Eq, CyclesThroughSetsEnd) {
    auto build = [] {
        Value s = Set({});
        Value first = L({s}), second = L({s, I(1)});
        // The lists need s before its members exist, so the Set starts empty and is filled through
        // its shared body. Both members then lead back to s, which doubles the possible paths at
        // every level.
        s.set().items = {first, second};
        return s;
    };
    Value a = build(), b = build();
    EXPECT_FALSE(py_eq(a, b));
    // value() requires a result, so py_le has to answer false here and not fail.
    EXPECT_FALSE(py_le(a, b).value());
    for (Value *v : {&a, &b})
        v->set().items.clear(); // break the cycles so the bodies are freed
}

// Identity: small Ints, None and Bools by value, containers and Strs by body, everything else never.
TEST(Is, Table) {
    // One value used on both sides of a row shares its body, while two separate calls with the
    // same content do not. That is the difference between the same and equal rows.
    const Value s = S("x");
    const Value l = L({});
    // The rows mark both ends of the range in which equal Ints count as identical, as in CPython:
    // -5 and 256 are inside, -6 and 257 outside. True and 1 are equal but of different kinds, so
    // they are not identical.
    PairRow rows[] = {
        {"256 is 256", I(256), I(256), true},
        {"257 is not 257", I(257), I(257), false},
        {"-5 is -5", I(-5), I(-5), true},
        {"-6 is not -6", I(-6), I(-6), false},
        {"None is None", None(), None(), true},
        {"True is True", B(true), B(true), true},
        {"True is not 1", B(true), I(1), false},
        {"same Str", s, s, true},
        {"equal Strs", S("x"), S("x"), false},
        {"same List", l, l, true},
        {"equal Lists", L({}), L({}), false},
        {"a Float is not itself", F(1.0), F(1.0), false},
        {"a BigInt is not itself", Pow2(64), Pow2(64), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(py_is(row.a, row.b), row.expected);
    }
}

// The total order of sorting, with its failures.
TEST(Cmp, Table) {
    // Sequences are decided by their first unequal pair: (0, 'a') against (1, 2) ends at 0 < 1 and
    // never compares 'a' with 2, whereas (1, 'a') against (1, 2) does and fails. A sequence that
    // is a prefix of the other is less. Strings go by bytes, so 0xC3, the first byte of the
    // accented letter, beats 'z' at 0x7A. The message depends on the kinds: a BigInt against a Str
    // is worded differently from an Int against a Str.
    struct Row {
        const char *name;
        Value a, b;
        const char *expected;
    } rows[] = {
        {"1 < 2", I(1), I(2), "less"},
        {"True == 1", B(true), I(1), "equal"},
        {"1 < 1.5", I(1), F(1.5), "less"},
        {"2**53+1 > 2.0**53", I(9007199254740993), F(9007199254740992.0), "greater"},
        {"-0.0 == 0.0", F(-0.0), F(0.0), "equal"},
        {"nan", F(kNan), F(1.0), "!Unsupported(\"nan\")"},
        {"2**100 < inf", Pow2(100), F(kInf), "less"},
        {"2**100 > -inf", Pow2(100), F(-kInf), "greater"},
        {"2**100 vs nan", Pow2(100), F(kNan), "!Unsupported(\"nan\")"},
        {"Fraction(1,3) < 0.5", Q(1, 3), F(0.5), "less"},
        {"Fraction(1,10) < 0.1", Q(1, 10), F(0.1), "less"},
        {"2**64 vs 'a'", Pow2(64), S("a"), "!Type(\"unsupported operand for <\")"},
        {"1 vs 'a'", I(1), S("a"), "!Type(\"'<' not supported\")"},
        {"1.5 vs 'a'", F(1.5), S("a"), "!Type(\"'<' not supported\")"},
        {"'abc' < 'abd'", S("abc"), S("abd"), "less"},
        {"'ab' < 'abc'", S("ab"), S("abc"), "less"},
        {"'\\xe9' > 'z' by bytes", S("\xc3\xa9"), S("z"), "greater"},
        {"(1, 2) < (1, 3)", T({I(1), I(2)}), T({I(1), I(3)}), "less"},
        {"[1] < [1, 0]", L({I(1)}), L({I(1), I(0)}), "less"},
        {"(1, 'a') vs (1, 2)", T({I(1), S("a")}), T({I(1), I(2)}), "!Type(\"'<' not supported\")"},
        {"(0, 'a') < (1, 2)", T({I(0), S("a")}), T({I(1), I(2)}), "less"},
        {"[1] vs (1,)", L({I(1)}), T({I(1)}), "!Type(\"'<' not supported\")"},
        {"dicts", D({}), D({}), "!Type(\"'<' not supported\")"},
        {"sets", Set({}), Set({}), "!Type(\"'<' not supported\")"},
        {"None", None(), None(), "!Type(\"'<' not supported\")"},
        {"1j vs 1j", C(0, 1), C(0, 1), "!Type(\"'<' not supported\")"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(show_order(py_cmp(row.a, row.b)), row.expected);
    }
}

// < and <=: subset relations on Sets, NaN false without failure on small numbers.
TEST(Lt, Table) {
    using Fn = PyResultOf<bool> (*)(const Value &, const Value &);
    // < and <= have a row of their own for NaN, since both are false against it and neither can be
    // derived by negating the other. The leniency covers Int and Float operands only: with a
    // BigInt or a Fraction on either side, NaN is an error. On Sets <= means subset and < a proper
    // subset, so {1,2} < {1,2} is false, and a List on the other side is refused.
    struct Row {
        const char *name;
        Fn fn;
        Value a, b;
        const char *expected;
    } rows[] = {
        {"{1,2} < {1,2,3}", py_lt, Set({I(1), I(2)}), Set({I(1), I(2), I(3)}), "true"},
        {"{1,2} < {1,2}", py_lt, Set({I(1), I(2)}), Set({I(1), I(2)}), "false"},
        {"{1,2} <= {1,2}", py_le, Set({I(1), I(2)}), Set({I(1), I(2)}), "true"},
        {"{1,3} <= {1,2}", py_le, Set({I(1), I(3)}), Set({I(1), I(2)}), "false"},
        {"{1} < [1]", py_lt, Set({I(1)}), L({I(1)}), "!Type(\"unsupported operand for <\")"},
        {"[1] <= {1}", py_le, L({I(1)}), Set({I(1)}), "!Type(\"unsupported operand for <=\")"},
        {"1 < nan", py_lt, I(1), F(kNan), "false"},
        {"nan <= 1", py_le, F(kNan), I(1), "false"},
        {"2**100 < nan", py_lt, Pow2(100), F(kNan), "!Unsupported(\"nan\")"},
        {"2**100 < inf", py_lt, Pow2(100), F(kInf), "true"},
        {"2**53+1 < 2.0**53", py_lt, I(9007199254740993), F(9007199254740992.0), "false"},
        {"2.0**53 < 2**53+1", py_lt, F(9007199254740992.0), I(9007199254740993), "true"},
        {"2**53+1 <= 2.0**53", py_le, I(9007199254740993), F(9007199254740992.0), "false"},
        {"1 <= True", py_le, I(1), B(true), "true"},
        {"2**64 <= 2**64", py_le, Pow2(64), Pow2(64), "true"},
        {"1.5 <= 2**64", py_le, F(1.5), Pow2(64), "true"},
        {"'a' < 'b'", py_lt, S("a"), S("b"), "true"},
        {"'a' < 1", py_lt, S("a"), I(1), "!Type(\"'<' not supported\")"},
        {"Fraction(1,2) <= 0.5", py_le, Q(1, 2), F(0.5), "true"},
        {"True <= 1.0", py_le, B(true), F(1.0), "true"},
        {"2.0**53 <= 2**53+1", py_le, F(9007199254740992.0), I(9007199254740993), "true"},
        {"nan < 2**100", py_lt, F(kNan), Pow2(100), "!Unsupported(\"nan\")"},
        {"nan <= 2**100", py_le, F(kNan), Pow2(100), "!Unsupported(\"nan\")"},
        {"2**100 <= inf", py_le, Pow2(100), F(kInf), "true"},
        {"Fraction(1,2) <= nan", py_le, Q(1, 2), F(kNan), "!Unsupported(\"nan\")"},
        // Elements go through the total order, so a NaN inside a list is refused, not false.
        {"[1] < [nan]", py_lt, L({I(1)}), L({F(kNan)}), "!Unsupported(\"nan\")"},
        {"() <= ()", py_le, T({}), T({}), "true"},
        {"'a' < 'a'", py_lt, S("a"), S("a"), "false"},
        {"None <= None", py_le, None(), None(), "!Type(\"'<' not supported\")"},
        {"1 < 1j", py_lt, I(1), C(1, 0), "!Type(\"'<' not supported\")"},
        {"Fraction(1,2) < 1j", py_lt, Q(1, 2), C(1, 0), "!Type(\"unsupported operand for <\")"},
        {"'a' < Fraction(1,2)", py_lt, S("a"), Q(1, 2), "!Type(\"unsupported operand for <\")"},
        {"nan < 'a'", py_lt, F(kNan), S("a"), "!Type(\"'<' not supported\")"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(show_bool(row.fn(row.a, row.b)), row.expected);
    }
}

// < and <= count one step each, and fail at the limit before comparing.
TEST(Lt, WorkSteps) {
    // The counter may already hold steps from earlier tests, so only differences from this reading
    // are checked.
    const std::uint64_t before = work_steps();
    (void)py_lt(I(1), I(2));
    (void)py_le(S("a"), I(2));
    // The second call compares a Str with an Int and fails, yet it still counts as one step.
    EXPECT_EQ(work_steps() - before, 2u);
    (void)py_cmp(I(1), I(2));
    (void)py_eq(I(1), I(2));
    // py_cmp and py_eq add no steps, so the difference is still 2.
    EXPECT_EQ(work_steps() - before, 2u);
    // With the limit set to the number of steps already taken, the next counted comparison is one
    // too many.
    set_work_limit(work_steps());
    EXPECT_EQ(show_bool(py_lt(I(1), I(2))), "!Unsupported(\"work limit\")");
    // Both the limit and the flag recording the hit outlive this test. Without the reset, later
    // comparisons in the same process would keep failing.
    set_work_limit(std::numeric_limits<std::uint64_t>::max());
    clear_work_limit_hit();
}

// Exact comparison of mixed numbers: infinities first, NaN unordered, non-numbers refused.
TEST(ExactNumCmp, Table) {
    // A partial order is needed here because NaN against a number is a valid outcome, unordered,
    // and not an error. The last row shows that NaN does not cut the check short: None is still
    // refused as a non-number.
    struct Row {
        const char *name;
        Value a, b;
        const char *expected;
    } rows[] = {
        {"2**64 vs 2.0**64", Pow2(64), F(18446744073709551616.0), "equal"},
        {"2**64+1 vs 2.0**64", py_add(Pow2(64), I(1)).value(), F(18446744073709551616.0), "greater"},
        {"-inf vs Fraction", F(-kInf), Q(1, 2), "less"},
        {"nan vs Fraction", F(kNan), Q(1, 2), "unordered"},
        {"Fraction vs None", Q(1, 2), None(), "!Type(\"unsupported operand for <\")"},
        {"nan vs None still converts None", F(kNan), None(), "!Type(\"unsupported operand for <\")"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto r = exact_num_cmp(row.a, row.b);
        // NaN compares as none of less, greater or equivalent, so it falls through to the last
        // branch.
        std::string got = !r                                        ? "!" + r.error().debug_text()
                          : *r == std::partial_ordering::less       ? "less"
                          : *r == std::partial_ordering::greater    ? "greater"
                          : *r == std::partial_ordering::equivalent ? "equal"
                                                                    : "unordered";
        EXPECT_EQ(got, row.expected);
    }
}

// An Int against a double is compared exactly, also beyond 2**53 and at the ends of the Int range.
TEST(IntFloatCmp, Table) {
    // Converting the integer to a double first would make several rows come out equal: 2**63-1
    // rounds up to 2**63, and 2**62+1 rounds down to 2**62. Cutting the double down to an integer
    // is not enough either: 5.5 and -5.5 would become 5 and -5, so the fraction has to decide,
    // giving less for 5 and greater for -5. The lowest Int is exactly -2**63 and must be equal.
    struct Row {
        std::int64_t i;
        double f;
        const char *expected;
    } rows[] = {
        {9223372036854775807, 9223372036854775808.0, "less"},
        {std::numeric_limits<std::int64_t>::min(), -9223372036854775808.0, "equal"},
        {9007199254740993, 9007199254740994.0, "less"},
        {-9007199254740993, -9007199254740992.0, "less"},
        {1152921504606846976, 1152921504606846976.0, "equal"},
        {9007199254740992, 9007199254740992.0, "equal"},
        {5, 5.5, "less"},
        {-5, -5.5, "greater"},
        {4611686018427387905, 4611686018427387904.0, "greater"},
        {std::numeric_limits<std::int64_t>::min(), -1e300, "greater"},
        {3, kInf, "less"},
        {3, -kInf, "greater"},
        {3, kNan, "unordered"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::to_string(row.i) + " vs " + std::to_string(row.f));
        const auto o = int_float_cmp(row.i, row.f);
        const char *got = o == std::partial_ordering::less         ? "less"
                          : o == std::partial_ordering::greater    ? "greater"
                          : o == std::partial_ordering::equivalent ? "equal"
                                                                   : "unordered";
        // Both sides are C strings, so their text has to be compared and not their addresses.
        EXPECT_STREQ(got, row.expected);
    }
}

// Distinct numbers stay distinct Set members: dedupe keeps 2**53 + 1 apart from 2.0**53.
TEST(Eq, SetMembersStayApart) {
    // 2**53 + 1 and 2.0**53 are different numbers and both stay. The Int 2**53 equals the double
    // before it and is dropped, so two of the three remain.
    auto out = dedupe_values({I(9007199254740993), F(9007199254740992.0), I(9007199254740992)});
    EXPECT_EQ(value_repr(value_list_new(std::move(out))), "[9007199254740993, 9007199254740992.0]");
}

// Shared nesting, where each level holds the level below twice, compares in time linear in its
// depth, with the right answer also at a depth where walking every path would never end.
TEST(Eq, SharedNestingIsBounded) {
    // Every level wraps the Set below in two lists, [s, 1] and [s, 2], which share one body.
    // Memory grows by a fixed amount per level, but the number of paths to the bottom doubles: 60
    // levels give 2**60 of them.
    auto build = [](int levels) {
        Value s = Set({I(0)});
        for (int k = 0; k < levels; ++k)
            s = Set({L({s, I(1)}), L({s, I(2)})});
        return s;
    };
    // Each call to build makes new bodies, so the two sides are equal in content but share
    // nothing, and identity cannot answer for them.
    EXPECT_TRUE(py_eq(build(5), build(5)));
    EXPECT_FALSE(py_eq(build(5), build(6)));
    EXPECT_TRUE(py_eq(build(60), build(60)));
    // One extra level differs only at the very bottom, where {0} meets a Set of two lists. The
    // comparison must get that far down and still finish.
    EXPECT_FALSE(py_eq(build(60), build(61)));
    Value a = build(60), b = build(60);
    // The pairs met are a with b, a with itself, and b with a, so one comparison sees the same two
    // bodies in both orders.
    EXPECT_TRUE(py_eq(L({a, a, b}), L({b, a, a})));
    // The subset test has to find the deep member a through its equal b, so it needs the same
    // bound as equality.
    EXPECT_TRUE(py_le(Set({a}), Set({b})).value());
}

// Large flat data has no bound on its comparisons: two equal sets of 6000 numbers are equal,
// though the linear member search makes 18 million element comparisons.
TEST(Eq, LargeFlatSetsAreEqual) {
    std::vector<Value> xs, ys;
    for (int i = 0; i < 6000; ++i) {
        xs.push_back(I(i));
        // The second set holds the same numbers as floats in reverse order. A search from the
        // front finds 0 at the last place, 1 at the one before it, and so on: 6000 + 5999 + ... +
        // 1 = 18,003,000 comparisons.
        ys.push_back(F(5999 - i));
    }
    const Value a = value_set_new(xs), b = value_set_new(ys);
    EXPECT_TRUE(py_eq(a, b));
    EXPECT_TRUE(py_le(a, b).value());
    // The last item was 0.0, so 0 now has no partner while both sets still have 6000 members.
    // Comparing sizes cannot reveal the difference; only the member search can.
    ys.back() = F(0.5);
    EXPECT_FALSE(py_eq(a, value_set_new(ys)));
}
