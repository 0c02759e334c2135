// The reader model of a pack model and its shared cache.
#include "ask/ask_model.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace quvo {
namespace {

// Symbol, kind and type are neighbouring strings that the compiler cannot tell apart, so their
// order matters at each call. An empty type is allowed and counts as "number" in the signatures
// tested below.
InputSpec input(std::string symbol, std::string kind, std::string type, bool required, std::string meaning) {
    InputSpec in;
    in.symbol = std::move(symbol);
    in.kind = std::move(kind);
    in.type = std::move(type);
    in.required = required;
    in.meaning = std::move(meaning);
    return in;
}

// Method, template, question and output are the same for each procedure built here, so their words
// are shared between procedures. This affects the word weights: "nyquist" from the template also
// counts for alias_frequency.
Procedure procedure(std::string key, std::string name, std::string topic, std::vector<InputSpec> inputs) {
    Procedure p;
    p.key = std::move(key);
    p.name = std::move(name);
    p.topic = std::move(topic);
    p.inputs = std::move(inputs);
    p.method = "divide the rate by two";
    p.templates = {"What is the Nyquist rate of a 4 kHz tone?"};
    p.questions = {"Find the alias of a tone."};
    p.outputs = {{"y", "frequency", "folded tone", nullptr}};
    return p;
}

// One relation and two procedures make three capabilities, in that order, and the 3 in the
// expected word weights comes from here. The tests reach them by index, so additions belong at the
// end.
PackModel fixture() {
    PackModel m;
    m.model = "fixture";
    m.version = "1";
    Relation r;
    r.key = "ohms_law";
    r.name = "Ohm's law";
    r.equation = "V = I*R";
    r.symbols = {{"V", "voltage", "plain", "any", "voltage across", std::nullopt},
                 {"I", "current", "plain", "any", "current through", std::nullopt}};
    r.examples = {"A 2 A current flows."};
    r.assumptions = {"linear resistor"};
    m.relations.push_back(r);
    m.procedures.push_back(procedure("alias_frequency", "Alias frequency", "",
                                     {input("f", "frequency", "", true, "tone frequency"),
                                      input("N", "number", "integer", false, "points")}));
    m.procedures.push_back(procedure("nyquist_rate", "Nyquist rate", "sampling_basics",
                                     {input("N", "number", "integer", true, "points"),
                                      input("fs", "frequency", "number", true, "sampling rate")}));
    // Of the two forms, only the first compiles: NEEDS_INPUT needs no key, while SOLVED without
    // one is refused.
    m.forms = {*json_parse(R"({"q": "What is it?", "outcome": "NEEDS_INPUT"})"),
               *json_parse(R"({"q": "Tone 1 kHz", "outcome": "SOLVED"})")};
    return m;
}

TEST(ReaderModel, Capabilities) {
    // Built directly and not through ask_model, so the cache and its build counter are not
    // involved.
    AskModel m = build_ask_model(fixture());
    ASSERT_EQ(m.capabilities.size(), 3u);
    const AskCapability &rel = m.capabilities[0];
    EXPECT_EQ(rel.id, "ohms_law");
    EXPECT_EQ(rel.kind, "formula");
    EXPECT_EQ(rel.topic, "formulas");
    EXPECT_EQ(rel.method, "V = I*R");
    // The example comes first and the equation last; the assumption "linear resistor" is not among
    // the texts.
    EXPECT_EQ(rel.texts, (std::vector<std::string>{"A 2 A current flows.", "V = I*R"}));
    // A relation has six word sets and a procedure seven. The extra one, with weight 3.0, holds
    // keywords and sits at index 2, so the same index means different sets for the two kinds.
    ASSERT_EQ(rel.word_sets.size(), 6u);
    std::vector<float> weights;
    for (const WeightedWordSet &s : rel.word_sets)
        weights.push_back(s.weight);
    EXPECT_EQ(weights, (std::vector<float>{4.0f, 3.5f, 2.0f, 1.5f, 1.0f, 0.7f}));
    EXPECT_TRUE(rel.word_sets[2].words.empty()); // no family
    // Taken from the symbol meanings "voltage across" and "current through"; "through" is dropped
    // as too common to help, "across" is kept.
    EXPECT_EQ(rel.word_sets[3].words, (std::unordered_set<std::string>{"voltage", "across", "current"}));

    const AskCapability &alias = m.capabilities[1];
    EXPECT_EQ(alias.kind, "procedure");
    // An empty topic becomes "other", and underscores in a given topic become spaces.
    EXPECT_EQ(alias.topic, "other");
    EXPECT_EQ(m.capabilities[2].topic, "sampling basics");
    ASSERT_EQ(alias.word_sets.size(), 7u);
    weights.clear();
    for (const WeightedWordSet &s : alias.word_sets)
        weights.push_back(s.weight);
    EXPECT_EQ(weights, (std::vector<float>{4.0f, 3.5f, 3.0f, 2.0f, 1.5f, 1.0f, 0.7f}));
    EXPECT_TRUE(alias.word_sets[2].words.empty()); // no keywords
    EXPECT_TRUE(alias.word_sets[3].words.empty()); // no topic
    // Words from the input meanings "tone frequency" and "points" and the output meaning "folded
    // tone", with the plural reduced to "point".
    EXPECT_EQ(alias.word_sets[4].words,
              (std::unordered_set<std::string>{"tone", "frequency", "point", "folded"}));
    EXPECT_EQ(alias.texts.size(), 3u);
    EXPECT_EQ(alias.texts.back(), "divide the rate by two");

    // Weights favour rare words: ln(3/df + 1).
    EXPECT_FLOAT_EQ(m.word_weights.at("ohm"), std::log(4.0f));
    // df counts capabilities, not occurrences: "frequency" is in both the name and an input
    // meaning of alias_frequency, yet df is 1 and the weight ln(3/1 + 1). The kind "frequency" of
    // fs does not count. "nyquist" reaches two capabilities, giving ln(3/2 + 1) = ln 2.5.
    EXPECT_FLOAT_EQ(m.word_weights.at("frequency"), std::log(4.0f));
    EXPECT_FLOAT_EQ(m.word_weights.at("nyquist"), std::log(2.5f));
    EXPECT_TRUE(std::is_sorted(m.vocabulary.begin(), m.vocabulary.end()));
    EXPECT_EQ(m.vocabulary.size(), m.word_weights.size());

    // name_words runs parallel to capabilities, so index 1 is alias_frequency, and total is the
    // sum of its words' weights.
    EXPECT_EQ(m.name_words[1].words, (std::vector<std::string>{"alia", "frequency"})); // "alias" normalised
    EXPECT_FLOAT_EQ(m.name_words[1].total, m.word_weights.at("alia") + m.word_weights.at("frequency"));
    EXPECT_EQ(m.name_words[0].words, (std::vector<std::string>{"law", "ohm"}));
    // Symbols are lower-cased and shared ones merged. The output symbol y and the R that appears
    // only in the equation are not included.
    EXPECT_EQ(m.symbols, (std::unordered_set<std::string>{"v", "i", "f", "n", "fs"}));
    EXPECT_EQ(m.forms.size(), 1u); // the SOLVED form without key is left out
}

TEST(ReaderModel, Signatures) {
    PackModel p = fixture();
    // Same pairs in another order, all required: shares the all-inputs list with nyquist_rate and the
    // required-only list too.
    p.procedures.push_back(procedure(
        "bins", "Bins", "",
        {input("fs", "frequency", "", true, "rate"), input("N", "number", "integer", true, "points")}));
    AskModel m = build_ask_model(p);
    // Pairs of type and kind in sorted order, so the order in which a procedure declares its
    // inputs does not matter. The extra ("*", "all") pair keeps the list of all inputs apart from
    // an equal list of required ones.
    InputSignature both = {{"integer", "number"}, {"number", "frequency"}};
    InputSignature all = both;
    all.emplace_back("*", "all");
    EXPECT_EQ(m.signatures.at(both), (std::vector<std::string>{"nyquist_rate", "bins"}));
    // alias_frequency belongs here but not above, because its N is optional; its required list is
    // the single frequency input checked next.
    EXPECT_EQ(m.signatures.at(all), (std::vector<std::string>{"alias_frequency", "nyquist_rate", "bins"}));
    EXPECT_EQ(m.signatures.at(InputSignature{{"number", "frequency"}}),
              (std::vector<std::string>{"alias_frequency"}));
    std::size_t filed = 0;
    for (const auto &[sig, ids] : m.signatures)
        filed += ids.size();
    // Each procedure is filed twice, once by required inputs and once by all of them, so three
    // procedures give six entries. The relation adds none.
    EXPECT_EQ(filed, 2 * p.procedures.size());
}

TEST(ReaderModel, SipHashAndFingerprint) {
    // Expected values: Python's bytes hash with PYTHONHASHSEED=0 (SipHash-1-3, zero key), as unsigned.
    EXPECT_EQ(siphash13("abc"), 13851880170939887858ULL);
    std::string bytes;
    // 64 bytes fill whole 8-byte words, while "abc" is shorter than one, so both paths of the hash
    // are covered. The first byte is zero, so the length has to come from the string and not from
    // a terminator.
    for (int i = 0; i < 64; ++i)
        bytes += static_cast<char>(i);
    EXPECT_EQ(siphash13(bytes), 8493894268803903686ULL);

    PackModel a = fixture();
    PackModel b = fixture();
    // Two separate objects with equal content give the same fingerprint, so the address plays no
    // part in it.
    EXPECT_EQ(ask_model_fingerprint(a), ask_model_fingerprint(b));
    b.version = "2";
    EXPECT_NE(ask_model_fingerprint(a), ask_model_fingerprint(b));
    b = fixture();
    b.procedures[0].templates.push_back("more");
    EXPECT_NE(ask_model_fingerprint(a), ask_model_fingerprint(b));
}

TEST(ReaderModelCache, BuildsOncePerModel) {
    PackModel model = fixture();
    // The counter covers the whole process and other tests raise it too, so only differences from
    // this value mean anything.
    std::uint64_t before = ask_model_builds();
    auto first = ask_model(model);
    EXPECT_EQ(ask_model_builds(), before + 1);
    EXPECT_EQ(ask_model(model), first);
    std::vector<std::thread> threads;
    std::vector<std::shared_ptr<const AskModel>> got(8);
    // i is captured by value because the loop changes it while threads run. Each thread writes its
    // own element of a vector that is not resized, so the writes need no lock; the joins must come
    // before got is read.
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] { got[i] = ask_model(model); });
    for (std::thread &t : threads)
        t.join();
    for (const auto &g : got)
        EXPECT_EQ(g, first);
    EXPECT_EQ(ask_model_builds(), before + 1);
}

TEST(ReaderModelCache, EvictsTheOldestAndKeepsItAliveForItsHolders) {
    std::vector<std::unique_ptr<PackModel>> models;
    // Held through unique_ptr so that each model keeps its own address while the vector grows. 65
    // is one more than the cache holds.
    for (int i = 0; i < 65; ++i)
        models.push_back(std::make_unique<PackModel>(fixture()));
    auto held = ask_model(*models[0]);
    for (int i = 1; i < 65; ++i)
        ask_model(*models[i]);
    std::uint64_t before = ask_model_builds();
    EXPECT_EQ(ask_model(*models[64]).get(), ask_model(*models[64]).get());
    EXPECT_EQ(ask_model_builds(), before);
    // The 65th model pushed this one out, so asking again costs one build. held still owns the old
    // reader model, so the new one cannot sit at the same address and the inequality below is
    // meaningful.
    auto again = ask_model(*models[0]);
    EXPECT_EQ(ask_model_builds(), before + 1);
    EXPECT_NE(again, held);
    EXPECT_EQ(held->capabilities.size(), 3u); // still readable after its entry left
}

// A model built where a cached one lived, with the same name, version, form count and capability
// keys, names and counts, still gets a reader model of its own.
TEST(ReaderModelCache, ModelAtAFreedAddress) {
    // An optional keeps its value inside itself, so emplacing after reset puts the new model at
    // the old address, which separate heap allocations would not guarantee.
    std::optional<PackModel> slot;
    slot.emplace(fixture());
    const PackModel *address = &*slot;
    auto first = ask_model(*slot);
    EXPECT_TRUE(first->capabilities[1].word_sets[4].words.count("tone"));
    slot.reset();
    PackModel other = fixture();
    // Changes a meaning only, which the fingerprint does not cover. Address and fingerprint
    // therefore both equal those of the first model, and the two ASSERTs confirm this before the
    // cache is asked again.
    other.procedures[0].inputs[0].meaning = "carrier offset";
    slot.emplace(other);
    ASSERT_EQ(&*slot, address);
    ASSERT_EQ(ask_model_fingerprint(*slot), ask_model_fingerprint(fixture()));
    auto second = ask_model(*slot);
    EXPECT_NE(second, first);
    // Index 4 holds the words of input and output meanings, so "carrier" can come only from the
    // changed model.
    EXPECT_TRUE(second->capabilities[1].word_sets[4].words.count("carrier"));
}

} // namespace
} // namespace quvo
