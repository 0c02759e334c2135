// The single-argument readers: the words they take and the exact messages they give.
#include "automation/action_args.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace kolvane {
namespace {

// Table-driven GoogleTest cases hold the argument parsers to exact results and exact error
// wording. Most parsers return either a value or an error text, read through value() and error(),
// while split_quoted_arg gives a plain pair of strings and parse_time_word an optional. In the
// tables each row goes to its parser under a SCOPED_TRACE, so a failure names the input that
// caused it. The tests share no state and can run in any order.
TEST(SplitQuotedArg, CutsTheFirstArgument) {
    struct Row {
        const char *text;
        const char *arg;
        const char *rest;
    };
    // An unquoted word ends at the first white space, and only the space around the cut is
    // dropped: "  one two  three" leaves "two  three" with its inner gap whole. A closing quote
    // ends the argument even with no space after it. The "\x1c" literals are split in two because
    // a following b would be read as another hex digit of the escape.
    const Row rows[] = {
        {"\"my file.jpg\" window", "my file.jpg", "window"},
        {"\"abc\"def", "abc", "def"},
        {"\"abc def", "\"abc", "def"}, // no closing quote: the quote stays part of the word
        {"\"\"  x", "", "x"},
        {"  one two  three", "one", "two  three"},
        {"", "", ""},
        {"   ", "", ""},
        {"single", "single", ""},
        {"a\u00a0b", "a", "b"}, // no-break space separates
        {"\u0085a\u2029b", "a", "b"},
        {"a\u200bb", "a\u200bb", ""}, // zero width space is no white space
        {"a\x1c"
         "b",
         "a\x1c"
         "b",
         ""}, // nor are the separator controls
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        SplitArg split = split_quoted_arg(row.text);
        EXPECT_EQ(split.arg, row.arg);
        EXPECT_EQ(split.rest, row.rest);
    }
}

TEST(ParseTimeWord, SecondsAndMilliseconds) {
    struct Row {
        const char *word;
        std::optional<float> seconds;
    };
    // A unit is required, in either case, and the range is 0 to 600 seconds with both ends
    // included. 1500ms becomes 1500 / 1000 = 1.5, while 600001ms is 600.001 seconds and gives no
    // value.
    const Row rows[] = {
        {"3s", 3.0f},           {"1500ms", 1.5f},       {"2.5S", 2.5f},           {"0s", 0.0f},
        {"600s", 600.0f},       {" +2s ", 2.0f},        {"601s", std::nullopt},   {"3", std::nullopt},
        {"xms", std::nullopt},  {"-1s", std::nullopt},  {"s", std::nullopt},      {"ms", std::nullopt},
        {"infs", std::nullopt}, {"nans", std::nullopt}, {"1e400s", std::nullopt}, {"600001ms", std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.word);
        // Exact float comparison works here because 1.5, 2.5 and the whole numbers have exact
        // binary forms.
        EXPECT_EQ(parse_time_word(row.word), row.seconds);
    }
}

TEST(ParseSecondsArg, TextAndOptionalTime) {
    struct Row {
        const char *text;
        const char *out;
        std::optional<float> seconds;
    };
    // Without quotes, the last word counts as a time only if it parses as one and text remains
    // before it, so "3s" alone stays text. Quotes keep inner spaces, and blank input gives empty
    // text, not an error.
    const Row rows[] = {
        {"Sampling rate 3s", "Sampling rate", 3.0f},
        {"Sampling rate 3", "Sampling rate 3", std::nullopt},
        {"3s", "3s", std::nullopt},
        {"\"Sampling at 10 kHz\" 3s", "Sampling at 10 kHz", 3.0f},
        {"\"  kept  \"", "  kept  ", std::nullopt},
        {"rate 700s", "rate 700s", std::nullopt}, // out of range: part of the text
        {"  ", "", std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        auto parsed = parse_seconds_arg(row.text);
        // ASSERT leaves the test at once, since the lines below dereference the result and need a
        // value in it.
        ASSERT_TRUE(parsed.has_value()) << parsed.error();
        EXPECT_EQ(parsed->text, row.out);
        EXPECT_EQ(parsed->seconds, row.seconds);
    }
    // After quoted text, whatever follows must be a time. The same kind of stray word after
    // unquoted text would simply join the text.
    EXPECT_EQ(parse_seconds_arg("\"Sampling\" soon").error(), "\"soon\": write the time as 3s or 1500ms");
    // An open quote is an error here, although split_quoted_arg accepts one as part of the word.
    EXPECT_EQ(parse_seconds_arg("\"Sampling 3s").error(), "the text has no closing quote");
}

TEST(RequireTextArg, TrimsOrAsks) {
    EXPECT_EQ(require_text_arg("  low pass ", "a question").value(), "low pass");
    // The second argument is the noun phrase that completes the "give ..." message.
    EXPECT_EQ(require_text_arg(" \t", "a question").error(), "give a question");
}

TEST(ParseFpsArg, WholeFramesOneTo120) {
    // The fps suffix is optional, may follow a space and may repeat.
    for (const char *ok : {"30", "30fps", "30 fps", "+30", " 30 ", "30fpsfps"}) {
        SCOPED_TRACE(ok);
        EXPECT_EQ(parse_fps_arg(ok).value(), 30u);
    }
    EXPECT_EQ(parse_fps_arg("1").value(), 1u);
    EXPECT_EQ(parse_fps_arg("120").value(), 120u);
    // 4294967326 is 2^32 + 30, which would pass as 30 if it wrapped to 32 bits. The suffix is
    // matched in lower case only, and fractions are refused.
    for (const char *bad : {"0", "121", "30 FPS", "30.0", "-30", "", "4294967326", "\"30\""}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(parse_fps_arg(bad).error(), std::string("\"") + bad + "\": frames a second, 1 to 120");
    }
}

TEST(ParseChoiceArgs, WordsAndMessages) {
    // An empty argument means toggle, here and for the theme, but parse_tab_arg has no such
    // default and reports an error.
    EXPECT_EQ(parse_show_hide_arg("").value(), NavChoice::Toggle);
    EXPECT_EQ(parse_show_hide_arg(" ON ").value(), NavChoice::Show);
    EXPECT_EQ(parse_show_hide_arg("true").value(), NavChoice::Show);
    EXPECT_EQ(parse_show_hide_arg("close").value(), NavChoice::Hide);
    // The message quotes the word after trimming and lower-casing, not as typed.
    EXPECT_EQ(parse_show_hide_arg(" Maybe ").error(), "\"maybe\": use show, hide or toggle");

    EXPECT_EQ(parse_tab_arg("Inputs").value(), PageTab::Inputs);
    EXPECT_EQ(parse_tab_arg("figure").value(), PageTab::Figures);
    EXPECT_EQ(parse_tab_arg("What This Means").value(), PageTab::Explanation);
    EXPECT_EQ(parse_tab_arg("details").value(), PageTab::Explanation);
    EXPECT_EQ(parse_tab_arg("").error(), "\"\": use inputs, figures or explanation");

    EXPECT_EQ(parse_theme_arg("").value(), ThemeChoice::Toggle);
    EXPECT_EQ(parse_theme_arg("DARK").value(), ThemeChoice::Dark);
    EXPECT_EQ(parse_theme_arg("light").value(), ThemeChoice::Light);
    EXPECT_EQ(parse_theme_arg("Blue").error(), "\"blue\": use dark, light or toggle");
}

TEST(ParseSizeArg, WindowBounds) {
    struct Row {
        const char *arg;
        float width;
        float height;
    };
    // Both bounds are inclusive, fractions are allowed, and the x may be upper case with spaces
    // around it.
    const Row ok[] = {{"1600x1000", 1600, 1000},
                      {"1600 X 1000", 1600, 1000},
                      {"640x480", 640, 480},
                      {"7680x4320", 7680, 4320},
                      {" +800.5x600 ", 800.5f, 600}};
    for (const Row &row : ok) {
        SCOPED_TRACE(row.arg);
        auto size = parse_size_arg(row.arg);
        ASSERT_TRUE(size.has_value()) << size.error();
        EXPECT_EQ(size->width, row.width);
        EXPECT_EQ(size->height, row.height);
    }
    struct Bad {
        const char *arg;
        const char *message;
    };
    // A readable size outside the bounds gets the range message, without quotes. Text that gives
    // no finite float, such as nan or 1e39 (above the float maximum of about 3.4e38), gets the
    // format message, which quotes the input with its spaces.
    const Bad bad[] = {
        {"639x480", "639x480: the window is between 640x480 and 7680x4320"},
        {"640x4320.5", "640x4320.5: the window is between 640x480 and 7680x4320"},
        {"1600", "\"1600\": write the size as WIDTHxHEIGHT, e.g. 1600x1000"},
        {" wide x 10 ", "\" wide x 10 \": write the size as WIDTHxHEIGHT, e.g. 1600x1000"},
        {"nanx480", "\"nanx480\": write the size as WIDTHxHEIGHT, e.g. 1600x1000"},
        {"1e39x480", "\"1e39x480\": write the size as WIDTHxHEIGHT, e.g. 1600x1000"},
    };
    for (const Bad &row : bad) {
        SCOPED_TRACE(row.arg);
        EXPECT_EQ(parse_size_arg(row.arg).error(), row.message);
    }
}

TEST(ParseWaitArg, Milliseconds) {
    struct Row {
        const char *arg;
        std::uint64_t ms;
    };
    // A bare number is milliseconds, unlike in parse_time_word, which refuses it. Halves round up:
    // 2.5 gives 3, where rounding half to even would give 2.
    const Row ok[] = {{"500", 500}, {"500ms", 500}, {"2s", 2000}, {"0.5s", 500},      {"600s", 600000},
                      {"1.5", 2},   {"2.5", 3},     {"0", 0},     {"600000", 600000}, {" 2 S ", 2000}};
    for (const Row &row : ok) {
        SCOPED_TRACE(row.arg);
        EXPECT_EQ(parse_wait_arg(row.arg).value(), row.ms);
    }
    for (const char *bad : {"601s", "-1", "11m", "", "600001", "inf", "nan", "1e400ms"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(parse_wait_arg(bad).error(),
                  std::string("\"") + bad +
                      "\": wait idle, or a time such as 500, 500ms or 2s (at most 10 minutes)");
    }
}

TEST(ParseScroll, TargetsAndAmounts) {
    EXPECT_EQ(parse_scroll_target(" Answer ").value(), "answer");
    EXPECT_EQ(parse_scroll_target("footer").error(),
              "\"footer\" does not scroll: use one of navigation, home, model, answer, inputs, explanation");

    // The words up and down stand for fixed steps of 300 points; negative amounts scroll up.
    EXPECT_EQ(parse_scroll_amount("UP").value(), ScrollAmount{ScrollAmount::By{-300}});
    EXPECT_EQ(parse_scroll_amount("down").value(), ScrollAmount{ScrollAmount::By{300}});
    EXPECT_EQ(parse_scroll_amount("top").value(), ScrollAmount{ScrollAmount::Top{}});
    EXPECT_EQ(parse_scroll_amount("end").value(), ScrollAmount{ScrollAmount::Bottom{}});
    EXPECT_EQ(parse_scroll_amount("-120.5").value(), ScrollAmount{ScrollAmount::By{-120.5f}});
    EXPECT_EQ(parse_scroll_amount("").error(), "\"\": give points (positive scrolls down), top or bottom");
    EXPECT_EQ(parse_scroll_amount("Inf").error(),
              "\"inf\": give points (positive scrolls down), top or bottom");
}

TEST(ParseItemRef, NumbersAndTitles) {
    EXPECT_EQ(parse_item_ref("2").value(), ItemRef{ItemRef::Index{2}});
    EXPECT_EQ(parse_item_ref(" +2 ").value(), ItemRef{ItemRef::Index{2}});
    EXPECT_EQ(parse_item_ref("low pass").value(), ItemRef{ItemRef::Title{"low pass"}});
    // Anything that is not an unsigned whole number fitting 64 bits is taken as a title; the last
    // entry is 2^64, one too large.
    for (const char *title : {"-1", "2.5", "18446744073709551616"}) {
        SCOPED_TRACE(title);
        EXPECT_EQ(parse_item_ref(title).value(), ItemRef{ItemRef::Title{title}});
    }
    // 2^64 - 1 is the largest index. The u suffix is needed because the literal exceeds the signed
    // 64-bit range.
    EXPECT_EQ(parse_item_ref("18446744073709551615").value(), ItemRef{ItemRef::Index{18446744073709551615u}});
    // Zero is read as a number and refused, so it does not fall back to a title. Indexes stay
    // 1-based as typed.
    EXPECT_EQ(parse_item_ref("0").error(), "numbers count from 1");
    EXPECT_EQ(parse_item_ref("  ").error(), "give a number (from 1) or words of a title");
}

} // namespace
} // namespace kolvane
