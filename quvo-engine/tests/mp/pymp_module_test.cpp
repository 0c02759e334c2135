/*
 * Checks mpmath_call, which takes a function name and a list of values, against reference numbers,
 * expected errors and expected result kinds. The precision is not an argument but shared state in
 * mp_context(), so a test sets it through PrecisionGuard before it calls. call1 and call2 pack the
 * arguments, and expect_within_ulp compares a numeric result with a stored mantissa and exponent.
 * The work-limit test changes a second piece of shared state, the step limit, and lifts it again
 * on scope exit. The closing tests call call_with_float and polyroots_keywords_ok directly.
 */
#include "mp/pymp.hpp"
#include "mp/pympf.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <string>
#include <vector>

namespace quvo {
namespace {

// Sets the context precision for one scope and puts the earlier value back at its end. Failed
// ASSERT macros return early from a test, so the reset has to sit in a destructor or the next test
// would run at the wrong precision.
class PrecisionGuard {
public:
    // The old value is read in the initializer list, before the body overwrites it; the other way
    // round the guard would save its own setting.
    explicit PrecisionGuard(std::uint64_t bits) : saved_(mp_context().precision) {
        mp_context().precision = bits;
    }
    // Writes back the value saved at construction whatever the precision is by now, so a test may
    // assign mp_context().precision directly while a guard is alive. Nested guards unwind
    // correctly because locals are destroyed in reverse order.
    ~PrecisionGuard() { mp_context().precision = saved_; }

private:
    std::uint64_t saved_;
};

// Calls a one-argument function at whatever precision the context holds at that moment. The local
// vector owns the argument until the call has returned.
PyResult call1(std::string_view name, Value x) {
    const std::vector<Value> args{std::move(x)};
    return mpmath_call(name, args);
}

// Two-argument form of call1; x comes first, so call2("power", 2, 3) asks for 2 to the power 3.
PyResult call2(std::string_view name, Value x, Value y) {
    const std::vector<Value> args{std::move(x), std::move(y)};
    return mpmath_call(name, args);
}

// The result lies within one unit in the last place (at p bits) of mpmath's value.
void expect_within_ulp(const Value &got, const char *man, long exp2, std::uint64_t p) {
    // 4096 bits hold the longest reference mantissa, about 1025 bits, and a result of the same
    // size without rounding, so what is measured below is the error of the result and not of this
    // helper.
    Mpf expected(4096);
    // Base 0 makes GMP take the base from the prefix, which is how the "0x" and "-0x" literals in
    // the table are read as hexadecimal.
    mpz_class m(man, 0);
    // The expected value is m * 2^exp2. For sqrt(2) at 53 bits that is 0x16a09e667f3bcd * 2^-52, a
    // 53-bit integer scaled down to about 1.4142.
    mpfr_set_z_2exp(expected.raw(), m.get_mpz_t(), exp2, MPFR_RNDN);
    Mpf actual(4096);
    // The kind of the result depends on the precision: up to 53 bits a Float is required, above
    // that an Mpf. Reading the value through the wrong accessor is prevented by the assertion in
    // each branch.
    if (p <= 53) {
        // A failed ASSERT here leaves only this helper, not the calling test, so the caller's loop
        // goes on with its next row.
        ASSERT_TRUE(got.is(ValueKind::Float));
        mpfr_set_d(actual.raw(), got.as_float(), MPFR_RNDN);
    } else {
        ASSERT_TRUE(got.is(ValueKind::Mpf));
        // mpfr_min_prec gives the bits the significand really needs, for example 2 for 1.5.
        // Demanding at most p shows that the result was rounded to the working precision and does
        // not carry extra guard bits out of the calculation.
        EXPECT_LE(mpfr_min_prec(value_mpf(got).raw()), static_cast<mpfr_prec_t>(p));
        mpfr_set(actual.raw(), value_mpf(got).raw(), MPFR_RNDN);
    }
    // Both operands are exact here, and for a result close to the reference the difference fits
    // into 4096 bits too, so the rounding mode has no influence.
    Mpf diff(4096);
    mpfr_sub(diff.raw(), actual.raw(), expected.raw(), MPFR_RNDN);
    mpfr_abs(diff.raw(), diff.raw(), MPFR_RNDN);
    Mpf ulp(64);
    // MPFR keeps significands in [1/2, 1), so a value with exponent e lies in [2^(e-1), 2^e) and
    // its last place at p bits is 2^(e-p). For sqrt(2) e is 1, which gives 2^-52 at 53 bits. The
    // unit is taken from the expected value, so a wrong result cannot widen its own tolerance.
    mpfr_set_ui_2exp(ulp.raw(), 1, mpfr_get_exp(expected.raw()) - static_cast<long>(p), MPFR_RNDN);
    // The bound is inclusive: a result exactly one unit away still passes, so correct rounding is
    // not demanded.
    EXPECT_LE(mpfr_cmp(diff.raw(), ulp.raw()), 0)
        << "off by " << mpfr_get_d(diff.raw(), MPFR_RNDN) << " ulp " << mpfr_get_d(ulp.raw(), MPFR_RNDN);
}

// Elementary functions at every precision regime (doubles, fixed-point kernels in 256-bit and big
// integers, the platform above 1024 bits) agree with mpmath to one ulp.
TEST(MpmathCall, ElementaryAccuracy) {
    // One reference point: fn is evaluated at x with prec bits and must land within one unit of
    // man * 2^exp2. The mantissa is a string because it can be far longer than any built-in
    // integer.
    struct Row {
        const char *name;
        const char *fn;
        // A double written in hexadecimal, so the argument is exact and the same at each
        // precision. A decimal such as 1e-30 has no exact binary form, and the references belong
        // to the double nearest to it.
        double x;
        std::uint64_t prec;
        const char *man;
        long exp2;
    };
    // Each function is taken through the same six precisions, with 1024 and 1025 on either side of
    // the platform boundary. A mantissa may be shorter than prec when its low bits are zero:
    // log(7.25) at 53 needs only 52 bits. The hard arguments are the doubles nearest pi and pi/2,
    // where sine and cosine shrink to about 1e-16 and the leading digits cancel, and 1e-30, where
    // exp(x) - 1 or log(1 + x) worked out literally in doubles would give 0.
    const Row rows[] = {
        {"exp(2.5) at 53", "exp", 0x1.4000000000000p+1, 53, "0x185d6fd931e0bb", -49},
        {"exp(2.5) at 103", "exp", 0x1.4000000000000p+1, 103, "0x30badfb263c1763a9bd869bd09", -98},
        {"exp(2.5) at 202", "exp", 0x1.4000000000000p+1, 202,
         "0x30badfb263c1763a9bd869bd093f29cec31d0a39f7e88910e7", -194},
        {"exp(2.5) at 203", "exp", 0x1.4000000000000p+1, 203,
         "0x6175bf64c782ec7537b0d37a127e539d863a1473efd11221ce1", -199},
        {"exp(2.5) at 1024", "exp", 0x1.4000000000000p+1, 1024,
         "0x185d6fd931e0bb1d4dec34de849f94e7618e851cfbf4448873837a81d6482bd5f3d6056a8a8a0139bb2aff97e32bcf21f"
         "9b681dcd288ec43d86ecf511c364082d8952cd44eac229ee4994f86cdcd64b58639620715460d3d29deec6ec764e28fbe22"
         "11c70937146c31e1cb22761dc34f70c81cfb3cbe594ebf9e570ee6409d33",
         -1017},
        {"exp(2.5) at 1025", "exp", 0x1.4000000000000p+1, 1025,
         "0x185d6fd931e0bb1d4dec34de849f94e7618e851cfbf4448873837a81d6482bd5f3d6056a8a8a0139bb2aff97e32bcf21f"
         "9b681dcd288ec43d86ecf511c364082d8952cd44eac229ee4994f86cdcd64b58639620715460d3d29deec6ec764e28fbe22"
         "11c70937146c31e1cb22761dc34f70c81cfb3cbe594ebf9e570ee6409d33",
         -1017},
        {"sin(10.5) at 53", "sin", 0x1.5000000000000p+3, 53, "-0x1c2677b8f04315", -53},
        {"sin(10.5) at 103", "sin", 0x1.5000000000000p+3, 103, "-0x7099dee3c10c55f44e24e38bb7", -103},
        {"sin(10.5) at 202", "sin", 0x1.5000000000000p+3, 202,
         "-0x384cef71e0862afa271271c5db75e8beef07602e78153e87007", -202},
        {"sin(10.5) at 203", "sin", 0x1.5000000000000p+3, 203,
         "-0x7099dee3c10c55f44e24e38bb6ebd17dde0ec05cf02a7d0e00d", -203},
        {"sin(10.5) at 1024", "sin", 0x1.5000000000000p+3, 1024,
         "-0x7099dee3c10c55f44e24e38bb6ebd17dde0ec05cf02a7d0e00d0be9675832b97cd228a0ae3ec2fa74f31c0816c953cac"
         "707664989ff40b4f3feaf4a29990915d96c54538927928eee46932d228e4796ebff61c6a4fb350e1d1a6c664c6a1897ea75"
         "ff1dfe98daea52188821774b995547c85de58800d51e7d7bcadb69677cadd",
         -1023},
        {"sin(10.5) at 1025", "sin", 0x1.5000000000000p+3, 1025,
         "-0x1c2677b8f043157d138938e2edbaf45f7783b0173c0a9f4380342fa59d60cae5f348a282b8fb0be9d3cc70205b254f2b"
         "1c1d992627fd02d3cffabd28a664245765b1514e249e4a3bb91a4cb48a391e5baffd871a93ecd4387469b19931a8625fa9d"
         "7fc77fa636ba948622085dd2e65551f21779620035479f5ef2b6da59df2b75",
         -1025},
        {"cos(10.5) at 53", "cos", 0x1.5000000000000p+3, 53, "-0x1e6f3270721e39", -54},
        {"cos(10.5) at 103", "cos", 0x1.5000000000000p+3, 103, "-0x79bcc9c1c878e5ec2741886677", -104},
        {"cos(10.5) at 202", "cos", 0x1.5000000000000p+3, 202,
         "-0x3cde64e0e43c72f613a0c4333b730c2950d8a5a4c3ecb378dab", -203},
        {"cos(10.5) at 203", "cos", 0x1.5000000000000p+3, 203,
         "-0x3cde64e0e43c72f613a0c4333b730c2950d8a5a4c3ecb378dab", -203},
        {"cos(10.5) at 1024", "cos", 0x1.5000000000000p+3, 1024,
         "-0xf379938390f1cbd84e8310ccedcc30a5436296930fb2cde36ab46682d9dba184dd41f5ad729cfbb8971e409a561093e4"
         "a65ed4d37698d6fd78d9de3e76a516c69a15f1b1cdc7972fc7a9c135059b993f3a03765cc6be04cfb688888d716772c376d"
         "eada36515c5ee6bc7eb19e1ccc312b77cdc05067cf7e7f25d5441f79d8bfb",
         -1025},
        {"cos(10.5) at 1025", "cos", 0x1.5000000000000p+3, 1025,
         "-0x1e6f3270721e397b09d062199db98614a86c52d261f659bc6d568cd05b3b74309ba83eb5ae539f7712e3c8134ac2127c"
         "94cbda9a6ed31adfaf1b3bc7ced4a2d8d342be3639b8f2e5f8f53826a0b37327e7406ecb98d7c099f6d11111ae2cee586ed"
         "bd5b46ca2b8bdcd78fd633c39986256ef9b80a0cf9efcfe4baa883ef3b17f5",
         -1026},
        {"sec(2.0) at 53", "sec", 0x1.0000000000000p+1, 53, "-0x2672adfd9f3c9", -48},
        {"sec(2.0) at 103", "sec", 0x1.0000000000000p+1, 103, "-0x4ce55bfb3e7920df2607210e13", -101},
        {"sec(2.0) at 202", "sec", 0x1.0000000000000p+1, 202,
         "-0x133956fecf9e4837c981c84384af2db03ba39b37285e6035ddb", -199},
        {"sec(2.0) at 203", "sec", 0x1.0000000000000p+1, 203,
         "-0x4ce55bfb3e7920df2607210e12bcb6c0ee8e6cdca17980d776b", -201},
        {"sec(2.0) at 1024", "sec", 0x1.0000000000000p+1, 1024,
         "-0x99cab7f67cf241be4c0e421c25796d81dd1cd9b942f301aeed659ea34df310c4a2be4a9a3ef42308aba5677f517a18a6"
         "5386b666dad44e8d19aafe0562de4d41142ed94924eff482fb6318997f5646c3e1fba56db91e1008e81acab2a746d78f229"
         "9cd62f179b21b5cba4a4d880c33a2d5b6e0afb47544e195fd82c1c0eecdf7",
         -1022},
        {"sec(2.0) at 1025", "sec", 0x1.0000000000000p+1, 1025,
         "-0x99cab7f67cf241be4c0e421c25796d81dd1cd9b942f301aeed659ea34df310c4a2be4a9a3ef42308aba5677f517a18a6"
         "5386b666dad44e8d19aafe0562de4d41142ed94924eff482fb6318997f5646c3e1fba56db91e1008e81acab2a746d78f229"
         "9cd62f179b21b5cba4a4d880c33a2d5b6e0afb47544e195fd82c1c0eecdf7",
         -1022},
        {"log(7.25) at 53", "log", 0x1.d000000000000p+2, 53, "0xfd9174c50e127", -51},
        {"log(7.25) at 103", "log", 0x1.d000000000000p+2, 103, "0x7ec8ba628709391550131db6d", -98},
        {"log(7.25) at 202", "log", 0x1.d000000000000p+2, 202,
         "0x3f645d3143849c8aa8098edb67d67b6ed1aad3300cc964dd8a9", -201},
        {"log(7.25) at 203", "log", 0x1.d000000000000p+2, 203,
         "0x7ec8ba628709391550131db6cfacf6dda355a6601992c9bb151", -202},
        {"log(7.25) at 1024", "log", 0x1.d000000000000p+2, 1024,
         "0xfd9174c50e12722aa0263b6d9f59edbb46ab4cc0332593762a2e1ba9bd61f44ed196bffc61902c6599652a23f4341c438"
         "fd9efcca88db4c194e99e739aec2385f7a8b89a2f2a64ed5eaf80d5ca83da7e1149269202cce7143e9cac80a44116613565"
         "fb8635f78b4fb4bda78c467960e9ae3f0dfa92cc0b4727030f25b98799e9",
         -1023},
        {"log(7.25) at 1025", "log", 0x1.d000000000000p+2, 1025,
         "0xfd9174c50e12722aa0263b6d9f59edbb46ab4cc0332593762a2e1ba9bd61f44ed196bffc61902c6599652a23f4341c438"
         "fd9efcca88db4c194e99e739aec2385f7a8b89a2f2a64ed5eaf80d5ca83da7e1149269202cce7143e9cac80a44116613565"
         "fb8635f78b4fb4bda78c467960e9ae3f0dfa92cc0b4727030f25b98799e9",
         -1023},
        {"sqrt(2.0) at 53", "sqrt", 0x1.0000000000000p+1, 53, "0x16a09e667f3bcd", -52},
        {"sqrt(2.0) at 103", "sqrt", 0x1.0000000000000p+1, 103, "0x5a827999fcef32422cbec4d9bb", -102},
        {"sqrt(2.0) at 202", "sqrt", 0x1.0000000000000p+1, 202,
         "0xb504f333f9de6484597d89b3754abe9f1d6f60ba893ba84ced", -199},
        {"sqrt(2.0) at 203", "sqrt", 0x1.0000000000000p+1, 203,
         "0x5a827999fcef32422cbec4d9baa55f4f8eb7b05d449dd426769", -202},
        {"sqrt(2.0) at 1024", "sqrt", 0x1.0000000000000p+1, 1024,
         "0xb504f333f9de6484597d89b3754abe9f1d6f60ba893ba84ced17ac85833399154afc83043ab8a2c3a8b1fe6fdc83db390"
         "f74a85e439c7b4a780487363dfa2768d2202e8742af1f4e53059c6011bc337bcab1bc911688458a460abc722f7c4e33c6d5"
         "a8a38bb7e9dccb2a634331f3c84df52f120f836e582eeaa4a0899040ca4b",
         -1023},
        {"sqrt(2.0) at 1025", "sqrt", 0x1.0000000000000p+1, 1025,
         "0x16a09e667f3bcc908b2fb1366ea957d3e3adec17512775099da2f590b0667322a95f90608757145875163fcdfb907b672"
         "1ee950bc8738f694f0090e6c7bf44ed1a4405d0e855e3e9ca60b38c0237866f7956379222d108b148c1578e45ef89c678da"
         "b5147176fd3b99654c68663e7909bea5e241f06dcb05dd549411320819495",
         -1024},
        {"expm1(1e-30) at 53", "expm1", 0x1.4484bfeebc2a0p-100, 53, "0xa2425ff75e15", -147},
        {"expm1(1e-30) at 103", "expm1", 0x1.4484bfeebc2a0p-100, 103, "0x51212ffbaf0a80000000000003", -202},
        {"expm1(1e-30) at 202", "expm1", 0x1.4484bfeebc2a0p-100, 202,
         "0x289097fdd785400000000000019b604aaaca6276b91465b6e41", -301},
        {"expm1(1e-30) at 203", "expm1", 0x1.4484bfeebc2a0p-100, 203,
         "0x51212ffbaf0a8000000000000336c0955594c4ed7228cb6dc81", -302},
        {"expm1(1e-30) at 1024", "expm1", 0x1.4484bfeebc2a0p-100, 1024,
         "0xa2425ff75e15000000000000066d812aab2989dae45196db902b74eeb6ed7bd5c965559a20edf008b09c473d0b55e33cb"
         "41f766a849010690da4cd2bf34bb9190189175f3b42cc4ae1f33a1617dce2672376d8accd2d602be6efb6fa0ccbfc06fb18"
         "2d4facfc2a70028ade00c938ca611d1282b2aa699d8838c6cd7da825e889",
         -1123},
        {"expm1(1e-30) at 1025", "expm1", 0x1.4484bfeebc2a0p-100, 1025,
         "0xa2425ff75e15000000000000066d812aab2989dae45196db902b74eeb6ed7bd5c965559a20edf008b09c473d0b55e33cb"
         "41f766a849010690da4cd2bf34bb9190189175f3b42cc4ae1f33a1617dce2672376d8accd2d602be6efb6fa0ccbfc06fb18"
         "2d4facfc2a70028ade00c938ca611d1282b2aa699d8838c6cd7da825e889",
         -1123},
        {"log1p(1e-30) at 53", "log1p", 0x1.4484bfeebc2a0p-100, 53, "0xa2425ff75e15", -147},
        {"log1p(1e-30) at 103", "log1p", 0x1.4484bfeebc2a0p-100, 103, "0x51212ffbaf0a7ffffffffffffd", -202},
        {"log1p(1e-30) at 202", "log1p", 0x1.4484bfeebc2a0p-100, 202,
         "0x289097fdd7853ffffffffffffe649fb555359d8946eb9a491c1", -301},
        {"log1p(1e-30) at 203", "log1p", 0x1.4484bfeebc2a0p-100, 203,
         "0x51212ffbaf0a7ffffffffffffcc93f6aaa6b3b128dd73492383", -302},
        {"log1p(1e-30) at 1024", "log1p", 0x1.4484bfeebc2a0p-100, 1024,
         "0xa2425ff75e14fffffffffffff9927ed554d676251bae69247056e9dd6ddaf7ab92caab3441d4fd40814c99e7115201e91"
         "c98f795d79df130e39217ca55cea909d5f1221f5f7fea58e90c5c71bb5ec9d59430ce97efa1e355e292c63bb46163c00d44"
         "3561e478c3317094f82a0c1c07464ee370dceee793f36ef24a88ea29b8f9",
         -1123},
        {"log1p(1e-30) at 1025", "log1p", 0x1.4484bfeebc2a0p-100, 1025,
         "0x14484bfeebc29fffffffffffff324fdaaa9acec4a375cd248e0add3badbb5ef572595566883a9fa81029933ce22a403d2"
         "3931ef2baf3be261c7242f94ab9d5213abe2443ebeffd4b1d218b8e376bd93ab28619d2fdf43c6abc5258c7768c2c7801a8"
         "86ac3c8f18662e129f05418380e8c9dc6e1b9ddcf27e6dde49511d45371f1",
         -1124},
        {"atan(0.75) at 53", "atan", 0x1.8000000000000p-1, 53, "0x14978fa3269ee1", -53},
        {"atan(0.75) at 103", "atan", 0x1.8000000000000p-1, 103, "0x525e3e8c9a7b84920cd43f9523", -103},
        {"atan(0.75) at 202", "atan", 0x1.8000000000000p-1, 202,
         "0x292f1f464d3dc249066a1fca915f6b27b8fc21a27bacae79c85", -202},
        {"atan(0.75) at 203", "atan", 0x1.8000000000000p-1, 203,
         "0x292f1f464d3dc249066a1fca915f6b27b8fc21a27bacae79c85", -202},
        {"atan(0.75) at 1024", "atan", 0x1.8000000000000p-1, 1024,
         "0x525e3e8c9a7b84920cd43f9522bed64f71f84344f7595cf390a43332c662779d53fbdbedc99e5c27abb1103769e81259c"
         "8ba166673c1142d647506522a407b6727fc11ccc18531143cec4de8a20187e76263ee327051fd517e4f35cd69df63dccdea"
         "d4afd65f40b8515109f90ced589723e52960815dd2da20709622ca785847",
         -1023},
        {"atan(0.75) at 1025", "atan", 0x1.8000000000000p-1, 1025,
         "0x14978fa3269ee12483350fe548afb593dc7e10d13dd6573ce4290cccb1989de754fef6fb72679709eaec440dda7a04967"
         "22e85999cf0450b591d41948a901ed9c9ff047330614c450f3b137a288061f9d898fb8c9c147f545f93cd735a77d8f7337a"
         "b52bf597d02e1454427e433b5625c8f94a58205774b6881c2588b29e1611b",
         -1025},
        {"exp(-3.75) at 53", "exp", -0x1.e000000000000p+1, 53, "0x181509354f0d29", -58},
        {"exp(-3.75) at 103", "exp", -0x1.e000000000000p+1, 103, "0x181509354f0d295d76d4be241d", -106},
        {"exp(-3.75) at 202", "exp", -0x1.e000000000000p+1, 202,
         "0xc0a849aa78694aebb6a5f120e84a6289b5d609ec06bf60f271", -205},
        {"exp(-3.75) at 203", "exp", -0x1.e000000000000p+1, 203,
         "0x605424d53c34a575db52f89074253144daeb04f6035fb079387", -208},
        {"exp(-3.75) at 1024", "exp", -0x1.e000000000000p+1, 1024,
         "0xc0a849aa78694aebb6a5f120e84a6289b5d609ec06bf60f270e302a2dc4783087f857c923979ab903b596465b2597ca40"
         "68bf4ae28c9fb50ed18a99cccfb1757918fa3162f3bd4cea1f5158426e181f6f72b2a5ce04e42b1014b5a2046e5a490fc98"
         "afb09fe03b7fff2ce2e03f7b3ab96caf4253546145a6f27a5f858b5b8487",
         -1029},
        {"exp(-3.75) at 1025", "exp", -0x1.e000000000000p+1, 1025,
         "0x181509354f0d295d76d4be241d094c5136bac13d80d7ec1e4e1c60545b88f0610ff0af92472f3572076b2c8cb64b2f948"
         "0d17e95c5193f6a1da31533999f62eaf231f462c5e77a99d43ea2b084dc303edee5654b9c09c85620296b4408dcb4921f93"
         "15f613fc076fffe59c5c07ef67572d95e84a6a8c28b4de4f4bf0b16b7090f",
         -1030},
        {"sin(3.141592653589793) at 53", "sin", 0x1.921fb54442d18p+1, 53, "0x11a62633145c07", -105},
        {"sin(3.141592653589793) at 103", "sin", 0x1.921fb54442d18p+1, 103, "0x469898cc51701b839a252049c1",
         -155},
        {"sin(3.141592653589793) at 202", "sin", 0x1.921fb54442d18p+1, 202,
         "0x11a62633145c06e0e689481270436e2ed9fd7edfe0a77b8aff7", -253},
        {"sin(3.141592653589793) at 203", "sin", 0x1.921fb54442d18p+1, 203,
         "0x469898cc51701b839a252049c10db8bb67f5fb7f829dee2bfdb", -255},
        {"sin(3.141592653589793) at 1024", "sin", 0x1.921fb54442d18p+1, 1024,
         "0x8d313198a2e03707344a4093821b7176cfebf6ff053bdc57fb67c46232177c3ad1d5d8a066e846e1d163ea14faf8f39f5"
         "20b71722df86108dc33efc1654501b6a0a8ef83537fbbd5c0c8a07984f9c5c89c787dcd76f23dd833f5979ec31fc8c97879"
         "f8669b28cdffe75c1ad5c08d6b83bb2f6f6f9ef8c8afce4218023dbc8745",
         -1076},
        {"sin(3.141592653589793) at 1025", "sin", 0x1.921fb54442d18p+1, 1025,
         "0x8d313198a2e03707344a4093821b7176cfebf6ff053bdc57fb67c46232177c3ad1d5d8a066e846e1d163ea14faf8f39f5"
         "20b71722df86108dc33efc1654501b6a0a8ef83537fbbd5c0c8a07984f9c5c89c787dcd76f23dd833f5979ec31fc8c97879"
         "f8669b28cdffe75c1ad5c08d6b83bb2f6f6f9ef8c8afce4218023dbc8745",
         -1076},
        {"cos(1.5707963267948966) at 53", "cos", 0x1.921fb54442d18p+0, 53, "0x11a62633145c07", -106},
        {"cos(1.5707963267948966) at 103", "cos", 0x1.921fb54442d18p+0, 103, "0x469898cc51701b839a252049c1",
         -156},
        {"cos(1.5707963267948966) at 202", "cos", 0x1.921fb54442d18p+0, 202,
         "0x234c4c6628b80dc1cd129024e08833f5026ed7fce01e82b0c55", -255},
        {"cos(1.5707963267948966) at 203", "cos", 0x1.921fb54442d18p+0, 203,
         "0x234c4c6628b80dc1cd129024e08833f5026ed7fce01e82b0c55", -255},
        {"cos(1.5707963267948966) at 1024", "cos", 0x1.921fb54442d18p+0, 1024,
         "0x8d313198a2e03707344a40938220cfd409bb5ff3807a0ac315492ef4e98244335186b7aa3bd043f03028050108bc43cab"
         "9ca85e42f5821b2b3d90d0038816e7392e7c64563ff7bfe2c389f0ba18d4ec81bba754c354992a09b3b86c69889321f2628"
         "6cc79a9d69caccf8be696922a33211a714fb58df44115b0d39d9975fbf27",
         -1077},
        {"cos(1.5707963267948966) at 1025", "cos", 0x1.921fb54442d18p+0, 1025,
         "0x11a62633145c06e0e6894812704419fa81376bfe700f415862a925de9d3048866a30d6f5477a087e060500a0211788795"
         "73950bc85eb0436567b21a007102dce725cf8c8ac7fef7fc58713e17431a9d903774ea986a93254136770d8d3112643e4c5"
         "0d98f353ad39599f17cd2d2454664234e29f6b1be8822b61a73b32ebf7e4d",
         -1078},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Lives for one iteration, so each row starts from the precision that was in force before
        // the loop.
        PrecisionGuard guard(row.prec);
        // x enters as a Float at each precision; only the context tells the function how many bits
        // to deliver.
        auto r = call1(row.fn, Value::floating(row.x));
        // Has to come before *r, since a failed result holds an error and no value to read.
        ASSERT_TRUE(r.has_value()) << r.error().message;
        expect_within_ulp(*r, row.man, row.exp2, row.prec);
    }
}

// Errors and the shape of results across the two faces of the module.
TEST(MpmathCall, Errors) {
    // One refused call: the arguments, the precision, and the exact error kind and message
    // expected. args is a vector because the rows also pass too few arguments on purpose.
    struct Row {
        const char *name;
        std::uint64_t prec;
        const char *fn;
        std::vector<Value> args;
        PyErrorKind kind;
        const char *message;
    };
    // The rows also pin the order of the checks. linspace(0) misses an argument, yet linspace("a")
    // complains about the number, so the first argument is converted before the second is looked
    // for; power behaves the same way. taylor(1, "x") rejects the point before it notices that the
    // order is absent, and taylor(1) asks for a point although 1 is not a function. The "mpc" rows
    // are calls whose result leaves the real line, which above 53 bits is refused.
    const Row rows[] = {
        {"log(-1) above 53 bits", 100, "log", {Value::integer(-1)}, PyErrorKind::Unsupported, "mpc"},
        {"ln(-inf) above 53 bits", 100, "ln", {Value::floating(-INFINITY)}, PyErrorKind::Unsupported, "mpc"},
        {"sqrt(-4) above 53 bits", 100, "sqrt", {Value::integer(-4)}, PyErrorKind::Unsupported, "mpc"},
        {"asin(2) above 53 bits", 100, "asin", {Value::integer(2)}, PyErrorKind::Unsupported, "mpc"},
        {"log1p(-2) above 53 bits", 100, "log1p", {Value::integer(-2)}, PyErrorKind::Unsupported, "mpc"},
        {"cot(0) at 53", 53, "cot", {Value::integer(0)}, PyErrorKind::ZeroDivision, ""},
        {"cot(0) at 100", 100, "cot", {Value::integer(0)}, PyErrorKind::ZeroDivision, ""},
        {"csc(0) at 100", 100, "csc", {Value::floating(0.0)}, PyErrorKind::ZeroDivision, ""},
        {"atan2 one argument",
         53,
         "atan2",
         {Value::floating(1.0)},
         PyErrorKind::Type,
         "atan2() missing an argument"},
        {"power one argument",
         53,
         "power",
         {Value::integer(2)},
         PyErrorKind::Type,
         "power() missing an argument"},
        {"nosuch", 53, "nosuch", {Value::integer(1)}, PyErrorKind::Unsupported, "mpmath.nosuch"},
        {"names are case-sensitive", 100, "Sin", {Value::integer(1)}, PyErrorKind::Unsupported, "mpmath.Sin"},
        {"gamma pole", 53, "gamma", {Value::integer(0)}, PyErrorKind::Value, "gamma"},
        {"factorial pole", 53, "factorial", {Value::integer(-1)}, PyErrorKind::Value, "factorial"},
        {"taylor one argument",
         53,
         "taylor",
         {Value::integer(1)},
         PyErrorKind::Type,
         "taylor() needs a point"},
        {"taylor two arguments",
         53,
         "taylor",
         {Value::integer(1), Value::integer(0)},
         PyErrorKind::Type,
         "taylor() needs an order"},
        {"taylor at a text point",
         53,
         "taylor",
         {Value::integer(1), value_str_new("x")},
         PyErrorKind::Type,
         "a number is required"},
        {"linspace one argument",
         53,
         "linspace",
         {Value::integer(0)},
         PyErrorKind::Type,
         "linspace() missing an argument"},
        {"linspace from text",
         53,
         "linspace",
         {value_str_new("a")},
         PyErrorKind::Type,
         "a number is required"},
        {"quad one argument", 53, "quad", {Value::none()}, PyErrorKind::Type, "quad() missing an argument"},
        {"findroot one argument",
         53,
         "findroot",
         {Value::none()},
         PyErrorKind::Type,
         "findroot() missing an argument"},
        {"power of text", 53, "power", {value_str_new("2")}, PyErrorKind::Type, "a number is required"},
        {"linspace two arguments",
         53,
         "linspace",
         {Value::integer(0), Value::integer(1)},
         PyErrorKind::Type,
         "linspace() missing an argument"},
        {"sin of text above 53 bits",
         100,
         "sin",
         {value_str_new("x")},
         PyErrorKind::Type,
         "a number is required"},
        {"diff of a value that is not callable",
         53,
         "diff",
         {Value::none(), Value::integer(1)},
         PyErrorKind::Type,
         "object is not callable"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        PrecisionGuard guard(row.prec);
        // Calls mpmath_call directly instead of call1, because the rows differ in their number of
        // arguments.
        auto r = mpmath_call(row.fn, row.args);
        // error() may be read only from a failed result, so an unexpected success has to stop the
        // test here.
        ASSERT_FALSE(r.has_value());
        EXPECT_EQ(r.error().kind, row.kind);
        // The whole message is compared, not a part of it, so a change of wording in the module
        // shows up here.
        EXPECT_EQ(r.error().message, row.message);
    }
}

// Below 54 bits the module answers floats (complex off the real line); above, mpfs.
TEST(MpmathCall, ResultKinds) {
    {
        // The inner block ends this guard before the 103-bit one is made, so the second guard
        // again saves the original precision.
        PrecisionGuard guard(53);
        auto log_neg = call1("log", Value::integer(-1));
        // The && tests for success first, so the kind is not asked of a failed result.
        ASSERT_TRUE(log_neg && log_neg->is(ValueKind::Complex));
        EXPECT_EQ(log_neg->re(), 0.0);
        // Principal branch: log(-1) = 0 + pi*i. The comparison is exact, against the double
        // nearest pi. The same call at 100 bits is an error in the test above.
        EXPECT_EQ(log_neg->im(), 3.141592653589793);
        auto sqrt_neg = call1("sqrt", Value::integer(-4));
        ASSERT_TRUE(sqrt_neg && sqrt_neg->is(ValueKind::Complex));
        // The principal root of -4 is +2i, not -2i.
        EXPECT_EQ(sqrt_neg->im(), 2.0);
        auto asin2 = call1("asin", Value::integer(2));
        // The real arcsine exists only on [-1, 1], so asin(2) has to come back complex. Only the
        // kind is checked, not the value.
        ASSERT_TRUE(asin2 && asin2->is(ValueKind::Complex));
        auto log0 = call1("log", Value::integer(0));
        ASSERT_TRUE(log0 && log0->is(ValueKind::Float));
        // The logarithm of zero is a value, minus infinity, and not an error, unlike the poles of
        // cot and csc.
        EXPECT_EQ(log0->as_float(), -INFINITY);
        auto gamma3 = call1("gamma", Value::integer(3));
        ASSERT_TRUE(gamma3 && gamma3->is(ValueKind::Float));
        // gamma(3) = 2! = 2, and the result has to be exact.
        EXPECT_EQ(gamma3->as_float(), 2.0);
        auto power = call2("power", Value::integer(2), Value::integer(3));
        ASSERT_TRUE(power && power->is(ValueKind::Float));
        // Two integer arguments still give a Float: the module does not hand back integers for 2
        // to the power 3.
        EXPECT_EQ(power->as_float(), 8.0);
        auto mpf_text = call1("mpf", value_str_new("1.5"));
        ASSERT_TRUE(mpf_text && mpf_text->is(ValueKind::Float));
        // mpf accepts text, and at 53 bits it answers with a plain Float in spite of its name.
        EXPECT_EQ(mpf_text->as_float(), 1.5);
        auto sin1 = call1("sin", Value::integer(1));
        ASSERT_TRUE(sin1 && sin1->is(ValueKind::Float));
    }
    // From here on the same calls are repeated above 53 bits, where the kind changes for some
    // functions and not for others.
    PrecisionGuard guard(103);
    auto sin1 = call1("sin", Value::integer(1));
    ASSERT_TRUE(sin1 && sin1->is(ValueKind::Mpf));
    auto gamma3 = call1("gamma", Value::integer(3));
    // gamma remains a Float at 103 bits, so code that uses a result must look at its kind and not
    // conclude it from the precision.
    ASSERT_TRUE(gamma3 && gamma3->is(ValueKind::Float));
    EXPECT_EQ(gamma3->as_float(), 2.0);
    auto log0 = call1("log", Value::integer(0));
    ASSERT_TRUE(log0 && log0->is(ValueKind::Mpf));
    // The sign is checked as well, since is_inf() alone would also accept plus infinity.
    EXPECT_TRUE(value_mpf(*log0).is_inf() && value_mpf(*log0).is_negative());
    auto log1p_neg1 = call1("log1p", Value::integer(-1));
    ASSERT_TRUE(log1p_neg1 && log1p_neg1->is(ValueKind::Mpf));
    // log1p(-1) is log(0), the edge of the domain: still an infinite Mpf, whereas log1p(-2) at 100
    // bits is refused.
    EXPECT_TRUE(value_mpf(*log1p_neg1).is_inf());
    // ln is log under its other name.
    auto ln = call1("ln", Value::floating(7.25));
    auto log = call1("log", Value::floating(7.25));
    ASSERT_TRUE(ln && log);
    // mpfr_cmp returns 0 only for equal numbers when neither is NaN, so both names have to give
    // the same bits and not merely close values.
    EXPECT_EQ(mpfr_cmp(value_mpf(*ln).raw(), value_mpf(*log).raw()), 0);
    // A complex argument falls back on the table path.
    auto log_complex = call1("log", Value::complex(-1, 0));
    // The argument is -1 + 0i, a Complex even though its imaginary part is zero. The integer -1 is
    // refused above 53 bits, so the kind of the argument decides here and not its numeric value.
    ASSERT_TRUE(log_complex && log_complex->is(ValueKind::Complex));
    auto fabs = call1("fabs", Value::integer(-3));
    ASSERT_TRUE(fabs && fabs->is(ValueKind::Mpf));
    // 3 is exact in a double as well as in 103 bits, so converting down loses nothing and an exact
    // comparison is possible.
    EXPECT_EQ(mpf_to_f64(value_mpf(*fabs)), 3.0);
    // floor is not an extended name: a float at every precision.
    auto floor = call1("floor", Value::floating(2.5));
    ASSERT_TRUE(floor && floor->is(ValueKind::Float));
    EXPECT_EQ(floor->as_float(), 2.0);
}

// ln answers what log answers for complex arguments too, below and above 53 bits.
TEST(MpmathCall, LnOfComplex) {
    // One precision on each side of the switch from Float to Mpf results.
    for (const std::uint64_t prec : {53u, 103u}) {
        SCOPED_TRACE(prec);
        PrecisionGuard guard(prec);
        for (const char *fn : {"ln", "log"}) {
            SCOPED_TRACE(fn);
            // log(1 + i) = log(sqrt(2)) + i*pi/4, that is about 0.3466 + 0.7854i.
            auto r = call1(fn, Value::complex(1, 1));
            ASSERT_TRUE(r.has_value()) << r.error().message;
            ASSERT_TRUE(r->is(ValueKind::Complex));
            // The same doubles are expected at 103 bits as at 53, because a Complex value carries
            // its parts as doubles; a higher precision does not add digits here.
            EXPECT_EQ(r->re(), 0.34657359027997264);
            EXPECT_EQ(r->im(), 0.7853981633974483);
        }
    }
}

// expm1 and log1p keep their relative precision for tiny arguments, also below the double range.
TEST(MpmathCall, TinyExpm1Log1p) {
    // 200 bits resolve relative differences of about 1e-60, far finer than the 5e-31 measured
    // below.
    PrecisionGuard guard(200);
    std::vector<Value> args{Value::floating(1e-30)};
    for (const char *fn : {"expm1", "log1p"}) {
        SCOPED_TRACE(fn);
        auto r = mpmath_call(fn, args);
        ASSERT_TRUE(r && r->is(ValueKind::Mpf));
        // expm1(x) = x + x^2/2: the relative distance from x is about 5e-31.
        Mpf rel(200);
        // The reference is the double 1e-30 widened to 200 bits, which is exact. Parsing the
        // decimal 1e-30 at 200 bits would give a slightly different number and swamp the
        // difference looked for.
        Mpf x = mpf_from_f64(1e-30, 200, Rounding::Nearest);
        // The subtraction cancels the leading digits and leaves the second-order term, about
        // 5e-61; dividing by x turns it into a relative distance.
        mpfr_sub(rel.raw(), value_mpf(*r).raw(), x.raw(), MPFR_RNDN);
        mpfr_div(rel.raw(), rel.raw(), x.raw(), MPFR_RNDN);
        // log1p(x) = x - x^2/2, so its distance has the opposite sign, and the absolute value lets
        // one check serve both functions. A result that merely returned x would give 0 and fail,
        // as the tolerance is much smaller than 5e-31.
        EXPECT_NEAR(std::fabs(mpfr_get_d(rel.raw(), MPFR_RNDN)), 5e-31, 1e-45);
    }
    // Assigned directly under the live guard, which still restores the precision saved at the
    // start of the test.
    mp_context().precision = 100;
    // Built from text because 1e-400 lies below the smallest positive double, about 4.9e-324, and
    // a float literal would already be zero.
    auto tiny = make_mpf(value_str_new("1e-400"));
    ASSERT_TRUE(tiny && tiny->is(ValueKind::Mpf));
    auto e = call1("expm1", *tiny);
    ASSERT_TRUE(e && e->is(ValueKind::Mpf));
    // A path that went through doubles would flush the argument to zero and return zero.
    EXPECT_FALSE(value_mpf(*e).is_zero());
    // The correction x^2/2 is about 5e-401 relative to x, far below the resolution of 100 bits, so
    // the rounded result is x itself, bit for bit.
    EXPECT_EQ(mpfr_cmp(value_mpf(*e).raw(), value_mpf(*tiny).raw()), 0);
    auto l = call1("log1p", *tiny);
    ASSERT_TRUE(l && l->is(ValueKind::Mpf));
    EXPECT_EQ(mpfr_cmp(value_mpf(*l).raw(), value_mpf(*tiny).raw()), 0);
    // The number itself can be made at this size; it is the function below that declines it.
    auto too_tiny = make_mpf(value_str_new("1e-2000"));
    ASSERT_TRUE(too_tiny.has_value());
    auto refused = call1("expm1", *too_tiny);
    // Below some size the function gives up with an error instead of returning an inexact value.
    // The two arguments place that limit between 1e-2000 and 1e-400 without fixing it further.
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().message, "mpmath.expm1 of a tiny argument");
}

// call_with_float calls a function value with one float and reads a float back.
// Multiprecision work counts toward the thread's work limit by its size: at the largest working
// precision one call passes a limit that a thousand float additions would not, and fails with the
// work-limit error instead of running on; an integrand under quad is stopped the same way.
TEST(MpmathCall, WorkLimit) {
    // Limits the work done in one scope. The destructor removes the limit altogether instead of
    // restoring an earlier one, so these windows must not be nested.
    struct LimitWindow {
        explicit LimitWindow(std::uint64_t allowance) {
            // The limit is an absolute count, while the counter runs on from earlier work, so the
            // allowance is added to the present count. With 40000 steps done, an allowance of 1000
            // puts the limit at 41000.
            set_work_limit(work_steps() + allowance);
            // Clears a hit left by earlier work, so that work_limit_hit() speaks for this window
            // only.
            clear_work_limit_hit();
        }
        ~LimitWindow() {
            // The largest value stands for no limit. Without this step the tests that follow on
            // the same thread would run into the old limit.
            set_work_limit(std::numeric_limits<std::uint64_t>::max());
            clear_work_limit_hit();
        }
    };
    // A raw string, because the debug text of the error has quotation marks of its own around the
    // message.
    const std::string limit_error = R"(Unsupported("work limit"))";
    {
        // Declared before the window, so on leaving the block the limit is lifted first and the
        // precision restored after it.
        PrecisionGuard guard(kMaxWorkingPrecision);
        // The five calls and the product below share this one allowance; it is not renewed for
        // each function.
        LimitWindow window(1000);
        for (const char *name : {"exp", "log", "sin", "atan", "sqrt"}) {
            SCOPED_TRACE(name);
            auto r = call1(name, Value::floating(0.7));
            ASSERT_FALSE(r.has_value());
            EXPECT_EQ(r.error().debug_text(), limit_error);
            // The limit reports itself in two ways, by the returned error and by this flag, and
            // both are checked.
            EXPECT_TRUE(work_limit_hit());
        }
        // Made without mpmath_call, as the point of the next step is the arithmetic operator and
        // not a named function.
        Value big = mpf_result_value(mpf_from_f64(0.7, kMaxWorkingPrecision, Rounding::Nearest));
        // An ordinary product of two wide numbers has to count by size as well; if only named
        // functions were counted, a loop of multiplications could run on without bound.
        auto product = py_mul(big, big);
        ASSERT_FALSE(product.has_value());
        EXPECT_EQ(product.error().debug_text(), limit_error);
    }
    {
        // 400 bits is enough to leave the range of doubles while a single evaluation stays cheap;
        // here the many evaluations add up to the limit.
        PrecisionGuard guard(400);
        // The integrand is exp(-x^2), written as a native function value. It uses multiprecision
        // operators and a nested mpmath_call, so work is counted inside the callback too.
        Value integrand = value_function_new([](std::span<const Value> args) -> PyResult {
            // QUVO_TRY returns the error of the inner operation from the lambda, which lets a
            // work-limit error raised in py_mul or py_neg reach quad.
            Value minus = QUVO_TRY(py_neg(QUVO_TRY(py_mul(args[0], args[0]))));
            // The span points at the local minus, which lives until the nested call has returned.
            return mpmath_call("exp", std::span<const Value>(&minus, 1));
        });
        // quad takes the function and then the interval as a list, here [0, 1].
        const std::vector<Value> args{integrand, value_list_new({Value::integer(0), Value::integer(1)})};
        // Opened after the arguments are built, so the allowance covers the integration alone.
        LimitWindow window(5000);
        auto r = mpmath_call("quad", args);
        // quad has to pass the error of its integrand on. If it treated a failed sample as a
        // number, the call would succeed with a wrong integral.
        ASSERT_FALSE(r.has_value());
        EXPECT_EQ(r.error().debug_text(), limit_error);
    }
    // Outside a window nothing is limited.
    PrecisionGuard guard(400);
    // The window above has closed and reset the limit, so a call of the same kind succeeds
    // although the step counter itself has not gone back.
    EXPECT_TRUE(call1("exp", Value::floating(0.7)).has_value());
}

TEST(CallWithFloat, Calls) {
    // Reads its argument with as_float(), which relies on call_with_float wrapping the double as a
    // Float value.
    const Value square = value_function_new([](std::span<const Value> a) -> PyResult {
        return Value::floating(a[0].as_float() * a[0].as_float());
    });
    auto r = call_with_float(square, 3.0);
    ASSERT_TRUE(r.has_value());
    // The result is a plain double and not a Value, hence the direct comparison with 9.0.
    EXPECT_EQ(*r, 9.0);
    // A value that is no function is reported as an error, with the same message that diff gives
    // for None.
    auto not_callable = call_with_float(Value::integer(1), 3.0);
    ASSERT_FALSE(not_callable.has_value());
    EXPECT_EQ(not_callable.error().message, "object is not callable");
    // A function that succeeds but returns text. The call itself goes well, and the failure has to
    // come from reading the result as a float.
    const Value text =
        value_function_new([](std::span<const Value>) -> PyResult { return value_str_new("x"); });
    auto bad = call_with_float(text, 1.0);
    ASSERT_FALSE(bad.has_value());
    // Only the kind is fixed for this case; the wording of the message is left open.
    EXPECT_EQ(bad.error().kind, PyErrorKind::Type);
}

// polyroots_keywords_ok judges the whole list of keyword arguments at once. The test grows one
// list step by step, so each check includes the names added before it.
TEST(PolyrootsKeywords, Names) {
    std::vector<std::pair<std::string, Value>> keywords;
    // No keywords is an acceptable list.
    EXPECT_TRUE(polyroots_keywords_ok(keywords));
    keywords.emplace_back("maxsteps", Value::integer(10));
    keywords.emplace_back("extraprec", Value::integer(10));
    EXPECT_TRUE(polyroots_keywords_ok(keywords));
    // The two accepted names are still in the list, so a single name outside the accepted ones is
    // enough to refuse all of it.
    keywords.emplace_back("cleanup", Value::boolean(true));
    EXPECT_FALSE(polyroots_keywords_ok(keywords));
}

} // namespace
} // namespace quvo
