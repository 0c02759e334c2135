/*
 * Checks how Value objects behave beneath the printing: integer normalisation, truth tests,
 * conversions to machine numbers, shared bodies, iteration, the work limit and the debug text of
 * errors. Fallible calls hand back either a result or a PyError, and the tests compare the error
 * itself, message included. Copies of a container Value point at one counted body, so tests change
 * it through list() under a WriteBorrow kept to a small block. The work limit is state that
 * outlives a single call, so its test sets it relative to the current count and lifts it at the
 * end.
 */
#include "py_layers.hpp"
#include "py_value.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace quvo;

namespace {

// GMP picks the base from the prefix here, so digits must not carry extra leading zeros, which
// would make them octal.
Value big(const char* digits) { return int_normalize(mpz_class(digits)); }
// The pair goes in unreduced, and d must not be zero, as a GMP rational has no such value.
Value frac(long n, long d) { return value_fraction_new(mpq_class(n, d)); }

}  // namespace

// Integers normalise at the 64-bit edge: a BigInt never holds a value that fits 64 bits.
TEST(IntNormalize, SixtyFourBitEdge) {
    // The range is lopsided: 2**63 - 1 is the largest Int, but -2**63 still fits, so the two signs
    // switch to BigInt at different magnitudes.
    struct Row {
        const char* digits;
        ValueKind kind;
    } rows[] = {
        {"9223372036854775807", ValueKind::Int},
        {"9223372036854775808", ValueKind::BigInt},
        {"-9223372036854775808", ValueKind::Int},
        {"-9223372036854775809", ValueKind::BigInt},
        {"0", ValueKind::Int},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.digits);
        Value v = big(row.digits);
        EXPECT_EQ(v.kind(), row.kind);
        // The text must be the same whichever kind holds the number.
        EXPECT_EQ(value_repr(v), row.digits);
    }
    // The sum starts from a number too wide for 64 bits and ends at 2**63 - 1, so the kind has to
    // follow the result and not the operands.
    Value back = int_normalize(mpz_class("9223372036854775808") - 1);
    ASSERT_TRUE(back.is(ValueKind::Int));
    EXPECT_EQ(back.as_int(), std::numeric_limits<std::int64_t>::max());
}

// Truthiness follows Python, with NaN true and -0.0 false.
TEST(Truthiness, Table) {
    const double nan = std::nan("");
    struct Row {
        const char* name;
        // Containers go by length and not by content, so [0] is true. A complex number is true if
        // either part is nonzero, and NaN counts as nonzero.
        Value v;
        bool truthy;
    } rows[] = {
        {"None", Value::none(), false},
        {"False", Value::boolean(false), false},
        {"0", Value::integer(0), false},
        {"-1", Value::integer(-1), true},
        {"bigint", big("100000000000000000000"), true},
        {"-0.0", Value::floating(-0.0), false},
        {"nan", Value::floating(nan), true},
        {"0j", Value::complex(0.0, -0.0), false},
        {"complex(0, nan)", Value::complex(0.0, nan), true},
        {"Fraction(0, 1)", frac(0, 1), false},
        {"Fraction(1, 3)", frac(1, 3), true},
        {"''", value_str_new(""), false},
        {"'a'", value_str_new("a"), true},
        {"[]", value_list_new({}), false},
        {"[0]", value_list_new({Value::integer(0)}), true},
        {"()", value_tuple_new({}), false},
        {"{}", value_dict_new({}), false},
        {"set()", value_set_new({}), false},
        {"function", value_function_new([](std::span<const Value>) -> PyResult { return Value(); }), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(py_truthy(row.v), row.truthy);
    }
}

// Conversions to machine numbers and their exact refusals.
TEST(Conversions, ToI64AndF64) {
    // A bool converts as the integer 0 or 1.
    EXPECT_EQ(value_to_i64(Value::boolean(true)).value(), 1);
    // A float is refused even when it is whole, so 3.0 does not turn into 3.
    EXPECT_EQ(value_to_i64(Value::floating(3.0)).error(), PyError::type("an integer is required"));
    // 2**64 is a proper integer, so the refusal is "unsupported" and not a type error.
    EXPECT_EQ(value_to_i64(big("18446744073709551616")).error(), PyError::unsupported("an integer beyond 64 bits"));
    EXPECT_EQ(value_to_f64(value_str_new("1")).error(), PyError::type("a number is required"));
    EXPECT_EQ(value_to_f64(Value::none()).error(), PyError::type("a number is required"));
    // 10**400 is above the largest double, near 1.8e308, and gives an error instead of infinity.
    EXPECT_EQ(value_to_f64(int_normalize(mpz_class("1" + std::string(400, '0')))).error(), PyError::overflow());
    EXPECT_EQ(value_to_f64(frac(1, 3)).value(), 1.0 / 3.0);
}

// Big integers and fractions round once, to nearest with halves to even (checked with python3).
TEST(Conversions, CorrectlyRoundedBigValues) {
    struct Row {
        const char* name;
        // From 2**65 doubles are 2**13 apart, so 2**12 is exactly half a step. 2**65 + 2**12 ties
        // down to the even neighbour, 3*2**12 ties up, and one more unit breaks the first tie
        // upwards. Dropping that last unit before rounding would give the wrong double.
        Value v;
        // HUGE_VAL marks a value that must be refused. 2**1024 - 2**970 is halfway between the
        // largest double and 2**1024, and the tie goes up, out of range.
        double expected;
    } rows[] = {
        {"2**65 + 2**12 + 1", big("36893488147419107329"), 36893488147419111424.0},
        {"2**65 + 2**12 (tie to even)", big("36893488147419107328"), 36893488147419103232.0},
        {"2**65 + 3*2**12 (tie, up to even)", big("36893488147419115520"), 36893488147419119616.0},
        {"-(2**64 + 1)", big("-18446744073709551617"), -18446744073709551616.0},
        {"2**1024 - 2**970 rounds to inf", big("179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497792"), HUGE_VAL},
        {"Fraction(1, 10)", frac(1, 10), 0.1},
        {"Fraction(-2, 3)", frac(-2, 3), -2.0 / 3.0},
        {"Fraction(1, 2**1075) is 0", value_fraction_new(mpq_class(mpz_class(1), mpz_class(1) << 1075)), 0.0},
        {"Fraction(3, 2**1076) rounds to 2**-1074",
         value_fraction_new(mpq_class(mpz_class(3), mpz_class(1) << 1076)), 4.9406564584124654e-324},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto x = value_to_f64(row.v);
        if (std::isinf(row.expected)) {
            EXPECT_FALSE(x.has_value());
        } else {
            // Leaves the test before an empty result is dereferenced.
            ASSERT_TRUE(x.has_value());
            EXPECT_EQ(*x, row.expected);
        }
    }
}

// Each finite double is an integer over a power of two, so the ratio is exact: 0.1 gives a
// denominator of 2**55, and 5e-324 gives 1 over 2**1074.
TEST(Conversions, FloatAsIntegerRatio) {
    struct Row {
        double x;
        const char* num;
        // The denominator stays positive and the sign goes to the numerator, as in -3/1.
        const char* den;
    } rows[] = {
        {0.5, "1", "2"},
        {-3.0, "-3", "1"},
        {0.0, "0", "1"},
        {0.1, "3602879701896397", "36028797018963968"},
        {5e-324, "1", "202402253307310618352495346718917307049556649764142118356901358027430339567995346891960383701437124495187077864316811911389808737385793476867013399940738509921517424276566361364466907742093216341239767678472745068562007483424692698618103355649159556340810056512358769552333414615230502532186327508646006263307707741093494784"},
        {1e300, "1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375080447864043704443832883878176942523235360430575644792184786706982848387200926575803737830233794788090059368953234970799945081119038967640880074652742780142494579258788820056842838115669472196386865459400540160", "1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.x);
        auto r = float_as_integer_ratio(row.x);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->first.get_str(), row.num);
        EXPECT_EQ(r->second.get_str(), row.den);
    }
    // NaN and infinity fail in different ways: a value error with a message for the first, a plain
    // overflow for the second.
    EXPECT_EQ(float_as_integer_ratio(std::nan("")).error(), PyError::value("cannot convert NaN to integer ratio"));
    EXPECT_EQ(float_as_integer_ratio(-HUGE_VAL).error(), PyError::overflow());
}

// The probe answers with a value or nothing: text and an integer too large for a double both come
// back empty, with no error to inspect.
TEST(Conversions, ComplexProbe) {
    auto c = value_as_complex(Value::integer(2));
    ASSERT_TRUE(c);
    EXPECT_EQ(*c, std::complex<double>(2.0, 0.0));
    EXPECT_FALSE(value_as_complex(value_str_new("2")));
    std::string huge = "1" + std::string(400, '0');
    EXPECT_FALSE(value_as_complex(big(huge.c_str())));
}

// Holders share one body: a change through one holder is seen through the other.
TEST(Sharing, CountsAndAliasing) {
    Value a = value_list_new({Value::integer(1)});
    Value b = a;
    // Copying a Value adds a holder and does not copy the items.
    EXPECT_EQ(a.body()->refs, 2u);
    {
        WriteBorrow w(b.list().borrow);
        b.list().items.push_back(Value::integer(2));
    }
    EXPECT_EQ(value_repr(a), "[1, 2]");
    // Assigning an empty Value gives up b's hold at once, which leaves a as the sole holder.
    b = Value();
    EXPECT_EQ(a.body()->refs, 1u);
}

// Freeing a deeply nested list must not recurse once per level.
TEST(Sharing, DeepNestingIsFreedWithoutRecursion) {
    Value v = value_list_new({});
    for (int i = 0; i < 1000000; ++i) v = value_list_new({std::move(v)});
    // Drops the outermost list and with it a million nested ones. One destructor call per level
    // would run out of stack and crash, so reaching the next line is the whole check.
    v = Value();
    SUCCEED();
}

// The List walker reads the live list; other kinds are materialised once.
TEST(Iteration, ListWalkerSeesAppends) {
    Value list = value_list_new({Value::integer(1), Value::integer(2)});
    auto it = py_iter(list);
    ASSERT_TRUE(it);
    std::vector<std::int64_t> seen;
    while (auto v = it->next()) {
        seen.push_back(v->as_int());
        // Appends just once; an append on every pass would keep the walker supplied and the loop
        // would not end.
        if (seen.size() == 1) {
            WriteBorrow w(list.list().borrow);
            list.list().items.push_back(Value::integer(3));
        }
    }
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2, 3}));

    auto shrinking = py_iter(list);
    // Moves one item into a list of three, so the walker's position lies past the end once the
    // list is cleared.
    shrinking->next();
    {
        WriteBorrow w(list.list().borrow);
        list.list().items.clear();
    }
    // The walker must check its position against the current length and finish, not read a removed
    // item.
    EXPECT_FALSE(shrinking->next());
}

// Text is split by code point, so these three bytes give two items, and a dict yields its keys in
// insertion order.
TEST(Iteration, MaterialisedKinds) {
    auto chars = py_to_vec(value_str_new("a\xc3\xa9"));
    ASSERT_TRUE(chars);
    ASSERT_EQ(chars->size(), 2u);
    EXPECT_EQ((*chars)[1].str(), "\xc3\xa9");

    Value dict = value_dict_new({{value_str_new("k"), Value::integer(1)}, {Value::integer(2), Value::none()}});
    EXPECT_EQ(value_repr(value_list_new(py_to_vec(dict).value())), "['k', 2]");

    auto tuple_it = py_iter(value_tuple_new({Value::integer(1), Value::integer(2)}));
    int n = 0;
    while (tuple_it->next()) ++n;
    EXPECT_EQ(n, 2);

    EXPECT_EQ(py_iter(Value::integer(3)).error(), PyError::type("object is not iterable"));
}

// The fourth counted step past a limit of steps + 3 fails and raises the flag.
TEST(WorkLimit, FailsOnTheFourthStep) {
    // Steps may have been counted before this test, so the limit is taken from the current count
    // and not from zero.
    set_work_limit(work_steps() + 3);
    clear_work_limit_hit();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(count_work_step().has_value());
    auto r = count_work_step();
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error(), PyError::unsupported("work limit"));
    EXPECT_TRUE(work_limit_hit());
    // Later tests would run into the low limit if it stayed in place. Raising it is enough to let
    // steps through again, before the hit flag is cleared.
    set_work_limit(std::numeric_limits<std::uint64_t>::max());
    EXPECT_TRUE(count_work_step().has_value());
    clear_work_limit_hit();
}

// Errors with a message print it quoted and escaped after their name, while those without one
// print the name alone. The explicit length of 4 in the key row keeps the text from ending at its
// zero byte.
TEST(PyErrorDebug, Forms) {
    struct Row {
        PyError e;
        const char* text;
    } rows[] = {
        {PyError::type("a number is required"), "Type(\"a number is required\")"},
        {PyError::index(), "Index"},
        {PyError::zero_division(), "ZeroDivision"},
        {PyError::overflow(), "Overflow"},
        {PyError::value("say \"hi\"\\"), "Value(\"say \\\"hi\\\"\\\\\")"},
        {PyError::other("a\nb\tc\r"), "Other(\"a\\nb\\tc\\r\")"},
        {PyError::key(std::string("x\0y\x01", 4)), "Key(\"x\\0y\\u{1}\")"},
        {PyError::unsupported("caf\xc3\xa9"), "Unsupported(\"caf\xc3\xa9\")"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.e.debug_text(), row.text);
    }
    // The expanded form puts the message on its own line, indented by four spaces and followed by
    // a comma.
    EXPECT_EQ(PyError::type("a").debug_text(true), "Type(\n    \"a\",\n)");
}
