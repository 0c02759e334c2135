// The DFT spectrum and single bin, through the dispatcher and through the engine's compute entry.
#include "compute_test_support.hpp"
#include "procedures.hpp"

#include <quvo/engine.hpp>
#include <quvo/runtime.hpp>
#include <sigproc/pack.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace sigproc {
namespace {

using quvo::CoercedValue;
using quvo::ProcedureInputs;
using Kind = quvo::ProcedureResult::Kind;

using Outputs = std::vector<std::pair<std::string, std::string>>; // symbol, JSON text

// Rendering through json_write makes the comparison one of text, so a whole number and a float
// stay distinct: peak_bin must read "0" while peak_magnitude reads "10.0". Pairs keep the order of
// r.outputs, so a row also fixes the order in which the outputs are declared.
Outputs outputs_of(const quvo::ProcedureResult &r) {
    Outputs out;
    for (const auto &[key, json] : r.outputs)
        out.emplace_back(key, quvo::json_write(json));
    return out;
}

// The vector is taken by value and moved on, so a row can pass a braced list directly. The key
// must be "x", the symbol under which the procedures look up their signal.
ProcedureInputs samples(std::vector<double> x) {
    return {{"x", CoercedValue::vector(std::move(x))}};
}
// k comes as a ready CoercedValue, not a number, so that a row can choose its kind: integer, float
// or boolean.
ProcedureInputs samples_and_bin(std::vector<double> x, CoercedValue k) {
    return {{"x", CoercedValue::vector(std::move(x))}, {"k", std::move(k)}};
}

// Whole spectra, every output bit for bit (expected values from python3 with the same algorithm).
// Cleaned zeros have phase 0.0 and a negative real bin phase +pi; the peak search stops at N/2.
TEST(DftSpectrum, Results) {
    struct Row {
        const char *name;
        std::vector<double> x;
        Outputs expected;
    };
    // In the worked example bin 1 is (1 - 3) + i(4 - 2) = -2 + 2i, giving magnitude sqrt(8) =
    // 2.828 and phase 3pi/4 = 2.356; bin 3 is its conjugate. In the eight-sample row bins 2 and 6
    // both reach 4.0 and the peak is reported at 2. In the five-sample row bins 1 and 4 differ in
    // their last digits, so each bin carries its own round-off and must not be copied from its
    // mirror.
    const Row rows[] = {
        {"worked example",
         {1, 2, 3, 4},
         {{"peak_magnitude", "10.0"},
          {"peak_bin", "0"},
          {"magnitude", "[10.0,2.8284271247461903,2.0,2.8284271247461903]"},
          {"phase", "[0.0,2.356194490192345,3.141592653589793,-2.356194490192345]"},
          {"real", "[10.0,-2.0,-2.0,-2.0]"},
          {"imag", "[0.0,2.0,0.0,-2.0]"}}},
        {"mirror bin above N/2 loses",
         {1, 0, -1, 0, 1, 0, -1, 0},
         {{"peak_magnitude", "4.0"},
          {"peak_bin", "2"},
          {"magnitude", "[0.0,0.0,4.0,0.0,0.0,0.0,4.0,0.0]"},
          {"phase", "[0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0]"},
          {"real", "[0.0,0.0,4.0,0.0,0.0,0.0,4.0,0.0]"},
          {"imag", "[0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0]"}}},
        {"nyquist bin",
         {1, -1, 1, -1},
         {{"peak_magnitude", "4.0"},
          {"peak_bin", "2"},
          {"magnitude", "[0.0,0.0,4.0,0.0]"},
          {"phase", "[0.0,0.0,0.0,0.0]"},
          {"real", "[0.0,0.0,4.0,0.0]"},
          {"imag", "[0.0,0.0,0.0,0.0]"}}},
        {"single negative sample",
         {-3},
         {{"peak_magnitude", "3.0"},
          {"peak_bin", "0"},
          {"magnitude", "[3.0]"},
          {"phase", "[3.141592653589793]"},
          {"real", "[-3.0]"},
          {"imag", "[0.0]"}}},
        {"all zero",
         {0, 0, 0},
         {{"peak_magnitude", "0.0"},
          {"peak_bin", "0"},
          {"magnitude", "[0.0,0.0,0.0]"},
          {"phase", "[0.0,0.0,0.0]"},
          {"real", "[0.0,0.0,0.0]"},
          {"imag", "[0.0,0.0,0.0]"}}},
        // cos(2 pi n / 6) as python3 rounds it; the direct sum leaves round-off that cleaning removes.
        {"cosine over six samples",
         {1.0, 0.5000000000000001, -0.4999999999999998, -1.0, -0.5000000000000004, 0.5000000000000001},
         {{"peak_magnitude", "3.0000000000000004"},
          {"peak_bin", "1"},
          {"magnitude", "[0.0,3.0000000000000004,0.0,0.0,0.0,3.0000000000000004]"},
          {"phase", "[0.0,0.0,0.0,0.0,0.0,0.0]"},
          {"real", "[0.0,3.0000000000000004,0.0,0.0,0.0,3.0000000000000004]"},
          {"imag", "[0.0,0.0,0.0,0.0,0.0,0.0]"}}},
        {"five samples, direct sum",
         {0.5, -1.25, 3.0, 2.0, 7.5},
         {{"peak_magnitude", "11.75"},
          {"peak_bin", "0"},
          {"magnitude", "[11.75,7.900521907977772,6.797554970837917,6.797554970837917,7.900521907977772]"},
          {"phase", "[0.0,1.776499918744333,2.029731026633091,-2.0297310266330904,-1.7764999187443329]"},
          {"real", "[11.75,-1.6137287570313172,-3.011271242968686,-3.011271242968684,-1.6137287570313157]"},
          {"imag", "[0.0,7.733959265290121,6.094177473854293,-6.094177473854294,-7.733959265290121]"}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        quvo::ProcedureResult r = run_procedure("dft_spectrum", samples(row.x));
        // ASSERT leaves the whole test at the first row that is not solved, since its outputs
        // would mean nothing; the message says why it was refused.
        ASSERT_EQ(r.kind, Kind::Solved) << r.message;
        EXPECT_EQ(outputs_of(r), row.expected);
        // The transform is evaluated, not iterated, so the residual has to be exactly zero and not
        // merely small.
        EXPECT_EQ(r.residual, 0.0);
    }
}

// One bin by the direct sum, also for power-of-two lengths; a whole float is accepted as k.
TEST(DftBin, Results) {
    struct Row {
        const char *name;
        std::vector<double> x;
        CoercedValue k;
        Outputs expected;
    };
    // The five-sample row asks for bin 3 and expects the same digits as entry 3 of the spectrum
    // above, which ties the two procedures together. The second row passes k as 2.0, and bin 2 of
    // 1, 2, 3, 4 is 1 - 2 + 3 - 4 = -2, hence phase pi.
    const Row rows[] = {
        {"worked example",
         {1, 2, 3, 4},
         CoercedValue::integer(1),
         {{"magnitude", "2.8284271247461903"},
          {"phase", "2.356194490192345"},
          {"re", "-2.0"},
          {"im", "2.0"}}},
        {"negative real bin has phase pi",
         {1, 2, 3, 4},
         CoercedValue::number(2.0),
         {{"magnitude", "2.0"}, {"phase", "3.141592653589793"}, {"re", "-2.0"}, {"im", "0.0"}}},
        {"alternating",
         {1, 0, -1, 0, 1, 0, -1, 0},
         CoercedValue::integer(2),
         {{"magnitude", "4.0"}, {"phase", "0.0"}, {"re", "4.0"}, {"im", "0.0"}}},
        {"five samples",
         {0.5, -1.25, 3.0, 2.0, 7.5},
         CoercedValue::integer(3),
         {{"magnitude", "6.797554970837917"},
          {"phase", "-2.0297310266330904"},
          {"re", "-3.011271242968684"},
          {"im", "-6.094177473854294"}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The CoercedValue reaches the procedure as built here, so accepting the float 2.0 for k
        // is the work of the procedure itself.
        quvo::ProcedureResult r = run_procedure("dft_bin", samples_and_bin(row.x, row.k));
        ASSERT_EQ(r.kind, Kind::Solved) << r.message;
        EXPECT_EQ(outputs_of(r), row.expected);
        EXPECT_EQ(r.residual, 0.0);
    }
}

// The bodies' own refusals, x before k; the solver's coercion is not in the way here. Numbers that
// leave the double range are refused as such, never shown as a cleaned-away zero.
TEST(DftSpectrum, Refusals) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // All four overflow rows share this one text, whichever step left the double range.
    constexpr const char *kRange = "the inputs are outside the range this calculation can handle";
    struct Row {
        const char *name;
        const char *key;
        ProcedureInputs inputs;
        std::string message;
    };
    // "empty before k" breaks two rules at once, as k = 9 has no bin either, and the signal must
    // be named first. In "scale overflows" the bin itself is only 1e308 - 1e308 + 1 - 0 = 1, but
    // the absolute values add up to 2e308, above the largest double of about 1.8e308, so it is
    // refused. In "bin sum overflows" bin 1 turns the sign of the third sample, and the sum is
    // 3e308.
    const Row rows[] = {
        {"empty", "dft_spectrum", samples({}), "signal x needs at least 1 values"},
        {"empty before k", "dft_bin", samples_and_bin({}, CoercedValue::integer(9)),
         "signal x needs at least 1 values"},
        {"too many", "dft_spectrum", samples(std::vector<double>(65537, 1.0)),
         "signal x allows at most 65536 values"},
        {"nan sample", "dft_spectrum", samples({1.0, kNaN}), "signal x must be a list of finite numbers"},
        {"infinite sample", "dft_bin",
         samples_and_bin({1.0, std::numeric_limits<double>::infinity()}, CoercedValue::integer(0)),
         "signal x must be a list of finite numbers"},
        {"k above N - 1", "dft_bin", samples_and_bin({1, 2, 3, 4}, CoercedValue::integer(7)),
         "bin index k must be at most 3"},
        {"negative k", "dft_bin", samples_and_bin({1, 2, 3, 4}, CoercedValue::integer(-1)),
         "bin index k must be at least 0"},
        {"fractional k", "dft_bin", samples_and_bin({1, 2, 3, 4}, CoercedValue::number(1.5)),
         "bin index k must be a whole number"},
        {"boolean k", "dft_bin", samples_and_bin({1, 2, 3, 4}, CoercedValue::boolean(true)),
         "bin index k must be a whole number"},
        {"scale overflows", "dft_bin", samples_and_bin({1e308, 1e308, 1, 0}, CoercedValue::integer(2)),
         kRange},
        {"fft scale overflows", "dft_spectrum", samples({1e308, 1e308}), kRange},
        {"direct sum overflows", "dft_spectrum", samples({1e308, 1e308, 1e308}), kRange},
        {"bin sum overflows", "dft_bin", samples_and_bin({1.5e308, 0, -1.5e308, 0}, CoercedValue::integer(1)),
         kRange},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        quvo::ProcedureResult r = run_procedure(row.key, row.inputs);
        // Checks go on after a wrong kind, so a failing row reports its message as well.
        EXPECT_EQ(r.kind, Kind::Invalid);
        EXPECT_EQ(r.message, row.message);
    }
}

// What the user sees through the engine's compute entry.
TEST(DftSpectrum, ComputeJson) {
    // Each test here that goes through compute_json makes this call first, so none of them depends
    // on another test having run before it.
    quvo::set_pack_model_accessor(pack_model);
    struct Row {
        const char *name;
        const char *request;
        const char *expected_part;
    };
    // The rows mix the forms a request may take: x as one text, as a JSON list, or as the text
    // "-3", which becomes a vector of one sample; k as text or as a number. The engine puts the
    // procedure's title before a refusal and adds the offending value, as in ", got k=7", so these
    // messages are longer than those checked through run_procedure.
    const Row rows[] = {
        {"spectrum", R"({"key":"dft_spectrum","inputs":{"x":"1, 2, 3, 4"}})",
         R"("values":[["peak_magnitude",10.0,""],["peak_bin",0,""],)"
         R"(["magnitude",[10.0,2.8284271247461903,2.0,2.8284271247461903],""],)"
         R"(["phase",[0.0,2.356194490192345,3.141592653589793,-2.356194490192345],""],)"
         R"(["real",[10.0,-2.0,-2.0,-2.0],""],["imag",[0.0,2.0,0.0,-2.0],""]])"},
        {"peak at 2", R"({"key":"dft_spectrum","inputs":{"x":[1, 0, -1, 0, 1, 0, -1, 0]}})",
         R"(["peak_bin",2,""])"},
        {"phase pi", R"({"key":"dft_spectrum","inputs":{"x":"-3"}})", R"(["phase",[3.141592653589793],""])"},
        {"bin", R"({"key":"dft_bin","inputs":{"x":"1, 2, 3, 4","k":"1"}})",
         R"("values":[["magnitude",2.8284271247461903,""],["phase",2.356194490192345,"rad"],["re",-2.0,""],["im",2.0,""]])"},
        {"k too large", R"({"key":"dft_bin","inputs":{"x":"1, 2, 3, 4","k":7}})",
         R"("message":"One bin of the discrete Fourier transform: bin index k must be at most 3, got k=7.")"},
        {"range", R"({"key":"dft_bin","inputs":{"x":"1e308, 1e308, 1, 0","k":2}})",
         R"({"outcome":"INVALID_INPUT","message":"One bin of the discrete Fourier transform: )"
         R"(x='1e308, 1e308, 1, 0' takes this calculation outside the range it can handle.")"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::string answer = quvo::compute_json(row.request);
        // A substring search leaves the rest of the reply free to change; on failure the full
        // reply is printed.
        EXPECT_NE(answer.find(row.expected_part), std::string::npos) << answer;
    }
}

// Every length up to the longest is answered. Up to 4096 samples the bins are the direct sums, to
// the bit what dft_bin gives; beyond, the chirp transform agrees with them within the cleaning
// tolerance, and a pure tone still cleans to exact zeros away from its bins.
TEST(DftSpectrum, AnyLengthAgreesWithTheDirectSum) {
    quvo::set_pack_model_accessor(pack_model);
    struct Row {
        std::size_t n;
        std::size_t tone; // 0: a mixture of tones and noise
        bool bitwise;
    };
    // None of these lengths is a power of two. 4095 and 4097 lie on either side of the switch at
    // 4096, and 65535 is one below the largest accepted length of 65536. The bitwise flag must
    // follow that switch if it is moved.
    const Row rows[] = {{4095, 0, true}, {3001, 5, true}, {4097, 0, false}, {6000, 11, false},
                        {30031, 0, false}, {65535, 7, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(row.n) + " samples, tone " + std::to_string(row.tone));
        std::vector<double> x(row.n);
        // Seeding with the length gives each row its own noise and repeats it on each run, so a
        // failure can be reproduced.
        std::uint64_t seed = row.n;
        double scale = 0.0;
        for (std::size_t i = 0; i < row.n; ++i) {
            // A linear congruential step; unsigned 64-bit arithmetic wraps by definition, so no
            // overflow check is needed.
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            // The shift keeps the top 53 bits, as many as a double holds exactly. Scaling by 2^-53
            // gives a value in [0, 1), and the subtraction centres it on zero.
            const double noise = static_cast<double>(seed >> 11) * 0x1p-53 - 0.5;
            // t covers one full turn over the n samples, so cos(tone * t) completes a whole number
            // of periods. Its energy then falls on bins tone and n - tone alone, which the
            // exact-zero check below needs.
            const double t = 2.0 * 3.141592653589793 * static_cast<double>(i) / static_cast<double>(row.n);
            x[i] = row.tone ? std::cos(static_cast<double>(row.tone) * t)
                            : 3.0 * std::sin(40.0 * t) + 1e-3 * std::cos(1000.0 * t) + noise;
            // The sum of absolute samples bounds the size of each bin, so a tolerance in
            // proportion to it suits all lengths. For the 65535-sample cosine it is about 41,700,
            // which allows a difference of about 4e-7.
            scale += std::fabs(x[i]);
        }
        // Both procedures are sent this same text, so any rounding in writing the numbers is
        // common to them and cannot spoil the bitwise comparison. Within the loop the name hides
        // the helper function samples.
        const std::string samples = testing::json_numbers(x);
        auto spectrum = testing::compute(R"({"key":"dft_spectrum","inputs":{"x":)" + samples + "}}");
        ASSERT_EQ(spectrum.outcome, "SOLVED");
        // Outputs are read by position: 0 peak_magnitude, 1 peak_bin, 2 magnitude, 3 phase, 4
        // real, 5 imag. Reordering them in the procedure would break these indices.
        const std::vector<double> re = testing::numbers_of(spectrum.values[4].second);
        const std::vector<double> im = testing::numbers_of(spectrum.values[5].second);
        ASSERT_EQ(re.size(), row.n);
        // Rows with tone 0 hold noise in all bins, so neither the peak nor the zeros can be
        // predicted for them.
        if (row.tone) {
            EXPECT_EQ(quvo::json_write(spectrum.values[1].second), std::to_string(row.tone));
            for (std::size_t k = 0; k < row.n; ++k) {
                // A real cosine shows up twice: with n = 6000 and tone 11, at bins 11 and 5989.
                // The peak check above expects the lower one.
                if (k != row.tone && k != row.n - row.tone) {
                    // ASSERT stops at the first bin that is not zero; otherwise one fault could
                    // print tens of thousands of failures.
                    ASSERT_TRUE(re[k] == 0.0 && im[k] == 0.0) << k;
                }
            }
        }
        // A few bins are enough, since each costs a separate request carrying all samples. Bin 40
        // is where the mixture has its strongest sine, and n - 1 is the last valid index. For
        // mixture rows row.tone repeats bin 0, which does no harm.
        for (std::size_t k : {std::size_t{0}, std::size_t{1}, row.tone, std::size_t{40}, row.n / 3, row.n - 1}) {
            auto bin = testing::compute(R"({"key":"dft_bin","inputs":{"x":)" + samples +
                                        R"(,"k":)" + std::to_string(k) + "}}");
            ASSERT_EQ(bin.outcome, "SOLVED");
            // dft_bin lists magnitude, phase, re, im, so its real and imaginary parts stand at 2
            // and 3, not at 4 and 5 as in the spectrum.
            const double bin_re = *bin.values[2].second.as_double(), bin_im = *bin.values[3].second.as_double();
            if (row.bitwise) {
                EXPECT_EQ(re[k], bin_re) << k;
                EXPECT_EQ(im[k], bin_im) << k;
            } else {
                EXPECT_NEAR(re[k], bin_re, 1e-11 * scale) << k;
                EXPECT_NEAR(im[k], bin_im, 1e-11 * scale) << k;
            }
        }
    }
}

// Samples sent as a JSON list of numbers (read as one block), as the text the window sends, and as a
// list holding one text (read value by value) give the same reply, byte for byte.
TEST(DftSpectrum, EveryFormOfTheSamplesGivesOneReply) {
    quvo::set_pack_model_accessor(pack_model);
    // 16 and 4096 are powers of two and 17 is not, so both ways of computing the spectrum are
    // covered.
    for (std::size_t n : {16u, 17u, 4096u}) {
        SCOPED_TRACE(n);
        std::string cells;
        for (std::size_t i = 0; i < n; ++i)
            cells += (i ? "," : "") + std::to_string(std::sin(0.37 * static_cast<double>(i * i))) + "e-3";
        auto request = [](const std::string &x) { return R"({"key":"dft_spectrum","inputs":{"x":)" + x + "}}"; };
        const std::string list = quvo::compute_json(request("[" + cells + "]"));
        // Without this check three identical refusals would pass as agreement. The printed reply
        // is cut to 200 characters because a full one may hold thousands of numbers.
        EXPECT_NE(list.find(R"("outcome":"SOLVED")"), std::string::npos) << list.substr(0, 200);
        EXPECT_EQ(quvo::compute_json(request("\"" + cells + "\"")), list);
        const std::size_t first = cells.find(',');
        // Only the first cell is put in quotes, giving ["0.000000e-3",0.361615e-3,...], a list
        // that mixes a text with bare numbers. The comma at position first stays with the
        // remainder, so the count of samples is unchanged.
        EXPECT_EQ(quvo::compute_json(request("[\"" + cells.substr(0, first) + "\"" + cells.substr(first) + "]")), list);
    }
}

// A list far past the declared maximum is refused on its count, whatever form it comes in.
TEST(DftSpectrum, MillionSamplesRefusedOnTheirCount) {
    quvo::set_pack_model_accessor(pack_model);
    std::string ones;
    for (int i = 0; i < 1'000'000; ++i)
        ones += i ? ",1" : "1";
    const std::string refusal = R"({"outcome":"INVALID_INPUT","message":"x: allows at most 65536 entries, got 1000000.")";
    // The third form drops the leading "1," with substr(2) and puts a quoted "1" in its place, so
    // it too holds exactly 1,000,000 entries and must report the same count.
    for (const std::string &x : {"[" + ones + "]", "\"" + ones + "\"", "[\"1\"," + ones.substr(2) + "]"}) {
        const std::string answer = quvo::compute_json(R"({"key":"dft_spectrum","inputs":{"x":)" + x + "}}");
        // Just the opening of the reply is compared, leaving out whatever follows the message.
        EXPECT_EQ(answer.substr(0, refusal.size()), refusal);
    }
}

// A transform that would run too long is stopped by the work limit and refused as too large; the
// direct sum of a length that is not a power of two counts its terms.
TEST(DftSpectrum, WorkLimitStopsLongTransforms) {
    quvo::set_pack_model_accessor(pack_model);
    std::string request = R"({"key":"dft_spectrum","inputs":{"x":[)";
    for (int i = 0; i < 999; ++i)
        request += (i ? ",1" : "1");
    request += "]}}";
    // The limit belongs to the process, not to one request, so the old value is kept and put back
    // for the tests that follow.
    const std::uint64_t before = quvo::work_limit();
    // The limit is compared with a running count of steps, so the allowance is added to what has
    // been used already. A direct sum over 999 samples has 999 * 999 = 998,001 terms, well past
    // 200,000.
    quvo::set_work_limit(quvo::work_steps() + 200'000);
    std::string answer = quvo::compute_json(request);
    quvo::set_work_limit(before);
    // Restoring the limit and clearing the record of the hit both come before the second request
    // below, which must be solved under normal conditions.
    quvo::clear_work_limit_hit();
    EXPECT_NE(answer.find(R"({"outcome":"INVALID_INPUT","message":"DFT spectrum of a sequence (FFT): )"
                          R"(this input is too large to compute here, got x=[1, 1, 1)"),
              std::string::npos)
        << answer;
    // The same length within the limit is solved.
    EXPECT_NE(quvo::compute_json(request).find(R"("outcome":"SOLVED")"), std::string::npos);
}

} // namespace
} // namespace sigproc
