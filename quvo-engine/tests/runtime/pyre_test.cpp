// The re module as the runtime sees it: Pattern and Match values, character positions, findall, split,
// sub, match methods, argument checks and the per-thread pattern cache.
#include "runtime/pyre.hpp"
#include <quvo/runtime.hpp>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace quvo {
namespace {

// Gives a value's repr or an error's text, so one expected string in a table can stand for either
// outcome. A str shows its quotes: abc becomes 'abc'.
std::string show(const PyResult &r) {
    return r ? value_repr(*r) : r.error().debug_text();
}

Value str(std::string_view s) {
    return value_str_new(s);
}

// A pattern that fails to compile marks the test as failed but does not stop it; the caller then
// goes on with None.
Value compiled(std::string_view pattern) {
    auto p = re_compile(pattern);
    EXPECT_TRUE(p.has_value()) << pattern;
    return p ? *p : Value::none();
}

// Calls a Pattern method with the pattern text compiled first.
std::string call(std::string_view pattern, std::string_view method, std::vector<Value> args) {
    // A compile error comes back as text in the same form as a method's error, so rows can expect
    // it too.
    auto p = re_compile(pattern);
    if (!p)
        return p.error().debug_text();
    return show(pattern_method(*p, method, args));
}

// search, match and fullmatch from a character position; text before the position stays visible.
TEST(RePatternCall, FromPosition) {
    struct Row {
        const char *pattern;
        const char *op;
        const char *text;
        std::int64_t pos;
        const char *expected;
    };
    // Positions and spans count characters, not bytes: in "ét€!" the € is at 2, though its first
    // byte is at 3. A negative position acts as 0, and 99 on "abc" acts as 3, where only an empty
    // match is left. ^ and \A stay tied to the real start of the text, so "^b" from 1 in "ab"
    // finds nothing. $ also matches before one final newline, but not before two.
    const Row rows[] = {
        {"b", "search", "abc", 2, "None"},
        {"b", "match", "abc", 1, "<re.Match object; span=(1, 2), match='b'>"},
        {"b", "fullmatch", "abc", 1, "None"},
        {"bc", "fullmatch", "abc", 1, "<re.Match object; span=(1, 3), match='bc'>"},
        {"b", "search", "abc", -5, "<re.Match object; span=(1, 2), match='b'>"},
        {"a", "match", "abc", -5, "<re.Match object; span=(0, 1), match='a'>"},
        {"", "search", "abc", 99, "<re.Match object; span=(3, 3), match=''>"},
        {"c", "search", "abc", 99, "None"},
        {"a|b", "fullmatch", "ab", 0, "None"},
        {"a$", "search", "a\n", 0, "<re.Match object; span=(0, 1), match='a'>"},
        {"a$", "search", "a\n\n", 0, "None"},
        {"t\xe2\x82\xac", "search", "\xc3\xa9t\xe2\x82\xac!", 0,
         "<re.Match object; span=(1, 3), match='t\xe2\x82\xac'>"},
        {"\xe2\x82\xac", "match", "\xc3\xa9t\xe2\x82\xac!", 2,
         "<re.Match object; span=(2, 3), match='\xe2\x82\xac'>"},
        {"(?<=t)\xe2\x82\xac", "match", "\xc3\xa9t\xe2\x82\xac!", 2,
         "<re.Match object; span=(2, 3), match='\xe2\x82\xac'>"},
        {"^b", "search", "ab", 1, "None"},
        {"\\Ab", "match", "ab", 1, "None"},
        // \K moves the reported start: match and fullmatch from a position then find nothing.
        {"a\\Kb", "match", "xab", 1, "None"},
        {"a\\Kb", "fullmatch", "xab", 1, "None"},
        {"a\\Kb", "search", "xab", 1, "<re.Match object; span=(2, 3), match='b'>"},
        {"(?x) b # to the end", "match", "bc", 0, "<re.Match object; span=(0, 1), match='b'>"},
        {"(?x) b # to the end", "fullmatch", "abc", 1, "None"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.pattern) + " " + row.op + " " + row.text);
        EXPECT_EQ(call(row.pattern, row.op, {str(row.text), Value::integer(row.pos)}), row.expected);
    }
}

// findall: positions, groups, and the empty matches around earlier matches.
TEST(ReFindall, Items) {
    struct Row {
        const char *pattern;
        const char *text;
        std::int64_t pos;
        const char *expected;
    };
    // Without groups an item is the whole match, with one group that group's text, with several a
    // tuple; a group that took no part gives ''. So "(a)(x)?" on "aba" gives ('a', '') twice. A
    // start of -3 acts as 0. A start of 9 on "a b" acts as 3, the end, where \w* still finds one
    // empty match.
    const Row rows[] = {
        {"\\w*", "a b", 0, "['a', 'b']"},
        {"\\w*", "a b", 1, "['', 'b', '']"},
        {"a(b)?", "ab a", 0, "['b', '']"},
        {"(a)(x)?", "aba", 0, "[('a', ''), ('a', '')]"},
        {"\\d+", "x12y345", 0, "['12', '345']"},
        {"\\d+", "x12y345", 3, "['345']"},
        {"z", "abc", 0, "[]"},
        {"\\w*", "a b", -3, "['a', 'b']"},
        {"\\w*", "a b", 9, "['']"},
        {"\xc3\xa9*", "\xc3\xa9x\xc3\xa9", 1, "['', '\xc3\xa9', '']"},
        // Unicode-aware classes and case folding.
        {"\\d+", "x\xd9\xa1\xd9\xa2-7y", 0, "['\xd9\xa1\xd9\xa2', '7']"},
        {"\\b\\w+\\b", "\xc3\xa9t\xc3\xa9, ok!", 0, "['\xc3\xa9t\xc3\xa9', 'ok']"},
        {"(?i)\xc3\xa9+", "\xc3\x89\xc3\xa9-E", 0, "['\xc3\x89\xc3\xa9']"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.pattern) + " on " + row.text);
        EXPECT_EQ(call(row.pattern, "findall", {str(row.text), Value::integer(row.pos)}), row.expected);
    }
}

TEST(ReSplit, Pieces) {
    struct Row {
        const char *pattern;
        const char *text;
        std::int64_t maxsplit;
        const char *expected;
    };
    // Text captured by groups goes between the pieces, and a group that took no part gives None
    // here, where findall gives ''. A maxsplit of 0 or -1 sets no limit. "x*" on "axb" matches
    // empty at 0, "x" at 1 and empty at 3, which cuts out '', 'a', 'b' and ''; the empty match at
    // 2, right after the "x", does not split.
    const Row rows[] = {
        {",", "a,b,,c", 0, "['a', 'b', '', 'c']"},
        {"(,)", "a,b,,c", 0, "['a', ',', 'b', ',', '', ',', 'c']"},
        {",", "a,b,,c", 1, "['a', 'b,,c']"},
        {",", "a,b,,c", -1, "['a', 'b', '', 'c']"},
        {"(,)|(;)", "a,b;c", 0, "['a', ',', None, 'b', None, ';', 'c']"},
        {",", "abc", 0, "['abc']"},
        {"x*", "axb", 0, "['', 'a', 'b', '']"},
        {"\\s*;\\s*", "x ; y;z", 0, "['x', 'y', 'z']"},
        {"(,)", "a,b,c", 1, "['a', ',', 'b,c']"},
        {"\\s+", "x\xc2\xa0y\xe2\x80\x83z", 0, "['x', 'y', 'z']"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.pattern) + " on " + row.text);
        EXPECT_EQ(call(row.pattern, "split", {str(row.text), Value::integer(row.maxsplit)}), row.expected);
    }
}

// sub with templates: groups, escapes, and errors only when something matched.
TEST(ReSub, Templates) {
    struct Row {
        const char *pattern;
        const char *tmpl;
        const char *text;
        const char *expected;
    };
    // A backslash before an unknown letter is an error, but before a dot or at the end of the
    // template it is kept. The repr doubles a backslash and the C++ literal doubles it again, so
    // four in a row here stand for one in the result. "x*" on "abxd" replaces the empty matches at
    // 0, 1 and 4 and the "x" at 2, but not the empty match at 3 right after it, hence '-a-b-d-'.
    const Row rows[] = {
        {"b+", "[\\g<0>]", "abbcb", "'a[bb]c[b]'"},
        {"b+", "[\\0]", "abbcb", "'a[bb]c[b]'"},
        {"(a)|b", "<\\1>", "ab", "'<a><>'"},
        {"b", "\\.", "abc", "'a\\\\.c'"},
        {"b", "x\\", "abc", "'ax\\\\c'"},
        {"(?P<w>\\w+)=(?P<v>\\d)", "\\g<v>:\\g<w>", "k=1 j=2", "'1:k 2:j'"},
        {"b", "\\x", "abc", "Other(\"re.error: bad escape \\\\x\")"},
        {"b", "\\q", "abc", "Other(\"re.error: bad escape \\\\q\")"},
        {"b", "\\2", "abc", "Other(\"re.error: invalid group reference 2\")"},
        {"z", "\\q", "abc", "'abc'"},
        {"x*", "-", "abxd", "'-a-b-d-'"},
        {"\xc3\xa9", "e", "\xc3\xa9t\xc3\xa9", "'ete'"},
        {"(?P<a>x)|y", "<\\g<a>>", "xy", "'<x><>'"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.pattern) + " / " + row.tmpl);
        // The replacement comes before the text, as in Python's own sub.
        EXPECT_EQ(call(row.pattern, "sub", {str(row.tmpl), str(row.text)}), row.expected);
    }
}

TEST(ReSub, Callables) {
    // sub calls the function with the Match as its argument. An integer result is written out as
    // text: "éé" is four bytes, so it is replaced by 4.
    auto length = value_function_new([](std::span<const Value> args) -> PyResult {
        auto g = match_method(args[0], "group", {});
        if (!g)
            return g;
        return Value::integer(static_cast<std::int64_t>(g->str().size()));
    });
    EXPECT_EQ(call("\xc3\xa9+", "sub", {length, str("x\xc3\xa9\xc3\xa9y\xc3\xa9")}),
              "'x4y2'"); // byte lengths
    auto echo = value_function_new(
        [](std::span<const Value> args) -> PyResult { return match_method(args[0], "group", {}); });
    EXPECT_EQ(call("\\d", "sub", {echo, str("a1b2")}), "'a1b2'");
    // An error from the function becomes the result of the whole sub. With no digit in the text
    // the function is not called, so "ab" comes back unchanged.
    auto failing =
        value_function_new([](std::span<const Value>) -> PyResult { return fail(PyError::zero_division()); });
    EXPECT_EQ(call("\\d", "sub", {failing, str("a1")}), "ZeroDivision");
    EXPECT_EQ(call("\\d", "sub", {failing, str("ab")}), "'ab'");
    // The type of the replacement is checked only once something matched, just like a bad
    // template.
    EXPECT_EQ(call("\\d", "sub", {Value::integer(3), str("a1")}),
              "Type(\"repl must be a str or a function\")");
    EXPECT_EQ(call("\\d", "sub", {Value::integer(3), str("ab")}), "'ab'");
    auto nothing = value_function_new([](std::span<const Value>) -> PyResult { return Value::none(); });
    // None is written out as the text None, not as an empty string.
    EXPECT_EQ(call("\\d", "sub", {nothing, str("a1")}), "'aNone'");
}

// Match methods, group keys and their failures.
TEST(ReMatch, Methods) {
    // Group 1, also named x, holds the €. Group 2 takes no part in the match, so the rows below
    // can ask for an absent group.
    auto p = compiled("(?P<x>\xe2\x82\xac)(y)?");
    auto m = re_pattern_call(p.body_as<CompiledPattern>(), "search", str("\xc3\xa9t\xe2\x82\xac!"), 0);
    // The rows below dereference m, so the test must stop here if the search failed or gave None.
    ASSERT_TRUE(m && m->is(ValueKind::Match));
    struct Row {
        const char *name;
        const char *method;
        std::vector<Value> args;
        const char *expected;
    };
    // Group keys are integers from 0 to 2 or a name; float and bool keys are refused with Index
    // even where they equal 1. With several keys one bad key fails the whole call. An absent group
    // is None in group and groups and (-1, -1) in span, and the argument of groups replaces only
    // absent ones. groupdict lists named groups only, so group 2 is missing from it.
    const Row rows[] = {
        {"group 0", "group", {}, "'\xe2\x82\xac'"},
        {"group by name", "group", {str("x")}, "'\xe2\x82\xac'"},
        {"absent group", "group", {Value::integer(2)}, "None"},
        {"several groups",
         "group",
         {Value::integer(0), Value::integer(1), Value::integer(2)},
         "('\xe2\x82\xac', '\xe2\x82\xac', None)"},
        {"first failure", "group", {Value::integer(0), str("nope"), Value::integer(9)}, "Index"},
        {"unknown name", "group", {str("nope")}, "Index"},
        {"number too large", "group", {Value::integer(5)}, "Index"},
        {"negative number", "group", {Value::integer(-1)}, "Index"},
        {"float key", "group", {Value::floating(1.0)}, "Index"},
        {"bool key", "group", {Value::boolean(true)}, "Index"},
        {"groups", "groups", {}, "('\xe2\x82\xac', None)"},
        {"groups default", "groups", {str("-")}, "('\xe2\x82\xac', '-')"},
        {"groupdict", "groupdict", {}, "{'x': '\xe2\x82\xac'}"},
        {"span", "span", {}, "(2, 3)"},
        {"start by name", "start", {str("x")}, "2"},
        {"end", "end", {Value::integer(1)}, "3"},
        {"span of absent", "span", {Value::integer(2)}, "(-1, -1)"},
        {"span bad key", "span", {Value::integer(3)}, "Index"},
        {"unknown method", "expand", {}, "Unsupported(\"Match.expand\")"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(show(match_method(*m, row.method, row.args)), row.expected);
    }
    // The direct lookup with one key must agree with the "group by name" row above.
    EXPECT_EQ(show(match_group(m->body_as<MatchData>(), str("x"))), "'\xe2\x82\xac'");
}

// The subject of a match is the searched text itself.
TEST(ReMatch, SharesSubject) {
    Value text = str("hello");
    auto m = pattern_method(compiled("l+"), "search", std::vector<Value>{text});
    ASSERT_TRUE(m && m->is(ValueKind::Match));
    // same_body asks whether both values share one body, which equal text alone would not prove. A
    // copy of the text in each match would fail here.
    EXPECT_TRUE(m->body_as<MatchData>().subject.same_body(text));
}

TEST(RePatternMethod, ArgumentChecks) {
    struct Row {
        const char *name;
        const char *method;
        std::vector<Value> args;
        const char *expected;
    };
    // Each row runs on the pattern "b". Missing arguments are reported under the method's name. A
    // position past 64 bits is refused instead of being moved to the end, and None does not stand
    // for the default. A bool counts as an integer, so true starts the search at 1, where the "b"
    // is.
    const Row rows[] = {
        {"search without text", "search", {}, "Type(\"search()\")"},
        {"sub with one argument", "sub", {str("x")}, "Type(\"sub()\")"},
        {"text not a str", "search", {Value::integer(5)}, "Type(\"a str is required\")"},
        {"sub text not a str", "sub", {str("x"), Value::integer(5)}, "Type(\"a str is required\")"},
        {"bigint position",
         "search",
         {str("ab"), int_normalize(mpz_class("100000000000000000000"))},
         "Unsupported(\"an integer beyond 64 bits\")"},
        {"None position", "match", {str("ab"), Value::none()}, "Type(\"an integer is required\")"},
        {"bool position",
         "search",
         {str("ab"), Value::boolean(true)},
         "<re.Match object; span=(1, 2), match='b'>"},
        {"unknown method", "finditer", {str("ab")}, "Unsupported(\"re.finditer\")"},
        {"findall without text", "findall", {}, "Type(\"findall()\")"},
        {"split none maxsplit", "split", {str("ab"), Value::none()}, "Type(\"an integer is required\")"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(call("b", row.method, row.args), row.expected);
    }
}

TEST(ReCall, ModuleFunctions) {
    struct Row {
        const char *name;
        std::vector<Value> args;
        const char *expected;
    };
    // The first argument is the pattern text and the rest go on in the order the Pattern method
    // takes them, so the 1 after findall's text is its start position. Flags are written inside
    // the pattern, as (?m) is here.
    const Row rows[] = {
        {"compile", {str("a$")}, "re.compile('a$')"},
        {"search", {str("b"), str("abc")}, "<re.Match object; span=(1, 2), match='b'>"},
        {"findall", {str("\\w*"), str("a b"), Value::integer(1)}, "['', 'b', '']"},
        {"findall", {str("(?m)^\\w$"), str("a\nb\nc")}, "['a', 'b', 'c']"},
        {"sub", {str("\\d"), str("#"), str("a1b22")}, "'a#b##'"},
        {"split", {str(","), str("a,b")}, "['a', 'b']"},
        {"compile", {}, "Type(\"compile()\")"},
        {"compile", {Value::integer(1)}, "Type(\"a str is required\")"},
        {"compile", {str("(")}, "Other(\"re.error: missing closing parenthesis\")"},
        {"compile", {str("a\\")}, "Other(\"re.error: bad escape (end of pattern)\")"},
        {"escape", {str("a")}, "Unsupported(\"re.escape\")"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(show(re_call(row.name, row.args)), row.expected);
    }
}

TEST(ReRepr, PatternAndMatch) {
    // The quotes switch to double ones because the text holds a single quote.
    EXPECT_EQ(value_repr(compiled("it's")), "re.compile(\"it's\")");
    // The pattern is a backslash and an n, which the engine reads as a newline. The span (1, 2)
    // counts é as one character, and the repr shows the newline escaped.
    auto m = re_call("search", std::vector<Value>{str("\\n"), str("\xc3\xa9\n")});
    EXPECT_EQ(show(m), "<re.Match object; span=(1, 2), match='\\n'>");
}

// One pattern text compiles once per thread; failures are not kept.
TEST(ReCache, PerThread) {
    Value a = compiled("x+y");
    Value b = compiled("x+y");
    EXPECT_TRUE(a.same_body(b));
    // Starts as true so that the check below passes only if the thread really ran and compared.
    // The join comes before the read, so there is no race on it.
    bool other_thread_same = true;
    std::thread t([&] {
        Value c = compiled("x+y");
        other_thread_same = c.same_body(a);
    });
    t.join();
    EXPECT_FALSE(other_thread_same);
    EXPECT_FALSE(re_compile("(").has_value());
    // The second try must fail as the first did; a failure remembered as a pattern would show up
    // here.
    EXPECT_FALSE(re_compile("(").has_value());
}

// Compiling many distinct patterns keeps the cache at its cap; the least recently used pattern goes,
// one in use stays.
TEST(ReCache, LeastRecentlyUsedGoes) {
    // A new thread starts with an empty cache of its own, so patterns from other tests cannot
    // change the counts.
    std::thread t([] {
        // Both values stay held to the end, so their bodies outlive eviction from the cache and
        // the comparisons below cannot be fooled by reused memory.
        Value first = compiled("first");
        Value kept = compiled("kept");
        for (int i = 0; i < 10000; ++i) {
            compiled("p" + std::to_string(i));
            // Between two uses of "kept" only 100 other patterns are compiled, far below the cap
            // of 512, so it never becomes the oldest entry. "first" is not used again and falls
            // out.
            if (i % 100 == 0)
                compiled("kept");
        }
        // 10002 distinct patterns were compiled, so the cache must sit exactly at its cap.
        EXPECT_EQ(re_cache_size(), 512u);
        EXPECT_TRUE(compiled("kept").same_body(kept));
        // This lookup compiles "first" anew, which gives a body other than the one still held.
        EXPECT_FALSE(compiled("first").same_body(first));
        EXPECT_EQ(call("k(e)pt", "findall", {str("kept")}), "['e']"); // evicted patterns still work
    });
    t.join();
}

// A match list past the runtime's size bound fails with Overflow, as repetition does; a split that
// stops early needs only its first matches.
TEST(ReLimits, ResultSize) {
    // Each match of forty groups takes 40 characters, so findall would build 75,000 tuples of 40
    // items, 3 million strings in all.
    const std::string text(3'000'000, 'a');
    std::string forty_groups;
    for (int g = 0; g < 40; ++g)
        forty_groups += "(.)";
    EXPECT_EQ(call(forty_groups, "findall", {str(text)}), "Overflow");
    EXPECT_EQ(call(forty_groups, "findall", {str(text), Value::integer(1)}), "Overflow");
    EXPECT_EQ(call(forty_groups, "split", {str(text), Value::integer(0)}), "Overflow");
    // With a maxsplit of 2 only the first two letters are matched. Each leaves an empty piece
    // before it, and the rest of the text from index 2 is the last piece.
    EXPECT_EQ(call("a", "split", {str(text), Value::integer(2)}), "['', '', '" + text.substr(2) + "']");
    // The 3000 items are 1000 letters and two quotes each, with 2999 separators of two characters
    // and the two brackets: 3,012,000 characters.
    EXPECT_EQ(call("a{1000}", "findall", {str(text)}).size(), 3000u * 1002 + 2999 * 2 + 2);
}

// A pattern that backtracks without end stops at the engine's limit.
TEST(ReLimits, Backtracking) {
    // The nested stars can divide a run of 30 letters in a vast number of ways, and each is a path
    // to try before the engine may give up.
    std::string as(30, 'a');
    EXPECT_EQ(call("(a*)*b", "search", {str(as)}), "None");
    // The text now holds a b, but the c keeps it apart from the run, so no match can start in the
    // run. The search must end with an error, not with None, which would claim that nothing
    // matches.
    EXPECT_EQ(call("(a*)*b", "search", {str(as + "cb")}), "Other(\"re.error: match limit exceeded\")");
    // sub and findall must pass the limit error on rather than return the text unchanged or an
    // empty list.
    EXPECT_EQ(call("(a*)*b", "sub", {str("x"), str(as + "cb")}), "Other(\"re.error: match limit exceeded\")");
    EXPECT_EQ(call("(a*)*b", "findall", {str(as + "cb")}), "Other(\"re.error: match limit exceeded\")");
}

} // namespace
} // namespace quvo
