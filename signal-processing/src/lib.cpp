// The pack's entry record and its model, built once from the embedded model document.
#include <sigproc/pack.hpp>

#include "figures/figures.hpp"

#include <quvo/value.hpp>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

extern "C" const char sigproc_model_document_begin[];
extern "C" const char sigproc_model_document_end[];
extern "C" const char sigproc_display_document_begin[];
extern "C" const char sigproc_display_document_end[];

namespace sigproc {

namespace {

// The once-only cell: one thread builds, the others wait in call_once and then read without locks.
struct PackModelCell {
    std::once_flag once;
    std::optional<quvo::PackModel> model;
};

PackModelCell& pack_model_cell() {
    static PackModelCell cell;
    return cell;
}

// The debug form of a text: quoted, with the runtime's escapes.
std::string debug_quoted(const std::string& text) {
    std::string d = quvo::PyError::other(text).debug_text();  // Other("...")
    return d.substr(6, d.size() - 7);
}

void build_pack_model(PackModelCell& cell) {
    auto loaded = quvo::load_pack_model(model_document());
    if (!loaded) {
        // The document is part of the program: only a broken build gets here.
        std::string msg = "the bundled model data is valid: " + debug_quoted(loaded.error()) + "\n";
        std::fwrite(msg.data(), 1, msg.size(), stderr);
        std::abort();
    }
    loaded->run = run_procedure;
    loaded->figures = pack_figures;
    cell.model = std::move(*loaded);
}

}  // namespace

std::string_view model_document() {
    return {sigproc_model_document_begin,
            static_cast<std::size_t>(sigproc_model_document_end - sigproc_model_document_begin)};
}

void force_pack_model() {
    PackModelCell& cell = pack_model_cell();
    std::call_once(cell.once, [&cell] { build_pack_model(cell); });
}

const quvo::PackModel& pack_model() {
    force_pack_model();
    return *pack_model_cell().model;
}

const PackEntry& pack_entry() {
    static const PackEntry entry{
        "signal_processing", pack_model,
        {sigproc_display_document_begin,
         static_cast<std::size_t>(sigproc_display_document_end - sigproc_display_document_begin)}};
    return entry;
}

}  // namespace sigproc
