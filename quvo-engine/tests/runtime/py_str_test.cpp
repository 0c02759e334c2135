/*
 * Checks string methods of the runtime through tables of calls, one table for a group of related
 * methods. A row gives a label, the receiver, the method name, the arguments and the expected
 * outcome as text: a kind name with a printed value, such as Int 2, or an error form that starts
 * with an exclamation mark. The tables go through run_rows to the shared runner, so the tests here
 * hold data and no checks of their own. Non-ASCII receivers and arguments are spelled as UTF-8
 * bytes, while expected texts may hold the characters themselves.
 */
#include "py_ops_test_util.hpp"

#include <gtest/gtest.h>

using namespace quvo;
using namespace quvo::test;

namespace {

using Row = MethodRow;

// The named parameter type is what lets a test pass a bare nested brace list: the outer braces
// build the vector and the inner ones build a Row.
void run_rows(const std::vector<Row> &rows) { run_method_rows(rows); }

// Expected text when an argument must be a str and is not. The inner quotes are part of the
// expectation, because the error form prints its message quoted, and a change of wording in the
// runtime shows up in several tables at once.
const char *const kNeedStr = "!Type(\"a str is required\")";

} // namespace

// Searching counts code points; the start offset is clamped, the end offset never read.
TEST(StrSearch, Table) {
    // In 'aéb' the b sits at byte 3 but at code point 2, so the first row fails if bytes are
    // counted. The literal is split after \xa9 because a hex escape would swallow the following b
    // as another digit. An empty needle matches at every boundary up to the length: start 3 in
    // 'abc' finds 3, start 4 finds nothing, and a count from 0 gives 4. A tuple of prefixes is
    // tried in order and stops at the first match, so ('ab', 1) is True while ('x', 1) reaches the
    // 1 and fails.
    run_rows({
        {"'aéb'.find('b')",
         S("a\xc3\xa9"
           "b"),
         "find",
         {S("b")},
         "Int 2"},
        {"'aéb'.index('x')",
         S("a\xc3\xa9"
           "b"),
         "index",
         {S("x")},
         "!Value(\"substring not found\")"},
        {"'abcabc'.find('c', 3)", S("abcabc"), "find", {S("c"), I(3)}, "Int 5"},
        {"'abc'.find('c', -1)", S("abc"), "find", {S("c"), I(-1)}, "Int 2"},
        {"'abc'.find('', 3)", S("abc"), "find", {S(""), I(3)}, "Int 3"},
        {"'abc'.find('', 4)", S("abc"), "find", {S(""), I(4)}, "Int -1"},
        {"'abc'.index('', 4)", S("abc"), "index", {S(""), I(4)}, "!Value(\"substring not found\")"},
        {"'abc'.count('', 4)", S("abc"), "count", {S(""), I(4)}, "Int 0"},
        {"'abc'.count('')", S("abc"), "count", {S("")}, "Int 4"},
        {"'aéb'.count('', 1)",
         S("a\xc3\xa9"
           "b"),
         "count",
         {S(""), I(1)},
         "Int 3"},
        {"'abc'.find('c', 0, 2)", S("abc"), "find", {S("c"), I(0), I(2)}, "Int 2"},
        {"'abc'.find('a', None)", S("abc"), "find", {S("a"), None()}, "Int 0"},
        {"'abc'.find('b', True)", S("abc"), "find", {S("b"), B(true)}, "Int 1"},
        {"'abc'.find('a', -10)", S("abc"), "find", {S("a"), I(-10)}, "Int 0"},
        {"'aaa'.count('aa')", S("aaa"), "count", {S("aa")}, "Int 1"},
        {"find()", S("abc"), "find", {}, "!Type(\"missing argument\")"},
        {"find(1)", S("abc"), "find", {I(1)}, kNeedStr},
        {"find('a', 2**64)",
         S("abc"),
         "find",
         {S("a"), Pow2(64)},
         "!Unsupported(\"an integer beyond 64 bits\")"},
        {"find('a', 1.5)", S("abc"), "find", {S("a"), F(1.5)}, "!Type(\"an integer is required\")"},
        {"startswith(('x', 'ab'))", S("abc"), "startswith", {T({S("x"), S("ab")})}, "Bool True"},
        {"startswith(('x', 1))", S("abc"), "startswith", {T({S("x"), I(1)})}, kNeedStr},
        {"startswith(('ab', 1))", S("abc"), "startswith", {T({S("ab"), I(1)})}, "Bool True"},
        {"startswith(())", S("abc"), "startswith", {T({})}, "Bool False"},
        {"endswith('bc', 1)", S("abc"), "endswith", {S("bc"), I(1)}, "Bool True"},
        {"startswith('b', 1)", S("abc"), "startswith", {S("b"), I(1)}, "Bool True"},
        {"startswith('a', 5)", S("abc"), "startswith", {S("a"), I(5)}, "Bool False"},
        {"startswith('abcd')", S("abc"), "startswith", {S("abcd")}, "Bool False"},
        {"endswith('')", S("abc"), "endswith", {S("")}, "Bool True"},
        {"startswith()", S("abc"), "startswith", {}, "!Type(\"missing argument\")"},
        {"startswith(1)", S("abc"), "startswith", {I(1)}, kNeedStr},
    });
}

// split, splitlines, replace and join.
TEST(StrSplitJoin, Table) {
    // Without a separator, runs of whitespace divide the text and no empty pieces appear; with
    // one, empty pieces stay, so ''.split(',') gives one empty string. An empty separator cuts at
    // all four boundaries of 'abc' and yields five pieces. For splitlines a lone carriage return
    // is ordinary text, and a final newline adds no extra line. Replacement resumes after the
    // match: 'aaa' becomes 'b' plus the remaining 'a'. With an empty pattern the new text goes in
    // at each boundary, five times for 'abcd'. The argument of join may be any iterable the
    // runtime knows, including a str, but its elements must be texts.
    run_rows({
        {"'  a  b '.split()", S("  a  b "), "split", {}, "List ['a', 'b']"},
        {"''.split()", S(""), "split", {}, "List []"},
        {"split on NBSP and ideographic space",
         S("a\xc2\xa0"
           "b\xe3\x80\x80"),
         "split",
         {},
         "List ['a', 'b']"},
        {"'a b'.split(' ', 0)", S("a b"), "split", {S(" "), I(0)}, "List ['a', 'b']"},
        {"''.split(',')", S(""), "split", {S(",")}, "List ['']"},
        {"'a,,b,'.split(',')", S("a,,b,"), "split", {S(",")}, "List ['a', '', 'b', '']"},
        {"'abc'.split('')", S("abc"), "split", {S("")}, "List ['', 'a', 'b', 'c', '']"},
        {"'a::b'.split('::')", S("a::b"), "split", {S("::")}, "List ['a', 'b']"},
        {"split(None)", S("a b"), "split", {None()}, kNeedStr},
        {"'a\\r\\nb\\n'.splitlines()", S("a\r\nb\n"), "splitlines", {}, "List ['a', 'b']"},
        {"'\\n'.splitlines()", S("\n"), "splitlines", {}, "List ['']"},
        {"'a\\rb'.splitlines()", S("a\rb"), "splitlines", {}, "List ['a\\rb']"},
        {"'a\\r'.splitlines()", S("a\r"), "splitlines", {}, "List ['a\\r']"},
        {"'a\\n\\nb'.splitlines()", S("a\n\nb"), "splitlines", {}, "List ['a', '', 'b']"},
        {"''.splitlines()", S(""), "splitlines", {}, "List []"},
        {"'ab'.replace('', '-')", S("ab"), "replace", {S(""), S("-")}, "Str '-a-b-'"},
        {"'aaa'.replace('aa', 'b')", S("aaa"), "replace", {S("aa"), S("b")}, "Str 'ba'"},
        {"'aéa'.replace('é', '')",
         S("a\xc3\xa9"
           "a"),
         "replace",
         {S("\xc3\xa9"), S("")},
         "Str 'aa'"},
        {"replace('a')", S("ab"), "replace", {S("a")}, "!Type(\"missing argument\")"},
        {"replace huge",
         S("abcd"),
         "replace",
         {S(""), S("xxxxxxxxxxxxxxxx")},
         "Str 'xxxxxxxxxxxxxxxxaxxxxxxxxxxxxxxxxbxxxxxxxxxxxxxxxxcxxxxxxxxxxxxxxxxdxxxxxxxxxxxxxxxx'"},
        {"','.join(['a', 'b'])", S(","), "join", {L({S("a"), S("b")})}, "Str 'a,b'"},
        {"'-'.join('abc')", S("-"), "join", {S("abc")}, "Str 'a-b-c'"},
        {"''.join([])", S(""), "join", {L({})}, "Str ''"},
        {"','.join([1])", S(","), "join", {L({I(1)})}, kNeedStr},
        {"','.join(5)", S(","), "join", {I(5)}, "!Type(\"object is not iterable\")"},
        {"join()", S(","), "join", {}, "!Type(\"join\")"},
    });
}

// Stripping, padding and case mapping.
TEST(StrShape, Table) {
    // The strip argument is a set of characters, so 'yx' also removes 'xy'. With an odd amount of
    // padding, center puts the spare character on the left when the width is odd: width 5 around
    // 'ab' has three to place, two left and one right, while width 6 around 'abc' places one left
    // and two right. Just the first character of a longer fill is used, and an empty fill means a
    // space. A width of 2**40 must come back as an error. zfill inserts zeros after a sign, and
    // title starts a new word after a space but not after a tab.
    run_rows({
        {"'  x \\t'.strip()", S("  x \t"), "strip", {}, "Str 'x'"},
        {"'  x  '.lstrip()", S("  x  "), "lstrip", {}, "Str 'x  '"},
        {"'  x  '.rstrip()", S("  x  "), "rstrip", {}, "Str '  x'"},
        {"'xyaxy'.strip('yx')", S("xyaxy"), "strip", {S("yx")}, "Str 'a'"},
        {"'éaé'.strip('é')",
         S("\xc3\xa9"
           "a\xc3\xa9"),
         "strip",
         {S("\xc3\xa9")},
         "Str 'a'"},
        {"' a '.strip('')", S(" a "), "strip", {S("")}, "Str ' a '"},
        {"strip(None)", S(" a "), "strip", {None()}, kNeedStr},
        {"'abc'.center(6)", S("abc"), "center", {I(6)}, "Str ' abc  '"},
        {"'ab'.center(5)", S("ab"), "center", {I(5)}, "Str '  ab '"},
        {"'ab'.center(5, 'xyz')", S("ab"), "center", {I(5), S("xyz")}, "Str 'xxabx'"},
        {"'ab'.center(5, '')", S("ab"), "center", {I(5), S("")}, "Str '  ab '"},
        {"'ab'.ljust(4, 'é')", S("ab"), "ljust", {I(4), S("\xc3\xa9")}, "Str 'abéé'"},
        {"'é'.rjust(3)", S("\xc3\xa9"), "rjust", {I(3)}, "Str '  é'"},
        {"'abc'.ljust(-1)", S("abc"), "ljust", {I(-1)}, "Str 'abc'"},
        {"center()", S("abc"), "center", {}, "!Type(\"width\")"},
        {"center('5')", S("abc"), "center", {S("5")}, "!Type(\"an integer is required\")"},
        {"center(5, 1)", S("abc"), "center", {I(5), I(1)}, kNeedStr},
        {"'a'.center(2**40)", S("a"), "center", {I(std::int64_t{1} << 40)}, "!Overflow"},
        {"'a'.zfill(2**40)", S("a"), "zfill", {I(std::int64_t{1} << 40)}, "!Overflow"},
        {"'-42'.zfill(5)", S("-42"), "zfill", {I(5)}, "Str '-0042'"},
        {"'+'.zfill(3)", S("+"), "zfill", {I(3)}, "Str '+00'"},
        {"'42'.zfill(1)", S("42"), "zfill", {I(1)}, "Str '42'"},
        {"zfill()", S("42"), "zfill", {}, "!Type(\"zfill\")"},
        {"'ß'.upper()", S("\xc3\x9f"), "upper", {}, "Str 'SS'"},
        {"'ΑΣ'.lower()", S("\xce\x91\xce\xa3"), "lower", {}, "Str 'ας'"},
        {"'ǆemal'.capitalize()",
         S("\xc7\x86"
           "emal"),
         "capitalize",
         {},
         "Str 'Ǆemal'"},
        {"'aBC'.capitalize()", S("aBC"), "capitalize", {}, "Str 'Abc'"},
        {"''.capitalize()", S(""), "capitalize", {}, "Str ''"},
        // The rest is lowered in context: a capital sigma ending a word becomes the final sigma.
        {"'AΣ'.capitalize()", S("A\xce\xa3"), "capitalize", {}, "Str 'A\xcf\x82'"},
        {"'ΣA'.capitalize()",
         S("\xce\xa3"
           "A"),
         "capitalize",
         {},
         "Str '\xce\xa3"
         "a'"},
        {"'xΣ Σ'.capitalize()", S("x\xce\xa3 \xce\xa3"), "capitalize", {}, "Str 'X\xcf\x82 \xcf\x83'"},
        {"'aΣ bΣ'.title()", S("a\xce\xa3 b\xce\xa3"), "title", {}, "Str 'A\xcf\x82 B\xcf\x82'"},
        {"'hello\\tworld'.title()", S("hello\tworld"), "title", {}, "Str 'Hello\\tworld'"},
        {"'hello  wORLD'.title()", S("hello  wORLD"), "title", {}, "Str 'Hello  World'"},
        {"'a'.format()", S("a"), "format", {}, "!Unsupported(\"str.format\")"},
        {"'a'.Upper()", S("a"), "Upper", {}, "!Unsupported(\"str.Upper\")"},
    });
}

// Character-class tests look at every code point.
TEST(StrTests, Table) {
    // Empty text passes isascii but fails the other tests that are tried on it, which need at
    // least one character. For isupper and islower, digits alone fail both, yet they do not spoil
    // 'ABC1' or 'abc1'. Chinese characters have no case and pass both, so the two answers are not
    // opposites. isalpha accepts the Roman numeral sign, whereas isdigit refuses an Arabic-Indic
    // digit.
    run_rows({
        {"''.isascii()", S(""), "isascii", {}, "Bool True"},
        {"'é'.isascii()", S("\xc3\xa9"), "isascii", {}, "Bool False"},
        {"''.isalpha()", S(""), "isalpha", {}, "Bool False"},
        {"'Ⅻ'.isalpha()", S("\xe2\x85\xab"), "isalpha", {}, "Bool True"},
        {"'ab1'.isalpha()", S("ab1"), "isalpha", {}, "Bool False"},
        {"'0123'.isdigit()", S("0123"), "isdigit", {}, "Bool True"},
        {"'٣'.isdigit() (ASCII only)", S("\xd9\xa3"), "isdigit", {}, "Bool False"},
        {"''.isdigit()", S(""), "isdigit", {}, "Bool False"},
        {"'ABC1'.isupper()", S("ABC1"), "isupper", {}, "Bool True"},
        {"'abc1'.islower()", S("abc1"), "islower", {}, "Bool True"},
        {"'123'.isupper()", S("123"), "isupper", {}, "Bool False"},
        {"'123'.islower()", S("123"), "islower", {}, "Bool False"},
        {"'中文'.isupper()", S("\xe4\xb8\xad\xe6\x96\x87"), "isupper", {}, "Bool True"},
        {"'中文'.islower()", S("\xe4\xb8\xad\xe6\x96\x87"), "islower", {}, "Bool True"},
        {"'Ab'.isupper()", S("Ab"), "isupper", {}, "Bool False"},
        {"' \\t\\u3000'.isspace()", S(" \t\xe3\x80\x80"), "isspace", {}, "Bool True"},
        {"'\\x1c'.isspace() (not White_Space)", S("\x1c"), "isspace", {}, "Bool False"},
        {"''.isspace()", S(""), "isspace", {}, "Bool False"},
    });
}

// translate maps code points through a dict compared by ==.
TEST(StrTranslate, Table) {
    // One entry for each kind of replacement: None deletes a, a text may be longer than the
    // character it replaces, and an integer is taken as a code point, so c becomes 65, which is A.
    // Together 'abc' turns into 'xyA'.
    const Value table = D({{I(97), None()}, {I(98), S("xy")}, {I(99), I(65)}});
    // Lookups use the integer code point, so the key 97.0 equals 97 and matches, while the text
    // 'a' does not. Characters without an entry pass through unchanged. A replacement integer must
    // be a valid code point: 1114112 is one past the last, and 0xD800 is a surrogate. The value
    // 2**32 + 65 has to be checked at full width, since cutting it to 32 bits would give a valid
    // 65. True is refused here although find accepts it as an offset. With empty text there is
    // nothing to look up, so even a table of 5 causes no error.
    run_rows({
        {"'abc' with None, 'xy', 65", S("abc"), "translate", {table}, "Str 'xyA'"},
        {"float key 97.0 matches", S("ab"), "translate", {D({{F(97.0), S("z")}})}, "Str 'zb'"},
        {"text key never matches", S("ab"), "translate", {D({{S("a"), S("z")}})}, "Str 'ab'"},
        {"to True",
         S("a"),
         "translate",
         {D({{I(97), B(true)}})},
         "!Type(\"character mapping must return integer, None or str\")"},
        {"to 1114112", S("a"), "translate", {D({{I(97), I(1114112)}})}, "!Value(\"chr() arg not in range\")"},
        {"to -1", S("a"), "translate", {D({{I(97), I(-1)}})}, "!Value(\"chr() arg not in range\")"},
        {"to 2**32+65",
         S("a"),
         "translate",
         {D({{I(97), I(4294967361)}})},
         "!Value(\"chr() arg not in range\")"},
        {"to a surrogate",
         S("a"),
         "translate",
         {D({{I(97), I(0xD800)}})},
         "!Value(\"chr() arg not in range\")"},
        {"to é", S("a"), "translate", {D({{I(97), I(0xE9)}})}, "Str 'é'"},
        {"table 5", S("abc"), "translate", {I(5)}, "!Type(\"unsupported operand for translate\")"},
        {"empty text, table 5", S(""), "translate", {I(5)}, "Str ''"},
        {"no table", S("abc"), "translate", {}, "!Type(\"translate() missing an argument\")"},
    });
}
