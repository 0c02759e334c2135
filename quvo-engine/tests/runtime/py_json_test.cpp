// The runtime's JSON bridge: coerced inputs as values, values as the JSON that answers carry.
#include "runtime/py_json.hpp"
#include <quvo/runtime.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quvo {
namespace {

// Goes through both steps, value to Json and Json to text, so the rows compare the final output
// and not only the tree.
std::string write(const Value &v) {
    return json_write(value_to_json(v));
}

// Doubles are written with their shortest digits, ".0" on whole numbers, and an exponent only beyond
// sixteen integer digits or below 1e-5.
TEST(JsonFloat, Forms) {
    struct Row {
        double x;
        const char *text;
    };
    // 1e15 has sixteen integer digits and is written in full, 1e16 has seventeen and takes an
    // exponent. At the small end 0.00001 stays positional and 1e-6 does not. Exponents carry no
    // plus sign, unlike the repr form 1e+20.
    const Row rows[] = {
        {1500.0, "1500.0"},
        {0.1, "0.1"},
        {1e21, "1e21"},
        {1e16, "1e16"},
        {1e15, "1000000000000000.0"},
        {123456789012345680.0, "1.2345678901234568e17"},
        {-2.5, "-2.5"},
        {0.00001, "0.00001"},
        {0.000123, "0.000123"},
        {1e-6, "1e-6"},
        {1.5e-7, "1.5e-7"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e308"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {3.141592653589793, "3.141592653589793"},
        {12345.678, "12345.678"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        Json j = json_float(row.x);
        // The number's text and value are read next, so a null must stop the test here.
        ASSERT_TRUE(j.is_number());
        EXPECT_EQ(j.number_text(), row.text);
        // The text has to parse back to the same double. Equality cannot see the sign of a zero,
        // but the text comparison above does.
        EXPECT_EQ(*j.as_double(), row.x);
    }
    // JSON has no notation for these values, so they become null.
    EXPECT_TRUE(json_float(std::nan("")).is_null());
    EXPECT_TRUE(json_float(-std::numeric_limits<double>::infinity()).is_null());
}

// Each kind of value has its JSON form: no NaN or infinity ever reaches a number, -0.0 is 0.0.
TEST(ValueToJson, Kinds) {
    // Shifted as a GMP integer because 2^63 does not fit a signed 64-bit integer.
    mpz_class two63 = mpz_class(1) << 63;
    mpz_class two64 = mpz_class(1) << 64;
    mpz_class ten400;
    // 10^400 lies beyond the largest double, about 1.8e308, so it cannot be written by way of a
    // double.
    mpz_ui_pow_ui(ten400.get_mpz_t(), 10, 400);
    struct Row {
        const char *name;
        Value value;
        const char *json;
    };
    // 2^63 keeps all its digits although it is past int64, 2^64 and -2^64 are rounded to doubles,
    // and 10^400 becomes null. json_float would write "-0.0", but here the sign of zero is
    // dropped, also inside a complex value. Dict keys turn into text, so the integer 1 and the
    // string "1" meet in one key and the later value, "str", wins.
    const Row rows[] = {
        {"none", Value::none(), "null"},
        {"bool", Value::boolean(true), "true"},
        {"int", Value::integer(-42), "-42"},
        {"float", Value::floating(2.5), "2.5"},
        {"whole float", Value::floating(3.0), "3.0"},
        {"negative zero", Value::floating(-0.0), "0.0"},
        {"nan", Value::floating(std::nan("")), "null"},
        {"infinity", Value::floating(std::numeric_limits<double>::infinity()), "null"},
        {"complex", Value::complex(1.0, -0.0), R"({"re":1.0,"im":0.0})"},
        {"complex with infinite part", Value::complex(std::numeric_limits<double>::infinity(), 2.0),
         R"({"re":null,"im":2.0})"},
        {"fraction", value_fraction_new(mpq_class(1, 3)), "0.3333333333333333"},
        {"2**63 exact", int_normalize(two63), "9223372036854775808"},
        {"2**64 as a double", int_normalize(two64), "1.8446744073709552e19"},
        {"-2**64 as a double", int_normalize(-two64), "-1.8446744073709552e19"},
        {"10**400", int_normalize(ten400), "null"},
        {"str", value_str_new("h\u00e9\"llo"), "\"h\u00e9\\\"llo\""},
        {"tuple", value_tuple_new({Value::integer(1), value_str_new("a")}), R"([1,"a"])"},
        {"set keeps insertion order",
         value_set_new({Value::integer(3), Value::integer(1), Value::integer(2)}), "[3,1,2]"},
        {"nested list", value_list_new({value_list_new({Value::floating(1.0)}), Value::none()}),
         "[[1.0],null]"},
        {"dict keys by str",
         value_dict_new({{Value::integer(1), value_str_new("int")},
                         {value_str_new("k"), Value::floating(0.5)},
                         {value_str_new("1"), value_str_new("str")}}),
         R"({"1":"str","k":0.5})"},
        {"function", value_function_new([](std::span<const Value>) -> PyResult { return Value::none(); }),
         "null"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(write(row.value), row.json);
    }
}

// A list that holds itself has no JSON form; the depth bound cuts it off instead of overflowing the stack.
TEST(ValueToJson, SelfHoldingListIsBounded) {
    Value list = value_list_new({Value::integer(1)});
    // Stores another handle to the same body, which creates a reference cycle.
    list.list().items.push_back(list);
    std::string text = write(list);
    // Each level writes the 1 and then enters the same list again, so the opening repeats.
    EXPECT_TRUE(text.starts_with("[1,[1,[1,"));
    // The nesting ends in a null at the point where the bound is reached. The exact depth is left
    // open, so changing the bound does not break this test.
    EXPECT_NE(text.find("null"), std::string::npos);
    list.list().items.pop_back(); // break the cycle so the holder counts reach zero
}

// Each coerced input becomes the runtime value its case names.
TEST(ValueFromInput, Cases) {
    struct Row {
        const char *name;
        CoercedValue input;
        const char *repr;
    };
    // A number stays a float even when whole, as in 7000.0. An edge without a weight becomes a
    // pair, not a triple with None in the last place.
    const Row rows[] = {
        {"number", CoercedValue::number(7000.0), "7000.0"},
        {"integer", CoercedValue::integer(-3), "-3"},
        {"text", CoercedValue::text("lowpass"), "'lowpass'"},
        {"boolean", CoercedValue::boolean(false), "False"},
        {"vector", CoercedValue::vector({1.0, 2.5}), "[1.0, 2.5]"},
        {"matrix", CoercedValue::matrix({{1.0, 2.0}, {3.0, 4.0}}), "[[1.0, 2.0], [3.0, 4.0]]"},
        {"weighted edges", CoercedValue::edges({{"A", "B", 2.5}, {"B", "C", 1.0}}),
         "[('A', 'B', 2.5), ('B', 'C', 1.0)]"},
        {"bare edges", CoercedValue::edges({{"A", "B", std::nullopt}}), "[('A', 'B')]"},
        {"no edges", CoercedValue::edges({}), "[]"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(value_repr(value_from_input(row.input)), row.repr);
    }
    // Pins the kind itself: a number input must not turn into an Int because its value is whole.
    EXPECT_EQ(value_from_input(CoercedValue::number(1.0)).kind(), ValueKind::Float);
    // Edges are tuples inside the list, whereas the rows of a matrix are lists.
    EXPECT_EQ(value_from_input(CoercedValue::edges({{"A", "B", 2.5}})).list().items[0].kind(),
              ValueKind::Tuple);
}

} // namespace
} // namespace quvo
