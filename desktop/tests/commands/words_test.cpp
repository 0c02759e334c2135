// The command reader's word tables: units, numbers, positions, filler, refusals, stems, questions.
#include "commands/words.hpp"
#include "command_test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kolvane::intent {
namespace {

// Checks the word tables and small readers that the command readers share: units, numbers,
// positions, filler, refusals, stems and the test for a question. Most tests split a phrase into
// words, call one function and compare its value, often along with the number of words it used.
// That count matters because a caller continues reading behind the words already taken. This
// helper turns a word list back into a phrase, so that results can be compared as plain text.
std::string joined(const std::vector<CommandWord> &words) {
    std::string out;
    for (const CommandWord &w : words)
        out += (out.empty() ? "" : " ") + w.text;
    return out;
}

TEST(UnitWord, Table) {
    struct Case {
        std::string_view words;
        std::size_t index;
        // Holds the unit and how many words it took, so "k ohms" after a number gives kohm and 2.
        // An empty optional means that no unit starts at the index.
        std::optional<std::pair<std::string, std::size_t>> unit;
    } cases[] = {
        {"5 k ohms", 1, {{"kohm", 2}}},
        {"5 k", 1, {{"k", 1}}},
        {"5 kilo volts", 1, {{"k", 1}}},
        {"M ohm", 0, {{"Mohm", 2}}},
        {"m ohm", 0, {{"m", 1}}},
        {"MΩ", 0, {{"Mohm", 1}}},
        {"Mω", 0, {{"Mohm", 1}}},
        {"mω", 0, {{"Mohm", 1}}},
        {"mΩ", 0, std::nullopt},
        {"milliohm", 0, {{"mohm", 1}}},
        {"Mohms", 0, {{"Mohm", 1}}},
        {"mohm", 0, {{"mohm", 1}}},
        {"kΩ", 0, {{"kohm", 1}}},
        {"4.7 kilo Ω", 1, {{"kohm", 2}}},
        {"nA", 0, {{"nA", 1}}},
        {"na", 0, std::nullopt},
        {"NA", 0, std::nullopt},
        {"Na", 0, std::nullopt},
        {"mF", 0, {{"mF", 1}}},
        {"MF", 0, std::nullopt},
        {"mW", 0, {{"mW", 1}}},
        {"mw", 0, std::nullopt},
        {"A", 0, {{"A", 1}}},
        {"a", 0, std::nullopt},
        {"F", 0, {{"F", 1}}},
        {"H", 0, {{"H", 1}}},
        {"h", 0, std::nullopt},
        {"per cent", 0, {{"%", 2}}},
        {"per second", 0, std::nullopt},
        {"percent", 0, {{"%", 1}}},
        {"MS", 0, {{"ms", 1}}},
        {"KHZ", 0, {{"kHz", 1}}},
        {"µF", 0, {{"uF", 1}}},
        {"µ", 0, std::nullopt},
        {"mega", 0, std::nullopt},
        {"kPa", 0, {{"kPa", 1}}},
        {"KPA", 0, {{"KPA", 1}}},
        {"m", 0, {{"m", 1}}},
        {"M", 0, {{"M", 1}}},
        {"minutes", 0, {{"min", 1}}},
        {"°", 0, {{"deg", 1}}},
        {"microamperesxx", 0, std::nullopt},
        {"5", 1, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.words) + " @" + std::to_string(c.index));
        auto words = split(c.words);
        // Case decides where two units would otherwise collide: "M ohm" is Mohm over two words,
        // while "m ohm" stops at m. Currents and capacitances are strict too, so "nA" is a unit
        // but "na" and "NA" are not. Where nothing collides, as in "KHZ", the case is repaired. A
        // bare prefix word such as "mega" is no unit.
        EXPECT_EQ(unit_word(words, c.index), c.unit);
    }
}

TEST(UnitSymbol, ScalesAndUnscaled) {
    auto khz = unit_symbol("kHz");
    ASSERT_TRUE(khz);
    // The scale is split off from the base, so a value is converted by multiplying: 7 kHz is 7
    // times 1000 Hz.
    EXPECT_EQ(khz->base, "Hz");
    EXPECT_EQ(khz->factor, 1000.0);
    auto pf = unit_symbol("pF");
    ASSERT_TRUE(pf);
    EXPECT_EQ(pf->base, "F");
    EXPECT_EQ(pf->factor, 1e-12);
    // This lookup wants the exact spelling of a scaled unit. It does not repair case as unit_word
    // does, and it turns down lone prefixes, percent and compound units.
    for (std::string_view none : {"khz", "%", "k", "M", "rad/s", "Ohm", "kΩ", "kPa", ""})
        EXPECT_FALSE(unit_symbol(none)) << none;
    EXPECT_EQ(ohm_alias(command_word("Ω")), std::optional<std::string>("Mohm"));
    EXPECT_FALSE(ohm_alias(command_word("volt")));
}

TEST(NextSymbolWord, KeepsSymbolsSkipsUnitsAndPlainWords) {
    // Mixes symbols with words that merely look like them: units in capitals, a lone x, and longer
    // names that start with a capital.
    auto words = split("set R1 and VCC to Q_2 at 5 MHz kHz Vout x RC V1 Resist1 mF");
    std::vector<std::string> found;
    std::size_t pos = 0;
    // The call moves pos past the word it returns, which makes the loop advance and finally end.
    // Vout, Resist1 and the units are passed over, while RC and V1 behind them are still found.
    while (auto w = next_symbol_word(words, pos))
        found.push_back(*w);
    EXPECT_EQ(found, (std::vector<std::string>{"R1", "VCC", "Q_2", "RC", "V1"}));
}

TEST(ParseNumberWords, Table) {
    struct Case {
        std::string_view words;
        std::size_t start;
        std::optional<double> value;
        // Counts the words used, unit included, from the start index and not from the beginning of
        // the phrase. "4.7 k ohms" at index 3 gives 3.
        std::size_t count;
        std::optional<std::string> unit;
        // The text is what will be shown or typed on. A number in digits keeps its form, as in
        // "1E3", apart from a leading plus; a number in words is written out in digits.
        std::string_view text;
    } cases[] = {
        {"three point one four", 0, 3.14, 4, {}, "3.14"},
        {"five point", 0, 5, 1, {}, "5"},
        {"point five", 0, {}, 0, {}, ""},
        {"a thousand ohm", 0, 1000, 3, "ohm", "1000"},
        {"a hundred", 0, 100, 2, {}, "100"},
        {"a volt", 0, {}, 0, {}, ""},
        {"hundred", 0, {}, 0, {}, ""},
        {"one half", 0, 0.5, 2, {}, "0.5"},
        {"half a", 0, 0.5, 2, {}, "0.5"},
        {"two half", 0, 2, 1, {}, "2"},
        {"+120 ohm", 0, 120, 2, "ohm", "120"},
        {"1E3 Hz", 0, 1000, 2, "Hz", "1E3"},
        {"twenty five", 0, 25, 2, {}, "25"},
        {"five twenty", 0, 25, 2, {}, "25"},
        {"two hundred thousand five", 0, 200005, 4, {}, "200005"},
        {"one million two hundred thousand", 0, 1.2e6, 5, {}, "1200000"},
        {"set R1 to 4.7 k ohms", 3, 4.7, 3, "kohm", "4.7"},
        {"set 12", 1, 12, 1, {}, "12"},
        {"set 12", 2, {}, 0, {}, ""},
        {"10 per cent", 0, 10, 3, "%", "10"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.words);
        auto words = split(c.words);
        auto got = parse_number_words(words, c.start);
        // Stops the test on a mismatch, as the lines below read both optionals. Rows where neither
        // has a value are finished at this point.
        ASSERT_EQ(got.has_value(), c.value.has_value());
        if (!got)
            continue;
        // Allows for rounding in the last digits, since a value such as 3.14 may be put together
        // from separate words. Number words add up within a group and multiply at "hundred" or
        // "thousand": "two hundred thousand five" is 2 x 100 x 1000 + 5 = 200005. "a" counts as
        // one only before such a word, so "a volt" is no number.
        EXPECT_DOUBLE_EQ(got->value, *c.value);
        EXPECT_EQ(got->words, c.count);
        EXPECT_EQ(got->unit, c.unit);
        EXPECT_EQ(got->text, c.text);
    }
}

TEST(OrdinalWord, Table) {
    struct Case {
        std::string_view words;
        // The length of the list, needed to turn "last" or "bottom" into a position. With 0 there
        // is no last item and the result is empty.
        std::uint64_t last;
        std::optional<std::uint64_t> position;
    } cases[] = {
        {"the 3rd one", 5, 3},
        {"the second result", 5, 2},
        {"result two", 5, {}},
        {"option 3", 5, 3},
        {"result #2", 5, 2},
        {"number 12", 5, 12},
        {"#3", 5, 3},
        {"go to the last", 0, {}},
        {"the last one", 4, 4},
        {"bottom", 7, 7},
        {"top", 7, 1},
        {"option 0", 5, 0},
        {"option -1", 5, {}},
        {"option +", 5, {}},
        {"option 99999999999999999999", 5, {}},
        {"the 10TH figure", 5, 10},
        {"choose 2", 5, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.words);
        // The position is not checked against the length: "number 12" of 5 gives 12 and "option 0"
        // gives 0, so the caller must test the range. Twenty nines do not fit into 64 bits and
        // give nothing instead of a wrapped number. A bare "choose 2" is not an ordinal either.
        EXPECT_EQ(ordinal_word(split(c.words), c.last), c.position);
    }
}

TEST(LooksLikeNumber, Table) {
    // One sign is allowed, and a point may come first but needs a digit after it. An exponent
    // needs digits as well, which rules out "1e" and "5.". The words "inf" and "nan" are refused,
    // although the standard number parsers accept them.
    for (std::string_view yes : {"12", "-3.5", "+.5", "1e-3", "0", "1E+3", ".5e2"})
        EXPECT_TRUE(looks_like_number(yes)) << yes;
    for (std::string_view no : {"5.", ".", "inf", "nan", "1e", "", "-", "--1", "1x", "0x10", "1e5.", "+-1"})
        EXPECT_FALSE(looks_like_number(no)) << no;
}

TEST(FindWords, PositionsAndMisses) {
    auto words = split("please page down now");
    // The result is the index of the first word of the phrase, and the words must stand next to
    // each other in the same order.
    EXPECT_EQ(find_words(words, "page down"), std::optional<std::size_t>(1));
    EXPECT_EQ(find_words(words, "down page"), std::nullopt);
    // The phrase is longer than the list, so the search must stop before it reads past the end.
    // The empty list below is the extreme case.
    EXPECT_EQ(find_words(words, "please page down now again"), std::nullopt);
    EXPECT_EQ(find_words({}, "page"), std::nullopt);
}

// Numbers get about six significant digits, with whole digits kept in full below 1e9. From 1e9 up,
// and for very small values, the exponent form is used without padding. Infinity and NaN become
// "0", so the text cannot tell them from a real zero.
TEST(FormatNumber, Table) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x;
        std::string_view text;
    } cases[] = {
        {1234.5678, "1234.57"},
        {100000.5, "100000"},
        {100001.5, "100002"},
        {1e9, "1e9"},
        {-0.00001234, "-1.234e-5"},
        {0.0, "0"},
        {inf, "0"},
        {std::nan(""), "0"},
        {0.00025, "0.00025"},
        {999999999.9, "1000000000"},
        {120, "120"},
        {0.001234, "0.001234"},
        {123456.7, "123457"},
        {-2.5, "-2.5"},
        {0.000015, "1.5e-5"},
        {2e9, "2e9"},
        {1.234567e12, "1.23457e12"},
        {1e-300, "1e-300"},
        {-1e300, "-1e300"},
    };
    // The exponent form is chosen from the value before rounding: 999999999.9 lies below 1e9 and
    // prints as 1000000000, whereas 1e9 itself prints as "1e9". Exact halves go to the even digit,
    // so 100000.5 gives 100000 and 100001.5 gives 100002.
    for (const Case &c : cases)
        EXPECT_EQ(format_number(c.x), c.text) << c.x;
}

TEST(StripFiller, Table) {
    struct Case {
        std::string_view in, out;
    } cases[] = {
        {"please can you open the BJT", "open the BJT"},
        {"could you please close it , thanks", "close it"},
        {"next figure", "next figure"},
        {"next , open the BJT", "open the BJT"},
        {"next open the BJT", "open the BJT"},
        {"next", "next"},
        {"next page", "next page"},
        {"next picture", "next picture"},
        {"next reading", "next reading"},
        {"show me", "show me"},
        {"help me", "help me"},
        {"do it for me", "do it"},
        {"thank you", "thank"},
        {"give me a thank you", "give me a thank"},
        {"and then quit", "quit"},
        {"please", ""},
        {", , quit !", "quit"},
    };
    // "next" is filler before a command, as in "next open the BJT", but must survive before a
    // figure, page or reading, where it is the command itself. In the same way "me" stays in "show
    // me", while "for me" at the end goes. A sentence of nothing but filler leaves an empty list.
    for (const Case &c : cases)
        EXPECT_EQ(joined(strip_filler(split(c.in))), c.out) << c.in;
}

TEST(RefuseOutOfScope, NamesTheTypedWord) {
    // The word is recognised in any case and quoted back as typed, so the user sees "E-MAIL" and
    // not a lower-case form.
    auto refused = refuse_out_of_scope(split("Please E-MAIL me the answer"));
    ASSERT_TRUE(std::holds_alternative<Reply>(refused));
    EXPECT_EQ(
        std::get<Reply>(refused).text,
        "\"E-MAIL\" is not something this app does: it computes and shows, offline, and changes nothing "
        "on the computer. " +
            std::string(help_text));
    // The word may stand anywhere, even behind a clause that could be carried out on its own, and
    // the whole sentence is refused.
    auto remove = refuse_out_of_scope(split("open the BJT and uninstall it"));
    ASSERT_TRUE(std::holds_alternative<Reply>(remove));
    EXPECT_TRUE(std::get<Reply>(remove).text.starts_with("\"uninstall\""));
    EXPECT_TRUE(std::holds_alternative<NotMine>(refuse_out_of_scope(split("open the BJT"))));
    // Pins the length in bytes, so a change to the help text has to be made together with this
    // number.
    EXPECT_EQ(help_text.size(), 604u);
}

TEST(ContentWords, StopWordsAndPunctuationSkipped) {
    std::vector<std::string> texts = {"the", "R1", "!", "value", "gain", "—", "One", "one"};
    // Stop words and pure punctuation go, including the long dash. Of "One" and "one" only the
    // first comes back, with its capital.
    EXPECT_EQ(content_words(texts), (std::vector<std::string>{"R1", "gain", "One"}));
}

TEST(Stems, WordTextAndHyphenated) {
    struct Case {
        std::string_view in, stem;
    } cases[] = {{"Filters", "filter"}, {"Butterworth", "butter"}, {"bass", "bass"},
                 {"bus", "bus"},        {"(gains)", "gain"},       {"--", ""},
                 {"Größen", "größen"},  {"ÉTATS", "état"}};
    // Endings are cut with care: "gains" loses its s, but "bass" and "bus" keep theirs.
    // Lower-casing reaches beyond ASCII, as "ÉTATS" shows. A text without letters or digits gives
    // an empty stem, which callers must expect.
    for (const Case &c : cases)
        EXPECT_EQ(word_stem(c.in), c.stem) << c.in;
    // A hyphen separates stems, so "Low-pass" can match "low pass". The same holds for split words
    // below, where the lone hyphen adds no empty entry.
    EXPECT_EQ(text_stems("Low-pass filters, 2nd order!"),
              (std::vector<std::string>{"low", "pass", "filter", "2nd", "order"}));
    EXPECT_EQ(word_stems(split("low-pass filters -")), (std::vector<std::string>{"low", "pass", "filter"}));
}

TEST(LooksLikeQuestion, Table) {
    struct Case {
        std::string_view words;
        bool question;
    } cases[] = {
        {"what is the alias frequency", true},
        {"what is it", false},
        {"show the figure", false},
        {"10 kHz and 7 kHz", true},
        {"the tone is 10 %", false},
        {"x = 5 plus y", true},
        {"the alias of this tone ?", true},
        {"this tone ?", false},
        {"what is the page about", false},
        {"twenty five kHz tone", true},
        {"twenty five tone", false},
        {"one two three four five six V", true},
        {"one two three four five six %", false},
    };
    // A question word is not enough by itself: "what is it" and a question about the page concern
    // the screen. A quantity with a unit does count, so "twenty five kHz tone" passes and "twenty
    // five tone" does not. Percent is left out of this rule, as the last two rows differ just in V
    // and %.
    for (const Case &c : cases)
        EXPECT_EQ(looks_like_question(split(c.words)), c.question) << c.words;
}

} // namespace
} // namespace kolvane::intent
