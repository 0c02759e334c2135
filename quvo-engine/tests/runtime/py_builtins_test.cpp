/*
 * Checks the builtins that consume iterables: sum, fsum, zip, enumerate, sorted, min and max, and
 * in-place list extension. Most tests hand run_rows a table of deferred calls, whose value or
 * error show renders as text for an exact match. Small key functions built as runtime function
 * values feed the keyed sorts. Stability on long input and aliasing of a shared list need more
 * than one result string, so those tests inspect the values themselves.
 */
#include "runtime/py_builtins.hpp"

#include "py_ops_test_util.hpp"

#include <gtest/gtest.h>

using namespace quvo;
using namespace quvo::test;

namespace {

// One case of a table. The call is stored and not yet run, so a row can build local argument
// arrays or a start value that live just as long as the call needs them.
struct Row {
    const char *name;
    std::function<PyResult()> call;
    const char *expected;
};

// Runs the rows in order, each call inside its own trace scope, so a failed expectation reports
// the row name. EXPECT lets the remaining rows run after a mismatch.
void run_rows(std::initializer_list<Row> rows) {
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(show(row.call()), row.expected);
    }
}

// Ten times 0.1 separates the summing methods: plain left-to-right addition of doubles ends at
// 0.9999999999999999, while a compensated or exact sum gives 1.0.
Value tenths() {
    std::vector<Value> v(10, F(0.1));
    return value_list_new(std::move(v));
}

// As a sort key this leaves the order to the items themselves but still takes the keyed path. It
// reads args[0] unchecked, so it must be called with at least one argument.
Value identity_fn() {
    return value_function_new([](std::span<const Value> args) -> PyResult { return args[0]; });
}

// Turns a Bool into an Int, so True and 1 get equal keys and expose how ties are ordered. Kinds
// other than Int and Bool fail, which lets a row check that an error from the key function reaches
// the caller of the sort.
Value abs_fn() {
    return value_function_new([](std::span<const Value> args) -> PyResult {
        const Value &x = args[0];
        if (x.is(ValueKind::Int))
            return I(x.as_int() < 0 ? -x.as_int() : x.as_int());
        if (x.is(ValueKind::Bool))
            return I(x.as_bool());
        return fail(PyError::type("bad operand type for abs()"));
    });
}

} // namespace

// sum keeps integers exact, sums floats with compensation, and falls back to + for the rest.
TEST(Sum, Table) {
    run_rows({
        {"sum([])", [] { return py_sum(L({})); }, "Int 0"},
        {"sum([True, True])",
         [] {
             return py_sum(L({B(true), B(true)}));
         },
         "Int 2"},
        {"sum([1, 2, 3.5])",
         [] {
             return py_sum(L({I(1), I(2), F(3.5)}));
         },
         "Float 6.5"},
        {"sum([0.1]*10)", [] { return py_sum(tenths()); }, "Float 1.0"},
        {"sum([1e16, 1.0, 1.0])",
         [] {
             // Doubles near 1e16 are 2 apart, so adding 1.0 once rounds back to 1e16 and a plain
             // sum loses both ones. The compensation collects them and adds 2 at the end.
             return py_sum(L({F(1e16), F(1.0), F(1.0)}));
         },
         "Float 1.0000000000000002e+16"},
        {"sum([1e308, 1e308])",
         [] {
             // The total overflows to inf, which sum returns as a value where fsum reports an
             // error. A correction term computed from an infinite total is not finite, and adding
             // it back would give nan instead.
             return py_sum(L({F(1e308), F(1e308)}));
         },
         "Float inf"},
        {"sum([-0.0], -0.0)",
         [] {
             // The start value is passed by pointer, so it is a local that outlives the call. The
             // sign of zero must survive: adding a correction of +0.0 to -0.0 would give 0.0.
             const Value s = F(-0.0);
             return py_sum(L({F(-0.0)}), &s);
         },
         "Float -0.0"},
        {"sum([2**63-1, 1])",
         [] {
             // The first item is the largest 64-bit signed integer, so adding 1 has to move to
             // BigInt instead of wrapping.
             return py_sum(L({I(9223372036854775807), I(1)}));
         },
         "BigInt 9223372036854775808"},
        {"sum([[1], [2]], [])",
         [] {
             // With a List as start, + concatenates: [] + [1] + [2].
             const Value s = L({});
             return py_sum(L({L({I(1)}), L({I(2)})}), &s);
         },
         "List [1, 2]"},
        {"sum(['a', 'b'], '')",
         [] {
             // Python itself refuses a string as start; here it goes through + like other values.
             const Value s = S("");
             return py_sum(L({S("a"), S("b")}), &s);
         },
         "Str 'ab'"},
        {"sum(['a', 'b'])",
         [] {
             // Without a start the total begins at the integer 0, so the first addition is 0 + 'a'
             // and fails.
             return py_sum(L({S("a"), S("b")}));
         },
         "!Type(\"unsupported operand for +\")"},
        {"sum([1, Fraction(1,2)])",
         [] {
             return py_sum(L({I(1), Q(1, 2)}));
         },
         "Fraction Fraction(3, 2)"},
        {"sum([1, 1j])",
         [] {
             return py_sum(L({I(1), C(0, 1)}));
         },
         "Complex (1+1j)"},
        // One item outside the float kinds sends every remaining item through plain additions.
        {"sum([0.1]*10 + [0j])",
         [] {
             // The complex zero comes last and adds nothing to the value, so 0.9999999999999999 in
             // place of 1.0 shows that the ten floats before it went uncompensated too.
             std::vector<Value> v(10, F(0.1));
             v.push_back(C(0, 0));
             return py_sum(value_list_new(std::move(v)));
         },
         "Complex (0.9999999999999999+0j)"},
        // The integer phase stays exact up to the first float; the rest is compensated.
        {"sum([2**53, 1, 1.0, 1.0])",
         [] {
             // The integer part is 2**53 + 1, which rounds to 2**53 as a double. Each later 1.0
             // would be lost by plain addition; compensated, the two add up to 2**53 + 2.
             return py_sum(L({Pow2(53), I(1), F(1.0), F(1.0)}));
         },
         "Float 9007199254740994.0"},
        {"sum([2**1100, 1.0])",
         [] {
             // 2**1100 lies beyond the double range, so the move to floats must fail and not
             // produce inf.
             return py_sum(L({Pow2(1100), F(1.0)}));
         },
         "!Overflow"},
        {"sum(5)", [] { return py_sum(I(5)); }, "!Type(\"object is not iterable\")"},
    });
}

// fsum is exact; an infinity wins over finite items, opposite infinities give NaN, and finite items
// whose sum leaves the double range fail.
TEST(Fsum, Table) {
    run_rows({
        {"fsum([0.1]*10)", [] { return py_fsum(tenths()); }, "Float 1.0"},
        {"fsum([1e100, 1.0, -1e100])",
         [] {
             // Plain addition absorbs 1.0 into 1e100 and ends at 0.0; the exact sum still has it
             // after the large items cancel.
             return py_fsum(L({F(1e100), F(1.0), F(-1e100)}));
         },
         "Float 1.0"},
        {"fsum([])", [] { return py_fsum(L({})); }, "Float 0.0"},
        {"fsum([-0.0])", [] { return py_fsum(L({F(-0.0)})); }, "Float 0.0"},
        {"fsum([1.0, 1e-16, 1e-16])",
         [] {
             // One 1e-16 is less than half the gap above 1.0, about 2.2e-16, and would vanish.
             // Together they make 2e-16, which rounds up to the next double.
             return py_fsum(L({F(1.0), F(1e-16), F(1e-16)}));
         },
         "Float 1.0000000000000002"},
        {"fsum half-way",
         [] {
             // 2**53 + 1 lies exactly between two doubles and would round to the even one, 2**53.
             // The tiny 2**-80 puts the true sum above the middle, so the result must be 2**53 +
             // 2: rounding may happen only once, with the whole sum known.
             return py_fsum(L({F(9007199254740992.0), F(1.0), F(std::ldexp(1.0, -80))}));
         },
         "Float 9007199254740994.0"},
        {"fsum([inf])", [] { return py_fsum(L({F(kInf)})); }, "Float inf"},
        {"fsum([inf, 1.0])",
         [] {
             return py_fsum(L({F(kInf), F(1.0)}));
         },
         "Float inf"},
        {"fsum([1.0, -inf, 2])",
         [] {
             return py_fsum(L({F(1.0), F(-kInf), I(2)}));
         },
         "Float -inf"},
        {"fsum([inf, -inf])",
         [] {
             return py_fsum(L({F(kInf), F(-kInf)}));
         },
         "Float nan"},
        {"fsum([nan, 1.0])",
         [] {
             return py_fsum(L({F(kNan), F(1.0)}));
         },
         "Float nan"},
        {"fsum([1e308, 1e308])",
         [] {
             return py_fsum(L({F(1e308), F(1e308)}));
         },
         "!Overflow"},
        {"fsum(['a'])", [] { return py_fsum(L({S("a")})); }, "!Type(\"a number is required\")"},
    });
}

// zip and enumerate build lists of tuples from materialised arguments.
TEST(ZipEnumerate, Table) {
    run_rows({
        {"zip([1,2,3], 'ab')",
         [] {
             // The result stops at the shortest argument, so 3 finds no partner. A Str yields its
             // characters.
             const Value args[] = {L({I(1), I(2), I(3)}), S("ab")};
             return py_zip(args);
         },
         "List [(1, 'a'), (2, 'b')]"},
        {"zip()", [] { return py_zip({}); }, "List []"},
        {"zip([1], 2)",
         [] {
             const Value args[] = {L({I(1)}), I(2)};
             return py_zip(args);
         },
         "!Type(\"object is not iterable\")"},
        {"enumerate('xy')", [] { return py_enumerate(S("xy")); }, "List [(0, 'x'), (1, 'y')]"},
        {"enumerate({'k': 1})",
         [] {
             // Iterating a Dict yields its keys, so the value 1 does not appear.
             return py_enumerate(D({{S("k"), I(1)}}));
         },
         "List [(0, 'k')]"},
    });
}

// sorted: stable, reverse after sorting; with a key, reverse inverts the comparison instead.
TEST(Sorted, Table) {
    run_rows({
        {"sorted([3, 1, 2])",
         [] {
             return py_sorted(L({I(3), I(1), I(2)}), false);
         },
         "List [1, 2, 3]"},
        {"sorted([1, True], reverse)",
         [] {
             // 1 and True are equal, so the stable sort leaves [1, True], and reversing the
             // finished list swaps them.
             return py_sorted(L({I(1), B(true)}), true);
         },
         "List [True, 1]"},
        {"sorted([1, True], key=abs, reverse)",
         [] {
             // Both keys are 1. Inverting the comparison leaves equal items where they were, so
             // the result differs from the keyless row above.
             return py_sorted_by_key(L({I(1), B(true)}), abs_fn(), true);
         },
         "List [1, True]"},
        {"sorted([-3, 2, -1], key=abs)",
         [] {
             return py_sorted_by_key(L({I(-3), I(2), I(-1)}), abs_fn(), false);
         },
         "List [-1, 2, -3]"},
        {"sorted([1, 'a'])",
         [] {
             return py_sorted(L({I(1), S("a")}), false);
         },
         "!Type(\"'<' not supported\")"},
        {"sorted([1.0, nan])",
         [] {
             return py_sorted(L({F(1.0), F(kNan)}), false);
         },
         "!Unsupported(\"nan\")"},
        // A failed comparison counts as not less and the sort goes on; the last failure is reported.
        {"sorted([nan, 1, 'a'])",
         [] {
             // 1 against nan fails first with the nan error, then 'a' against 1 fails with the
             // type error, and the later one is reported. The next row swaps the ends and so gets
             // the other error.
             return py_sorted(L({F(kNan), I(1), S("a")}), false);
         },
         "!Type(\"'<' not supported\")"},
        {"sorted(['a', 1, nan])",
         [] {
             return py_sorted(L({S("a"), I(1), F(kNan)}), false);
         },
         "!Unsupported(\"nan\")"},
        {"sorted([1, nan, 'a'], key=identity, reverse)",
         [] {
             return py_sorted_by_key(L({I(1), F(kNan), S("a")}), identity_fn(), true);
         },
         "!Type(\"'<' not supported\")"},
        // The merge sort of long inputs fails the same way.
        {"sorted([29, 28, ..., 0, 'a'])",
         [] {
             // Thirty descending integers and one Str make 31 items, with the item that cannot be
             // compared at the very end.
             std::vector<Value> v;
             for (int i = 29; i >= 0; --i)
                 v.push_back(I(i));
             v.push_back(S("a"));
             return py_sorted(value_list_new(std::move(v)), false);
         },
         "!Type(\"'<' not supported\")"},
        {"sorted([], key=5)", [] { return py_sorted_by_key(L({}), I(5), false); }, "List []"},
        {"sorted([1], key=5)", [] { return py_sorted_by_key(L({I(1)}), I(5), false); },
         "!Type(\"object is not callable\")"},
        {"sorted(['x'], key=abs)", [] { return py_sorted_by_key(L({S("x")}), abs_fn(), false); },
         "!Type(\"bad operand type for abs()\")"},
        {"sorted('cab')", [] { return py_sorted(S("cab"), false); }, "List ['a', 'b', 'c']"},
    });
}

// The merge sort for long inputs is stable: items with equal keys keep their input order, both ways.
TEST(Sorted, LongInputIsStable) {
    std::vector<Value> items;
    for (int i = 0; i < 200; ++i) {
        // 37 leaves 4 modulo 11, so the keys run 0, 4, 8, 1, ... and repeat every 11 items. As 11
        // is odd, items with the same key alternate between Int and Float: i = 0 has Int 0, i = 11
        // has Float 0.0. Ties therefore also cross kinds, and the second tuple item records the
        // input position.
        const int k = (i * 37) % 11;
        items.push_back(T({i % 2 == 0 ? I(k) : F(k), I(i)}));
    }
    // The key is the first tuple item alone. Comparing whole tuples would let the position break
    // ties and hide an unstable sort.
    const Value first =
        value_function_new([](std::span<const Value> args) -> PyResult { return args[0].tuple().items[0]; });
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "reverse" : "forward");
        // items is passed without a move because the second direction and the size check below
        // still need it.
        auto sorted = py_sorted_by_key(value_list_new(items), first, reverse);
        ASSERT_TRUE(sorted.has_value());
        const auto &out = sorted->list().items;
        ASSERT_EQ(out.size(), items.size());
        for (std::size_t i = 1; i < out.size(); ++i) {
            // Keys may be Int or Float, so both are read as doubles; values from 0 to 10 convert
            // exactly.
            const double a = value_to_f64(out[i - 1].tuple().items[0]).value();
            const double b = value_to_f64(out[i].tuple().items[0]).value();
            ASSERT_TRUE(reverse ? a >= b : a <= b);
            if (a == b) {
                // Positions must rise within a tie in the reverse direction as well, since a keyed
                // reverse sort does not flip equal items.
                EXPECT_LT(out[i - 1].tuple().items[1].as_int(), out[i].tuple().items[1].as_int());
            }
        }
    }
    // This time there is no key, so the tuples themselves are compared and the Str at the end
    // cannot be ordered against them.
    items.push_back(S("x"));
    EXPECT_EQ(show(py_sorted(value_list_new(items), false)), "!Type(\"'<' not supported\")");
}

// min and max pick the first of equal items and word the empty case as min does.
TEST(MinMax, Table) {
    run_rows({
        {"max([1, 1.0])",
         [] {
             // A single argument is the iterable to search. The flag picks max when true and min
             // when false, and on a tie both keep the earlier item, here Int 1.
             const Value a[] = {L({I(1), F(1.0)})};
             return py_min_max(a, true);
         },
         "Int 1"},
        {"min([1, 1.0])",
         [] {
             const Value a[] = {L({I(1), F(1.0)})};
             return py_min_max(a, false);
         },
         "Int 1"},
        {"min([])",
         [] {
             const Value a[] = {L({})};
             return py_min_max(a, false);
         },
         "!Value(\"min() arg is an empty sequence\")"},
        {"max([])",
         [] {
             const Value a[] = {L({})};
             return py_min_max(a, true);
         },
         "!Value(\"min() arg is an empty sequence\")"},
        {"max(2, 3.5)",
         [] {
             // With several arguments the arguments themselves are the candidates, and the winner
             // keeps its own kind.
             const Value a[] = {I(2), F(3.5)};
             return py_min_max(a, true);
         },
         "Float 3.5"},
        {"min('bca')",
         [] {
             const Value a[] = {S("bca")};
             return py_min_max(a, false);
         },
         "Str 'a'"},
        {"max(1, 'a')",
         [] {
             const Value a[] = {I(1), S("a")};
             return py_min_max(a, true);
         },
         "!Type(\"'<' not supported\")"},
        {"max(3)",
         [] {
             // A lone number is taken as the iterable, not as a one-item candidate list, so it
             // fails.
             const Value a[] = {I(3)};
             return py_min_max(a, true);
         },
         "!Type(\"object is not iterable\")"},
    });
}

// list += extends the shared list in place; everything else is +.
TEST(ListIadd, Aliasing) {
    const Value l = L({I(1), I(2)});
    const Value alias = l;
    // The list is source and target at once. Only the two items present at the start may be
    // appended; reading on while the list grows would never reach an end.
    auto r = py_list_iadd(l, l);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(py_is(*r, l));
    EXPECT_EQ(value_repr(alias), "[1, 2, 1, 2]");
    ASSERT_TRUE(py_list_iadd(l, T({I(3)})).has_value());
    EXPECT_EQ(value_repr(alias), "[1, 2, 1, 2, 3]");
    // Python would extend the list with the characters of the string; here a Str is refused, and
    // the check after it shows that the failed call left the list unchanged.
    EXPECT_EQ(show(py_list_iadd(l, S("x"))), "!Type(\"unsupported operand for +\")");
    EXPECT_EQ(value_repr(alias), "[1, 2, 1, 2, 3]");
    const Value t = T({I(1)});
    // A Tuple is not extended in place: the sum has a new body, so t keeps its single item.
    auto sum = py_list_iadd(t, T({I(2)}));
    EXPECT_EQ(show(sum), "Tuple (1, 2)");
    EXPECT_FALSE(py_is(*sum, t));
}
