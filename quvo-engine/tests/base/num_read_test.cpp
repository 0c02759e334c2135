// Float reading (Python float() results from python3) and saturating float-to-integer conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <quvo/num_read.hpp>

namespace {

// Checks text-to-double reading and double-to-integer conversion through tables of rows, each row
// run by one loop. Whole texts go through a reader that gives a success flag and fills an out
// parameter. The prefix reader instead returns a value with the number of bytes it used, zero
// meaning no number. Both compare doubles through one helper that tells the two zeros apart and
// accepts NaN for NaN. The conversion table feeds each double to three integer widths, so one row
// shows where their limits part.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Plain == would fail here in two ways: NaN never equals itself, and -0.0 equals 0.0, so a lost
// sign on "-1e-400" would go unnoticed. The sign of a NaN is not compared, which lets the "-nan"
// row expect kNaN.
bool same_double(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

// Whole texts: signs, both point forms, exponents, correct rounding at the subnormal and overflow
// edges, and out-of-range exponents giving inf or a signed zero instead of failing.
TEST(ReadDouble, WholeTextMatchesPythonFloat) {
    struct Row {
        const char* name;
        // Owns its characters because one row builds its text with half_subnormal + "1"; a view of
        // that temporary would dangle once the table is built.
        std::string text;
        bool ok;
        double value;
    };
    // 2^-1075, exactly halfway between 0 and the smallest subnormal, written out in full.
    const std::string half_subnormal = "0." + std::string(323, '0') +
        "24703282292062327208828439643411068618252990130716238221279284125033775363510437593264991818081799618989828234772285886546332835517796989819938739800539093906315035659515570226392290858392449105184435931802849936536152500319370457678249219365623669863658480757001585769269903706311928279558551332927834338409351978015531246597263579574622766465272827220056374006485499977096599470454020828166226237857393450736339007967761930577506740176324673600968951340535537458516661134223766678604162159680461914467291840300530057530849048765391711386591646239524912623653881879636239373280423891018672348497668235089863388587925628302755995657524455507255189313690836254779186948667994968324049705821028513185451396213837722826145437693412532098591327667236328125";
    // Two ties show round-half-to-even. 2^-1075 lies between 0 and 2^-1074 and goes to 0, whose
    // last bit is even, while one more digit "1" tips it up to 2^-1074. Likewise 1 + 2^-53 goes to
    // 1.0, but a nonzero digit far to the right gives 1 + 2^-52, so a reader may not drop late
    // digits.
    const Row rows[] = {
        {"plain", "1.5", true, 1.5},
        {"plus sign", "+2", true, 2.0},
        {"negative zero", "-0.0", true, -0.0},
        {"point without fraction", "5.", true, 5.0},
        {"point without integer part", ".5", true, 0.5},
        {"tenth rounds correctly", "0.1", true, 0x1.999999999999ap-4},
        {"overflow", "1e400", true, kInf},
        {"negative overflow", "-1e400", true, -kInf},
        {"underflow", "1e-400", true, 0.0},
        {"negative underflow keeps sign", "-1e-400", true, -0.0},
        {"many digits, tiny exponent", "123456789012345678901234567890e-400", true, 0.0},
        {"many leading zeros after point", "0.000000000000000000000000000001e-300", true, 0.0},
        {"zero with huge exponent", "0.0e999999999999", true, 0.0},
        {"exponent beyond int range", "1e99999999999999999999", true, kInf},
        {"smallest subnormal", "4.9e-324", true, 0x0.0000000000001p-1022},
        {"rounds down to zero", "2.4e-324", true, 0.0},
        {"rounds up to subnormal", "2.5e-324", true, 0x0.0000000000001p-1022},
        {"largest finite", "1.7976931348623157e308", true, 0x1.fffffffffffffp+1023},
        {"rounds up to inf", "1.7976931348623159e308", true, kInf},
        {"halfway to the smallest subnormal ties to zero", half_subnormal, true, 0.0},
        {"a digit past halfway rounds up", half_subnormal + "1", true, 0x0.0000000000001p-1022},
        {"halfway above one ties to even", "1.00000000000000011102230246251565404236316680908203125", true, 1.0},
        {"past halfway far down the digits", "1.0000000000000001110223024625156540423631668090820312500000000000000001",
         true, 0x1.0000000000001p+0},
        {"point then exponent", "1.e5", true, 100000.0},
        {"exponent with leading zeros", "1E-0400", true, 0.0},
        {"inf", "inf", true, kInf},
        {"infinity in mixed case", "iNfInItY", true, kInf},
        {"negative nan", "-nan", true, kNaN},
        {"nan with payload", "nan(1)", false, 0.0},
        {"truncated infinity", "infin", false, 0.0},
        {"d exponent", "1d5", false, 0.0},
        {"non-ASCII digit", "\xD9\xA3", false, 0.0},
        {"infinity mixed case with sign", "-Infinity", true, -kInf},
        {"nan", "NaN", true, kNaN},
        {"exponent without digits", "1e", false, 0.0},
        {"exponent sign without digits", "1e+", false, 0.0},
        {"lone point", ".", false, 0.0},
        {"lone sign", "-", false, 0.0},
        {"empty", "", false, 0.0},
        {"two signs", "+-1", false, 0.0},
        {"hex is not decimal", "0x10", false, 0.0},
        {"trailing space", "1 ", false, 0.0},
        {"underscore", "1_0", false, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A value no row expects, so a reader that reports success without writing its result
        // fails the comparison below.
        double out = 12345.0;
        EXPECT_EQ(quvo::read_double(row.text, out), row.ok);
        // For rejected text only the flag is checked; the 0.0 in those rows is filler and says
        // nothing about what out holds after a failure.
        if (row.ok) {
            EXPECT_TRUE(same_double(out, row.value)) << out;
        }
    }
}

// The prefix reader says how many bytes it used; an exponent marker without digits is not taken.
TEST(ReadDouble, PrefixReportsBytesUsed) {
    struct Row {
        const char* name;
        std::string text;
        std::size_t used;
        double value;
    };
    // The count includes the sign: "+INFINITYx" uses 1 + 8 = 9 bytes. "infinite" parts from
    // "infinity" at its last letter, so only "inf" counts, 3 bytes. In "-3e+x" no digit follows
    // the exponent sign, so reading falls back to "-3", 2 bytes.
    const Row rows[] = {
        {"number then text", "12.5kg", 4, 12.5},
        {"dangling exponent marker", "3e", 1, 3.0},
        {"dangling exponent sign", "-3e+x", 2, -3.0},
        {"inf before more letters", "infinite", 3, kInf},
        {"infinity whole word", "+INFINITYx", 9, kInf},
        {"nothing numeric", "abc", 0, 0.0},
        {"sign alone", "+x", 0, 0.0},
        {"hex stops after the zero", "0x1p3", 1, 0.0},
        {"nan before more letters", "nanx", 3, kNaN},
        {"point then letters", "7.x", 2, 7.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        quvo::FloatRead read = quvo::read_double_prefix(row.text);
        EXPECT_EQ(read.used, row.used);
        // With no bytes used there is no number, so the value is left unchecked.
        if (row.used != 0) {
            EXPECT_TRUE(same_double(read.value, row.value)) << read.value;
        }
    }
}

// NaN gives 0, fractions truncate toward zero, values past either bound give that bound, and the
// largest doubles inside the range convert exactly.
TEST(SaturatingConversion, ClampsAndTruncates) {
    struct Row {
        const char* name;
        double x;
        std::int64_t i64;
        std::uint64_t u64;
        std::int32_t i32;
    };
    constexpr auto i64_max = std::numeric_limits<std::int64_t>::max();
    constexpr auto i64_min = std::numeric_limits<std::int64_t>::min();
    constexpr auto u64_max = std::numeric_limits<std::uint64_t>::max();
    constexpr auto i32_max = std::numeric_limits<std::int32_t>::max();
    constexpr auto i32_min = std::numeric_limits<std::int32_t>::min();
    // 2^63 - 1 has no exact double and rounds to 2^63, so a bound check of the form x > max would
    // let 2^63 through to a cast that is undefined. Doubles just under 2^63 are 1024 apart, which
    // makes the largest 2^63 - 1024 = 0x7ffffffffffffc00; under 2^64 the step is 2048, giving
    // 0xfffffffffffff800.
    const Row rows[] = {
        {"nan", kNaN, 0, 0, 0},
        {"positive fraction", 2.9, 2, 2, 2},
        {"negative fraction", -2.9, -2, 0, -2},
        {"small negative", -0.5, 0, 0, 0},
        {"inf", kInf, i64_max, u64_max, i32_max},
        {"-inf", -kInf, i64_min, 0, i32_min},
        {"2^63", 0x1p63, i64_max, 0x8000000000000000u, i32_max},
        {"-2^63", -0x1p63, i64_min, 0, i32_min},
        {"largest below 2^63", 0x1.fffffffffffffp62, 0x7ffffffffffffc00, 0x7ffffffffffffc00u, i32_max},
        {"largest below 2^64", 0x1.fffffffffffffp63, i64_max, 0xfffffffffffff800u, i32_max},
        {"2^64", 0x1p64, i64_max, u64_max, i32_max},
        {"-2^31 - 0.5 truncates into range", -2147483648.5, -2147483648, 0, i32_min},
        {"-2^31 - 1", -2147483649.0, -2147483649, 0, i32_min},
        {"2^31 - 0.5", 2147483647.5, 2147483647, 2147483647u, i32_max},
        {"2^31", 2147483648.0, 2147483648, 2147483648u, i32_max},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(quvo::saturating_i64(row.x), row.i64);
        EXPECT_EQ(quvo::saturating_u64(row.x), row.u64);
        // The 32-bit limits are exact doubles, and fractions just outside them still fit:
        // -2147483648.5 truncates to -2147483648. Clamping gives the same number there, so the row
        // holds for either order of the two steps.
        EXPECT_EQ(quvo::saturating_i32(row.x), row.i32);
    }
}

}  // namespace
