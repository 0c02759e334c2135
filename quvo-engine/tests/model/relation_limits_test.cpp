// Relation answers at the edges of the double range: a value that overflows from finite inputs, a
// negative value that underflows to zero, and error bounds of infinite intermediates.
#include "model/engine.hpp"
#include "model/lib.hpp"
#include "model/request_screen.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace quvo {
namespace {

// Writes one relation record with a single form, for y. The doubled braces are literal braces to
// fmt, while the arguments are inserted as they are and so carry single ones. The residual must be
// the expression that is zero when the form holds, since both describe the same equation.
std::string relation(std::string_view key, std::string_view name, std::string_view symbols,
                     std::string_view form, std::string_view residual) {
    // The key alone picks the order list: "diff" and "diff_pos" get y, a, b and the others y, x. A
    // new key that starts with "diff" must bring symbols a and b, or the loader refuses the order.
    const bool difference = key.starts_with("diff");
    return fmt::format(
        R"({{"key": "{}", "name": "{}", "equation": "eq", "lhs": "y", "dimensions_consistent": true,
            "order": {}, "symbols": {},
            "forms": {{"y": [{{"form": {}, "terms": [], "bounded_terms": []}}]}},
            "residual_terms": {}, "residual_bounded": []}})",
        key, name, difference ? R"(["y", "a", "b"])" : R"(["y", "x"])", symbols, form, residual);
}

std::string document() {
    // This text is itself a format string, hence its doubled braces. Its one open place, after the
    // description, takes either nothing or a positive sign for y.
    constexpr std::string_view difference_symbols =
        R"({{"y": {{"kind": "length", "desc": "the difference"{}}}, "a": {{"kind": "length"}}, "b": {{"kind": "length"}}}})";
    // The difference a - b is written as the sum a + (-1)*b, and the residual below as y - a + b.
    constexpr std::string_view difference = R"({"+": [{"s": "a"}, {"*": [{"n": -1}, {"s": "b"}]}]})";
    constexpr std::string_view difference_residual =
        R"([{"s": "y"}, {"*": [{"n": -1}, {"s": "a"}]}, {"s": "b"}])";
    constexpr std::string_view tiny_symbols =
        R"({"y": {"kind": "ratio", "desc": "the tiny value", "sign": "positive"}, "x": {"kind": "ratio"}})";
    // With x = 10 this is 10^-400, far below the smallest positive double of about 4.9e-324, so it
    // evaluates to zero.
    constexpr std::string_view power = R"({"^": [{"s": "x"}, {"n": -400}]})";
    const std::string negated_power = fmt::format(R"({{"*": [{{"n": -1}}, {}]}})", power);
    const std::string exp_log =
        R"({"f": "exp", "a": [{"f": "log", "a": [{"^": [{"s": "x"}, {"n": 400}]}]}]})";
    // The two tiny relations differ in the sign of the form, so their residuals do too: y + x^-400
    // for tiny_neg and y - x^-400 for tiny_pos. Both require a positive y, which only tiny_neg
    // breaks.
    std::vector<std::string> relations = {
        relation("diff", "Difference", fmt::format(difference_symbols, ""), difference, difference_residual),
        relation("diff_pos", "Difference", fmt::format(difference_symbols, R"(, "sign": "positive")"),
                 difference, difference_residual),
        relation("tiny_neg", "Tiny", tiny_symbols, negated_power,
                 fmt::format(R"([{{"s": "y"}}, {}])", power)),
        relation("tiny_pos", "Tiny", tiny_symbols, power,
                 fmt::format(R"([{{"s": "y"}}, {{"*": [{{"n": -1}}, {}]}}])", power)),
        relation("exp_log", "Power",
                 R"({"y": {"kind": "ratio", "desc": "the power"}, "x": {"kind": "ratio"}})", exp_log,
                 fmt::format(R"([{{"s": "y"}}, {{"*": [{{"n": -1}}, {}]}}])", exp_log)),
    };
    return fmt::format(
        R"({{"kinds": {{"length": {{"unit": "m", "dim": ["0", "1"]}}, "ratio": {{"unit": "1"}}}},
                          "relations": [{}]}})",
        fmt::join(relations, ", "));
}

const PackModel &test_model() {
    // The document is built and loaded once, on first use, and both tests share the constant
    // model.
    static const PackModel model = [] {
        auto m = load_pack_model(document());
        EXPECT_TRUE(m.has_value()) << (m ? "" : m.error());
        return m ? std::move(*m) : PackModel();
    }();
    return model;
}

TEST(RelationLimits, AnswersAtTheEdgesOfTheRange) {
    struct Row {
        const char *name;
        const char *key;
        const char *inputs;
        const char *outcome;
        const char *message;
    };
    // Only INVALID_INPUT answers end with this sentence. An OUT_OF_SCOPE answer has inputs that
    // can hold together and a result that merely does not fit a double.
    const char *closing = " These inputs cannot all hold at once: check each value and its unit.";
    // The messages give only the power of ten. In the first row 1e308 + 1e308 = 2e308 exceeds the
    // largest double, about 1.8e308, and is reported as "about 1e308". In the second the result is
    // -2e308, and the broken sign rule decides the outcome before the range does.
    const Row rows[] = {
        // 1e308 - (-1e308) exists; it only leaves the double range.
        {"sum beyond the range", "diff", R"({"a": 1e308, "b": -1e308})", "OUT_OF_SCOPE",
         "Difference: with these inputs, the difference (y) comes out at about 1e308 m, larger than the "
         "largest number this program can represent (about 1e308)."},
        {"negative sum beyond the range, positive target", "diff_pos", R"({"a": -1e308, "b": 1e308})",
         "INVALID_INPUT",
         "Difference: with these inputs, the difference (y) would come out at about -1e308 m, which is "
         "impossible: it must be greater than zero."},
        // -(10^-400) underflows to -0.0; its sign is still known to be wrong.
        {"negative underflow, positive target", "tiny_neg", R"({"x": 10})", "INVALID_INPUT",
         "Tiny: with these inputs, the tiny value (y) would come out at about -1e-400, which is impossible: "
         "it must be greater than zero."},
        {"positive underflow", "tiny_pos", R"({"x": 10})", "OUT_OF_SCOPE",
         "Tiny: with these inputs, the tiny value (y) comes out at about 1e-400, smaller than the smallest "
         "number this program can represent (about 1e-308): it is effectively zero."},
        // log(x^400) is known exactly although x^400 overflows, so exp of it has a settled magnitude.
        {"exp of a known logarithm", "exp_log", R"({"x": 10})", "OUT_OF_SCOPE",
         "Power: with these inputs, the power (y) comes out at about 1e400, larger than the largest number "
         "this program can represent (about 1e308)."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::string request = fmt::format(R"({{"key":"{}","inputs":{}}})", row.key, row.inputs);
        auto reply = json_parse(compute_json(test_model(), request));
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->find("outcome")->as_string(), row.outcome);
        std::string expected = row.message;
        if (std::string_view(row.outcome) == "INVALID_INPUT")
            expected += closing;
        EXPECT_EQ(reply->find("message")->as_string(), expected);
    }
}

// A long list for a relation's value is refused by its first items, which is all its refusal quotes:
// the screened request answers as the whole one, later inputs unread.
TEST(RelationLimits, LongListsForAValueAreCutToWhatTheRefusalQuotes) {
    // Builds a request whose a is a list of n empty objects and whose b is a list of one. These
    // braces are plain text, not places for fmt.
    auto request = [](std::size_t n) {
        std::string text = R"({"key":"diff","inputs":{"a":[)";
        for (std::size_t i = 0; i < n; ++i)
            text += i ? ",{}" : "{}";
        return text + R"(],"b":[{}]}})";
    };
    // Each item takes three characters with its comma, so kScreenFrom / 2 items make a text about
    // one and a half times kScreenFrom long.
    const std::string whole = request(kScreenFrom / 2);
    bool followed = false;
    const std::optional<std::string> screened = screened_request(test_model(), whole, followed);
    ASSERT_TRUE(screened.has_value());
    // The first 23 characters are {"key":"diff","inputs": and the next 306 are {"a":[ with 6, a
    // hundred items with 299 and the closing bracket. The expected text thus keeps a hundred items
    // of a, drops b and closes both objects.
    EXPECT_EQ(*screened, R"({"key":"diff","inputs":)" + request(100).substr(23, 306) + "}}");
    const std::string reply = compute_json(test_model(), *screened);
    // Cutting must not be visible to the caller: the whole request and the screened one have to
    // give the same reply, byte for byte.
    EXPECT_EQ(compute_json(test_model(), whole), reply);
    EXPECT_LT(reply.size(), 1000u) << reply;
}

} // namespace
} // namespace quvo
