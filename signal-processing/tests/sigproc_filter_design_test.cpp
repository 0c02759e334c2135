// Filter design: orders, the Butterworth magnitude and design, notch and RC, windows, FIR taps.
#include "procedures.hpp"
#include "compute_test_support.hpp"
#include "procedures/filters.hpp"

#include <quvo/engine.hpp>
#include <quvo/runtime.hpp>
#include <sigproc/pack.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace sigproc {
namespace {

using quvo::CoercedValue;
using quvo::ProcedureInputs;
using Kind = quvo::ProcedureResult::Kind;
using Outputs = std::vector<std::pair<std::string, std::string>>; // symbol, JSON text

CoercedValue num(double x) {
    return CoercedValue::number(x);
}
CoercedValue whole(std::int64_t n) {
    return CoercedValue::integer(n);
}
CoercedValue text(const char *s) {
    return CoercedValue::text(s);
}

struct Case {
    const char *name;
    const char *key;
    ProcedureInputs inputs;
    Outputs expected;    // when solved
    const char *refusal; // the input error instead, or null
};

void check(const std::vector<Case> &cases) {
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        quvo::ProcedureResult r = run_procedure(c.key, c.inputs);
        if (c.refusal) {
            ASSERT_EQ(r.kind, Kind::Invalid);
            EXPECT_EQ(r.message, c.refusal);
            continue;
        }
        ASSERT_EQ(r.kind, Kind::Solved) << r.message;
        Outputs got;
        for (const auto &[key, json] : r.outputs)
            got.emplace_back(key, quvo::json_write(json));
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(r.residual, 0.0);
    }
}

ProcedureInputs order(double fp, double fstop, double Rp, double As) {
    return {{"fp", num(fp)}, {"fstop", num(fstop)}, {"Rp", num(Rp)}, {"As", num(As)}};
}
ProcedureInputs digital(double fp, double fstop, double fs, double Rp, double As) {
    auto in = order(fp, fstop, Rp, As);
    in.emplace("fs", num(fs));
    return in;
}

TEST(FilterDesign, Orders) {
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

TEST(FilterDesign, ButterworthMagnitude) {
    auto in = [](CoercedValue N, double fc, double f) {
        return ProcedureInputs{{"N", std::move(N)}, {"fc", num(fc)}, {"f", num(f)}};
    };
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

TEST(FilterDesign, ButterworthDesign) {
    auto in = [](std::int64_t N, double fc, double fs, const char *btype) {
        return ProcedureInputs{{"N", whole(N)}, {"fc", num(fc)}, {"fs", num(fs)}, {"btype", text(btype)}};
    };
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
        {"gain overflows",
         "butterworth_design",
         in(8, 1e299, 1e300, "lowpass"),
         {},
         "the pre-warped cutoff at this order is too large for this calculation"},
    });
}

TEST(FilterDesign, CleaningAndExpansion) {
    auto r12 = [](double x) { return round12(Value::floating(x))->as_float(); };
    EXPECT_EQ(std::signbit(r12(-0.0)), false);
    EXPECT_EQ(r12(1e-16), 0.0);
    EXPECT_EQ(r12(0.123456789012345), 0.123456789012);
    EXPECT_EQ(r12(1.23456789012345e14), 1.23456789012e14);
    auto c = poly_from_roots(quvo::value_list_new({Value::integer(-1), Value::integer(-1)}));
    ASSERT_TRUE(c);
    EXPECT_EQ(quvo::json_write(quvo::value_to_json(*c)),
              R"([{"re":1.0,"im":0.0},{"re":2.0,"im":0.0},{"re":1.0,"im":0.0}])");
}

TEST(FilterDesign, NotchAndRc) {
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

TEST(FilterDesign, Windows) {
    auto in = [](const char *w, CoercedValue N) {
        return ProcedureInputs{{"window", text(w)}, {"N", std::move(N)}};
    };
    auto with = [](ProcedureInputs p, const char *key, CoercedValue v) {
        p.emplace(key, std::move(v));
        return p;
    };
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

TEST(FilterDesign, FirWindowDesign) {
    auto in = [](std::int64_t N, double fc, const char *w) {
        return ProcedureInputs{{"N", whole(N)}, {"fc", num(fc)}, {"fs", num(8000)}, {"window", text(w)}};
    };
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
TEST(FilterDesign, ComputeJson) {
    quvo::set_pack_model_accessor(pack_model);
    struct Row {
        const char *request;
        const char *expected_part;
    };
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
        EXPECT_NE(answer.find(row.expected_part), std::string::npos) << answer;
    }
}

// A design at a low cutoff keeps a gain of 1 at its band edge (zero frequency for low-pass, fs/2 for
// high-pass) and all its poles inside the unit circle, as dc_gain and poles_zeros read its
// coefficients, or it is refused in words; the worked designs keep their twelve digits.
TEST(FilterDesign, ButterworthDesignKeepsItsResponseAtLowCutoffs) {
    quvo::set_pack_model_accessor(pack_model);
    const std::string refusal = "INVALID_INPUT: Digital Butterworth filter design (bilinear transform): the cutoff is "
                                "too small a fraction of the sampling rate for a stable filter of this order in "
                                "double precision.";
    struct Row {
        std::string name;
        int N;
        double fc, fs;
        std::string btype;
        bool must_answer;
    };
    std::vector<Row> rows = {
        {"order 4 at 5 Hz of 48 kHz", 4, 5, 48000, "lowpass", true},
        {"order 8 at 10 Hz of 8 kHz", 8, 10, 8000, "lowpass", false},
        {"order 2 at 1 Hz of 100 kHz", 2, 1, 100000, "lowpass", true},
        {"order 1 at 1 Hz of 100 kHz", 1, 1, 100000, "lowpass", true},
    };
    for (int n = 1; n <= 8; ++n)
        for (double ratio : {0.2, 0.01, 0.003, 0.001, 1e-4, 1e-5})
            for (const char *btype : {"lowpass", "highpass"})
                rows.push_back({"order " + std::to_string(n) + " at fc/fs " + std::to_string(ratio) + ' ' + btype, n,
                                ratio * 1000.0, 1000.0, btype, n <= 3 && ratio >= 1e-3});
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const bool lowpass = row.btype == "lowpass";
        auto answer = testing::compute(R"({"key":"butterworth_design","inputs":{"N":)" + std::to_string(row.N) +
                                       R"(,"fc":)" + quvo::fmt_float_repr(row.fc) + R"(,"fs":)" +
                                       quvo::fmt_float_repr(row.fs) + R"(,"btype":")" + row.btype + R"("}})");
        const auto &design = answer.values;
        if (design.empty()) {
            EXPECT_FALSE(row.must_answer) << answer.outcome;
            EXPECT_EQ(answer.outcome, refusal);
            continue;
        }
        ASSERT_EQ(design.size(), 2u);
        const std::string b = quvo::json_write(design[0].second), a = quvo::json_write(design[1].second);
        // The gain at z = -1 is the DC gain of the coefficients with every odd one negated.
        auto edge = [&](const quvo::Json &c) {
            std::vector<double> v = testing::numbers_of(c);
            for (std::size_t k = 1; !lowpass && k < v.size(); k += 2)
                v[k] = -v[k];
            return testing::json_numbers(v);
        };
        auto gain = testing::compute(R"({"key":"dc_gain","inputs":{"b":)" + edge(design[0].second) + R"(,"a":)" +
                                     edge(design[1].second) + "}}");
        ASSERT_FALSE(gain.values.empty()) << gain.outcome << ' ' << b << ' ' << a;
        EXPECT_NEAR(*gain.values[0].second.as_double(), 1.0, 1e-9) << b << ' ' << a;
        if (row.N <= 4) {
            auto poles = testing::compute(R"({"key":"poles_zeros","inputs":{"b":)" + b + R"(,"a":)" + a + "}}");
            ASSERT_FALSE(poles.values.empty()) << poles.outcome;
            EXPECT_LT(*poles.values[0].second.as_double(), 1.0) << a;
        } else {
            // Beyond four coefficients poles_zeros refuses the list; the same root finder reads it.
            std::vector<Value> coefficients;
            for (const quvo::Json &c : design[1].second.as_array())
                coefficients.push_back(Value::floating(*c.as_double()));
            auto roots = poly_roots(quvo::value_list_new(std::move(coefficients)));
            ASSERT_TRUE(roots.has_value());
            auto radius = largest_magnitude(*tidy_roots(*roots));
            ASSERT_TRUE(radius.has_value());
            EXPECT_LT(radius->as_float(), 1.0) << a;
        }
    }
}

} // namespace
} // namespace sigproc
