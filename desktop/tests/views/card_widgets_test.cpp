// The cards' own layout helpers: flowing rows, mixed-size text blocks and sheared italics.
#include "views/widgets.hpp"

#include "card_frame.hpp"
#include "views/fonts.hpp"
#include "views/text.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cfloat>
#include <functional>

extern "C" const char *__lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace kolvane {
namespace {

TEST(FlowPositions, WrapsWhenTheNextItemWouldPassTheWidthAndCentresEachLine) {
    const std::vector<ImVec2> sizes = {{40, 10}, {50, 30}, {30, 20}, {200, 10}};
    float height = 0;
    const auto at = flow_positions(ImVec2(5, 100), 100, sizes, ImVec2(8, 4), height);
    // 40 + 8 + 50 = 98 fits; a further 8 + 30 does not.
    EXPECT_EQ(at[0].x, 5);
    EXPECT_EQ(at[1].x, 53);
    EXPECT_EQ(at[0].y, 110); // centred on the 30-point line
    EXPECT_EQ(at[1].y, 100);
    EXPECT_EQ(at[2].x, 5);
    EXPECT_EQ(at[2].y, 134);
    // An item wider than the row still gets a line of its own.
    EXPECT_EQ(at[3].x, 5);
    EXPECT_EQ(at[3].y, 158);
    EXPECT_EQ(height, 68);
    const auto none = flow_positions(ImVec2(0, 0), 100, {}, ImVec2(8, 4), height);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(height, 0);
}

class TextBlocks : public testing::CardFrame {};

TEST_F(TextBlocks, RunsShareABaselineAndBreakInsideOverlongWords) {
    frame([] {
        const Rgba c = rgb(1, 2, 3);
        const std::string digits(190, '8');
        const std::vector<TextRun> runs = {{digits, Family::bold, 30.0f, c},
                                           {"  kHz", Family::proportional, 18.6f, c}};
        const RunsLayout wrapped = layout_runs(runs, 300.0f);
        std::string joined;
        for (const PlacedText &p : wrapped.pieces) {
            joined += p.text;
            EXPECT_LE(p.offset.x + measure_text(p.family, p.size, p.text).x, 300.0f + 0.01f) << p.text;
        }
        EXPECT_EQ(joined, digits + "  kHz");
        EXPECT_GT(wrapped.pieces.size(), 2u);
        EXPECT_LE(wrapped.size.x, 300.0f);

        // On one line the small unit sits lower, so that both stand on one baseline.
        const std::vector<TextRun> short_runs = {{"12", Family::bold, 30.0f, c}, runs[1]};
        const RunsLayout line = layout_runs(short_runs, 0.0f);
        ASSERT_EQ(line.pieces.size(), 2u);
        EXPECT_EQ(line.pieces[0].offset.y, 0.0f);
        EXPECT_GT(line.pieces[1].offset.y, 0.0f);
        EXPECT_EQ(line.pieces[1].offset.x, measure_text(Family::bold, 30.0f, "12").x);

        // Cut to one line: the overflow ends in "…" and what follows is dropped.
        const RunsLayout cut = layout_runs_line(runs, 200.0f);
        ASSERT_EQ(cut.pieces.size(), 1u);
        EXPECT_TRUE(cut.pieces[0].text.ends_with("\u2026"));
        EXPECT_LE(cut.size.x, 200.0f);
    });
}

// Texts with numbers the window wraps: answers, lists, explanations, captions.
const char *const kNumberTexts[] = {
    "the signal-to-quantization ratio in dB = 74.0081 for 12 bits",
    "[0.0976311, 0.390524, 0.585786, 0.390524, 0.0976311] (5 values)",
    "h = [0., 0.00700429, -0.0123, 1.5e-05, -2.25E+10], gain 3,438.5",
    "x = -.5 and (+0.25) at 1e3 Hz; y = [-7, .125].",
    "z = 3.5j, 2.5-1.25j and \u22124.75 dB, then 1,000,000 Hz!",
    "[[1, 2], [3, 4]] or [1.5,2.25,3.125,4.0625] compact",
};

// The number spans of a text as a reader sees them, found apart from the wrapping code: a run of opening
// brackets, a sign, digits with points and separators, an exponent and letters stuck to the digits.
std::vector<std::pair<std::size_t, std::size_t>> number_spans(std::string_view text) {
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    auto sign_at = [&](std::size_t i) -> std::size_t {
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            return 1;
        return text.substr(i).starts_with("\u2212") ? 3 : 0;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = i;
        while (j < text.size() && (text[j] == '[' || text[j] == '('))
            ++j;
        j += sign_at(j);
        if (!(digit(j) || (j + 1 < text.size() && text[j] == '.' && digit(j + 1)))) {
            ++i;
            continue;
        }
        const std::size_t first = i;
        // Leading brackets only count when a number follows them directly.
        // A comma with three digits after it groups thousands; otherwise it separates items.
        auto grouping = [&](std::size_t k) {
            return digit(k + 1) && digit(k + 2) && digit(k + 3) && !digit(k + 4);
        };
        while (j < text.size() &&
               (digit(j) || (text[j] == '.' && digit(j + 1)) || (text[j] == ',' && grouping(j)) ||
                (text[j] == '.' && j > 0 && digit(j - 1))))
            ++j;
        if (j < text.size() && (text[j] == 'e' || text[j] == 'E')) {
            std::size_t k = j + 1;
            k += sign_at(k);
            if (digit(k)) {
                j = k;
                while (digit(j))
                    ++j;
            }
        }
        while (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j])))
            ++j;
        spans.emplace_back(first, j);
        i = j;
    }
    return spans;
}

// Every line end of a wrapped text lies outside every number that fits on a line.
void expect_numbers_whole(std::string_view text, float wrap, const std::vector<LineSpan> &lines,
                          const std::function<float(unsigned int)> &advance) {
    std::string kept, lost;
    for (char c : text)
        if (c != ' ')
            lost += c;
    for (const LineSpan &line : lines)
        for (char c : text.substr(line.begin, line.end - line.begin))
            if (c != ' ')
                kept += c;
    EXPECT_EQ(kept, lost) << "wrap " << wrap;
    for (const auto &[a, b] : number_spans(text)) {
        float width = 0;
        for (std::size_t i = a; i < b; ++i)
            width += advance(static_cast<unsigned char>(text[i]));
        if (width > wrap * 0.5f)
            continue; // a number this long may share no line; it is cut where it must be
        for (std::size_t k = 0; k + 1 < lines.size(); ++k)
            EXPECT_FALSE(lines[k].end > a && lines[k].end < b)
                << "wrap " << wrap << ": \"" << text.substr(lines[k].begin, lines[k].end - lines[k].begin)
                << "\" ends inside \"" << text.substr(a, b - a) << "\"";
    }
}

TEST(WrapLines, NumbersStayWholeAtEveryWidth) {
    const std::function<float(unsigned int)> monospace = [](unsigned int) { return 1.0f; };
    // Narrow points and digits, wide letters: breaks fall at other places than with equal widths.
    const std::function<float(unsigned int)> mixed = [](unsigned int c) {
        return c == '.' || c == ',' ? 0.3f : (c >= '0' && c <= '9') ? 0.6f : c == ' ' ? 0.35f : 0.9f;
    };
    for (const char *text : kNumberTexts) {
        SCOPED_TRACE(text);
        const std::string_view t(text);
        for (const auto *advance : {&monospace, &mixed})
            for (float wrap = 1.0f; wrap <= static_cast<float>(t.size()) + 1.0f; wrap += 0.25f)
                expect_numbers_whole(t, wrap, wrap_lines(t, wrap, *advance), *advance);
    }
}

TEST(WrapLines, SpotsInsideANumber) {
    struct Case {
        const char *text;
        std::size_t at;
        bool inside;
    };
    const Case cases[] = {
        {"= 74.0081", 5, true},                         // after the point
        {"= 74.0081", 4, true},                         // before the point
        {"= 74.0081", 2, false},                        // before the number
        {"[0.0976311,", 1, true},                       // a list's "[" and its first number
        {"a -12", 3, true},                             // the sign
        {"a -12", 2, false},      {"1.5e-05", 4, true}, // the exponent's sign
        {"1.5e-05", 3, true},     {"3,438", 2, true},
        {"3,438", 1, true},       {"1,000,000 Hz", 5, true},
        {"0.5,0.25", 3, false}, // items of a compact list
        {"0.5,0.25", 4, false},   {"1,2,3", 1, false},
        {"a, 3", 2, false},       {"x,3", 2, false}, // a comma after a word is no digit group
        {"(.5)", 1, true},        {"3.5j", 3, true},
        {"-\u22124", 4, true}, // U+2212 as the sign
        {"[[1", 1, true},         {"bits. Then", 5, false},
        {"x[0..N-1]", 4, true}, // a range's "0." never ends a line
        {"x[0..N-1]", 5, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(inside_number(c.text, c.at), c.inside) << c.text << " at " << c.at;
}

TEST(WrapLines, NewlinesBlanksAndOverlongWords) {
    const std::function<float(unsigned int)> one = [](unsigned int) { return 1.0f; };
    using Lines = std::vector<LineSpan>;
    EXPECT_EQ(wrap_lines("ab\ncd", 10, one), (Lines{{0, 2}, {3, 5}}));
    EXPECT_EQ(wrap_lines("ab\n", 10, one), (Lines{{0, 2}, {3, 3}}));
    EXPECT_EQ(wrap_lines("aaa bbb", 5, one), (Lines{{0, 3}, {4, 7}})); // the blank goes at the break
    EXPECT_EQ(wrap_lines("aaaa bbbb\ncc", 5, one), (Lines{{0, 4}, {5, 9}, {10, 12}}));
    EXPECT_EQ(wrap_lines("abcdefgh", 3, one), (Lines{{0, 3}, {3, 6}, {6, 8}}));
    // A number too long for any line is cut where it must be; before it, the line ends at the blank.
    EXPECT_EQ(wrap_lines("is 123456789", 5, one), (Lines{{0, 2}, {3, 8}, {8, 12}}));
    // An opening quote stays with what it quotes; a closing one may end a line.
    struct Quote {
        std::string_view text;
        float wrap;
    };
    for (const Quote &q : {Quote{"fs=\"-0\" is refused", 6}, Quote{"could not read \"1e999999\": too large", 9},
                           Quote{"must be \"x\"", 9}, Quote{"(\"abc\")", 3}}) {
        for (const LineSpan &line : wrap_lines(q.text, q.wrap, one)) {
            const std::string_view shown = q.text.substr(line.begin, line.end - line.begin);
            EXPECT_FALSE(shown.ends_with("\"") && (shown.size() == 1 || shown[shown.size() - 2] == ' ' ||
                                                   shown[shown.size() - 2] == '=' || shown[shown.size() - 2] == '('))
                << q.text << ": \"" << shown << "\"";
        }
    }
}

TEST_F(TextBlocks, WrappedTextsKeepNumbersWholeAndWordsAsTheToolkitWraps) {
    frame([] {
        ImFont *font = font_for(Family::proportional, 14.5f);
        ASSERT_NE(font, nullptr);
        const float scale = 14.5f / font->FontSize;
        const std::function<float(unsigned int)> advance = [&](unsigned int c) {
            return font->GetCharAdvance(static_cast<ImWchar>(c)) * scale;
        };
        for (const char *text : kNumberTexts) {
            SCOPED_TRACE(text);
            const float whole = measure_text(Family::proportional, 14.5f, text).x;
            for (float wrap = 8.0f; wrap <= whole + 8.0f; wrap += 3.0f)
                expect_numbers_whole(text, wrap, wrap_lines(text, wrap, advance), advance);
        }
        // Texts without numbers wrap exactly where the toolkit wraps them.
        for (const char *text :
             {"aaa bbb, ccc,ddd. eee   fff. ggg!", "The tropical fish swim here\"; why?",
              "Holds when the stages are impedance-matched and referred to one temperature"}) {
            for (float wrap = 6.0f; wrap <= 420.0f; wrap += 5.0f) {
                const ImVec2 mine = measure_text(Family::proportional, 14.5f, text, wrap);
                const ImVec2 toolkit = font->CalcTextSizeA(14.5f, FLT_MAX, wrap, text);
                EXPECT_EQ(mine.x, toolkit.x) << text << " at " << wrap;
                EXPECT_EQ(mine.y, toolkit.y) << text << " at " << wrap;
            }
        }
        // The answer's mixed runs break a too-long word outside its numbers too.
        const Rgba c = rgb(1, 2, 3);
        const std::string list = "[0.0976311,0.390524,0.585786,0.390524,0.0976311,0.00700429]";
        const std::vector<TextRun> runs = {{list, Family::bold, 17.0f, c}};
        for (float wrap = 120.0f; wrap <= 320.0f; wrap += 7.0f) { // each number fits a line
            const RunsLayout laid = layout_runs(runs, wrap);
            std::size_t at = 0;
            for (std::size_t k = 0; k + 1 < laid.pieces.size(); ++k) {
                at += laid.pieces[k].text.size();
                EXPECT_FALSE(inside_number(list, at)) << laid.pieces[k].text << " at " << wrap;
            }
        }
    });
}

TEST_F(TextBlocks, ItalicsLeanTheGlyphTopsRight) {
    frame([] {
        ImDrawList &list = *ImGui::GetWindowDrawList();
        const int before = list.VtxBuffer.Size;
        TextLog log;
        const ImRect r = paint_italic(&list, ImVec2(10, 10), 14.5f, rgb(0, 0, 0), "l");
        ASSERT_EQ(log.records.size(), 1u);
        EXPECT_EQ(log.records[0].text, "l");
        ASSERT_GE(list.VtxBuffer.Size - before, 4);
        // The glyph's top left corner lies right of its bottom left one by the slant times the height.
        float top_y = 1e9f, bottom_y = -1e9f;
        for (int i = before; i < list.VtxBuffer.Size; ++i) {
            top_y = std::min(top_y, list.VtxBuffer[i].pos.y);
            bottom_y = std::max(bottom_y, list.VtxBuffer[i].pos.y);
        }
        float top_x = 1e9f, bottom_x = 1e9f;
        for (int i = before; i < list.VtxBuffer.Size; ++i) {
            const ImDrawVert &v = list.VtxBuffer[i];
            if (v.pos.y == top_y)
                top_x = std::min(top_x, v.pos.x);
            if (v.pos.y == bottom_y)
                bottom_x = std::min(bottom_x, v.pos.x);
        }
        EXPECT_NEAR(top_x - bottom_x, kItalicSlant * (bottom_y - top_y), 0.01f);
        EXPECT_NEAR(r.GetWidth(), measure_text(Family::proportional, 14.5f, "l").x + kItalicSlant * 14.5f,
                    0.01f);
    });
}

} // namespace
} // namespace kolvane
