// Antennas, free-space links, cascaded noise figures and radar, through the dispatcher and the
// self-check. Expected values from python3 with the same operations in the same order.
#include "compute_test_support.hpp"
#include "rf_test_support.hpp"

#include <quvo/engine.hpp>

#include <gtest/gtest.h>

namespace sigproc {
namespace {

using namespace sigproc::testing;

// The rows divide this speed, in metres per second, by a frequency or by 10 to land exactly on a
// limit. kC / 1e10 is a dish of one wavelength at 10 GHz, 0.0299792458 m, and kC / 10 is an
// approach speed the Doppler procedure must turn down. A typed, shortened decimal could fall on
// the wrong side of such a limit.
constexpr double kC = 299792458.0;

// Each row names a procedure, its inputs and the outputs it must give. The path-loss rows also
// check one another: ten times the distance adds 20 dB, from 80.052 to 100.052, and a distance of
// exactly one wavelength is still accepted and leaves the bare factor (4π)² = 157.91.
TEST(Links, Results) {
    // The first dish row by hand: the wavelength at 10 GHz is 0.02998 m, so πD/λ = 314.38, its
    // square times 0.55 is G = 54358, and Ae is 0.55 times the disc area 7.069 m², or 3.888 m².
    // The first friis row is a sum of levels: 1 W is 30 dBm, plus 10 and 5 dB of gain, minus the
    // 100.052 dB of the 1 km row, gives -55.052 dBm. Negative antenna gains are ordinary input.
    const SolvedRow rows[] = {
        {"dish",
         "dish_antenna_gain",
         {{"D", num(3.0)}, {"f", num(1e10)}, {"eta", num(0.55)}},
         {{"G_dbi", 47.352635384659806}, {"G", 54358.00865599061}, {"Ae", 3.8877209088173696}}},
        // Efficiency 1 and a diameter of exactly one wavelength both pass: G = π².
        // An Int reaches the formulas as the equal Float.
        {"dish, Int diameter",
         "dish_antenna_gain",
         {{"D", whole(3)}, {"f", num(1e10)}, {"eta", num(0.55)}},
         {{"G_dbi", 47.352635384659806}, {"G", 54358.00865599061}, {"Ae", 3.8877209088173696}}},
        {"dish at the limits",
         "dish_antenna_gain",
         {{"D", num(kC / 1e10)}, {"f", num(1e10)}, {"eta", num(1.0)}},
         {{"G_dbi", 9.942997453882677}, {"G", 9.869604401089358}, {"Ae", 0.0007058806667238418}}},
        {"path loss 100 m",
         "free_space_path_loss",
         {{"d", num(100.0)}, {"f", num(2.4e9)}},
         {{"loss_db", 80.0520080561155}, {"loss", 101204728.84315346}, {"wavelength", 0.12491352416666666}}},
        {"path loss 1 km",
         "free_space_path_loss",
         {{"d", num(1000.0)}, {"f", num(2.4e9)}},
         {{"loss_db", 100.0520080561155}, {"loss", 10120472884.315342}, {"wavelength", 0.12491352416666666}}},
        {"path loss at one wavelength",
         "free_space_path_loss",
         {{"d", num(kC / 2.4e9)}, {"f", num(2.4e9)}},
         {{"loss_db", 21.984197280441926},
          {"loss", 157.91367041742976},
          {"wavelength", 0.12491352416666666}}},
        {"friis",
         "friis_received_power",
         {{"Pt", num(1.0)}, {"Gt_db", num(10.0)}, {"Gr_db", num(5.0)}, {"f", num(2.4e9)}, {"d", num(1000.0)}},
         {{"Pr_dbm", -55.0520080561155}, {"Pr", 3.1246342896380478e-09}}},
        {"friis 3 dB more",
         "friis_received_power",
         {{"Pt", num(1.0)}, {"Gt_db", num(13.0)}, {"Gr_db", num(5.0)}, {"f", num(2.4e9)}, {"d", num(1000.0)}},
         {{"Pr_dbm", -52.0520080561155}, {"Pr", 6.23446504617435e-09}}},
        {"friis lossy antennas",
         "friis_received_power",
         {{"Pt", num(2.0)}, {"Gt_db", num(-3.0)}, {"Gr_db", num(0.0)}, {"f", num(9e8)}, {"d", num(5000.0)}},
         {{"Pr_dbm", -75.50173354075044}, {"Pr", 2.8172581629598738e-11}}},
    };
    // All rows go through one helper, so a new case is a new table entry and needs no code of its
    // own.
    for (const SolvedRow &row : rows)
        expect_solved(row);
}

// Several rows carry two bad inputs at once, because the message then shows which check comes
// first. That order is part of what callers see, so moving a check inside a procedure can break a
// row here although each rule on its own still holds.
TEST(Links, Refusals) {
    // The size limits by hand: at 10 GHz a wavelength is 0.02998 m, so a 0.029 m dish falls just
    // short, and at 2.4 GHz it is 0.1249 m, so 0.01 m is too near. With eta = 2 and that same
    // small dish the efficiency message wins. With f = 0 and an infinite transmit gain the
    // frequency message wins.
    const RefusedRow rows[] = {
        {"eta above 1",
         "dish_antenna_gain",
         {{"D", num(3.0)}, {"f", num(1e10)}, {"eta", num(1.01)}},
         "the aperture efficiency must be at most 1 (100 %)"},
        {"eta 0",
         "dish_antenna_gain",
         {{"D", num(3.0)}, {"f", num(1e10)}, {"eta", num(0.0)}},
         "aperture efficiency must be a positive finite number"},
        {"dish too small",
         "dish_antenna_gain",
         {{"D", num(0.029)}, {"f", num(1e10)}, {"eta", num(0.5)}},
         "the aperture must be at least one wavelength across"},
        {"efficiency before size",
         "dish_antenna_gain",
         {{"D", num(0.029)}, {"f", num(1e10)}, {"eta", num(2.0)}},
         "the aperture efficiency must be at most 1 (100 %)"},
        {"1 cm at 2.4 GHz",
         "free_space_path_loss",
         {{"d", num(0.01)}, {"f", num(2.4e9)}},
         "the distance must be at least one wavelength (far field)"},
        {"zero distance",
         "free_space_path_loss",
         {{"d", num(0.0)}, {"f", num(2.4e9)}},
         "distance must be a positive finite number"},
        {"frequency before gain",
         "friis_received_power",
         {{"Pt", num(1.0)}, {"Gt_db", num(kInf)}, {"Gr_db", num(5.0)}, {"f", num(0.0)}, {"d", num(1000.0)}},
         "frequency must be a positive finite number"},
        {"bad receive gain",
         "friis_received_power",
         {{"Pt", num(1.0)}, {"Gt_db", num(1.0)}, {"Gr_db", num(-kInf)}, {"f", num(1e9)}, {"d", num(1000.0)}},
         "receive antenna gain must be a finite real number"},
        {"friis near field",
         "friis_received_power",
         {{"Pt", num(1.0)}, {"Gt_db", num(1.0)}, {"Gr_db", num(1.0)}, {"f", num(2.4e9)}, {"d", num(0.01)}},
         "the distance must be at least one wavelength (far field)"},
    };
    for (const RefusedRow &row : rows)
        expect_refused(row);
}

// The overall noise factor is F1 + (F2 - 1)/G1 + (F3 - 1)/(G1·G2), with figures and gains turned
// from dB into ratios first. A stage's gain divides only the terms after it, which is why the last
// gain may go from 10 to 99 dB and move nothing but the total gain, from 45 to 134 dB.
TEST(NoiseCascade, Results) {
    // Three stages by hand: 1.58489 + 2.98107/31.6228 + 9/3162.28 = 1.68201, and Te = 290 ·
    // 0.68201 = 197.78 K. In the lossy row G1 is 0.501187, so the second term grows to
    // 2.16228/0.501187 = 4.3143 and F becomes 6.3096, exactly 3 + 5 = 8 dB. The single 3 dB stage
    // comes back as 2.999999999999999 because the figure makes the round trip through the ratio.
    const SolvedRow rows[] = {
        {"three stages",
         "noise_figure_cascade",
         {{"nf_db", vec({2, 6, 10})}, {"gain_db", vec({15, 20, 10})}},
         {{"nf_db", 2.2582831705691517},
          {"F", 1.682009006932998},
          {"Te", 197.78261201056944},
          {"gain_db", 45.0}}},
        // Only the overall gain follows the last stage's gain.
        {"last gain changed",
         "noise_figure_cascade",
         {{"nf_db", vec({2, 6, 10})}, {"gain_db", vec({15, 20, 99})}},
         {{"nf_db", 2.2582831705691517},
          {"F", 1.682009006932998},
          {"Te", 197.78261201056944},
          {"gain_db", 134.0}}},
        {"one stage",
         "noise_figure_cascade",
         {{"nf_db", vec({3})}, {"gain_db", vec({10})}},
         {{"nf_db", 2.999999999999999},
          {"F", 1.9952623149688795},
          {"Te", 288.62607134097505},
          {"gain_db", 10.0}}},
        {"noiseless",
         "noise_figure_cascade",
         {{"nf_db", vec({0, 0})}, {"gain_db", vec({10, 10})}},
         {{"nf_db", 0.0}, {"F", 1.0}, {"Te", 0.0}, {"gain_db", 20.0}}},
        // A lossy first stage adds its loss fully to the next stage's noise figure.
        {"lossy first stage",
         "noise_figure_cascade",
         {{"nf_db", vec({3, 5})}, {"gain_db", vec({-3, 20})}},
         {{"nf_db", 8.0}, {"F", 6.309573444801933}, {"Te", 1539.7762989925607}, {"gain_db", 17.0}}},
    };
    for (const SolvedRow &row : rows)
        expect_solved(row);
}

// The order pinned here: the list of figures is checked before the list of gains, each list's own
// count and elements before the two lengths are compared, and the lengths before the sign of a
// figure. So 101 figures against one gain is reported as too many figures and not as a mismatch.
TEST(NoiseCascade, Refusals) {
    // The pair {-2, 6} against {15} breaks two rules and must give the length message. In the
    // negative-figure row the gains are negative as well, but only the figure is at fault, since a
    // gain below 0 dB is simply a lossy stage. An empty list of figures hides the NaN in the
    // gains.
    const RefusedRow rows[] = {
        {"lengths differ",
         "noise_figure_cascade",
         {{"nf_db", vec({2, 6})}, {"gain_db", vec({15})}},
         "give one noise figure and one gain per stage"},
        {"length before sign",
         "noise_figure_cascade",
         {{"nf_db", vec({-2, 6})}, {"gain_db", vec({15})}},
         "give one noise figure and one gain per stage"},
        {"negative figure",
         "noise_figure_cascade",
         {{"nf_db", vec({-1, 3})}, {"gain_db", vec({-1, 3})}},
         "a noise figure in dB is never negative"},
        {"empty figures",
         "noise_figure_cascade",
         {{"nf_db", vec({})}, {"gain_db", vec({})}},
         "noise figures in dB needs at least 1 values"},
        {"too many figures",
         "noise_figure_cascade",
         {{"nf_db", vec(std::vector<double>(101, 1.0))}, {"gain_db", vec({1})}},
         "noise figures in dB allows at most 100 values"},
        {"both lists bad",
         "noise_figure_cascade",
         {{"nf_db", vec({})}, {"gain_db", vec({std::nan("")})}},
         "noise figures in dB needs at least 1 values"},
        {"nan gain",
         "noise_figure_cascade",
         {{"nf_db", vec({1})}, {"gain_db", vec({std::nan("")})}},
         "gains in dB must be a list of finite numbers"},
    };
    for (const RefusedRow &row : rows)
        expect_refused(row);
}

// The echo power is Pt·G²·λ²·σ / ((4π)³·R⁴), the antenna gain counting twice because the signal
// passes the antenna both ways. Hence 40 dB less gain costs 80 dB, and twice the range divides the
// power by 16, about 12.04 dB. The maximum range solves the same equation for R, and feeding it
// back must return the minimum signal, -100 dBm.
TEST(Radar, Results) {
    // The first echo by hand: λ = 0.09993 m, so 1e6 · 1e8 · 0.0099862 / (1984.4 · 1e20) =
    // 5.032e-12 W. The range row is then 1e5 · (5.032e-12 / 1e-13)^(1/4) = 266344 m. The Doppler
    // shift is 2·v·f/(c - v) and not 2·v·f/c: 6e11/299792428 = 2001.38477 Hz coming closer, but
    // 6e11/299792488 = 2001.38437 Hz in size going away.
    const SolvedRow rows[] = {
        {"echo",
         "radar_received_power",
         {{"Pt", num(1e6)}, {"G_db", num(40.0)}, {"f", num(3e9)}, {"sigma", num(1.0)}, {"R", num(1e5)}},
         {{"Pr", 5.0323322211886885e-12}, {"Pr_dbm", -82.98230695649758}}},
        {"twice the range",
         "radar_received_power",
         {{"Pt", num(1e6)}, {"G_db", num(40.0)}, {"f", num(3e9)}, {"sigma", num(1.0)}, {"R", num(2e5)}},
         {{"Pr", 3.1452076382429303e-13}, {"Pr_dbm", -95.02350678305683}}},
        {"isotropic",
         "radar_received_power",
         {{"Pt", num(1e6)}, {"G_db", num(0.0)}, {"f", num(3e9)}, {"sigma", num(1.0)}, {"R", num(1e5)}},
         {{"Pr", 5.032332221188688e-20}, {"Pr_dbm", -162.98230695649755}}},
        {"range",
         "radar_max_range",
         {{"Pt", num(1e6)}, {"G_db", num(40.0)}, {"f", num(3e9)}, {"sigma", num(1.0)}, {"Pmin", num(1e-13)}},
         {{"Rmax", 266343.6371351149}}},
        {"echo at the range",
         "radar_received_power",
         {{"Pt", num(1e6)},
          {"G_db", num(40.0)},
          {"f", num(3e9)},
          {"sigma", num(1.0)},
          {"R", num(266343.6371351149)}},
         {{"Pr", 1.0000000000000002e-13}, {"Pr_dbm", -100.0}}},
        {"approaching",
         "radar_doppler",
         {{"v", num(30.0)}, {"f", num(1e10)}},
         {{"fd", 2001.3847714659423}, {"wavelength", 0.0299792458}}},
        // Not the mirror of the approaching shift: the exact two-way formula.
        {"receding",
         "radar_doppler",
         {{"v", num(-30.0)}, {"f", num(1e10)}},
         {{"fd", -2001.3843709119224}, {"wavelength", 0.0299792458}}},
        {"still",
         "radar_doppler",
         {{"v", num(0.0)}, {"f", num(1e10)}},
         {{"fd", 0.0}, {"wavelength", 0.0299792458}}},
        {"just below c/10",
         "radar_doppler",
         {{"v", num(kC / 10 - 0.1)}, {"f", num(1e10)}},
         {{"fd", 2222222213.9860716}, {"wavelength", 0.0299792458}}},
    };
    for (const SolvedRow &row : rows)
        expect_solved(row);
}

// The two radar power procedures check their inputs in different orders from the one in which the
// rows list them. Received power reports the range before the transmit power, and maximum range
// reports the minimum signal before the power and the cross-section. In both, a frequency of 0 or
// an infinite gain must give its own message.
TEST(Radar, Refusals) {
    // The Doppler limit is on the size of the velocity, whichever its sign: c/10 is 29979245.8
    // m/s, so that exact value is refused and so is -3e7, while the results table accepts a speed
    // 0.1 m/s below the limit. An infinite velocity gets the message about finite numbers and not
    // the one about the speed of light.
    const RefusedRow rows[] = {
        {"range first",
         "radar_received_power",
         {{"Pt", num(0.0)}, {"G_db", num(40.0)}, {"f", num(3e9)}, {"sigma", num(1.0)}, {"R", num(0.0)}},
         "range must be a positive finite number"},
        {"frequency before gain",
         "radar_received_power",
         {{"Pt", num(1.0)},
          {"G_db", num(std::nan(""))},
          {"f", num(0.0)},
          {"sigma", num(1.0)},
          {"R", num(1.0)}},
         "frequency must be a positive finite number"},
        {"gain last",
         "radar_max_range",
         {{"Pt", num(1.0)}, {"G_db", num(kInf)}, {"f", num(1e9)}, {"sigma", num(1.0)}, {"Pmin", num(1e-13)}},
         "antenna gain in dBi must be a finite real number"},
        {"Pmin first",
         "radar_max_range",
         {{"Pt", num(0.0)}, {"G_db", num(1.0)}, {"f", num(1e9)}, {"sigma", num(0.0)}, {"Pmin", num(0.0)}},
         "minimum detectable signal must be a positive finite number"},
        {"cross-section",
         "radar_max_range",
         {{"Pt", num(1.0)}, {"G_db", num(1.0)}, {"f", num(1e9)}, {"sigma", num(-1.0)}, {"Pmin", num(1.0)}},
         "radar cross-section must be a positive finite number"},
        {"c/10",
         "radar_doppler",
         {{"v", num(kC / 10)}, {"f", num(1e10)}},
         "the radial velocity must be far below the speed of light"},
        {"receding fast",
         "radar_doppler",
         {{"v", num(-3e7)}, {"f", num(1e10)}},
         "the radial velocity must be far below the speed of light"},
        {"velocity not finite",
         "radar_doppler",
         {{"v", num(kInf)}, {"f", num(1e10)}},
         "radial velocity must be a finite real number"},
    };
    for (const RefusedRow &row : rows)
        expect_refused(row);
}

// Finite inputs whose results leave the double range part way through are refused as inputs, never
// answered with an overflowed null nor reported as an engine defect.
TEST(LinksRange, RefusedAsInputs) {
    // One text serves all rows, whichever step of a calculation leaves the range, so a row proves
    // only that the refusal happens. The row's name tells which quantity it is built to push out.
    const char *kOutOfRange = "the inputs are outside the range this calculation can handle";
    // Inputs picked so that one quantity fails. For D = 1e160 at 1 GHz, πD/λ is about 1e161 and
    // its square is too large; at 1e-150 Hz the ratio D/λ is only 33 but D² is 1e320. 1e306 W is
    // 1e309 mW. 3100 dB is the ratio 1e310, and -3300 dB is 1e-330, which would round to a zero
    // divisor. 1.2e77 to the fourth is 2.07e308, just above the largest double, and 1e-82 to the
    // fourth vanishes.
    const RefusedRow rows[] = {
        {"dish gain",
         "dish_antenna_gain",
         {{"D", num(1e308)}, {"f", num(1e9)}, {"eta", num(1.0)}},
         kOutOfRange},
        {"dish turns squared",
         "dish_antenna_gain",
         {{"D", num(1e160)}, {"f", num(1e9)}, {"eta", num(1.0)}},
         kOutOfRange},
        {"dish aperture",
         "dish_antenna_gain",
         {{"D", num(1e160)}, {"f", num(1e-150)}, {"eta", num(1.0)}},
         kOutOfRange},
        {"path loss", "free_space_path_loss", {{"d", num(1e300)}, {"f", num(1e300)}}, kOutOfRange},
        {"loss ratio squared", "free_space_path_loss", {{"d", num(1e80)}, {"f", num(1e90)}}, kOutOfRange},
        {"friis transmit level",
         "friis_received_power",
         {{"Pt", num(1e306)}, {"Gt_db", num(0.0)}, {"Gr_db", num(0.0)}, {"f", num(1e9)}, {"d", num(1000.0)}},
         kOutOfRange},
        {"friis path loss",
         "friis_received_power",
         {{"Pt", num(1.0)}, {"Gt_db", num(0.0)}, {"Gr_db", num(0.0)}, {"f", num(1e300)}, {"d", num(1e300)}},
         kOutOfRange},
        {"friis huge gains",
         "friis_received_power",
         {{"Pt", num(1.0)}, {"Gt_db", num(1e4)}, {"Gr_db", num(0.0)}, {"f", num(1e9)}, {"d", num(1000.0)}},
         kOutOfRange},
        {"noise figure",
         "noise_figure_cascade",
         {{"nf_db", vec({3100})}, {"gain_db", vec({10})}},
         kOutOfRange},
        {"gain", "noise_figure_cascade", {{"nf_db", vec({3, 3})}, {"gain_db", vec({3100, 1})}}, kOutOfRange},
        {"gain underflow",
         "noise_figure_cascade",
         {{"nf_db", vec({3, 3})}, {"gain_db", vec({-3300, 1})}},
         kOutOfRange},
        {"radar gain",
         "radar_received_power",
         {{"Pt", num(1.0)}, {"G_db", num(3100.0)}, {"f", num(1e9)}, {"sigma", num(1.0)}, {"R", num(1.0)}},
         kOutOfRange},
        {"radar range",
         "radar_received_power",
         {{"Pt", num(1.0)}, {"G_db", num(0.0)}, {"f", num(1e9)}, {"sigma", num(1.0)}, {"R", num(1.2e77)}},
         kOutOfRange},
        {"radar tiny range",
         "radar_received_power",
         {{"Pt", num(1.0)}, {"G_db", num(0.0)}, {"f", num(1e9)}, {"sigma", num(1.0)}, {"R", num(1e-82)}},
         kOutOfRange},
        {"radar echo",
         "radar_received_power",
         {{"Pt", num(1e300)}, {"G_db", num(100.0)}, {"f", num(1e9)}, {"sigma", num(1.0)}, {"R", num(1.0)}},
         kOutOfRange},
        {"doppler wavelength", "radar_doppler", {{"v", num(1.0)}, {"f", num(1e-301)}}, kOutOfRange},
    };
    for (const RefusedRow &row : rows)
        expect_refused(row);
}

// A wavelength squared below the double range still leaves a fourth root inside it. Expected values
// from mpmath.
TEST(Radar, MaximumRangeBehindAnUnderflowingFactor) {
    sigproc::force_pack_model();
    // The rows below are JSON requests that name a procedure only by its key, so the engine must
    // be given the pack to look it up in before the first request runs.
    quvo::set_pack_model_accessor(sigproc::pack_model);
    // Each row gives a request, the output to look at, an index and the expected number. At 1e200
    // Hz the squared wavelength is about 9e-384, far below the smallest double, yet Rmax⁴ =
    // 4.53e-360 has the root 1.459e-90. At the other end 1e300 W, 100 dB and 1e-300 W make Rmax⁴ =
    // 4.53e615 and the range 8.2e153. The level at -3000 dB is a sum: 30 - 6000 - 10.46 - 32.98 =
    // -6013.44 dBm.
    const EdgeRow rows[] = {
        {R"({"key":"radar_max_range","inputs":{"Pt":"1e6 W","G_db":40,"f":"1.7976931348623157e308 Hz","sigma":"1 m^2","Pmin":"1e-13 W"}})", "Rmax", 0, 1.0880407809324701e-144},
        {R"({"key":"radar_max_range","inputs":{"Pt":"1e6 W","G_db":40,"f":"1e200 Hz","sigma":"1 m^2","Pmin":"1e-13 W"}})", "Rmax", 0, 1.4588241810687308e-90},
        {R"({"key":"radar_max_range","inputs":{"Pt":"1e6 W","G_db":40,"f":"1e9 Hz","sigma":"1 m^2","Pmin":"1e-300 W"}})", "Rmax", 0, 2.594197004061417e77},
        {R"({"key":"radar_max_range","inputs":{"Pt":"1e6 W","G_db":40,"f":"1e9 Hz","sigma":"1 m^2","Pmin":"1e-13 W"}})", "Rmax", 0, 461320.71179070784},
        // Subnormal inputs keep almost no digits in the plain product.
        // An echo below the double range keeps its level.
        {R"({"key":"radar_received_power","inputs":{"Pt":"1 W","G_db":-3000,"f":"1e9 Hz","sigma":"1 m^2","R":"1 m"}})", "Pr_dbm", 0, -6013.439881862104},
        {R"({"key":"radar_received_power","inputs":{"Pt":"5e-324 W","G_db":40,"f":"1e9 Hz","sigma":"1 m^2","R":"1000 m"}})", "Pr_dbm", 0, -3286.5020352932625},
        {R"({"key":"radar_max_range","inputs":{"Pt":"5e-324 W","G_db":40,"f":"1e9 Hz","sigma":"1 m^2","Pmin":"1e-13 W"}})", "Rmax", 0, 2.1749492000898253e-77},
        {R"({"key":"radar_max_range","inputs":{"Pt":"5e-324 W","G_db":40,"f":"1e9 Hz","sigma":"5e-324 m^2","Pmin":"1e-300 W"}})", "Rmax", 0, 1.823455973299466e-86},
        // The product K / Pmin past the top of the range, its fourth root well inside.
        {R"({"key":"radar_max_range","inputs":{"Pt":"1e300 W","G_db":100,"f":"1e9 Hz","sigma":"1 m^2","Pmin":"1e-10 W"}})", "Rmax", 0, 2.5941970040614173e81},
        {R"({"key":"radar_max_range","inputs":{"Pt":"1e300 W","G_db":100,"f":"1e9 Hz","sigma":"1 m^2","Pmin":"1e-300 W"}})", "Rmax", 0, 8.203571232019158e153},
    };
    check_edge_rows(rows);
}

// Runs some of the cases above as text requests, which adds what the typed rows leave out: reading
// units, reading lists from strings, and writing the answer.
TEST(Links, ThroughComputeJson) {
    quvo::set_pack_model_accessor(sigproc::pack_model);
    struct Row {
        const char *name;
        const char *request;
        // A piece that must occur somewhere in the answer. The number pieces begin at the output's
        // symbol and end with the comma after the value, so a number with further digits or with
        // digits missing does not match.
        const char *expected_part;
    };
    // "2.4 GHz" and "1 km" must reach the formula as 2.4e9 and 1000, since the expected
    // -55.0520080561155 is the same as in the typed row. A refusal quotes the input as the user
    // wrote it, '1 cm' and not 0.01. The last row sends bare JSON numbers and looks only at the
    // outcome, because R⁴ overflows there.
    const Row rows[] = {
        {"friis",
         R"({"key":"friis_received_power","inputs":{"Pt":"1 W","Gt_db":10,"Gr_db":5,"f":"2.4 GHz","d":"1 km"}})",
         R"(["Pr_dbm",-55.0520080561155,)"},
        {"near field", R"({"key":"free_space_path_loss","inputs":{"d":"1 cm","f":"2.4 GHz"}})",
         R"(the distance must be at least one wavelength (far field), got d='1 cm'.")"},
        {"lossy first stage",
         R"({"key":"noise_figure_cascade","inputs":{"nf_db":"3, 5","gain_db":"-3, 20"}})",
         R"(["nf_db",8.0,)"},
        {"approaching", R"({"key":"radar_doppler","inputs":{"v":"30 m/s","f":"10 GHz"}})",
         R"(["fd",2001.3847714659423,)"},
        {"receding", R"({"key":"radar_doppler","inputs":{"v":"-30 m/s","f":"10 GHz"}})",
         R"(["fd",-2001.3843709119224,)"},
        {"radar range overflow",
         R"({"key":"radar_received_power","inputs":{"Pt":1,"G_db":0,"f":1e9,"sigma":1,"R":1.2e77}})",
         R"({"outcome":"INVALID_INPUT")"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::string answer = quvo::compute_json(row.request);
        // The full answer is printed on failure, as a missed search alone would not tell a wrong
        // value from a refusal.
        EXPECT_NE(answer.find(row.expected_part), std::string::npos) << answer;
    }
}

} // namespace
} // namespace sigproc
