// The JSON compute entry: reading requests, the reply's members and order, and the thread's last answer.
#include "model/engine.hpp"
#include "model/lib.hpp"
#include "runtime/py_json.hpp"

#include <quvo/engine.hpp>
#include <quvo/value.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>

namespace quvo {
namespace {

constexpr std::string_view kDoc = R"doc({
  "kinds": {"frequency": {"unit": "Hz", "dim": ["0", "0", "-1"]}},
  "relations": [],
  "procedures": [{
    "key": "alias_frequency", "name": "Alias frequency", "method": "fold f about multiples of fs",
    "primary": "f_alias", "native": true, "assumptions": ["f >= 0", "fs > 0"],
    "structured_example": "solve('alias_frequency', f='7000 Hz', fs='10000 Hz')",
    "inputs": [
      {"symbol": "f", "kind": "frequency", "meaning": "frequency of the sampled sinusoid", "type": "number"},
      {"symbol": "fs", "kind": "frequency", "meaning": "sampling rate", "type": "number"}
    ],
    "outputs": [{"symbol": "f_alias", "kind": "frequency", "meaning": "apparent frequency"}]
  }]
})doc";

// Folds f about multiples of fs, as the pack's procedure would; a NaN f makes the runner refuse.
ProcedureResult fake_alias(std::string_view key, const ProcedureInputs &inputs) {
    if (key != "alias_frequency")
        return ProcedureResult::not_handled();
    double f = std::get<double>(inputs.at("f").payload);
    double fs = std::get<double>(inputs.at("fs").payload);
    if (fs <= 0)
        return ProcedureResult::invalid("fs must be positive");
    double alias = std::abs(f - fs * std::round(f / fs));
    for (int i = 0; i < 5; ++i)
        (void)count_work_step();
    return ProcedureResult::solved({{"f_alias", value_to_json(Value::floating(alias))},
                                    {"note", value_to_json(value_str_new("folded"))}},
                                   0.0);
}

const PackModel &test_model() {
    static const PackModel model = [] {
        auto m = load_pack_model(kDoc);
        EXPECT_TRUE(m.has_value());
        PackModel out = std::move(*m);
        out.run = fake_alias;
        return out;
    }();
    return model;
}

std::string compute(std::string_view request) {
    return compute_json(test_model(), request);
}

// The empty key and a request that is JSON but no object are unknown capabilities, written with only
// the four members an answer without results has.
TEST(ComputeJson, UnknownCapabilities) {
    struct Row {
        const char *name;
        const char *request;
        const char *reply;
    };
    const Row rows[] = {
        {"array", "[]",
         R"({"outcome":"INVALID_INPUT","message":"unknown capability ''","value":null,"unit":null})"},
        {"number", " 42 ",
         R"({"outcome":"INVALID_INPUT","message":"unknown capability ''","value":null,"unit":null})"},
        {"no key", R"({"inputs":{}})",
         R"({"outcome":"INVALID_INPUT","message":"unknown capability ''","value":null,"unit":null})"},
        {"key not a text", R"({"key":5})",
         R"({"outcome":"INVALID_INPUT","message":"unknown capability ''","value":null,"unit":null})"},
        {"other key", R"({"key":"nope","target":"x"})",
         R"({"outcome":"INVALID_INPUT","message":"unknown capability 'nope'","value":null,"unit":null})"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(compute(row.request), row.reply);
    }
}

// Only a text that is one JSON value, with white space around it at most, is a request.
TEST(ComputeJson, TextsThatAreNotJson) {
    struct Row {
        const char *name;
        std::string request;
    };
    const std::string request = R"({"key":"watts_to_dbm","inputs":{"P":"2 W"}})";
    const Row rows[] = {
        {"a word", "hello"},
        {"empty", ""},
        {"text after the value", "{} x"},
        {"two values", "{}{}"},
        {"unclosed", R"({"key":"alias_frequency")"},
        // A NUL byte does not end the request: what follows is part of its text.
        {"text after a NUL", request + '\0' + "this is not JSON {{{"},
        {"a NUL after the value", request + '\0'},
        {"a NUL in the white space after it", request + "  " + '\0' + " "},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto reply = json_parse(compute(row.request));
        ASSERT_TRUE(reply.has_value());
        ASSERT_EQ(reply->as_object().size(), 2u);
        EXPECT_EQ(reply->as_object()[0].value.as_string(), "UNRECOGNIZED_FORMAT");
        const std::string &message = reply->as_object()[1].value.as_string();
        EXPECT_TRUE(message.starts_with("not a JSON request: ")) << message;
        EXPECT_NE(message.find(" at line 1 column "), std::string::npos) << message;
    }
    EXPECT_EQ(compute(" \n{}\t "),
              R"({"outcome":"INVALID_INPUT","message":"unknown capability ''","value":null,"unit":null})");
}

// A solved procedure answer carries its members in the fixed order; the target is always the primary
// output, whatever the request asked.
TEST(ComputeJson, SolvedReplyMembersInOrder) {
    EXPECT_EQ(compute(R"({"key":"alias_frequency","inputs":{"f":"7 kHz","fs":"10 kHz"},"target":"fs"})"),
              R"({"outcome":"SOLVED","message":"","value":3000.0,"unit":"Hz","solved_for":"f_alias",)"
              R"("si":[["f",7000.0],["fs",10000.0]],"values":[["f_alias",3000.0,"Hz"],["note","folded",""]],)"
              R"("target":"f_alias","phrase":"apparent frequency","assumptions":["f >= 0","fs > 0"],)"
              R"("name":"Alias frequency","equation":"fold f about multiples of fs"})");
}

// "inputs" as an object and as an array of pairs give the same inputs in the same order.
TEST(ComputeJson, InputsAsPairs) {
    std::string as_object =
        compute(R"({"key":"alias_frequency","inputs":{"f":"7 kHz","fs":"10 kHz"},"target":null})");
    std::string as_pairs = compute(R"({"key":"alias_frequency","inputs":[["f","7 kHz"],["fs","10 kHz"]]})");
    EXPECT_EQ(as_object, as_pairs);

    struct Row {
        const char *name;
        const char *inputs;
        const char *message;
    };
    const Row rows[] = {
        {"bare element", R"(["f"])",
         "'' is not an input of alias_frequency. It takes: f (frequency of the sampled sinusoid), fs "
         "(sampling rate)."},
        {"name not a text", R"([[3, "7"]])",
         "'' is not an input of alias_frequency. It takes: f (frequency of the sampled sinusoid), fs "
         "(sampling rate)."},
        {"one item", R"([["f"]])",
         "cannot read f=None: give a number and a unit of frequency (e.g. '3 Hz')."},
        {"extra items ignored", R"([["f", "7 kHz", "junk"]])",
         "alias_frequency needs fs (sampling rate). Example: solve('alias_frequency', f='7000 Hz', fs='10000 "
         "Hz')."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::string reply = compute(std::string(R"({"key":"alias_frequency","inputs":)") + row.inputs + "}");
        auto parsed = json_parse(reply);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->find("message")->as_string(), row.message);
    }
}

// A text that is not JSON gets exactly "outcome" and "message", and the slot keeps what it held.
TEST(ComputeJson, NotJsonLeavesLastAnswer) {
    std::string request = R"({"key":"alias_frequency","inputs":{"f":"7 kHz","fs":"10 kHz"}})";
    compute(request);
    ASSERT_TRUE(last_answer().has_value());

    std::string reply = compute("hello");
    auto parsed = json_parse(reply);
    ASSERT_TRUE(parsed.has_value());
    ASSERT_EQ(parsed->as_object().size(), 2u);
    EXPECT_EQ(parsed->as_object()[0].key, "outcome");
    EXPECT_EQ(parsed->as_object()[0].value.as_string(), "UNRECOGNIZED_FORMAT");
    EXPECT_EQ(parsed->as_object()[1].key, "message");
    EXPECT_TRUE(parsed->as_object()[1].value.as_string().starts_with("not a JSON request: "));
    ASSERT_TRUE(last_answer().has_value());
    EXPECT_EQ(last_answer()->cache_key(), R"(["alias_frequency",{"f":"7 kHz","fs":"10 kHz"},null])");
}

// A solved answer is kept with its key text and measured work; any other outcome empties the slot.
TEST(ComputeJson, LastAnswerSlot) {
    compute(R"({"key":"alias_frequency","inputs":{"f":7000,"fs":10000},"target":"x"})");
    ASSERT_TRUE(last_answer().has_value());
    EXPECT_EQ(last_answer()->cache_key(), R"(["alias_frequency",{"f":7000,"fs":10000},"x"])");
    EXPECT_EQ(last_answer()->work, 5u);
    EXPECT_EQ(last_answer()->answer.outcome, "SOLVED");
    EXPECT_EQ(last_answer()->answer.inputs_used.size(), 2u);

    compute(R"({"key":"alias_frequency","inputs":{"f":"7 kHz"}})");
    EXPECT_FALSE(last_answer().has_value());

    compute(R"({"key":"alias_frequency","inputs":{"f":"1 kHz","fs":"10 kHz"}})");
    ASSERT_TRUE(last_answer().has_value());
    EXPECT_EQ(last_answer()->answer.value, 1000.0);

    // Another thread has a slot of its own, empty at its start.
    bool other_empty = false;
    std::thread([&] { other_empty = !last_answer().has_value(); }).join();
    EXPECT_TRUE(other_empty);
}

// Members are written only when present or not empty; non-finite numbers are null; inputs_used never.
TEST(AnswerToJson, OptionalMembers) {
    Answer a = answer_with_message("SOLVED", "");
    a.value = std::nan("");
    a.unit = "";
    a.si = {{"x", std::numeric_limits<double>::infinity()}, {"y", -0.5}};
    a.values = {{"out", Json::number_text("1.50"), "1"}, {"list", Json::array({Json::boolean(true)}), ""}};
    a.inputs_used = {{"x", "m", 1.0, ""}};
    EXPECT_EQ(answer_to_json(a),
              R"({"outcome":"SOLVED","message":"","value":null,"unit":"",)"
              R"("si":[["x",null],["y",-0.5]],"values":[["out",1.50,"1"],["list",[true],""]]})");
    Answer b = answer_with_message("INVALID_INPUT", "bad \"x\"\n");
    b.solved_for = "y";
    b.assumptions = {"a"};
    b.equation = "e";
    EXPECT_EQ(answer_to_json(b),
              R"({"outcome":"INVALID_INPUT","message":"bad \"x\"\n","value":null,"unit":null,)"
              R"("solved_for":"y","assumptions":["a"],"equation":"e"})");
}

// The key text copies the three members unchanged, null when absent or when the request is no object.
TEST(RequestCacheKey, CopiesMembers) {
    struct Row {
        const char *name;
        const char *request;
        const char *key;
    };
    const Row rows[] = {
        {"all members", R"({"target":"y","inputs":[["a",1.50]],"key":"k","extra":1})",
         R"(["k",[["a",1.50]],"y"])"},
        {"none", R"({})", "[null,null,null]"},
        {"not an object", R"([1,2])", "[null,null,null]"},
        {"odd types kept", R"({"key":3,"inputs":"x","target":false})", R"([3,"x",false])"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto parsed = json_parse(row.request);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(request_cache_key(*parsed), row.key);
    }
}

// Request numbers become integers when they are written as 64-bit integers, else floats; texts stay
// texts and everything else stays JSON.
TEST(JsonToInput, Cases) {
    auto input = [](std::string_view text) {
        auto j = json_parse(text);
        EXPECT_TRUE(j.has_value());
        return json_to_input(*j);
    };
    EXPECT_EQ(input("3").int_value(), 3);
    EXPECT_EQ(input("-0").int_value(), 0);
    EXPECT_EQ(input("9223372036854775807").int_value(), INT64_MAX);
    EXPECT_EQ(input("-9223372036854775808").int_value(), INT64_MIN);
    EXPECT_EQ(input("9223372036854775808").float_value(), 9223372036854775808.0);
    EXPECT_EQ(input("3.0").float_value(), 3.0);
    EXPECT_EQ(input("1e2").float_value(), 100.0);
    EXPECT_TRUE(std::isnan(input("1e400").float_value()));
    EXPECT_EQ(input(R"("3")").text(), "3");
    EXPECT_TRUE(input("true").is_json());
    EXPECT_TRUE(input("null").is_json());
    EXPECT_EQ(json_write(input(R"([1,"a"])").json()), R"([1,"a"])");
}

// A key that names both a procedure and a relation is solved as the procedure.
TEST(Solve, ProcedureBeforeRelation) {
    PackModel m = test_model();
    Relation r;
    r.key = "alias_frequency";
    m.relations.push_back(r);
    Answer a =
        solve(m, "alias_frequency", {{"f", InputValue::from_int(7)}, {"fs", InputValue::from_int(10)}}, "f");
    EXPECT_EQ(a.outcome, "SOLVED");
    EXPECT_EQ(a.target, "f_alias");
    EXPECT_EQ(find_capability(m.procedures, "alias_frequency"), &m.procedures[0]);
    EXPECT_EQ(find_capability(m.procedures, "alias_frequenc"), nullptr);
}

// The text entry points: compute with the installed model, the others as an engine without them.
TEST(EntryPoints, WithoutTheirSubsystems) {
    EXPECT_EQ(quvo::compute_json(std::string_view("[]")),
              R"({"outcome":"INVALID_INPUT","message":"unknown capability ''","value":null,"unit":null})");
    set_pack_model_accessor(&test_model);
    EXPECT_TRUE(quvo::compute_json(std::string_view(R"({"key":"alias_frequency","inputs":{"f":1,"fs":4}})"))
                    .starts_with(R"({"outcome":"SOLVED")"));
    set_pack_model_accessor(nullptr);
    EXPECT_EQ(figures_json("{}"), "[]");
    EXPECT_EQ(search_capabilities("energy", 5), "[]");
    auto asked = json_parse(ask("What is the alias frequency?"));
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->find("outcome")->as_string(), "UNRECOGNIZED_FORMAT");
}

} // namespace
} // namespace quvo
