// Error rates, analog modulation, channel capacity and quantization noise, through the dispatcher and
// the self-check. Expected values from python3 with the same operations in the same order; Craig's
// integral from mpmath at 30 digits, and the Bessel functions from the C library's jn, which the
// runtime's besselj evaluates.
#include "compute_test_support.hpp"
#include "procedures/rf_comm.hpp"
#include "rf_test_support.hpp"

#include <quvo/engine.hpp>
#include <quvo/runtime.hpp>

#include <gtest/gtest.h>

namespace sigproc {
namespace {

using namespace sigproc::testing;

// Pins coherent and noncoherent error rates at ordinary Eb/N0 and at both extremes. At -400 dB the
// ratio is 1e-40, so a receiver can only guess: 0.5 for one bit, 0.75 for a QPSK symbol, 1 -
// 1/1024 = 0.9990234375 for 1024-QAM. At 3000 dB the ratio 1e300 still fits a double and the rates
// must come out as plain 0, not as a refusal.
TEST(ErrorRates, ClosedForms) {
    // A row holds a label, the procedure key, the inputs and the expected outputs by name. The
    // numbers can be checked by hand: at 0 dB the BPSK rate is p = erfc(1)/2 = 0.0786, and QPSK
    // gives 2p - p*p = 0.1511. For the noncoherent row 3.0103 dB is a ratio of 2, so the rates are
    // exp(-2)/2 and exp(-1)/2. The QAM bit rate is the symbol rate over log2 M: 0.0070043 / 4 =
    // 0.0017511 for 16-QAM.
    const SolvedRow rows[] = {
        {"bpsk 8 dB",
         "bpsk_ber",
         {{"ebn0_db", num(8.0)}},
         {{"ber", 0.00019090777407599314}, {"ber_bfsk", 0.006004386400163561}}},
        {"bpsk 0 dB",
         "bpsk_ber",
         {{"ebn0_db", num(0.0)}},
         {{"ber", 0.07864960352514257}, {"ber_bfsk", 0.15865525393145702}}},
        {"bpsk no signal", "bpsk_ber", {{"ebn0_db", num(-400.0)}}, {{"ber", 0.5}, {"ber_bfsk", 0.5}}},
        {"bpsk 3000 dB", "bpsk_ber", {{"ebn0_db", num(3000.0)}}, {{"ber", 0.0}, {"ber_bfsk", 0.0}}},
        {"qpsk 6 dB",
         "qpsk_error_rates",
         {{"ebn0_db", num(6.0)}},
         {{"ber", 0.0023882907809328075}, {"ser", 0.004770877629011326}}},
        {"qpsk 0 dB",
         "qpsk_error_rates",
         {{"ebn0_db", num(0.0)}},
         {{"ber", 0.07864960352514257}, {"ser", 0.15111344691562303}}},
        {"qpsk no signal", "qpsk_error_rates", {{"ebn0_db", num(-400.0)}}, {{"ber", 0.5}, {"ser", 0.75}}},
        {"qpsk 3000 dB", "qpsk_error_rates", {{"ebn0_db", num(3000.0)}}, {{"ber", 0.0}, {"ser", 0.0}}},
        {"noncoherent",
         "noncoherent_ber",
         {{"ebn0_db", num(3.010299956639812)}},
         {{"ber_dpsk", 0.06766764161830635}, {"ber_ncfsk", 0.18393972058572117}}},
        {"noncoherent no signal",
         "noncoherent_ber",
         {{"ebn0_db", num(-400.0)}},
         {{"ber_dpsk", 0.5}, {"ber_ncfsk", 0.5}}},
        {"noncoherent 3000 dB",
         "noncoherent_ber",
         {{"ebn0_db", num(3000.0)}},
         {{"ber_dpsk", 0.0}, {"ber_ncfsk", 0.0}}},
        {"16-QAM",
         "mqam_symbol_error",
         {{"M", text("16")}, {"ebn0_db", num(10.0)}},
         {{"ser", 0.0070042942940098845}, {"ber_approx", 0.0017510735735024711}}},
        {"4-QAM is QPSK",
         "mqam_symbol_error",
         {{"M", text("4")}, {"ebn0_db", num(0.0)}},
         {{"ser", 0.15111344691562303}, {"ber_approx", 0.07555672345781152}}},
        {"64-QAM",
         "mqam_symbol_error",
         {{"M", text("64")}, {"ebn0_db", num(12.5)}},
         {{"ser", 0.04188830727826708}, {"ber_approx", 0.006981384546377847}}},
        {"1024-QAM no signal",
         "mqam_symbol_error",
         {{"M", text("1024")}, {"ebn0_db", num(-400.0)}},
         {{"ser", 0.9990234375}, {"ber_approx", 0.09990234375}}},
        {"256-QAM 3000 dB",
         "mqam_symbol_error",
         {{"M", text("256")}, {"ebn0_db", num(3000.0)}},
         {{"ser", 0.0}, {"ber_approx", 0.0}}},
        // The order is checked by its text, so the Int 16 passes like "16".
        {"order as Int",
         "mqam_symbol_error",
         {{"M", whole(16)}, {"ebn0_db", num(10.0)}},
         {{"ser", 0.0070042942940098845}, {"ber_approx", 0.0017510735735024711}}},
    };
    for (const SolvedRow &row : rows)
        expect_solved(row);
}

// Craig's integral against mpmath's own quadrature of it: the nodes are doubles here, so the last
// bits may differ.
TEST(ErrorRates, MpskSymbolError) {
    struct Row {
        // Kept as text because the order goes in as a text input; the check of ber_approx turns it
        // into a number.
        const char *M;
        double ebn0_db;
        double ser;
    };
    // Orders from 2 to 64. At -400 dB the symbol error must reach 1 - 1/M, which is 0.5 for M 2
    // and 31/32 = 0.96875 for M 32; at 3000 dB it must vanish.
    const Row rows[] = {
        {"2", 4.0, 0.01250081804073756},   {"4", 0.0, 0.151113446915623},
        {"8", 10.0, 0.003034185962138476}, {"16", 12.0, 0.02803827542070109},
        {"64", 20.0, 0.08917718873137423}, {"2", -400.0, 0.5},
        {"32", -400.0, 0.96875},           {"8", 3000.0, 0.0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string("M ") + row.M + " at " + std::to_string(row.ebn0_db));
        auto r = run_procedure("mpsk_symbol_error", {{"M", text(row.M)}, {"ebn0_db", num(row.ebn0_db)}});
        // Stops the test here when the call was refused, since the outputs read below exist only
        // for a solved result.
        ASSERT_EQ(r.kind, Kind::Solved) << r.message;
        EXPECT_EQ(r.residual, 0.0);
        const double ser = output(r, "ser");
        // The tolerance scales with the expected rate, so small rates are held to as many digits
        // as large ones. The 1e-300 term gives the 3000 dB row, whose expected value is 0, a width
        // that is not zero.
        EXPECT_NEAR(ser, row.ser, 1e-13 * row.ser + 1e-300);
        // Compared exactly: log2 of these powers of two is a whole number, so for M 8 the output
        // has to be the very double that ser / 3 gives. It uses the computed ser, not the table's,
        // so a last-bit difference in the integral does not matter here.
        EXPECT_EQ(output(r, "ber_approx"), ser / std::log2(std::stod(row.M)));
    }
}

// With two and four phases the integral agrees with the closed forms of BPSK and QPSK.
TEST(ErrorRates, MpskMatchesClosedForms) {
    // These points keep the rates well away from zero, so the agreement can be asked to 1e-12; the
    // test after this one covers very small rates with a wider tolerance.
    for (double ebn0 : {-5.0, 0.0, 4.0, 9.0}) {
        SCOPED_TRACE(ebn0);
        auto bpsk = run_procedure("bpsk_ber", {{"ebn0_db", num(ebn0)}});
        auto qpsk = run_procedure("qpsk_error_rates", {{"ebn0_db", num(ebn0)}});
        auto m2 = run_procedure("mpsk_symbol_error", {{"M", text("2")}, {"ebn0_db", num(ebn0)}});
        auto m4 = run_procedure("mpsk_symbol_error", {{"M", text("4")}, {"ebn0_db", num(ebn0)}});
        // For two phases a symbol is one bit, so the symbol error is compared with BPSK's bit
        // error. For four phases the partner is QPSK's ser, not its ber.
        EXPECT_NEAR(output(m2, "ser"), output(bpsk, "ber"), 1e-12 * output(bpsk, "ber"));
        EXPECT_NEAR(output(m4, "ser"), output(qpsk, "ser"), 1e-12 * output(qpsk, "ser"));
    }
}

// Down to error rates of 1e-300 the integral keeps its relative accuracy: two and four phases agree
// with the closed forms of BPSK and QPSK to 1e-6, through the compute entry.
TEST(ErrorRates, MpskKeepsItsDigitsAtSmallErrorRates) {
    // The compute entry needs the pack model to be registered before the first request; the tests
    // that call run_procedure directly do without this step.
    quvo::set_pack_model_accessor(sigproc::pack_model);
    // Builds a JSON request, expects it to be solved and returns the output at position at. A
    // missing or non-numeric output comes back as 0.0, which then fails the comparisons below
    // because the reference rates are positive. The check inside is EXPECT, since a googletest
    // ASSERT cannot be used in a function that returns a value.
    auto first_value = [](const std::string &key, const std::string &inputs, std::size_t at) {
        auto answer = compute(R"({"key":")" + key + R"(","inputs":{)" + inputs + "}}");
        EXPECT_EQ(answer.outcome, "SOLVED") << key << ' ' << inputs;
        return answer.values.size() > at ? answer.values[at].second.as_double().value_or(0.0) : 0.0;
    };
    // The last point sits close to the bottom of the double range: 28.4 dB is a ratio of about
    // 692, and exp(-692) is near 3e-301. Going much higher would push the rates into subnormals,
    // where relative accuracy can no longer be asked for.
    for (double ebn0 : {10.0, 15.0, 20.0, 24.0, 26.0, 28.0, 28.4}) {
        SCOPED_TRACE(ebn0);
        // One fragment shared by the four requests of this round, so that both sides of a
        // comparison see the same Eb/N0.
        const std::string db = R"("ebn0_db":)" + quvo::fmt_float_repr(ebn0);
        const double bpsk = first_value("bpsk_ber", db, 0);
        // Position 1 is the symbol error; position 0 of this procedure is the bit error.
        // Reordering the outputs of qpsk_error_rates would break this line.
        const double qpsk = first_value("qpsk_error_rates", db, 1);
        // Guards the relative tolerance below: with a reference of 0 the tolerance would be 0 as
        // well, and two missing values would count as agreement.
        ASSERT_GT(bpsk, 0.0);
        EXPECT_NEAR(first_value("mpsk_symbol_error", R"("M":"2",)" + db, 0), bpsk, 1e-6 * bpsk);
        EXPECT_NEAR(first_value("mpsk_symbol_error", R"("M":"4",)" + db, 0), qpsk, 1e-6 * qpsk);
    }
}

// Pins the wording of the refusals and which one wins. The order is matched as text, so 16.0 and "
// 16" are refused although both mean 16. In the last row both inputs are bad and the message must
// be the one about M, which fixes the sequence of the checks.
TEST(ErrorRates, Refusals) {
    const RefusedRow rows[] = {
        {"Eb/N0 not finite",
         "bpsk_ber",
         {{"ebn0_db", num(kInf)}},
         "Eb/N0 in dB must be a finite real number"},
        {"QAM order 8",
         "mqam_symbol_error",
         {{"M", text("8")}, {"ebn0_db", num(10.0)}},
         "M must be 4, 16, 64, 256 or 1024 (square QAM)"},
        {"QAM order as 16.0",
         "mqam_symbol_error",
         {{"M", num(16.0)}, {"ebn0_db", num(10.0)}},
         "M must be 4, 16, 64, 256 or 1024 (square QAM)"},
        {"QAM order with a blank",
         "mqam_symbol_error",
         {{"M", text(" 16")}, {"ebn0_db", num(10.0)}},
         "M must be 4, 16, 64, 256 or 1024 (square QAM)"},
        {"PSK order 3",
         "mpsk_symbol_error",
         {{"M", whole(3)}, {"ebn0_db", num(10.0)}},
         "M must be 2, 4, 8, 16, 32 or 64"},
        {"order before Eb/N0",
         "mpsk_symbol_error",
         {{"M", text("3")}, {"ebn0_db", num(kInf)}},
         "M must be 2, 4, 8, 16, 32 or 64"},
    };
    for (const RefusedRow &row : rows)
        expect_refused(row);
}

// The working precision a caller had is there again after every M-PSK and Bessel evaluation,
// whether it succeeded or failed.
TEST(ErrorRates, WorkingPrecisionRestored) {
    // The 200 stands for a caller's own setting, and the checks below look for exactly this
    // number. The value returned here is kept so that the last line can set it again.
    auto before = quvo::set_working_precision("workprec", Value::integer(200));
    // The last line dereferences before, so the test must not go on without a value.
    ASSERT_TRUE(before);
    auto ok = run_procedure("mpsk_symbol_error", {{"M", text("8")}, {"ebn0_db", num(10.0)}});
    EXPECT_EQ(ok.kind, Kind::Solved);
    EXPECT_EQ(quvo::working_precision(), 200u);
    // df/fm is 75000/15000 = 5, so this run evaluates Bessel functions of 5 through a whole
    // procedure before bessel_jn is called on its own.
    auto fm = run_procedure("fm_spectrum", {{"df", num(75000.0)}, {"fm", num(15000.0)}});
    EXPECT_EQ(fm.kind, Kind::Solved);
    EXPECT_EQ(quvo::working_precision(), 200u);
    // A Bessel function of a non-integer order fails after the precision was raised.
    auto failed = bessel_jn(Value::floating(0.5), Value::floating(1.0));
    // The failure has to be real for the next precision check to mean anything: it shows that the
    // error path restores the setting too.
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().kind, quvo::PyErrorKind::Unsupported);
    EXPECT_EQ(quvo::working_precision(), 200u);
    // A valid call straight after the failed one, to show that the failure left nothing behind.
    // J1(5) must match to the last bit, and it is the same number that the FM rows expect for beta
    // 5 with n absent.
    auto done = bessel_jn(Value::integer(1), Value::floating(5.0));
    ASSERT_TRUE(done);
    EXPECT_EQ(done->as_float(), -0.32757913759146523);
    EXPECT_EQ(quvo::working_precision(), 200u);
    // The working precision outlives this test, so it is put back for whatever runs next in the
    // same process.
    quvo::set_working_precision("workprec", Value::integer(static_cast<std::int64_t>(*before)));
}

// The AM rows follow from short sums. An envelope between 10 and 2 gives m = (10 - 2)/(10 + 2) =
// 0.667 and a carrier of (10 + 2)/2 = 6. A 1000 W carrier with m 0.8 has sidebands of 1000 *
// 0.64/2 = 320, half of it in the upper one, and an efficiency of 320/1320 = 0.2424. Full
// modulation, m = 1, is still accepted.
TEST(Modulation, Results) {
    // In the FM rows the Carson bandwidth is 2(df + fm), so 75 kHz and 15 kHz give 180 kHz and
    // beta 5. With n absent Jn is J1. The power of a pair is 2 Jn squared, but n = 0 is the lone
    // carrier and is not doubled: 0.1776 squared = 0.0315. power_in_carson adds the carrier and
    // the pairs up to beta + 1, six of them for beta 5, and does not depend on n.
    const SolvedRow rows[] = {
        {"AM index",
         "am_modulation_index",
         {{"Vmax", num(10.0)}, {"Vmin", num(2.0)}},
         {{"m", 0.6666666666666666}, {"Ac", 6.0}}},
        {"full modulation",
         "am_modulation_index",
         {{"Vmax", num(10.0)}, {"Vmin", num(0.0)}},
         {{"m", 1.0}, {"Ac", 5.0}}},
        {"AM power",
         "am_power",
         {{"Pc", num(1000.0)}, {"m", num(0.8)}},
         {{"Pt", 1320.0}, {"Psb", 320.0}, {"Pusb", 160.0}, {"efficiency", 0.24242424242424246}}},
        {"AM power at m 1",
         "am_power",
         {{"Pc", num(1000.0)}, {"m", num(1.0)}},
         {{"Pt", 1500.0}, {"Psb", 500.0}, {"Pusb", 250.0}, {"efficiency", 0.3333333333333333}}},
        {"FM, n absent",
         "fm_spectrum",
         {{"df", num(75000.0)}, {"fm", num(15000.0)}},
         {{"carson_bandwidth", 180000.0},
          {"beta", 5.0},
          {"carrier", -0.1775967713143383},
          {"Jn", -0.32757913759146523},
          {"pair_power", 0.21461618277033623},
          {"power_in_carson", 0.9935588993208524}}},
        {"FM, carrier as n 0",
         "fm_spectrum",
         {{"df", num(75000.0)}, {"fm", num(15000.0)}, {"n", whole(0)}},
         {{"carson_bandwidth", 180000.0},
          {"beta", 5.0},
          {"carrier", -0.1775967713143383},
          {"Jn", -0.1775967713143383},
          {"pair_power", 0.03154061318127737},
          {"power_in_carson", 0.9935588993208524}}},
        // n beyond the pairs inside the bandwidth is still answered.
        {"FM, n 7 of 4 pairs",
         "fm_spectrum",
         {{"df", num(30000.0)}, {"fm", num(10000.0)}, {"n", whole(7)}},
         {{"carson_bandwidth", 80000.0},
          {"beta", 3.0},
          {"carrier", -0.2600519549019335},
          {"Jn", 0.0025472944518046925},
          {"pair_power", 1.2977418048389938e-05},
          {"power_in_carson", 0.9960239852225942}}},
        {"FM, narrow band",
         "fm_spectrum",
         {{"df", num(1.0)}, {"fm", num(1000.0)}},
         {{"carson_bandwidth", 2002.0},
          {"beta", 0.001},
          {"carrier", 0.9999997500000156},
          {"Jn", 0.0004999999375000026},
          {"pair_power", 4.999998750000131e-07},
          {"power_in_carson", 0.9999999999999687}}},
        {"FM, beta 100",
         "fm_spectrum",
         {{"df", num(1e6)}, {"fm", num(1e4)}, {"n", whole(100)}},
         {{"carson_bandwidth", 2020000.0},
          {"beta", 100.0},
          {"carrier", 0.01998585030422312},
          {"Jn", 0.09636667329586138},
          {"pair_power", 0.018573071444222565},
          {"power_in_carson", 0.9844356240098749}}},
        // beta + 1 short of 3 by less than 1e-9 still counts three pairs.
        {"FM, nearly integral beta",
         "fm_spectrum",
         {{"df", num(2.0 - 1e-10)}, {"fm", num(1.0)}, {"n", whole(2)}},
         {{"carson_bandwidth", 5.9999999998},
          {"beta", 1.9999999999},
          {"carrier", 0.22389077919890818},
          {"Jn", 0.35283402859324864},
          {"pair_power", 0.2489837034666828},
          {"power_in_carson", 0.9975865154180685}}},
    };
    for (const SolvedRow &row : rows)
        expect_solved(row);
}

// Marks the edges from the outside. An index of 100 and sideband 100 are solved above, while
// 1000001/1e4 = 100.0001 and sideband 101 are refused. Equal envelope extremes would mean m = 0,
// which am_power refuses as well. Rows with two bad inputs, such as df and fm both 0, fix which
// message comes first.
TEST(Modulation, Refusals) {
    const RefusedRow rows[] = {
        {"Vmax 0",
         "am_modulation_index",
         {{"Vmax", num(0.0)}, {"Vmin", num(-1.0)}},
         "maximum envelope must be a positive finite number"},
        {"Vmin negative",
         "am_modulation_index",
         {{"Vmax", num(1.0)}, {"Vmin", num(-1.0)}},
         "minimum envelope must be a finite number >= 0"},
        {"equal envelope",
         "am_modulation_index",
         {{"Vmax", num(2.0)}, {"Vmin", num(2.0)}},
         "the maximum of the envelope must exceed its minimum"},
        {"inverted envelope",
         "am_modulation_index",
         {{"Vmax", num(2.0)}, {"Vmin", num(3.0)}},
         "the maximum of the envelope must exceed its minimum"},
        {"overmodulation",
         "am_power",
         {{"Pc", num(1000.0)}, {"m", num(1.2)}},
         "the modulation index must be at most 1 (no overmodulation)"},
        {"m 0",
         "am_power",
         {{"Pc", num(1000.0)}, {"m", num(0.0)}},
         "modulation index must be a positive finite number"},
        {"beta above 100",
         "fm_spectrum",
         {{"df", num(1000001.0)}, {"fm", num(1e4)}},
         "the modulation index df/fm must be at most 100"},
        {"sideband 101",
         "fm_spectrum",
         {{"df", num(1.0)}, {"fm", num(1.0)}, {"n", whole(101)}},
         "sideband number must be at most 100"},
        {"sideband negative",
         "fm_spectrum",
         {{"df", num(1.0)}, {"fm", num(1.0)}, {"n", whole(-1)}},
         "sideband number must be at least 0"},
        {"deviation first",
         "fm_spectrum",
         {{"df", num(0.0)}, {"fm", num(0.0)}},
         "peak frequency deviation must be a positive finite number"},
    };
    for (const RefusedRow &row : rows)
        expect_refused(row);
}

// The two procedures are inverses around log2(1 + snr). Forward, 30 dB is a ratio of 1000 and 3000
// * log2(1001) = 29901.7. Backward, 1e7 over 2e6 is 5 bit/s/Hz, so snr = 2^5 - 1 = 31, and Eb/N0
// is 31/5 = 6.2, or 7.92 dB. The 200 bit/s/Hz row is the largest efficiency still accepted.
TEST(Capacity, Results) {
    const SolvedRow rows[] = {
        {"telephone line",
         "shannon_capacity",
         {{"B", num(3000.0)}, {"snr_db", num(30.0)}},
         {{"C", 29901.67877650798}, {"efficiency", 9.967226258835993}}},
        {"0 dB",
         "shannon_capacity",
         {{"B", num(3000.0)}, {"snr_db", num(0.0)}},
         {{"C", 3000.0}, {"efficiency", 1.0}}},
        {"least SNR",
         "shannon_min_snr",
         {{"C", num(1e7)}, {"B", num(2e6)}},
         {{"snr_db", 14.913616938342727}, {"snr", 31.0}, {"ebn0_min_db", 7.923916894982539}}},
        {"200 bit/s/Hz",
         "shannon_min_snr",
         {{"C", num(200.0)}, {"B", num(1.0)}},
         {{"snr_db", 602.0599913279624},
          {"snr", 1.6069380442589956e+60},
          {"ebn0_min_db", 579.0496913713226}}},
        {"1 bit/s/Hz",
         "shannon_min_snr",
         {{"C", num(1.0)}, {"B", num(1.0)}},
         {{"snr_db", 0.0}, {"snr", 1.0}, {"ebn0_min_db", 0.0}}},
        // Towards the Shannon limit of -1.59 dB.
        {"small efficiency",
         "shannon_min_snr",
         {{"C", num(1.0)}, {"B", num(1e9)}},
         {{"snr_db", -91.59174538804348},
          {"snr", 6.931471808001718e-10},
          {"ebn0_min_db", -1.5917453880434662}}},
    };
    for (const SolvedRow &row : rows)
        expect_solved(row);
}

// Separates two kinds of extreme ratio. 1e300/1e-300 overflows to infinity and is reported as
// above the 200 bit/s/Hz limit. 1e-300/1e300 underflows to 0 and 1e-10/1e300 = 1e-310 is
// subnormal; both get the range message, because a ratio that has lost its digits cannot give a
// reliable answer. -3300 dB is a ratio of 1e-330, below the smallest double.
TEST(Capacity, Refusals) {
    const RefusedRow rows[] = {
        {"B 0",
         "shannon_capacity",
         {{"B", num(0.0)}, {"snr_db", num(10.0)}},
         "bandwidth must be a positive finite number"},
        {"snr not finite",
         "shannon_capacity",
         {{"B", num(1.0)}, {"snr_db", num(-kInf)}},
         "SNR in dB must be a finite real number"},
        {"201 bit/s/Hz",
         "shannon_min_snr",
         {{"C", num(201.0)}, {"B", num(1.0)}},
         "the spectral efficiency C/B must be at most 200 bit/s/Hz"},
        {"infinite efficiency",
         "shannon_min_snr",
         {{"C", num(1e300)}, {"B", num(1e-300)}},
         "the spectral efficiency C/B must be at most 200 bit/s/Hz"},
        {"C 0",
         "shannon_min_snr",
         {{"C", num(0.0)}, {"B", num(0.0)}},
         "data rate must be a positive finite number"},
        {"efficiency underflows",
         "shannon_min_snr",
         {{"C", num(1e-300)}, {"B", num(1e300)}},
         "the inputs are outside the range this calculation can handle"},
        {"efficiency subnormal",
         "shannon_min_snr",
         {{"C", num(1e-10)}, {"B", num(1e300)}},
         "the inputs are outside the range this calculation can handle"},
        {"SNR below every double",
         "shannon_capacity",
         {{"B", num(1e6)}, {"snr_db", num(-3300.0)}},
         "the inputs are outside the range this calculation can handle"},
    };
    for (const RefusedRow &row : rows)
        expect_refused(row);
}

// Far below the noise 1 + snr rounds to 1 and log2 of it loses every digit; the capacity keeps them
// all from -300 to +60 dB (values from mpmath on the same inputs).
TEST(Capacity, HoldsItsDigitsAtEverySnr) {
    struct Row {
        double snr_db, C, efficiency;
    };
    // The bandwidth is 1e6 throughout, so C is a million times the efficiency. Far below 0 dB the
    // efficiency is close to snr / ln 2, hence the repeated digits 1.4427. The -159.5 dB row is a
    // trap for log2(1 + snr): snr is 1.12e-16, just over half the spacing of doubles above 1, so
    // the sum rounds up to 1 + 2.2e-16 and the result would be about twice too large.
    const Row rows[] = {
        {-300.0, 1.4426950408889634e-24, 1.4426950408889634e-30},
        {-250.0, 1.4426950408889634e-19, 1.4426950408889634e-25},
        {-200.0, 1.4426950408889634e-14, 1.4426950408889634e-20},
        {-170.0, 1.4426950408889634e-11, 1.4426950408889634e-17},
        {-159.5, 1.6187304598073426e-10, 1.6187304598073426e-16},
        {-150.0, 1.4426950408889627e-9, 1.4426950408889627e-15},
        {-120.0, 1.4426950408882421e-6, 1.4426950408882421e-12},
        {-100.0, 0.00014426950408168287, 1.4426950408168287e-10},
        {-80.0, 0.014426950336754883, 1.4426950336754883e-8},
        {-60.0, 1.4426943195419239, 1.4426943195419239e-6},
        {-40.0, 144.26229109455418, 0.00014426229109455418},
        {-20.0, 14355.292977070041, 0.014355292977070041},
        {-10.0, 137503.52374993491, 0.13750352374993491},
        {-3.0, 586103.92644534756, 0.58610392644534756},
        {-1.0, 843443.82520365245, 0.84344382520365245},
        {-0.1, 983485.97018982392, 0.98348597018982392},
        {0.1, 1016705.2511386975, 1.0167052511386975},
        {1.0, 1175636.6346923887, 1.1756366346923887},
        {3.0, 1582682.3549115563, 1.5826823549115563},
        {10.0, 3459431.6186372973, 3.4594316186372973},
        {20.0, 6658211.4827517947, 6.6582114827517947},
        {30.0, 9967226.2588359935, 9.9672262588359935},
        {45.0, 14948722.048294781, 14.948722048294781},
        {60.0, 19931570.012018494, 19.931570012018494},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.snr_db);
        quvo::ProcedureResult r = run_procedure("shannon_capacity", {{"B", num(1e6)}, {"snr_db", num(row.snr_db)}});
        ASSERT_EQ(r.kind, Kind::Solved) << r.message;
        const std::vector<Output> got = outputs_of(r);
        // The two reads below go by position, C first and efficiency second, so the size must be
        // right before they run.
        ASSERT_EQ(got.size(), 2u);
        // The tolerance is relative, because C runs from 1e-24 to 2e7 and no single absolute width
        // would test both ends.
        EXPECT_NEAR(got[0].value, row.C, 1e-12 * row.C);
        EXPECT_NEAR(got[1].value, row.efficiency, 1e-12 * row.efficiency);
    }
    // A subnormal capacity: the efficiency is not C / B, which would read 10.0.
    quvo::ProcedureResult r = run_procedure("shannon_capacity", {{"B", num(5e-324)}, {"snr_db", num(30.0)}});
    ASSERT_EQ(r.kind, Kind::Solved) << r.message;
    ASSERT_EQ(r.outputs.size(), 2u);
    // The exact product is 9.967 times the smallest double, and subnormals come only in whole
    // multiples of it, so C rounds to ten of them, 5e-323.
    EXPECT_EQ(*r.outputs[0].second.as_double(), 5e-323);
    // The same efficiency as for the 3000 Hz line at 30 dB, bit for bit, since it depends on the
    // SNR alone.
    EXPECT_EQ(*r.outputs[1].second.as_double(), 9.967226258835993);
}

// The dynamic range is 20 log10(2) = 6.02 dB per bit, and the SQNR lies 10 log10(1.5) = 1.76 dB
// above it: for 12 bits 72.25 and 74.01. The first and the 64-bit row are the limits of the
// accepted range.
TEST(Quantization, Results) {
    const SolvedRow rows[] = {
        {"1 bit",
         "quantization_snr",
         {{"bits", whole(1)}},
         {{"sqnr_db", 7.781512503836437}, {"dynamic_range_db", 6.020599913279624}}},
        {"12 bits",
         "quantization_snr",
         {{"bits", whole(12)}},
         {{"sqnr_db", 74.0081115499123}, {"dynamic_range_db", 72.24719895935549}}},
        {"16 bits",
         "quantization_snr",
         {{"bits", whole(16)}},
         {{"sqnr_db", 98.0905112030308}, {"dynamic_range_db", 96.32959861247399}}},
        {"64 bits",
         "quantization_snr",
         {{"bits", whole(64)}},
         {{"sqnr_db", 387.07930704045276}, {"dynamic_range_db", 385.31839444989595}}},
        {"12 bits as a Float",
         "quantization_snr",
         {{"bits", num(12.0)}},
         {{"sqnr_db", 74.0081115499123}, {"dynamic_range_db", 72.24719895935549}}},
    };
    for (const SolvedRow &row : rows)
        expect_solved(row);
    // 0 and 65 lie one step outside the limits solved above. A Float is judged by its value here,
    // so 12.0 passes and 12.5 does not, unlike the QAM order, where 16.0 is refused.
    const RefusedRow refused[] = {
        {"0 bits", "quantization_snr", {{"bits", whole(0)}}, "number of bits must be at least 1"},
        {"65 bits", "quantization_snr", {{"bits", whole(65)}}, "number of bits must be at most 64"},
        {"12.5 bits", "quantization_snr", {{"bits", num(12.5)}}, "number of bits must be a whole number"},
    };
    for (const RefusedRow &row : refused)
        expect_refused(row);
}

// Finite inputs whose results leave the double range part way through are refused as inputs.
TEST(CommsRange, RefusedAsInputs) {
    // The same sentence as in the capacity refusals, held once because the rows below share it.
    const char *kOutOfRange = "the inputs are outside the range this calculation can handle";
    // The inputs are finite and pass their own checks; a later step overflows the limit of about
    // 1.8e308. 3100 dB is a ratio of 1e310, the envelope sum is 2.5e308, and the AM total is 1.5
    // times 1.5e308. In the Carson row beta is a harmless 1 and only the bandwidth, 4e308, does
    // not fit.
    const RefusedRow rows[] = {
        {"Eb/N0 3100 dB", "bpsk_ber", {{"ebn0_db", num(3100.0)}}, kOutOfRange},
        {"QAM Eb/N0 3100 dB",
         "mqam_symbol_error",
         {{"M", text("16")}, {"ebn0_db", num(3100.0)}},
         kOutOfRange},
        // Eb/N0 itself fits, Es/N0 = 6 Eb/N0 does not.
        {"64-PSK Es/N0", "mpsk_symbol_error", {{"M", text("64")}, {"ebn0_db", num(3080.0)}}, kOutOfRange},
        {"SNR 3100 dB", "shannon_capacity", {{"B", num(1.0)}, {"snr_db", num(3100.0)}}, kOutOfRange},
        {"capacity", "shannon_capacity", {{"B", num(1e308)}, {"snr_db", num(30.0)}}, kOutOfRange},
        {"envelope sum", "am_modulation_index", {{"Vmax", num(1.5e308)}, {"Vmin", num(1e308)}}, kOutOfRange},
        {"AM total power", "am_power", {{"Pc", num(1.5e308)}, {"m", num(1.0)}}, kOutOfRange},
        {"Carson bandwidth", "fm_spectrum", {{"df", num(1e308)}, {"fm", num(1e308)}}, kOutOfRange},
    };
    for (const RefusedRow &row : rows)
        expect_refused(row);
}

TEST(Comms, ThroughComputeJson) {
    // Registers the pack model again, so that this test also works when it is run alone.
    quvo::set_pack_model_accessor(sigproc::pack_model);
    struct Row {
        const char *name;
        const char *request;
        // Only a fragment of the JSON answer, so that the rest of the answer may change without
        // breaking the row.
        const char *expected_part;
    };
    // Covers what the direct calls skip: units in strings, as "75 kHz" must give the same carrier
    // as 75000.0, and the wording of refusals, which here names the input and its value. The QPSK
    // fragment stops after 13 decimals because the last digits of the integral may differ; the FM
    // fragments end with a comma and so pin the complete number.
    const Row rows[] = {
        {"QPSK by M-PSK", R"({"key":"mpsk_symbol_error","inputs":{"M":"4","ebn0_db":0}})",
         R"(["ser",0.1511134469156)"},
        {"FM carrier", R"({"key":"fm_spectrum","inputs":{"df":"75 kHz","fm":"15 kHz"}})",
         R"(["carrier",-0.1775967713143383,)"},
        {"FM in Carson", R"({"key":"fm_spectrum","inputs":{"df":"75 kHz","fm":"15 kHz"}})",
         R"(["power_in_carson",0.9935588993208524,)"},
        {"200 bit/s/Hz", R"({"key":"shannon_min_snr","inputs":{"C":200,"B":"1 Hz"}})",
         R"({"outcome":"SOLVED")"},
        {"201 bit/s/Hz", R"({"key":"shannon_min_snr","inputs":{"C":201,"B":"1 Hz"}})",
         R"(the spectral efficiency C/B must be at most 200 bit/s/Hz, got B='1 Hz'.")"},
        {"65 bits", R"({"key":"quantization_snr","inputs":{"bits":65}})",
         R"("bits: must be at most 64, got 65.")"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::string answer = quvo::compute_json(row.request);
        EXPECT_NE(answer.find(row.expected_part), std::string::npos) << answer;
    }
}

} // namespace
} // namespace sigproc
