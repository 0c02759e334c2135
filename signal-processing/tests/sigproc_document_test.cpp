// The embedded model document: it loads, holds what the pack declares, and agrees with the dispatch
// table on every capability's parameters.
#include "procedures.hpp"
#include <quvo/units.hpp>

#include <quvo/json.hpp>
#include <sigproc/pack.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace sigproc {
namespace {

// The static local is built on the first call and shared by the tests that use it. A document that
// fails to load records a failure in whichever test called first, and an empty model is returned
// so that no one reads through the error; later tests then fail on their own checks.
const quvo::PackModel& loaded() {
    static const quvo::PackModel model = [] {
        auto m = quvo::load_pack_model(model_document());
        EXPECT_TRUE(m.has_value()) << (m ? "" : m.error());
        return m ? std::move(*m) : quvo::PackModel{};
    }();
    return model;
}

TEST(ModelDocument, Identity) {
    const quvo::PackModel& m = loaded();
    EXPECT_EQ(m.model, "signal_processing");
    EXPECT_EQ(m.distribution, "signal-processing-kolvane");
    EXPECT_EQ(m.version, "1.5.0");
    EXPECT_TRUE(m.relations.empty());
    EXPECT_EQ(m.kinds.size(), 52u);
    // The same 74 is expected of the dispatch table and in the thread test below, so adding a
    // capability means changing each of them.
    EXPECT_EQ(m.procedures.size(), 74u);
}

// The declared counts: 170 inputs by type, 13 of them optional; every procedure native, with its
// primary output among its outputs and every kind either "number" or a declared kind.
TEST(ModelDocument, Counts) {
    const quvo::PackModel& m = loaded();
    std::map<std::string, int> by_type;
    int inputs = 0, optional = 0;
    std::set<std::string> topics;
    for (const quvo::Procedure& p : m.procedures) {
        SCOPED_TRACE(p.key);
        EXPECT_TRUE(p.native);
        EXPECT_FALSE(p.name.empty());
        EXPECT_FALSE(p.method.empty());
        EXPECT_FALSE(p.structured_example.empty());
        // rfind with position 0 tests for a prefix. The closing quote is part of it, so a key that
        // merely begins like another does not match.
        EXPECT_EQ(p.structured_example.rfind("solve('" + p.key + "'", 0), 0u);
        EXPECT_TRUE(p.conditions.empty());
        EXPECT_TRUE(p.equations.empty());
        EXPECT_GE(p.assumptions.size(), 1u);
        EXPECT_LE(p.assumptions.size(), 4u);
        EXPECT_GE(p.templates.size(), 1u);
        EXPECT_LE(p.templates.size(), 2u);
        EXPECT_GE(p.questions.size(), 1u);
        EXPECT_LE(p.questions.size(), 4u);
        // ASSERT ends the test here, because a procedure without outputs cannot have a primary
        // one.
        ASSERT_GE(p.outputs.size(), 1u);
        EXPECT_LE(p.outputs.size(), 7u);
        topics.insert(p.topic);
        bool primary_found = false;
        for (const quvo::OutputSpec& o : p.outputs) {
            primary_found = primary_found || o.symbol == p.primary;
            EXPECT_TRUE(o.kind == "number" || m.kinds.count(o.kind)) << o.symbol;
            EXPECT_EQ(o.expr, nullptr);
        }
        EXPECT_TRUE(primary_found);
        for (const quvo::InputSpec& in : p.inputs) {
            ++inputs;
            ++by_type[in.type];
            if (!in.required) ++optional;
            EXPECT_TRUE(in.kind == "number" || m.kinds.count(in.kind)) << in.symbol;
            // Comparing two truth values checks both directions: a vector input must have both
            // length bounds, and an input of another type must not have both. The choice check on
            // the next line works the same way.
            EXPECT_EQ(in.type == "vector", in.min_length.has_value() && in.max_length.has_value()) << in.symbol;
            EXPECT_EQ(in.type == "choice", !in.choices.empty()) << in.symbol;
            if (in.type == "integer") {
                EXPECT_TRUE(in.min.has_value()) << in.symbol;
            }
        }
    }
    EXPECT_EQ(inputs, 170);
    EXPECT_EQ(optional, 13);
    // The parts add up to the total above: 108 + 38 + 16 + 8 = 170. An unknown type name would
    // appear as an extra map entry and fail the comparison.
    EXPECT_EQ(by_type, (std::map<std::string, int>{{"number", 108}, {"vector", 38}, {"integer", 16}, {"choice", 8}}));
    EXPECT_EQ(topics.size(), 18u);
}

// Every capability of the document has a dispatch row with the same parameters in the same order,
// the same types and the same optional flags, and the table holds nothing else.
TEST(ModelDocument, MatchesDispatchTable) {
    const quvo::PackModel& m = loaded();
    auto type_name = [](ParamType t) {
        switch (t) {
        case ParamType::Number: return "number";
        case ParamType::Integer: return "integer";
        case ParamType::Vector: return "vector";
        case ParamType::Choice: return "choice";
        }
        // Reached only by a value outside the enumeration; the empty text matches none of the four
        // type names, so the comparison below fails.
        return "";
    };
    std::set<std::string> keys;
    for (const quvo::Procedure& p : m.procedures) {
        SCOPED_TRACE(p.key);
        // Repeats have to be caught here, since the size comparison at the end relies on distinct
        // keys.
        EXPECT_TRUE(keys.insert(p.key).second) << "repeated key";
        const ProcedureRow* row = find_procedure(p.key);
        ASSERT_NE(row, nullptr);
        // Sizes must agree before the loop indexes both lists with the same i.
        ASSERT_EQ(row->params().size(), p.inputs.size());
        for (std::size_t i = 0; i < p.inputs.size(); ++i) {
            const ParamSpec& param = row->params()[i];
            EXPECT_EQ(param.symbol, p.inputs[i].symbol);
            EXPECT_EQ(type_name(param.type), p.inputs[i].type) << param.symbol;
            EXPECT_EQ(param.required(), p.inputs[i].required) << param.symbol;
        }
    }
    // Each key was found in the table above and the keys are distinct, so equal sizes mean the
    // table has no row beyond those of the document.
    EXPECT_EQ(dispatch_table().size(), keys.size());
}

// Members of every object stand in alphabetical order.
void expect_sorted_members(const quvo::Json& node, const std::string& where, int depth) {
    // Bounds the recursion. A failed ASSERT returns from this call alone, so the callers go on
    // with the remaining members.
    ASSERT_LT(depth, 32);
    if (node.is_object()) {
        const auto& members = node.as_object();
        // Starting at 1 lets objects with no member or a single one pass. The strict comparison
        // also rejects a repeated key.
        for (std::size_t i = 1; i < members.size(); ++i) {
            EXPECT_LT(members[i - 1].key, members[i].key) << where;
        }
        // The path grows with each step, as in "/a/0/b", so that a failure shows which object is
        // out of order.
        for (const auto& m : members) expect_sorted_members(m.value, where + "/" + m.key, depth + 1);
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.as_array().size(); ++i) {
            expect_sorted_members(node.as_array()[i], where + "/" + std::to_string(i), depth + 1);
        }
    }
}

TEST(ModelDocument, MembersInAlphabeticalOrder) {
    // The raw text is parsed again because the loaded model holds typed fields, which no longer
    // show the order of members.
    auto doc = quvo::json_parse(model_document());
    ASSERT_TRUE(doc.has_value());
    expect_sorted_members(*doc, "", 0);
}

// The kinds the decibel procedures rely on, and one kind of each shape.
TEST(ModelDocument, Kinds) {
    const quvo::PackModel& m = loaded();
    struct Row {
        const char* name;
        const char* unit;
        std::array<std::int64_t, 8> dim;
    };
    // The first four exponents are mass, length, time and current: a watt is kg m^2 s^-3, hence 1,
    // 2, -3, 0. The last slot counts radians and is all that separates angular_frequency from
    // frequency, both being s^-1 otherwise.
    const Row rows[] = {
        {"power", "W", {1, 2, -3, 0, 0, 0, 0, 0}},
        {"frequency", "Hz", {0, 0, -1, 0, 0, 0, 0, 0}},
        {"angular_frequency", "rad/s", {0, 0, -1, 0, 0, 0, 0, 1}},
        {"capacitance", "F", {-1, -2, 4, 2, 0, 0, 0, 0}},
        {"gas_constant", "J/(mol*K)", {1, 2, -2, 0, -1, -1, 0, 0}},
        {"impedance", "ohm", {1, 2, -3, -2, 0, 0, 0, 0}},
        {"efficiency", "1", {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto it = m.kinds.find(row.name);
        // The iterator is read just below, so a missing kind must stop the test here.
        ASSERT_NE(it, m.kinds.end());
        EXPECT_EQ(it->second.unit, row.unit);
        EXPECT_EQ(it->second.dim.num, row.dim);
    }
    // Adding up the flags shows that exactly one kind is marked as a difference, and the line
    // after the count names it.
    int differences = 0;
    for (const auto& [name, kind] : m.kinds) differences += kind.difference;
    EXPECT_EQ(differences, 1);
    EXPECT_TRUE(m.kinds.at("temperature_difference").difference);
}

// Every kind's unit reads as that kind's own dimension, in SI (no scale, no offset).
TEST(ModelDocument, KindUnitsAreSi) {
    const quvo::PackModel& m = loaded();
    for (const auto& [name, kind] : m.kinds) {
        SCOPED_TRACE(name);
        auto unit = quvo::parse_unit(kind.unit);
        ASSERT_TRUE(unit.has_value()) << kind.unit;
        // A prefixed unit such as kHz would have scale 1000 and fail, and a unit with a shifted
        // zero would fail on the offset. Values can thus be taken in a kind's unit without
        // conversion.
        EXPECT_EQ(unit->scale, 1.0);
        EXPECT_EQ(unit->offset, 0.0);
        // Exponents are fractions, so numerator and denominator are both compared; the table in
        // the test above checks numerators alone.
        for (std::size_t i = 0; i < quvo::Dimension::kCount; ++i) {
            EXPECT_EQ(unit->dim.exps[i].num, kind.dim.num[i]) << i;
            EXPECT_EQ(unit->dim.exps[i].den, kind.dim.den[i]) << i;
        }
    }
}

// The argument names of solve('key', a='1 m', b=2): empty when the text has another shape.
std::optional<std::vector<std::string>> example_arguments(const std::string& text, const std::string& key) {
    const std::string head = "solve('" + key + "'";
    // Something must follow the head and the text must end in ")". A call with no arguments,
    // solve('k'), is valid and gives an empty list, which differs from nullopt.
    if (text.rfind(head, 0) != 0 || text.size() <= head.size() || text.back() != ')') return std::nullopt;
    std::vector<std::string> names;
    std::size_t i = head.size();
    // Index of the closing bracket. In solve('k', a='1 m', b=2) it is 23: the scan starts at 9,
    // reads a at 11, leaves its quoted value at 18, reads b at 20 and stops at 23.
    const std::size_t end = text.size() - 1;
    while (i < end) {
        if (text.compare(i, 2, ", ") != 0) return std::nullopt;
        i += 2;
        const std::size_t eq = text.find('=', i);
        // Rejects an argument without "=", an "=" beyond the end, and an empty name. It also keeps
        // i = eq + 1 no greater than end, so reading text[i] next stays within the text.
        if (eq == std::string::npos || eq >= end || eq == i) return std::nullopt;
        names.push_back(text.substr(i, eq - i));
        i = eq + 1;
        if (text[i] == '\'') {
            // A quoted value is skipped as a whole, so a comma or "=" inside it is not taken for
            // the start of another argument; a bare value ends at the next comma.
            const std::size_t close = text.find('\'', i + 1);
            if (close == std::string::npos || close >= end) return std::nullopt;
            i = close + 1;
        } else {
            while (i < end && text[i] != ',') ++i;
        }
    }
    return names;
}

// The worked example is shown when inputs are missing: it must name only declared inputs, each
// once, and every required one. Bounds must leave room for a value.
TEST(ModelDocument, ExamplesAndBoundsFitTheInputs) {
    const quvo::PackModel& m = loaded();
    for (const quvo::Procedure& p : m.procedures) {
        SCOPED_TRACE(p.key);
        auto names = example_arguments(p.structured_example, p.key);
        ASSERT_TRUE(names.has_value()) << p.structured_example;
        std::set<std::string> given;
        for (const std::string& name : *names) EXPECT_TRUE(given.insert(name).second) << name;
        for (const quvo::InputSpec& in : p.inputs) {
            // Reads as "required implies given"; optional inputs may be left out of the example.
            EXPECT_TRUE(!in.required || given.count(in.symbol)) << in.symbol;
            // Declared names are struck off as they are met, so whatever is left in the set after
            // the loop is a name the procedure does not declare.
            given.erase(in.symbol);
            if (in.min && in.max) {
                // Strict, because equal bounds would leave a single possible value.
                EXPECT_LT(in.min->value, in.max->value) << in.symbol;
            }
            if (in.min_length) {
                EXPECT_GE(*in.min_length, 1u) << in.symbol;
                // Where no maximum is declared the minimum stands in for it, and the comparison
                // holds.
                EXPECT_LE(*in.min_length, in.max_length.value_or(*in.min_length)) << in.symbol;
            }
        }
        EXPECT_EQ(given, std::set<std::string>{}) << "names no declared input";
    }
}

// The first capability, member by member.
TEST(ModelDocument, AliasFrequencyRecord) {
    const quvo::PackModel& m = loaded();
    ASSERT_FALSE(m.procedures.empty());
    // Relies on alias_frequency standing first in the document; a new capability placed before it
    // would break this test.
    const quvo::Procedure& p = m.procedures.front();
    EXPECT_EQ(p.key, "alias_frequency");
    EXPECT_EQ(p.name, "Alias (apparent) frequency after sampling");
    // With the example's values, f = 7000 and fs = 10000: round(0.7) is 1, so the alias is |7000 -
    // 10000| = 3000 Hz.
    EXPECT_EQ(p.method, "fold f about multiples of fs: |f - fs*round(f/fs)|");
    EXPECT_EQ(p.primary, "f_alias");
    ASSERT_EQ(p.inputs.size(), 2u);
    EXPECT_EQ(p.inputs[0].symbol, "f");
    EXPECT_EQ(p.inputs[0].meaning, "frequency of the sampled sinusoid");
    EXPECT_EQ(p.inputs[1].symbol, "fs");
    EXPECT_EQ(p.inputs[1].meaning, "sampling rate");
    for (const quvo::InputSpec& in : p.inputs) {
        EXPECT_EQ(in.kind, "frequency");
        EXPECT_EQ(in.type, "number");
        EXPECT_TRUE(in.required);
        EXPECT_TRUE(in.choices.empty());
        // Tests whether the bounds are present, not what they hold: neither input may declare a
        // limit of any sort.
        EXPECT_FALSE(in.min || in.max || in.min_length || in.max_length);
    }
    ASSERT_EQ(p.outputs.size(), 1u);
    EXPECT_EQ(p.outputs[0].symbol, "f_alias");
    EXPECT_EQ(p.outputs[0].kind, "frequency");
    EXPECT_EQ(p.outputs[0].meaning, "apparent (principal alias) frequency");
    EXPECT_EQ(p.assumptions, (std::vector<std::string>{"f >= 0", "fs > 0"}));
    EXPECT_EQ(p.structured_example, "solve('alias_frequency', f='7000 Hz', fs='10000 Hz')");
    EXPECT_EQ(p.topic, "sampling and signal basics");
    EXPECT_TRUE(p.keywords.empty());
    const std::vector<std::string> templates{
        "A 7 kHz tone is sampled at 10 kHz. What is the alias frequency?",
        "What is the apparent frequency of a 1.2 kHz sinusoid sampled at a sampling rate of 1 kHz?"};
    EXPECT_EQ(p.templates, templates);
    // The questions are expected to repeat the templates in order and then add one that leaves out
    // the sampling rate, a required input.
    std::vector<std::string> questions = templates;
    questions.push_back("A 7 kHz tone is sampled. What is the alias frequency?");
    EXPECT_EQ(p.questions, questions);
}

// Many threads asking at once get one model, with the runner set.
TEST(PackModel, BuiltOnceAcrossThreads) {
    std::vector<const quvo::PackModel*> seen(8, nullptr);
    std::vector<std::thread> threads;
    // Each thread writes to its own slot of a vector sized beforehand, so no lock is needed. i is
    // captured by value because the loop variable changes while the threads run.
    for (int i = 0; i < 8; ++i) threads.emplace_back([&seen, i] { seen[i] = &pack_model(); });
    // Joining comes before any slot is read; it ends the threads and makes their writes visible
    // here.
    for (auto& t : threads) t.join();
    for (const quvo::PackModel* p : seen) EXPECT_EQ(p, seen[0]);
    EXPECT_TRUE(static_cast<bool>(seen[0]->run));
    EXPECT_EQ(seen[0]->procedures.size(), 74u);
    // The registry entry must hand out the very same object, not an equal copy, so addresses are
    // compared.
    EXPECT_EQ(&pack_entry().model(), seen[0]);
    EXPECT_EQ(pack_entry().id, "signal_processing");
}

}  // namespace
}  // namespace sigproc
