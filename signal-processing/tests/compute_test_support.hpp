// Requests to the compute entry and the outputs of its answers, for tests that go through it.
#pragma once

#include <quvo/engine.hpp>
#include <quvo/json.hpp>
#include <quvo/runtime.hpp>

#include <cmath>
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

} // namespace sigproc::testing
