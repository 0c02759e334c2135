// Validators, level functions and per-thread constants, and the refusals they give through the compute
// entry.
#include "validate.hpp"

#include <quvo/json.hpp>
#include <quvo/num_read.hpp>
#include <quvo/runtime.hpp>
#include <sigproc/pack.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sigproc {
namespace {

using quvo::PyErrorKind;
using quvo::ValueKind;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

Value F(double x) { return Value::floating(x); }
Value I(std::int64_t i) { return Value::integer(i); }
Value S(const char* s) { return quvo::value_str_new(s); }
Value big(const char* digits) { return quvo::int_normalize(mpz_class(digits)); }

// The message of a refusal, or "" when the call succeeded.
std::string refusal(const PyResult& r) {
    if (r) return "";
    EXPECT_EQ(r.error().kind, PyErrorKind::Value);
    return r.error().message;
}

// Scalar validators: the accepted kinds come back as Floats; everything else gets the label and the
// validator's phrase, Bools included.
TEST(Validators, Scalars) {
    using Validator = PyResult (*)(const Value&, std::string_view);
    struct Row {
        const char* name;
        Validator check;
        Value x;
        std::optional<double> accepted;  // empty: refused with `message`
        const char* message;
    };
    const std::string pos = "frequency must be a positive finite number";
    const std::string real = "frequency must be a finite real number";
    const std::string nonneg = "frequency must be a finite number >= 0";
    const Row rows[] = {
        {"real int", require_real, I(3), 3.0, ""},
        {"real float", require_real, F(-2.5), -2.5, ""},
        {"real bigint", require_real, big("100000000000000000000"), 1e20, ""},
        {"real false", require_real, Value::boolean(false), std::nullopt, real.c_str()},
        {"real str", require_real, S("3"), std::nullopt, real.c_str()},
        {"real inf", require_real, F(kInf), std::nullopt, real.c_str()},
        {"real nan", require_real, F(kNaN), std::nullopt, real.c_str()},
        {"real none", require_real, Value::none(), std::nullopt, real.c_str()},
        {"real complex", require_real, Value::complex(1, 0), std::nullopt, real.c_str()},
        {"positive tiny", require_positive, F(1e-300), 1e-300, ""},
        {"positive true", require_positive, Value::boolean(true), std::nullopt, pos.c_str()},
        {"positive zero", require_positive, I(0), std::nullopt, pos.c_str()},
        {"positive -0.0", require_positive, F(-0.0), std::nullopt, pos.c_str()},
        {"positive negative", require_positive, F(-3.0), std::nullopt, pos.c_str()},
        {"positive inf", require_positive, F(kInf), std::nullopt, pos.c_str()},
        {"positive nan", require_positive, F(kNaN), std::nullopt, pos.c_str()},
        {"nonneg zero", require_nonnegative, I(0), 0.0, ""},
        {"nonneg -1e-300", require_nonnegative, F(-1e-300), std::nullopt, nonneg.c_str()},
        {"nonneg str", require_nonnegative, S("x"), std::nullopt, nonneg.c_str()},
        {"nonneg negative int", require_nonnegative, I(-1), std::nullopt, nonneg.c_str()},
        {"positive negative bigint", require_positive, big("-100000000000000000000"), std::nullopt, pos.c_str()},
        {"positive bigint", require_positive, big("100000000000000000000"), 1e20, ""},
        {"nonneg bigint", require_nonnegative, big("100000000000000000000"), 1e20, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PyResult r = row.check(row.x, "frequency");
        if (row.accepted) {
            ASSERT_TRUE(r.has_value());
            ASSERT_TRUE(r->is(ValueKind::Float));
            EXPECT_EQ(r->as_float(), *row.accepted);
        } else {
            EXPECT_EQ(refusal(r), row.message);
        }
    }
}

// Negative zero passes the non-negative check and keeps its sign.
TEST(Validators, NonnegativeKeepsNegativeZero) {
    PyResult r = require_nonnegative(F(-0.0), "x");
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(std::signbit(r->as_float()));
}

// A BigInt beyond the double range fails with the runtime's Overflow, not an input message.
TEST(Validators, HugeBigIntOverflows) {
    Value huge = quvo::int_normalize(mpz_class(1) << 2000);
    PyResult r = require_real(huge, "x");
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().kind, PyErrorKind::Overflow);
}

// Whole numbers come back as Ints; the bounds are inclusive and the lower one is tested first.
TEST(Validators, Whole) {
    struct Row {
        const char* name;
        Value x;
        std::optional<std::int64_t> accepted;
        const char* message;
    };
    const Row rows[] = {
        {"float 3.0", F(3.0), 3, ""},
        {"lower bound", I(1), 1, ""},
        {"upper bound", I(64), 64, ""},
        {"fraction", F(2.5), std::nullopt, "number of bits must be a whole number"},
        {"inf", F(kInf), std::nullopt, "number of bits must be a whole number"},
        {"bool", Value::boolean(true), std::nullopt, "number of bits must be a whole number"},
        {"below", I(0), std::nullopt, "number of bits must be at least 1"},
        {"above", I(65), std::nullopt, "number of bits must be at most 64"},
        {"above as float", F(1e6), std::nullopt, "number of bits must be at most 64"},
        {"bigint above", big("1180591620717411303424"), std::nullopt, "number of bits must be at most 64"},
        // float(x) rounds 2**53 + 1, so it differs from int(x).
        {"int the double rounds", I(9007199254740993), std::nullopt, "number of bits must be a whole number"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PyResult r = require_whole(row.x, "number of bits", 1, 64);
        if (row.accepted) {
            ASSERT_TRUE(r.has_value());
            ASSERT_TRUE(r->is(ValueKind::Int));
            EXPECT_EQ(r->as_int(), *row.accepted);
        } else {
            EXPECT_EQ(refusal(r), row.message);
        }
    }
    // Negative bounds print with their sign; without bounds any whole number passes.
    EXPECT_EQ(refusal(require_whole(I(-9), "k", -4, std::nullopt)), "k must be at least -4");
    EXPECT_TRUE(require_whole(I(-9), "k", std::nullopt, std::nullopt).has_value());
}

// Lists and tuples of finite real numbers become new Lists of Floats; the counts are checked after
// the elements.
TEST(Validators, NumberList) {
    const std::string bad = "noise figures in dB must be a list of finite numbers";
    auto list = [](std::vector<Value> xs) { return quvo::value_list_new(std::move(xs)); };
    struct Row {
        const char* name;
        Value x;
        std::vector<double> accepted;
        std::string message;  // empty: accepted
    };
    std::vector<Value> many(101, F(1.0));
    const Row rows[] = {
        {"tuple", quvo::value_tuple_new({I(1), F(2.5)}), {1.0, 2.5}, ""},
        {"empty", list({}), {}, "noise figures in dB needs at least 1 values"},
        {"too many", list(many), {}, "noise figures in dB allows at most 100 values"},
        {"bool element", list({F(1.0), Value::boolean(true)}), {}, bad},
        {"str element", list({S("1")}), {}, bad},
        {"complex element", list({Value::complex(1, 1)}), {}, bad},
        {"nan element", list({F(kNaN)}), {}, bad},
        {"bad element beats the count", list(std::vector<Value>(101, S("x"))), {}, bad},
        {"str", S("1, 2"), {}, bad},
        {"dict", quvo::value_dict_new({}), {}, bad},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PyResult r = require_number_list(row.x, "noise figures in dB", 1, 100);
        if (row.message.empty()) {
            ASSERT_TRUE(r.has_value());
            ASSERT_TRUE(r->is(ValueKind::List));
            std::vector<double> got;
            for (const Value& v : r->list().items) {
                ASSERT_TRUE(v.is(ValueKind::Float));
                got.push_back(v.as_float());
            }
            EXPECT_EQ(got, row.accepted);
        } else {
            EXPECT_EQ(refusal(r), row.message);
        }
    }
}

// The validated list is always a new one: changing it leaves the input alone.
TEST(Validators, NumberListIsACopy) {
    Value in = quvo::value_list_of_floats(std::vector<double>{1.0, 2.0});
    PyResult out = require_number_list(in, "x", 0, std::nullopt);
    ASSERT_TRUE(out.has_value());
    EXPECT_FALSE(out->same_body(in));
}

// Levels: 10 log10 x and 20 log10 x; zero is a math domain error (an input message).
TEST(Levels, PowerAndAmplitudeDb) {
    struct Row {
        const char* name;
        PyResult (*level)(const Value&);
        Value x;
        double expected;
    };
    const Row rows[] = {
        {"power 100", power_db, F(100.0), 20.0},
        {"power 2000", power_db, F(2000.0), 33.01029995663981},
        {"power int", power_db, I(1000), 30.0},
        {"amplitude 10", amplitude_db, F(10.0), 20.0},
        {"amplitude 50", amplitude_db, F(50.0), 33.979400086720375},
        {"power inf", power_db, F(kInf), kInf},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PyResult r = row.level(row.x);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->as_float(), row.expected);
    }
    EXPECT_EQ(refusal(power_db(F(0.0))), "math domain error");
    EXPECT_EQ(refusal(amplitude_db(F(-1.0))), "math domain error");
    PyResult nan = power_db(F(kNaN));
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(nan->as_float()));
}

// Every thread builds its own constants, and repeated access gives equal values.
TEST(Constants, PerThread) {
    auto read = [] {
        std::vector<double> xs;
        for (auto get : {infinity, mu0, eps0, speed_of_light, t0, speed_of_light}) xs.push_back(get()->as_float());
        return xs;
    };
    const std::vector<double> expected{kInf, 1.25663706127e-06, 8.8541878188e-12, 299792458.0, 290.0, 299792458.0};
    EXPECT_EQ(read(), expected);
    std::vector<double> other;
    std::thread t([&] { other = read(); });
    t.join();
    EXPECT_EQ(other, expected);
}

// A slot torn down releases its value and is marked destroyed, also when it was never used.
TEST(Constants, SlotLifecycle) {
    ConstSlot used;
    auto first = lazy_const_get(used, [] { return quvo::value_str_new("held"); });
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(used.state, 1);
    drop_const_slot(used);
    EXPECT_EQ(used.state, 2);
    EXPECT_FALSE(used.held.has_value());
    EXPECT_EQ(first->str(), "held");  // the copy handed out outlives the slot

    ConstSlot unused;
    drop_const_slot(unused);
    EXPECT_EQ(unused.state, 2);
}

// ---- Refusals as the compute entry gives them ----

using Inputs = std::map<std::string, std::string>;

struct Reply {
    std::string outcome, message;
};

Reply compute(const std::string& key, const Inputs& inputs) {
    quvo::Json given = quvo::Json::object();
    for (const auto& [symbol, text] : inputs) given.set(symbol, quvo::Json::string(text));
    const quvo::Json request = quvo::Json::object({{"key", quvo::Json::string(key)}, {"inputs", given}});
    auto answer = quvo::json_parse(quvo::compute_json(pack_model(), quvo::json_write(request)));
    if (!answer) return {};
    const quvo::Json* message = answer->find("message");
    const std::string text = message && message->is_string() ? message->as_string() : "";
    return {answer->find("outcome")->as_string(), text};
}

// A capability's worked example as the window fills it in: each input's number and unit.
Inputs example_inputs(const quvo::Json& display, const std::string& key) {
    Inputs out;
    const quvo::Json* example = display.find("caps")->find(key)->find("example");
    for (const quvo::JsonMember& m : example->as_object()) {
        const std::string& number = m.value.as_array()[0].as_string();
        const std::string& unit = m.value.as_array()[1].as_string();
        out[m.key] = unit.empty() ? number : number + " " + unit;
    }
    return out;
}

// A refusal quotes what was typed as name='text', or in a conversion's words: the name and a colon, then
// the refused cell quoted or "got" and the number.
bool quotes_typed(const std::string& message, const std::string& symbol, const std::string& typed) {
    if (message.find(symbol + "=" + quvo::fmt_str_repr(typed)) != std::string::npos) return true;
    const std::size_t colon = message.find(symbol + ": ");
    if (colon == std::string::npos) return false;
    const std::string cell = typed.substr(0, typed.find(','));
    if (message.find(quvo::fmt_str_repr(cell), colon) != std::string::npos) return true;
    const std::size_t got = message.rfind("got ");
    double shown = 0, wanted = 0;
    if (got == std::string::npos || got < colon) return false;
    const std::string number = message.substr(got + 4, message.find_first_of(".;", got + 4) - got - 4);
    return quvo::read_double(cell, wanted) && quvo::read_double(number, shown) && shown == wanted;
}

// Every capability, each numeric input in turn out of range with the others at the worked example: a
// refusal quotes the typed value, calls a number no double holds too large, and where the values leave the
// range on the way, names the input that takes them there.
TEST(Refusals, QuoteTheTypedValue) {
    const char* values[] = {"-4", "0", "-0", "-2.5", "1e400", "-1e400", "1e308", "-1e308", "5e-324"};
    auto display = quvo::json_parse(pack_entry().display);
    ASSERT_TRUE(display.has_value());
    for (const quvo::Procedure& procedure : pack_model().procedures) {
        const Inputs example = example_inputs(*display, procedure.key);
        for (const quvo::InputSpec& in : procedure.inputs) {
            if (in.type != "number" && in.type != "integer" && in.type != "vector") continue;
            const auto given = example.find(in.symbol);
            const std::string ex = given == example.end() ? "" : given->second;
            const std::size_t blank = in.type == "number" ? ex.find(' ') : std::string::npos;
            const std::string unit = blank == std::string::npos ? "" : ex.substr(blank);
            for (const char* v : values) {
                const std::string typed = in.type == "vector" ? std::string(v) + ", 1" : v + unit;
                Inputs inputs = example;
                inputs[in.symbol] = typed;
                SCOPED_TRACE(procedure.key + " " + in.symbol + "=" + typed);
                const Reply reply = compute(procedure.key, inputs);
                if (reply.outcome != "INVALID_INPUT") continue;
                EXPECT_TRUE(quotes_typed(reply.message, in.symbol, typed)) << reply.message;
                if (std::string_view(v).ends_with("1e400")) {
                    EXPECT_NE(reply.message.find("too large"), std::string::npos) << reply.message;
                    EXPECT_EQ(reply.message.find("not a"), std::string::npos) << reply.message;
                }
                if (reply.message.find("outside the range") != std::string::npos) {
                    const std::string named = in.symbol + "=" + quvo::fmt_str_repr(typed);
                    EXPECT_NE(reply.message.find(named), std::string::npos) << reply.message;
                }
            }
        }
    }
}

// A refusal past the range names the inputs that take the calculation there: those whose move to a
// moderate value clears it, else each that keeps it alone; a refusal of one input quotes it as typed.
TEST(Refusals, NameTheInputsTheyConcern) {
    struct Row {
        const char* key;
        Inputs inputs;
        const char* message;
    };
    const char* kTakes = " takes this calculation outside the range it can handle.";
    const char* kTake = " take this calculation outside the range it can handle.";
    const Row rows[] = {
        {"bilinear_rc_lowpass", {{"fc", "1e308 Hz"}, {"fs", "8000 Hz"}}, "fc='1e308 Hz'"},
        {"bilinear_rc_lowpass", {{"fc", "1000 Hz"}, {"fs", "1e308 Hz"}}, "fs='1e308 Hz'"},
        {"bpsk_ber", {{"ebn0_db", "1e308"}}, "ebn0_db='1e308'"},
        {"nyquist_rate", {{"fmax", "5e-324 Hz"}}, "fmax='5e-324 Hz'"},
        {"frequency_from_period", {{"T", "5e-324 s"}}, "T='5e-324 s'"},
        {"reflection_coefficient", {{"RL", "1e-20"}, {"Z0", "50"}}, "RL='1e-20'"},
        {"input_impedance",
         {{"RL", "50"}, {"Z0", "50"}, {"length", "0.1"}, {"XL", "1.4e154"}},
         "XL='1.4e154'"},
        {"quarter_wave_transformer", {{"RL", "100"}, {"Z0", "50"}, {"f", "1e-310"}}, "f='1e-310'"},
        {"dish_antenna_gain", {{"D", "1e308 m"}, {"f", "1e10 Hz"}, {"eta", "0.55"}}, "D='1e308 m'"},
        {"radar_received_power",
         {{"Pt", "1e6"}, {"G_db", "40"}, {"f", "5e-324"}, {"sigma", "1"}, {"R", "1000"}},
         "f='5e-324'"},
        {"mqam_symbol_error", {{"M", "16"}, {"ebn0_db", "1e308"}}, "ebn0_db='1e308'"},
        {"cross_correlation", {{"x", "1e308, 1, 1"}, {"y", "1, 2, 3"}}, "x='1e308, 1, 1'"},
        {"step_response", {{"b", "1"}, {"a", "5e-324, 1"}, {"n", "5"}}, "a='5e-324, 1'"},
        // An echo too small for a double is still given as a level, so only the input that takes the
        // level itself past the range is named.
        {"radar_received_power",
         {{"Pt", "1e300"}, {"G_db", "3000"}, {"f", "1e10"}, {"sigma", "1e300"}, {"R", "1000"}}, "G_db='3000'"},
        {"radar_received_power",
         {{"Pt", "1e308"}, {"G_db", "40"}, {"f", "1e10"}, {"sigma", "1"}, {"R", "1e308"}}, "R='1e308'"},
        // Each alone is needed: moving either clears the refusal.
        {"reflection_coefficient", {{"RL", "1e300"}, {"Z0", "1e300"}}, "RL='1e300' and Z0='1e300'"},
        {"coax_impedance", {{"D", "1e300"}, {"d", "1e-300"}}, "D='1e300' and d='1e-300'"},
        // Each alone is enough: no single move clears it.
        {"shannon_capacity", {{"B", "1e308"}, {"snr_db", "1e308"}}, "B='1e308' and snr_db='1e308'"},
        {"friis_received_power",
         {{"Pt", "1e308"}, {"Gt_db", "1e308"}, {"Gr_db", "5"}, {"f", "1e9"}, {"d", "1000"}},
         "Pt='1e308' and Gt_db='1e308'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key + std::string(" ") + row.message);
        const Reply reply = compute(row.key, row.inputs);
        EXPECT_EQ(reply.outcome, "INVALID_INPUT");
        const std::string& m = reply.message;
        const bool several = std::string_view(row.message).find(" and ") != std::string_view::npos;
        const std::string tail = row.message + std::string(several ? kTake : kTakes);
        EXPECT_TRUE(m.ends_with(": " + tail)) << m;
    }

    // Refusals of one input, and of an input given with another that is in range.
    const Row quoted[] = {
        {"nyquist_rate",
         {{"fmax", "-4 kHz"}},
         "maximum frequency must be a positive finite number, got fmax='-4 kHz'."},
        {"alias_frequency",
         {{"f", "-5"}, {"fs", "8000"}},
         "signal frequency must be a finite number >= 0, got f='-5'."},
        {"frequency_from_period",
         {{"T", "-2 ms"}},
         "period must be a positive finite number, got T='-2 ms'."},
        {"snr_from_powers",
         {{"Ps", "0"}, {"Pn", "0 mW"}},
         "signal power must be a positive finite number, got Ps='0'."},
        {"snr_from_powers",
         {{"Ps", "2 mW"}, {"Pn", "0 mW"}},
         "noise power must be a positive finite number, got Pn='0 mW'."},
        {"notch_filter_design",
         {{"f0", "500"}, {"Q", "30"}, {"fs", "1000"}},
         "the notch frequency must lie below fs/2, got f0='500'."},
        {"dbm_to_watts",
         {{"dBm", "1e308"}},
         "power level in dBm is too large for this calculation, got dBm='1e308'."},
        {"reflection_from_vswr", {{"vswr", "0.5"}}, "the VSWR is at least 1, got vswr='0.5'."},
    };
    for (const Row& row : quoted) {
        SCOPED_TRACE(row.key);
        const Reply reply = compute(row.key, row.inputs);
        EXPECT_EQ(reply.outcome, "INVALID_INPUT");
        EXPECT_TRUE(reply.message.ends_with(std::string(": ") + row.message)) << reply.message;
    }
}

// A number written in digits that no double holds is too large, in any unit; a word stays not a number.
TEST(Refusals, TooLargeIsNotNotANumber) {
    struct Row {
        const char* key;
        Inputs inputs;
        const char* message;
    };
    const std::string kBeyond =
        " is too large: beyond the largest number this program can represent (about 1.8e308)";
    const Row rows[] = {
        {"nyquist_rate", {{"fmax", "1e400"}}, "fmax='1e400'"},
        {"nyquist_rate", {{"fmax", "-1e400 Hz"}}, "fmax='-1e400 Hz'"},
        {"nyquist_rate", {{"fmax", "1e306 kHz"}}, "fmax='1e306 kHz'"},
        {"frequency_from_period", {{"T", "-1e400 ms"}}, "T='-1e400 ms'"},
        {"bpsk_ber", {{"ebn0_db", "1e400"}}, "ebn0_db='1e400'"},
        {"signal_statistics", {{"x", "1, 1e400, 2"}}, "x: '1e400'"},
        {"quantization_snr", {{"bits", "-1e400"}}, "bits: '-1e400'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        const Reply reply = compute(row.key, row.inputs);
        EXPECT_EQ(reply.outcome, "INVALID_INPUT");
        EXPECT_EQ(reply.message, row.message + kBeyond + ".");
    }
    EXPECT_EQ(compute("nyquist_rate", {{"fmax", "nan"}}).message,
              "cannot read fmax='nan': give a number and a unit of frequency (e.g. '3 Hz').");
    EXPECT_EQ(compute("bpsk_ber", {{"ebn0_db", "inf"}}).message, "ebn0_db='inf' is not a number.");
    EXPECT_EQ(compute("signal_statistics", {{"x", "1, inf"}}).message, "x: 'inf' is not a finite number.");
}

}  // namespace
}  // namespace sigproc
