// Requests to the compute entry and the outputs of its answers, for tests that go through it.
#pragma once

#include <gtest/gtest.h>
#include <quvo/engine.hpp>
#include <quvo/json.hpp>
#include <quvo/runtime.hpp>

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace sigproc::testing {

struct ComputeAnswer {
    std::string outcome; // "SOLVED", or the outcome and its message
    std::vector<std::pair<std::string, quvo::Json>> values;
};

inline ComputeAnswer compute(const std::string &request) {
    ComputeAnswer out;
    auto answer = quvo::json_parse(quvo::compute_json(request));
    if (!answer)
        return out;
    if (const quvo::Json *o = answer->find("outcome"))
        out.outcome = o->as_string();
    if (const quvo::Json *message = answer->find("message"); message && message->is_string() &&
                                                             !message->as_string().empty())
        out.outcome += ": " + message->as_string();
    if (const quvo::Json *values = answer->find("values"))
        for (const quvo::Json &v : values->as_array())
            out.values.emplace_back(v.as_array()[0].as_string(), v.as_array()[1]);
    return out;
}

// Doubles as a JSON array that reads back to the same bits.
inline std::string json_numbers(std::span<const double> xs) {
    std::string out = "[";
    for (std::size_t i = 0; i < xs.size(); ++i)
        out += (i ? "," : "") + quvo::fmt_float_repr(xs[i]);
    return out + "]";
}

inline std::vector<double> numbers_of(const quvo::Json &list) {
    std::vector<double> out;
    for (const quvo::Json &v : list.as_array())
        out.push_back(v.as_double().value_or(0.0));
    return out;
}

// Equal, or within 1e-13 of want relative to its size: results far from 1 compared at their own scale.
inline bool near_relative(double got, double want) {
    return got == want || std::fabs(got - want) <= 1e-13 * std::fabs(want);
}

// A reply at the edge of the double range: one output (element `index` of a list; a complex element by
// its magnitude) equal to the oracle's value to usual precision, or, where `refusal` is set, no answer
// and that text in the message.
struct EdgeRow {
    const char *request;
    const char *output;
    std::size_t index;
    double expected;
    const char *refusal = nullptr;
};

inline std::optional<double> edge_value(const ComputeAnswer &answer, const std::string &name, std::size_t index) {
    for (const auto &[key, value] : answer.values) {
        if (key != name)
            continue;
        if (!value.is_array())
            return value.as_double();
        if (index >= value.as_array().size())
            return std::nullopt;
        const quvo::Json &item = value.as_array()[index];
        const quvo::Json *re = item.find("re");
        const quvo::Json *im = item.find("im");
        if (re && im && re->as_double() && im->as_double())
            return std::hypot(*re->as_double(), *im->as_double());
        return item.as_double();
    }
    return std::nullopt;
}

// Within 4e-16 of the expected value relative to its size: the oracle's double or one next to it.
inline bool near_oracle(double got, double want) {
    return got == want || std::fabs(got - want) <= 4e-16 * std::fabs(want);
}

inline void check_edge_rows(std::span<const EdgeRow> rows) {
    for (const EdgeRow &row : rows) {
        SCOPED_TRACE(std::string(row.request).substr(0, 120));
        const ComputeAnswer answer = compute(row.request);
        if (row.refusal) {
            EXPECT_NE(answer.outcome.rfind("SOLVED", 0), 0u);
            EXPECT_NE(answer.outcome.find(row.refusal), std::string::npos) << answer.outcome;
            continue;
        }
        ASSERT_EQ(answer.outcome, "SOLVED");
        const auto got = edge_value(answer, row.output, row.index);
        ASSERT_TRUE(got.has_value()) << row.output;
        EXPECT_TRUE(near_oracle(*got, row.expected)) << *got << " against " << row.expected;
    }
}

} // namespace sigproc::testing
