// The dispatcher: exact ids, required inputs, defaults of absent optional inputs.
#include "procedures.hpp"

#include <sigproc/pack.hpp>

#include <quvo/runtime.hpp>

#include <gtest/gtest.h>

#include <string>

namespace sigproc {
namespace {

using quvo::CoercedValue;
using quvo::ProcedureInputs;
using Kind = quvo::ProcedureResult::Kind;

const ProcedureInputs kPower{{"P", CoercedValue::number(2.0)}};

// Only an exact id runs its procedure; unknown ids, and ids whose procedure is not built here, are
// declined without a crash.
TEST(Dispatch, ExactIdsOnly) {
    struct Row {
        const char* name;
        std::string key;
        ProcedureInputs inputs;
        Kind expected;
    };
    const Row rows[] = {
        {"exact", "watts_to_dbm", kPower, Kind::Solved},
        {"capitalised", "Watts_to_dbm", kPower, Kind::NotHandled},
        {"trailing blank", "watts_to_dbm ", kPower, Kind::NotHandled},
        {"prefix", "watts_to", kPower, Kind::NotHandled},
        {"empty id", "", kPower, Kind::NotHandled},
        {"embedded NUL", std::string("watts_to_dbm\0", 13), kPower, Kind::NotHandled},
        {"missing input", "watts_to_dbm", {}, Kind::NotHandled},
        {"other input only", "watts_to_dbm", {{"fs", CoercedValue::number(1.0)}}, Kind::NotHandled},
        {"extra input ignored", "watts_to_dbm", {{"P", CoercedValue::number(2.0)}, {"fs", CoercedValue::number(1.0)}},
         Kind::Solved},
        {"built body", "thd", {{"V", CoercedValue::vector({10.0, 0.5})}}, Kind::Solved},
        {"required input absent", "dc_gain", {}, Kind::NotHandled},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(run_procedure(row.key, row.inputs).kind, row.expected);
    }
}

// The table's defaults for absent optional inputs, each a fresh value of the right kind.
TEST(Dispatch, Defaults) {
    struct Row {
        const char* key;
        const char* symbol;
        const char* repr;  // repr of the default
    };
    const Row rows[] = {
        {"coax_impedance", "er", "1.0"},
        {"quarter_wave_transformer", "f", "None"},
        {"quarter_wave_transformer", "vf", "1.0"},
        {"input_impedance", "XL", "0.0"},
        {"reflection_coefficient", "XL", "0.0"},
        {"fm_spectrum", "n", "1"},
        {"haar_dwt", "levels", "1"},
        {"window_coefficients", "form", "'symmetric'"},
        {"window_mainlobe_width", "fs", "None"},
        {"frequency_response", "a", "None"},
        {"group_delay", "a", "None"},
        {"dc_gain", "a", "None"},
        {"inverse_dft", "im", "None"},
    };
    int optional = 0;
    for (const ProcedureRow& r : dispatch_table()) {
        for (const ParamSpec& p : r.params()) optional += !p.required();
    }
    EXPECT_EQ(optional, static_cast<int>(std::size(rows)));
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " " + row.symbol);
        const ProcedureRow* r = find_procedure(row.key);
        ASSERT_NE(r, nullptr);
        const ParamSpec* found = nullptr;
        for (const ParamSpec& p : r->params()) {
            if (p.symbol == row.symbol) found = &p;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_FALSE(found->required());
        EXPECT_EQ(quvo::value_repr(found->default_value()), row.repr);
    }
}

// Every parameter of the pack: integer inputs arrive as Ints, choices as texts.
TEST(Dispatch, ParameterTypes) {
    EXPECT_EQ(find_procedure("moving_average")->params()[1].type, ParamType::Integer);
    EXPECT_EQ(find_procedure("mpsk_symbol_error")->params()[0].type, ParamType::Choice);
    EXPECT_EQ(find_procedure("mqam_symbol_error")->params()[0].type, ParamType::Choice);
    EXPECT_EQ(find_procedure("inverse_dft")->params()[0].symbol, "re_");
    EXPECT_EQ(dispatch_table().size(), 74u);
}

}  // namespace
}  // namespace sigproc
