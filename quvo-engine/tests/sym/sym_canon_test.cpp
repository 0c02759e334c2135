// The expression model and the canonical constructors of sums, products, powers and functions.
#include "sym_test_util.hpp"

#include <gtest/gtest.h>

namespace quvo {
namespace {

using namespace symtest;

// The expression is built while the table is being filled, so a crash in a constructor comes
// before any row name is traced. The want column uses the structural notation, in which x/2 reads
// Mul[1/2, x], so argument order and nesting are visible.
struct TreeRow {
    const char *name;
    Expr got;
    const char *want;
};

// Checks each row twice: the tree against the expected one, and then the general canonical rules.
// The second check also catches a wrong expectation that someone copied from a wrong result.
void check_rows(const std::vector<TreeRow> &rows) {
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(tree(row.got), row.want);
        EXPECT_EQ(canon_fault(row.got), "");
    }
}

const Expr x = S("x");
const Expr y = S("y");

// The one total order: variant rank first, then numbers by value, names by bytes, lists
// lexicographically, functions by kind before argument.
TEST(ExprModel, TotalOrder) {
    struct Row {
        const char *name;
        Expr a, b;
        int want;
    };
    // Rows are chosen so that a later criterion would give the opposite answer. sin(y) comes
    // before cos(x) although y is after x, because the function kind decides first. A three-term
    // sum precedes a two-factor product because the variant rank outweighs length.
    const std::vector<Row> rows = {
        {"1/2 < 1", Q(1, 2), N(1), -1},
        {"-3 < 1/2", N(-3), Q(1, 2), -1},
        {"number < pi", N(1000), Expr::pi(), -1},
        {"pi < E", Expr::pi(), Expr::e(), -1},
        {"E < symbol", Expr::e(), S("a"), -1},
        {"x < xy", x, S("xy"), -1},
        {"xy < y", S("xy"), y, -1},
        {"X < x (bytes)", S("X"), x, -1},
        {"sin(y) < cos(x)", fn(FuncKind::Sin, y), fn(FuncKind::Cos, x), -1},
        {"sin(x) < sin(y)", fn(FuncKind::Sin, x), fn(FuncKind::Sin, y), -1},
        {"Add < Mul", add({x, y, S("z")}), mul({x, y}), -1},
        {"Mul < Pow", mul({N(5), S("z"), y}), pw(x, N(2)), -1},
        {"prefix list first", add({x, y}), add({x, y, S("z")}), -1},
        {"zoo == zoo", Expr::zoo(), Expr::zoo(), 0},
        {"nan == nan", Expr::nan(), Expr::nan(), 0},
        {"Func < zoo", fn(FuncKind::Abs, x), Expr::zoo(), -1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(expr_cmp(row.a, row.b), row.want);
        // Swapping the operands must flip the sign. The comparison with -want also requires
        // results of exactly -1, 0 or 1, not just any negative or positive number.
        EXPECT_EQ(expr_cmp(row.b, row.a), -row.want);
        // Equality has to agree with the order, or sorting and merging of terms would disagree.
        // Under this rule nan equals nan, unlike floating-point NaN.
        EXPECT_EQ(expr_eq(row.a, row.b), row.want == 0);
    }
}

// Coefficient times rest gives the input back. A plain number is all coefficient with rest 1, and
// an expression without a numeric factor gets coefficient 1, so like terms can be recognised by
// comparing their rests.
TEST(ExprModel, SplitCoefficient) {
    struct Row {
        const char *name;
        Expr e;
        const char *coeff;
        const char *rest;
    };
    const std::vector<Row> rows = {
        {"number", N(3), "3", "1"},
        {"negated symbol", neg(x), "-1", "x"},
        {"2*x*y", mul({N(2), x, y}), "2", "Mul[x, y]"},
        {"x*y", mul({x, y}), "1", "Mul[x, y]"},
        {"x", x, "1", "x"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto [c, rest] = expr_split_coeff(row.e);
        EXPECT_EQ(c.get_str(), row.coeff);
        EXPECT_EQ(tree(rest), row.rest);
    }
}

TEST(ExprModel, FreeSymbolsInOrderOfFirstAppearance) {
    std::vector<std::string> names;
    // Names are added to a vector owned by the caller. x occurs both as a base and inside sin, yet
    // it is listed once.
    expr_free_symbols(add({pw(x, y), fn(FuncKind::Sin, x)}), names);
    EXPECT_EQ(names, (std::vector<std::string>{"x", "y"}));
    // pi is a constant, not a symbol, so it does not count as free.
    EXPECT_TRUE(expr_is_symbol_free(add({Expr::pi(), N(2)})));
    EXPECT_FALSE(expr_is_symbol_free(fn(FuncKind::Sin, y)));
    // The search goes below the top level: y is found as an exponent inside one term of the sum.
    EXPECT_TRUE(expr_has(add({N(1), pw(x, y)}), y));
    EXPECT_FALSE(expr_has(add({N(1), pw(x, y)}), S("z")));
}

// Like terms merge by adding coefficients, so 2x + 3y + x becomes 3x + 3y, and terms that reach 0
// disappear. What remains is sorted by the total order, which is why y comes before 2*x: a symbol
// ranks below a product. A sum left with one term is that term, and an empty sum is 0. Two zoo
// terms give nan, and nan absorbs everything else.
TEST(CanonicalSums, WorkedTable) {
    check_rows({
        {"x + x", add({x, x}), "Mul[2, x]"},
        {"x - x", add({x, mul({N(-1), x})}), "0"},
        {"y + x + 1", add({y, x, N(1)}), "Add[1, x, y]"},
        {"2x + 3y + x", add({mul({N(2), x}), mul({N(3), y}), x}), "Add[Mul[3, x], Mul[3, y]]"},
        {"2xy + 3xy", add({mul({N(2), x, y}), mul({N(3), x, y})}), "Mul[5, x, y]"},
        {"x + x**2", add({x, pw(x, N(2))}), "Add[x, Pow[x, 2]]"},
        {"y + 2x", add({y, mul({N(2), x})}), "Add[y, Mul[2, x]]"},
        {"empty sum", add({}), "0"},
        {"single term", add({x}), "x"},
        {"single zero", add({N(0)}), "0"},
        {"single 2x", add({mul({N(2), x})}), "Mul[2, x]"},
        {"zoo + 1", add({Expr::zoo(), N(1)}), "zoo"},
        {"zoo + zoo", add({Expr::zoo(), Expr::zoo()}), "nan"},
        {"nan + zoo", add({Expr::nan(), Expr::zoo()}), "nan"},
        {"nested sums flatten", add({add({x, N(1)}), add({y, N(-1)})}), "Add[x, y]"},
    });
}

// Equal bases merge by adding exponents, so 0**x * 0**(-1-x) becomes 0**-1 and hence zoo. A number
// is distributed over a single sum, as in 2*(x + 1), but two sums are left as factors. Zero times
// pi or x is 0, whereas zero times zoo or nan is nan. Cancelling x/x gives 1 without any condition
// on x.
TEST(CanonicalProducts, WorkedTable) {
    // Shared by the root rows. Since sqrt(8) is already held as 2*sqrt(2), multiplying it by this
    // value gives 2*2 = 4; sqrt(2) and sqrt(3) have different bases and stay apart.
    Expr sqrt2 = sqrt_(N(2));
    check_rows({
        {"2*x*3", mul({N(2), x, N(3)}), "Mul[6, x]"},
        {"x*x", mul({x, x}), "Pow[x, 2]"},
        {"x**2 * x**-2", mul({pw(x, N(2)), pw(x, N(-2))}), "1"},
        {"x*y*x", mul({x, y, x}), "Mul[y, Pow[x, 2]]"},
        {"exp(x)*exp(y)", mul({fn(FuncKind::Exp, x), fn(FuncKind::Exp, y)}), "exp(Add[x, y])"},
        {"E*E", mul({Expr::e(), Expr::e()}), "exp(2)"},
        {"2*(x + 1)", mul({N(2), add({x, N(1)})}), "Add[2, Mul[2, x]]"},
        {"-1*(x + y)", mul({N(-1), add({x, y})}), "Add[Mul[-1, x], Mul[-1, y]]"},
        {"(x + 1)*(x + 2)", mul({add({x, N(1)}), add({x, N(2)})}), "Mul[Add[1, x], Add[2, x]]"},
        {"sqrt(2)*sqrt(2)", mul({sqrt2, sqrt2}), "2"},
        {"2*sqrt(2)", mul({N(2), sqrt2}), "Mul[2, Pow[2, 1/2]]"},
        {"sqrt(2)*sqrt(8)", mul({sqrt2, sqrt_(N(8))}), "4"},
        {"sqrt(2)*sqrt(3)", mul({sqrt2, sqrt_(N(3))}), "Mul[Pow[2, 1/2], Pow[3, 1/2]]"},
        {"0*x", mul({N(0), x}), "0"},
        {"0*pi", mul({N(0), Expr::pi()}), "0"},
        {"zoo*0", mul({Expr::zoo(), N(0)}), "nan"},
        {"nan*0", mul({Expr::nan(), N(0)}), "nan"},
        {"zoo*x", mul({Expr::zoo(), x}), "zoo"},
        {"empty product", mul({}), "1"},
        {"x**(1/2)*x**(1/2)", mul({sqrt_(x), sqrt_(x)}), "x"},
        {"x**y*x**-y", mul({pw(x, y), pw(x, neg(y))}), "1"},
        {"Abs(x)*Abs(x)*x", mul({fn(FuncKind::Abs, x), fn(FuncKind::Abs, x), x}), "Mul[x, Pow[x, 2]]"},
        {"0**x * 0**(-1-x)", mul({pw(N(0), x), pw(N(0), add({N(-1), neg(x)}))}), "zoo"},
        {"-(x - y)", neg(add({x, neg(y)})), "Add[y, Mul[-1, x]]"},
        {"x/x", dv(x, x), "1"},
        {"1/0", dv(N(1), N(0)), "zoo"},
        {"0/0", dv(N(0), N(0)), "nan"},
        {"x/2", dv(x, N(2)), "Mul[1/2, x]"},
        {"-(x + y)", neg(add({x, y})), "Add[Mul[-1, x], Mul[-1, y]]"},
    });
}

// Rational exponents are split into a floor and a fraction: 2**(-1/2) is 2**-1 * 2**(1/2). For
// (9/8)**(5/2), the whole part gives 81/64 and the root gives 3/2 * 2**(-1/2), together 243/128 *
// 2**(-1/2). Perfect powers leave the root, so 72**(1/3) = (8*9)**(1/3) becomes 2 * 9**(1/3).
// Roots of negative numbers are left as powers.
TEST(CanonicalPowers, WorkedTable) {
    const Expr zoo = Expr::zoo();
    // Nested powers multiply their exponents when the outer one is an integer. Under a root this
    // could lose a sign, so sqrt(x**2) becomes Abs(x), sqrt(x**4) becomes x**2, and forms such as
    // sqrt(x**3) stay nested. The zero exponent has an order of precedence: zoo**0 is 1, but
    // nan**0 stays nan.
    check_rows({
        {"sqrt(8)", sqrt_(N(8)), "Mul[2, Pow[2, 1/2]]"},
        {"4**(1/2)", pw(N(4), Q(1, 2)), "2"},
        {"12**(1/2)", pw(N(12), Q(1, 2)), "Mul[2, Pow[3, 1/2]]"},
        {"(1/4)**(1/2)", pw(Q(1, 4), Q(1, 2)), "1/2"},
        {"(2/3)**(1/2)", pw(Q(2, 3), Q(1, 2)), "Mul[Pow[2, 1/2], Pow[3, -1/2]]"},
        {"8**(2/3)", pw(N(8), Q(2, 3)), "4"},
        {"2**(3/2)", pw(N(2), Q(3, 2)), "Mul[2, Pow[2, 1/2]]"},
        {"2**(-1/2)", pw(N(2), Q(-1, 2)), "Mul[1/2, Pow[2, 1/2]]"},
        {"(1/8)**(1/3)", pw(Q(1, 8), Q(1, 3)), "1/2"},
        {"(-8)**(1/3)", pw(N(-8), Q(1, 3)), "Pow[-8, 1/3]"},
        {"(-4)**(1/2)", pw(N(-4), Q(1, 2)), "Pow[-4, 1/2]"},
        {"(-2)**3", pw(N(-2), N(3)), "-8"},
        {"2**-3", pw(N(2), N(-3)), "1/8"},
        {"0**-1", pw(N(0), N(-1)), "zoo"},
        {"0**(-1/2)", pw(N(0), Q(-1, 2)), "zoo"},
        {"0**0", pw(N(0), N(0)), "1"},
        {"x**0", pw(x, N(0)), "1"},
        {"zoo**0", pw(zoo, N(0)), "1"},
        {"nan**0", pw(Expr::nan(), N(0)), "nan"},
        {"E**1", pw(Expr::e(), N(1)), "E"},
        {"E**x", pw(Expr::e(), x), "exp(x)"},
        {"0**2", pw(N(0), N(2)), "0"},
        {"0**(1/2)", pw(N(0), Q(1, 2)), "0"},
        {"1**x", pw(N(1), x), "1"},
        {"1**(1/2)", pw(N(1), Q(1, 2)), "1"},
        {"1**zoo", pw(N(1), zoo), "1"},
        {"(2*x)**2", pw(mul({N(2), x}), N(2)), "Mul[4, Pow[x, 2]]"},
        {"(x**2)**3", pw(pw(x, N(2)), N(3)), "Pow[x, 6]"},
        {"(x**(1/2))**2", pw(sqrt_(x), N(2)), "x"},
        {"sqrt(x**2)", sqrt_(pw(x, N(2))), "Abs(x)"},
        {"sqrt(x**4)", sqrt_(pw(x, N(4))), "Pow[x, 2]"},
        {"sqrt(pi**2)", sqrt_(pw(Expr::pi(), N(2))), "Pow[Pow[pi, 2], 1/2]"},
        {"sqrt(x**-2)", sqrt_(pw(x, N(-2))), "Pow[Pow[x, -2], 1/2]"},
        {"sqrt(x**3)", sqrt_(pw(x, N(3))), "Pow[Pow[x, 3], 1/2]"},
        {"(x**2)**(1/3)", pw(pw(x, N(2)), Q(1, 3)), "Pow[Pow[x, 2], 1/3]"},
        {"Abs(x)**2", pw(fn(FuncKind::Abs, x), N(2)), "Pow[x, 2]"},
        {"Abs(x)**-2", pw(fn(FuncKind::Abs, x), N(-2)), "Pow[x, -2]"},
        {"Abs(x)**3", pw(fn(FuncKind::Abs, x), N(3)), "Pow[Abs(x), 3]"},
        {"exp(x)**3", pw(fn(FuncKind::Exp, x), N(3)), "exp(Mul[3, x])"},
        {"zoo**2", pw(zoo, N(2)), "zoo"},
        {"zoo**-1", pw(zoo, N(-1)), "0"},
        {"zoo**x", pw(zoo, x), "nan"},
        {"2**x", pw(N(2), x), "Pow[2, x]"},
        {"(x*y)**z", pw(mul({x, y}), S("z")), "Pow[Mul[x, y], z]"},
        // 100003 is past the trial bound: it stays inside the root unless the rest is a square.
        {"(2*100003**2)**(1/2)", sqrt_(N(2L * 100003 * 100003)), "Pow[20001200018, 1/2]"},
        {"(100003**2)**(1/2)", sqrt_(N(100003L * 100003)), "100003"},
        {"72**(1/3)", pw(N(72), Q(1, 3)), "Mul[2, Pow[9, 1/3]]"},
        {"(9/8)**(5/2)", pw(Q(9, 8), Q(5, 2)), "Mul[243/128, Pow[2, -1/2]]"},
    });
}

// Integer exponents beyond 64 bits, or an integer part beyond it, leave the power unevaluated.
TEST(CanonicalPowers, ExponentsBeyondSixtyFourBits) {
    Expr huge = Expr::number(mpq_class("36893488147419103232")); // 2**65
    EXPECT_EQ(tree(pw(N(3), huge)), "Pow[3, 36893488147419103232]");
    // For base 0 the sign of the exponent is enough, so even an exponent this large gets an
    // answer: 0 when positive, zoo when negative.
    EXPECT_EQ(tree(pw(N(0), huge)), "0");
    EXPECT_EQ(tree(pw(N(0), neg(huge))), "zoo");
    // This is 2**64 + 1/2. The fraction is a plain square root, but the whole part does not fit in
    // 64 bits, so nothing is split off.
    Expr frac = Expr::number(mpq_class("36893488147419103233/2"));
    EXPECT_EQ(tree(pw(N(3), frac)), "Pow[3, 36893488147419103233/2]");
}

// Exact powers are bounded by the size of the result, so towers of powers answer at once and
// stay unevaluated instead of exhausting memory.
TEST(CanonicalPowers, ResultSizeBound) {
    Expr t = N(9);
    // The exponents of 9 go 64, 4096, 262144 as exact numbers. The fourth round leaves a power
    // with exponent 64, and the fifth merges into it as 64*64 = 4096.
    for (int i = 0; i < 5; ++i)
        t = pw(t, N(64));
    // 9**(64**3) is still exact; the next power would pass the bound and stays a power.
    ASSERT_TRUE(t.is(ExprKind::Pow));
    // The base must still be the exact number. A nested power here would mean that the last two
    // rounds were not merged.
    EXPECT_TRUE(t.base().is(ExprKind::Number));
    EXPECT_EQ(tree(t.exponent()), "4096");
    // 2**1000 has 302 decimal digits, so the length of the text shows that it was evaluated.
    EXPECT_EQ(tree(pw(N(2), N(1000))).size(), 302u); // still exact well inside the bound
    // The exponent is the largest signed 64-bit value. It is odd and the result has size 1, so a
    // bound on the result's size, not on the exponent, lets this through.
    EXPECT_EQ(tree(pw(N(-1), Expr::number(mpq_class("9223372036854775807")))), "-1");
    // A huge root degree neither builds k**q nor loops over every trial divisor.
    EXPECT_EQ(tree(pw(N(1000000000000L), Q(1, 2147483647))), "Pow[1000000000000, 1/2147483647]");
}

// Splits n into a**q * c. For 72 that is 6**2 * 2 with q = 2, and 2**3 * 9 with q = 3. Zero gives
// a = 0 and c = 1, and q = 1 puts the whole number into a.
TEST(CanonicalPowers, SplitPerfectPower) {
    struct Row {
        const char *n;
        std::uint32_t q;
        const char *a;
        const char *c;
    };
    // c need not be free of q-th powers. 20001200018 is 2 * 100003**2, but 100003 is too large for
    // the trial primes and the 2 keeps the rest from being a square, so nothing comes out.
    // 10000600009 is 100003**2 exactly, and the final root finds it. Exponents are divided with
    // remainder: 2187 = 3**7 with q = 4 leaves 3**3 = 27.
    const std::vector<Row> rows = {
        {"8", 2, "2", "2"},
        {"72", 2, "6", "2"},
        {"72", 3, "2", "9"},
        {"0", 2, "0", "1"},
        {"1", 5, "1", "1"},
        {"20001200018", 2, "1", "20001200018"},
        {"10000600009", 2, "100003", "1"},
        {"1000000000000", 2147483647, "1", "1000000000000"},
        {"1024", 10, "2", "1"},
        // Small primes found by one gcd, larger ones left in the rest or taken by the final root.
        {"647902801749757464", 2, "1799838", "200006"},
        {"647902801749757464", 3, "6", "2999550008100729"},
        {"1073162133859017516891054631651203088384", 3, "10238156882944", "1"},
        {"5365810669295087584455273158256015441920", 3, "10238156882944", "5"},
        {"15237476352", 4, "216", "7"},
        {"9998000099", 2, "1", "9998000099"},
        {"9998200081", 2, "99991", "1"},
        {"498062089990157893632", 3, "6291456", "2"},
        {"24421743243121524300000", 5, "30030", "1"},
        {"48843486486243048600000", 5, "30030", "2"},
        {"2187", 4, "3", "27"},
        {"30030", 2, "1", "30030"},
        {"2", 2, "1", "2"},
        {"3", 1, "3", "1"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.n) + " " + std::to_string(row.q));
        // The numbers are given as text because several of them exceed 64 bits.
        auto [a, c] = split_perfect_power(mpz_class(row.n), row.q);
        EXPECT_EQ(a.get_str(), row.a);
        EXPECT_EQ(c.get_str(), row.c);
    }
}

// Roots of exact powers of about a million bits answer as before, without a trial division of the
// whole number by every small k.
TEST(CanonicalPowers, RootsOfHugePowers) {
    const mpz_class p("9223372036854775783"); // a prime far above the trial bound
    const mpz_class p2("9223372036854775643");
    // The parameter is an mpz_class, so a plain 2 also works as the base through implicit
    // conversion.
    auto pow_z = [](const mpz_class &b, unsigned long k) {
        mpz_class r;
        mpz_pow_ui(r.get_mpz_t(), b.get_mpz_t(), k);
        return r;
    };
    // mpq_class does not reduce a numerator and denominator passed to its constructor. The pairs
    // used below have no common factor, and the default denominator of 1 needs no reduction.
    auto num = [](const mpz_class &n, const mpz_class &d = 1) { return Expr::number(mpq_class(n, d)); };
    // The exponent 16384 is 2**14, so square and fourth roots are exact, with exponents 8192 and
    // 4096, while 3 does not divide it and the cube root has to stay.
    const mpz_class a = pow_z(p, 16384); // 1,032,192 bits
    const mpz_class b = pow_z(p2, 16384);
    // The opposite case: a huge number made of the smallest prime, where the trial primes do all
    // the work and the root is 2**500000.
    const mpz_class two_big = pow_z(2, 1000000);
    struct Row {
        const char *name;
        Expr got;
        Expr want;
    };
    // Expected values are put together from known powers and make_pow, not from pw, which is under
    // test. In a*3 the single 3 spoils the square and the large prime is out of reach, so the
    // whole product stays under the root. In a*65536, both parts are fourth powers, and 2**16
    // contributes the 16.
    const std::vector<Row> rows = {
        {"square root", pw(num(a), Q(1, 2)), num(pow_z(p, 8192))},
        {"cube root stays", pw(num(a), Q(1, 3)), Expr::make_pow(num(a), Q(1, 3))},
        {"three halves", pw(num(a), Q(3, 2)), num(a * pow_z(p, 8192))},
        {"ratio", pw(num(a, b), Q(1, 2)), num(pow_z(p, 8192), pow_z(p2, 8192))},
        {"ratio to -1/2", pw(num(a, b), Q(-1, 2)), num(pow_z(p2, 8192), pow_z(p, 8192))},
        {"small prime taken out", pw(num(two_big * 3), Q(1, 2)),
         mul({num(pow_z(2, 500000)), Expr::make_pow(N(3), Q(1, 2))})},
        {"small prime left in", pw(num(a * 3), Q(1, 2)), Expr::make_pow(num(a * 3), Q(1, 2))},
        {"whole fourth power", pw(num(a * 65536), Q(1, 4)), num(pow_z(p, 4096) * 16)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Compared as trees, since printing numbers of a million bits would cost about 300,000
        // digits each.
        EXPECT_TRUE(expr_eq(row.got, row.want));
    }
}

// Rational multiples of pi are reduced by full turns and then looked up by quadrant: 13/6 acts as
// 1/6 and gives 1/2, while 7/6 gives -1/2. Angles without a simple value, such as pi/5, keep the
// function. Poles give zoo, as in tan(pi/2) and cot(0).
TEST(CanonicalFunctions, WorkedTable) {
    using F = FuncKind;
    const Expr pi = Expr::pi();
    // Builds the angle n/d * pi as a canonical product, the form in which an angle reaches the
    // functions; n may be negative or exceed a full turn.
    auto pi_times = [&](long n, long d) { return mul({Q(n, d), pi}); };
    // Odd functions move a minus sign outside, even ones drop it, and acos and exp keep it in the
    // argument. For a sum, one of the two opposite forms is chosen: 2 - x is turned into -2 + x
    // with a minus sign in front, so that sin(2 - x) and sin(x - 2) can cancel. An argument
    // already in the chosen form, such as -3x + 2y, is left alone.
    check_rows({
        {"sin(pi)", fn(F::Sin, pi), "0"},
        {"sin(2pi)", fn(F::Sin, pi_times(2, 1)), "0"},
        {"sin(0)", fn(F::Sin, N(0)), "0"},
        {"cos(pi)", fn(F::Cos, pi), "-1"},
        {"sin(pi/6)", fn(F::Sin, pi_times(1, 6)), "1/2"},
        {"cos(pi/3)", fn(F::Cos, pi_times(1, 3)), "1/2"},
        {"sin(5pi/6)", fn(F::Sin, pi_times(5, 6)), "1/2"},
        {"sin(7pi/6)", fn(F::Sin, pi_times(7, 6)), "-1/2"},
        {"sin(-pi/6)", fn(F::Sin, pi_times(-1, 6)), "-1/2"},
        {"sin(11pi/6)", fn(F::Sin, pi_times(11, 6)), "-1/2"},
        {"sin(13pi/6)", fn(F::Sin, pi_times(13, 6)), "1/2"},
        {"sin(pi/4)", fn(F::Sin, pi_times(1, 4)), "Mul[1/2, Pow[2, 1/2]]"},
        {"cos(pi/4)", fn(F::Cos, pi_times(1, 4)), "Mul[1/2, Pow[2, 1/2]]"},
        {"sin(pi/3)", fn(F::Sin, pi_times(1, 3)), "Mul[1/2, Pow[3, 1/2]]"},
        {"tan(pi/4)", fn(F::Tan, pi_times(1, 4)), "1"},
        {"tan(pi/3)", fn(F::Tan, pi_times(1, 3)), "Pow[3, 1/2]"},
        {"tan(pi/6)", fn(F::Tan, pi_times(1, 6)), "Mul[1/3, Pow[3, 1/2]]"},
        {"tan(pi/2)", fn(F::Tan, pi_times(1, 2)), "zoo"},
        {"sec(pi/2)", fn(F::Sec, pi_times(1, 2)), "zoo"},
        {"csc(0)", fn(F::Csc, N(0)), "zoo"},
        {"cot(0)", fn(F::Cot, N(0)), "zoo"},
        {"cot(pi)", fn(F::Cot, pi), "zoo"},
        {"cot(pi/2)", fn(F::Cot, pi_times(1, 2)), "0"},
        {"sin(pi/5)", fn(F::Sin, pi_times(1, 5)), "sin(Mul[1/5, pi])"},
        {"sin(-pi/5)", fn(F::Sin, pi_times(-1, 5)), "Mul[-1, sin(Mul[1/5, pi])]"},
        {"sin(-x)", fn(F::Sin, neg(x)), "Mul[-1, sin(x)]"},
        {"tan(-x)", fn(F::Tan, neg(x)), "Mul[-1, tan(x)]"},
        {"cos(-x)", fn(F::Cos, neg(x)), "cos(x)"},
        {"sec(-2)", fn(F::Sec, N(-2)), "sec(2)"},
        {"sin(x + pi)", fn(F::Sin, add({x, pi})), "sin(Add[pi, x])"},
        {"sin(2*pi*x)", fn(F::Sin, mul({N(2), pi, x})), "sin(Mul[2, pi, x])"},
        {"sin(2 - x)", fn(F::Sin, add({N(2), neg(x)})), "Mul[-1, sin(Add[-2, x])]"},
        {"sin(3x - 2y)", fn(F::Sin, add({mul({N(3), x}), mul({N(-2), y})})),
         "Mul[-1, sin(Add[Mul[-3, x], Mul[2, y]])]"},
        {"sin(-3x + 2y)", fn(F::Sin, add({mul({N(-3), x}), mul({N(2), y})})),
         "sin(Add[Mul[-3, x], Mul[2, y]])"},
        {"asin(1)", fn(F::Asin, N(1)), "Mul[1/2, pi]"},
        {"acos(0)", fn(F::Acos, N(0)), "Mul[1/2, pi]"},
        {"atan(-1)", fn(F::Atan, N(-1)), "Mul[-1/4, pi]"},
        {"acos(-1)", fn(F::Acos, N(-1)), "pi"},
        {"asin(1/2)", fn(F::Asin, Q(1, 2)), "asin(1/2)"},
        {"asin(-x)", fn(F::Asin, neg(x)), "Mul[-1, asin(x)]"},
        {"acos(-x)", fn(F::Acos, neg(x)), "acos(Mul[-1, x])"},
        {"exp(-x)", fn(F::Exp, neg(x)), "exp(Mul[-1, x])"},
        {"log(2)", fn(F::Log, N(2)), "log(2)"},
        {"log(-1)", fn(F::Log, N(-1)), "log(-1)"},
        {"exp(log(x))", fn(F::Exp, fn(F::Log, x)), "x"},
        {"log(exp(x))", fn(F::Log, fn(F::Exp, x)), "x"},
        {"log(E)", fn(F::Log, Expr::e()), "1"},
        {"exp(0)", fn(F::Exp, N(0)), "1"},
        {"cosh(0)", fn(F::Cosh, N(0)), "1"},
        {"cosh(-x)", fn(F::Cosh, neg(x)), "cosh(x)"},
        {"sinh(-x)", fn(F::Sinh, neg(x)), "Mul[-1, sinh(x)]"},
        {"tanh(0)", fn(F::Tanh, N(0)), "0"},
        {"exp(1)", fn(F::Exp, N(1)), "E"},
        {"log(0)", fn(F::Log, N(0)), "zoo"},
        {"Abs(-3/2)", fn(F::Abs, Q(-3, 2)), "3/2"},
        {"Abs(-x)", fn(F::Abs, neg(x)), "Abs(x)"},
        {"Abs(Abs(x))", fn(F::Abs, fn(F::Abs, x)), "Abs(x)"},
        {"Abs(-2x)", fn(F::Abs, mul({N(-2), x})), "Abs(Mul[2, x])"},
        {"Abs(x**2)", fn(F::Abs, pw(x, N(2))), "Pow[x, 2]"},
        {"Abs(x**-2)", fn(F::Abs, pw(x, N(-2))), "Pow[x, -2]"},
        {"Abs(x**3)", fn(F::Abs, pw(x, N(3))), "Abs(Pow[x, 3])"},
        {"sin(zoo)", fn(F::Sin, Expr::zoo()), "nan"},
        {"exp(zoo)", fn(F::Exp, Expr::zoo()), "nan"},
        {"log(zoo)", fn(F::Log, Expr::zoo()), "zoo"},
        {"Abs(zoo)", fn(F::Abs, Expr::zoo()), "zoo"},
        {"cos(nan)", fn(F::Cos, Expr::nan()), "nan"},
    });
}

// Function names and kinds map both ways.
TEST(CanonicalFunctions, KindNames) {
    // Walks the enumeration by number, so its values must run from 0 to kFuncKindCount - 1 without
    // gaps. A new kind is covered as soon as the count includes it.
    for (int k = 0; k < kFuncKindCount; ++k) {
        auto kind = static_cast<FuncKind>(k);
        // The lookup returns an optional, so a kind whose name is not recognised compares unequal
        // and fails here. Two kinds sharing a name would fail as well.
        EXPECT_EQ(func_kind_from_name(func_kind_name(kind)), kind);
    }
    // Pins the capital letter. The round trip above would pass with any spelling that both
    // directions agree on, and the next check shows that lookup is case-sensitive.
    EXPECT_EQ(func_kind_name(FuncKind::Abs), "Abs");
    EXPECT_FALSE(func_kind_from_name("abs"));
}

} // namespace
} // namespace quvo
