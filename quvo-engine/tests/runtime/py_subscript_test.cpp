/*
 * Tests Python-style operations on runtime values: reading and assigning items, slicing,
 * membership, length, real and imaginary parts, and calls. Short builders make the operands, and
 * most tests loop over a table whose rows hold the operands and an expected printed form, value or
 * error. An operation returns either a result or a PyError, so the loops assert which one they got
 * before they read it. The assignment tests work differently: they change one container step by
 * step, so later statements rely on the earlier ones having run.
 */
#include <quvo/runtime.hpp>
#include <quvo/runtime.hpp>
#include "runtime/pyre.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

using namespace quvo;

namespace {

// The digits pass through int_normalize, so the result is a BigInt only if the number does not fit
// 64 bits. The value used in the tables is 2**70, well outside that range.
Value big(const char *digits) {
    return int_normalize(mpz_class(digits));
}
Value i(std::int64_t n) {
    return Value::integer(n);
}
Value str(const std::string &s) {
    return value_str_new(s);
}
// The vector is taken by value and moved on, so a braced list of items can be passed directly
// without a second copy of the vector here.
Value list(std::vector<Value> items) {
    return value_list_new(std::move(items));
}
Value tuple(std::vector<Value> items) {
    return value_tuple_new(std::move(items));
}
// Builds the list 0 to n - 1. Each element equals its index, so the printed result of a slice
// shows directly which positions were picked. A zero or negative n gives an empty list.
Value range_list(std::int64_t n) {
    std::vector<Value> items;
    for (std::int64_t k = 0; k < n; ++k)
        items.push_back(i(k));
    return list(std::move(items));
}
// The two ends of the 64-bit range, used as indices, bounds and steps. They expose arithmetic that
// adds to an index or negates a step without care: kMin64 has no positive counterpart in 64 bits.
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
const char *kHello = "h\xC3\xA9llo"; // the e carries an acute accent: two bytes, one code point

} // namespace

// Positional subscripts count code points, take negative indices once and convert keys strictly.
TEST(PyGetitem, Positions) {
    // Index 2 of kHello is the first l, although byte 2 lies inside the accented character. A
    // negative index has the length added: -1 becomes 4 in the five-character text, and -2 is the
    // lowest index a pair accepts. Booleans act as 0 and 1.
    struct Row {
        const char *name;
        Value container;
        Value key;
        std::string repr;
    } rows[] = {
        {"str code point", str(kHello), i(1), "'\xC3\xA9'"},
        {"str negative", str(kHello), i(-1), "'o'"},
        {"str after the accent", str(kHello), i(2), "'l'"},
        {"list with bool key", list({i(1), i(2)}), Value::boolean(true), "2"},
        {"list negative", list({i(1), i(2)}), i(-2), "1"},
        {"tuple", tuple({str("a"), str("b")}), i(1), "'b'"},
        {"str with bool key", str(kHello), Value::boolean(false), "'h'"},
        {"tuple most negative", tuple({str("a"), str("b")}), i(-2), "'a'"},
        {"list element shared", list({list({i(1)})}), i(0), "[1]"},
    };
    // The trace names the row in a failure message. ASSERT_TRUE leaves the test when the call
    // failed, so the dereference below it always has a value.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto r = py_getitem(row.container, row.key);
        ASSERT_TRUE(r.has_value()) << r.error().debug_text();
        EXPECT_EQ(value_repr(*r), row.repr);
    }
}

// The length is added once and the result is not wrapped again: -4 on 'abc' gives -1, which is out
// of range, as is 3, the length itself. The kind of error depends on the key. A float is refused
// as a type even when it is whole, and an integer too wide for 64 bits is unsupported rather than
// out of range. Containers without subscripts report that instead.
TEST(PyGetitem, Failures) {
    struct Row {
        const char *name;
        Value container;
        Value key;
        PyError expected;
    } rows[] = {
        {"str past the end", str("abc"), i(3), PyError::index()},
        {"str too negative", str("abc"), i(-4), PyError::index()},
        {"int64 minimum", str("abc"), i(kMin64), PyError::index()},
        {"float key", str("abc"), Value::floating(1.0), PyError::type("an integer is required")},
        {"bigint key", list({i(1), i(2)}), big("1180591620717411303424"),
         PyError::unsupported("an integer beyond 64 bits")},
        {"empty list", list({}), i(0), PyError::index()},
        {"set", value_set_new({i(1)}), i(0), PyError::type("object is not subscriptable")},
        {"int", i(5), i(0), PyError::type("object is not subscriptable")},
        {"none", Value::none(), i(0), PyError::type("object is not subscriptable")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto r = py_getitem(row.container, row.key);
        // The streamed text is evaluated only when the assertion fails, which is when r holds a
        // value, so the dereference is valid there.
        ASSERT_FALSE(r.has_value()) << value_repr(*r);
        EXPECT_EQ(r.error(), row.expected);
    }
}

// Item assignment replaces in place; failures leave the container as it was.
TEST(PySetitem, ListsAndRefusals) {
    // Both names hold the same list body. Reading the result through alias shows that the
    // assignment changed the shared list and did not build a new one.
    Value xs = list({i(1), i(2), i(3)});
    Value alias = xs;
    ASSERT_TRUE(py_setitem(xs, i(-1), str("z")).has_value());
    EXPECT_EQ(value_repr(alias), "[1, 2, 'z']");

    // Index 3 equals the length. Assignment replaces existing elements and never grows a list, so
    // this is an index error and not an append.
    auto out_of_range = py_setitem(xs, i(3), i(9));
    ASSERT_FALSE(out_of_range.has_value());
    EXPECT_EQ(out_of_range.error(), PyError::index());
    auto float_key = py_setitem(xs, Value::floating(0.0), i(9));
    ASSERT_FALSE(float_key.has_value());
    EXPECT_EQ(float_key.error(), PyError::type("an integer is required"));
    // Compared after the two refused assignments, to show that neither left a partial change
    // behind.
    EXPECT_EQ(value_repr(xs), "[1, 2, 'z']");
    auto big_key = py_setitem(xs, big("1180591620717411303424"), i(9));
    ASSERT_FALSE(big_key.has_value());
    EXPECT_EQ(big_key.error(), PyError::unsupported("an integer beyond 64 bits"));
    // True selects index 1, as it does when reading, so the 2 becomes 7.
    ASSERT_TRUE(py_setitem(xs, Value::boolean(true), i(7)).has_value());
    EXPECT_EQ(value_repr(xs), "[1, 7, 'z']");

    // Index 0 would be readable in the tuple and in the text, so the refusal comes from the
    // container kind and not from the key. The integer gets the same message as the others.
    for (Value container : {tuple({i(1)}), str("ab"), value_set_new({i(1)}), i(3)}) {
        SCOPED_TRACE(value_repr(container));
        auto r = py_setitem(container, i(0), i(9));
        ASSERT_FALSE(r.has_value());
        EXPECT_EQ(r.error(), PyError::type("object does not support item assignment"));
    }
}

// Slices: clamping, negative steps, result kinds, and steps at the 64-bit edges.
TEST(PySlice, Results) {
    using Opt = std::optional<std::int64_t>;
    // An empty optional stands for an omitted bound, which differs from 0: its meaning depends on
    // the sign of the step. With step -1 and no bounds the walk runs from the last element through
    // the first. A start of 5 on three elements is clamped to index 2, so 5:1:-1 gives [2], while
    // a start of -100 with a negative step lies before the first element and gives nothing. For a
    // start of 1 with step kMax64, the next index would exceed 64 bits, so the walk must end
    // without computing it in that width.
    struct Row {
        const char *name;
        Value seq;
        Opt start, stop, step;
        std::string repr;
    } rows[] = {
        {"reverse str", str("hello"), {}, {}, -1, "'olleh'"},
        {"reverse accented", str(kHello), {}, {}, -1, "'oll\xC3\xA9h'"},
        {"str part", str(kHello), 1, 3, {}, "'\xC3\xA9l'"},
        {"every second", range_list(5), 1, 4, 2, "[1, 3]"},
        {"backwards from beyond", range_list(3), 5, 1, -1, "[2]"},
        {"tuple tail", tuple({i(1), i(2), i(3)}), -2, {}, {}, "(2, 3)"},
        {"set gives list", value_set_new({i(1)}), {}, {}, {}, "[1]"},
        {"dict gives keys list",
         value_dict_new({{str("a"), i(1)}, {str("b"), i(2)}}),
         {},
         {},
         -1,
         "['b', 'a']"},
        {"empty when start past stop", range_list(5), 4, 1, {}, "[]"},
        {"stop clamped", range_list(3), -100, 100, {}, "[0, 1, 2]"},
        {"negative stop", range_list(5), {}, -2, {}, "[0, 1, 2]"},
        {"negative step stop clamped", range_list(3), {}, -100, -1, "[2, 1, 0]"},
        {"negative step start too low", range_list(3), -100, {}, -1, "[]"},
        {"huge step", range_list(5), {}, {}, kMax64, "[0]"},
        {"huge step from one", range_list(5), 1, kMax64, kMax64, "[1]"},
        {"most negative step", range_list(5), {}, {}, kMin64, "[4]"},
        {"extreme bounds", range_list(3), kMin64, kMax64, {}, "[0, 1, 2]"},
        {"extreme bounds reversed", range_list(3), kMax64, kMin64, -1, "[2, 1, 0]"},
        {"empty str", str(""), {}, {}, -1, "''"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto r = py_slice(row.seq, row.start, row.stop, row.step);
        ASSERT_TRUE(r.has_value()) << r.error().debug_text();
        EXPECT_EQ(value_repr(*r), row.repr);
    }
    // A zero step would never advance, so it is refused with a value error before any result is
    // built.
    auto zero = py_slice(range_list(3), {}, {}, 0);
    ASSERT_FALSE(zero.has_value());
    EXPECT_EQ(zero.error(), PyError::value("slice step cannot be zero"));
    // Slicing a number complains that it is not iterable, unlike a plain subscript, which says it
    // is not subscriptable. The difference fits the table above, where sets and dicts can be
    // sliced and give lists.
    auto number = py_slice(i(5), {}, {}, {});
    ASSERT_FALSE(number.has_value());
    EXPECT_EQ(number.error(), PyError::type("object is not iterable"));
}

// Length counts code points for text, so kHello has 5 although it takes 6 bytes, and entries for a
// dict, so one pair counts as 1.
TEST(PyLen, Kinds) {
    struct Row {
        const char *name;
        Value x;
        std::int64_t expected;
    } rows[] = {
        {"accented str", str(kHello), 5},
        {"empty str", str(""), 0},
        {"list", range_list(4), 4},
        {"tuple", tuple({i(1)}), 1},
        {"set", value_set_new({i(1), i(2)}), 2},
        {"dict", value_dict_new({{i(1), i(2)}}), 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto r = py_len(row.x);
        ASSERT_TRUE(r.has_value());
        // The result is itself a runtime value, so its kind is asserted before as_int reads the
        // number.
        ASSERT_TRUE(r->is(ValueKind::Int));
        EXPECT_EQ(r->as_int(), row.expected);
    }
    EXPECT_EQ(py_len(i(5)).error(), PyError::type("object has no len()"));
    EXPECT_EQ(py_len(Value::none()).error(), PyError::type("object has no len()"));
}

TEST(PyRealImag, Kinds) {
    // An empty optional means the attribute is expected to be absent, as for a Fraction and a str.
    // The imaginary part follows the kind of the operand: 0 for integers, 0.0 for a float. The
    // real part of True prints as 1, not as True.
    struct Row {
        const char *name;
        Value x;
        std::optional<std::string> real, imag;
    } rows[] = {
        {"complex", Value::complex(3, 4), "3.0", "4.0"},
        {"bool", Value::boolean(true), "1", "0"},
        {"int", i(7), "7", "0"},
        {"bigint", big("1180591620717411303424"), "1180591620717411303424", "0"},
        {"float", Value::floating(-2.5), "-2.5", "0.0"},
        {"fraction", value_fraction_new(mpq_class(1, 2)), std::nullopt, std::nullopt},
        {"str", str("1"), std::nullopt, std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto re = py_real(row.x);
        auto im = py_imag(row.x);
        if (row.real) {
            ASSERT_TRUE(re.has_value());
            EXPECT_EQ(value_repr(*re), *row.real);
        } else {
            EXPECT_EQ(re.error(), PyError::type("object has no attribute 'real'"));
        }
        if (row.imag) {
            ASSERT_TRUE(im.has_value());
            EXPECT_EQ(value_repr(*im), *row.imag);
        } else {
            EXPECT_EQ(im.error(), PyError::type("object has no attribute 'imag'"));
        }
    }
}

TEST(PyCall, FunctionsOnly) {
    Value add = value_function_new([](std::span<const Value> args) -> PyResult {
        // The function checks the number of arguments before it indexes the span, since py_call
        // passes on whatever it is given, as the one-argument call below shows.
        if (args.size() != 2)
            return fail(PyError::type("two arguments"));
        return Value::integer(args[0].as_int() + args[1].as_int());
    });
    std::vector<Value> args{i(2), i(3)};
    auto r = py_call(add, args);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->as_int(), 5);
    std::vector<Value> one{i(2)};
    // An error returned by the called function reaches the caller unchanged. The two calls after
    // it fail earlier, because the callee is no function.
    EXPECT_EQ(py_call(add, one).error(), PyError::type("two arguments"));
    EXPECT_EQ(py_call(i(1), args).error(), PyError::type("object is not callable"));
    EXPECT_EQ(py_call(str("f"), args).error(), PyError::type("object is not callable"));
}

// Dict lookups use equality in insertion order; a missing key names itself in repr form.
TEST(PyGetitem, DictAndMatch) {
    // The key 1 is found by 1.0 and by True because the three are equal, so a lookup must not
    // compare kinds first.
    Value d = value_dict_new({{i(1), str("one")}, {str("a"), i(2)}});
    auto by_float = py_getitem(d, Value::floating(1.0));
    ASSERT_TRUE(by_float.has_value());
    EXPECT_EQ(value_repr(*by_float), "'one'");
    auto by_bool = py_getitem(d, Value::boolean(true));
    ASSERT_TRUE(by_bool.has_value());
    EXPECT_EQ(value_repr(*by_bool), "'one'");
    // The key error carries the printed form, so the text 'b' shows its quotes and the number 2
    // does not. A text that contains a single quote is printed in double quotes.
    EXPECT_EQ(py_getitem(d, str("b")).error(), PyError::key("'b'"));
    EXPECT_EQ(py_getitem(d, i(2)).error(), PyError::key("2"));
    EXPECT_EQ(py_getitem(d, Value::floating(2.5)).error(), PyError::key("2.5"));
    EXPECT_EQ(py_getitem(d, tuple({i(1), str("a")})).error(), PyError::key("(1, 'a')"));
    EXPECT_EQ(py_getitem(value_dict_new({}), str("it's")).error(), PyError::key("\"it's\""));

    // In 'ca' the search matches just the a. Group 0 is the whole match, and x names group 1.
    // Group 2 exists but took no part, so it gives None, whereas group 3 does not exist and is an
    // index error.
    std::vector<Value> args{str("(?P<x>a)(b)?"), str("ca")};
    auto m = re_call("search", args);
    ASSERT_TRUE(m.has_value()) << m.error().debug_text();
    ASSERT_TRUE(m->is(ValueKind::Match));
    EXPECT_EQ(value_repr(py_getitem(*m, i(0)).value()), "'a'");
    EXPECT_EQ(value_repr(py_getitem(*m, str("x")).value()), "'a'");
    EXPECT_EQ(value_repr(py_getitem(*m, i(2)).value()), "None");
    EXPECT_EQ(py_getitem(*m, i(3)).error(), PyError::index());
}

// Assigning under an equal key keeps the stored key and replaces its value; new keys go last.
TEST(PySetitem, Dict) {
    Value d = value_dict_new({{i(1), str("one")}, {str("a"), i(2)}});
    // 1.0 equals the stored key 1, so the value changes while the key still prints as 1, not 1.0.
    ASSERT_TRUE(py_setitem(d, Value::floating(1.0), str("uno")).has_value());
    EXPECT_EQ(value_repr(d), "{1: 'uno', 'a': 2}");
    ASSERT_TRUE(py_setitem(d, str("z"), Value::none()).has_value());
    EXPECT_EQ(value_repr(d), "{1: 'uno', 'a': 2, 'z': None}");
    // A dict may hold itself as a value; the old value is released after the change.
    ASSERT_TRUE(py_setitem(d, str("a"), d).has_value());
    // After the self-assignment, d contains itself. same_body compares identity, since printing or
    // comparing the contents would follow the cycle.
    auto self = py_getitem(d, str("a"));
    ASSERT_TRUE(self.has_value());
    EXPECT_TRUE(self->same_body(d));
    // Replacing the entry also breaks the cycle, so the dict no longer holds a reference to
    // itself. The length stays 3, for the keys 1, 'a' and 'z'.
    ASSERT_TRUE(py_setitem(d, str("a"), i(0)).has_value());
    auto len = py_len(d);
    ASSERT_TRUE(len.has_value());
    EXPECT_EQ(len->as_int(), 3);
}

TEST(PyContains, Kinds) {
    // For a text, membership means substring, so 'ca' is not in 'abc' and empty text is in every
    // text, even an empty one. The other containers compare whole elements with equality: 1 is
    // found in a set holding 1.0, and a nested list is found by its contents. A dict looks at keys
    // and not at values.
    struct Row {
        const char *name;
        Value container;
        Value item;
        bool expected;
    } rows[] = {
        {"empty text in any text", str("abc"), str(""), true},
        {"empty text in empty text", str(""), str(""), true},
        {"substring", str(kHello), str("\xC3\xA9l"), true},
        {"not a substring", str("abc"), str("ca"), false},
        {"int in set of float", value_set_new({Value::floating(1.0)}), i(1), true},
        {"dict keys", value_dict_new({{str("k"), i(1)}}), str("k"), true},
        {"dict values are not keys", value_dict_new({{str("k"), i(1)}}), i(1), false},
        {"list", list({i(1), str("x")}), str("x"), true},
        {"tuple", tuple({i(1)}), i(2), false},
        {"nested list", list({list({i(1)})}), list({i(1)}), true},
        {"one char str in itself", str("a"), str("a"), true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto r = py_contains(row.container, row.item);
        ASSERT_TRUE(r.has_value()) << r.error().debug_text();
        EXPECT_EQ(*r, row.expected);
    }
    // Searching a text needs a text, so an integer item is an error and not simply False. For a
    // number or None as the container, the complaint is about iteration.
    EXPECT_EQ(py_contains(str("abc"), i(1)).error(), PyError::type("a str is required"));
    EXPECT_EQ(py_contains(i(5), i(5)).error(), PyError::type("object is not iterable"));
    EXPECT_EQ(py_contains(Value::none(), i(5)).error(), PyError::type("object is not iterable"));
}
