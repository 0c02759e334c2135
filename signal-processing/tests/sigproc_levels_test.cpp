// Decibels and levels, run through the dispatcher and the self-check as the engine runs them.
#include "compute_test_support.hpp"
#include "procedures.hpp"

#include <quvo/engine.hpp>
#include <sigproc/pack.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace sigproc {
namespace {

using quvo::CoercedValue;
using quvo::ProcedureInputs;
using Kind = quvo::ProcedureResult::Kind;

// Runs the decibel and power-level procedures at two depths: directly through run_procedure with
// bare numbers, and through compute_json with request text that carries units. The direct tests
// build their inputs with small helpers, turn the JSON outputs back into doubles and compare them
// exactly and in order. The engine tests set the model accessor before their first request, then
// look for a fragment of the answer or hand their rows to the shared edge-row check. Many rows sit
// where a linear value leaves the double range while its level in decibels does not. Refusal texts
// are compared word for word, so new wording in a procedure needs the same change here.
constexpr double kInf = std::numeric_limits<double>::infinity();

// The defaulted comparison is exact, with no tolerance. Two infinities compare equal, and so do
// 0.0 and -0.0, so the sign of a zero is not tested through it.
struct Output {
    std::string key;
    double value;  // +inf stands for JSON null
    bool operator==(const Output&) const = default;
};

std::vector<Output> outputs_of(const quvo::ProcedureResult& r) {
    std::vector<Output> out;
    for (const auto& [key, json] : r.outputs) {
        // The value is written as JSON and parsed again, so the tests compare the number as an
        // answer would show it. std::stod throws on text that is not a number, which limits this
        // helper to numeric or null outputs.
        out.push_back({key, json.is_null() ? kInf : std::stod(quvo::json_write(json))});
    }
    return out;
}

// The values carry no unit, because this path enters behind the engine's unit conversion.
ProcedureInputs numbers(std::initializer_list<std::pair<const char*, double>> xs) {
    ProcedureInputs in;
    for (auto [k, v] : xs) in.emplace(k, CoercedValue::number(v));
    return in;
}

// An empty list is allowed and gives an empty vector, which the refusal for missing levels relies
// on.
ProcedureInputs levels(std::vector<double> xs) { return {{"levels", CoercedValue::vector(std::move(xs))}}; }

// Results in the order of the body's dict, every residual zero. Expected values from python3 with
// the same operations in the same order.
TEST(Levels, Results) {
    // expected is ordered: the same outputs in another sequence fail the comparison.
    struct Row {
        const char* name;
        const char* key;
        ProcedureInputs inputs;
        std::vector<Output> expected;
    };
    // 2 W is 10*log10(2) = 3.0103 dBW, and 30 more in dBm. 1.7e305 W is 1.7e308 mW, just under the
    // largest double of about 1.797e308. For the powers 1e-200 and 1e200 the ratio 1e-400 becomes
    // 0, yet the level is -2000 - 2000 = -4000 dB. Two equal levels of 10 dBm add up to 20 mW,
    // which is 13.01 dBm or 0.02 W.
    const Row rows[] = {
        {"2 W", "watts_to_dbm", numbers({{"P", 2.0}}), {{"dBm", 33.01029995663981}, {"dBW", 3.010299956639812}}},
        {"power just below the dBm overflow", "watts_to_dbm", numbers({{"P", 1.7e305}}),
         {{"dBm", 3082.304489213783}, {"dBW", 3052.304489213783}}},
        {"snr", "snr_from_powers", numbers({{"Ps", 0.002}, {"Pn", 1e-05}}),
         {{"snr", 200.0}, {"snr_db", 23.010299956639813}}},
        // Linear values below the double range still have their finite levels.
        {"snr below the range", "snr_from_powers", numbers({{"Ps", 1e-200}, {"Pn", 1e200}}),
         {{"snr", 0.0}, {"snr_db", -4000.0}}},
        {"sum below the range", "dbm_power_sum", levels({-4000.0, -5000.0}),
         {{"total_dBm", -4000.0}, {"total_W", 0.0}}},
        {"snr overflow", "snr_from_powers", numbers({{"Ps", 1e200}, {"Pn", 1e-200}}), {{"snr", kInf}, {"snr_db", 4000.0}}},
        {"ratio 200", "power_ratio_to_db", numbers({{"ratio", 200.0}}), {{"dB", 23.010299956639813}}},
        {"ratio 1000", "power_ratio_to_db", numbers({{"ratio", 1000.0}}), {{"dB", 30.0}}},
        {"ratio 1", "power_ratio_to_db", numbers({{"ratio", 1.0}}), {{"dB", 0.0}}},
        {"30 dBm", "dbm_to_watts", numbers({{"dBm", 30.0}}), {{"P", 1.0}, {"dBW", 0.0}}},
        {"-20 dBm", "dbm_to_watts", numbers({{"dBm", -20.0}}), {{"P", 1e-05}, {"dBW", -50.0}}},
        {"43 dBm", "dbm_to_watts", numbers({{"dBm", 43.0}}), {{"P", 19.95262314968879}, {"dBW", 13.0}}},
        {"two levels", "dbm_power_sum", levels({10.0, 10.0}), {{"total_dBm", 13.010299956639813}, {"total_W", 0.02}}},
        {"four levels", "dbm_power_sum", levels({0.0, 0.0, 0.0, 0.0}),
         {{"total_dBm", 6.020599913279624}, {"total_W", 0.004}}},
        {"one level", "dbm_power_sum", levels({10.0}), {{"total_dBm", 10.0}, {"total_W", 0.01}}},
        {"23 dB", "db_to_power_ratio", numbers({{"dB", 23.0}}), {{"ratio", 199.52623149688787}}},
        {"-10 dB", "db_to_power_ratio", numbers({{"dB", -10.0}}), {{"ratio", 0.1}}},
        {"0 dB", "db_to_power_ratio", numbers({{"dB", 0.0}}), {{"ratio", 1.0}}},
        {"400 dB", "db_to_power_ratio", numbers({{"dB", 400.0}}), {{"ratio", 1e40}}},
        {"6 dB", "db_to_amplitude_ratio", numbers({{"dB", 6.0}}), {{"ratio", 1.9952623149688795}}},
        {"-20 dB", "db_to_amplitude_ratio", numbers({{"dB", -20.0}}), {{"ratio", 0.1}}},
        {"amplitude 50", "amplitude_ratio_to_db", numbers({{"ratio", 50.0}}), {{"dB", 33.979400086720375}}},
        {"amplitude 100", "amplitude_ratio_to_db", numbers({{"ratio", 100.0}}), {{"dB", 40.0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        quvo::ProcedureResult r = run_procedure(row.key, row.inputs);
        ASSERT_EQ(r.kind, Kind::Solved);
        // Exact equality ties the procedures to their order of operations: an algebraically equal
        // rewrite may differ in the last digit and fail here.
        EXPECT_EQ(outputs_of(r), row.expected);
        EXPECT_EQ(r.residual, 0.0);
    }
}

// The order of the levels does not change their sum.
TEST(Levels, SumIgnoresOrder) {
    auto a = run_procedure("dbm_power_sum", levels({-3.0, 17.5, 4.25, 0.1}));
    auto b = run_procedure("dbm_power_sum", levels({0.1, 4.25, -3.0, 17.5}));
    // Floating-point addition can round differently in another order, so exact equality asks more
    // than that the two totals be close.
    EXPECT_EQ(outputs_of(a), outputs_of(b));
}

// Refusals: the validator's label and phrase, the first failing input only.
TEST(Levels, Refusals) {
    struct Row {
        const char* name;
        const char* key;
        ProcedureInputs inputs;
        const char* message;
    };
    // 1e306 W would be 1e309 mW, which no double holds. 4000 dB means a ratio of 10^400, and 7000
    // dB an amplitude ratio of 10^350. Two levels of 3080 dBm fit one by one at 10^308 mW each,
    // but their total of 2*10^308 does not, hence the separate message about the total. With both
    // powers zero, the signal power is the one named.
    const Row rows[] = {
        {"zero power", "watts_to_dbm", numbers({{"P", 0.0}}), "power must be a positive finite number"},
        {"negative power", "watts_to_dbm", numbers({{"P", -1.0}}), "power must be a positive finite number"},
        // P / 1 mW beyond the double range: no finite dBm exists.
        {"huge power", "watts_to_dbm", numbers({{"P", 1e306}}), "power is too large for this calculation"},
        {"largest power", "watts_to_dbm", numbers({{"P", 1.7976931348623157e308}}),
         "power is too large for this calculation"},
        {"negative ratio", "power_ratio_to_db", numbers({{"ratio", -4.0}}), "power ratio must be a positive finite number"},
        {"zero amplitude", "amplitude_ratio_to_db", numbers({{"ratio", 0.0}}),
         "amplitude ratio must be a positive finite number"},
        {"both powers zero", "snr_from_powers", numbers({{"Ps", 0.0}, {"Pn", 0.0}}),
         "signal power must be a positive finite number"},
        {"noise zero", "snr_from_powers", numbers({{"Ps", 1.0}, {"Pn", 0.0}}), "noise power must be a positive finite number"},
        {"infinite level", "db_to_power_ratio", numbers({{"dB", kInf}}), "level in dB must be a finite real number"},
        {"infinite dBm", "dbm_to_watts", numbers({{"dBm", -kInf}}), "power level in dBm must be a finite real number"},
        {"empty levels", "dbm_power_sum", levels({}), "power levels in dBm needs at least 1 values"},
        {"nan level", "dbm_power_sum", levels({1.0, std::nan("")}), "power levels in dBm must be a list of finite numbers"},
        // Levels beyond the double range are the user's numbers, refused as inputs.
        {"4000 dB", "db_to_power_ratio", numbers({{"dB", 4000.0}}), "level in dB is too large for this calculation"},
        {"7000 dB amplitude", "db_to_amplitude_ratio", numbers({{"dB", 7000.0}}),
         "level in dB is too large for this calculation"},
        {"4000 dBm", "dbm_to_watts", numbers({{"dBm", 4000.0}}), "power level in dBm is too large for this calculation"},
        {"one huge level", "dbm_power_sum", levels({10.0, 4000.0}),
         "a power level in dBm is too large for this calculation"},
        {"sum beyond range", "dbm_power_sum", levels({3080.0, 3080.0}),
         "the total of the power levels in dBm is too large for this calculation"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        quvo::ProcedureResult r = run_procedure(row.key, row.inputs);
        ASSERT_EQ(r.kind, Kind::Invalid);
        // This is the bare message. Through compute_json it gains the procedure's title in front
        // and the offending input behind, as in ", got P='0 W'.".
        EXPECT_EQ(r.message, row.message);
    }
}

// A level whose amplitude ratio still fits is computed although its power ratio would not.
TEST(Levels, AmplitudeReachesTwiceAsHigh) {
    // An amplitude ratio is 10^(dB/20), so 4000 dB gives 10^200, while the power ratio 10^(dB/10)
    // would be 10^400. The amplitude limit therefore lies near 6165 dB and the power limit near
    // 3082 dB.
    auto r = run_procedure("db_to_amplitude_ratio", numbers({{"dB", 4000.0}}));
    ASSERT_EQ(r.kind, Kind::Solved);
    EXPECT_EQ(outputs_of(r), (std::vector<Output>{{"ratio", 1e200}}));
}

// Some levels underflowing to zero milliwatts leave the others summed as usual.
TEST(Levels, PartialUnderflow) {
    // -4000 dBm is 10^-400 mW, which rounds to zero, so the total stays at the 10 mW of the other
    // level. When all levels vanish like this, as with -4000 and -5000 in the results table, the
    // total level must still come out finite, so the logarithm of the plain sum would not do
    // there.
    auto r = run_procedure("dbm_power_sum", levels({10.0, -4000.0}));
    ASSERT_EQ(r.kind, Kind::Solved);
    EXPECT_EQ(outputs_of(r), (std::vector<Output>{{"total_dBm", 10.0}, {"total_W", 0.01}}));
}

// Through the engine: units converted to SI before the call, answers and refusals in its words.
// A ratio past the double range still has a finite level. Expected values from mpmath.
TEST(Levels, SnrPastTheRangeKeepsItsLevel) {
    // The engine tests each set the accessor themselves, so none depends on another having run
    // before it.
    quvo::set_pack_model_accessor(pack_model);
    // 1 / 1e-320 overflows, but the difference of the logarithms is 0 + 3200 dB. The expected
    // value is slightly above 3200 because 1e-320 is subnormal: the nearest double is a little
    // smaller than the number written. The largest and smallest doubles together give the widest
    // case, about 3082.5 + 3233.1 = 6315.6 dB.
    const testing::EdgeRow rows[] = {
        {R"({"key":"snr_from_powers","inputs":{"Ps":1,"Pn":1e-320}})", "snr_db", 0, 3200.0000483494805},
        {R"({"key":"snr_from_powers","inputs":{"Ps":0.002,"Pn":1e-320}})", "snr_db", 0, 3173.0103483061202},
        {R"({"key":"snr_from_powers","inputs":{"Ps":1e308,"Pn":1e-10}})", "snr_db", 0, 3180.0},
        {R"({"key":"snr_from_powers","inputs":{"Ps":1.7976931348623157e308,"Pn":5e-324}})", "snr_db", 0, 6315.609309030326},
        {R"({"key":"snr_from_powers","inputs":{"Ps":1e300,"Pn":1e-7}})", "snr_db", 0, 3070.0},
    };
    testing::check_edge_rows(rows);
}

TEST(Levels, ThroughComputeJson) {
    quvo::set_pack_model_accessor(pack_model);
    // expected_part is only a fragment of the answer, so a row can pin one value or message
    // without fixing the rest of the JSON.
    struct Row {
        const char* name;
        const char* request;
        const char* expected_part;
    };
    // 2 W and 2000 mW must give the same digits, which shows the conversion happening before the
    // call. Refusals quote the input as it was given: text stands in quotes, as in P='0 W', and a
    // bare number does not, as in dB=4000. A missing Pn asks for input instead of refusing. The
    // third item of each value is its unit, "W" for watts and empty for levels and ratios. The
    // dc_gain row reaches a procedure outside the decibel group through the same entry.
    const Row rows[] = {
        {"snr", R"({"key":"snr_from_powers","inputs":{"Ps":"0.002 W","Pn":"1e-05 W"}})",
         R"("values":[["snr",200.0,""],["snr_db",23.010299956639813,""]])"},
        {"snr outcome", R"({"key":"snr_from_powers","inputs":{"Ps":"0.002 W","Pn":"1e-05 W"}})",
         R"({"outcome":"SOLVED")"},
        {"watts", R"({"key":"watts_to_dbm","inputs":{"P":"2 W"}})", R"(["dBm",33.01029995663981,"")"},
        {"milliwatts", R"({"key":"watts_to_dbm","inputs":{"P":"2000 mW"}})", R"(["dBm",33.01029995663981,"")"},
        {"power_db 100", R"({"key":"power_ratio_to_db","inputs":{"ratio":100}})", R"(["dB",20.0,"")"},
        {"refusal", R"({"key":"watts_to_dbm","inputs":{"P":"0 W"}})",
         R"("message":"Power in watts to dBm and dBW: power must be a positive finite number, got P='0 W'.")"},
        {"two-input refusal", R"({"key":"snr_from_powers","inputs":{"Ps":"1 W","Pn":"0 W"}})",
         R"("message":"Signal-to-noise ratio from signal and noise powers: noise power must be a positive finite number, got Pn='0 W'.")"},
        {"snr below the range", R"({"key":"snr_from_powers","inputs":{"Ps":"1e-200 W","Pn":"1e200 W"}})",
         R"("values":[["snr",0.0,""],["snr_db",-4000.0,""]])"},
        {"too large", R"({"key":"db_to_power_ratio","inputs":{"dB":4000}})",
         R"("message":"Decibels to power ratio: level in dB is too large for this calculation, got dB=4000.")"},
        {"dBm too large", R"({"key":"dbm_to_watts","inputs":{"dBm":4000}})",
         R"("message":"Power level in dBm to watts: power level in dBm is too large for this calculation, got dBm=4000.")"},
        {"ratio refusal", R"({"key":"amplitude_ratio_to_db","inputs":{"ratio":0}})",
         R"("message":"Amplitude (voltage) ratio to decibels: amplitude ratio must be a positive finite number, got ratio=0.")"},
        {"another family", R"({"key":"dc_gain","inputs":{"b":"1, 1"}})", R"({"outcome":"SOLVED")"},
        {"missing input", R"({"key":"snr_from_powers","inputs":{"Ps":"1 W"}})", R"({"outcome":"NEEDS_INPUT")"},
        {"level refusal", R"({"key":"db_to_amplitude_ratio","inputs":{"dB":7000}})",
         R"("message":"Decibels to amplitude (voltage) ratio: level in dB is too large for this calculation, got dB=7000.")"},
        {"power ratio refusal", R"({"key":"power_ratio_to_db","inputs":{"ratio":-4}})",
         R"("message":"Power ratio to decibels: power ratio must be a positive finite number, got ratio=-4.")"},
        {"signal power refusal", R"({"key":"snr_from_powers","inputs":{"Ps":"-1 W","Pn":"0 W"}})",
         R"("message":"Signal-to-noise ratio from signal and noise powers: signal power must be a positive finite number, got Ps='-1 W'.")"},
        {"sum level too large", R"({"key":"dbm_power_sum","inputs":{"levels":[10, 4000]}})",
         R"("message":"Total power of several signals given in dBm: a power level in dBm is too large for this calculation, got levels=[10, 4000].")"},
        {"sum underflow", R"({"key":"dbm_power_sum","inputs":{"levels":"-4000, -5000"}})",
         R"("values":[["total_dBm",-4000.0,""],["total_W",0.0,"W"]])"},
        {"sum", R"({"key":"dbm_power_sum","inputs":{"levels":"10, 10"}})",
         R"("values":[["total_dBm",13.010299956639813,""],["total_W",0.02,"W"]])"},
        {"dbm to watts", R"({"key":"dbm_to_watts","inputs":{"dBm":43}})",
         R"("values":[["P",19.95262314968879,"W"],["dBW",13.0,""]])"},
        {"huge power", R"({"key":"watts_to_dbm","inputs":{"P":"1e306 W"}})",
         R"({"outcome":"INVALID_INPUT","message":"Power in watts to dBm and dBW: power is too large for this calculation, got P='1e306 W'.")"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string answer = quvo::compute_json(row.request);
        // The whole answer is printed on failure, since the fragment alone would not show what
        // came back instead.
        EXPECT_NE(answer.find(row.expected_part), std::string::npos) << answer;
    }
}

}  // namespace
}  // namespace sigproc
