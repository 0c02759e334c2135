// The reader model and the capability search of the shipped pack.
#include "ask/ask_search.hpp"

#include <quvo/engine.hpp>
#include <quvo/json.hpp>
#include <sigproc/pack.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace sigproc {
namespace {

// The word weights fit ln(1 + N/n) for a word held by n of N capabilities. With N = 74 the rarest
// word weighs ln 75, and one held by all weighs ln 2. Adding a procedure to the pack changes the
// counts in this test.
TEST(PackReaderModel, WordsAndSignatures) {
    const quvo::PackModel &pack = pack_model();
    auto model = quvo::ask_model(pack);
    ASSERT_EQ(model->capabilities.size(), 74u);
    float rarest = 0.0f;
    for (const auto &[word, weight] : model->word_weights)
        rarest = std::max(rarest, weight);
    EXPECT_EQ(rarest, std::log(75.0f));
    EXPECT_NEAR(rarest, 4.3175, 1e-4);
    for (const quvo::AskCapability &c : model->capabilities) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.kind, "procedure");
        ASSERT_EQ(c.word_sets.size(), 7u);
        EXPECT_TRUE(c.word_sets[2].words.empty());
    }
    std::map<std::string, int> filed;
    // The model maps a signature to capability ids; this turns it round to count how often each id
    // is filed, which must be exactly twice.
    for (const auto &[signature, ids] : model->signatures) {
        for (const std::string &id : ids)
            ++filed[id];
    }
    EXPECT_EQ(filed.size(), 74u);
    for (const auto &[id, count] : filed)
        EXPECT_EQ(count, 2) << id;
    EXPECT_EQ(model->forms.size(), 201u);

    // A word every capability holds weighs ln 2.
    quvo::PackModel everywhere = pack;
    // Replaces the keywords in a copy, so the shared pack stays as it was for other tests.
    for (quvo::Procedure &p : everywhere.procedures)
        p.keywords = {"spectrum"};
    quvo::AskModel common = quvo::build_ask_model(everywhere);
    EXPECT_EQ(common.word_weights.at("spectrum"), std::log(2.0f));
    EXPECT_NEAR(common.word_weights.at("spectrum"), 0.6931, 1e-4);
}

TEST(PackSearch, AliasFrequency) {
    std::string text = quvo::search_capabilities(pack_model(), "alias frequency", 5);
    // rfind with position 0 can match only at the start, so this is a prefix test, and the score
    // that follows is left open.
    EXPECT_EQ(text.rfind(R"([{"key":"alias_frequency","name":"Alias (apparent) frequency after sampling",)"
                         R"("kind":"procedure","topic":"sampling and signal basics","score":)",
                         0),
              0u)
        << text;
    quvo::Json hits = *quvo::json_parse(text);
    ASSERT_GE(hits.as_array().size(), 2u);
    EXPECT_LE(hits.as_array().size(), 5u);
    EXPECT_EQ(hits.as_array()[0].find("snippet")->as_string(),
              "A 7 kHz tone is sampled at 10 kHz. What is the alias frequency?");
    // Starting at infinity lets the first hit pass; equal scores may follow each other.
    double previous = INFINITY;
    for (const quvo::Json &hit : hits.as_array()) {
        double score = *hit.find("score")->as_double();
        EXPECT_LE(score, previous);
        previous = score;
    }
    // A question with nothing but common words finds nothing, just like an empty one.
    for (std::string_view q : {"", "the and "})
        EXPECT_EQ(quvo::search_capabilities(pack_model(), q, 5), "[]");
    EXPECT_EQ(quvo::search_capabilities(pack_model(), "alias", 0), "[]");

    // The entry without a model searches the installed pack.
    quvo::set_pack_model_accessor(pack_model);
    EXPECT_EQ(quvo::search_capabilities("alias frequency", 5), text);
}

} // namespace
} // namespace sigproc
