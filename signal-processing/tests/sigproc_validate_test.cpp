// Validators, level functions and per-thread constants.
#include "validate.hpp"

#include <quvo/runtime.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sigproc {
namespace {

using quvo::PyErrorKind;
using quvo::ValueKind;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

Value F(double x) { return Value::floating(x); }
Value I(std::int64_t i) { return Value::integer(i); }
Value S(const char* s) { return quvo::value_str_new(s); }
Value big(const char* digits) { return quvo::int_normalize(mpz_class(digits)); }

// The message of a refusal, or "" when the call succeeded.
std::string refusal(const PyResult& r) {
    if (r) return "";
    EXPECT_EQ(r.error().kind, PyErrorKind::Value);
    return r.error().message;
}

// Scalar validators: the accepted kinds come back as Floats; everything else gets the label and the
// validator's phrase, Bools included.
TEST(Validators, Scalars) {
    using Validator = PyResult (*)(const Value&, std::string_view);
    struct Row {
        const char* name;
        Validator check;
        Value x;
        std::optional<double> accepted;  // empty: refused with `message`
        const char* message;
    };
    const std::string pos = "frequency must be a positive finite number";
    const std::string real = "frequency must be a finite real number";
    const std::string nonneg = "frequency must be a finite number >= 0";
    const Row rows[] = {
        {"real int", require_real, I(3), 3.0, ""},
        {"real float", require_real, F(-2.5), -2.5, ""},
        {"real bigint", require_real, big("100000000000000000000"), 1e20, ""},
        {"real false", require_real, Value::boolean(false), std::nullopt, real.c_str()},
        {"real str", require_real, S("3"), std::nullopt, real.c_str()},
        {"real inf", require_real, F(kInf), std::nullopt, real.c_str()},
        {"real nan", require_real, F(kNaN), std::nullopt, real.c_str()},
        {"real none", require_real, Value::none(), std::nullopt, real.c_str()},
        {"real complex", require_real, Value::complex(1, 0), std::nullopt, real.c_str()},
        {"positive tiny", require_positive, F(1e-300), 1e-300, ""},
        {"positive true", require_positive, Value::boolean(true), std::nullopt, pos.c_str()},
        {"positive zero", require_positive, I(0), std::nullopt, pos.c_str()},
        {"positive -0.0", require_positive, F(-0.0), std::nullopt, pos.c_str()},
        {"positive negative", require_positive, F(-3.0), std::nullopt, pos.c_str()},
        {"positive inf", require_positive, F(kInf), std::nullopt, pos.c_str()},
        {"positive nan", require_positive, F(kNaN), std::nullopt, pos.c_str()},
        {"nonneg zero", require_nonnegative, I(0), 0.0, ""},
        {"nonneg -1e-300", require_nonnegative, F(-1e-300), std::nullopt, nonneg.c_str()},
        {"nonneg str", require_nonnegative, S("x"), std::nullopt, nonneg.c_str()},
        {"nonneg negative int", require_nonnegative, I(-1), std::nullopt, nonneg.c_str()},
        {"positive negative bigint", require_positive, big("-100000000000000000000"), std::nullopt, pos.c_str()},
        {"positive bigint", require_positive, big("100000000000000000000"), 1e20, ""},
        {"nonneg bigint", require_nonnegative, big("100000000000000000000"), 1e20, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PyResult r = row.check(row.x, "frequency");
        if (row.accepted) {
            ASSERT_TRUE(r.has_value());
            ASSERT_TRUE(r->is(ValueKind::Float));
            EXPECT_EQ(r->as_float(), *row.accepted);
        } else {
            EXPECT_EQ(refusal(r), row.message);
        }
    }
}

// Negative zero passes the non-negative check and keeps its sign.
TEST(Validators, NonnegativeKeepsNegativeZero) {
    PyResult r = require_nonnegative(F(-0.0), "x");
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(std::signbit(r->as_float()));
}

// A BigInt beyond the double range fails with the runtime's Overflow, not an input message.
TEST(Validators, HugeBigIntOverflows) {
    Value huge = quvo::int_normalize(mpz_class(1) << 2000);
    PyResult r = require_real(huge, "x");
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().kind, PyErrorKind::Overflow);
}

// Whole numbers come back as Ints; the bounds are inclusive and the lower one is tested first.
TEST(Validators, Whole) {
    struct Row {
        const char* name;
        Value x;
        std::optional<std::int64_t> accepted;
        const char* message;
    };
    const Row rows[] = {
        {"float 3.0", F(3.0), 3, ""},
        {"lower bound", I(1), 1, ""},
        {"upper bound", I(64), 64, ""},
        {"fraction", F(2.5), std::nullopt, "number of bits must be a whole number"},
        {"inf", F(kInf), std::nullopt, "number of bits must be a whole number"},
        {"bool", Value::boolean(true), std::nullopt, "number of bits must be a whole number"},
        {"below", I(0), std::nullopt, "number of bits must be at least 1"},
        {"above", I(65), std::nullopt, "number of bits must be at most 64"},
        {"above as float", F(1e6), std::nullopt, "number of bits must be at most 64"},
        {"bigint above", big("1180591620717411303424"), std::nullopt, "number of bits must be at most 64"},
        // float(x) rounds 2**53 + 1, so it differs from int(x).
        {"int the double rounds", I(9007199254740993), std::nullopt, "number of bits must be a whole number"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PyResult r = require_whole(row.x, "number of bits", 1, 64);
        if (row.accepted) {
            ASSERT_TRUE(r.has_value());
            ASSERT_TRUE(r->is(ValueKind::Int));
            EXPECT_EQ(r->as_int(), *row.accepted);
        } else {
            EXPECT_EQ(refusal(r), row.message);
        }
    }
    // Negative bounds print with their sign; without bounds any whole number passes.
    EXPECT_EQ(refusal(require_whole(I(-9), "k", -4, std::nullopt)), "k must be at least -4");
    EXPECT_TRUE(require_whole(I(-9), "k", std::nullopt, std::nullopt).has_value());
}

// Lists and tuples of finite real numbers become new Lists of Floats; the counts are checked after
// the elements.
TEST(Validators, NumberList) {
    const std::string bad = "noise figures in dB must be a list of finite numbers";
    auto list = [](std::vector<Value> xs) { return quvo::value_list_new(std::move(xs)); };
    struct Row {
        const char* name;
        Value x;
        std::vector<double> accepted;
        std::string message;  // empty: accepted
    };
    std::vector<Value> many(101, F(1.0));
    const Row rows[] = {
        {"tuple", quvo::value_tuple_new({I(1), F(2.5)}), {1.0, 2.5}, ""},
        {"empty", list({}), {}, "noise figures in dB needs at least 1 values"},
        {"too many", list(many), {}, "noise figures in dB allows at most 100 values"},
        {"bool element", list({F(1.0), Value::boolean(true)}), {}, bad},
        {"str element", list({S("1")}), {}, bad},
        {"complex element", list({Value::complex(1, 1)}), {}, bad},
        {"nan element", list({F(kNaN)}), {}, bad},
        {"bad element beats the count", list(std::vector<Value>(101, S("x"))), {}, bad},
        {"str", S("1, 2"), {}, bad},
        {"dict", quvo::value_dict_new({}), {}, bad},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PyResult r = require_number_list(row.x, "noise figures in dB", 1, 100);
        if (row.message.empty()) {
            ASSERT_TRUE(r.has_value());
            ASSERT_TRUE(r->is(ValueKind::List));
            std::vector<double> got;
            for (const Value& v : r->list().items) {
                ASSERT_TRUE(v.is(ValueKind::Float));
                got.push_back(v.as_float());
            }
            EXPECT_EQ(got, row.accepted);
        } else {
            EXPECT_EQ(refusal(r), row.message);
        }
    }
}

// The validated list is always a new one: changing it leaves the input alone.
TEST(Validators, NumberListIsACopy) {
    Value in = quvo::value_list_of_floats(std::vector<double>{1.0, 2.0});
    PyResult out = require_number_list(in, "x", 0, std::nullopt);
    ASSERT_TRUE(out.has_value());
    EXPECT_FALSE(out->same_body(in));
}

// Levels: 10 log10 x and 20 log10 x; zero is a math domain error (an input message).
TEST(Levels, PowerAndAmplitudeDb) {
    struct Row {
        const char* name;
        PyResult (*level)(const Value&);
        Value x;
        double expected;
    };
    const Row rows[] = {
        {"power 100", power_db, F(100.0), 20.0},
        {"power 2000", power_db, F(2000.0), 33.01029995663981},
        {"power int", power_db, I(1000), 30.0},
        {"amplitude 10", amplitude_db, F(10.0), 20.0},
        {"amplitude 50", amplitude_db, F(50.0), 33.979400086720375},
        {"power inf", power_db, F(kInf), kInf},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PyResult r = row.level(row.x);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->as_float(), row.expected);
    }
    EXPECT_EQ(refusal(power_db(F(0.0))), "math domain error");
    EXPECT_EQ(refusal(amplitude_db(F(-1.0))), "math domain error");
    PyResult nan = power_db(F(kNaN));
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(nan->as_float()));
}

// Every thread builds its own constants, and repeated access gives equal values.
TEST(Constants, PerThread) {
    auto read = [] {
        std::vector<double> xs;
        for (auto get : {infinity, mu0, eps0, speed_of_light, t0, speed_of_light}) xs.push_back(get()->as_float());
        return xs;
    };
    const std::vector<double> expected{kInf, 1.25663706127e-06, 8.8541878188e-12, 299792458.0, 290.0, 299792458.0};
    EXPECT_EQ(read(), expected);
    std::vector<double> other;
    std::thread t([&] { other = read(); });
    t.join();
    EXPECT_EQ(other, expected);
}

// A slot torn down releases its value and is marked destroyed, also when it was never used.
TEST(Constants, SlotLifecycle) {
    ConstSlot used;
    auto first = lazy_const_get(used, [] { return quvo::value_str_new("held"); });
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(used.state, 1);
    drop_const_slot(used);
    EXPECT_EQ(used.state, 2);
    EXPECT_FALSE(used.held.has_value());
    EXPECT_EQ(first->str(), "held");  // the copy handed out outlives the slot

    ConstSlot unused;
    drop_const_slot(unused);
    EXPECT_EQ(unused.state, 2);
}

}  // namespace
}  // namespace sigproc
