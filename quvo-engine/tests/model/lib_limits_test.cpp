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

#include <fstream>
#include <map>
#include <numeric>
#include <random>
#include <sstream>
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
        const std::optional<std::string> screened = screened_request(test_model(), row.request, followed);
        EXPECT_EQ(screened.value_or(""), row.screened);
        EXPECT_EQ(followed, std::string_view(row.name) != "not JSON");
        const std::string expected = compute_json(test_model(), row.request);
        if (screened) {
            EXPECT_EQ(compute_json(test_model(), *screened), expected);
        }
        if (!row.message.empty()) {
            EXPECT_EQ(reply(row.request).find("message")->as_string(), row.message);
        }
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
    // A quoted value past 200 characters is cut there.
    auto cut = [](std::string quoted) { return quoted.substr(0, 200) + "\u2026"; };
    auto quoted_list = [](std::string_view item) {
        std::string text = "[";
        for (int i = 0; i < 100; ++i)
            (text += item) += ", ";
        return text;
    };
    const Row rows[] = {
        {"objects", repeated(R"({"key":"total","inputs":{"x":[)", "{}", n, "]}}"), "x: {} is not a number."},
        {"lists", repeated(R"({"key":"total","inputs":{"x":[)", "[1]", n, "]}}"), "x: [1] is not a number."},
        {"texts past the maximum", repeated(R"({"key":"total","inputs":{"x":[)", R"("1")", 70000, "]}}"),
         "x: allows at most 65536 entries, got 70000."},
        {"zeros, then an object past the maximum", repeated(R"({"key":"total","inputs":{"x":[)", "0", 70000, ",{}]}}"),
         "x: allows at most 65536 entries, got 70001."},
        {"unknown input", repeated(R"({"key":"total","inputs":{"w":[)", "{}", n, "]}}"),
         "'w' is not an input of total. It takes: x (entries)."},
        // Every member is bounded, and every value a refusal quotes is cut.
        {"key of objects", repeated(R"({"key":[)", "{}", n, R"(],"inputs":{"x":[1]}})"), "unknown capability ''"},
        {"a long key", R"({"key":")" + std::string(2 * n, 'k') + R"(","inputs":{"x":[1]}})",
         "unknown capability '" + cut(std::string(2 * n, 'k')) + "'"},
        {"a long input name", R"({"key":"total","inputs":{")" + std::string(2 * n, 'w') + R"(":[1]}})",
         "'" + cut(std::string(2 * n, 'w')) + "' is not an input of total. It takes: x (entries)."},
        {"an item that is a long text", R"({"key":"total","inputs":{"x":[1,")" + std::string(2 * n, 'a') + R"("]}})",
         "x: " + cut("'" + std::string(2 * n, 'a')) + " is not a number."},
        {"a long list for a number", repeated(R"({"key":"pair","inputs":{"v":[1],"n":[)", "1", n, "]}}"),
         "n=" + cut(quoted_list("1")) + " is not a number."},
        {"an item that holds objects", repeated(R"({"key":"total","inputs":{"x":[1,[)", "{}", n, "]]}}"),
         "x: " + cut(quoted_list("{}")) + " is not a number."},
        {"an item nested 400 deep", repeated(R"({"key":"total","inputs":{"x":[)" + std::string(400, '['), "{}", n,
                                             std::string(400, ']') + "]}}"),
         "x: " + cut(std::string(400, '[')) + " is not a number."},
        {"a byte-order mark", repeated("\xEF\xBB\xBF" R"({"key":"total","inputs":{"x":[)", "{}", n, "]}}"),
         "x: {} is not a number."},
        {"a member nobody reads nested 300 deep",
         repeated(R"({"note":)" + std::string(300, '['), "{}", n, std::string(300, ']') + R"(,"key":"total","inputs":{"x":[{}]}})"),
         "x: {} is not a number."},
        // Read as absent when they are no text, number or boolean: the answer is that of the inputs.
        {"target of objects", repeated(R"({"key":"total","inputs":{"x":[1,2]},"target":[)", "{}", n, "]}"), ""},
        {"budget, ms and clock of objects",
         repeated(R"({"key":"total","inputs":{"x":[1,2]},"budget":[)", "{}", n / 3,
                  repeated(R"(],"ms":[)", "{}", n / 3, repeated(R"(],"clock":{"a":[)", "{}", n / 3, "]}}"))),
         ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_GE(row.request.size(), kScreenFrom);
        const std::string text = compute_json(test_model(), row.request);
        EXPECT_LT(text.size(), 1000u);
        Json r = reply(row.request);
        if (row.message.empty()) {
            EXPECT_EQ(r.find("outcome")->as_string(), "SOLVED");
            continue;
        }
        EXPECT_EQ(r.find("message")->as_string(), row.message);
        EXPECT_EQ(figures_json(test_model(), row.request), "[]");
    }
    const std::string not_json = repeated(R"({"key":"total","inputs":{"x":[)", "{}", n, "]}x");
    EXPECT_TRUE(reply(not_json).find("message")->as_string().starts_with("not a JSON request: syntax error"));
    EXPECT_EQ(figures_json(test_model(), not_json), "[]");
    // A long list for an input of one value is cut to what its refusal quotes.
    const std::string number_list = repeated(R"({"key":"pair","inputs":{"n":[)", "{}", n, "]}}");
    bool followed = false;
    EXPECT_EQ(screened_request(test_model(), number_list, followed).value_or(""),
              repeated(R"({"key":"pair","inputs":{"n":[)", "{}", 100, "]}}"));
    EXPECT_EQ(figures_json(test_model(), number_list), "[]");
    const std::string refused = reply(number_list).find("message")->as_string();
    EXPECT_TRUE(refused.starts_with("n=[{}, {}, ")) << refused;
    EXPECT_TRUE(refused.ends_with("\u2026 is not a number.") && refused.size() < 300) << refused;
    std::string oversized = repeated(R"({"key":"total","inputs":{"x":[)", "{}", kMaxRequestBytes / 3, "]}}");
    ASSERT_GT(oversized.size(), kMaxRequestBytes);
    EXPECT_EQ(figures_json(test_model(), oversized), "[]");
}

// The real pack's document, with a stand-in for its procedures whose answer tells every value it was
// given: a reading that drops, adds or changes an input shows in the reply.
const PackModel &pack_document_model() {
    static const PackModel model = [] {
        std::ifstream file(KOLVANE_DATA_DIR "/signal_processing_model.json");
        std::stringstream text;
        text << file.rdbuf();
        auto m = load_pack_model(text.str());
        EXPECT_TRUE(m.has_value()) << (m ? "" : m.error());
        PackModel out = m ? std::move(*m) : PackModel();
        std::map<std::string, std::string, std::less<>> primary;
        for (const Procedure &p : out.procedures)
            primary[p.key] = p.primary;
        out.run = [primary](std::string_view key, const ProcedureInputs &inputs) {
            std::map<std::string, const CoercedValue *> sorted;
            for (const auto &[name, value] : inputs)
                sorted[name] = &value;
            double digest = 0.0;
            for (const auto &[name, value] : sorted) {
                digest = digest * 1.25 + static_cast<double>(name.size());
                if (const auto *xs = std::get_if<std::vector<double>>(&value->payload)) {
                    for (std::size_t i = 0; i < xs->size(); ++i)
                        digest += (*xs)[i] * static_cast<double>(i % 7 + 1) + 0.5;
                } else if (const auto *x = std::get_if<double>(&value->payload)) {
                    digest += *x;
                } else if (const auto *i = std::get_if<std::int64_t>(&value->payload)) {
                    digest += static_cast<double>(*i);
                } else if (const auto *t = std::get_if<std::string>(&value->payload)) {
                    digest += static_cast<double>(std::hash<std::string>()(*t) % 1000);
                }
            }
            return ProcedureResult::solved({{primary.find(key)->second, Json::number(digest)}}, 0.0);
        };
        return out;
    }();
    return model;
}

// JSON written with a chosen layout: the same document as the compact text, spaced, broken into
// lines, with its members in another order or its strings escaped.
struct Layout {
    const char *name;
    std::string_view line;        // after "{", "[" and ",", and before the closing bracket
    std::string_view indent;      // per level, after each line break
    std::string_view before_comma;
    std::string_view after_colon;
    bool reversed = false;        // the request's members in the opposite order
    bool escaped = false;         // every character of a string as \u00XX
    bool padding_member = false;  // filled up by a member no entry reads, else by blanks at the end
};

void write_laid_out(std::string &out, const Json &v, const Layout &l, std::size_t depth) {
    auto line = [&](std::size_t d) {
        out += l.line;
        if (!l.line.empty())
            for (std::size_t i = 0; i < d; ++i)
                out += l.indent;
    };
    auto quoted = [&](const std::string &text) {
        if (!l.escaped) {
            out += json_write(Json::string(text));
            return;
        }
        out += '"';
        for (unsigned char c : text)
            out += c < 0x80 ? fmt::format("\\u{:04x}", c) : std::string(1, static_cast<char>(c));
        out += '"';
    };
    if (v.is_array() || v.is_object()) {
        const bool array = v.is_array();
        const std::size_t n = array ? v.as_array().size() : v.as_object().size();
        out += array ? '[' : '{';
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t i = l.reversed && depth == 0 ? n - 1 - k : k;
            if (k > 0)
                (out += l.before_comma) += ',';
            line(depth + 1);
            if (array) {
                write_laid_out(out, v.as_array()[i], l, depth + 1);
            } else {
                quoted(v.as_object()[i].key);
                (out += ':') += l.after_colon;
                write_laid_out(out, v.as_object()[i].value, l, depth + 1);
            }
        }
        if (n > 0) {
            out += l.before_comma;
            line(depth);
        }
        out += array ? ']' : '}';
    } else if (v.is_string()) {
        quoted(v.as_string());
    } else {
        out += json_write(v);
    }
}

std::string laid_out(Json request, const Layout &l) {
    std::string out;
    if (l.padding_member) {
        Json::Object members;
        members.push_back({"note", Json::string(std::string(kScreenFrom, 'n'))});
        for (JsonMember &m : request.as_object())
            members.push_back(std::move(m));
        request = Json::object(std::move(members));
    }
    write_laid_out(out, request, l, 0);
    if (out.size() < kScreenFrom)
        out.insert(out.size() - 1, std::string(kScreenFrom - out.size(), l.line.empty() ? ' ' : '\n'));
    return out;
}

// The screen of long requests is a shortcut: whatever the layout, a long request is answered as its
// compact text, which is read without it. Every vector input of the pack's procedures, given a valid
// list and lists refused in the ways the screen cuts, through both entries.
TEST(RequestLimits, ScreenedAndCompactRequestsAnswerAlike) {
    const Layout layouts[] = {
        {"indent 1", "\n", " ", "", " "},
        {"indent 2", "\n", "  ", "", " "},
        {"blanks before commas and brackets", " ", "", " ", " "},
        {"tabs and CRLF", "\r\n", "\t", "\t", "\t"},
        {"members reversed, padded", "", "", "", "", true, false, true},
        {"escaped strings", "", "", " ", "", false, true},
        {"compact, padded", "", "", "", "", false, false, true},
    };
    // Number forms the reader keeps as written, and cells given as text.
    const Json cells[] = {Json::number_text("1"),       Json::number_text("-2.5"),  Json::number_text("3e-2"),
                          Json::number_text("4E+1"),    Json::number_text("0.125"), Json::number_text("-0"),
                          Json::number_text("6.02e0"),  Json::string("7"),          Json::string(" -8.5 ")};
    const PackModel &model = pack_document_model();
    std::size_t turn = 0, vectors = 0;
    for (const Procedure &p : model.procedures) {
        for (const InputSpec &tested : p.inputs) {
            if (tested.type != "vector")
                continue;
            ++vectors;
            const std::size_t length =
                std::min<std::uint64_t>(std::max<std::uint64_t>(tested.min_length.value_or(1), 12),
                                        tested.max_length.value_or(12));
            auto list = [&](std::size_t n) {
                Json::Array items;
                for (std::size_t i = 0; i < n; ++i)
                    items.push_back(cells[i % std::size(cells)]);
                return items;
            };
            // Valid, an item that is no number, a container for an item, past the maximum.
            std::vector<Json::Array> given = {list(length), list(length), list(length)};
            given[1][1] = Json::string("a");
            given[2][2] = Json::array({Json::number_text("1"), Json::object({{"k", Json::array()}})});
            // Past the maximum, in as many bytes as the compact text may hold.
            if (tested.max_length && *tested.max_length <= 5000)
                given.push_back(list(*tested.max_length + 1));
            else if (tested.max_length && *tested.max_length <= 30000)
                given.push_back(Json::Array(*tested.max_length + 1, Json::number_text("1")));
            for (std::size_t g = 0; g < given.size(); ++g) {
                Json::Array &items = given[g];
                Json::Object inputs;
                for (const InputSpec &in : p.inputs) {
                    if (&in == &tested)
                        inputs.push_back({in.symbol, Json::array(std::move(items))});
                    else if (in.type == "vector" && in.required)
                        inputs.push_back({in.symbol, Json::array(list(in.min_length.value_or(1) + 3))});
                    else if (in.type == "choice" && !in.choices.empty())
                        inputs.push_back({in.symbol, Json::string(in.choices.front())});
                    else if (in.required)
                        inputs.push_back({in.symbol, Json::number_text(in.type == "integer" ? "4" : "1000")});
                }
                const Json request = Json::object({{"key", Json::string(p.key)},
                                                   {"inputs", Json::object(std::move(inputs))},
                                                   {"target", Json::string(p.primary)},
                                                   {"budget", Json::number_text("3")},
                                                   {"clock", Json::boolean(false)}});
                const std::string compact = json_write(request);
                const Layout &layout = layouts[turn++ % std::size(layouts)];
                const std::string long_text = laid_out(request, layout);
                SCOPED_TRACE(fmt::format("{} {}: {}, {}", p.key, tested.symbol, layout.name, compact.substr(0, 300)));
                ASSERT_LT(compact.size(), kScreenFrom);
                ASSERT_GE(long_text.size(), kScreenFrom);
                const std::string answer = compute_json(model, compact);
                EXPECT_EQ(answer.find(R"("outcome":"SOLVED")") != std::string::npos, g == 0) << answer;
                EXPECT_EQ(compute_json(model, long_text), answer);
                EXPECT_EQ(figures_json(model, long_text), figures_json(model, compact));
            }
        }
    }
    EXPECT_GT(vectors, 0u);
}

} // namespace
} // namespace quvo
