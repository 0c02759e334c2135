// The byte layer of the re module: translation, compile errors, searches by byte offset, iteration,
// templates.
#include "runtime/pyre.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quvo {
namespace {

// A failed compile is recorded with a non-fatal check and comes back as null, because gtest's
// fatal assertions cannot be used in a function that returns a value. The caller therefore has to
// check the pointer before dereferencing it.
std::unique_ptr<CompiledPattern> build(std::string_view pattern) {
    auto p = re_build(pattern);
    EXPECT_TRUE(p.has_value()) << pattern << ": " << (p ? "" : p.error().message);
    return p ? std::move(*p) : nullptr;
}

// Group 0 of each match as "start-end" byte pairs, or the error message.
std::string spans_text(const PyResultOf<std::vector<ReSpans>> &r) {
    // Returning the message in place of the spans lets one string comparison cover both outcomes,
    // as the backtracking test relies on.
    if (!r)
        return r.error().message;
    std::string out;
    // No matches at all leaves the string empty, which is what the "no match" row expects.
    for (const auto &m : *r) {
        if (!out.empty())
            out += ' ';
        // Group 0 is dereferenced without a check, since a successful match always has an overall
        // span; other groups may be nullopt.
        out += std::to_string(m[0]->first) + "-" + std::to_string(m[0]->second);
    }
    return out;
}

// Python constructs whose meaning differs in PCRE2 are rewritten; everything else is copied.
TEST(ReTranslate, Rewrites) {
    struct Row {
        const char *name;
        const char *pattern;
        const char *expected;
    };
    // A brace stays a repeat only as {n}, {n,}, {n,m} or {,m}, and the last form gains an explicit
    // 0. One space, as in "x{1, 2}", turns both braces into literals. In "x{{2}" the first brace
    // is literal and is itself repeated twice. "\Z" becomes "\z" because PCRE2's own "\Z" also
    // matches before a final newline. The "[" inside a class is escaped so that "[:alpha:]" is not
    // read as a POSIX class.
    const Row rows[] = {
        {"dollar", "a$", "a$"},
        {"dollar in class", "[$]", "[$]"},
        {"backslash Z", "a\\Z", "a\\z"},
        {"backslash Z in class", "[\\Z]", "[\\Z]"},
        {"other escapes", "\\d\\w\\$\\{", "\\d\\w\\$\\{"},
        {"leading close bracket", "[]a]", "[\\]a]"},
        {"negated leading close bracket", "[^]]", "[^\\]]"},
        {"open bracket in class", "[a[b]", "[a\\[b]"},
        {"posix-looking class", "[[:alpha:]]", "[\\[:alpha:]]"},
        {"repeat n", "x{2}", "x{2}"},
        {"repeat n,", "x{2,}", "x{2,}"},
        {"repeat n,m", "x{2,3}", "x{2,3}"},
        {"repeat ,m", "x{,3}", "x{0,3}"},
        {"empty braces", "x{}", "x\\{\\}"},
        {"lone comma", "x{,}", "x\\{,\\}"},
        {"letter", "x{a}", "x\\{a\\}"},
        {"space", "x{1, 2}", "x\\{1, 2\\}"},
        {"no closing brace", "x{", "x\\{"},
        {"no closing brace then repeat", "x{{2}", "x\\{{2}"},
        {"lone closing brace", "a}", "a\\}"},
        {"braces in class", "[{}]", "[{}]"},
        {"non-ASCII escaped", "\\\xc3\xa9$", "\\\xc3\xa9$"},
        {"named group", "(?P<y>\\d+)(?P=y)", "(?P<y>\\d+)(?P=y)"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto t = re_translate(row.pattern);
        // A fatal check here ends the whole test, so the rows after a failed one are not run; the
        // trace names the row that stopped it.
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(*t, row.expected);
    }
}

// Bad patterns fail as "re.error: {}" with a trailing backslash worded by us, the rest by the engine.
TEST(ReBuild, Errors) {
    struct Row {
        const char *name;
        const char *pattern;
        const char *expected;
    };
    // The C++ literal "ab\\" is the three characters a, b and one backslash. In "[a\\" both the
    // class and the escape are unfinished, and the escape is the error that must be reported.
    const Row rows[] = {
        {"trailing backslash", "ab\\", "re.error: bad escape (end of pattern)"},
        {"trailing backslash in class", "[a\\", "re.error: bad escape (end of pattern)"},
        {"lone parenthesis", "(", "re.error: missing closing parenthesis"},
        {"min over max", "x{3,2}", "re.error: numbers out of order in {} quantifier"},
        {"missing group", "(a)\\2", "re.error: reference to non-existent subpattern"},
        {"open class", "[ab", "re.error: missing terminating ] for character class"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto p = re_build(row.pattern);
        ASSERT_FALSE(p.has_value());
        EXPECT_EQ(p.error(), PyError::other(row.expected));
    }
}

// Unnamed groups take numbers too: "b" is 1, the plain (y) is 2 and "a" is 3, while (?:w) gets
// none. The count leaves out group 0, and the source must equal the text that was passed in.
TEST(ReBuild, GroupsAndNames) {
    auto p = build("(?P<b>x)(y)(?P<a>z)(?:w)");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->group_count, 3);
    EXPECT_EQ(p->group_names, (ReGroupNames{{"b", 1}, {"a", 3}}));
    EXPECT_EQ(p->source, "(?P<b>x)(y)(?P<a>z)(?:w)");
}

// Which texts a pattern's full form accepts (Python's fullmatch truth values).
TEST(ReExec, FullFormAccepts) {
    struct Row {
        const char *pattern;
        const char *text;
        bool expected;
    };
    // The full form must cover the entire text, so "x{,3}" accepts "xxx" but not "xxxx".
    // "[[:alpha:]]" is a class holding "[", ":" and letters, followed by a literal "]", which is
    // why it accepts ":]". "a\Z" must refuse "a\n", which shows the rewrite to "\z" taking effect
    // at match time.
    const Row rows[] = {
        {"x{,3}", "", true},
        {"x{,3}", "xxx", true},
        {"x{,3}", "xxxx", false},
        {"x{}", "x{}", true},
        {"x{,}", "x{,}", true},
        {"x{a}", "x{a}", true},
        {"x{1, 2}", "x{1, 2}", true},
        {"x{", "x{", true},
        {"a}", "a}", true},
        {"x{2,}", "xxxxx", true},
        {"x{2,3}", "xxxx", false},
        {"[]a]+", "]a]", true},
        {"[^]]", "]", false},
        {"[^]]", "a", true},
        {"[a[b]+", "a[b", true},
        {"a\\Z", "a\n", false},
        {"[\\]]", "]", true},
        {"[[:alpha:]]", ":]", true},
        // Tails that would swallow a closing wrapper: a verbose comment, an unterminated quote.
        {"(?x) a b # to the end", "ab", true},
        {"(?x) a b # to the end", "abc", false},
        {"\\Qa)", "a)", true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.pattern) + " on " + row.text);
        auto p = build(row.pattern);
        ASSERT_TRUE(p);
        auto r = re_exec(*p, ReForm::Full, row.text, 0);
        // The result has two layers: the outer one is empty when the engine fails, the inner one
        // when the pattern simply does not match. Checking the outer layer first keeps an engine
        // error from passing as "no match".
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->has_value(), row.expected);
    }
}

// "$" matches at the end or before one final newline only; under (?m) before every newline too.
TEST(ReExec, DollarAtEnd) {
    auto multi = build("(?m)^a$");
    ASSERT_TRUE(multi);
    auto line = re_exec(*multi, ReForm::Search, "b\na\nc", 0);
    ASSERT_TRUE(line.has_value());
    EXPECT_TRUE(line->has_value());

    auto p = build("a$");
    ASSERT_TRUE(p);
    struct Row {
        const char *text;
        bool found;
    };
    // In "a\n\n" the position after "a" is followed by two newlines, so it is not before the final
    // one and the search fails. "ba" succeeds because a search may begin at a later byte.
    const Row rows[] = {{"a", true}, {"a\n", true}, {"a\n\n", false}, {"a\nb", false}, {"ba", true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        auto r = re_exec(*p, ReForm::Search, row.text, 0);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->has_value(), row.found);
    }
}

// A later start still lets look-behind and \b see the text before it.
TEST(ReExec, StartKeepsContext) {
    auto p = build("(?<=a)b");
    ASSERT_TRUE(p);
    auto r = re_exec(*p, ReForm::Search, "ab", 1);
    ASSERT_TRUE(r && *r);
    // The span counts from the start of the text, not from the start offset: "b" is at 1-2
    // although the search began at 1.
    EXPECT_EQ(*(**r)[0], (std::pair<std::size_t, std::size_t>{1, 2}));
    // Between "a" and "b" there is no word boundary. If the text were cut at the start offset, "b"
    // would stand first and this would wrongly match.
    auto w = build("\\bb");
    auto r2 = re_exec(*w, ReForm::Search, "ab", 1);
    ASSERT_TRUE(r2.has_value());
    EXPECT_FALSE(r2->has_value());
    // The last argument pins the match to the start offset. In "abab" a "b" sits right at byte 1,
    // whereas in "xab" byte 1 is "a", and the "b" at byte 2 that a plain search would find must
    // not count.
    auto anchored = re_exec(*p, ReForm::Search, "abab", 1, true);
    ASSERT_TRUE(anchored && *anchored);
    auto missed = re_exec(*p, ReForm::Search, "xab", 1, true);
    ASSERT_TRUE(missed.has_value());
    EXPECT_FALSE(missed->has_value());
}

// Groups that did not take part have no span; \d and \w know Unicode.
TEST(ReExec, GroupSpans) {
    auto p = build("(a)|(b)");
    auto r = re_exec(*p, ReForm::Search, "xb", 0);
    ASSERT_TRUE(r && *r);
    // An unused group keeps its slot as nullopt, so an index into the spans is always the group
    // number.
    EXPECT_FALSE((**r)[1].has_value());
    EXPECT_EQ(*(**r)[2], (std::pair<std::size_t, std::size_t>{1, 2}));
    auto u = build("\\w+");
    auto r2 = re_exec(*u, ReForm::Search, " \xc3\xa9t\xc3\xa9 ", 0); // " été "
    ASSERT_TRUE(r2 && *r2);
    // Each "é" takes two bytes, so the word covers 2 + 1 + 2 = 5 bytes starting after the space.
    EXPECT_EQ(*(**r2)[0], (std::pair<std::size_t, std::size_t>{1, 6}));
}

// The match iteration drops an empty match right after the previous one; the from-a-position loop keeps it.
TEST(ReIterate, EmptyMatches) {
    struct Row {
        const char *name;
        const char *pattern;
        const char *text;
        std::size_t start; // SIZE_MAX: the match iteration over the whole text
        const char *expected;
    };
    // With "x*" on "axxb", the empty match at 3 touches the end of 1-3 and is dropped, leaving
    // 0-0, 1-3 and 4-4. The loop from 1 with "\w*" on "a b" keeps 3-3 right after 2-3. After an
    // empty match the scan moves by a whole character, so "éx" gives 0-0, 2-2, 3-3 and never 1-1.
    // A start equal to the text length is valid and can still yield an empty match.
    const Row rows[] = {
        {"word star from 0", "\\w*", "a b", SIZE_MAX, "0-1 2-3"},
        {"word star from 1", "\\w*", "a b", 1, "1-1 2-3 3-3"},
        {"empty pattern", "", "ab", SIZE_MAX, "0-0 1-1 2-2"},
        {"empty pattern non-ASCII", "", "\xc3\xa9x", SIZE_MAX, "0-0 2-2 3-3"},
        {"x star", "x*", "axxb", SIZE_MAX, "0-0 1-3 4-4"},
        {"commas", ",", "a,b,,c", SIZE_MAX, "1-2 3-4 4-5"},
        {"no match", "z", "abc", SIZE_MAX, ""},
        {"empty text", "a*", "", SIZE_MAX, "0-0"},
        {"from the end", "a*", "aa", 2, "2-2"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto p = build(row.pattern);
        ASSERT_TRUE(p);
        auto r = row.start == SIZE_MAX ? regex_captures_all(*p, row.text)
                                       : re_matches_from(*p, row.text, row.start);
        EXPECT_EQ(spans_text(r), row.expected);
    }
}

// Catastrophic backtracking ends with the engine's limit error instead of running on.
TEST(ReIterate, BacktrackingLimit) {
    auto p = build("(a*)*b");
    std::string text(30, 'a');
    auto quick = re_exec(*p, ReForm::Search, text, 0); // no "b" at all: the engine answers at once
    ASSERT_TRUE(quick.has_value());
    EXPECT_FALSE(quick->has_value());
    // The added "b" defeats the quick answer, while the "c" keeps the run of 30 "a"s from reaching
    // it. The engine then tries the many ways of splitting that run between the two nested stars
    // until it hits the limit.
    auto r = re_exec(*p, ReForm::Search, text + "cb", 0);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error(), PyError::other("re.error: match limit exceeded"));
    // The iteration must pass the error on as well, rather than return an empty or partial list.
    EXPECT_EQ(spans_text(regex_captures_all(*p, text + "cb")), "re.error: match limit exceeded");
}

TEST(ReTemplate, Expand) {
    // Pattern (a)(x)?(?P<n>b) on "zab": groups 1 "a", 2 absent, 3 "b".
    const std::string subject = "zab";
    // The spans are written by hand and no pattern is run, so this exercises template expansion
    // alone. The index is the group number, and ends are exclusive: 1-3 is "ab".
    const ReSpans spans = {std::pair<std::size_t, std::size_t>{1, 3},
                           std::pair<std::size_t, std::size_t>{1, 2}, std::nullopt,
                           std::pair<std::size_t, std::size_t>{2, 3}};
    const ReGroupNames names = {{"n", 3}};
    struct Row {
        const char *name;
        const char *tmpl;
        const char *expected; // text, or the error message
    };
    // "\10" is read as group 10, not as group 1 followed by "0". Inside "\g<...>" a plus sign and
    // leading zeros are accepted; 4 is a number past the last group, but 20 digits overflow 64
    // bits and are reported as an unknown name. The character after "\g" is skipped whole whatever
    // it is, so the two-byte "é" works as an opener; its literal is split because "\xa91" would be
    // read as one hex escape. A trailing backslash is kept here, though it is an error in a
    // pattern.
    const Row rows[] = {
        {"plain", "x-y", "x-y"},
        {"whole match", "[\\0]", "[ab]"},
        {"g zero", "[\\g<0>]", "[ab]"},
        {"numbered", "\\1\\3", "ab"},
        {"two digits", "\\10", "re.error: invalid group reference 10"},
        {"absent group", "<\\2>", "<>"},
        {"by name", "\\g<n>", "b"},
        {"plus number", "\\g<+1>", "a"},
        {"leading zeros", "\\g<003>", "b"},
        {"too large number", "\\g<4>", "re.error: invalid group reference 4"},
        {"number beyond 64 bits", "\\g<99999999999999999999>",
         "re.error: unknown group name '99999999999999999999'"},
        {"unknown name", "\\g<zz>", "re.error: unknown group name 'zz'"},
        {"empty name", "\\g<>", "re.error: unknown group name ''"},
        {"minus", "\\g<->", "re.error: unknown group name '-'"},
        {"missing close", "\\g<1", "re.error: missing >"},
        {"no name room", "\\g>", "re.error: missing group name"},
        {"wide opener",
         "\\g\xc3\xa9"
         "1>",
         "a"},
        {"double backslash", "a\\\\b", "a\\b"},
        {"controls", "\\a\\f\\n\\r\\t\\v", "\a\f\n\r\t\v"},
        {"escaped dot", "\\.", "\\."},
        {"escaped non-ASCII", "\\\xc3\xa9", "\\\xc3\xa9"},
        {"trailing backslash", "ab\\", "ab\\"},
        {"bad escape q", "\\q", "re.error: bad escape \\q"},
        {"bad escape x", "\\x41", "re.error: bad escape \\x"},
        {"bad escape b", "\\b", "re.error: bad escape \\b"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto r = re_expand_template(row.tmpl, spans, subject, names);
        // Text and error message share one column, so an expansion that succeeds by mistake shows
        // up as a mismatch.
        EXPECT_EQ(r ? *r : r.error().message, row.expected);
    }
}

// Characters and bytes drift apart as wide characters pass: é is 2 bytes, t 1, € 3 and ! 1, so 4
// characters span 7 bytes.
TEST(RePositions, CodePointsAndBytes) {
    const std::string text = "\xc3\xa9t\xe2\x82\xac!"; // "ét€!": bytes 0,2,3,6
    struct Row {
        std::int64_t chars;
        std::size_t bytes;
    };
    // Out-of-range character positions are clamped: -5 gives byte 0 and 99 gives 7, the text's
    // length. Position 4, one past the last character, is valid and gives 7 too.
    const Row to_byte[] = {{-5, 0}, {0, 0}, {1, 2}, {2, 3}, {3, 6}, {4, 7}, {99, 7}};
    for (const auto &row : to_byte) {
        SCOPED_TRACE(row.chars);
        EXPECT_EQ(re_char_to_byte(text, row.chars), row.bytes);
    }
    // The way back is checked only at byte offsets where a character begins and at the end of the
    // text; byte 6 has é, t and € before it, hence 3.
    const Row to_char[] = {{0, 0}, {1, 2}, {2, 3}, {3, 6}, {4, 7}};
    for (const auto &row : to_char) {
        SCOPED_TRACE(row.bytes);
        EXPECT_EQ(re_byte_to_char(text, row.bytes), row.chars);
    }
}

} // namespace
} // namespace quvo
