/*
 * Checks the reading of unit texts, of rational exponents and of the base unit table, mostly with
 * rows of text and expected result run through one loop per table. A unit is compared as eight
 * rational exponents, a factor to SI and an offset, and a refusal by its exact message. The dim
 * and with helpers build the expected exponents, whole and fractional. Angle has an exponent of
 * its own here, which several rows and one separate test depend on. The closing tests cover
 * scaling a dimension, empty dimensions and the prefix flag of base units.
 */
#include <quvo/units.hpp>

#include <gtest/gtest.h>

#include <string>

namespace quvo {
namespace {

// Exponent order: kg m s A K mol cd rad.
Dimension dim(std::array<int, 8> e) {
    // Each whole exponent n is stored as n/1, the reduced form with a positive denominator that
    // the expected values in these tests use throughout.
    Dimension d;
    for (std::size_t i = 0; i < 8; ++i) d.exps[i] = Rational{e[i], 1};
    return d;
}

// Takes the dimension by value, so changing one exponent leaves shared constants such as kNone
// untouched. Index 1 is the metre: with(kNone, 1, {1, 2}) is the square root of a length.
Dimension with(Dimension d, std::size_t i, Rational r) {
    d.exps[i] = r;
    return d;
}

const Dimension kNone = dim({0, 0, 0, 0, 0, 0, 0, 0});
// Joule, kg m^2 / s^2. Torque in N m has the same exponents, so the "dot operator" row can use
// this constant too.
const Dimension kEnergy = dim({1, 2, -2, 0, 0, 0, 0, 0});
const Dimension kPressure = dim({1, -1, -2, 0, 0, 0, 0, 0});
const Dimension kOhm = dim({1, 2, -3, -2, 0, 0, 0, 0});
const Dimension kSecond = dim({0, 0, 1, 0, 0, 0, 0, 0});
const Dimension kPerSecond = dim({0, 0, -1, 0, 0, 0, 0, 0});

// The offset is what remains to be added after scaling to reach the SI unit. It is 273.15 for degC
// and 0 for every unit without a shifted zero point.
struct UnitCase {
    const char* name;
    const char* text;
    Dimension dim;
    double scale;
    double offset;
};

// Unit texts that read: dimension, factor to SI and offset. Scales from single multiplications and
// divisions are exact; powers go through pow and are compared to within a few ulps.
TEST(ParseUnit, ReadsUnits) {
    // The rows fix several choices. A whole word wins over a prefix split, so "min" is 60 s and
    // "cd" is the candela. Operators of equal rank apply from left to right, so "m/s*kg" has kg to
    // the power +1. Powers act on the scale as well: "cm^0.5" gives 0.01^0.5 = 0.1 and "%^2" gives
    // 1e-4. Decimal powers become exact fractions, -1.5 being stored as -3/2.
    const UnitCase cases[] = {
        {"prefixed hertz", "kHz", kPerSecond, 1000, 0},
        {"speed quotient", "km/h", dim({0, 1, -1, 0, 0, 0, 0, 0}), 1000.0 / 3600.0, 0},
        {"kilowatt hour", "kWh", kEnergy, 3.6e6, 0},
        {"millilitre", "mL", dim({0, 3, 0, 0, 0, 0, 0, 0}), 1e-6, 0},
        {"kilo-omega", "k\u03A9", kOhm, 1000, 0},
        {"kilo-ohm word", "kohm", kOhm, 1000, 0},
        {"micro sign", "\u00B5s", kSecond, 1e-6, 0},
        {"greek mu", "\u03BCs", kSecond, 1e-6, 0},
        {"ascii u", "us", kSecond, 1e-6, 0},
        {"middle dot and superscript", "kg\u00B7m/s\u00B2", dim({1, 1, -2, 0, 0, 0, 0, 0}), 1, 0},
        {"dot operator", "N\u22C5m", kEnergy, 1, 0},
        {"double star power", "m**2", dim({0, 2, 0, 0, 0, 0, 0, 0}), 1, 0},
        {"superscript three", "m\u00B3", dim({0, 3, 0, 0, 0, 0, 0, 0}), 1, 0},
        {"power of a group", "(m/s)^2", dim({0, 2, -2, 0, 0, 0, 0, 0}), 1, 0},
        {"fraction power", "m^(1/2)", with(kNone, 1, {1, 2}), 1, 0},
        {"spaced fraction power", "m^( -1 / 2 )", with(kNone, 1, {-1, 2}), 1, 0},
        {"decimal power", "cm^0.5", with(kNone, 1, {1, 2}), 0.1, 0},
        {"negative power", "s^-1", kPerSecond, 1, 0},
        {"unicode minus power", "s^\u22121", kPerSecond, 1, 0},
        {"one over", "1/s", kPerSecond, 1, 0},
        {"lone one", "1", kNone, 1, 0},
        {"celsius", "degC", dim({0, 0, 0, 0, 1, 0, 0, 0}), 1, 273.15},
        {"degree celsius sign", "\u00B0C", dim({0, 0, 0, 0, 1, 0, 0, 0}), 1, 273.15},
        {"celsius in parentheses", "(degC)", dim({0, 0, 0, 0, 1, 0, 0, 0}), 1, 273.15},
        {"degree", "deg", dim({0, 0, 0, 0, 0, 0, 0, 1}), 0.017453292519943295, 0},
        {"degree sign", "\u00B0", dim({0, 0, 0, 0, 0, 0, 0, 1}), 0.017453292519943295, 0},
        {"revolution", "rev", dim({0, 0, 0, 0, 0, 0, 0, 1}), 6.283185307179586, 0},
        {"minute before milli-inch", "min", kSecond, 60, 0},
        {"millimetre", "mm", dim({0, 1, 0, 0, 0, 0, 0, 0}), 1e-3, 0},
        {"candela not centi-day", "cd", dim({0, 0, 0, 0, 0, 0, 1, 0}), 1, 0},
        {"pascal", "Pa", kPressure, 1, 0},
        {"kilogram", "kg", dim({1, 0, 0, 0, 0, 0, 0, 0}), 1, 0},
        {"millimetre of mercury", "mmHg", kPressure, 133.322387415, 0},
        {"large calorie", "Cal", kEnergy, 4184, 0},
        {"kilocalorie", "kcal", kEnergy, 4184, 0},
        {"percent", "%", kNone, 0.01, 0},
        {"percent per second", "%/s", kPerSecond, 0.01, 0},
        {"rpm keeps the angle", "rpm", dim({0, 0, -1, 0, 0, 0, 0, 1}), 0.10471975511965977, 0},
        {"left to right", "m/s*kg", dim({1, 1, -1, 0, 0, 0, 0, 0}), 1, 0},
        {"quotient chain", "J/kg/K", dim({0, 2, -2, 0, -1, 0, 0, 0}), 1, 0},
        {"power binds tighter", "m/s^2", dim({0, 1, -2, 0, 0, 0, 0, 0}), 1, 0},
        {"spaces around operators", "  kg * m / s ", dim({1, 1, -1, 0, 0, 0, 0, 0}), 1, 0},
        {"space before a power", "m ^2", dim({0, 2, 0, 0, 0, 0, 0, 0}), 1, 0},
        {"negative decimal power", "m^-1.5", with(kNone, 1, {-3, 2}), 1, 0},
        {"negative fraction power", "m^(-1/2)", with(kNone, 1, {-1, 2}), 1, 0},
        {"power of percent", "%^2", kNone, 1e-4, 0},
        {"power of one", "1^2", kNone, 1, 0},
        {"one in parentheses", "(1)", kNone, 1, 0},
        {"revolutions per minute", "rev/min", dim({0, 0, -1, 0, 0, 0, 0, 1}), 6.283185307179586 / 60, 0},
        {"degrees squared", "deg^2", dim({0, 0, 0, 0, 0, 0, 0, 2}), 0.017453292519943295 * 0.017453292519943295, 0},
        {"giga", "GHz", kPerSecond, 1e9, 0},
        {"mega", "MPa", kPressure, 1e6, 0},
        {"nano", "nF", dim({-1, -2, 4, 2, 0, 0, 0, 0}), 1e-9, 0},
        {"pico", "pF", dim({-1, -2, 4, 2, 0, 0, 0, 0}), 1e-12, 0},
        {"femto", "fs", kSecond, 1e-15, 0},
        {"centi", "cm", dim({0, 1, 0, 0, 0, 0, 0, 0}), 1e-2, 0},
        {"milli on a prefixable word", "mWh", kEnergy, 3.6, 0},
        {"kilo-electronvolt", "keV", kEnergy, 1.602176634e-16, 0},
        {"mho is conductance", "mho", dim({-1, -2, 3, 2, 0, 0, 0, 0}), 1, 0},
    };
    // Reading the result of a failed parse would be invalid, so ASSERT ends the test at the first
    // text that is refused. The dimension and offset must match exactly, and only the scale has a
    // tolerance, EXPECT_DOUBLE_EQ accepting up to 4 ulps.
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto u = parse_unit(c.text);
        ASSERT_TRUE(u.has_value()) << u.error();
        EXPECT_EQ(u->dim, c.dim);
        EXPECT_DOUBLE_EQ(u->scale, c.scale);
        EXPECT_EQ(u->offset, c.offset);
    }
}

TEST(ParseUnit, ExactScales) {
    // Uses exact equality where the table above allows a few ulps. km/h must be the double nearest
    // to 1000/3600, so a route with an extra rounding, such as multiplying by a stored 1/3600,
    // could fail here.
    EXPECT_EQ(parse_unit("km/h")->scale, 0.2777777777777778);
    EXPECT_EQ(parse_unit("kcal")->scale, 4184.0);
    EXPECT_EQ(parse_unit("kWh")->scale, 3600000.0);
}

TEST(ParseUnit, AngleDoesNotCancel) {
    // If the radian were treated as a plain number, rad/s and Hz would both be 1/s and could be
    // mixed up. rpm keeps the angle because one revolution is 2 pi rad.
    EXPECT_NE(parse_unit("rad/s")->dim, parse_unit("Hz")->dim);
    EXPECT_EQ(parse_unit("rad/s")->dim, parse_unit("rpm")->dim);
}

// The texts are std::string because some rows are assembled at run time, for example from a run of
// 60 letters.
struct ErrorCase {
    const char* name;
    std::string text;
    std::string message;
};

// Refusals carry the text as passed (not normalised, not trimmed) or the offending word.
TEST(ParseUnit, RefusesWithMessages) {
    // An unknown word is quoted alone, as "foo" from "kg*foo", while a grammar error quotes the
    // whole text. The order of checks shows too: "degC^(1/0)" is reported as unreadable before its
    // offset is considered. The limit of 60 applies after trimming and counts characters: 30 + 3 +
    // 27 letters with three micro signs take 63 bytes and still pass on to the word lookup.
    const ErrorCase cases[] = {
        {"capital Cal takes no prefix", "kCal", "unknown unit: kCal"},
        {"hour takes no prefix", "kh", "unknown unit: kh"},
        {"no prefix on degrees", "mdeg", "unknown unit: mdeg"},
        {"fahrenheit", "\u00B0F", "unknown unit: \u00B0F"},
        {"no tera prefix", "THz", "unknown unit: THz"},
        {"case matters", "HZ", "unknown unit: HZ"},
        {"unknown word in product", "kg*foo", "unknown unit: foo"},
        {"decimal in parenthesised power", "m^(0.5)", "not a unit: m^(0.5)"},
        {"juxtaposition", "kg m", "not a unit: kg m"},
        {"digit after word", "m2", "not a unit: m2"},
        {"plus in power", "m^+2", "not a unit: m^+2"},
        {"space after caret", "m^ 2", "not a unit: m^ 2"},
        {"stray close", "m)", "not a unit: m)"},
        {"glued one", "1s", "not a unit: 1s"},
        {"ten", "10", "not a unit: 10"},
        {"one and a decimal point", "1.5", "not a unit: 1.5"},
        {"two powers", "m^2^2", "not a unit: m^2^2"},
        {"missing factor", "m/", "not a unit: m/"},
        {"leading operator", "*m", "not a unit: *m"},
        {"leading power", "^2", "not a unit: ^2"},
        {"unclosed power group", "m^(1/2", "not a unit: m^(1/2"},
        {"comma", "m,s", "not a unit: m,s"},
        {"message keeps the text as passed", " kg m ", "not a unit:  kg m "},
        {"invalid utf-8", "m\xff", "not a unit: m\xff"},
        {"no hecto prefix", "hPa", "unknown unit: hPa"},
        {"no deci prefix", "dm", "unknown unit: dm"},
        {"prefix on the degree sign", "k\u00B0", "unknown unit: k\u00B0"},
        {"mile takes no prefix", "kmi", "unknown unit: kmi"},
        {"prefix alone before percent", "k%", "unknown unit: k"},
        {"one then a word", "1 s", "not a unit: 1 s"},
        {"one glued to a non-ASCII letter", "1\u00B5s", "not a unit: 1\u00B5s"},
        {"triple star", "m***2", "not a unit: m***2"},
        {"power ending in a point", "m^2.", "not a unit: m^2."},
        {"empty power group", "m^()", "not a unit: m^()"},
        {"negative denominator in power", "m^(1/-2)", "not a unit: m^(1/-2)"},
        {"unbalanced", "(m", "unbalanced parenthesis"},
        {"offset in the denominator", "1/degC", "an offset unit cannot be combined with another unit"},
        {"two offsets", "\u00B0C*\u00B0C", "an offset unit cannot be combined with another unit"},
        {"offset group power", "(degC)^2", "an offset unit cannot be raised to a power"},
        {"unreadable power before the offset check", "degC^(1/0)", "not a unit: degC^(1/0)"},
        {"unbalanced nested", "((m/s)", "unbalanced parenthesis"},
        {"offset divided", "degC/s", "an offset unit cannot be combined with another unit"},
        {"offset multiplied", "m*degC", "an offset unit cannot be combined with another unit"},
        {"offset times one", "\u00B0C*1", "an offset unit cannot be combined with another unit"},
        {"offset power", "degC^2", "an offset unit cannot be raised to a power"},
        {"empty", "", "empty or oversized unit"},
        {"blank", " \u00A0 ", "empty or oversized unit"},
        {"sixty-one letters", std::string(61, 'm'), "empty or oversized unit"},
        {"sixty letters pass the length test", " " + std::string(60, 'm') + " ",
         "unknown unit: " + std::string(60, 'm')},
        {"sixty characters counted, not bytes", std::string(30, 'm') + "\u00B5\u00B5\u00B5" + std::string(27, 'm'),
         "unknown unit: " + std::string(30, 'm') + "\u00B5\u00B5\u00B5" + std::string(27, 'm')},
    };
    // error() may only be read when the parse failed, so a text that is wrongly accepted has to
    // stop the test here.
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto u = parse_unit(c.text);
        ASSERT_FALSE(u.has_value());
        EXPECT_EQ(u.error(), c.message);
    }
}

// Exponent arithmetic that leaves 64 bits is refused, not wrapped.
TEST(ParseUnit, HugeExponentsAreRefused) {
    // The two exponents add up to 2^63, one more than the largest signed 64-bit integer.
    auto u = parse_unit("m^(9223372036854775807)*m");
    ASSERT_FALSE(u.has_value());
    EXPECT_EQ(u.error(), "not a unit: m^(9223372036854775807)*m");
    // Subtracting the exponents needs the product of the two denominators, about 8.5e37. They are
    // consecutive integers and share no factor, so reducing cannot bring the result back into 64
    // bits.
    auto v = parse_unit("m^(1/9223372036854775807)/m^(1/9223372036854775806)");
    ASSERT_FALSE(v.has_value());
}

// An empty optional in the expected column means that the text must be refused.
struct RationalCase {
    const char* name;
    const char* text;
    std::optional<Rational> expected;
};

TEST(ParseRational, Table) {
    // Fractions are expected in lowest terms with the sign in the numerator. A decimal becomes its
    // digits over a power of ten, so -0.25 is -25/100 = -1/4. Eighteen decimals are accepted
    // because 10^18 fits in 64 bits, whereas 10^19 does not. The minimum as a decimal is -2^63 /
    // 10, reduced to -4611686018427387904/5; its positive twin needs 2^63 in the numerator and is
    // refused, as is the minimum over minus one.
    const RationalCase cases[] = {
        {"fraction", "3/2", Rational{3, 2}},
        {"spaced and reduced", " -4 / 6 ", Rational{-2, 3}},
        {"sign moves up", "2/-4", Rational{-1, 2}},
        {"plus sign", "+3", Rational{3, 1}},
        {"integer", "-2", Rational{-2, 1}},
        {"zero", "0", Rational{0, 1}},
        {"negative zero fraction", "-0/5", Rational{0, 1}},
        {"decimal", "1.5", Rational{3, 2}},
        {"negative decimal", "-0.25", Rational{-1, 4}},
        {"bare fraction part", ".5", Rational{1, 2}},
        {"trailing point", "2.", Rational{2, 1}},
        {"int64 min", "-9223372036854775808", Rational{INT64_MIN, 1}},
        {"divide by zero", "1/0", std::nullopt},
        {"empty", "", std::nullopt},
        {"lone sign", "+", std::nullopt},
        {"decimal numerator", "1.5/2", std::nullopt},
        {"exponent form", "1e3", std::nullopt},
        {"overflow", "9223372036854775808", std::nullopt},
        {"too many decimals", "0.1234567890123456789", std::nullopt},
        {"two points", "1.2.3", std::nullopt},
        {"lone point", ".", std::nullopt},
        {"empty denominator", "1/", std::nullopt},
        {"minimum over minus one", "-9223372036854775808/-1", std::nullopt},
        {"signs stripped, first decides", "+-1.5", Rational{3, 2}},
        {"minus first", "-+1.5", Rational{-3, 2}},
        {"negative bare fraction part", "-.5", Rational{-1, 2}},
        {"eighteen decimals", "1.000000000000000000", Rational{1, 1}},
        {"int64 min as a decimal", "-922337203685477580.8", Rational{-4611686018427387904, 5}},
        {"int64 max plus one as a decimal", "922337203685477580.8", std::nullopt},
        {"sign after the point", "1.-5", std::nullopt},
        {"two slashes", "1/2/3", std::nullopt},
        {"sign apart from digits", "- 1", std::nullopt},
        {"unicode spaces trimmed", "\u00A01/2\u2003", Rational{1, 2}},
    };
    // Comparing the optionals directly checks refusals and values alike, without reading a value
    // that is not there.
    for (const RationalCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parse_rational(c.text), c.expected);
    }
}

TEST(ScaleDimension, MultipliesAndReduces) {
    // The exponents cover a fraction that stays (1 * 1/2), one that reduces to a whole number (-2
    // * 1/2 = -1), a zero that must remain 0/1, and the last slot, which shows that the loop
    // reaches the angle.
    Dimension d = dim({1, -2, 0, 0, 0, 0, 0, 3});
    auto half = scale_dimension(d, 1, 2);
    ASSERT_TRUE(half.has_value());
    // The extra parentheses are needed because the preprocessor would otherwise split the macro
    // argument at the comma inside the braces.
    EXPECT_EQ(half->exps[0], (Rational{1, 2}));
    EXPECT_EQ(half->exps[1], (Rational{-1, 1}));
    EXPECT_EQ(half->exps[2], (Rational{0, 1}));
    EXPECT_EQ(half->exps[7], (Rational{3, 2}));
    // A negative divisor must not leave a negative denominator: -2 * 2 / -3 is stored as 4/3.
    auto neg = scale_dimension(d, 2, -3);
    ASSERT_TRUE(neg.has_value());
    EXPECT_EQ(neg->exps[1], (Rational{4, 3}));
}

// Every way of making an empty dimension gives 0/1 exponents, also when a lambda returns it.
TEST(Dimension, EmptyIsZeroOverOne) {
    // The lambdas return temporaries built with empty braces, a separate path from the direct
    // declarations in the array below. A plain zero fill would give 0/0 instead of 0/1 and break
    // comparisons with parsed units.
    auto from_lambda = [] { return ParsedUnit{}; };
    auto value_initialised = [] { return Dimension{}; };
    const Dimension made[] = {Dimension{}, Dimension(), from_lambda().dim, value_initialised(),
                              ParsedUnit{Dimension{}, 1.0, 0.0}.dim};
    for (const Dimension& d : made)
        for (const Rational& r : d.exps) EXPECT_EQ(r, (Rational{0, 1}));
    EXPECT_EQ(Rational{}, (Rational{0, 1}));
    // Ties the parser to the same rule: the unit "1" must have exactly the exponents of an empty
    // dimension.
    EXPECT_EQ(parse_unit("1")->dim, kNone);
}

TEST(BaseUnit, PrefixFlagsAndMisses) {
    // Checked first because the next line dereferences the result.
    ASSERT_TRUE(base_unit("bar").has_value());
    EXPECT_TRUE(base_unit("bar")->prefixes);
    // bar and atm both measure pressure, so the prefix flag belongs to the single unit and not to
    // its dimension.
    EXPECT_FALSE(base_unit("atm")->prefixes);
    // The table holds bare units only. "km" is absent although parse_unit reads it, because the
    // prefix is split off before the lookup.
    EXPECT_FALSE(base_unit("km").has_value());
    EXPECT_FALSE(base_unit("deg").has_value());  // special symbol, not a base unit
}

}  // namespace
}  // namespace quvo
