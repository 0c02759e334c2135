// Running a procedure as the engine does, and reading its outputs back as plain numbers.
#pragma once

#include "procedures.hpp"

#include <gtest/gtest.h>
#include <quvo/json.hpp>
#include <quvo/value.hpp>
#include <sigproc/pack.hpp>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace sigproc::testing {

using quvo::CoercedValue;
using quvo::ProcedureInputs;
using Kind = quvo::ProcedureResult::Kind;

inline constexpr double kInf = std::numeric_limits<double>::infinity();

inline CoercedValue num(double x) {
    return CoercedValue::number(x);
}
inline CoercedValue whole(std::int64_t n) {
    return CoercedValue::integer(n);
}
inline CoercedValue text(std::string s) {
    return CoercedValue::text(std::move(s));
}
inline CoercedValue vec(std::vector<double> xs) {
    return CoercedValue::vector(std::move(xs));
}

struct Output {
    std::string key;
    double value; // +inf stands for JSON null
    bool operator==(const Output &) const = default;
    friend void PrintTo(const Output &o, std::ostream *os) {
        *os << o.key << " " << quvo::fmt_float_repr(o.value);
    }
};

inline std::vector<Output> outputs_of(const quvo::ProcedureResult &r) {
    std::vector<Output> out;
    for (const auto &[key, json] : r.outputs) {
        out.push_back({key, json.is_null() ? kInf : std::stod(quvo::json_write(json))});
    }
    return out;
}

// A solved call: its outputs in order, and a zero residual.
struct SolvedRow {
    const char *name;
    const char *key;
    ProcedureInputs inputs;
    std::vector<Output> expected;
};

// A refused call and the message the user reads.
struct RefusedRow {
    const char *name;
    const char *key;
    ProcedureInputs inputs;
    const char *message;
};

inline void expect_solved(const SolvedRow &row) {
    SCOPED_TRACE(row.name);
    quvo::ProcedureResult r = run_procedure(row.key, row.inputs);
    ASSERT_EQ(r.kind, Kind::Solved) << r.message;
    EXPECT_EQ(outputs_of(r), row.expected);
    EXPECT_EQ(r.residual, 0.0);
}

inline void expect_refused(const RefusedRow &row) {
    SCOPED_TRACE(row.name);
    quvo::ProcedureResult r = run_procedure(row.key, row.inputs);
    ASSERT_EQ(r.kind, Kind::Invalid);
    EXPECT_EQ(r.message, row.message);
}

// The value of one output of a solved call; NaN when the call was not solved or has no such key.
inline double output(const quvo::ProcedureResult &r, const std::string &key) {
    for (const Output &o : outputs_of(r)) {
        if (o.key == key)
            return o.value;
    }
    return std::nan("");
}

} // namespace sigproc::testing
