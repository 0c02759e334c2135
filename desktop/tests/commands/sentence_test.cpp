// Cutting typed sentences into command words.
#include "commands/sentence.hpp"

#include <gtest/gtest.h>

namespace kolvane::intent {
namespace {

// Checks how a sentence is normalised, cut into words, divided into clauses and recognised as a
// word problem. This helper joins the words with bars, so that a wrong cut is visible in the
// failure text. The later tests build on the same two steps, normalise_sentence and then
// sentence_words, because the clause and problem readers take words and not raw text.
std::string cut(std::string_view sentence) {
    std::string out;
    for (const CommandWord &w : sentence_words(normalise_sentence(sentence)))
        out += (out.empty() ? "" : "|") + w.text;
    return out;
}

TEST(SentenceWords, Table) {
    struct Case {
        std::string_view sentence, words;
    } cases[] = {
        {"set R1 to 10,000 ohm", "set|R1|to|10000|ohm"},
        {"10,0000 and 1,234,567", "10|,|0000|and|1234567"},
        {",quit", ",|quit"},
        {"close it, thanks!", "close|it|,|thanks|!"},
        {"what is x=5?", "what|is|x|=|5|?"},
        {"resize to 640x480", "resize|to|640|x|480"},
        {"resize to 640X480", "resize|to|640|x|480"},
        {"2 × 3", "2|x|3"},
        {"x640", "x640"},
        {"a 10kHz tone and 5V/m", "a|10|kHz|tone|and|5|V/m"},
        {"4.7kΩ and 2µF", "4.7|kΩ|and|2|µF"},
        {"1.5e3Hz 1e", "1.5e3|Hz|1|e"},
        {"the 2nd figure, the 3RD one, 10th", "the|2nd|figure|,|the|3RD|one|,|10th"},
        {"R2D2 5.", "R2D2|5"},
        {"'quoted' . ''", "quoted"},
        {"low\u2013pass \u2018x\u2019 \u201cy\u201d", "low|pass|x|\"y\""},
        {"10%", "10|%"},
    };
    // A comma belongs to a number only before a full group of three digits: "10,000" becomes
    // 10000, but "10,0000" is cut at the comma. Units come off the digits, as in 10 and kHz, yet
    // "2nd" and "R2D2" stay whole. An exponent needs digits, so "1e" falls into 1 and e.
    for (const Case &c : cases)
        EXPECT_EQ(cut(c.sentence), c.words) << c.sentence;
    auto words = sentence_words(normalise_sentence("640X480 MHz"));
    ASSERT_EQ(words.size(), 4u);
    // The multiplication sign in a size is stored as a small x even when typed as a capital, and
    // the lower form of a unit loses its case.
    EXPECT_EQ(words[1].lower, "x");
    EXPECT_EQ(words[3].lower, "mhz");
}

std::vector<CommandWord> words_of(std::string_view sentence) {
    return sentence_words(normalise_sentence(sentence));
}

// A word problem needs at least two quantities with units together with a question. Settings with
// two quantities are therefore not problems, and neither is a question with one. Percentages do
// not count, and "twenty five kHz" is a single quantity.
TEST(WordProblem, QuantitiesAndAQuestion) {
    struct Case {
        std::string_view sentence;
        bool problem;
    } cases[] = {
        {"A 7 kHz tone is sampled at 10 kHz. What is the alias frequency?", true},
        {"A 7kHz tone is sampled at 10kHz, find the alias", true},
        {"set f to 7 kHz and fs to 10 kHz", false},
        {"What is the alias frequency of a 7 kHz tone?", false},
        {"what is 10 % of 20 %?", false},
        {"A 7 kHz tone, 10 kHz sampling: show the figure, what alias?", false},
        // A number in words counts once, however many words it takes.
        {"what is twenty five kHz", false},
        {"what is twenty five kHz minus three kHz", true},
        {"what is a thousand ohm", false},
        {"what is a thousand ohm and a hundred ohm", true},
        {"what is one half V", false},
        {"what is one half V and 2 V", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(is_word_problem(words_of(c.sentence)), c.problem) << c.sentence;
}

TEST(SplitClauses, SeparatorsFillerAndEmpties) {
    // One sentence mixes several kinds of separator with polite words at both ends, so
    // neighbouring separators such as ", and then" must not leave empty clauses behind.
    auto clauses =
        split_clauses(words_of("please open the BJT, and then set R1 to 5 ; after that compute? thanks"));
    std::vector<std::string> texts;
    for (const auto &c : clauses) {
        std::string t;
        for (const CommandWord &w : c)
            t += (t.empty() ? "" : " ") + w.text;
        texts.push_back(t);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"open the BJT", "set R1 to 5", "compute"}));
    // The cut at "and" is made without regard to meaning, so a range is split in two as well.
    EXPECT_EQ(split_clauses(words_of("between 1 and 2")).size(), 2u);
    // Separators and filler alone give an empty list, so callers cannot count on a first clause.
    EXPECT_TRUE(split_clauses(words_of(", and ; please")).empty());
}

} // namespace
} // namespace kolvane::intent
