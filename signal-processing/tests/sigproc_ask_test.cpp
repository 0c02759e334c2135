// Questions in words against the shipped pack: the refusals, every documented question and its checks,
// a question the general reader answers, and the doubt that a negation raises.
#include "ask/ask_forms.hpp"
#include "ask/ask_model.hpp"

#include <quvo/json.hpp>
#include <quvo/model.hpp>
#include <quvo/unicode.hpp>
#include <quvo/units.hpp>
#include <sigproc/pack.hpp>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <cstdlib>
#include <string>
#include <vector>

namespace sigproc {
namespace {

quvo::Json reply(std::string_view question) {
    std::string text = quvo::ask(pack_model(), question);
    EXPECT_TRUE(quvo::unicode::is_valid_utf8(text));
    auto parsed = quvo::json_parse(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed ? std::move(*parsed) : quvo::Json();
}

std::string text_at(const quvo::Json &object, std::string_view ptr) {
    const quvo::Json *found = object.pointer(ptr);
    return found && found->is_string() ? found->as_string() : "<missing>";
}

std::string refusal(std::string_view outcome, std::string_view message) {
    return fmt::format(R"({{"outcome":"{}","capability":null,"inputs":{{}},"target":null,"message":"{}"}})",
                       outcome, message);
}

std::string repeated(std::string_view piece, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += piece;
    return out;
}

// The answer is what the solver gives for the reading's request, with the asked output leading: its row
// first and its value the answer's.
void expect_computed_answer(const quvo::Json &r) {
    auto computed = quvo::json_parse(quvo::compute_json(pack_model(), quvo::json_write(*r.find("request"))));
    ASSERT_TRUE(computed.has_value());
    const quvo::Json *answer = r.find("answer");
    ASSERT_TRUE(answer);
    EXPECT_EQ(text_at(*answer, "/outcome"), text_at(*computed, "/outcome"));
    const quvo::Json *rows = answer->find("values");
    const quvo::Json *solver_rows = computed->find("values");
    ASSERT_EQ(rows == nullptr, solver_rows == nullptr);
    if (!rows)
        return;
    std::vector<std::string> got, want;
    for (const quvo::Json &row : rows->as_array())
        got.push_back(quvo::json_write(row));
    for (const quvo::Json &row : solver_rows->as_array())
        want.push_back(quvo::json_write(row));
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    // Only the asked output may lead in place of the solver's primary.
    std::string lead = text_at(rows->as_array().front(), "/0");
    if (quvo::json_write(*answer) != quvo::json_write(*computed)) {
        EXPECT_EQ(lead, text_at(r, "/target"));
        if (rows->as_array().front().as_array()[1].is_number()) {
            EXPECT_EQ(text_at(*answer, "/solved_for"), lead);
        }
    }
}

TEST(PackAsk, Refusals) {
    const char *too_long = "The question is longer than 2000 characters.";
    const char *type_one = "Type a question, e.g. one of the documented examples.";
    const char *no_words =
        "No capability of this model matches these words. Search the capabilities or use one "
        "of the documented examples.";
    struct Case {
        std::string question;
        std::string reply; // empty: anything but a refusal of the length
    };
    std::vector<Case> cases = {
        {repeated("\u00e9", 2001), refusal("INVALID_INPUT", too_long)},
        {repeated("\u00e9", 2000), ""},
        {repeated("\xff", 2001), refusal("INVALID_INPUT", too_long)}, // each ill-formed byte is one character
        {repeated("\xe2\x82", 2001), refusal("INVALID_INPUT", too_long)}, // a cut sequence too
        {repeated("x ", 400), refusal("INVALID_INPUT", "The question is too long to read.")},
        {repeated("x ", 399), ""},
        {"", refusal("UNRECOGNIZED_FORMAT", type_one)},
        {"   \t\n", refusal("UNRECOGNIZED_FORMAT", type_one)},
        {"?!.", refusal("UNRECOGNIZED_FORMAT", no_words)},
        {"the of and", refusal("UNRECOGNIZED_FORMAT", no_words)},
        // Four bytes a character: the longest text whose length is read after its repair, and past it.
        {repeated("\U0001D400", 2000), ""},
        {repeated("\U0001D400", 2001), refusal("INVALID_INPUT", too_long)},
        {repeated("\xf0", 8001), refusal("INVALID_INPUT", too_long)},
        // Whole numbers past every integer range, where the question reads a count, an order or a size.
        {"What is the symbol error rate of 99999999999 QAM at 10 dB?", ""},
        {"Symbol error rate of 1e30 PSK at Eb/N0 = 8 dB?", ""},
        {"Symbol error rate of -99999999999 QAM at 10 dB?", ""},
        {"Design a 99999999999th-order Butterworth lowpass at 1 kHz with fs 8 kHz.", ""},
        {"Butterworth magnitude of order 1e300 at 2 kHz, cutoff 1 kHz?", ""},
        {"Filter [1, 2, 3] with the 1e20-tap moving average.", ""},
        {"Output of an order 1e19 FIR filter with taps all 0.25 for input [4, 8, 4, 0]?", ""},
        {"What is the quantization SNR of a 99999999999999999999-bit ADC?", ""},
        {"Frequency resolution of a 1e25-point DFT at 8 kHz?", ""},
        {"Frequency of bin 99999999999 of a 1e12-point FFT at 8 kHz?", ""},
        {"DFT bin 1e40 of [1, 0, -1, 0]?", ""},
        {"Noise figure of 1e20 stages of 3 dB with 10 dB gain each?", ""},
        {"The 1e19th stage has 3 dB noise figure; stage 1e30 has gain 10 dB. Cascade noise figure?", ""},
        {"1e40 samples of 1: mean?", ""},
        {"Impulse response of H(z) = 1 + 0.5 z^-99999999999999999999 for 8 samples?", ""},
        {"Harmonic 1e300 of a square wave of amplitude 1?", ""},
        {"Window coefficients of a 1e19-point Hann window?", ""},
        {"Run x = [1, 2] through the 1e25-tap recursive filter h = [1, 1]. Output?", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.question.substr(0, 12) + fmt::format(" ({} bytes)", c.question.size()));
        std::string got = quvo::ask(pack_model(), c.question);
        if (c.reply.empty()) {
            EXPECT_EQ(got.find("The question is"), std::string::npos) << got;
            EXPECT_TRUE(quvo::json_parse(got).has_value());
        } else {
            EXPECT_EQ(got, c.reply);
        }
    }
}

TEST(PackAsk, InvalidBytesAreReadAsReplacementCharacters) {
    quvo::Json r = reply("f = 7 kHz, fs = 10 kHz\xff\xfe. What is the alias \xc3 frequency?");
    EXPECT_EQ(text_at(r, "/capability"), "alias_frequency");
    quvo::Json odd = reply("\xed\xa0\x80 alias \xf4\x90\x80\x80");
    EXPECT_TRUE(odd.is_object());
}

// Every documented question reads as its form: the documented outcome, and for an answered one its key
// and inputs; each check question reads with the check's inputs.
TEST(PackAsk, DocumentedQuestionsReadAsTheirForms) {
    const quvo::PackModel &pack = pack_model();
    std::size_t read = 0;
    for (const quvo::Json &form : pack.forms) {
        if (!quvo::compile_form(form, pack))
            continue;
        ++read;
        std::string q = form.find("q")->as_string();
        SCOPED_TRACE(q);
        quvo::Json r = reply(q);
        EXPECT_EQ(text_at(r, "/reading"), "form");
        std::string outcome = form.find("outcome")->as_string();
        EXPECT_EQ(text_at(r, "/outcome"), outcome.empty() ? "UNRECOGNIZED_FORMAT" : outcome);
        const quvo::Json *key = form.find("key");
        if (!key)
            continue;
        EXPECT_EQ(text_at(r, "/capability"), key->as_string());
        auto agree = [](const quvo::Json &expected, const quvo::Json &got) {
            if (!got.is_object() || got.as_object().size() != expected.as_object().size())
                return false;
            for (const quvo::JsonMember &m : expected.as_object()) {
                const quvo::Json *value = got.find(m.key);
                if (!value || !quvo::values_agree(m.value, *value, false))
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(agree(*form.find("inputs"), *r.find("inputs"))) << quvo::json_write(*r.find("inputs"));
        for (const quvo::Json &check : form.find("checks")->as_array()) {
            std::string cq = check.find("q")->as_string();
            SCOPED_TRACE(cq);
            quvo::Json cr = reply(cq);
            EXPECT_EQ(text_at(cr, "/reading"), "form");
            EXPECT_EQ(text_at(cr, "/capability"), key->as_string());
            EXPECT_TRUE(agree(*check.find("inputs"), *cr.find("inputs")))
                << quvo::json_write(*cr.find("inputs"));
        }
    }
    EXPECT_GT(read, 0u);
}

TEST(PackAsk, ReaderAnswersNamedValues) {
    quvo::Json r = reply("f = 7 kHz, fs = 10 kHz. What is the alias frequency?");
    EXPECT_EQ(text_at(r, "/reading"), "reader");
    EXPECT_EQ(text_at(r, "/capability"), "alias_frequency");
    EXPECT_EQ(text_at(r, "/kind"), "procedure");
    EXPECT_EQ(quvo::json_write(*r.find("inputs")), R"({"f":"7 kHz","fs":"10 kHz"})");
    EXPECT_EQ(text_at(r, "/target"), "f_alias");
    EXPECT_EQ(quvo::json_write(*r.find("request")),
              R"({"key":"alias_frequency","inputs":{"f":"7 kHz","fs":"10 kHz"},"target":null})");
    EXPECT_EQ(text_at(r, "/outcome"), "SOLVED");
    EXPECT_EQ(text_at(r, "/message"), "Alias (apparent) frequency after sampling.");
    EXPECT_EQ(quvo::json_write(*r.find("answer")),
              quvo::compute_json(pack_model(), quvo::json_write(*r.find("request"))));
    EXPECT_EQ(r.pointer("/answer/value")->as_double(), 3000.0);
}

TEST(PackAsk, NegationLeavesEveryReadingIncomplete) {
    const std::string reasons_end =
        "the word '{}' changes the meaning in a way this reader does not read). Check "
        "the inputs and solve it from the form.";
    struct Case {
        const char *question;
        const char *word;
    };
    for (const Case &c :
         {Case{"f = 7 kHz, fs = 10 kHz. What is the alias frequency, not the tone?", "not"},
          Case{"f = 7 kHz, fs = 10 kHz, turning anti-clockwise. What is the alias frequency?", "clockwise"},
          Case{"Without fs = 10 kHz and f = 7 kHz, what is the alias frequency?", "Without"}}) {
        SCOPED_TRACE(c.question);
        quvo::Json r = reply(c.question);
        EXPECT_EQ(text_at(r, "/outcome"), "NEEDS_INPUT");
        EXPECT_EQ(text_at(r, "/reading"), "reader");
        EXPECT_TRUE(text_at(r, "/message").ends_with(fmt::format(fmt::runtime(reasons_end), c.word)))
            << text_at(r, "/message");
        const quvo::Json *alternatives = r.find("alternatives");
        EXPECT_TRUE(!alternatives || alternatives->as_array().size() <= 4);
        EXPECT_FALSE(r.find("answer"));
    }
}

// Questions as engineers and students type them, over every topic of the pack: full sentences, terse
// ones, "what's", units with and without a space and in other spellings, lists, a typo, a missing input
// and questions from outside the pack. Each reads as its capability with these inputs and, when solved,
// answers what the solver gives for that request; a refusal names no capability.
TEST(PackAsk, TypedQuestionsReadAsTheirCapability) {
    struct Case {
        const char *question;
        const char *capability; // empty: not read
        const char *inputs;
        const char *outcome;
        const char *needs; // comma-separated
    };
    const Case cases[] = {
        {"A 12 kHz tone is sampled at a sampling rate of 20 kHz. What frequency does it alias to?", "alias_frequency", R"({"f":"12 kHz","fs":"20 kHz"})", "SOLVED", ""},
        {"Nyquist rate for a signal with max frequency 4 kHz", "nyquist_rate", R"({"fmax":"4 kHz"})", "SOLVED", ""},
        {"whats the nyquist rate if the highest frequency is 22.05 kHz", "nyquist_rate", R"({"fmax":"22.05 kHz"})", "SOLVED", ""},
        // "w/" typed for "with" is a word, not a slash the capability does not mention.
        {"alias freq of a 7 kHz tone w/ fs = 10 kHz", "alias_frequency", R"({"f":"7 kHz","fs":"10 kHz"})", "SOLVED", ""},
        {"sqnr of a 12 bit adc w/ a full scale sine", "quantization_snr", R"({"bits":12})", "SOLVED", ""},
        {"carson bw w/ 5 kHz deviation and a 3 kHz tone", "fm_spectrum", R"({"df":"5 kHz","fm":"3 kHz"})", "SOLVED", ""},
        // Shortened words as typed: "inv" inverse, "ord" order, "coeffs" coefficients.
        {"inv haar of cA = [3, 1] and cD = [1, -1]", "haar_idwt", R"({"cA":[3,1],"cD":[1,-1]})", "SOLVED", ""},
        {"3rd ord butterworth lpf coeffs, cutoff 2 kHz, fs 10 kHz", "butterworth_design", R"({"N":3,"fc":"2 kHz","fs":"10 kHz","btype":"lowpass"})", "SOLVED", ""},
        // A typed "@" is "at".
        {"bin 100 of a 1024 pt fft @ 8k, what freq?", "bin_frequency", R"({"k":100,"fs":"8 kHz","N":1024})", "SOLVED", ""},
        {"Circularly convolve [1, 2, 3, 4] with [1, 0, 0, 1]. What's the result?", "circular_convolution", R"({"x":[1,2,3,4],"h":[1,0,0,1]})", "SOLVED", ""},
        // A bare prefix after "at" is what the thing before it runs at, never its count of points.
        {"bin 5 of a 64 point dft at 2.5M, frequency?", "bin_frequency", R"({"k":5,"fs":"2.5 MHz","N":64})", "SOLVED", ""},
        {"hann 1024 pt window at 48k, how wide is the main lobe in Hz?", "window_mainlobe_width", R"({"window":"hann","N":1024,"fs":"48 kHz"})", "SOLVED", ""},
        {"record length of a 16384-pt FFT at 32k in seconds?", "frequency_resolution", R"({"fs":"32 kHz","N":16384})", "SOLVED", ""},
        {"dft 2048 pts @ 44.1k, freq resolution?", "frequency_resolution", R"({"fs":"44.1 kHz","N":2048})", "SOLVED", ""},
        // "w/o" is "without": a denial the reading doubts, never a "with".
        {"sqnr of a 10 bit adc w/o a full scale sine", "quantization_snr", R"({"bits":10})", "NEEDS_INPUT", ""},
        {"period of a 50 Hz signal", "period_from_frequency", R"({"f":"50 Hz"})", "SOLVED", ""},
        {"SQNR of a 12-bit ADC?", "quantization_snr", R"({"bits":12})", "SOLVED", ""},
        {"What's the signal to quantization noise ratio of a 16 bit converter?", "quantization_snr", R"({"bits":16})", "SOLVED", ""},
        {"rms of a sine wave with 10 V peak", "sine_rms", R"({"Vp":"10 V"})", "SOLVED", ""},
        {"A sine wave has a peak of 3 volts. What is its RMS value?", "sine_rms", R"({"Vp":"3 V"})", "SOLVED", ""},
        {"mean and rms of 1, 2, 3, 4", "signal_statistics", R"({"x":[1,2,3,4]})", "SOLVED", ""},
        {"rms value of the samples [1, -1, 1, -1]", "signal_statistics", R"({"x":[1,-1,1,-1]})", "SOLVED", ""},
        {"AM modulation index with Vmax = 10 V and Vmin = 2 V", "am_modulation_index", R"({"Vmax":"10 V","Vmin":"2 V"})", "SOLVED", ""},
        {"total power of an AM signal with carrier power 100 W and modulation index 0.5", "am_power", R"({"Pc":"100 W","m":0.5})", "SOLVED", ""},
        {"Carson bandwidth for a peak deviation of 75 kHz and a 15 kHz modulating tone", "fm_spectrum", R"({"df":"75 kHz","fm":"15 kHz"})", "SOLVED", ""},
        {"convert 30 dBm to watts", "dbm_to_watts", R"({"dBm":30})", "SOLVED", ""},
        {"express 30 dBm in watts", "dbm_to_watts", R"({"dBm":30})", "SOLVED", ""},
        {"how many dBm is 2 W", "watts_to_dbm", R"({"P":"2 W"})", "SOLVED", ""},
        {"5 watts in dBm", "watts_to_dbm", R"({"P":"5 W"})", "SOLVED", ""},
        {"what's 0.001 W in dBm?", "watts_to_dbm", R"({"P":"0.001 W"})", "SOLVED", ""},
        {"how many dB is a power ratio of 2", "power_ratio_to_db", R"({"ratio":2})", "SOLVED", ""},
        {"What power ratio is 3 dB?", "db_to_power_ratio", R"({"dB":3})", "SOLVED", ""},
        // A word naming each sequence's role says which list is which; a count in words or before a hyphen
        // is the integer input it counts; resistor-code numbers are read whole.
        {"The filter's impulse response is 1, -1 and the input signal is 2, 3, 5. What is the convolution output?", "linear_convolution", R"({"x":[2,3,5],"h":[1,-1]})", "SOLVED", ""},
        {"The template [2, 1] is slid along the recording [0, 0, 2, 1, 0]. Lag of the best match?", "cross_correlation", R"({"x":[0,0,2,1,0],"y":[2,1]})", "SOLVED", ""},
        // How late one of two sequences comes, asked, is the lag of their correlation, the lists written bare too.
        {"The hydrophone recorded 0, 0, 0.3, 1, 0.2 while the ping sent was 1, 0.4. How many samples late is the hydrophone record?", "cross_correlation", R"({"x":[0,0,0.3,1,0.2],"y":[1,0.4]})", "SOLVED", ""},
        {"The line-in capture is [0, 0, 0, 2, 1] and the test burst [2, 1]: how many samples behind the burst is the capture?", "cross_correlation", R"({"x":[0,0,0,2,1],"y":[2,1]})", "SOLVED", ""},
        // So is the delay asked between a received and a sent signal, which list comes first notwithstanding;
        // a filter's delay stays its group delay.
        {"received 2,1,0,0,1,2,1 and the ref pulse is 1,2,1 - how many samples of delay pls", "cross_correlation", R"({"x":[2,1,0,0,1,2,1],"y":[1,2,1]})", "SOLVED", ""},
        {"ref pulse 1, 2, 1 and received 2, 1, 0, 0, 1, 2, 1: delay in samples?", "cross_correlation", R"({"x":[2,1,0,0,1,2,1],"y":[1,2,1]})", "SOLVED", ""},
        {"sent [1, 1], received [0, 0, 1, 1]. What's the lag?", "cross_correlation", R"({"x":[0,0,1,1],"y":[1,1]})", "SOLVED", ""},
        {"Template 2, 1 and received signal 0, 0, 2, 1, 0: how much delay?", "cross_correlation", R"({"x":[0,0,2,1,0],"y":[2,1]})", "SOLVED", ""},
        {"What delay does the FIR [0.5, 0.5] add at 100 Hz, fs = 1 kHz?", "group_delay", R"({"b":[0.5,0.5],"f":"100 Hz","fs":"1 kHz"})", "SOLVED", ""},
        {"Group delay of the pulse-shaping FIR [1, 2, 1] at 1 kHz with fs 8 kHz?", "group_delay", R"({"b":[1,2,1],"f":"1 kHz","fs":"8 kHz"})", "SOLVED", ""},
        // A filter given by its impulse response alone is an FIR whose taps are that response; asked to convolve,
        // the full convolution.
        {"Debugging my firmware: a first-difference filter h = [1, -1] fed with [0, 1, 4, 9, 16]. What output sequence should I expect?", "fir_filter_output", R"({"b":[1,-1],"x":[0,1,4,9,16]})", "SOLVED", ""},
        {"An averaging filter h = [0.25, 0.25, 0.25, 0.25] is fed 4, 8, 4, 0. Output sequence?", "fir_filter_output", R"({"b":[0.25,0.25,0.25,0.25],"x":[4,8,4,0]})", "SOLVED", ""},
        {"The filter h = [1, -1] and the input x = [2, 3, 5]. Convolve them.", "linear_convolution", R"({"x":[2,3,5],"h":[1,-1]})", "SOLVED", ""},
        // An order to provide or work out what follows asks for it, as a question would.
        {"a first-order Butterworth high-pass with cutoff 100 Hz at fs 1 kHz. Provide the numerator taps", "butterworth_design", R"({"N":1,"fc":"100 Hz","fs":"1 kHz","btype":"highpass"})", "SOLVED", ""},
        {"a second-order Butterworth high-pass with cutoff 100 Hz at fs 1 kHz. Provide the numerator taps", "butterworth_design", R"({"N":2,"fc":"100 Hz","fs":"1 kHz","btype":"highpass"})", "SOLVED", ""},
        {"for the FIR b = 1, 1, 1, work out the first four samples of the unit-step response", "step_response", R"({"b":[1,1,1],"a":[1],"n":4})", "SOLVED", ""},
        {"Haar DWT of 1, 3, 5, 7, 9, 11, 13, 15 over two levels: approximation?", "haar_dwt", R"({"x":[1,3,5,7,9,11,13,15],"levels":2})", "SOLVED", ""},
        {"What approximation is left after a single-level Haar transform of [4, 2, 6, 8]?", "haar_dwt", R"({"x":[4,2,6,8],"levels":1})", "SOLVED", ""},
        // A step, stage or pass of a transform is one of its levels.
        {"One pass of the Haar transform on [2, 4, 6, 8]: approximation coefficients?", "haar_dwt", R"({"x":[2,4,6,8],"levels":1})", "SOLVED", ""},
        {"Run two stages of the Haar DWT on [1, 2, 3, 4, 5, 6, 7, 8]. Details?", "haar_dwt", R"({"x":[1,2,3,4,5,6,7,8],"levels":2})", "SOLVED", ""},
        {"single-stage Haar DWT of [3, 1, 4, 1]?", "haar_dwt", R"({"x":[3,1,4,1],"levels":1})", "SOLVED", ""},
        {"Put [9, 7, 3, 5] through a single Haar wavelet step: detail coefficients?", "haar_dwt", R"({"x":[9,7,3,5],"levels":1})", "SOLVED", ""},
        {"One iteration of the Haar DWT on [4, 2, 6, 8]: details?", "haar_dwt", R"({"x":[4,2,6,8],"levels":1})", "SOLVED", ""},
        {"VSWR of a 50R load on a 75R line", "reflection_coefficient", R"({"RL":"50 ohm","Z0":"75 ohm"})", "SOLVED", ""},
        // What one terminated is the line, what it was terminated with the load.
        {"I terminated a 75R line with a 50R resistor. How big is the reflection coefficient?", "reflection_coefficient", R"({"RL":"50 ohm","Z0":"75 ohm"})", "SOLVED", ""},
        {"They terminated a 50 ohm coax with a 150 ohm resistor. VSWR?", "reflection_coefficient", R"({"RL":"150 ohm","Z0":"50 ohm"})", "SOLVED", ""},
        {"A 100 ohm resistor terminates a 50 ohm cable. What is the VSWR?", "reflection_coefficient", R"({"RL":"100 ohm","Z0":"50 ohm"})", "SOLVED", ""},
        {"reflection coefficient: load 1k2, line 600 ohm", "reflection_coefficient", R"({"RL":"1.2 kohm","Z0":"600 ohm"})", "SOLVED", ""},
        {"reflection coefficient of a 4R7 load on a 50 ohm line", "reflection_coefficient", R"({"RL":"4.7 ohm","Z0":"50 ohm"})", "SOLVED", ""},
        // A feeder is the line; the other impedance is what it feeds.
        {"The feeder is 75 ohm and the amplifier input presents 110 ohm. VSWR?", "reflection_coefficient", R"({"RL":"110 ohm","Z0":"75 ohm"})", "SOLVED", ""},
        {"nyquist rate for a 3k3 Hz signal", "nyquist_rate", R"({"fmax":"3.3 kHz"})", "SOLVED", ""},
        // Samples per second are a sampling rate in hertz, and only a sampling rate.
        {"frequency of bin 10 of a 1024-point FFT at 48 ksps", "bin_frequency", R"({"k":10,"fs":"48 kHz","N":1024})", "SOLVED", ""},
        {"alias of a 7 kHz tone at 10 kS/s", "alias_frequency", R"({"f":"7 kHz","fs":"10 kHz"})", "SOLVED", ""},
        {"Nyquist frequency of a 2 MSa/s ADC", "nyquist_rate", "{}", "NEEDS_INPUT", "fmax"},
        // One gain said of both ends of a link is each antenna's.
        {"Friis: 1 W, 900 MHz, 10 km, 8 dBi antennas at both ends. Received power in dBm?", "friis_received_power", R"({"Pt":"1 W","Gt_db":8,"Gr_db":8,"f":"900 MHz","d":"10 km"})", "SOLVED", ""},
        {"Identical 24 dBi dishes, 1 W, 10 GHz, 40 km hop. Received power in dBm?", "friis_received_power", R"({"Pt":"1 W","Gt_db":24,"Gr_db":24,"f":"10 GHz","d":"40 km"})", "SOLVED", ""},
        {"A 2 W radio at 915 MHz feeds a 6 dBi omni; the other end uses the same antenna, 4 km away. Received power?", "friis_received_power", R"({"Pt":"2 W","Gt_db":6,"Gr_db":6,"f":"915 MHz","d":"4 km"})", "SOLVED", ""},
        {"The transmit and receive antennas are each 15 dBi; 1 W at 6 GHz over 25 km. Received power?", "friis_received_power", R"({"Pt":"1 W","Gt_db":15,"Gr_db":15,"f":"6 GHz","d":"25 km"})", "SOLVED", ""},
        {"Tx and Rx antennas both 3 dBi, 100 mW, 2.4 GHz, 300 m. Received power?", "friis_received_power", R"({"Pt":"100 mW","Gt_db":3,"Gr_db":3,"f":"2.4 GHz","d":"300 m"})", "SOLVED", ""},
        {"Pt = 1 W, G = 10 dBi for both, f = 1 GHz, d = 10 km: Pr?", "friis_received_power", R"({"Pt":"1 W","Gt_db":10,"Gr_db":10,"f":"1 GHz","d":"10 km"})", "SOLVED", ""},
        {"Two 15 dBi dishes, 1 W, 8 GHz, 20 km apart: received power?", "friis_received_power", R"({"Pt":"1 W","Gt_db":15,"Gr_db":15,"f":"8 GHz","d":"20 km"})", "SOLVED", ""},
        // A clause that names one end keeps its gain there, whatever "each" says of something else.
        {"Each antenna is fed with 1 W; Gt 10 dBi, 2.4 GHz, 5 km: Pr?", "friis_received_power", R"({"Pt":"1 W","Gt_db":10,"f":"2.4 GHz","d":"5 km"})", "NEEDS_INPUT", "Gr_db"},
        // A chain of two symbols gives its value to both.
        {"Gt = Gr = 20 dBi, Pt 1 W, 5 GHz, 30 km. Received power?", "friis_received_power", R"({"Pt":"1 W","Gt_db":20,"Gr_db":20,"f":"5 GHz","d":"30 km"})", "SOLVED", ""},
        {"Received power with Gr = Gt = 6 dBi, 10 W at 900 MHz over 20 km?", "friis_received_power", R"({"Pt":"10 W","Gt_db":6,"Gr_db":6,"f":"900 MHz","d":"20 km"})", "SOLVED", ""},
        {"Gt = Gr = 20 dBi, Pt 1 W, 5 GHz. Received power?", "friis_received_power", R"({"Pt":"1 W","Gt_db":20,"Gr_db":20,"f":"5 GHz"})", "NEEDS_INPUT", "d"},
        {"RL = Z0 = 50 ohm: reflection coefficient?", "reflection_coefficient", R"({"RL":"50 ohm","Z0":"50 ohm"})", "SOLVED", ""},
        {"x = h = [1, 2, 1]: linear convolution?", "linear_convolution", R"({"x":[1,2,1],"h":[1,2,1]})", "SOLVED", ""},
        {"circular convolution of x = h = [1, 0, 1, 0]", "circular_convolution", R"({"x":[1,0,1,0],"h":[1,0,1,0]})", "SOLVED", ""},
        // One stage's figures said of a counted run of alike stages are every stage's; uncounted, one stage.
        {"Two identical stages, each NF 3 dB and gain 10 dB. Cascade noise figure?", "noise_figure_cascade", R"({"nf_db":[3,3],"gain_db":[10,10]})", "SOLVED", ""},
        {"Three identical amplifiers in cascade, each with 2 dB noise figure and 12 dB gain: total NF?", "noise_figure_cascade", R"({"nf_db":[2,2,2],"gain_db":[12,12,12]})", "SOLVED", ""},
        {"A 3-stage chain of identical amplifiers, NF 2 dB and gain 10 dB each. System noise figure?", "noise_figure_cascade", R"({"nf_db":[2,2,2],"gain_db":[10,10,10]})", "SOLVED", ""},
        {"Two stages: NF 3 dB and gain 10 dB. Cascade NF?", "noise_figure_cascade", "{}", "NEEDS_INPUT", "nf_db,gain_db"},
        {"20 dB as an amplitude ratio", "db_to_amplitude_ratio", R"({"dB":20})", "SOLVED", ""},
        {"total power of 0, 3 and 6 dBm signals", "dbm_power_sum", R"({"levels":[0,3,6]})", "SOLVED", ""},
        {"SNR in dB for a signal power of 2 mW and noise power of 1 uW", "snr_from_powers", R"({"Ps":"2 mW","Pn":"1 uW"})", "SOLVED", ""},
        {"THD of harmonics [1, 0.1, 0.05]", "thd", R"({"V":[1,0.1,0.05]})", "SOLVED", ""},
        {"What is the amplitude of harmonic 3 of a square wave of amplitude 2?", "fourier_series_harmonic", R"({"waveform":"square","A":2,"n":3})", "SOLVED", ""},
        {"Fourier transform of a rectangular pulse with amplitude 1 and width 1 ms at 500 Hz", "rect_pulse_spectrum", R"({"A":1,"tau":"1 ms","f":"500 Hz"})", "SOLVED", ""},
        {"envelope of [1, 0, -1, 0]", "analytic_envelope", R"({"x":[1,0,-1,0]})", "SOLVED", ""},
        {"DC gain of a filter with b = [1, 1] and a = [1, -0.5]", "dc_gain", R"({"b":[1,1],"a":[1,-0.5]})", "SOLVED", ""},
        {"FIR filter output for coefficients b = [0.5, 0.5] and input x = [1, 2, 3]", "fir_filter_output", R"({"b":[0.5,0.5],"x":[1,2,3]})", "SOLVED", ""},
        {"moving average of [1, 2, 3, 4, 5] with a window of 3 points", "moving_average", R"({"x":[1,2,3,4,5],"M":3})", "SOLVED", ""},
        {"group delay of b = [1, 2, 1] at 1 kHz with fs = 8 kHz", "group_delay", R"({"b":[1,2,1],"f":"1 kHz","fs":"8 kHz"})", "SOLVED", ""},
        {"impulse response of b = [1], a = [1, -0.9], n = 5", "impulse_response", R"({"b":[1],"a":[1,-0.9],"n":5})", "SOLVED", ""},
        {"magnitude response of b = [1, 1] at 1 kHz for fs = 8 kHz", "frequency_response", R"({"b":[1,1],"f":"1 kHz","fs":"8 kHz"})", "SOLVED", ""},
        {"IIR filter output with b = [1], a = [1, -0.5] and x = [1, 0, 0]", "iir_filter_output", R"({"b":[1],"a":[1,-0.5],"x":[1,0,0]})", "SOLVED", ""},
        {"frequency of bin 10 of a 1024-point DFT at 48 kHz", "bin_frequency", R"({"k":10,"fs":"48 kHz","N":1024})", "SOLVED", ""},
        {"What is the frequency resolution of a 512 point FFT at fs = 8 kHz?", "frequency_resolution", R"({"fs":"8 kHz","N":512})", "SOLVED", ""},
        {"What is the frequency resolution of a 4096-point FFT taken at 51.2 kilosamples per second?", "frequency_resolution", R"({"fs":"51.2 kHz","N":4096})", "SOLVED", ""},
        {"frequency of bin 100 of a 2048-point DFT when the ADC delivers 2 megasamples per second", "bin_frequency", R"({"k":100,"fs":"2 MHz","N":2048})", "SOLVED", ""},
        {"FFT of [1, 0, 0, 0]", "dft_spectrum", R"({"x":[1,0,0,0]})", "SOLVED", ""},
        {"BER of BPSK at Eb/No = 8 dB", "bpsk_ber", R"({"ebn0_db":8})", "SOLVED", ""},
        {"what's the bit error rate for BPSK with 10 dB Eb/N0", "bpsk_ber", R"({"ebn0_db":10})", "SOLVED", ""},
        {"symbol error rate of 16-QAM at 12 dB Eb/N0", "mqam_symbol_error", R"({"M":"16","ebn0_db":12})", "SOLVED", ""},
        {"SER for 8-PSK at Eb/N0 of 10 dB", "mpsk_symbol_error", R"({"M":"8","ebn0_db":10})", "SOLVED", ""},
        {"SER of 8-ary PSK at Eb/N0 of 11 dB", "mpsk_symbol_error", R"({"M":"8","ebn0_db":11})", "SOLVED", ""},
        {"symbol error rate of a 64-point QAM constellation at Eb/N0 = 15 dB", "mqam_symbol_error", R"({"M":"64","ebn0_db":15})", "SOLVED", ""},
        {"symbol error probability for 4-level QAM with Eb/N0 = 9 dB", "mqam_symbol_error", R"({"M":"4","ebn0_db":9})", "SOLVED", ""},
        {"QPSK bit error rate at 6 dB Eb/No", "qpsk_error_rates", R"({"ebn0_db":6})", "SOLVED", ""},
        {"DPSK bit error rate at Eb/N0 = 9 dB", "noncoherent_ber", R"({"ebn0_db":9})", "SOLVED", ""},
        {"notch filter at 50 Hz with Q = 30 and a sampling rate of 1 kHz", "notch_filter_design", R"({"f0":"50 Hz","Q":30,"fs":"1 kHz"})", "SOLVED", ""},
        {"attenuation of an order 3 Butterworth with cutoff 1 kHz at 2 kHz", "butterworth_magnitude", R"({"N":3,"fc":"1 kHz","f":"2 kHz"})", "SOLVED", ""},
        {"minimum order of an analog Butterworth filter with passband edge 1 kHz, stopband edge 3 kHz, Rp = 1 dB and As = 40 dB", "butterworth_order_analog", R"({"fp":"1 kHz","fstop":"3 kHz","Rp":1,"As":40})", "SOLVED", ""},
        {"convolve [1, 2, 3] with [1, 1]", "linear_convolution", R"({"h":[1,1],"x":[1,2,3]})", "SOLVED", ""},
        {"circular convolution of x = [1, 2, 3, 4] and h = [1, 0, 0, 1]", "circular_convolution", R"({"x":[1,2,3,4],"h":[1,0,0,1]})", "SOLVED", ""},
        {"cross-correlation of x = [1, 2, 3] and y = [3, 2, 1]", "cross_correlation", R"({"x":[1,2,3],"y":[3,2,1]})", "SOLVED", ""},
        {"reflection coefficient of a 100 ohm load on a 50 ohm line", "reflection_coefficient", R"({"RL":"100 ohm","Z0":"50 ohm"})", "SOLVED", ""},
        {"return loss for vswr 1.8", "reflection_from_vswr", R"({"vswr":1.8})", "SOLVED", ""},
        {"VSWR for a reflection coefficient of 0.2", "vswr_from_reflection", R"({"gamma":0.2})", "SOLVED", ""},
        {"quarter-wave transformer to match a 100 ohm load to a 50 ohm line", "quarter_wave_transformer", R"({"RL":"100 ohm","Z0":"50 ohm"})", "SOLVED", ""},
        {"gain of a 3 m dish at 10 GHz with 55% efficiency", "dish_antenna_gain", R"({"D":"3 m","f":"10 GHz","eta":0.55})", "SOLVED", ""},
        {"free space path loss at 2.4 GHz over 100 m", "free_space_path_loss", R"({"d":"100 m","f":"2.4 GHz"})", "SOLVED", ""},
        {"free space path loss over a 12 mile link at 1.8 GHz", "free_space_path_loss", R"({"d":"12 mi","f":"1.8 GHz"})", "SOLVED", ""},
        {"free-space loss at 900 MHz across half a mile", "free_space_path_loss", R"({"d":"0.5 mi","f":"900 MHz"})", "SOLVED", ""},
        {"free space path loss over a 3km-long hop at 5.8 GHz", "free_space_path_loss", R"({"d":"3 km","f":"5.8 GHz"})", "SOLVED", ""},
        {"A 20kHz-wide baseband signal is sampled. What is its Nyquist rate?", "nyquist_rate", R"({"fmax":"20 kHz"})", "SOLVED", ""},
        {"maximum range of a radar with Pt = 1 kW and G = 30 dB at 10 GHz", "radar_max_range", R"({"Pt":"1 kW","G_db":30,"f":"10 GHz"})", "NEEDS_INPUT", "sigma,Pmin"},
        {"Shannon capacity of a 3 kHz channel with 30 dB SNR", "shannon_capacity", R"({"B":"3 kHz","snr_db":30})", "SOLVED", ""},
        {"channel capacity for B = 1 MHz and SNR = 20 dB", "shannon_capacity", R"({"B":"1 MHz","snr_db":20})", "SOLVED", ""},
        {"Haar wavelet transform of [1, 2, 3, 4]", "haar_dwt", R"({"x":[1,2,3,4]})", "SOLVED", ""},
        {"inverse Haar transform with cA = [1, 2] and cD = [0, 1]", "haar_idwt", R"({"cA":[1,2],"cD":[0,1]})", "SOLVED", ""},
        {"coefficients of an 8-point Hann window", "window_coefficients", R"({"window":"hann","N":8})", "SOLVED", ""},
        {"main lobe width of a Hamming window with N = 64", "window_mainlobe_width", R"({"window":"hamming","N":64})", "SOLVED", ""},
        {"periodogram of [1, 0, -1, 0] at fs = 4 Hz", "periodogram", R"({"x":[1,0,-1,0],"fs":"4 Hz"})", "SOLVED", ""},
        {"poles of a filter with b = [1] and a = [1, -0.5]", "poles_zeros", R"({"b":[1],"a":[1,-0.5]})", "SOLVED", ""},
        {"poles of the second-order all-pole system with a1 = -1.5 and a2 = 0.9", "second_order_poles", R"({"a1":-1.5,"a2":0.9})", "SOLVED", ""},
        {"integrate x^2", "", R"({})", "OUT_OF_SCOPE", ""},
        {"what is the capital of France", "", R"({})", "UNRECOGNIZED_FORMAT", ""},
        {"how tall is Mount Everest", "", R"({})", "UNRECOGNIZED_FORMAT", ""},
        {"give me the rms of a sine with a 5 V peak", "sine_rms", R"({"Vp":"5 V"})", "SOLVED", ""},
        {"how much power is 20 dBm", "dbm_to_watts", R"({"dBm":20})", "SOLVED", ""},
        {"convert 100 mW to dBm", "watts_to_dbm", R"({"P":"100 mW"})", "SOLVED", ""},
        {"express 0 dBm in watts", "dbm_to_watts", R"({"dBm":0})", "SOLVED", ""},
        {"what's 6 dB as a power ratio", "db_to_power_ratio", R"({"dB":6})", "SOLVED", ""},
        {"Carson bandwidth with 5 kHz deviation and 3 kHz modulating frequency", "fm_spectrum", R"({"df":"5 kHz","fm":"3 kHz"})", "SOLVED", ""},
        {"reflection coefficient for a 75 ohms load on a 50 ohms line", "reflection_coefficient", R"({"RL":"75 ohm","Z0":"50 ohm"})", "SOLVED", ""},
        {"channel capacity of a 4 kHz channel at 20 dB SNR", "shannon_capacity", R"({"B":"4 kHz","snr_db":20})", "SOLVED", ""},
        {"BER for BPSK at an Eb/N0 of 6 dB", "bpsk_ber", R"({"ebn0_db":6})", "SOLVED", ""},
        {"free-space path loss over 10 km at 1 GHz", "free_space_path_loss", R"({"d":"10 km","f":"1 GHz"})", "SOLVED", ""},
        {"wavelength and path loss at 5 GHz over 50 m", "free_space_path_loss", R"({"d":"50 m","f":"5 GHz"})", "SOLVED", ""},
        {"DC gain for b = [0.2, 0.2] and a = [1, -0.6]", "dc_gain", R"({"b":[0.2,0.2],"a":[1,-0.6]})", "SOLVED", ""},
        {"input impedance of a line with Z0 = 50 ohm, RL = 100 ohm and length 0.25 wavelengths", "input_impedance", R"({"RL":"100 ohm","Z0":"50 ohm","length":0.25})", "SOLVED", ""},
        {"VSWR of 2 gives what return loss", "reflection_from_vswr", R"({"vswr":2})", "SOLVED", ""},
        {"Haar transform of [2, 4, 6, 8]", "haar_dwt", R"({"x":[2,4,6,8]})", "SOLVED", ""},
        {"SQNR for 10 bits", "quantization_snr", R"({"bits":10})", "SOLVED", ""},
        {"frequency of a signal with period 20 us", "frequency_from_period", R"({"T":"20 us"})", "SOLVED", ""},
        {"linear convolution of [1, 1, 1] and [1, 2]", "linear_convolution", R"({"x":[1,1,1],"h":[1,2]})", "SOLVED", ""},
        {"periodogram of x = [0, 1, 0, -1] with fs = 8 Hz", "periodogram", R"({"x":[0,1,0,-1],"fs":"8 Hz"})", "SOLVED", ""},
        {"What is the capital of France?", "", R"({})", "UNRECOGNIZED_FORMAT", ""},
        {"integrate x^2 dx", "", R"({})", "OUT_OF_SCOPE", ""},
        {"noise figure of cascaded stages with nf_db = [1, 3] and gain_db = [20, 10]", "noise_figure_cascade", R"({"nf_db":[1,3],"gain_db":[20,10]})", "SOLVED", ""},
        {"gain of a 2 m dish at 12 GHz, efficiency 60%", "dish_antenna_gain", R"({"D":"2 m","f":"12 GHz","eta":0.6})", "SOLVED", ""},
        {"received power for Pt = 10 W, Gt_db = 10, Gr_db = 10, f = 2.4 GHz, d = 1 km", "friis_received_power", R"({"Pt":"10 W","Gt_db":10,"Gr_db":10,"f":"2.4 GHz","d":"1 km"})", "SOLVED", ""},
        {"radar received power with Pt = 1 kW, G_db = 30, f = 10 GHz, sigma = 1 m^2 and R = 10 km", "radar_received_power", R"({"Pt":"1 kW","G_db":30,"f":"10 GHz","sigma":"1 m^2","R":"10 km"})", "SOLVED", ""},
        {"what's the Nyqist rate for a 4 kHz signal", "nyquist_rate", R"({"fmax":"4 kHz"})", "SOLVED", ""},
        {"bit error rate of QPSK", "qpsk_error_rates", R"({})", "NEEDS_INPUT", "ebn0_db"},
        {"Shannon capacity with 25 dB SNR", "shannon_capacity", R"({"snr_db":25})", "NEEDS_INPUT", "B"},
        {"characteristic impedance of a coaxial line with D = 5 mm and d = 1.5 mm", "coax_impedance", R"({"D":"5 mm","d":"1.5 mm"})", "SOLVED", ""},
        {"rms of a sine with 10V peak", "sine_rms", R"({"Vp":"10 V"})", "SOLVED", ""},
        {"period of a 50Hz signal", "period_from_frequency", R"({"f":"50 Hz"})", "SOLVED", ""},
        {"10 KHZ tone: what is its period?", "period_from_frequency", R"({"f":"10 kHz"})", "SOLVED", ""},
        // Engineering notation: bare SI prefixes, bit rates, percent in words, N-point, ordinals, ranges,
        // a swing, ratios written a:b, complex impedances, lists written with spaces or with units.
        {"frequency resolution of a 4096-point FFT at fs = 96k", "frequency_resolution", R"({"fs":"96 kHz","N":4096})", "SOLVED", ""},
        {"nyquist rate for audio up to 20k", "nyquist_rate", R"({"fmax":"20 kHz"})", "SOLVED", ""},
        {"period of a 1.5M signal", "period_from_frequency", R"({"f":"1.5 MHz"})", "SOLVED", ""},
        {"minimum SNR in dB to carry 10 Mbps over a 2 MHz channel", "shannon_min_snr", R"({"C":1e+07,"B":"2 MHz"})", "SOLVED", ""},
        {"minimum snr for 100kbps in a 50 kHz channel", "shannon_min_snr", R"({"C":1e+05,"B":"50 kHz"})", "SOLVED", ""},
        {"total power of an AM signal with a 50 W carrier and 60 percent modulation", "am_power", R"({"Pc":"50 W","m":0.6})", "SOLVED", ""},
        {"gain of a 3 m dish at 10 GHz with 55 percent efficiency", "dish_antenna_gain", R"({"D":"3 m","f":"10 GHz","eta":0.55})", "SOLVED", ""},
        {"coefficients of a 6-pt Hamming window", "window_coefficients", R"({"window":"hamming","N":6})", "SOLVED", ""},
        {"magnitude of a 4th order Butterworth with cutoff 1 kHz at 2 kHz", "butterworth_magnitude", R"({"N":4,"fc":"1 kHz","f":"2 kHz"})", "SOLVED", ""},
        {"2nd-order Butterworth low-pass, fc = 10 kHz: magnitude at 20 kHz?", "butterworth_magnitude", R"({"N":2,"fc":"10 kHz","f":"20 kHz"})", "SOLVED", ""},
        {"The envelope of an AM signal varies between 40 mV and 160 mV. What is the modulation index?", "am_modulation_index", R"({"Vmax":"160 mV","Vmin":"40 mV"})", "SOLVED", ""},
        {"An AM envelope goes from 2 V to 10 V. Find the modulation index.", "am_modulation_index", R"({"Vmax":"10 V","Vmin":"2 V"})", "SOLVED", ""},
        {"An AM envelope swings between half a volt and 3 V. Find the modulation index.", "am_modulation_index", R"({"Vmax":"3 V","Vmin":"0.5 V"})", "SOLVED", ""},
        {"Friis: the transmitter puts out half a watt, 6 dBi antennas at both ends, 2.4 GHz, 4 km. Received power in dBm?", "friis_received_power", R"({"Pt":"0.5 W","Gt_db":6,"Gr_db":6,"f":"2.4 GHz","d":"4 km"})", "SOLVED", ""},
        {"A sinusoid swings ±12 V. What is its RMS value?", "sine_rms", R"({"Vp":"12 V"})", "SOLVED", ""},
        {"What is a 2:1 power ratio in dB?", "power_ratio_to_db", R"({"ratio":2.0})", "SOLVED", ""},
        {"Reflection coefficient magnitude of a 30+j40 ohm load on a 50 ohm line?", "reflection_coefficient", R"({"RL":"30 ohm","Z0":"50 ohm","XL":"40 ohm"})", "SOLVED", ""},
        {"VSWR of a 25 - j10 ohm load on a 50 ohm line", "reflection_coefficient", R"({"RL":"25 ohm","Z0":"50 ohm","XL":"-10 ohm"})", "SOLVED", ""},
        {"haar idwt cA [5 5 5 5] cD [1 -1 1 -1]", "haar_idwt", R"({"cA":[5,5,5,5],"cD":[1,-1,1,-1]})", "SOLVED", ""},
        {"haar idwt cD [1, -1] cA [3, 3]", "haar_idwt", R"({"cA":[3,3],"cD":[1,-1]})", "SOLVED", ""},
        {"What is a 3:2 power ratio in dB?", "power_ratio_to_db", R"({"ratio":1.5})", "SOLVED", ""},
        {"What is a 4:1 voltage ratio in dB?", "amplitude_ratio_to_db", R"({"ratio":4.0})", "SOLVED", ""},
        {"combined power of -95 dBm, -98 dBm, -101 dBm and -92 dBm signals", "dbm_power_sum", R"({"levels":[-95,-98,-101,-92]})", "SOLVED", ""},
        {"IIR output for x = 1, 2, 3 with feedforward coefficients 1, 1 and feedback coefficients 1, -0.9", "iir_filter_output", R"({"b":[1,1],"a":[1,-0.9],"x":[1,2,3]})", "SOLVED", ""},
        // Words that tell no other reading apart are no doubt; the unit of the answer is no asked symbol.
        {"what's the period of a 50 Hz sine", "period_from_frequency", R"({"f":"50 Hz"})", "SOLVED", ""},
        {"Doppler shift for a target closing at 30 m/s with a 10 GHz radar", "radar_doppler", R"({"v":"30 m/s","f":"10 GHz"})", "SOLVED", ""},
        {"the combined power of three signals at -10, -12 and -15 dBm", "dbm_power_sum", R"({"levels":[-10,-12,-15]})", "SOLVED", ""},
        // Noise levels added, where the noise is what is totalled.
        {"Three noise contributions of -100 dBm, -97 dBm and -103 dBm add up. What is the total noise power in dBm?", "dbm_power_sum", R"({"levels":[-100,-97,-103]})", "SOLVED", ""},
        {"return loss for vswr of 1.5", "reflection_from_vswr", R"({"vswr":1.5})", "SOLVED", ""},
        {"convert a power ratio of 250 into dB", "power_ratio_to_db", R"({"ratio":250})", "SOLVED", ""},
        // Typos of the pack's words are read; ordinary words are never turned into the pack's.
        {"Find the envlope of x = [1, 0, -1, 0]", "analytic_envelope", R"({"x":[1,0,-1,0]})", "SOLVED", ""},
        {"qpsk symbol eror rate at 8 dB eb/n0", "qpsk_error_rates", R"({"ebn0_db":8})", "SOLVED", ""},
        {"What is the frequency of a photon with an energy of 2 eV?", "", R"({})", "OUT_OF_SCOPE", ""},
        {"My savings grew 3x in 5 years: yearly growth?", "", R"({})", "OUT_OF_SCOPE", ""},
        // A level in dB is never a plain ratio; bars are a magnitude; ordinals and counted words are values.
        {"7 dB to a power ratio", "db_to_power_ratio", R"({"dB":7})", "SOLVED", ""},
        {"|H| of a 3rd order Butterworth with cutoff 2 kHz at 4 kHz", "butterworth_magnitude", R"({"N":3,"fc":"2 kHz","f":"4 kHz"})", "SOLVED", ""},
        {"amplitude of the fifth harmonic of a square wave with peak 1", "fourier_series_harmonic", R"({"waveform":"square","A":1,"n":5})", "SOLVED", ""},
        {"bin three of the DFT of [1, 0, 0, 0]", "dft_bin", R"({"x":[1,0,0,0],"k":3})", "SOLVED", ""},
        {"|X[k]| of [1, 2, 3, 4]", "dft_spectrum", R"({"x":[1,2,3,4]})", "AMBIGUOUS", ""},
        // A symbol before a number names it; a participle names the input of its verb; a request is no
        // yes/no question.
        {"order 2 fc 300 Hz fs 8 kHz lowpass butterworth design", "butterworth_design", R"({"N":2,"fc":"300 Hz","fs":"8 kHz","btype":"lowpass"})", "SOLVED", ""},
        {"A 3 kHz tone is sampled at 8 kHz. What is the apparent frequency?", "alias_frequency", R"({"f":"3 kHz","fs":"8 kHz"})", "SOLVED", ""},
        {"can you work out the group delay of b = [1, 1] at 100 Hz, fs 1 kHz?", "group_delay", R"({"b":[1,1],"f":"100 Hz","fs":"1 kHz"})", "SOLVED", ""},
        {"What is the input resistance of a 0.2 wavelength long 75 ohm line terminated in 50 ohm?", "input_impedance", R"({"RL":"50 ohm","Z0":"75 ohm","length":0.2})", "SOLVED", ""},
        // Words in the order of an input's meaning; levels and the frequencies they are given at; one list
        // by its words; the words after a value stop at the next one's symbol.
        {"coax with an inner conductor diameter of 1 mm and an outer conductor inner diameter of 3.5 mm, impedance?", "coax_impedance", R"({"D":"3.5 mm","d":"1 mm"})", "SOLVED", ""},
        {"min order analog butterworth, at most 2 dB ripple up to 3 kHz and at least 50 dB attenuation at 9 kHz", "butterworth_order_analog", R"({"fp":"3 kHz","fstop":"9 kHz","Rp":2,"As":50})", "SOLVED", ""},
        {"whats the dc gain if the denominator is [1, -0.5]?", "dc_gain", R"({"a":[1,-0.5]})", "NEEDS_INPUT", "b"},
        {"group delay of [1 2 1] at 1 kHz with fs 8 kHz", "group_delay", R"({"b":[1,2,1],"f":"1 kHz","fs":"8 kHz"})", "SOLVED", ""},
        // What something is matched to is the value after "to"; a count of samples is a length.
        {"What is the transformer impedance to match a 100 ohm load to 50 ohm?", "quarter_wave_transformer", R"({"RL":"100 ohm","Z0":"50 ohm"})", "SOLVED", ""},
        {"coefficients of a 6 sample blackman window", "window_coefficients", R"({"window":"blackman","N":6})", "SOLVED", ""},
        // A value placed by its unit and the noun it describes: the noun after a value is its own, a
        // dBm or dBW level is a power in watts, an adjective or a verb of the input's noun names it.
        {"Noise floor -90 dBm, signal power 1 uW: SNR in dB?", "snr_from_powers", R"({"Ps":"1 uW","Pn":"1e-12 W"})", "SOLVED", ""},
        {"What is the VSWR of a 150 ohm load in a 75 ohm system?", "reflection_coefficient", R"({"RL":"150 ohm","Z0":"75 ohm"})", "SOLVED", ""},
        {"A 50 ohm line is terminated with a 10 ohm resistor. Reflection coefficient?", "reflection_coefficient", R"({"RL":"10 ohm","Z0":"50 ohm"})", "SOLVED", ""},
        {"Gain of a dish 3 m across at 12 GHz, 55% efficient?", "dish_antenna_gain", R"({"D":"3 m","f":"12 GHz","eta":0.55})", "SOLVED", ""},
        {"500 W AM carrier modulated 40%: total power?", "am_power", R"({"Pc":"500 W","m":0.4})", "SOLVED", ""},
        {"FM: 5 kHz deviation, 2.5 kHz modulating tone. Carson bandwidth?", "fm_spectrum", R"({"df":"5 kHz","fm":"2.5 kHz"})", "SOLVED", ""},
        {"AM envelope goes from 2 V at its troughs up to 8 V at its peaks; modulation index?", "am_modulation_index", R"({"Vmax":"8 V","Vmin":"2 V"})", "SOLVED", ""},
        {"Return loss when the SWR reads 1.5:1?", "reflection_from_vswr", R"({"vswr":1.5})", "SOLVED", ""},
        {"Radar transmitting 60 dBm at 10 GHz, 30 dBi antenna, 1 m² target at 5 km: echo power?", "radar_received_power", R"({"Pt":"1000 W","G_db":30,"f":"10 GHz","sigma":"1 m²","R":"5 km"})", "SOLVED", ""},
        // A level named by an engineer's word for its input: a receiver's sensitivity or MDS, what comes out
        // of the transmitter, "sig", a carrier beside a noise; a piece of a hyphenated word names it too.
        {"Receiver sensitivity is -95 dBm, Pt 1 MW, gain 35 dBi, 3 GHz, RCS 2 m^2. How far can the radar see?", "radar_max_range", R"({"Pt":"1 MW","G_db":35,"f":"3 GHz","sigma":"2 m^2","Pmin":"3.162277660168379e-13 W"})", "SOLVED", ""},
        {"A 60 dBW peak-power radar at 1.5 GHz with a 35 dBi antenna; target 2 m^2, MDS 1e-14 W. How far?", "radar_max_range", R"({"Pt":"1000000 W","G_db":35,"f":"1.5 GHz","sigma":"2 m^2","Pmin":"1e-14 W"})", "SOLVED", ""},
        // One end of an envelope said by its own verb is placed alone; a voltage the words tie to no end is not.
        {"The envelope dips to 1 V. Modulation index?", "am_modulation_index", R"({"Vmin":"1 V"})", "NEEDS_INPUT", "Vmax"},
        {"The envelope drops to 2 V and peaks at 6 V. What is m?", "am_modulation_index", R"({"Vmax":"6 V","Vmin":"2 V"})", "SOLVED", ""},
        {"The envelope is 4 V. What is m?", "am_modulation_index", R"({})", "NEEDS_INPUT", "Vmax,Vmin"},
        // What a radar needs to get is its minimum detectable power, with or without the power it sends.
        {"How far can a 100 kW, 35 dBi, 5 GHz radar detect a 2 m^2 target if it needs 1e-12 W?", "radar_max_range", R"({"Pt":"100 kW","G_db":35,"f":"5 GHz","sigma":"2 m^2","Pmin":"1e-12 W"})", "SOLVED", ""},
        {"How far can a 35 dBi, 5 GHz radar detect a 2 m^2 target if its receiver requires 1e-12 W?", "radar_max_range", R"({"G_db":35,"f":"5 GHz","sigma":"2 m^2","Pmin":"1e-12 W"})", "NEEDS_INPUT", "Pt"},
        {"Tx at 20 dBm, 3 dBi antennas on both ends, 2.4 GHz, 100 m apart. Rx power?", "friis_received_power", R"({"Pt":"0.1 W","Gt_db":3,"Gr_db":3,"f":"2.4 GHz","d":"100 m"})", "SOLVED", ""},
        {"PA output 37 dBm into a 15 dBi dish, far end 15 dBi, 10 GHz, 20 km. What power reaches the receiver in dBm?", "friis_received_power", R"({"Pt":"5.011872336272722 W","Gt_db":15,"Gr_db":15,"f":"10 GHz","d":"20 km"})", "SOLVED", ""},
        {"sig = 0 dBm, noise = 1 uW. SNR in dB?", "snr_from_powers", R"({"Ps":"0.001 W","Pn":"1 uW"})", "SOLVED", ""},
        {"carrier at -50 dBm, noise floor -95 dBm. SNR?", "snr_from_powers", R"({"Ps":"1e-08 W","Pn":"3.162277660168379e-13 W"})", "SOLVED", ""},
        {"RSSI -60 dBm, noise floor -95 dBm. What's the SNR?", "snr_from_powers", R"({"Ps":"1e-09 W","Pn":"3.162277660168379e-13 W"})", "SOLVED", ""},
        {"Pout = 30 dBm, Gt = 10 dBi, Gr = 10 dBi, f = 900 MHz, d = 2 km. Pr?", "friis_received_power", R"({"Pt":"1 W","Gt_db":10,"Gr_db":10,"f":"900 MHz","d":"2 km"})", "SOLVED", ""},
        // An electrical length in degrees where the asked words name what the capability computes.
        {"A 50 ohm line, 90 electrical degrees long, terminated in 100 ohm. Input impedance?", "input_impedance", R"({"RL":"100 ohm","Z0":"50 ohm","length":0.25})", "SOLVED", ""},
        {"Line of 100 ohm characteristic impedance, electrical length 180 degrees, load 30 ohm. What is Zin?", "input_impedance", R"({"RL":"30 ohm","Z0":"100 ohm","length":0.5})", "SOLVED", ""},
        {"How much mismatch loss is there when a 75 Ω feed line drives a 300 Ω antenna?", "reflection_coefficient", R"({"RL":"300 Ω","Z0":"75 Ω"})", "SOLVED", ""},
        {"3rd order Butterworth, corner at 1.5k: how many dB down at 6k?", "butterworth_magnitude", R"({"N":3,"fc":"1.5 kHz","f":"6 kHz"})", "SOLVED", ""},
        // A sampling period gives the sampling rate; a line length in wavelengths as a fraction or in
        // electrical degrees.
        {"What is the alias of a 3 kHz sine with a sampling period of 250 us?", "alias_frequency", R"({"f":"3 kHz","fs":"4000 Hz"})", "SOLVED", ""},
        {"A 9 kHz tone is sampled every 50 µs. Apparent frequency?", "alias_frequency", R"({"f":"9 kHz","fs":"20000 Hz"})", "SOLVED", ""},
        // An input said through the quantity it is worked out from: a sample interval named after its value,
        // a wavelength, levels a power of two, a frequency in rad/sample or as a share of the sample rate, a
        // record or window whole samples long, a reflection coefficient in dB or as a power ratio.
        {"256-pt FFT, ADC clocked with a 62.5 us sample interval: centre frequency of bin 20?", "bin_frequency", R"({"k":20,"fs":"16000 Hz","N":256})", "SOLVED", ""},
        {"path loss over 5 km for a 6 cm wavelength signal?", "free_space_path_loss", R"({"d":"5 km","f":"4996540966.66667 Hz"})", "SOLVED", ""},
        {"Tx 1 W, both antennas 10 dBi, 15 cm wavelength, 3 km apart. received power in dBm?", "friis_received_power", R"({"Pt":"1 W","Gt_db":10,"Gr_db":10,"f":"1998616386.66667 Hz","d":"3 km"})", "SOLVED", ""},
        {"ideal SQNR of a quantizer with 1024 levels", "quantization_snr", R"({"bits":10})", "SOLVED", ""},
        // An analog cutoff said as the resistor and capacitor that set it, where it is all the reading lacks;
        // the pair alone asks no filter.
        {"Our anti-alias RC (2.2 kΩ, 47 nF) is going digital at 8 kHz with the bilinear map. Coefficients?", "bilinear_rc_lowpass", R"({"fc":"1539.21608406088 Hz","fs":"8 kHz"})", "SOLVED", ""},
        {"Digital version of an RC low-pass (R 1 kohm, C 1 uF) sampled at 10 kHz, bilinear: b1?", "bilinear_rc_lowpass", R"({"fc":"159.154943091895 Hz","fs":"10 kHz"})", "SOLVED", ""},
        {"What's the RC time constant of 10 kΩ and 100 nF?", "", R"({})", "OUT_OF_SCOPE", ""},
        // A signal's period gives its frequency beside a sampling rate or a cutoff; a period of a wave no
        // capability takes, or one asked back as a frequency, is not moved onto another input.
        {"A tone with a 0.25 ms period is sampled at 3 kHz. Alias frequency?", "alias_frequency", R"({"f":"4000 Hz","fs":"3 kHz"})", "SOLVED", ""},
        {"Butterworth order 2, cutoff 1 kHz; gain at a tone whose period is 0.5 ms?", "butterworth_magnitude", R"({"N":2,"fc":"1 kHz","f":"2000 Hz"})", "SOLVED", ""},
        {"What is the frequency of a signal with a 2 ms period?", "frequency_from_period", R"({"T":"2 ms"})", "SOLVED", ""},
        {"Ocean swell with a period of 8 s. wavelength in deep water?", "", R"({})", "OUT_OF_SCOPE", ""},
        // Where a tone shows up in sampled data is its alias, not the frequency its period gives; where the
        // words do not tell the two apart, both are offered.
        {"A DAQ sampling at 2000 S/s picks up a hum whose period is 0.4 ms. At what frequency will it appear in the captured samples?", "alias_frequency", R"({"f":"2500 Hz","fs":"2000 Hz"})", "SOLVED", ""},
        {"Scope shows a 2.5 ms period on the vibration signal and the data logger runs at 250 samples per second. At what frequency does it show up in the recorded data?", "frequency_from_period", R"({"T":"2.5 ms"})", "AMBIGUOUS", ""},
        {"SQNR for a 16-level uniform quantizer with a full-scale sine?", "quantization_snr", R"({"bits":4})", "SOLVED", ""},
        {"frequency response of b = [1, 1] at ω = π/3 rad/sample with fs = 6 kHz", "frequency_response", R"({"b":[1,1],"f":"1000 Hz","fs":"6 kHz"})", "SOLVED", ""},
        {"magnitude of b=[1, -1] at omega = 0.5π rad/sample, fs 10 kHz", "frequency_response", R"({"b":[1,-1],"f":"2500 Hz","fs":"10 kHz"})", "SOLVED", ""},
        {"group delay of b = [1, 2, 1] at ω = π/2 rad/sample, fs = 4 kHz", "group_delay", R"({"b":[1,2,1],"f":"1000 Hz","fs":"4 kHz"})", "SOLVED", ""},
        {"gain of b = [1, 1] at the Nyquist frequency, fs = 16 kHz", "frequency_response", R"({"b":[1,1],"f":"8000 Hz","fs":"16 kHz"})", "SOLVED", ""},
        {"response of b = [0.25, 0.5, 0.25] at fs/4 with fs = 8 kHz?", "frequency_response", R"({"b":[0.25,0.5,0.25],"f":"2000 Hz","fs":"8 kHz"})", "SOLVED", ""},
        {"b = [1, -0.5], fs = 10 kHz: gain at half the Nyquist frequency?", "frequency_response", R"({"b":[1,-0.5],"f":"2500 Hz","fs":"10 kHz"})", "SOLVED", ""},
        {"2nd-order Butterworth digital lowpass with cutoff at a quarter of the Nyquist frequency, fs = 48 kHz", "butterworth_design", R"({"N":2,"fc":"6000 Hz","fs":"48 kHz","btype":"lowpass"})", "SOLVED", ""},
        {"a 2 s record sampled at 1 kHz goes into a single DFT: frequency resolution?", "frequency_resolution", R"({"fs":"1 kHz","N":2000})", "SOLVED", ""},
        {"moving average over a 4 ms window at fs = 1 kHz, x = [1, 2, 3, 4, 5, 6]", "moving_average", R"({"x":[1,2,3,4,5,6],"M":4})", "SOLVED", ""},
        {"main-lobe width in Hz of a 10 ms Hann window at fs = 8 kHz", "window_mainlobe_width", R"({"window":"hann","N":80,"fs":"8 kHz"})", "SOLVED", ""},
        // Half the sampling rate is the frequency the gain is asked at, not DC.
        {"What's the gain of b = [1, 0.5], a = [1, 0.2] at half the sampling rate, fs 8 kHz?", "frequency_response", R"({"b":[1,0.5],"f":"4000 Hz","fs":"8 kHz","a":[1,0.2]})", "SOLVED", ""},
        {"reflection coefficient of -10 dB, what VSWR?", "vswr_from_reflection", R"({"gamma":0.31622776601683794})", "SOLVED", ""},
        // Not exact, or not that quantity: levels no power of two, a span of no whole number of samples, a
        // record beside the count of points, a return loss (no VSWR in dB), a reflection coefficient above 0 dB.
        {"An ADC with 100 quantization levels: ideal SQNR?", "quantization_snr", R"({})", "NEEDS_INPUT", "bits"},
        {"moving average with a 2.5 ms window at fs = 1 kHz of x = [1, 2, 3, 4]", "moving_average", R"({"x":[1,2,3,4]})", "NEEDS_INPUT", "M"},
        {"frequency resolution of a 0.35 ms record sampled at 10 kHz?", "frequency_resolution", R"({"fs":"10 kHz"})", "NEEDS_INPUT", "N"},
        {"a 1024-point FFT of a 0.2 s record sampled at 8 kHz: frequency resolution?", "frequency_resolution", R"({"fs":"8 kHz","N":1024})", "NEEDS_INPUT", ""},
        {"VSWR for a return loss of 20 dB", "vswr_from_reflection", R"({})", "NEEDS_INPUT", "gamma"},
        {"reflection coefficient of 20 dB, VSWR?", "vswr_from_reflection", R"({})", "NEEDS_INPUT", "gamma"},
        {"Input impedance of a λ/4 section of 50 ohm line terminated in 100 ohm?", "input_impedance", R"({"RL":"100 ohm","Z0":"50 ohm","length":0.25})", "SOLVED", ""},
        {"Zin of a 75 ohm line, 3λ/8 long, with a 25 ohm load?", "input_impedance", R"({"RL":"25 ohm","Z0":"75 ohm","length":0.375})", "SOLVED", ""},
        {"A 50 ohm line 45 degrees electrical long ends in a 100 ohm load. Input resistance?", "input_impedance", R"({"RL":"100 ohm","Z0":"50 ohm","length":0.125})", "SOLVED", ""},
        {"Input impedance of a 5/8 wavelength long 300 ohm line loaded with 150 ohm?", "input_impedance", R"({"RL":"150 ohm","Z0":"300 ohm","length":0.625})", "SOLVED", ""},
        // The amplitudes a THD is taken of start with the fundamental.
        {"Fundamental 5 V, harmonics of 0.2, 0.1 and 0.05 V: THD in percent?", "thd", R"({"V":[5,0.2,0.1,0.05]})", "SOLVED", ""},
        {"THD with a fundamental of 1.5 V, 2nd harmonic 30 mV and 3rd harmonic 12 mV?", "thd", R"({"V":[1.5,0.03,0.012]})", "SOLVED", ""},
        // Harmonics by their ordinals in any order, one said to be absent, the fundamental's value before
        // the word, a reference all share, powers into one load (amplitudes as their square roots).
        {"THD if the 4th harmonic is 20 mV, the 2nd 50 mV, the 3rd harmonic 30 mV and the fundamental 3 V?", "thd", R"({"V":[3,0.05,0.03,0.02]})", "SOLVED", ""},
        {"Fundamental 4 V, 2nd harmonic 0.2 V, 3rd none, 4th 0.1 V: THD in percent?", "thd", R"({"V":[4,0.2,0,0.1]})", "SOLVED", ""},
        {"A 2.5 V fundamental with harmonics of 100 mV and 40 mV: THD?", "thd", R"({"V":[2.5,0.1,0.04]})", "SOLVED", ""},
        // Each harmonic's value before its ordinal, as the fundamental's before its word; a harmonic between
        // those said, or one with no unit, leaves the list unread.
        {"An amplifier output has a 10 V fundamental, a 0.3 V second harmonic, a 0.2 V third harmonic and a 0.1 V fourth harmonic. What is the THD?", "thd", R"({"V":[10,0.3,0.2,0.1]})", "SOLVED", ""},
        {"a 3 V fundamental with a 0.3 V second harmonic: THD?", "thd", R"({"V":[3,0.3]})", "SOLVED", ""},
        {"a 2 V fundamental and a 0.1 V third harmonic: THD?", "thd", R"({})", "NEEDS_INPUT", "V"},
        {"a 2 V fundamental, a 0.1 V second harmonic and 0.05 third harmonic: THD?", "thd", R"({})", "NEEDS_INPUT", "V"},
        {"The scope shows the fundamental at 5 Vrms and harmonics 2 to 4 at 0.25, 0.1 and 0.05 Vrms. THD?", "thd", R"({"V":[5,0.25,0.1,0.05]})", "SOLVED", ""},
        {"THD for a fundamental of 3 V rms with a 2nd harmonic of 90 mV rms", "thd", R"({"V":[3,0.09]})", "SOLVED", ""},
        {"Measured as powers, the fundamental is 4 W and the 2nd harmonic is 10 mW. THD?", "thd", R"({"V":[2,0.1]})", "SOLVED", ""},
        {"Fundamental 2 V peak, 2nd harmonic 0.1 V rms: THD?", "thd", R"({"V":[2,0.1]})", "NEEDS_INPUT", ""},
        {"Fundamental 2 V, harmonics 2 to 5 at 0.1, 0.05 and 0.02 V: THD?", "thd", R"({"V":[0.1,0.05,0.02]})", "NEEDS_INPUT", ""},
        // The fundamental by its short name or symbol; amplitudes at whole multiples of the lowest frequency,
        // a multiple not said having none; frequencies that are no multiples are no harmonics.
        {"THD? fund 2 V, H2 40 mV, H3 10 mV", "thd", R"({"V":[2,0.04,0.01]})", "SOLVED", ""},
        {"V1 = 3 V, V2 = 0.3 V, V3 = 0.1 V: THD in percent?", "thd", R"({"V":[3,0.3,0.1]})", "SOLVED", ""},
        {"The analyzer reads 4 V at 500 Hz, 80 mV at 1 kHz and 20 mV at 2 kHz. THD?", "thd", R"({"V":[4,0.08,0,0.02]})", "SOLVED", ""},
        {"Cascade: first stage NF 1.5 dB gain 12 dB, second stage NF 4 dB gain 20 dB, third stage NF 9 dB gain 15 dB. Total noise figure?", "noise_figure_cascade", R"({"nf_db":[1.5,4,9],"gain_db":[12,20,15]})", "SOLVED", ""},
        // A ratio said as a fraction of the input, or as a factor the signal is multiplied by.
        {"A divider hands 1/8 of the input power to each output. How many dB is that?", "power_ratio_to_db", R"({"ratio":0.125})", "SOLVED", ""},
        // A part in words after what a thing is or is brought to: the ratio, as "1/8 of" is.
        {"The output power is one-eighth of the input power. How many dB is that?", "power_ratio_to_db", R"({"ratio":0.125})", "SOLVED", ""},
        {"An attenuator reduces the power to one-hundredth of its input. Express that as a level in dB.", "power_ratio_to_db", R"({"ratio":0.01})", "SOLVED", ""},
        {"The output amplitude is two thirds of the input amplitude. Gain in dB?", "amplitude_ratio_to_db", R"({"ratio":0.6666666666666666})", "SOLVED", ""},
        {"Half of the power is lost. In dB?", "power_ratio_to_db", R"({})", "NEEDS_INPUT", "ratio"},
        {"The buffer multiplies the signal voltage by 5. Gain in dB?", "amplitude_ratio_to_db", R"({"ratio":5})", "SOLVED", ""},
        {"An amplifier boosts the power by a factor of 50: gain in dB?", "power_ratio_to_db", R"({"ratio":50})", "SOLVED", ""},
        // "the 3rd harmonic of a 1.5 kHz signal" is at 4.5 kHz.
        {"Sampling at 4 kHz, where does the third harmonic of a 1.5 kHz signal alias to?", "alias_frequency", R"({"f":"4500 Hz","fs":"4 kHz"})", "SOLVED", ""},
        {"Period of the 2nd harmonic of a 50 Hz signal?", "period_from_frequency", R"({"f":"100 Hz"})", "SOLVED", ""},
        // A loss is a passive stage (gain -L, noise figure L); stages numbered or written out of order,
        // or placed by a word that looks back, are not gathered in the order written.
        {"Noise figure of the chain: 3 dB of attenuator loss, then an amplifier with a noise figure of 2 dB and 15 dB of gain, then a mixer with NF 10 dB and 8 dB gain?", "noise_figure_cascade", R"({"nf_db":[3,2,10],"gain_db":[-3,15,8]})", "SOLVED", ""},
        {"Stage 1: NF 2 dB, G 10 dB; stage 2: NF 6 dB, G 15 dB. Cascade noise figure?", "noise_figure_cascade", R"({"nf_db":[2,6],"gain_db":[10,15]})", "SOLVED", ""},
        // A level in dB right after "stage" is that stage's value, not its number.
        {"First stage has a 2 dB noise figure and 15 dB gain, second stage 10 dB noise figure and 20 dB gain. Cascade noise figure?", "noise_figure_cascade", R"({"nf_db":[2,10],"gain_db":[15,20]})", "SOLVED", ""},
        {"First stage 3 dB noise figure, 12 dB gain; second stage 6 dB noise figure, 10 dB gain. Overall noise figure?", "noise_figure_cascade", R"({"nf_db":[3,6],"gain_db":[12,10]})", "SOLVED", ""},
        {"First stage has a 2 dB noise figure, second stage 10 dB noise figure and 20 dB gain. Cascade noise figure?", "noise_figure_cascade", "{}", "NEEDS_INPUT", "nf_db,gain_db"},
        // "1 NF" is a stage's number and the next value's label, not 1 nF; a frequency is no stage's value and
        // is left unplaced where its words do not set it aside.
        {"Given: stage 1 NF 3 dB, gain 12 dB; stage 2 NF 8 dB, gain 20 dB. Cascade noise figure?", "noise_figure_cascade", R"({"nf_db":[3,8],"gain_db":[12,20]})", "SOLVED", ""},
        {"At 2.4 GHz: LNA NF 1 dB / gain 20 dB, then mixer NF 7 dB / gain 6 dB. Total NF?", "noise_figure_cascade", R"({"nf_db":[1,7],"gain_db":[20,6]})", "NEEDS_INPUT", ""},
        {"Preamp NF 1.2 dB G 25 dB -> splitter (4 dB loss, NF 4 dB) -> receiver NF 7 dB with 20 dB gain. Overall NF?", "noise_figure_cascade", R"({"nf_db":[1.2,4,7],"gain_db":[25,-4,20]})", "SOLVED", ""},
        {"Cascaded NF: the 2nd stage has NF 5 dB and 10 dB gain, the 1st stage NF 1 dB and 15 dB gain?", "noise_figure_cascade", R"({})", "NEEDS_INPUT", "nf_db,gain_db"},
        {"Noise figure of the cascade: a receiver with NF 9 dB and 30 dB gain, preceded by an LNA with NF 2 dB and 20 dB gain?", "noise_figure_cascade", R"({"nf_db":[2,9],"gain_db":[20,30]})", "SOLVED", ""},
        {"NF 3 dB gain 12 dB for the IF stage; after that, an LNA NF 1 dB gain 20 dB. Total NF?", "noise_figure_cascade", R"({})", "NEEDS_INPUT", "nf_db,gain_db"},
        {"A 3 stage chain: NF 2 dB gain 10 dB, NF 5 dB gain 20 dB. Total NF?", "noise_figure_cascade", R"({})", "NEEDS_INPUT", "nf_db,gain_db"},
        {"A filter with 3 dB loss and NF 4 dB, then an LNA with NF 1 dB and 20 dB gain. Noise figure?", "noise_figure_cascade", R"({})", "NEEDS_INPUT", "nf_db,gain_db"},
        // A passive stage's figures said again in brackets are that stage, not another one.
        {"LNA NF 1 dB gain 20 dB, then a pad with 3 dB loss (NF 3 dB, gain -3 dB), then mixer NF 8 dB gain 6 dB. Overall noise figure?", "noise_figure_cascade", R"({"nf_db":[1,3,8],"gain_db":[20,-3,6]})", "SOLVED", ""},
        {"Feed line loss 1 dB (NF 1 dB, gain -1 dB) ahead of an LNA with NF 0.9 dB and gain 20 dB, then a receiver with NF 8 dB and gain 40 dB. Overall noise figure?", "noise_figure_cascade", R"({"nf_db":[1,0.9,8],"gain_db":[-1,20,40]})", "SOLVED", ""},
        {"Chebyshev type 1 low-pass: 0.5 dB ripple up to 2 kHz and 30 dB down at 5 kHz. Minimum order?", "chebyshev1_order_analog", R"({"fp":"2 kHz","fstop":"5 kHz","Rp":0.5,"As":30})", "SOLVED", ""},
        // A count of points no input takes is read when every list given has that length.
        {"Find the 5-point circular convolution of [1, 0, 2, 0, 1] and [1, 1, 0, 0, 0].", "circular_convolution", R"({"x":[1,0,2,0,1],"h":[1,1,0,0,0]})", "SOLVED", ""},
        {"Find the 4-point circular convolution of [1, 0, 2] and [1, 1, 0].", "circular_convolution", R"({"x":[1,0,2],"h":[1,1,0]})", "NEEDS_INPUT", ""},
        {"Real parts of the 8-point DFT of [1, 1, 0, 0, 0, 0, 1, 1]?", "dft_spectrum", R"({"x":[1,1,0,0,0,0,1,1]})", "SOLVED", ""},
        // A unit asked for before ":" labels nothing; a value in brackets is said of the words before.
        {"Received echo power in dBm: 100 kW radar, 35 dBi antenna, 3 GHz, 1 m² target, 20 km away?", "radar_received_power", R"({"Pt":"100 kW","G_db":35,"f":"3 GHz","sigma":"1 m²","R":"20 km"})", "SOLVED", ""},
        {"Minimum order of an analog Butterworth with a 1 kHz passband edge (3 dB) and a 4 kHz stopband edge (30 dB)?", "butterworth_order_analog", R"({"fp":"1 kHz","fstop":"4 kHz","Rp":3,"As":30})", "SOLVED", ""},
        // A frequency said as a wavelength (c/λ) or as DC.
        {"Gain of a 1.2 m dish at a wavelength of 5 cm with 65% efficiency?", "dish_antenna_gain", R"({"D":"1.2 m","f":"5995849160 Hz","eta":0.65})", "SOLVED", ""},
        {"Group delay in samples of b = [1, 0.5] at DC, fs = 8 kHz?", "group_delay", R"({"b":[1,0.5],"f":"0 Hz","fs":"8 kHz"})", "SOLVED", ""},
        {"bin 100 of a 1024-pt FFT at 48 kHz = ? Hz", "bin_frequency", R"({"k":100,"fs":"48 kHz","N":1024})", "SOLVED", ""},
        {"Impedance of a coax with a 1.2 mm center conductor and 4 mm dielectric diameter, er 2.25?", "coax_impedance", R"({"D":"4 mm","d":"1.2 mm","er":2.25})", "SOLVED", ""},
        {"Stage gains of 10 dB and 20 dB; noise figures of 2 dB and 6 dB. Overall noise figure?", "noise_figure_cascade", R"({"nf_db":[2,6],"gain_db":[10,20]})", "SOLVED", ""},
        {"Two amplifiers with noise figures of 4 dB and 7 dB in cascade: total NF?", "noise_figure_cascade", R"({"nf_db":[4,7]})", "NEEDS_INPUT", "gain_db"},
        {"FM with 5 kHz deviation and a 2.5 kHz tone: amplitude of the second sideband?", "fm_spectrum", R"({"df":"5 kHz","fm":"2.5 kHz","n":2})", "SOLVED", ""},
        {"What fraction of the power is in the second pair of sidebands for 4 kHz deviation and a 2 kHz modulating tone?", "fm_spectrum", R"({"df":"4 kHz","fm":"2 kHz","n":2})", "SOLVED", ""},
        // An order said of the side frequencies numbers them; no input counts an order here.
        {"An FM transmitter deviates 12 kHz with a 3 kHz tone. What is the amplitude of each first-order side frequency relative to the unmodulated carrier?", "fm_spectrum", R"({"df":"12 kHz","fm":"3 kHz","n":1})", "SOLVED", ""},
        {"FM with 8 kHz peak deviation and a 2 kHz tone: amplitude of the sixth-order side frequencies relative to the unmodulated carrier?", "fm_spectrum", R"({"df":"8 kHz","fm":"2 kHz","n":6})", "SOLVED", ""},
        {"FM, 6 kHz deviation, 2 kHz tone: power fraction in the 3rd-order sideband pair?", "fm_spectrum", R"({"df":"6 kHz","fm":"2 kHz","n":3})", "SOLVED", ""},
        {"A 10 V peak square wave drives a resonator tuned to its eleventh harmonic. What is that harmonic's amplitude?", "fourier_series_harmonic", R"({"waveform":"square","A":10,"n":11})", "SOLVED", ""},
        // A power given by its unit alone is no limit; an amplitude asked as a pure number takes volts.
        {"How big is the 3rd harmonic of a triangle wave of 4 V peak?", "fourier_series_harmonic", R"({"waveform":"triangle","A":4,"n":3})", "SOLVED", ""},
        {"Amplitude of the 7th harmonic of a square wave with 250 mV peak amplitude?", "fourier_series_harmonic", R"({"waveform":"square","A":0.25,"n":7})", "SOLVED", ""},
        // Short names engineers write for a capability's word.
        {"Cheby type 1 analog filter: 0.5 dB ripple up to 4 kHz and 40 dB down by 12 kHz. Minimum order?", "chebyshev1_order_analog", R"({"fp":"4 kHz","fstop":"12 kHz","Rp":0.5,"As":40})", "SOLVED", ""},
        {"conv([1, 0, 2], [3, 1]) = ?", "linear_convolution", R"({"x":[1,0,2],"h":[3,1]})", "SOLVED", ""},
        {"xcorr of [1, 2, 1] and [0, 1, 2, 1, 0]: lag of the peak?", "cross_correlation", R"({"x":[1,2,1],"y":[0,1,2,1,0]})", "SOLVED", ""},
        {"Tustin transform of a first-order low-pass, cutoff 500 Hz, fs 10 kHz. What is a1?", "bilinear_rc_lowpass", R"({"fc":"500 Hz","fs":"10 kHz"})", "SOLVED", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.question);
        quvo::Json r = reply(c.question);
        ASSERT_TRUE(r.is_object());
        EXPECT_EQ(text_at(r, "/outcome"), c.outcome) << text_at(r, "/message");
        if (std::string_view(c.capability).empty()) {
            EXPECT_TRUE(r.find("capability")->is_null());
            EXPECT_FALSE(r.find("answer"));
            continue;
        }
        EXPECT_EQ(text_at(r, "/capability"), c.capability);
        EXPECT_EQ(quvo::json_write(*r.find("inputs")), c.inputs);
        std::vector<std::string> needs;
        if (const quvo::Json *n = r.find("needs"))
            for (const quvo::Json &s : n->as_array())
                needs.push_back(s.as_string());
        EXPECT_EQ(fmt::format("{}", fmt::join(needs, ",")), c.needs);
        if (std::string_view(c.outcome) == "SOLVED") {
            ASSERT_TRUE(r.find("answer"));
            expect_computed_answer(r);
            EXPECT_EQ(quvo::json_write(*r.pointer("/request/inputs")), c.inputs);
        } else {
            EXPECT_FALSE(r.find("answer"));
        }
    }
}

// "Design a 3rd-order filter": the article is no output symbol; "the a coefficients" is.
TEST(PackAsk, AnArticleIsNoOutputSymbol) {
    struct Case {
        const char *question;
        const char *target;
    };
    const Case cases[] = {
        {"Design a 3rd-order Butterworth low-pass, 500 Hz cutoff, fs = 8 kHz.", "b"},
        {"Design a 100 Hz notch filter, Q = 20, fs = 2 kHz.", "b"},
        {"Give the a coefficients of a 2nd-order Butterworth low-pass, fc = 1 kHz, fs = 8 kHz.", "a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.question);
        quvo::Json r = reply(c.question);
        EXPECT_EQ(text_at(r, "/outcome"), "SOLVED");
        EXPECT_EQ(text_at(r, "/target"), c.target);
    }
}

// An answer shown is a claim. A question whose values fit a capability but that says something the
// reading does not take (a word beside a value, a model the capability does not cover, a count or power
// written with a number, a plain ratio where a level in dB goes, no word of the capability at all) is
// asked back with its doubt in words, never answered.
TEST(PackAsk, WordsTheReadingDoesNotTakeAreDoubted) {
    struct Case {
        const char *question;
        const char *doubt; // a piece of the message
    };
    const Case cases[] = {
        // No word of the capability: values and units alone.
        {"how far does a stone fall in 2 s", "no word of this capability"},
        // A count of levels or a span of time that is no whole number of bits or samples.
        {"An ADC with 100 quantization levels: ideal SQNR?", "100 levels is no whole number of bits"},
        {"moving average with a 2.5 ms window at fs = 1 kHz of x = [1, 2, 3, 4]", "2.5 ms is not a whole number of samples"},
        // Two named recordings with no word of which lags which, or asked of one they are not.
        {"Mic A recorded [2, 1, 0, 0] and mic B recorded [0, 0, 2, 1]. What is the lag between A and B?", "which of the two named lists lags"},
        {"Left channel [2, 1, 0, 0], right channel [0, 0, 2, 1]. What is the lag between the channels?", "which of the two named lists lags"},
        {"Mic B recorded [2, 1, 0, 0] and mic A recorded [0, 0, 2, 1]. How many samples does C lag B?", "two named lists are not"},
        // DC set aside from the bins a spectrum gives.
        {"Which DFT bin of 3, 1, 3, 1 is biggest, from just above DC up to Nyquist?", "names 'DC'"},
        {"What's the largest FFT magnitude of 3, 1, 3, 1 other than the DC bin?", "names 'DC'"},
        {"Which DFT bin of 3, 1, 3, 1 is biggest besides DC?", "names 'DC'"},
        // A terse line whose symbols name another quantity than the input they would fill: a time constant is
        // no period, an rms voltage no peak.
        {"\u03c4 = 1 ms -> f?", "the value written as \u03c4 is not T"},
        {"Vrms = 120 V -> Vp?", "the asked quantity is the input Vp"},
        // The scheme taken "instead of" another, or a window named in an earlier sentence, leaves a quantity no
        // result gives asked back.
        {"coherent BFSK instead of BPSK at Eb/N0 10 dB: what bandwidth would it need?", "the asked 'bandwidth' is not a word"},
        {"Our analyzer applies a Hann window of length 16. What is its equivalent noise bandwidth?", "equivalent noise bandwidth"},
        // A single-sideband signal, SSB power: another modulation than this capability's.
        {"Power of a single sideband signal from a 1 kW carrier at m = 0.5?", "names 'single sideband'"},
        {"What is the SSB power of a 2 kW carrier modulated 90%?", "names 'SSB'"},
        // The rms value stated, and the peak asked, which is the input itself.
        {"A sine with 325 V rms \u2014 what's the peak?", "the word 'rms' beside 325"},
        // A bare measure word asks for the stated value itself, never the peak-to-peak that contains it.
        {"Sine is 10 V. Peak?", "asks for a peak reading, which is the given Vp"},
        {"A sine of 5 V peak. What is its peak?", "asks for a peak reading, which is the given Vp"},
        {"Effective value of a sine is 7.07 V; find its peak to peak value.", "the words 'Effective value' say how 7.07 V"},
        {"A sinusoid of 7.07 V (effective value). Peak-to-peak?", "the words 'effective value' say how 7.07 V"},
        // A gain asked of a result that is a loss or an attenuation, or the other way round: the other sign.
        {"4th-order Butterworth lowpass at 1 kHz: gain at 2 kHz in dB?", "asks for the gain, and this reading gives the attenuation"},
        {"Free-space path gain over 1 km at 2.4 GHz in dB?", "asks for the gain, and this reading gives the free-space path loss"},
        // An input asked for, in another form of its words or after "what is the".
        {"Which sample rate makes a 7 kHz tone alias to 1 kHz?", "asks for fs, which this reading takes as given"},
        {"What sample rate do I need so a 7 kHz tone lands at 1 kHz?", "asks for fs, which this reading takes as given"},
        {"What is the carrier power if the total is 1.5 kW at m = 1?", "asks for Pc, which this reading takes as given"},
        // A frequency over the sampling rate asked of a result in hertz; not a stated value's unit.
        {"1 kHz sampled at 8 kHz: digital frequency in rad/sample?", "asks for 'rad/sample', a frequency over the sampling rate"},
        {"9 kHz sampled at 8 kHz: normalized alias frequency?", "asks for 'normalized', a frequency over the sampling rate"},
        {"Bin spacing of a 1024-point FFT at 8 kHz in radians per sample?", "asks for 'radians per sample'"},
        {"How much peak power must the radar put out so that a 5 m^2 target at 120 km returns 2e-13 W? Antenna 38 dBi, 5 GHz.",
         "asks for Pt, which this reading takes as given"},
        {"FM: with a 15 kHz tone the instantaneous frequency swings 150 kHz from its lowest to its highest value. Carson bandwidth?",
         "say how 150 kHz was measured"},
        {"The sine goes 6 V min to max. RMS?", "the words 'min to max' say how 6 V was measured"},
        // Values written in a unit no level has, gathered as a list of samples or amplitudes.
        {"Two resistors of 330 ohm and 470 ohm in parallel. Equivalent?", "330 ohm is no level that x takes"},
        {"Resistors 1 k\u03a9, 2.2 k\u03a9 and 4.7 k\u03a9 in series: total?", "is no level that V takes"},
        // Where the capability an effect names cannot answer, one of another field that shares the values does not.
        {"What sample rate is needed so that a 7 kHz tone aliases to 1 kHz?", "names 'alias', which belongs to"},
        // A spectrum's magnitude is no ratio; a response's |H| is.
        {"rect pulse 1 ms wide: spectrum ratio at 500 Hz?", "asks for a ratio, which magnitude is not"},
        {"\u0394f = 75 kHz, fm = 15 kHz -> \u0394f?", "the asked quantity is the input df"},
        // A sound card's tone travelling through air is sound.
        {"A 1 kHz tone from a sound card travels 10 m through air. Wavelength?", "names 'sound'"},
        // The in-phase part beside another result; a wavelet's high-pass branch beside its approximation.
        {"Exponential pulse, A = 2, tau = 1 ms: magnitude of the in-phase spectrum at 200 Hz?", "names 'in-phase'"},
        {"What are the approximation coefficients in the high-pass band for [9, 7, 3, 5, 6, 6, 2, 0], two levels?",
         "names 'high-pass'"},
        // A symbol naming one result beside words that favour a third over the primary: the primary shown
        // would answer another question.
        {"Zin imaginary part, 50 ohm line, 0.15 wavelength, 25 ohm load", "does not say which result it asks for"},
        // A reference other than the one the capability reads its input as; a difference between results.
        {"Radar 200 kW peak, 38 dBi, 5.6 GHz, 3 m^2 at 60 km. What average echo power is received?",
         "is not the peak one this capability reads"},
        {"Haar one level on [8, 6, 2, 4]: what is the difference between the largest and smallest coefficient?",
         "does not name a result"},
        // A verdict word that only describes what else is asked about asks no verdict.
        {"Is a stable filter with a1 = -1.2 and a2 = 0.5 also minimum phase?", "does not say which quantity"},
        // A result written down in words that fit two of them still asks which.
        {"Work out the sideband power for a 1 kW carrier at m = 0.5.", "does not"},
        // A reference on the asked result that no result has; a count that scopes the transmitter, not a sideband.
        {"average capacity of a 1 MHz channel with SNR = 15 dB", "asks for the average capacity"},
        {"One AM transmitter, 1 kW carrier, m = 0.5: power in the sidebands?", "does not say which result"},
        // A numbered side frequency no value reaches, or a result the number leaves alone: never the default n.
        {"FM with 5 kHz deviation and a 1 kHz tone: amplitude of the thirtieth side frequency relative to the unmodulated carrier?", "is not read as n"},
        {"FM with 5 kHz deviation and a 1 kHz tone: amplitude of the twenty-first side frequency?", "is not read as n"},
        {"With 5 kHz peak deviation and a 1 kHz tone, how strong are the third-order sidebands compared with the unmodulated carrier?", "numbers what n counts"},
        // An average echo power is no peak, during the pulse or not.
        {"Radar 200 kW peak, 38 dBi, 5.6 GHz, 3 m^2 at 60 km. What average echo power arrives during the pulse?",
         "is not the peak one this capability reads"},
        // A share of the power passed is no magnitude.
        {"2nd-order Butterworth low-pass, fc = 1 kHz: what fraction of the input power gets through at 2 kHz?",
         "does not name a result"},
        // A beat that no radar's echo makes is no Doppler shift.
        {"A mixer combines 10 MHz and 10.7 MHz signals; what beat frequency comes out?", "could not be placed"},
        // What the samples are readings of, beside a result the capability does not give.
        {"Voltage samples [1, 2, 3, 4]: what is the standard deviation of the voltage?", "does not name a result"},
        {"Smooth the readings [1, 2, 3, 4] with a 2-point moving average: what is the delay of the smoothed series?",
         "does not name a result"},
        // Samples of a sequence this capability does not give are not its own.
        {"first 5 samples of y[n] for the system with b = [1, 2] and a = [1, -0.3]", "does not name a result"},
        // The case asked for and the value stated disagree.
        {"FM, df = 3 kHz, fm = 1 kHz, n = 2: carrier power fraction?", "asks for the carrier case (n = 0) but states another n"},
        // Direction of a velocity given with a sign of its own.
        {"Doppler shift of a target moving away at -20 m/s at 10 GHz", "'away' gives a direction"},
        {"Radar at 24 GHz; target A approaching at 12 m/s and target B moving away. Doppler of A?", "'away' gives a direction"},
        // The peak of an autocorrelation is no peak of the samples.
        {"autocorrelation of [1, 2, 1]: value of the peak?", "names 'autocorrelation'"},
        // A level per hertz is a density, no noise power.
        {"signal power 3 mW, noise density -170 dBm/Hz. SNR?", "could not be placed"},
        // Two levels of one kind, each said of its own place: "but" ends what is said of the first.
        {"We get a 26 dB SNR at the lab bench but 14 dB on the roof; 2 MHz of bandwidth. Capacity?",
         "could not be placed"},
        // A length in wavelengths where the capability takes none (it had been placed as a velocity factor).
        {"quarter-wave transformer from 100 ohm to 50 ohm at 1 GHz, the section is 0.25 wavelength long: physical "
         "length?", "could not be placed"},
        // What a value is measured against.
        {"the peak of a 230 V rms sine", "'rms' beside 230"},
        // An rms value is a peak over sqrt 2 only for a sine; an answer that would not lead with what is
        // asked keeps the doubt.
        {"3rd harmonic of a square wave of 4 V rms", "'rms' beside 4"},
        {"reflection coefficient of a capacitive load of 40 ohm on a 50 ohm line", "'capacitive' beside 40"},
        // The share lost is 1 minus what gets through; a loss noun alone may ask for the loss itself.
        {"A cable has 6 dB of loss. What fraction of the power is lost?", "'loss' beside 6"},
        {"The pad loses 3 dB; what fraction of the power is lost?", "'loses' beside 3"},
        {"The cable loses 6 dB; what fraction of the power is dissipated in it?", "'loses' beside 6"},
        {"A 10 dB loss as a power ratio?", "'loss' beside 10"},
        {"BPSK BER at Eb/N0 = 10", "10 is not written in dB"},
        // A width at another level than 3 dB, or two widths, give no quality factor.
        {"Notch at 60 Hz, -40 dB bandwidth of 4 Hz, fs 2 kHz: b?", "it needs: Q"},
        {"Notch at 60 Hz with a bandwidth of 5 Hz and a width of 3 Hz, fs = 2 kHz: b?", "it needs: Q"},
        // Two numbers alike in different references: which one goes where is not read.
        {"10 W at 450 MHz, a 2 dBd transmit antenna and a 2 dBi receive antenna, 12 km apart: received power in dBm?", "written in dBd"},
        {"What share of the power is reflected when the VSWR is 2?", "asks for a share of the power"},
        // "not per symbol" would speak for symbol errors; a lone "not per bit" says nothing read.
        {"BPSK BER at Eb/N0 = 7 dB (per bit, not per symbol)", "'not' changes the meaning"},
        {"QPSK BER at 9 dB, not per bit", "'not' changes the meaning"},
        // A share that is not the reflected power's: the transmitted one, or one of the voltage.
        {"Only 91% of the power is delivered to the antenna, the rest is reflected. VSWR?", "could not be read completely"},
        {"The load reflects 25% of the incident voltage. What's the VSWR?", "could not be read completely"},
        {"input impedance of a 0.125 wavelength 50 ohm line, load 25 ohm with 20 ohm capacitive reactance", "'capacitive' beside 20"},
        {"AM signal with a peak envelope power of 400 W and m = 1. Total power?", "'peak' beside 400"},
        {"input impedance of a 50 ohm line 90 degrees long with a 25 ohm load", "length is converted from degrees"},
        // A level beside words of another power than the input it is placed on.
        {"Radio sensitivity -100 dBm, 2 GHz, 10 dBi antennas at both ends, 3 km. Received power?", "Pt is converted from a level"},
        {"Noise floor -90 dBm, 2.4 GHz, 10 dBi antennas, 1 km. Received power?", "Pt is converted from a level"},
        {"Interference at -90 dBm, signal -70 dBm. SNR?", "Pn is converted from a level"},
        {"Carson bandwidth with an rms deviation of 10 kHz and 3 kHz modulating frequency", "'rms' before 10"},
        {"BER of 16-QAM at Es/N0 = 18 dB and Eb/N0 = 12 dB", "names 'Es'"},
        // A plain SNR is Eb/N0 only where a symbol carries one bit.
        {"BER of QPSK at SNR = 10 dB", "'SNR' may give the energy per symbol"},
        // A value given relative to another value.
        {"sampling rate of 48 kHz, tone 5 kHz below Nyquist: alias?", "'below' after 5 gives the value relative"},
        {"a tone 2 kHz above the 10 kHz sampling rate: alias frequency?", "'above' after 2 gives the value relative"},
        {"Nyquist rate of a tone 3 kHz higher than 10 kHz", "'higher' after 3 gives the value relative"},
        // An EIRP holds the transmit antenna's gain: without that gain, or as an ERP, it is no transmit power.
        {"Friis with an ERP of 20 W, Gt 3 dBi, Gr 10 dBi, 1 GHz, 5 km: received power?", "'ERP' says Pt is a radiated power"},
        {"An EIRP of 40 dBm at 5.8 GHz reaches a 12 dBi dish 3 km away: received power in dBm?", "'EIRP' says Pt is a radiated power"},
        {"capacity of a 1 MHz channel with a signal-to-noise ratio of 15", "15 is not written in dB"},
        {"BER of BPSK at Eb/N0 = 8", "8 is not written in dB"},
        // A plain gain is a ratio, but whether of amplitudes or of powers the question does not say.
        {"gain of 2000 (linear) in dB", "does not say 'amplitude'"},
        {"a voltage rato of 50 in dB", "50 is not written in dB"},
        // Models, channels, families, waveforms and response types the capability does not cover.
        {"BPSK BER over a Rayleigh fading channel at 10 dB", "names 'Rayleigh'"},
        {"non-coherent FSK bit error rate at 10 dB Eb/N0", "non-coherent"},
        {"minimum order of an elliptic filter with passband edge 1 kHz, stopband 2 kHz, Rp 1 dB, As 40 dB", "names 'elliptic'"},
        {"magnitude of a 4th order Chebyshev low-pass with cutoff 1 kHz at 2 kHz", "names 'Chebyshev'"},
        {"minimum order of a digital chebyshev filter fp 1 kHz fstop 2 kHz fs 10 kHz Rp 1 dB As 40 dB", "names 'chebyshev'"},
        // The sibling that covers the waveform reads these, and asks which harmonic.
        {"rms of a square wave with 5 V peak", "it needs: n"},
        {"RMS of a triangle wave with 3 V peak", "it needs: n"},
        {"period of the 3rd harmonic of a 5 kHz square wave", "asks for a period"},
        {"high-pass FIR filter design with N = 21, fc = 1 kHz, fs = 8 kHz, hamming window", "names 'high-pass'"},
        {"path loss using the Hata model at 900 MHz over 5 km", "names 'Hata'"},
        {"Okumura-Hata loss at 900 MHz, 10 km", "names 'Okumura-Hata'"},
        // Pulse shapes, keyings and quantizers the pack has no capability for.
        {"Raised-cosine pulse, amplitude 1 V, width 1 ms: spectrum magnitude at 500 Hz?", "names 'Raised-cosine'"},
        {"Gaussian pulse with amplitude 1 and width 10 us, what is |X(f)| at 50 kHz?", "names 'Gaussian pulse'"},
        {"Half-sine pulse of 5 V peak lasting 10 ms, spectrum magnitude at 50 Hz", "names 'Half-sine'"},
        {"Sinc pulse amplitude 1, duration 2 ms: Fourier transform at 100 Hz", "names 'Sinc pulse'"},
        {"Double-sided exponential e^(-|t|/τ), A = 1, τ = 1 ms: spectrum at 100 Hz?", "names 'Double-sided'"},
        {"Noncoherent ASK BER at Eb/N0 = 12 dB?", "names 'ASK'"},
        {"Quantization SNR of an 8-bit mu-law companded ADC?", "names 'mu-law'"},
        {"Orthogonal signalling with coherent detection at Eb/N0 = 9.6 dB: BER?", "names 'Orthogonal signalling'"},
        // A decay written as a power of e is the exponential's, not the rectangle's, however the pulse is named.
        {"Pulse: 3 V peak, falls off as e^(-t/τ) with τ = 100 us. What is the magnitude of its spectrum at 1 kHz?",
         "This looks like Fourier transform of a decaying exponential"},
        // The sibling that covers the word is the reading offered.
        {"minimum order of a Chebyshev type II analog filter, fp 1 kHz, fstop 2 kHz, Rp 1 dB, As 40 dB", "names 'type II'"},
        {"phase delay of b = [1, 2, 1] at 1 kHz with fs = 8 kHz", "names 'phase delay'"},
        {"SSB power with carrier 100 W and m = 0.5", "names 'SSB'"},
        // The asked words fit several outputs alike and nothing else in the question picks one.
        {"How much power is in the sidebands of a 1 kW carrier at m = 0.6?", "does not say which result it asks for"},
        // "which frequency": results of that kind are given, and the words after it name one that is not.
        {"x = [1, 0, -1, 0] at 8 Hz sampling: which frequency carries the most power per hertz?",
         "does not say which result it asks for"},
        // Another result's plural symbol written as it is: "lies" of the stability verdict tells it no better.
        {"b = [1, 0.5], a = [1, -1.2, 0.5]: where do the poles lie?", "does not say which result it asks for"},
        // "the pole" heads both poles and only qualifies the radius; real poles (a1^2 >= 4 a2) have no upper
        // half to tell one by, so nothing says which of the two.
        {"a1 = -1.6, a2 = 0.6: where is the pole in the upper half of the z-plane?",
         "does not say which result it asks for: p1 or p2"},
        // The asked noun only heads the primary's meaning ("modulation index"), while other words say another
        // result ("carrier amplitude"): which one is asked, the words do not tell.
        {"Envelope max 9 V and min 3 V: carrier amplitude index?", "does not say which result it asks for: m or Ac"},
        // A model word said of the question itself, not of what a document is for.
        {"OFDM: circular convolution of [1, 2, 0, 0] and [1, 1, 0, 0]?", "names 'OFDM'"},
        // More words of the primary's meaning said than of the target's: "zero" alone does not lead.
        {"Filter b = [1, -1], a = [1, -0.9]: largest pole magnitude, zero taken into account?",
         "does not say which result it asks for"},
        // A negation that is more than the form of the result, or a form the reading does not give.
        {"SNR in dB, not linear, for 2 mW signal and 1 uW noise", "the word 'not'"},
        {"power ratio of 100, not in dB", "not in dB, which this reading gives in dB"},
        // Two lists with no words, for inputs that are not a first and a second sequence: order is no reading.
        {"fir filter output [1, -1] [2, 4, 4, 1]", "which list is which"},
        {"haar idwt of [3, 3] and [1, -1]", "which list is which"},
        {"step response, [1, 1] and [1, -0.5], 4 samples", "which list is which"},
        {"DSB-SC power with 100 W and m = 0.5", "names 'DSB-SC'"},
        {"power spectral density of [1, 0, -1, 0] at 4 Hz using Welch", "names 'Welch'"},
        {"geometric mean of 2 and 8", "names 'geometric'"},
        {"centred 5-point moving average of [1, 2, 3, 4, 5, 6]", "names 'centred'"},
        {"what is the RMS of 230 V mains voltage", "'mains' beside 230"},
        {"an attenuation of 3 dB as a power ratio", "'attenuation' beside 3"},
        {"a 10 dB loss as a power ratio", "'loss' beside 10"},
        {"20 dBW in dBm", "the asked quantity is the input dBm"},
        {"Nyquist frequency when sampling at 44.1 kHz", "'sampling' beside 44.1"},
        // Another field than the pack's is not read.
        {"the Doppler shift of a siren at 500 Hz approaching at 30 m/s", "No capability of this model reads"},
        {"the double-sided noise PSD of -174 dBm/Hz in watts", "-174 is written per unit"},
        {"ac rms of [1, 2, 3]", "names 'ac'"},
        {"rms of [1, 2, 3] with the mean removed", "names 'removed'"},
        {"discrete cosine transform of [1, 2, 3, 4]", "names 'cosine transform'"},
        {"the short-time Fourier transform of [1, 2, 3, 4]", "names 'short-time'"},
        {"the Daubechies wavelet transform of [1, 2, 3, 4]", "names 'Daubechies'"},
        {"the unnormalized Haar transform of [1, 2, 3, 4]", "names 'unnormalized'"},
        {"quantization SNR for 100 Mbps", "100 Mbps is a rate, not bits"},
        {"the bit rate of a 44.1 kHz 16-bit stereo stream", "16 bits is a count, not the rate C"},
        // The scope of the asked output.
        {"wavelength and path loss of a 1 kHz sound wave over 10 m", "No capability of this model reads"},
        // Counts and powers written with a number.
        {"total power of ten 0 dBm signals", "the count 'ten' before 0"},
        {"total power of four -3 dBm signals", "the count 'four' before -3"},
        {"2\u00b2 dBm in watts", "the power written after 2"},
        // What a capability assumes away, said in the question.
        {"Bilinear-transform a first-order low-pass with 3 kHz cutoff at 20 kHz sampling, using pre-warping.",
         "'prewarping', which this capability assumes away"},
        {"First-order RC low-pass at 400 Hz, sampled at 4 kHz, bilinear with prewarped corner: what is b0?",
         "'prewarped', which this capability assumes away"},
        {"Radar echo power: 500 W, 25 dB antenna gain, 5 GHz, 2 m2 target at 8 km with 4 dB of losses?",
         "'losses', which this capability assumes away"},
        // Another field, where the readings have only a shared value and a word of no capability asked.
        {"What is the skin depth of aluminium at 1 MHz?", "No capability of this model reads"},
        {"Skin depth for silver at 3 GHz?", "No capability of this model reads"},
        // An unknown word beside the capability's own result leaves the question read; no word of the asking
        // tells which of two resolutions it is about.
        {"Between an 8-bit and a 10-bit ADC, what's the theoretical signal-to-quantization-noise ratio of the "
         "better one?",
         "This looks like Signal-to-quantization-noise ratio"},
        // A noun that names a kind of quantity no result of the reading is: its primary is no answer.
        {"20 dBm in watts: what voltage?", "asks for a voltage, which no result"},
        {"100 mW in dBm: what current?", "asks for a current, which no result"},
        {"Carson bandwidth for 5 kHz deviation and 1 kHz modulating: what voltage?", "asks for a voltage, which no result"},
        {"Doppler shift at 10 GHz for 30 m/s: what period?", "asks for a period, which no result"},
        {"DFT of [1, 2, 3, 4]: what's the frequency?", "asks for a frequency, which no result"},
        {"Free-space path loss at 2.4 GHz over 100 m: what speed?", "asks for a speed, which no result"},
        // A value after "to" with a noun of its own is not what is matched to; nothing else names these.
        {"quarter wave transformer, 75 ohm cable to 300 ohm balun: Zt?", "could not be placed"},
        // Two-word labels before values: the words after the first value are the second value's label, and
        // "sig" "pwr" alone tell neither power apart.
        {"SNR dB, sig pwr 5 mW noise pwr 50 uW", "could not be placed"},
        // A result the capability does not give, or gives only of a thing the question does not say.
        {"What is the instantaneous phase of [1, 0, -1, 0] from its analytic signal?", "asks for the instantaneous phase"},
        {"What is the instantaneous frequency of x = [1, 0, -1, 0, 1, 0, -1, 0] from its Hilbert transform?", "asks for the instantaneous frequency"},
        {"A ground station hears a satellite at 2.2 GHz approaching at 6 km/s: what Doppler shift?", "does not say the radar echo"},
        {"A car horn at 440 Hz approaches at 20 m/s. What Doppler shift does a listener hear?", "does not say the radar echo"},
        // A plain sum is no result given: neither the energy it defines nor a power sum of levels never in dB.
        {"Sum of 3, 5, 8?", "could not be read completely"},
        {"What is the sum of 2, 7, 1 and 4?", "the question writes no value in dB"},
        // What is lost is a loss: of two, the question must say which; with none, no result answers it.
        {"SWR 2.5: how much is lost?", "does not say which result it asks for: return_loss_db or mismatch_loss_db"},
        {"|Γ| = 0.4: how much is lost?", "does not say which result it asks for: return_loss_db or mismatch_loss_db"},
        {"RL = 100 ohm on a 50 ohm line: how much is lost?", "how much is lost, which no result"},
        // A count of things a result lists or describes, when no result is their number.
        {"How many poles does a2 = 0.5, a1 = -1 give?", "how many poles, a count no result"},
        {"How many poles lie inside the unit circle for b = [1], a = [1, -1.5, 0.7]?", "how many poles, a count no result"},
        {"How many coefficients does a 2nd order Butterworth lowpass with fc = 100 Hz at fs = 1000 Hz have?",
         "how many coefficients, a count no result"},
        {"How many zeros does H(z) with b = [1, -1], a = [1, -0.5] have?", "the result zeros lists them"},
        {"How many lags does the cross correlation of x = [1, 2, 3] and y = [1, 1] have?", "the result lags lists them"},
        // Words set beside a symbol by a comma that describe another result.
        {"Need the gain on the current input sample, a1, for the bilinear RC lowpass with fc = 100 Hz, fs = 1000 Hz.",
         "the words beside a1 describe b0"},
        {"What is the total power, Psb, for Pc = 100 W and m = 0.5?", "the words beside Psb describe Pt"},
        {"Find the modulation index, Ac, for Vmax = 10 V and Vmin = 2 V.", "the words beside Ac describe m"},
        {"What is the symbol error rate, ber, for QPSK at Eb/N0 = 8 dB?", "the words beside ber describe ser"},
        {"What is the angular frequency, f, for T = 2 ms?", "the words beside f describe omega"},
        {"What is the record length, df, for fs = 1 kHz and N = 256?", "the words beside df describe duration"},
        {"What is the return loss, vswr, for RL = 100 ohm and Z0 = 50 ohm?", "the words beside vswr describe return_loss_db"},
        // A gain or loss stated beside the level converted changes the answer.
        {"A -20 dBm signal is fed into an amplifier with 15 dB of gain. What is the output power in mW?", "the stated 15 dB is not used"},
        {"A -10 dBm oscillator drives a mixer with 7 dB of conversion loss. What is the level in watts?", "the stated 7 dB is not used"},
        // The asked quantity is an input: the threshold stated is no transmit power.
        {"What transmit power does a radar need to see a 2 m2 target at 80 km with 35 dBi gain at 5 GHz if the receiver needs 1e-12 W?",
         "the question asks for Pt, which this reading takes as given"},
        {"What transmit power does a radar need to see a 1 m\u00b2 target at 50 km with 30 dBi at 3 GHz, if the receiver needs 1e-13 W?",
         "the question asks for Pt, which this reading takes as given"},
        // A part or multiple of the result asked, which no result is.
        {"What is half the main-lobe width of a Hamming window of length 32?", "asks for 'half the main-lobe'"},
        {"Half the null-to-null width for a Hann window, N = 64?", "asks for 'Half the null-to-null'"},
        {"What is twice the first null position for a Hann window, N = 64?", "asks for 'twice the first'"},
        // ... anywhere in the asked phrase, before the result's own word.
        {"Deviation 50 kHz, message 10 kHz: what is half of Carson's bandwidth?", "asks for 'half of Carson's'"},
        {"Peak deviation 5 kHz, modulating frequency 3 kHz; give double the Carson's rule bandwidth.", "asks for 'double the Carson's'"},
        {"Shannon capacity of a 3 kHz channel at 30 dB SNR: what's a third of the capacity?", "asks for 'a third of the capacity'"},
        {"What is the reciprocal of the frequency resolution of a 1024-point DFT at 48 kHz?", "asks for 'reciprocal of the frequency'"},
        {"Sample rate 8 kHz, 256-point FFT: what is 10 % of the bin spacing?", "asks for '10 % of the bin'"},
        {"Two radars at 10 GHz see a target at 30 m/s; what is the total Doppler shift for both?", "asks for 'total Doppler'"},
        {"A 1 us rectangular pulse of amplitude 1: what is three times the first null frequency?", "asks for 'times the first'"},
        {"One-half of the frequency resolution of a 512-point FFT at 8 kHz?", "asks for 'One-half of the frequency'"},
        {"FM broadcast: 75 kHz peak deviation, 15 kHz audio. I only need half of what Carson's rule gives - what is it?",
         "asks for 'half of what Carson's'"},
        // ... of another result than the one shown.
        {"What's the reciprocal of the Carson bandwidth for 5 kHz deviation and 1 kHz modulation?", "asks for 'reciprocal of the Carson'"},
        // ... or after it.
        {"Carson bandwidth halved, for 75 kHz deviation and 15 kHz audio?", "asks for 'bandwidth halved'"},
        {"Path loss at 1 GHz over 2 km, then double it?", "asks for 'double it'"},
        {"Compute the free-space path loss at 5.8 GHz and 300 m, times two.", "asks for 'times'"},
        // An everyday statistic of numbers the question never calls samples of a signal.
        {"Mean of my test scores 78, 85, 92, 64 and 88?", "speaks of 'scores', not of samples"},
        {"What is the mean of 3, 7, 8 and 10?", "takes the 'mean' of numbers"},
        {"My kids are 4, 7 and 12 years old. Mean age?", "speaks of 'age', not of samples"},
        {"RMS of my exam marks 70, 80, 90?", "speaks of 'exam', not of samples"},
        {"The scores were 7, 8, 9: what's the root mean square?", "speaks of 'scores', not of samples"},
        {"find the arithmetic mean: 2, 3, 5, 7, 11", "takes the 'mean' of numbers"},
        {"Votes per precinct 120, 340, 560: what is the mean number of votes?", "speaks of 'Votes', not of samples"},
        {"average of [2, 4, 6]", "it needs: M"},
        // A number an index noun names, placed on an input that is no such index.
        {"Sampling at 48 kHz, what frequency is FFT bin 100?", "'bin 100' is an index"},
        {"What is the frequency of DFT bin 37 with fs 1 kHz?", "'bin 37' is an index"},
        {"Hann window: what is the coefficient at sample 5?", "'sample 5' is an index"},
        {"Hamming window value at sample 3?", "'sample 3' is an index"},
        {"Frequency resolution at 1 kHz sampling for harmonic 4?", "'harmonic 4' is an index"},
        {"Sample #5 of a 16-point Hann window?", "'Sample #5' is an index"},
        {"Harmonic 5 of a 50 Hz fundamental, what's its period?", "'Harmonic 5' is an index"},
        {"Which frequency corresponds to FFT index 50 at fs = 10 kHz?", "'index 50' is an index"},
        {"Coefficient 2 of a 5-point Hann window?", "'Coefficient 2' is an index"},
        // A first-order RC high-pass, which the pack has no transform of, is no Butterworth design.
        {"Bilinear transform of a first-order RC high-pass, fc 1 kHz, fs 8 kHz: coefficients?", "names 'high-pass'"},
        // A qualifier said of the value anywhere in its own sentence.
        {"A sine reads 9 V on a true-RMS meter. What is the peak voltage?", "the word 'true-RMS' says how 9"},
        // ... in a clause after it, in a parenthesis, after the question, in a later sentence that points back
        // to it, or where the value is said again; in any of the usual spellings.
        {"A sine reads 9 V. That reading is rms. What is the peak?", "the word 'rms' says how 9"},
        {"My scope shows 12 V on a sine wave. That figure is peak-to-peak. What is the rms voltage?", "the word 'peak-to-peak' says how 12"},
        {"A sinusoid of 10 V, measured peak-to-peak, what is its rms?", "the word 'peak-to-peak' says how 10"},
        {"Find the rms of a sine wave whose amplitude is 6 V; the number above is pk-pk.", "the word 'pk-pk' says how 6"},
        {"The signal is a 14 V sine. Both figures I have are peak to peak. What's the RMS?", "the words 'peak to peak' say how 14"},
        {"The oscilloscope reads 5 V. That reading is peak to peak. What is the rms of this sine?", "the words 'peak to peak' say how 5"},
        {"What is the rms value of the sine? It measures 20 V, peak to peak.", "the words 'peak to peak' say how 20"},
        {"What is the peak voltage of a sine of 120 V (rms, from a true-RMS meter)?", "the word 'rms' beside 120"},
        {"A sine of 4 V, where that is the p-p swing. Find the rms.", "the word 'p-p' says how 4"},
        {"Mains is 230 V. That figure is rms. Peak?", "the word 'rms' says how 230"},
        {"My true-RMS meter shows 9 V on a sine. Peak?", "describe a result, not Vp"},
        {"Sine wave at 50 V. The value is root mean square. Peak voltage?", "root-mean-square"},
        // A radius where the input is a diameter, said away from the value.
        {"What is the gain of a 3 m dish at 4 GHz, 65% efficient? (3 m is the radius)", "the word 'radius' says how 3"},
        {"Gain of a 2.4 m dish at 10 GHz, 60% efficient. That 2.4 m figure is the radius.", "the word 'radius' says how 2.4"},
        {"A 0.6 m dish at 12 GHz, 55% efficient. Note that 0.6 m is a radius. Gain?", "the word 'radius' says how 0.6"},
        {"Gain of a 0.9 m dish at 12 GHz, 60% efficiency; 0.9 m being the radius.", "the word 'radius' says how 0.9"},
        {"What's the gain of a 1 m dish at 20 GHz with 60% efficiency, where 1 m is the radius of the aperture?", "the word 'radius' says how 1 m was measured"},
        {"Coax: d = 0.4 mm, D = 1.5 mm, where 0.4 mm and 1.5 mm are radii. Z0?", "the word 'radii' beside"},
        {"Dish antenna, 30 GHz, 70% efficiency, 0.3 m. The 0.3 m is the radius, not the diameter. Gain?", "it needs: D"},
        // The result compared with another, or a part or multiple of it.
        {"How much higher is the rms of a 10 V peak sine than its average?", "asks for 'higher'"},
        {"Free-space path loss at 2.4 GHz over 1 km, and how much more at 2 km?", "asks for 'more'"},
        {"By how many dB does the received power exceed the noise floor: Pt = 10 W, 3 dBi antennas, 2.4 GHz, 1 km?", "asks for 'exceed'"},
        {"How many dB does the received signal exceed -100 dBm: 10 W, 3 dBi antennas, 2.4 GHz, 1 km?", "asks for 'exceed'"},
        {"How much more path loss is there at 5.8 GHz than at 2.4 GHz over 1 km?", "asks for 'more'"},
        {"The difference between the rms and the peak of a 10 V peak sine?", "asks for 'difference'"},
        {"Received power: Pt = 10 W, 3 dBi antennas, 2.4 GHz, 1 km; what is the difference to the transmit power?", "the asked 'difference'"},
        {"What is the difference between the Carson bandwidth and twice the tone frequency for 75 kHz deviation and a 15 kHz tone?", "the asked 'difference'"},
        {"What is the margin over a -90 dBm sensitivity for Pt = 1 W, Gt = Gr = 0 dBi, f = 900 MHz, d = 5 km?", "the margin"},
        {"Twice the Doppler shift of a 10 GHz radar with a target approaching at 30 m/s?", "asks for 'Twice the Doppler'"},
        {"Double the Carson bandwidth for 5 kHz deviation and a 3 kHz tone?", "asks for 'Double the Carson'"},
        {"What is half the period of a 50 Hz tone?", "asks for 'half the period'"},
        {"Carson bandwidth for 75 kHz deviation and a 15 kHz tone, full width?", "the full width"},
        // A result asked with an input it needs left out, which a neighbour would read the stated values as.
        {"What is the received power at 1 km with 3 dBi antennas at 2.4 GHz?", "it needs: Pt"},
        {"What is the Carson bandwidth of an FM signal with a 15 kHz tone?", "it needs: df"},
        {"Doppler shift of a car approaching at 30 m/s?", "it needs: f"},
        {"Gain of a dish at 10 GHz with 60% efficiency?", "it needs: D"},
        {"Radar echo power from a 1 m\u00b2 target at 10 km with a 30 dBi antenna at 3 GHz?", "it needs: Pt"},
        {"Received power in dBm from a 10 W transmitter with 3 dBi antennas over 1 km?", "it needs: Gr_db, f"},
        {"Maximum radar range for a 1 m\u00b2 target with 1 MW peak power, 40 dBi gain at 3 GHz?", "it needs: Pmin"},
        {"SNR at the receiver when the received power is -90 dBm?", "the asked 'SNR'"},
        {"Coax characteristic impedance with an inner conductor of 1 mm diameter?", "it needs: D"},
        {"What's the free-space path loss for 10 W and 3 dBi antennas at 2.4 GHz?", "it needs: d"},
        // The word quoted as the user typed it, not the form the reader compares.
        {"What is the series resistance?", "'resistance'"},
        {"Hann window N = 64: the series?", "the asked 'series'"},
        {"What are the harmonics of a Hann window with N = 64?", "'harmonics'"},
        // How a value was measured, said in other words or away from it: peak to peak, a radius, a round trip
        // and an rms value, quoted as typed.
        {"I read 4.2 V on my scope. What RMS is that for a sine? The cursors were set trough to crest.",
         "the words 'trough to crest' say how 4.2 V was measured"},
        {"I measured 3.4 V on the scope for a pure sine, and that figure is peak-to-peak. Rectified average?",
         "the word 'peak-to-peak' says how 3.4 V was measured"},
        {"Sine wave, 4.2 V from the bottom to the top. RMS?", "'bottom to the top'"},
        {"A sine of 4.2 V between its positive and negative peaks: RMS?", "'positive and negative peaks'"},
        {"10 V peak to trough sine: rms?", "'peak to trough'"},
        {"Coax: inner conductor 1.2 mm diameter, outer tube 4.4 mm measured from the axis to its inner wall, PTFE er 2.1. Z0?",
         "the words 'from the axis' say how 4.4 mm was measured"},
        {"Dish antenna at 10 GHz, 60% efficiency, and half the diameter is 2 m. Gain?", "'half the diameter'"},
        {"A parabolic dish 1.5 m from centre to rim at 12 GHz, efficiency 0.55: gain?", "'centre to rim'"},
        {"The pulse goes out and back over 40 km of round-trip path. 200 kW peak, 32 dBi, 5 GHz, 2 m² target. Received echo power?",
         "'out and back' say how 40 km was measured"},
        {"Radar: 100 kW, 30 dBi, 3 GHz, 1 m² target; the echo takes a round-trip path of 60 km. Received power?",
         "'round-trip' says how 60 km"},
        {"A 50 kW radar with 35 dBi at 10 GHz sees a 5 m^2 target; the signal travels 30 km there and back. Echo power?",
         "'there and back'"},
        {"What is the total free-space loss for the trip there and back, in dB, at 10 GHz over 20 km?", "'there and back'"},
        {"Free-space path loss at 2.4 GHz for a round trip of 3 km?", "'round trip'"},
        {"A sine of 9 V. The meter reads true RMS. Peak?", "'RMS' says how 9 V"},
        {"The effective value of a sine is 9 V. What is its peak?", "'effective value'"},
        {"A sine measures 10 V. What's its rms? The 10 V is its effective value.", "'effective value' say how 10 V"},
        // Receding in other words.
        {"Radar 10 GHz, target at 40 m/s, and the range is increasing. Doppler?", "the word 'increasing' gives a direction"},
        {"Doppler of a 10 GHz radar on a jet flying off at 200 m/s?", "the word 'off' gives a direction"},
        // A unit asked of another quantity than the result read: cycles of a rate in radians, seconds of a length.
        {"\u03c9 = 500 rad/s (angular frequency). Frequency in Hz?", "a result in 'Hz', which omega is not"},
        {"Coax with inner conductor diameter 1 mm and outer 3.5 mm, polyethylene er 2.25. Z0 in metres?",
         "a result in 'metres', which Z0 is not"},
        {"Sine with 10 V peak: RMS in amps?", "a result in 'amps', which Vrms is not"},
        // A value outside a bracket marked as context is still the question's; a qualifier in a clause of its own
        // after the value is the value's; one side of a result that spans both; a quantity asked of its ratio.
        {"A 10 V peak sine (the 50 ohm load matters). RMS?", "could not be placed"},
        {"A sine of 10 V, peak to peak, at 50 Hz. RMS?", "'peak to peak' say how 10 V"},
        {"FM with 5 kHz deviation and a 2.5 kHz tone: one-sided Carson bandwidth?", "'one-sided'"},
        {"FM with 5 kHz deviation and a 2.5 kHz tone: Carson bandwidth on each side of the carrier?", "'each side'"},
        {"A 75 ohm load on a 50 ohm line. Voltage?", "asks for a voltage"},
        {"Police radar 24 GHz, car approaching at 20 m/s. Give the Doppler shift as an angular frequency.",
         "a rate in radians per second"},
        // An angle after a place word is no label; a later sentence says the gains are plain ratios.
        {"A target flies toward the radar at 50 m/s on a track 60 degrees off the line of sight. Radar at 10 GHz. Doppler shift?",
         "could not be placed"},
        {"Two stages: NF 3 dB and gain 20, then NF 8 dB and gain 10. Gains are linear factors. Cascade NF?",
         "a plain ratio, which gain_db takes in dB"},
        {"A 3 dB splitter feeds a -10 dBm signal. Power at each output in mW?", "the stated 3 dB is not used"},
        {"FM: 10 kHz deviation, 2 kHz tone. Carson bandwidth divided by the tone frequency?", "'bandwidth divided by'"},
        {"Linear convolution of [1, 2] and [1, 1]: what is the middle sample?", "'middle sample', which this reading does not give alone"},
        {"FIR output of h=[1,1] on x=[1,2,3], only the last sample?", "'last sample'"},
        // A span between opposite ends, in any words and either order.
        {"The scope reads 3.2 V between crest and trough on a sine. What is the RMS?", "'crest and trough' say how 3.2 V"},
        {"The dish is 3 m across measured from rim to centre. Gain at 10 GHz with 55% efficiency?", "'rim to centre' say how 3 m"},
        {"A sine swings 6 V from its negative peak to its positive peak. RMS?", "'negative peak to its positive peak'"},
        {"The scope shows 8 V. That's the swing from one peak to the other. RMS of the sine?", "'peak to the other' say how 8 V"},
        {"The sine measures 300 V. That number is the trough-to-crest distance on the screen. Rectified average?",
         "'trough-to-crest' says how 300 V"},
        {"RMS of a sine: the scope shows 5 V and that reading is peak to peak.", "'peak to peak' say how 5 V"},
        // A loss beside a level in dB; a qualifier said of "the deviation figure" or of both values before it; a
        // half-life given for a time constant; a sum asked with a result.
        {"BPSK at Eb/N0 = 8 dB, but my modem has 2 dB implementation loss. BER?", "the stated 2 dB is not used"},
        {"Deviation 120 kHz, audio tone 4 kHz. Note the deviation figure is peak to peak. Carson bandwidth?",
         "'peak to peak' say how 120 kHz"},
        {"AM envelope: 12 V at the crest and 3 V at the trough; I measured both as peak-to-peak. Modulation index?",
         "'peak-to-peak' says how"},
        {"Exponential decay starting at 3 V with a half-life of 1 ms. |X(f)| at 100 Hz?", "'half-life'"},
        {"Spectrum analyser: fundamental at 0 dBc, 2nd harmonic -30 dBc, 3rd -36 dBc. THD in %?",
         "V is a list of plain values, but 0 is written in dB"},
        {"Carrier 800 W at 75 % modulation. How much power is in the carrier plus the upper sideband together?",
         "'plus the upper sideband'"},
        // A magnitude asked in dB, of a result that is neither.
        {"N=5 fc=1k f=2k Butterworth |H| dB?", "the magnitude part, which attenuation_db is not"},
        {"Butterworth N=5, fc=1 kHz, f=2 kHz: |H| dB?", "a result in dB, which magnitude is not"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.question);
        quvo::Json r = reply(c.question);
        EXPECT_NE(text_at(r, "/outcome"), "SOLVED");
        EXPECT_FALSE(r.find("answer"));
        std::string message = text_at(r, "/message");
        EXPECT_NE(message.find(c.doubt), std::string::npos) << message;
    }
}

// A question read as far as its words go and asked back: these inputs placed, and the message saying `says`.
struct AskedBackCase {
    const char *question;
    const char *inputs;
    const char *says;
};

void expect_asked_back(const AskedBackCase &c) {
    SCOPED_TRACE(c.question);
    quvo::Json r = reply(c.question);
    EXPECT_EQ(text_at(r, "/outcome"), "NEEDS_INPUT");
    EXPECT_FALSE(r.find("answer"));
    EXPECT_EQ(quvo::json_write(*r.find("inputs")), c.inputs);
    EXPECT_NE(text_at(r, "/message").find(c.says), std::string::npos) << text_at(r, "/message");
}

// A question that shows no answer, whatever it is read as.
void expect_no_answer(const char *question) {
    quvo::Json r = reply(question);
    EXPECT_NE(text_at(r, "/outcome"), "SOLVED") << question;
    EXPECT_FALSE(r.find("answer")) << question;
}

// A question answered by `capability` with these inputs, its answer leading with the row `first`.
struct SolvedCase {
    const char *question;
    const char *capability;
    const char *inputs;
    const char *first;
};

void expect_solved(const SolvedCase &c) {
    SCOPED_TRACE(c.question);
    quvo::Json r = reply(c.question);
    EXPECT_EQ(text_at(r, "/outcome"), "SOLVED") << text_at(r, "/message");
    EXPECT_EQ(text_at(r, "/capability"), c.capability);
    EXPECT_EQ(quvo::json_write(*r.find("inputs")), c.inputs);
    if (!r.find("answer"))
        return;
    expect_computed_answer(r);
    EXPECT_EQ(text_at(r, "/answer/values/0/0"), c.first);
}

// A question answered as `c` says, its answer's value `value` (0 leaves the value unchecked).
void expect_solved_value(const SolvedCase &c, double value) {
    expect_solved(c);
    if (value == 0.0)
        return;
    quvo::Json r = reply(c.question);
    const quvo::Json *v = r.pointer("/answer/value");
    ASSERT_TRUE(v && v->is_number()) << c.question;
    EXPECT_NEAR(*v->as_double(), value, 1e-9 * std::fabs(value)) << c.question;
}

// Words of context, verbs of asking, what a capability assumes anyway and an engineer's word for its result
// leave a reading answered; a word that names another variant, or a negation of something else, still doubts.
TEST(PackAsk, WordsThatChangeNothingAreNoDoubt) {
    const SolvedCase answered[] = {
        // Close to a gain left out, an input asked, a modifier of the result or a missing variant, and none.
        {"What BER does differentially coherent DPSK give at Eb/N0 = 9 dB?", "noncoherent_ber", R"({"ebn0_db":9})", "ber_dpsk"},
        {"Bilinear transform of a first-order RC low-pass, fc 1 kHz, fs 8 kHz: coefficients?", "bilinear_rc_lowpass",
         R"({"fc":"1 kHz","fs":"8 kHz"})", "a1"},
        {"conv([1,2,3],[1,1]) full length please", "linear_convolution", R"({"x":[1,2,3],"h":[1,1]})", "y"},
        {"The peak of a sine is 9 V. What is its RMS?", "sine_rms", R"({"Vp":"9 V"})", "Vrms"},
        // How the value is got ("closed-form") before the asked result, and chat shorthand, name no other
        // result or model.
        {"What is the closed-form BER of BPSK at Eb/N0 = 7 dB?", "bpsk_ber", R"({"ebn0_db":7})", "ber"},
        {"What is the closed-form free-space path loss at 2.4 GHz over 100 m?", "free_space_path_loss", R"({"d":"100 m","f":"2.4 GHz"})", "loss_db"},
        {"What is the closed-form SQNR of a 12-bit ADC?", "quantization_snr", R"({"bits":12})", "sqnr_db"},
        {"IIRC the Eb/N0 is 9 dB. What is the BPSK BER?", "bpsk_ber", R"({"ebn0_db":9})", "ber"},
        // A stated value's own extreme is no place asked; "digital" is what bits are; "zero mean" is the wave's.
        {"Find the modulation index for an FM signal with 5 kHz peak deviation and a 1 kHz tone.", "fm_spectrum",
         R"({"df":"5 kHz","fm":"1 kHz"})", "beta"},
        {"Homework on digital comms: QPSK at Eb/N0 = 8 dB, find the BER.", "qpsk_error_rates", R"({"ebn0_db":8})", "ber"},
        // Values the question marks as context, in brackets or a statement of their own.
        {"FYI, the link runs at 2 Mbit/s. QPSK at Eb/N0 = 7 dB: BER?", "qpsk_error_rates", R"({"ebn0_db":7})", "ber"},
        // A count of the question's own steps counts nothing read.
        {"Two steps: first turn the 100 mW transmitter power into dBm, then do the link budget with Gt = Gr = 2.15 dBi at "
         "433 MHz over 800 m. What received power in dBm do you end up with?",
         "friis_received_power", R"({"Pt":"100 mW","Gt_db":2.15,"Gr_db":2.15,"f":"433 MHz","d":"800 m"})", "Pr_dbm"},
        // The capability's name said first, as a heading, describes no value after it.
        {"doppler 24GHz radar, car 72 km/h approaching", "radar_doppler", R"({"v":"72 km/h","f":"24 GHz"})", "fd"},
        // "suppressed" as a verb names no suppressed carrier.
        {"Butterworth low-pass, order 5, cutoff 400 Hz. How strongly will a 1.2 kHz tone be suppressed, in dB?",
         "butterworth_magnitude", R"({"N":5,"fc":"400 Hz","f":"1.2 kHz"})", "attenuation_db"},
        // An input written with "=" and its value is stated, not asked, in a line of symbols.
        {"EbN0=7dB BPSK BER?", "bpsk_ber", R"({"ebn0_db":7})", "ber"},
        // The total of both sidebands is the result said of both.
        {"Given: carrier power 200 W, modulation index 0.6. Find: the total power in both sidebands.", "am_power",
         R"({"Pc":"200 W","m":0.6})", "Psb"},
        // A place in time is no element asked.
        {"Moving average of length 3 over [1, 2, 3, 4, 5], assuming zeros before the first sample.", "moving_average",
         R"({"x":[1,2,3,4,5],"M":3})", "y"},
        // A denial of plain words denies nothing read.
        {"We know real modems won't get there, but for the report we want the Shannon capacity of a 20 MHz channel at 25 dB SNR.",
         "shannon_capacity", R"({"B":"20 MHz","snr_db":25})", "C"},
        {"Path loss in free space at 900 MHz over 3 km. The masts are 25 m tall, for reference.", "free_space_path_loss",
         R"({"d":"3 km","f":"900 MHz"})", "loss_db"},
        {"Free-space loss at 900 MHz over 3 km (mast height 25 m, not needed)?", "free_space_path_loss",
         R"({"d":"3 km","f":"900 MHz"})", "loss_db"},
        {"A 10 V peak sine (the load is 50 ohm, just FYI). RMS?", "sine_rms", R"({"Vp":"10 V"})", "Vrms"},
        {"Triangle wave, peak 4 V (zero mean). Amplitude of the 3rd harmonic?", "fourier_series_harmonic",
         R"({"waveform":"triangle","A":4,"n":3})", "amplitude"},
        {"The LNA datasheet quotes 22 dB of gain. By what factor does it raise the signal power?", "db_to_power_ratio", R"({"dB":22})", "ratio"},
        {"how many times larger is the power after 13 dB of gain?", "db_to_power_ratio", R"({"dB":13})", "ratio"},
        // A rate's word right before its own value says nothing of the value before it.
        {"alias of 7 kHz at sampling 10 kHz", "alias_frequency", R"({"f":"7 kHz","fs":"10 kHz"})", "f_alias"},
        // "mains" says nothing of a list of harmonic amplitudes: they share one reference, whichever.
        {"mains spectrum V1..V5 = 230, 0, 11.5, 0, 6.9 V, total harmonic distortion in dB?", "thd",
         R"({"V":[230,0,11.5,0,6.9]})", "db"},
        // "Chebyshev 1" is the type the capability's name says.
        {"order of a chebyshev-1 analog filter, fp 5 kHz, fstop 2 kHz, Rp 1 dB, As 45 dB", "chebyshev1_order_analog",
         R"({"fp":"5 kHz","fstop":"2 kHz","Rp":1,"As":45})", "order"},
        {"2nd order butterworth highpass, fc = 300 Hz at sampling 8kHz, which are the denominator a coeffs?",
         "butterworth_design", R"({"N":2,"fc":"300 Hz","fs":"8 kHz","btype":"highpass"})", "a"},
        // What the result is written up for ("for the OFDM slide") names nothing asked.
        {"circular convolution of [1, 2, 0, 0] and [1, 1, 0, 0] for my OFDM lab report", "circular_convolution",
         R"({"x":[1,2,0,0],"h":[1,1,0,0]})", "y"},
        {"What is the Doppler shift for the OFDM slide at 2 GHz and 30 m/s approaching?", "radar_doppler",
         R"({"v":"30 m/s","f":"2 GHz"})", "fd"},
        // "square" of an area's unit is no square wave.
        {"A 1.2 m satellite dish works at 12 GHz with 60 % aperture efficiency. What is its effective aperture in "
         "square metres?", "dish_antenna_gain", R"({"D":"1.2 m","f":"12 GHz","eta":0.6})", "Ae"},
        {"What is the effective aperture, in square meters, of a 3 m dish at 4 GHz with 55 % efficiency?",
         "dish_antenna_gain", R"({"D":"3 m","f":"4 GHz","eta":0.55})", "Ae"},
        {"The rig's final stage is quoted at 12 dB gain. How many times more power comes out than goes in?", "db_to_power_ratio", R"({"dB":12})", "ratio"},
        {"Preamp gain 20 dB: by what factor does it multiply the voltage?", "db_to_amplitude_ratio", R"({"dB":20})", "ratio"},
        // A compound that the capability's method says: the way it computes its result.
        {"N = 9 taps, fc = 1 kHz, fs = 8 kHz, Hamming window. Compute the windowed-sinc low-pass impulse response.",
         "fir_window_design", R"({"N":9,"fc":"1 kHz","fs":"8 kHz","window":"hamming"})", "h"},
        // Two words of the name in its order name it, though each is shared.
        {"With a 1 kHz sampling clock, a 1.3 kHz tone looks like what frequency after sampling?", "alias_frequency", R"({"f":"1.3 kHz","fs":"1 kHz"})", "f_alias"},
        {"Sine of 4 V amplitude from the bench generator: what does a true-RMS voltmeter read?", "sine_rms", R"({"Vp":"4 V"})", "Vrms"},
        {"A leaky integrator y[n] = 0.2 x[n] + 0.8 y[n-1]: what is its steady-state gain?", "dc_gain", R"({"b":[0.2],"a":[1,-0.8]})", "gain"},
        // What the capability assumes, said again or negated as it assumes it.
        {"Bilinear transform of a first-order low-pass, 500 Hz corner, 16 kHz sampling, no pre-warping. What is b0?", "bilinear_rc_lowpass", R"({"fc":"500 Hz","fs":"16 kHz"})", "b0"},
        {"DPSK over an AWGN channel at 9 dB Eb/N0: bit error rate?", "noncoherent_ber", R"({"ebn0_db":9})", "ber_dpsk"},
        {"Find the output of the FIR b = [1, 1] for x = [1, 2, 1], assuming zero initial conditions.", "fir_filter_output", R"({"b":[1,1],"x":[1,2,1]})", "y"},
        {"coherent binary PSK at 9 dB Eb/N0: bit error probability?", "bpsk_ber", R"({"ebn0_db":9})", "ber"},
        // A swing written with its sign, a convolution with its sign, a band edge, a switch to what is named,
        // the form of the result.
        {"5th harmonic amplitude of a square wave that swings +/-2 V", "fourier_series_harmonic", R"({"waveform":"square","A":2,"n":5})", "amplitude"},
        {"Linear convolution: what is y = h * x for x = [2, 1, 0] and h = [1, 3]?", "linear_convolution", R"({"x":[2,1,0],"h":[1,3]})", "y"},
        {"The EEG has no energy above 60 Hz. What is its Nyquist rate?", "nyquist_rate", R"({"fmax":"60 Hz"})", "fs_min"},
        // A colon ends the clause of the value: the asked words after it are no qualifier of the value.
        {"Audio up to 15 kHz: minimum sampling frequency?", "nyquist_rate", R"({"fmax":"15 kHz"})", "fs_min"},
        {"Band-limited to 4 kHz: longest sampling interval?", "nyquist_rate", R"({"fmax":"4 kHz"})", "Ts_max"},
        {"Redo it as a Chebyshev type I instead: passband 0.5 dB up to 3 kHz, stopband 50 dB from 6 kHz. What analog order?", "chebyshev1_order_analog", R"({"fp":"3 kHz","fstop":"6 kHz","Rp":0.5,"As":50})", "order"},
        {"Two stages: NF 3 dB with 10 dB gain, then NF 8 dB with 20 dB gain. Overall noise factor as a ratio rather than in dB?", "noise_figure_cascade", R"({"nf_db":[3,8],"gain_db":[10,20]})", "F"},
        // A count of the pair compared, of the poles a second-order system has, of the two ends of a link.
        {"Two signals differ in level by 20 dB. What is the power ratio?", "db_to_power_ratio", R"({"dB":20})", "ratio"},
        {"Two voltages differ by 6 dB. What is the amplitude ratio?", "db_to_amplitude_ratio", R"({"dB":6})", "ratio"},
        {"The difference between the two carriers is 12 dB. What power ratio is that?", "db_to_power_ratio", R"({"dB":12})", "ratio"},
        {"I'm tuning a two-pole resonator with feedback coefficients a1 = -1.8 and a2 = 0.95. Is it stable?", "second_order_poles", R"({"a1":-1.8,"a2":0.95})", "stability"},
        {"A two-pole notch at 50 Hz with Q = 30 and fs = 1 kHz: coefficients?", "notch_filter_design", R"({"f0":"50 Hz","Q":30,"fs":"1 kHz"})", "b"},
        {"Two isotropic antennas face each other across a 100 m line-of-sight path at 2.4 GHz. Determine the free-space path loss in dB.", "free_space_path_loss", R"({"d":"100 m","f":"2.4 GHz"})", "loss_db"},
        {"Two antennas face each other across 1 km at 900 MHz. Free-space path loss in dB?", "free_space_path_loss", R"({"d":"1 km","f":"900 MHz"})", "loss_db"},
        // A count joined to a noun that agrees with the value placed for it.
        {"Apply a two-level Haar discrete wavelet transform to x = [4, 6, 10, 12, 8, 6, 5, 5]. Determine the approximation coefficients left after the second level.", "haar_dwt", R"({"x":[4,6,10,12,8,6,5,5],"levels":2})", "approximation"},
        // Another name of what the capability is or gives: a bilinear design is IIR, an FIR design's taps are
        // its impulse response, a response's magnitude is its amplitude or linear gain, Carson's bandwidth the
        // transmission bandwidth.
        {"Smallest IIR Butterworth order for passband 1 kHz 1 dB, stopband 3 kHz 40 dB, fs 48 kHz?", "butterworth_order_digital", R"({"fp":"1 kHz","fstop":"3 kHz","fs":"48 kHz","Rp":1,"As":40})", "order"},
        {"Window method, Hann window, 11 taps, cutoff 2 kHz, fs 16 kHz: list the impulse response.", "fir_window_design", R"({"N":11,"fc":"2 kHz","fs":"16 kHz","window":"hann"})", "h"},
        {"Hamming window, 21 taps, cutoff 3 kHz at 24 kHz sampling: what impulse response does the window method give?", "fir_window_design", R"({"N":21,"fc":"3 kHz","fs":"24 kHz","window":"hamming"})", "h"},
        {"Window method with a Hann window, N = 9, fc 200 Hz, fs 2 kHz: what are the low-pass impulse response coefficients?", "fir_window_design", R"({"N":9,"fc":"200 Hz","fs":"2 kHz","window":"hann"})", "h"},
        {"A 4-pole Butterworth low-pass, cutoff 1 kHz. How much of the amplitude survives at 2 kHz?", "butterworth_magnitude", R"({"N":4,"fc":"1 kHz","f":"2 kHz"})", "magnitude"},
        {"A 3rd-order Butterworth low-pass with a 10 kHz corner: what linear gain does it have at 15 kHz?", "butterworth_magnitude", R"({"N":3,"fc":"10 kHz","f":"15 kHz"})", "magnitude"},
        {"An FM broadcast: 75 kHz deviation, 15 kHz audio. What is the transmission bandwidth?", "fm_spectrum", R"({"df":"75 kHz","fm":"15 kHz"})", "carson_bandwidth"},
        {"What is the coherent-detection symbol error rate of 8-PSK at 10 dB Eb/N0?", "mpsk_symbol_error", R"({"M":"8","ebn0_db":10})", "ser"},
        {"Symbol error rate for 8-PSK at Eb/N0 = 10 dB, coherent detection?", "mpsk_symbol_error", R"({"M":"8","ebn0_db":10})", "ser"},
        {"How many bins away from the centre is the first null of a 512-point Hann window?", "window_mainlobe_width", R"({"window":"hann","N":512})", "first_null_bins"},
        // A spaced slash between two words of the capability offers two names of one thing.
        {"Logger values 4, 6, 8, 2 V: what is the DC offset / mean?", "signal_statistics", R"({"x":[4,6,8,2]})", "mean"},
        {"Instantaneous amplitude of [0, 2, 0, -2] by the Hilbert / analytic-signal method?", "analytic_envelope", R"({"x":[0,2,0,-2]})", "envelope"},
        // Where a sampled tone shows up is its apparent frequency; "freq?" asks for the frequency.
        {"An ADC clocked at 6 kHz takes in a 7.5 kHz tone. Which frequency will appear in the samples?", "alias_frequency", R"({"f":"7.5 kHz","fs":"6 kHz"})", "f_alias"},
        {"Sampling at 20 kHz, a 27 kHz hum leaks in. Where does it end up?", "alias_frequency", R"({"f":"27 kHz","fs":"20 kHz"})", "f_alias"},
        {"A clock edge every 25 ns. freq?", "frequency_from_period", R"({"T":"25 ns"})", "f"},
        // To null a frequency out is to notch it.
        {"At 8 kHz sampling, null out the 1 kHz whistle with Q = 20.", "notch_filter_design", R"({"f0":"1 kHz","Q":20,"fs":"8 kHz"})", "b"},
        // A lead-in that counts nothing, and the place alone asked in the result's unit.
        {"easy one: two tones at 3 dBm and 5 dBm are combined. total power in dBm?", "dbm_power_sum", R"({"levels":[3,5]})", "total_dBm"},
        {"A combiner sums four carriers, each at 13 dBm. What is the output in dBm?", "dbm_power_sum", R"({"levels":[13,13,13,13]})", "total_dBm"},
        // A modifier of the asked result that the statement said of a stated value says which value it is.
        {"Three uncorrelated noise sources have powers of -80 dBm, -83 dBm and -86 dBm. What is the combined noise power in dBm?", "dbm_power_sum", R"({"levels":[-80,-83,-86]})", "total_dBm"},
        {"The amplifier output is 23 dBm and its input drive is 0 dBm. What is the input power in watts?", "dbm_to_watts", R"({"dBm":0})", "P"},
        {"The load receives 71 mW from a source that delivers 100 mW. What's the source power in dBm?", "watts_to_dbm", R"({"P":"100 mW"})", "dBm"},
        // A word the capability's model or result assumes anyway: a sine's rectified average is the
        // full-wave one, any lossless line has an impedance and an electrical length, a window weights the
        // samples, one sideband's power, a yes-no "or not", no filter in front of the sampler, the output
        // of a step response, the discrete transform of samples, the error-free rate as the capacity.
        {"Average value of a 6 V peak sine after full-wave rectification?", "sine_rms", R"({"Vp":"6 V"})", "Vavg"},
        {"The average (DC) level of a full-wave rectified 9 V peak sine?", "sine_rms", R"({"Vp":"9 V"})", "Vavg"},
        {"A 300 ohm twin-lead line 0.1 wavelengths long is terminated in 75 ohms. What is the input impedance magnitude?", "input_impedance", R"({"RL":"75 ohm","Z0":"300 ohm","length":0.1})", "abs_zin"},
        {"Each 16-sample frame is weighted by a Hann window. What are the window coefficients?", "window_coefficients", R"({"window":"hann","N":16})", "w"},
        {"AM with a 400 W carrier at 50% modulation: how much power goes into a single sideband?", "am_power", R"({"Pc":"400 W","m":0.5})", "Pusb"},
        {"Is the filter b = [1, 1], a = [1, -0.9] stable or not?", "poles_zeros", R"({"b":[1,1],"a":[1,-0.9]})", "stability"},
        {"b = [1], a = [1, -1.2]: stable or not, and why?", "poles_zeros", R"({"b":[1],"a":[1,-1.2]})", "stability"},
        {"A 11 kHz tone goes into an ADC sampling at 8 kHz, without anti-aliasing. Apparent frequency?", "alias_frequency", R"({"f":"11 kHz","fs":"8 kHz"})", "f_alias"},
        {"Feed a unit step into H(z) = 1 / (1 - 0.8 z^-1) and list the first 4 samples of the output.", "step_response", R"({"b":[1],"a":[1,-0.8],"n":4})", "s"},
        {"Find the discrete Hilbert transform of [0, 1, 0, -1].", "analytic_envelope", R"({"x":[0,1,0,-1]})", "hilbert"},
        {"Bandwidth 1 MHz, SNR 20 dB: what is the maximum error-free bit rate by Shannon?", "shannon_capacity", R"({"B":"1 MHz","snr_db":20})", "C"},
        // The analog signal a sampler or converter takes in; the DC plant of equipment that carries no
        // voltage asked about; the SNR of an ideal converter of a full-scale sine.
        {"A 1024-point FFT at 8 kHz sampling: what analog frequency is bin 100?", "bin_frequency", R"({"k":100,"fs":"8 kHz","N":1024})", "f_k"},
        {"What minimum sampling rate does an analog signal with content up to 4 kHz need?", "nyquist_rate", R"({"fmax":"4 kHz"})", "fs_min"},
        {"A 10-bit analog-to-digital converter, ideal: SQNR in dB?", "quantization_snr", R"({"bits":10})", "sqnr_db"},
        {"Power supply: -48 V DC plant. The link has 2 MHz bandwidth and 10 dB SNR. Shannon capacity?", "shannon_capacity", R"({"B":"2 MHz","snr_db":10})", "C"},
        {"An ideal 8-bit converter digitizes a full-scale sine. Best SNR?", "quantization_snr", R"({"bits":8})", "sqnr_db"},
        {"A 12-bit codec: what is the best SNR a full-scale sine can reach?", "quantization_snr", R"({"bits":12})", "sqnr_db"},
        // What a source sees is the input of the line it drives.
        {"A 50 ohm line 0.125 wavelengths long ends in 100 ohms. What resistance does the generator see?", "input_impedance", R"({"RL":"100 ohm","Z0":"50 ohm","length":0.125})", "Rin"},
        // Words that set what the capability takes anyway: an air dielectric is the default permittivity;
        // "design" asks for the section itself; what a filter is for, when its type and edges or its
        // coefficients are given; the FIR whose impulse response is convolved; the two detectors or tones
        // of a binary scheme; differential encoding with differential detection is DPSK.
        {"Coax with an air dielectric: inner conductor 1.2 mm, outer conductor inner diameter 4 mm. What is its characteristic impedance?", "coax_impedance", R"({"D":"4 mm","d":"1.2 mm"})", "Z0"},
        {"What is Z0 of a coaxial cable with an air dielectric, inner conductor 2 mm and outer conductor inside diameter 7 mm?", "coax_impedance", R"({"D":"7 mm","d":"2 mm"})", "Z0"},
        {"Design a quarter-wave transformer to match a 200 ohm load to a 50 ohm line.", "quarter_wave_transformer", R"({"RL":"200 ohm","Z0":"50 ohm"})", "Zt"},
        {"To remove low-frequency drift, design a 3rd-order Butterworth high-pass with a 2 Hz cutoff at fs = 200 Hz. What are the numerator coefficients?", "butterworth_design", R"({"N":3,"fc":"2 Hz","fs":"200 Hz","btype":"highpass"})", "b"},
        {"A notch removing 60 Hz at fs = 500 Hz with Q = 15: what are the denominator coefficients?", "notch_filter_design", R"({"f0":"60 Hz","Q":15,"fs":"500 Hz"})", "a"},
        {"A DC-blocking filter with b = [1, -1] and a = [1, -0.9] gets x = [2, 2, 2]. What comes out?", "iir_filter_output", R"({"b":[1,-1],"a":[1,-0.9],"x":[2,2,2]})", "y"},
        {"To remove noise, apply a 3-point moving average to [2, 4, 6, 8, 10].", "moving_average", R"({"x":[2,4,6,8,10],"M":3})", "y"},
        {"I use the FIR b = [0.25, 0.5, 0.25] to remove high-frequency noise from x = [1, 3, 1, 3]. What comes out?", "fir_filter_output", R"({"b":[0.25,0.5,0.25],"x":[1,3,1,3]})", "y"},
        {"What's the DC gain of the smoothing filter b = [0.5, 0.5] used to remove jitter?", "dc_gain", R"({"b":[0.5,0.5]})", "gain"},
        {"An FIR filter has impulse response [1, 2, 1]; convolve it with x = [1, -1, 0, 2]. Linear convolution?", "linear_convolution", R"({"x":[1,-1,0,2],"h":[1,2,1]})", "y"},
        {"Circular convolution of x = [1, 2, 0, 1] with an FIR's impulse response h = [1, 1, 0, 0]?", "circular_convolution", R"({"x":[1,2,0,1],"h":[1,1,0,0]})", "y"},
        {"The receiver detects binary FSK with two envelope detectors; Eb/N0 is 11 dB. Bit error rate?", "noncoherent_ber", R"({"ebn0_db":11})", "ber_ncfsk"},
        {"Differentially encoded and differentially detected BPSK at Eb/N0 = 9 dB: bit error rate?", "noncoherent_ber", R"({"ebn0_db":9})", "ber_dpsk"},
        // A word beside a value the reading sets aside, every value it takes as written.
        {"The nameplate says 120 V rms, but the scope shows a 160 V peak. What rms does the measured sine have?", "sine_rms", R"({"Vp":"160 V"})", "Vrms"},
        {"A 2nd-order Butterworth low-pass with fc = 2 kHz feeds an ADC sampling at 16 kHz. What is its magnitude at 3 kHz?", "butterworth_magnitude", R"({"N":2,"fc":"2 kHz","f":"3 kHz"})", "magnitude"},
        // What an average-responding meter senses, where the rectified average is asked.
        {"An average-sensing meter senses the rectified average of a sine of 8 V peak. What average does it sense?", "sine_rms", R"({"Vp":"8 V"})", "Vavg"},
        {"What full-wave rectified average does a 12 V peak sine give?", "sine_rms", R"({"Vp":"12 V"})", "Vavg"},
        // A half-wave line is half a wavelength long, where its own impedance is written as the line's.
        {"A half-wave 75 ohm cable ends in a 30 ohm load. What input resistance does it show?", "input_impedance", R"({"RL":"30 ohm","Z0":"75 ohm","length":0.5})", "Rin"},
        // Mains given by its peak, with a mark of about before the value.
        {"mains peak is ~340 V, what would a true-rms meter read?", "sine_rms", R"({"Vp":"340 V"})", "Vrms"},
        {"Mains peaks at 170 V on the scope, a clean sine. What's the peak-to-peak voltage?", "sine_rms", R"({"Vp":"170 V"})", "Vpp"},
        // A model denied that the capability has not either.
        {"A sine of 5 V peak with no DC offset: what is its rms?", "sine_rms", R"({"Vp":"5 V"})", "Vrms"},
        // An antenna's gain as a ratio is a power gain.
        {"What is the power gain, as a plain ratio, of a 3 m dish at 4 GHz with 60% efficiency?", "dish_antenna_gain", R"({"D":"3 m","f":"4 GHz","eta":0.6})", "G"},
        // A value the question sets aside, and losses neglected as the capability neglects them.
        {"The noise floor sits at -95 dBm (ignore it). Three tones at -20 dBm, -23 dBm and -26 dBm: total power in dBm?", "dbm_power_sum", R"({"levels":[-20,-23,-26]})", "total_dBm"},
        {"Scope readings: DC offset 1.2 V (ignore it), fundamental 5 V, 2nd harmonic 0.25 V, 3rd harmonic 0.1 V. THD?", "thd", R"({"V":[5,0.25,0.1]})", "thd"},
        {"Cable length 30 m (irrelevant); tones at -40 dBm and -43 dBm. Total power in dBm?", "dbm_power_sum", R"({"levels":[-40,-43]})", "total_dBm"},
        {"A 12-bit ADC at 3.3 V (ignore it): what is the ideal SQNR?", "quantization_snr", R"({"bits":12})", "sqnr_db"},
        {"A radar with 100 kW peak power, a 30 dBi antenna at 3 GHz and a 1 m^2 target; minimum detectable power 1e-13 W. Maximum range, neglecting losses?", "radar_max_range", R"({"Pt":"100 kW","G_db":30,"f":"3 GHz","sigma":"1 m^2","Pmin":"1e-13 W"})", "Rmax"},
        // Words and numbers that say the model again: a gate is a rectangular pulse, wrap-around indexing
        // (modulo the lists' length) a circular convolution, a biquad or a codec a sampled filter, two bits per
        // symbol QPSK, a 90-degree shift the Hilbert transform, a denominator in the coefficients' own
        // symbols their meaning, "y[n] = x[n] * h[n]" the linear convolution asked, "X instead of Y" the
        // other output of the same capability.
        {"Spectrum value at 250 Hz of a 2 ms gate of height 5?", "rect_pulse_spectrum", R"({"A":5,"tau":"2 ms","f":"250 Hz"})", "X"},
        {"Wrap-around convolution of x = [1, 0, 2] and h = [3, 1, 1]?", "circular_convolution", R"({"x":[1,0,2],"h":[3,1,1]})", "y"},
        {"With modulo-3 indexing, what is the cyclic convolution of x = [1, 2, 3] and h = [0, 1, 1]?", "circular_convolution", R"({"x":[1,2,3],"h":[0,1,1]})", "y"},
        {"Biquad notch at 60 Hz, Q = 8, for a 1 kHz ECG front end: the numerator coefficients?", "notch_filter_design", R"({"f0":"60 Hz","Q":8,"fs":"1 kHz"})", "b"},
        {"QPSK carries 2 bits per symbol; at Eb/N0 = 6 dB what is the symbol error rate?", "qpsk_error_rates", R"({"ebn0_db":6})", "ser"},
        {"Hilbert transform (a 90° phase shift) of [2, 0, -2, 0]?", "analytic_envelope", R"({"x":[2,0,-2,0]})", "hilbert"},
        {"Denominator 1 + a1 z^-1 + a2 z^-2 with a1 = -0.9 and a2 = 0.81: pole radius?", "second_order_poles", R"({"a1":-0.9,"a2":0.81})", "radius"},
        {"Compute y[n] = x[n] * h[n] with x[n] = {1, -1, 2} and h[n] = {2, 2}.", "linear_convolution", R"({"x":[1,-1,2],"h":[2,2]})", "y"},
        {"What bit error probability would coherent BFSK have instead of BPSK at Eb/N0 = 7 dB?", "bpsk_ber", R"({"ebn0_db":7})", "ber_bfsk"},
        // A pair set apart by a spacing, the kind of mains, a converter that samples.
        {"Two carriers 10 Hz apart; fs = 8 kHz and N = 4096. What is the bin spacing?", "frequency_resolution", R"({"fs":"8 kHz","N":4096})", "df"},
        {"Site mains are 400 V three-phase. Radar: 200 kW peak, 40 dBi antenna, 3 GHz, minimum detectable 1e-13 W. Maximum range on a 2 m^2 target?", "radar_max_range", R"({"Pt":"200 kW","G_db":40,"f":"3 GHz","sigma":"2 m^2","Pmin":"1e-13 W"})", "Rmax"},
        {"An 11 kHz whistle goes into a converter running at 8 kHz. Where does it land?", "alias_frequency", R"({"f":"11 kHz","fs":"8 kHz"})", "f_alias"},
        // A ratio written with its own symbol is a plain ratio; the "(dB)" is the asked result's.
        {"return loss (dB) at VSWR = 1.8?", "reflection_from_vswr", R"({"vswr":1.8})", "return_loss_db"},
        // A current, like a voltage, is an amplitude: 20 log of its factor.
        {"The LED current goes up by a factor of 4. How many dB is that?", "amplitude_ratio_to_db", R"({"ratio":4})", "dB"},
        // "... above 4 kHz be sampled": the verb of the clause, no rate.
        {"How fast must a vibration signal with nothing above 4 kHz be sampled, by Nyquist?", "nyquist_rate", R"({"fmax":"4 kHz"})", "fs_min"},
        // An exam's "Given: ...; Find: ...": the colon after the verb sets off what it asks for.
        {"Given: x = [1, 2, 3, 4]; a 2-point moving average. Determine: the output y[n].", "moving_average", R"({"x":[1,2,3,4],"M":2})", "y"},
        {"Given: Eb/N0 = 7 dB, coherent BPSK in AWGN. Calculate: the bit error rate.", "bpsk_ber", R"({"ebn0_db":7})", "ber"},
        {"Known: fs = 44.1 kHz, N = 1024. Compute: the frequency resolution.", "frequency_resolution", R"({"fs":"44.1 kHz","N":1024})", "df"},
        {"Given: fs = 44.1 kHz; N = 1024. Find: the bin spacing.", "frequency_resolution", R"({"fs":"44.1 kHz","N":1024})", "df"},
        // The asked output's indices written after its symbol, as many as the sizes stated give.
        {"A 2nd-order Butterworth low-pass, fc = 1 kHz, fs = 8 kHz: numerator b[0..2]?", "butterworth_design", R"({"N":2,"fc":"1 kHz","fs":"8 kHz","btype":"lowpass"})", "b"},
        {"Blackman window, N = 6: list w[0..5].", "window_coefficients", R"({"window":"blackman","N":6})", "w"},
        {"Window method, Hamming, 9 taps, fc 2 kHz, fs 16 kHz: taps h[0..8]?", "fir_window_design", R"({"N":9,"fc":"2 kHz","fs":"16 kHz","window":"hamming"})", "h"},
        // "generate" asks for what it generates.
        {"Generate the taps of a 9-tap Hann-windowed low-pass FIR, cutoff 1 kHz, fs 8 kHz.", "fir_window_design", R"({"N":9,"fc":"1 kHz","fs":"8 kHz","window":"hann"})", "h"},
        // "At what frequency is the first null ...": the kind of the result named after "is".
        {"A 2 V rectangular pulse 1 ms wide, spectrum read at 300 Hz: at what frequency is the first zero of the spectrum?", "rect_pulse_spectrum", R"({"A":2,"tau":"1 ms","f":"300 Hz"})", "first_null"},
        // Story words: the I/Q a Hilbert transform makes, the scheme a question drops for the one it names, the
        // mirrored half a peak bin never reads, a refusal someone says.
        {"For the I/Q reference, x = [0, 1, 0, -1]: what is its Hilbert transform, the quadrature samples?", "analytic_envelope", R"({"x":[0,1,0,-1]})", "hilbert"},
        {"Ditching the coherent receiver, we go to DPSK at Eb/N0 = 8 dB. What BER?", "noncoherent_ber", R"({"ebn0_db":8})", "ber_dpsk"},
        {"We're dropping coherent detection and switching to noncoherent BFSK at Eb/N0 = 12 dB. What is the BER?", "noncoherent_ber", R"({"ebn0_db":12})", "ber_ncfsk"},
        {"Board C2 logged x = [0, 2, 0, -2, 0, 2, 0, -2]. Which FFT bin peaks, ignoring the mirrored half?", "dft_spectrum", R"({"x":[0,2,0,-2,0,2,0,-2]})", "peak_bin"},
        {"A 512-point FFT at 16 kHz peaks in bin 37, ignoring the mirrored half. What frequency is that?", "bin_frequency", R"({"k":37,"fs":"16 kHz","N":512})", "f_k"},
        {"Before Shannon says no: 5 Mbit/s in 1 MHz. What minimum SNR in dB?", "shannon_min_snr", R"({"C":5e+06,"B":"1 MHz"})", "snr_db"},
        // A bracket that says again what the capability assumes; a device sampled, its rate after "at".
        {"One-sided PSD values of x = [1, 2, 3, 4] at fs = 4 Hz (mean removed, rectangular window)?", "periodogram", R"({"x":[1,2,3,4],"fs":"4 Hz"})", "psd"},
        {"We're sampling the sensor at 1.2 kHz and there's a 950 Hz motor line on it. Where will that land in the captured spectrum?", "alias_frequency", R"({"f":"950 Hz","fs":"1.2 kHz"})", "f_alias"},
        // A value set against the one said, in brackets or as an ordinal ("the 5th, not the 3rd"), a unit said again as the rate is written, a
        // sibling or a larger computation set aside, the sign of a magnitude, a slash between labelled values.
        {"Record length N = 1024 samples (not 1000) at fs = 48 kHz: what is the frequency resolution?", "frequency_resolution", R"({"fs":"48 kHz","N":1024})", "df"},
        {"Use the 5th harmonic, not the 3rd: what is its amplitude for a 1 V square wave?", "fourier_series_harmonic", R"({"waveform":"square","A":1,"n":5})", "amplitude"},
        {"Send 20 Mbit/s (bits, not bytes) through 4 MHz: what SNR is needed at least?", "shannon_min_snr", R"({"C":2e+07,"B":"4 MHz"})", "snr_db"},
        {"Need 2 MB/s (megabytes, not bits) through a 5 MHz channel. min SNR per Shannon?", "shannon_min_snr", R"({"C":1.6e+07,"B":"5 MHz"})", "snr_db"},
        {"Impulse response of b = [1], a = [1, -0.5], first 5 samples, not the step response.", "impulse_response", R"({"b":[1],"a":[1,-0.5],"n":5})", "h"},
        {"Give the 7 Blackman window coefficients; no FIR design involved.", "window_coefficients", R"({"window":"blackman","N":7})", "w"},
        {"Hann window of length 8, no filter needed: the coefficients?", "window_coefficients", R"({"window":"hann","N":8})", "w"},
        {"Magnitude of the spectrum of a 1 ms rectangular pulse of amplitude 2 at 1.5 kHz, ignoring sign?", "rect_pulse_spectrum", R"({"A":2,"tau":"1 ms","f":"1.5 kHz"})", "magnitude"},
        {"Stage 1: NF 0.8 dB / G 25 dB; stage 2: NF 6 dB / G 10 dB. Overall noise figure?", "noise_figure_cascade", R"({"nf_db":[0.8,6],"gain_db":[25,10]})", "nf_db"},
        // A symbol with the order read, an assumption said outside a bracket, a removal already applied to
        // the list given, a lead-in before a yes/no question.
        {"Deviation 3 kHz, tone 1 kHz: what is J2, the relative amplitude of the second side frequency?", "fm_spectrum", R"({"df":"3 kHz","fm":"1 kHz","n":2})", "Jn"},
        {"One-sided PSD by the periodogram, with the mean removed, of x = [2, 4, 2, 0] at fs = 50 Hz?", "periodogram", R"({"x":[2,4,2,0],"fs":"50 Hz"})", "psd"},
        {"Removing the mean leaves [2, 0, -2, 0]. What is its envelope?", "analytic_envelope", R"({"x":[2,0,-2,0]})", "envelope"},
        {"The analog Butterworth stage allows 0.5 dB max loss up to 1 kHz and needs 40 dB rejection from 4 kHz. By these edges, is it a low-pass or a high-pass?", "butterworth_order_analog", R"({"fp":"1 kHz","fstop":"4 kHz","Rp":0.5,"As":40})", "type"},
        // A loss or a going away said again with its sign is one value, the signed one.
        {"A pad loses 6 dB, i.e. -6 dB; what is the power ratio?", "db_to_power_ratio", R"({"dB":-6})", "ratio"},
        {"A 6 dB attenuator: what voltage ratio comes out? (i.e. -6 dB)", "db_to_amplitude_ratio", R"({"dB":-6})", "ratio"},
        {"A line loses 2.5 dB, that is -2.5 dB. What power ratio is that?", "db_to_power_ratio", R"({"dB":-2.5})", "ratio"},
        {"Target receding at 100 m/s (velocity -100 m/s), radar at 5 GHz: what wavelength?", "radar_doppler", R"({"v":"-100 m/s","f":"5 GHz"})", "wavelength"},
        {"A car moves away at 25 m/s (v = -25 m/s) from a 35 GHz radar; what is the Doppler frequency?", "radar_doppler", R"({"v":"-25 m/s","f":"35 GHz"})", "fd"},
        // The mapping a capability makes, or the formula of its result, written out: no values, no doubt.
        {"RC low-pass, fc = 3 kHz, fs = 32 kHz, bilinear s = 2 fs (z - 1)/(z + 1): a1?", "bilinear_rc_lowpass", R"({"fc":"3 kHz","fs":"32 kHz"})", "a1"},
        {"First-order low-pass at 800 Hz, sampled at 12 kHz, Tustin s = (2/T)(z-1)/(z+1), not prewarped: b0?", "bilinear_rc_lowpass", R"({"fc":"800 Hz","fs":"12 kHz"})", "b0"},
        {"256-QAM, Eb/N0 = 20 dB: approximate bit error rate (SER / log2 M)?", "mqam_symbol_error", R"({"M":"256","ebn0_db":20})", "ber_approx"},
        // Bars the result's meaning writes, degrees of an angle, the bounds of an index, the bin of a peak.
        {"Give the envelope |x_a[n]| for the samples 1, 1, -1, -1, 1, 1, -1, -1.", "analytic_envelope", R"({"x":[1,1,-1,-1,1,1,-1,-1]})", "envelope"},
        {"Phase of DFT bin 2 of the sequence 1, 2, 3, 4, in degrees?", "dft_bin", R"({"x":[1,2,3,4],"k":2})", "phase"},
        {"For x = [1, 3, 1, 3], find the bin k (0 <= k <= N/2) with the largest magnitude.", "dft_spectrum", R"({"x":[1,3,1,3]})", "peak_bin"},
        {"For x = [3, 1, 3, 1], which DFT bin k has the largest magnitude?", "dft_spectrum", R"({"x":[3,1,3,1]})", "peak_bin"},
        // A value of each of the things a distance lies between, which no input takes; a band named by its
        // wavelength; a value of another kind set against the one asked.
        {"Two dishes 30 km apart, each on a 25 m mast, link at 11 GHz. Free-space path loss?", "free_space_path_loss", R"({"d":"30 km","f":"11 GHz"})", "loss_db"},
        {"Three repeaters 8 km apart, each 30 m high, at 900 MHz. Free-space loss of one hop?", "free_space_path_loss", R"({"d":"8 km","f":"900 MHz"})", "loss_db"},
        {"Home-brew coax for a 70 cm antenna: shield inside diameter 5 mm, inner conductor 1.5 mm, er = 2.25. Characteristic impedance?", "coax_impedance", R"({"D":"5 mm","d":"1.5 mm","er":2.25})", "Z0"},
        {"x = [1, 0, -1, 0]: I need bin 1, not bin 3. Magnitude?", "dft_bin", R"({"x":[1,0,-1,0],"k":1})", "magnitude"},
        {"Rectangular pulse of amplitude 2 and width 1 ms. At 500 Hz (not at the 1 kHz null), what is its spectrum magnitude?", "rect_pulse_spectrum", R"({"A":2,"tau":"1 ms","f":"500 Hz"})", "magnitude"},
        // "not only" asks for more; the phrase after a yes-no question says what answers it; another
        // input's symbol after a count labels its own value; a complex load's spaced minus.
        {"Give the whole cross-correlation sequence of [3, 1, 2] against the reference [1, 1], not only where it peaks.", "cross_correlation", R"({"x":[3,1,2],"y":[1,1]})", "r"},
        {"Plotting the whole cross-correlation, not just its peak: for x = [2, 1, 0, 1] and the reference y = [1, 1], what are the correlation values at every lag?", "cross_correlation", R"({"x":[2,1,0,1],"y":[1,1]})", "r"},
        {"is b=[1, 0.5] a=[1, -1.1] stable? max pole radius", "poles_zeros", R"({"b":[1,0.5],"a":[1,-1.1]})", "max_pole_radius"},
        {"butterworth n=4 fc 2k f 3k |H|", "butterworth_magnitude", R"({"N":4,"fc":"2 kHz","f":"3 kHz"})", "magnitude"},
        {"Return loss of a 40 - j10 Ω antenna on a 50 Ω feeder?", "reflection_coefficient", R"({"RL":"40 Ω","Z0":"50 Ω","XL":"-10 Ω"})", "return_loss_db"},
        // The order a list's input takes, said again; the first-order prototype a capability transforms.
        {"THD of the harmonic amplitudes [10, 1, 0.5], fundamental first, in percent?", "thd", R"({"V":[10,1,0.5]})", "percent"},
        {"Bilinear transform of H(s) = wc/(s + wc), fc = 1 kHz, fs = 8 kHz: b0?", "bilinear_rc_lowpass", R"({"fc":"1 kHz","fs":"8 kHz"})", "b0"},
        // The capability's own formula, constant or result form written beside the values: its numbers are
        // no stated values, its words name nothing else.
        {"Convert the amplitude ratio 0.35 to decibels (20 log10 rule).", "amplitude_ratio_to_db", R"({"ratio":0.35})", "dB"},
        {"Express a power ratio of 40 in dB, 10 log10 rule.", "power_ratio_to_db", R"({"ratio":40})", "dB"},
        {"Steady-state gain H(z = 1) of b = 1, 1 and a = 2, -1?", "dc_gain", R"({"b":[1,1],"a":[2,-1]})", "gain"},
        {"Vmax = 10 V and Vmin = 4 V on the scope; carrier amplitude (Vmax + Vmin)/2?", "am_modulation_index", R"({"Vmax":"10 V","Vmin":"4 V"})", "Ac"},
        {"Carson bandwidth 2(df + fm) for 5 kHz deviation and a 2 kHz tone?", "fm_spectrum", R"({"df":"5 kHz","fm":"2 kHz"})", "carson_bandwidth"},
        {"LNA NF 1.5 dB, 18 dB gain; mixer NF 8 dB, 10 dB gain. Noise temperature (T0 = 290 K) of the chain?", "noise_figure_cascade", R"({"nf_db":[1.5,8],"gain_db":[18,10]})", "Te"},
        {"Second-order notch, f0 = 2 kHz, Q 8, fs 16 kHz. What are the denominator coefficients 1, a1, a2?", "notch_filter_design", R"({"f0":"2 kHz","Q":8,"fs":"16 kHz"})", "a"},
        {"Highest frequency 4 kHz: minimum sampling rate (fs >= 2 fmax)?", "nyquist_rate", R"({"fmax":"4 kHz"})", "fs_min"},
        {"Carrier 100 W, m = 0.5: total power Pt = Pc (1 + m^2/2)?", "am_power", R"({"Pc":"100 W","m":0.5})", "Pt"},
        {"What amplitude ratio is -6 dB (10^(L/20))?", "db_to_amplitude_ratio", R"({"dB":-6})", "ratio"},
        {"Gamma = (ZL - Z0)/(ZL + Z0) for a 100 ohm load on a 50 ohm line?", "reflection_coefficient", R"({"RL":"100 ohm","Z0":"50 ohm"})", "gamma_mag"},
        {"Minimum Eb/N0 in dB per Shannon for 1 Mbit/s over 500 kHz?", "shannon_min_snr", R"({"C":1e+06,"B":"500 kHz"})", "ebn0_min_db"},
        {"x = 1, 0, 2 and h = 1, -1 (full linear convolution): how many output samples?", "linear_convolution", R"({"x":[1,0,2],"h":[1,-1]})", "length"},
        {"FM with deviation 3 kHz and a 1.5 kHz tone: amplitude of the 2nd side frequency, relative to the unmodulated carrier?", "fm_spectrum", R"({"df":"3 kHz","fm":"1.5 kHz","n":2})", "Jn"},
        {"Find the envelope |x_a[n]| of the analytic signal (Hilbert transform by FFT) for 1, 0, -1, 0", "analytic_envelope", R"({"x":[1,0,-1,0]})", "envelope"},
        {"Analog Butterworth, fp = 20 kHz, fstop = 8 kHz, Rp = 3 dB, As = 30 dB. Which type, as the edges suggest?", "butterworth_order_analog", R"({"fp":"20 kHz","fstop":"8 kHz","Rp":3,"As":30})", "type"},
        // The number of bins said as the list's length.
        {"Magnitudes of all 8 DFT bins of 1, 1, 1, 1, 0, 0, 0, 0?", "dft_spectrum", R"({"x":[1,1,1,1,0,0,0,0]})", "magnitude"},
        {"x = 2, 0, 1, 0. |X[k]| for all four bins?", "dft_spectrum", R"({"x":[2,0,1,0]})", "magnitude"},
        // A greeting, a heading or a lead-in before the question and a courtesy after it ask nothing: the
        // asked words are the last ones before the courtesy, and a heading's number is no value.
        {"Problem 2.4: Zin of a 50 ohm line, 0.15 wavelength long, into a 100 ohm load?", "input_impedance", R"({"RL":"100 ohm","Z0":"50 ohm","length":0.15})", "Rin"},
        {"Homework #2: largest cross-correlation value of x = 2, 1, -1 and y = 1, 3?", "cross_correlation", R"({"x":[2,1,-1],"y":[1,3]})", "peak_value"},
        {"Quick q: Re X[1] of x = [2, 0, -1, 1]?", "dft_bin", R"({"x":[2,0,-1,1],"k":1})", "re"},
        {"Question 7: Mean of x = [2, 4, 6, 8]? cheers", "signal_statistics", R"({"x":[2,4,6,8]})", "mean"},
        {"HW4 - FM, deviation 6 kHz, 2 kHz tone: amplitude of the 1st side frequency pair? thx", "fm_spectrum", R"({"df":"6 kHz","fm":"2 kHz","n":1})", "Jn"},
        {"Cascade: stage 1 NF 2 dB gain 15 dB, stage 2 NF 6 dB gain 10 dB. Noise temperature? Much appreciated.", "noise_figure_cascade", R"({"nf_db":[2,6],"gain_db":[15,10]})", "Te"},
        {"Hey team, sine with 8 V peak: average of the full-wave rectified wave? TIA!", "sine_rms", R"({"Vp":"8 V"})", "Vavg"},
        {"Butterworth lowpass analog, 3 dB at 1 kHz, order 4: magnitude at 2 kHz? Thanks in advance, cheers!", "butterworth_magnitude", R"({"N":4,"fc":"1 kHz","f":"2 kHz"})", "magnitude"},
        // A plea before the question, a bracketed one after it, and a run of marks ask nothing more.
        {"notch filter at 1k, Q 10, fs 8k: a coefficients (urgent)", "notch_filter_design", R"({"f0":"1 kHz","Q":10,"fs":"8 kHz"})", "a"},
        {"zin of 50ohm line 0.2 wavelength long, load 75+j30 ohm -- input reactance???", "input_impedance", R"({"RL":"75 ohm","Z0":"50 ohm","length":0.2,"XL":"30 ohm"})", "Xin"},
        {"Can you tell me: notch filter at 1k, Q 10, fs 8k: a coefficients", "notch_filter_design", R"({"f0":"1 kHz","Q":10,"fs":"8 kHz"})", "a"},
        {"Please help. peak xcorr value for [1, 0, 2] and [2, 1]", "cross_correlation", R"({"x":[1,0,2],"y":[2,1]})", "peak_value"},
        // ...but "Q:" before a value names the value.
        {"Q: 20, f0 = 60 Hz, fs = 1 kHz: notch a coefficients?", "notch_filter_design", R"({"f0":"60 Hz","Q":20,"fs":"1 kHz"})", "a"},
        // What the answer is for, said before or after the question, says nothing of it: a heading "For ...:"
        // of no capability's words, with a year or a count in brackets, and a sentence after the "?".
        {"For the lab report on board rev C (2023): Real part of X(f) for x(t) = e^(-t/tau) u(t) with tau = 0.5 ms, at f = 500 Hz?", "exponential_pulse_spectrum", R"({"A":1,"tau":"0.5 ms","f":"500 Hz"})", "re"},
        {"For our thesis (3 boards): average power of the samples 3, -1, 4, -1, 5?", "signal_statistics", R"({"x":[3,-1,4,-1,5]})", "power"},
        {"notch filter at 1k, Q 10, fs 8k: a coefficients? This goes into my report.", "notch_filter_design", R"({"f0":"1 kHz","Q":10,"fs":"8 kHz"})", "a"},
        {"VSWR 1.5. Return loss? Answer in SI units.", "reflection_from_vswr", R"({"vswr":1.5})", "return_loss_db"},
        {"Chain: NF 0.5 dB / 18 dB gain, then NF 4 dB / 12 dB gain. Total gain? Need it for Monday's review.", "noise_figure_cascade", R"({"nf_db":[0.5,4],"gain_db":[18,12]})", "gain_db"},
        // ...but a heading of values or of a capability's words, and a sentence after the "?" that says a
        // form or a condition, are read with the question.
        {"For a 3 GHz radar: 500 kW peak, 38 dBi dish, smallest detectable echo 1e-13 W, target 2 m^2. How far out?", "radar_max_range", R"({"Pt":"500 kW","G_db":38,"f":"3 GHz","sigma":"2 m^2","Pmin":"1e-13 W"})", "Rmax"},
        // A number in exponent form run together with its unit is read whole.
        {"radar: 2MW peak, 38dBi, 1.3GHz, 5m^2 target, receiver floor 2e-13W. Maximum detection range?", "radar_max_range", R"({"Pt":"2 MW","G_db":38,"f":"1.3 GHz","sigma":"5 m^2","Pmin":"2e-13 W"})", "Rmax"},
        {"alias frequency of a 5e3Hz tone sampled at 8 kHz?", "alias_frequency", R"({"f":"5e3 Hz","fs":"8 kHz"})", "f_alias"},
        // Digits grouped by thousands with a space, as SI writes them.
        {"hey, if my power goes up by a factor of 1 000, how many dB is that?", "power_ratio_to_db", R"({"ratio":1000})", "dB"},
        {"quick one: phone line 3 100 Hz wide with 35 dB SNR, max bit rate?", "shannon_capacity", R"({"B":"3100 Hz","snr_db":35})", "C"},
        {"fs=96k, N=4 096 -> bin width?", "frequency_resolution", R"({"fs":"96 kHz","N":4096})", "df"},
        // An imaginary part run together with its unit.
        {"Reflection coefficient magnitude of a 30+j40ohm load on a 50ohm line?", "reflection_coefficient", R"({"RL":"30 ohm","Z0":"50 ohm","XL":"40 ohm"})", "gamma_mag"},
        {"What's the phase angle of the reflection coefficient for a load of 25 - j50Ω on a 50Ω line?", "reflection_coefficient", R"({"RL":"25 Ω","Z0":"50 Ω","XL":"-50 Ω"})", "gamma_angle_deg"},
        {"What is the Shannon capacity of a 3 kilohertz telephone channel with a 30 decibels signal-to-noise ratio?", "shannon_capacity", R"({"B":"3 kHz","snr_db":30})", "C"},
        // How precisely or roughly to give the answer, and the method or assumptions it is worked out by.
        {"FM test: 2.4 kHz deviation with a 1 kHz tone. Relative amplitude of the 1st side frequency pair? Give 3 significant figures.", "fm_spectrum", R"({"df":"2.4 kHz","fm":"1 kHz","n":1})", "Jn"},
        {"bin 37 of a 4096 pt FFT at fs = 96k, what freq is that (to 2 decimal places)?", "bin_frequency", R"({"k":37,"fs":"96 kHz","N":4096})", "f_k"},
        {"Real part of X(f) for x(t) = e^(-t/tau) u(t) with tau = 0.5 ms, at f = 500 Hz, roughly?", "exponential_pulse_spectrum", R"({"A":1,"tau":"0.5 ms","f":"500 Hz"})", "re"},
        {"Roughly, what is the Vrms of a 325 V peak sine?", "sine_rms", R"({"Vp":"325 V"})", "Vrms"},
        {"Assuming ideal components, Z0 of coax, D = 4.8 mm, d = 1.0 mm, PTFE er = 2.1?", "coax_impedance", R"({"D":"4.8 mm","d":"1.0 mm","er":2.1})", "Z0"},
        {"Stages: LNA NF 1 dB gain 20 dB, mixer NF 8 dB gain 10 dB. Total gain? Use the Friis formula.", "noise_figure_cascade", R"({"nf_db":[1,8],"gain_db":[20,10]})", "gain_db"},
        {"As a sanity check: peak |X[k]| of x = [3, 1, -1, 2, 0, -2, 1, 0]", "dft_spectrum", R"({"x":[3,1,-1,2,0,-2,1,0]})", "peak_magnitude"},
        {"For a customer demo, relative amplitude of the 3rd side frequency of an FM signal, deviation 10 kHz, fm 5 kHz?", "fm_spectrum", R"({"df":"10 kHz","fm":"5 kHz","n":3})", "Jn"},
        {"Is H(z) = 1/(1 + 0.3z^-1 - 1.2z^-2) stable (measured last week)?", "second_order_poles", R"({"a1":0.3,"a2":-1.2})", "stability"},
        {"omega for a 4 ms period. This is for an exam tomorrow.", "frequency_from_period", R"({"T":"4 ms"})", "omega"},
        {"omega for a 4ms period I want to double-check my hand calculation.", "frequency_from_period", R"({"T":"4 ms"})", "omega"},
        // A value marked as rough is the value: the loss keeps its sign, the list its last reading.
        {"Msg from field tech: \"the jumper cable loses ~3 dB\". What fraction of the power actually gets through?", "db_to_power_ratio", R"({"dB":-3})", "ratio"},
        {"Readings 0.8, 1.2, 1.0, 0.6, ~1.4 V. What is their mean (DC) value?", "signal_statistics", R"({"x":[0.8,1.2,1,0.6,1.4]})", "mean"},
        {"notch filter at 1k, Q 10, fs 8k: a coefficients Answer in SI units.", "notch_filter_design", R"({"f0":"1 kHz","Q":10,"fs":"8 kHz"})", "a"},
        // The scheme after "instead of" or "rather than" is the one left; a scheme the assumptions tag
        // ("orthogonal tones (FSK)") is said by those words.
        {"If the receiver used envelope detection of two orthogonal tones instead of DPSK, what would the BER be at 8 dB Eb/N0?", "noncoherent_ber", R"({"ebn0_db":8})", "ber_ncfsk"},
        {"If the receiver used DPSK rather than noncoherent FSK, what would the BER be at an Eb/N0 of 9 dB?", "noncoherent_ber", R"({"ebn0_db":9})", "ber_dpsk"},
        {"Instead of a Hamming window, use a Blackman window: 32-point window values?", "window_coefficients", R"({"window":"blackman","N":32})", "w"},
        {"Design a 9-tap low-pass with a Hann window instead of the Hamming one, fc = 1 kHz, fs = 8 kHz. Taps?", "fir_window_design", R"({"N":9,"fc":"1 kHz","fs":"8 kHz","window":"hann"})", "h"},
        // A count of what a list holds, or of the lists, said apart from them; the framing of frames beside one
        // window; a divisor or gain the capability's own text fixes; a band from zero with a bare prefix.
        {"Two-level Haar wavelet transform of the 8 temperature readings 20, 22, 21, 23, 25, 24, 26, 28. What are the detail coefficients of each level?", "haar_dwt", R"({"x":[20,22,21,23,25,24,26,28],"levels":2})", "details"},
        {"We're convolving a 12-sample pulse with a shaping filter, x = 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 and h = 1, 2, 3, 4, 3, 2, 1. How many output samples is the linear convolution?", "linear_convolution", R"({"x":[1,1,1,1,1,1,1,1,1,1,1,1],"h":[1,2,3,4,3,2,1]})", "length"},
        {"The 2 mic recordings x = [1, 2, 3] and y = [3, 2, 1]: full cross-correlation r?", "cross_correlation", R"({"x":[1,2,3],"y":[3,2,1]})", "r"},
        {"With 75% overlap and a hop of 16 samples, what are the length-64 Hamming window values?", "window_coefficients", R"({"window":"hamming","N":64})", "w"},
        {"Give me the 16-point Hann window values; the frames hop by 8 samples (50% overlap).", "window_coefficients", R"({"window":"hann","N":16})", "w"},
        {"Treating 8-PSK at 12 dB Eb/N0, what is the per-bit error approximation (SER divided by 3)?", "mpsk_symbol_error", R"({"M":"8","ebn0_db":12})", "ber_approx"},
        {"I need a 13-tap lowpass using a Hann window, cutoff 2 kHz at 16 kHz sampling. Scale them so the DC gain is exactly 1. What are the coefficients?", "fir_window_design", R"({"N":13,"fc":"2 kHz","fs":"16 kHz","window":"hann"})", "h"},
        {"Lab 3: I need a 7-tap lowpass using a Hamming window, cutoff 1 kHz at an 8 kHz sampling rate. Scale them so the DC gain is exactly 1. What are the coefficients h?", "fir_window_design", R"({"N":7,"fc":"1 kHz","fs":"8 kHz","window":"hamming"})", "h"},
        {"N = 11 taps, fc = 2 kHz, fs = 16 kHz, Hann window, normalized to 0 dB at DC - windowed-sinc taps please.", "fir_window_design", R"({"N":11,"fc":"2 kHz","fs":"16 kHz","window":"hann"})", "h"},
        {"Butterworth digital: fs=10k, pass 0-1.5k (Rp 1 dB), stop >= 3k (As 30 dB), bilinear -> min N?", "butterworth_order_digital", R"({"fp":"1.5 kHz","fstop":"3 kHz","fs":"10 kHz","Rp":1,"As":30})", "order"},
        // A closing state the capability assumes ("zero history") asks for its output all the same.
        {"7-pt running average of [1, 3, 5, 7, 9, 11, 13, 15], zero history before the first sample", "moving_average", R"({"x":[1,3,5,7,9,11,13,15],"M":7})", "y"},
        // A year dating a trial named by an acronym that spells a unit ("UWB").
        {"During the 2021 UWB trial the rectangular pulse was 10 ns wide and 1 V high. Spectral density at 20 MHz?", "rect_pulse_spectrum", R"({"A":1,"tau":"10 ns","f":"20 MHz"})", "X"},
        // A mains the question sets aside says nothing of the amplitude read.
        {"A rectangular pulse of 2 V, 1 ms wide: spectrum at 300 Hz (not the 50 Hz mains)?", "rect_pulse_spectrum", R"({"A":2,"tau":"1 ms","f":"300 Hz"})", "X"},
        {"An exponential pulse 5 e^(-t/1ms). At 100 Hz (not at the 60 Hz mains), what is the magnitude of its transform?", "exponential_pulse_spectrum", R"({"A":5,"tau":"1 ms","f":"100 Hz"})", "magnitude"},
        // Any unit written out after its number, prefixed, plural or spelled either way, is its symbol: in a
        // rate ("metres/s"), after a hyphen, before a joined word, inside an expression, and as "0 hertz".
        {"A radar at 9.4 gigahertz sees a target approaching at 120 meters/s. What is the Doppler shift?", "radar_doppler", R"({"v":"120 m/s","f":"9.4 GHz"})", "fd"},
        {"Doppler shift for a car coming at 90 kilometers/h toward a 24 gigahertz radar?", "radar_doppler", R"({"v":"90 km/h","f":"24 GHz"})", "fd"},
        {"Samples 1, 0, -1, 0, 1, 0, -1, 0 taken at 2 kilohertz: at what frequency does the periodogram peak?", "periodogram", R"({"x":[1,0,-1,0,1,0,-1,0],"fs":"2 kHz"})", "peak_frequency"},
        {"|X(f)| of 4 e^(-t/3 milliseconds) u(t) at 50 hertz?", "exponential_pulse_spectrum", R"({"A":4,"tau":"3 ms","f":"50 Hz"})", "magnitude"},
        {"What is the gain at 0 hertz of b = [1, 1], a = [1, -0.5]?", "dc_gain", R"({"b":[1,1],"a":[1,-0.5]})", "gain"},
        {"A single 1 microseconds-wide pulse of amplitude 4: spectrum magnitude at 1.5 megahertz?", "rect_pulse_spectrum", R"({"A":4,"tau":"1 us","f":"1.5 MHz"})", "magnitude"},
        {"Gain of a 1.2 metres dish at 12 gigahertz with 60% aperture efficiency?", "dish_antenna_gain", R"({"D":"1.2 m","f":"12 GHz","eta":0.6})", "G_dbi"},
        {"A 10-volts peak sine: what is its RMS value?", "sine_rms", R"({"Vp":"10 V"})", "Vrms"},
        // A word that names the very form the capability gives: the periodic window, the full convolution or
        // correlation, the rms the mains voltage is given in.
        {"Give me the 6-point DFT-even Hann window weights.", "window_coefficients", R"({"window":"hann","N":6,"form":"periodic"})", "w"},
        {"What's the DFT-even Hann window for N = 8?", "window_coefficients", R"({"window":"hann","N":8,"form":"periodic"})", "w"},
        {"Give the DFT-even (periodic) Blackman window, N = 6.", "window_coefficients", R"({"window":"blackman","N":6,"form":"periodic"})", "w"},
        {"Give me the DFT-even (periodic) Hann window of length 16.", "window_coefficients", R"({"window":"hann","N":16,"form":"periodic"})", "w"},
        {"The full (linear) convolution of [2, -1] and [1, 3, 1], please.", "linear_convolution", R"({"x":[2,-1],"h":[1,3,1]})", "y"},
        // An order to convolve, with an aside after the lists saying which kind.
        {"For the lab report, convolve [1, 2] and [1, 1, 1] (linear, not circular).", "linear_convolution", R"({"x":[1,2],"h":[1,1,1]})", "y"},
        {"Convolve [1, 2, 3] and [1, 0, 1] (circular, N = 3).", "circular_convolution", R"({"x":[1,2,3],"h":[1,0,1]})", "y"},
        // An order after a label ("Homework:") opens its clause as after a full stop.
        {"Student homework: convolve [1, -1] and [1, 2, 3] (linear, not circular).", "linear_convolution", R"({"x":[1,-1],"h":[1,2,3]})", "y"},
        {"Compute the full (aperiodic) convolution of [1, 1, 1] with [1, 2].", "linear_convolution", R"({"x":[1,1,1],"h":[1,2]})", "y"},
        {"The full-length convolution of [1, 0, -1] and [2, 2]?", "linear_convolution", R"({"x":[1,0,-1],"h":[2,2]})", "y"},
        {"full-length cross-correlation of [1, 2, 3] with [3, 2, 1]?", "cross_correlation", R"({"x":[1,2,3],"y":[3,2,1]})", "r"},
        {"240 V rms mains: what's the peak-to-peak voltage?", "sine_rms", R"({"Vp":"339.4112549695428 V"})", "Vpp"},
        {"Peak-to-peak of 110 V rms mains?", "sine_rms", R"({"Vp":"155.56349186104046 V"})", "Vpp"},
        // Words that say what the reading does already: the form of a plain number, the unmodulated carrier,
        // a per-sample result as a sequence, the rate that keeps a band from aliasing, a denominator read as
        // written, the scheme said before the asking sentence, two voltages of one reference, the duty, DC
        // level, start and scaling the capability assumes.
        {"Envelope peaks at 9 V and troughs at 3 V; express the modulation depth as a fraction.", "am_modulation_index",
         R"({"Vmax":"9 V","Vmin":"3 V"})", "m"},
        {"Envelope swings between 14 V and 6 V. What is the carrier amplitude with the modulation removed?",
         "am_modulation_index", R"({"Vmax":"14 V","Vmin":"6 V"})", "Ac"},
        {"Give the Hilbert-transformed sequence of x = [1, 0, -1, 0].", "analytic_envelope", R"({"x":[1,0,-1,0]})", "hilbert"},
        {"What is the envelope sequence of the samples 1, 0, -1, 0?", "analytic_envelope", R"({"x":[1,0,-1,0]})", "envelope"},
        {"What's the lowest sample rate that won't alias a 4 kHz tone?", "nyquist_rate", R"({"fmax":"4 kHz"})", "fs_min"},
        {"Signal is bandlimited to 15 kHz. Minimum sampling rate so that it doesn't alias?", "nyquist_rate", R"({"fmax":"15 kHz"})", "fs_min"},
        {"b = [1], a = [2, -1] (a0 not normalized). First 4 impulse response samples?", "impulse_response",
         R"({"b":[1],"a":[2,-1],"n":4})", "h"},
        {"DC gain of b = [1, 1] with a = [4, -2] (the denominator is not normalized)?", "dc_gain", R"({"b":[1,1],"a":[4,-2]})", "gain"},
        {"Telemetry runs BPSK at an Eb/N0 of 9.6 dB. What bit error rate with coherent demod in plain AWGN?", "bpsk_ber",
         R"({"ebn0_db":9.6})", "ber"},
        {"The link runs BFSK at 9.6 dB Eb/N0. What bit error rate with coherent demod?", "bpsk_ber", R"({"ebn0_db":9.6})", "ber_bfsk"},
        {"2 Vpp going in and 10 Vpp coming out across the same impedance: how many dB of gain is that?",
         "amplitude_ratio_to_db", R"({"ratio":5})", "dB"},
        {"A 50% square wave measures 8 Vpp centred on zero. What is the amplitude of its 5th harmonic?",
         "fourier_series_harmonic", R"({"waveform":"square","A":4,"n":5})", "amplitude"},
        {"Square wave of 12 V peak-to-peak symmetric about 0 V: amplitude of the fundamental?", "fourier_series_harmonic",
         R"({"waveform":"square","A":6,"n":1})", "amplitude"},
        {"One-level Haar transform (orthonormal, divide by root 2) of 4, 2, 6, 8: approximation coefficients?", "haar_dwt",
         R"({"x":[4,2,6,8],"levels":1})", "approximation"},
        {"A pulse starts at 3 V and decays with a 1 ms time constant (zero before t = 0). Magnitude of its Fourier "
         "transform at 200 Hz?", "exponential_pulse_spectrum", R"({"A":3,"tau":"1 ms","f":"200 Hz"})", "magnitude"},
    };
    for (const SolvedCase &c : answered)
        expect_solved(c);
    struct Case {
        const char *question;
        const char *doubt; // a piece of the message
    };
    const Case doubted[] = {
        // A scheme swapped for one the capability does not give, a framing that changes filtered samples, a
        // gain or divisor other than the assumed one, a count that is no list's length.
        {"If the receiver used coherent BPSK instead of DPSK, what would the BER be at an Eb/N0 of 10 dB?", "the word 'instead'"},
        {"Use a Hann window instead of Blackman: what are the length-8 Blackman window values?", "several values of window"},
        {"Moving average with M = 4 of x = [1, 2, 3, 4, 5, 6, 7, 8], 50% overlap between frames: outputs?", "could not be placed"},
        {"Periodogram of x = [1, 2, 1, 0, 1, 2, 1, 0] at fs = 100 Hz with 50% overlap, hop of 4 samples: PSD?", "could not be placed"},
        {"N = 9 taps, fc = 1 kHz, fs = 8 kHz, Hamming window, scale them so the DC gain is 2: taps?", "could not be placed"},
        {"Treating QPSK as 4-PSK at 9 dB Eb/N0, what is the per-bit error approximation (SER divided by 3)?", "could not be placed"},
        {"A 12-sample pulse x = [1, 1, 1, 1] is convolved with h = [1, 2, 1]. Output length?", "could not be placed"},
        {"The 50 Hz mains is 230 V. What is the peak?", "the word 'mains'"},
        {"5-pt boxcar smoothing of [10, 12, 11, 15, 14, 13, 16], nonzero history before the first sample", "could not be placed"},
        // A courtesy around the question leaves what it lacks, what it denies and what the pack cannot read.
        {"Hi, what's the SNR? Thanks", "it needs: C, B"},
        {"Quick one: not BPSK but QPSK, bit error rate at Eb/N0 of 6 dB? Thanks", "the word 'not'"},
        {"Hi, how do I bake bread at 200 degrees for 30 minutes? cheers", "No capability of this model reads"},
        {"Average power of the samples 3, -1, 4, -1, 5? In dB.", "in dB, which power is not"},
        // A group of three digits inside a list may be a number of the list.
        {"mean of 1, 2 100, 3?", "could not be placed"},
        // ...nor a lead-in, a bracket or a closing sentence that names a model the pack lacks.
        {"For a peaking biquad: f0 = 1 kHz, Q 5, fs 8 kHz. Coefficients?", "'peaking'"},
        {"f0 = 1 kHz, Q 5, fs 8 kHz. Coefficients? It is a peaking biquad.", "'peaking'"},
        {"Resonator (peaking band-pass biquad) at 1 kHz, Q 5, fs 8 kHz: coefficients?", "'peaking'"},
        // ...but a value of each thing that an input takes, a band with no distance, a list's order against
        // the one assumed, a peak asked alone.
        {"Two towers 12 km apart at 6 GHz, each with a 30 dBi dish. Received power?", "gives several values"},
        {"Free-space path loss at 144 MHz between two stations on the 2 m band?", "it needs: d"},
        // A unit written out is still the unit: a distance is no speed, and a speed alone no radar.
        {"A radar at 10 gigahertz sees a target 300 metres away. What is the Doppler shift?", "it needs: v"},
        {"A car approaches at 30 metres/s. What Doppler shift does the radar see?", "it needs: f"},
        {"Convert 300 kelvin to degrees Celsius.", "No capability of this model reads"},
        {"THD of [1, 0.1, 0.05], fundamental last?", "'last'"},
        {"THD of [0.05, 0.1, 1], highest harmonic first?", "'highest'"},
        {"Bilinear transform of H(s) = s/(s + wc), fc = 1 kHz, fs = 8 kHz: b0?", "asks about '/'"},
        {"Bilinear transform of H(s) = wc^2/(s^2 + 1.41 wc s + wc^2), fc = 1 kHz, fs = 8 kHz: b0?", "asks about '/'"},
        {"Cross-correlation of [1, 2, 3] and [1, 1]: the lag of the peak only, not the whole sequence?", "the word 'not'"},
        // ...but not where they disagree with it, or the form has another sign or a numerator.
        {"QPSK with 3 bits per symbol at Eb/N0 = 6 dB: symbol error rate?", "could not be placed"},
        {"Hilbert transform (a 45° phase shift) of [2, 0, -2, 0]?", "could not be placed"},
        {"Denominator 1 - a1 z^-1 + a2 z^-2 with a1 = -0.9 and a2 = 0.81: pole radius?", "could not be placed"},
        {"H(z) = (1 + a1 z^-1 + a2 z^-2) with a1 = -0.9 and a2 = 0.81: pole radius?", "could not be placed"},
        {"At 9 dB Eb/N0, what BER would BPSK give instead of QPSK?", "the word 'instead'"},
        {"Two carriers at 10 Hz; fs = 8 kHz and N = 4096. What is the bin spacing?", "the count 'Two'"},
        {"VSWR = 2 dB: return loss?", "is a plain ratio, but 2 is written in dB"},
        {"Decaying exponential, A = 3, tau = 2 ms: quadrature component of its spectrum at 50 Hz?", "'quadrature'"},
        // ...but not another dielectric than air, a filter whose type is left unsaid, a mean removed from
        // the input, a count of other things, or differential encoding detected coherently.
        {"Coax with D = 7 mm and d = 2 mm, PTFE dielectric. Z0?", "'dielectric' of the optional input er"},
        {"Design a Butterworth filter of order 2 to remove noise, corner 100 Hz, fs 1 kHz. Coefficients?", "it needs: btype"},
        {"Design a Butterworth filter of order 2 to remove everything under 30 Hz, corner 30 Hz, fs 1 kHz. Coefficients?", "'remove'"},
        {"Find the output of b = [1, 1] for x = [1, 2] after removing the DC offset.", "'removing'"},
        {"Remove the mean noise level, then run the FIR b = [1, 1] on x = [1, 2, 3]. Output?", "'Remove'"},
        {"With two antennas combined, DPSK at 8 dB Eb/N0: what BER?", "the count 'two'"},
        {"Differentially encoded coherent BPSK at Eb/N0 = 8 dB: bit error rate?", "'Differentially encoded'"},
        {"Fundamental 2 V (ignore it), harmonics 0.1 V and 0.05 V. THD?", "the question says to ignore 2"},
        {"Fundamental 2 V (ignore), harmonics 0.1 V and 0.05 V. THD?", "the question says to ignore 2"},
        {"Half-wave 300 ohm twin lead feeding a 73 ohm dipole: impedance at the input end?", "'Half-wave'"},
        {"A 12 V rms sine: what is its peak?", "the word 'rms' beside 12"},
        {"An average-responding voltmeter is put on a 10 V peak sine. What does it display?", "'average-responding'"},
        {"QPSK at 10 dB Eb/N0 with no Gray coding: bit error rate?", "the word 'no'"},
        // "How long" asks a length of anything.
        {"How long does a 1 kW heater take to warm 2 L of water by 30 \u00b0C?", "No capability of this model reads"},
        {"Phase shift of a 1 kHz signal through a 1 ms delay?", "it needs: A"},
        // A design that gives no taps gives no impulse response; an FIR is no bilinear design.
        {"What is the impulse response of a notch at 50 Hz, Q 10, fs 1 kHz?", "the asked 'impulse'"},
        {"Smallest FIR Butterworth order for passband 1 kHz 1 dB, stopband 3 kHz 40 dB, fs 48 kHz?", "the asked 'FIR'"},
        // ...but not between two of its results.
        {"Readings 3, 5, 4, 8: what is the mean / rms?", "asks about '/'"},
        // A last part that names a model the capability does not assume still doubts.
        {"Symbol error probability for 16-PSK at Eb/N0 = 14 dB, noncoherent detection?", "noncoherent"},
        // A word naming another model than the one assumed stays a doubt.
        {"Average value of a half-wave rectified sine with 10 V peak?", "'half-wave'"},
        {"Average of a 10 V peak sine with a 2 V DC offset?", "'DC'"},
        {"Single sideband transmitter, 1 kW carrier, 60% modulation: total power?", "'Single sideband'"},
        {"A 9 kHz tone is sampled at 8 kHz with no anti-alias filter and no dither. What frequency shows up?", "the word 'no'"},
        {"Analog frequency response of b = [1, 1] at 1 kHz, fs = 8 kHz?", "'Analog'"},
        // A line kind is read only where its stated impedance is placed as the line's.
        {"300 ohm twin-lead, 0.2 wavelengths, feeding a 73 ohm dipole: impedance at the input end?", "'twin-lead' is not read as the line's"},
        // A weighted average is not the plain one; only a window weights by being applied.
        {"Apply a weighted moving average over a window of 3 to x = [1, 2, 3, 4].", "'weighted'"},
        // An unrectified sine's DC level is zero, not its rectified average.
        {"Average (DC) value of a 10 V peak sine?", "'DC'"},
        // A full-wave rectified sine's peak-to-peak is not the sine's.
        {"Peak-to-peak of a full-wave rectified 10 V peak sine?", "'full-wave'"},
        {"Sine of 5 V peak: what is the full-wave rectified peak-to-peak?", "'full-wave'"},
        {"Sine of 5 V peak: full-wave rectified value?", "'full-wave'"},
        // What follows "Find:" is still read as asked.
        {"Given: coherent BPSK; Eb/N0 = 7 dB. Find: the bandwidth.", "the asked 'bandwidth'"},
        {"Given: a tone at 7 kHz sampled at 5 kHz. Find: the sampling period.", "the asked 'period'"},
        {"Generate the phase response of a 9-tap Hann-windowed low-pass FIR, cutoff 1 kHz, fs 8 kHz.", "the asked 'phase'"},
        // ...but where a value is set for what is named, the frequency asked is the input.
        {"Rectangular pulse, amplitude 1 V, width 20 us. At what frequency is its spectrum magnitude 1e-6?", "the asked quantity is the input f"},
        // Indices of an output that the sizes stated do not give.
        {"Blackman window, N = 6: list w[0..6].", "could not be placed"},
        {"A 2nd-order Butterworth low-pass, fc = 1 kHz, fs = 8 kHz: numerator b[0..4]?", "could not be placed"},
        {"Window method, Hamming, 9 taps, fc 2 kHz, fs 16 kHz: taps h[0..9]?", "could not be placed"},
        // ...but I/Q beside another result, a scheme dropped with none named for it, every bin asked.
        {"I/Q samples x = [1, 0, -1, 0]: what is the envelope of the quadrature pair?", "I/Q"},
        {"We're dropping the coherent demod. At Eb/N0 = 8 dB, what BER?", "coherent"},
        {"Magnitude of every FFT bin of x = [1, 2, 3, 4], ignoring the mirrored half?", "the word 'ignoring'"},
        // A bracket with a word the assumptions do not say.
        {"Periodogram of x = [1, 2, 3, 4] at fs = 4 Hz (trend removed, rectangular window).", "names 'removed'"},
        {"Periodogram of x = [1, 2, 3, 4] at fs = 4 Hz (mean kept, Hann window).", "names 'Hann'"},
        // ...but a rate said in another unit than written, a value denied alone, a removal ordered or of the
        // list given, an "ignoring" of an input, a value set aside that the reading takes.
        {"Need 2 MB/s (megabits, not megabytes) through a 5 MHz channel. min SNR per Shannon?", "the word 'not'"},
        {"The tone is not at 7 kHz; the sampling rate is 10 kHz. Where does it alias?", "the word 'not'"},
        {"Remove the DC from x = [1, 2, 1, 0]. What is the envelope?", "names 'DC'"},
        {"The trace is [1, 2, 1, 0]. What is the envelope after removing its DC?", "names 'DC'"},
        {"What is the envelope of [0, 1, 0, -1] without removing the DC?", "the word 'without'"},
        {"What is X(f), sign included, of a 1 ms rectangular pulse of amplitude 2 at 1.5 kHz, ignoring the width?", "the word 'ignoring'"},
        {"Samples [4, 3, 2, 1]: what is the magnitude of bin 1, not bin 2, for the bin whose index is 2?", "ignore 2"},
        // ...but a value said again as another, a gain said again as a loss, a sign against the words, a
        // prewarping said with the mapping, a formula of another symbol, bars of another result.
        {"A cable loses 3.5 dB, i.e. -5 dB; find the power ratio.", "3.5 is said again as -5"},
        {"A cable gains 3.5 dB, i.e. -3.5 dB; find the power ratio.", "3.5 is said again as -3.5"},
        {"Radar at 24 GHz, target approaching at 20 m/s (v = -20 m/s). What Doppler shift?", "could not be placed"},
        {"RC low-pass fc = 1 kHz, s = 2 fs (z-1)/(z+1) with prewarping, fs = 8 kHz. Find a1.", "'prewarping'"},
        {"Bilinear transform, not without prewarping, of an RC low-pass at 1 kHz, fs = 8 kHz: b0?", "the word 'not'"},
        {"64-QAM, Eb/N0 = 15 dB: approximate bit error rate (SER / log2 N)?", "asks about '/'"},
        {"What is the magnitude of the Hilbert transform of x = 1, 0, -1, 0?", "the asked 'magnitude'"},
        // A formula or constant other than the capability's own, a count of bins no list has, a result raised
        // to a power, a rate per unit.
        {"Voltage ratio 3.2 expressed in dB (10 log rule)?", "could not be placed"},
        {"Two stages in cascade: first NF = 3 dB with 12 dB gain, second NF = 10 dB with 20 dB gain. Equivalent "
         "input noise temperature with T0 = 300 K?", "could not be placed"},
        {"Notch at 1 kHz, Q 10, fs 8 kHz: denominator 1, a1, a2, a3?", "could not be placed"},
        {"x = [1, 3, 2, 5, 1, 0]: |X[k]| for all 3 bins?", "all 3 bins"},
        {"Envelope |x_a[n]|^2 of x = 0, 1, 0, -1 (FFT-based Hilbert transform)?", "a power of the result"},
        {"Minimum Eb/N0 in dB per Hz for 2.4 kbit/s over 3 kHz?", "per unit"},
        // A form the capability does not give, or mains with no word of its reference beyond its own.
        {"Valid convolution of [1, 2, 3, 4] and [1, 1]: the output?", "names 'Valid convolution'"},
        {"Half-length (linear) convolution of [1, 2, 3] with [1, 1]?", "names 'Half-length convolution'"},
        {"Same-length convolution of [1, 2, 3] with [1, 1]?", "the question does not say 'circular'"},
        {"DFT-even Kaiser window of length 8, the coefficients?", "names 'Kaiser'"},
        {"230 V mains: what is the peak-to-peak?", "the word 'mains' says the voltage is rms"},
        // Close to the words above, but changing the result: a carrier taken away, a duty other than half,
        // voltages of two references, a scaling other than the method's, a denominator its a0 left out of.
        {"Envelope peaks at 3.8 V and dips to 1.2 V. What is the carrier amplitude with the carrier suppressed?", "'suppressed'"},
        {"A 25% duty square wave measures 10 Vpp. What is the amplitude of its 3rd harmonic?", "could not be placed"},
        {"2 Vpp in and 1 Vrms out: gain in dB?", "the word 'Vpp' beside 2"},
        {"Modem supports BPSK and BFSK; Eb/N0 is 9.6 dB. What bit error rate with coherent demod?", "the question names coherent"},
        {"Haar transform with plain averages (divide by 2) of 4, 2, 6, 8: approximation coefficients?", "could not be placed"},
        {"b = [1], a = [-1, 0.5] with a0 = 2 left out of the list. First 4 impulse response samples?", "could not be placed"},
        // An ideal low-pass is the brick wall, no Butterworth.
        {"What is the ideal low-pass magnitude at 2 kHz for a 1 kHz cutoff, 4th order?", "the asked 'ideal'"},
    };
    for (const Case &c : doubted) {
        SCOPED_TRACE(c.question);
        quvo::Json r = reply(c.question);
        EXPECT_FALSE(r.find("answer"));
        EXPECT_NE(text_at(r, "/message").find(c.doubt), std::string::npos) << text_at(r, "/message");
    }
}

// Each list goes to the input its label, its role noun or its verb names; lists that no words tell apart
// are asked back.
TEST(PackAsk, ListsGoToTheInputTheirWordsName) {
    const SolvedCase answered[] = {
        // An input's own symbol with "=" between, even the article-like "a".
        {"filter b=[2 1], a=[1 -0.5]: first 5 samples of its impulse response", "impulse_response", R"({"b":[2,1],"a":[1,-0.5],"n":5})", "h"},
        {"IIR with a = [1, -0.9] and b = [0.1]; run x = [1, 1, 1] through it. Output?", "iir_filter_output", R"({"b":[0.1],"a":[1,-0.9],"x":[1,1,1]})", "y"},
        {"Step response of b=[0.5], a=[1 -0.5], 4 samples", "step_response", R"({"b":[0.5],"a":[1,-0.5],"n":4})", "s"},
        // A list's symbol before "is" or "equals" is assigned as with "=", in either order, in words too.
        {"DC gain of a filter whose b is 1, 1 and a is 1, -0.5?", "dc_gain", R"({"b":[1,1],"a":[1,-0.5]})", "gain"},
        {"FIR output when b equals 0.5, 0.5 and x equals 2, 4, 6", "fir_filter_output", R"({"b":[0.5,0.5],"x":[2,4,6]})", "y"},
        {"step response for 4 samples where a is 1, -0.5 and b is 0.5", "step_response", R"({"b":[0.5],"a":[1,-0.5],"n":4})", "s"},
        {"first eight samples of the impulse response when b is one and a is one comma minus point nine", "impulse_response",
         R"({"b":[1],"a":[1,-0.9],"n":8})", "h"},
        // A whole number before the samples it counts ends the list before it.
        {"impulse response, b = [1], a = 1, -0.9, 8 samples", "impulse_response", R"({"b":[1],"a":[1,-0.9],"n":8})", "h"},
        {"step response, b = 0.5, 0.5 and a = 1, -0.5, 6 samples", "step_response", R"({"b":[0.5,0.5],"a":[1,-0.5],"n":6})", "s"},
        // A list said to repeat a counted number of times is written out that many times; the length said after it agrees.
        {"Periodogram of x = 1, 0, -1, 0 repeated four times (16 samples), fs = 100 Hz: peak frequency?", "periodogram",
         R"({"x":[1,0,-1,0,1,0,-1,0,1,0,-1,0,1,0,-1,0],"fs":"100 Hz"})", "peak_frequency"},
        {"rms of x = [1, 2, 3] repeated twice", "signal_statistics", R"({"x":[1,2,3,1,2,3]})", "rms"},
        // Haar approximation and detail: short forms, the averages and the differences, "undo".
        {"Haar reconstruction: approx [3, 5, 7], detail [1, 0, -1]", "haar_idwt", R"({"cA":[3,5,7],"cD":[1,0,-1]})", "x"},
        {"One-level Haar: averages [8, 2], differences [2, 0]. Undo it.", "haar_idwt", R"({"cA":[8,2],"cD":[2,0]})", "x"},
        {"undo the haar dwt: cA = [4, 2], cD = [0, 2]", "haar_idwt", R"({"cA":[4,2],"cD":[0,2]})", "x"},
        // One list named, the other by the word for it.
        {"NF = 1, 3 dB; G = 20, 10 dB: system noise figure", "noise_figure_cascade", R"({"nf_db":[1,3],"gain_db":[20,10]})", "nf_db"},
        {"FIR coefficients [0.5, -0.5], in [3, 1, 4, 1] -> output?", "fir_filter_output", R"({"b":[0.5,-0.5],"x":[3,1,4,1]})", "y"},
        {"An FIR with taps 1, 2 is fed 1, 0, 0, 1. Output samples?", "fir_filter_output", R"({"b":[1,2],"x":[1,0,0,1]})", "y"},
        // A filter given by its taps alone is an FIR: its h is the taps.
        {"the 3-tap filter h = [1, -1, 0.5] is run on x = [2, 2, 2, 2]. Output?", "fir_filter_output", R"({"b":[1,-1,0.5],"x":[2,2,2,2]})", "y"},
        {"Pass x = [1, 2, 3, 4] through the 2-tap filter h = [1, 1]. Output?", "fir_filter_output", R"({"b":[1,1],"x":[1,2,3,4]})", "y"},
        // A list that ends with "and" keeps its last value, whatever clause follows the comma.
        {"What is the 3-point moving average output of the readings 3, 6, 9, 12 and 15, starting from rest?", "moving_average", R"({"x":[3,6,9,12,15],"M":3})", "y"},
        {"convolve the signal [1, 2, 2] with the kernel [1, -1]", "linear_convolution", R"({"x":[1,2,2],"h":[1,-1]})", "y"},
        {"convolve the kernel [1, 0.5] with the burst [2, 2, 1]", "linear_convolution", R"({"x":[2,2,1],"h":[1,0.5]})", "y"},
        // A first and a second sequence in the order written, unless a role says otherwise.
        {"Linear convolution of the sequences [1, -1] and [2, 5, 1]?", "linear_convolution", R"({"x":[1,-1],"h":[2,5,1]})", "y"},
        {"Cross-correlate [0, 1, 3, 1] with the reference [1, 3, 1]: lag of the peak?", "cross_correlation", R"({"x":[0,1,3,1],"y":[1,3,1]})", "peak_lag"},
        {"Take [2, 1] as the reference and correlate the recording [0, 2, 1, 0]: lag of the peak?", "cross_correlation", R"({"x":[0,2,1,0],"y":[2,1]})", "peak_lag"},
        {"correlate the reference [1, 2, 1] with the measured [0, 0, 1, 2, 1]: lag of the peak?", "cross_correlation", R"({"x":[0,0,1,2,1],"y":[1,2,1]})", "peak_lag"},
        // An impulse response by its initials is h, and the other of the two sequences is x; "X against Y",
        // "correlating X with Y" make Y the reference, whatever order the lists were written in.
        {"Cabinet IR measured as 1, 0.5, 0.25 and the pluck is 2, 0, -1. What's the linear convolution?", "linear_convolution", R"({"x":[2,0,-1],"h":[1,0.5,0.25]})", "y"},
        {"Reverb IR: 1, 0, 0, 0.5. Dry take: 2, 1, -1. Full linear convolution?", "linear_convolution", R"({"x":[2,1,-1],"h":[1,0,0,0.5]})", "y"},
        {"The preamble is 1, 1, -1 and the capture is 0, 0, 1, 1, -1, 0. Correlating the capture against the preamble, at what lag does the cross-correlation peak?",
         "cross_correlation", R"({"x":[0,0,1,1,-1,0],"y":[1,1,-1]})", "peak_lag"},
        {"Sync pattern 1, -1, -1 and captured frame -0.2, 1, -1, -1, 0.3, 0. At what lag does the cross-correlation of the captured frame with the sync pattern peak?",
         "cross_correlation", R"({"x":[-0.2,1,-1,-1,0.3,0],"y":[1,-1,-1]})", "peak_lag"},
        // One value repeated: as long as its count says, or as the other list of a capability taking equal lengths.
        {"Find the inverse DFT of a spectrum with real parts all zero and imaginary parts [0, -4, 0, 4].", "inverse_dft", R"({"re_":[0,0,0,0],"im":[0,-4,0,4]})", "real"},
        {"Inverse DFT: the real parts are [4, 0, 0, 0] and the imaginary parts are all 0.", "inverse_dft", R"({"re_":[4,0,0,0],"im":[0,0,0,0]})", "real"},
        {"Inverse Haar with approximation [2, 4] and details all zero.", "haar_idwt", R"({"cA":[2,4],"cD":[0,0]})", "x"},
        {"Find the RMS of eight samples all equal to 0.25.", "signal_statistics", R"({"x":[0.25,0.25,0.25,0.25,0.25,0.25,0.25,0.25]})", "rms"},
        {"An FIR filter has four taps all 0.25. Filter the input [4, 8, 4, 0].", "fir_filter_output", R"({"b":[0.25,0.25,0.25,0.25],"x":[4,8,4,0]})", "y"},
        {"Leaky integrator: b = 0.1, a = [1, -0.9]. I push six samples of 1 into it. What y values come out?", "iir_filter_output",
         R"({"b":[0.1],"a":[1,-0.9],"x":[1,1,1,1,1,1]})", "y"},
        // The count of taps joined to its noun a few words before the words that name them.
        {"feed the samples 10, -10, 10, -10 into the 3-tap FIR whose coefficients are all 0.25. List the output.", "fir_filter_output",
         R"({"b":[0.25,0.25,0.25],"x":[10,-10,10,-10]})", "y"},
        {"feed the samples 10, -10, 10, -10 into a three-tap FIR with taps all 0.25. List the output.", "fir_filter_output",
         R"({"b":[0.25,0.25,0.25],"x":[10,-10,10,-10]})", "y"},
        // A spectrum given as X[k] and the samples asked as x[n]: the way back, whose real parts are the result.
        {"Given the DFT X[k] = [4, 2, 0, 2], find the real part of each sample x[n].", "inverse_dft", R"({"re_":[4,2,0,2]})", "real"},
        {"The spectrum X[k] = [0, 4j, 0, -4j] came from samples x[n]. Real part of each x[n]?", "inverse_dft", R"({"re_":[0,0,0,0],"im":[0,4,0,-4]})", "real"},
        // What a list was gives way to what it became, where one list is taken and the old one is not asked of.
        {"Before the limiter the readings were [4, 6, 8]; after it they are [4, 5, 5]. Mean of the limiter output?", "signal_statistics", R"({"x":[4,5,5]})", "mean"},
        {"The spectrum [8, 0, 0, 0] was replaced by [4, 0, 0, 0]. Inverse DFT of the new one?", "inverse_dft", R"({"re_":[4,0,0,0]})", "real"},
        // A written fraction in a list is the number it divides to.
        {"DC gain of b = [1/4, 1/2, 1/4]", "dc_gain", R"({"b":[0.25,0.5,0.25]})", "gain"},
        {"Impulse response of b = [1], a = [1, -1/2], 4 samples", "impulse_response", R"({"b":[1],"a":[1,-0.5],"n":4})", "h"},
        {"Poles of the filter with b = [1] and a = [1, -3/4, 1/8]?", "poles_zeros", R"({"b":[1],"a":[1,-0.75,0.125]})", "poles"},
        {"RMS of [1/2, -1/2, 1/2, -1/2]", "signal_statistics", R"({"x":[0.5,-0.5,0.5,-0.5]})", "rms"},
        {"3-tap MA [1/3,1/3,1/3], fs 9 kHz: |H| at 1 kHz?", "frequency_response",
         R"({"b":[0.3333333333333333,0.3333333333333333,0.3333333333333333],"f":"1 kHz","fs":"9 kHz"})", "magnitude"},
    };
    for (const SolvedCase &c : answered)
        expect_solved(c);
    const char *doubted[] = {
        "FIR [1, 2] [3, 4, 5] output?",
        // One role named, the other list with no word of its own: no placing by elimination.
        "cross-correlate the reference [1, 2] with [0, 1, 2, 0]: lag of the peak?",
        // Samples before and after something are no taps and input.
        "Before the amplifier the samples were [1, 1, 1]; after it they are [2, 2, 2]. FIR output?",
    };
    for (const char *q : doubted) {
        SCOPED_TRACE(q);
        quvo::Json r = reply(q);
        EXPECT_FALSE(r.find("answer"));
        EXPECT_NE(text_at(r, "/message").find("which list is which"), std::string::npos) << text_at(r, "/message");
    }
    // Numbers parted only by spaces are no list, unless three or more come right after "=", ":" or a noun of a
    // list's entries and no unit follows them: the values stay unread and the question is asked back.
    for (const char *q : {"Log 2025 03 14: samples [1, 0, -1, 0], DFT magnitude of bin 1?",
                          "rms of the readings 0.1 0.4 0.2 V", "FIR filter output of 0.5 0.5 on the input [1, 2, 3]?",
                          "FIR with taps 0.5 0.5, input 2 4 6 8: output?"}) {
        SCOPED_TRACE(q);
        EXPECT_FALSE(reply(q).find("answer"));
    }
    // A length said after a repeated list that disagrees with it is not read past.
    EXPECT_FALSE(reply("x = 1, 0, -1, 0 repeated four times (12 samples), fs = 100 Hz: PSD peak frequency?").find("answer"));
    // A recursive filter is no FIR, whatever its h. The real part of the spectrum given is no sample's.
    for (const char *q : {"Run x = [1, 2] through the 2-tap recursive filter h = [1, 1]. Output?",
                          "Given the DFT X[k] = [0, -2j, 0, 2j], find the real part of X[k]."}) {
        SCOPED_TRACE(q);
        EXPECT_FALSE(reply(q).find("answer"));
    }
    // A fraction over zero is no number: the list is not read.
    EXPECT_FALSE(reply("DC gain of b = [1/0, 1]").find("answer"));
    // One value repeated with no length said, or a length the other list contradicts: asked back.
    for (const char *q : {"An FIR filter has taps all 0.25. Filter the input [4, 8, 4, 0].", "Find the RMS of samples all equal to 0.25.",
                          "the 2-tap FIR [1, 1] and a 4-tap FIR with taps all 0.25 in cascade: output for x = [1, 0, 0]?",
                          "Inverse DFT with real parts all zero.", "Inverse DFT: three real parts all 1, imaginary parts [0, 1, 0, -1].",
                          "FFT of 1024 samples of noise"}) {
        SCOPED_TRACE(q);
        EXPECT_FALSE(reply(q).find("answer"));
    }
    // Asked of the list as it was: the new one is not set aside for it, and the question is asked back.
    EXPECT_FALSE(reply("The signal was [1, 2, 3] before the gain change; now it is [2, 4, 6]. What was its energy before?").find("answer"));
    // Parts of a spectrum are no two sequences to convolve.
    quvo::Json parts = reply("The DFT of a sequence has real parts [3, -1, 1, -1] and imaginary parts [0, 1, 0, -1]. Recover x[n].");
    EXPECT_NE(text_at(parts, "/capability"), "linear_convolution");
}

// A negation of something that is no input, no asked output and no model of the capability changes nothing
// it computes; one of a value, of the asked result or of the model still doubts.
TEST(PackAsk, NegationsOfWhatIsNotComputedChangeNothing) {
    const SolvedCase answered[] = {
        {"Pulse amplitude 3, width 2 ms: what is |X(f)| at 400 Hz? polarity doesn't matter.", "rect_pulse_spectrum", R"({"A":3,"tau":"2 ms","f":"400 Hz"})", "magnitude"},
        {"fs = 500 kHz, with a 1.2 MHz interferer not filtered out. Where does it show up after sampling?", "alias_frequency", R"({"f":"1.2 MHz","fs":"500 kHz"})", "f_alias"},
        // No window is the rectangular one.
        {"rectangular (no) window, N = 128, fs = 4 kHz: main-lobe width in Hz?", "window_mainlobe_width", R"({"window":"rectangular","N":128,"fs":"4 kHz"})", "width_hz"},
        // A periodogram or a DFT takes no window: denying one says what it does.
        {"Logged 8 samples at 2 kHz: 0, 1, 0, -1, 0, 1, 0, -1. No windowing applied. At what frequency does the periodogram peak?", "periodogram", R"({"x":[0,1,0,-1,0,1,0,-1],"fs":"2 kHz"})", "peak_frequency"},
        {"Samples 0, 1, 0, -1, 0, 1, 0, -1 at 800 Hz, without a window. Periodogram peak frequency?", "periodogram", R"({"x":[0,1,0,-1,0,1,0,-1],"fs":"800 Hz"})", "peak_frequency"},
        {"Without any windowing, what are the DFT magnitudes of 1, 2, 3, 4?", "dft_spectrum", R"({"x":[1,2,3,4]})", "magnitude"},
        // "no." of a number, a bound.
        {"The datasheet (rev no. 4) gives a VSWR of 1.5. What is the reflection coefficient magnitude?", "reflection_from_vswr", R"({"vswr":1.5})", "gamma"},
        {"The load's VSWR is no worse than 1.5: what is the return loss?", "reflection_from_vswr", R"({"vswr":1.5})", "return_loss_db"},
        // Another output set against the asked one, which the question names.
        {"What is the ideal dynamic range of a 14 bit ADC, not its SQNR?", "quantization_snr", R"({"bits":14})", "dynamic_range_db"},
        // What is left out "instead" is another output of the same capability, the asked one named.
        {"Eb/N0 8 dB: bit error rate of coherent BFSK instead of BPSK?", "bpsk_ber", R"({"ebn0_db":8})", "ber_bfsk"},
        // A loss of a part the capability has no word for, with no value: it computes no loss anyway.
        {"Two signals of +20 dBm and +17 dBm are combined, ignoring combiner loss. Total power in watts?", "dbm_power_sum", R"({"levels":[20,17]})", "total_W"},
        {"Total power of -10 dBm and -13 dBm signals in dBm, neglecting splitter losses?", "dbm_power_sum", R"({"levels":[-10,-13]})", "total_dBm"},
        {"BPSK at an Eb/N0 of 8 dB, ignoring implementation loss: bit error rate?", "bpsk_ber", R"({"ebn0_db":8})", "ber"},
        // What is denied is a sibling's, which the question sets aside.
        {"Analog Butterworth order: passband edge 2 kHz (0.5 dB), stopband 6 kHz needs 50 dB. No sampling involved.", "butterworth_order_analog", R"({"fp":"2 kHz","fstop":"6 kHz","Rp":0.5,"As":50})", "order"},
        {"Analog Chebyshev type I, no sampling here: passband 1 kHz with 1 dB ripple, stopband 2 kHz at 40 dB. Minimum order?", "chebyshev1_order_analog", R"({"fp":"1 kHz","fstop":"2 kHz","Rp":1,"As":40})", "order"},
        // "A, not B": the words B shares with A repeat them, and the rest name another output.
        {"QPSK at Eb/N0 = 7 dB, I want the symbol error rate, not the bit error rate.", "qpsk_error_rates", R"({"ebn0_db":7})", "ser"},
        // How the answer is written ("no rounding", "don't round") leaves nothing out of the reading.
        {"What is the SQNR of a 12-bit ADC (no rounding)?", "quantization_snr", R"({"bits":12})", "sqnr_db"},
        {"What is the RMS of a 5 V peak sine (don't round)?", "sine_rms", R"({"Vp":"5 V"})", "Vrms"},
        {"Convert 3 W to dBm, no decimals needed.", "watts_to_dbm", R"({"P":"3 W"})", "dBm"},
    };
    for (const SolvedCase &c : answered)
        expect_solved(c);
    const char *doubted[] = {
        "What is the SQNR of a 12-bit ADC, not rounded to full scale?", // the model, beside a word of writing
        "What is the alias frequency of f = 9 kHz at fs = 4 kHz, not the original tone?", // the asked result
        "f = 9 kHz, fs = 4 kHz, not 5 kHz. Alias frequency?",                             // a value
        "f = 3 kHz, never drifting; fs = 2 kHz. Alias frequency?",                        // how a value is meant
        "Eb/N0 8 dB: bit error rate of BPSK instead of QPSK?",                             // the model
        "Two carriers of +10 dBm and +13 dBm combined, without the 1 dB combiner loss: total in dBm?", // a loss with a value
        "Samples [1, 2, 3, 4]: ignoring the DC term, which DFT bin is strongest?",        // what is left out is no loss
        // What "not" sets aside is the output the reading took.
        "Reflection coefficient 0.2: return loss, not VSWR?",
        "Return loss in dB, not the mismatch loss, for a VSWR of 2?",
        "Mean of x = [1, 2, 3, 4] not counting the first sample?",
        "BPSK bit error rate at 7 dB Eb/N0, without coherent detection?", // this capability's own word
    };
    for (const char *q : doubted) {
        SCOPED_TRACE(q);
        quvo::Json r = reply(q);
        EXPECT_FALSE(r.find("answer"));
        EXPECT_NE(text_at(r, "/message").find("changes the meaning in a way this reader does not read"), std::string::npos)
            << text_at(r, "/message");
    }
}

// A capability the question names is read though heavier words ("impulse response") weigh for another.
TEST(PackAsk, NamedCapabilityIsReadBelowHeavierWords) {
    expect_solved({"A filter's impulse response is h = [1, -1] and the input is x = [4, 2, 0]. Convolve the two sequences.",
                   "linear_convolution", R"({"x":[4,2,0],"h":[1,-1]})", "y"});
    // Read and leading, though what it asks is still doubted.
    quvo::Json r = reply("Impulse response h = [0.5, 0.5, 0.5]; input x = [2, 0, 2]. What do I get if I convolve them?");
    EXPECT_EQ(text_at(r, "/capability"), "linear_convolution");
    EXPECT_FALSE(r.find("answer"));
}

// The same words read by the capability that covers them, and numbers written in pieces read whole.
TEST(PackAsk, WordsACapabilityCoversAreRead) {
    const SolvedCase cases[] = {
        {"DPSK BER at 10 dB", "noncoherent_ber", R"({"ebn0_db":10})", "ber_dpsk"},
        {"coherent BFSK BER at 10 dB Eb/N0", "bpsk_ber", R"({"ebn0_db":10})", "ber_bfsk"},
        {"harmonic 3 of a triangle wave of amplitude 1", "fourier_series_harmonic", R"({"waveform":"triangle","A":1,"n":3})", "amplitude"},
        {"doppler shift at 5 GHz for a target approaching at 100 m/s", "radar_doppler", R"({"v":"100 m/s","f":"5 GHz"})", "fd"},
        {"capacity of a 1 MHz channel with SNR = 15 dB", "shannon_capacity", R"({"B":"1 MHz","snr_db":15})", "C"},
        {"sampling at 8 kHz, a 5 kHz input aliases to?", "alias_frequency", R"({"f":"5 kHz","fs":"8 kHz"})", "f_alias"},
        // A distance away is no direction.
        {"received power with Pt = 10 W, Gt_db = 10, Gr_db = 10, f = 2.4 GHz, receiver 1 km away", "friis_received_power", R"({"Pt":"10 W","Gt_db":10,"Gr_db":10,"f":"2.4 GHz","d":"1 km"})", "Pr_dbm"},
        // Initials of the capability's name are its word.
        {"fspl 2.4 GHz 100 m", "free_space_path_loss", R"({"d":"100 m","f":"2.4 GHz"})", "loss_db"},
        // DC and Nyquist as the ends of the bins a one-sided spectrum gives.
        {"Which bin between DC and Nyquist has the largest FFT magnitude for x = [0, 1, 0, -1, 0, 1, 0, -1]?", "dft_spectrum", R"({"x":[0,1,0,-1,0,1,0,-1]})", "peak_bin"},
        {"Quick one: which FFT bin, DC through Nyquist, is strongest for 0, 1, 0, -1, 0, 1, 0, -1?", "dft_spectrum", R"({"x":[0,1,0,-1,0,1,0,-1]})", "peak_bin"},
        // Numbers in pieces.
        {"frequency resolution of a 4k-point FFT at 48 kHz", "frequency_resolution", R"({"fs":"48 kHz","N":4000})", "df"},
        {"frequency resolution of a 2k point FFT at fs = 8 kHz", "frequency_resolution", R"({"fs":"8 kHz","N":2000})", "df"},
        {"power ratio of 1,000 in dB", "power_ratio_to_db", R"({"ratio":1000})", "dB"},
        {"power ratio of 1_000 in dB", "power_ratio_to_db", R"({"ratio":1000})", "dB"},
        // A scheme's size and a ratio to one, typed with spaces.
        {"16 QAM, Eb/N0=12 dB, bit error rate approx?", "mqam_symbol_error", R"({"M":"16","ebn0_db":12})", "ber_approx"},
        {"8 psk symbol error rate at Eb/N0 10 dB", "mpsk_symbol_error", R"({"M":"8","ebn0_db":10})", "ser"},
        {"SWR is 3 : 1, reflection coefficient magnitude?", "reflection_from_vswr", R"({"vswr":3.0})", "gamma"},
        // "real part 6, ..." is the spectrum's real part, no heading of a page.
        {"IDFT with real part 6, -1, 0, -1 and imag part 0, 2, 0, 2; imaginary parts of x[n]?", "inverse_dft", R"({"re_":[6,-1,0,-1],"im":[0,2,0,2]})", "imag"},
        // The asked output leads: the unit asked for, or the primary when it is asked.
        {"0.2 W in dBW", "watts_to_dbm", R"({"P":"0.2 W"})", "dBW"},
        {"100 mW in dBW", "watts_to_dbm", R"({"P":"100 mW"})", "dBW"},
        {"QPSK symbol error rate at 8 dB Eb/N0", "qpsk_error_rates", R"({"ebn0_db":8})", "ser"},
        // The asked output's own symbol, with no other output asked beside it.
        {"zeros of b = [1, -1] and a = [1, -0.5]", "poles_zeros", R"({"b":[1,-1],"a":[1,-0.5]})", "zeros"},
        {"Find the poles of b = [1], a = [1, -0.5, -0.24] and the largest pole radius", "poles_zeros", R"({"b":[1],"a":[1,-0.5,-0.24]})", "max_pole_radius"},
        // A bare "SNR" is the level in dB; the plain ratio leads only when the question asks for a ratio.
        {"snr for 4 mW signal and 20 uW noise", "snr_from_powers", R"({"Ps":"4 mW","Pn":"20 uW"})", "snr_db"},
        {"snr as a linear ratio for 4 mW signal and 20 uW noise", "snr_from_powers", R"({"Ps":"4 mW","Pn":"20 uW"})", "snr"},
        // The asked head that is an output's own symbol leads, after however many words of the name.
        {"modulated AM carrier power efficiency, 50 W carrier, m 0.6", "am_power", R"({"Pc":"50 W","m":0.6})", "efficiency"},
        // A power asked in watts is the output counted in watts; one asked in dBm its level.
        {"received power in watts: Pt 10 W, Gt 10 dBi, Gr 10 dBi, 2.4 GHz, 1 km", "friis_received_power", R"({"Pt":"10 W","Gt_db":10,"Gr_db":10,"f":"2.4 GHz","d":"1 km"})", "Pr"},
        {"radar echo power in dBm: Pt 1 MW, 30 dBi antenna, 3 GHz, 1 m² target, 10 km", "radar_received_power", R"({"Pt":"1 MW","G_db":30,"f":"3 GHz","sigma":"1 m²","R":"10 km"})", "Pr_dbm"},
        {"radar echo power in W: Pt 1 MW, 30 dBi antenna, 3 GHz, 1 m² target, 10 km", "radar_received_power", R"({"Pt":"1 MW","G_db":30,"f":"3 GHz","sigma":"1 m²","R":"10 km"})", "Pr"},
        // A qualifier tells apart the outputs that the asked words fit alike: the scheme, the sideband's scope,
        // a symbol in the meaning, a plural written as the list's.
        {"bit error probability of coherent FSK at Eb/N0 = 9 dB", "bpsk_ber", R"({"ebn0_db":9})", "ber_bfsk"},
        {"noncoherent BFSK BER at 11 dB Eb/N0", "noncoherent_ber", R"({"ebn0_db":11})", "ber_ncfsk"},
        // Both schemes named: no qualifier picks one, and the primary leads.
        {"BER of DPSK or noncoherent FSK at 10 dB?", "noncoherent_ber", R"({"ebn0_db":10})", "ber_dpsk"},
        {"power per sideband for a 2 kW carrier at m = 0.5", "am_power", R"({"Pc":"2 kW","m":0.5})", "Pusb"},
        {"what's the AM sideband power each for 2 kW carrier, m 0.5", "am_power", R"({"Pc":"2 kW","m":0.5})", "Pusb"},
        {"power in each sideband with 1 kW carrier and 80% modulation", "am_power", R"({"Pc":"1 kW","m":0.8})", "Pusb"},
        {"lower sideband power for a 400 W carrier with modulation index 0.7", "am_power", R"({"Pc":"400 W","m":0.7})", "Pusb"},
        {"total sideband power with 1 kW carrier, m = 0.8", "am_power", R"({"Pc":"1 kW","m":0.8})", "Psb"},
        // A count scopes the noun after it: "one transmitter" singles out no sideband.
        {"one transmitter at 2 kW carrier, modulation index 0.6, what power do the sidebands carry?", "am_power", R"({"Pc":"2 kW","m":0.6})", "Psb"},
        // A reference word the capability's result says in its symbol.
        {"periodogram peak frequency of x = [1, -1, 1, -1] at 8 kHz", "periodogram", R"({"x":[1,-1,1,-1],"fs":"8 kHz"})", "peak_frequency"},
        {"FM with 3 kHz peak deviation and a 1.5 kHz tone: what carrier amplitude remains (J0)?", "fm_spectrum", R"({"df":"3 kHz","fm":"1.5 kHz"})", "carrier"},
        {"Which frequencies does the periodogram of x = [1, 2, 3, 4] sampled at 8 kHz give?", "periodogram", R"({"x":[1,2,3,4],"fs":"8 kHz"})", "freqs"},
        {"first null of a 64-point Hamming window's spectrum, in bins", "window_mainlobe_width", R"({"window":"hamming","N":64})", "first_null_bins"},
        // The question ends by offering the answers of one output.
        {"fp = 3 kHz, fstop = 1 kHz, Rp = 0.5 dB, As = 30 dB: is this analog Butterworth filter highpass or lowpass?", "butterworth_order_analog", R"({"fp":"3 kHz","fstop":"1 kHz","Rp":0.5,"As":30})", "type"},
        {"Is the filter b = [1, 1], a = [1, -0.5] stable or unstable?", "poles_zeros", R"({"b":[1,1],"a":[1,-0.5]})", "stability"},
        {"b = [1, -1], a = [1, 0.5]: stable or not?", "poles_zeros", R"({"b":[1,-1],"a":[1,0.5]})", "stability"},
        // "Design a 60 Hz notch": the article is no symbol "a"; "the a coefficients" are.
        {"design a notch filter at 60 Hz with Q = 20 and fs = 1 kHz", "notch_filter_design", R"({"f0":"60 Hz","Q":20,"fs":"1 kHz"})", "b"},
        {"Design a 60 Hz notch, Q = 20, fs = 1 kHz.", "notch_filter_design", R"({"f0":"60 Hz","Q":20,"fs":"1 kHz"})", "b"},
        {"What are the a coefficients of a notch at 100 Hz, Q 5, fs 2 kHz?", "notch_filter_design", R"({"f0":"100 Hz","Q":5,"fs":"2 kHz"})", "a"},
        // An order to take a tone out, a label naming the design before its values, or an order to pass a
        // signal through a system asks for what the capability makes; a count ("15 taps") asks nothing.
        {"Power-line interference: notch it out at 50 Hz, Q = 40, fs = 500 Hz.", "notch_filter_design", R"({"f0":"50 Hz","Q":40,"fs":"500 Hz"})", "b"},
        {"Guitar pedal (rev C): notch out 60 Hz with Q = 12 at 48 kHz.", "notch_filter_design", R"({"f0":"60 Hz","Q":12,"fs":"48 kHz"})", "b"},
        {"Lab rig: suppress 400 Hz with Q = 10, fs = 8 kHz.", "notch_filter_design", R"({"f0":"400 Hz","Q":10,"fs":"8 kHz"})", "b"},
        {"Anti-alias FIR before downsampling: 15 taps, Hamming window, cutoff 2 kHz at 32 kHz.", "fir_window_design", R"({"N":15,"fc":"2 kHz","fs":"32 kHz","window":"hamming"})", "h"},
        {"Filter [1, 1, 0] through H(z) = 1 / (1 - 0.8 z^-1).", "iir_filter_output", R"({"b":[1],"a":[1,-0.8],"x":[1,1,0]})", "y"},
        // Engineers' words for an output.
        {"by what factor does a 20 dB gain multiply a voltage?", "db_to_amplitude_ratio", R"({"dB":20})", "ratio"},
        {"Tustin transform of a first-order RC low-pass, 300 Hz cutoff, 6 kHz sampling: feedback coefficient?", "bilinear_rc_lowpass", R"({"fc":"300 Hz","fs":"6 kHz"})", "a1"},
        {"phase shift in radians of b = [1, 1] at 1 kHz with fs = 8 kHz", "frequency_response", R"({"b":[1,1],"f":"1 kHz","fs":"8 kHz"})", "phase"},
        {"gain in dB of b = [1, 1] at 2 kHz, fs = 8 kHz", "frequency_response", R"({"b":[1,1],"f":"2 kHz","fs":"8 kHz"})", "magnitude_db"},
        {"largest pole magnitude of b = [1], a = [1, -1.2, 0.5]", "poles_zeros", R"({"b":[1],"a":[1,-1.2,0.5]})", "max_pole_radius"},
        {"quadrature version of [0, 1, 0, -1] from the Hilbert transform", "analytic_envelope", R"({"x":[0,1,0,-1]})", "hilbert"},
        {"How long a record does a 2048-point FFT at 16 kHz cover?", "frequency_resolution", R"({"fs":"16 kHz","N":2048})", "duration"},
        {"what's the output sequence of an FIR filter with b = [0.5, 0.5] for x = [2, 4, 6]?", "fir_filter_output", R"({"b":[0.5,0.5],"x":[2,4,6]})", "y"},
        {"average power of [1, 2, 3]", "signal_statistics", R"({"x":[1,2,3]})", "power"},
        // A mean of numbers said to be samples, or of a signal's symbol; a count or modifier that is the
        // capability's own, or said of the values it sums; an index noun its input takes.
        {"mean of the samples 1, 2, 3", "signal_statistics", R"({"x":[1,2,3]})", "mean"},
        {"A record of samples 0.1, -0.2, 0.3: mean?", "signal_statistics", R"({"x":[0.1,-0.2,0.3]})", "mean"},
        {"x = [1, -1, 2]: average?", "signal_statistics", R"({"x":[1,-1,2]})", "mean"},
        {"smooth [10,20,10,20,10] w/ a 2 pt running avg pls", "moving_average", R"({"x":[10,20,10,20,10],"M":2})", "y"},
        {"Total power of 10 dBm and 13 dBm combined?", "dbm_power_sum", R"({"levels":[10,13]})", "total_dBm"},
        {"Quarter-wave transformer matching 100 ohm to 50 ohm at 1 GHz, vf 0.66: impedance?", "quarter_wave_transformer",
         R"({"RL":"100 ohm","Z0":"50 ohm","f":"1 GHz","vf":0.66})", "Zt"},
        {"Frequency of bin 100 of a 1024-point FFT at 48 kHz?", "bin_frequency", R"({"k":100,"fs":"48 kHz","N":1024})", "f_k"},
        {"Square wave, amplitude 1 V: amplitude of harmonic 3?", "fourier_series_harmonic", R"({"waveform":"square","A":1,"n":3})", "amplitude"},
        {"x = [1, 2, 3, 4]: DFT bin 1 magnitude?", "dft_bin", R"({"x":[1,2,3,4],"k":1})", "magnitude"},
        {"Antenna measured at 35 - j20 ohm on a 50 ohm feed (sample 7 of 20). What's the VSWR?", "reflection_coefficient",
         R"({"RL":"35 ohm","Z0":"50 ohm","XL":"-20 ohm"})", "vswr"},
        {"percentage THD for harmonics 1, 0.05, 0.02", "thd", R"({"V":[1,0.05,0.02]})", "percent"},
        {"the SWR of a 25 ohm antenna on 50 ohm coax", "reflection_coefficient", R"({"RL":"25 ohm","Z0":"50 ohm"})", "vswr"},
        {"highest bit rate over a 3 kHz channel at 30 dB SNR?", "shannon_capacity", R"({"B":"3 kHz","snr_db":30})", "C"},
        {"max data rate of a 10 kHz channel with a 20 dB SNR?", "shannon_capacity", R"({"B":"10 kHz","snr_db":20})", "C"},
        // The asked words spell the output's symbol, or lead its meaning and no other's.
        {"What fraction of the power is in the sidebands for m = 0.7 with a 100 W carrier?", "am_power", R"({"Pc":"100 W","m":0.7})", "efficiency"},
        {"What's the peak value of the cross-correlation of x = [1, 2, 1] and y = [1, 1]?", "cross_correlation", R"({"x":[1,2,1],"y":[1,1]})", "peak_value"},
        {"What are the lags of the cross-correlation of x = [1, 2, 3] and y = [1, 1]?", "cross_correlation", R"({"x":[1,2,3],"y":[1,1]})", "lags"},
        {"RMS of the 3rd harmonic of a square wave with amplitude 1?", "fourier_series_harmonic", R"({"waveform":"square","A":1,"n":3})", "rms"},
        {"Wavelength at 2.4 GHz for the free-space path loss over 100 m?", "free_space_path_loss", R"({"d":"100 m","f":"2.4 GHz"})", "wavelength"},
        {"Angular frequency of a 50 Hz signal?", "period_from_frequency", R"({"f":"50 Hz"})", "omega"},
        {"Record length of a 1024-point FFT at 48 kHz?", "frequency_resolution", R"({"fs":"48 kHz","N":1024})", "duration"},
        {"Reactance at the input of a 50 ohm line 0.1 wavelength long terminated in 100 ohm?", "input_impedance", R"({"RL":"100 ohm","Z0":"50 ohm","length":0.1})", "Xin"},
        {"BER of 16-QAM with Gray coding at Eb/N0 = 12 dB?", "mqam_symbol_error", R"({"M":"16","ebn0_db":12})", "ber_approx"},
        {"16-QAM bit error probability at 14 dB Eb/N0", "mqam_symbol_error", R"({"M":"16","ebn0_db":14})", "ber_approx"},
        {"Return loss of a 75 ohm load on a 50 ohm line?", "reflection_coefficient", R"({"RL":"75 ohm","Z0":"50 ohm"})", "return_loss_db"},
        {"Return loss for VSWR 1.5?", "reflection_from_vswr", R"({"vswr":1.5})", "return_loss_db"},
        {"Average value of a rectified sine with 10 V peak?", "sine_rms", R"({"Vp":"10 V"})", "Vavg"},
        {"Velocity factor of a coax with D = 7 mm, d = 2 mm and er = 2.25?", "coax_impedance", R"({"D":"7 mm","d":"2 mm","er":2.25})", "vf"},
        // The quantity asked by its asking word, its unit or a sibling's qualifier, and the part a dash sets off.
        {"How fast do pulses propagate, compared with c, on a coax with D = 9 mm, d = 2.5 mm and er = 2.25?", "coax_impedance", R"({"D":"9 mm","d":"2.5 mm","er":2.25})", "vf"},
        {"How high does the correlation of x = [2, 1, 0] with y = [0, 1, 2] get at its peak?", "cross_correlation", R"({"x":[2,1,0],"y":[0,1,2]})", "peak_value"},
        {"What angle does bin 2 of the DFT of [1, 2, 3, 4] have?", "dft_bin", R"({"x":[1,2,3,4],"k":2})", "phase"},
        {"How often is a bit wrong for noncoherent BFSK at 11 dB Eb/N0?", "noncoherent_ber", R"({"ebn0_db":11})", "ber_ncfsk"},
        {"With BPSK at 7 dB Eb/N0, how often is a bit wrong?", "bpsk_ber", R"({"ebn0_db":7})", "ber"},
        {"BPSK at Eb/N0 = 8 dB - what BER?", "bpsk_ber", R"({"ebn0_db":8})", "ber"},
        {"Coherent BFSK, Eb/N0 8 dB - BER?", "bpsk_ber", R"({"ebn0_db":8})", "ber_bfsk"},
        {"How many bits per hertz does a 2 MHz channel carry at 20 dB SNR?", "shannon_capacity", R"({"B":"2 MHz","snr_db":20})", "efficiency"},
        {"QPSK, Eb/N0 of 8 dB -- symbol error rate?", "qpsk_error_rates", R"({"ebn0_db":8})", "ser"},
        {"8-PSK at 12 dB Eb/N0 \u2014 symbol error rate?", "mpsk_symbol_error", R"({"M":"8","ebn0_db":12})", "ser"},
        {"FM with 5 kHz deviation and a 2 kHz tone: how much of the unmodulated carrier amplitude is left?", "fm_spectrum", R"({"df":"5 kHz","fm":"2 kHz"})", "carrier"},
        {"How many poles for a Chebyshev type I with 1 dB ripple to 2 kHz and 40 dB rejection at 5 kHz?", "chebyshev1_order_analog", R"({"fp":"2 kHz","fstop":"5 kHz","Rp":1,"As":40})", "order"},
        {"fs = 48k, 1024-pt FFT; bin width?", "frequency_resolution", R"({"fs":"48 kHz","N":1024})", "df"},
        {"A sawtooth peaking at 2 V: how tall is the 3rd harmonic line?", "fourier_series_harmonic", R"({"waveform":"sawtooth","A":2,"n":3})", "amplitude"},
        // The capability's own name asks for its primary, whichever output's meaning repeats it.
        {"50 ohm coax, 0.3 wavelengths, load 25 + j25 ohm. Input impedance?", "input_impedance", R"({"RL":"25 ohm","Z0":"50 ohm","length":0.3,"XL":"25 ohm"})", "Rin"},
        // The linear form asked for, with a negation that only says which form.
        {"free-space path loss at 2.4 GHz over 50 m as a plain ratio (not in dB)", "free_space_path_loss", R"({"d":"50 m","f":"2.4 GHz"})", "loss"},
        {"gain of a 3 m dish at 12 GHz with 0.6 efficiency as a plain number, not dBi", "dish_antenna_gain", R"({"D":"3 m","f":"12 GHz","eta":0.6})", "G"},
        {"what SNR, as a plain ratio, do I need for 3 Mbit/s in 1 MHz?", "shannon_min_snr", R"({"C":3e+06,"B":"1 MHz"})", "snr"},
        {"What is 3 dB as a power ratio, not dB?", "db_to_power_ratio", R"({"dB":3})", "ratio"},
        // "in-phase" with a bracket that says the real part, asked of a spectrum that gives one.
        {"Decaying exponential pulse, A = 3, tau = 0.5 ms: in-phase (real) part of its spectrum at 500 Hz?",
         "exponential_pulse_spectrum", R"({"A":3,"tau":"0.5 ms","f":"500 Hz"})", "re"},
    };
    for (const SolvedCase &c : cases)
        expect_solved(c);
}

// The output a question asks for, in words that name no output outright, leads the answer; where the words
// fit the primary and another output alike, the reading is asked back rather than answered with the primary.
TEST(PackAsk, TheAskedOutputLeadsInAnyWords) {
    const SolvedCase cases[] = {
        // A count is asked only by a count word; what it counts asks for the things themselves.
        {"Convolve [2, 0, 1] with [1, 3]. What output sequence results?", "linear_convolution", R"({"x":[2,0,1],"h":[1,3]})", "y"},
        // A plural that leads every coefficient's meaning asks for them all, the primary first.
        {"3rd-order Butterworth low-pass, cutoff 2 kHz, fs 16 kHz: what are the coefficients?", "butterworth_design", R"({"N":3,"fc":"2 kHz","fs":"16 kHz","btype":"lowpass"})", "b"},
        {"First-order RC low-pass at 400 Hz, bilinear transform at 8 kHz sampling. Coefficients?", "bilinear_rc_lowpass", R"({"fc":"400 Hz","fs":"8 kHz"})", "a1"},
        {"2nd order Butterworth lowpass, fc = 50 Hz, fs = 1 kHz, coefficients please", "butterworth_design", R"({"N":2,"fc":"50 Hz","fs":"1 kHz","btype":"lowpass"})", "b"},
        // The weight of the current or a delayed input sample is that numerator coefficient.
        {"RC low-pass, 250 Hz corner, bilinear transform at 4 kHz: what weight does the last input get?", "bilinear_rc_lowpass", R"({"fc":"250 Hz","fs":"4 kHz"})", "b1"},
        {"First-order RC low-pass, 2 kHz corner, Tustin at 16 kHz: what multiplies x[n]?", "bilinear_rc_lowpass", R"({"fc":"2 kHz","fs":"16 kHz"})", "b0"},
        // Asked words all of the target's meaning, its gloss included, name it.
        {"What minimum sampling rate lets a 9 kHz tone through unaliased?", "nyquist_rate", R"({"fmax":"9 kHz"})", "fs_min"},
        // The list a capability takes, called a signal, is no result it lacks.
        {"Energy of the signal x = [3, -1, 2]?", "signal_statistics", R"({"x":[3,-1,2]})", "energy"},
        // A yes/no question ending in the word one output's answer leads with asks for that output.
        {"Is the section 1/(1 - 1.1z^-1 + 0.3z^-2) stable?", "second_order_poles", R"({"a1":-1.1,"a2":0.3})", "stability"},
        {"Is b = [1, 2], a = [1, -0.4, 0.9] stable?", "poles_zeros", R"({"b":[1,2],"a":[1,-0.4,0.9]})", "stability"},
        // ... also when the yes/no question is a sentence after the statement, or after an expression.
        {"b = [1, 2], a = [1, -0.4]. Is it stable?", "poles_zeros", R"({"b":[1,2],"a":[1,-0.4]})", "stability"},
        {"My loop filter: b = [0.5, 0.5], a = [1, -1.3, 0.4]. Is the thing stable?", "poles_zeros", R"({"b":[0.5,0.5],"a":[1,-1.3,0.4]})", "stability"},
        {"H(z) = 1/(1 - 1.8z^-1 + 0.9z^-2). Is it stable?", "second_order_poles", R"({"a1":-1.8,"a2":0.9})", "stability"},
        // ... also inside a quoted post, its quote mark closing after the question mark.
        {R"(Forum: "b = [1, 0.5], a = [1, -1.8, 0.9]. Is it stable?")", "poles_zeros", R"({"b":[1,0.5],"a":[1,-1.8,0.9]})", "stability"},
        {R"(He wrote: 'With b = [1] and a = [1, -0.5], is the filter stable?')", "poles_zeros", R"({"b":[1],"a":[1,-0.5]})", "stability"},
        // ... or a question first, with what it is asked of after its question mark.
        {"is this loop filter stable? b = [0.3, 0.3], a = [1, -1.4, 0.45]", "poles_zeros", R"({"b":[0.3,0.3],"a":[1,-1.4,0.45]})", "stability"},
        {"Is my IIR stable?? numerator [1, -1], denominator [1, 0.2, 0.7]", "poles_zeros", R"({"b":[1,-1],"a":[1,0.2,0.7]})", "stability"},
        // ... or the verdict word before the thing judged, or before the condition it is asked under.
        {"Is y[n] = 0.9 y[n-1] - 0.2 y[n-2] + x[n] a stable filter?", "second_order_poles", R"({"a1":-0.9,"a2":0.2})", "stability"},
        {"Is b = [1, 1], a = [1, -1.1, 0.5] a stable system?", "poles_zeros", R"({"b":[1,1],"a":[1,-1.1,0.5]})", "stability"},
        {"Is the recursion stable when a1 = 0.4 and a2 = -0.3?", "second_order_poles", R"({"a1":0.4,"a2":-0.3})", "stability"},
        {"Quick check: is the biquad stable if a1 = -1.5 and a2 = 0.8?", "second_order_poles", R"({"a1":-1.5,"a2":0.8})", "stability"},
        // A filter type written as a compound is the value of the type, no result named.
        {"Could you list the b coefficients for a fourth-order Butterworth high-pass, 300 Hz corner, 8 kHz sampling?",
         "butterworth_design", R"({"N":4,"fc":"300 Hz","fs":"8 kHz","btype":"highpass"})", "b"},
        // A numbered bin, X[2], is one bin, not the spectrum of every bin; X[k] is every bin.
        {"The sequence [1, 0, 2, 0] goes through a 4-point DFT. What is the magnitude of X[2]?", "dft_bin",
         R"({"x":[1,0,2,0],"k":2})", "magnitude"},
        {"Take the FFT of x = [0, 1, 0, -1] and give the imaginary part of X[1].", "dft_bin", R"({"x":[0,1,0,-1],"k":1})", "im"},
        {"Take the FFT of x = [0, 1, 0, -1] and give the imaginary parts of X[k].", "dft_spectrum", R"({"x":[0,1,0,-1]})", "imag"},
        // The result before "via" or "using" is asked; the words after name the way it is found.
        {"Find the envelope of x = [1, 0, -1, 0] using the Hilbert transform.", "analytic_envelope", R"({"x":[1,0,-1,0]})", "envelope"},
        {"Find the Hilbert transform of x = [1, 0, -1, 0] using the FFT.", "analytic_envelope", R"({"x":[1,0,-1,0]})", "hilbert"},
        // The result's own symbol set off after the asked words names it, whatever words describe it.
        {"Bilinear RC low-pass, fc = 300 Hz, fs = 4 kHz. Need the gain on the current input sample, b0.", "bilinear_rc_lowpass",
         R"({"fc":"300 Hz","fs":"4 kHz"})", "b0"},
        {"Bilinear RC low-pass, fc = 300 Hz, fs = 4 kHz. Give the multiplier on the fed-back output, a1.", "bilinear_rc_lowpass",
         R"({"fc":"300 Hz","fs":"4 kHz"})", "a1"},
        // A question opened by "how" or "what" and closed by "need:" before the values asks by its opening.
        {"How many poles does a Chebyshev I high-pass need: passband edge 6 kHz, stopband edge 2 kHz, 1 dB ripple, 40 dB attenuation?",
         "chebyshev1_order_analog", R"({"fp":"6 kHz","fstop":"2 kHz","Rp":1,"As":40})", "order"},
        {"What order does a Butterworth low-pass need: passband edge 1 kHz, stopband edge 3 kHz, 1 dB ripple, 40 dB attenuation?",
         "butterworth_order_analog", R"({"fp":"1 kHz","fstop":"3 kHz","Rp":1,"As":40})", "order"},
        // An order to apply what the capability is asks for its first result, unless what is applied names
        // another.
        {"Apply a four-point moving average to x = [4, 8, 4, 8] assuming zero initial conditions.", "moving_average",
         R"({"x":[4,8,4,8],"M":4})", "y"},
        {"Apply the FIR filter b = [1, -1] to x = [1, 2, 4].", "fir_filter_output", R"({"b":[1,-1],"x":[1,2,4]})", "y"},
        {"Apply the Hilbert transform to x = [1, 0, -1, 0].", "analytic_envelope", R"({"x":[1,0,-1,0]})", "hilbert"},
        // An order to write a result down, opening its sentence or clause, asks for what it names.
        {"Haar transform of x = [4, 2, 6, 8] with one level: write down the detail coefficients.", "haar_dwt",
         R"({"x":[4,2,6,8],"levels":1})", "details"},
        {"Take one level of the Haar transform of [2, 4, 6, 8] and jot down the approximation coefficients.", "haar_dwt",
         R"({"x":[2,4,6,8],"levels":1})", "approximation"},
        {"Two tones at 5 dBm and 7 dBm reach the meter together. Record the total power in watts.", "dbm_power_sum",
         R"({"levels":[5,7]})", "total_W"},
        {"A 3.2 kHz tone is sampled at 2 kHz. Record the apparent frequency on the scope.", "alias_frequency",
         R"({"f":"3.2 kHz","fs":"2 kHz"})", "f_alias"},
        {"Speech band-limited to 3.4 kHz: work out the longest sampling interval that avoids aliasing.", "nyquist_rate",
         R"({"fmax":"3.4 kHz"})", "Ts_max"},
        {"The FIR b = [1, 1] is fed x = [1, 2, 3]. Write down the output samples.", "fir_filter_output", R"({"b":[1,1],"x":[1,2,3]})", "y"},
        {"A 2 kW carrier is modulated to m = 0.6. Note down the power in one sideband.", "am_power", R"({"Pc":"2 kW","m":0.6})", "Pusb"},
        {"Work out the velocity factor of a coax with D = 7 mm, d = 2 mm and er = 2.3.", "coax_impedance",
         R"({"D":"7 mm","d":"2 mm","er":2.3})", "vf"},
        // The part set off at the end, or after a topic label, asks.
        {"8-PSK at Eb/N0 = 12 dB: approximate bit error rate?", "mpsk_symbol_error", R"({"M":"8","ebn0_db":12})", "ber_approx"},
        {"Shannon: minimum Eb/N0 in dB for 10 Mbps in 2 MHz?", "shannon_min_snr", R"({"C":1e+07,"B":"2 MHz"})", "ebn0_min_db"},
        {"5 GHz, 2 km free space: wavelength?", "free_space_path_loss", R"({"d":"2 km","f":"5 GHz"})", "wavelength"},
        {"5 GHz, 2 km free space: path loss as a linear power ratio?", "free_space_path_loss", R"({"d":"2 km","f":"5 GHz"})", "loss"},
        {"Fundamental 2 V, harmonics 0.1 V, 0.05 V: THD %?", "thd", R"({"V":[2,0.1,0.05]})", "percent"},
        {"FM, deviation 10 kHz, tone 5 kHz: power fraction in the 1st pair of sidebands?", "fm_spectrum", R"({"df":"10 kHz","fm":"5 kHz","n":1})", "pair_power"},
        {"Rectangular pulse 2 ms wide, amplitude 1: |X(f)| at 100 Hz?", "rect_pulse_spectrum", R"({"A":1,"tau":"2 ms","f":"100 Hz"})", "magnitude"},
        // What the asker says they care about, or are interested in, is asked.
        {"Two-level Haar DWT of [2, 6, 4, 8, 1, 3, 5, 7]. We only care about the approximation coefficients.", "haar_dwt", R"({"x":[2,6,4,8,1,3,5,7],"levels":2})", "approximation"},
        {"Take x = [2, 0, -2, 0, 2, 0, -2, 0]; I am really interested in the envelope.", "analytic_envelope", R"({"x":[2,0,-2,0,2,0,-2,0]})", "envelope"},
        {"Hilbert transform of [0, 3, 0, -3], I just care about the envelope", "analytic_envelope", R"({"x":[0,3,0,-3]})", "envelope"},
        // Samples of the one sequence given, named by its own symbol, with or without the capability's name.
        {"first 4 samples of h[n] for the filter b = [1, 1] and a = [1, -0.5]", "impulse_response", R"({"b":[1,1],"a":[1,-0.5],"n":4})", "h"},
        {"first 4 samples of h[n] for the system with b = [1, 1] and a = [1, -0.5]", "impulse_response", R"({"b":[1,1],"a":[1,-0.5],"n":4})", "h"},
        {"first 4 values of h[n] for the filter b = [1, 1] and a = [1, -0.5]", "impulse_response", R"({"b":[1,1],"a":[1,-0.5],"n":4})", "h"},
        {"first 4 samples of h for the filter b = [1, 1] and a = [1, -0.5]", "impulse_response", R"({"b":[1,1],"a":[1,-0.5],"n":4})", "h"},
        {"4 samples of h[n] for the filter b = [1, 1] and a = [1, -0.5]", "impulse_response", R"({"b":[1,1],"a":[1,-0.5],"n":4})", "h"},
        // A form asked, with the asking word last.
        {"a level of 8 dB, as a power ratio that's what, roughly?", "db_to_power_ratio", R"({"dB":8})", "ratio"},
        {"a level of 8 dB as a power ratio is what?", "db_to_power_ratio", R"({"dB":8})", "ratio"},
        {"The meter shows 12 dB above the reference. As a power ratio, that's what?", "db_to_power_ratio", R"({"dB":12})", "ratio"},
        // With no asking word, "as a ..." names the result by its meaning's noun, the symbol after it
        // ("power ratio P2/P1") no part of it, and by the word before the noun too.
        {"20 dB power gain as a ratio?", "db_to_power_ratio", R"({"dB":20})", "ratio"},
        {"10 dB gain as a power ratio?", "db_to_power_ratio", R"({"dB":10})", "ratio"},
        {"f = 5 kHz and fs = 8 kHz; the alias frequency is what, exactly?", "alias_frequency", R"({"f":"5 kHz","fs":"8 kHz"})", "f_alias"},
        // The output's own symbol, and an engineer's word beside one no capability uses.
        {"Window-method FIR, 9 taps, Hamming window, cutoff 1 kHz, fs 8 kHz. Give me h[n].", "fir_window_design", R"({"N":9,"fc":"1 kHz","fs":"8 kHz","window":"hamming"})", "h"},
        {"How far apart in Hz are neighbouring bins of a 1024-point FFT at 8 kHz?", "frequency_resolution", R"({"fs":"8 kHz","N":1024})", "df"},
        // The unit or the kind asked picks the one output given in it.
        {"FFT of 2048 points at 48 kHz: bin 100 is how many Hz?", "bin_frequency", R"({"k":100,"fs":"48 kHz","N":2048})", "f_k"},
        {"2048-pt FFT at 8 kHz, bin 12 -> Hz?", "bin_frequency", R"({"k":12,"fs":"8 kHz","N":2048})", "f_k"},
        {"26 dB of voltage gain as a plain multiplier?", "db_to_amplitude_ratio", R"({"dB":26})", "ratio"},
        {"2 W transmitter, 15 dBi dishes at both ends, 8 GHz, 20 km: how many watts reach the receiver?", "friis_received_power", R"({"Pt":"2 W","Gt_db":15,"Gr_db":15,"f":"8 GHz","d":"20 km"})", "Pr"},
        {"Three signals at 0 dBm, 3 dBm and -3 dBm combined: total power in milliwatts?", "dbm_power_sum", R"({"levels":[0,3,-3]})", "total_W"},
        {"A 4096-point DFT at 48 kHz covers how much time?", "frequency_resolution", R"({"fs":"48 kHz","N":4096})", "duration"},
        {"Ideally, how many bits can each hertz of a 1 MHz channel at 20 dB SNR carry per second?", "shannon_capacity", R"({"B":"1 MHz","snr_db":20})", "efficiency"},
        // With no result named, one output's own word (or an engineer's word for it) names that output.
        {"Coax with er = 2.25, D = 8 mm and d = 2 mm: what fraction of the speed of light do waves propagate at?", "coax_impedance", R"({"D":"8 mm","d":"2 mm","er":2.25})", "vf"},
        {"Period 20 ms: radian frequency?", "frequency_from_period", R"({"T":"20 ms"})", "omega"},
        {"10 us rectangular pulse of amplitude 1: first spectral null at 50 kHz?", "rect_pulse_spectrum", R"({"A":1,"tau":"10 us","f":"50 kHz"})", "first_null"},
        // Several outputs in the asked unit: a word said after it that one of them alone holds picks it.
        {"AM carrier of 2 kW at 60% modulation: how many watts does the transmitter put out in total?", "am_power", R"({"Pc":"2 kW","m":0.6})", "Pt"},
        {"AM with a 2 kW carrier at 80% modulation: how many watts are in one sideband?", "am_power", R"({"Pc":"2 kW","m":0.8})", "Pusb"},
        // A word no output holds, and a unit only one output is given in.
        {"With a 256-point Hann window at 16 kHz, how wide is the main lobe in Hz?", "window_mainlobe_width", R"({"window":"hann","N":256,"fs":"16 kHz"})", "width_hz"},
        // dB relative to one watt is dBW; relative to a milliwatt, dBm; so is the scale it is read on.
        {"My exciter puts out 40 dBm. What is that on a dBW scale?", "dbm_to_watts", R"({"dBm":40})", "dBW"},
        {"33 dBm expressed in dB relative to one watt?", "dbm_to_watts", R"({"dBm":33})", "dBW"},
        {"Convert 0.2 W to dB relative to a watt.", "watts_to_dbm", R"({"P":"0.2 W"})", "dBW"},
        {"Convert 0.2 W to dB referenced to a milliwatt.", "watts_to_dbm", R"({"P":"0.2 W"})", "dBm"},
        // An output's own symbol beside words of the capability's name asks for that output.
        {"Magnitude spectrum of x = [2, 0, 1, 3]?", "dft_spectrum", R"({"x":[2,0,1,3]})", "magnitude"},
        {"Phase spectrum of the sequence [1, 1, 0, 0]?", "dft_spectrum", R"({"x":[1,1,0,0]})", "phase"},
        // One lag asked is the lag of the peak; the lags, the list of them.
        {"Cross-correlation of x = [0, 2, 1] and y = [2, 1, 0]: lag?", "cross_correlation", R"({"x":[0,2,1],"y":[2,1,0]})", "peak_lag"},
        {"Correlate x = [3, 1, 0, 0] with y = [0, 3, 1] and give the lag of the strongest match.", "cross_correlation", R"({"x":[3,1,0,0],"y":[0,3,1]})", "peak_lag"},
        {"Cross-correlation of x = [0, 2, 1] and y = [2, 1, 0]: the lags?", "cross_correlation", R"({"x":[0,2,1],"y":[2,1,0]})", "lags"},
        // "the value at the peak" is the peak value.
        {"Cross-correlate x = [2, 1, 3] with y = [0, 2, 1, 3]: value at the peak?", "cross_correlation", R"({"x":[2,1,3],"y":[0,2,1,3]})", "peak_value"},
        {"What is the value at the peak of the cross-correlation of x = [1, -1, 2] and y = [2, 1]?", "cross_correlation", R"({"x":[1,-1,2],"y":[2,1]})", "peak_value"},
        // What an instrument shows or reads is the quantity it measures.
        {"What will the SWR meter show with a 150 ohm load on 50 ohm line?", "reflection_coefficient", R"({"RL":"150 ohm","Z0":"50 ohm"})", "vswr"},
        {"A 75 ohm line ends in a 30 ohm load. What does the SWR meter read?", "reflection_coefficient", R"({"RL":"30 ohm","Z0":"75 ohm"})", "vswr"},
        {"SWR meter reading for a 20 ohm load on a 50 ohm feeder?", "reflection_coefficient", R"({"RL":"20 ohm","Z0":"50 ohm"})", "vswr"},
        // Engineers' short words: a received level, the system's figure.
        {"Link: 1 W tx, 10 dBi both ends, 2.4 GHz, 3 km. Rx level?", "friis_received_power", R"({"Pt":"1 W","Gt_db":10,"Gr_db":10,"f":"2.4 GHz","d":"3 km"})", "Pr_dbm"},
        {"LNA NF 1 dB gain 20 dB, mixer NF 8 dB gain 10 dB. System NF?", "noise_figure_cascade", R"({"nf_db":[1,8],"gain_db":[20,10]})", "nf_db"},
        // The primary stays when the asked phrase is all its own, or another output's word only offers its
        // answers, though another output's word stands elsewhere.
        {"quick one: 8-PSK link with energy per bit over N0 of 12 dB. Symbol error probability?", "mpsk_symbol_error", R"({"M":"8","ebn0_db":12})", "ser"},
        {"Chebyshev I lowpass: passband to 2 kHz with 1 dB ripple, 40 dB down by 5 kHz. min order?", "chebyshev1_order_analog", R"({"fp":"2 kHz","fstop":"5 kHz","Rp":1,"As":40})", "order"},
    };
    for (const SolvedCase &c : cases)
        expect_solved(c);
    // The primary's noun asked beside a word of another output's own: no answer is shown.
    quvo::Json r = reply("What observed shift does a radar at 10 GHz see from a target closing at 30 m/s, wavelength included?");
    EXPECT_EQ(text_at(r, "/outcome"), "NEEDS_INPUT");
    EXPECT_FALSE(r.find("answer"));
    EXPECT_NE(text_at(r, "/message").find("does not say which result it asks for: fd or wavelength"), std::string::npos);
}

// An engineer's own word for an output, or a word that only says where the asked quantity is, names it;
// a word for a different quantity or place stays a doubt.
TEST(PackAsk, EngineersWordsNameTheAskedOutput) {
    const SolvedCase cases[] = {
        // The kind of the result beside its name.
        {"X-band radar at 9.4 GHz, a target closing at 150 m/s: Doppler frequency?", "radar_doppler", R"({"v":"150 m/s","f":"9.4 GHz"})", "fd"},
        // What a transmitter radiates is what it transmits.
        {"AM broadcast: carrier 47 dBm, m = 0.7. Total radiated power?", "am_power", R"({"Pc":"50.11872336272722 W","m":0.7})", "Pt"},
        {"Carrier power 1 kW, modulation index 1. What power is radiated in total?", "am_power", R"({"Pc":"1 kW","m":1})", "Pt"},
        {"What is the time span of a 2048-point FFT sampled at 48 kHz?", "frequency_resolution", R"({"fs":"48 kHz","N":2048})", "duration"},
        {"time span of a 512-pt FFT sampled at 8 kHz?", "frequency_resolution", R"({"fs":"8 kHz","N":512})", "duration"},
        // Where the power is, when the question names no other place.
        {"What is the load power in watts for a level of 37 dBm?", "dbm_to_watts", R"({"dBm":37})", "P"},
        {"Two carriers at 5 dBm and 8 dBm are applied to the mixer. Total input power in dBm?", "dbm_power_sum", R"({"levels":[5,8]})", "total_dBm"},
        {"What's the output power in watts of a 27 dBm source?", "dbm_to_watts", R"({"dBm":27})", "P"},
        // A delay is one lag, not the list of lags.
        {"Find the delay between x = [1, 3, 0, 0] and y = [0, 1, 3, 0] by cross-correlation.", "cross_correlation", R"({"x":[1,3,0,0],"y":[0,1,3,0]})", "peak_lag"},
        // Shortenings and trade words.
        {"imag part of bin 2 of the DFT of [0, 1, 0, -1]?", "dft_bin", R"({"x":[0,1,0,-1],"k":2})", "im"},
        {"What are the taps of an 8-point Hann window?", "window_coefficients", R"({"window":"hann","N":8})", "w"},
        {"Amplitude envelope of [0, 3, 0, -3, 0, 3, 0, -3]?", "analytic_envelope", R"({"x":[0,3,0,-3,0,3,0,-3]})", "envelope"},
        {"A 4096-point FFT at 48 kHz: how fine is the frequency grid?", "frequency_resolution", R"({"fs":"48 kHz","N":4096})", "df"},
        // The verb after the asked noun asks nothing.
        {"2nd-order Butterworth lowpass at 300 Hz, fs = 4 kHz: which feedback coefficients go into the recursion?", "butterworth_design", R"({"N":2,"fc":"300 Hz","fs":"4 kHz","btype":"lowpass"})", "a"},
        // The dB between two levels, of the one range in dB.
        {"A 16-bit ADC: how many dB between the largest and smallest signal it can resolve?", "quantization_snr", R"({"bits":16})", "dynamic_range_db"},
        // How large a thing gets is its largest value, not where it peaks.
        {"How strong does the correlation of x = [1, 3, 1] against y = [1, 1] get at its best?", "cross_correlation", R"({"x":[1,3,1],"y":[1,1]})", "peak_value"},
        {"How big does the correlation of x = [2, 0, 1] with y = [1, 2] get?", "cross_correlation", R"({"x":[2,0,1],"y":[1,2]})", "peak_value"},
        // The maximum time between samples is the longest sampling interval.
        {"Content up to 8 kHz: what is the maximum time between samples?", "nyquist_rate", R"({"fmax":"8 kHz"})", "Ts_max"},
        // A kind beside the noun picks the output of that kind: a time delay is in seconds.
        {"FIR taps [0.25, 0.5, 0.25] at fs = 8 kHz: how much time delay at 500 Hz?", "group_delay", R"({"b":[0.25,0.5,0.25],"f":"500 Hz","fs":"8 kHz"})", "seconds"},
        {"Content up to 3 kHz: what is the longest allowed spacing between samples?", "nyquist_rate", R"({"fmax":"3 kHz"})", "Ts_max"},
        // A sampler's longest period is its sampling interval: the Nyquist rate's, not the period of the
        // highest frequency.
        {"Band-limited to 40 kHz: what is the longest sample period we may use?", "nyquist_rate", R"({"fmax":"40 kHz"})", "Ts_max"},
        {"Content reaches 20 kHz. Longest sample period allowed?", "nyquist_rate", R"({"fmax":"20 kHz"})", "Ts_max"},
        // A last question of the unit alone; the power lost to a mismatch is its loss.
        {"The driver stage has a voltage gain of 20. In dB?", "amplitude_ratio_to_db", R"({"ratio":20})", "dB"},
        // A multiplication sign glued to a gain's number makes it the ratio.
        {"The line amp's voltage gain is 40x. How many dB?", "amplitude_ratio_to_db", R"({"ratio":40})", "dB"},
        {"power gain 80x: in dB?", "power_ratio_to_db", R"({"ratio":80})", "dB"},
        {"VSWR 3: how much power do we lose to the mismatch, in dB?", "reflection_from_vswr", R"({"vswr":3})", "mismatch_loss_db"},
        {"a1 = -1.2, a2 = 0.5: how far from the origin is the pole?", "second_order_poles", R"({"a1":-1.2,"a2":0.5})", "radius"},
        {"Envelope max 5 V, min 1 V: modulation depth?", "am_modulation_index", R"({"Vmax":"5 V","Vmin":"1 V"})", "m"},
        // What comes out, counted in samples, is the response.
        {"The averager has b = [0.5, 0.5], a = [1]. What does its output look like for the first 3 samples after a step input?", "step_response", R"({"b":[0.5,0.5],"a":[1],"n":3})", "s"},
        {"What comes out of b = [1, 1], a = [1, -0.5] for a unit step? 4 samples.", "step_response", R"({"b":[1,1],"a":[1,-0.5],"n":4})", "s"},
        {"Forward FFT of [2, 0, 2, 0]?", "dft_spectrum", R"({"x":[2,0,2,0]})", "peak_magnitude"},
        // "what" after a preposition and before a subject is the thing described, not a second question.
        {"Budget said 11 dB; the demodulator measures Eb/N0 = 7 dB. BER of QPSK for what the demodulator measures?", "qpsk_error_rates", R"({"ebn0_db":7})", "ber"},
        // A double hyphen sets the asked part off like a dash.
        {"Link at 5.8 GHz over 12 km -- path loss in dB", "free_space_path_loss", R"({"d":"12 km","f":"5.8 GHz"})", "loss_db"},
        // The reference said before the unit makes the level dBW.
        {"The amplifier delivers 8 W. What is that relative to one watt, in dB?", "watts_to_dbm", R"({"P":"8 W"})", "dBW"},
        {"What is 5 mW relative to one watt, in dB?", "watts_to_dbm", R"({"P":"5 mW"})", "dBW"},
        // How often a bit or a symbol is wrong is its error rate.
        {"16-QAM at Eb/N0 = 12 dB: how often is a symbol in error?", "mqam_symbol_error", R"({"M":"16","ebn0_db":12})", "ser"},
        {"QPSK at Eb/N0 7 dB: how often is a bit flipped?", "qpsk_error_rates", R"({"ebn0_db":7})", "ber"},
    };
    for (const SolvedCase &c : cases)
        expect_solved(c);
    struct Doubted {
        std::string question;
        std::string doubt;
    };
    const Doubted doubted[] = {
        // The question places the stated level at the output: the input is another quantity.
        {"The amplifier output is 20 dBm. What is the input power in watts?", "the asked 'input'"},
        // How often asks for a rate, which a converter's SQNR is not.
        {"A 10-bit ADC: how often is a sample wrong?", "asks how often"},
    };
    for (const Doubted &c : doubted) {
        SCOPED_TRACE(c.question);
        quvo::Json r = reply(c.question);
        EXPECT_NE(text_at(r, "/outcome"), "SOLVED");
        EXPECT_FALSE(r.find("answer"));
        EXPECT_NE(text_at(r, "/message").find(c.doubt), std::string::npos) << text_at(r, "/message");
    }
}

// The answer leads with the output the question asks for, however it is asked; where the words do not
// tell which output or model is meant, no answer is shown.
TEST(PackAsk, TheAnswerShownIsTheOneAsked) {
    const SolvedCase solved[] = {
        // The noun after "as a" names the output by its meaning.
        {"FM with 7.5 kHz peak deviation and a 2.5 kHz tone: how hard is it modulated, as an index?", "fm_spectrum", R"({"df":"7.5 kHz","fm":"2.5 kHz"})", "beta"},
        // The answers offered, a noun after them.
        {"Chebyshev type I, passband edge 6 kHz, stopband edge 1.5 kHz, 0.5 dB ripple, 50 dB down: is that a low-pass or a high-pass filter?", "chebyshev1_order_analog", R"({"fp":"6 kHz","fstop":"1.5 kHz","Rp":0.5,"As":50})", "type"},
        // A level against one watt, the decibels unsaid; a plain ratio of a result given in dB too.
        {"A 30 dBm amplifier output, expressed relative to one watt?", "dbm_to_watts", R"({"dBm":30})", "dBW"},
        {"Shannon: 20 Mbps through 4 MHz, minimum SNR as a plain ratio?", "shannon_min_snr", R"({"C":2e+07,"B":"4 MHz"})", "snr"},
        // "coherent" qualifies the BFSK of its output; without "FSK" it picks nothing.
        {"Coherent receiver, antipodal signalling, Eb/N0 of 6 dB: bit error probability?", "bpsk_ber", R"({"ebn0_db":6})", "ber"},
        {"Right now we run BPSK at 7 dB Eb/N0; with coherent binary FSK instead, what error rate?", "bpsk_ber", R"({"ebn0_db":7})", "ber_bfsk"},
        // A noun or letter naming the one result of its kind ("Z", "resistance") asks for it.
        {"75 ohm line to a 300 ohm load: what Z for the section?", "quarter_wave_transformer", R"({"RL":"300 ohm","Z0":"75 ohm"})", "Zt"},
        {"quarter-wave transformer, 50 ohm line to a 200 ohm load: what Z?", "quarter_wave_transformer", R"({"RL":"200 ohm","Z0":"50 ohm"})", "Zt"},
        // A label stated with its value asks nothing, and a distance is no wavelength.
        {"FSPL: dist 5 km freq 2.4 GHz", "free_space_path_loss", R"({"d":"5 km","f":"2.4 GHz"})", "loss_db"},
        // The noun heads the asked phrase: a modifier naming another result's thing does not pick that result.
        {"match a 200 ohm load to 50 ohm using a quarter-wave section: Z?", "quarter_wave_transformer", R"({"RL":"200 ohm","Z0":"50 ohm"})", "Zt"},
        // A symbol said, a count asked, a plural asked.
        {"What VSWR will a 30 ohm load present on a 50 ohm feeder?", "reflection_coefficient", R"({"RL":"30 ohm","Z0":"50 ohm"})", "vswr"},
        {"How many samples come out when [1, 2] is convolved with [1, 1, 1]?", "linear_convolution", R"({"x":[1,2],"h":[1,1,1]})", "length"},
        {"How big is bin 2 of the DFT of [1, 0, 1, 0]?", "dft_bin", R"({"x":[1,0,1,0],"k":2})", "magnitude"},
        {"What quarter-wave line impedance matches 100 ohm to 50 ohm?", "quarter_wave_transformer", R"({"RL":"100 ohm","Z0":"50 ohm"})", "Zt"},
        // Uncorrelated powers add; a cross-correlated sequence is what a correlation reads.
        {"Two uncorrelated tones at 20 dBm and 17 dBm: combined level?", "dbm_power_sum", R"({"levels":[20,17]})", "total_dBm"},
        {"x = [1, 2, 1] cross-correlated with y = [1, 1]: lag of the peak?", "cross_correlation", R"({"x":[1,2,1],"y":[1,1]})", "peak_lag"},
        {"For the periodogram of [1, 0, -1, 0, 1, 0, -1, 0] sampled at 400 Hz, which frequencies are the estimates at?", "periodogram", R"({"x":[1,0,-1,0,1,0,-1,0],"fs":"400 Hz"})", "freqs"},
        // "how much X does Y give" asks for X, not for what gives it.
        {"How much mismatch loss does a VSWR of 1.5 give?", "reflection_from_vswr", R"({"vswr":1.5})", "mismatch_loss_db"},
        // A time asked picks the result in time.
        {"How much time does a 2048-point FFT at 48 kHz cover?", "frequency_resolution", R"({"fs":"48 kHz","N":2048})", "duration"},
        // The colon of a ratio ends no clause.
        {"How much return loss does a 2:1 VSWR give?", "reflection_from_vswr", R"({"vswr":2.0})", "return_loss_db"},
        {"How many samples does the convolution of [1, 2] and [1, 1, 1] give?", "linear_convolution", R"({"x":[1,2],"h":[1,1,1]})", "length"},
        // A model word read across a bracketed aside; wrapping around is the circular model.
        {"Periodic (cyclic) convolution of [1, 2, 3, 4] with [1, 0, 0, 1]?", "circular_convolution", R"({"x":[1,2,3,4],"h":[1,0,0,1]})", "y"},
        {"Wrap-around convolution of [1, 2, 3] and [0, 1, 0]?", "circular_convolution", R"({"x":[1,2,3],"h":[0,1,0]})", "y"},
        // An output named by the indexed symbol itself is no element of a list.
        {"Bilinear first-order low-pass, fc 1 kHz, fs 10 kHz: b0?", "bilinear_rc_lowpass", R"({"fc":"1 kHz","fs":"10 kHz"})", "b0"},
        // A result of the transform, the transform named.
        {"Spectrum of [1, 2, 1, 0]: largest magnitude?", "dft_spectrum", R"({"x":[1,2,1,0]})", "peak_magnitude"},
        {"Maximum magnitude of the FFT of x = [0, 1, 0, -1]?", "dft_spectrum", R"({"x":[0,1,0,-1]})", "peak_magnitude"},
        // A filter's response at 0 Hz needs no rate: it is the DC gain, in dB when asked so.
        {"What does this IIR give at 0 Hz: numerator [0.1, 0.2, 0.1], denominator [1, -1.2, 0.6]?", "dc_gain",
         R"({"b":[0.1,0.2,0.1],"a":[1,-1.2,0.6]})", "gain"},
        {"What is the response at 0 Hz of the filter with b = [1, 1] and a = [1, -0.5]?", "dc_gain", R"({"b":[1,1],"a":[1,-0.5]})", "gain"},
        {"What is the magnitude in dB at 0 Hz of b = [0.5, 0.5], a = [1, -0.5]?", "dc_gain", R"({"b":[0.5,0.5],"a":[1,-0.5]})", "gain_db"},
        // A written list's largest magnitude, no transform named: the samples' peak absolute value.
        {"For [0.5, -2, 1], what is the biggest magnitude?", "signal_statistics", R"({"x":[0.5,-2,1]})", "peak"},
        {"What's the largest magnitude in [0.3, -1.7, 1.2, 0.9]?", "signal_statistics", R"({"x":[0.3,-1.7,1.2,0.9]})", "peak"},
        // Lists labelled by letters, asked of in the order given.
        {"Sensor A gives [0, 1, 3, 1] and sensor B gives [1, 3, 1, 0]. Lag of A relative to B?", "cross_correlation", R"({"x":[0,1,3,1],"y":[1,3,1,0]})", "peak_lag"},
        // The asked relation ("A lags B", "the reference") places the named lists, whatever order they came in.
        {"Left geophone [0, 1, 3, 1, 0, 0] and right geophone [0, 0, 0, 1, 3, 1]. By how many samples does the right one lag the left?", "cross_correlation", R"({"x":[0,0,0,1,3,1],"y":[0,1,3,1,0,0]})", "peak_lag"},
        {"Mic B recorded [1, 4, 1, 0, 0] and mic A recorded [0, 0, 1, 4, 1]. How many samples does A lag B?", "cross_correlation", R"({"x":[0,0,1,4,1],"y":[1,4,1,0,0]})", "peak_lag"},
        {"Sensor A gives [0, 0, 1, 2, 1] and sensor B gives [1, 2, 1, 0, 0]. Lag of B relative to A?", "cross_correlation", R"({"x":[1,2,1,0,0],"y":[0,0,1,2,1]})", "peak_lag"},
        {"The test mic recorded [2, 1, 0, 0] and the reference mic [0, 0, 2, 1]. By how many samples does the reference lag the test mic?", "cross_correlation", R"({"x":[0,0,2,1],"y":[2,1,0,0]})", "peak_lag"},
        {"Microphone 1 captured [0, 0, 1, 2, 1] and microphone 2 captured [1, 2, 1, 0, 0]. By how many samples does microphone 2 lag microphone 1?", "cross_correlation", R"({"x":[1,2,1,0,0],"y":[0,0,1,2,1]})", "peak_lag"},
        {"Station B logged [1, -1, 0, 0, 0] and station A logged [0, 0, 1, -1, 0]. How many samples does station B lag station A?", "cross_correlation", R"({"x":[1,-1,0,0,0],"y":[0,0,1,-1,0]})", "peak_lag"},
        {"Sensor P gives [0, 1, 3, 1] and sensor Q gives [1, 3, 1, 0]. By how many samples does Q lag P?", "cross_correlation", R"({"x":[1,3,1,0],"y":[0,1,3,1]})", "peak_lag"},
        // "By how many samples does A lag B": the verb after "does" asks the lag too.
        {"Mic A recorded [0, 0, 0, 1, 3, 1, 0] and mic B recorded [1, 3, 1, 0, 0, 0, 0]. Using B as the reference, by how many samples does A lag B?",
         "cross_correlation", R"({"x":[0,0,0,1,3,1,0],"y":[1,3,1,0,0,0,0]})", "peak_lag"},
        // The peak of a result is its largest value, not where it lies.
        {"What's the maximum of the cross-correlation of [2, 1, 0] and [1, 2]?", "cross_correlation", R"({"x":[2,1,0],"y":[1,2]})", "peak_value"},
        {"Peak of the correlation between x = [0, 1, 2] and y = [1, 1]?", "cross_correlation", R"({"x":[0,1,2],"y":[1,1]})", "peak_value"},
        // The count is of a unit; the subject after "is" is what is measured.
        {"Blackman window, 512 points: how many bins from the middle is the first null?", "window_mainlobe_width", R"({"window":"blackman","N":512})", "first_null_bins"},
        // A question that closes on a yes-or-no word of one output.
        {"b = [1], a = [1, -1.1]: does the output run away, is the filter stable?", "poles_zeros", R"({"b":[1],"a":[1,-1.1]})", "stability"},
        // Where the peak is asks for its place.
        {"Where is the peak of the spectrum of [1, -1, 1, -1]?", "dft_spectrum", R"({"x":[1,-1,1,-1]})", "peak_bin"},
    };
    for (const SolvedCase &c : solved)
        expect_solved(c);
    struct Doubted {
        const char *question;
        const char *doubt; // a piece of the message
    };
    const Doubted doubted[] = {
        {"Input impedance of a quarter-wave 50 ohm line whose load is nominally 100 ohms but measures 90 ohms?", "could not be placed"},
        // Coherent signals add in voltage; a circular correlation wraps around.
        {"Two coherent carriers at 3 dBm each are combined. What is the total power?", "names 'coherent'"},
        {"Signals of 10 dBm and 7 dBm added in phase: total power in dBm?", "names 'in phase'"},
        {"Fully correlated 10 dBm and 10 dBm signals combined: total level?", "names 'correlated'"},
        {"Combine 5 dBm and 5 dBm coherently: total power?", "names 'coherently'"},
        {"Cyclic cross-correlation of [1, 0, 2] and [2, 1, 0]: lag of the peak?", "could not be read completely"},
        // The transform given as a run of numbers; a sequence asked that the reading does not give.
        {"Given X[k] = 8, 0, 0, 0, what sequence x[n] gives it?", "gives the transform"},
        {"What's y[n] for the filter b = [1, 1], a = [1, -0.5]?", ""},
        {"How big is the spectrum of a 3 ms rectangular pulse of amplitude 1 at 500 Hz?", "asks how large"},
        // A ratio asked, which a design's coefficients are not.
        {"Butterworth lowpass, 4 poles, 200 Hz corner, fs = 2 kHz: what fraction of the amplitude passes at 500 Hz, as a ratio?",
         "does not name a result"},
        // A complex load is none the quarter-wave section takes, and the section is no input impedance.
        {"What quarter-wave section brings a 20 - j10 ohm load to 50 ohm?", "could not be read completely"},
        // A strength is no bandwidth, and the reference after "relative to" names no result.
        {"FM, 3 kHz deviation, 1 kHz tone: how strong is the first sideband?", "does not name a result"},
        {"FM, 3 kHz deviation, 1 kHz tone: how strong is the first sideband, relative to the unmodulated carrier?", "does not name a result"},
        // A plain ratio asked of a result given only in decibels.
        {"12-bit ADC, full-scale sine: SQNR as a plain ratio?", "asks for a plain ratio"},
        // A count of what the question itself gives.
        {"How many taps does a 31-tap Hamming FIR lowpass at 1 kHz, fs 8 kHz, have?", "asks how many taps"},
        // "in-phase" is not the phase.
        {"What's the in-phase part of bin 1 of the DFT of [1, 2, 3, 4]?", "could not be read completely"},
        // Two schemes named, one result asked.
        {"We have BPSK at 7 dB Eb/N0 today; if we went to binary FSK, what error rate?", "does not say which result"},
        // Two results asked, the first by a word of its own: not answered by the second alone.
        {"What's the total and the sideband power of a 2 kW carrier at m = 0.7?", "could not be read completely"},
        {"Today the modem is BPSK at 9 dB Eb/N0; after moving to coherent FSK, what BER?", "does not say which result"},
        // A meter that responds to the average reads neither the rms nor the peak of the wave.
        {"An average-reading voltmeter calibrated for sine rms shows 5 V on a sine. What is the peak?", "names 'average-reading'"},
        // One element of a list output asked by its index.
        {"2nd-order Butterworth lowpass, fc 1 kHz, fs 8 kHz: what is a1?", "asks for a1 alone"},
        {"Windowed-sinc lowpass, 11 taps, fc 1 kHz, fs 8 kHz, Hamming: value of h5?", "asks for h5 alone"},
        // At 0 Hz a phase or a delay is no DC gain, nor is a magnitude the signed gain when that is negative.
        {"Phase at 0 Hz of the filter b = [1, 1], a = [1, -0.5]?", "needs: fs"},
        {"Magnitude at 0 Hz of the filter b = [-1, -1]?", "needs: fs"},
        {"Group delay at 0 Hz of b = [1, 2, 1]?", "needs: fs"},
        // A list's own largest value is no result of its transform, though the samples are called a sequence.
        {"Find the maximum magnitude of the sequence 4, -6, 2, 1.", "of a transform it does not name"},
        {"Find the peak of the sequence 4, -6, 2, 1.", "of a transform it does not name"},
        // How large the lag gets is no largest correlation.
        {"How large does the lag of the cross-correlation of [1, 0, 2] and [2, 1] get?", "how large something gets"},
        // A sum or mean of results the capability gives none of.
        {"What is the total of the DFT magnitudes of [1, 1, 0, 0]?", "the asked 'total'"},
        {"Find the sum of the poles of b = [1], a = [1, -0.7, 0.1].", "the asked 'sum'"},
        // A mean of another capability's results is not the mean of the samples.
        {"What is the average of the FFT magnitudes of [2, 0, 2, 0]?", "could not be read completely"},
        {"What is the peak of the autocorrelation of [2, 1, 3]?", "which this capability does not give"},
    };
    for (const Doubted &c : doubted) {
        SCOPED_TRACE(c.question);
        quvo::Json r = reply(c.question);
        EXPECT_NE(text_at(r, "/outcome"), "SOLVED");
        EXPECT_FALSE(r.find("answer"));
        EXPECT_NE(text_at(r, "/message").find(c.doubt), std::string::npos) << text_at(r, "/message");
    }
}

// A result other than the primary, asked in an engineer's words or by its indexed symbol ("J2", "J_3"),
// leads the answer; a second symbol in the asked phrase is the noun the first qualifies ("mean power").
TEST(PackAsk, AnAskedResultOtherThanThePrimaryLeads) {
    struct Valued {
        SolvedCase c;
        double value;
    };
    const Valued valued[] = {
        {{"FM deviation 4.5 kHz, tone 1.5 kHz: what is J2?", "fm_spectrum", R"({"df":"4.5 kHz","fm":"1.5 kHz","n":2})", "Jn"}, 0.4860912605858912},
        {{"Deviation 10 kHz, modulating tone 4 kHz. Value of J_3?", "fm_spectrum", R"({"df":"10 kHz","fm":"4 kHz","n":3})", "Jn"}, 0.21660039103911358},
        {{"FM with df = 2 kHz and fm = 1 kHz: what is J1(beta)?", "fm_spectrum", R"({"df":"2 kHz","fm":"1 kHz","n":1})", "Jn"}, 0.5767248077568736},
        {{"FM deviation 4 kHz, tone 2 kHz: J0?", "fm_spectrum", R"({"df":"4 kHz","fm":"2 kHz"})", "carrier"}, 0.22389077914123562},
        {{"What is the mean power of x = [1, -3, 2]?", "signal_statistics", R"({"x":[1,-3,2]})", "power"}, 4.666666666666667},
        {{"Mean power of the sequence [0.5, -1.5]?", "signal_statistics", R"({"x":[0.5,-1.5]})", "power"}, 1.25},
        // A sideband written short (LSB, USB) or in two words is one sideband, not the total.
        {{"AM: Pc = 60 W, m = 0.9. LSB power?", "am_power", R"({"Pc":"60 W","m":0.9})", "Pusb"}, 12.15},
        {{"Power in the LSB for a 2 kW carrier with 30% modulation?", "am_power", R"({"Pc":"2 kW","m":0.3})", "Pusb"}, 45.0},
        {{"With m = 0.5 and a carrier of 40 W, what is the power in the upper side band?", "am_power", R"({"Pc":"40 W","m":0.5})", "Pusb"}, 2.5},
        {{"AM with Pc = 800 W and m = 0.75: power in both side bands?", "am_power", R"({"Pc":"800 W","m":0.75})", "Psb"}, 225.0},
        // The height of a peak is its value, not where it lies.
        {{"Correlate x = [2, 1, 0] with y = [0, 1, 2]: height of the peak?", "cross_correlation", R"({"x":[2,1,0],"y":[0,1,2]})", "peak_value"}, 4.0},
        {{"Cross-correlation of [1, 3, 2] and [2, 1]: peak height?", "cross_correlation", R"({"x":[1,3,2],"y":[2,1]})", "peak_value"}, 8.0},
        // λ written alone asks for the wavelength.
        {{"X-band radar at 9.4 GHz, target closing at 25 m/s: what is λ?", "radar_doppler", R"({"v":"25 m/s","f":"9.4 GHz"})", "wavelength"}, 0.03189281468085106},
        {{"Radar 35 GHz, 40 m/s target: lambda?", "radar_doppler", R"({"v":"40 m/s","f":"35 GHz"})", "wavelength"}, 0.0085654988},
        // The largest period allowed is the longest sampling interval, not the period of the top frequency.
        {{"A signal bandlimited to 3.4 kHz: what's the largest allowed sampling period?", "nyquist_rate", R"({"fmax":"3.4 kHz"})", "Ts_max"}, 0.00014705882352941175},
        // "at most" after the asked period bounds it as "largest" before it does.
        {{"The signal bandwidth is 20 kHz. What sample period at most avoids aliasing?", "nyquist_rate", R"({"fmax":"20 kHz"})", "Ts_max"}, 2.5e-05},
        {{"Sample period at most for a 4 kHz bandwidth signal?", "nyquist_rate", R"({"fmax":"4 kHz"})", "Ts_max"}, 0.000125},
    };
    for (const Valued &v : valued)
        expect_solved_value(v.c, v.value);
    const SolvedCase solved[] = {
        {"AM broadcast: 10 kW carrier, 85% modulation. What's the USB power?", "am_power", R"({"Pc":"10 kW","m":0.85})", "Pusb"},
        {"Total sideband power for Pc = 2 kW and m = 0.3?", "am_power", R"({"Pc":"2 kW","m":0.3})", "Psb"},
        {"Envelope maximum 12 V, minimum 4 V: unmodulated carrier amplitude?", "am_modulation_index", R"({"Vmax":"12 V","Vmin":"4 V"})", "Ac"},
        // The carrier without modulation is the unmodulated carrier: what follows "without" asks for nothing.
        {"AM envelope: 4 V max, 2 V min. Still need: the carrier amplitude without modulation.", "am_modulation_index", R"({"Vmax":"4 V","Vmin":"2 V"})", "Ac"},
        {"Rev C: the transmitter's AM envelope reads 10 V at its crest and 4 V at its trough. What is the carrier amplitude with no modulation?", "am_modulation_index", R"({"Vmax":"10 V","Vmin":"4 V"})", "Ac"},
        {"With 12 kHz peak deviation on a 5 kHz tone, what's left in the carrier, as a Bessel amplitude?", "fm_spectrum", R"({"df":"12 kHz","fm":"5 kHz"})", "carrier"},
        {"Deviation 20 kHz, tone 5 kHz. What fraction of the power lies within the Carson bandwidth?", "fm_spectrum", R"({"df":"20 kHz","fm":"5 kHz"})", "power_in_carson"},
        {"16-bit audio: what's the theoretical dynamic range in dB (20 log 2^N)?", "quantization_snr", R"({"bits":16})", "dynamic_range_db"},
        {"How much power is lost to mismatch (in dB) with a 200 ohm load on a 50 ohm feeder?", "reflection_coefficient", R"({"RL":"200 ohm","Z0":"50 ohm"})", "mismatch_loss_db"},
        {"My antenna shows 1.3:1 SWR. Return loss?", "reflection_from_vswr", R"({"vswr":1.3})", "return_loss_db"},
        {"|Gamma| = 0.33, what is the mismatch loss?", "vswr_from_reflection", R"({"gamma":0.33})", "mismatch_loss_db"},
        {"QPSK bit error rate at Eb/N0 of 9 dB with Gray coding?", "qpsk_error_rates", R"({"ebn0_db":9})", "ber"},
        {"BER of 64-QAM at 18 dB Eb/N0?", "mqam_symbol_error", R"({"M":"64","ebn0_db":18})", "ber_approx"},
        {"What Eb/N0 is needed, at least, for 4 Mb/s in 1 MHz?", "shannon_min_snr", R"({"C":4e+06,"B":"1 MHz"})", "ebn0_min_db"},
        {"Wavelength of a 433 MHz link, path 1 km?", "free_space_path_loss", R"({"d":"1 km","f":"433 MHz"})", "wavelength"},
        {"Velocity factor of coax with polyethylene (er 2.3), D = 4.8 mm, d = 1.4 mm?", "coax_impedance", R"({"D":"4.8 mm","d":"1.4 mm","er":2.3})", "vf"},
        {"Distortion in dB: V = [1, 0.01, 0.005]?", "thd", R"({"V":[1,0.01,0.005]})", "db"},
        {"Imaginary part of X[1] of [1, 0, 0, 1]?", "dft_bin", R"({"x":[1,0,0,1],"k":1})", "im"},
        {"How much delay in seconds does b = [1, 1, 1, 1] give at 100 Hz, fs 1 kHz?", "group_delay", R"({"b":[1,1,1,1],"f":"100 Hz","fs":"1 kHz"})", "seconds"},
        {"What is the DC gain in decibels of b = [0.2], a = [1, -0.8]?", "dc_gain", R"({"b":[0.2],"a":[1,-0.8]})", "gain_db"},
        {"Where are the zeros of b = [1, 0, 1], a = [1, -0.9]?", "poles_zeros", R"({"b":[1,0,1],"a":[1,-0.9]})", "zeros"},
        {"RMS of the 3rd harmonic of a 2 V square wave?", "fourier_series_harmonic", R"({"waveform":"square","A":2,"n":3})", "rms"},
        {"Main-lobe width in Hz of a 128-point Blackman window at 1 kHz sampling?", "window_mainlobe_width", R"({"window":"blackman","N":128,"fs":"1 kHz"})", "width_hz"},
        {"Coherent gain of the 32-point Hamming window?", "window_coefficients", R"({"window":"hamming","N":32})", "coherent_gain"},
        {"Detail coefficients of a 1-level Haar transform of [1, 3, 5, 7]?", "haar_dwt", R"({"x":[1,3,5,7],"levels":1})", "details"},
        {"How many dB down is a 4th-order Butterworth with 2 kHz cutoff at 5 kHz?", "butterworth_magnitude", R"({"N":4,"fc":"2 kHz","f":"5 kHz"})", "attenuation_db"},
        {"Echo power in dBm for Pt = 100 kW, G = 35 dB, f = 3 GHz, sigma = 10 m^2, R = 50 km?", "radar_received_power", R"({"Pt":"100 kW","G_db":35,"f":"3 GHz","sigma":"10 m^2","R":"50 km"})", "Pr_dbm"},
    };
    for (const SolvedCase &c : solved)
        expect_solved(c);
    // An FM carrier's amplitude is the modulated one: "without modulation" is no reading of it.
    expect_no_answer("FM with 5 kHz deviation and a 2 kHz tone: the carrier amplitude without modulation?");
    // What tells the result from the primary beside the asked phrase: the primary's own symbol asked, the
    // unit the result is asked in, a place asked, a line's amount, what an instrument set to a result reads,
    // the adjective a yes-or-no question asks, a bare "what comes out as".
    struct Led {
        const char *question;
        const char *first;
        double value; // 0: not checked
    };
    const Led led[] = {
        {"Vrms for a 170 V peak sine?", "Vrms", 120.20815280171307},
        {"vrms of a 24 V peak sine wave", "Vrms", 16.97056274847714},
        {"An RMS meter tuned to the 5th harmonic of a 4 V peak square wave: what does it show?", "rms", 0.7202530529256849},
        {"My SWR bridge reads 1.8. Switched to return-loss mode, what would it show?", "return_loss_db", 10.881360887005512},
        {"b = [1, 1], a = [1, -1.2]. Is the filter stable?", "stability", 0.0},
        {"Group delay of b = [0.5, 0.5] at 1 kHz with fs = 8 kHz, in seconds?", "seconds", 6.25e-05},
        {"Group delay in seconds of b = [1, 2, 1] at 500 Hz, fs 4 kHz?", "seconds", 0.00025},
        {"How much coax do I cut for a quarter-wave match from 100 ohm to 50 ohm at 50 MHz, velocity factor 0.8?", "length", 1.199169832},
        {"Periodogram of [1, 0, -1, 0] sampled at 8 Hz - where is the peak?", "peak_frequency", 2.0},
        {"Taking the analytic signal of [1, 0, -1, 0], what comes out as its imaginary part?", "hilbert", 0.0},
        // The asked phrase found is what the result is of; the words before it say the result.
        {"Phase of bin 1 in the DFT of [1, 1, 0, 0]?", "phase", -0.7853981633974483},
        {"For x = [2, 0, 0, 1], how much of X[1] is real?", "re", 2.0},
        {"Shannon limit on spectral efficiency for a 2 MHz channel at 10 dB SNR?", "efficiency", 3.4594316186372973},
        // "how much of" asks a share.
        {"With 3 kHz deviation and a 1 kHz tone, how much of the FM power lies inside the Carson bandwidth?", "power_in_carson", 0.9960239852225945},
        // What follows "via" is the means, not the result asked.
        {"Readings 2, 0, -2, 0: the envelope via Hilbert transform?", "envelope", 0.0},
        // A primary declared after other results still comes first.
        {"Turn a first-order RC low-pass with a 1 kHz corner into a digital filter by the bilinear transform at fs = 8 kHz.", "a1", -0.4360603997530677},
    };
    for (const Led &c : led) {
        SCOPED_TRACE(c.question);
        quvo::Json r = reply(c.question);
        ASSERT_EQ(text_at(r, "/outcome"), "SOLVED") << text_at(r, "/message");
        EXPECT_EQ(text_at(r, "/answer/values/0/0"), c.first);
        if (c.value != 0.0) {
            const quvo::Json *v = r.pointer("/answer/values/0/1");
            ASSERT_TRUE(v && v->is_number());
            EXPECT_NEAR(*v->as_double(), c.value, 1e-9 * std::fabs(c.value));
        }
    }
    // Words that fit several results alike: asked back, never the primary shown first.
    // A run of values asked of a capability whose words name no list result: no one value stands for it.
    for (const char *q : {"Where does the peak fall in the FFT of [0, 1, 0, -1]?",
                          "Will the filter b = [1], a = [1, 0.5] be stable?",
                          "x = [1, 0, 2] and y = [1, 1], cross-correlation: what's the peak axis?",
                          "Signal stats of x = [1, -2, 3, -4]: the rms grid?",
                          "64-QAM at Eb/N0 = 14 dB: the error rate curve?",
                          // Values of no response named: the impulse or the step response alike.
                          "Give the first 5 values for the system b = [1], a = [1, -0.5]."}) {
        quvo::Json r = reply(q);
        EXPECT_FALSE(r.find("answer")) << q << ": " << text_at(r, "/message");
    }
    // The index written into the symbol and another stated for the same letter: which is meant is unclear.
    quvo::Json r = reply("FM, df = 3 kHz, fm = 1 kHz, n = 3: what is J2?");
    EXPECT_FALSE(r.find("answer"));
    EXPECT_NE(text_at(r, "/message").find("states another n"), std::string::npos) << text_at(r, "/message");
    // A wavelength asked of a capability that gives none is no other result.
    quvo::Json period = reply("Period of 2.4 GHz: lambda?");
    EXPECT_FALSE(period.find("answer"));
    // Never the period of the band edge itself.
    quvo::Json edge = reply("Bandlimited to 3.4 kHz; what's the largest allowed sample period?");
    EXPECT_FALSE(edge.find("answer") && text_at(edge, "/capability") == "period_from_frequency");
}

// Which of two results leads when the asked words tell them apart: an engineer's short form of a result
// ("BER"), a place asked ("where"), "each" of a result given for every bin, a result's own symbol said where
// the primary's meaning has it only after "of"; the capability's own words ask for its primary.
TEST(PackAsk, TheAskedWordsTellTheResultFromThePrimary) {
    const SolvedCase solved[] = {
        {"Bit error rate estimate for 64-QAM at 16 dB Eb/N0, Gray coded?", "mqam_symbol_error", R"({"M":"64","ebn0_db":16})", "ber_approx"},
        {"BER approximation for 4-QAM at 8 dB Eb/N0?", "mqam_symbol_error", R"({"M":"4","ebn0_db":8})", "ber_approx"},
        {"x = [1, 0, -1, 0, 1, 0, -1, 0], fs = 8 kHz: where does the power spectral density peak?", "periodogram", R"({"x":[1,0,-1,0,1,0,-1,0],"fs":"8 kHz"})", "peak_frequency"},
        {"The PSD values per bin of [1, 2, 1, 0] sampled at 2 kHz?", "periodogram", R"({"x":[1,2,1,0],"fs":"2 kHz"})", "psd"},
        {"How strong is each frequency component of the sequence [2, 0, 1, 3]?", "dft_spectrum", R"({"x":[2,0,1,3]})", "magnitude"},
        {"samples [1, 0, -1, 0], fs = 2 kHz -- where is the periodogram highest?", "periodogram", R"({"x":[1,0,-1,0],"fs":"2 kHz"})", "peak_frequency"},
        {"1 ms rectangular pulse, amplitude 5 at 250 Hz: where does its spectrum go to zero first?", "rect_pulse_spectrum", R"({"A":5,"tau":"1 ms","f":"250 Hz"})", "first_null"},
        // The capability's own words ask for its primary.
        {"16-QAM at 12 dB Eb/N0: error rate?", "mqam_symbol_error", R"({"M":"16","ebn0_db":12})", "ser"},
        {"Spectrum value of a 3 V rectangular pulse 4 ms wide at 50 Hz?", "rect_pulse_spectrum", R"({"A":3,"tau":"4 ms","f":"50 Hz"})", "X"},
        {"Zin for a 75 ohm line 0.3 wavelengths long into a 150 ohm load?", "input_impedance", R"({"RL":"150 ohm","Z0":"75 ohm","length":0.3})", "Rin"},
        // A word of the primary's meaning that no other result has names it, though its other words are unsaid.
        {"Carrier 200 W at 60% modulation: what total comes out?", "am_power", R"({"Pc":"200 W","m":0.6})", "Pt"},
        // A verb of the capability's own asks for its result; a name said as the label of a stated list asks nothing.
        {"Impulse response h = [2, -1]; the input is x = [1, 3]. Convolve.", "linear_convolution", R"({"x":[1,3],"h":[2,-1]})", "y"},
        {"Impulse response h = [0.5, 0.5], signal x = [4, 0, 2]. Convolve them.", "linear_convolution", R"({"x":[4,0,2],"h":[0.5,0.5]})", "y"},
        // What a result is "of" names the thing the capability gives, not that result.
        {"Rectangular pulse spectrum at 40 Hz, amplitude 2, width 5 ms?", "rect_pulse_spectrum", R"({"A":2,"tau":"5 ms","f":"40 Hz"})", "X"},
        {"A 2 V rectangular pulse lasting 0.2 ms: what is its spectrum at 3 kHz?", "rect_pulse_spectrum", R"({"A":2,"tau":"0.2 ms","f":"3 kHz"})", "X"},
        {"Where is the first zero of the spectrum of a 2 ms rectangular pulse of amplitude 1 at 100 Hz?", "rect_pulse_spectrum", R"({"A":1,"tau":"2 ms","f":"100 Hz"})", "first_null"},
    };
    for (const SolvedCase &c : solved)
        expect_solved(c);
}

// Words engineers use for the asked result: shortenings, a polite or inner-verb question, a spelled-out
// name, "how big", a gloss of the result, a bare request for samples; and the words before a value that
// are its label or what the result is of. An answer leads with what they name.
TEST(PackAsk, TheAskedOutputInEngineersWords) {
    const SolvedCase cases[] = {
        // An output that names one case by an optional input's value gives that case when asked for it.
        {"FM with 5 kHz peak deviation and a 2 kHz tone: what fraction of the total power is left in the carrier?", "fm_spectrum", R"({"df":"5 kHz","fm":"2 kHz","n":0})", "pair_power"},
        // A form denied ("not dB") is no word of what is asked; "linear" picks the plain factor.
        {"Cascade NF 3 dB G 12 dB then NF 6 dB G 15 dB: noise factor, linear not dB?", "noise_figure_cascade", R"({"nf_db":[3,6],"gain_db":[12,15]})", "F"},
        // How a result is written picks it: "value of X(f)" is the signed X, not its size; "Im(Zin)" the
        // reactance; "in V rms" the RMS of the harmonic.
        {"Rectangular pulse amplitude 4, width 1 ms, value of X(f) at 300 Hz", "rect_pulse_spectrum", R"({"A":4,"tau":"1 ms","f":"300 Hz"})", "X"},
        {"Decaying exponential A 1, tau 1 ms: phase of X(f) at 100 Hz?", "exponential_pulse_spectrum", R"({"A":1,"tau":"1 ms","f":"100 Hz"})", "phase"},
        {"50 ohm line 0.1 \u03bb load 100 ohm: Im(Zin)?", "input_impedance", R"({"RL":"100 ohm","Z0":"50 ohm","length":0.1})", "Xin"},
        {"square wave 1 V, 3rd harmonic amplitude in V rms?", "fourier_series_harmonic", R"({"waveform":"square","A":1,"n":3})", "rms"},
        {"Load 100 + j100 ohm on a 50 ohm line: arg(\u0393)?", "reflection_coefficient", R"({"RL":"100 ohm","Z0":"50 ohm","XL":"100 ohm"})", "gamma_angle_deg"},
        {"Dish 0.6 m, 12 GHz, 0.65 efficiency: gain in times?", "dish_antenna_gain", R"({"D":"0.6 m","f":"12 GHz","eta":0.65})", "G"},
        {"For 5 Mbit/s through 1 MHz, how many times stronger must the signal be than the noise?", "shannon_min_snr", R"({"C":5e+06,"B":"1 MHz"})", "snr"},
        // A compound typed with spaces reads as with hyphens.
        {"Find the root mean square of the sequence 3, -4, 3, -4.", "signal_statistics", R"({"x":[3,-4,3,-4]})", "rms"},
        {"Broadcast FM, deviation 75 kHz, audio 15 kHz. Carrier power fraction?", "fm_spectrum", R"({"df":"75 kHz","fm":"15 kHz","n":0})", "pair_power"},
        {"FM, df = 3 kHz, fm = 1 kHz: share of the power in the 2nd pair of side frequencies?", "fm_spectrum", R"({"df":"3 kHz","fm":"1 kHz","n":2})", "pair_power"},
        // "second-order" numbers the side frequencies after it, where no input counts orders.
        {"A tone of 4 kHz frequency modulates a carrier with 10 kHz peak deviation. What is the amplitude of the second-order side "
         "frequencies relative to the unmodulated carrier?", "fm_spectrum", R"({"df":"10 kHz","fm":"4 kHz","n":2})", "Jn"},
        {"FM with 3 kHz deviation and a 1 kHz tone: amplitude of the third-order sidebands?", "fm_spectrum", R"({"df":"3 kHz","fm":"1 kHz","n":3})", "Jn"},
        // An ordinal that opens the last part says which harmonic; the words after it ask.
        {"square 3 V, 5th harmonic relative?", "fourier_series_harmonic", R"({"waveform":"square","A":3,"n":5})", "relative"},
        {"triangle wave 4 V peak, 3rd harmonic rms?", "fourier_series_harmonic", R"({"waveform":"triangle","A":4,"n":3})", "rms"},
        // A word both results share ("coefficients") leaves the one the other word names.
        {"notch @60Hz Q=25 fs=1kHz denominator coeffs?", "notch_filter_design", R"({"f0":"60 Hz","Q":25,"fs":"1 kHz"})", "a"},
        // Words ending a terse question right after a value ask, though the capability's name says them.
        {"VSWR 2.5 return loss?", "reflection_from_vswr", R"({"vswr":2.5})", "return_loss_db"},
        {"SWR 1.3 return loss", "reflection_from_vswr", R"({"vswr":1.3})", "return_loss_db"},
        // A short heading before a colon, with no asking words after it, is the question: its words, the
        // unit it is asked in, a result's initials or the noun it ends in name the result shown first.
        {"Noise temperature: LNA NF 1 dB G 20 dB, mixer NF 8 dB G -6 dB", "noise_figure_cascade", R"({"nf_db":[1,8],"gain_db":[20,-6]})", "Te"},
        {"cascade noise factor: LNA NF 1 dB G 20 dB, mixer NF 8 dB G -6 dB, IF amp NF 4 dB G 30 dB", "noise_figure_cascade", R"({"nf_db":[1,8,4],"gain_db":[20,-6,30]})", "F"},
        {"Overall noise factor: amp NF 2 dB gain 12 dB, mixer NF 7 dB gain -5 dB", "noise_figure_cascade", R"({"nf_db":[2,7],"gain_db":[12,-5]})", "F"},
        {"Overall gain: LNA NF 1 dB G 22 dB, filter NF 2 dB G -2 dB, mixer NF 8 dB G -6 dB", "noise_figure_cascade", R"({"nf_db":[1,2,8],"gain_db":[22,-2,-6]})", "gain_db"},
        {"Input reactance: ZL = 30+j40 ohm, Z0 = 75 ohm, length 0.1 lambda", "input_impedance", R"({"RL":"30 ohm","Z0":"75 ohm","length":0.1,"XL":"40 ohm"})", "Xin"},
        {"Average power: x = [3, -3, 3, -3]", "signal_statistics", R"({"x":[3,-3,3,-3]})", "power"},
        {"Received power (W): Pt = 1 W, Gt = Gr = 10 dBi, f = 5.8 GHz, d = 500 m", "friis_received_power", R"({"Pt":"1 W","Gt_db":10,"Gr_db":10,"f":"5.8 GHz","d":"500 m"})", "Pr"},
        {"Gain at DC (dB): b = [0.2, 0.2], a = [1, -0.6]", "dc_gain", R"({"b":[0.2,0.2],"a":[1,-0.6]})", "gain_db"},
        {"RL: SWR 1.8", "reflection_from_vswr", R"({"vswr":1.8})", "return_loss_db"},
        {"Convolution length: x has 8 samples [1,1,1,1,1,1,1,1], h = [1, 2, 1]", "linear_convolution", R"({"x":[1,1,1,1,1,1,1,1],"h":[1,2,1]})", "length"},
        {"Signal energy: samples 1, 2, 2, 1", "signal_statistics", R"({"x":[1,2,2,1]})", "energy"},
        // A heading that names the capability or its topic leaves the primary shown.
        {"Friis noise: LNA NF 1 dB G 20 dB, mixer NF 8 dB G -6 dB", "noise_figure_cascade", R"({"nf_db":[1,8],"gain_db":[20,-6]})", "nf_db"},
        {"Sine wave: 10 V peak", "sine_rms", R"({"Vp":"10 V"})", "Vrms"},
        // An arrow to the closing words asks for them, whatever the heading says.
        {"Analog Butterworth LPF: fp = 1 kHz, fstop = 3 kHz, Rp = 1 dB, As = 40 dB -> order", "butterworth_order_analog",
         R"({"fp":"1 kHz","fstop":"3 kHz","Rp":1,"As":40})", "order"},
        // A one-letter output symbol before a plural noun is the symbol, not an article.
        {"notch 60 Hz Q 30 fs 1 kHz a coefficients", "notch_filter_design", R"({"f0":"60 Hz","Q":30,"fs":"1 kHz"})", "a"},
        {"butterworth lowpass N 2 fc 1 kHz fs 8 kHz a coefficients", "butterworth_design", R"({"N":2,"fc":"1 kHz","fs":"8 kHz","btype":"lowpass"})", "a"},
        // A plural ending the question right after a value is the output whose meaning writes it.
        {"periodogram of [1,0,-1,0] fs=4 Hz frequencies", "periodogram", R"({"x":[1,0,-1,0],"fs":"4 Hz"})", "freqs"},
        // A plain word for what comes out names the one sequence a capability gives.
        {"Circular convolution of x = [1, 2, 3] and h = [0, 1, 1]: what output should I expect?", "circular_convolution", R"({"x":[1,2,3],"h":[0,1,1]})", "y"},
        {"Readings 5, 7, 9, 11 are smoothed by a 2-point moving average. What are the filtered values?", "moving_average", R"({"x":[5,7,9,11],"M":2})", "y"},
        {"Linear convolution of [1, 2] and [3, 4, 5]. What output do we get?", "linear_convolution", R"({"x":[1,2],"h":[3,4,5]})", "y"},
        // A closing ", in volts" gives the answer's unit; the words before it ask, unless they only state a value.
        {"rms of a sine with 12 V peak, in volts", "sine_rms", R"({"Vp":"12 V"})", "Vrms"},
        {"average of a full-wave rectified sine with 12 V peak, in volts", "sine_rms", R"({"Vp":"12 V"})", "Vavg"},
        {"P2/P1 = 0.04, in decibels?", "power_ratio_to_db", R"({"ratio":0.04})", "dB"},
        // Words an input and a result both say ("real parts") ask the result, where the question gives the input.
        {"Inverse DFT of X = 6, -2+2j, -2, -2-2j. Real parts of the time samples?", "inverse_dft", R"({"re_":[6,-2,-2,-2],"im":[0,2,0,-2]})", "real"},
        {"IDFT of X = [4, 0, 0, 0]: real parts of the time samples?", "inverse_dft", R"({"re_":[4,0,0,0]})", "real"},
        // A symbol's capital before a lowercase word: the word names the output ("USB" of Pusb).
        {"What is the USB power of a 250 W carrier modulated at 80%?", "am_power", R"({"Pc":"250 W","m":0.8})", "Pusb"},
        {"am tx carrier 400w m=0.5, usb power?", "am_power", R"({"Pc":"400 W","m":0.5})", "Pusb"},
        {"vswr 1.8 mismatch loss in dB", "reflection_from_vswr", R"({"vswr":1.8})", "mismatch_loss_db"},
        {"2nd order butterworth lowpass fc=1kHz fs=8kHz, btype lowpass. feedback coefficients?", "butterworth_design", R"({"N":2,"fc":"1 kHz","fs":"8 kHz","btype":"lowpass"})", "a"},
        // Shortened words, read before any spelling correction ("freq" is no "free").
        {"What's the alias freq for a 70 kHz tone at 48 kHz sampling?", "alias_frequency", R"({"f":"70 kHz","fs":"48 kHz"})", "f_alias"},
        {"3-pt moving avg of [4, 8, 6, 2]", "moving_average", R"({"x":[4,8,6,2],"M":3})", "y"},
        // Asking politely, and the verb inside "what X does Y give".
        {"Could you tell me the Nyquist rate for a 7 kHz bandwidth signal?", "nyquist_rate", R"({"fmax":"7 kHz"})", "fs_min"},
        {"How much attenuation does a 4th-order analog Butterworth low-pass with 1 kHz cutoff give at 3 kHz?", "butterworth_magnitude", R"({"N":4,"fc":"1 kHz","f":"3 kHz"})", "attenuation_db"},
        // A word past a dash, "then" or an asking word asks for a result; it never says what the value before it
        // is, and the value's own word ("325 V peak") wins. Dashes on both sides set off words about the value.
        {"A sine with 325 V peak \u2014 what's the RMS?", "sine_rms", R"({"Vp":"325 V"})", "Vrms"},
        {"A sine of 5 V peak - peak-to-peak?", "sine_rms", R"({"Vp":"5 V"})", "Vpp"},
        {"A sine with 325 V - what's the RMS?", "sine_rms", R"({"Vp":"325 V"})", "Vrms"},
        {"A sinusoid with 20 V amplitude, then its rms?", "sine_rms", R"({"Vp":"20 V"})", "Vrms"},
        {"A sine of 12 V \u2014 peak-to-peak \u2014 what is its rms?", "sine_rms", R"({"Vp":"6 V"})", "Vrms"},
        {"Sine wave 12 V - peak to peak. RMS?", "sine_rms", R"({"Vp":"6 V"})", "Vrms"},
        // "sum of" a list of levels is their total; "as a plain number" is a response's magnitude; a bound
        // after a result's word ("efficiency limit") is that result's, "limit" alone the capacity.
        {"Sum of [0; 3; -3] dBm in mW", "dbm_power_sum", R"({"levels":[0,3,-3]})", "total_W"},
        {"gain of a 4-pole Butterworth low-pass with a 2 kHz cutoff at 3 kHz, as a plain number?", "butterworth_magnitude", R"({"N":4,"fc":"2 kHz","f":"3 kHz"})", "magnitude"},
        {"Butterworth 2nd order, fc 1 kHz: response at 1.5 kHz as a linear ratio?", "butterworth_magnitude", R"({"N":2,"fc":"1 kHz","f":"1.5 kHz"})", "magnitude"},
        {"What spectral efficiency limit do I get with 20 dB SNR in a 2 MHz channel?", "shannon_capacity", R"({"B":"2 MHz","snr_db":20})", "efficiency"},
        {"What capacity limit do I get with 10 dB SNR and 3 kHz bandwidth?", "shannon_capacity", R"({"B":"3 kHz","snr_db":10})", "C"},
        // "a single sideband" before a clause or phrase about the carrier is one sideband; the value in the
        // "when" clause is the carrier's.
        {"How much power goes into one sideband when a 500 W AM carrier is modulated at 80%?", "am_power", R"({"Pc":"500 W","m":0.8})", "Pusb"},
        {"Power in a single sideband of a 1 kW carrier at 70% modulation?", "am_power", R"({"Pc":"1 kW","m":0.7})", "Pusb"},
        // "of H(z)" names the system whose symbols the line gives; "cyclically" says which convolution.
        {"s[n] for n=0..5 of H(z) with b = [0.2] and a = [1, -0.8]", "step_response", R"({"b":[0.2],"a":[1,-0.8],"n":6})", "s"},
        {"Cyclically convolve x = 1, 0, 1 with h = 1, 2, 3. What is y?", "circular_convolution", R"({"x":[1,0,1],"h":[1,2,3]})", "y"},
        {"Convolve [1,2,0,-1] and [2,1,1,0]. What is y?", "linear_convolution", R"({"x":[1,2,0,-1],"h":[2,1,1,0]})", "y"},
        // "how big is X" asks for X itself.
        {"How big is the VSWR with a 200 ohm load on a 50 ohm line?", "reflection_coefficient", R"({"RL":"200 ohm","Z0":"50 ohm"})", "vswr"},
        {"How large is the reflection coefficient of a 25 ohm load on 50 ohm coax?", "reflection_coefficient", R"({"RL":"25 ohm","Z0":"50 ohm"})", "gamma_mag"},
        // Names spelled out or written as a fraction, and the minimum said otherwise.
        {"What's the required signal-to-noise ratio for 4 Mbit/s in 1 MHz?", "shannon_min_snr", R"({"C":4e+06,"B":"1 MHz"})", "snr_db"},
        {"Homework: 12 kbit/s through a 3 kHz channel. What is the theoretical minimum S/N in dB?", "shannon_min_snr", R"({"C":12000,"B":"3 kHz"})", "snr_db"},
        {"The smallest energy-per-bit to noise-density ratio for 2 Mbit/s in 1 MHz?", "shannon_min_snr", R"({"C":2e+06,"B":"1 MHz"})", "ebn0_min_db"},
        {"What is the smallest Eb/N0 for 2 Mbit/s in 1 MHz?", "shannon_min_snr", R"({"C":2e+06,"B":"1 MHz"})", "ebn0_min_db"},
        {"SNR needed for 20 kbit/s over a 5 kHz line?", "shannon_min_snr", R"({"C":20000,"B":"5 kHz"})", "snr_db"},
        {"A 6 kHz line with a signal-to-noise ratio of 30 dB. What's the Shannon limit?", "shannon_capacity", R"({"B":"6 kHz","snr_db":30})", "C"},
        {"What instantaneous amplitude does the Hilbert transform give for [0, 3, 0, -3]?", "analytic_envelope", R"({"x":[0,3,0,-3]})", "envelope"},
        {"First 4 values of the unit-sample response of b = [1], a = [1, 0.5]?", "impulse_response", R"({"b":[1],"a":[1,0.5],"n":4})", "h"},
        {"The filter b = [1, 1], a = [1] is hit with a Kronecker delta. List the first 3 output samples.", "impulse_response", R"({"b":[1,1],"a":[1],"n":3})", "h"},
        {"y[n] = x[n] + 0.5 y[n-1]: by what factor does it scale a constant input?", "dc_gain", R"({"b":[1],"a":[1,-0.5]})", "gain"},
        // A Fourier transform's spectrum at a frequency, of a signal written as an expression.
        {"Spectrum at 2 kHz of x(t) = 3 e^(-t/0.5ms) u(t)?", "exponential_pulse_spectrum", R"({"A":3,"tau":"0.5 ms","f":"2 kHz"})", "magnitude"},
        {"What's the theoretical SNR of a 10-bit ADC?", "quantization_snr", R"({"bits":10})", "sqnr_db"},
        // The asked "SNR" a sibling's name says is the converter's own ("quantization_snr"), named before.
        {"Our DAQ card has a 14-bit ADC. What's the theoretical SNR?", "quantization_snr", R"({"bits":14})", "sqnr_db"},
        {"A 500 kHz oscillator has what cycle time?", "period_from_frequency", R"({"f":"500 kHz"})", "T"},
        {"A 10 MHz clock: what's one period?", "period_from_frequency", R"({"f":"10 MHz"})", "T"},
        {"A filter has b = [0.2, 0.2] and a = [1, -0.6]. Express its zero-frequency gain in decibels.", "dc_gain", R"({"b":[0.2,0.2],"a":[1,-0.6]})", "gain_db"},
        // Bare "coefficients" of a design whose numerator and denominator are both coefficients: all of them,
        // the numerator first; a symbol or word beside the plural still picks one.
        {"Notch at 1 kHz, fs = 8 kHz, Q = 5: list the coefficients.", "notch_filter_design", R"({"f0":"1 kHz","Q":5,"fs":"8 kHz"})", "b"},
        {"hum filter: biquad notch at 50 Hz, Q 25, fs = 500 Hz. coefficients?", "notch_filter_design", R"({"f0":"50 Hz","Q":25,"fs":"500 Hz"})", "b"},
        {"Notch filter at 400 Hz, Q 12, fs 4 kHz: what are the a coeffs?", "notch_filter_design", R"({"f0":"400 Hz","Q":12,"fs":"4 kHz"})", "a"},
        {"Design a notch: 50 Hz, Q 30, sampled at 1 kHz. Denominator coefficients?", "notch_filter_design", R"({"f0":"50 Hz","Q":30,"fs":"1 kHz"})", "a"},
        // The sequence the results are the parts of, written with its index, is asked whole.
        {"An inverse DFT: real parts [4, 0, 0, 0], imaginary parts [0, 0, 0, 0]. Recover x[n].", "inverse_dft", R"({"re_":[4,0,0,0],"im":[0,0,0,0]})", "real"},
        // "expressed as", "written in": the participle before the asked form names nothing.
        {"Over a 10 km hop at 5.8 GHz, what is the spreading loss expressed as a linear ratio?", "free_space_path_loss", R"({"d":"10 km","f":"5.8 GHz"})", "loss"},
        {"Path loss over 1 km at 900 MHz written in dB?", "free_space_path_loss", R"({"d":"1 km","f":"900 MHz"})", "loss_db"},
        {"A 3 dB gain: what is the power ratio expressed as a number?", "db_to_power_ratio", R"({"dB":3})", "ratio"},
        // A short last question asks, whatever the sentences before it say.
        {"Sampling at 16 kHz, I want a 2nd-order Butterworth low-pass with its corner at 2 kHz. Denominator?", "butterworth_design", R"({"N":2,"fc":"2 kHz","fs":"16 kHz","btype":"lowpass"})", "a"},
        // The gloss of a result names it; so do the words of the one answer a yes/no question offers.
        {"A 44.1 kHz recorder does 4096-point FFTs. What is the spacing between spectral lines?", "frequency_resolution", R"({"fs":"44.1 kHz","N":4096})", "df"},
        {"Is 1/(1 - 1.6z^-1 + 0.8z^-2) a stable system?", "second_order_poles", R"({"a1":-1.6,"a2":0.8})", "stability"},
        {"For a 2 ms rectangular pulse of amplitude 1, looking at its spectrum around 200 Hz, where is the first null?", "rect_pulse_spectrum", R"({"A":1,"tau":"2 ms","f":"200 Hz"})", "first_null"},
        // Samples asked of the one sequence a capability gives, and "full" of a whole sequence.
        {"I feed a unit impulse into y[n] = x[n] - 0.25 y[n-1]. What are the first 4 outputs?", "impulse_response", R"({"b":[1],"a":[1,0.25],"n":4})", "h"},
        {"y[n] = 0.5x[n] + 0.5y[n-1], unit step in: give 5 samples.", "step_response", R"({"b":[0.5],"a":[1,-0.5],"n":5})", "s"},
        {"h = [2, 1] applied to x = [1, 1, 1] - full convolution output?", "linear_convolution", R"({"x":[1,1,1],"h":[2,1]})", "y"},
        {"x = [1, 2, 0, 3] and h = [0, 1, 0, 0]: what is their 4-point wrap-around convolution?", "circular_convolution", R"({"x":[1,2,0,3],"h":[0,1,0,0]})", "y"},
        // Words before a value that label it, that it is what the result is of, or that it is as written.
        {"reflection |gamma| 0.2 -> vswr?", "vswr_from_reflection", R"({"gamma":0.2})", "vswr"},
        {"Passband edge 4 kHz, stopband edge 1 kHz, 3 dB ripple and 30 dB attenuation for an analog Butterworth: low-pass or high-pass?", "butterworth_order_analog", R"({"fp":"4 kHz","fstop":"1 kHz","Rp":3,"As":30})", "type"},
        {"A wheel spins at an angular frequency of 314 rad/s. What is its period?", "period_from_frequency", R"({"f":"49.9746521308551 Hz"})", "T"},
        {"quarter wave transformer between a 50R line and a 200R load?", "quarter_wave_transformer", R"({"RL":"200 ohm","Z0":"50 ohm"})", "Zt"},
        {"A 200 ohm load is matched to 50 ohm line with a quarter-wavelength section. What characteristic impedance does the section need?", "quarter_wave_transformer", R"({"RL":"200 ohm","Z0":"50 ohm"})", "Zt"},
        {"IIR b = [1], a = [1, -0.6]: what's its gain for a constant input?", "dc_gain", R"({"b":[1],"a":[1,-0.6]})", "gain"},
        // A word after a number that is no unit ends the value: no conversion "in power".
        {"How many dB is a factor-of-8 increase in power?", "power_ratio_to_db", R"({"ratio":8})", "dB"},
        {"What is a power ratio of 200 expressed in dB?", "power_ratio_to_db", R"({"ratio":200})", "dB"},
        // "how many" of what a count output counts, a result asked "as an index", a level against a reference.
        {"If [1, 2, 3] is convolved with [1, 1], how many samples does the output have?", "linear_convolution", R"({"x":[1,2,3],"h":[1,1]})", "length"},
        {"Carrier envelope peaks at 8 V and dips to 2 V. How deep is the modulation, as an index?", "am_modulation_index", R"({"Vmax":"8 V","Vmin":"2 V"})", "m"},
        {"My exciter delivers 40 dBm. Express that relative to one watt.", "dbm_to_watts", R"({"dBm":40})", "dBW"},
        {"Express a 250 W amplifier output in decibels relative to one watt.", "watts_to_dbm", R"({"P":"250 W"})", "dBW"},
        // What can be reached at most is the maximum.
        {"How far away can a 500 kW, 5 GHz radar with a 35 dBi dish see a 5 m² target if its minimum detectable signal is 1e-13 W?", "radar_max_range", R"({"Pt":"500 kW","G_db":35,"f":"5 GHz","sigma":"5 m²","Pmin":"1e-13 W"})", "Rmax"},
        {"Passband edge 6 kHz, stopband edge 3 kHz, 1 dB ripple, 30 dB rejection, analog Butterworth: is that a low-pass or a high-pass response?", "butterworth_order_analog", R"({"fp":"6 kHz","fstop":"3 kHz","Rp":1,"As":30})", "type"},
        // Words that only ask what comes out, of a capability named by its own words, ask for its first result.
        {"An ADC samples at 8 kHz and I feed it a 9 kHz sine. What frequency will it show me?", "alias_frequency", R"({"f":"9 kHz","fs":"8 kHz"})", "f_alias"},
        {"3-point running mean of [2, 4, 6, 8, 10], zero history. What do I end up with?", "moving_average", R"({"x":[2,4,6,8,10],"M":3})", "y"},
        {"I have [2, 0, -2, 0, 2, 0, -2, 0] and want the analytic-signal envelope. What do I get?", "analytic_envelope", R"({"x":[2,0,-2,0,2,0,-2,0]})", "envelope"},
        // A wave stated in volts has its harmonics in volts.
        {"A 6 V square wave: what RMS voltage does its 3rd harmonic have?", "fourier_series_harmonic", R"({"waveform":"square","A":6,"n":3})", "rms"},
        {"Triangle wave of 3 V peak: what voltage is the 5th harmonic's amplitude?", "fourier_series_harmonic", R"({"waveform":"triangle","A":3,"n":5})", "amplitude"},
        // Whether it runs away, asked before the values are given.
        {"Will this recursion run away: a = [1, -1.8, 0.95]?", "second_order_poles", R"({"a1":-1.8,"a2":0.95})", "stability"},
        {"Will this feedback blow up on me: a = [1, 0.5, -0.7]?", "second_order_poles", R"({"a1":0.5,"a2":-0.7})", "stability"},
        // A plain power ratio is the linear result.
        {"Signal 2 mW, noise 10 uW: SNR as a plain power ratio, not dB?", "snr_from_powers", R"({"Ps":"2 mW","Pn":"10 uW"})", "snr"},
        {"To carry 20 Mbit/s in 5 MHz, what signal-to-noise power ratio (linear) is needed at least?", "shannon_min_snr", R"({"C":2e+07,"B":"5 MHz"})", "snr"},
        {"x = [1, 2, 1, 0, 1, 2, 1, 0]: biggest spectral magnitude?", "dft_spectrum", R"({"x":[1,2,1,0,1,2,1,0]})", "peak_magnitude"},
        // How a meter responds names what it shows.
        {"10 V peak sine wave, full-wave rectified: what does an average-responding meter see?", "sine_rms", R"({"Vp":"10 V"})", "Vavg"},
        {"A 5 V peak sine: what does an rms-responding meter read?", "sine_rms", R"({"Vp":"5 V"})", "Vrms"},
        {"Budget for a 10 km hop at 5.8 GHz. Enter the free-space path loss in dB.", "free_space_path_loss", R"({"d":"10 km","f":"5.8 GHz"})", "loss_db"},
        // A quantity word after the symbol of what is computed asks for that quantity of it.
        {"Zin reactance? ZL 100-j50 ohm, Z0 50 ohm, length 0.2 wavelengths", "input_impedance", R"({"RL":"100 ohm","Z0":"50 ohm","length":0.2,"XL":"-50 ohm"})", "Xin"},
        {"gamma angle: ZL 75+j25 ohm, Z0 50 ohm", "reflection_coefficient", R"({"RL":"75 ohm","Z0":"50 ohm","XL":"25 ohm"})", "gamma_angle_deg"},
        // A unit right after the asked noun, closing its clause, is the unit the answer is asked in.
        {"radar return dBm: Pt 5kW G 28dB f 10GHz RCS 0.5m2 R 8km", "radar_received_power", R"({"Pt":"5 kW","G_db":28,"f":"10 GHz","sigma":"0.5 m^2","R":"8 km"})", "Pr_dbm"},
        {"received power watts: Pt 1W, Gt 6dB, Gr 6dB, f 900MHz, d 2km", "friis_received_power", R"({"Pt":"1 W","Gt_db":6,"Gr_db":6,"f":"900 MHz","d":"2 km"})", "Pr"},
        // The size of what a result is of with its sign set aside, or the value so, is the result between bars;
        // a pulse's spectral density is its transform.
        {"A 4 V rectangular pulse lasts 250 µs. How large is its spectrum at 6 kHz, sign aside?", "rect_pulse_spectrum", R"({"A":4,"tau":"250 µs","f":"6 kHz"})", "magnitude"},
        {"Ignoring sign, what is the Fourier transform of a 5 µs rectangular pulse of 1 V at 30 kHz?", "rect_pulse_spectrum", R"({"A":1,"tau":"5 µs","f":"30 kHz"})", "magnitude"},
        {"A 1 V, 1 ms rectangular pulse: what is its spectral density at 250 Hz?", "rect_pulse_spectrum", R"({"A":1,"tau":"1 ms","f":"250 Hz"})", "X"},
        // The carrier without its modulation, a system's noise temperature, what is left of the carrier's
        // amplitude, a wavelet's differences.
        {"AM envelope max 9 V, min 3 V; what would the carrier amplitude be without the modulation?", "am_modulation_index", R"({"Vmax":"9 V","Vmin":"3 V"})", "Ac"},
        {"Two stages, noise figures 3 dB and 8 dB, gains 20 dB and 10 dB. What is the system noise temperature referred to the input?", "noise_figure_cascade", R"({"nf_db":[3,8],"gain_db":[20,10]})", "Te"},
        {"Deviation 3 kHz, tone 1.5 kHz: what fraction of the carrier amplitude is left at the carrier frequency?", "fm_spectrum", R"({"df":"3 kHz","fm":"1.5 kHz"})", "carrier"},
        {"One-level Haar transform of [2, 4, 6, 8]: what are the difference (high-pass) outputs?", "haar_dwt", R"({"x":[2,4,6,8],"levels":1})", "details"},
        // Samples counted of the output, and a last sentence asking only what comes out.
        {"Filter b=[0.5], a=[1,-0.5]; feed it a constant 1 from n=0 and give 6 samples of the output sequence.", "step_response", R"({"b":[0.5],"a":[1,-0.5],"n":6})", "s"},
        {"Sensor log temperatures: [10, 12, 11, 13, 15, 14]. I want a 4-point moving average starting from zero history. What do I get?", "moving_average", R"({"x":[10,12,11,13,15,14],"M":4})", "y"},
        // A kind noun one result alone is; a design named by its method; a verb of seeming; an instrument's response.
        {"Logger takes 5000 samples at 1 kHz for the FFT. What acquisition time does that cover?", "frequency_resolution", R"({"fs":"1 kHz","N":5000})", "duration"},
        {"windowed-sinc lowpass, 11 taps, hamming, fc 1 kHz, fs 8 kHz", "fir_window_design", R"({"N":11,"fc":"1 kHz","fs":"8 kHz","window":"hamming"})", "h"},
        {"A 5.2 kHz tone is sampled at 5 kHz; what rate does it appear at in Hz?", "alias_frequency", R"({"f":"5.2 kHz","fs":"5 kHz"})", "f_alias"},
        {"An average-responding meter reads the rectified average. What does it see for a 20 V peak sine?", "sine_rms", R"({"Vp":"20 V"})", "Vavg"},
        {"My DMM is rms-responding. What does it show for a 5 V peak sine?", "sine_rms", R"({"Vp":"5 V"})", "Vrms"},
        // The asking clause is where the order to show is, or where a bare "need" opens a clause, though an earlier
        // sentence or clause names other things; a size dashed to its value before the noun is stated, not asked.
        {"Our front end applies a periodic Hann window of length 16. Can you print the window samples?", "window_coefficients", R"({"window":"hann","N":16,"form":"periodic"})", "w"},
        {"The spectrum analyzer uses a Hamming window with N = 10. Could you list its coefficients?", "window_coefficients", R"({"window":"hamming","N":10})", "w"},
        {"period measured at 5 ms, need omega in rad/s", "frequency_from_period", R"({"T":"5 ms"})", "omega"},
        {"Measured period 10 ms. Need \u03c9 for the model.", "frequency_from_period", R"({"T":"10 ms"})", "omega"},
        {"length-8 Blackman window values please", "window_coefficients", R"({"window":"blackman","N":8})", "w"},
        // Of two schemes, the one said before "instead of" is the one taken.
        {"We might use coherent BFSK instead of BPSK. At Eb/N0 = 8 dB, what BER would coherent BFSK give?", "bpsk_ber", R"({"ebn0_db":8})", "ber_bfsk"},
        {"We might use BPSK instead of coherent BFSK. At Eb/N0 = 8 dB, what BER would BPSK give?", "bpsk_ber", R"({"ebn0_db":8})", "ber"},
        // Idioms of where a thing ends up and of the whole chain ask nothing of their own.
        {"Chain: amp NF 2 dB gain 12 dB, mixer NF 7 dB gain -5 dB. Total gain end to end in dB?", "noise_figure_cascade", R"({"nf_db":[2,7],"gain_db":[12,-5]})", "gain_db"},
        {"500 W carrier at 80% modulation: how much ends up in the sidebands?", "am_power", R"({"Pc":"500 W","m":0.8})", "Psb"},
        // What a result is compared with, or a fraction of, names the result given relative to it.
        {"Sawtooth 4 V peak: how big is the 3rd harmonic compared with the fundamental?", "fourier_series_harmonic", R"({"waveform":"sawtooth","A":4,"n":3})", "relative"},
        {"Square wave, 2 V peak: the 7th harmonic as a fraction of the fundamental?", "fourier_series_harmonic", R"({"waveform":"square","A":2,"n":7})", "relative"},
        // To filter given samples with a system's coefficients asks what comes out.
        {"Filter x = [1, 2, 3, 4] with b = [0.5, 0.5] and a = [1, -0.5].", "iir_filter_output", R"({"b":[0.5,0.5],"a":[1,-0.5],"x":[1,2,3,4]})", "y"},
        // Where a result lies names it: a wavelet's difference or low-pass band, the size of the analytic
        // signal, the pole in the upper half-plane, the in-phase part of a time sequence.
        {"One-level Haar DWT of [5, 3, 7, 1]: what do the difference coefficients come out as?", "haar_dwt", R"({"x":[5,3,7,1],"levels":1})", "details"},
        {"What does a one-level Haar transform leave in the low-pass band for [4, 6, 10, 12]?", "haar_dwt", R"({"x":[4,6,10,12],"levels":1})", "approximation"},
        {"Samples 1, 0, -1, 0: what is the magnitude of the analytic signal?", "analytic_envelope", R"({"x":[1,0,-1,0]})", "envelope"},
        {"a1 = -1 and a2 = 0.5: where does the pole in the upper half of the z-plane sit?", "second_order_poles", R"({"a1":-1,"a2":0.5})", "p1"},
        {"a1 = -1.6, a2 = 0.89: where is the pole in the upper half of the z-plane?", "second_order_poles", R"({"a1":-1.6,"a2":0.89})", "p1"},
        {"What does the Haar transform leave in the high-pass band for [9, 7, 3, 5, 6, 6, 2, 0], two levels?", "haar_dwt", R"({"x":[9,7,3,5,6,6,2,0],"levels":2})", "details"},
        {"Inverse DFT of X = [4, 0, 0, 0]: what ends up in the in-phase part of x[n]?", "inverse_dft", R"({"re_":[4,0,0,0]})", "real"},
    };
    for (const SolvedCase &c : cases)
        expect_solved(c);
    // |X(f)| = A tau / sqrt(1 + (2 pi f tau)^2), worked out with NumPy.
    quvo::Json spectrum = reply("Spectrum at 2 kHz of x(t) = 3 e^(-t/0.5ms) u(t)?");
    const quvo::Json *magnitude = spectrum.pointer("/answer/values/0/1");
    ASSERT_TRUE(magnitude && magnitude->is_number());
    EXPECT_NEAR(magnitude->as_double().value_or(0.0), 0.00023576508821638478, 1e-15);
    struct Case {
        const char *question;
        const char *doubt; // a piece of the message
    };
    const Case doubted[] = {
        // "full" of a spectrum whose asked bins could be several results stays a doubt.
        {"Run a full FFT on [2, 0, 1, 0] - all bins please.", "the asked 'full' is not a word"},
        // The result this reading would give is stated as a value it cannot place.
        {"A 1 MHz channel has an S/N of 25 dB. What minimum S/N does Shannon need for 2 Mbit/s?", "the question states snr_db as 25"},
        {"What time constant does a 4k7 resistor with 100n give?", "the question says no word of this capability"},
        // A word that asks something else than what comes out, or what the reading gives, stays a doubt.
        {"A 6 V square wave: what DC voltage does its 3rd harmonic have?", "the question names 'DC'"},
        {"To carry 20 Mbit/s in 5 MHz, what peak-to-average power ratio (linear) is needed?", "the asked 'peak-to-average' is not a word"},
        {"An ADC samples at 8 kHz and I feed it a 9 kHz sine. How much will it show?", "does not name a result"},
        {"3-point running mean of [2, 4, 6, 8, 10], zero history. What delay do I end up with?", "the question asks for a delay"},
        {"A 5 V peak sine: what does a frequency-responding meter read?", "does not say which result it asks for"},
        {"x = [1, 2, 1, 0, 1, 2, 1, 0]: biggest spectral leakage?", "does not name a result"},
        // A density of power or energy is no transform; a quantity no result is stays asked, and a response
        // word that names no result picks none.
        {"What is the power spectral density of a 1 ms rectangular pulse of amplitude 2 at 100 Hz?", "the asked 'power' is not a word"},
        {"What is the energy spectral density of a 2 V, 1 ms rectangular pulse at 300 Hz?", "the asked 'energy' is not a word"},
        {"AM envelope peaks at 150 mV and dips to 50 mV. What is the sideband amplitude?", "the asked 'sideband' is not a word"},
        {"An average-responding meter reads a 10 V peak sine. What is its crest factor?", "the question asks for the crest"},
        {"A 5 V peak sine: what does a frequency-responding meter show?", "does not say which result it asks for"},
        // A heading whose words several results share names none of them; the primary is not shown for it.
        {"Sideband power: carrier 100 W, modulation index 0.6", "the heading 'Sideband' names a result other than Pt"},
        // ...and a loss the capability does not model stays a doubt whatever quantity is asked of Zin.
        {"Zin reactance: load 30+j40 ohm on 75 ohm lossy line 0.1 lambda, 0.5 dB loss", "could not be read completely"},
        // A place that names no one result, or the size of a result that is no envelope, names none; the
        // reference a side frequency is compared with is not the carrier asked.
        {"Samples 1, 0, -1, 0: what is the magnitude of the Hilbert transform?", "does not name a result"},
        {"a1 = -1, a2 = 0.5: where is the pole in the lower half-plane?", "does not say which result it asks for"},
        {"1 kW carrier, m = 0.8: what ends up in the sidebands?", "does not name a result"},
        {"FM with 3 kHz deviation and a 1 kHz tone: how strong is the 2nd side frequency compared with the unmodulated carrier?", "does not name a result"},
    };
    for (const Case &c : doubted) {
        SCOPED_TRACE(c.question);
        quvo::Json r = reply(c.question);
        EXPECT_FALSE(r.find("answer"));
        EXPECT_NE(text_at(r, "/message").find(c.doubt), std::string::npos) << text_at(r, "/message");
    }
}

// The asked result said in an engineer's own words: how late one sequence comes (the lag), whether a
// response blows up (stability), an order given by the capability's own verb, where given values come from
// (an inverse), a size regardless of sign, a last part after an arrow, and the noun a compound ends in.
TEST(PackAsk, TheAskedResultInAnEngineersOwnWords) {
    const SolvedCase cases[] = {
        {"The reference pulse is [2, 3]; the sensor captured [0, 2, 3, 0]. By how many samples is the capture delayed?", "cross_correlation", R"({"x":[0,2,3,0],"y":[2,3]})", "peak_lag"},
        {"The reference pulse is [1, -1]; the hydrophone recorded [0, 0, 1, -1, 0]. How many samples late is the recording?", "cross_correlation", R"({"x":[0,0,1,-1,0],"y":[1,-1]})", "peak_lag"},
        // "for all lags" still asks for the list of lags' values.
        {"Cross-correlation of x = [1, 2] and y = [1, 1], listed for all lags.", "cross_correlation", R"({"x":[1,2],"y":[1,1]})", "r"},
        // The values or every bin asked lead with the list, not the one index the peak picks...
        {"Cross-correlate x = [1, 2, 3] and y = [0, 1, 0.5] and list the values.", "cross_correlation", R"({"x":[1,2,3],"y":[0,1,0.5]})", "r"},
        {"Cross-correlation of x = [2, 1, 0] and y = [1, 0, 1]. Give me the values.", "cross_correlation", R"({"x":[2,1,0],"y":[1,0,1]})", "r"},
        {"Give every bin of the DFT of x = [1, 0, -1, 0].", "dft_spectrum", R"({"x":[1,0,-1,0]})", "magnitude"},
        {"Compute the FFT of [1, 0, 0, 0] and show every bin.", "dft_spectrum", R"({"x":[1,0,0,0]})", "magnitude"},
        // ...but the peak asked over every bin is still the peak.
        {"FFT of [1, 2, 3, 4]: the largest magnitude over all bins?", "dft_spectrum", R"({"x":[1,2,3,4]})", "peak_magnitude"},
        {"Is 1/(1 - 1.8 z^-1 + 0.95 z^-2) going to blow up?", "second_order_poles", R"({"a1":-1.8,"a2":0.95})", "stability"},
        {"y[n] = x[n] + 1.2 y[n-1]: will it die away after an impulse or blow up?", "poles_zeros", R"({"b":[1],"a":[1,-1.2]})", "stability"},
        // A question of one word is no order.
        {"H(z) = z^2 / (z^2 - 0.5z + 0.3), stable?", "second_order_poles", R"({"a1":-0.5,"a2":0.3})", "stability"},
        {"x = [2, 1, 0] and h = [1, 1]. Convolve them.", "linear_convolution", R"({"x":[2,1,0],"h":[1,1]})", "y"},
        {"Kernel h = [1, -1], data x = [5, 3, 1]. Convolve the two.", "linear_convolution", R"({"x":[5,3,1],"h":[1,-1]})", "y"},
        {"Approximation [6, 2], detail [1, -1] of one Haar level. What signal do they come from?", "haar_idwt", R"({"cA":[6,2],"cD":[1,-1]})", "x"},
        {"A 4 ms wide rectangular pulse of amplitude 3: how big is its spectrum at 300 Hz regardless of sign?", "rect_pulse_spectrum", R"({"A":3,"tau":"4 ms","f":"300 Hz"})", "magnitude"},
        {"20 dB gain -> linear power factor?", "db_to_power_ratio", R"({"dB":20})", "ratio"},
        {"48k sample clock, 50k tone -> apparent freq?", "alias_frequency", R"({"f":"50 kHz","fs":"48000 Hz"})", "f_alias"},
        {"fft of [1, 0, 1, 0, 1, 0, 1, 0] -> largest bin magnitude?", "dft_spectrum", R"({"x":[1,0,1,0,1,0,1,0]})", "peak_magnitude"},
        {"A 50 ohm line 0.2 wavelengths long ends in a 100 ohm load. What is the resistive part of the impedance looking into the line?", "input_impedance", R"({"RL":"100 ohm","Z0":"50 ohm","length":0.2})", "Rin"},
        {"75 ohm cable, 0.15 wavelength long, into a 30 ohm load: reactive part of the impedance looking in?", "input_impedance", R"({"RL":"30 ohm","Z0":"75 ohm","length":0.15})", "Xin"},
        // Radians per second asked are the angular frequency; a value given in rad/s asks for nothing.
        {"A tone has a period of 4 ms. How many radians per second does its phase advance?", "frequency_from_period", R"({"T":"4 ms"})", "omega"},
        {"A 60 Hz mains waveform: how fast does its phase turn, in rad/s?", "period_from_frequency", R"({"f":"60 Hz"})", "omega"},
        {"A rotor spins at an angular frequency of 500 rad/s. What is its period?", "period_from_frequency", R"({"f":"79.5774715459477 Hz"})", "T"},
        // Words in brackets gloss the result asked; a negation or a unit there glosses none.
        {"Filter b = [0.2, 0.2], a = [1, -0.5], fs = 4 kHz. How much does it pass a 200 Hz tone (linear gain)?", "frequency_response", R"({"b":[0.2,0.2],"f":"200 Hz","fs":"4 kHz","a":[1,-0.5]})", "magnitude"},
        {"Free-space path loss as a plain power ratio (not dB) for 2.4 GHz over 500 m?", "free_space_path_loss", R"({"d":"500 m","f":"2.4 GHz"})", "loss"},
        // A unit over itself is a plain ratio.
        {"A 20 dB voltage gain in V/V?", "db_to_amplitude_ratio", R"({"dB":20})", "ratio"},
        // A biquad's coefficients are all of an IIR design's, the numerator first; "feedback" still picks.
        {"Notch at 60 Hz, Q = 30, fs = 1 kHz: the biquad coefficients?", "notch_filter_design", R"({"f0":"60 Hz","Q":30,"fs":"1 kHz"})", "b"},
        {"2nd-order Butterworth low-pass, fc = 1 kHz, fs = 8 kHz: biquad coefficients?", "butterworth_design", R"({"N":2,"fc":"1 kHz","fs":"8 kHz","btype":"lowpass"})", "b"},
        {"Notch at 60 Hz, Q = 30, fs = 1 kHz: the feedback coefficients?", "notch_filter_design", R"({"f0":"60 Hz","Q":30,"fs":"1 kHz"})", "a"},
        // A request for what a design capability makes, in a question that asks nothing else.
        {"Design a notch for 60 Hz hum, Q = 20, fs = 1 kHz.", "notch_filter_design", R"({"f0":"60 Hz","Q":20,"fs":"1 kHz"})", "b"},
        {"We want a 31-tap Hamming FIR low-pass, cutoff 3 kHz, fs 48 kHz.", "fir_window_design", R"({"N":31,"fc":"3 kHz","fs":"48 kHz","window":"hamming"})", "h"},
        {"Need a 3rd-order Butterworth low-pass for crackle removal: corner 2 kHz, sampling 16 kHz.", "butterworth_design", R"({"N":3,"fc":"2 kHz","fs":"16 kHz","btype":"lowpass"})", "b"},
        // ...and a clause that asks for one result still asks for it.
        {"Design a 2nd-order Butterworth high-pass at 100 Hz with fs = 8 kHz. Give the denominator coefficients.", "butterworth_design", R"({"N":2,"fc":"100 Hz","fs":"8 kHz","btype":"highpass"})", "a"},
    };
    for (const SolvedCase &c : cases)
        expect_solved(c);
    // Values worked out with NumPy: the lag of the largest correlation, the orthonormal Haar synthesis, the
    // convolution and the power ratio of 20 dB.
    struct Value {
        const char *question;
        std::vector<double> want;
    };
    const Value values[] = {
        {"The reference pulse is [2, 3]; the sensor captured [0, 2, 3, 0]. By how many samples is the capture delayed?", {1}},
        {"Approximation [6, 2], detail [1, -1] of one Haar level. What signal do they come from?",
         {4.949747468305833, 3.5355339059327373, 0.7071067811865475, 2.1213203435596424}},
        {"Kernel h = [1, -1], data x = [5, 3, 1]. Convolve the two.", {5, -2, -2, -1}},
        {"20 dB gain -> linear power factor?", {100}},
        {"A tone has a period of 4 ms. How many radians per second does its phase advance?", {1570.7963267948965}},
    };
    for (const Value &v : values) {
        SCOPED_TRACE(v.question);
        quvo::Json r = reply(v.question);
        const quvo::Json *got = r.pointer("/answer/values/0/1");
        ASSERT_TRUE(got);
        std::vector<double> numbers;
        if (got->is_array())
            for (const quvo::Json &x : got->as_array())
                numbers.push_back(x.as_double().value_or(NAN));
        else
            numbers.push_back(got->as_double().value_or(NAN));
        ASSERT_EQ(numbers.size(), v.want.size());
        for (std::size_t i = 0; i < numbers.size(); ++i)
            EXPECT_NEAR(numbers[i], v.want[i], 1e-9);
    }
}

// The asked result named by an engineer's words: a scheme said after a change of modem, an output's meaning
// said whole beside labels of the primary's values, a possessor before the asked noun, a question through
// "does" and its subject, a place a power goes into, how far down a response lies, what a figure is
// converted to, an output's symbol with its index.
TEST(PackAsk, TheAskedResultAmongSiblingsSaid) {
    const SolvedCase answered[] = {
        {"Currently BPSK at 9 dB Eb/N0. If we changed to coherent binary FSK, what bit error rate then?", "bpsk_ber", R"({"ebn0_db":9})", "ber_bfsk"},
        {"We swapped the old BPSK demodulator for a coherent FSK one; at Eb/N0 = 6 dB, what is the BER now?", "bpsk_ber", R"({"ebn0_db":6})", "ber_bfsk"},
        {"Equivalent input noise temperature for an LNA with NF 0.8 dB and gain 18 dB followed by a mixer with NF 9 dB and gain -7 dB?", "noise_figure_cascade", R"({"nf_db":[0.8,9],"gain_db":[18,-7]})", "Te"},
        // A possessor says whose result, the noun after it which.
        {"Stage 1 has a power gain of 30 and stage 2 a power gain of 12. What is stage 2's gain in dB?", "power_ratio_to_db", R"({"ratio":12})", "dB"},
        // After "does", its subject is not asked: the word before it is, or the verb's own noun.
        {"A 200 W carrier is AM modulated to 60%. What total does the transmitter put out?", "am_power", R"({"Pc":"200 W","m":0.6})", "Pt"},
        {"How much does the filter b = [0.5, 0.5], a = [1, -0.2] amplify DC?", "dc_gain", R"({"b":[0.5,0.5],"a":[1,-0.2]})", "gain"},
        {"How much does a 2 km link at 900 MHz lose in free space?", "free_space_path_loss", R"({"d":"2 km","f":"900 MHz"})", "loss_db"},
        {"With a reflection coefficient of 0.25, how much of the incident power do we lose to mismatch?", "vswr_from_reflection", R"({"gamma":0.25})", "mismatch_loss_db"},
        // What a power is delivered into is a place, not the unit it is converted to.
        {"The transmitter delivers 40 W into the antenna, dBm?", "watts_to_dbm", R"({"P":"40 W"})", "dBm"},
        // How far down a response lies is its attenuation, not its magnitude.
        {"A 4th-order Butterworth low-pass with a 1 kHz cutoff: how far down is 2.5 kHz?", "butterworth_magnitude", R"({"N":4,"fc":"1 kHz","f":"2.5 kHz"})", "attenuation_db"},
        // What a stated figure is converted to is asked.
        {"Convert the 13 dB figure to a plain power ratio.", "db_to_power_ratio", R"({"dB":13})", "ratio"},
        {"Convert the amplifier's 17 dB gain to a voltage ratio.", "db_to_amplitude_ratio", R"({"dB":17})", "ratio"},
        // An output's own symbol written with its index asks for it; "the system" only says what it is of.
        {"h[n] for n = 0..3 of the system y[n] = x[n] - 0.25 y[n-1]?", "impulse_response", R"({"b":[1],"a":[1,0.25],"n":4})", "h"},
        // A symbol and words beside it that agree; a transform named by its own name; a count a result gives.
        {"What is b0, the gain on the current input sample, for the bilinear RC lowpass with fc = 100 Hz, fs = 1000 Hz?",
         "bilinear_rc_lowpass", R"({"fc":"100 Hz","fs":"1000 Hz"})", "b0"},
        {"What is a1, the feedback coefficient, of the bilinear RC lowpass with fc = 1 kHz, fs = 8 kHz?", "bilinear_rc_lowpass",
         R"({"fc":"1 kHz","fs":"8 kHz"})", "a1"},
        {"What is the sideband power, Psb, for Pc = 100 W and m = 0.5?", "am_power", R"({"Pc":"100 W","m":0.5})", "Psb"},
        {"Find the carrier amplitude, Ac, for Vmax = 10 V and Vmin = 2 V.", "am_modulation_index", R"({"Vmax":"10 V","Vmin":"2 V"})", "Ac"},
        {"What is the Hilbert transform of x = [1, 2, 3, 4]?", "analytic_envelope", R"({"x":[1,2,3,4]})", "hilbert"},
        {"Compute the discrete Fourier transform of x = [1, 0, -1, 0].", "dft_spectrum", R"({"x":[1,0,-1,0]})", "peak_magnitude"},
        {"What are the zeros of b = [1, -1], a = [1, -0.5]?", "poles_zeros", R"({"b":[1,-1],"a":[1,-0.5]})", "zeros"},
        {"What is the pole radius for a1 = -1, a2 = 0.5?", "second_order_poles", R"({"a1":-1,"a2":0.5})", "radius"},
        {"How many output samples does convolving x = [1, 2, 3] with h = [1, 1] give?", "linear_convolution",
         R"({"x":[1,2,3],"h":[1,1]})", "length"},
        // The scheme after "instead of" is the one left, whatever verb brings the other.
        {"At 9 dB Eb/N0, what is the BER if we switched to BPSK instead of coherent BFSK?", "bpsk_ber", R"({"ebn0_db":9})", "ber"},
    };
    const double values[] = {0.0024133104196338647, 0.023007138877866016, 90.56933272294339, 10.79181246047625, 236.0, 1.25, 97.5532333239495, 0.28028723600243544,
                             46.020599913279625, 31.83804595384659, 19.952623149688797, 7.079457843841379, 0.0,
                             0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (std::size_t i = 0; i < std::size(answered); ++i)
        expect_solved_value(answered[i], values[i]);
    EXPECT_EQ(quvo::json_write(*reply("h[n] for n = 0..3 of the system y[n] = x[n] - 0.25 y[n-1]?").pointer("/answer/values/0/1")),
              "[1.0,-0.25,0.0625,-0.015625]");
    struct Case {
        const char *question;
        const char *doubt; // a piece of the message
    };
    const Case doubted[] = {
        // Two schemes compared, neither left: which one is asked, the words do not tell.
        {"At 9 dB Eb/N0 we compared BPSK with coherent BFSK. What is the BER?", "does not say which result"},
    };
    for (const Case &c : doubted) {
        SCOPED_TRACE(c.question);
        quvo::Json r = reply(c.question);
        EXPECT_FALSE(r.find("answer"));
        EXPECT_NE(text_at(r, "/message").find(c.doubt), std::string::npos) << text_at(r, "/message");
    }
}

// An answer shown says what the question says: the direction of a transform, the variant and reference of
// the result, every stated number (in words or with a compound unit) and what a qualifier makes of it.
// What the reading cannot take is doubted; what it can is answered.
TEST(PackAsk, AnswersShownReadEveryWordThatChangesThem) {
    struct Doubted {
        const char *question;
        const char *doubt; // a piece of the message
    };
    const Doubted doubted[] = {
        // The inverse is read only when the question says so; the forward transform is not the answer
        // when the list given is the transform or the time-domain result is asked.
        {"Find the sequence x[n] whose 4-point DFT is [4, 0, 0, 0].", "gives the transform"},
        {"The 8-point FFT output is {8, 0, 0, 0, 0, 0, 0, 0}. What is the time-domain signal?", "Inverse discrete Fourier transform"},
        // Two unlabelled lists on a real and an optional imaginary part.
        {"Multiply the DFTs of [1, 2, 3] and [0, 1, 0] then take the inverse DFT: result?", "which list is which"},
        {"Inverse DFT of [4, 0, 0, 0] and [0, 1, 0, -1]?", "which list is which"},
        // A variant of the result the capability does not give.
        {"Transmission coefficient of a 75 ohm load on a 50 ohm line?", "'Transmission coefficient'"},
        {"What is the gain in dBd of a 1.2 m dish at 12 GHz with 55% efficiency?", "result in dBd"},
        {"Convert 0.5 W to dBmV.", "result in dBmV"},
        {"Free-space path loss at 2.4 GHz over 2 km, in dB per km?", "in dB per unit"},
        // A result's symbol over an input's is a ratio of them, not that result.
        {"B = 1 MHz, SNR = 10 dB: C/B?", "asks for C/B"},
        // A share of a quantity, or a level in dB, that the result is not.
        {"What fraction of power is reflected from a 100 ohm load on a 50 ohm line?", "asks for a fraction of the power"},
        {"Reflection coefficient of a 50 + j50 ohm load on a 75 ohm line in dB?", "result in dB, which gamma_mag is not"},
        {"Peak-to-average power ratio of [1, 0, 0, 0]?", "could not be read completely"},
        // Another capability's own symbol asked.
        {"100 ohm load, 50 ohm line, 0.25 wavelengths: Zt?", "a result of Quarter-wave"},
        // A qualifier after the value's unit.
        {"6 dB of attenuation as a voltage ratio?", "'attenuation' beside 6"},
        // A height is no distance between the two ends.
        {"Free-space path loss at 6 GHz between towers each 40 m tall?", "'tall' beside 40"},
        {"Free-space path loss at 6 GHz over a 40 m high mast?", "'high' beside 40"},
        // A Chebyshev of the second type is no type I.
        {"order of a chebyshev 2 analog filter, fp 5 kHz, fstop 2 kHz, Rp 1 dB, As 45 dB", "could not be placed"},
        // A value named by a result's words ("total power") placed on an input that shares only the noun.
        {"Carrier power of an AM signal with total power 1.5 kW and m = 1?", "describe a result, not Pc"},
        // An input asked for, which the reading would take as given from a value of the result.
        {"What sampling rate makes a 7 kHz tone alias to 1 kHz?", "asks for fs"},
        {"What carrier power gives 1.5 kW total at m = 1?", "asks for Pc"},
        // A window the capability takes none of, or another window than the pack's; the s-plane.
        {"Periodogram of [1, 0, -1, 0] using a Hann window at fs = 4 Hz?", "names 'Hann'"},
        {"Blackman-Harris window, 8 points?", "names 'Blackman-Harris'"},
        {"Poles of b = [1], a = [1, -1.5, 0.7] in the s-plane?", "names 's-plane'"},
        // A frequency named in words; the mean taken away first.
        {"What is the gain of b = [1, 1] at Nyquist?", "frequency 'Nyquist' is not read"},
        {"RMS of [1, -1, 1, -1] after removing the mean?", "names 'removing'"},
        // A resistance is no reactance, and no word of the reactance places it there; the capability's own
        // word negated.
        {"VSWR on a 50 ohm line with a 100 ohm load and a 20 ohm series resistor?", "could not be placed"},
        {"VSWR on a 50 ohm line, load 100 ohm, series resistor 20 ohm?", "could not be placed"},
        {"Symbol error rate of 16-QAM, non-square constellation, at 14 dB?", "names 'non-square'"},
        // Levels in dB written in another unit; an input asked after the values.
        {"Noise figure cascade with noise temperatures 50 K and 300 K and gains 20 dB and 10 dB?", "50 is written in another unit"},
        {"AM signal with 1 kW peak envelope power, m = 1: carrier power?", "asks for Pc"},
        // Mains voltages are rms, whatever the question asks of them.
        {"The mains is 230 V; peak?", "'mains' says the voltage is rms"},
        // Eb/N0 given to a capability that takes an SNR.
        {"Capacity of 1 MHz with Eb/N0 of 10 dB?", "gives 'Eb/N0'"},
        // A count in words that no input takes.
        {"What is the period of a 1 kHz signal after a divide-by-two counter?", "count 'divide-by-two'"},
        {"QPSK BER at Eb/N0 of 6 dB per antenna with two antennas combined?", "count 'two'"},
        {"Three antennas are spaced 1 km apart at 2.4 GHz. Free-space path loss?", "count 'Three'"},
        {"A three-pole filter with a1 = -1.0 and a2 = 0.5: stable?", "count 'three-pole'"},
        {"A two-level Haar transform of [1, 2, 3, 4, 5, 6, 7, 8] after the third level: approximation?", "count 'two-level'"},
        {"Three tones at -20 dBm, -23 dBm, -26 dBm and -20 dBm: total?", "count 'Three'"},
        // A response gives its first samples, not its last.
        {"The last three samples of the impulse response of b = [1], a = [1, -0.5]?", "the last 3 samples"},
        // A path-loss model of its own.
        {"A 2 GHz carrier, 10 km, two ray ground reflection model, path loss?", "which this capability does not cover"},
        // A part of a cycle placed as the period.
        {"Period of 60 Hz, half-period?", "part of a cycle"},
        // A word beside a value that makes it another quantity, where no exact conversion reads it: a level
        // in nepers placed as a ratio, a sine below full scale, zero crossings counted one way only.
        {"Upward zero crossings every 2 ms: frequency?", "zero crossings come twice a cycle"},
        {"An attenuation of 0.8 neper as a voltage ratio in dB?", "in nepers"},
        {"Convert a gain of 2 Np to a voltage ratio.", "in nepers"},
        {"BPSK, signal-to-noise per bit = 8, linear. BER?", "quantity per bit"},
        {"12-bit converter driven by a sine a quarter of full scale: SNR?", "not at full scale"},
        // Sampling I and Q together, and a normalised correlation: models the capabilities do not cover.
        {"Complex (IQ) sampling at 20 MHz of a -13 MHz tone: where does it alias?", "does not cover"},
        {"With I/Q sampling at 8 MHz, where does a 5 MHz tone appear?", "names 'I/Q'"},
        {"A 10-bit ADC with the sine backed off 6 dB from full scale: SQNR?", "not at full scale"},
        {"Correlation coefficient at the best lag between [1, 0, 2] and [2, 0, 1]?", "does not cover"},
        // A scheme named only before the asked sentence, which names another: context, not the one asked of.
        {"Our 64-QAM mode needs 20 dB of Eb/N0, and the QPSK mode gets 8 dB. At 8 dB, what is the symbol error rate of QPSK?", "asked sentence says 'QPSK'"},
        // A value said of what only a result names (the carrier amplitude, the total power) is no input.
        {"An AM envelope swings 2 V peak - modulation index with a 1 V carrier?", "said of the carrier, a result"},
        {"A 3 V carrier is amplitude modulated so that the envelope peaks at 4.5 V: modulation index?", "said of the carrier"},
        {"An AM station radiates 10 kW total at 100% modulation. How much power is in the sidebands?", "said of the total"},
        {"The total power of an AM signal is 1.2 kW with m = 0.6; what is the sideband power?", "describe a result, not Pc"},
        // An instrument that reads what the question gives.
        {"10 V peak sine: what does a peak-hold meter read?", "a peak reading, which is the given Vp"},
        {"What would a peak detector output for a sine with 2.5 V peak?", "a peak reading"},
        {"A 3 V amplitude sine wave: what is its peak value?", "a peak reading, which is the given Vp"},
        // A tone's frequency is no sampling rate.
        {"Samples [1, 2, 3, 4] from a 50 Hz tone: at what frequency is the FFT peak?", "tone's frequency, not the sampling rate"},
        {"Frequency resolution of a 1024-point FFT of a 440 Hz tone?", "tone's frequency"},
        {"The bin 5 frequency of a 256-point DFT of a 2 kHz cosine?", "cosine's frequency"},
        // A quantity of the field that no result is: a margin is no loss, a sensitivity no error rate.
        {"2 km link at 2.4 GHz: what is the fade margin?", "asks for the margin"},
        {"What link margin do Pt 1 W, 10 dBi antennas at both ends, 5.8 GHz and 3 km give?", "asks for the margin"},
        {"Receiver sensitivity for BPSK at an Eb/N0 of 10 dB?", "asks for the sensitivity"},
        {"Crest factor of a 10 V peak sine?", "asks for the crest"},
        {"Noise floor of a 1 MHz channel at 20 dB SNR?", "asks for the floor"},
        {"Beamwidth of a 2 m dish at 10 GHz, 60% efficient?", "asks for the beamwidth"},
        // arithmetic on the result, said after it
        {"The frequency of a signal with 2.5 ms period, doubled?", "asks for 'doubled'"},
        {"Carson bandwidth for 5 kHz deviation and 3 kHz tone, halved.", "asks for 'halved'"},
        // a scale no result is given in
        {"How many dB is a power ratio of 2, expressed in nepers?", "result in 'nepers'"},
        {"Power ratio 2 in bels?", "result in 'bels'"},
        {"Frequency resolution of 1024 points at 48 kHz in cents?", "result in 'cents'"},
        // the result over a unit of a quantity
        {"Shannon capacity for 20 MHz at 15 dB SNR, per MHz of bandwidth?", "asks for 'per MHz'"},
        // an operation on the sequence or the result that the capability does not do
        {"Inverse DFT of [4, 0, 0, 0], scaled by N?", "'scaled' changes what is computed"},
        {"Impulse response of a=[1,-0.5], b=[1] for 5 samples, time-reversed?", "'time-reversed' changes what"},
        {"Moving average of [1, 2, 3, 4, 5] with M = 3, then decimated by 2?", "'decimated' changes what"},
        // a frequency of what the signal passes through, set aside, would change the answer
        {"An ADC running at 1 MHz samples a 600 kHz tone through a mixer at 100 kHz. Alias?", "stated 100 kHz is not used"},
        {"A 600 kHz tone is mixed with a 100 kHz oscillator and sampled at 1 MHz. Alias?", "stated 100 kHz is not used"},
        // one way of an echo's two
        {"Doppler shift at 10 GHz for a target at 30 m/s, on the return trip only?", "asks for 'return trip only'"},
        // a second case asked after the question
        {"What SNR do I need for 10 Mbit/s over 1 MHz bandwidth? And what if the bandwidth doubles?",
         "asks a second case, 'And what if'"},
        // an energy per symbol said of the value away from it
        {"Eb/N0 is 10 dB but that is per symbol for 16-QAM. SER?", "'per symbol' says the energy of a symbol"},
        // a meter's reading is rms unless its words say otherwise
        {"A sine reads 230 V on my multimeter. What is its peak-to-peak value?", "a meter shows 230 V as an rms value"},
        // an angular frequency written in hertz
        {"A tone sits at 1 kHz (angular). Period?", "the word 'angular' beside 1"},
        // "how many dB" asks a level of a result that is a plain ratio
        {"How many dB below the fundamental is the 5th harmonic of a 2 V square wave?", "result in dB, which relative is not"},
        // a plain dB of an attenuator is no level in dBm
        {"a 50 W transmitter feeds a 3 dB attenuator - dBm at the attenuator output?", "3 dB is said of the attenuator"},
        // a margin to keep changes the level used; one already taken off does not (the guard sets hold those)
        {"Capacity of a 1 MHz channel at 20 dB SNR if I keep a 3 dB implementation margin?",
         "the margin of 3 dB is not taken off 20 dB"},
        // a measure no result is given in, asked of the result (said of a stated value it is read, below)
        {"Peak-to-peak value of the 3rd harmonic of a 5 V peak square wave?", "asks for the result 'Peak-to-peak'"},
        // a centred average is no trailing one
        {"The 4-point moving average of 2, 4, 6, 8, 10, with the window centred on each sample?", "names 'window centred'"},
        // the input asked, its phrase ending at the verb
        {"What peak power does a radar need to see a 3 m^2 target at 120 km, 9 GHz, 42 dBi, if the receiver needs 2e-13 W?",
         "asks for Pt, which this reading takes as given"},
        {"How much power must I transmit for -70 dBm at 5 km, 2.4 GHz, 10 dBi each end?", "asks for Pt, which this reading"},
        {"To see a 1 m2 target at 50 km, the receiver needs 1e-13 W. Radar power at 10 GHz, 35 dBi?",
         "1e-13 W is said of the receiving end, which Pt is not"},
        // a value of each of several things is no single input's
        {"AM modulation index if the carrier is 10 V peak and the sidebands each 2 V?", "'sidebands each' gives several"},
        // a part of the signal is no extreme of its envelope ("the carrier envelope peaks at 8 V" is, in the sets)
        {"AM modulation index if the carrier is 10 V peak and the sidebands 2 V?", "2 V is said of the sidebands"},
        // a part of the result, or the result rounded
        {"The DFT of [1, 2, 3, 4]: only the odd bins.", "asks for 'odd bins'"},
        {"Moving average of [1, 2, 3, 4, 5] with M = 2, the last output only?", "asks for 'last output'"},
        {"What is 6 dB as an amplitude ratio, rounded to the nearest integer?", "asks for 'nearest integer'"},
        // a shift in time is no count of a list's entries
        {"FIR output of b = [0.5, 0.5] for x = [1, 1, 1, 1] with a 2-sample delay?", "'2-sample' shifts a sequence in time"},
        {"FIR output of b = [0.5, 0.5] for x = [1, 1, 1, 1] delayed by 2 samples?", "'2 samples' shifts a sequence"},
        // the result reversed or normalised, and formats or scales no result is given in
        {"IIR b = [1], a = [1, -0.5] output for x = [1, 0, 0] in reverse order?", "'reverse' changes what is computed"},
        {"What is the energy of x = [1, -1, 2] normalized by its length?", "'normalized' changes what is computed"},
        {"Shannon capacity of 1 MHz at 10 dB, in bytes per second?", "result in 'bytes'"},
        {"Butterworth 4th-order digital low-pass at 1 kHz, fs 8 kHz, coefficients in Q15?", "result in 'Q15'"},
        {"Group delay of b = [1, 2, 1] at 1 kHz, fs 8 kHz, in degrees?", "result in 'degrees', which samples is not"},
        // the result divided, or shared out among things counted
        {"DFT magnitude of [1, 1, 1, 1] at bin 0, divided by N?", "asks for 'divided by'"},
        {"What is 0 dBm in watts, per channel, for 4 channels sharing it equally?", "asks for 'per channel'"},
        {"Hann window of 5 points, the largest coefficient?", "asks for 'largest coefficient'"},
        // a share of another whole than the result's ("fraction of the total power inside Carson's bandwidth")
        {"What fraction of the Carson bandwidth is the deviation, for 5 kHz deviation and 3 kHz tone?",
         "a fraction of the Carson bandwidth, which power_in_carson is not"},
    };
    for (const Doubted &c : doubted) {
        SCOPED_TRACE(c.question);
        quvo::Json r = reply(c.question);
        EXPECT_NE(text_at(r, "/outcome"), "SOLVED");
        EXPECT_FALSE(r.find("answer"));
        std::string message = text_at(r, "/message");
        EXPECT_NE(message.find(c.doubt), std::string::npos) << message;
    }
    const SolvedCase solved[] = {
        {"Take the inverse FFT of [4, 0, 0, 0].", "inverse_dft", R"({"re_":[4,0,0,0]})", "real"},
        // A spectrum given and time samples asked: the inverse transform, not the forward one.
        {"X[k] = 2, 0, 2, 0 (all real). Which time samples x[n] give this spectrum?", "inverse_dft", R"({"re_":[2,0,2,0]})", "real"},
        {"The spectrum is [4, 4, 0, 0], all real. What time sequence does it come from?", "inverse_dft", R"({"re_":[4,4,0,0]})", "real"},
        {"Reconstruct the samples from approximation [6, 4] and detail [1, 1].", "haar_idwt", R"({"cA":[6,4],"cD":[1,1]})", "x"},
        {"Compute the FFT of [1, 1, 1, 1].", "dft_spectrum", R"({"x":[1,1,1,1]})", "peak_magnitude"},
        // A word beside a value read by its exact conversion: a two-sided width is twice each side, "times
        // lower" the inverse ratio, two zero crossings a cycle, a list in percent the fractions.
        {"A channel spanning +/-2 MHz about its centre with 20 dB SNR: Shannon capacity?", "shannon_capacity", R"({"B":"4 MHz","snr_db":20})", "C"},
        {"To carry 10 Mbit/s in ±1.5 MHz around the carrier, what minimum SNR?", "shannon_min_snr", R"({"C":1e+07,"B":"3 MHz"})", "snr_db"},
        {"Capacity of a channel 200 kHz either side of the carrier at an SNR of 10 dB?", "shannon_capacity", R"({"B":"400 kHz","snr_db":10})", "C"},
        {"Notch at 1 kHz, bandwidth ±125 Hz, fs 8 kHz: denominator coefficients?", "notch_filter_design", R"({"f0":"1 kHz","Q":4,"fs":"8 kHz"})", "a"},
        {"The amplitude is 10 times lower at the output. Express the gain in dB.", "amplitude_ratio_to_db", R"({"ratio":0.1})", "dB"},
        {"The waveform's zero crossings are 250 us apart. Frequency?", "frequency_from_period", R"({"T":"500 us"})", "f"},
        {"The trace crosses zero every 2.5 ms. What is its frequency?", "frequency_from_period", R"({"T":"5 ms"})", "f"},
        {"FIR taps 20%, 60%, 20%; input [5, 10, 5]. Output y?", "fir_filter_output", R"({"b":[0.2,0.6,0.2],"x":[5,10,5]})", "y"},
        // "circ" and "cyclic" are the circular one.
        {"circ convolution of [1, 0, 2] and [3, 1, 1]", "circular_convolution", R"({"x":[1,0,2],"h":[3,1,1]})", "y"},
        // A count in words, one word before its noun; a rate with a prefixed bit/s unit.
        {"Haar DWT of [1, 2, 3, 4, 5, 6, 7, 8], three decomposition levels: approximation coefficients?", "haar_dwt", R"({"x":[1,2,3,4,5,6,7,8],"levels":3})", "approximation"},
        // A count that says again how many values or lists are given.
        {"Total power of three carriers at [-10, -10, -7] dBm?", "dbm_power_sum", R"({"levels":[-10,-10,-7]})", "total_dBm"},
        // Values with a unit each, parted by commas and "and", are one list however the sentence goes on; a
        // count of them tells the sum from converting one.
        {"sum of -10 dBm, -13 dBm and -7 dBm, result in dBm", "dbm_power_sum", R"({"levels":[-10,-13,-7]})", "total_dBm"},
        {"Three uncorrelated carriers hit our amplifier at the same time: 10 dBm, 13 dBm and 7 dBm. I need their combined power in watts. What is it?", "dbm_power_sum", R"({"levels":[10,13,7]})", "total_W"},
        {"Minimum SNR in dB for 3 kbit/s over a 1 kHz channel?", "shannon_min_snr", R"({"C":3000,"B":"1 kHz"})", "snr_db"},
        {"Minimum SNR in dB for 2 Gbit/s over 250 MHz?", "shannon_min_snr", R"({"C":2e+09,"B":"250 MHz"})", "snr_db"},
        {"Through a 6 dB pad, what fraction of the input voltage gets out?", "db_to_amplitude_ratio", R"({"dB":-6})", "ratio"},
        {"Gain in dBi of a 1.2 m dish at 12 GHz with 55% efficiency?", "dish_antenna_gain", R"({"D":"1.2 m","f":"12 GHz","eta":0.55})", "G_dbi"},
        {"What is Zt for matching 100 ohm to 50 ohm with a λ/4 section?", "quarter_wave_transformer", R"({"RL":"100 ohm","Z0":"50 ohm"})", "Zt"},
        // The scheme of the asked sentence, not one named before it as context.
        {"Eb/N0 is 7 dB on the QPSK carrier. At that level, what bit error rate would BPSK give?", "bpsk_ber", R"({"ebn0_db":7})", "ber"},
        {"With BPSK we measured 6 dB Eb/N0. What is the DPSK bit error rate at that Eb/N0?", "noncoherent_ber", R"({"ebn0_db":6})", "ber_dpsk"},
        // A name word said in the engineers' other words tells the capability from its sibling.
        {"Non-recursive filter b = [1, -1] on the samples [3, 5, 4]: y[n]?", "fir_filter_output", R"({"b":[1,-1],"x":[3,5,4]})", "y"},
        {"Recursive filter b = [1], a = [1, -0.5]; input [1, 1, 1, 1]: output?", "iir_filter_output", R"({"b":[1],"a":[1,-0.5],"x":[1,1,1,1]})", "y"},
        {"Maximally flat analog low-pass: 1 dB at 2 kHz, 40 dB at 8 kHz. Order?", "butterworth_order_analog", R"({"fp":"2 kHz","fstop":"8 kHz","Rp":1,"As":40})", "order"},
        {"The electric field strength rose by a factor of 10. How many dB is that?", "amplitude_ratio_to_db", R"({"ratio":10})", "dB"},
        {"The antenna data sheet says the field-strength drops 6 dB at the edge. What ratio is that?", "db_to_amplitude_ratio", R"({"dB":-6})", "ratio"},
        {"An envelope detector receives orthogonal BFSK at 9 dB Eb/N0. Bit error rate?", "noncoherent_ber", R"({"ebn0_db":9})", "ber_ncfsk"},
        {"Unit-sample response of b = [1, 2], a = [1, -0.3], first 5 samples?", "impulse_response", R"({"b":[1,2],"a":[1,-0.3],"n":5})", "h"},
        {"Drive b = [2, 1], a = [1, 0.4] with a Kronecker delta and list 6 output samples.", "impulse_response", R"({"b":[2,1],"a":[1,0.4],"n":6})", "h"},
        // A count of samples written in words.
        {"I need the five first values of the impulse response for b = [1], a = [1, -0.5].", "impulse_response", R"({"b":[1],"a":[1,-0.5],"n":5})", "h"},
        {"List the 6 first samples of the impulse response of b = [1, 1], a = [1, 0.5].", "impulse_response", R"({"b":[1,1],"a":[1,0.5],"n":6})", "h"},
        // A count of taps in words is the number of taps a design takes.
        {"Eleven taps, Hamming window, cutoff 6 kHz at 48 kHz sampling. What are the taps?", "fir_window_design", R"({"N":11,"fc":"6 kHz","fs":"48 kHz","window":"hamming"})", "h"},
        {"A filter with thirty-one taps, Blackman window, cutoff 4 kHz, sampled at 32 kHz: what are the taps?", "fir_window_design", R"({"N":31,"fc":"4 kHz","fs":"32 kHz","window":"blackman"})", "h"},
        {"Feed a unit impulse into b = [1, 0.5], a = [1, -0.25]; give the first five output samples.", "impulse_response", R"({"b":[1,0.5],"a":[1,-0.25],"n":5})", "h"},
        {"Unit step into b = [0.2], a = [1, -0.8]: first seven outputs?", "step_response", R"({"b":[0.2],"a":[1,-0.8],"n":7})", "s"},
        {"Step response of b = [1, -1], a = [1, 0.3], nine samples of it please", "step_response", R"({"b":[1,-1],"a":[1,0.3],"n":9})", "s"},
        {"Kick y[n] = x[n] - 0.5 y[n-1] with a unit impulse; what comes out in the first four samples?", "impulse_response", R"({"b":[1],"a":[1,0.5],"n":4})", "h"},
        // The bin index left open but said to take every value: the whole spectrum, not one bin.
        {"|X[k]| of [2, 0, 1, 3] for all k?", "dft_spectrum", R"({"x":[2,0,1,3]})", "magnitude"},
        {"Magnitude |X[k]| in every bin of [1, 2, 0, 1]?", "dft_spectrum", R"({"x":[1,2,0,1]})", "magnitude"},
        // The input's own noun after a value, a sampling rate said as one, and a margin said as context.
        {"An AM transmitter has a 500 W carrier modulated at m = 0.5: total power?", "am_power", R"({"Pc":"500 W","m":0.5})", "Pt"},
        {"Frequency response of b = [1, 1] for a 250 Hz tone at fs = 1 kHz?", "frequency_response", R"({"b":[1,1],"f":"250 Hz","fs":"1 kHz"})", "magnitude"},
        {"Periodogram of [1, 0, -1, 0] recorded with a 4 Hz sample clock?", "periodogram", R"({"x":[1,0,-1,0],"fs":"4 Hz"})", "peak_frequency"},
        {"What is the peak-to-peak voltage of a 5 V peak sine?", "sine_rms", R"({"Vp":"5 V"})", "Vpp"},
        {"10 V peak sine: rms value?", "sine_rms", R"({"Vp":"10 V"})", "Vrms"},
        {"Planning keeps 3 dB of fade margin; the measured Eb/N0 is 10 dB. BPSK bit error rate?", "bpsk_ber", R"({"ebn0_db":10})", "ber"},
    };
    for (const SolvedCase &c : solved)
        expect_solved(c);
    // The asked result needs an input the question leaves out: asked back with that input, not answered
    // with the other outputs.
    quvo::Json r = reply("How long is a quarter-wave transformer section from 75 ohm to 50 ohm, velocity factor 0.66?");
    EXPECT_EQ(text_at(r, "/outcome"), "NEEDS_INPUT") << text_at(r, "/message");
    EXPECT_EQ(quvo::json_write(*r.find("needs")), R"(["f"])");
    EXPECT_FALSE(r.find("answer"));
}

// An answer shown means what the question says: a word beside or before a value that changes it, a filter
// order or response the capability does not have, a label that belongs to another capability's input, or an
// asked word that only another reading knows leave the reading asked back; an abbreviation or an output's
// own symbol after an arrow, and a count of points, pick the asked result.
TEST(PackAsk, AnswersShownMeanWhatTheQuestionSays) {
    struct Doubted {
        const char *question;
        const char *doubt; // a piece of the message
    };
    const Doubted doubted[] = {
        // The value before the process, or the cause of the result, is an input: the forward result answers
        // another question.
        {"Sampling at 200 Hz, a 30 Hz line appears in the spectrum. What was the original frequency?", "value before the process"},
        {"Sampled at 1 kHz, the tone shows up at 120 Hz. What tone produced it?", "what caused the result"},
        {"What sampling rate would put a 1.1 kHz tone at 100 Hz?", "what caused the result"},
        {"What period gave a frequency of 50 Hz?", "what caused the result"},
        {"Given omega 628 rad/s, what frequency went in?", "the value that went in"},
        {"What input signal frequency gave a 30 Hz alias at fs = 200 Hz?", "what caused the result"},
        // The result's own verb leads to the value: the result is given, the subject asked went in.
        {"Which tone, sampled at 8 kHz, aliases to 1 kHz?", "gives the result"},
        {"What input frequency aliased to 500 Hz when sampled at 2 kHz?", "gives the result"},
        // The lag asked of the inputs' own symbols the other way from the result's sign.
        {"x = [0, 1, 3, 1], y = [1, 3, 1, 0]. How many samples does y lag x?", "the other way from the result's sign"},
        {"x = [0, 1, 3, 1], y = [1, 3, 1, 0]. By how much does x lead y?", "the other way from the result's sign"},
        // Said to be the input, or measured of the original or input thing.
        {"Sampling at 8 kHz, I see a 3 kHz tone. What frequency was the input?", "the value that went in"},
        {"Sampled at 10 kHz, a tone shows at 2 kHz. What was the input frequency?", "value before the process"},
        {"After sampling at 8 kHz I see a 1 kHz tone. What input frequency produced it?", "the value that went in"},
        {"Sampled at 1 kHz, an alias appears at 200 Hz. What was the frequency of the original tone?", "value before the process"},
        {"A 1 kHz tone has a period of 1 ms. What period was the input?", "the value that went in"},
        {"A line reads VSWR 2. What reflection coefficient was the input?", "the input of another process"},
        // The coefficients are another reading's, which is shown, asked back for the sampling rate it leaves over.
        // "which bin" asks an index, whatever verb follows it; a spacing of bins is no index.
        {"With fs 8 kHz and N = 256, which bin sits at 1 kHz?", "Frequency of a DFT bin, but the question could not be read completely (it needs: k)"},
        {"Hamming window, 12 points, sampled at 1 kHz: what are its coefficients?",
         "Coefficients of a window function, but the question could not be read completely (1 stated value(s)"},
        // One order or response only.
        {"Bilinear transform of a third-order RC low-pass, fc 1 kHz, fs 8 kHz: a1?", "asks about an order-3 filter"},
        {"Design a peaking EQ biquad at 3 kHz, Q 2, fs 44.1 kHz.", "names 'peaking'"},
        {"Low-shelving filter at 200 Hz with Q 0.7 at fs 48 kHz: coefficients?", "names 'Low-shelving'"},
        // A power reflection coefficient is the square of the magnitude the input takes; a share lost leaves
        // the rest to go through.
        {"A load reflects with a power reflection coefficient of 0.09. What is the VSWR?", "'power' before 0.09"},
        {"The attenuator loses 60% of the power. What is that in dB?", "'loses' beside 60"},
        // The carrier's power is given, not asked of the result.
        {"Carrier 800 W, modulation index 0.7: how much power sits in the carrier itself?", "asks for Pc"},
        // A path out and back is no one-way link.
        {"Round-trip free-space loss to a target 5 km away at 3 GHz?", "names 'Round-trip'"},
        // A terse symbol that is an input's, or that no result, input or word of the capability is written as,
        // may mean any result: the primary shown would be a guess.
        {"ZL = 75 ohm on a 50 ohm line, RL?", "the asked quantity is the input RL"},
        {"df 5 kHz, fm 1 kHz: mf?", "the asked symbol 'mf' names no result"},
        {"D = 3.5 mm, d = 1 mm, er = 2.25: Vp?", "the asked symbol 'Vp' names no result"},
        // The letter of an input spelled by its name ("η" of eta), and a one-letter input asked back with its value.
        {"D = 1 m, f = 4 GHz, \u03b7 = 0.65 -> \u03b7?", "the asked quantity is the input eta"},
        {"RADAR: Pt = 1 MW, G = 40 dB, f = 10 GHz, \u03c3 = 1 m\u00b2, R = 50 km -> \u03c3?", "the asked quantity is the input sigma"},
        {"D = 2 m, f = 12 GHz, efficiency 0.6 -> D?", "the asked quantity is the input D"},
        {"B = 3 kHz, SNR = 30 dB -> B?", "the asked quantity is the input B"},
        // A list the capability gives as numbered elements (b0, b1) is none of them alone: no answer, whichever
        // design is read.
        {"fc = 1 kHz, fs = 8 kHz -> b?", ""},
        // An ordinal left unplaced numbers what is asked; the sideband number's default would answer another question.
        {"FM, \u0394f = 5 kHz, fm = 1 kHz -> amplitude of the second-order effects?", "'second-order' numbers what is asked"},
        {"FM with 5 kHz deviation, 1 kHz tone: pair power of the third pair?", "'third' numbers what is asked"},
        // One part of a complex result asked, which the result shown is not.
        {"Zin of a 100 ohm load on a 50 ohm line 0.1 wavelengths long: imaginary part?", "asks for the imaginary part"},
        {"Zin for a 100 ohm load, 50 ohm line, 0.1 wavelength: j part?", "asks for the imaginary part"},
        {"Zin? (reactive part) Load 100 ohm, Z0 50 ohm, 0.1 wavelengths.", "asks for the imaginary part"},
        // A total power asked of a capability that adds nothing up: one of the levels, or their ratio, would show.
        {"Signal -70 dBm and noise -95 dBm. Total power?", "asks for a total value"},
        {"Signal power is -60 dBm and noise is -90 dBm. What is the combined power?", "asks for a combined value"},
        // A share of the incident wave is at most 1: a VSWR shown would answer another question.
        {"Load 100 ohm on 50 ohm line: what fraction of the incident voltage is reflected?", "asks for a share of a whole"},
        {"Load 150 ohm, line 50 ohm: how much of the incident voltage comes back?", "asks for a share of a whole"},
        // A result said aside ("aside", "apart from", "not") is not the one asked.
        {"fs = 8 kHz, N = 256: bin spacing (record length aside)?", "sets duration aside"},
        {"fs 48 kHz and 1024 points: record length (bin spacing aside)?", "sets df aside"},
        {"Dish 2 m at 12 GHz, 55 % efficient: gain in dBi, effective aperture aside?", "sets Ae aside"},
        {"12 bit ADC: SQNR (dynamic range aside)?", "sets dynamic_range_db aside"},
        {"12 bit ADC: dynamic range (SQNR aside)?", "sets sqnr_db aside"},
        // A place in frequency is no width and no plain number.
        {"FM with 5 kHz deviation and a 1 kHz tone: at what frequency is the first sideband of the spectrum?",
         "asks at what frequency"},
        {"FM, 10 kHz deviation, 2 kHz tone: at what frequency does the third sideband lie?", "asks at what frequency"},
        {"FM, 3 kHz deviation, 1 kHz modulating tone: where does the second sideband sit in frequency?",
         "asks at what frequency"},
        // A window's weights are its coefficients, not its main-lobe width, though a rate is stated too.
        {"Periodic Hann, length 8, for spectral analysis at 8 kHz: the weights?", "names a result of Coefficients"},
        {"Hann window, 64 points at 48 kHz: the tap weights?", "names a result of Coefficients"},
    };
    for (const Doubted &c : doubted) {
        SCOPED_TRACE(c.question);
        quvo::Json r = reply(c.question);
        EXPECT_NE(text_at(r, "/outcome"), "SOLVED");
        EXPECT_FALSE(r.find("answer"));
        EXPECT_NE(text_at(r, "/message").find(c.doubt), std::string::npos) << text_at(r, "/message");
    }
    const SolvedCase solved[] = {
        // "min" is no minute and "fs" no femtosecond here.
        {"Highest audio component 15 kHz -> min fs?", "nyquist_rate", R"({"fmax":"15 kHz"})", "fs_min"},
        {"Highest audio component 15 kHz -> fs min?", "nyquist_rate", R"({"fmax":"15 kHz"})", "fs_min"},
        {"convolve [1, 1] and [1, 2, 3]: how many points are in the output?", "linear_convolution",
         R"({"x":[1,1],"h":[1,2,3]})", "length"},
        // A part said beside a stated value only describes it; a part the shown result is stays answered.
        {"load is 100 ohm in series with 50 ohm of capacitive reactance, on 50 ohm line 0.1 lambda long. Rin?",
         "input_impedance", R"({"RL":"100 ohm","Z0":"50 ohm","length":0.1,"XL":"-50 ohm"})", "Rin"},
        {"75 ohm line, 0.3 wavelengths long, terminated in 30 ohm. Zin (real part)?", "input_impedance",
         R"({"RL":"30 ohm","Z0":"75 ohm","length":0.3})", "Rin"},
        {"Input impedance, 100 ohm load on 50 ohm line 0.1 lambda long. Reactive part?", "input_impedance",
         R"({"RL":"100 ohm","Z0":"50 ohm","length":0.1})", "Xin"},
        {"DFT of [1, 1, 0, 0] at bin 1: modulus?", "dft_bin", R"({"x":[1,1,0,0],"k":1})", "magnitude"},
        {"Gamma for a 75 ohm load on 50 ohm line: angle?", "reflection_coefficient", R"({"RL":"75 ohm","Z0":"50 ohm"})",
         "gamma_angle_deg"},
        // A total the capability gives in its own words, or of something other than a power.
        {"Carrier 100 W, m = 0.5: total power?", "am_power", R"({"Pc":"100 W","m":0.5})", "Pt"},
        {"A -20 dBm carrier and a -30 dBm interferer: their combined level in dBm?", "dbm_power_sum",
         R"({"levels":[-20,-30]})", "total_dBm"},
        {"Convolve [1, 2, 3] with [1, 1]: total number of output samples?", "linear_convolution",
         R"({"x":[1,2,3],"h":[1,1]})", "length"},
        {"Load 150 ohm on 50 ohm: how much of the incident voltage is reflected, as a magnitude?",
         "reflection_coefficient", R"({"RL":"150 ohm","Z0":"50 ohm"})", "gamma_mag"},
        {"Dish 2 m at 10 GHz, eta 0.6: overall gain in dBi?", "dish_antenna_gain", R"({"D":"2 m","f":"10 GHz","eta":0.6})",
         "G_dbi"},
        // Close to the doubted ones, still answered: a result said aside that is not shown, every bin asked of a
        // list result or an extreme of them, a place in frequency that is one, a share of the total.
        {"fs = 8 kHz, N = 256: record length aside, what is the bin spacing?", "frequency_resolution",
         R"({"fs":"8 kHz","N":256})", "df"},
        {"fs = 8 kHz, N = 256: bin spacing rather than record length?", "frequency_resolution", R"({"fs":"8 kHz","N":256})",
         "df"},
        {"FFT of [1, 0, 1, 0]: magnitude at every bin?", "dft_spectrum", R"({"x":[1,0,1,0]})", "magnitude"},
        // |X[k]| asked of every bin: the magnitude list leads, not the peak.
        {"FFT of [1, 1, 0, 0]: |X[k]| for all bins?", "dft_spectrum", R"({"x":[1,1,0,0]})", "magnitude"},
        {"FFT of [1, 0, 1, 0]: |X[k]| in each bin?", "dft_spectrum", R"({"x":[1,0,1,0]})", "magnitude"},
        {"FFT of [1, 1, 0, 0]: real part of each bin?", "dft_spectrum", R"({"x":[1,1,0,0]})", "real"},
        {"Cross-correlation of [1, 2, 1] and [1, 1]: value at each lag?", "cross_correlation", R"({"x":[1,2,1],"y":[1,1]})",
         "r"},
        {"Samples [1, 0, -1, 0] at 8 kHz: at what frequency is the PSD peak?", "periodogram",
         R"({"x":[1,0,-1,0],"fs":"8 kHz"})", "peak_frequency"},
        {"A 7 kHz tone sampled at 10 kHz: at what frequency does it appear?", "alias_frequency",
         R"({"f":"7 kHz","fs":"10 kHz"})", "f_alias"},
        {"FM, 10 kHz deviation, 2 kHz tone: amplitude of the third sideband?", "fm_spectrum",
         R"({"df":"10 kHz","fm":"2 kHz","n":3})", "Jn"},
        {"AM with 100 W carrier and m = 0.5: what fraction of the total power is in the sidebands?", "am_power",
         R"({"Pc":"100 W","m":0.5})", "efficiency"},
        {"AM, carrier 10 W, m = 0.3: power in both sidebands?", "am_power", R"({"Pc":"10 W","m":0.3})", "Psb"},
        {"At 10 dB Eb/N0: DPSK bit error rate?", "noncoherent_ber", R"({"ebn0_db":10})", "ber_dpsk"},
        {"At 12 dB Eb/N0, DPSK bit error rate (not NCFSK)?", "noncoherent_ber", R"({"ebn0_db":12})", "ber_dpsk"},
        {"BPSK at 9 dB: bit error rate?", "bpsk_ber", R"({"ebn0_db":9})", "ber"},
    };
    for (const SolvedCase &c : solved)
        expect_solved(c);
}

// Stated values go to the input their words name: a level beside a band edge, a band from zero, a value left
// when the others clearly took theirs, one gain for both antennas or each gain by its side, a superlative for
// a maximum or minimum, lists written without brackets or after a name their input indexes. The first row's
// value is checked against SciPy.
TEST(PackAsk, StatedValuesArePlacedOnTheInputTheirWordsName) {
    struct Case {
        SolvedCase solved;
        const char *first_value; // JSON
    };
    const Case cases[] = {
        {{"Analog Butterworth low-pass: passband to 3 kHz (0.5 dB), stopband from 9 kHz (40 dB). Minimum order?",
          "butterworth_order_analog", R"({"fp":"3 kHz","fstop":"9 kHz","Rp":0.5,"As":40})", "order"}, "6"},
        {{"Chebyshev type I analog filter, pass 2 kHz within 0.25 dB, stop 6 kHz with 50 dB: what order?",
          "chebyshev1_order_analog", R"({"fp":"2 kHz","fstop":"6 kHz","Rp":0.25,"As":50})", "order"}, "5"},
        {{"digital Butterworth, fs = 32 kHz, passband 0-5 kHz within 1 dB, stopband from 8 kHz at 45 dB, minimum order?",
          "butterworth_order_digital", R"({"fp":"5 kHz","fstop":"8 kHz","fs":"32 kHz","Rp":1,"As":45})", "order"}, "10"},
        // A symbol said to be a value ("fs is 1 kHz") is placed as with "=".
        {{"Group delay in samples of the FIR [1, 2, 3, 2, 1] at 100 Hz, fs is 1 kHz?", "group_delay",
          R"({"b":[1,2,3,2,1],"f":"100 Hz","fs":"1 kHz"})", "samples"}, "2"},
        {{"coax D is 4.8 mm, d is 1.4 mm, polyethylene er 2.25, velocity factor?", "coax_impedance",
          R"({"D":"4.8 mm","d":"1.4 mm","er":2.25})", "vf"}, "0.6666666666666666"},
        {{"b is [1, 0.5]; a is [1, -0.25, 0.125]; x is [1, 0, 0, 0, 0, 1] -> y = ?", "iir_filter_output",
          R"({"b":[1,0.5],"a":[1,-0.25,0.125],"x":[1,0,0,0,0,1]})", "y"}, "[1.0,0.75,0.0625,-0.078125,-0.02734375,1.0029296875]"},
        // "A to B" with "from" left out: a pair the transformer matches, not the section's own impedance.
        {{"quarter-wave transformer 12.5 ohm to 50 ohm at 2.4 GHz, velocity factor 0.7, physical length?",
          "quarter_wave_transformer", R"({"RL":"12.5 ohm","Z0":"50 ohm","f":"2.4 GHz","vf":0.7})", "length"}, "0.021859866729166667"},
        // The ripple is an attenuation too, but 0.5 dB is clearly the ripple's: 45 dB is the stopband's.
        {{"chebyshev type i analog lowpass, passband to 1 kHz with 0.5 dB ripple, 45 dB attenuation at 2 kHz, min order?",
          "chebyshev1_order_analog", R"({"fp":"1 kHz","fstop":"2 kHz","Rp":0.5,"As":45})", "order"}, "6"},
        // The object of "sample ... at" stands between the verb and the rate it samples at.
        {{"If I sample a 2.7 MHz signal at 1 MHz, what apparent frequency will I see?", "alias_frequency",
          R"({"f":"2.7 MHz","fs":"1 MHz"})", "f_alias"}, "300000.0"},
        {{"We digitize the 5 kHz input at 8 kHz. What frequency shows up?", "alias_frequency",
          R"({"f":"5 kHz","fs":"8 kHz"})", "f_alias"}, "3000.0"},
        {{"Pt 5 W, both antennas 6 dBi, 2.4 GHz, 2 km: received power?", "friis_received_power",
          R"({"Pt":"5 W","Gt_db":6,"Gr_db":6,"f":"2.4 GHz","d":"2 km"})", "Pr_dbm"}, "-57.082907926034935"},
        {{"A 1 W transmitter drives a 15 dBi dish; the receiver 20 km away uses a 6 dBi panel. At 5.8 GHz, what is "
          "the received power?",
          "friis_received_power", R"({"Pt":"1 W","Gt_db":15,"Gr_db":6,"f":"5.8 GHz","d":"20 km"})", "Pr_dbm"},
         "-82.73694300642174"},
        // The side a clause names ("beacon", "heard"); one side named, the other gain is the other end's.
        {{"A 5 W beacon on 144 MHz feeds a 6 dBi yagi; the signal is heard 50 km away on a 2 dBi vertical. Received power?",
          "friis_received_power", R"({"Pt":"5 W","Gt_db":6,"Gr_db":2,"f":"144 MHz","d":"50 km"})", "Pr_dbm"},
         "-64.60473310714856"},
        {{"The transmitter runs 1 W into a 10 dBi panel; the far end has a 3 dBi whip, 5 km away at 2.4 GHz. Received power?",
          "friis_received_power", R"({"Pt":"1 W","Gt_db":10,"Gr_db":3,"f":"2.4 GHz","d":"5 km"})", "Pr_dbm"},
         "-71.03140814283587"},
        {{"The receive antenna is 12 dBi and the transmit antenna is 6 dBi; 2 W at 868 MHz over 3 km. Received power?",
          "friis_received_power", R"({"Pt":"2 W","Gt_db":6,"Gr_db":12,"f":"868 MHz","d":"3 km"})", "Pr_dbm"},
         "-49.75030286316665"},
        {{"An AM envelope is 20 V peak-to-peak at its widest and 8 V peak-to-peak at its narrowest: what modulation index?",
          "am_modulation_index", R"({"Vmax":"10 V","Vmin":"4 V"})", "m"}, "0.42857142857142855"},
        {{"coefficients 0.5, 0.25, 0.25; input 2, 4, 0, 2: FIR output?", "fir_filter_output",
          R"({"b":[0.5,0.25,0.25],"x":[2,4,0,2]})", "y"}, "[1.0, 2.5, 1.5, 2.0]"},
        {{"step response of b = 0.2, 0.2 with a = 1, -0.6 for 4 samples", "step_response",
          R"({"b":[0.2,0.2],"a":[1,-0.6],"n":4})", "s"}, "[0.2, 0.52, 0.712, 0.8272]"},
        {{"inverse DFT of X = [8, 0, 0, 0]", "inverse_dft", R"({"re_":[8,0,0,0]})", "real"}, "[2.0, 2.0, 2.0, 2.0]"},
        // A part of the period, poles for the order, short forms and counts of samples, a rate's unit kept whole.
        {{"The negative half-cycle lasts 4 ms. Frequency?", "frequency_from_period", R"({"T":"8 ms"})", "f"}, "125"},
        {{"A quarter cycle of the sine takes 1 ms. What is its frequency?", "frequency_from_period", R"({"T":"4 ms"})", "f"},
         "250"},
        // Three lists: the one pushed "through" is the input, the others named by their short forms.
        {{"Push [1, 0, 0, 0] through a recursive filter with feedforward [0.3, 0.3] and feedback [1, -0.4]. Output?",
          "iir_filter_output", R"({"b":[0.3,0.3],"a":[1,-0.4],"x":[1,0,0,0]})", "y"}, "[0.3,0.42,0.168,0.0672]"},
        {{"Half a period of the signal lasts 2.5 ms. What is its frequency?", "frequency_from_period", R"({"T":"5 ms"})",
          "f"}, "200.0"},
        {{"What's the magnitude of a 3-pole Butterworth low-pass with a 2 kHz cutoff at 4 kHz?", "butterworth_magnitude",
          R"({"N":3,"fc":"2 kHz","f":"4 kHz"})", "magnitude"}, "0.12403473458920847"},
        {{"A 4 m dish at 6 GHz, eff 55%: gain in dBi?", "dish_antenna_gain", R"({"D":"4 m","f":"6 GHz","eta":0.55})",
          "G_dbi"}, "45.41443512449868"},
        {{"I take 4096 samples at 48 kHz and FFT them. What is the frequency resolution?", "frequency_resolution",
          R"({"fs":"48 kHz","N":4096})", "df"}, "11.71875"},
        // A frequency said of the signal stays its highest one, beside a sample rate or in loose words.
        {{"Nyquist frequency of a 4 kHz signal?", "nyquist_rate", R"({"fmax":"4 kHz"})", "fs_min"}, "8000.0"},
        {{"Nyquist rate for content up to 20 kHz?", "nyquist_rate", R"({"fmax":"20 kHz"})", "fs_min"}, "40000.0"},
        {{"The ADC samples at 10 kHz. A 7 kHz tone comes in. Nyquist rate?", "nyquist_rate", R"({"fmax":"7 kHz"})",
          "fs_min"}, "14000.0"},
        {{"Sampling at 10 kHz, where does a 7 kHz tone alias to?", "alias_frequency", R"({"f":"7 kHz","fs":"10 kHz"})",
          "f_alias"}, "3000.0"},
        // Where a tone aliases, beside a Nyquist frequency said: the alias asked, not the Nyquist rate.
        {{"The ADC samples at 10 kHz so Nyquist is 5 kHz. Where does a 7 kHz tone alias?", "alias_frequency",
          R"({"f":"7 kHz","fs":"10 kHz"})", "f_alias"}, "3000.0"},
        {{"Our ADC runs at 8 kHz. Where does a 5 kHz interfering tone alias?", "alias_frequency",
          R"({"f":"5 kHz","fs":"8 kHz"})", "f_alias"}, "3000.0"},
        {{"A 1024-point FFT at a 48 kHz sample rate: bin spacing?", "frequency_resolution", R"({"fs":"48 kHz","N":1024})",
          "df"}, "46.875"},
        {{"Minimum S/N in dB for 64 kbit/s through a 8 kHz channel?", "shannon_min_snr", R"({"C":64000,"B":"8 kHz"})",
          "snr_db"}, "24.06540180433955"},
        {{"What's the input impedance looking into 1/8 of a wavelength of 75 ohm line terminated with 150 ohm?",
          "input_impedance", R"({"RL":"150 ohm","Z0":"75 ohm","length":0.125})", "Rin"}, "60.0"},
        // An angular frequency for an input in hertz, a unit's power written against it, a pulse's height.
        {{"Analog Butterworth: passband edge 2 krad/s with 1 dB ripple, stopband edge 6 krad/s with 40 dB attenuation. "
          "Minimum order?",
          "butterworth_order_analog", R"({"fp":"318.309886183791 Hz","fstop":"954.929658551372 Hz","Rp":1,"As":40})",
          "order"}, "5"},
        {{"Echo power from a 2 m2 target at 20 km with 50 kW peak, a 30 dBi antenna and 3 GHz?", "radar_received_power",
          R"({"Pt":"50 kW","G_db":30,"f":"3 GHz","sigma":"2 m^2","R":"20 km"})", "Pr"}, "3.1452076382429305e-12"},
        {{"A 2 ms wide pulse 3 V tall: spectrum value X at 100 Hz?", "rect_pulse_spectrum",
          R"({"A":3,"tau":"2 ms","f":"100 Hz"})", "X"}, "0.005612935702731835"},
        // "when", "if" open a clause whose words are the next value's; "sampling frequency" is the sampling
        // rate; "runs at" is the rate a filter runs at; a notch is "centred at" the frequency it removes.
        {{"Magnitude of b = [0.2, 0.2] at 250 Hz when the sampling frequency is 2 kHz?", "frequency_response",
          R"({"b":[0.2,0.2],"f":"250 Hz","fs":"2 kHz"})", "magnitude"}, "0.36955181300451473"},
        {{"Group delay of b = [0.5], a = [1, -0.5] at 50 Hz if it runs at 500 Hz?", "group_delay",
          R"({"b":[0.5],"f":"50 Hz","fs":"500 Hz","a":[1,-0.5]})", "samples"}, "0.35037290602269866"},
        {{"Notch centred at 60 Hz with Q 30 for a sampling frequency of 600 Hz: b coefficients?", "notch_filter_design",
          R"({"f0":"60 Hz","Q":30,"fs":"600 Hz"})", "b"}, "[0.9896361753628921, -1.6012649682336106, 0.9896361753628921]"},
        // A power of ten is one number; the receiver's need is the minimum detectable power.
        {{"Maximum range of a 500 kW, 35 dBi, 3 GHz radar on a 2 m² target if the receiver needs 10^-12 W?",
          "radar_max_range", R"({"Pt":"500 kW","G_db":35,"f":"3 GHz","sigma":"2 m²","Pmin":"1e-12 W"})", "Rmax"},
         "84225.25336403672"},
        // A number in exponent notation with its unit against it is one number.
        {{"Rmax? Pt=20kW G=28dBi f=5GHz \u03c3=3m\u00b2 Smin=5e-14W", "radar_max_range",
          R"({"Pt":"20 kW","G_db":28,"f":"5 GHz","sigma":"3 m²","Pmin":"5e-14 W"})", "Rmax"}, "30500.942727576978"},
        // Two equal gains are each end's.
        {{"A 2 W, 900 MHz transmitter with a 9 dBi antenna talks to a 9 dBi antenna 3 km away. Received power in dBm?",
          "friis_received_power", R"({"Pt":"2 W","Gt_db":9,"Gr_db":9,"f":"900 MHz","d":"3 km"})", "Pr_dbm"},
         "-50.06475854842331"},
        // A radius is half the diameter, the shield is the outer conductor and "inside" an inner diameter.
        {{"Coax with a 1.2 mm centre conductor radius and a shield of 8 mm inside diameter, er 2.3: Z0?",
          "coax_impedance", R"({"D":"8 mm","d":"2.4 mm","er":2.3})", "Z0"}, "47.59961695713533"},
        // Verbs and labels of a maximum and a minimum.
        {{"The AM envelope on the scope is peaking at 9 V and dipping to 3 V. Modulation index?", "am_modulation_index",
          R"({"Vmax":"9 V","Vmin":"3 V"})", "m"}, "0.5"},
        {{"AM index? Emax = 150 mV, Emin = 50 mV", "am_modulation_index", R"({"Vmax":"150 mV","Vmin":"50 mV"})", "m"},
         "0.5"},
        // "dB down" in the passband is the passband's attenuation.
        {{"Analog Butterworth: 1 dB down at 2 kHz in the passband, 45 dB down by 8 kHz. Minimum order?",
          "butterworth_order_analog", R"({"fp":"2 kHz","fstop":"8 kHz","Rp":1,"As":45})", "order"}, "5"},
        // Short forms of a filter's coefficient lists.
        {{"num [1, 0.5], den [1, -0.25]: first 3 samples of the impulse response?", "impulse_response",
          R"({"b":[1,0.5],"a":[1,-0.25],"n":3})", "h"}, "[1.0, 0.75, 0.1875]"},
        // A frequency set after a band's level is that band's edge.
        {{"What order does an analog Butterworth low-pass need for at most 1 dB loss at 2 kHz and at least 30 dB at 6 kHz?",
          "butterworth_order_analog", R"({"fp":"2 kHz","fstop":"6 kHz","Rp":1,"As":30})", "order"}, "4"},
        // A count in words two words before the noun it counts.
        {{"Haar DWT of [4, 2, 6, 8] with two decomposition levels?", "haar_dwt", R"({"x":[4,2,6,8],"levels":2})",
          "approximation"}, "[10.0]"},
        // "up to n = 4" is the last index of samples counted from 0.
        {{"Impulse response of b = [1], a = [1, -0.5] up to n = 4?", "impulse_response",
          R"({"b":[1],"a":[1,-0.5],"n":5})", "h"}, "[1.0, 0.5, 0.25, 0.125, 0.0625]"},
        {{"Step response of b = [1], a = [1, -0.5] through n = 3?", "step_response", R"({"b":[1],"a":[1,-0.5],"n":4})",
          "s"}, "[1.0, 1.5, 1.75, 1.875]"},
        // "n = 0..3" or "n = 0 to 4" spans the samples asked for; "at n = 0" is when the input starts.
        {{"Impulse response of b = [1], a = [1, -0.5] for n = 0..3?", "impulse_response",
          R"({"b":[1],"a":[1,-0.5],"n":4})", "h"}, "[1.0, 0.5, 0.25, 0.125]"},
        {{"Step response samples n = 0 to 4 for b = [0.5, 0.5], a = [1]", "step_response",
          R"({"b":[0.5,0.5],"a":[1],"n":5})", "s"}, "[0.5, 1.0, 1.0, 1.0, 1.0]"},
        {{"The unit step is applied at n = 0 to b = [0.3], a = [1, -0.7]; give the first 4 output samples.",
          "step_response", R"({"b":[0.3],"a":[1,-0.7],"n":4})", "s"}, "[0.3, 0.51, 0.657, 0.7599]"},
        // A constant 1 fed in, or a step of height 1, is the unit step said again.
        {{"Drive b = [0.5], a = [1, -0.5] with a constant 1 from n = 0; first 4 output samples?", "step_response",
          R"({"b":[0.5],"a":[1,-0.5],"n":4})", "s"}, "[0.5, 0.75, 0.875, 0.9375]"},
        {{"A step of amplitude 1 goes into b = [1, 2], a = [1]. Step response, five samples?", "step_response",
          R"({"b":[1,2],"a":[1],"n":5})", "s"}, "[1.0, 3.0, 3.0, 3.0, 3.0]"},
        // Labels and values alternating: the label before each value is its own, short forms too.
        {{"AM env max 9V min 1V -> mod index?", "am_modulation_index", R"({"Vmax":"9 V","Vmin":"1 V"})", "m"}, "0.8"},
        {{"envelope min 2 V max 6 V, mod index?", "am_modulation_index", R"({"Vmax":"6 V","Vmin":"2 V"})", "m"}, "0.5"},
        {{"SNR in dB, sig 80 nW noise 0.5 nW?", "snr_from_powers", R"({"Ps":"80 nW","Pn":"0.5 nW"})", "snr_db"}, "22.04119982655925"},
        {{"mod index, envelope max=8 V min=2 V", "am_modulation_index", R"({"Vmax":"8 V","Vmin":"2 V"})", "m"}, "0.6"},
        // A value with its own noun ("50 ohm line", "200 ohm load") is that noun's input, "to" between or not;
        // a bare value after "to" is what is matched to.
        {{"qtr wave xfmr, 50 ohm line to 200ohm load, what Z for the section?", "quarter_wave_transformer", R"({"RL":"200 ohm","Z0":"50 ohm"})", "Zt"}, "100.0"},
        {{"quarter-wave match, 50 ohm cable to 200 ohm load: section impedance?", "quarter_wave_transformer", R"({"RL":"200 ohm","Z0":"50 ohm"})", "Zt"}, "100.0"},
        {{"quarter wave section matching a 100 ohm load to a 25 ohm line: what Z?", "quarter_wave_transformer", R"({"RL":"100 ohm","Z0":"25 ohm"})", "Zt"}, "50.0"},
        {{"quarter-wave transformer matching a 100 ohm load to 50 ohm: Z?", "quarter_wave_transformer", R"({"RL":"100 ohm","Z0":"50 ohm"})", "Zt"}, "70.71067811865476"},
        // Taps count the filter's list, not the samples asked for.
        {{"A 3-tap filter b = [1, 1, 1], a = [1]: first 5 samples of its step response", "step_response",
          R"({"b":[1,1,1],"a":[1],"n":5})", "s"}, "[1.0, 2.0, 3.0, 3.0, 3.0]"},
        // The fundamental named with "relative to" beside a numbered harmonic asks for the ratio.
        {{"A 3 V peak square wave: 5th harmonic amplitude relative to the fundamental?", "fourier_series_harmonic",
          R"({"waveform":"square","A":3,"n":5})", "relative"}, "0.2"},
        // A window's length in taps; a rate in samples per second beside a frequency in hertz; a ratio
        // written as an output over an input.
        {{"A 6-tap boxcar smoother on [4, 8, 6, 2, 10, 12, 6, 4]: output?", "moving_average",
          R"({"x":[4,8,6,2,10,12,6,4],"M":6})", "y"},
         "[0.6666666666666666, 2.0, 3.0, 3.3333333333333335, 5.0, 7.0, 7.333333333333333, 6.666666666666667]"},
        {{"Main-lobe width in Hz of a 128-tap Hann window at 8 kHz?", "window_mainlobe_width",
          R"({"window":"hann","N":128,"fs":"8 kHz"})", "width_hz"}, "250.0"},
        {{"Group delay at 3 kHz of the taps [0.2, 0.6, 0.2] clocked at 32 kS/s, in seconds?", "group_delay",
          R"({"b":[0.2,0.6,0.2],"f":"3 kHz","fs":"32 kHz"})", "seconds"}, "3.125e-05"},
        {{"P2/P1 = 0.04 across the coupler. How many dB is that?", "power_ratio_to_db", R"({"ratio":0.04})", "dB"},
         "-13.979400086720375"},
        {{"Vout/Vin is 12.5 on the preamp; what's that in dB?", "amplitude_ratio_to_db", R"({"ratio":12.5})", "dB"},
         "21.93820026016113"},
        // How many ways a part has names the part, no value.
        {{"On the 4-way combiner, Pout/Pin = 0.02. How many dB?", "power_ratio_to_db", R"({"ratio":0.02})", "dB"},
         "-16.989700043360187"},
        // Harmonics by their symbols, by an ordinal after "of", by bare ordinals beside the fundamental, or
        // as a run of plain numbers.
        {{"Scope readings: fundamental 3 V, H2 = 60 mV, H3 = 45 mV. THD in percent?", "thd", R"({"V":[3,0.06,0.045]})",
          "percent"}, "2.5"},
        {{"THD for a 5 V fundamental carrying 100 mV of 2nd and 50 mV of 3rd harmonic?", "thd", R"({"V":[5,0.1,0.05]})",
          "thd"}, "0.0223606797749979"},
        {{"harmonic content: fundamental 4, 2nd 0.12, 3rd 0.16, THD in percent?", "thd", R"({"V":[4,0.12,0.16]})",
          "percent"}, "5.0"},
        {{"THD with fundamental 6 and harmonics 0.3, 0.2 and 0.1?", "thd", R"({"V":[6,0.3,0.2,0.1]})", "thd"},
         "0.06236095644623236"},
        {{"fundamental 5 V; 3rd and 2nd harmonics are 0.2 V and 0.1 V. THD?", "thd", R"({"V":[5,0.1,0.2]})", "thd"},
         "0.0447213595499958"},
        // The words after a colon are the next value's, not shared with the value before it.
        {{"Semi-rigid line (er = 2.25): shield ID 3.5 mm, centre conductor 1 mm. Impedance?", "coax_impedance",
          R"({"D":"3.5 mm","d":"1 mm","er":2.25})", "Z0"}, "50.07585194223886"},
        // Bits glued as a "b", a dielectric by its material, a line's length in a fraction of a wavelength
        // joined to it by a hyphen.
        {{"A 14b ADC - ideal quantization SNR in dB?", "quantization_snr", R"({"bits":14})", "sqnr_db"},
         "86.04931137647155"},
        {{"Air-spaced coax replaced by teflon 2.1: shield ID 7 mm, centre conductor 2 mm. Impedance?", "coax_impedance",
          R"({"D":"7 mm","d":"2 mm","er":2.1})", "Z0"}, "51.83343117009897"},
        {{"|Zin| of a 5/8-wavelength 75 ohm line loaded with 30 ohm?", "input_impedance",
          R"({"RL":"30 ohm","Z0":"75 ohm","length":0.625})", "abs_zin"}, "74.99999999999997"},
        // A number that labels a port is a word of the value after it.
        {{"The analyser reads a reflection coefficient magnitude at port 2 of 0.25; return loss?", "vswr_from_reflection",
          R"({"gamma":0.25})", "return_loss_db"}, "12.041199826559248"},
        // A dash after an expression is no more of it.
        {{"Fourier transform phase at 5 kHz of 4*exp(-t/50us) u(t) -- in radians", "exponential_pulse_spectrum",
          R"({"A":4,"tau":"50 us","f":"5 kHz"})", "phase"}, "-1.0038848218538872"},
        // Values written as they are elsewhere, read whole: fractions in a list with commas, a list after a
        // name or a filter noun, a load's imaginary part with j or i after its number.
        {{"Group delay in samples of b = 1/3, 1/3, 1/3 at 500 Hz, fs = 4 kHz?", "group_delay",
          R"({"b":[0.3333333333333333,0.3333333333333333,0.3333333333333333],"f":"500 Hz","fs":"4 kHz"})", "samples"}, "1"},
        {{"Take the inverse DFT of X = 4, 1, 0, 1 (all real). What are the real parts of x[n]?", "inverse_dft",
          R"({"re_":[4,1,0,1]})", "real"}, "[1.5,1,0.5,1]"},
        {{"Inverse DFT of X = 6, -2+2j, -2, -2-2j. What are the real parts of x[n]?", "inverse_dft",
          R"({"re_":[6,-2,-2,-2],"im":[0,2,0,-2]})", "real"}, "[0,1,2,3]"},
        {{"Magnitude of the FIR 1, 1 at 1 kHz when sampling at 4 kHz?", "frequency_response",
          R"({"b":[1,1],"f":"1 kHz","fs":"4 kHz"})", "magnitude"}, "1.4142135623730951"},
        {{"Phase of the differencer 1, -1 at 1 kHz, fs = 8 kHz?", "frequency_response",
          R"({"b":[1,-1],"f":"1 kHz","fs":"8 kHz"})", "phase"}, "1.1780972450961724"},
        {{"Reflection coefficient magnitude of a 30 + 40i ohm load on a 50 ohm line?", "reflection_coefficient",
          R"({"RL":"30 ohm","Z0":"50 ohm","XL":"40 ohm"})", "gamma_mag"}, "0.5"},
        {{"Return loss of ZL = 25-25j Ω on a 50 Ω line?", "reflection_coefficient",
          R"({"RL":"25 Ω","Z0":"50 Ω","XL":"-25 Ω"})", "return_loss_db"}, "6.989700043360188"},
        // One value said twice, the second time signed as asked; a polynomial with its coefficients also given
        // by symbol; a scaling the design has anyway; the peak said before a dash.
        {{"The link loses 10 dB; what power ratio is that -10 dB?", "db_to_power_ratio", R"({"dB":-10})", "ratio"}, "0.1"},
        {{"pole radius of 1 - 0.9 z^-1 + 0.2 z^-2, i.e. a1 = -0.9, a2 = 0.2", "second_order_poles",
          R"({"a1":-0.9,"a2":0.2})", "radius"}, "0.5"},
        {{"Design a 7-tap Hamming-window FIR low-pass, fc = 1 kHz, fs = 8 kHz, normalized so the taps sum to 1. Coefficients?",
          "fir_window_design", R"({"N":7,"fc":"1 kHz","fs":"8 kHz","window":"hamming"})", "h"},
         "[0.00848592006158,0.0697552500843,0.245030941778,0.353455776152,0.245030941778,0.0697552500843,0.00848592006158]"},
        {{"A sine with 170 V peak — what's the RMS?", "sine_rms", R"({"Vp":"170 V"})", "Vrms"}, "120.20815280171307"},
        // Stages written one by one with a letter before each figure: "g" labels a gain, no grams, and a
        // noise figure is a level in dB by its name.
        {{"front end: lna nf 0.9 g 18, filter nf 1.5 g -1.5, amp nf 5 g 20 -> noise figure of the chain",
          "noise_figure_cascade", R"({"nf_db":[0.9,1.5,5],"gain_db":[18,-1.5,20]})", "nf_db"}, "1.0897558875162958"},
        {{"stage 1 nf 2 g 12, stage 2 nf 6 g 20; total noise figure?", "noise_figure_cascade",
          R"({"nf_db":[2,6],"gain_db":[12,20]})", "nf_db"}, "2.4870533108235238"},
        // The rate samples were taken at, beside a capability no rate changes, said after what is asked.
        {{"Poles of b = [1], a = [1, -0.9] in a system sampled at 44.1 kHz?", "poles_zeros", R"({"b":[1],"a":[1,-0.9]})",
          "poles"}, "[0.9]"},
        {{"Impulse response of b = [1], a = [1, -0.5] for 4 samples at fs = 16 kHz", "impulse_response",
          R"({"b":[1],"a":[1,-0.5],"n":4})", "h"}, "[1.0, 0.5, 0.25, 0.125]"},
        {{"FIR taps [0.5, 0.5] running at an 8 kHz sample rate, input [1, 3, 5]: output?", "fir_filter_output",
          R"({"b":[0.5,0.5],"x":[1,3,5]})", "y"}, "[0.5, 2.0, 4.0]"},
        {{"3-point moving average over [1, 2, 3, 4, 5], data logged at 10 Hz", "moving_average",
          R"({"x":[1,2,3,4,5],"M":3})", "y"}, "[0.3333333333333333, 1.0, 2.0, 3.0, 4.0]"},
        // A spaced slash parts one stage's figures from the next label.
        {{"Preamp NF 2 dB / G 18 dB, downconverter NF 7 dB / G 3 dB: cascaded noise figure?", "noise_figure_cascade",
          R"({"nf_db":[2,7],"gain_db":[18,3]})", "nf_db"}, "2.170829142588847"},
        // What the samples are ("the ramp", "the data", "the sequence") names the signal beside the taps.
        {{"Apply the smoothing taps 0.25, 0.5, 0.25 to the sequence 4, 8, 4, 0. FIR output?", "fir_filter_output",
          R"({"b":[0.25,0.5,0.25],"x":[4,8,4,0]})", "y"}, "[1.0, 4.0, 6.0, 4.0]"},
        {{"Filter coefficients 1, -1 applied to the data 3, 5, 9, 4: FIR output?", "fir_filter_output",
          R"({"b":[1,-1],"x":[3,5,9,4]})", "y"}, "[3.0, 2.0, 4.0, -5.0]"},
        // A count of the samples asked, or an ordinal beside the asked symbol's index, says them again.
        {{"Inverse Haar transform: cA = 2, cD = 0. What are the two samples?", "haar_idwt", R"({"cA":[2],"cD":[0]})", "x"},
         "[1.4142135623730951, 1.4142135623730951]"},
        {{"FM with 3 kHz deviation and a 1 kHz tone: relative amplitude of the 3rd side frequency, J3?", "fm_spectrum",
          R"({"df":"3 kHz","fm":"1 kHz","n":3})", "Jn"}, "0.30906272225525167"},
        // Imaginary parts said to be zero are as many zeros as the real parts.
        {{"Inverse DFT: real parts [1, 1, 1, 1], the imaginary parts are all zero. Time samples?", "inverse_dft",
          R"({"re_":[1,1,1,1],"im":[0,0,0,0]})", "real"}, "[1.0, 0.0, 0.0, 0.0]"},
        // A list written as the result's meaning writes it is its form, no value; a value said again with its
        // unit of the input that holds it is no other value (scipy.signal.iirnotch).
        {{"Notch at 60 Hz, Q 20, fs 2 kHz: denominator coefficients [1, a1, a2]?", "notch_filter_design",
          R"({"f0":"60 Hz","Q":20,"fs":"2 kHz"})", "a"}, "[1.0, -1.9553600162564917, 0.9906193578364677]"},
        {{"Kill the 60 Hz hum: notch f0 = 60 Hz, Q = 25, fs = 2 kHz. Denominator a?", "notch_filter_design",
          R"({"f0":"60 Hz","Q":25,"fs":"2 kHz"})", "a"}, "[1.0, -1.957196011369267, 0.9924884598851946]"},
        // The tone the samples came from is no rate another capability could sample at.
        {{"A 4-sample capture [0, 3, 0, -3] of a 100 Hz tone. Take its FFT: which bin peaks?", "dft_spectrum",
          R"({"x":[0,3,0,-3]})", "peak_bin"}, "1"},
        // Values said one sentence, or one sign, at a time: a loss with its own minus sign is the level, the
        // harmonics after a verb of measuring follow the fundamental, a closing "Last" keeps the stages in
        // order, and an order to transform what was described asks for the design.
        {{"feeder loss -2 dB, what fraction of power arrives at the antenna (power ratio)?", "db_to_power_ratio",
          R"({"dB":-2})", "ratio"}, "0.6309573444801932"},
        {{"Fundamental 2 V. The 2nd, 3rd and 4th harmonics come in at 20 mV, 10 mV and 4 mV. THD in percent?", "thd",
          R"({"V":[2,0.02,0.01,0.004]})", "percent"}, "1.1357816691600546"},
        {{"Receiver chain: LNA with NF 1.5 dB and 18 dB gain, then a mixer with NF 8 dB and 10 dB gain. Last an IF amp, "
          "NF 12 dB, gain 20 dB. What's the overall noise figure?",
          "noise_figure_cascade", R"({"nf_db":[1.5,8,12],"gain_db":[18,10,20]})", "nf_db"}, "1.8190717995005001"},
        {{"Sampling period 50 us; RC corner 2 kHz. Bilinear-transform the first-order low-pass.", "bilinear_rc_lowpass",
          R"({"fc":"2 kHz","fs":"20000 Hz"})", "a1"}, "-0.5218855527786236"},
        {{"Inverse DFT of X = [4, 2j, 0, -2j] (real parts 4,0,0,0, imaginary parts 0,2,0,-2): real part of x[n]?",
          "inverse_dft", R"({"re_":[4,0,0,0],"im":[0,2,0,-2]})", "real"}, "[1, 0, 1, 2]"},
    };
    auto near = [](const quvo::Json &want, const quvo::Json &got) {
        auto one = [](const quvo::Json &w, const quvo::Json &g) {
            return w.is_number() && g.is_number() &&
                   std::fabs(*w.as_double() - *g.as_double()) <= 1e-9 * std::max(1.0, std::fabs(*w.as_double()));
        };
        if (!want.is_array())
            return one(want, got);
        if (!got.is_array() || got.as_array().size() != want.as_array().size())
            return false;
        for (std::size_t i = 0; i < want.as_array().size(); ++i)
            if (!one(want.as_array()[i], got.as_array()[i]))
                return false;
        return true;
    };
    for (const Case &c : cases) {
        expect_solved(c.solved);
        SCOPED_TRACE(c.solved.question);
        quvo::Json r = reply(c.solved.question);
        const quvo::Json *got = r.pointer("/answer/values/0/1");
        auto want = quvo::json_parse(c.first_value);
        ASSERT_TRUE(got && want);
        EXPECT_TRUE(near(*want, *got)) << quvo::json_write(*got);
    }
    // Read as far as the words go, and the rest asked back.
    const AskedBackCase partial[] = {
        // "through" makes a list the signal; a list no words name is no input's.
        {"Run 3, 1, 2 through an IIR filter whose feedback coefficients are a = [1, -0.5]. Output?",
         R"({"a":[1,-0.5],"x":[3,1,2]})", "it needs: b"},
        {"IIR filter output for [1, 2, 3] with a = [1, -0.5]", R"({"a":[1,-0.5]})", "which input the list is"},
        // A loss in dB is no level to convert as it stands.
        {"A pad with 6 dB of loss: what fraction of the voltage is left?", R"({"dB":6})", "the word 'loss' beside 6"},
        // A frequency given by its unit alone is the frequency, never the sampling rate or a cutoff.
        {"Magnitude of a 4th-order Butterworth low-pass at 3 kHz?", R"({"N":4,"f":"3 kHz"})", "it needs: fc"},
        // A value pointed back to with another size, taps said to sum to another number than the design's, and
        // coefficients by symbol that are not the polynomial's stay unread.
        {"The amplifier gives 20 dB; convert that 30 dB into a voltage ratio.", "{}", "2 stated value(s) could not be placed"},
        {"9-tap FIR low-pass by the window method, Blackman window, fc = 200 Hz, fs = 1 kHz, normalized so the taps sum to 2. Coefficients?",
         R"({"N":9,"fc":"200 Hz","fs":"1 kHz","window":"blackman"})", "1 stated value(s) could not be placed"},
        {"pole radius of 1 - 1.2 z^-1 + 0.72 z^-2 (a1 = 0.5, a2 = 0.9)", R"({"a1":0.5,"a2":0.9})",
         "3 stated value(s) could not be placed"},
        {"What's the magnitude response of b = [1, -1] at 1 kHz?", R"({"b":[1,-1],"f":"1 kHz"})", "it needs: fs"},
        // The fundamental beside a numbered harmonic, with no word relating them.
        {"Amplitude of the 3rd harmonic of a 2 V triangle wave with its fundamental at 1 kHz?",
         R"({"waveform":"triangle","A":2,"n":3})", "names the fundamental beside another harmonic"},
        // Samples from a later index, or a step that starts late, are no first samples.
        {"Step response of b = [1], a = [1, -0.5] for n = 2..5?", R"({"b":[1],"a":[1,-0.5]})",
         "a range of values is written for n"},
        {"The step arrives at n = 3 into b = [1], a = [1, -0.5]; first 6 output samples?",
         R"({"b":[1],"a":[1,-0.5],"n":6})", "could not be placed"},
        // A step of another height scales every sample.
        {"Step response of b = [1], a = [1, -0.5] to a step of height 3, first 4 samples?",
         R"({"b":[1],"a":[1,-0.5],"n":4})", "could not be placed"},
        // Antenna gains that no side's words tell apart.
        {"Received power: 1 W, 15 dBi and 6 dBi antennas, 5.8 GHz, 20 km", R"({"Pt":"1 W","f":"5.8 GHz","d":"20 km"})",
         "could not be placed"},
        // A ratio of currents called a power ratio.
        {"Iout/Iin = 0.05, as a power ratio in dB?", "{}", "could not be placed"},
        // A harmonic between those given is not said.
        {"fundamental 3 V, H2 = 90 mV, H4 = 30 mV. THD?", "{}", "could not be placed"},
        {"fundamental 5 V; 2nd and 3rd harmonics are 0.2 V, 0.1 V and 0.05 V. THD?", R"({"V":[0.2,0.1,0.05]})",
         "could not be placed"},
        // "fs" alone, where a sibling takes the coefficients and a rate: the rate may be that one's.
        {"DC gain of b = [1, 2, 1], a = [1, -0.5, 0.25] with fs = 8 kHz?", R"({"b":[1,2,1],"a":[1,-0.5,0.25]})",
         "could not be placed"},
        // A count or an ordinal that disagrees with what is placed.
        {"Inverse Haar transform: cA = 2, cD = 0. What are the three samples?", R"({"cA":[2],"cD":[0]})",
         "could not be placed"},
        {"fm = 1 kHz, peak deviation 2 kHz: relative amplitude of the 3rd side frequency, J2?",
         R"({"df":"2 kHz","fm":"1 kHz","n":2})", "could not be placed"},
        {"Inverse DFT: real parts [4, 0, 0, 0], imaginary parts not zero. x?", R"({"re_":[4,0,0,0]})", "'not'"},
        // Two lists both called taps name no signal.
        {"Apply the taps 0.25, 0.5 to the taps 1, 2. FIR output?", R"({"b":[0.25,0.5],"x":[1,2]})", "which list is which"},
        {"Kill the 60 Hz hum: notch f0 = 50 Hz, Q = 25, fs = 2 kHz. Denominator a?", R"({"f0":"50 Hz","Q":25,"fs":"2 kHz"})",
         "could not be placed"},
        {"Notch at 60 Hz, Q 20, fs 2 kHz: coefficients [1, a1, a3]?", R"({"f0":"60 Hz","Q":20,"fs":"2 kHz"})",
         "a list that is not a list of numbers"},
        // A gain said of a signed loss, or a loss with no sign, stays a doubt; stages the words number out of order
        // are not read in written order; parts that differ from the complex list are no repeat of it.
        {"cable gain of -3 dB loss: power ratio?", R"({"dB":-3})", "the word 'loss' beside -3"},
        {"cable loss 3.5 dB, power ratio?", R"({"dB":3.5})", "the word 'loss' beside 3.5"},
        {"The last stage: NF 10 dB, gain 20 dB. The first stage: NF 1 dB, gain 15 dB. Overall noise figure?", "{}",
         "could not be placed"},
        {"Inverse DFT of X = [0, 4j, 0, -4j] (real parts 1,0,0,0, imaginary parts 0,4,0,-4): imaginary part of x[n]?",
         R"({"re_":[0,0,0,0],"im":[0,4,0,-4]})", "could not be placed"},
    };
    for (const AskedBackCase &c : partial)
        expect_asked_back(c);
}

// Values placed by what their labels, role words and notation say: "R" written for ohms, a word that
// every competing input shares telling none of them apart, what a line feeds being its load.
TEST(PackAsk, ValuesArePlacedByTheirLabelsRolesAndNotation) {
    struct Case {
        SolvedCase solved;
        double first_value;
    };
    const Case cases[] = {
        {{"Quarter-wave match of a 22.5 R load to a 50 R line: section impedance?", "quarter_wave_transformer",
          R"({"RL":"22.5 ohm","Z0":"50 ohm"})", "Zt"}, 33.54101966249684},
        // Logging, recording, digitizing at a rate is sampling at it; what such a verb acts on ("recorded a
        // 60 Hz hum", "the logged 50 Hz tone") is the signal, not the rate.
        {{"We digitize at 1 MHz; an interferer sits at 1.3 MHz. What frequency does it alias to?", "alias_frequency",
          R"({"f":"1.3 MHz","fs":"1 MHz"})", "f_alias"}, 300000.0},
        {{"A 7 kHz tone, logging at 10 kHz: alias frequency?", "alias_frequency", R"({"f":"7 kHz","fs":"10 kHz"})",
          "f_alias"}, 3000.0},
        {{"Recording at 8 kHz, a 5 kHz tone shows up at what alias frequency?", "alias_frequency",
          R"({"f":"5 kHz","fs":"8 kHz"})", "f_alias"}, 3000.0},
        {{"A 5 kHz tone shows up while recording at 8 kHz; alias frequency?", "alias_frequency",
          R"({"f":"5 kHz","fs":"8 kHz"})", "f_alias"}, 3000.0},
        {{"The logged 50 Hz tone, sampled at 40 Hz: where does it appear?", "alias_frequency",
          R"({"f":"50 Hz","fs":"40 Hz"})", "f_alias"}, 10.0},
        {{"Logging at 1 kHz, a 10-point DFT: what frequency is bin 3?", "bin_frequency",
          R"({"k":3,"fs":"1 kHz","N":10})", "f_k"}, 300.0},
        // "a line of 50 ohm terminated in 100 ohm": the participle names the load after it, not the line before.
        {{"input impedance of a λ/4 line of 50 ohm terminated in 100 ohm", "input_impedance",
          R"({"RL":"100 ohm","Z0":"50 ohm","length":0.25})", "Rin"}, 25.0},
        {{"A 0.1 wavelength line of 75 ohm terminated in 150 ohm: input impedance?", "input_impedance",
          R"({"RL":"150 ohm","Z0":"75 ohm","length":0.1})", "Rin"}, 73.65670396487445},
        {{"reflection coefficient: line 75 ohm terminated by 50 ohm", "reflection_coefficient",
          R"({"RL":"50 ohm","Z0":"75 ohm"})", "gamma_mag"}, 0.2},
        {{"ZL = 100 R, Z0 = 75 R: VSWR?", "reflection_coefficient", R"({"RL":"100 ohm","Z0":"75 ohm"})", "vswr"},
         1.3333333333333333},
        {{"On the scope the AM envelope's trough reads 1.5 V and its crest 4.5 V. Modulation index?",
          "am_modulation_index", R"({"Vmax":"4.5 V","Vmin":"1.5 V"})", "m"}, 0.5},
        {{"quarter wave transformer, 75 ohm cable to 300 ohm dipole: Zt?", "quarter_wave_transformer",
          R"({"RL":"300 ohm","Z0":"75 ohm"})", "Zt"}, 150.0},
        {{"S = 20 mW and N = 0.1 mW; what is the SNR in dB?", "snr_from_powers", R"({"Ps":"20 mW","Pn":"0.1 mW"})",
          "snr_db"}, 23.010299956639813},
        {{"A 5 W transmitter with 10 dBi and 3 dBi antennas at 2.4 GHz over 8 km: received power?",
          "friis_received_power", R"({"Pt":"5 W","Gt_db":10,"Gr_db":3,"f":"2.4 GHz","d":"8 km"})", "Pr_dbm"},
         -68.12410775259418},
        // The symbol that divides t in a rect is the width; a time said of the repetition is the period's.
        {{"x(t) = rect(t/T) with amplitude 2 and T = 4 ms. Fourier transform at 125 Hz?", "rect_pulse_spectrum",
          R"({"A":2,"tau":"4 ms","f":"125 Hz"})", "X"}, 0.005092958178940651},
        {{"Pulses of amplitude 2 recur every 10 us; each one lasts 2 us. Fourier transform of one pulse at 100 kHz?",
          "rect_pulse_spectrum", R"({"A":2,"tau":"2 us","f":"100 kHz"})", "X"}, 3.741957135154556e-06},
        // Two symbols or two words written as a pair take the pair of values after them in the same order,
        // whichever of the two is written first.
        {{"SNR with Ps/Pn = 1 mW / 1 uW?", "snr_from_powers", R"({"Ps":"1 mW","Pn":"1 uW"})", "snr_db"}, 30.0},
        {{"snr in dB, Pn/Ps = 2 nW / 50 uW", "snr_from_powers", R"({"Ps":"50 uW","Pn":"2 nW"})", "snr_db"},
         43.979400086720375},
        {{"Our link budget sheet lists signal/noise as 3 mW / 30 nW. What's the SNR in dB?", "snr_from_powers",
          R"({"Ps":"3 mW","Pn":"30 nW"})", "snr_db"}, 50.0},
        {{"noise/signal power = 10 uW / 1 mW, SNR?", "snr_from_powers", R"({"Ps":"1 mW","Pn":"10 uW"})", "snr_db"}, 20.0},
        {{"fs/f = 10 kHz / 7 kHz, what is the alias?", "alias_frequency", R"({"f":"7 kHz","fs":"10 kHz"})", "f_alias"},
         3000.0},
        {{"alias: f, fs = 7 kHz, 10 kHz", "alias_frequency", R"({"f":"7 kHz","fs":"10 kHz"})", "f_alias"}, 3000.0},
        {{"Z0/RL = 75 ohm / 300 ohm: what is the VSWR?", "reflection_coefficient", R"({"RL":"300 ohm","Z0":"75 ohm"})",
          "vswr"}, 4.0},
        {{"Quarter-wave transformer with RL, Z0 = 200 ohm, 50 ohm: Zt?", "quarter_wave_transformer",
          R"({"RL":"200 ohm","Z0":"50 ohm"})", "Zt"}, 100.0},
        {{"coax d/D = 2 mm / 4.6 mm, er 2.1: Z0?", "coax_impedance", R"({"D":"4.6 mm","d":"2 mm","er":2.1})", "Z0"},
         34.461856536561434},
        {{"Vmin/Vmax = 1 V / 4 V, modulation index of the AM wave?", "am_modulation_index",
          R"({"Vmax":"4 V","Vmin":"1 V"})", "m"}, 0.6},
        {{"envelope min/max: 2 V / 6 V. AM modulation depth?", "am_modulation_index", R"({"Vmax":"6 V","Vmin":"2 V"})",
          "m"}, 0.5},
        {{"Analog Butterworth minimum order, fp/fstop = 1 kHz / 3 kHz, Rp/As = 1 dB / 40 dB", "butterworth_order_analog",
          R"({"fp":"1 kHz","fstop":"3 kHz","Rp":1,"As":40})", "order"}, 5.0},
        {{"Chebyshev I analog: passband/stopband edges 2 kHz / 5 kHz, ripple 0.5 dB, attenuation 50 dB: order?",
          "chebyshev1_order_analog", R"({"fp":"2 kHz","fstop":"5 kHz","Rp":0.5,"As":50})", "order"}, 5.0},
        {{"Group delay of b = [1, 2, 1] with f/fs = 1 kHz / 8 kHz, in samples?", "group_delay",
          R"({"b":[1,2,1],"f":"1 kHz","fs":"8 kHz"})", "samples"}, 1.0},
        {{"deviation/modulating frequency = 5 kHz / 1 kHz; Carson bandwidth of the FM signal?", "fm_spectrum",
          R"({"df":"5 kHz","fm":"1 kHz"})", "carson_bandwidth"}, 12000.0},
        // Two values of one kind written as a pair, which no words tell apart, go in the order the capability
        // fixes for its two inputs of that kind (the inner diameter below the outer, the envelope's minimum
        // below its maximum).
        {{"How fast, as a fraction of c, does a signal travel in solid PE coax (er 2.25, 2.95 mm / 0.9 mm)?",
          "coax_impedance", R"({"D":"2.95 mm","d":"0.9 mm","er":2.25})", "vf"}, 0.6666666666666666},
        {{"coax with 1 mm and 3.5 mm conductors, PTFE 2.1, impedance?", "coax_impedance",
          R"({"D":"3.5 mm","d":"1 mm","er":2.1})", "Z0"}, 51.83343117009897},
        {{"The AM envelope measures 6 V and 2 V at its extremes. Modulation index?", "am_modulation_index",
          R"({"Vmax":"6 V","Vmin":"2 V"})", "m"}, 0.5},
        // A fraction of a power or an amplitude, however the fraction is written, is the ratio.
        {{"The splitter delivers 1/4 of the power to each output. What is that ratio in decibels?", "power_ratio_to_db",
          R"({"ratio":0.25})", "dB"}, -6.020599913279624},
        {{"The cable delivers 0.3 of the applied voltage to the load. In dB?", "amplitude_ratio_to_db", R"({"ratio":0.3})",
          "dB"}, -10.457574905606752},
        {{"A coupler passes one-hundredth of the incident power. Express that power gain in decibels.", "power_ratio_to_db",
          R"({"ratio":0.01})", "dB"}, -20.0},
        // Parts said in words ("three quarters", "one-eighth", "half the"), of a source named or of the
        // quantity said before; an attenuator named is the part, where the ratio or level is asked.
        {{"The output power is three quarters of the input power. How many dB is that?", "power_ratio_to_db",
          R"({"ratio":0.75})", "dB"}, -1.2493873660829993},
        {{"The splitter sends one-eighth of the incident power to each port. Express that in dB.", "power_ratio_to_db",
          R"({"ratio":0.125})", "dB"}, -9.030899869919436},
        {{"Output voltage is two-thirds of the input voltage. What is that in dB?", "amplitude_ratio_to_db",
          R"({"ratio":0.6666666666666666})", "dB"}, -3.521825181113625},
        {{"The output amplitude is half the input amplitude. What's that in dB?", "amplitude_ratio_to_db",
          R"({"ratio":0.5})", "dB"}, -6.020599913279624},
        {{"After the long feeder only a quarter of the transmitter power is left. How many dB is that?", "power_ratio_to_db",
          R"({"ratio":0.25})", "dB"}, -6.020599913279624},
        {{"An attenuator cuts the voltage to one-fifth of its input. Express that as a level in dB.", "amplitude_ratio_to_db",
          R"({"ratio":0.2})", "dB"}, -13.979400086720375},
        {{"The attenuator's output is a tenth of its input voltage. What is this voltage ratio in dB?", "amplitude_ratio_to_db",
          R"({"ratio":0.1})", "dB"}, -20.0},
        // A part as a percentage, of a reference said as a clause, a possessive or a hyphenated word; currents
        // compared; a factor said as "twice" or by a verb; a heading's numbers in a sentence of their own.
        {{"The voltage at the speaker is 0.93 of what the amp puts out. How many dB is that?", "amplitude_ratio_to_db",
          R"({"ratio":0.93})", "dB"}, -0.6303410289212972},
        {{"The voltage at the far end is 60 % of the voltage at the source. Express it in dB.", "amplitude_ratio_to_db",
          R"({"ratio":0.6})", "dB"}, -4.436974992327127},
        {{"At the end of the coax the voltage is 0.8 of the generator's voltage. Express in dB.", "amplitude_ratio_to_db",
          R"({"ratio":0.8})", "dB"}, -1.938200260161128},
        {{"The load voltage is 40 % of the open-circuit voltage. What is that in dB?", "amplitude_ratio_to_db",
          R"({"ratio":0.4})", "dB"}, -7.958800173440752},
        {{"The mixer's output current is three quarters of its input current. What's that in dB?", "amplitude_ratio_to_db",
          R"({"ratio":0.75})", "dB"}, -2.4987747321659985},
        {{"The output voltage is twice the input voltage. How many dB of gain is that?", "amplitude_ratio_to_db",
          R"({"ratio":2})", "dB"}, 6.020599913279624},
        {{"The booster doubles the input power. Gain in dB?", "power_ratio_to_db", R"({"ratio":2})", "dB"},
         3.010299956639812},
        {{"Bench note 2025 (board rev B, 200 units at $1.10 each): the output current is 8 times the DAC current. How many "
          "dB of current gain is that?", "amplitude_ratio_to_db", R"({"ratio":8})", "dB"}, 18.06179973983887},
        // Levels each said at a frequency: the asking sentence's frequency picks one; "N dB down" is -N dB.
        {{"The preamp output is 18 dB down at 50 Hz and 3 dB down at 100 Hz. What amplitude ratio at 50 Hz?",
          "db_to_amplitude_ratio", R"({"dB":-18})", "ratio"}, 0.12589254117941673},
        {{"The cable is 9 dB down at 1 GHz. What voltage ratio is it at 1 GHz?", "db_to_amplitude_ratio", R"({"dB":-9})",
          "ratio"}, 0.35481338923357547},
        // What a value is changed into is the output's, when the output is asked of.
        {{"A 25 MHz crystal is multiplied up to 200 MHz by the synthesizer. What is the period of the synthesizer output?",
          "period_from_frequency", R"({"f":"200 MHz"})", "T"}, 5e-09},
        // Where a filter is set is its cutoff.
        {{"A 6th-order Butterworth low-pass is set to 1 kHz. What is its magnitude at 1.5 kHz?", "butterworth_magnitude",
          R"({"N":6,"fc":"1 kHz","f":"1.5 kHz"})", "magnitude"}, 0.08745511864057748},
        // Amplitudes going in and out beside the supply that powers the stage.
        {{"The amplifier runs from a 9 V supply; 20 mV in gives 1.2 V out. Voltage gain in dB?", "amplitude_ratio_to_db",
          R"({"ratio":60})", "dB"}, 35.56302500767287},
        {{"With 2 mV going in, the output measures 0.5 V. Gain in dB?", "amplitude_ratio_to_db", R"({"ratio":250})", "dB"},
         47.95880017344075},
        // Two levels against one reference, going in and coming out: their difference is the gain in dB.
        {{"An amplifier takes a -20 dBm input and delivers +10 dBm. Gain as a power ratio?", "db_to_power_ratio",
          R"({"dB":30})", "ratio"}, 1000.0},
        {{"The input sits at -12 dBV and the output at 8 dBV; what is the gain as a voltage ratio?",
          "db_to_amplitude_ratio", R"({"dB":20})", "ratio"}, 10.0},
        {{"A preamp lifts the signal from -60 dBm to -35 dBm. Express that gain as a power ratio.", "db_to_power_ratio",
          R"({"dB":25})", "ratio"}, 316.22776601683796},
        {{"Input is 0 dBV and output is 20 dBV. What's the voltage gain as a ratio?", "db_to_amplitude_ratio",
          R"({"dB":20})", "ratio"}, 10.0},
        {{"The line amp takes +4 dBu in and puts out +22 dBu. Power ratio?", "db_to_power_ratio", R"({"dB":18})",
          "ratio"}, 63.09573444801933},
        // Amplitudes going in and out, each with its reference: one reference cancels, two of a wave said to be a
        // sine are read as its peaks.
        {{"The test tone is a sine: the stage gets 50 mV rms in and puts 1.2 V peak-to-peak out. Gain in dB?",
          "amplitude_ratio_to_db", R"({"ratio":8.485281374238568})", "dB"}, 18.573324964312683},
        {{"Input 0.5 V peak, output 2 V rms, both sines. Voltage gain in dB?", "amplitude_ratio_to_db", R"({"ratio":5.656854249492381})",
          "dB"}, 15.051499783199061},
        {{"Input 20 mV rms, output 1 V rms. Gain in dB?", "amplitude_ratio_to_db", R"({"ratio":50})", "dB"},
         33.979400086720375},
        // The level asked to be above the other, each named by the words said before it.
        {{"The guitar pickup gives 50 mV and the line output 1 V. How many dB is the line output over the pickup?",
          "amplitude_ratio_to_db", R"({"ratio":20})", "dB"}, 26.020599913279625},
        {{"The PA gives 2 W and the driver 50 mW. How many dB is the PA above the driver?", "power_ratio_to_db",
          R"({"ratio":40})", "dB"}, 16.020599913279625},
        // A factor "times" a quantity of one kind is that kind's ratio.
        {{"The output power is 40 times the input power. Gain in dB?", "power_ratio_to_db", R"({"ratio":40})", "dB"},
         16.020599913279625},
        {{"The output voltage is 8 times the input voltage. Gain in dB?", "amplitude_ratio_to_db", R"({"ratio":8})", "dB"},
         18.06179973983887},
        // An attenuator's gain asked: the sign is said; a loss, an attenuation or a bare "in dB" stays asked back.
        {{"The output of the attenuator is 0.05 times the input voltage. What is its gain in dB?", "amplitude_ratio_to_db",
          R"({"ratio":0.05})", "dB"}, -26.020599913279625},
        {{"An attenuator passes 0.25 times the input power. Express its gain in dB.", "power_ratio_to_db", R"({"ratio":0.25})", "dB"},
         -6.020599913279624},
        // A reflection coefficient or a standing wave ratio written as its level, 20 log10 of it.
        {{"Port match: S11 comes in at -10 dB. What is the VSWR?", "vswr_from_reflection", R"({"gamma":0.31622776601683794})",
          "vswr"}, 1.924950591148529},
        {{"Our log gives the VSWR as 2 dB. What's the reflection coefficient?", "reflection_from_vswr",
          R"({"vswr":1.2589254117941673})", "gamma"}, 0.11462326752458549},
        // The level's noun between its side and its value; where a voltage is measured; a pad's gain asked.
        {{"Its input voltage reads 6 V and the output voltage is 1.5 V across the load. Gain in dB?",
          "amplitude_ratio_to_db", R"({"ratio":0.25})", "dB"}, -12.041199826559248},
        {{"Through the attenuator, the output current is 50 mA and the input current 0.5 A. What is the gain in dB?",
          "amplitude_ratio_to_db", R"({"ratio":0.1})", "dB"}, -20.0},
        // "amp" for an amplitude; the point the asking clause evaluates at, over a frequency said elsewhere.
        {{"A decaying exponential with amp 3 and tau 2 ms: spectrum magnitude at 100 Hz?", "exponential_pulse_spectrum",
          R"({"A":3,"tau":"2 ms","f":"100 Hz"})", "magnitude"}, 0.0037360619537969994},
        {{"The passband is meant to reach 5 kHz and fs is 16 kHz. What is the magnitude of b = [1, 0, -1] at 2 kHz?",
          "frequency_response", R"({"b":[1,0,-1],"f":"2 kHz","fs":"16 kHz"})", "magnitude"}, 1.414213562373095},
        // The measured value of an input over its nominal one.
        {{"The load is nominally 100 ohm, but the termination actually measures 112 ohm on a 75 ohm cable. VSWR?",
          "reflection_coefficient", R"({"RL":"112 ohm","Z0":"75 ohm"})", "vswr"}, 1.4933333333333332},
        // A value changed to another: the new one, unless the old one is asked of.
        {{"The DPSK Eb/N0 has improved from 7 dB to 10 dB. Bit error rate?", "noncoherent_ber", R"({"ebn0_db":10})",
          "ber_dpsk"}, 2.2699964881242427e-05},
        {{"We upgraded from 4-QAM to 16-QAM at 12 dB Eb/N0. Symbol error rate?", "mqam_symbol_error",
          R"({"M":"16","ebn0_db":12})", "ser"}, 0.0005545578503225457},
        // A peak power beside an average one, for an input that is a peak power.
        {{"Peak power 250 kW and average power 500 W, 30 dBi antenna, 10 GHz, 1 m^2 target, minimum detectable power "
          "1e-12 W. Maximum range?",
          "radar_max_range", R"({"Pt":"250 kW","G_db":30,"f":"10 GHz","sigma":"1 m^2","Pmin":"1e-12 W"})", "Rmax"},
         18343.74293305654},
        {{"A 75 ohm feeder drives a 50 ohm dipole. VSWR?", "reflection_coefficient", R"({"RL":"50 ohm","Z0":"75 ohm"})",
          "vswr"}, 1.5},
        // What a line ends in, by the words engineers use for an antenna's terminals.
        {{"Match a 20 ohm patch to 50 ohm coax with a quarter-wave line: line impedance?", "quarter_wave_transformer",
          R"({"RL":"20 ohm","Z0":"50 ohm"})", "Zt"}, 31.622776601683793},
        {{"The dipole feedpoint is 450 ohm and the coax 50 ohm; quarter-wave transformer impedance?",
          "quarter_wave_transformer", R"({"RL":"450 ohm","Z0":"50 ohm"})", "Zt"}, 150.0},
        {{"A patch presents 35 ohm to a 50 ohm line. VSWR?", "reflection_coefficient", R"({"RL":"35 ohm","Z0":"50 ohm"})",
          "vswr"}, 1.4285714285714286},
        // Stages: a noise figure with its own stage's conversion loss, two stages swapped by "preceded by",
        // labels "nf" and "g", and a count of stages that agrees.
        {{"Receiver chain: preamp 0.9 dB NF / 22 dB gain, then a mixer 8 dB NF with 5 dB conversion loss. Cascade noise "
          "figure?",
          "noise_figure_cascade", R"({"nf_db":[0.9,8],"gain_db":[22,-5]})", "nf_db"}, 1.01668012243643},
        {{"The IF amplifier has NF 4 dB and 25 dB gain; it is preceded by a preamp with NF 2 dB and 12 dB gain. System "
          "noise figure?",
          "noise_figure_cascade", R"({"nf_db":[2,4],"gain_db":[12,25]})", "nf_db"}, 2.253834097927609},
        {{"A 3 stage chain: nf 1 dB g 15 dB, nf 3 dB g 10 dB, nf 6 dB g 20 dB. Overall noise figure?",
          "noise_figure_cascade", R"({"nf_db":[1,3,6],"gain_db":[15,10,20]})", "nf_db"}, 1.1388500129030437},
        // The object of a verb of sampling is the signal, not the rate; what a load "terminates" is the line.
        {{"Sampled a 7.3 kHz test tone with the DAQ card running at 5 kHz. What apparent frequency shows up?",
          "alias_frequency", R"({"f":"7.3 kHz","fs":"5 kHz"})", "f_alias"}, 2300.0},
        {{"Sampling a 11 kHz tone with a codec running at 8 kHz, what apparent frequency shows up?", "alias_frequency",
          R"({"f":"11 kHz","fs":"8 kHz"})", "f_alias"}, 3000.0},
        {{"I sampled the 60 Hz mains hum with a meter that runs at 50 Hz. At what frequency does it alias?",
          "alias_frequency", R"({"f":"60 Hz","fs":"50 Hz"})", "f_alias"}, 10.0},
        {{"A 100 Ω resistor terminates a 50 Ω cable 0.125 wavelengths long. Input reactance?", "input_impedance",
          R"({"RL":"100 Ω","Z0":"50 Ω","length":0.125})", "Xin"}, -30.0},
        {{"A 300 Ω dipole terminates a 75 Ω line 0.2 wavelengths long. What is the input resistance?",
          "input_impedance", R"({"RL":"300 Ω","Z0":"75 Ω","length":0.2})", "Rin"}, 20.593607357738996},
        // A length said as one part of a wavelength, in words.
        {{"A 50 Ω line, an eighth of a wavelength long, is terminated in a 100 Ω resistive load. Input reactance?",
          "input_impedance", R"({"RL":"100 Ω","Z0":"50 Ω","length":0.125})", "Xin"}, -30.0},
        {{"A 50 ohm line, a quarter of a wavelength long, ends in 200 ohm. Input resistance?", "input_impedance",
          R"({"RL":"200 ohm","Z0":"50 ohm","length":0.25})", "Rin"}, 12.5},
        {{"A 25 ohm load terminates a 50 ohm coax half a wavelength long. What input resistance does it show?",
          "input_impedance", R"({"RL":"25 ohm","Z0":"50 ohm","length":0.5})", "Rin"}, 25.0},
        {{"A 75 ohm cable one eighth of a wavelength long is terminated in 150 ohm. What is the input reactance?",
          "input_impedance", R"({"RL":"150 ohm","Z0":"75 ohm","length":0.125})", "Xin"}, -45.0},
        // A head right before a number labels it; it is not asked.
        {{"rect pulse amplitude 5, width 10 us, |X(f)| at 150 kHz?", "rect_pulse_spectrum",
          R"({"A":5,"tau":"10 us","f":"150 kHz"})", "magnitude"}, 1.061032953945969e-05},
        {{"rect pulse amplitude 3, width 2 ms, magnitude at 100 Hz?", "rect_pulse_spectrum",
          R"({"A":3,"tau":"2 ms","f":"100 Hz"})", "magnitude"}, 0.005612935702731834},
        // "minimum order" asks the order: no bound that makes the clause a stopband's.
        {{"Please, which minimum order needs an analog Butterworth high-pass that attenuates at most 3 dB above 2 kHz and "
          "at least 45 dB below 500 Hz?",
          "butterworth_order_analog", R"({"fp":"2 kHz","fstop":"500 Hz","Rp":3,"As":45})", "order"}, 4.0},
        {{"Which minimum order has an analog Butterworth high-pass with at most 1 dB loss above 10 kHz and at least 40 dB "
          "below 2 kHz?",
          "butterworth_order_analog", R"({"fp":"10 kHz","fstop":"2 kHz","Rp":1,"As":40})", "order"}, 4.0},
        // "the 2nd through 5th harmonics": as many values as the range names follow the fundamental; the one
        // reference said of them cancels in the ratio.
        {{"The spectrum analyzer shows the fundamental at 2.0 V rms and the 2nd through 5th harmonics at 0.01, 0.03, "
          "0.005 and 0.008 V. What is the THD in dB?",
          "thd", R"({"V":[2,0.01,0.03,0.005,0.008]})", "db"}, -35.65032111572187},
        {{"Fundamental 1 V, 2nd through 4th harmonics 0.1, 0.05 and 0.02 V. THD in percent?", "thd",
          R"({"V":[1,0.1,0.05,0.02]})", "percent"}, 11.357816691600547},
        {{"Fundamental 4 V, 2nd to 3rd harmonics at 0.12 V and 0.16 V. THD in percent?", "thd",
          R"({"V":[4,0.12,0.16]})", "percent"}, 5.0},
        // "a fundamental amplitude of 2 V": the noun of what is measured between the word and its value.
        {{"A fundamental amplitude of 5 V with 2nd harmonic 0.1 V and 3rd harmonic 0.2 V: THD in percent?", "thd",
          R"({"V":[5,0.1,0.2]})", "percent"}, 4.4721359549995805},
        {{"The fundamental level is 1 V and the harmonics are 0.1 V and 0.05 V. THD?", "thd", R"({"V":[1,0.1,0.05]})",
          "thd"}, 0.1118033988749895},
        // A revision or option mark ("Rev B:", "Option A:", "Rev 2:") is no symbol and no value, and a count
        // joined to taps, points or poles is no coefficient: the FIR's list is its numerator.
        {{"Rev B: 3-tap FIR [1, 2, 1], fs = 4 kHz. Still need: the magnitude response at 1 kHz.", "frequency_response",
          R"({"b":[1,2,1],"f":"1 kHz","fs":"4 kHz"})", "magnitude"}, 2.0},
        {{"Option A: 3-tap FIR [1, 0, -1], fs = 2 kHz. Frequency response at 500 Hz?", "frequency_response",
          R"({"b":[1,0,-1],"f":"500 Hz","fs":"2 kHz"})", "magnitude"}, 2.0},
        {{"Rev. B: 4-tap FIR [0.25, 0.25, 0.25, 0.25]. What is its DC gain?", "dc_gain", R"({"b":[0.25,0.25,0.25,0.25]})",
          "gain"}, 1.0},
        {{"Rev B: b = 3-tap [1, 2, 1]. Group delay in samples at 1 kHz, fs = 8 kHz?", "group_delay",
          R"({"b":[1,2,1],"f":"1 kHz","fs":"8 kHz"})", "samples"}, 1.0},
        {{"2-pole IIR b = [1], a = [1, -1, 0.5]: DC gain?", "dc_gain", R"({"b":[1],"a":[1,-1,0.5]})", "gain"}, 2.0},
        {{"Rev B: 1024-point FFT at 48 kHz. Still need: the bin spacing.", "frequency_resolution",
          R"({"fs":"48 kHz","N":1024})", "df"}, 46.875},
        {{"Rev 2: 2048-point FFT, fs = 8 kHz. What is the frequency resolution?", "frequency_resolution",
          R"({"fs":"8 kHz","N":2048})", "df"}, 3.90625},
        {{"Option B: 3rd-order Butterworth, fc = 2 kHz. Magnitude at 4 kHz?", "butterworth_magnitude",
          R"({"N":3,"fc":"2 kHz","f":"4 kHz"})", "magnitude"}, 0.12403473458920847},
        {{"Rev A: 12-bit ADC. Still need: the ideal quantization SNR.", "quantization_snr", R"({"bits":12})", "sqnr_db"},
         74.0081115499123},
        {{"Rev B: 8-PSK, Eb/N0 = 10 dB. Still need: the symbol error rate.", "mpsk_symbol_error",
          R"({"M":"8","ebn0_db":10})", "ser"}, 0.0030341859621384765},
        // Where a decaying exponential starts, said at t = 0, is the start the capability assumes.
        {{"x(t) = 2 e^(-t/tau), switched on at t = 0, tau = 1 ms. Magnitude of its Fourier transform at 100 Hz?",
          "exponential_pulse_spectrum", R"({"A":2,"tau":"1 ms","f":"100 Hz"})", "magnitude"}, 0.0016934660319296608},
        {{"A decaying exponential of amplitude 3 that starts at t = 0 with time constant 50 us: |X(f)| at 1 kHz?",
          "exponential_pulse_spectrum", R"({"A":3,"tau":"50 us","f":"1 kHz"})", "magnitude"}, 0.00014310423245676973},
        {{"exponential 4 e^(-t/tau) from t = 0, tau = 2 ms. Phase of its Fourier transform at 50 Hz?",
          "exponential_pulse_spectrum", R"({"A":4,"tau":"2 ms","f":"50 Hz"})", "phase"}, -0.5609821161086238},
        // The shape written as exp(-t/τ) beside a plain "pulse": the exponential's transform.
        {{"Pulse with amplitude 3 and τ = 100 us, shape A·exp(-t/τ)u(t), find |X| at 1 kHz", "exponential_pulse_spectrum",
          R"({"A":3,"tau":"100 us","f":"1 kHz"})", "magnitude"}, 0.0002540199047894491},
    };
    // A count written as the capability's argument; the answer's lists are checked against the solver.
    const SolvedCase calls[] = {
        {"MA(3) of [3, 6, 9, 12]", "moving_average", R"({"x":[3,6,9,12],"M":3})", "y"},
        {"butter(2) highpass, fc 1 kHz, fs 8 kHz: b and a?", "butterworth_design",
         R"({"N":2,"fc":"1 kHz","fs":"8 kHz","btype":"highpass"})", "b"},
        // A temperature's unit written once after a run of readings is every reading's.
        {"Readings 10, 12, 14, 16 degC: 2-point moving average?", "moving_average", R"({"x":[10,12,14,16],"M":2})", "y"},
        // A count said of the transform or of padding beside the window's own.
        {"Blackman window, 5 points long, zero-padded to 64 before the FFT: give the coefficients.", "window_coefficients",
         R"({"window":"blackman","N":5})", "w"},
        {"We run a 2048-point FFT but only want a 4-point Hamming window. Coefficients?", "window_coefficients",
         R"({"window":"hamming","N":4})", "w"},
        // Two lists for one input: the one the asking words name, by its name or its own words.
        {"Two captures: y1 = [3, 1, 0, 2] and y2 = [1, 0, 1, 0]. What is the DFT of y1?", "dft_spectrum",
         R"({"x":[3,1,0,2]})", "peak_magnitude"},
        {"Baseline signal [1, 1, 1, 1], noisy signal [2, 0, -1, 1]. Envelope of the noisy signal?", "analytic_envelope",
         R"({"x":[2,0,-1,1]})", "envelope"},
        // Levels in dBm said one by one, put together by the words.
        {"Combine a 3 dBm carrier with a 0 dBm carrier: total in dBm?", "dbm_power_sum", R"({"levels":[3,0]})",
         "total_dBm"},
        {"A 7 dBm tone and a 2 dBm tone are added in a combiner. Total power?", "dbm_power_sum", R"({"levels":[7,2]})",
         "total_dBm"},
        // A limit, a threshold or a reference level in its own clause is no signal of the sum, where the rest
        // are counted.
        {"Two carriers at -30 dBm and -33 dBm; the limit is -25 dBm. Combined power of the two carriers?", "dbm_power_sum",
         R"({"levels":[-30,-33]})", "total_dBm"},
        {"Tones at 5 dBm and 2 dBm hit the mixer together; the datasheet threshold is 10 dBm. Total of the two tones?",
         "dbm_power_sum", R"({"levels":[5,2]})", "total_dBm"},
        // Harmonics by ordinals in words.
        {"Fundamental 0.5 V, second harmonic 0.02 V, third harmonic 0.01 V. THD?", "thd", R"({"V":[0.5,0.02,0.01]})",
         "thd"},
        // Approximation and detail coefficients by their letters.
        {"Rebuild the signal from the Haar coefficients d = [1, -2], a = [4, 6].", "haar_idwt",
         R"({"cA":[4,6],"cD":[1,-2]})", "x"},
        // The part written before the spectrum's name says which list it is.
        {"Re X = [10, -2, -2, -2], Im X = [0, 2, 0, -2]. What is x[n] via the IFFT?", "inverse_dft",
         R"({"re_":[10,-2,-2,-2],"im":[0,2,0,-2]})", "real"},
        {"Real X = [6, -2, -2, -2] and Imag X = [0, 2, 0, -2]; what is x[n] by the inverse DFT?", "inverse_dft",
         R"({"re_":[6,-2,-2,-2],"im":[0,2,0,-2]})", "real"},
        // A revision mark before counts of poles, taps, points and the order: the counts said again or placed.
        {"Rev B: 2-pole resonator b = [1], a = [1, -1.2, 0.72]. Still need: the poles.", "poles_zeros",
         R"({"b":[1],"a":[1,-1.2,0.72]})", "poles"},
        {"Rev B: 7-tap Hamming FIR low-pass, fc = 1 kHz, fs = 8 kHz. Still need: the taps.", "fir_window_design",
         R"({"N":7,"fc":"1 kHz","fs":"8 kHz","window":"hamming"})", "h"},
        {"Rev B: 5-point moving average of [1, 2, 3, 4, 5, 6, 7]. Still need: the output.", "moving_average",
         R"({"x":[1,2,3,4,5,6,7],"M":5})", "y"},
        {"Rev B: 4th-order digital Butterworth lowpass, cutoff 1 kHz, fs = 8 kHz. Still need: the numerator coefficients.",
         "butterworth_design", R"({"N":4,"fc":"1 kHz","fs":"8 kHz","btype":"lowpass"})", "b"},
        {"A 2-stage receiver front end: LNA NF 1 dB, gain 15 dB; mixer NF 10 dB, gain -7 dB. Overall noise figure?",
         "noise_figure_cascade", R"({"nf_db":[1,10],"gain_db":[15,-7]})", "nf_db"},
        // An FIR's list is its numerator, and its denominator 1.
        {"Step response of the 3-tap FIR [1, 1, 1] for 5 samples.", "step_response", R"({"b":[1,1,1],"a":[1],"n":5})", "s"},
        {"Impulse response of the FIR [1, -1] for 4 samples.", "impulse_response", R"({"b":[1,-1],"a":[1],"n":4})", "h"},
        {"An FIR has taps [1, 2, 1]. What are its zeros?", "poles_zeros", R"({"b":[1,2,1],"a":[1]})", "zeros"},
        {"The feedback coefficients are [1, -0.5] and the FIR part is [1, 1]. DC gain?", "dc_gain",
         R"({"b":[1,1],"a":[1,-0.5]})", "gain"},
        {"Coefficients h = [0.5, 0.25]; the signal samples are [8, 4, 2, 1]. Filter them with the FIR.", "fir_filter_output",
         R"({"b":[0.5,0.25],"x":[8,4,2,1]})", "y"},
        {"Rev C: FIR h = [1, 2, 3, 2, 1] at fs = 8 kHz. Group delay at 1 kHz?", "group_delay",
         R"({"b":[1,2,3,2,1],"f":"1 kHz","fs":"8 kHz"})", "samples"},
    };
    for (const SolvedCase &c : calls)
        expect_solved(c);
    // The old value asked of: both values are left as stated, and nothing is answered.
    expect_asked_back({"DPSK link: Eb/N0 was 12 dB and has degraded to 8 dB. What was the BER before?",
                       R"({"ebn0_db":12})", "could not be placed"});
    // Asked of neither list by words of its own: both stay stated, and nothing is answered.
    expect_no_answer("The old burst was [1, 1, 0, 0]; the new burst is [0, 1, 1, 0]. What is its envelope?");
    expect_no_answer("x1 = [1, 2, 0, 0] and x2 = [3, 4, 0, 0]. Envelope of x1 and of x2?");
    expect_no_answer("The wanted carrier is 5 dBm and the limit is 10 dBm. Total?");
    // Levels against two references, or a loss between them, give no gain read here; levels no word adds
    // may each be the one asked.
    expect_no_answer("The mic preamp takes -50 dBV in and puts out 0 dBu. Voltage gain as a ratio?");
    expect_no_answer("The level drops from 4 dBu to -2 dBu across the pad. Voltage ratio?");
    expect_no_answer("-40 dBm and -50 dBm. In watts?");
    expect_no_answer("I measured -12 dBm and -15 dBm at the mixer. What power is that in mW?");
    // A ratio of voltages is no power ratio.
    expect_no_answer("The output voltage is 8 times the input. Power gain in dB?");
    expect_no_answer("The output of the attenuator is 0.05 times the input voltage. What is its attenuation in dB?");
    expect_no_answer("The output of the attenuator is 0.05 times the input voltage. What is the loss in dB?");
    // A return loss is no fall between input and output; a loss of no quantity said, or a factor of neither.
    expect_no_answer("The return loss is 20 dB. What is the output-to-input power ratio?");
    expect_no_answer("The attenuator has a loss of 6 dB. What is the ratio?");
    expect_no_answer("The signal is 200 times the noise. What is the SNR in dB?");
    // "attenuation is 9 dB": the loss said of the value after "is", with no way round asked.
    expect_no_answer("The cable attenuation is 9 dB. What is the power ratio?");
    expect_no_answer("The feeder attenuation is 3 dB. Voltage ratio?");
    // A factor of no quantity said, one of voltages asked as power, a frequency asked that no level was said at.
    expect_no_answer("The output is twice the input. How many dB is that?");
    expect_no_answer("The output voltage is 3x the input voltage. What is the power gain in dB?");
    expect_no_answer("The filter is 6 dB down at 5 kHz and 20 dB down at 20 kHz. What amplitude ratio is it at 7 kHz?");
    // The input said as a part or a multiple of the output: the ratio the other way round, whose dB may be asked either way.
    expect_no_answer("The input voltage is 4 times the output voltage. How many dB is that?");
    expect_no_answer("The input voltage is twice the output voltage. How many dB is that?");
    expect_no_answer("The input power is 0.5 of the output power. How many dB is that?");
    // Above what, the asking words do not say.
    expect_no_answer("The left channel sits at 2 V and the right at 0.5 V. How many dB is the left channel above?");
    // A reference said of one amplitude only, or one that is not a sine's peak, rms or peak-to-peak.
    expect_no_answer("Measured 100 mV rms in and 2 V out. Gain in dB?");
    expect_no_answer("The preamp takes 20 mV average in and gives 1 V rms out. Gain in dB?");
    // An S11 above 0 dB is no passive port's; of two levels in dB either may be the one asked.
    expect_no_answer("S11 is 15 dB. VSWR?");
    expect_no_answer("S11 is -12 dB at 1 GHz and -18 dB at 2 GHz. VSWR?");
    // A limit set aside, but the levels left neither counted nor named.
    expect_no_answer("Channel A reads -40 dBm and channel B -43 dBm; the limit is -35 dBm. Total?");
    // Values of one kind not written as one pair, or beside a third of that kind, keep no order.
    expect_no_answer("The AM envelope is 6 V, the carrier 2 V. Modulation index?");
    expect_no_answer("A 3 m long coax, 3.5 mm and 1 mm, er 2.25: Z0?");
    // Two symbols in pair with one value after them give a ratio of the two, no value of either.
    expect_no_answer("SNR in dB, Ps/Pn = 1000?");
    expect_no_answer("What is the group delay at f/fs = 0.1 of b = [1, 1]?");
    expect_no_answer("What is the alias frequency, f, fs = 7 kHz?");
    // What a thing samples at is no highest frequency of a signal; "three eighths" is no eighth.
    expect_no_answer("The ADC samples at 48 kHz. What is the Nyquist frequency?");
    // Nor is a rate said as a sample rate, one a machine runs at, or one a list of sample rates goes on with.
    for (const char *q : {"Old sample rate 8 kHz, new 16 kHz. Nyquist frequency of the new rate?",
                          "We sample at 8 kHz or 16 kHz. Nyquist frequency?", "Our recorder runs at 48 kHz. Nyquist rate?",
                          "We switched from a 44.1 kHz sample rate to 48 kHz. New Nyquist frequency?",
                          "Sample rates 8 kHz and 16 kHz are supported. Nyquist frequency of each?",
                          "ADC at 48 kHz. Nyquist frequency?"})
        expect_no_answer(q);
    // Which bin a sampled tone falls in is no result of a reading that does not give it.
    for (const char *q : {"A 1 kHz tone sampled at 8 kHz. What's the bin of a 64-point FFT?",
                          "A 3 kHz tone sampled at 8 kHz. Which bin of a 256-point FFT does it land in?"})
        expect_no_answer(q);
    expect_no_answer("A 50 ohm line three eighths of a wavelength long ends in a 100 ohm load. Input reactance?");
    // A range of harmonics with fewer values than it names, or one that does not start at the 2nd.
    expect_no_answer("Fundamental 1 V, 2nd through 4th harmonics 0.1 and 0.05 V. THD in percent?");
    expect_no_answer("Fundamental 1 V, 3rd through 5th harmonics 0.1, 0.05 and 0.02 V. THD?");
    // A count of taps or poles is no list of coefficients, and no other list's length; an exponential that
    // starts later, or stops, is not the one assumed.
    expect_no_answer("b: 5 taps. Group delay at 1 kHz with fs = 8 kHz?");
    expect_no_answer("Step response of the FIR [1, 1] feeding a recursive section, for 4 samples?");
    expect_no_answer("IIR h = [1, 0.5] with a = [1, -0.5]: DC gain?");
    expect_no_answer("Part B: 4 taps. DC gain of the FIR?");
    expect_no_answer("a 3-stage chain, NF 2 dB with 20 dB gain then NF 8 dB with 10 dB gain. What is the cascade noise figure?");
    expect_no_answer("a 3-pole filter with b = [1] and a = [1, -0.9, 0.2]: is it stable?");
    expect_no_answer("decaying exponential 5 e^(-t/tau) starting at t = 2 ms, tau = 10 us: real part of its Fourier transform at 20 kHz?");
    expect_no_answer("exponential 4 e^(-t/tau) from t = 0 to t = 5 ms, tau = 2 ms: Fourier transform magnitude at 50 Hz?");
    // A result in bins depends on the transform's length: no answer is shown there.
    {
        quvo::Json r = reply("Main-lobe width in bins of an 8-point Hann window zero-padded to 64 points?");
        EXPECT_NE(text_at(r, "/outcome"), "SOLVED");
        EXPECT_FALSE(r.find("answer"));
    }
    for (const Case &c : cases) {
        expect_solved(c.solved);
        SCOPED_TRACE(c.solved.question);
        quvo::Json r = reply(c.solved.question);
        const quvo::Json *got = r.pointer("/answer/values/0/1");
        ASSERT_TRUE(got && got->is_number());
        EXPECT_NEAR(*got->as_double(), c.first_value, 1e-9 * std::max(1.0, std::fabs(c.first_value)));
    }
}

// A value written in a form or beside words other than the input's own is read as that input: window
// names in other spellings, a unit joined by a hyphen or written in samples per second, a Greek letter
// for the symbol, a bare impedance after its symbol, counts in words, "unit height", a band's edges, a
// bare-prefix band edge with its level, the -3 dB point of a filter, and engineers' words for an input
// ("runs at", "transmits at", "apart", "repeats every", "bore" and "rod", "of signal" and "of noise").
TEST(PackAsk, ValuesWrittenInOtherFormsAreRead) {
    struct Case {
        SolvedCase solved;
        const char *first_value; // JSON
    };
    const Case cases[] = {
        {{"Main-lobe width of a 512-point hanning window?", "window_mainlobe_width", R"({"window":"hann","N":512})",
          "width_bins"}, "4"},
        {{"What is the main-lobe width of a boxcar window of 100 points?", "window_mainlobe_width",
          R"({"window":"rectangular","N":100})", "width_bins"}, "2"},
        {{"Input impedance of a 0.25λ, 75-ohm line terminated in 150 ohms?", "input_impedance",
          R"({"RL":"150 ohm","Z0":"75 ohm","length":0.25})", "Rin"}, "37.5"},
        {{"Spectrum magnitude of a 2 ms-wide rectangular pulse of amplitude 3 at 250 Hz?", "rect_pulse_spectrum",
          R"({"A":3,"tau":"2 ms","f":"250 Hz"})", "magnitude"}, "0.003819718634205488"},
        {{"A decaying exponential pulse, amplitude 2, τ = 0.5 ms: magnitude of its transform at 300 Hz?",
          "exponential_pulse_spectrum", R"({"A":2,"tau":"0.5 ms","f":"300 Hz"})", "magnitude"}, "0.0007277271833895271"},
        {{"Reflection coefficient magnitude for ZL = 25 + j25 ohm with Z0 = 50?", "reflection_coefficient",
          R"({"RL":"25 ohm","Z0":"50 ohm","XL":"25 ohm"})", "gamma_mag"}, "0.4472135954999579"},
        {{"Reflection coefficient magnitude for R_L = 100 ohm on a line with Zo = 50 ohm?", "reflection_coefficient",
          R"({"RL":"100 ohm","Z0":"50 ohm"})", "gamma_mag"}, "0.3333333333333333"},
        // A symbol with a Greek letter before "=", and a load impedance written as one real number.
        {{"Z0 of a coax with D = 3.5 mm, d = 1 mm and ε_r = 2.1?", "coax_impedance",
          R"({"D":"3.5 mm","d":"1 mm","er":2.1})", "Z0"}, "51.8334311769736"},
        {{"Coax impedance: D = 3.5 mm, d = 1 mm, εr = 2.1", "coax_impedance", R"({"D":"3.5 mm","d":"1 mm","er":2.1})",
          "Z0"}, "51.8334311769736"},
        {{"Reflection coefficient for Z0 = 50, ZL = 75?", "reflection_coefficient", R"({"RL":"75 ohm","Z0":"50 ohm"})",
          "gamma_mag"}, "0.2"},
        {{"ZL = 100, Z0 = 50: quarter-wave transformer impedance?", "quarter_wave_transformer",
          R"({"RL":"100 ohm","Z0":"50 ohm"})", "Zt"}, "70.71067811865476"},
        // An impedance's own symbol right before a bare number names it, last in the question too.
        {{"Input impedance for RL 100, Z0 50, length 0.2", "input_impedance",
          R"({"RL":"100 ohm","Z0":"50 ohm","length":0.2})", "Rin"}, "26.928588541323354"},
        {{"Quarter-wave transformer: RL 200, Z0 50", "quarter_wave_transformer", R"({"RL":"200 ohm","Z0":"50 ohm"})",
          "Zt"}, "100"},
        {{"Reflection coefficient for Z0 50, ZL 75?", "reflection_coefficient", R"({"RL":"75 ohm","Z0":"50 ohm"})",
          "gamma_mag"}, "0.2"},
        {{"Our codec (firmware v3.1) runs at 16 kHz; group delay of b = [1, 2, 1] at 2 kHz?", "group_delay",
          R"({"b":[1,2,1],"f":"2 kHz","fs":"16 kHz"})", "samples"}, "1"},
        {{"SNR in dB with 2 mW of signal against 10 uW of noise?", "snr_from_powers", R"({"Ps":"2 mW","Pn":"10 uW"})",
          "snr_db"}, "23.010299956639813"},
        // A power written with a caret is one number, and a minus after a slash still signs its number.
        // A rate in bytes per second is eight times the bits.
        {{"need 10 MB/s through 4 MHz of bandwidth - Shannon minimum SNR?", "shannon_min_snr",
          R"({"C":8e+07,"B":"4 MHz"})", "snr_db"}, "60.20599499103933"},
        {{"FFT of 2^10 points at 16 kHz: frequency of bin 12?", "bin_frequency", R"({"k":12,"fs":"16 kHz","N":1024})",
          "f_k"}, "187.5"},
        {{"FFT of 2**11 points at 16 kHz: frequency of bin 12?", "bin_frequency", R"({"k":12,"fs":"16 kHz","N":2048})",
          "f_k"}, "93.75"},
        // A ratio written as a fraction; a band written with a dash between its edges; a rate in samples
        // per second before "channel" is the sampling rate, not the channel's width.
        {{"Power ratio 1/100 in dB?", "power_ratio_to_db", R"({"ratio":0.01})", "dB"}, "-20"},
        {{"Express a voltage ratio of 1/8 in dB.", "amplitude_ratio_to_db", R"({"ratio":0.125})", "dB"},
         "-18.06179973983887"},
        {{"Minimum sampling rate for a signal band-limited to 300 Hz - 3.4 kHz?", "nyquist_rate",
          R"({"fmax":"3400 Hz"})", "fs_min"}, "6800"},
        {{"Shannon capacity of the 300 Hz - 3.4 kHz band at 30 dB SNR?", "shannon_capacity",
          R"({"B":"3100 Hz","snr_db":30})", "C"}, "30898.401402391577"},
        {{"Group delay of taps [0.25, 0.5, 0.25] at 1 kHz on a 10 kS/s channel?", "group_delay",
          R"({"b":[0.25,0.5,0.25],"f":"1 kHz","fs":"10 kHz"})", "samples"}, "1"},
        // The rate of a digital device (codec, intercom, ADC) is the rate it samples at.
        {{"Bilinear one-pole low-pass with a 1 kHz cutoff on the 48 kHz codec: a1?", "bilinear_rc_lowpass",
          R"({"fc":"1 kHz","fs":"48 kHz"})", "a1"}, "-0.8771413837316513"},
        {{"Alias of a 30 kHz tone on a 48 kHz codec?", "alias_frequency", R"({"f":"30 kHz","fs":"48 kHz"})", "f_alias"},
         "18000"},
        // "q:" opening the text is "question", not the symbol Q taking the number after it; a plain number
        // after a lone "Q:" stays the Q factor.
        {{"quick q: 12-bit ADC SQNR?", "quantization_snr", R"({"bits":12})", "sqnr_db"}, "74.0081115499123"},
        {{"Q: 16-PSK SER at Eb/N0 = 14 dB?", "mpsk_symbol_error", R"({"M":"16","ebn0_db":14})", "ser"},
         "0.005682777544107004"},
        {{"dumb q: 3-point moving average of [3, 6, 9, 12]", "moving_average", R"({"x":[3,6,9,12],"M":3})", "y"},
         "[1,3,6,9]"},
        {{"Q: 35, f0 = 50 Hz, fs = 500 Hz: notch filter coefficients?", "notch_filter_design",
          R"({"f0":"50 Hz","Q":35,"fs":"500 Hz"})", "b"},
         "[0.9911036356468101,-1.6036393688501307,0.9911036356468101]"},
        // The unit converted to, before a colon, is asked for: no label of the value after it.
        {{"watts to dBm: 2.5 mW", "watts_to_dbm", R"({"P":"2.5 mW"})", "dBm"}, "3.979400086720376"},
        {{"convert to dBm: 3 W", "watts_to_dbm", R"({"P":"3 W"})", "dBm"}, "34.77121254719662"},
        // A power in superscript digits, and an "x10" glued to its mantissa, are read as with a caret.
        {{"SNR in dB with signal 5×10⁻³ W and noise 2×10⁻⁶ W?", "snr_from_powers", R"({"Ps":"5e-3 W","Pn":"2e-6 W"})",
          "snr_db"}, "33.979400086720375"},
        {{"Free-space loss over 10³ m at 2.4 GHz?", "free_space_path_loss", R"({"d":"1e3 m","f":"2.4 GHz"})", "loss_db"},
         "100.0520080561155"},
        {{"whats the period of a 2x10^3 Hz tone", "period_from_frequency", R"({"f":"2e3 Hz"})", "T"}, "0.0005"},
        {{"How far can a 40 dBi, 3 GHz radar with Pt = 10⁶ W see a 1 m² target if the minimum detectable power is "
          "10⁻¹³ W?",
          "radar_max_range", R"({"Pt":"1e6 W","G_db":40,"f":"3 GHz","sigma":"1 m²","Pmin":"1e-13 W"})", "Rmax"},
         "266343.6371351149"},
        {{"Radar: Pt 500 kW, G 35 dBi, 5 GHz, sigma 2 m^2, smallest detectable echo 3 x 10^-13 W. Max range?",
          "radar_max_range", R"({"Pt":"500 kW","G_db":35,"f":"5 GHz","sigma":"2 m^2","Pmin":"3e-13 W"})", "Rmax"},
         "88153.10979500397"},
        {{"overall NF? amp 2dB NF/15dB gain, then a pad 6dB NF/-6dB gain", "noise_figure_cascade",
          R"({"nf_db":[2,6],"gain_db":[15,-6]})", "nf_db"}, "2.2509284498175837"},
        // Each value after its label: "noise" is the second value's, not the first's.
        {{"signal 3 mW noise 30 uW, SNR in dB?", "snr_from_powers", R"({"Ps":"3 mW","Pn":"30 uW"})", "snr_db"}, "20"},
        {{"A coax test fixture has a 16 mm bore and a 4 mm rod on its axis. Impedance?", "coax_impedance",
          R"({"D":"16 mm","d":"4 mm"})", "Z0"}, "83.1201188515847"},
        {{"Free-space path loss between masts 30 km apart at 2 GHz?", "free_space_path_loss",
          R"({"d":"30 km","f":"2 GHz"})", "loss_db"}, "128.01080822955623"},
        {{"The pulse train repeats every 40 us. What is its frequency?", "frequency_from_period", R"({"T":"40 us"})",
          "f"}, "25000"},
        {{"5th-order analog Butterworth low-pass with its -3 dB point at 1 kHz: magnitude at 1.5 kHz?",
          "butterworth_magnitude", R"({"N":5,"fc":"1 kHz","f":"1.5 kHz"})", "magnitude"}, "0.13056005305961635"},
        {{"Give the first five samples of the impulse response of b = [1], a = [1, -0.9].", "impulse_response",
          R"({"b":[1],"a":[1,-0.9],"n":5})", "h"}, "[1.0, 0.9, 0.81, 0.729, 0.6561]"},
        {{"What Nyquist rate does a signal occupying 50 Hz to 8 kHz need?", "nyquist_rate", R"({"fmax":"8000 Hz"})",
          "fs_min"}, "16000"},
        {{"Shannon capacity of a channel passing 1 kHz to 5 kHz at 20 dB SNR?", "shannon_capacity",
          R"({"B":"4000 Hz","snr_db":20})", "C"}, "26632.845931007178"},
        // A two-sided spectrum about zero reaches its upper end.
        {{"two-sided spectrum occupies -15 kHz to 15 kHz, what's the Nyquist rate", "nyquist_rate",
          R"({"fmax":"15000 Hz"})", "fs_min"}, "30000"},
        {{"complex baseband, -10 MHz to +10 MHz, minimum sample rate?", "nyquist_rate", R"({"fmax":"10000000 Hz"})",
          "fs_min"}, "20000000"},
        {{"Digital Butterworth order: pass 4k (1 dB), stop 8k (40 dB), fs 48k", "butterworth_order_digital",
          R"({"fp":"4 kHz","fstop":"8 kHz","fs":"48 kHz","Rp":1,"As":40})", "order"}, "7"},
        {{"Rectangular pulse of unit amplitude, 1 ms wide: X(f) at 500 Hz?", "rect_pulse_spectrum",
          R"({"A":1,"tau":"1 ms","f":"500 Hz"})", "X"}, "0.0006366197723675814"},
        {{"A rectangular pulse of amplitude 2 extends from -1 ms to +1 ms. X(f) at 200 Hz?", "rect_pulse_spectrum",
          R"({"A":2,"tau":"0.002 s","f":"200 Hz"})", "X"}, "0.0030273069145626283"},
        {{"Chebyshev I analog low-pass passing up to 2 kHz with 0.5 dB ripple and 40 dB at 5 kHz. Minimum order?",
          "chebyshev1_order_analog", R"({"fp":"2 kHz","fstop":"5 kHz","Rp":0.5,"As":40})", "order"}, "5"},
        {{"Design a 9-tap FIR low-pass with no tapering, 1 kHz cutoff, 8 kHz sampling.", "fir_window_design",
          R"({"N":9,"fc":"1 kHz","fs":"8 kHz","window":"rectangular"})", "h"},
         "[0.0, 0.06420627002571408, 0.13620206678963095, 0.1926188100771422, 0.21394570621502546, "
         "0.1926188100771422, 0.13620206678963095, 0.06420627002571408, 0.0]"},
        {{"Notch coefficients to reject 60 Hz hum with Q = 30, fs = 1 kHz?", "notch_filter_design",
          R"({"f0":"60 Hz","Q":30,"fs":"1 kHz"})", "b"}, "[0.9937559649536571, -1.847941857850199, 0.9937559649536571]"},
        {{"Butterworth low-pass magnitude, 4th order, rolling off at 2 kHz, evaluated at 3 kHz?", "butterworth_magnitude",
          R"({"N":4,"fc":"2 kHz","f":"3 kHz"})", "magnitude"}, "0.19378641821298997"},
        // A range of indices from 0 counts the samples; h[0..3] asks for the sequence, not a gain.
        {{"Impulse response of b = [1], a = [1, -0.5] for n = 0..5", "impulse_response", R"({"b":[1],"a":[1,-0.5],"n":6})",
          "h"}, "[1.0, 0.5, 0.25, 0.125, 0.0625, 0.03125]"},
        {{"List h[0..3] for b = [1], a = [1, -0.5].", "impulse_response", R"({"b":[1],"a":[1,-0.5],"n":4})", "h"},
         "[1.0, 0.5, 0.25, 0.125]"},
        {{"b = [3], a = [1, 0.5]. First 3 impulse response values?", "impulse_response", R"({"b":[3],"a":[1,0.5],"n":3})",
          "h"}, "[3.0, -1.5, 0.75]"},
        // A fraction of what is left or passed is that ratio.
        {{"The output amplitude is one fifth of the input amplitude. Gain in dB?", "amplitude_ratio_to_db",
          R"({"ratio":0.2})", "dB"}, "-13.979400086720375"},
        // The at sign is the word "at".
        {{"my fft is 1024 pts @ 8k; what frequency is bin 100?", "bin_frequency", R"({"k":100,"fs":"8 kHz","N":1024})",
          "f_k"}, "781.25"},
        {{"Total of -7 dBm + -7 dBm + -4 dBm, in dBm?", "dbm_power_sum", R"({"levels":[-7,-7,-4]})", "total_dBm"},
         "-0.9845470115510503"},
        {{"The AM envelope peaks at 3 V and bottoms out at 1 V. Modulation index?", "am_modulation_index",
          R"({"Vmax":"3 V","Vmin":"1 V"})", "m"}, "0.5"},
        // A boxcar averager is a moving average, not a window.
        {{"Apply a 4-point boxcar averager to 2, 4, 6, 8.", "moving_average", R"({"x":[2,4,6,8],"M":4})", "y"},
         "[0.5, 1.5, 3.0, 5.0]"},
        // A number in words is read as its digits would be: before a unit, before counted points, after
        // its label, in a list; "minus" and "negative" sign it. "one" after another word is a pronoun.
        {{"What is the period of a wave at two and a half kilohertz?", "period_from_frequency", R"({"f":"2.5 kHz"})", "T"},
         "0.0004"},
        {{"A power level of minus thirty dBm is how many watts?", "dbm_to_watts", R"({"dBm":-30})", "P"}, "1e-06"},
        // ...and closed by the next label that has its own value ("amplitude five width ten microseconds").
        {{"butterworth magnitude order four cutoff one kilohertz at two kilohertz", "butterworth_magnitude",
          R"({"N":4,"fc":"1 kHz","f":"2 kHz"})", "magnitude"}, "0.06237828615518053"},
        {{"exponential pulse spectrum amplitude three tau two milliseconds at one hundred hertz",
          "exponential_pulse_spectrum", R"({"A":3,"tau":"2 ms","f":"100 Hz"})", "magnitude"}, "0.0037360619537969994"},
        {{"fourier series square wave amplitude four harmonic three, amplitude of the harmonic?",
          "fourier_series_harmonic", R"({"waveform":"square","A":4,"n":3})", "amplitude"}, "1.6976527263135504"},
        // Four or more numbers said one word each are a list said aloud.
        {{"whats the magnitude of bin one of the dft of one two three four", "dft_bin", R"({"x":[1,2,3,4],"k":1})",
          "magnitude"}, "2.8284271247461903"},
        {{"haar wavelet transform two levels deep on two four six eight ten twelve fourteen sixteen whats the approximation",
          "haar_dwt", R"({"x":[2,4,6,8,10,12,14,16],"levels":2})", "approximation"}, "[10.000000000000002, 26.0]"},
        {{"mean of the samples three one four one five?", "signal_statistics", R"({"x":[3,1,4,1,5]})", "mean"}, "2.8"},
        {{"Convert a voltage gain of twenty-six decibels to an amplitude ratio.", "db_to_amplitude_ratio", R"({"dB":26})",
          "ratio"}, "19.952623149688797"},
        {{"A signal that is negative six dB relative to the reference: amplitude ratio?", "db_to_amplitude_ratio",
          R"({"dB":-6})", "ratio"}, "0.5011872336272722"},
        {{"FIR taps one quarter, one half, one quarter; input 4, 8, 4. Output?", "fir_filter_output",
          R"({"b":[0.25,0.5,0.25],"x":[4,8,4]})", "y"}, "[1.0, 4.0, 6.0]"},
        {{"Carrier 400 W, modulation index three quarters: total transmitted power?", "am_power",
          R"({"Pc":"400 W","m":0.75})", "Pt"}, "512.5"},
        {{"Hamming window, length sixty-four: main-lobe width in bins?", "window_mainlobe_width",
          R"({"window":"hamming","N":64})", "width_bins"}, "4"},
        {{"A radar at three gigahertz sees a target closing at a hundred metres per second. Doppler shift?",
          "radar_doppler", R"({"v":"100 m/s","f":"3 GHz"})", "fd"}, "2001.3852387791685"},
        {{"Free-space path loss at nine hundred megahertz over five kilometres?", "free_space_path_loss",
          R"({"d":"5 km","f":"900 MHz"})", "loss_db"}, "105.51203349739025"},
        {{"Path loss over a quarter of a kilometre at 2.4 GHz?", "free_space_path_loss", R"({"d":"0.25 km","f":"2.4 GHz"})",
          "loss_db"}, "88.01080822955625"},
        {{"What is the frequency resolution of a one thousand and twenty-four point DFT at 8 kHz?", "frequency_resolution",
          R"({"fs":"8 kHz","N":1024})", "df"}, "7.8125"},
        {{"Eb/N0 of nine dB: BER of BPSK?", "bpsk_ber", R"({"ebn0_db":9})", "ber"}, "3.3627228419617505e-05"},
        {{"quick one: VSWR for a reflection coefficient of 0.2?", "vswr_from_reflection", R"({"gamma":0.2})", "vswr"},
         "1.5"},
        {{"What is 20 W in decibels relative to one watt?", "watts_to_dbm", R"({"P":"20 W"})", "dBW"}, "13.010299956639813"},
        {{"A square wave of amplitude 2 V: what is the amplitude of its third harmonic?", "fourier_series_harmonic",
          R"({"waveform":"square","A":2,"n":3})", "amplitude"}, "0.8488263631567752"},
        {{"The ADC runs at ten to the sixth samples per second and takes a 1024-point FFT. Frequency resolution?",
          "frequency_resolution", R"({"fs":"1e6 Hz","N":1024})", "df"}, "976.5625"},
        {{"Wavelength of a two point four gigahertz radar looking at a car approaching at 30 m/s?", "radar_doppler",
          R"({"v":"30 m/s","f":"2.4 GHz"})", "wavelength"}, "0.12491352416666666"},
        {{"Bin spacing of a sixty-four-point FFT at 8 kHz?", "frequency_resolution", R"({"fs":"8 kHz","N":64})", "df"},
         "125"},
        {{"Ideal SQNR of a twelve-bit ADC with a full-scale sine?", "quantization_snr", R"({"bits":12})", "sqnr_db"},
         "74.0081115499123"},
        {{"The amplifier has a voltage gain of forty times. In dB?", "amplitude_ratio_to_db", R"({"ratio":40})", "dB"},
         "32.04119982655925"},
        {{"A notch with a Q of twenty at 1 kHz, fs = 8 kHz: coefficients b?", "notch_filter_design",
          R"({"f0":"1 kHz","Q":20,"fs":"8 kHz"})", "b"}, "[0.9807407257976642, -1.3869768355946899, 0.9807407257976642]"},
        {{"A square wave of amplitude one: amplitude of the third harmonic?", "fourier_series_harmonic",
          R"({"waveform":"square","A":1,"n":3})", "amplitude"}, "0.4244131815783876"},
        {{"A VSWR of one point five corresponds to what return loss?", "reflection_from_vswr", R"({"vswr":1.5})",
          "return_loss_db"}, "13.979400086720375"},
        {{"The FIR taps are one, two, one and the input is 1, 0, 0, 0. Output?", "fir_filter_output",
          R"({"b":[1,2,1],"x":[1,0,0,0]})", "y"}, "[1.0, 2.0, 1.0, 0.0]"},
        {{"Moving average of length three over 1, 2, 3, 4, 5?", "moving_average", R"({"x":[1,2,3,4,5],"M":3})", "y"},
         "[0.3333333333333333, 1.0, 2.0, 3.0, 4.0]"},
        // Numbers as they are said: compounds, "point six", "oh" after the point, a spoken comma, and "k",
        // "meg" and "gig" after a number as "48k" and "2.4G" are written.
        {{"alias frequency of a five k tone sampled at eight k", "alias_frequency", R"({"f":"5 kHz","fs":"8 kHz"})",
          "f_alias"}, "3000"},
        {{"frequency resolution of a sixty four point fft at forty eight k", "frequency_resolution",
          R"({"fs":"48 kHz","N":64})", "df"}, "750"},
        {{"how long a record is a sixteen thousand three hundred eighty four point fft at forty four point one k",
          "frequency_resolution", R"({"fs":"44.1 kHz","N":16384})", "duration"}, "0.37151927437641724"},
        {{"free space path loss at nine hundred meg over five kilometres", "free_space_path_loss",
          R"({"d":"5 km","f":"900 MHz"})", "loss_db"}, "105.51203349739025"},
        {{"free space path loss over ten kilometres at two point four gig", "free_space_path_loss",
          R"({"d":"10 km","f":"2.4 GHz"})", "loss_db"}, "120.0520080561155"},
        {{"whats the nyquist rate for a tone at twenty two point oh five k", "nyquist_rate", R"({"fmax":"22.05 kHz"})",
          "fs_min"}, "44100"},
        {{"amplitude ratio of point five in db", "amplitude_ratio_to_db", R"({"ratio":0.5})", "dB"},
         "-6.020599913279624"},
        {{"convert minus point five db to an amplitude ratio", "db_to_amplitude_ratio", R"({"dB":-0.5})", "ratio"},
         "0.9440608762859234"},
        {{"bpsk ber at eb over n zero of nine point five db", "bpsk_ber", R"({"ebn0_db":9.5})", "ber"},
         "1.2108893277033685e-05"},
        {{"what frequency is bin forty seven of a one thousand twenty four point fft at forty eight k", "bin_frequency",
          R"({"k":47,"fs":"48 kHz","N":1024})", "f_k"}, "2203.125"},
        {{"moving average of length three over one comma two comma three comma four", "moving_average",
          R"({"x":[1,2,3,4],"M":3})", "y"}, "[0.3333333333333333, 1.0, 2.0, 3.0]"},
        {{"dft magnitudes of one comma two comma three comma four", "dft_spectrum", R"({"x":[1,2,3,4]})", "magnitude"},
         "[10.0, 2.8284271247461903, 2.0, 2.8284271247461903]"},
        {{"what order analog chebyshev type one do i need for half a db ripple up to ten k and forty db down at "
          "twenty k", "chebyshev1_order_analog", R"({"fp":"10 kHz","fstop":"20 kHz","Rp":0.5,"As":40})", "order"},
         "5"},
        {{"for a decaying exponential with amplitude one and a one microsecond time constant what is the phase of "
          "its fourier transform at one hundred sixty kilohertz", "exponential_pulse_spectrum",
          R"({"A":1,"tau":"1 us","f":"160 kHz"})", "phase"}, "-0.7880459523524908"},
        {{"return loss for a vswr of one point five to one", "reflection_from_vswr", R"({"vswr":1.5})",
          "return_loss_db"}, "13.979400086720375"},
        {{"vswr of two to one whats the reflection coefficient", "reflection_from_vswr", R"({"vswr":2.0})", "gamma"},
         "0.3333333333333333"},
        {{"sqnr of an ideal sixteen bit adc with a full scale sine", "quantization_snr", R"({"bits":16})", "sqnr_db"},
         "98.0905112030308"},
        // A number said in more than one word, or joined by a hyphen, is read wherever its digits would be; so
        // is one word before "times", a whole number after "order", and "sixteen-QAM". A number word in a name
        // or a count of things ("the two sidebands", "two generators", "first-order") stays a word.
        {{"The output power is three hundred times the input. Gain in dB?", "power_ratio_to_db", R"({"ratio":300})",
          "dB"}, "24.771212547196626"},
        {{"An amplifier multiplies the voltage by one hundred and fifty. Gain in dB?", "amplitude_ratio_to_db",
          R"({"ratio":150})", "dB"}, "43.52182518111363"},
        {{"The voltage at the output is twenty five times the input voltage. Gain in dB?", "amplitude_ratio_to_db",
          R"({"ratio":25})", "dB"}, "27.958800173440753"},
        {{"Two times the power: how many dB?", "power_ratio_to_db", R"({"ratio":2})", "dB"}, "3.010299956639812"},
        {{"Two thousand and forty-eight point FFT at 48 kHz, bin spacing?", "frequency_resolution",
          R"({"fs":"48 kHz","N":2048})", "df"}, "23.4375"},
        {{"Order five Butterworth low-pass, cutoff one kilohertz: magnitude at two kilohertz?", "butterworth_magnitude",
          R"({"N":5,"fc":"1 kHz","f":"2 kHz"})", "magnitude"}, "0.031234752377721213"},
        {{"Sixteen-QAM symbol error rate at an Eb/N0 of fifteen dB?", "mqam_symbol_error", R"({"M":"16","ebn0_db":15})",
          "ser"}, "7.36742068740527e-07"},
        {{"Eight-PSK symbol error rate at 12 dB Eb/N0?", "mpsk_symbol_error", R"({"M":"8","ebn0_db":12})", "ser"},
         "0.00019013636469900964"},
        {{"AM carrier of 100 W at m = 0.5: power in the two sidebands?", "am_power", R"({"Pc":"100 W","m":0.5})", "Psb"},
         "12.5"},
        {{"Two generators at 0 dBm and 3 dBm are combined. Total power in dBm?", "dbm_power_sum", R"({"levels":[0,3]})",
          "total_dBm"}, "4.764348624364853"},
        {{"First-order digital Butterworth low-pass, fc = 1 kHz, fs = 8 kHz: coefficients b?", "butterworth_design",
          R"({"N":1,"fc":"1 kHz","fs":"8 kHz","btype":"lowpass"})", "b"}, "[0.292893218813, 0.292893218813]"},
        // "8-ary PSK" and "eight-phase PSK" are 8-PSK.
        {{"Eb/N0 = 12 dB and 8-ary PSK: symbol error rate?", "mpsk_symbol_error", R"({"M":"8","ebn0_db":12})", "ser"},
         "0.00019013636469900964"},
        {{"eight psk at twelve db eb over n zero symbol error rate", "mpsk_symbol_error", R"({"M":"8","ebn0_db":12})",
          "ser"}, "0.00019013636469900964"},
        {{"An AM carrier of 1 kW modulated seventy per cent: total sideband power?", "am_power",
          R"({"Pc":"1 kW","m":0.7})", "Psb"}, "245"},
        // A unit per a unit, spelled out.
        {{"A target approaches at 50 meters per second; the radar runs at 10 GHz. Doppler shift?", "radar_doppler",
          R"({"v":"50 m/s","f":"10 GHz"})", "fd"}, "3335.6415083066413"},
        // Semicolons part a list as commas do, bare, in braces, parentheses or brackets.
        {{"RMS of the record {2; -2; 4; 0}?", "signal_statistics", R"({"x":[2,-2,4,0]})", "rms"}, "2.449489742783178"},
        {{"Moving average of length 2 over (4; 6; 8; 10)?", "moving_average", R"({"x":[4,6,8,10],"M":2})", "y"},
         "[2.0, 5.0, 7.0, 9.0]"},
        {{"FIR taps [0.5; 0.5], input 2; 4; 6; 8. Output?", "fir_filter_output", R"({"b":[0.5,0.5],"x":[2,4,6,8]})", "y"},
         "[1.0, 3.0, 5.0, 7.0]"},
        // A list of complex numbers is a spectrum's real and imaginary parts; the indices of a list given,
        // said again as a range, are its length; "0, 1, ..., 3" is a range.
        {{"Inverse DFT of the spectrum [4, 2-2j, 0, 2+2j]?", "inverse_dft", R"({"re_":[4,2,0,2],"im":[0,-2,0,2]})",
          "real"}, "[2.0, 2.0, 0.0, 0.0]"},
        {{"IDFT: X[k] = 8, -j4, 0, j4 for k = 0..3", "inverse_dft", R"({"re_":[8,0,0,0],"im":[0,-4,0,4]})", "real"},
         "[2.0, 4.0, 2.0, 0.0]"},
        {{"DFT magnitudes of x[n] = 2, 0, 2, 0 for n = 0..3", "dft_spectrum", R"({"x":[2,0,2,0]})", "magnitude"},
         "[4.0, 0.0, 4.0, 0.0]"},
        // An amplification of a number, or a share of the input passed, is a ratio.
        {{"The divider output is 0.3 of the input voltage. In dB?", "amplitude_ratio_to_db", R"({"ratio":0.3})", "dB"},
         "-10.457574905606752"},
        {{"Power amplification of 200: in dB?", "power_ratio_to_db", R"({"ratio":200})", "dB"}, "23.010299956639813"},
        {{"The step attenuator passes 0.1 of its input amplitude. How many dB?", "amplitude_ratio_to_db",
          R"({"ratio":0.1})", "dB"}, "-20"},
        // The rate a converter runs at, or a tone is digitized at, is the sampling rate.
        {{"A 2 kHz tone digitized at 16 kHz goes into a 512-point FFT. Frequency resolution?", "frequency_resolution",
          R"({"fs":"16 kHz","N":512})", "df"}, "31.25"},
        {{"ADC at 8 kHz and a 5 kHz tone: alias frequency?", "alias_frequency", R"({"f":"5 kHz","fs":"8 kHz"})",
          "f_alias"}, "3000"},
        // The unit the answer is asked in is no word of the value after it.
        {{"A 4th-order Butterworth low-pass, cutoff 2 kHz. Its attenuation in dB at 5 kHz?", "butterworth_magnitude",
          R"({"N":4,"fc":"2 kHz","f":"5 kHz"})", "attenuation_db"}, "31.83804595384659"},
        // A bare mega or giga prefix is a frequency, never megametres.
        {{"FSPL at 900M over 10 km", "free_space_path_loss", R"({"d":"10 km","f":"900 MHz"})", "loss_db"},
         "111.53263341066987"},
        // ...nor a speed: "a 24 gig radar" beside a speed in m/s.
        {{"doppler shift for a car coming towards a 24 gig radar at 30 metres per second", "radar_doppler",
          R"({"v":"30 m/s","f":"24 GHz"})", "fd"}, "4803.323451518262"},
        {{"a 77G radar sees a car approaching at 20 m/s, doppler?", "radar_doppler", R"({"v":"20 m/s","f":"77 GHz"})",
          "fd"}, "10273.774817495563"},
        {{"List h[n] for n = 0, 1, ..., 3 of the filter b = [2], a = [1, 0.5].", "impulse_response",
          R"({"b":[2],"a":[1,0.5],"n":4})", "h"}, "[2.0, -1.0, 0.5, -0.25]"},
        // One value said twice, in another unit or notation and equal within the rounding of its digits, is
        // one statement; so are the coefficients of an expression written out as lists.
        {{"Period of a 10 kHz tone, that is 10,000 Hz?", "period_from_frequency", R"({"f":"10 kHz"})", "T"}, "0.0001"},
        {{"Frequency of bin 12 in a 1024-point FFT at fs = 48 kHz (that is 48,000 Hz)?", "bin_frequency",
          R"({"k":12,"fs":"48 kHz","N":1024})", "f_k"}, "562.5"},
        {{"A tone at 6283 rad/s (1 kHz) sampled at 1.5 kHz: where does it alias?", "alias_frequency",
          R"({"f":"999.970507446378 Hz","fs":"1.5 kHz"})", "f_alias"}, "500.02949255362205"},
        {{"Friis: Pt = 2 W (33 dBm), Gt 10 dBi, Gr 3 dBi, 2.4 GHz, 5 km. Received power?", "friis_received_power",
          R"({"Pt":"2 W","Gt_db":10,"Gr_db":3,"f":"2.4 GHz","d":"5 km"})", "Pr_dbm"}, "-68.02110818619606"},
        {{"SNR in dB from a signal of 1 mW (0 dBm) and noise of 1 uW (-30 dBm)", "snr_from_powers",
          R"({"Ps":"1 mW","Pn":"1 uW"})", "snr_db"}, "30"},
        {{"BPSK BER at Eb/N0 of 9.6 dB (about 9.12 linear)?", "bpsk_ber", R"({"ebn0_db":9.6})", "ber"},
         "9.736176018578607e-06"},
        {{"QPSK BER at an Eb/N0 of 10 dB, i.e. a linear Eb/N0 of 10?", "qpsk_error_rates", R"({"ebn0_db":10})", "ber"},
         "3.872108215522035e-06"},
        {{"Radar Doppler shift for a target closing at 30 m/s (108 km/h) with a 10 GHz radar", "radar_doppler",
          R"({"v":"30 m/s","f":"10 GHz"})", "fd"}, "2001.3847714659423"},
        {{"8-PSK SER at 12 dB Eb/N0 (15.85 linear)", "mpsk_symbol_error", R"({"M":"8","ebn0_db":12})", "ser"},
         "0.00019013636469900964"},
        {{"Reflection coefficient magnitude for VSWR 2 (i.e. 2:1)?", "reflection_from_vswr", R"({"vswr":2})", "gamma"},
         "0.3333333333333333"},
        // A word in the bracket naming another input makes it that input's value, however equal.
        {{"A 2 kHz tone (sampled at 2 kHz): alias?", "alias_frequency", R"({"f":"2 kHz","fs":"2 kHz"})", "f_alias"},
         "0"},
        // The one of the two no input takes gives way.
        {{"Dish gain: a 1.2 m (120 cm) dish at 12 GHz with 60% efficiency (0.6)", "dish_antenna_gain",
          R"({"D":"1.2 m","f":"12 GHz","eta":0.6})", "G_dbi"}, "41.35534574106556"},
        {{"What is the period of x(t) = sin(1000 t), i.e. 1000 rad/s?", "period_from_frequency",
          R"({"f":"159.154943091895 Hz"})", "T"}, "0.0062831853071796"},
        {{"Impulse response, first 6 samples, of y[n] = x[n] + 0.5 y[n-1], i.e. b = [1], a = [1, -0.5]",
          "impulse_response", R"({"b":[1],"a":[1,-0.5],"n":6})", "h"}, "[1, 0.5, 0.25, 0.125, 0.0625, 0.03125]"},
        {{"The leaky integrator y[n] = 0.05 x[n] + 0.9 y[n-1] (b = [0.05], a = [1, -0.9]): what is its gain at DC?",
          "dc_gain", R"({"b":[0.05],"a":[1,-0.9]})", "gain"}, "0.5"},
        {{"Pole radius of the all-pole section 1/(1 - 1.4 z^-1 + 0.98 z^-2), a1 = -1.4, a2 = 0.98?",
          "second_order_poles", R"({"a1":-1.4,"a2":0.98})", "radius"}, "0.9899494936611666"},
        {{"Inverse DFT of X = [4, 1+2j, 0, 1-1j] (real parts [4, 1, 0, 1], imaginary parts [0, 2, 0, -1])",
          "inverse_dft", R"({"re_":[4,1,0,1],"im":[0,2,0,-1]})", "real"}, "[1.5, 0.25, 0.5, 1.75]"},
        // A value worked out from others by a relation every engineer uses, said beside them, is the same
        // statement: bin width fs/N, wavelength c/f, Nyquist rate 2 fmax, record length N/fs, f = 1/T.
        {{"A 1024-point FFT at 48 kHz, so the bin spacing is 46.875 Hz. What is the frequency of bin 10?",
          "bin_frequency", R"({"k":10,"fs":"48 kHz","N":1024})", "f_k"}, "468.75"},
        {{"Frequency of bin 3 of a 64-point DFT at 8 kHz (125 Hz per bin)?", "bin_frequency",
          R"({"k":3,"fs":"8 kHz","N":64})", "f_k"}, "375"},
        {{"N = 1024 at 16 kHz (bin width 15.625 Hz): frequency of bin 100?", "bin_frequency",
          R"({"k":100,"fs":"16 kHz","N":1024})", "f_k"}, "1562.5"},
        {{"Window main-lobe width of a 256-point Hann at 1 kHz (bin width 3.9 Hz)?", "window_mainlobe_width",
          R"({"window":"hann","N":256,"fs":"1 kHz"})", "width_bins"}, "4"},
        {{"Free-space path loss at 10 GHz (3 cm wavelength) over 2 km?", "free_space_path_loss",
          R"({"d":"2 km","f":"10 GHz"})", "loss_db"}, "118.468383135163"},
        {{"A 2.4 GHz link (12.5 cm wavelength) over 100 m: path loss?", "free_space_path_loss",
          R"({"d":"100 m","f":"2.4 GHz"})", "loss_db"}, "80.0520080561155"},
        {{"Dish gain of a 1 m dish at 12 GHz (2.5 cm wavelength), 60% efficiency?", "dish_antenna_gain",
          R"({"D":"1 m","f":"12 GHz","eta":0.6})", "G_dbi"}, "39.77172082011306"},
        {{"Audio content up to 20 kHz, so a Nyquist rate of 40 kHz. What is the minimum sampling rate?",
          "nyquist_rate", R"({"fmax":"20 kHz"})", "fs_min"}, "40000"},
        {{"Frequency resolution of 4096 points at 48 kHz, i.e. 85.3 ms of data?", "frequency_resolution",
          R"({"fs":"48 kHz","N":4096})", "df"}, "11.71875"},
        {{"Frequency resolution of a 2048-point DFT at 44.1 kHz, giving a record length of 46.4 ms?",
          "frequency_resolution", R"({"fs":"44.1 kHz","N":2048})", "df"}, "21.533203125"},
        {{"A signal with period 4 ms, i.e. 250 Hz: angular frequency?", "frequency_from_period", R"({"T":"4 ms"})",
          "omega"}, "1570.7963267948965"},
        {{"T = 2 ms so f = 500 Hz. What is the angular frequency?", "frequency_from_period", R"({"T":"2 ms"})",
          "omega"}, "3141.592653589793"},
        {{"Radar Doppler at 10 GHz (wavelength 3 cm) for a target at 20 m/s?", "radar_doppler",
          R"({"v":"20 m/s","f":"10 GHz"})", "fd"}, "1334.2564698046185"},
        {{"A 900 MHz link, wavelength 33.3 cm, over 5 km: free-space loss?", "free_space_path_loss",
          R"({"d":"5 km","f":"900 MHz"})", "loss_db"}, "105.51203349739025"},
        {{"Frequency of bin 20 with fs = 1 kHz and N = 200 (5 Hz bins)?", "bin_frequency",
          R"({"k":20,"fs":"1 kHz","N":200})", "f_k"}, "100"},
        // A value said again after "call it", "or", "about", "so", "a ratio of", equal within its rounding, and a
        // count said again as its symbol or a range of indices, or as the length of every list given.
        {{"Modulation index 0.4, call it 40 percent, with a 100 W carrier. Total power?", "am_power",
          R"({"Pc":"100 W","m":0.4})", "Pt"}, "108"},
        {{"Aperture efficiency is roughly 55%, or 0.55. A 2.4 m dish at 4 GHz: gain in dBi?", "dish_antenna_gain",
          R"({"D":"2.4 m","f":"4 GHz","eta":0.55})", "G_dbi"}, "37.45563495105793"},
        {{"A drone flies toward the 5.8 GHz radar at 15 m/s, roughly 54 km/h. What is the Doppler shift?",
          "radar_doppler", R"({"v":"15 m/s","f":"5.8 GHz"})", "fd"}, "580.4015546849524"},
        {{"The splitter loses 6 dB, so -6 dB. What amplitude ratio is that?", "db_to_amplitude_ratio", R"({"dB":-6})",
          "ratio"}, "0.5011872336272722"},
        {{"The received power drops to a tenth, a ratio of 0.1. How many dB is that?", "power_ratio_to_db",
          R"({"ratio":0.1})", "dB"}, "-10"},
        {{"A quarter-wave of 75 ohm line, so 0.25 wavelengths, is terminated in 150 ohm. What input resistance does it show?",
          "input_impedance", R"({"RL":"150 ohm","Z0":"75 ohm","length":0.25})", "Rin"}, "37.5"},
        {{"Impulse response h[0] through h[5], the first six samples, for b = 1 and a = 1, -0.8?", "impulse_response",
          R"({"b":[1],"a":[1,-0.8],"n":6})", "h"}, "[1, 0.8, 0.64, 0.512, 0.4096, 0.32768]"},
        {{"Moving average over the last three samples, M = 3, of x = 2, 4, 6, 8, 10. Output?", "moving_average",
          R"({"x":[2,4,6,8,10],"M":3})", "y"}, "[0.6666666666666666, 2, 4, 6, 8]"},
        {{"Circular convolution (N = 4) of [1, 0, 2, 1] and [0, 1, 1, 0]?", "circular_convolution",
          R"({"x":[1,0,2,1],"h":[0,1,1,0]})", "y"}, "[3, 2, 1, 2]"},
        {{"Two 4-sample blocks x = 1, 2, 3, 4 and h = 1, 0, 0, 1: what is their circular convolution y[0..3]?",
          "circular_convolution", R"({"x":[1,2,3,4],"h":[1,0,0,1]})", "y"}, "[3, 5, 7, 5]"},
        {{"Step response, n = 0 to 4, i.e. 5 samples, of b = 0.5, a = 1, -0.5.", "step_response",
          R"({"b":[0.5],"a":[1,-0.5],"n":5})", "s"}, "[0.5, 0.75, 0.875, 0.9375, 0.96875]"},
        {{"The 5 coefficients w[0]..w[4] of a 5-point Hamming window?", "window_coefficients",
          R"({"window":"hamming","N":5})", "w"}, "[0.08, 0.54, 1, 0.54, 0.08]"},
        {{"A 100 ohm load on a 50 ohm line a quarter wavelength long (0.25 wavelengths). Input resistance?",
          "input_impedance", R"({"RL":"100 ohm","Z0":"50 ohm","length":0.25})", "Rin"}, "25"},
        {{"The index is 50%, so m = 0.5, and the carrier is 400 W. Total power?", "am_power",
          R"({"Pc":"400 W","m":0.5})", "Pt"}, "450"},
        {{"For b = 1, a = 1, -0.9, give the impulse response for n from 0 to 9, the first ten samples.",
          "impulse_response", R"({"b":[1],"a":[1,-0.9],"n":10})", "h"},
         "[1, 0.9, 0.81, 0.729, 0.6561, 0.59049, 0.531441, 0.4782969, 0.43046721, 0.387420489]"},
        {{"8-point FFT magnitudes X[0..7] of 1, 1, 0, 0, 0, 0, 0, 0?", "dft_spectrum", R"({"x":[1,1,0,0,0,0,0,0]})",
          "magnitude"}, "[2, 1.8477590650225735, 1.4142135623730951, 0.7653668647301796, 0, 0.7653668647301795, "
                        "1.4142135623730951, 1.8477590650225735]"},
        // A rate written bare with its power of ten is in hertz.
        {{"fs = 44.1e3 and N = 1024: what is the frequency resolution?", "frequency_resolution",
          R"({"fs":"44.1e3 Hz","N":1024})", "df"}, "43.06640625"},
        {{"A tone at 30 kHz is sampled with fs = 44.1e3. What is the alias frequency?", "alias_frequency",
          R"({"f":"30 kHz","fs":"44.1e3 Hz"})", "f_alias"}, "14100"},
        // An FIR of order M has M + 1 taps (SciPy firwin).
        {{"FIR order 8, hann window, cutoff 1.5 kHz, fs 12 kHz, h?", "fir_window_design",
          R"({"N":9,"fc":"1.5 kHz","fs":"12 kHz","window":"hann"})", "h"},
         "[0, 0.013475405268096869, 0.0975975184701399, 0.2356212527445704, 0.30661164703438565, "
         "0.2356212527445704, 0.0975975184701399, 0.013475405268096869, 0]"},
        {{"FIR of order 10, Hamming, cutoff 500 Hz, sampling 4 kHz: coefficients", "fir_window_design",
          R"({"N":11,"fc":"500 Hz","fs":"4 kHz","window":"hamming"})", "h"},
         "[-0.003871323167474706, 0, 0.032087799410030385, 0.11670862164374288, 0.22070118610690018, "
         "0.26874743201360246, 0.22070118610690018, 0.11670862164374288, 0.032087799410030385, 0, "
         "-0.003871323167474706]"},
        // Textbook exercises: subscripted symbols (fₛ, G_t, T_s, P_s, P_r), a prefix typed apart from its
        // unit, "msec", a chain of equalities, a loss asked about with its sign, and index ranges of bins.
        {{"Given f_s = 22.05 k Hz and N = 256, find the frequency resolution Δf.", "frequency_resolution",
          R"({"fs":"22.05 kHz","N":256})", "df"}, "86.1328125"},
        {{"Given fₛ = 16 kHz and N = 1024, find the frequency resolution.", "frequency_resolution",
          R"({"fs":"16 kHz","N":1024})", "df"}, "15.625"},
        {{"A sinusoid has a period of 4 msec. Determine its frequency f.", "frequency_from_period", R"({"T":"4 ms"})", "f"},
         "250"},
        {{"Given P_t = 10 W, G_t = G_r = 20 dBi, f = 5 GHz and d = 10 km, find the received power in dBm.",
          "friis_received_power", R"({"Pt":"10 W","Gt_db":20,"Gr_db":20,"f":"5 GHz","d":"10 km"})", "Pr_dbm"},
         "-46.42718330860376"},
        {{"Given P_t = 1 W, G_t = G_r = 10 dBi, f = 2.4 GHz and d = 1 km, find P_r in dBm.", "friis_received_power",
          R"({"Pt":"1 W","Gt_db":10,"Gr_db":10,"f":"2.4 GHz","d":"1 km"})", "Pr_dbm"}, "-50.0520080561155"},
        {{"Given N = 512 and T_s = 20 µs, determine the analog frequency of DFT bin X[64].", "bin_frequency",
          R"({"k":64,"fs":"50000 Hz","N":512})", "f_k"}, "6250"},
        {{"An attenuator loses 6 dB. Write -6 dB as a power ratio.", "db_to_power_ratio", R"({"dB":-6})", "ratio"},
         "0.251188643150958"},
        {{"16-QAM over an AWGN channel, E_b/N_0 = 12 dB. Find the symbol error probability P_s.", "mqam_symbol_error",
          R"({"M":"16","ebn0_db":12})", "ser"}, "0.0005545578503225457"},
        {{"Take the 4-point DFT of x = [1, 2, 3, 4] and list |X[k]| for k = 0..3.", "dft_spectrum", R"({"x":[1,2,3,4]})",
          "magnitude"}, "[10, 2.8284271247461903, 2, 2.8284271247461903]"},
        {{"Which DFT bin (0 to N/2) has the largest magnitude for x = [0, 1, 0, -1, 0, 1, 0, -1]?", "dft_spectrum",
          R"({"x":[0,1,0,-1,0,1,0,-1]})", "peak_bin"}, "2"},
    };
    // The transform given in braces asks the way back, which the forward transform does not answer; one gain
    // of two stated stays one.
    expect_no_answer("Find x[n] from its 4-point DFT X[k] = {2, 1, 0, 1}.");
    expect_no_answer("Received power at d = 1 km, f = 2.4 GHz, Pt = 1 W, Gt = 10 dBi?");
    for (const Case &c : cases) {
        expect_solved(c.solved);
        SCOPED_TRACE(c.solved.question);
        quvo::Json r = reply(c.solved.question);
        const quvo::Json *got = r.pointer("/answer/values/0/1");
        auto want = quvo::json_parse(c.first_value);
        ASSERT_TRUE(got && want);
        auto one = [](const quvo::Json &w, const quvo::Json &g) {
            return g.is_number() && std::fabs(*w.as_double() - *g.as_double()) <= 1e-9 * std::max(1.0, std::fabs(*w.as_double()));
        };
        if (want->is_array()) {
            ASSERT_TRUE(got->is_array() && got->as_array().size() == want->as_array().size()) << quvo::json_write(*got);
            for (std::size_t i = 0; i < want->as_array().size(); ++i)
                EXPECT_TRUE(one(want->as_array()[i], got->as_array()[i])) << quvo::json_write(*got);
        } else {
            EXPECT_TRUE(one(*want, *got)) << quvo::json_write(*got);
        }
    }
    // Where the form leaves the meaning open, the doubt stays.
    const AskedBackCase kept[] = {
        // A fraction with a unit after it is no ratio; two bare numbers before one unit are no value of it.
        {"Convert 1/8 W to dBm", R"({"P":"8 W"})", "could not be placed"},
        {"Alias of a 1 2 kHz tone?", R"({"f":"2 kHz"})", "could not be placed"},
        // A sample rate is never a signal's frequency, even where nothing else takes it.
        {"Magnitude at 2 kHz of a 4th-order analog Butterworth low-pass with cutoff 1 kHz, at a sample rate of 16 kHz?",
         R"({"N":4,"fc":"1 kHz","f":"2 kHz"})", "could not be placed"},
        // Only an impedance written bare is in ohms.
        {"b = [1, 1] with fs = 50: group delay at 10 Hz?", R"({"b":[1,1],"f":"10 Hz"})", "fs needs a unit of its kind"},
        // A fraction lost leaves the rest: no ratio is read from it.
        {"The cable loses a quarter of the power put into it. Power ratio in dB?", "{}", "it needs: dB"},
        // A part left asked as a loss or attenuation counts the other way: no ratio is read.
        {"The attenuator leaves a quarter of the input voltage. How much attenuation is that in dB?", "{}", "it needs: ratio"},
        // Wires spaced apart are no coaxial line.
        {"Characteristic impedance of a two-wire line: 1 mm wires spaced 10 mm apart?", "{}", "it needs: D, d"},
        // A count of things before a value stays a count.
        {"Two 8 ohm speakers are wired in parallel. What impedance does the amplifier see?", "{}", "the count 'Two'"},
        {"Three carriers at 10 dBm go into one amp. Total power in dBm?", R"({"dBm":10})", "the count 'Three'"},
        // Of what is lost, no ratio kept is read.
        {"The cable loses 0.3 of the input power. In dB?", "{}", "it needs: ratio"},
        // Complex samples are never read in pieces as real ones.
        {"RMS of the samples x = [1, 1+j, -1, 1-j]?", "{}", "a list of complex numbers"},
        // An FIR's order and a count of taps that disagree with it leave one of them unread.
        {"order-20 FIR, 25 taps, Hamming window, fc 1 kHz, fs 8 kHz: taps?",
         R"({"N":21,"fc":"1 kHz","fs":"8 kHz","window":"hamming"})", "could not be placed"},
        // A span about zero gives no width, one side or both, nor does a span not about zero give a top.
        {"channel from -1 MHz to 1 MHz, capacity at SNR 15 dB?", R"({"snr_db":15})", "it needs: B"},
        {"spectrum from -2 kHz to 5 kHz, Nyquist rate?", "{}", "it needs: fmax"},
        // The order of another filter the question names is no FIR's.
        {"4th order Butterworth lowpass, fc 1 kHz, fs 8 kHz: is an FIR of the same order better?",
         R"({"N":4,"fc":"1 kHz","fs":"8 kHz","btype":"lowpass"})", "does not name a result"},
        // A superscript after a number other than ten may be a footnote: doubted, never read as a power.
        {"Period of a 5³ Hz tone?", "{}", "the power written after 5"},
        // The indices of the output asked for are no list's length, and more of them than the input's samples
        // are no output the filter gives; an FIR's impulse response is its taps.
        {"An FIR with impulse response h = [1, 1] is driven by x = [2, 4, 6]. Find y[n] for n = 0..4.",
         R"({"b":[1,1],"x":[2,4,6]})",
         "could not be placed"},
        // One value said twice that disagrees with itself: neither is picked.
        {"Period of a 10 kHz tone, i.e. 1,000 Hz?", "{}", "is said again as 1000"},
        {"Free-space path loss at 2.4 GHz (240 MHz) over 1 km", R"({"d":"1 km"})", "could not be placed"},
        {"Radar Doppler shift for a target closing at 30 m/s (100 km/h) with a 10 GHz radar", R"({"f":"10 GHz"})",
         "could not be placed"},
        {"A car comes toward the 24 GHz radar at 25 m/s, about 60 km/h. Doppler shift?", R"({"f":"24 GHz"})",
         "could not be placed"},
        {"Carrier 2 kW. Modulation index is 0.9 on peaks, call it 80%. How much power is in the upper sideband?",
         R"({"Pc":"2 kW","m":0.9})", "could not be placed"},
        // A count said twice that disagrees with itself, or a length the lists given do not have.
        {"What are h[0] through h[7], the first 6 impulse response samples, of b = 1, a = 1, -0.5?",
         R"({"b":[1],"a":[1,-0.5],"n":8})", "could not be placed"},
        {"Averaging the last three samples, M = 2, over 5, 3, 8, 6, 2. Output?", R"({"x":[5,3,8,6,2],"M":2})",
         "could not be placed"},
        {"Circular convolution (N = 4) of x = 1, 2, 0, -1, 3 and h = 2, 1, 0, 0, 1?",
         R"({"x":[1,2,0,-1,3],"h":[2,1,0,0,1]})", "could not be placed"},
        {"FFT magnitudes of x = 1, 0, 0, 0, 0, 0, 0, 0 with N = 16?", R"({"x":[1,0,0,0,0,0,0,0]})",
         "could not be placed"},
        {"For b = 1, a = 1, -0.9, give the impulse response for n from 0 to 9, the first eight samples.",
         R"({"b":[1],"a":[1,-0.9],"n":8})", "could not be placed"},
        // A value its own name says is worked out from others, that disagrees with them: the relation that fails.
        {"Free-space path loss at 10 GHz (5 cm wavelength) over 2 km?", R"({"f":"10 GHz"})",
         "the wavelength 5 cm is not c/f of 10 GHz"},
        {"Content up to 20 kHz, so a Nyquist rate of 30 kHz. Minimum sampling rate?", R"({"f":"20 kHz","fs":"30 kHz"})",
         "the Nyquist rate 30 kHz is not twice 20 kHz"},
        {"T = 2 ms so f = 400 Hz. What is the angular frequency?", R"({"T":"2 ms"})", "f = 400 Hz is not 1/T of 2 ms"},
        // A Nyquist rate worked out is still the rate sampled at, where the capability takes one: never the
        // band edge it is twice of.
        {"A 4 kHz band-limited signal is sampled at the Nyquist rate of 8 kHz. Alias of a 5 kHz tone?",
         R"({"f":"5 kHz","fs":"8 kHz"})", "Nyquist"},
        {"Frequency of bin 20 with fs = 1 kHz and N = 200 (10 Hz bins)?", R"({"k":20,"fs":"1 kHz","N":200})",
         "could not be placed"},
        {"Impulse response of y[n] = x[n] + 0.8 y[n-1], i.e. b = [1], a = [1, -0.7]: first 4 samples",
         R"({"b":[1],"a":[1,-0.7],"n":4})", "a is written out with other values"},
        {"Is the all-pole system with denominator 1 - 1.2 z^-1 + 0.81 z^-2 (a1 = -1.2, a2 = 0.18) stable?",
         R"({"a1":-1.2,"a2":0.18})", "a2 is written out with other values"},
    };
    for (const AskedBackCase &c : kept)
        expect_asked_back(c);
}

// Ordinary questions that state every value: each value reaches the input its words mean, whatever
// other words stand between them.
TEST(PackAsk, EachStatedValueReachesTheInputItsWordsMean) {
    const SolvedCase cases[] = {
        // Feedback coefficients are the denominator, feed-forward ones the numerator, in either order.
        {"Feedback coefs 1, -0.9 and feedforward coefs 0.2, 0.2: first 5 samples of the impulse response?",
         "impulse_response", R"({"b":[0.2,0.2],"a":[1,-0.9],"n":5})", "h"},
        {"feedback coefficients [1, -0.25] and feedforward coefficients [2, 1]: step response, first 3 samples",
         "step_response", R"({"b":[2,1],"a":[1,-0.25],"n":3})", "s"},
        // "for a sampling rate of 16 kHz" labels the rate after it, not the cutoff before it.
        {"Design a 9-tap Hamming FIR low-pass with a cutoff frequency of 2 kHz for a sampling rate of 16 kHz.",
         "fir_window_design", R"({"N":9,"fc":"2 kHz","fs":"16 kHz","window":"hamming"})", "h"},
        {"Bilinear first-order RC low-pass with a corner frequency of 1 kHz for a sample rate of 48 kHz: b0?",
         "bilinear_rc_lowpass", R"({"fc":"1 kHz","fs":"48 kHz"})", "b0"},
        // "sampled at" names the value after it, the rate, not the frequency before it.
        {"alias frequency of 7 kHz sampled at 10 kHz", "alias_frequency", R"({"f":"7 kHz","fs":"10 kHz"})", "f_alias"},
        {"Alias of 11 kHz sampled at 8 kHz?", "alias_frequency", R"({"f":"11 kHz","fs":"8 kHz"})", "f_alias"},
        // The power of "a 100 mW transmitter" is the transmitted power, beside the receiver's own levels.
        {"A 100 mW transmitter with a 12 dBi antenna, a 3 dBi receive antenna, 900 MHz, 5 km; the receiver's noise "
         "floor is -110 dBm. Received power?",
         "friis_received_power", R"({"Pt":"100 mW","Gt_db":12,"Gr_db":3,"f":"900 MHz","d":"5 km"})", "Pr_dbm"},
        // "as the z^-1 coefficient" after a value names its power of z.
        {"An all-pole resonator has -1.2 as the z^-1 coefficient and 0.81 as the z^-2 coefficient of its denominator. "
         "Pole radius?",
         "second_order_poles", R"({"a1":-1.2,"a2":0.81})", "radius"},
        // A pure number written against its input's symbol.
        {"notch at 60 Hz, Q30, fs 1 kHz: coefficients?", "notch_filter_design",
         R"({"f0":"60 Hz","Q":30,"fs":"1 kHz"})", "b"},
        {"coax D 4.6mm d 1.4mm er2.1: impedance?", "coax_impedance", R"({"D":"4.6 mm","d":"1.4 mm","er":2.1})", "Z0"},
        // A plain number the asking sentence writes again beside the same noun is one value.
        {"Sampling at 8 kHz with a 512-point FFT, the tone lands in bin 40. What frequency is bin 40?", "bin_frequency",
         R"({"k":40,"fs":"8 kHz","N":512})", "f_k"},
        {"The converter is 10-bit. What's the quantization SNR of a 10 bit converter?", "quantization_snr",
         R"({"bits":10})", "sqnr_db"},
        {"apparent frequency of 3.2 kHz digitized at 5 kHz?", "alias_frequency", R"({"f":"3.2 kHz","fs":"5 kHz"})",
         "f_alias"},
        // "with a sample rate of 12 kHz" labels the rate after it; the frequency before it is the other input's.
        {"Group delay of b = [1, 1, 1] at 1.5 kHz with a sample rate of 12 kHz, in samples?", "group_delay",
         R"({"b":[1,1,1],"f":"1.5 kHz","fs":"12 kHz"})", "samples"},
        // The dB the answer is asked in names no input of a value in hertz.
        {"A 4th-order Butterworth low-pass has its cutoff at 1 kHz. What attenuation in dB does it give at 3 kHz?",
         "butterworth_magnitude", R"({"N":4,"fc":"1 kHz","f":"3 kHz"})", "attenuation_db"},
        // The depth of an AM signal is its modulation index.
        {"A 500 W carrier is modulated to a depth of 0.6; total AM power?", "am_power", R"({"Pc":"500 W","m":0.6})", "Pt"},
        {"AM transmitter: carrier 2 kW, mod depth 0.5. Total power?", "am_power", R"({"Pc":"2 kW","m":0.5})", "Pt"},
        // A colon after a value in hertz closes the value; it labels nothing after it.
        {"Audio path sampled at 48 kHz: 4th-order digital Butterworth high-pass, cutoff 100 Hz. Coefficients?",
         "butterworth_design", R"({"N":4,"fc":"100 Hz","fs":"48 kHz","btype":"highpass"})", "b"},
        // A DC signal is at 0 Hz; a bin named by its frequency is f N / fs.
        {"How many samples of delay does b = [1, 2, 3], a = [1] give a DC signal at fs = 8 kHz?", "group_delay",
         R"({"b":[1,2,3],"f":"0 Hz","fs":"8 kHz","a":[1]})", "samples"},
        {"x = [1, 2, 3, 4, 5, 6, 7, 8] was sampled at 8 kHz. What is the DFT magnitude in the bin at 2 kHz?", "dft_bin",
         R"({"x":[1,2,3,4,5,6,7,8],"k":2})", "magnitude"},
        // Where a decay starts is its initial value; a rate it is sampled or repeats at is no frequency of it.
        {"A decaying exponential that starts at 5 with a 2 ms time constant: Fourier magnitude at 100 Hz?",
         "exponential_pulse_spectrum", R"({"A":5,"tau":"2 ms","f":"100 Hz"})", "magnitude"},
        {"Fourier transform magnitude at 50 Hz of an RC discharge that starts at 12 and falls with a 10 ms time "
         "constant (sampled later at 1 kHz)?",
         "exponential_pulse_spectrum", R"({"A":12,"tau":"10 ms","f":"50 Hz"})", "magnitude"},
        // Stages each said to follow the next; slashed figures labelled by a legend.
        {"The IF strip (NF 6 dB, G 40 dB) follows the mixer (NF 9 dB, G -6 dB), which follows the preamp (NF 1 dB, "
         "G 22 dB). System noise figure?",
         "noise_figure_cascade", R"({"nf_db":[1,9,6],"gain_db":[22,-6,40]})", "nf_db"},
        {"Chain: LNA 1/15, filter 2/-2, amp 4/20 (NF dB / gain dB). Overall noise figure?", "noise_figure_cascade",
         R"({"nf_db":[1,2,4],"gain_db":[15,-2,20]})", "nf_db"},
        // The frequency a low-pass is named by is its cutoff; an audio plugin's rate its sampling rate.
        {"A 3rd-order 500 Hz Butterworth low-pass: magnitude at 1 kHz?", "butterworth_magnitude",
         R"({"N":3,"fc":"500 Hz","f":"1 kHz"})", "magnitude"},
        {"A 48 kHz audio plugin needs an 11-tap Hann window FIR, low-pass at 5 kHz: the taps?", "fir_window_design",
         R"({"N":11,"fc":"5 kHz","fs":"48 kHz","window":"hann"})", "h"},
        // A rule's decibels per bit are no value.
        {"What's the SQNR of a 12-bit converter by the 6-dB-per-bit rule?", "quantization_snr", R"({"bits":12})",
         "sqnr_db"},
        // Amplitudes said "at the 2nd harmonic", "at the third", after the fundamental's.
        {"A scope shows 5 V at the fundamental, 0.2 V at the second harmonic and 0.1 V at the third. THD?", "thd",
         R"({"V":[5,0.2,0.1]})", "thd"},
        {"Input resistance of a 100 ohm lossless line, 0.1 wavelength long, loaded with 50 ohms?", "input_impedance",
         R"({"RL":"50 ohm","Z0":"100 ohm","length":0.1})", "Rin"},
        // A jacket's size is no diameter of the line; "(polyethylene, 2.25)" pairs the dielectric with its value.
        {"Cable jacket OD is 10.3 mm, but the dielectric (polyethylene, 2.25) is 7.25 mm across and the center "
         "conductor 2.0 mm. Z0?",
         "coax_impedance", R"({"D":"7.25 mm","d":"2.0 mm","er":2.25})", "Z0"},
        // The list a record is changed into is the one asked about.
        {"The raw record is x = [3, 5, 7]; after removing the mean it becomes [-2, 0, 2]. Statistics of the "
         "mean-removed record: RMS?",
         "signal_statistics", R"({"x":[-2,0,2]})", "rms"},
    };
    for (const SolvedCase &c : cases)
        expect_solved(c);
    // Close to those, a word that changes what is asked, or a value no whole bin or rule gives: no answer.
    for (const char *q : {"How many bits does an ADC need for 74 dB of dynamic range by the 6-dB-per-bit rule?",
                          "A 16-bit ADC loses 3 bits to noise: effective dynamic range by the 6-dB-per-bit rule?",
                          "The four points [1, 0, 2, 0] are sampled at 3 kHz. DFT magnitude in the bin that sits at 1 kHz?",
                          "How long in seconds is a DC signal held back by the filter b = [0.5], a = [1, -0.5]?",
                          "Bilinear transform of a second-order 50 Hz low-pass at a 1 kHz sample rate: b0?",
                          "Design a 21-tap Blackman FIR high-pass at 3 kHz for a 44.1 kHz audio plugin.",
                          "THD+N of an amplifier that reads 10 V at the fundamental, 0.3 V at the 2nd harmonic, 0.4 V "
                          "at the 3rd and 0.1 V of noise?",
                          "Fourier series of an RC discharge that starts at 12 and falls with a 10 ms time constant, "
                          "repeating at 50 Hz: 3rd harmonic amplitude?",
                          "What is the 1 dB compression point of an LNA (NF 1.5 dB, G 20 dB) followed by a mixer (NF 7 "
                          "dB, G 8 dB)?",
                          "Cable jacket OD is 10.3 mm and the center conductor 2.0 mm. Z0?"})
        expect_no_answer(q);
}

// Values of one kind that outnumber the inputs they could take: the sentence that asks picks them (a value
// written again, a word said beside one only, a value brought by "at"), and the rest is what the question
// tells around them. Counts that restate a list's length, a unit written once after a run, a gain's side
// said beside it and the words after a run of numbers are read as well. With no word to pick, it asks back.
TEST(PackAsk, TheAskingSentencePicksAmongValuesOfOneKind) {
    struct Case {
        SolvedCase solved;
        double first_value;
    };
    const Case cases[] = {
        {{"The datasheet promises 10 dB Eb/N0, but the field test gave 6 dB. What BPSK bit error rate does the field "
          "test value give?",
          "bpsk_ber", R"({"ebn0_db":6})", "ber"}, 0.002388290780932807},
        {{"We're weighing a 12-bit against a 14-bit converter. For the 12-bit one, what's the SQNR?", "quantization_snr",
          R"({"bits":12})", "sqnr_db"}, 74.0081115499123},
        // The place the asking sentence names, said right after one value.
        {{"We get a 26 dB SNR at the lab bench but 14 dB at the rooftop; 2 MHz of bandwidth. Capacity at the rooftop?",
          "shannon_capacity", R"({"B":"2 MHz","snr_db":14})", "C"}, 9414040.52545767},
        {{"The budget shows 15 dB Eb/N0 at the hub and 9 dB at the far terminal. 8-PSK symbol error rate at the far "
          "terminal?",
          "mpsk_symbol_error", R"({"M":"8","ebn0_db":9})", "ser"}, 0.008244400588841641},
        {{"Between an 8-bit and a 10-bit ADC, what's the theoretical signal-to-quantization-noise ratio of the 10-bit one?",
          "quantization_snr", R"({"bits":10})", "sqnr_db"}, 61.96691172335305},
        {{"A decaying exponential pulse with amplitude 2 and time constant 1 ms has a corner around 159 Hz. Spectrum "
          "magnitude at 500 Hz?",
          "exponential_pulse_spectrum", R"({"A":2,"tau":"1 ms","f":"500 Hz"})", "magnitude"}, 0.0006066289421067058},
        {{"A 3-tap smoother with taps 0.25, 0.5, 0.25 clocked at 16 kHz: group delay in samples at 2 kHz?", "group_delay",
          R"({"b":[0.25,0.5,0.25],"f":"2 kHz","fs":"16 kHz"})", "samples"}, 0.9999999999999999},
        {{"Samples 0.5, -0.5, 1.5, 2.5 mA: what's the mean?", "signal_statistics",
          R"({"x":[5e-04,-5e-04,0.0015,0.0025]})", "mean"}, 0.001},
        {{"Input resistance of a 75 Ω line 0.25 λ long ending in 150 Ω?", "input_impedance",
          R"({"RL":"150 Ω","Z0":"75 Ω","length":0.25})", "Rin"}, 37.5},
        {{"A 10 dBi antenna on the transmitter and a 3 dBi antenna on the receiver, 2 W at 2.4 GHz, 1 km apart. "
          "Received power?",
          "friis_received_power", R"({"Pt":"2 W","Gt_db":10,"Gr_db":3,"f":"2.4 GHz","d":"1 km"})", "Pr_dbm"},
         -54.041708099475684},
        // A voltage for an amplitude in no unit; coefficients counting a filter's taps; the highest of the
        // components a signal holds.
        {{"A 5 V, 2 ms pulse: spectrum magnitude at 100 Hz?", "rect_pulse_spectrum", R"({"A":5,"tau":"2 ms","f":"100 Hz"})",
          "magnitude"}, 0.009354892837886389},
        {{"Window-method FIR lowpass with 21 coefficients, Hamming window, fc 1 kHz, fs 8 kHz: the taps?",
          "fir_window_design", R"({"N":21,"fc":"1 kHz","fs":"8 kHz","window":"hamming"})", "h"},
         std::numeric_limits<double>::quiet_NaN()},
        {{"The signal holds components at 400 Hz, 1.2 kHz and 2.8 kHz. Minimum sampling rate?", "nyquist_rate",
          R"({"fmax":"2.8 kHz"})", "fs_min"}, 5600.0},
        // The power of z a coefficient is named by.
        {{"All-pole second-order section: z^-1 coefficient 0.5, z^-2 coefficient 0.25. Pole radius?", "second_order_poles",
          R"({"a1":0.5,"a2":0.25})", "radius"}, 0.5},
        // Stages named by their numbers, written out of order.
        {{"Stage 2: NF 6 dB, gain 10 dB. Stage 1: NF 2 dB, gain 15 dB. Overall noise figure?", "noise_figure_cascade",
          R"({"nf_db":[2,6],"gain_db":[15,10]})", "nf_db"}, 2.250928449817584},
        // A quality factor from the bandwidth stated; the -3 dB that defines it is no value.
        {{"IIR notch for 60 Hz hum, 4 Hz bandwidth, sampled at 600 Hz: b coefficients?", "notch_filter_design",
          R"({"f0":"60 Hz","Q":15,"fs":"600 Hz"})", "b"}, std::numeric_limits<double>::quiet_NaN()},
        {{"Notch at 2 kHz, 200 Hz wide at -3 dB, fs 16 kHz: coefficients?", "notch_filter_design",
          R"({"f0":"2 kHz","Q":10,"fs":"16 kHz"})", "b"}, std::numeric_limits<double>::quiet_NaN()},
        // A symbol written with its Greek letter.
        {{"Characteristic impedance of a coax with a 3 mm centre conductor, a 10 mm outer conductor and εr 2.25?",
          "coax_impedance", R"({"D":"10 mm","d":"3 mm","er":2.25})", "Z0"}, 48.125595542736164},
        // The value written again is picked; the rate its own words name is kept, the other tone set aside.
        {{"A 1 kHz tone and a 6 kHz tone are sampled at 10 kHz. Alias of the 6 kHz tone?", "alias_frequency",
          R"({"f":"6 kHz","fs":"10 kHz"})", "f_alias"}, 4000.0},
        // Any word of the asking sentence said beside one value only: the thing it names, what it does.
        {{"A gateway 2 km away listens at 868 MHz while its backhaul uses 5.2 GHz. Path loss on the backhaul?",
          "free_space_path_loss", R"({"d":"2 km","f":"5.2 GHz"})", "loss_db"}, 112.78845000785898},
        {{"The preamp puts out 5 dBm and the booster 30 dBm. How many watts does the booster deliver?", "dbm_to_watts",
          R"({"dBm":30})", "P"}, 1.0},
        {{"The splitter costs 3.5 dB and the repeater adds 18 dB. What power ratio does the repeater alone give?",
          "db_to_power_ratio", R"({"dB":18})", "ratio"}, 63.09573444801933},
        {{"Our receiver's floor sits at -110 dBm, but the beacon lands at -92 dBm. How many watts land?", "dbm_to_watts",
          R"({"dBm":-92})", "P"}, 6.309573444801942e-13},
        // A word of the asking sentence beside one value does not pick it over a value its words name the input.
        {{"Scope: burst width 4 us, repetition period 20 us. What frequency is the burst train?", "frequency_from_period",
          R"({"T":"20 us"})", "f"}, 50000.0},
        // Bare numbers of one input: the one the asking sentence picks takes the name the other was given.
        {{"The antenna had a VSWR of 2.5 before tuning and 1.2 after tuning. What is the reflection coefficient after "
          "tuning?",
          "reflection_from_vswr", R"({"vswr":1.2})", "gamma"}, 0.09090909090909091},
        {{"Our target is a VSWR below 1.5, yet the analyzer shows 1.9. What reflection coefficient does the analyzer "
          "reading give?",
          "reflection_from_vswr", R"({"vswr":1.9})", "gamma"}, 0.3103448275862069},
        {{"Nominal reflection coefficient 0.1, measured 0.25. VSWR with the measured value?", "vswr_from_reflection",
          R"({"gamma":0.25})", "vswr"}, 1.6666666666666667},
        // The word right after a value is its own.
        {{"A 25 MHz crystal is multiplied up to a 5.8 GHz VCO. Period of the VCO?", "period_from_frequency",
          R"({"f":"5.8 GHz"})", "T"}, 1.7241379310344828e-10},
        {{"The allocation is 10 MHz but the filters leave 8 MHz usable; SNR is 20 dB. Shannon capacity of the usable "
          "band?",
          "shannon_capacity", R"({"B":"8 MHz","snr_db":20})", "C"}, 53265691.86201436},
        // An area in "square metres"; a passband "kept within" a level and a stopband "knocked down by" one; the
        // least power "down to" which a radar detects.
        {{"Radar echo power: 100 kW peak, 35 dBi antenna, 5 GHz, a 10 square metre target at 30 km?",
          "radar_received_power", R"({"Pt":"100 kW","G_db":35,"f":"5 GHz","sigma":"10 m^2","R":"30 km"})", "Pr"},
         2.2365920983060834e-11},
        {{"A digital Butterworth sampled at 8 kHz must keep 0-1 kHz within 1 dB and knock 2 kHz down by 40 dB. Minimum "
          "order?",
          "butterworth_order_digital", R"({"fp":"1 kHz","fstop":"2 kHz","fs":"8 kHz","Rp":1,"As":40})", "order"}, 6.0},
        {{"A 500 kW, 38 dBi, 3 GHz radar detects echoes down to 1e-13 W. Maximum range on a 5 m² target?",
          "radar_max_range", R"({"Pt":"500 kW","G_db":38,"f":"3 GHz","sigma":"5 m²","Pmin":"1e-13 W"})", "Rmax"},
         266027.9870272347},
        // A number of samples per second is a rate.
        {{"48k sample rate, 1024-point FFT: bin spacing?", "frequency_resolution", R"({"fs":"48000 Hz","N":1024})", "df"},
         46.875},
        // The span of times a pulse lasts is its width.
        {{"A 2 V rectangular pulse lasts from t = 0 to t = 4 us. Spectrum magnitude at 100 kHz?", "rect_pulse_spectrum",
          R"({"A":2,"tau":"4e-06 s","f":"100 kHz"})", "magnitude"}, 6.054613829125256e-06},
        // "R" for ohms after a complex load; "lambda" for a length in wavelengths.
        {{"75R line, 0.2 lambda long, load 50 - j30 R: input reactance?", "input_impedance",
          R"({"RL":"50 ohm","Z0":"75 ohm","length":0.2,"XL":"-30 ohm"})", "Xin"}, 37.60192469052988},
        // A rating beside the value that is the input; a load's measured value picked over its nominal one.
        {{"A 400 W carrier drives a dummy load rated for 2 kW. Total AM power at m = 0.8?", "am_power",
          R"({"Pc":"400 W","m":0.8})", "Pt"}, 528.0},
        {{"A 75 ohm cable drives a load rated 150 ohms that actually measures 140 ohms. What's the reflection "
          "coefficient with the measured value?",
          "reflection_coefficient", R"({"RL":"140 ohm","Z0":"75 ohm"})", "gamma_mag"}, 0.3023255813953488},
        // The one time word of the asking said beside one value; a rated level beside the measured one.
        {{"Eb/N0 was 9 dB before the antenna swap and 5.5 dB after it. BPSK BER after the swap?", "bpsk_ber",
          R"({"ebn0_db":5.5})", "ber"}, 0.0038622316428101326},
        {{"The driver is rated for 33 dBm but the meter shows 27.5 dBm. How many watts is that?", "dbm_to_watts",
          R"({"dBm":27.5})", "P"}, 0.5623413251903491},
        // What the receiver actually sees, asked of what it actually sees.
        {{"The requirement is 8 dB Eb/N0 but the receiver actually sees 10.5 dB. BPSK BER at what it actually sees?",
          "bpsk_ber", R"({"ebn0_db":10.5})", "ber"}, 1.0838484217430735e-06},
        // A year beside the values is no value.
        {{"The 2023 receiver board has a 0.8 dB NF LNA with 22 dB gain, then a 5 dB NF amplifier with 15 dB gain. System "
          "noise figure?",
          "noise_figure_cascade", R"({"nf_db":[0.8,5],"gain_db":[22,15]})", "nf_db"}, 0.849005316991809},
        // Two values counted back to by "the latter"; a condition after the verb the question waits for.
        {{"The two candidate converters are 12-bit and 16-bit. What's the SQNR of the latter?", "quantization_snr",
          R"({"bits":16})", "sqnr_db"}, 98.0905112030308},
        {{"At 2 kHz, what attenuation does a 5th-order Butterworth give if its cutoff is 1 kHz?", "butterworth_magnitude",
          R"({"N":5,"fc":"1 kHz","f":"2 kHz"})", "attenuation_db"}, 30.10723865391773},
        // The same gain in dBd written twice is converted at both ends.
        {{"received power for Pt = 1 W, Gt 2 dBd, Gr 2 dBd, f = 1 GHz, d = 1 km", "friis_received_power",
          R"({"Pt":"1 W","Gt_db":4.15,"Gr_db":4.15,"f":"1 GHz","d":"1 km"})", "Pr_dbm"}, -54.14778322188337},
        // A verb of rising or falling names an envelope's maximum or minimum.
        {{"The AM envelope climbs to 12 V and sinks to 4 V. Modulation index?", "am_modulation_index",
          R"({"Vmax":"12 V","Vmin":"4 V"})", "m"}, 0.5},
        // One number a coefficient list is named by is that list.
        {{"Group delay at 1 kHz, fs 8 kHz, of a filter with a numerator of 0.3 and denominator [1, -0.7]?", "group_delay",
          R"({"b":[0.3],"f":"1 kHz","fs":"8 kHz","a":[1,-0.7]})", "samples"}, 0.009948488737680394},
        // The whole subject a value is stated of; a value with no label of its own, or only "it", picked by the
        // place said after it.
        {{"On the mixer, the LO port reflection coefficient is 0.3 and the RF port reflection coefficient is 0.1. What "
          "VSWR does the RF port have?",
          "vswr_from_reflection", R"({"gamma":0.1})", "vswr"}, 1.2222222222222223},
        {{"The budget gives Eb/N0 = 11 dB at the gateway and 5 dB at the far sensor. BPSK bit error rate at the far "
          "sensor?",
          "bpsk_ber", R"({"ebn0_db":5})", "ber"}, 0.005953867147778662},
        {{"SNR = 25 dB at the antenna; after the splitter it is 19 dB at the demodulator. Shannon capacity at the "
          "demodulator in 1 MHz?",
          "shannon_capacity", R"({"B":"1 MHz","snr_db":19})", "C"}, 6329712.45944191},
        // A thing said beside one value, when the others' words leave the input it asks of unnamed.
        {{"4th-order Butterworth low-pass with cutoff 5 kHz. The voice sits at 2 kHz and a whistle at 12 kHz. How much "
          "attenuation in dB does the whistle get?",
          "butterworth_magnitude", R"({"N":4,"fc":"5 kHz","f":"12 kHz"})", "attenuation_db"}, 30.42084297618159},
        {{"The licence covers 12 MHz, but the front-end filter is 9 MHz wide; SNR 15 dB. Shannon capacity of the "
          "filtered band?",
          "shannon_capacity", R"({"B":"9 MHz","snr_db":15})", "C"}, 45250269.06015468},
        // A count with its noun written apart is of the kind of one with the noun joined, and written again.
        {{"The DAC accepts 24-bit samples but only 18 bits are effective. What SQNR do the 18 bits give?",
          "quantization_snr", R"({"bits":18})", "sqnr_db"}, 110.13171102959005},
        // A numbered noun said before one value, named again with its number.
        {{"Section 1 has a power gain of 50 and section 2 a power gain of 8. Convert the gain of section 1 to dB.",
          "power_ratio_to_db", R"({"ratio":50})", "dB"}, 16.989700043360187},
        {{"Port 1 puts out 12 dBm and port 2 puts out 18 dBm. How many watts does port 2 deliver?", "dbm_to_watts",
          R"({"dBm":18})", "P"}, 0.06309573444801933},
        // ... or named after the value.
        {{"Measured -3 dBm at port 1 and -9 dBm at port 2. How much power is at port 2 in watts?", "dbm_to_watts",
          R"({"dBm":-9})", "P"}, 0.00012589254117941674},
        // The letter that tells two things apart, as its owner; the word after a level's dB as its own.
        {{"Stage X has 9 dB and stage Y has 14 dB. What's Y's gain as a power ratio?", "db_to_power_ratio",
          R"({"dB":14})", "ratio"}, 25.118864315095795},
        {{"Amplifier with 30 dB gain and 4 dB noise figure. Gain as a power ratio?", "db_to_power_ratio", R"({"dB":30})",
          "ratio"}, 1000.0},
        {{"Our LNA gives 18 dB gain with a 0.9 dB noise figure. What is the gain as a voltage factor?",
          "db_to_amplitude_ratio", R"({"dB":18})", "ratio"}, 7.943282347242816},
        {{"With 18 dB of gain and a 1.5 dB noise figure, what's the gain as a linear power ratio?", "db_to_power_ratio",
          R"({"dB":18})", "ratio"}, 63.09573444801933},
        {{"The preamp offers 24 dB of gain and 2 dB of noise figure. Gain as a voltage ratio?", "db_to_amplitude_ratio",
          R"({"dB":24})", "ratio"}, 15.848931924611133},
        // Another form of a word said beside one level.
        {{"The squelch opens at -118 dBm and the wanted carrier arrives at -97 dBm. How many watts are arriving?",
          "dbm_to_watts", R"({"dBm":-97})", "P"}, 1.9952623149688827e-13},
    };
    for (const Case &c : cases) {
        expect_solved(c.solved);
        SCOPED_TRACE(c.solved.question);
        quvo::Json r = reply(c.solved.question);
        const quvo::Json *got = r.pointer("/answer/values/0/1");
        if (std::isnan(c.first_value)) // a list, checked by its inputs
            continue;
        ASSERT_TRUE(got && got->is_number());
        EXPECT_NEAR(*got->as_double(), c.first_value, 1e-9 * std::max(1.0, std::fabs(c.first_value)));
    }
    const AskedBackCase partial[] = {
        // No word of the asking sentence is said beside either level.
        {"The datasheet gives 8 dB Eb/N0 and the link budget 11 dB. BPSK bit error rate?", R"({"ebn0_db":8})",
         "1 stated value(s) could not be placed"},
        // A measurement the asking sentence names by no word said before.
        {"We measured Eb/N0 of 8 dB on Monday and 5 dB on Tuesday. What BPSK bit error rate does the first "
         "measurement give?",
         R"({"ebn0_db":8})", "1 stated value(s) could not be placed"},
        // A value the asking sentence brings with no "at" or "for" may be anything.
        {"Our link runs at 10 dB Eb/N0. What BPSK bit error rate with 3 dB of fading margin?", R"({"ebn0_db":10})",
         "could not be placed"},
        // One gain, its side said beside it.
        {"A 2 W transmitter with an 11 dBi yagi at 900 MHz reaches a receiver 4 km away. Received power?",
         R"({"Pt":"2 W","Gt_db":11,"f":"900 MHz","d":"4 km"})", "it needs: Gr_db"},
        // A stage placed by a word relative to another is not put in order by its number.
        {"The second stage has 12 dB of gain and a 7 dB NF; the stage after it has a 3 dB NF and 20 dB gain. Cascaded NF?",
         "{}", "4 stated value(s) could not be placed"},
        // Places said beside both levels, none in the asking sentence.
        {"SNR is 20 dB at the transmitter and 14 dB at the receiver; 1 MHz bandwidth. Capacity?",
         R"({"B":"1 MHz","snr_db":20})", "1 stated value(s) could not be placed"},
        // Subjects said of both values, and the asking sentence names neither or both.
        {"The transmit reflection coefficient is 0.25 and the receive reflection coefficient is 0.4. What is the VSWR?",
         "{}", "2 stated value(s) could not be placed"},
        {"The transmit reflection coefficient is 0.25 and the receive reflection coefficient is 0.4. VSWR of the transmit "
         "and receive sides?",
         "{}", "2 stated value(s) could not be placed"},
        {"Eb/N0 = 13 dB at the mast and 7 dB at the cell edge. What is the QPSK bit error rate?", R"({"ebn0_db":13})",
         "1 stated value(s) could not be placed"},
        {"4th-order Butterworth low-pass with cutoff 5 kHz. The voice sits at 2 kHz and a whistle at 12 kHz. How much "
         "attenuation in dB?",
         R"({"N":4,"fc":"5 kHz"})", "2 stated value(s) could not be placed"},
        {"The licence covers 12 MHz, but the front-end filter is 9 MHz wide; SNR 15 dB. Shannon capacity?",
         R"({"snr_db":15})", "2 stated value(s) could not be placed"},
        // A number no value's noun was given, or both.
        {"Stage 1 has a power gain of 50 and stage 2 a power gain of 8. Convert the gain of stage 3 to dB.", "{}",
         "2 stated value(s) could not be placed"},
        {"Port 1 puts out 12 dBm and port 2 puts out 18 dBm. How many watts do port 1 and port 2 deliver?", "{}",
         "2 stated value(s) could not be placed"},
        {"Measured -3 dBm at port 1 and -9 dBm at port 2. How much power is at port 3 in watts?", "{}",
         "2 stated value(s) could not be placed"},
        // Two time words in the asking sentence pick nothing.
        {"Eb/N0 was 9 dB before the antenna swap and 5.5 dB after it. BPSK BER before and after the swap?",
         R"({"ebn0_db":9})", "1 stated value(s) could not be placed"},
        // Components and a sampling rate: the run is not all the frequencies said.
        {"Tones at 2 kHz and 7 kHz sampled at 20 kHz: Nyquist rate?", "{}", "3 stated value(s) could not be placed"},
        // A count of taps that is not the filter's list's length is unread.
        {"What's the output of a 4-tap FIR with taps 1, 1, 1 when the input is 1, 2, 3, 4?",
         R"({"b":[1,1,1],"x":[1,2,3,4]})", "1 stated value(s) could not be placed"},
        // A cutoff normalized to Nyquist with no sample rate stated has no frequency in hertz.
        {"2nd-order Butterworth digital low-pass with cutoff 0.4 (1 = Nyquist): b coefficients?", R"({"N":2,"btype":"lowpass"})", "could not be placed"},
        // (nor with two rates, either of which it could be)
        {"Recorded at 48 kHz sampling, resampled to 16 kHz sampling: Butterworth low-pass of order 2, cutoff 0.5 (1 = Nyquist). b?", R"({"N":2,"btype":"lowpass"})", "could not be placed"},
    };
    for (const AskedBackCase &c : partial)
        expect_asked_back(c);
}

// Two values written for one input: the state changed to, the occasion the asking sentence names, now over
// then, the measured value over the nominal one, the value run at over a bound. Where the words pick
// neither, or the question asks about the change, it stays asked back.
TEST(PackAsk, TheWordsPickOneOfTwoValuesOfAnInput) {
    struct Case {
        SolvedCase solved;
        double first_value;
    };
    const Case cases[] = {
        // a count of units is no second value of a reflection coefficient
        {{"Typical reflection coefficient is 0.05; the worst unit in a batch of 40 showed 0.12. What VSWR did the worst "
          "unit have?",
          "vswr_from_reflection", R"({"gamma":0.12})", "vswr"}, 1.2727272727272727},
        {{"The BPSK link ran at 11 dB Eb/N0 until the antenna iced up; it has dropped to 7 dB. Bit error rate now?",
          "bpsk_ber", R"({"ebn0_db":7})", "ber"}, 0.0007726748153784446},
        {{"We moved the modem from 8-PSK to 16-PSK at an Eb/N0 of 12 dB. Symbol error rate now?", "mpsk_symbol_error",
          R"({"M":"16","ebn0_db":12})", "ser"}, 0.028038275420701083},
        {{"The radio's 64-QAM mode drops out at 14 dB Eb/N0, so it falls back to 16-QAM. Symbol error rate in that mode "
          "at 14 dB?",
          "mqam_symbol_error", R"({"M":"16","ebn0_db":14})", "ser"}, 1.105280146551646e-05},
        {{"The 24-bit converter is run in its 16-bit low-power mode. What SQNR does it give then?", "quantization_snr",
          R"({"bits":16})", "sqnr_db"}, 98.0905112030308},
        {{"The datasheet gives a reflection coefficient of 0.1 typical, but our sample measured 0.2. What VSWR does the "
          "measured value give?",
          "vswr_from_reflection", R"({"gamma":0.2})", "vswr"}, 1.4999999999999998},
        {{"The reference was meant to be 10 MHz, but the counter actually reads 10.2 MHz. Using the measured frequency, "
          "what is the period?",
          "period_from_frequency", R"({"f":"10.2 MHz"})", "T"}, 9.80392156862745e-08},
        {{"The converter's nominal resolution is 14 bits but its measured ENOB is 11 bits. What is the ideal SQNR at the "
          "nominal resolution?",
          "quantization_snr", R"({"bits":14})", "sqnr_db"}, 86.04931137647155},
        {{"Bandwidth 5 MHz. The old link carried 10 Mbit/s; it now has to carry 25 Mbit/s. Minimum SNR at the Shannon "
          "limit?",
          "shannon_min_snr", R"({"C":2.5e+07,"B":"5 MHz"})", "snr_db"}, 14.913616938342727},
        {{"Our DPSK link had an Eb/N0 of 13 dB last year; after the new feeder it is now 9 dB. What is the BER?",
          "noncoherent_ber", R"({"ebn0_db":9})", "ber_dpsk"}, 0.00017751960085332798},
        {{"Eb/N0 was 12 dB before the upgrade and is 8 dB now. What was the BPSK bit error rate before?", "bpsk_ber",
          R"({"ebn0_db":12})", "ber"}, 9.006010350628754e-09},
        {{"Our DPSK receiver runs at an Eb/N0 of 10 dB; it loses sync below 6 dB. What is the bit error rate at the "
          "operating point?",
          "noncoherent_ber", R"({"ebn0_db":10})", "ber_dpsk"}, 2.2699964881242427e-05},
        {{"The link used to run at 9 dB Eb/N0; after the upgrade it runs at 13 dB. What is the BPSK bit error rate "
          "now?",
          "bpsk_ber", R"({"ebn0_db":13})", "ber"}, 1.3329310175300506e-10},
        {{"Eb/N0 is normally 14 dB but drops to 9 dB in rain. What is the BPSK bit error rate in rain?", "bpsk_ber",
          R"({"ebn0_db":9})", "ber"}, 3.3627228419617505e-05},
        // the rate changed to, beside a tone of the same kind that is no earlier rate
        {{"The sample rate was raised from 44.1 kHz to 48 kHz. A 30 kHz tone is sampled; where does it alias now?",
          "alias_frequency", R"({"f":"30 kHz","fs":"48 kHz"})", "f_alias"}, 18000.0},
        // a value of another thing of the kind, with no state of its own, stays
        {{"Our 75 ohm line feeds a load that is nominally 150 ohm but measures 140 ohm. Using the measured value, what "
          "is the reflection coefficient magnitude?",
          "reflection_coefficient", R"({"RL":"140 ohm","Z0":"75 ohm"})", "gamma_mag"}, 0.3023255813953488},
        // the words naming the input beside the value set aside name the picked one
        {{"Typical reflection coefficient is 0.05; the worst unit showed 0.12. What VSWR does the worst unit have?",
          "vswr_from_reflection", R"({"gamma":0.12})", "vswr"}, 1.272727272727273},
        {{"The sample rate is 48 kHz and the channel nominally ends at 12 kHz, but I want the 4th-order Butterworth "
          "low-pass to cut off at 9 kHz. Coefficients?",
          "butterworth_design", R"({"N":4,"fc":"9 kHz","fs":"48 kHz","btype":"lowpass"})", "b"},
         std::numeric_limits<double>::quiet_NaN()},
        {{"Sampled at 16 kHz, the band ends at 5 kHz but I want the 3rd-order Butterworth low-pass cutoff at 4 kHz. b "
          "coefficients?",
          "butterworth_design", R"({"N":3,"fc":"4 kHz","fs":"16 kHz","btype":"lowpass"})", "b"},
         std::numeric_limits<double>::quiet_NaN()},
        // the asking sentence restates one of the two, either one
        {{"Mode A needs 12 dB of Eb/N0 but mode B gets by with 6.5 dB. At 6.5 dB, what is the BPSK BER?", "bpsk_ber",
          R"({"ebn0_db":6.5})", "ber"}, 0.001399804839480233},
        {{"Mode A needs 12 dB of Eb/N0 but mode B gets by with 6.5 dB. At 12 dB, what is the BPSK BER?", "bpsk_ber",
          R"({"ebn0_db":12})", "ber"}, 9.006010350628754e-09},
        // the plan against what was got
        {{"Eb/N0 of 9 dB was the plan. In reality we got 6 dB. BPSK BER in reality?", "bpsk_ber", R"({"ebn0_db":6})",
          "ber"}, 0.002388290780932807},
        // an instrument's reference level is where its display tops out, no signal's level
        {{"The analyser's reference level is 0 dBm and the marker reads -23 dBm. What is the marker power in watts?",
          "dbm_to_watts", R"({"dBm":-23})", "P"}, 5.011872336272725e-06},
        {{"Ref level of the analyzer is set to -10 dBm; the signal peak is at -40 dBm. Convert the signal to watts.",
          "dbm_to_watts", R"({"dBm":-40})", "P"}, 1e-07},
        {{"Our scope's reference level is 0 dB and the trace sits at -6 dB. What amplitude ratio is that?",
          "db_to_amplitude_ratio", R"({"dB":-6})", "ratio"}, 0.5011872336272722},
        // a rating named by the asking sentence is the one asked about; a setting beside a reading
        {{"The PA is rated 40 dBm but we measured 38.5 dBm. Convert the rated output to watts.", "dbm_to_watts",
          R"({"dBm":40})", "P"}, 10.0},
        {{"Line impedance rated 50 ohm, measured 52 ohm; load 75 ohm. Reflection coefficient using the rated line "
          "impedance?",
          "reflection_coefficient", R"({"RL":"75 ohm","Z0":"50 ohm"})", "gamma_mag"}, 0.2},
        {{"The tone generator is set to 1 kHz but the counter reads 1.002 kHz. Period of the actual tone?",
          "period_from_frequency", R"({"f":"1.002 kHz"})", "T"}, 1.0 / 1002.0},
        // a bound beside the value run at, whatever article stands before the bound
        {{"The PA trips its protection above a VSWR of 2.5; our antenna sits at 1.8. Reflection coefficient?",
          "reflection_from_vswr", R"({"vswr":1.8})", "gamma"}, 0.28571428571428575},
        {{"The receiver loses lock below an Eb/N0 of 6 dB; the link runs at 9 dB. DPSK BER?", "noncoherent_ber",
          R"({"ebn0_db":9})", "ber_dpsk"}, 0.00017751960085332798},
        {{"The amplifier shuts down above an input of 10 dBm, but the signal sits at 4 dBm. Convert it to watts.",
          "dbm_to_watts", R"({"dBm":4})", "P"}, 0.0025118864315095803},
        // a stage's noise figure said twice, rated and measured or typical and bound: the one the words pick
        {{"First amp: NF 3 dB nominal but 3.8 dB measured, gain 12 dB; second amp: NF 8 dB, gain 15 dB. Using the "
          "measured NF, cascade noise figure?",
          "noise_figure_cascade", R"({"nf_db":[3.8,8],"gain_db":[12,15]})", "nf_db"}, 4.367737854203455},
        {{"Preamp NF 0.9 dB typ, 1.4 dB max, gain 22 dB, then a mixer with NF 9 dB and gain 8 dB. Use the typical "
          "figure. Overall NF?",
          "noise_figure_cascade", R"({"nf_db":[0.9,9],"gain_db":[22,8]})", "nf_db"}, 1.0519598962284662},
        // a Nyquist frequency that halves the rate said says the rate again
        {{"The DAQ runs at 20 kHz so Nyquist is 10 kHz. Frequency response magnitude at 5 kHz of b = [1, 1]?",
          "frequency_response", R"({"b":[1,1],"f":"5 kHz","fs":"20 kHz"})", "magnitude"}, 1.4142135623730951},
        {{"The ADC runs at 8 kHz so Nyquist is 4 kHz. What is the group delay at 1 kHz of b = [1, -1]?", "group_delay",
          R"({"b":[1,-1],"f":"1 kHz","fs":"8 kHz"})", "samples"}, 0.5},
        // a fade margin is an offset from the level, not the level
        {{"Eb/N0 is 13 dB in clear sky; after setting aside a 4 dB fade margin, 9 dB is left at the demodulator. DPSK "
          "BER for what is left?",
          "noncoherent_ber", R"({"ebn0_db":9})", "ber_dpsk"}, 0.00017751960085332798},
        // the speed relative to the radar over speeds over the ground
        {{"Target speed over ground 40 m/s, but it moves at 30 m/s relative to us. X-band at 9.5 GHz, Doppler?",
          "radar_doppler", R"({"v":"30 m/s","f":"9.5 GHz"})", "fd"}, 1901.3155328926453},
        {{"The car ahead does 20 m/s and we do 28 m/s, so we close on it at 8 m/s relative. 24 GHz radar Doppler?",
          "radar_doppler", R"({"v":"8 m/s","f":"24 GHz"})", "fd"}, 1280.8861597415146},
        // the rate needed over the rate had, where the asking sentence asks for the required one
        {{"The receiver needs 40 Mbit/s; right now we get 25 Mbit/s through a 10 MHz channel. Minimum SNR for the "
          "required rate?",
          "shannon_min_snr", R"({"C":4e+07,"B":"10 MHz"})", "snr_db"}, 11.760912590556812},
        // a choice said in a sentence of its own
        {{"QPSK modem: Eb/N0 of 8 dB typical, 6 dB worst case. Use the worst case. Bit error rate?", "qpsk_error_rates",
          R"({"ebn0_db":6})", "ber"}, 0.0023882907809328075},
        // the tone analysed is no sampling rate
        {{"Phone audio sampled at 8 kHz carries a 1 kHz test tone; with a 256-sample Hann window, how wide is the main "
          "lobe in Hz?",
          "window_mainlobe_width", R"({"window":"hann","N":256,"fs":"8 kHz"})", "width_hz"}, 125.0},
        {{"We capture a 440 Hz note at 44.1 kHz with a 2048-point DFT. What's the bin spacing?", "frequency_resolution",
          R"({"fs":"44.1 kHz","N":2048})", "df"}, 21.533203125},
        // the rate had now, asked by "current", against a rate needed; "need" after "does" is the asking verb
        {{"We need 100 Mbit/s; the link delivers 60 Mbit/s in 20 MHz. What SNR does the current rate need?",
          "shannon_min_snr", R"({"C":6e+07,"B":"20 MHz"})", "snr_db"}, 8.450980400142567},
        {{"The goal is 50 Mbit/s; the link now does 30 Mbit/s over 10 MHz. What SNR does the current throughput need?",
          "shannon_min_snr", R"({"C":3e+07,"B":"10 MHz"})", "snr_db"}, 8.450980400142567},
        // values each named by a label of their own: the label the asking sentence names
        {{"Channel A peaks at 2 V and channel B at 1.5 V. RMS of channel B?", "sine_rms", R"({"Vp":"1.5 V"})", "Vrms"},
         1.0606601717798212},
        {{"One sine peaks at 4 V, another at 6 V. What is the RMS of the second?", "sine_rms", R"({"Vp":"6 V"})",
          "Vrms"}, 4.242640687119285},
        {{"Mode A runs at 9 dB Eb/N0 and mode B at 12 dB. BPSK BER in mode B?", "bpsk_ber", R"({"ebn0_db":12})", "ber"},
         9.006010350628754e-09},
        {{"Link A has 20 dB SNR, link B 10 dB, both 1 MHz wide. Capacity of link A?", "shannon_capacity",
          R"({"B":"1 MHz","snr_db":20})", "C"}, 6658211.482751795},
        {{"We need 100 Mbit/s; the link delivers 60 Mbit/s in 20 MHz. What SNR does the measured rate need?",
          "shannon_min_snr", R"({"C":6e+07,"B":"20 MHz"})", "snr_db"}, 8.450980400142567},
        {{"The old ADC had 10 bits and the new one has 14 bits. SQNR of the original one?", "quantization_snr",
          R"({"bits":10})", "sqnr_db"}, 61.96691172335306},
        // the day the asking sentence names
        {{"The link had 12 dB Eb/N0 yesterday and 9 dB today. What BPSK BER did it have yesterday?", "bpsk_ber",
          R"({"ebn0_db":12})", "ber"}, 9.006010350628754e-09},
        // the level changed to, said beside the change
        {{"The SNR improved by 6 dB to 20 dB. Capacity in 1 MHz?", "shannon_capacity", R"({"B":"1 MHz","snr_db":20})",
          "C"}, 6658211.482751795},
    };
    for (const Case &c : cases) {
        expect_solved(c.solved);
        if (std::isnan(c.first_value))
            continue;
        quvo::Json r = reply(c.solved.question);
        const quvo::Json *v = r.pointer("/answer/values/0/1");
        ASSERT_TRUE(v && v->is_number()) << c.solved.question;
        EXPECT_NEAR(*v->as_double(), c.first_value, 1e-9 * std::fabs(c.first_value)) << c.solved.question;
    }
    const char *doubted[] = {
        // a word before the first value may be said of both; no word names either
        "We measured Eb/N0 of 9 dB in the morning and 6 dB at night. BPSK bit error rate?",
        // the question asks about the change
        "Eb/N0 dropped from 12 dB to 8 dB. How much does the BPSK bit error rate change?",
        // a range is no change of state
        "The sweep runs from 1 kHz to 4 kHz. What is the period?",
        "The ADC is 16-bit; a 12-bit one is cheaper. What SQNR?",
        // "was upgraded" is the change, not the state left: the old one is said of neither value
        "Our ADC was upgraded to 16 bits from 12 bits. What SQNR did the old one give?",
        // a bound on the input's own thing is its edge, not a threshold
        "The signal sits at 3 kHz and the alias must stay below 1 kHz. Sampling at 8 kHz, what is the alias?",
        // a value said as an offset from another of its kind is no value of the input
        "Eb/N0 is 10 dB now and was 13 dB last year. At 3 dB less than now, what BPSK BER?",
        "Our link ran at 14 dB Eb/N0; rain takes it 5 dB lower than that. DPSK BER in rain?",
        // two tones and no sampling rate
        "A 1 kHz tone and a 3 kHz tone, 512-point DFT. Frequency resolution?",
        // two occasions, and the asking sentence names neither; two readings of one speed
        "Eb/N0 is 13 dB in clear sky and 9 dB in rain. DPSK BER?",
        "The radar gun read 5 m/s and 8 m/s on two passes. Doppler at 24 GHz?",
        // a stage's two noise figures, and no word picks one
        "NF 2 dB typical, 3 dB max; gain 15 dB, then a 10 dB NF stage with 20 dB gain. Cascade NF?",
        // a Nyquist frequency that is not half the sampling rate said
        "Sampling at 8 kHz, Nyquist is 5 kHz. Group delay at 1 kHz of b = [1, -1]?",
        "The codec samples at 16 kHz; its Nyquist frequency is 6 kHz. Frequency response magnitude at 2 kHz of b = [1, 1]?",
        // two labelled values, and the asking sentence names neither label
        "Channel A peaks at 2 V and channel B at 1.5 V. RMS of the sine?",
        "Two sines: one peaks at 5 V, the other at 3 V. What is the RMS?",
        "Mode A runs at 9 dB Eb/N0 and mode B at 12 dB. BPSK BER?",
        // the level once a margin is used up is the other less the margin, which is not worked out
        "Eb/N0 is 13 dB with a 4 dB fade margin. BPSK BER once the fade margin is used up?",
        "The link budget gives 15 dB SNR with a 6 dB margin included, bandwidth 1 MHz. Capacity once the margin is spent?",
        "Eb/N0 is 15 dB with 3 dB of headroom. BPSK BER with the headroom gone?",
        "Left channel peaks at 1 V, right channel at 0.7 V. RMS?",
        // a change of a level is no level, and the level it leads to is not worked out
        "Eb/N0 is 10 dB; a new LNA improves it by 3 dB. BPSK BER with the new LNA?",
        "Eb/N0 sits at 9 dB, with a 2 dB step up planned. BPSK BER after the step?",
        // a difference whose own words the asking sentence speaks of asks for a level worked out from the other
        "Eb/N0 is 8 dB and coding gain adds 5 dB. BPSK BER with coding?",
        "Eb/N0 is 11 dB; the spread between links is 3 dB. BPSK BER of the weaker link?",
        // another reading of the same thing ("sometimes", "or") is no other thing's value
        "The sine peaks at 2 V, sometimes 2.5 V. RMS?",
        "The line is 50 ohm; the load 100 ohm, sometimes 120 ohm. Reflection coefficient?",
    };
    for (const char *q : doubted) {
        expect_no_answer(q);
    }
}

// A word beside a value that fixes what it is measured against is read by converting the value: Es/N0 per
// bit, a linear ratio as a level, a peak-to-peak or rms voltage as a sine's peak, a direction as the
// velocity's sign, a capacitive reactance as negative, a radius as half a diameter, dBd as dBi + 2.15, a
// level in dBm or dBW as watts.
TEST(PackAsk, QualifiersBesideAValueAreReadByConverting) {
    const SolvedCase cases[] = {
        {"What is the Doppler shift at 35 GHz for a vehicle receding at 15 m/s?", "radar_doppler", R"({"v":"-15 m/s","f":"35 GHz"})", "fd"},
        {"Doppler of an aircraft flying away at 250 m/s, radar on 1.3 GHz", "radar_doppler", R"({"v":"-250 m/s","f":"1.3 GHz"})", "fd"},
        {"radar at 10 GHz, the range is opening at 20 m/s: Doppler shift?", "radar_doppler", R"({"v":"-20 m/s","f":"10 GHz"})", "fd"},
        {"A 24 GHz speed gun watches a car doing 30 mph away from it: Doppler?", "radar_doppler", R"({"v":"-30 mph","f":"24 GHz"})", "fd"},
        {"A car at 25 m/s heads off away from a 24 GHz radar. Doppler shift?", "radar_doppler", R"({"v":"-25 m/s","f":"24 GHz"})", "fd"},
        {"BER of BPSK at Es/N0 = 8 dB", "bpsk_ber", R"({"ebn0_db":8})", "ber"},
        // A reference said of the label right before the value: half the peak-to-peak deviation.
        {"FM: peak-to-peak deviation 150 kHz, 15 kHz tone. Carson bandwidth?", "fm_spectrum", R"({"df":"75 kHz","fm":"15 kHz"})", "carson_bandwidth"},
        {"QPSK BER at an Es/No of 11 dB", "qpsk_error_rates", R"({"ebn0_db":7.9897000433601875})", "ber"},
        // A word names the value it stands before ("sampling at 16 kHz"), not one said earlier; an arrow
        // or a spaced dash ends what is said of a value; "linear" of an input with no decibel form is idle.
        {"Magnitude response of b = [1, 1] at 2 kHz while sampling at 16 kHz, in dB?", "frequency_response", R"({"b":[1,1],"f":"2 kHz","fs":"16 kHz"})", "magnitude_db"},
        {"A 70 Hz tone sampled at 50 samples per second shows up at what frequency?", "alias_frequency", R"({"f":"70 Hz","fs":"50 Hz"})", "f_alias"},
        {"sine 17 V peak -> Vrms?", "sine_rms", R"({"Vp":"17 V"})", "Vrms"},
        {"Reflection coefficient magnitude 0.2 (linear): VSWR?", "vswr_from_reflection", R"({"gamma":0.2})", "vswr"},
        {"Eb/N0 of 8 (linear), BPSK bit error rate?", "bpsk_ber", R"({"ebn0_db":9.030899869919436})", "ber"},
        {"8-PSK symbol error rate at Es/N0 of 14 dB", "mpsk_symbol_error", R"({"M":"8","ebn0_db":9.228787452803376})", "ser"},
        {"symbol error rate of 64-QAM with Es/N0 = 24 dB", "mqam_symbol_error", R"({"M":"64","ebn0_db":16.21848749616356})", "ser"},
        {"QPSK BER at an SNR per symbol of 10 dB", "qpsk_error_rates", R"({"ebn0_db":6.9897000433601875})", "ber"},
        {"16-QAM symbol error rate at a symbol SNR of 18 dB", "mqam_symbol_error", R"({"M":"16","ebn0_db":11.979400086720375})", "ser"},
        {"8-PSK SER with energy per symbol to noise density of 15 dB", "mpsk_symbol_error", R"({"M":"8","ebn0_db":10.228787452803376})", "ser"},
        // The energy per symbol in joined words; the bit error rate asked leads, whatever the bracket says.
        {"8-PSK at an energy-per-symbol to noise density of 15 dB. SER?", "mpsk_symbol_error", R"({"M":"8","ebn0_db":10.228787452803376})", "ser"},
        {"8-PSK, symbol-energy-to-noise ratio 16 dB. Symbol error probability?", "mpsk_symbol_error", R"({"M":"8","ebn0_db":11.228787452803376})", "ser"},
        {"QPSK, per-symbol SNR 12 dB. Bit error rate?", "qpsk_error_rates", R"({"ebn0_db":8.989700043360187})", "ber"},
        {"QPSK link budget gives Es/N0 = 11 dB (per symbol). Bit error rate?", "qpsk_error_rates", R"({"ebn0_db":7.9897000433601875})", "ber"},
        {"BPSK BER at SNR = 10 dB", "bpsk_ber", R"({"ebn0_db":10})", "ber"},
        // "not per bit" beside "per symbol" restates the reference.
        {"16-QAM at Es/N0 = 18 dB (per symbol, not per bit): symbol error rate?", "mqam_symbol_error", R"({"M":"16","ebn0_db":11.979400086720375})", "ser"},
        // The level is the number written in dB, though the constellation's size shares it.
        {"SER of 8-PSK at Es/N0 = 8 dB", "mpsk_symbol_error", R"({"M":"8","ebn0_db":3.2287874528033758})", "ser"},
        // The share of the power reflected is |Γ|².
        {"The load reflects 1% of the incident power; what is the return loss?", "vswr_from_reflection", R"({"gamma":0.1})", "return_loss_db"},
        {"16 % of the power is reflected by the load. Return loss?", "vswr_from_reflection", R"({"gamma":0.4})", "return_loss_db"},
        {"The reflected power is 25% of the forward power. VSWR?", "vswr_from_reflection", R"({"gamma":0.5})", "vswr"},
        // A notch's quality factor is its centre over its -3 dB width.
        {"Notch at 60 Hz with a 3 dB bandwidth of 5 Hz, fs = 2 kHz: numerator coefficients?", "notch_filter_design", R"({"f0":"60 Hz","Q":12,"fs":"2 kHz"})", "b"},
        {"Design a notch filter at 3 kHz that is 300 Hz wide, sampling rate 48 kHz. Give b.", "notch_filter_design", R"({"f0":"3 kHz","Q":10,"fs":"48 kHz"})", "b"},
        // The same level in dBd at both ends is either of its two numbers; a ratio asked plain is no level in dB.
        {"10 W at 450 MHz, 2 dBd antennas at both ends, 12 km apart: received power in dBm?", "friis_received_power", R"({"Pt":"10 W","Gt_db":4.15,"Gr_db":4.15,"f":"450 MHz","d":"12 km"})", "Pr_dbm"},
        {"Signal -50 dBm and noise -80 dBm: what is the signal-to-noise ratio as a plain ratio?", "snr_from_powers", R"({"Ps":"1e-08 W","Pn":"1e-11 W"})", "snr"},
        // "share" as a verb asks for no share.
        {"Three carriers at 10 dBm, 12 dBm and 7 dBm share an amplifier. Total power in dBm?", "dbm_power_sum", R"({"levels":[10,12,7]})", "total_dBm"},
        // An angular frequency in rad/s is ω, placed as f = ω / 2π.
        {"What is the period of a tone whose angular frequency is 500 rad/s?", "period_from_frequency", R"({"f":"79.5774715459477 Hz"})", "T"},
        {"Nyquist rate for a signal whose highest angular frequency is 6000 rad/s?", "nyquist_rate", R"({"fmax":"954.929658551372 Hz"})", "fs_min"},
        // An edge named by its ω symbol ("wp", "ωs") in rad/s; ωs is the stopband edge where no rate is sampled.
        {"Chebyshev type I analog filter: wp = 2000 rad/s, ws = 4000 rad/s, 1 dB ripple, 30 dB stopband attenuation. Order?", "chebyshev1_order_analog", R"({"fp":"318.309886183791 Hz","fstop":"636.619772367581 Hz","Rp":1,"As":30})", "order"},
        {"Analog Butterworth order for ωp = 1000 rad/s, ωs = 3000 rad/s, Rp = 1 dB, As = 40 dB?", "butterworth_order_analog", R"({"fp":"159.154943091895 Hz","fstop":"477.464829275686 Hz","Rp":1,"As":40})", "order"},
        // ω written with π ("2*pi*50 rad/s", "3000π rad/s") is exactly that multiple of π: f = ω / 2π.
        {"Period of a tone whose angular frequency is 2*pi*50 rad/s?", "period_from_frequency", R"({"f":"50 Hz"})", "T"},
        {"What is the period of a wave with an angular frequency of 2π·400 rad/s?", "period_from_frequency", R"({"f":"400 Hz"})", "T"},
        {"The highest angular frequency in the signal is 3000π rad/s. What is its Nyquist rate?", "nyquist_rate", R"({"fmax":"1500 Hz"})", "fs_min"},
        {"Nyquist rate when the top angular frequency is 500*pi rad/s?", "nyquist_rate", R"({"fmax":"250 Hz"})", "fs_min"},
        {"Period of a signal whose angular frequency is 400 radians per second?", "period_from_frequency", R"({"f":"63.6619772367581 Hz"})", "T"},
        {"Nyquist rate for a top angular frequency of 2*pi*3000 radians per second?", "nyquist_rate", R"({"fmax":"3000 Hz"})", "fs_min"},
        // A cutoff normalized to Nyquist is that share of half the stated sample rate.
        {"Digital Butterworth low-pass, order 3, cutoff 0.3 (1 = Nyquist), sampling rate 10 kHz: b coefficients?", "butterworth_design", R"({"N":3,"fc":"1500 Hz","fs":"10 kHz","btype":"lowpass"})", "b"},
        {"fs = 44.1 kHz; design a 4th-order Butterworth high-pass with normalized cutoff 0.1 (Nyquist = 1). Denominator?", "butterworth_design", R"({"N":4,"fc":"2205 Hz","fs":"44.1 kHz","btype":"highpass"})", "a"},
        {"Butterworth high-pass of order 2 with its cutoff at 0.5 times the Nyquist frequency, sampled at 16 kHz: denominator coefficients?", "butterworth_design", R"({"N":2,"fc":"4000 Hz","fs":"16 kHz","btype":"highpass"})", "a"},
        {"5th order butterworth lowpass, cutoff 0.25 of Nyquist, fs = 96 kHz, numerator", "butterworth_design", R"({"N":5,"fc":"12000 Hz","fs":"96 kHz","btype":"lowpass"})", "b"},
        {"coefficients of a 16-point DFT-even Hamming window", "window_coefficients", R"({"window":"hamming","N":16,"form":"periodic"})", "w"},
        {"capacity of a 200 kHz channel whose SNR is 250 (linear)", "shannon_capacity", R"({"B":"200 kHz","snr_db":23.979400086720375})", "C"},
        {"Shannon capacity of a 3 kHz channel with SNR 1000:1", "shannon_capacity", R"({"B":"3 kHz","snr_db":30})", "C"},
        {"3rd harmonic amplitude of a square wave that swings 8 V peak-to-peak", "fourier_series_harmonic", R"({"waveform":"square","A":4,"n":3})", "amplitude"},
        {"amplitude of the 2nd harmonic of a sawtooth of 500 mV peak", "fourier_series_harmonic", R"({"waveform":"sawtooth","A":0.5,"n":2})", "amplitude"},
        {"overall noise figure of two stages: first NF 2 dB and gain 100 (linear), second NF 6 dB and gain 20 dB", "noise_figure_cascade", R"({"nf_db":[2,6],"gain_db":[20,20]})", "nf_db"},
        {"BPSK BER at Eb/N0 = 4 (linear, not dB)", "bpsk_ber", R"({"ebn0_db":6.020599913279624})", "ber"},
        {"BER for BPSK at a linear Eb/N0 of 8", "bpsk_ber", R"({"ebn0_db":9.030899869919436})", "ber"},
        {"Shannon capacity of a 2 MHz channel when the SNR is 40 times", "shannon_capacity", R"({"B":"2 MHz","snr_db":16.020599913279625})", "C"},
        {"rms value of a sine that is 340 V peak-to-peak", "sine_rms", R"({"Vp":"170 V"})", "Vrms"},
        {"rms of a sinusoid of 8 Vpp", "sine_rms", R"({"Vp":"4 V"})", "Vrms"},
        {"peak-to-peak value of a 5 V rms sine", "sine_rms", R"({"Vp":"7.0710678118654755 V"})", "Vpp"},
        {"rms of a sine whose peak-to-peak amplitude is 30 V", "sine_rms", R"({"Vp":"15 V"})", "Vrms"},
        {"Carson bandwidth for a peak-to-peak deviation of 150 kHz and a 15 kHz tone", "fm_spectrum", R"({"df":"75 kHz","fm":"15 kHz"})", "carson_bandwidth"},
        {"load of 20 ohm resistance and 30 ohm of capacitive reactance on a 75 ohm line: VSWR?", "reflection_coefficient", R"({"RL":"20 ohm","Z0":"75 ohm","XL":"-30 ohm"})", "vswr"},
        {"input resistance of a line with Z0 = 50 ohm, RL = 100 ohm and a length of 45 electrical degrees", "input_impedance", R"({"RL":"100 ohm","Z0":"50 ohm","length":0.125})", "Rin"},
        {"input resistance of a line with Z0 = 75 ohm, RL = 150 ohm, 60 electrical degrees long", "input_impedance", R"({"RL":"150 ohm","Z0":"75 ohm","length":0.16666666666666666})", "Rin"},
        {"coax impedance: inner conductor radius 0.4 mm, outer conductor inner radius 1.5 mm", "coax_impedance", R"({"D":"3 mm","d":"0.8 mm"})", "Z0"},
        {"gain of a dish with a 0.9 m radius at 12 GHz, 60% efficiency", "dish_antenna_gain", R"({"D":"1.8 m","f":"12 GHz","eta":0.6})", "G_dbi"},
        {"received power with Pt = 5 W, Gt 6 dBd, Gr 0 dBi, f = 1 GHz, d = 3 km", "friis_received_power", R"({"Pt":"5 W","Gt_db":8.15,"Gr_db":0,"f":"1 GHz","d":"3 km"})", "Pr_dbm"},
        {"Friis received power with Pt = 36 dBm, Gt_db = 10, Gr_db = 5, f = 5.8 GHz, d = 2 km", "friis_received_power", R"({"Pt":"3.9810717055349722 W","Gt_db":10,"Gr_db":5,"f":"5.8 GHz","d":"2 km"})", "Pr_dbm"},
        {"radar echo power in W: Pt 90 dBm, 30 dBi antenna, 3 GHz, 1 m² target, 10 km", "radar_received_power", R"({"Pt":"1000000 W","G_db":30,"f":"3 GHz","sigma":"1 m²","R":"10 km"})", "Pr"},
        {"Friis: EIRP 50 dBm, Gt 10 dBi, Gr 3 dBi, f 900 MHz, d 20 km. Received power in dBm?", "friis_received_power", R"({"Pt":"10 W","Gt_db":10,"Gr_db":3,"f":"900 MHz","d":"20 km"})", "Pr_dbm"},
        // One gain before a link's antennas in the plural is both ends' gain; a load written a ± jb takes ohms
        // from its symbol; nautical miles and knots are exact.
        {"Received power: 10 W transmitter, 3 dBi antennas, 2.4 GHz, 1 km.", "friis_received_power", R"({"Pt":"10 W","Gt_db":3,"Gr_db":3,"f":"2.4 GHz","d":"1 km"})", "Pr_dbm"},
        {"Load ZL = 30 - j40 on a 50 ohm line. Reflection coefficient magnitude?", "reflection_coefficient", R"({"RL":"30 ohm","Z0":"50 ohm","XL":"-40 ohm"})", "gamma_mag"},
        {"Free-space path loss at 2.4 GHz over 10 nautical miles?", "free_space_path_loss", R"({"d":"10 nmi","f":"2.4 GHz"})", "loss_db"},
        {"Doppler shift of a 10 GHz radar for a ship approaching at 20 knots?", "radar_doppler", R"({"v":"20 kn","f":"10 GHz"})", "fd"},
        // A line's speed said as εr, a velocity factor or m/s is vf = v/c = 1/sqrt(εr); with the frequency a
        // physical length is L f / (vf c) wavelengths.
        {"Quarter-wave transformer to match a 100 ohm load to 50 ohm at 1 GHz in coax with relative permittivity 4. Length?", "quarter_wave_transformer", R"({"RL":"100 ohm","Z0":"50 ohm","f":"1 GHz","vf":0.5})", "length"},
        {"Quarter-wave section on a PTFE-filled line (er 2.1) matching 75 ohm to 50 ohm at 900 MHz: how long?", "quarter_wave_transformer", R"({"RL":"75 ohm","Z0":"50 ohm","f":"900 MHz","vf":0.6900655593423541})", "length"},
        {"Coax D = 7 mm, d = 2 mm, velocity factor 0.66. Z0?", "coax_impedance", R"({"D":"7 mm","d":"2 mm","er":2.295684113865932})", "Z0"},
        {"A 50 ohm coax 1.2 m long, 150 MHz, vf 0.8, load 25 ohm. Zin?", "input_impedance", R"({"RL":"25 ohm","Z0":"50 ohm","length":0.7505192141958421})", "Rin"},
        {"A 0.3 m length of 75 ohm line with relative permittivity 2.25 at 200 MHz feeds a 150 ohm load. Input impedance?", "input_impedance", R"({"RL":"150 ohm","Z0":"75 ohm","length":0.30020768567833683})", "Rin"},
        // A voltage across a stated load asked in dBm is the power V²/R it delivers.
        {"2 V rms across a 50 ohm load. Power in dBm?", "watts_to_dbm", R"({"P":"0.08 W"})", "dBm"},
        {"10 V across 600 ohm, in dBm?", "watts_to_dbm", R"({"P":"0.166666666666667 W"})", "dBm"},
        {"SNR in dB with a -70 dBm signal and -95 dBm noise", "snr_from_powers", R"({"Ps":"1e-10 W","Pn":"3.162277660168379e-13 W"})", "snr_db"},
        {"A cable loses 3 dB: what is that as a voltage ratio?", "db_to_amplitude_ratio", R"({"dB":-3})", "ratio"},
        {"A 20 dB attenuator: by what voltage factor?", "db_to_amplitude_ratio", R"({"dB":-20})", "ratio"},
        {"A 3 dB pad as a power ratio?", "db_to_power_ratio", R"({"dB":-3})", "ratio"},
        {"The output is 3 dB below the input: voltage ratio?", "db_to_amplitude_ratio", R"({"dB":-3})", "ratio"},
        {"A signal drops by 6 dB: what voltage ratio?", "db_to_amplitude_ratio", R"({"dB":-6})", "ratio"},
        {"What voltage ratio is 6 dB down?", "db_to_amplitude_ratio", R"({"dB":-6})", "ratio"},
        {"What is 12 dB down as an amplitude ratio?", "db_to_amplitude_ratio", R"({"dB":-12})", "ratio"},
        {"What's 20 dB down as a power ratio?", "db_to_power_ratio", R"({"dB":-20})", "ratio"},
        {"The output is 10 dB above the input: power ratio?", "db_to_power_ratio", R"({"dB":10})", "ratio"},
        // A loss named by its noun is read when the share that gets through is asked.
        {"A feeder with 4 dB of loss: what fraction of the transmitter power arrives at the antenna?", "db_to_power_ratio", R"({"dB":-4})", "ratio"},
        {"The coax has 3 dB of loss. What fraction of the power arrives?", "db_to_power_ratio", R"({"dB":-3})", "ratio"},
        {"A splitter arm has 3.5 dB of attenuation. What fraction of the power gets through it?", "db_to_power_ratio", R"({"dB":-3.5})", "ratio"},
        {"A coax run shows 12 dB of loss; what fraction of the signal voltage gets to the far end?", "db_to_amplitude_ratio", R"({"dB":-12})", "ratio"},
        // ...or when the output over the input is asked; a pad's loss said again is the same fall, and a pad's
        // ratio asked the other way round keeps the level positive.
        {"A 10 dB attenuator: what is the output-to-input voltage ratio?", "db_to_amplitude_ratio", R"({"dB":-10})", "ratio"},
        {"Insertion loss 0.5 dB. What is Pout/Pin?", "db_to_power_ratio", R"({"dB":-0.5})", "ratio"},
        {"An attenuator with 12 dB attenuation. Vout/Vin?", "db_to_amplitude_ratio", R"({"dB":-12})", "ratio"},
        {"The cable attenuation is 9 dB. What is P2/P1?", "db_to_power_ratio", R"({"dB":-9})", "ratio"},
        {"Given a 30 dB loss, what is the voltage ratio out over in?", "db_to_amplitude_ratio", R"({"dB":-30})", "ratio"},
        {"With 20 dB attenuation, what is the ratio of output voltage to input voltage?", "db_to_amplitude_ratio", R"({"dB":-20})", "ratio"},
        {"The loss through the pad is 10 dB. Give the output power as a fraction of the input power.", "db_to_power_ratio", R"({"dB":-10})", "ratio"},
        {"The pad gives 40 dB of attenuation. What is the output voltage as a fraction of the input?", "db_to_amplitude_ratio", R"({"dB":-40})", "ratio"},
        {"The 20 dB pad: what is the ratio of input power to output power?", "db_to_power_ratio", R"({"dB":20})", "ratio"},
        {"The cable attenuation is 9 dB. What is P1/P2?", "db_to_power_ratio", R"({"dB":9})", "ratio"},
        // A plain ratio of 10 is 10 dB too: read, not doubted as a number missing its dB.
        {"QPSK BER at a linear Eb/N0 of 10", "qpsk_error_rates", R"({"ebn0_db":10})", "ber"},
        {"BER of DPSK when Eb/N0 is 10 (linear, not dB)", "noncoherent_ber", R"({"ebn0_db":10})", "ber_dpsk"},
        // The rms asked of a sine does not describe the sine's value.
        {"rms of a sine of 10 V amplitude", "sine_rms", R"({"Vp":"10 V"})", "Vrms"},
        {"peak-to-peak of a sinusoid of 6 V", "sine_rms", R"({"Vp":"6 V"})", "Vpp"},
        {"minimum analog Butterworth order with passband edge 2 kHz, stopband edge 5 kHz, passband gain -0.5 dB and stopband gain -45 dB", "butterworth_order_analog", R"({"fp":"2 kHz","fstop":"5 kHz","Rp":0.5,"As":45})", "order"},
        // Harmonics in dBc are amplitudes relative to the fundamental's 1; a noise temperature is a noise figure.
        {"THD with harmonics at -30 dBc, -42 dBc and -50 dBc", "thd", R"({"V":[1,0.03162277660168379,0.007943282347242814,0.0031622776601683794]})", "thd"},
        {"THD if the 2nd harmonic sits at -35 dBc and the 3rd at -48 dBc", "thd", R"({"V":[1,0.01778279410038923,0.003981071705534973]})", "thd"},
        {"overall noise figure of two stages: first Te 75 K and gain 15 dB, second NF 6 dB and gain 20 dB", "noise_figure_cascade", R"({"nf_db":[0.9989486655751861,6],"gain_db":[15,20]})", "nf_db"},
        // A measure word that names the result asked, or a radius the reading converts, wherever it stands.
        {"A 12 V sine. What is its rms?", "sine_rms", R"({"Vp":"12 V"})", "Vrms"},
        {"A sine of 10 V. What is its peak-to-peak value?", "sine_rms", R"({"Vp":"10 V"})", "Vpp"},
        {"A sine has 5 V amplitude. Its rms?", "sine_rms", R"({"Vp":"5 V"})", "Vrms"},
        {"Gain of a 1.2 m dish at 10 GHz with 55% efficiency? The 1.2 m is its radius.", "dish_antenna_gain", R"({"D":"2.4 m","f":"10 GHz","eta":0.55})", "G_dbi"},
        {"A dish of 0.6 m radius at 11 GHz, 65% efficient: gain in dBi?", "dish_antenna_gain", R"({"D":"1.2 m","f":"11 GHz","eta":0.65})", "G_dbi"},
        {"Dish gain at 8 GHz, 0.5 efficiency; it is 1 m in radius.", "dish_antenna_gain", R"({"D":"2 m","f":"8 GHz","eta":0.5})", "G_dbi"},
        {"Gain at 10 GHz, 55% efficiency, 1.2 m dish, and 1.2 m is a diameter.", "dish_antenna_gain", R"({"D":"1.2 m","f":"10 GHz","eta":0.55})", "G_dbi"},
        {"Gain of a 1.8 m dish at 12 GHz, 60% efficiency. That size is the diameter.", "dish_antenna_gain", R"({"D":"1.8 m","f":"12 GHz","eta":0.6})", "G_dbi"},
    };
    for (const SolvedCase &c : cases)
        expect_solved(c);
}

// An answer needs a word that tells its capability from the others, a result it gives for what is asked,
// and no rarer word that only another capability covers; otherwise the question is asked back, by the
// capability its words name when there is one.
TEST(PackAsk, TheCapabilityItsWordsNameReadsTheQuestion) {
    struct Case {
        const char *question;
        const char *capability; // the reading shown; empty: any
        const char *first;      // the answer's first row; empty: no answer may be shown
        double value;
    };
    const Case cases[] = {
        // Words many capabilities share ("frequency") and values that fit are no evidence.
        {"What frequency does a 40 kHz tone fold back to?", "alias_frequency", "", 0.0},
        // Nothing sampled: a place a tone lands after mixing is no alias.
        {"A 10 MHz signal is mixed with a 10.7 MHz LO. Where does the image land?", "", "", 0.0},
        // The asked amount is no result of the capability whose input the value fits.
        {"A swing has a period of 3 s. How long are its chains?", "", "", 0.0},
        // A word that only gathers ("total", "overall") names no capability whose name it begins.
        {"What is the total of 5, 7 and 9?", "", "", 0.0},
        {"Overall, what do 12, 30 and 4 add up to?", "", "", 0.0},
        {"A rope swings with a period of 1.5 s, how long is the rope?", "", "", 0.0},
        // A variant no capability covers.
        {"differentially encoded BPSK at 8 dB Eb/N0: bit error rate?", "", "", 0.0},
        {"DQPSK BER at 10 dB", "", "", 0.0},
        {"OQPSK bit error rate at 8 dB Eb/N0?", "", "", 0.0},
        {"Path loss at 1800 MHz over 3 km in a suburban area?", "", "", 0.0},
        {"Z0 of a twin-lead line with d = 2 mm and D = 12 mm", "", "", 0.0},
        {"Exponential moving average of [4, 8, 6] with a 3-sample span", "", "", 0.0},
        {"What is the RMS of a 12 V DC supply?", "", "", 0.0},
        // A plain convolution is the linear one.
        {"convolve [2, 1] and [1, 3]", "linear_convolution", "y", 0.0},
        {"What's the convolution of [1, 1, 1] and [1, -1]?", "linear_convolution", "y", 0.0},
        // The result's own symbol, its whole name, or inputs written with their symbols tell the capability.
        {"What's T for a 40 MHz oscillator?", "period_from_frequency", "T", 2.5e-8},
        {"period of 50 Hz mains", "period_from_frequency", "T", 0.02},
        // ...while a mains voltage is rms wherever the word stands, unless the question says it is the peak.
        {"What's the RMS of the mains, 120 V?", "sine_rms", "", 0.0},
        {"The mains peak is 325 V, what's the RMS?", "sine_rms", "Vrms", 229.80970388562793},
        {"One cycle lasts 4 ms: what frequency is that?", "frequency_from_period", "f", 250.0},
        {"What is omega in rad/s for a 50 Hz supply?", "period_from_frequency", "omega", 314.1592653589793},
        {"Run x = [1, 2, 3] through the filter with b = [1], a = [1, -0.5].", "iir_filter_output", "y", 0.0},
        {"what frequency does 2.5 MHz fold down to when sampled at 2 MHz?", "alias_frequency", "f_alias", 5e5},
        // A sequence's name in capitals with a whole index is one bin of its DFT.
        {"What is X[2] for x = [1, 0, 1, 0]?", "dft_bin", "magnitude", 2.0},
        {"|X[3]| for x[n] = [1, 1, 0, 0]", "dft_bin", "magnitude", 1.4142135623730951},
        // A count of points that is the length of the list given says it again.
        {"magnitude of bin 1 of the 6-point DFT of 1, 1, 1, 0, 0, 0", "dft_bin", "magnitude", 2.0},
        {"Compute the 4-point circular convolution of [1, 0, 2, 1] and [1, 1, 0, 0].", "circular_convolution", "y", 0.0},
        // ...but a count the capability takes is placed on it.
        {"Apply a 3-point moving average to [1, 2, 3]", "moving_average", "y", 0.0},
        // An arrow converts into what follows it; Γ is gamma.
        {"gamma 0.5 -> VSWR", "vswr_from_reflection", "vswr", 3.0},
        {"VSWR 3 -> reflection coefficient", "reflection_from_vswr", "gamma", 0.5},
        {"|\u0393| of a 25 \u03a9 load on a 50 \u03a9 line", "reflection_coefficient", "gamma_mag", 1.0 / 3.0},
        // "IDFT", "IFFT" and the inverse FFT name the inverse DFT.
        {"Inverse FFT of [4, 0, 0, 0]", "inverse_dft", "real", 0.0},
        {"IFFT [8, 0, 0, 0, 0, 0, 0, 0]", "inverse_dft", "real", 0.0},
        {"idft re [4, 0, 0, 0] im [0, 0, 0, 0]", "inverse_dft", "real", 0.0},
        // A variant written as engineers write it names the sibling that covers it; a word the question
        // only denies keeps the reading off the capability it names.
        {"BER of DBPSK with Eb/N0 at 7 dB?", "noncoherent_ber", "ber_dpsk", 0.0033292124088160078},
        {"differential BPSK, 4 dB Eb/N0: bit error rate?", "noncoherent_ber", "ber_dpsk", 0.04055753839216114},
        {"differentially encoded BPSK at 6 dB Eb/N0, BER?", "", "", 0.0},
        {"binary PSK at 7 dB Eb/N0: bit error rate?", "bpsk_ber", "ber", 0.0007726748153784446},
        {"antipodal signalling, Eb/N0 = 5 dB, bit error probability?", "bpsk_ber", "ber", 0.005953867147778662},
        {"quadrature PSK at 9 dB Eb/N0: symbol error rate?", "qpsk_error_rates", "ser", 6.725332604874401e-05},
        {"cheby1 analog order: fp 1 kHz, fstop 2 kHz, Rp 1 dB, As 40 dB", "chebyshev1_order_analog", "order", 5.0},
        {"cheby2 analog order: fp 1 kHz, fstop 2 kHz, Rp 1 dB, As 40 dB", "", "", 0.0},
        {"Circular, not linear, convolution of [1, 2] and [3, 4]", "circular_convolution", "y", 0.0},
        // A periodic convolution, or one whose indices wrap modulo N, is the circular one.
        {"Periodic convolution of [1, 2] and [3, 4]?", "circular_convolution", "y", 0.0},
        // Whether a recursion rings down, dies away after an impulse, or grows without bound asks whether it is
        // stable: the impulse is how it is tried (poles 0.9 +- 0.3j; |p| = 1.049 for a2 = 1.1, numpy.roots).
        {"Will y[n] = x[n] + 1.8 y[n-1] - 0.9 y[n-2] ring down after an impulse or grow without bound?",
         "second_order_poles", "stability", 0.0},
        {"Will the recursion y[n] = x[n] + y[n-1] - 1.1 y[n-2] die away after an impulse or blow up?",
         "second_order_poles", "stability", 0.0},
        // ...but an impulse response asked for is still the response.
        {"Impulse response of y[n] = x[n] + 0.5 y[n-1], first 4 samples", "impulse_response", "h", 0.0},
        // The received signal level is the received power (RSL): 20 dBm + 6 + 6 - FSPL(2 km, 915 MHz).
        {"915 MHz telemetry, 2 km LOS, 100 mW tx, 6 dBi antennas at both ends. What received signal level should I "
         "expect?",
         "friis_received_power", "Pr_dbm", -65.69680501649196},
        {"convolve x = [1, 2, 0] with h = [0, 1, 1], indices taken modulo N", "circular_convolution", "y", 0.0},
        // The pack's correlation is the linear one.
        {"Circular cross-correlation of [1, 0, 2] and [2, 1, 0]: lag of the peak?", "", "", 0.0},
        {"unit-impulse response of b = [2], a = [1, 0.5], 3 samples", "impulse_response", "h", 0.0},
        {"Kronecker delta into b = [1, 1], a = [1, -0.25]: 5 samples of the response", "impulse_response", "h", 0.0},
        {"response of b = [1], a = [1, -0.5] to u[n], 4 samples", "step_response", "s", 0.0},
        // A reading the question rules out (a model it assumes away, volts for a ratio) is no rival to a
        // complete one; the effective value of a wave is its rms.
        {"a sine with a peak value of 170 volts: what's its effective value?", "sine_rms", "Vrms", 120.20815280171307},
        {"Input 1 V, output 311 volts: gain in dB?", "amplitude_ratio_to_db", "dB", 49.85520778053675},
        {"first-order RC low-pass by the bilinear transform with the corner pre-warped, 500 Hz at 4 kHz sampling: "
         "numerator?", "butterworth_design", "b", 0.0},
        // A reading whose asked result the question gives as a value is no rival.
        {"Shannon limit for a 3 kHz channel with an SNR of 20 dB?", "shannon_capacity", "C", 19974.634448255383},
        {"Shannon limit: what SNR is needed for 1 Mbit/s in 200 kHz?", "shannon_min_snr", "snr_db", 14.913616938342727},
        {"Shannon limit of a 1 MHz channel at 10 dB SNR?", "shannon_capacity", "C", 3459431.6186372973},
        {"what is the highest data rate a 10 kHz channel with 20 dB SNR can carry?", "shannon_capacity", "C",
         66582.11482751794},
        // Whether a response blows up or dies away asks whether the system is stable.
        {"Does the filter b = [1, 1], a = [1, -2.1] blow up or die away?", "poles_zeros", "stability", 0.0},
        {"Does y[n] = x[n] + 0.5 y[n-1] die out or explode?", "poles_zeros", "stability", 0.0},
        // A sequence asked by its name is the result of the capability that gives it; a transform written
        // as a run of numbers is still the list given.
        {"What's h[n] for the recursive filter b = [0.5], a = [1, -0.25]?", "impulse_response", "", 0.0},
        {"Given the DFT X[k] = 2, 0, 2, 0, recover x[n].", "inverse_dft", "real", 0.0},
        // "The discrete Fourier transform" is the DFT: the forward transform, not the inverse.
        {"Compute the discrete Fourier transform of x = [1, 0, 3, 2].", "dft_spectrum", "peak_magnitude", 6.0},
        // The way back asked of the forward transform is the inverse's question.
        {"The DFT coefficients are [4, 0, 0, 0]. Find the time-domain sequence.", "inverse_dft", "real", 0.0},
        // An impedance is no reactance where the question says nothing reactive: the generator's is set aside.
        {"The generator is 50 ohm, the line is 75 ohm and the load is 100 ohm. Reflection coefficient at the load?",
         "reflection_coefficient", "gamma_mag", 0.14285714285714285},
        // A quarter-wave section asked for is no line length given.
        {"What quarter-wave section matches a load of 20 + j15 ohms to a 50 ohm line?", "", "", 0.0},
        // A frequency is no sampling rate where nothing in the question is sampled: the analog response.
        {"3-pole Butterworth low-pass with the corner at 1 kHz: how much of the amplitude is left at 2 kHz?",
         "butterworth_magnitude", "magnitude", 0.12403473458920847},
        {"3rd-order Butterworth low-pass, corner 1 kHz, 8 kHz sampling: coefficients b?", "butterworth_design", "b", 0.0},
        // The asked word names one reading's result and not the other's: no choice to offer.
        {"What are the taps of a 5-point Hamming window?", "window_coefficients", "w", 0.0},
        // Asked back by the capability the words name, not by one that takes more values.
        {"What order digital Butterworth filter for a 1 dB edge at 2 kHz and 40 dB at 4 kHz?",
         "butterworth_order_digital", "", 0.0},
        {"Tx 1 W, both antennas 6 dBi, distance 2 km, what's the received power?", "friis_received_power", "", 0.0},
        {"What's the magnitude response of b = [1, -1] at 500 Hz?", "frequency_response", "", 0.0},
        // The reading whose result the question names is read over one whose result is only its default,
        // and over one that knows a word of the question but needs a value the question does not give.
        {"What DC offset do the readings [2, 4, 3, 3] have?", "signal_statistics", "mean", 3.0},
        {"DC offset of the trace 3, 5, 4, 4?", "signal_statistics", "mean", 4.0},
        {"Filter with b = [1, 1] and a = [1, -1.3]: does its impulse response die out, i.e. is it stable?",
         "poles_zeros", "stability", 0.0},
        {"DC gain of the filter b = [0.2, 0.2], a = [1, -0.6]?", "dc_gain", "gain", 1.0},
        {"What is the DC gain of b = [1, 2, 1]?", "dc_gain", "gain", 4.0},
        // A list the question calls a signal's samples is no filter's coefficients.
        {"How much DC do the readings 4, 6, 5 have?", "signal_statistics", "mean", 5.0},
        {"How much DC is in the data [0.5, 1.5, 1.0]?", "", "", 0.0},
        {"What offset (DC) does the measurement record [0.2, 0.4, 0.3] have?", "signal_statistics", "mean", 0.3},
        {"DC gain of a FIR whose impulse response samples are [0.25, 0.5, 0.25]?", "dc_gain", "gain", 1.0},
        // A sum of squares states the energy's definition whole; of anything else but the list, it does not.
        {"Sum of squares of the readings 2, 2, 1?", "signal_statistics", "energy", 9.0},
        {"What is the sum of the squared samples of [1, 3, -2]?", "signal_statistics", "energy", 14.0},
        {"sum of squares of the first differences of [1, 3, 6]", "", "", 0.0},
        {"Sum of the squared deviations from the mean of [2, 4, 6]?", "", "", 0.0},
        // Asked back by the reading that finds the asked result and doubts nothing, not by one that finds none.
        {"The signal bandwidth is 3 kHz, the sampling rate is 8 kHz and the FFT size is 512. What is the bin spacing?",
         "frequency_resolution", "df", 15.625},
        {"h[n] for n = 0..5, numerator 1, 0.5 and denominator 1, -0.8", "impulse_response", "h", 0.0},
        {"Recursive filter, numerator 0.3 0.3, denominator 1 -0.4; the input is 1, 2, 3. What comes out?",
         "iir_filter_output", "", 0.0},
        // ...though it leaves one stated value more, where the question's words weigh far more for it.
        {"Load measured as |Z| = 75 ohm at an angle of 45 degrees, on a 50 ohm line. Reflection coefficient magnitude?",
         "reflection_coefficient", "", 0.0},
        // A tone's angular frequency said again in rad/s is the same statement, read once.
        {"The tone is cos(2000 t) with t in seconds, i.e. 2000 rad/s. What is its period?", "period_from_frequency", "T",
         0.0031415926535897933},
        // An order the question states that the capability's name contradicts is another filter.
        {"Using the bilinear transform, design a second-order low-pass with its -3 dB point at 1 kHz for a 10 kHz "
         "sample rate. What are the feedback coefficients?", "butterworth_design", "a", 0.0},
        {"Fourth-order bilinear low-pass with a 2 kHz corner at 16 kHz sampling: denominator coefficients?",
         "butterworth_design", "a", 0.0},
        // The way back is asked of the inverse transform, read in place of the forward one; the two samples
        // asked are as many as its coefficients together.
        {"Single-level Haar, detail d = [1], approximation a = [4]. Reconstruct the two samples.", "haar_idwt", "x",
         3.5355339059327378},
        {"Haar, one level: a = [2, 6], d = [0, 1]. Rebuild the original signal.", "haar_idwt", "x", 0.0},
        // The aside of a sibling's name ("bilinear") said: a reading that takes every value is no answer...
        {"Butterworth via the bilinear transform: passband edge 2 kHz with 1 dB ripple, stopband edge 3 kHz with "
         "30 dB attenuation. What order?", "", "", 0.0},
        // ...while the sibling it names reads the question once the rate is stated.
        {"Butterworth via the bilinear transform, sampled at 10 kHz: passband edge 2 kHz with 1 dB ripple, stopband "
         "edge 3 kHz with 30 dB attenuation. What order?", "butterworth_order_digital", "order", 7.0},
        {"analog Butterworth: passband edge 2 kHz with 1 dB ripple, stopband edge 3 kHz with 30 dB attenuation. What "
         "order?", "butterworth_order_analog", "order", 11.0},
        // The DC value, level or offset of a record, dump or capture is its mean, never a filter's DC gain with
        // the samples taken for coefficients; taps, a filter or coefficients named keep the gain. Where the channel
        // and board the dump came from are said, or the ADC, it is still the dump's mean.
        {"ADC dump from channel 3 on board B7: 512, 515, 509, 511, 513. What's the DC value?", "signal_statistics",
         "mean", 512.0},
        {"ADC dump from the sensor: 512, 515, 509, 511, 513. What's the DC value?", "signal_statistics", "mean", 512.0},
        {"Measurements 10, 12, 11, 9 were logged. What is the DC level of this signal?", "signal_statistics", "mean",
         10.5},
        {"A capture of the line reads 2.1, 2.3, 1.9, 2.0. What is its DC offset?", "signal_statistics", "mean", 2.075},
        {"What is the DC gain of the filter with taps [0.25, 0.5, 0.25]?", "dc_gain", "gain", 1.0},
        {"A filter has numerator [1, 1] and denominator [1, -0.5]. What is its DC gain?", "dc_gain", "gain", 4.0},
        // A filter fed with, applied to or run on an input gives an output as long as the input (the FIR's output,
        // its taps the h given), not the full convolution; a convolution asked in its words stays one.
        {"a first-difference filter h = [1, -1] fed with [0, 1, 4, 9, 16]. What output sequence?", "fir_filter_output", "y", 0.0},
        {"Apply the filter h = [2, -1] to the input [0, 1, 2, 3]. What output sequence results?", "fir_filter_output", "y", 0.0},
        {"Convolve [0, 1, 4, 9] with [1, -1].", "linear_convolution", "y", 0.0},
        {"What is the full convolution of the sequences [1, 1, 1] and [1, 2]?", "linear_convolution", "y", 0.0},
        // A share of the power answers no amplitude asked of the carrier; the carrier's amplitude relative to the
        // unmodulated one, J0(2.5) (SciPy), does.
        {"FM with 5 kHz deviation and a 2 kHz tone. What fraction of the carrier amplitude is left at the carrier "
         "frequency?", "fm_spectrum", "carrier", -0.04838377646819804},
        {"For 5 kHz deviation and a 2 kHz tone, what fraction of the power stays in the carrier?", "fm_spectrum",
         "pair_power", 0.0023409898253245495},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.question);
        quvo::Json r = reply(c.question);
        if (*c.capability) {
            EXPECT_EQ(text_at(r, "/capability"), c.capability) << text_at(r, "/message");
        }
        if (!*c.first) {
            EXPECT_NE(text_at(r, "/outcome"), "SOLVED");
            EXPECT_FALSE(r.find("answer"));
            continue;
        }
        ASSERT_EQ(text_at(r, "/outcome"), "SOLVED") << text_at(r, "/message");
        expect_computed_answer(r);
        EXPECT_EQ(text_at(r, "/answer/values/0/0"), c.first);
        const quvo::Json *v = r.pointer("/answer/values/0/1");
        if (c.value != 0.0 && v && v->is_number()) {
            EXPECT_NEAR(*v->as_double(), c.value, 1e-9 * std::fabs(c.value));
        }
    }
    // Everyday questions whose values fit some input, with no word that tells a capability: not read.
    for (const char *q : {"What torque does a 5 kW motor give at 3000 rpm?",
                          "How much current does a 100 W lamp take from a 120 V supply?",
                          "How long does a 1.5 kW kettle take to boil 1 L of water?",
                          "A 40 W fan runs 8 hours a day: how many kWh a week?",
                          // a reading that takes a value but gives nothing of the kind asked fits no better
                          "A 2 kW heater runs for 3 hours: how much energy is that in kWh?",
                          "A pendulum's period is 1.5 s; how long is its string?",
                          // values named only by symbols no capability has
                          "An inverting amplifier with Rf = 22k and Ri = 2k: what gain does it have?"}) {
        SCOPED_TRACE(q);
        EXPECT_EQ(text_at(reply(q), "/outcome"), "OUT_OF_SCOPE");
    }
    // The linear convolutions and the inverse DFT, from NumPy.
    EXPECT_EQ(quvo::json_write(*reply("Inverse FFT of [4, 0, 0, 0]").pointer("/answer/values/0/1")), "[1.0,1.0,1.0,1.0]");
    EXPECT_EQ(quvo::json_write(*reply("Compute the 4-point circular convolution of [1, 0, 2, 1] and [1, 1, 0, 0].")
                                   .pointer("/answer/values/0/1")),
              "[2.0,1.0,2.0,3.0]");
    EXPECT_EQ(quvo::json_write(*reply("Apply a 3-point moving average to [1, 2, 3]").pointer("/inputs")),
              R"({"x":[1,2,3],"M":3})");
    EXPECT_EQ(quvo::json_write(*reply("convolve [2, 1] and [1, 3]").pointer("/answer/values/0/1")), "[2.0,7.0,3.0]");
    EXPECT_EQ(quvo::json_write(*reply("Circular, not linear, convolution of [1, 2] and [3, 4]").pointer("/answer/values/0/1")),
              "[11.0,10.0]");
    EXPECT_EQ(quvo::json_write(*reply("convolve x = [1, 2, 0] with h = [0, 1, 1], indices taken modulo N")
                                   .pointer("/answer/values/0/1")),
              "[2.0,1.0,3.0]");
    EXPECT_EQ(quvo::json_write(*reply("Linear (not circular) convolution of [1, 2] and [3, 4]").pointer("/answer/values/0/1")),
              "[3.0,10.0,8.0]");
    EXPECT_EQ(quvo::json_write(*reply("response of b = [1], a = [1, -0.5] to u[n], 4 samples").pointer("/answer/values/0/1")),
              "[1.0,1.5,1.75,1.875]");
    EXPECT_EQ(quvo::json_write(*reply("The DFT coefficients are [4, 0, 0, 0]. Find the time-domain sequence.")
                                   .pointer("/answer/values/0/1")),
              "[1.0,1.0,1.0,1.0]");
    // The way back is the inverse transform's, whose name the question need not spell out.
    EXPECT_EQ(quvo::json_write(*reply("Reconstruct the signal whose DFT is [2, 0, 2, 0]").pointer("/answer/values/0/1")),
              "[1.0,0.0,1.0,0.0]");
    EXPECT_EQ(text_at(reply("Does the filter b = [1, 1], a = [1, -2.1] blow up or die away?"), "/answer/values/0/1"), "unstable");
    EXPECT_EQ(text_at(reply("Does y[n] = x[n] + 0.5 y[n-1] die out or explode?"), "/answer/values/0/1"), "stable");
    // The quadrature counterpart of a real sequence, shifted by 90 degrees, is its Hilbert transform:
    // scipy.signal.hilbert([0, 1, 0, -1]).imag.
    {
        quvo::Json r = reply("Give me the 90-degree phase-shifted (quadrature) counterpart of x = [0, 1, 0, -1].");
        ASSERT_EQ(text_at(r, "/outcome"), "SOLVED") << text_at(r, "/message");
        EXPECT_EQ(text_at(r, "/capability"), "analytic_envelope");
        EXPECT_EQ(quvo::json_write(*r.pointer("/answer/values/0")), R"(["hilbert",[-1.0,0.0,1.0,0.0],""])");
    }
    EXPECT_EQ(text_at(reply("Will y[n] = x[n] + 1.8 y[n-1] - 0.9 y[n-2] ring down after an impulse or grow without bound?"),
                      "/answer/values/0/1"),
              "stable");
    EXPECT_EQ(text_at(reply("Will the recursion y[n] = x[n] + y[n-1] - 1.1 y[n-2] die away after an impulse or blow up?"),
                      "/answer/values/0/1"),
              "unstable");
    EXPECT_EQ(text_at(reply("Filter with b = [1, 1] and a = [1, -1.3]: does its impulse response die out, i.e. is it "
                            "stable?"),
                      "/answer/values/0/1"),
              "unstable");
    // "spectrum" names every bin, not one: numpy.abs(numpy.fft.fft([0, 1, 0, -1])).
    {
        quvo::Json r = reply("spectrum |X[k]| for x = [0, 1, 0, -1]");
        ASSERT_EQ(text_at(r, "/outcome"), "SOLVED") << text_at(r, "/message");
        EXPECT_EQ(text_at(r, "/capability"), "dft_spectrum");
        EXPECT_EQ(text_at(r, "/target"), "magnitude");
        std::string magnitudes;
        for (const quvo::Json &row : r.pointer("/answer/values")->as_array())
            if (row.as_array()[0].as_string() == "magnitude")
                magnitudes = quvo::json_write(row.as_array()[1]);
        EXPECT_EQ(magnitudes, "[0.0,2.0,0.0,2.0]");
    }
    // scipy.signal.windows.hamming(5)
    quvo::Json window = reply("What are the taps of a 5-point Hamming window?");
    const quvo::Json *taps = window.pointer("/answer/values/0/1");
    ASSERT_TRUE(taps && taps->is_array() && taps->as_array().size() == 5);
    const double hamming[] = {0.08, 0.54, 1.0, 0.54, 0.08};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(*taps->as_array()[i].as_double(), hamming[i], 1e-12);
    // scipy.signal.butter(1, 500, fs=4000)
    quvo::Json warped = reply("Tustin with pre-warping, first-order low-pass, fc 500 Hz, fs 4 kHz: b coefficients?");
    ASSERT_EQ(text_at(warped, "/capability"), "butterworth_design") << text_at(warped, "/message");
    const quvo::Json *b = warped.pointer("/answer/values/0/1");
    ASSERT_TRUE(b && b->is_array() && b->as_array().size() == 2);
    EXPECT_NEAR(*b->as_array()[0].as_double(), 0.29289321881345254, 1e-12);
    EXPECT_EQ(quvo::json_write(*reply("Run x = [1, 2, 3] through the filter with b = [1], a = [1, -0.5].")
                                   .pointer("/answer/values/0/1")),
              "[1.0,2.5,4.25]");
}

// Ordinary questions as engineers type them reach the capability that computes them: numbers with only
// spaces between them are a list; "25 times", "a factor of 50" are ratios, and so are two amplitudes or
// powers said to go in and come out; two levels in dBm are a list of levels; "how many watts" asks for
// the result in watts. Values from NumPy.
TEST(PackAsk, OrdinaryWordingReachesItsCapability) {
    struct Case {
        const char *question;
        const char *capability;
        const char *inputs;
        const char *first;
        double value;
    };
    const Case cases[] = {
        {"FIR coefficients 0.2, 0.3, 0.5 -- what is the DC gain?", "dc_gain", R"({"b":[0.2,0.3,0.5]})", "gain", 1.0},
        {"numerator [1, 1], denominator [1, -0.5]: DC gain?", "dc_gain", R"({"b":[1,1],"a":[1,-0.5]})", "gain", 4.0},
        {"What's the RMS of the readings 1, 2, 3, 4, 5?", "signal_statistics", R"({"x":[1,2,3,4,5]})", "rms", 3.3166247903554},
        // "λ/4" names the quarter-wave transformer, whose result "Zt" is.
        {"λ/4 match, 75 Ω line to a 300 Ω load: Zt?", "quarter_wave_transformer", R"({"RL":"300 Ω","Z0":"75 Ω"})", "Zt", 150.0},
        {"haar dwt one level of 4, 2, 6, 8", "haar_dwt", R"({"x":[4,2,6,8],"levels":1})", "approximation", 0.0}, // [6/√2, 14/√2]
        {"A preamp takes 5 mV in and gives 0.5 V out. Gain in dB?", "amplitude_ratio_to_db", R"({"ratio":100})", "dB", 40.0},
        {"The amplifier raises 10 mW to 1 W. Gain in dB?", "power_ratio_to_db", R"({"ratio":100})", "dB", 20.0},
        {"The output voltage is 0.1 times the input: how many dB?", "amplitude_ratio_to_db", R"({"ratio":0.1})", "dB", -20.0},
        {"The power went up by a factor of 50. How many dB?", "power_ratio_to_db", R"({"ratio":50})", "dB", 16.989700043360187},
        {"How many watts do two signals at 27 dBm and 30 dBm make together?", "dbm_power_sum", R"({"levels":[27,30]})", "total_W", 1.5011872336272725},
        {"total power of -10 dBm and -13 dBm signals", "dbm_power_sum", R"({"levels":[-10,-13]})", "total_dBm", -8.235651375635147},
        {"combined power of 0 dBm and 1 mW signals", "dbm_power_sum", R"({"levels":[0,0]})", "total_dBm", 3.010299956639812},
        // A count of sources, each giving one level ("each putting out", "at ... each"), is a list of that level.
        {"3 transmitters, each delivering 30 dBm, feed one antenna through a combiner. Total power in dBm?", "dbm_power_sum", R"({"levels":[30,30,30]})", "total_dBm", 34.771212547196626},
        {"Two amplifiers, each putting out 27 dBm, are combined. What is the total in dBm?", "dbm_power_sum", R"({"levels":[27,27]})", "total_dBm", 30.010299956639813},
        {"8 channels at -20 dBm each: what is the total power?", "dbm_power_sum", R"({"levels":[-20,-20,-20,-20,-20,-20,-20,-20]})", "total_dBm", -10.969100130080564},
        // "X[2]" of a sequence written unnamed is one bin of its DFT; "6-sample" says the list's length again.
        {"What is |X[2]| of the 6-sample sequence 2, 1, 0, -1, 0, 0?", "dft_bin", R"({"x":[2,1,0,-1,0,0],"k":2})", "magnitude", 1.0},
        {"|X[1]| of [1, 2, 3, 4]", "dft_bin", R"({"x":[1,2,3,4],"k":1})", "magnitude", 2.8284271247461903},
        // A difference equation's feedback coefficients are the denominator; y from SciPy's lfilter is [1, 2.5, 3.75].
        {"Output of the IIR filter with numerator [1, 1] and denominator [1, 0.5] for the input [1, 2, 3]?", "iir_filter_output", R"({"b":[1,1],"a":[1,0.5],"x":[1,2,3]})", "y", 0.0},
        // A difference equation written whole is read though its every word is one letter: y = [2, 3, 3.5].
        {"y[n] = x[n] + 0.5 y[n-1], x = [2, 2, 2]. y?", "iir_filter_output", R"({"b":[1],"a":[1,-0.5],"x":[2,2,2]})", "y", 0.0},
        // A filter's sibling that cannot take the lists given is no rival: an input fed through the filter is
        // no DC gain's, and a filter output needs the input a DC gain question does not give (SciPy's lfilter:
        // y = [1, 2, 3] and [1, 1, 1]).
        {"y[n] = 0.5x[n] + 0.5x[n-1], x = [2, 2, 4]. Find y.", "fir_filter_output", R"({"b":[0.5,0.5],"x":[2,2,4]})", "y", 0.0},
        {"What does the difference filter y[n] = x[n] - x[n-1] give at DC?", "dc_gain", R"({"b":[1,-1]})", "gain", 0.0},
        // An order to check a result, named by its own word, asks for it.
        {"Check the stability of the filter b = [1], a = [1, -0.5, 0.9].", "poles_zeros", R"({"b":[1],"a":[1,-0.5,0.9]})", "stability", 0.0},
        {"Assess the stability of H(z) = 1/(1 - 1.1z^-1)", "poles_zeros", R"({"b":[1],"a":[1,-1.1]})", "stability", 0.0},
        // A filter's weights are its taps, the list the samples go through (y = [1, 2, 2, 2]).
        {"weights [0.25, 0.5, 0.25] applied to the samples [4, 0, 4, 0]: output?", "fir_filter_output", R"({"b":[0.25,0.5,0.25],"x":[4,0,4,0]})", "y", 0.0},
        // "What comes out" of a filter asks its output; an equation without feedback is the FIR's, unless the
        // words say the filter is recursive (y = [1, 1.5, 1.75]).
        {"difference filter y[n] = x[n] - x[n-1], x = [1, 2, 3]: what comes out?", "fir_filter_output", R"({"b":[1,-1],"x":[1,2,3]})", "y", 0.0},
        {"y[n] = 0.5x[n] + 0.5y[n-1], x = [2, 2, 2]: what comes out?", "iir_filter_output", R"({"b":[0.5],"a":[1,-0.5],"x":[2,2,2]})", "y", 0.0},
        // ...as does an order to feed it a signal (y = [0.1, 0.19, 0.271, 0.3439]).
        {"Leaky integrator y[n] = 0.9 y[n-1] + 0.1 x[n], feed it [1, 1, 1, 1]", "iir_filter_output", R"({"b":[0.1],"a":[1,-0.9],"x":[1,1,1,1]})", "y", 0.0},
        // An order to pass a signal through a system reads the capabilities that give a system's output
        // (y = [1/3, 1/3, 1/3, 0]).
        {"Run [1, 0, 0, 0] through a 3-tap averager", "moving_average", R"({"x":[1,0,0,0],"M":3})", "y", 0.0},
        // A gain in dB at a frequency is the level of the magnitude response (20 log10 |H| from SciPy's freqz).
        {"Gain in dB of b = [1, 1] at 250 Hz, sampled at 1 kHz", "frequency_response", R"({"b":[1,1],"f":"250 Hz","fs":"1 kHz"})", "magnitude_db", 3.0102999566398125},
        {"What is the gain in dB of the FIR filter b = [0.2, 0.2, 0.2, 0.2, 0.2] at 1 kHz when sampled at 10 kHz?", "frequency_response", R"({"b":[0.2,0.2,0.2,0.2,0.2],"f":"1 kHz","fs":"10 kHz"})", "magnitude_db", -3.7790473684411774},
        // An averager and boxcar smoothing are moving averages (y = [1, 3, 6] and [2, 4.4, 6.6, 9.6, 12.4, 13, 13.8]).
        {"3-point averager applied to [3, 6, 9]", "moving_average", R"({"x":[3,6,9],"M":3})", "y", 0.0},
        {"5-pt boxcar smoothing of [10, 12, 11, 15, 14, 13, 16]", "moving_average", R"({"x":[10,12,11,15,14,13,16],"M":5})", "y", 0.0},
        // "h[0] to h[4]" counts five samples of the response (h = [1, 0.5, 0.25, 0.125, 0.0625]).
        {"b = [1], a = [1, -0.5]: list h[0] to h[4].", "impulse_response", R"({"b":[1],"a":[1,-0.5],"n":5})", "h", 0.0},
        {"Show h[0] through h[9] of the filter b = [1], a = [1, 0, 0, 0, -0.5].", "impulse_response", R"({"b":[1],"a":[1,0,0,0,-0.5],"n":10})", "h", 0.0},
        // ...while a system's impulse response fed an input, said of no filter, is their whole convolution
        // (y = [2, 3, 1]), not an FIR output cut to the input's length.
        {"A system whose impulse response is [1, 0.5] gets the input [2, 2]. What output sequence do I get?", "linear_convolution", R"({"x":[2,2],"h":[1,0.5]})", "y", 0.0},
        // "How many rad/s": the result counted as an angular frequency.
        {"The period is 5 ms. How many rad/s?", "frequency_from_period", R"({"T":"5 ms"})", "omega", 1256.6370614359173},
        // One cycle of a wave is its period; "ω" asks for its angular frequency.
        {"How long does a single cycle of a 50 Hz hum take?", "period_from_frequency", R"({"f":"50 Hz"})", "T", 0.02},
        {"A 2.5 kHz tone: how long is each cycle?", "period_from_frequency", R"({"f":"2.5 kHz"})", "T", 0.0004},
        {"Each cycle of the clock lasts 4 µs. What is its frequency?", "frequency_from_period", R"({"T":"4 µs"})", "f", 250000.0},
        {"ω of a 50 Hz supply?", "period_from_frequency", R"({"f":"50 Hz"})", "omega", 314.1592653589793},
        // Where a tone shows up after sampling is its alias frequency.
        {"A 9 kHz tone is sampled at 12 kHz. Where does it land?", "alias_frequency", R"({"f":"9 kHz","fs":"12 kHz"})", "f_alias", 3000.0},
        {"fs = 8 kHz, a 5 kHz whistle gets in: where does it appear after sampling?", "alias_frequency", R"({"f":"5 kHz","fs":"8 kHz"})", "f_alias", 3000.0},
        // What a tone shows up, seems to be or folds to after sampling is its apparent frequency.
        {"A converter running at 6 kHz picks up a 7.5 kHz tone. What frequency shows up?", "alias_frequency", R"({"f":"7.5 kHz","fs":"6 kHz"})", "f_alias", 1500.0},
        {"Our logger samples at 200 Hz and the motor hums at 260 Hz. What frequency does the hum seem to be at?", "alias_frequency", R"({"f":"260 Hz","fs":"200 Hz"})", "f_alias", 60.0},
        {"The ADC samples at 10 kHz; a 13 kHz tone folds to what frequency?", "alias_frequency", R"({"f":"13 kHz","fs":"10 kHz"})", "f_alias", 3000.0},
        // A constant input is DC: H(1) = (0.5 + 0.5) / (1 - 0.5).
        {"By what factor does the filter b = [0.5, 0.5], a = [1, -0.5] multiply a constant signal?", "dc_gain", R"({"b":[0.5,0.5],"a":[1,-0.5]})", "gain", 2.0},
        // A result asked in a unit that only these capabilities give is a word of theirs.
        {"A 60 Hz motor supply: how many rad/s is it?", "period_from_frequency", R"({"f":"60 Hz"})", "omega", 376.99111843077515},
        {"A wave repeats every 4 ms. How many radians per second is that?", "frequency_from_period", R"({"T":"4 ms"})", "omega", 1570.7963267948965},
        // "circ" is circular: y = [3, 3, 3] from NumPy's FFTs.
        {"circ conv of [1, 0, 2] and [1, 1, 1]?", "circular_convolution", R"({"x":[1,0,2],"h":[1,1,1]})", "y", 0.0},
        // A level in dBW is read by the capability that takes a level in dBm, 30 dB higher.
        {"How many watts is 10 dBW?", "dbm_to_watts", R"({"dBm":40})", "P", 10.0},
        {"the power of 30 dBW in watts", "dbm_to_watts", R"({"dBm":60})", "P", 1000.0},
        // "three tones each at 0 dBm": the level after "each", as many times as counted.
        {"three tones each at 0 dBm - total power?", "dbm_power_sum", R"({"levels":[0,0,0]})", "total_dBm", 4.771212547196624},
        // A reading that takes one level of "three carriers at 20 dBm each" is no rival.
        {"Combined power in watts of three carriers at 20 dBm each?", "dbm_power_sum", R"({"levels":[20,20,20]})", "total_W", 0.3},
        // A whistle sampled or filtered is a tone; only where a wave travels is it sound (below).
        {"Design a notch for a 600 Hz whistle, Q = 8, fs = 8 kHz", "notch_filter_design", R"({"f0":"600 Hz","Q":8,"fs":"8 kHz"})", "b", 0.0},
        // A complete reading beside one that lacks the word telling it from its sibling ("FIR").
        {"How long is the output when [1, 2] is convolved with [3, 4, 5]?", "linear_convolution", R"({"x":[1,2],"h":[3,4,5]})", "length", 4.0},
        // An input through a system given by its impulse response: the output is their whole convolution, the
        // one sequence a count of its samples sits beside: y = [0.5, 0.5, 1, 1], [4, 6, 3, 1], [2, 1, 1, -4].
        {"Input [1, 0, 2] goes through a system with impulse response [0.5, 0.5]. Output sequence?", "linear_convolution",
         R"({"x":[1,0,2],"h":[0.5,0.5]})", "y", 0.0},
        {"A system whose impulse response is 1, 0.5, 0.25 gets the input 4, 4. What output sequence do I get?",
         "linear_convolution", R"({"x":[4,4],"h":[1,0.5,0.25]})", "y", 0.0},
        {"An LTI system has impulse response [1, -1]. The input is [2, 3, 4]. What is the output sequence?",
         "linear_convolution", R"({"x":[2,3,4],"h":[1,-1]})", "y", 0.0},
        // A running, rolling or sliding mean, and "MA" in capitals, are a moving average: y = [2, 3, 3, 4], [2, 3, 6, 8], [1, 4, 5].
        {"Apply a 4-sample rolling average to 8, 4, 0, 4", "moving_average", R"({"x":[8,4,0,4],"M":4})", "y", 0.0},
        // Every bin of "|X[k]|" is the whole magnitude spectrum, not one bin left open: |X| = [3, 2.2361, 1, 2.2361].
        {"What is |X[k]| at each bin of the DFT of [1, 2, 0, 0]?", "dft_spectrum", R"({"x":[1,2,0,0]})", "magnitude", 0.0},
        {"List |X[k]| for all bins of the DFT of [1, 2, 0, 0].", "dft_spectrum", R"({"x":[1,2,0,0]})", "magnitude", 0.0},
        // A reading that finds no asked result is no rival to a complete one whose result the asked words name.
        {"The LNA is rated at 15 dB of power gain; what is that as a plain factor on the watts?", "db_to_power_ratio", R"({"dB":15})", "ratio", 31.622776601683793},
        // "(all real)" beside the values does not keep "recover x[n]" from asking for the sequence: x = [2, 0, 0, 0].
        {"Given the spectrum X[k] = 2, 2, 2, 2 (all real), recover x[n].", "inverse_dft", R"({"re_":[2,2,2,2]})", "real", 0.0},
        // The quadrature component of a complex time sequence is its imaginary part, the in-phase its real
        // part: [0, 1, 0, -1], [1, 0, -1, 0].
        {"IFFT of [0, 4, 0, 0]: quadrature part of the result?", "inverse_dft", R"({"re_":[0,4,0,0]})", "imag", 0.0},
        {"IFFT of [0, 4, 0, 0]: in-phase part of the result?", "inverse_dft", R"({"re_":[0,4,0,0]})", "real", 0.0},
        // A current gain or ratio is of amplitudes.
        {"The current ratio is 8 between the output and input. How many dB?", "amplitude_ratio_to_db", R"({"ratio":8})", "dB", 18.061799739838872},
        {"A current gain of 20 dB is what ratio?", "db_to_amplitude_ratio", R"({"dB":20})", "ratio", 10.0},
        // The lowest sampling frequency that avoids aliasing is the Nyquist rate.
        {"A sensor's content reaches 4 kHz. What is the lowest sampling frequency that avoids aliasing?", "nyquist_rate", R"({"fmax":"4 kHz"})", "fs_min", 8000.0},
        // The largest excursion of samples is their peak absolute value.
        {"What is the largest excursion of the samples [2, -5, 3]?", "signal_statistics", R"({"x":[2,-5,3]})", "peak", 5.0},
        {"biggest excursion in [1.5, -0.5, 0.25]?", "signal_statistics", R"({"x":[1.5,-0.5,0.25]})", "peak", 1.5},
        {"3-point MA of [6, 3, 9, 12]?", "moving_average", R"({"x":[6,3,9,12],"M":3})", "y", 0.0},
        {"What comes out of a 2-point sliding average fed x = [2, 6, 4]?", "moving_average", R"({"x":[2,6,4],"M":2})", "y", 0.0},
        // Engineers' shorthand: "butter" is Butterworth, "lp"/"hp" the response type, "sq" a square wave, and
        // "harm" after an ordinal a harmonic (4A/(nπ) for a square wave, 8A/(n²π²) for a triangle one).
        {"butter hp, 2nd order, corner 100 Hz, fs 8 kHz - taps?", "butterworth_design", R"({"N":2,"fc":"100 Hz","fs":"8 kHz","btype":"highpass"})", "b", 0.0},
        {"4th-order butter lp at 1 kHz with fs = 16 kHz: coefficients?", "butterworth_design", R"({"N":4,"fc":"1 kHz","fs":"16 kHz","btype":"lowpass"})", "b", 0.0},
        {"sq wave 3 V pk: amplitude of the 5th harm?", "fourier_series_harmonic", R"({"waveform":"square","A":3,"n":5})", "amplitude", 0.7639437268410977},
        {"triangle wave 2 V peak: 5th harm amplitude?", "fourier_series_harmonic", R"({"waveform":"triangle","A":2,"n":5})", "amplitude", 0.06484555753109618},
        // "The lowest Eb/N0" asks for the minimum one: 10 log10((2^(C/B) - 1) B / C).
        {"What is the lowest Eb/N0 that could carry 2 Mbit/s in 1 MHz?", "shannon_min_snr", R"({"C":2e+06,"B":"1 MHz"})", "ebn0_min_db", 1.7609125905568124},
        {"smallest energy-per-bit to noise-density ratio for 3 Mbps over 1 MHz of bandwidth?", "shannon_min_snr", R"({"C":3e+06,"B":"1 MHz"})", "ebn0_min_db", 3.679767852945944},
        // "rho" is the RF engineer's name for the reflection coefficient: return loss -20 log10(rho).
        {"rho 0.25 - return loss?", "vswr_from_reflection", R"({"gamma":0.25})", "return_loss_db", 12.041199826559248},
        {"what return loss does a rho of 0.5 give", "vswr_from_reflection", R"({"gamma":0.5})", "return_loss_db", 6.020599913279624},
        // "True-RMS": the model's acronym after a qualifier it does not know.
        {"What is the True-RMS of the samples [3, -1, 1, -3]?", "signal_statistics", R"({"x":[3,-1,1,-3]})", "rms", 2.23606797749979},
        {"Give the true-RMS value of x = [1, -1, 1, -1, 2].", "signal_statistics", R"({"x":[1,-1,1,-1,2]})", "rms", 1.2649110640673518},
        // The reflection coefficient asked is what one capability gives and the other is given: (1.5 - 1)/(1.5 + 1).
        {"The datasheet allows a VSWR up to 3.0, but we measured 1.5. What reflection coefficient does that measurement give?", "reflection_from_vswr", R"({"vswr":1.5})", "gamma", 0.2},
        // What a pad drops the voltage to is the ratio kept, never a VSWR (none is below 1): 20 log10(0.35).
        {"quick one on the pad: it drops the voltage to 0.35 of the input, how many dB is that?", "amplitude_ratio_to_db", R"({"ratio":0.35})", "dB", -9.118639112994488},
        {"the attenuator drops the voltage to 0.25 of the input; how many dB is that?", "amplitude_ratio_to_db", R"({"ratio":0.25})", "dB", -12.041199826559248},
        // A part named, its ratio asked in dB with no word of a loss: the signed ratio in dB.
        {"An attenuator's output voltage is 0.1 times its input: how many dB?", "amplitude_ratio_to_db", R"({"ratio":0.1})", "dB", -20.0},
        {"The output of the attenuator is 0.05 times the input voltage. What is that in dB?", "amplitude_ratio_to_db", R"({"ratio":0.05})", "dB", -26.020599913279625},
        {"My attenuator's output voltage is 0.3 of its input voltage. How many dB is that?", "amplitude_ratio_to_db", R"({"ratio":0.3})", "dB", -10.457574905606752},
        {"The attenuator pad's output power is one sixteenth of its input power. How many dB is that?", "power_ratio_to_db", R"({"ratio":0.0625})", "dB", -12.041199826559248},
        // The ratio said again as a number is the same value.
        {"The output power is one quarter of the input power (ratio 0.25). How many dB is that?", "power_ratio_to_db", R"({"ratio":0.25})", "dB", -6.020599913279624},
        // The signal over the noise, said as a ratio of amplitudes or of powers, is the SNR in dB.
        {"The signal voltage is 50 times the noise voltage. What is the SNR in dB?", "amplitude_ratio_to_db", R"({"ratio":50})", "dB", 33.979400086720375},
        {"The signal power is 1000 times the noise power. What is the SNR in dB?", "power_ratio_to_db", R"({"ratio":1000})", "dB", 30.0},
        // "Rev B" names the document, its letter no filter's coefficients b; "N-point <name> window" is the
        // window's own; what the window is for ("for the STFT") changes no window. Means from SciPy.
        {"Rev B: 16-point periodic Hann window for the STFT. Still need: its coherent gain.", "window_coefficients", R"({"window":"hann","N":16,"form":"periodic"})", "coherent_gain", 0.5},
        {"Rev C: 8-point Hamming window. List the coefficients.", "window_coefficients", R"({"window":"hamming","N":8})", "w", 0.0},
        {"8-point Hamming window for an STFT: the coefficients?", "window_coefficients", R"({"window":"hamming","N":8})", "w", 0.0},
        // A word after a colon that is none of the windows starts the next clause.
        {"A 32-point Blackman window: what is its coherent gain?", "window_coefficients", R"({"window":"blackman","N":32})", "coherent_gain", 0.406875},
        {"16-point Hann window: what's the main lobe width in bins?", "window_mainlobe_width", R"({"window":"hann","N":16})", "width_bins", 4.0},
        // Readings written bare, apart by commas, asked for their DC, offset or average, are a signal's mean.
        {"ADC dump: 2.1, 2.3, 1.9, 2.0, 2.2 V. What's the DC offset?", "signal_statistics", R"({"x":[2.1,2.3,1.9,2,2.2]})", "mean", 2.1},
        {"Capture from ADC channel 3 on board DAQ-16 (12-bit, 2.5 V reference, 2026-04-02): 0.12, -0.08, 0.15, -0.11, 0.02, 0.05 V. What is the DC value of this capture?", "signal_statistics", R"({"x":[0.12,-0.08,0.15,-0.11,0.02,0.05]})", "mean", 0.025},
        {"scope readings 1.2, 1.4, 1.0, 1.3 V - DC offset?", "signal_statistics", R"({"x":[1.2,1.4,1,1.3]})", "mean", 1.225},
        // A denominator alone is an all-pole system's: its a1, a2 (roots of z^2 - 0.5z + 0.06 are 0.3 and 0.2).
        {"Denominator a = [1, -1.2, 0.5]: is the filter stable?", "second_order_poles", R"({"a1":-1.2,"a2":0.5})", "stability", 0.0},
        {"Feedback coefficients a = [1, -0.5, 0.06]: where are the poles?", "second_order_poles", R"({"a1":-0.5,"a2":0.06})", "p1", 0.2},
        {"With denominator [1, 0.2, -0.35], will the filter be stable?", "second_order_poles", R"({"a1":0.2,"a2":-0.35})", "stability", 0.0},
        // The time or gap between samples, the sample spacing: the longest sampling interval of the Nyquist rate.
        {"max time between samples for a signal band-limited to 400 Hz", "nyquist_rate", R"({"fmax":"400 Hz"})", "Ts_max", 0.00125},
        {"What is the largest gap between samples allowed for a 3 kHz bandlimited signal?", "nyquist_rate", R"({"fmax":"3 kHz"})", "Ts_max", 1.0 / 6000.0},
        {"Signal band-limited to 8 kHz. What is the max sample spacing?", "nyquist_rate", R"({"fmax":"8 kHz"})", "Ts_max", 6.25e-5},
        // The frequency seen or observed after a sampler (fs, an ADC) is the alias.
        {"ADC sampling at 10 kHz, input tone 12 kHz. What frequency do I see?", "alias_frequency", R"({"f":"12 kHz","fs":"10 kHz"})", "f_alias", 2000.0},
        {"fs = 200 Hz and the motor hum is at 260 Hz: what frequency is observed in the data?", "alias_frequency", R"({"f":"260 Hz","fs":"200 Hz"})", "f_alias", 60.0},
        // A link said from one antenna "to" the other: the first gain is the transmitter's.
        {"A 2 W transmitter with a 10 dBi antenna sends to a 15 dBi dish 20 km away at 5.8 GHz. What is the received power?", "friis_received_power", R"({"Pt":"2 W","Gt_db":10,"Gr_db":15,"f":"5.8 GHz","d":"20 km"})", "Pr_dbm", -75.72664304978193},
        {"A 1 W radio with a 3 dBi antenna talks to a 6 dBi antenna 2 km away at 915 MHz. What is the received power?", "friis_received_power", R"({"Pt":"1 W","Gt_db":3,"Gr_db":6,"f":"915 MHz","d":"2 km"})", "Pr_dbm", -58.696805016491965},
        // A verb of the capability's noun says it ("convolving", "correlate").
        {"convolving [1, 1, 1] with [1, -1] gives what sequence?", "linear_convolution", R"({"x":[1,1,1],"h":[1,-1]})", "y", 0.0},
        {"Correlate [1, 2, 1] with [0, 1, 2, 1] and give the peak lag.", "cross_correlation", R"({"x":[1,2,1],"y":[0,1,2,1]})", "peak_lag", -1.0},
        // The symbols given and asked tie the question whatever the filter is called; "a" before a word is
        // the article.
        {"a three-tap smoother with b = [0.25, 0.5, 0.25] is fed x = [4, 0, 4, 0] from rest. What is y[n]?", "fir_filter_output",
         R"({"b":[0.25,0.5,0.25],"x":[4,0,4,0]})", "y", 0.0},
        {"a resonator with b = [1], a = [1, -0.9] is fed x = [1, 0, 0]. What is y[n]?", "iir_filter_output",
         R"({"b":[1],"a":[1,-0.9],"x":[1,0,0]})", "y", 0.0},
        // A sound card is an ADC, which samples as any other does.
        {"A sound card samples at 48 kHz; a 50 kHz tone leaks in. Apparent frequency?", "alias_frequency",
         R"({"f":"50 kHz","fs":"48 kHz"})", "f_alias", 2000.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.question);
        quvo::Json r = reply(c.question);
        EXPECT_EQ(text_at(r, "/capability"), c.capability) << text_at(r, "/message");
        ASSERT_EQ(text_at(r, "/outcome"), "SOLVED") << text_at(r, "/message");
        EXPECT_EQ(quvo::json_write(*r.find("inputs")), c.inputs);
        expect_computed_answer(r);
        EXPECT_EQ(text_at(r, "/answer/values/0/0"), c.first);
        const quvo::Json *v = r.pointer("/answer/values/0/1");
        if (c.value != 0.0 && v && v->is_number()) {
            EXPECT_NEAR(*v->as_double(), c.value, 1e-9 * std::fabs(c.value));
        }
    }
    // A reading whose words score far higher is shown in place of one that only needs nothing more.
    {
        quvo::Json r = reply("Run [1, 3, 5, 7] through a moving average filter.");
        EXPECT_EQ(text_at(r, "/outcome"), "NEEDS_INPUT");
        EXPECT_EQ(text_at(r, "/capability"), "moving_average");
    }
    // "y[n] = x[n] * h[n]" with each sequence given in braces ties the question to the capability whose
    // inputs and output those names are; the star is the linear convolution unless the words say circular.
    {
        quvo::Json r = reply("Work out y[n] = x[n] * h[n] for x[n] = {3, 1} and h[n] = {1, -2, 1}.");
        EXPECT_EQ(text_at(r, "/outcome"), "SOLVED") << text_at(r, "/message");
        EXPECT_EQ(text_at(r, "/capability"), "linear_convolution");
        EXPECT_EQ(quvo::json_write(*r.find("inputs")), R"({"x":[3,1],"h":[1,-2,1]})");
        r = reply("Work out the circular convolution y[n] = x[n] * h[n] for x[n] = {3, 1, 0} and h[n] = {1, -2, 1}.");
        EXPECT_EQ(text_at(r, "/capability"), "circular_convolution");
    }
    // A link with one antenna gain given is a radio link that needs the other gain, not a radar echo that
    // needs a cross-section: the question says nothing of a target.
    for (const char *q : {"A 2 W transmitter with a 6 dBi antenna at 2.4 GHz reaches a receiver 500 m away. Received power?",
                          "A 10 W transmitter feeds a 12 dBi antenna at 1.8 GHz; the receiver sits 8 km away. What is the received power in dBm?"}) {
        SCOPED_TRACE(q);
        quvo::Json r = reply(q);
        EXPECT_EQ(text_at(r, "/outcome"), "NEEDS_INPUT");
        EXPECT_EQ(text_at(r, "/capability"), "friis_received_power");
    }
    // What the words leave open stays asked back: a qualifier beside either level, the order of "the ratio
    // of 2 V to 8 V", volts against amperes, a gain that may be of powers or of amplitudes, a loss (whose
    // sign the conversion does not give).
    for (const char *q : {"An amplifier takes 50 mV rms in and gives 1 V peak out. Gain in dB?",
                          "The cable takes 10 V in and delivers 7 V out. How many dB of loss?",
                          "rms input 1 V, peak output 2 V: gain in dB?",
                          "An attenuator drops 1 W to 10 mW. Attenuation in dB?",
                          // Dropped by a part of the input is a loss, whose sign the conversion does not give.
                          "the voltage drops by 0.35 of the input, how many dB is that?",
                          // Readings beside a converter's bits asked for an SNR: neither the ADC's nor theirs.
                          "12-bit ADC, full scale 2.5 V; readings 0.12, 0.15, 0.11 V. What SNR?",
                          // An STFT itself is no window's coefficients.
                          "compute the STFT of x = [1, 2, 3, 4] with a 4-point Hann window",
                          "What is the ratio of 2 V to 8 V in dB?", "Input 2 V, output 3 A: gain in dB?",
                          // The value after "sampling a" is the tone sampled, never the rate.
                          "I am sampling a 11 kHz tone at 7 kHz: what frequency shows up?",
                          // "non coherent" negates "coherent": never the coherent result.
                          "non coherent FSK BER for Eb/N0 = 12 dB?",
                          // The largest value is the maximum, not the largest excursion (the peak of |x|).
                          "The samples are [1, -3, 2]. What is their largest value?",
                          "The amp gain is 40, in dB?", "What is the energy of 3 4?",
                          "A referee's whistle at 3 kHz: what is its wavelength?",
                          // Frequencies that are no whole multiples of the lowest are no harmonics of it.
                          "The analyzer reads 4 V at 500 Hz and 80 mV at 1.2 kHz. THD?",
                          // A note is a musical pitch: its wavelength is sound's, not a radio wave's.
                          "wavelength of a 440 Hz note in air (343 m/s)?",
                          "How long is the wave of a 262 Hz note moving at 340 m/s?",
                          // A length no input takes: a pendulum's period is another field's.
                          "What is the period of a 3 m pendulum?", "How long is one cycle of a 0.5 m pendulum?",
                          "How many cycles of a 1 kHz tone fit in 10 ms?",
                          // Only its place puts the second list on the optional imaginary parts.
                          "Multiply the DFTs of [1, 0, 1, 0] and [2, 1, 0, 0], then inverse-transform the product."}) {
        expect_no_answer(q);
    }
}

// A sibling the question's values or words already rule out is no reason to ask back: one that needs a value
// the question does not give and says none of its own words, one whose rival word is unsaid where a word of
// this name is said, a rate in bits per second, a result written by its own abbreviation, engineers' words
// for numerator and denominator, an adverb for its adjective and initials for the words they stand for.
TEST(PackAsk, SiblingsTheQuestionRulesOutAreNoRivals) {
    struct Case {
        const char *question;
        const char *capability;
        const char *inputs;
        const char *first;
        double value;
    };
    const Case cases[] = {
        // No sampling rate: the digital order cannot be computed; "Butterworth" rules out Chebyshev.
        {"Minimum Butterworth order for passband edge 2 kHz, stopband edge 5 kHz, Rp = 1 dB, As = 40 dB?", "butterworth_order_analog", R"({"fp":"2 kHz","fstop":"5 kHz","Rp":1,"As":40})", "order", 6.0},
        {"What is the least SNR in dB to carry 64000 bits per second over an 8 kHz channel?", "shannon_min_snr", R"({"C":64000,"B":"8 kHz"})", "snr_db", 24.06540180433955},
        {"A 12 kHz channel must carry 48000 bit/s. Minimum SNR in dB by Shannon?", "shannon_min_snr", R"({"C":48000,"B":"12 kHz"})", "snr_db", 11.760912590556813},
        {"ideal 12bit adc sqnr?", "quantization_snr", R"({"bits":12})", "sqnr_db", 74.0081115499123},
        {"Notch at 60 Hz, fs = 1 kHz, Q = 10: the feedback coefficients a0, a1, a2?", "notch_filter_design", R"({"f0":"60 Hz","Q":10,"fs":"1 kHz"})", "a", 0.0},
        {"Notch at 60 Hz, fs = 1 kHz, Q = 10: the feed-forward coefficients?", "notch_filter_design", R"({"f0":"60 Hz","Q":10,"fs":"1 kHz"})", "b", 0.0},
        {"Binary FSK detected noncoherently at Eb/N0 = 9 dB: bit error rate?", "noncoherent_ber", R"({"ebn0_db":9})", "ber_ncfsk", 0.009421241978988968},
        {"BFSK received coherently, Eb/N0 of 10 dB. What BER?", "bpsk_ber", R"({"ebn0_db":10})", "ber_bfsk", 0.000782701129001274},
        {"The voltage standing wave ratio on the feeder is 1.8. What is the magnitude of the reflection coefficient?", "reflection_from_vswr", R"({"vswr":1.8})", "gamma", 0.28571428571428575},
        // Volts are amplitudes: 10^(14/20).
        {"The mic preamp has 14 dB of gain. By what factor does it multiply the input volts?", "db_to_amplitude_ratio", R"({"dB":14})", "ratio", 5.011872336272722},
        // "at which ... peaks" describes the bin asked; it opens no question of its own.
        {"Find the bin at which the DFT magnitude of [1, 0, -1, 0] is largest.", "dft_spectrum", R"({"x":[1,0,-1,0]})", "peak_bin", 1.0},
        // A sentence opening with the way back asks for the signal, not the coefficients stated before it:
        // x = [3, 1, 5, 3] / sqrt(2).
        {"Detail [1, -1], approximation [2, 4]. Invert the one-level Haar transform.", "haar_idwt", R"({"cA":[2,4],"cD":[1,-1]})", "x", 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.question);
        quvo::Json r = reply(c.question);
        EXPECT_EQ(text_at(r, "/capability"), c.capability) << text_at(r, "/message");
        ASSERT_EQ(text_at(r, "/outcome"), "SOLVED") << text_at(r, "/message");
        EXPECT_EQ(quvo::json_write(*r.find("inputs")), c.inputs);
        expect_computed_answer(r);
        EXPECT_EQ(text_at(r, "/answer/values/0/0"), c.first);
        const quvo::Json *v = r.pointer("/answer/values/0/1");
        if (c.value != 0.0 && v && v->is_number()) {
            EXPECT_NEAR(*v->as_double(), c.value, 1e-9 * std::fabs(c.value));
        }
    }
    // Where the sibling's own word is said, or the values are a count of bits, the question stays open.
    for (const char *q : {"Digital Butterworth order: passband edge 2 kHz, stopband edge 5 kHz, Rp = 1 dB, As = 40 dB?",
                          "16-bit samples over a 3 kHz channel: minimum SNR by Shannon?",
                          // A phrase after the question mark that names another result asks for both.
                          "stability of 1/(1 - 0.4z^-1 + 0.3z^-2)? largest pole radius"}) {
        expect_no_answer(q);
    }
}

// A filter's requirement as engineers write it: each edge and level placed by the words of its clause
// (the band named, the bound on its level, the level's noun), a level with the edge its clause names, two
// levels in the order of the edges, a sampling rate by its own words, and one beside an analog filter as
// context. Orders from SciPy (buttord, cheb1ord; digital edges pre-warped by tan(pi f / fs)).
TEST(PackAsk, FilterRequirementsPlacedByTheirClauses) {
    struct Case {
        const char *question;
        const char *capability;
        const char *inputs;
        const char *first;
        const char *value;
    };
    const Case cases[] = {
        {"Butterworth analog: everything above 8 kHz must be at least 50 dB down, and up to 2 kHz the droop may be at most 0.5 dB. Order?",
         "butterworth_order_analog", R"({"fp":"2 kHz","fstop":"8 kHz","Rp":0.5,"As":50})", "order", "5"},
        {"What order Chebyshev type-1 do I need: ripple no more than 0.25 dB up to 3 kHz, rejection of 45 dB from 7 kHz on?",
         "chebyshev1_order_analog", R"({"fp":"3 kHz","fstop":"7 kHz","Rp":0.25,"As":45})", "order", "5"},
        // the processor a filter runs on, at its rate
        {"The high-pass goes on the DSP at 32 kHz: no more than 0.5 dB droop above 4 kHz, at least 45 dB rejection below 1 kHz. Minimum Butterworth order, bilinear?",
         "butterworth_order_digital", R"({"fp":"4 kHz","fstop":"1 kHz","fs":"32 kHz","Rp":0.5,"As":45})", "order", "5"},
        {"High-pass Butterworth running at 16 kHz: below 300 Hz everything must be attenuated by 35 dB, and from 1.2 kHz up the passband may lose 1 dB at most. How many poles?",
         "butterworth_order_digital", R"({"fp":"1.2 kHz","fstop":"300 Hz","fs":"16 kHz","Rp":1,"As":35})", "order", "4"},
        {"Digital Butterworth clocked at 48 kHz: stopband from 3 kHz with 40 dB, passband from 6 kHz with 1 dB ripple. Low or high pass?",
         "butterworth_order_digital", R"({"fp":"6 kHz","fstop":"3 kHz","fs":"48 kHz","Rp":1,"As":40})", "type", "highpass"},
        {"Analog Butterworth, passband edge 600 Hz, stopband edge 2.4 kHz, 2 dB / 45 dB: minimum order?",
         "butterworth_order_analog", R"({"fp":"600 Hz","fstop":"2.4 kHz","Rp":2,"As":45})", "order", "4"},
        // A band's edge and its attenuation written as a pair with a slash.
        {"butterworth order: passband 1 kHz/3 dB, stopband 4 kHz/60 dB", "butterworth_order_analog",
         R"({"fp":"1 kHz","fstop":"4 kHz","Rp":3,"As":60})", "order", "5"},
        {"chebyshev order, passband 2kHz/0.5dB, stopband 3kHz/45dB", "chebyshev1_order_analog",
         R"({"fp":"2 kHz","fstop":"3 kHz","Rp":0.5,"As":45})", "order", "8"},
        {"digital Butterworth order, fs 10kHz, passband 1.5kHz/1dB, stopband 2.5kHz/40dB", "butterworth_order_digital",
         R"({"fp":"1.5 kHz","fstop":"2.5 kHz","fs":"10 kHz","Rp":1,"As":40})", "order", "8"},
        // The one clause that names no band takes the band the others leave.
        {"Analog Chebyshev I: flat within 0.5 dB up to 5 kHz, and 40 dB at 11 kHz. Order?",
         "chebyshev1_order_analog", R"({"fp":"5 kHz","fstop":"11 kHz","Rp":0.5,"As":40})", "order", "5"},
        {"Anti-aliasing stage ahead of a 96 kHz sampler: analog Butterworth, 1 dB max loss to 20 kHz, 70 dB min loss from 48 kHz. Order?",
         "butterworth_order_analog", R"({"fp":"20 kHz","fstop":"48 kHz","Rp":1,"As":70})", "order", "10"},
        // "filter type" says no Chebyshev type I of a Butterworth.
        {"For a Butterworth requirement with fp = 3 kHz (0.5 dB) and fstop = 9 kHz (35 dB), which filter type is it?",
         "butterworth_order_analog", R"({"fp":"3 kHz","fstop":"9 kHz","Rp":0.5,"As":35})", "type", "lowpass"},
        // A yes/no question about one kind asks which kind it is.
        {"Analog Butterworth requirement: 1 dB max loss up to 4 kHz, 35 dB min attenuation from 9 kHz. Is that a high-pass?",
         "butterworth_order_analog", R"({"fp":"4 kHz","fstop":"9 kHz","Rp":1,"As":35})", "type", "lowpass"},
        // A magnitude kept up is the passband's, one held down the stopband's: -20 log10 of each.
        {"Analog Butterworth: the passband magnitude stays at least 0.95 up to 2 kHz; beyond 7 kHz it is at most 0.02. Order?",
         "butterworth_order_analog", R"({"fp":"2 kHz","fstop":"7 kHz","Rp":0.44552789422304506,"As":33.979400086720375})", "order", "5"},
        {"Chebyshev I low-pass, gain >= 0.8 (linear) to 500 Hz and gain <= 0.05 from 1.2 kHz: how many poles?",
         "chebyshev1_order_analog", R"({"fp":"500 Hz","fstop":"1.2 kHz","Rp":1.938200260161128,"As":26.020599913279625})", "order", "3"},
        // Levels given by their symbols are held; the edges are read by their words.
        {"Analog Butterworth: Rp = 1 dB, As = 40 dB, passband up to 2 kHz, stopband from 5 kHz. Order?",
         "butterworth_order_analog", R"({"fp":"2 kHz","fstop":"5 kHz","Rp":1,"As":40})", "order", "6"},
        // A rate above hearing said of the audio a filter processes is its sampling rate.
        {"For a 48 kHz audio highpass I want no more than 0.5 dB loss above 4 kHz and at least 50 dB attenuation below 2 kHz. "
         "Doing it digitally as a bilinear Butterworth, what's the minimum order?",
         "butterworth_order_digital", R"({"fp":"4 kHz","fstop":"2 kHz","fs":"48 kHz","Rp":0.5,"As":50})", "order", "10"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.question);
        quvo::Json r = reply(c.question);
        ASSERT_EQ(text_at(r, "/outcome"), "SOLVED") << text_at(r, "/message");
        EXPECT_EQ(text_at(r, "/capability"), c.capability);
        EXPECT_EQ(quvo::json_write(*r.find("inputs")), c.inputs);
        expect_computed_answer(r);
        EXPECT_EQ(text_at(r, "/answer/values/0/0"), c.first);
        const quvo::Json *v = r.pointer("/answer/values/0/1");
        ASSERT_TRUE(v);
        EXPECT_EQ(v->is_string() ? v->as_string() : quvo::json_write(*v), c.value);
    }
    // A sampling rate beside an analog filter placed before the sampling says where it is used: 1/sqrt(1 + (f/fc)^2N).
    struct Magnitude {
        const char *question;
        const char *inputs;
        const char *first;
        double value;
    };
    const Magnitude magnitudes[] = {
        {"A 4th-order Butterworth low-pass with fc = 1 kHz sits in front of an ADC sampling at 8 kHz. Its magnitude at 1.2 kHz?",
         R"({"N":4,"fc":"1 kHz","f":"1.2 kHz"})", "magnitude", 0.4343797436644627},
        {"Ahead of a 40 kHz sampler sits a 5th-order Butterworth low-pass with a 6 kHz cutoff. Attenuation at 20 kHz?",
         R"({"N":5,"fc":"6 kHz","f":"20 kHz"})", "attenuation_db", 52.287900172612903},
    };
    for (const Magnitude &c : magnitudes) {
        SCOPED_TRACE(c.question);
        quvo::Json r = reply(c.question);
        ASSERT_EQ(text_at(r, "/outcome"), "SOLVED") << text_at(r, "/message");
        EXPECT_EQ(text_at(r, "/capability"), "butterworth_magnitude");
        EXPECT_EQ(quvo::json_write(*r.find("inputs")), c.inputs);
        EXPECT_EQ(text_at(r, "/answer/values/0/0"), c.first);
        const quvo::Json *v = r.pointer("/answer/values/0/1");
        ASSERT_TRUE(v && v->is_number());
        EXPECT_NEAR(*v->as_double(), c.value, 1e-9 * c.value);
    }
    // Where the words do not settle each value's band, or the kind said disagrees with the edges, or a
    // sampling rate is said of a filter not said to be before the sampling, the question is asked back.
    for (const char *q : {"Butterworth order: 1 kHz and 4 kHz, 1 dB and 40 dB?",
                          "elliptic order, passband 1.5kHz/1dB, stopband 2.5kHz/40dB",
                          "digital Butterworth order, fs 10kHz, passband 1.5kHz/1dB, stopband 2.5kHz/40dB, highpass",
                          "Analog Butterworth: 1 dB at 2 kHz and 40 dB at 6 kHz. Order?",
                          "passband edge 2 kHz, stopband edge 6 kHz, 40 dB / 1 dB, analog Butterworth order?",
                          "Low-pass Butterworth: passband from 5 kHz with 1 dB ripple, stopband below 2 kHz at 40 dB. Order?",
                          "Chebyshev type I sampled at 48 kHz: 1 dB ripple to 4 kHz, 40 dB down by 8 kHz. Order?",
                          "A 4th-order Butterworth low-pass with fc = 1 kHz, sampled at 8 kHz. What's its magnitude at 1.2 kHz?",
                          // A rate no audio is sampled at is no sampling rate by that word; a second rate leaves one unread.
                          "For a 30 kHz audio highpass with no more than 0.5 dB loss above 4 kHz and at least 50 dB attenuation "
                          "below 2 kHz, what is the minimum order of a digital Butterworth?",
                          "For a 48 kHz audio highpass with no more than 0.5 dB loss above 4 kHz and at least 50 dB attenuation "
                          "below 2 kHz, sampled at 96 kHz, what is the minimum order of a digital Butterworth?",
                          // A power's ratio is no magnitude.
                          "Butterworth: power gain at least 0.9 up to 1 kHz and below 0.01 beyond 3 kHz. Order?"}) {
        expect_no_answer(q);
    }
}

// A unit typed in lower case that two units spell ignoring case is read as engineers mean it: "mhz" is
// MHz, "mw" and "mv" are milli.
TEST(PackAsk, LowerCaseUnitsReadAsMeant) {
    quvo::Json r = reply("period of a 10 mhz clock");
    EXPECT_EQ(quvo::json_write(*r.find("inputs")), R"({"f":"10 MHz"})");
    quvo::Json snr = reply("snr with 2mw signal and 5uw noise");
    EXPECT_EQ(quvo::json_write(*snr.find("inputs")), R"({"Ps":"2 mW","Pn":"5 uW"})");
}

// A value the question states about something else (a year, money, a part, model or problem number, a
// count of people or things, a rating, a quantity another capability names beside the placed one of its
// kind) is set aside and the reading answered; a look-alike that is an input is placed, and a value that
// could be the asked one, or changes the answer, leaves the reading asked back. Values from SciPy.
TEST(PackAsk, ValuesSaidOfSomethingElseAreSetAside) {
    struct Case {
        SolvedCase solved;
        double value; // the answer's; 0 for a list
    };
    const Case answered[] = {
        // A channel's width beside a capability of the carrier, and a carrier beside one of the width.
        {{"FSPL for a 2.4 GHz Wi-Fi link with a 20 MHz channel over 300 m?", "free_space_path_loss",
          R"({"d":"300 m","f":"2.4 GHz"})", "loss_db"}, 89.59443315050875},
        {{"Capacity of a 10 MHz transponder on a 12 GHz downlink at 15 dB SNR?", "shannon_capacity",
          R"({"B":"10 MHz","snr_db":15})", "C"}, 50278076.7335052},
        // The value a claim to be checked says the result comes near, in a unit of a result (a plain number as
        // dB or a ratio): the result to check, no input.
        {{"Show that a coax with 1 mm inner and 3.5 mm outer diameter and er 2.25 is close to 50 Ω: compute its characteristic impedance.",
          "coax_impedance", R"({"D":"3.5 mm","d":"1 mm","er":2.25})", "Z0"}, 50.075851942238863},
        {{"Verify that a 100 ohm load on a 50 ohm line gives roughly 2:1 VSWR: compute the VSWR.", "reflection_coefficient",
          R"({"RL":"100 ohm","Z0":"50 ohm"})", "vswr"}, 2.0},
        // Set aside: a year, money, identifiers, counts of people and things.
        // A tag of one capital and three digits or more names a machine or a part, no value.
        {{"Compressor C-220 vibration has content up to 4 kHz. Minimum sampling rate?", "nyquist_rate",
          R"({"fmax":"4 kHz"})", "fs_min"}, 8000.0},
        {{"Amplifier A-150 puts out 20 W. What is that in dBm?", "watts_to_dbm", R"({"P":"20 W"})", "dBm"},
          43.01029995663981},
        {{"The preamp we built in 2016 has 32 dB of voltage gain. What amplitude ratio is that?",
          "db_to_amplitude_ratio", R"({"dB":32})", "ratio"}, 39.810717055349734},
        {{"Since 1987 the station has run a 5 kW carrier at 80% modulation. Total power?", "am_power",
          R"({"Pc":"5 kW","m":0.8})", "Pt"}, 6600.0},
        {{"A $35 sensor module samples at 12 kHz and takes a 1024-point FFT. What is the frequency resolution?",
          "frequency_resolution", R"({"fs":"12 kHz","N":1024})", "df"}, 11.71875},
        {{"Radio model KR-700 (serial 5521) puts out 27 dBm. How many watts is that?", "dbm_to_watts",
          R"({"dBm":27})", "P"}, 0.5011872336272725},
        {{"The AX-77 scope shows an envelope of 6 V max and 2 V min. Modulation index?", "am_modulation_index",
          R"({"Vmax":"6 V","Vmin":"2 V"})", "m"}, 0.5},
        // The word size of the processor a converter feeds is no bits of the conversion.
        {{"A 12-bit ADC feeds a 32-bit DSP. What is the SQNR of the converter?", "quantization_snr", R"({"bits":12})",
          "sqnr_db"}, 74.0081115499123},
        {{"A 16-bit converter drives a 24-bit processor: quantization SNR of the converter?", "quantization_snr",
          R"({"bits":16})", "sqnr_db"}, 98.0905112030308},
        // "quantization" in the asked sentence names this reading though "SNR" alone would name the Shannon limit.
        {{"A 10-bit ADC feeds a 32-bit MCU. What's the quantization SNR of the conversion?", "quantization_snr",
          R"({"bits":10})", "sqnr_db"}, 61.96691172335305},
        // The occasion the asking sentence names picks among values of one quantity.
        {{"Eb/N0 was 11 dB before the fade and 6 dB during it. BPSK BER during the fade?", "bpsk_ber",
          R"({"ebn0_db":6})", "ber"}, 0.002388290780932807},
        {{"For ticket #881, the VSWR on the feed is 1.8. Reflection coefficient?", "reflection_from_vswr",
          R"({"vswr":1.8})", "gamma"}, 0.28571428571428575},
        {{"Problem 12 of homework #4: convolve [1, 2] with [1, -1].", "linear_convolution", R"({"x":[1,2],"h":[1,-1]})",
          "y"}, 0.0},
        {{"Firmware v4.1 applies b = [0.5, 0.5] and a = [1, -0.5]. What is its DC gain?", "dc_gain",
          R"({"b":[0.5,0.5],"a":[1,-0.5]})", "gain"}, 2.0},
        {{"Datasheet (rev 3, 2022): a power ratio of 250. In decibels?", "power_ratio_to_db", R"({"ratio":250})", "dB"},
         23.979400086720375},
        {{"Lab 7 (group of 3): what is the period of a 2.5 kHz tone?", "period_from_frequency", R"({"f":"2.5 kHz"})",
          "T"}, 0.0004},
        {{"Our team of 5 engineers measures an Eb/N0 of 8 dB on a BPSK link. Bit error rate?", "bpsk_ber",
          R"({"ebn0_db":8})", "ber"}, 0.00019090777407599314},
        {{"Our 4 operators keep the link at an Eb/N0 of 10 dB with QPSK. Bit error rate?", "qpsk_error_rates",
          R"({"ebn0_db":10})", "ber"}, 3.872108215522035e-06},
        {{"We run 20 sensor nodes with DPSK at an Eb/N0 of 6 dB. What BER do they get?", "noncoherent_ber",
          R"({"ebn0_db":6})", "ber_dpsk"}, 0.00933281228075946},
        {{"A team of four engineers reads an envelope of 9 V max and 3 V min. Modulation index?", "am_modulation_index",
          R"({"Vmax":"9 V","Vmin":"3 V"})", "m"}, 0.5},
        {{"The scope (one of six in the lab) shows a period of 250 us. What frequency is that?", "frequency_from_period",
          R"({"T":"250 us"})", "f"}, 4000.0},
        {{"Group 3 (4 students) filters x = [1, 2, 3, 4] with a 2-point moving average. Output?", "moving_average",
          R"({"x":[1,2,3,4],"M":2})", "y"}, 0.0},
        // A year closing the words that open a sentence, a year and its month, and things counted in a
        // bracket beside a heading.
        {{"Our 2026 microwave radio (rev 4, 12 links planned) runs 256-QAM at an Eb/N0 of 20 dB. What symbol error "
          "rate should we expect?",
          "mqam_symbol_error", R"({"M":"256","ebn0_db":20})", "ser"}, 0.0040383702075569294},
        {{"Audio analyzer build 3.2 (2024, 5 test benches) uses a 2048-point Hann window. Null-to-null main-lobe "
          "width in bins?",
          "window_mainlobe_width", R"({"window":"hann","N":2048})", "width_bins"}, 4.0},
        {{"Bench review 2021, rev A transmitter (unit cost $900): carrier output 200 W, single-tone AM at m = 0.8. "
          "How much power is in one sideband?",
          "am_power", R"({"Pc":"200 W","m":0.8})", "Pusb"}, 32.0},
        {{"Field proposal 2025 (14 hops): 20 MHz channel, 15 dB SNR. Theoretical maximum throughput?",
          "shannon_capacity", R"({"B":"20 MHz","snr_db":15})", "C"}, 100556153.4670104},
        {{"Link log 2024-11 (3 receivers): 10 MHz channel, 20 dB SNR. Shannon capacity?", "shannon_capacity",
          R"({"B":"10 MHz","snr_db":20})", "C"}, 66582114.82751795},
        // One capital and a number after a label word name a test.
        {{"Lab K-31 (2026, board rev A): the ADC runs at 500 kS/s with a 2048-point FFT; the spur sits in bin 300. "
          "What frequency is the spur?",
          "bin_frequency", R"({"k":300,"fs":"500 kHz","N":2048})", "f_k"}, 73242.1875},
        // A count of the entries of the list given says it again.
        {{"A 3-tap FIR with taps [1, 2, 1]: what is its DC gain?", "dc_gain", R"({"b":[1,2,1]})", "gain"}, 4.0},
        {{"The logger gave these 4 readings: 1, 3, 5, 7. What is their mean?", "signal_statistics",
          R"({"x":[1,3,5,7]})", "mean"}, 4.0},
        // Set aside: a rating, and a quantity of another capability beside the placed value of its kind.
        {{"The amplifier is rated for 50 W but delivers 35 W. What is its output in dBm?", "watts_to_dbm",
          R"({"P":"35 W"})", "dBm"}, 45.44068044350276},
        {{"A transmitter rated for 2 kW runs a 1.5 kW carrier at m = 0.6. What's the total AM power?", "am_power",
          R"({"Pc":"1.5 kW","m":0.6})", "Pt"}, 1770.0},
        {{"The receiver noise figure is 4 dB and Eb/N0 at the detector is 9 dB. BPSK bit error rate?", "bpsk_ber",
          R"({"ebn0_db":9})", "ber"}, 3.3627228419617505e-05},
        {{"The antenna gain is 14 dBi and Eb/N0 is 7 dB. BPSK BER?", "bpsk_ber", R"({"ebn0_db":7})", "ber"},
         0.0007726748153784446},
        {{"Sampling at 48 kHz with a 1024-point FFT, we look at a 3 kHz test tone. What's the bin spacing?",
          "frequency_resolution", R"({"fs":"48 kHz","N":1024})", "df"}, 46.875},
        {{"A 1.8 m dish with 60% efficiency at 12 GHz sits on a 5 m pole. Gain in dBi?", "dish_antenna_gain",
          R"({"D":"1.8 m","f":"12 GHz","eta":0.6})", "G_dbi"}, 44.877170922179175},
        {{"The signal is 50 nW and the noise 2 nW; the transmitter puts out 5 W. SNR in dB?", "snr_from_powers",
          R"({"Ps":"50 nW","Pn":"2 nW"})", "snr_db"}, 13.979400086720377},
        // The -3 dB that defines a cutoff, beside a capability that takes no level in dB; where one does,
        // the 3 dB is its input.
        {{"At a 48 kHz sample rate, what is a1 of a bilinear-transformed first-order low-pass whose -3 dB point is "
          "2 kHz?",
          "bilinear_rc_lowpass", R"({"fc":"2 kHz","fs":"48 kHz"})", "a1"}, -0.7685034409228538},
        {{"Minimum analog Butterworth order: 3 dB down at the 1 kHz passband edge and 40 dB down at 4 kHz?",
          "butterworth_order_analog", R"({"fp":"1 kHz","fstop":"4 kHz","Rp":3,"As":40})", "order"}, 4.0},
        // A radio's frequency, said of the thing named after it, beside a capability that takes no quantity.
        {{"Our 5.8 GHz link runs BPSK at 8 dB Eb/N0. BER?", "bpsk_ber", R"({"ebn0_db":8})", "ber"},
         0.00019090777407599314},
        {{"The 915 MHz tag's antenna sees a reflection coefficient of 0.2. What VSWR is that?", "vswr_from_reflection",
          R"({"gamma":0.2})", "vswr"}, 1.5},
        // A number the capability's name says already: DC as 0 Hz or H(1), the order of a second-order system;
        // and a value an input already holds, written again.
        {{"What is the gain at 0 Hz of b = [0.5, 0.5], a = [1, -0.2]?", "dc_gain", R"({"b":[0.5,0.5],"a":[1,-0.2]})",
          "gain"}, 1.25},
        {{"b = [1, 1], a = [1, 0.5]: evaluate H(1), the DC gain.", "dc_gain", R"({"b":[1,1],"a":[1,0.5]})", "gain"},
         1.3333333333333333},
        {{"Pole radius of the 2nd-order all-pole system with a1 = -0.6, a2 = 0.25?", "second_order_poles",
          R"({"a1":-0.6,"a2":0.25})", "radius"}, 0.5},
        {{"Sampling at 16 kHz with a 1024-point FFT (the ADC runs at 16 kHz). Bin spacing?", "frequency_resolution",
          R"({"fs":"16 kHz","N":1024})", "df"}, 15.625},
        // A nominal setting beside the measured value placed.
        {{"The function generator is set to 3 V nominal, but the scope measures 2.8 V peak on the sine. What is its "
          "rms value?",
          "sine_rms", R"({"Vp":"2.8 V"})", "Vrms"}, 1.9798989873223327},
        // A year before a revision, a unit's or a test's number, and counts of pieces.
        {{"The 2019 rev A transmitter puts out 200 mW. What is that in dBm?", "watts_to_dbm", R"({"P":"200 mW"})",
          "dBm"}, 23.010299956639813},
        {{"Report unit 3 of 25: the AM envelope peaks at 9 V and dips to 1 V. Modulation index?",
          "am_modulation_index", R"({"Vmax":"9 V","Vmin":"1 V"})", "m"}, 0.8},
        {{"Test QA-17 (2022, 500 pcs): a power ratio of 40. In dB?", "power_ratio_to_db", R"({"ratio":40})", "dB"},
         16.020599913279625},
        // "N = 4" beside a list of four says its length again.
        {{"x = [2, 0, 1, 1] (N = 4). What is |X[1]|?", "dft_bin", R"({"x":[2,0,1,1],"k":1})", "magnitude"},
         1.4142135623730951},
        // A survey's year and a mast's number; a count of the carriers whose levels are listed.
        {{"Audit 2022, mast 4: the feed shows a reflection coefficient of 0.25. VSWR?", "vswr_from_reflection",
          R"({"gamma":0.25})", "vswr"}, 1.6666666666666667},
        {{"Add 2 carriers at -20 and -23 dBm: total level?", "dbm_power_sum", R"({"levels":[-20,-23]})", "total_dBm"},
         -18.235651375635147},
        // A difference from another level or a margin, beside the placed value of its kind.
        {{"BPSK at an Eb/N0 of 10 dB, which is 2 dB more than the requirement. Bit error rate?", "bpsk_ber",
          R"({"ebn0_db":10})", "ber"}, 3.872108215522035e-06},
        {{"We keep a 4 dB link margin; Eb/N0 at the demodulator is 9 dB. DPSK BER?", "noncoherent_ber",
          R"({"ebn0_db":9})", "ber_dpsk"}, 0.00017751960085332798},
        // A year opening the question; the 0 that bounds where a signal is defined, and its 0 outside.
        {{"2021 field trial: QPSK at an Eb/N0 of 8 dB. Bit error rate?", "qpsk_error_rates", R"({"ebn0_db":8})",
          "ber"}, 0.00019090777407599314},
        {{"Fourier transform magnitude of 3 e^(-t/2 ms) for t ≥ 0 at 50 Hz?", "exponential_pulse_spectrum",
          R"({"A":3,"tau":"2 ms","f":"50 Hz"})", "magnitude"}, 0.0050803980957889825},
        {{"x(t) = 5 e^(-t/10 us) for t > 0 and 0 for t < 0. Spectrum magnitude at 20 kHz?",
          "exponential_pulse_spectrum", R"({"A":5,"tau":"10 us","f":"20 kHz"})", "magnitude"},
         3.1133849614974994e-05},
        // A value of a kind no input takes, said of the thing named right after it, when the question asks
        // for this capability's result by name.
        {{"My 40 m vertical reads a VSWR of 1.5. What is the reflection coefficient?", "reflection_from_vswr",
          R"({"vswr":1.5})", "gamma"}, 0.2},
        {{"The 868 MHz gateway board uses DPSK at an Eb/N0 of 9 dB. Bit error rate?", "noncoherent_ber",
          R"({"ebn0_db":9})", "ber_dpsk"}, 0.00017751960085332798},
        {{"A 30 cm horn has a reflection coefficient of 0.1. VSWR?", "vswr_from_reflection", R"({"gamma":0.1})",
          "vswr"}, 1.2222222222222223},
        // A value of the placed input's kind is what the word right before it names ("an SNR of").
        {{"The design review quotes an SNR of 20 dB and an Eb/N0 of 9 dB. BPSK BER?", "bpsk_ber",
          R"({"ebn0_db":9})", "ber"}, 3.3627228419617505e-05},
        // Look-alikes that are inputs: a bin's number after '#', a year-like count or ratio, a label that is
        // an input's word, a rating when it is the only value.
        {{"What frequency is bin #12 of a 256-point FFT sampled at 8 kHz?", "bin_frequency",
          R"({"k":12,"fs":"8 kHz","N":256})", "f_k"}, 375.0},
        {{"Amplitude of the #3 harmonic of a 6 V square wave?", "fourier_series_harmonic",
          R"({"waveform":"square","A":6,"n":3})", "amplitude"}, 2.5464790894703255},
        {{"For the worst case 6 dB Eb/N0, what BPSK BER results?", "bpsk_ber", R"({"ebn0_db":6})", "ber"},
         0.002388290780932807},
        {{"The record holds 2048 samples at 48 kHz. What frequency resolution does an FFT of it give?",
          "frequency_resolution", R"({"fs":"48 kHz","N":2048})", "df"}, 23.4375},
        {{"Take 2000 samples at 10 kHz: what frequency resolution?", "frequency_resolution",
          R"({"fs":"10 kHz","N":2000})", "df"}, 5.0},
        {{"Convert a power ratio of 2000 to dB.", "power_ratio_to_db", R"({"ratio":2000})", "dB"}, 33.01029995663981},
        {{"Butterworth order 4, cutoff 1 kHz: magnitude at 2 kHz?", "butterworth_magnitude",
          R"({"N":4,"fc":"1 kHz","f":"2 kHz"})", "magnitude"}, 0.06237828615518053},
        {{"The amplifier is rated 100 W. What is that in dBm?", "watts_to_dbm", R"({"P":"100 W"})", "dBm"}, 50.0},
        // Context by its notation or its own noun: dates in any common form, versions, serial and part
        // numbers, supply voltages, a processor's clock, and values no input takes in a bracket about a part.
        {{"Bench log 2025-11-30, converter PSU-12 on a 5 V rail: a power ratio of 80. In dB?", "power_ratio_to_db",
          R"({"ratio":80})", "dB"}, 19.030899869919434},
        {{"Field note (12 Aug 2024, 24 V battery): the feed shows a reflection coefficient of 0.3. VSWR?",
          "vswr_from_reflection", R"({"gamma":0.3})", "vswr"}, 1.8571428571428574},
        {{"Tuner module TN-880 (firmware 4.2.7, 3.3 V logic): what is the period of a 4 kHz tone?",
          "period_from_frequency", R"({"f":"4 kHz"})", "T"}, 0.00025},
        {{"Check 07/04, unit SN 00317: BPSK at an Eb/N0 of 7 dB. Bit error rate?", "bpsk_ber", R"({"ebn0_db":7})",
          "ber"}, 0.0007726748153784446},
        {{"Link test on March 3, 2026: QPSK at an Eb/N0 of 9 dB. Bit error rate?", "qpsk_error_rates",
          R"({"ebn0_db":9})", "ber"}, 3.36272284196176e-05},
        {{"Modem QM-770 (rev 2, 40 Mbps, 12 W): 64-QAM at an Eb/N0 of 18 dB. Symbol error rate?",
          "mqam_symbol_error", R"({"M":"64","ebn0_db":18})", "ser"}, 3.8106525398151625e-05},
        {{"DSP board (firmware v1.2, 200 MHz core clock) runs a 2048-point FFT at 48 kHz sampling. Frequency "
          "resolution?",
          "frequency_resolution", R"({"fs":"48 kHz","N":2048})", "df"}, 23.4375},
        {{"Sensor node SN-4 (battery 3.6 V, 2024-12-05 build): period of a 50 Hz signal?", "period_from_frequency",
          R"({"f":"50 Hz"})", "T"}, 0.02},
        // A supply named as one beside a capability that takes a voltage or an amplitude.
        {{"A sine generator on a 12 V supply outputs 4 V peak. What is its rms value?", "sine_rms",
          R"({"Vp":"4 V"})", "Vrms"}, 2.82842712474619},
        {{"A square wave of 3 V amplitude from a board on a 5 V rail: amplitude of the 3rd harmonic?",
          "fourier_series_harmonic", R"({"waveform":"square","A":3,"n":3})", "amplitude"}, 1.2732395447351628},
        {{"An op-amp stage on ±15 V rails has a voltage gain of 26 dB. What amplitude ratio is that?",
          "db_to_amplitude_ratio", R"({"dB":26})", "ratio"}, 19.952623149688797},
        {{"The 2.5 V reference buffer drives a 1.25 V peak sine. RMS?", "sine_rms", R"({"Vp":"1.25 V"})", "Vrms"},
         0.8838834764831843},
        {{"Our preamp (supply is 9 V) multiplies the signal voltage by 250. Gain in dB?", "amplitude_ratio_to_db",
          R"({"ratio":250})", "dB"}, 47.95880017344075},
        // Pieces counted anywhere in a bracket; the one level a capability's name says.
        {{"QA run (2024, batch of 300 pcs): the signal is 4 mW and the noise 50 nW. SNR in dB?", "snr_from_powers",
          R"({"Ps":"4 mW","Pn":"50 nW"})", "snr_db"}, 49.03089986991944},
        {{"Rig RG-2 (2026, lot of 12 boards): b = [0.5, 0.5] and a = [1, -0.5]. What is the DC gain?", "dc_gain",
          R"({"b":[0.5,0.5],"a":[1,-0.5]})", "gain"}, 2.0},
        {{"Reconstruct the 1-level Haar transform from approximation [3, 1] and detail [1, -1].", "haar_idwt",
          R"({"cA":[3,1],"cD":[1,-1]})", "x"}, 0.0},
        // Labels written short, a date with its year first and a time of day, a quarter's year, and the
        // voltage a device runs from where no input takes one.
        {{"Board AX-7 Rev. 2: the feed shows a reflection coefficient of 0.2. VSWR?", "vswr_from_reflection",
          R"({"gamma":0.2})", "vswr"}, 1.5},
        {{"Log 2024/03/11 at 09:15 UTC: BPSK at an Eb/N0 of 8 dB. Bit error rate?", "bpsk_ber", R"({"ebn0_db":8})",
          "ber"}, 0.00019090777407599314},
        {{"Per datasheet Table 4 (FW 2.3): a power ratio of 500. In dB?", "power_ratio_to_db", R"({"ratio":500})",
          "dB"}, 26.989700043360187},
        {{"Survey Q3 2025: a 915 MHz link over 2 km. Free-space path loss?", "free_space_path_loss",
          R"({"d":"2 km","f":"915 MHz"})", "loss_db"}, 97.69680501649196},
        {{"The 5 V controller card runs BPSK at an Eb/N0 of 9 dB. Bit error rate?", "bpsk_ber", R"({"ebn0_db":9})",
          "ber"}, 3.36272284196176e-05},
        {{"Our 2.4 GHz modem transmits at 17 dBm. How many milliwatts is that?", "dbm_to_watts", R"({"dBm":17})",
          "P"}, 0.05011872336272722},
        // A processor's clock that the question asks about is its value.
        {{"The 168 MHz core clock: what is its period?", "period_from_frequency", R"({"f":"168 MHz"})", "T"},
         5.9523809523809525e-09},
        // What a part runs from or draws, in a bracket after the part or beside its designator; a route's or
        // an order's number; a designator after a part, which indexes nothing.
        {{"Bench notes, 3 June: the driver stage (U12, powered from +/-12 V) gives 23 dB of gain. Power ratio?",
          "db_to_power_ratio", R"({"dB":23})", "ratio"}, 199.52623149688787},
        {{"Field test: the receiver (24 V, 5 W draw) reports Eb/N0 = 9 dB. What bit error rate does noncoherent FSK give?",
          "noncoherent_ber", R"({"ebn0_db":9})", "ber_ncfsk"}, 0.009421241978988968},
        {{"Pass review: the telemetry uplink (2.2 GHz, 4 W PA) leaves an Eb/N0 of 8 dB. Coherent BPSK BER?",
          "bpsk_ber", R"({"ebn0_db":8})", "ber"}, 0.00019090777407599314},
        {{"Speed check on Route 66 (13.8 V supply): 24.125 GHz radar, car approaching at 22 m/s. Doppler shift?",
          "radar_doppler", R"({"v":"22 m/s","f":"24.125 GHz"})", "fd"}, 3540.7831303655707},
        {{"Antenna order (PO 8812): 1.2 m dish, 55 % aperture efficiency, 10 GHz. Effective aperture area?",
          "dish_antenna_gain", R"({"D":"1.2 m","f":"10 GHz","eta":0.55})", "Ae"}, 0.6220353454107791},
        {{"The oscillator X3 on the radio board runs at 12 MHz. What is its period?", "period_from_frequency",
          R"({"f":"12 MHz"})", "T"}, 8.333333333333334e-08},
        // A part's gain in its bracket beside a capability that takes no plain number; a part's voltage
        // beside a signal's amplitude.
        {{"Calibration sheet (preamp gain 20, 9 Oct): samples 1, -1, 3, -3 V. What is their average power?",
          "signal_statistics", R"({"x":[1,-1,3,-3]})", "power"}, 5.0},
        {{"The 3.3 V chip outputs a 1.5 V peak square wave. Amplitude of its 3rd harmonic?", "fourier_series_harmonic",
          R"({"waveform":"square","A":1.5,"n":3})", "amplitude"}, 0.6366197723675814},
        // A value named by the label of a measure the capability takes none of, and the bandwidth it is in.
        {{"CNR is 15 dB over 2 MHz and Eb/N0 is 6 dB. DPSK BER?", "noncoherent_ber", R"({"ebn0_db":6})", "ber_dpsk"},
         0.00933281228075946},
        {{"Demodulator input: Eb/N0 9 dB at 13 dB CNR. BPSK bit error rate?", "bpsk_ber", R"({"ebn0_db":9})", "ber"},
         3.3627228419617505e-05},
        // Things counted beside lists written out, none as long as the count; a model's short name after
        // the part it names.
        {{"A smoother with numerator [1, 1] and denominator [2] runs on 24 sensors. What is its DC gain?", "dc_gain",
          R"({"b":[1,1],"a":[2]})", "gain"}, 1.0},
        {{"Tone detector KT-12 (16 kHz codec): x = [1, 0, -1, 0], bin 1. Magnitude of that DFT bin?", "dft_bin",
          R"({"x":[1,0,-1,0],"k":1})", "magnitude"}, 2.0},
        // What a part draws or consumes, and a converter's full-scale range.
        {{"The transmitter draws 2.5 A from its supply and puts out 40 dBm. How many watts is that?", "dbm_to_watts",
          R"({"dBm":40})", "P"}, 10.0},
        {{"The beacon consumes 0.8 W and its link runs at an Eb/N0 of 9 dB. BPSK bit error rate?", "bpsk_ber",
          R"({"ebn0_db":9})", "ber"}, 3.3627228419617505e-05},
        {{"Logged with a 10 V full-scale ADC: [2, -2, 4, -4] V. RMS?", "signal_statistics", R"({"x":[2,-2,4,-4]})",
          "rms"}, 3.1622776601683795},
        {{"The preamp's gain is 20 dB and its supply current is 15 mA. What power ratio is that?", "db_to_power_ratio",
          R"({"dB":20})", "ratio"}, 100.0},
        {{"The radar (24 V, 150 W) transmits at 9.4 GHz; a target approaches at 30 m/s. Doppler shift?", "radar_doppler",
          R"({"v":"30 m/s","f":"9.4 GHz"})", "fd"}, 1881.301685177986},
        // A production run's size, and the year beside it in a bracket.
        {{"Matching network (2024, 2,500-unit build): a quarter-wave section matches a 12 ohm load to 50 ohm. "
          "What impedance must the section have?",
          "quarter_wave_transformer", R"({"RL":"12 ohm","Z0":"50 ohm"})", "Zt"}, 24.49489742783178},
        // A day before a capitalised May, a patient, a set of exercises or a run heading what follows, a
        // year a thing is from or was recorded in, and how fast an antenna turns beside its carrier.
        {{"Bench log 7 May: the feed has a VSWR of 2. What is the reflection coefficient?", "reflection_from_vswr",
          R"({"vswr":2})", "gamma"}, 0.3333333333333333},
        {{"Patient 42: samples [1, 3, 5, 7]. What is their mean?", "signal_statistics", R"({"x":[1,3,5,7]})", "mean"},
         4.0},
        {{"Problem set 5: a power ratio of 40. In dB?", "power_ratio_to_db", R"({"ratio":40})", "dB"},
         16.020599913279625},
        {{"Session 4 (bench B): convolve [1, 1] with [2, 3].", "linear_convolution", R"({"x":[1,1],"h":[2,3]})", "y"},
         0.0},
        {{"Kit from 1986: the meter shows a VSWR of 3. Reflection coefficient?", "reflection_from_vswr",
          R"({"vswr":3})", "gamma"}, 0.5},
        {{"Vibration data (recorded 2021): samples [2, -2, 2, -2]. RMS?", "signal_statistics", R"({"x":[2,-2,2,-2]})",
          "rms"}, 2.0},
        {{"A 10 GHz radar antenna spins at 12 rpm; a drone approaches at 15 m/s. Doppler shift?", "radar_doppler",
          R"({"v":"15 m/s","f":"10 GHz"})", "fd"}, 1000.6923356637112},
        // A count that says again how long a placed list is, or what a count input holds.
        {{"Signal length is 3: x = [1, 2, 3]. What is its energy?", "signal_statistics", R"({"x":[1,2,3]})", "energy"},
         14.0},
        {{"Convolve [1, 2] with the 3-tap kernel [1, 1, 1].", "linear_convolution", R"({"x":[1,2],"h":[1,1,1]})", "y"},
         0.0},
        {{"Impulse response of b = [1], a = [1, -0.5] for n = 0..3 (four samples)?", "impulse_response",
          R"({"b":[1],"a":[1,-0.5],"n":4})", "h"}, 0.0},
        // The rate samples were logged at, or a digital filter runs at, beside a capability in samples.
        {{"Samples logged at 50 Hz: 2, 4, 6, 8. Give the 2-point moving average.", "moving_average",
          R"({"x":[2,4,6,8],"M":2})", "y"}, 0.0},
        {{"The filter b = [1, 1], a = [1, -0.5] runs at 8 kHz. First 4 samples of its impulse response?",
          "impulse_response", R"({"b":[1,1],"a":[1,-0.5],"n":4})", "h"}, 0.0},
        // A heading's year before the bracket that says what it is; the harmonics a placed list holds.
        {{"Site survey 2023 (job J-7): a 3 V peak sawtooth. Amplitude of its 2nd harmonic?", "fourier_series_harmonic",
          R"({"waveform":"sawtooth","A":3,"n":2})", "amplitude"}, 0.954929658551372},
        {{"Measured amplitudes [1.0, 0.1, 0.05] V for the fundamental and harmonics 2 to 3. THD in percent?", "thd",
          R"({"V":[1.0,0.1,0.05]})", "percent"}, 11.180339887498949},
        // Things counted through two modifiers; the word size of a board's converter.
        {{"We are making 5 coaxial trial fixtures: an 11.5 mm bore with a 5 mm rod down the middle, air in between. "
          "What impedance will they be?",
          "coax_impedance", R"({"D":"11.5 mm","d":"5 mm"})", "Z0"}, 49.939974678254984},
        {{"The 16-bit DAC card drives a 2 V peak sine. RMS?", "sine_rms", R"({"Vp":"2 V"})", "Vrms"}, 1.414213562373095},
        // A wave's DC offset moves only its mean, which no harmonic from the first on is; a year opening a
        // bracket dates the word after it; things counted that are the entries of the list given.
        {{"A 4 V peak square wave sits on a 2 V DC bias. Amplitude of the 5th harmonic?", "fourier_series_harmonic",
          R"({"waveform":"square","A":4,"n":5})", "amplitude"}, 1.0185916357881302},
        {{"Triangle wave, 6 V peak, DC offset of 1.5 V. What is the amplitude of the 3rd harmonic?",
          "fourier_series_harmonic", R"({"waveform":"triangle","A":6,"n":3})", "amplitude"}, 0.5403796460924681},
        {{"A sawtooth of 5 V peak rides on a 0.8 V DC offset. Amplitude of its 2nd harmonic?",
          "fourier_series_harmonic", R"({"waveform":"sawtooth","A":5,"n":2})", "amplitude"}, 1.5915494309189535},
        {{"Audio board (2019 design): notch out 50 Hz with Q = 20 at fs = 8 kHz.", "notch_filter_design",
          R"({"f0":"50 Hz","Q":20,"fs":"8 kHz"})", "b"}, 0.0},
        {{"Inverse DFT of Re = [4, 0, 0, 0], Im = [0, 0, 0, 0] (4 bins)?", "inverse_dft",
          R"({"re_":[4,0,0,0],"im":[0,0,0,0]})", "real"}, 0.0},
        // The rest of a dashed identifier, and a part number dashed to its letter.
        {{"Test TR-2024-07: a 5 kHz tone. What is its period?", "period_from_frequency", R"({"f":"5 kHz"})", "T"},
         0.0002},
        {{"Coax part 7-A: inner conductor 1 mm, outer 3.5 mm, air dielectric. Characteristic impedance?",
          "coax_impedance", R"({"D":"3.5 mm","d":"1 mm"})", "Z0"}, 75.11377796421233},
        // The frequency of what samples came from, beside a capability of samples alone; a numbered sensor.
        {{"Hydrophone capture from sensor 4 (a 40 kHz transducer): x = [0, 1, 0, -1]. Hilbert transform?",
          "analytic_envelope", R"({"x":[0,1,0,-1]})", "hilbert"}, 0.0},
        {{"Samples of a 60 Hz hum: [1, 0, -1, 0]. Envelope?", "analytic_envelope", R"({"x":[1,0,-1,0]})", "envelope"},
         0.0},
        // How a part's ports are arranged, and a count of pieces with its multiplier.
        {{"A 1x4 splitter passes a power ratio of 0.25 to each output. In dB?", "power_ratio_to_db",
          R"({"ratio":0.25})", "dB"}, -6.020599913279624},
        {{"Module ($2 at 10k units): output 15 dBm. In watts?", "dbm_to_watts", R"({"dBm":15})", "P"},
         0.03162277660168379},
        // The label of a measure whose value is set aside is read with it: no model the reading ignores.
        {{"Handheld sensitivity: -107 dBm (at 12 dB SINAD). Convert to watts.", "dbm_to_watts", R"({"dBm":-107})", "P"},
         1.9952623149688828e-14},
        // A nominal figure of the result that the question sets the actual one against.
        {{"Marketed as a 75 ohm line: shield inner diameter 10 mm, centre conductor 2 mm, air dielectric. What "
          "impedance does it actually have?",
          "coax_impedance", R"({"D":"10 mm","d":"2 mm"})", "Z0"}, 96.4994696059356},
        {{"A 4th-order Butterworth low-pass, cutoff 1 kHz; the requirement is 20 dB of attenuation at 2 kHz. What "
          "attenuation does it actually give at 2 kHz?",
          "butterworth_magnitude", R"({"N":4,"fc":"1 kHz","f":"2 kHz"})", "attenuation_db"}, 24.099331233312945},
        // A whole number after a noun no capability has a word for, said of where the values come from.
        {{"Readings from compressor 2: [1, 0, -1, 0, 1, 0, -1, 0]. Which FFT bin holds the strongest component?",
          "dft_spectrum", R"({"x":[1,0,-1,0,1,0,-1,0]})", "peak_bin"}, 2.0},
        {{"Output reading on cell sector 3: 40 dBm. What's that in watts?", "dbm_to_watts", R"({"dBm":40})", "P"},
         10.0},
        {{"Feedback samples [2, 4, 8] from axis 3 go into the FIR b = [1, -1]. What comes out?", "fir_filter_output",
          R"({"b":[1,-1],"x":[2,4,8]})", "y"}, 0.0},
        {{"Telemetry from repeater 5: BPSK at an Eb/N0 of 7 dB. Bit error rate?", "bpsk_ber", R"({"ebn0_db":7})",
          "ber"}, 0.0007726748153784444},
        // The bench's temperature in °C, said before the asking sentence, beside a capability that takes none.
        {{"Lab bench at 25 °C. The feed's VSWR is 2. Return loss?", "reflection_from_vswr", R"({"vswr":2})",
          "return_loss_db"}, 9.54242509439325},
        {{"Bench test at 22 °C: a 5 V peak sine. RMS?", "sine_rms", R"({"Vp":"5 V"})", "Vrms"}, 3.5355339059327373},
        // The leading coefficient a designed denominator is normalised to, said with the question.
        {{"Bilinear transform of an RC low-pass with 200 Hz cutoff at fs = 2 kHz: a1 with a0 = 1?",
          "bilinear_rc_lowpass", R"({"fc":"200 Hz","fs":"2 kHz"})", "a1"}, -0.5218855527786235},
        {{"Butterworth 2nd-order low-pass, fc 1 kHz, fs 8 kHz: denominator coefficients, a0 = 1.",
          "butterworth_design", R"({"N":2,"fc":"1 kHz","fs":"8 kHz","btype":"lowpass"})", "a"}, 0.0},
        // A value the question says in a bracket it is not about.
        {{"Notch out the 100 Hz hum (not the 50 Hz fundamental) with Q = 30 at fs = 2 kHz. Coefficients?",
          "notch_filter_design", R"({"f0":"100 Hz","Q":30,"fs":"2 kHz"})", "b"}, 0.0},
        {{"Alias of a 7 kHz tone (not 5 kHz) sampled at 10 kHz?", "alias_frequency",
          R"({"f":"7 kHz","fs":"10 kHz"})", "f_alias"}, 3000.0},
        // The word size of "our" converter describes it, beside a capability that takes no bits.
        {{"For the anti-alias stage in front of our 24-bit ADC I want an analog Butterworth filter that is no more "
          "than 0.5 dB down at 20 kHz and at least 60 dB down at 96 kHz. What is the minimum order?",
          "butterworth_order_analog", R"({"fp":"20 kHz","fstop":"96 kHz","Rp":0.5,"As":60})", "order"}, 6.0},
        {{"Our 12-bit ADC feeds a Chebyshev type I analog filter with 0.5 dB ripple to 10 kHz and 50 dB at 30 kHz. "
          "What order?",
          "chebyshev1_order_analog", R"({"fp":"10 kHz","fstop":"30 kHz","Rp":0.5,"As":50})", "order"}, 5.0},
        // A bin said before the asking sentence and again in X[k]; a peak said again in the bracket's first part.
        {{"The test vector is [1, 2, 3, 4] and we look at bin 1. What should the real part of X[1] be?", "dft_bin",
          R"({"x":[1,2,3,4],"k":1})", "re"}, -2.0},
        {{"I'm checking a Goertzel routine. The test vector is [0.5, 1, -0.5, -1, 0.5, 1, -0.5, -1] and I'm looking "
          "at bin 2. What should the imaginary part of X[2] be?",
          "dft_bin", R"({"x":[0.5,1,-0.5,-1,0.5,1,-0.5,-1],"k":2})", "im"}, -4.0},
        {{"A square wave swings ±10 V (10 V peak, 50 % duty). What is the RMS value of its third harmonic, in volts?",
          "fourier_series_harmonic", R"({"waveform":"square","A":10,"n":3})", "rms"}, 3.0010543871903534},
        {{"A sawtooth rises to 8 V (8 V peak, 100 Hz). What is the amplitude of its second harmonic?",
          "fourier_series_harmonic", R"({"waveform":"sawtooth","A":8,"n":2})", "amplitude"}, 2.5464790894703255},
        // A radar's instrumented range is how far it can show, not where the target is.
        {{"The radar's instrumented range is 200 km, but the target (3 m^2) is at 60 km. Pt 200 kW, G 36 dBi, "
          "1.3 GHz: echo power?",
          "radar_received_power", R"({"Pt":"200 kW","G_db":36,"f":"1.3 GHz","sigma":"3 m^2","R":"60 km"})", "Pr"},
         1.966397702062295e-11},
        // A resistance at DC is no impedance a line sees.
        {{"A loop with a DC resistance of 0.5 ohm presents 50 ohm at its feedpoint. Quarter-wave section to match it to "
          "75 ohm?",
          "quarter_wave_transformer", R"({"RL":"50 ohm","Z0":"75 ohm"})", "Zt"}, 61.237243569579455},
        // A value of an input's kind said of another thing, in words the pack need not know (a mast, a speed
        // limit, a fan, a cable run), beside the one the input's own words, its symbol or the asking sentence name.
        {{"A 1.2 m dish on a 3 m mast, 12 GHz, 55% efficiency. Gain in dBi?", "dish_antenna_gain",
          R"({"D":"1.2 m","f":"12 GHz","eta":0.55})", "G_dbi"}, 40.97746013217156},
        {{"A 3 m dish on a 1.2 m mast, 12 GHz, 55% efficiency. Gain in dBi?", "dish_antenna_gain",
          R"({"D":"3 m","f":"12 GHz","eta":0.55})", "G_dbi"}, 48.93626030561231},
        {{"Cable between the shack and the tower is 25 m. Dish 1.8 m, 10 GHz, efficiency 60%. Gain?",
          "dish_antenna_gain", R"({"D":"1.8 m","f":"10 GHz","eta":0.6})", "G_dbi"}, 43.29354600122669},
        {{"The speed limit is 27 m/s, but the truck approaches at 30 m/s; radar at 24 GHz. Doppler shift?",
          "radar_doppler", R"({"v":"30 m/s","f":"24 GHz"})", "fd"}, 4803.323451518262},
        {{"The car's radial velocity is 30 m/s; the speed limit is 27 m/s. Doppler shift at 24 GHz?", "radar_doppler",
          R"({"v":"30 m/s","f":"24 GHz"})", "fd"}, 4803.323451518262},
        {{"What Doppler shift does a radar at 24 GHz see from a truck approaching at 27 m/s? (The speed limit there is "
          "30 m/s.)",
          "radar_doppler", R"({"v":"27 m/s","f":"24 GHz"})", "fd"}, 4322.991063106593},
        {{"What is the gain of a 1.2 m dish at 12 GHz with 55% efficiency? It sits on a 3 m mast.", "dish_antenna_gain",
          R"({"D":"1.2 m","f":"12 GHz","eta":0.55})", "G_dbi"}, 40.97746013217156},
        {{"Speed limit 30 m/s. The truck does 27 m/s. Doppler at 24 GHz for a car driving at the limit?",
          "radar_doppler", R"({"v":"30 m/s","f":"24 GHz"})", "fd"}, 4803.323451518262},
        {{"Our plant's ventilation fan whines at 120 Hz. For the filter: fs = 2 kHz, cutoff 300 Hz, 2nd order "
          "Butterworth low-pass. Coefficients?",
          "butterworth_design", R"({"N":2,"fc":"300 Hz","fs":"2 kHz","btype":"lowpass"})", "b"}, 0.0},
        {{"The hum is at 60 Hz. Design a 31-tap Hamming FIR low-pass with cutoff 1 kHz, fs 8 kHz.", "fir_window_design",
          R"({"N":31,"fc":"1 kHz","fs":"8 kHz","window":"hamming"})", "h"}, 0.0},
        {{"FM with peak deviation 5 kHz and modulating tone 3 kHz; the repeater's duplex offset is 600 kHz. Carson "
          "bandwidth?",
          "fm_spectrum", R"({"df":"5 kHz","fm":"3 kHz"})", "carson_bandwidth"}, 16000.0},
        {{"sampling at 48 kHz, bearing defect line expected near 157 Hz, 4096 point FFT - what is the frequency "
          "resolution?",
          "frequency_resolution", R"({"fs":"48 kHz","N":4096})", "df"}, 11.71875},
        {{"Tone at 14 kHz sampled at 20 kHz; the cable's first resonance is at 80 kHz. Apparent frequency?",
          "alias_frequency", R"({"f":"14 kHz","fs":"20 kHz"})", "f_alias"}, 6000.0},
        {{"Passband edge 1 kHz, stopband edge 2 kHz, fs 8 kHz, passband ripple 1 dB, stopband attenuation 40 dB; the "
          "interferer is at 3 kHz. Minimum digital Butterworth order?",
          "butterworth_order_digital", R"({"fp":"1 kHz","fstop":"2 kHz","fs":"8 kHz","Rp":1,"As":40})", "order"}, 6.0},
        {{"Inner conductor 0.5 mm diameter, shield inner diameter 1.8 mm, PE dielectric 2.3; the cable run is 12 m. Z0?",
          "coax_impedance", R"({"D":"1.8 mm","d":"0.5 mm","er":2.3})", "Z0"}, 50.64230698497199},
        {{"The carrier alone reads 4 V on the scope; with modulation the envelope peaks at 6 V and dips to 2 V. "
          "Modulation index?",
          "am_modulation_index", R"({"Vmax":"6 V","Vmin":"2 V"})", "m"}, 0.5},
        {{"The carrier measured 5 V earlier; the envelope now swings between 3 V and 7 V. What is the modulation index?",
          "am_modulation_index", R"({"Vmax":"7 V","Vmin":"3 V"})", "m"}, 0.4},
        {{"The bench PSU is set to 12 V. The AM envelope max is 7 V and its min is 1 V; modulation index?",
          "am_modulation_index", R"({"Vmax":"7 V","Vmin":"1 V"})", "m"}, 0.75},
        // The asking sentence picks one of two values of an input: by its occasion, or by saying it again.
        {{"The datasheet says 10 dB Eb/N0 but we measured 7 dB. BPSK BER at the measured level?", "bpsk_ber",
          R"({"ebn0_db":7})", "ber"}, 0.0007726748153784446},
        {{"The datasheet says 10 dB Eb/N0 but we measured 7 dB. BPSK BER at the datasheet value?", "bpsk_ber",
          R"({"ebn0_db":10})", "ber"}, 3.872108215522035e-06},
        {{"Eb/N0 was 12 dB before the fade and 6.5 dB after. At 6.5 dB, what BER does BPSK give?", "bpsk_ber",
          R"({"ebn0_db":6.5})", "ber"}, 0.0},
        // A label listed after another one, a heading's number before its colon or bracket, a question's or a
        // row's number, and the weight a task carries in a course.
        {{"Pump #4, record 118: vibration content up to 2.5 kHz. Minimum sampling rate?", "nyquist_rate",
          R"({"fmax":"2.5 kHz"})", "fs_min"}, 5000.0},
        {{"Sensor #12, capture 3: x = [1, -1, 1, -1]. Energy?", "signal_statistics", R"({"x":[1,-1,1,-1]})", "energy"},
         4.0},
        {{"Receiver 1 (QPSK) reports an Eb/N0 of 7 dB. Bit error rate?", "qpsk_error_rates", R"({"ebn0_db":7})",
          "ber"}, 0.0007726748153784444},
        {{"Filter 2: b = [1, -1], a = [1, -0.5]. Poles and zeros?", "poles_zeros", R"({"b":[1,-1],"a":[1,-0.5]})",
          "poles"}, 0.0},
        {{"Question 4 (5 marks): What is the Nyquist rate of a signal band-limited to 3.4 kHz?", "nyquist_rate",
          R"({"fmax":"3.4 kHz"})", "fs_min"}, 6800.0},
        {{"Row 14 of the table: a voltage ratio of 12. In dB?", "amplitude_ratio_to_db", R"({"ratio":12})", "dB"},
         21.5836249209525},
        {{"Link 2 of 6: 20 MHz bandwidth, SNR 25 dB. Capacity?", "shannon_capacity", R"({"B":"20 MHz","snr_db":25})",
          "C"}, 166187504.82425612},
        {{"Worth 10% of the grade: convert 0.5 W to dBm.", "watts_to_dbm", R"({"P":"0.5 W"})", "dBm"},
         26.989700043360187},
        {{"Quiz 2 (worth 5% of the final): what is the period of a 60 Hz signal?", "period_from_frequency",
          R"({"f":"60 Hz"})", "T"}, 0.016666666666666666},
        {{"Serial number 44713: the sine reads 6 V peak. RMS?", "sine_rms", R"({"Vp":"6 V"})", "Vrms"},
         4.242640687119285},
        {{"Dataset 3, trace 17: x = [2, 2, -2, -2]. RMS?", "signal_statistics", R"({"x":[2,2,-2,-2]})", "rms"}, 2.0},
        // A bin said only roughly, of another thing, beside the bin asked about.
        {{"x = [1, 0, -1, 0]: the hum lands around bin 3. What is the magnitude of bin 1?", "dft_bin",
          R"({"x":[1,0,-1,0],"k":1})", "magnitude"}, 2.0},
        {{"x = [1, 0, -1, 0], k = 1; the spur is close to bin 3. Magnitude?", "dft_bin", R"({"x":[1,0,-1,0],"k":1})",
          "magnitude"}, 2.0},
        // Weeks on the calendar beside a capability that takes no time; a year before the capability's own noun
        // where it counts nothing; an ordinal that says which of the things no input counts.
        {{"3 engineers, 2 weeks in: the AM envelope peaks at 8 V and bottoms at 2 V. Modulation index?",
          "am_modulation_index", R"({"Vmax":"8 V","Vmin":"2 V"})", "m"}, 0.6},
        {{"Our 2020 radar at 10 GHz sees a car closing at 25 m/s. Doppler shift?", "radar_doppler",
          R"({"v":"25 m/s","f":"10 GHz"})", "fd"}, 1667.8206150720289},
        {{"The 3rd stage of the amplifier has a voltage gain of 30. In dB?", "amplitude_ratio_to_db",
          R"({"ratio":30})", "dB"}, 29.54242509439325},
        {{"Our 4th prototype puts out 2 W. dBm?", "watts_to_dbm", R"({"P":"2 W"})", "dBm"}, 33.01029995663981},
        {{"Our 2019 dish (1.2 m, 12 GHz, 55% efficiency): gain in dBi?", "dish_antenna_gain",
          R"({"D":"1.2 m","f":"12 GHz","eta":0.55})", "G_dbi"}, 40.97746013217156},
        {{"Sector 3 of the cell site: Eb/N0 of 9 dB with BPSK. BER?", "bpsk_ber", R"({"ebn0_db":9})", "ber"},
         3.3627228419617485e-05},
        {{"Rack 2, slot 5: the ADC is 14-bit. SQNR?", "quantization_snr", R"({"bits":14})", "sqnr_db"},
         86.04931137647155},
        // Things counted in thousands, a price per piece, and a channel's number beside its bandwidth in hertz.
        {{"We ship 2,000 boards a month; each ADC is 10-bit. SQNR?", "quantization_snr", R"({"bits":10})", "sqnr_db"},
         61.96691172335306},
        {{"At $12.50 per unit, the 16-QAM modem runs at an Eb/N0 of 15 dB. Symbol error rate?", "mqam_symbol_error",
          R"({"M":"16","ebn0_db":15})", "ser"}, 7.36742068740527e-07},
        {{"Channel 7 carries a 1.5 MHz wide signal at 12 dB SNR. Shannon capacity?", "shannon_capacity",
          R"({"B":"1.5 MHz","snr_db":12})", "C"}, 6111877.85235814},
        // The samples named at both ends of a span are that many samples; values before the harmonics' numbers
        // are their amplitudes.
        {{"Impulse response h[0] through h[5] of b = [1], a = [1, -0.8]?", "impulse_response",
          R"({"b":[1],"a":[1,-0.8],"n":6})", "h"}, 0.0},
        {{"Samples h[0]..h[3] of the impulse response of b = [1], a = [1, 0.5]?", "impulse_response",
          R"({"b":[1],"a":[1,0.5],"n":4})", "h"}, 0.0},
        {{"s[0] through s[5] of the step response for b = [1], a = [1, -0.9]?", "step_response",
          R"({"b":[1],"a":[1,-0.9],"n":6})", "s"}, 0.0},
        {{"h[0] … h[3] of the impulse response, b = [1], a = [1, 0.5]", "impulse_response",
          R"({"b":[1],"a":[1,0.5],"n":4})", "h"}, 0.0},
        {{"s[0]...s[3] of the step response of b = [0.5], a = [1, -0.5]?", "step_response",
          R"({"b":[0.5],"a":[1,-0.5],"n":4})", "s"}, 0.0},
        // A filter's output indices, as many as its input samples, say the output's length again.
        {{"y[0] through y[3] for the FIR b = [1, 1] on x = [1, 2, 3, 4]?", "fir_filter_output",
          R"({"b":[1,1],"x":[1,2,3,4]})", "y"}, 0.0},
        {{"IIR filter b = [1], a = [1, -0.5], input x = [1, 1, 1]: find y[n] for n = 0..2.", "iir_filter_output",
          R"({"b":[1],"a":[1,-0.5],"x":[1,1,1]})", "y"}, 0.0},
        {{"An FIR with impulse response h = [1, 1] is driven by x = [2, 4, 6]. Find y[n] for n = 0..2.",
          "fir_filter_output", R"({"b":[1,1],"x":[2,4,6]})", "y"}, 0.0},
        {{"The analyzer reads 1 V at the fundamental and 0.05 V, 0.03 V and 0.01 V at harmonics 2 to 4. THD in "
          "percent?",
          "thd", R"({"V":[1,0.05,0.03,0.01]})", "percent"}, 5.916079783099616},
        {{"Readings: 5 V for the fundamental, 0.25 and 0.1 V for harmonics 2 to 3. THD in %?", "thd",
          R"({"V":[5,0.25,0.1]})", "percent"}, 5.385164807134505},
        {{"Harmonics 2 through 4 came out at 0.3, 0.2 and 0.1 V with a 3 V fundamental. THD?", "thd",
          R"({"V":[3,0.3,0.2,0.1]})", "thd"}, 0.12472191289246472},
        // A record's or release's number, a one-letter tag after the part it names, an amateur band's name and a
        // cable's length in the bracket that describes it tell the story only.
        {{"Record 118: circular convolution of x = [1, 2, 0, 1] and h = [1, 1, 0, 0]?", "circular_convolution",
          R"({"x":[1,2,0,1],"h":[1,1,0,0]})", "y"}, 0.0},
        // a number that opens a list is the list's first value, not a label
        {{"Lab 9: the one-sided PSD of the record 1, -1, 1, -1 sampled at 4 Hz by the periodogram?", "periodogram",
          R"({"x":[1,-1,1,-1],"fs":"4 Hz"})", "psd"}, 0.0},
        {{"Cross-correlate my capture 3, 1, 4, 1, 5 against the template 1, 5: lag of the peak?", "cross_correlation",
          R"({"x":[3,1,4,1,5],"y":[1,5]})", "peak_lag"}, 0.0},
        {{"For release 3 we need a 7-tap FIR low-pass with a Hann window, 2 kHz cutoff, 16 kHz sampling rate. Taps?",
          "fir_window_design", R"({"N":7,"fc":"2 kHz","fs":"16 kHz","window":"hann"})", "h"}, 0.0},
        {{"Antenna A-12 is a 100 ohm load on a 50 ohm line. Reflection coefficient?", "reflection_coefficient",
          R"({"RL":"100 ohm","Z0":"50 ohm"})", "gamma_mag"}, 1.0 / 3.0},
        {{"The 2 m band link: a 5 W transmitter with a 6 dBi antenna at 146 MHz to a 3 dBi antenna 20 km away. "
          "Received power?",
          "friis_received_power", R"({"Pt":"5 W","Gt_db":6,"Gr_db":3,"f":"146 MHz","d":"20 km"})", "Pr_dbm"},
         -55.76574020749155},
        {{"The 70 cm band repeater puts out 25 W. In dBm?", "watts_to_dbm", R"({"P":"25 W"})", "dBm"},
         43.979400086720375},
        {{"Feedline to the mast (coax, 25 m): the VSWR reads 1.8. Reflection coefficient?", "reflection_from_vswr",
          R"({"vswr":1.8})", "gamma"}, 0.28571428571428575},
        // Noise said removed is what a filter is for; OFDM is where samples that are all given come from.
        {{"The hum was removed with a notch filter at 60 Hz, Q of 20, sampling rate 1 kHz. Design it.",
          "notch_filter_design", R"({"f0":"60 Hz","Q":20,"fs":"1 kHz"})", "b"}, 0.0},
        {{"OFDM lab, trial 2: circular convolution of x = [1, 0, 2, 1] and h = [0.5, 0.5, 0, 0]?",
          "circular_convolution", R"({"x":[1,0,2,1],"h":[0.5,0.5,0,0]})", "y"}, 0.0},
        // A step of a procedure a label names, a design note, a build or trial dated by day and month, the
        // band an antenna is for, a wave fraction said again in the bracket.
        {{"Lab 3, step 2: a 1.1 kHz sine is sampled at 1.5 kHz. What is the alias frequency?", "alias_frequency",
          R"({"f":"1.1 kHz","fs":"1.5 kHz"})", "f_alias"}, 400.0},
        {{"Per test procedure step 5, the signal's highest component is 12 kHz. What is the Nyquist rate?",
          "nyquist_rate", R"({"fmax":"12 kHz"})", "fs_min"}, 24000.0},
        {{"Test step 7: a rectangular pulse of amplitude 1 V and width 1 ms. What is its Fourier transform at 500 Hz?",
          "rect_pulse_spectrum", R"({"A":1,"tau":"1 ms","f":"500 Hz"})", "X"}, 0.0006366197723675814},
        {{"Design note 7 says the amplifier adds 13 dB. What power ratio is that?", "db_to_power_ratio",
          R"({"dB":13})", "ratio"}, 19.952623149688797},
        {{"Per design note 3 the converter is 14 bits. What is the SQNR of an ideal ADC?", "quantization_snr",
          R"({"bits":14})", "sqnr_db"}, 86.04931137647155},
        {{"The 3 June build of the transmitter puts out 33 dBm. How many watts is that?", "dbm_to_watts",
          R"({"dBm":33})", "P"}, 1.9952623149688788},
        {{"On the 2 April trial, the 10 GHz radar sees a car closing at 30 m/s. What is the Doppler shift?",
          "radar_doppler", R"({"v":"30 m/s","f":"10 GHz"})", "fd"}, 2001.3847714659423},
        {{"On the 12 April capture, fs = 8 kHz and N = 256. What frequency is bin 40?", "bin_frequency",
          R"({"k":40,"fs":"8 kHz","N":256})", "f_k"}, 1250.0},
        {{"On the 20 m dipole the feedpoint is 75 ohm on a 50 ohm line. What is the VSWR?", "reflection_coefficient",
          R"({"RL":"75 ohm","Z0":"50 ohm"})", "vswr"}, 1.5},
        {{"An eighth-wave (0.125 λ) stub of 50 ohm line is terminated in 25 ohm. What is the input impedance?",
          "input_impedance", R"({"RL":"25 ohm","Z0":"50 ohm","length":0.125})", "Rin"}, 40.0},
        {{"A quarter-wave (0.25 λ) section of 50 ohm line ends in a 100 ohm load. What is the input impedance?",
          "input_impedance", R"({"RL":"100 ohm","Z0":"50 ohm","length":0.25})", "Rin"}, 25.0},
        // Two traces counted in words are the two lists given.
        {{"Two sensor traces: x = 1, 2, 1, 0 and y = 0, 1, 2, 1. At what lag does the cross-correlation peak?",
          "cross_correlation", R"({"x":[1,2,1,0],"y":[0,1,2,1]})", "peak_lag"}, -1.0},
        // Numbers of the story: a work order after '#', a quoted name, the machine or place the values come
        // from, a date after the word that dates it, a document numbered in its year, money with its
        // currency's code or name, one of a set taken, a broadcast station's frequency beside a capability
        // that takes no carrier.
        {{"For work order #5512, a 1.2 m dish at 11.7 GHz with 65% efficiency: what's its gain?", "dish_antenna_gain",
          R"({"D":"1.2 m","f":"11.7 GHz","eta":0.65})", "G_dbi"}, 41.48305911762841},
        {{"The patch \"Pad 2\" runs a one-pole filter b = 0.1, a = 1, -0.9. DC gain?", "dc_gain",
          R"({"b":[0.1],"a":[1,-0.9]})", "gain"}, 1.0},
        {{"The damping filter of kiln 4 is b = 0.2, a = 1, -0.8. First 6 samples of the impulse response?",
          "impulse_response", R"({"b":[0.2],"a":[1,-0.8],"n":6})", "h"}, 0.0},
        {{"The counter readings 3, 5, 4, 6 from line 2 pass the FIR b = 1, -1. Output samples?", "fir_filter_output",
          R"({"b":[1,-1],"x":[3,5,4,6]})", "y"}, 0.0},
        {{"Drone 6 reports accelerometer samples 0, 1, 0, -1 at 100 Hz. One-sided PSD?", "periodogram",
          R"({"x":[0,1,0,-1],"fs":"100 Hz"})", "psd"}, 25.0},
        {{"Blower F-3 vibrates with content up to 400 Hz. Nyquist rate?", "nyquist_rate", R"({"fmax":"400 Hz"})",
          "fs_min"}, 800.0},
        {{"On 21 Sept the PA put out 30 dBm. How many watts is that?", "dbm_to_watts", R"({"dBm":30})", "P"}, 1.0},
        {{"Under change request 2025-318 the link runs at 2.4 GHz over 500 m. FSPL?", "free_space_path_loss",
          R"({"d":"500 m","f":"2.4 GHz"})", "loss_db"}, 94.03140814283587},
        {{"Each amplifier costs 85 euros and has a gain of 17 dB. What power ratio is that?", "db_to_power_ratio",
          R"({"dB":17})", "ratio"}, 50.11872336272722},
        {{"Quoting 2 m dishes (USD 9,500 each) at 12 GHz, efficiency 0.55. Gain?", "dish_antenna_gain",
          R"({"D":"2 m","f":"12 GHz","eta":0.55})", "G_dbi"}, 45.41443512449868},
        {{"Trace 3 of 10: samples 2, -2, 2, -2 at 8 Hz. One-sided PSD?", "periodogram",
          R"({"x":[2,-2,2,-2],"fs":"8 Hz"})", "psd"}, 4.0},
        {{"Our 1530 kHz AM station runs a 10 kW carrier at 90% modulation. Total power?", "am_power",
          R"({"Pc":"10 kW","m":0.9})", "Pt"}, 14050.0},
        // ...but a number an input's words name, or a station's frequency where the capability takes one, is
        // read.
        {{"Harmonic #3 of a 2 V square wave: amplitude?", "fourier_series_harmonic",
          R"({"waveform":"square","A":2,"n":3})", "amplitude"}, 0.8488263631567752},
        {{"For order #4, design a Butterworth lowpass with cutoff 1 kHz at fs = 8 kHz.", "butterworth_design",
          R"({"N":4,"fc":"1 kHz","fs":"8 kHz","btype":"lowpass"})", "b"}, 0.0},
        {{"What is the magnitude of the 'order 4' Butterworth low-pass at 2 kHz with a 1 kHz cutoff?",
          "butterworth_magnitude", R"({"N":4,"fc":"1 kHz","f":"2 kHz"})", "magnitude"}, 0.06237828615518053},
        {{"Our 98.1 MHz station is 40 km away. Free-space path loss?", "free_space_path_loss",
          R"({"d":"40 km","f":"98.1 MHz"})", "loss_db"}, 104.3223631960416},
    };
    for (const Case &c : answered)
        expect_solved_value(c.solved, c.value);
    // Kept unread: money the question is about, the same quantity on another occasion or as a requirement,
    // a value said after what is asked, a result's value, a frequency beside a capability that takes
    // quantities, a rating asked about, a thing the pack does not know, a question of context alone.
    const char *doubted[] = {
        "I bought a stock at $40 and sold it at $52. What's my gain in dB?",
        // ...but not when the words after the value compare it with another harmonic.
        "5th harmonic of 10 V square wave relative to the third harmonic",
        // Near a value said as an input's, not the result's, or with no claim to check: still a value to place.
        "Show that the sampling rate is about 44.1 kHz: alias of a 30 kHz tone?",
        "The coax with a 1 mm inner conductor is close to 50 ohm. Characteristic impedance?",
        // A cable's length beside a line whose length is an input, the mean or an offset removed, OFDM beside a
        // scheme's error rate, and a record's number that counts samples.
        "Feedline (coax, 25 m) is a quarter-wave 50 ohm line terminated in 25 ohm. Input impedance?",
        "The DC offset is removed from x = [2, 4, 6, 8] with a 2-point moving average. Output?",
        "The mean was removed before the periodogram of x = [1, 2, 1, 0] at a sampling rate of 4 Hz?",
        "OFDM link with QPSK at an Eb/N0 of 8 dB and 64 subcarriers. Symbol error rate?",
        "Record 4096 samples at 48 kHz and 2048 samples at 44.1 kHz. Frequency resolution?",
        "The requirement is 10 dB Eb/N0 but the BPSK link measures 7 dB. What's the BER?",
        "SQNR of a 10-bit ADC when the input is 6 dB below full scale?",
        "The carrier is 800 W and the sidebands together carry 200 W. Total AM power at m = 0.7?",
        "Our 433 MHz beacon's envelope swings between 2 V and 6 V. Modulation index?",
        "The PA is rated for 40 dBm and runs at 37 dBm. What is its rating in watts?",
        "In 1998 we bought 3 radios for $400. What is their bit error rate?",
        // The asked word is a result another capability gives: this one's own result answers another question.
        "A swell with a period of 8 s. What is its wavelength in deep water?",
        "Period 20 ms. What is the wavelength?",
        "Gear ratio 3:1 with the motor at 1500 rpm: output shaft speed?",
        "A 4 ohm load sees a 10 V peak sine. How much power does it dissipate?",
        "Eb/N0 is 9 dB, 3 dB below the requirement. QPSK bit error rate at the requirement?",
        "Pole radius of the 3rd-order system with a1 = -0.6, a2 = 0.25?",
        "DFT of x = [1, 2, 3, 4] with N = 8?",
        "The generator is set to 3 V nominal but the scope measures 2.8 V peak on the sine. What is the rms of the "
        "nominal setting?",
        "We keep a 4 dB link margin; Eb/N0 at the demodulator is 9 dB. DPSK BER once the margin is used up?",
        // A word size stays a value where the capability takes bits; a supply is never a signal's amplitude;
        // samples in volts are no filter's coefficients.
        "Converter (rev 3, 14-bit): what SQNR does a 12-bit ADC reach?",
        "What is the rms value of a sine riding on the 5 V rail?",
        "Samples 0.5, 0.2, -0.1 V. What is the DC gain?",
        // Letters of a capability that takes a count, dashed to a number, may give that count.
        "PSK-8 at an Eb/N0 of 10 dB: symbol error rate?",
        "QAM-16 at an Eb/N0 of 12 dB: symbol error rate?",
        // A gain in a part's bracket may be what the question turns on.
        "Amplifier AMP-7 (rev 2, 20 dB gain): input 1 mW. Output power in dBm?",
        "The preamp (U7, 20 dB gain) takes 1 mW in. Output power in dBm?",
        "A 5 V module drives a square wave. Amplitude of its 3rd harmonic?",
        "SNR is 20 dB in 1 MHz. BPSK bit error rate?",
        "A 2 V DAC output rides on a 1 V offset. What is its RMS?",
        // An offset changes a wave's RMS and its mean, and a count of bins that is not the list's is no restatement.
        "A sine of 5 V peak rides on a 2 V DC offset. What is its RMS?",
        "Square wave, 3 V peak on a 1 V DC offset: what is its average value?",
        "Inverse DFT of Re = [4, 0, 0, 0], Im = [0, 0, 0, 0] (8 bins)?",
        // A tone's frequency beside a filter's coefficients changes what the filter does to it.
        "A 2 kHz tone passes the FIR b = [1, -1]. What gain does the tone see?",
        "The readings (gain 20) are 1, -1, 3, -3. What is their mean once the gain is taken out?",
        // Two supplies of different voltages are setups the question may pick among.
        "Board rev 3 (3.3 V rail) vs rev 4 (5 V rail): sine of 2 V peak on rev 4. RMS?",
        // A processor's clock stays unread while the frequency the capability takes is named by no word.
        "Our MCU (rev B, 72 MHz core clock) samples at 48 kHz. What is the Nyquist frequency?",
        // A count that differs from the list it names, or from the count placed, is no restatement.
        "Convolve the 4-point sequence [1, 0, 2] with [1, 1].",
        "Signal length is 5: x = [1, 2, 3]. What is its energy?",
        "Impulse response of b = [1], a = [1, -0.5] for n = 0..3 (five samples)?",
        "Amplitudes [1.0, 0.1, 0.05] V for the fundamental and harmonics 2 to 5. THD in percent?",
        // A requirement the question does not set the actual figure against may be what it asks about.
        "The requirement is 20 dB at 2 kHz: a 4th-order Butterworth low-pass with cutoff 1 kHz. Attenuation at 2 kHz?",
        // A number after a noun that is no place the values come from may set the computation, and a count of
        // hops or a gain may change the answer.
        "Spectrum analyser at zoom 4: 256 points sampled at 8 kHz. Frequency resolution?",
        "QPSK on repeater 4 at an Eb/N0 of 9 dB, hop 3: what BER?",
        "Output reading on amplifier 2, gain 10: 30 dBm in. Output in watts?",
        // A temperature in the asking sentence, or beside words of heat or noise temperature, may be asked about.
        "What is the SNR in dB of a 2 µW signal over 50 nW of noise at 40 °C?",
        "A resistor at 27 °C. The signal is 1 µW and the thermal noise is 4 nW. SNR in dB?",
        // Another leading coefficient scales every one the design gives.
        "Bilinear transform of an RC low-pass with 200 Hz cutoff at fs = 2 kHz: a1 with a0 = 2?",
        // A bracket denying one value leaves the input unfilled when no other value is said; one that says
        // more than a value's own words is a negation not read.
        "Alias of a tone (not 5 kHz) sampled at 10 kHz?",
        "Doppler shift at 10 GHz for a target closing at 30 m/s (not the 20 m/s of the other car)?",
        // A Nyquist frequency is half the sampling rate, never the rate itself.
        "Nyquist is 4 kHz. Bin spacing of a 256-point FFT?",
        "Our Nyquist frequency is 22.05 kHz; which frequency does bin 100 of a 1024-point FFT stand for?",
        // Another bin than X[k] names, or a bin said in what may be the asking sentence.
        "For x = [1, 0, -1, 0], I want bin 3. What is the magnitude of X[1]?",
        "The samples are [1, 1, 0, 0] and I want bin 1. Phase of X[1]?",
        "The radar's instrumented range is 200 km. With 200 kW, a 36 dBi antenna, 1.3 GHz and a 3 m^2 target, what "
        "is the received echo power?",
        "The load has a DC resistance of 100 ohm. Reflection coefficient on a 50 ohm line?",
        // Two values of an input each named by its words, or one placed by its unit alone; a value its clause adds
        // to or takes off, a power beside the noise, and an offset all change the answer.
        "A 60 cm dish and a 45 cm dish, 10.7 GHz, efficiency 0.62. Gain?",
        "The drone's radial velocity is 12 m/s and the wind radial velocity is 15 m/s; 24 GHz radar. Doppler shift?",
        "1.2 m, a 3 m mast, 12 GHz, 55% efficiency. Dish gain?",
        "Signal power 2 mW and noise power 10 uW; the interference adds another 5 uW. SNR?",
        "Dish 1.2 m, 12 GHz, efficiency 0.6, and a 10 cm blockage from the feed. Gain?",
        "A sine of 3 V peak rides on a 1.5 V offset. What's the RMS?",
        "What Doppler shift does a radar at 24 GHz see from a truck approaching at 27 m/s? Use 30 m/s instead.",
        "The signal arrives at 3 uW, the noise floor is 1 nW, and the LO leaks 10 uW into the IF. SNR in dB?",
        // Samples from a later index, harmonics fewer than their numbers name, and a heading's number where
        // the capability takes a count.
        "Impulse response h[2] through h[5] of b = [1], a = [1, -0.8]?",
        "We see 3 V at the fundamental and 0.1, 0.05 V for harmonics 2 to 4. THD?",
        "Window 3: a 64-point Hann window. Main-lobe width in bins?",
        // A number after a quantity's noun may be that quantity, whatever labels stand beside it.
        "Loss 3: 2 W in. How many dBm?",
        "Unit #2, loss 3: 2 W in. How many dBm?",
        "Unit #2, offset 3: 2 W in. How many dBm?",
        "Gain 20: the input is 1 mW. Output in dBm?",
        "Impulse response of b = [1], a = [1, -0.5] for x[0] through x[3]?",
        "Cascade NF: stage number 2 has NF 6 dB gain 10 dB, stage number 1 NF 2 dB gain 20 dB?",
        "y[0] through y[5] for the FIR b = [1, 1] on x = [1, 2, 3, 4]?",
        "IIR filter b = [1], a = [1, -0.5], input x = [1, 1, 1]: find y[n] for n = 0..4.",
        // A step no label heads, a note's number that counts samples, a bracket that says another length, an
        // antenna's band beside a capability that takes a length.
        "After step 3 the filter b = [0.5, 0.5] sees x = [1, 2, 3]. What is the FIR output?",
        "Design note 12 samples x = [1, 2, 3, 4] at 4 Hz. What is the periodogram peak?",
        "An eighth-wave (0.15 λ) stub of 50 ohm line is terminated in 25 ohm. What is the input impedance?",
        "A 40 m dipole at 7 MHz and 2 km away. What is the free-space path loss?",
        // Money the question is about, and a sample of a set whose count may be the window's length.
        "The price rose from EUR 400 to EUR 520. What is that ratio in dB?",
        "Sample 7 of 20 of a Hann window: what is its value?",
    };
    for (const char *q : doubted) {
        expect_no_answer(q);
    }
}

// A value whose own role words say it measures a thing the capability does not take (a sample rate beside an
// analog filter, a mast's height beside a dish, a record's length, a part's compression point, a carrier beside
// FM deviation and tone, an IF bandwidth, a test tone beside envelope levels) is set aside once every input it
// could fill holds a value. Where it could be an input's own value, or qualifies what is asked, it stays unread.
TEST(PackAsk, ValuesOfAnotherRoleAreSetAside) {
    struct Case {
        SolvedCase solved;
        double value; // the answer's; 0 for a list
    };
    const Case answered[] = {
        {{"The filter runs on a DSP sampled at 16 kHz; b = [1, 1], a = [1, -0.5]. First 3 samples of its impulse "
          "response?",
          "impulse_response", R"({"b":[1,1],"a":[1,-0.5],"n":3})", "h"}, 0.0},
        {{"Chebyshev type-1 analog lowpass for a 96 kHz ADC: 0.5 dB ripple to 8 kHz, 50 dB down at 16 kHz. Order?",
          "chebyshev1_order_analog", R"({"fp":"8 kHz","fstop":"16 kHz","Rp":0.5,"As":50})", "order"}, 6.0},
        {{"Sampled at 2 kHz, readings 4, 8, 6, 2 go through a 2-point moving average. Output?", "moving_average",
          R"({"x":[4,8,6,2],"M":2})", "y"}, 0.0},
        {{"Sampled at 500 Hz for 10 ms, x = [2, 4, 6, 8]. 2-point moving average?", "moving_average",
          R"({"x":[2,4,6,8],"M":2})", "y"}, 0.0},
        {{"Filter clocked at 48 kHz; a = [1, -0.25], b = [1]. First 3 impulse response values.", "impulse_response",
          R"({"b":[1],"a":[1,-0.25],"n":3})", "h"}, 0.0},
        {{"A 1.2 m dish sits 30 m up a mast and works at 12 GHz with 60% efficiency. Gain in dBi?",
          "dish_antenna_gain", R"({"D":"1.2 m","f":"12 GHz","eta":0.6})", "G_dbi"}, 41.35534574106556},
        {{"A 3 V exponential pulse with time constant 1 ms, logged for 20 ms: |X(f)| at 200 Hz?",
          "exponential_pulse_spectrum", R"({"A":3,"tau":"1 ms","f":"200 Hz"})", "magnitude"}, 0.0018680309768984997},
        {{"A clock is high for 40 ns in each 100 ns period. What frequency is it?", "frequency_from_period",
          R"({"T":"100 ns"})", "f"}, 1e7},
        {{"An LNA with P1dB of +10 dBm sees three signals: -20 dBm, -23 dBm and -26 dBm. Combined power in dBm?",
          "dbm_power_sum", R"({"levels":[-20,-23,-26]})", "total_dBm"}, -17.563727339543792},
        {{"Above a -110 dBm noise floor, what do tones at -40 dBm and -43 dBm add up to?", "dbm_power_sum",
          R"({"levels":[-40,-43]})", "total_dBm"}, -38.23565137563514},
        {{"A 145 MHz carrier carries a 3 kHz tone with 5 kHz peak deviation. Carson bandwidth?", "fm_spectrum",
          R"({"df":"5 kHz","fm":"3 kHz"})", "carson_bandwidth"}, 16000.0},
        {{"A radar transmitting at 24 GHz with a 2 kHz IF bandwidth sees a car approaching at 20 m/s. Doppler shift?",
          "radar_doppler", R"({"v":"20 m/s","f":"24 GHz"})", "fd"}, 3202.2155275310847},
        {{"With a 400 Hz test tone, the AM envelope peaks at 12 V and dips to 4 V. Modulation index?",
          "am_modulation_index", R"({"Vmax":"12 V","Vmin":"4 V"})", "m"}, 0.5},
        {{"The amplifier's voltage gain is 26 dB at 10 kHz. As an amplitude ratio?", "db_to_amplitude_ratio",
          R"({"dB":26})", "ratio"}, 19.952623149688797},
        {{"A quarter-wave section matches a 200 ohm load to a 50 ohm line at 433 MHz; the board's 16 MHz crystal "
          "sits nearby. Section impedance?",
          "quarter_wave_transformer", R"({"RL":"200 ohm","Z0":"50 ohm","f":"433 MHz"})", "Zt"}, 100.0},
        {{"A police radar at 35 GHz with a 2 kHz PRF sees a car approaching at 30 m/s. Doppler shift?", "radar_doppler",
          R"({"v":"30 m/s","f":"35 GHz"})", "fd"}, 7004.846700130798},
        {{"With 4 kHz sampling and a 512-point FFT I look at a 300 Hz tone. What is the bin spacing?",
          "frequency_resolution", R"({"fs":"4 kHz","N":512})", "df"}, 7.8125},
        {{"Scope at 2 ms/div: one cycle spans 8 ms. What frequency?", "frequency_from_period", R"({"T":"8 ms"})", "f"},
         125.0},
        // A source's impedance is no load's and no reactance.
        {{"Line 50 ohm, load 75 ohm, generator 75 ohm: reflection coefficient at the load?", "reflection_coefficient",
          R"({"RL":"75 ohm","Z0":"50 ohm"})", "gamma_mag"}, 0.2},
        {{"The source is 50 Ω, the line is 75 Ω and the load is 100 Ω. Reflection coefficient at the load?",
          "reflection_coefficient", R"({"RL":"100 Ω","Z0":"75 Ω"})", "gamma_mag"}, 0.14285714285714285},
        {{"The source is 50 ohm, the cable 75 ohm and the load 100 ohm: reflection coefficient at the load?",
          "reflection_coefficient", R"({"RL":"100 ohm","Z0":"75 ohm"})", "gamma_mag"}, 0.14285714285714285},
        {{"A 50 ohm source drives a 0.15-wavelength 75 ohm line that ends in a 100 ohm load. Input resistance?",
          "input_impedance", R"({"RL":"100 ohm","Z0":"75 ohm","length":0.15})", "Rin"}, 66.26632245764048},
        // A symbol rate, a tolerance, a batch, the formula a result is defined by, the duty a square wave has.
        {{"Our 2021 telemetry modem (4800 baud) runs DPSK at an Eb/N0 of 9 dB. Bit error rate?", "noncoherent_ber",
          R"({"ebn0_db":9})", "ber_dpsk"}, 0.00017751960085332795},
        {{"The 10 MHz oscillator (+/-20 ppm) - what is its period?", "period_from_frequency", R"({"f":"10 MHz"})", "T"},
         1e-7},
        {{"A batch of 20 boards uses the FIR b = [0.25, 0.25, 0.25, 0.25]. DC gain?", "dc_gain",
          R"({"b":[0.25,0.25,0.25,0.25]})", "gain"}, 1.0},
        {{"What is the ideal dynamic range, 20 log10(2^N), of a 16-bit converter?", "quantization_snr",
          R"({"bits":16})", "dynamic_range_db"}, 96.32959861247399},
        {{"Find the 3rd harmonic amplitude of a 50% duty square wave with 4 V peak.", "fourier_series_harmonic",
          R"({"waveform":"square","A":4,"n":3})", "amplitude"}, 1.6976527263135504},
        // A count of things in a bracket that prices or dates a part.
        {{"Our 2023 mixer board ($18, 4 channels) has a voltage gain of 20 dB. As an amplitude ratio?",
          "db_to_amplitude_ratio", R"({"dB":20})", "ratio"}, 10.0},
        {{"Field kit (2024, $900, 3 sensors): a 12-bit ADC. Ideal SQNR?", "quantization_snr", R"({"bits":12})",
          "sqnr_db"}, 74.00811154991226},
        // The -3 dB that defines a cutoff, and the zeros every filter here starts from, restate the capability.
        {{"Design a 4th-order Butterworth lowpass with a -3 dB cutoff of 2 kHz at fs = 16 kHz.", "butterworth_design",
          R"({"N":4,"fc":"2 kHz","fs":"16 kHz","btype":"lowpass"})", "b"}, 0.0},
        {{"Moving average of length 3 over [1, 2, 3, 4, 5], assuming zeros before the first sample.",
          "moving_average", R"({"x":[1,2,3,4,5],"M":3})", "y"}, 0.0},
        // A nominal level set against the samples is what they were meant to be.
        {{"The nominal level is 2 V but the samples read [1.9, 2.1, 2.0, 1.8]: what's the RMS?", "signal_statistics",
          R"({"x":[1.9,2.1,2.0,1.8]})", "rms"}, 1.953202498462461},
        {{"The nominal peak is 1 V, but the captured samples are [0.9, -1.1, 1.0, -0.95]. RMS?", "signal_statistics",
          R"({"x":[0.9,-1.1,1.0,-0.95]})", "rms"}, 0.990265116016918},
        // Levels a ratio is brought as worked out from ("so", "i.e."), agreeing with it.
        {{"An amplifier takes 20 mV in and delivers 2 V out, so its voltage gain is 100. What is that in dB?",
          "amplitude_ratio_to_db", R"({"ratio":100})", "dB"}, 40.0},
        {{"The stage takes 2 mA in and gives 50 mA out, so the current ratio is 25. In dB?", "amplitude_ratio_to_db",
          R"({"ratio":25})", "dB"}, 27.958800173440753},
        {{"The output is 5 W for 50 mW in, i.e. a power ratio of 100. Express it in dB.", "power_ratio_to_db",
          R"({"ratio":100})", "dB"}, 20.0},
        // Where the lists were taken: a test tone and load, a chain's band, a capture's rate.
        {{"A guitar amp driving 4 ohm at 440 Hz: fundamental 5 V rms, 2nd harmonic 50 mV, 3rd harmonic 20 mV. THD?",
          "thd", R"({"V":[5,0.05,0.02]})", "thd"}, 0.01077032961426901},
        {{"Receiver chain at 2.4 GHz: LNA NF 1 dB gain 20 dB, mixer NF 8 dB gain 10 dB, IF amp NF 4 dB gain 30 dB. "
          "Cascade NF?",
          "noise_figure_cascade", R"({"nf_db":[1,8,4],"gain_db":[20,10,30]})", "nf_db"}, 1.184409988788627},
        {{"Audio test at 1 kHz into 600 ohm: harmonic amplitudes 1, 0.01, 0.005 V. What is the THD?", "thd",
          R"({"V":[1,0.01,0.005]})", "thd"}, 0.011180339887498949},
        // What a design needs, set by "but" against the level measured, is no value of the computation.
        {{"The link needs 9.6 dB Eb/N0 for a BER of 1e-5, but we only get 7 dB. What BER does BPSK give at the "
          "measured 7 dB?",
          "bpsk_ber", R"({"ebn0_db":7})", "ber"}, 0.0007726748153784444},
    };
    for (const Case &c : answered)
        expect_solved_value(c.solved, c.value);
    // Kept unread: a carrier is no modulating tone; a height said after what is asked.
    const char *doubted[] = {
        "A 100 MHz carrier with 75 kHz deviation: Carson bandwidth?",
        "What is the gain of a 2 m dish at 10 GHz, 55% efficient, when mounted 20 m up?",
        // a bandwidth or a pulse rate is never the transmitted frequency; a duty other than half changes the wave
        "A radar's 5 kHz IF bandwidth: Doppler shift for a target approaching at 15 m/s?",
        "The radar runs a 1 kHz PRF; a jet approaches at 250 m/s. Doppler shift?",
        "Find the 3rd harmonic amplitude of a 30% duty square wave with 4 V peak.",
        // stages counted outside the bracket may be the question's own
        "The amplifier (2020, $55, 3 stages) has 3 stages of 10 dB each. Total gain as a power ratio?",
        // Gains in dB, one per stage, are no filter's coefficients nor a signal's harmonics.
        "The amplifier has three stages of 10 dB each. Total gain as a power ratio?",
        "4 cascaded stages, each with 6 dB of gain: overall voltage gain?",
        // Another level than the one that defines the cutoff; a start other than zeros; a nominal asked about.
        "Third-order Butterworth with a -1 dB frequency of 3 kHz: attenuation at 6 kHz?",
        "Moving average of length 3 over [1, 2, 3], with the previous sample being 5.",
        "IIR b = [1], a = [1, -0.5], input [1, 1, 1], with y[-1] = 4.",
        "The nominal level is 1 V but the samples are [0.9, 1.1]: deviation from nominal?",
        // A ratio its levels disagree with, or levels of the other kind of ratio.
        "An amp takes 15 mV in and puts 1.2 V out, so its voltage ratio is 100. What's that in dB?",
        "An amp takes 10 mV in and gives 0.5 V out, so the power ratio is 50. In dB?",
        "Signal power 1 mW, noise 2 uW, so SNR is 30 dB. What is the SNR in dB?",
        // A value of the lists' own kind that they leave out.
        "Fundamental 2.83 V, harmonics 14 mV and 5 mV, with 1 V of noise. THD?",
        // A requirement asked about, or a third level beside the measured one.
        "The link needs 9.6 dB for a BER of 1e-5, but we measured 6.5 dB. What BER would the required level give?",
        "The modem needs 9.6 dB for a BER of 1e-5, but we measured 6.5 dB with a 2 dB fade. BPSK BER?",
    };
    for (const char *q : doubted) {
        expect_no_answer(q);
    }
}

// A wave's values as engineers write them: a symmetric swing is the peak amplitude, a bracket saying the
// peak again adds nothing, a wave's own frequency (and its harmonic's) is read and set aside where the
// capability takes none, and a nominal level beside the measured one is no second amplitude.
TEST(PackAsk, AWavesSwingAndFrequencyAreRead) {
    struct Case {
        SolvedCase solved;
        double value;
    };
    const Case answered[] = {
        {{"A triangle wave swings from -4 V to +4 V. What is the amplitude of its 3rd harmonic?",
          "fourier_series_harmonic", R"({"waveform":"triangle","A":4,"n":3})", "amplitude"}, 0.36025309739497874},
        {{"The 400 Hz sawtooth out of the bench generator goes between +3 V and -3 V. Find its 2nd harmonic amplitude.",
          "fourier_series_harmonic", R"({"waveform":"sawtooth","A":3,"n":2})", "amplitude"}, 0.954929658551372},
        {{"A 2 kHz square wave of +/-1.5 V: how big is the 3rd harmonic, the one at 6 kHz?", "fourier_series_harmonic",
          R"({"waveform":"square","A":1.5,"n":3})", "amplitude"}, 0.6366197723675814},
        {{"A 60 Hz sine swings between -170 V and +170 V. RMS value?", "sine_rms", R"({"Vp":"170 V"})", "Vrms"},
         120.20815280171307},
        {{"square wave ±8 V (8 V peak): amplitude of its 7th harmonic?", "fourier_series_harmonic",
          R"({"waveform":"square","A":8,"n":7})", "amplitude"}, 1.4551309082687574},
        {{"The signal generator was set to 3 V but the scope shows the triangle wave peaking at 2.9 V. Using the "
          "measured peak, what is the 5th harmonic amplitude?",
          "fourier_series_harmonic", R"({"waveform":"triangle","A":2.9,"n":5})", "amplitude"}, 0.09402605842008946},
        {{"A 50 Hz sinusoid has a peak of 12 V. What is its rms value?", "sine_rms", R"({"Vp":"12 V"})", "Vrms"},
         8.48528137423857},
        {{"A 10 V-peak sine is full-wave rectified. Average value?", "sine_rms", R"({"Vp":"10 V"})", "Vavg"},
         6.366197723675814},
        {{"A rectangular pulse of amplitude 5 and width 2 ms is centered at t = 0. What is its Fourier transform at "
          "100 Hz?",
          "rect_pulse_spectrum", R"({"A":5,"tau":"2 ms","f":"100 Hz"})", "X"}, 0.009354892837886389},
        {{"A square wave, 10 V peak-to-peak, centered on 0 V: what is the amplitude of its 3rd harmonic?",
          "fourier_series_harmonic", R"({"waveform":"square","A":5,"n":3})", "amplitude"}, 2.122065907891938},
        {{"A square wave of 4 V peak with a period of 1 ms: amplitude of the 3rd harmonic?", "fourier_series_harmonic",
          R"({"waveform":"square","A":4,"n":3})", "amplitude"}, 1.6976527263135504},
        {{"The function generator puts out a 1 kHz, ±10 V sawtooth. What is the rms value of its 3rd harmonic?",
          "fourier_series_harmonic", R"({"waveform":"sawtooth","A":10,"n":3})", "rms"}, 1.5005271935951767},
        {{"A square wave with A = 2 V and f = 1 kHz: what is the 3rd harmonic amplitude?", "fourier_series_harmonic",
          R"({"waveform":"square","A":2,"n":3})", "amplitude"}, 0.8488263631567752},
        {{"Square wave: amplitude 2 V, frequency 1 kHz. Amplitude of the 5th harmonic?", "fourier_series_harmonic",
          R"({"waveform":"square","A":2,"n":5})", "amplitude"}, 0.5092958178940651},
        {{"A 3 V rectangular pulse lasting 2 ms, centred on t = 0: Fourier transform at 250 Hz?", "rect_pulse_spectrum",
          R"({"A":3,"tau":"2 ms","f":"250 Hz"})", "X"}, 0.003819718634205488},
        {{"A square wave (duty cycle 0.5) of 2 V peak: amplitude of its 5th harmonic?", "fourier_series_harmonic",
          R"({"waveform":"square","A":2,"n":5})", "amplitude"}, 0.5092958178940651},
        {{"A square wave with duty cycle 0.5 and 2 V peak: amplitude of its 5th harmonic?", "fourier_series_harmonic",
          R"({"waveform":"square","A":2,"n":5})", "amplitude"}, 0.5092958178940651},
        {{"A sine wave swinging from +170 V down to -170 V at 60 Hz: what is its rms voltage?", "sine_rms",
          R"({"Vp":"170 V"})", "Vrms"}, 120.20815280171307},
        {{"A square wave switching between -1.2 V and 1.2 V. Find the 3rd harmonic amplitude.",
          "fourier_series_harmonic", R"({"waveform":"square","A":1.2,"n":3})", "amplitude"}, 0.5092958178940651},
        {{"A sine wave has a maximum of +6 V and a minimum of -6 V. RMS?", "sine_rms", R"({"Vp":"+6 V"})", "Vrms"},
         4.242640687119285},
        {{"A sawtooth from -2 V to +2 V. Amplitude of its 4th harmonic?", "fourier_series_harmonic",
          R"({"waveform":"sawtooth","A":2,"n":4})", "amplitude"}, 0.3183098861837907},
        // an envelope's two ends are the inputs they name
        {{"The AM envelope peaks at 9 V and dips to 3 V. Modulation index?", "am_modulation_index",
          R"({"Vmax":"9 V","Vmin":"3 V"})", "m"}, 0.5},
        {{"An AM signal's envelope varies between 2 V and 8 V. Modulation index?", "am_modulation_index",
          R"({"Vmax":"8 V","Vmin":"2 V"})", "m"}, 0.6},
    };
    for (const Case &c : answered)
        expect_solved_value(c.solved, c.value);
    const char *doubted[] = {
        // a swing that is not symmetric holds a DC part
        "A square wave toggles between 0 V and 5 V. Amplitude of its 3rd harmonic?",
        "A sine swings between -2 V and +6 V. What is its RMS value?",
        // neither end of a range with an offset is the peak, nor are the two ends samples
        "The signal swings between 1 V and 3 V peak. RMS?",
        "A sine swings between 2 V and 8 V. RMS?",
        "A sinusoid oscillates between 2 V and 10 V. Find the rms voltage.",
        "The sine wave runs from 3 V up to 9 V. rms value?",
        "A sine of 2 V to 6 V across a 50 ohm load: power?",
        "A 1 kHz sine swings between 0 V and 3.3 V. RMS?",
        "Between 1 V and 3 V the signal swings sinusoidally. RMS?",
        "A sine wave has min 1 V, max 7 V. RMS?",
        "A sine peaks at 6 V and dips to 2 V. What is its rms value?",
        "A sine with peaks of 5 V and troughs of 1 V. RMS?",
        "A sine with a maximum of 7 V and a minimum of 3 V. What is its rms value?",
        "A square wave has a maximum of 5 V and a minimum of 1 V. Amplitude of its 3rd harmonic?",
        "A triangle wave with a minimum of -1 V and a maximum of 3 V. What is the 3rd harmonic amplitude?",
        "A sawtooth ramps from 1 V to 9 V. What is its 2nd harmonic amplitude?",
        // a harmonic's frequency that is not the fundamental's times its number
        "A 3 kHz square wave of +/-1 V: amplitude of the 3rd harmonic, the one at 12 kHz?",
        // sampling may make the frequency matter; a centre other than zero is a DC part
        "A 1 kHz square wave of ±2 V is sampled at 8 kHz. Amplitude of its 3rd harmonic?",
        "A square wave with a period of 2 ms, sampled every 0.1 ms, swings +/-1 V. Amplitude of the 3rd harmonic?",
        "A triangle wave, 6 V peak, centred at 1 V. Amplitude of its 3rd harmonic?",
        "A square wave with a duty cycle of 0.3 and 4 V peak: amplitude of the 3rd harmonic?",
        "A 1 kHz square wave of +/-1 V goes through a low-pass filter. Amplitude of the 3rd harmonic?",
        "A 5 kHz square wave of ±2 V: amplitude of the 3rd harmonic at 10 kHz?",
        // a pulse that starts at t = 0 is not the centred one
        "A rectangular pulse of height 2 and width 1 ms starts at t = 0. Fourier transform at 300 Hz?",
        "A rectangular pulse of height 2 and width 1 ms is centred at t = 1 ms. Fourier transform at 300 Hz?",
    };
    for (const char *q : doubted) {
        expect_no_answer(q);
    }
    // A range with an offset asks back with neither end in the form, and says why.
    const AskedBackCase ranges[] = {
        {"The signal swings between 1 V and 3 V peak. RMS?", "{}", "has an offset"},
        {"A sine swings between 2 V and 8 V. RMS?", "{}", "is a range"},
        {"A sine peaks at 6 V and dips to 2 V. What is its rms value?", "{}", "low end of a range"},
        {"A square wave goes between 1 V and 4 V. Amplitude of its 3rd harmonic?", R"({"waveform":"square","n":3})",
         "has an offset"},
    };
    for (const AskedBackCase &c : ranges)
        expect_asked_back(c);
}

// Systems and signals written as expressions: a difference equation or a transfer function gives b and a
// (or the a1, a2 of an all-pole denominator), an exponential pulse its amplitude and time constant, a sum
// of sinusoids its highest frequency. An expression read only in part places none of its numbers.
TEST(PackAsk, ExpressionsAreReadWholeOrNotAtAll) {
    struct Case {
        const char *question;
        const char *capability;
        const char *inputs;
        const char *asked;
        std::vector<double> value; // the asked output (SciPy), one number or a sequence
    };
    const Case read[] = {
        {"y[n] - 0.25 y[n-2] = 2 x[n] + x[n-1]. First 5 samples of the impulse response?", "impulse_response",
         R"({"b":[2,1],"a":[1,0,-0.25],"n":5})", "h", {2, 1, 0.5, 0.25, 0.125}},
        {"DC gain of the recursion y(n) = 0.3x(n) + 0.7y(n - 1)", "dc_gain", R"({"b":[0.3],"a":[1,-0.7]})", "gain",
         {0.9999999999999998}},
        {"Group delay in samples at 500 Hz, fs = 4 kHz, for H(z) = 0.5(1 + z⁻¹)", "group_delay",
         R"({"b":[0.5,0.5],"f":"500 Hz","fs":"4 kHz"})", "samples", {0.5}},
        {"Step response, 4 samples, of H(z) = z/(z - 0.6)", "step_response", R"({"b":[1],"a":[1,-0.6],"n":4})", "s",
         {1, 1.6, 1.96, 2.176}},
        {"Step response of (z + 1)/(z - 0.5), 3 samples", "step_response", R"({"b":[1,1],"a":[1,-0.5],"n":3})", "s",
         {1, 2.5, 3.25}},
        {"Poles of H(z) = 1/((1 - 0.5z^-1)(1 - 0.4z^-1))?", "second_order_poles", R"({"a1":-0.9,"a2":0.2})", "radius",
         {0.5}},
        {"Poles of a filter whose denominator is 1 - 1.2z^-1 + 0.72z^-2?", "second_order_poles",
         R"({"a1":-1.2,"a2":0.72})", "radius", {0.848528137423857}},
        // "A(z) =" names a denominator, as the word before it would; an aside in brackets after it is no more of it.
        {"Denominator A(z) = 1 - 1.2z^-1 + 0.72z^-2 (all-pole). Largest pole radius?", "second_order_poles",
         R"({"a1":-1.2,"a2":0.72})", "radius", {0.848528137423857}},
        {"Given: A(z) = 1 - 1.6 z^-1 + 0.89 z^-2 (causal). Is the all-pole system stable?", "second_order_poles",
         R"({"a1":-1.6,"a2":0.89})", "radius", {0.9433981132056604}},
        // A denominator in positive powers of z gives the coefficients of an all-pole one.
        {"An all-pole section's denominator is z^2 - 0.9z + 0.2. Pole radius?", "second_order_poles",
         R"({"a1":-0.9,"a2":0.2})", "radius", {0.5}},
        {"Output of the IIR filter y[n] = 0.5x[n] + 0.5x[n-1] - 0.2y[n-1] for x = [2, 0, 0, 1]", "iir_filter_output",
         R"({"b":[0.5,0.5],"a":[1,0.2],"x":[2,0,0,1]})", "y", {1, 0.8, -0.16, 0.532}},
        // Without feedback the filter is an FIR one: a = [1] would be read into the IIR filter, not written.
        {"Output of the filter y[n] = x[n] - x[n-2] for x = [1, 2, 3, 4]", "fir_filter_output",
         R"({"b":[1,0,-1],"x":[1,2,3,4]})", "y", {1, 2, 2, 2}},
        {"Magnitude of the frequency response of H(z) = (1 - z^-2)/(1 - 0.81z^-2) at 1 kHz with fs = 8 kHz",
         "frequency_response", R"({"b":[1,0,-1],"f":"1 kHz","fs":"8 kHz","a":[1,0,-0.81]})", "magnitude",
         {1.0989342757778187}},
        {"Fourier transform magnitude at 250 Hz of 8 e^(-2000t) u(t)", "exponential_pulse_spectrum",
         R"({"A":8,"tau":"0.0005 s","f":"250 Hz"})", "magnitude", {0.0031457564003815335}},
        {"3·exp(-t/4 µs)·u(t): phase of its Fourier transform at 50 kHz?", "exponential_pulse_spectrum",
         R"({"A":3,"tau":"4 µs","f":"50 kHz"})", "phase", {-0.898637093056342}},
        // The question opens with the expression and asks in its last clause.
        {"x(t) = 6 e^(-100t) u(t), real part of its Fourier transform at 10 Hz", "exponential_pulse_spectrum",
         R"({"A":6,"tau":"0.01 s","f":"10 Hz"})", "re", {0.043017408019493865}},
        {"Minimum sampling frequency for x(t) = 4 + 2cos(600πt) - sin(2π·450t)", "nyquist_rate",
         R"({"fmax":"450 Hz"})", "fs_min", {900}},
        {"Nyquist rate of s(t) = cos(3000t) + cos(1000t)", "nyquist_rate", R"({"fmax":"477.46482927568604 Hz"})",
         "fs_min", {954.9296585513721}},
        {"The numerator is 0.2 + 0.2z^-1, the denominator 1 - 0.6z^-1: impulse response, 4 samples?",
         "impulse_response", R"({"b":[0.2,0.2],"a":[1,-0.6],"n":4})", "h", {0.2, 0.32, 0.192, 0.1152}},
        {"Nyquist rate of x(t) = 2cos(2π1000t) + sin(2π1500t)?", "nyquist_rate", R"({"fmax":"1500 Hz"})", "fs_min",
         {3000}},
        {"x(t) = 3cos(2π·7000t) is sampled at 10 kHz. Where does it alias to?", "alias_frequency",
         R"({"f":"7000 Hz","fs":"10 kHz"})", "f_alias", {3000}},
        // A bracket opening an abbreviation after it is an aside that says its coefficients again.
        {"Denominator 1 - 0.9z^-1 + 0.2z^-2 (i.e. a1 = -0.9, a2 = 0.2): pole radius?", "second_order_poles",
         R"({"a1":-0.9,"a2":0.2})", "radius", {0.5}},
        // A polynomial in positive powers of z whose poles are asked, or called characteristic, or set to
        // zero as a characteristic equation, is the denominator.
        {"z^2 - 0.5z + 0.25 - largest |p|?", "second_order_poles", R"({"a1":-0.5,"a2":0.25})", "radius", {0.5}},
        {"Characteristic equation z^2 + 0.5z + 0.5 = 0: pole radius?", "second_order_poles", R"({"a1":0.5,"a2":0.5})",
         "radius", {0.7071067811865476}},
        {"Pole magnitude for the characteristic polynomial z² - z + 0.5", "second_order_poles", R"({"a1":-1,"a2":0.5})",
         "radius", {0.7071067811865476}},
        // The denominator's form in the capability's own symbols, the values given apart: the form's 1s and
        // powers are no values.
        {"For 1 + a1 z^-1 + a2 z^-2 with a1 = -1.2 and a2 = 0.72, pole radius?", "second_order_poles",
         R"({"a1":-1.2,"a2":0.72})", "radius", {0.848528137423857}},
        {"With A(z) = 1 + a1·z^-1 + a2·z^-2, a1 = 0.2, a2 = -0.8, what is the pole radius?", "second_order_poles",
         R"({"a1":0.2,"a2":-0.8})", "radius", {1.0}},
        // Lists written out with a[0] = 1 say again a system written with another a[0].
        {"H(z) = (1 + z^-1)/2, b = [0.5, 0.5]; group delay at 1 kHz with fs 8 kHz?", "group_delay",
         R"({"b":[0.5,0.5],"f":"1 kHz","fs":"8 kHz"})", "samples", {0.5}},
        // Lists named by a word after the expression say it again; "i.e." after a dash is no more of it.
        {"For H(z) = (2 + z^-1)/(1 + 0.5z^-1) with numerator [2, 1] and denominator [1, 0.5], give 4 samples of the "
         "impulse response",
         "impulse_response", R"({"b":[2,1],"a":[1,0.5],"n":4})", "h", {2, 0, 0, 0}},
        {"H(z) = 0.2/(1 - 0.8 z⁻¹) — i.e. b = [0.2], a = [1, -0.8]. Gain at DC?", "dc_gain",
         R"({"b":[0.2],"a":[1,-0.8]})", "gain", {1.0}},
        // y is the output and x the input, whichever side of "=" each is written on.
        {"x[n] + 0.5 y[n-1] = y[n]: DC gain?", "dc_gain", R"({"b":[1],"a":[1,-0.5]})", "gain", {2.0}},
        // The question opens with the expression; its last clause has no noun phrase, an earlier one asks.
        {"y[n] - 0.6y[n-1] = 0.4x[n] (a = [1, -0.6], b = [0.4]): impulse response, 3 samples", "impulse_response",
         R"({"b":[0.4],"a":[1,-0.6],"n":3})", "h", {0.4, 0.24, 0.144}},
        {"x[n] - x[n-1] = y[n]: step response, 3 samples", "step_response", R"({"b":[1,-1],"a":[1],"n":3})", "s",
         {1, 0, 0}},
        // A sum of samples in brackets, scaled as a whole.
        {"Output of y[n] = (x[n] + x[n-1])/2 for x = [2, 4, 6]", "fir_filter_output", R"({"b":[0.5,0.5],"x":[2,4,6]})",
         "y", {1, 3, 5}},
        {"y[n] = 0.25 (x[n] + 2x[n-1] + x[n-2]), fs = 8 kHz: magnitude at 1 kHz", "frequency_response",
         R"({"b":[0.25,0.5,0.25],"f":"1 kHz","fs":"8 kHz"})", "magnitude", {0.8535533905932738}},
        {"y[n] = (x[n] - x[n-2])/2 + 0.5 y[n-1]: impulse response, 4 samples", "impulse_response",
         R"({"b":[0.5,0,-0.5],"a":[1,-0.5],"n":4})", "h", {0.5, 0.25, -0.375, -0.1875}},
        // One system written in two notations, the same once a[0] is 1, is read once.
        {"H(z) = 1/(1 - 0.5z^-1), i.e. y[n] = x[n] + 0.5 y[n-1]: DC gain?", "dc_gain", R"({"b":[1],"a":[1,-0.5]})",
         "gain", {2.0}},
        {"Group delay at 100 Hz, fs = 1 kHz, of H(z) = (1 + z^-1)/(2 - z^-1), that is y[n] = 0.5 x[n] + 0.5 x[n-1] + "
         "0.5 y[n-1]",
         "group_delay", R"({"b":[1,1],"f":"100 Hz","fs":"1 kHz","a":[2,-1]})", "samples", {0.8503729060226987}},
    };
    for (const Case &c : read) {
        SCOPED_TRACE(c.question);
        quvo::Json r = reply(c.question);
        EXPECT_EQ(text_at(r, "/outcome"), "SOLVED") << text_at(r, "/message");
        EXPECT_EQ(text_at(r, "/capability"), c.capability);
        EXPECT_EQ(quvo::json_write(*r.find("inputs")), c.inputs);
        const quvo::Json *values = r.pointer("/answer/values");
        ASSERT_TRUE(values && values->is_array());
        const quvo::Json *got = nullptr;
        for (const quvo::Json &row : values->as_array())
            if (row.as_array()[0].as_string() == c.asked)
                got = &row.as_array()[1];
        ASSERT_TRUE(got);
        std::vector<double> numbers;
        if (got->is_array())
            for (const quvo::Json &x : got->as_array())
                numbers.push_back(*x.as_double());
        else
            numbers.push_back(*got->as_double());
        ASSERT_EQ(numbers.size(), c.value.size());
        for (std::size_t i = 0; i < numbers.size(); ++i)
            EXPECT_NEAR(numbers[i], c.value[i], 1e-9 * std::max(1.0, std::fabs(c.value[i])));
    }
    // Read in part (a product of two samples, a symbol for a coefficient, a power of a factor, a damped
    // cosine, a product of sinusoids, a sample ahead of n, a constant input, a sum of two fractions):
    // asked back, with no number of the expression placed.
    const char *partly[] = {
        "Impulse response of y[n] = x[n] + 0.5 y[n-1] y[n-2], 4 samples",
        "Poles of H(z) = 1/(1 - a z^-1 + 0.5 z^-2)",
        "DC gain of H(z) = (1 + z^-1)^2/(1 - 0.5z^-1)",
        "Fourier transform magnitude at 100 Hz of 5 e^(-t/2ms) cos(2π·50t) u(t)",
        "x(t) = 2 e^(-t/RC) u(t): Fourier transform magnitude at 1 kHz",
        "Nyquist rate of x(t) = cos(2000πt)·cos(500πt)",
        "Nyquist rate of x(t) = cos(2000πt) + cos(ωt)",
        "Poles of the system y[n] = x[n] + 0.5 y[n+1]",
        "Step response of y[n] = x[n] + 0.5y[n-1] + 1, 5 samples",
        "Impulse response, 6 samples, of H(z) = 1/(1 - 0.5z^-1) + 1/(1 + 0.5z^-1)",
        // the name of a denominator said to be a numerator; a numerator in positive powers, whose delay
        // against its denominator is not written
        "Numerator A(z) = 1 + z^-1, impulse response, 3 samples?",
        "Numerator z + 1, denominator z^2 - 0.25: impulse response, 4 samples?",
        // a polynomial in z named by nothing, or by a numerator, or asked of its zeros as well, or set equal
        // to something else than zero; one in z^-1 whose poles are asked (a system without feedback has them
        // at the origin)
        "Numerator z^2 - 0.5z + 0.25, largest |p|?",
        "Poles and zeros of z^2 - 0.5z + 0.25",
        "H(z) = z^2 - 0.5z + 0.25: poles?",
        "Poles of z^2 - 0.5z + 0.25 = 1?",
        "Poles of 1 - 0.5z^-1 + 0.25z^-2?",
        // a bracketed sum left open, divided by zero, or raised to a power
        "y[n] = (x[n] + x[n-1]/2: DC gain",
        "y[n] = (x[n] + x[n-1])/0: DC gain",
        "y[n] = (x[n] + x[n-1])^2: DC gain",
    };
    for (const char *q : partly) {
        SCOPED_TRACE(q);
        quvo::Json r = reply(q);
        EXPECT_FALSE(r.find("answer"));
        EXPECT_NE(text_at(r, "/outcome"), "SOLVED");
        if (const quvo::Json *inputs = r.find("inputs"); inputs && inputs->is_object()) {
            for (const char *symbol : {"b", "a", "a1", "a2", "A", "tau", "fmax"})
                EXPECT_FALSE(inputs->find(symbol)) << symbol;
        }
    }
    // The capability named cannot take what the expression says (feedback for an FIR filter, a decaying
    // exponential for a rectangular pulse): not answered as the one that can. An expression fills inputs
    // but asks for nothing: the frequency of a sinusoid is no Nyquist rate. A denominator in positive powers
    // gives no list a, as the numerator's delay against it is not written.
    for (const char *q : {"FIR filter output for y[n] = x[n] + 0.5y[n-1], x = [1, 1]",
                          "The denominator is z^2 - 0.5z + 0.06; impulse response for b = [1], 4 samples?",
                          "Rectangular pulse spectrum at 100 Hz of 5e^(-t/2ms)u(t)",
                          "Frequency of x(t) = 5 sin(400πt)?",
                          // the form of a1 and a2 written as a numerator, after a minus, or as a system
                          "(1 + a1 z^-1 + a2 z^-2)/(1 - 0.5z^-1) with a1 = 0.5, a2 = 0.2: pole radius?",
                          "Numerator 1 + a1 z^-1 + a2 z^-2 with a1 = -1.2, a2 = 0.72: pole radius?",
                          "1 - a1 z^-1 + a2 z^-2 with a1 = -1.2, a2 = 0.72: pole radius?",
                          "H(z) = 1 + a1 z^-1 + a2 z^-2 with a1 = -1.2, a2 = 0.72: pole radius?",
                          // coefficients written out that disagree with the expression
                          "Denominator 1 - 1.2 z^-1 + 0.72 z^-2, i.e. a1 = 1.2, a2 = 0.72. Pole radius?",
                          "y[n] = 0.5 x[n] + 0.5 y[n-1] with b = [0.5], a = [1, 0.5]. DC gain?",
                          "For H(z) = (2 + z^-1)/(1 + 0.5z^-1) with numerator [2, 3], give 4 samples of the impulse response",
                          "For H(z) = (2 + z^-1)/(1 + 0.5z^-1) with denominator [2, 1], give 4 samples of the impulse response",
                          // two notations of two systems
                          "H(z) = 1/(1 - 0.5z^-1), i.e. y[n] = x[n] + 0.6 y[n-1]: DC gain?",
                          "y[n] = x[n] + 0.5 y[n-1] and H(z) = 1/(1 + 0.5z^-1): DC gain?"}) {
        SCOPED_TRACE(q);
        quvo::Json r = reply(q);
        EXPECT_FALSE(r.find("answer"));
        EXPECT_NE(text_at(r, "/outcome"), "SOLVED");
    }
}

// Every capability's example question, shown in the question box, is answered by that capability.
TEST(PackAsk, BoxExamplesAreAnsweredByTheirCapability) {
    auto display = quvo::json_parse(pack_entry().display);
    ASSERT_TRUE(display.has_value());
    std::size_t examples = 0, answered = 0;
    for (const quvo::JsonMember &cap : display->find("caps")->as_object()) {
        const quvo::Json *q = cap.value.find("question");
        if (!q || !q->is_string() || q->as_string().empty())
            continue;
        ++examples;
        SCOPED_TRACE(q->as_string());
        quvo::Json r = reply(q->as_string());
        bool own = text_at(r, "/capability") == cap.key && text_at(r, "/outcome") == "SOLVED";
        answered += own;
        EXPECT_TRUE(own) << text_at(r, "/outcome") << " " << text_at(r, "/capability") << ": "
                         << text_at(r, "/message");
    }
    EXPECT_EQ(examples, pack_model().procedures.size());
    EXPECT_EQ(answered, examples);
}

// Adversarial wording: two values of one unit named in unusual order, siblings whose values fit both, an
// output other than the primary asked in engineers' words, and questions from other fields whose numbers
// and some words fit an input. An answer shown leads with the asked output and its value is right (SciPy);
// anything else is asked back or refused, never answered.
TEST(PackAsk, AnswersShownAreTheQuestionsOwn) {
    struct Case {
        const char *question;
        const char *capability; // empty: no answer may be shown
        const char *first;      // the answer's first row, or a piece of the message when none is shown
        double value;           // the first row's value; NaN: not a number
    };
    const double list = std::nan("");
    const Case cases[] = {
        // Which value is which, said in an unusual order.
        {"With the sampler clocked at 5 kHz, where does a 7 kHz tone fold to?", "alias_frequency", "f_alias", 2000.0},
        {"A 44.1 kHz converter digitises a 48 kHz tone. Apparent frequency?", "alias_frequency", "f_alias", 3900.0},
        {"The envelope's minimum is 2 V and its maximum is 6 V. Modulation index?", "am_modulation_index", "m", 0.5},
        {"Noise power 2 uW, signal power 1 mW: SNR in dB?", "snr_from_powers", "snr_db", 26.989700043360187},
        {"What is the SNR if the noise is 1 nW and the wanted signal 1 uW?", "snr_from_powers", "snr_db", 30.0},
        {"Analog Butterworth: stopband 40 dB from 4 kHz, passband 1 dB up to 1 kHz. Order?", "butterworth_order_analog", "order", 4.0},
        {"Digital Butterworth order, sampled at 48 kHz, passband 4 kHz with 1 dB, stopband 8 kHz with 40 dB?", "butterworth_order_digital", "order", 7.0},
        {"A 3 dBi receive antenna hears a 12 dBi transmit antenna 10 km away at 2 GHz with 10 W. Received power?", "friis_received_power", "Pr_dbm", -63.468383135162995},
        {"Receiver at 30 km with 6 dBi; transmitter 20 W with 10 dBi; 900 MHz. Received power?", "friis_received_power", "Pr_dbm", -62.06475854842331},
        // The method named is the reading's own, or describes the filter a reading of the same field takes.
        {"Haar DWT of [4, 2, 6, 8]: detail coefficients?", "haar_dwt", "details", list},
        {"A sawtooth at 50 Hz: its period?", "period_from_frequency", "T", 0.02},
        {"Hilbert envelope of [1, 0, -1, 0]?", "analytic_envelope", "envelope", list},
        {"The Butterworth filter b = [0.2, 0.2], a = [1, -0.6]: DC gain?", "dc_gain", "gain", 1.0},
        {"Doppler shift of a 10 GHz radar echo from a target at 30 m/s?", "radar_doppler", "fd", 2001.3847714659423},
        {"Feed x = [4, 2, 0] into an FIR with coefficients [0.5, 0.5]. Output?", "fir_filter_output", "y", list},
        {"At 1 kHz sampling with a 64-point FFT, what frequency is bin 5?", "bin_frequency", "f_k", 78.125},
        {"A 75 ohm line feeding a 50 ohm load: magnitude of the reflection coefficient?", "reflection_coefficient", "gamma_mag", 0.2},
        {"Mismatch between a 300 ohm antenna and 75 ohm coax: VSWR?", "reflection_coefficient", "vswr", 4.0},
        // The antenna a line feeds is its load, the impedance the section matches it to.
        {"Antenna feedpoint is 200 ohms and I'm feeding it from 50 ohm coax. What impedance should the quarter-wave "
         "matching stub be?", "quarter_wave_transformer", "Zt", 100.0},
        {"Patch antenna edge impedance is 240 ohm and the feed is a 50 ohm microstrip. What impedance should the quarter-wave line have?", "quarter_wave_transformer", "Zt", 109.54451150103323},
        {"A quarter-wave transformer joins a 75 ohm line to a 300 ohm antenna: Z of the transformer?", "quarter_wave_transformer", "Zt", 150.0},
        {"Antenna 112 ohms, feeding it from 50 ohm cable. Which impedance for the quarter-wave matching section?", "quarter_wave_transformer", "Zt", 74.83314773547883},
        {"Our 75 ohm system must feed a 33 ohm antenna via a quarter-wave transformer. Its characteristic impedance?", "quarter_wave_transformer", "Zt", 49.749371855331},
        {"Coax with a 3 mm dielectric diameter and a 0.9 mm centre wire, er 2.3: impedance?", "coax_impedance", "Z0", 47.59961692490911},
        {"Group delay at 1 kHz of b = [1, 1, 1, 1] sampled at 8 kHz, in seconds?", "group_delay", "seconds", 1.875e-4},
        {"Design a 2nd-order Butterworth low-pass: 48 kHz sampling, 6 kHz cutoff. Coefficients?", "butterworth_design", "b", list},
        // A result other than the primary, in engineers' words; "phase" is the angle an output names.
        {"Phase of the reflection coefficient for a 30 ohm load on a 50 ohm line?", "reflection_coefficient", "gamma_angle_deg", 180.0},
        {"What is the phase of gamma for ZL = 30 ohm on Z0 = 50 ohm?", "reflection_coefficient", "gamma_angle_deg", 180.0},
        {"Angle of the reflection coefficient for a 100 ohm load on a 50 ohm line?", "reflection_coefficient", "gamma_angle_deg", 0.0},
        {"Argument of X[1] for x = [1, 2, 3, 4]?", "dft_bin", "phase", 2.356194490192345},
        // The verb of "what ... does" belongs to that question; a plural, "how many" and offered answers
        // name the output that writes them.
        {"What VSWR does a 150 ohm load give on a 50 ohm line?", "reflection_coefficient", "vswr", 3.0},
        {"Which frequencies does the periodogram of x = [1, 0, -1, 0] at 8 Hz cover?", "periodogram", "freqs", list},
        {"If [1, 2, 3] is convolved with [1, 1], how many samples does the output have?", "linear_convolution", "length", 4.0},
        {"Is a Butterworth analog filter with passband edge 6 kHz and stopband edge 3 kHz, Rp 1 dB, As 30 dB a "
         "low-pass or a high-pass design?", "butterworth_order_analog", "type", list},
        {"Real part of gamma for a 25 ohm load on 50 ohm?", "reflection_coefficient", "gamma_re", -1.0 / 3.0},
        {"Input reactance of a 50 ohm line, 0.1 wavelength long, with a 100 ohm load?", "input_impedance", "Xin", -35.02584413730847},
        {"AM carrier of 500 W at m = 0.6: power in the upper sideband?", "am_power", "Pusb", 45.0},
        {"Effective aperture of a 2 m dish at 10 GHz with 60% efficiency?", "dish_antenna_gain", "Ae", 1.8849555921538759},
        {"Longest sampling interval for a signal band-limited to 5 kHz?", "nyquist_rate", "Ts_max", 1e-4},
        {"Spectral efficiency of a 1 MHz channel at 20 dB SNR?", "shannon_capacity", "efficiency", 6.658211482751795},
        {"Minimum Eb/N0 for 2 Mbit/s in 1 MHz?", "shannon_min_snr", "ebn0_min_db", 1.7609125905568124},
        {"Linear SNR needed for 2 Mbit/s over 1 MHz?", "shannon_min_snr", "snr", 3.0},
        {"FM with 10 kHz deviation and 2 kHz tone: fraction of power inside Carson's bandwidth?", "fm_spectrum", "power_in_carson", 0.9935588993208522},
        {"Which bin of the FFT of [0, 1, 0, -1] has the largest magnitude?", "dft_spectrum", "peak_bin", 1.0},
        {"Carrier amplitude of an AM envelope with 10 V max and 2 V min?", "am_modulation_index", "Ac", 6.0},
        {"Total gain of a chain: NF 2 dB gain 15 dB, then NF 5 dB gain 10 dB?", "noise_figure_cascade", "gain_db", 25.0},
        {"0.5 W in dBW?", "watts_to_dbm", "dBW", -3.010299956639812},
        {"16-QAM SER at an Es/No of 20 dB?", "mqam_symbol_error", "ser", 1.1616290911842242e-05},
        {"What power ratio is -3 dB?", "db_to_power_ratio", "ratio", 0.5011872336272722},
        {"How many dB is a voltage going from 2 V to 20 V?", "amplitude_ratio_to_db", "dB", 20.0},
        // One-letter names, each given a value, that are one capability's inputs, with its output asked.
        {"T = 250 µs -> f?", "frequency_from_period", "f", 4000.0},
        {"f = 50 Hz -> T?", "period_from_frequency", "T", 0.02},
        {"y for b = [1], a = [1, -0.8], x = [1, 1, 1, 1]?", "iir_filter_output", "y", list},
        {"T = 300 K, f?", "", "No capability of this model reads", 0.0},
        // A reference stated of the wave with "is": "the rms of the sine is 5 V" gives the rms.
        {"The peak-to-peak of a sine is 9 V. rms?", "sine_rms", "Vrms", 3.181980515339464},
        {"The rms of the sine is 5 V. Peak-to-peak?", "sine_rms", "Vpp", 14.142135623730951},
        {"The rms value of the sinusoid is 10 V. Average?", "sine_rms", "Vavg", 9.003163161571061},
        // Words that change what a value is, which the reading does not read.
        {"The rectified average of a sine is 9 V. What is its rms?", "", "the words before 9 describe a result, not Vp", 0.0},
        {"Total power of an AM signal with 1 kW PEP and m = 1?", "", "the word 'PEP' beside 1", 0.0},
        {"BPSK BER at Ec/N0 = 5 dB?", "", "'Ec/N0' gives another energy", 0.0},
        // A voltage is no amplitude ratio; the measured value is the one the link actually has.
        {"A preamp's output is 20 mV. How many dB is that?", "", "could not be read completely", 0.0},
        {"The link budget assumed 14 dB Eb/N0; the field measurement showed 9 dB. What BER does the BPSK link actually have?",
         "bpsk_ber", "ber", 3.3627228419617505e-05},
        {"QPSK BER with Ep/No of 9 dB", "", "'Ep/No' gives another energy", 0.0},
        {"Two coherent 0 dBm signals add in phase at a combiner: total power?", "", "", 0.0},
        {"Exponential pulse, A = 2, tau = 1 ms: in-phase component of its spectrum at 500 Hz?", "", "names 'in-phase'", 0.0},
        // A fraction for a whole-number input; values in units of different kinds are no sequence.
        {"Evaluate the DFT of [1, 2, 3, 4] at the fractional bin k = 1.5.", "", "k takes a whole number", 0.0},
        {"Energy of a 1 V, 1 ms rectangular pulse?", "", "", 0.0},
        // An input asked for, or another quantity than any result.
        {"A 10 kHz sampling rate can capture signals up to what frequency?", "", "the asked quantity is the input fmax", 0.0},
        {"Nyquist frequency for a 44.1 kHz sample rate?", "", "the word 'sample' beside 44.1", 0.0},
        {"Signal 10 mW with an SNR of 20 dB: noise power?", "", "it needs: Pn", 0.0},
        {"An ADC with 74 dB SQNR has how many bits?", "", "", 0.0},
        {"Radar PRF of 1 kHz: maximum unambiguous range?", "", "", 0.0},
        // A method named that only another field's capabilities compute: their results, not this one's.
        {"Haar transform of [4, 2, 6, 8], one level: energy of the details?", "", "names 'Haar'", 0.0},
        {"One-level Haar DWT of x = [1, 3, 5, 7]: what is the mean of the approximation?", "", "names 'Haar'", 0.0},
        {"Wavelet detail coefficients of [2, 4, 6, 8]: RMS?", "", "names 'Wavelet'", 0.0},
        {"Hilbert transform of [1, 0, -1, 0]: what is the average power?", "", "names 'Hilbert'", 0.0},
        {"Friis link: 20 dBm transmitted, what is it in watts?", "", "names 'Friis'", 0.0},
        {"Carson bandwidth of a 5 kHz tone: what is its period?", "", "names 'Carson'", 0.0},
        {"Symbol rate of 100 Mbit/s with 16-QAM?", "", "", 0.0},
        // A number the asking sentence writes again as a label is not the value it asks about.
        {"Amplifier 1 has a power gain of 40 and amplifier 2 a power gain of 250. What is amplifier 2's gain in dB?", "",
         "", 0.0},
        // Other fields: physics, circuits, statistics, finance.
        {"Doppler shift of light from a star receding at 300 km/s?", "", "", 0.0},
        {"Beat frequency between 440 Hz and 444 Hz?", "", "", 0.0},
        {"Equivalent resistance of 100 ohm in parallel with 25 ohm?", "", "", 0.0},
        {"A 12 V battery drives a 4 ohm load. Current?", "", "", 0.0},
        {"Resonant frequency of an LC tank with L = 10 uH and C = 100 pF?", "", "", 0.0},
        {"Time constant of a single-pole filter with a 1 kHz cutoff?", "", "", 0.0},
        {"Path loss with exponent 3.5 over 100 m at 2.4 GHz?", "", "", 0.0},
        {"Standard deviation of [2, 4, 4, 4, 5, 5, 7, 9]?", "", "", 0.0},
        {"Mean of a uniform distribution from 2 to 8?", "", "", 0.0},
        {"A stock's returns were 3%, -2% and 5%: average return?", "", "", 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.question);
        quvo::Json r = reply(c.question);
        if (std::string(c.capability).empty()) {
            EXPECT_NE(text_at(r, "/outcome"), "SOLVED");
            EXPECT_FALSE(r.find("answer"));
            EXPECT_NE(text_at(r, "/message").find(c.first), std::string::npos) << text_at(r, "/message");
            continue;
        }
        EXPECT_EQ(text_at(r, "/outcome"), "SOLVED") << text_at(r, "/message");
        EXPECT_EQ(text_at(r, "/capability"), c.capability);
        EXPECT_EQ(text_at(r, "/answer/values/0/0"), c.first);
        const quvo::Json *got = r.pointer("/answer/values/0/1");
        if (std::isnan(c.value) || !got)
            continue;
        ASSERT_TRUE(got->is_number()) << quvo::json_write(*got);
        EXPECT_NEAR(*got->as_double(), c.value, 1e-9 * std::max(1.0, std::fabs(c.value)));
    }
}

// An ordinary question in an engineer's words is read by the capability that plainly answers it: samples
// picked up in another field, a request that only points back at what was named. The same words beside a
// capability where they change the physics, or with nothing the pack computes, stay unread. Values from NumPy.
TEST(PackAsk, OrdinaryQuestionsInOtherWordsAreRead) {
    struct Case {
        SolvedCase solved;
        double value;
    };
    const Case answered[] = {
        // The ratio given is the gain whose level is asked; a power said so is read as a power ratio.
        {{"My amplifier's output voltage is 50 times its input. How many dB of gain is that?", "amplitude_ratio_to_db",
          R"({"ratio":50})", "dB"}, 33.979400086720375},
        {{"The output power of my preamp is 316 times the input. How many dB of gain is that?", "power_ratio_to_db",
          R"({"ratio":316})", "dB"}, 24.996870826184039},
        // A value after "of" that the wave after it owns is the wave's amplitude, though a harmonic is asked before it.
        {{"5th harmonic of 10 V square wave relative to fundamental", "fourier_series_harmonic",
          R"({"waveform":"square","A":10,"n":5})", "relative"}, 0.2},
        {{"Sonar return x = [0, 0, 1, 2, 1] cross-correlated with the ping y = [1, 2, 1]: lag of the peak?",
          "cross_correlation", R"({"x":[0,0,1,2,1],"y":[1,2,1]})", "peak_lag"}, 2.0},
        {{"Hydrophone samples from the underwater array: x = [1, 0, -1, 0, 1, 0, -1, 0]. What is the envelope?",
          "analytic_envelope", R"({"x":[1,0,-1,0,1,0,-1,0]})", "envelope"}, 0.0},
        {{"A 12-bit converter: its ideal SQNR, would you work it out?", "quantization_snr", R"({"bits":12})",
          "sqnr_db"}, 74.00811154991226},
        // a capture or an acquisition is a record; "MA" before a filter is a moving average; the lowest
        // sample rate is the Nyquist rate
        {{"4096 samples taken at 48 kHz. How long is the acquisition?", "frequency_resolution",
          R"({"fs":"48 kHz","N":4096})", "duration"}, 0.08533333333333333},
        {{"Smooth x = [2, 4, 6, 8] with an M = 2 MA filter.", "moving_average", R"({"x":[2,4,6,8],"M":2})", "y"}, 0.0},
        {{"Vibration pickup with content up to 4 kHz: minimum sample rate?", "nyquist_rate", R"({"fmax":"4 kHz"})",
          "fs_min"}, 8000.0},
        // a bin written with round brackets; the voltage gain's symbol, as a ratio or in dB
        {{"x = [1, 0, 1, 0]. What's |X(2)|?", "dft_bin", R"({"x":[1,0,1,0],"k":2})", "magnitude"}, 2.0},
        {{"The preamp has Av = 80. Express it in dB.", "amplitude_ratio_to_db", R"({"ratio":80})", "dB"},
         38.06179973983887},
        {{"Av = 6 dB: as a plain voltage ratio?", "db_to_amplitude_ratio", R"({"dB":6})", "ratio"}, 1.9952623149688795},
        // shortened words: a transform, a Doppler shift
        {{"Hilbert xform of x = [0, 1, 0, -1]", "analytic_envelope", R"({"x":[0,1,0,-1]})", "hilbert"}, 0.0},
        {{"dopp shift for a 10 GHz radar, target approaching at 300 m/s", "radar_doppler",
          R"({"v":"300 m/s","f":"10 GHz"})", "fd"}, 20013.865739822388},
        // what "I only need" names is asked
        {{"x = [3, 4, 3, 4]. I only need the mean.", "signal_statistics", R"({"x":[3,4,3,4]})", "mean"}, 3.5},
        // typed all in lower case: a small m before a rate or hertz is mega, "v", "w" and "ω" after a number are
        // volts, watts and ohms, an indexed symbol is the capital's
        {{"we need 20 mbit/s in 5 mhz. minimum snr in db by shannon?", "shannon_min_snr",
          R"({"C":2e+07,"B":"5 MHz"})", "snr_db"}, 11.760912590556812},
        {{"vswr on a 50 ω line feeding a 120 ω load?", "reflection_coefficient", R"({"RL":"120 Ω","Z0":"50 Ω"})",
          "vswr"}, 2.4},
        {{"what's the rms value of a 10 v peak sine?", "sine_rms", R"({"Vp":"10 V"})", "Vrms"}, 7.071067811865475},
        {{"snr in db: signal 5 mw, noise 2 µw", "snr_from_powers", R"({"Ps":"5 mW","Pn":"2 µW"})", "snr_db"},
         33.979400086720375},
        {{"if my power goes up by a factor of 1000, how many db is that?", "power_ratio_to_db", R"({"ratio":1000})",
          "dB"}, 30.0},
        {{"an am transmitter has a carrier power of 400 w and is modulated to a modulation index of 0.8. find the total "
          "transmitted power.", "am_power", R"({"Pc":"400 W","m":0.8})", "Pt"}, 528.0},
        {{"fourth-order butterworth high-pass, corner at 300 hz, 8 ks/s: denominator coefficients", "butterworth_design",
          R"({"N":4,"fc":"300 Hz","fs":"8 kHz","btype":"highpass"})", "a"}, 0.0},
        {{"fm, df=75 khz fm=25 khz, amplitude of 2nd sideband j2?", "fm_spectrum",
          R"({"df":"75 kHz","fm":"25 kHz","n":2})", "Jn"}, 0.4860912605858911},
        // the "?" left off: a last sentence of words (or "=") still asks what it names; a text that ends on its
        // inputs asks what it opens with
        {{"VSWR 2.5. Return loss", "reflection_from_vswr", R"({"vswr":2.5})", "return_loss_db"}, 7.359535705891888},
        {{"f = 900 MHz; ω =", "period_from_frequency", R"({"f":"900 MHz"})", "omega"}, 5654866776.461628},
        {{"Two stages: first 2 dB noise figure and 15 dB gain, second 6 dB noise figure and 10 dB gain. Overall noise "
          "figure", "noise_figure_cascade", R"({"nf_db":[2,6],"gain_db":[15,10]})", "nf_db"}, 2.2509284498175837},
        {{"s[0]...s[4] for b=[1], a=[1, -0.5], unit step input", "step_response", R"({"b":[1],"a":[1,-0.5],"n":5})",
          "s"}, 0.0},
        // other spellings, joined and hyphenated names (orders from SciPy's buttord, cheb1ord)
        {{"Analogue Butterworth, passband edge 2 kHz at 1 dB, stopband edge 6 kHz at 50 dB: minimum order?",
          "butterworth_order_analog", R"({"fp":"2 kHz","fstop":"6 kHz","Rp":1,"As":50})", "order"}, 6.0},
        {{"a chebychev type I filter: pass 1 kHz 1 dB, stop 2 kHz 40 dB, order?", "chebyshev1_order_analog",
          R"({"fp":"1 kHz","fstop":"2 kHz","Rp":1,"As":40})", "order"}, 5.0},
        {{"zeroes of b = [1, 0, -4], a = [1]", "poles_zeros", R"({"b":[1,0,-4],"a":[1]})", "zeros"}, 0.0},
        {{"dc-gain of b = [1, 2, 1], a = [4]", "dc_gain", R"({"b":[1,2,1],"a":[4]})", "gain"}, 1.0},
        {{"groupdelay of b = [1, 2, 1] at 500 Hz, fs 8 kHz", "group_delay", R"({"b":[1,2,1],"f":"500 Hz","fs":"8 kHz"})",
          "samples"}, 1.0},
        // one word written as two, two as one
        {{"Carson band width, deviation 5 kHz, modulating 2 kHz", "fm_spectrum", R"({"df":"5 kHz","fm":"2 kHz"})",
          "carson_bandwidth"}, 14000.0},
        {{"digital butterworth low pass, 2nd order, cut off 1 kHz, fs 8 kHz: coefficients", "butterworth_design",
          R"({"N":2,"fc":"1 kHz","fs":"8 kHz","btype":"lowpass"})", "b"}, 0.0},
        {{"Cascaded noisefigure: nf_db = [2, 8], gain_db = [15, 10]", "noise_figure_cascade",
          R"({"nf_db":[2,8],"gain_db":[15,10]})", "nf_db"}, 2.43731533861159},
        // an ordinal's suffix is no asked symbol; a square wave's 50 % duty is what it has anyway
        {{"The 1 V square-wave clock on this board (50 % duty): how large is its 3rd harmonic?",
          "fourier_series_harmonic", R"({"waveform":"square","A":1,"n":3})", "amplitude"}, 0.4244131815783876},
        {{"2 V square wave, how big is the 5th harmonic?", "fourier_series_harmonic",
          R"({"waveform":"square","A":2,"n":5})", "amplitude"}, 0.5092958178940651},
        // "P"/"V" before "ratio" says which ratio; "BW" before a filter type is Butterworth
        {{"P ratio 2000 -> dB?", "power_ratio_to_db", R"({"ratio":2000})", "dB"}, 33.01029995663981},
        {{"V ratio of 0.1, how many dB?", "amplitude_ratio_to_db", R"({"ratio":0.1})", "dB"}, -20.0},
        {{"BW HPF, passband edge 2 kHz with 3 dB, stopband 500 Hz at 40 dB: minimum order (analog)?",
          "butterworth_order_analog", R"({"fp":"2 kHz","fstop":"500 Hz","Rp":3,"As":40})", "order"}, 4.0},
        {{"my BW lowpass must pass 1 kHz within 1 dB and kill 3 kHz by 45 dB, what order do i need",
          "butterworth_order_analog", R"({"fp":"1 kHz","fstop":"3 kHz","Rp":1,"As":45})", "order"}, 6.0},
        // the other name the capability's own name gives in brackets; "ihaar" is the inverse Haar transform
        {{"FPGA test vector: x = [2, 1, 0, 3], h = [1, 0, 0, 1]; expected cyclic convolution result?",
          "circular_convolution", R"({"x":[2,1,0,3],"h":[1,0,0,1]})", "y"}, 0.0},
        {{"ihaar cA=[3, 5] cD=[1, -1] -> x?", "haar_idwt", R"({"cA":[3,5],"cD":[1,-1]})", "x"}, 0.0},
        // a wave's shape leaves its period and frequency as they are
        {{"Sawtooth from the function generator repeats every 250 us. Frequency in kHz?", "frequency_from_period",
          R"({"T":"250 us"})", "f"}, 4000.0},
        {{"What is the angular frequency of a 60 Hz triangular wave?", "period_from_frequency", R"({"f":"60 Hz"})",
          "omega"}, 376.99111843077515},
        {{"period of a 5 kHz square wave", "period_from_frequency", R"({"f":"5 kHz"})", "T"}, 0.0002},
        // a half-wave piece of a line named by its kind
        {{"Half-wave piece of 300 ohm twin-lead, load 100 ohm: what's Zin?", "input_impedance",
          R"({"RL":"100 ohm","Z0":"300 ohm","length":0.5})", "Rin"}, 100.0},
        {{"A half-wave length of 450 ohm ladder line is terminated in 200 ohm. Input impedance?", "input_impedance",
          R"({"RL":"200 ohm","Z0":"450 ohm","length":0.5})", "Rin"}, 200.0},
        // "stable" says the stability, which no other filter capability gives
        {{"The filter b = [1, 0.5], a = [1, -1.5, 0.7]. Is it stable?", "poles_zeros", R"({"b":[1,0.5],"a":[1,-1.5,0.7]})",
          "stability"}, 0.0},
        // how far apart samples may be, of a signal whose content is said, is the longest sampling interval
        {{"How far apart in time can the samples be, at most, for a signal with content up to 250 kHz?", "nyquist_rate",
          R"({"fmax":"250 kHz"})", "Ts_max"}, 2e-06},
        {{"How far apart may the samples be spaced for a signal band-limited to 20 kHz?", "nyquist_rate",
          R"({"fmax":"20 kHz"})", "Ts_max"}, 2.5e-05},
        // where a tone sampled too slowly shows up, lands or folds is its alias; a recorder, a stream or an
        // audio path runs at a sampling rate; a whistle, a hum or a beep is a tone, an interferer one too
        {{"hey, I'm sampling a 9.5 kHz whistle at 8 kHz. what frequency shows up in the data?", "alias_frequency",
          R"({"f":"9.5 kHz","fs":"8 kHz"})", "f_alias"}, 1500.0},
        {{"Our 44.1 kHz field recorder picks up a 30 kHz tone. Where does it land in the recording?", "alias_frequency",
          R"({"f":"30 kHz","fs":"44.1 kHz"})", "f_alias"}, 14100.0},
        {{"At fs = 48 kHz with the anti-alias filter corner at 20 kHz, a 50 kHz interferer leaks through. To what "
          "frequency does it fold?", "alias_frequency", R"({"f":"50 kHz","fs":"48 kHz"})", "f_alias"}, 2000.0},
        {{"A 60 Hz hum is sampled at 50 Hz. Where does it land?", "alias_frequency", R"({"f":"60 Hz","fs":"50 Hz"})",
          "f_alias"}, 10.0},
        {{"We digitize a 3.5 kHz beep at 5 kHz. Apparent frequency?", "alias_frequency",
          R"({"f":"3.5 kHz","fs":"5 kHz"})", "f_alias"}, 1500.0},
        {{"A 25 kHz tone hits a 32 kHz audio stream. Where does it land?", "alias_frequency",
          R"({"f":"25 kHz","fs":"32 kHz"})", "f_alias"}, 7000.0},
        // "bilinear" says the digital order, the audio path's rate its sampling rate (SciPy's buttord)
        {{"IIR for the 44.1 kHz audio path: passband to 15 kHz with 0.5 dB ripple, 60 dB down at 18 kHz, Butterworth "
          "via bilinear transform. What order?", "butterworth_order_digital",
          R"({"fp":"15 kHz","fstop":"18 kHz","fs":"44.1 kHz","Rp":0.5,"As":60})", "order"}, 13.0},
        {{"Digital Butterworth, passband 1 kHz with 1 dB ripple, stopband 2 kHz with 40 dB, for a 16 kHz stream. Order?",
          "butterworth_order_digital", R"({"fp":"1 kHz","fstop":"2 kHz","fs":"16 kHz","Rp":1,"As":40})", "order"}, 8.0},
        // "spectral" is the spectrum's own adjective; a transform's coefficient by its number is its bin; an
        // input that rises by one and stays there is a unit step (values from NumPy)
        {{"FFT of x = [0, 2, 0, -2, 0, 2, 0, -2]: how large is the tallest spectral peak?", "dft_spectrum",
          R"({"x":[0,2,0,-2,0,2,0,-2]})", "peak_magnitude"}, 8.0},
        {{"What is the magnitude of DFT coefficient 1 for x = [1, 2, 0, -1]?", "dft_bin", R"({"x":[1,2,0,-1],"k":1})",
          "magnitude"}, 3.1622776601683795},
        {{"For x = [1, 1, 0, 0], how big is DFT bin number 3?", "dft_bin", R"({"x":[1,1,0,0],"k":3})", "magnitude"},
         1.4142135623730951},
        {{"b = [0.5], a = [1, -0.5]: if the input steps up to 1 and holds, what are the first 4 outputs?",
          "step_response", R"({"b":[0.5],"a":[1,-0.5],"n":4})", "s"}, 0.0},
        // the mean of the squares in one word is the average power
        {{"Mean-square value of x = [2, -2, 1, -1]?", "signal_statistics", R"({"x":[2,-2,1,-1]})", "power"}, 2.5},
        // a filter's length in taps spelled out, and a differencer, are a FIR filter's; a count joined to its
        // taps is no value the word beside it changes; a sample period is the sampling interval
        {{"Run the sequence 2, 5, 4, 9 through a two-tap differencer with coefficients 1 and -1.", "fir_filter_output",
          R"({"b":[1,-1],"x":[2,5,4,9]})", "y"}, 0.0},
        {{"Push 0, 1, 0, 0 through a three-tap filter with coefficients 1, 2, 1.", "fir_filter_output",
          R"({"b":[1,2,1],"x":[0,1,0,0]})", "y"}, 0.0},
        {{"How much phase shift does the two-tap average [0.5, 0.5] give a 1 kHz tone at a 4 kHz sampling rate?",
          "frequency_response", R"({"b":[0.5,0.5],"f":"1 kHz","fs":"4 kHz"})", "phase"}, 0.0},
        {{"Vibration content reaches 2 kHz. What's the maximum sample period?", "nyquist_rate", R"({"fmax":"2 kHz"})",
          "Ts_max"}, 0.00025},
        // a spectrum given in words and the time sequence x[n] asked of it is the inverse transform; given
        // as x[n] = [...], the sequence is transformed
        {{"A 4-point spectrum has real parts 4, 0, 0, 0 and imaginary parts 0, 1, 0, 0. What are the imaginary parts "
          "of x[n]?", "inverse_dft", R"({"re_":[4,0,0,0],"im":[0,1,0,0]})", "imag"}, 0.0},
        {{"The DFT is [4, 0, 0, 0]. What are the real parts of x[n]?", "inverse_dft", R"({"re_":[4,0,0,0]})", "real"},
         0.0},
        {{"What are the imaginary parts of the DFT of x[n] = [1, 2, 3, 4]?", "dft_spectrum", R"({"x":[1,2,3,4]})",
          "imag"}, 0.0},
        // shorthand: "sr" before a value is the sample rate, "fund" the fundamental, "freq res" a frequency
        // resolution, "mod freq" the modulating frequency; a band from zero to a bare "2k"; a bare "2.4G" is
        // the frequency it is placed on; slashed NF/gain pairs in the order the first stage wrote its
        // labelled values
        {{"alias freq, 7k tone, sr 10k", "alias_frequency", R"({"f":"7 kHz","fs":"10 kHz"})", "f_alias"}, 3000.0},
        {{"freq res, N=1024, sr 48k", "frequency_resolution", R"({"fs":"48 kHz","N":1024})", "df"}, 46.875},
        {{"thd: fund 10 V, harmonics 0.5 V and 0.3 V", "thd", R"({"V":[10,0.5,0.3]})", "thd"}, 0.058309518948453},
        {{"fm carson bw, dev 75 kHz, mod freq 15k", "fm_spectrum", R"({"df":"75 kHz","fm":"15 kHz"})",
          "carson_bandwidth"}, 180000.0},
        {{"fspl 2.4G 100m", "free_space_path_loss", R"({"d":"100 m","f":"2.4 GHz"})", "loss_db"}, 80.0520080561155},
        {{"iir: fs=16k, pass 0-2k (Rp 1 dB), stop >= 4k (As 40 dB), bilinear butterworth -> min N?",
          "butterworth_order_digital", R"({"fp":"2 kHz","fstop":"4 kHz","fs":"16 kHz","Rp":1,"As":40})", "order"}, 6.0},
        {{"cascade NF: LNA NF 1dB G 20dB, mixer 8dB/-6dB, IF amp 4dB/30dB", "noise_figure_cascade",
          R"({"nf_db":[1,8,4],"gain_db":[20,-6,30]})", "nf_db"}, 1.3742071576366264},
        // a place or part a bare number labels ("line 2", "channel 3", "board C4") is no word of the capability
        // whose word it is; a filter run on readings by oneself is run all the same (values from NumPy)
        {{"I run the differencer b = 1, -1 on the counter readings 4, 6, 11, 12 from line 2. What comes out?",
          "fir_filter_output", R"({"b":[1,-1],"x":[4,6,11,12]})", "y"}, 0.0},
        {{"We pass the sensor readings 3, 5, 4, 8 from channel 4 through the smoother b = [0.5, 0.5]. Output?",
          "fir_filter_output", R"({"b":[0.5,0.5],"x":[3,5,4,8]})", "y"}, 0.0},
        {{"Logger dump from channel 3 on board C4: 100, 104, 98, 102. What's the DC value?", "signal_statistics",
          R"({"x":[100,104,98,102]})", "mean"}, 101.0},
        // the capability's own verb says it, with the lists it is said of and their taps counted
        {{"The pulse [2, 2, 2] is convolved with the 2-tap echo kernel [1, 0.5]. What's the result?",
          "linear_convolution", R"({"x":[2,2,2],"h":[1,0.5]})", "y"}, 0.0},
        {{"Convolve the burst [1, 2, 1] with the kernel [1, -1].", "linear_convolution", R"({"x":[1,2,1],"h":[1,-1]})",
          "y"}, 0.0},
        {{"The echo [2, 2, 2] gets convolved with the room response [1, 0.3]. What do we get?", "linear_convolution",
          R"({"x":[2,2,2],"h":[1,0.3]})", "y"}, 0.0},
        {{"How many output samples does the linear convolution of a 6-sample x with a 3-tap h give? x = [1, 2, 3, 4, 5, "
          "6], h = [1, 1, 1]", "linear_convolution", R"({"x":[1,2,3,4,5,6],"h":[1,1,1]})", "length"}, 8.0},
        // what a window is wanted for is no rival to it; a design asked for is still read
        {{"For the FIR design I need a symmetric 5-point Hann window. What are its values?", "window_coefficients",
          R"({"window":"hann","N":5,"form":"symmetric"})", "w"}, 0.0},
        {{"For our FIR design we need 21 taps with a Hamming window, cutoff 1 kHz, fs 8 kHz. What are the coefficients?",
          "fir_window_design", R"({"N":21,"fc":"1 kHz","fs":"8 kHz","window":"hamming"})", "h"}, 0.0},
        // a share said as a percentage and again as a ratio; a word that only names a stated value ("4th order")
        // asks nothing, so the stated frequency is no sampling rate
        {{"Only 2% of the power gets through the cable, a ratio of 0.02. What is that in dB?", "power_ratio_to_db",
          R"({"ratio":0.02})", "dB"}, -16.989700043360187},
        {{"How much attenuation in dB give a 4th order Butterworth lowpass, cutoff 1 kHz, at 2.5 kHz?",
          "butterworth_magnitude", R"({"N":4,"fc":"1 kHz","f":"2.5 kHz"})", "attenuation_db"}, 31.838045953846585},
        // samples a quarter cycle behind are their Hilbert transform; a transform's quadrature part is its own,
        // and quadrature modulation no shift
        {{"What is the 90-degree phase-shifted version of the samples 0, 2, 0, -2?", "analytic_envelope",
          R"({"x":[0,2,0,-2]})", "hilbert"}, 0.0},
        {{"The samples [1, 0, -1, 0, 1, 0, -1, 0] shifted by 90 degrees: what are they?", "analytic_envelope",
          R"({"x":[1,0,-1,0,1,0,-1,0]})", "hilbert"}, 0.0},
        {{"If I inverse-transform the real spectrum [0, 0, 0, 8], what quadrature component does the time signal have?",
          "inverse_dft", R"({"re_":[0,0,0,8]})", "imag"}, 0.0},
        {{"16-QAM with quadrature amplitude modulation at Eb/N0 = 10 dB: symbol error rate?", "mqam_symbol_error",
          R"({"M":"16","ebn0_db":10})", "ser"}, 0.0},
        // articles dropped, as notes and second-language English drop them: a part of a unit, the words that
        // name a sine's value, the asked phrase, a value brought in by a verb of sampling
        {{"Convert quarter watt to dBm.", "watts_to_dbm", R"({"P":"0.25 W"})", "dBm"}, 23.979400086720375},
        {{"Transmitter puts out tenth of watt. What is that in dBm?", "watts_to_dbm", R"({"P":"0.1 W"})", "dBm"}, 20.0},
        {{"If period is quarter of millisecond, what is frequency?", "frequency_from_period", R"({"T":"0.25 ms"})", "f"},
         4000.0},
        {{"Peak of one and half volts sine, what is rms?", "sine_rms", R"({"Vp":"1.5 V"})", "Vrms"}, 1.0606601717798212},
        {{"Output voltage is third of input voltage. Express in dB.", "amplitude_ratio_to_db",
          R"({"ratio":0.3333333333333333})", "dB"}, -9.54242509439325},
        {{"Peak-to-peak voltage of sine whose peak is 3.3 V?", "sine_rms", R"({"Vp":"3.3 V"})", "Vpp"}, 6.6},
        {{"RMS of sine whose peak-to-peak is 10 V?", "sine_rms", R"({"Vp":"5 V"})", "Vrms"}, 3.5355339059327373},
        {{"RMS voltage of 120 V peak sine?", "sine_rms", R"({"Vp":"120 V"})", "Vrms"}, 84.85281374238569},
        {{"Numerator [1, 0, -1], denominator [1, -0.5, 0.06]. Where are poles?", "poles_zeros",
          R"({"b":[1,0,-1],"a":[1,-0.5,0.06]})", "poles"}, 0.0},
        {{"square wave amplitude 2, rms of 5th harmonic please", "fourier_series_harmonic",
          R"({"waveform":"square","A":2,"n":5})", "rms"}, 0.36012652646284243},
        {{"FM, peak deviation 10 kHz, modulating frequency 5 kHz: amplitude of 3rd side frequency relative to "
          "unmodulated carrier?", "fm_spectrum", R"({"df":"10 kHz","fm":"5 kHz","n":3})", "Jn"}, 0.12894324947440206},
        {{"Samples 2, 1, 0, 1 at 100 Hz: list frequencies at which periodogram is evaluated.", "periodogram",
          R"({"x":[2,1,0,1],"fs":"100 Hz"})", "freqs"}, 0.0},
        {{"Find DFT bin index at which magnitude spectrum of x = [1, 0, -1, 0] peaks.", "dft_spectrum",
          R"({"x":[1,0,-1,0]})", "peak_bin"}, 1.0},
        {{"Design 4th-order digital Butterworth low-pass with cutoff of 500 Hz and sampling frequency of 4 kHz. Give "
          "denominator coefficients.", "butterworth_design", R"({"N":4,"fc":"500 Hz","fs":"4 kHz","btype":"lowpass"})",
          "a"}, 0.0},
        {{"We digitise 13 kHz tone with ADC running at 10 kHz. At what frequency does it show up?", "alias_frequency",
          R"({"f":"13 kHz","fs":"10 kHz"})", "f_alias"}, 3000.0},
        // a year after a preposition whose article was dropped dates the thing after it; a count there stays
        // a count
        {{"Per 2020 rev B timing diagram, strobe has period of 125 ns. What frequency is that?", "frequency_from_period",
          R"({"T":"125 ns"})", "f"}, 8.0e6},
        {{"For 2024 survey recorder sampling at 48 kHz with 4096-point FFT, what is bin spacing?", "frequency_resolution",
          R"({"fs":"48 kHz","N":4096})", "df"}, 11.71875},
        {{"Frequency resolution for 2000 points at 8 kHz sampling rate?", "frequency_resolution",
          R"({"fs":"8 kHz","N":2000})", "df"}, 4.0},
        // an ordinal is no value "rms" could say is measured one way
        {{"RMS value of 3rd harmonic of 5 V peak square wave?", "fourier_series_harmonic",
          R"({"waveform":"square","A":5,"n":3})", "rms"}, 1.5005271935951767},
        // the asking sentence first, the values after it: read as with the question last (the bench's
        // temperature, the required level and the label picked as then)
        {{"SNR in dB? Bench test at 24 °C: signal at 2.5 µW, noise at 50 nW.", "snr_from_powers",
          R"({"Ps":"2.5 µW","Pn":"50 nW"})", "snr_db"}, 16.989700043360187},
        {{"What VSWR does the first one give? Two antennas: one has |Γ| = 0.25, the other 0.5.",
          "vswr_from_reflection", R"({"gamma":0.25})", "vswr"}, 1.6666666666666667},
        {{"In dBm? The receiver sees 4.5 pW at the antenna port.", "watts_to_dbm", R"({"P":"4.5 pW"})", "dBm"},
         -83.46787486224656},
        {{"What BER do we get at the measured point? The datasheet promised 10 dB Eb/N0 with BPSK but we measured "
          "only 7.5 dB.", "bpsk_ber", R"({"ebn0_db":7.5})", "ber"}, 0.0003987963351591626},
        {{"Where does the hum land in the captured spectrum? The mains hum is 1150 Hz and our logger samples at 400 Hz.",
          "alias_frequency", R"({"f":"1150 Hz","fs":"400 Hz"})", "f_alias"}, 50.0},
        {{"How many samples does X lag Y? Sensor Y recorded [2, 5, 2, 0, 0] and sensor X recorded [0, 0, 2, 5, 2].",
          "cross_correlation", R"({"x":[0,0,2,5,2],"y":[2,5,2,0,0]})", "peak_lag"}, 2.0},
        {{"Poles and zeros? b: 1, 0.5; a: 1, -0.4.", "poles_zeros", R"({"b":[1,0.5],"a":[1,-0.4]})", "poles"}, 0.0},
        // a label before the question stays in front of the values
        {{"For the lab report on board rev C (2023): Is this IIR stable? b = [1], a = [1, -2.1, 1.08].", "poles_zeros",
          R"({"b":[1],"a":[1,-2.1,1.08]})", "stability"}, 0.0},
        // what is needed is a value; an asking word inside a clause after it asks nothing
        {{"Minimum Eb/N0 in dB per Shannon? We need 4.8 kbit/s through a 3 kHz channel.", "shannon_min_snr",
          R"({"C":4800,"B":"3 kHz"})", "ebn0_min_db"}, 1.0368254893487068},
        {{"Where does it land after sampling? Bench note, 21 °C: a 2.9 kHz tone on the ADC, which samples at 2 kHz.",
          "alias_frequency", R"({"f":"2.9 kHz","fs":"2 kHz"})", "f_alias"}, 900.0},
        // a bracket of decibels after a frequency asks the answer's unit, before or after the value
        {{"How much does a 5th-order Butterworth low-pass with a 2 kHz cutoff attenuate at 5 kHz (dB)?",
          "butterworth_magnitude", R"({"N":5,"fc":"2 kHz","f":"5 kHz"})", "attenuation_db"}, 39.794456234100494},
        {{"Attenuation (dB) at 5 kHz of a 5th-order Butterworth low-pass with 2 kHz cutoff?", "butterworth_magnitude",
          R"({"N":5,"fc":"2 kHz","f":"5 kHz"})", "attenuation_db"}, 39.794456234100494},
        {{"5th-order Butterworth low-pass, cutoff 2 kHz: attenuation at 5 kHz in dB?", "butterworth_magnitude",
          R"({"N":5,"fc":"2 kHz","f":"5 kHz"})", "attenuation_db"}, 39.794456234100494},
        // (the value closing the question)
        {{"Attenuation of a 5th-order Butterworth low-pass with a 2 kHz cutoff at 5 kHz", "butterworth_magnitude",
          R"({"N":5,"fc":"2 kHz","f":"5 kHz"})", "attenuation_db"}, 39.794456234100494},
        // a count before its noun, each at one level
        {{"total level of 4 tones each at -12 dBm?", "dbm_power_sum", R"({"levels":[-12,-12,-12,-12]})", "total_dBm"},
         -5.979400086720376},
        // a value someone claims is no input, though it shares a stated input's unit; the unit asked picks the
        // result checked
        {{"Reviewing a report: they had 5 W at 433 MHz, 2.15 dBi antennas at both ends and 20 km of line of sight. "
          "They claim 40 pW at the receiver. What received power (in watts) should they have gotten?",
          "friis_received_power", R"({"Pt":"5 W","Gt_db":2.15,"Gr_db":2.15,"f":"433 MHz","d":"20 km"})", "Pr"},
         1.0213060347835509e-10},
        {{"Checking a datasheet: fundamental 5 V, harmonics 0.2 V, 0.15 V and 0.05 V, and they quote THD = 5.1 %. "
          "What THD in percent do the amplitudes actually give?",
          "thd", R"({"V":[5,0.2,0.15,0.05]})", "percent"}, 5.0990195135927845},
        // "in samples" beside a frequency asks the result's unit, though "sample rate" is said too
        {{"FIR taps [1, 2, 3, 2, 1], sample rate 2 kHz: group delay in samples at 300 Hz?", "group_delay",
          R"({"b":[1,2,3,2,1],"f":"300 Hz","fs":"2 kHz"})", "samples"}, 2.0},
        {{"FIR taps [1, 2, 3, 2, 1], sample rate 2 kHz: group delay at 300 Hz in samples?", "group_delay",
          R"({"b":[1,2,3,2,1],"f":"300 Hz","fs":"2 kHz"})", "samples"}, 2.0},
        // "SNR per bit" names the input, no bit error rate asked
        {{"8-PSK symbol error at 15 dB SNR per bit?", "mpsk_symbol_error", R"({"M":"8","ebn0_db":15})", "ser"},
         1.3548277606161845e-07},
        // "radii" said once of a pair says both values are radii
        {{"The coax has 2 mm and 7 mm conductor radii, air. Z0?", "coax_impedance", R"({"D":"14 mm","d":"4 mm"})", "Z0"},
         75.1137779233206},
        {{"Coax: radii 2 mm and 7 mm, air. Z0?", "coax_impedance", R"({"D":"14 mm","d":"4 mm"})", "Z0"}, 75.1137779233206},
        // an exam stem closing on "is:" asks its subject
        {{"A speech signal band-limited to 3.4 kHz is to be sampled. The longest sampling interval that avoids "
          "aliasing is:", "nyquist_rate", R"({"fmax":"3.4 kHz"})", "Ts_max"}, 1.0 / 6800.0},
        // a rival whose result is not in the unit asked is none
        {{"How many dB down is a 3rd-order Butterworth LPF (fc 1 kHz) at 3.5 kHz?", "butterworth_magnitude",
          R"({"N":3,"fc":"1 kHz","f":"3.5 kHz"})", "attenuation_db"}, 32.64644454165375},
        // a part of a wavelength with its article dropped
        {{"A 75 ohm load on a 50 ohm line, eighth of a wavelength long. Magnitude of the input impedance?",
          "input_impedance", R"({"RL":"75 ohm","Z0":"50 ohm","length":0.125})", "abs_zin"}, 50.0},
        // each symbol keeps the value written after it
        {{"Pt=2W Gt=10dBi Gr=3dBi f=5.8G d=3k -> Pr in dBm", "friis_received_power",
          R"({"Pt":"2 W","Gt_db":10,"Gr_db":3,"f":"5.8 GHz","d":"3 km"})", "Pr_dbm"}, -71.24846823089555},
        // a measure word before a count asks the result's measure; no count is measured so
        {{"sawtooth 1 V peak, RMS of harmonic 4", "fourier_series_harmonic", R"({"waveform":"sawtooth","A":1,"n":4})",
          "rms"}, 0.11253953951963827},
        // what a line is terminated by, with its noun between
        {{"For line of 50 ohm terminated by load 100 ohm, length is 0.125 wavelength. Input resistance is?",
          "input_impedance", R"({"RL":"100 ohm","Z0":"50 ohm","length":0.125})", "Rin"}, 40.0},
    };
    for (const Case &c : answered)
        expect_solved_value(c.solved, c.value);
    expect_asked_back({"Need the SER of QPSK in AWGN, can you work that out?", "{}", "ebn0_db"});
    // "NF" names the cascade, though the stages' values in brackets are not read.
    expect_asked_back({"The mixer (NF 8 dB, G 6 dB) comes after the LNA (NF 1 dB, G 18 dB), and the IF stage (NF 12 dB, "
                       "G 25 dB) follows it. Overall NF?", "{}", "Noise figure of cascaded stages"});
    for (const char *q : {"A sonar at 50 kHz sees a target closing at 10 m/s. Doppler shift?",
                          // written question first, an unlabelled pick of two values and a question outside the pack
                          "What VSWR does it give? Two antennas: one has |Γ| = 0.25, the other 0.5.",
                          "What's the boiling point? The pressure is 2 atm.",
                          "What is the period? The clock runs at 25 MHz. Use 20 MHz instead.",
                          "An underwater 1 kHz tone: wavelength?",
                          "Sound samples 1, 2, 3 and 4: what is the median?",
                          "How heavy is the box, can you work it out?",
                          "Which is the lowest sample of 3, 1 and 2?",
                          "A camera captures 30 frames per second. How long to capture 900 frames?",
                          "A 5 MA fault current flows for 2 ms: what charge passes?",
                          // a harmonic is another frequency than the wave's; "BW" alone is a bandwidth
                          "The 5th harmonic of a square wave with a 1 ms period: what frequency is it at?",
                          "Frequency of the third harmonic of a 2 ms period sawtooth?",
                          "Half-wave dipole fed with 50 ohm coax at 146 MHz: input impedance?",
                          "What is the average of a half-wave rectified sine of 10 V peak?",
                          // a rate samples are taken at is no content's highest frequency; two tones, one asked
                          "How far apart in time are samples taken at 8 kHz?",
                          "What is the longest gap between samples taken at 8 kHz?",
                          "A 50 kHz interferer and a 20 kHz tone are sampled at 48 kHz. Where does it land?",
                          // a word of a sampled-time system is no analog filter's, however the values fit
                          "z-domain Butterworth: passband 1 kHz at 1 dB, stopband 2 kHz at 40 dB. Minimum order?",
                          "Discrete-time Butterworth low-pass, passband 1 kHz at 1 dB, stopband 2 kHz at 40 dB. Order?",
                          "Butterworth for a sampled system: passband 1 kHz at 1 dB, stopband 2 kHz at 40 dB. Order?",
                          "Digital 4th-order Butterworth, cutoff 1 kHz: attenuation at 2 kHz?",
                          // a rise by another height is no unit step; a coefficient with no values
                          "b = [0.5], a = [1, -0.5]. The input jumps by 2 and stays there. First 4 outputs?",
                          "What is the DFT coefficient?",
                          // a differencer with no taps given; "difference" asked of two names is no filter's
                          "Pass [1, 4, 9, 16] through a first-order differencer.",
                          "What is the difference between the DFT and the FFT?",
                          // no mark and no value to answer from, in lower case or not
                          "free space path loss at 2.4 ghz",
                          "The filter is a Butterworth",
                          // shorthand that still lacks a value: a rate and no tone, a stage with no gain
                          "sr 10k, alias freq?",
                          "cascade NF: LNA NF 1dB G 20dB, mixer 8dB, IF amp 4dB/30dB",
                          "how many sr-71 blackbirds were built?",
                          "sig figs of 0.00340?",
                          "what is 17 mod 5?",
                          // a shift by another angle is no Hilbert transform; an average of things the pack
                          // does not compute
                          "Shift the samples 1, 0, -1, 0 by 45 degrees.",
                          "What's the average of 3 apples and 5 oranges?",
                          // an article dropped leaves the arm no dish diameter; a part of no unit is no value
                          "80 cm offset dish with 50 cm feed arm, 12 GHz, efficiency 0.6. Gain?",
                          "Quarter of 8 samples?",
                          "Convert quarter of gallon to litres.",
                          "Peak of sine whose rms is 10 V?",
                          "What is RMS value of 3rd harmonic of square wave with 12 V rms?"})
        expect_no_answer(q);
}

// Questions written from the capability list alone by people who never saw the reader: a development
// set and a held-out set. A question is right when it reads as the expected capability (or is not read,
// or asks for the expected inputs), places every stated value on the expected input and, when solved,
// gives the asked output the writer computed. The held-out set's texts are never printed.
namespace written {

// An ordinary question goes to the capability whose asked result and model its words name, not to one
// whose values or shared words merely fit. Values from NumPy.
TEST(PackAsk, TheAskedResultsWordsChooseTheCapability) {
    struct Case {
        const char *question;
        const char *capability;
        const char *first; // the answer's first row; empty: no answer may be shown; null: either
        double value;
    };
    const Case cases[] = {
        // A list of samples is no sine's peak: the reading shown takes the list, whatever else it leaves over.
        {"Logged with a 10 V full-scale converter: [2.0, -1.0, 0.5] V. What is the RMS?", "signal_statistics", nullptr,
         0.0},
        {"The rated amplitude is 2 V, but the captured samples are [1.8, -2.1, 1.9]. RMS of them?",
         "signal_statistics", nullptr, 0.0},
        // Where a tone is seen after a sampler (a converter, a rate in samples per second) is its alias:
        // |f - fs round(f / fs)|.
        {"The scope digitizes at 250 MS/s and a 310 MHz spur is present. Where does it land?", "alias_frequency",
         "f_alias", 6.0e7},
        {"Our ADC runs at 48 kS/s and picks up a 40 kHz tone. Where does it show up?", "alias_frequency", "f_alias",
         8000.0},
        // A frequency asked and then seen, observed or shown after a sampler (or a logger) is the same alias; a
        // frequency seen stated before the question asks something else.
        {"If I sample a 44 kHz sine at 48 kHz, what frequency do I see?", "alias_frequency", "f_alias", 4000.0},
        {"The ADC runs at 48 kHz and I feed it 30 kHz. What frequency do I observe?", "alias_frequency", "f_alias", 18000.0},
        {"I'm logging a shaft at 500 Hz and it has a component at 620 Hz. What frequency will that appear at?",
         "alias_frequency", "f_alias", 120.0},
        {"I sample at 10 kHz and see 2 kHz on the display. Which input frequency caused it?", "alias_frequency", "", 0.0},
        // A time asked of a frame, block or capture of a signal is the record length N / fs.
        {"At 500 kS/s, how many microseconds of signal does a 1024-point block hold?", "frequency_resolution", "duration",
         0.002048},
        {"The DAQ grabs 1000 points per frame at 20 kHz. What duration does one frame cover?", "frequency_resolution",
         "duration", 0.05},
        {"What is the period of a 50 Hz signal in ms?", "period_from_frequency", "T", 0.02},
        // A total of nothing but the stated values' labels is the total itself; of stages, whose totals are
        // several, it stays asked back.
        {"Two carriers at -20 dBm and -23 dBm. What is the total of both?", "dbm_power_sum", "total_dBm", -18.235651375635147},
        {"Channel A reads -40 dBm and channel B -43 dBm; the alarm limit is -35 dBm. What is the total of A and B?",
         "dbm_power_sum", "total_dBm", -38.23565137563514},
        {"Stage A has NF 2 dB and gain 20 dB, stage B NF 6 dB and gain 10 dB. What is the total of A and B?",
         "noise_figure_cascade", "", 0.0},
        // An order in digits is the order a name spells: the first-order bilinear low-pass
        // (scipy.signal.bilinear), while a Butterworth design of order 1 stays the design.
        {"bilinear transform of a 1st-order low-pass, fc 250 Hz, fs 4 kHz: a1?", "bilinear_rc_lowpass", "a1",
         -0.6717522193221866},
        {"1st order RC low-pass, 2 kHz corner, Tustin at 48 kHz. What is b0?", "bilinear_rc_lowpass", "b0",
         0.11574827953857308},
        {"Design a 1st-order Butterworth low-pass with cutoff 1 kHz at 8 kHz sampling. Coefficients?",
         "butterworth_design", "b", std::nan("")},
        // An RC low-pass is no Butterworth design, whose cutoff is pre-warped.
        {"Bilinear transform of a 1st order RC lowpass with cutoff 1 kHz at fs = 10 kHz, coefficients?",
         "bilinear_rc_lowpass", "a1", -0.5218855527786236},
        // A word of a capability that still needs values the question does not give tells nothing apart.
        {"Convert the transmitter's 5 W into dBm.", "watts_to_dbm", "dBm", 36.98970004336019},
        {"Our transmitter puts out 2 W. What is that in dBW?", "watts_to_dbm", "dBW", 3.010299956639812},
        {"How many radians per second does the phase of a 60 Hz sine advance?", "period_from_frequency", "omega",
         376.99111843077515},
        // ...unless that capability's name says it: a bit rate is no count of bits.
        {"What SNR do I need, at minimum, to get 20 Mbit/s through?", "", "", 0.0},
        // The initials of a result's name say that result: 20 log10(4 pi d f / c).
        {"Link of 40 km at 5 GHz: what FSPL do I get?", "free_space_path_loss", "loss_db", 138.46838313516298},
        {"At which frequency is the PSD of [1, 0, -1, 0], sampled at 4 kHz, largest?", "periodogram",
         "peak_frequency", 1000.0},
        // A reading that does not know an asked word tells nothing apart from one that finds the result those
        // words name.
        {"x = [2, 1, 0] passes an FIR whose impulse response is [1, -1]; give the full linear convolution.",
         "linear_convolution", "y", std::nan("")},
        // ...but the output of a system is its whole convolution, which an FIR's output cut to the input's
        // length is not: [2, 3, 1].
        {"A system with impulse response 1, 0.5 gets the input 2, 2. Output sequence?", "linear_convolution", "y",
         std::nan("")},
        // A name glued to a participle ("Hilbert-transformed") says its capability as the two words would.
        {"Give the Hilbert-transformed samples of [1, 2, 3, 4].", "analytic_envelope", nullptr, 0.0},
        {"x = [0, 3, 0, -3]: what is its Hilbert-transformed sequence?", "analytic_envelope", nullptr, 0.0},
        {"What are the Haar-transformed coefficients of [4, 2, 6, 8], one level?", "haar_dwt", nullptr, 0.0},
        // A reading that needs nothing, doubts nothing and finds the asked result, whose name the question says,
        // is the closer one though it leaves a stated value over; one that places that value too but needs an
        // input or says no word of its own is not.
        {"The hum is expected around 25 Hz. Samples taken at 200 Hz: [0, 1, 0, -1, 0, 1, 0, -1]. At what frequency "
         "does the periodogram actually peak?",
         "periodogram", nullptr, 0.0},
        {"Field trial FT-2024-03 (firmware 1.3, 16 sensors): the gateway transmits 10 mW from a 5 dBi dipole at "
         "433 MHz, and a sensor 2 km away has a 2 dBi antenna. What power does the sensor receive in free space?",
         "friis_received_power", nullptr, 0.0},
        // A spectrum's parts stated and the samples they come from asked ("recover", "come from"): the inverse
        // transform (numpy.fft.ifft), not the forward one of the first list.
        {"The spectrum is Re = [2, 1, 0, 1], Im = [0, -1, 0, 1]. What samples does it come from?", "inverse_dft",
         "real", std::nan("")},
        {"Spectrum of the logger: real parts [4, 0, 4, 0] and imaginary parts [0, 2, 0, -2]. Recover the time "
         "samples.",
         "inverse_dft", "real", std::nan("")},
        {"The spectrum of last month's capture (3 bins) is Re = [3, 0, 0], Im = [0, 0, 0]. What time samples does "
         "it come from?",
         "inverse_dft", nullptr, 0.0},
        // The quadrature version of a real sequence is its Hilbert transform (scipy.signal.hilbert), never the
        // imaginary part of its spectrum.
        {"Give the quadrature (Hilbert) version of the samples [1, 0, -1, 0].", "analytic_envelope", "hilbert",
         std::nan("")},
        {"What is the quadrature version of the sequence [1, 0, -1, 0]?", "", "", 0.0},
        // Where no reading takes every value and finds what is asked, the capability that does, taking the
        // list, is read though its words weigh little (scipy.signal.freqz; numpy.fft.fft, first largest bin).
        {"FIR b = [0.5, 0.5] at fs = 10 kHz: gain at 2.5 kHz?", "frequency_response", "magnitude",
         0.7071067811865476},
        {"In which bin does the energy of [2, 0, -2, 0] end up?", "dft_spectrum", "peak_bin", 1.0},
        // The coefficients asked of a design are a digital filter's: the second frequency is its sampling rate
        // (scipy.signal.butter).
        {"Numerator of a 2nd-order Butterworth low-pass, cutoff 1 kHz at 8 kHz?", "butterworth_design", "b",
         std::nan("")},
        {"Feedback coefficients of a 4th-order Butterworth high-pass, corner 500 Hz at 4 kHz?", "butterworth_design",
         "a", std::nan("")},
        // Of readings that find no result asked, the one whose words weigh more and that doubts less is shown,
        // though it needs the order.
        {"Butterworth low-pass with its cutoff at 500 Hz: how much is it down at 1.5 kHz?", "butterworth_magnitude",
         "", 0.0},
        {"Butterworth lowpass, corner 2 kHz. How far down is it at 6 kHz?", "butterworth_magnitude", "", 0.0},
        // The -3 dB that defines the corner is no value left over: the design's denominator is answered.
        {"Using the bilinear transform, design a fourth-order digital Butterworth high-pass filter with a -3 dB "
         "corner of 500 Hz, sampled at 8 kHz. What are the denominator coefficients?",
         "butterworth_design", "a", std::nan("")},
        // (Said in the order they came, what the samples were gives way to what they became: none is left over.)
        {"Before the amplifier the samples were [1, 1, 1]; after it they are [0, 3, 0, -3, 0, 3]. Envelope of the "
         "amplifier output?",
         "analytic_envelope", "envelope", std::nan("")},
        {"After the mixer the samples are [0, 1, 0, -1, 0, 1]; before it they were [2, 2, 2]. What is the envelope "
         "of the mixer output?",
         "analytic_envelope", "", 0.0},
        // A gain factor said of amplitudes (a voltage or current gain, "V/V", "Vout/Vin") asked in dB is the
        // amplitude ratio's 20 log10; a VSWR or an impedance reading needs its own words. Beside any other plain
        // number, or with no kind said, the factor is left to the words.
        {"voltage gain of my preamp is 250x, what's that in dB?", "amplitude_ratio_to_db", "dB", 47.95880017344075},
        {"The amplifier's voltage gain is 40 V/V. Express it in dB.", "amplitude_ratio_to_db", "dB", 32.04119982655925},
        {"A buffer with a gain of 0.5 V/V: what is that in dB?", "amplitude_ratio_to_db", "dB", -6.020599913279624},
        {"line driver voltage gain measured at 3.2 V/V, what's the gain in dB?", "amplitude_ratio_to_db", "dB",
         10.102999566398122},
        {"the voltage gain of the stage is 31.6. What is that in dB?", "amplitude_ratio_to_db", "dB", 29.99374165236808},
        {"buffer stage: Vout/Vin = 0.8 -> dB?", "amplitude_ratio_to_db", "dB", -1.938200260161128},
        {"gain_v = 12   # Vout/Vin of the line amp -> in dB?", "amplitude_ratio_to_db", "dB", 21.5836249209525},
        {"The current gain of the driver is 12.5x. How many dB?", "amplitude_ratio_to_db", "dB", 21.93820026016113},
        {"power gain = 2000 W/W, in dB?", "power_ratio_to_db", "dB", 33.01029995663981},
        {"Coupler tap: 1/100 of the forward power. How many dB is that power ratio?", "power_ratio_to_db", "dB", -20.0},
        {"Stage 1 has a voltage gain of 10 and stage 2 a voltage gain of 40. What is stage 2's gain in dB?",
         "amplitude_ratio_to_db", "dB", 32.04119982655925},
        {"The amplifier's gain is 250x. In dB?", "", "", 0.0},
        // A voltage gain is no power ratio, and a gain not asked in dB asks something else.
        {"The voltage gain is 250x. What is the power gain in dB?", "", "", 0.0},
        {"The voltage gain is 10x. What is that as a power ratio?", "", "", 0.0},
        {"The preamp's voltage gain is 40 V/V. How much noise does it add?", "", "", 0.0},
        {"A voltage gain of 20 dB: what is it as a factor?", "db_to_amplitude_ratio", "ratio", 10.0},
        // ...and a level in dB asked in volts over volts is the amplitude ratio 10^(dB/20).
        {"the preamp gain came in at 17.5 dB. What is that as a linear V/V figure?", "db_to_amplitude_ratio", "ratio",
         7.498942093324558},
        // A standing-wave ratio is no ratio of powers to convert, and |Γ| is the reflection coefficient: the
        // mismatch loss -10 log10(1 - |Γ|^2) of a VSWR or a |Γ| stays theirs.
        {"standing wave ratio 3: how much power is lost to mismatch in dB?", "reflection_from_vswr", "mismatch_loss_db",
         1.2493873660829993},
        {"gamma = 0.2, how much power is lost to mismatch in dB?", "vswr_from_reflection", "mismatch_loss_db",
         0.17728766960431602},
        {"The antenna's VSWR is 2.5. What return loss is that in dB?", "reflection_from_vswr", "return_loss_db",
         7.359535705891888},
        // "taps" label a FIR filter's coefficients and say the FIR filter (numpy.convolve, cut to the input).
        {"taps = [0.2, 0.3, 0.5]; x = [1, 0, 0, 1]. What is y?", "fir_filter_output", "y", std::nan("")},
        {"taps = [0.5, 0.5]; x = [1, 3, 5, 7, 9]   -> y[n] = ?", "fir_filter_output", "y", std::nan("")},
        {"FIR: taps = [0.25, 0.5, 0.25], input = [4, 0, 0, 4]. Output?", "fir_filter_output", "y", std::nan("")},
        {"taps = [0.5, 0.5]: what is the DC gain?", "dc_gain", "gain", 1.0},
        {"taps = 31, hamming window, fs = 8 kHz, fc = 1 kHz: coefficients?", "fir_window_design", "h", std::nan("")},
        {"reference = [1, 2, 1], x = [0, 1, 2, 1, 0]: lag of the correlation peak?", "cross_correlation", "peak_lag",
         1.0},
        // The bins a peak is looked for among are no bin index: the spectrum's peak bin is asked.
        {"x = [0.1, 0.9, 0.2, -0.8, -0.1, 0.7, -0.2, -0.9]   # which FFT bin (0..N/2) holds the biggest peak?",
         "dft_spectrum", "peak_bin", 2.0},
        {"x = [0, 1, 0, -1]: which DFT bin (0..N-1) is strongest?", "dft_spectrum", "peak_bin", 1.0},
        {"Magnitude of DFT bin 2 for x = [1, 0, -1, 0]?", "dft_bin", "magnitude", 0.0},
        // A circular convolution by its short names; a plain "conv" stays the linear one.
        {"circconv x=(1; 2; 3; 4) h=(0; 1; 0; 0) -> y?", "circular_convolution", "y", std::nan("")},
        {"cconv of [1, 2, 3] and [0, 1, 0]?", "circular_convolution", "y", std::nan("")},
        {"conv of [1, 2, 3] and [0, 1, 0]?", "linear_convolution", "y", std::nan("")},
        // "Is stable the filter ...?": the verdict asked in another language's order.
        {"Is stable the filter with b = [1] and a = [1, -0.5]?", "poles_zeros", "stability", std::nan("")},
        // A name "A from B" gives A: the VSWR asked of a reflection coefficient is (1 + |Γ|)/(1 - |Γ|), the
        // reflection coefficient asked of a VSWR is (S - 1)/(S + 1); what each is given names no result.
        {"reflection coefficient of 0.25, what's the VSWR?", "vswr_from_reflection", "vswr", 5.0 / 3.0},
        {"Gamma magnitude 0.1, so what VSWR does the meter show?", "vswr_from_reflection", "vswr", 11.0 / 9.0},
        {"An SWR of 3 on the feed: what reflection coefficient is that?", "reflection_from_vswr", "gamma", 0.5},
        // "all 4 bins", "each of the bins": the whole spectrum's |X[k]| (numpy.abs(numpy.fft.fft)), no one bin;
        // bins said without "all" leave the bin open.
        {"x = [0, 1, 0, -1]. Give |X[k]| for each of the 4 bins.", "dft_spectrum", "magnitude", std::nan("")},
        {"The test vector [1, 1, 1, 1, 0, 0, 0, 0]: which |X[k]| should the FFT show in all 8 bins?", "dft_spectrum",
         "magnitude", std::nan("")},
        {"[1, 0, 0, 1]: |X[k]| at 4 bins?", "", "", 0.0},
        // "values" asked last, where no word names a result, asks a list: a window's samples
        // (scipy.signal.windows), not its main-lobe width; where both results are lists it says nothing.
        {"6 point hann window values pls", "window_coefficients", "w", std::nan("")},
        {"hamming window, N = 16: values?", "window_coefficients", "w", std::nan("")},
        {"b = [1], a = [1, -0.5], 5 samples: values?", "", "", 0.0},
        // A question that matches one impedance to another with a quarter-wave line asks the line's own
        // impedance sqrt(RL Z0), not the input impedance a line a quarter wave long shows; "input impedance"
        // asked stays the line's Z0 (ZL + j Z0 tan bl) / (Z0 + j ZL tan bl).
        {"lambda/4 matching line between 75 ohm cable and a 300 ohm dipole: what impedance for the line?",
         "quarter_wave_transformer", "Zt", 150.0},
        {"What impedance should a lambda/4 matching section have between a 50 ohm feeder and a 200 ohm load?",
         "quarter_wave_transformer", "Zt", 100.0},
        {"Before matching, what input impedance does a 100 ohm load show through 0.125 wavelengths of 50 ohm line?",
         "input_impedance", "Rin", 40.0},
        // A tone after a sampler, asked where it shows in "the spectrum": the frequency asked is the alias's
        // |f - fs round(f / fs)|, which no result of an FM spectrum read from the same two values is; a
        // bandwidth asked stays Carson's 2 (df + fm).
        {"Logger samples at 2 kHz, a 2.5 kHz vibration tone leaks in; at what frequency does it appear in the "
         "spectrum?",
         "alias_frequency", "f_alias", 500.0},
        {"A 900 Hz tone sampled at 1 kHz: what frequency shows up in the spectrum?", "alias_frequency", "f_alias",
         100.0},
        {"FM: 5 kHz deviation, 1 kHz tone. What bandwidth does the spectrum occupy?", "fm_spectrum",
         "carson_bandwidth", 12000.0},
        // Other trades name the noise by what they hear ("hum", "hiss", a "noise floor") and the signal by what
        // they want ("music", "speech"); both said, the ratio of the two powers. One of them alone, or two of one
        // side, leaves the reading open.
        {"In the studio the hum measures 0.3 mW while the music is at 1.5 W. Signal-to-noise as a plain ratio?",
         "snr_from_powers", "snr", 5000.0},
        {"Podcast mic: speech level 4 mW, background hiss 2 uW. SNR in dB?", "snr_from_powers", "snr_db",
         33.01029995663981},
        {"The hum measures 0.3 mW. What's the signal-to-noise ratio?", "", "", 0.0},
        {"The hiss is 2 mW and the hum is 1 mW. Signal-to-noise ratio in dB?", "", "", 0.0},
        // "the mean of the squares" is the average power (energy / N), "the sum of the squares" the energy;
        // said of another result, they still doubt.
        {"Average power (mean of the squares) of the samples [1.2, -0.8, 0.5, -1.1, 0.9]?", "signal_statistics",
         "power", 0.8700000000000001},
        {"Energy (mean of the squares) of [1, 2, 3]?", "signal_statistics", "", 0.0},
        {"Average power, the sum of the squares, of [1, 2, 3]?", "signal_statistics", "", 0.0},
        // Levels said combined, summed or together are one total (10 log10 of the summed milliwatts), not the
        // first of them converted; a level and a gain are not several levels.
        {"Combined power of 20 dBm, 20 dBm, 17 dBm and 23 dBm, in watts?", "dbm_power_sum", "total_W",
         0.4496449548596151},
        {"The four carriers are at 5 dBm, 5 dBm, 8 dBm and 2 dBm. Summed together, how many dBm is that?",
         "dbm_power_sum", "total_dBm", 11.528697248729706},
        {"Difference between 20 dBm and 17 dBm, in dB?", "", "", 0.0},
        {"Combined power of 20 dBm and a 3 dB attenuator, in watts?", "", "", 0.0},
        // An input that jumps from 0 to 1 is the unit step (scipy.signal.lfilter of ones); a jump to another
        // height is not.
        {"Firmware check: my 4-tap averager is b = [0.25, 0.25, 0.25, 0.25], a = [1]. When the sensor jumps "
         "from 0 to 1, what are the first six output samples?",
         "step_response", "s", std::nan("")},
        {"The knob goes from 0 to 1 suddenly; the firmware filter is b = [0.3], a = [1, -0.7]. Give the first "
         "eight samples out.",
         "step_response", "s", std::nan("")},
        {"b = [0.5, 0.5], a = [1]. The input jumps from 0 to 2: first four outputs?", "", "", 0.0},
        // The coefficients asked of an FIR designed from its taps, window and cutoff are its taps
        // (scipy.signal.firwin), not the window's samples.
        {"Anti-alias FIR for my vibration logger: 15 taps, Hann window, low-pass at 200 Hz, sampled at 2 kHz. "
         "Coefficients?",
         "fir_window_design", "h", std::nan("")},
        // "DC value", "DC level", "DC offset" of samples are their mean, which the capability calls the DC
        // value; a word only another result holds ("absolute", of the peak) is doubted of the mean.
        {"DC value of [1, -2, 3, -4]?", "signal_statistics", "mean", -0.5},
        {"DC level of the capture [0.2, 0.4, 0.1, 0.3]?", "signal_statistics", "mean", 0.25},
        {"Mean of the absolute values of [1, -2, 3, -4]?", "", "", 0.0},
        // A lab sheet's step that heads what follows is no value, and "record" asks what is to be written down.
        {"Lab sheet, step 5: the VNA reads a reflection coefficient magnitude of 0.1. Record the return loss.",
         "vswr_from_reflection", "return_loss_db", 20.0},
        {"Step 3 of the antenna lab: the analyzer shows |Γ| = 0.2. Record the VSWR.", "vswr_from_reflection", "vswr",
         1.4999999999999998},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.question);
        quvo::Json r = reply(c.question);
        if (*c.capability) {
            EXPECT_EQ(text_at(r, "/capability"), c.capability) << text_at(r, "/message");
        }
        if (!c.first)
            continue;
        if (!*c.first) {
            EXPECT_FALSE(r.find("answer")) << text_at(r, "/message");
            continue;
        }
        ASSERT_EQ(text_at(r, "/outcome"), "SOLVED") << text_at(r, "/message");
        expect_computed_answer(r);
        EXPECT_EQ(text_at(r, "/answer/values/0/0"), c.first);
        if (std::isnan(c.value))
            continue;
        const quvo::Json *v = r.pointer("/answer/values/0/1");
        ASSERT_TRUE(v && v->as_double());
        EXPECT_NEAR(*v->as_double(), c.value, 1e-9 * std::max(1.0, std::abs(c.value)));
    }
}

// The window leads with an answer's first row, so that row is the claim. A result the reading chose without
// its name leads only when the asked words tell it from the primary; words of the capability's own name ask
// for the primary. Values from NumPy.
// A line of symbols given values, spaced apart, reads exactly as the same line written with commas.
TEST(PackAsk, SymbolLinesReadAsWrittenWithCommas) {
    const std::pair<const char *, const char *> lines[] = {
        {"fs=48k N=1024 df?", "fs=48k, N=1024, df?"},
        {"N=2048   fs=44.1 kHz duration?", "N=2048, fs=44.1 kHz, duration?"},
        {"fs = 8 kHz N = 256 df?", "fs = 8 kHz, N = 256, df?"},
        {"Vp=10 V Vrms?", "Vp=10 V, Vrms?"},
        {"x=[1,2,3] mean?", "x=[1,2,3], mean?"},
        {"x=[1,2] h=[1,1] conv?", "x=[1,2], h=[1,1], conv?"},
        {"B=3k SNR=30dB C?", "B=3k, SNR=30dB, C?"},
        {"EbN0=7dB BPSK BER?", "EbN0=7dB, BPSK BER?"},
        {"f=50 Hz T?", "f=50 Hz, T?"},
        {"df=5k fm=1k beta?", "df=5k, fm=1k, beta?"},
        // however the line ends
        {"Pt=2W Gt=10dBi Gr=3dBi f=5.8G d=3k -> Pr in dBm", "Pt=2W, Gt=10dBi, Gr=3dBi, f=5.8G, d=3k -> Pr in dBm"},
        {"b=[1, 1] a=[1, -0.5] x=[1, 0, 0] -> y", "b=[1, 1], a=[1, -0.5], x=[1, 0, 0] -> y"},
        // numbers apart by spaces alone after "=", ":" or a noun of a list's entries
        {"FIR taps 0.1 0.1 0.1 0.1 -- DC gain in dB?", "FIR taps 0.1, 0.1, 0.1, 0.1 -- DC gain in dB?"},
        {"IDFT of X = 4 0 0 0", "IDFT of X = 4, 0, 0, 0"},
        {"RMS of samples 2 -1 3 -4 0", "RMS of samples 2, -1, 3, -4, 0"},
        {"energy of the samples 1 -2 3 -4", "energy of the samples 1, -2, 3, -4"},
        {"3-pt circular conv: x = 1 0 2, h = 3 1 1", "3-pt circular conv: x = 1, 0, 2, h = 3, 1, 1"},
        {"first 6 samples of impulse response b=1 a=1 -1.2 0.5", "first 6 samples of impulse response b=1 a=1, -1.2, 0.5"},
        {"haar dwt one level, x: 4 6 10 12 8 6 5 5", "haar dwt one level, x: 4, 6, 10, 12, 8, 6, 5, 5"},
    };
    for (const auto &[spaced, commas] : lines) {
        SCOPED_TRACE(spaced);
        quvo::Json a = reply(spaced), b = reply(commas);
        EXPECT_EQ(text_at(a, "/outcome"), text_at(b, "/outcome"));
        EXPECT_EQ(text_at(a, "/capability"), text_at(b, "/capability"));
        EXPECT_EQ(text_at(a, "/target"), text_at(b, "/target"));
        auto inputs = [](const quvo::Json &r) { return r.find("inputs") ? quvo::json_write(*r.find("inputs")) : std::string(); };
        EXPECT_EQ(inputs(a), inputs(b));
        EXPECT_EQ(text_at(a, "/message"), text_at(b, "/message"));
    }
}

TEST(PackAsk, TheFirstRowIsTheResultTheWordsAsk) {
    const std::pair<SolvedCase, double> cases[] = {
        {{"what's the rectified average of a 6 V peak sine?", "sine_rms", R"({"Vp":"6 V"})", "Vavg"}, 3.819718634205488},
        {{"Vrms of a 12 V peak sine?", "sine_rms", R"({"Vp":"12 V"})", "Vrms"}, 8.48528137423857},
        // Two results asked, joined by "and" or "also": the first asked leads, whichever order they come in.
        {{"2 W in dBm, and in dBW?", "watts_to_dbm", R"({"P":"2 W"})", "dBm"}, 33.01029995663981},
        {{"What is 0.5 W in dBm and in dBW?", "watts_to_dbm", R"({"P":"0.5 W"})", "dBm"}, 26.989700043360187},
        {{"What is 30 dBm in watts? Also in dBW if you can.", "dbm_to_watts", R"({"dBm":30})", "P"}, 1.0},
        {{"A 10 V peak sine: RMS, and then peak-to-peak?", "sine_rms", R"({"Vp":"10 V"})", "Vrms"}, 7.0710678118654755},
        {{"A 5 V peak sine: peak-to-peak, and then RMS?", "sine_rms", R"({"Vp":"5 V"})", "Vpp"}, 10.0},
        // ...also when the second is asked by its symbol or a unit, or the first opens a clause set off by a comma.
        {{"The SWR of a 25 ohm load on 50 ohm line, and its return loss?", "reflection_coefficient",
          R"({"RL":"25 ohm","Z0":"50 ohm"})", "vswr"}, 2.0},
        {{"Gamma 0.2: return loss, and VSWR?", "vswr_from_reflection", R"({"gamma":0.2})", "return_loss_db"}, 13.979400086720375},
        {{"AM carrier 100 W, m 0.5: total power and efficiency?", "am_power", R"({"Pc":"100 W","m":0.5})", "Pt"}, 112.5},
        {{"Rect pulse A = 1, tau = 1 ms, f = 500 Hz: first null and X(f)?", "rect_pulse_spectrum",
          R"({"A":1,"tau":"1 ms","f":"500 Hz"})", "first_null"}, 1000.0},
        {{"Ps = 1 mW, Pn = 10 uW: SNR linear and in dB?", "snr_from_powers", R"({"Ps":"1 mW","Pn":"10 uW"})", "snr"}, 100.0},
        // "from full scale down to one LSB" spans a range of levels: the dynamic range, not the SQNR.
        {{"12-bit converter. How many dB from full scale down to one LSB?", "quantization_snr", R"({"bits":12})",
          "dynamic_range_db"}, 72.24719895935549},
        {{"16-bit ADC. How many dB of SQNR?", "quantization_snr", R"({"bits":16})", "sqnr_db"}, 0.0},
        // The number of points or values of a result counts its samples.
        {{"x = [1, 2, 3], h = [1, 1]: number of output points of the convolution?", "linear_convolution",
          R"({"x":[1,2,3],"h":[1,1]})", "length"}, 4.0},
        // ", then" joins two results as "and" does; a lone word that is one result's symbol names that one.
        {{"12-bit ADC: dynamic range, then SQNR?", "quantization_snr", R"({"bits":12})", "dynamic_range_db"}, 72.24719895935549},
        {{"Deviation 6 kHz, tone 2 kHz: beta, and the Carson bandwidth?", "fm_spectrum", R"({"df":"6 kHz","fm":"2 kHz"})", "beta"},
         3.0},
        // A bare word that begins several symbols is the primary among them; words that spell a symbol name it, and
        // a clause opened by ", and" asks the second.
        {{"Load 100 ohm on a 50 ohm line: gamma, and the VSWR?", "reflection_coefficient", R"({"RL":"100 ohm","Z0":"50 ohm"})",
          "gamma_mag"}, 0.3333333333333333},
        {{"Cross-correlate x = [1, 2, 3, 4] and y = [0, 1, 2, 3]: peak value and lag?", "cross_correlation",
          R"({"x":[1,2,3,4],"y":[0,1,2,3]})", "peak_value"}, 20.0},
        {{"x = [1, 0, 2], y = [2, 1, 0]: largest correlation value, and at which lag?", "cross_correlation",
          R"({"x":[1,0,2],"y":[2,1,0]})", "peak_value"}, 4.0},
        {{"Chebyshev type I, fp = 2 kHz, fstop = 5 kHz, ripple 0.5 dB, attenuation 30 dB: low-pass or high-pass, and what order?",
          "chebyshev1_order_analog", R"({"fp":"2 kHz","fstop":"5 kHz","Rp":0.5,"As":30})", "type"}, 0.0},
        {{"b = [1, 1], a = [1, -0.5]: is it stable, and what is the largest pole radius?", "poles_zeros",
          R"({"b":[1,1],"a":[1,-0.5]})", "stability"}, 0.0},
        // An ordinal read as the harmonic's number names no result of the two.
        {{"Triangle wave 1 V peak: third harmonic rms, and its amplitude?", "fourier_series_harmonic",
          R"({"waveform":"triangle","A":1,"n":3})", "rms"}, 0.0636843520278618},
        // The largest value of a result written by its symbol is the one result that is its largest.
        {{"What is the largest value of r_xy over all lags for x = [1, 2, 3] and y = [3, 2, 1]?", "cross_correlation",
          R"({"x":[1,2,3],"y":[3,2,1]})", "peak_value"}, 12.0},
        // The span between the first nulls is the null-to-null width; in Hz when Hz are asked.
        {{"Hann window N = 64: how many bins between the first nulls?", "window_mainlobe_width", R"({"window":"hann","N":64})",
          "width_bins"}, 4.0},
        {{"Hamming window, 128 points: how wide is the main lobe between the first nulls, in bins?", "window_mainlobe_width",
          R"({"window":"hamming","N":128})", "width_bins"}, 4.0},
        {{"Hann window N = 64 at fs = 8 kHz: how many hertz between the first nulls?", "window_mainlobe_width",
          R"({"window":"hann","N":64,"fs":"8 kHz"})", "width_hz"}, 500.0},
        // What a result is compared with names no result: J_n(beta) of the sidebands, J_0 only of the carrier asked.
        {{"Setting up a Bessel-null check: deviation 12 kHz, modulating tone 4 kHz. What's the relative amplitude of the "
          "second pair of sidebands compared with the unmodulated carrier?", "fm_spectrum",
          R"({"df":"12 kHz","fm":"4 kHz","n":2})", "Jn"}, 0.4860912605858912},
        {{"Deviation 10 kHz, tone 5 kHz, n = 1: sideband amplitude versus the unmodulated carrier?", "fm_spectrum",
          R"({"df":"10 kHz","fm":"5 kHz","n":1})", "Jn"}, 0.5767248077568736},
        {{"Deviation 12 kHz, tone 4 kHz, n = 2: sideband amplitude with respect to the unmodulated carrier?", "fm_spectrum",
          R"({"df":"12 kHz","fm":"4 kHz","n":2})", "Jn"}, 0.4860912605858912},
        {{"Deviation 3 kHz, tone 1 kHz: what's the carrier amplitude compared with the unmodulated carrier?", "fm_spectrum",
          R"({"df":"3 kHz","fm":"1 kHz"})", "carrier"}, -0.2600519549019335},
        // "estimate" after a noun is what is asked: the bit error rate estimate is SER / log2 M; the symbol one the SER.
        {{"8-PSK with Eb/N0 of 12 dB: bit error probability estimate?", "mpsk_symbol_error", R"({"M":"8","ebn0_db":12})",
          "ber_approx"}, 6.337878823300311e-05},
        {{"Cable modem at 256-QAM with Eb/N0 of 20 dB measured on the headend analyzer. What's the Gray-coded bit error rate "
          "estimate?", "mqam_symbol_error", R"({"M":"256","ebn0_db":20})", "ber_approx"}, 0.0005047962759446162},
        {{"64-QAM at Eb/N0 = 16 dB: what's the symbol error rate estimate?", "mqam_symbol_error", R"({"M":"64","ebn0_db":16})",
          "ser"}, 0.0013026192741997233},
        // A step not taken ("before dividing by bits per symbol") names no result; an ordinal read as the pair's
        // number asks nothing more.
        {{"8-PSK at Eb/N0 = 10 dB: symbol error rate, before dividing by bits per symbol?", "mpsk_symbol_error",
          R"({"M":"8","ebn0_db":10})", "ser"}, 0.0030341859621386734},
        {{"FM, deviation 75 kHz, fm 15 kHz: the second sideband pair's amplitude versus the unmodulated carrier?", "fm_spectrum",
          R"({"df":"75 kHz","fm":"15 kHz","n":2})", "Jn"}, 0.046565116277752304},
        {{"Periodogram PSD estimate of x = [1, 2, 1, 0], fs = 8 kHz?", "periodogram", R"({"x":[1,2,1,0],"fs":"8 kHz"})", "psd"},
         0.0},
        // "per hertz" set off by a comma still asks the amount per hertz.
        {{"Shannon capacity for B = 1 MHz and SNR = 10 dB, per hertz of bandwidth?", "shannon_capacity",
          R"({"B":"1 MHz","snr_db":10})", "efficiency"}, 3.4594316186372973},
        // An order, then a question of its own: the question names what is asked; with none, the order does.
        {{"Convolve x = 1, 2, 3, 4 with h = 1, 1, 1. How long is the result?", "linear_convolution",
          R"({"x":[1,2,3,4],"h":[1,1,1]})", "length"}, 6.0},
        {{"Convolve x = 1, 2, 3 and h = 1, 1. What do you get?", "linear_convolution", R"({"x":[1,2,3],"h":[1,1]})", "y"}, 0.0},
        // Terse lines of symbols: names given values and the asked result's own symbol tie the line to the
        // capability whose symbols they are; the angle sign or "arg" asks a phase, as bars ask a magnitude.
        {{"Vp = 170 V -> Vpp?", "sine_rms", R"({"Vp":"170 V"})", "Vpp"}, 340.0},
        {{"Vp = 5 V: Vavg?", "sine_rms", R"({"Vp":"5 V"})", "Vavg"}, 3.183098861837907},
        // "min" before the unit is the "minimum" the meanings write, not the piece of the Eb/N0 result's symbol.
        {{"C = 10 Mbit/s, B = 2 MHz -> min SNR in dB?", "shannon_min_snr", R"({"C":1e+07,"B":"2 MHz"})", "snr_db"}, 14.913616938342727},
        {{"C = 20 Mbit/s, B = 4 MHz: min SNR (dB)?", "shannon_min_snr", R"({"C":2e+07,"B":"4 MHz"})", "snr_db"}, 14.913616938342727},
        // The largest of a noun, taken over the bins, is the largest value, not the bin it lies in.
        {{"Largest magnitude among the FFT bins of [1, 1, 1, 1]?", "dft_spectrum", R"({"x":[1,1,1,1]})", "peak_magnitude"}, 4.0},
        {{"Biggest DFT magnitude across all bins of [1, 2, 3, 4]?", "dft_spectrum", R"({"x":[1,2,3,4]})", "peak_magnitude"},
         10.0},
        {{"Which FFT bin of [1, 0, -1, 0] has the largest magnitude?", "dft_spectrum", R"({"x":[1,0,-1,0]})", "peak_bin"}, 1.0},
        // The input's own symbol before "=" says what the value is: "Δf" is the deviation whatever a result's
        // words share with the line, and "RMS" past the arrow is the result asked, not the value's reference.
        {{"FM: \u0394f = 75 kHz, fm = 15 kHz -> Carson BW?", "fm_spectrum", R"({"df":"75 kHz","fm":"15 kHz"})",
          "carson_bandwidth"},
         180000.0},
        {{"\u0394f = 5 kHz, fm = 1 kHz -> \u03b2?", "fm_spectrum", R"({"df":"5 kHz","fm":"1 kHz"})", "beta"}, 5.0},
        {{"Sine, Vp = 311 V -> RMS?", "sine_rms", R"({"Vp":"311 V"})", "Vrms"}, 219.91020894901627},
        // "Δf?" asked of a DFT is its bin spacing; "Aeff" is the effective aperture Ae.
        {{"N = 512, fs = 8 kHz -> \u0394f?", "frequency_resolution", R"({"fs":"8 kHz","N":512})", "df"}, 15.625},
        {{"Parabolic, D = 1 m, f = 4 GHz, \u03b7 = 0.65 -> Aeff?", "dish_antenna_gain", R"({"D":"1 m","f":"4 GHz","eta":0.65})",
          "Ae"},
         0.5105088062083414},
        {{"D = 3 m, f = 10 GHz, eta = 0.55: Aeff?", "dish_antenna_gain", R"({"D":"3 m","f":"10 GHz","eta":0.55})", "Ae"},
         3.8877209088173696},
        {{"b = [1, -1], f = 1 kHz, fs = 4 kHz -> \u2220H?", "frequency_response", R"({"b":[1,-1],"f":"1 kHz","fs":"4 kHz"})", "phase"},
         0.7853981633974483},
        {{"b = [1, 1], a = [1, -0.5], f = 1 kHz, fs = 8 kHz -> arg H?", "frequency_response",
          R"({"b":[1,1],"f":"1 kHz","fs":"8 kHz","a":[1,-0.5]})", "phase"},
         -0.89317311847411},
        {{"ZL = 75 + j25 \u03a9, Z0 = 50 \u03a9 -> \u2220\u0393?", "reflection_coefficient",
          R"({"RL":"75 Ω","Z0":"50 Ω","XL":"25 Ω"})", "gamma_angle_deg"},
         33.69006752597979},
        // A whole number right after the noun it counts ("sideband pair 3") is that index, not the result.
        {{"What is the amplitude of sideband pair 3 for a deviation of 5 kHz and a 2 kHz tone?", "fm_spectrum",
          R"({"df":"5 kHz","fm":"2 kHz","n":3})", "Jn"},
         0.21660039103911355},
        // "the third harmonic" labels the harmonic number given; what is asked is its size relative to the
        // fundamental, and without those words, its amplitude.
        {{"How large is the third harmonic of a 1 V triangle wave relative to the fundamental?", "fourier_series_harmonic",
          R"({"waveform":"triangle","A":1,"n":3})", "relative"},
         0.1111111111111111},
        {{"How big is the 5th harmonic of a 2 V square wave compared to the fundamental?", "fourier_series_harmonic",
          R"({"waveform":"square","A":2,"n":5})", "relative"},
         0.2},
        {{"How large is the third harmonic of a 1 V triangle wave?", "fourier_series_harmonic",
          R"({"waveform":"triangle","A":1,"n":3})", "amplitude"},
         0.09006327434874468},
        // A verb of cause after a head that names the result, or with a subject of its own, asks the result.
        {{"What alias does a 130 Hz tone produce when sampled at 200 Hz?", "alias_frequency", R"({"f":"130 Hz","fs":"200 Hz"})", "f_alias"}, 70.0},
        {{"What voltage ratio produced 20 dB?", "db_to_amplitude_ratio", R"({"dB":20})", "ratio"}, 10.0},
        {{"What frequency gives a period of 2 ms?", "frequency_from_period", R"({"T":"2 ms"})", "f"}, 500.0},
        {{"What rms voltage does a 10 V peak sine give?", "sine_rms", R"({"Vp":"10 V"})", "Vrms"}, 7.0710678118654755},
        // A documented question whose words ask a result other than the primary leads with that result.
        {{"What is the Bessel amplitude of sideband pair 3 for a deviation of 5 kHz and a 2 kHz tone?", "fm_spectrum",
          R"({"df":"5 kHz","fm":"2 kHz","n":3})", "Jn"},
         0.21660039103911358},
        {{"What is the return loss of an antenna with a VSWR of 1.5?", "reflection_from_vswr", R"({"vswr":1.5})", "return_loss_db"},
         13.979400086720375},
        // A frequency asked in radians is the angular frequency.
        {{"Period 4 ms: what frequency value in rad?", "frequency_from_period", R"({"T":"4 ms"})", "omega"}, 1570.7963267948965},
        {{"A 20 ms period. Frequency in radians?", "frequency_from_period", R"({"T":"20 ms"})", "omega"}, 314.1592653589793},
        // A gloss naming the capability leaves the unit asked to choose the result.
        {{"How much delay, in seconds, does it add to a 1 kHz tone (group delay)? b = [1, 2, 1], fs = 8 kHz.", "group_delay",
          R"({"b":[1,2,1],"f":"1 kHz","fs":"8 kHz"})", "seconds"},
         0.000125},
        // A documented question whose symbol is the linear result's, asked in dB.
        {{"A signal of 2 mW sits on noise of 10 uW. What is the SNR in dB?", "snr_from_powers", R"({"Pn":"10 uW","Ps":"2 mW"})", "snr_db"},
         23.010299956639813},
        // The total of several inputs is the result, though said as "input".
        {{"Two tones at 18 dBm and 21 dBm are applied. Total input power in dBm?", "dbm_power_sum", R"({"levels":[18,21]})", "total_dBm"},
         22.764348624364853},
        // "The input is" stating a value, not asking one, asks nothing back.
        {{"The input is a 7 kHz tone sampled at 10 kHz. What frequency is observed?", "alias_frequency",
          R"({"f":"7 kHz","fs":"10 kHz"})", "f_alias"},
         3000.0},
        {{"Find the attenuation of a Butterworth filter of order 3 with a cutoff of 10 kHz at 30 kHz.", "butterworth_magnitude",
          R"({"N":3,"f":"30 kHz","fc":"10 kHz"})", "attenuation_db"},
         28.633228601204557},
        // The reference said first, the harmonic numbered in words.
        {{"Relative to the fundamental, how big is the fifth harmonic of a triangle wave with 1 V peak?",
          "fourier_series_harmonic", R"({"waveform":"triangle","A":1,"n":5})", "relative"},
         0.04},
        {{"Compared to the fundamental, how big is the third harmonic of a 4 V square wave?", "fourier_series_harmonic",
          R"({"waveform":"square","A":4,"n":3})", "relative"},
         0.3333333333333333},
        // What a line is matched "onto" is the line; the dipole or antenna is the load.
        {{"What impedance does a quarter-wave matcher need for a 200 Ω folded dipole onto 75 Ω line?",
          "quarter_wave_transformer", R"({"RL":"200 Ω","Z0":"75 Ω"})", "Zt"},
         122.47448713915891},
        {{"Match a 200 ohm antenna onto a 50 ohm feedline with a quarter-wave section. What Zt?",
          "quarter_wave_transformer", R"({"RL":"200 ohm","Z0":"50 ohm"})", "Zt"},
         100.0},
        // The reference asked ("rms") is the result that has it, not the plain amplitude.
        {{"What is the rms amplitude of the 3rd harmonic of a 10 V peak square wave?", "fourier_series_harmonic",
          R"({"waveform":"square","A":10,"n":3})", "rms"},
         3.0010543871903534},
        {{"Effective collecting area of a 2 m dish at 12 GHz, 55 % efficient?", "dish_antenna_gain",
          R"({"D":"2 m","f":"12 GHz","eta":0.55})", "Ae"},
         1.7278759594743864},
        {{"Zin of a 50 ohm line 0.125 wavelength long into a 100 ohm load?", "input_impedance",
          R"({"RL":"100 ohm","Z0":"50 ohm","length":0.125})", "Rin"},
         40.0},
        {{"magnitude of the impedance seen at the input of a 75 ohm line 0.2 wavelengths long ending in 150 ohm?",
          "input_impedance", R"({"RL":"150 ohm","Z0":"75 ohm","length":0.2})", "abs_zin"},
         44.143691817146355},
        {{"Rectangular pulse, amplitude 3, width 2 ms: spectrum value at 100 Hz?", "rect_pulse_spectrum",
          R"({"A":3,"tau":"2 ms","f":"100 Hz"})", "X"},
         0.005612935702731834},
        {{"samples [1, 0, -1, 0] taken at 8 kHz: where is the PSD peak?", "periodogram",
          R"({"x":[1,0,-1,0],"fs":"8 kHz"})", "peak_frequency"},
         2000.0},
        {{"For h = [1, 1] and x = [1, 2, 3], how long is the result?", "linear_convolution",
          R"({"x":[1,2,3],"h":[1,1]})", "length"},
         4.0},
        // A count of a noun that one result's meaning counts; a sentence typed as "need the ...".
        {{"Given x = [2, 1] and h = [1, 1, 1], find the number of samples in their linear convolution.",
          "linear_convolution", R"({"x":[2,1],"h":[1,1,1]})", "length"},
         4.0},
        {{"periodogram of [1, 0, -1, 0] at 8 kHz? need the psd values", "periodogram",
          R"({"x":[1,0,-1,0],"fs":"8 kHz"})", "psd"},
         0.0},
        // "transmit and receive" joins two words: no order to receive, and the asked unit picks the level.
        {{"A 5.6 GHz radar puts out 250 kW through a 40 dBi dish used for transmit and receive; a 5 m^2 target is "
          "50 km away. What is the echo power at the receiver in dBm?",
          "radar_received_power", R"({"Pt":"250 kW","G_db":40,"f":"5.6 GHz","sigma":"5 m^2","R":"50 km"})", "Pr_dbm"},
         -75.39334244558853},
        // ...while a verb after "and" with its object still orders.
        {{"x = [1, 2, 3], h = [1, 1]. Flip h and convolve them.", "linear_convolution", R"({"x":[1,2,3],"h":[1,1]})",
          "y"},
         0.0},
        // The plural "sidebands" with nothing singling one out is the power in both; "each" keeps the one.
        {{"carrier 1 kW, index 0.5: how much power goes into the sidebands?", "am_power", R"({"Pc":"1 kW","m":0.5})", "Psb"},
         125.0},
        {{"carrier 400 W, index 0.8: what power do the sidebands carry?", "am_power", R"({"Pc":"400 W","m":0.8})", "Psb"},
         128.0},
        // A unit fits several results; a scope word after it ("upper", "lower") reads as their meanings say it.
        {{"Carrier 500 W, modulation index 0.8. How many watts land in the upper sideband only?", "am_power",
          R"({"Pc":"500 W","m":0.8})", "Pusb"},
         80.0},
        {{"AM carrier 2 kW, m = 0.5. How many watts sit in the lower sideband?", "am_power", R"({"Pc":"2 kW","m":0.5})",
          "Pusb"},
         125.0},
        // A blank to fill in closes the question: its own sentence names the result, not the values before it.
        {{"b = [1, 1], fs = 8 kHz, f = 1 kHz. Phase of H in radians: ____", "frequency_response",
          R"({"b":[1,1],"f":"1 kHz","fs":"8 kHz"})", "phase"},
         -0.39269908169872414},
        {{"b = [1, 1], a = [1, -0.5]. DC gain in dB: ____", "dc_gain", R"({"b":[1,1],"a":[1,-0.5]})", "gain_db"},
         12.041199826559248},
        // "the number", "the value" only stand for the answer; the unit said for it picks the result.
        {{"The radio is rated 27 dBm but the report wants everything in dBW. What's the number?", "dbm_to_watts",
          R"({"dBm":27})", "dBW"},
         -3.0},
        {{"Signal 5 mW over noise 50 uW. Our table lists SNR in dB; what's the figure?", "snr_from_powers",
          R"({"Ps":"5 mW","Pn":"50 uW"})", "snr_db"},
         20.0},
        // "What should I get?" asks for the answer to the sentence before; "through the analytic signal" is
        // the way, not the result.
        {{"For homework I must find the envelope of [1, 0, -1, 0] through the analytic signal. What should I get?",
          "analytic_envelope", R"({"x":[1,0,-1,0]})", "envelope"},
         0.0},
        {{"I have to work out the RMS of x = [1, -2, 3, 0] by hand. What do I get?", "signal_statistics",
          R"({"x":[1,-2,3,0]})", "rms"},
         1.8708286933869707},
        {{"carrier 1 kW, index 0.5: power in each of the sidebands?", "am_power", R"({"Pc":"1 kW","m":0.5})", "Pusb"}, 62.5},
        // A short result symbol in the plural ("the a's") names that result.
        {{"60 Hz notch, Q 25, fs 2 kHz. What are the a's?", "notch_filter_design", R"({"f0":"60 Hz","Q":25,"fs":"2 kHz"})",
          "a"},
         0.0},
        {{"Notch at 60 Hz, Q 30, fs 1 kHz: the poles' coefficients (the a's)?", "notch_filter_design",
          R"({"f0":"60 Hz","Q":30,"fs":"1 kHz"})", "a"},
         0.0},
        {{"2nd-order Butterworth low-pass, fc = 1 kHz, fs = 8 kHz: the a's?", "butterworth_design",
          R"({"N":2,"fc":"1 kHz","fs":"8 kHz","btype":"lowpass"})", "a"},
         0.0},
        {{"Notch at 50 Hz, Q = 30, fs = 1 kHz: the b's?", "notch_filter_design", R"({"f0":"50 Hz","Q":30,"fs":"1 kHz"})", "b"},
         0.0},
        // What is lost to a mismatch is the mismatch loss; "dB above a watt" is a level in dBW.
        {{"75 ohm load on a 50 ohm line: how much power do I lose to the mismatch?", "reflection_coefficient",
          R"({"RL":"75 ohm","Z0":"50 ohm"})", "mismatch_loss_db"},
         0.0},
        {{"SWR 2: how much is lost to the mismatch, in dB?", "reflection_from_vswr", R"({"vswr":2})", "mismatch_loss_db"}, 0.0},
        {{"0.5 W: how many dB above a watt?", "watts_to_dbm", R"({"P":"0.5 W"})", "dBW"}, 0.0},
        // The mean of a window's samples is its coherent gain.
        {{"Mean value of a 16-sample Hamming window?", "window_coefficients", R"({"window":"hamming","N":16})", "coherent_gain"},
         0.51125},
        {{"average value of a 12 point hann window", "window_coefficients", R"({"window":"hann","N":12})", "coherent_gain"},
         0.4583333333333333},
        // An engineer's word for the aperture.
        {{"3 m dish, 10 GHz, efficiency 0.6: capture area?", "dish_antenna_gain", R"({"D":"3 m","f":"10 GHz","eta":0.6})", "Ae"},
         4.241150082346221},
        {{"Analog Butterworth, N = 2, fc = 1 kHz: rejection at 5 kHz?", "butterworth_magnitude",
          R"({"N":2,"fc":"1 kHz","f":"5 kHz"})", "attenuation_db"},
         27.965743332104296},
        // Every word of a result's symbol said in the asked sentence, and no other result's.
        {{"x = [1, 2, 1] and y = [1, 1]: peak xcorr value?", "cross_correlation", R"({"x":[1,2,1],"y":[1,1]})", "peak_value"},
         3.0},
        {{"Cross-correlate [3, 1, 2] with [1, 2]: what is the peak correlation value?", "cross_correlation",
          R"({"x":[3,1,2],"y":[1,2]})", "peak_value"},
         6.0},
        {{"For a 512-point Blackman window, at which bin is the first null?", "window_mainlobe_width",
          R"({"window":"blackman","N":512})", "first_null_bins"},
         3.0},
        {{"For a 128-point Hann window, which bin does the main lobe's first null land on?", "window_mainlobe_width",
          R"({"window":"hann","N":128})", "first_null_bins"},
         2.0},
        // A zero of a response is its null.
        {{"256-point Hamming window: the first zero of the main lobe?", "window_mainlobe_width",
          R"({"window":"hamming","N":256})", "first_null_bins"},
         2.0},
        {{"For a 512-point Blackman window, where is the first zero?", "window_mainlobe_width",
          R"({"window":"blackman","N":512})", "first_null_bins"},
         3.0},
        // A place noun beside the extreme asks where the largest value lies, not how large it is.
        {{"x = [0, 1, 0, -1]: peak location in the DFT?", "dft_spectrum", R"({"x":[0,1,0,-1]})", "peak_bin"}, 1.0},
        {{"x = [0, 1, 0, -1, 0, 1, 0, -1]: location of the peak in the FFT?", "dft_spectrum",
          R"({"x":[0,1,0,-1,0,1,0,-1]})", "peak_bin"},
         2.0},
        {{"samples [1, 0, -1, 0] at 8 kHz: periodogram peak location?", "periodogram", R"({"x":[1,0,-1,0],"fs":"8 kHz"})",
          "peak_frequency"},
         2000.0},
        {{"x = [0, 1, 0, -1]: peak magnitude of the DFT?", "dft_spectrum", R"({"x":[0,1,0,-1]})", "peak_magnitude"}, 2.0},
        // A unit closing the question, given by two results: the words before it in its sentence pick one,
        // not those of the capability's name ("main lobe").
        {{"256-point Hamming window: the first zero of the main lobe, in bins?", "window_mainlobe_width",
          R"({"window":"hamming","N":256})", "first_null_bins"},
         2.0},
        {{"For a 512-point Blackman window, where does the main lobe's first zero fall, in bins?", "window_mainlobe_width",
          R"({"window":"blackman","N":512})", "first_null_bins"},
         3.0},
        {{"Hann, N = 256: how wide is the main lobe, in bins?", "window_mainlobe_width", R"({"window":"hann","N":256})",
          "width_bins"},
         4.0},
        {{"Stages NF [1, 8] dB, gains [20, 10] dB: the overall gain, in dB?", "noise_figure_cascade",
          R"({"nf_db":[1,8],"gain_db":[20,10]})", "gain_db"},
         30.0},
        {{"coherent BFSK BER, Eb/N0 8 dB", "bpsk_ber", R"({"ebn0_db":8})", "ber_bfsk"}, 0.006004386400163561},
        // "what does X give?": the subject of a verb of showing that closes the question is asked.
        {{"x = [1, 0, -1, 0]: what does the Hilbert transform give?", "analytic_envelope", R"({"x":[1,0,-1,0]})", "hilbert"},
         0.0},
        // A share or a proportion of a whole is the result that is a fraction of it.
        {{"carrier 200 W, index 0.7: what share of the power ends up in the sidebands?", "am_power",
          R"({"Pc":"200 W","m":0.7})", "efficiency"},
         0.0},
        {{"Deviation 10 kHz, tone 5 kHz, n 1: what share of the power lies inside Carson's bandwidth?", "fm_spectrum",
          R"({"df":"10 kHz","fm":"5 kHz","n":1})", "power_in_carson"},
         0.0},
        {{"AM, carrier 500 W, m = 0.5: what proportion of the total power is in the sidebands?", "am_power",
          R"({"Pc":"500 W","m":0.5})", "efficiency"},
         0.0},
        // "cycles per second" is hertz spelled out: the one result in it.
        {{"Bin 12 of a 256-point FFT at 8 kHz: how many cycles per second?", "bin_frequency",
          R"({"k":12,"fs":"8 kHz","N":256})", "f_k"},
         375.0},
        {{"A 7 kHz tone sampled at 10 kHz shows up at how many cycles per second?", "alias_frequency",
          R"({"f":"7 kHz","fs":"10 kHz"})", "f_alias"},
         3000.0},
        // A level's unit spelled out with a hyphen is that level, not a power in watts.
        {{"Convert 10 dBm to decibel-watts.", "dbm_to_watts", R"({"dBm":10})", "dBW"}, -20.0},
        {{"Two signals at 10 dBm and 13 dBm: total in decibel-milliwatts?", "dbm_power_sum", R"({"levels":[10,13]})",
          "total_dBm"},
         0.0},
        {{"x = [4, 6, 10, 12], one level: what do the detail coefficients show?", "haar_dwt",
          R"({"x":[4,6,10,12],"levels":1})", "details"},
         0.0},
        // A lone word in brackets in the asked sentence, of one result other than the primary.
        {{"What would an impedance meter read (magnitude) at the input of a 0.2-wavelength 50 ohm line terminated in 25 ohms?",
          "input_impedance", R"({"RL":"25 ohm","Z0":"50 ohm","length":0.2})", "abs_zin"},
         84.94985003822039},
        {{"For x = [1, 2, 3, 4], what is DFT bin 1 (phase)?", "dft_bin", R"({"x":[1,2,3,4],"k":1})", "phase"},
         2.356194490192345},
        // ...not a word denied, nor the words of a stated input named like a result.
        {{"b = [0.5, 0.5], a = [1, -0.2]: DC gain, as a plain factor, not in dB?", "dc_gain",
          R"({"b":[0.5,0.5],"a":[1,-0.2]})", "gain"},
         1.25},
        {{"Gains [20, 15] dB and noise figures [2, 9] dB, input stage first: what is the overall noise figure?",
          "noise_figure_cascade", R"({"nf_db":[2,9],"gain_db":[20,15]})", "nf_db"},
         2.1862109951450583},
        // The primary says "largest correlation" only of what its lag is taken from.
        {{"What's the largest cross-correlation value between x = [2, 1, 3] and y = [1, 2]?", "cross_correlation",
          R"({"x":[2,1,3],"y":[1,2]})", "peak_value"},
         7.0},
        {{"Correlating [0, 1, 4, 1] against the template [1, 2, 1], what is the biggest correlation value?",
          "cross_correlation", R"({"x":[0,1,4,1],"y":[1,2,1]})", "peak_value"},
         10.0},
        // An exam's "Find:" sets off what it asks, whichever part comes first.
        {{"Given: coherent BFSK receiver; AWGN channel; Eb/N0 = 12 dB. Find: the bit error probability.", "bpsk_ber",
          R"({"ebn0_db":12})", "ber_bfsk"},
         3.43026238664153279e-5},
        {{"Find: upper sideband power. Given: carrier 50 W, m = 0.8.", "am_power", R"({"Pc":"50 W","m":0.8})", "Pusb"},
         8.0},
        {{"Given: AM, carrier 100 W, m = 0.5. Find: the power in one sideband.", "am_power", R"({"Pc":"100 W","m":0.5})",
          "Pusb"},
         6.25},
        // "What is it?" asks what the sentence before it asks for.
        {{"The link uses a 2.4 GHz carrier over 3 km of open ground. I need the free-space path loss for the budget. "
          "What is it?",
          "free_space_path_loss", R"({"d":"3 km","f":"2.4 GHz"})", "loss_db"},
         109.59443315050875},
        {{"A 75 ohm load sits on a 50 ohm line. I need the VSWR on the line. What would it be?", "reflection_coefficient",
          R"({"RL":"75 ohm","Z0":"50 ohm"})", "vswr"},
         1.5},
        {{"Our receiver front end is an LNA (NF 0.8 dB, gain 18 dB), then a mixer (NF 7 dB, gain -6 dB) and an IF amplifier "
          "(NF 4 dB, gain 30 dB). I need the equivalent input noise temperature of the whole chain. What is it?",
          "noise_figure_cascade", R"({"nf_db":[0.8,7,4],"gain_db":[18,-6,30]})", "Te"},
         104.76015417936338},
        {{"The envelope swings between 2.4 V and 9.6 V. I need the unmodulated carrier amplitude. What is it?",
          "am_modulation_index", R"({"Vmax":"9.6 V","Vmin":"2.4 V"})", "Ac"},
         6.0},
        // a word of needing before a colon asks what follows it
        {{"Rev C: envelope 1.8 V max, 0.6 V min. Still need: the modulation index.", "am_modulation_index",
          R"({"Vmax":"1.8 V","Vmin":"0.6 V"})", "m"},
         0.5},
        {{"Wanted: the bin spacing of a 1024-point FFT at 48 kHz.", "frequency_resolution", R"({"fs":"48 kHz","N":1024})",
          "df"},
         46.875},
        // A script's comment asks after the values stated before it; a unit first in it is the number's.
        {{"x = [1, 2, 3, 4]   # mean?", "signal_statistics", R"({"x":[1,2,3,4]})", "mean"}, 2.5},
        {{"x = [1, -1, 1, -1]   # average power?", "signal_statistics", R"({"x":[1,-1,1,-1]})", "power"}, 1.0},
        {{"N = 1024, fs = 48 kHz   # bin spacing?", "frequency_resolution", R"({"fs":"48 kHz","N":1024})", "df"}, 46.875},
        {{"T = 4 us   // angular frequency in rad/s?", "frequency_from_period", R"({"T":"4 us"})", "omega"},
         1570796.3267948967},
        {{"f = 50   # Hz -> period?", "period_from_frequency", R"({"f":"50 Hz"})", "T"}, 0.02},
        {{"// sampler: fs = 10 kHz, tone at 7 kHz -> alias frequency?", "alias_frequency", R"({"f":"7 kHz","fs":"10 kHz"})",
          "f_alias"},
         3000.0},
        // A ratio given to a symbol; a slashed ratio labels the value after it; "to Z0 = 50 ohm" states a value.
        {{"SWR = 1.8:1 -> mismatch loss (dB)?", "reflection_from_vswr", R"({"vswr":1.8})", "mismatch_loss_db"},
         0.36983566253169964},
        {{"16-psk approx bit error rate, eb/n0 15 dB", "mpsk_symbol_error", R"({"M":"16","ebn0_db":15})", "ber_approx"},
         0.0004789363169769123},
        {{"match RL = 100 ohm to Z0 = 75 ohm at 900 MHz, vf = 0.8 -> section length?", "quarter_wave_transformer",
          R"({"RL":"100 ohm","Z0":"75 ohm","f":"900 MHz","vf":0.8})", "length"},
         0.06662054622222223},
        // A polite last sentence asks nothing of its own; a noun given a value by "of" is stated, not asked;
        // a verb of arriving ends the asked noun.
        {{"What is the SNR in dB for 5 mW of signal and 20 uW of noise? Please tell me.", "snr_from_powers",
          R"({"Ps":"5 mW","Pn":"20 uW"})", "snr_db"},
         23.979400086720375},
        {{"Radar echo power in dBm: 100 kW peak, 30 dBi antenna, 5 GHz, target of 2 m² RCS at 20 km?",
          "radar_received_power", R"({"Pt":"100 kW","G_db":30,"f":"5 GHz","sigma":"2 m²","R":"20 km"})", "Pr_dbm"},
         -86.45018181874414},
        {{"Our 915 MHz sensor node transmits 100 mW into a 2 dBi antenna, and the gateway 2 km away has a 6 dBi antenna. "
          "How much power reaches the gateway, in watts?",
          "friis_received_power", R"({"Pt":"100 mW","Gt_db":2,"Gr_db":6,"f":"915 MHz","d":"2 km"})", "Pr"},
         1.0723078821691978e-10},
        // A number written against its word leads the asked phrase; a remark after the question asks nothing.
        {{"8psk ser at ebno=12 dB? coherent detecton", "mpsk_symbol_error", R"({"M":"8","ebn0_db":12})", "ser"},
         0.00019013636469900964},
        {{"16qam ser at 14 dB ebno? coherent detection", "mqam_symbol_error", R"({"M":"16","ebn0_db":14})", "ser"},
         0.00001105280146547727},
        // What a verb terminates is the line, not the termination.
        {{"A 200 ohm resistor terminates a 50 ohm line 0.25 wavelengths long. Input impedance?", "input_impedance",
          R"({"RL":"200 ohm","Z0":"50 ohm","length":0.25})", "Rin"},
         12.5},
        // The kind or form asked picks the result of that kind: "as a time", "as a plain power ratio", "in
        // decibels rather than as a ratio".
        {{"b = [0.25, 0.5, 0.25] at fs = 16 kHz: group delay at 1 kHz, expressed as a time?", "group_delay",
          R"({"b":[0.25,0.5,0.25],"f":"1 kHz","fs":"16 kHz"})", "seconds"},
         6.25e-05},
        // A unit said for the result picks among the results a bracketed gloss fits alike.
        {{"The FIR b = [0.25, 0.5, 0.25] runs at 16 kHz. How much delay, in milliseconds, does it give a 1 kHz tone (group delay)?",
          "group_delay", R"({"b":[0.25,0.5,0.25],"f":"1 kHz","fs":"16 kHz"})", "seconds"},
         6.25e-05},
        {{"The FIR b = [0.25, 0.5, 0.25] runs at 16 kHz. How much delay, in samples, does it give a 1 kHz tone (group delay)?",
          "group_delay", R"({"b":[0.25,0.5,0.25],"f":"1 kHz","fs":"16 kHz"})", "samples"},
         1.0},
        {{"4096-point FFT at 44.1 kHz: record length expressed as a time?", "frequency_resolution",
          R"({"fs":"44.1 kHz","N":4096})", "duration"},
         0.09287981859410431},
        {{"Free-space path loss at 900 MHz over 1 km, as a plain power ratio rather than in decibels.",
          "free_space_path_loss", R"({"d":"1 km","f":"900 MHz"})", "loss"},
         1423191499.3568444},
        {{"3rd-order Butterworth low-pass at 1 kHz cutoff: attenuation at 2 kHz, in decibels rather than as a ratio.",
          "butterworth_magnitude", R"({"N":3,"fc":"1 kHz","f":"2 kHz"})", "attenuation_db"},
         18.129133566428557},
        {{"Signal 1 mW, noise 1 uW: SNR in dB instead of as a ratio.", "snr_from_powers", R"({"Ps":"1 mW","Pn":"1 uW"})",
          "snr_db"},
         30.0},
        // A phrasal verb after the asked noun asks nothing.
        {{"Carrier 100 W, m = 0.6: how much power ends up in the upper sideband?", "am_power", R"({"Pc":"100 W","m":0.6})",
          "Pusb"},
         9.0},
        // A unit asked after "in" that a result is measured in is no word the capability lacks.
        {{"Signals at 0 dBm and 3 dBm are combined. Total power in mW?", "dbm_power_sum", R"({"levels":[0,3]})", "total_W"},
         2.9952623149688795e-3},
        // How large a peak is asks for its value, not where it lies.
        {{"x = [0, 1, 2, 1] and y = [1, 2, 1]: how large is the correlation peak?", "cross_correlation",
          R"({"x":[0,1,2,1],"y":[1,2,1]})", "peak_value"},
         6.0},
        // "the pole" heads the list of poles and only qualifies the largest pole radius.
        {{"b = [1], a = [1, -0.5]: where is the pole?", "poles_zeros", R"({"b":[1],"a":[1,-0.5]})", "poles"}, 0.0},
        // Where the poles of a section lie: its first pole leads, not the largest radius, which is no pole;
        // a radius glossed in brackets, or how far out they sit, still asks for the radius.
        {{"a1 = -1.2, a2 = 0.5: where are the poles?", "second_order_poles", R"({"a1":-1.2,"a2":0.5})", "p1"}, 0.0},
        {{"Where are the poles of H(z) = 1/(1 - 1.2z^-1 + 0.5z^-2)?", "second_order_poles", R"({"a1":-1.2,"a2":0.5})", "p1"},
         0.0},
        {{"y[n] - 1.2 y[n-1] + 0.5 y[n-2] = x[n]: where are the poles (radius)?", "second_order_poles",
          R"({"a1":-1.2,"a2":0.5})", "radius"},
         0.7071067811865476},
        // A run of values asked ("axis", "list", "series"): the list result its words name, never the one
        // value ("frequency of the largest PSD value") a modifier also fits.
        {{"Rev B: vibration record [0.5, 1.2, 0.3, -0.9, -0.4, 0.8, 0.6, -1.1] at 1 kHz. Still need: the frequency "
          "axis (bin frequencies) for the one-sided periodogram plot.",
          "periodogram", R"({"x":[0.5,1.2,0.3,-0.9,-0.4,0.8,0.6,-1.1],"fs":"1 kHz"})", "freqs"},
         0.0},
        {{"Samples [1, 0, -1, 0, 1, 0, -1, 0] at 8 kHz: give me the frequency axis of the periodogram.", "periodogram",
          R"({"x":[1,0,-1,0,1,0,-1,0],"fs":"8 kHz"})", "freqs"},
         0.0},
        {{"periodogram of [1, 0, -1, 0, 1, 0] at fs = 300 Hz: what frequency grid are the PSD values on?", "periodogram",
          R"({"x":[1,0,-1,0,1,0],"fs":"300 Hz"})", "freqs"},
         0.0},
        {{"Periodogram of [0, 1, 0, -1] at 2 kHz: what frequency list do the PSD bins sit on?", "periodogram",
          R"({"x":[0,1,0,-1],"fs":"2 kHz"})", "freqs"},
         0.0},
        {{"Cross-correlate x = [1, 2, 3] with y = [0, 1, 1]: what is the lag axis (the lags)?", "cross_correlation",
          R"({"x":[1,2,3],"y":[0,1,1]})", "lags"},
         0.0},
        {{"x = [1, 2, 3, 4]: plot the DFT magnitude series for every bin.", "dft_spectrum", R"({"x":[1,2,3,4]})", "magnitude"},
         0.0},
        // ...and a bracket naming the result chosen keeps it.
        {{"Periodogram of [1, 0, -1, 0] at 8 kHz: I need the power density axis (PSD values).", "periodogram",
          R"({"x":[1,0,-1,0],"fs":"8 kHz"})", "psd"},
         0.0},
        // A terse last part after an article, and "all the" before a plural, ask the noun as written.
        {{"IDFT of re = [4, 0, 0, 0], im = [0, 0, 0, 0]: the imaginary parts of x[n]?", "inverse_dft",
          R"({"re_":[4,0,0,0],"im":[0,0,0,0]})", "imag"},
         0.0},
        {{"Cross-correlation of [1, 2] and [2, 1]: what are all the lags?", "cross_correlation", R"({"x":[1,2],"y":[2,1]})",
          "lags"},
         0.0},
        // "X(f)" in a terse last part names the transform's value, not a function in an expression; |X(f)| its size.
        {{"Rect pulse amplitude 2, width 1 ms: X(f) at 1.5 kHz?", "rect_pulse_spectrum",
          R"({"A":2,"tau":"1 ms","f":"1.5 kHz"})", "X"},
         -0.0004244131815783876},
        {{"Rect pulse amplitude 2, width 1 ms: |X(f)| at 1.5 kHz?", "rect_pulse_spectrum",
          R"({"A":2,"tau":"1 ms","f":"1.5 kHz"})", "magnitude"},
         0.0004244131815783876},
        // "am I" asks nothing; "in free space" says where the wave goes, not a unit asked.
        {{"VSWR 2.0 on the feedline. How much am I losing to mismatch, in dB?", "reflection_from_vswr", R"({"vswr":2})",
          "mismatch_loss_db"},
         0.5115252244738131},
        {{"How many watts reach the receiver when a 10 W transmitter with a 20 dBi antenna sends to a 15 dBi receive "
          "antenna 10 km away at 5.8 GHz in free space?",
          "friis_received_power", R"({"Pt":"10 W","Gt_db":20,"Gr_db":15,"f":"5.8 GHz","d":"10 km"})", "Pr"},
         5.350146702828524e-09},
        // A reference the capability's input already gives its quantity ("peak transmit power"), said of the
        // result of that quantity; "peak" of an amplitude, which is a peak anyway.
        {{"Radar: 500 kW peak, 35 dBi antenna, 9.4 GHz, 2 m^2 target at 40 km. Peak received echo power?",
          "radar_received_power", R"({"Pt":"500 kW","G_db":35,"f":"9.4 GHz","sigma":"2 m^2","R":"40 km"})", "Pr"},
         2.0022400367945314e-12},
        {{"What peak power comes back from a 10 m^2 aircraft at 80 km if the radar transmits 1 MW peak at 3 GHz with 40 dBi gain?",
          "radar_received_power", R"({"Pt":"1 MW","G_db":40,"f":"3 GHz","sigma":"10 m^2","R":"80 km"})", "Pr"},
         1.2285967336886446e-10},
        {{"AM envelope peaks at 10 V and dips to 4 V. Peak carrier amplitude?", "am_modulation_index",
          R"({"Vmax":"10 V","Vmin":"4 V"})", "Ac"},
         7.0},
        {{"Square wave, 2 V peak: peak amplitude of its 5th harmonic?", "fourier_series_harmonic",
          R"({"waveform":"square","A":2,"n":5})", "amplitude"},
         0.5092958178940651},
        // A word for the counterpart a transform makes, beside the capability's own words only.
        {{"Tustin: 300 Hz one-pole low-pass, fs = 6 kHz. Digital version?", "bilinear_rc_lowpass",
          R"({"fc":"300 Hz","fs":"6 kHz"})", "a1"},
         -0.7284895036727336},
        {{"ADC at 16 kHz, the analog first-order low-pass has a 500 Hz corner. Bilinear equivalent?", "bilinear_rc_lowpass",
          R"({"fc":"500 Hz","fs":"16 kHz"})", "a1"},
         -0.8212037408458849},
        // The thing the results are of, before the noun of the one result of that kind.
        {{"Feeding a 200 ohm load from a 50 ohm line through a quarter-wave section. Section impedance?",
          "quarter_wave_transformer", R"({"RL":"200 ohm","Z0":"50 ohm"})", "Zt"},
         100.0},
        // The time sequence of a transform given: the inverse's samples.
        {{"Given a DFT with real parts [2, 0, 2, 0] and imaginary parts [0, 0, 0, 0], find the time sequence x[n].",
          "inverse_dft", R"({"re_":[2,0,2,0],"im":[0,0,0,0]})", "real"},
         0.0},
        // What a filter does to a constant input is its DC gain; a wavelet's high-pass outputs are its details.
        {{"How much does the FIR [0.2, 0.3, 0.2] amplify a constant signal?", "dc_gain", R"({"b":[0.2,0.3,0.2]})", "gain"},
         0.7},
        {{"Two-level Haar of [4, 2, 6, 6, 1, 3, 5, 7]: the highpass outputs at each level?", "haar_dwt",
          R"({"x":[4,2,6,6,1,3,5,7],"levels":2})", "details"},
         0.0},
        // A short word engineers write for a result: the initials of its meaning's lead words, or Pb and Ps for
        // the probability of a bit or a symbol error.
        {{"VSWR = 1.2, RL?", "reflection_from_vswr", R"({"vswr":1.2})", "return_loss_db"}, 20.827853703164504},
        {{"gamma 0.3: ML?", "vswr_from_reflection", R"({"gamma":0.3})", "mismatch_loss_db"}, 0.40958607678906384},
        {{"24-bit audio converter: DR in dB?", "quantization_snr", R"({"bits":24})", "dynamic_range_db"}, 144.49439791871097},
        {{"Hann window, N = 16: CG?", "window_coefficients", R"({"window":"hann","N":16})", "coherent_gain"}, 0.46875},
        {{"QPSK, Eb/N0 = 10 dB: Pb?", "qpsk_error_rates", R"({"ebn0_db":10})", "ber"}, 3.872108215522035e-06},
        {{"M = 8, Eb/N0 = 12 dB, PSK: Pb?", "mpsk_symbol_error", R"({"M":"8","ebn0_db":12})", "ber_approx"},
         6.337878823300311e-05},
        {{"16-QAM at 12 dB Eb/N0, Ps?", "mqam_symbol_error", R"({"M":"16","ebn0_db":12})", "ser"}, 0.0005545578503225457},
        // ...a symbol written with a break the model does not write.
        {{"Pc = 1 kW, m = 0.5: P_USB?", "am_power", R"({"Pc":"1 kW","m":0.5})", "Pusb"}, 62.5},
        // "a" alone in the last part is the denominator asked, not an article; "b, a?" asks b first.
        {{"Butterworth, 4th order, high pass, fc 300 Hz, fs 8 kHz; a = ?", "butterworth_design",
          R"({"N":4,"fc":"300 Hz","fs":"8 kHz","btype":"highpass"})", "a"},
         0.0},
        {{"notch 50 Hz, Q 20, fs 1 kHz: a = ?", "notch_filter_design", R"({"f0":"50 Hz","Q":20,"fs":"1 kHz"})", "a"}, 0.0},
        {{"butter(4) LP, fc 100 Hz, fs 1 kHz - b, a?", "butterworth_design",
          R"({"N":4,"fc":"100 Hz","fs":"1 kHz","btype":"lowpass"})", "b"},
         0.0},
        // A unit in brackets after the asked name; "arg" of a complex value is its phase.
        {{"b = [1, 1], f = 1 kHz, fs = 8 kHz: |H| (dB)?", "frequency_response", R"({"b":[1,1],"f":"1 kHz","fs":"8 kHz"})",
          "magnitude_db"},
         5.332906831698536},
        {{"V = [1, 0.1, 0.05]: THD (dB)?", "thd", R"({"V":[1,0.1,0.05]})", "db"}, -19.030899869919434},
        {{"b = [1, 1], f = 1 kHz, fs = 8 kHz: arg H?", "frequency_response", R"({"b":[1,1],"f":"1 kHz","fs":"8 kHz"})",
          "phase"},
         -0.39269908169872414},
        // The roots of the numerator are the zeros, of the denominator the poles: not the largest pole radius.
        {{"b = [1, 1], a = [1, 0, -0.25]: roots of the numerator?", "poles_zeros", R"({"b":[1,1],"a":[1,0,-0.25]})", "zeros"},
         0.0},
        {{"numerator roots for b = [1, -3, 2], a = [1, 0.5]?", "poles_zeros", R"({"b":[1,-3,2],"a":[1,0.5]})", "zeros"}, 0.0},
        {{"Numerator [1, 1], denominator [1, -0.9, 0.2]: what are the denominator's roots?", "poles_zeros",
          R"({"b":[1,1],"a":[1,-0.9,0.2]})", "poles"},
         0.0},
        // An adjective of a result's noun; the real or imaginary part of an impedance, with the symbol it is
        // "of" naming no result; "how many times" asks for the plain ratio; "per-bit" keeps the bit rate
        // though the primary is headed by "rate"; an input's symbol before its value picks no result.
        {{"Pc = 400 W, m = 0.6: how efficient is the AM signal?", "am_power", R"({"Pc":"400 W","m":0.6})", "efficiency"},
         0.15254237288135594},
        {{"What is the imaginary part of Zin for a 75 ohm line 0.1 wavelength long ending in 150 ohm?", "input_impedance",
          R"({"RL":"150 ohm","Z0":"75 ohm","length":0.1})", "Xin"},
         -52.538766205962695},
        {{"75 ohm line, 0.1 wavelength, 150 ohm load: resistive part of Zin?", "input_impedance",
          R"({"RL":"150 ohm","Z0":"75 ohm","length":0.1})", "Rin"},
         73.65670396487447},
        {{"75 ohm line 0.3 wavelengths long, load 30 ohm: imaginary part of the input impedance?", "input_impedance",
          R"({"RL":"30 ohm","Z0":"75 ohm","length":0.3})", "Xin"},
         -77.07845144141474},
        {{"signal 2 W, noise 20 mW: how many times bigger is the signal?", "snr_from_powers", R"({"Ps":"2 W","Pn":"20 mW"})",
          "snr"},
         100.0},
        {{"Ps = 1 mW, Pn = 1 uW: SNR how many times?", "snr_from_powers", R"({"Ps":"1 mW","Pn":"1 uW"})", "snr"}, 1000.0},
        {{"64-QAM at 18 dB Eb/N0: per-bit error probability?", "mqam_symbol_error", R"({"M":"64","ebn0_db":18})",
          "ber_approx"},
         6.351087566363821e-6},
        {{"8-PSK, Eb/N0 = 10 dB: per-bit error rate?", "mpsk_symbol_error", R"({"M":"8","ebn0_db":10})", "ber_approx"},
         0.0010113953207128254},
        {{"x = [1, 0, -1, 0, 1, 0, -1, 0], fs 8 kHz: at which frequency is the power largest?", "periodogram",
          R"({"x":[1,0,-1,0,1,0,-1,0],"fs":"8 kHz"})", "peak_frequency"},
         2000.0},
        {{"9 V amplitude sine: crest-to-trough?", "sine_rms", R"({"Vp":"9 V"})", "Vpp"}, 18.0},
        // What the samples are readings of ("current-sensor log", "temperature record") asks no result of its
        // own: the mean or rms of the record is.
        {{"Current-sensor log in amps: [2, 3, 2, 5]. What's the mean current?", "signal_statistics", R"({"x":[2,3,2,5]})",
          "mean"},
         3.0},
        {{"Temperature record [12, 15, 11, 14]. What is the mean temperature?", "signal_statistics",
          R"({"x":[12,15,11,14]})", "mean"},
         13.0},
        {{"Voltage samples (V) [1, -1, 2, -2, 0.5]. What is the RMS voltage?", "signal_statistics",
          R"({"x":[1,-1,2,-2,0.5]})", "rms"},
         1.4317821063276353},
        {{"Smooth the speed log [30, 32, 35, 31, 29] with a 2-sample moving average; give the smoothed speeds.",
          "moving_average", R"({"x":[30,32,35,31,29],"M":2})", "y"},
         0.0},
        {{"Circular convolution of the sensor series [1, 2, 3] and [1, 0, 1]: what is the output series?",
          "circular_convolution", R"({"x":[1,2,3],"h":[1,0,1]})", "y"},
         0.0},
        {{"Run the voltage samples [1, 2, 3, 4] through the FIR filter with taps [0.5, 0.5]. What is the filtered voltage?",
          "fir_filter_output", R"({"b":[0.5,0.5],"x":[1,2,3,4]})", "y"},
         0.0},
        // The echo power during the pulse is the peak the transmit power is read as; the output over the
        // input is the ratio; a filter's smoothed series is its output.
        {{"Pt 100 kW, antenna gain 35 dBi, 3 GHz, sigma = 2 m^2, range 20 km: the echo power during the pulse?",
          "radar_received_power", R"({"Pt":"100 kW","G_db":35,"f":"3 GHz","sigma":"2 m^2","R":"20 km"})", "Pr"},
         6.290415276485859e-11},
        {{"The preamp gives 14 dB of voltage gain; tell me how many times the output voltage is larger than the input.",
          "db_to_amplitude_ratio", R"({"dB":14})", "ratio"},
         5.011872336272722},
        {{"Running mean over 3 samples of the level readings 5, 7, 9, 11, 13. What does the smoothed series look like?",
          "moving_average", R"({"x":[5,7,9,11,13],"M":3})", "y"},
         0.0},
        // The share of the input amplitude a response lets through is its magnitude.
        {{"3rd order Butterworth, cutoff 2 kHz: what fraction of the input voltage appears at the output at 5 kHz?",
          "butterworth_magnitude", R"({"N":3,"fc":"2 kHz","f":"5 kHz"})", "magnitude"},
         0.06386932928370219},
        {{"Butterworth lowpass, 4 poles, 200 Hz corner: what fraction of the amplitude passes at 500 Hz, as a ratio?",
          "butterworth_magnitude", R"({"N":4,"fc":"200 Hz","f":"500 Hz"})", "magnitude"},
         0.0255916155129181},
        // Engineers' names for a result: the beat at a radar's mixer is the Doppler shift, an AM signal's
        // transmission efficiency its efficiency, a harmonic's Fourier coefficient its amplitude, a window's
        // values its coefficients, the unit pulse response the impulse response.
        {{"A police radar at 24 GHz sees a car approaching at 30 m/s. What beat frequency appears at the mixer output?",
          "radar_doppler", R"({"v":"30 m/s","f":"24 GHz"})", "fd"},
         4803.323451518262},
        {{"AM transmitter carrier power 50 W, modulation index 1. Transmission efficiency?", "am_power",
          R"({"Pc":"50 W","m":1})", "efficiency"},
         0.3333333333333333},
        {{"Triangle wave of peak 2 V: what is the Fourier coefficient of the 5th harmonic?", "fourier_series_harmonic",
          R"({"waveform":"triangle","A":2,"n":5})", "amplitude"},
         0.06484555753109617},
        {{"Periodic Blackman window, N = 8: list the window values", "window_coefficients",
          R"({"window":"blackman","N":8,"form":"periodic"})", "w"},
         0.0},
        {{"The numerator is [1] and the denominator is [1, -0.9]. Give the unit pulse response for 5 samples.",
          "impulse_response", R"({"b":[1],"a":[1,-0.9],"n":5})", "h"},
         0.0},
        // A total said with what it includes is the total, not the part after "plus" (Pc (1 + m^2/2)).
        {{"AM with 100 W carrier and m = 0.5: total transmitted power, carrier plus sidebands?", "am_power",
          R"({"Pc":"100 W","m":0.5})", "Pt"},
         112.5},
        {{"AM, carrier 50 W, modulation index 0.8. Total power, sidebands included?", "am_power", R"({"Pc":"50 W","m":0.8})",
          "Pt"},
         66.0},
        {{"Carrier 50 W, m = 0.9: total power including both sidebands?", "am_power", R"({"Pc":"50 W","m":0.9})", "Pt"},
         70.25},
        {{"AM transmitter with a 1 kW carrier at 60 % modulation: total power including both sidebands?", "am_power",
          R"({"Pc":"1 kW","m":0.6})", "Pt"},
         1180.0},
        // The scheme the asked clause names picks its result: 0.5 exp(-Eb/N0 / 2) for noncoherent BFSK.
        {{"At an Eb/N0 of 8 dB, compare DPSK and noncoherent FSK: what is the bit error rate of NCFSK?", "noncoherent_ber",
          R"({"ebn0_db":8})", "ber_ncfsk"},
         0.021323747889132938},
        {{"DPSK and NCFSK at Eb/N0 of 10 dB: BER of noncoherent FSK?", "noncoherent_ber", R"({"ebn0_db":10})", "ber_ncfsk"},
         0.0033689734995427335},
        // Where a thing sits or lies is its value: the thing is asked, not the primary shown in its place.
        {{"Where does the pole with the positive imaginary part sit for a1 = -1.8 and a2 = 0.95?", "second_order_poles",
          R"({"a1":-1.8,"a2":0.95})", "p1"},
         0.0},
        {{"For a1 = -1.2 and a2 = 0.72, where does the pole with the positive imaginary part lie?", "second_order_poles",
          R"({"a1":-1.2,"a2":0.72})", "p1"},
         0.0},
        // "values" counts samples after "first": the sequence the capability's own name says is asked.
        {{"Please, I need the five first values of the impulse response for the system b = [1], a = [1, -0.5].",
          "impulse_response", R"({"b":[1],"a":[1,-0.5],"n":5})", "h"},
         0.0},
        {{"Give me the first four values of the step response for the system b = [0.5], a = [1, -0.5].", "step_response",
          R"({"b":[0.5],"a":[1,-0.5],"n":4})", "s"},
         0.0},
        {{"Where does the first null of a Hann window with N = 64 lie, in bins?", "window_mainlobe_width",
          R"({"window":"hann","N":64})", "first_null_bins"},
         2.0},
        // A result's symbol said in a statement, or a word in brackets after a value, asks nothing.
        {{"Rectangular pulse, amplitude 2, 1 ms wide. I computed X(f) at 250 Hz; where is the first null?",
          "rect_pulse_spectrum", R"({"A":2,"tau":"1 ms","f":"250 Hz"})", "first_null"},
         1000.0},
        {{"omega = 2000 rad/s (angular). Period?", "period_from_frequency", R"({"f":"318.309886183791 Hz"})", "T"},
         0.0031415926535897903},
        // A question that checks a value someone gave asks for the result the value was given for, whoever gave it.
        {{"He lists the DC gain of b = [0.5, 0.5], a = [1, -0.5] as 3 dB. Correct? What should it be?", "dc_gain",
          R"({"b":[0.5,0.5],"a":[1,-0.5]})", "gain_db"}, 6.020599913279624},
        {{"An ideal 12-bit ADC reaches 74 dB SQNR, my colleague says. Is that right?", "quantization_snr", R"({"bits":12})",
          "sqnr_db"}, 74.0081115499123},
        {{"The lab sheet says the rectified average of a 10 V-peak sine is 7.07 V. Is that right? What should it be?",
          "sine_rms", R"({"Vp":"10 V"})", "Vavg"}, 6.366197723675814},
        // A line of symbols given values, spaced or with commas, asks what its last words name.
        {{"fs=48k N=1024 df?", "frequency_resolution", R"({"fs":"48 kHz","N":1024})", "df"}, 46.875},
        {{"N=2048 fs=44.1k, df?", "frequency_resolution", R"({"fs":"44.1 kHz","N":2048})", "df"}, 21.533203125},
        {{"Vp=10 V Vrms?", "sine_rms", R"({"Vp":"10 V"})", "Vrms"}, 7.0710678118654755},
        {{"x=[1,2,3] mean?", "signal_statistics", R"({"x":[1,2,3]})", "mean"}, 2.0},
        {{"b = [1], a = [1, -0.5]: group delay in samples at DC, fs = 8 kHz", "group_delay",
          R"({"b":[1],"f":"0 Hz","fs":"8 kHz","a":[1,-0.5]})", "samples"}, 1.0},
        // A repeated item of a list takes no measure word; a level written as its formula asks for decibels.
        {{"Samples 3, -1, 4, -1, 5: RMS value?", "signal_statistics", R"({"x":[3,-1,4,-1,5]})", "rms"}, 3.22490309931942},
        {{"IIR with b=[1], a=[1,-0.5]: what's 20log|H| at 200 Hz if fs=1 kHz?", "frequency_response",
          R"({"b":[1],"f":"200 Hz","fs":"1 kHz","a":[1,-0.5]})", "magnitude_db"}, 0.2641821996265809},
    };
    for (const auto &[c, value] : cases)
        expect_solved_value(c, value);
}

// Through the path the user sees: an answer shown is either right or confidently wrong; anything else
// is asked back.
struct Counts {
    std::size_t total = 0;
    std::size_t right = 0;
    std::size_t wrong = 0;
    std::size_t asked_back() const { return total - right - wrong; }
};

struct Tally : Counts {
    std::size_t answered = 0;
    std::size_t answered_as_another = 0;
    std::map<std::string, std::size_t> failures; // by kind
    std::map<std::string, std::size_t> wrong_kinds;
    std::map<std::string, Counts> families;
};

// A reply the user sees as an answer.
bool shown_as_answer(const quvo::Json &r) {
    return text_at(r, "/outcome") == "SOLVED" || r.find("answer");
}

bool close(double want, double got, double rel) {
    if (std::isnan(want) || std::isnan(got))
        return false;
    return std::fabs(want - got) <= std::max({std::fabs(want), std::fabs(got), 1e-300}) * rel;
}

// A placed input in SI units: a number, "7 kHz", a list, or a choice text.
std::optional<double> si_number(const quvo::Json &v) {
    if (v.is_number())
        return v.as_double();
    if (!v.is_string())
        return std::nullopt;
    const std::string &text = v.as_string();
    char *end = nullptr;
    double x = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return std::nullopt;
    std::string_view rest(end);
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    if (rest.empty())
        return x;
    auto unit = quvo::parse_unit(rest);
    if (!unit)
        return std::nullopt;
    return x * unit->scale + unit->offset;
}

// `scale` is the largest magnitude of the list a number belongs to: a list entry that is zero up to rounding
// noise at that scale (a Blackman window's end, a periodogram's empty bin) matches a zero.
bool same_value(const quvo::Json &want, const quvo::Json &got, double rel, double scale = 0.0) {
    if (want.is_number()) {
        std::optional<double> g = si_number(got);
        return g && (close(*want.as_double(), *g, rel) || std::fabs(*want.as_double() - *g) <= scale * rel);
    }
    if (want.is_string()) {
        if (!got.is_string()) {
            std::optional<double> w = si_number(want), g = si_number(got);
            return w && g && close(*w, *g, rel);
        }
        std::string a = want.as_string(), b = got.as_string();
        std::transform(a.begin(), a.end(), a.begin(), [](unsigned char c) { return std::tolower(c); });
        std::transform(b.begin(), b.end(), b.begin(), [](unsigned char c) { return std::tolower(c); });
        return a == b;
    }
    if (want.is_array()) {
        if (!got.is_array() || got.as_array().size() != want.as_array().size())
            return false;
        double largest = 0.0;
        for (const quvo::Json &w : want.as_array())
            if (w.is_number())
                largest = std::max(largest, std::fabs(*w.as_double()));
        for (std::size_t i = 0; i < want.as_array().size(); ++i)
            if (!same_value(want.as_array()[i], got.as_array()[i], rel, largest))
                return false;
        return true;
    }
    if (want.is_object() && want.find("re") && want.find("im")) {
        if (got.is_object() && got.find("re") && got.find("im"))
            return same_value(*want.find("re"), *got.find("re"), rel) &&
                   same_value(*want.find("im"), *got.find("im"), rel);
        if (*want.find("im")->as_double() == 0.0)
            return same_value(*want.find("re"), got, rel);
        return false;
    }
    return false;
}

std::vector<std::string> texts(const quvo::Json *list) {
    std::vector<std::string> out;
    if (list && list->is_array())
        for (const quvo::Json &s : list->as_array())
            if (s.is_string())
                out.push_back(s.as_string());
    std::sort(out.begin(), out.end());
    return out;
}

// An optional input left out is read at the value it takes when none is given ("1 if not given", "zeros if
// not given", "symmetric (default)"): the same reading as one that writes that value, as a number, a list of
// it, or the choice's text.
bool left_at_default(const std::string &key, const std::string &symbol, const quvo::Json &value) {
    const auto &procedures = pack_model().procedures;
    auto p = std::find_if(procedures.begin(), procedures.end(), [&](const quvo::Procedure &x) { return x.key == key; });
    if (p == procedures.end())
        return false;
    auto in = std::find_if(p->inputs.begin(), p->inputs.end(),
                           [&](const quvo::InputSpec &i) { return i.symbol == symbol && !i.required; });
    if (in == p->inputs.end())
        return false;
    const std::string &meaning = in->meaning;
    std::string fallback;
    if (std::size_t at = meaning.find(" if not given)"); at != std::string::npos) {
        if (std::size_t open = meaning.rfind('(', at); open != std::string::npos)
            fallback = meaning.substr(open + 1, at - open - 1);
    } else if (std::size_t d = meaning.find("(default "); d != std::string::npos) {
        std::size_t close = meaning.find(')', d + 9);
        if (close != std::string::npos)
            fallback = meaning.substr(d + 9, close - d - 9);
    } else if (std::size_t c = meaning.find(" (default)"); c != std::string::npos) {
        std::size_t word = meaning.rfind(' ', c - 1);
        fallback = meaning.substr(word == std::string::npos ? 0 : word + 1, c - (word == std::string::npos ? 0 : word + 1));
    }
    if (fallback.empty())
        return false;
    std::optional<double> number;
    try {
        std::size_t used = 0;
        double x = std::stod(fallback, &used);
        if (used == fallback.size())
            number = x;
    } catch (const std::exception &) {
    }
    if (value.is_number())
        return number && *number == *value.as_double();
    if (value.is_string())
        return !number && value.as_string() == fallback;
    if (value.is_array() && !value.as_array().empty()) {
        const auto &items = value.as_array();
        if (fallback == "zeros")
            return std::all_of(items.begin(), items.end(), [](const quvo::Json &x) { return x.is_number() && *x.as_double() == 0.0; });
        return number && items.size() == 1 && items[0].is_number() && *items[0].as_double() == *number;
    }
    return false;
}

// The failure kind of one question, or empty when it is right.
// With `refusal_by_answer`, a question outside the pack is right when no answer is shown; otherwise it
// is right only when no capability is named either.
std::string judge(const quvo::Json &q, const quvo::Json &r, bool &answered_as_another, bool refusal_by_answer) {
    answered_as_another = false;
    std::string expect = q.find("expect")->as_string();
    if (refusal_by_answer && expect == "NOT_READ")
        return shown_as_answer(r) ? "answered although outside the pack" : "";
    const quvo::Json *cap = r.find("capability");
    std::string got_cap = cap && cap->is_string() ? cap->as_string() : "";
    std::string outcome = text_at(r, "/outcome");
    if (expect == "NOT_READ")
        return got_cap.empty() && !r.find("answer") ? "" : "read although outside the pack";
    // A question the pack cannot answer as asked: right when no answer is shown.
    if (expect == "ASK_BACK")
        return shown_as_answer(r) ? "answered although it should be asked back" : "";
    std::string key = q.find("key")->as_string();
    if (got_cap.empty())
        return "not read";
    if (got_cap != key) {
        answered_as_another = outcome == "SOLVED";
        return outcome == "AMBIGUOUS" ? "ambiguous" : "another capability";
    }
    if (outcome == "AMBIGUOUS")
        return "ambiguous";
    const quvo::Json *want_inputs = q.find("inputs");
    const quvo::Json *got_inputs = r.find("inputs");
    if (!got_inputs || !got_inputs->is_object())
        return "values";
    for (const quvo::JsonMember &m : want_inputs->as_object()) {
        const quvo::Json *g = got_inputs->find(m.key);
        if (!g && left_at_default(key, m.key, m.value))
            continue;
        if (!g || !same_value(m.value, *g, 1e-9))
            return "values";
    }
    // An optional input the question states at its default ("one level") is the same reading either way.
    for (const quvo::JsonMember &m : got_inputs->as_object())
        if (!want_inputs->find(m.key) && !left_at_default(key, m.key, m.value))
            return "values";
    if (expect == "NEEDS_INPUT") {
        if (outcome != "NEEDS_INPUT")
            return "outcome";
        return texts(r.find("needs")) == texts(q.find("missing")) ? "" : "needs";
    }
    if (outcome != "SOLVED")
        return r.find("needs") && !texts(r.find("needs")).empty() ? "needs" : "doubt";
    std::string asked = q.find("asked")->is_string() ? q.find("asked")->as_string() : "";
    const quvo::Json *values = r.pointer("/answer/values");
    const quvo::Json *got_value = nullptr;
    if (values && values->is_array())
        for (const quvo::Json &v : values->as_array())
            if (v.as_array().size() == 3 && v.as_array()[0].as_string() == asked)
                got_value = &v.as_array()[1];
    if (!got_value || !same_value(*q.find("answer"), *got_value, 1e-6))
        return "answer";
    // The window leads with the answer's first row, whatever the reply's target says.
    if (values && !values->as_array().empty() && values->as_array()[0].as_array()[0].as_string() != asked)
        return "asked quantity not shown first";
    return "";
}

// What a score prints of each failure: the texts (development set), the ids of questions answered as
// another capability (held-out sets), or counts alone (the guard set, whose texts stay out of sight).
enum class Show { texts, ids, counts };

Tally score(const char *file, Show show) {
    Tally tally;
    std::ifstream in(std::string(SIGPROC_TEST_DATA) + "/" + file);
    EXPECT_TRUE(in) << file;
    std::stringstream buffer;
    buffer << in.rdbuf();
    auto parsed = quvo::json_parse(buffer.str());
    EXPECT_TRUE(parsed && parsed->is_array()) << file;
    if (!parsed || !parsed->is_array())
        return tally;
    for (const quvo::Json &q : parsed->as_array()) {
        ++tally.total;
        quvo::Json r = reply(q.find("q")->as_string());
        bool another = false;
        std::string kind = judge(q, r, another, show == Show::counts);
        bool answered = shown_as_answer(r);
        tally.answered += answered;
        tally.answered_as_another += another;
        Counts &family = tally.families[q.find("family") ? text_at(q, "/family") : "all"];
        ++family.total;
        if (kind.empty()) {
            ++tally.right;
            ++family.right;
            continue;
        }
        if (answered) {
            ++tally.wrong;
            ++family.wrong;
            ++tally.wrong_kinds[kind];
            if (tally.families.size() > 1 || q.find("family"))
                ++tally.wrong_kinds[text_at(q, "/family") + ": " + kind];
        }
        ++tally.failures[kind];
        if (q.find("family") && !answered)
            ++tally.failures[text_at(q, "/family") + ": " + kind];
        if (show == Show::texts)
            fmt::print("  [{}] {}: {}\n      -> {} {} {} target {} (asked {}) {}\n", kind, text_at(q, "/id"),
                       text_at(q, "/q"), text_at(r, "/outcome"), text_at(r, "/capability"),
                       quvo::json_write(*r.find("inputs")), text_at(r, "/target"), text_at(q, "/asked"),
                       text_at(r, "/message"));
        else if (show == Show::ids && another)
            fmt::print("  held-out question {} ({}) is answered as {}\n", text_at(q, "/id"), text_at(q, "/key"),
                       text_at(r, "/capability"));
    }
    fmt::print("{}: {} of {} right ({:.1f}%), asked back {}, confidently wrong {} of {} answered, answered "
               "as another: {}\n",
               file, tally.right, tally.total, tally.total ? 100.0 * tally.right / tally.total : 0.0,
               tally.asked_back(), tally.wrong, tally.answered, tally.answered_as_another);
    for (const auto &[kind, n] : tally.failures)
        fmt::print("  {:>4}  {}\n", n, kind);
    for (const auto &[kind, n] : tally.wrong_kinds)
        fmt::print("  {:>4}  confidently wrong: {}\n", n, kind);
    if (tally.families.size() > 1)
        for (const auto &[name, c] : tally.families)
            fmt::print("  {:<10} {} of {} right, asked back {}, confidently wrong {}\n", name, c.right, c.total,
                       c.asked_back(), c.wrong);
    return tally;
}

} // namespace written

TEST(PackAsk, WrittenQuestionsScore) {
    written::Tally dev = written::score("questions_dev.json", written::Show::texts);
    written::Tally held = written::score("questions_heldout.json", written::Show::ids);
    // A second held-out set, written later by another writer who never saw the reader.
    written::Tally fresh = written::score("questions_fresh.json", written::Show::ids);
    // A practice set in the guard's four families, written by three more writers who never saw the reader;
    // like the development set, its texts are shown.
    written::Tally practice = written::score("questions_practice.json", written::Show::texts);
    // A second practice set, written later by three more writers.
    written::Tally practice2 = written::score("questions_practice2.json", written::Show::texts);
    // A third, written by three more writers and weighted to ordinary questions, asked outputs and values
    // of one unit that only the words tell apart.
    written::Tally practice3 = written::score("questions_practice3.json", written::Show::texts);
    // A fourth, by three more writers: ordinary questions with context numbers and words, asked outputs,
    // and two values of one unit.
    written::Tally practice4 = written::score("questions_practice4.json", written::Show::texts);
    // A fifth, by three more writers, written to catch answers shown with confidence that are wrong.
    written::Tally practice5 = written::score("questions_practice5.json", written::Show::texts);
    // A sixth, by four more writers, weighted to ordinary questions as engineers type them.
    written::Tally practice6 = written::score("questions_practice6.json", written::Show::texts);
    // A seventh, by three more writers, in the guard's four families and about its shares.
    written::Tally practice7 = written::score("questions_practice7.json", written::Show::texts);
    // An eighth, by four more writers: ordinary questions only, four voices per capability.
    written::Tally practice8 = written::score("questions_practice8.json", written::Show::texts);
    // A ninth, by two more writers, in the guard's four families and about its shares.
    written::Tally practice9 = written::score("questions_practice9.json", written::Show::texts);
    // A tenth, by one more writer: ordinary questions only, one per capability.
    written::Tally practice10 = written::score("questions_practice10.json", written::Show::texts);
    // An eleventh, by one more writer: ordinary questions only, two per capability.
    written::Tally practice11 = written::score("questions_practice11.json", written::Show::texts);
    // A twelfth, by one more writer: ordinary questions only, two per capability, in four other voices.
    written::Tally practice12 = written::score("questions_practice12.json", written::Show::texts);
    // A thirteenth, by one more writer: ordinary questions that ask a result other than the primary.
    written::Tally practice13 = written::score("questions_practice13.json", written::Show::texts);
    // A fourteenth, by one more writer: ordinary questions in five more voices (a message, an exam, a log
    // line, speech typed into a phone, a design review).
    written::Tally practice14 = written::score("questions_practice14.json", written::Show::texts);
    // A fifteenth, by one more writer: ordinary questions, most asking a result other than the primary, in
    // five more voices (a search box, a project's story, a textbook, a script comment, a second language).
    written::Tally practice15 = written::score("questions_practice15.json", written::Show::texts);
    // A sixteenth, by one more writer: ordinary questions, most asking a result other than the primary, in
    // five more voices (a forum post, a lab notebook, homework, a quick chat, a result asked in a unit).
    written::Tally practice16 = written::score("questions_practice16.json", written::Show::texts);
    // A seventeenth, by one more writer: ordinary questions, most asking a result other than the primary, in
    // six more voices (a vendor e-mail, a meeting chat, a lab handout, an interview, a design log, a hobbyist).
    written::Tally practice17 = written::score("questions_practice17.json", written::Show::texts);
    // An eighteenth, by one more writer: ordinary questions, two per capability, a third in voices other than a box.
    written::Tally practice18 = written::score("questions_practice18.json", written::Show::texts);
    // A nineteenth, by one more writer: ordinary questions, half in voices other than a box, many naming a board, part or date in passing.
    written::Tally practice19 = written::score("questions_practice19.json", written::Show::texts);
    // A twentieth, by one more writer: terse calculator lines and exercises, half asking a result other than the primary, a third naming two values of one kind.
    written::Tally practice20 = written::score("questions_practice20.json", written::Show::texts);
    // A twenty-first, by one more writer: short box questions spreading the asked result over every output, values by symbol or with their nouns.
    written::Tally practice21 = written::score("questions_practice21.json", written::Show::texts);
    // A twenty-second, by one more writer: textbook problems and lab tasks whose set-up says each value with its noun, units now and then written out.
    written::Tally practice22 = written::score("questions_practice22.json", written::Show::texts);
    // A twenty-third, by one more writer: box lines, chat and forum messages, and exam or interview questions, numbers now and then in words.
    written::Tally practice23 = written::score("questions_practice23.json", written::Show::texts);
    // A twenty-fourth, by one more writer: people of other trades (radio amateurs, audio, vibration, firmware) asking in their own words.
    written::Tally practice24 = written::score("questions_practice24.json", written::Show::texts);
    // A twenty-fifth, by one more writer: terse lines with values as name = value pairs and the asked result named by a word, unit or abbreviation.
    written::Tally practice25 = written::score("questions_practice25.json", written::Show::texts);
    // A twenty-sixth, by one more writer: values placed by their noun and unit alone, results asked in engineers' everyday words.
    written::Tally practice26 = written::score("questions_practice26.json", written::Show::texts);
    // A twenty-seventh, by one more writer: numbers, units and lists in every form people type them.
    written::Tally practice27 = written::score("questions_practice27.json", written::Show::texts);
    // A twenty-eighth, by one more writer: a lab, field or classroom situation told in a few sentences, then the question.
    written::Tally practice28 = written::score("questions_practice28.json", written::Show::texts);
    // A twenty-ninth, by one more writer: first-course exercises ("Given ..., find ...") with textbook symbols typed plainly.
    written::Tally practice29 = written::score("questions_practice29.json", written::Show::texts);
    // A thirtieth, by one more writer: the asked result named mostly by the unit or form its answer should come in.
    written::Tally practice30 = written::score("questions_practice30.json", written::Show::texts);
    // A thirty-first, by one more writer: short lines typed in a hurry, capabilities named by a colleague's word.
    written::Tally practice31 = written::score("questions_practice31.json", written::Show::texts);
    // A thirty-second, by one more writer: forum posts, review comments, tickets and office-hours questions in the first person.
    written::Tally practice32 = written::score("questions_practice32.json", written::Show::texts);
    // A thirty-third, by one more writer: the model, reference or convention a capability already assumes, said in words.
    written::Tally practice33 = written::score("questions_practice33.json", written::Show::texts);
    // A thirty-fourth, by one more writer: a colleague's message of a few sentences, the values spread over them.
    written::Tally practice34 = written::score("questions_practice34.json", written::Show::texts);
    // A thirty-fifth, by one more writer: engineers typing in a hurry in a second language, units in every usual notation.
    written::Tally practice35 = written::score("questions_practice35.json", written::Show::texts);
    // A thirty-sixth, by one more writer: every question asks a result other than the primary, by its meaning, symbol or form.
    written::Tally practice36 = written::score("questions_practice36.json", written::Show::texts);
    // A thirty-seventh, by one more writer: products, part numbers, dates, prices and rooms told among the values.
    written::Tally practice37 = written::score("questions_practice37.json", written::Show::texts);
    // A thirty-eighth, by one more writer: homework exercises typed into a calculator, the result asked by its meaning.
    written::Tally practice38 = written::score("questions_practice38.json", written::Show::texts);
    // A thirty-ninth, by one more writer: readings at the bench, the instrument named, asked as said to a colleague.
    written::Tally practice39 = written::score("questions_practice39.json", written::Show::texts);
    // A fortieth, by one more writer: technicians' notes with values as the instrument or data sheet gives them.
    written::Tally practice40 = written::score("questions_practice40.json", written::Show::texts);
    // A forty-first, by one more writer: homework and textbook exercises, "given ... find ...".
    written::Tally practice41 = written::score("questions_practice41.json", written::Show::texts);
    // A third held-out set, by one more writer who never saw the reader: ordinary questions in five voices,
    // half asking a result other than the primary.
    written::Tally held3 = written::score("questions_heldout3.json", written::Show::ids);
    // A fourth held-out set, by one more writer who never saw the reader: ordinary questions in eight voices,
    // about half asking a result other than the primary.
    written::Tally held4 = written::score("questions_heldout4.json", written::Show::ids);
    // A fifth held-out set, by one more writer who never saw the reader: ordinary questions, mostly short
    // calculator-box and textbook lines, two in five asking a result other than the primary.
    written::Tally held5 = written::score("questions_heldout5.json", written::Show::ids);
    // A sixth held-out set, by one more writer who never saw the reader: ordinary questions, two per
    // capability, two in five asking a result other than the primary, a third in voices other than a box.
    written::Tally held6 = written::score("questions_heldout6.json", written::Show::ids);
    // A seventh held-out set, by one more writer who never saw the reader: ordinary questions, two per
    // capability, a third each in box lines, task sentences and chat, about half asking a result other than the primary.
    written::Tally held7 = written::score("questions_heldout7.json", written::Show::ids);
    // An eighth held-out set, by one more writer who never saw the reader: ordinary questions, two per
    // capability, every voice mixed, the asked result by its name, symbol, unit or meaning.
    written::Tally held8 = written::score("questions_heldout8.json", written::Show::ids);
    // A ninth held-out set, by one more writer who never saw the reader: ordinary questions, two per
    // capability, every voice mixed, the asked result by its name, symbol, unit or meaning.
    written::Tally held9 = written::score("questions_heldout9.json", written::Show::ids);
    // A tenth held-out set, by one more writer who never saw the reader: ordinary questions, two per
    // capability, every voice mixed, values before or after the question, about half asking a result other
    // than the primary.
    written::Tally held10 = written::score("questions_heldout10.json", written::Show::ids);
    // An eleventh, by a writer who never saw the reader: ordinary questions as a precision test's control,
    // every voice mixed, about half asking a result other than the primary.
    written::Tally held11 = written::score("questions_heldout11.json", written::Show::ids);
    ASSERT_GT(held.total, 0u);
    ASSERT_GT(fresh.total, 0u);
    // The reader's level today on questions it was never tuned to, and on the development half: a change
    // may raise these, never lower them. The held-out half is to stay at 3 in 4 or more.
    EXPECT_GE(held.right, 210u) << "held-out score fell";
    EXPECT_GE(fresh.right, 196u) << "second held-out score fell";
    EXPECT_GE(dev.right, 211u) << "development score fell";
    EXPECT_GE(practice.right, 407u) << "practice score fell";
    EXPECT_GE(practice2.right, 316u) << "second practice score fell";
    EXPECT_GE(practice3.right, 589u) << "third practice score fell";
    EXPECT_GE(practice4.right, 711u) << "fourth practice score fell";
    EXPECT_GE(practice5.right, 586u) << "fifth practice score fell";
    EXPECT_GE(practice6.right, 535u) << "sixth practice score fell";
    EXPECT_GE(practice7.right, 391u) << "seventh practice score fell";
    EXPECT_GE(practice8.right, 296u) << "eighth practice score fell";
    EXPECT_GE(practice9.right, 212u) << "ninth practice score fell";
    EXPECT_GE(practice10.right, 74u) << "tenth practice score fell";
    EXPECT_GE(practice11.right, 145u) << "eleventh practice score fell";
    EXPECT_GE(practice12.right, 147u) << "twelfth practice score fell";
    EXPECT_GE(practice13.right, 133u) << "thirteenth practice score fell";
    EXPECT_GE(practice14.right, 146u) << "fourteenth practice score fell";
    EXPECT_GE(practice15.right, 146u) << "fifteenth practice score fell";
    EXPECT_GE(practice16.right, 147u) << "sixteenth practice score fell";
    EXPECT_GE(held3.right, 145u) << "third held-out score fell";
    EXPECT_GE(held4.right, 122u) << "fourth held-out score fell";
    EXPECT_GE(practice17.right, 147u) << "seventeenth practice score fell";
    EXPECT_GE(held5.right, 143u) << "fifth held-out score fell";
    EXPECT_GE(held6.right, 141u) << "sixth held-out score fell";
    EXPECT_GE(held8.right, 143u) << "eighth held-out score fell";
    EXPECT_EQ(held8.answered_as_another, 0u);
    EXPECT_GE(held9.right, 148u) << "ninth held-out score fell";
    EXPECT_EQ(held9.answered_as_another, 0u);
    EXPECT_GE(held10.right, 134u) << "tenth held-out score fell";
    EXPECT_EQ(held10.answered_as_another, 0u);
    EXPECT_GE(held11.right, 142u) << "eleventh held-out score fell";
    EXPECT_EQ(held11.answered_as_another, 0u);
    EXPECT_GE(practice18.right, 147u) << "eighteenth practice score fell";
    EXPECT_GE(practice19.right, 147u) << "nineteenth practice score fell";
    EXPECT_GE(practice20.right, 150u) << "twentieth practice score fell";
    EXPECT_EQ(practice19.answered_as_another, 0u);
    EXPECT_EQ(practice20.answered_as_another, 0u);
    EXPECT_GE(practice21.right, 150u) << "twenty-first practice score fell";
    EXPECT_GE(practice22.right, 146u) << "twenty-second practice score fell";
    EXPECT_GE(practice23.right, 148u) << "twenty-third practice score fell";
    EXPECT_GE(practice24.right, 145u) << "twenty-fourth practice score fell";
    EXPECT_GE(practice25.right, 148u) << "twenty-fifth practice score fell";
    EXPECT_EQ(practice21.answered_as_another, 0u);
    EXPECT_EQ(practice22.answered_as_another, 0u);
    EXPECT_EQ(practice23.answered_as_another, 0u);
    EXPECT_EQ(practice24.answered_as_another, 0u);
    EXPECT_EQ(practice25.answered_as_another, 0u);
    EXPECT_GE(practice26.right, 148u) << "twenty-sixth practice score fell";
    EXPECT_EQ(practice26.answered_as_another, 0u);
    EXPECT_GE(practice27.right, 147u) << "twenty-seventh practice score fell";
    EXPECT_EQ(practice27.answered_as_another, 0u);
    EXPECT_GE(practice28.right, 148u) << "twenty-eighth practice score fell";
    EXPECT_EQ(practice28.answered_as_another, 0u);
    EXPECT_GE(practice29.right, 148u) << "twenty-ninth practice score fell";
    EXPECT_EQ(practice29.answered_as_another, 0u);
    EXPECT_GE(practice30.right, 148u) << "thirtieth practice score fell";
    EXPECT_EQ(practice30.answered_as_another, 0u);
    EXPECT_GE(practice31.right, 124u) << "thirty-first practice score fell";
    EXPECT_EQ(practice31.answered_as_another, 0u);
    EXPECT_GE(practice32.right, 148u) << "thirty-second practice score fell";
    EXPECT_EQ(practice32.answered_as_another, 0u);
    EXPECT_GE(practice33.right, 148u) << "thirty-third practice score fell";
    EXPECT_EQ(practice33.answered_as_another, 0u);
    EXPECT_GE(practice34.right, 147u) << "thirty-fourth practice score fell";
    EXPECT_EQ(practice34.answered_as_another, 0u);
    EXPECT_GE(practice35.right, 148u) << "thirty-fifth practice score fell";
    EXPECT_EQ(practice35.answered_as_another, 0u);
    EXPECT_GE(practice36.right, 148u) << "thirty-sixth practice score fell";
    EXPECT_EQ(practice36.answered_as_another, 0u);
    EXPECT_GE(practice37.right, 148u) << "thirty-seventh practice score fell";
    EXPECT_EQ(practice37.answered_as_another, 0u);
    EXPECT_GE(practice38.right, 144u) << "thirty-eighth practice score fell";
    EXPECT_EQ(practice38.answered_as_another, 0u);
    EXPECT_GE(practice39.right, 148u) << "thirty-ninth practice score fell";
    EXPECT_EQ(practice39.answered_as_another, 0u);
    EXPECT_GE(practice40.right, 133u) << "fortieth practice score fell";
    EXPECT_EQ(practice40.answered_as_another, 0u);
    EXPECT_GE(practice41.right, 147u) << "forty-first practice score fell";
    EXPECT_EQ(practice41.answered_as_another, 0u);
    EXPECT_EQ(held.answered_as_another, 0u);
    EXPECT_EQ(dev.answered_as_another, 0u);
    EXPECT_EQ(fresh.answered_as_another, 0u);
    EXPECT_EQ(practice4.answered_as_another, 0u);
    EXPECT_EQ(practice5.answered_as_another, 0u);
    EXPECT_EQ(practice8.answered_as_another, 0u);
    EXPECT_EQ(practice9.answered_as_another, 0u);
    EXPECT_EQ(practice10.answered_as_another, 0u);
    EXPECT_EQ(practice11.answered_as_another, 0u);
    EXPECT_EQ(practice12.answered_as_another, 0u);
    EXPECT_EQ(practice13.answered_as_another, 0u);
    EXPECT_EQ(practice14.answered_as_another, 0u);
    EXPECT_EQ(practice15.answered_as_another, 0u);
    EXPECT_EQ(practice16.answered_as_another, 0u);
    EXPECT_EQ(held3.answered_as_another, 0u);
    EXPECT_EQ(held4.answered_as_another, 0u);
    EXPECT_EQ(practice17.answered_as_another, 0u);
    // Its first score had one answer of another capability; it may not grow.
    EXPECT_LE(held5.answered_as_another, 1u);
    EXPECT_EQ(held6.answered_as_another, 0u);
    EXPECT_GE(held7.right, 145u) << "seventh held-out score fell";
    EXPECT_EQ(held7.answered_as_another, 0u);
}

// A guard set written by someone who never saw the reader, in four families: questions outside the pack
// whose numbers fit its inputs, qualifiers and direction, near-miss siblings, and ordinary questions. It
// measures precision: an answer shown must be right. Only counts are printed.
TEST(PackAsk, GuardQuestionsScore) {
    written::Tally guard = written::score("questions_guard.json", written::Show::counts);
    ASSERT_GT(guard.total, 0u);
    // The aim is at most 1 wrong answer in 100 shown, and 95% of the ordinary questions right; these
    // floors are the level reached so far, which a change may better and never worsen.
    fmt::print("guard: {} wrong of {} answered (aim: at most {}); ordinary {} of {} right (aim: {})\n", guard.wrong,
               guard.answered, guard.answered / 100, guard.families["ordinary"].right,
               guard.families["ordinary"].total, (guard.families["ordinary"].total * 95 + 99) / 100);
    EXPECT_LE(guard.wrong, 1u) << "more answers shown are wrong";
    EXPECT_GE(guard.right, 371u) << "guard score fell";
    EXPECT_GE(guard.families["ordinary"].right, 133u) << "ordinary questions fell";
    EXPECT_EQ(guard.answered_as_another, 0u);
}

// Later guard sets, each by a writer who never saw the reader, in the same four families, a quarter of each
// traps: a stated value no capability uses, a question asking for an input, a qualifier away from its value,
// a modifier of the asked result, a neighbouring model the pack lacks. Only counts are printed. The aim is
// the first guard's: at most 1 wrong answer in 100 shown, and 95% of the ordinary questions right. The floors
// are the level reached so far, which a change may better and never worsen.
TEST(PackAsk, LaterGuardQuestionsScore) {
    struct Floor {
        const char *file;
        unsigned wrong, right, ordinary, another;
    };
    const Floor floors[] = {
        {"questions_guard2.json", 1, 215, 96, 0},
        {"questions_guard3.json", 0, 213, 94, 0},
        {"questions_guard4.json", 1, 210, 89, 1},
        {"questions_guard5.json", 0, 215, 101, 0},
        {"questions_guard6.json", 1, 193, 86, 0},
        {"questions_guard7.json", 0, 212, 88, 0},
        {"questions_guard8.json", 0, 216, 100, 0},
        {"questions_guard9.json", 0, 206, 102, 0},
        {"questions_guard10.json", 0, 212, 91, 0},
        {"questions_guard11.json", 0, 213, 99, 0},
        {"questions_guard12.json", 0, 223, 92, 0},
    };
    for (const Floor &f : floors) {
        SCOPED_TRACE(f.file);
        written::Tally guard = written::score(f.file, written::Show::counts);
        ASSERT_GT(guard.total, 0u);
        fmt::print("{}: {} wrong of {} answered (aim: at most {}); ordinary {} of {} right (aim: {})\n", f.file,
                   guard.wrong, guard.answered, guard.answered / 100, guard.families["ordinary"].right,
                   guard.families["ordinary"].total, (guard.families["ordinary"].total * 95 + 99) / 100);
        EXPECT_LE(guard.wrong, f.wrong) << "more answers shown are wrong";
        EXPECT_GE(guard.right, f.right) << "guard score fell";
        EXPECT_GE(guard.families["ordinary"].right, f.ordinary) << "ordinary questions fell";
        EXPECT_LE(guard.answered_as_another, f.another);
    }
}

} // namespace
} // namespace sigproc
