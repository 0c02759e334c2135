// Question tokens and the shared word functions.
#include "ask/ask_tokens.hpp"

#include <quvo/unicode.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace quvo {
namespace {

using K = TokenKind;

struct Tok {
    K kind;
    std::string text;
    double value = NAN; // Number tokens only
};

void expect_tokens(const std::string &text, const std::vector<Tok> &want) {
    SCOPED_TRACE(text);
    std::vector<QuestionToken> got = tokenize_question(text);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].kind, want[i].kind);
        EXPECT_EQ(got[i].text, want[i].text);
        if (want[i].kind == K::Number) {
            EXPECT_EQ(got[i].value, want[i].value);
        } else {
            EXPECT_TRUE(std::isnan(got[i].value));
        }
    }
}

// Token kinds, texts and values: numbers with signs and exponents, words with hyphens and
// apostrophes, bracket and tuple groups and the characters normalised before scanning.
TEST(QuestionTokens, Kinds) {
    struct Row {
        std::string text;
        std::vector<Tok> tokens;
    };
    const std::vector<Row> rows = {
        {"", {}},
        {" \t\u3000 ", {}},
        {"10kHz", {{K::Number, "10", 10}, {K::Word, "kHz"}}},
        {"f = -3", {{K::Word, "f"}, {K::Symbol, "="}, {K::Number, "-3", -3}}},
        {"f-3", {{K::Word, "f"}, {K::Symbol, "-"}, {K::Number, "3", 3}}},
        {"x-5", {{K::Word, "x"}, {K::Symbol, "-"}, {K::Number, "5", 5}}},
        {"1e-3", {{K::Number, "1e-3", 0.001}}},
        {"2e", {{K::Number, "2", 2}, {K::Word, "e"}}},
        {"5e3Hz", {{K::Number, "5", 5}, {K::Word, "e3Hz"}}},
        {"5e3 Hz", {{K::Number, "5e3", 5000}, {K::Word, "Hz"}}},
        {".5 +.25", {{K::Number, ".5", 0.5}, {K::Number, "+.25", 0.25}}},
        {"1e999", {{K::Number, "1e999", INFINITY}}},
        {"(+3", {{K::Symbol, "("}, {K::Number, "+3", 3}}},
        {"a+3", {{K::Word, "a"}, {K::Symbol, "+"}, {K::Number, "3", 3}}},
        {"x = [1, 2, 3]", {{K::Word, "x"}, {K::Symbol, "="}, {K::List, "[1, 2, 3]"}}},
        {"[1, [2, 3]]", {{K::List, "[1, [2, 3]]"}}},
        {"[1, 2", {{K::Symbol, "["}, {K::Number, "1", 1}, {K::Symbol, ","}, {K::Number, "2", 2}}},
        {"(1,2.5,  -3)", {{K::List, "(1, 2.5, -3)"}}},
        // semicolons part samples, not the coordinates of a point
        {"(0; 3;-3)", {{K::List, "[0, 3, -3]"}}},
        {"(5)", {{K::Symbol, "("}, {K::Number, "5", 5}, {K::Symbol, ")"}}},
        {"(1, a)",
         {{K::Symbol, "("}, {K::Number, "1", 1}, {K::Symbol, ","}, {K::Word, "a"}, {K::Symbol, ")"}}},
        {"(1, (2, 3))",
         {{K::Symbol, "("}, {K::Number, "1", 1}, {K::Symbol, ","}, {K::List, "(2, 3)"}, {K::Symbol, ")"}}},
        {"\u22645", {{K::Symbol, "<"}, {K::Symbol, "="}, {K::Number, "5", 5}}},
        {"10\u22123", {{K::Number, "10", 10}, {K::Symbol, "-"}, {K::Number, "3", 3}}},
        {"f = \u22123", {{K::Word, "f"}, {K::Symbol, "="}, {K::Number, "-3", -3}}},
        {"2\u00d73", {{K::Number, "2", 2}, {K::Symbol, "*"}, {K::Number, "3", 3}}},
        {"\u2018q\u2019", {{K::Symbol, "'"}, {K::Word, "q"}, {K::Symbol, "'"}}},
        {"what\u2019s signal-to-noise x_1",
         {{K::Word, "what's"}, {K::Word, "signal-to-noise"}, {K::Word, "x_1"}}},
        {"x- y", {{K::Word, "x"}, {K::Symbol, "-"}, {K::Word, "y"}}},
        // U+2015 stays as it is; U+216B has the Alphabetic property though it is no letter category.
        {"\u2015\u216b", {{K::Symbol, "\u2015"}, {K::Word, "\u216b"}}},
        {"m\u00b2", {{K::Word, "m\u00b2"}}},
        {"\u00b2", {{K::Symbol, "\u00b2"}}},
        {"25 \u00b0C 80%",
         {{K::Number, "25", 25},
          {K::Symbol, "\u00b0"},
          {K::Word, "C"},
          {K::Number, "80", 80},
          {K::Symbol, "%"}}},
        // A script's comment mark stops what is stated; first, or before the number's unit, it marks nothing.
        {"x = 3   # mean?",
         {{K::Word, "x"}, {K::Symbol, "="}, {K::Number, "3", 3}, {K::Symbol, "."}, {K::Word, "mean"}, {K::Symbol, "?"}}},
        {"T = 2 ms // f?",
         {{K::Word, "T"}, {K::Symbol, "="}, {K::Number, "2", 2}, {K::Word, "ms"}, {K::Symbol, "."}, {K::Word, "f"},
          {K::Symbol, "?"}}},
        {"# f = 5", {{K::Word, "f"}, {K::Symbol, "="}, {K::Number, "5", 5}}},
        {"f = 5  # Hz", {{K::Word, "f"}, {K::Symbol, "="}, {K::Number, "5", 5}, {K::Word, "Hz"}}},
        {"the # of bins", {{K::Word, "the"}, {K::Symbol, "#"}, {K::Word, "of"}, {K::Word, "bins"}}},
        {"bin #3 a//b",
         {{K::Word, "bin"}, {K::Symbol, "#"}, {K::Number, "3", 3}, {K::Word, "a"}, {K::Symbol, "/"}, {K::Symbol, "/"},
          {K::Word, "b"}}},
    };
    for (const Row &row : rows)
        expect_tokens(row.text, row.tokens);
}

// A number written in pieces is one number: thousands groups after a comma written with no space,
// underscores, and a bare prefix before a count of points. A list stays a list.
TEST(QuestionTokens, NumbersWrittenInPieces) {
    expect_tokens("1,000 W", {{K::Number, "1000", 1000}, {K::Word, "W"}});
    expect_tokens("12,345,678", {{K::Number, "12345678", 12345678}});
    expect_tokens("1_000_000", {{K::Number, "1000000", 1e6}});
    expect_tokens("4k-point", {{K::Number, "4000", 4000}, {K::Symbol, "-"}, {K::Word, "point"}});
    expect_tokens("1M-point FFT", {{K::Number, "1000000", 1e6}, {K::Symbol, "-"}, {K::Word, "point"}, {K::Word, "FFT"}});
    expect_tokens("2k point", {{K::Number, "2000", 2000}, {K::Word, "point"}});
    // Not thousands: spaced, two digits, a leading zero, or groups of one digit.
    expect_tokens("1, 000", {{K::Number, "1", 1}, {K::Symbol, ","}, {K::Number, "000", 0}});
    expect_tokens("1,00", {{K::Number, "1", 1}, {K::Symbol, ","}, {K::Number, "00", 0}});
    expect_tokens("0,100", {{K::Number, "0", 0}, {K::Symbol, ","}, {K::Number, "100", 100}});
    expect_tokens("1,2,3", {{K::Number, "1", 1}, {K::Symbol, ","}, {K::Number, "2", 2}, {K::Symbol, ","}, {K::Number, "3", 3}});
    // A prefix before another word is a unit's, not a count's.
    expect_tokens("10k-ohm", {{K::Number, "10", 10}, {K::Word, "k-ohm"}});
    // Counts in words of counted things, and an amplitude of one; other number words stay words.
    expect_tokens("first four samples", {{K::Word, "first"}, {K::Number, "4", 4}, {K::Word, "samples"}});
    expect_tokens("a five-point window",
                  {{K::Word, "a"}, {K::Number, "5", 5}, {K::Symbol, "-"}, {K::Word, "point"}, {K::Word, "window"}});
    expect_tokens("two-tap average",
                  {{K::Number, "2", 2}, {K::Symbol, "-"}, {K::Word, "tap"}, {K::Word, "average"}});
    expect_tokens("one-tap delay", {{K::Word, "one-tap"}, {K::Word, "delay"}});
    expect_tokens("two tones", {{K::Word, "two"}, {K::Word, "tones"}});
    expect_tokens("unit height", {{K::Number, "1", 1}, {K::Word, "height"}});
    expect_tokens("unit-amplitude", {{K::Number, "1", 1}, {K::Symbol, "-"}, {K::Word, "amplitude"}});
    expect_tokens("unit step", {{K::Word, "unit"}, {K::Word, "step"}});
    // A fraction of what is left or passed; not of what is lost, nor an ordinal.
    expect_tokens("is one tenth of", {{K::Word, "is"}, {K::Number, "0.1", 0.1}, {K::Word, "of"}});
    expect_tokens("passes one-thousandth of", {{K::Word, "passes"}, {K::Number, "0.001", 0.001}, {K::Word, "of"}});
    expect_tokens("loses a quarter of", {{K::Word, "loses"}, {K::Word, "a"}, {K::Word, "quarter"}, {K::Word, "of"}});
    expect_tokens("is a third harmonic", {{K::Word, "is"}, {K::Word, "a"}, {K::Word, "third"}, {K::Word, "harmonic"}});
    expect_tokens("3 kHz @ 1 dB", {{K::Number, "3", 3}, {K::Word, "kHz"}, {K::Word, "at"}, {K::Number, "1", 1}, {K::Word, "dB"}});
    // Numbers in words where digits would stand: before a unit, before counted points, after a label or
    // in a list, signed by "minus"; counts of things, ordinals, "one of" and the pronoun "one" stay words.
    expect_tokens("minus twelve dB", {{K::Number, "-12", -12}, {K::Word, "dB"}});
    expect_tokens("six and a half dB", {{K::Number, "6.5", 6.5}, {K::Word, "dB"}});
    expect_tokens("seventy-five ohm", {{K::Number, "75", 75}, {K::Word, "ohm"}});
    expect_tokens("two thousand and forty-eight points", {{K::Number, "2048", 2048}, {K::Word, "points"}});
    expect_tokens("a quarter of a milliwatt", {{K::Number, "0.25", 0.25}, {K::Word, "milliwatt"}});
    expect_tokens("a quarter-megahertz sine",
                  {{K::Number, "0.25", 0.25}, {K::Word, "megahertz"}, {K::Word, "sine"}});
    expect_tokens("index four tenths,", {{K::Word, "index"}, {K::Number, "0.4", 0.4}, {K::Symbol, ","}});
    expect_tokens("order one;", {{K::Word, "order"}, {K::Number, "1", 1}, {K::Symbol, ";"}});
    expect_tokens("4, minus 4", {{K::Number, "4", 4}, {K::Symbol, ","}, {K::Number, "-4", -4}});
    expect_tokens(
        "10 dB minus 3 dB",
        {{K::Number, "10", 10}, {K::Word, "dB"}, {K::Word, "minus"}, {K::Number, "3", 3}, {K::Word, "dB"}});
    expect_tokens("quick one:", {{K::Word, "quick"}, {K::Word, "one"}, {K::Symbol, ":"}});
    expect_tokens("one of the", {{K::Word, "one"}, {K::Word, "of"}, {K::Word, "the"}});
    expect_tokens("harmonic three?", {{K::Word, "harmonic"}, {K::Word, "three"}, {K::Symbol, "?"}});
    expect_tokens("bin forty seven?", {{K::Word, "bin"}, {K::Number, "47", 47}, {K::Symbol, "?"}});
    expect_tokens("a power of two.",
                  {{K::Word, "a"}, {K::Word, "power"}, {K::Word, "of"}, {K::Word, "two"}, {K::Symbol, "."}});
    expect_tokens("two 10 nF caps",
                  {{K::Word, "two"}, {K::Number, "10", 10}, {K::Word, "nF"}, {K::Word, "caps"}});
    expect_tokens("a half-wave one-sided two-way",
                  {{K::Word, "a"}, {K::Word, "half-wave"}, {K::Word, "one-sided"}, {K::Word, "two-way"}});
    expect_tokens("two point four gigahertz", {{K::Number, "2.4", 2.4}, {K::Word, "gigahertz"}});
    expect_tokens("a sixty-four point FFT",
                  {{K::Word, "a"}, {K::Number, "64", 64}, {K::Word, "point"}, {K::Word, "FFT"}});
    expect_tokens("BER of ten to the minus five",
                  {{K::Word, "BER"}, {K::Word, "of"}, {K::Number, "1e-5", 1e-5}});
    expect_tokens("3 times 10 to the power of -13 W", {{K::Number, "3e-13", 3e-13}, {K::Word, "W"}});
    expect_tokens(
        "a twelve-bit ADC",
        {{K::Word, "a"}, {K::Number, "12", 12}, {K::Symbol, "-"}, {K::Word, "bit"}, {K::Word, "ADC"}});
    expect_tokens("a thousand-point DFT",
                  {{K::Number, "1000", 1000}, {K::Symbol, "-"}, {K::Word, "point"}, {K::Word, "DFT"}});
    expect_tokens("2 million samples", {{K::Number, "2000000", 2e6}, {K::Word, "samples"}});
    expect_tokens("are one, two, one and 4", {{K::Word, "are"},
                                              {K::Number, "1", 1},
                                              {K::Symbol, ","},
                                              {K::Number, "2", 2},
                                              {K::Symbol, ","},
                                              {K::Number, "1", 1},
                                              {K::Word, "and"},
                                              {K::Number, "4", 4}});
    expect_tokens(
        "quick one, 3 dB",
        {{K::Word, "quick"}, {K::Word, "one"}, {K::Symbol, ","}, {K::Number, "3", 3}, {K::Word, "dB"}});
    expect_tokens("sixty-four-phase PSK", {{K::Number, "64", 64}, {K::Symbol, "-"}, {K::Word, "PSK"}});
    expect_tokens("8-ary PSK", {{K::Number, "8", 8}, {K::Symbol, "-"}, {K::Word, "PSK"}});
    expect_tokens("2½ V", {{K::Number, "2.5", 2.5}, {K::Word, "V"}});
    expect_tokens("¾ of a watt", {{K::Number, "0.75", 0.75}, {K::Word, "watt"}});
    expect_tokens("relative to one watt",
                  {{K::Word, "relative"}, {K::Word, "to"}, {K::Word, "one"}, {K::Word, "watt"}});
    // Numbers as they are said: a decimal with no whole part, "oh" after the point, a spoken comma, a prefix
    // said after the number as it is written against digits; the last word of a decimal counts no points.
    expect_tokens("index is point six", {{K::Word, "index"}, {K::Word, "is"}, {K::Number, "0.6", 0.6}});
    expect_tokens("at forty four point one k", {{K::Word, "at"}, {K::Number, "44.1", 44.1}, {K::Word, "k"}});
    expect_tokens("up to twenty two point oh five k",
                  {{K::Word, "up"}, {K::Word, "to"}, {K::Number, "22.05", 22.05}, {K::Word, "k"}});
    expect_tokens("a is one comma minus point nine",
                  {{K::Word, "a"}, {K::Word, "is"}, {K::Number, "1", 1}, {K::Symbol, ","}, {K::Number, "-0.9", -0.9}});
    expect_tokens("at 2.4 gig", {{K::Word, "at"}, {K::Number, "2.4", 2.4}, {K::Word, "G"}});
    expect_tokens("half a db ripple", {{K::Number, "0.5", 0.5}, {K::Word, "db"}, {K::Word, "ripple"}});
    expect_tokens("sixteen psk", {{K::Number, "16", 16}, {K::Symbol, "-"}, {K::Word, "psk"}});
    expect_tokens("a vswr of two to one",
                  {{K::Word, "a"}, {K::Word, "vswr"}, {K::Word, "of"}, {K::Number, "2", 2}, {K::Symbol, ":"}, {K::Number, "1", 1}});
    // A number said in more than one word or joined by a hyphen is no name, wherever it stands; one word
    // before "times" is a ratio and a whole number after "order" the order.
    expect_tokens("puts out two thousand times its input",
                  {{K::Word, "puts"}, {K::Word, "out"}, {K::Number, "2000", 2000}, {K::Word, "times"}, {K::Word, "its"},
                   {K::Word, "input"}});
    expect_tokens("quick twenty-one taps", {{K::Word, "quick"}, {K::Number, "21", 21}, {K::Word, "taps"}});
    expect_tokens("by one hundred and fifty", {{K::Word, "by"}, {K::Number, "150", 150}});
    expect_tokens("output is ten times", {{K::Word, "output"}, {K::Word, "is"}, {K::Number, "10", 10}, {K::Word, "times"}});
    expect_tokens("order five butterworth", {{K::Word, "order"}, {K::Number, "5", 5}, {K::Word, "butterworth"}});
    expect_tokens("sixteen-QAM", {{K::Number, "16", 16}, {K::Symbol, "-"}, {K::Word, "QAM"}});
    // Number words in a name, a count of things and a lone word stay as they are.
    expect_tokens("one-sided two-tone test", {{K::Word, "one-sided"}, {K::Word, "two-tone"}, {K::Word, "test"}});
    expect_tokens("the two sidebands", {{K::Word, "the"}, {K::Word, "two"}, {K::Word, "sidebands"}});
    expect_tokens("one times", {{K::Word, "one"}, {K::Word, "times"}});
    // A prefix before a unit or a value of its own, a ratio of no standing wave, "point" after a number and
    // the pronoun stay as they are.
    expect_tokens("one k ohm", {{K::Word, "one"}, {K::Word, "k"}, {K::Word, "ohm"}});
    expect_tokens("sixty four k equals 3",
                  {{K::Word, "sixty"}, {K::Word, "four"}, {K::Word, "k"}, {K::Word, "equals"}, {K::Number, "3", 3}});
    expect_tokens("ratio of ten to one", {{K::Word, "ratio"}, {K::Word, "of"}, {K::Word, "ten"}, {K::Word, "to"}, {K::Word, "one"}});
    expect_tokens("stage one gain", {{K::Word, "stage"}, {K::Word, "one"}, {K::Word, "gain"}});
    expect_tokens("which one comma", {{K::Word, "which"}, {K::Word, "one"}, {K::Word, "comma"}});
    // "one" opening a list of three is its first value, unless a word before makes it the pronoun.
    expect_tokens("over one, 2, 3", {{K::Word, "over"}, {K::Number, "1", 1}, {K::Symbol, ","}, {K::Number, "2", 2},
                                     {K::Symbol, ","}, {K::Number, "3", 3}});
    expect_tokens("quick one, 2, 3", {{K::Word, "quick"}, {K::Word, "one"}, {K::Symbol, ","}, {K::Number, "2", 2},
                                      {K::Symbol, ","}, {K::Number, "3", 3}});
    // The two dots of a range are no decimal point.
    expect_tokens("n = 0..9", {{K::Word, "n"}, {K::Symbol, "="}, {K::Number, "0", 0}, {K::Symbol, ".."}, {K::Number, "9", 9}});
    // A version is one word, not a word and a number.
    expect_tokens("v2.3 board", {{K::Word, "v2.3"}, {K::Word, "board"}});
    expect_tokens("V10", {{K::Word, "V10"}});
}

TEST(QuestionTokens, LowerAndSpaced) {
    std::vector<QuestionToken> t = tokenize_question("A 7 kHz tone\u00a0at 10kHz");
    ASSERT_EQ(t.size(), 7u);
    EXPECT_EQ(t[0].lower, "a");
    EXPECT_EQ(t[0].text, "A");
    EXPECT_EQ(t[2].lower, "khz");
    std::vector<bool> spaced;
    for (const QuestionToken &tok : t)
        spaced.push_back(tok.spaced);
    // The no-break space reads as a space; "kHz" after "10" is not spaced.
    EXPECT_EQ(spaced, (std::vector<bool>{true, true, true, true, true, true, false}));
    // U+001C is no whitespace here, unlike Python's str.isspace.
    std::vector<QuestionToken> sep = tokenize_question("a\x1c"
                                                       "b");
    ASSERT_EQ(sep.size(), 3u);
    EXPECT_EQ(sep[1].kind, K::Symbol);
    EXPECT_FALSE(sep[2].spaced);
}

TEST(QuestionTokens, Bounds) {
    // The first 2000 characters only: "a " repeated gives 1000 words, however long the text.
    std::string long_text;
    for (int i = 0; i < 1500; ++i)
        long_text += "a ";
    EXPECT_EQ(tokenize_question(long_text).size(), 400u);
    std::string chars(1999, ' ');
    EXPECT_EQ(tokenize_question(chars + "xy").size(), 1u);
    EXPECT_EQ(tokenize_question(chars + "xy")[0].text, "x");
    EXPECT_EQ(tokenize_question(std::string(1999, ' ') + "\u00e9\u00e9")[0].text, "\u00e9");
    // A bracket group whose "]" lies past the 2000th character does not close.
    EXPECT_EQ(tokenize_question("[" + std::string(1998, ' ') + "]")[0].kind, K::List);
    EXPECT_EQ(tokenize_question("[" + std::string(1999, ' ') + "]")[0].kind, K::Symbol);
    // Ill-formed UTF-8 reads as U+FFFD, never past the text.
    std::vector<QuestionToken> bad = tokenize_question("a\xff\xe2\x82");
    ASSERT_EQ(bad.size(), 3u);
    EXPECT_EQ(bad[1].text, "\ufffd");
}

TEST(QuestionWords, NormalizeWord) {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"\u03c3", "sigma"},
        {"\u00b5", "mu"},
        {"\u03bc", "mu"},
        {"\u0394", "delta"},
        {"times", "times"},
        {"gas", "gas"},
        {"ties", "tie"},
        {"series", "sery"},
        {"status", "status"},
        {"frequencies", "frequency"},
        {"samples", "sample"},
        {"bits", "bit"},
        {"loss", "loss"},
        {"radius", "radius"},
        {"axis", "axis"},
        {"dies", "die"},
        {"\u00e9t\u00e9s", "\u00e9t\u00e9"},
        {"\u00e9\u00e9s", "\u00e9\u00e9s"},
    };
    for (const auto &[word, want] : rows)
        EXPECT_EQ(normalize_word(word), want) << word;
}

TEST(QuestionWords, WordSet) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> rows = {
        {"The signal-to-noise ratios", {"signal-to-noise", "signal", "noise", "ratio"}},
        {"What's the gain of the gains?", {"gain", "gain"}},
        {"Find 10 kHz", {"khz"}},
        {"values answers", {}},
        {"low-pass", {"low-pass", "low", "pass"}},
    };
    for (const auto &[text, want] : rows)
        EXPECT_EQ(word_set(text), want) << text;
}

TEST(QuestionWords, SkipRequestPhrases) {
    const std::vector<std::tuple<std::string, std::size_t, std::size_t>> rows = {
        {"Find the gain.", 2, 3},
        {"please", 0, 1},
        {"Please, can you find the gain?", 1, 7},
        {"can you please find the gain", 5, 6},
        {"What is the gain?!", 3, 4},
        {"tell me what's up", 3, 4},
        {"?", 0, 0},
        {"", 0, 0},
    };
    for (const auto &[text, start, end] : rows) {
        auto got = skip_request_phrases(tokenize_question(text));
        EXPECT_EQ(got, std::make_pair(start, end)) << text;
    }
}

TEST(QuestionWords, TokenPredicates) {
    auto tok = [](const std::string &t) { return tokenize_question(t).at(0); };
    EXPECT_TRUE(is_symbol_like(tok("V")));
    EXPECT_TRUE(is_symbol_like(tok("fs")));
    EXPECT_TRUE(is_symbol_like(tok("SNR")));
    EXPECT_TRUE(is_symbol_like(tok("kHz")));
    EXPECT_TRUE(is_symbol_like(tok("x\u0394y")));
    EXPECT_FALSE(is_symbol_like(tok("Vout")));
    EXPECT_FALSE(is_symbol_like(tok("tone")));
    EXPECT_FALSE(is_symbol_like(tok("A")));  // a stop word
    EXPECT_FALSE(is_symbol_like(tok("10"))); // not a word

    EXPECT_FALSE(tokens_differ(tokenize_question("7 kHz"), tokenize_question("7.0 kHz")));
    EXPECT_TRUE(tokens_differ(tokenize_question("7 kHz"), tokenize_question("7 Hz")));
    EXPECT_TRUE(tokens_differ(tokenize_question("7 khz"), tokenize_question("7 kHz")));
    EXPECT_TRUE(tokens_differ(tokenize_question("1e999"), tokenize_question("1e999")));
    EXPECT_FALSE(tokens_differ(tokenize_question("1"), tokenize_question("1.0000000001")));

    EXPECT_EQ(remove_whitespace(" [1,\u00a0 2]\u2028\t"), "[1,2]");
    EXPECT_EQ(remove_whitespace("a\x1c"
                                "b"),
              "a\x1c"
              "b");
    EXPECT_EQ(trim_whitespace("\u3000 x y\u00a0"), "x y");
}

TEST(QuestionWords, CharacterClasses) {
    EXPECT_TRUE(unicode::is_alphabetic_property(0x216B));
    EXPECT_FALSE(unicode::is_alphabetic(0x216B));
    EXPECT_FALSE(unicode::is_alphabetic_property('1'));
    for (char32_t c :
         std::u32string_view(U"\t\r \u0085\u00a0\u1680\u2000\u200a\u2028\u2029\u202f\u205f\u3000")) {
        EXPECT_TRUE(unicode::is_white_space(c)) << std::hex << static_cast<unsigned>(c);
    }
    for (char32_t c : {U'\x1c', U'\x1f', U'\u200b', U'\u180e', U'a'}) {
        EXPECT_FALSE(unicode::is_white_space(c)) << std::hex << static_cast<unsigned>(c);
    }
}

} // namespace
} // namespace quvo
