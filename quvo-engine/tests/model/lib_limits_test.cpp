// What one compute request may cost: the size of its text, the entries of a list input, the peak memory
// of a large accepted request, and the key kept for the last answer.
#include "model/engine.hpp"
#include "figures/entry.hpp"
#include "model/lib.hpp"
#include "model/request_screen.hpp"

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
  }, {
    "key": "pair", "name": "Pair", "method": "sum of a short list and a number", "primary": "sum",
    "native": true,
    "inputs": [{"symbol": "v", "kind": "number", "meaning": "entries", "type": "vector",
                "min_length": 1, "max_length": 4},
               {"symbol": "n", "kind": "number", "meaning": "a number", "optional": true}],
    "outputs": [{"symbol": "sum", "kind": "number", "meaning": "their sum"}]
  }]
})doc";

ProcedureResult total(std::string_view key, const ProcedureInputs &inputs) {
    if (key != "total" && key != "pair")
        return ProcedureResult::not_handled();
    const auto &xs = std::get<std::vector<double>>(inputs.at(key == "total" ? "x" : "v").payload);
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

// Long requests are looked over before they are read: a list that cannot be an input is cut down to
// its first element that cannot be one, or to its count, and what no entry reads is left out. Every
// screened request is answered exactly as the request it stands for, refusal texts included.
TEST(RequestLimits, ScreenedRequestsAreAnsweredAlike) {
    struct Row {
        const char *name;
        std::string request;
        std::string screened; // empty: read as written
        std::string message;
    };
    const std::string pair = R"({"key":"pair","inputs":)";
    // A list too long to quote whole for an input of one number: its first hundred items quote the same.
    const std::string word(40, 'w');
    std::string long_list, kept_list, quoted;
    for (std::size_t i = 0; i < 150; ++i) {
        long_list += (i ? ",\"" : "[\"") + word + "\"";
        quoted += (i ? ", '" : "['") + word + "'";
        if (i < 100)
            kept_list = long_list + "]";
    }
    long_list += "]";
    const Row rows[] = {
        {"object item", pair + R"({"v":[1,{},2]}})", pair + R"({"v":[{}]}})", "v: {} is not a number."},
        {"nested list", pair + R"({"v":[1,[[1]],{}]}})", pair + R"({"v":[[[1]]]}})",
         "v: [[1]] is not a number."},
        {"text", pair + R"({"v":["1"," 2 ","a",3]}})", pair + R"({"v":["a"]}})", "v: 'a' is not a number."},
        {"boolean", pair + R"({"v":[true,{}]}})", pair + R"({"v":[true]}})", "v: expected a number, got True."},
        {"null", pair + R"({"v":[null]}})", pair + R"({"v":[null]}})", "v: None is not a number."},
        {"number past the double range", pair + R"({"v":[1,1e400]}})", pair + R"({"v":[1e400]}})",
         "v: nan is not a finite number."},
        {"escaped text", pair + R"({"v":["\u0031","\u00e9"]}})", pair + R"({"v":["\u00e9"]}})",
         "v: 'é' is not a number."},
        {"past the maximum", pair + R"({"v":[1,2,"3",4,5,6]}})", pair + R"({"v":[1,1,1,1,1,1]}})",
         "v: allows at most 4 entries, got 6."},
        {"numbers past the maximum, read as a block", pair + R"({"v":[1,2,3,4,5],"n":[{}]}})",
         pair + R"({"v":[1,2,3,4,5]}})",
         "v: allows at most 4 entries, got 5."},
        {"numbers past the maximum, with an escape", pair + R"({"v":[1,2,3,4,5],"n":"\u0031"}})",
         pair + R"({"v":"1,1,1,1,1"}})", "v: allows at most 4 entries, got 5."},
        {"bad item past the maximum", pair + R"({"v":[1,2,3,4,{}]}})", pair + R"({"v":[1,1,1,1,1]}})",
         "v: allows at most 4 entries, got 5."},
        {"object's keys", pair + R"({"v":{"1":0,"a b":[{}]}}})", pair + R"({"v":{"a b":null}}})",
         "v: 'a b' is not a number."},
        {"unknown input", pair + R"({"w":[{}],"v":[1]}})", pair + R"({"w":null}})",
         "'w' is not an input of pair. It takes: v (entries), n (a number)."},
        {"inputs after a refused one", pair + R"({"v":[{}],"n":[{}]}})", pair + R"({"v":[{}]}})",
         "v: {} is not a number."},
        {"pairs", pair + R"([["n",2],["v",[1,{}],9],["v",[1]]]})", pair + R"([["n",2],["v",[{}]]]})",
         "v: {} is not a number."},
        {"pair that is no pair", pair + R"([{"v":[1]},["v",[1]]]})", pair + R"([null]})",
         "'' is not an input of pair. It takes: v (entries), n (a number)."},
        {"pair without a name", pair + R"([[[{}],[1]]]})", pair + R"([[null,null]]})",
         "'' is not an input of pair. It takes: v (entries), n (a number)."},
        {"unknown key", R"({"key":"nope","inputs":{"v":[{}]}})", R"({"key":"nope","inputs":null})",
         "unknown capability 'nope'"},
        {"escaped key, members nobody reads", R"({"k":[{}],"key":"pair","inputs":{"v":[{}]},"key":1})",
         R"({"key":"pair","inputs":{"v":[{}]}})", "v: {} is not a number."},
        {"not an object", R"([{},{}])", "null", "unknown capability ''"},
        // Valid requests: a member nobody reads is left out, the answer is the same.
        {"solved, a member left out", R"({"note":[{}],"key":"pair","inputs":{"v":[1,"2"],"n":3}})",
         R"({"key":"pair","inputs":{"v":[1,"2"],"n":3}})", ""},
        {"solved", R"({"key":"pair","inputs":{"v":[1,2.5]},"target":"sum","budget":4})", "", ""},
        {"a list for a number", R"({"key":"pair","inputs":{"n":[{}],"v":[{}]}})",
         R"({"key":"pair","inputs":{"n":[{}],"v":[{}]}})", "n=[{}] is not a number."},
        {"not JSON", pair + R"({"v":[{}]})", "", ""},
        {"a long list for a number", pair + R"({"n":)" + long_list + R"(,"v":[1]}})",
         pair + R"({"n":)" + kept_list + "}}", "n=" + quoted.substr(0, 200) + "\u2026 is not a number."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        bool followed = false;
        const std::optional<std::string> screened = screened_request(test_model(), row.request, false, followed);
        EXPECT_EQ(screened.value_or(""), row.screened);
        EXPECT_EQ(followed, std::string_view(row.name) != "not JSON");
        const std::string expected = compute_json(test_model(), row.request);
        if (screened)
            EXPECT_EQ(compute_json(test_model(), *screened), expected);
        if (!row.message.empty())
            EXPECT_EQ(reply(row.request).find("message")->as_string(), row.message);
    }
}

// The same refusals past the length from which requests are screened, through both entries; a long
// text that is not JSON is refused without its values being made.
TEST(RequestLimits, LongRefusedRequestsThroughBothEntries) {
    struct Row {
        const char *name;
        std::string request;
        std::string message;
    };
    auto repeated = [](std::string_view head, std::string_view item, std::size_t n, std::string_view tail) {
        std::string text(head);
        for (std::size_t i = 0; i < n; ++i)
            text += (i ? "," : "") + std::string(item);
        return text + std::string(tail);
    };
    const std::size_t n = kScreenFrom / 2;
    const Row rows[] = {
        {"objects", repeated(R"({"key":"total","inputs":{"x":[)", "{}", n, "]}}"), "x: {} is not a number."},
        {"lists", repeated(R"({"key":"total","inputs":{"x":[)", "[1]", n, "]}}"), "x: [1] is not a number."},
        {"texts past the maximum", repeated(R"({"key":"total","inputs":{"x":[)", R"("1")", 70000, "]}}"),
         "x: allows at most 65536 entries, got 70000."},
        {"zeros, then an object past the maximum", repeated(R"({"key":"total","inputs":{"x":[)", "0", 70000, ",{}]}}"),
         "x: allows at most 65536 entries, got 70001."},
        {"unknown input", repeated(R"({"key":"total","inputs":{"w":[)", "{}", n, "]}}"),
         "'w' is not an input of total. It takes: x (entries)."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_GE(row.request.size(), kScreenFrom);
        EXPECT_EQ(reply(row.request).find("message")->as_string(), row.message);
        EXPECT_EQ(figures_json(test_model(), row.request), "[]");
    }
    const std::string not_json = repeated(R"({"key":"total","inputs":{"x":[)", "{}", n, "]}x");
    EXPECT_TRUE(reply(not_json).find("message")->as_string().starts_with("not a JSON request: syntax error"));
    EXPECT_EQ(figures_json(test_model(), not_json), "[]");
    // Figures answer every refusal alike: a long list for an input of one value is refused as an
    // empty one.
    const std::string number_list = repeated(R"({"key":"pair","inputs":{"n":[)", "{}", n, "]}}");
    bool followed = false;
    EXPECT_EQ(screened_request(test_model(), number_list, true, followed).value_or(""),
              R"({"key":"pair","inputs":{"n":[]}})");
    EXPECT_EQ(figures_json(test_model(), number_list), "[]");
    const std::string refused = reply(number_list).find("message")->as_string();
    EXPECT_TRUE(refused.starts_with("n=[{}, {}, ")) << refused;
    EXPECT_TRUE(refused.ends_with("\u2026 is not a number.") && refused.size() < 300) << refused;
    std::string oversized = repeated(R"({"key":"total","inputs":{"x":[)", "{}", kMaxRequestBytes / 3, "]}}");
    ASSERT_GT(oversized.size(), kMaxRequestBytes);
    EXPECT_EQ(figures_json(test_model(), oversized), "[]");
}

} // namespace
} // namespace quvo
