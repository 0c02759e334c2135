// Every capability that has a body computes its own worked example through the compute entry.
#include "procedures.hpp"

#include <quvo/engine.hpp>
#include <sigproc/pack.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sigproc {
namespace {

using Inputs = std::vector<std::pair<std::string, std::string>>; // symbol, JSON text

// The inputs of "solve('key', a='1, 2', b=2)" as the JSON texts "a" -> "\"1, 2\"", "b" -> "2".
std::optional<Inputs> example_inputs(const std::string &text, const std::string &key) {
    // The head leaves out the closing parenthesis, so i starts either at the first ", " or, for an
    // example without inputs, at the final ")", which gives an empty list.
    const std::string head = "solve('" + key + "'";
    // rfind with position 0 tests the prefix alone. An empty text already fails there, so back()
    // is reached with characters present.
    if (text.rfind(head, 0) != 0 || text.empty() || text.back() != ')')
        return std::nullopt;
    Inputs inputs;
    std::size_t i = head.size();
    const std::size_t end = text.size() - 1;
    while (i < end) {
        // A comma and one space must introduce an input; anything else makes the whole example
        // unreadable instead of being skipped.
        if (text.compare(i, 2, ", ") != 0)
            return std::nullopt;
        i += 2;
        const std::size_t eq = text.find('=', i);
        if (eq == std::string::npos || eq >= end)
            return std::nullopt;
        std::string name = text.substr(i, eq - i);
        i = eq + 1;
        // A quoted value may hold commas, as in a='1, 2', because it runs to the next quote. Its
        // text is put between double quotes unchanged, so it must contain nothing that JSON would
        // need escaped.
        if (text[i] == '\'') {
            const std::size_t close = text.find('\'', i + 1);
            if (close == std::string::npos || close >= end)
                return std::nullopt;
            inputs.emplace_back(std::move(name), '"' + text.substr(i + 1, close - i - 1) + '"');
            i = close + 1;
        } else {
            // An unquoted value stops at the next comma. For the last input find returns npos, the
            // largest size_t, so min picks the closing parenthesis.
            const std::size_t stop = std::min(text.find(',', i), end);
            inputs.emplace_back(std::move(name), text.substr(i, stop - i));
            i = stop;
        }
    }
    return inputs;
}

// The values are pasted in as they are, without quoting or checking, so callers must pass valid
// JSON texts.
std::string request_of(const std::string &key, const Inputs &inputs) {
    std::string fields;
    for (const auto &[name, json] : inputs) {
        if (!fields.empty())
            fields += ',';
        fields += '"' + name + "\":" + json;
    }
    return R"({"key":")" + key + R"(","inputs":{)" + fields + "}}";
}

// "solve('key', a='1, 2', b=2)" as the request {"key":"key","inputs":{"a":"1, 2","b":2}}.
std::optional<std::string> example_request(const std::string &text, const std::string &key) {
    auto inputs = example_inputs(text, key);
    if (!inputs)
        return std::nullopt;
    return request_of(key, *inputs);
}

// Capabilities whose procedure is not built yet are skipped and named, so the list shrinks to
// nothing as the rest land.
TEST(WorkedExamples, EveryBuiltCapabilitySolvesItsExample) {
    // The engine reaches the pack through this accessor, so it is set before the first
    // compute_json.
    quvo::set_pack_model_accessor(pack_model);
    std::string skipped;
    for (const quvo::Procedure &p : pack_model().procedures) {
        SCOPED_TRACE(p.key);
        const ProcedureRow *row = find_procedure(p.key);
        // ASSERT, because row is dereferenced next; a null body, by contrast, is allowed and leads
        // to the skip.
        ASSERT_NE(row, nullptr);
        if (!row->body) {
            skipped += ' ' + p.key;
            continue;
        }
        auto request = example_request(p.structured_example, p.key);
        ASSERT_TRUE(request.has_value()) << p.structured_example;
        const std::string answer = quvo::compute_json(*request);
        EXPECT_NE(answer.find(R"("outcome":"SOLVED")"), std::string::npos) << *request << '\n' << answer;
    }
    if (!skipped.empty())
        std::printf("capabilities without a body, skipped:%s\n", skipped.c_str());
}

// Finite inputs whose intermediate values leave the double range are refused in words.
TEST(WorkedExamples, IntermediatesBeyondTheDoubleRangeAreRefused) {
    quvo::set_pack_model_accessor(pack_model);
    // The double range ends near 1.8e308. Two Haar inputs of 1e308 already sum to 2e308, and the
    // convolution and the filter multiply 1e308 by 1e308, though the numbers as entered are
    // finite.
    const char *requests[] = {
        R"({"key":"bilinear_rc_lowpass","inputs":{"fc":1e308,"fs":8000}})",
        R"({"key":"butterworth_design","inputs":{"N":2,"fc":1000,"fs":1e308,"btype":"lowpass"}})",
        R"({"key":"butterworth_design","inputs":{"N":3,"fc":1000,"fs":1e308,"btype":"highpass"}})",
        R"({"key":"haar_dwt","inputs":{"x":[1e308,1e308,1e308,1e308],"levels":2}})",
        R"({"key":"circular_convolution","inputs":{"x":[1e308,1e308],"h":[1e308,-1e308]}})",
        R"({"key":"fir_filter_output","inputs":{"b":[1e308,1e308],"x":[1e308,-1e308]}})",
    };
    for (const char *request : requests) {
        SCOPED_TRACE(request);
        const std::string answer = quvo::compute_json(request);
        // The brace in the pattern ties the outcome to the start of a JSON object. The second
        // check wants the range message, so a refusal for another reason does not pass.
        EXPECT_NE(answer.find(R"({"outcome":"INVALID_INPUT")"), std::string::npos) << answer;
        EXPECT_NE(answer.find("this calculation outside the range it can handle."), std::string::npos) << answer;
    }
}

// A finite input never makes a capability fail its own checks: values near the ends of the double
// range, alone or in every input at once, are answered or refused as inputs out of range.
TEST(WorkedExamples, ExtremeFiniteInputsNeverEndInAnInternalError) {
    quvo::set_pack_model_accessor(pack_model);
    // Among these are the largest double, the smallest normal one and the smallest subnormal,
    // 5e-324. The value 8.98846567431158e307 is about 2^1023, so doubling it reaches the end of
    // the range.
    const std::vector<std::string> numbers = {
        "1.7976931348623157e308", "-1.7976931348623157e308", "1e308",   "-1e308", "8.98846567431158e307",
        "2.2250738585072014e-308", "-2.2250738585072014e-308", "5e-324", "-5e-324", "1e-300"};
    // The first two are the largest 64-bit signed integer and its negative; 9007199254740993 is
    // 2^53 + 1, the first positive integer a double cannot hold.
    const std::vector<std::string> integers = {"9223372036854775807", "-9223372036854775807", "1e308",
                                               "9007199254740993"};
    std::vector<std::string> vectors;
    // Three vectors are added per number, the constant one first. The combined sweep below depends
    // on this order when it reads vectors[3 * k].
    for (const std::string &v : numbers) {
        vectors.push_back('[' + v + ',' + v + ',' + v + ',' + v + ']');
        // The sign is flipped in the text, so no digit is lost to parsing and printing.
        const std::string minus = v[0] == '-' ? v.substr(1) : '-' + v;
        vectors.push_back('[' + v + ',' + minus + ']');
        vectors.push_back('[' + v + ",1," + minus + ",5e-324,0]");
    }
    // A null result means the input has no extreme values here and keeps the value from its
    // example.
    auto values_for = [&](const quvo::InputSpec &in) -> const std::vector<std::string> * {
        if (in.type == "vector")
            return &vectors;
        if (in.type == "integer")
            return &integers;
        if (in.type == "number")
            return &numbers;
        return nullptr;
    };
    auto expect_no_internal_error = [](const std::string &request) {
        const std::string answer = quvo::compute_json(request);
        EXPECT_EQ(answer.find("INTERNAL_ERROR"), std::string::npos) << request << '\n' << answer;
    };
    for (const quvo::Procedure &p : pack_model().procedures) {
        SCOPED_TRACE(p.key);
        const ProcedureRow *row = find_procedure(p.key);
        // A missing row is passed over here because the worked-example test already fails on it.
        if (!row || !row->body)
            continue;
        auto example = example_inputs(p.structured_example, p.key);
        ASSERT_TRUE(example.has_value()) << p.structured_example;
        for (const quvo::InputSpec &in : p.inputs) {
            const std::vector<std::string> *values = values_for(in);
            if (!values)
                continue;
            for (const std::string &v : *values) {
                Inputs inputs = *example;
                // The example's value is removed before the extreme one is added, so the symbol
                // appears once; an optional input that the example leaves out is simply added.
                std::erase_if(inputs, [&](const auto &e) { return e.first == in.symbol; });
                inputs.emplace_back(in.symbol, v);
                expect_no_internal_error(request_of(p.key, inputs));
            }
        }
        // Every input at its extreme at once; a vector holds the value, an integer its own extreme.
        for (std::size_t k = 0; k < numbers.size(); ++k) {
            Inputs inputs = *example;
            for (const quvo::InputSpec &in : p.inputs) {
                const std::vector<std::string> *values = values_for(in);
                if (!values)
                    continue;
                std::erase_if(inputs, [&](const auto &e) { return e.first == in.symbol; });
                // With k = 5, a vector takes vectors[15], which is numbers[5] four times, and an
                // integer takes integers[5 % 4], the second entry.
                const std::string &v = in.type == "vector"    ? vectors[3 * k]
                                       : in.type == "integer" ? integers[k % integers.size()]
                                                              : numbers[k];
                inputs.emplace_back(in.symbol, v);
            }
            expect_no_internal_error(request_of(p.key, inputs));
        }
    }
}

} // namespace
} // namespace sigproc
