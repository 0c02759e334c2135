// Every capability that has a body computes its own worked example through the compute entry.
#include "procedures.hpp"

#include <quvo/engine.hpp>
#include <sigproc/pack.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

namespace sigproc {
namespace {

// "solve('key', a='1, 2', b=2)" as the request {"key":"key","inputs":{"a":"1, 2","b":2}}.
std::optional<std::string> example_request(const std::string &text, const std::string &key) {
    const std::string head = "solve('" + key + "'";
    if (text.rfind(head, 0) != 0 || text.empty() || text.back() != ')')
        return std::nullopt;
    std::string inputs;
    std::size_t i = head.size();
    const std::size_t end = text.size() - 1;
    while (i < end) {
        if (text.compare(i, 2, ", ") != 0)
            return std::nullopt;
        i += 2;
        const std::size_t eq = text.find('=', i);
        if (eq == std::string::npos || eq >= end)
            return std::nullopt;
        if (!inputs.empty())
            inputs += ',';
        inputs += '"' + text.substr(i, eq - i) + "\":";
        i = eq + 1;
        if (text[i] == '\'') {
            const std::size_t close = text.find('\'', i + 1);
            if (close == std::string::npos || close >= end)
                return std::nullopt;
            inputs += '"' + text.substr(i + 1, close - i - 1) + '"';
            i = close + 1;
        } else {
            const std::size_t stop = std::min(text.find(',', i), end);
            inputs += text.substr(i, stop - i);
            i = stop;
        }
    }
    return R"({"key":")" + key + R"(","inputs":{)" + inputs + "}}";
}

// Capabilities whose procedure is not built yet are skipped and named, so the list shrinks to
// nothing as the rest land.
TEST(WorkedExamples, EveryBuiltCapabilitySolvesItsExample) {
    quvo::set_pack_model_accessor(pack_model);
    std::string skipped;
    for (const quvo::Procedure &p : pack_model().procedures) {
        SCOPED_TRACE(p.key);
        const ProcedureRow *row = find_procedure(p.key);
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

} // namespace
} // namespace sigproc
