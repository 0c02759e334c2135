// The signal-processing pack's entry: its model, procedure runner and built-in documents.
#pragma once

#include <quvo/model.hpp>

#include <string_view>

namespace sigproc {

// What the desktop registers for the pack.
struct PackEntry {
    std::string_view id;                   // "signal_processing"
    const quvo::PackModel& (*model)();     // the shared model, built on first use
    std::string_view display;              // the display document, unparsed JSON
};

// The pack's one entry record.
const PackEntry& pack_entry();

// The shared model; the first call from any thread builds it, the others wait for that build.
const quvo::PackModel& pack_model();
// Builds the shared model if it is not built yet.
void force_pack_model();

// The procedure runner stored in the model: one capability id and its coerced inputs.
quvo::ProcedureResult run_procedure(std::string_view key, const quvo::ProcedureInputs& inputs);

// The built-in model document text.
std::string_view model_document();

}  // namespace sigproc
