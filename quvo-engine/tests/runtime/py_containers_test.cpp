/*
 * Checks the methods of list, tuple, dict and set values by comparing two texts for a call: its
 * shown result and the receiver's repr afterwards. Tables of rows go through run_rows, which
 * builds a new receiver for each row, so one row's mutation cannot leak into another. The separate
 * tests cover what a row cannot express: a body reached through two holders, a copy that must be
 * independent, and a receiver passed as its own argument. In those tests the calls build on each
 * other, so their order matters.
 */
#include "py_ops_test_util.hpp"

#include <gtest/gtest.h>

using namespace quvo;
using namespace quvo::test;

namespace {

// One call on a receiver: its result and the receiver's repr afterwards.
struct Row {
    const char *name;
    // A factory rather than a finished value, because copies of a Value share one body. Many rows
    // use the same factory, and a shared receiver would carry the pops and inserts of earlier rows
    // into later ones.
    std::function<Value()> make;
    const char *method;
    std::vector<Value> args;
    // The text show() gives: kind and repr for a result, as in "Int 3", or "!" and the error for a
    // failure, as in "!Index". A method that returns nothing therefore reads "None None".
    const char *expected;
    // Checked for failed calls as well, which is how a row such as pop(3) proves that an error
    // left the receiver untouched.
    const char *after;
};

void run_rows(const std::vector<Row> &rows) {
    for (const auto &row : rows) {
        // All rows share the same two expectations, so without the row name a failure message
        // would not tell which case broke.
        SCOPED_TRACE(row.name);
        // The const covers only this handle. The body behind it is shared and still changes when
        // the method runs.
        const Value receiver = row.make();
        // The call has to come before the repr is read below, since that repr is meant to show the
        // call's effect. EXPECT rather than ASSERT lets the remaining rows run after a mismatch.
        EXPECT_EQ(show(py_call_method(receiver, row.method, row.args)), row.expected);
        EXPECT_EQ(value_repr(receiver), row.after);
    }
}

Value l123() {
    return L({I(1), I(2), I(3)});
}
Value l12() {
    return L({I(1), I(2)});
}
// One key only, so that 'a' serves as the present key and 'b' or 'c' as the missing one.
Value da() {
    return D({{S("a"), I(1)}});
}

} // namespace

// List methods change the shared body in place; failures leave it as it was.
TEST(ListMethods, Table) {
    // For three elements pop accepts -3 to 2, so 3 and -4 are the first indexes outside. True
    // counts as 1 and removes the 2, while 1.0 is refused although whole. An empty list is
    // reported before the argument is looked at, hence Index for [].pop('x'). insert clamps
    // instead of failing: on [1, 2], -10 becomes 0, 10 becomes the end, and -1 means before the
    // last element. add and update append only values that no element equals, so add(1.0) leaves
    // [1] alone.
    run_rows({
        {"pop()", l123, "pop", {}, "Int 3", "[1, 2]"},
        {"pop(-1)", l123, "pop", {I(-1)}, "Int 3", "[1, 2]"},
        {"pop(3)", l123, "pop", {I(3)}, "!Index", "[1, 2, 3]"},
        {"pop(-4)", l123, "pop", {I(-4)}, "!Index", "[1, 2, 3]"},
        {"pop(True)", l123, "pop", {B(true)}, "Int 2", "[1, 3]"},
        {"pop(1.0)", l123, "pop", {F(1.0)}, "!Type(\"an integer is required\")", "[1, 2, 3]"},
        {"pop(2**64)", l123, "pop", {Pow2(64)}, "!Unsupported(\"an integer beyond 64 bits\")", "[1, 2, 3]"},
        {"[].pop('x')", [] { return L({}); }, "pop", {S("x")}, "!Index", "[]"},
        {"popleft()", l123, "popleft", {}, "Int 1", "[2, 3]"},
        {"[].popleft()", [] { return L({}); }, "popleft", {}, "!Index", "[]"},
        {"insert(-10, 0)", l12, "insert", {I(-10), I(0)}, "None None", "[0, 1, 2]"},
        {"insert(10, 9)", l12, "insert", {I(10), I(9)}, "None None", "[1, 2, 9]"},
        {"insert(-1, 9)", l12, "insert", {I(-1), I(9)}, "None None", "[1, 9, 2]"},
        {"insert(0)", l12, "insert", {I(0)}, "!Type(\"insert() missing an argument\")", "[1, 2]"},
        {"insert('a', 1)", l12, "insert", {S("a"), I(1)}, "!Type(\"an integer is required\")", "[1, 2]"},
        {"append(3, 4)", l12, "append", {I(3), I(4)}, "None None", "[1, 2, 3]"},
        {"appendleft(0)", l12, "appendleft", {I(0)}, "None None", "[0, 1, 2]"},
        {"extend((3,))", l12, "extend", {T({I(3)})}, "None None", "[1, 2, 3]"},
        {"extend('ab')", l12, "extend", {S("ab")}, "None None", "[1, 2, 'a', 'b']"},
        {"extend(5)", l12, "extend", {I(5)}, "!Type(\"object is not iterable\")", "[1, 2]"},
        {"update([2, 3, 3])", l12, "update", {L({I(2), I(3), I(3)})}, "None None", "[1, 2, 3]"},
        {"add(1.0)", [] { return L({I(1)}); }, "add", {F(1.0)}, "None None", "[1]"},
        {"add(2)", [] { return L({I(1)}); }, "add", {I(2)}, "None None", "[1, 2]"},
        {"remove(5)", l12, "remove", {I(5)}, "!Value(\"list.remove(x): x not in list\")", "[1, 2]"},
        {"remove(2.0)", l12, "remove", {F(2.0)}, "None None", "[1]"},
        {"discard(5)", l12, "discard", {I(5)}, "None None", "[1, 2]"},
        {"reverse()", l123, "reverse", {}, "None None", "[3, 2, 1]"},
        {"clear()", l123, "clear", {}, "None None", "[]"},
        {"copy()", l12, "copy", {}, "List [1, 2]", "[1, 2]"},
        {"index(2)", l123, "index", {I(2)}, "Int 1", "[1, 2, 3]"},
        {"index('a')", l12, "index", {S("a")}, "!Value(\"'a' is not in list\")", "[1, 2]"},
        {"count(1)",
         [] {
             // Counting goes by ==, not by kind: 1, 1.0 and True all equal 1, and 2 does not,
             // which gives 3.
             return L({I(1), F(1.0), B(true), I(2)});
         },
         "count",
         {I(1)},
         "Int 3",
         "[1, 1.0, True, 2]"},
        {"tuple index('a')",
         [] {
             // Tuples report an absent element with the same text as lists do.
             return T({I(1), I(2)});
         },
         "index",
         {S("a")},
         "!Value(\"'a' is not in list\")",
         "(1, 2)"},
        {"tuple count(2)",
         [] {
             return T({I(2), I(2)});
         },
         "count",
         {I(2)},
         "Int 2",
         "(2, 2)"},
        {"tuple count()", [] { return T({}); }, "count", {}, "!Type(\"count() missing an argument\")", "()"},
    });
}

// Changes show through every holder of the body; a list extended by itself doubles once.
TEST(ListMethods, AliasingAndSelfExtend) {
    // The holder below stores this same body, so a change made through l must be visible in the
    // holder's repr.
    const Value l = l12();
    const Value holder = L({l});
    ASSERT_TRUE(M(l, "append", {I(3)}).has_value());
    EXPECT_EQ(value_repr(holder), "[[1, 2, 3]]");
    // Source and target are one body here. The three elements must be fixed before the list grows,
    // or the loop would keep meeting the elements it has just added.
    ASSERT_TRUE(M(l, "extend", {l}).has_value());
    EXPECT_EQ(value_repr(l), "[1, 2, 3, 1, 2, 3]");
    // update adds only what is absent, and everything in l is already in l. The duplicates left by
    // extend stay, because existing elements are not collapsed.
    ASSERT_TRUE(M(l, "update", {l}).has_value());
    EXPECT_EQ(value_repr(l), "[1, 2, 3, 1, 2, 3]");
    // A list appended to itself is stored, not copied.
    ASSERT_TRUE(M(l, "append", {l}).has_value());
    // Identity is the right test here, since equality on a list that holds itself does not
    // succeed.
    EXPECT_TRUE(py_is(l.list().items.back(), l));
    // Comparing the nested self takes nested shared borrows only; equality of a list that holds
    // itself stops at the nesting bound, so it is not found.
    EXPECT_EQ(show(M(l, "remove", {l})), "!Value(\"list.remove(x): x not in list\")");
    // Taking the nested self out also breaks the reference cycle, which would otherwise keep the
    // body alive. Only after this is the repr finite again.
    EXPECT_TRUE(py_is(M(l, "pop").value(), l));
    EXPECT_EQ(value_repr(l), "[1, 2, 3, 1, 2, 3]");
}

// Dict methods: lookups by ==, insertion order kept, pop and setdefault with and without defaults.
TEST(DictMethods, Table) {
    // get never inserts, even when given a default. setdefault asks for its default only when the
    // key is missing: with 'a' present one argument is enough, with 'c' absent the same call fails
    // and adds nothing. A key error carries the repr of the key, quotes included.
    run_rows({
        {"get('b')", da, "get", {S("b")}, "None None", "{'a': 1}"},
        {"get('b', 0)", da, "get", {S("b"), I(0)}, "Int 0", "{'a': 1}"},
        {"get('a')", da, "get", {S("a")}, "Int 1", "{'a': 1}"},
        {"get(1.0) finds 1",
         [] {
             // The lookup finds the entry because 1.0 == 1, and the stored key keeps its own form,
             // so the repr still shows 1.
             return D({{I(1), S("x")}});
         },
         "get",
         {F(1.0)},
         "Str 'x'",
         "{1: 'x'}"},
        {"get()", da, "get", {}, "!Type(\"get() missing an argument\")", "{'a': 1}"},
        {"pop('b')", da, "pop", {S("b")}, "!Key(\"'b'\")", "{'a': 1}"},
        {"pop('b', 7)", da, "pop", {S("b"), I(7)}, "Int 7", "{'a': 1}"},
        {"pop('a')",
         [] {
             // Three entries make the order visible: filling the gap with the last entry would
             // leave 'c' before 'b'.
             return D({{S("a"), I(1)}, {S("b"), I(2)}, {S("c"), I(3)}});
         },
         "pop",
         {S("a")},
         "Int 1",
         "{'b': 2, 'c': 3}"},
        {"setdefault('b', 2)", da, "setdefault", {S("b"), I(2)}, "Int 2", "{'a': 1, 'b': 2}"},
        {"setdefault('a')", da, "setdefault", {S("a")}, "Int 1", "{'a': 1}"},
        {"setdefault('c')",
         da,
         "setdefault",
         {S("c")},
         "!Type(\"setdefault() missing an argument\")",
         "{'a': 1}"},
        {"update",
         [] {
             // The key 'b' is in both dicts: it takes the new value 3 but keeps its place, and
             // only 'c' is added at the end.
             return D({{S("a"), I(1)}, {S("b"), I(2)}});
         },
         "update",
         {D({{S("b"), I(3)}, {S("c"), I(4)}})},
         "None None",
         "{'a': 1, 'b': 3, 'c': 4}"},
        {"update([pairs])",
         da,
         "update",
         {L({T({S("b"), I(2)})})},
         "!Unsupported(\"dict.update with a non-dict\")",
         "{'a': 1}"},
        {"keys()",
         [] {
             // The result is a plain List in insertion order, and keys of different kinds can
             // stand side by side.
             return D({{S("a"), I(1)}, {I(2), I(3)}});
         },
         "keys",
         {},
         "List ['a', 2]",
         "{'a': 1, 2: 3}"},
        {"values()",
         [] {
             return D({{S("a"), I(1)}, {I(2), I(3)}});
         },
         "values",
         {},
         "List [1, 3]",
         "{'a': 1, 2: 3}"},
        {"items()", da, "items", {}, "List [('a', 1)]", "{'a': 1}"},
        {"copy()", da, "copy", {}, "Dict {'a': 1}", "{'a': 1}"},
        {"clear()", da, "clear", {}, "None None", "{}"},
    });
}

// Updating a dict with itself leaves it as it was, without a borrow fault.
TEST(DictMethods, UpdateWithItself) {
    const Value d = D({{S("a"), I(1)}, {S("b"), I(2)}});
    EXPECT_EQ(show(M(d, "update", {d})), "None None");
    EXPECT_EQ(value_repr(d), "{'a': 1, 'b': 2}");
    // The table can only show that a copy looks the same. Clearing the copy and reading d again
    // shows that the two have separate bodies.
    const Value copy = M(d, "copy").value();
    ASSERT_TRUE(M(copy, "clear").has_value());
    EXPECT_EQ(value_repr(d), "{'a': 1, 'b': 2}");
}

// Set methods work on a snapshot and keep insertion order.
TEST(SetMethods, Table) {
    // The unsorted order matters: pop() gives 3, the first inserted, where taking the smallest
    // would give 1.
    auto s312 = [] { return Set({I(3), I(1), I(2)}); };
    auto s12 = [] { return Set({I(1), I(2)}); };
    auto s123 = [] { return Set({I(1), I(2), I(3)}); };
    // Several arguments are applied in turn: {1, 2, 3} meets [2, 3] to leave {2, 3}, then [3] to
    // leave {3}. With no argument intersection returns the set's elements, while
    // symmetric_difference and issubset need one. In symmetric_difference([2, 3, 3]) the 2 is in
    // both and drops out, and the repeated 3 is added once; toggling per element would remove it
    // again. A text is iterated by character, so difference_update('a') finds nothing to remove.
    run_rows({
        {"pop()", s312, "pop", {}, "Int 3", "{1, 2}"},
        {"empty pop()", [] { return Set({}); }, "pop", {}, "!Key(\"'pop from an empty set'\")", "set()"},
        {"add(1.0)", s12, "add", {F(1.0)}, "None None", "{1, 2}"},
        {"add(3)", s12, "add", {I(3)}, "None None", "{1, 2, 3}"},
        {"add()", s12, "add", {}, "!Type(\"add() missing an argument\")", "{1, 2}"},
        {"remove(5)", s12, "remove", {I(5)}, "!Key(\"5\")", "{1, 2}"},
        {"remove(True)", s12, "remove", {B(true)}, "None None", "{2}"},
        {"discard(5)", s12, "discard", {I(5)}, "None None", "{1, 2}"},
        {"union([2,3], (3,4))",
         s12,
         "union",
         {L({I(2), I(3)}), T({I(3), I(4)})},
         "Set {1, 2, 3, 4}",
         "{1, 2}"},
        {"update([2,3], (3,4))",
         s12,
         "update",
         {L({I(2), I(3)}), T({I(3), I(4)})},
         "None None",
         "{1, 2, 3, 4}"},
        {"intersection([2,3], [3])",
         s123,
         "intersection",
         {L({I(2), I(3)}), L({I(3)})},
         "Set {3}",
         "{1, 2, 3}"},
        {"intersection()", s123, "intersection", {}, "Set {1, 2, 3}", "{1, 2, 3}"},
        {"intersection_update([2])", s123, "intersection_update", {L({I(2)})}, "None None", "{2}"},
        {"difference([2], [3])", s123, "difference", {L({I(2)}), L({I(3)})}, "Set {1}", "{1, 2, 3}"},
        {"difference_update('a')", s123, "difference_update", {S("a")}, "None None", "{1, 2, 3}"},
        {"symmetric_difference([2,3,3])",
         s12,
         "symmetric_difference",
         {L({I(2), I(3), I(3)})},
         "Set {1, 3}",
         "{1, 2}"},
        {"symmetric_difference()",
         s12,
         "symmetric_difference",
         {},
         "!Type(\"symmetric_difference() missing an argument\")",
         "{1, 2}"},
        {"empty issubset([])", [] { return Set({}); }, "issubset", {L({})}, "Bool True", "set()"},
        {"issubset([1,2,3])", s12, "issubset", {L({I(1), I(2), I(3)})}, "Bool True", "{1, 2}"},
        {"issubset()", s12, "issubset", {}, "!Type(\"issubset() missing an argument\")", "{1, 2}"},
        {"issuperset([1])", s12, "issuperset", {L({I(1)})}, "Bool True", "{1, 2}"},
        {"issuperset([5])", s12, "issuperset", {L({I(5)})}, "Bool False", "{1, 2}"},
        {"isdisjoint([3])", s12, "isdisjoint", {L({I(3)})}, "Bool True", "{1, 2}"},
        {"isdisjoint([2.0])", s12, "isdisjoint", {L({F(2.0)})}, "Bool False", "{1, 2}"},
        {"union(5)", s12, "union", {I(5)}, "!Type(\"object is not iterable\")", "{1, 2}"},
        {"copy()", s12, "copy", {}, "Set {1, 2}", "{1, 2}"},
        {"clear()", s12, "clear", {}, "None None", "set()"},
        {"nosuch()", s12, "nosuch", {}, "!Unsupported(\"method set.nosuch\")", "{1, 2}"},
    });
}

// A set updated with itself, and a set method whose argument is the receiver, read a snapshot.
TEST(SetMethods, SelfArgument) {
    const Value s = Set({I(1), I(2)});
    EXPECT_EQ(show(M(s, "update", {s})), "None None");
    // Removing from the body while walking it could skip elements, so an empty set at the end
    // shows that the argument was read in full first.
    EXPECT_EQ(show(M(s, "difference_update", {s})), "None None");
    EXPECT_EQ(value_repr(s), "set()");
}
