// Figures of text inputs: letter shifts between an input and an output text, and an output over growing
// prefixes of one or two texts, through the figures entry of a small text pack.
#include "figures/textfig.hpp"
#include "figures_stub.hpp"

#include <quvo/engine.hpp>

#include <svg_render.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quvo {
namespace {

// Describes a pack with one procedure for each text figure: rot13 maps text to text and feeds the
// letter shift, letters maps one text to a number and feeds the prefix curve, and pair_score maps
// two texts to a number and feeds the prefix grid. text_run computes all three and text_model
// joins it to this document. The fixture installs that model, sends JSON requests through
// figures_json and renders each returned drawing, while other tests call the text helpers
// directly.
constexpr std::string_view kTextDoc = R"doc({
  "kinds": {},
  "relations": [],
  "procedures": [{
    "key": "rot13", "name": "Rotate letters", "method": "shift", "primary": "out", "native": true,
    "assumptions": [], "structured_example": "solve('rot13', t='Hello')",
    "inputs": [{"symbol": "t", "kind": "number", "meaning": "plain text", "type": "text"}],
    "outputs": [{"symbol": "out", "kind": "number", "meaning": "rotated text"}]
  }, {
    "key": "letters", "name": "Letters", "method": "count", "primary": "n", "native": true,
    "assumptions": [], "structured_example": "solve('letters', t='Hello')",
    "inputs": [{"symbol": "t", "kind": "number", "meaning": "text", "type": "text"}],
    "outputs": [{"symbol": "n", "kind": "number", "meaning": "number of letters"}]
  }, {
    "key": "pair_score", "name": "Pair score", "method": "weigh", "primary": "s", "native": true,
    "assumptions": [], "structured_example": "solve('pair_score', a='abc', b='def')",
    "inputs": [{"symbol": "a", "kind": "number", "meaning": "first text", "type": "text"},
               {"symbol": "b", "kind": "number", "meaning": "second text", "type": "text"}],
    "outputs": [{"symbol": "s", "kind": "number", "meaning": "score"}]
  }]
})doc";

// The cast is needed because std::isalpha is undefined for negative char values, which the bytes
// of accented letters can be.
std::size_t letters_in(const std::string &t) {
    std::size_t n = 0;
    for (char c : t)
        n += std::isalpha(static_cast<unsigned char>(c)) ? 1 : 0;
    return n;
}

// A key other than rot13 or letters is handled as pair_score, so a procedure added to the document
// needs its own branch before the last two lines.
ProcedureResult text_run(std::string_view key, const ProcedureInputs &inputs) {
    auto text = [&](const char *name) { return std::get<std::string>(inputs.at(name).payload); };
    if (key == "rot13") {
        std::string out = text("t");
        for (char &c : out) {
            // The remainder wraps the alphabet: W is 22, and (22 + 13) % 26 = 9 gives J. Other
            // characters pass through unchanged, so punctuation and spaces keep their places.
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>('a' + (c - 'a' + 13) % 26);
            else if (c >= 'A' && c <= 'Z')
                c = static_cast<char>('A' + (c - 'A' + 13) % 26);
        }
        return ProcedureResult::solved({{"out", Json::string(out)}}, 0.0);
    }
    if (key == "letters")
        return ProcedureResult::solved({{"n", Json::number(static_cast<double>(letters_in(text("t"))))}},
                                       0.0);
    // The second text weighs double, so swapping the two inputs changes the score unless their
    // letter counts are equal; abc with de gives 3 + 2 · 2 = 7.
    const double s = static_cast<double>(letters_in(text("a")) + 2 * letters_in(text("b")));
    return ProcedureResult::solved({{"s", Json::number(s)}}, 0.0);
}

const PackModel &text_model() {
    // Built once on first use and kept for the whole run, since the accessor hands out a reference
    // that must stay valid. Only the runner is set here, no figure builder.
    static const PackModel model = [] {
        auto m = load_pack_model(kTextDoc);
        EXPECT_TRUE(m.has_value()) << (m ? "" : m.error());
        PackModel out = std::move(*m);
        out.run = text_run;
        return out;
    }();
    return model;
}

// Holds copies of the strings, so the entries outlive the parsed reply they were read from.
struct Drawn {
    std::string kind;
    std::string title;
    std::string svg;
    std::string caption;
};

class TextFigures : public testing::StubFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, so its clock and stub are in place before the text model
        // is; TearDown undoes the two in reverse order.
        StubFixture::SetUp();
        set_pack_model_accessor(&text_model);
    }
    void TearDown() override {
        // The accessor outlives the fixture, so it is cleared here to keep this model out of later
        // tests.
        set_pack_model_accessor(nullptr);
        StubFixture::TearDown();
    }

    static std::vector<Drawn> figures(const std::string &request) {
        auto reply = json_parse(figures_json(request));
        EXPECT_TRUE(reply && reply->is_array());
        std::vector<Drawn> out;
        // A reply that is no array gives an empty list, so the callers' size checks fail instead
        // of this helper reading a missing value.
        if (!reply || !reply->is_array())
            return out;
        for (const Json &f : reply->as_array()) {
            out.push_back({f.find("kind")->as_string(), f.find("title")->as_string(),
                           f.find("svg")->as_string(), f.find("caption")->as_string()});
            // Rendering each drawing here means every test that uses this helper also checks that
            // its SVG is accepted.
            auto r = testing::render_svg(out.back().svg);
            EXPECT_TRUE(r.ok) << r.error;
        }
        return out;
    }
};

TEST_F(TextFigures, LetterShiftOfARotation) {
    auto got = figures(R"({"key":"rot13","inputs":{"t":"Hello, World!"},"clock":false})");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, "series");
    EXPECT_EQ(got[0].title, "How far each letter of t moves");
    // Each bar is labelled with a letter and its replacement, case kept: H to U, e to r, l to y, d
    // to q. The angle brackets tie the match to a complete text element.
    for (const char *bar : {">HU<", ">er<", ">ly<", ">dq<"})
        EXPECT_NE(got[0].svg.find(bar), std::string::npos) << bar;
    // The full stop straight after the verb shows that no limit is mentioned, as the ten letters
    // of Hello, World! fit within 40.
    EXPECT_NE(got[0].caption.find("it moved. Your inputs"), std::string::npos) << got[0].caption;

    // One letter more than the 40 that are drawn, the shortest text for which the caption must
    // mention the cut.
    std::string long_text(41, 'a');
    got = figures(R"({"key":"rot13","inputs":{"t":")" + long_text + R"("},"clock":false})");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NE(got[0].caption.find("it moved (first 40 letters)."), std::string::npos) << got[0].caption;
}

TEST_F(TextFigures, LetterShiftNeedsTheSameLettersMoved) {
    // Builds the subject by hand, so an input can be paired with an output that no procedure here
    // would return, such as one with a letter missing.
    auto subject = [](std::string in, std::string out) {
        FigureSubject s;
        FigureInput t;
        t.symbol = "t";
        t.type = "text";
        s.inputs = {t};
        s.request_inputs = {{"t", InputValue::from_text(std::move(in))}};
        s.outputs = {OutputItem{"out", "", "", Json::string(std::move(out))}};
        return s;
    };
    struct Case {
        const char *in;
        const char *out;
        bool drawn;
    };
    // The unaccented letters of both texts are paired in order, and their counts must agree. In
    // the case with a space, H, l, l, o meet U, y, y, b, four against four.
    const Case cases[] = {
        {"Hello", "hELLO", false},                    // other capitals only: nothing moved
        {"Hello", "Uryy", false},                     // a letter dropped
        {"Hello", "Uryy5", false},                    // a digit in a letter's place
        {"Héllo", "Uryyb", false},                    // é is no letter here, so 4 against 5
        {"Hé llo", "Uy yb", true},                    // the é is left out of the input's letters
        {"ab", "bc", true},        {"a", "b", false}, // one letter is too few
    };
    for (const Case &c : cases)
        EXPECT_EQ(letter_shift_figure(subject(c.in, c.out)).has_value(), c.drawn) << c.in << " " << c.out;
}

TEST_F(TextFigures, PrefixCurveOfOneText) {
    auto got = figures(R"({"key":"letters","inputs":{"t":"Hello world"},"clock":false})");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, "series");
    EXPECT_EQ(got[0].title, "Number of letters for growing prefixes of t");
    // Searching backwards from position 0 can match only at the start, so this tests the caption's
    // opening and leaves the rest free. The count is 10 because the space is no letter.
    EXPECT_EQ(
        got[0].caption.rfind("Number of letters for the first 1, 2, ... letters of t; the last point is your "
                             "full input (n = 10).",
                             0),
        0u);
    // A text with a digit is no letter text: only the value itself is drawn.
    got = figures(R"({"key":"letters","inputs":{"t":"Hello 2 world"},"clock":false})");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, "bars");
}

TEST_F(TextFigures, PrefixGridOfTwoTexts) {
    auto got = figures(R"({"key":"pair_score","inputs":{"a":"abcdefghij","b":"klmnopqrst"},"budget":200,
                         "clock":false})");
    // Guards the reads of the first figure below, which would be out of range on an empty list.
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].title, "Score for the prefixes of a and b");
    // The whole ten-letter text is too long for an axis label, so only its last four letters stay,
    // after two dots.
    EXPECT_NE(got[0].svg.find(">..ghij<"), std::string::npos);
    // An allowance of 8 makes a side of 2: no grid.
    got = figures(
        R"({"key":"pair_score","inputs":{"a":"abcdefghij","b":"klmnopqrst"},"budget":8,"clock":false})");
    for (const Drawn &d : got)
        EXPECT_EQ(d.title.find("prefixes"), std::string::npos);
}

TEST(PrefixLengths, SpreadFromOneToTheWholeText) {
    struct Case {
        std::size_t l, n;
        std::vector<std::size_t> lengths;
    };
    // Lengths are spread evenly and both ends are kept: 10 letters at 4 points advance by 3. For 4
    // letters at 3 points the middle falls on 2.5 and becomes 2. Asking for more points than
    // letters gives each length once, and asking for 0 or 1 leaves only the full text.
    const Case cases[] = {
        {10, 4, {1, 4, 7, 10}}, {5, 9, {1, 2, 3, 4, 5}}, {3, 2, {1, 3}}, {7, 1, {7}}, {7, 0, {7}},
        {4, 3, {1, 2, 4}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(prefix_lengths(c.l, c.n), c.lengths) << c.l << " " << c.n;
    EXPECT_EQ(prefix_labels({1, 4, 9}, "abcdefghi"), (std::vector<std::string>{"a", "abcd", "..fghi"}));
}

TEST(LetterTexts, LettersSpacesAndAccents) {
    FigureInput t;
    t.symbol = "t";
    t.type = "text";
    struct Case {
        const char *text;
        bool letters;
    };
    // Accented letters are accepted here, although the letter shift passes over them. A digit, a
    // hyphen or a tab rules the text out, and so does having only two letters.
    const Case cases[] = {
        {"hello world", true}, {"crème brûlée", true}, {"abc", true},        {"ab", false},
        {"well-known", false}, {"room 101", false},    {"tab\there", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(letter_texts({{"t", InputValue::from_text(c.text)}}, {t}).size(), c.letters ? 1u : 0u)
            << c.text;
}

} // namespace
} // namespace quvo
