// Reflection, standing waves, line impedance and coaxial lines, through the dispatcher and the
// self-check. Expected values from python3 with the same operations in the same order.
#include "compute_test_support.hpp"
#include "rf_test_support.hpp"

#include <quvo/engine.hpp>

#include <gtest/gtest.h>

namespace sigproc {
namespace {

using namespace sigproc::testing;

// Tests the procedures for reflection, standing waves, line impedance, quarter-wave transformers
// and coaxial lines. Tables of solved and refused rows go through expect_solved and
// expect_refused; tests whose expected values come from higher precision call run_procedure
// themselves and allow a small relative error. The engine tests prepare the pack model and its
// accessor first and then send JSON requests. The cases gather where the formulas are delicate: a
// perfect match, a reflection magnitude near 1, multiples of a quarter wave, and the ends of the
// double range.
TEST(Reflection, Results) {
    // For |Gamma| = 0.2 the VSWR is 1.2 / 0.8 = 1.5, stored one rounding step lower, the return
    // loss is -20*log10(0.2) = 13.98 dB and the mismatch loss is -10*log10(1 - 0.04) = 0.177 dB.
    // For 75+j25 on 50, Gamma is (25+j25) / (125+j25) = (3750 + j2500) / 16250, which gives the
    // parts 0.2308 and 0.1538. Leaving XL out means a purely resistive load.
    const SolvedRow rows[] = {
        {"gamma 0.2",
         "vswr_from_reflection",
         {{"gamma", num(0.2)}},
         {{"vswr", 1.4999999999999998},
          {"return_loss_db", 13.979400086720375},
          {"mismatch_loss_db", 0.17728766960431602}}},
        // A perfect match: an infinite return loss is a genuine answer, and -0.0 is written as 0.0.
        {"gamma 0",
         "vswr_from_reflection",
         {{"gamma", num(0.0)}},
         {{"vswr", 1.0}, {"return_loss_db", kInf}, {"mismatch_loss_db", 0.0}}},
        {"vswr 2",
         "reflection_from_vswr",
         {{"vswr", num(2.0)}},
         {{"gamma", 0.3333333333333333},
          {"return_loss_db", 9.54242509439325},
          {"mismatch_loss_db", 0.5115252244738131}}},
        {"vswr 1",
         "reflection_from_vswr",
         {{"vswr", num(1.0)}},
         {{"gamma", 0.0}, {"return_loss_db", kInf}, {"mismatch_loss_db", 0.0}}},
        {"75+j25 on 50",
         "reflection_coefficient",
         {{"RL", num(75.0)}, {"Z0", num(50.0)}, {"XL", num(25.0)}},
         {{"gamma_mag", 0.2773500981126146},
          {"gamma_angle_deg", 33.690067525979785},
          {"gamma_re", 0.23076923076923078},
          {"gamma_im", 0.15384615384615385},
          {"vswr", 1.7675918792439984},
          {"return_loss_db", 11.139433523068368},
          {"mismatch_loss_db", 0.34762106259211917}}},
        {"capacitive load",
         "reflection_coefficient",
         {{"RL", num(50.0)}, {"Z0", num(50.0)}, {"XL", num(-30.0)}},
         {{"gamma_mag", 0.28734788556634544},
          {"gamma_angle_deg", -73.30075576600639},
          {"gamma_re", 0.08256880733944955},
          {"gamma_im", -0.27522935779816515},
          {"vswr", 1.806418390534633},
          {"return_loss_db", 10.831839885012986},
          {"mismatch_loss_db", 0.37426497940623665}}},
        {"matched, XL absent",
         "reflection_coefficient",
         {{"RL", num(50.0)}, {"Z0", num(50.0)}},
         {{"gamma_mag", 0.0},
          {"gamma_angle_deg", 0.0},
          {"gamma_re", 0.0},
          {"gamma_im", 0.0},
          {"vswr", 1.0},
          {"return_loss_db", kInf},
          {"mismatch_loss_db", 0.0}}},
        {"above Z0",
         "reflection_coefficient",
         {{"RL", num(100.0)}, {"Z0", num(50.0)}},
         {{"gamma_mag", 0.3333333333333333},
          {"gamma_angle_deg", 0.0},
          {"gamma_re", 0.3333333333333333},
          {"gamma_im", 0.0},
          {"vswr", 1.9999999999999998},
          {"return_loss_db", 9.54242509439325},
          {"mismatch_loss_db", 0.5115252244738131}}},
    };
    for (const SolvedRow &row : rows)
        expect_solved(row);
}

// A resistive load below Z0 lies at +180 degrees, never -180, also when the reactance is given as -0.
// From |Gamma| = 1/2 on, 1 - |Gamma| and 1 - |Gamma|^2 cancel, and past a VSWR of about 1e16 |Gamma|
// rounds to 1: both losses still keep their digits (values from mpmath on the same inputs).
TEST(Reflection, LossesOfAHighVswr) {
    struct Row {
        double vswr, gamma, return_loss_db, mismatch_loss_db;
    };
    // VSWR 3 gives 2/4 = 0.5. For a large VSWR s the return loss approaches 17.37/s dB and the
    // mismatch loss 10*log10(s/4) dB, so 1e17 gives 1.737e-16 and 170 - 6.02 = 163.98. Working
    // from the rounded |Gamma| = 1 would give a return loss of zero and an infinite mismatch loss
    // instead, so both losses have to come from the VSWR itself.
    const Row rows[] = {
        {3.0, 0.5, 6.020599913279624, 1.2493873660829995},
        {10.0, 0.8181818181818182, 1.7430035143780034, 4.807253789884877},
        {1e8, 0.9999999800000002, 1.7371779276130073e-07, 73.97940017357928},
        {1e17, 1.0, 1.7371779276130073e-16, 163.97940008672037},
        {1e30, 1.0, 1.7371779276130073e-29, 293.9794000867204},
        {1.7976931348623157e308, 1.0, 9.663372985768545e-308, 3076.5265556858876},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.vswr);
        quvo::ProcedureResult r = run_procedure("reflection_from_vswr", {{"vswr", num(row.vswr)}});
        ASSERT_EQ(r.kind, Kind::Solved) << r.message;
        const std::vector<Output> got = outputs_of(r);
        // The outputs are read by position below, so their number is settled first. The order is
        // gamma, return loss, mismatch loss.
        ASSERT_EQ(got.size(), 3u);
        // The comparison is relative because the return losses reach down to about 1e-307, where a
        // fixed tolerance would accept anything.
        EXPECT_TRUE(near_relative(got[0].value, row.gamma)) << got[0].value;
        EXPECT_TRUE(near_relative(got[1].value, row.return_loss_db)) << got[1].value;
        EXPECT_TRUE(near_relative(got[2].value, row.mismatch_loss_db)) << got[2].value;
    }
}

TEST(Reflection, AngleOfResistiveLoadBelowZ0) {
    // Gamma is (25 - 50) / (25 + 50) = -1/3. With a negative real part, atan2 turns an imaginary
    // part of -0.0 into -180 degrees, so the sign of a zero reactance must not reach the angle.
    for (double xl : {0.0, -0.0}) {
        SCOPED_TRACE(xl);
        auto r =
            run_procedure("reflection_coefficient", {{"RL", num(25.0)}, {"Z0", num(50.0)}, {"XL", num(xl)}});
        ASSERT_EQ(r.kind, Kind::Solved);
        EXPECT_EQ(output(r, "gamma_angle_deg"), 180.0);
        EXPECT_EQ(output(r, "gamma_re"), -0.3333333333333333);
        // An equality test could not see this, because -0.0 == 0.0 holds; the sign bit has to be
        // asked for.
        EXPECT_FALSE(std::signbit(output(r, "gamma_im")));
    }
}

TEST(Reflection, Refusals) {
    // A value can pass the general check and still break the rule of its quantity: a VSWR of 0 is
    // refused as not positive, while 0.5 is positive but below 1. Where two inputs are bad, the
    // rows fix which one is named: the load's resistance and its reactance both come before Z0. A
    // reactance of 1e155 squares to 1e310, beyond the largest double of about 1.797e308.
    const RefusedRow rows[] = {
        {"gamma 1", "vswr_from_reflection", {{"gamma", num(1.0)}}, "|Gamma| must be below 1"},
        {"gamma 1.2", "vswr_from_reflection", {{"gamma", num(1.2)}}, "|Gamma| must be below 1"},
        {"gamma negative",
         "vswr_from_reflection",
         {{"gamma", num(-0.1)}},
         "reflection coefficient magnitude must be a finite number >= 0"},
        {"vswr 0.5", "reflection_from_vswr", {{"vswr", num(0.5)}}, "the VSWR is at least 1"},
        {"vswr 0", "reflection_from_vswr", {{"vswr", num(0.0)}}, "VSWR must be a positive finite number"},
        {"RL negative",
         "reflection_coefficient",
         {{"RL", num(-10.0)}, {"Z0", num(50.0)}},
         "load resistance must be a positive finite number"},
        {"RL and Z0 bad",
         "reflection_coefficient",
         {{"RL", num(0.0)}, {"Z0", num(-1.0)}},
         "load resistance must be a positive finite number"},
        {"XL and Z0 bad",
         "reflection_coefficient",
         {{"RL", num(10.0)}, {"Z0", num(0.0)}, {"XL", num(kInf)}},
         "load reactance must be a finite real number"},
        {"Z0 zero",
         "reflection_coefficient",
         {{"RL", num(10.0)}, {"Z0", num(0.0)}},
         "characteristic impedance must be a positive finite number"},
        // The square of the reactance leaves the double range: every part would be NaN.
        {"huge reactance",
         "reflection_coefficient",
         {{"RL", num(50.0)}, {"Z0", num(50.0)}, {"XL", num(1e155)}},
         "the inputs are outside the range this calculation can handle"},
    };
    for (const RefusedRow &row : rows)
        expect_refused(row);
}

TEST(Lines, Results) {
    // A quarter wave turns the load into Z0^2/RL = 2500/100 = 25 ohm, and an eighth wave gives 40
    // - j30, with magnitude 50. A half wave repeats the load, so its row equals the one for zero
    // length. The transformer is sqrt(100*50) = 70.71 ohm and 299792458 / (4*1e9) = 0.0749 m long;
    // without f there is no length output at all. For the coax, a permittivity of 2.25 divides
    // both the impedance in air and the velocity factor by 1.5.
    const SolvedRow rows[] = {
        // The residue the phase factor leaves in the reactance at a quarter wave is cleaned to 0.
        {"quarter wave",
         "input_impedance",
         {{"RL", num(100.0)}, {"Z0", num(50.0)}, {"length", num(0.25)}},
         {{"Rin", 25.000000000000004}, {"Xin", 0.0}, {"abs_zin", 25.000000000000004}}},
        {"eighth wave",
         "input_impedance",
         {{"RL", num(100.0)}, {"Z0", num(50.0)}, {"length", num(0.125)}},
         {{"Rin", 40.0}, {"Xin", -29.999999999999993}, {"abs_zin", 49.99999999999999}}},
        {"matched",
         "input_impedance",
         {{"RL", num(50.0)}, {"Z0", num(50.0)}, {"length", num(0.3)}},
         {{"Rin", 50.0}, {"Xin", 0.0}, {"abs_zin", 50.0}}},
        {"zero length",
         "input_impedance",
         {{"RL", num(75.0)}, {"Z0", num(50.0)}, {"length", num(0.0)}, {"XL", num(25.0)}},
         {{"Rin", 75.0}, {"Xin", 25.000000000000007}, {"abs_zin", 79.05694150420949}}},
        {"half wave",
         "input_impedance",
         {{"RL", num(75.0)}, {"Z0", num(50.0)}, {"length", num(0.5)}, {"XL", num(25.0)}},
         {{"Rin", 75.0}, {"Xin", 25.000000000000007}, {"abs_zin", 79.05694150420949}}},
        {"transformer with length",
         "quarter_wave_transformer",
         {{"RL", num(100.0)}, {"Z0", num(50.0)}, {"f", num(1e9)}},
         {{"Zt", 70.71067811865476}, {"length", 0.0749481145}}},
        {"transformer without f",
         "quarter_wave_transformer",
         {{"RL", num(100.0)}, {"Z0", num(50.0)}},
         {{"Zt", 70.71067811865476}}},
        {"velocity factor 1",
         "quarter_wave_transformer",
         {{"RL", num(100.0)}, {"Z0", num(50.0)}, {"f", num(1e9)}, {"vf", num(1.0)}},
         {{"Zt", 70.71067811865476}, {"length", 0.0749481145}}},
        {"coax",
         "coax_impedance",
         {{"D", num(0.0035)}, {"d", num(0.001)}, {"er", num(2.25)}},
         {{"Z0", 50.07585194223886}, {"vf", 0.6666666666666666}}},
        {"coax in air",
         "coax_impedance",
         {{"D", num(0.0035)}, {"d", num(0.001)}},
         {{"Z0", 75.11377791335829}, {"vf", 1.0}}},
    };
    for (const SolvedRow &row : rows)
        expect_solved(row);
}

TEST(Lines, Refusals) {
    // Rows with two bad inputs fix the order of the checks: the load resistance is named before
    // the length, and a velocity factor above 1 before a zero frequency. Equal diameters are
    // refused too, since the logarithm of their ratio, and with it the impedance, would be zero.
    const RefusedRow rows[] = {
        {"negative length",
         "input_impedance",
         {{"RL", num(100.0)}, {"Z0", num(50.0)}, {"length", num(-0.1)}},
         "line length in wavelengths must be a finite number >= 0"},
        {"load first",
         "input_impedance",
         {{"RL", num(0.0)}, {"Z0", num(50.0)}, {"length", num(-0.1)}},
         "load resistance must be a positive finite number"},
        {"f zero",
         "quarter_wave_transformer",
         {{"RL", num(100.0)}, {"Z0", num(50.0)}, {"f", num(0.0)}},
         "frequency must be a positive finite number"},
        {"vf above 1",
         "quarter_wave_transformer",
         {{"RL", num(100.0)}, {"Z0", num(50.0)}, {"f", num(0.0)}, {"vf", num(1.0000001)}},
         "the velocity factor must be at most 1"},
        {"vf zero",
         "quarter_wave_transformer",
         {{"RL", num(100.0)}, {"Z0", num(50.0)}, {"vf", num(0.0)}},
         "velocity factor must be a positive finite number"},
        {"Z0 to match",
         "quarter_wave_transformer",
         {{"RL", num(100.0)}, {"Z0", num(-5.0)}},
         "line impedance to match must be a positive finite number"},
        {"equal diameters",
         "coax_impedance",
         {{"D", num(0.001)}, {"d", num(0.001)}},
         "the inner diameter must be smaller than the outer diameter"},
        {"er 0.5",
         "coax_impedance",
         {{"D", num(0.0035)}, {"d", num(0.001)}, {"er", num(0.5)}},
         "the relative permittivity is at least 1"},
        {"er 0",
         "coax_impedance",
         {{"D", num(0.0035)}, {"d", num(0.001)}, {"er", num(0.0)}},
         "relative permittivity must be a positive finite number"},
    };
    for (const RefusedRow &row : rows)
        expect_refused(row);
}

// Finite inputs whose results leave the double range part way through are refused as inputs, never
// answered with an overflowed null nor reported as an engine defect.
TEST(RfRange, RefusedAsInputs) {
    // One message serves this whole table, because no single input is to blame: each value is
    // acceptable by itself and only the calculation leaves the range.
    const char *kOutOfRange = "the inputs are outside the range this calculation can handle";
    // 1e-20 added to or taken from 50 leaves 50, so the magnitude becomes 50/50. 1.4e154 squared
    // is about 1.96e308, just past the largest double. 1e300 + 1e300 cannot be squared, and 1e308
    // wavelengths times 2*pi is no longer finite. A frequency of 1e-310 asks for a length near
    // 7.5e317 m, and the diameters have a ratio of 1e600.
    const RefusedRow rows[] = {
        // |Γ| rounds to exactly 1, so the VSWR divides by zero.
        {"tiny load", "reflection_coefficient", {{"RL", num(1e-20)}, {"Z0", num(50.0)}}, kOutOfRange},
        {"huge reactance on a line",
         "input_impedance",
         {{"RL", num(50.0)}, {"Z0", num(50.0)}, {"length", num(0.1)}, {"XL", num(1.4e154)}},
         kOutOfRange},
        {"huge load and Z0", "reflection_coefficient", {{"RL", num(1e300)}, {"Z0", num(1e300)}}, kOutOfRange},
        {"endless line",
         "input_impedance",
         {{"RL", num(75.0)}, {"Z0", num(50.0)}, {"length", num(1e308)}},
         kOutOfRange},
        {"transformer length",
         "quarter_wave_transformer",
         {{"RL", num(100.0)}, {"Z0", num(50.0)}, {"f", num(1e-310)}},
         kOutOfRange},
        {"coax ratio", "coax_impedance", {{"D", num(1e300)}, {"d", num(1e-300)}}, kOutOfRange},
    };
    for (const RefusedRow &row : rows)
        expect_refused(row);
}

// A load far from Z0 seen through a quarter or half wave (or none): the impedance comes from the load
// itself where 1 - Γin has lost its digits, so a passive load never shows a negative input resistance
// (values from mpmath).
TEST(Lines, LoadsFarFromZ0KeepTheirImpedance) {
    // RL and XL are the load and Rin and Xin the expected impedance at the input, in ohms; length
    // is in wavelengths.
    struct Row {
        const char *name;
        double RL, XL, Z0, length, Rin, Xin;
    };
    // At a quarter wave the expected value is Z0^2/ZL: 2500 / 1e-20 = 2.5e23, and for the complex
    // load 2500 / (1e-20*(1+j)) = 1.25e23*(1-j). Three quarters of a wave must agree with one
    // quarter, because the impedance repeats every half wave. Without a line, or with a half wave,
    // the 1e12 load has to come back unchanged.
    const Row rows[] = {
        {"tiny load, quarter wave", 1e-20, 0, 50, 0.25, 2.5000000000000001e+23, 0.0},
        {"tiny load, three quarters", 1e-20, 0, 50, 0.75, 2.5000000000000001e+23, 0.0},
        {"tiny complex load, quarter wave", 1e-20, 1e-20, 50, 0.25, 1.2500000000000001e+23, -1.2500000000000001e+23},
        {"small load, quarter wave", 1e-9, 0, 50, 0.25, 2499999999999.9998, 0.0},
        {"huge load, no line", 1e12, 0, 50, 0, 1e12, 0.0},
        {"huge load, half wave", 1e12, 0, 50, 0.5, 1e12, 0.0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        quvo::ProcedureResult r = run_procedure(
            "input_impedance", {{"RL", num(row.RL)}, {"XL", num(row.XL)}, {"Z0", num(row.Z0)}, {"length", num(row.length)}});
        ASSERT_EQ(r.kind, Kind::Solved) << r.message;
        EXPECT_NEAR(output(r, "Rin"), row.Rin, 1e-12 * std::fabs(row.Rin));
        // The tolerance is scaled by the magnitude of the whole impedance. Scaled by Xin alone it
        // would be zero in the rows that expect no reactance.
        EXPECT_NEAR(output(r, "Xin"), row.Xin, 1e-12 * std::hypot(row.Rin, row.Xin));
        EXPECT_GE(output(r, "Rin"), 0.0);
        EXPECT_EQ(r.residual, 0.0);
    }
    // The transformer's impedance is the root of a product that may leave the range while the root does not.
    const struct {
        // 1e200*1e200 overflows and 1e-198*5e-199 falls to zero, yet their roots, 1e200 and
        // 7.07e-199, are ordinary doubles. The third row pairs the largest double with the
        // smallest: their product of about 8.9e-16 is harmless, but the factors lie at opposite
        // ends of the range.
        double RL, Z0, Zt;
    } transformers[] = {{1e200, 1e200, 9.9999999999999997e+199},
                        {1e-198, 5e-199, 7.0710678118654746e-199},
                        {1.7976931348623157e308, 5e-324, 2.9802322387695311e-8}};
    for (const auto &t : transformers) {
        SCOPED_TRACE(t.RL);
        quvo::ProcedureResult r = run_procedure("quarter_wave_transformer", {{"RL", num(t.RL)}, {"Z0", num(t.Z0)}});
        ASSERT_EQ(r.kind, Kind::Solved) << r.message;
        // The tolerance is relative, since the expected impedances run from about 1e-199 to 1e200.
        EXPECT_NEAR(output(r, "Zt"), t.Zt, 1e-13 * t.Zt);
    }
    // Here the answer itself does not fit: (1e10)^2 / 1e-300 = 1e320 ohm. Unlike the tiny loads
    // above, no other way of calculating could give a finite result.
    const RefusedRow beyond = {"result beyond the top",
                               "input_impedance",
                               {{"RL", num(1e-300)}, {"Z0", num(1e10)}, {"length", num(0.25)}},
                               "the inputs are outside the range this calculation can handle"};
    expect_refused(beyond);
}

// The answers a user sees for the same cases through the engine's entry.
// A quarter wave at the top of the frequency range is short, never zero. Expected values from mpmath.
TEST(Lines, QuarterWaveAtExtremeFrequencies) {
    sigproc::force_pack_model();
    quvo::set_pack_model_accessor(sigproc::pack_model);
    // The length is c*vf/(4*f). For f = 1e308 the product 4*f overflows, and dividing by infinity
    // would give a length of zero instead of 7.49e-301. 4.5e307 is just past that point, since 4*f
    // = 1.8e308 exceeds the largest double of about 1.797e308. At the low end, 1e-300 still gives
    // 7.49e307, while 1e-301 would need 7.49e308 and is refused; that row gives a part of the
    // expected message.
    const EdgeRow rows[] = {
        {R"({"key":"quarter_wave_transformer","inputs":{"RL":100,"Z0":50,"f":1e308}})", "length", 0, 7.49481145e-301},
        {R"({"key":"quarter_wave_transformer","inputs":{"RL":100,"Z0":50,"f":1.7976931348623157e308,"vf":0.66}})", "length", 0, 2.75162399025285e-301},
        {R"({"key":"quarter_wave_transformer","inputs":{"RL":100,"Z0":50,"f":4.5e307}})", "length", 0, 1.6655136555555555e-300},
        {R"({"key":"quarter_wave_transformer","inputs":{"RL":100,"Z0":50,"f":1e-300}})", "length", 0, 7.494811449999999e307},
        {R"({"key":"quarter_wave_transformer","inputs":{"RL":100,"Z0":50,"f":1e-301}})", "length", 0, 0, "outside the range"},
    };
    check_edge_rows(rows);
}

TEST(Lines, ThroughComputeJson) {
    sigproc::force_pack_model();
    quvo::set_pack_model_accessor(sigproc::pack_model);
    struct Row {
        const char *name;
        const char *request;
        const char *expected_part;
    };
    // The perfect match shows how an infinite return loss reaches the user, as null inside a
    // solved answer. The load below Z0 passes -0.0 as request text, so the angle of +180 degrees
    // is checked through the JSON reader as well. The eighth wave repeats the direct result digit
    // for digit, now with its unit.
    const Row rows[] = {
        {"perfect match", R"({"key":"vswr_from_reflection","inputs":{"gamma":0}})",
         R"("values":[["vswr",1.0,""],["return_loss_db",null,""],["mismatch_loss_db",0.0,""]])"},
        {"below Z0", R"({"key":"reflection_coefficient","inputs":{"RL":25,"Z0":50,"XL":-0.0}})",
         R"(["gamma_angle_deg",180.0,)"},
        {"eighth wave", R"({"key":"input_impedance","inputs":{"RL":100,"Z0":50,"length":0.125}})",
         R"(["Rin",40.0,"ohm"],["Xin",-29.999999999999993,"ohm"],["abs_zin",49.99999999999999,"ohm"])"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::string answer = quvo::compute_json(row.request);
        // The outcome is checked apart from the fragment, so a matching value counts only in an
        // answer that was solved.
        EXPECT_NE(answer.find(R"({"outcome":"SOLVED")"), std::string::npos) << answer;
        EXPECT_NE(answer.find(row.expected_part), std::string::npos) << answer;
    }
}

} // namespace
} // namespace sigproc
