// Filter design: orders, the Butterworth magnitude and design, notch and RC, windows, FIR taps.
#include "procedures.hpp"
#include "compute_test_support.hpp"
#include "procedures/filters.hpp"

#include <quvo/engine.hpp>
#include <quvo/runtime.hpp>
#include <sigproc/pack.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace sigproc {
namespace {

using quvo::CoercedValue;
using quvo::ProcedureInputs;
using Kind = quvo::ProcedureResult::Kind;
using Outputs = std::vector<std::pair<std::string, std::string>>; // symbol, JSON text

// Wraps a real number. Order and length inputs also go through it on purpose: num(3.0) is accepted
// as order 3, while num(2.5) is refused as not a whole number.
CoercedValue num(double x) {
    return CoercedValue::number(x);
}
CoercedValue whole(std::int64_t n) {
    return CoercedValue::integer(n);
}
CoercedValue text(const char *s) {
    return CoercedValue::text(s);
}

// One row of a procedure table. A null refusal means the procedure must solve and give exactly the
// expected outputs. Otherwise expected stays empty and only the refusal text counts.
struct Case {
    const char *name;
    const char *key;
    ProcedureInputs inputs;
    Outputs expected;    // when solved
    const char *refusal; // the input error instead, or null
};

// Runs each row through run_procedure directly, without the JSON entry. The ASSERT lines return
// from this function, so a row with the wrong kind of result ends the table and later rows are not
// run. A wrong message or value is an EXPECT and lets the table go on.
void check(const std::vector<Case> &cases) {
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        quvo::ProcedureResult r = run_procedure(c.key, c.inputs);
        if (c.refusal) {
            ASSERT_EQ(r.kind, Kind::Invalid);
            // The whole message is compared, so rewording a refusal in the procedures means
            // changing the row here too.
            EXPECT_EQ(r.message, c.refusal);
            continue;
        }
        // The message is printed on failure because an unexpected refusal explains itself there.
        ASSERT_EQ(r.kind, Kind::Solved) << r.message;
        Outputs got;
        // Outputs become JSON text before the comparison, which makes it exact in three ways: the
        // order of the symbols, the last printed digit, and the difference between 1 and 1.0 or
        // between 0.0 and -0.0.
        for (const auto &[key, json] : r.outputs)
            got.emplace_back(key, quvo::json_write(json));
        EXPECT_EQ(got, c.expected);
        // Solved rows must report a residual of exactly zero, with no tolerance.
        EXPECT_EQ(r.residual, 0.0);
    }
}

// The four inputs shared by the analog and digital order procedures. Swapping fp and fstop is how
// the rows ask for a high-pass.
ProcedureInputs order(double fp, double fstop, double Rp, double As) {
    return {{"fp", num(fp)}, {"fstop", num(fstop)}, {"Rp", num(Rp)}, {"As", num(As)}};
}
// The shared inputs plus the sampling rate, which the digital order procedure needs to pre-warp
// both edges.
ProcedureInputs digital(double fp, double fstop, double fs, double Rp, double As) {
    auto in = order(fp, fstop, Rp, As);
    in.emplace("fs", num(fs));
    return in;
}

// Order is the least whole number meeting both attenuations. For 1 dB and 40 dB the power ratio is
// (10^4 - 1) / (10^0.1 - 1), about 38617. Butterworth over an edge ratio of 2 gives log10(38617) /
// (2 log10 2) = 7.62, so 8. Chebyshev gives acosh(196.5) / acosh(2) = 4.54, so 5. The digital case
// uses tan(0.2 pi) / tan(0.1 pi) = 2.236 as its edge ratio, which gives 6.56, so 7.
TEST(FilterDesign, Orders) {
    // Several refusal rows hold two bad inputs at once to fix which is reported first: a bad Rp
    // wins over equal edges, and equal edges win over a bad fs. The last rows reach the limits of
    // double: As = 4000 needs 10^400, which overflows, and Rp = 1e-17 makes 10^(Rp/10) - 1 round
    // to zero. The 3999 Hz edges differ as inputs by one last digit, yet are refused as too close
    // once pre-warped.
    check({
        {"butterworth",
         "butterworth_order_analog",
         order(1000, 2000, 1, 40),
         {{"order", "8"}, {"type", "\"lowpass\""}},
         nullptr},
        {"chebyshev",
         "chebyshev1_order_analog",
         order(1000, 2000, 1, 40),
         {{"order", "5"}, {"type", "\"lowpass\""}},
         nullptr},
        {"digital",
         "butterworth_order_digital",
         digital(1000, 2000, 10000, 1, 40),
         {{"order", "7"}, {"type", "\"lowpass\""}},
         nullptr},
        {"swapped edges",
         "chebyshev1_order_analog",
         order(2000, 1000, 1, 40),
         {{"order", "5"}, {"type", "\"highpass\""}},
         nullptr},
        {"digital swapped",
         "butterworth_order_digital",
         digital(2000, 1000, 10000, 1, 40),
         {{"order", "7"}, {"type", "\"highpass\""}},
         nullptr},
        // The power ratios round alike, so the formula gives 0; the least order is 1.
        {"attenuations a rounding apart",
         "butterworth_order_analog",
         order(1000, 2000, 1, 1.0000000000000002),
         {{"order", "1"}, {"type", "\"lowpass\""}},
         nullptr},
        {"equal edges",
         "butterworth_order_analog",
         order(1000, 1000, 1, 40),
         {},
         "the passband and stopband edges must differ"},
        {"As equal to Rp",
         "butterworth_order_analog",
         order(1000, 2000, 3, 3),
         {},
         "the stopband attenuation must exceed the passband attenuation"},
        {"bad Rp before equal edges",
         "chebyshev1_order_analog",
         order(1000, 1000, 0, 40),
         {},
         "maximum passband attenuation (dB) must be a positive finite number"},
        {"edge at fs/2",
         "butterworth_order_digital",
         digital(1000, 5000, 10000, 1, 40),
         {},
         "both edge frequencies must lie below fs/2"},
        {"bad fs after the shared inputs",
         "butterworth_order_digital",
         digital(1000, 1000, 0, 1, 40),
         {},
         "the passband and stopband edges must differ"},
        {"huge As",
         "butterworth_order_analog",
         order(1000, 2000, 1, 4000),
         {},
         "minimum stopband attenuation (dB) is too large for this calculation"},
        {"Rp below resolution",
         "chebyshev1_order_analog",
         order(1000, 2000, 1e-17, 40),
         {},
         "maximum passband attenuation (dB) is too small for this calculation"},
        {"pre-warped edges coincide",
         "butterworth_order_digital",
         digital(3999, 3999.0000000000005, 8000, 1, 40),
         {},
         "the band edges are too close together"},
    });
}

// The magnitude is 1 / sqrt(1 + (f/fc)^(2N)). For N = 4 and f/fc = 2 the power is 2^8 = 256,
// giving 1 / sqrt(257) = 0.06238 and 10 log10(257) = 24.099 dB. At the cutoff the power is 1
// whatever the order, hence 3.0103 dB.
TEST(FilterDesign, ButterworthMagnitude) {
    // N arrives as a CoercedValue, not an integer, so that rows can pass a real such as 3.0 or
    // 2.5.
    auto in = [](CoercedValue N, double fc, double f) {
        return ProcedureInputs{{"N", std::move(N)}, {"fc", num(fc)}, {"f", num(f)}};
    };
    // The order limit for the magnitude is 30, not the 8 of the design procedure. Even inside that
    // limit the power can overflow: a ratio of 1e6 at order 30 is 1e360, past the double range of
    // about 1.8e308. Zero is a valid f but not a valid fc.
    check({
        {"worked example",
         "butterworth_magnitude",
         in(whole(4), 1000, 2000),
         {{"magnitude", "0.06237828615518053"}, {"attenuation_db", "24.099331233312945"}},
         nullptr},
        {"at the cutoff",
         "butterworth_magnitude",
         in(num(3.0), 1000, 1000),
         {{"magnitude", "0.7071067811865475"}, {"attenuation_db", "3.0102999566398116"}},
         nullptr},
        {"at dc",
         "butterworth_magnitude",
         in(whole(1), 1000, 0),
         {{"magnitude", "1.0"}, {"attenuation_db", "0.0"}},
         nullptr},
        {"order 31", "butterworth_magnitude", in(whole(31), 1, 1), {}, "order must be at most 30"},
        {"fractional order", "butterworth_magnitude", in(num(2.5), 1, 1), {}, "order must be a whole number"},
        {"zero cutoff",
         "butterworth_magnitude",
         in(whole(2), 0, 1),
         {},
         "cutoff frequency must be a positive finite number"},
        {"negative f",
         "butterworth_magnitude",
         in(whole(2), 1, -1),
         {},
         "frequency must be a finite number >= 0"},
        {"power overflows",
         "butterworth_magnitude",
         in(whole(30), 1, 1e6),
         {},
         "the frequency ratio f/fc at this order is too large for this calculation"},
    });
}

// Coefficients come out at twelve significant digits, in powers of z^-1 with a[0] = 1. At fc =
// fs/4 the pre-warped cutoff is tan(pi/4) = 1, so order 2 can be checked by hand: b[0] = 1 / (2 +
// sqrt 2) = 0.292893 and a[2] = (2 - sqrt 2) / (2 + sqrt 2) = 0.171573.
TEST(FilterDesign, ButterworthDesign) {
    auto in = [](std::int64_t N, double fc, double fs, const char *btype) {
        return ProcedureInputs{{"N", whole(N)}, {"fc", num(fc)}, {"fs", num(fs)}, {"btype", text(btype)}};
    };
    // At a quarter of the rate the odd denominator terms vanish, and the expected text demands a
    // plain 0.0 there, not a rounding remnant or -0.0. High-pass numerators are a scaled (1 -
    // z^-1)^N: for order 3, 2.02043714314 is three times 0.673479047714 with alternating signs.
    // Order 9 with a bad btype shows that the order is checked first.
    check({
        {"worked example",
         "butterworth_design",
         in(2, 1000, 8000, "lowpass"),
         {{"b", "[0.0976310729378,0.195262145876,0.0976310729378]"},
          {"a", "[1.0,-0.942809041582,0.333333333333]"}},
         nullptr},
        {"third-order highpass",
         "butterworth_design",
         in(3, 500, 8000, "highpass"),
         {{"b", "[0.673479047714,-2.02043714314,2.02043714314,-0.673479047714]"},
          {"a", "[1.0,-2.21916861831,1.71511783003,-0.453545933366]"}},
         nullptr},
        {"quarter rate highpass",
         "butterworth_design",
         in(2, 2000, 8000, "highpass"),
         {{"b", "[0.292893218813,-0.585786437627,0.292893218813]"}, {"a", "[1.0,0.0,0.171572875254]"}},
         nullptr},
        {"quarter rate lowpass, odd order",
         "butterworth_design",
         in(3, 2000, 8000, "lowpass"),
         {{"b", "[0.166666666667,0.5,0.5,0.166666666667]"}, {"a", "[1.0,0.0,0.333333333333,0.0]"}},
         nullptr},
        {"first order highpass",
         "butterworth_design",
         in(1, 1000, 8000, "highpass"),
         {{"b", "[0.707106781187,-0.707106781187]"}, {"a", "[1.0,-0.414213562373]"}},
         nullptr},
        {"cutoff at fs/2",
         "butterworth_design",
         in(2, 4000, 8000, "lowpass"),
         {},
         "the cutoff must lie below fs/2"},
        {"order before btype",
         "butterworth_design",
         in(9, 1000, 8000, "bandpass"),
         {},
         "order must be at most 8"},
        {"bandpass",
         "butterworth_design",
         in(2, 1000, 8000, "bandpass"),
         {},
         "btype must be lowpass or highpass"},
    });
}

// Exercises the two helpers behind the design output on their own: rounding of a coefficient and
// expansion of roots into a polynomial.
TEST(FilterDesign, CleaningAndExpansion) {
    auto r12 = [](double x) { return round12(Value::floating(x))->as_float(); };
    // The sign bit is tested because -0.0 == 0.0 is true, so a plain comparison would accept a
    // negative zero that later prints as -0.0.
    EXPECT_EQ(std::signbit(r12(-0.0)), false);
    // 1e-16 fits easily in twelve significant digits, so a result of zero shows that tiny
    // magnitudes are cleared by a separate rule.
    EXPECT_EQ(r12(1e-16), 0.0);
    EXPECT_EQ(r12(0.123456789012345), 0.123456789012);
    // The large value shows that twelve counts significant digits and not decimal places:
    // 1.23456789012345e14 loses digits left of the decimal point.
    EXPECT_EQ(r12(1.23456789012345e14), 1.23456789012e14);
    // A double root at -1 expands to (z + 1)^2 = z^2 + 2z + 1. Integer roots go in, and the
    // coefficients come back as complex values with zero imaginary parts.
    auto c = poly_from_roots(quvo::value_list_new({Value::integer(-1), Value::integer(-1)}));
    // The result is dereferenced next, so an empty one must stop the test here.
    ASSERT_TRUE(c);
    EXPECT_EQ(quvo::json_write(quvo::value_to_json(*c)),
              R"([{"re":1.0,"im":0.0},{"re":2.0,"im":0.0},{"re":1.0,"im":0.0}])");
}

// In the solved notch, b[0] = b[2], b[1] = a[1] and a[2] = 2 b[0] - 1, for example 2 * 0.993756 -
// 1 = 0.987512. These ties give unit gain at DC and fs/2. In the RC rows b0 = x / (1 + x) with x =
// pi fc/fs, which is 0.3927 / 1.3927 = 0.28197 for 1000 Hz at 8 kHz.
TEST(FilterDesign, NotchAndRc) {
    // The bound on Q is strict: 2 * 60 / 1000 = 0.12 is itself refused. A Q just above it passes
    // that check but falls to the second one, on whether doubles can hold the poles. The RC design
    // has no tangent pre-warp, so a cutoff equal to fs is still answered: pi / (1 + pi) = 0.75855.
    check({
        {"notch",
         "notch_filter_design",
         {{"f0", num(60)}, {"Q", num(30)}, {"fs", num(1000)}},
         {{"b", "[0.9937559649536571,-1.8479418578501994,0.9937559649536571]"},
          {"a", "[1.0,-1.8479418578501994,0.9875119299073143]"}},
         nullptr},
        {"notch at fs/2",
         "notch_filter_design",
         {{"f0", num(500)}, {"Q", num(1)}, {"fs", num(1000)}},
         {},
         "the notch frequency must lie below fs/2"},
        {"f0 before Q",
         "notch_filter_design",
         {{"f0", num(0)}, {"Q", num(0)}, {"fs", num(1000)}},
         {},
         "notch frequency must be a positive finite number"},
        // Below 2 f0/fs the bandwidth would pass fs/2 and the poles leave the unit circle.
        {"Q too low",
         "notch_filter_design",
         {{"f0", num(60)}, {"Q", num(0.1)}, {"fs", num(1000)}},
         {},
         "the quality factor 0.1 is too low for a notch at 60.0 Hz with fs = 1000.0 Hz: it must exceed 2*f0/fs = "
         "0.12"},
        {"Q at the bound",
         "notch_filter_design",
         {{"f0", num(60)}, {"Q", num(0.12)}, {"fs", num(1000)}},
         {},
         "the quality factor 0.12 is too low for a notch at 60.0 Hz with fs = 1000.0 Hz: it must exceed 2*f0/fs = "
         "0.12"},
        {"Q just above the bound",
         "notch_filter_design",
         {{"f0", num(60)}, {"Q", num(0.1200000000000001)}, {"fs", num(1000)}},
         {},
         "a notch with f0 = 60.0 Hz, Q = 0.1200000000000001 and fs = 1000.0 Hz cannot be held in double-precision "
         "coefficients: its poles would lie on or next to the unit circle"},
        {"notch far below fs",
         "notch_filter_design",
         {{"f0", num(1e-300)}, {"Q", num(30)}, {"fs", num(1000)}},
         {},
         "a notch with f0 = 1e-300 Hz, Q = 30.0 and fs = 1000.0 Hz cannot be held in double-precision "
         "coefficients: its poles would lie on or next to the unit circle"},
        {"notch too narrow",
         "notch_filter_design",
         {{"f0", num(1)}, {"Q", num(1e7)}, {"fs", num(1e4)}},
         {},
         "a notch with f0 = 1.0 Hz, Q = 10000000.0 and fs = 10000.0 Hz cannot be held in double-precision "
         "coefficients: the notch would miss f0"},
        {"rc",
         "bilinear_rc_lowpass",
         {{"fc", num(1000)}, {"fs", num(8000)}},
         {{"b0", "0.2819698001234662"}, {"b1", "0.2819698001234662"}, {"a1", "-0.4360603997530677"}},
         nullptr},
        {"rc cutoff at fs",
         "bilinear_rc_lowpass",
         {{"fc", num(8000)}, {"fs", num(8000)}},
         {{"b0", "0.7585469929947762"}, {"b1", "0.7585469929947762"}, {"a1", "0.5170939859895524"}},
         nullptr},
    });
}

// Random notch designs over f0, Q and fs: every answer is stable, has its notch at f0 and unit gain at
// DC and fs/2, each judged in long double on the coefficients as answered; every refusal says why.
TEST(FilterDesign, NotchDesignsHoldOrAreRefused) {
    // The fixed seed repeats the same draws on every run with a given standard library. fs, f0 and
    // Q come from one stream in that order, so adding or moving a draw changes every later design.
    std::mt19937_64 rng(20261218);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    constexpr long double kTwoPi = 6.28318530717958647692528676655900577L;
    int answered = 0, too_low = 0, too_fine = 0;
    for (int k = 0; k < 3000; ++k) {
        // Sampling rates spread evenly in the logarithm from 1 to 1e9, so small and large scales
        // are drawn equally often.
        const double fs = std::pow(10.0, 9.0 * u(rng));
        // f0/fs runs from 1e-9 up to 0.4999. Staying below one half keeps the fs/2 refusal out of
        // this test, which accepts only the two refusals about Q and precision.
        const double f0 = fs * std::pow(10.0, -9.0 + (9.0 + std::log10(0.4999)) * u(rng));
        // Q runs from 1e-3 to 1e9, far enough both ways to reach designs with too wide a band and
        // designs too narrow for double coefficients.
        const double Q = std::pow(10.0, -3.0 + 12.0 * u(rng));
        SCOPED_TRACE(quvo::fmt_float_repr(f0) + " " + quvo::fmt_float_repr(Q) + " " + quvo::fmt_float_repr(fs));
        quvo::ProcedureResult r = run_procedure("notch_filter_design", {{"f0", num(f0)}, {"Q", num(Q)}, {"fs", num(fs)}});
        if (r.kind == Kind::Invalid) {
            // The two refusals are told apart by how their messages begin, so a change to either
            // opening has to be made here as well.
            const bool low = r.message.starts_with("the quality factor ");
            EXPECT_TRUE(low || r.message.starts_with("a notch with f0 = ")) << r.message;
            ++(low ? too_low : too_fine);
            continue;
        }
        ASSERT_EQ(r.kind, Kind::Solved) << r.message;
        ++answered;
        std::vector<long double> b, a;
        // Widening the answered doubles to long double is exact, so the checks below judge the
        // coefficients as the user gets them.
        for (const auto &[key, json] : r.outputs)
            for (const quvo::Json &x : json.as_array())
                (key == "b" ? b : a).push_back(*x.as_double());
        ASSERT_EQ(b.size(), 3u);
        ASSERT_EQ(a.size(), 3u);
        // Poles of z^2 + a1 z + a2.
        const long double d = a[1] * a[1] - 4 * a[2];
        // A negative discriminant means a conjugate pair, whose product is a[2], so the radius is
        // sqrt(a[2]). Otherwise both poles are real and the larger magnitude is (|a1| + sqrt d) /
        // 2. For f0 = 60, Q = 30 and fs = 1000, d is about -0.535 and the radius sqrt(0.987512) =
        // 0.99374.
        const long double radius = d < 0 ? std::sqrt(a[2]) : (std::fabs(a[1]) + std::sqrt(d)) / 2;
        EXPECT_LT(radius, 1.0L);
        // This is z^-1 on the unit circle at f0, hence the negative angle. The ratio f0/fs is
        // taken in long double so the test point itself adds little error.
        const std::complex<long double> z = std::polar(1.0L, -kTwoPi * (static_cast<long double>(f0) / fs));
        // Horner's scheme in z^-1 for numerator and denominator, with a[0] kept in the sum.
        const auto H = (b[0] + z * (b[1] + z * b[2])) / (a[0] + z * (a[1] + z * a[2]));
        // A gain of 1e-6 is -120 dB. A notch whose rounded coefficients put the zero beside f0
        // fails here.
        EXPECT_LE(std::abs(H), 1e-6L);
        // At DC z^-1 is 1, so the gain is the sum of b over the sum of a. The outer terms are
        // added first because for a low f0 they come to nearly 2 and the middle term to nearly -2.
        // The small difference that remains is what matters.
        const long double dc = ((b[0] + b[2]) + b[1]) / ((a[0] + a[2]) + a[1]);
        EXPECT_NEAR(static_cast<double>(dc), 1.0, 1e-9);
        // At fs/2 z^-1 is -1, so only the middle coefficient changes sign.
        const long double nyquist = ((b[0] + b[2]) - b[1]) / ((a[0] + a[2]) - a[1]);
        EXPECT_NEAR(static_cast<double>(nyquist), 1.0, 1e-9);
    }
    // The counts go into the test report and not into an assertion, since how the draws split
    // between answers and refusals is not fixed here.
    RecordProperty("answered", answered);
    RecordProperty("refused_q_too_low", too_low);
    RecordProperty("refused_beyond_double_coefficients", too_fine);
    // Without this the test would pass even if every design were refused.
    EXPECT_GT(answered, 0);
}

// The periodic form divides the angle by N and the symmetric form by N - 1. Leaving form out gives
// the symmetric one: hamming with N = 3 is 0.08, 1, 0.08. The coherent gain is the mean of the
// window, here 1.16 / 3 = 0.38667.
TEST(FilterDesign, Windows) {
    auto in = [](const char *w, CoercedValue N) {
        return ProcedureInputs{{"window", text(w)}, {"N", std::move(N)}};
    };
    // Adds one optional input to a set, which lets a row leave form or fs out entirely and test
    // the default.
    auto with = [](ProcedureInputs p, const char *key, CoercedValue v) {
        p.emplace(key, std::move(v));
        return p;
    };
    // The hann values keep their last-digit rounding, such as 0.49999999999999994, because
    // window_coefficients does not round to twelve digits. The main lobe width in Hz is bins times
    // fs/N: 4 * 8000 / 256 = 125. Without fs that output is absent, not null. Rows with two bad
    // inputs fix the order of checks: window name, then form, then length, and for the width,
    // length before fs.
    check({
        {"periodic hann",
         "window_coefficients",
         with(in("hann", whole(4)), "form", text("periodic")),
         {{"w", "[0.0,0.49999999999999994,1.0,0.5000000000000001]"}, {"coherent_gain", "0.5"}},
         nullptr},
        {"blackman ends are -2^-56",
         "window_coefficients",
         in("blackman", whole(3)),
         {{"w", "[-1.3877787807814457e-17,1.0,-1.3877787807814457e-17]"},
          {"coherent_gain", "0.3333333333333333"}},
         nullptr},
        {"hamming",
         "window_coefficients",
         in("hamming", whole(3)),
         {{"w", "[0.08000000000000002,1.0,0.08000000000000002]"}, {"coherent_gain", "0.3866666666666667"}},
         nullptr},
        {"rectangular",
         "window_coefficients",
         with(in("rectangular", whole(2)), "form", text("periodic")),
         {{"w", "[1.0,1.0]"}, {"coherent_gain", "1.0"}},
         nullptr},
        {"name before form",
         "window_coefficients",
         with(in("Hann", whole(4)), "form", text("odd")),
         {},
         "window must be one of rectangular, hann, hamming, blackman"},
        {"form before length",
         "window_coefficients",
         with(in("hann", whole(1)), "form", text("odd")),
         {},
         "form must be symmetric or periodic"},
        {"length 1", "window_coefficients", in("hann", whole(1)), {}, "window length N must be at least 2"},
        {"length 2.5",
         "window_coefficients",
         in("hann", num(2.5)),
         {},
         "window length N must be a whole number"},
        {"width",
         "window_mainlobe_width",
         with(in("hann", whole(256)), "fs", num(8000)),
         {{"width_bins", "4.0"}, {"first_null_bins", "2.0"}, {"width_hz", "125.0"}},
         nullptr},
        {"width without fs",
         "window_mainlobe_width",
         in("blackman", whole(64)),
         {{"width_bins", "6.0"}, {"first_null_bins", "3.0"}},
         nullptr},
        {"length before fs",
         "window_mainlobe_width",
         with(in("hann", whole(7)), "fs", num(0)),
         {},
         "window length N must be at least 8"},
        {"bad fs",
         "window_mainlobe_width",
         with(in("hann", whole(8)), "fs", num(0)),
         {},
         "sampling rate must be a positive finite number"},
    });
}

// Each tap is an ideal low-pass sinc times the symmetric window, then divided by the sum so that
// the gain at DC is 1. With fc/fs = 1/8, the five Hamming products are 0.01273, 0.12154, 0.25,
// 0.12154 and 0.01273. Their sum is 0.51855, and 0.25 / 0.51855 gives the centre tap 0.48211.
TEST(FilterDesign, FirWindowDesign) {
    auto in = [](std::int64_t N, double fc, const char *w) {
        return ProcedureInputs{{"N", whole(N)}, {"fc", num(fc)}, {"fs", num(8000)}, {"window", text(w)}};
    };
    // The edge rows turn on that sum. Two hann taps are both exactly zero, so there is nothing to
    // divide by and the design is refused. Two blackman taps are equal remnants of about -1.4e-17,
    // and dividing by their sum still gives 0.5 each. With a single tap the window name is not
    // checked, so "none" is accepted.
    check({
        {"worked example",
         "fir_window_design",
         in(5, 1000, "hamming"),
         {{"h", "[0.024553834015,0.234389464238,0.482113403494,0.234389464238,0.024553834015]"}},
         nullptr},
        {"one tap takes any window", "fir_window_design", in(1, 1000, "none"), {{"h", "[1.0]"}}, nullptr},
        {"hann ends are zero", "fir_window_design", in(3, 1000, "hann"), {{"h", "[0.0,1.0,0.0]"}}, nullptr},
        {"two blackman taps", "fir_window_design", in(2, 1000, "blackman"), {{"h", "[0.5,0.5]"}}, nullptr},
        {"rectangular",
         "fir_window_design",
         in(4, 1000, "rectangular"),
         {{"h", "[0.222951453111,0.277048546889,0.277048546889,0.222951453111]"}},
         nullptr},
        {"two hann taps sum to zero",
         "fir_window_design",
         in(2, 1000, "hann"),
         {},
         "the window leaves every tap at zero for this number of taps"},
        {"cutoff at fs/2", "fir_window_design", in(5, 4000, "hann"), {}, "the cutoff must lie below fs/2"},
        {"too many taps",
         "fir_window_design",
         in(10002, 1000, "hann"),
         {},
         "number of taps must be at most 10001"},
        {"bad window",
         "fir_window_design",
         in(5, 1000, "kaiser"),
         {},
         "window must be one of rectangular, hann, hamming, blackman"},
    });
}

// What the user sees through the engine's compute entry.
// A frequency ratio past the double range is refused as too large, never shown as a null attenuation.
TEST(FilterDesign, ButterworthMagnitudePastTheRange) {
    // Tests that go through the JSON entry register the pack's model first. The tables above call
    // run_procedure and do not need it.
    quvo::set_pack_model_accessor(pack_model);
    constexpr const char *kTooLarge = "the frequency ratio f/fc at this order is too large for this calculation";
    // The first two rows overflow in f/fc itself. In the third the ratio is about 4.5e307, still
    // finite, but its eighth power is not. The last row lies just inside the range: (1e154)^2 =
    // 1e308 gives 10 log10(1e308) = 3080 dB and must be answered.
    const testing::EdgeRow rows[] = {
        {R"({"key":"butterworth_magnitude","inputs":{"N":4,"fc":2.2e-308,"f":2000}})", "attenuation_db", 0, 0, kTooLarge},
        {R"({"key":"butterworth_magnitude","inputs":{"N":1,"fc":5e-324,"f":1}})", "attenuation_db", 0, 0, kTooLarge},
        {R"({"key":"butterworth_magnitude","inputs":{"N":4,"fc":2.2e-308,"f":1}})", "attenuation_db", 0, 0, kTooLarge},
        {R"({"key":"butterworth_magnitude","inputs":{"N":1,"fc":1e-150,"f":1e4}})", "attenuation_db", 0, 3080.0},
    };
    testing::check_edge_rows(rows);
}

// A cutoff so far below fs that the sinc underflows: the taps are the window's own to unit sum, as
// SciPy's window over its sum gives them, never zeros that are not there.
TEST(FilterDesign, FirDesignAtTinyCutoffs) {
    quvo::set_pack_model_accessor(pack_model);
    // The expected taps are the window over its own sum. The five Hamming values add to 2.24, so
    // 0.08 / 2.24 = 0.0357143, 0.54 / 2.24 = 0.2410714 and 1 / 2.24 = 0.4464286. Four hann values
    // are 0, 0.75, 0.75, 0, so an inner tap is 0.5. The number after "h" picks the tap.
    const testing::EdgeRow rows[] = {
        {R"({"key":"fir_window_design","inputs":{"N":5,"fc":"1e-320 Hz","fs":"8000 Hz","window":"hamming"}})", "h", 0, 0.0357142857143},
        {R"({"key":"fir_window_design","inputs":{"N":5,"fc":"5e-324 Hz","fs":"8000 Hz","window":"hamming"}})", "h", 1, 0.241071428571},
        {R"({"key":"fir_window_design","inputs":{"N":5,"fc":"1e-300 Hz","fs":"8000 Hz","window":"hamming"}})", "h", 2, 0.446428571429},
        {R"({"key":"fir_window_design","inputs":{"N":4,"fc":"5e-324 Hz","fs":"1 Hz","window":"hann"}})", "h", 1, 0.5},
    };
    testing::check_edge_rows(rows);
}

// Follows a few of the designs above through the whole request path, with quantities given as text
// with units.
TEST(FilterDesign, ComputeJson) {
    quvo::set_pack_model_accessor(pack_model);
    struct Row {
        const char *request;
        const char *expected_part;
    };
    // Expected parts may stop in the middle of a list, which pins the leading coefficients and
    // leaves the rest of the answer free.
    const Row rows[] = {
        {R"({"key":"butterworth_order_analog","inputs":{"fp":"1000 Hz","fstop":"2000 Hz","Rp":1,"As":40}})",
         R"(["order",8,""])"},
        {R"({"key":"chebyshev1_order_analog","inputs":{"fp":"1000 Hz","fstop":"2000 Hz","Rp":1,"As":40}})",
         R"(["order",5,""])"},
        {R"({"key":"butterworth_order_digital","inputs":{"fp":"1000 Hz","fstop":"2000 Hz","Rp":1,"As":40,)"
         R"("fs":"10000 Hz"}})",
         R"(["order",7,""])"},
        {R"({"key":"butterworth_design","inputs":{"N":2,"fc":"2000 Hz","fs":"8000 Hz","btype":"lowpass"}})",
         R"(["a",[1.0,0.0,0.171572875254],""])"},
        {R"({"key":"fir_window_design","inputs":{"N":5,"fc":"1000 Hz","fs":"8000 Hz","window":"hamming"}})",
         R"(["h",[0.024553834015,0.234389464238,0.482113403494,)"},
        {R"({"key":"window_coefficients","inputs":{"window":"blackman","N":8}})",
         R"(["w",[-1.3877787807814457e-17,)"},
        {R"({"key":"fir_window_design","inputs":{"N":2,"fc":"1000 Hz","fs":"8000 Hz","window":"hann"}})",
         R"("outcome":"INVALID_INPUT")"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.request);
        std::string answer = quvo::compute_json(row.request);
        // A substring search, so the rest of the answer's layout may change without breaking these
        // rows. The full answer is printed on failure.
        EXPECT_NE(answer.find(row.expected_part), std::string::npos) << answer;
    }
}

// The response of b / a against the Butterworth closed form |H|^2 = 1 / (1 + (tan(w/2) / tan(wc/2))^(+-2N)),
// each polynomial summed in quad precision so that the coefficients' own values are judged, not the
// rounding of the evaluation. Returns the worst miss in dB where the closed form is above -60 dB (a
// response that rises out of the -60 dB stopband counts as a miss of its excess over -60 dB).
struct ResponseMiss {
    // Starting from zero means a response that never misses leaves both fields at zero. A reported
    // frequency goes with the worst miss, not the first one.
    double worst_db = 0.0;
    double at_hz = 0.0;
};
// Expects b and a in powers of z^-1, lowest first, and fc and fs in the same unit. The high-pass
// uses the same closed form with the frequency ratio inverted.
ResponseMiss closed_form_miss(const std::vector<double> &b, const std::vector<double> &a, int N, double fc,
                              double fs, bool lowpass) {
    using Q = __float128;
    // The pre-warped cutoff. Dividing by it below makes the ratio exactly where the bilinear
    // design has its -3 dB point, namely 1 at f = fc.
    const double t = std::tan(M_PI * fc / fs);
    // DC, the cutoff and fs/2 are put in by hand, since a logarithmic grid never reaches zero and
    // need not land on fc. The 601 grid points then run from fs/2 * 1e-6 to fs/2, for example from
    // 0.024 Hz to 24 kHz at 48 kHz.
    std::vector<double> freqs = {0.0, fc, fs / 2};
    for (int k = 0; k <= 600; ++k)
        freqs.push_back(fs / 2 * std::pow(10.0, -6.0 + 6.0 * k / 600.0));
    ResponseMiss miss;
    for (double f : freqs) {
        const double w = 2 * M_PI * f / fs;
        const double x = std::cos(w), y = -std::sin(w);
        auto at = [&](const std::vector<double> &c) {
            Q re = 0, im = 0;
            // Horner's scheme from the highest power down. The test k-- > 0 compares before it
            // decrements, which lets an unsigned index reach 0 and stop.
            for (std::size_t k = c.size(); k-- > 0;) {
                // The new real part waits in nre because the imaginary part on the next line still
                // needs the old one.
                const Q nre = re * x - im * y + c[k];
                im = re * y + im * x;
                re = nre;
            }
            return static_cast<double>(re * re + im * im);
        };
        const double g = at(b) / at(a);
        // At fs/2 the tangent's argument is pi/2, which a double cannot hold, so std::tan would
        // return a large finite number. Infinity is set by hand: the low-pass then closes at 0,
        // and the high-pass, with 1/r = 0, at 1.
        const double r = f >= fs / 2 ? INFINITY : std::tan(w / 2) / t;
        const double p = std::pow(lowpass ? r : 1 / r, 2 * N);
        const double closed = std::isinf(p) ? 0.0 : 1 / (1 + p);
        double db = 0.0;
        // 1e-6 in power is -60 dB. Above it the miss counts in both directions. Below it only a
        // response that climbs past the floor counts: g = 1e-5 where the closed form is 1e-9 is a
        // miss of 10 dB.
        if (closed > 1e-6)
            db = std::fabs(10 * std::log10(g / closed));
        else if (g > 1e-6)
            db = 10 * std::log10(g / 1e-6);
        if (!(db <= miss.worst_db))
            miss = {db, f};
    }
    return miss;
}

// Every root of a[0] + a[1] z^-1 + ... inside the unit circle: the step-down recursion in quad precision.
bool stable_in_quad(const std::vector<double> &a) {
    std::vector<__float128> c(a.begin(), a.end());
    for (std::size_t m = c.size() - 1; m >= 1; --m) {
        const __float128 k = c[m] / c[0];
        // Written as a negated range so that a k that is not a number also counts as unstable.
        if (!(k < 1 && k > -1))
            return false;
        std::vector<__float128> next(m);
        // The leading coefficient shrinks by 1 - k^2 at each step and is not scaled back to 1,
        // which is why k divides by c[0] every time.
        for (std::size_t i = 0; i < m; ++i)
            next[i] = c[i] - k * c[m - i];
        c = std::move(next);
    }
    return true;
}

// A design answers only when its coefficients hold the Butterworth response (within 0.01 dB of the
// closed form on a grid through fc and both band edges, below -60 dB where the closed form is, every
// pole inside the unit circle); otherwise it is refused in words. Designs that double precision can
// hold answer even at low cutoffs; twelve digits are kept where they hold the response.
TEST(FilterDesign, ButterworthDesignsHoldTheClosedFormOrAreRefused) {
    quvo::set_pack_model_accessor(pack_model);
    // Only the opening of the refusal is fixed. The text stops at "got " because what follows
    // depends on the inputs.
    const std::string refusal = "INVALID_INPUT: Digital Butterworth filter design (bilinear transform): the order is "
                                "too high for this cutoff at this sampling rate: neither the rounded coefficients nor "
                                "their neighbouring doubles hold the Butterworth response, got ";
    // Either leaves the choice to the procedure, but not the quality: an answer still has to pass
    // every check below, and a refusal still has to use the expected words.
    enum Expect { Answer, Refuse, Either };
    struct Row {
        std::string name;
        int N;
        double fc, fs;
        std::string btype;
        Expect expect;
    };
    std::vector<Row> rows = {
        {"order 6 high-pass at 144 Hz of 48 kHz", 6, 144, 48000, "highpass", Answer},
        {"order 5 low-pass at 50 Hz of 48 kHz", 5, 50, 48000, "lowpass", Answer},
        {"order 4 low-pass at 5 Hz of 48 kHz", 4, 5, 48000, "lowpass", Answer},
        {"order 8 low-pass at 23520 Hz of 48 kHz", 8, 23520, 48000, "lowpass", Answer},
        {"order 8 low-pass at 100 Hz of 48 kHz", 8, 100, 48000, "lowpass", Refuse},
        {"order 8 at 10 Hz of 8 kHz", 8, 10, 8000, "lowpass", Refuse},
        {"order 2 at 1 Hz of 100 kHz", 2, 1, 100000, "lowpass", Answer},
        {"order 1 at 1 Hz of 100 kHz", 1, 1, 100000, "lowpass", Answer},
        {"worked example", 2, 1000, 8000, "lowpass", Answer},
        {"order 8 high-pass near fs/2", 8, 23000, 48000, "highpass", Either},
    };
    // Eight orders, six ratios and two types give 96 designs. Orders up to 3 with fc/fs of at
    // least 1e-3 must answer. Higher orders or lower cutoffs crowd the poles towards z = 1, where
    // rounded coefficients may no longer hold the response.
    for (int n = 1; n <= 8; ++n)
        for (double ratio : {0.2, 0.01, 0.003, 0.001, 1e-4, 1e-5})
            for (const char *btype : {"lowpass", "highpass"})
                rows.push_back({"order " + std::to_string(n) + " at fc/fs " + std::to_string(ratio) + ' ' + btype, n,
                                ratio * 1000.0, 1000.0, btype, n <= 3 && ratio >= 1e-3 ? Answer : Either});
    // The audio band: orders 1 to 8, twelve cutoffs, two sampling rates, both types.
    const std::size_t audio_first = rows.size();
    // These rows must stay last, since everything from audio_first onwards is counted as audio: 2
    // rates * 2 types * 12 cutoffs * 8 orders = 384.
    for (double fs : {44100.0, 48000.0})
        for (const char *btype : {"lowpass", "highpass"})
            for (double fc : {20, 30, 50, 100, 144, 200, 500, 1000, 5000, 10000, 15000, 20000})
                for (int n = 1; n <= 8; ++n)
                    rows.push_back({"audio order " + std::to_string(n) + " at " + quvo::fmt_float_repr(fc) + " Hz of " +
                                        quvo::fmt_float_repr(fs) + ' ' + btype,
                                    n, fc, fs, btype, n <= 4 && fc >= 200 ? Answer : Either});
    int audio_answered = 0, audio_refused = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row &row = rows[i];
        SCOPED_TRACE(row.name);
        // fmt_float_repr writes the frequencies because std::to_string keeps six decimals and
        // would turn a small cutoff into another one.
        auto answer = testing::compute(R"({"key":"butterworth_design","inputs":{"N":)" + std::to_string(row.N) +
                                       R"(,"fc":)" + quvo::fmt_float_repr(row.fc) + R"(,"fs":)" +
                                       quvo::fmt_float_repr(row.fs) + R"(,"btype":")" + row.btype + R"("}})");
        // No values means a refusal. It is allowed unless the row demands an answer, and it must
        // open with the expected text. The comparison with audio_first adds 0 or 1 to the count.
        if (answer.values.empty()) {
            EXPECT_NE(row.expect, Answer) << answer.outcome;
            EXPECT_TRUE(answer.outcome.starts_with(refusal)) << answer.outcome;
            audio_refused += i >= audio_first;
            continue;
        }
        EXPECT_NE(row.expect, Refuse);
        audio_answered += i >= audio_first;
        ASSERT_EQ(answer.values.size(), 2u);
        const std::vector<double> b = testing::numbers_of(answer.values[0].second);
        const std::vector<double> a = testing::numbers_of(answer.values[1].second);
        ASSERT_EQ(b.size(), static_cast<std::size_t>(row.N + 1));
        // The closed form fixes only the ratio b / a, so the scaling to a leading 1 is checked
        // separately.
        EXPECT_EQ(a[0], 1.0);
        EXPECT_TRUE(stable_in_quad(a)) << testing::json_numbers(a);
        const ResponseMiss miss = closed_form_miss(b, a, row.N, row.fc, row.fs, row.btype == "lowpass");
        // The bound sits slightly above the 0.01 dB of the comment. In power, 0.0102 dB is a
        // factor of about 1.00235.
        EXPECT_LE(miss.worst_db, 0.0102) << "at " << miss.at_hz << " Hz: " << testing::json_numbers(b) << ' '
                                         << testing::json_numbers(a);
    }
    std::printf("audio-band designs: %d answered, %d refused\n", audio_answered, audio_refused);
    // Each audio row adds to exactly one counter, so the sum catches rows that were dropped from
    // the table or skipped.
    EXPECT_EQ(audio_answered + audio_refused, 384);
}

// |B / A|^2 of double coefficients at e^(-jw) in double-double, so that the cancellation near z = 1 of a
// low cutoff's denominator is summed exactly enough to judge the coefficients themselves.
double dd_response(const std::vector<double> &b, const std::vector<double> &a, double w) {
    // The value is the unevaluated sum hi + lo, with lo holding what rounding removed from hi.
    // That gives about twice the precision of a double.
    struct DD {
        double hi, lo;
    };
    // Returns the rounded sum and its exact rounding error. For x = 1 and y = 1e-20, s is 1, v is
    // 0 and lo comes out as 1e-20. A compiler allowed to reorder floating-point arithmetic would
    // reduce the error term to zero, so this needs strict evaluation.
    auto two_sum = [](double x, double y) {
        const double s = x + y, v = s - x;
        return DD{s, (x - (s - v)) + (y - v)};
    };
    // The last two_sum folds the collected low parts back, so that hi is again the rounded value
    // and lo a small remainder.
    auto add = [&](DD x, DD y) {
        DD s = two_sum(x.hi, y.hi);
        s.lo += x.lo + y.lo;
        return two_sum(s.hi, s.lo);
    };
    // The fused multiply-add computes x.hi * y - p with a single rounding, which recovers the
    // error of the product p.
    auto mul = [&](DD x, double y) {
        const double p = x.hi * y;
        return two_sum(p, std::fma(x.hi, y, -p) + x.lo * y);
    };
    const double c = std::cos(w), sn = -std::sin(w);
    auto at = [&](const std::vector<double> &k) {
        DD re{0, 0}, im{0, 0};
        for (std::size_t i = k.size(); i-- > 0;) {
            // One Horner step with z^-1 = c + j sn: the real part is re * c - im * sn plus the
            // next coefficient. The old re is still needed on the next line, so it is replaced
            // last.
            const DD nre = add(add(mul(re, c), mul(im, -sn)), DD{k[i], 0});
            im = add(mul(re, sn), mul(im, c));
            re = nre;
        }
        // The low parts can be dropped here: the cancellation is over, and squaring and adding
        // positive terms loses only ordinary rounding.
        return re.hi * re.hi + im.hi * im.hi;
    };
    return at(b) / at(a);
}

// Orders 1 to 8, both types, 30 cutoffs from 1e-4 fs to 0.49 fs at four sampling rates: every answered
// design is within 0.01 dB of the closed form wherever that is above -60 dB, on a grid of 1/32 octave of
// the warped frequency from 2^-14 fc up to the -60 dB crossing, with DC and the crossing itself.
TEST(FilterDesign, ButterworthSweepHoldsTheClosedFormDensely) {
    quvo::set_pack_model_accessor(pack_model);
    int answered = 0, refused = 0;
    double worst = 0.0;
    for (double fs : {8000.0, 44100.0, 48000.0, 96000.0})
        for (const char *btype : {"lowpass", "highpass"})
            for (int k = 0; k < 30; ++k)
                for (int n = 1; n <= 8; ++n) {
                    // Cutoffs in geometric steps: k = 0 gives 1e-4 fs and k = 29 gives 0.49 fs.
                    const double fc = fs * 1e-4 * std::pow(0.49 / 1e-4, k / 29.0);
                    const bool lowpass = btype[0] == 'l';
                    auto answer = testing::compute(R"({"key":"butterworth_design","inputs":{"N":)" + std::to_string(n) +
                                                   R"(,"fc":)" + quvo::fmt_float_repr(fc) + R"(,"fs":)" +
                                                   quvo::fmt_float_repr(fs) + R"(,"btype":")" + btype + R"("}})");
                    if (answer.values.empty()) {
                        ++refused;
                        continue;
                    }
                    ++answered;
                    const std::vector<double> b = testing::numbers_of(answer.values[0].second);
                    const std::vector<double> a = testing::numbers_of(answer.values[1].second);
                    const double t = std::tan(M_PI * fc / fs);
                    // The warped ratio r where the closed form is -60 dB, and the ends of the promise.
                    const double cross = std::pow(1e6 - 1.0, 1.0 / (2 * n));
                    // In the ratio r = tan(w/2) / tan(wc/2) the low-pass falls to -60 dB at r =
                    // (10^6 - 1)^(1/2n), about 1000 for order 1 and 2.37 for order 8. The
                    // high-pass mirrors this, with its judged range from 1/cross up to infinity.
                    const double lo = lowpass ? 0.0 : 1.0 / cross, hi = lowpass ? cross : INFINITY;
                    // The crossing is also approached by one double step into the judged range,
                    // because the crossing point itself may round to the wrong side of the 1e-6
                    // test below.
                    std::vector<double> rs = {lo, lowpass ? std::nextafter(hi, 0.0) : std::nextafter(lo, INFINITY)};
                    // The step of 1/32 is exact in binary, so the loop adds no drift and reaches
                    // 14 itself: 28 * 32 + 1 = 897 candidates, less those outside the judged
                    // range.
                    for (double e = -14.0; e <= 14.0; e += 1.0 / 32)
                        if (std::exp2(e) > lo && std::exp2(e) < hi)
                            rs.push_back(std::exp2(e));
                    double design_worst = 0.0, at_hz = 0.0;
                    for (double r : rs) {
                        // Undoes the bilinear warping to get from the ratio back to the digital
                        // frequency. A large r can round to pi, and those points are skipped.
                        const double w = 2 * std::atan(r * t);
                        if (!(w < M_PI))
                            continue;
                        const double p = std::pow(r, 2 * n);
                        // Both forms use p = r^(2n). The high-pass is p / (1 + p), which avoids
                        // dividing by a very small r.
                        const double closed = lowpass ? 1 / (1 + p) : p / (1 + p);
                        // Points at or below -60 dB are left out here, so this sweep does not
                        // judge the stopband.
                        if (!(closed > 1e-6))
                            continue;
                        const double miss = std::fabs(10 * std::log10(dd_response(b, a, w) / closed));
                        if (!(miss <= design_worst)) {
                            design_worst = miss;
                            at_hz = w / (2 * M_PI) * fs;
                        }
                    }
                    worst = std::max(worst, design_worst);
                    EXPECT_LE(design_worst, 0.01) << "order " << n << ' ' << btype << " at " << quvo::fmt_float_repr(fc)
                                                  << " Hz of " << fs << ": at " << at_hz << " Hz";
                }
    std::printf("Butterworth sweep: %d answered, %d refused, worst miss %.5f dB\n", answered, refused, worst);
    // Every design must end as an answer or a refusal, so the total shows that the loops ran in
    // full.
    EXPECT_EQ(answered + refused, 1920);
}

// The design depends on fc / fs alone: sampling rates near either end of the double range give the
// coefficients of the same design at an ordinary rate, and a cutoff too small a fraction of fs for the
// double range is refused as out of range.
TEST(FilterDesign, ButterworthDesignIsScaleFree) {
    quvo::set_pack_model_accessor(pack_model);
    // Returns the whole answer as text, since the comparison below is made on the text of the
    // coefficients.
    auto design = [](int N, double fc, double fs, const char *btype) {
        return quvo::compute_json(R"({"key":"butterworth_design","inputs":{"N":)" + std::to_string(N) + R"(,"fc":)" +
                                  quvo::fmt_float_repr(fc) + R"(,"fs":)" + quvo::fmt_float_repr(fs) +
                                  R"(,"btype":")" + btype + R"("}})");
    };
    struct Row {
        const char *name;
        int N;
        double fc, fs, plain_fc, plain_fs;
        const char *btype;
    };
    // Each row pairs an extreme rate with an ordinary one at the same fc/fs, such as 1e299 / 1e300
    // and 100 / 1000, both 0.1.
    const Row rows[] = {
        {"order 8 at a tenth of 1e300", 8, 1e299, 1e300, 100, 1000, "lowpass"},
        {"order 3 high-pass at a quarter of 1e308", 3, 2.5e307, 1e308, 250, 1000, "highpass"},
        {"order 4 at a fifth of 1e-300", 4, 2e-301, 1e-300, 200, 1000, "lowpass"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::string scaled = design(row.N, row.fc, row.fs, row.btype);
        const std::string plain = design(row.N, row.plain_fc, row.plain_fs, row.btype);
        // The ordinary design has to be solved first, or the slices below would have no
        // coefficients to compare.
        ASSERT_NE(plain.find(R"("outcome":"SOLVED")"), std::string::npos) << plain;
        // Only the text from "values" up to "assumptions" is compared, digit for digit. The cut
        // relies on "values" coming before "assumptions" in the answer.
        EXPECT_EQ(scaled.substr(scaled.find(R"("values")"), scaled.find(R"("assumptions")") - scaled.find(R"("values")")),
                  plain.substr(plain.find(R"("values")"), plain.find(R"("assumptions")") - plain.find(R"("values")")));
    }
    for (const char *btype : {"lowpass", "highpass"}) {
        SCOPED_TRACE(btype);
        // With fs = 1 the ratio is 1e-310, below the smallest normal double of about 2.2e-308.
        // Such a value has lost precision, and both types must refuse it, naming fc.
        const std::string tiny = design(2, 1e-310, 1.0, btype);
        EXPECT_NE(tiny.find("fc=1e-310 takes this calculation outside the range it can handle."), std::string::npos)
            << tiny;
    }
}

} // namespace
} // namespace sigproc
