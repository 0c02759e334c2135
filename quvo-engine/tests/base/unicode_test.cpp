// Case mapping and properties against Python 3.11's str methods; expected values from python3.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <quvo/unicode.hpp>

namespace uc = quvo::unicode;

namespace {

// Each case mapping on texts that exercise special casing (one code point to several), the final
// sigma with case-ignorable code points around it, title-case letters and word starts.
TEST(UnicodeCase, MatchesPythonStrMethods) {
    // Rows are filled by position and the six results share one type, so a swapped pair still
    // compiles and shows up only as a failed expectation. Keep new rows in the order upper, lower,
    // title, capitalize, swapcase, casefold.
    struct Row {
        const char* name;
        std::string_view input;
        std::string_view upper, lower, title, capitalize, swapcase, casefold;
    };
    const Row rows[] = {
        {"sharp s", "ß", "SS", "ß", "Ss", "Ss", "SS", "ss"},
        {"word-final sigma", "ΣΑΣ", "ΣΑΣ", "σας", "Σας", "Σας", "σας", "σασ"},
        {"sigma before punctuation", "ΟΔΟΣ ΟΔΟΣ.", "ΟΔΟΣ ΟΔΟΣ.", "οδος οδος.", "Οδος Οδος.", "Οδος οδος.",
         "οδος οδος.", "οδοσ οδοσ."},
        {"lone sigma is not final", "Σ", "Σ", "σ", "Σ", "Σ", "σ", "σ"},
        {"sigma before combining accent", "aΣ\u0301 b", "AΣ\u0301 B", "aς\u0301 b", "Aς\u0301 B", "Aς\u0301 b",
         "Aς\u0301 B", "aσ\u0301 b"},
        {"soft hyphen is skipped", "ΑΣ\u00adΑ", "ΑΣ\u00adΑ", "ασ\u00adα", "Ασ\u00adΑ", "Ασ\u00adα", "ασ\u00adα",
         "ασ\u00adα"},
        {"ligature", "ﬁ", "FI", "ﬁ", "Fi", "Fi", "FI", "fi"},
        {"dotted capital I", "İ", "İ", "i̇", "İ", "İ", "i̇", "i̇"},
        {"title-case digraph", "ǅ", "Ǆ", "ǆ", "ǅ", "ǅ", "ǅ", "ǆ"},
        {"apostrophe starts a word", "they're bill's", "THEY'RE BILL'S", "they're bill's", "They'Re Bill'S",
         "They're bill's", "THEY'RE BILL'S", "they're bill's"},
        {"ascii words", "hello wORLD", "HELLO WORLD", "hello world", "Hello World", "Hello world", "HELLO World",
         "hello world"},
        {"n with apostrophe", "ŉ", "ʼN", "ŉ", "ʼN", "ʼN", "ʼN", "ʼn"},
        {"alpha with ypogegrammeni", "ᾳ", "ΑΙ", "ᾳ", "ᾼ", "ᾼ", "ΑΙ", "αι"},
        {"empty", "", "", "", "", "", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(uc::upper(row.input), row.upper);
        EXPECT_EQ(uc::lower(row.input), row.lower);
        // Title case is not upper case of the first letter: ß gives "Ss" where upper gives "SS",
        // and ᾳ gives the single code point ᾼ where upper gives the two letters ΑΙ.
        EXPECT_EQ(uc::title(row.input), row.title);
        EXPECT_EQ(uc::capitalize(row.input), row.capitalize);
        // Swapping twice need not restore the text, since ß becomes "SS" and that would become
        // "ss". The digraph ǅ is neither upper nor lower case and stays as it is.
        EXPECT_EQ(uc::swapcase(row.input), row.swapcase);
        EXPECT_EQ(uc::casefold(row.input), row.casefold);
    }
}

// Each predicate on code points chosen at the edges of Python's definitions: numeric types,
// white space by bidirectional class, the separators that are not printable, identifiers.
TEST(UnicodeProperties, MatchPythonPredicates) {
    struct Row {
        const char* name;
        char32_t c;
        const char* category;
        // The three number columns nest: a decimal is also a digit, and a digit is also numeric.
        // Being alphanumeric takes a letter or any of the three, so one half is alphanumeric
        // though it is only numeric.
        bool alpha, alnum, decimal, digit, numeric, space, upper, lower, printable, id_start, id_continue;
    };
    // Superscript two is a digit but not a decimal, and the ideograph for one is a letter and
    // numeric at once. Roman numeral eight is upper case without being alphabetic, because its
    // category is Nl. Among the separators only U+0020 is printable; the no-break space shares its
    // category Zs and is not.
    const Row rows[] = {
        {"a", U'a', "Ll", true, true, false, false, false, false, false, true, true, true, true},
        {"Z", U'Z', "Lu", true, true, false, false, false, false, true, false, true, true, true},
        {"5", U'5', "Nd", false, true, true, true, true, false, false, false, true, false, true},
        {"arabic-indic five", 0x665, "Nd", false, true, true, true, true, false, false, false, true, false, true},
        {"superscript two", 0xB2, "No", false, true, false, true, true, false, false, false, true, false, false},
        {"one half", 0xBD, "No", false, true, false, false, true, false, false, false, true, false, false},
        {"cjk one", 0x4E00, "Lo", true, true, false, false, true, false, false, false, true, true, true},
        {"roman numeral eight", 0x2167, "Nl", false, true, false, false, true, false, true, false, true, true, true},
        {"space", U' ', "Zs", false, false, false, false, false, true, false, false, true, false, false},
        {"file separator", 0x1C, "Cc", false, false, false, false, false, true, false, false, false, false, false},
        {"next line", 0x85, "Cc", false, false, false, false, false, true, false, false, false, false, false},
        {"no-break space", 0xA0, "Zs", false, false, false, false, false, true, false, false, false, false, false},
        {"zero width space", 0x200B, "Cf", false, false, false, false, false, false, false, false, false, false,
         false},
        {"ideographic space", 0x3000, "Zs", false, false, false, false, false, true, false, false, false, false,
         false},
        {"line separator", 0x2028, "Zl", false, false, false, false, false, true, false, false, false, false, false},
        {"title-case digraph", 0x1C5, "Lt", true, true, false, false, false, false, false, false, true, true, true},
        {"soft hyphen", 0xAD, "Cf", false, false, false, false, false, false, false, false, false, false, false},
        {"unassigned", 0xD7FF, "Cn", false, false, false, false, false, false, false, false, false, false, false},
        {"mathematical bold zero", 0x1D7CE, "Nd", false, true, true, true, true, false, false, false, true, false,
         true},
        {"underscore", U'_', "Pc", false, false, false, false, false, false, false, false, true, true, true},
        {"combining acute", 0x301, "Mn", false, false, false, false, false, false, false, false, true, false, true},
        {"replacement character", 0xFFFD, "So", false, false, false, false, false, false, false, false, true, false,
         false},
        {"private use", 0xE000, "Co", false, false, false, false, false, false, false, false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(uc::general_category(row.c), row.category);
        EXPECT_EQ(uc::is_alphabetic(row.c), row.alpha);
        EXPECT_EQ(uc::is_alnum(row.c), row.alnum);
        EXPECT_EQ(uc::is_decimal(row.c), row.decimal);
        EXPECT_EQ(uc::is_digit(row.c), row.digit);
        EXPECT_EQ(uc::is_numeric(row.c), row.numeric);
        EXPECT_EQ(uc::is_space(row.c), row.space);
        EXPECT_EQ(uc::is_upper(row.c), row.upper);
        EXPECT_EQ(uc::is_lower(row.c), row.lower);
        EXPECT_EQ(uc::is_printable(row.c), row.printable);
        EXPECT_EQ(uc::is_identifier_start(row.c), row.id_start);
        EXPECT_EQ(uc::is_identifier_continue(row.c), row.id_continue);
    }
    // Title case and casedness have no column in the table, so they are checked apart. An
    // upper-case letter such as A must not count as title case.
    EXPECT_TRUE(uc::is_titlecase(0x1C5));
    EXPECT_FALSE(uc::is_titlecase(U'A'));
    EXPECT_TRUE(uc::is_cased(0x2B0));  // a modifier letter is cased though neither upper nor lower-case letter
    EXPECT_FALSE(uc::is_cased(U'1'));
}

// Ill-formed UTF-8 is detected and replaced one maximal invalid subpart at a time, as Python's
// decode with errors="replace" does.
TEST(UnicodeUtf8, ValidationAndReplacement) {
    struct Row {
        const char* name;
        std::string_view input;
        bool valid;
        std::string_view replaced;
    };
    // EF BF BD is U+FFFD in UTF-8. E2 82 is the start of a possible sequence and becomes one
    // replacement. ED allows only 80 to 9F as its second byte, so ED A0 80 breaks at once and
    // gives three; F4 90 80 80 gives four the same way. Literals such as "a\x80" "b" are split
    // because a hex escape would otherwise swallow the b.
    const Row rows[] = {
        {"ascii and multibyte", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true,
         "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"lone continuation", "a\x80" "b", false, "a\xEF\xBF\xBD" "b"},
        {"truncated three-byte sequence", "\xE2\x82", false, "\xEF\xBF\xBD"},
        {"overlong slash", "\xC0\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"encoded surrogate", "\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"truncated four-byte then ascii", "\xF0\x9F\x98" "x", false, "\xEF\xBF\xBD" "x"},
        {"byte FF", "\xFF", false, "\xEF\xBF\xBD"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(uc::is_valid_utf8(row.input), row.valid);
        // Valid input must come back unchanged, which is why the first row repeats its input as
        // the expected result.
        EXPECT_EQ(uc::replace_invalid_utf8(row.input), row.replaced);
    }
}

// Decoding, encoding and counting agree; a surrogate or out-of-range value is written as U+FFFD;
// decoding past bad bytes stays in bounds.
TEST(UnicodeUtf8, DecodeEncodeAndOffsets) {
    // One code point of each encoded length, 1, 2, 3 and 4 bytes, so they start at offsets 0, 1, 3
    // and 6 and the text ends at 10.
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a é € 😀
    // decode_at moves this position past what it read; the loop below ends only because each call
    // advances it.
    std::size_t pos = 0;
    std::u32string decoded;
    while (pos < text.size()) decoded += uc::decode_at(text, pos);
    EXPECT_EQ(decoded, U"a\u00e9\u20ac\U0001F600");
    std::string encoded;
    for (char32_t c : decoded) uc::append_utf8(encoded, c);
    EXPECT_EQ(encoded, text);
    EXPECT_EQ(uc::code_point_count(text), 4u);
    EXPECT_EQ(uc::byte_offset(text, 0), 0u);
    EXPECT_EQ(uc::byte_offset(text, 2), 3u);
    EXPECT_EQ(uc::byte_offset(text, 3), 6u);
    // An index past the last code point gives the end of the text: 9 is beyond the four here, so
    // the result is 10.
    EXPECT_EQ(uc::byte_offset(text, 9), text.size());

    std::string replaced;
    // U+D800 is the first surrogate and 0x110000 the first value past the Unicode range; each adds
    // its own three-byte replacement.
    uc::append_utf8(replaced, 0xD800);
    uc::append_utf8(replaced, 0x110000);
    EXPECT_EQ(replaced, "\xEF\xBF\xBD\xEF\xBF\xBD");

    // The lead byte E2 promises three bytes and only two exist. Both are consumed as one bad
    // sequence, so the position stops at 2, the end, and not at 3.
    const std::string bad = "\xE2\x82";
    pos = 0;
    EXPECT_EQ(uc::decode_at(bad, pos), 0xFFFDu);
    EXPECT_EQ(pos, bad.size());
}

}  // namespace
