// The catalog documents: the reading rules on small documents, and the built-in documents as loaded.
#include "catalog/catalog.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

namespace kolvane {
namespace {

// A display document around the given "caps" members.
std::string pack_doc(std::string_view caps, std::string_view explain = "{}") {
    // In the format string a doubled brace prints one brace, so the run of braces around the first
    // placeholder gives an object with caps spliced in as its members. Both arguments go in as raw
    // text, which lets a case hold repeated keys or wrong types. The explain argument must bring
    // its own outer braces, while caps must not.
    return fmt::format(
        R"({{"id":"signal_processing","display":"Signal Processing","caps":{{{}}},"explain":{}}})", caps,
        explain);
}

// One row of the reader table: the text shown on failure, the whole document, and whether a read
// of it must succeed.
struct PackCase {
    const char *what;
    std::string doc;
    bool reads;
};

// The table pins where the reader draws its lines, not how it words a refusal. Limits come in
// neighbours: style code 255 reads, 256 and -1 do not. Unknown keys pass at each level tried, but
// a known key that is repeated or has the wrong type sinks the whole document, as does text after
// the closing brace.
TEST(PackDataReader, RefusesBrokenRecordsAndAcceptsTheRest) {
    const PackCase cases[] = {
        {"two name keys in one record", pack_doc(R"("a":{"name":"A","name":"B"})"), false},
        {"style code 256", pack_doc(R"("a":{"name":"A","eq":[["x",256]]})"), false},
        {"style code -1", pack_doc(R"("a":{"name":"A","eq":[["x",-1]]})"), false},
        {"style code 1.5", pack_doc(R"("a":{"name":"A","eq":[["x",1.5]]})"), false},
        {"run of three", pack_doc(R"("a":{"name":"A","eq":[["x",1,2]]})"), false},
        {"style code 255", pack_doc(R"("a":{"name":"A","eq":[["x",255]]})"), true},
        {"record without name", pack_doc(R"("a":{"kind":"procedure"})"), false},
        {"name of the wrong type", pack_doc(R"("a":{"name":7})"), false},
        {"record not an object", pack_doc(R"("a":[1,2])"), false},
        {"null kind (not optional)", pack_doc(R"("a":{"name":"A","kind":null})"), false},
        {"example pair of one text", pack_doc(R"("a":{"name":"A","example":{"x":["1"]}})"), false},
        {"output with a number", pack_doc(R"("a":{"name":"A","outputs":[{"symbol":1}]})"), false},
        {"repeated key in an output", pack_doc(R"("a":{"name":"A","outputs":[{"unit":"s","unit":"m"}]})"),
         false},
        {"explain text a number", pack_doc(R"("a":{"name":"A"})", R"({"a":{"standard":3}})"), false},
        {"unknown keys at every level",
         pack_doc(R"("a":{"name":"A","new":{"deep":[1]},"outputs":[{"symbol":"y","extra":null}]})",
                  R"({"a":{"short":"s","more":1}})"),
         true},
        {"missing caps", R"({"id":"x","display":"X"})", false},
        {"missing display", R"({"id":"x","caps":{}})", false},
        {"trailing text", pack_doc(R"("a":{"name":"A"})") + " x", false},
        {"not JSON", "{", false},
        {"explain and dist absent", R"({"id":"x","display":"X","caps":{}})", true},
    };
    for (const PackCase &c : cases) {
        auto read = read_pack_data(c.doc);
        // The error is taken in the failed branch alone, since a read that succeeded has no error
        // to give.
        EXPECT_EQ(read.has_value(), c.reads) << c.what << (read ? "" : ": " + read.error());
    }
}

// Two messages are compared whole, so a change of wording in the reader shows here. The third is
// searched for the record type's name, which leaves the rest of that message free to change.
TEST(PackDataReader, NamesTheFault) {
    EXPECT_EQ(read_pack_data(pack_doc(R"("a":{"name":"A","name":"B"})")).error(), "duplicate field `name`");
    EXPECT_EQ(read_pack_data(pack_doc(R"("a":{"kind":"procedure"})")).error(), "missing field `name`");
    EXPECT_NE(read_pack_data(pack_doc(R"("a":7)")).error().find("struct CapData"), std::string::npos);
}

// A repeated key counts as a fault in a record with fixed fields, but not in a map with free keys.
// Here caps, example and explain each hold a key twice, and the later entry wins.
TEST(PackDataReader, MapsKeepTheLaterValue) {
    auto read = read_pack_data(
        pack_doc(R"("a":{"name":"first"},"a":{"name":"second","example":{"x":["1","s"],"x":["2",""]}})",
                 R"({"a":{"standard":"one"},"a":{"short":"two"}})"));
    ASSERT_TRUE(read) << read.error();
    ASSERT_EQ(read->caps.size(), 1u);
    const CapData &cap = read->caps.at("a");
    EXPECT_EQ(cap.name, "second");
    EXPECT_EQ(cap.example.at("x"), (std::pair<std::string, std::string>{"2", ""}));
    // The second entry replaces the first as a whole and is not merged into it: the standard text
    // "one" is gone although the later entry has no standard of its own.
    EXPECT_FALSE(read->explain.at("a").standard);
    EXPECT_EQ(read->explain.at("a").short_, "two");
}

// The fields math and target accept null and read as absent, unlike kind, whose null is refused in
// the table above. Everything else left out of the record ends up empty.
TEST(PackDataReader, RecordOfOnlyNameReadsWithDefaults) {
    auto read = read_pack_data(
        pack_doc(R"("a":{"name":"A","math":null,"target":null,"cond_math":[null,["i","x"]]})"));
    ASSERT_TRUE(read) << read.error();
    const CapData &cap = read->caps.at("a");
    EXPECT_EQ(cap.name, "A");
    EXPECT_TRUE(cap.kind.empty() && cap.purpose.empty() && cap.question.empty());
    EXPECT_TRUE(cap.eq.empty() && cap.conditions.empty() && cap.outputs.empty() && cap.example.empty());
    EXPECT_FALSE(cap.math);
    EXPECT_FALSE(cap.target);
    // A null inside cond_math keeps its place in the list as an empty element, so the second entry
    // stays at index 1.
    ASSERT_EQ(cap.cond_math.size(), 2u);
    EXPECT_FALSE(cap.cond_math[0]);
    EXPECT_TRUE(cap.cond_math[1]);
    EXPECT_TRUE(read->dist.empty() && read->version.empty() && read->explain.empty());
}

// A pack of the index with one field left out (or none, for an empty name).
std::string index_pack(std::string_view id, std::string_view without = "") {
    // The object is put together as text so that one required field can be dropped. The id is
    // written between quotes without escaping, so it must not hold a quote or a backslash.
    std::string out = "{";
    for (auto [key, value] : {std::pair<std::string_view, std::string>{"id", fmt::format("\"{}\"", id)},
                              {"display", "\"D\""},
                              {"field", "\"F\""},
                              {"summary", "\"S\""},
                              {"version", "\"1.5.0\""},
                              {"topics", R"([{"name":"T","caps":[["c","C","procedure"]]}])"}}) {
        // No key is the empty string, so the default argument matches nothing and the full pack is
        // written.
        if (key == without)
            continue;
        // The text starts as one brace, so a size above 1 means a member is already there. Testing
        // the size and not the loop position keeps the commas right when the first field is the
        // one left out.
        if (out.size() > 1)
            out += ",";
        out += fmt::format("\"{}\":{}", key, value);
    }
    return out + "}";
}

// Three valid packs go in and the two with other ids are dropped. The window title follows from
// what is kept: the display text "D" is appended, and with nothing kept the bare program name
// remains.
TEST(IndexReader, KeepsOnlyTheBuiltinPackInDocumentOrder) {
    std::string doc =
        fmt::format("[{},{},{}]", index_pack("other"), index_pack("signal_processing"), index_pack("third"));
    auto kept = load_index(doc);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].id, "signal_processing");
    ASSERT_EQ(kept[0].topics.size(), 1u);
    EXPECT_EQ(kept[0].topics[0].caps[0], (CapTriple{"c", "C", "procedure"}));
    EXPECT_EQ(window_title(kept), "KOLVANE D");
    EXPECT_EQ(window_title(load_index(fmt::format("[{}]", index_pack("other")))), "KOLVANE");
}

// These cases go through read_index, which hands back an error, while load_index ends the program
// on one. The last document breaks a capability entry, which needs three texts and here has two.
TEST(IndexReader, RefusesBrokenPacks) {
    EXPECT_EQ(read_index(fmt::format("[{}]", index_pack("x", "summary"))).error(), "missing field `summary`");
    EXPECT_FALSE(read_index(R"([{"id":"x","id":"y"}])"));
    EXPECT_FALSE(read_index(R"([{"id":"a","display":"D","field":"F","summary":"S","version":"v",
                               "topics":[{"name":"T","caps":[["c","C"]]}]}])"));
    auto syntax = read_index("[\n  {]");
    ASSERT_FALSE(syntax);
    EXPECT_NE(syntax.error().find("line 2"), std::string::npos) << syntax.error();
}

// Every pack is validated before the unwanted ones are dropped: the faulty pack here has an id
// that would be discarded, yet loading still dies. The statement runs in a child process, and the
// expected text is matched against its error output.
TEST(IndexReaderDeathTest, ADiscardedPackWithoutSummaryIsAFault) {
    std::string doc = fmt::format("[{},{}]", index_pack("signal_processing"), index_pack("other", "summary"));
    EXPECT_DEATH(load_index(doc), "the bundled index is valid: missing field `summary`");
}

TEST(BuiltinCatalog, IndexHoldsTheOnePack) {
    const auto &index = CATALOG_INDEX();
    ASSERT_EQ(index.size(), 1u);
    const IndexModel &m = index[0];
    EXPECT_EQ(m.id, "signal_processing");
    EXPECT_EQ(m.display, "Signal Processing");
    EXPECT_EQ(m.field, "Engineering");
    EXPECT_EQ(m.version, "1.5.0");
    ASSERT_EQ(m.topics.size(), 18u);
    EXPECT_EQ(m.topics.front().name, "Analog filters");
    EXPECT_EQ(m.topics.back().name, "Z-transform and stability");
    // Counting over all topics ties the index to the 74 records expected of the pack data in the
    // next test. Adding or removing a capability means changing both counts.
    std::size_t triples = 0;
    for (const IndexTopic &t : m.topics) {
        triples += t.caps.size();
        for (const CapTriple &c : t.caps)
            EXPECT_EQ(c.kind, "procedure") << c.id;
    }
    EXPECT_EQ(triples, 74u);
    EXPECT_EQ(m.topics[0].caps[0],
              (CapTriple{"butterworth_magnitude", "Magnitude of an analog Butterworth low-pass response",
                         "procedure"}))
        << m.topics[0].caps[0].title;
    EXPECT_EQ(m.topics.back().caps.back().id, "poles_zeros");
}

TEST(BuiltinCatalog, Lookups) {
    EXPECT_EQ(window_title(), "KOLVANE Signal Processing");
    EXPECT_EQ(dist_id(), "kolvane-signal-processing");

    const CapData *alias = find_cap_data("signal_processing", "alias_frequency");
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias->name, "Alias (apparent) frequency after sampling");
    // An unknown pack and an unknown capability in a known pack give the same null pointer, so a
    // caller cannot tell the two apart.
    EXPECT_EQ(find_cap_data("other_pack", "alias_frequency"), nullptr);
    EXPECT_EQ(find_cap_data("signal_processing", "no_such_capability"), nullptr);

    const PackData &data = builtin_pack_data();
    // This text has its words in another order than the result of dist_id() above, so the two
    // cannot stand in for each other.
    EXPECT_EQ(data.dist, "signal-processing-kolvane");
    EXPECT_EQ(data.caps.size(), 74u);
    EXPECT_EQ(data.explain.size(), 74u);
    // Equal sizes plus each capability id being found in explain prove that both maps hold the
    // same ids.
    for (const auto &[id, cap] : data.caps)
        EXPECT_TRUE(data.explain.contains(id)) << id;

    const CapData *first = find_cap_data("signal_processing", "butterworth_magnitude");
    ASSERT_NE(first, nullptr);
    // The capability butterworth_magnitude is the first entry of the first topic, so its question
    // is the first one met. The check also needs that question to be present, as an empty one
    // would be skipped.
    EXPECT_EQ(first_example_question("signal_processing"), first->question);
    EXPECT_EQ(first_example_question("other_pack"), std::nullopt);
}

// The search follows the index, topic by topic, and not the record map. Here "a" has a record
// without a question, "b" has no record at all, and "c" in the second topic supplies the answer.
// Once its question is cleared nothing is left, and the result is empty, not an empty text.
TEST(BuiltinCatalog, FirstQuestionSkipsRecordsWithout) {
    IndexModel model{
        "signal_processing",
        "D",
        "F",
        "S",
        "v",
        {{"T1", {{"a", "A", "procedure"}, {"b", "B", "procedure"}}}, {"T2", {{"c", "C", "procedure"}}}}};
    std::vector<IndexModel> index{model};
    PackData data;
    data.caps["a"].name = "A"; // no question
    data.caps["c"].name = "C";
    data.caps["c"].question = "What about C?";
    EXPECT_EQ(first_example_question("signal_processing", data, index), "What about C?");
    data.caps["c"].question.clear();
    EXPECT_EQ(first_example_question("signal_processing", data, index), std::nullopt);
    EXPECT_EQ(first_example_question("signal_processing", PackData{}, index), std::nullopt);
}

} // namespace
} // namespace kolvane
