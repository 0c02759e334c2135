// The reader's word operations, noun phrases, the asked output and the placing of stated values.
#include "ask/ask_words.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace quvo {
namespace {

using Words = std::vector<std::string>;

// Feeds the word functions real tokenizer output, so number words, prefixes and signs arrive
// already rewritten as tokens.
std::vector<QuestionToken> tok(std::string_view text) {
    return tokenize_question(text);
}

// Words come out in lower case, with the apostrophe dropped ("filter's" gives "filters") and
// hyphenated words split. The doubled hyphen leaves no empty word in the result.
TEST(AskWords, TokenWordsAndPieces) {
    EXPECT_EQ(token_words(tok("A low-pass filter's a--b")), (Words{"a", "low", "pass", "filters", "a", "b"}));
    // Unlike token_words, this split keeps the empty piece between adjacent hyphens, so a caller
    // has to expect empty strings.
    EXPECT_EQ(hyphen_pieces("a--b"), (Words{"a", "", "b"}));
    EXPECT_EQ(name_words("alias_frequency"), (Words{"alias", "frequency"}));
    // Three different reasons for refusal: too short, a stop word, and a word too general to tell
    // one quantity from another.
    EXPECT_FALSE(is_content_word("db"));
    EXPECT_FALSE(is_content_word("the"));
    EXPECT_FALSE(is_content_word("measurement"));
    EXPECT_TRUE(is_content_word("gain"));
    EXPECT_TRUE(is_content_word("αβγ")); // three characters, six bytes
    WordSet set;
    // The set's filter is not is_content_word: "db" is refused there but kept here, while the
    // general word "value" stays out of the set.
    add_content_word(set, "db");
    add_content_word(set, "value");
    EXPECT_EQ(set, (WordSet{"db"}));
    EXPECT_EQ(shared_word_count({"a", "b"}, {}), 0u);
    EXPECT_EQ(shared_word_count({"a", "b", "c"}, {"b", "c", "d", "e"}), 2u);
}

TEST(AskWords, ContentWordsKeepHyphenatedWordWhole) {
    // A piece carries the hyphenated word it came from as its second member and precedes that
    // whole word. The one-letter piece "m" is dropped, so "M-PSK" yields two entries, not three.
    std::vector<ContentWord> got = content_words("M-PSK error rate");
    std::vector<ContentWord> want = {
        {"psk", "m-psk"}, {"m-psk", std::nullopt}, {"error", std::nullopt}, {"rate", std::nullopt}};
    EXPECT_EQ(got, want);
    sort_content_words(got);
    EXPECT_EQ(got.front().word, "error");
    // Equal words are ordered by their second member: an entry that stands alone comes first, then
    // the hyphenated sources alphabetically. This makes the order independent of where the words
    // stood in the text.
    std::vector<ContentWord> same = {{"pass", "low-pass"}, {"pass", std::nullopt}, {"pass", "band-pass"}};
    sort_content_words(same);
    EXPECT_EQ(same, (std::vector<ContentWord>{
                        {"pass", std::nullopt}, {"pass", "band-pass"}, {"pass", "low-pass"}}));
}

TEST(AskWords, NounPhrases) {
    struct Case {
        std::string text;
        Words head;
        Words complement;
    };
    // The head is what remains after articles, numbers and general words such as "total" are
    // passed over. The complement is what follows "of" or "for", here reached across "each of
    // these". With nine colour words the token after the eighth is "black", not "of", so the
    // complement stays empty; with eight it is "of" and "x" is read.
    const Case cases[] = {
        {"sampling rate", {"sampling", "rate"}, {}},
        {"the total power of the signal", {"power"}, {"signal"}},
        {"the power for each of these channels", {"power"}, {"channels"}},
        // The head keeps 8 words; the complement test then looks at the 9th.
        // (Not number words: a run of them said aloud is a list.)
        {"red orange yellow green blue indigo violet white black of x",
         {"red", "orange", "yellow", "green", "blue", "indigo", "violet", "white"},
         {}},
        {"red orange yellow green blue indigo violet white of x",
         {"red", "orange", "yellow", "green", "blue", "indigo", "violet", "white"},
         {"x"}},
        {"50 % duty cycle", {"duty", "cycle"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        auto tokens = tok(c.text);
        NounPhrase p = noun_phrase(tokens, 0, tokens.size());
        EXPECT_EQ(p.head, c.head);
        EXPECT_EQ(p.complement, c.complement);
    }
}

TEST(AskWords, AskedWordsFollowTheLastQuestionVerb) {
    struct Case {
        std::string text;
        Words asked;
    };
    // Only the first of two joined phrases is asked for ("gain", not "phase"). A text without an
    // asking verb falls back to its opening phrase, as with "Bandwidth of a channel", but a
    // yes-or-no question gives no words at all. Units such as "dB" count as asked words here
    // although is_content_word refuses "db".
    const Case cases[] = {
        {"What is the alias frequency?", {"alias", "frequency"}},
        {"A 7 kHz tone is sampled at 10 kHz. What is the alias frequency?", {"alias", "frequency"}},
        {"How much power is needed?", {"power"}},
        {"Find the gain and the phase of the filter.", {"gain"}},
        {"Is a 5 kHz tone aliased at 8 kHz?", {}},
        {"Bandwidth of a channel", {"bandwidth"}},
        {"", {}},
        // Asking words as people type them, and conversions that ask for what follows "to", "in", "as".
        {"what's the alias frequency", {"alias", "frequency"}},
        {"whats the nyquist rate", {"nyquist", "rate"}},
        {"give me the rms of a sine", {"rms"}},
        {"find me the period", {"period"}},
        {"I need the nyquist rate for a 4 kHz signal", {"nyquist", "rate"}},
        {"how many dB is a power ratio of 2", {"db"}},
        {"convert 30 dBm to watts", {"watts"}},
        {"express 30 dBm in watts", {"watts"}},
        {"5 watts in dBm", {"dbm"}},
        {"20 dB as an amplitude ratio", {"amplitude", "ratio"}},
        {"power ratio of 100 in dB", {"db"}},
        {"Bandwidth of a 5 kHz tone in a filter", {"bandwidth"}}, // "in" after a word converts nothing
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(asked_words(tok(c.text)), c.asked);
    }
    auto tokens = tok("A 7 kHz tone is sampled at 10 kHz. What is the alias frequency?");
    // The range is half-open: it begins at the question word of the second sentence and stops
    // before the closing question mark, which is the last token.
    auto [start, end] = asked_clause(tokens);
    EXPECT_EQ(tokens[start].text, "What");
    EXPECT_EQ(end, tokens.size() - 1);
    auto gain = tok("Find the gain and the phase of the filter.");
    // Reading starts at 1 to step over "Find". The "and" after "gain" ends the phrase, so "of the
    // filter" belongs to "phase" and must not become the complement of "gain".
    NounPhrase p = noun_phrase(gain, 1, gain.size());
    EXPECT_TRUE(p.complement.empty());
    // A symbol given a value after "of" is a stated value, not what the result is of.
    auto stated = tok("convolution of x = [1, 2] and h = [1]");
    EXPECT_TRUE(noun_phrase(stated, 0, stated.size()).complement.empty());
    auto named = tok("convolution of two sequences");
    // The tokenizer leaves "two" a word when it counts things, so it survives in the complement
    // instead of being passed over as a number.
    EXPECT_EQ(noun_phrase(named, 0, named.size()).complement, Words({"two", "sequences"}));
}

// Between two values, each takes the nearer half of the words as its own; the later one takes the middle
// word ("order 3 fc 500 Hz": fc names 500).
TEST(AskWords, NearerWordsBeforeAValue) {
    struct Case {
        std::string text;
        std::string value; // the value's text
        std::size_t limit;
    };
    // The limit is half the words between the two values, rounded up: eight words from "tone" to
    // "of" give 4, three words after the list give 2, and the single "fc" gives 1. Symbols such as
    // "=" are not counted, and a list counts as a value. With no earlier value, or with "and" in
    // between, the limit is the full 6.
    const Case cases[] = {
        // The earlier value's unit is no word between ("kHz" after 12).
        {"A 12 kHz tone is sampled at a sampling rate of 20 kHz", "20", 4},
        {"A 12 kHz tone is sampled at a sampling rate of 20 kHz", "12", 6},
        {"at 1 kHz with fs = 8 kHz", "8", 1},
        {"a 50 Ω transmitter line drives a 20 Ω antenna", "20", 2},
        {"order 3 fc 500 Hz", "500", 1},
        {"3 kHz and then sampled at 4 kHz", "4", 6}, // "and" ends the stretch, not a value
        {"[1, 2] and more words 5", "5", 6},
        {"[1, 2] more words here 5", "5", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text + " / " + c.value);
        auto tokens = tok(c.text);
        auto at = std::find_if(tokens.begin(), tokens.end(), [&](const QuestionToken &t) { return t.text == c.value; });
        // The position is used as an index below, so a value missing from the tokens has to stop
        // the test here.
        ASSERT_NE(at, tokens.end());
        std::size_t position = static_cast<std::size_t>(at - tokens.begin());
        EXPECT_EQ(nearer_words_before(tokens, position), c.limit);
    }
    auto tokens = tok("A 12 kHz tone is sampled at a sampling rate of 20 kHz");
    // Index 11 is the value 20, and the 1 tells the call that one unit token follows, so "kHz" is
    // not taken as context. The limit of 4 covers "of", "rate", "sampling" and "a", stop words
    // included, which keeps "sampled" and "tone" for the value 12. Words are listed nearest first.
    auto ctx = context_words(tokens, 11, 1, nearer_words_before(tokens, 11));
    std::vector<std::string> words;
    for (const ContextWord &w : ctx)
        words.push_back(w.word);
    EXPECT_EQ(words, Words({"rate", normalize_word("sampling")}));
}

// The second and last members are the same for all outputs, so cases differ in symbol and meaning
// alone.
OutputSpec output(std::string symbol, std::string meaning) {
    return {std::move(symbol), "number", std::move(meaning), nullptr};
}

// The primary is not checked against the outputs; some cases rely on this by naming an "x" that no
// output has.
Procedure procedure(std::string name, std::string primary, std::vector<OutputSpec> outputs) {
    Procedure p;
    p.key = "p";
    p.name = std::move(name);
    p.primary = std::move(primary);
    p.outputs = std::move(outputs);
    return p;
}

TEST(AskWords, OutputMatchesCountOverlapAndExtraWords) {
    std::vector<OutputSpec> outs = {output("f_alias", "apparent (principal alias) frequency")};
    std::vector<WordSet> sets = {output_word_set(outs[0])};
    EXPECT_EQ(sets[0], (WordSet{"apparent", "principal", "alia", "frequency", "f", "f_alia"}));
    // The asked words "alia" and "frequency" are both in the set, giving overlap 2. Of the other
    // four, "apparent" and "principal" are extra; "f" and "f_alia" come from the symbol and do not
    // count against the output. "alia" is simply "alias" after normalize_word strips its final s.
    auto m = output_label_matches({0}, outs, sets, "frequency", {"alia", "frequency"});
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].overlap, 2u);
    EXPECT_EQ(m[0].extra, 2u);
    // The meaning "folded tone" lacks the word, so the match must come from the pieces of the
    // symbol.
    EXPECT_EQ(outputs_named_by({output("f_alias", "folded tone")}, "alia"), (std::vector<std::size_t>{0}));

    // The two meanings differ only in the case of the last letter. A capital marks a label and
    // adds an extra word, which lower-casing alone would lose.
    std::vector<OutputSpec> labelled = {output("p_n", "probability of N"),
                                        output("p_low", "probability of n")};
    std::vector<WordSet> lsets = {output_word_set(labelled[0]), output_word_set(labelled[1])};
    auto lm = output_label_matches({0, 1}, labelled, lsets, "probability", {"probability"});
    ASSERT_EQ(lm.size(), 2u);
    EXPECT_EQ(lm[0].extra, 2u); // n and "label N"
    EXPECT_EQ(lm[1].extra, 1u);
}

TEST(AskWords, AskedOutput) {
    struct Case {
        std::string label;
        Procedure proc;
        std::string question;
        std::optional<std::string> want;
    };
    // The cases follow the order of the attempts. Output meanings are tried first, and among equal
    // overlaps the one with fewer extra words wins: "probability" has none beyond the asked word.
    // Next comes the procedure's name, if it ends in the asked word; it yields the primary when
    // that is a real output, or else a sole output. Words of the asked clause come last. A choice
    // that stays open gives no answer instead of the first candidate.
    const Case cases[] = {
        {"single output",
         procedure("Alias frequency", "f_alias", {output("f_alias", "apparent (principal alias) frequency")}),
         "What is the alias frequency?", "f_alias"},
        {"no outputs", procedure("Alias frequency", "f_alias", {}), "What is the alias frequency?",
         std::nullopt},
        {"plain meaning wins the tie",
         procedure("Levels", "", {output("p_a", "probability of state A"), output("p", "probability")}),
         "What is the probability?", "p"},
        {"a label alone loses the tie",
         procedure("Levels", "", {output("p_a", "probability of A"), output("p", "probability")}),
         "What is the probability?", "p"},
        {"both with other words",
         procedure("Levels", "",
                   {output("p_a", "probability of state A"), output("p_b", "probability of state B")}),
         "What is the probability?", std::nullopt},
        {"name fallback to the primary",
         procedure("Nyquist rate", "fs_min",
                   {output("fs_min", "minimum sampling frequency"), output("t", "period")}),
         "What is the rate?", "fs_min"},
        {"name fallback, single output",
         procedure("Nyquist rate", "x", {output("fs_min", "minimum sampling frequency")}),
         "What is the rate?", "fs_min"},
        {"name fallback, several outputs and no primary",
         procedure("Nyquist rate", "x",
                   {output("fs_min", "minimum sampling frequency"), output("t", "period")}),
         "What is the rate?", std::nullopt},
        {"name ends in another word",
         procedure("Nyquist limit", "fs_min", {output("fs_min", "minimum sampling frequency")}),
         "What is the rate?", std::nullopt},
        {"generic words give no head; clause words decide",
         procedure("Levels", "", {output("p", "power level"), output("v", "voltage level")}),
         "What is the result for the power?", "p"},
        {"no question verb, clause words decide",
         procedure("Levels", "", {output("p", "power level"), output("v", "voltage level")}),
         "Is the voltage high?", "v"},
        {"no shared clause word", procedure("Levels", "", {output("p", "power level")}), "Is it high?",
         std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(asked_output(c.proc, tok(c.question)), c.want);
    }
}

TEST(AskWords, ContextWordsAroundAValue) {
    auto tokens = tok("A 7 kHz tone is sampled at 10 kHz");
    std::size_t ten = 7;
    ASSERT_EQ(tokens[ten].text, "10");
    // With a unit count of 0 the "kHz" after the value is itself context and weighs most, 1.5.
    // Going back, the nearest content word "sampled" weighs 1.0 and the farther "tone" and "khz"
    // 0.8.
    auto ctx = context_words(tokens, ten, 0);
    ASSERT_EQ(ctx.size(), 4u);
    const std::pair<std::string, float> want[] = {
        {"sampled", 1.0f}, {"tone", 0.8f}, {"khz", 0.8f}, {"khz", 1.5f}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ctx[i].word, normalize_word(want[i].first));
        EXPECT_EQ(ctx[i].weight, want[i].second);
    }
    // A comma ends the backward walk; "=" is stepped over; the first token has nothing before it.
    auto more = tok("gain, rate = 5 and phase");
    // Index 4 is the value 5. The "and" right after it also keeps "phase" out, so one word is
    // left.
    auto c5 = context_words(more, 4, 0);
    ASSERT_EQ(c5.size(), 1u);
    EXPECT_EQ(c5[0].word, "rate");
    EXPECT_TRUE(context_words(tok("5 volts"), 0, 1).empty());
}

TEST(AskWords, ContextScoreCountsEachWordOnce) {
    std::vector<ContextWord> ctx = {{"rate", 1.0f}, {"rate", 1.5f}, {"tone", 0.8f}, {"rare", 1.0f}};
    std::unordered_map<std::string, float> weights = {{"rate", 2.0f}, {"tone", 0.1f}};
    // The first "rate" gives 1.0 * 2.0 and the second is ignored even though its weight is higher.
    // The weight 0.1 of "tone" is raised to a floor of 0.5, giving 0.4, and "rare", which has no
    // weight listed, counts as 1. The sum is 3.4.
    EXPECT_EQ(context_score(ctx, {"rate", "tone", "rare"}, weights), 1.0f * 2.0f + 0.8f * 0.5f + 1.0f);
    EXPECT_EQ(context_score({}, {"rate"}, weights), 0.0f);
    EXPECT_EQ(context_score(ctx, {}, weights), 0.0f);
}

TEST(AskWords, AssignValues) {
    using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;
    // The second argument is the ratio by which a score must beat its rivals in the same row and
    // column. Here the closest rival of each 2 is 1.5, and 2 / 1.5 = 1.33 passes 1.25.
    Assignment both = assign_values({{2, 1}, {1.5f, 2}}, 1.25f);
    EXPECT_EQ(both.pairs, (Pairs{{0, 0}, {1, 1}}));
    EXPECT_TRUE(both.rows_left.empty());
    // 2 / 1.8 is about 1.11, below 1.25, so the row stays unassigned and both columns remain free
    // for a later choice.
    Assignment blocked = assign_values({{2, 1.8f}}, 1.25f);
    EXPECT_TRUE(blocked.pairs.empty());
    EXPECT_EQ(blocked.rows_left, (std::vector<std::size_t>{0}));
    EXPECT_EQ(blocked.columns_left, (std::vector<std::size_t>{0, 1}));
    EXPECT_TRUE(assign_values({{1.4f, 1.0f}}, 1.5f).pairs.empty());
    // A ratio exactly equal to the margin is enough; 1.4 to 1.0 just above is not.
    EXPECT_EQ(assign_values({{1.5f, 1.0f}}, 1.5f).pairs, (Pairs{{0, 0}}));
    // Scores of zero or below pair nothing, even where they are the best in their row.
    Assignment none = assign_values({{0, -1}, {-2, 0}}, 1.5f);
    EXPECT_TRUE(none.pairs.empty());
    EXPECT_EQ(none.rows_left.size(), 2u);
    // Rows without columns are legal input and are all reported as left over.
    EXPECT_EQ(assign_values({{}, {}}, 1.5f).rows_left, (std::vector<std::size_t>{0, 1}));
}

TEST(AskWords, NamedChoices) {
    // token_words splits "low-pass", so a choice written with a space can match the hyphenated
    // form in the question.
    Words q;
    for (const std::string &w : token_words(tok("Design a low-pass filter")))
        q.push_back(normalize_word(w));
    // A choice matches when its words stand in the question in the same order. Results keep the
    // order of the choices, and "low" is kept although "low pass" already contains it.
    EXPECT_EQ(named_choices({"low pass", "high pass", "low"}, q), (Words{"low pass", "low"}));
    Words reversed;
    for (const std::string &w : token_words(tok("Design a pass low filter")))
        reversed.push_back(normalize_word(w));
    // Both words are present but in the wrong order, so sharing words is not enough to name a
    // choice.
    EXPECT_EQ(named_choices({"low pass"}, reversed), Words{});
}

} // namespace
} // namespace quvo
