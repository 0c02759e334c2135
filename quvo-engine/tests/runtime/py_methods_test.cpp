/*
 * Checks the methods callable on runtime values: those of numbers, the failures for unknown names,
 * and the forwarding of regular expression receivers. The tables pair a receiver, a method name
 * and arguments with expected text, and run_method_rows() sends each row through py_call_method()
 * and compares what show() prints, so a wrong kind fails as surely as a wrong value. Failures are
 * matched by their exact message after a leading "!". Where text is not enough, as with the sign
 * of a zero, the test calls M() and inspects the value itself.
 */
#include "py_ops_test_util.hpp"
#include "runtime/pyre.hpp"

#include <gtest/gtest.h>

using namespace quvo;
using namespace quvo::test;

namespace {

using Row = MethodRow;

void run_rows(const std::vector<Row> &rows) { run_method_rows(rows); }

} // namespace

// conjugate, is_integer and bit_length are the number kinds' only methods.
TEST(NumberMethods, Table) {
    // Bit lengths are those of the magnitude: -8 has magnitude 0b1000 and gives 4, -2**63 needs 64
    // bits although it fits a signed Int, and 2**100 is a one followed by 100 zeros, hence 101. A
    // Bool receiver answers as an Int, so True.conjugate() is Int 1.
    run_rows({
        {"(2+3j).conjugate()", C(2, 3), "conjugate", {}, "Complex (2-3j)"},
        {"True.conjugate()", B(true), "conjugate", {}, "Int 1"},
        {"5.conjugate()", I(5), "conjugate", {}, "Int 5"},
        {"(2**70).conjugate()", Pow2(70), "conjugate", {}, "BigInt 1180591620717411303424"},
        {"2.5.conjugate()", F(2.5), "conjugate", {}, "Float 2.5"},
        {"Fraction.conjugate()", Q(1, 2), "conjugate", {}, "Fraction Fraction(1, 2)"},
        {"True.bit_length()", B(true), "bit_length", {}, "Int 1"},
        {"False.bit_length()", B(false), "bit_length", {}, "Int 0"},
        {"(-8).bit_length()", I(-8), "bit_length", {}, "Int 4"},
        {"0.bit_length()", I(0), "bit_length", {}, "Int 0"},
        {"(-2**63).bit_length()", I(std::numeric_limits<std::int64_t>::min()), "bit_length", {}, "Int 64"},
        {"(2**100).bit_length()", Pow2(100), "bit_length", {}, "Int 101"},
        {"2.0.is_integer()", F(2.0), "is_integer", {}, "Bool True"},
        {"2.5.is_integer()", F(2.5), "is_integer", {}, "Bool False"},
        {"inf.is_integer()", F(kInf), "is_integer", {}, "Bool False"},
        {"nan.is_integer()", F(kNan), "is_integer", {}, "Bool False"},
        {"Fraction(4,2).is_integer()", Q(4, 2), "is_integer", {}, "Bool True"},
        {"Fraction(1,2).is_integer()", Q(1, 2), "is_integer", {}, "Bool False"},
        {"7.is_integer()", I(7), "is_integer", {}, "Bool True"},
        {"2.5.bit_length()", F(2.5), "bit_length", {}, "!Unsupported(\"method .bit_length\")"},
        {"1j.is_integer()", C(0, 1), "is_integer", {}, "!Unsupported(\"method .is_integer\")"},
        {"None.conjugate()", None(), "conjugate", {}, "!Unsupported(\"method .conjugate\")"},
        {"Fraction.bit_length()", Q(1, 2), "bit_length", {}, "!Unsupported(\"method .bit_length\")"},
    });
}

// The conjugate of a zero imaginary part of either sign flips its sign bit.
TEST(NumberMethods, ConjugateSignedZero) {
    // Compared with ==, 0.0 and -0.0 are equal, so only the sign bit can tell whether the negation
    // took place.
    auto r = M(C(2, -0.0), "conjugate");
    // Stops the test on a failure, since the next line reads through the result.
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(std::signbit(r->im()));
}

// Unknown names fail with each receiver kind's template.
TEST(Dispatch, UnknownMethods) {
    // A function value serves as a receiver without methods of its own.
    const Value fn = value_function_new([](std::span<const Value>) -> PyResult { return Value::none(); });
    run_rows({
        {"list.sort", L({}), "sort", {}, "!Unsupported(\"method .sort\")"},
        {"set.sort", Set({}), "sort", {}, "!Unsupported(\"method set.sort\")"},
        {"str.format", S(""), "format", {}, "!Unsupported(\"str.format\")"},
        {"tuple.append", T({}), "append", {I(1)}, "!Unsupported(\"method .append\")"},
        {"dict.add", D({}), "add", {I(1)}, "!Unsupported(\"method .add\")"},
        {"function.x", fn, "x", {}, "!Unsupported(\"method .x\")"},
        {"names are case-sensitive", L({}), "Append", {I(1)}, "!Unsupported(\"method .Append\")"},
        // A set converts its arguments before looking at the name.
        {"set.nosuch(5)", Set({}), "nosuch", {I(5)}, "!Type(\"object is not iterable\")"},
        {"append()", L({}), "append", {}, "!Type(\"append() missing an argument\")"},
    });
}

// Pattern receivers go to the re module with its argument rules; Match receivers likewise.
TEST(Dispatch, PatternAndMatch) {
    // The single group matters below: findall() lists what the group matched, so 'abab' gives two
    // 'b' and not two 'ab'.
    const Value p = re_compile("a(b)").value();
    // Missing arguments, a wrong type and an integer too large for the position are three
    // different failures. In the sub() row the match 'ab' inside 'cabc' is replaced and its
    // neighbours stay, which gives 'cxc'.
    run_rows({
        {"search()", p, "search", {}, "!Type(\"search()\")"},
        {"sub('x')", p, "sub", {S("x")}, "!Type(\"sub()\")"},
        {"search(5)", p, "search", {I(5)}, "!Type(\"a str is required\")"},
        {"search('ab', 2**64)",
         p,
         "search",
         {S("ab"), Pow2(64)},
         "!Unsupported(\"an integer beyond 64 bits\")"},
        {"search('ab', None)", p, "search", {S("ab"), None()}, "!Type(\"an integer is required\")"},
        {"nosuch('ab')", p, "nosuch", {S("ab")}, "!Unsupported(\"re.nosuch\")"},
        {"sub('x', 'cabc')", p, "sub", {S("x"), S("cabc")}, "Str 'cxc'"},
        {"findall('abab')", p, "findall", {S("abab")}, "List ['b', 'b']"},
    });
    // The match starts at index 1 of 'xab', so the pattern is not tied to the start of the text.
    const Value m = M(p, "search", {S("xab")}).value();
    // Without this check a None from a failed search would show up only as a confusing failure of
    // group().
    ASSERT_TRUE(m.is(ValueKind::Match));
    EXPECT_EQ(show(M(m, "group", {I(1)})), "Str 'b'");
}
