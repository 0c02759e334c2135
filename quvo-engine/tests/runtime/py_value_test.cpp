/*
 * Tests the value layer beneath the operators: integer normalisation, truthiness, conversions to
 * C++ numbers, shared bodies, iteration, the work limit and the debug text of errors. The
 * conversions come in two styles: the value_to_ functions return an error that says why a value
 * was refused, while the value_as_ probes return an empty optional. The sharing and iteration
 * tests look at reference counts and change list bodies directly, under a WriteBorrow, to see what
 * other holders and running iterators observe. The work-limit test alters a limit and a flag that
 * outlive it, so it resets both at the end.
 */
#include "runtime/py_layers.hpp"
#include <quvo/runtime.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace quvo;

namespace {

// The result may be an Int or a BigInt, as int_normalize decides by size. The edge test relies on
// this and uses the same helper for both kinds.
Value big(const char *digits) {
    return int_normalize(mpz_class(digits));
}
Value frac(long n, long d) {
    return value_fraction_new(mpq_class(n, d));
}

} // namespace

// Integers normalise at the 64-bit edge: a BigInt never holds a value that fits 64 bits.
TEST(IntNormalize, SixtyFourBitEdge) {
    // The four edge rows are the largest and smallest 64-bit values and their neighbours one step
    // outside. The printed form must equal the input digits, so the change of kind may not alter
    // the number.
    struct Row {
        const char *digits;
        ValueKind kind;
    } rows[] = {
        {"9223372036854775807", ValueKind::Int},
        {"9223372036854775808", ValueKind::BigInt},
        {"-9223372036854775808", ValueKind::Int},
        {"-9223372036854775809", ValueKind::BigInt},
        {"0", ValueKind::Int},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.digits);
        Value v = big(row.digits);
        EXPECT_EQ(v.kind(), row.kind);
        EXPECT_EQ(value_repr(v), row.digits);
    }
    // The subtraction happens on big integers and lands exactly on 2**63 - 1. A result that
    // shrinks back into range must become an Int again, or equal numbers could exist in two kinds.
    Value back = int_normalize(mpz_class("9223372036854775808") - 1);
    ASSERT_TRUE(back.is(ValueKind::Int));
    EXPECT_EQ(back.as_int(), std::numeric_limits<std::int64_t>::max());
}

// Truthiness follows Python, with NaN true and -0.0 false.
TEST(Truthiness, Table) {
    const double nan = std::nan("");
    // Containers are judged by length, so [0] is true although its element is false. A complex
    // number is false when both parts are zero, whatever their signs, and a NaN in either part
    // counts as nonzero, as the row with a NaN imaginary part shows.
    struct Row {
        const char *name;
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
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(py_truthy(row.v), row.truthy);
    }
}

// Conversions to machine numbers and their exact refusals.
TEST(Conversions, ToI64AndF64) {
    EXPECT_EQ(value_to_i64(Value::boolean(true)).value(), 1);
    // A float is refused even when it is whole, so no fraction can be dropped silently. A BigInt
    // gets a different error below, because it is an integer and merely too wide.
    EXPECT_EQ(value_to_i64(Value::floating(3.0)).error(), PyError::type("an integer is required"));
    EXPECT_EQ(value_to_i64(big("18446744073709551616")).error(),
              PyError::unsupported("an integer beyond 64 bits"));
    EXPECT_EQ(value_to_f64(value_str_new("1")).error(), PyError::type("a number is required"));
    EXPECT_EQ(value_to_f64(Value::none()).error(), PyError::type("a number is required"));
    // The number is 10**400, far above the largest double of about 1.8e308. The conversion reports
    // overflow and does not return infinity.
    EXPECT_EQ(value_to_f64(int_normalize(mpz_class("1" + std::string(400, '0')))).error(),
              PyError::overflow());
    EXPECT_EQ(value_to_f64(frac(1, 3)).value(), 1.0 / 3.0);
}

TEST(Conversions, ToI64Table) {
    const PyError not_int = PyError::type("an integer is required");
    const PyError beyond = PyError::unsupported("an integer beyond 64 bits");
    // The expected field is a full result, so a row can state a number or an error, and one
    // comparison covers both.
    struct Row {
        const char *name;
        Value v;
        PyResultOf<std::int64_t> expected;
    } rows[] = {
        {"False", Value::boolean(false), 0},
        {"min", Value::integer(std::numeric_limits<std::int64_t>::min()),
         std::numeric_limits<std::int64_t>::min()},
        {"-2**63 - 1", big("-9223372036854775809"), fail(beyond)},
        {"Fraction(4, 1)", frac(4, 1), fail(not_int)},
        {"complex", Value::complex(1.0, 0.0), fail(not_int)},
        {"str", value_str_new("1"), fail(not_int)},
        {"None", Value::none(), fail(not_int)},
        {"list", value_list_new({}), fail(not_int)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(value_to_i64(row.v), row.expected);
    }
}

TEST(Conversions, ToF64Table) {
    const PyError not_number = PyError::type("a number is required");
    // Above 2**53 the doubles are 2 apart, so odd integers fall halfway. 2**53 + 1 goes down to
    // 2**53 and 2**53 + 3 goes up to 2**53 + 4, in both cases to the neighbour with an even last
    // bit. A complex value is refused even when its imaginary part is zero.
    struct Row {
        const char *name;
        Value v;
        PyResultOf<double> expected;
    } rows[] = {
        {"True", Value::boolean(true), 1.0},
        {"False", Value::boolean(false), 0.0},
        {"2**53 + 1 rounds to even", Value::integer(9007199254740993), 9007199254740992.0},
        {"2**53 + 3 rounds to even", Value::integer(9007199254740995), 9007199254740996.0},
        {"-2**63", Value::integer(std::numeric_limits<std::int64_t>::min()), -9223372036854775808.0},
        {"float", Value::floating(-2.5), -2.5},
        {"complex", Value::complex(1.0, 0.0), fail(not_number)},
        {"tuple", value_tuple_new({Value::integer(1)}), fail(not_number)},
        {"dict", value_dict_new({}), fail(not_number)},
        {"set", value_set_new({}), fail(not_number)},
        {"function", value_function_new([](std::span<const Value>) -> PyResult { return Value(); }),
         fail(not_number)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(value_to_f64(row.v), row.expected);
    }
}

// Big integers and fractions round once, to nearest with halves to even (checked with python3).
TEST(Conversions, CorrectlyRoundedBigValues) {
    // Between 2**65 and 2**66 doubles are 2**13 apart, so 2**65 + 2**12 is a tie and goes to the
    // even neighbour 2**65. Adding 1 breaks the tie and must round up, which fails if the low bits
    // are dropped before the decision. The same reasoning applies at the top: 2**1024 - 2**970
    // lies halfway between the largest double and 2**1024 and overflows, while one less still
    // gives the largest double.
    struct Row {
        const char *name;
        Value v;
        double expected;
    } rows[] = {
        {"2**65 + 2**12 + 1", big("36893488147419107329"), 36893488147419111424.0},
        {"2**65 + 2**12 (tie to even)", big("36893488147419107328"), 36893488147419103232.0},
        {"2**65 + 3*2**12 (tie, up to even)", big("36893488147419115520"), 36893488147419119616.0},
        {"-(2**64 + 1)", big("-18446744073709551617"), -18446744073709551616.0},
        {"2**1024 - 2**970 rounds to inf",
         big("17976931348623158079372897140530341507993413271003782693617377898044496829276475094664901797758"
             "72070963302864166928879109465555478519404026306574886715058206819089020007083836762738548458177"
             "11531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699508"
             "093042880177904174497792"),
         HUGE_VAL},
        {"2**64 - 2**10 (tie, up to even)", big("18446744073709550592"), 18446744073709551616.0},
        {"2**64 - 2**10 - 1", big("18446744073709550591"), 18446744073709549568.0},
        {"2**1024 - 2**970 - 1 is the largest double",
         big("17976931348623158079372897140530341507993413271003782693617377898044496829276475094664901797758"
             "72070963302864166928879109465555478519404026306574886715058206819089020007083836762738548458177"
             "11531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699508"
             "093042880177904174497791"),
         1.7976931348623157e308},
        {"-2**1024 is an overflow",
         big("-1797693134862315907729305190789024733617976978942306572734300811577326758055009631327084773224"
             "07536021120113879871393357658789768814416622492847430639474124377767893424865485276302219601246"
             "09411945308295208500576883815068234246288147391311054082723716335051068458629823994724593847971"
             "6304835356329624224137216"),
         -HUGE_VAL},
        {"Fraction(1, 10)", frac(1, 10), 0.1},
        {"Fraction(-2, 3)", frac(-2, 3), -2.0 / 3.0},
        {"Fraction(1, 2**1075) is 0", value_fraction_new(mpq_class(mpz_class(1), mpz_class(1) << 1075)), 0.0},
        {"Fraction(3, 2**1076) rounds to 2**-1074",
         value_fraction_new(mpq_class(mpz_class(3), mpz_class(1) << 1076)), 4.9406564584124654e-324},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto x = value_to_f64(row.v);
        // An infinite expected value is a marker for the overflow error, since the conversion
        // returns no infinity for these inputs. The sign of the marker only documents the row,
        // because the error carries none.
        if (std::isinf(row.expected)) {
            EXPECT_EQ(x, fail(PyError::overflow()));
        } else {
            ASSERT_TRUE(x.has_value());
            EXPECT_EQ(*x, row.expected);
        }
    }
}

// Fractions in the subnormal range round once at the subnormal's own last place (checked with python3).
TEST(Conversions, SubnormalFractions) {
    // Builds num / 2**k, with numerator and denominator both multiplied by mul. The factor
    // cancels, so 5 with mul 3 is handed over as 15 / (3 * 2**1075) and must convert exactly like
    // 5 / 2**1075.
    auto over_pow2 = [](const char *num, unsigned k, long mul = 1) {
        return value_fraction_new(mpq_class(mpz_class(num) * mul, (mpz_class(1) << k) * mul));
    };
    // The smallest positive double, 2**-1074. Every subnormal is a whole multiple of it, so the
    // expected values are written as multiples.
    const double min_sub = 4.9406564584124654e-324;
    // In units of min_sub, 3 * 2**-1075 is 1.5 and 5 * 2**-1075 is 2.5. Both are ties and go to
    // the even multiple 2, while 3.5 goes to 4. The long numerator is 2**200 + 1, which puts the
    // value just above a half, so a single bit 200 places further down must still push it up to
    // one unit. Rounding first to 53 bits and then again to the subnormal grid would lose that
    // bit.
    struct Row {
        const char *name;
        Value v;
        double expected;
    } rows[] = {
        {"2**-1075, a tie, goes to zero", over_pow2("1", 1075), 0.0},
        {"-2**-1075 goes to minus zero", over_pow2("-1", 1075), -0.0},
        {"3 * 2**-1075, a tie, up to 2 * min", over_pow2("3", 1075), 2 * min_sub},
        {"5 * 2**-1075, a tie, down to 2 * min", over_pow2("5", 1075), 2 * min_sub},
        {"7 * 2**-1075, a tie, up to 4 * min", over_pow2("7", 1075), 4 * min_sub},
        {"5 * 2**-1075 written as 15/(3 * 2**1075)", over_pow2("5", 1075, 3), 2 * min_sub},
        {"just above 2**-1075",
         over_pow2("1606938044258990275541962092341162602522202993782792835301377", 1275), min_sub},
        {"min / 3", value_fraction_new(mpq_class(mpz_class(1), mpz_class(3) << 1074)), 0.0},
        {"2 * min / 3", value_fraction_new(mpq_class(mpz_class(2), mpz_class(3) << 1074)), min_sub},
        {"largest subnormal + half a place carries to 2**-1022", over_pow2("9007199254740991", 1075),
         2.2250738585072014e-308},
        {"2**-1022 - 2**-1076 rounds up to 2**-1022", over_pow2("18014398509481983", 1076),
         2.2250738585072014e-308},
        {"1/10**400", value_fraction_new(mpq_class(mpz_class(1), mpz_class("1" + std::string(400, '0')))),
         0.0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto x = value_to_f64(row.v);
        ASSERT_TRUE(x.has_value());
        EXPECT_EQ(*x, row.expected);
        // Plain equality treats 0.0 and -0.0 as the same, so the sign is checked separately. A
        // negative fraction that rounds to zero must give -0.0.
        EXPECT_EQ(std::signbit(*x), std::signbit(row.expected));
    }
}

TEST(Conversions, FloatAsIntegerRatio) {
    // Numerator and denominator are kept as digit strings because they can run to hundreds of
    // digits. The ratio is exact and in lowest terms with a positive denominator: 0.75 gives 3/4,
    // and 0.1 gives the stored binary value over 2**55, not 1/10. Negative zero gives 0/1, since
    // an integer numerator cannot carry that sign.
    struct Row {
        double x;
        const char *num;
        const char *den;
    } rows[] = {
        {0.5, "1", "2"},
        {-3.0, "-3", "1"},
        {0.0, "0", "1"},
        {0.1, "3602879701896397", "36028797018963968"},
        {-0.0, "0", "1"},
        {0.75, "3", "4"},
        {-5e-324, "-1",
         "202402253307310618352495346718917307049556649764142118356901358027430339567995346891960383701437124"
         "495187077864316811911389808737385793476867013399940738509921517424276566361364466907742093216341239"
         "767678472745068562007483424692698618103355649159556340810056512358769552333414615230502532186327508"
         "646006263307707741093494784"},
        {2.2250738585072014e-308, "1",
         "449423283715578976932326297697256183404494244735576643183575202894331689513752407831771193306018840"
         "052800284699678483394146974422036041556232118576598685310944419733562163713190755549003115235298632"
         "707380212514422095376705856157203684782776352068092908376276711465745599868114846199290762088390824"
         "06056034304"},
        {1.7976931348623157e308,
         "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878"
         "171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075"
         "868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026"
         "184124858368",
         "1"},
        {5e-324, "1",
         "202402253307310618352495346718917307049556649764142118356901358027430339567995346891960383701437124"
         "495187077864316811911389808737385793476867013399940738509921517424276566361364466907742093216341239"
         "767678472745068562007483424692698618103355649159556340810056512358769552333414615230502532186327508"
         "646006263307707741093494784"},
        {1e300,
         "100000000000000005250476025520442024870446858110815915491585411551180245798890819578637137508044786"
         "404370444383288387817694252323536043057564479218478670698284838720092657580373783023379478809005936"
         "895323497079994508111903896764088007465274278014249457925878882005684283811566947219638686545940054"
         "0160",
         "1"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.x);
        auto r = float_as_integer_ratio(row.x);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->first.get_str(), row.num);
        EXPECT_EQ(r->second.get_str(), row.den);
    }
    // NaN and infinity have no ratio, and they are refused with different kinds of error, a value
    // error for NaN and an overflow for infinity.
    EXPECT_EQ(float_as_integer_ratio(std::nan("")).error(),
              PyError::value("cannot convert NaN to integer ratio"));
    EXPECT_EQ(float_as_integer_ratio(-HUGE_VAL).error(), PyError::overflow());
}

TEST(Conversions, ComplexProbe) {
    using C = std::complex<double>;
    const double nan = std::nan("");
    std::string huge = "1" + std::string(400, '0');
    // An empty expectation means that the probe finds no complex value. That includes 10**400,
    // where value_to_f64 reports overflow: the probe has no error channel and just comes back
    // empty.
    struct Row {
        const char *name;
        Value v;
        std::optional<C> expected;
    } rows[] = {
        {"int", Value::integer(2), C(2.0, 0.0)},
        {"True", Value::boolean(true), C(1.0, 0.0)},
        {"complex", Value::complex(-0.0, 2.5), C(-0.0, 2.5)},
        {"bigint", big("18446744073709551616"), C(18446744073709551616.0, 0.0)},
        {"Fraction(1, 4)", frac(1, 4), C(0.25, 0.0)},
        {"float", Value::floating(-1.5), C(-1.5, 0.0)},
        {"str", value_str_new("2"), std::nullopt},
        {"None", Value::none(), std::nullopt},
        {"list", value_list_new({Value::integer(1)}), std::nullopt},
        {"bigint beyond the double range", big(huge.c_str()), std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto c = value_as_complex(row.v);
        // Presence is compared first with an assertion, so the dereferences below run when both
        // sides hold a value.
        ASSERT_EQ(c.has_value(), row.expected.has_value());
        if (c) {
            EXPECT_EQ(*c, *row.expected);
            EXPECT_EQ(std::signbit(c->real()), std::signbit(row.expected->real()));
        }
    }
    // Kept out of the table because NaN does not equal itself, so the comparison in the loop could
    // never succeed for it.
    auto n = value_as_complex(Value::floating(nan));
    ASSERT_TRUE(n);
    EXPECT_TRUE(std::isnan(n->real()));
    EXPECT_EQ(n->imag(), 0.0);
}

// Non-finite floats and kinds without an exact value have no expression.
TEST(Conversions, ExprProbeRefusals) {
    // The complex value is refused although its imaginary part is zero, so the probe goes by kind
    // and does not try to reduce the number to a real one.
    for (Value v : {Value::floating(HUGE_VAL), Value::floating(-HUGE_VAL), Value::floating(std::nan("")),
                    Value::complex(1.0, 0.0), value_str_new("x"), Value::none(), value_list_new({})}) {
        SCOPED_TRACE(value_repr(v));
        EXPECT_FALSE(value_as_expr(v).has_value());
    }
}

TEST(Conversions, RationalProbe) {
    // The probe accepts exact kinds only. The float 0.5 is refused even though it equals 1/2
    // exactly. The fraction built from 6 and -4 comes back in lowest terms with the sign on the
    // numerator, as -3/2.
    struct Row {
        const char *name;
        Value v;
        std::optional<mpq_class> expected;
    } rows[] = {
        {"True", Value::boolean(true), mpq_class(1)},
        {"int", Value::integer(-7), mpq_class(-7)},
        {"bigint", big("-18446744073709551616"), mpq_class(mpz_class("-18446744073709551616"))},
        {"Fraction", frac(6, -4), mpq_class(-3, 2)},
        {"float", Value::floating(0.5), std::nullopt},
        {"complex", Value::complex(1.0, 0.0), std::nullopt},
        {"str", value_str_new("1"), std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(value_as_rational(row.v), row.expected);
    }
}

// Holders share one body: a change through one holder is seen through the other.
TEST(Sharing, CountsAndAliasing) {
    Value a = value_list_new({Value::integer(1)});
    Value b = a;
    EXPECT_EQ(a.body()->refs, 2u);
    {
        // The inner scope ends the borrow before value_repr reads the same list.
        WriteBorrow w(b.list().borrow);
        b.list().items.push_back(Value::integer(2));
    }
    EXPECT_EQ(value_repr(a), "[1, 2]");
    // Assigning an empty value gives up the hold of b, so the count falls back to 1.
    b = Value();
    EXPECT_EQ(a.body()->refs, 1u);
}

// Moving an element of a body into the body's only holder frees the body after the element is taken.
TEST(Sharing, MoveAssignFromOwnElement) {
    // The list in v is the only holder of its elements, and the source of the move lies inside
    // that list. The assignment must take the element out before it releases the old body, or it
    // would read freed memory. The final count of 1 shows that the inner list has v as its one
    // remaining holder.
    Value v = value_list_new({value_list_new({Value::integer(7)}), value_str_new("x")});
    v = std::move(v.list().items[0]);
    EXPECT_EQ(value_repr(v), "[7]");
    EXPECT_EQ(v.body()->refs, 1u);

    Value t = value_tuple_new({value_str_new("inner")});
    // The second holder keeps the tuple alive while t is assigned from its element. The element is
    // copied and not moved here, so copy still prints the whole tuple.
    Value copy = t;
    t = t.tuple().items[0];
    EXPECT_EQ(value_repr(t), "'inner'");
    EXPECT_EQ(value_repr(copy), "('inner',)");
}

// Freeing a deeply nested list must not recurse once per level.
TEST(Sharing, DeepNestingIsFreedWithoutRecursion) {
    Value v = value_list_new({});
    // Each pass moves the previous list into a new one, so each level is held by just the level
    // above it. Dropping the outermost then releases a million lists in a chain, and one stack
    // frame per level would exhaust the stack.
    for (int i = 0; i < 1000000; ++i)
        v = value_list_new({std::move(v)});
    v = Value();
    // There is no value to compare; getting here without a crash is the check.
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
        // Appends once, during the first step. Without the condition the list would grow on every
        // pass and the loop would never end.
        if (seen.size() == 1) {
            WriteBorrow w(list.list().borrow);
            list.list().items.push_back(Value::integer(3));
        }
    }
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2, 3}));

    // The list now has three elements. After one step it is cleared, so the next index, 1, lies
    // past the new size 0 and the walk must end without touching the old storage.
    auto shrinking = py_iter(list);
    shrinking->next();
    {
        WriteBorrow w(list.list().borrow);
        list.list().items.clear();
    }
    EXPECT_FALSE(shrinking->next());
}

TEST(Iteration, MaterialisedKinds) {
    auto chars = py_to_vec(value_str_new("a\xc3\xa9"));
    ASSERT_TRUE(chars);
    ASSERT_EQ(chars->size(), 2u);
    EXPECT_EQ((*chars)[1].str(), "\xc3\xa9");

    // Iterating a dict gives the keys in insertion order, so the values 1 and None do not appear.
    Value dict =
        value_dict_new({{value_str_new("k"), Value::integer(1)}, {Value::integer(2), Value::none()}});
    EXPECT_EQ(value_repr(value_list_new(py_to_vec(dict).value())), "['k', 2]");

    auto tuple_it = py_iter(value_tuple_new({Value::integer(1), Value::integer(2)}));
    int n = 0;
    while (tuple_it->next())
        ++n;
    EXPECT_EQ(n, 2);

    EXPECT_EQ(py_iter(Value::integer(3)).error(), PyError::type("object is not iterable"));

    // The set is expected in the order of insertion, not sorted.
    Value set = value_set_new({Value::integer(3), value_str_new("a"), Value::integer(1)});
    EXPECT_EQ(value_repr(value_list_new(py_to_vec(set).value())), "[3, 'a', 1]");
    for (Value v : {Value::none(), Value::floating(1.0), big("18446744073709551616"), frac(1, 2),
                    value_function_new([](std::span<const Value>) -> PyResult { return Value(); })}) {
        SCOPED_TRACE(value_repr(v));
        EXPECT_EQ(py_to_vec(v).error(), PyError::type("object is not iterable"));
    }
}

// Texts iterate by code point, one to four bytes each.
TEST(Iteration, TextByCodePoints) {
    const std::string text = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"; // a, e-acute, euro sign, an emoji
    const char *expected[] = {"a", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80"};
    auto chars = py_to_vec(value_str_new(text));
    ASSERT_TRUE(chars);
    ASSERT_EQ(chars->size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ((*chars)[i].str(), expected[i]);

    // str_char_next advances pos past the character it returns, so the recorded positions are byte
    // ends: widths 1, 2, 3 and 4 give 1, 3, 6 and 10. Another call at the end still returns
    // nothing.
    std::size_t pos = 0;
    std::vector<std::size_t> ends;
    while (auto c = str_char_next(text, pos))
        ends.push_back(pos);
    EXPECT_EQ(ends, (std::vector<std::size_t>{1, 3, 6, 10}));
    EXPECT_FALSE(str_char_next(text, pos));
    EXPECT_TRUE(py_to_vec(value_str_new("")).value().empty());
}

// The walker holds the list: it survives the last other holder and sees removals below its index.
TEST(Iteration, ListWalkerHoldsTheBody) {
    Value list = value_list_new({Value::integer(1), Value::integer(2), Value::integer(3)});
    auto it = py_iter(list);
    // Drops the only other holder before the first step, so from here the iterator alone keeps the
    // elements alive.
    list = Value();
    ASSERT_TRUE(it);
    EXPECT_EQ(value_iter_next(*it)->as_int(), 1);
    EXPECT_EQ(value_iter_next(*it)->as_int(), 2);
    EXPECT_EQ(value_iter_next(*it)->as_int(), 3);
    // Asked twice, because a finished walker must stay finished and not start over or read past
    // the end.
    EXPECT_FALSE(value_iter_next(*it));
    EXPECT_FALSE(value_iter_next(*it));

    Value shrinking = value_list_new({Value::integer(1), Value::integer(2), Value::integer(3)});
    auto walker = py_iter(shrinking);
    EXPECT_EQ(walker->next()->as_int(), 1);
    {
        // The walker has already taken index 0 and keeps just its position. Removing the front
        // element therefore makes it skip the 2, which has moved to index 0.
        WriteBorrow w(shrinking.list().borrow);
        shrinking.list().items.erase(shrinking.list().items.begin());
    }
    EXPECT_EQ(walker->next()->as_int(), 3); // index 1 of [2, 3]: the removed element shifts the rest
    EXPECT_FALSE(walker->next());

    auto empty = py_iter(value_list_new({}));
    EXPECT_FALSE(empty->next());
}

// The fourth counted step past a limit of steps + 3 fails and raises the flag.
TEST(WorkLimit, FailsOnTheFourthStep) {
    // The limit is set relative to the steps counted so far, because the counter is not reset and
    // earlier work may have advanced it. The flag is cleared for the same reason, so that
    // work_limit_hit below reports this test's own failure.
    set_work_limit(work_steps() + 3);
    clear_work_limit_hit();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(count_work_step().has_value());
    auto r = count_work_step();
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error(), PyError::unsupported("work limit"));
    EXPECT_TRUE(work_limit_hit());
    // Lifts the limit so that later work is not refused. The next step succeeds while the flag is
    // still raised, which shows that the flag records a hit and does not block steps itself.
    set_work_limit(std::numeric_limits<std::uint64_t>::max());
    EXPECT_TRUE(count_work_step().has_value());
    clear_work_limit_hit();
}

TEST(PyErrorDebug, Forms) {
    struct Row {
        PyError e;
        const char *text;
    } rows[] = {
        {PyError::type("a number is required"), "Type(\"a number is required\")"},
        {PyError::index(), "Index"},
        {PyError::zero_division(), "ZeroDivision"},
        {PyError::overflow(), "Overflow"},
        {PyError::value("say \"hi\"\\"), "Value(\"say \\\"hi\\\"\\\\\")"},
        {PyError::other("a\nb\tc\r"), "Other(\"a\\nb\\tc\\r\")"},
        {PyError::key(std::string("x\0y\x01", 4)), "Key(\"x\\0y\\u{1}\")"},
        {PyError::unsupported("caf\xc3\xa9"), "Unsupported(\"caf\xc3\xa9\")"},
        {PyError::other("esc\x1b del\x7f"), "Other(\"esc\\u{1b} del\\u{7f}\")"},
        {PyError::other("nbsp\xc2\xa0 nel\xc2\x85 zwsp\xe2\x80\x8b"),
         "Other(\"nbsp\\u{a0} nel\\u{85} zwsp\\u{200b}\")"},
        {PyError::other("private\xee\x80\x80 unassigned\xcd\xb8"),
         "Other(\"private\\u{e000} unassigned\\u{378}\")"},
        {PyError::other("e\xcc\x81 \xf0\x9f\x98\x80 'single'"),
         "Other(\"e\xcc\x81 \xf0\x9f\x98\x80 'single'\")"},
        {PyError::key("'k'"), "Key(\"'k'\")"},
        {PyError::value(""), "Value(\"\")"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.e.debug_text(), row.text);
    }
    // The indented form puts the message on its own line, with four spaces before it and a comma
    // after it, using the same escapes. An error without a message looks the same in both forms.
    struct PrettyRow {
        PyError e;
        const char *text;
    } pretty[] = {
        {PyError::type("a"), "Type(\n    \"a\",\n)"},
        {PyError::other("x\"y\n"), "Other(\n    \"x\\\"y\\n\",\n)"},
        {PyError::index(), "Index"},
        {PyError::zero_division(), "ZeroDivision"},
    };
    for (const auto &row : pretty) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.e.debug_text(true), row.text);
    }
}
