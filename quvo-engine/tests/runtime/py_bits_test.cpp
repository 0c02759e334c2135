/*
 * Checks & and - on runtime values: integers of any size, Lists, Sets, and the operand kinds that
 * must be refused. A table drives most of it: a row calls its operator, and show turns the value
 * or the error into one string to compare. The later tests call set_binop and dedupe_values
 * directly, to pin down how a shared operand and equal items are treated.
 */
#include "py_ops_test_util.hpp"

#include <gtest/gtest.h>

using namespace quvo;
using namespace quvo::test;

// & is AND on integers (two's complement of unbounded width) and intersection on Lists and Sets;
// - on Lists and Sets is difference. Set results keep the left operand's order and elements.
TEST(Bitand, Table) {
    using Fn = PyResult (*)(const Value &, const Value &);
    // The operator is a pointer in the row, so & and - share one table. Expected strings start
    // with the result kind, which also checks narrowing: (2**64+5) & 7 keeps only the low three
    // bits, 101, and must come back as Int 5, not BigInt. For negatives, -6 ends in the bits
    // 11010, so against 00011 only the bit worth 2 survives.
    struct Row {
        const char *name;
        Fn fn;
        Value a, b;
        const char *expected;
    } rows[] = {
        {"{1,2,3} - {2}", py_sub, Set({I(1), I(2), I(3)}), Set({I(2)}), "Set {1, 3}"},
        {"{1,2,3} & [3,2]", py_bitand, Set({I(1), I(2), I(3)}), L({I(3), I(2)}), "Set {2, 3}"},
        {"[1,1,2] & [1]", py_bitand, L({I(1), I(1), I(2)}), L({I(1)}), "Set {1}"},
        {"[1,1,2] - [2]", py_sub, L({I(1), I(1), I(2)}), L({I(2)}), "Set {1}"},
        {"[1, 2.0] & {2}", py_bitand, L({I(1), F(2.0)}), Set({I(2)}), "Set {2.0}"},
        {"{True} & {1}", py_bitand, Set({B(true)}), Set({I(1)}), "Set {True}"},
        {"[] & {1}", py_bitand, L({}), Set({I(1)}), "Set set()"},
        {"6 & 3", py_bitand, I(6), I(3), "Int 2"},
        {"-6 & 3", py_bitand, I(-6), I(3), "Int 2"},
        {"True & False", py_bitand, B(true), B(false), "Bool False"},
        {"True & 3", py_bitand, B(true), I(3), "Int 1"},
        {"-1 & 2**70", py_bitand, I(-1), Pow2(70), "BigInt 1180591620717411303424"},
        {"(2**64+5) & 7", py_bitand, py_add(Pow2(64), I(5)).value(), I(7), "Int 5"},
        {"-(2**64) & (2**64-1)", py_bitand, py_neg(Pow2(64)).value(), py_sub(Pow2(64), I(1)).value(),
         "Int 0"},
        {"-(2**70) & -(2**65)", py_bitand, py_neg(Pow2(70)).value(), py_neg(Pow2(65)).value(),
         "BigInt -1180591620717411303424"},
        {"1.0 & 1", py_bitand, F(1.0), I(1), "!Type(\"unsupported operand for &\")"},
        {"dict & dict", py_bitand, D({{S("a"), I(1)}}), D({{S("a"), I(1)}}),
         "!Type(\"unsupported operand for &\")"},
        {"dict & set", py_bitand, D({}), Set({}), "!Type(\"unsupported operand for &\")"},
        {"Fraction & 1", py_bitand, Q(1, 2), I(1), "!Type(\"unsupported operand for &\")"},
        {"(1,) & (1,)", py_bitand, T({I(1)}), T({I(1)}), "!Type(\"unsupported operand for &\")"},
        {"True & True stays Bool", py_bitand, B(true), B(true), "Bool True"},
        {"True & 2**70", py_bitand, B(true), Pow2(70), "Int 0"},
        {"-1 & True", py_bitand, I(-1), B(true), "Int 1"},
        {"2**70 & 1.0", py_bitand, Pow2(70), F(1.0), "!Type(\"unsupported operand for &\")"},
        {"{1, 1.0 kept once} & {True}", py_bitand, Set({I(1)}), Set({B(true)}), "Set {1}"},
        {"[1, True, 1.0, 2] - set()", py_sub, L({I(1), B(true), F(1.0), I(2)}), Set({}), "Set {1, 2}"},
        {"[[1], [1]] - []", py_sub, L({L({I(1)}), L({I(1)})}), L({}), "Set {[1]}"},
        {"(1,) & {1}", py_bitand, T({I(1)}), Set({I(1)}), "!Type(\"unsupported operand for &\")"},
        {"dict - set", py_sub, D({{I(1), I(2)}}), Set({I(1)}), "!Type(\"unsupported operand for -\")"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(show(row.fn(row.a, row.b)), row.expected);
    }
}

// A set operation of a List with itself reads it twice under shared borrows and changes nothing.
TEST(SetBinop, SameOperandTwice) {
    // The repeated 1 makes the result differ from the operand: [1, 2, 1] & itself must still drop
    // the duplicate.
    const Value l = L({I(1), I(2), I(1)});
    EXPECT_EQ(show(py_bitand(l, l)), "Set {1, 2}");
    EXPECT_EQ(show(py_sub(l, l)), "Set set()");
    EXPECT_EQ(value_repr(l), "[1, 2, 1]");
    // A Str is no set operand, so set_binop gives no value for it.
    EXPECT_FALSE(set_binop(l, S("x"), '&').has_value());
}

// dedupe_values keeps the first of each group of equal values.
TEST(DedupeValues, KeepsFirst) {
    // 1.0 and True equal the first 1 and go, as does the second 'a'. NaN equals nothing, itself
    // included, so both NaNs stay.
    auto out = dedupe_values({I(1), F(1.0), B(true), S("a"), I(2), S("a"), F(kNan), F(kNan)});
    EXPECT_EQ(value_repr(value_list_new(std::move(out))), "[1, 'a', 2, nan, nan]");
}
