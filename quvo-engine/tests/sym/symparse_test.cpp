// The formula reader: tokenizer, parser with tree weights, conversion and the whole sympify path.
#include "sym/symparse.hpp"
#include "sym_test_util.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <random>

namespace quvo {
namespace {

// Token kinds and texts: "Name x | Op + | Num 1 | End", or "fail".
std::string tokens_text(std::string_view input) {
    auto toks = tokenize_formula(input);
    if (!toks)
        return "fail";
    std::string out;
    for (const auto &t : *toks) {
        // The separator goes in front of a token once something has been written, so none trails.
        // End is a token too, which is why an empty input gives "End" and not an empty text.
        if (!out.empty())
            out += " | ";
        switch (t.kind) {
        case FormulaTokenKind::Num:
            out += "Num " + t.text;
            break;
        case FormulaTokenKind::Name:
            out += "Name " + t.text;
            break;
        case FormulaTokenKind::String:
            // Shown without its content, so the rows pin where a string is recognised and not what
            // it holds.
            out += "String";
            break;
        case FormulaTokenKind::Op:
            out += "Op " + t.text;
            break;
        case FormulaTokenKind::End:
            out += "End";
            break;
        }
    }
    return out;
}

TEST(FormulaTokenizer, Table) {
    struct Row {
        std::string input;
        const char *want;
    };
    // Brackets already have to balance at this stage. A newline inside them is skipped, so (x\n+1)
    // is one formula, while outside them further tokens after a newline fail. A backslash joins
    // two lines only if the newline follows it directly. In 1e+5 the sign belongs to the exponent,
    // but 0x1e+5 is the hexadecimal 0x1e, a plus and 5. Six double quotes are an empty
    // triple-quoted string, not an unfinished one.
    const std::vector<Row> rows = {
        {"x)", "fail"},
        {"(x", "fail"},
        {"x\n# note", "Name x | End"},
        {"x\ny", "fail"},
        {"(x\n+1)", "Op ( | Name x | Op + | Num 1 | Op ) | End"},
        {"x\\\n+1", "Name x | Op + | Num 1 | End"},
        {"x \\ y", "fail"},
        {"x # note", "Name x | End"},
        {"r\"abc\"", "String | End"},
        {"rb'x'", "String | End"},
        {"f'y'", "String | End"},
        {"abc\"x\"", "Name abc | String | End"},
        {"\"\"\" ", "fail"},
        {"\"\"\"\"\"\"", "String | End"},
        {"'a\nb'", "fail"},
        {"1e+5", "Num 1e+5 | End"},
        {"1E-3", "Num 1E-3 | End"},
        {"0x1e+5", "Num 0x1e | Op + | Num 5 | End"},
        {".5", "Num .5 | End"},
        {"5.", "Num 5. | End"},
        {"x.y", "Name x | Op . | Name y | End"},
        {"...", "Op ... | End"},
        {"a**=b", "Name a | Op **= | Name b | End"},
        {"x!y", "fail"},
        {"x$y", "fail"},
        {"x?y", "fail"},
        {"x\vy", "fail"},
        {"\xc3\xa9t\xc3\xa9", "Name \xc3\xa9t\xc3\xa9 | End"},
        {"2*x**2", "Num 2 | Op * | Name x | Op ** | Num 2 | End"},
        {"", "End"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.input);
        EXPECT_EQ(tokens_text(row.input), row.want);
    }
}

std::string dump(const FormulaNode &n) {
    switch (n.kind) {
    case FormulaNodeKind::Int:
        return n.int_value.get_str();
    case FormulaNodeKind::Float:
        // The value is left out, so 1e5 and .5 give the same dump.
        return "Float";
    case FormulaNodeKind::Constant:
        return "Constant";
    case FormulaNodeKind::Name:
        return n.text;
    case FormulaNodeKind::BinOp:
        // The brackets make the grouping visible: 2**3**2 shows as (2 ^ (3 ^ 2)). A power is held
        // under the sign ^ although the inputs write **.
        return std::string("(") + dump(*n.children[0]) + " " + n.op + " " + dump(*n.children[1]) + ")";
    case FormulaNodeKind::UnaryOp:
        return std::string("(") + n.op + dump(*n.children[0]) + ")";
    case FormulaNodeKind::Call: {
        // Keyword arguments are not among the children: sin(x=1) dumps as sin(), and its weight of
        // 5 is what shows that x=1 was read.
        std::string out = n.text + "(";
        for (std::size_t i = 0; i < n.children.size(); ++i)
            out += (i ? ", " : "") + dump(*n.children[i]);
        return out + ")";
    }
    case FormulaNodeKind::Opaque:
        // Stands for syntax that is read but has no node kind of its own, such as x // y or a
        // lambda. Its parts do not appear in the dump, so the weight is the one sign that they
        // were counted.
        return "Opaque";
    }
    return "?";
}

// Tree shape and weight of a parse, or "fail".
std::string parse_text(std::string_view input) {
    auto toks = tokenize_formula(input);
    // Kept apart from "fail", so a row that expects "fail" also proves that the tokenizer accepted
    // the text and the parser refused it.
    if (!toks)
        return "no tokens";
    auto tree = parse_formula(*toks);
    if (!tree)
        return "fail";
    // The parse result holds a pointer to the root node, hence the two dereferences.
    return dump(**tree) + " w" + std::to_string(parse_tree_weight(**tree));
}

TEST(FormulaParser, ShapesAndWeights) {
    struct Row {
        const char *input;
        const char *want;
    };
    // The weights add up over the tree: an integer counts 1, a name 2, and a unary or binary
    // operation 2 on top of its operands. So x+1 is 2 + 2 + 1 = 5, and 2**-x is 2 + 1 + (2 + 2) =
    // 7. A call adds 1 to its name and arguments, giving 1 + 2 + 2 = 5 for sin(x). Plain brackets
    // add nothing, but the comma in (x,) makes a tuple, which weighs 4.
    const std::vector<Row> rows = {
        {"2**-x", "(2 ^ (-x)) w7"},
        {"-x**2", "(-(x ^ 2)) w7"},
        {"2**3**2", "(2 ^ (3 ^ 2)) w7"},
        {"(x)", "x w2"},
        {"()", "Opaque w2"},
        {"(x,)", "Opaque w4"},
        {"x // y", "Opaque w6"},
        {"x % y", "Opaque w6"},
        {"x @ y", "Opaque w6"},
        {"x << y", "Opaque w6"},
        {"x & y", "Opaque w6"},
        {"x | y", "Opaque w6"},
        {"sin(x)", "sin(x) w5"},
        {"sin(x, y)", "sin(x, y) w7"},
        {"sin(x=1)", "sin() w5"},
        {"f(*a)", "Opaque w7"},
        {"a.b(x)", "Opaque w7"},
        {"f(*a, y)", "Opaque w9"},
        {"f(x=1, y)", "fail"},
        {"f(**k, y)", "fail"},
        {"lambda x, y: x", "Opaque w8"},
        {"lambda x=1: x", "fail"},
        {"a < b < c", "Opaque w9"},
        {"a not b", "fail"},
        {"a is not b", "Opaque w6"},
        {"a not in b", "Opaque w6"},
        {"x if y", "fail"},
        {"x if y else z", "Opaque w7"},
        {"[x for x in y if x]", "Opaque w12"},
        {"{x: y for x in z}", "Opaque w11"},
        {"a[1:2, ::]", "Opaque w8"},
        {"0x1F", "31 w1"},
        {"0x_1f", "31 w1"},
        {"1_000", "1000 w1"},
        {"1__0", "fail"},
        {"1_", "fail"},
        {"007", "fail"},
        {"000", "0 w1"},
        {"1e5", "Float w1"},
        {"1.5e-3", "Float w1"},
        {".5", "Float w1"},
        {"5.", "Float w1"},
        {"1e", "fail"},
        {"1.2.3", "fail"},
        {"2j", "Constant w1"},
        {"a = 1", "fail"},
        {"x;", "fail"},
        {"abc\"x\"", "fail"},
        {"x+1", "(x + 1) w5"},
        {"2*x**3", "(2 * (x ^ 3)) w8"},
        {"not x", "Opaque w4"},
        {"x and y or z", "Opaque w10"},
        {"await x", "fail"},
        {"True", "Constant w1"},
        {"if", "fail"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.input);
        EXPECT_EQ(parse_text(row.input), row.want);
    }
}

std::string read(std::string_view text) {
    auto e = sympify(text);
    // The "error: " prefix is added here, so a message cannot be mistaken for a printed
    // expression; the engine's own text starts after it.
    return e ? expr_to_string(*e) : "error: " + e.error();
}

// The expected answer for several rows below in which sin is left standing as a plain name.
const char *const kUnknownSin = "error: unknown name 'sin' (this capability uses x, y, z, t)";

// Letters run together are split when they spell known names: xyz is x*y*z and ex is E*x, but abc
// stays one unknown name. The constant is typed as a small e; a capital E alone is unknown. 2e5 is
// a number, while 2e is 2*E. A decimal becomes the fraction its digits spell, so 0.1 is 1/10 and
// not the nearest binary value.
TEST(Sympify, Table) {
    // One or two function powers in a text are read as sin(x)**2, but with five of them sin is
    // reported as unknown. A digit written directly before sin has the same effect, and a space
    // between them avoids it.
    std::string five_powers = "sin**2(x)";
    for (int i = 1; i < 5; ++i)
        five_powers += "+sin**2(x)";
    // By the weights of the parser table, 40 names and 39 additions come to 40*2 + 39*2 = 158,
    // which is still read.
    std::string terms40 = "x";
    for (int i = 1; i < 40; ++i)
        terms40 += "+x";
    // One more term brings the weight to 162, which is refused as too complex although the text
    // has just 81 characters.
    const std::string terms41 = terms40 + "+x";
    struct Row {
        std::string input;
        std::string want;
    };
    // Length is counted before blanks are trimmed: x with 299 spaces is 300 characters and passes,
    // with 300 spaces it is refused. The exponent limit includes 64 and applies to the computed
    // value, so 2**(70 - 10) is read, while x**(129/2) has 64.5 and is not. 1e-400 lies below the
    // smallest double and reads as 0; 1e999 lies above the largest and is refused.
    const std::vector<Row> rows = {
        {"2x^2+3x-1", "2*x**2 + 3*x - 1"},
        {"x\u00b2", "x**2"},
        {"2\u03c0", "2*pi"},
        {"[x+1]\u00b7{x\u22121}", "(x - 1)*(x + 1)"},
        {"sin\u00b2(x)", "sin(x)**2"},
        {"sin^2(x)", "sin(x)**2"},
        {"sin**2(x+1)*cos**2(x)", "sin(x + 1)**2*cos(x)**2"},
        {five_powers, kUnknownSin},
        {"2sin**2(x)", kUnknownSin},
        {"3sin\u00b2(x)", kUnknownSin},
        {"2sin\u00b2(x)", kUnknownSin},
        {"3 sin\u00b2(x)", "3*sin(x)**2"},
        {"sin(x", "error: cannot read the expression 'sin(x'"},
        {"xy", "x*y"},
        {"xyz", "x*y*z"},
        {"ex", "E*x"},
        {"tx(y)", "t*x*y"},
        {"abc", "error: unknown name 'abc' (this capability uses x, y, z, t)"},
        {"atanh(x)", "error: unsupported syntax in 'atanh(x)'"},
        {"abs(x)", "error: unsupported syntax in 'abs(x)'"},
        {"\u03b8", "error: unknown name 'theta' (this capability uses x, y, z, t)"},
        {"x(x+1)", "x*(x + 1)"},
        {"pi(2)", "2*pi"},
        {"sin(x)", "sin(x)"},
        {"2(3)", "6"},
        {"2e5", "200000"},
        {"2e", "2*E"},
        {"1.5x", "3*x/2"},
        {"x+0.1", "x + 1/10"},
        {std::string(301, ' '), "error: the expression is missing or too long"},
        {"x" + std::string(300, ' '), "error: the expression is missing or too long"},
        {"x" + std::string(299, ' '), "x"},
        {"   ", "error: the expression is missing or too long"},
        {terms40, "40*x"},
        {terms41, "error: the expression is too complex"},
        {"1/0", "error: division by zero in the expression"},
        {"1/0.0", "error: division by zero in the expression"},
        {"x/(2 - 2)", "error: division by zero in the expression"},
        {"0/x", "0"},
        {"0**-1", "error: the expression is undefined"},
        {"log(0)", "error: the expression is undefined"},
        {"tan(pi/2)", "error: the expression is undefined"},
        {"x**65", "error: exponents are limited to 64 in size"},
        {"x**-65", "error: exponents are limited to 64 in size"},
        {"x**(129/2)", "error: exponents are limited to 64 in size"},
        {"x**64", "x**64"},
        {"x**-64", "x**(-64)"},
        {"x**y", "x**y"},
        {"2**(70 - 10)", "1152921504606846976"},
        {"x = 1", "error: cannot read the expression 'x = 1'"},
        {"x; y", "error: cannot read the expression 'x; y'"},
        {"ln(x)", "log(x)"},
        {"arcsin(x)", "asin(x)"},
        {"sqrt(x)", "sqrt(x)"},
        {"sin(x, y)", "error: unsupported syntax in 'sin(x, y)'"},
        {"sin()", "error: unsupported syntax in 'sin()'"},
        {"sin(x=1)", "error: unsupported syntax in 'sin(x=1)'"},
        {"q", "error: unknown name 'q' (this capability uses x, y, z, t)"},
        {"E", "error: unknown name 'E' (this capability uses x, y, z, t)"},
        {"X", "error: unknown name 'X' (this capability uses x, y, z, t)"},
        {"sin", kUnknownSin},
        {"1e-400", "0"},
        {"1e999", "error: unsupported syntax in '1e999'"},
        {"+x", "x"},
        {"--x", "x"},
        {"(x+1)(x-1)", "(x - 1)*(x + 1)"},
        {"(x)y", "x*y"},
        {"(x)2", "2*x"},
        {"x < 1", "error: unsupported syntax in 'x < 1'"},
        {std::string(140, '(') + "x" + std::string(140, ')'), "x"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.input);
        EXPECT_EQ(read(row.input), row.want);
    }
}

// Huge exact powers and root degrees answer quickly with an expression or a refusal.
TEST(Sympify, ExpensivePowersEndFast) {
    // Every single exponent in the first text is within the limit of 64, but together they make
    // 9**(2**30), a number of about a billion digits. The second asks for a root of degree 2**31 -
    // 1.
    for (const char *text : {"((((9**64)**64)**64)**64)**64", "1000000000000**(1/2147483647)"}) {
        SCOPED_TRACE(text);
        auto start = std::chrono::steady_clock::now();
        auto e = sympify(text);
        // An expression or this one refusal will do; another message fails the test.
        EXPECT_TRUE(e || e.error() == "the expression is too complex");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
    // The root has no exact value, so the expression has to come back as the power that was typed.
    EXPECT_EQ(read("1000000000000**(1/2147483647)"), "1000000000000**(1/2147483647)");
}

// Texts within the length limit whose exact roots are huge read to the exact value or the power; a
// text of 10**8 characters is refused on its length alone.
TEST(Sympify, HugeRootsAndLongTexts) {
    // The exponents multiply to 64 * 64 * 4 = 16384, each one within the limit of 64. 16384 is
    // even, so the square root is exact with power 8192; it is not divisible by 3, 5 or 7, so
    // those roots stay powers.
    const std::string a = "(((9223372036854775783**64)**64)**4)";
    const std::string b = "(((9223372036854775643**64)**64)**4)";
    auto shape = [](const std::string &text) {
        auto e = sympify(text);
        if (!e)
            return "error: " + e.error();
        // The stored tree is used and not the printed text, so an exact number can be told from a
        // power that was left standing.
        std::string out = symtest::tree(*e);
        // Numbers of a million bits are shown by their size only.
        std::string brief;
        std::size_t run = 0;
        for (char c : out) {
            if (c >= '0' && c <= '9') {
                ++run;
                continue;
            }
            // Runs of more than 20 digits show their length and shorter ones a fixed word, so
            // small exponents such as 1/3 and 1/5 look alike in the expected texts.
            if (run)
                brief += run > 20 ? "<" + std::to_string(run) + " digits>" : "<short>";
            run = 0;
            brief += c;
        }
        // A number at the very end has no following character to close its run; without this step
        // the denominator in the third row would be lost.
        if (run)
            brief += run > 20 ? "<" + std::to_string(run) + " digits>" : "<short>";
        return brief;
    };
    // Three bytes each: 300 characters pass however many bytes they take.
    auto ideographic_spaces = [](int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += "\u3000";
        return out;
    };
    struct Row {
        std::string text;
        const char *want;
    };
    // In the second row the powers 1/2 and 3/2 are exact and merge into one number of 466082
    // digits, while the other four remain as terms. The row with 1199 spaces has 1200 bytes, as
    // many as 300 characters can take in UTF-8, so its byte length alone does not rule it out.
    const std::vector<Row> rows = {
        {a + "**(1/2)+" + a + "**(1/3)", "Add[<155361 digits>, Pow[<310721 digits>, <short>/<short>]]"},
        {a + "**(1/2)+" + a + "**(1/3)+" + a + "**(1/5)+" + a + "**(1/7)+" + a + "**(2/3)+" + a + "**(3/2)",
         "Add[<466082 digits>, Pow[<310721 digits>, <short>/<short>], Pow[<310721 digits>, <short>/<short>], "
         "Pow[<310721 digits>, <short>/<short>], Pow[<310721 digits>, <short>/<short>]]"},
        {"(" + a + "/" + b + ")**(1/2)", "<155361 digits>/<155361 digits>"},
        {std::string(100'000'000, 'x'), "error: the expression is missing or too long"},
        {"x" + std::string(1199, ' '), "error: the expression is missing or too long"},
        {"x" + ideographic_spaces(299), "x"},
        {"x" + ideographic_spaces(300), "error: the expression is missing or too long"},
    };
    for (const Row &row : rows) {
        // The trace is cut to 60 bytes because one row holds 10**8 characters.
        SCOPED_TRACE(row.text.substr(0, 60));
        EXPECT_EQ(shape(row.text), row.want);
    }
}

// Seeded random texts of up to 300 characters from the formula alphabet always end with an
// expression or a message.
TEST(Sympify, RandomInputsEndWithAnAnswer) {
    // Besides formula parts the list has quotes, a comment sign, a newline and keywords, so the
    // texts also reach unfinished strings, cut-off lines and syntax that has no formula meaning.
    const std::vector<std::string> pieces = {
        "x",      "y",      "2", "9", "0",  ".",  "e", "pi",     "sin", "log", "sqrt", "(",
        ")",      "+",      "-", "*", "/",  "**", "^", " ",      ",",   "[",   "]",    "64",
        "\u00b2", "\u03c0", "'", "#", "\n", "=",  "<", "lambda", "for", "in",  ":",    "j"};
    // The fixed seed and the plain remainder give the same texts on every platform, which a
    // standard distribution object would not promise.
    std::mt19937 rng(20261214);
    for (int round = 0; round < 400; ++round) {
        std::string text;
        std::size_t target = rng() % 300;
        // Whole pieces are appended, so the text can pass the target by up to five bytes, as when
        // lambda is added one byte short of it. A target of 0 leaves the text empty, which is a
        // case of its own.
        while (text.size() < target)
            text += pieces[rng() % pieces.size()];
        auto start = std::chrono::steady_clock::now();
        auto e = sympify(text);
        // The input is printed on failure, so a slow text can be copied into a test by itself.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << text;
        // The value of a successful read is not checked here; what counts is that the call returns
        // in time and that a refusal carries a message.
        if (!e) {
            EXPECT_FALSE(e.error().empty());
        }
    }
}

} // namespace
} // namespace quvo
