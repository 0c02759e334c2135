// Reading questions with single procedures of the shipped pack.
#include "ask/ask_reading.hpp"

#include <quvo/engine.hpp>
#include <sigproc/pack.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace sigproc {
namespace {

// Reads a question against one procedure picked by its key, so these tests look at how values,
// target and doubts are filled in without the search choosing a candidate first.
quvo::AskCandidate read(std::string_view key, std::string_view question) {
    const quvo::PackModel &pack = pack_model();
    auto proc = std::find_if(pack.procedures.begin(), pack.procedures.end(),
                             [&](const quvo::Procedure &p) { return p.key == key; });
    EXPECT_NE(proc, pack.procedures.end());
    return quvo::read_with_capability(*quvo::ask_model(pack), pack, *proc, quvo::tokenize_question(question));
}

// Both inputs are written as symbol = value, and each keeps the user's own text, "7 kHz", not a
// converted number.
TEST(PackReading, AliasFrequencyWithExplicitValues) {
    quvo::AskCandidate c = read("alias_frequency", "f = 7 kHz, fs = 10 kHz. What is the alias frequency?");
    ASSERT_EQ(c.inputs.size(), 2u);
    EXPECT_EQ(c.inputs[0].first, "f");
    EXPECT_EQ(c.inputs[0].second.text(), "7 kHz");
    EXPECT_EQ(c.inputs[1].first, "fs");
    EXPECT_EQ(c.inputs[1].second.text(), "10 kHz");
    EXPECT_EQ(c.target, "f_alias");
    // 3.5 has an exact binary form, so comparing floats for equality is sound here.
    EXPECT_EQ(c.reading_score, 3.5f);
    EXPECT_TRUE(c.complete());
    // Adding each doubt as its own failure prints its text, which a check for an empty list would
    // not.
    for (const std::string &d : c.doubts)
        ADD_FAILURE() << d;
}

TEST(PackReading, AskedWordsScoreTheTarget) {
    quvo::AskCandidate c =
        read("alias_frequency", "A 7 kHz tone is sampled at 10 kHz. What is the alias frequency?");
    EXPECT_EQ(c.target, "f_alias");
    EXPECT_EQ(c.reading_score, 3.5f);
    // A bare 7 has no frequency unit, so f stays needed beside the absent fs.
    quvo::AskCandidate bare = read("alias_frequency", "f = 7. What is the alias frequency?");
    EXPECT_NE(std::find(bare.doubts.begin(), bare.doubts.end(), "f needs a unit of its kind"),
              bare.doubts.end());
    EXPECT_EQ(bare.needs, (std::vector<std::string>{"f", "fs"}));
}

} // namespace
} // namespace sigproc
