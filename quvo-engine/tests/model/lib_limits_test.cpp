// What one compute request may cost: the size of its text, the entries of a list input, the peak memory
// of a large accepted request, and the key kept for the last answer.
#include "model/engine.hpp"
#include "model/lib.hpp"

#include <quvo/json.hpp>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <numeric>
#include <random>
#include <string>

namespace quvo {
namespace {

constexpr std::string_view kDoc = R"doc({
  "kinds": {},
  "relations": [],
  "procedures": [{
    "key": "total", "name": "Total", "method": "sum of the entries", "primary": "sum", "native": true,
    "inputs": [{"symbol": "x", "kind": "number", "meaning": "entries", "type": "vector",
                "min_length": 1, "max_length": 65536}],
    "outputs": [{"symbol": "sum", "kind": "number", "meaning": "their sum"}]
  }]
})doc";

ProcedureResult total(std::string_view key, const ProcedureInputs &inputs) {
    if (key != "total")
        return ProcedureResult::not_handled();
    const auto &xs = std::get<std::vector<double>>(inputs.at("x").payload);
    return ProcedureResult::solved({{"sum", Json::number(std::accumulate(xs.begin(), xs.end(), 0.0))}}, 0.0);
}

const PackModel &test_model() {
    static const PackModel model = [] {
        auto m = load_pack_model(kDoc);
        EXPECT_TRUE(m.has_value()) << (m ? "" : m.error());
        PackModel out = m ? std::move(*m) : PackModel();
        out.run = total;
        return out;
    }();
    return model;
}

// {"key":"total","inputs":{"x":[...]}} with n entries, each written as `entry` gives it.
template <class Entry> std::string list_request(std::size_t n, Entry entry) {
    std::string text = R"({"key":"total","inputs":{"x":[)";
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0)
            text += ',';
        text += entry(i);
    }
    return text + "]}}";
}

long peak_rss_bytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024L;
}

Json reply(std::string_view request) {
    auto parsed = json_parse(compute_json(test_model(), request));
    EXPECT_TRUE(parsed.has_value());
    return parsed ? *parsed : Json();
}

// First in this file, while the process's peak is still low: 65,536 full-precision numbers, the
// largest list the model declares, cost a small multiple of their text at the peak.
TEST(RequestLimits, PeakMemoryOfALargeAcceptedRequest) {
#if defined(KOLVANE_SANITIZED_LIBRARIES)
    GTEST_SKIP() << "the address sanitizer's quarantine keeps freed memory resident";
#endif
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    const std::string request =
        list_request(65536, [&](std::size_t) { return fmt::format("{}", uniform(rng)); });
    // One-time costs of the first request (tables, caches) are not the request's.
    reply(list_request(16, [&](std::size_t) { return fmt::format("{}", uniform(rng)); }));
    const long before = peak_rss_bytes();
    Json r = reply(request);
    const long grown = peak_rss_bytes() - before;
    EXPECT_EQ(r.find("outcome")->as_string(), "SOLVED");
    EXPECT_LT(grown, 20 * static_cast<long>(request.size())) << "request of " << request.size() << " bytes";
}

TEST(RequestLimits, TextSize) {
    // A request just past the limit is refused before it is read, whatever it holds.
    std::string oversized = list_request(kMaxRequestBytes / 2, [](std::size_t) { return "1"; });
    ASSERT_GT(oversized.size(), kMaxRequestBytes);
    Json r = reply(oversized);
    EXPECT_EQ(r.find("outcome")->as_string(), "INVALID_INPUT");
    EXPECT_EQ(r.find("message")->as_string(),
              fmt::format("the request is {} bytes long; at most 6291456 bytes (6 MiB) are accepted",
                          oversized.size()));
    EXPECT_FALSE(last_answer().has_value());

    // The declared maximum of full-precision numbers fits well inside the limit.
    std::string largest =
        list_request(65536, [](std::size_t) { return std::string("-2.2250738585072014e-308"); });
    EXPECT_LT(largest.size() * 2, kMaxRequestBytes);
    EXPECT_EQ(reply(largest).find("outcome")->as_string(), "SOLVED");
}

TEST(RequestLimits, EntriesPastTheMaximum) {
    std::string request = list_request(70000, [](std::size_t i) { return i == 69999 ? "\"z\"" : "1"; });
    Json r = reply(request);
    EXPECT_EQ(r.find("outcome")->as_string(), "INVALID_INPUT");
    EXPECT_EQ(r.find("message")->as_string(), "x: allows at most 65536 entries, got 70000.");
}

// The inputs are handed to the solve without a copy; the key for the last answer still holds them as
// the request gave them, in both request forms.
TEST(RequestLimits, LastAnswerKeyKeepsTheInputs) {
    const char *requests[] = {
        R"({"key":"total","inputs":{"x":[1.50,2]},"target":"sum"})",
        R"({"key":"total","inputs":[["x",[1.50,2]]]})",
    };
    const char *keys[] = {
        R"(["total",{"x":[1.50,2]},"sum"])",
        R"(["total",[["x",[1.50,2]]],null])",
    };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(requests[i]);
        EXPECT_EQ(reply(requests[i]).find("value")->number_text(), "3.5");
        ASSERT_TRUE(last_answer().has_value());
        EXPECT_EQ(last_answer()->cache_key(), keys[i]);
    }
    reply(R"({"key":"total","inputs":{"x":[]}})");
    EXPECT_FALSE(last_answer().has_value());
}

} // namespace
} // namespace quvo
